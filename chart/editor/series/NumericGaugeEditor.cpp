#include "chart/editor/series/NumericGaugeEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FramedBorderEditor.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/gauges/NumericGauge.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <utility>

namespace NumericGaugeEditorLocal {

[[maybe_unused]] const TClassInfo& NumericGaugeEditorClass =
    PublishClass<TNumericGaugeEditor>("TNumericGaugeEditor", "TForm");

} // namespace NumericGaugeEditorLocal

const std::vector<TColor>& LCDGaugePalette()
{
  static const std::vector<TColor> Colors = {0x282828, 0x323232, 0x646464, 0x82AAAA, 0xC8DBDB, 0x82AAAA,
                                             0x282864, 0x000000, 0x646464, 0x646464, 0x000000, 0x1EC81E,
                                             0x3C73C8, 0x3C73C8, 0x3C73C8, 0x0A3296, 0x828282, 0x828282,
                                             0x000000, 0x1E1E1E, 0x282828, 0x646464, 0x646464, 0x646464};
  return Colors;
}

const std::vector<TColor>& LEDGaugePalette()
{
  static const std::vector<TColor> Colors = {0x7D3705, 0xC8780A, 0xA05A05, 0x0A0A0A, 0x0A0A0A, 0x0A0A0A,
                                             0x282864, 0x000000, 0x646464, 0x646464, 0x000000, 0x1EC81E,
                                             0x3C73C8, 0x3C73C8, 0x3C73C8, 0x0A3296, 0x828282, 0x828282,
                                             0x000000, 0x1E1E1E, 0x1E1EFF, 0x646464, 0x646464, 0x646464};
  return Colors;
}

// ---- TMarkersEditor -----------------------------------------------------------------------------

TMarkersEditor::TMarkersEditor(TComponent* AOwner) : TFormZuzTools(AOwner) {}

String TMarkersEditor::ClassName() const { return QStringLiteral("TMarkersEditor"); }

TZuzCustomTool* TMarkersEditor::GetNewTool()
{
  auto* Markers = dynamic_cast<TNumericMarkers*>(Tools);
  return Markers ? Markers->Add(QStringLiteral("Marker")) : nullptr;
}

TZuzCustomTool* TMarkersEditor::CloneTool(TZuzCustomTool* ATool)
{
  auto* Markers = dynamic_cast<TNumericMarkers*>(Tools);
  auto* Source = dynamic_cast<TNumericMarker*>(ATool);
  if (!Markers || !Source)
    return TFormZuzTools::CloneTool(ATool);
  // Added through the list, so that the copy belongs to the list's gauge,
  // then given the chosen marker's look and text.
  TNumericMarker* Copy = Markers->Add(Source->Text());
  // Named as every cloned tool is, among the chosen marker's owner's, and
  // before the copying, which takes the text back from the chosen marker.
  Copy->SetName(ZuzGetUniqueName(Source->Owner(), QStringLiteral("ChartTool")));
  Copy->Assign(Source);
  return Copy;
}

// ---- TNumericGaugeEditor ------------------------------------------------------------------------

TNumericGaugeEditor::TNumericGaugeEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(400);
  SetClientHeight(290);
  SetAlign(alClient);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 400, 290);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabMarkers = AddTabSheet(PageControl1, QStringLiteral("Markers"));
  TabFrame = AddTabSheet(PageControl1, QStringLiteral("Frame"));
  TabBack = AddTabSheet(PageControl1, QStringLiteral("Back"));
  PageOptions = MakeControl<TPageControl>(TabOptions, 0, 0, 390, 260);
  PageOptions->SetAlign(alClient);
  TabValue = AddTabSheet(PageOptions, QStringLiteral("Value"));
  PanelValue = MakeEdgePanel(this, TabValue, alTop, 64);
  TLabel* LValue = MakeLabel(PanelValue, 8, 10, QStringLiteral("&Value:"));
  EValue = MakeControl<TEdit>(PanelValue, 60, 6, 80, 21);
  LValue->SetFocusControl(EValue);
  SpeedButton1 = MakeControl<TSpeedButton>(PanelValue, 144, 5, 23, 22, QStringLiteral("+"));
  SpeedButton2 = MakeControl<TSpeedButton>(PanelValue, 168, 5, 23, 22, QStringLiteral("-"));
  TLabel* LPalette = MakeLabel(PanelValue, 8, 38, QStringLiteral("&Palette:"));
  CBPalette = MakeControl<TComboFlat>(PanelValue, 60, 34, 130, 21);
  LPalette->SetFocusControl(CBPalette);
  PanelFont = MakeControl<TPanel>(TabValue, 200, 0, 120, 90);
  PanelFont->SetBevelOuter(bvNone);
  RGFont = MakeListControl<TRadioGroup>(PanelFont, 4, 4, 110, 80, {"&Bar", "&Dot", "&Custom"},
                                        QStringLiteral("Digital &font:"));

  // Text that is no number (yet) keeps the value.
  EValue->OnChange = [this](TObject*) {
    double V = 0;
    if (Gauge && !CreatingForm && TryStrToFloat(EValue->Text(), V)) {
      Gauge->SetValue(V);
      GaugeValueChanged();
    }
  };
  SpeedButton1->OnClick = [this](TObject*) { StepValue(1); };
  SpeedButton2->OnClick = [this](TObject*) { StepValue(-1); };
  CBPalette->OnChange = [this](TObject*) {
    if (!CreatingForm)
      ChoosePalette(CBPalette->ItemIndex());
  };
  RGFont->OnClick = [this](TObject*) {
    if (auto* N = dynamic_cast<TNumericGauge*>(Gauge); N && !CreatingForm && RGFont->ItemIndex() >= 0)
      N->SetFont(static_cast<TDigitalFont>(RGFont->ItemIndex()));
  };
  PageControl1->OnChange = [this](TObject*) {
    if (TTabSheet* Tab = PageControl1->ActivePage())
      PageChange(Tab);
  };
  PageOptions->OnChange = [this](TObject*) {
    if (TTabSheet* Tab = PageOptions->ActivePage())
      PageChange(Tab);
  };
  PageControl1->SetActivePage(TabOptions);
  PageOptions->SetActivePage(TabValue);
}

