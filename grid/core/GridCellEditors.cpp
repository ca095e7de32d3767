// The grid's special cell editors: made with the grid (the spin, date,
// rich and drop-down editors on first use), shown over a cell by editor
// kind and put away with their value written back.
#include "grid/core/GridCellEditors.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/ControlLook.h"
#include "grid/core/EditLink.h"
#include "grid/edit/GridCheckBox.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridDatePicker.h"
#include "grid/edit/GridDropDownLink.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/GridEditHost.h"
#include "grid/edit/GridSpin.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Forms.h"
#include "platform/MaskEdit.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

// Puts an editor control over one grid cell and, when the edit ends, takes the value from that
// control back into the cell. Showing and hiding each ask the host for the editor kind and branch
// on it, so hiding relies on the kind still naming the editor that was shown. The two Init methods
// must run before the first showing and before detaching, because the editors they make are used
// without a null check. FEditCtrl holds the control that edits now, and FHidingEditor tells a
// showing that starts inside a hiding not to replace the window. FComboIdx and FForceComboSel
// carry a combo choice made beforehand into the next showings.
static_assert(static_cast<int32_t>(gdkTrackbar) == static_cast<int32_t>(edTrackbarDropDown) &&
                  static_cast<int32_t>(gdkRurGrid) == static_cast<int32_t>(edRurGridDropDown) &&
                  static_cast<int32_t>(gdkControl) == static_cast<int32_t>(edControlDropDown),
              "the drop-down kinds are numbered as the editor kinds");

namespace {

// An exact (case-sensitive) match; -1 for none.
int32_t ExactIndexOf(const TStringList* Items, const String& S)
{
  for (int32_t I = 0; I < Items->Count(); ++I)
    if (Items->Strings(I) == S)
      return I;
  return -1;
}

// Fallback for ShowComboEditor, which tries the exact match first, so that with both "abc" and
// "ABC" in the list each cell text finds its own entry. Of several matches the first one wins.
int32_t CaseBlindIndexOf(const TStringList* Items, const String& S)
{
  for (int32_t I = 0; I < Items->Count(); ++I)
    if (Items->Strings(I).compare(S, Qt::CaseInsensitive) == 0)
      return I;
  return -1;
}

// The date a date cell's text gives the picker: out-of-bounds values stay
// one day inside them; an empty text gives now, clamped.
TDateTime DateCellValue(const String& Text, const TDateTimePicker& P)
{
  // A bound of 0 means there is no bound on that side.
  const TDateTime Min = P.MinDate(), Max = P.MaxDate();
  TDateTime V = Now();
  if (Text.isEmpty()) {
    // With an empty cell the bound itself is taken, not the day inside it as for a text that was
    // read.
    if (Max != 0 && V > Max)
      V = Max;
    if (Min != 0 && V < Min)
      V = Min;
    return V;
  }
  // A picker with a display format of its own may show a time, so the text is read as date and
  // time; without one only a date is accepted.
  const bool Ok = !P.Format().isEmpty() ? TryStrToDateTime(Text, V) : TryStrToDate(Text, V);
  if (!Ok)
    return Now();
  // With Min 100 and Max 200, a value of 250 becomes 199 while 200 itself stays; 40 becomes 101,
  // and so does 100, because the lower test includes the bound.
  if (Max != 0 && V > Max)
    V = Max - 1;
  if (Min != 0 && V <= Min)
    V = Min + 1;
  return V;
}

// Each showing starts from a new window, except when the editor still
// holds the focus or its window is still being hidden: both are an edit
// the grid opens again on the same cell (a refused value), and taking the
// window away there would move the focus off the edit, or free a window in
// the middle of its own hiding.
template <class TEditor>
void ReCreateEditor(TEditor* E, bool Hiding)
{
  const QWidget* W = E->WidgetOrNull();
  const QWidget* Focus = QApplication::focusWidget();
  // The focus may sit on a child of the editor's window, such as the line edit within a spin box,
  // so descendants count as well as the window itself. W is null while the editor has no window
  // yet.
  if (Hiding || (W && Focus && (Focus == W || W->isAncestorOf(Focus))))
    return;
  E->ReCreate();
}

} // namespace

TGridCellEditors::TGridCellEditors(IGridCellEditorsHost& AHost) : H(AHost) {}

TGridCellEditors::~TGridCellEditors() = default;

int32_t TGridCellEditors::Col() const { return H.EditorsGrid().Col(); }

int32_t TGridCellEditors::Row() const { return H.EditorsGrid().Row(); }

// ---------------------------------------------------------------- the editors

void TGridCellEditors::InitCellEditors()
{
  // The three controls start hidden, disabled and parented to the grid, and stay that way until
  // ShowEditControl places one. The click callback captures this object, so the button must not
  // fire it once this object is gone.
  TBaseGrid* G = &H.EditorsGrid();
  TGridEditHost* E = &H.EditorsHost();
  FEditCombo = new TGridCombo(G, E);
  FEditCheck = new TGridCheckBox(G, E);
  FGridButton = new TGridButton(G, E);
  FGridButton->OnClick = [this](TObject* Sender) { H.HandleButtonClick(Sender); };
  for (TWinControl* C : std::initializer_list<TWinControl*>{FEditCombo, FEditCheck, FGridButton}) {
    C->SetVisible(false);
    C->SetEnabled(false);
    C->SetParent(G);
  }
  FEditCombo->FIsWinXP = true;
  FEditCombo->FIsVista = true;
}

void TGridCellEditors::DoneWithCellEditors()
{
  // The editors are detached here, not deleted. The first three and the button editors are used
  // unchecked, so both Init methods must have run; the spin editor exists only if a spin cell was
  // ever edited.
  FEditCombo->Detach();
  FEditCheck->Detach();
  FGridButton->Detach();
  DetachButtonEditors();
  if (FEditSpin)
    FEditSpin->Detach();
}

bool TGridCellEditors::OwnsControl(const TObject* Control) const
{
  // Editors not made yet stand in this list as null. The test of Control before the search keeps a
  // null argument from matching one of them. The drop-down editors and the control of an edit link
  // are not in the list.
  const TObject* Own[] = {FEditCombo,   FEditCheck, FGridButton,   FEditSpin,       FEditBtn,
                          FUnitEditBtn, FEditDate,  FEditDateTime, FInplaceRichEdit};
  return Control && std::find(std::begin(Own), std::end(Own), Control) != std::end(Own);
}

