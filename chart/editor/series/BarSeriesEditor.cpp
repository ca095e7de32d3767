/*
 * Holds the pages that edit a bar series, the stacking of bar series, and an area series. In
 * FormShow a page takes its series from the form's Tag and fills its controls under a TPageFilling
 * guard; afterwards the handlers write changes straight to the series if Writable allows. Pages
 * for pens, brushes and shadows are made when their tab is opened and dropped when the series is
 * freed or replaced. The bar page can insert the stacking page and hands it a new series when its
 * own changes. Galleries and their lists select each other, and ISelecting stops the echo.
 */
#include "chart/editor/series/BarSeriesEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/VisualsEditor.h"
#include "chart/core/VisualsList.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <cmath>

namespace {
// These initializers register the page classes by name during static setup. The references
// themselves are not read, which is why they are marked as possibly unused.
[[maybe_unused]] const TClassInfo& BarSeriesEditorClass = PublishClass<TBarSeriesEditor>("TBarSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& StackBarSeriesEditorClass =
    PublishClass<TStackBarSeriesEditor>("TStackBarSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& AreaSeriesEditorClass =
    PublishClass<TAreaSeriesEditor>("TAreaSeriesEditor", "TForm");
} // namespace

// ---------------------------------------------------------------------------
// Bar

TBarSeriesEditor::TBarSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(360);
  SetClientHeight(250);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 360, 250);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabStyle = AddTabSheet(PageControl1, QStringLiteral("Style"));
  TabSize = AddTabSheet(PageControl1, QStringLiteral("Size"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabTickLines = AddTabSheet(PageControl1, QStringLiteral("Tick Lines"));
  TabShadow = AddTabSheet(PageControl1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl1, QStringLiteral("Emboss"));
  TabVisual = AddTabSheet(PageControl1, QStringLiteral("Visual"));
  // Hidden until FormShow has a bar, whose chart decides through ZuzShowsVisualTab whether the tab
  // appears.
  TabVisual->SetTabVisible(false);

  // ---- Options ----
  BBarColor = MakeControl<TButtonColor>(TabOptions, 8, 8, 90, 25, QStringLiteral("&Color..."));
  BBarColor->OnClick = [this](TObject*) { CheckDefColor(); };
  // The callback does what the button's click does and repaints the button as well, for a colour
  // that changes by another way than this button. FormShow points the watch at the edited bar.
  FColorWatch = new TSeriesColorWatch(this, [this] {
    CheckDefColor();
    BBarColor->Invalidate();
  });
  CBDefColor = MakeControl<TCheckBox>(TabOptions, 110, 12, 90, 17, QStringLiteral("&Default"));
  // Only ticking has an effect. Once the default colour is back there is nothing left to reset, so
  // the box is disabled until CheckDefColor finds a stored colour again.
  CBDefColor->OnClick = [this](TObject*) {
    if (!Writable() || !CBDefColor->Checked())
      return;
    Bar->SetDefaultColor();
    BBarColor->Invalidate();
    CBDefColor->SetEnabled(false);
  };
  CBColorEach = MakeControl<TCheckBox>(TabOptions, 210, 12, 110, 17, QStringLiteral("Color &Each"));
  // RefreshShape stands outside the test because the colour button must follow the box while the
  // page is being filled too.
  CBColorEach->OnClick = [this](TObject*) {
    if (Writable())
      Bar->SetColorEachPoint(CBColorEach->Checked());
    RefreshShape();
  };
  TLabel* LTransp = MakeLabel(TabOptions, 8, 48, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 42, 150, 30, 0, 100, 5);
  LTransp->SetFocusControl(TBTransp);
  // The track bar runs from 0 to 100, so its position fits the eight-bit value that the series
  // takes.
  TBTransp->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  auto* GBCylinder = MakeControl<TGroupBox>(TabOptions, 8, 78, 240, 56, QStringLiteral("Cylinder:"));
  TBSides = MakeTrackBar(GBCylinder, 8, 20, 220, 30, 3, 128, 10);
  TBSides->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetSides(TBSides->Position());
  };
  CBDarkBar = MakeControl<TCheckBox>(TabOptions, 260, 90, 80, 17, QStringLiteral("Dark"));
  CBDarkBar->OnClick = [this](TObject*) {
    if (Writable())
      Bar->SetDark3D(CBDarkBar->Checked());
  };
  MakeLabel(TabOptions, 8, 148, QStringLiteral("Cone:"));
  TBCone = MakeTrackBar(TabOptions, 90, 142, 150, 30, 0, 100, 10);
  TBCone->OnChange = [this](TObject*) {
    if (!Writable())
      return;
    // The return above matters while FormShow sets this track bar: without it, showing a bar with
    // a cone percentage of, say, 50 would turn that bar into a cone.
    Bar->SetConePercent(TBCone->Position());
    // As if "Cone" were chosen: the round box and the gallery follow.
    if (TBCone->Position() > 0 && TBCone->Position() < 100) {
      // The two ends are left out: 40 selects bsCone and writes it to the bar, while 0 or 100
      // changes the percentage and leaves the style as it was.
      CBBarStyle->SetItemIndex(bsCone);
      CBBarStyleChange();
    }
  };
  CBRelative = MakeControl<TCheckBox>(TabOptions, 8, 182, 160, 17, QStringLiteral("&Relative Gradient"));
  CBRelative->OnClick = [this](TObject*) {
    if (Writable())
      Bar->SetGradientRelative(CBRelative->Checked());
  };

  // ---- Style ----
  auto* StyleTop = MakeEdgePanel(this, TabStyle, alTop, 32);
  LStyle = MakeLabel(StyleTop, 8, 10, QStringLiteral("St&yle:"));
  CBBarStyle = MakeListControl<TComboFlat>(StyleTop, 60, 6, 150, 21,
                                           {"Rectangle", "Pyramid", "Invert. Pyramid", "Cylinder", "Ellipse", "Arrow",
                                            "Rect. Gradient", "Cone", "Bevel", "Slant Cube", "Diamond", "Invert. Arrow",
                                            "Invert. Cone", "Custom", "Round Rectangle"});
  LStyle->SetFocusControl(CBBarStyle);
  CBBarStyle->SetDropDownCount(9);
  LStyle->SetFocusControl(CBBarStyle);
  CBBarStyle->OnChange = [this](TObject*) { CBBarStyleChange(); };
  BarGallery = MakeControl<TChartGalleryPanel>(TabStyle, 4, 32, 340, 180);
  BarGallery->SetAlign(alClient);
  BarGallery->SetColor(clWhite);
  // ISelecting is true while the page itself marks a chart, so such a selection is not taken for a
  // choice. The position of a chart in the gallery serves as the index in the style list.
  BarGallery->OnChangeChart = [this](TObject*) {
    if (ISelecting || !BarGallery->SelectedChart())
      return;
    CBBarStyle->SetItemIndex(BarGallery->IndexOfChart(BarGallery->SelectedChart()));
    CBBarStyleChange();
  };

  // ---- Size ----
  std::tie(SEBarwidth, UDBarWidth) =
      MakeLabelledEditUpDown(TabSize, 8, 8, QStringLiteral("% Bar &Width:"), 92, 1, 100, 5);
  SEBarwidth->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetBarWidthPercent(TypedUpDownValue(SEBarwidth, UDBarWidth));
  };
  // The offset may be negative, from -100 to 100, whereas width and depth start at 1.
  std::tie(SEBarOffset, UDBarOffset) =
      MakeLabelledEditUpDown(TabSize, 8, 36, QStringLiteral("% Bar O&ffset:"), 92, -100, 100, 5);
  SEBarOffset->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetOffsetPercent(TypedUpDownValue(SEBarOffset, UDBarOffset));
  };
  std::tie(Edit1, UDDepth) = MakeLabelledEditUpDown(TabSize, 8, 64, QStringLiteral("% Bar &Depth:"), 92, 1, 100, 5);
  Edit1->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetDepthPercent(TypedUpDownValue(Edit1, UDDepth));
  };
  CBBarSideMargins = MakeControl<TCheckBox>(TabSize, 8, 96, 150, 17, QStringLiteral("Bar S&ide Margins"));
  CBBarSideMargins->OnClick = [this](TObject*) {
    if (Writable())
      Bar->SetSideMargins(CBBarSideMargins->Checked());
  };
  CBMarksAutoPosition = MakeControl<TCheckBox>(TabSize, 8, 118, 150, 17, QStringLiteral("&Auto Mark Position"));
  CBMarksAutoPosition->OnClick = [this](TObject*) {
    if (Writable())
      Bar->SetAutoMarkPosition(CBMarksAutoPosition->Checked());
  };
  cbMarksOnBar = MakeControl<TCheckBox>(TabSize, 8, 140, 150, 17, QStringLiteral("&Marks on Bar"));
  cbMarksOnBar->OnClick = [this](TObject*) {
    // The location controls follow the box before the test, so they also change when the bar must
    // not be written.
    LLocation->SetEnabled(cbMarksOnBar->Checked());
    cbLocation->SetEnabled(cbMarksOnBar->Checked());
    if (!Writable())
      return;
    Bar->SetMarksOnBar(cbMarksOnBar->Checked());
    // Hands the bar the location that the list already shows, so the two agree once the box is
    // clicked. An index of -1 means no selection and must not be cast.
    if (cbLocation->ItemIndex() >= 0)
      Bar->SetMarksLocation(static_cast<TMarksLocation>(cbLocation->ItemIndex()));
  };
  LLocation = MakeLabel(TabSize, 170, 142, QStringLiteral("&Location:"));
  // The order must be that of TMarksLocation, since the index is cast to it and set from it.
  cbLocation = MakeListControl<TComboFlat>(TabSize, 230, 138, 90, 21, {"Start", "Center", "End"});
  LLocation->SetFocusControl(cbLocation);
  cbLocation->OnChange = [this](TObject*) {
    if (Writable() && cbLocation->ItemIndex() >= 0)
      Bar->SetMarksLocation(static_cast<TMarksLocation>(cbLocation->ItemIndex()));
  };

  // ---- Border ----
  PageControl2 = MakeControl<TPageControl>(TabBorder, 0, 0, 350, 220);
  PageControl2->SetAlign(alClient);
  // The Border tab has a page control of its own. PageControl1Change passes on to the same
  // handler, so the pen page is made whether the inner sheet or the outer tab is switched last.
  PageControl2->OnChange = [this](TObject*) { PageControl2Change(); };
  TabBorderOptions = AddTabSheet(PageControl2, QStringLiteral("Options"));
  TabBorderFormat = AddTabSheet(PageControl2, QStringLiteral("Format"));
  LBevel = MakeLabel(TabBorderOptions, 8, 12, QStringLiteral("Be&vel size:"));
  std::tie(EBevel, UDBevel) = MakeEditUpDown(TabBorderOptions, 90, 8, 50, 0, 100);
  LBevel->SetFocusControl(EBevel);
  EBevel->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetBevelSize(TypedUpDownValue(EBevel, UDBevel));
  };
  MakeLabel(TabBorderOptions, 8, 40, QStringLiteral("Dark Border:"));
  std::tie(Edit2, UDDarkPen) = MakeEditUpDown(TabBorderOptions, 90, 36, 50, 0, 255);
  UDDarkPen->SetIncrement(5);
  Edit2->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetDarkPen(TypedUpDownValue(Edit2, UDDarkPen));
  };
  CBRound = MakeControl<TCheckBox>(TabBorderOptions, 8, 70, 100, 17, QStringLiteral("&Round"));
  CBRound->OnClick = [this](TObject*) {
    EnableRound();
    if (!Writable())
      return;
    // The box stands for one entry of the style list. Ticking it on a pyramid makes a round
    // rectangle, and unticking it then gives a plain rectangle, not the pyramid again, because the
    // former style is not kept.
    CBBarStyle->SetItemIndex(CBRound->Checked() ? bsRoundRectangle : bsRectangle);
    CBBarStyleChange();
    if (cbBarRound->ItemIndex() >= 0)
      Bar->SetBarRound(static_cast<TBarRound>(cbBarRound->ItemIndex()));
  };
  LRoundSize = MakeLabel(TabBorderOptions, 24, 98, QStringLiteral("Siz&e:"));
  std::tie(ERoundSize, UDRoundSize) = MakeEditUpDown(TabBorderOptions, 90, 94, 50, 0, 500);
  LRoundSize->SetFocusControl(ERoundSize);
  ERoundSize->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetRoundSize(TypedUpDownValue(ERoundSize, UDRoundSize));
  };
  LBarRound = MakeLabel(TabBorderOptions, 24, 126, QStringLiteral("St&yle:"));
  // The order must be that of TBarRound, since the index is cast to it and set from it.
  cbBarRound = MakeListControl<TComboFlat>(TabBorderOptions, 90, 122, 100, 21, {"None", "At Value", "Both Ends"});
  LBarRound->SetFocusControl(cbBarRound);
  cbBarRound->OnChange = [this](TObject*) {
    if (Writable() && cbBarRound->ItemIndex() >= 0)
      Bar->SetBarRound(static_cast<TBarRound>(cbBarRound->ItemIndex()));
  };
  PageControl1->SetActivePage(TabOptions);
}

