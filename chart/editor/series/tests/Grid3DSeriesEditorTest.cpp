// The colour and grid page of palette series, embedded over a real chart
// with a surface and a point 3D series and driven as a user drives it.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include "platform/tests/GoldenImage.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

class Grid3DPageTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TImageTChart>(420, 280);
    Surface = new TSurfaceSeries(Chart.get());
    Chart->AddSeries(Surface);
    Surface->FillSampleValues(6);
    Points = new TPoint3DSeries(Chart.get());
    Chart->AddSeries(Points);
    Points->FillSampleValues(8);
    Host = std::make_unique<TEditorHost>(520, 320);
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  // The page shown on S, as the chart editor shows it.
  TGrid3DSeriesEditor* Show(TCustom3DPaletteSeries* S)
  {
    auto* E = new TGrid3DSeriesEditor(Host->Form());
    AddFormTo(E, Host->AddClientPage(), S);
    return E;
  }

  std::unique_ptr<TImageTChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TSurfaceSeries* Surface = nullptr;
  TPoint3DSeries* Points = nullptr;
};

TEST_F(Grid3DPageTest, OpensOnTheColourModeTheSeriesUses)
{
  struct Case {
    const char* Name;
    bool UseRange, UsePalette;
    const char* Tab;
    bool StepsShown;
  };
  for (const Case& C :
       {Case{"range", true, false, "Range", true}, Case{"palette", false, true, "Palette", true},
        Case{"range wins", true, true, "Range", true}, Case{"neither", false, false, "Single", false}}) {
    SCOPED_TRACE(C.Name);
    Surface->SetUseColorRange(C.UseRange);
    Surface->SetUsePalette(C.UsePalette);
    auto* E = Show(Surface);
    EXPECT_EQ(E->PageColors->ActivePage()->Caption(), QString::fromLatin1(C.Tab));
    EXPECT_EQ(E->PanelSteps->Visible(), C.StepsShown);
    // Loading the controls writes nothing back.
    EXPECT_EQ(Surface->UseColorRange(), C.UseRange);
    EXPECT_EQ(Surface->UsePalette(), C.UsePalette);
    delete E;
  }
}

