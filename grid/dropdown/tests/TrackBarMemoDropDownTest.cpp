// The track bar and memo drop-downs: stepping, dragging and typing move
// the track bar's position; the memo's first line shows in the edit.
#include "PickerHost.h"

#include "grid/dropdown/RurMemoDropDown.h"
#include "grid/dropdown/RurTrackBarDropDown.h"

#include "platform/Memo.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/VirtualKeys.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QPlainTextEdit>

#include <limits>

namespace {

// Reaches the mouse handlers of the edit as its window does.
struct TTrackPicker : TRurTrackBarDropDown {
  using TRurTrackBarDropDown::Change;
  using TRurTrackBarDropDown::MouseDown;
  using TRurTrackBarDropDown::MouseMove;
  using TRurTrackBarDropDown::MouseUp;
  using TRurTrackBarDropDown::TRurTrackBarDropDown;
  using TRurTrackBarDropDown::WMKeyDown;
};

} // namespace

TEST(TrackBarDropDown, PositionRaisesOnlyWhenItMoves)
{
  TPickerHost<TTrackPicker> H;
  int Changes = 0;
  H.Edit->OnTrackChange = [&](TObject*) { ++Changes; };
  const String Before = H.Edit->GetText();
  H.Edit->SetPosition(0);
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(H.Edit->GetText(), Before) << "the same position writes no text";
  H.Edit->SetPosition(4);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("4"));
  H.Edit->SetPosition(25);
  EXPECT_EQ(H.Edit->Position(), 10) << "clamped into Min..Max";
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("10"));
  H.Edit->SetMax(-3);
  EXPECT_EQ(H.Edit->Max(), 10) << "a maximum below the minimum is refused";
  H.Edit->SetMin(20);
  EXPECT_EQ(H.Edit->Min(), 0) << "a minimum above the maximum is refused";
}

TEST(TrackBarDropDown, ArrowKeysStepByFrequencyWithinTheBounds)
{
  struct Case {
    int32_t Start, Frequency;
    uint16_t Key;
    TShiftState Shift;
    bool Editable;
    int32_t Expected;
  };
  const Case Cases[] = {
      {9, 2, VK_DOWN, 0, false, 9},                              // 11 would pass Max: no step, no clamp
      {9, 1, VK_DOWN, 0, false, 10},                             //
      {5, 2, VK_DOWN, 0, false, 7},                              //
      {5, 2, VK_UP, 0, false, 3},                                //
      {1, 2, VK_UP, 0, false, 1},                                // -1 would pass Min
      {5, 1, VK_UP, ssAlt, false, 5}, {5, 1, VK_UP, 0, true, 5}, // not while the text can be typed
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Start << " key " << C.Key << " freq " << C.Frequency);
    TPickerHost<TTrackPicker> H;
    H.Edit->SetPosition(C.Start);
    H.Edit->SetFrequency(C.Frequency);
    H.Edit->SetEditorEnabled(C.Editable);
    uint16_t K = C.Key;
    H.Edit->HideDropDown(false);
    H.Edit->WMKeyDown(K, C.Shift);
    if (H.Edit->DroppedDown())
      H.Edit->HideDropDown(false);
    EXPECT_EQ(H.Edit->Position(), C.Expected);
  }
}

TEST(TrackBarDropDown, DraggingMovesOnePositionPerPageSizePixels)
{
  TPickerHost<TTrackPicker> H;
  H.Edit->SetPosition(5);
  H.Edit->MouseDown(mbLeft, 0, 50, 5);
  for (int32_t X = 51; X <= 60; ++X)
    H.Edit->MouseMove(0, X, 5);
  EXPECT_EQ(H.Edit->Position(), 5) << "one pixel per move never reaches a page";
  H.Edit->MouseMove(0, 65, 5);
  EXPECT_EQ(H.Edit->Position(), 7) << "5 pixels at page size 2";
  H.Edit->MouseMove(0, 58, 5);
  EXPECT_EQ(H.Edit->Position(), 4) << "-7 pixels truncate toward zero";
  H.Edit->MouseUp(mbLeft, 0, 58, 5);
  H.Edit->MouseMove(0, 90, 5);
  EXPECT_EQ(H.Edit->Position(), 4) << "the drag ended";

  H.Edit->SetPageSize(0);
  H.Edit->MouseDown(mbLeft, 0, 50, 5);
  H.Edit->MouseMove(0, 80, 5);
  EXPECT_EQ(H.Edit->Position(), 4) << "no page size, no movement (and no division by it)";
  H.Edit->MouseUp(mbLeft, 0, 80, 5);

  H.Edit->SetPageSize(2);
  H.Edit->SetEditorEnabled(true);
  H.Edit->MouseDown(mbLeft, 0, 50, 5);
  H.Edit->MouseMove(0, 70, 5);
  EXPECT_EQ(H.Edit->Position(), 4) << "no drag while the text can be typed";
}

