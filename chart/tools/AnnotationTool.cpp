/*
 * Publishes the annotation tool and its callout to the property system, then lays out, draws and
 * hit-tests a text box on a chart. Text, size, cursor and custom position live in the owned shape,
 * and the tool adds the preset position, units and depth. After the chart has drawn, the tool
 * refreshes the text, computes the box and draws the shape, then the callout. Mouse moves set a
 * hover index that the next draw reads to choose the frame pen. Hit tests may reuse the box left
 * by the last layout, so a layout should come before them.
 */
#include "chart/tools/AnnotationTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzPath.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSelected.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

namespace {

// The names stand in the declaration order of TAnnotationPosition. Nothing here pairs a name with
// its value, so keep both lists in step.
const TEnumInfo AnnotationPositionInfo("TAnnotationPosition",
                                       {"ppLeftTop", "ppLeftBottom", "ppRightTop", "ppRightBottom", "ppCenter"});
const TEnumInfo AnnotationUnitsInfo("TZuzUnits", {"muPercent", "muPixels"});

using TAnn = TAnnotationTool;
using TAnnCallout = TAnnotationCallout;

[[maybe_unused]] const TClassInfo& AnnotationCalloutClass =
    PublishClass<TAnnCallout>("TAnnotationCallout", "TCallout",
                              {
                                  PropInt("XPosition", &TAnnCallout::XPosition, &TAnnCallout::SetX, 0),
                                  PropInt("YPosition", &TAnnCallout::YPosition, &TAnnCallout::SetY, 0),
                                  PropInt("ZPosition", &TAnnCallout::ZPosition, &TAnnCallout::SetZ, 0),
                              });

// The defaults given here, such as ppLeftTop and muPixels, mirror the initial values of the
// fields, so change both together. Width and Height are stored only while AutoSize is off, because
// otherwise they follow from the content.
[[maybe_unused]] const TClassInfo& AnnotationToolClass = PublishClass<TAnn>(
    "TAnnotationTool", "TZuzCustomTool",
    {
        PropBool("AutoSize", &TAnn::AutoSize, &TAnn::SetAutoSize, true),
        PropObj("Callout", &TAnn::Callout, &TAnn::SetCallout),
        PropBool("ClipText", &TAnn::ClipText, &TAnn::SetClipText, true),
        PropInt("Cursor", &TAnn::Cursor, &TAnn::SetCursor, 0),
        PropBool("Draw3D", &TAnn::Draw3D, &TAnn::SetDraw3D, false),
        PropEnum("Position", &TAnn::Position, &TAnn::SetPosition, AnnotationPositionInfo, ppLeftTop),
        PropEnum("PositionUnits", &TAnn::PositionUnits, &TAnn::SetPositionUnits, AnnotationUnitsInfo, muPixels),
        PropObj("Selected", &TAnn::Selected, &TAnn::SetSelected),
        PropObj("Shape", &TAnn::Shape, &TAnn::SetShape),
        PropStr("Text", &TAnn::Text, &TAnn::SetText).Stored(false),
        PropEnum("TextAlignment", &TAnn::TextAlignment, &TAnn::SetTextAlign, AlignmentInfo, taLeftJustify),
        PropInt("Left", &TAnn::Left, &TAnn::SetLeft).Stored(false),
        PropInt("Top", &TAnn::Top, &TAnn::SetTop).Stored(false),
        PropInt("Width", &TAnn::Width, &TAnn::SetWidth).Stored(&TAnn::IsNotAutoSize),
        PropInt("Height", &TAnn::Height, &TAnn::SetHeight).Stored(&TAnn::IsNotAutoSize),
        PropInt("Z", &TAnn::Z, &TAnn::SetZ, 0),
        PropEvent("OnAfterDraw", &TAnn::OnAfterDraw),
        PropEvent("OnBeforeDraw", &TAnn::OnBeforeDraw),
        PropEvent("OnClick", &TAnn::OnClick),
        PropEvent("OnDblClick", &TAnn::OnDblClick),
    });

} // namespace

