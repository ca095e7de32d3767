// Series data: adding, colours, labels and null points, deleting and
// clearing, update bracketing, and what the chart, the handlers and the
// linked series hear, in order.
#include "CoreTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/BackImage.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzSelected.h"
#include "platform/TypInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// The result points into a static table, so it stays valid and the caller has nothing to free.
const char* EventName(TChartSeriesEvent E)
{
  // E is used directly as the index, with no bounds check, so the strings must stay in the order
  // of the enum's values. An event numbered 8 or more would read past the end until its name is
  // added here.
  static const char* Names[] = {"seAdd",  "seRemove",       "seChangeTitle", "seChangeColor",
                                "seSwap", "seChangeActive", "seDataChanged", "seAfterRemove"};
  return Names[E];
}

// Logs the chart's series events.
class TSeriesEventLog : public IZuzEventListener {
public:
  explicit TSeriesEventLog(TLog& L) : Log(L) {}
  // Events of another kind fail the cast and leave no entry, so an expected log lists series
  // events only.
  void ZuzEvent(TZuzEvent* Event) override
  {
    if (auto* E = dynamic_cast<TZuzSeriesEvent*>(Event))
      Log.push_back(std::string("chart ") + EventName(E->Event));
  }
  // Held by reference: the log must outlive the listener, and several loggers can write to the
  // same one to give a single timeline.
  TLog& Log;
};

// A series that logs what it is told as a linked series.
class TFollower : public TChartSeries {
public:
  TFollower(TLog& L) : TChartSeries(nullptr), Log(L) {}
  void AddedValue(TChartSeries* Source, int32_t Index) override
  {
    // During AddValues the additions reported here are part of the rebuild, so they stay out of
    // the log and a rebuild reads as one entry instead of one per point. The base call below still
    // runs in both cases.
    if (!Rebuilding)
      Log.push_back("follower added " + std::to_string(Index));
    TChartSeries::AddedValue(Source, Index);
  }
  void DeletedValue(TChartSeries* Source, int32_t Index) override
  {
    // Logged before the base call, so the entry stands ahead of whatever the deletion sets off,
    // such as a chart repaint. Index is -1 when a run of points was deleted.
    Log.push_back("follower deleted " + std::to_string(Index));
    TChartSeries::DeletedValue(Source, Index);
  }
  void AddValues(TChartSeries* Source) override
  {
    // The entry is written before the base class refills the series. That refill clears the old
    // points first, which is why the expected logs show "follower rebuilt" followed by "follower
    // cleared".
    Log.push_back("follower rebuilt");
    Rebuilding = true;
    TChartSeries::AddValues(Source);
    Rebuilding = false;
  }
  void Clear() override
  {
    // Reached both when the source is cleared and from within AddValues, so this entry alone does
    // not tell the two apart; a "follower rebuilt" just before it does.
    Log.push_back("follower cleared");
    TChartSeries::Clear();
  }
  TLog& Log;
  bool Rebuilding = false;
};

// A chart with one series and one follower, every handler logging.
struct TEventFixture {
  // Declared first so that it is built before the listener, follower and designer that keep a
  // reference to it, and destroyed after the chart, whose handlers write to it.
  TLog Log;
  TImageChart Chart;
  TSeriesEventLog Listener{Log};
  // Created without an owner. Once added, the chart frees both series, so the fixture deletes one
  // only when a test has taken it out.
  TChartSeries* Series = new TChartSeries(nullptr);
  TFollower* Follower = new TFollower(Log);
  // Stands in for an open chart editor.
  struct TLogDesigner : TZuzCustomDesigner {
    TLog& Log;
    explicit TLogDesigner(TLog& L) : Log(L) {}
    void Repaint() override { Log.push_back("designer repaint"); }
  } Designer{Log};
  TEventFixture()
  {
    Chart.Designer = &Designer;
    // The series gets index 0 and the follower index 1. Both are in the chart before they are
    // linked, so changes to either one can repaint it.
    Chart.AddSeries(Series);
    Chart.AddSeries(Follower);
    Follower->SetDataSource(Series);
    Chart.AddListener(&Listener);
    // The return value decides whether the add goes ahead; returning false here would veto every
    // point.
    Series->OnBeforeAdd = [this](TChartSeries*) {
      Log.push_back("before add");
      return true;
    };
    Series->OnAfterAdd = [this](TChartSeries*, int32_t I) { Log.push_back("after add " + std::to_string(I)); };
    Series->OnClearValues = [this](TChartSeries*) { Log.push_back("cleared"); };
    // Each repaint request becomes an entry of its own, so the expected logs also fix how many
    // requests an operation makes.
    Chart.OnInvalidate = [this] { Log.push_back("repaint"); };
  }
  // A series taken out of the chart is no longer the chart's to free.
  ~TEventFixture()
  {
    // Designer is declared after Chart and is therefore destroyed before it. Clearing the pointer
    // keeps the chart from calling a designer that is gone while it is torn down.
    Chart.Designer = nullptr;
    if (Chart.IndexOfSeries(Series) < 0)
      delete Series;
  }
};

} // namespace

