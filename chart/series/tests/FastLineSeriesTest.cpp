// The fast line series: what it draws over a recording canvas (single
// points, thinning by pixel column, null points, stairs), the margins of
// thick pens, the no-repaint path for live data, the hit test, and the
// settings it copies and registers.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/FastLineSeries.h"
#include "platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds small pixel charts, draws a fast line series on them and compares the recorded line
// segments with expected text. AddLine attaches a new series to a chart, and most tests then add
// points whose values come from the chart's Y helper, so that a point lands on a chosen pixel row.
// Redraw paints and returns the segments, which the drawing tests compare directly. Other tests
// query the series for margins, clicks and visible indexes, or check colours, copied settings and
// the type registry without looking at drawn output.
TFastLineSeries* AddLine(TPixelChart& C)
{
  auto* S = new TFastLineSeries(&C);
  C.AddSeries(S);
  return S;
}

// One row of the drawing table: Build configures and fills an empty series, and Expected lists the
// segments in drawing order as "x1,y1-x2,y2" in pixels. An empty list means that no separate
// segment may be drawn.
struct TDrawCase {
  const char* Name;
  std::function<void(TPixelChart&, TFastLineSeries*)> Build;
  QStringList Expected;
};

} // namespace

TEST(FastLineSeries, WhatEachConfigurationDraws)
{
  const TDrawCase Cases[] = {
      {"one point draws nothing", [](TPixelChart& C, TFastLineSeries* S) { S->AddXY(10, C.Y(10)); }, {}},
      {"every point with the defaults",
       [](TPixelChart& C, TFastLineSeries* S) {
         S->AddXY(10, C.Y(10));
         S->AddXY(20, C.Y(30));
         S->AddXY(30, C.Y(15));
       },
       {"10,10-20,30", "20,30-30,15"}},
      {"every point, a point on the last one's pixel skipped",
       [](TPixelChart& C, TFastLineSeries* S) {
         // A point is skipped only when both its column and its row equal those of the last one
         // drawn. 10.01 falls on pixel 10,10 again and is dropped, as is 20.01 on 20,30. 20.02
         // shares the column but moves to row 12, so it is drawn, and 20.03 then draws the way
         // back to row 30.
         S->AddXY(10, C.Y(10));
         S->AddXY(10.01, C.Y(10));
         S->AddXY(20, C.Y(30));
         S->AddXY(20.01, C.Y(30));
         S->AddXY(20.02, C.Y(12));
         S->AddXY(20.03, C.Y(30));
       },
       {"10,10-20,30", "20,30-20,12", "20,12-20,30"}},
      {"ten points on one column, first of each column",
       [](TPixelChart& C, TFastLineSeries* S) {
         // The ten X values 20 to 20.09 share pixel column 20, while their rows run from 30 to 75.
         // Only the first, at row 30, is kept, so the vertical extent of the column is lost; the
         // min-max style in the next case preserves it.
         S->SetDrawAllPoints(false);
         S->AddXY(10, C.Y(10));
         for (int I = 0; I < 10; ++I)
           S->AddXY(20 + I * 0.01, C.Y(30 + I * 5));
       },
       {"10,10-20,30"}},
      {"the min-max column 50, 20, 80",
       [](TPixelChart& C, TFastLineSeries* S) {
         S->SetDrawAllPoints(false);
         S->SetDrawAllPointsStyle(daMinMax);
         S->AddXY(10, C.Y(40));
         // The column is entered at its first row, 50, then a vertical goes to row 20 and another
         // to row 80, the two extremes. The line leaves for column 30 from row 80, which is also
         // where the column's last point lies.
         S->AddXY(20, C.Y(50));
         S->AddXY(20.1, C.Y(20));
         S->AddXY(20.2, C.Y(80));
         S->AddXY(30, C.Y(60));
       },
       {"10,40-20,50", "20,50-20,20", "20,20-20,80", "20,80-30,60"}},
      {"the same column when the X values are not kept in order",
       [](TPixelChart& C, TFastLineSeries* S) {
         // The points still arrive in ascending X, so the result must match the previous case
         // exactly: grouping by column may not depend on the list being marked as sorted.
         S->XValues()->SetOrder(loNone);
         S->SetDrawAllPoints(false);
         S->SetDrawAllPointsStyle(daMinMax);
         S->AddXY(10, C.Y(40));
         S->AddXY(20, C.Y(50));
         S->AddXY(20.1, C.Y(20));
         S->AddXY(20.2, C.Y(80));
         S->AddXY(30, C.Y(60));
       },
       {"10,40-20,50", "20,50-20,20", "20,20-20,80", "20,80-30,60"}},
      {"a column of equal rows draws no vertical line; the last column closes",
       [](TPixelChart& C, TFastLineSeries* S) {
         S->SetDrawAllPoints(false);
         S->SetDrawAllPointsStyle(daMinMax);
         S->AddXY(10, C.Y(40));
         // Both points of column 20 sit on row 50, so minimum and maximum coincide and there is
         // nothing vertical to draw. Column 30 has rows 60 and 10 but no later column to trigger
         // its output, so it has to be finished after the last point.
         S->AddXY(20, C.Y(50));
         S->AddXY(20.1, C.Y(50));
         S->AddXY(30, C.Y(60));
         S->AddXY(30.1, C.Y(10));
       },
       {"10,40-20,50", "20,50-30,60", "30,60-30,10"}},
      {"a null point with don't-paint leaves a gap",
       [](TPixelChart& C, TFastLineSeries* S) {
         // The null at 30 removes both segments that touch it, 20 to 30 and 30 to 40, and drawing
         // starts afresh at 40.
         S->SetTreatNulls(tnDontPaint);
         S->AddXY(10, C.Y(10));
         S->AddXY(20, C.Y(20));
         S->AddNullXY(30, C.Y(30));
         S->AddXY(40, C.Y(40));
         S->AddXY(50, C.Y(50));
       },
       {"10,10-20,20", "40,40-50,50"}},
      {"a null point with skip is bridged",
       [](TPixelChart& C, TFastLineSeries* S) {
         S->SetTreatNulls(tnSkip);
         S->AddXY(10, C.Y(10));
         S->AddXY(20, C.Y(20));
         // Row 90 is far from the neighbours on purpose: if the null's value were used, the line
         // would dip there instead of going straight from 20,20 to 40,40.
         S->AddNullXY(30, C.Y(90));
         S->AddXY(40, C.Y(40));
       },
       {"10,10-20,20", "20,20-40,40"}},
      {"a null point with ignore is drawn at its value",
       [](TPixelChart& C, TFastLineSeries* S) {
         S->SetTreatNulls(tnIgnore);
         // Turning off DrawAllPoints sends this case through the thinning path, where an ignored
         // null must count as an ordinary point too.
         S->SetDrawAllPoints(false);
         S->AddXY(10, C.Y(10));
         S->AddNullXY(20, C.Y(90));
         S->AddXY(30, C.Y(30));
       },
       {"10,10-20,90", "20,90-30,30"}},
      {"stairs go across first",
       [](TPixelChart& C, TFastLineSeries* S) {
         S->SetStairs(true);
         S->AddXY(10, C.Y(10));
         S->AddXY(20, C.Y(30));
       },
       {"10,10-20,10", "20,10-20,30"}},
      {"inverted stairs go up or down first",
       [](TPixelChart& C, TFastLineSeries* S) {
         // Inversion only changes the order of the two legs: the row changes at column 10 first,
         // then the line runs across at row 30.
         S->SetStairs(true);
         S->SetInvertedStairs(true);
         S->AddXY(10, C.Y(10));
         S->AddXY(20, C.Y(30));
       },
       {"10,10-10,30", "10,30-20,30"}},
      {"one polyline with flAll",
       [](TPixelChart& C, TFastLineSeries* S) {
         // The points go out as a single polyline call, which is not counted as a segment, hence
         // the empty list. OnePolylineCallWithFlAll checks the call itself.
         S->SetDrawStyle(flAll);
         S->AddXY(10, C.Y(10));
         S->AddXY(20, C.Y(30));
         S->AddXY(30, C.Y(15));
       },
       {}},
  };
  for (const TDrawCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // A fresh chart and series for each case keep settings such as stairs or null treatment from
    // carrying over into the next.
    TPixelChart C;
    TFastLineSeries* S = AddLine(C);
    Case.Build(C, S);
    EXPECT_EQ(C.Redraw(), Case.Expected);
  }
}

