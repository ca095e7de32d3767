/*
 * Keeps the settings of the marker a series draws at a point, publishes them as properties, draws
 * the marker in 2D or 3D and tells whether the mouse is on it. Setters share one helper that
 * repaints only on a real change, and the shadow, emboss, picture and selection parts are made
 * when first asked for. To draw, the canvas pen and brush are set by Prepare or PrepareCanvas
 * first; Draw then works out the size and hands over to DrawPointer, which draws with that pen and
 * brush. The series supplies the chart, the vertical axis and the depth range; without one, the
 * parent panel and a fixed Z take their place. Clicked also writes to the series, noting that its
 * pointer was hit.
 */
#include "chart/core/SeriesPointer.h"
#include "chart/canvas/MadePart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSelected.h"
#include "platform/CanvasMath.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <array>
#include <cstdlib>

namespace {
// Only names are given, no values, so each name stands for the enum value at its position. A style
// added to the enum needs its name at the same place here.
const TEnumInfo PointerStyleInfo("TSeriesPointerStyle",
                                 {"psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross",
                                  "psStar", "psDiamond", "psSmallDot", "psNothing", "psLeftTriangle", "psRightTriangle",
                                  "psHexagon", "psVisual", "psDonut", "psArrow"});
const TEnumInfo SizeUnitsInfo("TPointerSizeUnits", {"suPixels", "suAxis"});

using SeriesPointer = TSeriesPointer;
// Publishing happens while the program's statics are initialised; the reference itself is never
// read, hence maybe_unused. The numbers and flags at the end of an entry are the property defaults
// and should agree with the initial values of the fields.
[[maybe_unused]] const TClassInfo& PointerClass = PublishClass<SeriesPointer>(
    "TSeriesPointer", "TZuzCustomShapeBrushPen",
    {
        PropObj("Brush", &SeriesPointer::Brush, &SeriesPointer::SetBrush),
        PropBool("Dark3D", &SeriesPointer::Dark3D, &SeriesPointer::SetDark3D, true),
        PropInt("DarkPen", &SeriesPointer::DarkPen, &SeriesPointer::SetDarkPen, 0),
        PropInt("Depth", &SeriesPointer::Depth, &SeriesPointer::SetDepth, 0),
        PropBool("Draw3D", &SeriesPointer::Draw3D, &SeriesPointer::SetDraw3D, true),
        PropObj("Emboss", &SeriesPointer::Emboss, &SeriesPointer::SetEmboss),
        PropBool("FullGradient", &SeriesPointer::FullGradient, &SeriesPointer::SetFullGradient)
            .Stored(&SeriesPointer::IsFullGradientStored),
        // Written once, inside the brush.
        PropObj("Gradient", &SeriesPointer::Gradient, &SeriesPointer::SetGradient).Stored(false),
        PropInt("HorizSize", &SeriesPointer::HorizSize, &SeriesPointer::SetHorizSize, 4),
        PropBool("InflateMargins", &SeriesPointer::InflateMargins, &SeriesPointer::SetInflateMargins),
        PropObj("Pen", &SeriesPointer::Pen, &SeriesPointer::SetPen),
        PropObj("Picture", &SeriesPointer::Picture, &SeriesPointer::SetPicture),
        PropObj("Shadow", &SeriesPointer::Shadow, &SeriesPointer::SetShadow),
        PropEnum("SizeUnits", &SeriesPointer::SizeUnits, &SeriesPointer::SetSizeUnits, SizeUnitsInfo, suPixels),
        PropEnum("Style", &SeriesPointer::Style, &SeriesPointer::SetStyle, PointerStyleInfo),
        PropInt("Transparency", &SeriesPointer::Transparency, &SeriesPointer::SetTransparency, 0),
        PropInt("VertSize", &SeriesPointer::VertSize, &SeriesPointer::SetVertSize, 4),
        PropBool("Visible", &SeriesPointer::Visible, &SeriesPointer::SetVisible)
            .Stored(&SeriesPointer::IsVisibleStored),
        PropObj("Selected", &SeriesPointer::Selected, &SeriesPointer::SetSelected),
    });

// Only these styles have a shadow and an emboss.
bool HasShadowShape(TSeriesPointerStyle S)
{
  return S == psRectangle || S == psCircle || S == psHexagon || S == psDonut || S == psArrow;
}

} // namespace

