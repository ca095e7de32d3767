#pragma once
// The special cell editors of a grid: the spin, combo, check-box, button,
// edit-with-button, unit, date, date-and-time, rich, drop-down and link
// editors. The grid owns one of these for its life; it holds the editor
// controls (made with the grid, or on first use), shows the editor of the
// cell's kind over the cell, and writes its value back into the cell as it
// goes. The edit's life cycle (when an edit opens, validation, the text
// editor) stays the grid's; so do the fixed-cell editors and the grid's
// events, which the editors fire through their host.
//
// Columns are display columns unless a name says real (RCol). What each
// operation does is said at the grid's members of the same names
// (ZurEvoderOzod.h). Main thread only.
#include "grid/base/RurTypes.h"
#include "grid/core/GridCellEditorsHost.h"
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <array>
#include <vector>
#include <cstdint>
#include <initializer_list>

class TFont;
class TGridButton;
class TGridCheckBox;
class TGridCombo;
class TGridDatePicker;
class TGridDateTimePicker;
class TGridDropDownEditors;
class TGridEditBtn;
class TGridSpin;
class TGridUnitEditBtn;
class TObject;
class TRurRichEdit;
class TWinControl;

class TGridCellEditors {
public:
  explicit TGridCellEditors(IGridCellEditorsHost& AHost);
  ~TGridCellEditors();
  TGridCellEditors(const TGridCellEditors&) = delete;
  TGridCellEditors& operator=(const TGridCellEditors&) = delete;

  // The editors made with the grid, and let go before the grid's parts are:
  // from then on they call nothing back.
  void InitCellEditors();
  // The edit-with-button and unit editors come after the grid's fixed-cell
  // editors, as the grid's children always came.
  void InitButtonEditors();
  void DoneWithCellEditors();
  // One of this part's editor controls.
  bool OwnsControl(const TObject* Control) const;

  void ShowEditControl(int32_t ACol, int32_t ARow);
  void HideEditControl(int32_t ACol, int32_t ARow);
  // The special editor's control while it edits; nullptr when none.
  TWinControl* EditCtrl() const { return FEditCtrl; }

  TGridSpin* EditSpin();
  TGridCombo* EditCombo() const { return FEditCombo; }
  TGridCheckBox* EditCheck() const { return FEditCheck; }
  TGridButton* GridButton() const { return FGridButton; }
  TGridEditBtn* EditBtn() const { return FEditBtn; }
  TGridUnitEditBtn* UnitEditBtn() const { return FUnitEditBtn; }
  TGridDatePicker* EditDate();
  TGridDateTimePicker* EditDateTime();
  TRurRichEdit* EditRichEdit();
  TWinControl* DropDownEditor(TEditorType Kind);
  // The drop-down editors already made take the grid's style (colour,
  // image, grid, detail and time pickers, calculator, memo) or its colour
  // tones (those and the track bar and the advanced grid picker) at once,
  // not only when they next open.
  void SetEditorsStyle();
  void SetEditorsTones();
  void DoMemoChanged(TObject* Sender);
  // The combo item the application chose for the cell being edited (-1 for
  // none); chosen by index it overrides the cell's own text in a list.
  int32_t ComboSelection() const { return FComboIdx; }
  bool SetComboSelectionString(const String& S);
  void SetComboSelection(int32_t Idx);
  // The editors made on first use, when made; nullptr before.
  TGridSpin* MadeEditSpin() const { return FEditSpin; }
  TGridDatePicker* MadeEditDate() const { return FEditDate; }
  TRurRichEdit* MadeEditRichEdit() const { return FInplaceRichEdit; }

private:
  static bool IsDropDownKind(TEditorType Kind) { return Kind >= edTrackbarDropDown && Kind <= edControlDropDown; }
  int32_t Col() const;
  int32_t Row() const;

  void ShowSpinEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color);
  void ShowComboEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color, bool List);
  void WriteSpinValue(int32_t RCol, int32_t ARow);
  void DetachButtonEditors();
  void ShowEditBtnEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color,
                         TAlignment HAlign);
  void ShowUnitEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color);
  // Writes the edit-button or unit editor's value back and puts it away;
  // false for the other kinds.
  bool HideButtonEditor(int32_t RCol, int32_t ARow);
  void ShowDateEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color);
  void ShowTimeEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color);
  void ShowDateTimeEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color);
  // Writes a date picker's value back and puts it away; false for the
  // other kinds.
  bool HideDateEditor(int32_t RCol, int32_t ARow);
  void DatePickerCloseUp(TObject* Sender);
  void DatePickerDropDown(TObject* Sender);
  void DatePickerChange(TObject* Sender);
  void DateTimePickerChange(TObject* Sender);
  void ShowRichEditor(const TRect& R, int32_t RCol, int32_t ARow, TColor Color);
  bool HideRichEditor(int32_t RCol, int32_t ARow);
  void ShowDropDownEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color);
  bool HideDropDownEditor(int32_t RCol, int32_t ARow);
  void ShowLinkEditor(const TRect& R, int32_t RCol, int32_t ARow, TColor Color, TFont* Font);
  bool HideLinkEditor(int32_t RCol, int32_t ARow);

  IGridCellEditorsHost& H;
  // The grid's combo, check-box and button editors, made with the grid,
  // and the others made with it or on first use (children owned by it).
  TGridCombo* FEditCombo = nullptr;
  TGridCheckBox* FEditCheck = nullptr;
  TGridButton* FGridButton = nullptr;
  TGridSpin* FEditSpin = nullptr;
  TGridEditBtn* FEditBtn = nullptr;
  TGridUnitEditBtn* FUnitEditBtn = nullptr;
  TGridDatePicker* FEditDate = nullptr;
  TGridDateTimePicker* FEditDateTime = nullptr;
  TRurRichEdit* FInplaceRichEdit = nullptr;
  std::array<TWinControl*, 10> FDropDownEditors{};
  // The registration the drop-down editors were made by.
  TGridDropDownEditors* FDropDownMaker = nullptr;
  // Those of the kinds given that the grid has made.
  std::vector<TWinControl*> MadeDropDownEditors(std::initializer_list<TEditorType> Kinds) const;
  // The control that holds a special editor's edit.
  TWinControl* FEditCtrl = nullptr;
  int32_t FComboIdx = -1;
  bool FForceComboSel = false;
  // Set while an editor is put away: the focus leaving it can re-open the
  // edit (a refused value) before its window is done hiding.
  bool FHidingEditor = false;
};
