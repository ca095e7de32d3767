// Polar grids: the cell layout, sector spans, cell corners, colours from
// the palette, nulls, clicks, labels, the empty layouts that draw
// nothing, and golden images squared and circled.
#include "chart/series/polargrid/PolarGridSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class TGridCanvas : public TRecordingCanvas {
public:
  void Donut(int32_t X, int32_t Y, int32_t RX, int32_t RY, double, double, double Hole) override
  {
    Rec("Donut", {double(X), double(Y), double(RX), double(RY), Hole});
  }
  void ClipEllipse(const TRect&, bool) override { Rec("ClipEllipse"); }
};

// A 2D chart without margins or axes; the radius axis spans -0.5 .. 3.5
// so that tracks 0 .. 3 fill the circle.
struct TGridChart {
  TGridChart() : Chart(300, 200)
  {
    auto C = std::make_unique<TGridCanvas>();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
    FixPlainScale(Chart, -0.5, 3.5, -0.5, 3.5);
    Series = Add<TPolarGridSeries>(Chart);
  }
  // Sectors x tracks cells of value sector * 10 + track.
  void Fill(int32_t Sectors, int32_t Tracks)
  {
    Series->SetNumSectors(Sectors);
    Series->SetNumTracks(Tracks);
    for (int32_t S = 0; S < Sectors; ++S)
      for (int32_t T = 0; T < Tracks; ++T)
        Series->AddCell(S, T, S * 10 + T);
  }
  void Draw()
  {
    Canvas->Log.clear();
    Chart.Draw();
  }
  TImageChart Chart;
  TGridCanvas* Canvas;
  TPolarGridSeries* Series;
};

// A written to a chart file (binary, or in Text form) and read into B: B's
// one polar grid series, or null when B does not hold exactly one.
TPolarGridSeries* ReadBack(TImageTChart& A, TImageTChart& B, bool Text = false)
{
  TBytesStream Out;
  WriteComponentToStream(Out, &A);
  TBytesStream In(Text ? ChartBytesThroughText(Out.Bytes()) : Out.Bytes());
  ReadComponentFromStream(In, &B);
  return B.SeriesCount() == 1 ? dynamic_cast<TPolarGridSeries*>(B.GetSeries(0)) : nullptr;
}

} // namespace

TEST(PolarGridSeries, CellLayout)
{
  const struct {
    int32_t Sectors, Tracks, Index, Sector, Track;
  } Cases[] = {{10, 10, 23, 2, 3}, {8, 5, 13, 2, 3}, {8, 5, 0, 0, 0}, {8, 5, 39, 7, 4}, {4, 0, 7, 0, 0}};
  TPolarGridSeries S(nullptr);
  for (const auto& K : Cases) {
    S.SetNumSectors(K.Sectors);
    S.SetNumTracks(K.Tracks);
    int32_t Sector = -1, Track = -1;
    S.PositionOf(K.Index, Sector, Track);
    EXPECT_EQ(Sector, K.Sector) << K.Index;
    EXPECT_EQ(Track, K.Track) << K.Index;
  }
  TGridChart G;
  G.Fill(10, 10);
  EXPECT_EQ(G.Series->GetCell(2, 3), 23);
  G.Series->SetCell(2, 3, -1);
  EXPECT_EQ(G.Series->CellValues()->GetValue(23), -1);
  EXPECT_EQ(G.Series->XValues()->Name(), QStringLiteral("Sectors"));
  EXPECT_EQ(G.Series->YValues()->Name(), QStringLiteral("Tracks"));
}

TEST(PolarGridSeries, SectorSpans)
{
  const struct {
    int32_t Sectors;
    bool Centered, ClockWise;
    double Sector, Angle;
  } Cases[] = {
      {4, true, false, 0, -45}, {4, true, false, 1, 45},  {4, false, false, 0, 0},
      {4, false, false, 1, 90}, {4, false, true, 1, 270}, {10, true, false, 3, 90},
  };
  TPolarGridSeries S(nullptr);
  for (const auto& K : Cases) {
    S.SetNumSectors(K.Sectors);
    S.SetCentered(K.Centered);
    S.SetClockWiseLabels(K.ClockWise);
    EXPECT_DOUBLE_EQ(S.InternalX(K.Sector), K.Angle) << K.Sectors << " " << K.Centered << " " << K.Sector;
  }
}

