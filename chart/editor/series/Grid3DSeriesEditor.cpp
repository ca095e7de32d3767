#include "chart/editor/series/Grid3DSeriesEditor.h"

#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/series/surface/Custom3DGridSeries.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <functional>
#include <utility>

namespace Grid3DSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& Grid3DSeriesEditorClass =
    PublishClass<TGrid3DSeriesEditor>("TGrid3DSeriesEditor", "TForm");

// Only this many points are looked at for colours of their own: enough to
// tell, without walking a huge grid.
constexpr int32_t Grid3DColorScanLimit = 10001;

} // namespace Grid3DSeriesEditorLocal

TGrid3DSeriesEditor::TGrid3DSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(420);
  SetClientHeight(250);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 420, 250);
  PageControl1->SetAlign(alClient);
  TabColors = AddTabSheet(PageControl1, QStringLiteral("Colors"));
  TabGrid = AddTabSheet(PageControl1, QStringLiteral("Grid"));

  // ---- steps panel, right of the colour tabs.
  PanelSteps = MakeEdgePanel(this, TabColors, alRight, 150);
  std::tie(SEPalette, UDPalette) = MakeLabelledEditUpDown(PanelSteps, 4, 6, QStringLiteral("&Intervals:"), 60, 1, 1000);
  CBUseMin = MakeControl<TCheckBox>(PanelSteps, 4, 34, 110, 17, QStringLiteral("Auto"));
  TLabel* LEPaletteMinCaption = MakeLabel(PanelSteps, 4, 58, QStringLiteral("&Minimum:"));
  EPaletteMin = MakeControl<TEdit>(PanelSteps, 64, 54, 60, 21);
  LEPaletteMinCaption->SetFocusControl(EPaletteMin);
  TLabel* LEPaletteStepCaption = MakeLabel(PanelSteps, 4, 86, QStringLiteral("&Step:"));
  EPaletteStep = MakeControl<TEdit>(PanelSteps, 64, 82, 60, 21);
  LEPaletteStepCaption->SetFocusControl(EPaletteStep);
  CBAutoStep = MakeControl<TCheckBox>(PanelSteps, 64, 106, 60, 17, QStringLiteral("&Auto"));
  std::tie(ELegendEvery, UDLegendEvery) =
      MakeLabelledEditUpDown(PanelSteps, 4, 130, QStringLiteral("&Legend every:"), 78, 1, 1000);

  PageColors = MakeControl<TPageControl>(TabColors, 0, 0, 280, 220);
  PageColors->SetAlign(alClient);
  TabSingle = AddTabSheet(PageColors, QStringLiteral("Single"));
  TabRange = AddTabSheet(PageColors, QStringLiteral("Range"));
  TabPalette = AddTabSheet(PageColors, QStringLiteral("Palette"));

  // ---- Single
  BColor = MakeControl<TButtonColor>(TabSingle, 8, 8, 100, 25, QStringLiteral("C&olor..."));
  CBColorEach = MakeControl<TCheckBox>(TabSingle, 8, 44, 120, 17, QStringLiteral("&Color Each"));
  GroupCustom = MakeControl<TGroupBox>(TabSingle, 8, 72, 140, 52, QStringLiteral("Custom Colors:"));
  BRemove = MakeControl<TButton>(GroupCustom, 8, 18, 75, 25, QStringLiteral("&Remove"));

  // ---- Range
  BFromColor = MakeControl<TButtonColor>(TabRange, 8, 8, 90, 25, QStringLiteral("&Start..."));
  BMidColor = MakeControl<TButtonColor>(TabRange, 8, 40, 90, 25, QStringLiteral("&Middle..."));
  BToColor = MakeControl<TButtonColor>(TabRange, 8, 72, 90, 25, QStringLiteral("&End..."));
  TBStart = MakeTrackBar(TabRange, 104, 8, 100, 25, 0, 255, 16);
  TBMid = MakeTrackBar(TabRange, 104, 40, 100, 25, 0, 255, 16);
  TBEnd = MakeTrackBar(TabRange, 104, 72, 100, 25, 0, 255, 16);
  CheckBox1 = MakeControl<TCheckBox>(TabRange, 8, 106, 100, 17, QStringLiteral("&No middle"));
  Button1 = MakeControl<TButton>(TabRange, 8, 132, 75, 25, QStringLiteral("S&wap"));
  Button2 = MakeControl<TButton>(TabRange, 90, 132, 75, 25, QStringLiteral("&Gallery..."));

  // ---- Palette
  // Three rows: beside the speed buttons "Invert" would stand past the
  // sheet's right edge in the chart editor at its opening size.
  auto* PalTop = MakeEdgePanel(this, TabPalette, alTop, 86);
  TLabel* LCBPalStyleCaption = MakeLabel(PalTop, 4, 8, QStringLiteral("St&yle:"));
  CBPalStyle = MakeListControl<TComboFlat>(PalTop, 44, 4, 100, 21,
                                           {"Pale", "Strong", "Gray scale", "Inverted Gray", "Rainbow", "Custom"});
  LCBPalStyleCaption->SetFocusControl(CBPalStyle);
  TLabel* LCBPalettesCaption = MakeLabel(PalTop, 4, 36, QStringLiteral("&Custom Palettes:"));
  CBPalettes = MakeControl<TComboFlat>(PalTop, 100, 32, 120, 21);
  LCBPalettesCaption->SetFocusControl(CBPalettes);
  CBPalettes->SetDropDownCount(12);
  CBPalettes->SetEnabled(false);
  SBLoad = MakeControl<TSpeedButton>(PalTop, 150, 4, 23, 22);
  SBLoad->SetHint(QStringLiteral("Load palette"));
  SBSave = MakeControl<TSpeedButton>(PalTop, 174, 4, 23, 22);
  SBSave->SetHint(QStringLiteral("Save palette"));
  SBNew = MakeControl<TSpeedButton>(PalTop, 198, 4, 23, 22);
  SBNew->SetHint(QStringLiteral("New palette"));
  // Without a picture the three buttons look alike: only the hint, which
  // shows after a wait, would tell them apart.
  ZuzLoadBitmap(SBLoad->Glyph(), QStringLiteral("ZuzPaletteLoad"));
  ZuzLoadBitmap(SBSave->Glyph(), QStringLiteral("ZuzPaletteSave"));
  ZuzLoadBitmap(SBNew->Glyph(), QStringLiteral("ZuzPaletteNew"));
  for (TSpeedButton* B : {SBLoad, SBSave, SBNew})
    B->SetShowHint(true);
  Button4 = MakeControl<TButton>(PalTop, 4, 60, 60, 22, QStringLiteral("&Invert"));
  PopupMenu1 = new TPopupMenu(this);
  auto* InvertItem = new TMenuItem(this);
  InvertItem->SetCaption(QStringLiteral("&Invert"));
  PopupMenu1->Items()->Add(InvertItem);

  ChartGrid1 = MakeControl<TChartGrid>(TabPalette, 0, 86, 270, 130);
  ChartGrid1->SetAlign(alClient);
  ChartGrid1->SetShowColors(true);
  ChartGrid1->SetShowLabels(false);
  ChartGrid1->SetShowFields(false);
  ChartGrid1->SetAllowAppend(false);
  ChartGrid1->SetPopupMenu(PopupMenu1);
  // The table mirrors the palette: its thresholds come from the style and
  // steps, only an entry's colour is the user's to change here.
  ChartGrid1->OnEditingCell = [](TCustomChartGrid*, int32_t, int32_t, bool& Allow) { Allow = false; };

  // ---- Grid
  auto* GroupSize = MakeControl<TGroupBox>(TabGrid, 8, 8, 170, 130, QStringLiteral("Size:"));
  std::tie(SEXGrid, UDXGrid) = MakeLabelledEditUpDown(GroupSize, 8, 18, QStringLiteral("&X:"), 50, 1, 1000);
  std::tie(SEZGrid, UDZGrid) = MakeLabelledEditUpDown(GroupSize, 8, 46, QStringLiteral("&Z:"), 50, 1, 1000);
  LDepth = MakeLabel(GroupSize, 8, 78, QStringLiteral("&Depth:"));
  std::tie(EDepth, UDDepth) = MakeEditUpDown(GroupSize, 58, 74, 50, 1, 100);
  LDepth->SetFocusControl(EDepth);
  CBIrreg = MakeControl<TCheckBox>(GroupSize, 8, 104, 100, 17, QStringLiteral("&Irregular"));
  BLoad = MakeControl<TButton>(TabGrid, 190, 16, 75, 25, QStringLiteral("&Load..."));

  // The palette table: one colour per entry, the value column titled as
  // the series' threshold.
  RenewPaletteSeries();

  {
    auto Names = std::make_unique<TStringList>();
    ColorPalettes().AddTo(Names.get(), false);
    CBPalettes->Items()->Assign(*Names);
  }

  // ---- handlers
  const auto Editable = [this] { return Grid3D && !Creating && !FLoading; };

  PageColors->OnChange = [this](TObject*) { ColorModeChange(); };
  CBColorEach->OnClick = [this, Editable](TObject*) {
    BColor->SetEnabled(!CBColorEach->Checked());
    if (Editable())
      Grid3D->SetColorEachPoint(CBColorEach->Checked());
  };
  BRemove->OnClick = [this, Editable](TObject*) {
    if (!Editable())
      return;
    for (int32_t t = 0; t < Grid3D->Count(); ++t)
      Grid3D->SetValueColor(t, clDefault);
    BRemove->SetEnabled(false);
  };

  BMidColor->OnClick = [this](TObject*) { CheckMidColor(); };
  CheckBox1->OnClick = [this, Editable](TObject*) {
    if (!Editable())
      return;
    if (CheckBox1->Checked()) {
      Grid3D->SetMidColor(clNone);
      {
        const TPageFilling Filling(FLoading);
        TBMid->SetPosition(0);
      }
      BMidColor->Repaint();
    }
    CheckBox1->SetEnabled(!CheckBox1->Checked());
  };
  Button1->OnClick = [this, Editable](TObject*) {
    if (!Editable())
      return;
    const TColor Old = Grid3D->StartColor();
    Grid3D->SetStartColor(Grid3D->EndColor());
    Grid3D->SetEndColor(Old);
    BFromColor->Repaint();
    BToColor->Repaint();
    SetAlphaTrackBars();
  };
  Button2->OnClick = [this, Editable](TObject*) {
    if (!Editable())
      return;
    // The gallery answers for this series, which may be freed while it
    // waits, or no longer be the one the page shows.
    TCustom3DPaletteSeries* Asked = Grid3D;
    const TWaitWatch AskedWatch(Asked);
    TColor S = Asked->StartColor(), M = Asked->MidColor(), E = Asked->EndColor();
    if (!EditGradientColors(S, M, E, true) || AskedWatch.Freed())
      return;
    Asked->SetStartColor(S);
    Asked->SetMidColor(M);
    Asked->SetEndColor(E);
    if (Asked != Grid3D)
      return;
    BFromColor->Repaint();
    BMidColor->Repaint();
    BToColor->Repaint();
    SetAlphaTrackBars();
    CheckMidColor();
  };
  const auto AlphaTo = [this, Editable](TTrackBar* Bar, TColor (TCustom3DPaletteSeries::*Get)() const,
                                        void (TCustom3DPaletteSeries::*Set)(TColor)) {
    Bar->OnChange = [this, Editable, Bar, Get, Set](TObject*) {
      if (!Editable())
        return;
      // Through std::invoke: GCC 12 with the sanitizers miscompiles "->*" here.
      std::invoke(Set, Grid3D, TZuzCanvas::ColorFrom(std::invoke(Get, Grid3D), static_cast<uint8_t>(Bar->Position())));
    };
  };
  AlphaTo(TBStart, &TCustom3DPaletteSeries::StartColor, &TCustom3DPaletteSeries::SetStartColor);
  AlphaTo(TBEnd, &TCustom3DPaletteSeries::EndColor, &TCustom3DPaletteSeries::SetEndColor);
  AlphaTo(TBMid, &TCustom3DPaletteSeries::MidColor, &TCustom3DPaletteSeries::SetMidColor);
  {
    auto MidAlpha = TBMid->OnChange;
    TBMid->OnChange = [this, MidAlpha](TObject* Sender) {
      MidAlpha(Sender);
      if (!FLoading)
        CheckMidColor();
    };
  }

  CBPalStyle->OnChange = [this, Editable](TObject*) {
    if (!Editable() || CBPalStyle->ItemIndex() < 0)
      return;
    Grid3D->SetPaletteStyle(static_cast<TZuzPaletteStyle>(CBPalStyle->ItemIndex()));
    UpdatePalette();
  };
  CBPalettes->OnChange = [this, Editable](TObject*) {
    if (!Editable() || CBPalettes->ItemIndex() < 0)
      return;
    const int32_t Index = ColorPalettes().IndexOf(CBPalettes->Items()->Strings(CBPalettes->ItemIndex()));
    TColorArray Colors;
    ColorPalettes().GetPalette(Index, Colors);
    Grid3D->AddPalette(std::span<const TColor>(Colors));
    UpdatePalette();
  };
  Button4->OnClick = [this](TObject*) { InvertPalette(); };
  InvertItem->OnClick = [this](TObject*) { InvertPalette(); };
  SBLoad->OnClick = [this](TObject*) { LoadPalette(); };
  SBSave->OnClick = [this](TObject*) { SavePalette(); };
  SBNew->OnClick = [this](TObject*) { NewPalette(); };
  ChartGrid1->OnChangeColor = [this](TObject*) { PaletteCellChanged(ChartGrid1->Row()); };

  SEPalette->OnChange = [this, Editable](TObject*) {
    if (!Editable() || !UDPalette->Showing())
      return;
    Grid3D->SetPaletteSteps(TypedUpDownValue(SEPalette, UDPalette));
    UpdatePalette();
  };
  // The minimum and the step rebuild the series' palette: the table shows
  // the thresholds it has now.
  CBUseMin->OnClick = [this, Editable](TObject*) {
    EPaletteMin->SetEnabled(CBUseMin->Checked());
    if (!Editable())
      return;
    Grid3D->SetUsePaletteMin(CBUseMin->Checked());
    UpdatePalette();
  };
  EPaletteMin->OnChange = [this, Editable](TObject*) {
    if (!Editable())
      return;
    double V = Grid3D->PaletteMin();
    TryStrToFloat(EPaletteMin->Text(), V);
    Grid3D->SetPaletteMin(V);
    UpdatePalette();
  };
  EPaletteStep->OnChange = [this, Editable](TObject*) {
    if (!Editable())
      return;
    double V = Grid3D->PaletteStep();
    TryStrToFloat(EPaletteStep->Text(), V);
    Grid3D->SetPaletteStep(V);
    CheckAutoStep();
    UpdatePalette();
  };
  CBAutoStep->OnClick = [this, Editable](TObject*) {
    if (!Editable() || !CBAutoStep->Checked())
      return;
    Grid3D->SetPaletteStep(0);
    {
      const TPageFilling Filling(FLoading);
      EPaletteStep->SetText(QStringLiteral("0"));
    }
    CheckAutoStep();
    UpdatePalette();
  };
  ELegendEvery->OnChange = [this, Editable](TObject*) {
    if (Editable())
      Grid3D->SetLegendEvery(TypedUpDownValue(ELegendEvery, UDLegendEvery));
  };

  SEXGrid->OnChange = [this](TObject*) { GridSizeChange(SEXGrid); };
  SEZGrid->OnChange = [this](TObject*) { GridSizeChange(SEZGrid); };
  EDepth->OnChange = [this, Editable](TObject*) {
    if (Editable())
      Grid3D->SetTimesZOrder(TypedUpDownValue(EDepth, UDDepth));
  };
  CBIrreg->OnClick = [this, Editable](TObject*) {
    if (auto* G = dynamic_cast<TCustom3DGridSeries*>(Grid3D); G && Editable())
      G->SetIrregularGrid(CBIrreg->Checked());
  };
  BLoad->OnClick = [this](TObject*) {
    TCustom3DPaletteSeries* Asked = Grid3D;
    if (!Asked)
      return;
    TPicture Picture;
    // The page, or its series, may be freed while the file dialog waits,
    // and the page may be refreshed for another series.
    const TWaitWatch Page(this);
    const TWaitWatch AskedWatch(Asked);
    if (!ZuzLoadChosenPicture(this, &Picture) || Page.Freed() || AskedWatch.Freed())
      return;
    Asked->Load(Picture.Graphic(), false);
    RefreshGridSize();
  };

  PageControl1->SetActivePage(TabColors);
  PageColors->SetActivePage(TabSingle);

  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->SetInterval(1);
  Timer1->OnTimer = [this](TObject*) {
    Timer1->SetEnabled(false);
    // Re-selected so that the colour tab shown draws afresh once the page
    // has its final size.
    TTabSheet* Active = PageColors->ActivePage();
    {
      const TPageFilling Filling(FLoading);
      PageColors->SetActivePage(nullptr);
      PageColors->SetActivePage(Active);
    }
    TabGrid->SetTabVisible(dynamic_cast<TCustom3DGridSeries*>(Grid3D) != nullptr);
  };
}

