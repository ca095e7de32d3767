/*
 * Plots three-part values as pointers inside an equilateral triangle, with an optional radius and
 * weight per point. A drawing takes the title room off the chart rectangle, fits the triangle into
 * the rest and stores its corners, draws the axes and then places the points. The conversion from
 * values to pixels reads those stored corners, so positions depend on a triangle having been laid
 * out. The places of drawn points are kept by index, and the click test works from them instead of
 * calculating anew. Legend and mark texts can add the radius and weight.
 */
#include "chart/series/special/TernarySeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/TypInfo.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
const TEnumInfo TernaryStyleInfo("TTernaryStyle", {"tsPoint", "tsBubble"});
const TEnumInfo TernaryAxisScaleInfo("TTernaryAxisScale", {"tlasUnit", "tlasPercent"});
const TEnumInfo TernaryLegendStyleInfo("TTernaryLegendStyle", {"tlsValues", "tlsValuesBubble", "tlsValuesBubbleWeight",
                                                               "tlsBubble", "tlsBubbleWeight", "tlsWeight"});
const TEnumInfo TernaryMarkStyleInfo("TTernaryMarkStyle", {"zidShort", "zidLong", "zidLongLabelled"});

using Tern = TTernarySeries;
// AxisScale and TernaryStyle differ from their declared defaults in the
// constructor, so they are always written.
[[maybe_unused]] const TClassInfo& TernarySeriesClass =
    PublishClass<Tern>("TTernarySeries", "TCustom3DPaletteSeries",
                       {
                           PropEnum("AxisScale", &Tern::AxisScale, &Tern::SetAxisScale, TernaryAxisScaleInfo),
                           PropBool("ColorEachPoint", &Tern::ColorEachPoint, &Tern::SetColorEachPoint, true),
                           PropObj("Gradient", &Tern::Gradient, &Tern::SetGradient),
                           PropObj("LinesPen", &Tern::LinesPen, &Tern::SetLinesPen),
                           PropObj("Pointer", &Tern::Pointer, &Tern::SetPointer),
                           PropObj("RadiusValues", &Tern::RadiusValues, &Tern::SetRadiusValues),
                           PropBool("RotateLabels", &Tern::RotateLabels, &Tern::SetRotateLabels, true),
                           PropEnum("TernaryLegendStyle", &Tern::TernaryLegendStyle, &Tern::SetTernaryLegendStyle,
                                    TernaryLegendStyleInfo, tlsValues),
                           PropEnum("TernaryMarkStyle", &Tern::TernaryMarkStyle, &Tern::SetTernaryMarkStyle,
                                    TernaryMarkStyleInfo, zidShort),
                           PropEnum("TernaryStyle", &Tern::TernaryStyle, &Tern::SetTernaryStyle, TernaryStyleInfo),
                           PropObj("VertexTitle", &Tern::VertexTitle, &Tern::SetVertexTitle),
                           PropObj("WeightValues", &Tern::WeightValues, &Tern::SetWeightValues),
                           PropEvent("OnClickPointer", &Tern::OnClickPointer),
                           PropEvent("OnGetPointerStyle", &Tern::OnGetPointerStyle),
                       });

// Far outside any chart: the place of a point that was not drawn, which
// keeps the click list aligned with the point indexes.
constexpr TPoint TernaryNotDrawn{-2147483647, -2147483647};
} // namespace