TGridSpin* TGridCellEditors::EditSpin()
{
  // Made on the first call and kept for later cells. Code that must not create the editor tests
  // FEditSpin instead, as HideEditControl and DoneWithCellEditors do.
  if (!FEditSpin) {
    FEditSpin = new TGridSpin(&H.EditorsGrid(), &H.EditorsHost());
    FEditSpin->SetVisible(false);
    FEditSpin->SetEnabled(false);
    FEditSpin->SetParent(&H.EditorsGrid());
    FEditSpin->SetIsWinXP(true);
    FEditSpin->SetBorderStyle(bsNone);
  }
  return FEditSpin;
}

// ---------------------------------------------------------------- showing

void TGridCellEditors::ShowSpinEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridEditHost& E = H.EditorsHost();
  TGridSpin* S = EditSpin();
  E.SetEditMode(true);
  ReCreateEditor(S, FHidingEditor);
  S->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  S->Show();
  S->SetEnabled(true);
  S->SetColor(Color);
  S->SetExcelStyleDecimalSeparator(E.ExcelStyleDecimalSeparator());
  // The application's handler runs after the colour and separator are set and before the value is.
  // What it changes in the look therefore stays, while the value comes from the cell.
  E.DoGetEditorProp(RCol, ARow, H.EditLink());
  // Texts that do not convert never raise: the lenient value is taken.
  switch (H.EditorKind()) {
  case edSpinEdit: {
    int32_t V = 0;
    S->SetValue(TryStrToInt(Trim(Text), V) ? V : 0);
    S->SetSpinType(sptNormal);
    break;
  }
  case edFloatSpinEdit: {
    double V = 0;
    S->SetFloatValue(TryStrToFloat(RemoveSeps(Text), V) ? V : 0.0);
    S->SetSpinType(sptFloat);
    break;
  }
  case edTimeSpinEdit:
    S->SetText(Text);
    S->SetSpinType(sptTime);
    break;
  default: {
    TDateTime D = Now();
    if (!Text.isEmpty() && !TryStrToDate(Text, D))
      D = Now();
    S->SetDateValue(D);
    S->SetSpinType(sptDate);
    break;
  }
  }
  if (S->CanFocus())
    S->SetFocus();
  // The key that opened the edit is passed on only after the value is in place and the focus is
  // set, so it acts on the loaded value like a key typed there. 0 means the edit was not opened by
  // a key.
  if (H.StartEditChar() != 0)
    S->PostChar(H.StartEditChar());
  // A press on a spin button drawn in the cell steps the new editor once.
  bool Up = false, Down = false;
  H.TakeSpinButtonPress(Up, Down);
  if (Up) {
    S->DoInc(false);
    S->DoClick(true);
  }
  if (Down) {
    S->DoDec(false);
    S->DoClick(false);
  }
  FEditCtrl = S;
}

void TGridCellEditors::ShowComboEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color,
                                       bool List)
{
  TGridEditHost& E = H.EditorsHost();
  TGridCombo* C = FEditCombo;
  E.SetEditMode(true);
  // The flag is copied and cleared before the application's handler runs. A SetComboSelection made
  // inside that handler is therefore not wiped out, but its force counts from the next list
  // showing. A combo with free text leaves the flag alone.
  const bool Force = FForceComboSel;
  if (List)
    FForceComboSel = false;
  C->SetDropDownCount(H.EditorsLook().DropDownCount());
  // This comes before the searches below, so entries the handler puts into the list can be found.
  E.DoGetEditorProp(RCol, ARow, H.EditLink());
  C->SetEnabled(true);
  C->SetDroppedDown(false);
  C->SetStyle(List ? csDropDownList : csDropDown);
  // For a cell 25 high the combo becomes 24 high and its items 18.
  const int32_t Ht = R.Height() - 1;
  C->SetItemHeight(Ht - 6);
  C->SetBounds(R.Left, R.Top, R.Width() - 1, Ht);
  bool AutoSelected = false;
  TNavigation* Nav = E.Navigation();
  if (!List) {
    C->SetText(Text);
    // The cell's text goes first: the stored index is used only when the combo has no selected
    // item after the text was set.
    if (FComboIdx != -1 && C->ItemIndex() < 0)
      C->SetItemIndex(FComboIdx);
    if (auto* Box = qobject_cast<QComboBox*>(C->WidgetOrNull()); Box && Box->lineEdit()) {
      // A limit of 0 or less means none, and 32767 is the length Qt's line edit allows by default.
      // It is set on each showing, since the combo is reused and would otherwise keep the limit of
      // an earlier cell.
      const int32_t Max = H.ComboTextLimit();
      Box->lineEdit()->setMaxLength(Max > 0 ? Max : 32767);
    }
  } else {
    // The order of choice is an exact match with the cell's stored text, a match of the edit text
    // without regard to case, the first item if AutoComboSelect is on, and the stored index. With
    // items "red" and "Green", the cell "GREEN" has no exact match and gets item 1. If FComboIdx
    // is 0, the second search is skipped and item 0 is taken.
    const int32_t Exact = ExactIndexOf(C->Items(), H.EditorsGrid().GetCellEx(RCol, ARow));
    // Setting -1 matters too: it clears the choice the reused combo still has from an earlier
    // cell.
    C->SetItemIndex(Exact);
    if (Exact < 0 && FComboIdx == -1) {
      const int32_t Found = CaseBlindIndexOf(C->Items(), Text);
      if (Found >= 0)
        C->SetItemIndex(Found);
      else if (Nav->AutoComboSelect() && C->Items()->Count() > 0)
        C->SetItemIndex(0);
      AutoSelected = Nav->AutoComboSelect();
    }
    // An unforced index only fills a gap, while a forced one replaces even an exact match with the
    // cell.
    if (FComboIdx != -1 && (C->ItemIndex() < 0 || Force))
      C->SetItemIndex(FComboIdx);
  }
  C->Show();
  const bool FlatLook = H.FlatEditorLook();
  C->SetFlat(FlatLook);
  C->SetEtched(FlatLook);
  C->SetColor(Color);
  if (Nav->AutoComboDropSize())
    C->SizeDropDownWidth();
  if (C->CanFocus())
    C->SetFocus();
  TMouseActions* Mouse = E.MouseActions();
  if (Mouse->DirectComboDrop() || H.EditorsLook().DropDownAlwaysVisible())
    C->SetDroppedDown(true);
  if (Mouse->DirectEdit() && Mouse->DirectComboDrop())
    H.ReportSelectionChanged();
  if (H.StartEditChar() != 0)
    C->PostChar(H.StartEditChar());
  FEditCtrl = C;
  // The grid chose the first item by itself: the application hears of it.
  if (List && AutoSelected && C->Items()->Count() > 0)
    E.DoComboChange(RCol, ARow, 0, C->Items()->Strings(0), C->Items()->Objects(0));
}

