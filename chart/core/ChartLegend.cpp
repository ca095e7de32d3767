/*
 * Publishes the legend's properties and works out what the chart legend shows and where it stands.
 * CalcRect drives the layout: it settles the style, first value and item count, fetches and
 * measures the item texts, chooses rows and columns, places the box and may then shrink the
 * chart's plot rectangle. Its helpers hand results on in shared fields such as NumCols,
 * ITotalItems, IColorWidth and ShapeBounds, so the order of its steps matters. Most setters store
 * a value and ask for a repaint, leaving the layout to the next CalcRect.
 */
#include "chart/core/ChartLegend.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSelected.h"
#include "platform/CanvasMath.h"
#include "platform/Published.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <cstdlib>

// Divides the column texts inside one item's string; SetItem splits at it into at most three
// parts.
QChar ZuzLegendColumnSeparator = QChar(6);

namespace {
const TEnumInfo LegendAlignmentInfo("TLegendAlignment", {"laLeft", "laRight", "laTop", "laBottom"});
const TEnumInfo LegendStyleInfo("TLegendStyle", {"lsAuto", "lsSeries", "lsValues", "lsLastValues", "lsSeriesGroups"});
const TEnumInfo LegendTextStyleInfo("TLegendTextStyle",
                                    {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent",
                                     "ltsXValue", "ltsValue", "ltsPercent", "ltsXAndValue", "ltsXAndPercent",
                                     "ltsXAndText", "ltsXAndValueAndText"});
const TEnumInfo CheckBoxesStyleInfo("TCheckBoxesStyle", {"cbsCheck", "cbsRadio"});
const TEnumInfo LegendJustifyInfo("TLegendJustify", {"ljAutomatic", "ljYes", "ljNo"});
const TEnumInfo SymbolSizeInfo("TLegendSymbolSize", {"lcsPercent", "lcsPixels"});
const TEnumInfo SymbolPositionInfo("TLegendSymbolPosition", {"spLeft", "spRight"});
const TEnumInfo UnitsInfo("TZuzUnits", {"muPercent", "muPixels"});

using Y = TLegendSymbol;
[[maybe_unused]] const TClassInfo& SymbolClass =
    PublishClass<Y>("TLegendSymbol", "TPersistent",
                    {
                        PropBool("Continuous", &Y::Continuous, &Y::SetContinuous, false),
                        PropBool("DefaultPen", &Y::DefaultPen, &Y::SetDefaultPen, true),
                        PropObj("Emboss", &Y::Emboss, &Y::SetEmboss),
                        PropObj("Gradient", &Y::Gradient, &Y::SetGradient),
                        PropInt("Height", &Y::Height, &Y::SetHeight, 100),
                        PropEnum("HeightUnits", &Y::HeightUnits, &Y::SetHeightUnits, SymbolSizeInfo, lcsPercent),
                        PropObj("Pen", &Y::Pen, &Y::SetPen),
                        PropEnum("Position", &Y::Position, &Y::SetPosition, SymbolPositionInfo, spLeft),
                        PropObj("Shadow", &Y::Shadow, &Y::SetShadow),
                        PropBool("Squared", &Y::Squared, &Y::SetSquared, true),
                        PropBool("UseImages", &Y::UseImages, &Y::SetUseImages, true),
                        PropBool("Visible", &Y::Visible, &Y::SetVisible, true),
                        PropInt("Width", &Y::Width, &Y::SetWidth, 20),
                        PropEnum("WidthUnits", &Y::WidthUnits, &Y::SetWidthUnits, SymbolSizeInfo, lcsPercent),
                        PropEvent("OnDraw", &Y::OnDraw),
                    });

using I = TLegendItem;
[[maybe_unused]] const TClassInfo& LegendItemClass = PublishClass<I>("TLegendItem", "TPersistent",
                                                                     {
                                                                         PropInt("Align", &I::Align, &I::SetAlign),
                                                                         PropObj("Font", &I::Font, &I::SetFont),
                                                                         PropInt("Left", &I::Left, &I::SetLeft),
                                                                         PropStr("Text", &I::Text, &I::SetText),
                                                                         PropStr("Text2", &I::Text2, &I::SetText2),
                                                                         PropStr("Text3", &I::Text3, &I::SetText3),
                                                                         PropInt("Top", &I::Top, &I::SetTop),
                                                                     });

[[maybe_unused]] const TClassInfo& LegendTitleClass = PublishClass<TLegendTitle>("TLegendTitle", "TStringsShape");

using CustomChartLegend = TCustomChartLegend;
[[maybe_unused]] const TClassInfo& CustomLegendClass = PublishClass<CustomChartLegend>(
    "TCustomChartLegend", "TZuzCustomShapePosition",
    {
        PropEnum("Alignment", &CustomChartLegend::Alignment, &CustomChartLegend::SetAlignment, LegendAlignmentInfo,
                 laRight),
        PropBool("CheckBoxes", &CustomChartLegend::CheckBoxes, &CustomChartLegend::SetCheckBoxes, false),
        PropEnum("CheckBoxesStyle", &CustomChartLegend::CheckBoxesStyle, &CustomChartLegend::SetCheckBoxesStyle,
                 CheckBoxesStyleInfo, cbsCheck),
        PropInt("ColorWidth", &CustomChartLegend::ColorWidth, &CustomChartLegend::SetColorWidth, 20),
        PropBool("CurrentPage", &CustomChartLegend::CurrentPage, &CustomChartLegend::SetCurrentPage, true),
        PropObj("DividingLines", &CustomChartLegend::DividingLines, &CustomChartLegend::SetDividingLines),
        PropBool("DrawBehind", &CustomChartLegend::DrawBehind, &CustomChartLegend::SetDrawBehind, false),
        PropInt("FirstValue", &CustomChartLegend::FirstValue, &CustomChartLegend::SetFirstValue, 0),
        PropBool("FontSeriesColor", &CustomChartLegend::FontSeriesColor, &CustomChartLegend::SetFontSeriesColor, false),
        PropInt("GlobalTransparency", &CustomChartLegend::GlobalTransparency, &CustomChartLegend::SetGlobalTransparency,
                0),
        PropEnum("HorizJustify", &CustomChartLegend::HorizJustify, &CustomChartLegend::SetHorizJustify,
                 LegendJustifyInfo, ljAutomatic),
        PropInt("HorizMargin", &CustomChartLegend::HorizMargin, &CustomChartLegend::SetHorizMargin, 0),
        PropBool("Inverted", &CustomChartLegend::Inverted, &CustomChartLegend::SetInverted, false),
        PropInt("LeftPercent", &CustomChartLegend::LeftPercent, &CustomChartLegend::SetLeftPercent, 0),
        PropEnum("LegendStyle", &CustomChartLegend::LegendStyle, &CustomChartLegend::SetLegendStyle, LegendStyleInfo,
                 lsAuto),
        PropInt("MaxNumRows", &CustomChartLegend::MaxNumRows, &CustomChartLegend::SetMaxNumRows, 0),
        PropEnum("PositionUnits", &CustomChartLegend::PositionUnits, &CustomChartLegend::SetPositionUnits, UnitsInfo,
                 muPixels),
        PropBool("ResizeChart", &CustomChartLegend::ResizeChart, &CustomChartLegend::SetResizeChart, true),
        PropObj("Selected", &CustomChartLegend::Selected, &CustomChartLegend::SetSelected),
        PropObj("Symbol", &CustomChartLegend::Symbol, &CustomChartLegend::SetSymbol),
        PropEnum("TextStyle", &CustomChartLegend::TextStyle, &CustomChartLegend::SetTextStyle, LegendTextStyleInfo,
                 ltsLeftValue),
        PropInt("TextSymbolGap", &CustomChartLegend::TextSymbolGap, &CustomChartLegend::SetTextSymbolGap, 2),
        PropObj("Title", &CustomChartLegend::Title, &CustomChartLegend::SetTitle),
        PropInt("TopPercent", &CustomChartLegend::TopPercent, &CustomChartLegend::SetTopPercent, 0),
        PropInt("TopPos", &CustomChartLegend::TopPos, &CustomChartLegend::SetTopPos, 10),
        PropInt("VertMargin", &CustomChartLegend::VertMargin, &CustomChartLegend::SetVertMargin, 0),
        PropInt("VertSpacing", &CustomChartLegend::VertSpacing, &CustomChartLegend::SetVertSpacing, 0),
        PropBool("ClipText", &CustomChartLegend::ClipText, &CustomChartLegend::SetClipText, true),
        PropInt("Cursor", &CustomChartLegend::Cursor, &CustomChartLegend::SetCursor, 0),
        // Read from older files only: the brush carries the gradient now.
        PropObj("Gradient", &CustomChartLegend::Gradient, &CustomChartLegend::SetGradient).Stored(false),
    });
[[maybe_unused]] const TClassInfo& LegendClass = PublishClass<TChartLegend>("TChartLegend", "TCustomChartLegend");

// A null or hidden shadow takes no room. The sign of the size is kept, so callers that need an
// extent take std::abs, as a negative size falls on the other side.
int32_t ShadowV(const TZuzShadow* S) { return S && S->Visible() ? S->VertSize() : 0; }
int32_t ShadowH(const TZuzShadow* S) { return S && S->Visible() ? S->HorizSize() : 0; }

} // namespace

