// The drop-down window: opened and closed by the button, keys and clicks
// elsewhere, the order of its events, where it opens on a screen of known
// size, and the size the user leaves it at.
#include "DropDownHost.h"

#include "grid/dropdown/CustomButtonPanel.h"
#include "grid/dropdown/DropDownStrips.h"
#include "grid/dropdown/RurCalculatorDropdown.h"
#include "grid/dropdown/RurColorPickerDropDown.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurImagePickerDropDown.h"
#include "grid/dropdown/RurMemoDropDown.h"
#include "grid/dropdown/RurMultiColumnDropDown.h"
#include "grid/dropdown/RurTimePickerDropDown.h"
#include "grid/dropdown/RurTrackBarDropDown.h"

#include "platform/Application.h"
#include "platform/StdCtrls.h"
#include "platform/VirtualKeys.h"

#include "platform/ManualClock.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/PopupWatch.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScopeGuard>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

namespace {

TRect WorkArea()
{
  EnsureQtApplication();
  TRect A;
  EXPECT_TRUE(WorkAreaAt(TPoint{0, 0}, A));
  return A;
}

} // namespace

TEST(DropDownWindow, OpensByButtonAndToggles)
{
  TManualClock Clock(10000);
  TDropDownHost H;
  H.Edit->SetText(QStringLiteral("abc"));
  H.ClickButton();
  ASSERT_TRUE(H.Open());
  EXPECT_TRUE(H.Edit->DroppedDown());
  // A click on the button while open closes the window (a press outside
  // it) and does not open it again.
  H.ClickButton();
  EXPECT_FALSE(H.Open());
  EXPECT_FALSE(H.Edit->DroppedDown());
  Clock.MoveOn(100);
  H.ClickButton();
  EXPECT_FALSE(H.Open()) << "within 250 ms of the close";
  Clock.MoveOn(200);
  H.ClickButton();
  EXPECT_TRUE(H.Open());
}

namespace {

// Records the events of one drop-down in order.
struct TEventLog {
  std::vector<std::string> Events;
  void Attach(TRurDropDown* E)
  {
    E->OnBeforeDropDown = [this](TObject*) { Events.push_back("BeforeDropDown"); };
    E->OnDropDown = [this](TObject*, bool&) { Events.push_back("DropDown"); };
    E->OnGetDropDownPos = [this](TObject*, TPoint&) { Events.push_back("GetDropDownPos"); };
    E->OnBeforeDropUp = [this](TObject*) { Events.push_back("BeforeDropUp"); };
    E->OnDropUp = [this](TObject*, bool Cancelled) { Events.push_back(Cancelled ? "DropUp(cancel)" : "DropUp"); };
  }
};

} // namespace

TEST(DropDownWindow, KeysOpenAndClose)
{
  struct Case {
    const char* Name;
    bool Editable;
    Qt::Key Open;
    Qt::KeyboardModifiers OpenMods;
    Qt::Key Close;
    const char* TextAfter;
    const char* DropUp;
  };
  // The keys that close the window are typed into it: they reach the edit
  // as its own keys.
  const Case Cases[] = {
      {"F4, Return keeps", true, Qt::Key_F4, Qt::NoModifier, Qt::Key_Return, "typed", "DropUp"},
      {"Alt+Down, Escape restores", true, Qt::Key_Down, Qt::AltModifier, Qt::Key_Escape, "set", "DropUp(cancel)"},
      {"F4 toggles", true, Qt::Key_F4, Qt::NoModifier, Qt::Key_F4, "typed", "DropUp"},
      {"Alt+Up closes", true, Qt::Key_F4, Qt::NoModifier, Qt::Key_Up, "typed", "DropUp"},
      {"list: F4, Escape restores", false, Qt::Key_F4, Qt::NoModifier, Qt::Key_Escape, "set", "DropUp(cancel)"},
      {"list: Alt+Down, Return keeps", false, Qt::Key_Down, Qt::AltModifier, Qt::Key_Return, "typed", "DropUp"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetText(QStringLiteral("set"));
    // Text put in without SetText is not what a cancel brings back.
    H.Edit->SetTextDirect(QStringLiteral("typed"));
    H.Edit->SetEditorEnabled(C.Editable);
    TEventLog Log;
    Log.Attach(H.Edit);
    TDropDownHost::Key(C.Open, C.OpenMods);
    ASSERT_TRUE(H.Open());
    // A window manager activates the window when it gets to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == H.Popup(); }));
    TDropDownHost::Key(C.Close, C.Close == Qt::Key_Up ? Qt::AltModifier : Qt::NoModifier);
    EXPECT_FALSE(H.Open());
    EXPECT_EQ(H.Edit->GetText().toStdString(), C.TextAfter);
    ASSERT_FALSE(Log.Events.empty());
    EXPECT_EQ(Log.Events.back(), C.DropUp);
    // The keyboard is back with the edit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return H.Edit->Focused(); }));
  }
}

// Alt with Up or Down reaches the edit's OnKeyDown before it toggles the
// window, so a handler that swallows the key keeps the window as it is,
// whether the key is pressed in the edit or in the open window.
TEST(DropDownWindow, OnKeyDownMayRefuseTheAltArrows)
{
  for (const bool Editable : {true, false}) {
    SCOPED_TRACE(Editable ? "editable" : "list");
    TDropDownHost H;
    H.Edit->SetEditorEnabled(Editable);
    bool Refuse = true;
    std::vector<bool> OpenWhenSeen;
    H.Edit->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState S) {
      if ((K == VK_DOWN || K == VK_UP) && (S & ssAlt)) {
        OpenWhenSeen.push_back(H.Open());
        if (Refuse)
          K = 0;
      }
    };
    const auto Detach = qScopeGuard([&] { H.Edit->OnKeyDown = nullptr; });
    TDropDownHost::Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(H.Open()) << "refused";
    Refuse = false;
    TDropDownHost::Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(H.Open());
    Refuse = true;
    TDropDownHost::Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_TRUE(H.Open()) << "refused in the window";
    Refuse = false;
    TDropDownHost::Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(H.Open());
    EXPECT_EQ(OpenWhenSeen, (std::vector<bool>{false, false, true, true})) << "the handler sees the window unchanged";
  }
}

