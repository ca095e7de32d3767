/*
 * Implements the grid's option groups for drag scrolling, progress bars, the filter drop-down,
 * automatic colours and hover buttons, and publishes their properties by name at program start.
 * Groups are copied through Assign, which ignores a source of another type. Nested objects are
 * made in the constructors, belong to their group and are filled by copying, so pointers to them
 * stay valid. Changes travel upwards: glyphs and colour settings call the Changed of the group
 * that owns them, which calls OnChange, while a hover button reports to its collection, which sets
 * a flag.
 */
#include "grid/core/GridAppearance.h"

#include "platform/Bitmap.h"
#include "platform/Graphics.h"
#include "platform/Published.h"

namespace {

const TEnumInfo ProgressStyleInfo("TProgressStyle", {"psXP", "psClassic"});
const TEnumInfo HoverButtonPositionInfo("THoverButtonPosition", {"hbLeftFromColumnLeft", "hbRightFromColumnLeft",
                                                                 "hbLeftFromColumnRight", "hbRightFromColumnRight"});
// Objects at namespace scope are built from top to bottom within a file, so the enum tables have
// to stand above the class tables that use them. Moved below HoverButtonsClass, this one would be
// used before it is constructed.
const TEnumInfo HoverRowsInfo("THoverRows", {"hrAll", "hrNormal"});

using DD = TDragScrollDelays;
// Nothing reads this reference; it is there so that its initialiser runs PublishClass during
// start-up, and the same goes for the other class tables. The trailing numbers are only handed to
// the registration: no constructor in this code applies them to a field.
[[maybe_unused]] const TClassInfo& DelaysClass =
    PublishClass<DD>("TDragScrollDelays", "TPersistent",
                     {
                         PropInt("InitialDelay", &DD::InitialDelay, &DD::SetInitialDelay, 1000),
                         PropInt("RepeatDelay", &DD::RepeatDelay, &DD::SetRepeatDelay, 250),
                     });

using DM = TDragScrollMargins;
[[maybe_unused]] const TClassInfo& MarginsClass =
    PublishClass<DM>("TDragScrollMargins", "TPersistent",
                     {
                         PropInt("TopMargin", &DM::TopMargin, &DM::SetTopMargin, 50),
                         PropInt("BottomMargin", &DM::BottomMargin, &DM::SetBottomMargin, 50),
                         PropInt("LeftMargin", &DM::LeftMargin, &DM::SetLeftMargin, 50),
                         PropInt("RightMargin", &DM::RightMargin, &DM::SetRightMargin, 50),
                     });

using DO = TDragScrollOptions;
[[maybe_unused]] const TClassInfo& DragScrollClass =
    PublishClass<DO>("TDragScrollOptions", "TPersistent",
                     {
                         PropBool("Active", &DO::Active, &DO::SetActive, false),
                         PropObj("Delays", &DO::Delays, &DO::SetDelays),
                         PropObj("Margins", &DO::Margins, &DO::SetMargins),
                     });

using PA = TGridProgressAppearance;
// Colours are TColor values with red in the lowest byte: 0x000000FF is red, 0x0000FF00 green and
// 0x00FF0000 blue.
[[maybe_unused]] const TClassInfo& ProgressClass = PublishClass<PA>(
    "TGridProgressAppearance", "TPersistent",
    {
        PropColor("CompleteColor", &PA::CompleteColor, &PA::SetCompleteColor, 0x000000FF),
        PropColor("CompleteFontColor", &PA::CompleteFontColor, &PA::SetCompleteFontColor, 0x00FF0000),
        PropColor("UnCompleteColor", &PA::UnCompleteColor, &PA::SetUnCompleteColor, clNone),
        PropColor("UnCompleteFontColor", &PA::UnCompleteFontColor, &PA::SetUnCompleteFontColor, clWindowText),
        PropColor("Level0Color", &PA::Level0Color, &PA::SetLevel0Color, 0x0000FF00),
        PropColor("Level0ColorTo", &PA::Level0ColorTo, &PA::SetLevel0ColorTo, 0x00E1FFE1),
        PropColor("Level1Color", &PA::Level1Color, &PA::SetLevel1Color, 0x0000FFFF),
        PropColor("Level1ColorTo", &PA::Level1ColorTo, &PA::SetLevel1ColorTo, 0x00CAFFFF),
        PropColor("Level2Color", &PA::Level2Color, &PA::SetLevel2Color, 0x0053A9FF),
        PropColor("Level2ColorTo", &PA::Level2ColorTo, &PA::SetLevel2ColorTo, 0x00A8D3FF),
        PropColor("Level3Color", &PA::Level3Color, &PA::SetLevel3Color, 0x000000FF),
        PropColor("Level3ColorTo", &PA::Level3ColorTo, &PA::SetLevel3ColorTo, 0x00CACAFF),
        PropInt("Level1Perc", &PA::Level1Perc, &PA::SetLevel1Perc, 70),
        PropInt("Level2Perc", &PA::Level2Perc, &PA::SetLevel2Perc, 90),
        PropColor("BorderColor", &PA::BorderColor, &PA::SetBorderColor, 0x00000000),
        PropBool("ShowBorder", &PA::ShowBorder, &PA::SetShowBorder, false),
        PropBool("Stacked", &PA::Stacked, &PA::SetStacked, false),
        PropBool("ShowPercentage", &PA::ShowPercentage, &PA::SetShowPercentage, true),
        PropBool("CompletionSmooth", &PA::CompletionSmooth, &PA::SetCompletionSmooth, true),
        PropBool("ShowGradient", &PA::ShowGradient, &PA::SetShowGradient, true),
        PropInt("Steps", &PA::Steps, &PA::SetSteps, 11),
    });

using FD = TFilterDropDown;
[[maybe_unused]] const TClassInfo& FilterDropDownClass =
    PublishClass<FD>("TFilterDropDown", "TPersistent",
                     {
                         PropBool("AutoSize", &FD::AutoSize, &FD::SetAutoSize, false),
                         PropBool("CaseSensitive", &FD::CaseSensitive, &FD::SetCaseSensitive, false),
                         PropColor("Color", &FD::Color, &FD::SetColor, clWindow),
                         PropBool("ColumnWidth", &FD::ColumnWidth, &FD::SetColumnWidth, false),
                         PropObj("Font", &FD::Font, &FD::SetFont),
                         PropObj("Glyph", &FD::Glyph, &FD::SetGlyph),
                         PropObj("GlyphActive", &FD::GlyphActive, &FD::SetGlyphActive),
                         PropInt("Height", &FD::Height, &FD::SetHeight, 150),
                         PropInt("Width", &FD::Width, &FD::SetWidth, 150),
                         PropBool("IgnoreHTML", &FD::IgnoreHTML, &FD::SetIgnoreHTML, true),
                         PropEnum("Method", &FD::Method, &FD::SetMethod, FilterMethodInfo, fmExpression),
                         PropBool("Sorted", &FD::Sorted, &FD::SetSorted, true),
                         PropStr("TextChecked", &FD::TextChecked, &FD::SetTextChecked),
                         PropStr("TextUnChecked", &FD::TextUnChecked, &FD::SetTextUnChecked),
                         PropEvent("OnChange", &FD::OnChange),
                     });

using CS = TColorSetting;
// clNone stands for no colour set, which is what TAutoColor::ColorsDefined tests for.
[[maybe_unused]] const TClassInfo& ColorSettingClass =
    PublishClass<CS>("TColorSetting", "TPersistent",
                     {
                         PropColor("TextColor", &CS::TextColor, &CS::SetTextColor, clNone),
                         PropColor("BkgColor", &CS::BkgColor, &CS::SetBkgColor, clNone),
                     });

using AC = TAutoColor;
[[maybe_unused]] const TClassInfo& AutoColorClass =
    PublishClass<AC>("TAutoColor", "TPersistent",
                     {
                         PropObj("NegativeNumber", &AC::NegativeNumber, &AC::SetNegativeNumber),
                         PropObj("PositiveNumber", &AC::PositiveNumber, &AC::SetPositiveNumber),
                     });

using HI = THoverButtonsCollectionItem;
[[maybe_unused]] const TClassInfo& HoverItemClass =
    PublishClass<HI>("THoverButtonsCollectionItem", "TCollectionItem",
                     {
                         PropStr("Caption", &HI::Caption, &HI::SetCaption),
                         PropBool("Enabled", &HI::Enabled, &HI::SetEnabled, true),
                         PropBool("Flat", &HI::Flat, &HI::SetFlat, false),
                         PropStr("Hint", &HI::Hint, &HI::SetHint),
                         PropInt("ImageIndex", &HI::ImageIndex, &HI::SetImageIndex, -1),
                         PropObj("Picture", &HI::Picture, &HI::SetPicture),
                         PropInt("Tag", &HI::Tag, &HI::SetTag, 0),
                         PropInt("Width", &HI::Width, &HI::SetWidth, 0),
                     });

[[maybe_unused]] const TClassInfo& HoverCollectionClass =
    PublishClass<THoverButtonsCollection>("THoverButtonsCollection", "TOwnedCollection");

using HB = THoverButtons;
[[maybe_unused]] const TClassInfo& HoverButtonsClass = PublishClass<HB>(
    "THoverButtons", "TPersistent",
    {
        PropBool("Enabled", &HB::Enabled, &HB::SetEnabled, false),
        PropObj("Buttons", &HB::Buttons, &HB::SetButtons),
        PropInt("Column", &HB::Column, &HB::SetColumn, 0),
        PropBool("MoveActiveRow", &HB::MoveActiveRow, &HB::SetMoveActiveRow, true),
        PropEnum("Position", &HB::Position, &HB::SetPosition, HoverButtonPositionInfo, hbRightFromColumnRight),
        PropEnum("Rows", &HB::Rows, &HB::SetRows, HoverRowsInfo, hrNormal),
    });

} // namespace

