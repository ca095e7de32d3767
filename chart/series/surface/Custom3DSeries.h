#pragma once
// The base of every series that places its points in three dimensions: X,
// Y (the height, the mandatory value that colours, legends and marks use)
// and Z (the position along the chart's depth axis). It adds the Z list,
// the add operations with three coordinates, loading a picture as a grid of
// values and the link to the depth axis; it draws nothing itself.
//
// Value lists in order: X (unordered), Y, Z; descendants add theirs after.
// Published: TimesZOrder (3), ZValues. Main thread only.
#include "chart/core/ChartSeries.h"

#include <cstdint>
#include <vector>

class TGraphic;

class TCustom3DSeries : public TChartSeries {
public:
  explicit TCustom3DSeries(TComponent* AOwner);
  String ClassName() const override;

  void Assign(TPersistent* Source) override;
  // Only XYZ series feed an XYZ series.
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  // The new point's index, or -1 when OnBeforeAdd refused it.
  int32_t AddXYZ(double AX, double AY, double AZ);
  virtual int32_t AddXYZ(double AX, double AY, double AZ, const String& AXLabel, TColor AColor);
  // Values[i][j] becomes the point (i, Values[i][j], j); rows may differ in
  // length.
  void AddArray(const std::vector<std::vector<double>>& Values);

  // Without index checks, notification or repaint.
  double GetZValue(int32_t Index) const;
  void SetZValue(int32_t Index, double Value);
  TChartValueList* ZValues() const { return FZValues; }
  void SetZValues(TChartValueList* Value);
  double MaxZValue() const override;
  double MinZValue() const override;

  int32_t TimesZOrder() const { return FTimesZOrder; }
  void SetTimesZOrder(int32_t Value);

  // Clears the series and adds one point per pixel (column X, row Z, value
  // red + 256 green + 65536 blue, negated when Inverted). A graphic that is
  // no bitmap is converted first; a failure passes to the caller.
  void Load(TGraphic* Graphic, bool Inverted = false);
  // Lines: one pointer per pixel row (row 0 the top), four bytes per pixel
  // (blue, green, red, unused).
  virtual void Load(int32_t NumX, int32_t NumZ, const std::vector<uint8_t*>& Lines, bool Inverted);

  // The depth pixel of a point through the chart's depth axis.
  int32_t CalcZPos(int32_t ValueIndex) const;
  bool AssociatedToAxis(const TChartAxis* Axis) const override;
  TChartValueList* ValueListOfAxis(const TChartAxis* Axis) const override;
  // The depth axis' Inverted flag, negated when the view rotation lies
  // from 91 to 269 degrees.
  bool BackFaced() const;
  // Whether the chart rectangle or the series' depth range changed since
  // the end of the last drawing.
  bool AxisRectChanged() const;
  void SaveChartRect();

  void DrawAllValues() override;
  void CalcZOrder() override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  void PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;

protected:
  // The pixel value of one pixel of a row of four bytes per pixel.
  static double PixelValue(const uint8_t* Row, int32_t X, bool Inverted);

private:
  int32_t FTimesZOrder = 3;
  TChartValueList* FZValues = nullptr;
  TRect IOldChartRect{};
  int32_t IOldStartZ = 0;
  int32_t IOldEndZ = 0;
};
