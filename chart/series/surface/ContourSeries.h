#pragma once
// Contour lines of the Y values of a grid series. In a 2D chart the lines
// lie on the horizontal (X) and vertical (Z) axes; in a 3D chart they lie
// in a horizontal plane at YPosition (or each level at its own height with
// YPositionLevel), Z running along the depth axis. Levels are automatic
// (NumLevels values from the lowest to the highest Y) or manual; they are
// traced again only after data, levels or colours changed.
//
// Marks are written into gaps along the lines; a filled contour paints
// its bands through a private iso-surface series first.
//
// Published (default): AutomaticLevels (True), CellPen (hidden),
// ContourMarks, ColorEachPoint (True), Filled (False), Frame (hidden),
// LegendLines (False), Levels (stored with manual levels), LinesColor (0),
// NumLevels (10), Pointer (invisible, size 2), Smoothing (inactive),
// UseColorRange (False),
// YPosition (0), YPositionLevel (False), OnBeforeDrawLevel, OnGetLevel.
// Main thread only.
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/Custom3DGridSeries.h"

#include <functional>
#include <memory>
#include <vector>

class TChartAxis;
class TContourSeries;
class TIsoSurfaceSeries;
class TSmoothPoints;
class TSeriesPointer;
class TZuzHiddenPen;

using TOnBeforeDrawLevelEvent = std::function<void(TContourSeries* Sender, int32_t LevelIndex)>;
using TOnGetLevelEvent = std::function<void(TContourSeries* Sender, int32_t LevelIndex, double& Value, TColor& Color)>;

// The angle (degrees) of a mark written along a line piece running Dx, Dy
// pixels: along the piece, never upside down (0 .. 90 or 270 .. 360).
double ContourMarkAngle(double Dx, double Dy);

// One level as prepared for one drawing.
struct TTempLevel {
  TContourLevel* Level = nullptr;
  double UpToValue = 0;
  TColor Color = 0;
  TColor LineColor = 0;
  TZuzPen* Pen = nullptr;
};

class TContourSeries : public TCustom3DGridSeries {
public:
  explicit TContourSeries(TComponent* AOwner);
  ~TContourSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void DoBeforeDrawChart() override;
  void NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex) override;
  void NotifyColorChange(int32_t ValueIndex) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void SetPalette(std::span<const TGridPalette> Value) override;
  void GetPaletteBounds(double& Min, double& Range) const override;

  // Levels.
  TContourLevels* Levels() const { return FLevels.get(); }
  void SetLevels(TContourLevels* Value);
  bool IsLevelsStored() const { return !FAutomaticLevels; }
  bool AutomaticLevels() const { return FAutomaticLevels; }
  void SetAutomaticLevels(bool Value);
  // NumLevels with automatic levels, else the number of levels held.
  int32_t NumLevels() const;
  void SetNumLevels(int32_t Value);
  void ClearAutoLevels();
  void CreateAutoLevels();
  void TryCreateLevels();
  // Prepares the levels of one drawing: stops before the first level
  // whose value repeats the previous one.
  std::vector<TTempLevel> PrepareLevels() const;
  // Traces every prepared level again.
  void CalculateLevels(const std::vector<TTempLevel>& Prepared);

  // Positions.
  TChartAxis* GetZAxis() const;
  virtual void CalcXYPoint(const TLevelPoint& P, TPoint& Result) const;
  virtual void CalcXYPointFloat(const TLevelPoint& P, TPointFloat& Result) const;
  // The private series that fills the bands of a filled contour.
  virtual std::unique_ptr<TIsoSurfaceSeries> CreateIso();
  double MaxYValue() const override;
  double MinYValue() const override;

  // Drawing.
  void DrawAllValues() override;
  void DrawMarks() override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  // The value of level ValueIndex; a point past the levels shows its own
  // value.
  double GetMarkValue(int32_t ValueIndex) const override;

  // Legend: the levels, highest first.
  int32_t CountLegendItems() const override;
  int32_t CalcLegendIndex(int32_t LegendIndex) const override;
  int32_t LegendToValueIndex(int32_t LegendIndex) const override;
  int32_t ValueIndexToLegend(int32_t ValueIndex) const override;
  TColor LegendItemColor(int32_t LegendIndex) const override;
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;

  // The index of the level whose lines pass through the pixel, or -1.
  int32_t Clicked(int32_t X, int32_t Y) override;

  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;

  // Properties.
  TZuzHiddenPen* CellPen();
  void SetCellPen(TZuzPen* Value);
  TContourMarks* ContourMarks() const { return FContourMarks.get(); }
  void SetContourMarks(TContourMarks* Value);
  bool Filled() const;
  void SetFilled(bool Value);
  TZuzHiddenPen* Frame() const { return FFrame.get(); }
  void SetFrame(TZuzPen* Value);
  bool LegendLines() const { return FLegendLines; }
  void SetLegendLines(bool Value);
  TColor LinesColor() const { return FLinesColor; }
  void SetLinesColor(TColor Value);
  TSeriesPointer* Pointer() const { return FPointer.get(); }
  void SetPointer(TSeriesPointer* Value);
  TSmoothPoints* Smoothing() const { return FSmoothing.get(); }
  void SetSmoothing(TSmoothPoints* Value);
  // Whether R meets a mark already drawn along the lines in this paint.
  bool MarkOverlaps(const TRect& R) const;
  double YPosition() const { return FYPosition; }
  void SetYPosition(double Value);
  bool YPositionLevel() const { return FYPositionLevel; }
  void SetYPositionLevel(bool Value);

  TOnBeforeDrawLevelEvent OnBeforeDrawLevel;
  TOnGetLevelEvent OnGetLevel;

  bool IDirtySegments = true;
  bool IModifyingLevels = false;
  TContourLevel* TheLevel = nullptr;

