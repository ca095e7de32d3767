#include "grid/dropdown/GridDropDowns.h"

#include "grid/edit/GridDropDownLink.h"
#include "platform/MaskEdit.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

#include <QCursor>
#include <QWidget>

// ---------------------------------------------------------------- the pattern

template <class TPicker>
TGridDropDownWrapper<TPicker>::TGridDropDownWrapper(TComponent* AOwner, TGridDropDownHost* AHost,
                                                    const TGridDropDownTraits& Traits)
    : TPicker(AOwner), FGrid(AHost), FTraits(Traits)
{
  if (!AHost)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

template <class TPicker> TGridDropDownWrapper<TPicker>::~TGridDropDownWrapper() = default;

template <class TPicker> void TGridDropDownWrapper<TPicker>::SetBack(const String& Value)
{
  if (FTraits.WritesVirtual)
    TPicker::SetText(Value);
  else
    TPicker::SetTextDirect(Value);
}

template <class TPicker> void TGridDropDownWrapper<TPicker>::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid) {
    TPicker::KeyDown(Key, Shift);
    return;
  }
  const bool Open = TPicker::DroppedDown();
  if (KeepsOpenKeys() && Open &&
      (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_UP ||
       Key == VK_RIGHT || Key == VK_DOWN)) {
    Key = 0;
    TPicker::KeyDown(Key, Shift);
    return;
  }
  bool Handled = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE;
  if (!FTraits.ColorKeys || !Open)
    Handled = Handled || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_UP ||
              (Key == VK_DOWN && !(Shift & ssAlt));
  if (FTraits.ColorKeys && !Open)
    Handled = Handled || Key == VK_HOME;
  if (!Handled) {
    TPicker::KeyDown(Key, Shift);
    return;
  }
  if (Key == VK_ESCAPE) {
    if (FTraits.CancelsOnEscape && Open)
      TPicker::HideDropDown(true);
    SetBack(FGrid->GetCurrentCell());
    FGrid->HideInplaceEdit();
    FGrid->FocusGrid();
    Key = 0;
    return;
  }
  const bool Validates = Key == VK_RETURN || (!FTraits.ColorKeys && (Key == VK_UP || Key == VK_DOWN));
  if (Validates) {
    if (Key == VK_RETURN && FTraits.CalculatesOnReturn)
      if (auto* Calc = dynamic_cast<TRurCalculatorDropdown*>(this))
        Calc->CalcResult();
    const String V = WrapperValue();
    FGrid->SetCurrentCell(V);
    if (!FGrid->ValidateCell(V)) {
      SetBack(FGrid->NewCellText());
      TPicker::SetSelStart(0);
      TPicker::SetSelLength(static_cast<int32_t>(TPicker::Text().size()));
      TPicker::Repaint();
      Key = 0;
      return;
    }
    SetBack(FGrid->GetCurrentCell());
  }
  if (Key == VK_TAB && FGrid->ShouldHandleTab()) {
    const String V = WrapperValue();
    FGrid->SetCurrentCell(V);
    if (!FGrid->ValidateCell(V)) {
      SetBack(FGrid->NewCellText());
      TPicker::SetSelStart(static_cast<int32_t>(TPicker::Text().size()));
      TPicker::Repaint();
      Key = 0;
      return;
    }
    if (FGrid->TabsMove()) {
      Key = 0;
      FGrid->HideInplaceEdit();
      FGrid->FocusGrid();
      FGrid->TabEdit(Shift & ssShift);
      return;
    }
    PostKeyMessage(FGrid->GridControl(), VK_TAB, false);
  }
  if (Open) {
    // The window goes with the editor; the page keys and arrows do not
    // move the grid.
    TPicker::HideDropDown(false);
    FGrid->HideInplaceEdit();
    if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN)
      Key = 0;
  } else if (Key == VK_END) {
    TPicker::KeyDown(Key, Shift);
    return;
  }
  FGrid->DoneInplaceEdit(Key, Shift);
  Key = 0;
  if (FGrid && FGrid->ReopenAfterEnter())
    FGrid->ShowInplaceEdit();
  TPicker::KeyDown(Key, Shift);
}

template <class TPicker> void TGridDropDownWrapper<TPicker>::KeyPress(char16_t& Key)
{
  if (FGrid)
    FGrid->DoGridKeyPress(this, Key);
  if (Key == 27 || Key == 13 || Key == 9)
    Key = 0;
  TPicker::KeyPress(Key);
}

