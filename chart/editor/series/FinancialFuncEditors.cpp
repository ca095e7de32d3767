/*
 * Provides the editing pages of the financial functions, all built on TBaseFunctionEditor,
 * directly or through another page. A page follows one cycle around the shared IFunction pointer:
 * the constructor makes the controls, SetFunction copies the function's settings into them, and
 * ApplyFormChanges, where there are fields to write, sends them back. A failed cast of IFunction
 * means there is no function of the page's kind, and the function's settings are then left alone.
 * Pens stay outside that cycle: buttons and tabs work on the function's own pen objects. Tabs get
 * their pen page when they are opened, and DropPartPages removes those pages and refills the open
 * tab.
 */
#include "chart/editor/series/FinancialFuncEditors.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartSeries.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/functions/VolumeFunctions.h"
#include "chart/series/functions/WilliamsFunctions.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <cmath>

namespace {
// These references exist for their initialisers, which publish the pages during static
// initialisation under the names their ClassName methods return.
[[maybe_unused]] const TClassInfo& ADXFuncEditorClass =
    PublishClass<TADXFuncEditor>("TADXFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& MACDFuncEditorClass =
    PublishClass<TMACDFuncEditor>("TMACDFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& CLVFuncEditorClass =
    PublishClass<TCLVFuncEditor>("TCLVFuncEditor", "TBaseFunctionEditor");
// Published under TCLVFuncEditor rather than the common base, matching the C++ inheritance.
[[maybe_unused]] const TClassInfo& MoneyFlowFuncEditorClass =
    PublishClass<TMoneyFlowFuncEditor>("TMoneyFlowFuncEditor", "TCLVFuncEditor");
[[maybe_unused]] const TClassInfo& RVIFuncEditorClass =
    PublishClass<TRVIFuncEditor>("TRVIFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& AlligatorFuncEditorClass =
    PublishClass<TAlligatorFuncEditor>("TAlligatorFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& BollingerFuncEditorClass =
    PublishClass<TBollingerFuncEditor>("TBollingerFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& OBVFuncEditorClass =
    PublishClass<TOBVFuncEditor>("TOBVFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& CCIFuncEditorClass =
    PublishClass<TCCIFuncEditor>("TCCIFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& PVOFuncEditorClass =
    PublishClass<TPVOFuncEditor>("TPVOFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& SARFuncEditorClass =
    PublishClass<TSARFuncEditor>("TSARFuncEditor", "TBaseFunctionEditor");
[[maybe_unused]] const TClassInfo& CompressFuncEditorClass =
    PublishClass<TCompressFuncEditor>("TCompressFuncEditor", "TBaseFunctionEditor");

// The enum value behind row 0 of the time list. A row is the enum value less this base, so the
// list must follow the enum's order from ocSecond: row 2 (Minute) is ocSecond + 2.
constexpr int32_t CompressTimeBase = ocSecond;

// "(none)", then every series of the function's chart but the function's
// own, the one Volume names selected.
void FillVolumeCombo(const TBaseFunctionEditor* Page, TComboFlat* Combo, TChartSeries* Volume)
{
  TStringList* Items = Combo->Items();
  Items->Clear();
  // The null object makes this row mean "no volume series" when ChosenVolume reads the selection.
  Items->AddObject(QStringLiteral("(none)"), nullptr);
  Page->FillSeries(Items);
  TChartSeries* Own = Page->IFunction ? Page->IFunction->ParentSeries() : nullptr;
  // A function cannot be offered its own output as volume. The test for I > 0 covers both -1 (not
  // listed) and row 0, so "(none)" is not deleted.
  if (const int32_t I = Own ? Items->IndexOfObject(Own) : -1; I > 0)
    Items->Delete(I);
  // Looked up after the deletion, which shifts later rows: with "(none)", A, own, B the series B
  // ends on row 2, not 3. A Volume missing from the list gives -1, which max turns into "(none)".
  Combo->SetItemIndex(std::max(0, Volume ? Items->IndexOfObject(Volume) : 0));
  // Comes last so that it works on the final list, whose rows refer to the series themselves.
  WatchListedSeries(Combo);
}

// Gives null for "(none)", as a cast of a null object is null.
TChartSeries* ChosenVolume(const TComboFlat* Combo) { return dynamic_cast<TChartSeries*>(Combo->SelectedObject()); }
} // namespace

// ---------------------------------------------------------------------------
// ADX

TADXFuncEditor::TADXFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 300, 160);
  PageControl1->SetAlign(alClient);
  TabPeriod = AddTabSheet(PageControl1, QStringLiteral("Period"));
  TabUp = AddTabSheet(PageControl1, QStringLiteral("Up"));
  TabDown = AddTabSheet(PageControl1, QStringLiteral("Down"));
  std::tie(EPeriod, UDPeriod) = AddNumberField(TabPeriod, 8, 12, QStringLiteral("&Period:"), 2, 32767, 2);
  // The Showing test keeps Apply from being offered when SetFunction fills the field before the
  // page is on screen.
  EPeriod->OnChange = [this](TObject*) {
    if (Showing())
      EnableApply();
  };
  // Selected before OnChange is assigned, so the constructor does not run PageControl1Change.
  PageControl1->SetActivePage(TabPeriod);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
}

TADXFuncEditor::~TADXFuncEditor() = default;

String TADXFuncEditor::ClassName() const { return QStringLiteral("TADXFuncEditor"); }

void TADXFuncEditor::SetFunction()
{
  // The period belongs to the common function class, so no cast to TADXFunction is needed, here or
  // in ApplyFormChanges.
  if (IFunction)
    UDPeriod->SetPosition(ControlPosition(IFunction->Period()));
}

void TADXFuncEditor::ApplyFormChanges()
{
  if (IFunction)
    IFunction->SetPeriod(TypedUpDownValue(EPeriod, UDPeriod));
}

void TADXFuncEditor::DropPartPages()
{
  // The period tab is left out because its controls belong to the page itself; the other two hold
  // nothing but inserted pen pages.
  FreeSheetPages({TabUp, TabDown}, TSheetReach::EmbeddedForms);
  // Both pointers referred to the pages just freed.
  IUpPen = IDownPen = nullptr;
  // If a pen tab is open it would now be empty, so its page is made again at once from the present
  // function; without one this does nothing.
  PageControl1Change();
}

void TADXFuncEditor::PageControl1Change()
{
  auto* F = dynamic_cast<TADXFunction*>(IFunction);
  if (!F)
    return;
  // Just the open tab is served, so a pen page that is not visited is not built and its pointer
  // stays null.
  if (PageControl1->ActivePage() == TabUp)
    IUpPen = InsertPenPageOnce(TabUp, F->UpLinePen());
  else if (PageControl1->ActivePage() == TabDown)
    IDownPen = InsertPenPageOnce(TabDown, F->DownLinePen());
}

// ---------------------------------------------------------------------------
// MACD

TMACDFuncEditor::TMACDFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // AddNumberField returns the edit and its up-down as a pair, which std::tie stores in the two
  // members. The last three numbers are the lowest, highest and starting value.
  std::tie(EPeriod1, UDPeriod1) = AddNumberField(this, 8, 8, QStringLiteral("Period &1:"), 0, 30000, 0);
  std::tie(EPeriod2, UDPeriod2) = AddNumberField(this, 8, 36, QStringLiteral("Period &2:"), 0, 30000, 0);
  std::tie(EPeriod3, UDPeriod3) = AddNumberField(this, 8, 64, QStringLiteral("Period &3:"), 0, 30000, 0);
  BHistogram = MakeControl<TButtonPen>(this, 184, 8, 112, 25, QStringLiteral("&Histogram..."));
  BMACD = MakeControl<TButtonPen>(this, 184, 38, 112, 25, QStringLiteral("&MACD..."));
  BExpLine = MakeControl<TButtonPen>(this, 184, 68, 112, 25, QStringLiteral("&Exp. Line..."));
}

TMACDFuncEditor::~TMACDFuncEditor() = default;

String TMACDFuncEditor::ClassName() const { return QStringLiteral("TMACDFuncEditor"); }

void TMACDFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TMACDFunction*>(IFunction);
  if (!F)
    return;
  UDPeriod1->SetPosition(ControlPosition(F->Period()));
  UDPeriod2->SetPosition(ControlPosition(F->Period2()));
  UDPeriod3->SetPosition(F->Period3());
  // The buttons get the function's own pens, which is why ApplyFormChanges writes the three
  // periods and no pen.
  BHistogram->LinkPen(F->HistogramPen());
  BMACD->LinkPen(F->MACDPen());
  BExpLine->LinkPen(F->MACDExpPen());
}

void TMACDFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TMACDFunction*>(IFunction);
  if (!F)
    return;
  // The values are taken through both the edit and its up-down, so a number typed by hand counts
  // as well as one reached with the arrows.
  F->SetPeriod(TypedUpDownValue(EPeriod1, UDPeriod1));
  F->SetPeriod2(TypedUpDownValue(EPeriod2, UDPeriod2));
  F->SetPeriod3(TypedUpDownValue(EPeriod3, UDPeriod3));
}

// ---------------------------------------------------------------------------
// CLV and money flow

TCLVFuncEditor::TCLVFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // The list starts with "(none)" alone; the series are added by SetFunction, once there is a
  // function whose chart can be searched.
  CBVolume = AddCombo(this, 8, 8, QStringLiteral("&Volume series:"), {"(none)"});
  CBAccumulate = AddCheck(this, 8, 40, QStringLiteral("&Accumulate"));
}

TCLVFuncEditor::~TCLVFuncEditor() = default;

String TCLVFuncEditor::ClassName() const { return QStringLiteral("TCLVFuncEditor"); }

void TCLVFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TCLVFunction*>(IFunction);
  // With no function the list holds "(none)" alone, not the series of a
  // chart the page edited a function of before.
  FillVolumeCombo(this, CBVolume, F ? F->Volume() : nullptr);
  if (!F)
    return;
  CBAccumulate->SetChecked(F->Accumulate());
}

// Rebuilds the list with "(none)" selected, so that the choice made for the freed function does
// not stay on the page.
void TCLVFuncEditor::FunctionFreed() { FillVolumeCombo(this, CBVolume, nullptr); }

void TCLVFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TCLVFunction*>(IFunction);
  if (!F)
    return;
  // The "(none)" row passes null here, which clears a volume series set earlier.
  F->SetVolume(ChosenVolume(CBVolume));
  F->SetAccumulate(CBAccumulate->Checked());
}

