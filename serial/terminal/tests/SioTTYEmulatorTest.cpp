// The teletype emulator and the command interpreter on a screen buffer,
// without a terminal control.
#include "serial/terminal/SioTerminalEmulator.h"

#include "TerminalTestSupport.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A teletype on a buffer of 10 columns, 4 screen rows and 8 rows in all.
struct Tty {
  Tty()
  {
    B->tbSetColCount(10);
    // The 8 rows include the 4 of the screen, so the scroll-back holds the other 4, numbered -3 to
    // 0.
    B->tbSetSVRowCount(8);
    B->tbSetRowCount(4);
  }
  // The length is passed along with the pointer, so a NUL inside the bytes does not end the block
  // early.
  void Feed(const AnsiString& Bytes) { E.ProcessBlock(Bytes.constData(), int32_t(Bytes.size()), csPort); }
  // Rows 1 to 4 are the screen. The rows are joined with "|" and their trailing blanks are
  // dropped, so an empty screen reads "|||".
  std::string Screen() const { return BufferRows(*B, 1, 4); }
  std::pair<int32_t, int32_t> Cursor() const { return {B->Row(), B->Col()}; }

  // E must stay declared before B: members are initialised in the order of their declaration, and
  // B takes its value from E.Buffer().
  TSioTTYEmulator E{nullptr};
  TSioTerminalBuffer* B = E.Buffer();
};

struct StreamCase {
  const char* Name;
  AnsiString Bytes;
  std::string Screen;  // rows 1..4
  std::string History; // rows -1..0
  std::pair<int32_t, int32_t> Cursor;
  // Prepares the buffer before the bytes are fed; null leaves it as Tty built it.
  std::function<void(TSioTerminalBuffer&)> Setup = nullptr;
};

TEST(SioTTYEmulator, ByteStreamsAndTheScreenTheyLeave)
{
  // Cursor pairs are row and column, counted from 1. A row filled to its tenth column leaves the
  // cursor at {1, 10}, not {2, 1}: the wrap waits for the next printed byte. So the "A" of
  // "0123456789AB" opens row 2, while a CR after the ten digits still returns to row 1. In
  // "\t\t\tX" the tabs go to column 9, then 10, and stay there.
  const std::vector<StreamCase> Cases = {
      {"CR LF starts a new line", "hello\r\nworld", "hello|world||", "|", {2, 6}},
      {"LF alone keeps the column", "ab\ncd", "ab|  cd||", "|", {2, 5}},
      {"CR alone returns to column 1", "abc\rX", "Xbc|||", "|", {1, 2}},
      {"wrap at the last column", "0123456789AB", "0123456789|AB||", "|", {2, 3}},
      {"a full row waits in the last column", "0123456789", "0123456789|||", "|", {1, 10}},
      {"CR after a full row stays on it", "0123456789\rX", "X123456789|||", "|", {1, 2}},
      {"tab stops every 8 columns", "ab\tc", "ab      c|||", "|", {1, 10}},
      {"tab beyond the last stop goes to the last column", "\t\t\tX", "         X|||", "|", {1, 10}},
      {"BS at column 1 stays", "\bX", "X|||", "|", {1, 2}},
      {"BS moves back without erasing", "ab\b\bX", "Xb|||", "|", {1, 2}},
      {"BEL and other control characters print nothing",
       "a\x07"
       "b\x01\x0b\x0c\x1b"
       "c",
       "abc|||",
       "|",
       {1, 4}},
      {"escape sequences are not recognised", "a\x1b[2Jb", "a[2Jb|||", "|", {1, 6}},
      {"bytes from 127 upwards are printed", "\x7f\xe9\xff", "\x7f\xe9\xff|||", "|", {1, 4}},
      {"NUL is ignored", AnsiString("a\0b", 3), "ab|||", "|", {1, 3}},
      {"line feeds at the bottom scroll into the scroll-back", "1\r\n2\r\n3\r\n4\r\n5\r\n6", "3|4|5|6", "1|2", {4, 2}},
      {"a scroll region keeps the rows outside it",
       "a\r\nb\r\nc\r\nd",
       "top|c|d|bottom",
       "|",
       {3, 2},
       [](TSioTerminalBuffer& B) {
         B.WriteString(AnsiString("top"));
         B.SetCursorPosition(4, 1);
         B.WriteString(AnsiString("bottom"));
         // The region comes last because setting it homes the cursor to row 2, where the fed text
         // must start. "a" and "b" fill rows 2 and 3, then "c" and "d" each scroll these two rows
         // by one. What leaves a region that starts below row 1 does not enter the scroll-back, so
         // the history stays empty.
         B.SetScrollRegion(2, 3);
       }},
  };
  for (const StreamCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new emulator for each case, so that modes, regions and cursor positions do not carry over
    // to the next one.
    Tty T;
    if (C.Setup)
      C.Setup(*T.B);
    T.Feed(C.Bytes);
    EXPECT_EQ(T.Screen(), C.Screen);
    EXPECT_EQ(BufferRows(*T.B, -1, 0), C.History);
    EXPECT_EQ(T.Cursor(), C.Cursor);
  }
}