// The parent panel is taken from the series at this moment. A pointer made without a series starts
// with no parent.
TSeriesPointer::TSeriesPointer(TChartSeries* ASeries)
    : TZuzCustomShapeBrushPen(ASeries ? ASeries->ParentChart() : nullptr), FSeries(ASeries)
{
}

// Defaulted here, where the headers of the owned parts are included: deleting through a unique_ptr
// needs the complete type.
TSeriesPointer::~TSeriesPointer() = default;

// The parent follows the series, so passing nullptr clears both and the pointer loses its canvas.
void TSeriesPointer::SetSeries(TChartSeries* Value)
{
  FSeries = Value;
  SetParent(Value ? Value->ParentChart() : nullptr);
}

String TSeriesPointer::ClassName() const { return QStringLiteral("TSeriesPointer"); }

// A source of another class skips the block and goes to the base class alone. Plain fields are
// written directly, past the setters, so they cause no repaint one by one. The parts are read from
// the source's fields and not through its getters, so copying does not make parts the source never
// had.
void TSeriesPointer::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TSeriesPointer*>(Source)) {
    FDark3D = S->FDark3D;
    FDepth = S->FDepth;
    FDraw3D = S->FDraw3D;
    FDarkPen = S->FDarkPen;
    FFullGradient = S->FFullGradient;
    FHorizSize = S->FHorizSize;
    FInflate = S->FInflate;
    SetEmboss(S->FEmboss.get());
    SetPicture(S->FPicture.get());
    SetShadow(S->FShadow.get());
    FSizeFloat = S->FSizeFloat;
    FSizeUnits = S->FSizeUnits;
    FStyle = S->FStyle;
    FTransparency = S->FTransparency;
    FVertSize = S->FVertSize;
  }
  TZuzCustomShapeBrushPen::Assign(Source);
}

// Writing an equal value returns early, which spares the chart a repaint. Both parameters deduce
// T, so the value passed must have exactly the field's type.
template <class T>
void TSeriesPointer::Change(T& Field, T Value)
{
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

void TSeriesPointer::SetDark3D(bool Value) { Change(FDark3D, Value); }
void TSeriesPointer::SetDarkPen(int32_t Value) { Change(FDarkPen, Value); }
void TSeriesPointer::SetDepth(int32_t Value) { Change(FDepth, Value); }
void TSeriesPointer::SetDraw3D(bool Value) { Change(FDraw3D, Value); }
void TSeriesPointer::SetFullGradient(bool Value) { Change(FFullGradient, Value); }
void TSeriesPointer::SetInflateMargins(bool Value) { Change(FInflate, Value); }
void TSeriesPointer::SetCenterPixel(bool Value) { Change(FCenterPixel, Value); }
void TSeriesPointer::SetStyle(TSeriesPointerStyle Value) { Change(FStyle, Value); }
void TSeriesPointer::SetTransparency(TZuzTransparency Value) { Change(FTransparency, Value); }
// Sizes are half extents, measured from the centre, and are kept at 1 or more: setting 0 or -5
// stores 1.
void TSeriesPointer::SetHorizSize(int32_t Value) { Change(FHorizSize, std::max(Value, 1)); }
void TSeriesPointer::SetVertSize(int32_t Value) { Change(FVertSize, std::max(Value, 1)); }

void TSeriesPointer::SetSize(int32_t Value)
{
  SetHorizSize(Value);
  SetVertSize(Value);
}

TZuzGradient* TSeriesPointer::Gradient() const { return Brush()->Gradient(); }
// The brush owns the gradient; the value is assigned into it and the pointer passed in is not
// kept.
void TSeriesPointer::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }
TColor TSeriesPointer::Color() const { return Brush()->Color(); }
void TSeriesPointer::SetColor(TColor Value) { Brush()->SetColor(Value); }

// Made at first use, so a pointer that never has an emboss carries none. Code that only wants to
// know whether there is one reads FEmboss, as DrawPointer does, since calling this getter would
// create it.
TZuzEmboss* TSeriesPointer::Emboss()
{
  if (!FEmboss)
    FEmboss = MakeEmboss();
  return FEmboss.get();
}

