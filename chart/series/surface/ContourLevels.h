#pragma once
// The levels of a contour series and the options of its marks along the
// lines. A level holds the height its lines are traced at, how it is
// coloured and drawn, and the polylines the tracing stored for it. The
// series owns the collection, the collection its levels.
//
// Any change a user makes to a level (creating, deleting, recolouring,
// moving its value) switches the series to manual levels; the series'
// own rebuilding of automatic levels does not.
//
// TContourLevel published: Color (always stored), Pen (stored when the
// level has its own), Text (""), UpToValue (0).
// TContourMarks published: AntiOverlap (False), AtSegments (True),
// ColorLevel (False), Density (4), Margin (0), Visible (not stored).
// Main thread only.
#include "chart/series/surface/LevelDifs.h"
#include "platform/Collection.h"
#include "platform/Colors.h"
#include "platform/GraphicsTypes.h"

#include <memory>
#include <vector>

class TChartSeries;
class TContourSeries;
class TZuzPen;

class TContourLevel : public TCollectionItem {
public:
  explicit TContourLevel(TCollection* ACollection = nullptr);
  ~TContourLevel() override;
  String ClassName() const override;
  // From another level: Color, UpToValue and its own pen (or none); not
  // Text. Other sources raise EConvertError.
  void Assign(TPersistent* Source) override;
  // Marks an own pen, also one at a fresh pen's values.
  void DefineProperties(TFiler* Filer) override;

  // Turns the series to manual levels unless the series itself is
  // changing its levels.
  void CheckAuto();
  // The colour the level is drawn and listed with: Color unless
  // clDefault; else the palette colour of UpToValue with a colour range or
  // palette; else the series colour unless ColorEachPoint; else the
  // chart's default colour of the level's index.
  TColor InternalColor() const;
  // The own pen, else the series' pen.
  TZuzPen* InternalPen() const;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // Creates the own pen (in InternalColor) on first read.
  TZuzPen* Pen();
  // nullptr drops the own pen; the level then draws with the series' pen.
  // A pen once made stays (an editor may show it); at the next read it is
  // the own pen again, with a new pen's state in the level's colour then.
  void SetPen(TZuzPen* Value);
  bool DefaultPen() const { return !FOwnPen; }
  bool IsPenStored() const { return !DefaultPen(); }
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  double UpToValue() const { return FUpTo; }
  void SetUpToValue(double Value);

  // The traced polylines.
  void ClearSegments();
  void AddSegment(const TLevelPoint& P0, const TLevelPoint& P1);
  // Index errors raise EListError.
  void DeleteSegment(int32_t Index);
  int32_t SegmentCount() const { return FSegmentCount; }
  const TLevelSegments& Segments() const { return FSegments; }
  void SetSegments(TLevelSegments Value);
  // Screen positions of a segment's points through the series.
  void GetSegmentPoints(int32_t SegmentIndex, std::vector<TPoint>& Points) const;
  void GetSegmentPointsFloat(int32_t SegmentIndex, std::vector<TPointFloat>& Points) const;
  // Whether a segment passes through the screen point; PointIndex is the
  // first point of the piece hit.
  bool Clicked(int32_t X, int32_t Y, int32_t& PointIndex, int32_t& SegmentIndex) const;
  bool ClickedSegment(int32_t X, int32_t Y, int32_t& PointIndex, int32_t SegmentIndex) const;

  TContourSeries* ISeries = nullptr;

private:
  friend class TContourLevels;
  friend class TContourSeries;
  TColor FColor = 0;
  std::unique_ptr<TZuzPen> MakePen() const;
  std::unique_ptr<TZuzPen> FPen;
  bool FOwnPen = false;
  String FText;
  double FUpTo = 0;
  int32_t FSegmentCount = 0;
  TLevelSegments FSegments;
};

// The levels: the series' page hears a level leave (as the series
// recreates its automatic levels), as its pen button may show its pen.
class TContourLevels : public TLeaveTellingCollection {
public:
  explicit TContourLevels(TContourSeries* AOwner);
  String ClassName() const override;

  TContourSeries* Contour() const { return FContour; }
  // A new level (Color 0, UpToValue 0); the series turns to manual levels.
  TContourLevel* Add() { return static_cast<TContourLevel*>(TCollection::Add()); }
  // A new level with the value and colour set directly; marks the
  // segments dirty.
  TContourLevel* AddLevel(double Value, TColor Color);
  // nullptr when empty.
  TContourLevel* Last() const;
  // Index errors raise EListError.
  TContourLevel* Get(int32_t Index) const;
  // Copies Value into the level at Index; marks the segments dirty.
  void Put(int32_t Index, TContourLevel* Value);
  // The first level whose lines pass through the screen point, or -1.
  int32_t Clicked(int32_t X, int32_t Y, int32_t& PointIndex, int32_t& SegmentIndex) const;

private:
  TContourSeries* FContour;
};

class TContourMarks : public TPersistent {
public:
  TContourMarks();
  String ClassName() const override;
  // From other contour mark options: all five options. Other sources raise
  // EConvertError.
  void Assign(TPersistent* Source) override;

  bool AntiOverlap() const { return FAntiOverlap; }
  void SetAntiOverlap(bool Value);
  bool AtSegments() const { return FAtSegments; }
  void SetAtSegments(bool Value);
  bool ColorLevel() const { return FColorLevel; }
  void SetColorLevel(bool Value);
  int32_t Density() const { return FDensity; }
  // Values below 1 are stored as 1.
  void SetDensity(int32_t Value);
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value);
  // The series marks' visibility.
  bool Visible() const;
  void SetVisible(bool Value);

  TChartSeries* IContour = nullptr;

private:
  void SetFlag(bool& Field, bool Value);
  bool FAntiOverlap = false;
  bool FAtSegments = true;
  bool FColorLevel = false;
  int32_t FDensity = 4;
  int32_t FMargin = 0;
};