TGrid3DSeriesEditor::~TGrid3DSeriesEditor()
{
  FDestroying = true;
  ListenTo(nullptr);
  delete PaletteSeries;
}

String TGrid3DSeriesEditor::ClassName() const { return QStringLiteral("TGrid3DSeriesEditor"); }

void TGrid3DSeriesEditor::ListenTo(TCustomAxisPanel* AChart)
{
  // The page stays listed with the one chart it edits: a series of another
  // chart refreshed in (or a series moved) takes it off the old chart's
  // list, so no chart is left calling a freed page.
  MoveChartListener(this, this, FListenChart, AChart);
}

void TGrid3DSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // A chart freed before the page is not left to be called at its end.
  if (Operation == opRemove)
    ForgetFreedChart(FListenChart, AComponent);
  if (Operation != opRemove || !Grid3D || AComponent != Grid3D)
    return;
  Grid3D = nullptr;
  if (FDestroying || (ComponentState() & csDestroying))
    return;
  // It listens to a chart while it edits a series of it only.
  ListenTo(nullptr);
  // The series freed by someone else: no button, table or handler may reach
  // it or its palette afterwards.
  for (TButtonColor* B : {BColor, BFromColor, BMidColor, BToColor})
    B->LinkProperty(nullptr, String());
  ChartGrid1->SetSeries(nullptr);
  PaletteSeries->Clear();
  BindPaletteTable();
  UpdatePalette();
  ChartGrid1->RecalcDimensions();
  // As with no series shown: no grid to size.
  TabGrid->SetTabVisible(false);
}

