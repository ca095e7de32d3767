// The legend's layout and its answers to the mouse: the effective style,
// rows and columns for each alignment, the room it takes from the chart,
// its item texts, symbol sizes, the hit test and the check boxes.
#include "CoreTestSupport.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzStrings.h"
#include "platform/ClassRegistry.h"
#include "platform/TypInfo.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A chart without axes, so that the chart rectangle left after the legend
// is the legend's doing alone.
class TLegendChart : public TImageTChart {
public:
  TLegendChart(int32_t W = 400, int32_t H = 250) : TImageTChart(W, H)
  {
    SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    SetView3D(false);
    SetAxisVisible(false);
  }
  TChartSeries* Add(const QString& Title, int32_t Points = 3)
  {
    auto* S = new TQuietSeries(this);
    AddSeries(S);
    S->SetTitle(Title);
    for (int32_t I = 0; I < Points; ++I)
      S->AddXY(I, I + 1, QStringLiteral("V%1").arg(I));
    return S;
  }
  std::vector<TChartSeries*> AddMany(int32_t N)
  {
    std::vector<TChartSeries*> R;
    for (int32_t I = 0; I < N; ++I)
      R.push_back(Add(QStringLiteral("S%1").arg(I)));
    return R;
  }
  TChartLegend* L() { return Legend(); }
};

// The point at the vertical middle of a laid-out row of a vertical legend.
TPoint RowPoint(TChartLegend* L, int32_t Row)
{
  const TRect B = L->GetRectLegend();
  return TPoint{(B.Left + B.Right) / 2, L->FirstItemTop() + 1 + Row * L->ItemHeight + L->ItemHeight / 2};
}

// The items met left to right across the legend box at height Y.
std::vector<int32_t> ItemsAcross(TChartLegend* L, int32_t Y)
{
  std::vector<int32_t> Seen;
  const TRect B = L->GetRectLegend();
  for (int32_t X = B.Left; X <= B.Right; ++X)
    if (const int32_t I = L->Clicked(X, Y); I != -1 && (Seen.empty() || Seen.back() != I))
      Seen.push_back(I);
  return Seen;
}

// One series of two labelled values, short and long in both texts.
void AddShortAndLongValues(TLegendChart& C)
{
  auto* S = new TQuietSeries(&C);
  C.AddSeries(S);
  S->AddXY(0, 1, QStringLiteral("short"));
  S->AddXY(1, 123456, QStringLiteral("a longer label"));
}

} // namespace

TEST(ChartLegend, TheEffectiveStyle)
{
  struct Case {
    const char* Name;
    int Series, Inactive;
    bool CheckBoxes;
    TLegendStyle Style, Expected;
  };
  const Case Cases[] = {
      {"one active series lists its values", 1, 0, false, lsAuto, lsValues},
      {"two active series list the series", 2, 0, false, lsAuto, lsSeries},
      {"one of two inactive lists the values", 2, 1, false, lsAuto, lsValues},
      {"check boxes list the series", 1, 0, true, lsAuto, lsSeries},
      {"a style set stays", 2, 0, false, lsLastValues, lsLastValues},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TLegendChart C;
    const auto S = C.AddMany(K.Series);
    for (int I = 0; I < K.Inactive; ++I)
      S[static_cast<size_t>(I)]->SetActive(false);
    C.L()->SetCheckBoxes(K.CheckBoxes);
    C.L()->SetLegendStyle(K.Style);
    EXPECT_EQ(C.L()->CalcLegendStyle(), K.Expected);
  }
  // A values legend has no check boxes even when they are switched on.
  TLegendChart C;
  C.Add(QStringLiteral("Depth"));
  C.L()->SetLegendStyle(lsValues);
  C.L()->SetCheckBoxes(true);
  EXPECT_FALSE(C.L()->HasCheckBoxes());
}

TEST(ChartLegend, AVerticalLegendShowsTheRowsThatFit)
{
  TLegendChart C(400, 250);
  C.Add(QStringLiteral("Depth"), 50);
  C.Draw();
  TChartLegend* L = C.L();
  ASSERT_EQ(L->CalcLegendStyle(), lsValues);
  EXPECT_EQ(L->ITotalItems, 50);
  EXPECT_EQ(L->NumCols, 1);
  ASSERT_GT(L->NumRows, 3);
  ASSERT_LT(L->NumRows, 50);
  EXPECT_EQ(L->ILastValue, L->NumRows - 1);
  // The rows start TopPos percent down the chart rectangle's height and
  // stop before its bottom: one more row would not fit.
  const int32_t Room = C.ChartRect.Bottom - 1 - L->FirstItemTop();
  EXPECT_LE(L->NumRows * L->ItemHeight, Room);
  EXPECT_GT((L->NumRows + 1) * L->ItemHeight, Room);
  // 10 percent of the height, rounded half to even.
  EXPECT_EQ(L->GetRectLegend().Top,
            C.ChartRect.Top + static_cast<int32_t>(std::nearbyint((C.ChartRect.Bottom - C.ChartRect.Top) / 10.0)));
  EXPECT_EQ(L->IItems[0][1], QStringLiteral("V0"));

  // From the eleventh value on.
  L->SetFirstValue(10);
  C.Draw();
  EXPECT_EQ(L->ITotalItems, 40);
  EXPECT_EQ(L->IItems[0][1], QStringLiteral("V10"));
  EXPECT_EQ(L->ILastValue, 10 + L->NumRows - 1);
  EXPECT_EQ(L->Clicked(RowPoint(L, 0)), 10);

  // A negative first value is refused and the old one kept.
  EXPECT_THROW(L->SetFirstValue(-1), LegendException);
  EXPECT_EQ(L->FirstValue(), 10);
}

