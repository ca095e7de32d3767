/*
 * Draws points with error bars that reach out from the pointer: left, right, top and bottom, and
 * in the 3D kind to the front and back too. The amounts lie in value lists on an errors object and
 * the pens in its format object; Add leaves absolute amounts pending in those lists before it adds
 * the point. DrawValue fills a TErrorBars for one point, turns each amount into axis pixels and
 * draws the part beyond the pointer, in an order chosen from the view's angles. Clicked fills the
 * same structure to test the mouse against the bars, and the margin methods make room for them.
 */
#include "chart/series/special/ErrorPointSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/canvas/View3DOptions.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace ErrorPointSeriesDetail {
using Fmt = TErrorsFormat;
using Base = TErrorsBase;
[[maybe_unused]] const TClassInfo& ErrorsFormatClass =
    PublishClass<Fmt>("TErrorsFormat", "TPersistent",
                      {
                          PropObj("Bottom", &Fmt::Bottom, &Fmt::SetBottom),
                          PropObj("Left", &Fmt::Left, &Fmt::SetLeft),
                          PropObj("Right", &Fmt::Right, &Fmt::SetRight),
                          PropObj("Top", &Fmt::Top, &Fmt::SetTop),
                      });
// The size units share ErrorWidthUnitsInfo with the error bar series, so both kinds write the same
// unit names. The defaults given here must match the fields' initial values.
[[maybe_unused]] const TClassInfo& ErrorsBaseClass = PublishClass<Base>(
    "TErrorsBase", "TPersistent",
    {
        PropObj("Bottom", &Base::Bottom, &Base::SetBottom),
        PropObj("Left", &Base::Left, &Base::SetLeft),
        PropObj("Right", &Base::Right, &Base::SetRight),
        PropObj("Top", &Base::Top, &Base::SetTop),
        PropBool("SeriesColor", &Base::SeriesColor, &Base::SetSeriesColor, false),
        PropInt("Size", &Base::Size, &Base::SetSize, 100),
        PropEnum("SizeUnits", &Base::SizeUnits, &Base::SetSizeUnits, ErrorWidthUnitsInfo(), ewuPercent),
    });
[[maybe_unused]] const TClassInfo& ErrorsClass =
    PublishClass<TErrors>("TErrors", "TErrorsBase", {PropObj("Format", &TErrors::Format, &TErrors::SetFormat)});
using Fmt3D = TErrors3DFormat;
[[maybe_unused]] const TClassInfo& Errors3DFormatClass =
    PublishClass<Fmt3D>("TErrors3DFormat", "TErrorsFormat",
                        {
                            PropObj("Back", &Fmt3D::Back, &Fmt3D::SetBack),
                            PropObj("Front", &Fmt3D::Front, &Fmt3D::SetFront),
                        });
[[maybe_unused]] const TClassInfo& Errors3DClass =
    PublishClass<TErrors3D>("TErrors3D", "TErrorsBase",
                            {
                                PropObj("Back", &TErrors3D::Back, &TErrors3D::SetBack),
                                PropObj("Format", &TErrors3D::Format, &TErrors3D::SetFormat),
                                PropObj("Front", &TErrors3D::Front, &TErrors3D::SetFront),
                            });
[[maybe_unused]] const TClassInfo& CustomErrorPoint3DClass =
    PublishClass<TCustomErrorPoint3DSeries>("TCustomErrorPoint3DSeries", "TPoint3DSeries");
[[maybe_unused]] const TClassInfo& ErrorPoint3DClass = PublishClass<TErrorPoint3DSeries>(
    "TErrorPoint3DSeries", "TCustomErrorPoint3DSeries",
    {PropObj("Errors", &TErrorPoint3DSeries::Errors, &TErrorPoint3DSeries::SetErrors)});
[[maybe_unused]] const TClassInfo& CustomErrorPointClass =
    PublishClass<TCustomErrorPointSeries>("TCustomErrorPointSeries", "TPointSeries");
[[maybe_unused]] const TClassInfo& ErrorPointClass =
    PublishClass<TErrorPointSeries>("TErrorPointSeries", "TCustomErrorPointSeries",
                                    {PropObj("Errors", &TErrorPointSeries::Errors, &TErrorPointSeries::SetErrors)});

// Into 0 .. 359, negative angles too.
int32_t Degrees360(int32_t Angle) { return ((Angle % 360) + 360) % 360; }

// 20 .. 23: the divisor of a sample amount.
double SampleDivisor() { return 20 + RandomValue(4); }

// A list written in place of an error list: it lends its settings and the
// series repaints, as the series' own value-list properties do.
void TakeListSettings(TChartSeries* Series, TChartValueList* List, TChartValueList* Value)
{
  // The list object itself stays and only takes over from Value, so pointers handed out by Left(),
  // Top() and the others remain good.
  List->Assign(Value);
  Series->Repaint();
}

