/*
 * Edits surface, waterfall, iso-surface and triangulated surface series directly: there is no
 * Apply step, and each control handler writes to the series at once. DoShow picks up the series,
 * fills the controls under a flag that keeps their handlers from writing back, and builds the tab
 * in view. Pen and brush pages are built by TabChange when their tab is first opened and are tied
 * to the objects of one series. DropPartPages therefore has to free them whenever the series is
 * replaced or destroyed. The waterfall and iso-surface pages extend these steps and call the
 * inherited one first.
 */
#include "chart/editor/series/SurfaceSeriesEditors.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/series/surface/IsoSurfaceSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/TriSurfaceSeries.h"
#include "chart/series/surface/WaterFallSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

namespace SurfaceSeriesEditorsLocal {

// Initialising these references registers the page classes during static initialisation. The
// second name is the parent each is registered under, which for the two direct pages is TForm.
[[maybe_unused]] const TClassInfo& SurfaceSeriesEditorClass =
    PublishClass<TSurfaceSeriesEditor>("TSurfaceSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& WaterFallEditorClass =
    PublishClass<TWaterFallEditor>("TWaterFallEditor", "TSurfaceSeriesEditor");
[[maybe_unused]] const TClassInfo& IsoSurfaceEditorClass =
    PublishClass<TIsoSurfaceEditor>("TIsoSurfaceEditor", "TSurfaceSeriesEditor");
[[maybe_unused]] const TClassInfo& TriSurfaceSeriesEditorClass =
    PublishClass<TTriSurfaceSeriesEditor>("TTriSurfaceSeriesEditor", "TForm");

} // namespace SurfaceSeriesEditorsLocal

using namespace SurfaceSeriesEditorsLocal;

// ---- TSurfaceSeriesEditor -----------------------------------------------------------------------

TSurfaceSeriesEditor::TSurfaceSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  // Holds the address of the field and not its value, so the base class sees whichever form
  // Grid3DForm points to later.
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(330);
  SetClientHeight(200);
  SetBorderStyle(bsSizeable);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 200);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabSides = AddTabSheet(PageControl1, QStringLiteral("Sides"));
  // The Sides tab has a page control of its own, so its border and pattern sheets sit one level
  // deeper. TabChange has to resolve that level.
  PageSides = MakeControl<TPageControl>(TabSides, 0, 0, 320, 170);
  PageSides->SetAlign(alClient);
  TabSidesBorder = AddTabSheet(PageSides, QStringLiteral("Border"));
  TabSidesPattern = AddTabSheet(PageSides, QStringLiteral("Pattern"));

  // The handler's switch and DoShow both rely on this order: 0 solid, 1 wire frame, 2 dot frame.
  RadioGroup1 = MakeListControl<TRadioGroup>(TabOptions, 8, 8, 110, 80, {"Solid", "WireFrame", "DotFrame"},
                                             QStringLiteral("&Drawing Mode:"));
  RadioGroup1->SetItemIndex(0);
  CBSmooth = MakeControl<TCheckBox>(TabOptions, 130, 12, 130, 17, QStringLiteral("&Smooth palette"));
  CBFastBrush = MakeControl<TCheckBox>(TabOptions, 130, 36, 130, 17, QStringLiteral("&Fast Brush"));
  CBHideCells = MakeControl<TCheckBox>(TabOptions, 130, 60, 130, 17, QStringLiteral("&Hide Cells"));
  TLabel* LTranspCaption = MakeLabel(TabOptions, 8, 104, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 98, 150, 28, 0, 100, 5);
  LTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeLabel(TabOptions, 246, 104, QStringLiteral("0"));

  // The drawing mode and the transparency write only while the page shows:
  // program code moving them on a page hidden behind another tab of the
  // series editor leaves the series alone.
  RadioGroup1->OnClick = [this](TObject*) {
    if (!Surface || FFilling || !Showing())
      return;
    switch (RadioGroup1->ItemIndex()) {
    // Solid has no flag of its own; it is the state in which both frame flags are clear.
    case 0:
      Surface->SetDotFrame(false);
      Surface->SetWireFrame(false);
      break;
    case 1:
      Surface->SetWireFrame(true);
      break;
    case 2:
      Surface->SetDotFrame(true);
      break;
    // An index of -1, with nothing selected, leaves the series as it is.
    default:
      break;
    }
  };
  // The three check boxes do not test Showing, unlike the drawing mode and the transparency.
  // FFilling alone keeps DoShow from writing the values it has just read.
  CBSmooth->OnClick = [this](TObject*) {
    if (Surface && !FFilling)
      Surface->SetSmoothPalette(CBSmooth->Checked());
  };
  CBFastBrush->OnClick = [this](TObject*) {
    if (Surface && !FFilling)
      Surface->SetFastBrush(CBFastBrush->Checked());
  };
  CBHideCells->OnClick = [this](TObject*) {
    if (Surface && !FFilling) {
      Surface->SetHideCells(CBHideCells->Checked());
      // This handler asks for the repaint itself; the others on the page just call their setter.
      Surface->Repaint();
    }
  };
  TBTransp->OnChange = [this](TObject*) {
    // The label follows the bar even when the write below is held back, so the two agree while the
    // page is being filled.
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    // The bar is created with 100 as its upper end, so the cast to uint8_t loses nothing.
    if (Surface && !FFilling && Showing())
      Surface->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  PageControl1->OnChange = [this](TObject*) { TabChange(PageControl1->ActivePage()); };
  // Changing a sheet inside Sides does not change the outer tab, so the nested control needs its
  // own handler.
  PageSides->OnChange = [this](TObject*) { TabChange(PageSides->ActivePage()); };
  PageControl1->SetActivePage(TabOptions);
}

