/*
 * Edits a legend symbol live: the handlers write each change straight into Symbol, with no OK
 * step. The constructor builds the controls before a symbol is known, so the handlers test Symbol
 * first. RefreshSymbol points the form at a symbol and fills the controls, called from InsertForm
 * or from DoShow when Tag is set. PageControl1Change builds the nested editors on demand, and
 * RefreshSymbol points those already built at the new symbol's parts. CreatingForm holds back
 * width and height writes until the first show.
 */
#include "chart/editor/SymbolEditor.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartLegend.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/FormLayout.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

#include <functional>
#include <tuple>

namespace {

[[maybe_unused]] const TClassInfo& SymbolEditorClass = PublishClass<TSymbolEditor>("TSymbolEditor", "TForm");

// The item order is a contract: the handlers cast the index straight to TLegendSymbolSize, and
// RefreshSymbol uses the unit as the index. Reordering the items would store the wrong unit.
TComboFlat* UnitsCombo(TWinControl* Parent, int32_t L, int32_t T)
{
  return MakeListControl<TComboFlat>(Parent, L, T, 80, 21, {"Percent", "Pixels"});
}

} // namespace

TSymbolEditor::TSymbolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Legend Symbol Editor"));
  SetClientWidth(374);
  SetClientHeight(227);
  SetColor(clBtnFace);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabSheet1 = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabSize = AddTabSheet(PageControl1, QStringLiteral("Size"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabGradient = AddTabSheet(PageControl1, QStringLiteral("Gradient"));
  TabShadow = AddTabSheet(PageControl1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl1, QStringLiteral("Emboss"));

  // Only the width and height wait for the first show; the other controls
  // write from creation, and filling them writes back only what the
  // symbol holds.
  TLabel* LCBSymbolPosCaption = MakeLabel(TabSheet1, 8, 12, QStringLiteral("&Position:"));
  CBSymbolPos = MakeListControl<TComboFlat>(TabSheet1, 70, 8, 90, 21, {"Left", "Right"});
  LCBSymbolPosCaption->SetFocusControl(CBSymbolPos);
  CBSymbolPos->OnChange = [this](TObject*) {
    // An index below 0 means no item is chosen; cast to the enum it would be no valid position, so
    // nothing is written.
    if (Symbol && CBSymbolPos->ItemIndex() >= 0)
      Symbol->SetPosition(static_cast<TLegendSymbolPosition>(CBSymbolPos->ItemIndex()));
  };
  struct TBox {
    const char* Caption;
    TCheckBox** Box;
    void (TLegendSymbol::*Set)(bool);
  };
  // Each row ties a caption to the field that receives the box and the setter its click calls. The
  // boxes stand 22 pixels apart, at Y = 40, 62, 84 and 106.
  const TBox Boxes[] = {{"&Continuous", &CBContinuous, &TLegendSymbol::SetContinuous},
                        {"&Visible", &CBVisible, &TLegendSymbol::SetVisible},
                        {"&Default border", &CBSymPen, &TLegendSymbol::SetDefaultPen},
                        {"Use &Images", &CBImages, &TLegendSymbol::SetUseImages}};
  int32_t Y = 40;
  for (const TBox& B : Boxes) {
    TCheckBox* C = MakeControl<TCheckBox>(TabSheet1, 8, Y, 140, 17, QString::fromLatin1(B.Caption));
    // The setter is copied out because Boxes is gone once the constructor returns, while the click
    // handler lives on with the check box.
    const auto Set = B.Set;
    C->OnClick = [this, C, Set](TObject*) {
      if (Symbol)
        // Through std::invoke: GCC 12 with the sanitizers miscompiles "->*" here.
        std::invoke(Set, Symbol, C->Checked());
    };
    *B.Box = C;
    Y += 22;
  }

  TLabel* LSEColWiCaption = MakeLabel(TabSize, 8, 12, QStringLiteral("&Width:"));
  std::tie(SEColWi, UDColWi) = MakeEditUpDown(TabSize, 60, 8, 50);
  LSEColWiCaption->SetFocusControl(SEColWi);
  UDColWi->SetIncrement(5);
  SEColWi->OnChange = [this](TObject*) {
    // CreatingForm starts out true, so text set while the edit and its up-down are built or first
    // filled never reaches the symbol as a width.
    if (Symbol && !CreatingForm)
      Symbol->SetWidth(TypedUpDownValue(SEColWi, UDColWi));
  };
  CBColWUnits = UnitsCombo(TabSize, 140, 8);
  CBColWUnits->OnChange = [this](TObject*) {
    if (Symbol && CBColWUnits->ItemIndex() >= 0)
      Symbol->SetWidthUnits(static_cast<TLegendSymbolSize>(CBColWUnits->ItemIndex()));
  };
  TLabel* LSEColHeCaption = MakeLabel(TabSize, 8, 42, QStringLiteral("&Height:"));
  std::tie(SEColHe, UDColHe) = MakeEditUpDown(TabSize, 60, 38, 50);
  LSEColHeCaption->SetFocusControl(SEColHe);
  UDColHe->SetIncrement(5);
  SEColHe->OnChange = [this](TObject*) {
    if (Symbol && !CreatingForm)
      Symbol->SetHeight(TypedUpDownValue(SEColHe, UDColHe));
  };
  CBColHUnits = UnitsCombo(TabSize, 140, 38);
  CBColHUnits->OnChange = [this](TObject*) {
    if (Symbol && CBColHUnits->ItemIndex() >= 0)
      Symbol->SetHeightUnits(static_cast<TLegendSymbolSize>(CBColHUnits->ItemIndex()));
  };
  CBSquared = MakeControl<TCheckBox>(TabSize, 8, 70, 100, 17, QStringLiteral("&Squared"));
  CBSquared->OnClick = [this](TObject*) {
    if (Symbol)
      Symbol->SetSquared(CBSquared->Checked());
  };
  PageControl1->SetActivePage(TabSheet1);
}

TSymbolEditor::~TSymbolEditor() = default;

String TSymbolEditor::ClassName() const { return QStringLiteral("TSymbolEditor"); }

TSymbolEditor* TSymbolEditor::InsertForm(TLegendSymbol* ASymbol, TWinControl* AParent)
{
  // The form belongs to AParent's owner, not to AParent itself, so AParent must not be null. Tag
  // is not set here, so DoShow keeps the symbol given now.
  auto* E = new TSymbolEditor(AParent->Owner());
  E->SetAlign(alClient);
  E->RefreshSymbol(ASymbol);
  AddFormTo(E, AParent);
  return E;
}

void TSymbolEditor::RefreshSymbol(TLegendSymbol* ASymbol)
{
  if (!ASymbol)
    return;
  // Set before the controls are filled: handlers that fire meanwhile then write the new symbol's
  // own values back to it. Set afterwards, they would write them into the symbol edited before.
  Symbol = ASymbol;
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  CBSymbolPos->SetItemIndex(ASymbol->Position());
  CBContinuous->SetChecked(ASymbol->Continuous());
  CBVisible->SetChecked(ASymbol->Visible());
  CBSymPen->SetChecked(ASymbol->DefaultPen());
  CBImages->SetChecked(ASymbol->UseImages());
  UDColWi->SetPosition(ASymbol->Width());
  CBColWUnits->SetItemIndex(ASymbol->WidthUnits());
  UDColHe->SetPosition(ASymbol->Height());
  CBColHUnits->SetItemIndex(ASymbol->HeightUnits());
  CBSquared->SetChecked(ASymbol->Squared());
  // A nested editor exists only once its tab was visited. Those not built yet need nothing here,
  // as PageControl1Change takes the part from the current Symbol.
  if (IBorderEditor)
    IBorderEditor->RefreshPen(ASymbol->Pen());
  if (IGradientEditor)
    IGradientEditor->RefreshGradient(ASymbol->Gradient());
  if (IShadowEditor)
    IShadowEditor->RefreshControls(ASymbol->Shadow());
  if (IEmbossEditor)
    IEmbossEditor->RefreshControls(ASymbol->Emboss());
}

// Builds at most one editor per call, and each only once, since its pointer is tested first.
// Without a symbol the sheet stays blank until a later page change finds one.
void TSymbolEditor::PageControl1Change()
{
  if (!Symbol)
    return;
  TTabSheet* P = PageControl1->ActivePage();
  if (P == TabBorder && !IBorderEditor)
    IBorderEditor = TPenDialog::InsertForm(Symbol->Pen(), TabBorder);
  else if (P == TabGradient && !IGradientEditor)
    IGradientEditor = TZuzGradientEditor::InsertForm(Symbol->Gradient(), TabGradient);
  else if (P == TabShadow && !IShadowEditor)
    IShadowEditor = TZuzShadowEditor::InsertForm(Symbol->Shadow(), TabShadow);
  else if (P == TabEmboss && !IEmbossEditor)
    IEmbossEditor = TZuzShadowEditor::InsertForm(Symbol->Emboss(), TabEmboss);
}

void TSymbolEditor::DoShow()
{
  if (Tag())
    RefreshSymbol(EditedObject<TLegendSymbol>(this));
  // From here on, typed widths and heights reach the symbol. This comes after the refresh, so the
  // first filling still runs with the flag set.
  CreatingForm = false;
  ZuzTranslateControl(this);
  TForm::DoShow();
}
