// The data table tool: which series make rows, the room taken from the
// chart, the positions written back, cell texts (numbers, dates, times,
// null points, points past a series' end), the filter event, streaming
// and the table on a horizontal and a vertical axis as pictures.
#include "ToolsTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzUnits.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/DataTableTool.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// A flat 400 x 300 chart with two line series of 6 points.
struct TTableChart {
  explicit TTableChart(bool WithTool = true)
  {
    C.SetView3D(false);
    for (int K = 0; K < 2; ++K) {
      auto* S = new TLineSeries(&C);
      S->SetTitle(K == 0 ? QStringLiteral("Depth") : QStringLiteral("Sound velocity"));
      C.AddSeries(S);
      for (int I = 0; I < 6; ++I)
        S->AddXY(I, I * (K + 1) + 0.5);
      Series[K] = S;
    }
    if (WithTool) {
      Tool = new TDataTableTool(&C);
      Tool->SetParentChart(&C);
    }
    C.Draw();
  }
  TImageTChart C{400, 300};
  TLineSeries* Series[2] = {};
  TDataTableTool* Tool = nullptr;
};

} // namespace

TEST(DataTable, RowsAreTheActiveFlatSeriesTheFilterAccepts)
{
  TTableChart T;
  EXPECT_EQ(T.Tool->VisibleSeriesCount(), 2);
  EXPECT_EQ(T.Tool->GuessAxis(), T.C.BottomAxis());
  T.Series[0]->SetActive(false);
  EXPECT_EQ(T.Tool->VisibleSeriesCount(), 1);
  T.Series[1]->HasZValues = true;
  EXPECT_EQ(T.Tool->VisibleSeriesCount(), 0);
  EXPECT_EQ(T.Tool->GuessAxis(), nullptr);
  T.Series[0]->SetActive(true);
  T.Series[1]->HasZValues = false;
  T.Tool->OnFilterSeries = [&](TDataTableTool* Sender, TChartSeries* S, bool& Accept) {
    EXPECT_EQ(Sender, T.Tool);
    Accept = Accept && S != T.Series[0];
  };
  EXPECT_EQ(T.Tool->VisibleSeriesCount(), 1);
  EXPECT_FALSE(T.Tool->ValidSeries(0));
  EXPECT_TRUE(T.Tool->ValidSeries(1));
}

TEST(DataTable, TheTableTakesItsRoomBelowTheAxisAndItsLegendBesideTheLeftAxis)
{
  TTableChart Plain(false);
  TTableChart T;
  const int32_t Row = T.Tool->CalcTableSize(T.C.BottomAxis());
  EXPECT_GT(Row, 0);
  EXPECT_EQ(T.Tool->TableSize(), Row * 2 + 10);
  EXPECT_EQ(Plain.C.ChartRect.Bottom - T.C.ChartRect.Bottom, T.Tool->TableSize());
  // The legend widens the left axis' label room when it needs more.
  int32_t Symbol = 0;
  const int32_t LegendW = T.Tool->LegendWidth(Symbol);
  EXPECT_GT(Symbol, 0);
  EXPECT_EQ(T.Tool->CalcPosLabels(T.C.LeftAxis(), 3), LegendW);
  EXPECT_EQ(T.Tool->CalcPosLabels(T.C.LeftAxis(), LegendW + 7), LegendW + 7);
  EXPECT_EQ(T.Tool->CalcPosLabels(T.C.RightAxis(), 3), 3);
  T.Tool->Legend()->SetVisible(false);
  EXPECT_EQ(T.Tool->CalcPosLabels(T.C.LeftAxis(), 3), 3);

  // A series filtered out shrinks the room; none left takes none.
  T.Tool->OnFilterSeries = [&](TDataTableTool*, TChartSeries* S, bool& Accept) { Accept = S == T.Series[1]; };
  T.C.Draw();
  EXPECT_EQ(Plain.C.ChartRect.Bottom - T.C.ChartRect.Bottom, Row + 10);
  T.Tool->OnFilterSeries = [](TDataTableTool*, TChartSeries*, bool& Accept) { Accept = false; };
  T.C.Draw();
  EXPECT_EQ(T.C.ChartRect, Plain.C.ChartRect);
  T.Tool->OnFilterSeries = nullptr;
  T.Tool->SetAutoPosition(false);
  T.C.Draw();
  EXPECT_EQ(T.C.ChartRect, Plain.C.ChartRect);
}