TEST(ChartLegend, AStripOfManySeriesIsJustifiedAndLimitedInRows)
{
  TLegendChart C(200, 400);
  for (int I = 0; I < 25; ++I)
    C.Add(QStringLiteral("Sensor %1").arg(I));
  C.L()->SetAlignment(laTop);
  C.Draw();
  TChartLegend* L = C.L();
  EXPECT_TRUE(L->IJustify);
  EXPECT_EQ(L->NumRows, 10);
  ASSERT_GE(L->NumCols, 1);
  ASSERT_LT(L->NumCols * 10, 25);
  EXPECT_EQ(L->ILastValue, L->NumCols * 10 - 1);
  // Centred on the chart and no wider than it.
  const TRect B = L->GetRectLegend();
  EXPECT_GE(B.Left, 0);
  EXPECT_LE(B.Right, C.Width());
  EXPECT_LE(std::abs((B.Left + B.Right) - C.Width()), 2);
  // Items run along the rows: the second row starts after the first.
  std::vector<int32_t> Second;
  for (int32_t Col = 0; Col < L->NumCols; ++Col)
    Second.push_back(L->NumCols + Col);
  EXPECT_EQ(ItemsAcross(L, RowPoint(L, 1).Y), Second);

  // A higher row limit shows them all.
  L->SetMaxNumRows(30);
  C.Draw();
  EXPECT_GE(L->NumCols * L->NumRows, 25);
  EXPECT_EQ(L->ILastValue, 24);
}

TEST(ChartLegend, AShortStripKeepsOneRowOfItemsWideAsTheirTexts)
{
  TLegendChart C(600, 250);
  C.AddMany(3);
  C.L()->SetAlignment(laBottom);
  C.Draw();
  TChartLegend* L = C.L();
  EXPECT_FALSE(L->IJustify);
  EXPECT_EQ(L->NumRows, 1);
  EXPECT_EQ(L->NumCols, 3);
  // Left to right, the items in order; inverted, from the last.
  const TRect B = L->GetRectLegend();
  const int32_t Y = (B.Top + B.Bottom) / 2;
  EXPECT_EQ(ItemsAcross(L, Y), (std::vector<int32_t>{0, 1, 2}));
  L->SetInverted(true);
  C.Draw();
  EXPECT_EQ(ItemsAcross(L, Y), (std::vector<int32_t>{2, 1, 0}));
}

// A strip centred over a plot that stands off the chart's centre (the graph
// windows keep a wide left margin for their axes) is moved back inside the
// chart rather than cut at its edge; one that fits stays centred over the
// plot.
TEST(ChartLegend, AStripCentredOverAnOffCentrePlotStaysInsideTheChart)
{
  struct Case {
    const char* Name;
    int32_t Width, MarginLeft, MarginRight;
  };
  const Case Cases[] = {
      {"axes on the left, narrow window", 320, 180, 5},
      {"axes on the left, tiled window", 450, 180, 5},
      {"a wide right margin", 320, 5, 180},
      {"room to stay centred", 900, 180, 5},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TLegendChart C(K.Width, 240);
    for (const char* Title : {"Pressure, dBar", "Temperature, C", "Salinity, PSU"})
      C.Add(QString::fromLatin1(Title));
    C.SetMarginUnits(muPixels);
    C.SetMarginLeft(K.MarginLeft);
    C.SetMarginRight(K.MarginRight);
    TChartLegend* L = C.L();
    L->SetAlignment(laTop);
    L->SetLegendStyle(lsSeries);
    L->SetTextStyle(ltsPlain);
    L->SetCheckBoxes(true);
    C.Draw();
    const TRect B = L->GetRectLegend();
    ASSERT_GT(B.Width(), 0);
    EXPECT_GE(B.Left, 0);
    EXPECT_LE(B.Right, C.Width());
    // Every item can still be found in the box.
    std::vector<int32_t> Found;
    for (int32_t Row = 0; Row < L->NumRows; ++Row)
      for (const int32_t I : ItemsAcross(L, RowPoint(L, Row).Y))
        Found.push_back(I);
    std::sort(Found.begin(), Found.end());
    Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
    EXPECT_EQ(Found, (std::vector<int32_t>{0, 1, 2}));
    const int32_t PlotCentre = C.ChartRect.Left + C.ChartRect.Right;
    if (B.Width() + std::abs(PlotCentre - C.Width()) <= C.Width() - 4) {
      EXPECT_LE(std::abs(B.Left + B.Right - PlotCentre), 2);
    }
  }
}

TEST(ChartLegend, TheLegendTakesItsRoomAndAMargin)
{
  struct Case {
    const char* Name;
    TLegendAlignment Align;
    int32_t Margin;
  };
  const Case Cases[] = {
      {"left, 3 percent of the width", laLeft, 0},
      {"right, 3 percent of the width", laRight, 0},
      {"right, 5 pixels", laRight, 5},
      {"top, 4 percent of the height", laTop, 0},
      {"bottom, 4 percent of the height", laBottom, 0},
      {"top, 7 pixels", laTop, 7},
  };
  // The plot without a legend.
  TLegendChart Plain(500, 300);
  Plain.AddMany(2);
  Plain.L()->SetVisible(false);
  Plain.Draw();
  const TRect Full = Plain.ChartRect;
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TLegendChart C(500, 300);
    C.AddMany(2);
    TChartLegend* L = C.L();
    L->SetAlignment(K.Align);
    const bool Vertical = K.Align == laLeft || K.Align == laRight;
    if (Vertical)
      L->SetHorizMargin(K.Margin);
    else
      L->SetVertMargin(K.Margin);
    C.Draw();
    const TRect B = L->GetRectLegend();
    const TRect& R = C.ChartRect;
    // 3 or 4 percent of the chart rectangle's width or height before the
    // legend took its room.
    const int32_t M = K.Margin != 0 ? K.Margin : Vertical ? Full.Width() * 3 / 100 : Full.Height() * 4 / 100;
    TRect Expected = Full;
    switch (K.Align) {
    case laLeft:
      Expected.Left = B.Right + M;
      break;
    case laRight:
      Expected.Right = B.Left - M;
      break;
    case laTop:
      Expected.Top = B.Bottom + M;
      break;
    case laBottom:
      Expected.Bottom = B.Top - M;
      break;
    }
    EXPECT_EQ(R, Expected);
  }
  // Without ResizeChart, or with nothing to list, the plot keeps its room.
  TLegendChart C(500, 300);
  C.AddMany(2);
  C.L()->SetResizeChart(false);
  C.Draw();
  EXPECT_EQ(C.ChartRect, Full);
  TLegendChart Empty(500, 300);
  Empty.Add(QStringLiteral("Empty"), 0);
  Empty.Draw();
  EXPECT_EQ(Empty.L()->ITotalItems, 0);
  EXPECT_EQ(Empty.ChartRect, Full);
}