TEST_F(Grid3DPageTest, ControlsWriteTheSeries)
{
  Surface->SetPaletteStep(2);
  // The grid is rebuilt from the series' own values.
  Surface->OnGetYValue = [](TChartSeries*, int32_t X, int32_t Z) { return double(X * Z); };
  auto* E = Show(Surface);
  const std::vector<TEditorRow<TGrid3DSeriesEditor, TSurfaceSeries>> Rows = {
      {"depth", [](auto& P) { TypeText(P.EDepth, QStringLiteral("7")); }, [](auto& S) { return S.TimesZOrder() == 7; }},
      {"intervals", [](auto& P) { TypeText(P.SEPalette, QStringLiteral("12")); },
       [](auto& S) { return S.PaletteSteps() == 12; }},
      {"legend every", [](auto& P) { TypeText(P.ELegendEvery, QStringLiteral("3")); },
       [](auto& S) { return S.LegendEvery() == 3; }},
      {"auto minimum", [](auto& P) { ToggleCheck(P.CBUseMin); }, [](auto& S) { return S.UsePaletteMin(); }},
      {"minimum", [](auto& P) { TypeText(P.EPaletteMin, QStringLiteral("1.5")); },
       [](auto& S) { return S.PaletteMin() == 1.5; }},
      {"minimum not a number keeps it", [](auto& P) { TypeText(P.EPaletteMin, QStringLiteral("abc")); },
       [](auto& S) { return S.PaletteMin() == 1.5; }},
      {"step", [](auto& P) { TypeText(P.EPaletteStep, QStringLiteral("0.25")); },
       [](auto& S) { return S.PaletteStep() == 0.25; }},
      {"irregular", [](auto& P) { ToggleCheck(P.CBIrreg); }, [](auto& S) { return S.IrregularGrid(); }},
      {"grid X", [](auto& P) { TypeText(P.SEXGrid, QStringLiteral("9")); },
       [](auto& S) { return S.NumXValues() == 9; }},
      {"grid Z", [](auto& P) { TypeText(P.SEZGrid, QStringLiteral("4")); },
       [](auto& S) { return S.NumZValues() == 4 && S.NumXValues() == 9; }},
      {"color each", [](auto& P) { ToggleCheck(P.CBColorEach); }, [](auto& S) { return S.ColorEachPoint(); }},
      {"start alpha", [](auto& P) { P.TBStart->SetPosition(128); },
       [](auto& S) { return (S.StartColor() >> 24) == 128 && (S.StartColor() & 0xFFFFFF) == 0x800000; }},
      {"style", [](auto& P) { ChooseItem(P.CBPalStyle, psRainbow); },
       [](auto& S) { return S.PaletteStyle() == psRainbow; }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Input(*E);
    EXPECT_TRUE(R.Holds(*Surface));
  }
  EXPECT_FALSE(E->BColor->Enabled());
  EXPECT_TRUE(E->EPaletteMin->Enabled());
}

TEST_F(Grid3DPageTest, StepZeroTicksAndLocksAuto)
{
  Surface->SetPaletteStep(2);
  auto* E = Show(Surface);
  EXPECT_FALSE(E->CBAutoStep->Checked());
  EXPECT_TRUE(E->CBAutoStep->Enabled());
  TypeText(E->EPaletteStep, QStringLiteral("0"));
  EXPECT_EQ(Surface->PaletteStep(), 0);
  EXPECT_TRUE(E->CBAutoStep->Checked());
  EXPECT_FALSE(E->CBAutoStep->Enabled());
  TypeText(E->EPaletteStep, QStringLiteral("5"));
  EXPECT_TRUE(E->CBAutoStep->Enabled());
  ToggleCheck(E->CBAutoStep);
  EXPECT_EQ(Surface->PaletteStep(), 0);
  EXPECT_EQ(E->EPaletteStep->Text(), QStringLiteral("0"));
}

// The steps panel rebuilds the series' palette: the table lists the
// thresholds it has now, from the minimum up by the step.
TEST_F(Grid3DPageTest, PaletteTableFollowsTheStepsPanel)
{
  Surface->SetUsePalette(true);
  Surface->SetUseColorRange(false);
  Surface->SetPaletteSteps(4);
  Surface->SetPaletteMin(0);
  Surface->SetUsePaletteMin(false);
  Surface->SetPaletteStep(0.5);
  auto* E = Show(Surface);
  const auto Listed = [E] {
    std::vector<double> Values;
    for (int32_t I = 0; I < E->PaletteSeries->Count(); ++I)
      Values.push_back(E->PaletteSeries->MandatoryValueList->GetValue(I));
    return Values;
  };
  const auto InThePalette = [this] {
    std::vector<double> Values;
    for (const TGridPalette& P : Surface->Palette())
      Values.push_back(P.UpToValue);
    return Values;
  };
  struct TCase {
    const char* Name;
    std::function<void()> Input;
    std::vector<double> Want; // empty: as the series' palette has them
  };
  const TCase Cases[] = {
      {"minimum used", [E] { ToggleCheck(E->CBUseMin); }, {0, 0.5, 1, 1.5}},
      {"minimum typed", [E] { TypeText(E->EPaletteMin, QStringLiteral("1")); }, {1, 1.5, 2, 2.5}},
      {"step typed", [E] { TypeText(E->EPaletteStep, QStringLiteral("2")); }, {1, 3, 5, 7}},
      {"automatic step", [E] { ToggleCheck(E->CBAutoStep); }, {}},
      {"minimum no longer used", [E] { ToggleCheck(E->CBUseMin); }, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Input();
    if (!C.Want.empty()) {
      EXPECT_EQ(InThePalette(), C.Want);
    }
    EXPECT_EQ(Listed(), InThePalette());
  }
}

// Actions that rebuild the palette table with as many entries (inverting
// it from its popup menu, a named palette) keep the user's place in it:
// the row chosen and the rows scrolled to.
TEST_F(Grid3DPageTest, RebuiltPaletteTableKeepsTheUsersPlace)
{
  Surface->SetPaletteStyle(psCustom);
  Surface->SetUsePalette(true);
  Surface->SetUseColorRange(false);
  Surface->SetPaletteSteps(40);
  auto* E = Show(Surface);
  ASSERT_EQ(E->PaletteSeries->Count(), 40);
  struct TCase {
    const char* Name;
    std::function<void()> Action;
  };
  const TCase Cases[] = {
      {"invert", [E] { E->InvertPalette(); }},
      {"named palette", [E] { ChooseItem(E->CBPalettes, 1); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    E->ChartGrid1->SetTopRow(20);
    E->ChartGrid1->SetRow(25);
    ASSERT_EQ(E->ChartGrid1->TopRow(), 20);
    C.Action();
    EXPECT_EQ(E->PaletteSeries->Count(), 40);
    EXPECT_EQ(E->ChartGrid1->Row(), 25);
    EXPECT_EQ(E->ChartGrid1->TopRow(), 20);
  }
}

TEST_F(Grid3DPageTest, NoMiddleClearsTheMiddleColourUntilOneIsChosen)
{
  Surface->SetMidColor(TColor(0x7F00FF00));
  auto* E = Show(Surface);
  EXPECT_EQ(E->TBMid->Position(), 0x7F);
  EXPECT_FALSE(E->CheckBox1->Checked());
  ToggleCheck(E->CheckBox1);
  EXPECT_EQ(Surface->MidColor(), clNone);
  EXPECT_EQ(E->TBMid->Position(), 0);
  EXPECT_FALSE(E->CheckBox1->Enabled());
  {
    TColorDialogAnswer Answer(0x00FFFF);
    E->BMidColor->Click();
  }
  EXPECT_EQ(Surface->MidColor() & 0xFFFFFF, TColor(0x00FFFF));
  EXPECT_FALSE(E->CheckBox1->Checked());
  EXPECT_TRUE(E->CheckBox1->Enabled());
}

TEST_F(Grid3DPageTest, SwapExchangesStartAndEnd)
{
  Surface->SetStartColor(TColor(0x10000080));
  Surface->SetEndColor(TColor(0x20FFFFFF));
  auto* E = Show(Surface);
  E->Button1->Click();
  EXPECT_EQ(Surface->StartColor(), TColor(0x20FFFFFF));
  EXPECT_EQ(Surface->EndColor(), TColor(0x10000080));
  EXPECT_EQ(E->TBStart->Position(), 0x20);
  EXPECT_EQ(E->TBEnd->Position(), 0x10);
}

// "Gallery..." asks for the three range colours without the colours tab;
// the answer becomes the series' range, its alpha bytes the track bars',
// and a middle left out ticks "No middle".
TEST_F(Grid3DPageTest, GalleryGivesTheSeriesTheChosenRange)
{
  Surface->SetStartColor(0x112233);
  Surface->SetMidColor(0x445566);
  Surface->SetEndColor(0x778899);
  auto* E = Show(Surface);
  const auto Old = ZuzShowModalDialog;
  bool ColorsTab = true;
  TModalResult Answer = mrCancel;
  ZuzShowModalDialog = [&ColorsTab, &Answer](TForm* F) {
    auto* G = dynamic_cast<TZuzGradientEditor*>(F);
    if (!G)
      return mrCancel;
    ColorsTab = G->TabColors->TabVisible();
    G->TheGradient->SetStartColor(TColor(0x40000011));
    G->TheGradient->SetMidColor(clNone);
    G->TheGradient->SetEndColor(TColor(0x80000033));
    return Answer;
  };
  E->Button2->Click();
  EXPECT_FALSE(ColorsTab);
  EXPECT_EQ(Surface->StartColor(), TColor(0x112233)) << "a cancelled gallery changes nothing";
  EXPECT_EQ(Surface->MidColor(), TColor(0x445566));
  Answer = mrOk;
  E->Button2->Click();
  ZuzShowModalDialog = Old;
  EXPECT_EQ(Surface->StartColor(), TColor(0x40000011));
  EXPECT_EQ(Surface->MidColor(), clNone);
  EXPECT_EQ(Surface->EndColor(), TColor(0x80000033));
  EXPECT_EQ(E->TBStart->Position(), 0x40);
  EXPECT_EQ(E->TBEnd->Position(), 0x80);
  EXPECT_TRUE(E->CheckBox1->Checked());
  EXPECT_FALSE(E->CheckBox1->Enabled());
}

// "Load..." on the grid tab reads the grid from a picture file and shows
// the grid's new size; a cancelled file dialog changes nothing.
TEST_F(Grid3DPageTest, LoadingAPictureShowsTheNewGridSize)
{
  auto* E = Show(Surface);
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("depths.bmp"));
  QImage Picture(9, 5, QImage::Format_RGB32);
  Picture.fill(Qt::darkCyan);
  ASSERT_TRUE(Picture.save(File));
  ASSERT_EQ(Surface->NumXValues(), 6);
  ASSERT_EQ(Surface->NumZValues(), 6);
  {
    const TFileAnswer Cancelled;
    E->BLoad->Click();
    EXPECT_EQ(Cancelled.Calls, 1);
  }
  EXPECT_EQ(Surface->NumXValues(), 6);
  EXPECT_EQ(Surface->NumZValues(), 6);
  {
    const TFileAnswer Answer(File);
    E->BLoad->Click();
  }
  EXPECT_NE(std::pair(Surface->NumXValues(), Surface->NumZValues()), std::pair(6, 6));
  EXPECT_EQ(E->UDXGrid->Position(), Surface->NumXValues());
  EXPECT_EQ(E->UDZGrid->Position(), Surface->NumZValues());
}

// "Save palette" asks for a palette file to write and writes it there.
TEST_F(Grid3DPageTest, SavingAPaletteAsksForATextFile)
{
  Surface->SetPaletteStyle(psCustom);
  Surface->ClearPalette();
  Surface->AddPalette(1, 0x0000FF);
  auto* E = Show(Surface);
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("out.txt"));
  {
    const TFileAnswer Answer(File);
    E->SBSave->Click();
    EXPECT_EQ(Answer.Calls, 1);
    EXPECT_TRUE(Answer.Asked.Save);
    EXPECT_EQ(Answer.Asked.Title, QStringLiteral("Save color palette"));
    EXPECT_EQ(Answer.Asked.Filter, QStringLiteral("Color Palette files|*.txt"));
    EXPECT_EQ(Answer.Asked.DefaultExt, QStringLiteral("txt"));
  }
  EXPECT_GT(QFileInfo(File).size(), 0);
}

TEST_F(Grid3DPageTest, PaletteTabRebuildsTheStylesPaletteReadOnly)
{
  Surface->SetPaletteStyle(psRainbow);
  Surface->SetPaletteSteps(10);
  auto* E = Show(Surface);
  E->PageColors->ClickTab(E->TabPalette->TabIndex());
  EXPECT_TRUE(Surface->UsePalette());
  EXPECT_FALSE(Surface->UseColorRange());
  EXPECT_EQ(Surface->Palette().size(), 10u);
  EXPECT_EQ(E->PaletteSeries->Count(), 10);
  EXPECT_TRUE(E->ChartGrid1->ReadOnly());
  EXPECT_FALSE(E->CBPalettes->Enabled());
  EXPECT_EQ(E->PaletteSeries->MandatoryValueList->Name(), ZuzMsg_UpToValue);
  for (int32_t I = 0; I < 10; ++I) {
    EXPECT_EQ(E->PaletteSeries->MandatoryValueList->GetValue(I), Surface->Palette()[size_t(I)].UpToValue);
    EXPECT_EQ(E->PaletteSeries->InternalColor(I), Surface->Palette()[size_t(I)].Color);
  }
  E->PageColors->ClickTab(E->TabSingle->TabIndex());
  EXPECT_FALSE(Surface->UsePalette());
  EXPECT_FALSE(E->PanelSteps->Visible());
}

TEST_F(Grid3DPageTest, NamedPaletteKeepsTheStyle)
{
  Surface->SetPaletteStyle(psCustom);
  Surface->SetUsePalette(true);
  Surface->SetUseColorRange(false);
  auto* E = Show(Surface);
  ASSERT_TRUE(E->CBPalettes->Enabled());
  ASSERT_GT(E->CBPalettes->Items()->Count(), 0);
  EXPECT_EQ(E->CBPalettes->Items()->IndexOf(ZuzMsg_Default), -1);
  TColorArray Colors;
  int32_t Named = 0;
  for (; Named < ColorPalettes().Count() && Colors.empty(); ++Named)
    ColorPalettes().GetPalette(Named, Colors);
  ASSERT_FALSE(Colors.empty());
  ChooseItem(E->CBPalettes, E->CBPalettes->Items()->IndexOf(ColorPalettes().Name(Named - 1)));
  EXPECT_EQ(Surface->PaletteStyle(), psCustom);
  EXPECT_EQ(Surface->Palette()[0].Color, Colors[0]);
  EXPECT_EQ(E->PaletteSeries->InternalColor(0), Colors[0]);
}

TEST_F(Grid3DPageTest, NewPaletteKeepsTheRangeColoursAndIsCustom)
{
  Surface->SetStartColor(0x112233);
  Surface->SetMidColor(0x445566);
  Surface->SetEndColor(0x778899);
  Surface->SetUsePalette(true);
  Surface->SetUseColorRange(false);
  auto* E = Show(Surface);
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm*) { return mrOk; };
  E->SBNew->Click();
  ZuzShowModalDialog = Old;
  EXPECT_EQ(Surface->StartColor(), TColor(0x112233));
  EXPECT_EQ(Surface->MidColor(), TColor(0x445566));
  EXPECT_EQ(Surface->EndColor(), TColor(0x778899));
  EXPECT_EQ(Surface->PaletteStyle(), psCustom);
  EXPECT_EQ(E->CBPalStyle->ItemIndex(), int32_t(psCustom));
  EXPECT_TRUE(Surface->UsePalette());
  EXPECT_FALSE(Surface->UseColorRange());
  // The entries took the chosen red-yellow-green range: none is left in
  // the old range's colours.
  ASSERT_FALSE(Surface->Palette().empty());
  EXPECT_EQ(Surface->Palette().back().Color & 0xFFFFFF, TColor(clRed));

  // A cancelled editor changes nothing.
  const TCustom3DPalette Before = Surface->Palette();
  ZuzShowModalDialog = [](TForm*) { return mrCancel; };
  Surface->SetPaletteStyle(psPale);
  E->SBNew->Click();
  ZuzShowModalDialog = Old;
  EXPECT_EQ(Surface->PaletteStyle(), psPale);
}

TEST_F(Grid3DPageTest, LoadingAPaletteMakesItCustom)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("pal.txt"));
  Surface->SetPaletteStyle(psCustom);
  Surface->ClearPalette();
  Surface->AddPalette(1, 0x0000FF);
  Surface->AddPalette(5, 0x00FF00);
  Surface->SavePaletteToFile(File);
  const TCustom3DPalette Saved = Surface->Palette();
  Surface->SetPaletteStyle(psStrong);
  Surface->ClearPalette();
  Surface->SetUsePalette(true);
  Surface->SetUseColorRange(false);
  auto* E = Show(Surface);
  {
    const TFileAnswer Answer(File);
    E->SBLoad->Click();
    EXPECT_EQ(Answer.Calls, 1);
    EXPECT_FALSE(Answer.Asked.Save);
  }
  EXPECT_EQ(Surface->PaletteStyle(), psCustom);
  EXPECT_EQ(E->CBPalettes->ItemIndex(), -1);
  ASSERT_EQ(Surface->Palette().size(), Saved.size());
  for (size_t I = 0; I < Saved.size(); ++I) {
    EXPECT_EQ(Surface->Palette()[I].UpToValue, Saved[I].UpToValue);
    EXPECT_EQ(Surface->Palette()[I].Color, Saved[I].Color);
  }
  EXPECT_EQ(E->PaletteSeries->Count(), 2);

  // A damaged file changes neither the palette nor the style.
  QFile Bad(Dir.filePath(QStringLiteral("bad.txt")));
  ASSERT_TRUE(Bad.open(QIODevice::WriteOnly));
  Bad.write("// Color Up to Value\r\n255 1\r\n255 1,000.5\r\n");
  Bad.close();
  Surface->SetPaletteStyle(psStrong);
  Surface->CreateDefaultPalette(4);
  const TCustom3DPalette Kept = Surface->Palette();
  {
    const TFileAnswer Answer(Bad.fileName());
    try {
      E->SBLoad->Click();
    } catch (const EConvertError&) {
    }
  }
  EXPECT_EQ(Surface->PaletteStyle(), psStrong);
  ASSERT_EQ(Surface->Palette().size(), Kept.size());
  for (size_t I = 0; I < Kept.size(); ++I)
    EXPECT_EQ(Surface->Palette()[I].UpToValue, Kept[I].UpToValue);
}

