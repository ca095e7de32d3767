// Shape, Gantt, arrow and bubble series in complete charts: every shape
// style, a task plan, arrows and bubbles, each in 2D and 3D on the aliased
// and the anti-aliased canvas (golden images); the four kinds through a
// chart file and back with their own value lists and settings; and their
// places in the series gallery.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/ArrowSeries.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/ChartShape.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/GanttSeries.h"
#include "platform/Filer.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The chart is passed as the owner, so the tests never delete a series; the returned pointer is
// only for further settings.
template <class S>
S* AddKind(TCustomAxisPanel& C)
{
  auto* Series = new S(&C);
  C.AddSeries(Series);
  return Series;
}

// The fourteen figures on a grid of 7 x 2 cells, some with text, one see-through.
void BuildShapes(TImageTChart& C)
{
  C.Legend()->SetVisible(false);
  for (int I = 0; I < 14; ++I) {
    auto* S = AddKind<TChartShape>(C);
    // The loop index is cast to the style, so this relies on the styles being numbered from 0 to
    // 13 without a gap.
    S->SetStyle(static_cast<TChartShapeStyle>(I));
    S->SetSeriesColor(C.GetDefaultColor(I));
    // Column and row come from the index: shape 9 gets X 20 and Y 10 and so spans 21..29 by
    // 11..19. The inset of 1 leaves a gap of 2 between neighbours.
    const double X = (I % 7) * 10, Y = (I / 7) * 10;
    S->SetX0(X + 1);
    S->SetY0(Y + 1);
    S->SetX1(X + 9);
    S->SetY1(Y + 9);
  }
  // The casts hold because the loop added nothing but shapes, in style order, so series 0 and 1
  // have the styles 0 and 1.
  auto* Rect = static_cast<TChartShape*>(C.GetSeries(0));
  Rect->Text()->Add(QStringLiteral("Two"));
  Rect->Text()->Add(QStringLiteral("lines"));
  Rect->Font()->SetColor(clBlack);
  auto* Circle = static_cast<TChartShape*>(C.GetSeries(1));
  Circle->SetTransparency(50);
  Circle->Text()->Add(QStringLiteral("Left"));
  Circle->SetAlignment(taLeftJustify);
  Circle->SetVertAlign(vaTop);
  Circle->Font()->SetColor(clBlack);
}

// Five tasks, three of them joined, the arrow heads shown, marks on the bars.
void BuildGantt(TImageTChart& C)
{
  C.Legend()->SetVisible(false);
  auto* S = AddKind<TGanttSeries>(C);
  // Starts and ends are small plain numbers here, not dates, and each of the two lists has to be
  // told so.
  S->XValues()->SetDateTime(false);
  S->EndValues()->SetDateTime(false);
  const struct {
    double Start, End, Row;
    const char* Label;
  } Tasks[] = {{1, 6, 0, "Survey"},
               {7, 12, 1, "Process"},
               {3, 9, 2, "Calibrate"},
               {13, 18, 3, "Report"},
               {16, 11, 4, "Backwards"}};
  // The last task ends before it starts (16 to 11), which brings a reversed bar into the picture.
  for (const auto& T : Tasks)
    S->AddGantt(T.Start, T.End, T.Row, QString::fromLatin1(T.Label));
  // Links go by point index: task 0 leads to task 1 and that one to task 3, so Survey, Process and
  // Report are joined and the other two stay without a follower.
  S->NextTask()->SetValue(0, 1);
  S->NextTask()->SetValue(1, 3);
  S->Callout()->SetVisible(true);
  S->ConnectingPen()->SetWidth(2);
  S->Marks()->SetVisible(true);
  S->Marks()->SetTransparent(true);
}

// Two series share the picture: one with plain arrows, including one whose ends coincide, and one
// filled, coloured by point and see-through. The filled arrow from 1,9 to 9,1 crosses the plain
// one from 0,0 to 8,6, so the transparency has something to show against.
void BuildArrows(TImageTChart& C)
{
  C.Legend()->SetVisible(false);
  auto* Outline = AddKind<TArrowSeries>(C);
  Outline->XValues()->SetDateTime(false);
  Outline->SetArrowWidth(14);
  Outline->SetArrowHeight(16);
  Outline->AddArrow(0, 0, 8, 6);
  Outline->AddArrow(10, 2, 2, 9);
  Outline->AddArrow(4, 10, 4, 10); // no length
  auto* Filled = AddKind<TArrowSeries>(C);
  Filled->XValues()->SetDateTime(false);
  Filled->SetColorEachPoint(true);
  Filled->SetFill2D(true);
  Filled->SetArrowPercent(30);
  Filled->SetArrowWidth(24);
  Filled->SetArrowHeight(20);
  Filled->SetTransparency(40);
  Filled->AddArrow(1, 9, 9, 1);
  Filled->AddArrow(6, 3, 12, 3);
}