TEST(PolarGridSeries, CellCornersAndIncrements)
{
  TGridChart G;
  G.Series->SetCentered(false);
  G.Fill(4, 4);
  G.Draw();
  EXPECT_EQ(G.Series->AngleIncrement(), 90);
  EXPECT_EQ(G.Chart.LeftAxis()->Increment(), 1);
  EXPECT_FALSE(G.Chart.Axes().Behind());
  // Rotation 90: sector 0 runs from straight up to the left. Cell (0, 1)
  // spans radius values 0.5 .. 1.5 of the axis' 4: a quarter to a half.
  const int32_t CX = G.Series->CircleXCenter(), CY = G.Series->CircleYCenter(), R = G.Series->AxisYRadius;
  const int32_t Q = int32_t(std::lround(R * 0.25)), H = int32_t(std::lround(R * 0.5));
  const std::array<TPoint, 4> P = G.Series->CellPolygon(1);
  EXPECT_EQ(P[0], (TPoint{CX, CY - Q}));
  EXPECT_EQ(P[1], (TPoint{CX - Q, CY}));
  EXPECT_EQ(P[2], (TPoint{CX - H, CY}));
  EXPECT_EQ(P[3], (TPoint{CX, CY - H}));
  // One polygon per cell, then the outline.
  EXPECT_EQ(G.Canvas->Calls(QStringLiteral("Polygon")).size(), 16);
}

TEST(PolarGridSeries, ColoursFromThePalette)
{
  TGridChart G;
  G.Fill(2, 2);
  G.Draw();
  TSeriesColorPalette* P = G.Series->Palette();
  EXPECT_EQ(G.Series->GetCellColor(0), P->Series->GetValueColorValue(0));
  EXPECT_NE(G.Series->GetCellColor(0), G.Series->GetCellColor(11));
  // Without a colour range or palette every cell takes the series colour.
  P->SetUseColorRange(false);
  P->SetUsePalette(false);
  G.Series->SetSeriesColor(clPurple);
  G.Draw();
  EXPECT_EQ(G.Series->GetValueColor(3), clPurple);
  // The legend is the palette's.
  EXPECT_EQ(G.Series->CountLegendItems(), P->Series->CountLegendItems());
}

TEST(PolarGridSeries, NullCellsClicksAndLabels)
{
  TGridChart G;
  G.Series->SetCentered(false);
  G.Fill(4, 4);
  G.Series->SetNull(1);
  G.Draw();
  EXPECT_EQ(G.Canvas->Calls(QStringLiteral("Polygon")).size(), 15);
  const int32_t CX = G.Series->CircleXCenter(), CY = G.Series->CircleYCenter(), R = G.Series->AxisYRadius;
  const struct {
    const char* Name;
    TPoint At;
    int32_t Expected;
  } Clicks[] = {
      {"cell (0, 2) up-left", {CX - R / 4, CY - R / 2}, 2},
      {"null cell (0, 1)", {CX - R / 6, CY - R / 6}, -1},
      {"cell (2, 3) down-right", {CX + R * 9 / 20, CY + R * 9 / 20}, 11},
      {"beyond the outer chord", {CX + R * 3 / 5, CY + R * 3 / 5}, -1},
      {"outside", {CX + R, CY + R}, -1},
  };
  for (const auto& K : Clicks)
    EXPECT_EQ(G.Series->Clicked(K.At.X, K.At.Y), K.Expected) << K.Name;
  G.Series->SetTreatNulls(tnIgnore);
  G.Draw();
  EXPECT_EQ(G.Canvas->Calls(QStringLiteral("Polygon")).size(), 16);

  TPolarGridSeries S(nullptr);
  QStringList Labels;
  for (bool ClockWise : {false, true}) {
    S.SetClockWiseLabels(ClockWise);
    for (int32_t I = 0; I < 4; ++I) {
      String Text;
      S.GetCircleLabel(0, I, Text);
      Labels << Text;
    }
  }
  EXPECT_EQ(Labels.join(QLatin1Char(' ')), QStringLiteral("0 1 2 3 0 9 8 7"));
}