// BEL sounds the system's information sound, once per byte, whether it
// comes from the port or from an OnProcessChar handler's replacement; the
// other control characters are silent.
TEST(SioTTYEmulator, BellSoundsTheInformationBeep)
{
  const struct {
    const char* Name;
    AnsiString Bytes;
    AnsiString Replacement; // what a handler turns every byte into; none when empty
    uint32_t Beeps;
  } Cases[] = {
      {"one BEL", "\x07", "", 1},
      {"BEL between letters",
       "a\x07"
       "b\x07",
       "", 2},
      {"other control characters", "\x01\x0b\x0c\x1b\r\n\t\b", "", 0},
      {"a handler turns a byte into BEL", "x", "\x07", 1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Tty T;
    // Without a replacement no handler is installed, so these cases test the bytes just as they
    // come from the port.
    if (!C.Replacement.isEmpty())
      T.E.OnProcessChar = [&C](TObject*, char, AnsiString& ReplaceWith, TAdEmuCommandList*, TAdCharSource) {
        ReplaceWith = C.Replacement;
      };
    // Only the difference is compared, so beeps sounded by earlier cases do not count.
    const uint32_t Before = MessageBeepCount();
    T.Feed(C.Bytes);
    EXPECT_EQ(MessageBeepCount() - Before, C.Beeps);
  }
}

TEST(SioTTYEmulator, ScrollBackLimit)
{
  Tty T;
  // Each line ends in CR LF, so after the thirtieth the cursor stands on a fresh empty row: 31
  // rows written in all, of which the buffer can keep 8.
  for (int I = 1; I <= 30; ++I)
    T.Feed("line" + AnsiString::number(I) + "\r\n");
  // 8 rows in all: the last seven lines and the cursor's empty row.
  EXPECT_EQ(BufferRows(*T.B, -3, 4), "line24|line25|line26|line27|line28|line29|line30|");
  EXPECT_EQ(BufferRowText(*T.B, -4), "<none>");
}

TEST(SioTTYEmulator, ProcessCharHandlersReplaceSwallowAndAddCommands)
{
  struct Case {
    const char* Name;
    TAdOnProcessChar Handler;
    std::string Screen;
  };
  // The handler runs once for each byte of "a12b". The replacement text already holds the byte
  // when the handler is called, so a handler that leaves it alone lets the byte through unchanged.
  const std::vector<Case> Cases = {
      {"swallow the digits",
       [](TObject*, char Ch, AnsiString& With, TAdEmuCommandList*, TAdCharSource) {
         // An empty replacement prints nothing, and the cursor does not move either: "a" and "b"
         // end up side by side.
         if (Ch >= '0' && Ch <= '9')
           With.clear();
       },
       "ab|||"},
      {"one byte becomes several",
       [](TObject*, char Ch, AnsiString& With, TAdEmuCommandList*, TAdCharSource) {
         if (Ch == '1')
           With = "<one>";
       },
       "a<one>2b|||"},
      {"a command runs before the byte is written",
       [](TObject*, char Ch, AnsiString&, TAdEmuCommandList* L, TAdCharSource) {
         // "a12" is already on the screen when "b" arrives. The command added here clears it and
         // homes the cursor first, so "b" lands in column 1 of row 1.
         if (Ch == 'b')
           L->AddCommand(ecClearAndHome);
       },
       "b|||"},
      {"the source is passed on",
       [](TObject*, char, AnsiString& With, TAdEmuCommandList*, TAdCharSource S) { With = S == csPort ? "p" : "?"; },
       "pppp|||"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Tty T;
    T.E.OnProcessChar = C.Handler;
    T.Feed("a12b");
    EXPECT_EQ(T.Screen(), C.Screen);
  }
}

// ------------------------------------------------------------ the interpreter

struct CommandCase {
  const char* Name;
  // Fills the command list that is then run from start to end on an empty screen with the cursor
  // at row 1, column 1.
  std::function<void(TAdEmuCommandList&)> Build;
  std::function<void(TSioTerminalBuffer&)> Check;
};

TEST(SioTerminalEmulatorCommands, CommandsChangeTheBuffer)
{
  const std::vector<CommandCase> Cases = {
      {"one unnamed position is the row",
       [](TAdEmuCommandList& L) { L.AddCommand(ecCursorPos)->AddStringArg(QStringLiteral("3")); },
       [](TSioTerminalBuffer& B) {
         // The lone argument stands at position 0, which is the row. The column finds neither its
         // name nor a position 1 and takes its default of 1.
         EXPECT_EQ(B.Row(), 3);
         EXPECT_EQ(B.Col(), 1);
       }},
      {"a row below the buffer is its last row",
       [](TAdEmuCommandList& L) { L.AddCommand(ecCursorPos)->AddStringArg(QStringLiteral("99")); },
       [](TSioTerminalBuffer& B) { EXPECT_EQ(B.Row(), 4); }},
      {"a lone named column also stands at position 0",
       [](TAdEmuCommandList& L) { L.AddCommand(ecCursorPos)->AddNamedIntegerArg(QStringLiteral("Col"), 3); },
       [](TSioTerminalBuffer& B) {
         // No item is named "Row", so the row falls back to position 0 and finds the item named
         // "Col" there: the 3 serves for both.
         EXPECT_EQ(B.Row(), 3);
         EXPECT_EQ(B.Col(), 3);
       }},
      {"named row and column in any order",
       [](TAdEmuCommandList& L) {
         TAdEmuCommandListItem* I = L.AddCommand(ecCursorPos);
         I->AddNamedIntegerArg(QStringLiteral("Col"), 7);
         I->AddNamedIntegerArg(QStringLiteral("Row"), 2);
       },
       [](TSioTerminalBuffer& B) {
         // Both values are found by name here, so it does not matter that the column stands at
         // position 0.
         EXPECT_EQ(B.Row(), 2);
         EXPECT_EQ(B.Col(), 7);
       }},
      {"cursor right with wrap from the last column",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecCursorEOL);
         // The TRUE argument allows the wrap: from column 10 of row 1 the cursor goes to column 1
         // of row 2. Without it the cursor would stay in the last column.
         L.AddCommand(ecCursorRight)->AddBooleanArg(true);
       },
       [](TSioTerminalBuffer& B) {
         EXPECT_EQ(B.Row(), 2);
         EXPECT_EQ(B.Col(), 1);
       }},
      {"cursor down without scroll stops at the bottom",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecCursorBottom);
         L.AddCommand(ecCursorDown);
       },
       [](TSioTerminalBuffer& B) { EXPECT_EQ(B.Row(), 4); }},
      {"write string, then home and end of line",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecWriteString)->AddNamedStringArg(QStringLiteral("String"), QStringLiteral("hi"));
         L.AddCommand(ecHome);
         L.AddCommand(ecCursorEOL);
       },
       [](TSioTerminalBuffer& B) {
         EXPECT_EQ(BufferRowText(B, 1), "hi");
         // End of line means the last column of the buffer, 10, and not the end of the text "hi".
         EXPECT_EQ(B.Col(), 10);
       }},
      {"NEL is a line feed and a carriage return",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecWriteString)->AddStringArg(QStringLiteral("abc"));
         L.AddCommand(ecNEL);
       },
       [](TSioTerminalBuffer& B) {
         // "abc" leaves the cursor in column 4 of row 1, so both the row and the column must
         // change to reach this position.
         EXPECT_EQ(B.Row(), 2);
         EXPECT_EQ(B.Col(), 1);
       }},
      {"save and restore the cursor with its attributes and colours",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecCursorPos)->AddIntegerArg(3);
         L.AddCommand(ecAddBold);
         L.AddCommand(ecForeColor)->AddTColorArg(clRed);
         // The save has to follow the three changes above and precede the three below, which undo
         // each of them; otherwise the restore would have nothing to bring back.
         L.AddCommand(ecSaveCursorPos);
         L.AddCommand(ecHome);
         L.AddCommand(ecRemoveAllAttr);
         // Without an argument the command sets the default foreground colour, so the red seen at
         // the end can only come from the restore.
         L.AddCommand(ecForeColor);
         L.AddCommand(ecRestoreCursorPos);
       },
       [](TSioTerminalBuffer& B) {
         EXPECT_EQ(B.Row(), 3);
         EXPECT_EQ(B.GetCharAttrs(), AttrBit(tcaBold));
         EXPECT_EQ(B.ForeColor(), clRed);
       }},
      {"a lone named colour also stands at position 0",
       [](TAdEmuCommandList& L) { L.AddCommand(ecColor)->AddNamedTColorArg(QStringLiteral("Back"), clNavy); },
       [](TSioTerminalBuffer& B) {
         // There is no item named for the foreground, so it falls back to position 0, where the
         // item named "Back" stands, and turns navy as well.
         EXPECT_EQ(B.ForeColor(), clNavy);
         EXPECT_EQ(B.BackColor(), clNavy);
       }},
      {"colours take their defaults",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecColor)->AddTColorArg(clRed);
         // No argument at all: the background goes to its default, black, and the foreground set
         // by the command before is left alone.
         L.AddCommand(ecBackColor);
       },
       [](TSioTerminalBuffer& B) {
         EXPECT_EQ(B.ForeColor(), clRed);
         EXPECT_EQ(B.BackColor(), clBlack);
       }},
      {"attributes from a list of flags",
       [](TAdEmuCommandList& L) {
         // Bold has no named item and takes the TRUE at position 0. Reverse is found by name, with
         // "Yes" read as true. Flags with neither a name nor a position in the list stay off.
         TAdEmuCommandListItem* I = L.AddCommand(ecSetCharAttr);
         I->AddBooleanArg(true);
         I->AddNamedStringArg(QStringLiteral("Reverse"), QStringLiteral("Yes"));
       },
       // Underline finds no name and takes position 1, the named item.
       [](TSioTerminalBuffer& B) {
         EXPECT_EQ(B.GetCharAttrs(), AttrBit(tcaBold) | AttrBit(tcaUnderline) | AttrBit(tcaReverse));
       }},
      {"modes on and off",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecNoAutoWrap);
         L.AddCommand(ecInsertMode);
         L.AddCommand(ecNewLineMode);
         L.AddCommand(ecNoAbsAddress);
       },
       [](TSioTerminalBuffer& B) {
         EXPECT_FALSE(B.UseAutoWrap());
         EXPECT_TRUE(B.UseInsertMode());
         EXPECT_TRUE(B.UseNewLineMode());
         EXPECT_FALSE(B.UseAbsAddress());
       }},
      {"a scroll region by parameters",
       [](TAdEmuCommandList& L) {
         TAdEmuCommandListItem* I = L.AddCommand(ecSetScrollRegion);
         I->AddIntegerArg(2);
         I->AddIntegerArg(3);
       },
       [](TSioTerminalBuffer& B) {
         EXPECT_TRUE(B.UseScrollRegion());
         // The origin row is the top row of the region, 2.
         EXPECT_EQ(B.OriginRow(), 2);
       }},
      {"clear and home keeps the screen in the scroll-back",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecWriteString)->AddStringArg(QStringLiteral("old"));
         L.AddCommand(ecClearAndHome);
       },
       [](TSioTerminalBuffer& B) {
         // The whole screen of 4 rows moves into the scroll-back, so "old" goes from row 1 to row
         // -3, the oldest row the buffer can hold.
         EXPECT_EQ(BufferRows(B, -3, 4), "old|||||||");
         EXPECT_EQ(B.Row(), 1);
         EXPECT_EQ(B.Col(), 1);
       }},
      {"DECALN fills the screen with E and keeps the blank",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecWriteString)->AddStringArg(QStringLiteral("old"));
         L.AddCommand(ecDECALN);
         // Erasing after the fill shows that the E was only a temporary fill character: row 1 must
         // come out blank, while row 2 keeps its ten Es.
         L.AddCommand(ecEraseLine);
       },
       [](TSioTerminalBuffer& B) {
         EXPECT_EQ(BufferRowText(B, -3), "old");
         EXPECT_EQ(BufferRowText(B, 1), ""); // erased with blanks again
         EXPECT_EQ(BufferRowText(B, 2), "EEEEEEEEEE");
         EXPECT_EQ(B.DefAnsiChar(), ' ');
       }},
      {"reset",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecWriteString)->AddStringArg(QStringLiteral("x"));
         L.AddCommand(ecInsertMode);
         L.AddCommand(ecReset);
       },
       [](TSioTerminalBuffer& B) {
         EXPECT_EQ(BufferRowText(B, 1), "");
         EXPECT_FALSE(B.UseInsertMode());
       }},
      {"malformed parameters take their defaults",
       [](TAdEmuCommandList& L) {
         L.AddCommand(ecCursorPos)->AddStringArg(QStringLiteral("two"));
         L.AddCommand(ecDeleteChars)->AddStringArg(QStringLiteral("x"));
       },
       [](TSioTerminalBuffer& B) {
         // "two" is no number, so the row takes its default of 1 instead of raising an error. The
         // malformed count of the second command must not move the cursor.
         EXPECT_EQ(B.Row(), 1);
         EXPECT_EQ(B.Col(), 1);
       }},
      {"values outside the vocabulary do nothing", [](TAdEmuCommandList& L) { L.AddCommand(TAdEmuCommand(200)); },
       [](TSioTerminalBuffer& B) { EXPECT_EQ(B.Row(), 1); }},
  };
  for (const CommandCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Tty T;
    TAdEmuCommandList L(nullptr);
    C.Build(L);
    // Runs the commands in the order they were added, which the cases rely on when one command
    // prepares the state for the next.
    T.E.ExecuteTerminalCommands(&L);
    C.Check(*T.B);
  }
}