void TGrid3DSeriesEditor::DoShow()
{
  RefreshControls(EditedObject<TCustom3DPaletteSeries>(this));
  Creating = false;
  Timer1->SetEnabled(true);
  TForm::DoShow();
}

void TGrid3DSeriesEditor::RefreshGridSize()
{
  if (auto* G = dynamic_cast<TCustom3DGridSeries*>(Grid3D)) {
    const TPageFilling Filling(FLoading, TPageFilling::RestoreAtEnd);
    UDXGrid->SetPosition(G->NumXValues());
    UDZGrid->SetPosition(G->NumZValues());
    CBIrreg->SetChecked(G->IrregularGrid());
  }
}

void TGrid3DSeriesEditor::RenewPaletteSeries()
{
  ChartGrid1->SetSeries(nullptr);
  delete PaletteSeries;
  PaletteSeries = new TChartSeries(nullptr);
  PaletteSeries->MandatoryValueList->SetName(ZuzMsg_UpToValue);
  BindPaletteTable();
}

void TGrid3DSeriesEditor::RefreshControls(TCustom3DPaletteSeries* AGrid)
{
  // The table's colour dialog may wait while the page is refreshed for
  // another series: the colour it answers is for an entry of the palette
  // it was asked on. That table data goes, so that the answer reaches no
  // entry of the series shown now.
  if (AGrid != Grid3D) {
    RenewPaletteSeries();
    // The named palette last chosen was given to the series shown before.
    const TPageFilling Filling(FLoading, TPageFilling::RestoreAtEnd);
    CBPalettes->SetItemIndex(-1);
  }
  SetReference(Grid3D, AGrid);
  if (!Grid3D) {
    // The named palettes and the table as designed, not as the custom
    // style of a series shown before had them.
    UpdatePalette();
    return;
  }
  {
    const TPageFilling Filling(FLoading);
    RefreshGridSize();
    UDDepth->SetPosition(Grid3D->TimesZOrder());
    UDPalette->SetPosition(Grid3D->PaletteSteps());
    CBPalStyle->SetItemIndex(Grid3D->PaletteStyle());
    UpdatePalette();
    if (Grid3D->UseColorRange())
      PageColors->SetActivePage(TabRange);
    else if (Grid3D->UsePalette())
      PageColors->SetActivePage(TabPalette);
    else
      PageColors->SetActivePage(TabSingle);
    PanelSteps->SetVisible(PageColors->ActivePage() != TabSingle);
    CBColorEach->SetChecked(Grid3D->ColorEachPoint());
    CBUseMin->SetChecked(Grid3D->UsePaletteMin());
    EPaletteMin->SetText(FloatToStr(Grid3D->PaletteMin()));
    EPaletteMin->SetEnabled(Grid3D->UsePaletteMin());
    EPaletteStep->SetText(FloatToStr(Grid3D->PaletteStep()));
    UDLegendEvery->SetPosition(Grid3D->LegendEvery());
    CheckMidColor();
    CheckAutoStep();
    bool OwnColors = false;
    const int32_t Scan = std::min(Grid3D->Count(), Grid3DSeriesEditorLocal::Grid3DColorScanLimit);
    for (int32_t t = 0; t < Scan && !OwnColors; ++t) {
      const TColor C = Grid3D->InternalColor(t);
      OwnColors = C != clDefault && C != Grid3D->SeriesColor();
    }
    BRemove->SetEnabled(OwnColors);
    BColor->LinkProperty(Grid3D, QStringLiteral("SeriesColor"));
    BFromColor->LinkProperty(Grid3D, QStringLiteral("StartColor"));
    BMidColor->LinkProperty(Grid3D, QStringLiteral("MidColor"));
    BToColor->LinkProperty(Grid3D, QStringLiteral("EndColor"));
    SetAlphaTrackBars();
    BColor->SetEnabled(!CBColorEach->Checked());
  }
  TabGrid->SetTabVisible(dynamic_cast<TCustom3DGridSeries*>(Grid3D) != nullptr);
  ListenTo(Grid3D->ParentChart());
}

