// The sub-chart tool: entry bounds before and after the inner chart
// exists, the grid layout, the edge hit test, dragging, resizing and the
// inner chart's own zoom under the real mouse, the events, invisible inner
// charts, streaming with the chart and the picture of a chart inside a
// chart.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartTools.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/ZuzTools.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/PublishedRoundTrip.h"
#include "rtl/Streams.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Exercises TSubChartTool, whose entries each hold an inner chart placed by bounds on a parent
// chart. Tests of layout, events and streaming run on image charts and read the bounds back, while
// the SubChartOnForm fixture sends real mouse and key input through a form and collects the
// entry's events in Log. While the tool is in the csLoading state, making and freeing inner charts
// is put off, so tests enter and leave that state in a set order. Tools and inner charts belong to
// an owner component, so the raw pointers kept here own nothing.
TRect SubChartBounds(TSubChart* Item) { return Item->GetBounds(); }

// Gives every test a painted form chart with one inner chart at (100, 80)-(300, 230), so the mouse
// points in the tests can be read against those numbers. F owns the form, and the form owns the
// tool; the other pointers are valid as long as F lives.
class SubChartOnForm : public ::testing::Test {
protected:
  void SetUp() override
  {
    Tool = new TSubChartTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    Inner = Tool->Charts()->AddChart(QStringLiteral("Inner"));
    Item = Tool->Charts()->Items(0);
    auto* S = new TLineSeries(Inner);
    Inner->AddSeries(S);
    // X runs from 0 to 20 and Y climbs from 0 to 12 in steps of 3 before it starts again, which
    // gives the inner axes a range that zooming and panning can change.
    for (int I = 0; I <= 20; ++I)
      S->AddXY(I, (I % 5) * 3);
    Item->SetLeft(100);
    Item->SetTop(80);
    Item->SetWidth(200);
    Item->SetHeight(150);
    // The sender is the tool, not the entry or its chart.
    Item->OnDragging = [this](TObject* Sender) {
      EXPECT_EQ(Sender, Tool);
      Log << "dragging";
    };
    Item->OnDragged = [this](TObject*) { Log << "dragged"; };
    Item->OnResizing = [this](TObject*) { Log << "resizing"; };
    Item->OnResized = [this](TObject*) { Log << "resized"; };
    // Painted last, once the series, bounds and handlers are in place, so tests start from a chart
    // that has been drawn.
    F.Paint();
  }
  TToolFormChart F;
  TSubChartTool* Tool = nullptr;
  TChart* Inner = nullptr;
  TSubChart* Item = nullptr;
  QStringList Log;
};

} // namespace

TEST(SubChart, ANewEntryHasItsChartAtOnceUnlessTheToolLoads)
{
  TImageTChart Parent;
  auto* Tool = new TSubChartTool(&Parent);
  Tool->SetParentChart(&Parent);
  TSubChart* First = static_cast<TSubChart*>(Tool->Charts()->Add());
  // ChartIfAny looks for the chart without making one, so the check does not create what it looks
  // for.
  ASSERT_NE(First->ChartIfAny(), nullptr);
  // The rectangle holds edges, not sizes: a new entry is 150 wide and 100 high.
  EXPECT_EQ(SubChartBounds(First), (TRect{50, 50, 200, 150}));
  EXPECT_EQ(First->ChartIfAny()->Owner(), &Parent);

  // From here the tool behaves as if it were being read from a stream, when the stored chart is
  // still to come.
  Tool->IncludeState(csLoading);
  TSubChart* Second = static_cast<TSubChart*>(Tool->Charts()->Add());
  EXPECT_EQ(Second->ChartIfAny(), nullptr);
  // Without a chart the entry keeps the values itself. They reach the chart made after loading:
  // left 10, the default top 50 and width 150, and height 40 give (10, 50)-(160, 90).
  Second->SetLeft(10);
  Second->SetHeight(40);
  EXPECT_EQ(Second->ChartIfAny(), nullptr);
  Tool->ExcludeState(csLoading);
  EXPECT_EQ(SubChartBounds(Second), (TRect{10, 50, 160, 90}));
}

TEST(SubChart, TheInnerChartClassIsStreamedWhileTheToolsAreRegistered)
{
  // The class registry serves the whole process, and later tests that stream these tools need it
  // filled. When the test runs through, the units are registered a second time here, which has to
  // be harmless.
  const auto PutBack = qScopeGuard([] { RegisterZuzToolsUnits(); });
  FinalizeZuzToolsUnits();
  EXPECT_EQ(GetClass(QStringLiteral("TInnerChart")), nullptr);
  EXPECT_EQ(GetClass(QStringLiteral("TSubChartTool")), nullptr);
  RegisterZuzToolsUnits();
  EXPECT_EQ(GetClass(QStringLiteral("TInnerChart")), ClassInfoFor<TInnerChart>());
  EXPECT_EQ(GetClass(QStringLiteral("TSubChartTool")), ClassInfoFor<TSubChartTool>());
}