TSurfaceSeriesEditor::~TSurfaceSeriesEditor() = default;

String TSurfaceSeriesEditor::ClassName() const { return QStringLiteral("TSurfaceSeriesEditor"); }

// Builds the pen or brush page of a tab when it comes into view. Without a series it returns at
// once, as there would be no pen or brush to edit; DoShow calls it again when there is one.
void TSurfaceSeriesEditor::TabChange(TTabSheet* Tab)
{
  if (!Surface)
    return;
  // Opening Sides means showing whichever nested sheet is active. With the nested Border active,
  // Tab becomes TabSidesBorder and the page is built on SideLines.
  if (Tab == TabSides)
    Tab = PageSides->ActivePage();
  if (Tab == TabBorder)
    InsertPenPageOnce(Tab, Surface->Pen());
  else if (Tab == TabPattern)
    InsertBrushPageOnce(Tab, Surface->Brush());
  else if (Tab == TabSidesBorder)
    InsertPenPageOnce(Tab, Surface->SideLines());
  else if (Tab == TabSidesPattern)
    InsertBrushPageOnce(Tab, Surface->SideBrush());
}

// Lists the sheets that TabChange fills from the series' own pens and brushes. A sheet added there
// belongs here too, or its page would go on editing objects of the earlier series.
void TSurfaceSeriesEditor::DropPartPages()
{
  FreeSheetPages({TabBorder, TabPattern, TabSidesBorder, TabSidesPattern}, TSheetReach::EmbeddedForms);
}

void TSurfaceSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // When the freed component is the edited series, the embedded pages go as well, since they refer
  // to its pens and brushes. While this page is itself being destroyed they are left alone,
  // because its sheets may already be going.
  if (ForgetFreedObject(this, Surface, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TSurfaceSeriesEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  TSurfaceSeries* Was = Surface;
  // Was had to be taken before this call, which replaces Surface. The comparison below and
  // DropTabsShownWithNone both need the old and the new series.
  SetReference(Surface, EditedObject<TSurfaceSeries>(this));
  // Shown for another series: the pages built on the earlier one's pens
  // and brushes go; the tab shown is built again for this one below.
  if (Was && Was != Surface)
    DropPartPages();
  if (Surface) {
    // Holds FFilling set until the end of the block, so the handlers triggered by the setters
    // below do not write to the series.
    const TPageFilling Filling(FFilling);
    // Wire frame is tested first and wins should both flags be set.
    RadioGroup1->SetItemIndex(Surface->WireFrame() ? 1 : Surface->DotFrame() ? 2 : 0);
    CBSmooth->SetChecked(Surface->SmoothPalette());
    TBTransp->SetPosition(Surface->Transparency());
    // Set explicitly because a bar already at that position need not report a change, and the
    // label could then keep an old number.
    LTransp->SetCaption(QString::number(Surface->Transparency()));
    CBFastBrush->SetChecked(Surface->FastBrush());
    CBHideCells->SetChecked(Surface->HideCells());
    // With true the colour page is set to the series on each show; the triangulated page passes a
    // test instead.
    ShowGrid3DTab(Grid3DForm, Surface, true);
    // Showing the page does not by itself change the active tab, so the tab in view is built here.
    // Surface must already be set, or TabChange would return without doing anything.
    TabChange(PageControl1->ActivePage());
  }
  // Stands outside the block so that it also runs when there is no series now.
  DropTabsShownWithNone(Was, Surface);
  TForm::DoShow();
}

// ---- TWaterFallEditor ---------------------------------------------------------------------------

TWaterFallEditor::TWaterFallEditor(TComponent* AOwner) : TSurfaceSeriesEditor(AOwner)
{
  // Joins the tabs made by the inherited constructor, whose OnChange handler on PageControl1
  // serves this one too.
  TabLines = AddTabSheet(PageControl1, QStringLiteral("Lines"));
}

String TWaterFallEditor::ClassName() const { return QStringLiteral("TWaterFallEditor"); }

void TWaterFallEditor::TabChange(TTabSheet* Tab)
{
  TSurfaceSeriesEditor::TabChange(Tab);
  // The inherited call matches no branch for TabLines. Surface is tested again because the early
  // return there ends just that call, not this one.
  if (Surface && Tab == TabLines)
    InsertPenPageOnce(TabLines, Surface->WaterLines());
}

// Adds the sheet this class fills to the inherited four; its page edits the WaterLines pen of the
// same series.
void TWaterFallEditor::DropPartPages()
{
  TSurfaceSeriesEditor::DropPartPages();
  FreeSheetPages({TabLines}, TSheetReach::EmbeddedForms);
}

// ---- TIsoSurfaceEditor --------------------------------------------------------------------------

TIsoSurfaceEditor::TIsoSurfaceEditor(TComponent* AOwner) : TSurfaceSeriesEditor(AOwner)
{
  // Hidden, not removed: the inherited DoShow still fills this box, so the control has to exist.
  CBSmooth->SetVisible(false);
  TabBands = AddTabSheet(PageControl1, QStringLiteral("Bands"));
  GroupY = MakeControl<TGroupBox>(TabOptions, 130, 130, 170, 46);
  CBUseY = MakeControl<TCheckBox>(GroupY, 8, 16, 60, 17, QStringLiteral("Use &Y"));
  EYPosition = MakeControl<TEdit>(GroupY, 72, 14, 80, 21);
  CBUseY->OnClick = [this](TObject*) {
    // A flag separate from FFilling, because the inherited DoShow has already ended its own
    // filling when this class fills its two controls.
    if (IModifying)
      return;
    EYPosition->SetEnabled(CBUseY->Checked());
    if (auto* Iso = dynamic_cast<TIsoSurfaceSeries*>(Surface))
      Iso->SetUseY(CBUseY->Checked());
  };
  // Each change is written at once, strictly converted: a text that is no
  // number is reported by the application and the series keeps its value.
  const auto Accept = [this] {
    // Surface is declared as the general surface type, so the cast both finds the iso-surface
    // members and covers a missing series with null.
    auto* Iso = dynamic_cast<TIsoSurfaceSeries*>(Surface);
    if (IModifying || !Iso)
      return;
    // Runs on each change of the text, so typing 12 writes 1 and then 12. A lone minus sign raises
    // here, before anything is written.
    const double V = StrToFloat(EYPosition->Text());
    // Text that changes without changing the number, such as 7 becoming 07, does not touch the
    // series.
    if (V != Iso->YPosition())
      Iso->SetYPosition(V);
  };
  // The handler keeps its own copy of Accept, because the local one ends with the constructor.
  EYPosition->OnChange = [Accept](TObject*) { Accept(); };
}

String TIsoSurfaceEditor::ClassName() const { return QStringLiteral("TIsoSurfaceEditor"); }

void TIsoSurfaceEditor::DoShow()
{
  // Has to come first: it sets Surface, which the cast below reads.
  TSurfaceSeriesEditor::DoShow();
  if (auto* Iso = dynamic_cast<TIsoSurfaceSeries*>(Surface)) {
    const TPageFilling Filling(IModifying);
    CBUseY->SetChecked(Iso->UseYPosition());
    // The format may show fewer digits than the position has. IModifying stops the edit's OnChange
    // from writing that text back; otherwise 1.234 shown as 1.23 would become the new position
    // just by opening the page.
    EYPosition->SetText(FormatFloat(Iso->ValueFormat(), Iso->YPosition()));
    // Needed here because the handler of CBUseY returns before this step while IModifying is set.
    EYPosition->SetEnabled(CBUseY->Checked());
  }
}

void TIsoSurfaceEditor::TabChange(TTabSheet* Tab)
{
  TSurfaceSeriesEditor::TabChange(Tab);
  // Bands is filled when the series really is an iso-surface; for any other surface the tab stays
  // without a pen page.
  if (auto* Iso = dynamic_cast<TIsoSurfaceSeries*>(Surface); Iso && Tab == TabBands)
    InsertPenPageOnce(TabBands, Iso->BandPen());
}

// Frees the Bands page along with the inherited ones, as it is tied to the BandPen of the series.
void TIsoSurfaceEditor::DropPartPages()
{
  TSurfaceSeriesEditor::DropPartPages();
  FreeSheetPages({TabBands}, TSheetReach::EmbeddedForms);
}

// ---- TTriSurfaceSeriesEditor --------------------------------------------------------------------

TTriSurfaceSeriesEditor::TTriSurfaceSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(330);
  SetClientHeight(200);
  SetBorderStyle(bsSizeable);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 200);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabOutline = AddTabSheet(PageControl1, QStringLiteral("Outline"));
  TLabel* LTranspCaption = MakeLabel(TabOptions, 8, 14, QStringLiteral("Tra&nsparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 8, 150, 28, 0, 100, 5);
  LTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeLabel(TabOptions, 246, 14, QStringLiteral("0"));
  CBFastBrush = MakeControl<TCheckBox>(TabOptions, 8, 44, 130, 17, QStringLiteral("&Fast Brush"));
  CBHide = MakeControl<TCheckBox>(TabOptions, 8, 68, 130, 17, QStringLiteral("&Hide Triangles"));
  // A starting state until DoShow reads the series; the click handler is not attached yet, so
  // nothing is written.
  CBHide->SetChecked(true);
  // The transparency writes only while the page shows.
  TBTransp->OnChange = [this](TObject*) {
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    if (Surface && !FFilling && Showing())
      Surface->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  CBFastBrush->OnClick = [this](TObject*) {
    if (Surface && !FFilling)
      Surface->SetFastBrush(CBFastBrush->Checked());
  };
  CBHide->OnClick = [this](TObject*) {
    // SetHide changes the setting that DoShow reads back through HideTriangles.
    if (Surface && !FFilling)
      Surface->SetHide(CBHide->Checked());
  };
  PageControl1->OnChange = [this](TObject*) { TabChange(PageControl1->ActivePage()); };
  PageControl1->SetActivePage(TabOptions);
}

// Same scheme as the surface page, but with a single level of tabs, so Tab needs no resolving.
// Border edits the series' Pen, while Outline edits its Border.
void TTriSurfaceSeriesEditor::TabChange(TTabSheet* Tab)
{
  if (!Surface)
    return;
  if (Tab == TabBorder)
    InsertPenPageOnce(Tab, Surface->Pen());
  else if (Tab == TabPattern)
    InsertBrushPageOnce(Tab, Surface->Brush());
  else if (Tab == TabOutline)
    InsertPenPageOnce(Tab, Surface->Border());
}

// Must name each sheet that TabChange fills, so that no page outlives the series whose pen or
// brush it edits.
void TTriSurfaceSeriesEditor::DropPartPages()
{
  FreeSheetPages({TabBorder, TabPattern, TabOutline}, TSheetReach::EmbeddedForms);
}

TTriSurfaceSeriesEditor::~TTriSurfaceSeriesEditor() = default;

String TTriSurfaceSeriesEditor::ClassName() const { return QStringLiteral("TTriSurfaceSeriesEditor"); }

void TTriSurfaceSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // Same rule as on the surface page: pages tied to a freed series go, unless this page is itself
  // being destroyed.
  if (ForgetFreedObject(this, Surface, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TTriSurfaceSeriesEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  TCustomTriSurfaceSeries* Was = Surface;
  // Replaces Surface, so the earlier series was saved in Was for the comparisons that follow.
  SetReference(Surface, EditedObject<TCustomTriSurfaceSeries>(this));
  // Shown for another series: the pages built on the earlier one's pens
  // and brush go; the tab shown is built again for this one below.
  if (Was && Was != Surface)
    DropPartPages();
  if (Surface) {
    // Keeps the handlers from writing while the controls take the series' values; it ends with the
    // block.
    const TPageFilling Filling(FFilling);
    CBFastBrush->SetChecked(Surface->FastBrush());
    CBHide->SetChecked(Surface->HideTriangles());
    TBTransp->SetPosition(Surface->Transparency());
    LTransp->SetCaption(QString::number(Surface->Transparency()));
    // Shown again for the same series the colour page is left as it is;
    // for another one it edits that one, not a series the page no longer
    // shows.
    const auto* Colours = dynamic_cast<TGrid3DSeriesEditor*>(Grid3DForm);
    // On the first show there is no colour page yet, so Colours is null and the last argument is
    // false. It becomes true when an existing page still holds a different series.
    ShowGrid3DTab(Grid3DForm, Surface, Colours && Colours->Grid3D != Surface);
    // Builds the tab in view for the current series, including one whose page DropPartPages has
    // just freed.
    TabChange(PageControl1->ActivePage());
  }
  DropTabsShownWithNone(Was, Surface);
  TForm::DoShow();
}