TTernarySeries::TTernarySeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
  // Marks get their radius and weight through this handler; assigning another one to OnGetMarkText
  // replaces it, and the mark style then has no effect.
  OnGetMarkText = [this](TChartSeries*, int32_t ValueIndex, String& MarkText) {
    MarkText = DecoratedMarkText(ValueIndex, MarkText);
  };
  SetColorEachPoint(true);
  FLinesPen = CreateChartPen();
  FVertexTitle = std::make_unique<TTextShape>(nullptr);
  // What the constructor sets is what a file read starts from, so it is
  // the default a stream compares with.
  FVertexTitle->InitTransparent(true);
  MakeVertexTitles();
  for (int32_t I = 0; I < 3; ++I)
    FVertexTitles[static_cast<size_t>(I)]->Add(String(QChar(u'A' + I)));
  Brush()->Gradient()->IDefVisible = true;
  Brush()->Gradient()->SetVisible(true);
  Brush()->Gradient()->SetMidColor(0xFFFFFF);
  FRadiusValues = new TChartValueList(this, ZuzMsg_ValuesBubbleRadius);
  FWeightValues = new TChartValueList(this, ZuzMsg_ValuesWeighting);
  MandatoryValueList = FWeightValues;
  FPointer = std::make_unique<TSeriesPointer>(this);
  FPointer->SetStyle(psCircle);
  // The left and right sides each borrow a vertical axis, so the series claims both; the base
  // borrows the bottom one.
  SetVertAxis(aBothVertAxis);
  SetHorizAxis(aBottomAxis);
}

TTernarySeries::~TTernarySeries()
{
  // The explicit resets fix the order of teardown, whatever order the members are declared in.
  FPointer.reset();
  FVertexTitle.reset();
  FVertexTitles.clear();
}

String TTernarySeries::ClassName() const { return QStringLiteral("TTernarySeries"); }

String TTernarySeries::GetEditorClass() const { return QStringLiteral("TTernarySeriesEditor"); }

void TTernarySeries::MakeVertexTitles()
{
  // Other methods index entries 0 to 2 without a check, so the list must hold three titles
  // whenever they run. The old lists are destroyed here, and pointers to them go stale.
  FVertexTitles.clear();
  for (int32_t I = 0; I < 3; ++I) {
    auto L = std::make_unique<TStringList>();
    L->OnChange = [this](TObject*) { Repaint(); };
    FVertexTitles.push_back(std::move(L));
  }
}

void TTernarySeries::SetVertexTitles(const std::vector<const TStringList*>& Value)
{
  // Starts from three empty lists, so a null or absent entry leaves that corner without a title
  // instead of keeping the old one. Entries past the third are ignored.
  MakeVertexTitles();
  for (size_t I = 0; I < 3 && I < Value.size(); ++I)
    if (Value[I])
      FVertexTitles[I]->Assign(*Value[I]);
  Repaint();
}

void TTernarySeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TTernarySeries*>(Source)) {
    FAxisScale = S->FAxisScale;
    FPlotFormat = S->FPlotFormat;
    FPercentCoeff = S->FPercentCoeff;
    std::vector<const TStringList*> Titles;
    for (const auto& L : S->FVertexTitles)
      Titles.push_back(L.get());
    // Copies the lines into lists of this series' own, wired to its own Repaint, so the two series
    // share no title list.
    SetVertexTitles(Titles);
  }
  TCustom3DPaletteSeries::Assign(Source);
}

void TTernarySeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TTernarySeries*>(Source)) {
    // Covers the look alone; the axis scale, plot format and corner titles are copied in Assign.
    // The flags and styles are set directly, without the repaint their setters would make.
    FLinesPen->Assign(S->FLinesPen.get());
    FPointer->Assign(S->FPointer.get());
    FRotateLabels = S->FRotateLabels;
    FTernaryStyle = S->FTernaryStyle;
    FTernaryLegendStyle = S->FTernaryLegendStyle;
    FTernaryMarkStyle = S->FTernaryMarkStyle;
    FVertexTitle->Assign(S->FVertexTitle.get());
  }
  TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TTernarySeries::SetParentChart(TCustomAxisPanel* Value)
{
  // The base call comes first because the pointer and title are given FParent, not Value.
  TCustom3DPaletteSeries::SetParentChart(Value);
  if (FPointer)
    FPointer->SetParent(FParent);
  if (FVertexTitle && !(ComponentState() & csDestroying))
    FVertexTitle->SetParent(FParent);
  // This covers the designer; at run time DrawAllValues turns the 3D view off.
  if (FParent && (ComponentState() & csDesigning))
    FParent->SetView3D(false);
}

