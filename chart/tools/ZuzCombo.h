#pragma once
// A drop-down list drawn inside the chart (TZuzCombo): the box shows the
// selected item with a drop button; a press opens the list below it, a
// press on an item selects it, and the arrow keys, Page Up/Down, Home and
// End move the selection while it is open.
//
// Published besides the annotation's: AutoHide (False), ItemIndex (-1),
// Items, OnChange; Cursor is crHandPoint, Width 50 and Height 16 (not
// auto-sized). Main thread only.
#include "chart/tools/AnnotationTool.h"

#include <memory>

class TStringList;

class TZuzCombo : public TAnnotationTool {
public:
  explicit TZuzCombo(TComponent* AOwner);
  ~TZuzCombo() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Items and ItemIndex from another combo, then the annotation's.
  void Assign(TPersistent* Source) override;
  // The selection checked against the items read.
  void Loaded() override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void ChartKeyEvent(TChartKeyEvent AEvent, uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;
  using TAnnotationTool::DoDrawText;
  void DoDrawText(TCustomAxisPanel* AChart) override;

  int32_t Count() const;
  TStringList* Items() const { return FItems.get(); }
  // A copy of Value (nil: no items); then the selection is checked
  // against it.
  void SetItems(TStringList* Value);
  int32_t ItemIndex() const { return FItemIndex; }
  // Kept within -1..Count - 1 (unchanged while loading); repaint and
  // OnChange when it changed.
  void SetItemIndex(int32_t Value);
  bool AutoHide() const { return FAutoHide; }
  void SetAutoHide(bool Value);
  bool Expanded() const { return FExpanded; }
  void Expand();
  void Collapse();
  // The item under a pixel of the open list; -1 when none.
  int32_t ClickedItem(int32_t X, int32_t Y);
  // Canvas text height of "W" in the box's font, plus 2.
  int32_t ItemHeight();
  int32_t TopIndex = 0;
  int32_t IUnderMouse = -1;

  TNotifyEvent OnChange;

private:
  void CheckItems();
  void RecalcHeight();
  void RecalcWidth();
  bool Hovered() const { return ILastSelected > 0; }

  std::unique_ptr<TStringList> FItems;
  int32_t FItemIndex = -1;
  bool FAutoHide = false;
  bool FExpanded = false;
  int32_t IWidth = 0;
  int32_t IHeight = 16;
  // 1 while the pointer is over the box, 0 when not, -1 not yet seen.
  int32_t ILastSelected = -1;
};
