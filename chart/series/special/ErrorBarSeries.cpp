/*
 * Gives every bar-series point a whisker whose length comes from an extra list of error amounts.
 * AddErrorBar leaves the amount pending in that list, and AddXY then stores it with the point. At
 * paint time DrawBar turns the amount into pixels on the axis that the style runs along, draws the
 * bar if IDrawBar is set, and has DrawError stroke stem and cap over it. ErrorExtreme widens the
 * vertical axis range to hold the whiskers, and Clicked finds them again from the values. IDrawBar
 * also decides who owns the colour: without a bar, pen and series colour follow each other.
 */
#include "chart/series/special/ErrorBarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/special/HighLowSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

const TEnumInfo& ErrorWidthUnitsInfo()
{
  static const TEnumInfo Info("TErrorWidthUnits", {"ewuPercent", "ewuPixels"});
  return Info;
}

namespace ErrorBarSeriesDetail {
const TEnumInfo& ErrorStyleInfo()
{
  static const TEnumInfo Info("TErrorSeriesStyle",
                              {"essLeft", "essRight", "essLeftRight", "essTop", "essBottom", "essTopBottom"});
  return Info;
}

using Err = TCustomErrorSeries;
// These references exist for what their initialisers do: each registers a class during static
// initialisation, and nothing reads them afterwards, hence maybe_unused.
[[maybe_unused]] const TClassInfo& CustomErrorClass = PublishClass<Err>("TCustomErrorSeries", "TBarSeries");
[[maybe_unused]] const TClassInfo& ErrorClass = PublishClass<TErrorSeries>(
    "TErrorSeries", "TCustomErrorSeries",
    {
        PropObj("ErrorPen", &Err::ErrorPen, &Err::SetErrorPen),
        PropEnum("ErrorStyle", &Err::ErrorStyle, &Err::SetErrorStyle, ErrorStyleInfo(), essTopBottom),
        PropObj("ErrorValues", &Err::ErrorValues, &Err::SetErrorValues),
        PropInt("ErrorWidth", &Err::ErrorWidth, &Err::SetErrorWidth, 100),
        PropEnum("ErrorWidthUnits", &Err::ErrorWidthUnits, &Err::SetErrorWidthUnits, ErrorWidthUnitsInfo(), ewuPercent),
    });
// The last argument of each property is its default. The style default here must stay equal to the
// one the TErrorBarSeries constructor sets, or a style left out of a chart file would come back as
// the other one.
[[maybe_unused]] const TClassInfo& ErrorBarClass = PublishClass<TErrorBarSeries>(
    "TErrorBarSeries", "TCustomErrorSeries",
    {
        PropObj("ErrorPen", &Err::ErrorPen, &Err::SetErrorPen),
        // The editor offers the three vertical styles for a bar: the one
        // chosen must come back from a chart file.
        PropEnum("ErrorStyle", &Err::ErrorStyle, &Err::SetErrorStyle, ErrorStyleInfo(), essTop),
        PropObj("ErrorValues", &Err::ErrorValues, &Err::SetErrorValues),
        PropInt("ErrorWidth", &Err::ErrorWidth, &Err::SetErrorWidth, 100),
        PropEnum("ErrorWidthUnits", &Err::ErrorWidthUnits, &Err::SetErrorWidthUnits, ErrorWidthUnitsInfo(), ewuPercent),
    });
} // namespace ErrorBarSeriesDetail

TCustomErrorSeries::TCustomErrorSeries(TComponent* AOwner)
    : TBarSeries(AOwner), FErrorPen(CreateChartPen()), FErrorValues(new TChartValueList(this, ZuzMsg_ValuesStdError))
{
  // Hidden from the start: marks the user shows are the value to store.
  Marks()->DefaultVisible = false;
  Marks()->SetVisible(false);
}

// Defined here, where ZuzPen.h has made TZuzPen a complete type, which the unique_ptr needs to
// delete the pen.
TCustomErrorSeries::~TCustomErrorSeries() = default;

String TCustomErrorSeries::ClassName() const { return QStringLiteral("TCustomErrorSeries"); }

String TCustomErrorSeries::GetEditorClass() const { return QStringLiteral("TErrorSeriesEditor"); }

