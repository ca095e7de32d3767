// The terminal as a user works it on a real display: typing into it sends
// the keys to its port, dragging the mouse over its text selects in reading
// order and copies the selection.
#include "TerminalTestSupport.h"

#include "platform/Clipbrd.h"
#include "platform/tests/XSession.h"
#include "rtl/Strings.h"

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