TMoneyFlowFuncEditor::TMoneyFlowFuncEditor(TComponent* AOwner) : TCLVFuncEditor(AOwner)
{
  // Hidden, not removed: the inherited SetFunction and ApplyFormChanges still fill and read this
  // box, so it has to exist.
  CBAccumulate->SetVisible(false);
  // The row number is cast to TCMFStyle in CBStyleChange and set from it in SetFunction, so the
  // captions must keep the enum's order.
  CBStyle = AddCombo(this, 8, 40, QStringLiteral("&Function style:"), {"line", "area", "volume", "histogram"});
  CBStyle->OnChange = [this](TObject*) { CBStyleChange(); };
  GroupColors = MakeControl<TGroupBox>(this, 8, 70, 190, 52, QStringLiteral("Colors:"));
  BUp = MakeControl<TButtonColor>(GroupColors, 8, 22, 80, 25, QStringLiteral("&Up"));
  BDown = MakeControl<TButtonColor>(GroupColors, 98, 22, 80, 25, QStringLiteral("&Down"));
  BPen = MakeControl<TButtonPen>(this, 208, 88, 75, 25, QStringLiteral("&Pen"));
  // Stays off until CBStyleChange finds a style that has a pen.
  BPen->SetEnabled(false);
}

TMoneyFlowFuncEditor::~TMoneyFlowFuncEditor() = default;