TEST(SubChart, AnEntryFreedWhileLoadingFreesItsChartWhenLoadingEnds)
{
  TImageTChart Parent;
  auto* Tool = new TSubChartTool(&Parent);
  Tool->SetParentChart(&Parent);
  Tool->Charts()->AddChart(QStringLiteral("Gone"));
  // Counted with the inner chart already owned by the parent, so the wait and the freeing show as
  // a change in this number.
  const int32_t Owned = Parent.ComponentCount();
  Tool->IncludeState(csLoading);
  Tool->Charts()->Delete(0);
  // The entry is gone but its chart is still a component of the parent until Loaded runs.
  EXPECT_EQ(Parent.ComponentCount(), Owned);
  Tool->Loaded();
  EXPECT_EQ(Parent.ComponentCount(), Owned - 1);

  // Its owner may free it first: the tool then has nothing left to free.
  auto Detached = std::make_unique<TSubChartTool>(nullptr);
  {
    TImageTChart Former;
    Detached->SetParentChart(&Former);
    Detached->Charts()->AddChart(QStringLiteral("Gone"));
    Detached->IncludeState(csLoading);
    Detached->Charts()->Delete(0);
    // The tool lets go of Former before Former is destroyed at the end of the block, taking the
    // waiting chart with it.
    Detached->SetParentChart(nullptr);
  }
  Detached->ExcludeState(csLoading);
  // Must not free the chart a second time. The count below was already 0 after Delete, so the
  // point is that this call gets through.
  Detached->Loaded();
  EXPECT_EQ(Detached->Charts()->Count(), 0);
}

TEST(SubChart, AddedAndDeletingEventsNameTheEntry)
{
  TImageTChart Parent;
  auto* Tool = new TSubChartTool(&Parent);
  Tool->SetParentChart(&Parent);
  QStringList Log;
  Tool->OnAdded = [&](TSubChartTool* Sender, TSubChart* Item) {
    EXPECT_EQ(Sender, Tool);
    Log << QStringLiteral("added %1").arg(Item->Index());
  };
  // Runs before the entry leaves the collection, so Index() still gives its old place.
  Tool->OnDeleting = [&](TSubChartTool*, TSubChart* Item) { Log << QStringLiteral("deleting %1").arg(Item->Index()); };
  Tool->Charts()->AddChart(QStringLiteral("A"));
  Tool->Charts()->AddChart(QStringLiteral("B"));
  Tool->Charts()->Delete(0);
  EXPECT_EQ(Log, (QStringList{"added 0", "added 1", "deleting 0"}));
  EXPECT_EQ(Tool->Charts()->GetLast()->Chart()->Name(), QStringLiteral("B"));
}

TEST(SubChart, GridLayoutFillsRowsOfNinetyPercentCells)
{
  // With 0 the tool picks the columns itself: five charts go into 2 columns and 3 rows. A cell is
  // 200 by 110, a chart 180 by 99, and the margins are 5 percent of the chart, 9 and 4.95 rounded
  // to 5. The fifth chart thus starts at (9, 2 x 110 + 5).
  TImageTChart Parent(400, 330);
  Parent.Title()->SetVisible(false);
  Parent.Foot()->SetVisible(false);
  auto* Tool = new TSubChartTool(&Parent);
  Tool->SetParentChart(&Parent);
  for (int I = 0; I < 5; ++I)
    Tool->Charts()->AddChart(QString());
  int Resized = 0;
  static_cast<TInnerChart*>(Tool->Charts()->Items(2)->Chart())->OnResize = [&](TObject*) { ++Resized; };
  Tool->GridLayout(0);
  // Fired also when the size stays as it was.
  const int32_t SizeChanges = Resized;
  Tool->GridLayout(0);
  // The difference is taken because the first layout may fire a number of times of its own; the
  // second must fire exactly once.
  EXPECT_EQ(Resized, SizeChanges + 1);
  struct Case {
    int32_t Index, Left, Top;
  };
  const Case Cases[] = {{0, 9, 5}, {1, 209, 5}, {2, 9, 115}, {3, 209, 115}, {4, 9, 225}};
  for (const Case& C : Cases) {
    TSubChart* Item = Tool->Charts()->Items(C.Index);
    EXPECT_EQ(SubChartBounds(Item), (TRect{C.Left, C.Top, C.Left + 180, C.Top + 99})) << C.Index;
  }

  // Five columns leave one row of cells 80 by 330: charts of 72 by 297 with margins of 3.6 and
  // 14.85, rounded to 4 and 15. The last cell starts at 4 x 80 = 320.
  Tool->GridLayout(5);
  EXPECT_EQ(SubChartBounds(Tool->Charts()->Items(4)), (TRect{4 + 320, 15, 4 + 320 + 72, 15 + 297}));
}