// A new series keeps its X values ascending, and each add returns the index where the point
// landed. X 3 goes in front of 5 and gets index 0; the second 5 goes behind its equal and gets
// index 2. The Y values move along, giving 2, 1, 3.
TEST(ChartSeries, PointsLandByXOrder)
{
  TChartSeries S(nullptr);
  EXPECT_EQ(S.AddXY(5, 1), 0);
  EXPECT_EQ(S.AddXY(3, 2), 0);
  EXPECT_EQ(S.AddXY(5, 3), 2);
  EXPECT_EQ(Xs(S), (std::vector<double>{3, 5, 5}));
  EXPECT_EQ(Ys(S), (std::vector<double>{2, 1, 3}));

  TChartSeries Arrival(nullptr);
  // The order is set before the points arrive because an add consults it to choose the place. With
  // loNone the point is appended whatever its X.
  Arrival.XValues()->SetOrder(loNone);
  for (const double X : {5, 3, 5})
    Arrival.AddXY(X, 0);
  EXPECT_EQ(Xs(Arrival), (std::vector<double>{5, 3, 5}));
}

TEST(ChartSeries, AddFormsPlaceValuesAtTheCount)
{
  TChartSeries S(nullptr);
  // Arrival order is needed here: with ascending X the last point, at X 2, would be placed ahead
  // of the one at X 7.
  S.XValues()->SetOrder(loNone);
  // The coordinate that is not given is filled with the count before the add. Add(10) gives (0,
  // 10), AddX(7) gives (7, 1) and AddY(20) gives (2, 20).
  S.Add(10);
  S.AddX(7);
  S.AddY(20);
  EXPECT_EQ(Xs(S), (std::vector<double>{0, 7, 2}));
  EXPECT_EQ(Ys(S), (std::vector<double>{10, 1, 20}));
  // Horizontal kinds count along Y.
  TChartSeries H(nullptr);
  // From here on Add puts its value into X and the running count into Y, so 10 and 11 become (10,
  // 0) and (11, 1).
  H.SetHorizontal();
  H.Add(10);
  H.Add(11);
  EXPECT_EQ(Xs(H), (std::vector<double>{10, 11}));
  EXPECT_EQ(Ys(H), (std::vector<double>{0, 1}));
  // AddArray returns how many points it added. With two arrays the shorter one sets the number, so
  // three values against two give 2. The final count is 3 + 3 + 2 = 8.
  EXPECT_EQ(S.AddArray({1, 2, 3}), 3);
  EXPECT_EQ(S.AddArray({1, 2, 3}, {4, 5}), 2);
  EXPECT_EQ(S.Count(), 8);
}

TEST(ChartSeries, AVetoedAddChangesNothing)
{
  TChartSeries S(nullptr);
  S.AddXY(1, 1, QStringLiteral("a"), clRed);
  // The new X is already staged in TempValue when the handler runs, though the point is not in the
  // list yet. That lets the handler judge it: 20 is refused, 5 is accepted.
  S.OnBeforeAdd = [](TChartSeries* Sender) { return Sender->XValues()->TempValue() < 10; };
  // A refused add returns -1 instead of an index. The label and colour that came with the point
  // must be dropped too, or those lists would run out of step with the values.
  EXPECT_EQ(S.AddXY(20, 2, QStringLiteral("b"), clBlue), -1);
  EXPECT_EQ(S.Count(), 1);
  EXPECT_EQ(S.Labels()->Count(), 1);
  // Index 1 lies past the only point; the colour lookup answers clDefault there instead of
  // failing.
  EXPECT_EQ(S.InternalColor(1), clDefault);
  // The staged values stay readable.
  EXPECT_EQ(S.YValues()->TempValue(), 2);
  // The handler is still in place, but 5 passes its test and the point lands behind X 1.
  EXPECT_EQ(S.AddXY(5, 2), 1);
}

TEST(ChartSeries, ColoursLabelsAndNullPoints)
{
  TChartSeries S(nullptr);
  S.SetSeriesColor(clGreen);
  for (int I = 0; I < 3; ++I)
    S.Add(I);
  EXPECT_EQ(S.InternalColor(0), clDefault); // no colour list yet
  // The first explicit colour starts the colour list. The three earlier points have no colour of
  // their own, so ValueColor resolves them to the series colour while InternalColor would show
  // clDefault.
  S.Add(3, QString(), clRed);
  EXPECT_EQ(S.ValueColor(0), clGreen);
  EXPECT_EQ(S.ValueColor(2), clGreen);
  EXPECT_EQ(S.ValueColor(3), clRed);
  EXPECT_EQ(S.XLabel(3), QString());
  // The first text arrives at point 4; the points before it must read as empty labels.
  S.Add(4, QStringLiteral("four"));
  EXPECT_EQ(S.XLabel(4), QStringLiteral("four"));
  EXPECT_EQ(S.XLabel(0), QString());

  // Colouring a point past the end appends null points first.
  TChartSeries T(nullptr);
  // Set before the gap is filled, because the null points appended below take this value as their
  // Y.
  T.SetDefaultNullValue(-1);
  for (int I = 0; I < 3; ++I)
    T.Add(I);
  // The series holds points 0 to 2. Points 3 to 9 are appended as null points, then point 10 as a
  // real one carrying the colour, which makes 11.
  T.SetValueColor(10, clRed);
  EXPECT_EQ(T.Count(), 11);
  for (int32_t I = 3; I < 10; ++I) {
    EXPECT_TRUE(T.IsNull(I)) << I;
    EXPECT_EQ(T.YValue(I), -1) << I;
  }
  EXPECT_FALSE(T.IsNull(10));
  EXPECT_EQ(T.ValueColor(10), clRed);

  TChartSeries N(nullptr);
  // A null point can be given by value, by label or by both coordinates, and each form still takes
  // up an index.
  N.AddNull(5.0);
  N.AddNull(QStringLiteral("gap"));
  N.AddNullXY(3, 4);
  // Three points exist, so this one gets X 3. It lands behind the null point that already has X 3,
  // which makes it index 3.
  N.Add(1);
  EXPECT_TRUE(N.IsNull(0));
  EXPECT_TRUE(N.IsNull(1));
  EXPECT_EQ(N.XLabel(1), QStringLiteral("gap"));
  EXPECT_FALSE(N.IsNull(3));
  // Passing false turns the null point back into an ordinary one; the default argument makes a
  // point null.
  N.SetNull(0, false);
  EXPECT_FALSE(N.IsNull(0));
  N.SetNull(3);
  EXPECT_TRUE(N.IsNull(3));
  // Null points keep their colour through a colour range.
  N.ColorRange(N.YValues(), 0, 10, clBlue);
  // Point 0 has the value 5 and is no longer null, so the range from 0 to 10 colours it. Point 1
  // is still null and must stay so after the call.
  EXPECT_EQ(N.ValueColor(0), clBlue);
  EXPECT_TRUE(N.IsNull(1));
}