String TZuzLegendEvent::ClassName() const { return QStringLiteral("TZuzLegendEvent"); }

// ---------------------------------------------------------------------------
// TLegendSymbol

TLegendSymbol::TLegendSymbol(TCustomChartLegend* ALegend)
    : FEmboss(std::make_unique<TZuzEmboss>([this](TObject*) { Repaint(); })),
      FGradient(std::make_unique<TZuzGradient>([this](TObject*) { Repaint(); })),
      FPen(std::make_unique<TZuzPen>([this](TObject*) { Repaint(); })),
      FShadow(std::make_unique<TZuzShadow>([this](TObject*) { Repaint(); })), ILegend(ALegend)
{
  FShadow->InitValues(FShadow->Visible(), FShadow->Color(), 1);
  FEmboss->InitValues(FEmboss->Visible(), FEmboss->Color(), 1);
}

TLegendSymbol::~TLegendSymbol() = default;

String TLegendSymbol::ClassName() const { return QStringLiteral("TLegendSymbol"); }

void TLegendSymbol::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TLegendSymbol*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FContinuous = S->FContinuous;
  FHeight = S->FHeight;
  FHeightUnits = S->FHeightUnits;
  FPosition = S->FPosition;
  FSquared = S->FSquared;
  FUseImages = S->FUseImages;
  FWidth = S->FWidth;
  FWidthUnits = S->FWidthUnits;
  FVisible = S->FVisible;
}

// A symbol belongs either to a legend or directly to a panel; with neither, a change is stored
// without any redraw.
void TLegendSymbol::Repaint()
{
  if (ILegend)
    ILegend->Repaint();
  else if (IParent)
    IParent->Invalidate();
}

TCustomZuzPanel* TLegendSymbol::Panel() const { return ILegend ? ILegend->ParentChart() : IParent; }