TBarSeriesEditor::~TBarSeriesEditor()
{
  // No colour news reach the controls while they go.
  FColorWatch->Watch(nullptr);
  // The stacking page may stand in this form's parent instead of in the form, so it is deleted
  // here. If it went first, Notification has cleared the pointer, and deleting null does nothing.
  delete FStackEditor;
}

String TBarSeriesEditor::ClassName() const { return QStringLiteral("TBarSeriesEditor"); }

void TBarSeriesEditor::DoShow()
{
  FormShow();
  TForm::DoShow();
}

// Reads the bar from the Tag and fills the page. It can run repeatedly on one form, for the same
// bar or another, so what it creates must be either kept or dropped first.
void TBarSeriesEditor::FormShow()
{
  TCustomBarSeries* Edited = EditedObject<TCustomBarSeries>(this);
  // Must come before the reference moves on: the pages dropped here were built on parts of the
  // former bar. If the same bar is shown again, they stay.
  if (Bar && Edited != Bar)
    LetGoOfParts();
  SetReference(Bar, Edited);
  FColorWatch->Watch(Bar);
  // The guard lasts to the end of the function, so it also covers the helpers called below;
  // setting a control must not write the value just read back to the bar.
  const TPageFilling Filling(CreatingForm);
  if (Bar) {
    // CheckControls reads this index further down to decide on the bevel size, so the list has to
    // be set before that call.
    CBBarStyle->SetItemIndex(Bar->BarStyle());
    UDBarWidth->SetPosition(Bar->BarWidthPercent());
    UDBarOffset->SetPosition(Bar->OffsetPercent());
    UDDepth->SetPosition(Bar->DepthPercent());
    CBColorEach->SetChecked(Bar->ColorEachPoint());
    CBMarksAutoPosition->SetChecked(Bar->AutoMarkPosition());
    CBDarkBar->SetChecked(Bar->Dark3D());
    CBBarSideMargins->SetChecked(Bar->SideMargins());
    UDBevel->SetPosition(Bar->BevelSize());
    UDDarkPen->SetPosition(Bar->DarkPen());
    CBRelative->SetChecked(Bar->GradientRelative());
    TBTransp->SetPosition(Bar->Transparency());
    TBSides->SetPosition(Bar->Sides());
    TBCone->SetPosition(Bar->ConePercent());
    cbMarksOnBar->SetChecked(Bar->MarksOnBar());
    // The box's click only runs on a change of state: the location's
    // enabling is set here for a box that already showed the bar's state.
    LLocation->SetEnabled(Bar->MarksOnBar());
    cbLocation->SetEnabled(Bar->MarksOnBar());
    cbLocation->SetItemIndex(Bar->MarksLocation());
    // The box is derived from the style, not from a setting of its own, and EnableRound below
    // reads the box.
    CBRound->SetChecked(Bar->BarStyle() == bsRoundRectangle);
    UDRoundSize->SetPosition(Bar->RoundSize());
    cbBarRound->SetItemIndex(Bar->BarRound());
    EnableRound();
    TabVisual->SetTabVisible(ZuzShowsVisualTab(Bar->ParentChart()));
    CheckControls();
    CheckDefColor();
    // Ties the button to the property by name. No handler on this page writes the chosen colour;
    // the button's click handler only brings the Default box up to date.
    BBarColor->LinkProperty(Bar, QStringLiteral("SeriesColor"));
    RefreshShape();
    AddStackBarEditor();
    // Shown again for another bar, the open sheet is made again for it at
    // once (a part page, the style gallery).
    PageControl1Change();
  }
}

