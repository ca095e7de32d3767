// The drop-down editors of the grid's cells, from the library that
// registers them: made on first use, shown over a cell with its value,
// written back when put away.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/ControlLook.h"
#include "grid/edit/GridDropDownLink.h"
#include "platform/MaskEdit.h"
#include "rtl/Numbers.h"

static_assert(static_cast<int32_t>(gdkTrackbar) == static_cast<int32_t>(edTrackbarDropDown) &&
                  static_cast<int32_t>(gdkRurGrid) == static_cast<int32_t>(edRurGridDropDown) &&
                  static_cast<int32_t>(gdkControl) == static_cast<int32_t>(edControlDropDown),
              "the drop-down kinds are numbered as the editor kinds");

// The grid as its drop-down editors see it.
class TGridDropDownHostOf : public TGridDropDownHost {
public:
  explicit TGridDropDownHostOf(TZurEvoderOzod* AGrid) : G(AGrid) {}
  TWinControl* GridControl() override { return G; }
  int32_t Col() override { return G->Col(); }
  int32_t Row() override { return G->Row(); }
  String GetCurrentCell() override { return G->GetCurrentCell(); }
  void SetCurrentCell(const String& Value) override { G->SetCurrentCell(Value); }
  bool ValidateCell(const String& Value) override { return G->ValidateCell(Value); }
  String NewCellText() override { return G->FNewCellText; }
  void HideInplaceEdit() override { G->HideInplaceEdit(); }
  void ShowInplaceEdit() override { G->ShowInplaceEdit(); }
  void FocusGrid() override { G->FocusEditGrid(); }
  bool TabEdit(bool Backward) override { return G->TabEdit(Backward); }
  bool ShouldHandleTab() override { return G->ShouldHandleTab(); }
  bool TabsMove() override { return G->Options() & GridOptionBit(goTabs); }
  void DoneInplaceEdit(uint16_t Key, TShiftState Shift) override { G->DoneInplaceEdit(Key, Shift); }
  bool ReopenAfterEnter() override { return G->Navigation()->AdvanceOnEnter() && G->Navigation()->AdvanceAutoEdit(); }
  void DoGridKeyPress(TObject* Sender, char16_t& Key) override { G->DoGridKeyPress(Sender, Key); }
  void DoEditChange(const String& Value) override { G->DoEditChange(G->Col(), G->Row(), Value); }
  bool MouseStarted() override { return G->LButFlg; }
  void TakeMouseStart() override { G->LButFlg = false; }
  void DoHeaderButtonClick(int32_t ButtonIndex) override { G->DoHeaderButtonClick(G, ButtonIndex); }
  void DoFooterButtonClick(int32_t ButtonIndex) override { G->DoFooterButtonClick(G, ButtonIndex); }
  void DoColorSelect(TColor Color, const String& Value) override
  {
    if (G->OnColorSelect)
      G->OnColorSelect(G, G->Col(), G->Row(), Color, Value);
  }
  void DoImageSelect(int32_t Index) override
  {
    if (G->OnImageSelect)
      G->OnImageSelect(G, G->Col(), G->Row(), Index);
  }
  void DoMemoChanged(TWinControl* Editor) override { G->DoMemoChanged(Editor); }

private:
  TZurEvoderOzod* G;
};

TWinControl* TZurEvoderOzod::DropDownEditor(TEditorType Kind)
{
  if (!IsDropDownKind(Kind))
    return nullptr;
  TWinControl*& E = FDropDownEditors[static_cast<size_t>(Kind - edTrackbarDropDown)];
  if (!E)
    if (TGridDropDownEditors* Editors = GridDropDownEditors()) {
      if (!FDropDownHost)
        FDropDownHost = std::make_unique<TGridDropDownHostOf>(this);
      E = Editors->CreateEditor(Kind, this, FDropDownHost.get());
      FDropDownMaker = Editors;
    }
  return E;
}