// The cap half sizes across the horizontal (H) and vertical (W) bars.
void ErrorCapSize(const TErrorsBase* E, const TSeriesPointer* P, int32_t& W, int32_t& H)
{
  // These are half sizes: 10 pixels make a cap 20 long. A Size of 0 follows the pointer, and a
  // percentage is of the pointer's half size, so 50 percent of a pointer with half sizes 8 and 6
  // gives W = 4 and H = 3.
  const int32_t Size = E->Size();
  if (Size == 0) {
    W = P->HorizSize();
    H = P->VertSize();
  } else if (E->SizeUnits() == ewuPixels) {
    W = Size;
    H = Size;
  } else {
    W = RoundInt32(Size * P->HorizSize() * 0.01);
    H = RoundInt32(Size * P->VertSize() * 0.01);
  }
}

// The pixel length of an error on axis A, measured from the point's own
// value, so that a logarithmic axis gives each side its true length.
int32_t ErrorAxisPixels(const TChartAxis* A, double V, double E, int32_t Sign)
{
  // Sign picks the side, -1 towards lower values and 1 towards higher ones. With V = 10 and E = 5
  // on a logarithmic axis, 5 to 10 is 0.30 of a decade but 10 to 15 only 0.18. Without an axis the
  // length is 0, which the drawing code treats as nothing to draw.
  return A ? std::abs(A->CalcSizeValue(V + Sign * E, V)) : 0;
}

// Chooses value and axis for the two flat directions; errors in depth go through DepthErrorPixels
// of the 3D series.
int32_t ErrorBarPixels(const TChartSeries* S, int32_t I, const TChartValueList* List, bool Horizontal, int32_t Sign)
{
  const double V = Horizontal ? S->XValues()->GetValue(I) : S->YValues()->GetValue(I);
  return ErrorAxisPixels(Horizontal ? S->GetHorizAxis() : S->GetVertAxis(), V, List->GetValue(I), Sign);
}

// The margins that keep the furthest error ends inside, with the room
// the bars' caps need.
void GrowErrorMargins(const TChartSeries* S, TErrorsBase* E, const TErrorsFormat* F, bool Horizontal, int32_t& Low,
                      int32_t& High)
{
  // An empty series has no point 0, yet CalcMinMaxIndex would still answer 0 for both indexes.
  if (S->Count() == 0)
    return;
  int32_t Min = 0, Max = 0;
  // Low is the left or bottom margin and High the right or top one. Each grows to the error's
  // length plus a little room, and only while that side's pen is visible. A left error of 14
  // pixels raises a margin of 5 to 16 and leaves one of 20 alone.
  E->CalcMinMaxIndex(Min, Max, Horizontal);
  if (Horizontal) {
    if (F->Left()->Visible())
      Low = std::max(Low, ErrorBarPixels(S, Min, E->Left(), true, -1) + 2);
    if (F->Right()->Visible())
      High = std::max(High, ErrorBarPixels(S, Max, E->Right(), true, 1) + 2);
  } else {
    if (F->Top()->Visible())
      High = std::max(High, ErrorBarPixels(S, Max, E->Top(), false, 1) + 3);
    if (F->Bottom()->Visible())
      Low = std::max(Low, ErrorBarPixels(S, Min, E->Bottom(), false, -1) + 4);
  }
}

// The four bars of one point at depth Z, drawn and hit-tested alike by
// the flat and the 3D kind.
struct TErrorBars {
  // The pointers are borrowed: the structure lives on the stack for one DrawValue or Clicked call
  // and frees nothing.
  TChartSeries* S;
  TErrorsBase* E;
  const TErrorsFormat* F;
  // Index and the position belong to one point and have to be set together; the half sizes below
  // are the same for all points of the series.
  int32_t Index;
  int32_t X, Y, Z;
  int32_t HS, VS; // the pointer's half sizes
  int32_t W, H;   // the caps' half sizes

  // A bar starts at the pointer's edge, not its centre, and is left out if its error ends inside
  // the pointer, which covers an error of 0 too.
  void Draw(TZuzPen* Pen, TChartValueList* List, bool Horizontal, int32_t Sign) const
  {
    const int32_t Pixels = ErrorBarPixels(S, Index, List, Horizontal, Sign);
    const int32_t Half = Horizontal ? HS : VS;
    if (!Pen->Visible() || Half >= Pixels)
      return;
    E->PreparePen(Index, Pen);
    // DrawError takes a signed length, positive to the left or upwards. With HS = 4 and an error
    // of 10 pixels, the left bar starts at X - 4 with length 6 and ends at X - 10; the right one
    // starts at X + 4 with length -6 and ends at X + 10.
    if (Horizontal)
      E->DrawError(X + (Sign < 0 ? -HS : HS), Y, Sign < 0 ? Pixels - HS : HS - Pixels, H, Z, true);
    else
      E->DrawError(X, Y + (Sign > 0 ? -VS : VS), Sign > 0 ? Pixels - VS : VS - Pixels, W, Z, false);
  }
  // These four fix which pen, list, direction and sign belong together; HitAny must keep the same
  // pairs, or a click would test another side's error.
  void Left() const { Draw(F->Left(), E->Left(), true, -1); }
  void Right() const { Draw(F->Right(), E->Right(), true, 1); }
  void Top() const { Draw(F->Top(), E->Top(), false, 1); }
  void Bottom() const { Draw(F->Bottom(), E->Bottom(), false, -1); }