// The kinds whose editor is a control of this grid; every other kind keeps
// the edit state only.
void TGridCellEditors::ShowEditControl(int32_t ACol, int32_t ARow)
{
  TBaseGrid& G = H.EditorsGrid();
  TGridEditHost& E = H.EditorsHost();
  H.OpenSpecialEdit();
  TRect R = G.CellRect(ACol, ARow);
  // Right to left the cell's left edge belongs to its neighbour.
  if (H.RightToLeft())
    R.Left += 1;
  // ACol is the column as displayed and gives the rectangle, the text and the look. RCol is the
  // remapped column, which the editors use for the application's handler and for writing back. The
  // two must not be swapped when columns are moved or hidden.
  const int32_t RCol = E.RemapCol(ACol);
  const String Text = H.GetEditText(ACol, ARow);
  TBrush Brush;
  TFont CellFont;
  TAlignment HAlign = taLeftJustify;
  G.GetEditorLook(ACol, ARow, Brush, CellFont, HAlign);
  G.SetGridState(gsNormal);
  // Cleared before the branches, so that a kind with no control of its own does not leave the
  // control of an earlier cell here.
  FEditCtrl = nullptr;
  const TEditorType Kind = H.EditorKind();
  if (Kind != edCustom)
    H.ResetLastValidation();

  if (IsSpinEditorKind(Kind)) {
    // The spin and combo editors get the cell's font after they are shown, so it replaces a font
    // set by the application's handler. The button, unit and date editors get it before, and a
    // font set by the handler stays.
    ShowSpinEditor(R, RCol, ARow, Text, Brush.Color());
    EditSpin()->Font()->Assign(&CellFont);
  } else if (Kind == edComboEdit || Kind == edComboList) {
    ShowComboEditor(R, RCol, ARow, Text, Brush.Color(), Kind == edComboList);
    FEditCombo->Font()->Assign(&CellFont);
  } else if (IsEditBtnEditorKind(Kind)) {
    FEditBtn->Font()->Assign(&CellFont);
    ShowEditBtnEditor(R, RCol, ARow, Text, Brush.Color(), HAlign);
  } else if (Kind == edUnitEditBtn || Kind == edNumericUnitEditBtn || Kind == edFloatUnitEditBtn) {
    FUnitEditBtn->Font()->Assign(&CellFont);
    ShowUnitEditor(R, RCol, ARow, Text, Brush.Color());
  } else if (Kind == edDateEdit || Kind == edDateEditUpDown) {
    EditDate()->Font()->Assign(&CellFont);
    ShowDateEditor(R, RCol, ARow, Text, Brush.Color());
  } else if (Kind == edTimeEdit) {
    EditDate()->Font()->Assign(&CellFont);
    ShowTimeEditor(R, RCol, ARow, Text, Brush.Color());
  } else if (Kind == edDateTimeEdit) {
    EditDateTime()->Font()->Assign(&CellFont);
    ShowDateTimeEditor(R, RCol, ARow, Text, Brush.Color());
  } else if (Kind == edCustom) {
    ShowLinkEditor(R, RCol, ARow, Brush.Color(), &CellFont);
  } else if (Kind == edRichEdit) {
    ShowRichEditor(R, RCol, ARow, Brush.Color());
  } else if (IsDropDownKind(Kind)) {
    ShowDropDownEditor(R, RCol, ARow, Text, Brush.Color());
  } else if (Kind == edCheckBox) {
    E.SetEditMode(true);
    ReCreateEditor(FEditCheck, FHidingEditor);
    FEditCheck->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
    // Any text other than the exact checked text shows as unchecked. HideEditControl then writes
    // the checked or unchecked text, so a cell that held something else is normalized by the edit.
    FEditCheck->SetChecked(Text == H.CheckText(true));
    FEditCheck->Show();
    FEditCheck->SetEnabled(true);
    if (FEditCheck->CanFocus())
      FEditCheck->SetFocus();
  } else if (Kind == edButton) {
    E.SetEditMode(true);
    ReCreateEditor(FGridButton, FHidingEditor);
    // The button reaches one pixel past the cell at the left and top. A cell from 10 with width 50
    // gives a button from 9 with width 51, so both end at 60.
    FGridButton->SetBounds(R.Left - 1, R.Top - 1, R.Width() + 1, R.Height() + 1);
    FGridButton->SetCaption(Text);
    E.DoGetEditorProp(RCol, ARow, H.EditLink());
    FGridButton->Show();
    FGridButton->SetEnabled(true);
    if (FGridButton->CanFocus())
      FGridButton->SetFocus();
    FEditCtrl = FGridButton;
  }
  // The opening key belongs to one showing only. Forgetting it after the branches keeps it from
  // being typed into the next cell's editor.
  H.ForgetStartEditChar();
}

// ---------------------------------------------------------------- hiding

void TGridCellEditors::WriteSpinValue(int32_t RCol, int32_t ARow)
{
  // Each kind is stored through the host call for its type, except the time, which goes back as
  // the text in the editor.
  TGridSpin* S = EditSpin();
  // An emptied editor clears the cell only if it allows an empty value. Otherwise its typed value
  // is stored, whatever that is for an empty text.
  if (S->AllowEmptyValue() && Trim(S->Text()).isEmpty()) {
    H.EditorsGrid().SetCellEx(RCol, ARow, String());
    return;
  }
  switch (H.EditorKind()) {
  case edSpinEdit:
    H.StoreInt(RCol, ARow, S->Value());
    break;
  case edFloatSpinEdit:
    H.StoreFloat(RCol, ARow, S->FloatValue());
    break;
  case edTimeSpinEdit:
    H.EditorsHost().UpdateEditingCell(RCol, ARow, S->Text());
    break;
  default:
    H.StoreDate(RCol, ARow, S->DateValue());
    break;
  }
}

