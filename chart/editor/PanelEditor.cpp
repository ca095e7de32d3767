/*
 * Builds the pages that edit a panel and moves values both ways between the panel and the
 * controls. RefreshPanel reads the panel into the controls with Changing set, and the control
 * handlers return without writing while it is set. ThePanel is the panel being edited and may be
 * null, so handlers test it first. The gradient, shadow, emboss, image and border editors are
 * built by PageControl1Change when their sheet is first opened, and PointEditorsAtPanel hands them
 * the parts of whatever panel is current. When the panel is freed, Notification drops these
 * editors and the page stays usable without a panel.
 */
#include "chart/editor/PanelEditor.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/BackImage.h"
#include "chart/core/CustomZuzPanelExtended.h"
#include "chart/core/ZuzUnits.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/SmallEditors.h"
#include "platform/Bitmap.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <algorithm>

namespace PanelEditorLocal {

// Margins in percent of the panel: two opposite ones must leave room.
constexpr int32_t PercentLimit = 100;
// The margin range in pixels.
constexpr int32_t PixelLimit = 2000;

} // namespace PanelEditorLocal

using namespace PanelEditorLocal;

TFormZuzPanel::TFormZuzPanel(TComponent* AOwner, TCustomZuzPanelExtended* APanel) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Panel Editor"));
  SetClientWidth(420);
  SetClientHeight(300);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->SetHotTrack(true);
  TabBack = AddTabSheet(PageControl1, QStringLiteral("Color"));
  TabBorders = AddTabSheet(PageControl1, QStringLiteral("Borders"));
  TabMargins = AddTabSheet(PageControl1, QStringLiteral("Margins"));
  TabGradient = AddTabSheet(PageControl1, QStringLiteral("Gradient"));
  TabShadow = AddTabSheet(PageControl1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl1, QStringLiteral("Emboss"));
  TabImage = AddTabSheet(PageControl1, QStringLiteral("Image"));
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  MakeColorTab();
  MakeBordersTab();
  MakeMarginsTab();
  PanelBackImage = MakeEdgePanel(this, TabImage, alTop, 28);
  // Set only once PanelBackImage exists, since PlaceImageEditor measures from that panel as soon
  // as there is an image editor.
  TabImage->OnResize = [this](TObject*) { PlaceImageEditor(); };
  CBImageInside = MakeControl<TCheckBox>(PanelBackImage, 8, 5, 160, 19, QStringLiteral("Back Image I&nside"));
  // Unlike the round, bevel size and margin controls, the box writes also
  // while the page is not showing.
  CBImageInside->OnClick = [this](TObject*) {
    if (ThePanel && !Changing)
      ThePanel->SetBackImageInside(CBImageInside->Checked());
  };
  // Comes after the tabs are made: while they are built ThePanel is still null, so a change event
  // raised by a control's starting value finds no panel to write to.
  SetReference(ThePanel, APanel);
  Changing = false;
  PageControl1->SetActivePage(TabBack);
}

// Acts only when the freed component is the panel being edited. The embedded editors go first,
// then their pointers are cleared: PageControl1Change builds an editor only where the pointer is
// null, and PointEditorsAtPanel calls every one that is not.
void TFormZuzPanel::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, ThePanel, AComponent, Operation))
    return;
  DropEmbeddedParts(this);
  FGradientEditor = nullptr;
  FShadowEditor = nullptr;
  FEmbossEditor = nullptr;
  FImageEditor = nullptr;
  IBorderEditor = nullptr;
}

TFormZuzPanel::~TFormZuzPanel() = default;

String TFormZuzPanel::ClassName() const { return QStringLiteral("TFormZuzPanel"); }

TFormZuzPanel* TFormZuzPanel::InsertAt(TComponent* AOwner, TWinControl* AParent, TCustomZuzPanelExtended* APanel)
{
  auto* F = new TFormZuzPanel(AOwner, APanel);
  F->SetAlign(alClient);
  ZuzTranslateControl(F);
  AddFormTo(F, AParent);
  return F;
}