// The amount must be pending in the error list before AddXY runs, because AddXY takes it up for
// the new point; set afterwards, it would belong to the next one. The sign is dropped: an AError
// of -3 is stored as 3.
int32_t TCustomErrorSeries::AddErrorBar(double AX, double AY, double AError, const String& ALabel, TColor AColor)
{
  FErrorValues->SetTempValue(std::fabs(AError));
  return AddXY(AX, AY, ALabel, AColor);
}

double TCustomErrorSeries::GetErrorValue(int32_t Index) const { return FErrorValues->GetValue(Index); }

// An index outside 0 .. Count() - 1 is ignored. The value is stored as given, without the absolute
// value AddErrorBar takes, so pass an amount that is not negative.
void TCustomErrorSeries::SetErrorValue(int32_t Index, double Value)
{
  if (Index >= 0 && Index < FErrorValues->Count())
    FErrorValues->Value[Index] = Value;
}

// Calls the bar series' SetSeriesColor and not the override below, which would go on to set the
// colour of the pen just assigned. With a bar, the bar keeps its own colour.
void TCustomErrorSeries::SetErrorPen(TZuzPen* Value)
{
  FErrorPen->Assign(Value);
  if (!IDrawBar)
    TBarSeries::SetSeriesColor(FErrorPen->Color());
}

// With a bar only the bar changes colour; the pen keeps its own.
void TCustomErrorSeries::SetSeriesColor(TColor AColor)
{
  TBarSeries::SetSeriesColor(AColor);
  // The whiskers follow the series colour, so that colour is the one a
  // chart file may leave out: a pen set to any other (black included) is
  // written.
  if (!IDrawBar)
    FErrorPen->InitColor(AColor);
}

void TCustomErrorSeries::SetErrorStyle(TErrorSeriesStyle Value)
{
  if (FErrorStyle != Value) {
    FErrorStyle = Value;
    Repaint();
  }
}

void TCustomErrorSeries::SetErrorWidthUnits(TErrorWidthUnits Value)
{
  if (FErrorWidthUnits != Value) {
    FErrorWidthUnits = Value;
    Repaint();
  }
}

void TCustomErrorSeries::SetErrorValues(TChartValueList* Value) { SetChartValueList(FErrorValues, Value); }

// The style and width fields are written directly, so they ask for no repaint one by one. The bar
// formatting comes last, so whatever it copies replaces the series colour SetErrorPen may have
// set. A source that is not an error series gives only its bar formatting.
void TCustomErrorSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustomErrorSeries*>(Source)) {
    SetErrorPen(S->FErrorPen.get());
    FErrorStyle = S->FErrorStyle;
    FErrorWidth = S->FErrorWidth;
    FErrorWidthUnits = S->FErrorWidthUnits;
  }
  TBarSeries::AssignFormatting(Source);
}

// A whisker without a bar takes its point's own colour, so points coloured one by one show it;
// over a bar, or for the legend's -1, the pen's colour is used. The transparent back mode keeps
// the gaps of a dashed pen from being filled.
void TCustomErrorSeries::PrepareErrorPen(int32_t ValueIndex)
{
  TCanvas3D* C = Canvas();
  const TColor Color = ValueIndex == -1 || IDrawBar ? FErrorPen->Color() : GetValueColor(ValueIndex);
  C->AssignVisiblePenColor(FErrorPen.get(), Color);
  C->SetBackMode(cbmTransparent);
}

void TCustomErrorSeries::PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle)
{
  TBarSeries::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
  PrepareErrorPen(ValueIndex);
}