// The rows share what the parent's title and foot leave of its height and
// start below the title: a shown title or foot with text takes the height
// of its box (measured by drawing the chart first when it was never
// drawn), one whose first line is empty takes none. Two entries in one
// column on a 300 by 300 chart.
TEST(SubChart, GridLayoutLeavesRoomForTheTitleAndTheFoot)
{
  struct Case {
    const char* Name;
    QStringList Title, Foot;
    bool TitleCounts, FootCounts;
  };
  const Case Cases[] = {
      {"title and foot", {QStringLiteral("Sales")}, {QStringLiteral("Page")}, true, true},
      {"title only", {QStringLiteral("Sales")}, {}, true, false},
      {"title's first line empty", {QString(), QStringLiteral("Sales")}, {QStringLiteral("Page")}, false, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart Parent(300, 300);
    for (const auto& [T, Lines] : {std::pair{Parent.Title(), K.Title}, std::pair{Parent.Foot(), K.Foot}}) {
      // An empty list hides the title or foot, so a case without lines also covers the hidden
      // state.
      T->SetVisible(!Lines.isEmpty());
      T->GetText()->Clear();
      for (const QString& L : Lines)
        T->GetText()->Add(L);
    }
    auto* Tool = new TSubChartTool(&Parent);
    Tool->SetParentChart(&Parent);
    Tool->Charts()->AddChart(QString());
    Tool->Charts()->AddChart(QString());
    Tool->GridLayout(1);
    // Read after GridLayout, since the chart was not drawn before and the heights are measured on
    // the way.
    const int32_t TitleH = K.TitleCounts ? Parent.Title()->Height() : 0;
    const int32_t FootH = K.FootCounts ? Parent.Foot()->Height() : 0;
    // Keeps the test from passing with boxes of no height, where leaving room would make no
    // difference.
    EXPECT_GT(TitleH + FootH, 10);
    // The division drops a leftover pixel. Across, the single column is 300 wide: a chart of 270
    // with a margin of 13.5, rounded to 14.
    const int32_t RowH = (300 - TitleH - FootH) / 2;
    const int32_t ChartH = static_cast<int32_t>(std::nearbyint(RowH * 0.9));
    const int32_t MarginY = static_cast<int32_t>(std::nearbyint(ChartH * 0.05));
    EXPECT_EQ(SubChartBounds(Tool->Charts()->Items(0)),
              (TRect{14, TitleH + MarginY, 14 + 270, TitleH + MarginY + ChartH}));
    // The next row is one full cell lower, not one chart height, so the gap between charts is
    // kept.
    EXPECT_EQ(SubChartBounds(Tool->Charts()->Items(1)).Top, TitleH + MarginY + RowH);
  }
}

// A sub-chart tool inside an inner chart lays its charts out from that
// inner chart's corner: an inner chart at (40, 30), 200 by 100, gives its
// one entry a 180 by 90 chart with margins of 9 and 4.5, rounded to 4
// (halves to even), at (49, 34).
TEST(SubChart, GridLayoutInsideAnInnerChartStartsAtItsCorner)
{
  TImageTChart Parent(400, 300);
  auto* Outer = new TSubChartTool(&Parent);
  Outer->SetParentChart(&Parent);
  TChart* Inner = Outer->Charts()->AddChart(QStringLiteral("Inner"));
  Inner->SetBoundsRect(TRect{40, 30, 240, 130});
  auto* Nested = new TSubChartTool(&Parent);
  // Parent owns the nested tool, but the layout goes by the parent chart, which is Inner. The
  // expected 90 is 90 percent of Inner's whole height, so its title and foot take no room.
  Nested->SetParentChart(Inner);
  Nested->Charts()->AddChart(QString());
  Nested->GridLayout(1);
  EXPECT_EQ(SubChartBounds(Nested->Charts()->Items(0)), (TRect{49, 34, 49 + 180, 34 + 90}));
}

// A cell of 101 pixels holds a chart of 90.9 pixels: 91 when rounded, with
// margins of 91 x 0.05 = 4.55, so 5.
TEST(SubChart, GridLayoutRoundsTheChartSizes)
{
  TImageTChart Parent(202, 101);
  Parent.Title()->SetVisible(false);
  Parent.Foot()->SetVisible(false);
  auto* Tool = new TSubChartTool(&Parent);
  Tool->SetParentChart(&Parent);
  Tool->Charts()->AddChart(QString());
  Tool->Charts()->AddChart(QString());
  Tool->GridLayout(2);
  // Columns are spaced by the cell of 101 while each chart is 91 wide, so the second starts at
  // 106.
  EXPECT_EQ(SubChartBounds(Tool->Charts()->Items(0)), (TRect{5, 5, 5 + 91, 5 + 91}));
  EXPECT_EQ(SubChartBounds(Tool->Charts()->Items(1)), (TRect{5 + 101, 5, 5 + 101 + 91, 5 + 91}));
}

TEST(SubChart, GridLayoutLeavesAnEmptyCollectionAndAChartlessToolAlone)
{
  // With no parent chart there is no area to share out, so the call has to return with the entry
  // at its default bounds.
  TSubChartTool Lone(nullptr);
  Lone.Charts()->AddChart(QString());
  Lone.GridLayout(2);
  EXPECT_EQ(SubChartBounds(Lone.Charts()->Items(0)), (TRect{50, 50, 200, 150}));
}

TEST(SubChart, EdgeCodesNeedThePointerWithinThreePixels)
{
  TImageTChart Parent;
  auto* Tool = new TSubChartTool(&Parent);
  Tool->SetParentChart(&Parent);
  TSubChart* Item = static_cast<TSubChart*>(Tool->Charts()->Add()); // 50, 50, 200, 150
  // Codes 0 to 3 are left, top, right and bottom; 4 to 7 are top-left, bottom-left, top-right and
  // bottom-right; -1 is none. A corner wins over the two sides it touches. The three pixels count
  // inwards: (53, 53) is still the corner and (54, 54) is body, while (49, 100) is outside and
  // gets -1 though it is one pixel from the edge.
  struct Case {
    int32_t X, Y, Code;
  };
  const Case Cases[] = {
      {53, 53, 4},  {54, 54, -1}, {50, 100, 0},  {120, 50, 1},   {200, 100, 2}, {120, 150, 3},
      {52, 148, 5}, {197, 53, 6}, {197, 147, 7}, {120, 100, -1}, {49, 100, -1}, {201, 151, -1},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Item->ClickedEdge(C.X, C.Y), C.Code) << C.X << "," << C.Y;
  // The right and bottom edges belong to the chart.
  EXPECT_TRUE(Item->Clicked(200, 150));
  EXPECT_FALSE(Item->Clicked(201, 150));
}

TEST_F(SubChartOnForm, DraggingTheBodyMovesTheChartKeepingItsSize)
{
  Item->SetAllowDrag(true);
  const TPoint Origin{F.Chart->ChartBounds().Left, F.Chart->ChartBounds().Top};
  // 50 and 40 pixels inside the inner chart, far enough from its edges to grab the body.
  const QPoint From(Origin.X + 150, Origin.Y + 120);
  F.Drag(From, From + QPoint(30, -20));
  EXPECT_EQ(SubChartBounds(Item), (TRect{130, 60, 330, 210}));
  // One entry for each mouse move that F.Drag makes, then one at the release; other steps in
  // F.Drag would change this list.
  EXPECT_EQ(Log, (QStringList{"dragging", "dragging", "dragged"}));
  // The parent must not take the same drag as its zoom rectangle.
  EXPECT_EQ(F.Zooms, 0);
}

TEST_F(SubChartOnForm, ResizingByEachEdgeAndCornerStopsThreePixelsShortOfTheOtherSide)
{
  Item->SetAllowResize(true);
  const TPoint O{F.Chart->ChartBounds().Left, F.Chart->ChartBounds().Top};
  // Points are relative to the parent chart's corner. An edge moves by the distance dragged, not
  // to the pointer: from 299 to 319 takes the right edge from 300 to 320. Dragging the top down by
  // 220 would reach 300, but it stops at 230 - 3 = 227.
  struct Case {
    QPoint From, To;
    TRect Expected;
  };
  // From 100, 80, 300, 230 each time.
  const Case Cases[] = {
      {{100, 150}, {60, 150}, {60, 80, 300, 230}},   // left
      {{200, 80}, {200, 300}, {100, 227, 300, 230}}, // top past the bottom
      {{299, 150}, {319, 150}, {100, 80, 320, 230}}, // right
      {{299, 229}, {50, 40}, {100, 80, 103, 83}},    // bottom-right past the top-left
      {{101, 228}, {90, 240}, {89, 80, 300, 242}},   // bottom-left
  };
  for (const Case& C : Cases) {
    // Each case starts from the same bounds, or the expected rectangles would depend on the cases
    // before.
    Item->Chart()->SetBoundsRect(TRect{100, 80, 300, 230});
    Log.clear();
    F.Drag(C.From + QPoint(O.X, O.Y), C.To + QPoint(O.X, O.Y));
    EXPECT_EQ(SubChartBounds(Item), C.Expected) << C.From.x() << "," << C.From.y();
    EXPECT_EQ(Log.last(), QStringLiteral("resized"));
    // Still true once the drag is over, so the flag alone does not tell that the button is down.
    EXPECT_TRUE(Item->Resizing());
  }
  EXPECT_EQ(F.Zooms, 0);
}

TEST_F(SubChartOnForm, HoveringAnEdgeShowsTheSizingCursor)
{
  Item->SetAllowResize(true);
  const TPoint O{F.Chart->ChartBounds().Left, F.Chart->ChartBounds().Top};
  F.Move(QPoint(O.X + 100, O.Y + 150), Qt::NoButton);
  EXPECT_EQ(Tool->Cursor(), crSizeWE);
  // Two pixels inside the right and the bottom edge, so it counts as the corner and not as either
  // side.
  F.Move(QPoint(O.X + 298, O.Y + 228), Qt::NoButton);
  EXPECT_EQ(Tool->Cursor(), crSizeNWSE);
}

// Each edge and corner shows its own sizing cursor, the body of a chart
// that can be dragged the hand. The chart lies at (100, 80)-(300, 230).
TEST_F(SubChartOnForm, EachEdgeCornerAndTheBodyShowTheirCursor)
{
  Item->SetAllowResize(true);
  const TPoint O{F.Chart->ChartBounds().Left, F.Chart->ChartBounds().Top};
  struct Case {
    const char* Name;
    QPoint At;
    bool AllowDrag;
    TCursor Want;
  };
  const Case Cases[] = {
      {"left", {100, 150}, false, crSizeWE},           {"top", {200, 80}, false, crSizeNS},
      {"right", {299, 150}, false, crSizeWE},          {"bottom", {200, 229}, false, crSizeNS},
      {"top-left", {101, 81}, false, crSizeNWSE},      {"bottom-left", {101, 228}, false, crSizeNESW},
      {"top-right", {298, 81}, false, crSizeNESW},     {"bottom-right", {298, 228}, false, crSizeNWSE},
      {"body to drag", {200, 150}, true, crHandPoint},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Item->SetAllowDrag(K.AllowDrag);
    // Puts in a cursor that no case expects, so one left by the case before cannot pass for a hit.
    Tool->SetCursor(crCross);
    F.Move(K.At + QPoint(O.X, O.Y), Qt::NoButton);
    EXPECT_EQ(Tool->Cursor(), K.Want);
  }
}

TEST_F(SubChartOnForm, WithoutDragTheInnerChartZoomsAndPansAndTheParentDoesNeither)
{
  int InnerZooms = 0;
  Inner->OnZoom = [&](TObject*) { ++InnerZooms; };
  // Taken before the zoom; the drawn rectangle ends short of the right edge, so the axis maximum
  // has to fall.
  const double Max = Inner->BottomAxis()->Maximum();
  const TPoint O{F.Chart->ChartBounds().Left, F.Chart->ChartBounds().Top};
  F.Drag(QPoint(O.X + 140, O.Y + 100), QPoint(O.X + 220, O.Y + 180));
  EXPECT_EQ(InnerZooms, 1);
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_LT(Inner->BottomAxis()->Maximum(), Max);

  // Its panning (the right button) likewise keeps the parent still.
  int InnerScrolls = 0;
  Inner->OnScroll = [&](TObject*) { ++InnerScrolls; };
  // Read after the zoom, so the comparison below shows the panning alone.
  const double Min = Inner->BottomAxis()->Minimum();
  F.Drag(QPoint(O.X + 200, O.Y + 150), QPoint(O.X + 160, O.Y + 150), Qt::RightButton);
  EXPECT_GT(InnerScrolls, 0);
  EXPECT_EQ(F.Scrolls, 0);
  EXPECT_NE(Inner->BottomAxis()->Minimum(), Min);
}

TEST_F(SubChartOnForm, AnInvisibleInnerChartIsNeitherDrawnNorSentEvents)
{
  // Dragging is allowed so that only the chart's being hidden can keep it in place.
  Item->SetAllowDrag(true);
  Inner->SetVisible(false);
  int InnerDraws = 0;
  Inner->OnAfterDraw = [&](TObject*) { ++InnerDraws; };
  F.Paint();
  const TPoint O{F.Chart->ChartBounds().Left, F.Chart->ChartBounds().Top};
  F.Drag(QPoint(O.X + 150, O.Y + 120), QPoint(O.X + 210, O.Y + 180));
  EXPECT_EQ(InnerDraws, 0);
  EXPECT_EQ(SubChartBounds(Item), (TRect{100, 80, 300, 230}));
  // The press falls through to the parent, which zooms as if no inner chart were there.
  EXPECT_EQ(F.Zooms, 1);

  Inner->SetVisible(true);
  F.Paint();
  EXPECT_EQ(InnerDraws, 1);
}

namespace {

// A key typed on the parent chart reaches every shown inner chart, wherever
// the pointer is, as a key down, a character and a key up; a hidden inner
// chart and the charts of a switched-off tool hear nothing.
TEST_F(SubChartOnForm, KeysReachEveryShownInnerChart)
{
  TChart* Second = Tool->Charts()->AddChart(QStringLiteral("Second"));
  TChart* Hidden = Tool->Charts()->AddChart(QStringLiteral("Hidden"));
  Hidden->SetVisible(false);
  QStringList Heard;
  // The name is copied into each handler because the handlers outlive the loop variable; Heard is
  // shared by all of them.
  for (TChart* C : {Inner, Second, Hidden}) {
    const QString Name = C->Name();
    C->OnKeyDown = [&Heard, Name](TObject*, uint16_t& Key, TShiftState) {
      Heard << QStringLiteral("%1 down %2").arg(Name).arg(Key);
    };
    C->OnKeyPress = [&Heard, Name](TObject*, char16_t& Key) {
      Heard << QStringLiteral("%1 press %2").arg(Name, QString(QChar(Key)));
    };
    C->OnKeyUp = [&Heard, Name](TObject*, uint16_t& Key, TShiftState) {
      Heard << QStringLiteral("%1 up %2").arg(Name).arg(Key);
    };
  }
  // Puts the pointer away from the inner charts, to show that keys do not depend on it.
  F.Move(QPoint(5, 5), Qt::NoButton);
  QTest::keyClick(F.W(), Qt::Key_A);
  // All shown charts get one kind of event before the next kind is sent. The key code is 65 for
  // the A key, while the character is a small a because Shift is not held.
  EXPECT_EQ(Heard, (QStringList{"Inner down 65", "Second down 65", "Inner press a", "Second press a", "Inner up 65",
                                "Second up 65"}));
  Heard.clear();
  Tool->SetActive(false);
  QTest::keyClick(F.W(), Qt::Key_A);
  EXPECT_TRUE(Heard.isEmpty()) << Heard.join(QStringLiteral("; ")).toStdString();
}

// Writes down the drags its chart hears, and takes every drop.
class TDropTaker : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  // Everything but cdeOver is written as a drop, so the test compares this log before it sends the
  // start and end events.
  void ChartDragDropEvent(TChartDragDropEvent AEvent, TObject*, int32_t X, int32_t Y, TDragState, bool& Accept,
                          TObject*&) override
  {
    Log << QStringLiteral("%1 %2,%3")
               .arg(AEvent == cdeOver ? QStringLiteral("over") : QStringLiteral("drop"))
               .arg(X)
               .arg(Y);
    Accept = true;
  }
  QStringList Log;
};

} // namespace

