#pragma once
// Each point a circle whose size grows with its value, packed into one
// tight cloud around the largest circle, without axes; the text mark of a
// point is written inside its circle, sized to fit. Drawing sorts the
// points by descending value.
//
// Published (default): Rotation (0), Separation (0), SeparationUnits
// (muPercent), SizeRatio (1.2). Main thread only.
#include "chart/core/ZuzUnits.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include <vector>

class TBubbleCloudSeries : public TCustom3DPaletteSeries {
public:
  explicit TBubbleCloudSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;

  bool UseAxis() const override { return false; }
  void DoBeforeDrawValues() override;
  void DrawValue(int32_t ValueIndex) override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  // The circle under the pixel, smaller (later) circles first; -1 also
  // while the circles are not packed for the current points.
  int32_t Clicked(int32_t X, int32_t Y) override;

  // The drawn radius in pixels.
  double Radius(int32_t ValueIndex) const;
  TRect BubbleRect(int32_t ValueIndex) const;
  const std::vector<TPoint>& Centers() const { return ICenters; }
  TPoint Offset() const { return IOffset; }
  TRect FitRect() const { return IRect; }
  TRect Bounds() const { return IBounds; }

  double SizeRatio() const { return FSizeRatio; }
  void SetSizeRatio(double Value);
  bool IsSizeRatioStored() const { return FSizeRatio != 1.2; }
  int32_t Rotation() const { return FRotation; }
  void SetRotation(int32_t Value);
  int32_t Separation() const { return FSeparation; }
  void SetSeparation(int32_t Value);
  TZuzUnits SeparationUnits() const { return FSeparationUnits; }
  void SetSeparationUnits(TZuzUnits Value);

private:
  float CalcRadius(int32_t ValueIndex) const;
  void CalcCenters();
  void CalcBounds();

  double FSizeRatio = 1.2;
  int32_t FRotation = 0;
  int32_t FSeparation = 0;
  TZuzUnits FSeparationUnits = muPercent;

  std::vector<TPoint> ICenters;
  TRect IRect{};
  TRect IBounds{};
  TPoint IOffset{};
  float IScale = 1;
};