void TGrid3DSeriesEditor::ZuzEvent(TZuzEvent* Event)
{
  if (FDestroying)
    return;
  if (auto* E = dynamic_cast<TZuzSeriesEvent*>(Event); E && E->Event == seChangeColor)
    BColor->Repaint();
}

void TGrid3DSeriesEditor::ColorModeChange()
{
  PanelSteps->SetVisible(PageColors->ActivePage() != TabSingle);
  if (Creating || FLoading || !Grid3D)
    return;
  if (PageColors->ActivePage() == TabSingle) {
    Grid3D->SetUseColorRange(false);
    Grid3D->SetUsePalette(false);
  } else if (PageColors->ActivePage() == TabRange) {
    Grid3D->SetUseColorRange(true);
    Grid3D->SetUsePalette(false);
  } else {
    Grid3D->SetUseColorRange(false);
    Grid3D->SetUsePalette(true);
    if (Grid3D->PaletteStyle() != psCustom)
      Grid3D->ClearPalette();
    UpdatePalette();
  }
}

void TGrid3DSeriesEditor::UpdatePalette()
{
  CBPalettes->SetEnabled(Grid3D && Grid3D->PaletteStyle() == psCustom);
  ChartGrid1->SetReadOnly(!CBPalettes->Enabled());
  if (!Grid3D)
    return;
  if (Grid3D->PaletteStyle() != psCustom && Grid3D->Palette().empty())
    Grid3D->CreateDefaultPalette(Grid3D->PaletteSteps());
  // The table of the same series, refilled (inverted, a named palette, new
  // steps), stays where the user had it: the cell chosen, the rows
  // scrolled to. A table renewed for another series starts at its top.
  const bool KeepPlace = PaletteSeries->Count() > 0;
  const int32_t WasCol = ChartGrid1->Col(), WasRow = ChartGrid1->Row(), WasTop = ChartGrid1->TopRow();
  ChartGrid1->SetSeries(nullptr);
  PaletteSeries->Clear();
  for (const TGridPalette& P : Grid3D->Palette())
    PaletteSeries->AddXY(PaletteSeries->Count(), P.UpToValue, String(), P.Color);
  BindPaletteTable();
  ChartGrid1->RecalcDimensions();
  if (KeepPlace && ChartGrid1->RowCount() > ChartGrid1->FixedRows()) {
    const int32_t Last = ChartGrid1->RowCount() - 1;
    ChartGrid1->SetCol(std::min(WasCol, ChartGrid1->ColCount() - 1));
    ChartGrid1->SetRow(std::clamp(WasRow, ChartGrid1->FixedRows(), Last));
    ChartGrid1->SetTopRow(std::clamp(WasTop, ChartGrid1->FixedRows(), Last));
  }
  ChartGrid1->Repaint();
}

