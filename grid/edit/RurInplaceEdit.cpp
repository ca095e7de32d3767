/*
 * Turns the cell editor's keyboard, clipboard and focus events into grid operations and hands the
 * base edit what the grid leaves over. Key handlers pass state to one another in members:
 * WMKeyDown and KeyDown note where the caret stood, and KeyUp reads that to tell a caret move from
 * an attempt to leave the cell. A key or character set to 0 counts as consumed. Text goes to the
 * grid through SetCurrentCell, SetEditCell and ValidateCell and comes back through FNewCellText or
 * GetCurrentCell. Calls into the grid can end in Detach, which clears FGrid, so several handlers
 * test it again before going on.
 */
#include "grid/edit/RurInplaceEdit.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/edit/EditLookup.h"
#include "grid/edit/GridEditHost.h"
#include "platform/Clipbrd.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/KeyState.h"
#include "platform/Menus.h"
#include "platform/QtConvert.h"
#include "platform/Sound.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>

#include "platform/Published.h"

namespace {

using InplaceEd = TRurInplaceEdit;
// Nothing here reads this reference: it exists so that PublishClass runs during static
// initialisation, hence maybe_unused.
[[maybe_unused]] const TClassInfo& RurInplaceEditClass =
    PublishClass<InplaceEd>("TRurInplaceEdit", "TWinControl",
                            {
                                PropBool("VAlign", &InplaceEd::VAlign, &InplaceEd::SetVAlign, false),
                                PropBool("WordWrap", &InplaceEd::WordWrap, &InplaceEd::SetWordWrap, false),
                                PropInt("LengthLimit", &InplaceEd::LengthLimit, &InplaceEd::SetLengthLimit, 0),
                                PropObj("PopupMenu", &InplaceEd::PopupMenu, &InplaceEd::SetPopupMenu),
                                PropEvent("OnChange", &InplaceEd::OnChange),
                            });

// The id is registered on the first call and kept, so the poster in UpdateContents and the
// receiver in the constructor's lambda compare the same number.
uint32_t EditPropMessageId()
{
  static const uint32_t Id = RegisterWindowMessage(QStringLiteral("GridEditProp"));
  return Id;
}

} // namespace

// A kind missing from this list counts as not served. A new text kind needs a case in TypeRule as
// well, whose default refuses the character.
bool IsTextEditorKind(TEditorType Kind)
{
  switch (Kind) {
  case edNormal:
  case edNumeric:
  case edPositiveNumeric:
  case edFloat:
  case edCapital:
  case edMixedCase:
  case edPassword:
  case edLowerCase:
  case edUpperCase:
  case edValidChars:
  case edPositiveFloat:
    return true;
  default:
    return false;
  }
}

// WMChar asks this before it turns Return into a line break under LineFeedOnEnter; numeric, float
// and password kinds are left out.
bool IsPlainTextKind(TEditorType Kind)
{
  return Kind == edNormal || Kind == edCapital || Kind == edMixedCase || Kind == edLowerCase || Kind == edUpperCase ||
         Kind == edValidChars;
}

TRurInplaceEdit::TRurInplaceEdit(TComponent* AOwner, TGridEditHost* AHost) : TInplaceEdit(AOwner), FGrid(AHost)
{
  // The window lets the editor post a message to itself and act on it after the current call has
  // returned. The lambda holds a bare this, which works because the window is a member and goes
  // away with the editor.
  FMessages = std::make_unique<TMessageWindow>([this](uint32_t Msg, uintptr_t, intptr_t) -> intptr_t {
    if (Msg == EditPropMessageId())
      EditPropMessage();
    return 0;
  });
}

TRurInplaceEdit::~TRurInplaceEdit() = default;

String TRurInplaceEdit::ClassName() const { return QStringLiteral("TRurInplaceEdit"); }

void TRurInplaceEdit::Detach()
{
  FGrid = nullptr;
  // The base class has its own FGrid, hidden by the member of the same name here, so each has to
  // be cleared separately.
  TInplaceEdit::FGrid = nullptr;
}

// UpdateSize uses this to take the keyboard into the editor only when the grid holds it, not when
// it is elsewhere or already here.
bool TRurInplaceEdit::GridFocused() const
{
  TCustomGrid* G = Grid();
  return G && G->Focused() && !Focused();
}

// ---------------------------------------------------------------- look and place

QWidget* TRurInplaceEdit::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TInplaceEdit::CreateWidget(ParentWidget);
  GotKey = false;
  Workmode = true;
  if (FGrid) {
    FWordWrap = FGrid->WordWrap();
    // The limit is kept in 16 bits, so the value is clamped before the cast: 40000 becomes 32767,
    // and -1 becomes 0, which means no limit.
    FLengthLimit = static_cast<int16_t>(std::clamp(FGrid->MaxEditLength(), 0, 32767));
  }
  ApplyStyle();
  return W;
}

bool TRurInplaceEdit::MultiLine() const { return !(FGrid && FGrid->EditControl == edPassword); }

void TRurInplaceEdit::ApplyStyle()
{
  // The text stands where the cell shows it: at the right with VAlign,
  // centred in a centred cell.
  SetTextLayout(FValign ? taRightJustify : FCellAlignment == taCenter ? taCenter : taLeftJustify, FWordWrap);
  // MultiLine() is false only with a grid attached and the kind edPassword, so FGrid is not null
  // where its PasswordChar is read.
  if (qobject_cast<QLineEdit*>(WidgetOrNull()))
    SetPasswordChar(MultiLine() ? char16_t(0) : FGrid->PasswordChar());
}

