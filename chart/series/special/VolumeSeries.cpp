/*
 * Draws every point as one line from a common base pixel to the point's value. DrawAllValues opens
 * a blending pass when one is needed, forgets the cached pen colour and lets the base class walk
 * the points; DrawValue then sets the pen and draws one line. IColor is the state they share: the
 * colour last put on the canvas, which lets PrepareCanvas skip repeated pen changes.
 * OriginPosition supplies the base pixel to both DrawValue and Clicked, so hit testing follows the
 * lines as drawn.
 */
#include "chart/series/special/VolumeSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSelected.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <cmath>

namespace {
using Volume = TVolumeSeries;
[[maybe_unused]] const TClassInfo& VolumeClass =
    PublishClass<Volume>("TVolumeSeries", "TCustomSeries",
                         {
                             PropObj("LinePen", &Volume::LinePen, &Volume::SetLinePen),
                             PropBool("UseYOrigin", &Volume::UseYOrigin, &Volume::SetUseYOrigin, false),
                             PropObj("VolumeValues", &Volume::VolumeValues, &Volume::SetVolumeValues),
                             PropFloat("YOrigin", &Volume::YOrigin, &Volume::SetYOrigin),
                         });

const TSeriesSubStyle VolumeSubStyles[] = {
    {&ZuzMsg_Dotted, [](TCustomSeries* S) { S->Pen()->SetSmallDots(true); }},
    {&ZuzMsg_Colors, [](TCustomSeries* S) { S->SetColorEachPoint(true); }},
    {&ZuzMsg_Origin, [](TCustomSeries* S) { static_cast<Volume*>(S)->SetUseYOrigin(true); }},
};
} // namespace

TVolumeSeries::TVolumeSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
  FDrawArea = false;
  FDrawLine = false;
  // The lines are all a volume series draws: nothing may hide its pen.
  IMandatoryPen = true;
  SetClickableLine(false);
  Pointer()->SetVisible(false);
  // The series colour recolours the pen when a chart file is read, before
  // the pen's own colour: that colour is written whatever it is (black
  // too), so that a pen of another colour than the series' comes back.
  const TColor Colour = Pen()->Color();
  Pen()->InitColor(clDefault);
  Pen()->SetColor(Colour);
}

String TVolumeSeries::ClassName() const { return QStringLiteral("TVolumeSeries"); }

String TVolumeSeries::GetEditorClass() const { return QStringLiteral("TVolumeSeriesEditor"); }

void TVolumeSeries::Assign(TPersistent* Source)
{
  // Only another volume series has a base line to copy; any other source still goes through the
  // inherited copy below.
  if (auto* S = dynamic_cast<TVolumeSeries*>(Source)) {
    FUseYOrigin = S->FUseYOrigin;
    FOrigin = S->FOrigin;
  }
  TCustomSeries::Assign(Source);
}

void TVolumeSeries::AssignFormatting(TChartSeries* Source)
{
  TCustomSeries::AssignFormatting(Source);
  // Has to follow the inherited copy, which may bring in a hidden pen from a series that shows its
  // data by other means.
  Pen()->SetVisible(true);
}

void TVolumeSeries::SetSeriesColor(TColor Value)
{
  TCustomSeries::SetSeriesColor(Value);
  Pen()->SetColor(Value);
}

int32_t TVolumeSeries::OriginPosition() const
{
  // Pixels grow downwards. On an axis from pixel 20 to pixel 220 the lines start at 220, or at 20
  // when it is inverted; a set YOrigin overrides both.
  const TChartAxis* A = GetVertAxis();
  if (FUseYOrigin)
    return CalcYPosValue(FOrigin);
  return A->Inverted() ? A->IStartPos : A->IEndPos;
}

void TVolumeSeries::PrepareCanvas(bool Forced, TColor AColor)
{
  // IColor records only what this method set. A caller must pass Forced whenever something else
  // may have changed the canvas pen since.
  if (!Forced && AColor == IColor)
    return;
  TCanvas3D* C = Canvas();
  C->AssignVisiblePenColor(Pen(), AColor);
  C->SetBackMode(cbmTransparent);
  IColor = AColor;
}