void TGrid3DSeriesEditor::BindPaletteTable()
{
  ChartGrid1->SetSeries(PaletteSeries);
  ChartGrid1->SetShowFields(false);
  ChartGrid1->SetEditorMode(false);
  ChartGrid1->SetColWidths(2, 90);
}

void TGrid3DSeriesEditor::PaletteCellChanged(int32_t ARow)
{
  if (!Grid3D)
    return;
  const int32_t Index = ARow - ChartGrid1->FirstRowNum();
  if (Index < 0 || Index >= static_cast<int32_t>(Grid3D->Palette().size()) || Index >= PaletteSeries->Count())
    return;
  TCustom3DPalette P = Grid3D->Palette();
  P[static_cast<size_t>(Index)].Color = PaletteSeries->InternalColor(Index);
  Grid3D->SetPalette(P);
  Grid3D->Repaint();
}

void TGrid3DSeriesEditor::SetCustomPalette(TCustom3DPaletteSeries* ASeries)
{
  ASeries->SetPaletteStyle(psCustom);
  // Refreshed for another series while a dialog waited: the page shows that
  // one's style and palette.
  if (ASeries != Grid3D)
    return;
  {
    const TPageFilling Filling(FLoading);
    CBPalStyle->SetItemIndex(psCustom);
    CBPalettes->SetItemIndex(-1);
  }
  UpdatePalette();
}