void TTernarySeries::SetTernaryStyle(TTernaryStyle Value)
{
  if (Value != FTernaryStyle) {
    FTernaryStyle = Value;
    Repaint();
  }
}

void TTernarySeries::SetTernaryLegendStyle(TTernaryLegendStyle Value)
{
  if (Value != FTernaryLegendStyle) {
    FTernaryLegendStyle = Value;
    Repaint();
  }
}

void TTernarySeries::SetTernaryMarkStyle(TTernaryMarkStyle Value)
{
  if (Value != FTernaryMarkStyle) {
    FTernaryMarkStyle = Value;
    Repaint();
  }
}

void TTernarySeries::SetAxisScale(TTernaryAxisScale Value)
{
  if (Value != FAxisScale) {
    FAxisScale = Value;
    Repaint();
  }
}

void TTernarySeries::SetPlotFormat(TTernaryFormat Value)
{
  if (Value != FPlotFormat) {
    FPlotFormat = Value;
    Repaint();
  }
}

void TTernarySeries::SetRotateLabels(bool Value) { SetBooleanProperty(FRotateLabels, Value); }
void TTernarySeries::SetPointer(TSeriesPointer* Value) { FPointer->Assign(Value); }
void TTernarySeries::SetLinesPen(TZuzPen* Value) { FLinesPen->Assign(Value); }
void TTernarySeries::SetVertexTitle(TTextShape* Value) { FVertexTitle->Assign(Value); }
TZuzGradient* TTernarySeries::Gradient() const { return Brush()->Gradient(); }
void TTernarySeries::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }
void TTernarySeries::SetRadiusValues(TChartValueList* Value) { SetChartValueList(FRadiusValues, Value); }

void TTernarySeries::SetWeightValues(TChartValueList* Value) { SetChartValueList(FWeightValues, Value); }

int32_t TTernarySeries::AddBubbleXYZ(double AX, double AY, double AZ, double ARadius, const String& ALabel,
                                     TColor AColor)
{
  // The radius has to be set as the list's temporary value before AddXYZ adds the point it belongs
  // to.
  FRadiusValues->SetTempValue(ARadius);
  return AddXYZ(AX, AY, AZ, ALabel, AColor);
}

int32_t TTernarySeries::AddBubbleXYZWeight(double AX, double AY, double AZ, double ARadius, double AWeight,
                                           const String& ALabel, TColor AColor)
{
  FRadiusValues->SetTempValue(ARadius);
  FWeightValues->SetTempValue(AWeight);
  return AddXYZ(AX, AY, AZ, ALabel, AColor);
}

// ---------------------------------------------------------------------------
// Placing values

void TTernarySeries::HomogeniseValues(double& A, double& B, double& C)
{
  // Scales the three values in place so that they sum to 100: 1, 1, 2 have the factor 25 and
  // become 25, 25, 50. A sum of 0, also from 5, -5, 0, gives three zeros instead of a division by
  // zero, which places the point at the bottom left corner. FPercentCoeff keeps the factor of the
  // latest call.
  const double S = A + B + C;
  if (S == 0) {
    A = B = C = 0;
    FPercentCoeff = 0;
  } else if (S != 100) {
    FPercentCoeff = 100 / S;
    A *= FPercentCoeff;
    B *= FPercentCoeff;
    C *= FPercentCoeff;
  } else
    FPercentCoeff = 1;
}

