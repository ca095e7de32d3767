/*
 * Plays a grid's recorded cell changes backwards and forwards. RegisterChange, StartSequence and
 * StopSequence append items and set FLevel to the item count; Undo then walks FLevel down and Redo
 * walks it up, and neither adds nor deletes items itself. Both hand each change to UndoChange or
 * RedoChange, which fire the event, write the text into the grid and move the selection there.
 * Columns are stored as real columns and turned into display columns only when the selection
 * moves.
 */
#include "grid/base/RurGridUndoRedo.h"

#include "grid/base/BaseGrid.h"
#include "platform/Published.h"

namespace {

[[maybe_unused]] const TClassInfo& UndoRedoItemClass = PublishClass<TUndoRedoItem>(
    "TUndoRedoItem", "TCollectionItem",
    {
        PropStr("Value", &TUndoRedoItem::Value, &TUndoRedoItem::SetValue),
        PropStr("OrigValue", &TUndoRedoItem::OrigValue, &TUndoRedoItem::SetOrigValue),
        PropInt("Col", &TUndoRedoItem::Col, &TUndoRedoItem::SetCol),
        PropInt("Row", &TUndoRedoItem::Row, &TUndoRedoItem::SetRow),
        PropBool("SequenceStart", &TUndoRedoItem::SequenceStart, &TUndoRedoItem::SetSequenceStart),
        PropBool("SequenceStop", &TUndoRedoItem::SequenceStop, &TUndoRedoItem::SetSequenceStop),
    });

using UR = TRurGridUndoRedo;
[[maybe_unused]] const TClassInfo& UndoRedoClass =
    PublishClass<UR>("TRurGridUndoRedo", "TComponent",
                     {
                         PropInt("MaxLevel", &UR::MaxLevel, &UR::SetMaxLevel),
                         PropEvent("OnUndo", &UR::OnUndo),
                         PropEvent("OnRedo", &UR::OnRedo),
                     });

} // namespace

TUndoRedoItem::TUndoRedoItem(TCollection* ACollection) : TCollectionItem(ACollection) {}

String TUndoRedoItem::ClassName() const { return QStringLiteral("TUndoRedoItem"); }

// The class info makes Add create TUndoRedoItem objects; the static casts in Item and Append rely
// on that.
TUndoRedoCollection::TUndoRedoCollection() : TCollection(ClassInfoFor<TUndoRedoItem>()) {}

String TUndoRedoCollection::ClassName() const { return QStringLiteral("TUndoRedoCollection"); }

TUndoRedoItem* TUndoRedoCollection::Item(int32_t Index) const { return static_cast<TUndoRedoItem*>(Items(Index)); }

TRurGridUndoRedo::TRurGridUndoRedo(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TUndoRedoCollection>())
{
}

TRurGridUndoRedo::~TRurGridUndoRedo() = default;

String TRurGridUndoRedo::ClassName() const { return QStringLiteral("TRurGridUndoRedo"); }

void TRurGridUndoRedo::SetGrid(TBaseGrid* Value) { SetReference(FGrid, Value); }

void TRurGridUndoRedo::Notification(TComponent* AComponent, TOperation Operation)
{
  // Without this, FGrid would dangle after the grid is freed; Undo and Redo test it for null
  // before they touch the grid.
  if (Operation == opRemove && AComponent == FGrid)
    FGrid = nullptr;
  TComponent::Notification(AComponent, Operation);
}

TUndoRedoItem* TRurGridUndoRedo::Append() { return static_cast<TUndoRedoItem*>(FItems->Add()); }

void TRurGridUndoRedo::RegisterChange(int32_t ACol, int32_t ARow, const String& OrigValue, const String& Value)
{
  // Room is made before appending: with MaxLevel 3 and three items, the count drops to 2, returns
  // to 3, and FLevel becomes 3.
  if (FMaxLevel > 0 && FItems->Count() >= FMaxLevel)
    FItems->Delete(0);
  TUndoRedoItem* Item = Append();
  Item->SetCol(ACol);
  Item->SetRow(ARow);
  Item->SetValue(Value);
  Item->SetOrigValue(OrigValue);
  FLevel = FItems->Count();
}

void TRurGridUndoRedo::StartSequence()
{
  TUndoRedoItem* Item = Append();
  // -1 names no cell; playback recognises a marker by its flags, not by this value.
  Item->SetCol(-1);
  Item->SetRow(-1);
  Item->SetSequenceStart(true);
  FLevel = FItems->Count();
}

void TRurGridUndoRedo::StopSequence()
{
  TUndoRedoItem* Item = Append();
  Item->SetCol(-1);
  Item->SetRow(-1);
  Item->SetSequenceStop(true);
  FLevel = FItems->Count();
}