String TMoneyFlowFuncEditor::ClassName() const { return QStringLiteral("TMoneyFlowFuncEditor"); }

void TMoneyFlowFuncEditor::SetFunction()
{
  // Fills the volume list and the hidden accumulate box, with or without a function, before the
  // part that is special to money flow.
  TCLVFuncEditor::SetFunction();
  auto* F = dynamic_cast<TMoneyFlowFunction*>(IFunction);
  if (!F) {
    // Shown again with none: the style and the buttons it enables as the
    // page was made, not as an earlier function left them.
    CBStyle->SetItemIndex(cmfLine);
    // With no function this leaves Up and Down enabled, and Pen disabled and linked to nothing.
    CBStyleChange();
    return;
  }
  CBStyle->SetItemIndex(F->CMFStyle());
  // The colours are linked by property name, so the two strings must stay equal to the names the
  // function publishes; a rename would not be caught by the compiler.
  BUp->LinkProperty(F, QStringLiteral("UpColor"));
  BDown->LinkProperty(F, QStringLiteral("DownColor"));
  // Called directly, so the buttons match the style just set without relying on the combo to raise
  // its event.
  CBStyleChange();
}

void TMoneyFlowFuncEditor::CBStyleChange()
{
  // Decides which buttons make sense for the style: line uses the two colours, area and histogram
  // each have a pen, volume has neither. With no row selected (-1) all three are disabled and the
  // function is not touched.
  const int32_t Style = CBStyle->ItemIndex();
  BUp->SetEnabled(Style == cmfLine);
  BDown->SetEnabled(Style == cmfLine);
  auto* F = dynamic_cast<TMoneyFlowFunction*>(IFunction);
  TZuzPen* Pen = nullptr;
  if (F && Style >= 0) {
    // The style goes to the function at once instead of waiting for ApplyFormChanges, which the
    // page inherits and which knows only volume and accumulate.
    F->SetCMFStyle(static_cast<TCMFStyle>(Style));
    Pen = Style == cmfArea ? F->AreaPen() : Style == cmfHistogram ? F->HistogramPen() : nullptr;
  }
  BPen->SetEnabled(Pen != nullptr);
  // Linking null matters too: it takes the button off the former style's pen, for instance when
  // going from area to volume.
  BPen->LinkPen(Pen);
  EnableApply();
}

