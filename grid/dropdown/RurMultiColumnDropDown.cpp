#include "grid/dropdown/RurMultiColumnDropDown.h"

#include "grid/base/rurutil.h"
#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/ItemStepping.h"
#include "grid/dropdown/TableGridFit.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/GraphicsTypes.h"
#include "platform/ImgList.h"
#include "platform/MaskEdit.h"
#include "platform/Published.h"
#include "platform/ScrollBox.h"
#include "platform/VirtualKeys.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>
#include <cmath>

namespace RurMultiColumn {

// A completion carries at most this much of an entry's rest.
constexpr qsizetype MultiColumnCompletionMax = 255;
constexpr int32_t MultiColumnGridHeight = 180;
constexpr int32_t HeaderGradientSteps = 80;

using MC = TRurMultiColumnDropDown;
// The initialiser publishes the class when the program starts; the reference itself need not be
// read anywhere.
[[maybe_unused]] const TClassInfo& MultiColumnDropDownClass =
    PublishClass<MC>("TRurMultiColumnDropDown", "TRurTableDropDown",
                     {
                         PropInt("LookupColumn", &MC::LookupColumn, &MC::SetLookupColumn, 0),
                         PropBool("HoverSelect", &MC::HoverSelect, &MC::SetHoverSelect, false),
                         PropEvent("OnSelect", &MC::OnSelect),
                         PropEvent("OnDropDownDrawItem", &MC::OnDropDownDrawItem),
                         PropEvent("OnDropDownGetItemText", &MC::OnDropDownGetItemText),
                     });

} // namespace RurMultiColumn

// ---------------------------------------------------------------------------
// TRurColGrid

TRurColGrid::TRurColGrid(TComponent* AOwner)
    : TStringGrid(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>())
{
  SetFixedRows(1);
  SetFixedCols(0);
  TGridOptions O = Options() | GridOptionBit(goHorzLine) | GridOptionBit(goTabs) | GridOptionBit(goRowSelect);
  O &= ~(GridOptionBit(goRangeSelect) | GridOptionBit(goDrawFocusSelected));
  SetOptions(O);
  // The grid paints nothing of its own in the cells and leaves no gap between them: DrawCell does
  // the whole cell, lines included.
  SetDefaultDrawing(false);
  SetGridLineWidth(0);
  SetCtl3D(false);
  SetBorderStyle(bsNone);
}
TRurColGrid::~TRurColGrid() = default;
String TRurColGrid::ClassName() const { return QStringLiteral("TRurColGrid"); }

// Claims the arrow keys and Tab for the grid, so that they reach its key handlers instead of
// moving the focus between controls.
uint32_t TRurColGrid::WMGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB; }

void TRurColGrid::BiDiModeChanged()
{
  TStringGrid::BiDiModeChanged();
  SetMirroredLayout(UseRightToLeftAlignment());
}

void TRurColGrid::SetOwnGridLineWidth(int32_t Value)
{
  // The width is kept aside for DrawCell, which paints the lines inside the cells; the inherited
  // width stays 0 so that no extra gap opens between them.
  FGridLineWidth = Value;
  SetGridLineWidth(0);
  Invalidate();
}

void TRurColGrid::Notification(TComponent* AComponent, TOperation Operation)
{
  TStringGrid::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages)
    FImages = nullptr;
}

void TRurColGrid::SetColumns(TDropDownColumns* Value) { FColumns->Assign(Value); }
void TRurColGrid::SetHeaderFont(TFont* Value) { FHeaderFont->Assign(Value); }
void TRurColGrid::SetImages(TCustomImageList* Value) { SetReference(FImages, Value); }

// Measuring needs both an owning drop-down and its window, so the sizing methods do nothing until
// this holds.
bool TRurColGrid::OnDropDownWindow() const { return FRurDropDown && FRurDropDown->DropDownForm(); }

