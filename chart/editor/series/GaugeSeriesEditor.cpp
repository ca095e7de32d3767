#include "chart/editor/series/GaugeSeriesEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/gauges/GaugeSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <algorithm>
#include <cmath>

namespace GaugeSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& GaugeSeriesEditorClass =
    PublishClass<TGaugeSeriesEditor>("TGaugeSeriesEditor", "TForm");

// The value, minimum and maximum up-downs' own range. A bound taken from
// the gauge stays inside it: a gauge made wider in code must not let the
// user type a number the up-downs were never meant to hold.
constexpr int32_t BoundLimit = 32767;

int32_t BoundPosition(double Value) { return std::clamp(ControlPosition(Value), -BoundLimit, BoundLimit); }

} // namespace GaugeSeriesEditorLocal

using namespace GaugeSeriesEditorLocal;

TGaugeSeriesEditor::TGaugeSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&tmpCircled};
  SetClientWidth(380);
  SetClientHeight(250);
  SetAlign(alClient);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 380, 250);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabHand = AddTabSheet(PageControl1, QStringLiteral("Hand"));
  TabLabels = AddTabSheet(PageControl1, QStringLiteral("Labels"));
  TabTicks = AddTabSheet(PageControl1, QStringLiteral("Ticks"));
  TabEndPoint = AddTabSheet(PageControl1, QStringLiteral("End Point"));
  TabCenter = AddTabSheet(PageControl1, QStringLiteral("Center"));
  TabAxis = AddTabSheet(PageControl1, QStringLiteral("Axis"));
  TabBack = AddTabSheet(PageControl1, QStringLiteral("Back"));
  PageLabels = MakeControl<TPageControl>(TabLabels, 0, 0, 370, 220);
  PageLabels->SetAlign(alClient);
  TabLabelsFormat = AddTabSheet(PageLabels, QStringLiteral("Format"));
  TabLabelsFont = AddTabSheet(PageLabels, QStringLiteral("Font"));
  PageBack = MakeControl<TPageControl>(TabBack, 0, 0, 370, 220);
  PageBack->SetAlign(alClient);
  TabBackFormat = AddTabSheet(PageBack, QStringLiteral("Format"));
  TabBackBorder = AddTabSheet(PageBack, QStringLiteral("Border"));
  TabBackBrush = AddTabSheet(PageBack, QStringLiteral("Brush"));
  PageLabels->SetActivePage(TabLabelsFormat);
  PageBack->SetActivePage(TabBackFormat);

  // ---- Options ----
  std::tie(Edit8, UDValue) = MakeLabelledEditUpDown(TabOptions, 8, 8, QStringLiteral("&Value:"), 64, -32767, 32767);
  std::tie(Edit9, UDMin) = MakeLabelledEditUpDown(TabOptions, 8, 36, QStringLiteral("&Minimum:"), 64, -32767, 32767);
  std::tie(Edit10, UDMax) = MakeLabelledEditUpDown(TabOptions, 8, 64, QStringLiteral("Ma&ximum:"), 64, -32767, 32767);
  TLabel* LRotCaption = MakeLabel(TabOptions, 8, 104, QStringLiteral("&Rotation:"));
  TBRot = MakeTrackBar(TabOptions, 80, 98, 160, 28, 0, 360, 20);
  LRotCaption->SetFocusControl(TBRot);
  TBRot->SetPageSize(10);
  LRot = MakeLabel(TabOptions, 246, 104, QStringLiteral("0"));
  MakeLabel(TabOptions, 8, 138, QStringLiteral("Total angle:"));
  TBTotal = MakeTrackBar(TabOptions, 80, 132, 160, 28, 0, 360, 20);
  TBTotal->SetPageSize(10);
  LTotal = MakeLabel(TabOptions, 246, 138, QStringLiteral("0"));
  CheckBox4 = MakeControl<TCheckBox>(TabOptions, 160, 10, 110, 17, QStringLiteral("Full Repaint"));

  // ---- Hand ----
  TPanel* HandTop = MakeEdgePanel(this, TabHand, alTop, 34);
  std::tie(Edit7, UDDist) = MakeLabelledEditUpDown(HandTop, 8, 6, QStringLiteral("Distance:"), 56, -500, 500);
  TLabel* LHandStyle = MakeLabel(HandTop, 140, 10, QStringLiteral("&Style:"));
  CBHandStyle = MakeListControl<TComboFlat>(HandTop, 180, 6, 90, 21, {"Line", "Triangle"});
  LHandStyle->SetFocusControl(CBHandStyle);

  // ---- Labels ----
  CheckBox1 = MakeControl<TCheckBox>(TabLabelsFormat, 8, 8, 110, 17, QStringLiteral("Show labels"));
  CheckBox1->SetChecked(true);
  MakeLabel(TabLabelsFormat, 8, 36, QStringLiteral("Format:"));
  Edit1 = MakeControl<TEdit>(TabLabelsFormat, 64, 32, 100, 21);
  CBInside = MakeControl<TCheckBox>(TabLabelsFormat, 8, 62, 100, 17, QStringLiteral("&Inside"));
  CBInside->SetChecked(true);
  std::tie(Edit11, UDIncrement) =
      MakeLabelledEditUpDown(TabLabelsFormat, 8, 88, QStringLiteral("&Increment:"), 64, 0, 32767);

  // ---- Ticks ----
  BTicks = MakeControl<TButtonPen>(TabTicks, 8, 8, 80, 25, QStringLiteral("&Ticks"));
  std::tie(Edit4, UpDown3) = MakeEditUpDown(TabTicks, 100, 10, 40, 0, 100);
  std::tie(Edit3, UpDown2) = MakeEditUpDown(TabTicks, 170, 10, 40, 0, 100);
  BMinor = MakeControl<TButtonPen>(TabTicks, 8, 42, 80, 25, QStringLiteral("&Minor"));
  std::tie(Edit2, UpDown1) = MakeEditUpDown(TabTicks, 100, 44, 40, 0, 100);
  std::tie(Edit5, UpDown4) = MakeEditUpDown(TabTicks, 170, 44, 40, 0, 100);

  // ---- Back ----
  RGShape = MakeListControl<TRadioGroup>(TabBackFormat, 8, 8, 140, 90, {"Slice", "Ellipse", "Polygon"},
                                         QStringLiteral("&Shape Style:"));

  Edit8->OnChange = [this](TObject*) {
    if (CanWrite())
      Gauge->SetValue(TypedUpDownValue(Edit8, UDValue));
  };
  Edit9->OnChange = [this](TObject*) {
    if (!CanWrite())
      return;
    Gauge->SetMin(TypedUpDownValue(Edit9, UDMin));
    LimitOther(UDMax, true);
  };
  Edit10->OnChange = [this](TObject*) {
    if (!CanWrite())
      return;
    Gauge->SetMax(TypedUpDownValue(Edit10, UDMax));
    LimitOther(UDMin, false);
  };
  TBRot->OnChange = [this](TObject*) {
    LRot->SetCaption(QString::number(TBRot->Position()));
    if (CanWrite())
      Gauge->SetRotationAngle(TBRot->Position());
  };
  TBTotal->OnChange = [this](TObject*) {
    LTotal->SetCaption(QString::number(TBTotal->Position()));
    if (CanWrite())
      Gauge->SetAngle(TBTotal->Position());
  };
  CheckBox4->OnClick = [this](TObject*) {
    if (Gauge && !CreatingForm)
      Gauge->SetFullRepaint(CheckBox4->Checked());
  };
  Edit7->OnChange = [this](TObject*) {
    if (CanWrite())
      Gauge->SetDistance(TypedUpDownValue(Edit7, UDDist));
  };
  CBHandStyle->OnChange = [this](TObject*) {
    if (Gauge && !CreatingForm && CBHandStyle->ItemIndex() >= 0)
      Gauge->SetStyle(CBHandStyle->ItemIndex() == 0 ? hsLine : hsTriangle);
  };
  CheckBox1->OnClick = [this](TObject*) {
    if (CanModifyAxis())
      FAxis->SetLabels(CheckBox1->Checked());
  };
  Edit1->OnChange = [this](TObject*) {
    if (Gauge && !CreatingForm)
      Gauge->SetValueFormat(Edit1->Text());
  };
  CBInside->OnClick = [this](TObject*) {
    if (Gauge && !CreatingForm)
      Gauge->SetLabelsInside(CBInside->Checked());
  };
  Edit11->OnChange = [this](TObject*) {
    if (CanModifyAxis())
      FAxis->SetIncrement(TypedUpDownValue(Edit11, UDIncrement));
  };
  Edit4->OnChange = [this](TObject*) {
    if (CanModifyAxis())
      FAxis->SetTickLength(TypedUpDownValue(Edit4, UpDown3));
  };
  Edit3->OnChange = [this](TObject*) {
    if (CanWrite())
      Gauge->SetMinorDistance(TypedUpDownValue(Edit3, UpDown2));
  };
  Edit2->OnChange = [this](TObject*) {
    if (CanModifyAxis())
      FAxis->SetMinorTickCount(TypedUpDownValue(Edit2, UpDown1));
  };
  Edit5->OnChange = [this](TObject*) {
    if (CanModifyAxis())
      FAxis->SetMinorTickLength(TypedUpDownValue(Edit5, UpDown4));
  };
  RGShape->OnClick = [this](TObject*) {
    if (Gauge && !CreatingForm && RGShape->ItemIndex() >= 0)
      Gauge->SetShapeStyle(static_cast<TGaugeShapeStyle>(RGShape->ItemIndex()));
  };
  for (TPageControl* P : {PageControl1, PageLabels, PageBack})
    P->OnChange = [this, P](TObject*) {
      if (TTabSheet* Tab = P->ActivePage())
        PageChange(Tab);
    };
  PageControl1->SetActivePage(TabOptions);
  FAxisWatch = new TAxisLeaveWatch(this, [this] { AxisLeaving(); });
}

