/*
 * Turns keys, typed characters, pastes and button clicks in the two button editors into edits of
 * the grid's current cell. A key press reaches KeyDown, which validates and leaves; its character
 * passes WMChar and the number filter; in TGridEditBtn the release reaches KeyUp, where the cursor
 * may walk out or the lookup complete the text. Both classes share the key sets, the filter and
 * the button's text exchange, and reach the grid through FGrid. Detach sets FGrid to null, after
 * which the handlers fall back to their base class or do nothing.
 */
#include "grid/edit/GridEditBtn.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/edit/EditLookup.h"
#include "grid/edit/GridEditHost.h"
#include "platform/Clipbrd.h"
#include "platform/Grids.h"
#include "platform/Published.h"
#include "platform/Sound.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

namespace {

bool IsEditBtnNavKey(uint16_t Key)
{
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP ||
         Key == VK_DOWN;
}

// Escape and the page keys are left out: for them KeyDown itself neither stores nor validates the
// text.
bool IsEditBtnValidatingKey(uint16_t Key)
{
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN;
}

bool GridTabs(TGridEditHost* Host) { return Host->EditGrid()->Options() & GridOptionBit(goTabs); }

// The character through the filter of the cell's kind; false: it goes no
// further (a refusal that beeps has beeped).
bool PassEditBtnFilter(bool Plain, bool Integer, char16_t Ch, const TCustomEdit& Edit, TShiftState Shift)
{
  if (Plain)
    return true;
  const TEditBtnCharCheck Check =
      Integer ? IntegerEditBtnChar(Ch, Edit.Text(), Edit.SelStart())
              : FloatEditBtnChar(Ch, Edit.Text(), Edit.SelStart(), Edit.SelLength(), Shift & ssCtrl);
  if (Check.Beep)
    MessageBeep(0);
  return Check.Pass;
}

// The button's click: the grid's handler may replace the edit's text.
void TakeEllipsisText(TGridEditHost* Host, TZogEditBtn& Edit)
{
  // S starts as the current text, so a Result left untouched keeps it.
  String S = Edit.Text();
  Host->EllipsClick(Edit.Text(), S);
  Edit.SetText(S);
  Edit.SelectAll();
  Edit.Invalidate();
}

using GEB = TGridEditBtn;
[[maybe_unused]] const TClassInfo& GridEditBtnClass =
    PublishClass<GEB>("TGridEditBtn", "TZogEditBtn",
                      {PropBool("StopEditAfterClick", &GEB::StopEditAfterClick, &GEB::SetStopEditAfterClick, false)});

} // namespace

TEditBtnCharCheck IntegerEditBtnChar(char16_t Ch, const String& Text, int32_t SelStart)
{
  // With "12" and the caret at 0 a "-" passes; with the caret at 1, or with "-12", it is refused
  // with a beep.
  if (Ch == u'-')
    return Text.contains(u'-') || SelStart != 0 ? TEditBtnCharCheck{false, true} : TEditBtnCharCheck{true, false};
  const bool Allowed = Ch == 8 || Ch == 9 || Ch == 13 || Ch == 27 || (Ch >= u'0' && Ch <= u'9');
  return Allowed ? TEditBtnCharCheck{true, false} : TEditBtnCharCheck{false, true};
}

TEditBtnCharCheck FloatEditBtnChar(char16_t Ch, const String& Text, int32_t SelStart, int32_t SelLength, bool CtrlDown)
{
  // With Ctrl down such a character passes; otherwise it is dropped without the integer filter's
  // beep.
  if (!CheckFloatNumNoExp(QChar(Ch)))
    return TEditBtnCharCheck{CtrlDown, false};
  const String Selected = Text.mid(SelStart, SelLength);
  // A second decimal separator is dropped unless the selection it replaces holds the first: with
  // "." as separator, "1.5" with ".5" selected still takes one.
  if (Ch == FormatSettings.DecimalSeparator && Text.contains(QChar(Ch)) && !Selected.contains(QChar(Ch)))
    return {};
  if (Ch == FormatSettings.ThousandSeparator)
    return {};
  if (Ch == u'-') {
    const bool Leading = SelStart == 0 && !Text.contains(u'-');
    return Leading || Selected.contains(u'-') ? TEditBtnCharCheck{true, false} : TEditBtnCharCheck{false, true};
  }
  return TEditBtnCharCheck{true, false};
}