void TFormZuzPanel::MakeColorTab()
{
  BPanelColor = MakeControl<TButtonColor>(TabBack, 8, 8, 100, 25, QStringLiteral("&Color..."));
  // The handler does not set the colour itself: the button is linked to the panel's Color property
  // in PointEditorsAtPanel. What remains is to repaint the panel and bring the Default box in line
  // with the new colour.
  BPanelColor->OnClick = [this](TObject*) {
    if (!ThePanel)
      return;
    ThePanel->Invalidate();
    CheckColorDef();
  };
  CBColorDef = MakeControl<TCheckBox>(TabBack, 120, 12, 100, 19, QStringLiteral("&Default"));
  // Only ticking does something. There is no earlier colour to return to, so CheckColorDef
  // disables the box while it is ticked, and choosing another colour with the button frees it
  // again.
  CBColorDef->OnClick = [this](TObject*) {
    if (!ThePanel || Changing || !CBColorDef->Checked())
      return;
    ThePanel->SetColor(clBtnFace);
    CheckColorDef();
    BPanelColor->Repaint();
  };
  Button1 = MakeControl<TButton>(TabBack, 8, 44, 100, 25, QStringLiteral("&Filters..."));
  Button1->OnClick = [this](TObject*) {
    if (!ThePanel)
      return;
    // Every registered canvas draws through the GDI canvas' back buffer.
    auto* Gdi = dynamic_cast<TZuzCanvas3D*>(ThePanel->InternalCanvas());
    // ThePanel forgets a panel freed while the editor waits.
    if (ShowFiltersEditor(this, Gdi ? static_cast<TGraphic*>(Gdi->Bitmap()) : nullptr, ThePanel->Filters()) && ThePanel)
      ThePanel->Invalidate();
  };
}

void TFormZuzPanel::MakeBordersTab()
{
  PageControl2 = new TPageControl(this);
  PageControl2->SetParent(TabBorders);
  PageControl2->SetAlign(alClient);
  TabBorder = AddTabSheet(PageControl2, QStringLiteral("Border"));
  TabSheet2 = AddTabSheet(PageControl2, QStringLiteral("Bevels"));
  PanelRound = MakeEdgePanel(this, TabBorder, alTop, 36);
  TLabel* LTBRoundCaption = MakeLabel(PanelRound, 8, 10, QStringLiteral("&Round:"));
  TBRound = MakeTrackBar(PanelRound, 70, 4, 160, 28, 0, 100, 5);
  LTBRoundCaption->SetFocusControl(TBRound);
  TBRound->SetLineSize(5);
  LRound = MakeControl<TLabel>(PanelRound, 240, 10, 40, 13, QStringLiteral("0"));
  TBRound->OnChange = [this](TObject*) {
    if (!ThePanel || !Showing() || Changing)
      return;
    ThePanel->SetBorderRound(TBRound->Position());
    // The caption shows the value read back from the panel rather than the track bar's position,
    // so it states what the panel actually holds.
    LRound->SetCaption(IntToStr(ThePanel->BorderRound()));
  };

  TLabel* LSEPanelBorCaption = MakeLabel(TabSheet2, 8, 12, QStringLiteral("&Separation:"));
  std::tie(SEPanelBor, UDPanelBor) = MakeEditUpDown(TabSheet2, 100, 8, 50, 0, 100);
  LSEPanelBorCaption->SetFocusControl(SEPanelBor);
  SEPanelBor->OnChange = [this](TObject*) {
    const int32_t V = TypedUpDownValue(SEPanelBor, UDPanelBor);
    if (ThePanel && Showing() && !Changing && V != ThePanel->BorderWidth())
      ThePanel->SetBorderWidth(V);
  };
  TLabel* LSEPanelWiCaption = MakeLabel(TabSheet2, 8, 40, QStringLiteral("Widt&h:"));
  std::tie(SEPanelWi, UDPanelWi) = MakeEditUpDown(TabSheet2, 100, 36, 50, 1, 100);
  LSEPanelWiCaption->SetFocusControl(SEPanelWi);
  UDPanelWi->SetPosition(1);
  SEPanelWi->OnChange = [this](TObject*) {
    const int32_t V = TypedUpDownValue(SEPanelWi, UDPanelWi);
    if (ThePanel && Showing() && !Changing && V != ThePanel->BevelWidth())
      ThePanel->SetBevelWidth(V);
  };
  TLabel* LCBInnerCaption = MakeLabel(TabSheet2, 8, 72, QStringLiteral("Bevel &inner:"));
  CBInner = MakeListControl<TComboBox>(TabSheet2, 100, 68, 100, 21, {"None", "Lowered", "Raised"});
  LCBInnerCaption->SetFocusControl(CBInner);
  CBInner->SetStyle(csDropDownList);
  CBInner->OnChange = [this](TObject*) {
    // The list index is cast straight to the enum, so the entries must stay in the order of
    // TBevelCut. An index of -1, nothing selected, is refused below before the value is used.
    const auto V = static_cast<TBevelCut>(CBInner->ItemIndex());
    if (ThePanel && !Changing && CBInner->ItemIndex() >= 0 && V != ThePanel->BevelInner())
      ThePanel->SetBevelInner(V);
  };
  TLabel* LCBOuterCaption = MakeLabel(TabSheet2, 8, 100, QStringLiteral("Bevel &outer:"));
  CBOuter = MakeListControl<TComboBox>(TabSheet2, 100, 96, 100, 21, {"None", "Lowered", "Raised"});
  LCBOuterCaption->SetFocusControl(CBOuter);
  CBOuter->SetStyle(csDropDownList);
  CBOuter->OnChange = [this](TObject*) {
    const auto V = static_cast<TBevelCut>(CBOuter->ItemIndex());
    if (ThePanel && !Changing && CBOuter->ItemIndex() >= 0 && V != ThePanel->BevelOuter())
      ThePanel->SetBevelOuter(V);
  };
  PageControl2->OnChange = [this](TObject*) { PageControl1Change(); };
}

