// Sorting a series by its lists and by label, sample values, copying one
// series onto another, and series groups (names, activity, look-up, their
// members stored as series indexes, members leaving with the chart's
// series, groups told of as they leave).
#include "CoreTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzSelected.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Reads the labels in the present point order, so one list comparison checks a whole sort.
QStringList LabelsOf(const TChartSeries& S)
{
  QStringList L;
  for (int32_t I = 0; I < S.Count(); ++I)
    L << S.XLabel(I);
  return L;
}

// Builds a series whose Y value is each point's original index, which lets a test trace a point
// after sorting. X goes up in tens, so renumbered positions 0, 1, 2 can be told from the first
// ones. The chart is the owner of the series.
TChartSeries* Labelled(TCustomAxisPanel& C, const QStringList& Labels)
{
  auto* S = new TChartSeries(&C);
  C.AddSeries(S);
  for (int I = 0; I < Labels.size(); ++I)
    S->AddXY(10 * I, I, Labels[I]);
  return S;
}

} // namespace

TEST(SeriesSort, ByLabelsCarriesEveryValueAndRenumbersThePositions)
{
  // Sorted is the expected order of the labels. Duplicates and empty labels are included, and the
  // empty ones come first when ascending.
  const struct {
    QStringList Labels;
    TChartListOrder Order;
    bool CaseSensitive;
    QStringList Sorted;
  } Cases[] = {
      {{"b", "a", "c"}, loAscending, false, {"a", "b", "c"}},
      {{"b", "a", "c"}, loDescending, false, {"c", "b", "a"}},
      // Plain ordinal order: capitals first.
      {{"b", "B", "a", "A"}, loAscending, false, {"A", "B", "a", "b"}},
      // The case-sensitive list compares lower case first, case only breaking
      // ties.
      {{"b", "B", "a", "A"}, loAscending, true, {"A", "a", "B", "b"}},
      {{"x", "", "x", "y", ""}, loAscending, false, {"", "", "x", "x", "y"}},
      {{"b", "a"}, loNone, false, {"b", "a"}},
  };
  for (const auto& K : Cases) {
    TImageChart C;
    TChartSeries* S = Labelled(C, K.Labels);
    // This must come before the sort, because the label list's setting decides how the labels
    // compare.
    S->Labels()->SetCaseSensitive(K.CaseSensitive);
    S->SortByLabels(K.Order);
    EXPECT_EQ(LabelsOf(*S), K.Sorted) << K.Labels.join(',').toStdString();
    // Each point kept its own value and the positions run 0, 1, 2 ...
    for (int32_t I = 0; I < S->Count(); ++I) {
      // The Y value leads back to the label the point started with. For b, a, c ascending, point 0
      // has Y 1, and label 1 of the input is "a".
      EXPECT_EQ(K.Labels[static_cast<int>(S->YValue(I))], S->XLabel(I));
      // loNone leaves the series untouched, so its positions are still 0 and 10 and the check does
      // not apply.
      if (K.Order != loNone) {
        EXPECT_EQ(S->XValue(I), I);
      }
    }
  }
}

TEST(SeriesSort, LabelComparisonIsAStrictWeakOrder)
{
  TImageChart C;
  // The eleven labels mix an empty one, pairs differing in case, one that begins another, and a
  // letter outside ASCII.
  TChartSeries* S = Labelled(C, {"", "a", "A", "b", "B", "ab", "aB", "Ab", "\u00e9", "E", "e"});
  for (bool CaseSensitive : {false, true}) {
    S->Labels()->SetCaseSensitive(CaseSensitive);
    for (TChartListOrder Order : {loAscending, loDescending}) {
      // Less and Equiv are built from the sign of the comparison alone, in the way a sort would
      // use it. If the laws below failed, the outcome of a sort could depend on the order in which
      // the points came.
      const auto Less = [&](int32_t A, int32_t B) { return S->CompareLabelIndex(A, B, Order) < 0; };
      const auto Equiv = [&](int32_t A, int32_t B) { return !Less(A, B) && !Less(B, A); };
      const int32_t N = S->Count();
      for (int32_t A = 0; A < N; ++A) {
        EXPECT_FALSE(Less(A, A));
        for (int32_t B = 0; B < N; ++B) {
          // Swapping the two points must give the exact negative, so equal labels have to compare
          // as 0 in both directions.
          EXPECT_EQ(S->CompareLabelIndex(A, B, Order), -S->CompareLabelIndex(B, A, Order));
          // Every triple is tried, 11 x 11 x 11 = 1331 for each setting and order, since a break
          // in transitivity may show with just one combination.
          for (int32_t D = 0; D < N; ++D) {
            if (Less(A, B) && Less(B, D)) {
              EXPECT_TRUE(Less(A, D));
            }
            if (Equiv(A, B) && Equiv(B, D)) {
              EXPECT_TRUE(Equiv(A, D));
            }
          }
        }
      }
    }
  }
}