// ---------------------------------------------------------------- TGridEditBtn

TGridEditBtn::TGridEditBtn(TComponent* AOwner, TGridEditHost* AHost) : TZogEditBtn(AOwner), FGrid(AHost)
{
  if (!AHost)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  OnClickBtn = [this](TObject* Sender) { ExtClick(Sender); };
}

TGridEditBtn::~TGridEditBtn() = default;

String TGridEditBtn::ClassName() const { return QStringLiteral("TGridEditBtn"); }

void TGridEditBtn::Detach() { FGrid = nullptr; }

void TGridEditBtn::ExtClick(TObject* Sender)
{
  (void)Sender;
  if (!FGrid)
    return;
  TakeEllipsisText(FGrid, *this);
  if (FStopEditAfterClick) {
    FGrid->HideInplaceEdit();
    FGrid->FocusEditGrid();
  }
}

void TGridEditBtn::TabOut(TShiftState Shift)
{
  FGrid->HideInplaceEdit();
  FGrid->FocusEditGrid();
  FGrid->TabEdit(Shift & ssShift);
}

void TGridEditBtn::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid) {
    TZogEditBtn::KeyDown(Key, Shift);
    return;
  }
  // Taken before the grid's OnKeyDown, which may change Key: an ordinary key turned into Return
  // there still goes to the base class below.
  const bool NavKey = IsEditBtnNavKey(Key);
  if (!NavKey)
    FGrid->DoGridKeyDown(Key, Shift);
  // Off after a deletion, or the completion at the key's release could put back what was just
  // erased.
  WorkMode = Key != VK_BACK && Key != VK_DELETE;
  // The caret before the key moves it. KeyUp walks out to the left only if this was 0, so a Left
  // from 1 to 0 stays in the editor.
  FSelKeyDown = SelStart();
  if ((Shift & ssCtrl) || !NavKey) {
    TZogEditBtn::KeyDown(Key, Shift);
    return;
  }
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
  // Put back after a refusal, since WMChar chooses its filter by EditControl and the editor stays
  // open.
  const TEditorType Kind = FGrid->EditControl;
  if (IsEditBtnValidatingKey(Key)) {
    FGrid->SetCurrentCell(Text());
    if (!FGrid->ValidateCell(Text())) {
      SetText(FGrid->FNewCellText);
      SelectAll();
      Repaint();
      Key = 0;
      FGrid->EditControl = Kind;
      return;
    }
    SetText(FGrid->FNewCellText);
  }
  if (Key == VK_TAB && FGrid->ShouldHandleTab()) {
    if (!FGrid->ValidateCell(Text())) {
      SetText(FGrid->FNewCellText);
      SetSelStart(static_cast<int32_t>(Text().size()));
      Repaint();
      Key = 0;
      return;
    }
    // With goTabs the grid moves the cell here. ShouldHandleTab can also hold for a validation
    // handler alone; then Tab is posted to the grid and the edit ends below.
    if (GridTabs(FGrid)) {
      Key = 0;
      TabOut(Shift);
      return;
    }
    PostKeyMessage(FGrid->EditGrid(), VK_TAB, false);
  }
  if (Key == VK_ESCAPE)
    SetText(FGrid->FCellCache);
  FGrid->DoneInplaceEdit(Key, Shift);
  Key = 0;
  // Tested again in case ending the edit led to Detach.
  if (!FGrid)
    return;
  const TNavigation* Nav = FGrid->Navigation();
  if (Nav->AdvanceOnEnter() && Nav->AdvanceAutoEdit())
    FGrid->ShowInplaceEdit();
}