  // Both ends are projected to the screen at depth Z, so the mouse position can be compared as it
  // comes, without being turned back into chart coordinates. The pen's width is the tolerance, so
  // a thicker bar is easier to hit.
  bool OnLine(const TPoint& Click, TPoint A, TPoint B, const TZuzPen* Pen) const
  {
    TCanvas3D* C = S->ParentChart()->InternalCanvas();
    return PointInLine(Click, C->Calculate3DPosition(A.X, A.Y, Z), C->Calculate3DPosition(B.X, B.Y, Z), Pen->Width());
  }
  // The cap across the tip, then the bar from the pointer's edge.
  bool Hit(const TPoint& Click, TZuzPen* Pen, TChartValueList* List, bool Horizontal, int32_t Sign) const
  {
    // A side without an amount or with a hidden pen cannot be hit.
    const double Amount = List->GetValue(Index);
    if (Amount <= 0 || !Pen->Visible())
      return false;
    if (Horizontal) {
      // The tip comes from the axis position of the value itself: for a point at 10 with a left
      // error of 3 it is the pixel of 7.
      const int32_t Tip = S->CalcXPosValue(S->XValues()->GetValue(Index) + Sign * Amount);
      const int32_t From = Sign < 0 ? X - HS : X + HS;
      return OnLine(Click, {Tip, Y - H}, {Tip, Y + H}, Pen) || OnLine(Click, {From, Y}, {Tip, Y}, Pen);
    }
    const int32_t Tip = S->CalcYPosValue(S->YValues()->GetValue(Index) + Sign * Amount);
    const int32_t From = Sign > 0 ? Y - VS : Y + VS;
    return OnLine(Click, {X - W, Tip}, {X + W, Tip}, Pen) || OnLine(Click, {X, From}, {X, Tip}, Pen);
  }
  // Tells only whether some bar of the point was hit, not which one, so the order of the tests
  // does not affect the answer.
  bool HitAny(const TPoint& Click) const
  {
    return Hit(Click, F->Top(), E->Top(), false, 1) || Hit(Click, F->Bottom(), E->Bottom(), false, -1) ||
           Hit(Click, F->Left(), E->Left(), true, -1) || Hit(Click, F->Right(), E->Right(), true, 1);
  }
};
} // namespace ErrorPointSeriesDetail

using namespace ErrorPointSeriesDetail;

TErrorsFormat::TErrorsFormat(TChartSeries* S)
    : FLeft(S->CreateChartPen()), FRight(S->CreateChartPen()), FTop(S->CreateChartPen()), FBottom(S->CreateChartPen())
{
}

TErrorsFormat::~TErrorsFormat() = default;

String TErrorsFormat::ClassName() const { return QStringLiteral("TErrorsFormat"); }

void TErrorsFormat::Assign(TPersistent* Source)
{
  // Another kind of source is left to TPersistent. A 3D format passes this test as well and gives
  // its four flat pens.
  if (auto* S = dynamic_cast<TErrorsFormat*>(Source)) {
    FLeft->Assign(S->FLeft.get());
    FRight->Assign(S->FRight.get());
    FTop->Assign(S->FTop.get());
    FBottom->Assign(S->FBottom.get());
    return;
  }
  TPersistent::Assign(Source);
}

void TErrorsFormat::SetLeft(TZuzPen* Value) { FLeft->Assign(Value); }
void TErrorsFormat::SetRight(TZuzPen* Value) { FRight->Assign(Value); }
void TErrorsFormat::SetTop(TZuzPen* Value) { FTop->Assign(Value); }
void TErrorsFormat::SetBottom(TZuzPen* Value) { FBottom->Assign(Value); }

// The lists are made on the series and not on this object, so that adding a point to the series
// also takes up the amounts pending in them. This object keeps plain pointers for access.
TErrorsBase::TErrorsBase(TChartSeries* ASeries)
    : ISeries(ASeries), FLeft(new TChartValueList(ASeries, QStringLiteral("LeftErrors"))),
      FRight(new TChartValueList(ASeries, QStringLiteral("RightErrors"))),
      FTop(new TChartValueList(ASeries, QStringLiteral("TopErrors"))),
      FBottom(new TChartValueList(ASeries, QStringLiteral("BottomErrors")))
{
}

String TErrorsBase::ClassName() const { return QStringLiteral("TErrorsBase"); }

void TErrorsBase::Assign(TPersistent* Source)
{
  // Works between the flat and the 3D kind, as both derive from this class: the four common lists,
  // the size, its units and the colour flag go across.
  if (auto* S = dynamic_cast<TErrorsBase*>(Source)) {
    FLeft->Assign(S->FLeft);
    FRight->Assign(S->FRight);
    FTop->Assign(S->FTop);
    FBottom->Assign(S->FBottom);
    FSeriesColor = S->FSeriesColor;
    FSize = S->FSize;
    FSizeUnits = S->FSizeUnits;
    return;
  }
  TPersistent::Assign(Source);
}

void TErrorsBase::SetLeft(TChartValueList* Value) { TakeListSettings(ISeries, FLeft, Value); }
void TErrorsBase::SetRight(TChartValueList* Value) { TakeListSettings(ISeries, FRight, Value); }
void TErrorsBase::SetTop(TChartValueList* Value) { TakeListSettings(ISeries, FTop, Value); }
void TErrorsBase::SetBottom(TChartValueList* Value) { TakeListSettings(ISeries, FBottom, Value); }

