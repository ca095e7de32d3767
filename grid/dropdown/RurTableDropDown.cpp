/*
 * Gives drop-downs with a table as their list their shared behaviour: window sizing, completion
 * text, keys, wheel steps and colours. The derived class supplies the grid, its desired width, the
 * item selection and the single steps, which are reached from here through virtual calls. Keys of
 * the open list come in through the handler RouteListKeys installs, while ReturnChoosesLookupItem
 * and TakeCompletedItem act on the text in the edit. Return can match only the lines
 * UpdateLookupList last stored, so that method has to run after the items or the lookup column
 * change.
 */
#include "grid/dropdown/RurTableDropDown.h"

#include "grid/dropdown/DropDownForm.h"

#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/MaskEdit.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "rtl/StringList.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// What the multi-column and the grid drop-downs publish alike; each adds
// its own names on top.
using TD = TRurTableDropDown;
[[maybe_unused]] const TClassInfo& TableDropDownClass = PublishClass<TD>(
    "TRurTableDropDown", "TRurCustomDropDown",
    {
        PropObj("Columns", &TD::Columns, &TD::SetColumns),
        PropObj("Items", &TD::Items, &TD::SetItems),
        PropInt("ItemIndex", &TD::ItemIndex, &TD::SetItemIndex, -1),
        PropBool("CaseSensitive", &TD::CaseSensitive, &TD::SetCaseSensitive, false),
        PropBool("DropDownAutoWidth", &TD::DropDownAutoWidth, &TD::SetDropDownAutoWidth, true),
        PropInt("DropDownRowHeight", &TD::DropDownRowHeight, &TD::SetDropDownRowHeight, 22),
        PropBool("ColumnSizing", &TD::ColumnSizing, &TD::SetColumnSizing, false),
        PropBool("ColumnSizeWithDropDown", &TD::ColumnSizeWithDropDown, &TD::SetColumnSizeWithDropDown, true),
        PropColor("HeaderColor", &TD::HeaderColor, &TD::SetHeaderColor, 0xFFFFFF),
        PropColor("HeaderColorTo", &TD::HeaderColorTo, &TD::SetHeaderColorTo, 0x808080),
        PropInt("HeaderHeight", &TD::HeaderHeight, &TD::SetHeaderHeight),
        PropObj("HeaderFont", &TD::HeaderFont, &TD::SetHeaderFont),
        // A new control's selection style gives 0xF1EDEB; the form files'
        // default is grey all the same, and grey is still written.
        PropColor("LineColor", &TD::LineColor, &TD::SetLineColor, 0x808080),
        PropColor("FixedLineColor", &TD::FixedLineColor, &TD::SetFixedLineColor, 0xD1BBA4),
        PropColor("SelectionTextColor", &TD::SelectionTextColor, &TD::SetSelectionTextColor, 0x000000),
    });

} // namespace

// FItems stays null here; the derived class has to create it before anything that counts or reads
// items is called.
TRurTableDropDown::TRurTableDropDown(TComponent* AOwner)
    : TRurCustomDropDown(AOwner), FHeaderFont(std::make_unique<TFont>()),
      FColumns(std::make_unique<TDropDownColumns>(this)), FLookupItems(std::make_unique<TStringList>())
{
  FHeaderFont->SetColor(0x723708);
}

// Defaulted here because the header only forward-declares TFont and TStringList, and unique_ptr
// needs the complete types to delete them.
TRurTableDropDown::~TRurTableDropDown() = default;

void TRurTableDropDown::SetColumns(TDropDownColumns* Value) { FColumns->Assign(Value); }
void TRurTableDropDown::SetItems(TDropDownItems* Value) { FItems->Assign(Value); }
void TRurTableDropDown::SetHeaderFont(const TFont* Value) { FHeaderFont->Assign(const_cast<TFont*>(Value)); }

int32_t TRurTableDropDown::GetRowCount() const { return FItems->Count(); }

