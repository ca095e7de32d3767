/*
 * Builds five editor pages for chart tools that work on a series: a band, a region, an extra
 * legend, a legend palette and the nearest surface cell. Each constructor makes the controls, and
 * their handlers write a change to the tool at once. Each DoShow calls the base first, then casts
 * Tool to the kind of tool the page edits and loads its values. A TPageFilling over CreatingForm
 * covers the loading, and nearly all value handlers test that flag, so filling a control does not
 * write back to the tool. Pages for pens, brushes, axes and the like edit objects inside the tool,
 * so they are built late from a live tool and dropped in ToolFreed.
 */
#include "chart/editor/tools/BandRegionPages.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzProCo.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/polargrid/PolarGridSeries.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/editor/tools/ToolPageKit.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <iterator>
#include <tuple>

namespace {

// Nothing reads these references. They exist for their initialisers, which publish each page class
// under its name, together with the name of its base, while the program starts.
[[maybe_unused]] const TClassInfo& SeriesBandToolEditClass =
    PublishClass<TSeriesBandToolEdit>("TSeriesBandToolEdit", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& SeriesRegionEditorClass =
    PublishClass<TSeriesRegionEditor>("TSeriesRegionEditor", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& ExtraLegendEditorClass =
    PublishClass<TExtraLegendEditor>("TExtraLegendEditor", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& LegendPaletteEditorClass =
    PublishClass<TLegendPaletteEditor>("TLegendPaletteEditor", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& SurfaceNearestPageClass =
    PublishClass<TSurfaceNearest>("TSurfaceNearest", "TSeriesToolEditor");

// "&Transparency:" as a track bar over 0..100 with the position beside it.
std::pair<TTrackBar*, TLabel*> MakeAreaTransparency(TWinControl* Parent, int32_t Top)
{
  // Only builds the controls. Keeping the number beside the bar in step is left to the caller: its
  // OnChange rewrites the label, and its DoShow sets the label again, so the text is right even
  // when setting the position changes nothing.
  TLabel* LBarCaption = MakeLabel(Parent, 8, Top + 4, QStringLiteral("&Transparency:"));
  TTrackBar* Bar = MakeTrackBar(Parent, 90, Top, 150, 30, 0, 100, 5);
  LBarCaption->SetFocusControl(Bar);
  TLabel* Value = MakeLabel(Parent, 246, Top + 4, QStringLiteral("0"));
  return {Bar, Value};
}

// The farthest the legend palette's position and size edits reach.
constexpr int32_t PaletteEditLimit = 32000;

} // namespace

// ---------------------------------------------------------------------------
// TSeriesBandToolEdit

TSeriesBandToolEdit::TSeriesBandToolEdit(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  // No tool is known while the page is built, so the handlers below check SeriesBand each time
  // they run instead of relying on it.
  SetClientWidth(330);
  SetClientHeight(230);
  PageControl1 = MakeToolPages(this, 33);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  PageControl1->OnChange = [this](TObject*) {
    if (!SeriesBand)
      return;
    // Options and Format are complete from the constructor. Border and Pattern need the tool's pen
    // and brush, so they are filled when first opened.
    if (PageControl1->ActivePage() == TabBorder)
      InsertPenPageOnce(TabBorder, SeriesBand->Pen());
    else if (PageControl1->ActivePage() == TabPattern)
      InsertBrushPageOnce(TabPattern, SeriesBand->Brush());
  };
  TLabel* LCBSeries2Caption = MakeLabel(TabOptions, 8, 12, QStringLiteral("S&eries 2:"));
  CBSeries2 = MakeControl<TComboFlat>(TabOptions, 80, 8, 145, 21);
  LCBSeries2Caption->SetFocusControl(CBSeries2);
  // With no object selected the cast gives nullptr, which takes the second series away from the
  // tool. EnableBound then opens the bound value again.
  CBSeries2->OnChange = [this](TObject*) {
    if (!SeriesBand || CreatingForm)
      return;
    SeriesBand->SetSeries2(dynamic_cast<TChartSeries*>(CBSeries2->SelectedObject()));
    EnableBound();
  };
  CBDrawBehindSeries = MakeToolCheck(TabOptions, 8, 38, QStringLiteral("&Draw Behind Series"));
  CBDrawBehindSeries->OnClick = [this](TObject*) {
    if (SeriesBand && !CreatingForm)
      SeriesBand->SetDrawBehindSeries(CBDrawBehindSeries->Checked());
  };
  // The item index is cast straight to TBandCondition here and set straight from it in DoShow, so
  // the order of the captions has to match the order of the enum values.
  RGCondition = MakeListControl<TRadioGroup>(TabOptions, 8, 62, 100, 80, {"&All", "&Lower", "&Higher"},
                                             QStringLiteral("&Condition:"));
  // An index of -1 means that nothing is chosen and must not be cast to a condition.
  RGCondition->OnClick = [this](TObject*) {
    if (SeriesBand && !CreatingForm && RGCondition->ItemIndex() >= 0)
      SeriesBand->SetCondition(static_cast<TBandCondition>(RGCondition->ItemIndex()));
  };
  TLabel* LEBoundCaption = MakeLabel(TabOptions, 120, 70, QStringLiteral("&Bound Value:"));
  EBound = MakeControl<TEdit>(TabOptions, 120, 88, 100, 21);
  LEBoundCaption->SetFocusControl(EBound);
  // Text that is not a number, such as a lone "-" on the way to "-5", leaves the tool's value
  // alone until the text converts.
  EBound->OnChange = [this](TObject*) {
    double Value = 0;
    if (SeriesBand && Showing() && !CreatingForm && TryStrToFloat(EBound->Text(), Value))
      SeriesBand->SetBoundValue(Value);
  };
  std::tie(TBTransp, LTransp) = MakeAreaTransparency(TabFormat, 8);
  // The label is written before the guard, so it follows the bar during filling as well, while the
  // tool is written only by a change on a shown page.
  TBTransp->OnChange = [this](TObject*) {
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    if (SeriesBand && Showing() && !CreatingForm)
      SeriesBand->SetTransparency(TBTransp->Position());
  };
  PageControl1->SetActivePage(TabOptions);
}

TSeriesBandToolEdit::~TSeriesBandToolEdit() = default;

String TSeriesBandToolEdit::ClassName() const { return QStringLiteral("TSeriesBandToolEdit"); }

void TSeriesBandToolEdit::ToolFreed()
{
  // Cleared first, so that a handler run by the steps below finds no tool. EnableBound then takes
  // its branch without a tool and leaves the bound edit enabled.
  SeriesBand = nullptr;
  DropToolParts();
  // The second series' list named the series of that tool's chart.
  CBSeries2->Items()->Clear();
  EnableBound();
}

// Opens the bound value again when the second series is removed from outside this page, since the
// combo's OnChange is not what tells the page in that case.
void TSeriesBandToolEdit::Notification(TComponent* AComponent, TOperation Operation)
{
  // Asked before the base drops the freed entry from the list; the tool
  // may hear of the freed series only after this page. A tool being freed
  // is asked nothing.
  TSeriesBandTool* const Whole = WholeObject(SeriesBand);
  // Either the tool or the combo may still name the series that leaves, so both are compared.
  // While the page itself is being destroyed nothing is done, as its controls may be going too.
  const bool SecondLeaves = Operation == opRemove && Whole && !(ComponentState() & csDestroying) &&
                            (AComponent == Whole->Series2() || AComponent == CBSeries2->SelectedObject());
  TSeriesToolEditor::Notification(AComponent, Operation);
  // SeriesBand is tested again because ToolFreed may have cleared it since the first test. The
  // edit is enabled directly: the tool may still hold the leaving series, and EnableBound would
  // then disable the edit.
  if (SecondLeaves && SeriesBand)
    EBound->SetEnabled(true);
}

// A fixed bound and a second series exclude each other on this page: the edit is open only while
// the tool has no second series, or while there is no tool.
void TSeriesBandToolEdit::EnableBound() { EBound->SetEnabled(!SeriesBand || !SeriesBand->Series2()); }

void TSeriesBandToolEdit::DoShow()
{
  TSeriesToolEditor::DoShow();
  // Kept in a member until the next showing or ToolFreed. A tool of another kind gives nullptr,
  // and then nothing is filled.
  SeriesBand = dynamic_cast<TSeriesBandTool*>(Tool);
  if (!SeriesBand)
    return;
  {
    // The inner block ends the filling before the bound is enabled and the open sheet is shown, so
    // only the loading of values runs with the flag set.
    const TPageFilling Filling(CreatingForm);
    FillSeriesCombo(CBSeries2, SeriesBand->Series2(), SeriesBand->ParentChart());
    CBDrawBehindSeries->SetChecked(SeriesBand->DrawBehindSeries());
    RGCondition->SetItemIndex(SeriesBand->Condition());
    EBound->SetText(FloatToStr(SeriesBand->BoundValue()));
    TBTransp->SetPosition(SeriesBand->Transparency());
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
  }
  // Called here because the combo's handler, which otherwise does this, returns early while the
  // page fills.
  EnableBound();
  ShowOpenSheet(PageControl1);
}

// ---------------------------------------------------------------------------
// TSeriesRegionEditor

TSeriesRegionEditor::TSeriesRegionEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  // This page keeps no typed pointer to its tool. Each handler asks Region() at the moment it
  // runs, so there is nothing of that kind to go stale when the tool changes.
  SetClientWidth(330);
  SetClientHeight(230);
  PageControl1 = MakeToolPages(this, 33);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabOrigin = AddTabSheet(PageControl1, QStringLiteral("Origin"));
  // Three sheets are built on demand here. Origin has a pen of its own, separate from the
  // border's, and so gets a second pen page.
  PageControl1->OnChange = [this](TObject*) {
    TSeriesRegionTool* R = Region();
    if (!R)
      return;
    TTabSheet* Active = PageControl1->ActivePage();
    if (Active == TabBorder)
      InsertPenPageOnce(TabBorder, R->Pen());
    else if (Active == TabPattern)
      InsertBrushPageOnce(TabPattern, R->Brush());
    else if (Active == TabOrigin)
      InsertPenPageOnce(TabOrigin, R->OriginPen());
  };
  // A float text that is no number writes the current value again.
  auto FloatEdit = [this](TWinControl* Parent, int32_t Top, const char* Caption,
                          double (TSeriesRegionTool::*Get)() const, void (TSeriesRegionTool::*Set)(double)) {
    // Makes one labelled edit and ties it to a getter and setter pair of the tool, so that the two
    // bounds and the origin share one handler.
    TLabel* LECaption = MakeLabel(Parent, 8, Top + 4, QString::fromLatin1(Caption));
    auto* E = MakeControl<TEdit>(Parent, 60, Top, 80, 21);
    LECaption->SetFocusControl(E);
    // E, Get and Set are captured by value because the handler outlives this call. With a lower
    // bound of 2.5, typing "3" calls SetLowerBound(3), while "3x" falls back to the getter and
    // calls SetLowerBound(2.5).
    E->OnChange = [this, E, Get, Set](TObject*) {
      TSeriesRegionTool* R = Region();
      if (R && !CreatingForm)
        (R->*Set)(StrToFloatDef(E->Text(), (R->*Get)()));
    };
    return E;
  };
  // The two groups side by side fit the tools sheet of the chart editor as
  // it opens.
  GBBounds = MakeControl<TGroupBox>(TabOptions, 4, 4, 146, 96, QStringLiteral("&Bounds:"));
  ELower = FloatEdit(GBBounds, 22, "&Lower:", &TSeriesRegionTool::LowerBound, &TSeriesRegionTool::SetLowerBound);
  EUpper = FloatEdit(GBBounds, 48, "&Upper:", &TSeriesRegionTool::UpperBound, &TSeriesRegionTool::SetUpperBound);
  CBAutoBounds = MakeToolCheck(GBBounds, 8, 72, QStringLiteral("&Automatic"));
  CBAutoBounds->SetWidth(130);
  // Ticked before OnClick is assigned, so this starting state runs no handler.
  CBAutoBounds->SetChecked(true);
  CBAutoBounds->OnClick = [this](TObject*) {
    if (TSeriesRegionTool* R = Region(); R && !CreatingForm)
      R->SetAutoBounds(CBAutoBounds->Checked());
    // Outside the guard on purpose of order: the bound edits follow the box on any click, also
    // while the page fills or has no tool.
    EnableBounds();
  };
  auto* GBOrigin = MakeControl<TGroupBox>(TabOptions, 154, 4, 146, 96, QStringLiteral("Origin:"));
  CBUseOrigin = MakeToolCheck(GBOrigin, 8, 20, QStringLiteral("&Use origin"));
  CBUseOrigin->SetWidth(130);
  CBUseOrigin->SetChecked(true);
  CBUseOrigin->OnClick = [this](TObject*) {
    if (TSeriesRegionTool* R = Region(); R && !CreatingForm)
      R->SetUseOrigin(CBUseOrigin->Checked());
  };
  EOrigin = FloatEdit(GBOrigin, 44, "&Origin:", &TSeriesRegionTool::Origin, &TSeriesRegionTool::SetOrigin);
  std::tie(TBTransp, LTransp) = MakeAreaTransparency(TabFormat, 8);
  // As on the band page, the number beside the bar changes even when the tool is not written.
  TBTransp->OnChange = [this](TObject*) {
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    if (TSeriesRegionTool* R = Region(); R && !CreatingForm)
      R->SetTransparency(TBTransp->Position());
  };
  ButtonColor1 = MakeControl<TButtonColor>(TabFormat, 8, 46, 90, 25, QStringLiteral("&Color..."));
  CBBehind = MakeToolCheck(TabFormat, 8, 80, QStringLiteral("&Draw Behind"));
  CBBehind->OnClick = [this](TObject*) {
    if (TSeriesRegionTool* R = Region())
      R->SetDrawBehindSeries(CBBehind->Checked());
  };
  PageControl1->SetActivePage(TabOptions);
}

TSeriesRegionEditor::~TSeriesRegionEditor() = default;

String TSeriesRegionEditor::ClassName() const { return QStringLiteral("TSeriesRegionEditor"); }

// No pointer needs clearing here, since Region() reads Tool afresh on each call.
void TSeriesRegionEditor::ToolFreed() { DropToolParts(); }

// Gives nullptr both without a tool and for a tool of another kind, so callers test the result
// before using it.
TSeriesRegionTool* TSeriesRegionEditor::Region() const { return dynamic_cast<TSeriesRegionTool*>(Tool); }

// Reads the check box and not the tool, so DoShow has to set the box before calling this.
// Automatic bounds lock both edits.
void TSeriesRegionEditor::EnableBounds()
{
  ELower->SetEnabled(!CBAutoBounds->Checked());
  EUpper->SetEnabled(!CBAutoBounds->Checked());
}

void TSeriesRegionEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  // Every showing fills, not only the first: the tool may have changed
  // while the page was hidden, and the edits' decimal text written back
  // would round its numbers.
  const TPageFilling Filling(CreatingForm);
  if (TSeriesRegionTool* R = Region()) {
    EOrigin->SetText(FloatToStr(R->Origin()));
    CBUseOrigin->SetChecked(R->UseOrigin());
    // "Draw Behind" is not guarded, so it is only set when it differs.
    if (CBBehind->Checked() != R->DrawBehindSeries())
      CBBehind->SetChecked(R->DrawBehindSeries());
    // The box comes before EnableBounds below, which takes its state from it.
    CBAutoBounds->SetChecked(R->AutoBounds());
    TBTransp->SetPosition(R->Transparency());
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    ELower->SetText(FloatToStr(R->LowerBound()));
    EUpper->SetText(FloatToStr(R->UpperBound()));
    EnableBounds();
    // The button reaches the colour through the property's published name, so the string has to
    // match that name. It is linked at each showing because Tool may be a different object by
    // then.
    ButtonColor1->LinkProperty(R, QStringLiteral("Color"));
    ShowOpenSheet(PageControl1);
  }
}

// ---------------------------------------------------------------------------
// TExtraLegendEditor

TExtraLegendEditor::TExtraLegendEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  // Only the size is set here. The content is a legend page, which cannot be made before DoShow
  // has a tool with a legend to give it.
  SetClientWidth(400);
  SetClientHeight(300);
}

TExtraLegendEditor::~TExtraLegendEditor() = default;

String TExtraLegendEditor::ClassName() const { return QStringLiteral("TExtraLegendEditor"); }

void TExtraLegendEditor::ToolFreed()
{
  // The legend page edits the tool's own legend, freed with it.
  DropToolParts();
  // DoShow takes a non-null pointer to mean that the page is already built. Left set, it would
  // stop a page from being made for the next tool.
  LegendEditor = nullptr;
}

void TExtraLegendEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  auto* T = dynamic_cast<TExtraLegendTool*>(Tool);
  // Shown again, the page keeps the legend page it has.
  if (!T || LegendEditor)
    return;
  // The new page is owned by this one and receives its legend before it is placed, so it is never
  // shown without one.
  LegendEditor = new TFormZuzLegend(this);
  LegendEditor->SetLegend(T->Legend());
  LegendEditor->SetAlign(alClient);
  AddFormTo(LegendEditor, this, T->Legend());
}

