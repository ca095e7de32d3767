#include "grid/dropdown/RurMultiColumnDropDown.h"

#include "grid/base/rurutil.h"
#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/ItemStepping.h"

#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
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
#include <cmath>

namespace RurMultiColumn {

[[maybe_unused]] const TClassInfo& DropDownColumnClass = PublishClass<TDropDownColumn>(
    "TDropDownColumn", "TCollectionItem",
    {
        PropBool("Wordwrap", &TDropDownColumn::Wordwrap, &TDropDownColumn::SetWordwrap, false),
        PropInt("Width", &TDropDownColumn::Width, &TDropDownColumn::SetWidth, 80),
        PropBool("AutoSize", &TDropDownColumn::AutoSize, &TDropDownColumn::SetAutoSize, false),
        PropStr("Header", &TDropDownColumn::Header, &TDropDownColumn::SetHeader),
        PropColor("Color", &TDropDownColumn::Color, &TDropDownColumn::SetColor, 0xFFFFFF),
        PropBool("Ellipsis", &TDropDownColumn::Ellipsis, &TDropDownColumn::SetEllipsis, false),
    });
[[maybe_unused]] const TClassInfo& DropDownColumnsClass =
    PublishClass<TDropDownColumns>("TDropDownColumns", "TCollection");
[[maybe_unused]] const TClassInfo& DropDownItemClass = PublishClass<TDropDownItem>(
    "TDropDownItem", "TCollectionItem",
    {
        PropInt("ImageIndex", &TDropDownItem::ImageIndex, &TDropDownItem::SetImageIndex, -1),
        PropInt("Tag", &TDropDownItem::Tag, &TDropDownItem::SetTag, 0),
    });
[[maybe_unused]] const TClassInfo& DropDownItemsClass = PublishClass<TDropDownItems>("TDropDownItems", "TCollection");

// A completion carries at most this much of an entry's rest.
constexpr qsizetype MultiColumnCompletionMax = 255;
constexpr int32_t MultiColumnPageSize = 10;
constexpr int32_t MultiColumnGridHeight = 180;
constexpr int32_t HeaderGradientSteps = 80;

// The looks each component style gives the table. Colours left as clNone
// in a "keep" slot leave the value unchanged.
struct TTableStyle {
  TZURStyle Style;
  TColor Header, HeaderTo, HeaderFont;
  bool SetSelStyle;
  TSelectionColorStyle SelStyle;
  TColor SelColor; // clDefault: unchanged
  TColor SelText, Line, FixedLine;
};

constexpr TColor Keep = clDefault;

constexpr TTableStyle TableStyles[] = {
    {tsOffice2003Blue, 0xD68759, 0x933803, 0xFFFFFF, true, scOffice2007, Keep, 0x000000, 0x962D00, 0x962D00},
    {tsOffice2003Silver, 0xBDA4A5, 0x957475, Keep, true, scOffice2007, Keep, 0x000000, 0x947C7C, 0x947C7C},
    {tsOffice2003Olive, 0x82C0AF, 0x447A63, Keep, true, scOffice2007, Keep, 0x000000, 0x588060, 0x588060},
    {tsOffice2003Classic, 0x808080, 0x808080, Keep, true, scOffice2007, Keep, 0x000000, 0x808080, 0x808080},
    {tsOffice2007Luna, 0xFFEFE3, 0xFFD2AF, 0x723708, true, scOffice2007, Keep, 0x000000, 0xFFD2AF, 0xFFD2AF},
    {tsOffice2007Obsidian, 0xF2F1F0, 0xC9C2BD, 0x433C37, true, scOffice2007, Keep, 0x000000, 0x5C534C, 0x5C534C},
    {tsWindowsXP, clBtnFace, clBtnFace, 0x000000, true, scCustom, clHighlight, clHighlightText, 0xC0C0C0, 0x000000},
    {tsWhidbey, 0xEBEEEF, 0x7E9898, 0xFFFFFF, true, scOffice2007, Keep, 0x000000, 0x962D00, 0x962D00},
    {tsOffice2007Silver, 0xF8F7F6, 0xE8E0DB, 0x8B4215, true, scOffice2007, Keep, 0x000000, 0x74706F, 0x74706F},
    {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, 0x000000, true, scWindowsVista, Keep, 0x000000, 0xFCF2DA, 0xFCF2DA},
    {tsWindows7, 0xFDFBFA, 0xFDF3EB, 0x000000, true, scWindows7, Keep, 0x000000, 0xFBD6B8, 0xFBD6B8},
    {tsTerminal, clBtnFace, clBtnFace, 0x000000, true, scCustom, clHighlight, clHighlightText, 0x808080, 0x808080},
    {tsOffice2010Blue, 0xEDDBCD, clNone, 0x5B391E, true, scCustom, 0x6CD0FF, 0x000000, 0xEEDDCF, 0xEEDDCF},
    {tsOffice2010Silver, 0xEDE9E5, clNone, 0x5B391E, true, scCustom, 0x6CD0FF, 0x000000, 0xEEDDCF, 0xEEDDCF},
    {tsOffice2010Black, 0x828282, clNone, 0xD7D7D6, true, scCustom, 0x6CD0FF, 0x000000, 0xEEDDCF, 0xEEDDCF},
    {tsWindows8, 0xF7F6F5, clNone, 0x000000, true, scCustom, 0xF7E0C9, 0x000000, 0xE4E3E2, 0xE4E3E2},
    {tsWindows10, 0xF7F6F5, clNone, 0x000000, true, scCustom, 0xF7E0C9, 0x000000, 0xE4E3E2, 0xE4E3E2},
    {tsOffice2013White, 0xFFFFFF, clNone, 0x000000, false, scCustom, 0xFCE2C8, 0x000000, 0xD4D4D4, 0xD4D4D4},
    {tsOffice2013LightGray, 0xF6F6F6, clNone, 0x000000, false, scCustom, 0xFCE2C8, 0x000000, 0xC6C6C6, 0xC6C6C6},
    {tsOffice2013Gray, 0xE5E5E5, clNone, 0x000000, false, scCustom, 0xFCE2C8, 0x000000, 0xABABAB, 0xABABAB},
    {tsOffice2016White, 0xFFFFFF, clNone, 0x000000, false, scCustom, 0xE3BDA3, 0x000000, 0xD4D4D4, 0xD4D4D4},
    {tsOffice2016Gray, 0x444444, clNone, 0xF0F0F0, false, scCustom, 0xB2B2B2, 0x000000, 0x444444, 0x444444},
    {tsOffice2016Black, 0x444444, clNone, 0xFFFFFF, false, scCustom, 0x444444, 0xFFFFFF, 0x6A6A6A, 0x6A6A6A},
};

String LookupCase(const String& S, bool CaseSensitive) { return CaseSensitive ? S : AnsiUpperCase(S); }

} // namespace RurMultiColumn

