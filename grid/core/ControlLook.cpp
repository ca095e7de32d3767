/*
 * Holds the control look and the sort state of a grid as published properties and carries changes
 * back to the owning grid. In TControlLook a changed setting normally ends in a repaint, while
 * gradient colours take their own path through SetFixedGradient, which hands them to the grid
 * without one. TSortSettings describes the current sort; for an indexed sort the column list
 * itself lives in the grid's FSortIndexes, so saving and loading that part needs an owner. Assign
 * in both classes writes the fields directly and asks for no repaint or sort. The methods written
 * out here test the owner for null before they call it.
 */
#include "grid/core/ControlLook.h"

#include "grid/base/IntList.h"
#include "grid/base/RurTypeInfo.h"
#include "grid/core/DropDownAppearance.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Bitmap.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

#include <algorithm>

namespace {

// Each name list follows the order of its enumerators in ControlLook.h, so a new enumerator needs
// its name at the same place.
const TEnumInfo ControlStyleInfo("TControlStyle",
                                 {"csClassic", "csFlat", "csWinXP", "csBorland", "csZID", "csGlyph", "csTheme"});
const TEnumInfo SortDirectionInfo("TSortDirection", {"sdAscending", "sdDescending"});
const TEnumInfo IndexSortKeyInfo("TIndexSortKey", {"ikShift", "ikCtrl"});
const TEnumInfo SortBlankPositionInfo("TSortBlankPosition", {"blFirst", "blLast"});

using L = TControlLook;
// The last argument of a colour, number or switch entry is its declared default, which is separate
// from the value the constructor gives the field. The gradient entries go through the named
// setters, so setting one through its property also runs SetFixedGradient and can reach the grid.
[[maybe_unused]] const TClassInfo& ControlLookClass = PublishClass<L>(
    "TControlLook", "TPersistent",
    {
        PropEnum("ControlStyle", &L::ControlStyle, &L::SetControlStyle, ControlStyleInfo, csTheme),
        PropInt("CheckSize", &L::CheckSize, &L::SetCheckSize, 15),
        PropInt("RadioSize", &L::RadioSize, &L::SetRadioSize, 10),
        PropObj("CheckedGlyph", &L::CheckedGlyph, &L::SetCheckedGlyph),
        PropObj("UnCheckedGlyph", &L::UnCheckedGlyph, &L::SetUnCheckedGlyph),
        PropObj("RadioOnGlyph", &L::RadioOnGlyph, &L::SetRadioOnGlyph),
        PropObj("RadioOffGlyph", &L::RadioOffGlyph, &L::SetRadioOffGlyph),
        PropBool("CheckAlwaysActive", &L::CheckAlwaysActive, &L::SetCheckAlwaysActive, false),
        PropBool("RadioAlwaysActive", &L::RadioAlwaysActive, &L::SetRadioAlwaysActive, false),
        PropBool("RadioRange", &L::RadioRange, &L::SetRadioRange, false),
        PropBool("NoDisabledCheckRadioLook", &L::NoDisabledCheckRadioLook, &L::SetNoDisabledCheckRadioLook, false),
        PropBool("NoDisabledButtonLook", &L::NoDisabledButtonLook, &L::SetNoDisabledButtonLook, false),
        PropBool("FlatButton", &L::FlatButton, &L::SetFlatButton, false),
        PropBool("ButtonPrefix", &L::ButtonPrefix, &L::SetButtonPrefix, false),
        PropColor("Color", &L::Color, &L::SetColor, 0x00000000),
        PropColor("CommentColor", &L::CommentColor, &L::SetCommentColor, 0x000000FF),
        PropColor("ProgressBorderColor", &L::ProgressBorderColor, &L::SetProgressBorderColor, 0x00808080),
        PropInt("ProgressMarginX", &L::ProgressMarginX, &L::SetProgressMarginX, 2),
        PropInt("ProgressMarginY", &L::ProgressMarginY, &L::SetProgressMarginY, 2),
        PropInt("ProgressHeight", &L::ProgressHeight, &L::SetProgressHeight, 0),
        PropBool("ProgressXP", &L::ProgressXP, &L::SetProgressXP, false),
        PropBool("DropDownAlwaysVisible", &L::DropDownAlwaysVisible, &L::SetDropDownAlwaysVisible, false),
        PropBool("SpinButtonsAlwaysVisible", &L::SpinButtonsAlwaysVisible, &L::SetSpinButtonsAlwaysVisible, false),
        PropInt("DropDownButtonWidth", &L::DropDownButtonWidth, &L::SetDropDownButtonWidth, 16),
        PropInt("DropDownCount", &L::DropDownCount, &L::SetDropDownCount, 8),
        PropBool("FixedDropDownButton", &L::FixedDropDownButton, &L::SetFixedDropDownButton, false),
        PropInt("HintMaxWidth", &L::HintMaxWidth, &L::SetHintMaxWidth, 0),
        PropObj("DropDownHeader", &L::DropDownHeader, &L::SetDropDownHeader),
        PropObj("DropDownFooter", &L::DropDownFooter, &L::SetDropDownFooter),
        PropColor("FixedGradientFrom", &L::FixedGradientFrom, &L::SetFixedGradientFrom, clNone),
        PropColor("FixedGradientTo", &L::FixedGradientTo, &L::SetFixedGradientTo, clNone),
        PropColor("FixedGradientMirrorFrom", &L::FixedGradientMirrorFrom, &L::SetFixedGradientMirrorFrom, clNone),
        PropColor("FixedGradientMirrorTo", &L::FixedGradientMirrorTo, &L::SetFixedGradientMirrorTo, clNone),
        PropColor("FixedGradientHoverFrom", &L::FixedGradientHoverFrom, &L::SetFixedGradientHoverFrom, 0x00FFFFFF),
        PropColor("FixedGradientHoverTo", &L::FixedGradientHoverTo, &L::SetFixedGradientHoverTo, 0x00808080),
        PropColor("FixedGradientHoverMirrorFrom", &L::FixedGradientHoverMirrorFrom, &L::SetFixedGradientHoverMirrorFrom,
                  clNone),
        PropColor("FixedGradientHoverMirrorTo", &L::FixedGradientHoverMirrorTo, &L::SetFixedGradientHoverMirrorTo,
                  clNone),
        PropColor("FixedGradientHoverBorder", &L::FixedGradientHoverBorder, &L::SetFixedGradientHoverBorder,
                  0x00C0C0C0),
        PropColor("FixedGradientDownFrom", &L::FixedGradientDownFrom, &L::SetFixedGradientDownFrom, 0x00C0C0C0),
        PropColor("FixedGradientDownTo", &L::FixedGradientDownTo, &L::SetFixedGradientDownTo, 0x00808080),
        PropColor("FixedGradientDownMirrorFrom", &L::FixedGradientDownMirrorFrom, &L::SetFixedGradientDownMirrorFrom,
                  clNone),
        PropColor("FixedGradientDownMirrorTo", &L::FixedGradientDownMirrorTo, &L::SetFixedGradientDownMirrorTo, clNone),
        PropColor("FixedGradientDownBorder", &L::FixedGradientDownBorder, &L::SetFixedGradientDownBorder, 0x00808080),
    });

using S = TSortSettings;
// Column and Direction are plain stores, so setting them through their properties does not sort.
// Row and the header colours go through setters that consult the grid.
[[maybe_unused]] const TClassInfo& SortSettingsClass = PublishClass<S>(
    "TSortSettings", "TPersistent",
    {
        PropInt("Column", &S::Column, &S::SetColumn, -1),
        PropEnum("Direction", &S::Direction, &S::SetDirection, SortDirectionInfo, sdAscending),
        PropEnum("InitSortDirection", &S::InitSortDirection, &S::SetInitSortDirection, SortDirectionInfo, sdAscending),
        PropBool("Show", &S::Show, &S::SetShow, false),
        PropBool("IndexShow", &S::IndexShow, &S::SetIndexShow, false),
        PropColor("IndexColor", &S::IndexColor, &S::SetIndexColor, 0x0000FFFF),
        PropEnum("IndexSortKey", &S::IndexSortKey, &S::SetIndexSortKey, IndexSortKeyInfo, ikShift),
        PropEnum("DefaultFormat", &S::DefaultFormat, &S::SetDefaultFormat, SortStyleInfo, ssAlphabetic),
        PropBool("AutoFormat", &S::AutoFormat, &S::SetAutoFormat, true),
        PropBool("Full", &S::Full, &S::SetFull, true),
        PropBool("SingleColumn", &S::SingleColumn, &S::SetSingleColumn, false),
        PropBool("IgnoreBlanks", &S::IgnoreBlanks, &S::SetIgnoreBlanks, false),
        PropEnum("BlankPos", &S::BlankPos, &S::SetBlankPos, SortBlankPositionInfo, blFirst),
        PropBool("IgnoreCase", &S::IgnoreCase, &S::SetIgnoreCase, false),
        PropBool("FixedCols", &S::FixedCols, &S::SetFixedCols, false),
        PropBool("NormalCellsOnly", &S::NormalCellsOnly, &S::SetNormalCellsOnly, false),
        PropInt("Row", &S::Row, &S::SetRow, 0),
        PropBool("UndoSort", &S::UndoSort, &S::SetUndoSort, false),
        PropBool("AutoColumnMerge", &S::AutoColumnMerge, &S::SetAutoColumnMerge, false),
        PropBool("AutoSortForGrouping", &S::AutoSortForGrouping, &S::SetAutoSortForGrouping, true),
        PropBool("SortOnVirtualCells", &S::SortOnVirtualCells, &S::SetSortOnVirtualCells, true),
        PropObj("UpGlyph", &S::UpGlyph, &S::SetUpGlyph),
        PropObj("DownGlyph", &S::DownGlyph, &S::SetDownGlyph),
        PropObj("IndexUpGlyph", &S::IndexUpGlyph, &S::SetIndexUpGlyph),
        PropObj("IndexDownGlyph", &S::IndexDownGlyph, &S::SetIndexDownGlyph),
        PropColor("HeaderColor", &S::HeaderColor, &S::SetHeaderColor, clNone),
        PropColor("HeaderColorTo", &S::HeaderColorTo, &S::SetHeaderColorTo, clNone),
        PropColor("HeaderMirrorColor", &S::HeaderMirrorColor, &S::SetHeaderMirrorColor, clNone),
        PropColor("HeaderMirrorColorTo", &S::HeaderMirrorColorTo, &S::SetHeaderMirrorColorTo, clNone),
    });

// True for the six mirror colours and false for the rest, the two borders included.
// SetFixedGradient uses it to decide whether clNone may be passed on, so a new mirror enumerator
// has to be added here too.
bool IsMirror(TFixedGradient W)
{
  return W == fgMirrorFrom || W == fgMirrorTo || W == fgHoverMirrorFrom || W == fgHoverMirrorTo ||
         W == fgDownMirrorFrom || W == fgDownMirrorTo;
}

} // namespace