template <class T>
void TLegendSymbol::Change(T& Field, T Value)
{
  // An equal value returns early, so setting a property to what it already holds costs no repaint.
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

void TLegendSymbol::SetContinuous(bool Value) { Change(FContinuous, Value); }
void TLegendSymbol::SetDefaultPen(bool Value) { Change(FDefaultPen, Value); }
void TLegendSymbol::SetEmboss(TZuzEmboss* Value) { FEmboss->Assign(Value); }
void TLegendSymbol::SetGradient(TZuzGradient* Value) { FGradient->Assign(Value); }
void TLegendSymbol::SetHeight(int32_t Value) { Change(FHeight, Value); }
void TLegendSymbol::SetHeightUnits(TLegendSymbolSize Value) { Change(FHeightUnits, Value); }
void TLegendSymbol::SetPen(TZuzPen* Value) { FPen->Assign(Value); }
void TLegendSymbol::SetPosition(TLegendSymbolPosition Value) { Change(FPosition, Value); }
void TLegendSymbol::SetShadow(TZuzShadow* Value) { FShadow->Assign(Value); }
void TLegendSymbol::SetSquared(bool Value) { Change(FSquared, Value); }
void TLegendSymbol::SetUseImages(bool Value) { Change(FUseImages, Value); }
void TLegendSymbol::SetVisible(bool Value) { Change(FVisible, Value); }
void TLegendSymbol::SetWidth(int32_t Value) { Change(FWidth, Value); }
void TLegendSymbol::SetWidthUnits(TLegendSymbolSize Value) { Change(FWidthUnits, Value); }

int32_t TLegendSymbol::CalcHeight() const
{
  // Pixels are taken as they are. A percentage up to 100 is of the row less four pixels, so a row
  // of 24 at 100 percent gives 20 and at 50 percent gives 10. Above 100 the row itself was made
  // taller by CalcItemHeight, and the symbol takes the height of a line of text.
  if (FHeightUnits == lcsPixels)
    return FHeight;
  if (FHeight > 100) {
    TCustomZuzPanel* P = Panel();
    return P ? P->InternalCanvas()->TextHeight(QStringLiteral("W")) : 0;
  }
  // Without a row height callback the row counts as 0, which makes the percentage result negative
  // or zero.
  const int32_t Row = CalcItemHeight ? CalcItemHeight() : 0;
  return PixelRound((Row - 4) * FHeight / 100.0);
}

int32_t TLegendSymbol::CalcWidth(int32_t TextWidth) const
{
  if (!FVisible)
    return 0;
  // A squared symbol ignores Width and WidthUnits. The row height includes VertSpacing, so it is
  // taken off again: 18 pixels of text with 6 of spacing is a row of 24, the height at 100 percent
  // is 20 and the width 14, the same as without spacing.
  if (FSquared)
    return CalcHeight() - (ILegend ? ILegend->VertSpacing() : 0);
  if (FWidthUnits == lcsPixels)
    return FWidth;
  // Width is a share of the item's text width here: 20 percent of 80 pixels is 16.
  return PixelRound(TextWidth * FWidth / 100.0);
}

// ---------------------------------------------------------------------------
// TLegendItem, TLegendItems

TLegendItem::TLegendItem(TCustomChartLegend* ALegend) : ILegend(ALegend) {}

TLegendItem::~TLegendItem() = default;

String TLegendItem::ClassName() const { return QStringLiteral("TLegendItem"); }

std::unique_ptr<TZuzFont> TLegendItem::MakeFont()
{
  auto Made = std::make_unique<TZuzFont>();
  if (ILegend) {
    Made->Assign(ILegend->Font());
    // Hooked up after Assign, so copying the legend's font does not itself ask for a repaint.
    Made->OnChange = [this](TObject*) {
      if (ILegend)
        ILegend->Repaint();
    };
  }
  return Made;
}

TZuzFont* TLegendItem::Font()
{
  const auto Make = [this] { return MakeFont(); };
  if (FFont.Object() && !FFont)
    // Kept from before: it starts again as a copy of the legend's font.
    FFont.Set(nullptr, Make);
  return FFont.Get(Make);
}

void TLegendItem::SetFont(TZuzFont* Value)
{
  FFont.Set(Value, [this] { return MakeFont(); });
  if (ILegend)
    ILegend->Repaint();
}

void TLegendItem::Changed(bool Position)
{
  // Setting a text, the alignment or a place makes the whole list custom. From then on
  // CalcTotalItems counts the stored items instead of the chart's series or values, and SetItem
  // takes its texts from them.
  if (!ILegend)
    return;
  // A place is only honoured for custom items, so a moved item is one.
  ILegend->Items().SetCustom(true);
  if (Position)
    ILegend->Items().SetCustomPosition(true);
  ILegend->Repaint();
}

void TLegendItem::SetAlign(int32_t Value)
{
  if (FAlign != Value) {
    FAlign = Value;
    Changed(false);
  }
}

void TLegendItem::SetLeft(int32_t Value)
{
  if (FLeft != Value) {
    FLeft = Value;
    Changed(true);
  }
}

void TLegendItem::SetTop(int32_t Value)
{
  if (FTop != Value) {
    FTop = Value;
    Changed(true);
  }
}

void TLegendItem::SetText(const String& Value)
{
  if (FText != Value) {
    FText = Value;
    Changed(false);
  }
}

void TLegendItem::SetText2(const String& Value)
{
  if (FText2 != Value) {
    FText2 = Value;
    Changed(false);
  }
}

void TLegendItem::SetText3(const String& Value)
{
  if (FText3 != Value) {
    FText3 = Value;
    Changed(false);
  }
}

TLegendItems::TLegendItems(TCustomChartLegend* ALegend) : ILegend(ALegend) {}

TLegendItems::~TLegendItems() = default;

String TLegendItems::ClassName() const { return QStringLiteral("TLegendItems"); }

TLegendItem* TLegendItems::GetItem(int32_t Index)
{
  // The list grows on demand: asking for item 5 of an empty list makes it six long, with slots 0
  // to 4 still null until they are asked for. Only the asked slot gets an object. A negative index
  // gives null.
  if (Index < 0)
    return nullptr;
  if (Index >= Count())
    FItems.resize(static_cast<size_t>(Index) + 1);
  auto& Slot = FItems[static_cast<size_t>(Index)];
  if (!Slot)
    Slot = std::make_unique<TLegendItem>(ILegend);
  return Slot.get();
}

TLegendItem* TLegendItems::ItemIfAny(int32_t Index) const
{
  // Makes nothing, unlike GetItem; null stands for an index outside the list or a slot that was
  // never asked for.
  return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

void TLegendItems::SetCustom(bool Value)
{
  if (FCustom != Value) {
    FCustom = Value;
    if (ILegend)
      ILegend->Repaint();
  }
}

void TLegendItems::SetCustomPosition(bool Value)
{
  if (FCustomPosition != Value) {
    FCustomPosition = Value;
    if (ILegend)
      ILegend->Repaint();
  }
}

void TLegendItems::Clear()
{
  ClearItems();
  if (ILegend)
    ILegend->Repaint();
}

void TLegendItems::Delete(int32_t Index)
{
  // An index outside the list is ignored. The items after the deleted one move down by one, so
  // indexes held by a caller shift while the item objects stay where they are.
  if (Index < 0 || Index >= Count())
    return;
  FItems.erase(FItems.begin() + Index);
  if (ILegend)
    ILegend->Repaint();
}

TLegendTitle::TLegendTitle(TCustomZuzPanel* AOwner) : TStringsShape(AOwner)
{
  SetDraw3D(false);
  InitTransparent(true);
  Font()->InitStyle(FontStyleBit(fsBold));
  InitShadow(Shadow());
}

String TLegendTitle::ClassName() const { return QStringLiteral("TLegendTitle"); }

void TLegendTitle::InitShadow(TZuzShadow* AShadow) { AShadow->InitValues(AShadow->Visible(), 0xC0C0C0, 2); }

// ---------------------------------------------------------------------------
// TCustomChartLegend: settings

TCustomChartLegend::TCustomChartLegend(TCustomZuzPanel* AOwner)
    : TZuzCustomShapePosition(AOwner), ColumnWidths(3, 0),
      FDividingLines(std::make_unique<TZuzHiddenPen>([this](TObject*) { Repaint(); })),
      FItems(std::make_unique<TLegendItems>(this)), FSymbol(std::make_unique<TLegendSymbol>(this))
{
  // The symbol asks for the row height when it needs it, so it follows the current font and
  // spacing. CalcItemHeight reads the symbol's Height and not its CalcHeight; otherwise the two
  // would call each other without end.
  FSymbol->CalcItemHeight = [this] { return CalcItemHeight(); };
  SetDraw3D(false);
  FDividingLines->InitEndStyle(esFlat);
  TSeriesMarks::InitGradient(Gradient());
}

TCustomChartLegend::~TCustomChartLegend() = default;

String TCustomChartLegend::ClassName() const { return QStringLiteral("TCustomChartLegend"); }

// Null when the legend has no parent or stands on a panel that is not a chart; callers have to
// allow for it or run after CalcRect has tested it.
TCustomChart* TCustomChartLegend::Chart() const { return dynamic_cast<TCustomChart*>(FParent); }

void TCustomChartLegend::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomChartLegend*>(Source)) {
    FAlignment = S->FAlignment;
    FCheckBoxes = S->FCheckBoxes;
    FCheckBoxesStyle = S->FCheckBoxesStyle;
    FCurrentPage = S->FCurrentPage;
    FDividingLines->Assign(S->FDividingLines.get());
    FDrawBehind = S->FDrawBehind;
    FFirstValue = S->FFirstValue;
    FFontSeriesColor = S->FFontSeriesColor;
    FGlobalTransp = S->FGlobalTransp;
    FHorizJustify = S->FHorizJustify;
    FHorizMargin = S->FHorizMargin;
    FInverted = S->FInverted;
    FLeftPercent = S->FLeftPercent;
    FLegendStyle = S->FLegendStyle;
    FMaxNumRows = S->FMaxNumRows;
    FPosUnits = S->FPosUnits;
    FResizeChart = S->FResizeChart;
    // The source's field is read and not Selected(), which would make the part in the source
    // merely to copy it; the same goes for the title below. The pointer may therefore be null.
    SetSelected(S->FSelected.get());
    FSymbol->Assign(S->FSymbol.get());
    FTextStyle = S->FTextStyle;
    SetTitle(S->FTitle.get());
    FTopLeftPos = S->FTopLeftPos;
    FTopPercent = S->FTopPercent;
    FVertMargin = S->FVertMargin;
    FVertSpacing = S->FVertSpacing;
  }
  // Runs for a source of any class, so the settings the base class knows how to take are copied
  // from other shapes too.
  TZuzCustomShapePosition::Assign(Source);
}