// ---------------------------------------------------------------------------
// Columns and items

TDropDownColumn::TDropDownColumn(TCollection* ACollection)
    : TCollectionItem(ACollection), FFont(std::make_unique<TFont>())
{
}
TDropDownColumn::~TDropDownColumn() = default;
String TDropDownColumn::ClassName() const { return QStringLiteral("TDropDownColumn"); }
void TDropDownColumn::SetFont(const TFont* Value) { FFont->Assign(const_cast<TFont*>(Value)); }

void TDropDownColumn::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TDropDownColumn*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  FWordwrap = S->FWordwrap;
  FWidth = S->FWidth;
  FAutoSize = S->FAutoSize;
  FHeader = S->FHeader;
  FAlignment = S->FAlignment;
  FColor = S->FColor;
  FColumnType = S->FColumnType;
  FFont->Assign(S->FFont.get());
  FEllipsis = S->FEllipsis;
}

TDropDownColumns::TDropDownColumns(TPersistent* AOwner) : TCollection(ClassInfoFor<TDropDownColumn>()), FMyOwner(AOwner)
{
}
TDropDownColumns::~TDropDownColumns() = default;
String TDropDownColumns::ClassName() const { return QStringLiteral("TDropDownColumns"); }
TDropDownColumn* TDropDownColumns::Add() { return static_cast<TDropDownColumn*>(TCollection::Add()); }
TDropDownColumn* TDropDownColumns::Insert(int32_t Index)
{
  return static_cast<TDropDownColumn*>(TCollection::Insert(Index));
}
TDropDownColumn* TDropDownColumns::Items(int32_t Index) const
{
  return static_cast<TDropDownColumn*>(TCollection::Items(Index));
}
void TDropDownColumns::SetItems(int32_t Index, TDropDownColumn* Value) { TCollection::SetItems(Index, Value); }

TDropDownItem::TDropDownItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FText(std::make_unique<TStringList>())
{
}
TDropDownItem::~TDropDownItem() = default;
String TDropDownItem::ClassName() const { return QStringLiteral("TDropDownItem"); }
void TDropDownItem::SetText(const TStringList* Value) { FText->Assign(*Value); }
bool TDropDownItem::HasLine(int32_t Column) const { return Column >= 0 && Column < FText->Count(); }
String TDropDownItem::Line(int32_t Column) const { return HasLine(Column) ? FText->Strings(Column) : String(); }

void TDropDownItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TDropDownItem*>(Source);
  if (!S)
    return;
  FImageIndex = S->FImageIndex;
  FText->Assign(*S->FText);
  FTag = S->FTag;
}

TDropDownItems::TDropDownItems(TPersistent* AOwner) : TCollection(ClassInfoFor<TDropDownItem>()), FMyOwner(AOwner) {}
TDropDownItems::~TDropDownItems() = default;
String TDropDownItems::ClassName() const { return QStringLiteral("TDropDownItems"); }
TDropDownItem* TDropDownItems::Add() { return static_cast<TDropDownItem*>(TCollection::Add()); }
TDropDownItem* TDropDownItems::Insert(int32_t Index) { return static_cast<TDropDownItem*>(TCollection::Insert(Index)); }
TDropDownItem* TDropDownItems::Items(int32_t Index) const
{
  return static_cast<TDropDownItem*>(TCollection::Items(Index));
}
void TDropDownItems::SetItems(int32_t Index, TDropDownItem* Value) { TCollection::SetItems(Index, Value); }

int32_t TDropDownItems::IndexInColumn(int32_t Column, const String& Value) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (Items(I)->HasLine(Column) && Items(I)->Line(Column) == Value)
      return I;
  return -1;
}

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
  SetDefaultDrawing(false);
  SetGridLineWidth(0);
  SetBorderStyle(bsNone);
}
TRurColGrid::~TRurColGrid() = default;
String TRurColGrid::ClassName() const { return QStringLiteral("TRurColGrid"); }

uint32_t TRurColGrid::WMGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB; }