void TFormZuzPanel::MakeMarginsTab()
{
  GBMargins = MakeControl<TGroupBox>(TabMargins, 8, 8, 260, 120, QStringLiteral("Margins"));
  // One row of the table for each margin. Edit and UpDown point at the form's own fields, which
  // the loop fills with the controls it makes.
  struct TPlace {
    int32_t Side; // Margin index: 0 left, 1 top, 2 right, 3 bottom.
    int32_t Left, Top;
    TEdit** Edit;
    TUpDown** UpDown;
  };
  // Each margin on its side of the group, the top one clear of the caption.
  const TPlace Places[] = {{1, 95, 22, &SETopMa, &UDTopMa},
                           {0, 10, 54, &SELeftMa, &UDLeftMa},
                           {2, 180, 54, &SERightMa, &UDRightMa},
                           {3, 95, 86, &SEBotMa, &UDBotMa}};
  for (const TPlace& P : Places) {
    const auto [Edit, UpDown] = MakeEditUpDown(GBMargins, P.Left, P.Top, 50, 0, PercentLimit);
    UpDown->SetPosition(3);
    // Copied to a local so that the handler captures the number; P refers to a table that is gone
    // once this method returns.
    const int32_t Side = P.Side;
    Edit->OnChange = [this, Side](TObject*) { ChangeMargin(Side); };
    *P.Edit = Edit;
    *P.UpDown = UpDown;
  }
  TLabel* LCBMarUnitsCaption = MakeLabel(TabMargins, 8, 144, QStringLiteral("&Units:"));
  CBMarUnits = MakeListControl<TComboBox>(TabMargins, 60, 140, 100, 21, {"Percent", "Pixels"});
  LCBMarUnitsCaption->SetFocusControl(CBMarUnits);
  CBMarUnits->SetStyle(csDropDownList);
  CBMarUnits->OnChange = [this](TObject*) {
    if (!ThePanel || Changing || CBMarUnits->ItemIndex() < 0)
      return;
    ThePanel->SetMarginUnits(static_cast<TZuzUnits>(CBMarUnits->ItemIndex()));
    // The new unit has another range, so the up-downs must follow the panel's unit at once.
    SetMarginRanges();
  };
}