TEST_F(SubChartOnForm, DragsOverDropsStartsAndEndsAtAnInnerChartReachIt)
{
  auto* Taker = new TDropTaker(F.Form.get());
  // The form owns the taker, but it listens to the inner chart; its log fills only with what the
  // sub-chart tool passes on.
  Taker->SetParentChart(Inner);
  // A drag the parent chart starts and ends reaches the inner chart's own
  // start and end handlers; the object its start hands out is the drag's.
  TObject Handed;
  QStringList Ends;
  Inner->OnStartDrag = [&](TObject* Sender, TObject*& DragObject) {
    EXPECT_EQ(Sender, Inner);
    DragObject = &Handed;
  };
  Inner->OnEndDrag = [&](TObject*, TObject* Target, int32_t X, int32_t Y) {
    Ends << QStringLiteral("end %1,%2").arg(X).arg(Y);
    // The target arrives unchanged as the object given to the tool, the parent chart.
    EXPECT_EQ(Target, F.Chart);
  };
  const TPoint O{F.Chart->ChartBounds().Left, F.Chart->ChartBounds().Top};
  struct Case {
    const char* What;
    bool ToolActive;
    TPoint At;
    bool Taken;
    QStringList Heard;
  };
  // The inner chart lies at 100, 80, 300, 230.
  const Case Cases[] = {
      {"inside",
       true,
       {O.X + 150, O.Y + 120},
       true,
       {QStringLiteral("over %1,%2").arg(O.X + 150).arg(O.Y + 120),
        QStringLiteral("drop %1,%2").arg(O.X + 150).arg(O.Y + 120)}},
      {"outside", true, {O.X + 320, O.Y + 120}, false, {}},
      {"inside, the sub-chart tool off", false, {O.X + 150, O.Y + 120}, false, {}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.What);
    Tool->SetActive(K.ToolActive);
    Taker->Log.clear();
    // Starts as false, so a true afterwards comes from the taker inside the inner chart.
    bool Accept = false;
    F.Chart->DragOver(nullptr, K.At.X, K.At.Y, dsDragMove, Accept);
    EXPECT_EQ(Accept, K.Taken);
    F.Chart->DragDrop(nullptr, K.At.X, K.At.Y);
    EXPECT_EQ(Taker->Log, K.Heard);

    Ends.clear();
    TObject* DragObject = nullptr;
    // Start and end go straight to the tool, with the same point as the drag. DragObject begins as
    // null and stays so when the point is outside or the tool is off.
    Tool->ChartDragDropEvent(cdeStart, F.Chart, K.At.X, K.At.Y, dsDragMove, Accept, DragObject);
    EXPECT_EQ(DragObject, K.Taken ? &Handed : nullptr);
    Tool->ChartDragDropEvent(cdeEnd, F.Chart, K.At.X, K.At.Y, dsDragMove, Accept, DragObject);
    EXPECT_EQ(Ends, K.Taken ? QStringList{QStringLiteral("end %1,%2").arg(K.At.X).arg(K.At.Y)} : QStringList());
  }
}