TEST(ChartLegend, ItemTextsSplitIntoColumns)
{
  struct Case {
    TLegendTextStyle Style;
    std::array<QString, 3> Columns;
  };
  const Case Cases[] = {
      {ltsPlain, {QStringLiteral("Cars"), QString(), QString()}},
      {ltsLeftValue, {QStringLiteral("12.5"), QStringLiteral("Cars"), QString()}},
      {ltsRightValue, {QStringLiteral("Cars"), QStringLiteral("12.5"), QString()}},
      {ltsValue, {QStringLiteral("12.5"), QString(), QString()}},
      {ltsXAndValueAndText, {QStringLiteral("4"), QStringLiteral("12.5"), QStringLiteral("Cars")}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    TLegendChart C;
    auto* S = new TQuietSeries(&C);
    C.AddSeries(S);
    S->AddXY(4, 12.5, QStringLiteral("Cars"));
    S->AddXY(5, 10, QStringLiteral("Vans"));
    C.L()->SetTextStyle(K.Style);
    C.Draw();
    ASSERT_EQ(C.L()->IItems.size(), 2u);
    EXPECT_EQ(C.L()->IItems[0][0], K.Columns[0]);
    EXPECT_EQ(C.L()->IItems[0][1], K.Columns[1]);
    EXPECT_EQ(C.L()->IItems[0][2], K.Columns[2]);
    // An empty column takes no width.
    for (int Col = 0; Col < 3; ++Col)
      EXPECT_EQ(C.L()->IItemsWidth[0][static_cast<size_t>(Col)] == 0, K.Columns[static_cast<size_t>(Col)].isEmpty());
  }
}

TEST(ChartLegend, TheHitTestOfAVerticalLegend)
{
  TLegendChart C;
  C.AddMany(3);
  C.Draw();
  TChartLegend* L = C.L();
  ASSERT_EQ(L->NumRows, 3);
  const TRect B = L->GetRectLegend();
  const int32_t X = (B.Left + B.Right) / 2, H = L->ItemHeight, Top = L->FirstItemTop() + 1;
  struct Case {
    const char* Name;
    TPoint P;
    int32_t Item, InvertedItem;
  };
  const Case Cases[] = {
      {"first row", {X, Top + 2}, 0, 2},
      {"the border of two rows is the upper row's", {X, Top + H}, 0, 2},
      {"just below it", {X, Top + H + 1}, 1, 1},
      {"last row", {X, Top + 2 * H + 2}, 2, 0},
      {"inside the box below the last row", {X, B.Bottom - 1}, -1, -1},
      {"left of the box", {B.Left - 1, Top + 2}, -1, -1},
  };
  ASSERT_GT(B.Bottom - 1, Top + 3 * H);
  for (bool Inverted : {false, true}) {
    L->SetInverted(Inverted);
    C.Draw();
    for (const Case& K : Cases) {
      SCOPED_TRACE(testing::Message() << K.Name << (Inverted ? ", inverted" : ""));
      EXPECT_EQ(L->Clicked(K.P), Inverted ? K.InvertedItem : K.Item);
    }
  }
}

TEST(ChartLegend, CheckBoxesSwitchTheirSeries)
{
  TLegendChart C;
  const auto S = C.AddMany(5);
  S[1]->SetActive(false);
  TChartLegend* L = C.L();
  L->SetCheckBoxes(true);
  C.Draw();
  // The inactive series keeps its row.
  EXPECT_EQ(L->ITotalItems, 5);
  EXPECT_GE(L->ItemHeight, 17);
  EXPECT_TRUE(L->DoMouseDown(0, 0, 1));
  EXPECT_TRUE(S[1]->Active());
  EXPECT_TRUE(L->DoMouseDown(0, 0, 1));
  EXPECT_FALSE(S[1]->Active());
  EXPECT_EQ(L->Selected()->ItemIndex(), 1);

  // Switching to radio style leaves the first active series only.
  L->SetCheckBoxesStyle(cbsRadio);
  const std::vector<bool> FirstOnly{true, false, false, false, false};
  for (size_t I = 0; I < S.size(); ++I)
    EXPECT_EQ(S[I]->Active(), FirstOnly[I]) << I;
  // A click on the third leaves the third only.
  EXPECT_TRUE(L->DoMouseDown(0, 0, 2));
  for (size_t I = 0; I < S.size(); ++I)
    EXPECT_EQ(S[I]->Active(), I == 2) << I;

  // A values legend neither shows nor switches boxes.
  TLegendChart V;
  TChartSeries* One = V.Add(QStringLiteral("Depth"));
  V.L()->SetLegendStyle(lsValues);
  V.L()->SetCheckBoxes(true);
  V.Draw();
  EXPECT_FALSE(V.L()->DoMouseDown(0, 0, 0));
  EXPECT_TRUE(One->Active());
  EXPECT_LT(V.L()->ItemHeight, 17);
}

TEST(ChartLegend, SymbolSizes)
{
  TLegendChart C;
  C.AddMany(3);
  TChartLegend* L = C.L();
  C.Draw();
  // Squared, 100 percent high, no extra spacing: 4 pixels less than a row.
  EXPECT_EQ(L->IColorWidth, L->ItemHeight - 4);
  L->Symbol()->SetSquared(false);
  L->Symbol()->SetWidthUnits(lcsPixels);
  L->Symbol()->SetWidth(30);
  C.Draw();
  EXPECT_EQ(L->IColorWidth, 30);
  EXPECT_EQ(L->Items().GetItem(0)->Symbol.Width(), 30);
  L->Symbol()->SetWidthUnits(lcsPercent);
  L->Symbol()->SetWidth(50);
  EXPECT_EQ(L->Symbol()->CalcWidth(41), 20); // round(20.5), half to even
}

// A symbol sizes itself by the row height its owner reports: a legend
// reports its own rows, another owner whatever it measures by.
TEST(ChartLegend, ASymbolTakesItsRowHeightFromItsOwner)
{
  TLegendChart C;
  C.AddMany(2);
  TChartLegend* L = C.L();
  C.Draw();
  ASSERT_TRUE(L->Symbol()->CalcItemHeight);
  EXPECT_EQ(L->Symbol()->CalcItemHeight(), L->CalcItemHeight());
  TLegendSymbol Own(nullptr);
  Own.CalcItemHeight = [] { return 24; };
  struct Case {
    int32_t Height;
    int32_t Expected;
  };
  // round((24 - 4) x Height / 100): 10, 5, 2 (from 2.4), 20.
  for (const Case K : {Case{50, 10}, Case{25, 5}, Case{12, 2}, Case{100, 20}}) {
    Own.SetHeight(K.Height);
    EXPECT_EQ(Own.CalcHeight(), K.Expected) << K.Height;
    EXPECT_EQ(Own.CalcWidth(0), K.Expected) << K.Height; // squared
  }
}

TEST(ChartLegend, ContinuousSymbolsJoinIntoOneBar)
{
  TLegendChart C;
  C.AddMany(3);
  TChartLegend* L = C.L();
  L->SetVertSpacing(4);
  for (bool Continuous : {false, true}) {
    SCOPED_TRACE(Continuous ? "continuous" : "apart");
    L->Symbol()->SetContinuous(Continuous);
    C.Draw();
    TRect R[3];
    for (int I = 0; I < 3; ++I)
      R[I] = L->Items().GetItem(I)->Symbol;
    const int32_t RowY = L->FirstItemTop() + 1 + L->ItemsTopMargin + 4 / 2;
    // The first starts 2 pixels into its row, the last ends spacing + 3 short.
    EXPECT_EQ(R[0].Top, RowY + 2);
    EXPECT_EQ(R[2].Bottom, RowY + 2 * L->ItemHeight + L->ItemHeight + 1 - 4 - 3);
    for (int I = 0; I < 2; ++I)
      EXPECT_EQ(R[I].Bottom >= R[I + 1].Top, Continuous) << I;
  }
}

TEST(ChartLegend, SymbolsOnTheRightLineUpAfterTheWidestTexts)
{
  TLegendChart C;
  auto* S = new TQuietSeries(&C);
  C.AddSeries(S);
  S->AddXY(0, 8.5, QStringLiteral("A"));
  S->AddXY(1, 123456.5, QStringLiteral("Longer label"));
  S->AddXY(2, 7, QStringLiteral("B"));
  TChartLegend* L = C.L();
  L->SetTextStyle(ltsRightValue);
  L->Symbol()->SetPosition(spRight);
  C.Draw();
  ASSERT_EQ(L->NumRows, 3);
  const int32_t Left = L->Items().GetItem(1)->Symbol.Left;
  EXPECT_EQ(L->Items().GetItem(0)->Symbol.Left, Left);
  EXPECT_EQ(L->Items().GetItem(2)->Symbol.Left, Left);
  // After the widest row's texts and inside the box.
  EXPECT_GE(Left, L->XLegendText + L->IItemsWidth[1][0] + L->IItemsWidth[1][1]);
  EXPECT_LE(Left + L->IColorWidth, L->GetRectLegend().Right);
}

TEST(ChartLegend, DrawingColumnsOrderAndDividingLines)
{
  // Drawn on a recording canvas: the legend's items are what it logs
  // inside the "Items" entity.
  const auto Make = [](TLegendChart& C) {
    auto Rec = std::make_unique<TEntityLogCanvas>();
    TEntityLogCanvas* R = Rec.get();
    C.SetInternalCanvas(std::move(Rec));
    return R;
  };
  {
    SCOPED_TRACE("values right-aligned in the first column");
    TLegendChart C;
    TEntityLogCanvas* R = Make(C);
    AddShortAndLongValues(C);
    C.L()->SetTextStyle(ltsLeftValue);
    C.Draw();
    TLegendItem* A = C.L()->Items().GetItem(0);
    TLegendItem* B = C.L()->Items().GetItem(1);
    EXPECT_EQ(A->Align(), TA_RIGHT);
    EXPECT_EQ(A->Left(), B->Left());
    // The labels start together after the values' column.
    const QStringList Texts = R->Inside(QStringLiteral("Items")).filter(QStringLiteral("TextOut"));
    ASSERT_EQ(Texts.size(), 4);
    const auto XOf = [](const QString& S) { return S.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0); };
    EXPECT_EQ(XOf(Texts[1]), XOf(Texts[3]));
    EXPECT_GT(XOf(Texts[1]).toInt(), A->Left());
  }
  {
    SCOPED_TRACE("inverted: the last value in the first row");
    TLegendChart C;
    C.Add(QStringLiteral("Depth"), 3);
    C.L()->SetInverted(true);
    C.Draw();
    TLegendItems& I = C.L()->Items();
    EXPECT_LT(I.GetItem(2)->Top(), I.GetItem(1)->Top());
    EXPECT_LT(I.GetItem(1)->Top(), I.GetItem(0)->Top());
    EXPECT_EQ(I.GetItem(2)->Text2(), QStringLiteral("V2"));
  }
  {
    SCOPED_TRACE("dividing lines between the columns of a two-row strip");
    TLegendChart C(300, 300);
    TEntityLogCanvas* R = Make(C);
    for (int I = 0; I < 7; ++I)
      C.Add(QStringLiteral("Sensor %1").arg(I));
    TChartLegend* L = C.L();
    L->SetAlignment(laTop);
    L->DividingLines()->SetVisible(true);
    C.Draw();
    ASSERT_GE(L->NumRows, 2);
    ASSERT_GE(L->NumCols, 2);
    const TRect B = L->GetRectLegend();
    const int32_t Cut = (L->Frame()->Width() + 1) / 2;
    const QStringList Log = R->Inside(QStringLiteral("Items"));
    int Lines = 0;
    for (int K = 0; K + 1 < Log.size(); ++K)
      if (Log[K].startsWith(QStringLiteral("MoveTo")) && Log[K + 1].startsWith(QStringLiteral("LineTo"))) {
        ++Lines;
        EXPECT_TRUE(Log[K].endsWith(QStringLiteral(",%1)").arg(B.Top + Cut))) << Log[K].toStdString();
        EXPECT_TRUE(Log[K + 1].endsWith(QStringLiteral(",%1)").arg(B.Bottom - Cut))) << Log[K + 1].toStdString();
      }
    EXPECT_EQ(Lines, L->NumCols - 1);
  }
}

