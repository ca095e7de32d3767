// The grid's side of its special cell editors (GridCellEditors.h): making
// and letting go of them with the fixed-cell editors, the grid's names for
// them, and what they ask of the grid; what the editors ask through the
// edit host; radio group clicks; and the editors of fixed (header) cells.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridCellEditors.h"

#include "grid/core/Filter.h"

#include "grid/core/CellGraphic.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/core/GridTransEdit.h"
#include "grid/core/FooterPanel.h"
#include "grid/core/HTMLHintWindow.h"
#include "grid/core/ScrollControl.h"
#include "grid/base/GridWindows.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <algorithm>

// ---------------------------------------------------------------- the editors

void TZurEvoderOzod::InitCellEditors()
{
  FCellEditors->InitCellEditors();
  FEditTrans = new TGridTransEdit(this);
  FComboTrans = new TGridTransCombo(this);
  // Both start hidden but enabled: StartFixedEdit fills, places and shows them without ever
  // enabling them, so one disabled here would not take the focus.
  for (TWinControl* C : std::initializer_list<TWinControl*>{FEditTrans, FComboTrans}) {
    C->SetVisible(false);
    C->SetEnabled(true);
    C->SetParent(this);
  }
  FCellEditors->InitButtonEditors();
}

void TZurEvoderOzod::DoneWithCellEditors()
{
  // The editors go with the grid's components, after the grid's own parts:
  // from now on they call nothing back.
  FCellEditors->DoneWithCellEditors();
  FEditTrans->Detach();
  FComboTrans->Detach();
  // InitCellEditors makes the two fixed-cell editors but not this one, so it may still be null.
  if (FRichEdit)
    FRichEdit->Detach();
}

void TZurEvoderOzod::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  // The grid's own inner controls are made by the grid, not by a form.
  const TComponent* Own[] = {FEditTrans, FComboTrans, FFooterPanel, FFocusWindow, FScrollHintWnd,
                             FVScroller, FHScroller,  FHintWindow,  FRichEdit};
  // Proc sees a child only if it is neither in Own nor claimed by FCellEditors. A new inner
  // control has to be added to one of the two, or it is reported like a control placed by a form.
  // Entries not made yet are null and match no child.
  TBaseGrid::GetChildren(
      [&](TComponent* Child) {
        if (std::find(std::begin(Own), std::end(Own), Child) == std::end(Own) && !FCellEditors->OwnsControl(Child))
          Proc(Child);
      },
      Root);
}

TGridSpin* TZurEvoderOzod::EditSpin() { return FCellEditors->EditSpin(); }

TGridCombo* TZurEvoderOzod::EditCombo() const { return FCellEditors->EditCombo(); }

TGridCheckBox* TZurEvoderOzod::EditCheck() const { return FCellEditors->EditCheck(); }

TGridButton* TZurEvoderOzod::GridButton() const { return FCellEditors->GridButton(); }

TGridEditBtn* TZurEvoderOzod::EditBtn() const { return FCellEditors->EditBtn(); }

TGridUnitEditBtn* TZurEvoderOzod::UnitEditBtn() const { return FCellEditors->UnitEditBtn(); }

TGridDatePicker* TZurEvoderOzod::EditDate() { return FCellEditors->EditDate(); }

TGridDateTimePicker* TZurEvoderOzod::EditDateTime() { return FCellEditors->EditDateTime(); }

TRurRichEdit* TZurEvoderOzod::EditRichEdit() { return FCellEditors->EditRichEdit(); }

TWinControl* TZurEvoderOzod::DropDownEditor(TEditorType Kind) { return FCellEditors->DropDownEditor(Kind); }

void TZurEvoderOzod::DoMemoChanged(TObject* Sender) { FCellEditors->DoMemoChanged(Sender); }

void TZurEvoderOzod::ShowEditControl(int32_t ACol, int32_t ARow) { FCellEditors->ShowEditControl(ACol, ARow); }

void TZurEvoderOzod::HideEditControl(int32_t ACol, int32_t ARow) { FCellEditors->HideEditControl(ACol, ARow); }