TEST(DropDownWindow, EventOrderOfADropDown)
{
  TDropDownHost H;
  TEventLog Log;
  Log.Attach(H.Edit);
  bool HiddenBeforeDropUp = false;
  H.Edit->OnDropUp = [&](TObject*, bool) {
    HiddenBeforeDropUp = !H.Open() && !H.Edit->DroppedDown();
    Log.Events.push_back("DropUp");
  };
  H.Edit->ShowDropDown();
  EXPECT_TRUE(H.Edit->DroppedDown());
  H.Edit->HideDropDown(false);
  const std::vector<std::string> Expected{"BeforeDropDown", "DropDown", "GetDropDownPos", "BeforeDropUp", "DropUp"};
  EXPECT_EQ(Log.Events, Expected);
  EXPECT_TRUE(HiddenBeforeDropUp);
}

TEST(DropDownWindow, RefusedDropDownShowsNothingAndALaterOneWorks)
{
  TDropDownHost H;
  bool Accept = false;
  H.Edit->OnDropDown = [&](TObject*, bool& A) { A = Accept; };
  H.Edit->ShowDropDown();
  EXPECT_FALSE(H.Open());
  EXPECT_FALSE(H.Edit->DroppedDown());
  Accept = true;
  H.Edit->ShowDropDown();
  EXPECT_TRUE(H.Open());
}

TEST(DropDownWindow, ClickElsewhereCancels)
{
  TDropDownHost H;
  H.Edit->SetText(QStringLiteral("kept"));
  H.Edit->SetTextDirect(QStringLiteral("changed"));
  bool Cancelled = false;
  H.Edit->OnDropUp = [&](TObject*, bool C) { Cancelled = C; };
  H.Edit->ShowDropDown();
  ASSERT_TRUE(H.Open());
  QTest::mouseClick(H.Form->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 150));
  PumpDropDown();
  EXPECT_FALSE(H.Open());
  EXPECT_TRUE(Cancelled);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("kept"));
  // A click inside the window leaves it open.
  H.Edit->ShowDropDown();
  QTest::mouseClick(H.Popup(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
  PumpDropDown();
  EXPECT_TRUE(H.Open());
}

// While the window blocks activation (a picker's own modal action), a click
// elsewhere leaves it open; once the block is lifted, coming back into the
// window and then clicking elsewhere closes it as usual.
TEST(DropDownWindow, BlockedActivationIgnoresAClickElsewhereOnlyWhileBlocked)
{
  TDropDownHost H;
  H.Edit->ShowDropDown();
  ASSERT_TRUE(H.Open());
  H.Edit->DropDownForm()->FBlockActivate = true;
  QTest::mouseClick(H.Form->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 150));
  PumpDropDown();
  EXPECT_TRUE(H.Open()) << "ignored while blocked";
  H.Edit->DropDownForm()->FBlockActivate = false;
  QTest::mouseClick(H.Popup(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  PumpDropDown();
  ASSERT_TRUE(H.Open()) << "a click inside never closes";
  QTest::mouseClick(H.Form->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 150));
  PumpDropDown();
  EXPECT_FALSE(H.Open()) << "the block lifted, a click elsewhere closes";
}

TEST(DropDownWindow, ClickOnAListEditOpens)
{
  TManualClock Clock(5000);
  TDropDownHost H;
  H.Edit->SetEditorEnabled(false);
  QTest::mouseClick(H.EditWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
  PumpDropDown();
  EXPECT_TRUE(H.Open());
}

TEST(DropDownWindow, FooterButtonsCloseByTheirModalResult)
{
  struct Case {
    TModalResult Result;
    bool Closes;
    const char* TextAfter;
  };
  const Case Cases[] = {
      {mrOk, true, "typed"}, {mrCancel, true, "set"}, {mrRetry, false, "typed"}, {mrNone, false, "typed"}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Result);
    TDropDownHost H;
    H.Edit->SetText(QStringLiteral("set"));
    H.Edit->SetTextDirect(QStringLiteral("typed"));
    H.Edit->DropDownFooter()->Buttons()->Add()->SetCaption(QStringLiteral("Other"));
    TFooterButton* B = H.Edit->DropDownFooter()->Buttons()->Add();
    B->SetCaption(QStringLiteral("Go"));
    B->SetModalResult(C.Result);
    std::vector<std::string> Events;
    int32_t Clicked = -1;
    H.Edit->OnDropUp = [&](TObject*, bool) { Events.push_back("DropUp"); };
    H.Edit->OnDropDownFooterButtonClick = [&](TObject* Sender, int32_t Index) {
      EXPECT_EQ(Sender, H.Edit);
      Events.push_back("Click");
      Clicked = Index;
    };
    H.Edit->ShowDropDown();
    TRurFooter* F = H.Edit->DropDownForm()->Footer();
    ASSERT_NE(F, nullptr);
    ASSERT_EQ(F->ButtonCount(), 2);
    // The first button sits at the right end (left of the grip), the
    // second to its left without a gap.
    EXPECT_EQ(F->Buttons(0)->Left() + F->Buttons(0)->Width(), F->Width() - 14);
    EXPECT_EQ(F->Buttons(1)->Left() + F->Buttons(1)->Width(), F->Buttons(0)->Left());
    QWidget* W = F->Buttons(1)->Handle();
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, W->rect().center());
    PumpDropDown();
    EXPECT_EQ(Clicked, 1);
    EXPECT_EQ(H.Open(), !C.Closes);
    EXPECT_EQ(H.Edit->GetText().toStdString(), C.TextAfter);
    const std::vector<std::string> Expected =
        C.Closes ? std::vector<std::string>{"DropUp", "Click"} : std::vector<std::string>{"Click"};
    EXPECT_EQ(Events, Expected);
  }
}