template <class TPicker> bool TGridDropDownWrapper<TPicker>::CMWantSpecialKey(uint16_t Key)
{
  if (TPicker::CMWantSpecialKey(Key))
    return true;
  if (FTraits.KeepsReturnEscape && (Key == VK_RETURN || Key == VK_ESCAPE))
    return true;
  return Key == VK_TAB && FGrid && FGrid->ShouldHandleTab();
}

template <class TPicker> void TGridDropDownWrapper<TPicker>::DoEnter()
{
  TPicker::DoEnter();
  if (!FGrid || !FTraits.CaretAtMouse || !FGrid->MouseStarted() || !TPicker::HandleAllocated())
    return;
  const QPoint P = TPicker::Handle()->mapFromGlobal(QCursor::pos());
  if (P.x() < 0 || P.x() > TPicker::Width() || P.y() < 0 || P.y() > TPicker::Height())
    return;
  const int32_t At = TPicker::CharFromPos(P.x(), P.y());
  if (At >= 0) {
    TPicker::SetSelStart(At);
    TPicker::SetSelLength(0);
    FGrid->TakeMouseStart();
  }
}

template <class TPicker> void TGridDropDownWrapper<TPicker>::DoExit()
{
  if (FGrid)
    FGrid->HideInplaceEdit();
  TPicker::DoExit();
}

template <class TPicker> void TGridDropDownWrapper<TPicker>::Change()
{
  TPicker::Change();
  if (!FGrid)
    return;
  // The colour picker reports its text, not its colour's name.
  FGrid->DoEditChange(FTraits.ColorKeys ? TPicker::GetText() : WrapperValue());
}

// ---------------------------------------------------------------- the family

namespace {

TGridDropDownTraits GridDropDownTraitsOf(bool KeepsReturnEscape, bool CaretAtMouse)
{
  TGridDropDownTraits T;
  T.KeepsReturnEscape = KeepsReturnEscape;
  T.CaretAtMouse = CaretAtMouse;
  return T;
}

} // namespace

TGridTrackbarDropDown::TGridTrackbarDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, [] {
        TGridDropDownTraits T = GridDropDownTraitsOf(true, true);
        T.WritesVirtual = true;
        return T;
      }())
{
}

String TGridTrackbarDropDown::ClassName() const { return QStringLiteral("TGridTrackbarDropDown"); }

TGridMemoDropDown::TGridMemoDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, GridDropDownTraitsOf(false, true))
{
}

String TGridMemoDropDown::ClassName() const { return QStringLiteral("TGridMemoDropDown"); }

TGridCalculatorDropDown::TGridCalculatorDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, [] {
        TGridDropDownTraits T = GridDropDownTraitsOf(false, true);
        T.CalculatesOnReturn = true;
        return T;
      }())
{
}

String TGridCalculatorDropDown::ClassName() const { return QStringLiteral("TGridCalculatorDropDown"); }

TGridTimepickerDropDown::TGridTimepickerDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, GridDropDownTraitsOf(false, false))
{
  SetFocusDraw(false);
}

String TGridTimepickerDropDown::ClassName() const { return QStringLiteral("TGridTimepickerDropDown"); }

TGridDetailPickerDropDown::TGridDetailPickerDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, GridDropDownTraitsOf(false, false))
{
}

String TGridDetailPickerDropDown::ClassName() const { return QStringLiteral("TGridDetailPickerDropDown"); }

TGridGridDropDown::TGridGridDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, [] {
        TGridDropDownTraits T = GridDropDownTraitsOf(false, false);
        T.CancelsOnEscape = true;
        return T;
      }())
{
}

String TGridGridDropDown::ClassName() const { return QStringLiteral("TGridGridDropDown"); }

TGridColorDropDown::TGridColorDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, [] {
        TGridDropDownTraits T = GridDropDownTraitsOf(true, false);
        T.ColorKeys = true;
        return T;
      }())
{
}

String TGridColorDropDown::ClassName() const { return QStringLiteral("TGridColorDropDown"); }

TGridImageDropDown::TGridImageDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, GridDropDownTraitsOf(false, false))
{
}

String TGridImageDropDown::ClassName() const { return QStringLiteral("TGridImageDropDown"); }

TGridControlDropDown::TGridControlDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, GridDropDownTraitsOf(false, false))
{
}

String TGridControlDropDown::ClassName() const { return QStringLiteral("TGridControlDropDown"); }

// ---------------------------------------------------------------- registration

