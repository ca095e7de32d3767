// The header and footer buttons keep track of the mouse on their own: a
// release re-checks what is under the pointer, a pointer that left without
// a leave notice is noticed by the button's timer, and a down state read
// while loading waits for the end of loading. Also the flat push face of
// the drop-down button, whose caption stays put while the button is down.
#include "DropDownHost.h"

#include "grid/dropdown/DropDownStrips.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QCursor>
#include <QImage>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// The mouse notices the platform would deliver, called as it calls them.
struct TProbeButton : TRurButton {
  using TRurButton::MouseDown;
  using TRurButton::MouseEnter;
  using TRurButton::MouseLeave;
  using TRurButton::MouseMove;
  using TRurButton::MouseUp;
  using TRurButton::TRurButton;
};

struct TStripFixture {
  TDropDownHost H;
  TRurHeader* Panel = nullptr;
  std::vector<std::string> Events;

  TStripFixture()
  {
    PointAway();
    Panel = new TRurHeader(H.Form.get());
    Panel->SetParent(H.Form.get());
    Panel->SetBounds(0, 100, 300, 22);
    PumpDropDown();
  }
  TProbeButton* Make(int32_t X, TRurButtonStyle Style = tasButton)
  {
    auto* B = new TProbeButton(Panel);
    B->SetParent(Panel);
    B->SetBounds(X, 0, 40, 20);
    B->SetStyle(Style);
    B->SetAppearance(H.Edit->ButtonAppearance());
    B->OnButtonMouseEnter = [this](TObject*) { Events.push_back("enter"); };
    B->OnButtonMouseLeave = [this](TObject*) { Events.push_back("leave"); };
    PumpDropDown();
    return B;
  }
  static void PointAt(TRurButton* B, int32_t X, int32_t Y)
  {
    const TPoint P = B->ClientToScreen(TPoint{X, Y});
    QCursor::setPos(P.X, P.Y);
    ASSERT_EQ(MouseCursorPos(), P);
  }
  // A point of the screen over none of the test's windows.
  static void PointAway()
  {
    QCursor::setPos(700, 550);
    ASSERT_EQ(MouseCursorPos(), (TPoint{700, 550}));
  }
};

} // namespace

// A new strip button: 23 by 22, no hints, double-buffered, nothing down,
// not hot.
TEST(StripButtonTracking, NewButton)
{
  TStripFixture F;
  auto* B = new TRurButton(F.Panel);
  EXPECT_EQ(B->Width(), 23);
  EXPECT_EQ(B->Height(), 22);
  EXPECT_FALSE(B->ShowHint());
  EXPECT_TRUE(B->DoubleBuffered());
  EXPECT_EQ(B->State(), absUp);
  EXPECT_FALSE(B->Down());
  EXPECT_FALSE(B->MouseInControl());
  EXPECT_EQ(B->ImageIndex(), -1);
  EXPECT_EQ(B->ModalResult(), mrNone);
}