// The whisker is centred in the legend's symbol box and drawn flat even on a 3D chart. In a box 20
// wide and 12 high Half is 5, so the default top-and-bottom style runs from 1 to 11 with caps
// across the full 20 pixels.
void TCustomErrorSeries::DrawLegendShape(int32_t, const TRect& Rect)
{
  const int32_t Half = (Rect.Bottom - Rect.Top) / 2 - 1;
  DrawError((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2, Rect.Right - Rect.Left, Half, Half, false);
}

// A width of 0 means the full bar width in either unit. Otherwise pixels are taken as they are and
// a percentage is of the bar: 50 percent of a bar 30 wide gives 15.
int32_t TCustomErrorSeries::CapWidth(int32_t BarWidth) const
{
  if (FErrorWidth == 0)
    return BarWidth;
  if (FErrorWidthUnits == ewuPixels)
    return FErrorWidth;
  return RoundInt32(FErrorWidth * BarWidth * 0.01);
}

// Measures V - E .. V and V .. V + E separately, because only a linear axis makes them equal. On a
// logarithmic axis with V = 100 and E = 90 the lower span, 10 to 100, is a whole decade, while 100
// to 190 is about 0.28 of one. On an inverted axis the two change places, since larger values then
// lie on the other side.
void TCustomErrorSeries::CalcErrorSizes(const TChartAxis* Axis, double V, double E, int32_t& Low, int32_t& High) const
{
  // A logarithmic axis answers signed pixel spans (negative upwards on a
  // vertical one); the whisker's direction comes from its style alone.
  Low = std::abs(Axis->CalcSizeValue(V, V - E));
  High = std::abs(Axis->CalcSizeValue(V + E, V));
  if (Axis->Inverted())
    std::swap(Low, High);
}

void TCustomErrorSeries::ErrorLine(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, bool Draw3D)
{
  TCanvas3D* C = Canvas();
  if (Draw3D) {
    C->MoveTo3D(X0, Y0, MiddleZ);
    C->LineTo3D(X1, Y1, MiddleZ);
  } else {
    C->MoveTo(X0, Y0);
    C->LineTo(X1, Y1);
  }
}

// H is half the cap, rounded down: a Width of 9 gives 4 pixels to each side. Each helper draws one
// stem from the centre and the cap across its end, so the two-sided styles simply call it twice.
void TCustomErrorSeries::DrawError(int32_t X, int32_t Y, int32_t Width, int32_t Low, int32_t High, bool Draw3D)
{
  const int32_t H = Width / 2;
  const auto Horiz = [&](int32_t ToX) {
    ErrorLine(X, Y, ToX, Y, Draw3D);
    ErrorLine(ToX, Y - H, ToX, Y + H, Draw3D);
  };
  const auto Vert = [&](int32_t ToY) {
    ErrorLine(X, Y, X, ToY, Draw3D);
    ErrorLine(X - H, ToY, X + H, ToY, Draw3D);
  };
  switch (FErrorStyle) {
  case essLeft:
    Horiz(X - Low);
    break;
  case essRight:
    Horiz(X + High);
    break;
  case essLeftRight:
    Horiz(X - Low);
    Horiz(X + High);
    break;
  case essTop:
    Vert(Y - Low);
    break;
  case essBottom:
    Vert(Y + High);
    break;
  case essTopBottom:
    Vert(Y - Low);
    Vert(Y + High);
    break;
  }
}

// StartPos and EndPos serve only the bar; the whisker's start is worked out again from the point's
// value.
void TCustomErrorSeries::DrawBar(int32_t BarIndex, int32_t StartPos, int32_t EndPos)
{
  const double E = FErrorValues->GetValue(BarIndex);
  // A zero error would leave a bare cap lying on the bar's end, so then, as with a hidden pen, the
  // bar alone is drawn, or nothing at all without a bar.
  if (!FErrorPen->Visible() || E == 0) {
    if (IDrawBar)
      TBarSeries::DrawBar(BarIndex, StartPos, EndPos);
    return;
  }
  int32_t Low = 0, High = 0;
  if (HorizontalStyle())
    CalcErrorSizes(GetHorizAxis(), XValues()->GetValue(BarIndex), E, Low, High);
  else
    CalcErrorSizes(GetVertAxis(), YValues()->GetValue(BarIndex), E, Low, High);
  // The bar goes first so that the whisker lies over it, and the error pen is put on the canvas
  // only after it, so that drawing the bar cannot replace that pen.
  if (IDrawBar)
    TBarSeries::DrawBar(BarIndex, StartPos, EndPos);
  const TRect& B = BarBounds();
  const int32_t X = (B.Left + B.Right) / 2;
  // In a 100% stack the whisker starts from the value 100, the top of the whole stack, and not
  // from the point's own value.
  const int32_t Y = CalcYPosValue(MultiBar() == mbStacked100 ? 100 : YValues()->GetValue(BarIndex));
  PrepareErrorPen(BarIndex);
  DrawError(X, Y, CapWidth(B.Right - B.Left), Low, High, FParent->View3D());
}

double TCustomErrorSeries::ErrorExtreme(bool Highest) const
{
  const auto Better = [Highest](double A, double B) { return Highest ? std::max(A, B) : std::min(A, B); };
  const double Sign = Highest ? 1 : -1;
  // The bar series' own extremes are the starting point, so the range never gets smaller than the
  // bars need. With points 10 ± 3 and -5 ± 2 the far ends are 13 and -7, which become the top and
  // the bottom if the bars ask for no more.
  if (IDrawBar) {
    // Each point's far end: below zero the whisker hangs under the bar.
    double Result = Highest ? TBarSeries::MaxYValue() : TBarSeries::MinYValue();
    for (int32_t I = 0; I < Count(); ++I) {
      const double Y = YValues()->GetValue(I), E = FErrorValues->GetValue(I);
      Result = Better(Result, Y < 0 ? Y - E : Y + E);
    }
    return Result;
  }
  if (Count() == 0)
    return 0;
  const TChartAxis* A = GetVertAxis();
  const TErrorSeriesStyle OneSide = Highest ? essTop : essBottom;
  // Horizontal styles leave the vertical range at the plain values. A one-sided style widens only
  // its own end, and only on a vertical axis that is present and not inverted.
  const bool Widen = FErrorStyle == essTopBottom || (FErrorStyle == OneSide && A && !A->Inverted());
  double Result = YValues()->GetValue(0) + (Widen ? Sign * FErrorValues->GetValue(0) : 0);
  // Every point has to be looked at with its error, as the largest value need not reach furthest:
  // 4 ± 3 and 6 ± 0.5 give a top of 7 and a bottom of 1, both from the first point.
  for (int32_t I = 1; I < Count(); ++I)
    Result = Better(Result, YValues()->GetValue(I) + (Widen ? Sign * FErrorValues->GetValue(I) : 0));
  return Result;
}

double TCustomErrorSeries::MaxYValue() const { return ErrorExtreme(true); }

double TCustomErrorSeries::MinYValue() const { return ErrorExtreme(false); }

// Keeps at least the pen's width free on each side a whisker points to, so that a thick cap at the
// very end of the axis is not cut off. It is a minimum and not an addition: an inherited margin of
// 12 stays 12 with a pen 2 wide.
void TCustomErrorSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TBarSeries::CalcHorizMargins(LeftMargin, RightMargin);
  const int32_t W = FErrorPen->Width();
  if (FErrorStyle == essLeft || FErrorStyle == essLeftRight)
    LeftMargin = std::max(LeftMargin, W);
  if (FErrorStyle == essRight || FErrorStyle == essLeftRight)
    RightMargin = std::max(RightMargin, W);
}

void TCustomErrorSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TBarSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  const int32_t W = FErrorPen->Width();
  if (FErrorStyle == essTop || FErrorStyle == essTopBottom)
    TopMargin = std::max(TopMargin, W);
  if (FErrorStyle == essBottom || FErrorStyle == essTopBottom)
    BottomMargin = std::max(BottomMargin, W);
}

// The far end is mapped from its value (YV + E, XV - E and so on) through the axis, not from
// stored pixels. CalcXPos gives the left edge, so Half is added to reach the stem, and cap and
// stem are each tested as a line.
bool TCustomErrorSeries::WhiskerClicked(int32_t I, const TPoint& P) const
{
  constexpr int32_t Tolerance = 3;
  const int32_t W = CapWidth(IBarSize);
  const int32_t Half = W / 2;
  const int32_t X = CalcXPos(I), Y = CalcYPos(I);
  const double XV = XValues()->GetValue(I), YV = YValues()->GetValue(I), E = FErrorValues->GetValue(I);
  const auto Vertical = [&](double End) {
    const int32_t EY = CalcYPosValue(End);
    return PointInLine(P, X, EY, X + W, EY, Tolerance) || PointInLine(P, X + Half, Y, X + Half, EY, Tolerance);
  };
  const auto Horizontal = [&](double End) {
    const int32_t EX = CalcXPosValue(End) + Half;
    return PointInLine(P, EX, Y, X + Half, Y, Tolerance) || PointInLine(P, EX, Y - Half, EX, Y + Half, Tolerance);
  };
  switch (FErrorStyle) {
  case essTop:
    return Vertical(YV + E);
  case essBottom:
    return Vertical(YV - E);
  case essTopBottom:
    return Vertical(YV + E) || Vertical(YV - E);
  case essLeft:
    return Horizontal(XV - E);
  case essRight:
    return Horizontal(XV + E);
  case essLeftRight:
    return Horizontal(XV - E) || Horizontal(XV + E);
  }
  return false;
}

