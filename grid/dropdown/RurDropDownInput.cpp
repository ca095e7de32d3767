// Input of the drop-down edit: keys, the characters each edit type takes,
// the keys the form asks about, the clipboard, focus, selection and mouse.
#include "grid/dropdown/RurDropDown.h"

#include "grid/dropdown/DropDownForm.h"

#include "platform/Clipbrd.h"
#include "platform/Cursors.h"
#include "platform/Forms.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>

namespace {

// Decides what each key, character, paste and mouse press may do to the value that sits between
// prefix and suffix. A key press goes through WMKeyDown, which guards the edges of the value and
// closes or toggles the drop-down window; the character it produces goes through WMChar, which
// filters by FEditType and hands accepted characters to PassChar. Setting Key to 0 is how a
// handler refuses input. Window positions include the prefix, so code that indexes into GetText()
// first subtracts ValueStart(). FIsModified follows the edit's own Modified() flag and is brought
// in step after changes, because SetText clears it.
bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }
bool IsSeparatorChar(QChar C) { return C == u',' || C == u'-' || C == u';'; }
bool IsNumberType(TDropDownEditType T) { return T == etNumeric || T == etFloat || T == etMoney; }

} // namespace

// ---------------------------------------------------------------------------
// Selection

void TRurCustomDropDown::SelectAll() { SetSelection(ValueStart(), ValueEnd()); }

// With a four-character prefix and the value "12.50", the separator is at index 2, so the caret
// goes to 4 + 2 + 1 = 7. Without a separator it goes to the start of the value.
void TRurCustomDropDown::SelectAfterDecimal()
{
  const qsizetype D = GetText().indexOf(FormatSettings.DecimalSeparator);
  SetSelStart(D >= 0 ? ValueStart() + static_cast<int32_t>(D) + 1 : ValueStart());
}

// Puts the caret directly in front of the separator, so that digits typed next extend the integer
// part. DoEnter uses it for etFloat and etMoney when AutoSelect is off.
void TRurCustomDropDown::SelectBeforeDecimal()
{
  const qsizetype D = GetText().indexOf(FormatSettings.DecimalSeparator);
  SetSelStart(D >= 0 ? ValueStart() + static_cast<int32_t>(D) : ValueStart());
}

// Pulls a selection back after the mouse may have put it over prefix or suffix. The order of the
// tests matters: a start inside the prefix selects the whole value, a start behind the value
// becomes a caret at its end, and only then is an overlong end trimmed. With a value at 1 to 6, a
// selection from 3 to 8 becomes 3 to 6.
void TRurCustomDropDown::KeepSelectionInValue()
{
  const int32_t S = SelStart(), E = S + SelLength();
  if (S < ValueStart())
    SelectAll();
  else if (S > ValueEnd())
    SetSelStart(ValueEnd());
  else if (E > ValueEnd())
    SetSelection(S, ValueEnd());
}

// ---------------------------------------------------------------------------
// Keys

