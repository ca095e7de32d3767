// Rich text cells: the hidden rich edit that converts their text (the
// inplace rich editor of edRichEdit cells is one of the cell editors).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/RurRichEdit.h"

#include <QWidget>

void TZurEvoderOzod::SetTranspWindow(TWinControl* Window)
{
  if (QWidget* W = Window ? Window->Handle() : nullptr)
    W->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TRurRichEdit* TZurEvoderOzod::GetRichEdit()
{
  if (!FRichEdit) {
    FRichEdit = new TRurRichEdit(this, nullptr);
    FRichEdit->SetParent(this);
    FRichEdit->SetVisible(false);
    FRichEdit->SetBounds(0, 0, 0, 0);
    // The converter never takes the mouse from the cells.
    SetTranspWindow(FRichEdit);
  }
  return FRichEdit;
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