TEST(ChartSeries, EachPointTakesAPaletteColour)
{
  TImageChart Chart;
  auto* S = new TChartSeries(nullptr);
  Chart.AddSeries(S);
  for (int I = 0; I < 3; ++I)
    S->Add(I);
  // The points were added without colours, so switching this on is enough for each to take the
  // chart's default colour of its own index.
  S->SetColorEachPoint(true);
  EXPECT_EQ(S->ValueColor(0), Chart.GetDefaultColor(0));
  EXPECT_EQ(S->ValueColor(2), Chart.GetDefaultColor(2));
  // The colours are looked up on reading, not stored with the points, so a new palette shows at
  // once. It has two entries and wraps around: point 2 takes entry 2 mod 2 = 0, red.
  Chart.ColorPalette = {clRed, clBlue};
  EXPECT_EQ(S->ValueColor(2), clRed);
}

TEST(ChartSeries, EachPointColourFollowsTheChartHoldingTheSeries)
{
  // Two charts told apart by their palettes: a point's colour comes from
  // whichever chart holds the series now, however it got there.
  TImageChart A, B;
  A.ColorPalette = {clRed, clBlue};
  B.ColorPalette = {clGreen, clYellow};
  // The points are added while the series has no chart, so nothing about a palette can have been
  // settled at that time. The caller owns the result until a chart takes it.
  const auto Make = [] {
    auto* S = new TChartSeries(nullptr);
    S->Add(1);
    S->Add(2);
    S->SetColorEachPoint(true);
    return S;
  };
  TChartSeries* S = Make();
  TChartSeries* U = Make();
  A.AddSeries(S);
  A.AddSeries(U);
  EXPECT_EQ(S->ValueColor(1), clBlue);
  // Setting the parent moves the series: it leaves A and joins B in one call, and point 1 goes
  // from A's second colour to B's second colour.
  S->SetParentChart(&B);
  EXPECT_EQ(S->ValueColor(1), clYellow);
  // Across charts the two series trade charts.
  A.ExchangeSeries(S, U);
  EXPECT_EQ(S->ValueColor(1), clBlue);
  EXPECT_EQ(U->ValueColor(1), clYellow);
  // Out of every chart it colours its points as one never added (the
  // chart it left would give green and yellow).
  B.RemoveSeries(U);
  // A reference series that stays outside every chart. It is held by a unique_ptr because no chart
  // will free it.
  const std::unique_ptr<TChartSeries> Never(Make());
  EXPECT_EQ(U->ValueColor(0), Never->ValueColor(0));
  EXPECT_EQ(U->ValueColor(1), Never->ValueColor(1));
  // Besides restoring the palette colours, this hands U back to a chart that will free it.
  B.AddSeries(U);
  EXPECT_EQ(U->ValueColor(0), clGreen);
}