// ---------------------------------------------------------------------------
// RVI

TRVIFuncEditor::TRVIFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  std::tie(EPeriod, UDPeriod) = AddNumberField(this, 8, 8, QStringLiteral("&Period:"), 2, 32767, 2);
  // As on the ADX page, filling the field before the page shows does not offer Apply.
  EPeriod->OnChange = [this](TObject*) {
    if (Showing())
      EnableApply();
  };
  BSignal = MakeControl<TButtonPen>(this, 8, 40, 90, 25, QStringLiteral("&Signal..."));
}

TRVIFuncEditor::~TRVIFuncEditor() = default;

String TRVIFuncEditor::ClassName() const { return QStringLiteral("TRVIFuncEditor"); }

void TRVIFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TRVIFunction*>(IFunction);
  if (!F)
    return;
  UDPeriod->SetPosition(ControlPosition(F->Period()));
  // The signal line's pen is linked directly, so the period is the one setting left for
  // ApplyFormChanges.
  BSignal->LinkPen(F->SignalPen());
}

void TRVIFuncEditor::ApplyFormChanges()
{
  if (IFunction)
    IFunction->SetPeriod(TypedUpDownValue(EPeriod, UDPeriod));
}

// ---------------------------------------------------------------------------
// Alligator

TAlligatorFuncEditor::TAlligatorFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // The three tabs hold nothing but pen pages, which are added as tabs are opened; there are no
  // fields to fill or read back.
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 300, 160);
  PageControl1->SetAlign(alClient);
  TabJaw = AddTabSheet(PageControl1, QStringLiteral("Jaw"));
  TabTeeth = AddTabSheet(PageControl1, QStringLiteral("Teeth"));
  TabLips = AddTabSheet(PageControl1, QStringLiteral("Lips"));
  PageControl1->SetActivePage(TabJaw);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
}

TAlligatorFuncEditor::~TAlligatorFuncEditor() = default;