// Loads the grid afresh from the drop-down at each opening. The order matters: columns come before
// their widths, images before the measuring that allows for them, and final widths before the
// wrapping that depends on them.
void TRurColGrid::Initialize(TRurMultiColumnDropDown* D)
{
  FRurDropDown = D;
  SetColumns(D->Columns());
  const int32_t Cols = std::max(1, FColumns->Count());
  SetColCount(Cols);
  // One header row plus the items, and at least one row under the header even for an empty list:
  // three items give 4 rows, none gives 2.
  SetRowCount(std::max(2, D->Items()->Count() + 1));
  SetFixedRows(1);
  // This can reach a handler still bound from an earlier opening; BeforeDropDown sets FShowing
  // first, so no item is chosen by it.
  SetRow(1);
  for (int32_t C = 0; C < FColumns->Count(); ++C)
    SetColWidths(C, FColumns->Items(C)->Width());
  SetLineColor(D->LineColor());
  SetFixedLineColor(D->FixedLineColor());
  SetHeaderColor(D->HeaderColor());
  SetHeaderColorTo(D->HeaderColorTo());
  SetHeaderHeight(D->HeaderHeight());
  SetHeaderFont(D->HeaderFont());
  SetImages(D->Images());
  TGridOptions O = Options() & ~GridOptionBit(goColSizing);
  if (D->ColumnSizing())
    O |= GridOptionBit(goColSizing);
  SetOptions(O);
  AutoSizeColumns();
  // Heights go from the general to the particular: the default for the rows, then what wrapped
  // text needs, then the header, so that the header's own height is the last word.
  SetDefaultRowHeight(D->DropDownRowHeight());
  DoWordWrap();
  SetRowHeights(0, std::max(1, FHeaderHeight));
}

int32_t TRurColGrid::VisibleDataRows() const { return RurDropDownTable::VisibleDataRows(*this); }

TRect TRurColGrid::CellRect(int32_t ACol, int32_t ARow) const
{
  if (ACol < 0 || ARow < 0)
    return TRect{};
  const TRect R = TStringGrid::CellRect(ACol, ARow);
  // A cell that is scrolled out of view comes back empty from the base. Callers then get its size
  // at the origin, for instance 0, 0, 80, 20 for a column 80 wide and a row 20 high.
  if (R.Right > R.Left || R.Bottom > R.Top)
    return R;
  return TRect{0, 0, ColWidths(ACol), RowHeights(ARow)};
}

int32_t TRurColGrid::GetDesiredWidth() const { return RurDropDownTable::DesiredWidth(*this); }

int32_t TRurColGrid::ImageWidthFor(const TDropDownColumn* C, const TDropDownItem* Item) const
{
  // Room is reserved just where a picture can appear: an image column, an item with a line for it,
  // an image number and an image list. The 4 pixels are the gap DrawCell leaves before the text,
  // so images 16 wide take 20.
  if (C->ColumnType() == ctImage && Item->HasLine(C->Index()) && Item->ImageIndex() >= 0 && FImages)
    return FImages->Width() + 4;
  return 0;
}

void TRurColGrid::AutoSizeColumn(int32_t Index)
{
  if (!OnDropDownWindow() || Index < 0 || Index >= FColumns->Count())
    return;
  const TDropDownItems* Items = FRurDropDown->Items();
  // With no items to measure the column keeps its width.
  if (Items->Count() == 0)
    return;
  TDropDownColumn* Col = FColumns->Items(Index);
  // Measured with the list's own canvas, which shares the window's device.
  const int32_t W = RurDropDownTable::FittedColumnWidth(
      Canvas(), Col, Index, Items,
      [this](const TDropDownColumn* Cl, const TDropDownItem* It) { return ImageWidthFor(Cl, It); }, true);
  // The width goes to the grid's copy of the columns, to the drop-down's own columns and to the
  // live grid. Initialize copies the columns at each opening, so the fitted width would be lost if
  // the drop-down's columns did not get it.
  Col->SetWidth(W);
  if (FRurDropDown->Columns() && Index < FRurDropDown->Columns()->Count())
    FRurDropDown->Columns()->Items(Index)->SetWidth(W);
  SetColWidths(Index, W);
}

void TRurColGrid::AutoSizeColumns()
{
  for (int32_t I = 0; I < FColumns->Count(); ++I)
    if (FColumns->Items(I)->AutoSize())
      AutoSizeColumn(I);
}

// Gives the rows the height their wrapped text or image needs; rows are handed back through the
// last callback, so the grid's state is changed here and not in the helper.
void TRurColGrid::DoWordWrap()
{
  if (!OnDropDownWindow())
    return;
  // Measured with the list's own canvas, which shares the window's device.
  RurDropDownTable::WrapRowHeights(
      Canvas(), FColumns.get(), FRurDropDown->Items(), RowCount(), FImages ? FImages->Height() : 0,
      [this](const TDropDownColumn* Cl, const TDropDownItem* It) { return ImageWidthFor(Cl, It); },
      [this](int32_t R, int32_t H) { SetRowHeights(R, H); });
}