// ---------------------------------------------------------------- callout

TAnnotationCallout::TAnnotationCallout() : TCallout(nullptr)
{
  Arrow()->SetVisible(false);
  Arrow()->DefaultVisible = false;
  // The default changes together with the value, so a new callout counts as hidden by default and
  // not as altered.
  DefaultVisible = false;
  FVisible = false;
}

String TAnnotationCallout::ClassName() const { return QStringLiteral("TAnnotationCallout"); }

void TAnnotationCallout::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TAnnotationCallout*>(Source)) {
    // The coordinates are copied straight into the fields, which avoids a repaint for each one.
    FX = S->FX;
    FY = S->FY;
    FZ = S->FZ;
  }
  TCallout::Assign(Source);
}

// Shared by the three coordinate setters: the field is passed by reference, and an equal value
// causes no repaint.
void TAnnotationCallout::Change(int32_t& Field, int32_t Value)
{
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

void TAnnotationCallout::SetX(int32_t Value) { Change(FX, Value); }
void TAnnotationCallout::SetY(int32_t Value) { Change(FY, Value); }
void TAnnotationCallout::SetZ(int32_t Value) { Change(FZ, Value); }

// ---------------------------------------------------------------- tool

TAnnotationTool::TAnnotationTool(TComponent* AOwner)
    : TZuzCustomTool(AOwner), FShape(CreateShape()), FCallout(std::make_unique<TAnnotationCallout>()),
      FSelected(std::make_unique<TZuzSelected>(this))
{
}

TAnnotationTool::~TAnnotationTool()
{
  // From here on InternalSetParent returns at once, so detaching from the chart cannot touch the
  // shape or callout while they are being torn down.
  FDestroying = true;
  // An inner annotation was never in its chart's list, and that chart may
  // be half destroyed already; a listed one leaves the list first, so that
  // paints cannot reach a half-freed tool.
  if (FInChartList)
    TZuzCustomTool::SetParentChart(nullptr);
  else
    FParent = nullptr;
  FSelected.reset();
  FCallout.reset();
  FShape.reset();
}

String TAnnotationTool::ClassName() const { return QStringLiteral("TAnnotationTool"); }
String TAnnotationTool::Description() const { return ZuzMsg_AnnotationTool; }
String TAnnotationTool::LongDescription() const { return ZuzMsg_AnnotationDesc; }
String TAnnotationTool::GetEditorClass() const { return QStringLiteral("TAnnotationToolEdit"); }

std::unique_ptr<TTextShape> TAnnotationTool::CreateShape() { return std::make_unique<TTextShape>(nullptr); }

void TAnnotationTool::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TAnnotationTool*>(Source)) {
    FCallout->Assign(S->FCallout.get());
    // Position and units bypass their setters, so copying neither repaints nor clears the custom
    // position. The shape assigned below brings its own custom position along.
    FPosition = S->FPosition;
    FPositionUnits = S->FPositionUnits;
    FSelected->Assign(S->FSelected.get());
    FShape->Assign(S->FShape.get());
    FZ = S->FZ;
  }
  TZuzCustomTool::Assign(Source);
}

void TAnnotationTool::SetName(const String& Value)
{
  TZuzCustomTool::SetName(Value);
  // The owner's state is checked too, since the tool may be named while its owner is still
  // loading. Without this check the name would replace the text.
  const bool Loading = (ComponentState() & csLoading) || (Owner() && (Owner()->ComponentState() & csLoading));
  if (!Loading)
    SetText(Value);
}

void TAnnotationTool::SetActive(bool Value)
{
  TZuzCustomTool::SetActive(Value);
  FShape->SetVisible(Value);
}

void TAnnotationTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomTool::SetParentChart(Value);
  // Set only here, not in InternalSetParent, so the destructor can tell a listed tool from an
  // inner one that was merely attached.
  FInChartList = Value != nullptr;
  InternalSetParent(Value);
}

void TAnnotationTool::InternalSetParent(TCustomAxisPanel* AChart)
{
  if (FDestroying)
    return;
  FParent = AChart;
  FShape->SetParent(AChart);
  FCallout->SetParent(AChart);
  if (AChart)
    Repaint();
}

void TAnnotationTool::Repaint()
{
  if (ParentChart())
    TZuzCustomTool::Repaint();
  else
    FShape->Repaint();
}

// These three setters copy the contents into the owned object instead of replacing it, so a
// pointer obtained earlier from Shape, Callout or Selected stays valid.
void TAnnotationTool::SetShape(TTextShape* Value) { FShape->Assign(Value); }
void TAnnotationTool::SetCallout(TAnnotationCallout* Value) { FCallout->Assign(Value); }
void TAnnotationTool::SetSelected(TZuzSelected* Value) { FSelected->Assign(Value); }

void TAnnotationTool::SetPosition(TAnnotationPosition Value)
{
  if (FPosition == Value)
    return;
  FPosition = Value;
  // GetTextBounds prefers a custom position to a preset one, so without this line the new preset
  // would have no effect.
  FShape->SetCustomPosition(false);
  Repaint();
}

void TAnnotationTool::SetPositionUnits(TZuzUnits Value)
{
  if (FPositionUnits == Value)
    return;
  FPositionUnits = Value;
  Repaint();
}

void TAnnotationTool::SetDraw3D(bool Value) { SetBooleanProperty(FDraw3D, Value); }

bool TAnnotationTool::AutoSize() const { return FShape->AutoSize(); }
void TAnnotationTool::SetAutoSize(bool Value) { FShape->SetAutoSize(Value); }
bool TAnnotationTool::ClipText() const { return FShape->ClipText(); }
void TAnnotationTool::SetClipText(bool Value) { FShape->SetClipText(Value); }
TCursor TAnnotationTool::Cursor() const { return FShape->Cursor(); }
void TAnnotationTool::SetCursor(TCursor Value) { FShape->SetCursor(Value); }
String TAnnotationTool::Text() const { return FShape->Text(); }
void TAnnotationTool::SetText(const String& Value) { FShape->SetText(Value); }
TAlignment TAnnotationTool::TextAlignment() const { return FShape->TextAlignment(); }
void TAnnotationTool::SetTextAlign(TAlignment Value) { FShape->SetTextAlignment(Value); }
int32_t TAnnotationTool::Left() const { return FShape->GetLeft(); }
int32_t TAnnotationTool::Top() const { return FShape->GetTop(); }
int32_t TAnnotationTool::Width() const { return FShape->Width(); }
int32_t TAnnotationTool::Height() const { return FShape->Height(); }

void TAnnotationTool::SetLeft(int32_t Value)
{
  // The width is read before the move and put back afterwards, so the box shifts as a whole and
  // does not stretch. SetTop does the same with the height.
  const int32_t W = FShape->Width();
  FShape->SetLeft(Value);
  FShape->SetWidth(W);
}

void TAnnotationTool::SetTop(int32_t Value)
{
  const int32_t H = FShape->Height();
  FShape->SetTop(Value);
  FShape->SetHeight(H);
}

void TAnnotationTool::SetWidth(int32_t Value)
{
  if (Value == FShape->Width())
    return;
  // An explicit width ends automatic sizing, which also makes Width and Height stored. A value
  // equal to the current width returns earlier and leaves AutoSize as it was.
  SetAutoSize(false);
  FShape->SetWidth(Value);
  Repaint();
}

void TAnnotationTool::SetHeight(int32_t Value)
{
  if (Value == FShape->Height())
    return;
  SetAutoSize(false);
  FShape->SetHeight(Value);
  Repaint();
}