TEST(DropDownWindow, HeaderAndFooterStrips)
{
  TDropDownHost H;
  H.Edit->DropDownHeader()->Buttons()->Add()->SetHeight(100);
  H.Edit->ShowDropDown();
  TDropDownForm* F = H.Edit->DropDownForm();
  ASSERT_NE(F->Header(), nullptr);
  ASSERT_NE(F->Footer(), nullptr);
  EXPECT_EQ(F->Header()->Height(), 22);
  // A button taller than the strip is held to its button area: 22 - 5.
  ASSERT_EQ(F->Header()->ButtonCount(), 1);
  EXPECT_EQ(F->Header()->Buttons(0)->Height(), 17);
  // Refreshing the buttons keeps the sizes they were made with.
  H.Edit->DropDownHeader()->Buttons()->Items(0)->SetWidth(60);
  F->Header()->CreateButtons();
  ASSERT_EQ(F->Header()->Buttons(0)->Width(), 60);
  H.Edit->DropDownHeader()->Buttons()->Items(0)->SetCaption(QStringLiteral("Apply"));
  F->Header()->UpdateButtons();
  EXPECT_EQ(F->Header()->Buttons(0)->Width(), 60);
  EXPECT_EQ(F->Header()->Buttons(0)->Height(), 17);
  EXPECT_EQ(F->Header()->Buttons(0)->Caption(), QStringLiteral("Apply"));
  // Without a sizeable window the footer has no grip and its buttons reach
  // 2 pixels from its right edge.
  H.Edit->HideDropDown(false);
  H.Edit->SetDropDownSizeable(false);
  H.Edit->DropDownFooter()->Buttons()->Add()->SetCaption(QStringLiteral("OK"));
  H.Edit->ShowDropDown();
  EXPECT_FALSE(F->Footer()->HasSizeGrip());
  EXPECT_EQ(F->Footer()->GetButtonsRect().Right, F->Footer()->Width() - 2);
  // Hiding an appearance hides its strip at once while dropped down.
  H.Edit->DropDownHeader()->SetVisible(false);
  EXPECT_FALSE(F->Header()->Visible());
  // The checked list refuses indices beyond its count.
  EXPECT_THROW(F->Footer()->Buttons(5), EListError);
}

// Closing the window takes down a hint that was showing over it.
TEST(DropDownWindow, ClosingCancelsTheHint)
{
  EnsureQtApplication();
  THandledExceptions App; // an application object
  TDropDownHost H;
  // A hint window that tells at once whether it shows.
  bool Showing = false;
  Application->SetHintWindowClass(
      THintWindowClass{[](TComponent* Owner) { return new TComponent(Owner); },
                       [&Showing](TComponent*, const TPoint&, const String&) { Showing = true; },
                       [&Showing](TComponent*) { Showing = false; }});
  const auto Restore = qScopeGuard([] { Application->SetHintWindowClass(THintWindowClass{}); });
  H.Edit->ShowDropDown();
  ASSERT_TRUE(H.Edit->DropDownForm()->Visible());
  Application->ActivateHint(TPoint{40, 50}, QStringLiteral("Sound velocity"));
  ASSERT_TRUE(Showing);
  H.Edit->HideDropDown(false);
  EXPECT_FALSE(Showing);
}

// The strips' checked list: its own messages at or beyond the end, the
// plain list's for a negative index.
TEST(DropDownWindow, CheckedListMessages)
{
  TDbgList L;
  TDropDownHost H;
  L.Add(H.Edit);
  const auto Message = [](const std::function<void()>& Act) {
    try {
      Act();
    } catch (const EListError& E) {
      return E.Message();
    }
    return String();
  };
  const struct {
    int32_t Index;
    bool Write;
    const char* Expected;
  } Cases[] = {
      {1, false, "Index out of bounds in list read access"},
      {1, true, "Index out of bounds in list write access"},
      {-1, false, "List index out of bounds (-1)"},
      {-2, true, "List index out of bounds (-2)"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Index);
    EXPECT_EQ(Message([&] {
                if (C.Write)
                  L.SetItems(C.Index, nullptr);
                else
                  L.Items(C.Index);
              }),
              QString::fromLatin1(C.Expected));
  }
  EXPECT_EQ(L.Items(0), H.Edit);
}

// A footer appearance copies its settings in its own order: when its
// caption tells the listener, the font and the gradient have arrived, the
// height has not.
TEST(DropDownWindow, FooterAppearanceCopiesInItsOrder)
{
  TFooterAppearance From(nullptr), To(nullptr);
  From.Font()->SetName(QStringLiteral("Courier New"));
  From.SetGradientDirection(RurDropDown::gdHorizontal);
  From.SetHeight(40);
  From.SetCaption(QStringLiteral("Depth"));
  From.SetSizeGrip(false);
  String FontSeen;
  RurDropDown::TGradientDirection GradientSeen = RurDropDown::gdVertical;
  int32_t HeightSeen = 0;
  To.OnChange = [&](TObject*) {
    FontSeen = To.Font()->Name();
    GradientSeen = To.GradientDirection();
    HeightSeen = To.Height();
  };
  To.Assign(&From);
  EXPECT_EQ(FontSeen, QStringLiteral("Courier New"));
  EXPECT_EQ(GradientSeen, RurDropDown::gdHorizontal);
  EXPECT_EQ(HeightSeen, 22);
  EXPECT_EQ(To.Height(), 40);
  EXPECT_FALSE(To.SizeGrip());
  EXPECT_EQ(To.Caption(), QStringLiteral("Depth"));
}

TEST(DropDownWindow, SizeOfAnEmptyWindow)
{
  TDropDownHost H;
  H.Edit->DropDownHeader()->SetVisible(false);
  H.Edit->DropDownFooter()->SetVisible(false);
  H.Edit->ShowDropDown();
  EXPECT_EQ(H.Edit->DropDownForm()->Width(), H.Edit->Width());
  EXPECT_EQ(H.Edit->DropDownForm()->Height(), 50);
}

// The window keeps its smallest size, 80 by 50, also against a picker
// that asks for less in its last word on the height, or a size set while
// it is open.
TEST(DropDownWindow, NeverSmallerThanItsLeast)
{
  struct TShortPicker : TRurDropDown {
    using TRurDropDown::TRurDropDown;
    void AdaptDropDownSize(int32_t& Height) override { Height = 20; }
  };
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetBounds(100, 100, 400, 200);
  auto* Edit = new TShortPicker(&Form);
  Edit->SetParent(&Form);
  Edit->SetBounds(20, 20, 60, 21);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Handle()));
  Edit->SetFocus();
  PumpDropDown();
  Edit->ShowDropDown();
  TDropDownForm* F = Edit->DropDownForm();
  ASSERT_TRUE(F->Visible());
  EXPECT_EQ(F->Width(), 80);
  EXPECT_EQ(F->Height(), 50);
  F->SetBounds(F->Left(), F->Top(), 30, 10);
  EXPECT_EQ(F->Width(), 80);
  EXPECT_EQ(F->Height(), 50);
  Edit->HideDropDown(false);
}

