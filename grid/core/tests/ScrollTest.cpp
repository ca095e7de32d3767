// The scroll bars: the proportional thumb, bars kept when nothing
// scrolls, the thumb-drag hint with live scrolling, and the metro
// indicators.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/HTMLHintWindow.h"
#include "grid/core/ScrollControl.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/GridAppearance.h"
#include "grid/base/GridWindows.h"
#include "platform/Colors.h"
#include "platform/Forms.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"
#include "platform/tests/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A grid in a form of its own, shown, without a border.
struct TShownGrid {
  TForm Form{nullptr};
  // Created with Form as its owner and parent, so nothing here deletes it.
  TZurEvoderOzod* G = nullptr;
  // W and H are the grid's own size. With no border all of it is left for cells, which lets the
  // tests work out by hand how many rows fit. The form is 40 pixels larger each way so that it
  // does not cut the grid off.
  TShownGrid(int32_t W, int32_t H, int32_t Rows, int32_t RowHeight, int32_t FixedRows)
  {
    EnsureQtApplication();
    Form.SetBounds(10, 10, W + 40, H + 40);
    G = new TZurEvoderOzod(&Form);
    G->SetParent(&Form);
    G->SetBorderStyle(bsNone);
    G->SetBounds(0, 0, W, H);
    G->SetColCount(3);
    G->SetDefaultColWidth(50);
    G->SetRowCount(Rows);
    G->SetFixedRows(FixedRows);
    G->SetDefaultRowHeight(RowHeight);
    Form.Show();
    // An EXPECT, because googletest's ASSERT macros return from the function and cannot be used in
    // a constructor. The wait matters because the tests read the visibility and size of real bars.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  }
  QScrollBar* Bar(bool Vertical) const
  {
    auto* A = dynamic_cast<QAbstractScrollArea*>(G->Handle());
    return Vertical ? A->verticalScrollBar() : A->horizontalScrollBar();
  }
};

} // namespace

// Works out by hand which share of the scrolling rows' height is in view and compares it with the
// thumb's share while the proportional thumb is on. The share taken before switching it on serves
// twice: as the less exact value for mixed heights, and as the value that must come back
// afterwards.
TEST(Scroll, ProportionalThumbShare)
{
  EnsureQtApplication();
  struct Case {
    const char* Name;
    int32_t Rows;
    int32_t RowHeight;
    int32_t FixedRows;
    int32_t FixedHeight;
    // Counted from the first scrolling row: with one fixed row and 4 here, rows 1, 5, 9 and so on
    // are 45 pixels high and the others 15.
    int32_t TallRowEvery; // every n-th scrolling row 3 times as tall; 0 none
    int32_t Height;
  };
  // Heights with the 1-pixel grid lines: 100 rows of 20 take 2101 pixels,
  // 700 of them plus the top line is a third.
  for (const Case& C :
       {Case{"a third of 100 rows", 100, 20, 0, 0, 0, 701}, Case{"fixed rows left out", 60, 20, 2, 40, 0, 400},
        Case{"rows of two heights", 80, 15, 1, 25, 4, 300}, Case{"most in view", 30, 20, 1, 20, 0, 560}}) {
    SCOPED_TRACE(C.Name);
    TZurEvoderOzod G(nullptr);
    G.SetBorderStyle(bsNone);
    G.SetScrollBars(ssVertical);
    G.SetBounds(0, 0, 300, C.Height);
    G.SetColCount(3);
    G.SetDefaultColWidth(50);
    G.SetRowCount(C.Rows);
    G.SetFixedRows(C.FixedRows);
    G.SetDefaultRowHeight(C.RowHeight);
    // Both sums start at 1 for the leading grid line, and each row then adds its height plus its
    // own line. For "fixed rows left out" Fixed is 1 + 2 * 41 = 83 and Total is 1 + 58 * 21 =
    // 1219, so the expected share is (400 - 83) / 1219, about 0.26.
    int32_t Fixed = 1, Total = 1;
    for (int32_t R = 0; R < C.FixedRows; ++R) {
      G.SetRowHeights(R, C.FixedHeight);
      Fixed += C.FixedHeight + 1;
    }
    for (int32_t R = C.FixedRows; R < C.Rows; ++R) {
      const bool Tall = C.TallRowEvery > 0 && (R - C.FixedRows) % C.TallRowEvery == 0;
      G.SetRowHeights(R, Tall ? 3 * C.RowHeight : C.RowHeight);
      Total += G.RowHeights(R) + 1;
    }
    const double Plain = G.ScrollThumbShare(true);
    G.SetScrollProportional(true);
    const double Expected = static_cast<double>(C.Height - Fixed) / Total;
    // Read while the proportional thumb is on, since the tolerance below has to come from the
    // range and page then in force.
    const TCustomGrid::TScrollBarInfo I = G.ScrollBarInfo(true);
    // Within what a whole page step can say on this range.
    EXPECT_NEAR(G.ScrollThumbShare(true), Expected, 1.0 / (I.Max - I.Min + I.Page));
    // Only rows of unequal height make the row count a clearly worse measure. With equal heights
    // both shares can agree, and a strict comparison could fail.
    if (C.TallRowEvery > 0) {
      EXPECT_GT(std::abs(Plain - Expected), std::abs(G.ScrollThumbShare(true) - Expected));
    }
    // Back to the row count's own thumb.
    G.SetScrollProportional(false);
    EXPECT_DOUBLE_EQ(G.ScrollThumbShare(true), Plain);
  }
}