std::unique_ptr<TZuzEmboss> TSeriesPointer::MakeEmboss()
{
  // The callback captures this, which holds because the pointer owns the emboss and outlives it.
  // Any change inside the part then repaints the chart.
  auto E = std::make_unique<TZuzEmboss>([this](TObject*) { Repaint(); });
  E->InitValues(false, E->Color(), 3);
  return E;
}

void TSeriesPointer::SetEmboss(TZuzEmboss* Value)
{
  // The maker is handed over so that a part made by assignment is set up like one made by the
  // getter, with the same repaint callback and initial values.
  AssignMadePart(FEmboss, Value, [this] { return MakeEmboss(); });
}

TZuzShadow* TSeriesPointer::Shadow()
{
  if (!FShadow)
    FShadow = MakeShadow();
  return FShadow.get();
}

std::unique_ptr<TZuzShadow> TSeriesPointer::MakeShadow()
{
  auto S = std::make_unique<TZuzShadow>([this](TObject*) { Repaint(); });
  S->InitValues(false, S->Color(), 3);
  return S;
}

void TSeriesPointer::SetShadow(TZuzShadow* Value)
{
  AssignMadePart(FShadow, Value, [this] { return MakeShadow(); });
}

TZuzPicture* TSeriesPointer::Picture()
{
  if (!FPicture)
    FPicture = MakePicture();
  return FPicture.get();
}

std::unique_ptr<TZuzPicture> TSeriesPointer::MakePicture()
{
  auto P = std::make_unique<TZuzPicture>();
  // Without this hook, loading another image into the picture would not show until something else
  // repainted the chart.
  P->OnChange = [this](TObject*) { Repaint(); };
  return P;
}

void TSeriesPointer::SetPicture(TZuzPicture* Value)
{
  AssignMadePart(FPicture, Value, [this] { return MakePicture(); });
}

TZuzSelected* TSeriesPointer::Selected()
{
  if (!FSelected)
    FSelected = std::make_unique<TZuzSelected>(this);
  return FSelected.get();
}

void TSeriesPointer::SetSelected(TZuzSelected* Value)
{
  AssignMadePart(FSelected, Value, [this] { return std::make_unique<TZuzSelected>(this); });
}

// The series is asked for its chart on each call, so a series moved to another chart is followed
// at once; FParent serves only when there is no series or it has no chart. The result is nullptr
// without either, and callers must check it.
TCanvas3D* TSeriesPointer::ChartCanvas() const
{
  TCustomZuzPanel* P = FSeries && FSeries->ParentChart() ? FSeries->ParentChart() : FParent;
  return P ? P->InternalCanvas() : nullptr;
}

// FDepth overrides the series' own depth and is applied on both sides of the middle: with MiddleZ
// 10 and FDepth 4 the range is 6 to 14. With FDepth 0 the start and end of the series are used.
// Without a series all three values are the fixed Z, so the marker has no thickness.
void TSeriesPointer::DepthRange(int32_t& StartZ, int32_t& MiddleZ, int32_t& EndZ) const
{
  if (!FSeries) {
    StartZ = MiddleZ = EndZ = Z;
    return;
  }
  MiddleZ = FSeries->MiddleZ;
  StartZ = FDepth != 0 ? MiddleZ - FDepth : FSeries->StartZ;
  EndZ = FDepth != 0 ? MiddleZ + FDepth : FSeries->EndZ;
}

int32_t TSeriesPointer::GetStartZ() const
{
  int32_t S = 0, M = 0, E = 0;
  DepthRange(S, M, E);
  return S;
}

int32_t TSeriesPointer::GetMiddleZ() const
{
  int32_t S = 0, M = 0, E = 0;
  DepthRange(S, M, E);
  return M;
}

int32_t TSeriesPointer::GetEndZ() const
{
  int32_t S = 0, M = 0, E = 0;
  DepthRange(S, M, E);
  return E;
}

// ---------------------------------------------------------------------------

