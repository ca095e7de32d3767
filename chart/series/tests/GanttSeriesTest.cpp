// The Gantt series on a chart whose values are its pixels: bars from start
// to end (also reversed), the connector to the next task and when it is
// left out, clicks on a bar, the axis extent, the mark over the bar and the
// sample tasks.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/GanttSeries.h"
#include "rtl/RtlMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Task 0 ends at 100 on row 50; task 1 starts at 160 on row 120; task 0's
// next task is Next.
TGanttSeries* TwoTasks(TPixelChart& C, double Next)
{
  auto* S = Add<TGanttSeries>(C);
  S->AddGantt(40, 100, C.Y(50));
  S->AddGantt(160, 220, C.Y(120));
  S->NextTask()->SetValue(0, Next);
  return S;
}
} // namespace

TEST(GanttSeries, ANewTaskHasNoNextTask)
{
  TPixelChart C;
  auto* S = Add<TGanttSeries>(C);
  EXPECT_EQ(S->AddGantt(10, 20, 1, QStringLiteral("a")), 0);
  EXPECT_EQ(S->AddGanttColor(30, 50, 2, QStringLiteral("b"), clRed), 1);
  EXPECT_EQ(S->NextTask()->GetValue(0), -1);
  EXPECT_EQ(S->NextTask()->GetValue(1), -1);
  EXPECT_EQ(S->EndValues()->GetValue(1), 50);
  EXPECT_EQ(S->StartValues(), S->XValues());
  EXPECT_TRUE(S->StartValues()->DateTime());
  EXPECT_TRUE(S->EndValues()->DateTime());
  EXPECT_EQ(S->ValueColor(1), clRed);
}

