/*
 * Adds the grid drop-down to the cell editors a grid can create. A registry object answers for
 * that one kind and passes other calls to the registration it was stacked on, held in Rest. A cell
 * edit runs through it as creation of a hidden editor, SelectCellItem to load the cell's text, and
 * EditorText to read the value back. Without Rest the calls do nothing or answer an empty value.
 */
#include "grid/griddropdown/GridRurGridDropDown.h"

#include "grid/dropdown/GridDropDownsUse.h"

TGridRurGridDropDown::TGridRurGridDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, TGridDropDownTraits{})
{
}

String TGridRurGridDropDown::ClassName() const { return QStringLiteral("TGridRurGridDropDown"); }

namespace {

// Makes and prepares the grid drop-down; every other kind, and what all
// drop-downs share, goes to the registration beneath.
class TGridRurGridDropDownRegistry : public TGridDropDownEditors {
public:
  TGridDropDownEditors* Rest = nullptr;

  TWinControl* CreateEditor(int32_t Kind, TWinControl* Grid, TGridDropDownHost* Host) override
  {
    if (Kind != gdkRurGrid)
      return Rest ? Rest->CreateEditor(Kind, Grid, Host) : nullptr;
    auto* E = new TGridRurGridDropDown(Grid, Host);
    E->SetParent(Grid);
    E->SetVisible(false);
    return E;
  }
  void LoadText(int32_t Kind, TWinControl* Editor, const String& Text) override
  {
    if (Rest)
      Rest->LoadText(Kind, Editor, Text);
  }
  String EditorText(int32_t Kind, TWinControl* Editor) override
  {
    if (auto* E = dynamic_cast<TGridRurGridDropDown*>(Editor))
      return E->WrapperValue();
    return Rest ? Rest->EditorText(Kind, Editor) : String();
  }
  void ShowDropDown(TWinControl* Editor) override
  {
    if (Rest)
      Rest->ShowDropDown(Editor);
  }
  bool DroppedDown(TWinControl* Editor) override { return Rest && Rest->DroppedDown(Editor); }
  void SetEditorEnabled(TWinControl* Editor, bool Value) override
  {
    if (Rest)
      Rest->SetEditorEnabled(Editor, Value);
  }
  TColor SelectedColor(TWinControl* Editor) override { return Rest ? Rest->SelectedColor(Editor) : clNone; }
  void SetSelectedColor(TWinControl* Editor, TColor Value) override
  {
    if (Rest)
      Rest->SetSelectedColor(Editor, Value);
  }
  void ApplyLook(TWinControl* Editor, THeaderAppearance* Header, TFooterAppearance* Footer, TZURStyle Style,
                 const TColorTones& Tones) override
  {
    if (Rest)
      Rest->ApplyLook(Editor, Header, Footer, Style, Tones);
  }
  void ApplyStyle(TWinControl* Editor, TZURStyle Style) override
  {
    if (Rest)
      Rest->ApplyStyle(Editor, Style);
  }
  void ApplyTones(TWinControl* Editor, const TColorTones& Tones) override
  {
    if (Rest)
      Rest->ApplyTones(Editor, Tones);
  }
  void SelectCellItem(int32_t Kind, TWinControl* Editor, const String& Text) override
  {
    // Calls without a kind of their own are told apart by the editor's class, so an editor made by
    // the registration beneath fails this cast and goes there.
    auto* E = dynamic_cast<TGridRurGridDropDown*>(Editor);
    if (!E) {
      if (Rest)
        Rest->SelectCellItem(Kind, Editor, Text);
      return;
    }
    if (TZurEvoderOzod* List = E->GetRurGrid())
      List->SetFixedRowAlways(true);
    E->BeginUpdate();
    E->EndUpdate();
    // The row starts at 0, so an empty cell makes item 0 current, while a text that no item begins
    // with leaves -1. SetItemIndex also rewrites the text, hence the cell's own text is put back
    // last.
    if (E->UseItems()) {
      String Found;
      int32_t Row = 0;
      if (!Text.isEmpty())
        E->LookupInColumn(Text, Found, Row);
      E->SetItemIndex(Row);
    }
    E->SetTextDirect(Text);
  }
  void SetImages(TWinControl* Editor, TCustomImageList* Images) override
  {
    if (Rest)
      Rest->SetImages(Editor, Images);
  }
  int32_t ImageIndex(TWinControl* Editor) override { return Rest ? Rest->ImageIndex(Editor) : -1; }
  void SetImageIndex(TWinControl* Editor, int32_t Value) override
  {
    if (Rest)
      Rest->SetImageIndex(Editor, Value);
  }
  void Detach(TWinControl* Editor) override
  {
    if (auto* E = dynamic_cast<TGridRurGridDropDown*>(Editor))
      E->Detach();
    else if (Rest)
      Rest->Detach(Editor);
  }
};

} // namespace

void UseGridRurGridDropDownEditor()
{
  static TGridRurGridDropDownRegistry Registry;
  UseGridDropDownEditors();
  // Rest must be read before Registry is registered: read afterwards it would be Registry itself,
  // and the forwarding calls would recurse without end. Registry is static because its address is
  // still used after this function returns.
  Registry.Rest = GridDropDownEditors();
  RegisterGridDropDownEditors(&Registry);
}
