// The grid as the drop-down editors of its cells see it (the editors
// themselves are its cell editors' part), and their header and footer
// buttons' events.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridDropDownLink.h"

// The grid as its drop-down editors see it.
class TGridDropDownHostOf : public TGridDropDownHost {
public:
  explicit TGridDropDownHostOf(TZurEvoderOzod* AGrid) : G(AGrid) {}
  TWinControl* GridControl() override { return G; }
  int32_t Col() override { return G->Col(); }
  int32_t Row() override { return G->Row(); }
  // With virtual cells on, this yields the display text; otherwise it is the stored text, and both
  // are read from the base cell when the current one is merged.
  String GetCurrentCell() override { return G->GetCurrentCell(); }
  // The grid remaps its display column to the real one before writing, so editors need not know
  // about hidden columns.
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
  // Both settings must be on: advancing without automatic editing moves the cursor but opens no
  // new editor.
  bool ReopenAfterEnter() override { return G->Navigation()->AdvanceOnEnter() && G->Navigation()->AdvanceAutoEdit(); }
  void DoGridKeyPress(TObject* Sender, char16_t& Key) override { G->DoGridKeyPress(Sender, Key); }
  // The column goes out as the grid's Col(), a display column; it is not remapped for the event.
  void DoEditChange(const String& Value) override { G->DoEditChange(G->Col(), G->Row(), Value); }
  bool MouseStarted() override { return G->LButFlg; }
  // Clears the flag that MouseStarted reads, so the same mouse start is not answered twice.
  void TakeMouseStart() override { G->LButFlg = false; }
  void DoHeaderButtonClick(int32_t ButtonIndex) override { G->DoHeaderButtonClick(G, ButtonIndex); }
  void DoFooterButtonClick(int32_t ButtonIndex) override { G->DoFooterButtonClick(G, ButtonIndex); }
  void DoColorSelect(TColor Color, const String& Value) override { G->DoColorSelect(Color, Value); }
  void DoImageSelect(int32_t Index) override { G->DoImageSelect(Index); }
  void DoMemoChanged(TWinControl* Editor) override { G->DoMemoChanged(Editor); }

private:
  // Not owned: the grid owns this host through FDropDownHost, so the host must not delete it.
  TZurEvoderOzod* G;
};

// The host is made on the first call and reused afterwards; callers get a reference and must not
// keep it beyond the grid's life.
TGridDropDownHost& TZurEvoderOzod::DropDownHost()
{
  if (!FDropDownHost)
    FDropDownHost = std::make_unique<TGridDropDownHostOf>(this);
  return *FDropDownHost;
}

// Sender is ignored: handlers receive the grid itself, with the cell current at the time of the
// click.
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