void TRurCustomDropDown::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  if (ComponentState() & csDesigning)
    return;
  const bool Ctrl = Shift & ssCtrl, Sh = Shift & ssShift;
  // The value cannot be typed here, so keys only work the window: Return closes it and keeps the
  // choice, Escape cancels, F4 toggles. ReadOnly turns these three off but still lets the
  // navigation keys below through.
  if (!FEditorEnabled && Enabled()) {
    const bool Visible = FDropDownForm && FDropDownForm->Visible();
    if (!ReadOnly()) {
      if (Key == VK_RETURN) {
        if (FReturnIsTab) {
          if (Showing())
            PostKeyMessage(this, VK_TAB, false);
        } else {
          DoHideDropDown(false);
        }
      } else if (Key == VK_ESCAPE) {
        DoHideDropDown(true);
      } else if (Key == VK_F4) {
        if (Visible)
          DoHideDropDown(false);
        else
          DoShowDropDown();
      }
    }
    // Only the listed keys reach the inherited handling. The others, F4 included after it has done
    // its work above, are cleared so that nothing further acts on them.
    switch (Key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      TCustomMaskEdit::WMKeyDown(Key, Shift);
      break;
    default:
      Key = 0;
    }
    return;
  }
  if (!FEditorEnabled)
    return;
  const bool HasPrefix = !FPrefix.isEmpty(), HasSuffix = !FSuffix.isEmpty();
  const int32_t SelEnd = SelStart() + SelLength();
  // There is no return here: the key goes on to the inherited handling, and PassChar selects the
  // value again when the matching character arrives.
  if (Ctrl && Key == u'A')
    SelectAll();
  if (Ctrl && (Key == VK_TAB || Key == VK_RETURN)) {
    TCustomMaskEdit::WMKeyDown(Key, Shift);
    return;
  }
  // Rewriting Key also keeps the VK_RETURN test at the end of this method from closing the window,
  // so Return only moves on as Tab does.
  if (Key == VK_RETURN && FReturnIsTab) {
    Key = VK_TAB;
    if (Showing())
      PostKeyMessage(this, VK_TAB, false);
  }
  // One step further right would put the caret into the suffix. SelEnd is used so that a selection
  // reaching the end of the value counts as well.
  if (Key == VK_RIGHT && HasSuffix && SelEnd >= ValueEnd()) {
    Key = 0;
    return;
  }
  if (Key == VK_DELETE && HasSuffix) {
    // With no selection, Delete at the end of the value would remove the first character of the
    // suffix.
    if (SelEnd >= ValueEnd() && SelLength() == 0) {
      Key = 0;
      return;
    }
    SetModified(true);
  }
  if (Key == VK_LEFT && HasPrefix && SelEnd <= ValueStart()) {
    Key = 0;
    return;
  }
  // The edit's own End would go behind the suffix, so the key is carried out here and cleared.
  // With Shift the selection start stays and its end moves to the end of the value.
  if (Key == VK_END && HasSuffix) {
    if (Sh)
      SetSelection(SelStart(), ValueEnd());
    else
      SetSelStart(ValueEnd());
    Key = 0;
    return;
  }
  if (Key == VK_HOME && HasPrefix) {
    if (Sh)
      SetSelection(ValueEnd(), ValueStart());
    else
      SetSelStart(ValueStart());
    Key = 0;
    return;
  }
  if (Key == VK_BACK && HasPrefix) {
    if (SelStart() <= ValueStart() + 1) {
      Key = 0;
      return;
    }
    SetModified(true);
  }
  if (Key == VK_DELETE && SelStart() >= ValueStart()) {
    // V is a trial copy that shows what the value would become; it serves the limit check only.
    // The real deletion is done by the inherited call below. The condition above guarantees that
    // At is not negative.
    String V = GetText();
    const int32_t At = SelStart() - ValueStart();
    V.remove(At, SelLength() > 0 ? SelLength() : 1);
    // Deleting the decimal separator joins the fraction to the integer
    // digits, which the length limit may not allow.
    if (FLengthLimit > 0 && FixedLength(V) - 1 > FLengthLimit) {
      Key = 0;
      return;
    }
    SetModified(true);
  }
  // Key is passed by reference and may come back changed, so the pressed key is kept for the
  // separator update that has to follow the deletion.
  const uint16_t Pressed = Key;
  TCustomMaskEdit::WMKeyDown(Key, Shift);
  if (Pressed == VK_DELETE && FEditType == etMoney)
    AutoSeparators();
  // The inherited handling moves the caret without regard to the prefix, so a caret that ended up
  // inside it is put back to the start of the value.
  if (HasPrefix && SelStart() < ValueStart())
    SetSelStart(ValueStart());
  // Key is tested here, not Pressed: a key that was cleared during the inherited handling neither
  // closes nor opens the window.
  if (Key == VK_RETURN)
    DoHideDropDown(false);
  else if (Key == VK_ESCAPE)
    DoHideDropDown(true);
  else if (Key == VK_F4) {
    if (FDropDownForm && FDropDownForm->Visible())
      DoHideDropDown(false);
    else
      DoShowDropDown();
  }
}

// Alt with Up or Down comes here from the edit's own key handling and from
// the keys the open window hands on; OnKeyDown hears of it first and may
// swallow it before the window toggles.
void TRurCustomDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
  TCustomMaskEdit::KeyDown(Key, Shift);
  if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) {
    if (FDroppedDown)
      DoHideDropDown(false);
    else
      DoShowDropDown();
  }
}