TEST(DropDownWindow, DraggedSizeIsKept)
{
  TDropDownHost H;
  H.Edit->SetDropDownHeight(100);
  H.Edit->ShowDropDown();
  TRurFooter* F = H.Edit->DropDownForm()->Footer();
  ASSERT_NE(F, nullptr);
  QWidget* W = F->Handle();
  const QPoint Grip(W->width() - 5, W->height() - 5);
  QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, Grip);
  QTest::mouseMove(W, Grip + QPoint(60, 40));
  QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, Grip + QPoint(60, 40));
  PumpDropDown();
  EXPECT_EQ(H.Edit->DropDownForm()->Width(), 260);
  EXPECT_EQ(H.Edit->DropDownForm()->Height(), 140);
  H.Edit->HideDropDown(false);
  H.Edit->ShowDropDown();
  EXPECT_EQ(H.Edit->DropDownForm()->Width(), 260);
  EXPECT_EQ(H.Edit->DropDownForm()->Height(), 140);
  // A new width from code is used again.
  H.Edit->HideDropDown(false);
  H.Edit->SetDropDownWidth(150);
  H.Edit->ShowDropDown();
  EXPECT_EQ(H.Edit->DropDownForm()->Width(), 150);
}

TEST(DropDownWindow, PlacementNearEachEdgeOfTheScreen)
{
  const TRect A = WorkArea();
  struct Case {
    const char* Name;
    int32_t FormX, FormY; // the form's client origin on the screen
    TDropPosition Position;
    int32_t WindowHeight;
    bool Borderless;
    // Expected window top-left, from the edit's screen rectangle E
    // (left, top, bottom) and the window's size.
    std::function<TPoint(const TRect& E, int32_t W, int32_t H)> Expected;
  };
  const int32_t Right = A.Right, Bottom = A.Bottom;
  const Case Cases[] = {
      {"room below", 100, 100, dpAuto, 100, false,
       [](const TRect& E, int32_t, int32_t) {
         return TPoint{E.Left, E.Bottom - 1};
       }},
      {"borderless below overlaps by one", 100, 100, dpDown, 100, true,
       [](const TRect& E, int32_t, int32_t) {
         return TPoint{E.Left - 1, E.Bottom};
       }},
      {"bottom edge opens above", 100, Bottom - 60, dpAuto, 100, false,
       [](const TRect& E, int32_t, int32_t H) {
         return TPoint{E.Left, E.Top - H};
       }},
      {"borderless above overlaps by one", 100, Bottom - 60, dpAuto, 100, true,
       [](const TRect& E, int32_t, int32_t H) {
         return TPoint{E.Left - 1, E.Top - H + 1};
       }},
      {"right edge moves left", Right - 150, 100, dpAuto, 100, false,
       [Right](const TRect& E, int32_t W, int32_t) {
         return TPoint{Right - W, E.Bottom - 1};
       }},
      // Nothing but the right edge is held to the screen: a window forced
      // up at the top, or one that fits below the screen nowhere, sticks
      // out at the top.
      {"forced up near the top sticks out", 100, A.Top, dpUp, 100, false,
       [](const TRect& E, int32_t, int32_t H) {
         return TPoint{E.Left, E.Top - H};
       }},
      {"too tall for below opens above", 100, A.Top + (A.Bottom - A.Top) / 2 - 20, dpAuto, (A.Bottom - A.Top) - 40,
       false,
       [](const TRect& E, int32_t, int32_t H) {
         return TPoint{E.Left, E.Top - H};
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H(C.FormX, C.FormY, 0, 0);
    if (C.Borderless)
      H.Edit->SetBorderStyle(bsNone);
    H.Edit->SetDropPosition(C.Position);
    H.Edit->SetDropDownHeight(C.WindowHeight);
    H.Edit->ShowDropDown();
    ASSERT_TRUE(H.Open());
    const TPoint P = H.Form->ClientToScreen(TPoint{H.Edit->Left(), H.Edit->Top()});
    const TRect E{P.X, P.Y, P.X + H.Edit->Width(), P.Y + H.Edit->Height()};
    TDropDownForm* F = H.Edit->DropDownForm();
    const TPoint Want = C.Expected(E, F->Width(), F->Height());
    EXPECT_EQ(F->Left(), Want.X);
    EXPECT_EQ(F->Top(), Want.Y);
    EXPECT_EQ(F->Height(), C.WindowHeight);
  }
}

TEST(DropDownWindow, DrawHeaderEventReplacesItsPainting)
{
  TDropDownHost H;
  H.Edit->DropDownHeader()->SetCaption(QStringLiteral("Caption"));
  H.Edit->DropDownHeader()->Buttons()->Add()->SetCaption(QStringLiteral("B"));
  int32_t Clicked = -1;
  H.Edit->OnDropDownHeaderButtonClick = [&](TObject*, int32_t Index) { Clicked = Index; };
  H.Edit->OnDrawHeader = [](TObject*, TCanvas* C, const TRect& R) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(0x0000FF);
    C->FillRect(R);
  };
  H.Edit->ShowDropDown();
  PumpDropDown();
  TRurHeader* Header = H.Edit->DropDownForm()->Header();
  ASSERT_NE(Header, nullptr);
  const QImage Image = Header->Handle()->grab().toImage();
  // All red but the button: no caption, image or border of its own.
  const TRect Left{0, 0, Header->Buttons(0)->Left(), Header->Height()};
  EXPECT_EQ(CountColor(Image, 0x0000FF, Left), Left.Width() * Left.Height());
  QWidget* B = Header->Buttons(0)->Handle();
  QTest::mouseClick(B, Qt::LeftButton, Qt::NoModifier, B->rect().center());
  PumpDropDown();
  EXPECT_EQ(Clicked, 0);
  EXPECT_TRUE(H.Open()) << "header buttons do not close the window";
}

TEST(DropDownWindow, ReturnOnAFooterButtonClosesWithoutItsEvent)
{
  TDropDownHost H;
  TFooterButton* Item = H.Edit->DropDownFooter()->Buttons()->Add();
  Item->SetCaption(QStringLiteral("OK"));
  Item->SetModalResult(mrOk);
  bool Heard = false;
  H.Edit->OnDropDownFooterButtonClick = [&](TObject*, int32_t) { Heard = true; };
  H.Edit->ShowDropDown();
  TRurButton* B = H.Edit->DropDownForm()->Footer()->Buttons(0);
  B->SetTabStop(true);
  B->SetFocus();
  PumpDropDown();
  QTest::keyClick(B->Handle(), Qt::Key_Return);
  PumpDropDown();
  EXPECT_FALSE(H.Open());
  EXPECT_FALSE(Heard);
}

TEST(DropDownWindow, StripButtonStates)
{
  TDropDownHost H;
  auto* Panel = new TRurHeader(H.Form.get());
  Panel->SetParent(H.Form.get());
  Panel->SetBounds(0, 100, 300, 22);
  const auto Make = [&](int32_t X, TRurButtonStyle Style, int32_t Group) {
    auto* B = new TRurButton(Panel);
    B->SetParent(Panel);
    B->SetBounds(X, 0, 40, 20);
    B->SetStyle(Style);
    B->SetGroupIndex(Group);
    B->SetAppearance(H.Edit->ButtonAppearance());
    return B;
  };
  const auto Click = [](TRurButton* B) {
    QTest::mouseClick(B->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    PumpDropDown();
  };
  PumpDropDown();
  // Check buttons toggle on their own.
  TRurButton* C1 = Make(0, tasCheck, 0);
  TRurButton* C2 = Make(40, tasCheck, 0);
  PumpDropDown();
  Click(C1);
  EXPECT_TRUE(C1->Down());
  EXPECT_FALSE(C2->Down());
  Click(C2);
  Click(C1);
  EXPECT_FALSE(C1->Down());
  EXPECT_TRUE(C2->Down());
  // Grouped push buttons are radio buttons; the down one stays down.
  TRurButton* R1 = Make(100, tasButton, 1);
  TRurButton* R2 = Make(140, tasButton, 1);
  PumpDropDown();
  Click(R1);
  EXPECT_TRUE(R1->Down());
  Click(R2);
  EXPECT_TRUE(R2->Down());
  EXPECT_FALSE(R1->Down());
  Click(R2);
  EXPECT_TRUE(R2->Down());
  // An ungrouped push button is never down.
  TRurButton* P = Make(200, tasButton, 0);
  P->SetDown(true);
  EXPECT_FALSE(P->Down());
  // A left press, and only that, reaches the button's press hook.
  struct TCountingButton : TRurButton {
    using TRurButton::TRurButton;
    int32_t Presses = 0;
    void ButtonDown() override { ++Presses; }
  };
  auto* Counting = new TCountingButton(Panel);
  Counting->SetParent(Panel);
  Counting->SetBounds(240, 0, 40, 20);
  PumpDropDown();
  Click(Counting);
  QTest::mouseClick(Counting->Handle(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  PumpDropDown();
  EXPECT_EQ(Counting->Presses, 1);
}

TEST(DropDownWindow, KeysInTheHostedControlReachTheEdit)
{
  struct Case {
    Qt::Key Key;
    const char* TextAfter;
  };
  for (const Case& C : {Case{Qt::Key_Escape, "set"}, Case{Qt::Key_Return, "typed"}}) {
    SCOPED_TRACE(C.TextAfter);
    TDropDownHost H;
    H.Edit->SetText(QStringLiteral("set"));
    H.Edit->SetTextDirect(QStringLiteral("typed"));
    auto* Hosted = new TEdit(H.Edit);
    Hosted->SetBounds(0, 0, 150, 60);
    H.Edit->SetControl(Hosted);
    EXPECT_FALSE(Hosted->Visible()) << "hidden until the drop-down";
    H.Edit->DropDownHeader()->SetVisible(false);
    H.Edit->DropDownFooter()->SetVisible(false);
    H.Edit->ShowDropDown();
    ASSERT_TRUE(H.Open());
    EXPECT_TRUE(Hosted->Visible());
    // The window is as wide as the control and as high as it with the
    // border.
    EXPECT_EQ(H.Edit->DropDownForm()->Width(), 150);
    EXPECT_EQ(H.Edit->DropDownForm()->Height(), 62);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Hosted->Focused(); }));
    QTest::keyClick(Hosted->Handle(), C.Key);
    PumpDropDown();
    EXPECT_FALSE(H.Open());
    EXPECT_EQ(H.Edit->GetText().toStdString(), C.TextAfter);
  }
}

// A hosted control the edit does not own types for itself again once it has
// left the window for good: when the edit is freed, or another control
// takes its place, its keys no longer reach the edit.
TEST(DropDownWindow, HostedControlThatOutlivesItsPlaceKeepsItsKeys)
{
  for (const bool FreeTheEdit : {true, false}) {
    SCOPED_TRACE(FreeTheEdit ? "edit freed" : "control replaced");
    TDropDownHost H;
    H.Edit->SetText(QStringLiteral("kept"));
    auto* Hosted = new TEdit(H.Form.get());
    Hosted->SetBounds(0, 0, 150, 60);
    H.Edit->SetControl(Hosted);
    H.Edit->ShowDropDown();
    ASSERT_TRUE(H.Open());
    H.Edit->HideDropDown(false);
    PumpDropDown();
    if (FreeTheEdit) {
      delete H.Edit;
      H.Edit = new TRurDropDown(H.Form.get()); // for the host's own clean-up
    } else {
      H.Edit->SetControl(new TEdit(H.Edit));
    }
    Hosted->SetParent(H.Form.get());
    Hosted->SetVisible(true);
    PumpDropDown();
    QTest::keyClicks(Hosted->Handle(), QStringLiteral("ab"));
    QTest::keyClick(Hosted->Handle(), Qt::Key_Escape);
    PumpDropDown();
    EXPECT_EQ(Hosted->Text(), QStringLiteral("ab"));
    if (!FreeTheEdit) {
      EXPECT_EQ(H.Edit->GetText(), QStringLiteral("kept"));
    }
  }
}

// The window going (freed by whoever holds it) is told to the edit while
// what the window holds still stands, so that a picker lets go of its
// panels; the edit's own end frees the window without a word.
TEST(DropDownWindow, FreedWindowIsToldToTheEdit)
{
  struct TCounting : TRurDropDown {
    using TRurDropDown::TRurDropDown;
    int32_t* Told = nullptr;
    bool* ControlStood = nullptr;
    void OnDestroyDropDownForm() override
    {
      ++*Told;
      *ControlStood = Control() && Control()->Parent() != nullptr;
    }
  };
  TDropDownHost H;
  int32_t Told = 0;
  bool ControlStood = false;
  auto* E = new TCounting(H.Form.get());
  E->Told = &Told;
  E->ControlStood = &ControlStood;
  E->SetParent(H.Form.get());
  auto* Hosted = new TEdit(E);
  Hosted->SetBounds(0, 0, 150, 60);
  E->SetControl(Hosted);
  E->ShowDropDown();
  PumpDropDown();
  ASSERT_TRUE(E->DropDownForm()->Visible());
  E->HideDropDown(false);
  PumpDropDown();
  delete E->DropDownForm();
  EXPECT_EQ(Told, 1);
  EXPECT_TRUE(ControlStood) << "told before the window's children went";
  EXPECT_EQ(E->DropDownForm(), nullptr);
  E->ShowDropDown();
  EXPECT_FALSE(E->DroppedDown()) << "no window, no drop-down";

  auto* Other = new TCounting(H.Form.get());
  int32_t OtherTold = 0;
  Other->Told = &OtherTold;
  Other->ControlStood = &ControlStood;
  delete Other;
  EXPECT_EQ(OtherTold, 0);
}

// Whoever frees a picker's window frees what the picker put in it (lists,
// panels, the clock, the memo): the picker lets go of each, and wheel
// turns, keys, texts, choices and its own end then reach nothing freed.
TEST(DropDownWindow, EveryPickerLetsGoOfWhatItsWindowHeld)
{
  using THeld = std::vector<const void*>;
  struct TCase {
    const char* Name;
    std::function<TRurCustomDropDown*(TForm*)> Make;
    // What the picker holds inside its window, read after the window went.
    std::function<THeld(TRurCustomDropDown*)> Held;
    // A choice made by code once the window is gone.
    std::function<void(TRurCustomDropDown*)> Choose;
  };
  const TCase Cases[] = {
      {"time picker",
       [](TForm* F) {
         auto* E = new TRurTimePickerDropDown(F);
         E->SetShowTimePicker(true);
         return E;
       },
       [](TRurCustomDropDown* E) {
         auto* T = static_cast<TRurTimePickerDropDown*>(E);
         return THeld{T->Watch(), T->TimeField()};
       },
       [](TRurCustomDropDown* E) {
         auto* T = static_cast<TRurTimePickerDropDown*>(E);
         T->SetTime(EncodeTime(3, 4, 5, 0));
         T->SetShowSeconds(false);
         T->SetHour(7);
       }},
      {"detail",
       [](TForm* F) {
         auto* E = new TRurDetailDropDown(F);
         for (const char* C : {"Alpha", "Beta", "Bravo"})
           E->Items()->Add()->SetCaption(QString::fromLatin1(C));
         return E;
       },
       [](TRurCustomDropDown* E) { return THeld{static_cast<TRurDetailDropDown*>(E)->ItemSelector()}; },
       [](TRurCustomDropDown* E) { static_cast<TRurDetailDropDown*>(E)->SetItemIndex(2); }},
      {"memo", [](TForm* F) { return new TRurMemoDropDown(F); },
       [](TRurCustomDropDown* E) { return THeld{static_cast<TRurMemoDropDown*>(E)->Memo()}; },
       [](TRurCustomDropDown* E) {
         TStringList L;
         L.Add(QStringLiteral("two"));
         L.Add(QStringLiteral("lines"));
         static_cast<TRurMemoDropDown*>(E)->SetMemoText(&L);
         EXPECT_EQ(static_cast<TRurMemoDropDown*>(E)->GetMemoText()->Count(), 2);
       }},
      {"colour picker",
       [](TForm* F) {
         auto* E = new TRurColorPickerDropDown(F);
         E->AddDefaultColors();
         return E;
       },
       [](TRurCustomDropDown* E) {
         auto* C = static_cast<TRurColorPickerDropDown*>(E);
         return THeld{C->ItemSelector(), C->ColorPanel(), C->CubePanel(), C->SpectrumPanel()};
       },
       [](TRurCustomDropDown* E) { static_cast<TRurColorPickerDropDown*>(E)->SetItemIndex(3); }},
      {"image picker",
       [](TForm* F) {
         auto* E = new TRurImagePickerDropDown(F);
         for (int32_t I = 0; I < 3; ++I)
           E->Items()->Add()->SetCaption(QStringLiteral("Item %1").arg(I));
         return E;
       },
       [](TRurCustomDropDown* E) { return THeld{static_cast<TRurImagePickerDropDown*>(E)->ItemSelector()}; },
       [](TRurCustomDropDown* E) { static_cast<TRurImagePickerDropDown*>(E)->SetItemIndex(1); }},
      {"calculator", [](TForm* F) { return new TRurCalculatorDropdown(F); },
       [](TRurCustomDropDown* E) { return THeld{static_cast<TRurCalculatorDropdown*>(E)->ButtonPanel()}; },
       [](TRurCustomDropDown* E) { E->SetText(QStringLiteral("12")); }},
      {"track bar", [](TForm* F) { return new TRurTrackBarDropDown(F); },
       [](TRurCustomDropDown* E) { return THeld{static_cast<TRurTrackBarDropDown*>(E)->TrackBar()}; },
       [](TRurCustomDropDown* E) { static_cast<TRurTrackBarDropDown*>(E)->SetPosition(4); }},
      {"multi-column",
       [](TForm* F) {
         auto* E = new TRurMultiColumnDropDown(F);
         E->Columns()->Add();
         for (const char* C : {"Alpha", "Beta"})
           E->Items()->Add()->Text()->Add(QString::fromLatin1(C));
         return E;
       },
       [](TRurCustomDropDown* E) { return THeld{static_cast<TRurMultiColumnDropDown*>(E)->ColGrid()}; },
       [](TRurCustomDropDown* E) { static_cast<TRurMultiColumnDropDown*>(E)->SetItemIndex(1); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    TRurCustomDropDown* E = C.Make(H.Form.get());
    E->SetParent(H.Form.get());
    E->SetBounds(20, 60, 200, 21);
    E->SetFocus();
    PumpDropDown();
    E->ShowDropDown();
    PumpDropDown();
    ASSERT_TRUE(E->DroppedDown());
    E->HideDropDown(false);
    PumpDropDown();
    delete E->DropDownForm();
    ASSERT_EQ(E->DropDownForm(), nullptr);
    for (const void* P : C.Held(E))
      EXPECT_EQ(P, nullptr);
    EXPECT_EQ(E->Control(), nullptr);
    E->HandleMouseWheelDown();
    E->HandleMouseWheelUp();
    E->SetFocus();
    PumpDropDown();
    for (Qt::Key K : {Qt::Key_Down, Qt::Key_Up, Qt::Key_F4, Qt::Key_B, Qt::Key_Return})
      TDropDownHost::Key(K);
    E->SetText(QStringLiteral("1"));
    E->SetText(String());
    C.Choose(E);
    E->ShowDropDown();
    EXPECT_FALSE(E->DroppedDown()) << "no window, no drop-down";
    E->HideDropDown(true);
    delete E;
  }
}

// A turn of the wheel over the window's own surface reaches the edit's
// wheel hooks, one step per notch, in its direction.
TEST(DropDownWindow, WheelOverTheWindowReachesTheEdit)
{
  struct TWheelCount : TRurDropDown {
    using TRurDropDown::TRurDropDown;
    int Down = 0, Up = 0;
    void HandleMouseWheelDown() override { ++Down; }
    void HandleMouseWheelUp() override { ++Up; }
  };
  const struct {
    const char* Name;
    int Delta;
    int Down, Up;
  } Cases[] = {
      {"one notch down", -120, 1, 0},
      {"one notch up", 120, 0, 1},
      {"two notches down", -240, 2, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EnsureQtApplication();
    TForm Form(nullptr);
    Form.SetBounds(100, 100, 400, 200);
    auto* E = new TWheelCount(&Form);
    E->SetParent(&Form);
    E->SetBounds(20, 20, 200, 21);
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Handle()));
    E->SetFocus();
    PumpDropDown();
    E->SetDropDownHeight(120);
    E->ShowDropDown();
    ASSERT_TRUE(E->DropDownForm()->Visible());
    QWidget* Body = E->DropDownForm()->Body()->WidgetOrNull();
    ASSERT_NE(Body, nullptr);
    const QPointF At(40, 60);
    QWheelEvent Wheel(At, Body->mapToGlobal(At), QPoint(), QPoint(0, C.Delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Body, &Wheel);
    PumpDropDown();
    EXPECT_EQ(E->Down, C.Down);
    EXPECT_EQ(E->Up, C.Up);
    EXPECT_TRUE(E->DropDownForm()->Visible()) << "the wheel does not close the window";
    E->HideDropDown(false);
  }
}

// In the designer an edit never opens or closes its window, a control
// handed over stays in sight, and a float edit starts with two decimals.
TEST(DropDownWindow, NothingDropsDownInTheDesigner)
{
  TDropDownHost H;
  H.Edit->ShowDropDown();
  PumpDropDown();
  ASSERT_TRUE(H.Open());
  H.Edit->IncludeState(csDesigning);
  H.Edit->HideDropDown(true);
  PumpDropDown();
  EXPECT_TRUE(H.Open()) << "not closed while designing";
  H.Edit->ExcludeState(csDesigning);
  H.Edit->HideDropDown(false);
  PumpDropDown();
  ASSERT_FALSE(H.Open());

  H.Edit->IncludeState(csDesigning);
  H.Edit->ShowDropDown();
  PumpDropDown();
  EXPECT_FALSE(H.Open()) << "ShowDropDown";
  H.ClickButton();
  EXPECT_FALSE(H.Open()) << "the button";
  auto* Hosted = new TEdit(H.Form.get());
  Hosted->SetParent(H.Form.get());
  H.Edit->SetControl(Hosted);
  EXPECT_TRUE(Hosted->Visible());

  H.Edit->SetEditType(etFloat);
  EXPECT_EQ(H.Edit->Precision(), 2);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("0.00"));
  H.Edit->ExcludeState(csDesigning);
  H.Edit->SetControl(nullptr);

  TRurDropDown Running(nullptr);
  Running.SetEditType(etFloat);
  EXPECT_EQ(Running.Precision(), 0) << "only in the designer";
}

// The letter after "&" in a header or footer button's caption clicks the
// button from the open window with Alt, as a click with the mouse does: a
// footer button that accepts closes the window and then reports itself; a
// disabled one, and a caption whose "&&" is a plain "&", do nothing.
TEST(DropDownWindowUnderX, StripButtonAcceleratorsClick)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Strip accelerators"));
  Form->SetBounds(200, 200, 360, 200);
  auto* Edit = new TRurDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 200, 21);
  auto* Hosted = new TEdit(Edit);
  Hosted->SetBounds(0, 0, 200, 60);
  Edit->SetControl(Hosted);
  Edit->DropDownHeader()->Buttons()->Add()->SetCaption(QStringLiteral("&Help"));
  TFooterButton* Off = Edit->DropDownFooter()->Buttons()->Add();
  Off->SetCaption(QStringLiteral("O&ff"));
  Off->SetEnabled(false);
  Edit->DropDownFooter()->Buttons()->Add()->SetCaption(QStringLiteral("&&Plain"));
  TFooterButton* Ok = Edit->DropDownFooter()->Buttons()->Add();
  Ok->SetCaption(QStringLiteral("&OK"));
  Ok->SetModalResult(mrOk);
  std::vector<std::string> Events;
  Edit->OnDropDownHeaderButtonClick = [&](TObject*, int32_t I) { Events.push_back("header " + std::to_string(I)); };
  Edit->OnDropDownFooterButtonClick = [&](TObject*, int32_t I) { Events.push_back("footer " + std::to_string(I)); };
  Edit->OnDropUp = [&](TObject*, bool Cancelled) { Events.push_back(Cancelled ? "cancelled" : "closed"); };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] { Edit->ShowDropDown(); });
    if (!User.WaitFor([&] { return Edit->DropDownForm()->Visible() && Hosted->Focused(); },
                      "the drop-down open with the hosted edit focused"))
      return;
    User.Key(QStringLiteral("alt+h"));
    User.WaitFor([&] { return Events.size() == 1; }, "the header button reported");
    User.Key(QStringLiteral("alt+f"));
    User.Key(QStringLiteral("alt+p"));
    User.Key(QStringLiteral("alt+o"));
    User.WaitFor([&] { return !Edit->DroppedDown(); }, "the window closed by OK");
  });
  const std::vector<std::string> Expected{"header 0", "closed", "footer 2"};
  EXPECT_EQ(Events, Expected);
  EXPECT_FALSE(Edit->DroppedDown());
}