void TRurInplaceEdit::SetVAlign(bool Value)
{
  FValign = Value;
  ApplyStyle();
}

void TRurInplaceEdit::SetWordWrap(bool Value)
{
  FWordWrap = Value;
  ApplyStyle();
}

void TRurInplaceEdit::LoadCellLook()
{
  auto* G = dynamic_cast<TBaseGrid*>(Grid());
  // With a grid that is no TBaseGrid the colour, font and edited cell stay as they were.
  if (!G)
    return;
  TBrush Brush;
  TFont Font;
  TAlignment HAlign = taLeftJustify;
  G->GetEditorLook(G->Col(), G->Row(), Brush, Font, HAlign);
  SetColor(Brush.Color());
  this->Font()->Assign(&Font);
  // The cell is remembered here because focus may be lost after the grid's current cell has moved;
  // WMKillFocus finishes the edit for FColE and FRowE, not for the current cell.
  FColE = G->Col();
  FRowE = G->Row();
  // Must be set before SetVAlign, which calls ApplyStyle, and that reads both values. Right
  // justification wins there over the centred layout.
  FCellAlignment = HAlign;
  SetVAlign(HAlign == taRightJustify);
}

void TRurInplaceEdit::UpdateContents()
{
  if (!FGrid)
    return;
  // A password is typed into a one-line edit, every other kind into a
  // multi-line one.
  if (HandleAllocated() && HasMultiLineWidget() != MultiLine())
    RecreateWnd();
  // Loading the cell's text is not an edit by the user: while the flag is set, Change does not
  // report to the grid. The guard below resets it even when the base call throws, and tests FGrid
  // in case the editor was detached meanwhile.
  FGrid->FNoEditChange = true;
  {
    const auto Done = qScopeGuard([this] {
      if (FGrid)
        FGrid->FNoEditChange = false;
    });
    TInplaceEdit::UpdateContents();
  }
  LoadCellLook();
  // LoadCellLook applies the style through SetVAlign, but not when it returns early; this call
  // covers that case too.
  ApplyStyle();
  // The application may change the editor for the cell: once the grid has
  // finished showing it.
  PostMessage(FMessages->Handle(), EditPropMessageId(), 0, 0);
}

void TRurInplaceEdit::EditPropMessage()
{
  // The message arrives later than it was posted, so the editor may have been detached or hidden
  // by now.
  if (!FGrid || !Visible())
    return;
  // The cell's own look is loaded before the application is asked, so that it does not overwrite
  // what DoGetEditorProp changes. BoundsChanged then places the editor anew, since a changed font
  // also changes the text margin.
  LoadCellLook();
  FGrid->DoGetEditorProp(FGrid->RemapCol(FColE), FRowE, nullptr);
  BoundsChanged();
}

void TRurInplaceEdit::BoundsChanged()
{
  TInplaceEdit::BoundsChanged();
  // Has to come before UpdateSize: that may call SetFocus, and the focus event sets the flag again
  // through WMSetFocus.
  FGotFocus = false;
  UpdateSize();
}

void TRurInplaceEdit::UpdateSize()
{
  auto* G = dynamic_cast<TBaseGrid*>(Grid());
  if (!G)
    return;
  const int32_t C = G->Col(), R = G->Row();
  // The upper bounds are inclusive: with LeftCol 3 and VisibleColCount 5, columns 3 to 8 pass, one
  // more than the count. For a cell outside the range the editor keeps its old place.
  if (C < G->LeftCol() || C > G->LeftCol() + G->VisibleColCount() || R < G->TopRow() ||
      R > G->TopRow() + G->VisibleRowCount())
    return;
  const TRect Cell = G->CellRect(C, R);
  const int32_t Line = G->GridLineWidth();
  // The share of the grid line taken off the cell's size: line widths 0 and 1 give 1, widths 2 and
  // 3 give 2, width 4 gives 3.
  const int32_t D = 1 + (Line > 1 ? Line / 2 : 0);
  SetBounds(Cell.Left, Cell.Top, Cell.Width() - D, Cell.Height() - D);
  // The text's place in the cell, as the cell draws it.
  int32_t V = 1;
  // For a cell 30 high and text 14 high, V is (30 - 14 - 2) / 2 = 7 when centred and 30 - 14 - 4 =
  // 12 at the bottom, so the top margins below are 9 and 14. A cell too low for its text gives a
  // negative V, raised to 0 there. With DefaultWordWrap on, V stays 1.
  if (!G->DefaultWordWrap() && FGrid && FGrid->VAlignment() != vtaTop) {
    const int32_t TextHeight = QFontMetrics(ToQFont(*Font())).height();
    V = FGrid->VAlignment() == vtaCenter ? (Cell.Height() - TextHeight - 2) / 2 : Cell.Height() - TextHeight - 4;
  }
  SetTextMargins(3, std::max(0, V) + 2, 4, 0);
  if (Line > 1)
    G->Invalidate();
  if (GridFocused() && CanFocus())
    SetFocus();
}

// ---------------------------------------------------------------- change

void TRurInplaceEdit::Change()
{
  TInplaceEdit::Change();
  // FNoEditChange is set while UpdateContents and WMKillFocus load text, which keeps those changes
  // from being reported as typing.
  if (FGrid && !FGrid->FNoEditChange && Grid())
    FGrid->DoEditChange(Grid()->Col(), Grid()->Row(), Text());
}