TEST(SioTerminalEmulatorCommands, AttributeCommands)
{
  const TSioTerminalCharAttrs Bold = AttrBit(tcaBold);
  const TSioTerminalCharAttrs Blink = AttrBit(tcaBlink);
  const TSioTerminalCharAttrs Sel = AttrBit(tcaSelected);
  struct Case {
    TAdEmuCommand Command;
    TSioTerminalCharAttrs Before, After;
  };
  // An "only" command replaces the whole set, even the selected bit: ecBoldOnly turns blink and
  // selected into bold alone. ecRemoveAllAttrIgnoreSelect is the one that clears the other
  // attributes and keeps the selected bit if it was set.
  const std::vector<Case> Cases = {
      {ecAddBold, Blink, Blink | Bold},
      {ecBoldOnly, Blink | Sel, Bold},
      {ecRemoveBold, Blink | Bold, Blink},
      {ecInvertBold, Blink | Bold, Blink},
      {ecInvertBold, Blink, Blink | Bold},
      {ecAddUnderLine, 0, AttrBit(tcaUnderline)},
      {ecStrikethroughOnly, Bold, AttrBit(tcaStrikethrough)},
      {ecInvertBlink, Blink, 0},
      {ecReverseOnly, Bold, AttrBit(tcaReverse)},
      {ecRemoveInvisible, AttrBit(tcaInvisible) | Bold, Bold},
      {ecAddSelected, Bold, Bold | Sel},
      // The two middle commands of Selected are the other way round.
      {ecRemoveSelected, Bold, Sel},
      {ecSelectedOnly, Bold | Sel, Bold},
      {ecInvertSelected, Sel, 0},
      {ecRemoveAllAttr, Bold | Sel, 0},
      {ecRemoveAllAttrIgnoreSelect, Bold | Sel, Sel},
      {ecRemoveAllAttrIgnoreSelect, Bold, 0},
  };
  for (const Case& C : Cases) {
    Tty T;
    T.B->SetCharAttrs(C.Before);
    // Calls the interpreter directly, without a list. The attribute commands need no arguments, so
    // null is passed for the parameters.
    T.E.teProcessCommand(C.Command, nullptr);
    EXPECT_EQ(T.B->GetCharAttrs(), C.After) << int(C.Command) << " from " << int(C.Before);
  }
}