// Return is cleared after the inherited call, so handlers still hear of it but it enters no text.
// WMChar calls this method directly with its own copy of the key.
void TRurCustomDropDown::KeyPress(char16_t& Key)
{
  TCustomMaskEdit::KeyPress(Key);
  if (Key == 13)
    Key = 0;
}

// Return and Escape always reach the key handling (the edit window wants
// them, as a multi-line edit does); Tab stays the form's.
bool TRurCustomDropDown::CMWantSpecialKey(uint16_t Key)
{
  TCustomForm* Form = GetParentForm(this);
  // Without a parent form no key is claimed, not even Return or Escape.
  if (!Form)
    return false;
  // Escape selects the value and drops the modified flag before the key is handled. A form with
  // KeyPreview is left to deal with the key itself, so nothing is posted to the parent in that
  // case.
  if (Key == VK_ESCAPE && FCanUndo && !Form->KeyPreview()) {
    SelectAll();
    SetModified(false);
    if (Parent() && FDefaultHandling) {
      PostKeyMessage(Parent(), VK_ESCAPE, false);
      PostKeyMessage(Parent(), VK_ESCAPE, true);
    }
  } else if (Key == VK_RETURN && FDefaultHandling && !Form->KeyPreview() && Parent() && Parent()->Focused()) {
    PostKeyMessage(Parent(), VK_RETURN, false);
    PostKeyMessage(Parent(), VK_RETURN, true);
  }
  return Key == VK_RETURN || Key == VK_ESCAPE;
}

// DLGC_WANTTAB is not among the flags, so Tab keeps moving the focus while arrows and characters
// come to the edit.
uint32_t TRurCustomDropDown::WMGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

// ---------------------------------------------------------------------------
// Characters

void TRurCustomDropDown::PassChar(char16_t& Key, TShiftState Shift)
{
  // Character 1 is Ctrl+A. It is noted before the call because the inherited handling may change
  // Key.
  const bool SelectsAll = Key == 1;
  TCustomMaskEdit::WMChar(Key, Shift);
  // The edit window's own Ctrl+A takes the whole text, prefix and suffix
  // with it; here it selects the value only.
  if (SelectsAll)
    SelectAll();
}

// Adds or removes a leading minus and moves the caret along: "12" with the caret at 2 becomes
// "-12" with the caret at 3, and back. Removal cuts the first character, so a minus in the value
// has to stand first. With HoldPrecision, FPrecision reads 0 while the text is replaced; the last
// line restores it, so no path may return before that.
void TRurCustomDropDown::ToggleSign(bool HoldPrecision)
{
  const String V = GetText();
  const int16_t Precision = FPrecision;
  if (HoldPrecision)
    FPrecision = 0;
  const int32_t Caret = SelStart();
  if (V.contains(u'-')) {
    SetValueText(V.mid(1));
    SetSelStart(std::max(ValueStart(), Caret - 1));
    if (HoldPrecision)
      SetModified(true);
  } else {
    SetValueText(QStringLiteral("-") + V);
    SetSelStart(Caret + 1);
    SetModified(true);
  }
  FPrecision = Precision;
}

// Tells whether a separator may be typed at Caret, counted within the value. Without a thousand
// separator in the value the answer is yes. Otherwise the caret has to be three characters away
// from one: in "1,234" the comma ends at P = 2, so caret 5 gives distance 3 and passes, while
// caret 4 gives 2 and fails.
bool TRurCustomDropDown::ScanDistance(const String& Value, int32_t Caret) const
{
  const QChar TS = FormatSettings.ThousandSeparator;
  if (!Value.contains(TS))
    return true;
  String V = Value;
  int32_t C = Caret;
  int32_t D = static_cast<int32_t>(V.size());
  while (V.contains(TS)) {
    const int32_t P = static_cast<int32_t>(V.indexOf(TS)) + 1;
    const int32_t Dist = std::abs(P - C);
    if (Dist < D)
      D = Dist;
    if (Dist < 3)
      return false;
    // Once a separator in front of the caret has been dealt with, the caret is counted from the
    // text behind it, because that part is about to be cut off.
    if (P < C)
      C -= P;
    V.remove(0, P);
  }
  return D <= 3;
}