// Without a series the palette table is already the page's own empty
// table: its value column is there, titled and sized, with no rows.
TEST_F(Grid3DPageTest, WithoutASeriesTheTableIsTheEmptyPalette)
{
  auto* E = Show(nullptr);
  EXPECT_EQ(E->ChartGrid1->Series(), E->PaletteSeries);
  EXPECT_EQ(E->PaletteSeries->Count(), 0);
  EXPECT_EQ(E->ChartGrid1->ColWidths(2), 90);
  EXPECT_FALSE(E->ChartGrid1->EditorMode());
}

// Shown with no series after one with a custom palette, the page offers
// the named palettes as designed (disabled) and its table read-only, not as
// that series' style had them.
TEST_F(Grid3DPageTest, ShownWithNoSeriesAfterACustomPaletteOffersNoNamedPalettes)
{
  Surface->SetPaletteStyle(psCustom);
  Surface->SetUsePalette(true);
  auto* E = Show(Surface);
  ASSERT_TRUE(E->CBPalettes->Enabled());
  ShowPageAgainFor(E, nullptr);
  EXPECT_FALSE(E->CBPalettes->Enabled());
  EXPECT_TRUE(E->ChartGrid1->ReadOnly());
}

TEST_F(Grid3DPageTest, GridTabOnlyForGridSeries)
{
  auto* E = Show(Points);
  EXPECT_FALSE(E->TabGrid->TabVisible());
  E->RefreshControls(Surface);
  EXPECT_TRUE(E->TabGrid->TabVisible());
}