TEST(DataTable, AutoPositionWritesTheAxisPositionBack)
{
  TTableChart T;
  EXPECT_EQ(T.Tool->Top(), T.C.BottomAxis()->PosAxis());
  EXPECT_EQ(T.Tool->Left(), 0);

  TImageTChart C(400, 300);
  C.SetView3D(false);
  auto* Bars = new THorizBarSeries(&C);
  C.AddSeries(Bars);
  Bars->Add(3);
  Bars->Add(5);
  auto* Tool = new TDataTableTool(&C);
  Tool->SetParentChart(&C);
  C.Draw();
  EXPECT_EQ(Tool->GuessAxis(), C.LeftAxis());
  EXPECT_EQ(Tool->Left(), C.LeftAxis()->PosAxis());
  EXPECT_EQ(Tool->Top(), 0);
  EXPECT_EQ(Tool->TableSize(), Tool->CalcTableSize(C.LeftAxis()) + 16);
}

TEST(DataTable, CellTextsFollowTheValueFormatAndDateTimes)
{
  TTableChart T;
  T.Series[0]->SetValueFormat(QStringLiteral("0.00"));
  EXPECT_EQ(T.Tool->ItemText(T.Series[0], 2), QStringLiteral("2.50"));
  T.Series[1]->YValues()->SetDateTime(true);
  T.Series[1]->YValues()->SetValue(0, 46000.0);
  T.Series[1]->YValues()->SetValue(1, 0.25);
  String Date, Time;
  DateTimeToString(Date, FormatSettings.ShortDateFormat, 46000.0);
  DateTimeToString(Time, FormatSettings.ShortTimeFormat, 0.25);
  EXPECT_EQ(T.Tool->ItemText(T.Series[1], 0), Date);
  EXPECT_EQ(T.Tool->ItemText(T.Series[1], 1), Time);
}

TEST(DataTable, NullPointsAndPointsPastASeriesEndLeaveTheirCellsEmpty)
{
  TTableChart T;
  T.Series[0]->SetNull(2);
  T.Series[1]->Delete(5);
  auto Recording = std::make_unique<TRecordingCanvas>();
  TRecordingCanvas* R = Recording.get();
  T.C.SetInternalCanvas(std::move(Recording));
  T.C.Draw();
  // The table's texts: below the axis labels.
  QStringList Texts;
  for (const QString& L : R->Calls(QStringLiteral("TextOut")))
    if (L.section(',', 1, 1).toInt() > T.C.BottomAxis()->PosLabels())
      Texts << L;
  const auto Cells = [&](const char* Text) {
    return std::count_if(Texts.begin(), Texts.end(),
                         [&](const QString& L) { return L.endsWith(QStringLiteral(",%1)").arg(QLatin1String(Text))); });
  };
  // Depth 0.5, 1.5, (null), 3.5, 4.5, 5.5; sound velocity 0.5, 2.5, 4.5,
  // 6.5, 8.5 and no sixth point.
  EXPECT_EQ(Cells("0.5"), 2) << Texts.join('\n').toStdString();
  EXPECT_EQ(Cells("2.5"), 1);
  EXPECT_EQ(Cells("4.5"), 2);
  EXPECT_EQ(Cells("5.5"), 1);
  EXPECT_EQ(Cells("10.5"), 0);
  EXPECT_EQ(Cells("Depth"), 1);
}