// ---------------------------------------------------------------- keys going down

void TRurInplaceEdit::RestoreRefused(const String& Old)
{
  // FNewCellText holds what the last ValidateCell left, so this belongs directly after a
  // validation that failed.
  SetText(FGrid->FNewCellText);
  if (FGrid->Navigation()->EditSelectAll())
    SelectAll();
  else
    SetSelStart(static_cast<int32_t>(Text().size()));
  // Old was read by the caller before it stored and validated; writing it back undoes whatever
  // those calls did to FOldCellText, so the next attempt starts from the same old text.
  FGrid->FOldCellText = Old;
}

bool TRurInplaceEdit::StoreAndValidate(const String& T, const String& Old)
{
  // Storing may make the grid hide the editor, which loses the focus. With this flag set
  // WMKillFocus returns early, and the edit is not finished in the middle of the store.
  FGrid->FValidating = true;
  {
    const auto Done = qScopeGuard([this] {
      if (FGrid)
        FGrid->FValidating = false;
    });
    FGrid->SetCurrentCell(T);
  }
  if (!FGrid->ValidateCell(T)) {
    RestoreRefused(Old);
    Repaint();
    return false;
  }
  // Accepted text can still differ from T, because validation may have put another one into
  // FNewCellText.
  SetText(FGrid->FNewCellText);
  return true;
}

void TRurInplaceEdit::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TInplaceEdit::WMKeyDown(Key, Shift);
  TNavigation* Nav = FGrid->Navigation();
  TCustomGrid* G = Grid();
  const bool Ctrl = Shift & ssCtrl;
  // Stays set until WMKeyUp sees Backspace released; a focus loss in between does not end the
  // edit.
  if (Key == VK_BACK && (Shift & ssAlt))
    FAltBack = true;
  // The grid sees the key before any rule here and may change it or consume it by setting it to 0.
  FGrid->Edit_WMKeyDown(Key, Shift);
  // Taken before the base moves the caret. KeyUp compares it with the text's length to learn
  // whether Right was pressed with the caret already at the end.
  FOldSelStart = SelStart();
  FArrDown = false;
  // A new key press clears a refusal whose character has not arrived, so a later Return is not
  // swallowed by mistake.
  FRefusedReturn = false;
  if (Key == 0)
    return;

  if (Key == VK_ESCAPE) {
    // The old text is back before the base and HideInplaceEdit run, so neither of them sees the
    // abandoned one.
    SetText(FGrid->FCellCache);
    TInplaceEdit::WMKeyDown(Key, Shift);
    FGrid->HideInplaceEdit();
    return;
  }
  // Right Alt with Ctrl is AltGr on many layouts, typing a character.
  if (Key == VK_A && Ctrl && !RightAltDown()) {
    SelectAll();
    Key = 0;
    return;
  }
  const bool MultiLine = FGrid->WordWrap() || FGrid->Multilinecells();
  // Ctrl+Return goes to the grid unless AllowCtrlEnter and a multi-line cell together allow a line
  // break. WMChar drops character 10 under the same test, so the two conditions must be kept
  // alike. The grid gets a local copy of the key, as Key itself is already consumed.
  if (Key == VK_RETURN && Ctrl && !(Nav->AllowCtrlEnter() && MultiLine)) {
    Key = 0;
    uint16_t Return = VK_RETURN;
    FGrid->DoGridKeyDown(Return, ssCtrl);
    return;
  }
  // Only a note: the row is appended in WMKeyUp, when the key is released. With RowCount 10 it is
  // taken in row 9.
  if (Key == VK_DOWN && Nav->AppendOnArrowDown() && G && G->Row() == G->RowCount() - 1)
    FArrDown = true;

  const String T = Text();
  // The text and the old cell text are read before any validation, because the calls below may
  // change both.
  const String O = FGrid->FOldCellText;

  if (Key == VK_TAB && FGrid->ShouldHandleTab()) {
    const bool Backward = Shift & ssShift;
    Key = 0;
    if (FGrid->ValidateCell(T)) {
      SetText(FGrid->FNewCellText);
      FGrid->HideInplaceEdit();
      if (G && (G->Options() & GridOptionBit(goTabs)))
        FGrid->TabEdit(Backward);
      else if (G && G->WidgetOrNull())
        QCoreApplication::postEvent(G->WidgetOrNull(),
                                    new QKeyEvent(QEvent::KeyPress, Backward ? Qt::Key_Backtab : Qt::Key_Tab,
                                                  Backward ? Qt::ShiftModifier : Qt::NoModifier));
    } else {
      RestoreRefused(O);
      uint16_t Tab = VK_TAB;
      FGrid->DoGridKeyDown(Tab, Backward ? ssShift : TShiftState(0));
    }
    return;
  }

  const int32_t Len = static_cast<int32_t>(T.size());
  // With Shift held, the edge of the selection counts: in "abc" with "bc" selected, SelStart 1
  // plus SelLength 2 equals 3, so Right leaves the cell. In an empty text both arrows do. Arrows
  // without Shift are decided in KeyUp.
  const bool WalkOut = (Shift & ssShift) && Nav->CursorWalkEditor() &&
                       ((Key == VK_LEFT && SelStart() == 0) || (Key == VK_RIGHT && SelStart() + SelLength() == Len));
  if (WalkOut) {
    Key = 0;
    if (StoreAndValidate(T, O)) {
      FGrid->HideInplaceEdit();
      if (G && G->CanFocus())
        G->SetFocus();
    }
    return;
  }

  // Up on the first line and Down on the line where the text ends leave
  // the cell; on the other lines they move the caret (KeyDown).
  bool Leave = false;
  if ((Key == VK_UP && !CaretBelowFirstLine()) || (Key == VK_DOWN && !CaretAboveLastLine())) {
    if (!StoreAndValidate(T, O)) {
      Key = 0;
      return;
    }
    Leave = true;
    // Here the grid moves by itself and the editor is opened again on the new cell. Key is then
    // consumed, or the base call further down would handle the same arrow a second time.
    if (Nav->AlwaysEdit() && Nav->SkipFixedCells()) {
      FGrid->WMKeyDown(Key, Shift);
      FGrid->ShowInplaceEdit();
      Key = 0;
      return;
    }
  }

  if (Key == VK_RETURN && !Nav->LineFeedOnEnter() && !Ctrl) {
    if (!FGrid->ValidateCell(T)) {
      RestoreRefused(O);
      // The Return's character is not a second attempt: it would ask the
      // validation again and put the stored text over the one restored here.
      FRefusedReturn = true;
      Key = 0;
      return;
    }
    SetText(FGrid->FNewCellText);
  }
  // Without Ctrl or Shift these keys go to the ends of the whole text, not of the current line;
  // with a modifier the base decides alone.
  if ((Key == VK_HOME || Key == VK_END) && !(Shift & (ssCtrl | ssShift)))
    SetSelStart(Key == VK_HOME ? 0 : static_cast<int32_t>(Text().size()));

  // With LineFeedOnEnter the plain Return types a line break, so Ctrl+Return stands in for it and
  // passes character 13 on. The qualified call goes straight to the base and past this class's
  // KeyPress.
  if (Key == VK_RETURN && Ctrl && Nav->LineFeedOnEnter()) {
    char16_t Return = 13;
    TInplaceEdit::KeyPress(Return);
    Key = 0;
    return;
  }
  TInplaceEdit::WMKeyDown(Key, Shift);
  // The row is read after the base has handled the arrow, so the selection follows the row the key
  // led to.
  if (Leave && FGrid && FGrid->MouseActions()->DisjunctRowSelect() && Grid()) {
    FGrid->ClearRowSelectInt();
    FGrid->SetRowSelect(Grid()->Row(), true);
  }
}

void TRurInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TInplaceEdit::KeyDown(Key, Shift);
  // KeyUp lets Left leave the cell only if the caret was at 0 both here and at release. In "abc"
  // with the caret at 1, Left moves it to 0, but this holds 1, so the first press stays in the
  // cell and the second leaves.
  FSelKeyDown = SelStart();
  // Workmode false keeps DoChange from completing the text; otherwise a deleted ending would be
  // filled in again at once. Return, Up and Down leave the mode as it is.
  if (Key == VK_BACK || Key == VK_DELETE)
    Workmode = false;
  else if (Key != VK_RETURN && Key != VK_UP && Key != VK_DOWN)
    Workmode = true;
  TCustomGrid* G = Grid();
  if (Key == VK_RETURN && G) {
    const bool MultiLine = FGrid->WordWrap() || FGrid->Multilinecells();
    if (!FGrid->Navigation()->AllowCtrlEnter() && MultiLine)
      FGrid->FEditing = false;
    if ((Shift & (ssCtrl | ssShift)) && FGrid->SizeWhileTypingHeight() && FGrid->Multilinecells()) {
      const int32_t R = G->Row();
      FGrid->WithoutSizeSync([&] {
        // The break that this key is about to type is not in the text yet, so one is appended for
        // counting. A row with another cell holding more lines is sized automatically, otherwise
        // to this count.
        const int32_t Lines = LinesInText(Text() + QStringLiteral("\r\n "), true);
        if (Lines < FGrid->MaxLinesInRow(R))
          FGrid->AutoSizeRow(R, 0);
        else
          FGrid->SizeToLines(R, Lines, FGrid->YOffsetSize());
      });
      FGrid->DoEndRowSize(R);
    }
  }
  // Between the lines of the text the edit moves its caret; the grid is not
  // told.
  if ((Key == VK_UP && CaretBelowFirstLine()) || (Key == VK_DOWN && CaretAboveLastLine()))
    return;
  FGrid->EditKeyDown(Key, Shift);
  if (Key == 0)
    return;
  TInplaceEdit::KeyDown(Key, Shift);
  // The edit's own clipboard keys go through the grid's clipboard rules.
  if (Key == VK_INSERT && Shift == ssShift) {
    WMPaste();
    Key = 0;
  } else if (Key == VK_INSERT && Shift == ssCtrl) {
    WMCopy();
    Key = 0;
  } else if (Key == VK_DELETE && Shift == ssShift) {
    WMCut();
    Key = 0;
  }
}

// ---------------------------------------------------------------- typed characters

bool TRurInplaceEdit::ValidChar(char16_t Ch) const
{
  // A non-empty ValidChars string decides alone: with "abc" a "d" is refused whatever the
  // character set says. The set is asked only without such a string, and only for codes up to 255.
  const String Valid = FGrid->ValidChars();
  if (!Valid.isEmpty())
    return Valid.contains(QChar(Ch));
  return Ch <= 255 && FGrid->InValidCharSet(Ch);
}

void TRurInplaceEdit::LineBreak()
{
  if (HasMultiLineWidget())
    SetSelText(QStringLiteral("\r\n"));
}

bool TRurInplaceEdit::CaretBelowFirstLine() const { return LineFromChar(SelStart()) > 0; }