void TErrorsBase::SetSeriesColor(bool Value)
{
  if (FSeriesColor != Value) {
    FSeriesColor = Value;
    ISeries->Repaint();
  }
}

void TErrorsBase::SetSize(int32_t Value)
{
  if (FSize != Value) {
    FSize = Value;
    ISeries->Repaint();
  }
}

void TErrorsBase::SetSizeUnits(TErrorWidthUnits Value)
{
  if (FSizeUnits != Value) {
    FSizeUnits = Value;
    ISeries->Repaint();
  }
}

// With the flag on, each point's bars take that point's colour, so points coloured one by one
// carry it to their errors; otherwise each side keeps its pen's own colour.
void TErrorsBase::PreparePen(int32_t ValueIndex, TZuzPen* Pen)
{
  TCanvas3D* C = ISeries->ParentChart()->InternalCanvas();
  C->AssignVisiblePenColor(Pen, FSeriesColor ? ISeries->ValueColor(ValueIndex) : Pen->Color());
}

// The tip lies at X - Length or Y - Length, so a negative length points right or down. Since that
// puts the tip on either side of the start, min and max sort the ends: X = 100 with length -6 is
// drawn from 100 to 106. Z matters only on a 3D chart.
void TErrorsBase::DrawError(int32_t X, int32_t Y, int32_t Length, int32_t Cap, int32_t Z, bool Horizontal)
{
  TCustomAxisPanel* P = ISeries->ParentChart();
  TCanvas3D* C = P->InternalCanvas();
  const bool In3D = P->View3D();
  if (Horizontal) {
    const int32_t Tip = X - Length;
    if (In3D) {
      C->HorizLine3D(std::min(X, Tip), std::max(X, Tip), Y, Z);
      C->VertLine3D(Tip, Y - Cap, Y + Cap, Z);
    } else {
      C->DoHorizLine(std::min(X, Tip), std::max(X, Tip), Y);
      C->DoVertLine(Tip, Y - Cap, Y + Cap);
    }
  } else {
    const int32_t Tip = Y - Length;
    if (In3D) {
      C->VertLine3D(X, std::min(Y, Tip), std::max(Y, Tip), Z);
      C->HorizLine3D(X - Cap, X + Cap, Tip, Z);
    } else {
      C->DoVertLine(X, std::min(Y, Tip), std::max(Y, Tip));
      C->DoHorizLine(X - Cap, X + Cap, Tip);
    }
  }
}

// Points are compared by where their errors end, not by their values. With values 5, 4, 9 and low
// errors 3, 1, 1 the low ends are 2, 3, 8, so MinIndex is 0 although 4 is the smallest value. On a
// tie the earlier point stays, and an empty series gives 0 for both.
void TErrorsBase::CalcMinMaxIndex(int32_t& MinIndex, int32_t& MaxIndex, bool Horizontal) const
{
  const TChartValueList* V = Horizontal ? ISeries->XValues() : ISeries->YValues();
  const TChartValueList* Low = Horizontal ? FLeft : FBottom;
  const TChartValueList* High = Horizontal ? FRight : FTop;
  MinIndex = 0;
  MaxIndex = 0;
  for (int32_t I = 1; I < ISeries->Count(); ++I) {
    if (V->GetValue(I) - Low->GetValue(I) < V->GetValue(MinIndex) - Low->GetValue(MinIndex))
      MinIndex = I;
    else if (V->GetValue(I) + High->GetValue(I) > V->GetValue(MaxIndex) + High->GetValue(MaxIndex))
      MaxIndex = I;
  }
}

// Writes to a point that already exists, hence SetValue and not a pending value. Each side draws
// its own divisor, so the sides differ: a range of 100 gives about 4.3 to 5 each. A range of 0, as
// with a single point, gives errors of 0.
void TErrorsBase::AddSample(int32_t Index, double XRange, double YRange)
{
  FLeft->SetValue(Index, XRange / SampleDivisor());
  FRight->SetValue(Index, XRange / SampleDivisor());
  FTop->SetValue(Index, YRange / SampleDivisor());
  FBottom->SetValue(Index, YRange / SampleDivisor());
}

TErrors::TErrors(TChartSeries* ASeries) : TErrorsBase(ASeries), FFormat(std::make_unique<TErrorsFormat>(ASeries)) {}

TErrors::~TErrors() = default;

String TErrors::ClassName() const { return QStringLiteral("TErrors"); }

// Only another TErrors passes on its pens. A 3D errors object still gives its common lists and
// sizes through the base call.
void TErrors::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TErrors*>(Source))
    FFormat->Assign(S->FFormat.get());
  TErrorsBase::Assign(Source);
}

TErrors3DFormat::TErrors3DFormat(TChartSeries* S)
    : TErrorsFormat(S), FFront(S->CreateChartPen()), FBack(S->CreateChartPen())
{
}

TErrors3DFormat::~TErrors3DFormat() = default;

String TErrors3DFormat::ClassName() const { return QStringLiteral("TErrors3DFormat"); }

