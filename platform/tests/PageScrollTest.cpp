// Pages that reach beyond the room they are given: a tab sheet scrolls its
// unaligned children into reach by itself, a form does when AutoScroll is
// on (as an embedded page has it); aligned children stay where their
// alignment puts them, a bar narrows the client area the aligned ones fill,
// and a control that takes the focus, or that the user scrolls to with the
// bar, is reached.
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/ScrollBar.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"

#include "QtTestApp.h"
#include "XSession.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The bar of Kind a page shows in Widget, nullptr when it has none.
QScrollBar* BarIn(QWidget* Widget, TScrollBarKind Kind)
{
  const QString Name = Kind == sbVertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
  return Widget->findChild<QScrollBar*>(Name, Qt::FindDirectChildrenOnly);
}

class PageScrollTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Pages = new TPageControl(Form.get());
    Pages->SetParent(Form.get());
    Pages->SetBounds(0, 0, 300, 200);
    Sheet = new TTabSheet(Form.get());
    Sheet->SetCaption(QStringLiteral("Sheet"));
    Sheet->SetPageControl(Pages);
    Form->Show();
  }
  template <class T>
  T* Add(TWinControl* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height)
  {
    auto* C = new T(Form.get());
    C->SetParent(Parent);
    C->SetBounds(Left, Top, Width, Height);
    return C;
  }
  // A borderless page filling the sheet that scrolls its own controls, as
  // an embedded editor page does.
  TForm* AddScrollingPage()
  {
    auto* Page = new TForm(Form.get());
    Page->SetBorderStyle(bsNone);
    Page->SetParent(Sheet);
    Page->SetAlign(alClient);
    Page->SetAutoScroll(true);
    Page->Show();
    return Page;
  }
  std::unique_ptr<TForm> Form;
  TPageControl* Pages = nullptr;
  TTabSheet* Sheet = nullptr;
};

TEST_F(PageScrollTest, ASheetShowsABarOnlyWhileItsChildrenReachBeyondIt)
{
  const int32_t Bar = TScrollBox::ScrollBarWidth();
  const int32_t Width = Sheet->ClientWidth();
  const int32_t Height = Sheet->ClientHeight();
  auto* Top = Add<TPanel>(Sheet, 0, 0, 0, 30);
  Top->SetAlign(alTop);
  auto* Inside = Add<TButton>(Sheet, 10, 40, 60, 25);
  EXPECT_FALSE(Sheet->ScrollBars().Vert);
  EXPECT_FALSE(Sheet->ScrollBars().Horz);
  EXPECT_EQ(Top->Width(), Width);
  // A control placed below the sheet brings the vertical bar at once, and
  // the aligned panel gives the bar its room.
  auto* Below = Add<TButton>(Sheet, 10, Height + 40, 60, 25);
  EXPECT_TRUE(Sheet->ScrollBars().Vert);
  EXPECT_FALSE(Sheet->ScrollBars().Horz);
  EXPECT_EQ(Sheet->ClientWidth(), Width - Bar);
  EXPECT_EQ(Top->Width(), Width - Bar);
  ASSERT_NE(BarIn(Sheet->Handle(), sbVertical), nullptr);
  EXPECT_TRUE(BarIn(Sheet->Handle(), sbVertical)->isVisibleTo(Sheet->Handle()));
  // Scrolled to the end: the last control's bottom at the client's bottom,
  // the others moved with it, the aligned panel where it was.
  Sheet->SetScrollPosition(TPoint{0, 100000});
  EXPECT_EQ(Below->Top() + Below->Height(), Sheet->ClientHeight());
  EXPECT_EQ(Inside->Top(), 40 - Sheet->ScrollPosition().Y);
  EXPECT_EQ(Top->Top(), 0);
  // The control gone, nothing is left to scroll: the bar goes and the
  // others are back where they were put.
  delete Below;
  EXPECT_FALSE(Sheet->ScrollBars().Vert);
  EXPECT_EQ(Sheet->ScrollPosition().Y, 0);
  EXPECT_EQ(Inside->Top(), 40);
  EXPECT_EQ(Top->Width(), Width);
}

TEST_F(PageScrollTest, GrowingTheSheetTakesTheBarsAwayAndShrinkingBringsThemBack)
{
  auto* Far = Add<TButton>(Sheet, 350, 250, 60, 25);
  EXPECT_TRUE(Sheet->ScrollBars().Vert);
  EXPECT_TRUE(Sheet->ScrollBars().Horz);
  Sheet->SetScrollPosition(TPoint{1000, 1000});
  EXPECT_EQ(Far->Left() + Far->Width(), Sheet->ClientWidth());
  Pages->SetBounds(0, 0, 440, 320);
  EXPECT_FALSE(Sheet->ScrollBars().Vert);
  EXPECT_FALSE(Sheet->ScrollBars().Horz);
  EXPECT_EQ(Far->Left(), 350);
  EXPECT_EQ(Far->Top(), 250);
  Pages->SetBounds(0, 0, 300, 200);
  EXPECT_TRUE(Sheet->ScrollBars().Vert);
  EXPECT_TRUE(Sheet->ScrollBars().Horz);
}