void TGrid3DSeriesEditor::InvertPalette()
{
  if (!Grid3D)
    return;
  Grid3D->InvertPalette();
  SetCustomPalette(Grid3D);
}

void TGrid3DSeriesEditor::SavePalette()
{
  TCustom3DPaletteSeries* Asked = Grid3D;
  if (!Asked || !FileDialogExecute)
    return;
  TFileDialogRequest R;
  R.Title = QStringLiteral("Save color palette");
  R.Filter = QStringLiteral("Color Palette files|*.txt");
  R.DefaultExt = QStringLiteral("txt");
  R.Save = true;
  const TWaitWatch Page(this);
  const TWaitWatch AskedWatch(Asked);
  const String Name = FileDialogExecute(R);
  if (!Name.isEmpty() && !Page.Freed() && !AskedWatch.Freed())
    Asked->SavePaletteToFile(Name);
}

void TGrid3DSeriesEditor::LoadPalette()
{
  TCustom3DPaletteSeries* Asked = Grid3D;
  if (!Asked || !FileDialogExecute)
    return;
  TFileDialogRequest R;
  R.Title = QStringLiteral("Load color palette");
  R.Filter = QStringLiteral("Color palette files|*.txt");
  R.DefaultExt = QStringLiteral("txt");
  const TWaitWatch Page(this);
  const TWaitWatch AskedWatch(Asked);
  const String Name = FileDialogExecute(R);
  if (Name.isEmpty() || Page.Freed() || AskedWatch.Freed())
    return;
  Asked->LoadPaletteFromFile(Name);
  SetCustomPalette(Asked);
}