TEST(ChartLegend, AValuesLegendFollowsThePage)
{
  TLegendChart C(400, 400);
  TChartSeries* S = C.Add(QStringLiteral("Depth"), 25);
  S->SetTitle(QStringLiteral("Depth"));
  TChartLegend* L = C.L();
  C.Pages()->SetPointsPerPage(10);
  C.Pages()->SetCurrent(2);
  L->SetFirstValue(3);
  C.Draw();
  // The page's first value wins over the one set, and the page's size
  // bounds the count.
  EXPECT_EQ(L->FirstValue(), 10);
  EXPECT_EQ(L->ITotalItems, 10);
  EXPECT_EQ(L->IItems[0][1], QStringLiteral("V10"));
  C.Pages()->SetCurrent(3);
  C.Draw();
  EXPECT_EQ(L->FirstValue(), 20);
  EXPECT_EQ(L->ITotalItems, 5);
  // Without CurrentPage the legend keeps its own first value.
  L->SetCurrentPage(false);
  L->SetFirstValue(2);
  C.Draw();
  EXPECT_EQ(L->FirstValue(), 2);
  EXPECT_EQ(L->IItems[0][1], QStringLiteral("V2"));
}

TEST(ChartLegend, SeriesGroupsAreItemsAndSwitchTogether)
{
  TLegendChart C;
  const auto S = C.AddMany(4);
  TSeriesGroup* Water = C.SeriesGroups().Add(QStringLiteral("Water"));
  Water->Series().Add(S[0]);
  Water->Series().Add(S[1]);
  TSeriesGroup* Air = C.SeriesGroups().Add(QStringLiteral("Air"));
  Air->Series().Add(S[2]);
  Air->Series().Add(S[3]);
  TChartLegend* L = C.L();
  L->SetLegendStyle(lsSeriesGroups);
  L->SetCheckBoxes(true);
  C.Draw();
  EXPECT_EQ(L->ITotalItems, 2);
  EXPECT_EQ(L->IItems[1][0], QStringLiteral("Air"));
  EXPECT_EQ(L->IColorWidth, 0); // groups show no symbol
  EXPECT_EQ(L->Clicked(RowPoint(L, 1)), 1);

  // Check style: a group that is not wholly off goes off, and back on.
  S[2]->SetActive(false);
  EXPECT_TRUE(L->DoMouseDown(0, 0, 1));
  EXPECT_EQ(Air->Active(), gaNo);
  EXPECT_TRUE(L->DoMouseDown(0, 0, 1));
  EXPECT_EQ(Air->Active(), gaYes);
  EXPECT_EQ(Water->Active(), gaYes);
  // Radio style: the clicked group alone.
  L->SetCheckBoxesStyle(cbsRadio);
  EXPECT_EQ(Water->Active(), gaYes);
  EXPECT_EQ(Air->Active(), gaNo);
  EXPECT_TRUE(L->DoMouseDown(0, 0, 1));
  EXPECT_EQ(Water->Active(), gaNo);
  EXPECT_EQ(Air->Active(), gaYes);
}