TEST(TrackBarDropDown, TypedTextMovesThePosition)
{
  THandledExceptions Handled;
  TPickerHost<TTrackPicker> H;
  H.Edit->SetMin(2);
  H.Edit->SetEditorEnabled(true);
  H.Edit->SetText(QStringLiteral("7"));
  EXPECT_EQ(H.Edit->Position(), 7);
  H.Edit->SetText(QString());
  EXPECT_EQ(H.Edit->Position(), 2) << "an emptied edit goes to Min";
  H.Edit->SetPosition(6);
  H.Edit->SetTextDirect(QStringLiteral("9q"));
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("'9q' is not a valid integer value")))
      << "raised by the change notification";
  EXPECT_EQ(H.Edit->Position(), 6) << "text that is no integer leaves the position";
  EXPECT_THROW(H.Edit->Change(), EConvertError) << "nothing is caught on the way to the caller";
  EXPECT_EQ(H.Edit->Position(), 6);
}

// Text that reaches the edit is read with the run-time's integer
// conversion (decimal, or hexadecimal after "$"; 32 bits; no thousand
// separators) and the track bar holds the result between Min and Max; an
// empty text is Min; text that is no integer raises the conversion error
// and leaves the position.
TEST(TrackBarDropDown, TextsAcrossTheIntegerRange)
{
  struct Case {
    const char* Text;
    int32_t Position;
    bool Raises;
  };
  const Case Cases[] = {
      {"7", 7, false},           {"2", 2, false},         {"10", 10, false},
      {"11", 10, false},         {"-3", 2, false},        {"", 2, false},
      {" 8", 8, false},          {"$9", 9, false},        {"2147483647", 10, false},
      {"-2147483648", 2, false}, {"2147483648", 6, true}, {"1,000", 6, true},
      {"abc", 6, true},          {"7.5", 6, true},        {"-", 6, true},
  };
  THandledExceptions Handled;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    TPickerHost<TTrackPicker> H;
    H.Edit->SetMin(2);
    H.Edit->SetMax(10);
    H.Edit->SetEditorEnabled(true);
    H.Edit->SetPosition(6);
    H.Edit->SetTextDirect(QString::fromLatin1(C.Text));
    if (C.Raises) {
      EXPECT_TRUE(Handled.TookOne(
          typeid(EConvertError), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(C.Text))));
    } else {
      EXPECT_TRUE(Handled.TookNone());
    }
    EXPECT_EQ(H.Edit->Position(), C.Position);
  }
}

TEST(TrackBarDropDown, OpenMoveAndClose)
{
  TPickerHost<TTrackPicker> H;
  H.Edit->SetPosition(3);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  TTrackBar* T = H.Edit->TrackBar();
  EXPECT_EQ(T->Position(), 3);
  T->SetPosition(8);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("8"));
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
}

// The arrows pressed in the edit step the position; Alt+Down opens the
// list instead and leaves the position alone.
TEST(TrackBarDropDown, PressedArrowsStepAndAltDownOpens)
{
  TPickerHost<TTrackPicker> H;
  H.Edit->SetPosition(5);
  H.Edit->SetFrequency(2);
  H.Key(Qt::Key_Down);
  EXPECT_EQ(H.Edit->Position(), 7);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("7"));
  EXPECT_FALSE(H.Open());
  H.Key(Qt::Key_Up);
  EXPECT_EQ(H.Edit->Position(), 5);
  H.Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(H.Open());
  EXPECT_EQ(H.Edit->Position(), 5);
}