// One command on a full screen with the cursor inside it: what it leaves on
// the screen, in the scroll-back and where the cursor ends up. Effects that
// do not show on the screen (tab stops, modes) are checked by a probe.
struct ScreenCommandCase {
  TAdEmuCommand Command;
  std::vector<const char*> Args; // positional
  std::string Screen;            // rows 1..4
  std::pair<int32_t, int32_t> Cursor;
  // The default stands for two blank rows: most commands must leave the scroll-back untouched.
  std::string History = "|"; // rows -1..0
  // Runs after the screen is filled and the cursor set to row 2, column 5, so it can override
  // either.
  std::function<void(TSioTerminalBuffer&)> Setup = nullptr;
  // Runs after the screen, history and cursor have been compared, so it is free to move the
  // cursor.
  std::function<void(TSioTerminalBuffer&)> Probe = nullptr;
};

TEST(SioTerminalEmulatorCommands, EachCommandOnAFullScreen)
{
  const std::string Full = "0123456789|abcdefghij|ABCDEFGHIJ|klmnopqrst";
  const auto At = [](int32_t Row, int32_t Col) {
    // Row and Col are captured by value because the returned function outlives this call.
    return [=](TSioTerminalBuffer& B) { B.SetCursorPosition(Row, Col); };
  };
  // Shows the first tab stop right of column 1. On a fresh buffer that is 9; a stop set at the
  // cursor gives 5, and with the stop at 9 cleared the tab runs on to the last column, 10.
  const auto HorzTabFrom1Reaches = [](int32_t Col) {
    return [=](TSioTerminalBuffer& B) {
      B.SetCursorPosition(1, 1);
      B.DoHorzTab();
      EXPECT_EQ(B.Col(), Col) << "horizontal tab from column 1";
    };
  };
  // The same for rows. A fresh buffer has no vertical stops, so the tab goes to the last row, 4,
  // unless a stop was set in between.
  const auto VertTabFrom1Reaches = [](int32_t Row) {
    return [=](TSioTerminalBuffer& B) {
      B.SetCursorPosition(1, 1);
      B.DoVertTab();
      EXPECT_EQ(B.Row(), Row) << "vertical tab from row 1";
    };
  };
  // A stop is set in the row the cursor is in, hence the move to row 3 first. The second move puts
  // the cursor back where the cases expect it.
  const auto VertStopsAt3 = [](TSioTerminalBuffer& B) {
    B.SetCursorPosition(3, 5);
    B.SetVertTabStop();
    B.SetCursorPosition(2, 5);
  };
  // With TRUE, moving up from row 1 scrolls the screen down and drops its last row, while moving
  // down from row 4 sends row 1 to the scroll-back. Inserting two characters at column 5 pushes
  // "ij" off the row's end. Deleting two lines at row 2 brings row 4 up to row 2. ecEraseScreen
  // moves all four rows into the scroll-back, so rows 3 and 4 show up as -1 and 0, while
  // ecEraseAll leaves nothing there and homes the cursor.
  const std::vector<ScreenCommandCase> Cases = {
      {ecNone, {}, Full, {2, 5}},
      {ecBackspace, {}, Full, {2, 4}},
      {ecTabHorz, {}, Full, {2, 9}},
      {ecBackTabHorz, {}, Full, {2, 1}},
      {ecLF, {}, Full, {3, 5}},
      {ecCR, {}, Full, {2, 1}},
      // No vertical stops yet: the last (first) row.
      {ecTabVert, {}, Full, {4, 5}},
      {ecBackTabVert, {}, Full, {1, 5}},
      {ecTabVert, {}, Full, {3, 5}, "|", VertStopsAt3},
      {ecCursorUp, {}, Full, {1, 5}},
      {ecCursorUp, {}, Full, {1, 5}, "|", At(1, 5)},
      {ecCursorUp, {"TRUE"}, "|0123456789|abcdefghij|ABCDEFGHIJ", {1, 5}, "|", At(1, 5)},
      {ecCursorDown, {"TRUE"}, "abcdefghij|ABCDEFGHIJ|klmnopqrst|", {4, 5}, "|0123456789", At(4, 5)},
      {ecCursorLeft, {}, Full, {2, 4}},
      {ecCursorLeft, {}, Full, {2, 1}, "|", At(2, 1)},
      {ecCursorLeft, {"TRUE"}, Full, {1, 10}, "|", At(2, 1)},
      {ecCursorRight, {}, Full, {2, 6}},
      {ecCursorRight, {}, Full, {2, 10}, "|", At(2, 10)},
      {ecDeleteChars, {}, "0123456789|abcdfghij|ABCDEFGHIJ|klmnopqrst", {2, 5}},
      {ecDeleteChars, {"3"}, "0123456789|abcdhij|ABCDEFGHIJ|klmnopqrst", {2, 5}},
      {ecInsertChars, {"2"}, "0123456789|abcd  efgh|ABCDEFGHIJ|klmnopqrst", {2, 5}},
      {ecEraseChars, {"3"}, "0123456789|abcd   hij|ABCDEFGHIJ|klmnopqrst", {2, 5}},
      {ecDeleteLines, {"2"}, "0123456789|klmnopqrst||", {2, 5}},
      {ecInsertLines, {}, "0123456789||abcdefghij|ABCDEFGHIJ", {2, 5}},
      {ecEraseToEOL, {}, "0123456789|abcd|ABCDEFGHIJ|klmnopqrst", {2, 5}},
      {ecEraseFromBOL, {}, "0123456789|     fghij|ABCDEFGHIJ|klmnopqrst", {2, 5}},
      {ecEraseLine, {}, "0123456789||ABCDEFGHIJ|klmnopqrst", {2, 5}},
      {ecEraseToEOW, {}, "0123456789|abcd||", {2, 5}},
      {ecEraseFromBOW, {}, "|     fghij|ABCDEFGHIJ|klmnopqrst", {2, 5}},
      {ecEraseScreen, {}, "|||", {2, 5}, "ABCDEFGHIJ|klmnopqrst"},
      {ecEraseAll, {}, "|||", {1, 1}},
      {ecCursorBOL, {}, Full, {2, 1}},
      {ecCursorTop, {}, Full, {1, 5}},
      {ecCursorEOL, {}, Full, {2, 10}},
      {ecCursorBottom, {}, Full, {4, 5}},
      {ecHome, {}, Full, {1, 1}},
      {ecCursorPos, {"3", "7"}, Full, {3, 7}},
      {ecWriteString, {"XY"}, "0123456789|abcdXYghij|ABCDEFGHIJ|klmnopqrst", {2, 7}},
      {ecNEL, {}, Full, {3, 1}},
      {ecSetHorzTabStop, {}, Full, {2, 5}, "|", nullptr, HorzTabFrom1Reaches(5)},
      {ecClearHorzTabStop, {}, Full, {2, 9}, "|", At(2, 9), HorzTabFrom1Reaches(10)},
      {ecClearAllHorzTabStops, {}, Full, {2, 5}, "|", nullptr, HorzTabFrom1Reaches(10)},
      {ecSetVertTabStop, {}, Full, {2, 5}, "|", nullptr, VertTabFrom1Reaches(2)},
      {ecClearVertTabStop,
       {},
       Full,
       {3, 5},
       "|",
       [&](TSioTerminalBuffer& B) {
         VertStopsAt3(B);
         // The command clears the stop in the cursor's row, so the cursor has to return to row 3.
         // The probe then finds no stop and runs to row 4.
         B.SetCursorPosition(3, 5);
       },
       VertTabFrom1Reaches(4)},
      {ecClearAllVertTabStops, {}, Full, {2, 5}, "|", VertStopsAt3, VertTabFrom1Reaches(4)},
      // Switching the region on or off homes the cursor in the new area.
      {ecScrollRegion,
       {},
       Full,
       {2, 1},
       "|",
       [](TSioTerminalBuffer& B) {
         B.SetScrollRegion(2, 3);
         // Setting the region also switches it on. Switching it off again keeps its bounds, so the
         // command has rows 2 to 3 to return to, and the cursor is expected at row 2, the top of
         // the region.
         B.tbSetUseScrollRegion(false);
         B.SetCursorPosition(2, 5);
       },
       [](TSioTerminalBuffer& B) { EXPECT_TRUE(B.UseScrollRegion()); }},
      {ecNoScrollRegion,
       {},
       Full,
       {1, 1},
       "|",
       [](TSioTerminalBuffer& B) {
         B.SetScrollRegion(2, 3);
         // Moves the cursor off the start of the region, so that its arrival at row 1, column 1
         // comes from the command.
         B.SetCursorPosition(2, 5);
       },
       [](TSioTerminalBuffer& B) { EXPECT_FALSE(B.UseScrollRegion()); }},
      {ecAbsAddress,
       {},
       Full,
       {2, 5},
       "|",
       [](TSioTerminalBuffer& B) { B.SetUseAbsAddress(false); },
       [](TSioTerminalBuffer& B) { EXPECT_TRUE(B.UseAbsAddress()); }},
      {ecNoAbsAddress, {}, Full, {2, 5}, "|", nullptr, [](TSioTerminalBuffer& B) { EXPECT_FALSE(B.UseAbsAddress()); }},
      {ecAutoWrap,
       {},
       Full,
       {2, 5},
       "|",
       [](TSioTerminalBuffer& B) { B.SetUseAutoWrap(false); },
       [](TSioTerminalBuffer& B) { EXPECT_TRUE(B.UseAutoWrap()); }},
      {ecNoAutoWrap, {}, Full, {2, 5}, "|", nullptr, [](TSioTerminalBuffer& B) { EXPECT_FALSE(B.UseAutoWrap()); }},
      {ecAutoWrapDelay,
       {},
       Full,
       {2, 5},
       "|",
       [](TSioTerminalBuffer& B) { B.SetUseAutoWrapDelay(false); },
       [](TSioTerminalBuffer& B) { EXPECT_TRUE(B.UseAutoWrapDelay()); }},
      {ecNoAutoWrapDelay,
       {},
       Full,
       {2, 5},
       "|",
       nullptr,
       [](TSioTerminalBuffer& B) { EXPECT_FALSE(B.UseAutoWrapDelay()); }},
      {ecInsertMode, {}, Full, {2, 5}, "|", nullptr, [](TSioTerminalBuffer& B) { EXPECT_TRUE(B.UseInsertMode()); }},
      {ecNoInsertMode,
       {},
       Full,
       {2, 5},
       "|",
       [](TSioTerminalBuffer& B) { B.SetUseInsertMode(true); },
       [](TSioTerminalBuffer& B) { EXPECT_FALSE(B.UseInsertMode()); }},
      {ecNewLineMode, {}, Full, {2, 5}, "|", nullptr, [](TSioTerminalBuffer& B) { EXPECT_TRUE(B.UseNewLineMode()); }},
      {ecNoNewLineMode,
       {},
       Full,
       {2, 5},
       "|",
       [](TSioTerminalBuffer& B) { B.SetUseNewLineMode(true); },
       [](TSioTerminalBuffer& B) { EXPECT_FALSE(B.UseNewLineMode()); }},
      // In new-line mode the line feed itself returns the carriage.
      {ecLF, {}, Full, {3, 1}, "|", [](TSioTerminalBuffer& B) { B.SetUseNewLineMode(true); }},
  };
  for (const ScreenCommandCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "command " << int(C.Command) << " with " << C.Args.size() << " arguments");
    Tty T;
    // Exactly 40 bytes for 4 rows of 10. The wrap after the last one is still pending, so nothing
    // has scrolled and the history starts out blank.
    T.Feed("0123456789abcdefghijABCDEFGHIJklmnopqrst");
    // The cursor stands on the "e" of "abcdefghij", with text on both sides and rows above and
    // below, so that an effect in the wrong direction shows.
    T.B->SetCursorPosition(2, 5);
    if (C.Setup)
      C.Setup(*T.B);
    TAdEmuCommandList L(nullptr);
    // The command goes through a list, with its arguments as unnamed text, so the lookup by
    // position and the parsing of numbers and flags are exercised too.
    TAdEmuCommandListItem* Item = L.AddCommand(C.Command);
    for (const char* A : C.Args)
      Item->AddStringArg(QString::fromLatin1(A));
    T.E.ExecuteTerminalCommands(&L);
    EXPECT_EQ(T.Screen(), C.Screen);
    EXPECT_EQ(BufferRows(*T.B, -1, 0), C.History);
    EXPECT_EQ(T.Cursor(), C.Cursor);
    if (C.Probe)
      C.Probe(*T.B);
  }
}