void TGridCellEditors::HideEditControl(int32_t ACol, int32_t ARow)
{
  TBaseGrid& G = H.EditorsGrid();
  TGridEditHost& E = H.EditorsHost();
  // While the grid is being destroyed nothing is written back, and the calls to the host below are
  // skipped with it.
  if (G.ComponentState() & csDestroying)
    return;
  H.BeginSpecialEditEnd();
  // The previous state is kept and restored, not simply set to false, because writing a value back
  // can lead to another hiding inside this one. The flag must stay on until the outermost one
  // ends.
  const bool WasHiding = std::exchange(FHidingEditor, true);
  const auto Hidden = qScopeGuard([this, WasHiding] { FHidingEditor = WasHiding; });
  // Cleared before the value is written. If the write makes the grid open the editor again, the
  // control set by that showing is not lost afterwards.
  FEditCtrl = nullptr;
  const int32_t RCol = E.RemapCol(ACol);
  H.ForgetStartEditChar();
  // Scope guards run in reverse order, also when storing a value raises. The host is thus told
  // that the edit has ended while FHidingEditor is still set, and only then is the flag restored.
  const auto Done = qScopeGuard([this] { H.FinishSpecialEditEnd(); });
  const TEditorType Kind = H.EditorKind();
  // The second test keeps WriteSpinValue from creating a spin editor just to read a value from it.
  if (IsSpinEditorKind(Kind) && FEditSpin) {
    E.SetEditMode(false);
    WriteSpinValue(RCol, ARow);
    FEditSpin->SetEnabled(false);
    FEditSpin->Hide();
  } else if (Kind == edComboEdit || Kind == edComboList) {
    if (H.EditorUp()) {
      E.SetEditMode(false);
      // The combo, like the button and drop-down editors, writes back only while the host reports
      // an editor up, so a repeated call does not store the same text again.
      E.UpdateEditingCell(RCol, ARow, FEditCombo->Text());
      FEditCombo->Hide();
      FEditCombo->SetEnabled(false);
    }
  } else if (HideButtonEditor(RCol, ARow) || HideDateEditor(RCol, ARow) || HideLinkEditor(RCol, ARow) ||
             HideDropDownEditor(RCol, ARow) || HideRichEditor(RCol, ARow)) {
  } else if (Kind == edCheckBox) {
    E.UpdateEditingCell(RCol, ARow, H.CheckText(FEditCheck->Checked()));
    FEditCheck->SetEnabled(false);
    FEditCheck->Hide();
    E.SetEditMode(false);
  } else if (Kind == edButton) {
    FGridButton->SetEnabled(false);
    FGridButton->Hide();
    E.SetEditMode(false);
  }
  // The kind is asked again because the calls above can change it; HideLinkEditor, for one, may
  // have the cell's kind determined anew. For the three plain kinds DoneEditing is not called from
  // here.
  const TEditorType After = H.EditorKind();
  const bool Plain = After == edNormal || After == edCapital || After == edValidChars;
  if (!Plain && H.SpecialEditActive())
    E.DoneEditing(RCol, ARow);
}

bool TGridCellEditors::SetComboSelectionString(const String& S)
{
  // The string is looked up in the list as it is now, so the items must be filled first. If it is
  // not found, an index chosen earlier stays in place. Unlike SetComboSelection this does not
  // force the choice over an exact match.
  const int32_t I = FEditCombo->Items()->IndexOf(S);
  if (I < 0)
    return false;
  FComboIdx = I;
  return true;
}

void TGridCellEditors::SetComboSelection(int32_t Idx)
{
  // The index stays for later showings until it is set again, while the force is used up by the
  // next list showing. -1 switches the stored index off and brings back the search without regard
  // to case.
  FComboIdx = Idx;
  FForceComboSel = true;
}

// ---------------------------------------------------------------- edit-with-button and unit editors

void TGridCellEditors::InitButtonEditors()
{
  TBaseGrid* G = &H.EditorsGrid();
  FEditBtn = new TGridEditBtn(G, &H.EditorsHost());
  FUnitEditBtn = new TGridUnitEditBtn(G, &H.EditorsHost());
  for (TZogEditBtn* E : {static_cast<TZogEditBtn*>(FEditBtn), static_cast<TZogEditBtn*>(FUnitEditBtn)}) {
    E->SetParent(G);
    E->SetEnabled(false);
    E->SetVisible(false);
    E->SetButtonCaption(QStringLiteral("..."));
    E->SetBorderStyle(bsNone);
  }
  FEditBtn->SetIsWinXP(true);
  FUnitEditBtn->OnUnitChanged = [this](TObject* Sender, const String& NewUnit) { H.UnitChanged(Sender, NewUnit); };
}

void TGridCellEditors::DetachButtonEditors()
{
  FEditBtn->Detach();
  FUnitEditBtn->Detach();
  if (FEditDate)
    FEditDate->Detach();
  if (FEditDateTime)
    FEditDateTime->Detach();
  if (FInplaceRichEdit)
    FInplaceRichEdit->Detach();
  // Drop-down editors are detached through the same object that created them. It is null until the
  // first one is made, and slots of kinds never used are null too.
  if (FDropDownMaker)
    for (TWinControl* E : FDropDownEditors)
      if (E)
        FDropDownMaker->Detach(E);
}

void TGridCellEditors::ShowEditBtnEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color,
                                         TAlignment HAlign)
{
  TGridEditBtn* E = FEditBtn;
  H.EditorsHost().SetEditMode(true);
  ReCreateEditor(E, FHidingEditor);
  E->SetBounds(R.Left, R.Top, R.Width() - 1, E->Height());
  // The mask comes first so that the cell's text is laid into it.
  E->SetEditMask(H.EditorKind() == edMaskEditBtn ? H.CellEditMask(Col(), ARow) : String());
  E->SetText(Text);
  E->SetMaxLength(H.GetEditLimit());
  E->Show();
  E->SetEnabled(true);
  E->SetColor(Color);
  E->SetButtonWidth(H.EditorsLook().DropDownButtonWidth() + 2);
  E->SetRightAlign(HAlign == taRightJustify);
  // Runs after the text, length limit and alignment are set, so what the application's handler
  // changes in them stays for this edit.
  H.EditorsHost().DoGetEditorProp(RCol, ARow, H.EditLink());
  if (E->CanFocus())
    E->SetFocus();
  E->SetHeight(R.Height() - 1);
  if (H.StartEditChar() != 0)
    E->PostChar(H.StartEditChar());
  FEditCtrl = E;
}

