/*
 * Drives the terminal screen buffer through writing, cursor moves, scrolling, erasing and
 * resizing, and then the rectangle list, cell matrix and bitset on their own. Most buffer checks
 * build a small buffer, run one or more operations on it, and compare its rows as joined text
 * together with the cursor. Screen rows count from 1, while row 0 and the negative rows are
 * scroll-back, newest at 0. Reading the changed rectangle or the moved flag also clears it, so
 * tests that look at them first drain what the set-up left behind.
 */
#include "serial/terminal/SioTerminalBuffer.h"

#include "TerminalTestSupport.h"

#include "platform/Messages.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A small buffer: 10 columns, 4 screen rows, 8 rows in all.
std::unique_ptr<TSioTerminalBuffer> SmallBuffer()
{
  // A new buffer shows 80 by 24 cells. Setting 8 rows in all therefore first shrinks the screen to
  // 8, and the last call leaves 4 on the screen and 4 above it, numbered -3 to 0.
  auto B = std::make_unique<TSioTerminalBuffer>(false);
  B->tbSetColCount(10);
  B->tbSetSVRowCount(8);
  B->tbSetRowCount(4);
  return B;
}

// Rows are joined with '|' and blanks at a row's end do not show, so four empty rows read "|||".
// Leading blanks do show.
std::string Screen(const TSioTerminalBuffer& B) { return BufferRows(B, 1, B.RowCount()); }

void Write(TSioTerminalBuffer& B, const char* S) { B.WriteString(AnsiString(S)); }

// The pair is row first, then column, both counted from 1 on the screen. With relative addressing
// on, the row counts from the top of the scroll region instead.
std::pair<int32_t, int32_t> Cursor(const TSioTerminalBuffer& B) { return {B.Row(), B.Col()}; }

// ------------------------------------------------------------ writing and wrapping

struct WriteCase {
  const char* Name;
  // Runs on a fresh small buffer whose cursor stands at row 1, column 1.
  std::function<void(TSioTerminalBuffer&)> Act;
  std::string Screen;  // rows 1..4
  std::string History; // rows -1..0 (newest scroll-back rows)
  std::pair<int32_t, int32_t> Cursor;
};

// Each case checks the screen, the newest two scroll-back rows and the cursor together, so a row
// scrolled away by mistake shows up even when the screen text looks right.
TEST(SioTerminalBuffer, WritingWrapsScrollsAndKeepsHistory)
{
  const std::vector<WriteCase> Cases = {
      {"delayed wrap keeps the cursor in the last column",
       [](TSioTerminalBuffer& B) { Write(B, "0123456789"); },
       "0123456789|||",
       "|",
       {1, 10}},
      {"the next character wraps",
       [](TSioTerminalBuffer& B) { Write(B, "0123456789A"); },
       "0123456789|A||",
       "|",
       {2, 2}},
      {"without delay the cursor wraps at once",
       [](TSioTerminalBuffer& B) {
         // With the delay off, the tenth character itself moves the cursor to row 2, column 1,
         // although nothing has been written there yet.
         B.SetUseAutoWrapDelay(false);
         Write(B, "0123456789");
       },
       "0123456789|||",
       "|",
       {2, 1}},
      {"without auto-wrap the last column is overwritten",
       [](TSioTerminalBuffer& B) {
         // X, Y and Z all land in column 10, each replacing the one before, so only Z is left
         // after "012345678".
         B.SetUseAutoWrap(false);
         Write(B, "0123456789XYZ");
       },
       "012345678Z|||",
       "|",
       {1, 10}},
      {"wrapping on the bottom row scrolls into the scroll-back",
       [](TSioTerminalBuffer& B) { Write(B, "aaaaaaaaaabbbbbbbbbbccccccccccddddddddddE"); },
       "bbbbbbbbbb|cccccccccc|dddddddddd|E",
       "|aaaaaaaaaa",
       {4, 2}},
      {"line feeds at the bottom push rows into the scroll-back",
       [](TSioTerminalBuffer& B) {
         // The first three line feeds only walk the cursor from row 1 to row 4. The other three
         // scroll, so r1 to r3 leave the screen; r1 is then in row -1 - 1 = -2, just above the two
         // rows compared.
         for (const char* L : {"r1", "r2", "r3", "r4", "r5", "r6"}) {
           Write(B, L);
           B.DoCarriageReturn();
           B.DoLineFeed();
         }
       },
       "r4|r5|r6|",
       "r2|r3",
       {4, 1}},
      {"a cursor move cancels the pending wrap",
       [](TSioTerminalBuffer& B) {
         Write(B, "0123456789");
         // After ten characters the cursor still reads column 10 with a wrap pending. Were the
         // wrap kept through the carriage return, X would land on row 2 instead of replacing the
         // 0.
         B.DoCarriageReturn();
         Write(B, "X");
       },
       "X123456789|||",
       "|",
       {1, 2}},
      {"new-line mode adds the carriage return",
       [](TSioTerminalBuffer& B) {
         B.SetUseNewLineMode(true);
         Write(B, "ab");
         // In this mode the line feed also returns to column 1, so c starts row 2. Without it, c
         // would stand in column 3, below the end of "ab".
         B.DoLineFeed();
         Write(B, "c");
       },
       "ab|c||",
       "|",
       {2, 2}},
      {"insert mode pushes the row right",
       [](TSioTerminalBuffer& B) {
         Write(B, "abcdefghij");
         // Inserting two characters at column 3 shifts c to h right by two, and i and j fall off
         // the end of the row; they do not run on into row 2.
         B.SetCursorPosition(1, 3);
         B.SetUseInsertMode(true);
         Write(B, "XY");
       },
       "abXYcdefgh|||",
       "|",
       {1, 5}},
  };
  for (const WriteCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = SmallBuffer();
    C.Act(*B);
    EXPECT_EQ(Screen(*B), C.Screen);
    EXPECT_EQ(BufferRows(*B, -1, 0), C.History);
    EXPECT_EQ(Cursor(*B), C.Cursor);
  }
}

