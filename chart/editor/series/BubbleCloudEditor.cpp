/*
 * Edits a bubble cloud series live, each control writing its value straight to the series. The
 * constructor builds the controls and their handlers, while DoShow picks the series up from Tag
 * and fills the controls with FShowing off, so that filling does not write back. The pen and brush
 * pages are built only when their tab is opened, and an empty sheet is the sign that one is still
 * to be built. When the series changes or is freed those sheets are emptied, which makes the next
 * visit build them again.
 */
#include "chart/editor/series/BubbleCloudEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/series/surface/BubbleCloudSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <cmath>

namespace BubbleCloudEditorLocal {

// Nothing reads this reference. It exists so that its initialiser publishes the class under its
// name at program start.
[[maybe_unused]] const TClassInfo& BubbleCloudEditorClass =
    PublishClass<TBubbleCloudEditor>("TBubbleCloudEditor", "TForm");

} // namespace BubbleCloudEditorLocal

TBubbleCloudEditor::TBubbleCloudEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(320);
  SetClientHeight(190);
  SetBorderStyle(bsSizeable);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 320, 190);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));

  // Each track bar with its caption on the left and its value on the right;
  // the separation's units on a row of their own under the separation, so
  // that they cover none of its value.
  int32_t Top = 8;
  // Top is shared by reference and moves down 34 with each row: the first three bars sit at 8, 42
  // and 76, the units combo at 110, and the ratio bar at 138 after the combo's own step of 28.
  const auto Row = [this, &Top](const char* Caption, int32_t Max, int32_t Tick, TLabel*& Value) {
    TLabel* Label = MakeLabel(TabOptions, 8, Top + 6, QString::fromLatin1(Caption));
    TTrackBar* Bar = MakeTrackBar(TabOptions, 90, Top, 150, 28, 0, Max, Tick);
    Label->SetFocusControl(Bar);
    Value = MakeLabel(TabOptions, 246, Top + 6, QStringLiteral("0"));
    Top += 34;
    return Bar;
  };
  TBTransp = Row("&Transparency:", 100, 5, LTransp);
  TBRotation = Row("&Rotation:", 360, 16, LRotation);
  TBSeparation = Row("&Separation:", 100, 5, LSeparation);
  CBUnits = MakeListControl<TComboFlat>(TabOptions, 90, Top, 80, 21, {"Percent", "Pixels"});
  CBUnits->SetItemIndex(0);
  Top += 28;
  TBRatio = Row("Size R&atio:", 300, 15, LSizeRatio);

  TBTransp->OnChange = [this](TObject*) {
    // The caption follows the bar even while the page is being filled; only the write to the
    // series is guarded.
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    if (Series && FShowing && Showing())
      Series->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  TBRotation->OnChange = [this](TObject*) {
    LRotation->SetCaption(QString::number(TBRotation->Position()));
    if (Series && FShowing && Showing())
      Series->SetRotation(TBRotation->Position());
  };
  TBSeparation->OnChange = [this](TObject*) {
    LSeparation->SetCaption(QString::number(TBSeparation->Position()));
    if (Series && FShowing && Showing())
      Series->SetSeparation(TBSeparation->Position());
  };
  CBUnits->OnChange = [this](TObject*) {
    // An index of -1 means no choice and must be kept out, or it would be written as pixels.
    if (Series && FShowing && Showing() && CBUnits->ItemIndex() >= 0)
      Series->SetSeparationUnits(CBUnits->ItemIndex() == 0 ? muPercent : muPixels);
  };
  TBRatio->OnChange = [this](TObject*) {
    if (!Series || !FShowing || !Showing())
      return;
    // The bar holds hundredths: position 150 writes a ratio of 1.5. The caption is then read back
    // from the series, so it shows what the series accepted.
    Series->SetSizeRatio(TBRatio->Position() * 0.01);
    LSizeRatio->SetCaption(FloatToStr(Series->SizeRatio()));
  };
  PageControl1->OnChange = [this](TObject*) {
    TTabSheet* Tab = PageControl1->ActivePage();
    // A sheet with controls is already built, which also rules out the Options tab. FShowing is
    // not asked here because building a page must work during DoShow as well.
    if (!Series || !Tab || Tab->ControlCount() > 0)
      return;
    if (Tab == TabBorder)
      TPenDialog::InsertForm(Series->Pen(), Tab);
    else if (Tab == TabPattern)
      TBrushDialog::AddDialog(Series->Brush(), Tab);
  };
  PageControl1->SetActivePage(TabOptions);
}

TBubbleCloudEditor::~TBubbleCloudEditor() = default;

String TBubbleCloudEditor::ClassName() const { return QStringLiteral("TBubbleCloudEditor"); }

void TBubbleCloudEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // While the page itself is being destroyed its sheets are left alone, as they are going too.
  if (ForgetFreedObject(this, Series, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TBubbleCloudEditor::DropPartPages() { FreeSheetPages({TabBorder, TabPattern}, TSheetReach::EmbeddedForms); }

void TBubbleCloudEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  TBubbleCloudSeries* Was = Series;
  SetReference(Series, EditedObject<TBubbleCloudSeries>(this));
  // Shown for another series: the pages built on the earlier one's parts
  // go; the tab shown is built again for this one below.
  if (Was && Was != Series)
    DropPartPages();
  if (Series) {
    // Setting the positions below can run the OnChange handlers, so writing stays off until every
    // control shows this series.
    FShowing = false;
    TBRotation->SetPosition(Series->Rotation());
    TBSeparation->SetPosition(Series->Separation());
    TBTransp->SetPosition(Series->Transparency());
    // The captions are set directly as well, so they are right even if a bar already stood at the
    // value and its handler did not run.
    LRotation->SetCaption(QString::number(Series->Rotation()));
    LSeparation->SetCaption(QString::number(Series->Separation()));
    LTransp->SetCaption(QString::number(Series->Transparency()));
    CBUnits->SetItemIndex(Series->SeparationUnits() == muPixels ? 1 : 0);
    // The reverse of the handler's factor: a ratio of 1.5 becomes 150. The caption below takes the
    // ratio itself, so it is not limited by the bar's range of 0 to 300.
    TBRatio->SetPosition(ControlPosition(Series->SizeRatio() * 100));
    LSizeRatio->SetCaption(FloatToStr(Series->SizeRatio()));
    ShowGrid3DTab(Grid3DForm, Series, true);
    // Called by hand because the active tab has not changed, yet its sheet may just have been
    // emptied.
    PageControl1->OnChange(PageControl1);
    FShowing = true;
  }
  DropTabsShownWithNone(Was, Series);
  TForm::DoShow();
}