namespace {

// Every later drawing of C goes to a fresh recording canvas.
TEntityLogCanvas* RecordInto(TLegendChart& C)
{
  auto Rec = std::make_unique<TEntityLogCanvas>();
  TEntityLogCanvas* R = Rec.get();
  C.SetInternalCanvas(std::move(Rec));
  return R;
}

// The rectangles of a log that enclose R with room on every side.
int CountFramesAround(const QStringList& Log, const TRect& R)
{
  int N = 0;
  for (const QString& Call : Log) {
    if (!Call.startsWith(QStringLiteral("Rectangle(")))
      continue;
    const QStringList A = Call.mid(10, Call.size() - 11).split(QLatin1Char(','));
    if (A.size() == 4 && A[0].toDouble() < R.Left && A[1].toDouble() < R.Top && A[2].toDouble() > R.Right &&
        A[3].toDouble() > R.Bottom)
      ++N;
  }
  return N;
}

} // namespace

// The names chart files and the editor use, with the defaults files leave
// out; a wrong default silently changes a legend read back.
TEST(ChartLegend, PublishedNamesAndDefaults)
{
  struct Case {
    const char* Class;
    const char* Name;
    bool HasDefault;
    int64_t Default;
    bool Written;
  };
  const Case Cases[] = {
      {"TChartLegend", "Alignment", true, laRight, true},
      {"TChartLegend", "CheckBoxes", true, false, true},
      {"TChartLegend", "CheckBoxesStyle", true, cbsCheck, true},
      {"TChartLegend", "ColorWidth", true, 20, true},
      {"TChartLegend", "CurrentPage", true, true, true},
      {"TChartLegend", "DividingLines", false, 0, true},
      {"TChartLegend", "DrawBehind", true, false, true},
      {"TChartLegend", "FirstValue", true, 0, true},
      {"TChartLegend", "FontSeriesColor", true, false, true},
      {"TChartLegend", "GlobalTransparency", true, 0, true},
      {"TChartLegend", "HorizJustify", true, ljAutomatic, true},
      {"TChartLegend", "HorizMargin", true, 0, true},
      {"TChartLegend", "Inverted", true, false, true},
      {"TChartLegend", "LeftPercent", true, 0, true},
      {"TChartLegend", "LegendStyle", true, lsAuto, true},
      {"TChartLegend", "MaxNumRows", true, 0, true},
      {"TChartLegend", "PositionUnits", true, muPixels, true},
      {"TChartLegend", "ResizeChart", true, true, true},
      {"TChartLegend", "Selected", false, 0, true},
      {"TChartLegend", "Symbol", false, 0, true},
      {"TChartLegend", "TextStyle", true, ltsLeftValue, true},
      {"TChartLegend", "TextSymbolGap", true, 2, true},
      {"TChartLegend", "Title", false, 0, true},
      {"TChartLegend", "TopPercent", true, 0, true},
      {"TChartLegend", "TopPos", true, 10, true},
      {"TChartLegend", "VertMargin", true, 0, true},
      {"TChartLegend", "VertSpacing", true, 0, true},
      {"TChartLegend", "CustomPosition", false, 0, true},
      {"TChartLegend", "Left", false, 0, true},
      {"TChartLegend", "Top", false, 0, true},
      {"TChartLegend", "Bevel", true, bvNone, true},
      {"TChartLegend", "BevelWidth", true, 2, true},
      {"TChartLegend", "Color", true, static_cast<int32_t>(clWhite), true},
      {"TChartLegend", "RoundSize", true, 16, true},
      {"TChartLegend", "ShapeStyle", true, fosRectangle, true},
      {"TChartLegend", "Transparency", true, 0, true},
      {"TChartLegend", "ClipText", true, true, true},
      {"TChartLegend", "Cursor", true, 0, true},
      {"TChartLegend", "TextFormat", true, ttfNormal, true},
      {"TChartLegend", "Gradient", false, 0, false},
      {"TTextShape", "Gradient", false, 0, false},
      {"TTextShape", "Alignment", true, taLeftJustify, true},
      {"TTextShape", "AutoSize", true, true, true},
      {"TTextShape", "ClipText", true, true, true},
      {"TTextShape", "CustomPosition", false, 0, true},
      {"TLegendTitle", "TextFormat", true, ttfNormal, true},
      {"TLegendTitle", "Transparency", true, 0, true},
      {"TLegendSymbol", "Width", true, 20, true},
      {"TLegendSymbol", "HeightUnits", true, lcsPercent, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Class << "." << K.Name);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(K.Class));
    ASSERT_NE(Info, nullptr);
    const TPropInfo* P = Info->FindProp(QString::fromLatin1(K.Name));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Name, QString::fromLatin1(K.Name));
    EXPECT_EQ(P->HasDefault, K.HasDefault);
    if (K.HasDefault) {
      EXPECT_EQ(P->OrdDefault, K.Default);
    }
    EXPECT_EQ(!P->NeverStored, K.Written);
  }
}

