// The palette table of the colour and grid page on a real display: a
// double click on an entry's colour recolours that entry of the series'
// palette, while the up-to values stay what the palette says.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

QPoint PaletteCellMiddle(const TChartGrid* G, int32_t ACol, int32_t ARow)
{
  const TRect R = G->CellRect(ACol, ARow);
  return ToQPoint(G->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
}

} // namespace

TEST(Grid3DPageUnderX, OnlyAnEntrysColourIsEditedInTheTable)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Surface = new TSurfaceSeries(&Chart);
  Chart.AddSeries(Surface);
  Surface->FillSampleValues(4);
  Surface->SetPaletteStyle(psCustom);
  Surface->ClearPalette();
  for (int32_t I = 1; I <= 3; ++I)
    Surface->AddPalette(I * 10, TColor(0x000080));
  Surface->SetUseColorRange(false);
  Surface->SetUsePalette(true);

  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Palette"));
  Host.Form()->SetBounds(100, 100, 520, 340);
  auto* E = new TGrid3DSeriesEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Surface);
  TChartGrid* G = E->ChartGrid1;
  const int32_t ColourCol = G->ColorsColumn();
  const int32_t ValueCol = ColourCol + 1;
  const int32_t SecondEntry = G->FirstRowNum() + 1;
  TColorDialogAnswer Answer(TColor(0x00FF00));
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor(
            [&] { return XFramed(Host.Form()->WidgetOrNull()) && E->PageColors->ActivePage() == E->TabPalette; },
            "the palette table on the screen"))
      return;
    User.OnMain([&] { EXPECT_FALSE(G->ReadOnly()); });
    // A click landing while the window manager still places the window is
    // lost on a busy machine: the user clicks again.
    const auto OnThreshold = [&] { return G->Col() == ValueCol && G->Row() == SecondEntry; };
    for (int Try = 0; Try < 3 && !User.OnMain(OnThreshold); ++Try) {
      User.Click(User.OnMain([&] { return PaletteCellMiddle(G, ValueCol, SecondEntry); }));
      QElapsedTimer Waited;
      Waited.start();
      while (Waited.elapsed() < 5000 && !User.OnMain(OnThreshold))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!User.WaitFor(OnThreshold, "the second entry's threshold selected"))
      return;
    // A threshold typed over is refused: no editor takes the digit, so Left
    // reaches the colour cell.
    User.Type(QStringLiteral("7"));
    User.Key(QStringLiteral("Left"));
    if (!User.WaitFor([&] { return G->Col() == ColourCol; }, "back on the colour cell"))
      return;
    User.OnMain([&] {
      EXPECT_FALSE(G->InplaceEditor() && G->InplaceEditor()->Visible());
      EXPECT_EQ(E->PaletteSeries->MandatoryValueList->GetValue(1), 20.0);
      EXPECT_EQ(Surface->Palette()[1].UpToValue, 20.0);
    });
    User.DoubleClick(User.OnMain([&] { return PaletteCellMiddle(G, ColourCol, SecondEntry); }));
    User.WaitFor([&] { return Surface->Palette()[1].Color == TColor(0x00FF00); }, "the second entry recoloured");
    User.OnMain([&] {
      EXPECT_EQ(Surface->Palette()[0].Color, TColor(0x000080));
      EXPECT_EQ(Surface->Palette()[2].Color, TColor(0x000080));
    });
  });
  EXPECT_EQ(Answer.Calls, 1);
}