TEST(StripButtonTracking, ReleaseChecksWhatIsUnderThePointer)
{
  struct TCase {
    const char* Name;
    TRurButtonStyle Style;
    bool PointerStaysOver;
    bool InsideAfter;
    std::vector<std::string> Events; // after the release
  };
  const std::vector<TCase> Cases{
      {"push button released off it", tasButton, false, false, {"leave"}},
      {"push button released over it", tasButton, true, true, {"enter"}},
      {"check button released off it", tasCheck, false, false, {"leave"}},
      {"check button released over it", tasCheck, true, true, {"enter"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TStripFixture F;
    TProbeButton* B = F.Make(10, C.Style);
    TStripFixture::PointAt(B, 5, 5);
    B->MouseEnter();
    B->MouseDown(mbLeft, TShiftState{}, 5, 5);
    F.Events.clear();
    if (!C.PointerStaysOver)
      TStripFixture::PointAway();
    const int32_t At = C.PointerStaysOver ? 5 : 300;
    B->MouseUp(mbLeft, TShiftState{}, At, At);
    EXPECT_EQ(B->MouseInControl(), C.InsideAfter);
    EXPECT_EQ(B->Hot(), C.InsideAfter);
    EXPECT_EQ(F.Events, C.Events);
    EXPECT_EQ(B->Down(), C.Style == tasCheck);
  }
}

TEST(StripButtonTracking, MoveWithoutEnterNoticeCountsAsEnter)
{
  TStripFixture F;
  TProbeButton* B = F.Make(10);
  TStripFixture::PointAt(B, 6, 6);
  PumpDropDown();
  // The button has lost track: it takes the pointer to be elsewhere.
  B->MouseLeave();
  F.Events.clear();
  ASSERT_FALSE(B->MouseInControl());
  B->MouseMove(TShiftState{}, 6, 6);
  EXPECT_TRUE(B->MouseInControl());
  EXPECT_EQ(F.Events, (std::vector<std::string>{"enter"}));
  // Inside already: further moves report nothing more.
  B->MouseMove(TShiftState{}, 7, 7);
  EXPECT_EQ(F.Events.size(), 1u);
}

TEST(StripButtonTracking, TimerNoticesAPointerThatLeftUnheard)
{
  TStripFixture F;
  TProbeButton* B = F.Make(10);
  // The pointer over the button: the timer keeps it hot.
  TStripFixture::PointAt(B, 5, 5);
  B->MouseEnter();
  QTest::qWait(30);
  EXPECT_TRUE(B->MouseInControl());
  EXPECT_TRUE(B->Hot());
  // Told of an enter while the pointer is elsewhere (it left before the
  // button heard; no leave notice follows): the timer clears the hot look,
  // and says nothing to the button's listeners.
  TStripFixture::PointAway();
  PumpDropDown();
  B->MouseEnter();
  ASSERT_TRUE(B->Hot());
  F.Events.clear();
  QTest::qWait(30);
  EXPECT_FALSE(B->MouseInControl());
  EXPECT_FALSE(B->Hot());
  EXPECT_TRUE(F.Events.empty());
}

TEST(StripButtonTracking, DownReadWhileLoadingWaitsForTheEndOfLoading)
{
  struct TCase {
    const char* Name;
    TRurButtonStyle Style;
    int32_t Group;
    bool DownAfter;
  };
  const std::vector<TCase> Cases{
      {"check button", tasCheck, 0, true},
      {"grouped push button", tasButton, 1, true},
      {"ungrouped push button", tasButton, 0, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TStripFixture F;
    TProbeButton* B = F.Make(10, C.Style);
    B->SetGroupIndex(C.Group);
    B->IncludeState(csLoading);
    B->SetDown(true);
    EXPECT_FALSE(B->Down());
    B->Loaded();
    EXPECT_EQ(B->Down(), C.DownAfter);
  }
}

TEST(DropDownSpeedButton, FlatPushFaceKeepsItsCaptionInPlaceWhileDown)
{
  TDropDownHost H;
  H.Edit->Button()->SetBWidth(40);
  TRurDropDownSpeedButton* B = H.Edit->Button()->Button();
  B->SetButtonStyle(bsButton);
  B->SetFlat(true);
  B->SetCaption(QStringLiteral("WW"));
  PumpDropDown();
  const int32_t W = B->Width(), H2 = B->Height();
  ASSERT_EQ(W, 40);
  // The caption's dark pixels, inside the ring of the edge.
  const auto CaptionBox = [&] {
    const QImage Shot = B->Handle()->grab().toImage();
    TRect Box{1000, 1000, -1, -1};
    for (int32_t Y = 2; Y < H2 - 2; ++Y)
      for (int32_t X = 2; X < W - 2; ++X)
        if (qGray(Shot.pixel(X, Y)) < 80) {
          Box.Left = std::min(Box.Left, X);
          Box.Top = std::min(Box.Top, Y);
          Box.Right = std::max(Box.Right, X);
          Box.Bottom = std::max(Box.Bottom, Y);
        }
    return Box;
  };
  const TRect Up = CaptionBox();
  ASSERT_LE(Up.Left, Up.Right) << "no caption drawn";
  QTest::mousePress(B->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(W / 2, H2 / 2));
  PumpDropDown();
  ASSERT_EQ(B->State(), bsDown);
  const TRect Down = CaptionBox();
  QTest::mouseRelease(B->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(-3, -3));
  EXPECT_EQ(Down, Up);
}

// After the size grip the screen cursor goes back to the one the mouse
// brought into the footer, also when something changed it meanwhile.
TEST(FooterSizeGrip, GivesBackTheCursorTheMouseCameInWith)
{
  struct TProbeFooter : TRurFooter {
    using TRurFooter::MouseEnter;
    using TRurFooter::MouseLeave;
    using TRurFooter::MouseMove;
    using TRurFooter::TRurFooter;
  };
  TDropDownHost H;
  auto* F = new TProbeFooter(H.Form.get());
  F->SetParent(H.Form.get());
  F->SetBounds(0, 150, 200, 22);
  F->SetRurDropDown(H.Edit);
  ASSERT_TRUE(F->HasSizeGrip());
  Screen->SetCursor(crDefault);
  F->MouseEnter();
  Screen->SetCursor(crHandPoint);
  F->MouseMove(TShiftState{}, 195, 20);
  EXPECT_EQ(Screen->Cursor(), crSizeNWSE);
  F->MouseMove(TShiftState{}, 10, 5);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // Entering straight onto the grip: the size cursor is never the one
  // remembered.
  Screen->SetCursor(crSizeNWSE);
  F->MouseEnter();
  F->MouseLeave();
  EXPECT_EQ(Screen->Cursor(), crDefault);
  Screen->SetCursor(crDefault);
}

// What a user does with the mouse on the drop-down button and on a footer
// button, through the X server.
TEST(DropDownButtonsUnderX, ReleaseDecidesAndHotLookFollowsThePointer)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Drop-down buttons"));
  Form->SetBounds(200, 200, 360, 200);
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(20, 120, 100, 21);
  auto* Edit = new TRurDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 200, 21);
  auto* Hosted = new TEdit(Edit);
  Hosted->SetBounds(0, 0, 200, 60);
  Edit->SetControl(Hosted);
  TFooterButton* Item = Edit->DropDownFooter()->Buttons()->Add();
  Item->SetCaption(QStringLiteral("Apply"));
  std::vector<std::string> Events;
  Edit->OnEnter = [&](TObject*) { Events.push_back("enter"); };
  Edit->OnBeforeDropDown = [&](TObject*) { Events.push_back("drop down"); };
  Edit->OnDropDownFooterButtonClick = [&](TObject*, int32_t I) { Events.push_back("footer " + std::to_string(I)); };
  Form->Show();
  const auto Centre = [](TControl* C) {
    const TPoint P = C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2});
    return QPoint(P.X, P.Y);
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    const QPoint Button = User.OnMain([&] { return Centre(Edit->Button()); });
    const QPoint Away = User.OnMain([&] { return Centre(Other); });
    User.OnMain([&] { Other->SetFocus(); });
    if (!User.WaitFor([&] { return Other->Focused(); }, "the other edit focused"))
      return;
    // Pressed on the button, released off it: nothing opens, and the
    // focus stays where it was.
    User.Drag(Button, {Button + QPoint(0, 30)}, Away);
    User.WaitFor([&] { return !Edit->Button()->Button()->Hot(); }, "the button no longer hot");
    EXPECT_FALSE(User.OnMain([&] { return Edit->DroppedDown(); }));
    EXPECT_TRUE(User.OnMain([&] { return Other->Focused(); }));
    // Released over it: the edit takes the focus, then the window opens.
    User.Click(Button);
    if (!User.WaitFor([&] { return Edit->DroppedDown(); }, "the window open"))
      return;
    TRurButton* Apply = User.OnMain([&] { return Edit->DropDownForm()->Footer()->Buttons(0); });
    const QPoint OnApply = User.OnMain([&] { return Centre(Apply); });
    User.Move(OnApply);
    User.WaitFor([&] { return Apply->Hot(); }, "the footer button hot under the pointer");
    // Pressed on it and released beside it: no click, and the button is
    // no longer hot once the pointer is elsewhere.
    const QPoint Beside = User.OnMain([&] {
      TRurFooter* F = Edit->DropDownForm()->Footer();
      const TPoint P = F->ClientToScreen(TPoint{4, F->Height() / 2});
      return QPoint(P.X, P.Y);
    });
    User.Drag(OnApply, {OnApply - QPoint(10, 0)}, Beside);
    User.WaitFor([&] { return !Apply->Hot() && !Apply->MouseInControl(); }, "the footer button cold again");
    // A new click, not the second half of a double click.
    std::this_thread::sleep_for(std::chrono::milliseconds(QApplication::doubleClickInterval() + 100));
    User.Click(OnApply);
    User.WaitFor([&] { return Events.size() >= 3; }, "the footer button reported");
    // Released over it, it is still under the pointer: hot again.
    User.WaitFor([&] { return Apply->MouseInControl(); }, "the footer button hot after its click");
  });
  const std::vector<std::string> Expected{"enter", "drop down", "footer 0"};
  EXPECT_EQ(Events, Expected);
  if (Edit->DroppedDown())
    Edit->HideDropDown(false);
}
