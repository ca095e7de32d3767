#pragma once
// TRurGridUndoRedo: the history of cell-text changes a user made in one grid
// (validated edits, check toggles, cuts and pastes), played back by Undo and
// Redo. The grid links to it through its UndoRedo property and registers
// each change; several cells changed by one cut or paste are bracketed by
// StartSequence / StopSequence and undo and redo as one step.
//
// The list reads oldest first. Level() items are applied; the items from
// Level() on were undone and can be redone. A new change or sequence is
// appended at the end, after any undone items, which stay where they are,
// and the level becomes the item count: undoing then walks back through the
// undone items too, writing their texts from before again. MaxLevel > 0
// bounds the list: a new change that finds it full takes the oldest item
// (one change or marker) off its front.
//
// Main thread only.
#include "platform/Collection.h"
#include "platform/Component.h"

#include <functional>
#include <memory>

class TBaseGrid;

class TUndoRedoItem : public TCollectionItem {
public:
  explicit TUndoRedoItem(TCollection* ACollection);
  String ClassName() const override;

  String Value() const { return FValue; }
  void SetValue(const String& V) { FValue = V; }
  String OrigValue() const { return FOrigValue; }
  void SetOrigValue(const String& V) { FOrigValue = V; }
  int32_t Col() const { return FCol; }
  void SetCol(int32_t V) { FCol = V; }
  int32_t Row() const { return FRow; }
  void SetRow(int32_t V) { FRow = V; }
  bool SequenceStart() const { return FSequenceStart; }
  void SetSequenceStart(bool V) { FSequenceStart = V; }
  bool SequenceStop() const { return FSequenceStop; }
  void SetSequenceStop(bool V) { FSequenceStop = V; }
  bool IsMarker() const { return FSequenceStart || FSequenceStop; }

private:
  int32_t FRow = 0;
  int32_t FCol = 0;  // real column
  String FValue;     // the text after the change
  String FOrigValue; // the text before it
  bool FSequenceStart = false;
  bool FSequenceStop = false;
};

class TUndoRedoCollection : public TCollection {
public:
  TUndoRedoCollection();
  String ClassName() const override;
  TUndoRedoItem* Item(int32_t Index) const;
};

// Sender, grid, real column, row, the cell's text now, the text written.
using TRurGridUndoRedoEvent = std::function<void(TObject* Sender, TBaseGrid* Grid, int32_t Col, int32_t Row,
                                                 const String& OrigValue, const String& NewValue)>;

class TRurGridUndoRedo : public TComponent {
public:
  explicit TRurGridUndoRedo(TComponent* AOwner);
  ~TRurGridUndoRedo() override;
  String ClassName() const override;

  // A change of the cell at real column ACol, display row ARow.
  virtual void RegisterChange(int32_t ACol, int32_t ARow, const String& OrigValue, const String& Value);
  virtual void StartSequence();
  virtual void StopSequence();
  // Both do nothing without a grid or with nothing to undo or redo; a
  // sequence marker met without its partner is stepped over.
  void Undo();
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  void Reset();

  TBaseGrid* Grid() const { return FGrid; }
  // Called by the grid's UndoRedo setter; the link clears itself when the
  // grid is freed.
  void SetGrid(TBaseGrid* Value);
  TUndoRedoCollection* Items() const { return FItems.get(); }
  int32_t Level() const { return FLevel; }
  int32_t MaxLevel() const { return FMaxLevel; }
  void SetMaxLevel(int32_t Value) { FMaxLevel = Value; }

  TRurGridUndoRedoEvent OnUndo;
  TRurGridUndoRedoEvent OnRedo;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TUndoRedoItem* Append();
  void UndoChange(const TUndoRedoItem* Item, bool InSequence);
  void RedoChange(const TUndoRedoItem* Item, bool InSequence);
  void Focus(int32_t ACol, int32_t ARow);

  std::unique_ptr<TUndoRedoCollection> FItems;
  TBaseGrid* FGrid = nullptr;
  int32_t FLevel = 0;
  int32_t FMaxLevel = 0;
};