void TGridCellEditors::ShowUnitEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridUnitEditBtn* E = FUnitEditBtn;
  H.EditorsHost().SetEditMode(true);
  ReCreateEditor(E, FHidingEditor);
  E->SetBounds(R.Left, R.Top, R.Width() - 1, E->Height());
  E->SetMaxLength(H.GetEditLimit());
  // A text that ends in none of the units is shown whole: cleared text and
  // unit would empty the cell when the editor goes.
  E->SetUnitID(String());
  E->SetText(Text);
  E->SetTextAndUnit(Text);
  H.EditorsHost().DoGetEditorProp(RCol, ARow, H.EditLink());
  E->Show();
  E->SetEnabled(true);
  E->SetColor(Color);
  if (E->CanFocus())
    E->SetFocus();
  E->SetHeight(R.Height() - 1);
  if (H.StartEditChar() != 0)
    E->PostChar(H.StartEditChar());
  FEditCtrl = E;
}

bool TGridCellEditors::HideButtonEditor(int32_t RCol, int32_t ARow)
{
  TGridEditHost& E = H.EditorsHost();
  // As in the other Hide methods called in that chain, the result says whether the kind belongs
  // here, not whether a value was written. True ends the chain in HideEditControl even when
  // nothing was up; false lets the next one try.
  switch (H.EditorKind()) {
  case edEditBtn:
  case edNumericEditBtn:
  case edFloatEditBtn:
  case edMaskEditBtn:
    if (H.EditorUp()) {
      E.SetEditMode(false);
      E.UpdateEditingCell(RCol, ARow, FEditBtn->Text());
      FEditBtn->Hide();
      FEditBtn->SetEnabled(false);
    }
    return true;
  case edUnitEditBtn:
  case edNumericUnitEditBtn:
  case edFloatUnitEditBtn:
    // Number and unit are joined again here, the reverse of SetTextAndUnit at the showing.
    E.UpdateEditingCell(RCol, ARow, FUnitEditBtn->GetTextAndUnit());
    FUnitEditBtn->SetEnabled(false);
    FUnitEditBtn->Hide();
    E.SetEditMode(false);
    return true;
  default:
    return false;
  }
}

// ---------------------------------------------------------------- date, time and date-and-time editors

TGridDatePicker* TGridCellEditors::EditDate()
{
  // One picker serves the date, up-down date and time kinds. Each showing must therefore set the
  // picker's kind again, as the last cell may have used the other one.
  if (!FEditDate) {
    FEditDate = new TGridDatePicker(&H.EditorsGrid(), &H.EditorsHost());
    FEditDate->SetParent(&H.EditorsGrid());
    FEditDate->SetEnabled(false);
    FEditDate->SetVisible(false);
    FEditDate->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
    FEditDate->OnDropDown = [this](TObject* Sender) { DatePickerDropDown(Sender); };
    FEditDate->OnChange = [this](TObject* Sender) { DatePickerChange(Sender); };
  }
  return FEditDate;
}

TGridDateTimePicker* TGridCellEditors::EditDateTime()
{
  if (!FEditDateTime) {
    FEditDateTime = new TGridDateTimePicker(&H.EditorsGrid(), &H.EditorsHost());
    FEditDateTime->SetParent(&H.EditorsGrid());
    FEditDateTime->SetVisible(false);
    FEditDateTime->SetEnabled(false);
    FEditDateTime->SetAutoTab(true);
    FEditDateTime->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
    FEditDateTime->OnTimeChange = [this](TObject* Sender) { DateTimePickerChange(Sender); };
  }
  return FEditDateTime;
}

void TGridCellEditors::DatePickerCloseUp(TObject*)
{
  TGridEditHost& E = H.EditorsHost();
  H.DatePickerClosedUp();
  // The host hears of the closing first, and the edit is ended only if it is still up after that.
  if (E.MouseActions()->DirectDateClose() && H.EditorUp()) {
    // The cell is noted before the edit is hidden, because hiding and refocusing may move the
    // current cell. AdvanceEdit must start from the cell that was edited.
    const int32_t C = Col(), R = Row();
    E.HideInplaceEdit();
    E.FocusEditGrid();
    if (E.Navigation()->AdvanceOnEnter())
      E.AdvanceEdit(C, R, true, false, true, true, false);
  }
}

void TGridCellEditors::DatePickerDropDown(TObject* Sender)
{
  if (auto* P = dynamic_cast<TGridDatePicker*>(Sender)) {
    P->SetCalendarStyles(P->Weeknumbers(), P->ShowTodayCircle(), P->ShowToday());
    // The dropped calendar takes the least size it needs and 2 pixels more
    // each way; its pop-up window's frame stays as it is.
    auto* E = qobject_cast<QDateTimeEdit*>(P->WidgetOrNull());
    if (QCalendarWidget* Cal = E && E->calendarPopup() ? E->calendarWidget() : nullptr) {
      QWidget* Popup = Cal->window();
      // Taking the calendar from the pop-up's size leaves the frame. A pop-up of 210 x 170 around
      // a calendar of 200 x 160 that needs 180 x 140 becomes 192 x 152.
      const QSize Size = Popup->size() - Cal->size() + Cal->minimumSizeHint() + QSize(2, 2);
      // The minimum goes first because Qt does not resize a widget below its minimum, and a larger
      // one from an earlier drop would hold the window open too wide.
      Popup->setMinimumSize(Size);
      Popup->resize(Size);
    }
  }
  H.DatePickerDroppedDown();
}

void TGridCellEditors::DatePickerChange(TObject*)
{
  // A change made while no edit is up does not concern a cell and is not passed on.
  if (!FEditDate || !H.EditorUp())
    return;
  // The picker's change reaches the grid as a date and time first (none
  // while the picker holds no date), then as the edited text.
  H.DateTimeEdited(FEditDate->ShowCheckbox() && !FEditDate->Checked() ? TDateTime(0) : FEditDate->DateTime());
  // The value as the global formats write it, whatever the picker's own
  // display format.
  const String Value = FEditDate->Kind() == dtkTime ? TimeToStr(FEditDate->Time()) : DateToStr(FEditDate->DateTime());
  H.DatePickerEdited(Value);
}

void TGridCellEditors::DateTimePickerChange(TObject*)
{
  if (FEditDateTime)
    H.DateTimeEdited(FEditDateTime->GetDateTimeEx());
}