bool TRurInplaceEdit::CaretAboveLastLine() const
{
  // The end of the text is found by its length, so wrapped lines are counted as well. An empty
  // text has both positions on one line, and Up and Down then leave the cell.
  return LineFromChar(SelStart()) < LineFromChar(static_cast<int32_t>(Text().size()));
}

void TRurInplaceEdit::Insert(char16_t Ch)
{
  // Control characters and DEL (127) are not inserted. A selection is replaced by the character.
  if (Ch >= 32 && Ch != 127)
    SetSelText(QString(QChar(Ch)));
}

// The rule of the cell's kind for a typed character. True: it passes (and
// may have been changed); false: refused (dropped, or beeped when the kind
// says so). Advance tells whether the automatic advance may follow.
bool TRurInplaceEdit::TypeRule(char16_t& Key, TShiftState Shift, bool& Advance)
{
  const bool Ctrl = Shift & ssCtrl;
  const QChar C(Key);
  auto Beep = [&] {
    MessageBeep(0);
    return false;
  };
  switch (FGrid->EditControl) {
  case edNormal:
  case edPassword:
    return true;
  case edNumeric:
  case edPositiveNumeric: {
    // Ctrl combinations pass here so that WMChar can turn them into copy, paste and cut.
    if (Ctrl)
      return true;
    if (Key == 8 || Key == 9 || Key == 13 || Key == 27 || (Key >= u'0' && Key <= u'9'))
      return true;
    // In "12" the sign is taken with the caret at 0 and refused with a beep anywhere else.
    if (Key == u'-' && FGrid->EditControl == edNumeric)
      return Text().contains(u'-') || SelStart() != 0 ? Beep() : true;
    return Beep();
  }
  case edFloat:
  case edPositiveFloat: {
    const bool Positive = FGrid->EditControl == edPositiveFloat;
    if (!CheckFloatNumNoExp(C) || (Positive && Key == u'-')) {
      if (Ctrl)
        return true;
      // With Advance false WMChar returns at once. The refusals of the numeric kinds leave it
      // true, and the check for the automatic advance still runs after them.
      Advance = false;
      return false;
    }
    // A second separator passes when the selection holds the first one, which it then replaces: in
    // "1.5" with ".5" selected a new separator is accepted.
    if (C == FormatSettings.DecimalSeparator && Text().contains(C) && !SelText().contains(C)) {
      Advance = false;
      return false;
    }
    if (C == FormatSettings.ThousandSeparator) {
      Advance = false;
      return false;
    }
    if (Key == u'-' && !((SelStart() == 0 && !Text().contains(u'-')) || SelText().contains(u'-'))) {
      Advance = false;
      return Beep();
    }
    return true;
  }
  case edCapital:
  case edUpperCase:
    Key = C.toUpper().unicode();
    return true;
  case edLowerCase:
    Key = C.toLower().unicode();
    return true;
  // The character passes unchanged, since its case depends on its neighbours; WMChar applies
  // ShiftCase to the whole text after inserting it.
  case edMixedCase:
    return true;
  case edValidChars:
    if (Ctrl && (Key == 3 || Key == 22 || Key == 24))
      return true;
    if (Key == 8 || Key == 10 || Key == 13 || ValidChar(Key))
      return true;
    return Beep();
  default:
    return false;
  }
}

void TRurInplaceEdit::WMChar(char16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TInplaceEdit::WMChar(Key, Shift);
  TNavigation* Nav = FGrid->Navigation();
  const bool Ctrl = Shift & ssCtrl;
  FGrid->FKeyShift = Shift;
  if (Key == 13 && FRefusedReturn) {
    FRefusedReturn = false;
    Key = 0;
    return;
  }
  // Done before TypeRule, so the float kinds judge the converted character: with a comma as
  // DecimalSeparator, the keypad's point arrives there as a comma.
  if (Key == u'.' && (FGrid->ForceDecimalSeparator() || (FGrid->ExcelStyleDecimalSeparator() && KeyFromKeypad())))
    Key = FormatSettings.DecimalSeparator.unicode();
  // Character 1 belongs to Ctrl+A, whose selecting was already done in WMKeyDown.
  if (Key == 1 && Ctrl) {
    Key = 0;
    return;
  }
  const bool Lines = FGrid->WordWrap() || FGrid->Multilinecells();
  if (Key == 10 && Ctrl && !(Nav->AllowCtrlEnter() && Lines)) {
    Key = 0;
    return;
  }
  // At the limit a character still passes when there is a selection, because it replaces text
  // instead of adding to it. Backspace, Escape and Return pass in either case.
  if (FLengthLimit > 0 && Text().size() == FLengthLimit && SelLength() == 0 && Key != 8 && Key != 27 && Key != 13) {
    Key = 0;
    return;
  }
  if (Key == 13 && Nav->LineFeedOnEnter() && IsPlainTextKind(FGrid->EditControl)) {
    // The edit's own Return: a line break.
    LineBreak();
    Key = 0;
    return;
  }

  bool Advance = true;
  const TEditorType Kind = FGrid->EditControl;
  // Remembered for edMixedCase, where SetText below replaces the whole text and the caret has to
  // be put back behind the new character. SelStart also fits when a selection is replaced.
  const int32_t Caret = SelStart();
  if (!TypeRule(Key, Shift, Advance)) {
    Key = 0;
    if (!Advance)
      return;
  } else {
    // Key is passed by reference, so the base may change or clear it; only what is left afterwards
    // is inserted or run as a clipboard command.
    TInplaceEdit::WMChar(Key, Shift);
    if (!FGrid)
      return;
    if (Ctrl && (Key == 3 || Key == 22 || Key == 24)) {
      Key == 3 ? WMCopy() : Key == 22 ? WMPaste() : WMCut();
      Key = 0;
    } else if (Key == 10) {
      LineBreak();
      Key = 0;
    } else if (Key >= 32 && Key != 127) {
      Insert(Key);
      Key = 0;
      if (Kind == edMixedCase) {
        SetText(ShiftCase(Text()));
        SetSelStart(Caret + 1);
      }
    }
  }
  const int32_t Max = FGrid->MaxEditLength();
  const int32_t Len = static_cast<int32_t>(Text().size());
  // A full cell acts like Return: with MaxEditLength 4, typing "4" after "123" gives length 4 with
  // the caret at 4, and the grid gets character 13. A maximum of 0 switches this off.
  if (Nav->AdvanceAuto() && Nav->AdvanceOnEnter() && Max > 0 && Len == Max && SelLength() == 0 && SelStart() == Len) {
    char16_t Return = 13;
    FGrid->KeyPress(Return);
  }
}