// ---------------------------------------------------------------- drag scrolling

String TDragScrollDelays::ClassName() const { return QStringLiteral("TDragScrollDelays"); }

// A source that is null or of another type fails the cast and leaves the delays as they were. The
// fields are set straight from the source, not through the setters.
void TDragScrollDelays::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TDragScrollDelays*>(Source)) {
    FInitialDelay = S->FInitialDelay;
    FRepeatDelay = S->FRepeatDelay;
  }
}

// The setters named in the class tables come from macro lines like these, so a new property with a
// plain field needs its line here as well as a table entry and a copy in Assign.
GRID_SET_STORE(TDragScrollDelays, InitialDelay)
GRID_SET_STORE(TDragScrollDelays, RepeatDelay)

String TDragScrollMargins::ClassName() const { return QStringLiteral("TDragScrollMargins"); }

void TDragScrollMargins::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TDragScrollMargins*>(Source)) {
    FTopMargin = S->FTopMargin;
    FBottomMargin = S->FBottomMargin;
    FLeftMargin = S->FLeftMargin;
    FRightMargin = S->FRightMargin;
  }
}

GRID_SET_STORE(TDragScrollMargins, TopMargin)
GRID_SET_STORE(TDragScrollMargins, BottomMargin)
GRID_SET_STORE(TDragScrollMargins, LeftMargin)
GRID_SET_STORE(TDragScrollMargins, RightMargin)