// A user who moves a drawn item makes the items custom: the text is then
// drawn where it was put, the others where they were last drawn.
TEST(ChartLegend, AnItemMovedByTheUserIsDrawnWhereItWasPut)
{
  TLegendChart C;
  C.AddMany(2);
  C.Draw();
  TChartLegend* L = C.L();
  TLegendItem* First = L->Items().GetItem(0);
  TLegendItem* Second = L->Items().GetItem(1);
  ASSERT_EQ(First->Text(), QStringLiteral("S0"));
  const int32_t SecondX = Second->Left(), SecondY = Second->Top();
  First->SetLeft(37);
  First->SetTop(151);
  EXPECT_TRUE(L->Items().Custom());
  EXPECT_TRUE(L->Items().CustomPosition());
  TEntityLogCanvas* R = RecordInto(C);
  C.Draw();
  const QStringList Texts = R->Inside(QStringLiteral("Items")).filter(QStringLiteral("TextOut"));
  EXPECT_TRUE(Texts.contains(QStringLiteral("TextOut(37,151,S0)"))) << Texts.join(u' ').toStdString();
  EXPECT_TRUE(Texts.contains(QStringLiteral("TextOut(%1,%2,S1)").arg(SecondX).arg(SecondY)))
      << Texts.join(u' ').toStdString();
}