TNumericGaugeEditor::~TNumericGaugeEditor() = default;

String TNumericGaugeEditor::ClassName() const { return QStringLiteral("TNumericGaugeEditor"); }

void TNumericGaugeEditor::StepValue(double Delta)
{
  if (!Gauge)
    return;
  Gauge->SetValue(Gauge->Value() + Delta);
  ShowValue();
  Gauge->Repaint();
}

void TNumericGaugeEditor::ShowValue()
{
  {
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    EValue->SetText(FloatToStr(Gauge->Value()));
  }
  GaugeValueChanged();
}

void TNumericGaugeEditor::ChoosePalette(int32_t Index)
{
  if (!Gauge || Index < 0)
    return;
  if (Index == 0)
    Gauge->SetGaugePalette(LCDGaugePalette());
  else if (Index == 1)
    Gauge->SetGaugePalette(LEDGaugePalette());
  else {
    TColorArray Colors;
    ColorPalettes().GetPalette(Index - 2, Colors);
    Gauge->SetGaugePalette(Colors);
  }
}

void TNumericGaugeEditor::PageChange(TTabSheet* Tab)
{
  if (!Gauge)
    return;
  if (Tab == TabMarkers && !Tools) {
    auto* N = dynamic_cast<TNumericGauge*>(Gauge);
    if (!N)
      return;
    Tools = new TMarkersEditor(this);
    Tools->Tools = N->Markers();
    Tools->SetAlign(alClient);
    AddFormTo(Tools, Tab, nullptr);
  } else if (Tab == TabFrame && Tab->ControlCount() == 0) {
    TFramedBorderEditor::InsertDialog(Tab, Gauge->Frame());
  } else if (Tab == TabBack && Tab->ControlCount() == 0) {
    TFormZuzShape* Shape = TFormZuzShape::CreateForm(this, Gauge->Face(), Tab);
    if (Shape && Shape->TabChildren)
      Shape->TabChildren->SetTabVisible(false);
  }
}

void TNumericGaugeEditor::DropPartPages()
{
  FreeSheetPages({TabMarkers, TabFrame, TabBack}, TSheetReach::EmbeddedForms);
  Tools = nullptr;
}

std::vector<TPageControl*> TNumericGaugeEditor::PartPageControls() const { return {PageControl1, PageOptions}; }

void TNumericGaugeEditor::DoShow()
{
  // A host keeping the page may show it for another gauge, or for none:
  // the part pages of the one before were hidden as it let go of it (the
  // sheets the axis editor lent stay, disabled), and would stand on its
  // parts. They go; a page with no gauge offers none, as one opened
  // without a gauge.
  const TCustomGauge* Now = EditedObject<TCustomGauge>(this);
  if (FPartsFor && Now != FPartsFor) {
    DropPartPages();
    FPartsDropped = true;
  }
  FPartsFor = Now;
  FormShow();
  // The open tabs get theirs at once, for the next gauge shown (the same
  // one again, after a show with none, too): no tab change builds them.
  const bool Rebuild = Now && std::exchange(FPartsDropped, false);
  if (Rebuild)
    for (TPageControl* Pages : PartPageControls())
      if (TTabSheet* Tab = Pages->ActivePage())
        PageChange(Tab);
  TForm::DoShow();
}

void TNumericGaugeEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The pages built on the gauge's parts go with it; the open tabs get
  // theirs at the next show with a gauge.
  if (ForgetFreedObject(this, Gauge, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    DropPartPages();
    FPartsDropped = true;
  }
}

void TNumericGaugeEditor::FormShow()
{
  SetReference(Gauge, EditedObject<TCustomGauge>(this));
  const TPageFilling Filling(CreatingForm);
  if (Gauge) {
    // Both ways: the page may have been shown for a gauge of another class.
    auto* N = dynamic_cast<TNumericGauge*>(Gauge);
    if (N)
      RGFont->SetItemIndex(static_cast<int32_t>(N->DigitalFont()));
    TabMarkers->SetTabVisible(N != nullptr);
    PanelFont->SetVisible(N != nullptr);
    EValue->SetText(FloatToStr(Gauge->Value()));
  }
  // The palette in use is not read back: no entry is chosen after a show.
  CBPalette->Items()->Clear();
  AppendItems(CBPalette->Items(), {"LCD", "LED"});
  ColorPalettes().AddTo(CBPalette->Items(), false);
  CBPalette->SetItemIndex(-1);
  ZuzTranslateControl(this);
}