void TBarSeriesEditor::EnableRound()
{
  // The controls for rounding stay visible in both states and are merely disabled when the box is
  // off. The state comes from the box, not from the bar, so the box must be set before this runs.
  ShowControls(true, {LRoundSize, ERoundSize, UDRoundSize, LBarRound, cbBarRound});
  for (TControl* C :
       {static_cast<TControl*>(LRoundSize), static_cast<TControl*>(ERoundSize), static_cast<TControl*>(UDRoundSize),
        static_cast<TControl*>(LBarRound), static_cast<TControl*>(cbBarRound)})
    C->SetEnabled(CBRound->Checked());
}

// Has three outcomes: an existing page for another bar is turned to this one, an existing or
// unwanted page ends the work, and otherwise a new page is inserted.
void TBarSeriesEditor::AddStackBarEditor()
{
  if (!Bar)
    return;
  // Shown again for another bar, the "Stack" tab edits that one.
  if (auto* Shown = dynamic_cast<TStackBarSeriesEditor*>(FStackEditor);
      Shown && EditedObject(Shown) != static_cast<TObject*>(Bar)) {
    // The Tag carries a TObject pointer as an integer. The cast to TObject comes first so that the
    // stored address is the one that EditedObject compares with; the address of another base could
    // differ.
    Shown->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Bar)));
    // Changing the Tag does not alter the controls by itself. FormShow reads it, and is called
    // directly because the page may be on screen already.
    Shown->FormShow();
  }
  if (FStackEditor || !FIncludeStackEditor)
    return;
  // The parent of this page is preferred, so the stacking page stands beside this one; without a
  // parent this form takes it.
  FStackEditor = TFormZuzSeries::InsertSeriesForm(Parent() ? static_cast<TControl*>(Parent()) : this,
                                                  ClassInfoFor<TStackBarSeriesEditor>(), 1, ZuzMsg_Stack, Bar);
  // Asks to be told when the page is freed by someone else, so that Notification can clear
  // FStackEditor before the destructor or a later call uses it.
  if (FStackEditor)
    FStackEditor->FreeNotification(this);
}