TGaugeSeriesEditor::~TGaugeSeriesEditor() = default;

String TGaugeSeriesEditor::ClassName() const { return QStringLiteral("TGaugeSeriesEditor"); }

void TGaugeSeriesEditor::LimitOther(TUpDown* Other, bool Lower)
{
  // A bound change rewrites the up-down's edit from its position, which
  // lags behind typed text: the position is set to what the gauge holds
  // first, and the other edit's handler must not write while it changes.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  if (Lower) {
    Other->SetPosition(ControlPosition(Gauge->Maximum()));
    Other->SetMin(BoundPosition(Gauge->Minimum()));
  } else {
    Other->SetPosition(ControlPosition(Gauge->Minimum()));
    Other->SetMax(BoundPosition(Gauge->Maximum()));
  }
  // A bound moved past the value took the value along.
  if (UDValue->Position() != ControlPosition(Gauge->Value()))
    UDValue->SetPosition(ControlPosition(Gauge->Value()));
}

bool TGaugeSeriesEditor::CanModifyAxis() const { return CanWrite() && FAxis && FAxis == GaugeAxis(); }

TChartAxis* TGaugeSeriesEditor::GaugeAxis() const { return ListedOnItsChart(Gauge) ? Gauge->Axis() : nullptr; }

void TGaugeSeriesEditor::PageChange(TTabSheet* Tab)
{
  if (!Gauge)
    return;
  // The gauge may have changed chart since the page linked its axis.
  if (FAxis != GaugeAxis()) {
    AxisLeaving();
    return;
  }
  TChartAxis* A = FAxis;
  if (Tab == TabLabelsFont && Tab->ControlCount() == 0 && A)
    InsertZuzFontEditor(Tab)->RefreshControls(A->LabelsFont());
  else if (Tab == TabHand && Tab->ControlCount() < 2)
    TPenDialog::InsertForm(Gauge->Pen(), Tab);
  else if (Tab->ControlCount() > 0)
    return;
  else if (Tab == TabEndPoint)
    TSeriesPointerEditor::InsertForm(Gauge->EndPoint(), Tab);
  else if (Tab == TabCenter)
    TSeriesPointerEditor::InsertForm(Gauge->Center(), Tab);
  else if (Tab == TabAxis && A)
    TPenDialog::InsertForm(A->Axis(), Tab);
  else if (Tab == TabBackBorder)
    TPenDialog::InsertForm(Gauge->CirclePen(), Tab);
  else if (Tab == TabBackBrush)
    TBrushDialog::AddDialog(Gauge->CircleBrush(), Tab);
}