String TAlligatorFuncEditor::ClassName() const { return QStringLiteral("TAlligatorFuncEditor"); }

void TAlligatorFuncEditor::SetFunction()
{
  // With no function the jaw tab shows as made: no series says otherwise.
  const bool HasJaw = !IFunction || dynamic_cast<TLineSeries*>(IFunction->ParentSeries()) != nullptr;
  // The jaw uses the line pen of the function's own series, so its tab has content only when that
  // series is a TLineSeries. For a series of another kind the tab is hidden and Teeth is opened
  // instead.
  TabJaw->SetTabVisible(HasJaw);
  PageControl1->SetActivePage(HasJaw ? TabJaw : TabTeeth);
  // Called directly so that the open tab gets its pen page even when the active page did not
  // change.
  PageControl1Change();
}

void TAlligatorFuncEditor::DropPartPages()
{
  // All three sheets are emptied, as any of them may hold a page built on the former function's
  // pens.
  FreeSheetPages({TabJaw, TabTeeth, TabLips}, TSheetReach::EmbeddedForms);
  IJawPen = ITeethPen = ILipsPen = nullptr;
  // Refills the tab that is open; the other two wait until they are visited.
  PageControl1Change();
}

void TAlligatorFuncEditor::PageControl1Change()
{
  auto* F = dynamic_cast<TAlligatorFunction*>(IFunction);
  if (!F)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  if (Page == TabJaw) {
    // The cast is repeated because this method also runs from DropPartPages and from tab changes,
    // not just after SetFunction has checked the series.
    if (auto* Line = dynamic_cast<TLineSeries*>(F->ParentSeries()))
      IJawPen = InsertPenPageOnce(TabJaw, Line->LinePen());
  } else if (Page == TabTeeth)
    ITeethPen = InsertPenPageOnce(TabTeeth, F->TeethPen());
  else if (Page == TabLips)
    ILipsPen = InsertPenPageOnce(TabLips, F->LipsPen());
}

// ---------------------------------------------------------------------------
// Bollinger

TBollingerFuncEditor::TBollingerFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 300, 160);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabUpper = AddTabSheet(PageControl1, QStringLiteral("Upper"));
  TabLower = AddTabSheet(PageControl1, QStringLiteral("Lower"));
  // The starting 0 is also the lowest value allowed; SetFunction replaces it with the function's
  // period.
  std::tie(EPeriod, UDPeriod) = AddNumberField(TabOptions, 8, 12, QStringLiteral("&Period:"), 0, 30000, 0);
  CBExponential = AddCheck(TabOptions, 8, 44, QStringLiteral("&Exponential"));
  // A text field and not an up-down, since the deviation is a floating point number.
  EDeviation = AddTextField(TabOptions, 8, 70, QStringLiteral("&Deviation:"));
  PageControl1->SetActivePage(TabOptions);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
}

TBollingerFuncEditor::~TBollingerFuncEditor() = default;

String TBollingerFuncEditor::ClassName() const { return QStringLiteral("TBollingerFuncEditor"); }

void TBollingerFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TBollingerFunction*>(IFunction);
  if (!F)
    return;
  UDPeriod->SetPosition(ControlPosition(F->Period()));
  CBExponential->SetChecked(F->Exponential());
  // Written as text here and parsed again by ApplyFormChanges, so the field must hold something
  // StrToFloat can read.
  EDeviation->SetText(FloatToStr(F->Deviation()));
}

void TBollingerFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TBollingerFunction*>(IFunction);
  if (!F)
    return;
  // In the page's order: a deviation that does not read stops Apply after
  // the period and the exponential flag, which stay written.
  F->SetPeriod(TypedUpDownValue(EPeriod, UDPeriod));
  F->SetExponential(CBExponential->Checked());
  // StrToFloat raises on text it cannot read, unlike the StrToFloatDef of the CCI and SAR pages,
  // which falls back to the present value. It stands last because of that.
  F->SetDeviation(StrToFloat(EDeviation->Text()));
}