// ---------------------------------------------------------------- TControlLook

TControlLook::TControlLook(TZurEvoderOzod* AOwner)
    : FOwner(AOwner), FDropDownHeader(std::make_unique<THeaderAppearance>(AOwner)),
      FDropDownFooter(std::make_unique<TFooterAppearance>(AOwner))
{
  // The bitmaps exist from the start because the glyph setters and Assign copy into them and never
  // create one.
  for (auto& G : FGlyphs)
    G = std::make_unique<TBitmap>();
  // The array has no initialiser in the class, so this fill gives a defined value to the entries
  // not set below: the normal pair and its mirrors.
  std::fill(std::begin(FGradient), std::end(FGradient), clNone);
  // The hover and down pairs start reversed against their declared
  // defaults, so a new grid always stores them.
  FGradient[fgHoverFrom] = 0x00808080;
  FGradient[fgHoverTo] = 0x00FFFFFF;
  FGradient[fgHoverBorder] = 0x00C0C0C0;
  FGradient[fgDownFrom] = 0x00808080;
  FGradient[fgDownTo] = 0x00C0C0C0;
  FGradient[fgDownBorder] = 0x00808080;
  // The hover and down mirrors are passed on at construction.
  for (TFixedGradient W : {fgHoverMirrorFrom, fgHoverMirrorTo, fgDownMirrorFrom, fgDownMirrorTo})
    SetFixedGradient(W, clNone);
}