String TAnnotationTool::GetText() { return FShape->Text(); }

TRect TAnnotationTool::GetTextBounds(TCustomAxisPanel* AChart, const TRect& R, int32_t& X, int32_t& Y)
{
  // Measuring comes first because the right, bottom and centre placements below subtract the
  // shape's width and height.
  FShape->CalcBounds(AChart);
  const int32_t W = R.Right - R.Left + 1, H = R.Bottom - R.Top + 1;
  if (FShape->CustomPosition()) {
    X = FShape->GetLeft();
    Y = FShape->GetTop();
    // Percentages refer to the size of R: with a width of 400, a Left of 25 gives 100 pixels, and
    // R.Left is added after that. The shape's own Left and Top stay unchanged, so repeated calls
    // do not accumulate the offset.
    if (FPositionUnits == muPercent) {
      X = RoundInt32(W * X * 0.01);
      Y = RoundInt32(H * Y * 0.01);
    }
    X += R.Left;
    Y += R.Top;
    return TRect{X, Y, X + FShape->Width(), Y + FShape->Height()};
  }
  constexpr int32_t Margin = 10;
  const int32_t Wd = FShape->Width(), Ht = FShape->Height();
  switch (FPosition) {
  case ppLeftTop:
    X = R.Left + Margin;
    Y = R.Top + Margin;
    break;
  case ppLeftBottom:
    X = R.Left + Margin;
    Y = R.Top + H - Ht - Margin;
    break;
  case ppRightTop:
    // With R from 0 to 399, W is 400, so a box 80 wide starts at 400 - 80 - 10 = 310.
    X = R.Left + W - Wd - Margin;
    Y = R.Top + Margin;
    break;
  case ppRightBottom:
    X = R.Left + W - Wd - Margin;
    Y = R.Top + H - Ht - Margin;
    break;
  case ppCenter:
    X = (R.Left + R.Right - Wd) / 2;
    Y = (R.Top + R.Bottom - Ht) / 2;
    break;
  }
  // Preset placements are written back to the shape, unlike custom ones. Clicked relies on this
  // when it reads ShapeBounds directly.
  FShape->MoveTo(X, Y);
  return FShape->ShapeBounds;
}

TRect TAnnotationTool::GetBoundsParent(TCustomAxisPanel* AChart)
{
  if (!AChart)
    return TRect{0, 0, 0, 0};
  int32_t X = 0, Y = 0;
  return GetTextBounds(AChart, AChart->ChartBounds(), X, Y);
}

TRect TAnnotationTool::GetBounds() { return GetBoundsParent(ParentChart()); }

void TAnnotationTool::SetBounds(const TRect& R)
{
  FShape->ShapeBounds = R;
  Repaint();
}

TPoint AnnotationCloserPoint(const TRect& R, const TPoint& P)
{
  // Each axis is decided separately. For a box from (10, 10) to (110, 60), P at (200, 30) gives
  // (110, 35), the middle of the right side, while P at (200, 0) gives the corner (110, 10). A
  // coordinate exactly on an edge counts as inside and yields the middle.
  const int32_t X = P.X > R.Right ? R.Right : (P.X < R.Left ? R.Left : (R.Left + R.Right) / 2);
  const int32_t Y = P.Y > R.Bottom ? R.Bottom : (P.Y < R.Top ? R.Top : (R.Top + R.Bottom) / 2);
  return TPoint{X, Y};
}

