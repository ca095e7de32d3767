// A series' side of the legend: the text of each point's row for the
// legend's text style, and the symbol drawn for a row.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/LegendText.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesHost.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/BackImage.h"
#include "chart/core/ZuzPictureList.h"
#include "rtl/DateTime.h"
#include "rtl/Numbers.h"

#include <QScopeGuard>

#include <algorithm>

// Makes the text of a legend row and paints its symbol. LegendString turns the row number into a
// point index and joins label, value, percent or X text as the style asks. DrawLegend sets up the
// panel's canvas (colour, pen, brush style), then calls DrawLegendShape, which chooses a picture
// and hands the rectangle to the panel through ISeriesLegendHost. Both drawing methods do nothing
// when the panel lacks that interface. In both, a ValueIndex of -1 means the row of the series as
// a whole, not of one point.
TZuzPictureList* TChartSeries::Pictures()
{
  if (!FPictures)
    FPictures = std::make_unique<TZuzPictureList>(this);
  return FPictures.get();
}

TBackImage* TChartSeries::Image() { return Legend()->Picture(); }

void TChartSeries::SetImage(TBackImage* Value) { Legend()->SetPicture(Value); }

String TChartSeries::LegendString(int32_t LegendIndex, TLegendTextStyle Style)
{
  const int32_t I = CalcLegendIndex(LegendIndex);
  const String T = XLabel(I);
  const QChar C = ZuzLegendColumnSeparator;
  const double V = GetMarkValue(I);
  const auto Value = [&] {
    return MandatoryValueList->DateTime() ? FormatDateTime(DateTimeDefaultFormat(0), V) : FormatFloat(ValueFormat(), V);
  };
  // The sign of the value is kept: with a total of 40, a value of -10 gives -25. A total of 0
  // gives 100 instead of a division by zero.
  const auto Percent = [&] {
    const double Total = MandatoryValueList->TotalABS();
    return FormatFloat(PercentFormat(), Total == 0 ? 100.0 : V * 100.0 / Total);
  };
  const auto X = [&] {
    return GetHorizAxis() ? GetHorizAxis()->LabelValue(XValue(I)) : FormatFloat(ValueFormat(), XValue(I));
  };
  // Tests the label T, not its arguments, so it fits only the styles where the label comes second.
  // With the label first it would return the empty label and lose the value, hence the separate
  // tests in the right-hand styles.
  const auto Join = [&](const String& A, const String& B) { return T.isEmpty() ? A : A + C + B; };
  switch (Style) {
  case ltsPlain:
    return T;
  case ltsLeftValue:
    return Join(Value(), T);
  case ltsRightValue:
    return T.isEmpty() ? Value() : T + C + Value();
  case ltsLeftPercent:
    return Join(Percent(), T);
  case ltsRightPercent:
    return T.isEmpty() ? Percent() : T + C + Percent();
  case ltsXValue:
    return X();
  case ltsValue:
    return Value();
  case ltsPercent:
    return Percent();
  case ltsXAndValue:
    return X() + C + Value();
  case ltsXAndPercent:
    return X() + C + Percent();
  case ltsXAndText:
    return X() + C + T;
  case ltsXAndValueAndText:
    return X() + C + Value() + C + T;
  }
  return T;
}

void TChartSeries::PrepareLegendCanvas(int32_t, TColor&, TBrushStyle&) {}

void TChartSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  auto* Chart = dynamic_cast<ISeriesLegendHost*>(Panel());
  if (!Chart)
    return;
  TCanvas3D* C = Panel()->InternalCanvas();
  TZuzBlendScope Blend;
  if (Transparency() > 0)
    Blend.Begin(C, Rect, Transparency());
  const TGraphic* Picture = nullptr;
  if (ValueIndex == -1) {
    if (TSeriesLegend* L = LegendIfAny(); L && L->PictureIfAny() && L->PictureIfAny()->Valid())
      Picture = L->PictureIfAny()->Filtered();
  } else {
    C->Brush()->SetColor(LegendItemColor(ValueIndex));
    // Reads FPictures directly, since Pictures() would make a list merely by drawing.
    if (TZuzPicture* P = FPictures ? FPictures->Get(ValueIndex) : nullptr; P && P->Valid())
      Picture = P->Filtered();
  }
  Chart->DrawLegendShape(Rect, Picture);
  Blend.End();
}

void TChartSeries::DrawLegend(int32_t ValueIndex, const TRect& Rect)
{
  TCustomZuzPanel* ChartPanel = Panel();
  const auto* Chart = dynamic_cast<const ISeriesLegendHost*>(ChartPanel);
  if (!Chart)
    return;
  const bool Old = ChartPanel->AutoRepaint();
  ChartPanel->SetAutoRepaint(false);
  const auto Restore = qScopeGuard([&] { ChartPanel->SetAutoRepaint(Old); });
  const TColor Color = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
  if (Color == clNone)
    return;
  TCanvas3D* C = ChartPanel->InternalCanvas();
  C->Brush()->SetColor(Color);
  TColor Back = Chart->LegendDrawColor();
  const TBrushStyle OwnStyle = Brush()->Style();
  TBrushStyle Style = OwnStyle;
  C->AssignVisiblePen(Pen());
  // Runs after the series' pen is set, so an override can still change the pen, and before the
  // legend's own symbol pen, which replaces either.
  PrepareLegendCanvas(ValueIndex, Back, Style);
  if (TZuzPen* P = Chart->LegendSymbolPen())
    C->AssignVisiblePen(P);
  // Keeps the outline from filling the symbol: a row 14 high allows a pen of 7, and a row 1 high
  // still allows 1.
  const int32_t Half = std::max((Rect.Bottom - Rect.Top) / 2, 1);
  if (C->Pen()->Width() > Half)
    C->Pen()->SetWidth(Half);
  if (Back == clDefault)
    Back = Chart->LegendDrawColor() != clDefault ? Chart->LegendDrawColor() : ChartPanel->GetBackColor();
  // A brush that fills with a bitmap keeps its own style; an empty picture
  // (made by merely reading the brush's image) is no bitmap.
  const TZuzPicture* Bitmap = Brush()->ImageIfAny();
  const bool Swap = Style != OwnStyle && !(Bitmap && Bitmap->Valid());
  if (Swap)
    Brush()->SetStyle(Style);
  // Declared after Restore, so it runs first: the brush gets its own style back while auto repaint
  // is still off.
  const auto Back2 = qScopeGuard([&] {
    if (Swap)
      Brush()->SetStyle(OwnStyle);
  });
  ChartPanel->SetBrushCanvas(Color, Brush(), Back);
  DrawLegendShape(ValueIndex, Rect);
}
