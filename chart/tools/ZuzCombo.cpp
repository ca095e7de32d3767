/*
 * Keeps a list of strings with one selected index and draws it on the chart's canvas as a closed
 * box or an open list. Each draw copies the selected item into the annotation's text, sizes the
 * box from text measurements, lets the inherited code paint it, then adds the arrow and the rows.
 * Mouse and key events change the selection and the open state, and repaint after opening or
 * closing. TopIndex, the first row shown, is settled while drawing and read again by hit testing,
 * so a press finds the item that was painted there.
 */
#include "chart/tools/ZuzCombo.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzSelected.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "rtl/StringList.h"

#include <QtCore/qscopeguard.h>

#include <algorithm>

namespace {

// The initializer does the registering; nothing reads the reference. The defaults given here
// repeat the state of a new combo and must change together with it.
[[maybe_unused]] const TClassInfo& ZuzComboClass =
    PublishClass<TZuzCombo>("TZuzCombo", "TAnnotationTool",
                            {
                                PropBool("AutoHide", &TZuzCombo::AutoHide, &TZuzCombo::SetAutoHide, false),
                                PropInt("Cursor", &TZuzCombo::Cursor, &TZuzCombo::SetCursor, crHandPoint),
                                PropStrings("Items", &TZuzCombo::Items),
                                PropInt("ItemIndex", &TZuzCombo::ItemIndex, &TZuzCombo::SetItemIndex, -1),
                                PropEvent("OnChange", &TZuzCombo::OnChange),
                            });

constexpr TColor ComboSilver = 0xC0C0C0;
constexpr TColor ComboGrey = 0x808080;
// Blue in the 0x00BBGGRR order.
constexpr TColor ComboSelectedBack = 0xFF0000;
// Rows one Page Up or Page Down moves.
constexpr int32_t ComboPageRows = 10;

} // namespace

TZuzCombo::TZuzCombo(TComponent* AOwner) : TAnnotationTool(AOwner), FItems(std::make_unique<TStringList>())
{
  // Edits made directly through Items() also reach CheckItems this way, so the selection stays
  // within the list.
  FItems->OnChange = [this](TObject*) { CheckItems(); };
  SetCursor(crHandPoint);
  SetWidth(50);
  IHeight = 16;
  SetHeight(16);
}

TZuzCombo::~TZuzCombo() = default;

String TZuzCombo::ClassName() const { return QStringLiteral("TZuzCombo"); }
String TZuzCombo::Description() const { return QStringLiteral("ComboBox"); }
String TZuzCombo::LongDescription() const { return QStringLiteral("ComboBox"); }
String TZuzCombo::GetEditorClass() const { return QStringLiteral("TComboToolEditor"); }

void TZuzCombo::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TZuzCombo*>(Source)) {
    // The items go first: their change handler can clamp the selection, so the source's index is
    // written after it. OnChange is not fired.
    FItems->Assign(*T->FItems);
    FItemIndex = T->FItemIndex;
  }
  TAnnotationTool::Assign(Source);
}

void TZuzCombo::Loaded()
{
  TAnnotationTool::Loaded();
  // Runs after the inherited call because CheckItems does nothing while csLoading is still set.
  CheckItems();
}

int32_t TZuzCombo::Count() const { return FItems->Count(); }

void TZuzCombo::SetItems(TStringList* Value)
{
  // The list is the combo's own: nil empties it, as a new combo has it.
  if (Value)
    FItems->Assign(*Value);
  else
    FItems->Clear();
  CheckItems();
}

void TZuzCombo::CheckItems()
{
  // While loading the items may come after the selection: it is checked
  // once everything is read.
  if (ComponentState() & csLoading)
    return;
  // An index past the end moves to the last item, so 4 becomes 2 when three items remain, and -1
  // stays -1. OnChange is not fired for this.
  if (Count() > 0)
    FItemIndex = std::min(FItemIndex, Count() - 1);
  else
    FItemIndex = -1;
  // Zero marks the widest-item width as unknown; RecalcWidth measures again when the list is next
  // open.
  IWidth = 0;
  Repaint();
}

void TZuzCombo::SetItemIndex(int32_t Value)
{
  if (Value == FItemIndex)
    return;
  // The lower bound comes first, so that on an empty list the next step still ends at -1.
  Value = std::max(Value, -1);
  if (Value >= Count() && !(ComponentState() & csLoading))
    Value = Count() - 1;
  FItemIndex = Value;
  Repaint();
  if (OnChange)
    OnChange(this);
}

void TZuzCombo::SetAutoHide(bool Value) { SetBooleanProperty(FAutoHide, Value); }

void TZuzCombo::Expand()
{
  IUnderMouse = -1;
  FExpanded = true;
  RecalcHeight();
}