// What a user's Alt+Down and Alt+Up do on the real window: the edit's
// OnKeyDown hears of them first and may keep the window shut.
TEST(DropDownWindowUnderX, AltArrowsAskOnKeyDownFirst)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Alt arrows"));
  Form->SetBounds(200, 200, 360, 200);
  auto* Edit = new TRurDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 200, 21);
  bool Refuse = true;
  int Seen = 0;
  bool OpenWhenRefused = true;
  Edit->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState S) {
    if ((K == VK_DOWN || K == VK_UP) && (S & ssAlt)) {
      ++Seen;
      if (Refuse) {
        OpenWhenRefused = Edit->DroppedDown();
        K = 0;
      }
    }
  };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] { Edit->SetFocus(); });
    if (!User.WaitFor([&] { return Edit->Focused(); }, "the edit focused"))
      return;
    User.Key(QStringLiteral("alt+Down"));
    User.WaitFor([&] { return Seen == 1; }, "OnKeyDown heard Alt+Down");
    User.OnMain([&] { Refuse = false; });
    User.Key(QStringLiteral("alt+Down"));
    User.WaitFor([&] { return Edit->DroppedDown(); }, "Alt+Down opened the window");
    User.Key(QStringLiteral("alt+Up"));
    User.WaitFor([&] { return !Edit->DroppedDown(); }, "Alt+Up closed the window");
  });
  Edit->OnKeyDown = nullptr;
  EXPECT_EQ(Seen, 3);
  EXPECT_FALSE(OpenWhenRefused) << "the refused key did not open the window first";
  EXPECT_FALSE(Edit->DroppedDown());
}