void TBollingerFuncEditor::DropPartPages()
{
  // The options tab is not in the list: its fields are the page's own and must survive a change of
  // function.
  FreeSheetPages({TabUpper, TabLower}, TSheetReach::EmbeddedForms);
  IUpperPen = ILowerPen = nullptr;
  // Makes the pen page of an open Upper or Lower tab again from the present function; on the
  // options tab it adds nothing.
  PageControl1Change();
}

void TBollingerFuncEditor::PageControl1Change()
{
  auto* F = dynamic_cast<TBollingerFunction*>(IFunction);
  if (!F)
    return;
  // The pen is taken from the function at the moment the tab is opened, so a function set in the
  // meantime is the one being edited.
  if (PageControl1->ActivePage() == TabUpper)
    IUpperPen = InsertPenPageOnce(TabUpper, F->UpperBandPen());
  else if (PageControl1->ActivePage() == TabLower)
    ILowerPen = InsertPenPageOnce(TabLower, F->LowBandPen());
}

// ---------------------------------------------------------------------------
// OBV

TOBVFuncEditor::TOBVFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  CBVolume = AddCombo(this, 8, 8, QStringLiteral("&Volume series:"), {"(none)"});
}

TOBVFuncEditor::~TOBVFuncEditor() = default;

String TOBVFuncEditor::ClassName() const { return QStringLiteral("TOBVFuncEditor"); }

void TOBVFuncEditor::SetFunction()
{
  // With no function the list holds "(none)" alone.
  auto* F = dynamic_cast<TOBVFunction*>(IFunction);
  // Runs before any test of F, unlike the pages that return early, because the list has to lose
  // the former chart's series even when there is no new function.
  FillVolumeCombo(this, CBVolume, F ? F->Volume() : nullptr);
}

// The combo is the page's only field, so resetting it is all that has to be done when the function
// goes.
void TOBVFuncEditor::FunctionFreed() { FillVolumeCombo(this, CBVolume, nullptr); }

void TOBVFuncEditor::ApplyFormChanges()
{
  // Passes null for "(none)", so the choice can be taken back as well as made.
  if (auto* F = dynamic_cast<TOBVFunction*>(IFunction))
    F->SetVolume(ChosenVolume(CBVolume));
}

// ---------------------------------------------------------------------------
// CCI

TCCIFuncEditor::TCCIFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  EConstant = AddTextField(this, 8, 8, QStringLiteral("&Constant:"));
  // Shown until SetFunction puts in the function's own constant. It is formatted with the same
  // FloatToStr that SetFunction uses.
  EConstant->SetText(FloatToStr(0.015));
  std::tie(EPeriod, UDPeriod) = AddNumberField(this, 8, 36, QStringLiteral("&Period:"), 1, 10000, 20);
}

TCCIFuncEditor::~TCCIFuncEditor() = default;

String TCCIFuncEditor::ClassName() const { return QStringLiteral("TCCIFuncEditor"); }

void TCCIFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TCCIFunction*>(IFunction);
  if (!F)
    return;
  EConstant->SetText(FloatToStr(F->Constant()));
  UDPeriod->SetPosition(ControlPosition(F->Period()));
}

void TCCIFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TCCIFunction*>(IFunction);
  if (!F)
    return;
  // Text that does not read as a number keeps the present constant and does not stop the period
  // below from being written.
  F->SetConstant(StrToFloatDef(EConstant->Text(), F->Constant()));
  F->SetPeriod(TypedUpDownValue(EPeriod, UDPeriod));
}

// ---------------------------------------------------------------------------
// PVO

TPVOFuncEditor::TPVOFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // The starting periods 12 and 26 and the ticked box are what the page shows without a function;
  // SetFunction overwrites all three. Neither period can go below 1.
  std::tie(EPeriod1, UDPeriod1) = AddNumberField(this, 8, 8, QStringLiteral("&Period 1:"), 1, 10000, 12);
  std::tie(EPeriod2, UDPeriod2) = AddNumberField(this, 8, 36, QStringLiteral("P&eriod 2:"), 1, 10000, 26);
  CBPercentage = AddCheck(this, 8, 66, QStringLiteral("Pe&rcentage"));
  CBPercentage->SetChecked(true);
}