void TGrid3DSeriesEditor::NewPalette()
{
  TCustom3DPaletteSeries* Asked = Grid3D;
  if (!Asked)
    return;
  const TWaitWatch AskedWatch(Asked);
  TColor S = clRed, M = clYellow, E = clGreen;
  if (!EditGradientColors(S, M, E, false) || AskedWatch.Freed())
    return;
  Asked->SetUsePalette(false);
  Asked->SetUseColorRange(true);
  const TColor OldS = Asked->StartColor(), OldM = Asked->MidColor(), OldE = Asked->EndColor();
  Asked->SetStartColor(S);
  Asked->SetMidColor(M);
  Asked->SetEndColor(E);
  Asked->GeneratePalette();
  Asked->SetStartColor(OldS);
  Asked->SetMidColor(OldM);
  Asked->SetEndColor(OldE);
  Asked->SetUseColorRange(false);
  Asked->SetUsePalette(true);
  SetCustomPalette(Asked);
}

bool TGrid3DSeriesEditor::EditGradientColors(TColor& AStart, TColor& AMid, TColor& AEnd, bool HideColors)
{
  TZuzGradient G(nullptr);
  G.SetVisible(true);
  G.SetStartColor(AStart);
  G.SetMidColor(AMid);
  G.SetEndColor(AEnd);
  std::unique_ptr<TZuzGradientEditor> Editor(new TZuzGradientEditor(this));
  Editor->SetAlign(alNone);
  Editor->RefreshGradient(&G);
  // Only the three colours are asked for: the strip with the gradient's
  // visibility and direction goes; OK and Cancel stay to answer.
  Editor->Panel2->SetVisible(false);
  Editor->TabSheet2->SetTabVisible(false);
  Editor->TabDirections->SetTabVisible(false);
  Editor->TabSheet5->SetTabVisible(false);
  if (HideColors)
    Editor->TabColors->SetTabVisible(false);
  Editor->PageControl1Change();
  // The page (and the editor it owns) may be freed while the editor waits:
  // then nothing was chosen.
  if (ZuzShowOwnedDialog(Editor) != mrOk)
    return false;
  AStart = G.StartColor();
  AMid = G.MidColor();
  AEnd = G.EndColor();
  return true;
}