TEST(SubChart, TheInnerChartsComeBackFromAComponentStream)
{
  TImageTChart From;
  auto* Tool = new TSubChartTool(&From);
  Tool->SetParentChart(&From);
  TChart* Inner = Tool->Charts()->AddChart(QStringLiteral("Overview"));
  auto* S = new TPointSeries(Inner);
  S->SetName(QStringLiteral("InnerPoints"));
  Inner->AddSeries(S);
  S->AddXY(1, 5);
  S->AddXY(2, 7);
  TSubChart* Item = Tool->Charts()->Items(0);
  Item->SetAllowDrag(true);
  Inner->SetBoundsRect(TRect{20, 30, 140, 110});
  // Left at its default bounds, to check that an entry nobody moved also comes back in its place
  // and order.
  Tool->Charts()->AddChart(QStringLiteral("Second"));

  TImageTChart To;
  ToolsReadBack(From, To);
  To.Draw();

  // Looked up by class, since reading made new objects and the pointers into From say nothing
  // about To.
  auto* Read = ToolsFirstOf<TSubChartTool>(To);
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Charts()->Count(), 2);
  TSubChart* First = Read->Charts()->Items(0);
  EXPECT_TRUE(First->AllowDrag());
  EXPECT_FALSE(First->AllowResize());
  EXPECT_EQ(First->GetBounds(), (TRect{20, 30, 140, 110}));
  TChart* ReadInner = First->Chart();
  EXPECT_NE(dynamic_cast<TInnerChart*>(ReadInner), nullptr);
  // The chart being read into owns the inner chart, just as the parent does for one added in code.
  EXPECT_EQ(ReadInner->Owner(), &To);
  ASSERT_EQ(ReadInner->SeriesCount(), 1);
  EXPECT_EQ(ReadInner->GetSeries(0)->Count(), 2);
  EXPECT_EQ((*ReadInner->GetSeries(0)->YValues())[1], 7);
  // Nobody set the legend here: inner charts start with it hidden, and reading must not bring back
  // a plain chart's shown one.
  EXPECT_FALSE(ReadInner->Legend()->Visible());
  EXPECT_EQ(Read->Charts()->Items(1)->GetBounds(), (TRect{50, 50, 200, 150}));
}