// ---------------------------------------------------------------------------
// TLegendPaletteEditor

TLegendPaletteEditor::TLegendPaletteEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(380);
  SetClientHeight(280);
  PageControl1 = MakeToolPages(this, 33);
  // Assigned before any sheet exists. A change raised while the sheets are added does nothing,
  // because the method returns when there is no tool.
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabPosition = AddTabSheet(PageControl1, QStringLiteral("Position"));
  TabSize = AddTabSheet(PageControl1, QStringLiteral("Size"));
  TabPanel = AddTabSheet(PageControl1, QStringLiteral("Panel"));
  TabAxes = AddTabSheet(PageControl1, QStringLiteral("Axes"));
  TabLines = AddTabSheet(PageControl1, QStringLiteral("Lines"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPointer = AddTabSheet(PageControl1, QStringLiteral("Pointer"));
  TabTitles = AddTabSheet(PageControl1, QStringLiteral("Titles"));

  RGAxis =
      MakeListControl<TRadioGroup>(TabOptions, 8, 8, 110, 80, {"&Default", "Oth&er", "Bo&th"}, QStringLiteral("Axis:"));
  // The index is the enum value, as in DoShow, so the captions must keep the order of
  // TLegendPaletteAxis. An index of -1 is not cast.
  RGAxis->OnClick = [this](TObject*) {
    if (LegendTool() && !CreatingForm && RGAxis->ItemIndex() >= 0)
      LegendTool()->SetAxis(static_cast<TLegendPaletteAxis>(RGAxis->ItemIndex()));
  };
  // A flag of the tool written at once by its check box.
  auto FlagCheck = [this](int32_t Top, const char* Caption, void (TLegendPaletteTool::*Set)(bool)) {
    // The setter is captured as a member pointer, so one handler body serves all four flags. The
    // Top values passed below step by 22, giving rows at 12, 34, 56 and 78.
    TCheckBox* Box = MakeToolCheck(TabOptions, 130, Top, QString::fromLatin1(Caption));
    Box->SetWidth(150);
    Box->OnClick = [this, Box, Set](TObject*) {
      if (LegendTool() && !CreatingForm)
        (LegendTool()->*Set)(Box->Checked());
    };
    return Box;
  };
  CBTransp = FlagCheck(12, "&Transparent", &TLegendPaletteTool::SetTransparent);
  CBSmooth = FlagCheck(34, "Sm&ooth", &TLegendPaletteTool::SetSmooth);
  CBVertical = FlagCheck(56, "&Vertical", &TLegendPaletteTool::SetVertical);
  CBInverted = FlagCheck(78, "&Inverted", &TLegendPaletteTool::SetInverted);

  // Positions may be negative, while the sizes further down start at 0.
  std::tie(ECustLeft, UDLeft) =
      MakeLabelledEditUpDown(TabPosition, 8, 8, QStringLiteral("L&eft:"), 50, -PaletteEditLimit, PaletteEditLimit, 5);
  std::tie(ECustTop, UDTop) =
      MakeLabelledEditUpDown(TabPosition, 8, 36, QStringLiteral("T&op:"), 50, -PaletteEditLimit, PaletteEditLimit, 5);
  TLabel* LCBUnitsCaption = MakeLabel(TabPosition, 8, 68, QStringLiteral("&Units:"));
  CBUnits = MakeListControl<TComboFlat>(TabPosition, 58, 64, 90, 21, {"Percent", "Pixels"});
  LCBUnitsCaption->SetFocusControl(CBUnits);
  CBUnits->OnChange = [this](TObject*) {
    if (!LegendTool() || CreatingForm || CBUnits->ItemIndex() < 0)
      return;
    // Item 0 is "Percent" and item 1 is "Pixels". DoShow maps the units back to the same two
    // indexes.
    const bool Percent = CBUnits->ItemIndex() == 0;
    LegendTool()->SetPositionUnits(Percent ? muPercent : muPixels);
    // Comes after the units are set, so that a position cut down by the new limit reaches the tool
    // as a number in the new unit.
    LimitPositions(Percent);
  };

  std::tie(ECustWidth, UDWidth) =
      MakeLabelledEditUpDown(TabSize, 8, 8, QStringLiteral("&Width:"), 50, 0, PaletteEditLimit);
  std::tie(ECustHeight, UDHeight) =
      MakeLabelledEditUpDown(TabSize, 8, 36, QStringLiteral("&Height:"), 50, 0, PaletteEditLimit);
  UDWidth->SetThousands(false);
  UDHeight->SetThousands(false);
  // Typed numbers reach the tool only from a shown page: filling the edits
  // while the page opens must not write the tool.
  const std::tuple<TEdit*, TUpDown*, void (TLegendPaletteTool::*)(int32_t)> Numbers[] = {
      {ECustLeft, UDLeft, &TLegendPaletteTool::SetLeft},
      {ECustTop, UDTop, &TLegendPaletteTool::SetTop},
      {ECustWidth, UDWidth, &TLegendPaletteTool::SetWidth},
      {ECustHeight, UDHeight, &TLegendPaletteTool::SetHeight},
  };
  // E, U and Set are copied into each handler, since the Numbers array is local and gone once the
  // constructor returns. They are named again in the capture because C++17 does not allow a
  // structured binding to be captured directly.
  for (const auto& [E, U, Set] : Numbers) {
    E->OnChange = [this, E = E, U = U, Set = Set](TObject*) {
      if (LegendTool() && Showing() && !CreatingForm)
        (LegendTool()->*Set)(TypedUpDownValue(E, U));
    };
  }
  PageControl1->SetActivePage(TabOptions);
}

TLegendPaletteEditor::~TLegendPaletteEditor() = default;

String TLegendPaletteEditor::ClassName() const { return QStringLiteral("TLegendPaletteEditor"); }

void TLegendPaletteEditor::ToolFreed()
{
  // The panel, axis, pen, pointer and title pages edit the tool's inner
  // chart and its parts, freed with it.
  DropToolParts();
  // PageControl1Change builds the axis and panel pages only while these are null, so both must be
  // cleared for the next tool to get its own.
  IAxes = nullptr;
  IPanel = nullptr;
}

TLegendPaletteTool* TLegendPaletteEditor::LegendTool() const { return dynamic_cast<TLegendPaletteTool*>(Tool); }

// Sets the upper limit of both positions for the chosen unit; the lower one stays as built. For
// example, a left of 250 pixels switched to percent is cut to 100, the edit's text becomes "100",
// and its OnChange calls SetLeft(100). Going back to pixels only raises the limit, so the value
// stays 100.
void TLegendPaletteEditor::LimitPositions(bool Percent)
{
  const int32_t Max = Percent ? 100 : PaletteEditLimit;
  for (TUpDown* U : {UDLeft, UDTop}) {
    // Remembered to see whether the new limit moved the position. When it did not, the edit is
    // left alone and the tool gets no needless write.
    const int32_t Old = U->Position();
    U->SetMax(Max);
    // The up-down clamps quietly; the edit learns the new value so that
    // the tool gets it through the edit's change.
    if (U->Position() != Old)
      (U == UDLeft ? ECustLeft : ECustTop)->SetText(IntToStr(U->Position()));
  }
}

void TLegendPaletteEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  // Every showing fills, not only the first: a size the tool took while
  // the page was hidden may lie past the up-downs' range.
  const TPageFilling Filling(CreatingForm);
  if (TLegendPaletteTool* T = LegendTool()) {
    // One combo offers series of two classes, so it takes two calls to fill.
    FillSeries(CBSeries, ClassInfoFor<TCustom3DPaletteSeries>(), true);
    FillSeries(CBSeries, ClassInfoFor<TPolarGridSeries>(), false);
    RGAxis->SetItemIndex(T->Axis());
    // The tick is derived from the inner chart: a palette chart whose colour is clNone counts as
    // transparent.
    CBTransp->SetChecked(T->PaletteChart()->Color() == clNone);
    CBSmooth->SetChecked(T->Smooth());
    CBVertical->SetChecked(T->Vertical());
    CBInverted->SetChecked(T->Inverted());
    CBUnits->SetItemIndex(T->PositionUnits() == muPercent ? 0 : 1);
    // All four numbers are read from the tool before the first up-down is moved.
    const std::pair<std::pair<TEdit*, TUpDown*>, int32_t> Numbers[] = {
        {{ECustLeft, UDLeft}, T->Left()},
        {{ECustTop, UDTop}, T->Top()},
        {{ECustWidth, UDWidth}, T->Width()},
        {{ECustHeight, UDHeight}, T->Height()},
    };
    // The limit of 100 came with a choice of "Percent" for the tool shown
    // before; this one's positions are loaded whole, as on a new page.
    UDLeft->SetMax(PaletteEditLimit);
    // Both limits are raised before the positions are set. With the limit still at 100, a left of
    // 250 pixels would be loaded as 100.
    UDTop->SetMax(PaletteEditLimit);
    // The up-down writes its edit's text itself, in its own form (grouped
    // digits for the position, plain for the size).
    for (const auto& [Pair, Value] : Numbers)
      Pair.second->SetPosition(Value);
    // The sheet that is already open may still lack its inner page, and showing the page again
    // need not raise a tab change, so the method is called directly.
    PageControl1Change();
  }
}