TEST(SioTerminalEmulatorCommands, EveryAttributeCommand)
{
  // Each command acts on one attribute in one of four ways; every command is
  // tried once with that attribute off and once with it on, beside another
  // attribute that must survive all but "only".
  enum TOp { Add, Only, Remove, Invert };
  struct Case {
    TAdEmuCommand Command;
    TSioTerminalCharAttr Attr;
    TOp Op;
  };
  const std::vector<Case> Cases = {
      {ecAddBold, tcaBold, Add},
      {ecBoldOnly, tcaBold, Only},
      {ecRemoveBold, tcaBold, Remove},
      {ecInvertBold, tcaBold, Invert},
      {ecAddUnderLine, tcaUnderline, Add},
      {ecUnderlineOnly, tcaUnderline, Only},
      {ecRemoveUnderline, tcaUnderline, Remove},
      {ecInvertUnderline, tcaUnderline, Invert},
      {ecAddStrikethrough, tcaStrikethrough, Add},
      {ecStrikethroughOnly, tcaStrikethrough, Only},
      {ecRemoveStrikethrough, tcaStrikethrough, Remove},
      {ecInvertStrikethrough, tcaStrikethrough, Invert},
      {ecAddBlink, tcaBlink, Add},
      {ecBlinkOnly, tcaBlink, Only},
      {ecRemoveBlink, tcaBlink, Remove},
      {ecInvertBlink, tcaBlink, Invert},
      {ecAddReverse, tcaReverse, Add},
      {ecReverseOnly, tcaReverse, Only},
      {ecRemoveReverse, tcaReverse, Remove},
      {ecInvertReverse, tcaReverse, Invert},
      {ecAddInvisible, tcaInvisible, Add},
      {ecInvisibleOnly, tcaInvisible, Only},
      {ecRemoveInvisible, tcaInvisible, Remove},
      {ecInvertInvisible, tcaInvisible, Invert},
      {ecAddSelected, tcaSelected, Add},
      // The two middle ones act by their place, not by their names.
      {ecRemoveSelected, tcaSelected, Only},
      {ecSelectedOnly, tcaSelected, Remove},
      {ecInvertSelected, tcaSelected, Invert},
  };
  for (const Case& C : Cases) {
    const TSioTerminalCharAttrs X = AttrBit(C.Attr);
    // The bystander must differ from the attribute under test: blink beside bold, and bold beside
    // all the others.
    const TSioTerminalCharAttrs Other = AttrBit(C.Attr == tcaBold ? tcaBlink : tcaBold);
    // Indexed by TOp, so the rows must keep the order of that enum. In each pair the first value
    // is expected when the attribute was off before, the second when it was on. Invert, for
    // example, gives both attributes from off and only the bystander from on.
    const std::pair<TSioTerminalCharAttrs, TSioTerminalCharAttrs> Want[] = {
        {TSioTerminalCharAttrs(Other | X), TSioTerminalCharAttrs(Other | X)}, // Add
        {X, X},                                                               // Only
        {Other, Other},                                                       // Remove
        {TSioTerminalCharAttrs(Other | X), Other},                            // Invert
    };
    for (const bool On : {false, true}) {
      Tty T;
      T.B->SetCharAttrs(On ? Other | X : Other);
      T.E.teProcessCommand(C.Command, nullptr);
      EXPECT_EQ(T.B->GetCharAttrs(), On ? Want[C.Op].second : Want[C.Op].first)
          << "command " << int(C.Command) << (On ? " with" : " without") << " its attribute";
    }
  }
}