// The same on a real window system, where the click elsewhere also moves
// the activation to the form: the turn-away ignored while blocked does not
// stop a later one from closing the window.
TEST(DropDownWindowUnderX, AfterABlockedTurnAwayALaterOneCloses)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Blocked activation"));
  Form->SetBounds(200, 200, 360, 260);
  auto* Edit = new TRurDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 200, 21);
  auto* Hosted = new TEdit(Edit);
  Hosted->SetBounds(0, 0, 200, 60);
  Edit->SetControl(Hosted);
  Form->Show();
  bool OpenWhileBlocked = false;
  bool FormActiveWhileBlocked = false;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] { Edit->ShowDropDown(); });
    if (!User.WaitFor([&] { return Edit->DropDownForm()->Visible() && Hosted->Focused(); },
                      "the drop-down open with the hosted edit focused"))
      return;
    QPoint Outside, Inside;
    User.OnMain([&] {
      Edit->DropDownForm()->FBlockActivate = true;
      Outside = Form->WidgetOrNull()->mapToGlobal(QPoint(330, 230));
      Inside = Hosted->WidgetOrNull()->mapToGlobal(QPoint(10, 10));
    });
    User.Click(Outside);
    User.WaitFor([&] { return Form->Active(); }, "the form active after the blocked click", 3000);
    User.OnMain([&] {
      FormActiveWhileBlocked = Form->Active();
      OpenWhileBlocked = Edit->DropDownForm()->Visible();
      Edit->DropDownForm()->FBlockActivate = false;
    });
    User.Click(Inside);
    User.WaitFor([&] { return Hosted->Focused(); }, "back in the window", 3000);
    User.Click(Outside);
    User.WaitFor([&] { return !Edit->DroppedDown(); }, "a later click elsewhere closes", 3000);
  });
  EXPECT_TRUE(FormActiveWhileBlocked) << "the blocked click did turn away";
  EXPECT_TRUE(OpenWhileBlocked);
  EXPECT_FALSE(Edit->DroppedDown());
}

