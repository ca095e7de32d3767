#include "chart/editor/series/ColorGridEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/series/surface/ColorGridSeries.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"

namespace ColorGridEditorLocal {

[[maybe_unused]] const TClassInfo& ColorGridEditorClass = PublishClass<TColorGridEditor>("TColorGridEditor", "TForm");

} // namespace ColorGridEditorLocal

TColorGridEditor::TColorGridEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(320);
  SetClientHeight(200);
  SetAlign(alClient);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 320, 200);
  PageControl1->SetAlign(alClient);
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabGrid = AddTabSheet(PageControl1, QStringLiteral("Grid"));
  TabPosition = AddTabSheet(PageControl1, QStringLiteral("Position"));
  TabFrame = AddTabSheet(PageControl1, QStringLiteral("Frame"));

  CBSmooth = MakeControl<TCheckBox>(TabFormat, 8, 10, 100, 17, QStringLiteral("Sm&ooth"));
  Button2 = MakeControl<TButton>(TabFormat, 120, 6, 75, 25, QStringLiteral("&Load..."));
  std::tie(Edit3, UDTransp) = MakeLabelledEditUpDown(TabFormat, 8, 40, QStringLiteral("&Transparency:"), 84, 0, 100, 5);

  PanelGrid = MakeEdgePanel(this, TabGrid, alTop, 60);
  GroupEvery = MakeControl<TGroupBox>(PanelGrid, 4, 2, 220, 54, QStringLiteral("Every:"));
  std::tie(Edit2, UDX) = MakeLabelledEditUpDown(GroupEvery, 8, 20, QStringLiteral("&X:"), 20, 1, 100);
  std::tie(Edit1, UDZ) = MakeLabelledEditUpDown(GroupEvery, 110, 20, QStringLiteral("&Z:"), 20, 1, 100);
  UDX->SetPosition(1);
  UDZ->SetPosition(1);

  std::tie(Edit4, UDPosition) =
      MakeLabelledEditUpDown(TabPosition, 8, 10, QStringLiteral("&Position:"), 60, -10000, 10000);
  TLabel* LPlane = MakeLabel(TabPosition, 8, 42, QStringLiteral("Pl&ane:"));
  CBPlane = MakeListControl<TComboFlat>(TabPosition, 68, 38, 60, 21, {"X", "Y", "Z"});
  LPlane->SetFocusControl(CBPlane);
  CBPlane->SetItemIndex(2);
  CBCentered = MakeControl<TCheckBox>(TabPosition, 8, 72, 100, 17, QStringLiteral("&Centered"));

  CBSmooth->OnClick = [this](TObject*) {
    if (ColorGrid && FShowing)
      ColorGrid->SetSmoothBitmap(CBSmooth->Checked());
  };
  Button2->OnClick = [this](TObject*) { LoadPicture(); };
  Edit3->OnChange = [this](TObject*) {
    if (ColorGrid && FShowing && Showing())
      ColorGrid->SetTransparency(static_cast<uint8_t>(TypedUpDownValue(Edit3, UDTransp)));
  };
  Edit2->OnChange = [this](TObject*) {
    if (ColorGrid && !Creating && FShowing)
      ColorGrid->SetXGridEvery(TypedUpDownValue(Edit2, UDX));
  };
  Edit1->OnChange = [this](TObject*) {
    if (ColorGrid && !Creating && FShowing)
      ColorGrid->SetZGridEvery(TypedUpDownValue(Edit1, UDZ));
  };
  Edit4->OnChange = [this](TObject*) {
    if (ColorGrid && FShowing && Showing())
      ColorGrid->SetPosition(TypedUpDownValue(Edit4, UDPosition));
  };
  CBPlane->OnChange = [this](TObject*) {
    if (ColorGrid && FShowing && CBPlane->ItemIndex() >= 0)
      ColorGrid->SetPlane3D(static_cast<TCanvas3DPlane>(CBPlane->ItemIndex()));
  };
  CBCentered->OnClick = [this](TObject*) {
    if (ColorGrid && FShowing)
      ColorGrid->SetCentered(CBCentered->Checked());
  };
  PageControl1->OnChange = [this](TObject*) {
    TTabSheet* Tab = PageControl1->ActivePage();
    if (!ColorGrid || !Tab)
      return;
    // Below the "Every:" panel the tab is shorter than the pen page.
    if (Tab == TabGrid)
      InsertScrollingPenPage(Tab, ColorGrid->Pen());
    else if (Tab == TabFrame)
      InsertPenPageOnce(Tab, ColorGrid->Frame());
  };
  PageControl1->SetActivePage(TabFormat);
}

TColorGridEditor::~TColorGridEditor() = default;

String TColorGridEditor::ClassName() const { return QStringLiteral("TColorGridEditor"); }

void TColorGridEditor::LoadPicture()
{
  TColorGridSeries* Asked = ColorGrid;
  if (!Asked)
    return;
  TPicture Picture;
  // The series, or the page with it, may be freed while the file dialog
  // waits, or the page shown for another series: the picture is the one
  // asked for this series.
  const TWaitWatch Page(this);
  const TWaitWatch AskedWatch(Asked);
  if (!ZuzLoadChosenPicture(this, &Picture) || Page.Freed() || AskedWatch.Freed() || !Picture.Graphic())
    return;
  Asked->SetBitmap(Picture.Bitmap());
  // The colour page's "Remove" follows whether points now have colours
  // of their own.
  if (auto* G = dynamic_cast<TGrid3DSeriesEditor*>(Grid3DForm); G && Asked == ColorGrid)
    G->RefreshControls(Asked);
}

void TColorGridEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, ColorGrid, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TColorGridEditor::DropPartPages() { FreeSheetPages({TabGrid, TabFrame}, TSheetReach::EmbeddedForms); }

void TColorGridEditor::DoShow()
{
  TColorGridSeries* Was = ColorGrid;
  if (Tag())
    SetReference(ColorGrid, EditedObject<TColorGridSeries>(this));
  // Shown for another series: the pages built on the earlier one's parts
  // go; the tab shown is built again for this one below.
  const bool Replaced = Was && Was != ColorGrid;
  // Shown with no series, the page keeps the one it edits, its pen tabs
  // included: the pages on its pens, which every page shown with none has
  // hidden by then, are built again.
  if (Replaced || (!Tag() && ColorGrid))
    DropPartPages();
  if (ColorGrid) {
    FShowing = false;
    CBCentered->SetChecked(ColorGrid->CenteredPoints());
    UDX->SetPosition(ColorGrid->XGridEvery());
    UDZ->SetPosition(ColorGrid->ZGridEvery());
    CBSmooth->SetChecked(ColorGrid->SmoothBitmap());
    UDTransp->SetPosition(ColorGrid->Transparency());
    CBPlane->SetItemIndex(static_cast<int32_t>(ColorGrid->DrawPlane3D()));
    UDPosition->SetPosition(ColorGrid->DrawPosition());
    Creating = false;
    // Its colour page too, which otherwise keeps its series at later shows.
    ShowGrid3DTab(Grid3DForm, ColorGrid, Replaced);
    PageControl1->OnChange(PageControl1);
    FShowing = true;
  }
  TForm::DoShow();
}