// At the ends of the integers a step or a drag past Min or Max is taken
// as the bounds say, not wrapped round to the other end: an arrow step that
// would pass a bound does nothing, a drag stops at the bound.
TEST(TrackBarDropDown, StepsAndDragsAtTheIntegerEnds)
{
  constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
  constexpr int32_t Highest = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* Name;
    int32_t Min, Max, Start, Frequency;
    uint16_t Key;  // an arrow, or 0 for a drag
    int32_t DragX; // pixels dragged right (page size 2)
    int32_t Expected;
  };
  const Case Cases[] = {
      {"Up past Min", Lowest, 10, Lowest + 1, 5, VK_UP, 0, Lowest + 1},
      {"Up onto Min", Lowest, 10, Lowest + 5, 5, VK_UP, 0, Lowest},
      {"Down past Max", -10, Highest, Highest - 1, 5, VK_DOWN, 0, Highest - 1},
      {"Down onto Max", -10, Highest, Highest - 5, 5, VK_DOWN, 0, Highest},
      {"drag right past Max", -10, Highest, Highest - 1, 1, 0, 20, Highest},
      {"drag left past Min", Lowest, 10, Lowest + 1, 1, 0, -20, Lowest},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TTrackPicker> H;
    H.Edit->SetMin(C.Min);
    H.Edit->SetMax(C.Max);
    H.Edit->SetPosition(C.Start);
    H.Edit->SetFrequency(C.Frequency);
    ASSERT_EQ(H.Edit->Position(), C.Start);
    if (C.Key != 0) {
      uint16_t K = C.Key;
      H.Edit->WMKeyDown(K, 0);
    } else {
      H.Edit->MouseDown(mbLeft, 0, 100, 5);
      H.Edit->MouseMove(0, 100 + C.DragX, 5);
      H.Edit->MouseUp(mbLeft, 0, 100 + C.DragX, 5);
    }
    EXPECT_EQ(H.Edit->Position(), C.Expected);
    EXPECT_EQ(H.Edit->GetText(), QString::number(C.Expected));
  }
}

// An arrow that OnKeyDown swallows steps nothing, in the closed edit and in
// the open window alike.
TEST(TrackBarDropDown, ArrowsSwallowedByOnKeyDownDoNothing)
{
  for (const bool Open : {false, true}) {
    SCOPED_TRACE(Open ? "open window" : "closed edit");
    TPickerHost<TTrackPicker> H;
    H.Edit->SetPosition(5);
    if (Open) {
      H.Key(Qt::Key_F4);
      ASSERT_TRUE(H.Open());
    }
    int Refused = 0;
    H.Edit->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) {
      if (K == VK_DOWN || K == VK_UP || K == VK_LEFT || K == VK_RIGHT) {
        K = 0;
        ++Refused;
      }
    };
    for (Qt::Key K : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right})
      H.Key(K);
    H.Edit->OnKeyDown = nullptr;
    EXPECT_EQ(Refused, 5);
    EXPECT_EQ(H.Edit->Position(), 5);
    EXPECT_EQ(H.Open(), Open);
  }
}

// In the open window each arrow moves the position once: Down and Up by the
// frequency as in the closed edit, Right and Left by one as the track bar
// itself does, Home and End to its ends; a step the bounds refuse does not
// reach the track bar either.
TEST(TrackBarDropDown, ArrowsInTheOpenWindowMoveOncePerKey)
{
  TPickerHost<TTrackPicker> H;
  H.Edit->SetPosition(5);
  H.Edit->SetFrequency(2);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  const struct {
    Qt::Key Key;
    int32_t Position;
  } Steps[] = {{Qt::Key_Down, 7}, {Qt::Key_Down, 9}, {Qt::Key_Down, 9}, {Qt::Key_Right, 10}, {Qt::Key_Up, 8},
               {Qt::Key_Left, 7}, {Qt::Key_Up, 5},   {Qt::Key_Home, 0}, {Qt::Key_Up, 0},     {Qt::Key_End, 10}};
  for (const auto& S : Steps) {
    SCOPED_TRACE(S.Key);
    H.Key(S.Key);
    EXPECT_EQ(H.Edit->Position(), S.Position);
    EXPECT_EQ(H.Edit->TrackBar()->Position(), S.Position);
    EXPECT_TRUE(H.Open());
  }
}