TDragScrollOptions::TDragScrollOptions()
    : FDelays(std::make_unique<TDragScrollDelays>()), FMargins(std::make_unique<TDragScrollMargins>())
{
}

TDragScrollOptions::~TDragScrollOptions() = default;
String TDragScrollOptions::ClassName() const { return QStringLiteral("TDragScrollOptions"); }

// Copies the values into this object's own delays and margins, so the source keeps its own and no
// pointer is shared. Both objects exist from the constructor on, hence no null test before they
// are used.
void TDragScrollOptions::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TDragScrollOptions*>(Source)) {
    FMargins->Assign(S->FMargins.get());
    FDelays->Assign(S->FDelays.get());
    FActive = S->FActive;
  }
}

GRID_SET_STORE(TDragScrollOptions, Active)

// ---------------------------------------------------------------- progress appearance

String TGridProgressAppearance::ClassName() const { return QStringLiteral("TGridProgressAppearance"); }

void TGridProgressAppearance::Changed()
{
  if (OnChange)
    OnChange(this);
}

// Writes the fields directly and calls Changed after the last one, so a listener is called once
// and finds all the values in place. The call comes even when the source holds the same values,
// but not when the source is of another type. A field added to the class needs its copy before
// that call.
void TGridProgressAppearance::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TGridProgressAppearance*>(Source);
  if (!S)
    return;
  FCompleteColor = S->FCompleteColor;
  FCompleteFontColor = S->FCompleteFontColor;
  FUnCompleteColor = S->FUnCompleteColor;
  FUnCompleteFontColor = S->FUnCompleteFontColor;
  FLevel0Color = S->FLevel0Color;
  FLevel0ColorTo = S->FLevel0ColorTo;
  FLevel1Color = S->FLevel1Color;
  FLevel1ColorTo = S->FLevel1ColorTo;
  FLevel2Color = S->FLevel2Color;
  FLevel2ColorTo = S->FLevel2ColorTo;
  FLevel3Color = S->FLevel3Color;
  FLevel3ColorTo = S->FLevel3ColorTo;
  FLevel1Perc = S->FLevel1Perc;
  FLevel2Perc = S->FLevel2Perc;
  FBorderColor = S->FBorderColor;
  FShowBorder = S->FShowBorder;
  FStacked = S->FStacked;
  FShowPercentage = S->FShowPercentage;
  FCompletionSmooth = S->FCompletionSmooth;
  FShowGradient = S->FShowGradient;
  FSteps = S->FSteps;
  FStyle = S->FStyle;
  Changed();
}