void TZuzCombo::Collapse()
{
  // Cleared before any later RecalcHeight, which would otherwise size the box as an open list
  // again.
  FExpanded = false;
  SetHeight(IHeight);
  Selected()->SetHoverIndex(-1);
  IUnderMouse = -1;
}

int32_t TZuzCombo::ItemHeight()
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return IHeight;
  TCanvas3D* C = Chart->InternalCanvas();
  // Measuring leaves the shape's font assigned to the shared chart canvas.
  C->AssignFont(Shape()->Font());
  return C->TextHeight(QStringLiteral("W")) + 2;
}

void TZuzCombo::RecalcHeight()
{
  const int32_t H = ItemHeight();
  IHeight = H;
  if (!FExpanded) {
    SetHeight(IHeight);
    return;
  }
  TCustomAxisPanel* Chart = ParentChart();
  // Room is what the chart offers from the box's top down, less 2 pixels; without a chart the list
  // takes its full height.
  const int32_t Room = Chart ? Chart->ChartBounds().Height() - GetBounds().Top - 2 : IHeight + H * Count();
  const int32_t Total = std::min(IHeight + H * Count(), Room);
  // Rounds down to whole rows. With H 16, ten items want 176 pixels; if Room is 100, 100 / 16
  // gives 6 rows, so the height is 96: the box and five items.
  SetHeight(H * (Total / H));
}

void TZuzCombo::RecalcWidth()
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  TCanvas3D* C = Chart->InternalCanvas();
  C->AssignFont(Shape()->Font());
  if (FExpanded) {
    // Measured once per change of the items, since each draw comes through here.
    if (IWidth == 0)
      for (int32_t I = 0; I < Count(); ++I)
        IWidth = std::max(IWidth, C->TextWidth((*FItems)[I]));
    SetWidth(IWidth + IHeight + 2);
  } else if (!Text().isEmpty()) {
    SetWidth(C->TextWidth(Text() + QLatin1Char(' ')) + IHeight + 2);
  } else {
    // Multiplying first keeps the precision: height 16 gives 800 / 17 = 47, while 50 / 17 alone
    // would truncate to 2.
    SetWidth(IHeight * 50 / 17);
  }
}

void TZuzCombo::DoDrawText(TCustomAxisPanel* AChart)
{
  if (!AChart || !Active() || !Shape()->Visible())
    return;
  // Must precede RecalcWidth, which measures this text when the box is closed.
  SetText(FItemIndex >= 0 && FItemIndex < Count() ? (*FItems)[FItemIndex] : String());
  RecalcHeight();
  RecalcWidth();
  const bool Hidden = !FExpanded && FAutoHide && !Hovered();
  {
    const bool OldTransparent = Shape()->Transparent();
    Shape()->SetTransparent(Hidden);
    // The guard puts the user's own transparency back even if the inherited drawing throws.
    const auto Restore = qScopeGuard([&] { Shape()->SetTransparent(OldTransparent); });
    TAnnotationTool::DoDrawText(AChart);
  }
  if (Hidden)
    return;
  TCanvas3D* C = AChart->InternalCanvas();
  const TRect R = GetBounds();
  const int32_t H = ItemHeight();
  // The arrow is centred in a square of side H at the right edge. With H 16 its centre is 8 pixels
  // from the edge, it starts 4 below the top, and it is 8 wide and 8 high.
  const int32_t X = R.Right - H + H / 2, Y = R.Top + H / 4, Q = H / 4;
  const TPoint Down[3] = {{X - Q, Y}, {X + Q, Y}, {X, Y + H / 2}};
  const TPoint Up[3] = {{X - Q, Y + H / 2}, {X + Q, Y + H / 2}, {X, Y}};
  const bool Few = Count() < 2;
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(Few ? ComboSilver : clBlack);
  C->Pen()->SetVisible(true);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Few ? ComboSilver : ComboGrey);
  C->Polygon(FExpanded ? std::span<const TPoint>(Up) : std::span<const TPoint>(Down));
  // The separator beside the drop button spans the first row only: the
  // closed box's height, also while the list hangs below it.
  C->Pen()->SetColor(ComboSilver);
  const int32_t SepX = R.Right - IHeight;
  C->Line(SepX, R.Top, SepX, R.Top + IHeight);
  if (!FExpanded)
    return;
  C->Pen()->SetStyle(psDot);
  C->Pen()->SetColor(clBlack);
  C->Line(R.Left, R.Top + H - 1, R.Right, R.Top + H - 1);
  // Scrolls no further than needed to show the selection. With five rows, TopIndex 0 and item 7
  // selected, TopIndex becomes 7 - 5 + 1 = 3.
  const int32_t Rows = std::max(1, (R.Height() - IHeight) / H);
  if (FItemIndex < 0)
    TopIndex = 0;
  else if (FItemIndex < TopIndex)
    TopIndex = FItemIndex;
  else if (FItemIndex >= TopIndex + Rows)
    TopIndex = std::max(0, FItemIndex - Rows + 1);
  C->AssignFont(Shape()->Font());
  // Kept so that bold can be added per row and the canvas font put back after the loop.
  const TFontStyles Plain = C->Font()->Style();
  for (int32_t I = TopIndex; I < Count(); ++I) {
    const int32_t RowY = R.Top + IHeight + H * (I - TopIndex);
    if (RowY + H > R.Bottom)
      break;
    if (I == FItemIndex) {
      C->Font()->SetStyle(Plain | FontStyleBit(fsBold));
      C->Font()->SetColor(clWhite);
      C->SetBackMode(cbmOpaque);
      C->SetBackColor(ComboSelectedBack);
    } else {
      C->Font()->SetStyle(I == IUnderMouse ? Plain | FontStyleBit(fsBold) : Plain);
      C->Font()->SetColor(clBlack);
      C->SetBackMode(cbmTransparent);
    }
    C->TextOut(R.Left + 2, RowY, (*FItems)[I]);
  }
  C->SetBackMode(cbmTransparent);
  C->Font()->SetStyle(Plain);
}

