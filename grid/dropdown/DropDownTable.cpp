/*
 * Holds the data side of a drop-down table: the columns, the items with one text line per column,
 * the colours of each style, and the arithmetic for column widths and row heights. Columns and
 * items are collections whose typed accessors cast what the base collection returns. Text line N
 * of an item belongs to column N, and that index is the sole link between the two. The measuring
 * functions work on a canvas, the collections and callbacks passed in, so they keep no state, but
 * they leave the canvas with the font of the last column measured.
 */
#include "grid/dropdown/DropDownTable.h"

#include "platform/Canvas.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/ClassRegistry.h"
#include "platform/Graphics.h"
#include "platform/GraphicsTypes.h"
#include "platform/Published.h"
#include "platform/ScrollBox.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <algorithm>
#include <cmath>

namespace RurDropDownTable {

// Must stand before the column registration below, which uses it: objects in one source file are
// initialised in the order of their definitions.
const TEnumInfo ColumnTypeInfo("TColumnType", {"ctText", "ctImage"});

// Nothing here reads the reference; it exists so that the registration runs during static
// initialisation.
[[maybe_unused]] const TClassInfo& DropDownColumnClass = PublishClass<TDropDownColumn>(
    "TDropDownColumn", "TCollectionItem",
    {
        PropBool("Wordwrap", &TDropDownColumn::Wordwrap, &TDropDownColumn::SetWordwrap, false),
        PropInt("Width", &TDropDownColumn::Width, &TDropDownColumn::SetWidth, 80),
        PropBool("AutoSize", &TDropDownColumn::AutoSize, &TDropDownColumn::SetAutoSize, false),
        PropStr("Header", &TDropDownColumn::Header, &TDropDownColumn::SetHeader),
        PropEnum("Alignment", &TDropDownColumn::Alignment, &TDropDownColumn::SetAlignment, AlignmentInfo,
                 taLeftJustify),
        PropColor("Color", &TDropDownColumn::Color, &TDropDownColumn::SetColor, 0xFFFFFF),
        PropEnum("ColumnType", &TDropDownColumn::ColumnType, &TDropDownColumn::SetColumnType, ColumnTypeInfo, ctText),
        PropObj("Font", &TDropDownColumn::Font, &TDropDownColumn::SetFont),
        PropBool("Ellipsis", &TDropDownColumn::Ellipsis, &TDropDownColumn::SetEllipsis, false),
    });
[[maybe_unused]] const TClassInfo& DropDownColumnsClass =
    PublishClass<TDropDownColumns>("TDropDownColumns", "TCollection");
// Text is registered with a getter alone, unlike the other two properties.
[[maybe_unused]] const TClassInfo& DropDownItemClass = PublishClass<TDropDownItem>(
    "TDropDownItem", "TCollectionItem",
    {
        PropInt("ImageIndex", &TDropDownItem::ImageIndex, &TDropDownItem::SetImageIndex, -1),
        PropStrings("Text", &TDropDownItem::Text),
        PropInt("Tag", &TDropDownItem::Tag, &TDropDownItem::SetTag, 0),
    });
[[maybe_unused]] const TClassInfo& DropDownItemsClass = PublishClass<TDropDownItems>("TDropDownItems", "TCollection");

// The colour after the selection style is Keep in each row with a preset selection style; the
// scCustom rows name a colour of their own there.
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

const TTableStyle* FindTableStyle(TZURStyle AStyle)
{
  for (const TTableStyle& S : TableStyles)
    if (S.Style == AStyle)
      return &S;
  // Styles without a row, such as tsCustom, end here, so the result has to be tested before use.
  return nullptr;
}

// Both sides of a comparison must go through this with the same flag; folding just one of them
// would make lower-case text never match.
String LookupCase(const String& S, bool CaseSensitive) { return CaseSensitive ? S : AnsiUpperCase(S); }

// Scales the widths in proportion to Available and carries the rounding remainder from column to
// column. Widths 50, 50, 50 with 101 available give a factor of 101/151 and 33.44 each; the
// remainder grows to 0.44, 0.89 and 1.33, so the third column gets the extra pixel: 33, 33, 34.
std::vector<int32_t> ScaledColumnWidths(const std::vector<int32_t>& Widths, int32_t Available)
{
  // Starting at 1 keeps the division below valid when there are no columns or all widths are 0.
  int32_t Total = 1;
  for (const int32_t W : Widths)
    Total += W;
  const double Factor = static_cast<double>(Available) / Total;
  double Carry = 0;
  std::vector<int32_t> Result;
  Result.reserve(Widths.size());
  for (const int32_t W : Widths) {
    const double Scaled = Factor * W;
    const double Rounded = RoundFloat(Scaled);
    Carry += Scaled - Rounded;
    if (Carry <= 1) {
      Result.push_back(static_cast<int32_t>(Rounded));
    } else {
      Result.push_back(static_cast<int32_t>(Rounded) + 1);
      // Only the pixel just handed out is taken off; the fraction goes on to the next columns.
      Carry -= 1;
    }
  }
  return Result;
}

// Cuts a height down so that it ends on a whole row. With Height 200, Bars 10, HeaderHeight 20,
// Extra 2 and rows of 18, the fixed part is 32, the other 168 pixels hold 9 rows, and the result
// is 162 + 32 = 194.
int32_t SnappedListHeight(int32_t Height, int32_t Bars, int32_t HeaderHeight, int32_t RowHeight, int32_t Extra)
{
  // A row height of 0 would divide by zero; such rows take no room.
  if (RowHeight <= 0)
    return Height;
  const int32_t Fixed = Bars + HeaderHeight + Extra;
  // Integer division drops the partial row. If Height is less than one row below Fixed, the
  // quotient is 0 and the result is Fixed, which is more than was asked for.
  return ((Height - Fixed) / RowHeight) * RowHeight + Fixed;
}

} // namespace RurDropDownTable