TEST(Scroll, ProportionalThumbOfAThirdFollowsTheRowCount)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  G.SetBorderStyle(bsNone);
  G.SetScrollBars(ssVertical);
  G.SetBounds(0, 0, 300, 701);
  G.SetRowCount(100);
  G.SetFixedRows(0);
  G.SetDefaultRowHeight(20);
  G.SetScrollProportional(true);
  EXPECT_NEAR(G.ScrollThumbShare(true), 1.0 / 3, 0.01);
  // The thumb has to follow the new count without the property being set again: 200 rows of 21
  // pixels and the top line make 4201.
  G.SetRowCount(200);
  EXPECT_NEAR(G.ScrollThumbShare(true), 700.0 / 4201, 0.01);
}

TEST(Scroll, BarsKeptWhenNothingScrolls)
{
  struct Case {
    TScrollBarAlways Always;
    bool Vert;
    bool Horz;
  };
  for (const Case& C :
       {Case{saNone, false, false}, Case{saVert, true, false}, Case{saHorz, false, true}, Case{saBoth, true, true}}) {
    SCOPED_TRACE(static_cast<int>(C.Always));
    // Three rows take 64 pixels and three columns about 150, so nothing scrolls either way and a
    // visible bar can only come from the setting.
    TShownGrid S(300, 200, 3, 20, 1);
    S.G->SetScrollBarAlways(C.Always);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return S.Bar(true)->isVisible() == C.Vert && S.Bar(false)->isVisible() == C.Horz; }, 5000));
    // Repeats what the wait checked, one bar at a time, so that a failure names the bar that is
    // wrong.
    EXPECT_EQ(S.Bar(true)->isVisible(), C.Vert);
    EXPECT_EQ(S.Bar(false)->isVisible(), C.Horz);
    if (C.Vert) {
      EXPECT_FALSE(S.Bar(true)->isEnabled());
    }
    // Once rows need it, the bar scrolls again.
    S.G->SetRowCount(100);
    // 100 rows need 2101 pixels, so the vertical bar must appear and be enabled even for saNone
    // and saHorz, which do not keep it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return S.Bar(true)->isVisible() && S.Bar(true)->isEnabled(); }, 5000));
    EXPECT_TRUE(S.Bar(true)->isVisible());
    EXPECT_TRUE(S.Bar(true)->isEnabled());
  }
}