// Answers -1 without a chart or visible points. All bars are tried before any whisker, so a bar
// wins over another point's whisker lying across it; within each pass the lowest index wins.
int32_t TCustomErrorSeries::Clicked(int32_t X, int32_t Y)
{
  if (!FParent || FFirstVisibleIndex < 0)
    return -1;
  int32_t PX = X, PY = Y;
  Canvas()->Calculate2DPosition(PX, PY, StartZ);
  const int32_t Last = std::min(FLastVisibleIndex, Count() - 1);
  if (IDrawBar)
    for (int32_t I = FFirstVisibleIndex; I <= Last; ++I)
      if (InternalClicked(I, TPoint{PX, PY}))
        return I;
  // Bars are tested at StartZ and whiskers at MiddleZ. Calculate2DPosition changes its arguments,
  // so the second projection must begin from the original mouse position again.
  PX = X;
  PY = Y;
  Canvas()->Calculate2DPosition(PX, PY, MiddleZ);
  for (int32_t I = FFirstVisibleIndex; I <= Last; ++I)
    if (WhiskerClicked(I, TPoint{PX, PY}))
      return I;
  return -1;
}

// The divisor lies between 20 and 23, so a value range of 100 gets errors of about 4.3 to 5.
// Answers the last point's index, or -1 when NumValues is 0.
int32_t TCustomErrorSeries::AddSampleValues(int32_t NumValues, bool)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    Last = AddErrorBar(R.tmpX, RandomValue(RoundInt32(R.DifY)), R.DifY / (20 + RandomValue(4)));
    R.tmpX += R.StepX;
  }
  return Last;
}

// The order gives the two kinds different previews: with a bar the pen stays red over a blue bar,
// and without one SetSeriesColor turns the pen blue as well.
void TCustomErrorSeries::PrepareForGallery()
{
  TBarSeries::PrepareForGallery();
  FErrorPen->SetColor(clRed);
  SetSeriesColor(clBlue);
}

TErrorSeries::TErrorSeries(TComponent* AOwner) : TCustomErrorSeries(AOwner) {}

String TErrorSeries::ClassName() const { return QStringLiteral("TErrorSeries"); }

// The base constructor has run with IDrawBar false and the style set to both ends; both fields are
// changed directly here, before the series can be drawn.
TErrorBarSeries::TErrorBarSeries(TComponent* AOwner) : TCustomErrorSeries(AOwner)
{
  IDrawBar = true;
  FErrorStyle = essTop;
}

String TErrorBarSeries::ClassName() const { return QStringLiteral("TErrorBarSeries"); }

void TErrorBarSeries::PrepareForGallery()
{
  ErrorPen()->SetWidth(2);
  TCustomErrorSeries::PrepareForGallery();
}

void RegisterErrorBarSeries()
{
  RegisterZuzSeries(ClassInfoFor<TErrorBarSeries>(), &ZuzMsg_GalleryErrorBar, &ZuzMsg_GalleryStats, 1);
  RegisterZuzSeries(ClassInfoFor<TErrorSeries>(), &ZuzMsg_GalleryError, &ZuzMsg_GalleryStats, 1);
  RegisterZuzSeries(ClassInfoFor<THighLowSeries>(), &ZuzMsg_GalleryHighLow, &ZuzMsg_GalleryStats, 1);
}

// Must name the same classes as the registration above, the high-low series included, or one would
// stay in the gallery.
void UnRegisterErrorBarSeries()
{
  UnRegisterZuzSeries({ClassInfoFor<TErrorBarSeries>(), ClassInfoFor<TErrorSeries>(), ClassInfoFor<THighLowSeries>()});
}