void TRurColGrid::SetOwnGridLineWidth(int32_t Value)
{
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

bool TRurColGrid::OnDropDownWindow() const { return FRurDropDown && FRurDropDown->DropDownForm(); }

void TRurColGrid::Initialize(TRurMultiColumnDropDown* D)
{
  FRurDropDown = D;
  FColumns->Assign(D->Columns());
  const int32_t Cols = std::max(1, FColumns->Count());
  SetColCount(Cols);
  SetRowCount(std::max(2, D->Items()->Count() + 1));
  SetFixedRows(1);
  SetRow(1);
  for (int32_t C = 0; C < FColumns->Count(); ++C)
    SetColWidths(C, FColumns->Items(C)->Width());
  FLineColor = D->LineColor();
  FFixedLineColor = D->FixedLineColor();
  FHeaderColor = D->HeaderColor();
  FHeaderColorTo = D->HeaderColorTo();
  FHeaderHeight = D->HeaderHeight();
  FHeaderFont->Assign(D->HeaderFont());
  if (FImages != D->Images()) {
    if (FImages)
      FImages->RemoveFreeNotification(this);
    FImages = D->Images();
    if (FImages)
      FImages->FreeNotification(this);
  }
  TGridOptions O = Options() & ~GridOptionBit(goColSizing);
  if (D->ColumnSizing())
    O |= GridOptionBit(goColSizing);
  SetOptions(O);
  AutoSizeColumns();
  SetDefaultRowHeight(D->DropDownRowHeight());
  DoWordWrap();
  SetRowHeights(0, std::max(1, FHeaderHeight));
}

int32_t TRurColGrid::VisibleDataRows() const
{
  const int32_t RowH = std::max(1, DefaultRowHeight());
  return std::max(0, (ClientRect().Height() - RowHeights(0)) / RowH);
}

int32_t TRurColGrid::GetDesiredWidth() const
{
  int32_t W = 0;
  for (int32_t C = 0; C < ColCount(); ++C)
    W += ColWidths(C);
  constexpr int32_t GridBorder = 0;
  W += 2 * GridBorder;
  if (RowCount() - FixedRows() > VisibleDataRows())
    W += TScrollBox::ScrollBarWidth();
  return W;
}

int32_t TRurColGrid::ImageWidthFor(const TDropDownColumn* C, const TDropDownItem* Item) const
{
  if (C->ColumnType() == ctImage && Item->HasLine(C->Index()) && Item->ImageIndex() >= 0 && FImages)
    return FImages->Width() + 4;
  return 0;
}

void TRurColGrid::AutoSizeColumn(int32_t Index)
{
  if (!OnDropDownWindow() || Index < 0 || Index >= FColumns->Count())
    return;
  const TDropDownItems* Items = FRurDropDown->Items();
  if (Items->Count() == 0)
    return;
  TDropDownColumn* Col = FColumns->Items(Index);
  // Measured with the list's own canvas, which shares the window's device.
  TCanvas* C = Canvas();
  C->Font()->Assign(Col->Font());
  int32_t W = Col->Header().isEmpty() ? 0 : C->TextWidth(Col->Header()) + 6;
  for (int32_t I = 0; I < Items->Count(); ++I) {
    const TDropDownItem* Item = Items->Items(I);
    int32_t Candidate = ImageWidthFor(Col, Item);
    const String T = Item->Line(Index);
    if (!T.isEmpty())
      Candidate += C->TextWidth(T) + 6;
    W = std::max(W, Candidate);
  }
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

void TRurColGrid::DoWordWrap()
{
  bool Any = false;
  for (int32_t I = 0; I < FColumns->Count(); ++I)
    Any = Any || FColumns->Items(I)->Wordwrap();
  if (!Any || !OnDropDownWindow())
    return;
  const TDropDownItems* Items = FRurDropDown->Items();
  // Measured with the list's own canvas, which shares the window's device.
  TCanvas* C = Canvas();
  for (int32_t I = 0; I < Items->Count() && I + 1 < RowCount(); ++I) {
    const TDropDownItem* Item = Items->Items(I);
    int32_t H = 24;
    for (int32_t Ci = 0; Ci < FColumns->Count(); ++Ci) {
      const TDropDownColumn* Col = FColumns->Items(Ci);
      if (!Col->Wordwrap())
        continue;
      if (ImageWidthFor(Col, Item) > 0)
        H = std::max(H, FImages->Height() + 6);
      C->Font()->Assign(Col->Font());
      TRect R{0, 0, Col->Width(), 0};
      C->DrawText(Item->Line(Ci), R, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
      H = std::max(H, R.Height() + 6);
    }
    SetRowHeights(I + 1, H);
  }
}

void TRurColGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState)
{
  TRurMultiColumnDropDown* D = FRurDropDown;
  TCanvas* C = Canvas();
  if (D && D->OnDropDownDrawItem) {
    D->OnDropDownDrawItem(D, ACol, ARow, C, ARect);
    return;
  }
  TGradientPart Part = gpFull;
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
  if (D && D->OnDropDownGetItemText)
    D->OnDropDownGetItemText(D, ACol, ARow, Text);
  TRect R = ARect;
  if (Header) {
    Text = ACol < FColumns->Count() ? FColumns->Items(ACol)->Header() : String();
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
    const int32_t Half = (LineW + 1) / 2;
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(LineW);
    C->Pen()->SetColor(Header ? FFixedLineColor : FLineColor);
    if (O & GridOptionBit(Header ? goFixedHorzLine : goHorzLine)) {
      C->MoveTo(R.Left, R.Bottom - Half);
      C->LineTo(R.Right, R.Bottom - Half);
    }
    if (O & GridOptionBit(Header ? goFixedVertLine : goVertLine)) {
      C->MoveTo(R.Right - Half, R.Top);
      C->LineTo(R.Right - Half, R.Bottom);
    }
  }
  const int32_t Shrink = FGridLineWidth;
  R = TRect{R.Left + Shrink, R.Top + Shrink, R.Right - Shrink, R.Bottom - Shrink};
  int32_t TextLeft = R.Left + 2;
  if (ImageIndex >= 0 && FImages) {
    const int32_t IH = FImages->Height();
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
  if (R >= FixedRows() && C >= 0 && R != Row())
    SetRow(R);
}

bool TRurColGrid::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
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
  if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN) && FRurDropDown) {
    PostKeyMessage(FRurDropDown, Key, false);
    return;
  }
  const uint16_t Pressed = Key;
  TStringGrid::KeyDown(Key, Shift);
  if (Pressed == VK_RETURN)
    SelectionChanged();
}

// ---------------------------------------------------------------------------
// TRurMultiColumnDropDown

TRurMultiColumnDropDown::TRurMultiColumnDropDown(TComponent* AOwner)
    : TRurCustomDropDown(AOwner), FHeaderFont(std::make_unique<TFont>()),
      FColumns(std::make_unique<TDropDownColumns>(this)), FItems(std::make_unique<TDropDownItems>(this)),
      FLookupItems(std::make_unique<TStringList>())
{
  FHeaderFont->SetColor(0x723708);
  CreateDropDownForm();
  SetDropDownColor(0xFFFFFF);
  SetDropDownHeight(200);
  SetAutoSelect(true);
  SetSelectionColorStyle(scOffice2007);
}