TEST(SioTerminalBuffer, ScrollBackKeepsOnlyItsRows)
{
  auto B = SmallBuffer(); // 4 screen rows + 4 scroll-back rows
  // Twenty texts and the empty row under the last make 21 rows for a buffer of 8, so the oldest
  // 13, L1 to L13, are dropped.
  for (int I = 1; I <= 20; ++I) {
    B->WriteString(AnsiString("L") + AnsiString::number(I));
    B->DoCarriageReturn();
    B->DoLineFeed();
  }
  // The oldest rows are gone; the screen holds the newest three and the
  // cursor's empty row.
  EXPECT_EQ(BufferRows(*B, -3, 4), "L14|L15|L16|L17|L18|L19|L20|");
  EXPECT_EQ(BufferRowText(*B, -4), "<none>");
}

// ------------------------------------------------------------ cursor and tabs

struct CursorCase {
  const char* Name;
  std::function<void(TSioTerminalBuffer&)> Act;
  std::pair<int32_t, int32_t> Cursor;
};

// Stops lie at columns 1, 9, 17 and so on, so in ten columns only column 9 is ahead of a cursor in
// column 1.
TEST(SioTerminalBuffer, CursorMovesWithinTheDisplayArea)
{
  const std::vector<CursorCase> Cases = {
      {"tab stops every 8 columns from column 1", [](TSioTerminalBuffer& B) { B.DoHorzTab(); }, {1, 9}},
      {"tab without a further stop goes to the last column",
       [](TSioTerminalBuffer& B) {
         // The first tab reaches the stop at column 9. The second finds no stop to its right and
         // ends in column 10.
         B.DoHorzTab();
         B.DoHorzTab();
       },
       {1, 10}},
      {"back tab finds the previous stop",
       [](TSioTerminalBuffer& B) {
         B.tbSetCol(10);
         B.DoBackHorzTab();
       },
       {1, 9}},
      {"a stop of our own",
       [](TSioTerminalBuffer& B) {
         B.tbSetCol(4);
         // The stop is set at the cursor's own column, which is why the cursor goes to column 4
         // first and then back to 1 before tabbing.
         B.SetHorzTabStop();
         B.tbSetCol(1);
         B.DoHorzTab();
       },
       {1, 4}},
      {"cleared stops leave the last column",
       [](TSioTerminalBuffer& B) {
         B.ClearAllHorzTabStops();
         B.DoHorzTab();
       },
       {1, 10}},
      {"vertical tab to a stop",
       [](TSioTerminalBuffer& B) {
         B.tbSetRow(3);
         B.SetVertTabStop();
         B.tbSetRow(1);
         B.DoVertTab();
       },
       {3, 1}},
      {"vertical tab without a stop goes to the last row", [](TSioTerminalBuffer& B) { B.DoVertTab(); }, {4, 1}},
      {"backspace at column 1 stays", [](TSioTerminalBuffer& B) { B.DoBackspace(); }, {1, 1}},
      {"backspace",
       [](TSioTerminalBuffer& B) {
         Write(B, "ab");
         B.DoBackspace();
       },
       {1, 2}},
      {"row 0 is the newest scroll-back row", [](TSioTerminalBuffer& B) { B.tbSetRow(0); }, {0, 1}},
      {"rows are clamped to the buffer", [](TSioTerminalBuffer& B) { B.SetCursorPosition(-100, 99); }, {-3, 10}},
      {"wrap to the previous row's end",
       [](TSioTerminalBuffer& B) {
         B.tbSetRow(2);
         // The first argument allows the wrap from column 1 to the end of the row above; with
         // false, as in the next case, the cursor stays where it is.
         B.MoveCursorLeft(true, false);
       },
       {1, 10}},
      {"without wrap the edge stops the cursor", [](TSioTerminalBuffer& B) { B.MoveCursorLeft(false, false); }, {1, 1}},
      {"up at the top without scrolling stays", [](TSioTerminalBuffer& B) { B.MoveCursorUp(false); }, {1, 1}},
  };
  for (const CursorCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = SmallBuffer();
    C.Act(*B);
    EXPECT_EQ(Cursor(*B), C.Cursor);
  }
}