TEST(FastLineSeries, OnePolylineCallWithFlAll)
{
  TPixelChart C;
  TFastLineSeries* S = AddLine(C);
  S->SetDrawStyle(flAll);
  S->AddXY(10, C.Y(10));
  S->AddXY(20, C.Y(30));
  S->AddXY(30, C.Y(15));
  C.Redraw();
  EXPECT_TRUE(C.Canvas->Log.contains(QStringLiteral("Polyline(10 10,20 30,30 15)")))
      << C.Canvas->Log.join(' ').toStdString();
  EXPECT_TRUE(C.Segments().isEmpty());
  // Stairs cannot be one polyline: the segments come back.
  S->SetStairs(true);
  // Three points make two steps of two legs each, so four segments.
  EXPECT_EQ(C.Redraw().size(), 4);
}

TEST(FastLineSeries, TheLineStartsAtThePointBeforeTheVisibleRange)
{
  TPixelChart C;
  TFastLineSeries* S = AddLine(C);
  // Point 0 lies left of the chart: the segment into the chart is drawn
  // from it (and the one leading out on the right as well).
  S->AddXY(C.R.Left - 20, C.Y(10));
  S->AddXY(C.R.Left + 10, C.Y(20));
  S->AddXY(C.R.Right + 20, C.Y(30));
  const QStringList L = C.Redraw();
  // Stops the test here on a wrong count, because the next lines index both entries.
  ASSERT_EQ(L.size(), 2);
  EXPECT_TRUE(L[0].startsWith(QString::number(C.R.Left - 20) + QLatin1Char(',')));
  EXPECT_TRUE(L[1].endsWith(QString::number(C.R.Right + 20) + QStringLiteral(",30")));
}