TPoint TTernarySeries::CalcPointFromValues(double A, double B, double C)
{
  HomogeniseValues(A, B, C);
  // Measured from the bottom left corner, A's share sets the height and moves X along the sloping
  // side, by tan 30 degrees per unit of height. B's share moves X along the base, whose length is
  // the height times 1.1547. C needs no term, being the rest of the 100. With a height of 200,
  // shares of 20, 30 and 50 give YA = 40 and YB = 60, so the point lies 23 + 69 = 92 to the right
  // and 40 up.
  const TPoint L = IPolyList[1];
  const double T = L.Y - IPolyList[0].Y;
  const double YA = A * T * 0.01, YB = B * T * 0.01;
  return TPoint{RoundInt32(L.X + RoundInt32(YA * 0.57735026919) + RoundInt32(YB * 1.1547005383851697)),
                RoundInt32(L.Y - YA)};
}

TPoint TTernarySeries::CalcPointFromValues(int32_t ValueIndex)
{
  return CalcPointFromValues(XValue(ValueIndex), YValue(ValueIndex), GetZValue(ValueIndex));
}

int32_t TTernarySeries::CalcXPos(int32_t ValueIndex) const
{
  // The cast is needed because the calculation writes FPercentCoeff; the values themselves are not
  // changed.
  return const_cast<TTernarySeries*>(this)->CalcPointFromValues(ValueIndex).X;
}

int32_t TTernarySeries::CalcYPos(int32_t ValueIndex) const
{
  return const_cast<TTernarySeries*>(this)->CalcPointFromValues(ValueIndex).Y;
}

// ---------------------------------------------------------------------------
// Drawing

void TTernarySeries::DoBeforeDrawChart()
{
  // With weights that add up to 0 the palette and colour range are switched off, and points
  // without colours of their own are coloured one by one. These are the series' own properties,
  // and nothing here sets them back after the drawing.
  if (FWeightValues->Total() == 0) {
    SetUsePalette(false);
    SetUseColorRange(false);
    if (!HasColorList())
      SetColorEachPoint(true);
  }
  TCustom3DPaletteSeries::DoBeforeDrawChart();
}

void TTernarySeries::DoBeforeDrawValues()
{
  if (FParent) {
    int32_t Top = 0, Bottom = 0;
    CalcVerticalMargins(Top, Bottom);
    // The rectangle must shrink before DrawBack reads it, or the triangle would take up the room
    // meant for the corner titles.
    FParent->ChartRect.Top += Top;
    FParent->ChartRect.Bottom -= Bottom;
  }
  TCustom3DPaletteSeries::DoBeforeDrawValues();
}

void TTernarySeries::DrawBack()
{
  const TRect R = FParent->ChartRect;
  const int32_t Cx = FParent->ChartXCenter(), Cy = FParent->ChartYCenter();
  // Fits the largest centred square, then a triangle as wide as that square and centred in its
  // height. For a rectangle 400 wide and 200 high, H = 100 gives a square from X 100 to 300; TH is
  // 173 and D is 13, so the apex lies at Y 14 and the base at Y 187.
  const int32_t H = (R.Bottom - R.Top) / 2, W = (R.Right - R.Left) / 2;
  const TRect S = H < W ? TRect{Cx - H, R.Top, Cx + H, R.Bottom} : TRect{R.Left, Cy - W, R.Right, Cy + W};
  const int32_t TH = RoundInt32(((S.Right - S.Left) / 2) * 1.7320508076);
  const int32_t D = (S.Bottom - S.Top - TH) / 2;
  boundingPoly = {TPoint{Cx, S.Bottom - TH - D}, TPoint{S.Left, S.Bottom - D}, TPoint{S.Right, S.Bottom - D}};
  VertexA = boundingPoly[0];
  // The letters do not follow the polygon's order: B is the bottom right corner, index 2, and C
  // the bottom left, index 1.
  VertexB = boundingPoly[2];
  VertexC = boundingPoly[1];
  auto* Chart = dynamic_cast<TCustomChart*>(FParent);
  if (Chart && Chart->BackWall()->Visible()) {
    TChartBackWall* Wall = Chart->BackWall();
    TCanvas3D* C = FParent->InternalCanvas();
    if (Wall->Transparent())
      C->Brush()->SetStyle(bsClear);
    else
      C->AssignBrush(Wall->Brush(), Wall->Color());
    C->AssignVisiblePen(Wall->Pen());
    C->Polygon(boundingPoly);
  }
  // Stored also when the wall is hidden, since the axes and the point positions are worked out
  // from it.
  IPolyList = boundingPoly;
}