TControlLook::~TControlLook() = default;

// Assigns the fields directly and requests no repaint; a caller that wants the result on screen
// has to invalidate the grid.
void TControlLook::Init()
{
  FColor = 0x00000000;
  FCommentColor = 0x000000FF;
  FProgressBorderColor = 0x00808080;
  // The entries are in TFixedGradient order and must match the values set in the constructor.
  // Index 4 is fgHoverFrom with 0x00808080, index 8 fgHoverBorder with 0x00C0C0C0 and index 13
  // fgDownBorder with 0x00808080. An enumerator inserted in the middle shifts the entries after
  // it.
  static constexpr TColor Construction[FixedGradientCount] = {clNone,     clNone, clNone, clNone,     0x00808080,
                                                              0x00FFFFFF, clNone, clNone, 0x00C0C0C0, 0x00808080,
                                                              0x00C0C0C0, clNone, clNone, 0x00808080};
  // StoreFixedGradient is used rather than SetFixedGradient, which would push the colours on to
  // the grid.
  for (int I = 0; I < FixedGradientCount; ++I)
    StoreFixedGradient(static_cast<TFixedGradient>(I), Construction[I]);
}
String TControlLook::ClassName() const { return QStringLiteral("TControlLook"); }

// The common end of the setters written out below; without an owner the value is just stored.
void TControlLook::Changed()
{
  if (FOwner)
    FOwner->Invalidate();
}

