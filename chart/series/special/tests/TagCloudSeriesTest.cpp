// Tag clouds: font sizes by value, rows that flow and stand on their bottom
// line, a word wider than the area alone on its row, the filter, sorting,
// the cut at the bottom edge, clicks and marks at the words, and a whole
// chart against golden pictures.
#include "chart/series/special/TagCloudSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/FastLineSeries.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

namespace {
TTagCloudSeries* AddCloud(TPixelChart& C, std::initializer_list<std::pair<const char*, double>> Tags)
{
  auto* S = Add<TTagCloudSeries>(C);
  for (const auto& T : Tags)
    S->AddTag(QString::fromLatin1(T.first), T.second);
  return S;
}
} // namespace

TEST(TagCloudSeries, FontSizesByValue)
{
  const struct {
    std::initializer_list<std::pair<const char*, double>> Tags;
    int32_t FontSize;
    std::vector<int32_t> Sizes;
  } Cases[] = {
      {{{"a", 10}, {"b", 20}}, 32, {8, 32}},
      {{{"a", 5}, {"b", 5}, {"c", 5}}, 32, {32, 32, 32}},
      {{{"a", 0}, {"b", 50}, {"c", 100}}, 32, {8, 20, 32}},
      {{{"a", 0}, {"b", 100}}, 2, {1, 2}},
  };
  for (const auto& K : Cases) {
    TPixelChart C;
    TTagCloudSeries* S = AddCloud(C, K.Tags);
    S->Font()->SetSize(K.FontSize);
    for (size_t I = 0; I < K.Sizes.size(); ++I) {
      EXPECT_EQ(S->GetTagFontSize(int32_t(I)), K.Sizes[I]) << I;
    }
  }
}

TEST(TagCloudSeries, RowsStandOnTheirBottomLine)
{
  TPixelChart C;
  TTagCloudSeries* S = AddCloud(C, {{"alpha", 10}, {"beta", 20}, {"gamma", 15}, {"delta", 12}, {"epsilon", 18}});
  S->Font()->SetSize(60);
  C.Redraw();
  const auto& P = S->Positions();
  ASSERT_EQ(P.size(), 5u);
  EXPECT_EQ(P[0].Left, C.ChartRect.Left);
  EXPECT_GE(P[0].Top, C.ChartRect.Top);
  // Within a row: side by side, spaced, on one bottom line; the largest
  // word is the tallest.
  int32_t Rows = 1;
  for (size_t I = 1; I < P.size(); ++I) {
    if (P[I].Left == C.ChartRect.Left) {
      ++Rows;
      EXPECT_GT(P[I].Bottom, P[I - 1].Bottom);
      continue;
    }
    EXPECT_EQ(P[I].Bottom, P[I - 1].Bottom) << I;
    EXPECT_GT(P[I].Left, P[I - 1].Right) << I;
    EXPECT_LE(P[I].Right, C.ChartRect.Right) << I;
  }
  EXPECT_GT(Rows, 1);
  EXPECT_GT(P[1].Bottom - P[1].Top, P[0].Bottom - P[0].Top);
  // Clicks and marks at the words.
  for (int32_t I = 0; I < 5; ++I) {
    const TRect& R = P[size_t(I)];
    EXPECT_EQ(S->Clicked(S->CalcXPos(I), S->CalcYPos(I)), I);
    EXPECT_EQ(S->Clicked(R.Right, R.Bottom), I);
  }
  EXPECT_EQ(S->Clicked(C.ChartRect.Right, C.ChartRect.Bottom), -1);
  EXPECT_EQ(S->LastValueIndex(), 4);
}

TEST(TagCloudSeries, WideWordAloneAndCutAtTheBottom)
{
  TPixelChart C;
  TTagCloudSeries* S = AddCloud(C, {{"x", 1}, {"Averyveryverylongwordthatcannotfit", 1}, {"y", 1}});
  S->Font()->SetSize(40);
  C.Redraw();
  const auto& P = S->Positions();
  EXPECT_EQ(P[1].Left, C.ChartRect.Left);
  EXPECT_GT(P[1].Right, C.ChartRect.Right);
  EXPECT_GT(P[1].Top, P[0].Top);
  EXPECT_EQ(P[2].Left, C.ChartRect.Left);
  EXPECT_GT(P[2].Top, P[1].Top);
  // Many words: the row that crosses the bottom is drawn, later ones are
  // not laid out.
  TPixelChart D;
  auto* M = Add<TTagCloudSeries>(D);
  for (int32_t I = 0; I < 200; ++I)
    M->AddTag(QStringLiteral("word%1").arg(I), 10);
  D.Redraw();
  const int32_t Last = M->LastValueIndex();
  ASSERT_GT(Last, 0);
  ASSERT_LT(Last, 199);
  EXPECT_GT(M->Positions()[size_t(Last)].Bottom, D.ChartRect.Bottom);
  EXPECT_EQ(M->Positions()[size_t(Last + 1)], TRect{});
  EXPECT_EQ(M->CalcXPos(Last + 1), 0);
  EXPECT_EQ(M->Clicked(D.ChartRect.Left, M->Positions()[0].Top), 0);
}