// Closing the open track bar keeps the position it was moved to; Escape
// takes back the position from before the drop-down.
TEST(TrackBarDropDown, ClosingKeepsOrCancelsTheMove)
{
  const struct {
    Qt::Key Closing;
    int32_t Position;
  } Cases[] = {{Qt::Key_Escape, 4}, {Qt::Key_Return, 8}, {Qt::Key_F4, 8}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Closing);
    TPickerHost<TTrackPicker> H;
    H.Edit->SetMin(2);
    H.Edit->SetPosition(4);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    H.Edit->TrackBar()->SetPosition(8);
    ASSERT_EQ(H.Edit->GetText(), QStringLiteral("8"));
    H.Key(C.Closing);
    EXPECT_FALSE(H.Open());
    EXPECT_EQ(H.Edit->Position(), C.Position);
    EXPECT_EQ(H.Edit->GetText(), QString::number(C.Position));
  }
}

// ---------------------------------------------------------------------------
// Memo

namespace {

void SetLines(TRurMemoDropDown* M, const QString& Text)
{
  TStringList L;
  L.SetText(Text);
  M->SetMemoText(&L);
}

} // namespace

TEST(MemoDropDown, EditShowsTheFirstLine)
{
  struct Case {
    const char* Name;
    const char* Lines;
    bool Editable;
    const char* Shown; // nullptr: cut, ending in "..."
  };
  const Case Cases[] = {
      {"two short lines, not editable", "one\r\ntwo", false, "one..."},
      {"two short lines, editable", "one\r\ntwo", true, "one"},
      {"one short line", "one", false, "one"},
      {"no lines", "", false, ""},
      {"a line wider than the edit", "a very long first line that cannot fit in the narrow edit at all", false,
       nullptr},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TRurMemoDropDown> H(120);
    H.Edit->SetEditorEnabled(C.Editable);
    SetLines(H.Edit, QString::fromLatin1(C.Lines));
    const String Shown = H.Edit->GetText();
    if (C.Shown) {
      EXPECT_EQ(Shown, QString::fromLatin1(C.Shown));
    } else {
      EXPECT_TRUE(Shown.endsWith(QStringLiteral("..."))) << Shown.toStdString();
      EXPECT_LT(Shown.size(), 40);
    }
  }
}

TEST(MemoDropDown, TypingReplacesTheMemo)
{
  TPickerHost<TRurMemoDropDown> H;
  SetLines(H.Edit, QStringLiteral("one\r\ntwo\r\nthree"));
  H.Edit->SelectAll();
  H.Type(QStringLiteral("xy"));
  EXPECT_EQ(H.Edit->GetMemoText()->Count(), 1);
  EXPECT_EQ(H.Edit->GetMemoText()->Strings(0), QStringLiteral("xy"));
  EXPECT_EQ(H.Edit->GetTextEx(), QStringLiteral("xy"));
}

// The memo's text changes with each character typed into the edit, and
// the memo reports it.
TEST(MemoDropDown, TypingIntoTheEditRaisesTheMemoChange)
{
  TPickerHost<TRurMemoDropDown> H;
  SetLines(H.Edit, QStringLiteral("one"));
  H.Edit->SetSelStart(3);
  int MemoChanges = 0;
  H.Edit->OnMemoChange = [&](TObject*) { ++MemoChanges; };
  H.Type(QStringLiteral("s"));
  EXPECT_EQ(H.Edit->GetMemoText()->Strings(0), QStringLiteral("ones"));
  EXPECT_GE(MemoChanges, 1);
}

// Opening an editable memo drop-down loads the memo from the stored text,
// a change of the memo that it reports; a memo drop-down that cannot be
// typed into keeps the memo it had and reports nothing.
TEST(MemoDropDown, LoadingTheMemoOnOpeningIsAMemoChange)
{
  const struct {
    bool Editable;
    bool Reported;
  } Cases[] = {{true, true}, {false, false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Editable ? "editable" : "not editable");
    TPickerHost<TRurMemoDropDown> H;
    SetLines(H.Edit, QStringLiteral("one\r\ntwo"));
    H.Edit->SetEditorEnabled(C.Editable);
    int MemoChanges = 0;
    H.Edit->OnMemoChange = [&](TObject*) { ++MemoChanges; };
    H.Edit->ShowDropDown();
    PumpDropDown();
    ASSERT_TRUE(H.Open());
    EXPECT_EQ(MemoChanges > 0, C.Reported) << MemoChanges;
    EXPECT_EQ(H.Edit->Memo()->Lines()->Text(), QStringLiteral("one\r\ntwo\r\n"));
    H.Edit->HideDropDown(true);
  }
}