void TErrors3DFormat::Assign(TPersistent* Source)
{
  // The base copies the four flat pens first. With a plain TErrorsFormat as source, the front and
  // back pens stay as they were.
  TErrorsFormat::Assign(Source);
  if (auto* S = dynamic_cast<TErrors3DFormat*>(Source)) {
    FFront->Assign(S->FFront.get());
    FBack->Assign(S->FBack.get());
  }
}

void TErrors3DFormat::SetFront(TZuzPen* Value) { FFront->Assign(Value); }
void TErrors3DFormat::SetBack(TZuzPen* Value) { FBack->Assign(Value); }

// Front and back amounts get lists on the same series, so one added point takes up all six
// amounts.
TErrors3D::TErrors3D(TChartSeries* ASeries)
    : TErrorsBase(ASeries), FFormat(std::make_unique<TErrors3DFormat>(ASeries)),
      FFront(new TChartValueList(ASeries, QStringLiteral("FrontErrors"))),
      FBack(new TChartValueList(ASeries, QStringLiteral("BackErrors")))
{
}

TErrors3D::~TErrors3D() = default;

String TErrors3D::ClassName() const { return QStringLiteral("TErrors3D"); }

// Everything particular to the 3D kind is copied only from another TErrors3D; the base call then
// copies the common part from either kind.
void TErrors3D::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TErrors3D*>(Source)) {
    FFormat->Assign(S->FFormat.get());
    FFront->Assign(S->FFront);
    FBack->Assign(S->FBack);
  }
  TErrorsBase::Assign(Source);
}

void TErrors3D::SetFront(TChartValueList* Value) { TakeListSettings(ISeries, FFront, Value); }
void TErrors3D::SetBack(TChartValueList* Value) { TakeListSettings(ISeries, FBack, Value); }

// The signed length follows DrawError's rule along the depth: positive runs towards smaller Z,
// negative towards larger. The cap stands upright at the tip, Cap pixels above and below the stem.
void TErrors3D::DrawZError(int32_t X, int32_t Y, int32_t Cap, int32_t Length, int32_t Z)
{
  TCanvas3D* C = ISeries->ParentChart()->InternalCanvas();
  C->MoveTo3D(X, Y, Z);
  C->LineTo3D(X, Y, Z - Length);
  C->MoveTo3D(X, Y - Cap, Z - Length);
  C->LineTo3D(X, Y + Cap, Z - Length);
}

// The depth errors are scaled by the range of Z values, separately from the flat ones, so they
// suit a depth axis of quite another scale.
void TErrors3D::AddSample(int32_t Index, double XRange, double YRange, double ZRange)
{
  TErrorsBase::AddSample(Index, XRange, YRange);
  FFront->SetValue(Index, ZRange / SampleDivisor());
  FBack->SetValue(Index, ZRange / SampleDivisor());
}

// The errors object is made after the point series base is complete, as its constructor already
// creates pens and lists on the series passed to it.
TCustomErrorPointSeries::TCustomErrorPointSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FErrors(std::make_unique<TErrors>(this))
{
}

TCustomErrorPointSeries::~TCustomErrorPointSeries() = default;

String TCustomErrorPointSeries::ClassName() const { return QStringLiteral("TCustomErrorPointSeries"); }

String TErrorPointSeries::ClassName() const { return QStringLiteral("TErrorPointSeries"); }

String TCustomErrorPointSeries::GetEditorClass() const { return QStringLiteral("TErrorPointSeriesEditor"); }

// A source without errors leaves this series' errors unchanged and gives only its point series
// settings.
void TCustomErrorPointSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomErrorPointSeries*>(Source))
    FErrors->Assign(S->FErrors.get());
  TPointSeries::Assign(Source);
}

int32_t TCustomErrorPointSeries::Add(double X, double Y, double LeftError, double RightError, double TopError,
                                     double BottomError, const String& ALabel, TColor AColor)
{
  // All four amounts have to be pending before AddXY, which stores them with the new point. Signs
  // are dropped, so -2 and 2 both mean a bar of 2.
  FErrors->Left()->SetTempValue(std::fabs(LeftError));
  FErrors->Right()->SetTempValue(std::fabs(RightError));
  FErrors->Top()->SetTempValue(std::fabs(TopError));
  FErrors->Bottom()->SetTempValue(std::fabs(BottomError));
  return AddXY(X, Y, ALabel, AColor);
}

void TCustomErrorPointSeries::CalcErrorSize(int32_t& W, int32_t& H) const
{
  ErrorCapSize(FErrors.get(), Pointer(), W, H);
}

// Chooses which of two opposite bars is drawn first, since whatever is drawn later covers what is
// already there. Without rotation the answer is fixed and the angles are ignored.
TCustomErrorPointSeries::TDrawOrder TCustomErrorPointSeries::DrawOrder(bool Rotated, int32_t Rotation,
                                                                       int32_t Elevation)
{
  if (!Rotated)
    return {true, false};
  // Bringing the angles into 0 .. 359 first lets the comparisons below work for negative angles
  // too: -15 becomes 345. With both angles at 345 the second row's last column is used, which
  // equals the unrotated order. A limit belongs to the lower group, so 90 is still in the first
  // quarter.
  const int32_t R = Degrees360(Rotation), E = Degrees360(Elevation);
  const int32_t Column = E <= 90 ? 0 : E <= 180 ? 1 : E <= 270 ? 2 : 3;
  // Rows: rotation 0-180 and 181-359; columns: the elevation's quarters.
  static constexpr TDrawOrder Table[2][4] = {
      {{false, true}, {true, true}, {true, false}, {false, false}},
      {{true, true}, {false, true}, {false, false}, {true, false}},
  };
  return Table[R <= 180 ? 0 : 1][Column];
}