void TGrid3DSeriesEditor::CheckMidColor()
{
  if (!Grid3D)
    return;
  const bool NoMid = Grid3D->MidColor() == clNone;
  {
    const TPageFilling Filling(FLoading);
    CheckBox1->SetChecked(NoMid);
  }
  CheckBox1->SetEnabled(!NoMid);
}

void TGrid3DSeriesEditor::CheckAutoStep()
{
  if (!Grid3D)
    return;
  const bool Auto = Grid3D->PaletteStep() == 0;
  {
    const TPageFilling Filling(FLoading, TPageFilling::RestoreAtEnd);
    CBAutoStep->SetChecked(Auto);
  }
  CBAutoStep->SetEnabled(!Auto);
}

void TGrid3DSeriesEditor::SetAlphaTrackBars()
{
  if (!Grid3D)
    return;
  const TPageFilling Filling(FLoading, TPageFilling::RestoreAtEnd);
  TBStart->SetPosition(static_cast<int32_t>((Grid3D->StartColor() >> 24) & 0xFF));
  TBMid->SetPosition(static_cast<int32_t>((Grid3D->MidColor() >> 24) & 0xFF));
  TBEnd->SetPosition(static_cast<int32_t>((Grid3D->EndColor() >> 24) & 0xFF));
}

void TGrid3DSeriesEditor::GridSizeChange(const TEdit* Typed)
{
  auto* G = dynamic_cast<TCustom3DGridSeries*>(Grid3D);
  if (!G || Creating || FLoading)
    return;
  // Only the size typed is taken: the other up-down may show its limit for
  // a grid larger than it reaches (a picture loaded), which would cut the
  // grid, or a size the program has changed since.
  const int32_t X = Typed == SEXGrid ? TypedUpDownValue(SEXGrid, UDXGrid) : G->NumXValues();
  const int32_t Z = Typed == SEZGrid ? TypedUpDownValue(SEZGrid, UDZGrid) : G->NumZValues();
  if (X != G->NumXValues() || Z != G->NumZValues())
    G->CreateValues(X, Z);
}

TForm* ZuzInsertGrid3DForm(TControl* AParent, TObject* AnObject)
{
  return TFormZuzSeries::InsertSeriesForm(AParent, ClassInfoFor<TGrid3DSeriesEditor>(), 1, ZuzMsg_Grid3D, AnObject);
}