GRID_SET_CHANGE(TGridProgressAppearance, CompleteColor)
GRID_SET_CHANGE(TGridProgressAppearance, CompleteFontColor)
GRID_SET_CHANGE(TGridProgressAppearance, UnCompleteColor)
GRID_SET_CHANGE(TGridProgressAppearance, UnCompleteFontColor)
GRID_SET_CHANGE(TGridProgressAppearance, Level0Color)
GRID_SET_CHANGE(TGridProgressAppearance, Level0ColorTo)
GRID_SET_CHANGE(TGridProgressAppearance, Level1Color)
GRID_SET_CHANGE(TGridProgressAppearance, Level1ColorTo)
GRID_SET_CHANGE(TGridProgressAppearance, Level2Color)
GRID_SET_CHANGE(TGridProgressAppearance, Level2ColorTo)
GRID_SET_CHANGE(TGridProgressAppearance, Level3Color)
GRID_SET_CHANGE(TGridProgressAppearance, Level3ColorTo)
GRID_SET_CHANGE(TGridProgressAppearance, Level1Perc)
GRID_SET_CHANGE(TGridProgressAppearance, Level2Perc)
GRID_SET_CHANGE(TGridProgressAppearance, BorderColor)
GRID_SET_CHANGE(TGridProgressAppearance, ShowBorder)
GRID_SET_CHANGE(TGridProgressAppearance, Stacked)
GRID_SET_CHANGE(TGridProgressAppearance, ShowPercentage)
GRID_SET_CHANGE(TGridProgressAppearance, CompletionSmooth)
GRID_SET_CHANGE(TGridProgressAppearance, ShowGradient)
GRID_SET_CHANGE(TGridProgressAppearance, Steps)
GRID_SET_CHANGE(TGridProgressAppearance, Style)

// ---------------------------------------------------------------- filter drop-down

TFilterDropDown::TFilterDropDown()
    : FFont(std::make_unique<TFont>()), FGlyph(std::make_unique<TBitmap>()), FGlyphActive(std::make_unique<TBitmap>())
{
  // The handlers hold this, so the drop-down must stay at one address; the bitmaps are its own and
  // go when it does. A change reported by either glyph comes out as the drop-down's OnChange, with
  // the drop-down as sender. The font gets no such handler here.
  FGlyph->OnChange = [this](TObject*) { Changed(); };
  FGlyphActive->OnChange = [this](TObject*) { Changed(); };
}

TFilterDropDown::~TFilterDropDown() = default;
String TFilterDropDown::ClassName() const { return QStringLiteral("TFilterDropDown"); }

void TFilterDropDown::Changed()
{
  if (OnChange)
    OnChange(this);
}