// Edits and combo boxes show the balloon themselves; other controls get one placed at their lower
// left corner. A null editor fails both casts and the last test, so nothing is shown.
void TZurEvoderOzod::ShowInvalidEntryBalloon(TWinControl* Editor)
{
  const auto Icon = static_cast<int32_t>(FInvalidEntryIcon);
  if (auto* E = dynamic_cast<TCustomEdit*>(Editor))
    E->ShowBalloonTip(FInvalidEntryTitle, FInvalidEntryText, Icon);
  else if (auto* C = dynamic_cast<TCustomComboBox*>(Editor)) {
    // A pick-only list has no text to point at.
    if (C->Style() != csDropDownList)
      C->ShowBalloonTip(FInvalidEntryTitle, FInvalidEntryText, Icon);
  } else if (Editor) {
    ShowControlBalloonTip(Editor, TPoint{0, Editor->Height()}, FInvalidEntryTitle, FInvalidEntryText, Icon);
  }
}

void TZurEvoderOzod::EditorFocusHelper(bool Show)
{
  // With the helper switched off, requests to hide are ignored too. The frame goes around the
  // current cell, so the focus must already be on the cell being edited.
  if (!FFocusHelper->Enabled())
    return;
  if (Show)
    ShowFocusHelper(CellRect(Col(), Row()));
  else
    HideFocusHelper();
}

TWinControl* TZurEvoderOzod::GetCellEditorControl()
{
  if (!EditMode)
    return nullptr;
  // A special editor takes precedence over the in-place editor, which is the answer only when
  // FCellEditors has none open.
  if (TWinControl* C = FCellEditors->EditCtrl())
    return C;
  return InplaceEditor();
}

// ---------------------------------------------------------------- what the cell editors ask

bool TZurEvoderOzod::FlatEditorLook() const
{
  return FLook == glSoft || FLook == glZID || FLook == glXP || FLook == glListView || FLook == glVista ||
         FLook == glWin7 || FLook == glOffice2007;
}

// Opening raises all three flags at once, while ending takes two steps. BeginSpecialEditEnd lowers
// FSpecialEditor and raises FBlockKill for the time the editor is being put away;
// FinishSpecialEditEnd lowers FBlockKill and FEditActive. The two must be called as a pair, or
// FBlockKill stays set.
void TZurEvoderOzod::OpenSpecialEdit()
{
  FEditing = true;
  FSpecialEditor = true;
  FEditActive = true;
}

void TZurEvoderOzod::BeginSpecialEditEnd()
{
  FSpecialEditor = false;
  FBlockKill = true;
}

void TZurEvoderOzod::FinishSpecialEditEnd()
{
  FBlockKill = false;
  FEditActive = false;
}

void TZurEvoderOzod::TakeSpinButtonPress(bool& Up, bool& Down)
{
  // Taking the presses also clears them, so each is handed out once and a second call gets false
  // for both until a new press is recorded.
  Up = FSpinUpClick;
  Down = FSpinDnClick;
  FSpinUpClick = FSpinDnClick = false;
}

String TZurEvoderOzod::CurrentEditText(bool WithTags)
{
  // The tag setting is changed for this one read and then put back. With WithTags false the
  // present setting applies; tags are not forced off.
  const bool Tags = EditWithTags();
  if (WithTags)
    SetEditWithTags(true);
  const String Text = GetEditText(Col(), Row());
  SetEditWithTags(Tags);
  return Text;
}

void TZurEvoderOzod::StorePickedColor(int32_t RCol, int32_t ARow, TColor Color, bool Shape)
{
  if (Shape)
    SetShapeColor(RCol, ARow, Color);
  else
    SetColors(RCol, ARow, Color);
}

// This event and the drop-down one pass the row before the column, whereas DateTimeEdited and the
// spin events pass the column first.
void TZurEvoderOzod::DatePickerClosedUp()
{
  if (OnDatePickerCloseUp)
    OnDatePickerCloseUp(this, Row(), Col());
}

void TZurEvoderOzod::DatePickerDroppedDown()
{
  if (OnDatePickerDropDown)
    OnDatePickerDropDown(this, Row(), Col());
}

void TZurEvoderOzod::DatePickerEdited(const String& Value)
{
  if (OnEditChange)
    DoEditChange(Col(), Row(), Value);
}