namespace {

// Hands out the entry's reader of its stored chart.
class TInnerChartFiler : public TFiler {
public:
  using TFiler::TFiler;
  void DefineProperty(const String&, const TReaderProc&, const TWriterProc&, bool) override {}
  // Keeps the reading callback instead of running it, so the test can later call it with a stream
  // of its own.
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc&, bool) override
  {
    if (Name == QStringLiteral("InnerChart"))
      Read = ReadData;
  }
  TStreamProc Read;
};

} // namespace

TEST(SubChart, AStoredChartOfAnotherClassIsRefused)
{
  TImageTChart Parent;
  auto* Tool = new TSubChartTool(&Parent);
  Tool->SetParentChart(&Parent);
  TSubChart* Item = static_cast<TSubChart*>(Tool->Charts()->Add());
  TChart* Own = Item->Chart();
  // The filer needs a stream to be built on, but nothing goes through it.
  TMemoryStream Unused;
  TInnerChartFiler Filer(Unused, 4096);
  Item->DefineProperties(&Filer);
  ASSERT_TRUE(Filer.Read);
  // A TChart, not a TInnerChart: stored correctly, yet of a class the entry does not accept.
  TChart Plain(nullptr);
  TMemoryStream Stored;
  WriteComponentToStream(Stored, &Plain);
  // Writing leaves the position at the end, and the reader would find nothing there.
  Stored.SetPosition(0);
  EXPECT_THROW(Filer.Read(Stored), EInvalidCast);
  // The refusal must leave the entry with the chart it had, not with none or a half-read one.
  EXPECT_EQ(Item->Chart(), Own);
}