void TCustomErrorPointSeries::DrawValue(int32_t ValueIndex)
{
  const TSeriesPointer* P = Pointer();
  // The two zeros at the end are the caps' half sizes, filled in by CalcErrorSize right after.
  TErrorBars B{this,
               FErrors.get(),
               FErrors->Format(),
               ValueIndex,
               CalcXPos(ValueIndex),
               CalcYPos(ValueIndex),
               MiddleZ,
               P->HorizSize(),
               P->VertSize(),
               0,
               0};
  CalcErrorSize(B.W, B.H);
  // A null point, or a hidden pointer, loses only the pointer; its error bars are still drawn.
  const auto Point = [&] {
    if (Pointer()->Visible() && !IsNull(ValueIndex))
      DrawPointer(B.X, B.Y, GetValueColor(ValueIndex), ValueIndex);
  };
  const bool In3D = FParent->View3D();
  const TView3DOptions* V = FParent->View3DOptions();
  // An orthogonal view counts as not rotated, so its angles do not change the order.
  const TDrawOrder Order = DrawOrder(In3D && !V->Orthogonal(), V->Rotation(), V->Elevation());
  // In 3D the pointer is drawn between the two vertical bars, so it covers the first and is
  // covered by the second. On a flat chart it is left out here and drawn last, over all four;
  // either way it is drawn once.
  const auto Vertical = [&] {
    Order.TopFirst ? B.Top() : B.Bottom();
    if (In3D)
      Point();
    Order.TopFirst ? B.Bottom() : B.Top();
  };
  // The horizontal pair encloses the vertical one: one side first, then top, bottom and pointer,
  // then the other side.
  Order.LeftFirst ? B.Left() : B.Right();
  Vertical();
  Order.LeftFirst ? B.Right() : B.Left();
  if (!In3D)
    Point();
}

void TCustomErrorPointSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TPointSeries::CalcHorizMargins(LeftMargin, RightMargin);
  GrowErrorMargins(this, FErrors.get(), FErrors->Format(), true, LeftMargin, RightMargin);
}

void TCustomErrorPointSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TPointSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  // The bottom margin is passed first because GrowErrorMargins takes the low side before the high
  // one; in the order of this method's own parameters, top and bottom errors would widen each
  // other's margin.
  GrowErrorMargins(this, FErrors.get(), FErrors->Format(), false, BottomMargin, TopMargin);
}

// The point series looks first, so a click on a pointer wins over any error bar across it. The
// bars are searched only after a miss, and only with a chart and visible points.
int32_t TCustomErrorPointSeries::Clicked(int32_t X, int32_t Y)
{
  const int32_t Inherited = TPointSeries::Clicked(X, Y);
  if (Inherited != -1 || !FParent || FFirstVisibleIndex < 0)
    return Inherited;
  const TSeriesPointer* P = Pointer();
  // One structure serves the whole search: the cap sizes depend on the pointer alone and are
  // worked out once, while index and position are replaced for each point.
  TErrorBars B{this, FErrors.get(), FErrors->Format(), 0, 0, 0, MiddleZ, P->HorizSize(), P->VertSize(), 0, 0};
  CalcErrorSize(B.W, B.H);
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex && I < Count(); ++I) {
    B.Index = I;
    B.X = CalcXPos(I);
    B.Y = CalcYPos(I);
    if (B.HitAny(TPoint{X, Y}))
      return I;
  }
  return -1;
}

// The points are made first, because the error amounts are a fraction of the ranges their values
// span. The check against Count() keeps the loop inside the list if fewer points were made than
// asked for.
int32_t TCustomErrorPointSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  const int32_t Result = TPointSeries::AddSampleValues(NumValues, OnlyMandatory);
  const double XRange = XValues()->MaxValue() - XValues()->MinValue();
  const double YRange = YValues()->MaxValue() - YValues()->MinValue();
  for (int32_t I = 0; I < NumValues && I < Count(); ++I)
    FErrors->AddSample(I, XRange, YRange);
  return Result;
}

// ---------------------------------------------------------------------------
// The 3D kind

TCustomErrorPoint3DSeries::TCustomErrorPoint3DSeries(TComponent* AOwner)
    : TPoint3DSeries(AOwner), FErrors(std::make_unique<TErrors3D>(this))
{
  // Hidden as the kind's own default, so that a line the user shows is
  // written to chart files.
  Pen()->SetVisible(false);
  Pen()->DefaultVisible = false;
}

TCustomErrorPoint3DSeries::~TCustomErrorPoint3DSeries() = default;

String TCustomErrorPoint3DSeries::ClassName() const { return QStringLiteral("TCustomErrorPoint3DSeries"); }

String TErrorPoint3DSeries::ClassName() const { return QStringLiteral("TErrorPoint3DSeries"); }