void BuildBubbles(TImageTChart& C)
{
  C.Legend()->SetVisible(false);
  auto* Round = AddKind<TBubbleSeries>(C);
  const double Points[][3] = {{1, 20, 6}, {3, 45, 10}, {5, 30, 4}, {7, 60, 12}, {9, 15, 3}};
  for (const auto& P : Points)
    Round->AddBubble(P[0], P[1], P[2]);
  auto* Wide = AddKind<TBubbleSeries>(C);
  // The second series turns off squaring and the colour for each point, so the picture shows both
  // settings next to a series left at its defaults.
  Wide->SetSquared(false);
  Wide->SetColorEachPoint(false);
  Wide->SetSeriesColor(static_cast<TColor>(0x808000));
  Wide->AddBubble(2, 75, 2);
  Wide->AddBubble(8, 80, 1.5);
}

// Streams the whole chart into memory. The round trip compares these bytes, so two charts count as
// equal when everything they write is equal.
QByteArray WriteKinds(TCustomChart& C)
{
  TBytesStream S;
  WriteComponentToStream(S, &C);
  return S.Bytes();
}

// Copies the values in index order, so that a test can compare count and contents of a list in a
// single expectation.
std::vector<double> ListValues(const TChartValueList* L)
{
  std::vector<double> V;
  for (int32_t I = 0; I < L->Count(); ++I)
    V.push_back(L->GetValue(I));
  return V;
}

} // namespace

TEST(ShapeGanttArrowBubbleChart, GoldenShapes)
{
  // Each case is drawn on both canvases, so these two give four comparisons, such as
  // shape_styles_2d_gdi and shape_styles_2d_gdiplus.
  const TGoldenChartCase Cases[] = {
      {"shape_styles_2d", false, 560, 220, BuildShapes},
      {"shape_styles_3d", true, 560, 220, BuildShapes},
  };
  for (const TGoldenChartCase& K : Cases)
    CheckChartGoldens(K);
}

TEST(ShapeGanttArrowBubbleChart, GoldenGanttArrowsBubbles)
{
  const TGoldenChartCase Cases[] = {
      {"gantt_2d", false, 440, 240, BuildGantt},     {"gantt_3d", true, 440, 240, BuildGantt},
      {"arrows_2d", false, 360, 240, BuildArrows},   {"arrows_3d", true, 360, 240, BuildArrows},
      {"bubbles_2d", false, 400, 260, BuildBubbles}, {"bubbles_3d", true, 400, 260, BuildBubbles},
  };
  for (const TGoldenChartCase& K : Cases)
    CheckChartGoldens(K);
}

