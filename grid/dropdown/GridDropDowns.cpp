/*
 * Makes the library's drop-down pickers usable as cell editors of the grid and hands the grid one
 * registry object to create and drive them. Each picker's constructor builds a set of traits, and
 * the wrapper template reads them while it handles keys, focus and text. The registry takes plain
 * controls and finds the picker behind them by a cast, so most calls on a control of another class
 * change nothing or return a neutral value. Edits travel back through the host pointer FGrid,
 * which is null after Detach; from then on a picker reports nothing to the grid.
 */
#include "grid/dropdown/GridDropDowns.h"

#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

// ---------------------------------------------------------------- the family

namespace {

// Sets the two flags given and leaves the others false. Pickers that need a further trait switch
// it on in the lambda that builds their constructor argument.
TGridDropDownTraits GridDropDownTraitsOf(bool KeepsReturnEscape, bool CaretAtMouse)
{
  TGridDropDownTraits T;
  T.KeepsReturnEscape = KeepsReturnEscape;
  T.CaretAtMouse = CaretAtMouse;
  return T;
}

} // namespace

// The traits come from a lambda called in the initialiser, because the base class needs them
// before this body runs. WritesVirtual makes SetBack use SetText instead of SetTextDirect, so a
// restored value takes the picker's formatting.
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

// The list's text ends in a line break that the cell must not store, so one CR LF is cut off: "a",
// "b" arrives as "a\r\nb\r\n" and leaves as "a\r\nb". Just one pair goes, so an empty last line
// survives.
String TGridMemoDropDown::WrapperValue()
{
  String S = GetMemoText()->Text();
  if (S.endsWith(QStringLiteral("\r\n")))
    S.chop(2);
  return S;
}

// Splits the value into lines and fills the memo with them. Both Change methods test FGrid, so
// with the pointer cleared the fill reaches neither DoEditChange nor DoMemoChanged.
void TGridMemoDropDown::SetBack(const String& Value)
{
  // Filling the memo is no edit of the cell.
  TGridDropDownHost* Grid = FGrid;
  FGrid = nullptr;
  // Puts the pointer back on every way out, an exception included; otherwise the editor would stay
  // cut off from its grid.
  const auto Reattach = qScopeGuard([this, Grid] { FGrid = Grid; });
  TStringList Lines;
  Lines.SetText(Value);
  SetMemoText(&Lines);
  // An empty value yields no line at all, so the edit's own text is cleared explicitly.
  if (Lines.Count() == 0)
    SetTextDirect(String());
}

// The base reports the joined text through DoEditChange first, and the memo notice follows. FGrid
// is tested again because the base returns normally when it is null.
void TGridMemoDropDown::Change()
{
  TGridDropDownWrapper::Change();
  if (FGrid)
    FGrid->DoMemoChanged(this);
}

// CalculatesOnReturn runs CalcResult before Return reads the value, so the grid stores and
// validates what the calculation left in the editor.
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

// CancelsOnEscape closes an open window with HideDropDown(true) before the cell's text is put
// back, so changes made in the window are dropped first.
TGridGridDropDown::TGridGridDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, [] {
        TGridDropDownTraits T = GridDropDownTraitsOf(false, false);
        T.CancelsOnEscape = true;
        return T;
      }())
{
}

String TGridGridDropDown::ClassName() const { return QStringLiteral("TGridGridDropDown"); }

// With ColorKeys the arrows, the page keys and End stay with the picker while its window is open.
// Up and Down do not validate, open or closed; Return does.
TGridColorDropDown::TGridColorDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, [] {
        TGridDropDownTraits T = GridDropDownTraitsOf(true, false);
        T.ColorKeys = true;
        return T;
      }())
{
  AddDefaultColors();
  // FGrid is read when a colour is chosen, not when the handler is set, so a choice made after
  // Detach is reported to nobody.
  OnSelect = [this](TObject*) {
    if (FGrid)
      FGrid->DoColorSelect(SelectedColor(), SelectedColorText());
  };
}

String TGridColorDropDown::ClassName() const { return QStringLiteral("TGridColorDropDown"); }

TGridImageDropDown::TGridImageDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, GridDropDownTraitsOf(false, false))
{
  // Reports the image index, not the item's position in the list. As with the colours, a detached
  // editor stays silent.
  OnSelect = [this](TObject*) {
    if (FGrid)
      FGrid->DoImageSelect(GetImageIndex());
  };
}

String TGridImageDropDown::ClassName() const { return QStringLiteral("TGridImageDropDown"); }

TGridControlDropDown::TGridControlDropDown(TComponent* AOwner, TGridDropDownHost* AHost)
    : TGridDropDownWrapper(AOwner, AHost, GridDropDownTraitsOf(false, false))
{
}

String TGridControlDropDown::ClassName() const { return QStringLiteral("TGridControlDropDown"); }

// ---------------------------------------------------------------- registration

namespace {

// Holds no state of its own, so one object can serve several grids. A new kind of editor needs a
// case in CreateEditor and a branch in Detach.
class TGridDropDownRegistry : public TGridDropDownEditors {
public:
  // The grid becomes both owner and parent of the editor, and the registry keeps no reference to
  // it. Host must not be null, since the wrapper's constructor throws then. An unknown kind gives
  // null.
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
    // The editor starts hidden; the caller has to load the cell's value and show it.
    E->SetVisible(false);
    return E;
  }