// ---------------------------------------------------------------------------
// Columns and items

TDropDownColumn::TDropDownColumn(TCollection* ACollection)
    : TCollectionItem(ACollection), FFont(std::make_unique<TFont>())
{
}
TDropDownColumn::~TDropDownColumn() = default;
String TDropDownColumn::ClassName() const { return QStringLiteral("TDropDownColumn"); }
// Copies into the column's own font, so the caller keeps Value. The cast is needed because Assign
// takes a non-const pointer.
void TDropDownColumn::SetFont(const TFont* Value) { FFont->Assign(const_cast<TFont*>(Value)); }

void TDropDownColumn::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TDropDownColumn*>(Source);
  // A source of another class is left to the base class to handle.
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
  // Copies the font's contents, since each column owns its font object.
  FFont->Assign(S->FFont.get());
  FEllipsis = S->FEllipsis;
}

// The class info passed here is what makes the static casts in Add, Insert and Items valid.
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
// Value is dereferenced, so it must not be null.
void TDropDownItem::SetText(const TStringList* Value) { FText->Assign(*Value); }
// Tells a missing line from an empty one, which Line cannot do because it returns an empty string
// for both.
bool TDropDownItem::HasLine(int32_t Column) const { return Column >= 0 && Column < FText->Count(); }
String TDropDownItem::Line(int32_t Column) const { return HasLine(Column) ? FText->Strings(Column) : String(); }

void TDropDownItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TDropDownItem*>(Source);
  // A source that is not a TDropDownItem leaves the item unchanged; the base Assign is not called,
  // unlike in TDropDownColumn.
  if (!S)
    return;
  FImageIndex = S->FImageIndex;
  FText->Assign(*S->FText);
  FTag = S->FTag;
}

TDropDownItems::TDropDownItems(TPersistent* AOwner) : TDropDownItems(AOwner, ClassInfoFor<TDropDownItem>()) {}
// Lets a collection hold a derived item class. AItemClass must describe TDropDownItem or a
// descendant, because the accessors cast without a check.
TDropDownItems::TDropDownItems(TPersistent* AOwner, const TClassInfo* AItemClass)
    : TCollection(AItemClass), FMyOwner(AOwner)
{
}
TDropDownItems::~TDropDownItems() = default;
String TDropDownItems::ClassName() const { return QStringLiteral("TDropDownItems"); }
TDropDownItem* TDropDownItems::Add() { return static_cast<TDropDownItem*>(TCollection::Add()); }
TDropDownItem* TDropDownItems::Insert(int32_t Index) { return static_cast<TDropDownItem*>(TCollection::Insert(Index)); }
TDropDownItem* TDropDownItems::Items(int32_t Index) const
{
  return static_cast<TDropDownItem*>(TCollection::Items(Index));
}
void TDropDownItems::SetItems(int32_t Index, TDropDownItem* Value) { TCollection::SetItems(Index, Value); }