// A source of another class, or null, leaves everything as it was. The owner is not copied, so the
// target stays tied to its own grid.
void TControlLook::Assign(TPersistent* Source)
{
  auto* Src = dynamic_cast<TControlLook*>(Source);
  if (!Src)
    return;
  FButtonPrefix = Src->FButtonPrefix;
  // The getter is read here, not the field, so the copy stores the size in effect. A source with
  // style csZID and a stored 15 gives the target 16, which remains after the target changes to
  // another style.
  FCheckSize = Src->CheckSize();
  FRadioSize = Src->FRadioSize;
  FControlStyle = Src->FControlStyle;
  // The pictures are copied into the target's existing bitmaps, so pointers obtained earlier from
  // the glyph accessors remain valid. The slots are 0 checked, 1 unchecked, 2 radio on and 3 radio
  // off, the same numbers the accessors use.
  for (int I = 0; I < 4; ++I)
    FGlyphs[I]->Assign(Src->FGlyphs[I].get());
  FProgressMarginX = Src->FProgressMarginX;
  FProgressMarginY = Src->FProgressMarginY;
  FProgressHeight = Src->FProgressHeight;
  FProgressBorderColor = Src->FProgressBorderColor;
  FProgressXP = Src->FProgressXP;
  FCommentColor = Src->FCommentColor;
  FColor = Src->FColor;
  FCheckAlwaysActive = Src->FCheckAlwaysActive;
  FRadioAlwaysActive = Src->FRadioAlwaysActive;
  // The whole array is copied without SetFixedGradient, so SetZURGrad is not called for these
  // colours.
  std::copy(std::begin(Src->FGradient), std::end(Src->FGradient), std::begin(FGradient));
  FDropDownAlwaysVisible = Src->FDropDownAlwaysVisible;
  FSpinButtonsAlwaysVisible = Src->FSpinButtonsAlwaysVisible;
  FDropDownCount = Src->FDropDownCount;
  FDropDownFooter->Assign(Src->FDropDownFooter.get());
  FDropDownHeader->Assign(Src->FDropDownHeader.get());
  FHintMaxWidth = Src->FHintMaxWidth;
  FDropDownButtonWidth = Src->FDropDownButtonWidth;
  FRadioRange = Src->FRadioRange;
}

// A change to or from csZID also changes what CheckSize returns, although the stored size is
// untouched.
void TControlLook::SetControlStyle(TGridControlStyle Value)
{
  if (Value == FControlStyle)
    return;
  FControlStyle = Value;
  Changed();
}