void TGridCellEditors::ShowDateEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridDatePicker* P = EditDate();
  H.EditorsHost().SetEditMode(true);
  ReCreateEditor(P, FHidingEditor);
  P->SetParent(&H.EditorsGrid());
  P->SetKind(dtkDate);
  TDateTime Start = Now();
  // The application's conversion is taken as it comes; one that fails
  // starts the editor at now, as a text the grid cannot read does.
  bool Converted = false;
  // An empty text never reaches the application's conversion and gets the clamped present moment
  // from DateCellValue. So does a text the conversion declines by returning false, once it has
  // been read there. A date the conversion accepts is used without the clamping.
  if (!Text.isEmpty()) {
    try {
      Converted = H.CustomStrToDate(Text, Start);
    } catch (const Exception&) {
      Start = Now();
      Converted = true;
    }
  }
  if (!Converted)
    Start = DateCellValue(Text, *P);
  P->SetDateTime(Start);
  P->SetDateMode(H.EditorKind() == edDateEditUpDown ? dmUpDown : dmComboBox);
  H.EditorsHost().DoGetEditorProp(RCol, ARow, H.EditLink());
  P->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  P->SetEnabled(true);
  P->SetVisible(true);
  P->SetColor(Color);
  if (P->CanFocus())
    P->SetFocus();
  if (H.EditorsHost().MouseActions()->DirectDateDrop())
    P->SetDroppedDown(true);
  if (H.StartEditChar() != 0)
    P->PostChar(H.StartEditChar());
  FEditCtrl = P;
}

void TGridCellEditors::ShowTimeEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridDatePicker* P = EditDate();
  H.EditorsHost().SetEditMode(true);
  ReCreateEditor(P, FHidingEditor);
  P->SetParent(&H.EditorsGrid());
  P->SetKind(dtkTime);
  TDateTime V = 0;
  // V is used only after a successful conversion; an empty text is not converted at all. The
  // picker shows times here, so only the time of day of Now() is seen.
  P->SetDateTime(Text.isEmpty() || !TryStrToTime(Text, V) ? Now() : V);
  P->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  P->SetEnabled(true);
  P->SetVisible(true);
  P->SetColor(Color);
  H.EditorsHost().DoGetEditorProp(RCol, ARow, H.EditLink());
  if (P->CanFocus())
    P->SetFocus();
  FEditCtrl = P;
}

void TGridCellEditors::ShowDateTimeEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridDateTimePicker* P = EditDateTime();
  H.EditorsHost().SetEditMode(true);
  P->SetParent(&H.EditorsGrid());
  TDateTime V = 0;
  if (Text.isEmpty() || !TryStrToDateTime(Text, V))
    V = Now();
  P->SetKind(dkDateTime);
  P->SetDateTimeEx(V);
  // The value is read back from the picker and not taken from V, so the original is remembered
  // exactly as the picker holds it.
  H.RememberOriginalDateTime(P->GetDateTimeEx());
  P->SetBorderStyle(bsNone);
  int32_t Left = R.Left;
  int32_t W = R.Width();
  // With a cell at 300 that is 80 wide, a minimum of 140 and a grid 400 wide, 300 + 140 passes the
  // edge. The left side becomes 300 + 80 - 140 = 240, and the picker ends at 380 like the cell. If
  // it fits, it starts with the cell and covers its right neighbour.
  if (P->MinimumWidth() >= 0 && P->MinimumWidth() > W) {
    // Too wide to open rightwards inside the grid: it ends with the cell.
    if (R.Left + P->MinimumWidth() > H.EditorsGrid().ClientWidth())
      Left = R.Left + R.Width() - P->MinimumWidth();
    W = P->MinimumWidth();
  }
  P->SetBounds(Left, R.Top, W, std::max(P->Height(), R.Height()));
  H.EditorsHost().DoGetEditorProp(RCol, ARow, H.EditLink());
  P->SetEnabled(true);
  P->SetVisible(true);
  P->SetColor(Color);
  if (P->CanFocus())
    P->SetFocus();
}

bool TGridCellEditors::HideDateEditor(int32_t RCol, int32_t ARow)
{
  TGridEditHost& E = H.EditorsHost();
  switch (H.EditorKind()) {
  case edDateEdit:
  case edDateEditUpDown:
  case edTimeEdit: {
    TGridDatePicker* P = EditDate();
    // A picker whose check mark is off holds no date, and that empties the cell.
    if (!P->Checked()) {
      E.UpdateEditingCell(RCol, ARow, String());
    } else if (H.EditorKind() == edTimeEdit) {
      E.UpdateEditingCell(RCol, ARow, P->DisplayText());
    } else {
      // A date with a zero year, month or day is not written, and the cell keeps its former text.
      uint16_t Y = 0, M = 0, D = 0;
      DecodeDate(P->DateTime(), Y, M, D);
      if (Y != 0 && M != 0 && D != 0)
        E.UpdateEditingCell(RCol, ARow, DateToStr(P->DateTime()));
    }
    E.SetEditMode(false);
    P->SetEnabled(false);
    P->SetVisible(false);
    return true;
  }
  case edDateTimeEdit: {
    TGridDateTimePicker* P = EditDateTime();
    const TDateTime V = P->GetDateTimeEx();
    // The text follows the global short formats, not the picker's display. Parts those formats
    // leave out, such as seconds, are lost in the cell.
    E.UpdateEditingCell(
        RCol, ARow,
        P->Checked()
            ? FormatDateTime(FormatSettings.ShortDateFormat + QStringLiteral(" ") + FormatSettings.ShortTimeFormat, V)
            : String());
    E.SetEditMode(false);
    P->SetEnabled(false);
    P->SetVisible(false);
    return true;
  }
  default:
    return false;
  }
}

// ---------------------------------------------------------------- drop-down editors

TWinControl* TGridCellEditors::DropDownEditor(TEditorType Kind)
{
  if (!IsDropDownKind(Kind))
    return nullptr;
  // The slot is the kind's distance from the first drop-down kind, so the drop-down kinds must
  // stay consecutive and FDropDownEditors must cover them all. The reference lets the new editor
  // go straight into its slot. Without a factory the slot stays null and the next call tries
  // again.
  TWinControl*& E = FDropDownEditors[static_cast<size_t>(Kind - edTrackbarDropDown)];
  if (!E)
    if (TGridDropDownEditors* Editors = GridDropDownEditors()) {
      E = Editors->CreateEditor(Kind, &H.EditorsGrid(), &H.DropDownHost());
      FDropDownMaker = Editors;
    }
  return E;
}

std::vector<TWinControl*> TGridCellEditors::MadeDropDownEditors(std::initializer_list<TEditorType> Kinds) const
{
  // Returns just the editors that exist, so a change of style or tones does not create any. One
  // made later gets both from ApplyLook when it is shown. The kinds passed in must be drop-down
  // kinds, since the index is not checked.
  std::vector<TWinControl*> Made;
  if (!FDropDownMaker)
    return Made;
  for (const TEditorType Kind : Kinds)
    if (TWinControl* E = FDropDownEditors[static_cast<size_t>(Kind - edTrackbarDropDown)])
      Made.push_back(E);
  return Made;
}