void TRurInplaceEdit::KeyPress(char16_t& Key)
{
  if (!FGrid)
    return TInplaceEdit::KeyPress(Key);
  // A refused Return shows the grid's current cell text again and is consumed, so neither the base
  // nor the advance below sees it.
  if (Key == 13 && !FGrid->Navigation()->LineFeedOnEnter() && !FGrid->ValidateCell(Text())) {
    SetText(FGrid->GetCurrentCell());
    Key = 0;
    return;
  }
  TInplaceEdit::KeyPress(Key);
  // A masked text counts as complete when it has no blank left and the caret stands at its end;
  // the grid then gets a Return.
  if (FGrid && FGrid->Navigation()->AdvanceAuto() && !EditMask().isEmpty() && !Text().contains(u' ') &&
      SelStart() == Text().size()) {
    char16_t Return = 13;
    FGrid->KeyPress(Return);
  }
}

// ---------------------------------------------------------------- keys coming up

void TRurInplaceEdit::WMKeyUp(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_BACK)
    FAltBack = false;
  TInplaceEdit::WMKeyUp(Key, Shift);
  if (!FGrid)
    return;
  const int32_t Caret = SelStart();
  if (Caret > 0) {
    const QFontMetrics M(ToQFont(*Font()));
    // The x position where the character before the caret starts: with the caret at 3, the width
    // of the first two characters. At caret 0 there is no such character and nothing is reported.
    const TPoint At{M.horizontalAdvance(Text().left(Caret - 1)), 0};
    FGrid->EditProgress(Text(), At, Caret);
  }
  // A text that begins with "=" turns the grid's cell select mode on, and removing the sign turns
  // it off; WMKillFocus ends it in any case.
  FGrid->SetCellSelectMode(Text().startsWith(u'='));
  TCustomGrid* G = Grid();
  if (FArrDown && !FGrid->Navigation()->AlwaysEdit() && G) {
    FArrDown = false;
    FGrid->HideInplaceEdit();
    FGrid->AppendLastRow();
    G->SetRow(G->RowCount() - 1);
  }
}

void TRurInplaceEdit::WalkKeyUp(uint16_t& Key, bool Right)
{
  TCustomGrid* G = Grid();
  auto* B = dynamic_cast<TBaseGrid*>(G);
  if (!G || !B)
    return;
  TNavigation* Nav = FGrid->Navigation();
  const String Held = Text();
  Key = 0;
  const int32_t C = G->Col(), R = G->Row();
  // Moving right skips the columns the cell spans: from column 2 with a span of 1, Next is 2 + 1 +
  // 1 = 4. To the left it is simply the column before.
  const int32_t Span = Right ? B->CellSpan(FGrid->RemapCol(C), R).X : 0;
  const int32_t Next = Right ? C + Span + 1 : C - 1;
  const bool Static =
      Right ? C < G->ColCount() - 1 - FGrid->FixedRightCols() && FGrid->HasStaticEdit(FGrid->RemapCol(Next), R)
            : C > G->FixedCols() && FGrid->HasStaticEdit(FGrid->RemapCol(Next), R);
  if (!FGrid->ValidateCell(Held)) {
    // Validation may have changed the text, so the one typed is put back and selected for another
    // try.
    SetText(Held);
    SelectAll();
    return;
  }
  FGrid->HideInplaceEdit();
  // A neighbour with a static edit only becomes the current cell; AdvanceEditAcross is not used
  // for it.
  if (Static) {
    G->SetCol(Next);
    return;
  }
  FGrid->AdvanceEditAcross(C, R, Right, true);
  if (Nav->CursorWalkAlwaysEdit())
    Key = VK_RETURN;
  else
    FGrid->HideInplaceEdit();
}

