/*
 * Runs two option pages, each editing the series found in the form's Tag and writing changes
 * straight into it. The constructors only lay out controls and hook handlers; DoShow then fetches
 * the series and fills the controls with CreatingForm raised, so that loading a value does not
 * write it back. The pipe page builds its two pen pages and its brush page when their tab is
 * opened, and drops them when the series is replaced or freed, since each is built on a part of
 * that series. The funnel page has no such pages and links its buttons again on each show.
 */
#include "chart/editor/series/PipeFunnelEditors.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/special/VolumePipeSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

#include <cmath>

namespace PipeFunnelEditorsLocal {

// Only the initialiser matters: PublishClass runs during static initialisation, and the reference
// it returns is read nowhere here, hence maybe_unused.
[[maybe_unused]] const TClassInfo& VolumePipeSeriesEditorClass =
    PublishClass<TVolumePipeSeriesEditor>("TVolumePipeSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& FunnelSeriesEditorClass =
    PublishClass<TFunnelSeriesEditor>("TFunnelSeriesEditor", "TForm");

} // namespace PipeFunnelEditorsLocal

// ---- TVolumePipeSeriesEditor --------------------------------------------------------------------

TVolumePipeSeriesEditor::TVolumePipeSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabLines = AddTabSheet(PageControl1, QStringLiteral("Lines"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  // Can fire before there is a series, as when the active page is set at the end of this
  // constructor; TabChanged returns at once then.
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  TLabel* LCone = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Cone Percent:"));
  std::tie(Edit2, UpDown1) = MakeEditUpDown(TabOptions, 110, 8, 50);
  LCone->SetFocusControl(Edit2);
  UpDown1->SetIncrement(5);
  // A design-time value, replaced by the series' percent in DoShow. The edit has no handler yet,
  // so nothing reacts to it.
  UpDown1->SetPosition(30);
  Edit2->OnChange = [this](TObject*) { ConePercentChanged(); };
  CheckGradient = MakeControl<TCheckBox>(TabOptions, 8, 40, 100, 19, QStringLiteral("&Gradient"));
  CheckGradient->OnClick = [this](TObject*) {
    if (VolumePipe && !CreatingForm)
      VolumePipe->GetGradient()->SetVisible(CheckGradient->Checked());
  };
  TLabel* LDirection = MakeLabel(TabOptions, 8, 70, QStringLiteral("Gradient &Direction:"));
  CBDirection = MakeListControl<TComboFlat>(TabOptions, 120, 66, 110, 21, {"Top Bottom", "Left Right"});
  LDirection->SetFocusControl(CBDirection);
  // ItemIndex is -1 while nothing is chosen; without the test for it, an empty choice would be
  // written as the second entry.
  CBDirection->OnChange = [this](TObject*) {
    if (VolumePipe && !CreatingForm && CBDirection->ItemIndex() >= 0)
      VolumePipe->GetGradient()->SetDirection(CBDirection->ItemIndex() == 0 ? gdTopBottom : gdRightLeft);
  };
  CheckBox1 = MakeControl<TCheckBox>(TabOptions, 8, 98, 140, 19, QStringLiteral("&Brush Back Clear"));
  // Unticking gives bsSolid whatever style the brush had before. The CreatingForm check therefore
  // matters: without it, loading a series with a hatched brush into a ticked box could turn that
  // brush solid.
  CheckBox1->OnClick = [this](TObject*) {
    if (VolumePipe && !CreatingForm)
      VolumePipe->Brush()->SetStyle(CheckBox1->Checked() ? bsClear : bsSolid);
  };
  TLabel* LTranspCaption = MakeLabel(TabOptions, 8, 132, QStringLiteral("Tra&nsparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 126, 150, 28, 0, 100, 10);
  LTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeLabel(TabOptions, 246, 132, QStringLiteral("0"));
  // The caption follows the bar even while the page is being filled; only the write to the series
  // waits for a shown page. The bar runs from 0 to 100, so the cast to uint8_t loses nothing.
  TBTransp->OnChange = [this](TObject*) {
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    if (VolumePipe && !CreatingForm && Showing())
      VolumePipe->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  PageControl1->SetActivePage(TabOptions);
}

TVolumePipeSeriesEditor::~TVolumePipeSeriesEditor() = default;

String TVolumePipeSeriesEditor::ClassName() const { return QStringLiteral("TVolumePipeSeriesEditor"); }

// Does not ask Showing(), unlike the transparency bar: a change of the text while the page is
// hidden still reaches the series.
void TVolumePipeSeriesEditor::ConePercentChanged()
{
  // Text that is no whole number raises the conversion error to the
  // application's handler; the cone keeps its percent.
  if (VolumePipe && !CreatingForm)
    VolumePipe->SetConePercent(StrToIntThousands(Edit2->Text()));
}

void TVolumePipeSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  // The base class is told first, then the reference is dropped. The sheets are emptied only while
  // the form lives on: when the form itself is being destroyed its children go with it, and
  // touching the sheets then would be too late.
  TForm::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, VolumePipe, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    FreeSheetPages({TabBorder, TabLines, TabPattern}, TSheetReach::EmbeddedForms);
    // These point at the pages just freed and must not outlive them.
    BorderEditor = LinesEditor = nullptr;
    PatternEditor = nullptr;
  }
}

void TVolumePipeSeriesEditor::DoShow()
{
  // Kept before the reference is overwritten, as it is the only way to tell afterwards that the
  // page has moved to another series.
  TVolumePipeSeries* Was = VolumePipe;
  SetReference(VolumePipe, EditedObject<TVolumePipeSeries>(this));
  if (DropFormerPartPages(Was, VolumePipe, {TabBorder, TabLines, TabPattern})) {
    BorderEditor = LinesEditor = nullptr;
    PatternEditor = nullptr;
  }
  // The sheet left open shows this series' part (built again if its page
  // went with the series edited before, or freed with it).
  TabChanged();
  if (VolumePipe) {
    // From here to the end of the block the handlers see CreatingForm raised, so setting each
    // control leaves the series as it is.
    const TPageFilling Filling(CreatingForm);
    UpDown1->SetPosition(VolumePipe->ConePercent());
    Edit2->SetText(QString::number(VolumePipe->ConePercent()));
    CheckGradient->SetChecked(VolumePipe->GetGradient()->Visible());
    // The combo knows two directions, so anything but gdTopBottom shows as the second entry. A
    // diagonal gradient, for instance, reads as index 1 but keeps its direction until the user
    // picks an entry.
    CBDirection->SetItemIndex(VolumePipe->GetGradient()->Direction() == gdTopBottom ? 0 : 1);
    // The box shows the series' brush, not how the page was designed.
    CheckBox1->SetChecked(VolumePipe->Brush()->Style() == bsClear);
    TBTransp->SetPosition(VolumePipe->Transparency());
    // Set here as well as in the bar's handler, so the number is right even if the bar already
    // stood at this value and raised no change.
    LTransp->SetCaption(QString::number(VolumePipe->Transparency()));
  }
  TForm::DoShow();
}

// Builds the page of the open tab on its first visit, on the matching part of the series. With no
// series it does nothing and the tab stays empty; DoShow calls it again once there is one.
void TVolumePipeSeriesEditor::TabChanged()
{
  if (!VolumePipe)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  if (Page == TabBorder)
    BorderEditor = InsertPenPageOnce(TabBorder, VolumePipe->Pen());
  else if (Page == TabLines)
    LinesEditor = InsertPenPageOnce(TabLines, VolumePipe->LinesPen());
  else if (Page == TabPattern)
    PatternEditor = InsertBrushPageOnce(TabPattern, VolumePipe->Brush());
}

// ---- TFunnelSeriesEditor ------------------------------------------------------------------------

TFunnelSeriesEditor::TFunnelSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(300);
  SetClientHeight(140);
  SetColor(clBtnFace);
  SetAlign(alClient);
  // A little wider than the row below: "&Border..." stays clear of its
  // pen symbol in this font.
  ButtonPen1 = MakeControl<TButtonPen>(this, 8, 8, 92, 25, QStringLiteral("&Lines..."));
  ButtonPen2 = MakeControl<TButtonPen>(this, 104, 8, 92, 25, QStringLiteral("&Border..."));
  Button1 = MakeControl<TButton>(this, 200, 8, 92, 25, QStringLiteral("&Pattern..."));
  Button1->OnClick = [this](TObject*) {
    if (Funnel)
      EditChartBrush(this, Funnel->Brush());
  };
  AboveColor = MakeControl<TButtonColor>(this, 8, 44, 90, 25, QStringLiteral("&Above..."));
  WithinColor = MakeControl<TButtonColor>(this, 104, 44, 90, 25, QStringLiteral("&Within..."));
  BelowColor = MakeControl<TButtonColor>(this, 200, 44, 90, 25, QStringLiteral("B&elow..."));
  TLabel* LLimit = MakeLabel(this, 8, 86, QStringLiteral("&Dif. Limit:"));
  // The up-down is limited to the range 1 to 50, while the series may hold a fraction. A limit of
  // 2.4 shows as 2 and stays 2.4 until the user edits it.
  std::tie(Edit1, DifLimit) = MakeEditUpDown(this, 80, 82, 50, 1, 50);
  LLimit->SetFocusControl(Edit1);
  DifLimit->SetPosition(1);
  Edit1->OnChange = [this](TObject*) {
    if (Funnel && !CreatingForm && Showing())
      Funnel->SetDifferenceLimit(TypedUpDownValue(Edit1, DifLimit));
  };
}

TFunnelSeriesEditor::~TFunnelSeriesEditor() = default;

String TFunnelSeriesEditor::ClassName() const { return QStringLiteral("TFunnelSeriesEditor"); }

void TFunnelSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // Clearing the pointer is enough here: the handlers test Funnel first, and the page has no
  // embedded pages to free.
  ForgetFreedObject(this, Funnel, AComponent, Operation);
}

void TFunnelSeriesEditor::DoShow()
{
  SetReference(Funnel, EditedObject<TFunnelSeries>(this));
  if (Funnel) {
    ButtonPen1->LinkPen(Funnel->LinesPen());
    ButtonPen2->LinkPen(Funnel->Pen());
    // The colour buttons reach the series through the property's name. The compiler does not check
    // these strings, so a renamed property has to be changed here too.
    AboveColor->LinkProperty(Funnel, QStringLiteral("AboveColor"));
    WithinColor->LinkProperty(Funnel, QStringLiteral("WithinColor"));
    BelowColor->LinkProperty(Funnel, QStringLiteral("BelowColor"));
    const TPageFilling Filling(CreatingForm);
    DifLimit->SetPosition(ControlPosition(Funnel->DifferenceLimit()));
  }
  TForm::DoShow();
}