// Finds the first item whose line equals Value exactly, case included; later duplicates are not
// reported. The HasLine test keeps a search for an empty string from matching items that have no
// line for this column.
int32_t TDropDownItems::IndexInColumn(int32_t Column, const String& Value) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (Items(I)->HasLine(Column) && Items(I)->Line(Column) == Value)
      return I;
  return -1;
}

namespace RurDropDownTable {

std::vector<int32_t> WindowColumnWidths(const TDropDownColumns* Cols, int32_t FormWidth, bool ScrollBar)
{
  std::vector<int32_t> Widths;
  for (int32_t I = 0; I < Cols->Count(); ++I)
    Widths.push_back(Cols->Items(I)->Width());
  // The scroll bar takes its room from the form, so the columns share what is left.
  const int32_t Available = ScrollBar ? FormWidth - TScrollBox::ScrollBarWidth() : FormWidth;
  return ScaledColumnWidths(Widths, Available);
}

// For other values, such as scCustom, both references stay untouched, so the caller must have set
// them beforehand.
void SelectionStyleLineColors(TSelectionColorStyle Value, TColor& Line, TColor& FixedLine)
{
  if (Value == scOffice2007) {
    Line = 0xF1EDEB;
    FixedLine = 0xD1BBA4;
  } else if (Value == scWindowsVista || Value == scWindows7) {
    Line = 0xECECF0;
    FixedLine = 0xD4D2D1;
  }
}

// Returns the widest of the header and the item cells, where a cell is its image plus its text and
// 6 pixels. A 16-pixel image with 40 pixels of text needs 62, which beats a 50-pixel header at 56.
// Without items or a measured header the result is 0.
int32_t FittedColumnWidth(TCanvas* C, const TDropDownColumn* Col, int32_t Index, const TDropDownItems* Items,
                          const TImageWidthFunc& ImageWidth, bool MeasureHeader)
{
  // Has to come before any TextWidth call, as the widths depend on the column's font.
  C->Font()->Assign(Col->Font());
  int32_t W = MeasureHeader && !Col->Header().isEmpty() ? C->TextWidth(Col->Header()) + 6 : 0;
  for (int32_t I = 0; I < Items->Count(); ++I) {
    const TDropDownItem* Item = Items->Items(I);
    int32_t Candidate = ImageWidth(Col, Item);
    const String T = Item->Line(Index);
    if (!T.isEmpty())
      Candidate += C->TextWidth(T) + 6;
    W = std::max(W, Candidate);
  }
  return W;
}

void WrapRowHeights(TCanvas* C, const TDropDownColumns* Cols, const TDropDownItems* Items, int32_t RowCount,
                    int32_t ImageHeight, const TImageWidthFunc& ImageWidth,
                    const std::function<void(int32_t, int32_t)>& SetRowHeight)
{
  bool Any = false;
  for (int32_t I = 0; I < Cols->Count(); ++I)
    Any = Any || Cols->Items(I)->Wordwrap();
  // Without a wrapping column, no row height is touched.
  if (!Any)
    return;
  for (int32_t I = 0; I < Items->Count() && I + 1 < RowCount; ++I) {
    const TDropDownItem* Item = Items->Items(I);
    // The least height of a row, kept when no wrapping cell needs more.
    int32_t H = 24;
    for (int32_t Ci = 0; Ci < Cols->Count(); ++Ci) {
      const TDropDownColumn* Col = Cols->Items(Ci);
      if (!Col->Wordwrap())
        continue;
      if (ImageWidth(Col, Item) > 0)
        H = std::max(H, ImageHeight + 6);
      C->Font()->Assign(Col->Font());
      // Wrapping is measured at the column's own Width, not at a width from ScaledColumnWidths.
      // The height starts at 0 and is filled in by the next call.
      TRect R{0, 0, Col->Width(), 0};
      // DT_CALCRECT makes this call measure without drawing, and DT_NOPREFIX has an ampersand
      // counted as a plain character.
      C->DrawText(Item->Line(Ci), R, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
      // The tallest wrapping cell decides: 45 pixels of text ask for 51, a 32-pixel image for 38,
      // so the row becomes 51.
      H = std::max(H, R.Height() + 6);
    }
    SetRowHeight(I + 1, H);
  }
}

} // namespace RurDropDownTable