void TRurInplaceEdit::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TInplaceEdit::KeyUp(Key, Shift);
  TNavigation* Nav = FGrid->Navigation();
  const bool NoSel = SelLength() == 0;
  if (Key == VK_LEFT && NoSel && SelStart() == 0 && FSelKeyDown == 0 && Shift == 0 && Nav->CursorWalkEditor())
    WalkKeyUp(Key, false);
  else if (Key == VK_RIGHT && NoSel && Text().size() == FOldSelStart && Shift == 0 && Nav->CursorWalkEditor())
    WalkKeyUp(Key, true);
  // A completed walk has replaced Key by 0 or VK_RETURN and goes on. An arrow that only moved the
  // caret stops here, so it starts no completion and no resizing.
  if (Key == VK_LEFT || Key == VK_RIGHT || !FGrid)
    return;
  TInplaceEdit::KeyUp(Key, Shift);
  if (!FGrid)
    return;
  // Completion waits for the key's release, when the typed character is already part of the text.
  DoChange();
  TCustomGrid* G = Grid();
  if (!G)
    return;
  if (FGrid->SizeWhileTypingWidth())
    FGrid->SizeToWidth(G->Col(), true);
  if (FGrid->SizeWhileTypingHeight() && FGrid->WordWrap()) {
    const int32_t R = G->Row();
    FGrid->WithoutSizeSync([&] { FGrid->AutoSizeRow(R, 0); });
    FGrid->DoEndRowSize(R);
  }
}

uint32_t TRurInplaceEdit::WMGetDlgCode()
{
  uint32_t Code = TInplaceEdit::WMGetDlgCode();
  // This flag asks for Tab to be delivered as a key instead of moving the focus, without which the
  // Tab branch in WMKeyDown would not be reached.
  if (FGrid && FGrid->ShouldHandleTab())
    Code |= DLGC_WANTTAB;
  return Code;
}

// ---------------------------------------------------------------- lookup

void TRurInplaceEdit::DoChange()
{
  // A selection is left alone, since it may be the completion proposed last. FGrid is used without
  // a test, so callers must have made one, as KeyUp does.
  if (!Workmode || SelLength() != 0 || !FGrid->Lookup())
    return;
  if (CompleteFromLookup(*this, FGrid->LookupItems(), FGrid->LookupCaseSensitive()))
    GotKey = false;
}

// ---------------------------------------------------------------- clipboard

void TRurInplaceEdit::WMCopy()
{
  bool Allow = true;
  // The grid is asked even when nothing is selected, and it can veto the copy. A detached editor
  // copies without asking.
  if (FGrid)
    FGrid->DoClipboardCopy(this, Allow);
  if (Allow && SelLength() > 0)
    SetClipboardAsText(SelText());
}

void TRurInplaceEdit::WMCut()
{
  bool Allow = true;
  if (FGrid)
    FGrid->DoClipboardCut(this, Allow);
  if (!Allow || SelLength() == 0)
    return;
  // The text is on the clipboard before it is removed from the cell, so an exception while copying
  // loses nothing.
  SetClipboardAsText(SelText());
  SetSelText(String());
}

void TRurInplaceEdit::WMPaste()
{
  if (!FGrid || !Grid())
    return;
  // Becomes true only once text has been read. The grid is asked also when the clipboard holds no
  // text, and may change the answer.
  bool Allow = false;
  String Pasted;
  if (ClipboardHasText()) {
    try {
      Pasted = ClipboardAsText();
      Allow = true;
    } catch (const std::exception&) {
      return; // an unreadable clipboard pastes nothing
    }
  }
  FGrid->DoClipboardPaste(this, Allow);
  if (!Allow)
    return;
  const int32_t C = Grid()->Col(), R = Grid()->Row();
  FGrid->DoClipboardBeforePasteCell(this, C, R, Pasted, Allow);
  if (!Allow)
    return;
  if (FLengthLimit > 0 && Pasted.size() > FLengthLimit)
    return;
  const qsizetype CrLf = Pasted.indexOf(QStringLiteral("\r\n"));
  // Only a single break at the very end is cut: "abc\r\n" becomes "abc", while "a\r\nb\r\n" stays
  // whole because its first break is not the last.
  if (CrLf >= 0 && CrLf == Pasted.size() - 2)
    Pasted.chop(2);

  // The text with the selection replaced (the pasted text then selected),
  // or with the pasted text put in at the caret (the caret after it).
  const String Old = Text();
  const int32_t Start = SelStart(), Sel = SelLength();
  // With "abcdef", start 2 and "XYZ" pasted: a selection of 2 gives "abXYZef" with the three new
  // characters selected from 2; no selection gives "abXYZcdef" with the caret at 5.
  const String New = Old.left(Start) + Pasted + Old.mid(Start + Sel);
  const int32_t N = static_cast<int32_t>(Pasted.size());
  const int32_t CaretAt = Sel > 0 ? Start : Start + N;
  const int32_t Selected = Sel > 0 ? N : 0;
  if (FLengthLimit > 0 && New.size() > FLengthLimit)
    return;

  // The whole resulting text is judged, not the pasted piece, as a piece that fits by itself may
  // not fit at its place.
  const TAutoType Type = IsType(New);
  bool Take = true;
  String Value = New;
  switch (FGrid->EditControl) {
  case edNumeric:
  case edPositiveNumeric:
    Take = Type == atNumeric && !(FGrid->EditControl == edPositiveNumeric && New.contains(u'-'));
    break;
  case edFloat:
  case edPositiveFloat:
    Take = (Type == atNumeric || Type == atFloat) && !(FGrid->EditControl == edPositiveFloat && New.contains(u'-'));
    break;
  case edValidChars:
    Take = std::all_of(New.begin(), New.end(), [this](QChar Ch) { return ValidChar(Ch.unicode()); });
    break;
  case edMixedCase:
    Value = ShiftCase(New);
    break;
  case edLowerCase:
    Value = New.toLower();
    break;
  case edUpperCase:
    Value = New.toUpper();
    break;
  default:
    break;
  }
  if (Take)
    SetText(Value);
  FGrid->SetEditCell(Text());
  // CaretAt was worked out for New; the text now in the edit can be shorter, so the position is
  // bounded by its length.
  SetSelStart(std::min<int32_t>(CaretAt, static_cast<int32_t>(Text().size())));
  SetSelLength(Selected);
  FGrid->DoClipboardAfterPasteCell(this, C, R, Text());
}