// Builds the inner page of the active sheet if it has none yet. Options, Position and Size match
// no branch, as the constructor has filled them. It is called for a tab change and at the end of
// DoShow, so running it repeatedly must not add a second page.
void TLegendPaletteEditor::PageControl1Change()
{
  TLegendPaletteTool* T = LegendTool();
  if (!T)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  // The panel and axis pages are remembered in members, and those members serve as the mark that
  // the page exists.
  if (Active == TabPanel && !IPanel) {
    IPanel = TFormZuzPanel::InsertAt(this, TabPanel, T->PaletteChart());
  } else if (Active == TabAxes && !IAxes) {
    // The page is given the left axis of the tool's own inner chart, not an axis of the chart the
    // tool belongs to.
    IAxes = new TFormZuzAxis(this, T->PaletteChart()->LeftAxis());
    IAxes->SetAlign(alClient);
    ZuzTranslateControl(IAxes);
    AddFormTo(IAxes, TabAxes, T->PaletteChart()->LeftAxis());
  } else if (Active == TabLines) {
    InsertPenPageOnce(TabLines, T->Pen());
  } else if (Active == TabBorder) {
    InsertPenPageOnce(TabBorder, T->Border());
  } else if (Active == TabPointer && TabPointer->ControlCount() == 0) {
    // No pointer is kept for the pointer and title pages. An empty sheet is the sign that the page
    // has still to be made.
    TSeriesPointerEditor::InsertForm(T->Pointer(), TabPointer);
  } else if (Active == TabTitles && TabTitles->ControlCount() == 0) {
    auto* Titles = new TFormZuzTitle(this, T->Title(), T->PaletteChart());
    Titles->SetAlign(alClient);
    AddFormTo(Titles, TabTitles, T->Title());
  }
}