TEST(FastLineSeries, ThickPensWidenTheMarginsAtTheEnds)
{
  struct Case {
    int Width, Margin;
  };
  // Above width 1 the margin equals half the width, rounded up, plus one: width 3 gives 2 + 1 = 3,
  // width 4 also gives 2 + 1 = 3, and width 5 gives 3 + 1 = 4. Width 1 needs just one pixel.
  const Case Cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Width);
    TPixelChart C;
    // The axes must be automatic so that their limits come from the data and the line really
    // reaches the edges.
    C.BottomAxis()->SetAutomatic(true);
    C.LeftAxis()->SetAutomatic(true);
    TFastLineSeries* S = AddLine(C);
    S->LinePen()->SetWidth(K.Width);
    S->AddXY(0, 10);
    S->AddXY(1, 20);
    S->AddXY(2, 15);
    int32_t L = 0, R = 0;
    S->CalcHorizMargins(L, R);
    EXPECT_EQ(L, K.Margin);
    EXPECT_EQ(R, K.Margin);
    // On automatic axes the line keeps that many pixels from every edge it
    // reaches, so a thick pen is not cut there.
    C.Redraw();
    EXPECT_EQ(S->CalcXPos(0) - C.R.Left, K.Margin);
    EXPECT_EQ(C.R.Right - S->CalcXPos(2), K.Margin);
    // Point 1 holds the highest value, 20, and so lies nearest the top; point 0 holds the lowest,
    // 10, and lies nearest the bottom.
    EXPECT_EQ(S->CalcYPos(1) - C.R.Top, K.Margin);
    EXPECT_EQ(C.R.Bottom - S->CalcYPos(0), K.Margin);
    // Data short of a fixed axis' limits need no room vertically.
    C.LeftAxis()->SetMinMax(0, 100);
    C.Redraw();
    int32_t T = 0, B = 0;
    S->CalcVerticalMargins(T, B);
    EXPECT_EQ(T, 0);
    EXPECT_EQ(B, 0);
  }
}