TRurMultiColumnDropDown::~TRurMultiColumnDropDown()
{
  if (FRurColGrid) {
    FRurColGrid->OnSelectCell = nullptr;
    FRurColGrid->OnSelect = nullptr;
    FRurColGrid->OnKeyDown = nullptr;
    FRurColGrid->SetRurDropDown(nullptr);
  }
}

String TRurMultiColumnDropDown::ClassName() const { return QStringLiteral("TRurMultiColumnDropDown"); }

void TRurMultiColumnDropDown::SetColumns(TDropDownColumns* Value) { FColumns->Assign(Value); }
void TRurMultiColumnDropDown::SetItems(TDropDownItems* Value) { FItems->Assign(Value); }
void TRurMultiColumnDropDown::SetHeaderFont(const TFont* Value) { FHeaderFont->Assign(const_cast<TFont*>(Value)); }

void TRurMultiColumnDropDown::SetLookupColumn(int32_t Value)
{
  FLookupItems->Clear();
  FLookupColumn = Value;
  UpdateLookupList();
}

int32_t TRurMultiColumnDropDown::GetRowCount() const { return FItems->Count(); }

void TRurMultiColumnDropDown::SetItemIndex(int32_t Value)
{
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

void TRurMultiColumnDropDown::UpdateLookupList()
{
  if (FLookupColumn < 0 || FItems->Count() == 0)
    return;
  FLookupItems->Clear();
  for (int32_t I = 0; I < FItems->Count(); ++I)
    FLookupItems->Add(FItems->Items(I)->Line(FLookupColumn));
}

bool TRurMultiColumnDropDown::LookupInColumn(const String& Value, String& Text, int32_t& Index) const
{
  Index = -1;
  Text.clear();
  const String Key = RurMultiColumn::LookupCase(Value, FCaseSensitive);
  if (!FRurColGrid || Key.isEmpty())
    return false;
  for (int32_t I = 0; I < FItems->Count(); ++I) {
    const String Line = FItems->Items(I)->Line(FLookupColumn);
    if (RurMultiColumn::LookupCase(Line, FCaseSensitive).startsWith(Key)) {
      Text = Line;
      Index = I;
      return true;
    }
  }
  return false;
}

// The control writes the text itself: no completion of it.
void TRurMultiColumnDropDown::WriteText(const String& Value) { SetTextDirect(Value); }

int32_t TRurMultiColumnDropDown::DoKeyLookup(char16_t Key)
{
  if (Key != 8 && Key != 9)
    FLookupEntry += QChar(Key);
  if (Key == 8) {
    if (SelLength() == 0) {
      FLookupEntry.chop(1);
      WriteText(FLookupEntry);
    } else {
      String T = GetText();
      const int32_t From = std::clamp(SelStart() - ValueStart(), 0, static_cast<int32_t>(T.size()));
      T.remove(From, SelLength());
      WriteText(T);
    }
    SetSelection(ValueEnd(), ValueEnd());
    return -1;
  }
  String Text;
  int32_t Index = -1;
  if (LookupInColumn(FLookupEntry, Text, Index)) {
    FItemIndex = Index;
    WriteText(Text);
    SetSelection(ValueStart() + static_cast<int32_t>(Text.size()),
                 ValueStart() + static_cast<int32_t>(std::min(FLookupEntry.size(), Text.size())));
    return Index;
  }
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
  TRurColGrid* G = FRurColGrid;
  if (!FColumnSizeWithDropDown || !G || !FDropDownForm || FColumns->Count() == 0)
    return;
  G->SetScrollBars(ssVertical);
  int32_t Total = 1;
  for (int32_t I = 0; I < FColumns->Count(); ++I)
    Total += FColumns->Items(I)->Width();
  int32_t Available = FDropDownForm->Width();
  if (G->RowCount() - G->FixedRows() > G->VisibleDataRows())
    Available -= TScrollBox::ScrollBarWidth();
  const double Factor = static_cast<double>(Available) / Total;
  double Carry = 0;
  for (int32_t I = 0; I < FColumns->Count() && I < G->ColCount(); ++I) {
    const double Scaled = Factor * FColumns->Items(I)->Width();
    const double Rounded = std::nearbyint(Scaled);
    Carry += Scaled - Rounded;
    if (Carry <= 1) {
      G->SetColWidths(I, static_cast<int32_t>(Rounded));
    } else {
      G->SetColWidths(I, static_cast<int32_t>(Rounded) + 1);
      Carry -= 1;
    }
  }
}

void TRurMultiColumnDropDown::StepTo(int32_t Target)
{
  if (FItems->Count() == 0 || Target == FItemIndex || Target < 0 || Target >= FItems->Count())
    return;
  SetItemIndex(Target);
  FireNotify(OnSelect, this);
}

void TRurMultiColumnDropDown::SelectFirst() { StepTo(SteppedItemIndex(FItemIndex, FItems->Count(), isFirst)); }
void TRurMultiColumnDropDown::SelectLast() { StepTo(SteppedItemIndex(FItemIndex, FItems->Count(), isLast)); }
void TRurMultiColumnDropDown::SelectNext() { StepTo(SteppedItemIndex(FItemIndex, FItems->Count(), isNext)); }
void TRurMultiColumnDropDown::SelectPrevious() { StepTo(SteppedItemIndex(FItemIndex, FItems->Count(), isPrevious)); }
void TRurMultiColumnDropDown::SelectNextPage()
{
  StepTo(FItemIndex < 0 ? 0 : std::min(FItemIndex + RurMultiColumn::MultiColumnPageSize, FItems->Count() - 1));
}
void TRurMultiColumnDropDown::SelectPrevPage()
{
  StepTo(FItemIndex < 0 ? 0 : std::max(FItemIndex - RurMultiColumn::MultiColumnPageSize, 0));
}

void TRurMultiColumnDropDown::Assign(TPersistent* Source)
{
  TRurCustomDropDown::Assign(Source);
  auto* S = dynamic_cast<TRurMultiColumnDropDown*>(Source);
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
  FItemIndex = S->FItemIndex;
}

void TRurMultiColumnDropDown::Loaded()
{
  TRurCustomDropDown::Loaded();
  UpdateLookupList();
}

// ---------------------------------------------------------------------------
// Typing in the edit

void TRurMultiColumnDropDown::Change()
{
  FItemChange = false;
  TRurCustomDropDown::Change();
}

void TRurMultiColumnDropDown::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (!(Key == VK_RETURN && FReturnIsTab))
    TRurCustomDropDown::KeyUp(Key, Shift);
  if (Key == VK_BACK)
    return;
  const String Text = GetText();
  SetModified(!Text.isEmpty());
  const int32_t Caret = std::clamp(SelStart() - ValueStart(), 0, static_cast<int32_t>(Text.size()));
  const String Typed = Text.left(Caret);
  const String Key2 = RurMultiColumn::LookupCase(Typed, FCaseSensitive);
  if (FLookupItems->Count() > 0) {
    for (int32_t I = 0; I < FLookupItems->Count(); ++I) {
      const String& Entry = FLookupItems->Strings(I);
      if (!RurMultiColumn::LookupCase(Entry, FCaseSensitive).startsWith(Key2))
        continue;
      FItemIndex = I;
      FItemIdx = I;
      FItemSel = static_cast<int32_t>(Typed.size());
      FItemChange = true;
      const String Completed = Typed + Entry.mid(Typed.size()).left(RurMultiColumn::MultiColumnCompletionMax);
      WriteText(Completed);
      FLookupEntry = Completed;
      SetSelection(ValueStart() + static_cast<int32_t>(Completed.size()), ValueStart() + FItemSel);
      if (FRurColGrid && I + 1 < FRurColGrid->RowCount())
        FRurColGrid->SetRow(I + 1);
      return;
    }
    if (!Typed.isEmpty()) {
      WriteText(Typed);
      SetSelection(ValueStart() + Caret, ValueStart() + Caret);
    }
  }
  if (FItemChange) {
    SetItemIndex(FItemIdx);
    FItemChange = false;
  }
}

void TRurMultiColumnDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (FLookupColumn < 0 || FItems->Count() == 0) {
    TRurCustomDropDown::KeyDown(Key, Shift);
    return;
  }
  if (Key == VK_RETURN && !ReadOnly()) {
    const int32_t I = FLookupItems->IndexOf(GetText());
    if (I >= 0) {
      WriteText(FLookupItems->Strings(I));
      SetItemIndex(I);
      Change();
      if (FReturnIsTab) {
        PostKeyMessage(this, VK_TAB, false);
        Key = 0;
      }
    }
  }
  TRurCustomDropDown::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE)
    SetItemIndex(FOrgIndex);
}

void TRurMultiColumnDropDown::KeyPress(char16_t& Key)
{
  if (Key == 13 && FReturnIsTab) {
    Key = 0;
    return;
  }
  TRurCustomDropDown::KeyPress(Key);
}

void TRurMultiColumnDropDown::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  const uint16_t Pressed = Key;
  TRurCustomDropDown::WMKeyDown(Key, Shift);
  if (!Enabled() || (Shift & ssAlt) || ReadOnly())
    return;
  switch (Pressed) {
  case VK_PRIOR:
    SelectPrevPage();
    break;
  case VK_NEXT:
    SelectNextPage();
    break;
  case VK_END:
    if (!FEditorEnabled)
      SelectLast();
    break;
  case VK_HOME:
    if (!FEditorEnabled)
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

void TRurMultiColumnDropDown::HandleMouseWheelDown()
{
  TRurCustomDropDown::HandleMouseWheelDown();
  SelectNext();
}

void TRurMultiColumnDropDown::HandleMouseWheelUp()
{
  TRurCustomDropDown::HandleMouseWheelUp();
  SelectPrevious();
}

// ---------------------------------------------------------------------------
// Dropping down

void TRurMultiColumnDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  if (!FItems || !FDropDownForm)
    return;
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
  SetControl(FRurColGrid);
  TRurCustomDropDown::SetCenterControl();
}