TEST(SeriesSort, CheckOrderSortsByTheOrderedLists)
{
  TImageChart C;
  auto* S = new TChartSeries(&C);
  C.AddSeries(S);
  // Order is off while the points are added, so they stay at 5, 1, 3 and CheckOrder has something
  // to sort.
  S->XValues()->SetOrder(loNone);
  S->AddXY(5, 3, QStringLiteral("c"));
  S->AddXY(1, 1, QStringLiteral("a"));
  S->AddXY(3, 2, QStringLiteral("b"));
  // By the positions.
  S->XValues()->SetOrder(loAscending);
  // Each label travels with its point: c, a, b at 5, 1, 3 become a, b, c at 1, 3, 5.
  S->CheckOrder();
  EXPECT_EQ(Xs(*S), (std::vector<double>{1, 3, 5}));
  EXPECT_EQ(LabelsOf(*S), (QStringList{"a", "b", "c"}));
  // By the values, descending: the positions are renumbered.
  S->XValues()->SetOrder(loNone);
  // The order of the positions was switched off first, so the values alone decide. They go from 1,
  // 2, 3 to 3, 2, 1, while the old positions 1, 3, 5 are replaced by 0, 1, 2 and not carried
  // along.
  S->YValues()->SetOrder(loDescending);
  S->CheckOrder();
  EXPECT_EQ(Ys(*S), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(Xs(*S), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(LabelsOf(*S), (QStringList{"c", "b", "a"}));
}

TEST(SeriesSampleValues, ARandomWalkThatNeverGoesNegative)
{
  TImageChart C;
  auto* S = new TChartSeries(&C);
  C.AddSeries(S);
  // One existing point and the manual flag are put in place so that the test can see the filling
  // replace the first and clear the second.
  S->AddXY(1, 1);
  S->ManualData = true;
  // A count of 0 asks for the series' own number of samples, which is 25 for a plain series.
  S->FillSampleValues(0);
  ASSERT_EQ(S->Count(), 25);
  EXPECT_FALSE(S->ManualData);
  for (int32_t I = 0; I < S->Count(); ++I)
    EXPECT_GE(S->YValue(I), 0);
  // Positions in even steps, in order.
  for (int32_t I = 1; I < S->Count(); ++I)
    EXPECT_GT(S->XValue(I), S->XValue(I - 1));
  // This changes the number used when the call names none; an explicit count, as in the last call,
  // still wins.
  S->INumSampleValues = 7;
  S->FillSampleValues();
  EXPECT_EQ(S->Count(), 7);
  S->FillSampleValues(3);
  EXPECT_EQ(S->Count(), 3);
}

TEST(SeriesSampleValues, GalleryPreviewsTakeFourValuesAndThePaletteColours)
{
  TImageChart C;
  auto* First = new TChartSeries(&C);
  auto* Second = new TChartSeries(&C);
  // The order in the list gives the two series the indexes 0 and 1, on which their preview colours
  // depend.
  C.AddSeries({First, Second});
  First->PrepareForGallery();
  Second->PrepareForGallery();
  EXPECT_EQ(First->Count(), 4);
  EXPECT_TRUE(First->ColorEachPoint());
  EXPECT_FALSE(First->Marks()->Visible());
  // The interval is set to 2 even though the marks themselves are hidden.
  EXPECT_EQ(First->Marks()->DrawEvery(), 2);
  EXPECT_EQ(First->SeriesColor(), C.GetDefaultColor(0));
  // The second series takes palette entry 3 and not 1.
  EXPECT_EQ(Second->SeriesColor(), C.GetDefaultColor(3));
}

TEST(SeriesCopy, ManualPointsAreCopiedAndASourceIsShared)
{
  TImageChart C;
  auto* Manual = new TChartSeries(&C);
  C.AddSeries(Manual);
  Manual->AddXY(1, 10, QStringLiteral("one"));
  Manual->AddXY(2, 20);
  Manual->SetValueFormat(QStringLiteral("0.0"));
  Manual->Marks()->SetVisible(true);
  auto* Copy = new TChartSeries(&C);
  C.AddSeries(Copy);
  // Manual has no data source, so its points themselves are copied, along with the format and the
  // visible marks, and the copy counts as holding manual data.
  Copy->Assign(Manual);
  EXPECT_EQ(Xs(*Copy), (std::vector<double>{1, 2}));
  EXPECT_EQ(Copy->XLabel(0), QStringLiteral("one"));
  EXPECT_EQ(Copy->ValueFormat(), QStringLiteral("0.0"));
  EXPECT_TRUE(Copy->Marks()->Visible());
  EXPECT_TRUE(Copy->ManualData);

  auto* Fed = new TChartSeries(&C);
  C.AddSeries(Fed);
  Fed->SetDataSource(Manual);
  auto* Second = new TChartSeries(&C);
  C.AddSeries(Second);
  // Fed reads from Manual, so Second is linked to Manual directly and not to Fed, and has its
  // points at once.
  Second->Assign(Fed);
  EXPECT_EQ(Second->DataSource(), Manual);
  EXPECT_EQ(Ys(*Second), (std::vector<double>{10, 20}));
  // It follows its source from then on.
  Manual->AddXY(3, 30);
  // No call on Second is needed: the point added to Manual reaches it through the link.
  EXPECT_EQ(Second->Count(), 3);
}

// The look of a series without its data: every setting of the list, each
// copied on its own (a theme's template and a clone rely on it).
TEST(SeriesCopy, FormattingCopiesEverySettingOfItsList)
{
  // Set changes one setting on the source, and Copied tells whether a series has that setting.
  // Each row is independent, so a new setting needs only a new row.
  struct Case {
    const char* Name;
    std::function<void(TChartSeries& Source)> Set;
    std::function<bool(TChartSeries& Target)> Copied;
  };
  const Case Cases[] = {
      {"legend switch", [](auto& S) { S.SetShowInLegend(false); }, [](auto& T) { return !T.ShowInLegend(); }},
      {"brush", [](auto& S) { S.Brush()->SetStyle(bsCross); }, [](auto& T) { return T.Brush()->Style() == bsCross; }},
      {"pen", [](auto& S) { S.Pen()->SetWidth(5); }, [](auto& T) { return T.Pen()->Width() == 5; }},
      {"colour", [](auto& S) { S.SetSeriesColor(clOlive); }, [](auto& T) { return T.SeriesColor() == clOlive; }},
      {"marks' look", [](auto& S) { S.Marks()->Font()->SetSize(17); },
       [](auto& T) { return T.Marks()->Font()->Size() == 17; }},
      {"value format", [](auto& S) { S.SetValueFormat(QStringLiteral("0.0")); },
       [](auto& T) { return T.ValueFormat() == QStringLiteral("0.0"); }},
      {"percent format", [](auto& S) { S.SetPercentFormat(QStringLiteral("0 %")); },
       [](auto& T) { return T.PercentFormat() == QStringLiteral("0 %"); }},
      {"horizontal axis", [](auto& S) { S.SetHorizAxis(aTopAxis); },
       [](auto& T) { return T.HorizAxis() == aTopAxis && T.GetHorizAxis() == T.ParentChart()->TopAxis(); }},
      {"vertical axis", [](auto& S) { S.SetVertAxis(aRightAxis); }, [](auto& T) { return T.VertAxis() == aRightAxis; }},
      {"custom vertical axis", [](auto& S) { S.SetCustomVertAxis(S.ParentChart()->CustomAxes()->Get(0)); },
       [](auto& T) { return T.CustomVertAxis() == T.ParentChart()->CustomAxes()->Get(0); }},
      {"cursor", [](auto& S) { S.SetCursor(-21); }, [](auto& T) { return T.Cursor() == -21; }},
      {"depth", [](auto& S) { S.SetDepth(12); }, [](auto& T) { return T.Depth() == 12; }},
      {"selection formats",
       [](auto& S) {
         // Two things are changed, the switch and a pen nested one level down, so that a copy of
         // the outer object alone would be noticed.
         S.Selected()->SetVisible(true);
         S.Selected()->Hover()->Pen()->SetColor(clFuchsia);
       },
       [](auto& T) {
         // Copied also runs on a target whose selection formats were never asked for, so the
         // pointer has to be tested before it is used.
         return T.SelectedIfAny() && T.SelectedIfAny()->Visible() &&
                T.SelectedIfAny()->Hover()->Pen()->Color() == clFuchsia;
       }},
      {"transparency", [](auto& S) { S.SetTransparency(40); }, [](auto& T) { return T.Transparency() == 40; }},
      {"null points", [](auto& S) { S.SetTreatNulls(tnSkip); }, [](auto& T) { return T.TreatNulls() == tnSkip; }},
  };
  // Each row runs once for either way of copying, on a new chart, so no setting is left over from
  // another row.
  for (const Case& K : Cases)
    for (const bool ByAssign : {false, true}) {
      SCOPED_TRACE(std::string(K.Name) + (ByAssign ? ", by Assign" : ", by AssignFormatting"));
      TImageChart C;
      // The custom axis row fetches axis 0 on both series, so one must exist before Set or Copied
      // is called.
      C.CustomAxes()->Add();
      auto* Source = new TChartSeries(&C);
      auto* Target = new TChartSeries(&C);
      C.AddSeries({Source, Target});
      // The target shows its marks and the source does not. That makes the two ways differ:
      // AssignFormatting leaves them visible, Assign hides them.
      Target->Marks()->SetVisible(true);
      // A target that had the setting from the start would pass the later check without anything
      // being copied.
      ASSERT_FALSE(K.Copied(*Target));
      K.Set(*Source);
      if (ByAssign)
        Target->Assign(Source);
      else
        Target->AssignFormatting(Source);
      EXPECT_TRUE(K.Copied(*Target));
      // Whether the marks show is the target's own (Assign takes the source's).
      EXPECT_EQ(Target->Marks()->Visible(), !ByAssign);
    }
  // A source without selection formats leaves a new one's (the target's
  // stays where it is: an editor may show it).
  TImageChart C;
  auto* Source = new TChartSeries(&C);
  auto* Target = new TChartSeries(&C);
  C.AddSeries({Source, Target});
  Target->Selected()->SetVisible(true);
  // The address is kept to show that the object is reset in place: after the copy it is the same
  // one, but no longer visible. Replacing it would leave whoever shows it with a dead pointer.
  TZuzSelected* Shown = Target->Selected();
  Target->AssignFormatting(Source);
  EXPECT_EQ(Target->SelectedIfAny(), Shown);
  EXPECT_FALSE(Shown->Visible());
}

TEST(SeriesCopy, ASeriesCannotFeedItself)
{
  TImageChart C;
  auto* A = new TChartSeries(&C);
  auto* B = new TChartSeries(&C);
  C.AddSeries({A, B});
  // A series is refused as its own source, and so is a loop through another: once B reads A, A may
  // not read B.
  EXPECT_THROW(A->SetDataSource(A), ChartException);
  B->SetDataSource(A);
  EXPECT_THROW(A->SetDataSource(B), ChartException);
  // The refused calls leave no trace: A still has no source, and B keeps the one it was given.
  EXPECT_EQ(A->DataSource(), nullptr);
  EXPECT_EQ(B->DataSource(), A);
}

TEST(SeriesGroups, NamesActivityAndLookUp)
{
  TImageChart C;
  auto* A = new TChartSeries(&C);
  auto* B = new TChartSeries(&C);
  auto* D = new TChartSeries(&C);
  C.AddSeries({A, B, D});
  // Groups added without a name are numbered from 1.
  TSeriesGroup* First = C.SeriesGroups().Add();
  TSeriesGroup* Second = C.SeriesGroups().Add();
  EXPECT_EQ(First->Name, QStringLiteral("Group1"));
  EXPECT_EQ(Second->Name, QStringLiteral("Group2"));
  EXPECT_EQ(First->Active(), gaYes); // no members
  First->Add(A);
  First->Add(B);
  First->Add(D);
  // One inactive member out of three is enough for gaSome.
  D->SetActive(false);
  EXPECT_EQ(First->Active(), gaSome);
  // Setting gaSome changes no member, as it does not say which ones should be active: A stays on
  // and D stays off.
  First->SetActive(gaSome);
  EXPECT_TRUE(A->Active());
  EXPECT_FALSE(D->Active());
  First->Hide();
  EXPECT_EQ(First->Active(), gaNo);
  // Show turns on every member, including D, which was already off before Hide; the earlier mix is
  // not restored.
  First->Show();
  EXPECT_TRUE(D->Active());

  // D is now in both groups, and Contains answers with the index of the first one holding it, 0. A
  // series in no group gives -1.
  Second->Add(D);
  EXPECT_EQ(C.SeriesGroups().Contains(B), 0);
  EXPECT_EQ(C.SeriesGroups().Contains(D), 0);
  auto* Alone = new TChartSeries(&C);
  C.AddSeries(Alone);
  EXPECT_EQ(C.SeriesGroups().Contains(Alone), -1);
  // The second argument asks for an exact match of case, so "group1" finds Group1 only without it.
  EXPECT_EQ(C.SeriesGroups().FindByName(QStringLiteral("group1"), false), First);
  EXPECT_EQ(C.SeriesGroups().FindByName(QStringLiteral("group1"), true), nullptr);
  EXPECT_EQ(C.SeriesGroups().FindByName(QStringLiteral("Group2"), true), Second);
}

TEST(SeriesGroups, MembersAreStoredAsSeriesIndexes)
{
  TImageChart C;
  auto* A = new TChartSeries(&C);
  auto* B = new TChartSeries(&C);
  auto* D = new TChartSeries(&C);
  C.AddSeries({A, B, D});
  TSeriesGroup* G = C.SeriesGroups().Add(QStringLiteral("Casts"));
  // B is left out on purpose: the stored indexes are then 0 and 2, which a plain count of the
  // members would not produce.
  G->Add(A);
  G->Add(D);
  // A group without members has to survive the round trip too.
  C.SeriesGroups().Add(QStringLiteral("Empty"));

  TBytesStream S;
  WriteComponentToStream(S, &C);
  TBytesStream Binary(S.Bytes()), TextOut;
  ObjectBinaryToText(Binary, TextOut);
  QByteArray Text = TextOut.Bytes();
  // Removing spaces and line ends makes the check independent of the text's indentation and of how
  // the list is broken over lines.
  Text.replace(" ", "").replace("\r\n", "");
  EXPECT_TRUE(Text.contains("Series=('0''2')")) << Text.toStdString();

  TImageChart Back;
  TBytesStream In(S.Bytes());
  ReadComponentFromStream(In, &Back);
  // These checks stop the test early, because the lines after them index into the series and
  // groups.
  ASSERT_EQ(Back.SeriesCount(), 3);
  ASSERT_EQ(Back.SeriesGroups().Count(), 2);
  TSeriesGroup* R = Back.SeriesGroups().Items(0);
  EXPECT_EQ(R->Name, QStringLiteral("Casts"));
  ASSERT_EQ(R->Series().Count(), 2);
  // The indexes lead to the series of the chart that was read, not to those of the chart that was
  // written.
  EXPECT_EQ(R->Series()[0], Back.GetSeries(0));
  EXPECT_EQ(R->Series()[1], Back.GetSeries(2));
  EXPECT_EQ(Back.SeriesGroups().Items(1)->Series().Count(), 0);
}

// A group must not keep a series the chart no longer has: the editor's
// group rows and the group-style legend read the members, and a freed
// member would be read after it is gone.
TEST(SeriesGroups, ASeriesLeavingTheChartLeavesEveryGroup)
{
  // Leave takes the series out of its chart in one particular way; Other is used only by the case
  // that moves it.
  struct TCase {
    const char* Way;
    std::function<void(TChartSeries*, TImageChart& Other)> Leave;
  };
  const TCase Cases[] = {
      {"freed", [](TChartSeries* S, TImageChart&) { delete S; }},
      {"detached", [](TChartSeries* S, TImageChart&) { S->SetParentChart(nullptr); }},
      {"moved to another chart", [](TChartSeries* S, TImageChart& Other) { S->SetParentChart(&Other); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Way);
    // Locals are destroyed in reverse order, so C goes while Other, which may hold B by then,
    // still stands.
    TImageChart Other;
    TImageChart C;
    auto* A = new TChartSeries(&C);
    auto* B = new TChartSeries(&C);
    auto* D = new TChartSeries(&C);
    C.AddSeries({A, B, D});
    TSeriesGroup* Both = C.SeriesGroups().Add(QStringLiteral("Both"));
    Both->Add(A);
    Both->Add(B);
    Both->Add(D);
    Both->Add(B); // a series may be added twice: every place goes
    TSeriesGroup* Alone = C.SeriesGroups().Add(QStringLiteral("Alone"));
    Alone->Add(B);
    TSeriesGroup* Without = C.SeriesGroups().Add(QStringLiteral("Without"));
    Without->Add(D);

    // In the first case B is freed here, so the checks that follow look only at A and D and never
    // read through B.
    Case.Leave(B, Other);
    ASSERT_EQ(C.SeriesCount(), 2);
    // Both held A, B, D, B; both places of B go, and A and D keep their order.
    ASSERT_EQ(Both->Series().Count(), 2);
    EXPECT_EQ(Both->Series()[0], A);
    EXPECT_EQ(Both->Series()[1], D);
    // The group itself stays in the collection when its last member has left.
    EXPECT_EQ(Alone->Series().Count(), 0);
    EXPECT_EQ(Alone->Active(), gaYes) << "an emptied group counts as all active";
    ASSERT_EQ(Without->Series().Count(), 1);
    EXPECT_EQ(Without->Series()[0], D);
  }
}

// A series put in another's place (its kind changed) keeps the other's
// groups, at the other's place in each, as it keeps its place in the list.
TEST(SeriesGroups, ASeriesTakingAnothersPlaceTakesItsGroups)
{
  TImageChart C;
  auto* A = new TChartSeries(&C);
  auto* Old = new TChartSeries(&C);
  auto* D = new TChartSeries(&C);
  C.AddSeries({A, Old, D});
  // Old stands in the middle here, so a replacement that merely appended New would show up as a
  // wrong order.
  TSeriesGroup* Middle = C.SeriesGroups().Add(QStringLiteral("Middle"));
  Middle->Add(A);
  Middle->Add(Old);
  Middle->Add(D);
  TSeriesGroup* Outside = C.SeriesGroups().Add(QStringLiteral("Outside"));
  Outside->Add(D);
  TSeriesGroup* Holding = C.SeriesGroups().Add(QStringLiteral("Holding"));
  auto* New = new TChartSeries(&C);
  C.AddSeries(New);
  // This group holds both series, so putting New in Old's place would list it twice unless the
  // duplicate is dropped.
  Holding->Add(New);
  Holding->Add(Old);

  // AssignSeries sets the pointer it is given to nullptr, so the address is kept for the last
  // check. It serves for comparison only and must not be read through.
  TChartSeries* Gone = Old;
  // New was fourth in the chart and ends at Old's index 1, and the count falls from 4 to 3.
  AssignSeries(Old, New);
  EXPECT_EQ(Old, nullptr);
  ASSERT_EQ(C.SeriesCount(), 3);
  EXPECT_EQ(C.GetSeries(1), New);
  ASSERT_EQ(Middle->Series().Count(), 3);
  EXPECT_EQ(Middle->Series()[0], A);
  EXPECT_EQ(Middle->Series()[1], New);
  EXPECT_EQ(Middle->Series()[2], D);
  ASSERT_EQ(Outside->Series().Count(), 1);
  EXPECT_EQ(Outside->Series()[0], D);
  ASSERT_EQ(Holding->Series().Count(), 1) << "a group already holding it holds it once";
  EXPECT_EQ(Holding->Series()[0], New);
  EXPECT_EQ(C.SeriesGroups().Contains(Gone), -1);
}

// Whoever shows the groups hears each one about to leave, once, while it is
// whole, however the program lets it go; and nullptr when all go with the
// chart.
TEST(SeriesGroups, AGroupLeavingIsToldWhileItIsWhole)
{
  // Heard lists the names in the order in which the groups are expected to leave.
  struct TCase {
    const char* Way;
    std::function<void(TSeriesGroups&)> Leave;
    QStringList Heard;
  };
  // Near has index 0 and Far index 1. Clearing lets the last group go first, so Far is heard
  // before Near, and assigning does the same with the old groups.
  const TCase Cases[] = {
      {"freed directly", [](TSeriesGroups& G) { delete G.Items(1); }, {QStringLiteral("Far")}},
      {"deleted by its collection", [](TSeriesGroups& G) { G.Delete(0); }, {QStringLiteral("Near")}},
      {"cleared", [](TSeriesGroups& G) { G.Clear(); }, {QStringLiteral("Far"), QStringLiteral("Near")}},
      {"taken out",
       [](TSeriesGroups& G) {
         // Leaving the collection is what gets reported, so deleting the group afterwards must not
         // add a second entry. Once taken out it has to be deleted by the caller.
         TSeriesGroup* Out = G.Items(0);
         Out->SetCollection(nullptr);
         delete Out;
       },
       {QStringLiteral("Near")}},
      {"assigned over",
       [](TSeriesGroups& G) {
         // Only departures are reported, so the arrival of "Deep" is not heard.
         TSeriesGroups Source(nullptr);
         Source.Add(QStringLiteral("Deep"));
         G.Assign(Source);
       },
       {QStringLiteral("Far"), QStringLiteral("Near")}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Way);
    // Heard and Key stand outside the inner block because the listener still runs while the chart
    // is being destroyed, and it writes to Heard.
    QStringList Heard;
    int32_t Key = 0;
    {
      TImageChart C;
      C.SeriesList().AddGroup(QStringLiteral("Near"));
      C.SeriesList().AddGroup(QStringLiteral("Far"));
      // Reading the name in the listener is the real test: it works only if the group has not yet
      // been torn down. A null item stands for all groups going at once, so it must be checked
      // before the cast.
      C.SeriesGroups().AddLeaveListener(&Key, [&Heard](TCollectionItem* Item) {
        Heard << (Item ? static_cast<TSeriesGroup*>(Item)->Name : QStringLiteral("(all)"));
      });
      Case.Leave(C.SeriesGroups());
      EXPECT_EQ(Heard, Case.Heard);
      // Emptied so that the last check sees only what the chart's destruction reports.
      Heard.clear();
    }
    // The single null call comes whatever the case left behind, even when the groups had been
    // cleared and none remained.
    EXPECT_EQ(Heard, QStringList{QStringLiteral("(all)")}) << "the chart's end takes the rest";
  }
}