// A click on a row selects that row's item, and its symbol is the one
// framed, whatever the order the rows are drawn in; a symbol drawn by the
// user's handler gets no frame.
TEST(ChartLegend, TheClickedItemsSymbolIsFramed)
{
  struct Case {
    const char* Name;
    bool Inverted;
    int32_t FirstValue;
    bool OwnDrawing;
  };
  const Case Cases[] = {
      {"in order", false, 0, false},
      {"inverted", true, 0, false},
      {"from the second value", false, 1, false},
      {"drawn by the handler", false, 0, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TLegendChart C;
    C.AddMany(4);
    TChartLegend* L = C.L();
    L->SetInverted(K.Inverted);
    L->SetLegendStyle(lsSeries);
    L->SetFirstValue(K.FirstValue);
    L->Selected()->SetVisible(true);
    if (K.OwnDrawing)
      L->Symbol()->OnDraw = [](TObject*, TChartSeries*, int32_t, const TRect&) {};
    C.Draw();
    ASSERT_EQ(L->NumRows, 4 - K.FirstValue);
    const TPoint P = RowPoint(L, 0);
    const int32_t Item = L->Clicked(P);
    ASSERT_EQ(Item, K.Inverted ? 3 : K.FirstValue);
    L->DoMouseDown(P.X, P.Y, Item);
    TEntityLogCanvas* R = RecordInto(C);
    C.Draw();
    const QStringList Log = R->Inside(QStringLiteral("Items"));
    for (int32_t I = K.FirstValue; I < 4; ++I) {
      const TRect S = L->Items().GetItem(I)->Symbol;
      EXPECT_EQ(CountFramesAround(Log, S), I == Item && !K.OwnDrawing ? 1 : 0) << I;
    }
    // The framed symbol is the one in the clicked row.
    const TRect S = L->Items().GetItem(Item)->Symbol;
    EXPECT_LE(S.Top, P.Y);
    EXPECT_GE(S.Bottom, P.Y - L->ItemHeight / 2);
  }
}

// Series items draw the series' own legend mark (value index -1); a values
// legend the mark of each value.
TEST(ChartLegend, WhichMarkASymbolShows)
{
  struct Case {
    TLegendStyle Style;
    std::vector<int32_t> Indices;
  };
  const Case Cases[] = {
      {lsSeries, {-1, -1, -1}},
      {lsLastValues, {-1, -1, -1}},
      {lsValues, {0, 1, 2}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(static_cast<int>(K.Style));
    TLegendChart C;
    const auto S = C.AddMany(3);
    TChartLegend* L = C.L();
    L->SetLegendStyle(K.Style);
    std::vector<int32_t> Seen;
    std::vector<TChartSeries*> Of;
    L->Symbol()->OnDraw = [&](TObject* Sender, TChartSeries* Series, int32_t ValueIndex, const TRect&) {
      EXPECT_EQ(Sender, L->Symbol());
      Seen.push_back(ValueIndex);
      Of.push_back(Series);
    };
    C.Draw();
    EXPECT_EQ(Seen, K.Indices);
    for (size_t I = 0; I < Of.size(); ++I)
      EXPECT_EQ(Of[I], K.Style == lsValues ? S[0] : S[I]) << I;
  }
}

// Points without labels in a plain values legend have no text at all, yet
// each drawn item records its place and its symbol.
TEST(ChartLegend, ItemsWithoutTextStillRecordWhereTheyAre)
{
  TLegendChart C;
  auto* S = new TQuietSeries(&C);
  C.AddSeries(S);
  for (int32_t I = 0; I < 3; ++I)
    S->AddXY(I, I + 1, QString());
  TChartLegend* L = C.L();
  L->SetTextStyle(ltsPlain);
  C.Draw();
  ASSERT_EQ(L->NumRows, 3);
  ASSERT_EQ(L->Items().Count(), 3);
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const TLegendItem* It = L->Items().ItemIfAny(I);
    ASSERT_NE(It, nullptr);
    EXPECT_TRUE(It->Text().isEmpty());
    EXPECT_EQ(It->Symbol.Width(), L->IColorWidths[static_cast<size_t>(I)]);
    EXPECT_GT(It->Symbol.Height(), 0);
    // Rows top to bottom.
    EXPECT_EQ(It->Top(), L->Items().ItemIfAny(0)->Top() + I * L->ItemHeight);
  }
}

// An item whose text the user gave but whose place was never fixed is drawn
// where the layout puts it and records that place, so that a user can read
// where it is now (here after the legend moved to the other side).
TEST(ChartLegend, AnItemWithItsOwnTextRecordsWhereItIsDrawn)
{
  TLegendChart C;
  C.AddMany(2);
  C.Draw();
  TChartLegend* L = C.L();
  TLegendItem* First = L->Items().GetItem(0);
  const int32_t RightX = First->Left();
  First->SetText(QStringLiteral("S7"));
  ASSERT_TRUE(L->Items().Custom());
  ASSERT_FALSE(L->Items().CustomPosition());
  L->SetAlignment(laLeft);
  TEntityLogCanvas* R = RecordInto(C);
  C.Draw();
  const QStringList Texts = R->Inside(QStringLiteral("Items")).filter(QStringLiteral(",S7)"));
  ASSERT_EQ(Texts.size(), 1) << R->Inside(QStringLiteral("Items")).join(u' ').toStdString();
  const QRegularExpressionMatch M =
      QRegularExpression(QStringLiteral("TextOut\\((-?\\d+),(-?\\d+),S7\\)")).match(Texts[0]);
  ASSERT_TRUE(M.hasMatch()) << Texts[0].toStdString();
  EXPECT_NE(M.captured(1).toInt(), RightX);
  EXPECT_EQ(First->Left(), M.captured(1).toInt());
  EXPECT_EQ(First->Top(), M.captured(2).toInt());
  EXPECT_EQ(First->Align(), TA_LEFT);
  EXPECT_FALSE(L->Items().CustomPosition());
}

// The legend's gradient starts as a series mark's does, right to left from
// silver to white, and those are its defaults: a chart file names the
// gradient only when it was changed.
TEST(ChartLegend, TheGradientStartsAsAMarksAndIsWrittenOnlyWhenChanged)
{
  TLegendChart C;
  C.AddMany(2);
  TZuzGradient* G = C.L()->Gradient();
  EXPECT_EQ(G->Direction(), gdRightLeft);
  EXPECT_EQ(G->StartColor(), TColor(0xC0C0C0));
  EXPECT_EQ(G->EndColor(), TColor(0xFFFFFF));
  const QString Fresh = ChartText(C);
  EXPECT_FALSE(Fresh.contains(QStringLiteral("Legend.Brush.Gradient"))) << Fresh.toStdString();
  G->SetDirection(gdTopBottom);
  G->SetEndColor(clRed);
  const QString Changed = ChartText(C);
  EXPECT_TRUE(Changed.contains(QStringLiteral("Legend.Brush.Gradient.Direction = gdTopBottom")))
      << Changed.toStdString();
  EXPECT_TRUE(Changed.contains(QStringLiteral("Legend.Brush.Gradient.EndColor = clRed"))) << Changed.toStdString();
  EXPECT_FALSE(Changed.contains(QStringLiteral("Legend.Brush.Gradient.StartColor"))) << Changed.toStdString();
  TLegendChart Back;
  CopyChartThroughFile(C, Back);
  EXPECT_EQ(Back.L()->Gradient()->Direction(), gdTopBottom);
  EXPECT_EQ(Back.L()->Gradient()->EndColor(), clRed);
  EXPECT_EQ(Back.L()->Gradient()->StartColor(), TColor(0xC0C0C0));
}

// A symbol shadow or emboss that reaches further down than a sixth of a row
// makes the box taller by what it reaches beyond that; one that is cast
// upwards (a negative vertical size) adds nothing.
TEST(ChartLegend, ASymbolShadowBelowTheRowsMakesTheBoxTaller)
{
  struct Case {
    const char* Name;
    bool Emboss;
    int32_t Beyond; // vertical size less a sixth of the row height
    int32_t Grows;
  };
  const Case Cases[] = {
      {"shadow 5 beyond", false, 5, 5},
      {"emboss 3 beyond", true, 3, 3},
      {"shadow just a sixth", false, 0, 0},
      {"shadow cast upwards", false, -1000, 0},
  };
  TLegendChart Plain;
  Plain.AddMany(2);
  Plain.L()->Symbol()->Shadow()->SetVisible(false);
  Plain.L()->Symbol()->Emboss()->SetVisible(false);
  Plain.Draw();
  const int32_t Height = Plain.L()->GetRectLegend().Height();
  const int32_t Sixth = Plain.L()->ItemHeight / 6;
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TLegendChart C;
    C.AddMany(2);
    TZuzShadow* Other = K.Emboss ? C.L()->Symbol()->Shadow() : C.L()->Symbol()->Emboss();
    Other->SetVisible(false);
    TZuzShadow* S = K.Emboss ? C.L()->Symbol()->Emboss() : C.L()->Symbol()->Shadow();
    S->SetVisible(true);
    S->SetVertSize(K.Beyond < -Sixth ? -(Sixth + 20) : Sixth + K.Beyond);
    C.Draw();
    ASSERT_EQ(C.L()->ItemHeight / 6, Sixth);
    EXPECT_EQ(C.L()->GetRectLegend().Height(), Height + K.Grows);
  }
}