void TGridEditBtn::WalkOut(uint16_t& Key, bool Right)
{
  Key = 0;
  TCustomGrid* G = FGrid->EditGrid();
  TNavigation* Nav = FGrid->Navigation();
  const int32_t C = G->Col(), R = G->Row();
  // CellSpan counts extra columns: from column 2 with a span of 1, Right goes to 2 + 1 + 1 = 4 and
  // Left to 1.
  const int32_t Next = Right ? C + FGrid->CellSpan(FGrid->RemapCol(C), R).X + 1 : C - 1;
  const bool Static =
      Right ? C < FGrid->GetColCountEx() - 1 - FGrid->FixedRightCols() && FGrid->HasStaticEdit(FGrid->RemapCol(Next), R)
            : C > FGrid->GetFixedColsEx() && FGrid->HasStaticEdit(FGrid->RemapCol(Next), R);
  auto Validates = [this] {
    FGrid->SetCurrentCell(Text());
    if (FGrid->ValidateCell(Text()))
      return true;
    SetText(FGrid->FNewCellText);
    SelectAll();
    return false;
  };
  // A neighbour with a clickable control gets the cursor directly, without AdvanceEditAcross. On
  // this path a refused text holds the editor in both directions.
  if (Static) {
    if (Validates()) {
      FGrid->HideInplaceEdit();
      FGrid->SetColEx(Next);
    }
    return;
  }
  // Leaving to the left takes the text as it is.
  if (Right && !Validates())
    return;
  // Taking the focus from the editor runs its DoExit, which hides it before the cell changes.
  FGrid->FocusEditGrid();
  FGrid->AdvanceEditAcross(C, R, Right, true);
  if (Nav->CursorWalkAlwaysEdit())
    FGrid->ShowInplaceEdit();
}

void TGridEditBtn::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid) {
    TZogEditBtn::KeyUp(Key, Shift);
    return;
  }
  FGrid->DoGridKeyUp(Key, Shift);
  const bool Walk = FGrid->Navigation()->CursorWalkEditor() && SelLength() == 0 && Shift == 0;
  bool Left = false;
  // Right is judged by the caret after the key has moved it, Left by where it stood at the press.
  // WalkOut zeroes Key, so the base class then gets no real key.
  if (Walk && Key == VK_RIGHT && SelStart() == Text().size())
    WalkOut(Key, true), Left = true;
  else if (Walk && Key == VK_LEFT && FSelKeyDown == 0)
    WalkOut(Key, false), Left = true;
  if (Key != VK_RETURN)
    TZogEditBtn::KeyUp(Key, Shift);
  // Once the editor is left, its text is no longer the user's to complete.
  if (!Left && FGrid)
    DoChange();
}

void TGridEditBtn::DoChange()
{
  // The selection test keeps a key release after marking text with Shift and an arrow from
  // altering that text.
  if (!FGrid || !WorkMode || SelLength() != 0 || !FGrid->Lookup())
    return;
  CompleteFromLookup(*this, FGrid->LookupItems(), FGrid->LookupCaseSensitive());
}

void TGridEditBtn::KeyPress(char16_t& Key)
{
  if (FGrid)
    FGrid->DoGridKeyPress(FGrid->EditGrid(), Key);
  if (Key != 9)
    TZogEditBtn::KeyPress(Key);
}

void TGridEditBtn::WMChar(char16_t& Key, TShiftState Shift)
{
  if (!FGrid) {
    TZogEditBtn::WMChar(Key, Shift);
    return;
  }
  // Return and Tab have done their work as keys.
  if (Key == 13 || Key == 9) {
    Key = 0;
    return;
  }
  const TEditorType Kind = FGrid->EditControl;
  const bool Plain = Kind == edEditBtn || Kind == edMaskEditBtn;
  const bool Filtered = Kind == edNumericEditBtn || Kind == edFloatEditBtn;
  if (!Plain && !Filtered) {
    Key = 0;
    return;
  }
  if (!PassEditBtnFilter(Plain, Kind == edNumericEditBtn, Key, *this, Shift)) {
    Key = 0;
    return;
  }
  TZogEditBtn::WMChar(Key, Shift);
}