String TCustomErrorPoint3DSeries::GetEditorClass() const { return QStringLiteral("TErrorPoint3DSeriesEditor"); }

void TCustomErrorPoint3DSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomErrorPoint3DSeries*>(Source))
    FErrors->Assign(S->FErrors.get());
  TPoint3DSeries::Assign(Source);
}

int32_t TCustomErrorPoint3DSeries::Add(double X, double Y, double Z, double LeftError, double RightError,
                                       double TopError, double BottomError, double FrontError, double BackError,
                                       const String& ALabel, TColor AColor)
{
  // As in the flat kind, but with six pending amounts; AddXYZ stores them together with the point,
  // so it has to come last.
  FErrors->Left()->SetTempValue(std::fabs(LeftError));
  FErrors->Right()->SetTempValue(std::fabs(RightError));
  FErrors->Top()->SetTempValue(std::fabs(TopError));
  FErrors->Bottom()->SetTempValue(std::fabs(BottomError));
  FErrors->Front()->SetTempValue(std::fabs(FrontError));
  FErrors->Back()->SetTempValue(std::fabs(BackError));
  return AddXYZ(X, Y, Z, ALabel, AColor);
}

void TCustomErrorPoint3DSeries::CalcErrorSize(int32_t& W, int32_t& H) const
{
  ErrorCapSize(FErrors.get(), Pointer(), W, H);
}

// The depth axis belongs to the chart, not the series. Measuring from the point's own Z value
// keeps both sides true on a logarithmic depth axis as well.
int32_t TCustomErrorPoint3DSeries::DepthErrorPixels(int32_t I, TChartValueList* List, int32_t Sign) const
{
  return ErrorAxisPixels(FParent->DepthAxis(), ZValues()->GetValue(I), List->GetValue(I), Sign);
}

// Works like the flat kind's order with a third choice, front or back first, which needs the
// rotation in quarters instead of halves.
TCustomErrorPoint3DSeries::TDrawOrder3D TCustomErrorPoint3DSeries::DrawOrder(bool Rotated, int32_t Rotation,
                                                                             int32_t Elevation)
{
  if (!Rotated)
    return {true, false, false};
  const int32_t R = Degrees360(Rotation), E = Degrees360(Elevation);
  const int32_t Row = R <= 90 ? 0 : R <= 180 ? 1 : R <= 270 ? 2 : 3;
  const int32_t Column = E <= 90 ? 0 : E <= 180 ? 1 : E <= 270 ? 2 : 3;
  // Rows: the rotation's quarters; columns: the elevation's.
  static constexpr TDrawOrder3D Table[4][4] = {
      {{false, true, false}, {true, true, true}, {true, false, true}, {false, false, false}},
      {{false, true, true}, {true, true, false}, {true, false, false}, {false, false, true}},
      {{true, true, true}, {false, true, false}, {false, false, false}, {true, false, true}},
      {{true, true, false}, {false, true, true}, {false, false, true}, {true, false, false}},
  };
  return Table[Row][Column];
}

void TCustomErrorPoint3DSeries::DrawValue(int32_t ValueIndex)
{
  CalcZPositions(ValueIndex);
  const TSeriesPointer* P = Pointer();
  TErrorBars B{this,
               FErrors.get(),
               FErrors->Format(),
               ValueIndex,
               CalcXPos(ValueIndex),
               CalcYPos(ValueIndex),
               CalcZPos(ValueIndex),
               P->HorizSize(),
               P->VertSize(),
               0,
               0};
  CalcErrorSize(B.W, B.H);
  TErrors3DFormat* F = FErrors->Format();
  const int32_t Depth = P->Depth();
  // The depth bar starts at the pointer's face and is left out if the error ends within the
  // pointer's depth. With Z = 100, Depth = 5 and an error of 12 pixels, the front bar runs from 95
  // with length 7 to 88, and the back bar from 105 with length -7 to 112.
  const auto DepthBar = [&](TZuzPen* Pen, TChartValueList* List, int32_t Sign) {
    const int32_t Pixels = DepthErrorPixels(ValueIndex, List, Sign);
    if (!Pen->Visible() || Depth >= Pixels)
      return;
    FErrors->PreparePen(ValueIndex, Pen);
    if (Sign < 0)
      FErrors->DrawZError(B.X, B.Y, B.H, Pixels - Depth, B.Z - Depth);
    else
      FErrors->DrawZError(B.X, B.Y, B.H, Depth - Pixels, B.Z + Depth);
  };
  const auto Front = [&] { DepthBar(F->Front(), FErrors->Front(), -1); };
  const auto Back = [&] { DepthBar(F->Back(), FErrors->Back(), 1); };
  // The canvas is prepared again for each pointer, because the error bars drawn just before have
  // left their own pen on it.
  const auto Point = [&] {
    if (!P->Visible() || IsNull(ValueIndex))
      return;
    TCanvas3D* C = FParent->InternalCanvas();
    const TColor Color = GetValueColor(ValueIndex);
    Pointer()->PrepareCanvas(C, Color);
    Pointer()->DrawPointer(C, FParent->View3D(), B.X, B.Y, P->HorizSize(), P->VertSize(), Color,
                           PointerStyleOf(ValueIndex));
  };
  const TView3DOptions* V = FParent->View3DOptions();
  const TDrawOrder3D Order = DrawOrder(FParent->View3D() && !V->Orthogonal(), V->Rotation(), V->Elevation());
  // The calls are nested: left and right enclose top and bottom, which enclose front and back,
  // with the pointer in the middle. So three sides are drawn before the pointer and the three
  // opposite ones after it.
  const auto InDepth = [&] {
    Order.FrontFirst ? Front() : Back();
    Point();
    Order.FrontFirst ? Back() : Front();
  };
  const auto Vertical = [&] {
    Order.TopFirst ? B.Top() : B.Bottom();
    InDepth();
    Order.TopFirst ? B.Bottom() : B.Top();
  };
  Order.LeftFirst ? B.Left() : B.Right();
  Vertical();
  Order.LeftFirst ? B.Right() : B.Left();
}