// With 15 stored, csZID gives 16, and going back to csTheme gives 15 again.
int32_t TControlLook::CheckSize() const { return FControlStyle == csZID ? 16 : FCheckSize; }

// The value is stored under csZID as well, but CheckSize shows it only once another style is set.
void TControlLook::SetCheckSize(int32_t Value)
{
  FCheckSize = Value;
  Changed();
}

// Zero is accepted and is also the initial value. A negative value returns before the repaint and
// keeps the old height.
void TControlLook::SetProgressHeight(int32_t Value)
{
  if (Value < 0)
    return;
  FProgressHeight = Value;
  Changed();
}

// As in the other three glyph setters, the picture is copied into the existing bitmap and the grid
// is repainted without comparing old and new, so setting the same picture again repaints again.
void TControlLook::SetCheckedGlyph(TBitmap* Value)
{
  FGlyphs[0]->Assign(Value);
  Changed();
}

void TControlLook::SetUnCheckedGlyph(TBitmap* Value)
{
  FGlyphs[1]->Assign(Value);
  Changed();
}

void TControlLook::SetRadioOnGlyph(TBitmap* Value)
{
  FGlyphs[2]->Assign(Value);
  Changed();
}

void TControlLook::SetRadioOffGlyph(TBitmap* Value)
{
  FGlyphs[3]->Assign(Value);
  Changed();
}

// Copies into the object made by the constructor, so the pointer DropDownHeader returns does not
// change. Changed is not called from here; the same holds for the footer.
void TControlLook::SetDropDownHeader(THeaderAppearance* Value) { FDropDownHeader->Assign(Value); }
void TControlLook::SetDropDownFooter(TFooterAppearance* Value) { FDropDownFooter->Assign(Value); }

// These lines supply the setters for the GRID_PROP entries of the class, so a new entry there
// needs a line here. RadioRange, DropDownAlwaysVisible and DropDownButtonWidth use the CHANGE
// form, the one for setters that react to a changed value only.
GRID_SET_NOTIFY(TControlLook, RadioSize)
GRID_SET_NOTIFY(TControlLook, CheckAlwaysActive)
GRID_SET_NOTIFY(TControlLook, RadioAlwaysActive)
GRID_SET_CHANGE(TControlLook, RadioRange)
GRID_SET_NOTIFY(TControlLook, NoDisabledCheckRadioLook)
GRID_SET_NOTIFY(TControlLook, NoDisabledButtonLook)
GRID_SET_NOTIFY(TControlLook, FlatButton)
GRID_SET_NOTIFY(TControlLook, ButtonPrefix)
GRID_SET_NOTIFY(TControlLook, Color)
GRID_SET_NOTIFY(TControlLook, CommentColor)
GRID_SET_NOTIFY(TControlLook, ProgressBorderColor)
GRID_SET_NOTIFY(TControlLook, ProgressMarginX)
GRID_SET_NOTIFY(TControlLook, ProgressMarginY)
GRID_SET_NOTIFY(TControlLook, ProgressXP)
GRID_SET_CHANGE(TControlLook, DropDownAlwaysVisible)
GRID_SET_NOTIFY(TControlLook, SpinButtonsAlwaysVisible)
GRID_SET_CHANGE(TControlLook, DropDownButtonWidth)
GRID_SET_NOTIFY(TControlLook, DropDownCount)
GRID_SET_NOTIFY(TControlLook, FixedDropDownButton)
GRID_SET_NOTIFY(TControlLook, HintMaxWidth)

void TControlLook::SetFixedGradient(TFixedGradient Which, TColor Value)
{
  // The colour is kept here even when it is not passed on, so this object and the grid can hold
  // different values for the same name.
  FGradient[Which] = Value;
  // For the plain and border colours clNone means leave the grid's colour alone: setting fgFrom to
  // clNone changes just the array. A mirror colour of clNone is passed on, so setting fgMirrorFrom
  // to clNone does reach the grid. Equal values are not filtered out, so a repeated set calls the
  // grid again.
  if (FOwner && (IsMirror(Which) || Value != clNone))
    FOwner->SetZURGrad(Which, Value);
}

// ---------------------------------------------------------------- TSortSettings