void TCustomChartLegend::SetAlignment(TLegendAlignment Value) { Change(FAlignment, Value); }
void TCustomChartLegend::SetCurrentPage(bool Value) { Change(FCurrentPage, Value); }
void TCustomChartLegend::SetDrawBehind(bool Value) { Change(FDrawBehind, Value); }
void TCustomChartLegend::SetFontSeriesColor(bool Value) { Change(FFontSeriesColor, Value); }
void TCustomChartLegend::SetGlobalTransparency(TZuzTransparency Value) { Change(FGlobalTransp, Value); }
void TCustomChartLegend::SetHorizJustify(TLegendJustify Value) { Change(FHorizJustify, Value); }
void TCustomChartLegend::SetHorizMargin(int32_t Value) { Change(FHorizMargin, Value); }
void TCustomChartLegend::SetInverted(bool Value) { Change(FInverted, Value); }
void TCustomChartLegend::SetLeftPercent(int32_t Value) { Change(FLeftPercent, Value); }
void TCustomChartLegend::SetMaxNumRows(int32_t Value) { Change(FMaxNumRows, Value); }
void TCustomChartLegend::SetPositionUnits(TZuzUnits Value) { Change(FPosUnits, Value); }
void TCustomChartLegend::SetTextStyle(TLegendTextStyle Value) { Change(FTextStyle, Value); }
void TCustomChartLegend::SetTextSymbolGap(int32_t Value) { Change(FTextSymbolGap, Value); }
void TCustomChartLegend::SetTopPercent(int32_t Value) { Change(FTopPercent, Value); }
void TCustomChartLegend::SetTopPos(int32_t Value) { Change(FTopLeftPos, Value); }
void TCustomChartLegend::SetVertMargin(int32_t Value) { Change(FVertMargin, Value); }
void TCustomChartLegend::SetVertSpacing(int32_t Value) { Change(FVertSpacing, Value); }
void TCustomChartLegend::SetLegendStyle(TLegendStyle Value)
{
  Change(FLegendStyle, Value);
  // Refreshes the resolved style at once, for code that reads it before the next CalcRect; lsAuto
  // is replaced by the style it stands for.
  InternalLegendStyle = CalcLegendStyle();
}

void TCustomChartLegend::SetResizeChart(bool Value)
{
  // Without a parent the call leaves the setting as it was.
  if (FParent)
    Change(FResizeChart, Value);
}

void TCustomChartLegend::SetSeries(TChartSeries* Value) { Change(FSeries, Value); }
int32_t TCustomChartLegend::ColorWidth() const { return FSymbol->Width(); }
void TCustomChartLegend::SetColorWidth(int32_t Value) { FSymbol->SetWidth(Value); }
void TCustomChartLegend::SetDividingLines(TZuzHiddenPen* Value) { FDividingLines->Assign(Value); }
void TCustomChartLegend::SetSymbol(TLegendSymbol* Value) { FSymbol->Assign(Value); }
TLegendItem* TCustomChartLegend::GetItem(int32_t Index) { return FItems->GetItem(Index); }

void TCustomChartLegend::SetFirstValue(int32_t Value)
{
  // A negative value raises LegendException and the old value stays. With paging on, CalcRect
  // overwrites this field, so a value set here may not last.
  if (Value < 0)
    throw LegendException(ZuzMsg_LegendFirstValue);
  Change(FFirstValue, Value);
}

void TCustomChartLegend::SetCheckBoxes(bool Value)
{
  if (FCheckBoxes == Value)
    return;
  FCheckBoxes = Value;
  Repaint();
  // The early return above keeps this event to real changes; it goes out after the field is set,
  // so a listener reads the new value.
  if (FParent)
    FParent->BroadcastZuzEventClass<TZuzLegendEvent>();
}

void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle Value)
{
  if (FCheckBoxesStyle == Value)
    return;
  FCheckBoxesStyle = Value;
  TCustomChart* C = Chart();
  // Radio buttons allow one choice, so the first active entry is kept and the later ones are
  // switched off. With series A inactive and B and C active, B stays on and C goes off. If none is
  // active, none is switched on.
  if (Value == cbsRadio && C) {
    // Before the first layout the resolved style may still be lsAuto, which would not tell groups
    // from series.
    if (InternalLegendStyle == lsAuto)
      InternalLegendStyle = CalcLegendStyle();
    if (InternalLegendStyle == lsSeriesGroups) {
      bool Found = false;
      for (int32_t G = 0; G < C->SeriesGroups().Count(); ++G) {
        TSeriesGroup* Group = C->SeriesGroups().Items(G);
        // Once one group has been kept, each later group is set to gaNo, whatever its state was. A
        // group in any state other than gaNo can be the one kept.
        if (Found)
          Group->SetActive(gaNo);
        else if (Group->Active() != gaNo)
          Found = true;
      }
    } else {
      bool Found = false;
      // Goes over a copy of the list, so the loop's iterators stay valid if switching a series off
      // leads to a change in the chart's list. Series hidden from the legend neither count as the
      // choice nor are switched off.
      for (TChartSeries* S : std::vector<TChartSeries*>(C->SeriesList().Items()))
        if (S->ShowInLegend() && S->Active()) {
          if (Found)
            S->SetActive(false);
          Found = true;
        }
    }
  }
  Repaint();
  if (FParent)
    FParent->BroadcastZuzEventClass<TZuzLegendEvent>();
}

TZuzSelected* TCustomChartLegend::Selected()
{
  // Made at the first request and owned by the legend, so the returned pointer lives no longer
  // than the legend does.
  if (!FSelected)
    FSelected = std::make_unique<TZuzSelected>(this);
  return FSelected.get();
}

void TCustomChartLegend::SetSelected(TZuzSelected* Value)
{
  AssignMadePart(FSelected, Value, [this] { return std::make_unique<TZuzSelected>(this); });
}

void TCustomChartLegend::SetParent(TCustomZuzPanel* Value)
{
  TZuzCustomShapePosition::SetParent(Value);
  // A title made earlier holds the former parent; one made later takes FParent in Title().
  if (FTitle)
    FTitle->SetParent(Value);
}

TLegendTitle* TCustomChartLegend::Title()
{
  // A title exists only once somebody asks for it. The layout tests FTitle itself and so does not
  // make an empty title along the way.
  if (!FTitle)
    FTitle = std::make_unique<TLegendTitle>(FParent);
  return FTitle.get();
}

void TCustomChartLegend::SetTitle(TLegendTitle* Value)
{
  AssignMadePart(FTitle, Value, [this] { return std::make_unique<TLegendTitle>(FParent); });
}

// ---------------------------------------------------------------------------
// What the items are

TLegendStyle TCustomChartLegend::CalcLegendStyle() const
{
  if (FLegendStyle != lsAuto)
    return FLegendStyle;
  const TCustomChart* C = Chart();
  // Counts the series that are both active and wanted in the legend; an inactive one does not push
  // the automatic choice towards lsSeries.
  int32_t Shown = 0;
  if (C)
    for (const TChartSeries* S : C->SeriesList())
      if (S->Active() && S->ShowInLegend())
        ++Shown;
  // Check boxes or at least two shown series give lsSeries; one series or none, without check
  // boxes, gives lsValues. The result is never lsAuto, as an explicit style returned above.
  return FCheckBoxes || Shown > 1 ? lsSeries : lsValues;
}

TChartSeries* TCustomChartLegend::GetLegendSeries() const
{
  const TCustomChart* C = Chart();
  if (!C)
    return nullptr;
  // A series that left the chart is no longer the legend's.
  if (FSeries && C->IndexOfSeries(FSeries) >= 0)
    return FSeries;
  // The order of choice is the series set by the program, the chart's own pick if it shows in the
  // legend, then the first active series that does. Failing all of these the chart's pick is
  // returned though it is hidden or null, so callers test both the pointer and ShowInLegend where
  // it matters.
  TChartSeries* First = C->GetASeries();
  if (First && First->ShowInLegend())
    return First;
  for (TChartSeries* S : C->SeriesList())
    if (S->Active() && S->ShowInLegend())
      return S;
  return First;
}