void TTernarySeries::DrawAllValues()
{
  if (!FParent)
    return;
  if (FParent->View3D())
    FParent->SetView3D(false);
  // Both lists start afresh, so places from an earlier drawing cannot be clicked.
  FPlotPoints.assign(static_cast<size_t>(Count()), TernaryNotDrawn);
  FPlotDrawn.assign(static_cast<size_t>(Count()), false);
  if (FPlotFormat == tlfTernary)
    DrawBack();
  DrawAxes();
  TZuzBlendScope Blend;
  // The blend begins after the axes, so transparency applies to the points and leaves the triangle
  // and its axes opaque.
  if (Transparency() > 0)
    Blend.Begin(FParent->InternalCanvas(), FParent->ChartRect, Transparency());
  // In bubble style SizePointerFor overwrites the shared pointer's size for each point, so the
  // user's size is saved here and put back afterwards.
  const int32_t OldH = FPointer->HorizSize(), OldV = FPointer->VertSize();
  TCustom3DPaletteSeries::DrawAllValues();
  if (FTernaryStyle == tsBubble) {
    FPointer->ChangeHorizSize(OldH);
    FPointer->ChangeVertSize(OldV);
  }
  Blend.End();
}

TSeriesPointerStyle TTernarySeries::PointerStyleOf(int32_t ValueIndex)
{
  // The event outranks the pointer's own style. Drawing, legend and click test all ask here, so
  // they agree on the shape.
  return OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : FPointer->Style();
}

void TTernarySeries::SizePointerFor(int32_t ValueIndex)
{
  if (FTernaryStyle != tsBubble)
    return;
  // The radius is taken as a pixel size, rounded to a whole number, and not scaled to the axes.
  const int32_t Size = RoundInt32(FRadiusValues->GetValue(ValueIndex));
  FPointer->ChangeHorizSize(Size);
  FPointer->ChangeVertSize(Size);
}

void TTernarySeries::DrawValue(int32_t ValueIndex)
{
  // A hidden pointer or a point coloured clNone returns before its place is recorded, so Clicked
  // passes over it.
  if (!FPointer->Visible())
    return;
  const TColor Color = GetValueColor(ValueIndex);
  if (Color == clNone)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  FPointer->PrepareCanvas(C, Color);
  PrepareHoverPen(ValueIndex);
  const TSeriesPointerStyle Style = PointerStyleOf(ValueIndex);
  const TPoint P = CalcPointFromValues(ValueIndex);
  if (ValueIndex >= 0 && ValueIndex < static_cast<int32_t>(FPlotPoints.size())) {
    FPlotPoints[static_cast<size_t>(ValueIndex)] = P;
    FPlotDrawn[static_cast<size_t>(ValueIndex)] = true;
  }
  // Must come before the sizes are read for DrawPointer, or a bubble would get the size of the
  // point before it.
  SizePointerFor(ValueIndex);
  FPointer->DrawPointer(C, false, P.X, P.Y, FPointer->HorizSize(), FPointer->VertSize(), Color, Style);
}

void TTernarySeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  const TPoint P = CalcPointFromValues(ValueIndex);
  // Anchors the mark at the point's own pixel, replacing the corner passed in, before the base
  // class draws it.
  Position.LeftTop = P;
  TCustom3DPaletteSeries::DrawMark(ValueIndex, Text, Position);
}