void TBarSeriesEditor::SetIncludeStackEditor(bool Value)
{
  // Switching on only sets the flag; the page is made by the next AddStackBarEditor, which
  // FormShow calls. Switching off removes an existing page at once.
  FIncludeStackEditor = Value;
  if (Value || !FStackEditor)
    return;
  // The member is cleared and the notification withdrawn before the delete, so nothing on this
  // form reaches for a page that is halfway gone.
  TCustomForm* Doomed = FStackEditor;
  FStackEditor = nullptr;
  Doomed->RemoveFreeNotification(this);
  // On a series page the stack page has a tab of its own: it goes too.
  auto* Tab = dynamic_cast<TTabSheet*>(Doomed->Parent());
  // The tab was looked up before this, because the page cannot be asked for its parent afterwards.
  // The tab goes only if it is left empty; one that holds other controls stays.
  delete Doomed;
  if (Tab && Tab->ControlCount() == 0)
    delete Tab;
}

void TBarSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The pointer is compared and cleared but not followed, since the page is being destroyed at
  // this moment.
  if (Operation == opRemove && AComponent == FStackEditor)
    FStackEditor = nullptr;
  // Shown outside the series page, nothing else frees the pages built on
  // the series' pens, brush and shadows; the stacking page watches the
  // series itself.
  if (ForgetFreedObject(this, Bar, AComponent, Operation))
    LetGoOfParts();
}

void TBarSeriesEditor::LetGoOfParts()
{
  DropEmbeddedParts(this);
  // The style gallery shows the kind of the bar it was made for.
  BarGallery->FreeAllCharts();
  // These point at the pages just dropped. The shadow, emboss and visual sheets are filled again
  // only if they hold no control, so the old pages must be off their sheets, not merely forgotten.
  IBorderEditor = nullptr;
  IPatternEditor = nullptr;
  ITickEditor = nullptr;
  IShadowEditor = nullptr;
  IEmbossEditor = nullptr;
  IVisualEditor = nullptr;
}

void TBarSeriesEditor::CheckControls()
{
  // Goes by the list, not the bar, so callers set the index first. The bevel size can be edited
  // for the bevel style alone.
  const bool Bevel = CBBarStyle->ItemIndex() == bsBevel;
  LBevel->SetEnabled(Bevel);
  EBevel->SetEnabled(Bevel);
  UDBevel->SetEnabled(Bevel);
}

void TBarSeriesEditor::CheckDefColor()
{
  if (!Bar)
    return;
  {
    // Keeps the box's click handler from taking this as a request for the default colour. The
    // former flag is restored because FormShow calls this inside its own guard: clearing the flag
    // here would let the rest of FormShow write to the bar.
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    CBDefColor->SetChecked(!Bar->IsColorStored());
  }
  // The box can be clicked only while the bar has a stored colour to give up.
  CBDefColor->SetEnabled(Bar->IsColorStored());
}

void TBarSeriesEditor::RefreshShape()
{
  // With a colour for each point the single series colour is not offered, so the button is
  // disabled.
  BBarColor->SetEnabled(!CBColorEach->Checked());
  if (BBarColor->Enabled())
    BBarColor->Invalidate();
}

// The one place where the style is written from the list. The cone track bar, the round box, the
// gallery and ChangedVisual set the list's index first and then call this, so the dependent
// controls follow whichever was used. It does not ask Writable itself, so it must not be reached
// while the page is being filled.
void TBarSeriesEditor::CBBarStyleChange()
{
  if (!Bar || CBBarStyle->ItemIndex() < 0)
    return;
  Bar->SetBarStyle(static_cast<TBarStyle>(CBBarStyle->ItemIndex()));
  CheckControls();
  {
    // Without the guard, going from the round rectangle to a cone would untick the box, and its
    // click handler would then set a plain rectangle over the cone just chosen.
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    CBRound->SetChecked(Bar->BarStyle() == bsRoundRectangle);
  }
  EnableRound();
  // The gallery is empty until the Style tab has been opened, and then there is no chart to mark.
  if (BarGallery->ChartCount() > CBBarStyle->ItemIndex()) {
    // Marking a chart can run OnChangeChart, which would set the list and call this method again.
    ISelecting = true;
    BarGallery->SelectChart(BarGallery->Chart(CBBarStyle->ItemIndex()));
    ISelecting = false;
  }
}

void TBarSeriesEditor::BuildBarGallery()
{
  if (!Bar)
    return;
  TCustomAxisPanel* Chart = Bar->ParentChart();
  // Taken from the chart at each visit, ahead of the early return. The small charts are made once
  // and kept until LetGoOfParts frees them.
  BarGallery->SetView3D(Chart && Chart->View3D());
  if (BarGallery->ChartCount() > 0)
    return;
  // The samples use the edited bar's own class, found by name, so that they look like it. If the
  // class is not found or does not yield a bar series, a TBarSeries is used.
  const TClassInfo* Kind = GetClass(Bar->ClassName());
  for (int32_t I = 0; I < CBBarStyle->Items()->Count(); ++I) {
    auto* C = new TGalleryChart(BarGallery);
    C->SetAutoRepaint(false);
    auto* S = dynamic_cast<TCustomBarSeries*>(Kind ? Kind->CreateComponent(C) : nullptr);
    if (!S)
      S = new TBarSeries(C);
    S->SetParentChart(C);
    // One bar is enough to show a style.
    S->Add(100, String(), clDefault);
    S->Marks()->SetVisible(false);
    S->SetBarStyle(static_cast<TBarStyle>(I));
    C->SetView3D(BarGallery->View3D());
    const String Text = CBBarStyle->Items()->Strings(I);
    C->SetHint(Text);
    C->SetShowHint(true);
    C->Title()->SetCaption(Text);
    // Charts are added in the order of the list, and the selection in both directions relies on
    // that.
    BarGallery->Charts().push_back(C);
    BarGallery->FinishAdd(C, false);
    C->SetAutoRepaint(true);
  }
  BarGallery->ResizeCharts();
  // An index of -1 or one past the last chart marks nothing. ISelecting keeps the marking from
  // being read as a new choice of style.
  if (CBBarStyle->ItemIndex() >= 0 && CBBarStyle->ItemIndex() < BarGallery->ChartCount()) {
    ISelecting = true;
    BarGallery->SelectChart(BarGallery->Chart(CBBarStyle->ItemIndex()));
    ISelecting = false;
  }
}