// The values of one series have nothing to switch on or off, so an explicit lsValues drops the
// boxes even with CheckBoxes set. In lsAuto the setting itself leads to lsSeries.
bool TCustomChartLegend::HasCheckBoxes() const { return FCheckBoxes && CalcLegendStyle() != lsValues; }

bool TCustomChartLegend::ShouldDraw() const
{
  const TCustomChart* C = Chart();
  // With check boxes the legend stays although no series is active, since it is where the user can
  // switch one on again.
  return Visible() && C && (HasCheckBoxes() || C->CountActiveSeries() > 0);
}

String TCustomChartLegend::FormattedLegend(int32_t Index)
{
  TCustomChart* C = Chart();
  if (!C)
    return String();
  // Index means a different thing in each style: a series, a value of the legend's series or a
  // group. For series, !FCheckBoxes matches the count in CalcTotalItems, which takes in inactive
  // series while check boxes are on; the two must agree or texts would land on the wrong rows.
  switch (CalcLegendStyle()) {
  case lsSeries:
    return C->SeriesTitleLegend(Index, !FCheckBoxes);
  case lsValues:
    return C->FormattedValueLegend(GetLegendSeries(), Index);
  case lsLastValues: {
    TChartSeries* S = C->SeriesLegend(Index, !FCheckBoxes);
    // One row per series, showing its last legend item: with 12 items that is index 11.
    return S ? C->FormattedValueLegend(S, S->CountLegendItems() - 1) : String();
  }
  case lsSeriesGroups:
    return Index < C->SeriesGroups().Count() ? C->SeriesGroups().Items(Index)->Name : String();
  case lsAuto:
    break;
  }
  return String();
}

String TCustomChartLegend::FormattedValue(TChartSeries* ASeries, int32_t ValueIndex)
{
  // An index of -1 stands for no value and gives an empty text, as does a null series.
  if (!ASeries || ValueIndex == -1)
    return String();
  String S = ASeries->LegendString(ValueIndex, FTextStyle);
  // A line break inside a label would make the entry taller than the one row it gets.
  S.replace(ZuzTextLineBreak, QLatin1Char(' '));
  return S;
}

// ---------------------------------------------------------------------------
// Layout

int32_t TCustomChartLegend::FrameWidth() const
{
  // Pen and bevel together in pixels: a visible pen of 1 with a bevel of 2 gives 3, a hidden pen
  // with no bevel 0.
  int32_t F = Frame()->Visible() ? Frame()->Width() : 0;
  if (Bevel() != bvNone)
    F += BevelWidth();
  return F;
}

bool TCustomChartLegend::CalcInverted() const
{
  // The series' own inversion applies only when its values are listed, and it cancels the
  // legend's: both set gives the normal order, one alone the inverted one. CalcRect and
  // CalcTotalItems reach the same answer in IInverted for items that are not custom.
  bool Result = FInverted;
  if (CalcLegendStyle() == lsValues)
    if (const TChartSeries* S = GetLegendSeries(); S && S->InvertedLegend())
      Result = !Result;
  return Result;
}

int32_t TCustomChartLegend::CalcItemHeight() const
{
  TCustomZuzPanel* P = FParent;
  // Measured with the font now on the canvas, so the legend's font has to be assigned first, as
  // CalcRect does.
  int32_t H = P ? P->InternalCanvas()->TextHeight(QStringLiteral("W")) : 0;
  // A text height of 16 with a symbol height of 150 percent gives 24; the check box minimum of 17
  // changes nothing, a VertSpacing of 2 makes 26 and, in a vertical legend, a dividing line of 1
  // makes 27. Percentages up to 100 leave the row alone, because such a symbol fits inside it.
  if (FSymbol->Visible()) {
    if (FSymbol->HeightUnits() == lcsPixels)
      H = std::max(H, FSymbol->Height());
    else if (FSymbol->Height() > 100)
      H = PixelRound(H * FSymbol->Height() / 100.0);
  }
  if (HasCheckBoxes())
    H = std::max(H, 17);
  H += FVertSpacing;
  if (Vertical() && FDividingLines->Visible())
    H += FDividingLines->Width();
  return H;
}

int32_t TCustomChartLegend::FirstItemTop() const
{
  // With the box at 10, a frame of 2 and a title 20 high, the first row starts at 10 + 1 + 22 =
  // 33. IDrawTitle must be settled before this is called.
  int32_t T = ShapeBounds.Top;
  if (Frame()->Visible())
    T += Frame()->Width() / 2;
  if (IDrawTitle && FTitle)
    T += FTitle->Height() + 2;
  return T;
}

int32_t TCustomChartLegend::CalcItemWidthColor(int32_t W) const
{
  // A text of 50 with a symbol of 10 and a gap of 2 takes 70 pixels, or 85 with a check box. The
  // box's 15 is thus part of each column in a horizontal legend.
  return W + IColorWidth + FTextSymbolGap + 8 + (HasCheckBoxes() ? 15 : 0);
}

int32_t TCustomChartLegend::DividingWidth() const
{
  return FDividingLines->Visible() ? FDividingLines->Width() + 2 : 0;
}

int32_t TCustomChartLegend::TitleWidth() const
{
  if (!FTitle || !FParent)
    return 0;
  TCanvas3D* C = FParent->InternalCanvas();
  // The title's font stays on the canvas afterwards. CalcWidths and CalcHorizontalPositions call
  // this once their item texts are measured; a text measured later needs the legend's font
  // assigned again.
  C->AssignFont(FTitle->Font());
  return FTitle->Width() + C->TextWidth(QStringLiteral(" "));
}

int32_t TCustomChartLegend::ColumnTextWidth(int32_t Col, int32_t K) const
{
  // Fixed widths lie three to a column, so part 1 of column 2 is entry 7. An entry the array does
  // not have counts as 0.
  if (!ColumnWidthAuto) {
    const size_t At = static_cast<size_t>(Col) * 3 + static_cast<size_t>(K);
    return At < ColumnWidths.size() ? ColumnWidths[At] : 0;
  }
  int32_t Most = 0;
  // Items fill the rows from left to right, so a column holds every NumCols-th slot: with three
  // columns, column 1 has slots 1, 4, 7 and so on. The step is kept at 1 or more, or the loop
  // would not end while NumCols is 0.
  for (int32_t I = Col; I < ITotalItems && I < static_cast<int32_t>(IItemsWidth.size()); I += std::max(NumCols, 1))
    Most = std::max(Most, IItemsWidth[static_cast<size_t>(I)][static_cast<size_t>(K)]);
  return Most;
}

int32_t TCustomChartLegend::ColumnWidth(int32_t Col) const
{
  int32_t W = 0;
  for (int K = 0; K < 3; ++K)
    W += ColumnTextWidth(Col, K);
  W = CalcItemWidthColor(W);
  // The last column has no dividing line after it, so the width depends on NumCols, which must be
  // set before the call.
  if (Col < NumCols - 1)
    W += DividingWidth() + 2;
  return W;
}

void TCustomChartLegend::CalcColumnsWidth()
{
  // Widths fixed by the program are left as they are.
  if (!ColumnWidthAuto)
    return;
  const int32_t Cols = std::max(NumCols, 1);
  ColumnWidths.assign(static_cast<size_t>(Cols) * 3, 0);
  for (int32_t I = 0; I < ITotalItems && I < static_cast<int32_t>(IItemsWidth.size()); ++I)
    for (int K = 0; K < 3; ++K) {
      // The same row-by-row order as in ColumnTextWidth: with two columns, slot 5 falls in column
      // 1, and its part 1 goes to entry 1 * 3 + 1 = 4.
      int32_t& Slot = ColumnWidths[static_cast<size_t>(I % Cols) * 3 + static_cast<size_t>(K)];
      Slot = std::max(Slot, IItemsWidth[static_cast<size_t>(I)][static_cast<size_t>(K)]);
    }
}