String TTernarySeries::DecoratedMarkText(int32_t ValueIndex, const String& Text) const
{
  const String R = FloatToStr(FRadiusValues->GetValue(ValueIndex));
  const String W = FloatToStr(FWeightValues->GetValue(ValueIndex));
  // With text Iron, radius 12 and weight 3, zidLong gives Iron 12 3 on one line. zidLongLabelled
  // puts the radius and the weight on lines of their own, each after its name.
  switch (FTernaryMarkStyle) {
  case zidLong:
    return Text + u' ' + R + u' ' + W;
  case zidLongLabelled:
    return Text + ZuzTextLineBreak + ZuzMsg_ValuesBubbleRadius + u' ' + R + ZuzTextLineBreak + ZuzMsg_ValuesWeighting +
           u' ' + W;
  case zidShort:
    break;
  }
  return Text;
}

// ---------------------------------------------------------------------------
// Legend

bool TTernarySeries::LegendListsPalette() const { return (UseColorRange() || UsePalette()) && !ColorEachPoint(); }

// With the palette on but each point in its own colour the legend lists
// the points: a count of palette steps would ask for points that do not
// exist.
int32_t TTernarySeries::CountLegendItems() const
{
  return UsePalette() && !ColorEachPoint() ? PaletteSteps() : Count();
}

String TTernarySeries::LegendString(int32_t LegendIndex, TLegendTextStyle Style)
{
  if (LegendListsPalette())
    return TCustom3DPaletteSeries::LegendString(LegendIndex, Style);
  const int32_t I = LegendToValueIndex(LegendIndex);
  if (I < 0 || I >= Count())
    return String();
  String S = XLabel(I);
  // Plain style returns the bare label here, before the ternary legend style can add a radius or
  // weight.
  if (Style == ltsPlain)
    return S;
  const double A = XValue(I), B = YValue(I), C = GetZValue(I);
  const String V = FloatToStr(A) + u' ' + FloatToStr(B) + u' ' + FloatToStr(C);
  String P;
  // Each share is the value's part of its own list's absolute total, not of the point's three
  // values: an A of 10 where the A values total 40 gives 25. When the weights total 0, a single
  // 100 percent stands in for the three shares.
  if (FWeightValues->TotalABS() != 0) {
    const auto Share = [&](TChartValueList* L, double Value) {
      const double Total = L->TotalABS();
      return FormatFloat(PercentFormat(), Total == 0 ? 0 : Value * 100 / Total);
    };
    P = Share(XValues(), A) + u' ' + Share(YValues(), B) + u' ' + Share(ZValues(), C);
  } else
    P = FormatFloat(PercentFormat(), 100);
  const String Sep(ZuzLegendColumnSeparator);
  switch (Style) {
  // The two value styles drop the column separator when the label is empty.
  case ltsLeftValue:
    S = S.isEmpty() ? V : V + Sep + S;
    break;
  case ltsRightValue:
    S = S.isEmpty() ? V : S + Sep + V;
    break;
  case ltsLeftPercent:
    S = P + Sep + S;
    break;
  case ltsRightPercent:
    S = S + Sep + P;
    break;
  case ltsXValue:
  case ltsValue:
  case ltsXAndValue:
    S = V;
    break;
  case ltsPercent:
    S = P;
    break;
  case ltsXAndPercent:
    S = V + Sep + P;
    break;
  case ltsXAndText:
    S = V + Sep + S;
    break;
  default:
    break;
  }
  const String R = FloatToStr(FRadiusValues->GetValue(I));
  const String W = FloatToStr(FWeightValues->GetValue(I));
  switch (FTernaryLegendStyle) {
  case tlsValues:
    return S;
  case tlsValuesBubble:
    return S + u' ' + R;
  case tlsValuesBubbleWeight:
    return S + u' ' + R + u' ' + W;
  // From here on the text built above is dropped, so Style makes no difference to these three.
  case tlsBubble:
    return R;
  case tlsBubbleWeight:
    return R + u' ' + W;
  case tlsWeight:
    return W;
  }
  return S;
}

void TTernarySeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  if (LegendListsPalette() || ValueIndex >= Count()) {
    TCustom3DPaletteSeries::DrawLegendShape(ValueIndex, Rect);
    return;
  }
  // A negative index stands for the series as a whole: it gets the series colour and the pointer's
  // own style, and the style event is not asked because there is no point to name.
  const TColor Color = ValueIndex < 0 ? SeriesColor() : GetValueColor(ValueIndex);
  if (Color == clNone)
    return;
  const TSeriesPointerStyle Style = ValueIndex < 0 ? FPointer->Style() : PointerStyleOf(ValueIndex);
  ZuzPointerDrawLegend(FPointer.get(), Color, Rect, Style, FPointer->Pen()->Visible());
}

// ---------------------------------------------------------------------------
// Clicks

bool TTernarySeries::ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P)
{
  // Size and style are set as in the drawing, so the area tested matches the bubble on screen.
  SizePointerFor(ValueIndex);
  return FPointer->Clicked(PointerStyleOf(ValueIndex), P, X, Y);
}

int32_t TTernarySeries::Clicked(int32_t X, int32_t Y)
{
  // The recorded list can be shorter than the values when points were added since the last
  // drawing, hence the smaller bound. The search runs from last to first, so where pointers
  // overlap the later point wins.
  const int32_t N = std::min(LastValueIndex(), static_cast<int32_t>(FPlotPoints.size()) - 1);
  for (int32_t I = N; I >= std::max(0, FirstValueIndex()); --I) {
    if (!FPlotDrawn[static_cast<size_t>(I)])
      continue;
    const TPoint P = FPlotPoints[static_cast<size_t>(I)];
    // A hit on the exact pixel of the point counts even when the pointer's own test fails.
    if ((FPointer->Visible() && ClickedPointer(I, X, Y, P)) || (P.X == X && P.Y == Y)) {
      IClickedPart = scpPointer;
      return I;
    }
  }
  return -1;
}

void TTernarySeries::MouseDown(int32_t ValueIndex, bool OnPointer, TMouseButton Button, TShiftState Shift, int32_t X,
                               int32_t Y)
{
  TCustom3DPaletteSeries::MouseDown(ValueIndex, OnPointer, Button, Shift, X, Y);
  // CancelMouse is read after the base call, so a cancel made during that call holds this event
  // back.
  if (OnPointer && FParent && !FParent->CancelMouse() && OnClickPointer)
    OnClickPointer(this, ValueIndex, X, Y);
}

bool TTernarySeries::RaiseClicked() const
{
  // Lets a series whose only click handler is OnClickPointer still report that it wants clicks.
  return TCustom3DPaletteSeries::RaiseClicked() || (FPointer->Visible() && OnClickPointer);
}

// ---------------------------------------------------------------------------
// Gallery

int32_t TTernarySeries::AddSampleValues(int32_t NumValues, bool)
{
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    // The three parts need not add up to 100, as they are scaled when the point is placed. With no
    // values asked for, the result is -1.
    const double A = RandomValue(100), B = RandomValue(100), C = RandomValue(100);
    const double R = 30 - RandomValue(25), W = 10 - RandomValue(10);
    Last = AddBubbleXYZWeight(A, B, C, R, W);
  }
  return Last;
}

void TTernarySeries::PrepareForGallery()
{
  TCustom3DPaletteSeries::PrepareForGallery();
  Gradient()->SetVisible(true);
  // Point style keeps the sample radii from sizing the pointers in the gallery picture.
  SetTernaryStyle(tsPoint);
  FillSampleValues(10);
}

void RegisterTernarySeries()
{
  RegisterZuzSeries(ClassInfoFor<TTernarySeries>(), &ZuzMsg_GalleryTernary, &ZuzMsg_GalleryStats, 1);
}

void UnRegisterTernarySeries() { UnRegisterZuzSeries({ClassInfoFor<TTernarySeries>()}); }