// Makes the page for the sheet that is open. It runs at each change of tab and from FormShow, so a
// sheet that already has its page must be left alone: the branches for shadow, emboss and visuals
// check that the sheet is empty.
void TBarSeriesEditor::PageControl1Change()
{
  if (!Bar)
    return;
  TTabSheet* P = PageControl1->ActivePage();
  if (P == TabStyle)
    BuildBarGallery();
  else if (P == TabBorder)
    PageControl2Change();
  else if (P == TabPattern)
    IPatternEditor = InsertBrushPageOnce(TabPattern, Bar->BarBrush());
  else if (P == TabTickLines)
    ITickEditor = InsertPenPageOnce(TabTickLines, Bar->TickLines());
  else if (P == TabShadow && P->ControlCount() == 0)
    IShadowEditor = TZuzShadowEditor::InsertForm(Bar->Shadow(), TabShadow);
  else if (P == TabEmboss && P->ControlCount() == 0)
    IEmbossEditor = TZuzShadowEditor::InsertForm(Bar->Emboss(), TabEmboss);
  else if (P == TabVisual && P->ControlCount() == 0) {
    IVisualEditor = new TVisualsEditor(this);
    IVisualEditor->SetAlign(alClient);
    // Attached before the page is put on its sheet, so a change reported while it is being added
    // is not missed.
    IVisualEditor->OnChangedVisual = [this](TObject*) { ChangedVisual(); };
    AddFormTo(IVisualEditor, TabVisual, Bar->Visuals());
  }
}

void TBarSeriesEditor::ChangedVisual()
{
  if (!Bar)
    return;
  // A template among the visuals calls for the custom style, and without one the bar goes back to
  // a plain rectangle. The list is set first because CBBarStyleChange takes the style from it.
  const TBarStyle Style = Bar->Visuals()->Template() ? bsCustom : bsRectangle;
  CBBarStyle->SetItemIndex(Style);
  CBBarStyleChange();
}

void TBarSeriesEditor::PageControl2Change()
{
  // The pen page is made only for an empty sheet, so coming back to the sheet keeps the page that
  // is there.
  if (Bar && PageControl2->ActivePage() == TabBorderFormat && TabBorderFormat->ControlCount() == 0)
    IBorderEditor = TPenDialog::InsertForm(Bar->BarPen(), TabBorderFormat);
}

// ---------------------------------------------------------------------------
// Stacking

TStackBarSeriesEditor::TStackBarSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(400);
  SetClientHeight(240);
  SetColor(clBtnFace);
  SetAlign(alClient);
  auto* Left = MakeEdgePanel(this, this, alLeft, 150);
  // The order must be that of TMultiBar: the index is cast to it, EnableGroupPosition compares the
  // index with its values, and the gallery has one chart per entry.
  CBMultiBar = MakeListControl<TComboFlat>(Left, 6, 6, 136, 21,
                                           {"None", "Side", "Stacked", "Stacked 100%", "Side All", "Self Stack"});
  CBMultiBar->OnChange = [this](TObject*) { CBMultiBarChange(); };
  CBYOrigin = MakeControl<TCheckBox>(Left, 6, 36, 100, 17, QStringLiteral("Use &Origin:"));
  CBYOrigin->OnClick = [this](TObject*) {
    EYOrigin->SetEnabled(CBYOrigin->Checked());
    if (!Writable())
      return;
    Bar->SetUseYOrigin(CBYOrigin->Checked());
    // Reached only by a click that may write, so filling the page does not move the focus.
    // CanFocus is asked because a control that is hidden or disabled cannot take it.
    if (EYOrigin->Enabled() && EYOrigin->CanFocus())
      EYOrigin->SetFocus();
  };
  EYOrigin = MakeControl<TEdit>(Left, 22, 56, 100, 21);
  // Text that is not a number, such as an emptied box or a lone minus sign, falls back to the
  // origin the bar has, so half-typed input leaves the value as it was.
  EYOrigin->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetYOrigin(StrToFloatDef(EYOrigin->Text(), Bar->YOrigin()));
  };
  LGroup = MakeLabel(Left, 6, 90, QStringLiteral("&Stack Group:"));
  std::tie(EGroup, UDGroup) = MakeEditUpDown(Left, 84, 86, 40, 0, 100);
  LGroup->SetFocusControl(EGroup);
  EGroup->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SetStackGroup(TypedUpDownValue(EGroup, UDGroup));
  };
  CBSelfStackPos = MakeControl<TCheckBox>(Left, 6, 120, 120, 17, QStringLiteral("&Use Position:"));
  CBSelfStackPos->OnClick = [this](TObject*) {
    if (Writable())
      Bar->SelfStack()->SetUsePosition(CBSelfStackPos->Checked());
    // Has to run before the focus is moved, because it is what enables the position edit after the
    // box is ticked.
    EnableGroupPosition();
    if (Writable() && ESelfStackPos->Enabled() && ESelfStackPos->CanFocus())
      ESelfStackPos->SetFocus();
  };
  LSelfStackPos = MakeLabel(Left, 6, 146, QStringLiteral("&Position:"));
  ESelfStackPos = MakeControl<TEdit>(Left, 64, 142, 70, 21);
  LSelfStackPos->SetFocusControl(ESelfStackPos);
  // As with the origin, text that is not a number gives back the position already set.
  ESelfStackPos->OnChange = [this](TObject*) {
    if (Writable())
      Bar->SelfStack()->SetPosition(StrToFloatDef(ESelfStackPos->Text(), Bar->SelfStack()->Position()));
  };
  MultiBarGallery = MakeControl<TChartGalleryPanel>(this, 150, 0, 250, 240);
  MultiBarGallery->SetAlign(alClient);
  MultiBarGallery->SetColor(clWhite);
  MultiBarGallery->OnChangeChart = [this](TObject*) {
    if (ISelecting || !MultiBarGallery->SelectedChart())
      return;
    CBMultiBar->SetItemIndex(MultiBarGallery->IndexOfChart(MultiBarGallery->SelectedChart()));
    CBMultiBarChange();
  };
  // Puts off making the gallery until FormShow has returned and the timer message is handled, so
  // the page need not wait for its twelve sample series.
  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->SetInterval(1);
  Timer1->OnTimer = [this](TObject*) {
    // Stopped first, so that one FormShow leads to one run. If the charts are already there,
    // CreateGallery returns at once and only the selection is refreshed.
    Timer1->SetEnabled(false);
    CreateGallery();
    SelectGallery();
  };
}

TStackBarSeriesEditor::~TStackBarSeriesEditor() = default;

String TStackBarSeriesEditor::ClassName() const { return QStringLiteral("TStackBarSeriesEditor"); }