TSortSettings::TSortSettings(TZurEvoderOzod* AOwner) : FOwner(AOwner)
{
  // Slots 0 and 1 hold the up and down pictures, 2 and 3 those for the indexed sort. They are
  // created here so that the setters and Assign have a bitmap to copy into.
  for (auto& G : FGlyphs)
    G = std::make_unique<TBitmap>();
}
TSortSettings::~TSortSettings() = default;
String TSortSettings::ClassName() const { return QStringLiteral("TSortSettings"); }

// No setter runs here, so the grid is neither sorted nor repainted, and SetRow's check against the
// fixed rows is not made. The list of an indexed sort belongs to the grid and is not copied.
void TSortSettings::Assign(TPersistent* Source)
{
  auto* Src = dynamic_cast<TSortSettings*>(Source);
  if (!Src)
    return;
  FColumn = Src->FColumn;
  FDirection = Src->FDirection;
  FInitSortDirection = Src->FInitSortDirection;
  FShow = Src->FShow;
  FIndexShow = Src->FIndexShow;
  FIndexColor = Src->FIndexColor;
  FIndexSortKey = Src->FIndexSortKey;
  FDefaultFormat = Src->FDefaultFormat;
  FAutoFormat = Src->FAutoFormat;
  FFull = Src->FFull;
  FSingleColumn = Src->FSingleColumn;
  FIgnoreBlanks = Src->FIgnoreBlanks;
  FBlankPos = Src->FBlankPos;
  FFixedCols = Src->FFixedCols;
  FNormalCellsOnly = Src->FNormalCellsOnly;
  FRow = Src->FRow;
  FUndoSort = Src->FUndoSort;
  FAutoColumnMerge = Src->FAutoColumnMerge;
  FAutoSortForGrouping = Src->FAutoSortForGrouping;
  for (int I = 0; I < 4; ++I)
    FGlyphs[I]->Assign(Src->FGlyphs[I].get());
  std::copy(std::begin(Src->FHeaderColor), std::end(Src->FHeaderColor), std::begin(FHeaderColor));
}

// Clears the sort state but moves no rows: the grid keeps its present order. Direction, Show and
// IndexShow also keep their values.
void TSortSettings::Remove()
{
  FColumn = -1;
  if (!FOwner)
    return;
  FOwner->FSortIndexes->Clear();
  // The last fixed row has index FixedRows - 1, so with two fixed rows row 1 is repainted. Without
  // fixed rows the index would be -1, hence the test.
  if (FOwner->FixedRows() > 0)
    FOwner->InvalidateRow(FOwner->FixedRows() - 1);
}

String TSortSettings::SaveToString() const
{
  // Without an indexed sort the text is one letter and the column number: column 3 descending
  // gives "d3", and after Remove an ascending sort gives "u-1", which LoadFromString can read
  // back.
  if (!FIndexShow)
    return (FDirection == sdDescending ? QStringLiteral("d") : QStringLiteral("u")) + IntToStr(FColumn);
  // Each entry adds a letter, the column and a semicolon, so column 2 ascending followed by column
  // 5 descending gives "i;u2;d5;". Without an owner the text is just "i;".
  String S = QStringLiteral("i;");
  if (FOwner)
    for (int32_t I = 0; I < FOwner->FSortIndexes->Count(); ++I)
      S += (FOwner->FSortIndexes->SortDirections(I) ? u'u' : u'd') +
           IntToStr(FOwner->FSortIndexes->SortColumns(I) & 0xFFFF) + u';';
  return S;
}