int32_t TCustomChartLegend::TotalColumnsWidth() const
{
  int32_t W = 0;
  for (int32_t C = 0; C < NumCols; ++C)
    W += ColumnWidth(C);
  return W;
}

TChartSeries* TCustomChartLegend::ItemSeries(int32_t ValueIndex) const
{
  const TCustomChart* C = Chart();
  return C ? C->SeriesLegend(ValueIndex, !HasCheckBoxes()) : nullptr;
}

int32_t TCustomChartLegend::CalcTotalItems()
{
  TCustomChart* C = Chart();
  int32_t N = 0;
  // Custom items are counted as stored, null slots included; neither FirstValue nor the page size
  // cuts this number. Groups below return just as early.
  if (FItems->Custom())
    return FItems->Count();
  switch (InternalLegendStyle) {
  case lsSeriesGroups:
    return C->SeriesGroups().Count();
  case lsSeries:
  case lsLastValues:
    for (const TChartSeries* S : C->SeriesList())
      if (S->ShowInLegend() && (S->Active() || FCheckBoxes))
        ++N;
    break;
  case lsValues:
    if (TChartSeries* S = GetLegendSeries(); S && S->ShowInLegend()) {
      N = S->CountLegendItems();
      // Flips the value CalcRect has just reset to FInverted. Without that reset each layout would
      // turn the order round again.
      if (S->InvertedLegend())
        IInverted = !IInverted;
    }
    break;
  case lsAuto:
    break;
  }
  // Skipped leading entries come off the count: 10 items from FirstValue 3 leave 7, and a first
  // value past the end leaves 0, not a negative number.
  N = std::max(N - FFirstValue, 0);
  // With paged points the legend lists no more than one page of values.
  if (C->GetPointsPerPage() > 0 && InternalLegendStyle == lsValues && FCurrentPage)
    N = std::min(N, C->GetPointsPerPage());
  return N;
}

void TCustomChartLegend::SetItem(int32_t Slot, int32_t ValueIndex)
{
  TCustomChart* C = Chart();
  std::array<String, 3>& T = IItems[static_cast<size_t>(Slot)];
  // Slot is the place in the measured arrays, ValueIndex the entry it shows. A custom list may
  // have null slots; such an entry falls back to the chart's text.
  TLegendItem* Custom = FItems->Custom() ? FItems->ItemIfAny(ValueIndex) : nullptr;
  if (Custom) {
    T = {Custom->Text(), Custom->Text2(), Custom->Text3()};
  } else {
    const String S = C->FormattedLegend(ValueIndex);
    // With | for the separator, "12|Apples|x" has A = 2 and B = 9 and splits into "12", "Apples"
    // and "x". With one separator the third part is empty, and a third separator would stay inside
    // the last part.
    const qsizetype A = S.indexOf(ZuzLegendColumnSeparator);
    if (A < 0)
      T = {S, String(), String()};
    else {
      const qsizetype B = S.indexOf(ZuzLegendColumnSeparator, A + 1);
      T = {S.left(A), B < 0 ? S.mid(A + 1) : S.mid(A + 1, B - A - 1), B < 0 ? String() : S.mid(B + 1)};
    }
  }
  int32_t Sum = 0;
  std::array<int32_t, 3>& W = IItemsWidth[static_cast<size_t>(Slot)];
  for (int K = 0; K < 3; ++K) {
    int32_t Lines = 0;
    const String& Text = T[static_cast<size_t>(K)];
    // An empty part is 0 wide and so takes no room in its column; a filled one carries the symbol
    // gap with it.
    W[static_cast<size_t>(K)] = Text.isEmpty() ? 0 : C->MultiLineTextWidth(Text, Lines, TextFormat()) + FTextSymbolGap;
    if (!Text.isEmpty())
      Sum += W[static_cast<size_t>(K)] + ISpaceWidth - 1;
  }
  // Sum is built like the row width in CalcWidths, so a symbol width given in percent is taken
  // from the whole text of this item. ISpaceWidth must be known by now.
  IColorWidths[static_cast<size_t>(Slot)] = FSymbol->CalcWidth(Sum);
}

void TCustomChartLegend::GetItems()
{
  // From first value 3 to last value 7 there are five slots; slot 0 shows 3, or 7 when inverted. A
  // last value below the first gives empty arrays.
  const int32_t N = std::max(ILastValue - FFirstValue + 1, 0);
  IItems.assign(static_cast<size_t>(N), {});
  IItemsWidth.assign(static_cast<size_t>(N), {0, 0, 0});
  IColorWidths.assign(static_cast<size_t>(N), 0);
  for (int32_t Slot = 0; Slot < N; ++Slot)
    SetItem(Slot, IInverted ? ILastValue - Slot : FFirstValue + Slot);
  // All symbols share the widest one's width, so the texts beside them line up.
  IColorWidth = IColorWidths.empty() ? 0 : *std::max_element(IColorWidths.begin(), IColorWidths.end());
}

int32_t TCustomChartLegend::CalcFittingItems(int32_t W, bool Justified)
{
  // One row with a column for each item is tried first. ColumnWidth reads NumCols, so it has to be
  // set before the loop measures anything.
  NumCols = ITotalItems;
  NumRows = 1;
  int32_t Count = 0, Left = W;
  for (int32_t I = 0; I < ITotalItems; ++I) {
    const int32_t Item = ColumnWidth(I);
    // Takes items while they fit: with 300 pixels and items of 90, three fit and 30 pixels stay
    // unused.
    if (Item > Left || Left < 1)
      break;
    Left -= Item;
    ++Count;
  }
  if (!Justified)
    return Count;
  int32_t Cols = std::max(Count, 1);
  // Fewer columns put more items into each, which can widen them, so the widths are worked out
  // anew at every step. When even a single column is too wide the count falls to 0, the loop ends,
  // and CalcRect then finds no rows to place.
  for (;;) {
    NumCols = Cols;
    NumRows = CalcHorizNumRows(Cols);
    if (2 + TotalColumnsWidth() <= W || Cols <= 0)
      break;
    --Cols;
  }
  return Cols;
}

int32_t TCustomChartLegend::CalcHorizNumRows(int32_t Cols) const
{
  if (Cols <= 0)
    return 0;
  // Rounds up, so 7 items in 3 columns need 3 rows. MaxNumRows limits the result, and when it is 0
  // the limit is 10 rows.
  const int32_t Rows = ITotalItems / Cols + (ITotalItems % Cols ? 1 : 0);
  return std::min(Rows, FMaxNumRows > 0 ? FMaxNumRows : 10);
}

int32_t TCustomChartLegend::MaxLegendColumns(TLegendJustify Justify)
{
  if (ITotalItems == 0)
    return 0;
  TCustomChart* C = Chart();
  const int32_t F = FrameWidth();
  const int32_t BW = C->ChartBounds().Width();
  // A chart 600 wide with a frame of 1, no border, no margin and TopPos 10 leaves 600 - 2 - 60 =
  // 538 pixels. A legend placed by the program gives up nothing for TopPos.
  const int32_t W = BW - 2 * F - C->BorderSize() - BW * FHorizMargin / 100 -
                    (CustomPosition() ? 0 : PixelRound(FTopLeftPos * BW / 100.0));
  if (Justify == ljYes) {
    IJustify = true;
    return CalcFittingItems(W, true);
  }
  const int32_t Fit = CalcFittingItems(W, false);
  // In automatic mode a first item too wide for the strip is tried again in aligned columns; with
  // ljNo the answer stays 0. IJustify records which way was taken, for CalcRect and
  // CalcHorizontalPositions.
  if (Fit == 0 && FHorizJustify == ljAutomatic) {
    IJustify = true;
    return CalcFittingItems(W, true);
  }
  IJustify = false;
  return std::min(Fit, ITotalItems);
}