// A new style reaches the seven pickers that have styles; new tones reach
// the track bar and the advanced grid picker too. Each gives only what
// changed: the editors keep the rest.
void TGridCellEditors::SetEditorsStyle()
{
  for (TWinControl* E :
       MadeDropDownEditors({edColorPickerDropDown, edImagePickerDropDown, edGridDropDown, edDetailDropDown,
                            edTimePickerDropDown, edCalculatorDropDown, edMemoDropDown}))
    FDropDownMaker->ApplyStyle(E, H.EditorsStyle());
}

void TGridCellEditors::SetEditorsTones()
{
  // FDropDownMaker needs no test in the loop: the list is empty as long as it is null.
  for (TWinControl* E : MadeDropDownEditors({edMemoDropDown, edTrackbarDropDown, edTimePickerDropDown,
                                             edCalculatorDropDown, edRurGridDropDown, edDetailDropDown, edGridDropDown,
                                             edColorPickerDropDown, edImagePickerDropDown}))
    FDropDownMaker->ApplyTones(E, H.ColorTones());
}

void TGridCellEditors::ShowDropDownEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridDropDownEditors* Editors = GridDropDownEditors();
  const TEditorType Kind = H.EditorKind();
  TWinControl* E = DropDownEditor(Kind);
  // The edit state is entered even when no editor can be made; the cell is then in edit mode
  // without a control.
  H.EditorsHost().SetEditMode(true);
  if (!Editors || !E)
    return;
  TControlLook& Look = H.EditorsLook();
  Editors->ApplyLook(E, Look.DropDownHeader(), Look.DropDownFooter(), H.EditorsStyle(), H.ColorTones());
  // The list and control pickers are coloured before the application's
  // handler runs, so that a colour it gives them stays; the others after
  // their value, over it.
  const bool ColouredFirst = Kind == edGridDropDown || Kind == edRurGridDropDown || Kind == edControlDropDown;
  if (ColouredFirst)
    E->SetColor(Color);
  if (Kind == edTimePickerDropDown || Kind == edDetailDropDown || ColouredFirst)
    Editors->SetEditorEnabled(E, true);
  H.EditorsHost().DoGetEditorProp(RCol, ARow, H.EditLink());
  E->SetBounds(R.Left, R.Top, 0, 0);
  E->SetEnabled(true);
  if (auto* M = dynamic_cast<TCustomMaskEdit*>(E))
    M->SetBorderStyle(bsNone);
  E->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  const TCellGraphic* Graphic = H.GetCellGraphic(RCol, ARow);
  const TCellType Shown = Graphic ? Graphic->CellType() : ctEmpty;
  if (Kind == edColorPickerDropDown) {
    // A shape cell keeps its colour in the graphic's cell index; any other cell offers its own
    // colour. clNone cannot be shown as a choice, so the grid's colour stands in for it.
    const TColor C = Shown == ctShape ? static_cast<TColor>(Graphic->CellIndex()) : H.CellColor(RCol, ARow);
    Editors->SetSelectedColor(E, C == clNone ? H.EditorsGrid().Color() : C);
  } else if (Kind == edImagePickerDropDown && (Shown == ctImageList || Shown == ctDataImage)) {
    // The images are given before the index that points into them. An image-list cell has its
    // index in the graphic, while a data-image cell has it as text: "3" selects image 3, and a
    // text that is no number selects none with -1.
    Editors->SetImages(E, H.GridImages());
    int32_t Index = -1;
    if (Shown == ctImageList)
      Index = Graphic->CellIndex();
    else if (!TryStrToInt(Text.trimmed(), Index))
      Index = -1;
    Editors->SetImageIndex(E, Index);
  } else {
    // An image picker over a cell that shows neither kind of image also comes here and is loaded
    // from the text.
    Editors->LoadText(Kind, E, Text);
    if (Kind == edGridDropDown || Kind == edRurGridDropDown)
      Editors->SelectCellItem(Kind, E, Text);
  }
  if (Kind != edColorPickerDropDown && Kind != edImagePickerDropDown && !ColouredFirst)
    E->SetColor(Color);
  E->Show();
  if (E->CanFocus())
    E->SetFocus();
  if (Kind == edDetailDropDown)
    Editors->SelectCellItem(Kind, E, Text);
  // The list picker is open before the first key reaches it.
  const bool Drops = H.EditorsHost().MouseActions()->DirectComboDrop();
  if (Drops && Kind == edGridDropDown)
    Editors->ShowDropDown(E);
  if (H.StartEditChar() != 0)
    E->PostChar(H.StartEditChar());
  if (Drops && Kind != edGridDropDown)
    Editors->ShowDropDown(E);
  // The memo's caret goes to the start once it is dropped down, whatever
  // dropping down selected.
  if (Kind == edMemoDropDown)
    if (auto* M = dynamic_cast<TCustomEdit*>(E)) {
      M->SetSelStart(0);
      M->SetSelLength(0);
    }
  FEditCtrl = E;
}

bool TGridCellEditors::HideDropDownEditor(int32_t RCol, int32_t ARow)
{
  const TEditorType Kind = H.EditorKind();
  if (!IsDropDownKind(Kind))
    return false;
  TGridDropDownEditors* Editors = GridDropDownEditors();
  // The slot is read directly, since DropDownEditor would create an editor merely to hide it.
  TWinControl* E = FDropDownEditors[static_cast<size_t>(Kind - edTrackbarDropDown)];
  if (!H.EditorUp() || !Editors || !E)
    return true;
  TGridEditHost& Host = H.EditorsHost();
  Host.SetEditMode(false);
  String Value = Editors->EditorText(Kind, E);
  const TCellGraphic* Graphic = H.GetCellGraphic(RCol, ARow);
  const TCellType Shown = Graphic ? Graphic->CellType() : ctEmpty;
  if (Kind == edColorPickerDropDown) {
    TColor C = Editors->SelectedColor(E);
    H.ColorSelected(C, Value);
    // The text and the colour are stored separately. The last argument sends the colour back to
    // where the showing read it from, the shape or the cell.
    Host.UpdateEditingCell(RCol, ARow, Value);
    H.StorePickedColor(RCol, ARow, C, Shown == ctShape);
  } else if (Kind == edImagePickerDropDown && (Shown == ctImageList || Shown == ctDataImage)) {
    int32_t Index = Editors->ImageIndex(E);
    H.ImageSelected(Index);
    // This mirrors the showing: for an image list the index goes into the graphic beside the text,
    // and for a data image the index is the text, so 3 is written as "3".
    if (Shown == ctImageList) {
      Host.UpdateEditingCell(RCol, ARow, Value);
      H.StorePickedImage(RCol, ARow, Index);
    } else {
      Host.UpdateEditingCell(RCol, ARow, IntToStr(Index));
    }
  } else {
    Host.UpdateEditingCell(RCol, ARow, Value);
  }
  E->Hide();
  E->SetEnabled(false);
  return true;
}