namespace {

class TGridDropDownRegistry : public TGridDropDownEditors {
public:
  TWinControl* CreateEditor(int32_t Kind, TWinControl* Grid, TGridDropDownHost* Host) override
  {
    TRurCustomDropDown* E = nullptr;
    switch (Kind) {
    case gdkTrackbar:
      E = new TGridTrackbarDropDown(Grid, Host);
      E->SetEditorEnabled(true);
      break;
    case gdkMemo:
      E = new TGridMemoDropDown(Grid, Host);
      break;
    case gdkCalculator:
      E = new TGridCalculatorDropDown(Grid, Host);
      E->SetEditorEnabled(true);
      break;
    case gdkTimePicker:
      E = new TGridTimepickerDropDown(Grid, Host);
      break;
    case gdkDetail:
      E = new TGridDetailPickerDropDown(Grid, Host);
      break;
    case gdkGrid:
      E = new TGridGridDropDown(Grid, Host);
      break;
    case gdkColorPicker:
      E = new TGridColorDropDown(Grid, Host);
      break;
    case gdkImagePicker:
      E = new TGridImageDropDown(Grid, Host);
      break;
    case gdkControl:
      E = new TGridControlDropDown(Grid, Host);
      break;
    default:
      return nullptr;
    }
    E->SetParent(Grid);
    E->SetVisible(false);
    return E;
  }

  void LoadText(int32_t Kind, TWinControl* Editor, const String& Text) override
  {
    if (Kind == gdkTrackbar) {
      int32_t V = 0;
      static_cast<TRurTrackBarDropDown*>(Editor)->SetPosition(TryStrToInt(Text.trimmed(), V) ? V : 0);
      return;
    }
    if (auto* D = dynamic_cast<TRurCustomDropDown*>(Editor))
      D->SetTextDirect(Text);
  }

  String EditorText(int32_t Kind, TWinControl* Editor) override
  {
    (void)Kind;
    if (auto* C = dynamic_cast<TGridColorDropDown*>(Editor))
      return C->SelectedColorText();
    if (auto* M = dynamic_cast<TRurMemoDropDown*>(Editor))
      return M->GetTextEx();
    auto* D = dynamic_cast<TRurCustomDropDown*>(Editor);
    return D ? D->GetText() : String();
  }

  bool DroppedDown(TWinControl* Editor) override
  {
    auto* D = dynamic_cast<TRurCustomDropDown*>(Editor);
    return D && D->DroppedDown();
  }

  void ShowDropDown(TWinControl* Editor) override
  {
    if (auto* D = dynamic_cast<TRurCustomDropDown*>(Editor))
      D->ShowDropDown();
  }

  void SetEditorEnabled(TWinControl* Editor, bool Value) override
  {
    if (auto* D = dynamic_cast<TRurCustomDropDown*>(Editor))
      D->SetEditorEnabled(Value);
  }

  TColor SelectedColor(TWinControl* Editor) override
  {
    auto* C = dynamic_cast<TRurColorPickerDropDown*>(Editor);
    return C ? C->SelectedColor() : clNone;
  }

  void SetSelectedColor(TWinControl* Editor, TColor Value) override
  {
    if (auto* C = dynamic_cast<TRurColorPickerDropDown*>(Editor))
      C->SetSelectedColor(Value);
  }

  void Detach(TWinControl* Editor) override
  {
    // Each member's Detach, whichever picker it wraps.
    if (auto* E = dynamic_cast<TGridTrackbarDropDown*>(Editor))
      E->Detach();
    else if (auto* M = dynamic_cast<TGridMemoDropDown*>(Editor))
      M->Detach();
    else if (auto* Calc = dynamic_cast<TGridCalculatorDropDown*>(Editor))
      Calc->Detach();
    else if (auto* T = dynamic_cast<TGridTimepickerDropDown*>(Editor))
      T->Detach();
    else if (auto* D = dynamic_cast<TGridDetailPickerDropDown*>(Editor))
      D->Detach();
    else if (auto* G = dynamic_cast<TGridGridDropDown*>(Editor))
      G->Detach();
    else if (auto* C = dynamic_cast<TGridColorDropDown*>(Editor))
      C->Detach();
    else if (auto* I = dynamic_cast<TGridImageDropDown*>(Editor))
      I->Detach();
    else if (auto* X = dynamic_cast<TGridControlDropDown*>(Editor))
      X->Detach();
  }
};

} // namespace

void UseGridDropDownEditors()
{
  static TGridDropDownRegistry Registry;
  RegisterGridDropDownEditors(&Registry);
}