// The series colour changed elsewhere (another page of the series editor,
// program code) shows at once on "Color...": the button paints again
// without the user touching the page.
TEST_F(Grid3DPageTest, SeriesColourChangedElsewhereRepaintsTheColourButton)
{
  Surface->SetUseColorRange(false);
  Surface->SetUsePalette(false);
  auto* E = Show(Surface);
  ASSERT_EQ(E->PageColors->ActivePage(), E->TabSingle);
  ASSERT_TRUE(E->BColor->Showing());
  QTest::qWait(20);
  // Counts the paints the button's window gets.
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* Event) override
    {
      Paints += Event->type() == QEvent::Paint;
      return false;
    }
  } Counter;
  E->BColor->Handle()->installEventFilter(&Counter);
  Surface->SetSeriesColor(Surface->SeriesColor() ^ 0x00FF00FF);
  QTest::qWait(20);
  EXPECT_GT(Counter.Paints, 0);
  EXPECT_EQ(E->BColor->SymbolColor(), Surface->SeriesColor());
}

TEST_F(Grid3DPageTest, ListensToTheEditedChartOnly)
{
  const int32_t Before = Chart->ListenerCount();
  auto* E = Show(Surface);
  EXPECT_EQ(Chart->ListenerCount(), Before + 1);
  E->RefreshControls(Points);
  EXPECT_EQ(Chart->ListenerCount(), Before + 1);

  // A series of another chart refreshed in takes the page off this one.
  TImageTChart Other(200, 200);
  const int32_t OtherBefore = Other.ListenerCount();
  auto* Elsewhere = new TSurfaceSeries(&Other);
  Other.AddSeries(Elsewhere);
  E->RefreshControls(Elsewhere);
  EXPECT_EQ(Chart->ListenerCount(), Before);
  EXPECT_EQ(Other.ListenerCount(), OtherBefore + 1);
  delete E;
  EXPECT_EQ(Other.ListenerCount(), OtherBefore);
  EXPECT_EQ(Chart->ListenerCount(), Before);
}