void TZurEvoderOzod::ShowDropDownEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridDropDownEditors* Editors = GridDropDownEditors();
  TWinControl* E = DropDownEditor(EditControl);
  EditMode = true;
  if (!Editors || !E)
    return;
  const TEditorType Kind = EditControl;
  Editors->ApplyLook(E, FControlLook->DropDownHeader(), FControlLook->DropDownFooter(), FStyle, FTones);
  if (Kind == edTimePickerDropDown || Kind == edDetailDropDown || Kind == edGridDropDown || Kind == edRurGridDropDown ||
      Kind == edControlDropDown)
    Editors->SetEditorEnabled(E, true);
  DoGetEditorProp(RCol, ARow, FEditLink);
  E->SetBounds(R.Left, R.Top, 0, 0);
  E->SetEnabled(true);
  if (auto* M = dynamic_cast<TCustomMaskEdit*>(E))
    M->SetBorderStyle(bsNone);
  E->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  const TCellGraphic* Graphic = GetCellGraphic(RCol, ARow);
  const TCellType Shown = Graphic ? Graphic->CellType() : ctEmpty;
  if (Kind == edColorPickerDropDown) {
    const TColor C = Shown == ctShape ? static_cast<TColor>(Graphic->CellIndex()) : Colors(RCol, ARow);
    Editors->SetSelectedColor(E, C == clNone ? this->Color() : C);
  } else if (Kind == edImagePickerDropDown && (Shown == ctImageList || Shown == ctDataImage)) {
    Editors->SetImages(E, FGridImages);
    int32_t Index = -1;
    if (Shown == ctImageList)
      Index = Graphic->CellIndex();
    else if (!TryStrToInt(Text.trimmed(), Index))
      Index = -1;
    Editors->SetImageIndex(E, Index);
  } else {
    Editors->LoadText(Kind, E, Text);
    if (Kind == edGridDropDown || Kind == edRurGridDropDown)
      Editors->SelectCellItem(Kind, E, Text);
  }
  if (Kind != edColorPickerDropDown && Kind != edImagePickerDropDown)
    E->SetColor(Color);
  E->Show();
  if (E->CanFocus())
    E->SetFocus();
  if (Kind == edDetailDropDown)
    Editors->SelectCellItem(Kind, E, Text);
  if (Kind == edMemoDropDown)
    if (auto* M = dynamic_cast<TCustomEdit*>(E)) {
      M->SetSelStart(0);
      M->SetSelLength(0);
    }
  // The list picker is open before the first key reaches it.
  const bool Drops = FMouseActions->DirectComboDrop();
  if (Drops && Kind == edGridDropDown)
    Editors->ShowDropDown(E);
  if (FStartEditChar != 0)
    E->PostChar(FStartEditChar);
  if (Drops && Kind != edGridDropDown)
    Editors->ShowDropDown(E);
  FEditCtrl = E;
}

bool TZurEvoderOzod::HideDropDownEditor(int32_t RCol, int32_t ARow)
{
  if (!IsDropDownKind(EditControl))
    return false;
  TGridDropDownEditors* Editors = GridDropDownEditors();
  TWinControl* E = FDropDownEditors[static_cast<size_t>(EditControl - edTrackbarDropDown)];
  if (!EditMode || !Editors || !E)
    return true;
  EditMode = false;
  String Value = Editors->EditorText(EditControl, E);
  const TCellGraphic* Graphic = GetCellGraphic(RCol, ARow);
  const TCellType Shown = Graphic ? Graphic->CellType() : ctEmpty;
  if (EditControl == edColorPickerDropDown) {
    TColor C = Editors->SelectedColor(E);
    if (OnColorSelected)
      OnColorSelected(this, Col(), Row(), C, Value);
    UpdateEditingCell(RCol, ARow, Value);
    if (Shown == ctShape)
      SetShapeColor(RCol, ARow, C);
    else
      SetColors(RCol, ARow, C);
  } else if (EditControl == edImagePickerDropDown && (Shown == ctImageList || Shown == ctDataImage)) {
    int32_t Index = Editors->ImageIndex(E);
    if (OnImageSelected)
      OnImageSelected(this, Col(), Row(), Index);
    if (Shown == ctImageList) {
      UpdateEditingCell(RCol, ARow, Value);
      SetImageIdx(RCol, ARow, Index);
    } else {
      UpdateEditingCell(RCol, ARow, IntToStr(Index));
    }
  } else {
    UpdateEditingCell(RCol, ARow, Value);
  }
  E->Hide();
  E->SetEnabled(false);
  return true;
}

void TZurEvoderOzod::DoMemoChanged(TObject* Sender)
{
  TGridDropDownEditors* Editors = GridDropDownEditors();
  auto* E = dynamic_cast<TWinControl*>(Sender);
  if (!Editors || !E || !EditMode || EditControl != edMemoDropDown || E != DropDownEditor(edMemoDropDown))
    return;
  SetEditText(Col(), Row(), Editors->EditorText(edMemoDropDown, E));
}

void TZurEvoderOzod::DoHeaderButtonClick(TObject* Sender, int32_t ButtonIndex)
{
  (void)Sender;
  if (OnDropDownHeaderButtonClick)
    OnDropDownHeaderButtonClick(this, Col(), Row(), ButtonIndex);
}

void TZurEvoderOzod::DoFooterButtonClick(TObject* Sender, int32_t ButtonIndex)
{
  (void)Sender;
  if (OnDropDownFooterButtonClick)
    OnDropDownFooterButtonClick(this, Col(), Row(), ButtonIndex);
}