TEST(MemoDropDown, EditFollowsTheMemoAndCancelRestores)
{
  TPickerHost<TRurMemoDropDown> H;
  SetLines(H.Edit, QStringLiteral("alpha"));
  H.Edit->SetText(QStringLiteral("alpha"));
  int MemoChanges = 0;
  H.Edit->OnMemoChange = [&](TObject*) { ++MemoChanges; };
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  H.Edit->Memo()->Lines()->SetText(QStringLiteral("beta\r\ngamma"));
  PumpDropDown();
  EXPECT_GE(MemoChanges, 1);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("beta")) << "the edit follows live";
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("alpha"));
  EXPECT_EQ(H.Edit->GetMemoText()->Text(), QStringLiteral("alpha\r\n"));

  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  H.Edit->Memo()->Lines()->SetText(QStringLiteral("delta"));
  H.Key(Qt::Key_Tab);
  EXPECT_FALSE(H.Open()) << "Tab closes keeping the change";
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("delta"));
}

// Escape takes back every line the memo held before the drop-down, whether
// or not its first line was ever written as the edit's text.
TEST(MemoDropDown, CancelKeepsEveryLine)
{
  const struct {
    const char* Name;
    bool TextSet;
  } Cases[] = {{"lines only", false}, {"lines and the first as text", true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TRurMemoDropDown> H;
    SetLines(H.Edit, QStringLiteral("one\r\ntwo\r\nthree"));
    if (C.TextSet)
      H.Edit->SetText(QStringLiteral("one"));
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    H.Edit->Memo()->Lines()->SetText(QStringLiteral("other"));
    PumpDropDown();
    ASSERT_EQ(H.Edit->GetText(), QStringLiteral("other"));
    H.Key(Qt::Key_Escape);
    EXPECT_FALSE(H.Open());
    EXPECT_EQ(H.Edit->GetMemoText()->Text(), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("one"));
  }
}

// With AutoDrop the memo opens when the edit is entered and the switch
// stays on after the memo closes; read-only reaches the open memo at once;
// Tab closes the memo without typing a tab into it.
TEST(MemoDropDown, AutoDropReadOnlyAndTab)
{
  TPickerHost<TRurMemoDropDown> H;
  auto* Other = new TEdit(H.Form.get());
  Other->SetParent(H.Form.get());
  Other->SetBounds(20, 80, 100, 21);
  SetLines(H.Edit, QStringLiteral("one\r\ntwo"));
  H.Edit->SetAutoDrop(true);
  Other->SetFocus();
  PumpDropDown();
  ASSERT_FALSE(H.Open());
  H.Edit->SetFocus();
  PumpDropDown();
  ASSERT_TRUE(H.Open()) << "entering the edit drops it down";
  EXPECT_FALSE(H.Edit->Memo()->ReadOnly());
  H.Edit->SetMemoReadOnly(true);
  EXPECT_TRUE(H.Edit->Memo()->ReadOnly());
  H.Edit->SetMemoReadOnly(false);
  H.Key(Qt::Key_End);
  H.Key(Qt::Key_Tab);
  EXPECT_FALSE(H.Open());
  EXPECT_TRUE(H.Edit->AutoDrop());
  EXPECT_EQ(H.Edit->GetMemoText()->Text(), QStringLiteral("one\r\ntwo\r\n")) << "no tab typed";
}

TEST(MemoDropDown, TheMemoIsFramelessAndTakesTheEditsMaxLength)
{
  TPickerHost<TRurMemoDropDown> H;
  H.Edit->SetMaxLength(6);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  TMemo* M = H.Edit->Memo();
  EXPECT_EQ(M->BorderStyle(), bsNone);
  EXPECT_EQ(M->MaxLength(), 6);
  auto* W = qobject_cast<QPlainTextEdit*>(M->Handle());
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->frameShape(), QFrame::NoFrame);
  W->insertPlainText(QStringLiteral("abcd"));
  W->insertPlainText(QStringLiteral("xyz"));
  PumpDropDown();
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("abcd")) << "no more than the edit's six characters";
}