// Paints one cell in layers: background, lines, image, then text. Later layers rely on the
// rectangle being shrunk only after the lines are drawn.
void TRurColGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState)
{
  TRurMultiColumnDropDown* D = FRurDropDown;
  TCanvas* C = Canvas();
  if (D && D->OnDropDownDrawItem) {
    // A handler takes over the whole cell, background and lines included; nothing is painted over
    // its work.
    D->OnDropDownDrawItem(D, ACol, ARow, C, ARect);
    return;
  }
  TGradientPart Part = gpFull;
  // The row's selection is painted cell by cell, so each cell says which piece of the bar it is:
  // left end, right end or the middle (3). A single column draws the full bar.
  if (ColCount() > 1)
    Part = ACol == 0 ? gpLeft : ACol == ColCount() - 1 ? gpRight : static_cast<TGradientPart>(3);
  const bool Header = ARow < FixedRows();
  const bool Selected = !Header && ARow == Row();
  TColor Back = Color();
  TAlignment Align = taLeftJustify;
  bool Wrap = false, Ellipsis = false;
  String Text;
  int32_t ImageIndex = -1;
  const TDropDownItem* Item = nullptr;
  // Row 1 shows item 0. The blank row of an empty list has no item and is painted without text of
  // its own.
  if (D && ARow >= 1 && ARow - 1 < D->Items()->Count())
    Item = D->Items()->Items(ARow - 1);
  if (ACol < FColumns->Count()) {
    const TDropDownColumn* Col = FColumns->Items(ACol);
    Back = Col->Color();
    Align = Col->Alignment();
    Wrap = Col->Wordwrap();
    Ellipsis = Col->Ellipsis();
    C->Font()->Assign(Col->Font());
    if (Item) {
      Text = Item->Line(ACol);
      if (Col->ColumnType() == ctImage)
        ImageIndex = Item->ImageIndex();
    }
  } else {
    C->Font()->Assign(FHeaderFont.get());
  }
  // Runs before the header branch, so a handler can replace the text of a data cell, while a
  // header cell takes its column's caption whatever was put in here.
  if (D && D->OnDropDownGetItemText)
    D->OnDropDownGetItemText(D, ACol, ARow, Text);
  TRect R = ARect;
  if (Header) {
    Text = ACol < FColumns->Count() ? FColumns->Items(ACol)->Header() : String();
    // A gradient needs two colours; with either one set to clNone the header is filled with
    // FHeaderColor alone.
    if (FHeaderColor == clNone || FHeaderColorTo == clNone) {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(FHeaderColor);
      C->FillRect(R);
    } else if (D) {
      D->DrawGradientBackground(C, FHeaderColor, FHeaderColorTo, RurMultiColumn::HeaderGradientSteps, R,
                                RurDropDown::gdVertical);
    }
  } else if (!Selected) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Back);
    C->Pen()->SetColor(Back);
    C->Pen()->SetWidth(1);
    C->FillRect(R);
  } else if (D) {
    D->DrawSelectionBackground(C, R, Back, Part);
  }
  // Lines: the data grid's own width, the header's one pixel.
  const TGridOptions O = Options();
  const int32_t LineW = Header ? 1 : FGridLineWidth;
  if (LineW > 0) {
    // Moves a wide pen inwards so that its stroke stays by the cell's edge: width 1 gives 1, so
    // the line runs at Bottom - 1, and width 3 gives 2.
    const int32_t Half = (LineW + 1) / 2;
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(LineW);
    C->Pen()->SetColor(Header ? FFixedLineColor : FLineColor);
    if (O & GridOptionBit(Header ? goFixedHorzLine : goHorzLine)) {
      C->MoveTo(R.Left, R.Bottom - Half);
      C->LineTo(R.Right, R.Bottom - Half);
    }
    if (O & GridOptionBit(Header ? goFixedVertLine : goVertLine)) {
      // Turned about the width, a line one pixel further right lands on
      // the cell's own edge.
      const int32_t X = R.Right - Half + (UseRightToLeftAlignment() ? 1 : 0);
      C->MoveTo(X, R.Top);
      C->LineTo(X, R.Bottom);
    }
  }
  // Image and text keep clear of the lines just drawn along the edges.
  const int32_t Shrink = FGridLineWidth;
  R = TRect{R.Left + Shrink, R.Top + Shrink, R.Right - Shrink, R.Bottom - Shrink};
  int32_t TextLeft = R.Left + 2;
  if (ImageIndex >= 0 && FImages) {
    const int32_t IH = FImages->Height();
    // Centres the image in the row: 16 high in a space of 20 starts 2 pixels down. One as high as
    // the space or higher starts at the top, so its upper part stays visible.
    const int32_t Top = IH < R.Height() ? R.Top + (R.Height() - IH) / 2 : R.Top;
    FImages->Draw(C, R.Left + 2, Top, ImageIndex, true);
    TextLeft = R.Left + 2 + FImages->Width() + 4;
  }
  if (Text.isEmpty())
    return;
  if (Selected && D)
    C->Font()->SetColor(D->SelectionTextColor());
  if (Header)
    C->Font()->Assign(FHeaderFont.get());
  C->Brush()->SetStyle(bsClear);
  const int32_t WasMode = C->SetBkMode(TRANSPARENT);
  // The canvas is shared by the cells, so the background mode is put back for whoever draws next.
  const auto Restore = qScopeGuard([C, WasMode] { C->SetBkMode(WasMode); });
  uint32_t Flags = DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER;
  Flags |= Wrap ? (DT_WORDBREAK | DT_EDITCONTROL) : DT_SINGLELINE;
  if (Align == taRightJustify)
    Flags |= DT_RIGHT;
  else if (Align == taCenter)
    Flags |= DT_CENTER;
  if (Ellipsis)
    Flags |= DT_END_ELLIPSIS;
  TRect T{TextLeft, R.Top, R.Right, R.Bottom};
  C->DrawText(Text, T, Flags);
}