// Only the flat errors ask for room here and in the vertical margins below; front and back errors
// run along the depth and add none.
void TCustomErrorPoint3DSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TPoint3DSeries::CalcHorizMargins(LeftMargin, RightMargin);
  GrowErrorMargins(this, FErrors.get(), FErrors->Format(), true, LeftMargin, RightMargin);
}

void TCustomErrorPoint3DSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TPoint3DSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  GrowErrorMargins(this, FErrors.get(), FErrors->Format(), false, BottomMargin, TopMargin);
}

// Follows the flat kind's search, with the pointer first and then the bars of the visible points,
// and adds the two depth bars to each point's test.
int32_t TCustomErrorPoint3DSeries::Clicked(int32_t X, int32_t Y)
{
  const int32_t Inherited = TPoint3DSeries::Clicked(X, Y);
  if (Inherited != -1 || !FParent || FFirstVisibleIndex < 0)
    return Inherited;
  const TSeriesPointer* P = Pointer();
  TErrorBars B{this, FErrors.get(), FErrors->Format(), 0, 0, 0, 0, P->HorizSize(), P->VertSize(), 0, 0};
  CalcErrorSize(B.W, B.H);
  const TPoint Click{X, Y};
  TErrors3DFormat* F = FErrors->Format();
  TCanvas3D* C = FParent->InternalCanvas();
  const int32_t Depth = P->Depth();
  // The depth bar between the pointer's face and the error's depth, then
  // the cap at that depth.
  const auto DepthHit = [&](TZuzPen* Pen, TChartValueList* List, int32_t Sign) {
    // Reads the point from B, which is captured by reference, so the loop below must set index and
    // position before each call.
    if (List->GetValue(B.Index) <= 0 || !Pen->Visible())
      return false;
    // Face and tip follow the same sums as DepthBar: with Z = 100, Depth = 5 and a front error of
    // 12 pixels they are 95 and 88.
    const int32_t Face = B.Z + Sign * Depth;
    const int32_t Tip = B.Z + Sign * DepthErrorPixels(B.Index, List, Sign);
    const int32_t Width = Pen->Width();
    return PointInLine(Click, C->Calculate3DPosition(B.X, B.Y, Face), C->Calculate3DPosition(B.X, B.Y, Tip), Width) ||
           PointInLine(Click, C->Calculate3DPosition(B.X, B.Y - B.H, Tip), C->Calculate3DPosition(B.X, B.Y + B.H, Tip),
                       Width);
  };
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex && I < Count(); ++I) {
    B.Index = I;
    B.X = CalcXPos(I);
    B.Y = CalcYPos(I);
    // The depth differs from point to point, unlike the flat kind's fixed MiddleZ, so it has to be
    // renewed with X and Y.
    B.Z = CalcZPos(I);
    if (B.HitAny(Click) || DepthHit(F->Front(), FErrors->Front(), -1) || DepthHit(F->Back(), FErrors->Back(), 1))
      return I;
  }
  return -1;
}

// The Z range is read along with the other two once the points exist, so all six sample errors fit
// the values just made.
int32_t TCustomErrorPoint3DSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  const int32_t Result = TPoint3DSeries::AddSampleValues(NumValues, OnlyMandatory);
  const double XRange = XValues()->MaxValue() - XValues()->MinValue();
  const double YRange = YValues()->MaxValue() - YValues()->MinValue();
  const double ZRange = ZValues()->MaxValue() - ZValues()->MinValue();
  for (int32_t I = 0; I < NumValues && I < Count(); ++I)
    FErrors->AddSample(I, XRange, YRange, ZRange);
  return Result;
}

void RegisterErrorPointSeries()
{
  RegisterZuzSeries(ClassInfoFor<TErrorPointSeries>(), &ZuzMsg_GalleryPointError, &ZuzMsg_GalleryStats, 1);
  RegisterZuzSeries(ClassInfoFor<TErrorPoint3DSeries>(), &ZuzMsg_GalleryPoint3DError, &ZuzMsg_GalleryStats, 1);
}

// Has to name both classes registered above, or the one left out would stay in the gallery.
void UnRegisterErrorPointSeries()
{
  UnRegisterZuzSeries({ClassInfoFor<TErrorPointSeries>(), ClassInfoFor<TErrorPoint3DSeries>()});
}
