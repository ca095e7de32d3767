// The terminal as a user works it on a real display: typing into it sends
// the keys to its port, dragging the mouse over its text selects in reading
// order and copies the selection.
#include "TerminalTestSupport.h"

#include "platform/Clipbrd.h"
#include "platform/tests/XSession.h"
#include "rtl/Strings.h"

#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using TCellOnScreen = std::function<QPoint(int32_t Row, int32_t Col)>;

// Runs the user's Steps once the terminal is on the screen; Cell gives the
// centre of a cell on the screen.
void RunOnTerminal(TerminalRig& R, const std::function<void(TXUser& User, const TCellOnScreen& Cell)>& Steps)
{
  QWidget* W = R.Widget();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(W); }, "the terminal on the screen", 20000))
      return;
    const TCellOnScreen Cell = [&](int32_t Row, int32_t Col) {
      return User.OnMain([&] { return W->mapToGlobal(R.CellCentre(Row, Col)); });
    };
    Steps(User, Cell);
  });
}

} // namespace

TEST(SioTerminalUnderX, TypedKeysGoToThePortAndADraggedSelectionIsCopied)
{
  FATHOMIX_UNDER_X();
  TerminalRig R;
  R.Term->SetComPort(&R.Port);
  R.OpenPort();
  ASSERT_TRUE(R.Term->Attached());
  R.Feed("line one\r\nline two\r\nline three\r\n");
  ASSERT_EQ(R.RowText(2), AnsiString("line two"));
  SetClipboardAsText(QStringLiteral("before"));
  AnsiString Sent;
  RunOnTerminal(R, [&](TXUser& User, const TCellOnScreen& Cell) {
    // A click gives the terminal the focus; keys go out as typed, Backspace
    // as DEL, and nothing shows on a full-duplex screen.
    User.Click(Cell(4, 1));
    User.WaitFor([&] { return R.Term->HasFocus(); }, "the terminal's focus");
    User.Type(QStringLiteral("ab"));
    User.Key(QStringLiteral("BackSpace"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor(
        [&] {
          Sent += R.Sent();
          return Sent.size() >= 4;
        },
        "the typed keys on the port");
    EXPECT_EQ(Sent, AnsiString("ab\x7f\r"));
    EXPECT_EQ(User.OnMain([&] { return R.RowText(4); }), AnsiString());

    // Dragged from row 2, column 6 back up to row 1, column 3: row 1 from
    // column 3 to its end, row 2 up to column 6, each line ending in CR LF;
    // released, the selection is on the clipboard.
    User.Drag(Cell(2, 6), {Cell(2, 2), Cell(1, 5)}, Cell(1, 3));
    User.WaitFor([&] { return ClipboardAsText() != QLatin1String("before"); }, "the selection copied");
    const AnsiString Want = "ne one" + AnsiString(72, ' ') + "\r\nline t\r\n";
    EXPECT_EQ(User.OnMain([&] { return ClipboardAsText(); }), FromAnsi(Want));
    User.OnMain([&] {
      EXPECT_EQ(R.Term->SelectionRect(), (TRect{3, 1, 6, 2}));
      EXPECT_EQ(R.Term->Attributes(1, 2), 0);
      EXPECT_EQ(R.Term->Attributes(1, 3), AttrBit(tcaSelected));
      EXPECT_EQ(R.Term->Attributes(2, 6), AttrBit(tcaSelected));
      EXPECT_EQ(R.Term->Attributes(2, 7), 0);
      SetClipboardAsText(QStringLiteral("again"));
    });
    // Ctrl+C copies the selection that stands.
    User.Key(QStringLiteral("ctrl+c"));
    User.WaitFor([&] { return ClipboardAsText() == FromAnsi(Want); }, "the selection copied by Ctrl+C");
  });
}

// A window coming up while the user drags over the text (a dialogue, say)
// takes the activation and, on the way, the button's release: the drag ends
// there, its selection removed, and the release that follows copies nothing.
TEST(SioTerminalUnderX, AWindowComingUpDuringADragCancelsIt)
{
  FATHOMIX_UNDER_X();
  TerminalRig R;
  R.Term->WriteString(AnsiString("line one\r\nline two\r\nline three\r\n"));
  PumpPending();
  QWidget Other;
  Other.setWindowTitle(QStringLiteral("Another window"));
  Other.setGeometry(900, 700, 300, 200);
  RunOnTerminal(R, [&](TXUser& User, const TCellOnScreen& Cell) {
    // The click that gives the terminal the focus copies the cell it selects.
    User.Click(Cell(1, 1));
    User.OnMain([] { SetClipboardAsText(QStringLiteral("before")); });
    User.Press(Cell(2, 3));
    User.Move(Cell(3, 5));
    if (!User.WaitFor([&] { return R.Term->SelectionRect() == TRect{3, 2, 5, 3}; }, "the selection dragged"))
      return;
    User.OnMain([&] {
      Other.show();
      Other.activateWindow();
    });
    User.WaitFor([&] { return !R.Term->HaveSelection(); }, "the drag cancelled");
    User.OnMain([&] {
      EXPECT_EQ(R.Term->Attributes(2, 3), 0);
      EXPECT_EQ(R.Term->Attributes(3, 5), 0);
    });
    User.Move(Cell(1, 6));
    User.Release();
    User.Move(Cell(1, 2));
    User.OnMain([&] {
      EXPECT_FALSE(R.Term->HaveSelection()) << "the moves after the cancel select nothing";
      EXPECT_EQ(ClipboardAsText(), QStringLiteral("before")) << "the release copies nothing";
      Other.hide();
    });
  });
}

// Keys as the keyboard gives them reach the emulator with the codes of the
// keys pressed: the keypad's keys (Num Lock off) keep their keypad codes,
// the keypad's Enter is the Execute key, a held key repeats with the
// repeat bit, and Shift alone never reaches the emulator. The codes are the
// platform's virtual-key numbers.
TEST(SioTerminalUnderX, KeysReachTheEmulatorAsTheKeysPressed)
{
  FATHOMIX_UNDER_X();
  TerminalRig R;
  auto* E = new TRecordingEmulator(R.Form.get());
  R.Term->SetEmulator(E);
  PumpPending();
  struct Case {
    const char* XKey; // xdotool's name of the key pressed
    std::vector<uint16_t> Codes;
  };
  const std::vector<Case> Cases = {
      {"a", {0x41}},        {"Home", {0x24}},    {"Left", {0x25}},      {"KP_Home", {0x67}},   {"KP_Up", {0x68}},
      {"KP_Prior", {0x69}}, {"KP_Left", {0x64}}, {"KP_Begin", {0x65}},  {"KP_Right", {0x66}},  {"KP_End", {0x61}},
      {"KP_Down", {0x62}},  {"KP_Next", {0x63}}, {"KP_Insert", {0x60}}, {"KP_Delete", {0x6E}}, {"KP_Enter", {0x2B}},
      {"Return", {0x0D}},   {"Tab", {0x09}}, // the terminal wants tabs: the focus stays
      {"Escape", {0x1B}},                    // no drag to end: the key goes on   {"Shift_L", {}},
  };
  RunOnTerminal(R, [&](TXUser& User, const TCellOnScreen& Cell) {
    User.Click(Cell(5, 5));
    if (!User.WaitFor([&] { return R.Term->HasFocus(); }, "the terminal's focus"))
      return;
    for (const Case& C : Cases) {
      SCOPED_TRACE(C.XKey);
      User.OnMain([&] { E->Keys.clear(); });
      // A marker key after each: once it has arrived, so has the key.
      User.Key(QString::fromLatin1(C.XKey));
      User.Key(QStringLiteral("z"));
      if (!User.WaitFor([&] { return !E->Keys.empty() && E->Keys.back() == 0x5A; }, "the key and the marker"))
        return;
      std::vector<uint16_t> Codes = User.OnMain([&] { return E->Keys; });
      Codes.pop_back();
      EXPECT_EQ(Codes, C.Codes);
    }

    EXPECT_TRUE(User.OnMain([&] { return R.Term->HasFocus(); })) << "Tab took the focus away";

    // A key held down: its first key-down, then repeats with bit 0x8000.
    User.OnMain([&] { E->Keys.clear(); });
    RunXTool(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Down")});
    // Enough repeats that one of them reaching the emulator unmarked shows.
    User.WaitFor([&] { return E->Keys.size() >= 12; }, "the held key repeating", 5000);
    RunXTool(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("Down")});
    const std::vector<uint16_t> Held = User.OnMain([&] { return E->Keys; });
    ASSERT_GE(Held.size(), 12u);
    EXPECT_EQ(Held[0], 0x28);
    for (size_t I = 1; I < Held.size(); ++I)
      EXPECT_EQ(Held[I], 0x8028) << "key-down " << I << " of " << ::testing::PrintToString(Held);
  });
}

// While the button is held over the text, Escape ends the drag: the
// selection goes, the key is used up (the emulator never sees it) and the
// release copies nothing. With a selection standing, Ctrl+Insert copies it
// as Ctrl+C does, and neither key reaches the emulator.
TEST(SioTerminalUnderX, EscapeCancelsADragAndCtrlInsertCopies)
{
  FATHOMIX_UNDER_X();
  TerminalRig R;
  auto* E = new TRecordingEmulator(R.Form.get());
  R.Term->SetEmulator(E);
  R.Term->SetAutoCopy(false);
  R.Term->WriteString(AnsiString("line one\r\nline two\r\nline three\r\n"));
  PumpPending();
  RunOnTerminal(R, [&](TXUser& User, const TCellOnScreen& Cell) {
    User.Click(Cell(5, 5));
    if (!User.WaitFor([&] { return R.Term->HasFocus(); }, "the terminal's focus"))
      return;
    User.OnMain([&] {
      SetClipboardAsText(QStringLiteral("before"));
      E->Keys.clear();
    });
    User.Press(Cell(1, 2));
    User.Move(Cell(2, 4));
    if (!User.WaitFor([&] { return R.Term->SelectionRect() == TRect{2, 1, 4, 2}; }, "the selection dragged"))
      return;
    // Without xdotool's clearing of modifiers, which lets go of the button.
    RunXTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    User.WaitFor([&] { return !R.Term->HaveSelection(); }, "the drag cancelled by Escape");
    User.Move(Cell(3, 6));
    User.Release();
    User.Key(QStringLiteral("z"));
    User.WaitFor([&] { return !E->Keys.empty(); }, "the marker key");
    User.OnMain([&] {
      EXPECT_EQ(E->Keys, (std::vector<uint16_t>{0x5A})) << "Escape went to the emulator";
      EXPECT_FALSE(R.Term->HaveSelection()) << "the moves after Escape select nothing";
      EXPECT_EQ(R.Term->Attributes(1, 2), 0);
      EXPECT_EQ(R.Term->Attributes(2, 4), 0);
      EXPECT_EQ(ClipboardAsText(), QStringLiteral("before"));
      E->Keys.clear();
    });

    // A selection made without copying, then copied by the keys.
    User.Drag(Cell(2, 6), {Cell(3, 2)}, Cell(3, 4));
    if (!User.WaitFor([&] { return R.Term->SelectionRect() == TRect{6, 2, 4, 3}; }, "the second selection"))
      return;
    EXPECT_EQ(User.OnMain([] { return ClipboardAsText(); }), QStringLiteral("before")) << "AutoCopy is off";
    User.Key(QStringLiteral("ctrl+Insert"));
    User.WaitFor([&] { return ClipboardAsText() != QLatin1String("before"); }, "the selection copied by Ctrl+Insert");
    const AnsiString Want = "two" + AnsiString(72, ' ') + "\r\nline\r\n";
    EXPECT_EQ(User.OnMain([] { return ClipboardAsText(); }), FromAnsi(Want));
    User.OnMain([] { SetClipboardAsText(QStringLiteral("again")); });
    User.Key(QStringLiteral("ctrl+c"));
    User.WaitFor([&] { return ClipboardAsText() == FromAnsi(Want); }, "the selection copied by Ctrl+C");
    User.Key(QStringLiteral("z"));
    User.WaitFor([&] { return !E->Keys.empty(); }, "the marker key");
    EXPECT_EQ(User.OnMain([&] { return E->Keys; }), (std::vector<uint16_t>{0x5A})) << "a copying key went on";
  });
}

// The vertical bar as a user clicks it, on a terminal with fewer full rows
// than its screen: a click on its up arrow at the top switches scroll-back
// viewing on and shows the newest scroll-back row; clicks on its down arrow
// go back down, and the first one while the view starts below row 1 ends
// the viewing. Then a drag held above the text: each heartbeat scrolls up
// a line and takes the selection along, into the scroll-back once the view
// is at row 1 again.
TEST(SioTerminalUnderX, TheVerticalBarAndADragAboveTheTextScrollTheView)
{
  FATHOMIX_UNDER_X();
  TerminalRig R;
  AnsiString Lines;
  for (int I = 1; I <= 40; ++I)
    Lines += "line " + AnsiString::number(I).rightJustified(2, '0') + "\r\n";
  R.Term->WriteString(Lines);
  // Lines 1 to 17 went into the scroll-back, 18 to 40 fill rows 1 to 23.
  R.Term->SetHeight(10 * R.Term->GetTotalCharHeight() + 2 * R.Term->EdgeWidth());
  PumpPending();
  ASSERT_EQ(R.RowText(0), AnsiString("line 17"));
  ASSERT_EQ(R.RowText(1), AnsiString("line 18"));
  ASSERT_TRUE(R.Term->UsingVScrollBar());
  QWidget* W = R.Widget();
  const auto Bar = [W] {
    for (QScrollBar* B : W->findChildren<QScrollBar*>())
      if (B->orientation() == Qt::Vertical && B->isVisible())
        return B;
    return static_cast<QScrollBar*>(nullptr);
  };
  ASSERT_NE(Bar(), nullptr);
  RunOnTerminal(R, [&](TXUser& User, const TCellOnScreen& Cell) {
    // The arrows sit at the bar's ends, each as long as the bar is wide.
    const auto Arrow = [&](bool Up) {
      return User.OnMain([&] {
        const QScrollBar* B = Bar();
        const int Half = B->width() / 2;
        return B->mapToGlobal(QPoint(Half, Up ? Half : B->height() - Half));
      });
    };
    const auto View = [&] {
      return User.OnMain([&] { return std::make_pair(R.Term->Scrollback(), R.Term->ClientOriginRow()); });
    };
    using TView = std::pair<bool, int32_t>;
    User.Click(Arrow(true));
    User.WaitFor([&] { return R.Term->ClientOriginRow() != 1; }, "the view scrolled up");
    EXPECT_EQ(View(), (TView{true, 0}));
    for (const TView& After : {TView{true, 1}, TView{true, 2}, TView{false, 3}}) {
      const TView Before = View();
      User.Click(Arrow(false));
      User.WaitFor([&] { return View() != Before; }, "the view scrolled down");
      EXPECT_EQ(View(), After);
    }

    // Pressed on row 4, column 3 (the view starts at row 3), then held above
    // the terminal.
    User.Press(Cell(4, 3));
    if (!User.WaitFor([&] { return R.Term->HaveSelection(); }, "the press selecting its cell"))
      return;
    const QPoint Above = User.OnMain([&] { return W->mapToGlobal(R.CellCentre(3, 3)) - QPoint(0, 60); });
    User.Move(Above);
    for (const int32_t Top : {2, 1, 0}) {
      User.OnMain([&] { R.Term->tmBeat(); });
      EXPECT_EQ(User.OnMain([&] { return R.Term->ClientOriginRow(); }), Top);
      EXPECT_EQ(User.OnMain([&] { return R.Term->SelectionRect(); }), (TRect{3, Top, 3, 4})) << "view at " << Top;
    }
    EXPECT_TRUE(User.OnMain([&] { return R.Term->Scrollback(); })) << "a line up from row 1 views the scroll-back";
    User.OnMain([] { SetClipboardAsText(QStringLiteral("before")); });
    User.Release();
    User.WaitFor([&] { return ClipboardAsText() != QLatin1String("before"); }, "the selection copied");
    // Row 0 from column 3, rows 1 to 3 whole, row 4 to column 3.
    const auto Whole = [](const char* L) { return AnsiString(L) + AnsiString(80 - 7, ' ') + "\r\n"; };
    const AnsiString Want = AnsiString("ne 17") + AnsiString(80 - 7, ' ') + "\r\n" + Whole("line 18") +
                            Whole("line 19") + Whole("line 20") + "lin\r\n";
    EXPECT_EQ(User.OnMain([] { return ClipboardAsText(); }), FromAnsi(Want));
  });
}