void TRurMultiColumnDropDown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  if (!FDropDownForm || !FRurColGrid)
    return;
  FDropDownForm->FCancelOnDeActivate = false;
  FShowing = true;
  TRurColGrid* G = FRurColGrid;
  G->Initialize(this);
  G->SetOptions(G->Options() | GridOptionBit(goThumbTracking));
  G->SetColor(FDropDownColor);
  G->OnSelectCell = [this](TObject*, int32_t C, int32_t R, bool& Can) { GridSelectCell(C, R, Can); };
  G->OnSelect = [this](TObject* S) { GridSelect(S); };
  G->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { GridKeyDown(Key, Shift); };
  const int32_t Row = FItemIndex + 1;
  G->SetRow(Row < G->FixedRows() || Row >= G->RowCount() ? 1 : Row);
  FOldItemIndex = FItemIndex;
}

void TRurMultiColumnDropDown::DoShowDropDown()
{
  if (!Enabled() || ReadOnly())
    return;
  FOrgIndex = FItemIndex;
  const auto Done = qScopeGuard([this] { FShowing = false; });
  TRurCustomDropDown::DoShowDropDown();
  TRurColGrid* G = FRurColGrid;
  if (!G || !FDropDownForm || !FDropDownForm->Visible())
    return;
  // The base bound the grid's keys to its own routing; the drop-down's
  // Return and Escape handling goes first.
  G->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
    GridKeyDown(Key, Shift);
    if (Key != 0)
      OnDropDownControlKeyDown(Key, Shift);
  };
  G->SetHoverSelect(FHoverSelect);
  SyncColWidths();
  if (G->RowCount() > 1) {
    int32_t Row = FItemIndex + 1;
    if (FItemIndex < 0 || Row >= G->RowCount())
      Row = 1;
    G->SetRow(Row);
    const int32_t Visible = std::max(1, G->VisibleRowCount());
    if (Row < G->TopRow() || Row >= G->TopRow() + Visible)
      G->SetTopRow(std::max(G->FixedRows(), Row - Visible + 1));
  }
}

void TRurMultiColumnDropDown::UpdateDropDownSize()
{
  if (FRurColGrid && FRurColGrid->Align() != alClient)
    FControlExtent = TPoint{FRurColGrid->Width(), FRurColGrid->Height()};
  TRurCustomDropDown::UpdateDropDownSize();
  if (!FDropDownAutoWidth || !FDropDownForm || !FRurColGrid)
    return;
  TRurColGrid* G = FRurColGrid;
  G->SetAlign(alNone);
  const int32_t W = G->GetDesiredWidth();
  G->SetWidth(W);
  FDropDownForm->SetWidth(W + 2 * FDropDownBorderWidth);
  G->SetAlign(alClient);
}

void TRurMultiColumnDropDown::AdaptDropDownSize(int32_t& Height)
{
  if (FDropDownSizeable)
    return;
  // A row height of 0 would divide by zero; such rows take no room.
  if (FDropDownRowHeight <= 0)
    return;
  int32_t Bars = 0;
  if (FDropDownHeader->Visible())
    Bars += FDropDownHeader->Height();
  if (FDropDownFooter->Visible())
    Bars += FDropDownFooter->Height();
  const int32_t Fixed = Bars + FHeaderHeight + 2;
  Height = ((Height - Fixed) / FDropDownRowHeight) * FDropDownRowHeight + Fixed;
}