void TZurEvoderOzod::DateTimeEdited(TDateTime Value)
{
  if (OnDateTimeChange)
    OnDateTimeChange(this, Col(), Row(), Value);
}

// True means that a handler was asked, not that the text was a valid date. False means that there
// is no handler, and Value is left as it was.
bool TZurEvoderOzod::CustomStrToDate(const String& Text, TDateTime& Value)
{
  if (!OnCustomStrToDate)
    return false;
  OnCustomStrToDate(this, Text, Value);
  return true;
}

void TZurEvoderOzod::ColorSelected(TColor& Color, String& Value)
{
  if (OnColorSelected)
    OnColorSelected(this, Col(), Row(), Color, Value);
}

void TZurEvoderOzod::ImageSelected(int32_t& Index)
{
  if (OnImageSelected)
    OnImageSelected(this, Col(), Row(), Index);
}

void TZurEvoderOzod::ReportSelectionChanged()
{
  const TGridRect S = Selection();
  SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
}

// ---------------------------------------------------------------- what the editors ask

void TZurEvoderOzod::PostEditShow() { PostGridMessage(RegisterGridUnit().WM_GRIDEDITSHOW, 0, 0); }

void TZurEvoderOzod::DoGridKeyUp(uint16_t& Key, TShiftState Shift)
{
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

void TZurEvoderOzod::DoGridKeyPress(TObject* Sender, char16_t& Key)
{
  if (OnKeyPress)
    OnKeyPress(Sender, Key);
}

void TZurEvoderOzod::DoComboChange(int32_t ACol, int32_t ARow, int32_t AItemIndex, const String& ASelection,
                                   TObject* AObject)
{
  // One change can fire both events, the plain one first; the second also carries the item's
  // object.
  if (OnComboChange)
    OnComboChange(this, ACol, ARow, AItemIndex, ASelection);
  if (OnComboObjectChange)
    OnComboObjectChange(this, ACol, ARow, AItemIndex, ASelection, AObject);
}

void TZurEvoderOzod::DoSpinClick(int32_t ACol, int32_t ARow, int32_t AValue, bool UpDown)
{
  if (OnSpinClick)
    OnSpinClick(this, ACol, ARow, AValue, UpDown);
}

void TZurEvoderOzod::DoFloatSpinClick(int32_t ACol, int32_t ARow, double AValue, bool UpDown)
{
  if (OnFloatSpinClick)
    OnFloatSpinClick(this, ACol, ARow, AValue, UpDown);
}

void TZurEvoderOzod::DoDateSpinClick(int32_t ACol, int32_t ARow, TDateTime AValue, bool UpDown)
{
  if (OnDateSpinClick)
    OnDateSpinClick(this, ACol, ARow, AValue, UpDown);
}

void TZurEvoderOzod::DoTimeSpinClick(int32_t ACol, int32_t ARow, TDateTime AValue, bool UpDown)
{
  if (OnTimeSpinClick)
    OnTimeSpinClick(this, ACol, ARow, AValue, UpDown);
}

// ---------------------------------------------------------------- radio groups

void TZurEvoderOzod::HandleRadioClick(int32_t ACol, int32_t ARow, int32_t XOff, int32_t YOff)
{
  // Captions are measured in the cell's own font.
  TCanvas* C = Canvas();
  GetCellColor(ACol, ARow, 0, C->Brush(), C->Font());
  const TPoint B = BaseCell(ACol, ARow);
  TCellGraphic* G = GetCellGraphic(B.X, B.Y);
  // The press counts for the cell that BaseCell gives, which need not be the one pressed. B.X is a
  // stored column; DC is the same column as displayed, which the fixed test, the focus and the
  // event need.
  const int32_t DC = RemapColInv(B.X);
  // The focus moves first, so that a press between the items still moves it.
  if (!IsFixed(DC, B.Y))
    FocusCell(DC, B.Y);
  if (!G || G->CellType() != ctRadio)
    return;
  const TStringList* Items = GetRadioStrings(B.X, B.Y);
  if (!Items)
    return;
  // The comparison relies on the order of the style enumeration: csWinXP and the styles declared
  // after it use 16 pixels, earlier ones the configured size.
  const int32_t RadioSize = FControlLook->ControlStyle() >= csWinXP ? 16 : FControlLook->RadioSize();
  int32_t Hit = -1;
  if (G->CellBoolean()) {
    // Side by side: each item is its caption and its button wide.
    int32_t L = 0;
    // With captions 30 and 40 pixels wide and a 16-pixel button, the items span 0 to 46 and 46 to
    // 102. An offset of 50 picks item 1; one of exactly 46 lies on the border and picks none.
    for (int32_t I = 0; I < Items->Count() && Hit < 0; ++I) {
      const int32_t R = L + C->TextWidth(Items->Strings(I)) + RadioSize;
      if (L < XOff && XOff < R)
        Hit = I;
      L = R;
    }
  } else {
    // Stacked items share one height, the larger of the button and a line of text. At 16 pixels an
    // offset of 20 falls between 16 and 32 and picks item 1.
    const int32_t H = std::max(RadioSize, C->TextHeight(QStringLiteral("gh")));
    for (int32_t I = 0; I < Items->Count() && Hit < 0; ++I)
      if (I * H < YOff && YOff < (I + 1) * H)
        Hit = I;
  }
  if (Hit < 0)
    return;
  // The cell store is addressed by the real column; the event names the
  // column the user sees.
  SetCellEx(B.X, B.Y, Items->Strings(Hit));
  // Text and index are both stored before the event fires, so its handler finds the cell in its
  // new state.
  SetRadioIdx(B.X, B.Y, Hit);
  if (OnRadioClick)
    OnRadioClick(this, DC, B.Y, Hit);
}

// ---------------------------------------------------------------- fixed cells

void TZurEvoderOzod::DoFixedCellEdit(int32_t ACol, int32_t ARow, TGridFixedCellEditor& AEditor, TStringList* Values)
{
  if (OnFixedEdit)
    OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

void TZurEvoderOzod::ShowFixedInplaceEdit(int32_t ACol, int32_t ARow)
{
  // StartFixedEdit does not test for a fixed cell itself, so this check is what keeps normal cells
  // out on this path.
  if (!IsFixed(ACol, ARow))
    throw Exception(QStringLiteral("Cannot start fixed inplace editor in non-fixed cell"));
  StartFixedEdit(ACol, ARow, false);
}

void TZurEvoderOzod::StartFixedEdit(int32_t ACol, int32_t ARow, bool AFilter)
{
  // An open edit ends first; one that validation refuses stays.
  if (FEditTrans->Visible() && !FEditTrans->StopEdit())
    return;
  if (FComboTrans->Visible() && !FComboTrans->StopEdit())
    return;
  if (FMouseActions->HotmailRowSelect() && ACol == 0)
    return;
  bool CanEdit = true;
  // Without a handler the edit is allowed. This event takes the row before the column.
  if (OnCanEditCell)
    OnCanEditCell(this, ARow, ACol, CanEdit);
  if (!CanEdit)
    return;
  // The change events report this displayed position. The editor's own FCol gets the stored column
  // instead, which is what writing the cell needs.
  FFixedColEdit = ACol;
  FFixedRowEdit = ARow;
  // Column 0 decides first, so the corner cell takes the editor set for fixed columns, not the one
  // for fixed rows.
  TGridFixedCellEditor Editor = ACol == 0 ? FMouseActions->FixedColsEditor() : FMouseActions->FixedRowsEditor();
  // The configured values are copied afresh for each edit, before the handler runs. It can
  // therefore change the list for one cell without altering the configured one.
  FComboTrans->Items()->Assign(*FMouseActions->FixedComboValues());
  DoFixedCellEdit(ACol, ARow, Editor, FComboTrans->Items());
  TRect R = CellRect(ACol, ARow);
  const int32_t RC = RealColIndex(ACol);
  // Keeps the editor inside the cell: 10,20 to 110,40 becomes 11,23 to 109,39. For a filter cell
  // the left edge then moves on to 30, leaving 79 pixels of width.
  R = TRect{R.Left + 1, R.Top + 3, R.Right - 1, R.Bottom - 1};
  if (AFilter) {
    // Room for the filter-type button at the left of the filter cell.
    R.Left += 19;
    // A filter cell gets the plain edit whatever the settings or the handler chose.
    Editor = fceEdit;
    FEditTrans->SetColor(FFilterEdit->Color());
  }
  const String Text = GetCellEx(RC, ARow);
  if (Editor == fceComboEdit || Editor == fceComboList) {
    TGridTransCombo* C = FComboTrans;
    C->SetBounds(R.Left - 1, R.Top - 1, R.Width() + 1, R.Height());
    C->SetStyle(Editor == fceComboEdit ? csDropDown : csDropDownList);
    C->SetDropDownCount(FControlLook->DropDownCount());
    C->OnChange = [this](TObject* Sender) { FixedEditChange(Sender); };
    C->OnSelect = [this](TObject* Sender) { FixedComboSelect(Sender); };
    C->SetText(Text);
    // A pick-only list shows an entry by its index, so the cell's text is looked up; a text not in
    // the list gives -1 and nothing is selected.
    if (Editor == fceComboList)
      C->SetItemIndex(C->Items()->IndexOf(Text));
    if (FNavigation->AutoComboDropSize())
      C->SizeDropDownWidth();
    C->FCol = RC;
    C->FRow = ARow;
    C->Show();
    if (C->CanFocus())
      C->SetFocus();
    return;
  }
  TGridTransEdit* E = FEditTrans;
  E->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  E->OnChange = [this](TObject* Sender) { FixedEditChange(Sender); };
  E->SetText(Text);
  E->FCol = RC;
  E->FRow = ARow;
  E->Show();
  // Set at each opening because the same edit serves header and filter cells. StopFixedEdit reads
  // it to decide between applying a filter and firing OnEditCellDone.
  E->FFilterEdit = AFilter;
  if (E->CanFocus())
    E->SetFocus();
}

void TZurEvoderOzod::FixedEditChange(TObject* Sender)
{
  if (auto* Editor = dynamic_cast<TWinControl*>(Sender); Editor && OnEditChange)
    OnEditChange(this, FFixedColEdit, FFixedRowEdit, Editor->Text());
}

void TZurEvoderOzod::FixedComboSelect(TObject*)
{
  if (!OnComboChange)
    return;
  const int32_t Index = FComboTrans->ItemIndex();
  const TStringList* Items = FComboTrans->Items();
  // The index is -1 when nothing is picked; the event then gets an empty text instead of a read
  // outside the list.
  OnComboChange(this, FFixedColEdit, FFixedRowEdit, Index,
                Index >= 0 && Index < Items->Count() ? Items->Strings(Index) : String());
}

// Returns true once the text is stored and the editor hidden, false when validation refuses it and
// the editor stays open. ACol is a stored column: SetCellEx writes by it, and the refusal path
// converts it to a displayed one before moving the focus.
bool TZurEvoderOzod::StopFixedEdit(TWinControl* Editor, int32_t ACol, int32_t ARow, bool EditBox)
{
  String Text = Editor->Text();
  bool Valid = true;
  if (OnCellValidate)
    OnCellValidate(this, ACol, ARow, Text, Valid);
  if (Valid) {
    // OnEditingDone fires before the write, so its handler still finds the old text in the cell.
    // OnEditCellDone comes after the write and the hiding, and only when EditBox is set.
    FireNotify(OnEditingDone, this);
    SetCellEx(ACol, ARow, Text);
    Editor->Hide();
    // The filter row's edit applies the column's condition, keeping its kind.
    if (EditBox && Editor == FEditTrans && FEditTrans->FFilterEdit)
      DoFilterEditDone(ACol, ftNone);
    else if (EditBox && OnEditCellDone)
      OnEditCellDone(Editor, ACol, ARow);
    return true;
  }
  ShowInvalidEntryBalloon(Editor);
  // A header cell never becomes the current cell; a normal one does.
  const int32_t DC = DisplColIndex(ACol);
  if (DC >= FixedCols() && ARow >= FixedRows())
    FocusCell(DC, ARow);
  // The editor asks for the focus last, after FocusCell has moved the current cell, so that the
  // user can go on correcting the refused text.
  if (Editor->CanFocus())
    Editor->SetFocus();
  return false;
}
