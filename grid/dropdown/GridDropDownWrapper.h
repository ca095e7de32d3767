#pragma once
// The pattern every drop-down picker follows as a cell editor of the grid:
// the grid's OnKeyPress fires from inside it; Tab, Return, Escape, the
// page keys, End, Up and Down end the edit and move through the grid
// (Alt+Down opens the picker's window instead); Return, Up and Down (and
// Tab when the grid takes it) validate first, and a refused value keeps
// the editor on the cell with the value the validation left; Escape puts
// the cell's text back; every change fires the grid's OnEditChange;
// losing the focus ends the edit. Libraries with pickers of their own
// instantiate it for them.
//
// Main thread only.
#include "grid/dropdown/RurCalculatorDropdown.h"
#include "grid/edit/GridDropDownLink.h"
#include "platform/MaskEdit.h"
#include "rtl/Exceptions.h"

#include <QCursor>
#include <QPoint>
#include <QWidget>

// How a member of the family differs from the pattern.
struct TGridDropDownTraits {
  bool KeepsReturnEscape = false; // answers Return and Escape as special keys itself
  bool CaretAtMouse = false;      // a click that starts editing puts the caret there
  bool WritesVirtual = false;     // sets its text back with the picker's formatting
  bool CalculatesOnReturn = false;
  bool CancelsOnEscape = false; // Escape closes the open window without its changes
  bool ColorKeys = false;       // open: only Tab, Return, Escape; closed also Home; only Return validates
};

template <class TPicker>
class TGridDropDownWrapper : public TPicker {
public:
  // Raises EInvalidCast "Invalid class typecast" without a grid.
  TGridDropDownWrapper(TComponent* AOwner, TGridDropDownHost* AHost, const TGridDropDownTraits& Traits);
  ~TGridDropDownWrapper() override;
  // The value as the picker gives it.
  virtual String WrapperValue() { return TPicker::GetText(); }
  void Detach() { FGrid = nullptr; }

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  bool CMWantSpecialKey(uint16_t Key) override;
  void DoEnter() override;
  void DoExit() override;
  void Change() override;
  // Consumes the navigation keys while the window is open, without ending
  // the edit (the control picker with WantArrows).
  virtual bool KeepsOpenKeys() const { return false; }
  // Puts a cell's text into the editor.
  virtual void SetBack(const String& Value);
  // The text Escape puts back.
  virtual String EscapeText() { return FGrid->GetCurrentCell(); }

  TGridDropDownHost* FGrid;
  TGridDropDownTraits FTraits;
};

template <class TPicker>
TGridDropDownWrapper<TPicker>::TGridDropDownWrapper(TComponent* AOwner, TGridDropDownHost* AHost,
                                                    const TGridDropDownTraits& Traits)
    : TPicker(AOwner), FGrid(AHost), FTraits(Traits)
{
  if (!AHost)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  TPicker::OnDropDownHeaderButtonClick = [this](TObject*, int32_t Index) {
    if (FGrid)
      FGrid->DoHeaderButtonClick(Index);
  };
  TPicker::OnDropDownFooterButtonClick = [this](TObject*, int32_t Index) {
    if (FGrid)
      FGrid->DoFooterButtonClick(Index);
  };
}

template <class TPicker>
TGridDropDownWrapper<TPicker>::~TGridDropDownWrapper() = default;

template <class TPicker>
void TGridDropDownWrapper<TPicker>::SetBack(const String& Value)
{
  if (FTraits.WritesVirtual)
    TPicker::SetText(Value);
  else
    TPicker::SetTextDirect(Value);
}

template <class TPicker>
void TGridDropDownWrapper<TPicker>::KeyDown(uint16_t& Key, TShiftState Shift)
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
    SetBack(EscapeText());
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

template <class TPicker>
void TGridDropDownWrapper<TPicker>::KeyPress(char16_t& Key)
{
  if (FGrid)
    FGrid->DoGridKeyPress(this, Key);
  if (Key == 27 || Key == 13 || Key == 9)
    Key = 0;
  TPicker::KeyPress(Key);
}

template <class TPicker>
bool TGridDropDownWrapper<TPicker>::CMWantSpecialKey(uint16_t Key)
{
  if (TPicker::CMWantSpecialKey(Key))
    return true;
  if (FTraits.KeepsReturnEscape && (Key == VK_RETURN || Key == VK_ESCAPE))
    return true;
  return Key == VK_TAB && FGrid && FGrid->ShouldHandleTab();
}

template <class TPicker>
void TGridDropDownWrapper<TPicker>::DoEnter()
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

template <class TPicker>
void TGridDropDownWrapper<TPicker>::DoExit()
{
  if (FGrid)
    FGrid->HideInplaceEdit();
  TPicker::DoExit();
}

template <class TPicker>
void TGridDropDownWrapper<TPicker>::Change()
{
  TPicker::Change();
  if (!FGrid)
    return;
  // The colour picker reports its text, not its colour's name.
  FGrid->DoEditChange(FTraits.ColorKeys ? TPicker::GetText() : WrapperValue());
}