// True when the caret stands in a fraction that already has all its digits. With FPrecision 2 and
// "12.34", P is 3 and Len is 5: carets 3 to 5 qualify, caret 2 is still in the integer part.
// WMChar then overwrites a digit or refuses it instead of inserting.
bool TRurCustomDropDown::ScanPrecision(const String& Value, int32_t Caret) const
{
  if (FPrecision <= 0)
    return false;
  const qsizetype D = Value.indexOf(FormatSettings.DecimalSeparator);
  if (D < 0)
    return false;
  const int32_t P = static_cast<int32_t>(D) + 1, Len = static_cast<int32_t>(Value.size());
  return Caret >= P && Len - Caret <= FPrecision && Len - P >= FPrecision;
}

void TRurCustomDropDown::WMChar(char16_t& Key, TShiftState Shift)
{
  if (!FEditorEnabled) {
    Key = 0;
    return;
  }
  const bool Ctrl = Shift & ssCtrl;
  const QChar DS = FormatSettings.DecimalSeparator, TS = FormatSettings.ThousandSeparator;
  // Value and Length describe the text before this keystroke. WholeSelected compares lengths only,
  // so it relies on the selection lying inside the value.
  const String Value = GetText();
  const int32_t Length = static_cast<int32_t>(Value.size());
  const bool WholeSelected = SelLength() == Length && !Value.isEmpty();
  TCustomForm* Form = GetParentForm(this);
  const bool Preview = Form && Form->KeyPreview();
  // Escape types nothing: it neither arms the change swallowing nor marks
  // the value modified (the special-key handling has just selected the
  // value and cleared that flag).
  if (Key == 27) {
    // With FDefaultHandling set, CMWantSpecialKey does this posting. The two conditions exclude
    // each other, so the parent does not get the same Escape from both.
    if (!FDefaultHandling && Parent() && !Preview) {
      PostKeyMessage(Parent(), VK_ESCAPE, false);
      PostKeyMessage(Parent(), VK_ESCAPE, true);
    }
    PassChar(Key, Shift);
    return;
  }
  // Typing over the whole value replaces it in one step: the edit's own
  // change notification for it is swallowed. That keystroke's only: one
  // that changes nothing (a refused character, Return) must not take the
  // next keystroke's notification with it.
  if (!Ctrl && WholeSelected)
    FBlockChange = true;
  const auto ThisKeystrokeOnly = qScopeGuard([this] { FBlockChange = false; });
  if (Key == 13) {
    if (Ctrl) {
      Key = 0;
      return;
    }
    // Return is reported through KeyPress on a copy and never handed to the edit window, so it
    // cannot change the text.
    char16_t K = 13;
    KeyPress(K);
    Key = 0;
    if (!FDefaultHandling && Parent()) {
      PostKeyMessage(Parent(), VK_RETURN, false);
      if (!Preview)
        PostKeyMessage(Parent(), VK_RETURN, true);
    }
    return;
  }
  // These are the control characters of Ctrl+C, Ctrl+V and Ctrl+X. They have to pass before the
  // type filters, which would refuse them for types such as etValidChars; pasted text is checked
  // in WMPaste.
  if (Ctrl && (Key == 3 || Key == 22 || Key == 24)) {
    PassChar(Key, Shift);
    return;
  }
  // The translation comes before the checks below, so they see the configured decimal separator
  // whichever of the two keys was pressed.
  if (FExcelStyleDecimalSeparator && (Key == u'.' || Key == u',') && KeyFromKeypad())
    Key = DS.unicode();
  const int32_t Caret = SelStart();
  // Backspace here would eat the last character of the prefix. With a selection it is let through,
  // since it then removes the selection.
  if (Key == 8 && !FPrefix.isEmpty() && Caret <= ValueStart() && SelLength() == 0) {
    Key = 0;
    return;
  }
  // The limit holds back only insertions in front of the decimal position. Backspace, the decimal
  // separator, characters that AllowMin accepts and typing over a selection are let through.
  if (FLengthLimit > 0 && FixedLength(Value) > FLengthLimit && SelLength() == 0 && Caret < DecimalPos() && Key != 8 &&
      Key != DS && !AllowMin(Key)) {
    Key = 0;
    return;
  }
  if (Key == 8) {
    PassChar(Key, Shift);
    // When the whole value was selected, FBlockChange has swallowed the notification of this
    // deletion. The inherited Change is called directly so that emptying the value is still
    // reported.
    if (WholeSelected && GetText().isEmpty())
      TCustomMaskEdit::Change();
    // A deletion is an edit like any typed character: GetModified follows.
    if (Modified())
      SetModified(true);
    return;
  }
  if (Ctrl && Key == 10) {
    Key = 0;
    return;
  }
  // Refusing the sign here spares the numeric branches below a check of FSigned. etHex and etRange
  // are not number types in this sense and decide on the minus themselves.
  if (Key == u'-' && IsNumberType(FEditType) && !FSigned) {
    Key = 0;
    return;
  }
  const bool Digit = IsDigit(Key);
  const bool Common = Key == 8 || Key == 9 || Key == 13;
  const int32_t C = Caret - ValueStart(); // caret in the value
  switch (FEditType) {
  case etString:
  case etPassword:
    SetModified(true);
    PassChar(Key, Shift);
    break;
  case etUppercase:
    Key = AnsiUpperCase(String(QChar(Key))).at(0).unicode();
    PassChar(Key, Shift);
    break;
  case etLowerCase:
    Key = AnsiLowerCase(String(QChar(Key))).at(0).unicode();
    PassChar(Key, Shift);
    break;
  case etMixedCase:
    PassChar(Key, Shift);
    // The case of a letter can depend on its neighbours, so the whole value is converted after the
    // insertion. That replaces the window text, and the caret is then set one behind the place of
    // typing.
    SetValueText(ShiftCase(GetText()));
    SetSelStart(Caret + 1);
    break;
  case etAlphaNumeric:
    if (Common || Digit || (Key >= u'A' && Key <= u'Z') || (Key >= u'a' && Key <= u'z')) {
      SetModified(true);
      PassChar(Key, Shift);
    } else
      Key = 0;
    break;
  case etValidChars:
    if (Key == 8 || FValidChars.contains(QChar(Key))) {
      SetModified(true);
      PassChar(Key, Shift);
    } else
      Key = 0;
    break;
  case etHex:
    if (Common || Key == u'-' || Digit || (Key >= u'A' && Key <= u'F') || (Key >= u'a' && Key <= u'f')) {
      SetModified(true);
      PassChar(Key, Shift);
    } else
      Key = 0;
    break;
  case etRange: {
    const bool Separator = Key == u',' || Key == u'-' || Key == u';';
    if (!(Common || Digit || Separator)) {
      Key = 0;
      break;
    }
    SetModified(true);
    // No list starts with a separator, and no two separators meet.
    if (Separator && (Caret <= ValueStart() || (C > 0 && IsSeparatorChar(Value[C - 1])) ||
                      (C < Length && IsSeparatorChar(Value[C])))) {
      Key = 0;
      break;
    }
    PassChar(Key, Shift);
    break;
  }
  case etNumeric:
    if (Key == u'-') {
      Key = 0;
      if (SelLength() == Length) {
        // The whole value (or an empty one) becomes the sign alone.
        SetValueText(QStringLiteral("-"));
        SetSelStart(ValueStart() + 1);
        return;
      }
      // With part of the value selected, or only a caret in it, the minus switches the sign of the
      // number instead of being inserted at the caret.
      ToggleSign(false);
    } else if (Common || Digit || Ctrl) {
      PassChar(Key, Shift);
    } else
      Key = 0;
    break;
  case etFloat:
  case etMoney: {
    const bool Money = FEditType == etMoney;
    // A comma or dot is dropped when it is neither the decimal nor the thousand separator: with a
    // comma as decimal separator and a space for thousands, the dot is refused.
    if (!Money && ((Key == u',' && DS != u',' && TS != u',') || (Key == u'.' && DS != u'.' && TS != u'.'))) {
      Key = 0;
      break;
    }
    // etMoney does not accept a typed thousand separator of its own, because AutoSeparators places
    // them after each digit.
    const bool Allowed = Money ? (Common || Key == u'-' || Digit || Key == DS)
                               : (Common || Key == u',' || Key == u'-' || Key == u'.' || Digit);
    if (!Allowed) {
      Key = 0;
      break;
    }
    // A second decimal separator is not inserted. With a fraction allowed, the key moves the caret
    // behind the existing one, so typing "." in "12.50" continues at the 5; with FPrecision 0 it
    // is just refused.
    if (Key == DS && (Money || !SelText().contains(DS))) {
      if (Value.contains(DS) || FPrecision == 0) {
        if (FPrecision > 0) {
          if (Money && WholeSelected)
            SetText(QStringLiteral("0,0"));
          SelectAfterDecimal();
        }
        Key = 0;
        break;
      }
    }
    if (!Money && Key == u',' && Value.contains(u',') && !SelText().contains(u',') && TS != u',') {
      Key = 0;
      break;
    }
    if ((Key == TS || Key == DS) && !ScanDistance(Value, C)) {
      Key = 0;
      break;
    }
    if (ScanPrecision(Value, C) && (Digit || Key == DS) && SelLength() == 0) {
      // Selecting one character makes the inserted digit replace it, so the fraction keeps its
      // length: with FPrecision 2, typing 9 at C = 3 turns "12.34" into "12.94". At the end of the
      // value there is nothing to overwrite and the digit is refused.
      if (Digit && C < Length)
        SetSelLength(1); // the digit overwrites the next one
      else {
        Key = 0;
        break;
      }
    }
    // A number does not start with a bare separator: the value becomes a zero and the separator,
    // with the caret behind both.
    if (Value.isEmpty() && C == 0 && Key == DS) {
      SetValueText(QStringLiteral("0") + DS);
      SetSelStart(ValueStart() + 2);
      SetModified(true);
      Key = 0;
      return;
    }
    // The minus switches the sign wherever the caret stands. The return skips the tail of this
    // method, which is why ToggleSign sets the modified flag itself when called with true.
    if (Key == u'-' && SelLength() == 0) {
      ToggleSign(true);
      Key = 0;
      return;
    }
    const char16_t Typed = Key;
    PassChar(Key, Shift);
    if (Money) {
      const String After = GetText();
      // Separators are not rearranged for an empty value, a lone minus or a decimal separator just
      // typed, since the number is still being entered.
      if (!After.isEmpty() && After != QStringLiteral("-") && Typed != DS) {
        SetModified(true);
        AutoSeparators();
      }
    }
    break;
  }
  }
  // Brings FIsModified in step for branches that did not set it themselves, such as etUppercase
  // and etNumeric.
  if (Modified())
    SetModified(true);
}