namespace {
// Logs the font size and colour each text of the legend is written with.
class TFontLogCanvas : public TEntityLogCanvas {
public:
  using TEntityLogCanvas::TextOut;
  void TextOut(int32_t X, int32_t Y, const String& Text) override
  {
    Fonts << QStringLiteral("%1 %2 #%3").arg(Text).arg(Font()->Size()).arg(Font()->Color(), 0, 16);
    TEntityLogCanvas::TextOut(X, Y, Text);
  }
  QStringList Fonts;
};

TFontLogCanvas* RecordFontsInto(TLegendChart& C)
{
  auto Rec = std::make_unique<TFontLogCanvas>();
  TFontLogCanvas* R = Rec.get();
  C.SetInternalCanvas(std::move(Rec));
  return R;
}
} // namespace

// An item with its own font uses it; the item after it goes back to the
// legend font, in its own series' colour.
TEST(ChartLegend, AnItemsOwnFontEndsWithIt)
{
  TLegendChart C;
  TFontLogCanvas* R = RecordFontsInto(C);
  const auto S = C.AddMany(3);
  S[0]->SetSeriesColor(clRed);
  S[1]->SetSeriesColor(clBlue);
  S[2]->SetSeriesColor(clGreen);
  TChartLegend* L = C.L();
  L->SetLegendStyle(lsSeries);
  L->SetFontSeriesColor(true);
  L->Font()->SetSize(8);
  for (int32_t I = 0; I < 3; ++I)
    L->Items().GetItem(I)->SetText(QStringLiteral("Item%1").arg(I));
  L->Items().GetItem(0)->Font()->SetSize(20);
  L->Items().GetItem(0)->Font()->SetColor(clYellow);
  ASSERT_TRUE(L->Items().Custom());
  C.Draw();
  // Colours are written as 0xBBGGRR.
  EXPECT_EQ(R->Fonts, (QStringList{QStringLiteral("Item0 20 #ffff"), QStringLiteral("Item1 8 #ff0000"),
                                   QStringLiteral("Item2 8 #8000")}));
}

// A right-aligned column ends at its right edge (the column's width less 4
// in a vertical or justified legend, its own text's width in a strip of
// unequal columns), and the next column starts one blank after that edge.
TEST(ChartLegend, TheColumnAfterARightAlignedOneStartsABlankAfterIt)
{
  struct Case {
    const char* Name;
    TLegendAlignment Alignment;
  };
  for (const Case& K : {Case{"vertical", laRight}, Case{"strip", laTop}}) {
    SCOPED_TRACE(K.Name);
    TLegendChart C;
    TEntityLogCanvas* R = RecordInto(C);
    AddShortAndLongValues(C);
    TChartLegend* L = C.L();
    L->SetTextStyle(ltsLeftValue);
    L->SetAlignment(K.Alignment);
    C.Draw();
    ASSERT_FALSE(L->IJustify);
    const QStringList Texts = R->Inside(QStringLiteral("Items")).filter(QStringLiteral("TextOut"));
    ASSERT_EQ(Texts.size(), 4);
    const auto XOf = [](const QString& T) {
      return T.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0).toInt();
    };
    for (int32_t I = 0; I < 2; ++I) {
      SCOPED_TRACE(I);
      const TLegendItem* Item = L->Items().GetItem(I);
      EXPECT_EQ(Item->Align(), TA_RIGHT);
      EXPECT_EQ(XOf(Texts[2 * I]), Item->Left());
      EXPECT_EQ(XOf(Texts[2 * I + 1]), Item->Left() + L->ISpaceWidth);
    }
  }
}

// With its texts in the series' colours, a legend of series groups takes
// each group's colour from the legend series' points, as a values legend
// does.
TEST(ChartLegend, GroupTextsInTheLegendSeriesColours)
{
  TLegendChart C;
  TFontLogCanvas* R = RecordFontsInto(C);
  const auto S = C.AddMany(2);
  S[0]->SetSeriesColor(clGreen);
  S[0]->SetValueColor(0, clRed);
  S[0]->SetValueColor(1, clBlue);
  S[1]->SetSeriesColor(clYellow);
  C.SeriesGroups().Add(QStringLiteral("North"))->Add(S[0]);
  C.SeriesGroups().Add(QStringLiteral("South"))->Add(S[1]);
  TChartLegend* L = C.L();
  L->SetLegendStyle(lsSeriesGroups);
  L->SetFontSeriesColor(true);
  L->Font()->SetSize(8);
  C.Draw();
  ASSERT_EQ(L->GetLegendSeries(), S[0]);
  EXPECT_EQ(R->Fonts, (QStringList{QStringLiteral("North 8 #ff"), QStringLiteral("South 8 #ff0000")}));
}