TEST(GanttSeries, ConnectorToTheNextTask)
{
  struct TCase {
    const char* Name;
    double Next;
    bool PenVisible;
    QStringList Segments;
  };
  const TCase Cases[] = {
      {"joined", 1, true, {"100,50-130,50", "130,50-130,120", "130,120-160,120"}},
      {"no next task", -1, true, {}},
      {"next task out of range", 2, true, {}},
      {"pen hidden", 1, false, {}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TGanttSeries* S = TwoTasks(C, K.Next);
    S->ConnectingPen()->SetVisible(K.PenVisible);
    EXPECT_EQ(C.Redraw(), K.Segments);
  }
}

TEST(GanttSeries, TheCalloutHeadTouchesTheNextTasksStart)
{
  // Task 1 starts at column 160 on row 120: a right-pointing head of the
  // callout's own size ends there, when the callout or its arrow shows.
  enum TCallout { None, Shown, ArrowOnly, Hidden };
  struct TCase {
    const char* Name;
    TCallout Callout;
    bool Drawn;
  };
  const TCase Cases[] = {
      {"never made", None, false},
      {"visible", Shown, true},
      {"only its arrow visible", ArrowOnly, true},
      {"hidden", Hidden, false},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TGanttSeries* S = TwoTasks(C, 1);
    if (K.Callout != None) {
      S->Callout()->SetHorizSize(6);
      S->Callout()->SetVertSize(6);
      S->Callout()->SetVisible(K.Callout == Shown);
      S->Callout()->Arrow()->SetVisible(K.Callout == ArrowOnly);
    }
    C.Redraw();
    const QStringList Heads = C.Canvas->Calls(QStringLiteral("Polygon"));
    if (K.Drawn) {
      // The head's point first, on the next task's start; its back
      // about twice its size to the left.
      ASSERT_EQ(Heads.size(), 1);
      EXPECT_TRUE(Heads[0].startsWith(QStringLiteral("Polygon(160 120,14"))) << Heads[0].toStdString();
    } else
      EXPECT_EQ(Heads, QStringList{});
  }
}

TEST(GanttSeries, TheGalleryPreviewShowsCalloutsOnFlatBars)
{
  TPixelChart C;
  auto* S = Add<TGanttSeries>(C);
  S->SetColorEachPoint(false);
  S->PrepareForGallery();
  EXPECT_TRUE(S->ColorEachPoint());
  EXPECT_EQ(S->Pointer()->VertSize(), 3);
  EXPECT_TRUE(S->Pointer()->Gradient()->Visible());
  ASSERT_NE(S->CalloutIfAny(), nullptr);
  EXPECT_TRUE(S->CalloutIfAny()->Visible());
}

TEST(GanttSeries, ANextTaskEqualToTheCountDrawsNoConnector)
{
  TPixelChart C;
  auto* S = Add<TGanttSeries>(C);
  for (int I = 0; I < 5; ++I)
    S->AddGantt(10 + 40 * I, 40 + 40 * I, C.Y(20 + 20 * I));
  S->NextTask()->SetValue(2, 5);
  EXPECT_EQ(C.Redraw(), QStringList{});
}

TEST(GanttSeries, AReversedTaskDrawsTheSameBar)
{
  QStringList Bars[2];
  for (int Reversed = 0; Reversed < 2; ++Reversed) {
    TPixelChart C;
    C.Redraw();
    const qsizetype Own = C.Canvas->Calls(QStringLiteral("Rectangle")).size();
    auto* S = Add<TGanttSeries>(C);
    if (Reversed)
      S->AddGantt(200, 100, C.Y(80));
    else
      S->AddGantt(100, 200, C.Y(80));
    C.Redraw();
    Bars[Reversed] = C.Canvas->Calls(QStringLiteral("Rectangle")).mid(Own);
  }
  ASSERT_EQ(Bars[0].size(), 1);
  EXPECT_EQ(Bars[1], Bars[0]);
  // From start to end, twice the half height tall.
  EXPECT_EQ(Bars[0][0], QStringLiteral("Rectangle(100,76,201,85)"));
}

TEST(GanttSeries, ClicksOnTheBar)
{
  TPixelChart C;
  auto* S = Add<TGanttSeries>(C);
  S->Pointer()->SetVertSize(4);
  S->AddGantt(100, 200, C.Y(80));
  S->AddGantt(260, 220, C.Y(150));
  C.Redraw();
  struct TCase {
    TPoint P;
    int32_t Expected;
  };
  const TCase Cases[] = {
      {{150, 80}, 0}, {{150, 77}, 0}, {{150, 76}, -1}, {{150, 83}, 0},  {{150, 84}, -1},  {{100, 80}, 0},
      {{200, 80}, 0}, {{99, 80}, -1}, {{201, 80}, -1}, {{240, 150}, 1}, {{219, 150}, -1}, // the reversed task, from its
                                                                                          // end to its start
  };
  for (const TCase& K : Cases)
    EXPECT_EQ(S->Clicked(K.P.X, K.P.Y), K.Expected) << K.P.X << "," << K.P.Y;
}

TEST(GanttSeries, TheAxisHoldsTheLastEnd)
{
  TPixelChart C;
  auto* S = Add<TGanttSeries>(C);
  S->AddGantt(0, 10, 1);
  S->AddGantt(2, 30, 2);
  EXPECT_EQ(S->MaxXValue(), 30);
  EXPECT_EQ(S->MinXValue(), 0);
  int32_t Top = 0, Bottom = 0;
  S->Pointer()->SetVertSize(6);
  S->CalcVerticalMargins(Top, Bottom);
  EXPECT_GE(Top, 6);
  EXPECT_GE(Bottom, 6);
}

TEST(GanttSeries, TheMarkMovesByHalfTheBar)
{
  // The mark of a bar 100 pixels long against that of a bar without length.
  QStringList Texts[2];
  for (int Long = 0; Long < 2; ++Long) {
    TPixelChart C;
    auto* S = Add<TGanttSeries>(C);
    S->AddGantt(100, Long ? 200 : 100, C.Y(80), QStringLiteral("Survey"));
    S->Marks()->SetVisible(true);
    C.Redraw();
    Texts[Long] = C.Canvas->Calls(QStringLiteral("TextOut"));
    ASSERT_EQ(Texts[Long].size(), 1);
  }
  const auto At = [](const QString& Call) {
    const QStringList Args = Call.mid(8).split(QLatin1Char(','));
    return TPoint{Args[0].toInt(), Args[1].toInt()};
  };
  EXPECT_EQ(At(Texts[1][0]).X - At(Texts[0][0]).X, 50);
  EXPECT_EQ(At(Texts[1][0]).Y, At(Texts[0][0]).Y);
}

// The sample tasks are sorted by their starts once they are in, and a task
// may start before one added earlier: every link must still name the task it
// was made for. The labels tell the order the tasks were added in, so the links are
// worked out again from the tasks as added: after each task, the first
// earlier one still without a next task that ends before it starts gets it.
// Many seeds make sure tasks change places in the sort.
TEST(GanttSeries, SampleTasksLinkTheTasksTheyName)
{
  static const QStringList Added = {"Design",  "Prototyping", "Development", "Sales",       "Marketing",
                                    "Testing", "Manufac.",    "Debugging",   "New Version", "Banking"};
  int32_t Reordered = 0;
  for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
    SCOPED_TRACE(Seed);
    SetRandSeed(Seed);
    TPixelChart C;
    auto* S = Add<TGanttSeries>(C);
    S->FillSampleValues(10);
    ASSERT_EQ(S->Count(), 10);
    struct TTask {
      double Start, End;
      int32_t Next = -1; // the task (in the order added) it links to
    };
    std::vector<TTask> Tasks(10);
    std::vector<int32_t> AtIndex(10); // task added as which, by index
    for (int32_t I = 0; I < 10; ++I) {
      AtIndex[I] = static_cast<int32_t>(Added.indexOf(S->Labels()->GetLabel(I)));
      ASSERT_GE(AtIndex[I], 0);
      Tasks[AtIndex[I]] = {S->XValue(I), S->EndValues()->GetValue(I)};
      EXPECT_EQ(S->YValue(I), I) << "rows follow the sorted tasks";
      Reordered += AtIndex[I] != I ? 1 : 0;
    }
    for (int32_t K = 1; K < 10; ++K)
      for (int32_t J = 0; J < K; ++J)
        if (Tasks[J].Next == -1 && Tasks[J].End < Tasks[K].Start) {
          Tasks[J].Next = K;
          break;
        }
    for (int32_t I = 0; I < 10; ++I) {
      const int32_t N = static_cast<int32_t>(S->NextTask()->GetValue(I));
      const int32_t Expected = Tasks[AtIndex[I]].Next;
      if (Expected == -1)
        EXPECT_EQ(N, -1) << "index " << I;
      else {
        ASSERT_TRUE(N >= 0 && N < 10) << N;
        EXPECT_EQ(AtIndex[N], Expected) << "index " << I;
      }
    }
  }
  EXPECT_GT(Reordered, 0);
}

TEST(GanttSeries, CopiesItsConnectorAndCallout)
{
  TPixelChart C;
  auto* A = Add<TGanttSeries>(C);
  A->ConnectingPen()->SetColor(clRed);
  A->Callout()->SetVisible(true);
  auto* B = Add<TGanttSeries>(C);
  B->AssignFormatting(A);
  EXPECT_EQ(B->ConnectingPen()->Color(), clRed);
  ASSERT_NE(B->CalloutIfAny(), nullptr);
  EXPECT_TRUE(B->CalloutIfAny()->Visible());
  auto* D = Add<TGanttSeries>(C);
  B->AssignFormatting(D);
  EXPECT_EQ(B->CalloutIfAny(), nullptr);
  EXPECT_TRUE(A->IsValidSourceOf(B));
}