TEST(SioTerminalEmulatorCommands, WithoutATerminalNothingIsSentOrShown)
{
  Tty T;
  // No terminal: the reports, the answerback and the cursor shape do nothing,
  // and a typed key goes nowhere.
  for (TAdEmuCommand C : {ecDeviceStatusReport, ecDeviceAttributesReport, ecAnswerback, ecCursorOff, ecBell})
    T.E.teProcessCommand(C, nullptr);
  char16_t Key = u'x';
  T.E.KeyPress(Key);
  // The typed key is not echoed locally either: the screen is still blank.
  EXPECT_EQ(T.Screen(), "|||");
  // The answerback text is never set here, so this is its default; having no terminal does not
  // empty it.
  EXPECT_EQ(T.E.Answerback(), QStringLiteral("VIVIvado"));
}

TEST(SioTTYEmulator, NeedsUpdateAfterChangesAndCursorMoves)
{
  Tty T;
  TRect R;
  // A new buffer starts with areas to be painted. They are taken out one by one until none is
  // left; otherwise the first check below would find them.
  while (T.B->GetInvalidRect(R)) {
  }
  // Asking also resets the answer, so a cursor move left over from the setup is consumed here.
  // Both this and the loop above are needed before NeedsUpdate can be false.
  T.B->HasCursorMoved();
  EXPECT_FALSE(T.E.NeedsUpdate());
  T.Feed("x");
  EXPECT_TRUE(T.E.NeedsUpdate());
  // Takes out the area changed by "x", so that only the cursor's move from column 1 to 2 is left
  // as a reason to update.
  T.B->GetInvalidRect(R);
  // The cursor moved too; asking consumes that.
  EXPECT_TRUE(T.E.NeedsUpdate());
  EXPECT_FALSE(T.E.NeedsUpdate());
  // A CR changes no character and only moves the cursor from column 2 back to 1. That is reason
  // enough for one update, and the second question finds it used up.
  T.Feed("\r");
  EXPECT_TRUE(T.E.NeedsUpdate());
  EXPECT_FALSE(T.E.NeedsUpdate());
  // Both reasons have just been consumed, so the update asked for next must come from the clear
  // itself.
  T.E.teClear();
  EXPECT_TRUE(T.E.NeedsUpdate());
}

} // namespace