void TCustomChartLegend::ResizeVertical()
{
  // Five rows of 20 with a frame of 1 take 100, two margins of 2, the frame and 2 more: 107
  // pixels. NumRows and ItemHeight must be final here.
  ItemsTopMargin = PixelRound(ItemHeight * 0.1);
  int32_t H = ItemHeight * NumRows + 2 * ItemsTopMargin + FrameWidth() + 2;
  if (IDrawTitle && FTitle)
    H += FTitle->Height() + 4;
  if (FSymbol->Visible()) {
    // A sixth of the row absorbs the symbol's shadow; only what exceeds it adds height. With rows
    // of 18 that is 3, so a shadow of 5 adds 2.
    const int32_t S = ItemHeight / 6;
    for (const TZuzShadow* E :
         {static_cast<const TZuzShadow*>(FSymbol->Shadow()), static_cast<const TZuzShadow*>(FSymbol->Emboss())})
      if (E->Visible() && E->VertSize() > S)
        H += E->VertSize() - S;
  }
  // A legend at the bottom has had its lower edge set by CalcRect and grows upwards; in the other
  // cases the top is fixed.
  if (FAlignment == laBottom && !CustomPosition())
    ShapeBounds.Top = ShapeBounds.Bottom - H;
  else
    ShapeBounds.Bottom = ShapeBounds.Top + H;
}

void TCustomChartLegend::CalcWidths(int32_t& W)
{
  // Comes first because CalcSymbolTextPos later reads ColumnWidths to put a symbol to the right of
  // the text.
  CalcColumnsWidth();
  IMaxWidth = 0;
  for (const std::array<int32_t, 3>& Item : IItemsWidth) {
    int32_t Row = 0;
    // Parts of 30, 0 and 20 with a space of 4 make 33 + 23 = 56; the gap of 2 and 2 more make 60.
    // A symbol of 12 then adds 16 and a frame of 1 brings the width to 77. The empty part adds
    // nothing.
    for (const int32_t Col : Item)
      if (Col > 0)
        Row += Col + ISpaceWidth - 1;
    IMaxWidth = std::max(IMaxWidth, Row);
  }
  W = IMaxWidth + FTextSymbolGap + 2;
  IColorWidth = InternalLegendStyle == lsSeriesGroups ? 0 : FSymbol->CalcWidth(W);
  if (FSymbol->Visible())
    W += IColorWidth + 4 + std::abs(ShadowH(FSymbol->Shadow())) + std::abs(ShadowH(FSymbol->Emboss()));
  W += FrameWidth();
  // The handler gets the width by reference and may change it; the title can still widen the
  // result afterwards.
  if (OnCalcSize)
    OnCalcSize(this, W);
  if (IDrawTitle)
    W = std::max(W, TitleWidth());
}

void TCustomChartLegend::CalcSymbolTextPos(int32_t X)
{
  const int32_t Start = X + FrameWidth() / 2 + 6;
  // The text begins at the left edge when no symbol stands before it. A symbol on the right goes
  // after all three column texts; in the other cases its place is set just left of the text.
  if (!FSymbol->Visible() || FSymbol->Position() == spRight || InternalLegendStyle == lsSeriesGroups) {
    XLegendText = Start + (FSymbol->Visible() ? 0 : 2);
    if (FSymbol->Visible() && FSymbol->Position() == spRight)
      XLegendColor = XLegendText + ColumnWidths[0] + ColumnWidths[1] + ColumnWidths[2] + FTextSymbolGap;
    else
      XLegendColor = XLegendText - FTextSymbolGap;
    return;
  }
  XLegendColor = Start;
  // From X = 10 with a frame of 1, Start is 16; a symbol of 12 and a gap of 2 put the text at 34.
  XLegendText = Start + IColorWidth + FTextSymbolGap + 4;
  const int32_t H = ShadowH(FSymbol->Shadow());
  XLegendText += std::abs(H);
  // A shadow falling to the left needs its room before the symbol. With -3 the symbol moves from
  // 16 to 19 and the text to 37; with +3 only the text moves.
  if (H < 0)
    XLegendColor += -H;
}

void TCustomChartLegend::CalcVerticalPositions()
{
  TCustomChart* C = Chart();
  int32_t W = 0;
  CalcWidths(W);
  const int32_t F = FrameWidth();
  if (FAlignment == laLeft || CustomPosition()) {
    if (!CustomPosition())
      ShapeBounds.Left = C->ChartRect.Left + F + 1;
  } else {
    // The right edge is anchored to the plot and the left one follows from the width. With the
    // plot ending at 400, a frame of 1, no shadow, a width of 80 and check boxes, the box runs
    // from 304 to 399.
    ShapeBounds.Right = C->ChartRect.Right - std::max(0, ShadowH(ShadowIfAny())) - (F / 2 + 1);
    ShapeBounds.Left = ShapeBounds.Right - W - (HasCheckBoxes() ? 15 : 0);
  }
  int32_t ItemsStart = ShapeBounds.Left;
  if (HasCheckBoxes()) {
    XLegendBox = ShapeBounds.Left + 4;
    // 4 + 11 is the 15 pixels taken off above, so adding W to ItemsStart gives the same right edge
    // again. On the left side or in a custom place these 15 widen the box to the right.
    ItemsStart = XLegendBox + 11;
  }
  ShapeBounds.Right = ItemsStart + W;
  CalcSymbolTextPos(ItemsStart);
}

void TCustomChartLegend::CalcHorizontalPositions()
{
  TCustomChart* C = Chart();
  int32_t W = TotalColumnsWidth() + (IJustify ? 2 : 4) * NumCols;
  if (IDrawTitle)
    W = std::max(W, TitleWidth());
  const int32_t BW = C->ChartBounds().Width();
  W = std::min(W, BW - PixelRound(FTopLeftPos * BW / 100.0));
  if (!CustomPosition()) {
    const int32_t Centre = (C->ChartRect.Left + C->ChartRect.Right) / 2;
    ShapeBounds.Left = Centre - W / 2;
    // Halving and doubling keeps the width even, so the box is the same distance from the centre
    // on both sides: a width of 101 becomes 100.
    ShapeBounds.Right = ShapeBounds.Left + 2 * (W / 2);
    // Centred over a plot that stands off the chart's centre (wide axis
    // margins on one side), the strip would cross the chart's edge and be
    // cut there: it moves back inside, the left edge first.
    const TRect Bounds = C->ChartBounds();
    const int32_t Inset = FrameWidth() / 2 + 1;
    // In a chart from 0 to 400 with an inset of 1, a box from 320 to 420 gets a shift of -21 and
    // ends up at 299 to 399. The second limit is applied last, so a strip wider than the chart
    // keeps its left edge inside.
    int32_t Shift = std::min(0, Bounds.Right - Inset - ShapeBounds.Right);
    Shift = std::max(Shift, Bounds.Left + Inset - ShapeBounds.Left);
    ShapeBounds.Left += Shift;
    ShapeBounds.Right += Shift;
  } else
    ShapeBounds.Right = ShapeBounds.Left + W;
  int32_t ItemsStart = ShapeBounds.Left;
  if (HasCheckBoxes()) {
    XLegendBox = ShapeBounds.Left + 4;
    // The right edge is not moved for the check box, as CalcItemWidthColor has already counted its
    // 15 pixels in the columns.
    ItemsStart = ShapeBounds.Left + 15;
  }
  CalcSymbolTextPos(ItemsStart);
}