void TSeriesPointer::CalcHorizMargins(int32_t& Left, int32_t& Right) const
{
  if (!Visible() || !FInflate)
    return;
  // Margins are only ever raised, so the larger need of another part survives. A visible pen of
  // width 3 gives 3 / 2 + 1 = 2, and with FHorizSize 4 each side becomes at least 6.
  const int32_t E = Pen()->Visible() ? Pen()->Width() / 2 + 1 : 1;
  Left = std::max(Left, E + FHorizSize);
  Right = std::max(Right, E + FHorizSize);
}

void TSeriesPointer::CalcVerticalMargins(int32_t& Top, int32_t& Bottom) const
{
  if (!Visible() || !FInflate)
    return;
  const int32_t E = Pen()->Visible() ? Pen()->Width() / 2 : 1;
  Top = std::max(Top, E + FVertSize);
  Bottom = std::max(Bottom, E + FVertSize);
}

void TSeriesPointer::CalcSize(int32_t& Horiz, int32_t& Vert) const
{
  // A non-zero FSizeFloat replaces both whole sizes and makes the marker equally wide and high. It
  // is converted by the vertical axis for suAxis, and rounded to pixels when the units are pixels
  // or no axis is at hand.
  if (FSizeFloat != 0) {
    const TChartAxis* A = FSeries ? FSeries->GetVertAxis() : nullptr;
    Horiz = Vert = FSizeUnits == suAxis && A ? A->CalcSizeValue(FSizeFloat) : PixelRound(FSizeFloat);
    return;
  }
  Horiz = FHorizSize;
  Vert = FVertSize;
}

void TSeriesPointer::PrepareCanvas(TCanvas3D* ACanvas, TColor PointColor)
{
  if (!ACanvas)
    return;
  if (Pen()->Visible()) {
    TColor C;
    if (FDarkPen != 0) {
      // The sign of FDarkPen picks the direction and its size the amount, capped at 255 to fit the
      // byte: 40 darkens the point's colour by 40, -40 brightens it by 40, and 300 acts as 255.
      const uint8_t Amount = static_cast<uint8_t>(std::min(std::abs(FDarkPen), 255));
      C = FDarkPen > 0 ? ApplyDark(PointColor, Amount) : ApplyBright(PointColor, Amount);
      // Darkening works on the point's colour, so the top byte is put back from the pen's own
      // colour; the pen keeps its own value there.
      C = (C & 0x00FFFFFFu) | (Pen()->Color() & 0xFF000000u);
    } else
      C = Pen()->Color() == clDefault ? PointColor : Pen()->Color();
    ACanvas->AssignVisiblePenColor(Pen(), C);
  } else if (ACanvas->Pen()->Visible())
    ACanvas->Pen()->SetStyle(psClear);
  // A brush colour of clDefault means the point's colour. For a patterned brush the point's colour
  // is passed on separately below, so the fill becomes the brush's back colour; otherwise pattern
  // and ground would be the same colour and the pattern would vanish.
  TColor Fill = Brush()->Color();
  if (Fill == clDefault)
    Fill = Brush()->Style() != bsSolid && Brush()->Style() != bsClear ? Brush()->BackColor() : PointColor;
  ACanvas->AssignBrushColor(Brush(), Fill, PointColor);
}

void TSeriesPointer::Prepare() { PrepareCanvas(ChartCanvas(), Brush()->Color()); }

void TSeriesPointer::Draw(int32_t X, int32_t Y) { Draw(X, Y, Brush()->Color(), FStyle); }

void TSeriesPointer::Draw(int32_t X, int32_t Y, TColor Color, TSeriesPointerStyle AStyle)
{
  int32_t H = FHorizSize, V = FVertSize;
  // FSizeFloat comes first, and CalcSize handles its units. Whole sizes in axis units are
  // converted here, both by the vertical axis, so equal sizes stay equal on screen.
  if (FSizeFloat != 0)
    CalcSize(H, V);
  else if (FSizeUnits == suAxis && FSeries && FSeries->GetVertAxis()) {
    H = FSeries->GetVertAxis()->CalcSizeValue(FHorizSize);
    V = FSeries->GetVertAxis()->CalcSizeValue(FVertSize);
  }
  // Without a series the marker is drawn flat, whatever the parent panel shows.
  TCustomAxisPanel* Chart = FSeries ? FSeries->ParentChart() : nullptr;
  DrawPointer(ChartCanvas(), Chart && Chart->View3D(), X, Y, H, V, Color, AStyle);
}