// The filter and the labels are upper-cased as the library upper-cases any
// text: letter for letter, "ß" staying "ß", letters beyond the 16-bit range
// (Deseret) taken whole.
TEST(TagCloudSeries, FilterUpperCasesLetterForLetter)
{
  TPixelChart C;
  auto* S = Add<TTagCloudSeries>(C);
  const char* Labels[] = {"Straße", "STRASSE", "\xF0\x90\x90\x80\xF0\x90\x90\x81", "\xF0\x90\x90\xA9"};
  for (const char* L : Labels)
    S->AddTag(QString::fromUtf8(L), 1);
  const struct {
    const char* Filter;
    bool Shown[4];
  } Rows[] = {
      {"straße", {true, false, false, false}},
      {"STRAßE", {true, false, false, false}},
      {"strasse", {false, true, false, false}},
      {"ss", {false, true, false, false}},
      {"\xF0\x90\x90\xA8", {false, false, true, false}},
      {"\xF0\x90\x90\x81", {false, false, true, true}},
      {"", {true, true, true, true}},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Filter);
    S->SetFilter(QString::fromUtf8(R.Filter));
    for (int32_t I = 0; I < 4; ++I)
      EXPECT_EQ(S->ShouldDraw(I), R.Shown[I]) << Labels[I];
  }
}

TEST(TagCloudSeries, FilterAndSort)
{
  TPixelChart C;
  TTagCloudSeries* S = AddCloud(C, {{"Ocean", 3}, {"DEPTH", 9}, {"coastline", 5}, {"sonar", 1}});
  S->SetFilter(QStringLiteral("oa"));
  C.Redraw();
  EXPECT_EQ(LoggedTexts(C.Canvas->Log), (QStringList{"coastline"}));
  S->SetFilter(QStringLiteral("O"));
  C.Redraw();
  EXPECT_EQ(LoggedTexts(C.Canvas->Log), (QStringList{"Ocean", "coastline", "sonar"}));
  EXPECT_EQ(S->Positions()[1], TRect{});
  EXPECT_EQ(S->CalcXPos(1), 0);
  EXPECT_EQ(S->CalcYPos(1), 0);
  S->SetFilter(String());
  // Sorting: none changes nothing; by value descending puts the largest
  // first; by text orders the labels.
  int32_t Repaints = 0;
  C.OnInvalidate = [&] { ++Repaints; };
  S->Sort(toNone, loAscending);
  EXPECT_EQ(Repaints, 0);
  EXPECT_EQ(S->XLabel(0), QStringLiteral("Ocean"));
  S->Sort(toValue, loDescending);
  EXPECT_EQ(S->XLabel(0), QStringLiteral("DEPTH"));
  EXPECT_EQ(S->XLabel(3), QStringLiteral("sonar"));
  EXPECT_GT(Repaints, 0);
  S->Sort(toValue, loAscending);
  EXPECT_EQ(S->XLabel(0), QStringLiteral("sonar"));
  // The values move with their words.
  S->Sort(toText, loAscending);
  EXPECT_EQ(S->XLabel(3), QStringLiteral("sonar"));
  EXPECT_EQ(S->YValue(3), 1);
}

TEST(TagCloudSeries, EmptyAndFlat)
{
  TPixelChart C;
  C.SetView3D(true);
  auto* S = Add<TTagCloudSeries>(C);
  C.Redraw();
  EXPECT_TRUE(S->Positions().empty());
  EXPECT_EQ(S->Clicked(10, 10), -1);
  EXPECT_FALSE(S->UseAxis());
  S->GalleryChanged3D(true);
  EXPECT_FALSE(C.View3D());
  EXPECT_EQ(S->Font()->Size(), 32);
  EXPECT_EQ(S->TagSeparation(), 5);
  EXPECT_EQ(S->EndColor(), TColor(0x144CF1));
}