void TAnnotationTool::DoDrawText(TCustomAxisPanel* AChart)
{
  if (!AChart)
    return;
  // The virtual GetText lets a derived tool supply its text at draw time. It must reach the shape
  // before GetTextBounds, or the box would be measured for the previous text.
  FShape->SetText(GetText());
  int32_t X = 0, Y = 0;
  const TRect R = GetTextBounds(AChart, AChart->ChartBounds(), X, Y);
  TCanvas3D* C = AChart->InternalCanvas();
  FShape->IDraw2D = !FDraw3D;
  // Only flat drawing is bracketed by the front plane calls. Both tests of FDraw3D must agree, so
  // that each begin has its end.
  if (!FDraw3D)
    C->FrontPlaneBegin();
  FShape->ITextOffset = GetXOffset();
  std::unique_ptr<TZuzPen> OldFrame;
  if (FSelected->HoverIndex() == 0 && FSelected->Hover()->Visible()) {
    // The hover pen overwrites the shape's own frame for one draw, so the frame is copied first
    // and restored afterwards. A non-null OldFrame also marks that there is something to restore.
    OldFrame = std::make_unique<TZuzPen>();
    OldFrame->Assign(FShape->Frame());
    FShape->Frame()->Assign(FSelected->Hover()->Pen());
  }
  FShape->Draw(AChart, R, FShape->Angle(), FZ);
  if (OldFrame)
    FShape->Frame()->Assign(OldFrame.get());
  if (!FDraw3D)
    C->FrontPlaneEnd();
  // The arrow can be shown without the callout's pointer, so either one is enough to draw. Q is
  // the attachment point on the box and P the target.
  if (FCallout->Visible() || FCallout->Arrow()->Visible()) {
    TPoint P{FCallout->XPosition(), FCallout->YPosition()};
    const TPoint Q = AnnotationCloserPoint(R, P);
    if (FCallout->Distance() != 0)
      P = PointAtDistance(Q, P, static_cast<float>(FCallout->Distance()));
    FCallout->Draw(clNone, P, TPoint{0, 0}, Q, FCallout->ZPosition(), false);
  }
}

void TAnnotationTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  // An index of -1 means no hover and 0 means the box, which is the value DoDrawText tests.
  if (AEvent == cteMouseLeave)
    FSelected->SetHoverIndex(-1);
  else if (AEvent == cteAfterDraw) {
    if (OnBeforeDraw)
      OnBeforeDraw(this);
    // The before and after events surround this call and not the drawing routine itself, so
    // calling DoDrawText directly draws without firing them.
    DoDrawText(ParentChart());
    if (OnAfterDraw)
      OnAfterDraw(this);
  }
}

bool TAnnotationTool::Clicked(int32_t X, int32_t Y)
{
  // Clipped text at a preset place uses the box from the last layout without measuring again.
  // Otherwise GetBounds computes it anew, since a custom position is not written back to the
  // shape.
  TRect R = FShape->ClipText() && !FShape->CustomPosition() ? FShape->ShapeBounds : GetBounds();
  if (FDraw3D && ParentChart())
    R = ParentChart()->InternalCanvas()->CalcRect3D(R, FZ);
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

void TAnnotationTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                      int32_t Y)
{
  TZuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  if (AEvent == cmeDown) {
    // A press carrying the double flag fires OnClick first and then OnDblClick. The hit test is
    // repeated for the second, so a click handler that moves the box can prevent it.
    if (OnClick && Clicked(X, Y))
      OnClick(this, Button, Shift, X, Y);
    if ((Shift & ssDouble) && OnDblClick && Clicked(X, Y))
      OnDblClick(this, Button, Shift, X, Y);
  } else if (AEvent == cmeMove) {
    const bool Inside = Clicked(X, Y);
    // The index becomes 0 only when the hover style is visible, so a disabled highlight never
    // alters the frame.
    FSelected->SetHoverIndex(Inside && FSelected->Hover()->Visible() ? 0 : -1);
    if (Inside && FShape->Cursor() != crDefault && ParentChart()) {
      if (!IKeepCursor)
        ParentChart()->SetCursor(FShape->Cursor());
      // The mouse is cancelled even when IKeepCursor leaves the cursor alone. A shape with the
      // default cursor does neither.
      ParentChart()->SetCancelMouse(true);
    }
  }
}