// A change report from a glyph goes out from inside its Assign, when the two texts, FIgnoreHTML
// and FMethod still hold the old values, so a listener must not count on a finished copy. The
// method makes no call to Changed of its own at the end.
void TFilterDropDown::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TFilterDropDown*>(Source);
  if (!S)
    return;
  FCaseSensitive = S->FCaseSensitive;
  FColor = S->FColor;
  FColumnWidth = S->FColumnWidth;
  FFont->Assign(S->FFont.get());
  FHeight = S->FHeight;
  FWidth = S->FWidth;
  FGlyph->Assign(S->FGlyph.get());
  FGlyphActive->Assign(S->FGlyphActive.get());
  FTextChecked = S->FTextChecked;
  FTextUnChecked = S->FTextUnChecked;
  FIgnoreHTML = S->FIgnoreHTML;
  FMethod = S->FMethod;
}

// The three setters copy the value into the object made by the constructor, so the caller still
// owns what it passed in. Keeping the passed pointer instead would lose the change handlers that
// the constructor set on the glyphs.
void TFilterDropDown::SetFont(TFont* Value) { FFont->Assign(Value); }
void TFilterDropDown::SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
void TFilterDropDown::SetGlyphActive(TBitmap* Value) { FGlyphActive->Assign(Value); }

GRID_SET_STORE(TFilterDropDown, AutoSize)
GRID_SET_STORE(TFilterDropDown, CaseSensitive)
GRID_SET_STORE(TFilterDropDown, Color)
GRID_SET_STORE(TFilterDropDown, ColumnWidth)
GRID_SET_STORE(TFilterDropDown, Height)
GRID_SET_STORE(TFilterDropDown, Width)
GRID_SET_STORE(TFilterDropDown, IgnoreHTML)
GRID_SET_STORE(TFilterDropDown, Method)
GRID_SET_STORE(TFilterDropDown, Sorted)
GRID_SET_STORE(TFilterDropDown, TextChecked)
GRID_SET_STORE(TFilterDropDown, TextUnChecked)

// ---------------------------------------------------------------- automatic colours

String TColorSetting::ClassName() const { return QStringLiteral("TColorSetting"); }

// For the two settings inside a TAutoColor this runs the handler installed by that object's
// constructor, so giving one of them another OnChange cuts the group off from its changes.
void TColorSetting::Changed()
{
  if (OnChange)
    OnChange(this);
}

// Copies without calling Changed, so no OnChange follows from here. TAutoColor::Assign is equally
// quiet, as it works through this method; code that must react to a copy has to do so itself.
void TColorSetting::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TColorSetting*>(Source)) {
    FTextColor = S->FTextColor;
    FBkgColor = S->FBkgColor;
  }
}

GRID_SET_CHANGE(TColorSetting, TextColor)
GRID_SET_CHANGE(TColorSetting, BkgColor)

TAutoColor::TAutoColor()
    : FNegativeNumber(std::make_unique<TColorSetting>()), FPositiveNumber(std::make_unique<TColorSetting>())
{
  FNegativeNumber->OnChange = [this](TObject*) { Changed(); };
  FPositiveNumber->OnChange = [this](TObject*) { Changed(); };
}

TAutoColor::~TAutoColor() = default;
String TAutoColor::ClassName() const { return QStringLiteral("TAutoColor"); }

void TAutoColor::Changed()
{
  if (OnChange)
    OnChange(this);
}

void TAutoColor::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TAutoColor*>(Source)) {
    FNegativeNumber->Assign(S->FNegativeNumber.get());
    FPositiveNumber->Assign(S->FPositiveNumber.get());
  }
}

// One colour of the four is enough: with only the text colour for negative numbers set the result
// is true, and with all four at clNone it is false. Black counts as a colour, since the test is
// against clNone and not 0.
bool TAutoColor::ColorsDefined() const
{
  return FNegativeNumber->TextColor() != clNone || FNegativeNumber->BkgColor() != clNone ||
         FPositiveNumber->TextColor() != clNone || FPositiveNumber->BkgColor() != clNone;
}

// ---------------------------------------------------------------- hover buttons

THoverButtonsCollectionItem::THoverButtonsCollectionItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FPicture(std::make_unique<TPicture>())
{
}

THoverButtonsCollectionItem::~THoverButtonsCollectionItem() = default;
String THoverButtonsCollectionItem::ClassName() const { return QStringLiteral("THoverButtonsCollectionItem"); }

// An item can stand without a collection, and then there is nobody to tell. Otherwise false says
// that this one item changed and not the whole list; the report reaches the collection's Update,
// which sets FUpdated.
void THoverButtonsCollectionItem::Touched()
{
  if (Collection())
    Changed(false);
}

void THoverButtonsCollectionItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<THoverButtonsCollectionItem*>(Source);
  if (!S)
    return;
  FTag = S->FTag;
  FFlat = S->FFlat;
  FEnabled = S->FEnabled;
  FCaption = S->FCaption;
  FHint = S->FHint;
  FPicture->Assign(S->FPicture.get());
  FWidth = S->FWidth;
}

// There is no comparison as in HOVER_SET: each call copies the picture and reports, even for the
// same picture.
void THoverButtonsCollectionItem::SetPicture(TPicture* Value)
{
  FPicture->Assign(Value);
  Touched();
}

// Makes a setter whose parameter has the type of the field, so the class must declare it with that
// type by value: HOVER_SET(Caption) gives SetCaption for FCaption. An equal value returns before
// Touched, so setting the same caption twice reports only the first time.
#define HOVER_SET(Name)                                                                                                \
  void THoverButtonsCollectionItem::Set##Name(decltype(F##Name) Value)                                                 \
  {                                                                                                                    \
    if (F##Name == Value)                                                                                              \
      return;                                                                                                          \
    F##Name = Value;                                                                                                   \
    Touched();                                                                                                         \
  }
// These five report through Touched; Tag and Width, after them, use the general store macro
// instead.
HOVER_SET(Caption)
HOVER_SET(Enabled)
HOVER_SET(Flat)
HOVER_SET(Hint)
HOVER_SET(ImageIndex)
#undef HOVER_SET
GRID_SET_STORE(THoverButtonsCollectionItem, Tag)
GRID_SET_STORE(THoverButtonsCollectionItem, Width)

THoverButtonsCollection::THoverButtonsCollection(TPersistent* AOwner)
    : TOwnedCollection(AOwner, ClassInfoFor<THoverButtonsCollectionItem>())
{
}

String THoverButtonsCollection::ClassName() const { return QStringLiteral("THoverButtonsCollection"); }

// The constructor gives the base class this item type to create, so the new item is a
// THoverButtonsCollectionItem and the unchecked cast holds. Insert and Items rest on the same
// fact; another item class in the constructor would break all three.
THoverButtonsCollectionItem* THoverButtonsCollection::Add()
{
  return static_cast<THoverButtonsCollectionItem*>(TCollection::Add());
}

THoverButtonsCollectionItem* THoverButtonsCollection::Insert(int32_t Index)
{
  return static_cast<THoverButtonsCollectionItem*>(TCollection::Insert(Index));
}

THoverButtonsCollectionItem* THoverButtonsCollection::Items(int32_t Index) const
{
  return static_cast<THoverButtonsCollectionItem*>(TCollection::Items(Index));
}

// Item is not looked at: the flag says only that something changed, be it one button or the list.
// It is set after the base class has done its part.
void THoverButtonsCollection::Update(TCollectionItem* Item)
{
  TOwnedCollection::Update(Item);
  FUpdated = true;
}

// The collection gets this object as its owner, not AOwner, so the way up from a button leads
// through the collection and this object to FOwner. The collection is held by unique_ptr and goes
// with the object, so its owner pointer does not outlast it.
THoverButtons::THoverButtons(TPersistent* AOwner)
    : FOwner(AOwner), FButtons(std::make_unique<THoverButtonsCollection>(this))
{
}

THoverButtons::~THoverButtons() = default;
String THoverButtons::ClassName() const { return QStringLiteral("THoverButtons"); }

// FOwner is left alone: the settings are copied, but the object stays with its own owner. The
// buttons are copied into the existing collection, so pointers to that collection remain good. A
// source of another type changes nothing.
void THoverButtons::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<THoverButtons*>(Source);
  if (!S)
    return;
  FEnabled = S->FEnabled;
  FButtons->Assign(S->FButtons.get());
  FColumn = S->FColumn;
  FMoveActiveRow = S->FMoveActiveRow;
  FPosition = S->FPosition;
  FRows = S->FRows;
}

GRID_SET_STORE(THoverButtons, Enabled)
GRID_SET_STORE(THoverButtons, Column)
GRID_SET_STORE(THoverButtons, MoveActiveRow)
GRID_SET_STORE(THoverButtons, Position)
GRID_SET_STORE(THoverButtons, Rows)