void TRurColGrid::SelectionChanged()
{
  if (OnSelect)
    OnSelect(this);
}

void TRurColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // Set before the base moves the row, so that a window closing during the press already counts
  // the row as chosen.
  FConfirmSelection = true;
  TStringGrid::MouseDown(Button, Shift, X, Y);
  // A press on a partly shown row or column scrolls it in; it must not
  // start a range selection that follows the mouse.
  SetGridState(gsNormal);
}

void TRurColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TStringGrid::MouseUp(Button, Shift, X, Y);
  int32_t C = -1, R = -1;
  MouseToCell(X, Y, C, R);
  // Released over the header or outside the cells, where the row is 0 or stays -1, the mouse
  // chooses nothing and the window remains open.
  if (R >= FixedRows())
    SelectionChanged();
}

void TRurColGrid::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TStringGrid::MouseMove(Shift, X, Y);
  if (!FHoverSelect)
    return;
  int32_t C = -1, R = -1;
  MouseToCell(X, Y, C, R);
  // Hovering moves the row when the mouse enters another one. Skipping the current row avoids a
  // new selection event at each pixel.
  if (R >= FixedRows() && C >= 0 && R != Row())
    SetRow(R);
}

bool TRurColGrid::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
  // Both flags are needed: this one keeps GridSelectCell from choosing the item during the scroll,
  // and the cleared confirmation keeps DoHideDropDown from choosing it later. The guard ends the
  // first with the call, while the second lasts until a key or a mouse press.
  FMouseWheelSelection = true;
  FConfirmSelection = false;
  const auto Done = qScopeGuard([this] { FMouseWheelSelection = false; });
  return TStringGrid::DoMouseWheelDown(Shift, MousePos);
}

bool TRurColGrid::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos)
{
  FMouseWheelSelection = true;
  FConfirmSelection = false;
  const auto Done = qScopeGuard([this] { FMouseWheelSelection = false; });
  return TStringGrid::DoMouseWheelUp(Shift, MousePos);
}

void TRurColGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
  FConfirmSelection = true;
  // Copied because the handlers run by the base may set Key to 0, and Return must still be
  // recognised afterwards.
  const uint16_t Pressed = Key;
  TStringGrid::KeyDown(Key, Shift);
  if (Pressed == VK_RETURN)
    SelectionChanged();
}

// ---------------------------------------------------------------------------
// TRurMultiColumnDropDown

TRurMultiColumnDropDown::TRurMultiColumnDropDown(TComponent* AOwner) : TRurTableDropDown(AOwner)
{
  // Made before the window, since CreateDropDownForm stops short of creating the grid while there
  // are no items to serve.
  FItems = std::make_unique<TDropDownItems>(this);
  CreateDropDownForm();
  SetDropDownColor(0xFFFFFF);
  SetDropDownHeight(200);
  SetAutoSelect(true);
  SetSelectionColorStyle(scOffice2007);
}

TRurMultiColumnDropDown::~TRurMultiColumnDropDown()
{
  // The grid is a component of the drop-down and goes after this destructor has run. Its handlers
  // capture this, so they and the back pointer are taken away first.
  if (FRurColGrid) {
    FRurColGrid->OnSelectCell = nullptr;
    FRurColGrid->OnSelect = nullptr;
    FRurColGrid->OnKeyDown = nullptr;
    FRurColGrid->SetRurDropDown(nullptr);
  }
}

String TRurMultiColumnDropDown::ClassName() const { return QStringLiteral("TRurMultiColumnDropDown"); }

void TRurMultiColumnDropDown::SetLookupColumn(int32_t Value)
{
  // Emptied first, so that lines of the former column are not left among those of the new one.
  FLookupItems->Clear();
  FLookupColumn = Value;
  UpdateLookupList();
}

