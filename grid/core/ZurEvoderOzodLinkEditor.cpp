// edCustom cells: the application's editor, driven through the grid's
// editor link, inplace or on its popup form; the grid's version and the
// column dragged out of a column chooser.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/ControlLook.h"
#include "grid/core/EditLink.h"
#include "platform/Forms.h"

void TZurEvoderOzod::SetEditLink(TEditLink* Value)
{
  FEditLink = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TZurEvoderOzod::ShowLinkEditor(const TRect& R, int32_t RCol, int32_t ARow, TColor Color, TFont* Font)
{
  TEditLink* L = FEditLink;
  EditMode = true;
  if (!L)
    return;
  L->SetGrid(this);
  L->SetEditCell(TPoint{RCol, ARow});
  if (L->EditStyle() == esPopup) {
    if (L->AutoPopupWidth())
      L->SetPopupWidth(R.Width());
    TForm* F = L->MakePopupForm();
    const TPoint At = L->PopupLeft() == -1 || L->PopupTop() == -1 ? ClientToScreen(TPoint{R.Left, R.Top})
                                                                  : TPoint{L->PopupLeft(), L->PopupTop()};
    F->SetBounds(At.X, At.Y, L->PopupWidth(), L->PopupHeight());
    F->Show();
    F->SetBounds(At.X, At.Y, L->PopupWidth(), L->PopupHeight());
    L->CreateEditor(F);
    L->SetRect(TRect{0, 0, L->PopupWidth(), L->PopupHeight()});
  } else {
    L->CreateEditor(this);
    L->SetRect(R);
  }
  L->SetVisible(true);
  L->SetCellProps(Color, Font);
  L->SetProperties();
  DoGetEditorProp(RCol, ARow, L);
  const bool Tags = EditWithTags();
  if (L->WantHTML())
    SetEditWithTags(true);
  const String Text = GetEditText(Col(), Row());
  SetEditWithTags(Tags);
  L->SetEditorValue(Text);
  L->SetFocus(true);
  FEditActive = true;
  TWinControl* C = L->GetEditControl();
  if (FStartEditChar != 0 && C)
    C->PostChar(FStartEditChar);
  FEditCtrl = C;
}

bool TZurEvoderOzod::HideLinkEditor(int32_t RCol, int32_t ARow)
{
  if (EditControl != edCustom)
    return false;
  // An editor always shown in its cells: the cell's kind is asked again.
  if (FControlLook->DropDownAlwaysVisible())
    GetStaticCellEditor(RCol, ARow, EditControl);
  if (FEditLink) {
    UpdateEditingCell(RCol, ARow, FEditLink->GetEditorValue());
    if (FEditLink->EditStyle() != esPopup)
      FEditLink->SetVisible(false);
    FEditLink->RestoreWinProc();
    EditMode = false;
  }
  return true;
}

// ---------------------------------------------------------------- version and column drags

int32_t TZurEvoderOzod::GetVersionNr()
{
  constexpr int32_t Major = 8, Minor = 4, Release = 0, Build = 3;
  return (Major << 24) + (Minor << 16) + (Release << 8) + Build;
}

String TZurEvoderOzod::GetVersionString()
{
  const auto V = static_cast<uint32_t>(GetVersionNr());
  return QStringLiteral("%1.%2.%3.%4 Sep, 2018").arg(V >> 24).arg((V >> 16) & 0xFF).arg((V >> 8) & 0xFF).arg(V & 0xFF);
}

void TZurEvoderOzod::OleColumnDragStart(int32_t ACol, int32_t AIndex, TObject* AList)
{
  FOleDragCol = ACol;
  FOleDragIndex = AIndex;
  FOleDragList = AList;
}