void TGridEditBtn::WMPaste()
{
  if (!FGrid) {
    TZogEditBtn::WMPaste();
    return;
  }
  bool Allow = ClipboardHasText();
  String S;
  if (Allow) {
    try {
      S = ClipboardAsText();
    } catch (const std::exception&) {
      Allow = false; // an unreadable clipboard pastes nothing
    }
  }
  // Fires even with nothing to paste. A handler that sets Allow to true then goes on with an empty
  // S, which the next event may fill.
  FGrid->DoClipboardPaste(this, Allow);
  if (Allow) {
    const TCustomGrid* G = FGrid->EditGrid();
    FGrid->DoClipboardBeforePasteCell(this, G->Col(), G->Row(), S, Allow);
  }
  if (!Allow)
    return;
  // Drops a line break only if the first one ends the text: "12\r\n" becomes "12", while
  // "1\r\n2\r\n" stays whole.
  const qsizetype CrLf = S.indexOf(QStringLiteral("\r\n"));
  if (CrLf >= 0 && CrLf == S.size() - 2)
    S.chop(2);
  const String Old = Text();
  const int32_t Start = SelStart(), Sel = SelLength();
  const auto N = static_cast<int32_t>(S.size());
  // Pasting "X" over the "bc" of "abcd" (Start 1, Sel 2) gives "aXd" with "X" selected; without a
  // selection the caret ends up behind the pasted text.
  SetText(Old.left(Start) + S + Old.mid(Start + Sel));
  FGrid->SetEditCell(Text());
  SetSelStart(Sel > 0 ? Start : Start + N);
  SetSelLength(Sel > 0 ? N : 0);
}

// Keys not claimed here can be taken by the form for its default button or focus order. Tab is
// claimed only while the grid handles it.
bool TGridEditBtn::CMWantSpecialKey(uint16_t Key)
{
  return TZogEditBtn::CMWantSpecialKey(Key) || Key == VK_RETURN || Key == VK_ESCAPE ||
         (Key == VK_TAB && FGrid && FGrid->ShouldHandleTab());
}

void TGridEditBtn::DoEnter()
{
  TZogEditBtn::DoEnter();
  if (!FGrid)
    return;
  if (!FGrid->Navigation()->EditSelectAll()) {
    SetSelStart(static_cast<int32_t>(Text().size()));
    SetSelLength(0);
  }
  FGrid->EditorFocusHelper(true);
}

void TGridEditBtn::DoExit()
{
  if (FGrid) {
    FGrid->EditorFocusHelper(false);
    FGrid->HideInplaceEdit();
  }
  TZogEditBtn::DoExit();
}

void TGridEditBtn::DblClick()
{
  TZogEditBtn::DblClick();
  if (FGrid) {
    const TCustomGrid* G = FGrid->EditGrid();
    // The row comes first here, unlike in DoEditChange.
    FGrid->DoDblClickCell(G->Row(), G->Col());
  }
}

void TGridEditBtn::Change()
{
  TZogEditBtn::Change();
  if (FGrid)
    FGrid->EditorTextChanged();
  if (FGrid) {
    const TCustomGrid* G = FGrid->EditGrid();
    FGrid->DoEditChange(G->Col(), G->Row(), Text());
  }
}

// ---------------------------------------------------------------- TGridUnitEditBtn

TGridUnitEditBtn::TGridUnitEditBtn(TComponent* AOwner, TGridEditHost* AHost) : TZogUnitEditBtn(AOwner), FGrid(AHost)
{
  if (!AHost)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  OnClickBtn = [this](TObject* Sender) { ExtClick(Sender); };
}

