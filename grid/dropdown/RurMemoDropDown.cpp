/*
 * Keeps three copies of one text in step: the memo in the window, the stored FMemoText and the
 * single line shown in the edit. A change in the memo runs through MemoChanged into FMemoText,
 * whose OnChange refreshes the edit by OnMemoTextChanged; typing in the edit goes the other way
 * through Change. FInternalUpdate and the detached OnChange stop these two paths from feeding each
 * other. BeforeDropDown takes a snapshot of the lines, which DoHideDropDown puts back on cancel.
 */
#include "grid/dropdown/RurMemoDropDown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownForm.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/KeyState.h"
#include "platform/Memo.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "rtl/StringList.h"

#include <QGuiApplication>
#include <QScopeGuard>

namespace RurMemoDropDown {

// Defined ahead of the class table because statics in one source file are initialised in the order
// of their definition, and the table uses it.
const TEnumInfo MemoScrollStyleInfo("TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});

using MD = TRurMemoDropDown;
[[maybe_unused]] const TClassInfo& MemoDropDownClass = PublishClass<MD>(
    "TRurMemoDropDown", "TRurCustomDropDown",
    {
        PropStrings("MemoText", &MD::GetMemoText),
        PropObj("MemoPopup", &MD::MemoPopup, &MD::SetMemoPopup),
        PropEnum("MemoScrollBars", &MD::MemoScrollBars, &MD::SetMemoScrollBars, MemoScrollStyleInfo, ssNone),
        PropBool("MemoReadOnly", &MD::MemoReadOnly, &MD::SetMemoReadOnly, false),
        PropBool("AutoDrop", &MD::AutoDrop, &MD::SetAutoDrop, false),
        PropBool("ReturnIsTab", &MD::ReturnIsTab, &MD::SetReturnIsTab, false),
        PropEvent("OnMemoChange", &MD::OnMemoChange),
    });

} // namespace RurMemoDropDown

TRurMemoDropDown::TRurMemoDropDown(TComponent* AOwner)
    : TRurCustomDropDown(AOwner), FMemoText(std::make_unique<TStringList>())
{
  // Bound before the window is created, so that a memo change already finds the path to the edit
  // in place.
  FMemoText->OnChange = [this](TObject* S) { OnMemoTextChanged(S); };
  CreateDropDownForm();
}

TRurMemoDropDown::~TRurMemoDropDown()
{
  // The memo outlives the stored text by a little: it must not write into it.
  FMemoText->OnChange = nullptr;
  if (FMemo)
    FMemo->OnChange = nullptr;
}

String TRurMemoDropDown::ClassName() const { return QStringLiteral("TRurMemoDropDown"); }

void TRurMemoDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  // A memo that exists is kept, so a repeated call does not make a second one.
  if (FMemo || !FMemoText)
    return;
  FMemo = new TMemo(this);
  FMemo->SetParent(FDropDownForm->Body());
  FMemo->SetBounds(0, 0, FMemo->Width(), 100);
  FMemo->SetBorderStyle(bsNone);
  FMemo->SetTabStop(true);
  FMemo->SetWantTabs(true);
  FMemo->OnChange = [this](TObject* S) { MemoChanged(S); };
  SetControl(FMemo);
}

void TRurMemoDropDown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  if (!FDropDownForm || !FMemo)
    return;
  FDropDownForm->FCancelOnDeActivate = false;
  // Taken before the memo is loaded, since loading it reports a change that writes into FMemoText.
  FLinesBeforeDrop = FMemoText->Text();
  // The memo reports the loaded text as any change of it.
  if (FEditorEnabled)
    FMemo->Lines()->Assign(*FMemoText);
  FMemo->SetPopupMenu(FMemoPopup);
  FMemo->SetMaxLength(MaxLength());
  FMemo->SetScrollBars(FMemoScrollBars);
  FMemo->SetReadOnly(FMemoReadOnly);
}

void TRurMemoDropDown::MemoChanged(TObject*)
{
  // Assigning fires the stored list's OnChange, which brings the edit up to date before
  // OnMemoChange reaches the user's handler.
  FMemoText->Assign(*FMemo->Lines());
  FireNotify(OnMemoChange, this);
}

void TRurMemoDropDown::OnMemoTextChanged(TObject*)
{
  String S;
  if (FMemoText->Count() > 0) {
    S = FMemoText->Strings(0);
    if (!FEditorEnabled) {
      TBitmap Measure;
      TCanvas* C = Measure.Canvas();
      C->Font()->Assign(Font());
      const int32_t Room = GetEditRect().Width();
      // With the lines "one" and "two" and enough room the edit shows "one..."; a first line that
      // does not fit is cut to the room instead. An edit that can be typed in gets the plain first
      // line, as dots there would become part of the value.
      if (RurDropDown::GetTextSize(C, S).X < Room) {
        if (FMemoText->Count() > 1)
          S += QStringLiteral("...");
      } else {
        S = RurDropDown::GetTextOfSize(C, S, Room, true);
      }
    }
  }
  // Tells Change that the text comes from the lines. Without it the edit's single line would be
  // written back and the lines "a" and "b" would shrink to "a".
  FInternalUpdate = true;
  const auto Done = qScopeGuard([this] { FInternalUpdate = false; });
  SetTextDirect(S);
  Change();
}