void TVolumeSeries::DrawValue(int32_t ValueIndex)
{
  // Whatever part of the series is hovered (a line or a mark), the hover
  // pen may have replaced the line pen on the previous line.
  const bool Forced = (HoverEnabled() && SelectedIfAny()->HoverIndex() != -1) || ValueIndex == FirstDisplayedIndex();
  PrepareCanvas(Forced, GetValueColor(ValueIndex));
  PrepareHoverPen(ValueIndex);
  TCanvas3D* C = Canvas();
  const int32_t X = CalcXPos(ValueIndex), Y = CalcYPos(ValueIndex), O = OriginPosition();
  if (Is3D())
    C->VertLine3D(X, O, Y, MiddleZ);
  else
    C->Line(X, O, X, Y);
}

void TVolumeSeries::DrawAllValues()
{
  int32_t T = Transparency();
  // Scales the pen colour's alpha from 0..255 to a percentage. The stronger of the two
  // transparencies wins and they are not added: alpha 128 gives 50, so a series at 30 is drawn at
  // 50.
  const int32_t A = RoundInt32(TZuzCanvas::ColorAlpha(Pen()->Color()) / 2.55);
  if (A > T)
    T = A;
  std::unique_ptr<TZuzBlend> Blend;
  const bool Blending = T > 0;
  if (Blending)
    Blend = Canvas()->BeginBlending(FParent->ChartRect, static_cast<TZuzTransparency>(std::min(T, 100)));
  // The canvas may hold another pen since the last drawing, so the cached colour must not suppress
  // the first pen change.
  IColor = clNone;
  // Point by point: the lines are neither a path nor an area.
  TChartSeries::DrawAllValues();
  if (Blending)
    Canvas()->EndBlending(std::move(Blend));
}

// Forced, because the legend draws between other items. It leaves the series colour in IColor,
// which the next DrawAllValues resets.
void TVolumeSeries::PrepareLegendCanvas(int32_t, TColor&, TBrushStyle&) { PrepareCanvas(true, SeriesColor()); }

void TVolumeSeries::DrawLegendShape(int32_t, const TRect& Rect)
{
  const int32_t Y = (Rect.Top + Rect.Bottom) / 2;
  Canvas()->Line(Rect.Left, Y, Rect.Right, Y);
}

int32_t TVolumeSeries::Clicked(int32_t X, int32_t Y)
{
  if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0)
    return -1;
  const TPoint P{X, Y};
  const int32_t O = OriginPosition();
  // The check against Count() keeps the loop within the list if points were removed after the
  // visible range was computed. Where lines overlap, the lowest index wins.
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex && I < Count(); ++I) {
    const int32_t PX = CalcXPos(I);
    if (PointInLine(P, PX, O, PX, CalcYPos(I), Pen()->Width() - 1))
      return I;
  }
  return -1;
}

void TVolumeSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TCustomSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // Half the pen plus one spare pixel, so that the outermost lines are not cut: a pen 4 wide adds
  // 3 on each side.
  const int32_t Extra = RoundInt32(Pen()->Width() * 0.5) + 1;
  LeftMargin += Extra;
  RightMargin += Extra;
}

void TVolumeSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomSeries::CreateSubGallery(AddSubChart);
  AddSubStyles(AddSubChart, VolumeSubStyles);
}

void TVolumeSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  // The check also protects the "Origin" style, whose static_cast is valid only for a volume
  // series.
  if (dynamic_cast<TVolumeSeries*>(ASeries))
    ApplySubStyle(ASeries, VolumeSubStyles, Index);
}

int32_t TVolumeSeries::AddSampleValues(int32_t NumValues, bool)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    // The division is between integers: a range of 1000 passes 66 to RandomValue. The result is
    // the index of the last point added, or -1 when NumValues is 0.
    Last = AddXY(R.tmpX, RandomValue(RoundInt32(R.DifY) / 15));
    R.tmpX += R.StepX;
  }
  return Last;
}

void TVolumeSeries::PrepareForGallery()
{
  TCustomSeries::PrepareForGallery();
  FillSampleValues(26);
  Pointer()->SetInflateMargins(true);
}