// ---------------------------------------------------------------------------
// TSurfaceNearest

namespace {

// One colour of the surface nearest tool as its page shows it.
struct TSurfaceColourRow {
  const char* Caption;
  // The published name of the same colour that Get and Set reach. DoShow links the button by this
  // name, while the check boxes use the member pointers, so all three have to mean one property.
  const char* Property;
  TColor (TSurfaceNearestTool::*Get)() const;
  void (TSurfaceNearestTool::*Set)(TColor);
};

// Rows are matched by index with the arrays of buttons and boxes in the constructor and in DoShow.
// Both loops run to the size of this table, so a further row needs a further entry in each of
// those six arrays.
constexpr TSurfaceColourRow SurfaceColourRows[] = {
    {"&Cell...", "CellColor", &TSurfaceNearestTool::CellColor, &TSurfaceNearestTool::SetCellColor},
    {"&Row...", "RowColor", &TSurfaceNearestTool::RowColor, &TSurfaceNearestTool::SetRowColor},
    {"&Column...", "ColumnColor", &TSurfaceNearestTool::ColumnColor, &TSurfaceNearestTool::SetColumnColor},
};

} // namespace

TSurfaceNearest::TSurfaceNearest(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientHeight(150);
  // These arrays hold the addresses of the members, so the loop can store each control it makes in
  // the right one.
  TButtonColor** Buttons[] = {&ButtonColor1, &ButtonColor2, &ButtonColor3};
  TCheckBox** Defaults[] = {&CheckBox1, &CheckBox2, &CheckBox3};
  TCheckBox** Nones[] = {&CheckBox4, &CheckBox5, &CheckBox6};
  for (size_t I = 0; I < std::size(SurfaceColourRows); ++I) {
    const TSurfaceColourRow& Row = SurfaceColourRows[I];
    // Rows lie 32 apart, at 44, 76 and 108. The last button ends at 133, within the client height
    // of 150.
    const int32_t Top = 44 + 32 * static_cast<int32_t>(I);
    TButtonColor* Button = MakeControl<TButtonColor>(this, 8, Top, 100, 25, QString::fromLatin1(Row.Caption));
    TCheckBox* Default = MakeToolCheck(this, 118, Top + 4, QStringLiteral("Default"));
    Default->SetWidth(75);
    TCheckBox* None = MakeToolCheck(this, 198, Top + 4, QStringLiteral("None"));
    None->SetWidth(75);
    *Buttons[I] = Button;
    *Defaults[I] = Default;
    *Nones[I] = None;
    // The button's dialog has written the chosen colour: it is no longer
    // the default one.
    Button->OnClick = [this, Default](TObject*) {
      if (!Nearest() || CreatingForm)
        return;
      // Unticking the box could otherwise run its own OnClick, which sets clDefault and would
      // overwrite the colour just chosen.
      const TPageFilling Filling(CreatingForm);
      Default->SetChecked(false);
    };
    // A click on the box sets its colour, unticking as well as ticking:
    // the boxes are not kept in step with each other nor with a chosen
    // colour, and the click is what names the colour the user wants.
    const auto Special = [this, Row, Button](TCheckBox* Box, TColor Colour) {
      // Row and Colour are copied into the handler, which therefore does not depend on the loop
      // that made it. Each box has one fixed colour to set.
      Box->OnClick = [this, Row, Button, Colour](TObject*) {
        TSurfaceNearestTool* T = Nearest();
        if (!T || CreatingForm)
          return;
        (T->*Row.Set)(Colour);
        // The colour went to the tool without passing through the button, so the button has to be
        // told to repaint.
        Button->Invalidate();
      };
    };
    Special(Default, clDefault);
    Special(None, clNone);
  }
}

