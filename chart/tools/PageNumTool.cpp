/*
 * Draws the page text of a chart with a triangle at each end of its box, and turns pages when a
 * triangle is pressed. GetTextBounds widens the box to make room and leaves it in the shape's
 * ShapeBounds; ButtonPoints derives both triangles from there, for drawing and for mouse hits
 * alike, so what is seen and what can be pressed agree. The bounds must therefore be up to date
 * before ButtonPoints is called. The current page and the page count are read from the chart each
 * time, not kept here.
 */
#include "chart/tools/PageNumTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartPage.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

#include <QDebug>

namespace {

const TEnumInfo PageNumAlignmentInfo("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});

using TPNT = TPageNumTool;

[[maybe_unused]] const TClassInfo& PageNumToolClass = PublishClass<TPNT>(
    "TPageNumTool", "TAnnotationTool",
    {
        PropObj("ButtonPen", &TPNT::ButtonPen, &TPNT::SetButtonPen),
        PropInt("ButtonWidth", &TPNT::ButtonWidth, &TPNT::SetButtonWidth, 12),
        PropObj("DisabledButton", &TPNT::DisabledButton, &TPNT::SetDisabledButton),
        PropObj("EnabledButton", &TPNT::EnabledButton, &TPNT::SetEnabledButton),
        PropStr("Format", &TPNT::Format, &TPNT::SetFormat).Stored(&TPNT::IsFormatStored),
        PropBool("ShowButtons", &TPNT::ShowButtons, &TPNT::SetShowButtons, true),
        PropEnum("TextAlignment", &TPNT::TextAlignment, &TPNT::SetTextAlign, PageNumAlignmentInfo, taCenter),
    });

constexpr TColor PageNumSilver = 0xC0C0C0;

// The button's gradient as a new tool has it; those values are its
// unwritten defaults, so a chart file keeps whatever the user changed.
void PageNumButtonGradient(TZuzBrush* B, TColor Start)
{
  TZuzGradient* G = B->Gradient();
  G->IDefVisible = true;
  G->IDefStart = Start;
  G->IDefEnd = PageNumSilver;
  G->SetVisible(true);
  // The stops are made at once, so a copy into another gradient takes
  // these colours, not that gradient's defaults.
  G->Colors();
  G->ResetColors();
}

} // namespace

TPageNumTool::TPageNumTool(TComponent* AOwner)
    : TAnnotationTool(AOwner), FFormat(ZuzMsg_PageOfPages), FButtonPen(CreateChartPen())
{
  // Both brushes report changes to CanvasChanged through this handler. It holds a plain pointer to
  // the tool, which owns the brushes.
  const TNotifyEvent Changed = [this](TObject* S) { CanvasChanged(S); };
  FEnabledBrush = std::make_unique<TZuzBrush>(Changed);
  FDisabledBrush = std::make_unique<TZuzBrush>(Changed);
  PageNumButtonGradient(FEnabledBrush.get(), clBlack);
  PageNumButtonGradient(FDisabledBrush.get(), clWhite);
  SetTextAlign(taCenter);
}

TPageNumTool::~TPageNumTool() = default;

String TPageNumTool::ClassName() const { return QStringLiteral("TPageNumTool"); }
String TPageNumTool::Description() const { return ZuzMsg_PageNumber; }
String TPageNumTool::LongDescription() const { return ZuzMsg_PageNumberDesc; }
String TPageNumTool::GetEditorClass() const { return QStringLiteral("TPageNumToolEdit"); }

// The gradients are copied into this tool's own brushes, which keep their change handler. Other
// settings of the two brushes are not copied here.
void TPageNumTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TPageNumTool*>(Source)) {
    FButtonWidth = T->FButtonWidth;
    FButtonPen->Assign(T->FButtonPen.get());
    SetEnabledButton(T->EnabledButton());
    SetDisabledButton(T->DisabledButton());
    FFormat = T->FFormat;
    FButtons = T->FButtons;
  }
  TAnnotationTool::Assign(Source);
}

// An unchanged format is not written, so a tool read back keeps the message its constructor took.
bool TPageNumTool::IsFormatStored() const { return FFormat != ZuzMsg_PageOfPages; }
void TPageNumTool::SetButtonPen(TZuzPen* Value) { FButtonPen->Assign(Value); }
TZuzGradient* TPageNumTool::EnabledButton() const { return FEnabledBrush->Gradient(); }
void TPageNumTool::SetEnabledButton(TZuzGradient* Value) { FEnabledBrush->Gradient()->Assign(Value); }
TZuzGradient* TPageNumTool::DisabledButton() const { return FDisabledBrush->Gradient(); }
void TPageNumTool::SetDisabledButton(TZuzGradient* Value) { FDisabledBrush->Gradient()->Assign(Value); }

