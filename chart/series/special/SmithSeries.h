#pragma once
// Normalised impedances z = r + j x on a Smith chart: each point maps
// through the reflection coefficient (z - 1) / (z + 1) onto the unit
// circle, and the points are joined by a line. Behind the data the first
// Smith series of a chart draws the circle, the constant-resistance
// circles and the constant-reactance arcs with their labels; the chart's
// vertical axis holds the reactance grid's pen, labels and font, the
// horizontal axis those of the resistance grid.
//
// Published besides the circled series' (default): CCirclePen, CLabels,
// CLabelsFont, RCirclePen, RLabels, RLabelsFont, ImagSymbol ("i"),
// ResistanceValues, ReactanceValues. Main thread only.
#include "chart/series/special/PolarSeries.h"

class TZuzFont;

class TSmithSeries : public TCustomCircledSeries {
public:
  explicit TSmithSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;

  void DoBeforeDrawValues() override;
  void DrawValue(int32_t ValueIndex) override;
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  // Only the pointers are hit; -1 without a visible pointer.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

  // The screen point of impedance r + j x (the value circle's radii, or
  // the radii given).
  void ZToPos(int32_t ValueIndex, int32_t& X, int32_t& Y) const;
  void ZToPos(double R, double X, int32_t& PX, int32_t& PY) const;
  void ZToPos(double R, double X, int32_t XRadius, int32_t YRadius, int32_t& PX, int32_t& PY) const;
  // The impedance at a screen point (the point where the circle touches
  // the real axis on the right has none: it answers infinities).
  void PosToZ(int32_t PX, int32_t PY, double& R, double& X) const;
  int32_t AddPoint(double R, double X, const String& ALabel = String(), TColor AColor = clDefault);
  void DrawRCircle(double R, int32_t Z, bool ShowLabel);
  void DrawXCircle(double X, int32_t Z, bool ShowLabel);
  String GetXCircleLabel(double X) const;

  TChartValueList* ResistanceValues() const { return XValues(); }
  TChartValueList* ReactanceValues() const { return YValues(); }
  TZuzPen* CCirclePen() const;
  void SetCCirclePen(TZuzPen* Value);
  bool CLabels() const;
  void SetCLabels(bool Value);
  TZuzFont* CLabelsFont() const;
  void SetCLabelsFont(TZuzFont* Value);
  TZuzPen* RCirclePen() const;
  void SetRCirclePen(TZuzPen* Value);
  bool RLabels() const;
  void SetRLabels(bool Value);
  TZuzFont* RLabelsFont() const;
  void SetRLabelsFont(TZuzFont* Value);
  const String& ImagSymbol() const { return FImagSymbol; }
  void SetImagSymbol(const String& Value);

private:
  void LinePrepareCanvas(int32_t ValueIndex);
  void DrawXLabel(const TPoint& P, double Value);

  String FImagSymbol = QStringLiteral("i");
  bool IFirstNonNull = false;
  int32_t OldX = 0;
  int32_t OldY = 0;
};

void RegisterSmithSeries();
void UnRegisterSmithSeries();