TEST_F(Grid3DPageTest, AChartFreedFirstIsForgotten)
{
  auto Gone = std::make_unique<TImageTChart>(200, 200);
  auto* Freed = new TSurfaceSeries(Gone.get());
  Gone->AddSeries(Freed);
  auto* E = Show(Freed);
  E->RefreshControls(nullptr);
  Gone.reset();
  // Moving to another chart, and the page's end, leave the freed one alone.
  const int32_t Before = Chart->ListenerCount();
  E->RefreshControls(Surface);
  EXPECT_EQ(Chart->ListenerCount(), Before + 1);
  delete E;
  EXPECT_EQ(Chart->ListenerCount(), Before);
}

// The series freed while its page is open: the page forgets it, and no
// control reaches it afterwards.
TEST_F(Grid3DPageTest, AFreedSeriesIsForgotten)
{
  auto* E = Show(Surface);
  delete Surface;
  Surface = nullptr;
  EXPECT_EQ(nullptr, E->Grid3D);
  for (TButtonColor* B : {E->BColor, E->BFromColor, E->BMidColor, E->BToColor})
    EXPECT_EQ(nullptr, B->Instance);
  EXPECT_EQ(0, E->PaletteSeries->Count());
  ToggleCheck(E->CBColorEach);
  E->BRemove->Click();
  ToggleCheck(E->CheckBox1);
  E->Button1->Click();
  E->TBStart->SetPosition(7);
  E->TBMid->SetPosition(7);
  ChooseItem(E->CBPalStyle, 2);
  E->Button4->Click();
  TypeIntoEdit(E->SEPalette, QStringLiteral("4"));
  ToggleCheck(E->CBUseMin);
  TypeIntoEdit(E->EPaletteMin, QStringLiteral("2"));
  TypeIntoEdit(E->EPaletteStep, QStringLiteral("0"));
  TypeIntoEdit(E->ELegendEvery, QStringLiteral("3"));
  TypeIntoEdit(E->SEXGrid, QStringLiteral("4"));
  TypeIntoEdit(E->EDepth, QStringLiteral("4"));
  ToggleCheck(E->CBIrreg);
  E->PageColors->ClickTab(2);
  E->PageColors->ClickTab(0);
  EXPECT_EQ(nullptr, E->Grid3D);
}