// ---------------------------------------------------------------------------
// Clipboard

void TRurCustomDropDown::WMCut()
{
  if (!FEditorEnabled || ReadOnly())
    return;
  bool Allow = true;
  // While the flag is set WMCopy does not ask OnClipboardCopy, so a cut that runs through WMCopy
  // is reported as a cut only.
  FBlockCopy = true;
  const String Part = GetText().mid(SelStart() - ValueStart(), SelLength());
  if (OnClipboardCut)
    OnClipboardCut(this, Part, Allow);
  if (Allow) {
    TCustomMaskEdit::WMCut();
    // A cut changes the value as a deleting key does; the key's own tail
    // ran before the cut, so the mirror is brought in step here.
    if (Modified())
      SetModified(true);
  }
  FBlockCopy = false;
}

void TRurCustomDropDown::WMCopy()
{
  bool Allow = true;
  if (OnClipboardCopy && !FBlockCopy)
    OnClipboardCopy(this, GetText().mid(SelStart() - ValueStart(), SelLength()), Allow);
  // The block lasts for one copy; clearing it here lets the next one ask its handler again.
  FBlockCopy = false;
  if (Allow)
    TCustomMaskEdit::WMCopy();
}

void TRurCustomDropDown::WMPaste()
{
  if (ReadOnly() || !ClipboardHasText())
    return;
  const String Clip = ClipboardAsText();
  const String Value = GetText();
  // The selection is cut down to the value, so a paste cannot replace prefix or suffix. With the
  // value "1234", Start 1 and Length 2, pasting "9" gives "194". The checks below judge this
  // complete result, and the window text stays as it is until SetText.
  const int32_t Start = std::clamp(SelStart() - ValueStart(), 0, static_cast<int32_t>(Value.size()));
  const int32_t Length = std::min(SelLength(), static_cast<int32_t>(Value.size()) - Start);
  String New = Value;
  New.replace(Start, Length, Clip);
  // A paste over a selection leaves the pasted text selected; otherwise the caret goes behind it.
  const auto Place = [&] {
    if (Length > 0)
      SetSelection(ValueStart() + Start, ValueStart() + Start + static_cast<int32_t>(Clip.size()));
    else
      SetSelStart(ValueStart() + Start + static_cast<int32_t>(Clip.size()));
  };
  bool Allow = true;
  // The handler gets the value as it would be after the paste, not the clipboard text, and can
  // only allow or refuse it.
  if (OnClipboardPaste)
    OnClipboardPaste(this, New, Allow);
  if (!Allow)
    return;
  // Compares the length of the resulting value: 3 pasted characters over 2 selected ones in a
  // value of 4 make 5. A MaxLength of 0 sets no limit.
  if (MaxLength() > 0 && MaxLength() < Clip.size() + Value.size() - Length)
    return;
  const RurDropDown::TValueKind T = RurDropDown::IsType(New);
  const auto AllOf = [&](auto Pred) { return std::all_of(New.begin(), New.end(), Pred); };
  switch (FEditType) {
  case etString:
  case etPassword:
    SetText(New);
    break;
  case etNumeric:
    if (T == RurDropDown::vkNumeric && (FSigned || !New.contains(u'-'))) {
      SetText(New);
      SetModified(true);
    }
    break;
  case etFloat:
  case etMoney:
    if (T == RurDropDown::vkString || T == RurDropDown::vkHex ||
        (FPrecision == 0 && Clip.contains(FormatSettings.DecimalSeparator)) || (!FSigned && New.contains(u'-')))
      break;
    SetText(New);
    // Reading the number back and setting it again gives the pasted text the format and precision
    // of typed values. The modified flag has to be set afterwards, because SetText has cleared it.
    SetFloat(static_cast<double>(GetFloat()));
    SetModified(true);
    break;
  case etUppercase:
    SetText(AnsiUpperCase(New));
    break;
  case etLowerCase:
    SetText(AnsiLowerCase(New));
    break;
  case etMixedCase:
    SetText(ShiftCase(New));
    break;
  case etAlphaNumeric:
    if (AllOf(
            [](QChar C) { return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); })) {
      SetText(New);
      SetModified(true);
    }
    break;
  case etValidChars:
    if (AllOf([this](QChar C) { return FValidChars.contains(C); })) {
      SetText(New);
      SetModified(true);
    }
    break;
  case etRange:
  case etHex:
    break;
  }
  // Formatting may have added or removed characters, so the positions Place works out from the
  // clipboard text may no longer fit. A longer money value is therefore selected as a whole.
  if (FEditType == etMoney && GetText().size() > 3)
    SelectAll();
  else
    Place();
  // SetText has cleared the flag for these types too; the other accepting branches set it on the
  // spot, where they know that the paste was taken.
  if (FEditType == etString || FEditType == etUppercase || FEditType == etMixedCase || FEditType == etLowerCase ||
      FEditType == etPassword)
    SetModified(true);
}