TEST(ChartSeries, EventsComeInOrder)
{
  // Op is run on a fresh fixture, and Expected is the complete log it must leave, repeated
  // repaints included.
  struct Case {
    const char* Name;
    std::function<void(TEventFixture&)> Op;
    TLog Expected;
  };
  // The cases start from points at X 3, 4 and 9. Adding X 1 therefore reports index 0, and
  // deleting index 1 removes X 4. A run of two is passed on as index -1, and the follower rebuilds
  // itself instead of removing points one by one. The two cases with an empty log set what the
  // series already has, an empty title and the active state, which must not cause a repaint.
  const Case Cases[] = {
      {"add",
       [](TEventFixture& F) { F.Series->AddXY(1, 10); },
       {"before add", "after add 0", "follower added 0", "repaint", "repaint"}},
      {"delete", [](TEventFixture& F) { F.Series->Delete(1); }, {"follower deleted 1", "repaint", "repaint"}},
      {"delete a run",
       [](TEventFixture& F) { F.Series->Delete(0, 2); },
       {"follower deleted -1", "follower rebuilt", "follower cleared", "repaint", "chart seDataChanged", "repaint",
        "repaint"}},
      {"clear", [](TEventFixture& F) { F.Series->Clear(); }, {"cleared", "follower cleared", "repaint", "repaint"}},
      {"update bracket",
       [](TEventFixture& F) {
         // Inside the bracket OnBeforeAdd is still asked for each point, but OnAfterAdd and the
         // follower's single additions are held back. EndUpdate then brings the follower up to
         // date with one rebuild.
         F.Series->BeginUpdate();
         F.Series->AddXY(5, 5);
         F.Series->AddXY(6, 6);
         F.Series->EndUpdate();
       },
       {"before add", "before add", "follower rebuilt", "follower cleared", "repaint", "chart seDataChanged", "repaint",
        "chart seDataChanged", "repaint"}},
      {"title",
       [](TEventFixture& F) { F.Series->SetTitle(QStringLiteral("T")); },
       {"repaint", "chart seChangeTitle", "designer repaint"}},
      {"same title", [](TEventFixture& F) { F.Series->SetTitle(QString()); }, {}},
      {"active",
       [](TEventFixture& F) { F.Series->SetActive(false); },
       {"repaint", "chart seChangeActive", "designer repaint"}},
      {"same active", [](TEventFixture& F) { F.Series->SetActive(true); }, {}},
      {"colour",
       [](TEventFixture& F) { F.Series->SetSeriesColor(clFuchsia); },
       {"repaint", "chart seChangeColor", "designer repaint"}},
      {"remove",
       [](TEventFixture& F) { F.Chart.RemoveSeries(F.Series); },
       {"chart seRemove", "chart seAfterRemove", "repaint"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Built anew for each case, so points, links and settings changed by one operation cannot
    // reach the next.
    TEventFixture F;
    F.Series->AddXY(3, 30);
    F.Series->AddXY(4, 40);
    F.Series->AddXY(9, 90);
    // Drops the entries made by the setup adds, leaving only what the operation itself causes.
    F.Log.clear();
    C.Op(F);
    EXPECT_EQ(F.Log, C.Expected);
    // The follower holds what the series holds.
    if (F.Follower->DataSource()) {
      // Compared after every operation that leaves the link in place. It shows that the messages
      // in the log were also acted on, for example that after clearing both series are empty.
      EXPECT_EQ(Xs(*F.Follower), Xs(*F.Series));
    }
  }
}

TEST(ChartSeries, UpdatesNestAndEndInOneRefresh)
{
  TLog Log;
  TChartSeries Source(nullptr);
  TFollower Follower(Log);
  // Linking to an empty source writes nothing to the log, so it needs no clearing before the
  // checks below.
  Follower.SetDataSource(&Source);
  int AfterAdds = 0;
  Source.OnAfterAdd = [&](TChartSeries*, int32_t) { ++AfterAdds; };
  Source.BeginUpdate();
  // The second call nests. The first EndUpdate only closes this inner level, so the log must still
  // be empty after it; the next one closes the outer level and refreshes.
  Source.BeginUpdate();
  for (int I = 0; I < 10; ++I)
    Source.AddXY(I, I);
  Source.EndUpdate();
  EXPECT_TRUE(Log.empty());
  Source.EndUpdate();
  Source.EndUpdate(); // unbalanced: ignored
  // The handler is not called later to catch up: points added inside a bracket never reach
  // OnAfterAdd.
  EXPECT_EQ(AfterAdds, 0);
  // One rebuild covers the ten points, and the extra EndUpdate did not start a second one.
  EXPECT_EQ(Log, (TLog{"follower rebuilt", "follower cleared"}));
  EXPECT_EQ(Follower.Count(), 10);
}

TEST(ChartSeries, LinkedSeriesFollowTheirOptions)
{
  TLog Log;
  TChartSeries Source(nullptr);
  TFollower Follower(Log);
  Follower.SetDataSource(&Source);
  // The follower now reacts only to a clear. The add and the delete that follow must pass it by
  // without an entry.
  Follower.SetRecalcOptions(rOnClear);
  Source.AddXY(1, 1);
  Source.Delete(0);
  EXPECT_TRUE(Log.empty());
  // The source is already empty after the delete, yet Clear is still passed on to its followers.
  Source.Clear();
  EXPECT_EQ(Log, (TLog{"follower cleared"}));

  // Feeding a series from itself, or in a circle, is refused.
  TChartSeries A(nullptr), B(nullptr);
  // B now reads from A, so making A read from B would close a circle in which each change triggers
  // the other.
  B.SetDataSource(&A);
  EXPECT_THROW(A.SetDataSource(&A), ChartException);
  try {
    A.SetDataSource(&B);
    FAIL() << "a circular source was accepted";
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Circular Series dependences are not allowed"));
  }
  // Both refusals happen before anything is stored, so A is left without a source.
  EXPECT_EQ(A.DataSource(), nullptr);
}

TEST(ChartSeries, AFreedSourceOrFollowerLeavesNoLink)
{
  TLog Log;
  auto* Source = new TChartSeries(nullptr);
  auto* Follower = new TFollower(Log);
  Follower->SetDataSource(Source);
  // A follower must take itself off its source's list when freed; otherwise the AddXY below would
  // notify an object that no longer exists.
  delete Follower;
  EXPECT_TRUE(Source->LinkedSeries().empty());
  Source->AddXY(1, 1);
  auto* Second = new TFollower(Log);
  Second->SetDataSource(Source);
  // The other direction: the dying source clears its points, which the follower hears, and then
  // resets the follower's link. Without that reset, deleting Second would work with a freed
  // source.
  delete Source;
  EXPECT_EQ(Second->DataSource(), nullptr);
  // The source's last clear reached the follower.
  EXPECT_EQ(Log.back(), "follower cleared");
  delete Second;
}

TEST(ChartSeries, DeletingChecksItsIndexes)
{
  TChartSeries S(nullptr);
  // Each point gets its own label and only the middle one a colour, so the checks at the end can
  // tell which point survived.
  for (int I = 0; I < 3; ++I)
    S.AddXY(I, I, QStringLiteral("L%1").arg(I), I == 1 ? clRed : clDefault);
  try {
    // With three points the last valid index is 2. The message names the refused index and the
    // valid range.
    S.Delete(3);
    FAIL() << "a point past the end was deleted";
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Series Delete: ValueIndex 3 out of bounds (0 to 2)."));
  }
  EXPECT_THROW(S.Delete(-1), ChartException);
  struct Case {
    int32_t Start, Quantity;
    const char* Text;
  };
  // A bad quantity raises EAssertionFailed, unlike the ChartException for a bad index. The second
  // run starts at a valid index but reaches 2 + 2 = 4, past the three points.
  const Case Runs[] = {
      {0, 0, "Quantity of data points to delete must be greater than zero."},
      {2, 2, "Quantity of data to delete must be less than Count."},
  };
  for (const Case& C : Runs) {
    try {
      S.Delete(C.Start, C.Quantity);
      FAIL() << C.Text;
    } catch (const EAssertionFailed& E) {
      EXPECT_EQ(E.Message(), QString::fromLatin1(C.Text));
    }
  }
  // None of the refused deletes may have removed anything before it threw.
  EXPECT_EQ(S.Count(), 3);
  // With the third argument true, the remaining X values are renumbered from zero: the survivor
  // came with X 2 and ends at X 0. Its label L2 stays with it, and the red of the deleted middle
  // point must not slip onto it.
  S.Delete(0, 2, true);
  EXPECT_EQ(S.Count(), 1);
  EXPECT_EQ(S.XLabel(0), QStringLiteral("L2"));
  EXPECT_EQ(S.ValueColor(0), S.SeriesColor());
  EXPECT_EQ(S.XValue(0), 0); // renumbered
}

TEST(ChartSeries, ClearEmptiesEveryListOnce)
{
  TChartSeries S(nullptr);
  // Constructing the list with S as its owner joins it to the series, so from then on every added
  // point gets a value in it as well.
  auto* Extra = new TChartValueList(&S, QStringLiteral("Radius"));
  // AddXY has no argument for a further list; the list takes its staged value at the next add.
  Extra->SetTempValue(7);
  S.AddXY(1, 1, QStringLiteral("a"), clRed);
  EXPECT_EQ(Extra->Count(), 1);
  // The name is matched without regard to case, and an unknown name falls back to the Y values
  // instead of failing.
  EXPECT_EQ(S.GetYValueList(QStringLiteral("radius")), Extra);
  EXPECT_EQ(S.GetYValueList(QStringLiteral("Other")), S.YValues());
  int Clears = 0;
  S.OnClearValues = [&](TChartSeries*) { ++Clears; };
  S.Clear();
  // One notice stands for the whole clear, however many lists are emptied.
  EXPECT_EQ(Clears, 1);
  EXPECT_EQ(S.Count(), 0);
  EXPECT_EQ(Extra->Count(), 0);
  EXPECT_EQ(S.Labels()->Count(), 0);
  EXPECT_EQ(S.InternalColor(0), clDefault);
}

TEST(ChartSeries, SeriesJoinAndLeaveTheirChart)
{
  // Created on the heap so that the test decides when the chart is destroyed.
  auto* Chart = new TImageChart;
  auto* A = new TChartSeries(nullptr);
  auto* B = new TChartSeries(nullptr);
  Chart->AddSeries(A);
  Chart->AddSeries(B);
  EXPECT_EQ(Chart->SeriesCount(), 2);
  EXPECT_EQ(B->SeriesIndex(), 1);
  // Each takes a palette colour the other does not use.
  EXPECT_EQ(A->SeriesColor(), Chart->GetDefaultColor(0));
  EXPECT_EQ(B->SeriesColor(), Chart->GetDefaultColor(1));
  // A colour assigned by the chart does not count as set by the user, so it is not marked for
  // storing.
  EXPECT_FALSE(A->IsColorStored());
  EXPECT_EQ(A->GetVertAxis(), Chart->LeftAxis());
  EXPECT_EQ(A->GetHorizAxis(), Chart->BottomAxis());
  // A series deleted directly takes itself out of its chart, and the one behind it moves down to
  // index 0.
  delete A;
  EXPECT_EQ(Chart->SeriesCount(), 1);
  EXPECT_EQ(B->SeriesIndex(), 0);
  // Leaving the chart costs the series its index and its axis, and makes the test its owner until
  // it is added again.
  B->SetParentChart(nullptr);
  EXPECT_EQ(Chart->SeriesCount(), 0);
  EXPECT_EQ(B->SeriesIndex(), -1);
  EXPECT_EQ(B->GetVertAxis(), nullptr);
  Chart->AddSeries(B);
  delete Chart; // frees the series it holds
}

TEST(ChartSeries, CustomAxisBindingFallsBackWhenTheAxisGoes)
{
  TImageChart Chart;
  auto* S = new TChartSeries(nullptr);
  Chart.AddSeries(S);
  TChartAxis* Axis = Chart.CustomAxes()->Add();
  // Setting the axis also switches the kind to aCustomVertAxis, so the two never have to be set
  // separately.
  S->SetCustomVertAxis(Axis);
  EXPECT_EQ(S->VertAxis(), aCustomVertAxis);
  EXPECT_EQ(S->GetVertAxis(), Axis);
  EXPECT_TRUE(S->AssociatedToAxis(Axis));
  EXPECT_FALSE(S->AssociatedToAxis(Chart.LeftAxis()));
  // Deletes the axis object while the series is bound to it. The series has to drop its pointer
  // and go back to the left axis, or GetVertAxis would return a freed object.
  Chart.CustomAxes()->Delete(0);
  EXPECT_EQ(S->VertAxis(), aLeftAxis);
  EXPECT_EQ(S->GetVertAxis(), Chart.LeftAxis());
}

TEST(ChartSeries, LegendEntryIsMadeOnlyWhenWritten)
{
  TChartSeries S(nullptr);
  // Reading answers with the defaults, shown and without a title, and creates no entry;
  // LegendIfAny proves that by staying null.
  EXPECT_TRUE(S.ShowInLegend());
  EXPECT_EQ(S.LegendTitle(), QString());
  EXPECT_EQ(S.LegendIfAny(), nullptr);
  // A value that differs from the default needs somewhere to live, so this write creates the
  // entry.
  S.SetShowInLegend(false);
  ASSERT_NE(S.LegendIfAny(), nullptr);
  EXPECT_FALSE(S.ShowInLegend());
  // Assigning null discards the entry together with its hidden setting, so the series shows in the
  // legend again.
  S.SetLegend(nullptr);
  EXPECT_TRUE(S.ShowInLegend());
  // Style keeps its six flags only.
  S.SetStyle(0xFF);
  EXPECT_EQ(S.Style(), AllSeriesStyles);
  EXPECT_EQ(S.GetEditorClass(), QString());
  EXPECT_EQ(S.ValueFormat(), QStringLiteral("#,##0.###"));
  EXPECT_EQ(S.PercentFormat(), QStringLiteral("##0.## %"));
}

TEST(ChartSeries, TheGallerySwitchesTheChartBetween2DAnd3D)
{
  TImageChart Chart;
  auto* S = new TChartSeries(nullptr);
  Chart.AddSeries(S);
  // The sequence switches in both directions whatever mode a new chart starts in.
  for (const bool Is3D : {false, true, false}) {
    S->GalleryChanged3D(Is3D);
    EXPECT_EQ(Chart.View3D(), Is3D);
  }
  TChartSeries Alone(nullptr);
  Alone.GalleryChanged3D(true); // no chart: nothing to switch
}

TEST(ChartSeries, LeavingTheChartGivesBackTheCursorItSet)
{
  // The chart shows a series' cursor while the mouse is over its points.
  struct Case {
    const char* Name;
    TCursor ChartCursor;
    TCursor After;
  };
  // If the chart still shows the series' own cursor it returns to crDefault; a different cursor
  // was not set by the series and must stay.
  for (const Case& C : {Case{"the series' cursor", crHandPoint, crDefault}, Case{"another cursor", crCross, crCross}}) {
    SCOPED_TRACE(C.Name);
    TImageChart Chart;
    auto* S = new TChartSeries(nullptr);
    Chart.AddSeries(S);
    S->SetCursor(crHandPoint);
    // Set directly in place of a mouse move over the points.
    Chart.SetCursor(C.ChartCursor);
    Chart.RemoveSeries(S);
    EXPECT_EQ(Chart.Cursor(), C.After);
    // Removal ended the chart's ownership, so the test frees the series.
    delete S;
  }
}

// A point may carry a series of its own whose values it sums up; the
// detail list keeps one series per point, in the points' places.
TEST(ChartSeries, PointsWithDetailSeries)
{
  TImageChart Chart;
  auto* S = new TChartSeries(nullptr);
  Chart.AddSeries(S);
  S->Add(7, QStringLiteral("plain"));
  TLog Log;
  TSeriesEventLog Listener(Log);
  Chart.AddListener(&Listener);
  // The point's value is the sum of its details, 1 + 2 + 3 = 6. Although three values go in, the
  // chart may hear of only one data change.
  EXPECT_EQ(S->Add(std::vector<double>{1, 2, 3}, QStringLiteral("cars"), clRed), 1);
  // Detached at once, so the count covers this single add and the chart keeps no pointer to the
  // local listener.
  Chart.RemoveListener(&Listener);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "chart seDataChanged"), 1);
  EXPECT_EQ(S->Add(std::vector<double>{4, 5}, QStringLiteral("vans")), 2);
  EXPECT_EQ(Ys(*S), (std::vector<double>{7, 6, 9}));
  EXPECT_EQ(S->XLabel(1), QStringLiteral("cars"));
  ASSERT_NE(S->DetailIfAny(), nullptr);
  TSeriesDetail& D = *S->DetailIfAny();
  // The point added without one got an empty series first.
  ASSERT_EQ(D.Count(), 3);
  EXPECT_EQ(D.Items(0)->Count(), 0);
  EXPECT_EQ(Ys(*D.Items(1)), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(D.Items(1)->Title(), QStringLiteral("cars"));
  EXPECT_EQ(D.Items(1)->SeriesColor(), clRed);
  // No colour was passed for this point, so its detail series takes the one the point is drawn in.
  EXPECT_EQ(D.Items(2)->SeriesColor(), S->ValueColor(2));
  // A detail series keeps its point up to date.
  D.Items(2)->Add(1);
  // The details 4, 5 and 1 now add up to 10.
  EXPECT_EQ(S->YValue(2), 10);

  // A copy of the points carries copies of their detail series.
  auto* Copy = new TChartSeries(nullptr);
  Chart.AddSeries(Copy);
  Copy->AddValues(S);
  ASSERT_NE(Copy->DetailIfAny(), nullptr);
  TSeriesDetail& CD = *Copy->DetailIfAny();
  ASSERT_EQ(CD.Count(), 3);
  for (int32_t I = 0; I < 3; ++I) {
    // The copies must be separate objects: sharing them would leave two lists managing the same
    // series and let an edit in one chart series change the other.
    EXPECT_NE(CD.Items(I), D.Items(I));
    EXPECT_EQ(Ys(*CD.Items(I)), Ys(*D.Items(I))) << I;
    EXPECT_EQ(CD.Items(I)->ParentSeries, Copy);
  }
  EXPECT_EQ(CD.Items(2)->Title(), QStringLiteral("vans"));
  // The copied details report to the copy only: its point goes from 6 to 10 while the original
  // stays at 6.
  CD.Items(1)->Add(4);
  EXPECT_EQ(Copy->YValue(1), 10);
  EXPECT_EQ(S->YValue(1), 6);

  // A vetoed add leaves the detail list as it was.
  S->OnBeforeAdd = [](TChartSeries*) { return false; };
  // The veto has to be respected before the detail list grows, or the list would hold one series
  // more than there are points.
  EXPECT_EQ(S->Add(std::vector<double>{8}, QStringLiteral("no")), -1);
  EXPECT_EQ(D.Count(), 3);
  EXPECT_EQ(S->Count(), 3);
}

TEST(ChartSeries, WholeNumbersAddedAsAnArray)
{
  TChartSeries S(nullptr);
  const std::vector<int32_t> Values{3, -1, 4};
  // The explicit span selects the overload for whole numbers. The values are converted to double,
  // and X counts up from zero.
  EXPECT_EQ(S.AddArray(std::span<const int32_t>(Values)), 3);
  EXPECT_EQ(Ys(S), (std::vector<double>{3, -1, 4}));
  EXPECT_EQ(Xs(S), (std::vector<double>{0, 1, 2}));
}

// Setting a value-list property (the X and Y lists and any further list a
// kind adds) gives the list the other's order, date-time flag and source
// name, keeps its own values, and repaints the chart once.
TEST(ChartSeries, SettingAValueListTakesItsSettingsAndRepaints)
{
  // The using declarations make the setter for further lists callable from the test and inherit
  // the constructors.
  class TListedSeries : public TChartSeries {
  public:
    using TChartSeries::SetChartValueList;
    using TChartSeries::TChartSeries;
  };
  TImageChart C;
  auto* S = new TListedSeries(&C);
  C.AddSeries(S);
  // Joined to the series before the point is added, so it receives a value along with X and Y.
  auto* Z = new TChartValueList(S, QStringLiteral("Z"));
  S->AddXY(1, 2);
  TChartSeries Other(nullptr);
  // A list of another series with no values of its own: if the setters copied values too, the
  // checks at the end would fail.
  TChartValueList* Model = Other.YValues();
  Model->SetOrder(loDescending);
  Model->SetDateTime(true);
  Model->SetValueSource(QStringLiteral("High"));
  int32_t Repaints = 0;
  C.OnInvalidate = [&Repaints] { ++Repaints; };
  struct Case {
    const char* Name;
    std::function<void()> Set;
    TChartValueList* List;
  };
  const Case Cases[] = {
      {"further list", [&] { S->SetChartValueList(Z, Model); }, Z},
      {"X list", [&] { S->SetXValues(Model); }, S->XValues()},
      {"Y list", [&] { S->SetYValues(Model); }, S->YValues()},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Reset for each case, because every setter has to cause exactly one repaint by itself.
    Repaints = 0;
    K.Set();
    EXPECT_EQ(K.List->Order(), loDescending);
    EXPECT_TRUE(K.List->DateTime());
    EXPECT_EQ(K.List->ValueSource(), QStringLiteral("High"));
    EXPECT_EQ(Repaints, 1);
  }
  EXPECT_EQ(S->XValue(0), 1);
  EXPECT_EQ(S->YValue(0), 2);
}

// Every property and event the series publishes is reachable by name (the
// editors and chart files go through the published list); those that are
// another's name or link are not written twice.
TEST(ChartSeries, PublishesItsSettingsAndEvents)
{
  TImageTChart Chart;
  auto* S = new TChartSeries(&Chart);
  S->SetName(QStringLiteral("S1"));
  Chart.AddSeries(S);
  const char* const Settings[] = {"Active",      "ColorEachPoint", "ColorSource",  "Cursor",        "DataSource",
                                  "Depth",       "HorizAxis",      "Marks",        "ParentChart",   "PercentFormat",
                                  "SeriesColor", "Color",          "ShowInLegend", "Title",         "Transparency",
                                  "TreatNulls",  "ValueFormat",    "VertAxis",     "XLabelsSource", "XValues",
                                  "YValues",     "HoverElement",   "Legend",       "LegendTitle",   "Selected"};
  for (const char* Name : Settings)
    EXPECT_NE(GetPropInfo(S, QString::fromLatin1(Name)), nullptr) << Name;
  // These must be reachable by name but report that they are not stored, since the place in the
  // chart and SeriesColor already carry the same information.
  for (const char* Name : {"ParentChart", "Color"})
    EXPECT_FALSE(IsStoredProp(S, GetPropInfo(S, QString::fromLatin1(Name)))) << Name;

  // The link to the chart goes through its setter.
  auto* Other = new TChartSeries(&Chart);
  // Writing the property by name has to do the whole job of joining the chart, so the series turns
  // up at index 1 and not merely with a pointer set.
  SetObjectProp(Other, GetPropInfo(Other, QStringLiteral("ParentChart")), &Chart);
  EXPECT_EQ(Chart.IndexOfSeries(Other), 1);
  // Color writes through to SeriesColor, so the value is read back under the other name.
  SetOrdProp(S, GetPropInfo(S, QStringLiteral("Color")), clTeal);
  EXPECT_EQ(S->SeriesColor(), clTeal);
  const QString Text = ChartText(Chart);
  // The text must hold the colour once, under SeriesColor. The blank in front of Color in the next
  // check keeps it from matching inside the longer name.
  EXPECT_EQ(Text.count(QStringLiteral("SeriesColor = clTeal")), 1) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral(" Color ="))) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("ParentChart"))) << Text.toStdString();
  // Writing asks for no legend entry and no selection formats.
  EXPECT_EQ(S->LegendIfAny(), nullptr);
  EXPECT_EQ(S->SelectedIfAny(), nullptr);

  // Each event is read from a chart file by its handler's name.
  struct TEvent {
    const char* Name;
    std::any Handler;
    std::function<bool(const TChartSeries&)> Assigned;
  };
  const TEvent Events[] = {
      {"AfterDrawValues", TNotifyEvent([](TObject*) {}), [](auto& X) { return bool(X.AfterDrawValues); }},
      {"BeforeDrawValues", TNotifyEvent([](TObject*) {}), [](auto& X) { return bool(X.BeforeDrawValues); }},
      {"OnAfterAdd", TSeriesOnAfterAdd([](TChartSeries*, int32_t) {}), [](auto& X) { return bool(X.OnAfterAdd); }},
      {"OnBeforeAdd", TSeriesOnBeforeAdd([](TChartSeries*) { return true; }),
       [](auto& X) { return bool(X.OnBeforeAdd); }},
      {"OnClearValues", TSeriesOnClear([](TChartSeries*) {}), [](auto& X) { return bool(X.OnClearValues); }},
      {"OnClick", TSeriesClick([](TChartSeries*, int32_t, TMouseButton, TShiftState, int32_t, int32_t) {}),
       [](auto& X) { return bool(X.OnClick); }},
      {"OnDblClick", TSeriesClick([](TChartSeries*, int32_t, TMouseButton, TShiftState, int32_t, int32_t) {}),
       [](auto& X) { return bool(X.OnDblClick); }},
      {"OnGetMarkText", TSeriesOnGetMarkText([](TChartSeries*, int32_t, String&) {}),
       [](auto& X) { return bool(X.OnGetMarkText); }},
      {"OnMouseEnter", TNotifyEvent([](TObject*) {}), [](auto& X) { return bool(X.OnMouseEnter); }},
      {"OnMouseLeave", TNotifyEvent([](TObject*) {}), [](auto& X) { return bool(X.OnMouseLeave); }},
  };
  for (const TEvent& E : Events) {
    SCOPED_TRACE(E.Name);
    const TPropInfo* P = GetPropInfo(S, QString::fromLatin1(E.Name));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Kind, tkMethod);
    // A new chart for each event, so a handler assigned in an earlier round cannot make this one
    // pass.
    TImageTChart Read;
    // The text names its handler only by a word. The callback turns that name into the callable,
    // which the reader then assigns to the property.
    ReadChartText(Read, QStringLiteral("  object S1: TChartSeries\n    %1 = Handler\n  end\n").arg(E.Name),
                  [&E](const String& Name, std::any& Handler) {
                    if (Name == QStringLiteral("Handler"))
                      Handler = E.Handler;
                  });
    ASSERT_EQ(Read.SeriesCount(), 1);
    EXPECT_TRUE(E.Assigned(*Read.GetSeries(0)));
  }
}