// Space on a focused footer button acts as its click without reporting it:
// a Cancel button closes the window and gives back the text the window
// opened with. The label's accelerator takes the focus to the edit.
TEST(DropDownWindowUnderX, SpaceOnACancelButtonAndTheLabelsAccelerator)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Space and label"));
  Form->SetBounds(200, 200, 360, 200);
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(120, 120, 100, 21);
  auto* Edit = new TRurDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(120, 20, 200, 21);
  Edit->SetLabelCaption(QStringLiteral("&Depth"));
  Edit->SetText(QStringLiteral("set"));
  auto* Hosted = new TEdit(Edit);
  Hosted->SetBounds(0, 0, 200, 60);
  Edit->SetControl(Hosted);
  TFooterButton* Cancel = Edit->DropDownFooter()->Buttons()->Add();
  Cancel->SetCaption(QStringLiteral("Cancel"));
  Cancel->SetModalResult(mrCancel);
  std::vector<std::string> Events;
  Edit->OnDropDownFooterButtonClick = [&](TObject*, int32_t I) { Events.push_back("footer " + std::to_string(I)); };
  Edit->OnDropUp = [&](TObject*, bool Cancelled) { Events.push_back(Cancelled ? "cancelled" : "closed"); };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.OnMain([&] { Other->SetFocus(); });
    if (!User.WaitFor([&] { return Other->Focused(); }, "the other edit focused"))
      return;
    User.Key(QStringLiteral("alt+d"));
    User.WaitFor([&] { return Edit->Focused(); }, "the edit focused by its label's accelerator");
    User.OnMain([&] { Edit->ShowDropDown(); });
    if (!User.WaitFor([&] { return Edit->DropDownForm()->Visible(); }, "the window open"))
      return;
    User.OnMain([&] {
      Edit->SetTextDirect(QStringLiteral("typed"));
      TRurButton* B = Edit->DropDownForm()->Footer()->Buttons(0);
      B->SetTabStop(true);
      B->SetFocus();
    });
    if (!User.WaitFor([&] { return Edit->DropDownForm()->Footer()->Buttons(0)->Focused(); },
                      "the footer button focused"))
      return;
    User.Key(QStringLiteral("space"));
    User.WaitFor([&] { return !Edit->DroppedDown(); }, "the window closed by Space");
  });
  EXPECT_FALSE(Edit->DroppedDown());
  EXPECT_EQ(Edit->GetText(), QStringLiteral("set"));
  const std::vector<std::string> Expected{"cancelled"};
  EXPECT_EQ(Events, Expected);
}