// The table's legend has no rows of its own: its symbol takes its width as
// the row height, so a wider symbol is also taller (row less 4 pixels, at
// the symbol's 100 percent), and the symbol keeps its usual height setting.
TEST(DataTable, TheLegendSymbolsRowHeightIsItsWidth)
{
  TTableChart T;
  TLegendSymbol* Symbol = T.Tool->Legend()->Symbol();
  EXPECT_EQ(Symbol->HeightUnits(), lcsPercent);
  EXPECT_EQ(Symbol->Height(), 100);
  for (const int32_t Width : {20, 30}) {
    Symbol->SetWidth(Width);
    EXPECT_EQ(Symbol->CalcHeight(), Width - 4) << Width;
  }
}

// The legend's symbol belongs to the table's chart: changing it asks that
// chart for a paint, and a symbol with a gradient of its own is drawn as
// the symbol's box in the series' colour instead of the series' mark.
TEST(DataTable, TheLegendSymbolFollowsTheTablesChart)
{
  TPaintAskedChart C;
  C.SetView3D(false);
  auto* S = new TLineSeries(&C);
  S->SetTitle(QStringLiteral("Depth"));
  S->SetSeriesColor(clGreen);
  C.AddSeries(S);
  for (int I = 0; I < 4; ++I)
    S->AddXY(I, I + 0.5);
  auto* Tool = new TDataTableTool(&C);
  Tool->SetParentChart(&C);
  C.Draw();
  TLegendSymbol* Symbol = Tool->Legend()->Symbol();
  const std::function<void()> Changes[] = {
      [&] { Symbol->SetWidth(30); },
      [&] { Symbol->SetPosition(spRight); },
      [&] { Symbol->Gradient()->SetVisible(true); },
  };
  for (size_t K = 0; K < std::size(Changes); ++K) {
    C.Asked = 0;
    Changes[K]();
    EXPECT_GT(C.Asked, 0) << K;
  }

  Symbol->SetPosition(spLeft);
  auto Recording = std::make_unique<TRecordingCanvas>();
  TRecordingCanvas* R = Recording.get();
  C.SetInternalCanvas(std::move(Recording));
  C.Draw();
  // The legend's text stands right of the symbol: at L0 + symbol + 8 on
  // the row's boundary; the box spans L0 + 4 .. L0 + symbol + 4 across
  // and the row's boundary + 4 .. + 12 down.
  int32_t SymbolWidth = 0;
  Tool->LegendWidth(SymbolWidth);
  QString Text;
  for (const QString& L : R->Calls(QStringLiteral("TextOut")))
    if (L.endsWith(QStringLiteral(",Depth)")) && L.section(',', 1, 1).toInt() > C.BottomAxis()->PosAxis())
      Text = L;
  ASSERT_FALSE(Text.isEmpty());
  const int32_t L0 = Text.section('(', 1).section(',', 0, 0).toInt() - SymbolWidth - 8;
  const int32_t Row = Text.section(',', 1, 1).toInt();
  const QString Box = QStringLiteral("Rectangle(%1,%2,").arg(L0 + 4).arg(Row + 4);
  const QStringList Boxes = R->Calls(QStringLiteral("Rectangle")).filter(Box);
  ASSERT_EQ(Boxes.size(), 1) << R->Calls(QStringLiteral("Rectangle")).join('\n').toStdString();
  EXPECT_EQ(Boxes[0].section(',', 2, 2).toInt(), L0 + SymbolWidth + 4);
}

TEST(DataTable, TheToolComesBackFromAComponentStream)
{
  TTableChart From;
  From.Tool->SetInverted(true);
  From.Tool->Legend()->SetOtherSide(true);
  From.Tool->Legend()->SetFontSeriesColor(true);
  From.Tool->ColumnPen()->SetColor(clRed);
  TImageTChart To;
  ToolsReadBack(From.C, To);
  To.Draw();
  auto* Read = ToolsFirstOf<TDataTableTool>(To);
  ASSERT_NE(Read, nullptr);
  EXPECT_TRUE(Read->Inverted());
  EXPECT_TRUE(Read->Legend()->OtherSide());
  EXPECT_TRUE(Read->Legend()->FontSeriesColor());
  EXPECT_EQ(Read->ColumnPen()->Color(), clRed);
  EXPECT_EQ(Read->VisibleSeriesCount(), 2);
}