void TStackBarSeriesEditor::DoShow()
{
  FormShow();
  TForm::DoShow();
}

void TStackBarSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The samples were drawn after the freed bar, so they go too. A timer still pending does no
  // harm: CreateGallery stops at the null Bar, and SelectGallery finds no chart to mark.
  if (ForgetFreedObject(this, Bar, AComponent, Operation))
    MultiBarGallery->FreeAllCharts();
}

void TStackBarSeriesEditor::FormShow()
{
  // Kept only for the comparison below; the former bar is not used through it.
  TCustomBarSeries* const Was = Bar;
  SetReference(Bar, EditedObject<TCustomBarSeries>(this));
  // The gallery draws the direction and palette of the bar it was made
  // for: another bar's is made again by the timer.
  if (Bar != Was)
    MultiBarGallery->FreeAllCharts();
  const TPageFilling Filling(CreatingForm);
  if (Bar) {
    CBYOrigin->SetChecked(Bar->UseYOrigin());
    // Set directly, since the box's click handler need not run if the box already showed this
    // state.
    EYOrigin->SetEnabled(Bar->UseYOrigin());
    EYOrigin->SetText(FloatToStr(Bar->YOrigin()));
    CBMultiBar->SetItemIndex(Bar->MultiBar());
    UDGroup->SetPosition(Bar->StackGroup());
    CBSelfStackPos->SetChecked(Bar->SelfStack()->UsePosition());
    ESelfStackPos->SetText(FloatToStr(Bar->SelfStack()->Position()));
    // Reads the list and the position box, so both have to be set by now.
    EnableGroupPosition();
    Timer1->SetEnabled(true);
  }
}

void TStackBarSeriesEditor::EnableGroupPosition()
{
  const int32_t Mode = CBMultiBar->ItemIndex();
  // Stacked and Stacked 100% enable the stack group; Self Stack enables the position box, and the
  // position itself only if that box is ticked. None, Side and Side All leave both parts disabled.
  const bool Stacked = Mode == mbStacked || Mode == mbStacked100;
  LGroup->SetEnabled(Stacked);
  EGroup->SetEnabled(Stacked);
  UDGroup->SetEnabled(Stacked);
  const bool Self = Mode == mbSelfStack;
  CBSelfStackPos->SetEnabled(Self);
  LSelfStackPos->SetEnabled(Self && CBSelfStackPos->Checked());
  ESelfStackPos->SetEnabled(Self && CBSelfStackPos->Checked());
}

void TStackBarSeriesEditor::CBMultiBarChange()
{
  // Writing depends on Writable, but the controls and the gallery are brought in line with the
  // list in either case.
  if (Writable() && CBMultiBar->ItemIndex() >= 0)
    Bar->SetMultiBar(static_cast<TMultiBar>(CBMultiBar->ItemIndex()));
  EnableGroupPosition();
  SelectGallery();
}

void TStackBarSeriesEditor::CreateGallery()
{
  // Charts that exist are kept. FormShow and Notification free them when the bar changes or goes,
  // which is what lets this build a new set.
  if (MultiBarGallery->ChartCount() > 0 || !Bar)
    return;
  // Two columns and three rows make room for the six entries of the list.
  MultiBarGallery->SetNumCols(2);
  MultiBarGallery->SetNumRows(3);
  // The mandatory list holds the values that give the bars their length. If it is not the Y list,
  // the bars lie along X and the samples are made horizontal.
  const bool Horizontal = Bar->YValues() != Bar->MandatoryValueList;
  // The palette index belongs to TCustomChart. If the parent is missing or of another kind, the
  // cast gives null and the samples keep their own palette.
  auto* Owned = dynamic_cast<TCustomChart*>(Bar->ParentChart());
  for (int32_t I = 0; I < CBMultiBar->Items()->Count(); ++I) {
    auto* C = new TGalleryChart(MultiBarGallery);
    C->SetAutoRepaint(false);
    // Two series with two bars each make the modes distinguishable: the first has 50 and 80, the
    // second 20 and 60. Stacked, the columns reach 70 and 140; side by side, the four bars stand
    // separately.
    for (int32_t K = 0; K < 2; ++K) {
      TCustomBarSeries* S = Horizontal ? static_cast<TCustomBarSeries*>(new THorizBarSeries(C))
                                       : static_cast<TCustomBarSeries*>(new TBarSeries(C));
      S->SetParentChart(C);
      S->SetMultiBar(static_cast<TMultiBar>(I));
      S->Marks()->SetVisible(false);
      S->Add(K == 0 ? 50 : 20, String(), clDefault);
      S->Add(K == 0 ? 80 : 60, String(), clDefault);
    }
    const String Text = CBMultiBar->Items()->Strings(I);
    C->SetHint(Text);
    C->SetShowHint(true);
    C->Title()->SetCaption(Text);
    if (Owned)
      C->SetColorPaletteIndex(Owned->ColorPaletteIndex());
    // The position in this list must equal the index in CBMultiBar, as SelectGallery and
    // OnChangeChart turn one into the other.
    MultiBarGallery->Charts().push_back(C);
    MultiBarGallery->FinishAdd(C, false);
    C->LeftAxis()->SetLabels(false);
    C->View3DOptions()->SetOrthogonal(true);
    C->SetAutoRepaint(true);
  }
  MultiBarGallery->ResizeCharts();
}

void TStackBarSeriesEditor::SelectGallery()
{
  // Between FormShow and the timer the gallery can still be empty, and the index is -1 if nothing
  // is selected; both cases end here.
  const int32_t I = CBMultiBar->ItemIndex();
  if (I < 0 || I >= MultiBarGallery->ChartCount())
    return;
  // Stops OnChangeChart from answering with CBMultiBarChange, which would call this method again.
  ISelecting = true;
  MultiBarGallery->SelectChart(MultiBarGallery->Chart(I));
  ISelecting = false;
}

// ---------------------------------------------------------------------------
// Area