// A form file keeps the track bar's range, steps and position, the editor
// switched back on, and offers the change event by name.
// A memo menu freed while the edit still names it is forgotten: the next
// drop-down gives the memo no menu, and freeing the edit touches nothing
// of it.
TEST(MemoDropDown, FreedMemoMenuIsForgotten)
{
  TPickerHost<TRurMemoDropDown> H;
  auto* Menu = new TPopupMenu(H.Form.get());
  H.Edit->SetMemoPopup(Menu);
  EXPECT_EQ(H.Edit->MemoPopup(), Menu);
  delete Menu;
  EXPECT_EQ(H.Edit->MemoPopup(), nullptr);
  H.Edit->ShowDropDown();
  ASSERT_TRUE(H.Open());
  EXPECT_EQ(H.Edit->Memo()->PopupMenu(), nullptr);
  H.Edit->HideDropDown(false);
  delete H.Edit;
  H.Edit = new TRurMemoDropDown(H.Form.get());
}

TEST(TrackBarDropDown, SettingsTravelWithTheForm)
{
  TPickerHost<TRurTrackBarDropDown> H;
  H.Form->SetName(QStringLiteral("Survey"));
  H.Edit->SetName(QStringLiteral("Picker"));
  H.Edit->SetMax(50);
  H.Edit->SetMin(-5);
  H.Edit->SetPosition(30);
  H.Edit->SetFrequency(5);
  H.Edit->SetPageSize(4);
  H.Edit->SetEditorEnabled(true);
  ExpectPublishedEvent(H.Edit, "OnTrackChange");

  TForm Other(nullptr);
  auto* Read = ReadBack<TRurTrackBarDropDown>(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Min(), -5);
  EXPECT_EQ(Read->Max(), 50);
  EXPECT_EQ(Read->Position(), 30);
  EXPECT_EQ(Read->Frequency(), 5);
  EXPECT_EQ(Read->PageSize(), 4);
  EXPECT_TRUE(Read->EditorEnabled());
}

// The track bar's editor is off by default: a form file that does not
// mention it must read back with the text locked.
TEST(TrackBarDropDown, LockedEditorIsTheStoredDefault)
{
  TPickerHost<TRurTrackBarDropDown> H;
  H.Form->SetName(QStringLiteral("Survey"));
  H.Edit->SetName(QStringLiteral("Picker"));
  TForm Other(nullptr);
  auto* Read = ReadBack<TRurTrackBarDropDown>(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  EXPECT_FALSE(Read->EditorEnabled());
}

// A form file keeps every line of the memo and the memo's settings.
TEST(MemoDropDown, SettingsTravelWithTheForm)
{
  TPickerHost<TRurMemoDropDown> H;
  H.Form->SetName(QStringLiteral("Survey"));
  H.Edit->SetName(QStringLiteral("Picker"));
  TStringList Lines;
  Lines.Add(QStringLiteral("Buoy 4 moved"));
  Lines.Add(QStringLiteral("check at dawn"));
  H.Edit->SetMemoText(&Lines);
  H.Edit->SetMemoScrollBars(ssVertical);
  H.Edit->SetMemoReadOnly(true);
  H.Edit->SetAutoDrop(true);
  H.Edit->SetReturnIsTab(true);
  ExpectPublishedEvent(H.Edit, "OnMemoChange");

  TForm Other(nullptr);
  auto* Read = ReadBack<TRurMemoDropDown>(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->GetMemoText()->Count(), 2);
  EXPECT_EQ(Read->GetMemoText()->Strings(0), QStringLiteral("Buoy 4 moved"));
  EXPECT_EQ(Read->GetMemoText()->Strings(1), QStringLiteral("check at dawn"));
  EXPECT_EQ(Read->MemoScrollBars(), ssVertical);
  EXPECT_TRUE(Read->MemoReadOnly());
  EXPECT_TRUE(Read->AutoDrop());
  EXPECT_TRUE(Read->ReturnIsTab());
}