void TRurMultiColumnDropDown::SetItemIndex(int32_t Value)
{
  // An index past the end is ignored and the old choice stays. A negative one is accepted and
  // means no item, with empty text. With a negative lookup column the index is stored but the text
  // is empty as well.
  if (Value >= FItems->Count())
    return;
  FItemIndex = Value;
  if (Value >= 0 && FLookupColumn >= 0)
    SetText(FItems->Items(Value)->Line(FLookupColumn));
  else
    SetText(String());
}

int32_t TRurMultiColumnDropDown::GetItemIndex(const String& Value) const
{
  // An item without the lookup line counts as empty, as the painting shows it.
  for (int32_t I = 0; I < FItems->Count(); ++I)
    if (FItems->Items(I)->Line(FLookupColumn) == Value)
      return I;
  return -1;
}

// Finds the first item whose lookup line begins with Value, ignoring case unless FCaseSensitive is
// set. Text and Index are reset first, so on failure the caller gets empty text and -1. An empty
// Value is refused, because it would match the first item.
bool TRurMultiColumnDropDown::LookupInColumn(const String& Value, String& Text, int32_t& Index) const
{
  Index = -1;
  Text.clear();
  const String Key = RurDropDownTable::LookupCase(Value, FCaseSensitive);
  if (!FRurColGrid || Key.isEmpty())
    return false;
  Index = FirstItemStartingWith(Key, Text);
  return Index >= 0;
}

int32_t TRurMultiColumnDropDown::DoKeyLookup(char16_t Key)
{
  if (LookupBackspace(Key))
    return -1;
  String Text;
  int32_t Index = -1;
  // Tries the letters collected so far. With "ber" and the item "Berlin" the edit shows the whole
  // line and characters 3 to 6 are selected, marking what was not typed.
  if (LookupInColumn(FLookupEntry, Text, Index)) {
    FItemIndex = Index;
    WriteText(Text);
    SetSelection(ValueStart() + static_cast<int32_t>(Text.size()),
                 ValueStart() + static_cast<int32_t>(std::min(FLookupEntry.size(), Text.size())));
    return Index;
  }
  // The collected letters match nothing, so the key alone starts a new search: if no item begins
  // with "bx", the first one beginning with "x" is taken and "x" becomes the entry.
  if (LookupInColumn(String(QChar(Key)), Text, Index)) {
    FItemIndex = Index;
    WriteText(Text);
    FLookupEntry = String(QChar(Key));
    return Index;
  }
  FLookupEntry.clear();
  return -1;
}

void TRurMultiColumnDropDown::SyncColWidths()
{
  if (FColumnSizeWithDropDown && FRurColGrid && FDropDownForm && FColumns->Count() > 0)
    RurDropDownTable::FitColumnsToWindow(*FRurColGrid, FColumns.get(), FDropDownForm->Width());
}

void TRurMultiColumnDropDown::StepTo(int32_t Target)
{
  // A step past either end, or onto the current item, ends here, so OnSelect fires just for a real
  // change. SetItemIndex itself does not fire it.
  if (FItems->Count() == 0 || Target == FItemIndex || Target < 0 || Target >= FItems->Count())
    return;
  SetItemIndex(Target);
  FireNotify(OnSelect, this);
}

void TRurMultiColumnDropDown::SelectFirst() { StepTo(SteppedItemIndex(FItemIndex, FItems->Count(), isFirst)); }
void TRurMultiColumnDropDown::SelectLast() { StepTo(SteppedItemIndex(FItemIndex, FItems->Count(), isLast)); }
void TRurMultiColumnDropDown::SelectNext() { StepTo(SteppedItemIndex(FItemIndex, FItems->Count(), isNext)); }
void TRurMultiColumnDropDown::SelectPrevious() { StepTo(SteppedItemIndex(FItemIndex, FItems->Count(), isPrevious)); }
// Pages go by a fixed number of items, not by the rows in view, so they work the same with the
// window closed.
void TRurMultiColumnDropDown::SelectNextPage() { StepTo(PagedItemIndex(FItemIndex, FItems->Count(), ItemPageSize)); }
void TRurMultiColumnDropDown::SelectPrevPage() { StepTo(PagedItemIndex(FItemIndex, FItems->Count(), -ItemPageSize)); }