// The text decides the mode: one containing "i;" restores an indexed sort, any other a sort by a
// single column. IndexShow is set to match, so loading can switch the mode the grid was in.
void TSortSettings::LoadFromString(const String& Value)
{
  if (Value.isEmpty())
    return;
  SetShow(true);
  if (Value.length() < 2)
    throw Exception(QStringLiteral("Invalid sort settings specifier"));
  if (Value.contains(QStringLiteral("i;"))) {
    FIndexShow = true;
    // The two characters of the prefix are dropped, so "i;u2;d5;" hands "u2;d5;" to the list. With
    // "i;" alone nothing is left: the existing list stays and no sort runs.
    const String Rest = Value.mid(2);
    if (!Rest.isEmpty() && FOwner) {
      FOwner->FSortIndexes->LoadFromString(Rest);
      FOwner->QSortIndexed();
    }
    return;
  }
  FIndexShow = false;
  // Any "u" in the text means ascending, and everything else counts as descending. The direction
  // is stored before the number is read, so it changes even when the column turns out to be
  // unreadable.
  FDirection = Value.contains(u'u') ? sdAscending : sdDescending;
  int32_t Col = 0;
  // The parse goes into a local variable, so FColumn changes only on success. "u3" sets column 3
  // and sorts; "ux" keeps the old column and skips the sort.
  if (TryStrToInt(Value.mid(1), Col)) {
    FColumn = Col;
    if (FOwner)
      FOwner->QSort();
  }
}

// Unlike the glyph setters of TControlLook, these four request no repaint themselves.
void TSortSettings::SetUpGlyph(TBitmap* Value) { FGlyphs[0]->Assign(Value); }
void TSortSettings::SetDownGlyph(TBitmap* Value) { FGlyphs[1]->Assign(Value); }
void TSortSettings::SetIndexUpGlyph(TBitmap* Value) { FGlyphs[2]->Assign(Value); }
void TSortSettings::SetIndexDownGlyph(TBitmap* Value) { FGlyphs[3]->Assign(Value); }

// The STORE form is used for these settings, in contrast to the NOTIFY and CHANGE forms of
// TControlLook. As there, each GRID_PROP entry of the class has its line here.
GRID_SET_STORE(TSortSettings, InitSortDirection)
GRID_SET_STORE(TSortSettings, IndexShow)
GRID_SET_STORE(TSortSettings, IndexColor)
GRID_SET_STORE(TSortSettings, IndexSortKey)
GRID_SET_STORE(TSortSettings, DefaultFormat)
GRID_SET_STORE(TSortSettings, AutoFormat)
GRID_SET_STORE(TSortSettings, Full)
GRID_SET_STORE(TSortSettings, SingleColumn)
GRID_SET_STORE(TSortSettings, IgnoreBlanks)
GRID_SET_STORE(TSortSettings, BlankPos)
GRID_SET_STORE(TSortSettings, IgnoreCase)
GRID_SET_STORE(TSortSettings, FixedCols)
GRID_SET_STORE(TSortSettings, NormalCellsOnly)
GRID_SET_STORE(TSortSettings, UndoSort)
GRID_SET_STORE(TSortSettings, AutoColumnMerge)
GRID_SET_STORE(TSortSettings, AutoSortForGrouping)
GRID_SET_STORE(TSortSettings, SortOnVirtualCells)

void TSortSettings::ToggleDirection() { FDirection = FDirection == sdAscending ? sdDescending : sdAscending; }

// LoadFromString relies on the test for an unchanged value: loading while the indicator is already
// shown causes no extra repaint from here.
void TSortSettings::SetShow(bool Value)
{
  if (Value == FShow)
    return;
  FShow = Value;
  if (FOwner)
    FOwner->Invalidate();
}

void TSortSettings::SetRow(int32_t Value)
{
  // The check comes before the store, so the old row survives the exception. With two fixed rows,
  // 0 and 1 pass and 2 raises; with none, even 0 raises. Without an owner there is no limit to
  // compare with, and the value is stored as it is.
  if (FOwner && Value >= FOwner->FixedRows())
    throw Exception(QStringLiteral("Sort row should be smaller than number of fixed rows"));
  FRow = Value;
}

// Index is not checked; the four public setters pass 0 to 3, for the colour, its To colour, the
// mirror colour and the mirror To colour.
void TSortSettings::SetHeader(int32_t Index, TColor Value)
{
  if (FHeaderColor[Index] == Value)
    return;
  FHeaderColor[Index] = Value;
  // Just the last fixed row is repainted, not the whole grid, and nothing when there are no fixed
  // rows.
  if (FOwner && FOwner->FixedRows() > 0)
    FOwner->InvalidateRow(FOwner->FixedRows() - 1);
}