TPVOFuncEditor::~TPVOFuncEditor() = default;

String TPVOFuncEditor::ClassName() const { return QStringLiteral("TPVOFuncEditor"); }

void TPVOFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TPVOFunction*>(IFunction);
  if (!F)
    return;
  UDPeriod1->SetPosition(ControlPosition(F->Period()));
  UDPeriod2->SetPosition(F->Period2());
  CBPercentage->SetChecked(F->Percentage());
}

void TPVOFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TPVOFunction*>(IFunction);
  if (!F)
    return;
  // The first period is the one common to all functions, the second belongs to the PVO function,
  // hence the cast above.
  F->SetPeriod(TypedUpDownValue(EPeriod1, UDPeriod1));
  F->SetPeriod2(TypedUpDownValue(EPeriod2, UDPeriod2));
  F->SetPercentage(CBPercentage->Checked());
}

// ---------------------------------------------------------------------------
// SAR

TSARFuncEditor::TSARFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // Both values are fractional, so they are plain text fields; they stay blank until SetFunction
  // fills them.
  EAcceleration = AddTextField(this, 8, 8, QStringLiteral("&Acceleration:"));
  EMaxStep = AddTextField(this, 8, 36, QStringLiteral("&Max. Step:"));
}

TSARFuncEditor::~TSARFuncEditor() = default;

String TSARFuncEditor::ClassName() const { return QStringLiteral("TSARFuncEditor"); }

void TSARFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TSARFunction*>(IFunction);
  if (!F)
    return;
  EAcceleration->SetText(FloatToStr(F->AccelerationFactor()));
  EMaxStep->SetText(FloatToStr(F->MaxStep()));
}

void TSARFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TSARFunction*>(IFunction);
  if (!F)
    return;
  // Each field falls back on its own: with a factor of 0.02, typing "abc" leaves 0.02 in place,
  // while a readable maximum step is still taken.
  F->SetAccelerationFactor(StrToFloatDef(EAcceleration->Text(), F->AccelerationFactor()));
  F->SetMaxStep(StrToFloatDef(EMaxStep->Text(), F->MaxStep()));
}

// ---------------------------------------------------------------------------
// Compression

TCompressFuncEditor::TCompressFuncEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
  // The radio buttons as wide as "&Number of points:" needs, the choices
  // beside them.
  RBDate = MakeControl<TRadioButton>(this, 8, 10, 130, 17, QStringLiteral("&Date period:"));
  // A row here is used directly as the TCompressionPeriod value, so the captions must follow that
  // enum from its first value up to ocYear.
  CBDate = MakeListControl<TComboFlat>(this, 144, 8, 140, 21,
                                       {"Daily (none)", "Weekly", "Monthly", "Bi-Monthly", "Quarterly", "Yearly"});
  RBTime = MakeControl<TRadioButton>(this, 8, 40, 130, 17, QStringLiteral("&Time period:"));
  // Rows are offset by CompressTimeBase and must follow the enum from ocSecond on; a caption
  // inserted in the middle would shift the meaning of the ones after it.
  CBTime = MakeListControl<TComboFlat>(this, 144, 38, 140, 21,
                                       {"Second", "TenSecond", "Minute", "TwoMinutes", "FiveMinutes", "TenMinutes",
                                        "FifteenMinutes", "TwentyMinutes", "HalfHour", "Hour", "TwoHours", "ThreeHour",
                                        "SixHour", "TwelveHour"});
  RBPoints = MakeControl<TRadioButton>(this, 8, 70, 130, 17, QStringLiteral("&Number of points:"));
  std::tie(EPoints, UDPoints) = MakeEditUpDown(this, 144, 68, 60, 0, 32767);
  UDPoints->SetPosition(1);
  for (TComboFlat* C : {CBDate, CBTime}) {
    C->SetStyle(csDropDownList);
    C->SetItemIndex(0);
  }
  // Checked before the click handlers are assigned, so making the page neither moves the focus nor
  // offers Apply.
  RBDate->SetChecked(true);
  RBDate->OnClick = [this](TObject*) { RBPeriodClick(RBDate, CBDate); };
  RBTime->OnClick = [this](TObject*) { RBPeriodClick(RBTime, CBTime); };
  RBPoints->OnClick = [this](TObject*) { RBPointsClick(); };
  // Touching the list also selects its radio button, so the choice cannot end up under a button
  // that is not checked.
  CBDate->OnChange = [this](TObject*) {
    RBDate->SetChecked(true);
    EnableApply();
  };
  // Shares the handler with OnChange, so clicking the row already selected, which changes nothing
  // in the list, still picks the date option.
  CBDate->OnClick = CBDate->OnChange;
  CBTime->OnChange = [this](TObject*) {
    RBTime->SetChecked(true);
    EnableApply();
  };
  CBTime->OnClick = CBTime->OnChange;
  // Points already chosen, the click still offers Apply, as every other
  // touch of the choice does.
  EPoints->OnClick = [this](TObject*) {
    RBPoints->SetChecked(true);
    EnableApply();
  };
  EPoints->OnChange = [this](TObject*) { EnableApply(); };
}