// 50 rows, 10 in view below one fixed row: the thumb at its end stands for
// row 40.
TEST(Scroll, ThumbDragHintAndLiveScrolling)
{
  struct Case {
    TScrollHintType Hints;
    bool Synch;
    bool Handler;
    const char* Shown; // nullptr: no hint
    // 1 is the first row below the fixed one, where the view stays until the release; 40 means
    // that it follows the thumb at once.
    int32_t TopWhileDragging;
  };
  for (const Case& C : {Case{shNone, false, false, nullptr, 1}, Case{shVertical, false, false, "Row : 40", 1},
                        Case{shHorizontal, false, false, nullptr, 1}, Case{shBoth, true, false, "Row : 40", 40},
                        Case{shVertical, true, true, "row 40 of 50", 40}}) {
    SCOPED_TRACE(C.Shown ? C.Shown : "no hint");
    // Eleven rows of 20 pixels with their lines and the top line make 232 pixels: the fixed row
    // and exactly ten scrolling ones.
    TShownGrid S(300, 11 * 21 + 1, 50, 20, 1);
    ASSERT_EQ(S.G->VisibleRowCount(), 10);
    S.G->SetScrollHints(C.Hints);
    if (C.Synch)
      S.G->SetScrollSynch(true);
    std::vector<int32_t> HintRows;
    if (C.Handler)
      S.G->OnScrollHint = [&](TObject*, int32_t ARow, String& Text) {
        HintRows.push_back(ARow);
        Text = QStringLiteral("row %1 of 50").arg(ARow);
      };
    QScrollBar* B = S.Bar(true);
    // The bar's value is the top row itself. Rows count from 0, so with 40 at the top the last
    // ten, 40 to 49, fill the view.
    ASSERT_EQ(B->maximum(), 40);
    // The slider must be down before it is moved: Qt sends sliderMoved only for a pressed slider,
    // and without the press the move would count as a finished scroll.
    B->setSliderDown(true);
    B->setSliderPosition(40);
    EXPECT_EQ(S.G->TopRow(), C.TopWhileDragging);
    EXPECT_EQ(S.G->ScrollHintShowing(), C.Shown != nullptr);
    if (C.Shown) {
      ASSERT_NE(S.G->ScrollHintWindow(), nullptr);
      EXPECT_EQ(S.G->ScrollHintWindow()->HintText(), QString::fromLatin1(C.Shown));
      EXPECT_TRUE(S.G->ScrollHintWindow()->Visible());
    }
    if (C.Handler) {
      // One move of the thumb asks the handler exactly once.
      EXPECT_EQ(HintRows, std::vector<int32_t>{40});
    }
    B->setSliderDown(false);
    EXPECT_FALSE(S.G->ScrollHintShowing());
    // Letting go moves the view in every case.
    EXPECT_EQ(S.G->TopRow(), 40);
    // The window may be missing where no hint was shown; where it exists, it must be hidden.
    if (S.G->ScrollHintWindow()) {
      EXPECT_FALSE(S.G->ScrollHintWindow()->Visible());
    }
  }
}

TEST(Scroll, MetroIndicatorsReplaceTheBars)
{
  TShownGrid S(300, 200, 40, 20, 1);
  S.G->SetScrollBars(ssVertical);
  S.G->SetScrollType(ssMetro);
  EXPECT_EQ(S.G->ScrollBars(), ssNone);
  ASSERT_NE(S.G->VertScroller(), nullptr);
  // Both indicators are made although only the vertical bar was asked for. The horizontal one then
  // has no thumb to report, because the three columns fit in 300 pixels.
  ASSERT_NE(S.G->HorzScroller(), nullptr);
  EXPECT_EQ(S.G->VertScroller()->Direction(), sdVertical);
  int32_t Pos = 0, Size = 0;
  EXPECT_TRUE(S.G->VertScroller()->Thumb(Pos, Size));
  EXPECT_FALSE(S.G->HorzScroller()->Thumb(Pos, Size));
  // Unchanged: nothing made twice.
  TScrollControl* V = S.G->VertScroller();
  S.G->SetScrollType(ssMetro);
  EXPECT_EQ(S.G->VertScroller(), V);
  S.G->SetScrollType(ssFlat);
  EXPECT_EQ(S.G->VertScroller(), nullptr);
  EXPECT_EQ(S.G->HorzScroller(), nullptr);
  // Leaving the metro type gives both bars, not the ssVertical set before it.
  EXPECT_EQ(S.G->ScrollBars(), ssBoth);
}