void TRurMultiColumnDropDown::Assign(TPersistent* Source)
{
  TRurCustomDropDown::Assign(Source);
  auto* S = dynamic_cast<TRurMultiColumnDropDown*>(Source);
  // Another kind of component gives what the base can take from it; the rest needs a source of
  // this class.
  if (!S)
    return;
  FCaseSensitive = S->FCaseSensitive;
  FDropDownAutoWidth = S->FDropDownAutoWidth;
  FDropDownRowHeight = S->FDropDownRowHeight;
  FLineColor = S->FLineColor;
  FFixedLineColor = S->FFixedLineColor;
  FColumnSizing = S->FColumnSizing;
  FColumnSizeWithDropDown = S->FColumnSizeWithDropDown;
  FColumns->Assign(S->FColumns.get());
  FHeaderColor = S->FHeaderColor;
  FHeaderColorTo = S->FHeaderColorTo;
  FHeaderHeight = S->FHeaderHeight;
  FHeaderFont->Assign(S->FHeaderFont.get());
  FLookupColumn = S->FLookupColumn;
  FSelectionTextColor = S->FSelectionTextColor;
  FItems->Assign(S->FItems.get());
  // Copied as a plain index, after the items it refers to. SetItemIndex is not used, so the edit's
  // text is not rewritten from the lookup line.
  FItemIndex = S->FItemIndex;
}

void TRurMultiColumnDropDown::Loaded()
{
  TRurCustomDropDown::Loaded();
  // Built once the properties have been read, when both the items and the lookup column are known.
  UpdateLookupList();
}

// ---------------------------------------------------------------------------
// Typing in the edit

void TRurMultiColumnDropDown::Change()
{
  FItemChange = false;
  TRurCustomDropDown::Change();
}

// Completes what was typed after the key is let go, when the edit already holds the new character.
// The first lookup entry beginning with the text before the caret supplies the rest, which is left
// selected so that the next letter replaces it.
void TRurMultiColumnDropDown::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (!(Key == VK_RETURN && FReturnIsTab))
    TRurCustomDropDown::KeyUp(Key, Shift);
  // A key let go in the open list was looked up there already: completing
  // the text again would make the whole completed line the lookup entry,
  // and the list's next letter would find nothing.
  if (Key == VK_BACK || FListKeyUp)
    return;
  const String Text = GetText();
  SetModified(!Text.isEmpty());
  // The edit's caret counts from the start of its whole content, the value from ValueStart. The
  // clamp keeps a caret outside the value from cutting at an impossible place.
  const int32_t Caret = std::clamp(SelStart() - ValueStart(), 0, static_cast<int32_t>(Text.size()));
  const String Typed = Text.left(Caret);
  const String Key2 = RurDropDownTable::LookupCase(Typed, FCaseSensitive);
  if (FLookupItems->Count() > 0) {
    // Nothing before the caret completes nothing: every entry begins with
    // the empty text, and a field selected whole or emptied would fill
    // itself with the first item at every key.
    for (int32_t I = 0; !Key2.isEmpty() && I < FLookupItems->Count(); ++I) {
      const String& Entry = FLookupItems->Strings(I);
      if (!RurDropDownTable::LookupCase(Entry, FCaseSensitive).startsWith(Key2))
        continue;
      FItemIndex = I;
      FItemIdx = I;
      FItemSel = static_cast<int32_t>(Typed.size());
      FItemChange = true;
      // The typed letters keep their case and the entry adds its tail: "be" and "Berlin" give
      // "berlin", with the "rlin" selected.
      const String Completed = Typed + Entry.mid(Typed.size()).left(RurMultiColumn::MultiColumnCompletionMax);
      WriteText(Completed);
      FLookupEntry = Completed;
      SetSelection(ValueStart() + static_cast<int32_t>(Completed.size()), ValueStart() + FItemSel);
      // The grid only follows: its row choosing an item would write the
      // stored line over what was typed and completed.
      if (FRurColGrid && I + 1 < FRurColGrid->RowCount()) {
        // The former value is put back rather than false, so that a key let go while the window is
        // being opened does not end that state early.
        const bool Was = std::exchange(FShowing, true);
        const auto Done = qScopeGuard([this, Was] { FShowing = Was; });
        FRurColGrid->SetRow(I + 1);
      }
      return;
    }
    if (!Typed.isEmpty()) {
      // No entry fits: text behind the caret, such as the tail of an earlier completion, is
      // dropped and the caret stays where the typing stopped.
      WriteText(Typed);
      SetSelection(ValueStart() + Caret, ValueStart() + Caret);
    }
  }
  TakeCompletedItem();
}

void TRurMultiColumnDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (FLookupColumn < 0 || FItems->Count() == 0) {
    TRurCustomDropDown::KeyDown(Key, Shift);
    return;
  }
  // Goes before the base, which may use up Return on its own account.
  ReturnChoosesLookupItem(Key);
  TRurCustomDropDown::KeyDown(Key, Shift);
  // If Escape is still there after the base's handling, the item from the last opening comes back,
  // together with its text.
  if (Key == VK_ESCAPE)
    SetItemIndex(FOrgIndex);
}