protected:
  void ChangedColors() override;

private:
  void DrawLevelLines(const std::vector<TTempLevel>& Prepared);
  void DrawFrame(int32_t YPos);
  void DrawSingleLevelWithMarks(const std::vector<TPointFloat>& P, TZuzPen* APen, TColor LineColor);
  void DrawLevelMark(TColor Color, TZuzPen* APen, TColor LineColor, double Angle, double Y, double X);
  void DrawSingleMark(TColor Color, double Value);
  // The pointer at every point of P in Color; then the canvas takes APen in
  // LineColor again, the pen the line goes on with.
  void DrawPointers(const std::vector<TPointFloat>& P, TColor Color, TZuzPen* APen, TColor LineColor);
  void MoveToPoint(const TPointFloat& P);
  void LineToPoint(const TPointFloat& P);
  void FillLevels(const std::vector<TTempLevel>& Prepared);

  bool FAutomaticLevels = true;
  std::unique_ptr<TZuzHiddenPen> MakeCellPen();
  std::unique_ptr<TZuzHiddenPen> FCellPen;
  std::unique_ptr<TContourMarks> FContourMarks;
  std::unique_ptr<TZuzHiddenPen> FFrame;
  bool FLegendLines = false;
  std::unique_ptr<TContourLevels> FLevels;
  TColor FLinesColor = 0;
  int32_t FNumLevels = 10;
  std::unique_ptr<TSeriesPointer> FPointer;
  std::unique_ptr<TSmoothPoints> FSmoothing;
  std::unique_ptr<TIsoSurfaceSeries> IFillSeries;
  double FYPosition = 0;
  bool FYPositionLevel = false;
  // The height of the line plane last drawn, for the frame.
  int32_t ILastYPos = 0;
  // The level being drawn: its mark text and size, whether it has marks.
  String IMarkText;
  int32_t IMarkWidth = 0, IMarkHeight = 0;
  bool IWithMarks = false;
  std::unique_ptr<TSeriesMarkPosition> IMarkPosition;
};
