/*
 * Registers two settings classes with the property system during static initialisation and
 * implements the members that do more than store a value. The stretch switches find the owning
 * grid with a dynamic_cast and call its StretchColumn, so an object whose owner is null or no grid
 * just keeps its settings. Both switches store their new state before that call, so a grid that
 * reads it back finds the new value.
 */
#include "grid/core/ColumnSize.h"

#include "grid/core/ZurEvoderOzod.h"
#include "platform/Published.h"

namespace {

// The names stand in the order of the enumerators in ColumnSize.h; a new enumerator needs its name
// at the same place.
const TEnumInfo ColumnSizeLocationInfo("TColumnSizeLocation", {"clRegistry", "clIniFile"});
const TEnumInfo AutoSizeRowsInfo("TAutoSizeRows", {"arAll", "arNormal", "arFixed", "arVisible"});
using C = TColumnSize;
// The defaults given here repeat the field initialisers in the class, so change both together.
[[maybe_unused]] const TClassInfo& ColumnSizeClass =
    PublishClass<C>("TColumnSize", "TPersistent",
                    {
                        PropBool("Save", &C::Save, &C::SetSave, false),
                        PropStr("Key", &C::Key, &C::SetKey),
                        PropStr("Section", &C::Section, &C::SetSection),
                        PropEnum("Location", &C::Location, &C::SetLocation, ColumnSizeLocationInfo, clRegistry),
                        PropBool("Stretch", &C::Stretch, &C::SetStretch, false),
                        PropBool("StretchAll", &C::StretchAll, &C::SetStretchAll, false),
                        PropInt("StretchColumn", &C::StretchColumn, &C::SetStretchColumn, -1),
                        PropBool("SynchWithGrid", &C::SynchWithGrid, &C::SetSynchWithGrid, false),
                        PropBool("SynchNormalCellsOnly", &C::SynchNormalCellsOnly, &C::SetSynchNormalCellsOnly, false),
                        PropEnum("Rows", &C::Rows, &C::SetRows, AutoSizeRowsInfo, arAll),
                    });

using W = TSizeWhileTyping;
[[maybe_unused]] const TClassInfo& SizeWhileTypingClass =
    PublishClass<W>("TSizeWhileTyping", "TPersistent",
                    {
                        PropBool("Height", &W::Height, &W::SetHeight, false),
                        PropBool("Width", &W::Width, &W::SetWidth, false),
                    });

} // namespace

TColumnSize::TColumnSize(TComponent* AOwner) : FOwner(AOwner) {}
TColumnSize::~TColumnSize() = default;
String TColumnSize::ClassName() const { return QStringLiteral("TColumnSize"); }

// The fields are written directly, not through SetStretch, so no stretching follows from here.
// FOwner is left alone: the object goes on serving its own grid.
void TColumnSize::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TColumnSize*>(Source);
  if (!S)
    return;
  FRows = S->FRows;
  FSave = S->FSave;
  FKey = S->FKey;
  FSection = S->FSection;
  FStretch = S->FStretch;
  FStretchColumn = S->FStretchColumn;
  FSynchWithGrid = S->FSynchWithGrid;
  FSynchNormalCellsOnly = S->FSynchNormalCellsOnly;
  FLocation = S->FLocation;
}

void TColumnSize::SetStretch(bool Value)
{
  // There is no test for an unchanged value: setting the same value again stretches again, and so
  // does switching off.
  FStretch = Value;
  auto* Grid = dynamic_cast<TZurEvoderOzod*>(FOwner);
  if (Grid && Grid->Parent())
    Grid->StretchColumn(FStretchColumn, -1);
}

void TColumnSize::SetStretchAll(bool Value)
{
  if (Value == FStretchAll)
    return;
  // Switching off later does not bring the old choice back: a StretchColumn of 3 becomes -1 here
  // and stays -1.
  if (Value)
    FStretchColumn = -1;
  FStretchAll = Value;
  if (auto* Grid = dynamic_cast<TZurEvoderOzod*>(FOwner))
    Grid->StretchColumn(-1, -1);
}

TSizeWhileTyping::TSizeWhileTyping() = default;
TSizeWhileTyping::~TSizeWhileTyping() = default;
String TSizeWhileTyping::ClassName() const { return QStringLiteral("TSizeWhileTyping"); }