void TRurMultiColumnDropDown::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  // The base may clear Key, so stepping goes by the key as it was pressed. Disabled, read-only and
  // Alt cases leave the item alone.
  const uint16_t Pressed = Key;
  TRurCustomDropDown::WMKeyDown(Key, Shift);
  if (!Enabled() || (Shift & ssAlt) || ReadOnly())
    return;
  StepByKey(Pressed, !FEditorEnabled);
}

// ---------------------------------------------------------------------------
// Dropping down

void TRurMultiColumnDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  if (!FItems || !FDropDownForm)
    return;
  // The grid is made once for each window and the settings below are applied again on later calls;
  // OnDestroyDropDownForm clears the pointer so that a new window gets a new grid.
  if (!FRurColGrid) {
    FRurColGrid = new TRurColGrid(this);
    FRurColGrid->SetParent(FDropDownForm->Body());
  }
  FRurColGrid->SetRurDropDown(this);
  FRurColGrid->SetBounds(0, 0, FRurColGrid->Width(), RurMultiColumn::MultiColumnGridHeight);
  FRurColGrid->SetColor(FDropDownColor);
  FRurColGrid->SetDoubleBuffered(true);
}

void TRurMultiColumnDropDown::SetCenterControl()
{
  // Names the grid as the window's control before the base places it.
  SetControl(FRurColGrid);
  TRurCustomDropDown::SetCenterControl();
}

void TRurMultiColumnDropDown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  if (!FDropDownForm || !FRurColGrid)
    return;
  FDropDownForm->FCancelOnDeActivate = false;
  // Stays set beyond this method: the rows set from here until the window is up are not choices.
  // The guard in DoShowDropDown clears it.
  FShowing = true;
  TRurColGrid* G = FRurColGrid;
  G->Initialize(this);
  G->SetOptions(G->Options() | GridOptionBit(goThumbTracking));
  G->SetColor(FDropDownColor);
  G->OnSelectCell = [this](TObject*, int32_t C, int32_t R, bool& Can) { GridSelectCell(C, R, Can); };
  G->OnSelect = [this](TObject* S) { GridSelect(S); };
  G->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) { GridKeyDown(Key); };
  const int32_t Row = FItemIndex + 1;
  // Item 4 gives row 5. No item gives 0, the header row, which cannot be current, so the first
  // data row is used, as for an index beyond the list.
  G->SetRow(Row < G->FixedRows() || Row >= G->RowCount() ? 1 : Row);
  // The item to return to when the window is cancelled.
  FOldItemIndex = FItemIndex;
}

void TRurMultiColumnDropDown::DoShowDropDown()
{
  if (!Enabled() || ReadOnly())
    return;
  FOrgIndex = FItemIndex;
  // Set up before the base call, which runs BeforeDropDown, so FShowing is cleared on the early
  // return below too.
  const auto Done = qScopeGuard([this] { FShowing = false; });
  TRurCustomDropDown::DoShowDropDown();
  TRurColGrid* G = FRurColGrid;
  if (!G || !FDropDownForm || !FDropDownForm->Visible())
    return;
  // The base bound the grid's keys to its own routing; the drop-down's
  // Return and Escape handling goes first.
  RouteListKeys();
  G->SetHoverSelect(FHoverSelect);
  SyncColWidths();
  if (G->RowCount() > 1) {
    int32_t Row = FItemIndex + 1;
    if (FItemIndex < 0 || Row >= G->RowCount())
      Row = 1;
    G->SetRow(Row);
    const int32_t Visible = std::max(1, G->VisibleRowCount());
    // Brings the row into view at the bottom: row 12 with 8 rows visible makes row 5 the top one.
    // The header row is not allowed as the top, hence the lower limit.
    if (Row < G->TopRow() || Row >= G->TopRow() + Visible)
      G->SetTopRow(std::max(G->FixedRows(), Row - Visible + 1));
  }
}

TStringGrid* TRurMultiColumnDropDown::ListGrid() const { return FRurColGrid; }

int32_t TRurMultiColumnDropDown::ListDesiredWidth() const { return FRurColGrid ? FRurColGrid->GetDesiredWidth() : 0; }

void TRurMultiColumnDropDown::AdaptDropDownSize(int32_t& Height)
{
  // Height is rounded to suit the rows unless the user may size the window, whose own height then
  // stands.
  if (!FDropDownSizeable)
    Height = SnappedWindowHeight(Height, 2);
}

// ---------------------------------------------------------------------------
// Choosing and closing