TEST(PolarGridSeries, CircledTracksAndEmptyLayouts)
{
  TGridChart G;
  G.Fill(2, 3);
  G.Series->SetGridStyle(gsCircled);
  G.Draw();
  const QStringList Donuts = G.Canvas->Calls(QStringLiteral("Donut("));
  ASSERT_EQ(Donuts.size(), 6);
  const int32_t R = G.Series->AxisXRadius;
  // Track 0 is a full sector of a disc; track 2 reaches the rim.
  EXPECT_TRUE(Donuts[0].endsWith(QStringLiteral(",%1,%1,0)").arg(std::lround(R / 3.0)))) << Donuts[0].toStdString();
  EXPECT_TRUE(Donuts[2].endsWith(QStringLiteral(",%1,%1,%2)").arg(R).arg(100 * 2 / 3.0, 0, 'g', 10)))
      << Donuts[2].toStdString();

  // No tracks or no sectors: nothing to place, nothing drawn, no click.
  for (const auto& Layout : {std::pair{0, 3}, std::pair{2, 0}}) {
    G.Series->SetNumSectors(Layout.first);
    G.Series->SetNumTracks(Layout.second);
    for (TPolarGridStyle Style : {gsSquared, gsCircled}) {
      G.Series->SetGridStyle(Style);
      G.Draw();
      EXPECT_TRUE(G.Canvas->Calls(QStringLiteral("Donut")).isEmpty());
      EXPECT_TRUE(G.Canvas->Calls(QStringLiteral("Polygon")).isEmpty());
      EXPECT_EQ(G.Series->Clicked(G.Series->CircleXCenter() + 5, G.Series->CircleYCenter()), -1);
    }
    if (Layout.first == 0) {
      EXPECT_EQ(G.Series->AngleIncrement(), 360);
    }
  }
}

TEST(PolarGridSeries, SampleValuesAndGallery)
{
  TGridChart G;
  G.Series->FillSampleValues(6);
  EXPECT_EQ(G.Series->NumSectors(), 6);
  EXPECT_EQ(G.Series->NumTracks(), 6);
  EXPECT_EQ(G.Series->Count(), 36);
  const double Expected = 0.5 * std::pow(std::cos(2 / 1.2), 2) + std::pow(std::cos(3 / 1.2), 2) - std::cos(3 / 3.0);
  EXPECT_NEAR(G.Series->GetCell(2, 3), Expected, 1e-12);
  TPolarGridSeries Other(nullptr);
  EXPECT_TRUE(G.Series->IsValidSourceOf(&Other));
  TPolarSeries Polar(nullptr);
  EXPECT_FALSE(G.Series->IsValidSourceOf(&Polar));

  RegisterPolarGridSeries();
  RegisterPolarGridSeries();
  int32_t Entries = 0;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->SeriesClass && T->SeriesClass->ClassName() == QLatin1String("TPolarGridSeries")) {
      ++Entries;
      EXPECT_EQ(*T->Description, QStringLiteral("Polar Grid"));
      EXPECT_EQ(*T->GalleryPage, QStringLiteral("3D"));
    }
  }
  EXPECT_EQ(Entries, 1);
}

TEST(PolarGridSeries, Goldens)
{
  const auto Build = [](TImageTChart& C, TPolarGridStyle Style) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TPolarGridSeries>(C);
    S->SetGridStyle(Style);
    S->FillSampleValues(8);
    S->SetCircleLabels(true);
  };
  const TGoldenChartCase Cases[] = {
      {"polargrid_squared_2d", false, 300, 260, [&](TImageTChart& C) { Build(C, gsSquared); }},
      {"polargrid_circled_2d", false, 300, 260, [&](TImageTChart& C) { Build(C, gsCircled); }},
      {"polargrid_squared_3d", true, 300, 260, [&](TImageTChart& C) { Build(C, gsSquared); }},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}

// What the grid is drawn with comes back from a chart file: outline, fill
// and circle colours, and the cells themselves.
TEST(PolarGridSeries, DrawingSettingsSurviveAChartFile)
{
  TImageTChart A;
  auto* G = Add<TPolarGridSeries>(A);
  G->SetName(QStringLiteral("Grid"));
  G->SetNumSectors(2);
  G->SetNumTracks(1);
  G->AddCell(0, 0, 1.5);
  G->AddCell(1, 0, 2.5);
  G->Pen()->SetWidth(3);
  G->Brush()->SetColor(0x00FF00);
  G->SetCircleBackColor(0x808080);
  G->CircleGradient()->SetStartColor(0x0000FF);
  TImageTChart B;
  TPolarGridSeries* R = ReadBack(A, B);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->Pen()->Width(), 3);
  EXPECT_EQ(R->Brush()->Color(), TColor(0x00FF00));
  EXPECT_EQ(R->CircleBackColor(), TColor(0x808080));
  EXPECT_EQ(R->CircleGradient()->StartColor(), TColor(0x0000FF));
  ASSERT_EQ(R->Count(), 2);
  EXPECT_DOUBLE_EQ(R->GetCell(1, 0), 2.5);
}