// A control placed while hidden counts in the range once it is shown (a
// page embedded in a sheet is placed before it shows), and no longer once
// it is hidden again; in a sheet as in a scrolling form.
TEST_F(PageScrollTest, AChildShownAfterItWasPlacedBringsTheBarsAndHidingItTakesThemAway)
{
  TForm* Page = AddScrollingPage();
  const struct {
    const char* Name;
    TWinControl* Parent;
    std::function<TScrollBarsShown()> Bars;
  } Hosts[] = {
      {"sheet", Sheet, [this] { return Sheet->ScrollBars(); }},
      {"form", Page, [Page] { return Page->ScrollBars(); }},
  };
  for (const auto& H : Hosts) {
    SCOPED_TRACE(H.Name);
    if (H.Parent == Sheet)
      Page->SetVisible(false);
    auto* Far = new TPanel(Form.get());
    Far->SetVisible(false);
    Far->SetParent(H.Parent);
    Far->SetBounds(350, 250, 60, 25);
    EXPECT_FALSE(H.Bars().Vert);
    EXPECT_FALSE(H.Bars().Horz);
    Far->SetVisible(true);
    EXPECT_TRUE(H.Bars().Vert);
    EXPECT_TRUE(H.Bars().Horz);
    Far->SetVisible(false);
    EXPECT_FALSE(H.Bars().Vert);
    EXPECT_FALSE(H.Bars().Horz);
    delete Far;
    Page->SetVisible(true);
  }
}

// Off, a form leaves its controls where they are, cut or not; on, it
// scrolls them as a sheet does; off again, they go back.
TEST_F(PageScrollTest, AFormScrollsOnlyWithAutoScroll)
{
  auto* Page = new TForm(Form.get());
  Page->SetBorderStyle(bsNone);
  Page->SetParent(Sheet);
  Page->SetAlign(alClient);
  Page->Show();
  auto* Below = Add<TButton>(Page, 10, Page->ClientHeight() + 50, 60, 25);
  EXPECT_FALSE(Page->AutoScroll());
  EXPECT_FALSE(Page->ScrollBars().Vert);
  EXPECT_FALSE(Sheet->ScrollBars().Vert) << "a client-aligned page counts in no range of its sheet";
  Page->SetAutoScroll(true);
  EXPECT_TRUE(Page->ScrollBars().Vert);
  EXPECT_EQ(Page->ClientWidth(), Sheet->ClientWidth() - TScrollBox::ScrollBarWidth());
  Page->ScrollInView(Below);
  EXPECT_EQ(Below->Top() + Below->Height(), Page->ClientHeight());
  Page->SetAutoScroll(false);
  EXPECT_FALSE(Page->ScrollBars().Vert);
  EXPECT_EQ(Below->Top(), Page->ClientHeight() + 50);
}

// Tab from the last control in sight: the next one, out of sight below,
// comes into sight on the sheet and on the form inside it.
TEST_F(PageScrollTest, AControlTakingTheFocusIsScrolledIntoSight)
{
  TForm* Page = AddScrollingPage();
  auto* First = Add<TEdit>(Page, 10, 10, 80, 21);
  auto* Hidden = Add<TEdit>(Page, 200, Page->ClientHeight() + 120, 80, 21);
  First->SetFocus();
  Hidden->SetFocus();
  const TPoint At = Hidden->Parent()->ClientToScreen(TPoint{Hidden->Left(), Hidden->Top()});
  const TPoint Origin = Page->ClientToScreen(TPoint{0, 0});
  EXPECT_GE(At.Y - Origin.Y, 0);
  EXPECT_LE(At.Y - Origin.Y + Hidden->Height(), Page->ClientHeight());
  EXPECT_GE(At.X - Origin.X, 0);
  EXPECT_LE(At.X - Origin.X + Hidden->Width(), Page->ClientWidth());
}

// The user drags the bar of a sheet too small for its page and clicks the
// button that was out of reach.
TEST(PageScrollUnderX, AButtonBelowTheSheetIsReachedWithTheBar)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Scrolled page"));
  Form.SetBounds(60, 60, 320, 220);
  auto* Pages = new TPageControl(&Form);
  Pages->SetParent(&Form);
  Pages->SetAlign(alClient);
  auto* Sheet = new TTabSheet(&Form);
  Sheet->SetCaption(QStringLiteral("Page"));
  Sheet->SetPageControl(Pages);
  auto* Far = new TButton(&Form);
  Far->SetParent(Sheet);
  Far->SetBounds(20, 400, 100, 25);
  Far->SetCaption(QStringLiteral("Far"));
  int Clicks = 0;
  Far->OnClick = [&](TObject*) { ++Clicks; };
  Form.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()); }, "the form on the screen"))
      return;
    const QRect Track = User.OnMain([&] {
      QScrollBar* Bar = BarIn(Sheet->Handle(), sbVertical);
      return Bar && Bar->isVisible() ? QRect(Bar->mapToGlobal(QPoint(0, 0)), Bar->size()) : QRect();
    });
    ASSERT_FALSE(Track.isNull()) << "no vertical bar on the sheet";
    // Drag the thumb from the top of the track to its bottom.
    const QPoint Thumb(Track.center().x(), Track.top() + 20);
    User.Press(Thumb);
    User.Move(Thumb + QPoint(0, 40));
    User.Move(QPoint(Thumb.x(), Track.bottom() + 20));
    User.Release();
    if (!User.WaitFor([&] { return User.OnMain([&] { return Sheet->ScrollPosition().Y > 0; }); }, "the sheet scrolled"))
      return;
    const QPoint Button = User.OnMain([&] { return ToQPoint(Far->ClientToScreen(TPoint{50, 12})); });
    User.Click(Button);
    if (!User.WaitFor([&] { return User.OnMain([&] { return Clicks == 1; }); }, "the button clicked"))
      return;
  });
}

} // namespace