// A 300 x 200 grid of 40 rows and 10 columns: the margins are 50 pixels.
TEST(Scroll, DraggingNearTheEdgesScrolls)
{
  EnsureQtApplication();
  // Declared before the grid, so it outlives the grid and its timer. Time moves only through
  // Advance, which makes the millisecond limits below exact.
  TManualClock Clock;
  TZurEvoderOzod G(nullptr);
  G.SetBounds(0, 0, 300, 200);
  G.SetRowCount(40);
  G.SetColCount(10);
  // Away from the first row and column, so that steps up and left have somewhere to go.
  G.SetTopRow(5);
  G.SetLeftCol(3);
  bool Accept = true;
  // Off: no timer at all.
  G.DragOver(nullptr, 150, 190, dsDragEnter, Accept);
  EXPECT_EQ(G.DragScrollTimer(), nullptr);
  G.DragScrollOptions()->SetActive(true);

  struct Case {
    const char* Name;
    int32_t X, Y;
    TDragScrollDirection Dir;
    int32_t TopRow, LeftCol; // after the first step
  };
  for (const Case& C :
       {Case{"down", 150, 190, DragScrollBit(dsdDown), 6, 3}, Case{"up", 150, 10, DragScrollBit(dsdUp), 4, 3},
        Case{"left and down", 10, 190, DragScrollBit(dsdDown) | DragScrollBit(dsdLeft), 6, 2},
        Case{"right", 290, 100, DragScrollBit(dsdRight), 5, 4}, Case{"middle", 150, 100, 0, 5, 3}}) {
    SCOPED_TRACE(C.Name);
    G.SetTopRow(5);
    G.SetLeftCol(3);
    // A move without a dsDragEnter before it is enough to find the edge and start the timer. With
    // 50-pixel margins, y = 190 lies beyond 150 and means down, and x = 10 lies below 50 and means
    // left.
    G.DragOver(nullptr, C.X, C.Y, dsDragMove, Accept);
    EXPECT_EQ(G.DragScrollDirection(), C.Dir);
    if (C.Dir == 0) {
      EXPECT_EQ(G.DragScrollTimer(), nullptr);
      continue;
    }
    ASSERT_NE(G.DragScrollTimer(), nullptr);
    Clock.Advance(999);
    EXPECT_EQ(G.TopRow(), 5);
    Clock.Advance(1);
    EXPECT_EQ(G.TopRow(), C.TopRow);
    EXPECT_EQ(G.LeftCol(), C.LeftCol);
    // Then every 250 ms.
    Clock.Advance(250);
    // After two steps the distance from row 5 has doubled: down goes 6 then 7, up goes 4 then 3,
    // and a sideways drag stays at 0.
    EXPECT_EQ(G.TopRow() - 5, 2 * (C.TopRow - 5));
    G.DragOver(nullptr, C.X, C.Y, dsDragLeave, Accept);
    // Leaving frees the timer, so the next case starts again with the full first delay of 1000 ms.
    EXPECT_EQ(G.DragScrollTimer(), nullptr);
  }

  // The handler takes the downward step away but leaves the left one.
  G.OnDragScroll = [](TObject*, int32_t, int32_t, TDragScrollDirection& D, bool&) { D &= ~DragScrollBit(dsdDown); };
  G.SetTopRow(5);
  G.SetLeftCol(3);
  // The point asks for down and left. The handler clears the down bit in the direction passed by
  // reference, so the row stays at 5 while the column goes from 3 to 2.
  G.DragOver(nullptr, 10, 190, dsDragEnter, Accept);
  Clock.Advance(1000);
  EXPECT_EQ(G.TopRow(), 5);
  EXPECT_EQ(G.LeftCol(), 2);
  // A handler that cancels stops the step; switching off frees the timer.
  G.OnDragScroll = [](TObject*, int32_t, int32_t, TDragScrollDirection&, bool& CanScroll) { CanScroll = false; };
  Clock.Advance(250);
  EXPECT_EQ(G.LeftCol(), 2);
  // Switching off works in two stages: the next tick only disables the timer, which still exists,
  // and the next DragOver frees it.
  G.DragScrollOptions()->SetActive(false);
  Clock.Advance(250);
  ASSERT_NE(G.DragScrollTimer(), nullptr);
  EXPECT_FALSE(G.DragScrollTimer()->Enabled());
  G.DragOver(nullptr, 10, 190, dsDragMove, Accept);
  EXPECT_EQ(G.DragScrollTimer(), nullptr);
}