TEST(SubChart, APrintedInnerChartIsScaledToTheParentsPrintRectangle)
{
  TImageTChart Parent(400, 250);
  auto* Tool = new TSubChartTool(&Parent);
  Tool->SetParentChart(&Parent);
  TChart* Inner = Tool->Charts()->AddChart(QStringLiteral("Inner"));
  Inner->SetBoundsRect(TRect{21, 31, 141, 111});
  Parent.Draw();
  TRect Drawn{};
  // Notes the bounds during the drawing itself, because the scaled ones do not last beyond it.
  Inner->OnAfterDraw = [&](TObject*) { Drawn = Inner->ChartBounds(); };
  const TRect P = Parent.ChartPrintRect();
  const TRect Q = Parent.GetRectangle();
  // With the parent at (0, 0) a scaled side is just the side times the scale, with no offset to
  // add.
  ASSERT_EQ(Parent.ChartBounds().Left, 0);
  ASSERT_EQ(Parent.ChartBounds().Top, 0);
  // Single precision scales, each side rounded (halves to even).
  const float Sx = float(P.Right - P.Left) / float(Q.Right - Q.Left);
  const float Sy = float(P.Bottom - P.Top) / float(Q.Bottom - Q.Top);
  // All four sides are scaled and rounded on their own; scaling the width and adding it to the
  // left could differ by a pixel.
  const TRect Scaled{int32_t(std::nearbyint(21 * Sx)), int32_t(std::nearbyint(31 * Sy)),
                     int32_t(std::nearbyint(141 * Sx)), int32_t(std::nearbyint(111 * Sy))};
  // If the two rectangles were equal, the cases below could not tell scaling from no scaling.
  ASSERT_NE(Scaled, (TRect{21, 31, 141, 111}));

  // Scaled only while printing on a printer's metafile canvas.
  struct Case {
    bool Printing, Metafiling, PrinterCanvas;
  };
  // The first case has all three conditions, and each of the others drops one, so none of them can
  // be left out of the test. The later cases also show that the scaling of the first did not
  // stick.
  const Case Cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Printing << C.Metafiling << C.PrinterCanvas);
    Parent.SetPrinting(C.Printing);
    Parent.InternalCanvas()->SetMetafiling(C.Metafiling);
    Parent.IsPrinterCanvas = C.PrinterCanvas;
    // Sent directly, since the inner charts are drawn on this event; the parent itself is not
    // redrawn.
    Tool->ChartEvent(cteAfterDraw);
    EXPECT_EQ(Drawn, C.Printing && C.Metafiling && C.PrinterCanvas ? Scaled : (TRect{21, 31, 141, 111}));
  }
  Parent.SetPrinting(false);
  Parent.InternalCanvas()->SetMetafiling(false);
  Parent.IsPrinterCanvas = false;
}