// The background fills the chart rectangle only when the pen, the gradient
// or the brush asks for it; clipping takes half the pen's width and one
// off the right and bottom edges.
TEST(TagCloudSeries, BackgroundAndClip)
{
  const struct {
    const char* Name;
    bool Pen, Solid, Clip;
    int32_t Inset; // -1: no clipping
  } Cases[] = {
      {"nothing set", false, false, true, 0},
      {"pen 3 wide", true, false, true, 2},
      {"solid brush", false, true, true, 0},
      {"pen, no clipping", true, false, false, -1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    C.SetClipPoints(K.Clip);
    TTagCloudSeries* S = AddCloud(C, {{"tide", 1}});
    S->Pen()->SetVisible(K.Pen);
    S->Pen()->SetWidth(3);
    if (K.Solid)
      S->Brush()->SetStyle(bsSolid);
    C.Redraw();
    const TRect R = C.ChartRect;
    const QString Back = QStringLiteral("Rectangle(%1,%2,%3,%4)").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom);
    EXPECT_EQ(C.Canvas->Log.contains(Back), K.Pen || K.Solid);
    const QString Clip = QStringLiteral("ClipRectangle(%1,%2,%3,%4)")
                             .arg(R.Left)
                             .arg(R.Top)
                             .arg(R.Right - K.Inset)
                             .arg(R.Bottom - K.Inset);
    EXPECT_EQ(C.Canvas->Log.contains(Clip), K.Inset >= 0)
        << C.Canvas->Calls(QStringLiteral("Clip")).join(u' ').toStdString();
  }
}

// The gallery's words are the captions of registered kinds, with values
// in the sample range, sorted by their text.
TEST(TagCloudSeries, SampleWordsAreGalleryCaptions)
{
  RegisterZuzStandardSeries();
  TTagCloudSeries S(nullptr);
  S.FillSampleValues(12);
  ASSERT_EQ(S.Count(), 12);
  QStringList Captions;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I)
    Captions << ZuzSeriesTypes().Items(I)->Caption();
  QStringList Labels;
  for (int32_t I = 0; I < S.Count(); ++I) {
    Labels << S.XLabel(I);
    EXPECT_TRUE(Captions.contains(S.XLabel(I))) << S.XLabel(I).toStdString();
  }
  for (int32_t I = 1; I < Labels.size(); ++I) {
    EXPECT_LE(Labels[I - 1].compare(Labels[I], Qt::CaseInsensitive), 0) << Labels.join(u'|').toStdString();
  }
}

// Placed on a chart in the designer the cloud turns the chart flat, but
// not while its owner is being read from a form file, nor when the
// program places it.
TEST(TagCloudSeries, PlacedInTheDesignerTheChartTurnsFlat)
{
  const struct {
    const char* Name;
    TComponentState Series, Owner;
    bool View3DAfter;
  } Cases[] = {
      {"placed in the designer", csDesigning, 0, false},
      {"its owner read from a form file", csDesigning, csLoading, true},
      {"placed by the program", 0, 0, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(200, 200);
    C.SetView3D(true);
    TComponent Owner(nullptr);
    Owner.IncludeState(K.Owner);
    TTagCloudSeries S(&Owner);
    S.IncludeState(K.Series);
    S.SetParentChart(&C);
    EXPECT_EQ(C.View3D(), K.View3DAfter);
    S.ExcludeState(K.Series);
    S.SetParentChart(nullptr);
  }
}

TEST(TagCloudSeries, Goldens)
{
  EnsureQtApplication();
  const auto Build = [](TImageTChart& C) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TTagCloudSeries>(C);
    const char* Words[] = {"Depth", "Sonar", "Tide", "Survey", "Echo",           "Sounder",    "Datum", "Swath",
                           "Heave", "Pitch", "Roll", "Beam",   "Sound velocity", "Transducer", "Chart", "Bathymetry"};
    double V = 3;
    for (const char* W : Words) {
      S->AddTag(QString::fromLatin1(W), V);
      V = std::fmod(V * 7, 23) + 1;
    }
  };
  CheckChartGoldens({"tagcloud_2d", false, 420, 260, Build});
  CheckChartGoldens({"tagcloud_from_3d", true, 420, 260, Build});
}

// The tag and colour events are published: handlers set through them are
// the ones a drawing calls, for every word laid out.
TEST(TagCloudSeries, TagAndColourEventsArePublished)
{
  TPixelChart C;
  TTagCloudSeries* S = AddCloud(C, {{"alpha", 1}, {"beta", 2}});
  const TPropInfo* Draw = GetPropInfo(S, QStringLiteral("OnDrawTag"));
  const TPropInfo* Colour = GetPropInfo(S, QStringLiteral("OnGetColor"));
  ASSERT_NE(Draw, nullptr);
  ASSERT_NE(Colour, nullptr);
  EXPECT_EQ(Draw->Kind, tkMethod);
  EXPECT_EQ(Colour->Kind, tkMethod);
  std::vector<int32_t> Drawn;
  SetMethodProp(S, Draw, TDrawTagEvent([&](TTagCloudSeries*, int32_t ValueIndex) { Drawn.push_back(ValueIndex); }));
  SetMethodProp(S, Colour, TChartSurfaceGetColor([](TChartSeries*, int32_t, TColor& Color) { Color = clRed; }));
  C.Redraw();
  // Each word is seen once to be measured and once to be drawn.
  EXPECT_EQ(Drawn, (std::vector<int32_t>{0, 1, 0, 1}));
  EXPECT_EQ(S->GetValueColor(0), clRed);
}