TGridUnitEditBtn::~TGridUnitEditBtn() = default;

String TGridUnitEditBtn::ClassName() const { return QStringLiteral("TGridUnitEditBtn"); }

void TGridUnitEditBtn::Detach() { FGrid = nullptr; }

void TGridUnitEditBtn::ExtClick(TObject* Sender)
{
  (void)Sender;
  if (!FGrid)
    return;
  TakeEllipsisText(FGrid, *this);
}

void TGridUnitEditBtn::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // Unlike in TGridEditBtn, Ctrl is not looked at, so Ctrl+Return leaves too, and other keys do
  // not fire the grid's OnKeyDown.
  if (!FGrid || !IsEditBtnNavKey(Key)) {
    TZogUnitEditBtn::KeyDown(Key, Shift);
    return;
  }
  if (IsEditBtnValidatingKey(Key)) {
    FGrid->SetCurrentCell(GetTextAndUnit());
    if (!FGrid->ValidateCell(GetTextAndUnit())) {
      // The cell's text carries its unit: split it again, so that the unit
      // is not written twice when the editor goes.
      const String Cell = FGrid->GetCurrentCell();
      SetText(Cell);
      SetTextAndUnit(Cell);
      return;
    }
    // Read back from the cell because the validation may have changed it, then split into number
    // and unit.
    SetTextAndUnit(FGrid->GetCurrentCell());
  }
  if (Key == VK_RETURN && FGrid->Navigation()->AdvanceOnEnter()) {
    const TCustomGrid* G = FGrid->EditGrid();
    // Read before the editor goes, so that the advance starts from the edited cell; Shift makes it
    // run backward.
    const int32_t C = G->Col(), R = G->Row();
    FGrid->HideInplaceEdit();
    FGrid->FocusEditGrid();
    Key = 0;
    FGrid->AdvanceEdit(C, R, true, false, !(Shift & ssShift), true, false);
    return;
  }
  if (Key == VK_TAB && GridTabs(FGrid)) {
    Key = 0;
    FGrid->HideInplaceEdit();
    FGrid->FocusEditGrid();
    FGrid->TabEdit(Shift & ssShift);
    return;
  }
  // The cell's text already carries its unit. Clearing the unit first keeps it from being added a
  // second time when text and unit are joined.
  if (Key == VK_ESCAPE) {
    SetUnitID(String());
    SetText(FGrid->GetCurrentCell());
  }
  FGrid->DoneInplaceEdit(Key, Shift);
  Key = 0;
}

void TGridUnitEditBtn::WMChar(char16_t& Key, TShiftState Shift)
{
  if (!FGrid) {
    TZogUnitEditBtn::WMChar(Key, Shift);
    return;
  }
  if (Key == 13) {
    Key = 0;
    return;
  }
  const TEditorType Kind = FGrid->EditControl;
  const bool Plain = Kind == edUnitEditBtn;
  const bool Filtered = Kind == edNumericUnitEditBtn || Kind == edFloatUnitEditBtn;
  // A kind this editor does not serve is dropped before the filter is asked, so without a beep.
  if ((!Plain && !Filtered) || !PassEditBtnFilter(Plain, Kind == edNumericUnitEditBtn, Key, *this, Shift)) {
    Key = 0;
    return;
  }
  TZogUnitEditBtn::WMChar(Key, Shift);
}

// Tab is claimed on the same goTabs test that KeyDown uses; the two must change together.
bool TGridUnitEditBtn::CMWantSpecialKey(uint16_t Key)
{
  return TZogUnitEditBtn::CMWantSpecialKey(Key) || Key == VK_RETURN || Key == VK_ESCAPE ||
         (Key == VK_TAB && FGrid && GridTabs(FGrid));
}

void TGridUnitEditBtn::DoExit()
{
  if (FGrid)
    FGrid->HideInplaceEdit();
  TZogUnitEditBtn::DoExit();
}