// ---------------------------------------------------------------------------
// Focus

void TRurCustomDropDown::DoEnter()
{
  // While the left button is down the focus comes from a click, and the selection is not set ahead
  // of the inherited handling.
  if (AutoSelect() && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
    SelectAll();
  // The call goes to TWinControl directly and passes over TCustomMaskEdit, so what this class does
  // about the selection follows here.
  TWinControl::DoEnter();
  // Focus that arrives while a form is read neither selects nor repaints.
  if (ComponentState() & csLoading) {
  } else if (FEditorEnabled) {
    if (AutoSelect())
      SelectAll();
    else if (FEditType == etFloat || FEditType == etMoney)
      SelectBeforeDecimal();
  } else {
    Invalidate();
  }
  SetEditRect();
  DrawBorders();
}

void TRurCustomDropDown::DoExit()
{
  // Nor does leaving reformat a value that is still being read.
  if (ComponentState() & csLoading) {
    TCustomMaskEdit::DoExit();
    DrawBorders();
    return;
  }
  const bool Empty = GetText().isEmpty();
  const bool Fraction = FEditType == etFloat || FEditType == etMoney;
  if (Fraction && FPrecision > 0 && (!Empty || !FAllowNumericNullValue)) {
    // Reformatting on leaving is not an edit by the user: the flag is saved and put back, whatever
    // SetFloat does to it.
    const bool WasModified = FIsModified;
    SetFloat(static_cast<double>(GetFloat()));
    SetModified(WasModified);
  }
  // An empty number is filled in unless null values are allowed. GetMinValue is virtual, so a
  // picker with a higher minimum gets that instead of the base's 0.
  if (FEditType == etNumeric && GetText().isEmpty() && !FAllowNumericNullValue)
    SetText(IntToStr(GetMinValue()));
  // Reached with an empty value only when FPrecision is 0 or less; the block above has already
  // filled in the others.
  if (Fraction && GetText().isEmpty() && !FAllowNumericNullValue)
    SetFloat(0);
  TCustomMaskEdit::DoExit();
  if ((!FEmptyText.isEmpty() && GetText().isEmpty()) || !FEditorEnabled)
    Invalidate();
  DrawBorders();
}

// ---------------------------------------------------------------------------
// Mouse

bool TRurCustomDropDown::WidgetEvent(QObject* Watched, QEvent* Event)
{
  if (Event->type() == QEvent::MouseButtonPress && Watched == WidgetOrNull() && FEditorEnabled) {
    auto* M = static_cast<QMouseEvent*>(Event);
    auto* E = qobject_cast<QLineEdit*>(WidgetOrNull());
    if (M->button() == Qt::LeftButton && E && SelLength() > 0 && Focused()) {
      const int32_t P = E->cursorPositionAt(M->position().toPoint());
      // A press inside the selection keeps it until the release, which
      // then puts the caret there.
      if (P >= SelStart() && P <= SelStart() + SelLength()) {
        // Returning true keeps the press from the line edit, which would drop the selection at
        // once. FButtonDown tells WMLButtonUp to place the caret later.
        FButtonDown = true;
        M->accept();
        return true;
      }
    }
  }
  return TCustomMaskEdit::WidgetEvent(Watched, Event);
}

void TRurCustomDropDown::WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomMaskEdit::WMLButtonDown(Shift, X, Y);
  if (!FEditorEnabled)
    MouseButtonDown();
}