TEST(SubChart, ChartsInsideAChartPicture)
{
  for (const bool GDIPlus : {false, true}) {
    TPointSeries* S = nullptr;
    auto C = ToolGoldenChart(GDIPlus, false, &S);
    auto* Tool = new TSubChartTool(C.get());
    Tool->SetParentChart(C.get());
    TChart* Inner = Tool->Charts()->AddChart(QStringLiteral("Inner"));
    Inner->SetColor(clWhite);
    Inner->SetView3D(false);
    auto* L = new TLineSeries(Inner);
    Inner->AddSeries(L);
    // Fixed values, 0, 2, 4, 1, 3, 0, 2, 4, 1, so the picture stays the same from run to run.
    for (int I = 0; I <= 8; ++I)
      L->AddXY(I, (I * 7) % 5);
    L->SetSeriesColor(clGreen);
    Tool->Charts()->Items(0)->Chart()->SetBoundsRect(TRect{150, 20, 300, 110});
    C->Draw();
    // The two canvases draw differently, so each has its own stored picture; a change in the look
    // of inner charts needs both renewed.
    EXPECT_GOLDEN(C->Image, GDIPlus ? QStringLiteral("subchart_gdiplus") : QStringLiteral("subchart_gdi"));
  }
}

namespace {

// A chart of kind Inner (a sub-chart tool's first inner chart) or a plain
// chart, saved and read back by Way (ToolsReadBackBy's numbering).
TRoundTripHost ChartReadBackBy(int Way, bool Inner)
{
  // Picks the object whose values are compared. It gives null when the tool or its entry did not
  // come back, rather than reaching into an empty collection.
  const auto Subject = [Inner](const std::shared_ptr<TChart>& Chart) -> TPersistent* {
    if (!Inner)
      return Chart.get();
    auto* Tool = ToolsFirstOf<TSubChartTool>(*Chart);
    return Tool && Tool->Charts()->Count() > 0 ? Tool->Charts()->Items(0)->Chart() : nullptr;
  };
  TRoundTripHost Host;
  // The callbacks outlive this function, so they capture their values by copy.
  Host.MakeFresh = [Inner, Subject] {
    auto Chart = std::make_shared<TChart>(nullptr);
    if (Inner)
      static_cast<TSubChartTool*>(Chart->Tools().Add(ClassInfoFor<TSubChartTool>()))
          ->Charts()
          ->AddChart(QStringLiteral("Inner"));
    // The outer chart travels with the subject because it owns the inner chart; without it the
    // subject pointer would dangle.
    return TFreshSubject{Chart, Subject(Chart)};
  };
  Host.SaveAndLoad = [Way, Subject](const TFreshSubject& Saved) {
    auto Chart = std::make_shared<TChart>(nullptr);
    // The whole outer chart is saved, even when an inner chart is the subject, so an inner chart
    // takes its usual way through the tool's entry.
    ToolsReadBackBy(Way, *static_cast<TChart*>(Saved.Keep.get()), *Chart);
    return TFreshSubject{Chart, Subject(Chart)};
  };
  return Host;
}

} // namespace

// Every published value of an inner chart the user set, also to a plain
// chart's own start values that the inner chart starts away from (a panel
// colour, margins, a raised bevel, a shown legend and titles), comes back
// from a component stream and from both chart file kinds as it comes back
// on a plain chart: the inner chart's own starting look must not swallow
// a value the user set.
TEST(SubChart, EveryValueOfAnInnerChartComesBackAsOnAPlainChart)
{
  const char* const WayNames[] = {"component stream", "binary chart file", "text chart file"};
  // Path and target together name a loss, so the same property lost at another target value still
  // counts as a different one.
  const auto Key = [](const TLostValue& L) { return L.Path + QLatin1Char('|') + L.Target; };
  for (int Way = 0; Way < 3; ++Way) {
    SCOPED_TRACE(WayNames[Way]);
    // What a plain chart loses on this way of saving is the measure, gathered anew for each way
    // since they may lose different values.
    QSet<String> PlainLost;
    for (const TLostValue& L : FindLostSetValues(ChartReadBackBy(Way, false)).Lost)
      PlainLost.insert(Key(L));
    TRoundTripReport R = FindLostSetValues(ChartReadBackBy(Way, true));
    // Guards against an empty walk, which would report no losses and pass.
    EXPECT_GT(R.ValuesWalked, 100);
    // Drops the losses a plain chart has too; what remains is due to the inner chart alone.
    std::erase_if(R.Lost, [&](const TLostValue& L) { return PlainLost.contains(Key(L)); });
    EXPECT_TRUE(R.Lost.empty()) << DescribeLostValues(QStringLiteral("TInnerChart"), R.Lost).toStdString();
  }
}