TSurfaceNearest::~TSurfaceNearest() = default;

String TSurfaceNearest::ClassName() const { return QStringLiteral("TSurfaceNearest"); }

// Nearest() looks at Tool on each call, so the page has no pointer of its own to clear.
void TSurfaceNearest::ToolFreed() { DropToolParts(); }

TSurfaceNearestTool* TSurfaceNearest::Nearest() const { return dynamic_cast<TSurfaceNearestTool*>(Tool); }

void TSurfaceNearest::DoShow()
{
  TSeriesToolEditor::DoShow();
  // Set before the tool is tested, so the caption is right even when the page shows without one.
  Label1->SetCaption(ZuzMsg_GallerySurface);
  TSurfaceNearestTool* T = Nearest();
  if (!T)
    return;
  FillSeries(CBSeries, ClassInfoFor<TSurfaceSeries>(), true);
  TButtonColor* Buttons[] = {ButtonColor1, ButtonColor2, ButtonColor3};
  TCheckBox* Defaults[] = {CheckBox1, CheckBox2, CheckBox3};
  TCheckBox* Nones[] = {CheckBox4, CheckBox5, CheckBox6};
  // Matters for every box below. Without it, unticking "Default" for a tool whose row colour is
  // red could run the click handler and replace the red with clDefault.
  const TPageFilling Filling(CreatingForm);
  for (size_t I = 0; I < std::size(SurfaceColourRows); ++I) {
    const TSurfaceColourRow& Row = SurfaceColourRows[I];
    const TColor Colour = (T->*Row.Get)();
    Buttons[I]->LinkProperty(T, QString::fromLatin1(Row.Property));
    // A plain colour leaves both boxes unticked, and at most one of the two is ticked after
    // loading.
    Defaults[I]->SetChecked(Colour == clDefault);
    Nones[I]->SetChecked(Colour == clNone);
  }
}