TAreaSeriesEditor::TAreaSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(360);
  SetClientHeight(240);
  SetColor(clBtnFace);
  SetAlign(alClient);
  SetBorderStyle(bsSizeable);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 360, 240);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabStack = AddTabSheet(PageControl1, QStringLiteral("Stack"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabAreaLines = AddTabSheet(PageControl1, QStringLiteral("Area Lines"));
  TabAreaTop = AddTabSheet(PageControl1, QStringLiteral("Area Top"));

  // ---- Options ----
  auto* GBColor = MakeControl<TGroupBox>(TabOptions, 8, 4, 200, 86, QStringLiteral("Color:"));
  BAreaColor = MakeControl<TButtonColor>(GBColor, 8, 22, 90, 25, QStringLiteral("&Color..."));
  BAreaColor->OnClick = [this](TObject*) { CheckDefColor(); };
  // Covers changes of colour that do not come from the button, and repaints it, since its click
  // handler does not run for them.
  FColorWatch = new TSeriesColorWatch(this, [this] {
    CheckDefColor();
    BAreaColor->Invalidate();
  });
  CBDefColor = MakeControl<TCheckBox>(GBColor, 106, 26, 88, 17, QStringLiteral("Default"));
  CBDefColor->OnClick = [this](TObject*) {
    if (!Writable() || !CBDefColor->Checked())
      return;
    // Here the default colour comes back through ResetBrush. The box is then disabled until
    // CheckDefColor finds a stored colour.
    Area->ResetBrush();
    BAreaColor->Invalidate();
    CBDefColor->SetEnabled(false);
  };
  CBColorEach = MakeControl<TCheckBox>(GBColor, 8, 56, 110, 17, QStringLiteral("Color &Each"));
  CBColorEach->OnClick = [this](TObject*) {
    // Kept outside the test, so the button also follows the box while the page is being filled.
    BAreaColor->SetEnabled(!CBColorEach->Checked());
    if (Writable())
      Area->SetColorEachPoint(CBColorEach->Checked());
  };
  auto* GBArea = MakeControl<TGroupBox>(TabOptions, 216, 4, 170, 110, QStringLiteral("Area:"));
  CBStairs = MakeControl<TCheckBox>(GBArea, 8, 22, 80, 17, QStringLiteral("&Stairs"));
  CBStairs->OnClick = [this](TObject*) {
    // Inverting applies to stairs, so its box is available only while stairs are on.
    CBInvStairs->SetEnabled(CBStairs->Checked());
    if (Writable())
      Area->SetStairs(CBStairs->Checked());
  };
  CBInvStairs = MakeControl<TCheckBox>(GBArea, 90, 22, 76, 17, QStringLiteral("Inverted"));
  CBInvStairs->OnClick = [this](TObject*) {
    if (Writable())
      Area->SetInvertedStairs(CBInvStairs->Checked());
  };
  CBSmoothed = MakeControl<TCheckBox>(GBArea, 8, 44, 100, 17, QStringLiteral("S&moothed"));
  CBSmoothed->OnClick = [this](TObject*) {
    if (Writable())
      Area->SetSmoothed(CBSmoothed->Checked());
  };
  CBDark3D = MakeControl<TCheckBox>(GBArea, 8, 66, 100, 17, QStringLiteral("&Dark 3D"));
  CBDark3D->OnClick = [this](TObject*) {
    if (Writable())
      Area->SetDark3D(CBDark3D->Checked());
  };
  TLabel* LCBNullsCaption = MakeLabel(TabOptions, 8, 124, QStringLiteral("Treat &Nulls:"));
  // The order must be that of TTreatNullsStyle, since the index is cast to it and set from it.
  CBNulls = MakeListControl<TComboFlat>(TabOptions, 90, 120, 100, 21, {"Dont Paint", "Skip", "Ignore"});
  LCBNullsCaption->SetFocusControl(CBNulls);
  CBNulls->OnChange = [this](TObject*) {
    if (Writable() && CBNulls->ItemIndex() >= 0)
      Area->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
  };
  TLabel* LCBDrawStyleCaption = MakeLabel(TabOptions, 8, 152, QStringLiteral("Draw &Style:"));
  // The order must be that of TCustomSeriesDrawStyle, for the same cast.
  CBDrawStyle = MakeListControl<TComboFlat>(TabOptions, 90, 148, 100, 21, {"Segments", "All", "Curve"});
  LCBDrawStyleCaption->SetFocusControl(CBDrawStyle);
  // Asks Showing as well as Writable, so a change made to the list before the form is on screen
  // does not reach the area.
  CBDrawStyle->OnChange = [this](TObject*) {
    if (Writable() && Showing() && CBDrawStyle->ItemIndex() >= 0)
      Area->SetDrawStyle(static_cast<TCustomSeriesDrawStyle>(CBDrawStyle->ItemIndex()));
  };
  TLabel* LTBTranspCaption = MakeLabel(TabOptions, 8, 184, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 178, 150, 30, 0, 100, 5);
  LTBTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeLabel(TabOptions, 246, 184, QStringLiteral("0"));
  TBTransp->OnChange = [this](TObject*) {
    // The number beside the track bar is updated even when the area is not written.
    LTransp->SetCaption(String::number(TBTransp->Position()));
    if (Writable() && Showing())
      Area->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };

  // ---- Stack ----
  TLabel* LRGMultiAreaCaption = MakeLabel(TabStack, 8, 12, QStringLiteral("&Multiple Areas:"));
  // The order must be that of TMultiArea. EnableGroup also relies on None being the first entry.
  RGMultiArea = MakeListControl<TComboFlat>(TabStack, 100, 8, 110, 21, {"None", "Stacked", "Stacked 100%"});
  LRGMultiAreaCaption->SetFocusControl(RGMultiArea);
  RGMultiArea->OnChange = [this](TObject*) {
    if (Writable() && RGMultiArea->ItemIndex() >= 0)
      Area->SetMultiArea(static_cast<TMultiArea>(RGMultiArea->ItemIndex()));
    EnableGroup();
  };
  CBUseOrigin = MakeControl<TCheckBox>(TabStack, 8, 40, 100, 17, QStringLiteral("&Use Origin"));
  CBUseOrigin->OnClick = [this](TObject*) {
    if (Writable())
      Area->SetUseYOrigin(CBUseOrigin->Checked());
    EnableOrigin();
  };
  TLabel* LEOriginCaption = MakeLabel(TabStack, 8, 68, QStringLiteral("&Origin:"));
  std::tie(EOrigin, UDOrigin) = MakeEditUpDown(TabStack, 100, 64, 60, -30000, 30000);
  LEOriginCaption->SetFocusControl(EOrigin);
  // The edit gives whole numbers only. An origin of 2.6 shows as 3 but stays 2.6 in the area until
  // the edit is changed, because filling the page writes nothing.
  EOrigin->OnChange = [this](TObject*) {
    if (Writable() && Showing())
      Area->SetYOrigin(TypedUpDownValue(EOrigin, UDOrigin));
  };
  LGroup = MakeLabel(TabStack, 8, 96, QStringLiteral("Stack &Group:"));
  std::tie(EGroup, UDGroup) = MakeEditUpDown(TabStack, 100, 92, 50, 0, 100);
  LGroup->SetFocusControl(EGroup);
  EGroup->OnChange = [this](TObject*) {
    if (Writable() && Showing())
      Area->SetStackGroup(TypedUpDownValue(EGroup, UDGroup));
  };
  PageControl1->SetActivePage(TabOptions);
}

TAreaSeriesEditor::~TAreaSeriesEditor()
{
  // No colour news reach the controls while they go.
  FColorWatch->Watch(nullptr);
  // The pointer page is deleted here unless it went first, in which case Notification has cleared
  // the pointer.
  delete PointerForm;
}

String TAreaSeriesEditor::ClassName() const { return QStringLiteral("TAreaSeriesEditor"); }

void TAreaSeriesEditor::DoShow()
{
  FormShow();
  TForm::DoShow();
}

void TAreaSeriesEditor::FormShow()
{
  TAreaSeries* Edited = EditedObject<TAreaSeries>(this);
  // Comes before the reference is replaced, as the pages to be dropped were built on the pens and
  // brushes of the former area.
  if (Area && Edited != Area)
    LetGoOfParts();
  SetReference(Area, Edited);
  FColorWatch->Watch(Area);
  // Covers the rest of the function, including CheckDefColor and PageControl1Change, so reading
  // the area does not write to it.
  const TPageFilling Filling(CreatingForm);
  if (Area) {
    RGMultiArea->SetItemIndex(Area->MultiArea());
    CBColorEach->SetChecked(Area->ColorEachPoint());
    CBStairs->SetChecked(Area->Stairs());
    CBInvStairs->SetChecked(Area->InvertedStairs());
    // Set directly for a box that already showed this state, whose click handler need not run.
    CBInvStairs->SetEnabled(Area->Stairs());
    CBSmoothed->SetChecked(Area->Smoothed());
    CBUseOrigin->SetChecked(Area->UseYOrigin());
    // The edit holds whole numbers: the origin shows rounded, halves to even.
    UDOrigin->SetPosition(RoundInt32(Area->YOrigin()));
    TBTransp->SetPosition(Area->Transparency());
    LTransp->SetCaption(String::number(Area->Transparency()));
    CBNulls->SetItemIndex(Area->TreatNulls());
    CBDark3D->SetChecked(Area->Dark3D());
    UDGroup->SetPosition(Area->StackGroup());
    CBDrawStyle->SetItemIndex(Area->DrawStyle());
    // The button can ask for its colour after the area has gone, so Area is tested at each call.
    // An area colour of its own takes precedence, and clDefault stands for the series colour.
    BAreaColor->GetColorProc = [this] {
      if (!Area)
        return clNone;
      return Area->AreaColor() == clDefault ? Area->SeriesColor() : Area->AreaColor();
    };
    BAreaColor->LinkProperty(Area, QStringLiteral("SeriesColor"));
    BAreaColor->SetEnabled(!Area->ColorEachPoint());
    CheckDefColor();
    // EnableOrigin and EnableGroup read the controls, not the area, so they come after the box and
    // the list have been set.
    EnableOrigin();
    EnableGroup();
    // Shown again for another area, the "Point" tab edits its pointer.
    PointerForm = ZuzShowPointerForm(this, PointerForm, Area->Pointer(), ZuzMsg_GalleryPoint);
    // Shown again for another area, the open part sheet is made again for
    // it at once.
    PageControl1Change();
  }
}

void TAreaSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The page may be freed from outside; clearing the pointer keeps the destructor from deleting it
  // a second time.
  if (Operation == opRemove && AComponent == PointerForm)
    PointerForm = nullptr;
  // Shown outside the series page, nothing else frees the pages built on
  // the series' pens and brushes; the pointer page watches the series
  // itself.
  if (ForgetFreedObject(this, Area, AComponent, Operation))
    LetGoOfParts();
}

