#pragma once
// Scatter series in three dimensions. TPoint3DSeries draws each point as a
// pointer at its X, Y and Z position, optionally joined to the previous
// point by a line and dropped to the bottom of the vertical axis by a base
// line; points take the colour of their Y value (the colour range is on).
// TBubble3DSeries adds a radius per point: the pointer follows it and the
// axes widen so that the bubbles fit.
//
// Published (default): TPoint3DSeries BaseLine (hidden), ColorEachPoint
// (False), DepthSize (0), LinePen, LineTransparency (0), Pointer,
// TimesZOrder (3), OnClickPointer, OnGetPointerStyle; TBubble3DSeries
// besides ColorEachPoint (True) and RadiusValues. Main thread only.
#include "chart/core/PointerClickEvent.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include <functional>
#include <memory>

class TSeriesPointer;
class TZuzHiddenPen;
class TZuzPen;

class TPoint3DSeries : public TCustom3DPaletteSeries {
public:
  explicit TPoint3DSeries(TComponent* AOwner);
  ~TPoint3DSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void SetParentChart(TCustomAxisPanel* Value) override;
  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  void AssignFormatting(TChartSeries* Source) override;
  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  double MaxZValue() const override;

  // The series' StartZ, MiddleZ and EndZ for the point.
  virtual void CalcZPositions(int32_t ValueIndex);
  // Half the depth axis' pixel size of DepthSize.
  virtual int32_t GetDepthSize(int32_t ValueIndex) const;
  virtual bool SubGalleryStyles() const { return true; }

  bool ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P) override;
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCustom3DPaletteSeries::Clicked;
  void MouseDown(int32_t ValueIndex, bool OnPointer, TMouseButton Button, TShiftState Shift, int32_t X,
                 int32_t Y) override;
  bool RaiseClicked() const override;

  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

  TSeriesPointer* Pointer() const { return FPointer.get(); }
  void SetPointer(TSeriesPointer* Value);
  TZuzHiddenPen* BaseLine() const { return FBaseLine.get(); }
  void SetBaseLine(TZuzHiddenPen* Value);
  TZuzPen* LinePen() const;
  void SetLinePen(TZuzPen* Value);
  uint8_t LineTransparency() const { return FLineTransparency; }
  void SetLineTransparency(uint8_t Value);
  double DepthSize() const { return FDepthSize; }
  void SetDepthSize(double Value);

  TSeriesClickPointer3DEvent<TPoint3DSeries> OnClickPointer;
  TOnGetPointerStyle OnGetPointerStyle;

protected:
  TSeriesPointerStyle PointerStyleOf(int32_t ValueIndex);
  // Whether a joining line reaches this point.
  bool LineDue(int32_t ValueIndex) const;

  int32_t IOldX = 0, IOldY = 0, IOldZ = 0;
  // Whether IOldX .. IOldZ hold a point of the drawing under way: a
  // skipped null first point leaves them at a place from before.
  bool IHasOld = false;

private:
  std::unique_ptr<TSeriesPointer> FPointer;
  std::unique_ptr<TZuzHiddenPen> FBaseLine;
  uint8_t FLineTransparency = 0;
  double FDepthSize = 0;
};

class TBubble3DSeries : public TPoint3DSeries {
public:
  explicit TBubble3DSeries(TComponent* AOwner);
  String ClassName() const override;
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  int32_t AddBubble(double AX, double AY, double AZ, double ARadius, const String& AXLabel = String(),
                    TColor AColor = clDefault);
  TChartValueList* RadiusValues() const { return FRadiusValues; }
  void SetRadiusValues(TChartValueList* Value);

  void DrawValue(int32_t ValueIndex) override;
  double MaxYValue() const override;
  double MinYValue() const override;
  double MaxZValue() const override;
  double MinZValue() const override;
  void CalcZPositions(int32_t ValueIndex) override;
  int32_t GetDepthSize(int32_t ValueIndex) const override;
  bool SubGalleryStyles() const override { return false; }
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

private:
  // Y (Z) values widened by the radii.
  double ApplyRadius(double Inherited, const TChartValueList* List, bool Maximum) const;

  TChartValueList* FRadiusValues = nullptr;
};

// Registers the 3D point and 3D bubble series on the gallery's 3D page.
void RegisterPoint3DSeries();
void UnRegisterPoint3DSeries();