// Counts typed past either end of their range write the bound; a text that
// is no number, or none, writes nothing.
TEST_F(Grid3DPageTest, TypedCountsStayInTheirRanges)
{
  Surface->SetUsePalette(true);
  Surface->OnGetYValue = [](TChartSeries*, int32_t X, int32_t Z) { return double(X + Z); };
  auto* E = Show(Surface);
  ExpectTypedCounts({
      {"intervals below", E->SEPalette, "0", [this] { return Surface->PaletteSteps(); }, 1},
      {"intervals above", E->SEPalette, "5000", [this] { return Surface->PaletteSteps(); }, 1000},
      {"intervals no number", E->SEPalette, "many", [this] { return Surface->PaletteSteps(); }, 1000},
      {"legend below", E->ELegendEvery, "-2", [this] { return Surface->LegendEvery(); }, 1},
      {"legend above", E->ELegendEvery, "1001", [this] { return Surface->LegendEvery(); }, 1000},
      {"depth above", E->EDepth, "101", [this] { return Surface->TimesZOrder(); }, 100},
      {"depth below", E->EDepth, "0", [this] { return Surface->TimesZOrder(); }, 1},
      {"depth emptied", E->EDepth, "", [this] { return Surface->TimesZOrder(); }, 1},
      {"x below", E->SEXGrid, "0", [this] { return Surface->NumXValues(); }, 1},
  });
}

// A grid wider or deeper than the size up-downs reach (a picture loaded,
// a program's grid) shows at their limit; typing the other size rebuilds
// the grid with that size only, not with the limit in place of the first.
TEST_F(Grid3DPageTest, TypingOneGridSizeKeepsTheOtherBeyondTheUpDownsReach)
{
  struct TCase {
    const char* Name;
    int32_t X, Z;
    TEdit* TGrid3DSeriesEditor::*Typed;
    const char* Text;
    int32_t WantX, WantZ;
  };
  const TCase Cases[] = {
      {"wide grid, depth typed", 1200, 6, &TGrid3DSeriesEditor::SEZGrid, "7", 1200, 7},
      {"deep grid, width typed", 6, 1500, &TGrid3DSeriesEditor::SEXGrid, "8", 8, 1500},
  };
  // The grid is rebuilt from the series' own values.
  Surface->OnGetYValue = [](TChartSeries*, int32_t X, int32_t Z) { return double(X - Z); };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Surface->CreateValues(C.X, C.Z);
    ASSERT_EQ(Surface->NumXValues(), C.X);
    auto* E = Show(Surface);
    TypeText(E->*C.Typed, QString::fromLatin1(C.Text));
    EXPECT_EQ(Surface->NumXValues(), C.WantX);
    EXPECT_EQ(Surface->NumZValues(), C.WantZ);
    delete E;
  }
}