void TAreaSeriesEditor::LetGoOfParts()
{
  // The pointer page is not let go of here: its own pointer is left as it is, and FormShow passes
  // it on to be used for the next area.
  DropEmbeddedParts(this);
  IBorderEditor = nullptr;
  IPatternEditor = nullptr;
  IAreaLinesEditor = nullptr;
  ITopEditor = nullptr;
}

void TAreaSeriesEditor::CheckDefColor()
{
  if (!Area)
    return;
  {
    // The former flag is restored at the end of the block because FormShow calls this while its
    // own guard is still in force.
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    CBDefColor->SetChecked(!Area->IsColorStored());
  }
  CBDefColor->SetEnabled(Area->IsColorStored());
}

void TAreaSeriesEditor::EnableOrigin()
{
  // Goes by the box, so the edit and its up-down are open only when the origin is in use.
  EOrigin->SetEnabled(CBUseOrigin->Checked());
  UDOrigin->SetEnabled(CBUseOrigin->Checked());
}

void TAreaSeriesEditor::EnableGroup()
{
  // None is 0 and an empty selection is -1, so only the two stacked entries, 1 and 2, open the
  // group.
  const bool Stacked = RGMultiArea->ItemIndex() > 0;
  LGroup->SetEnabled(Stacked);
  EGroup->SetEnabled(Stacked);
  UDGroup->SetEnabled(Stacked);
}

void TAreaSeriesEditor::PageControl1Change()
{
  if (!Area)
    return;
  // The sheets differ in the part they edit: the border uses the line pen, the pattern the area
  // brush, and the top the brush of the series itself. The result is stored so that LetGoOfParts
  // can clear it.
  TTabSheet* P = PageControl1->ActivePage();
  if (P == TabBorder)
    IBorderEditor = InsertPenPageOnce(TabBorder, Area->LinePen());
  else if (P == TabPattern)
    IPatternEditor = InsertBrushPageOnce(TabPattern, Area->AreaChartBrush());
  else if (P == TabAreaLines)
    IAreaLinesEditor = InsertPenPageOnce(TabAreaLines, Area->AreaLinesPen());
  else if (P == TabAreaTop)
    ITopEditor = InsertBrushPageOnce(TabAreaTop, Area->Brush());
}