TCompressFuncEditor::~TCompressFuncEditor() = default;

String TCompressFuncEditor::ClassName() const { return QStringLiteral("TCompressFuncEditor"); }

void TCompressFuncEditor::RBPeriodClick(TRadioButton* Radio, TComboFlat* Combo)
{
  // A button that has just lost its check must not act, or it would clear the point count and pull
  // the focus to its list.
  if (!Radio->Checked())
    return;
  // Zero means "no point count", the same reading SetFunction gives to a period of 0.
  UDPoints->SetPosition(0);
  // The focus follows a choice by the user; while the page is being filled it stays where it is.
  if (!CreatingForm && Combo->CanFocus())
    Combo->SetFocus();
  EnableApply();
}

void TCompressFuncEditor::RBPointsClick()
{
  // Unlike RBPeriodClick this leaves the count alone, so after a date or time choice the field
  // holds 0 until a number is entered.
  if (!RBPoints->Checked())
    return;
  if (!CreatingForm && EPoints->CanFocus())
    EPoints->SetFocus();
  EnableApply();
}

void TCompressFuncEditor::SetFunction()
{
  auto* F = dynamic_cast<TCompressFunction*>(IFunction);
  if (!F)
    return;
  // Both lists go back to their first row, so the one not in use does not keep the choice of an
  // earlier function.
  CBDate->SetItemIndex(0);
  CBTime->SetItemIndex(0);
  const int32_t Points = ControlPosition(F->Period());
  // A point count takes precedence over the compression period: with a period of 10 the points
  // option is shown, whatever Compress holds. Values beyond ocYear belong to the time list, the
  // rest to the date list.
  if (Points != 0) {
    UDPoints->SetPosition(Points);
    RBPoints->SetChecked(true);
  } else if (F->Compress() > ocYear) {
    // For ocSecond + 9 this gives row 9, "Hour".
    CBTime->SetItemIndex(F->Compress() - CompressTimeBase);
    RBTime->SetChecked(true);
  } else {
    CBDate->SetItemIndex(F->Compress());
    RBDate->SetChecked(true);
  }
}

void TCompressFuncEditor::ApplyFormChanges()
{
  auto* F = dynamic_cast<TCompressFunction*>(IFunction);
  if (!F)
    return;
  // Zero for a date or time choice, even if the field still holds a number, so that SetFunction
  // later finds the period option and not the points.
  const int32_t Points = RBPoints->Checked() ? TypedUpDownValue(EPoints, UDPoints) : 0;
  // The else branch also serves the points choice: the time row is then stored along with the
  // count, and the non-zero period decides when the settings are read back. In both branches max
  // turns a missing selection (-1) into the first row.
  if (RBDate->Checked())
    F->SetCompress(static_cast<TCompressionPeriod>(std::max(0, CBDate->ItemIndex())));
  else
    F->SetCompress(static_cast<TCompressionPeriod>(std::max(0, CBTime->ItemIndex()) + CompressTimeBase));
  F->SetPeriod(Points);
}