void TRurMultiColumnDropDown::OnDropDownSizing()
{
  TRurCustomDropDown::OnDropDownSizing();
  SyncColWidths();
}

// ---------------------------------------------------------------------------
// Choosing and closing

void TRurMultiColumnDropDown::GridSelectCell(int32_t, int32_t ARow, bool&)
{
  if (FRurColGrid->MouseWheelSelection() || FShowing)
    return;
  SetItemIndex(ARow - 1);
}

void TRurMultiColumnDropDown::GridSelect(TObject*)
{
  if (FRurColGrid->ConfirmSelection())
    SetItemIndex(FRurColGrid->Row() - 1);
  DoHideDropDown(false);
  FireNotify(OnSelect, this);
}

void TRurMultiColumnDropDown::GridKeyDown(uint16_t& Key, TShiftState)
{
  if (Key == VK_RETURN) {
    DoHideDropDown(false);
  } else if (Key == VK_ESCAPE) {
    DoHideDropDown(true);
    Key = 0;
  }
}

void TRurMultiColumnDropDown::DoHideDropDown(bool Cancel)
{
  if (!FDropDownForm || !FDropDownForm->Visible()) {
    TRurCustomDropDown::DoHideDropDown(Cancel);
    return;
  }
  TRurCustomDropDown::DoHideDropDown(Cancel);
  if (!Cancel) {
    if (FRurColGrid && FRurColGrid->ConfirmSelection())
      SetItemIndex(FRurColGrid->Row() - 1);
    FOldItemIndex = FItemIndex;
  } else if (FItemIndex != FOldItemIndex) {
    SetItemIndex(FOldItemIndex);
  }
}

// ---------------------------------------------------------------------------
// Keys while the list has the focus

namespace RurMultiColumn {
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
    Key = 0;
    HideDropDown(false);
    SelectAll();
  }
}

void TRurMultiColumnDropDown::OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift)
{
  if (!RurMultiColumn::ListKey(Key, Shift))
    TRurCustomDropDown::OnDropDownControlKeyUp(Key, Shift);
}

void TRurMultiColumnDropDown::OnDropDownControlKeyPress(char16_t& Key)
{
  TRurColGrid* G = FRurColGrid;
  if (!G || Key == 13 || Key == 27 || (G->Options() & GridOptionBit(goEditing)))
    return;
  const int32_t Found = DoKeyLookup(Key);
  if (Found < 0) {
    FLookupEntry.clear();
    return;
  }
  const int32_t Row = Found + G->FixedRows();
  const int32_t Visible = std::max(1, G->VisibleRowCount());
  if (Row >= G->TopRow() + Visible || Row < G->TopRow())
    G->SetTopRow(Row);
  FShowing = true;
  const auto Done = qScopeGuard([this] { FShowing = false; });
  G->SetCol(0);
  G->SetRow(Row);
}

// ---------------------------------------------------------------------------
// Styles

void TRurMultiColumnDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
  if (Value == scOffice2007) {
    FLineColor = 0xF1EDEB;
    FFixedLineColor = 0xD1BBA4;
  } else if (Value == scWindowsVista || Value == scWindows7) {
    FLineColor = 0xECECF0;
    FFixedLineColor = 0xD4D2D1;
  }
  TRurCustomDropDown::SetSelectionColorStyle(Value);
}

void TRurMultiColumnDropDown::SetComponentStyle(TZURStyle AStyle)
{
  TRurCustomDropDown::SetSelectionColorStyle(scCustom);
  TRurCustomDropDown::SetComponentStyle(AStyle);
  if (!FHeaderFont)
    return;
  for (const RurMultiColumn::TTableStyle& S : RurMultiColumn::TableStyles) {
    if (S.Style != AStyle)
      continue;
    FHeaderColor = S.Header;
    FHeaderColorTo = S.HeaderTo;
    if (S.HeaderFont != RurMultiColumn::Keep)
      FHeaderFont->SetColor(S.HeaderFont);
    if (S.SetSelStyle)
      SetSelectionColorStyle(S.SelStyle);
    if (S.SelColor != RurMultiColumn::Keep) {
      SetSelectionColor(S.SelColor);
      SetSelectionColorTo(S.SelColor);
    }
    FSelectionTextColor = S.SelText;
    FLineColor = S.Line;
    FFixedLineColor = S.FixedLine;
    return;
  }
}