void TRurTableDropDown::UpdateLookupList()
{
  // With no items the previous lines stay in the list; it is not cleared.
  if (FLookupColumn < 0 || FItems->Count() == 0)
    return;
  FLookupItems->Clear();
  // Every item adds a line, even an empty one, so a position in FLookupItems is also the item's
  // index. ReturnChoosesLookupItem relies on this.
  for (int32_t I = 0; I < FItems->Count(); ++I)
    FLookupItems->Add(FItems->Items(I)->Line(FLookupColumn));
}

// ---------------------------------------------------------------------------
// The window

void TRurTableDropDown::UpdateDropDownSize()
{
  TStringGrid* G = ListGrid();
  // A list that does not fill the window has a size of its own, which is recorded before the
  // inherited sizing runs.
  if (G && G->Align() != alClient)
    FControlExtent = TPoint{G->Width(), G->Height()};
  TRurCustomDropDown::UpdateDropDownSize();
  if (!FDropDownAutoWidth || !FDropDownForm || !G)
    return;
  // The alignment is lifted while the widths are set, then the list fills the window again. A
  // desired width of 200 with a border of 3 makes the window 206 wide.
  G->SetAlign(alNone);
  const int32_t W = ListDesiredWidth();
  G->SetWidth(W);
  FDropDownForm->SetWidth(W + 2 * FDropDownBorderWidth);
  G->SetAlign(alClient);
}

int32_t TRurTableDropDown::SnappedWindowHeight(int32_t Height, int32_t Frame) const
{
  int32_t Bars = 0;
  if (FDropDownHeader->Visible())
    Bars += FDropDownHeader->Height();
  if (FDropDownFooter->Visible())
    Bars += FDropDownFooter->Height();
  return RurDropDownTable::SnappedListHeight(Height, Bars, FHeaderHeight, FDropDownRowHeight, Frame);
}

void TRurTableDropDown::OnDropDownSizing()
{
  TRurCustomDropDown::OnDropDownSizing();
  SyncColWidths();
}

// ---------------------------------------------------------------------------
// Keys

bool TRurTableDropDown::LookupBackspace(char16_t Key)
{
  if (Key != 8 && Key != 9)
    FLookupEntry += QChar(Key);
  if (Key != 8)
    return false;
  // Without a selection the shortened entry replaces the whole text: entry "abc" leaves "ab" in
  // the edit.
  if (SelLength() == 0) {
    FLookupEntry.chop(1);
    WriteText(FLookupEntry);
  } else {
    String T = GetText();
    // SelStart counts from the start of the edit and the value begins at ValueStart, so a
    // selection at 5 with the value starting at 2 removes from character 3. The clamp keeps the
    // position inside the text.
    const int32_t From = std::clamp(SelStart() - ValueStart(), 0, static_cast<int32_t>(T.size()));
    T.remove(From, SelLength());
    WriteText(T);
  }
  SetSelection(ValueEnd(), ValueEnd());
  return true;
}

bool TRurTableDropDown::ListCharEndsLookup(char16_t Key)
{
  return (Key == 13 || Key == 27) && !(QGuiApplication::keyboardModifiers() & Qt::AltModifier);
}

int32_t TRurTableDropDown::FirstItemStartingWith(const String& Key, String& Text) const
{
  // Items are tried in order, so the lowest index wins among several matches. An empty Key matches
  // the first item. Only the comparison uses the folded line; Text receives the original spelling.
  for (int32_t I = 0; I < FItems->Count(); ++I) {
    const String Line = FItems->Items(I)->Line(FLookupColumn);
    if (RurDropDownTable::LookupCase(Line, FCaseSensitive).startsWith(Key)) {
      Text = Line;
      return I;
    }
  }
  return -1;
}

void TRurTableDropDown::ReturnChoosesLookupItem(uint16_t& Key)
{
  if (Key != VK_RETURN || ReadOnly())
    return;
  // Duplicate lines resolve to the position IndexOf reports, and that position is used directly as
  // the item index.
  const int32_t I = FLookupItems->IndexOf(GetText());
  if (I < 0)
    return;
  WriteText(FLookupItems->Strings(I));
  SetItemIndex(I);
  Change();
  // The Return is replaced by a posted Tab; zeroing Key stops the caller from handling it as well.
  if (FReturnIsTab) {
    PostKeyMessage(this, VK_TAB, false);
    Key = 0;
  }
}