TEST(DataTable, TablesBesideBothAxisOrientationsAsPictures)
{
  for (const bool Vertical : {false, true})
    for (const bool GDIPlus : {false, true}) {
      const QString Name = QStringLiteral("datatable_%1_%2")
                               .arg(Vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"),
                                    GDIPlus ? QStringLiteral("gdiplus") : QStringLiteral("gdi"));
      SCOPED_TRACE(Name.toStdString());
      auto C = ToolGoldenEmptyChart(GDIPlus, false);
      for (int K = 0; K < 2; ++K) {
        TChartSeries* S = Vertical ? static_cast<TChartSeries*>(new THorizBarSeries(C.get()))
                                   : static_cast<TChartSeries*>(new TLineSeries(C.get()));
        S->SetTitle(K == 0 ? QStringLiteral("Depth") : QStringLiteral("Temp"));
        C->AddSeries(S);
        for (int I = 0; I < 4; ++I)
          S->Add(I * (K + 1) + 1);
      }
      auto* Tool = new TDataTableTool(C.get());
      Tool->SetParentChart(C.get());
      C->Draw();
      EXPECT_GOLDEN(C->Image, Name, 8, 12);
    }
}

// The cells step by the label step that fits the label room the axis
// reserved, starting from the axis' own increment. 20 horizontal bars at
// 1000..1019 on the left axis of a 400 x 300 chart: the axis spans 20.58
// (the bars' margins included) over 209 pixels and labels every 2 points;
// its label room is 30 pixels wide, with the 10 % separation 33, so 6
// labels fit. 20.58 / 2 rounds to 10 labels, too many: the step doubles to
// 4 (5 labels). A step made from the label room alone would be 5 (20.58 / 7,
// to the next round step). An increment of 3 the user gave the axis
// doubles to 6 (7 labels, then 3), and the axis gets it back after drawing.
TEST(DataTable, CellsStepByTheAxisIncrementDoubledToFitTheLabelRoom)
{
  struct Case {
    double Increment;
    const char* Cells;
  } Cases[] = {
      {0, "100.0 104.0 108.0 112.0 116.0"},
      {3, "100.0 106.0 112.0 118.0"},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Increment);
    TImageTChart C(400, 300);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    C.BottomAxis()->SetVisible(false);
    auto* Bars = new THorizBarSeries(&C);
    C.AddSeries(Bars);
    for (int I = 0; I < 20; ++I)
      Bars->AddXY(100 + I, 1000 + I);
    Bars->Marks()->SetVisible(false);
    Bars->SetValueFormat(QStringLiteral("0.0"));
    auto* Tool = new TDataTableTool(&C);
    Tool->SetParentChart(&C);
    TChartAxis* A = C.LeftAxis();
    A->SetIncrement(K.Increment);
    auto Logging = std::make_unique<TTextLogCanvas>();
    TTextLogCanvas* Log = Logging.get();
    C.SetInternalCanvas(std::move(Logging));
    C.Draw();
    ASSERT_EQ(A->IEndPos - A->IStartPos, 209);
    ASSERT_EQ(A->SizeLabels(), 30);
    if (K.Increment == 0) {
      ASSERT_EQ(A->CalcIncrement(), 2);
    }
    // The cells are the only texts in the series' value format.
    QStringList Cells = Log->Texts.filter(QRegularExpression(QStringLiteral("^1[0-9]{2}\\.0$")));
    Cells.sort();
    EXPECT_EQ(Cells.join(' '), QLatin1String(K.Cells));
    EXPECT_EQ(A->Increment(), K.Increment);
  }
}