  // Kind must be the one the editor was created with, because the trackbar branch casts without a
  // check. Trackbar text is trimmed and parsed: " 12 " gives position 12, "abc" gives 0.
  void LoadText(int32_t Kind, TWinControl* Editor, const String& Text) override
  {
    if (Kind == gdkTrackbar) {
      int32_t V = 0;
      static_cast<TRurTrackBarDropDown*>(Editor)->SetPosition(TryStrToInt(Text.trimmed(), V) ? V : 0);
      return;
    }
    // The memo is tested first because it is a TRurCustomDropDown too. LoadCellText also remembers
    // the text that Escape restores, which SetTextDirect would not do.
    if (auto* M = dynamic_cast<TGridMemoDropDown*>(Editor))
      M->LoadCellText(Text);
    else if (auto* D = dynamic_cast<TRurCustomDropDown*>(Editor))
      D->SetTextDirect(Text);
  }

  // The colour picker and the memo come before the general case, since their cell value is not
  // what GetText is asked for: one gives the selected colour's text, the other its joined lines.
  String EditorText(int32_t Kind, TWinControl* Editor) override
  {
    (void)Kind;
    if (auto* C = dynamic_cast<TGridColorDropDown*>(Editor))
      return C->SelectedColorText();
    if (auto* M = dynamic_cast<TGridMemoDropDown*>(Editor))
      return M->WrapperValue();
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

  // Takes any colour picker, not just the grid's wrapper; another control gives clNone.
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

  void ApplyLook(TWinControl* Editor, THeaderAppearance* Header, TFooterAppearance* Footer, TZURStyle Style,
                 const TColorTones& Tones) override
  {
    auto* D = dynamic_cast<TRurCustomDropDown*>(Editor);
    if (!D)
      return;
    // The tones come last, after the style, so that tones the grid does have replace the colours
    // the style brought along.
    D->SetDropDownFooter(Footer);
    D->SetDropDownHeader(Header);
    D->SetComponentStyle(Style);
    // Tones the grid was never given would paint the buttons in no colour
    // at all; the style's own colours stay then.
    if (Tones.Background.BrushColor != clNone)
      D->SetColorTones(Tones);
  }

  void ApplyStyle(TWinControl* Editor, TZURStyle Style) override
  {
    if (auto* D = dynamic_cast<TRurCustomDropDown*>(Editor))
      D->SetComponentStyle(Style);
  }

  // Passes the tones on as they are, without the test for an unset brush colour that ApplyLook
  // makes.
  void ApplyTones(TWinControl* Editor, const TColorTones& Tones) override
  {
    if (auto* D = dynamic_cast<TRurCustomDropDown*>(Editor))
      D->SetColorTones(Tones);
  }

  // Brings the picker's selected item in line with the cell. The editor's text must be loaded
  // before, because the detail picker is matched by its own text and not by Text.
  void SelectCellItem(int32_t Kind, TWinControl* Editor, const String& Text) override
  {
    if (Kind == gdkDetail) {
      auto* D = dynamic_cast<TRurDetailDropDown*>(Editor);
      if (!D)
        return;
      const String Caption = D->GetText();
      // The first of several equal captions wins; without a match the selection stays as it was.
      for (int32_t I = 0; I < D->Items()->Count(); ++I)
        if (D->Items()->Items(I)->Caption() == Caption) {
          D->SetItemIndex(I);
          return;
        }
      return;
    }
    if (Kind == gdkGrid)
      if (auto* M = dynamic_cast<TRurMultiColumnDropDown*>(Editor)) {
        M->BeginUpdate();
        M->EndUpdate();
        // An empty cell selects item 0. The text is written afterwards, so the editor ends with
        // the cell's own text, here an empty one, whatever the selection put there.
        M->SetItemIndex(Text.isEmpty() ? 0 : M->GetItemIndex(Text));
        M->SetTextDirect(Text);
      }
  }

  void SetImages(TWinControl* Editor, TCustomImageList* Images) override
  {
    auto* P = dynamic_cast<TRurImagePickerDropDown*>(Editor);
    if (!P)
      return;
    // Items are made from the image list just while the picker has none, so items set up earlier
    // are kept and a repeated call adds no duplicates.
    P->SetImages(Images);
    if (P->Items()->Count() == 0)
      P->AddImagesFromImageList();
  }

  int32_t ImageIndex(TWinControl* Editor) override
  {
    auto* P = dynamic_cast<TRurImagePickerDropDown*>(Editor);
    return P ? P->GetImageIndex() : -1;
  }

  void SetImageIndex(TWinControl* Editor, int32_t Value) override
  {
    auto* P = dynamic_cast<TRurImagePickerDropDown*>(Editor);
    if (!P)
      return;
    // The index is read back after setting it, so the caption is fetched through ItemIndex just
    // when the picker reports an image.
    P->SetImageIndex(Value);
    // An item without an image shows no caption: the cell gets no image.
    P->SetTextDirect(P->GetImageIndex() != -1 ? P->Items()->GetItem(P->ItemIndex())->Caption() : String());
  }

  // The wrappers are instances of a template and share no base class that has Detach, so each
  // class needs its own cast.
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
  // Built on the first call and kept until the program ends, so the registered pointer stays valid
  // while grids use it. A repeated call registers the same object again.
  static TGridDropDownRegistry Registry;
  RegisterGridDropDownEditors(&Registry);
}