void TGaugeSeriesEditor::LinkAxis(TChartAxis* A)
{
  FAxis = A;
  BTicks->LinkPen(A ? A->Ticks() : nullptr);
  BMinor->LinkPen(A ? A->MinorTicks() : nullptr);
  FAxisWatch->Watch(A ? Gauge->ParentChart() : nullptr, A, Gauge);
  if (!A)
    return;
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  UDIncrement->SetPosition(ControlPosition(A->Increment()));
  UpDown1->SetPosition(A->MinorTickCount());
  UpDown3->SetPosition(A->TickLength());
  UpDown4->SetPosition(A->MinorTickLength());
  CheckBox1->SetChecked(A->Labels());
}

void TGaugeSeriesEditor::AxisLeaving()
{
  // Nothing of the leaving axis stays linked: the pen buttons, the labels
  // font editor and the axis line's pen page.
  FAxis = nullptr;
  BTicks->LinkPen(nullptr);
  BMinor->LinkPen(nullptr);
  FreeSheetPages({TabLabelsFont, TabAxis}, TSheetReach::EmbeddedForms);
  // A gauge freed first (with its chart) is no longer in Tag: nothing is
  // asked of it.
  if (!Gauge || ObjectInTag(this) != static_cast<TObject*>(Gauge))
    return;
  LinkAxis(GaugeAxis());
  // A sheet in front is built again on the axis there is now.
  for (TPageControl* P : {PageControl1, PageLabels})
    if (TTabSheet* Tab = P->ActivePage())
      PageChange(Tab);
}

void TGaugeSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, Gauge, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TGaugeSeriesEditor::DropPartPages()
{
  FreeSheetPages({TabHand, TabEndPoint, TabCenter, TabAxis, TabLabelsFont, TabBackBorder, TabBackBrush},
                 TSheetReach::EmbeddedForms);
}

void TGaugeSeriesEditor::DoShow()
{
  TGaugeSeries* const Was = Gauge;
  SetReference(Gauge, EditedObject<TGaugeSeries>(this));
  // Shown for another gauge: the part pages built on the earlier one's hand,
  // pointers, face and axis go; the sheets in front are built again below
  // for this one, the others as they are opened.
  if (Was && Was != Gauge)
    DropPartPages();
  if (Gauge) {
    {
      const TPageFilling Filling(CreatingForm);
      CBHandStyle->SetItemIndex(Gauge->HandStyle() == hsLine ? 0 : 1);
      CheckBox4->SetChecked(Gauge->FullRepaint());
      // Each bound first, so that neither position is clipped by the other's
      // stale limit.
      UDMin->SetMax(BoundPosition(Gauge->Maximum()));
      UDMax->SetMin(BoundPosition(Gauge->Minimum()));
      UDMin->SetPosition(ControlPosition(Gauge->Minimum()));
      UDMax->SetPosition(ControlPosition(Gauge->Maximum()));
      UDValue->SetPosition(ControlPosition(Gauge->Value()));
      CBInside->SetChecked(Gauge->LabelsInside());
      UDDist->SetPosition(Gauge->HandDistance());
      Edit1->SetText(Gauge->ValueFormat());
      TBRot->SetPosition(Gauge->RotationAngle());
      LRot->SetCaption(QString::number(TBRot->Position()));
      TBTotal->SetPosition(ControlPosition(Gauge->TotalAngle()));
      LTotal->SetCaption(QString::number(TBTotal->Position()));
      UpDown2->SetPosition(Gauge->MinorTickDistance());
      RGShape->SetItemIndex(static_cast<int32_t>(Gauge->ShapeStyle()));
    }
    // Shown again after the gauge changed chart (or for another gauge):
    // what stays of the axis linked before goes first.
    if (FAxis && FAxis != GaugeAxis())
      AxisLeaving();
    else
      LinkAxis(GaugeAxis());
    // The sheets in front show this gauge's parts (built again when their
    // pages went with another gauge, or with this page's gauge freed).
    for (TPageControl* P : {PageControl1, PageLabels, PageBack})
      if (TTabSheet* Tab = P->ActivePage())
        PageChange(Tab);
    // The "Circled" tab added for an earlier gauge (or let go with it) reads
    // this one, shown again as a page is for another object.
    if (tmpCircled && tmpCircled->Visible() && ObjectInTag(tmpCircled) != static_cast<TObject*>(Gauge)) {
      tmpCircled->SetVisible(false);
      tmpCircled->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Gauge)));
      tmpCircled->SetEnabled(true);
      tmpCircled->SetVisible(true);
    }
    if (!tmpCircled) {
      tmpCircled = TCircledSeriesEditor::CreateForm(this, Gauge);
      if (tmpCircled)
        tmpCircled->FreeNotification(this);
    }
  }
  TForm::DoShow();
}