TEST(SioTerminalBuffer, CursorEventsFireForCursorOperationsOnly)
{
  auto B = SmallBuffer();
  std::vector<std::pair<int32_t, int32_t>> Events;
  // The handler is given the position after the move, row first, with the buffer itself as the
  // sender.
  B->OnCursorMoved = [&](TObject* Sender, int32_t R, int32_t C) {
    EXPECT_EQ(Sender, B.get());
    Events.push_back({R, C});
  };
  Write(*B, "abc"); // characters move the cursor silently
  // The cursor stood at column 4 after "abc", so the first event reports column 3. The silent
  // moves before it leave no entry in the list.
  B->DoBackspace();
  B->DoCarriageReturn();
  B->DoCarriageReturn(); // no move, no event
  B->DoLineFeed();
  B->SetCursorPosition(3, 5); // the row first, then the column: two moves
  EXPECT_EQ(Events, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {1, 1}, {2, 1}, {3, 1}, {3, 5}}));
  // Asking for the flag clears it, so the second call answers false though nothing happened in
  // between.
  EXPECT_TRUE(B->HasCursorMoved());
  EXPECT_FALSE(B->HasCursorMoved());
}

// Only the cursor, tab, backspace, carriage-return and region operations
// tell their moves; the others move the cursor silently, leaving the moved
// flag for the next paint.
TEST(SioTerminalBuffer, OtherOperationsMoveTheCursorSilently)
{
  struct Case {
    const char* Name;
    std::function<void(TSioTerminalBuffer&)> Op;
  };
  const std::vector<Case> Cases = {
      {"writing", [](TSioTerminalBuffer& B) { Write(B, "xy"); }},
      {"erasing all", [](TSioTerminalBuffer& B) { B.EraseAll(); }},
      {"resetting", [](TSioTerminalBuffer& B) { B.Reset(); }},
      {"new column count", [](TSioTerminalBuffer& B) { B.tbSetColCount(12); }},
      {"new scroll-back count", [](TSioTerminalBuffer& B) { B.tbSetSVRowCount(10); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = SmallBuffer();
    // Starting away from the top left corner matters: an operation that sends the cursor home
    // would otherwise have nowhere to move from and would leave the flag unset.
    B->SetCursorPosition(3, 5);
    // Called only to clear the flag that the positioning above has set, so that a true answer
    // later can come from the operation alone.
    B->HasCursorMoved();
    int32_t Events = 0;
    B->OnCursorMoved = [&](TObject*, int32_t, int32_t) { ++Events; };
    C.Op(*B);
    EXPECT_EQ(Events, 0);
    EXPECT_TRUE(B->HasCursorMoved());
  }
}

// A position is set as the row, then the column: each that changes is a
// move of its own, told in that order; one that stays tells nothing.
TEST(SioTerminalBuffer, APositionMovesTheRowThenTheColumn)
{
  using TMoves = std::vector<std::pair<int32_t, int32_t>>;
  struct Case {
    const char* Name;
    int32_t Row, Col;
    TMoves Moves;
  };
  const std::vector<Case> Cases = {
      {"both change", 3, 5, {{3, 2}, {3, 5}}},
      {"only the row", 3, 2, {{3, 2}}},
      {"only the column", 2, 7, {{2, 7}}},
      {"neither", 2, 2, {}},
      {"beyond the screen: clamped, row first", 9, 99, {{4, 2}, {4, 10}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = SmallBuffer();
    // Done before the handler is attached, so the move to the starting point is not among the
    // recorded ones.
    B->SetCursorPosition(2, 2);
    TMoves Moves;
    B->OnCursorMoved = [&](TObject*, int32_t R, int32_t Col) { Moves.push_back({R, Col}); };
    // For 9, 99 the row is clamped to 4 and told with the old column 2, then the column is clamped
    // to 10, which gives {4, 2} and {4, 10}.
    B->SetCursorPosition(C.Row, C.Col);
    EXPECT_EQ(Moves, C.Moves);
  }
}

// ------------------------------------------------------------ scroll region

TEST(SioTerminalBuffer, ScrollRegionMovesOnlyItsRows)
{
  // Rows 1 and 4 are given text outside the region, so that scrolling which reaches past rows 2
  // and 3 would spoil "top" or "bottom".
  auto B = SmallBuffer();
  Write(*B, "top");
  B->SetCursorPosition(4, 1);
  Write(*B, "bottom");
  B->SetScrollRegion(2, 3);
  ASSERT_TRUE(B->UseScrollRegion());
  // Relative addressing counts from the region; the cursor went to its top.
  B->SetUseAbsAddress(false);
  EXPECT_EQ(Cursor(*B), (std::pair<int32_t, int32_t>{1, 1}));
  EXPECT_EQ(B->OriginRow(), 2);
  // a goes to screen row 2 and b to row 3. The line feed after b scrolls the region, dropping a,
  // and the one after c drops b, so c ends in row 2 above an empty row.
  for (const char* L : {"a", "b", "c"}) {
    Write(*B, L);
    B->DoCarriageReturn();
    B->DoLineFeed();
  }
  EXPECT_EQ(Screen(*B), "top|c||bottom");
  EXPECT_EQ(BufferRows(*B, -1, 0), "|"); // nothing went into the scroll-back
  // Relative row 2 is screen row 3, the bottom of the region, where the line feeds keep the
  // cursor.
  EXPECT_EQ(Cursor(*B), (std::pair<int32_t, int32_t>{2, 1}));

  B->SetUseAbsAddress(true);
  B->SetCursorPosition(2, 1);
  // The new line opens at the cursor's row and pushes c to row 3. What would pass the region's
  // bottom is lost, and row 4 stays as it is.
  B->InsertLines(1);
  EXPECT_EQ(Screen(*B), "top||c|bottom");
  // Five is more than the two rows left from the cursor to the region's bottom, so both are
  // cleared and "bottom" does not move up.
  B->DeleteLines(5);
  EXPECT_EQ(Screen(*B), "top|||bottom");
}

TEST(SioTerminalBuffer, ScrollRegionLimits)
{
  auto B = SmallBuffer();
  B->SetScrollRegion(3, 3); // one row is no region
  EXPECT_FALSE(B->UseScrollRegion());
  // The limits are put in order, giving rows 2 to 3, so the origin is row 2.
  B->SetScrollRegion(3, 2); // reversed
  EXPECT_TRUE(B->UseScrollRegion());
  EXPECT_EQ(B->OriginRow(), 2);
  B->SetScrollRegion(1, 4); // the whole screen switches it off
  EXPECT_FALSE(B->UseScrollRegion());
  // Both limits come down to row 4, and a region of one row is refused just like 3 to 3 above.
  B->SetScrollRegion(30, 40); // below the screen: clamped to one row, ignored
  EXPECT_FALSE(B->UseScrollRegion());
  // Switching on without a region set uses the whole screen.
  auto C = SmallBuffer();
  C->tbSetUseScrollRegion(true);
  EXPECT_EQ(C->OriginRow(), 1);
  // Three line feeds reach row 4 and the other three scroll there, so the cursor stays on the
  // bottom row.
  for (int I = 0; I < 6; ++I)
    C->DoLineFeed();
  EXPECT_EQ(C->Row(), 4);
}

// ------------------------------------------------------------ erasing and editing

struct EditCase {
  const char* Name;
  std::function<void(TSioTerminalBuffer&)> Act;
  std::string Screen;
  std::string History; // rows -1..0
};

TEST(SioTerminalBuffer, ErasingAndEditing)
{
  const auto Fill = [](TSioTerminalBuffer& B) {
    // Forty characters fill all four rows exactly. The wrap after the last d is only pending, so
    // nothing has scrolled yet and the scroll-back starts out empty.
    Write(B, "aaaaaaaaaabbbbbbbbbbccccccccccdddddddddd");
    B.SetCursorPosition(2, 5);
  };
  // The cursor's own cell counts in both directions: erasing from the line's start at column 5
  // blanks columns 1 to 5 and leaves five b, while erasing to its end blanks 5 to 10 and leaves
  // four. Erasing 8 characters takes those six cells and two more from row 3.
  const std::vector<EditCase> Cases = {
      {"erase to end of line", [](TSioTerminalBuffer& B) { B.EraseToEOL(); }, "aaaaaaaaaa|bbbb|cccccccccc|dddddddddd",
       "|"},
      {"erase from start of line", [](TSioTerminalBuffer& B) { B.EraseFromBOL(); },
       "aaaaaaaaaa|     bbbbb|cccccccccc|dddddddddd", "|"},
      {"erase line", [](TSioTerminalBuffer& B) { B.EraseLine(); }, "aaaaaaaaaa||cccccccccc|dddddddddd", "|"},
      {"erase to end of screen", [](TSioTerminalBuffer& B) { B.EraseToEOW(); }, "aaaaaaaaaa|bbbb||", "|"},
      {"erase from start of screen", [](TSioTerminalBuffer& B) { B.EraseFromBOW(); },
       "|     bbbbb|cccccccccc|dddddddddd", "|"},
      {"erase characters runs on into the next row", [](TSioTerminalBuffer& B) { B.EraseChars(8); },
       "aaaaaaaaaa|bbbb|  cccccccc|dddddddddd", "|"},
      {"erase screen keeps it in the scroll-back", [](TSioTerminalBuffer& B) { B.EraseScreen(); }, "|||",
       "cccccccccc|dddddddddd"},
      {"erase all keeps nothing", [](TSioTerminalBuffer& B) { B.EraseAll(); }, "|||", "|"},
      {"delete characters", [](TSioTerminalBuffer& B) { B.DeleteChars(3); }, "aaaaaaaaaa|bbbbbbb|cccccccccc|dddddddddd",
       "|"},
      {"delete more characters than the row holds", [](TSioTerminalBuffer& B) { B.DeleteChars(99); },
       "aaaaaaaaaa|bbbb|cccccccccc|dddddddddd", "|"},
      {"insert characters", [](TSioTerminalBuffer& B) { B.InsertChars(2); },
       "aaaaaaaaaa|bbbb  bbbb|cccccccccc|dddddddddd", "|"},
      {"insert no characters", [](TSioTerminalBuffer& B) { B.InsertChars(0); },
       "aaaaaaaaaa|bbbbbbbbbb|cccccccccc|dddddddddd", "|"},
      {"delete lines", [](TSioTerminalBuffer& B) { B.DeleteLines(1); }, "aaaaaaaaaa|cccccccccc|dddddddddd|", "|"},
      {"insert lines", [](TSioTerminalBuffer& B) { B.InsertLines(2); }, "aaaaaaaaaa|||bbbbbbbbbb", "|"},
      {"insert more lines than the area holds", [](TSioTerminalBuffer& B) { B.InsertLines(9); }, "aaaaaaaaaa|||", "|"},
      {"reverse line feed at the top scrolls down",
       [](TSioTerminalBuffer& B) {
         B.tbSetRow(1);
         // Here the argument allows scrolling: at row 1 the screen moves down and the row of d is
         // lost off the bottom. The scroll-back is neither used to fill row 1 nor changed.
         B.MoveCursorUp(true);
       },
       "|aaaaaaaaaa|bbbbbbbbbb|cccccccccc", "|"},
  };
  for (const EditCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = SmallBuffer();
    Fill(*B);
    C.Act(*B);
    EXPECT_EQ(Screen(*B), C.Screen);
    EXPECT_EQ(BufferRows(*B, -1, 0), C.History);
  }
}

TEST(SioTerminalBuffer, InsertedCellsCarryTheirColoursAndAttributes)
{
  auto B = SmallBuffer();
  B->SetForeColor(clRed);
  B->SetCharAttrs(AttrBit(tcaBold));
  Write(*B, "ab");
  B->SetForeColor(clSilver);
  B->SetCharAttrs(0);
  // The colour and attributes are set back before inserting, because the new cell takes the
  // current ones while the shifted cells must keep the red and bold they were written with.
  B->tbSetCol(1);
  B->InsertChars(1);
  EXPECT_EQ(BufferRowText(*B, 1), " ab");
  // The row number counts from 1 but the pointer is indexed from 0, so index 0 is the inserted
  // cell in column 1. The pointers are fetched after the insertion.
  const TColor* Fore = B->GetLineForeColorPtr(1);
  const TSioTerminalCharAttrs* Attr = B->GetLineAttrPtr(1);
  EXPECT_EQ(Fore[0], clSilver);
  EXPECT_EQ(Fore[1], clRed);
  EXPECT_EQ(Fore[2], clRed);
  EXPECT_EQ(Attr[0], 0);
  EXPECT_EQ(Attr[2], AttrBit(tcaBold));
}

TEST(SioTerminalBuffer, ClearedCellsTakeTheCurrentColours)
{
  auto B = SmallBuffer();
  Write(*B, "abc");
  B->SetBackColor(clNavy);
  B->tbSetCol(2);
  // The erasing starts at column 2, so index 0 keeps the black it was written with and indexes 1
  // to 9 become navy.
  B->EraseToEOL();
  EXPECT_EQ(B->GetLineBackColorPtr(1)[0], clBlack);
  EXPECT_EQ(B->GetLineBackColorPtr(1)[1], clNavy);
  EXPECT_EQ(B->GetLineBackColorPtr(1)[9], clNavy);
  // A new default colour replaces the old default everywhere.
  B->SetDefBackColor(clTeal);
  // The black cell still had the old default and follows the new one, as does the untouched row 3.
  // The navy cell was coloured on purpose and stays.
  EXPECT_EQ(B->GetLineBackColorPtr(1)[0], clTeal);
  EXPECT_EQ(B->GetLineBackColorPtr(1)[1], clNavy);
  EXPECT_EQ(B->GetLineBackColorPtr(3)[0], clTeal);
}

TEST(SioTerminalBuffer, ResetBlanksEverythingAndRestoresModes)
{
  auto B = SmallBuffer();
  Write(*B, "abc");
  B->SetForeColor(clRed);
  B->SetUseInsertMode(true);
  B->SetScrollRegion(2, 3);
  B->ClearAllHorzTabStops();
  TRect R;
  // Drains the rectangles of creation and writing, so that the change found at the end must come
  // from the reset.
  B->GetInvalidRect(R);
  B->Reset();
  EXPECT_EQ(Screen(*B), "|||");
  EXPECT_EQ(B->ForeColor(), clSilver);
  EXPECT_FALSE(B->UseInsertMode());
  EXPECT_FALSE(B->UseScrollRegion());
  EXPECT_EQ(Cursor(*B), (std::pair<int32_t, int32_t>{1, 1}));
  // All stops were cleared before the reset. Reaching column 9 rather than the last column shows
  // that the default stops are back.
  B->DoHorzTab();
  EXPECT_EQ(B->Col(), 9);
  // The blanked screen must be painted again.
  EXPECT_TRUE(B->HasDisplayChanged());
}

// ------------------------------------------------------------ sizes

TEST(SioTerminalBuffer, ResizingKeepsTheNewestRows)
{
  auto B = SmallBuffer();
  for (const char* L : {"r1", "r2", "r3", "r4", "r5"}) {
    Write(*B, L);
    B->DoCarriageReturn();
    B->DoLineFeed();
  }
  ASSERT_EQ(Screen(*B), "r3|r4|r5|");
  // The newest three rows survive: r4, r5 and the empty one. The cursor stays with its empty row,
  // which is now row 3 instead of row 4.
  B->tbSetSVRowCount(3); // fewer rows than the screen: the screen shrinks too
  EXPECT_EQ(B->RowCount(), 3);
  EXPECT_EQ(Screen(*B), "r4|r5|");
  EXPECT_EQ(Cursor(*B), (std::pair<int32_t, int32_t>{3, 1}));
  // Rows dropped by the shrinking do not come back: the three added above the screen are blank,
  // not r1 to r3.
  B->tbSetSVRowCount(6); // growing adds empty scroll-back rows
  EXPECT_EQ(BufferRows(*B, -2, 3), "|||r4|r5|");
  // The short texts fit into three columns and are kept, but a new column count sends the cursor
  // home.
  B->tbSetColCount(3);
  EXPECT_EQ(Screen(*B), "r4|r5|");
  EXPECT_EQ(Cursor(*B), (std::pair<int32_t, int32_t>{1, 1}));
  B->tbSetRowCount(20); // more than the buffer: ignored
  EXPECT_EQ(B->RowCount(), 3);
}

TEST(SioTerminalBuffer, CountsBelowTwoAreRefused)
{
  const std::vector<std::pair<std::function<void(TSioTerminalBuffer&)>, const char*>> Cases = {
      {[](TSioTerminalBuffer& B) { B.tbSetColCount(1); }, "TSioTerminalBuffer.tbSetColCount: new count too small"},
      {[](TSioTerminalBuffer& B) { B.tbSetRowCount(1); }, "TSioTerminalBuffer.tbSetRowCount: new count too small"},
      {[](TSioTerminalBuffer& B) { B.tbSetSVRowCount(0); }, "TSioTerminalBuffer.tbSetSVRowCount: new count too small"},
  };
  for (const auto& [Act, Message] : Cases) {
    SCOPED_TRACE(Message);
    auto B = SmallBuffer();
    Write(*B, "keep");
    // The refusal must come before anything is changed: after the exception all three counts and
    // the text have to be as they were.
    try {
      Act(*B);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), QString::fromLatin1(Message));
    }
    EXPECT_EQ(B->ColCount(), 10);
    EXPECT_EQ(B->RowCount(), 4);
    EXPECT_EQ(B->SVRowCount(), 8);
    EXPECT_EQ(BufferRowText(*B, 1), "keep");
  }
}

// ------------------------------------------------------------ changed rectangles

TEST(SioTerminalBuffer, ChangedRectanglesMergeIntoOne)
{
  TRect R;
  TSioTerminalBuffer Fresh(false);
  ASSERT_TRUE(Fresh.GetInvalidRect(R)); // creation: the whole screen
  // The rectangle is left, top, right, bottom in cells, counted from 1, with the right and bottom
  // cells included.
  EXPECT_EQ(R, (TRect{1, 1, 80, 24}));

  auto B = SmallBuffer();
  // Taking the rectangle hands out the union of all changes and empties the list, hence the false
  // from the second call.
  ASSERT_TRUE(B->GetInvalidRect(R));
  EXPECT_FALSE(B->GetInvalidRect(R));
  EXPECT_FALSE(B->HasDisplayChanged());

  B->SetCursorPosition(2, 3);
  Write(*B, "x");
  B->SetCursorPosition(3, 7);
  Write(*B, "y");
  EXPECT_TRUE(B->HasDisplayChanged());
  ASSERT_TRUE(B->GetInvalidRect(R));
  // The union of the single cells at row 2, column 3 and row 3, column 7 runs from column 3 to 7
  // and from row 2 to 3.
  EXPECT_EQ(R, (TRect{3, 2, 7, 3}));

  // Scrolling repaints the screen; cursor moves alone change nothing.
  B->SetCursorPosition(4, 1);
  B->DoLineFeed();
  ASSERT_TRUE(B->GetInvalidRect(R));
  EXPECT_EQ(R, (TRect{1, 1, 10, 4}));
  B->SetCursorPosition(1, 1);
  EXPECT_FALSE(B->HasDisplayChanged());

  // In insert mode the rest of the row moves and is repainted.
  B->SetUseInsertMode(true);
  B->SetCursorPosition(2, 4);
  Write(*B, "i");
  ASSERT_TRUE(B->GetInvalidRect(R));
  // One character written at column 4 marks columns 4 to 10 of row 2, since every cell to its
  // right has shifted.
  EXPECT_EQ(R, (TRect{4, 2, 10, 2}));
}

TEST(SioTerminalBuffer, EveryChangeTellsTheRegisteredWindow)
{
  EnsureTerminalTestApp();
  int32_t Told = 0;
  TMessageWindow W([&](uint32_t Msg, uintptr_t WParam, intptr_t LParam) -> intptr_t {
    // Only messages with both parameters zero are counted, so one sent with other values would
    // make the totals below fall short.
    if (Msg == ApwTermNeedsUpdate && WParam == 0 && LParam == 0)
      ++Told;
    return 0;
  });
  auto B = SmallBuffer();
  TRect R;
  // Empties the list before the window is registered, so the buffer's set-up plays no part in the
  // count.
  B->GetInvalidRect(R);
  B->RegisterTerminalHandle(W.Handle());
  // Three cells written, one row erased: four rectangles, four messages,
  // also while earlier ones are still waiting to be painted.
  Write(*B, "abc");
  B->EraseLine();
  // The messages reach the window when the queue is pumped, so each count is checked only after
  // pumping.
  PumpPending();
  EXPECT_EQ(Told, 4);
  B->SetCursorPosition(3, 3); // a cursor move changes no cell
  PumpPending();
  EXPECT_EQ(Told, 4);
  B->DeregisterTerminalHandle();
  // The cell still changes, but no window is registered any more and the count stays at four.
  Write(*B, "d");
  PumpPending();
  EXPECT_EQ(Told, 4);
}

// The list of changed rectangles is a stack of records from a shared pool.
TEST(SioTerminalBuffer, ChangedRectangleListAndPool)
{
  TInvRect* List = nullptr;
  TRect R;
  // A null head is the empty list, on which both calls answer false. The functions change the head
  // through the variable passed, which is null again once the last record is removed.
  EXPECT_FALSE(SioTPeekInvalidRect(List, R));
  EXPECT_FALSE(SioTRemoveInvalidRect(List, R));
  SioTAddInvalidRect(List, TRect{2, 3, 4, 5});
  SioTAddInvalidRect(List, TRect{1, 7, 1, 8});
  ASSERT_TRUE(SioTPeekInvalidRect(List, R));
  EXPECT_EQ(R, (TRect{1, 7, 1, 8})) << "newest first";
  ASSERT_TRUE(SioTRemoveInvalidRect(List, R));
  EXPECT_EQ(R, (TRect{1, 7, 1, 8}));
  ASSERT_TRUE(SioTRemoveInvalidRect(List, R));
  EXPECT_EQ(R, (TRect{2, 3, 4, 5}));
  EXPECT_EQ(List, nullptr);

  SioTAddInvalidRect(List, TRect{5, 2, 6, 2});
  SioTAddInvalidRect(List, TRect{1, 4, 3, 4});
  SioTAddInvalidRect(List, TRect{8, 3, 9, 3});
  // The union takes the smallest left and top and the largest right and bottom: 1 from 5, 1, 8; 2
  // from 2, 4, 3; 9 from 6, 3, 9; and 4 from 2, 4, 3.
  SioTMergeInvalidRects(List);
  ASSERT_NE(List, nullptr);
  EXPECT_EQ(List->irNext, nullptr) << "one record holds the union";
  EXPECT_EQ(List->irRect, (TRect{1, 2, 9, 4}));
  SioTRemoveInvalidRect(List, R);

  // A record given back is the next one handed out; a page holds 200.
  TInvRect* A = SioTAllocInvRect();
  SioTFreeInvRect(A);
  EXPECT_EQ(SioTAllocInvRect(), A);
  SioTFreeInvRect(A);
  // Adding a page explicitly puts its 200 records ahead of those already free, so the next 200
  // requests all come from it.
  SioTAllocInvRectPage();
  std::vector<TInvRect*> Page;
  for (int I = 0; I < 200; ++I)
    Page.push_back(SioTAllocInvRect());
  std::vector<TInvRect*> Sorted = Page;
  std::sort(Sorted.begin(), Sorted.end());
  // The difference counts records, not bytes. 200 distinct records spanning 199 steps leave no
  // gap, so they form one block.
  EXPECT_EQ(Sorted.back() - Sorted.front(), 199) << "the records of the fresh page, side by side";
  // The pool is shared, so the records go back to it for later users.
  for (TInvRect* P : Page)
    SioTFreeInvRect(P);
}

// A buffer whose window never paints keeps a bounded list: what painting
// takes at last is still the union of every change.
TEST(SioTerminalBuffer, AnUnpaintedBufferKeepsTheUnion)
{
  auto B = SmallBuffer();
  TRect R;
  B->GetInvalidRect(R);
  // The writes touch column 1 and row 1 at I = 0, row 4 at I = 3 and column 10 at I = 9, so their
  // union is the whole screen however the list is condensed on the way.
  for (int I = 0; I < 1000; ++I) {
    B->SetCursorPosition(1 + I % 4, 1 + I % 10);
    Write(*B, "z");
  }
  B->SetCursorPosition(2, 5);
  Write(*B, "q");
  ASSERT_TRUE(B->GetInvalidRect(R));
  EXPECT_EQ(R, (TRect{1, 1, 10, 4}));
  EXPECT_FALSE(B->GetInvalidRect(R));
}

TEST(SioTerminalBuffer, ScrollNotificationNamesTheRows)
{
  auto B = SmallBuffer();
  std::vector<std::vector<int32_t>> Got;
  B->OnScrollRows = [&](TObject*, int32_t Count, int32_t Top, int32_t Bottom) { Got.push_back({Count, Top, Bottom}); };
  B->SetCursorPosition(4, 1);
  B->DoLineFeed();
  B->SetScrollRegion(2, 3);
  B->SetCursorPosition(2, 1);
  B->MoveCursorUp(true);
  B->EraseScreen();
  // Each entry is count, top and bottom, with a positive count for scrolling up. Without a region
  // the line feed moves the whole buffer, -3 to 4; the reverse move stays within rows 2 to 3; and
  // erasing the screen pushes four rows up through the whole buffer even with the region set.
  EXPECT_EQ(Got, (std::vector<std::vector<int32_t>>{{1, -3, 4}, {-1, 2, 3}, {4, -3, 4}}));
}

// ------------------------------------------------------------ the matrix

TEST(TadTerminalArray, RowsAreWholeWordsAndCallsOutsideDoNothing)
{
  for (int32_t Size : {1, 2, 4, 3}) {
    SCOPED_TRACE(Size);
    TadTerminalArray A(Size);
    // Item sizes 1, 2 and 4 are taken as given; 3 is not supported and becomes 1.
    EXPECT_EQ(A.ItemSize(), Size == 3 ? 1 : Size);
    // There is no cell to point at until both counts have been set.
    EXPECT_EQ(A.GetItemPtr(0, 0), nullptr);
    A.taSetColCount(5);
    A.taSetRowCount(3);
    const uint32_t Def = 0x01020304;
    A.SetDefaultItem(&Def);
    A.Clear();
    auto* P0 = static_cast<uint8_t*>(A.GetItemPtr(0, 0));
    auto* P1 = static_cast<uint8_t*>(A.GetItemPtr(1, 0));
    ASSERT_NE(P0, nullptr);
    // Rows are padded to a multiple of four bytes. Five items of one byte therefore take at least
    // 8, and five of two bytes at least 12, so a row's address must not be worked out from the
    // item count alone.
    EXPECT_EQ((P1 - P0) % 4, 0);
    EXPECT_GE(P1 - P0, 5 * A.ItemSize());
    EXPECT_EQ(A.GetItemPtr(3, 0), nullptr);
    EXPECT_EQ(A.GetItemPtr(-1, 0), nullptr);
    // Calls outside the array change nothing and do not crash.
    A.ClearItems(7, 0, 4);
    A.InsertItems(2, 0, 9);
    A.DeleteItems(2, -1, 0);
    A.WriteItems(P0, 3, 0, 5);
    A.ScrollRows(1, 5, 9);
    EXPECT_EQ(std::memcmp(P0, &Def, static_cast<size_t>(A.ItemSize())), 0);
  }
}

TEST(TadTerminalArray, ScrollRowsTable)
{
  struct Case {
    int32_t Count, Start, End;
    std::string Rows;
  };
  // Five rows of one column, holding 'a'..'e'; '.' is the default.
  const std::vector<Case> Cases = {
      {1, 0, 4, "bcde."}, {2, 0, 4, "cde.."}, {-1, 0, 4, ".abcd"}, {1, 1, 3, "acd.e"}, {-2, 1, 3, "a..be"},
      {1, 3, 1, "acd.e"}, {3, 1, 3, "a...e"}, {0, 0, 4, "abcde"},  {5, 0, 4, "....."}, {-9, 0, 4, "....."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Count << " " << C.Start << ".." << C.End);
    TadTerminalArray A(1);
    A.taSetColCount(1);
    A.taSetRowCount(5);
    const char Dot = '.';
    A.SetDefaultItem(&Dot);
    for (int32_t R = 0; R < 5; ++R) {
      const char Ch = char('a' + R);
      A.WriteItems(&Ch, 1, 0, R);
    }
    A.ScrollRows(C.Count, C.Start, C.End);
    std::string Got;
    for (int32_t R = 0; R < 5; ++R)
      Got += *static_cast<char*>(A.GetItemPtr(R, 0));
    EXPECT_EQ(Got, C.Rows);
  }
}

TEST(TadTerminalArray, ResizeAfterTurningTheRingKeepsRowOrder)
{
  TadTerminalArray A(2);
  A.taSetColCount(2);
  A.taSetRowCount(4);
  for (int32_t R = 0; R < 4; ++R) {
    const uint16_t V = uint16_t(R + 1);
    A.WriteDupItems(&V, 2, 0, R);
  }
  // Scrolling the full range is the step that turns the ring, so the two resizes that follow must
  // keep to the row numbers and not to where the rows began.
  A.ScrollRows(1, 0, 3); // 2 3 4 0
  A.taSetRowCount(3);    // newest three: 3 4 0
  A.taSetColCount(3);
  std::vector<uint16_t> Got;
  for (int32_t R = 0; R < 3; ++R)
    for (int32_t C = 0; C < 3; ++C)
      Got.push_back(*static_cast<uint16_t*>(A.GetItemPtr(R, C)));
  // Each old row keeps its two items and gets a zero as its third. The last row is the one the
  // scroll cleared.
  EXPECT_EQ(Got, (std::vector<uint16_t>{3, 3, 0, 4, 4, 0, 0, 0, 0}));
}

TEST(SioTerminalBitset, BitsAndResizing)
{
  std::vector<uint8_t> S;
  // Ten bits need two bytes. Bit 0 is the lowest bit of the first byte, and bit 9 is bit 1 of the
  // second, hence the 0x02 below.
  SioTReallocBitset(S, 10);
  EXPECT_EQ(S.size(), 2u);
  SioTSetBit(S, 0);
  SioTSetBit(S, 9);
  SioTSetBit(S, 99); // outside: ignored
  EXPECT_EQ(S, (std::vector<uint8_t>{0x01, 0x02}));
  EXPECT_TRUE(SioTIsBitSet(S, 9));
  EXPECT_FALSE(SioTIsBitSet(S, 99));
  EXPECT_FALSE(SioTIsBitSet(S, -1));
  SioTClearBit(S, 0);
  EXPECT_FALSE(SioTIsBitSet(S, 0));
  // Growing to 20 bits adds a third byte of zeros and keeps bit 9; a size of zero then empties the
  // set.
  SioTReallocBitset(S, 20);
  EXPECT_EQ(S, (std::vector<uint8_t>{0x00, 0x02, 0x00}));
  SioTReallocBitset(S, 0);
  EXPECT_TRUE(S.empty());
}

} // namespace