void TSeriesPointer::DrawPointer(TCanvas3D* C, bool Is3D, int32_t PX, int32_t PY, int32_t H, int32_t V, TColor Color,
                                 TSeriesPointerStyle AStyle)
{
  // These two styles leave before anything is touched, so they get no picture either.
  if (!C || AStyle == psNothing || AStyle == psVisual)
    return;
  int32_t StartZ = 0, MiddleZ = 0, EndZ = 0;
  DepthRange(StartZ, MiddleZ, EndZ);
  // With PX 100 and H 4 the box runs from 97 to 104, an even number of pixels; FCenterPixel moves
  // the left edge to 96, which puts PX exactly in the middle. The top edge works the same way with
  // V.
  const int32_t L = FCenterPixel ? PX - H : PX + 1 - H;
  const int32_t R = PX + H;
  const int32_t T = FCenterPixel ? PY - V : PY + 1 - V;
  const int32_t B = PY + V;
  const TRect Box{L, T, R, B};
  // The upright sides of the hexagon reach half of V above and below the centre: V 4 gives corners
  // at PY - 2 and PY + 2, with the points at T and B. This h is not the H of the width.
  const int32_t h = V / 2;
  const std::array<TPoint, 6> Hexagon{TPoint{PX, T}, TPoint{R, PY - h}, TPoint{R, PY + h},
                                      TPoint{PX, B}, TPoint{L, PY + h}, TPoint{L, PY - h}};
  // Shadow and emboss, for the outlined styles only.
  if (HasShadowShape(AStyle))
    for (TZuzShadow* E : {static_cast<TZuzShadow*>(FShadow.get()), static_cast<TZuzShadow*>(FEmboss.get())}) {
      // The fields are read directly, so a part never made is null here and is skipped.
      if (!E || !E->ShouldDraw())
        continue;
      // Drawing a shadow may change the canvas brush and pen, which the caller has already
      // prepared for the marker. They are saved and put back for each effect, or the marker would
      // be drawn in the shadow's colours.
      const TColor OldColor = C->Brush()->Color();
      const TBrushStyle OldStyle = C->Brush()->Style();
      const TPenStyle OldPen = C->Pen()->Style();
      E->ZPosition = StartZ;
      if (AStyle == psRectangle)
        E->Draw(C, Box, 0, 0);
      else if (AStyle == psCircle)
        E->DrawEllipse(C, Box, 0, 0, 360);
      else if (AStyle == psDonut)
        E->DrawEllipse(C, Box, 50, 0, 360);
      else if (AStyle == psHexagon)
        E->Draw(C, Hexagon);
      else
        E->Draw(C, C->GetArrowPoints(50, TPoint{PX, T}, TPoint{PX, B}, H, V, StartZ));
      C->Brush()->SetColor(OldColor);
      C->Brush()->SetStyle(OldStyle);
      C->Pen()->SetStyle(OldPen);
    }
  // Declared outside the if, so it lives until the method returns and spans the shape and the
  // picture alike. It starts after the shadow and emboss, which are therefore outside this
  // blending.
  TZuzBlendScope Blend;
  if (FTransparency != 0) {
    TRect Area;
    // A canvas without alpha needs to know the area to blend; one with alpha gets an empty
    // rectangle. An orthogonal cube also shows its depth to the right and above, so a depth of 10
    // widens the area by 10 on those two sides. The projection to the screen comes last, since the
    // sums are in chart coordinates.
    if (!C->SupportsAlpha()) {
      Area = TRect{L, T, R + 1, B + 1};
      if (Is3D && AStyle == psRectangle && FDraw3D && C->IsOrthogonal()) {
        Area.Right += EndZ - StartZ;
        Area.Top -= EndZ - StartZ;
      }
      if (Is3D)
        Area = C->CalcRect3D(Area, StartZ);
    }
    Blend.Begin(C, Area, FTransparency);
  }
  if (C->IsGradientVisible() && !FFullGradient) {
    // Following the point's colour is no change the chart must repaint for.
    TCustomZuzPanel* P = FSeries && FSeries->ParentChart() ? FSeries->ParentChart() : FParent;
    const bool OldAutoRepaint = P && P->AutoRepaint();
    // The old setting is remembered and restored, not simply switched on, since the chart may have
    // had automatic repainting off already. Without this, setting the colour while drawing could
    // ask for another drawing each time.
    if (P)
      P->SetAutoRepaint(false);
    Gradient()->SetEndColor(Color);
    C->Gradient()->SetEndColor(Color);
    if (P)
      P->SetAutoRepaint(OldAutoRepaint);
  }
  const bool Solid = Is3D && FDraw3D;
  const auto Triangle = [&](TPoint A, TPoint B2, TPoint C2) {
    if (Is3D)
      C->TriangleWithZ(A, B2, C2, StartZ);
    else {
      const TPoint P[3] = {A, B2, C2};
      C->Polygon(P);
    }
  };
  const auto Line = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    if (Is3D)
      C->LineWithZ(X0, Y0, X1, Y1, StartZ);
    else
      C->Line(X0, Y0, X1, Y1);
  };
  // Solid styles use the depth from StartZ to EndZ, flat ones in a 3D chart lie at StartZ, and the
  // rest is plain 2D.
  switch (AStyle) {
  case psRectangle:
    if (Solid)
      C->Cube(L, R, T, B, StartZ, EndZ, FDark3D);
    else if (Is3D)
      C->RectangleWithZ(TRect{L, T, R + 1, B + 1}, StartZ);
    else
      C->Rectangle(L, T, R + 1, B + 1);
    break;
  case psCircle:
    // A sphere needs a canvas that can rotate fully; on others a 3D circle is a flat ellipse at
    // the front.
    if (Solid && C->SupportsFullRotation())
      C->Sphere(PX, PY, MiddleZ, FSizeFloat != 0 ? FSizeFloat : H);
    else if (Is3D)
      C->EllipseWithZ(L, T, R, B, StartZ);
    else
      C->Ellipse(L, T, R, B);
    break;
  case psTriangle:
  case psDownTriangle: {
    const bool Up = AStyle == psTriangle;
    if (Solid)
      C->Pyramid(true, L, Up ? PY - V : PY + V, R, Up ? PY + V : PY - V, StartZ, EndZ, FDark3D);
    else
      Triangle(TPoint{L, Up ? PY + V : PY - V}, TPoint{R, Up ? PY + V : PY - V}, TPoint{PX, Up ? PY - V : PY + V});
    break;
  }
  case psCross:
  case psDiagCross:
  case psStar:
    // The star is the cross and the diagonal cross together, so each half is skipped only for the
    // style that lacks it. Lines end one step past the box in the direction they run, hence L - 1
    // for the one going left.
    if (AStyle != psDiagCross) {
      Line(PX, T, PX, B + 1);
      Line(L, PY, R + 1, PY);
    }
    if (AStyle != psCross) {
      Line(L, T, R + 1, B + 1);
      Line(R, T, L - 1, B + 1);
    }
    break;
  case psDiamond: {
    const TPoint D[4] = {TPoint{L, PY}, TPoint{PX, T}, TPoint{R, PY}, TPoint{PX, B}};
    if (Is3D)
      C->PolygonWithZ(D, StartZ);
    else
      C->Polygon(D);
    break;
  }
  case psSmallDot:
    if (Is3D)
      C->SetPixel3D(PX, PY, MiddleZ, C->Brush()->Color());
    else
      C->SetPixel(PX, PY, C->Brush()->Color());
    break;
  case psLeftTriangle:
    Triangle(TPoint{L, PY}, TPoint{R, B}, TPoint{R, T});
    break;
  case psRightTriangle:
    Triangle(TPoint{R, PY}, TPoint{L, B}, TPoint{L, T});
    break;
  case psHexagon:
    if (Is3D)
      C->PolygonWithZ(Hexagon, StartZ);
    else
      C->Polygon(Hexagon);
    break;
  case psDonut:
    // Donut takes no Z, so in an orthogonal view its centre is projected first and the ring is
    // drawn in screen coordinates. In other 3D views a ring facing the screen would not match the
    // tilted chart, and an ellipse placed in depth is drawn instead.
    if (!Is3D || C->IsOrthogonal()) {
      const TPoint Centre = Is3D ? C->Calculate3DPosition(PX, PY, StartZ) : TPoint{PX, PY};
      C->Donut(Centre.X, Centre.Y, H, V, 0, 360, 50);
    } else
      C->EllipseWithZ(L, T, R, B, StartZ);
    break;
  case psArrow:
    C->Arrow(C->Brush()->Style() != bsClear, TPoint{PX, T}, TPoint{PX, B}, H, V, StartZ);
    break;
  case psNothing:
  case psVisual:
    break;
  }
  // The picture goes over the shape just drawn, stretched to its box. An orthogonal view projects
  // the box first, while other 3D views let the canvas place the image at StartZ. For a circle
  // outside those views the image is clipped to the ellipse, and the clip must be removed again or
  // it would cut off later drawing.
  if (FPicture && FPicture->Valid()) {
    TRect PR = Box;
    if (Is3D && C->IsOrthogonal())
      PR = C->CalcRect3D(PR, StartZ);
    if (Is3D && !C->IsOrthogonal())
      C->StretchDraw(PR, FPicture->Filtered(), StartZ, cpZ);
    else {
      if (AStyle == psCircle)
        C->ClipEllipse(PR);
      C->StretchDraw(PR, FPicture->Filtered());
      if (AStyle == psCircle)
        C->UnClipRectangle();
    }
  }
}