// A named palette chosen for one series is not shown as the palette of
// another series the page is refreshed for.
TEST_F(Grid3DPageTest, NamedPaletteChoiceNotCarriedToAnotherSeries)
{
  for (TCustom3DPaletteSeries* S : std::initializer_list<TCustom3DPaletteSeries*>{Surface, Points}) {
    S->SetPaletteStyle(psCustom);
    S->SetUsePalette(true);
  }
  auto* E = Show(Surface);
  ASSERT_GT(E->CBPalettes->Items()->Count(), 1);
  ChooseItem(E->CBPalettes, 1);
  ASSERT_EQ(E->CBPalettes->ItemIndex(), 1);
  E->RefreshControls(Surface);
  EXPECT_EQ(E->CBPalettes->ItemIndex(), 1) << "the same series keeps the choice shown";
  E->RefreshControls(Points);
  EXPECT_EQ(E->CBPalettes->ItemIndex(), -1);
}

// "Intervals" writes only while its up-down is on the screen: on "Single"
// the steps panel is hidden and a typed count is not taken.
TEST_F(Grid3DPageTest, IntervalsOnlyWhileShown)
{
  Surface->SetUseColorRange(false);
  Surface->SetUsePalette(false);
  Surface->SetPaletteSteps(6);
  auto* E = Show(Surface);
  ASSERT_FALSE(E->PanelSteps->Visible());
  TypeIntoEdit(E->SEPalette, QStringLiteral("9"));
  EXPECT_EQ(6, Surface->PaletteSteps());
  E->PageColors->ClickTab(2);
  ASSERT_TRUE(E->UDPalette->Showing());
  TypeIntoEdit(E->SEPalette, QStringLiteral("9"));
  EXPECT_EQ(9, Surface->PaletteSteps());
}

// The table's popup item inverts as the button does: the colours run the
// other way and the palette becomes custom.
TEST_F(Grid3DPageTest, PopupInvertReversesThePalette)
{
  Surface->SetPaletteStyle(psCustom);
  Surface->ClearPalette();
  Surface->AddPalette(1, 0x0000FF);
  Surface->AddPalette(2, 0x00FF00);
  Surface->AddPalette(3, 0xFF0000);
  Surface->SetUsePalette(true);
  auto* E = Show(Surface);
  E->PopupMenu1->Items()->Items(0)->Click();
  ASSERT_EQ(3u, Surface->Palette().size());
  EXPECT_EQ(TColor(0xFF0000), Surface->Palette()[0].Color);
  EXPECT_EQ(TColor(0x00FF00), Surface->Palette()[1].Color);
  EXPECT_EQ(TColor(0x0000FF), Surface->Palette()[2].Color);
  EXPECT_EQ(1.0, Surface->Palette()[0].UpToValue);
  EXPECT_EQ(psCustom, Surface->PaletteStyle());
  EXPECT_EQ(TColor(0xFF0000), E->PaletteSeries->InternalColor(0));
}

// The minimum and the step are read in the locale's format.
TEST_F(Grid3DPageTest, FloatTextsInTheLocalesFormat)
{
  Surface->SetUsePalette(true);
  Surface->SetUsePaletteMin(true);
  auto* E = Show(Surface);
  const TFormatSettings Was = FormatSettings;
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  TypeIntoEdit(E->EPaletteMin, QStringLiteral("2,5"));
  TypeIntoEdit(E->EPaletteStep, QStringLiteral("0,25"));
  FormatSettings = Was;
  EXPECT_EQ(2.5, Surface->PaletteMin());
  EXPECT_EQ(0.25, Surface->PaletteStep());
}

// The gradient editor asked for range colours shows its colour gallery
// and its OK and Cancel buttons, without the visibility and direction
// strip or the other tabs.
TEST_F(Grid3DPageTest, GradientEditorShowsOnlyTheColours)
{
  auto* E = Show(Surface);
  const auto Old = ZuzShowModalDialog;
  QStringList Seen;
  ZuzShowModalDialog = [&Seen](TForm* F) {
    auto* G = dynamic_cast<TZuzGradientEditor*>(F);
    if (!G)
      return mrCancel;
    Seen << QStringLiteral("strip %1").arg(G->Panel2->Visible())
         << QStringLiteral("buttons %1").arg(G->PanelButtons->Visible())
         << QStringLiteral("colors %1").arg(G->TabColors->TabVisible())
         << QStringLiteral("options %1").arg(G->TabSheet2->TabVisible())
         << QStringLiteral("directions %1").arg(G->TabDirections->TabVisible())
         << QStringLiteral("sub %1").arg(G->TabSheet5->TabVisible());
    return mrCancel;
  };
  E->SBNew->Click();
  ZuzShowModalDialog = Old;
  EXPECT_EQ((QStringList{"strip 0", "buttons 1", "colors 1", "options 0", "directions 0", "sub 0"}), Seen);
}