int32_t TZuzCombo::ClickedItem(int32_t X, int32_t Y)
{
  const TRect R = GetBounds();
  if (X < R.Left || X > R.Right || Y <= R.Top + IHeight)
    return -1;
  // With the box top at 100, both heights 16 and TopIndex 3, a press at Y 150 gives 34 / 16 = 2,
  // so item 5. On an empty list the minimum is -1.
  return std::min(Count() - 1, TopIndex + (Y - R.Top - IHeight) / ItemHeight());
}

void TZuzCombo::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  if (AEvent == cmeDown) {
    const bool Hit = Clicked(X, Y);
    // A press on a box without items does nothing, even on a list left
    // open when its items went.
    if (Hit && Count() > 0) {
      if (FExpanded) {
        // A press on the box's own row yields -1, which closes the list and keeps the selection.
        // OnChange handlers run while the list is still open.
        const int32_t I = ClickedItem(X, Y);
        if (I != -1)
          SetItemIndex(I);
        Collapse();
      } else {
        Expand();
      }
      Chart->SetCancelMouse(true);
      Repaint();
    } else if (!Hit && FExpanded) {
      Collapse();
      Chart->SetCancelMouse(true);
      Repaint();
    }
  } else if (AEvent == cmeMove) {
    if (FExpanded) {
      const int32_t I = ClickedItem(X, Y);
      if (I != IUnderMouse) {
        IUnderMouse = I;
        Repaint();
      }
    } else if (FAutoHide) {
      // Here hovering decides whether the box is drawn, so entering or leaving must repaint.
      const int32_t Now = Clicked(X, Y) ? 1 : 0;
      if (Now != ILastSelected) {
        ILastSelected = Now;
        Repaint();
      }
    } else {
      // Nothing drawn depends on hovering in this case; it is recorded for the key handler, which
      // opens the list only under the pointer.
      ILastSelected = Clicked(X, Y) ? 1 : 0;
    }
  }
}

void TZuzCombo::ChartKeyEvent(TChartKeyEvent AEvent, uint16_t& Key, char16_t& KeyChar, TShiftState Shift)
{
  TAnnotationTool::ChartKeyEvent(AEvent, Key, KeyChar, Shift);
  if (AEvent != ckeDown)
    return;
  if (!FExpanded) {
    if (Key == VK_DOWN && Hovered()) {
      Expand();
      Repaint();
    }
    return;
  }
  int32_t I = FItemIndex;
  switch (Key) {
  case VK_PRIOR:
    // From no selection (-1) this gives 0, the first item.
    I = std::max(0, I - ComboPageRows);
    break;
  case VK_NEXT:
    I = std::min(Count() - 1, I + ComboPageRows);
    break;
  case VK_HOME:
    I = 0;
    break;
  case VK_END:
    I = Count() - 1;
    break;
  case VK_UP:
    --I;
    break;
  case VK_DOWN:
    ++I;
    break;
  case VK_ESCAPE:
  case VK_RETURN:
    // Each move was applied at once, so both keys merely close the list and leave the selection as
    // it is.
    Collapse();
    Repaint();
    return;
  default:
    return;
  }
  // Steps past either end are dropped, not wrapped: Up on item 0 gives -1, which would otherwise
  // clear the selection. This also covers End on an empty list.
  if (I >= 0 && I < Count())
    SetItemIndex(I);
}
