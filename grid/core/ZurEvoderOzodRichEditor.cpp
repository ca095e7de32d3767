// Rich text cells: the hidden rich edit that converts their text, and the
// inplace rich editor of edRichEdit cells.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/RurRichEdit.h"

TRurRichEdit* TZurEvoderOzod::GetRichEdit()
{
  if (!FRichEdit) {
    FRichEdit = new TRurRichEdit(this, nullptr);
    FRichEdit->SetParent(this);
    FRichEdit->SetVisible(false);
    FRichEdit->SetBounds(0, 0, 0, 0);
  }
  return FRichEdit;
}

TRurRichEdit* TZurEvoderOzod::EditRichEdit()
{
  if (!FInplaceRichEdit) {
    FInplaceRichEdit = new TRurRichEdit(this, this);
    FInplaceRichEdit->SetGrowsRow(true);
    FInplaceRichEdit->SetParent(this);
    FInplaceRichEdit->SetVisible(false);
    FInplaceRichEdit->OnSelChange = [this](TObject* Sender) { RichSelChange(Sender); };
  }
  return FInplaceRichEdit;
}

void TZurEvoderOzod::CellToRich(int32_t ACol, int32_t ARow, TRurRichEdit* Rich)
{
  Rich->SetRichText(GetCellEx(ACol, ARow));
}

String TZurEvoderOzod::RichToString(TRurRichEdit* Rich)
{
  return ComponentState() & csDestroying ? String() : Rich->RichText();
}

void TZurEvoderOzod::RichToCell(int32_t ACol, int32_t ARow, TRurRichEdit* Rich)
{
  SetCellEx(ACol, ARow, RichToString(Rich));
}

void TZurEvoderOzod::ShowRichEditor(const TRect& R, int32_t RCol, int32_t ARow, TColor Color)
{
  TRurRichEdit* E = EditRichEdit();
  EditMode = true;
  E->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  DoGetEditorProp(RCol, ARow, FEditLink);
  E->Lock();
  CellToRich(RCol, ARow, E);
  if (FNavigation->EditSelectAll())
    E->SelectAll();
  E->Show();
  E->SetEnabled(true);
  E->SetColor(Color);
  if (E->CanFocus())
    E->SetFocus();
  if (FStartEditChar != 0)
    E->PostChar(FStartEditChar);
  E->Unlock();
  FEditCtrl = E;
}

bool TZurEvoderOzod::HideRichEditor(int32_t RCol, int32_t ARow)
{
  if (EditControl != edRichEdit)
    return false;
  if (FInplaceRichEdit) {
    UpdateEditingCell(RCol, ARow, RichToString(FInplaceRichEdit));
    FInplaceRichEdit->SetEnabled(false);
    FInplaceRichEdit->Hide();
  }
  EditMode = false;
  return true;
}