// The load, save and new palette buttons carry no caption: each shows a
// picture, and no two the same, so that they tell apart before any hint.
TEST_F(Grid3DPageTest, PaletteFileButtonsShowPicturesOfTheirOwn)
{
  auto* E = Show(Surface);
  const std::pair<const char*, TSpeedButton*> Buttons[] = {{"load", E->SBLoad}, {"save", E->SBSave}, {"new", E->SBNew}};
  std::vector<QImage> Pictures;
  for (const auto& [Name, B] : Buttons) {
    SCOPED_TRACE(Name);
    EXPECT_TRUE(B->Caption().isEmpty());
    ASSERT_FALSE(B->Glyph()->Empty());
    ASSERT_NE(B->Glyph()->ImageData(), nullptr);
    Pictures.push_back(B->Glyph()->ImageData()->convertToFormat(QImage::Format_RGB32));
  }
  EXPECT_NE(Pictures[0], Pictures[1]);
  EXPECT_NE(Pictures[0], Pictures[2]);
  EXPECT_NE(Pictures[1], Pictures[2]);
}

// "Remove" is offered only when one of the first 10001 points has a colour
// of its own; it gives every point the default colour back.
TEST_F(Grid3DPageTest, RemoveOnlyForPointsWithColoursOfTheirOwn)
{
  Points->Clear();
  for (int32_t I = 0; I < 10003; ++I)
    Points->AddXYZ(I, I, I);
  struct TCase {
    const char* Name;
    int32_t Index;
    bool Offered;
  };
  const TCase Cases[] = {
      {"none", -1, false}, {"first", 0, true}, {"last examined", 10000, true}, {"beyond", 10001, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (int32_t I = 0; I < Points->Count(); ++I)
      Points->SetValueColor(I, clDefault);
    if (C.Index >= 0)
      Points->SetValueColor(C.Index, 0x123456);
    auto* E = Show(Points);
    EXPECT_EQ(C.Offered, E->BRemove->Enabled());
    if (C.Offered) {
      E->BRemove->Click();
      EXPECT_EQ(clDefault, Points->InternalColor(C.Index));
      EXPECT_FALSE(E->BRemove->Enabled());
    }
    delete E;
  }
}

class Grid3DPageGolden : public Grid3DPageTest {
protected:
  void SetUp() override
  {
    Look = std::make_unique<TGoldenLook>();
    Grid3DPageTest::SetUp();
  }
  void TearDown() override
  {
    Grid3DPageTest::TearDown();
    Look.reset();
  }
  QImage Shot(TControl* C)
  {
    QApplication::processEvents();
    return C->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  std::unique_ptr<TGoldenLook> Look;
};

TEST_F(Grid3DPageGolden, RangeAndPaletteTabs)
{
  Surface->SetMidColor(0x00FFFF);
  auto* E = Show(Surface);
  EXPECT_GOLDEN(Shot(E), QStringLiteral("grid3d_page_range"), 24, 400);
  Surface->SetPaletteStyle(psRainbow);
  Surface->SetPaletteSteps(8);
  E->RefreshControls(Surface);
  E->PageColors->ClickTab(E->TabPalette->TabIndex());
  EXPECT_GOLDEN(Shot(E), QStringLiteral("grid3d_page_palette"), 24, 400);
}

class Grid3DInsertTest : public SeriesPageTest {};

TEST_F(Grid3DInsertTest, InsertedAsTheGrid3DTabOfTheSeriesPage)
{
  auto* Surface = new TSurfaceSeries(Chart.get());
  Chart->AddSeries(Surface);
  Surface->FillSampleValues(5);
  Open(Kind("TLineSeries"));
  TForm* Form = ZuzInsertGrid3DForm(Page->PageSeries, Surface);
  auto* E = dynamic_cast<TGrid3DSeriesEditor*>(Form);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(VisibleTabs().indexOf(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(E->Grid3D, Surface);
  delete Form;
}

TEST_F(Grid3DInsertTest, PaletteSeriesGetThePageDirectly)
{
  TCustom3DPaletteSeries S(nullptr);
  const TClassInfo* C = ZuzGetClass(S.GetEditorClass());
  ASSERT_NE(C, nullptr);
  std::unique_ptr<TComponent> Form(C->CreateComponent(nullptr));
  EXPECT_NE(dynamic_cast<TGrid3DSeriesEditor*>(Form.get()), nullptr);
}

} // namespace