// The hover elements, the series' own legend entry and its selection
// formats are settings of the chart file like the others.
TEST(ChartSeries, HoverLegendAndSelectionSurviveAChartFile)
{
  TImageTChart Chart;
  auto* S = new TChartSeries(&Chart);
  S->SetName(QStringLiteral("S1"));
  Chart.AddSeries(S);
  // Two flags are combined so that the file has to carry a set and not just one name.
  S->SetHoverElement(hePrevious | heJoin);
  S->SetLegendTitle(QStringLiteral("Sound speed"));
  // Legend and Selected create their objects on first use, so these lines leave something to be
  // written.
  S->Legend()->Font()->SetSize(13);
  S->Selected()->Hover()->Pen()->SetColor(clLime);
  S->Selected()->SetVisible(true);
  TImageTChart Read;
  CopyChartThroughFile(Chart, Read);
  ASSERT_EQ(Read.SeriesCount(), 1);
  const TChartSeries* R = Read.GetSeries(0);
  EXPECT_EQ(R->HoverElement(), hePrevious | heJoin);
  EXPECT_EQ(R->LegendTitle(), QStringLiteral("Sound speed"));
  // The reading chart starts empty, so an entry here can only have come from the file.
  ASSERT_NE(R->LegendIfAny(), nullptr);
  EXPECT_EQ(R->LegendIfAny()->Font()->Size(), 13);
  ASSERT_NE(R->SelectedIfAny(), nullptr);
  EXPECT_EQ(R->SelectedIfAny()->Hover()->Pen()->Color(), clLime);
  EXPECT_TRUE(R->SelectedIfAny()->Visible());
}

TEST(ChartSeries, TheImageIsTheLegendEntrysPicture)
{
  TChartSeries S(nullptr);
  EXPECT_EQ(S.LegendIfAny(), nullptr);
  // Asking for the image creates the legend entry and its picture. The check above must come
  // first, while the entry does not exist yet.
  TBackImage* I = S.Image();
  ASSERT_NE(S.LegendIfAny(), nullptr);
  // Compares addresses: both calls must give the same object, not an equal copy.
  EXPECT_EQ(I, S.LegendIfAny()->PictureIfAny());
}