void TGridCellEditors::DoMemoChanged(TObject* Sender)
{
  TGridDropDownEditors* Editors = GridDropDownEditors();
  auto* E = dynamic_cast<TWinControl*>(Sender);
  // The comparison with DropDownEditor comes last because that call can create the editor; by then
  // the memo kind is known to be up. A change from any other control is ignored.
  if (!Editors || !E || !H.EditorUp() || H.EditorKind() != edMemoDropDown || E != DropDownEditor(edMemoDropDown))
    return;
  // The cell follows the memo while it is still open; hiding writes the text once more through
  // UpdateEditingCell.
  H.EditorsHost().SetEditCell(Editors->EditorText(edMemoDropDown, E));
}

// ---------------------------------------------------------------- the rich editor

TRurRichEdit* TGridCellEditors::EditRichEdit()
{
  if (!FInplaceRichEdit) {
    FInplaceRichEdit = new TRurRichEdit(&H.EditorsGrid(), &H.EditorsHost());
    FInplaceRichEdit->SetGrowsRow(true);
    FInplaceRichEdit->SetParent(&H.EditorsGrid());
    FInplaceRichEdit->SetVisible(false);
    FInplaceRichEdit->OnSelChange = [this](TObject* Sender) { H.RichSelChange(Sender); };
  }
  return FInplaceRichEdit;
}

void TGridCellEditors::ShowRichEditor(const TRect& R, int32_t RCol, int32_t ARow, TColor Color)
{
  TRurRichEdit* E = EditRichEdit();
  H.EditorsHost().SetEditMode(true);
  ReCreateEditor(E, FHidingEditor);
  E->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  H.EditorsHost().DoGetEditorProp(RCol, ARow, H.EditLink());
  E->Lock();
  H.LoadRichCell(RCol, ARow, E);
  // Selecting comes after loading and before the opening key is posted, so that key meets the
  // selected content.
  if (H.EditorsHost().Navigation()->EditSelectAll())
    E->SelectAll();
  E->Show();
  E->SetEnabled(true);
  E->SetColor(Color);
  if (E->CanFocus())
    E->SetFocus();
  if (H.StartEditChar() != 0)
    E->PostChar(H.StartEditChar());
  E->Unlock();
  FEditCtrl = E;
}

bool TGridCellEditors::HideRichEditor(int32_t RCol, int32_t ARow)
{
  if (H.EditorKind() != edRichEdit)
    return false;
  // If no rich editor was ever made there is nothing to write, but the edit mode still has to end.
  if (FInplaceRichEdit) {
    H.EditorsHost().UpdateEditingCell(RCol, ARow, H.RichCellText(FInplaceRichEdit));
    FInplaceRichEdit->SetEnabled(false);
    FInplaceRichEdit->Hide();
  }
  H.EditorsHost().SetEditMode(false);
  return true;
}

// ---------------------------------------------------------------- the application's editor (edCustom)

void TGridCellEditors::ShowLinkEditor(const TRect& R, int32_t RCol, int32_t ARow, TColor Color, TFont* Font)
{
  TEditLink* L = H.EditLink();
  H.EditorsHost().SetEditMode(true);
  if (!L)
    return;
  // The link must know its grid and cell before it creates its editor. Bounds, look and properties
  // follow once the editor exists, then the application's handler, and last the value, which is
  // loaded into a fully set up control.
  H.LinkToGrid(*L);
  L->SetEditCell(TPoint{RCol, ARow});
  if (L->EditStyle() == esPopup) {
    if (L->AutoPopupWidth())
      L->SetPopupWidth(R.Width());
    TForm* F = L->MakePopupForm();
    // -1 in either coordinate puts the pop-up over the cell's top left corner, in screen
    // coordinates. A left of 200 with a top of -1 thus ignores the 200 as well.
    const TPoint At = L->PopupLeft() == -1 || L->PopupTop() == -1
                          ? H.EditorsGrid().ClientToScreen(TPoint{R.Left, R.Top})
                          : TPoint{L->PopupLeft(), L->PopupTop()};
    F->SetBounds(At.X, At.Y, L->PopupWidth(), L->PopupHeight());
    F->Show();
    F->SetBounds(At.X, At.Y, L->PopupWidth(), L->PopupHeight());
    L->CreateEditor(F);
    // Inside a pop-up the editor fills the form, so its rectangle starts at 0, 0; in the grid it
    // takes the cell's rectangle.
    L->SetRect(TRect{0, 0, L->PopupWidth(), L->PopupHeight()});
  } else {
    L->CreateEditor(&H.EditorsGrid());
    L->SetRect(R);
  }
  L->SetVisible(true);
  L->SetCellProps(Color, Font);
  L->SetProperties();
  H.EditorsHost().DoGetEditorProp(RCol, ARow, L);
  const String Text = H.CurrentEditText(L->WantHTML());
  L->SetEditorValue(Text);
  L->SetFocus(true);
  H.MarkSpecialEditActive();
  // A link may have no control to offer. The opening key is then dropped and FEditCtrl stays null.
  TWinControl* C = L->GetEditControl();
  if (H.StartEditChar() != 0 && C)
    C->PostChar(H.StartEditChar());
  FEditCtrl = C;
}

bool TGridCellEditors::HideLinkEditor(int32_t RCol, int32_t ARow)
{
  if (H.EditorKind() != edCustom)
    return false;
  // An editor always shown in its cells: the cell's kind is asked again.
  if (H.EditorsLook().DropDownAlwaysVisible())
    H.AskStaticCellEditor(RCol, ARow);
  // The link is fetched after the kind was asked again, so a link set by that call is the one
  // used. Its value is read before the editor is made invisible.
  if (TEditLink* L = H.EditLink()) {
    H.EditorsHost().UpdateEditingCell(RCol, ARow, L->GetEditorValue());
    if (L->EditStyle() != esPopup)
      L->SetVisible(false);
    L->RestoreWinProc();
    H.EditorsHost().SetEditMode(false);
  }
  return true;
}