// The lent palette's settings come back from a chart file as the user left
// them, also those next to a default (a black end colour, a white middle
// one, 31 steps), and untouched ones keep the palette's defaults.
TEST(PolarGridSeries, PaletteSettingsSurviveAChartFile)
{
  const struct {
    const char* Name;
    std::function<void(TSeriesColorPalette&)> Change, Check;
  } Cases[] = {
      {"changed",
       [](TSeriesColorPalette& P) {
         P.SetEndColor(0);
         P.SetMidColor(0xFFFFFF);
         P.SetStartColor(0x800001);
         P.SetLegendEvery(2);
         P.SetPaletteMin(-1);
         P.SetPaletteStep(0.5);
         P.SetPaletteSteps(31);
         P.SetPaletteStyle(psRainbow);
         P.SetUseColorRange(false);
         P.SetUsePalette(true);
         P.SetUsePaletteMin(true);
       },
       [](TSeriesColorPalette& P) {
         EXPECT_EQ(P.EndColor(), 0u);
         EXPECT_EQ(P.MidColor(), 0xFFFFFFu);
         EXPECT_EQ(P.StartColor(), 0x800001u);
         EXPECT_EQ(P.LegendEvery(), 2);
         EXPECT_EQ(P.PaletteMin(), -1);
         EXPECT_EQ(P.PaletteStep(), 0.5);
         EXPECT_EQ(P.PaletteSteps(), 31);
         EXPECT_EQ(P.PaletteStyle(), psRainbow);
         EXPECT_FALSE(P.UseColorRange());
         EXPECT_TRUE(P.UsePalette());
         EXPECT_TRUE(P.UsePaletteMin());
       }},
      {"untouched", [](TSeriesColorPalette&) {},
       [](TSeriesColorPalette& P) {
         EXPECT_EQ(P.EndColor(), 0xFFFFFFu);
         EXPECT_EQ(P.MidColor(), clNone);
         EXPECT_EQ(P.StartColor(), 0x800000u);
         EXPECT_EQ(P.LegendEvery(), 1);
         EXPECT_EQ(P.PaletteMin(), 0);
         EXPECT_EQ(P.PaletteStep(), 0);
         EXPECT_EQ(P.PaletteSteps(), 32);
         EXPECT_EQ(P.PaletteStyle(), psPale);
         EXPECT_TRUE(P.UseColorRange());
         EXPECT_FALSE(P.UsePalette());
         EXPECT_FALSE(P.UsePaletteMin());
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    auto* G = Add<TPolarGridSeries>(A);
    G->SetName(QStringLiteral("Grid"));
    G->AddCell(0, 0, 1.5);
    K.Change(*G->Palette());
    TImageTChart B;
    TPolarGridSeries* R = ReadBack(A, B);
    ASSERT_NE(R, nullptr);
    K.Check(*R->Palette());
  }
}

// The grid's own settings, and what it starts with apart from a plain
// polar series set back by the user to the plain start, come back from a
// chart file of either kind.
TEST(PolarGridSeries, OwnSettingsAndPlainStartsSurviveAChartFile)
{
  TImageTChart Plain;
  auto* Polar = Add<TPolarSeries>(Plain);
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text" : "binary");
    TImageTChart A;
    auto* G = Add<TPolarGridSeries>(A);
    G->SetName(QStringLiteral("Grid"));
    G->SetCentered(false);
    G->SetGridStyle(gsCircled);
    G->SetNumSectors(3);
    G->SetNumTracks(0);
    G->AddCell(2, 0, -4);
    G->Pen()->SetColor(Polar->Pen()->Color());
    G->Brush()->SetStyle(Polar->Brush()->Style());
    G->Pointer()->SetVisible(Polar->Pointer()->Visible());
    TImageTChart B;
    TPolarGridSeries* R = ReadBack(A, B, Text);
    ASSERT_NE(R, nullptr);
    EXPECT_FALSE(R->Centered());
    EXPECT_EQ(R->GridStyle(), gsCircled);
    EXPECT_EQ(R->NumSectors(), 3);
    EXPECT_EQ(R->NumTracks(), 0);
    ASSERT_EQ(R->Count(), 1);
    EXPECT_EQ(R->CellValues()->GetValue(0), -4);
    EXPECT_EQ(R->XValue(0), 2);
    EXPECT_EQ(R->Pen()->Color(), Polar->Pen()->Color());
    EXPECT_EQ(R->Brush()->Style(), Polar->Brush()->Style());
    EXPECT_EQ(R->Pointer()->Visible(), Polar->Pointer()->Visible());
  }
}

// Every property the polar grid publishes, with the declared defaults
// given for its own.
TEST(PolarGridSeries, PublishedList)
{
  RegisterPolarGridSeries();
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TPolarGridSeries"));
  ASSERT_NE(Info, nullptr);
  for (const char* Name : {"CellValues",
                           "Palette",
                           "AngleIncrement",
                           "AngleValues",
                           "AngleLabels",
                           "CircleLabels",
                           "CircleLabelsFont",
                           "CircleLabelsInside",
                           "CircleLabelsRotated",
                           "ClockWiseLabels",
                           "LabelsMargin",
                           "CirclePen",
                           "CircleBackColor",
                           "CircleGradient",
                           "RadiusIncrement",
                           "RadiusValues",
                           "Brush",
                           "Pen",
                           "Transparency",
                           "TreatNulls",
                           "ColorEachPoint",
                           "HorizAxis",
                           "VertAxis",
                           "OnGetCircleLabel"})
    EXPECT_NE(Info->FindProp(QString::fromLatin1(Name)), nullptr) << Name;
  const struct {
    const char* Name;
    int64_t Default;
  } Own[] = {{"Centered", 1}, {"GridStyle", gsSquared}, {"NumSectors", 10}, {"NumTracks", 10}};
  for (const auto& K : Own) {
    const TPropInfo* P = Info->FindProp(QString::fromLatin1(K.Name));
    ASSERT_NE(P, nullptr) << K.Name;
    EXPECT_TRUE(P->HasDefault) << K.Name;
    EXPECT_EQ(P->OrdDefault, K.Default) << K.Name;
  }
}

// The squared grid's outline joins the outer corners of the sectors at the
// last track's outer edge, from sector 0 round to it again; the angle axis
// steps by a sector. Copies take the cells and
// layout (Assign) or the palette (AssignFormatting).
TEST(PolarGridSeries, OutlineIncrementsAndCopies)
{
  TGridChart G;
  G.Series->SetCentered(false);
  G.Fill(4, 4);
  G.Draw();
  EXPECT_EQ(G.Chart.BottomAxis()->Increment(), 90);
  const int32_t CX = G.Series->CircleXCenter(), CY = G.Series->CircleYCenter();
  const int32_t RX = G.Series->AxisXRadius, RY = G.Series->AxisYRadius;
  // The outline follows the cells (the polar base draws its spokes after).
  const auto LastCell = G.Canvas->Log.lastIndexOf(QRegularExpression(QStringLiteral("^Polygon\\(.*")));
  ASSERT_GE(LastCell, 0);
  const QStringList Outline = G.Canvas->Log.mid(LastCell + 1, 5);
  // Rotated by 90: sector 0 starts straight up, sector 1 to the left.
  EXPECT_EQ(Outline, QStringList({QStringLiteral("MoveTo(%1,%2)").arg(CX).arg(CY - RY),
                                  QStringLiteral("LineTo(%1,%2)").arg(CX - RX).arg(CY),
                                  QStringLiteral("LineTo(%1,%2)").arg(CX).arg(CY + RY),
                                  QStringLiteral("LineTo(%1,%2)").arg(CX + RX).arg(CY),
                                  QStringLiteral("LineTo(%1,%2)").arg(CX).arg(CY - RY)}));

  G.Series->SetGridStyle(gsCircled);
  G.Series->Palette()->SetStartColor(0x123456);
  TPolarGridSeries Whole(nullptr), Look(nullptr);
  Whole.Assign(G.Series);
  EXPECT_FALSE(Whole.Centered());
  EXPECT_EQ(Whole.GridStyle(), gsCircled);
  EXPECT_EQ(Whole.NumSectors(), 4);
  EXPECT_EQ(Whole.NumTracks(), 4);
  ASSERT_EQ(Whole.CellValues()->Count(), 16);
  EXPECT_EQ(Whole.CellValues()->GetValue(7), 13);
  Look.AssignFormatting(G.Series);
  EXPECT_EQ(Look.Palette()->StartColor(), TColor(0x123456));
  EXPECT_TRUE(Look.Centered()) << "the layout is not part of the look";
  EXPECT_EQ(Look.GetEditorClass(), QStringLiteral("TPolarGridEditor"));
}