// The application's drag-over handler runs after the edge is found: it
// sees the direction of this very point, also when the drag leaves.
TEST(Scroll, TheDragOverHandlerSeesTheEdgeOfItsPoint)
{
  EnsureQtApplication();
  TManualClock Clock;
  TZurEvoderOzod G(nullptr);
  G.SetBounds(0, 0, 300, 200);
  G.SetRowCount(40);
  G.SetColCount(10);
  G.DragScrollOptions()->SetActive(true);
  std::vector<TDragScrollDirection> Seen;
  std::vector<bool> TimerSeen;
  // Reads the grid from inside the call, so it records what DragOver had already settled before
  // calling the handler.
  G.OnDragOver = [&](TObject*, TObject*, int32_t, int32_t, TDragState, bool& Accept) {
    Seen.push_back(G.DragScrollDirection());
    TimerSeen.push_back(G.DragScrollTimer() != nullptr);
    Accept = true;
  };
  bool Accept = false;
  G.DragOver(nullptr, 150, 190, dsDragEnter, Accept);
  EXPECT_TRUE(Accept);
  G.DragOver(nullptr, 10, 100, dsDragMove, Accept);
  G.DragOver(nullptr, 150, 100, dsDragMove, Accept);
  G.DragOver(nullptr, 150, 10, dsDragMove, Accept);
  // The same point as the move before, yet no direction is seen: leaving clears it whatever the
  // position.
  G.DragOver(nullptr, 150, 10, dsDragLeave, Accept);
  EXPECT_EQ(Seen, (std::vector<TDragScrollDirection>{DragScrollBit(dsdDown), DragScrollBit(dsdLeft), 0,
                                                     DragScrollBit(dsdUp), 0}));
  EXPECT_EQ(TimerSeen, (std::vector<bool>{true, true, false, true, false}));
}

namespace {

// Makes the grid's dialog code readable by calling WMGetDlgCode directly, without sending a window
// message.
struct TDlgCodeGrid : TZurEvoderOzod {
  TDlgCodeGrid() : TZurEvoderOzod(nullptr) {}
  uint32_t Code() { return WMGetDlgCode(); }
};

} // namespace

// The framework's grid wants typed characters only while it edits.
TEST(Scroll, TypedCharactersWantedWhenNotEditing)
{
  EnsureQtApplication();
  TDlgCodeGrid G;
  G.SetOptions((G.Options() & ~GridOptionBit(goEditing)) | GridOptionBit(goTabs));
  EXPECT_NE(G.Code() & DLGC_WANTCHARS, 0u);
  // Without Ctrl held the grid keeps Tab.
  EXPECT_NE(G.Code() & DLGC_WANTTAB, 0u);
}