void TRurMemoDropDown::Change()
{
  if (!FInternalUpdate) {
    const String S = GetText();
    // Detached so that storing the typed text does not run OnMemoTextChanged and rewrite the edit
    // under the user's caret. The guard puts the handler back on leaving the block.
    auto Was = std::move(FMemoText->OnChange);
    FMemoText->OnChange = nullptr;
    const auto Reattach = qScopeGuard([this, &Was] { FMemoText->OnChange = std::move(Was); });
    // Only the stored list is kept quiet: the memo reports its new text
    // as any change of it.
    if (FMemo)
      FMemo->Lines()->SetText(S);
    FMemoText->SetText(S);
  }
  TRurCustomDropDown::Change();
}

TStringList* TRurMemoDropDown::GetMemoText() const { return FMemo ? FMemo->Lines() : FMemoText.get(); }

void TRurMemoDropDown::SetMemoText(const TStringList* Value)
{
  if (!Value)
    return;
  // The stored list goes first and refreshes the edit through its OnChange; the memo follows if
  // there is one. Null leaves both untouched.
  FMemoText->Assign(*Value);
  if (FMemo)
    FMemo->SetLines(Value);
}

void TRurMemoDropDown::SetMemoPopup(TPopupMenu* Value)
{
  // The old menu's registration is dropped before the new one is made; the registration is what
  // lets Notification clear the pointer when the menu is freed.
  if (FMemoPopup)
    FMemoPopup->RemoveFreeNotification(this);
  FMemoPopup = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TRurMemoDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
  TRurCustomDropDown::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMemoPopup)
    FMemoPopup = nullptr;
}

void TRurMemoDropDown::SetMemoReadOnly(bool Value)
{
  FMemoReadOnly = Value;
  // A closed memo needs nothing here, as BeforeDropDown applies the flag at the next opening.
  if (FDroppedDown && FMemo)
    FMemo->SetReadOnly(Value);
}

void TRurMemoDropDown::DoEnter()
{
  TRurCustomDropDown::DoEnter();
  if (FAutoDrop)
    DoShowDropDown();
}

void TRurMemoDropDown::DoHideDropDown(bool Cancel)
{
  // Focus coming back to the edit must not drop it down again.
  const bool Auto = FAutoDrop;
  FAutoDrop = false;
  const auto Restore = qScopeGuard([this, Auto] { FAutoDrop = Auto; });
  // Read before the base closes the window, because afterwards it could not tell an open window
  // from one that was closed all along.
  const bool WasOpen = FDropDownForm && FDropDownForm->Visible();
  if (Cancel && FMemo)
    FMemo->SetLines(FMemoText.get());
  TRurCustomDropDown::DoHideDropDown(Cancel);
  // The stored text follows the memo while it is open, and the base's
  // cancel brings back one line only (the text of the last SetText call,
  // empty when the lines were never written as text): every line from
  // before the drop-down comes back instead.
  if (Cancel && WasOpen) {
    TStringList Before;
    Before.SetText(FLinesBeforeDrop);
    SetMemoText(&Before);
  }
}

// The memo goes with the window; the stored text has followed each of its
// changes.
void TRurMemoDropDown::OnDestroyDropDownForm()
{
  TRurCustomDropDown::OnDestroyDropDownForm();
  FMemo = nullptr;
}

void TRurMemoDropDown::OnHideDropDown()
{
  TRurCustomDropDown::OnHideDropDown();
  if (FMemo)
    FMemoText->Assign(*FMemo->Lines());
  // Called directly so that the edit is refreshed even without a memo, or when the assignment
  // changed nothing.
  OnMemoTextChanged(this);
  SetSelection(ValueStart(), ValueStart());
}

void TRurMemoDropDown::OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_TAB) {
    // Zeroed so that the memo, which accepts tabs, does not also insert one; Tab closes the window
    // and keeps the text.
    Key = 0;
    HideDropDown(false);
    SelectAll();
  } else if (Key == VK_ESCAPE || Key == VK_F4 || (Shift & ssAlt)) {
    TRurCustomDropDown::OnDropDownControlKeyDown(Key, Shift);
  } else if (Key == 'A' && (Shift & ssCtrl) && FMemo) {
    FMemo->SelectAll();
  }
}

void TRurMemoDropDown::OnDropDownControlKeyPress(char16_t& Key)
{
  // 9 and 27 are the characters of Tab and Escape, handled here again because a key press arrives
  // apart from its key down.
  if (Key == 9) {
    Key = 0;
    SelectAll();
  } else if (Key == 27 || (HeldShiftState() & ssAlt)) {
    TRurCustomDropDown::OnDropDownControlKeyPress(Key);
  }
}

void TRurMemoDropDown::OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_ESCAPE || Key == VK_F4 || (Shift & ssAlt))
    TRurCustomDropDown::OnDropDownControlKeyUp(Key, Shift);
}