// Needs a panel. Percent margins run from 0 to 100, pixel margins from -2000 to 2000, so only
// pixels can be negative.
void TFormZuzPanel::SetMarginRanges()
{
  const bool Percent = ThePanel->MarginUnits() == muPercent;
  // Narrowing a range can move an up-down's position and fire its edit, which must not reach the
  // panel. The earlier value of Changing is put back, because RefreshPanel calls this in the
  // middle of its own filling and still has positions to set.
  const TPageFilling Filling(Changing, TPageFilling::RestoreAtEnd);
  for (TUpDown* U : {UDTopMa, UDLeftMa, UDBotMa, UDRightMa}) {
    U->SetMin(Percent ? 0 : -PixelLimit);
    U->SetMax(Percent ? PercentLimit : PixelLimit);
  }
}

// Writes one typed margin to the panel. In percent, a value that would make it and the opposite
// margin reach 100 together is turned down and the control goes back to the old one; in pixels
// there is no such check.
void TFormZuzPanel::ChangeMargin(int32_t Side)
{
  if (!ThePanel || Changing || !Showing())
    return;
  // Both arrays are indexed by margin number: 0 left, 1 top, 2 right, 3 bottom.
  TEdit* const Edits[] = {SELeftMa, SETopMa, SERightMa, SEBotMa};
  TUpDown* const UpDowns[] = {UDLeftMa, UDTopMa, UDRightMa, UDBotMa};
  int32_t Value = TypedUpDownValue(Edits[Side], UpDowns[Side]);
  // (Side + 2) % 4 is the opposite side: 0 and 2 pair up, as do 1 and 3. With a left margin of 60,
  // typing 39 on the right gives 99 and is taken, while 40 gives 100 and is refused.
  if (ThePanel->MarginUnits() == muPercent && Value + ThePanel->Margin((Side + 2) % 4) >= PercentLimit) {
    // No room left between opposite margins: the old margin stays.
    Value = ThePanel->Margin(Side);
    // Keeps the position set below from calling back into this method through the edit's OnChange.
    // Changing is known to be false here, as the method returns early otherwise.
    const TPageFilling Filling(Changing);
    UpDowns[Side]->SetPosition(Value);
  }
  ThePanel->SetMargin(Side, Value);
}

// Needs a panel. The box is ticked exactly when the panel's colour is clBtnFace.
void TFormZuzPanel::CheckColorDef()
{
  {
    // Restores rather than clears, since RefreshPanel calls this while it is still filling and
    // goes on to repoint the editors.
    const TPageFilling Filling(Changing, TPageFilling::RestoreAtEnd);
    CBColorDef->SetChecked(ThePanel->Color() == clBtnFace);
  }
  CBColorDef->SetEnabled(!CBColorDef->Checked());
}

void TFormZuzPanel::RefreshPanel(TCustomZuzPanelExtended* APanel)
{
  SetReference(ThePanel, APanel);
  if (!ThePanel) {
    // Pointed at no panel, the editors made for the one before let go of
    // its parts: they would go on writing into it.
    PointEditorsAtPanel();
    return;
  }
  // Lasts to the end of the method, so it also covers the embedded editors being pointed at the
  // panel.
  const TPageFilling Filling(Changing);
  CBInner->SetItemIndex(ThePanel->BevelInner());
  CBOuter->SetItemIndex(ThePanel->BevelOuter());
  TBRound->SetPosition(ThePanel->BorderRound());
  LRound->SetCaption(IntToStr(ThePanel->BorderRound()));
  UDPanelWi->SetPosition(ThePanel->BevelWidth());
  UDPanelBor->SetPosition(ThePanel->BorderWidth());
  // The back image's own flag: the panel answers "not inside" while the
  // image holds no picture, yet a flag set before the picture is chosen
  // holds once it is.
  const TBackImage* Back = ThePanel->BackImageIfAny();
  CBImageInside->SetChecked(Back && Back->Inside());
  CBMarUnits->SetItemIndex(ThePanel->MarginUnits());
  // The ranges must be set before the positions: a pixel margin of 250 would be cut to 100 by an
  // up-down still limited to percent.
  SetMarginRanges();
  UDTopMa->SetPosition(ThePanel->MarginTop());
  UDLeftMa->SetPosition(ThePanel->MarginLeft());
  UDBotMa->SetPosition(ThePanel->MarginBottom());
  UDRightMa->SetPosition(ThePanel->MarginRight());
  CheckColorDef();
  PointEditorsAtPanel();
}