TEST(ShapeGanttArrowBubbleChart, TheFourKindsRoundTripThroughAChartFile)
{
  // Registered before anything is read: the chart that receives the stream starts without series,
  // so the reader has to create all four kinds itself.
  RegisterZuzStandardSeries();
  TImageTChart C;
  auto* Shape = AddKind<TChartShape>(C);
  Shape->SetName(QStringLiteral("Shape"));
  Shape->SetStyle(chasStar);
  Shape->SetXYStyle(xysAxisOrigin);
  // Only two of the four corners are set. Y0 and X1 keep their defaults, which is why the check
  // after reading expects 3, 0, 100 and 40.
  Shape->SetX0(3);
  Shape->SetY1(40);
  Shape->SetVertAlign(vaBottom);
  Shape->SetAlignment(taRightJustify);
  Shape->SetRoundRectangle(true);
  Shape->Text()->Add(QStringLiteral("first"));
  Shape->Text()->Add(QStringLiteral("second"));
  auto* Gantt = AddKind<TGanttSeries>(C);
  Gantt->SetName(QStringLiteral("Gantt"));
  Gantt->AddGantt(1, 4, 0, QStringLiteral("a"));
  Gantt->AddGantt(5, 9, 1, QStringLiteral("b"));
  // Only the first task gets a follower. The second keeps -1, the value for none, so the list must
  // come back as 1, -1.
  Gantt->NextTask()->SetValue(0, 1);
  Gantt->Callout()->SetVisible(true);
  auto* Arrow = AddKind<TArrowSeries>(C);
  Arrow->SetName(QStringLiteral("Arrow"));
  Arrow->AddArrow(1, 2, 3, 4);
  Arrow->AddArrow(5, 6, 7, 8);
  Arrow->SetArrowWidth(11);
  Arrow->SetArrowPercent(35);
  Arrow->SetFill2D(true);
  auto* Bubble = AddKind<TBubbleSeries>(C);
  Bubble->SetName(QStringLiteral("Bubble"));
  Bubble->AddBubble(1, 10, 2.5);
  Bubble->AddBubble(2, 20, 0.5);
  Bubble->SetSquared(false);
  const QByteArray First = WriteKinds(C);

  TImageTChart Back;
  TBytesStream In(First);
  ReadComponentFromStream(In, &Back);
  // Writing the copy again must give the same bytes. That alone would not reveal a setting that is
  // never written, as it would be absent from both, so the checks below compare the values one by
  // one.
  EXPECT_EQ(WriteKinds(Back), First);
  // Fatal, since the series are fetched by index from here on. Their order in the file must be the
  // order in which they were added.
  ASSERT_EQ(Back.SeriesCount(), 4);

  auto* S = dynamic_cast<TChartShape*>(Back.GetSeries(0));
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->Style(), chasStar);
  EXPECT_EQ(S->XYStyle(), xysAxisOrigin);
  EXPECT_EQ(S->VertAlign(), vaBottom);
  EXPECT_EQ(S->Alignment(), taRightJustify);
  EXPECT_TRUE(S->RoundRectangle());
  EXPECT_EQ(S->Text()->Text(), Shape->Text()->Text());
  EXPECT_EQ((std::vector<double>{S->X0(), S->Y0(), S->X1(), S->Y1()}), (std::vector<double>{3, 0, 100, 40}));

  auto* G = dynamic_cast<TGanttSeries*>(Back.GetSeries(1));
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(ListValues(G->StartValues()), (std::vector<double>{1, 5}));
  EXPECT_EQ(ListValues(G->EndValues()), (std::vector<double>{4, 9}));
  EXPECT_EQ(ListValues(G->NextTask()), (std::vector<double>{1, -1}));
  // Fatal, because the next line follows the pointer.
  ASSERT_NE(G->CalloutIfAny(), nullptr);
  EXPECT_TRUE(G->CalloutIfAny()->Visible());
  EXPECT_EQ(G->XLabel(1), QStringLiteral("b"));

  auto* A = dynamic_cast<TArrowSeries*>(Back.GetSeries(2));
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(ListValues(A->EndXValues()), (std::vector<double>{3, 7}));
  EXPECT_EQ(ListValues(A->EndYValues()), (std::vector<double>{4, 8}));
  EXPECT_EQ(A->ArrowWidth(), 11);
  EXPECT_EQ(A->ArrowPercent(), 35);
  EXPECT_TRUE(A->Fill2D());

  auto* B = dynamic_cast<TBubbleSeries*>(Back.GetSeries(3));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(ListValues(B->RadiusValues()), (std::vector<double>{2.5, 0.5}));
  EXPECT_FALSE(B->Squared());
}

TEST(ShapeGanttArrowBubbleChart, TheGalleryOffersTheFourKinds)
{
  // Called here as well as in the round trip, so that each test also works when run alone or in
  // another order.
  RegisterZuzStandardSeries();
  struct TCase {
    const char* Class;
    const String* Page;
    int32_t Previews;
  };
  const TCase Cases[] = {{"TChartShape", &ZuzMsg_GalleryStandard, 2},
                         {"TGanttSeries", &ZuzMsg_GalleryStandard, 1},
                         {"TArrowSeries", &ZuzMsg_GalleryExtended, 2},
                         {"TBubbleSeries", &ZuzMsg_GalleryStandard, 1}};
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Class);
    // Two lookups in a row: the name gives the class, and the class gives the gallery entry. Both
    // are fatal on null, as the following lines use the results.
    const TChartSeriesClass Class = ZuzSeriesTypes().Find(QString::fromLatin1(K.Class));
    ASSERT_NE(Class, nullptr);
    const TZuzSeriesType* T = ZuzSeriesTypes().Find(Class);
    ASSERT_NE(T, nullptr);
    // Compares addresses, not texts: the entry must point to the very page constant named in the
    // table, and an equal text stored elsewhere would fail.
    EXPECT_EQ(T->GalleryPage, K.Page);
    EXPECT_EQ(T->NumGallerySeries, K.Previews);
    // A gallery preview of the kind comes out drawable.
    TImageTChart Preview(120, 90);
    for (int32_t I = 0; I < K.Previews; ++I) {
      auto* S = static_cast<TChartSeries*>(Class->CreateComponent(&Preview));
      Preview.AddSeries(S);
    }
    // A loop of its own, so that all the series of a preview are in the chart before the first one
    // is prepared. With two previews, the first can already find the second.
    for (int32_t I = 0; I < K.Previews; ++I)
      Preview.GetSeries(I)->PrepareForGallery();
    // The test adds no points itself, so a count above zero shows that the kind brought its own
    // sample data.
    EXPECT_GT(Preview.GetSeries(0)->Count(), 0);
    Preview.Draw();
  }
}