void TRurMultiColumnDropDown::GridSelectCell(int32_t, int32_t ARow, bool&)
{
  // Rows moved by the wheel or by code are not choices; arrow keys and clicks are, and update the
  // edit while the window is still open.
  if (FRurColGrid->MouseWheelSelection() || FShowing)
    return;
  SetItemIndex(ARow - 1);
}

void TRurMultiColumnDropDown::GridSelect(TObject*)
{
  // Without confirmation the row was last moved by the wheel, so the item stays. OnSelect comes
  // last, when the item is stored and the window closed, so its handler sees the final state.
  if (FRurColGrid->ConfirmSelection())
    SetItemIndex(FRurColGrid->Row() - 1);
  DoHideDropDown(false);
  FireNotify(OnSelect, this);
}

// The list goes with the window.
void TRurMultiColumnDropDown::OnDestroyDropDownForm()
{
  TRurTableDropDown::OnDestroyDropDownForm();
  FRurColGrid = nullptr;
}

void TRurMultiColumnDropDown::DoHideDropDown(bool Cancel)
{
  if (!FDropDownForm || !FDropDownForm->Visible()) {
    // With no window showing there is no row to take over and nothing to undo, so the base alone
    // deals with the call.
    TRurCustomDropDown::DoHideDropDown(Cancel);
    return;
  }
  TRurCustomDropDown::DoHideDropDown(Cancel);
  if (!Cancel) {
    // The grid's row is taken only after a key or a mouse press in it; a row reached by the wheel
    // does not become the item on closing.
    if (FRurColGrid && FRurColGrid->ConfirmSelection())
      SetItemIndex(FRurColGrid->Row() - 1);
    FOldItemIndex = FItemIndex;
  } else if (FItemIndex != FOldItemIndex) {
    // Moving through the rows had already changed the item and the text, so cancelling puts back
    // the item from the opening.
    SetItemIndex(FOldItemIndex);
  }
}

// ---------------------------------------------------------------------------
// Keys while the list has the focus

namespace RurMultiColumn {
// Tells the keys that move the row in the list. They are kept from the base's routing so that the
// grid alone acts on them; with Alt held they go to the base.
bool ListKey(uint16_t Key, TShiftState Shift)
{
  return !(Shift & ssAlt) && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN);
}
} // namespace RurMultiColumn

void TRurMultiColumnDropDown::OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!RurMultiColumn::ListKey(Key, Shift))
    TRurCustomDropDown::OnDropDownControlKeyDown(Key, Shift);
  if (Key == VK_TAB) {
    // Cleared so that Tab is used up here: it closes the window, keeps the choice and selects the
    // edit's text.
    Key = 0;
    HideDropDown(false);
    SelectAll();
  }
}

void TRurMultiColumnDropDown::OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift)
{
  if (RurMultiColumn::ListKey(Key, Shift))
    return;
  // Makes KeyUp stop before its completion, should the base pass the key on to it; the guard
  // limits this to the one call.
  FListKeyUp = true;
  const auto Done = qScopeGuard([this] { FListKeyUp = false; });
  TRurCustomDropDown::OnDropDownControlKeyUp(Key, Shift);
}

void TRurMultiColumnDropDown::OnDropDownControlKeyPress(char16_t& Key)
{
  TRurColGrid* G = FRurColGrid;
  if (!G || ListCharEndsLookup(Key) || (G->Options() & GridOptionBit(goEditing)))
    return;
  // Sets the item and the text by itself; what follows just makes the grid show it.
  const int32_t Found = DoKeyLookup(Key);
  if (Found < 0) {
    FLookupEntry.clear();
    return;
  }
  // Item 7 is row 8 under the one header row. A row out of view is scrolled to the top, one in
  // view leaves the scroll position alone.
  const int32_t Row = Found + G->FixedRows();
  const int32_t Visible = std::max(1, G->VisibleRowCount());
  if (Row >= G->TopRow() + Visible || Row < G->TopRow())
    G->SetTopRow(Row);
  // Moving the row would otherwise run SetItemIndex, which writes the text anew and loses the
  // selection that marks the completed part.
  FShowing = true;
  const auto Done = qScopeGuard([this] { FShowing = false; });
  G->SetCol(0);
  G->SetRow(Row);
}

// ---------------------------------------------------------------------------
// Styles

void TRurMultiColumnDropDown::SetComponentStyle(TZURStyle AStyle)
{
  // A style without a table row of its own leaves the selection colours
  // custom too.
  TRurCustomDropDown::SetSelectionColorStyle(scCustom);
  TRurTableDropDown::SetComponentStyle(AStyle);
}