void TFormZuzPanel::PointEditorsAtPanel()
{
  TCustomZuzPanelExtended* const P = ThePanel;
  BPanelColor->LinkProperty(P, P ? QStringLiteral("Color") : String());
  if (FGradientEditor)
    FGradientEditor->RefreshGradient(P ? P->Gradient() : nullptr);
  if (FImageEditor)
    FImageEditor->RefreshControls(P ? P->BackImage() : nullptr);
  if (FShadowEditor)
    FShadowEditor->RefreshControls(P ? P->Shadow() : nullptr);
  if (FEmbossEditor)
    FEmbossEditor->RefreshControls(P ? P->Emboss() : nullptr);
  if (IBorderEditor)
    IBorderEditor->RefreshPen(P ? P->Border() : nullptr);
}

void TFormZuzPanel::DoShow()
{
  TForm::DoShow();
  if (ThePanel) {
    // Read again at each showing, so changes made to the panel elsewhere while the page was hidden
    // are picked up.
    RefreshPanel(ThePanel);
    if (FGradientEditor)
      FGradientEditor->Show();
    PageControl1->SetActivePage(TabBack);
  }
}

// Runs both when the sheet is resized and right after the editor is made; before the first visit
// of the sheet there is nothing to place.
void TFormZuzPanel::PlaceImageEditor()
{
  if (!FImageEditor)
    return;
  // Below the box, over the rest of the sheet: at its designed width the
  // editor ran past a narrow sheet and its own tabs and bars were cut.
  const int32_t Top = PanelBackImage->Top() + PanelBackImage->Height() + 1;
  // With the box's panel at the top and 28 high, Top is 29: a sheet 200 high leaves 171 for the
  // editor, and one 20 high gives 0 instead of -9.
  FImageEditor->SetBounds(0, Top, TabImage->ClientWidth(), std::max(0, TabImage->ClientHeight() - Top));
}

// Serves the outer and the inner page control alike, but decides by the outer one's active sheet.
// An editor is built once, from the panel's current part; from then on PointEditorsAtPanel keeps
// it up to date.
void TFormZuzPanel::PageControl1Change()
{
  if (!ThePanel)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabGradient && !FGradientEditor) {
    FGradientEditor = TZuzGradientEditor::InsertForm(ThePanel->Gradient(), TabGradient);
  } else if (Active == TabShadow && !FShadowEditor) {
    FShadowEditor = TZuzShadowEditor::InsertForm(ThePanel->Shadow(), TabShadow);
  } else if (Active == TabEmboss && !FEmbossEditor) {
    FEmbossEditor = TZuzShadowEditor::InsertForm(ThePanel->Emboss(), TabEmboss);
  } else if (Active == TabImage && !FImageEditor) {
    FImageEditor = TBackImageEditor::InsertForm(TabImage, ThePanel->BackImage());
    // With an alignment left on, the parent's layout would override the bounds that
    // PlaceImageEditor sets.
    FImageEditor->SetAlign(alNone);
    PlaceImageEditor();
  } else if (Active == TabBorders && !IBorderEditor) {
    // Triggered by the outer Borders sheet but embedded in the inner Border sheet, which also
    // holds the round corner bar.
    IBorderEditor = TPenDialog::InsertForm(ThePanel->Border(), TabBorder);
  }
}
