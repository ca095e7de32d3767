#pragma once
// The column and item model of the table drop-downs (the multi-column and
// the grid drop-down), and the rules they share: how typed text is
// compared, how column widths scale with the window, how the window height
// snaps to whole rows and which looks each component style gives the table.
// Main thread only.
#include "grid/base/RurStyleIF.h"
#include "grid/dropdown/RurDropDown.h"

#include "platform/Collection.h"

#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class TFont;
class TStringList;

// The table's own column kinds; a namespace of their own because the
// string grid's sorting has a TColumnType of its own.
namespace RurDropDownTable {
enum TColumnType : uint8_t { ctText, ctImage };
} // namespace RurDropDownTable

class TDropDownColumn : public TCollectionItem {
public:
  explicit TDropDownColumn(TCollection* ACollection);
  ~TDropDownColumn() override;
  String ClassName() const override;
  // All nine settings, the font by value.
  void Assign(TPersistent* Source) override;

  bool Wordwrap() const { return FWordwrap; }
  void SetWordwrap(bool Value) { FWordwrap = Value; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { FWidth = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  const String& Header() const { return FHeader; }
  void SetHeader(const String& Value) { FHeader = Value; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  RurDropDownTable::TColumnType ColumnType() const { return FColumnType; }
  void SetColumnType(RurDropDownTable::TColumnType Value) { FColumnType = Value; }
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* Value);
  bool Ellipsis() const { return FEllipsis; }
  void SetEllipsis(bool Value) { FEllipsis = Value; }

private:
  bool FWordwrap = false;
  int32_t FWidth = 80;
  bool FAutoSize = false;
  String FHeader;
  TAlignment FAlignment = taLeftJustify;
  TColor FColor = 0xFFFFFF;
  RurDropDownTable::TColumnType FColumnType = RurDropDownTable::ctText;
  std::unique_ptr<TFont> FFont;
  bool FEllipsis = false;
};

class TDropDownColumns : public TCollection {
public:
  explicit TDropDownColumns(TPersistent* AOwner);
  ~TDropDownColumns() override;
  String ClassName() const override;
  TDropDownColumn* Add();
  TDropDownColumn* Insert(int32_t Index);
  TDropDownColumn* Items(int32_t Index) const;
  void SetItems(int32_t Index, TDropDownColumn* Value);

protected:
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

class TDropDownItem : public TCollectionItem {
public:
  explicit TDropDownItem(TCollection* ACollection);
  ~TDropDownItem() override;
  String ClassName() const override;
  // Image index, lines and tag; other sources change nothing.
  void Assign(TPersistent* Source) override;

  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value) { FImageIndex = Value; }
  // Line n is the item's text in column n.
  TStringList* Text() const { return FText.get(); }
  void SetText(const TStringList* Value);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t Value) { FTag = Value; }
  // Line Column, or an empty text for an item with fewer lines.
  String Line(int32_t Column) const;
  bool HasLine(int32_t Column) const;

private:
  int32_t FImageIndex = -1;
  std::unique_ptr<TStringList> FText;
  int32_t FTag = 0;
};

class TDropDownItems : public TCollection {
public:
  explicit TDropDownItems(TPersistent* AOwner);
  ~TDropDownItems() override;
  String ClassName() const override;
  TDropDownItem* Add();
  TDropDownItem* Insert(int32_t Index);
  TDropDownItem* Items(int32_t Index) const;
  void SetItems(int32_t Index, TDropDownItem* Value);
  // The first item whose line Column is Value exactly; items with fewer
  // lines are skipped; -1.
  int32_t IndexInColumn(int32_t Column, const String& Value) const;

protected:
  // Items of AItemClass, a collection-item class deriving from
  // TDropDownItem.
  TDropDownItems(TPersistent* AOwner, const TClassInfo* AItemClass);
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

namespace RurDropDownTable {

// The looks a component style gives the table. SelColor and HeaderFont
// clDefault leave the value unchanged; SetSelStyle false leaves the
// selection colour style.
struct TTableStyle {
  TZURStyle Style;
  TColor Header, HeaderTo, HeaderFont;
  bool SetSelStyle;
  TSelectionColorStyle SelStyle;
  TColor SelColor;
  TColor SelText, Line, FixedLine;
};
constexpr TColor Keep = clDefault;
// The row of AStyle, or null for a style that changes nothing (tsCustom).
const TTableStyle* FindTableStyle(TZURStyle AStyle);

// The line colours a selection colour style gives the table; other styles
// leave Line and FixedLine as they are.
void SelectionStyleLineColors(TSelectionColorStyle Value, TColor& Line, TColor& FixedLine);

// S upper-cased (locale-aware) unless CaseSensitive.
String LookupCase(const String& S, bool CaseSensitive);

// Widths (pixels) scaled to Available pixels: the factor is
// Available / (1 + sum of Widths), each width rounds to nearest (halves to
// even) and the rounding carry adds a pixel once it passes 1.
std::vector<int32_t> ScaledColumnWidths(const std::vector<int32_t>& Widths, int32_t Available);

// The columns' widths scaled to a window FormWidth pixels wide, less a
// vertical scroll bar when ScrollBar.
std::vector<int32_t> WindowColumnWidths(const TDropDownColumns* Cols, int32_t FormWidth, bool ScrollBar);

// A proposed window Height (pixels) cut down to whole rows of RowHeight
// below the header strips (Bars), the table header and Extra pixels of
// frame. A RowHeight of 0 or less leaves Height unchanged.
int32_t SnappedListHeight(int32_t Height, int32_t Bars, int32_t HeaderHeight, int32_t RowHeight, int32_t Extra);

// The pixels an item's image takes in a column (0 for none); each table
// decides which items show one.
using TImageWidthFunc = std::function<int32_t(const TDropDownColumn*, const TDropDownItem*)>;

// The width column Index needs to show every item's image and line in Col's
// font (left assigned to C), and the header caption too when MeasureHeader.
int32_t FittedColumnWidth(TCanvas* C, const TDropDownColumn* Col, int32_t Index, const TDropDownItems* Items,
                          const TImageWidthFunc& ImageWidth, bool MeasureHeader);

// Gives each data row below the header (rows 1 .. RowCount-1) the height its
// word-wrapped columns need, at least 24 pixels, through SetRowHeight(Row,
// Height). Nothing happens when no column wraps.
void WrapRowHeights(TCanvas* C, const TDropDownColumns* Cols, const TDropDownItems* Items, int32_t RowCount,
                    int32_t ImageHeight, const TImageWidthFunc& ImageWidth,
                    const std::function<void(int32_t, int32_t)>& SetRowHeight);

} // namespace RurDropDownTable