TEST(Scroll, FlatAndEncartaBarsTakeTheirColourAndWidth)
{
  // 100 rows of 20 in 200 pixels: the thumb is at the top, and the lower
  // part of the vertical track shows its colour.
  const QColor Face = QColor::fromRgb(ColorToRGB(clBtnFace) & 0xFF, (ColorToRGB(clBtnFace) >> 8) & 0xFF,
                                      (ColorToRGB(clBtnFace) >> 16) & 0xFF);
  struct TCase {
    const char* Name;
    TScrollType Type;
    TColor Color;
    int32_t Width;
    bool Flat;
  };
  for (const TCase& C : {TCase{"flat", ssFlat, clRed, 25, true}, TCase{"Encarta", ssEncarta, clLime, 11, true},
                         TCase{"flat without a colour", ssFlat, clNone, 20, true},
                         TCase{"standard bars keep their own", ssNormal, clRed, 25, false}}) {
    SCOPED_TRACE(C.Name);
    TShownGrid S(300, 200, 100, 20, 1);
    // Taken before any setting changes, as the width that bars of the normal type must keep.
    const int Standard = S.Bar(true)->width();
    // Colour and width are set while the bars are still standard, so they must be remembered and
    // take effect with the type.
    S.G->SetScrollColor(C.Color);
    S.G->SetScrollWidth(C.Width);
    S.G->SetScrollType(C.Type);
    QCoreApplication::processEvents();
    QScrollBar* V = S.Bar(true);
    QScrollBar* H = S.Bar(false);
    EXPECT_EQ(V->width(), C.Flat ? C.Width : Standard);
    if (H->isVisible()) {
      EXPECT_EQ(H->height(), C.Flat ? C.Width : Standard);
    }
    const QImage Shot = V->grab().toImage();
    // About 150 pixels down a 200-pixel bar: below the short thumb at the top and above the arrow
    // button at the bottom.
    const QRgb Track = Shot.pixel(V->width() / 2, V->height() * 3 / 4);
    if (!C.Flat) {
      EXPECT_NE(QColor(Track), QColor(Qt::red)) << "the standard bar has the style's track";
      continue;
    }
    const TColor Want = C.Color == clNone ? clScrollBar : C.Color;
    // A TColor holds red in its low byte, then green, then blue: 0x0000FF00 gives 0, 255, 0, which
    // is lime.
    const TColor R = ColorToRGB(Want);
    EXPECT_EQ(QColor(Track), QColor(R & 0xFF, (R >> 8) & 0xFF, (R >> 16) & 0xFF));
    // The thumb and the arrow buttons: flat button-face boxes, their middle
    // in the face colour.
    QStyleOptionSlider O;
    // Filled by hand because QScrollBar's own initStyleOption is protected. The range, value and
    // page must match the bar, or the style would place the thumb elsewhere than in the picture.
    O.initFrom(V);
    O.orientation = Qt::Vertical;
    O.minimum = V->minimum();
    O.maximum = V->maximum();
    O.sliderPosition = V->value();
    O.sliderValue = V->value();
    O.pageStep = V->pageStep();
    O.singleStep = V->singleStep();
    O.subControls = QStyle::SC_All;
    const QRect Thumb = V->style()->subControlRect(QStyle::CC_ScrollBar, &O, QStyle::SC_ScrollBarSlider, V);
    ASSERT_FALSE(Thumb.isEmpty());
    // One pixel in from the left edge, just past the outline; a bevel would show another colour
    // here.
    EXPECT_EQ(QColor(Shot.pixel(Thumb.left() + 1, Thumb.center().y())), Face);
    EXPECT_EQ(QColor(Shot.pixel(Thumb.center().x(), Thumb.top())),
              QColor::fromRgb(ColorToRGB(clBtnShadow) & 0xFF, (ColorToRGB(clBtnShadow) >> 8) & 0xFF,
                              (ColorToRGB(clBtnShadow) >> 16) & 0xFF))
        << "a one-pixel outline, no bevel";
  }
}

TEST(Scroll, BackToTheStandardLook)
{
  TShownGrid S(300, 200, 100, 20, 1);
  const int Standard = S.Bar(true)->width();
  // A new grid's flat bars start as wide as the system's bars.
  EXPECT_EQ(S.G->ScrollWidth(), Standard);
  // Set while the bars are standard, so it shows only once the type turns flat, and going back to
  // ssNormal must drop it again.
  S.G->SetScrollWidth(30);
  S.G->SetScrollType(ssFlat);
  QCoreApplication::processEvents();
  ASSERT_EQ(S.Bar(true)->width(), 30);
  S.G->SetScrollType(ssNormal);
  QCoreApplication::processEvents();
  EXPECT_EQ(S.Bar(true)->width(), Standard);
  // A width set while the bars are flat shows at once.
  S.G->SetScrollType(ssEncarta);
  S.G->SetScrollWidth(14);
  QCoreApplication::processEvents();
  EXPECT_EQ(S.Bar(true)->width(), 14);
}

TEST(Scroll, ArrowColourOfTheDropMarks)
{
  TShownGrid S(300, 200, 10, 20, 1);
  EXPECT_EQ(S.G->ArrowColor(), TColor(0x0000FF00)) << "lime green at first";
  S.G->SetArrowColor(clRed);
  EXPECT_EQ(S.G->ArrowColor(), clRed);
  // One property colours all four arrow windows.
  for (TArrowWindow* A : {S.G->ArwU(), S.G->ArwD(), S.G->ArwL(), S.G->ArwR()})
    EXPECT_EQ(A->Color(), clRed);
  // The arrows paint in it.
  TArrowWindow* Up = S.G->ArwU();
  Up->Show();
  // The middle pixel lies inside the arrow, so it shows the arrow's colour and not the ground
  // around it.
  const QImage Shot = Up->Handle()->grab().toImage();
  EXPECT_EQ(QColor(Shot.pixel(Shot.width() / 2, Shot.height() / 2)), QColor(Qt::red));
  Up->Hide();
}