// The caller passes the style and centre, so a point with a style of its own is tested by that
// shape. The series' clicked part is written on a hit only; a miss leaves the earlier value.
bool TSeriesPointer::Clicked(TSeriesPointerStyle AStyle, const TPoint& P, int32_t X, int32_t Y)
{
  const TRect R{X - FHorizSize, Y - FVertSize, X + FHorizSize, Y + FVertSize};
  const int32_t Mid = (R.Top + R.Bottom) / 2;
  bool Hit = false;
  switch (AStyle) {
  case psCircle:
  case psHexagon:
  case psDonut:
    Hit = PointInEllipse(P, R);
    break;
  case psTriangle:
    // The base is given before the tip: the upright triangle has its base at the bottom, and the
    // next case swaps the two.
    Hit = PointInTriangle(P, R.Left, R.Right, R.Bottom, R.Top);
    break;
  case psDownTriangle:
    Hit = PointInTriangle(P, R.Left, R.Right, R.Top, R.Bottom);
    break;
  case psDiamond: {
    const TPoint D[4] = {TPoint{X, R.Top}, TPoint{R.Right, Mid}, TPoint{X, R.Bottom}, TPoint{R.Left, Mid}};
    // The last argument is the highest index, not the count: 3 for four corners, and size - 1 for
    // the arrow below.
    Hit = PointInPolygon(P, D, 3);
    break;
  }
  case psLeftTriangle:
    Hit = PointInHorizTriangle(P, R.Top, R.Bottom, R.Right, R.Left);
    break;
  case psRightTriangle:
    Hit = PointInHorizTriangle(P, R.Top, R.Bottom, R.Left, R.Right);
    break;
  case psArrow: {
    TCanvas3D* C = ChartCanvas();
    // The arrow's outline comes from the canvas, so without one an arrow cannot be hit.
    if (C) {
      const TPointArray A = C->GetArrowPoints(50, TPoint{X, R.Bottom}, TPoint{X, R.Top}, FHorizSize, FVertSize, 0);
      Hit = PointInPolygon(P, A, static_cast<int32_t>(A.size()) - 1);
    }
    break;
  }
  case psNothing:
    Hit = false;
    break;
  default:
    // Rectangles, crosses and the other styles left use the box, with its border excluded: with
    // FHorizSize 4 the mouse may be up to 3 pixels to either side.
    Hit = std::abs(X - P.X) < FHorizSize && std::abs(Y - P.Y) < FVertSize;
    break;
  }
  if (Hit && FSeries)
    FSeries->IClickedPart = scpPointer;
  return Hit;
}