void TRurTableDropDown::TakeCompletedItem()
{
  if (!FItemChange)
    return;
  // The item's text takes the place of a text of its own length: the
  // operator's selection stays, so that a text selected whole (Shift+Home)
  // can still be deleted whole.
  const int32_t Start = SelStart();
  // Both values are read before SetItemIndex, which may rewrite the text and move the caret.
  const int32_t Length = SelLength();
  SetItemIndex(FItemIdx);
  FItemChange = false;
  SetSelStart(Start);
  SetSelLength(Length);
}

void TRurTableDropDown::StepByKey(uint16_t Key, bool HomeEnd)
{
  switch (Key) {
  case VK_PRIOR:
    SelectPrevPage();
    break;
  case VK_NEXT:
    SelectNextPage();
    break;
  case VK_END:
    // When HomeEnd is false, Home and End move no item and are left to the caller, since Key is
    // passed by value and cannot be consumed here.
    if (HomeEnd)
      SelectLast();
    break;
  case VK_HOME:
    if (HomeEnd)
      SelectFirst();
    break;
  case VK_UP:
    SelectPrevious();
    break;
  case VK_DOWN:
    SelectNext();
    break;
  default:
    break;
  }
}

void TRurTableDropDown::GridKeyDown(uint16_t& Key)
{
  // Key keeps its value after Return, so RouteListKeys still hands it to OnDropDownControlKeyDown;
  // Escape is zeroed and stops here.
  if (Key == VK_RETURN) {
    DoHideDropDown(false);
  } else if (Key == VK_ESCAPE) {
    DoHideDropDown(true);
    Key = 0;
  }
}

void TRurTableDropDown::RouteListKeys()
{
  // The list must already exist, as ListGrid is used without a null check. The assignment replaces
  // whatever OnKeyDown handler the grid had.
  ListGrid()->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
    GridKeyDown(Key);
    if (Key != 0)
      OnDropDownControlKeyDown(Key, Shift);
  };
}

void TRurTableDropDown::KeyPress(char16_t& Key)
{
  // Applies to every Return character while FReturnIsTab is set, whether or not an item was found
  // for the text.
  if (Key == 13 && FReturnIsTab) {
    Key = 0;
    return;
  }
  TRurCustomDropDown::KeyPress(Key);
}

void TRurTableDropDown::HandleMouseWheelDown()
{
  TRurCustomDropDown::HandleMouseWheelDown();
  SelectNext();
}

void TRurTableDropDown::HandleMouseWheelUp()
{
  TRurCustomDropDown::HandleMouseWheelUp();
  SelectPrevious();
}

// ---------------------------------------------------------------------------
// Styles

void TRurTableDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
  RurDropDownTable::SelectionStyleLineColors(Value, FLineColor, FFixedLineColor);
  TRurCustomDropDown::SetSelectionColorStyle(Value);
}

void TRurTableDropDown::SetComponentStyle(TZURStyle AStyle)
{
  TRurCustomDropDown::SetComponentStyle(AStyle);
  if (!FHeaderFont)
    return;
  const RurDropDownTable::TTableStyle* S = RurDropDownTable::FindTableStyle(AStyle);
  if (!S)
    return;
  FHeaderColor = S->Header;
  FHeaderColorTo = S->HeaderTo;
  if (S->HeaderFont != RurDropDownTable::Keep)
    FHeaderFont->SetColor(S->HeaderFont);
  // This comes before the explicit colours below because SetSelectionColorStyle works on the
  // selection and line colours too; the values of the table row must be written last to prevail.
  SetSelectionColorStyle(S->SetSelStyle ? S->SelStyle : scCustom);
  if (S->SelColor != RurDropDownTable::Keep) {
    SetSelectionColor(S->SelColor);
    SetSelectionColorTo(S->SelColor);
  }
  FSelectionTextColor = S->SelText;
  FLineColor = S->Line;
  FFixedLineColor = S->FixedLine;
}