TEST(FastLineSeries, WithoutAutoRepaintANewPointDrawsOnlyItsSegment)
{
  TPixelChart C;
  TFastLineSeries* S = AddLine(C);
  S->AddXY(10, C.Y(10));
  S->AddXY(20, C.Y(20));
  C.Redraw();
  int AfterAdd = 0, Invalidated = 0;
  S->OnAfterAdd = [&](TChartSeries*, int32_t) { ++AfterAdd; };
  C.OnInvalidate = [&] { ++Invalidated; };
  // The linked series takes its data from S and shows whether an added point is passed on. It
  // starts with the two points already present.
  auto* Linked = new TChartSeries(&C);
  C.AddSeries(Linked);
  Linked->SetDataSource(S);
  ASSERT_EQ(Linked->Count(), 2);
  Invalidated = 0;

  S->SetAutoRepaint(false);
  // Cleared again after the switch, so that only what AddXY causes is counted.
  Invalidated = 0;
  // The log still holds the segment from the first Redraw, which would otherwise be listed beside
  // the new one.
  C.Canvas->Log.clear();
  S->AddXY(30, C.Y(50));
  // No Redraw is called: AddXY itself draws the piece from the previous point to the new one, and
  // it skips the after-add event, the invalidation and the linked series.
  EXPECT_EQ(C.Segments(), QStringList{QStringLiteral("20,20-30,50")});
  EXPECT_EQ(AfterAdd, 0);
  EXPECT_EQ(Invalidated, 0);
  EXPECT_EQ(Linked->Count(), 2);

  // With AutoRepaint the series behaves as every series does.
  S->SetAutoRepaint(true);
  Invalidated = 0;
  S->AddXY(40, C.Y(60));
  EXPECT_EQ(AfterAdd, 1);
  // Only the fact of a repaint request matters, not how many are made.
  EXPECT_GT(Invalidated, 0);
  // The point added on the quiet path never reached the linked series.
  EXPECT_EQ(Linked->Count(), 3);
  delete Linked;
}