// Page 2 of 5 turns "Page %d of %d" into "Page 2 of 5"; a tool without a chart shows page 1 of 1.
String TPageNumTool::GetText()
{
  TCustomAxisPanel* Chart = ParentChart();
  const int32_t Current = Chart ? Chart->Pages()->Current() : 1;
  const int32_t Count = Chart ? Chart->Pages()->Count() : 1;
  try {
    return ::Format(FFormat, {Current, Count});
  } catch (const EConvertError& E) {
    // A user's format that does not fit two page numbers must not stop the
    // chart from drawing: the standard text stands in for it.
    qWarning().noquote() << QStringLiteral("Page number format ignored:") << E.Message();
    return ::Format(ZuzMsg_PageOfPages, {Current, Count});
  }
}

// Moves the text clear of the button on its side: with ButtonWidth 12, left-aligned text shifts by
// 16 and right-aligned text by -16. Centred text needs no shift, as the buttons take nearly equal
// room on both sides.
int32_t TPageNumTool::GetXOffset()
{
  if (!FButtons)
    return 0;
  switch (TextAlignment()) {
  case taLeftJustify:
    return FButtonWidth + 4;
  case taRightJustify:
    return -(FButtonWidth + 4);
  default:
    return 0;
  }
}

TRect TPageNumTool::GetTextBounds(TCustomAxisPanel* AChart, const TRect& R, int32_t& X, int32_t& Y)
{
  TRect Result = TAnnotationTool::GetTextBounds(AChart, R, X, Y);
  // An automatic box grows by both buttons and their margins, 2 * 12 + 8 = 32 by default. A box at
  // the left or at a custom position grows to the right, others to the left: 100 to 180 becomes
  // 100 to 212 or 68 to 180. The edge it is placed by thus stays put.
  if (AutoSize() && FButtons) {
    const int32_t Grow = 2 * FButtonWidth + 8;
    if (Shape()->CustomPosition() || Position() == ppLeftTop || Position() == ppLeftBottom)
      Result.Right += Grow;
    else
      Result.Left -= Grow;
  }
  X = GetXOffset();
  Shape()->ShapeBounds = Result;
  return Result;
}

// The first point of each triangle is its tip, the other two its upright side. A box from (10, 20)
// to (110, 40) with width 12 gives tips at (13, 30) and (106, 30) and sides at x 25 and 94, from y
// 24 to 36. A box must be more than 8 high, or the sides collapse or turn over.
void TPageNumTool::ButtonPoints(TPoint (&Previous)[3], TPoint (&Next)[3])
{
  const TRect& B = Shape()->ShapeBounds;
  const int32_t W = FButtonWidth, Mid = (B.Top + B.Bottom) / 2;
  Previous[0] = TPoint{B.Left + 3, Mid};
  Previous[1] = TPoint{B.Left + 3 + W, B.Top + 4};
  Previous[2] = TPoint{B.Left + 3 + W, B.Bottom - 4};
  Next[0] = TPoint{B.Right - 4, Mid};
  Next[1] = TPoint{B.Right - 4 - W, B.Top + 4};
  Next[2] = TPoint{B.Right - 4 - W, B.Bottom - 4};
}

bool TPageNumTool::CanGoBack() const { return ParentChart() && ParentChart()->Pages()->Current() > 1; }

bool TPageNumTool::CanGoOn() const
{
  return ParentChart() && ParentChart()->Pages()->Current() < ParentChart()->Pages()->Count();
}

void TPageNumTool::DoDrawText(TCustomAxisPanel* AChart)
{
  TAnnotationTool::DoDrawText(AChart);
  if (!AChart || !FButtons)
    return;
  TPoint Previous[3], Next[3];
  ButtonPoints(Previous, Next);
  TCanvas3D* C = AChart->InternalCanvas();
  const auto Button = [&](const TPoint(&P)[3], bool Usable) {
    // A button whose page does not exist is still drawn, with the disabled brush.
    TZuzBrush* B = Usable ? FEnabledBrush.get() : FDisabledBrush.get();
    C->AssignVisiblePen(FButtonPen.get());
    C->AssignBrush(B, B->BackColor(), B->Color());
    C->Polygon(P);
  };
  Button(Previous, CanGoBack());
  Button(Next, CanGoOn());
}

void TPageNumTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                   int32_t Y)
{
  auto* Chart = dynamic_cast<TCustomChart*>(ParentChart());
  if (FButtons && Chart) {
    TPoint Previous[3], Next[3];
    // Called for its effect on the shape's bounds, which ButtonPoints reads next; the result is
    // not needed.
    GetBounds();
    ButtonPoints(Previous, Next);
    const TPoint P{X, Y};
    const bool OnPrevious = PointInPolygon(P, Previous), OnNext = PointInPolygon(P, Next);
    // A left press on either triangle ends here whether or not that page exists, so the
    // annotation's own handling does not see it.
    if (AEvent == cmeDown && Button == mbLeft && (OnPrevious || OnNext)) {
      if (OnPrevious)
        Chart->PreviousPage();
      else
        Chart->NextPage();
      // A button press is no start of a zoom.
      Chart->SetCancelMouse(true);
      return;
    }
    // Unlike a press, a move is taken only over a button that can be used; over a disabled one the
    // annotation handles it.
    if (AEvent == cmeMove && ((OnPrevious && CanGoBack()) || (OnNext && CanGoOn()))) {
      Chart->SetCursor(crHandPoint);
      Chart->SetCancelMouse(true);
      return;
    }
  }
  TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
}