void TCustomChartLegend::TryResizeChartRect()
{
  // A legend at a place of its own may lie over the plot and takes nothing from it.
  if (!FResizeChart || CustomPosition())
    return;
  TCustomChart* C = Chart();
  TRect& R = C->ChartRect;
  switch (FAlignment) {
  case laLeft:
    R.Left = ShapeBounds.Right;
    break;
  case laRight:
    R.Right = ShapeBounds.Left;
    break;
  case laTop:
    R.Top = ShapeBounds.Bottom + ShadowV(C->Shadow()) + ShadowV(C->Emboss());
    break;
  case laBottom:
    R.Bottom = ShapeBounds.Top;
    break;
  }
  // A margin of 0 means the default: 3 percent of the chart's width, so 12 pixels of 400, or 4
  // percent of its height. The division drops fractions.
  const int32_t M = Vertical() ? (FHorizMargin ? FHorizMargin : C->ChartWidth() * 3 / 100)
                               : (FVertMargin ? FVertMargin : C->ChartHeight() * 4 / 100);
  switch (FAlignment) {
  case laLeft:
    R.Left += M;
    break;
  case laRight:
    R.Right -= M;
    break;
  case laTop:
    R.Top += M;
    break;
  case laBottom:
    R.Bottom -= M;
    break;
  }
  // Has to follow every change of ChartRect, so that the chart's sizes match the smaller plot.
  C->ReCalcWidthHeight();
}

void TCustomChartLegend::OffsetParent(int32_t Sign)
{
  const TCustomChart* C = Chart();
  // Sign 1 moves the box by the chart's origin and -1 takes it back.
  const int32_t DX = Sign * C->ChartBounds().Left, DY = Sign * C->ChartBounds().Top;
  ShapeBounds = TRect{ShapeBounds.Left + DX, ShapeBounds.Top + DY, ShapeBounds.Right + DX, ShapeBounds.Bottom + DY};
}

void TCustomChartLegend::CalcRect()
{
  TCustomChart* C = Chart();
  if (!C)
    return;
  // Start afresh on each layout, since CalcTotalItems may flip the order.
  IInverted = FInverted;
  InternalLegendStyle = CalcLegendStyle();
  const int32_t F = FrameWidth();
  if (CustomPosition() && FPosUnits == muPercent) {
    // The size is noted before the corner moves, so the percentages change only the place. They
    // are of the chart's size, hence the shift by the chart's origin afterwards.
    const int32_t W = ShapeBounds.Width(), H = ShapeBounds.Height();
    ShapeBounds.Left = PixelRound(FLeftPercent * C->Width() / 100.0);
    ShapeBounds.Top = PixelRound(FTopPercent * C->Height() / 100.0);
    ShapeBounds.Right = ShapeBounds.Left + W;
    ShapeBounds.Bottom = ShapeBounds.Top + H;
    OffsetParent(1);
  }
  const int32_t PerPage = C->GetPointsPerPage();
  if (PerPage > 0) {
    // Page changes move the first value along. Other styles list no points and start at 0. This
    // must come before CalcTotalItems, which subtracts the first value.
    if (InternalLegendStyle == lsValues && FCurrentPage)
      FFirstValue = C->Pages()->FirstValueIndex();
    else if (InternalLegendStyle != lsValues)
      FFirstValue = 0;
  }
  ITotalItems = CalcTotalItems();
  TCanvas3D* Cv = C->InternalCanvas();
  C->LegendColor = Color();
  Cv->AssignFont(Font());
  ISpaceWidth = Cv->TextWidth(QStringLiteral(" "));
  ItemHeight = CalcItemHeight();
  // A hidden title or one without lines takes no space.
  IDrawTitle = FTitle && FTitle->Visible() && FTitle->GetText()->Count() > 0;
  if (IDrawTitle) {
    FTitle->SetParent(C);
    Cv->AssignFont(FTitle->Font());
    FTitle->CalcBounds(C);
    // The title was measured in its own font; the item texts in GetItems need the legend's font
    // back on the canvas.
    Cv->AssignFont(Font());
  }
  if (Vertical()) {
    NumCols = 1;
    if (!CustomPosition())
      ShapeBounds.Top = C->ChartRect.Top + PixelRound(FTopLeftPos * C->ChartRect.Height() / 100.0) + F / 2;
    const int32_t FirstTop = FirstItemTop();
    // Only whole rows count: from 40 to a plot bottom of 300, with a frame of 1 and rows of 20,
    // 259 / 20 gives 12. A start below the plot or a row height of 0 gives none, which also avoids
    // a division by zero.
    int32_t Rows =
        FirstTop >= C->ChartRect.Bottom || ItemHeight <= 0 ? 0 : (C->ChartRect.Bottom - F - FirstTop) / ItemHeight;
    Rows = std::min(Rows, ITotalItems);
    if (FMaxNumRows > 0)
      Rows = std::min(Rows, FMaxNumRows);
    NumRows = std::max(Rows, 0);
    // The rows are known before the texts are fetched, so a long list is not measured beyond what
    // fits.
    ILastValue = FFirstValue + NumRows - 1;
    GetItems();
  } else {
    // Here all items are measured first, because the number of columns depends on their widths.
    ILastValue = FFirstValue + ITotalItems - 1;
    GetItems();
    if (!CustomPosition() && FAlignment != laBottom)
      ShapeBounds.Top = C->ChartRect.Top + F / 2 + 1;
    NumCols = MaxLegendColumns(FHorizJustify);
    NumRows = CalcHorizNumRows(NumCols);
    // Items that spill over into further rows are laid out again as justified, so that the columns
    // line up under each other.
    if (NumRows > 1) {
      NumCols = MaxLegendColumns(ljYes);
      NumRows = CalcHorizNumRows(NumCols);
    }
    // Drops what the row limit cuts off: 25 items in 2 columns with at most 10 rows show 20, so
    // the last value is the first plus 19.
    if (IJustify)
      ILastValue = std::min(ILastValue, FFirstValue + NumCols * NumRows - 1);
    if (FAlignment == laBottom && !CustomPosition()) {
      int32_t Gap = F / 2 + 1 + ShadowV(ShadowIfAny()) + ShadowV(EmbossIfAny());
      if (OnCalcSize)
        OnCalcSize(this, Gap);
      ShapeBounds.Bottom = C->ChartRect.Bottom - Gap;
    }
  }
  // Nothing to show: the plot keeps its full size and the rectangle handler is not called.
  if (ILastValue < FFirstValue || NumRows == 0)
    return;
  // The height comes first, then the sides; both must be done before the handler sees the box.
  ResizeVertical();
  if (Vertical())
    CalcVerticalPositions();
  else
    CalcHorizontalPositions();
  // The handler may change the box, and the plot is then shrunk to the changed one.
  if (C->OnGetLegendRect)
    C->OnGetLegendRect(C, ShapeBounds);
  TryResizeChartRect();
}

TChartLegend::TChartLegend(TCustomZuzPanel* AOwner) : TCustomChartLegend(AOwner) {}

String TChartLegend::ClassName() const { return QStringLiteral("TChartLegend"); }