TEST(FastLineSeries, ClicksOnPointsAndSegments)
{
  TPixelChart C;
  TFastLineSeries* S = AddLine(C);
  S->AddXY(10, C.Y(10));
  S->AddXY(50, C.Y(10));
  S->AddXY(50, C.Y(60));
  C.Redraw();
  struct Case {
    int X, Y, Tolerance;
    bool Stairs;
    int Expected;
  };
  // Expected is the index of the point hit, or of the point where the hit segment begins, and -1
  // for a miss. 50,35 lies between points 1 and 2 and gives 1. The last point begins no segment,
  // so index 2 can only come from hitting the point itself.
  const Case Cases[] = {
      {10, 10, 0, false, 0},  // on a point
      {50, 60, 0, false, 2},  // the last point
      {30, 10, 0, false, 0},  // on the first segment
      {30, 12, 0, false, -1}, // two pixels off
      {30, 12, 1, false, 0},  // within the tolerance
      {50, 35, 0, false, 1},  // on the second segment
      {200, 150, 0, false, -1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.X << ',' << K.Y);
    // All cases share one series, so both settings are written every time and a case cannot
    // inherit the tolerance of the one before.
    S->SetClickTolerance(K.Tolerance);
    S->SetStairs(K.Stairs);
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
  // Stairs: the vertical leg at the later point, then the horizontal one.
  TPixelChart D;
  TFastLineSeries* T = AddLine(D);
  T->SetStairs(true);
  T->AddXY(10, D.Y(10));
  T->AddXY(40, D.Y(50));
  D.Redraw();
  EXPECT_EQ(T->Clicked(40, 30), 0);
  EXPECT_EQ(T->Clicked(25, 10), 0);
  // 25,30 is the exact middle of the straight line from 10,10 to 40,50, so this miss proves that
  // the hit test follows the stair legs and not the diagonal.
  EXPECT_EQ(T->Clicked(25, 30), -1);
}

TEST(FastLineSeries, ALoneVisiblePointWithoutDrawAllPoints)
{
  TPixelChart C;
  TFastLineSeries* S = AddLine(C);
  S->SetDrawAllPoints(false);
  // Only point 3 lies inside the chart: the line comes from the earliest
  // point of the column before it.
  S->AddXY(C.R.Left - 30, C.Y(10));
  S->AddXY(C.R.Left - 10, C.Y(20));
  S->AddXY(C.R.Left - 10, C.Y(25));
  S->AddXY(C.R.Left + 5, C.Y(30));
  C.Redraw();
  S->CalcFirstLastVisibleIndex();
  // Points 1 and 2 share the column at Left - 10, so the range starts at the earlier one, 1. Point
  // 0 lies in a column further left and stays out.
  EXPECT_EQ(S->FirstValueIndex(), 1);
  EXPECT_EQ(S->LastValueIndex(), 3);
  // A lone point at index 0 shows nothing.
  TPixelChart D;
  TFastLineSeries* T = AddLine(D);
  T->SetDrawAllPoints(false);
  T->AddXY(D.R.Left + 5, D.Y(30));
  D.Redraw();
  T->CalcFirstLastVisibleIndex();
  // With no earlier point to draw from, the first index is -1 even though the point itself lies
  // inside the chart.
  EXPECT_EQ(T->FirstValueIndex(), -1);
}

TEST(FastLineSeries, PenAndSeriesColourAreOne)
{
  TImageChart C;
  auto* S = new TFastLineSeries(&C);
  // The pen has no colour of its own until the series joins a chart; from then on it reads the
  // same as the series colour.
  EXPECT_EQ(S->LinePen()->Color(), clDefault);
  EXPECT_EQ(S->LinePen()->EndStyle(), esFlat);
  C.AddSeries(S);
  EXPECT_EQ(S->LinePen()->Color(), S->SeriesColor());
  S->SetSeriesColor(0x123456);
  EXPECT_EQ(S->LinePen()->Color(), TColor(0x123456));
  TZuzPen P;
  P.SetColor(0x00AA00);
  P.SetWidth(2);
  // The link works in the other direction too: taking over a pen changes the series colour, along
  // with the pen's other properties such as the width.
  S->SetPen(&P);
  EXPECT_EQ(S->SeriesColor(), TColor(0x00AA00));
  EXPECT_EQ(S->LinePen()->Width(), 2);
}

TEST(FastLineSeries, AssignCopiesTheSwitches)
{
  TFastLineSeries A(nullptr), B(nullptr);
  A.SetAutoRepaint(false);
  A.SetClickTolerance(3);
  A.SetDrawAllPoints(false);
  A.SetDrawAllPointsStyle(daMinMax);
  A.SetDrawStyle(flAll);
  A.SetFastPen(true);
  A.SetIgnoreNulls(false);
  A.SetInvertedStairs(true);
  A.SetStairs(true);
  B.Assign(&A);
  EXPECT_FALSE(B.AutoRepaint());
  EXPECT_EQ(B.ClickTolerance(), 3);
  EXPECT_FALSE(B.DrawAllPoints());
  EXPECT_EQ(B.DrawAllPointsStyle(), daMinMax);
  EXPECT_EQ(B.DrawStyle(), flAll);
  EXPECT_TRUE(B.FastPen());
  EXPECT_FALSE(B.IgnoreNulls());
  EXPECT_TRUE(B.InvertedStairs());
  EXPECT_TRUE(B.Stairs());
  // The names are easy to mix up: IgnoreNulls being false goes together with tnIgnore, the mode
  // that draws nulls at their stored values.
  EXPECT_EQ(B.TreatNulls(), tnIgnore);
}

TEST(FastLineSeries, GalleryEntriesAndRegistration)
{
  TFastLineSeries S(nullptr);
  QStringList Names;
  S.CreateSubGallery([&](const String& N) { Names << N; });
  EXPECT_EQ(Names, (QStringList{ZuzMsg_Normal, ZuzMsg_Marks, ZuzMsg_Dotted, ZuzMsg_Stairs}));
  TFastLineSeries Preview(nullptr);
  // The index follows the order of the names listed above, counted from zero: 2 is the dotted
  // variant and 3 the stairs. Reordering the names means changing these indexes as well.
  S.SetSubGallery(&Preview, 2);
  EXPECT_TRUE(Preview.LinePen()->SmallDots());
  S.SetSubGallery(&Preview, 3);
  EXPECT_TRUE(Preview.Stairs());

  RegisterZuzStandardSeries();
  // The second call is deliberate: registering again must not add a duplicate, which the entry
  // count below confirms.
  RegisterZuzStandardSeries();
  const TZuzSeriesType* T = ZuzSeriesTypes().Find(ClassInfoFor<TFastLineSeries>());
  ASSERT_NE(T, nullptr);
  // Compares addresses, so the entry has to refer to the message variable itself; a copy with
  // equal text would fail.
  EXPECT_EQ(T->Description, &ZuzMsg_GalleryFastLine);
  EXPECT_EQ(T->GalleryPage, &ZuzMsg_GalleryStandard);
  EXPECT_EQ(T->NumGallerySeries, 2);
  int Entries = 0;
  for (int I = 0; I < ZuzSeriesTypes().Count(); ++I)
    Entries += ZuzSeriesTypes().Items(I)->SeriesClass == ClassInfoFor<TFastLineSeries>();
  EXPECT_EQ(Entries, 1);
  EXPECT_EQ(GetGallerySeriesName(&S), ZuzMsg_GalleryFastLine);
  // Looking up by class name yields the class, whereas looking up by class, as above, yields the
  // registry entry.
  EXPECT_EQ(ZuzSeriesTypes().Find(QStringLiteral("TFastLineSeries")), ClassInfoFor<TFastLineSeries>());
}

TEST(FastLineSeries, TheStandardPageListsItsKindsInOrder)
{
  RegisterZuzStandardSeries();
  const struct {
    const char* Class;
    const String* Description;
    int32_t Series;
  } Rows[] = {
      {"TLineSeries", &ZuzMsg_GalleryLine, 2},           {"TBarSeries", &ZuzMsg_GalleryBar, 2},
      {"THorizBarSeries", &ZuzMsg_GalleryHorizBar, 2},   {"TAreaSeries", &ZuzMsg_GalleryArea, 2},
      {"TPointSeries", &ZuzMsg_GalleryPoint, 2},         {"TPieSeries", &ZuzMsg_GalleryPie, 1},
      {"TFastLineSeries", &ZuzMsg_GalleryFastLine, 2},   {"THorizLineSeries", &ZuzMsg_GalleryHorizLine, 1},
      {"THorizAreaSeries", &ZuzMsg_GalleryHorizArea, 1},
  };
  int32_t Previous = -1;
  for (const auto& R : Rows) {
    int32_t At = -1;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count() && At < 0; ++I) {
      const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
      // Entries with a function class are passed over, since one could name the same series class
      // and be mistaken for the plain kind.
      if (!T->FunctionClass && T->SeriesClass && T->SeriesClass->ClassName() == QString::fromLatin1(R.Class))
        At = I;
    }
    ASSERT_GE(At, 0) << R.Class;
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(At);
    // Only the relative order is fixed: each kind must come after the previous row's, but other
    // entries may stand between them.
    EXPECT_GT(At, Previous) << R.Class;
    EXPECT_EQ(T->Description, R.Description) << R.Class;
    EXPECT_EQ(T->GalleryPage, &ZuzMsg_GalleryStandard) << R.Class;
    EXPECT_EQ(T->NumGallerySeries, R.Series) << R.Class;
    Previous = At;
  }
}

TEST(FastLineSeries, NoHoverHighlightByDefault)
{
  TPixelChart C;
  TFastLineSeries* S = AddLine(C);
  // The chart's own hover is switched on and the series is given a cursor, to show that neither
  // turns on the highlight of a fast line.
  C.Hover()->SetVisible(true);
  S->SetCursor(2020);
  S->AddXY(0, 0);
  S->AddXY(10, 10);
  EXPECT_FALSE(S->Selected()->Hover()->Visible());
  // Not written to a chart file either: hidden is the default.
  EXPECT_FALSE(S->Selected()->Hover()->IsVisibleStored());
  EXPECT_FALSE(S->HoverEnabled());
}