bool TRurGridUndoRedo::CanUndo() const { return FLevel > 0; }

bool TRurGridUndoRedo::CanRedo() const { return FLevel < FItems->Count(); }

void TRurGridUndoRedo::Reset()
{
  FItems->Clear();
  FLevel = 0;
}

void TRurGridUndoRedo::Focus(int32_t ACol, int32_t ARow)
{
  const int32_t C = FGrid->DisplColIndex(ACol);
  // Fixed cells are not selected: with 1 fixed column of 5, only 1 to 4 pass. Column and row are
  // tested apart, so one out of range does not hold back the other.
  if (C >= FGrid->FixedCols() && C < FGrid->ColCount())
    FGrid->SetCol(C);
  if (ARow >= FGrid->FixedRows() && ARow < FGrid->RowCount())
    FGrid->SetRow(ARow);
}

void TRurGridUndoRedo::UndoChange(const TUndoRedoItem* Item, bool InSequence)
{
  const int32_t C = Item->Col(), R = Item->Row();
  // The event comes before the write, so GetCellEx still returns the text about to be replaced.
  if (OnUndo)
    OnUndo(this, FGrid, C, R, FGrid->GetCellEx(C, R), Item->OrigValue());
  // Inside a sequence even a check cell gets its text through SetCellEx; SetAsCheck serves single
  // changes only.
  if (!InSequence && FGrid->IsCheckCell(C, R))
    FGrid->SetAsCheck(C, R, Item->OrigValue());
  else
    FGrid->SetCellEx(C, R, Item->OrigValue());
  Focus(C, R);
}

// A check box's state comes back through its check text, as undoing puts
// it back: written as cell text it would stand beside a box that keeps its
// state elsewhere.
void TRurGridUndoRedo::RedoChange(const TUndoRedoItem* Item, bool InSequence)
{
  const int32_t C = Item->Col(), R = Item->Row();
  if (OnRedo)
    OnRedo(this, FGrid, C, R, FGrid->GetCellEx(C, R), Item->Value());
  if (!InSequence && FGrid->IsCheckCell(C, R))
    FGrid->SetAsCheck(C, R, Item->Value());
  else
    FGrid->SetCellEx(C, R, Item->Value());
  Focus(C, R);
}

void TRurGridUndoRedo::Undo()
{
  if (!FGrid || FLevel <= 0 || FItems->Count() < FLevel)
    return;
  const TUndoRedoItem* Item = FItems->Item(FLevel - 1);
  // For start, A, B, stop the level is 4: the stop takes it to 3, undoing B and then A takes it to
  // 1, and stepping past the start leaves 0. Going backwards matters when one cell changed twice,
  // since its oldest text must be written last.
  if (Item->SequenceStop()) {
    --FLevel;
    while (FLevel > 0 && !FItems->Item(FLevel - 1)->SequenceStart()) {
      const TUndoRedoItem* Change = FItems->Item(FLevel - 1);
      if (!Change->IsMarker())
        UndoChange(Change, true);
      --FLevel;
    }
    // Past the start marker; the bound may have taken it off the front of
    // the list, and a level below 0 would leave a redo reading before it.
    if (FLevel > 0)
      --FLevel;
    FGrid->Invalidate();
  } else if (Item->SequenceStart()) {
    --FLevel; // a sequence that never stopped: nothing was recorded in it
  } else {
    UndoChange(Item, false);
    FGrid->RepaintCell(FGrid->Col(), Item->Row());
    --FLevel;
  }
}

void TRurGridUndoRedo::Redo()
{
  if (!FGrid || FLevel >= FItems->Count() || FLevel < 0)
    return;
  const int32_t Index = FLevel;
  // The level counts applied items, so the item at index FLevel is the next to redo. For start, A,
  // B, stop it goes from 0 to 1, reaches 3 after A and B, and ends at 4 past the stop.
  FLevel = Index + 1;
  const TUndoRedoItem* Item = FItems->Item(Index);
  if (Item->SequenceStart()) {
    while (FLevel < FItems->Count() && !FItems->Item(FLevel)->SequenceStop()) {
      const TUndoRedoItem* Change = FItems->Item(FLevel);
      if (!Change->IsMarker())
        RedoChange(Change, true);
      ++FLevel;
    }
    // A sequence without a stop marker has already brought the level to the item count, which it
    // must not exceed.
    if (FLevel < FItems->Count())
      ++FLevel; // the stop marker
    FGrid->Invalidate();
  } else if (!Item->IsMarker()) {
    RedoChange(Item, false);
    FGrid->RepaintCell(FGrid->Col(), FGrid->Row());
  }
}