// ---------------------------------------------------------------- focus and mouse

bool TRurInplaceEdit::WidgetEvent(QObject* Watched, QEvent* Event)
{
  if (FGrid && Watched == WidgetOrNull()) {
    if (Event->type() == QEvent::FocusIn)
      WMSetFocus();
    else if (Event->type() == QEvent::FocusOut) {
      // The grid's focus handling, which runs next, must know the focus
      // came back from here.
      if (TCustomGrid* G = Grid()) {
        QWidget* To = QApplication::focusWidget();
        FGrid->FFocusFromEditor = To && To == G->WidgetOrNull();
      }
      const auto Reason = static_cast<QFocusEvent*>(Event)->reason();
      // Another window or a menu took the keyboard: the edit goes on when
      // it comes back.
      if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason)
        WMKillFocus(QApplication::focusWidget());
    }
  }
  return TInplaceEdit::WidgetEvent(Watched, Event);
}

void TRurInplaceEdit::WMSetFocus()
{
  FGotFocus = true;
  // From here on the user is editing, so changes have to reach the grid. WidgetEvent has tested
  // FGrid before it calls this method.
  FGrid->FNoEditChange = false;
  FLengthLimit = static_cast<int16_t>(std::clamp(FGrid->MaxEditLength(), 0, 32767));
  TNavigation* Nav = FGrid->Navigation();
  // In a masked edit the first position is selected, so typing starts there. A click is excluded,
  // because it places the caret itself.
  if (!EditMask().isEmpty() && !FGrid->LButFlg && Nav->ImproveMaskSel()) {
    SetSelStart(0);
    SetSelLength(1);
    return;
  }
  if (!Nav->EditSelectAll())
    SetSelStart(static_cast<int32_t>(Text().size()));
  // When a click opened the editor, the caret goes to the character under the mouse. The flag is
  // cleared only after a position was found, so that it serves for one placement.
  if (FGrid->LButFlg) {
    QWidget* E = WidgetOrNull();
    const QPoint P = E ? E->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    if (E && P.x() >= 0 && P.x() <= Width() && P.y() >= 0 && P.y() <= Height()) {
      const int32_t Pos = CharAtPoint(P.x(), P.y());
      if (Pos >= 0) {
        SetSelStart(Pos);
        FGrid->LButFlg = false;
      }
    }
  }
}

void TRurInplaceEdit::WMKillFocus(QWidget* NewFocus)
{
  FGrid->FStartEditChar = 0;
  if (FGrid->LookupHistory()) {
    TStringList* Items = FGrid->LookupItems();
    if (Items && Items->IndexOf(Text()) < 0)
      Items->Add(Text());
  }
  FGrid->SetCellSelectMode(false);
  // Alt+Backspace held, or the grid hiding the editor while it validates:
  // the edit goes on.
  if (FAltBack || FGrid->FValidating)
    return;
  // Kept in a local because DoneEditing may detach the editor; both pointers are tested after the
  // call.
  TCustomGrid* G = Grid();
  FGrid->DoneEditing(FColE, FRowE);
  if (!FGrid || !G)
    return;
  QWidget* GW = G->WidgetOrNull();
  // The grid itself or a direct child of it counts as staying in the grid: the editor is then not
  // hidden here and the keyboard is not pulled back.
  const bool ToGrid = NewFocus && GW && (NewFocus == GW || NewFocus->parentWidget() == GW);
  if (!ToGrid) {
    {
      // The editor goes away even when reading the cell fails.
      const auto Hide = qScopeGuard([&] {
        if (!FGrid)
          return;
        G->HideEditor();
        FGrid->FEditing = false;
        FGrid->EditMode = false;
        // The keyboard comes back to the grid the edit belonged to.
        TCustomForm* Form = GetParentForm(G);
        if (!(G->ComponentState() & csDestroying) && G->CanFocus() && (!Form || Form->CanFocus()))
          G->SetFocus();
      });
      SetText(FGrid->GetCurrentCell());
    }
    if (FGrid)
      FGrid->SelectCell(FColE, FRowE);
  }
  if (!FGrid)
    return;
  FGrid->FNoEditChange = true;
  SetText(FGrid->GetCurrentCell());
  FGrid->FNoEditChange = false;
  // WMKeyUp reports only carets above 0, so the -1 values cannot be mistaken for a typing
  // position.
  FGrid->EditProgress(Text(), TPoint{-1, -1}, -1);
  if (FGotFocus) {
    // Cleared before the grid is called, so a further focus loss during that call does not run
    // this block again.
    FGotFocus = false;
    if (!FGrid->EditCellSet()) {
      FGrid->FDoneEditing = true;
      const auto Done = qScopeGuard([this] {
        if (FGrid)
          FGrid->FDoneEditing = false;
      });
      FGrid->DoneEditing(FGrid->RemapCol(FColE), FRowE);
    }
  }
}

void TRurInplaceEdit::DblClick()
{
  TInplaceEdit::DblClick();
  if (FGrid && Grid())
    FGrid->DoDblClickCell(Grid()->Row(), Grid()->Col());
}
