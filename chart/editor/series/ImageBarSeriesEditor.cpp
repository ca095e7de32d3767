#include "chart/editor/series/ImageBarSeriesEditor.h"

#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/series/special/ImageBarSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/GraphicControls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/WaitWatch.h"

namespace ImageBarSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& ImageBarSeriesEditorClass =
    PublishClass<TImageBarSeriesEditor>("TImageBarSeriesEditor", "TForm");

} // namespace ImageBarSeriesEditorLocal

TImageBarSeriesEditor::TImageBarSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetBorderStyle(bsSizeable);
  SetClientWidth(280);
  SetClientHeight(150);
  SetColor(clBtnFace);
  FInsertedFields = {&FBarForm};
  GroupBox1 = MakeControl<TGroupBox>(this, 8, 4, 260, 144, QStringLiteral("Image:"));
  Image1 = MakeControl<TImage>(GroupBox1, 8, 22, 90, 90);
  Image1->SetStretch(true);
  BBrowse = MakeControl<TButton>(GroupBox1, 110, 22, 90, 25, ZuzMsg_BrowseImage);
  BBrowse->OnClick = [this](TObject*) {
    if (!ImageBarSeries)
      return;
    TImageBarSeries* const Asked = ImageBarSeries;
    if (Asked->Image()->Graphic()) {
      Asked->Image()->SetGraphic(nullptr);
    } else {
      // Read aside: while the file dialog waits, the series may be freed,
      // or the page shown for another one, which must not get the picture.
      TPicture Chosen;
      const TWaitWatch Page(this);
      const TWaitWatch AskedWatch(Asked);
      if (!ZuzLoadChosenPicture(this, &Chosen) || Page.Freed() || AskedWatch.Freed())
        return;
      Asked->Image()->SetGraphic(Chosen.Graphic());
    }
    EnableImageControls();
  };
  CBTiled = MakeControl<TCheckBox>(GroupBox1, 110, 54, 90, 19, QStringLiteral("&Tiled"));
  CBTiled->OnClick = [this](TObject*) {
    if (ImageBarSeries && !CreatingForm)
      ImageBarSeries->SetImageTiled(CBTiled->Checked());
  };
  CBTransp = MakeControl<TCheckBox>(GroupBox1, 110, 76, 100, 19, QStringLiteral("Tr&ansparent"));
  CBTransp->OnClick = [this](TObject*) {
    if (ImageBarSeries && !CreatingForm)
      ImageBarSeries->SetImageTransp(CBTransp->Checked());
  };
  Button1 = MakeControl<TButton>(GroupBox1, 8, 114, 80, 25, QStringLiteral("&Filters..."));
  Button1->OnClick = [this](TObject*) {
    // The editor follows the picture, and repaints it only while it lives
    // after the dialog: the series may be freed meanwhile.
    if (ImageBarSeries)
      ShowFiltersEditor(this, ImageBarSeries->Image());
  };
  Button2 = MakeControl<TButton>(GroupBox1, 110, 114, 80, 25, QStringLiteral("&Gallery..."));
  Button2->OnClick = [this](TObject*) {
    if (!ImageBarSeries)
      return;
    // Chosen aside: while the gallery waits, the series may be freed, or
    // the page shown for another one, which must not get the texture.
    TImageBarSeries* const Asked = ImageBarSeries;
    TZuzPicture Chosen;
    const TWaitWatch Page(this);
    const TWaitWatch AskedWatch(Asked);
    if (!TBrushDialog::ImageGallery(this, &Chosen) || Page.Freed() || AskedWatch.Freed())
      return;
    if (Chosen.Graphic())
      Asked->Image()->SetGraphic(Chosen.Graphic());
    EnableImageControls();
  };
  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->SetInterval(1);
  // Visiting the bar tab once builds its page; then the user is back here.
  Timer1->OnTimer = [this](TObject*) {
    Timer1->SetEnabled(false);
    auto* BarTab = FBarForm ? dynamic_cast<TTabSheet*>(FBarForm->Parent()) : nullptr;
    if (!BarTab)
      return;
    // Coming back to this tab shows the page again: its show must not
    // start the round trip anew, or the tabs flip every millisecond.
    FBarTabVisited = true;
    BarTab->PageControl()->SetActivePage(BarTab);
    if (auto* Own = dynamic_cast<TTabSheet*>(Parent()))
      Own->PageControl()->SetActivePage(Own);
  };
}

TImageBarSeriesEditor::~TImageBarSeriesEditor() = default;

String TImageBarSeriesEditor::ClassName() const { return QStringLiteral("TImageBarSeriesEditor"); }

void TImageBarSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, ImageBarSeries, AComponent, Operation) && !(ComponentState() & csDestroying))
    EnableImageControls();
}

void TImageBarSeriesEditor::EnableImageControls()
{
  // A page that let go of its series (shown again without one, the series
  // freed, or so while a dialog waited) shows no picture of it and offers
  // "Browse...", as it opens with none.
  TZuzPicture* Picture = ImageBarSeries ? ImageBarSeries->Image() : nullptr;
  const bool Has = Picture && Picture->Graphic() != nullptr;
  if (ImageBarSeries)
    CBTiled->SetEnabled(Has);
  BBrowse->SetCaption(Has ? ZuzMsg_ClearImage : ZuzMsg_BrowseImage);
  Image1->Picture()->Assign(Has ? Picture : nullptr);
}

void TImageBarSeriesEditor::DoShow()
{
  SetReference(ImageBarSeries, EditedObject<TImageBarSeries>(this));
  // A bar tab made anew is visited once again.
  if (DropTabsOfAnotherSeries(ImageBarSeries))
    FBarTabVisited = false;
  if (ImageBarSeries) {
    {
      const TPageFilling Filling(CreatingForm);
      CBTiled->SetChecked(ImageBarSeries->ImageTiled());
      CBTransp->SetChecked(ImageBarSeries->ImageTransparent());
    }
    if (!FBarForm) {
      FBarForm = InsertPageTab(ClassInfoFor<TBarSeriesEditor>(), ZuzMsg_GalleryBar, ImageBarSeries);
      if (auto* Bar = dynamic_cast<TBarSeriesEditor*>(FBarForm)) {
        // The bars are the picture: no bar style to choose.
        Bar->LStyle->SetVisible(false);
        Bar->CBBarStyle->SetVisible(false);
      }
    }
    if (!FBarTabVisited)
      Timer1->SetEnabled(true);
  }
  EnableImageControls();
  TForm::DoShow();
}