void TRurCustomDropDown::WMLButtonUp(TShiftState Shift, int32_t X, int32_t Y)
{
  if (!FEditorEnabled || ReadOnly())
    DrawBackGround();
  // Completes the press held back in WidgetEvent. The frame's insets are taken off because the
  // position is looked up inside the text area.
  if (FButtonDown)
    SetSelStart(CharFromPos(X - FrameInsets().Left, Y - FrameInsets().Top));
  FButtonDown = false;
  TCustomMaskEdit::WMLButtonUp(Shift, X, Y);
  // This comes last, since both the caret set above and the inherited handling can leave the
  // selection in the prefix or suffix.
  KeepSelectionInValue();
}

void TRurCustomDropDown::ApplyPointer()
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  // The edit window switches its own pointer whenever its read-only state
  // changes, and forgets it when the control's Cursor is reset: set it
  // here every time.
  if (Cursor() != crDefault)
    W->setCursor(CursorOf(Cursor()));
  else
    W->setCursor(FEditorEnabled ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void TRurCustomDropDown::CursorChanged()
{
  TCustomMaskEdit::CursorChanged();
  ApplyPointer();
}

bool TRurCustomDropDown::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
  const bool Handled = TCustomMaskEdit::DoMouseWheelDown(Shift, MousePos);
  const TPoint P = ScreenToClient(MousePos);
  // An open window gets the wheel wherever the pointer is; a closed one only while the pointer is
  // over the edit. MousePos is in screen coordinates, hence the conversion. The result is the
  // inherited one and does not tell whether HandleMouseWheelDown did anything.
  if (FDroppedDown || (P.X >= 0 && P.Y >= 0 && P.X < Width() && P.Y < Height()))
    HandleMouseWheelDown();
  return Handled;
}

bool TRurCustomDropDown::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos)
{
  const bool Handled = TCustomMaskEdit::DoMouseWheelUp(Shift, MousePos);
  const TPoint P = ScreenToClient(MousePos);
  if (FDroppedDown || (P.X >= 0 && P.Y >= 0 && P.X < Width() && P.Y < Height()))
    HandleMouseWheelUp();
  return Handled;
}
