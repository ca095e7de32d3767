// The item selector: layout of the cells, selection, the hot item,
// stepping, incremental search, scrolling, and how it paints its four
// layouts.
#include "PickerHost.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/ItemSelector.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"
#include "rtl/Exceptions.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <climits>

namespace {

// Form owns Box, so Box is a plain pointer that stays valid as long as Form does and is not
// deleted by hand. The form is shown in the constructor, because the tests send mouse events to
// the panel's widget and read back its pixels.
struct TSelectorHost {
  std::unique_ptr<TForm> Form;
  TRurCustomItemSelector* Box = nullptr;
  explicit TSelectorHost(int32_t W = 200, int32_t H = 150)
  {
    // Qt needs its application object before the first widget is made, so this comes ahead of the
    // form.
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(100, 100, 420, 320);
    Box = new TRurCustomItemSelector(Form.get());
    Box->SetParent(Form.get());
    Box->SetBounds(10, 10, W, H);
    // The white background is what the drawing tests compare against: a pixel that is not 0xFFFFFF
    // shows that something was painted over it.
    Box->SetColor(0xFFFFFF);
    Form->Show();
    PumpDropDown();
  }
  // The new item belongs to the selector's collection and is returned only so that a test can go
  // on setting it up. The caption is read as Latin-1.
  TSelectorItem* Add(const char* Caption)
  {
    TSelectorItem* I = Box->Items()->Add();
    I->SetCaption(QString::fromLatin1(Caption));
    return I;
  }
  // Mouse positions sent to this widget are in the panel's own coordinates, the same ones
  // GetItemRect answers in, so a cell's rectangle can be used for them as it is.
  QWidget* PanelWidget() const { return Box->Panel()->WidgetOrNull(); }
};

// A square picture of one colour.
std::unique_ptr<TPicture> SquarePicture(TColor C, int32_t Side)
{
  // Colours are written 0xBBGGRR, so 0x0000FF is red and 0xFF0000 is blue. The bitmap is local and
  // gone on return; the picture handed back relies on SetGraphic having taken over its contents.
  TBitmap B;
  B.SetSize(Side, Side);
  B.Canvas()->Brush()->SetColor(C);
  B.Canvas()->FillRect(TRect{0, 0, Side, Side});
  auto P = std::make_unique<TPicture>();
  P->SetGraphic(&B);
  return P;
}

} // namespace

TEST(ItemSelector, EmptySelector)
{
  TSelectorHost H;
  // With no items there are no cells to add up, and the panel reports a fixed 100 by 50 instead of
  // an empty size.
  EXPECT_EQ(H.Box->GetItemPanelSize(), (TPoint{100, 50}));
  EXPECT_EQ(H.Box->GetVisibleItemCount(), 0);
  EXPECT_FALSE(H.Box->LookupItem(QStringLiteral("A")));
  // Stepping in an empty selector must not land on index 0, which does not exist: both indexes
  // have to stay at -1 after these calls.
  H.Box->SelectNext();
  H.Box->SelectLast();
  H.Box->HotNext();
  EXPECT_EQ(H.Box->GetItemIndex(), -1);
  EXPECT_EQ(H.Box->GetItemHot(), -1);
  EXPECT_THROW(TCustomItemSelector Orphan(H.Form.get()), Exception) << "a panel belongs to a selector";
}

TEST(ItemSelector, CellsInColumns)
{
  TSelectorHost H;
  // A fixed cell size makes the rectangles below plain arithmetic, free of any font. The left edge
  // is 2 + column * 40 and the top is 2 + row * 20; item 2 of two columns is column 0 of row 1,
  // hence (2, 22).
  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{40, 20}; };
  H.Box->SetColumns(2);
  H.Add("a");
  H.Add("b");
  H.Add("c");
  EXPECT_EQ(H.Box->Panel()->GetItemRect(0), (TRect{2, 2, 42, 22}));
  EXPECT_EQ(H.Box->Panel()->GetItemRect(1), (TRect{42, 2, 82, 22}));
  EXPECT_EQ(H.Box->Panel()->GetItemRect(2), (TRect{2, 22, 42, 42}));
  // The panel is its cells plus a margin of 2 on both sides: 2 + 2 * 40 + 2 = 84 wide and 2 + 2 *
  // 20 + 2 = 44 high for two rows, although the second row is half empty.
  EXPECT_EQ(H.Box->GetItemPanelSize(), (TPoint{84, 44}));
  // Index 3 equals the item count, the first one out of range, and gets a rectangle of -1
  // throughout.
  EXPECT_EQ(H.Box->Panel()->GetItemRect(3), (TRect{-1, -1, -1, -1}));
  EXPECT_EQ(H.Box->Panel()->ItemAtPos(45, 10), 1);
  // The point (60, 30) lies in row 1, column 1, where a fourth item would stand. There are only
  // three, so the hit test must check the count and not just divide by the cell size.
  EXPECT_EQ(H.Box->Panel()->ItemAtPos(60, 30), -1);
  // The count is what the selector's height has room for, not how many items exist: 150 / 20 gives
  // 7 whole rows, times 2 columns makes 14, with three items present.
  EXPECT_EQ(H.Box->GetVisibleItemCount(), 150 / 20 * 2);
  H.Box->SetColumns(0);
  EXPECT_EQ(H.Box->Columns(), 2) << "below 1 is ignored";

  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{40, 0}; };
  H.Box->UpdateSelectorPanel();
  EXPECT_EQ(H.Box->GetVisibleItemCount(), 0) << "no division by a cell of no height";
}

// A measured cell has 4 pixels of room on each side, and a gap of 4 between picture and caption
// only when both are there. A caption also takes 4 pixels more than its measured width, but
// nothing more than its measured height.
TEST(ItemSelector, MeasuredCellSizes)
{
  struct Case {
    TItemLayout Layout;
    bool Picture, Caption;
  };
  const Case Cases[] = {{ilCaptionRight, true, true},
                        {ilCaptionBottom, true, true},
                        {ilCaptionRight, true, false},
                        {ilCaptionTop, false, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << int(C.Layout) << C.Picture << C.Caption);
    TSelectorHost H;
    H.Box->SetItemLayout(C.Layout);
    TSelectorItem* I = H.Add(C.Caption ? "Caption" : "");
    const auto P = SquarePicture(0x0000FF, 16);
    if (C.Picture)
      I->SetImage(P.get());
    H.Box->UpdateSelectorPanel();
    TBitmap M;
    // The caption has to be measured in the selector's own item font; another font would give
    // another extent and the sums below would not match.
    M.Canvas()->Font()->Assign(H.Box->ItemAppearance()->Font());
    const TPoint T = C.Caption ? RurDropDown::DrawHTMLEX(M.Canvas(), QStringLiteral("Caption"), TRect{0, 0, 1000, 500},
                                                         nullptr, false, 0)
                               : TPoint{0, 0};
    // The extra 4 pixels are added only to a real caption, so that an empty one counts as 0 and
    // brings no gap with it.
    const int32_t TW = T.X > 0 ? T.X + 4 : 0, TH = T.Y, PW = C.Picture ? 16 : 0;
    const TRect R = H.Box->Panel()->GetItemRect(0);
    // Beside each other, widths add up and the taller part sets the height; the other branch turns
    // this round. With a caption measured 40 by 13, the right layout gives 8 + 16 + 4 + 44 = 72 by
    // 8 + 16 = 24, and the bottom layout 8 + 44 = 52 by 8 + 16 + 4 + 13 = 41.
    if (C.Layout == ilCaptionRight) {
      EXPECT_EQ(R.Width(), 8 + PW + (PW && TW ? 4 : 0) + TW);
      EXPECT_EQ(R.Height(), 8 + std::max(PW, TH));
    } else {
      EXPECT_EQ(R.Width(), 8 + std::max(PW, TW));
      EXPECT_EQ(R.Height(), 8 + PW + (PW && TH ? 4 : 0) + TH);
    }
  }
}

TEST(ItemSelector, SelectionAndDisabledItems)
{
  TSelectorHost H;
  for (const char* C : {"one", "two", "three", "four"})
    H.Add(C);
  H.Box->Items()->Items(2)->SetEnabled(false);
  H.Box->Items()->Items(2)->SetHint(QStringLiteral("not in stock"));
  H.Box->Items()->Items(3)->SetHint(QStringLiteral("the fourth"));
  int Selects = 0;
  // The sender must be the selector itself and not the inner panel that takes the mouse press.
  H.Box->OnItemSelect = [&](TObject* S) {
    EXPECT_EQ(S, H.Box);
    ++Selects;
  };
  H.Box->SetItemIndex(1);
  EXPECT_EQ(Selects, 1);
  H.Box->SetItemIndex(1);
  EXPECT_EQ(Selects, 2) << "the same index announces again";
  H.Box->SetItemIndex(2);
  EXPECT_EQ(H.Box->GetItemIndex(), 1) << "a disabled item is not selected";
  // Four items have indexes 0 to 3, so 4 is the nearest index that must be refused. The earlier
  // choice stays, and the count of 2 covers this call and the refused disabled item before it.
  H.Box->SetItemIndex(4);
  EXPECT_EQ(H.Box->GetItemIndex(), 1) << "an index past the items is not stored";
  EXPECT_EQ(Selects, 2) << "nor announced";

  // The mouse: a press selects, moving makes hot, a disabled item neither.
  const TRect Two = H.Box->Panel()->GetItemRect(2), Three = H.Box->Panel()->GetItemRect(3);
  // The rectangles are named after the indexes 2 and 3, which hold the captions "three" and
  // "four". Three pixels in from the corner is well inside the cell.
  QTest::mouseMove(H.PanelWidget(), QPoint(Three.Left + 3, Three.Top + 3));
  PumpDropDown();
  EXPECT_EQ(H.Box->GetItemHot(), 3);
  EXPECT_EQ(H.Box->Panel()->Hint(), QStringLiteral("the fourth"));
  QTest::mouseMove(H.PanelWidget(), QPoint(Two.Left + 3, Two.Top + 3));
  PumpDropDown();
  EXPECT_EQ(H.Box->GetItemHot(), -1) << "moving onto a disabled item clears the hot item";
  EXPECT_EQ(H.Box->Panel()->Hint(), QStringLiteral("not in stock")) << "a disabled item still shows its hint";
  // Item 1 was selected before this press, so finding it still selected shows that the press on
  // the disabled cell neither chose that cell nor cleared the selection.
  QTest::mousePress(H.PanelWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(Two.Left + 3, Two.Top + 3));
  EXPECT_EQ(H.Box->GetItemIndex(), 1);
  QTest::mousePress(H.PanelWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(Three.Left + 3, Three.Top + 3));
  EXPECT_EQ(H.Box->GetItemIndex(), 3) << "selected on the press";
  // The release comes after the check on purpose of order: the selection is judged between press
  // and release, and the button is then let go so that the press does not stay pending.
  QTest::mouseRelease(H.PanelWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(Three.Left + 3, Three.Top + 3));
}

// The cell panel lives only inside a selector, whose items it lays out.
TEST(ItemSelector, PanelNeedsASelectorAsOwner)
{
  TSelectorHost H;
  TForm Other(nullptr);
  // Two wrong owners are tried: none at all, and a form, which is a component but not a selector.
  for (TComponent* Owner : {static_cast<TComponent*>(nullptr), static_cast<TComponent*>(&Other)}) {
    try {
      // When a constructor throws inside a new expression, the language frees the memory again, so
      // there is no pointer to delete here. The line after it is reached only if nothing was
      // thrown.
      new TCustomItemSelector(Owner);
      ADD_FAILURE() << "a panel was made for another owner";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Invalid parent"));
    }
  }
  EXPECT_EQ(Other.ComponentCount(), 0) << "the refused panel is not left with its owner";
  // A selector is accepted as the owner even though it already has a panel of its own. This second
  // panel is owned by the selector and is not deleted here.
  auto* Panel = new TCustomItemSelector(H.Box);
  EXPECT_EQ(Panel->Owner(), H.Box);
}

TEST(ItemSelector, Stepping)
{
  TSelectorHost H;
  for (const char* C : {"one", "two", "three"})
    H.Add(C);
  H.Box->SelectPrevious();
  EXPECT_EQ(H.Box->GetItemIndex(), 0) << "nothing selected: the first";
  H.Box->SelectPrevious();
  EXPECT_EQ(H.Box->GetItemIndex(), 0) << "stops at the first";
  // From index 0 the three calls go to 1, to 2 and then stay at 2: stepping does not wrap round to
  // the first item.
  H.Box->SelectNext();
  H.Box->SelectNext();
  H.Box->SelectNext();
  EXPECT_EQ(H.Box->GetItemIndex(), 2) << "stops at the last";
  H.Box->SelectFirst();
  EXPECT_EQ(H.Box->GetItemIndex(), 0);
  H.Box->SelectLast();
  EXPECT_EQ(H.Box->GetItemIndex(), 2);
  // The hot item is stepped apart from the selection. The selection stands at 2 here, yet the
  // first HotNext starts from no hot item and gives 0; the next two calls go to 1 and back to 0.
  H.Box->HotNext();
  EXPECT_EQ(H.Box->GetItemHot(), 0);
  H.Box->HotNext();
  H.Box->HotPrevious();
  EXPECT_EQ(H.Box->GetItemHot(), 0);
}

// The search runs from the item after the selected one to the end, then once more from the top.
// The texts looked up are in capitals while the captions are mixed, so case must not count.
TEST(ItemSelector, IncrementalSearch)
{
  TSelectorHost H;
  for (const char* C : {"Red", "  Blue", "Green", "<b>Brown</b>", "Black"})
    H.Add(C);
  H.Box->SetItemIndex(1);
  // Item 1, "Blue", is selected and would match too, but the first pass starts at item 2: "Green"
  // fails and "Brown" at 3 is taken.
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("B")));
  EXPECT_EQ(H.Box->GetItemIndex(), 3) << "the next match after the selected item, tags stripped";
  // After item 3 only "Black" is left, which does not begin with BR. The second pass from the top
  // then reaches item 3 again.
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("BR")));
  EXPECT_EQ(H.Box->GetItemIndex(), 3) << "the second pass may come back to the selected item";
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("GR")));
  EXPECT_EQ(H.Box->GetItemIndex(), 2);
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("BL")));
  EXPECT_EQ(H.Box->GetItemIndex(), 4);
  // Item 4 is the last, so the first pass is empty and the second finds "  Blue" at 1. Repeating
  // the same text thus cycles through its matches.
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("BL")));
  EXPECT_EQ(H.Box->GetItemIndex(), 1) << "leading blanks ignored, from the top";
  EXPECT_FALSE(H.Box->LookupItem(QStringLiteral("X")));
  EXPECT_EQ(H.Box->GetItemIndex(), 1);
}

// The search trims a caption as the run-time Trim does: every character up
// to the space goes, a no-break space (above it) stays and spoils the match.
TEST(ItemSelector, IncrementalSearchTrimsControlCharactersOnly)
{
  struct TCase {
    const char* Name;
    QString Caption;
    bool Found;
  };
  // The control character and the no-break space are built from QChar. In a hexadecimal escape
  // written straight before "Blue", the B would be read as one more digit.
  const TCase Cases[] = {
      {"tab and spaces", QStringLiteral("\t  Blue "), true},
      {"a control character", QString(QChar(1)) + QStringLiteral("Blue"), true},
      {"a line break", QStringLiteral("\r\nBlue"), true},
      {"a no-break space", QString(QChar(0xA0)) + QStringLiteral("Blue"), false},
  };
  for (const TCase& C : Cases) {
    TSelectorHost H;
    // "Red" takes index 0, so a match has to give 1, which cannot be confused with a search that
    // merely fell back on the first item. A failed search leaves -1.
    H.Add("Red");
    H.Box->Items()->Add()->SetCaption(C.Caption);
    EXPECT_EQ(H.Box->LookupItem(QStringLiteral("BLUE")), C.Found) << C.Name;
    EXPECT_EQ(H.Box->GetItemIndex(), C.Found ? 1 : -1) << C.Name;
  }
}

TEST(ItemSelector, ScrollsTheSelectionIntoView)
{
  // Three cells of 20 fill the 60 pixels, while twelve items make a panel of 2 + 240 + 2 = 244, so
  // most of the list has to be scrolled to.
  TSelectorHost H(200, 60);
  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{150, 20}; };
  for (int I = 0; I < 12; ++I)
    H.Add("item");
  PumpDropDown();
  ASSERT_TRUE(H.Box->VertScrollBar()->IsScrollBarVisible());
  H.Box->SelectLast();
  const TRect Cell = H.Box->Panel()->GetItemRect(11);
  // Scrolling moves the panel up, so its Top turns negative. Adding it to the cell's bottom, 242
  // in the panel, gives the place in the client area, which must not lie below the client's lower
  // edge.
  const int32_t Bottom = H.Box->Panel()->Top() + Cell.Bottom;
  EXPECT_LE(Bottom, H.Box->ClientRect().Height());
  EXPECT_GT(H.Box->VertScrollBar()->Position(), 0);
  H.Box->SelectFirst();
  // Cell 0 begins at 2 in the panel, so the panel ends up at -2: scrolling back stops as soon as
  // the cell's top meets the edge, and the panel's margin stays hidden.
  EXPECT_EQ(H.Box->Panel()->Top() + H.Box->Panel()->GetItemRect(0).Top, 0);
}

// The bar's margin keeps that much room between the scrolled-to cell and
// the edge it comes to: cells are 20 high from y = 2, the client 60 high.
TEST(ItemSelector, ScrollingIntoViewKeepsTheBarsMargin)
{
  TSelectorHost H(200, 60);
  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{150, 20}; };
  for (int I = 0; I < 12; ++I)
    H.Add("item");
  PumpDropDown();
  // The expected positions are worked out for a client height of exactly 60, so the test stops
  // here if a frame or a bar takes some of it.
  ASSERT_EQ(H.Box->ClientRect().Height(), 60);
  H.Box->VertScrollBar()->SetMargin(10);
  struct TStep {
    int32_t Index;
    int32_t Position; // cell 5 spans 102..122 of the panel, cell 3 62..82
  };
  // The order matters. Cell 5 lies below the view and its bottom is brought up: 122 + 10 - 60 =
  // 72. From there cell 3, top 62, lies above the view, and 62 - 10 = 52. Reached from position 0
  // it would come from below and stop at 32.
  for (const TStep& St : {TStep{5, 122 + 10 - 60}, TStep{3, 62 - 10}}) {
    SCOPED_TRACE(St.Index);
    H.Box->SetItemIndex(St.Index);
    EXPECT_EQ(H.Box->VertScrollBar()->Position(), St.Position);
  }
}

// Cells 20 high in a selector 150 high: 7 rows fit, 6 once the cells are
// wider than the selector and its horizontal bar shows (20 pixels set
// aside), times the columns.
TEST(ItemSelector, VisibleCountSetsTheHorizontalBarAside)
{
  struct TCase {
    int32_t CellWidth;
    int32_t Columns;
    bool Horizontal;
    int32_t Visible;
  };
  // The panel is the cells plus 4: 154 and 184 fit into 200 and leave 150 / 20 = 7 rows, while 304
  // does not and leaves (150 - 20) / 20 = 6. Two columns double that to 14 or 12.
  for (const TCase& K :
       {TCase{150, 1, false, 7}, TCase{300, 1, true, 6}, TCase{90, 2, false, 14}, TCase{150, 2, true, 12}}) {
    SCOPED_TRACE(testing::Message() << K.CellWidth << " x " << K.Columns);
    TSelectorHost H(200, 150);
    H.Box->OnItemSize = [W = K.CellWidth](TObject*, TPoint& S) { S = TPoint{W, 20}; };
    H.Box->SetColumns(K.Columns);
    for (int I = 0; I < 4; ++I)
      H.Add("item");
    PumpDropDown();
    EXPECT_EQ(H.Box->HorzScrollBar()->IsScrollBarVisible(), K.Horizontal);
    EXPECT_EQ(H.Box->GetVisibleItemCount(), K.Visible);
  }
}

// A user scrolls a selector whose cells are wider than it with its
// horizontal bar, and picks the cell that came into sight there.
TEST(ItemSelector, UserScrollsWideCellsSideways)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Item selector"));
  Form->SetBounds(300, 300, 320, 220);
  auto* Box = new TRurCustomItemSelector(Form.get());
  Box->SetParent(Form.get());
  Box->SetBounds(10, 10, 200, 150);
  // Three columns of 120 do not fit into 200, so the third column starts out of sight, and six
  // items make just two rows.
  Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{120, 20}; };
  Box->SetColumns(3);
  for (int I = 0; I < 6; ++I)
    Box->Items()->Add()->SetCaption(QStringLiteral("cell %1").arg(I));
  Form->Show();
  struct TSeen {
    bool Horizontal = false;
    int32_t Position = -1;
    int32_t PanelRight = 0;
    int32_t ClientWidth = 0;
    int32_t Selected = -2;
  };
  // The defaults are values that no finished step gives. If the steps stop early, as when the form
  // does not appear, the expectations at the end fail instead of passing on untouched data.
  TSeen Before, Paged, Picked, Back;
  const auto Seen = [&] {
    return TSeen{Box->HorzScrollBar()->IsScrollBarVisible(), Box->HorzScrollBar()->Position(),
                 Box->Panel()->Left() + Box->Panel()->Width(), Box->ClientWidth(), Box->GetItemIndex()};
  };
  // A point of the horizontal bar's part Part, on the screen.
  const auto BarPoint = [&](QStyle::SubControl Part) {
    auto* Bar = Box->Handle()->findChild<QScrollBar*>(QStringLiteral("horizontal"));
    // QScrollBar fills such an option only in a protected method, so it is done by hand. The style
    // works out groove and thumb from these values; they are read anew on each call, because the
    // thumb moves between the steps.
    QStyleOptionSlider Option;
    Option.initFrom(Bar);
    Option.orientation = Qt::Horizontal;
    Option.minimum = Bar->minimum();
    Option.maximum = Bar->maximum();
    Option.sliderPosition = Bar->sliderPosition();
    Option.sliderValue = Bar->value();
    Option.pageStep = Bar->pageStep();
    Option.singleStep = Bar->singleStep();
    const QRect R = Bar->style()->subControlRect(QStyle::CC_ScrollBar, &Option, Part, Bar);
    return Bar->mapToGlobal(R.center());
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    Before = User.OnMain(Seen);
    // A press in the groove beyond the thumb pages right, up to the end.
    const QPoint Page = User.OnMain([&] { return BarPoint(QStyle::SC_ScrollBarAddPage); });
    // The point is taken once, before the thumb moves. The range ends at the panel's width less
    // the client's, so a click too many cannot scroll beyond it.
    for (int Click = 0; Click < 3; ++Click)
      User.Click(Page);
    User.WaitFor([&] { return Box->HorzScrollBar()->Position() > 0; }, "the cells scrolled left");
    Paged = User.OnMain(Seen);
    // The last column is in sight now: the user picks its first cell.
    User.Click(User.OnMain([&] {
      // Item 2 is the third cell of the first row, 242 to 362 in the panel. Its centre at 302 was
      // outside the client area until the scrolling. Mapping through the panel's widget takes in
      // the scrolled offset.
      const TRect Cell = Box->Panel()->GetItemRect(2);
      QWidget* Panel = Box->Panel()->Handle();
      return Panel->mapToGlobal(QPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
    }));
    User.WaitFor([&] { return Box->GetItemIndex() == 2; }, "the cell picked");
    Picked = User.OnMain(Seen);
    // The thumb dragged back to the left end shows the first column again.
    const QPoint Thumb = User.OnMain([&] { return BarPoint(QStyle::SC_ScrollBarSlider); });
    const QPoint Start = User.OnMain([&] { return BarPoint(QStyle::SC_ScrollBarSubLine); });
    // The drag ends 40 pixels left of the arrow's centre, so the thumb is pushed against the start
    // of its range and the position comes to exactly 0. The height stays the same, keeping the
    // pointer in line with the bar.
    User.Drag(Thumb, {QPoint((Thumb.x() + Start.x()) / 2, Thumb.y())}, QPoint(Start.x() - 40, Thumb.y()));
    User.WaitFor([&] { return Box->HorzScrollBar()->Position() == 0; }, "the cells back at the left");
    Back = User.OnMain(Seen);
  });
  // Three cells of 120 and the margins of 2: the panel is 364 wide.
  EXPECT_TRUE(Before.Horizontal);
  EXPECT_EQ(Before.Position, 0);
  EXPECT_EQ(Paged.Position, 364 - Paged.ClientWidth) << "paged to the end of the range";
  EXPECT_EQ(Paged.PanelRight, Paged.ClientWidth) << "the panel's right edge at the client's";
  EXPECT_EQ(Picked.Selected, 2);
  EXPECT_EQ(Back.Position, 0);
  EXPECT_EQ(Back.PanelRight, 364);
}

TEST(ItemSelector, OwnerDrawingGetsTheSelectionBackground)
{
  TSelectorHost H;
  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{60, 24}; };
  H.Add("one");
  H.Add("two");
  int Drawn = 0;
  // The handler draws nothing, so whatever colour shows in a cell comes from the background the
  // panel paints itself.
  H.Box->OnDrawItem = [&](TObject*, TCanvas*, TRect&, int32_t) { ++Drawn; };
  H.Box->SetItemIndex(1);
  PumpDropDown();
  const QImage Image = GrabWidget(H.PanelWidget());
  // Each of the two items is drawn at least once; further repaints may add to the count, so no
  // exact number is asked for.
  EXPECT_GE(Drawn, 2);
  const TRect R = H.Box->Panel()->GetItemRect(1);
  EXPECT_NE(PixelOf(Image, R.Left + 10, R.Top + 12), TColor(0xFFFFFF)) << "selection look painted";
  const TRect R0 = H.Box->Panel()->GetItemRect(0);
  EXPECT_EQ(PixelOf(Image, R0.Left + 10, R0.Top + 12), TColor(0xFFFFFF));
}

// Where each layout puts the picture inside a cell of 100 by 60 at (2, 2)
// (content area 6..98 by 6..58, 92 by 52): a picture beside its caption
// stands vertically centred, a colour box at the content's top; above or
// below a caption the picture is centred across, below the caption after
// its height and the gap; without a caption it is centred both ways. T is
// the caption's measured extent.
TEST(ItemSelector, PicturesStandWhereTheirLayoutPutsThem)
{
  TBitmap Measure;
  const TItemAppearance Look(nullptr);
  Measure.Canvas()->Font()->Assign(Look.Font());
  const TPoint T =
      RurDropDown::DrawHTMLEX(Measure.Canvas(), QStringLiteral("Red"), TRect{0, 0, 1000, 500}, nullptr, false, 0);
  // A caption without extent would make the places beside and below it the same as those without a
  // caption, and the cases could not tell them apart.
  ASSERT_GT(T.X, 0);
  struct TCase {
    TItemLayout Layout;
    TSelectorType Kind;
    bool Caption;
    int32_t X, Y; // the picture's top-left corner in the panel
  };
  // For a 16-pixel picture, Across is 6 + 38 = 44 and Middle is 6 + 18 = 24. With a caption 20
  // wide, Beside is 6 + 20 + 4 = 30.
  const int32_t Beside = 6 + T.X + 4, Across = 6 + (92 - 16) / 2, Middle = 6 + (52 - 16) / 2;
  // With the caption set to the left but empty, the picture moves to the content's left edge at 6
  // and is centred only in height. Just the top and bottom layouts centre it both ways.
  const TCase Cases[] = {
      {ilCaptionLeft, stImage, true, Beside, Middle},
      {ilCaptionLeft, stImage, false, 6, Middle},
      {ilCaptionLeft, stColor, true, Beside, 6},
      {ilCaptionRight, stImage, true, 6, Middle},
      {ilCaptionRight, stColor, true, 6, 6},
      {ilCaptionTop, stImage, true, Across, 6 + T.Y + 4},
      {ilCaptionTop, stImage, false, Across, Middle},
      {ilCaptionBottom, stImage, true, Across, 6},
      {ilCaptionBottom, stImage, false, Across, Middle},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << int(C.Layout) << (C.Kind == stColor ? " box " : " picture ") << C.Caption);
    TSelectorHost H;
    H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{100, 60}; };
    H.Box->SetItemLayout(C.Layout);
    H.Box->SetSelectorType(C.Kind);
    // The colour box gets the picture's size, so one set of expected corners serves both kinds.
    // The item has an image and a colour, and the selector type decides which is painted.
    H.Box->SetColorBoxWidth(16);
    H.Box->SetColorBoxHeight(16);
    const auto Red = SquarePicture(0x0000FF, 16);
    TSelectorItem* I = H.Add(C.Caption ? "Red" : "");
    I->SetImage(Red.get());
    I->SetColor(0x0000FF);
    H.Box->UpdateSelectorPanel();
    PumpDropDown();
    const QImage Image = GrabWidget(H.PanelWidget());
    // The red square's extent; a colour box has a black frame round it.
    int32_t Left = INT32_MAX, Top = INT32_MAX, Right = -1, Bottom = -1;
    // The four edges start inside out, so a panel without any red fails the comparison. Nothing
    // else in the panel may be pure red, or it would widen the extent.
    for (int32_t Y = 0; Y < Image.height(); ++Y)
      for (int32_t X = 0; X < Image.width(); ++X)
        if (PixelOf(Image, X, Y) == TColor(0x0000FF)) {
          Left = std::min(Left, X);
          Top = std::min(Top, Y);
          Right = std::max(Right, X);
          Bottom = std::max(Bottom, Y);
        }
    // The red part of a 16-pixel picture runs from X to X + 15. The frame of a colour box takes
    // one pixel on each side and leaves X + 1 to X + 14.
    const int32_t Frame = C.Kind == stColor ? 1 : 0;
    EXPECT_EQ(Left, C.X + Frame);
    EXPECT_EQ(Top, C.Y + Frame);
    EXPECT_EQ(Right, C.X + 15 - Frame);
    EXPECT_EQ(Bottom, C.Y + 15 - Frame);
    if (C.Kind == stColor) {
      EXPECT_EQ(PixelOf(Image, C.X, C.Y), TColor(0));
    }
  }
}

TEST(ItemSelector, LayoutsGolden)
{
  const TItemLayout Layouts[] = {ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom};
  QImage Sheet(4 * 200, 150, QImage::Format_RGB32);
  Sheet.fill(Qt::white);
  QPainter P(&Sheet);
  int32_t I = 0;
  for (const TItemLayout L : Layouts) {
    TSelectorHost H;
    H.Box->SetItemLayout(L);
    H.Box->SetColumns(2);
    const auto Red = SquarePicture(0x0000FF, 16), Blue = SquarePicture(0xFF0000, 16);
    H.Add("Red")->SetImage(Red.get());
    H.Add("<b>Blue</b>")->SetImage(Blue.get());
    H.Add("Plain");
    H.Add("")->SetImage(Red.get());
    H.Box->UpdateSelectorPanel();
    // Item 1 is selected and item 2 made hot, so each layout shows the selected, the hot and the
    // plain look in one picture. Setting the hot item directly needs no mouse.
    H.Box->SetItemIndex(1);
    H.Box->Panel()->SetItemHot(2);
    PumpDropDown();
    P.drawImage(I * 200, 0, GrabWidget(H.Box->WidgetOrNull()));
    ++I;
  }
  // The painter has to let go of the sheet before the image is read and compared.
  P.end();
  EXPECT_GOLDEN(Sheet, QStringLiteral("item_selector_layouts"), 40, 400);
}

TEST(ItemSelector, ColourBoxesAndAppearanceStyles)
{
  TSelectorHost H;
  H.Box->SetSelectorType(stColor);
  H.Add("Lime")->SetColor(0x00FF00);
  H.Box->UpdateSelectorPanel();
  PumpDropDown();
  const QImage Image = GrabWidget(H.PanelWidget());
  const TRect R = H.Box->Panel()->GetItemRect(0);
  // The content begins 4 pixels inside the cell, and 7 more lead past the black frame into the
  // box's colour.
  EXPECT_EQ(PixelOf(Image, R.Left + 4 + 7, R.Top + 4 + 7), TColor(0x00FF00)) << "the colour box";

  TItemAppearance A(nullptr);
  EXPECT_EQ(A.ColorStyle(), scOffice2007);
  EXPECT_EQ(A.ColorHot(), 0xD7FFFDu);
  A.SetColorStyle(scWindows7);
  EXPECT_EQ(A.ColorSelected(), 0xF9D8B9u);
  EXPECT_EQ(A.ColorMirrorHot(), clNone);
  // A colour set by hand does not survive the next style: applying the black style below replaces
  // 0x123456 with 0.
  A.SetColorHotText(0x123456);
  RurDropDown::SetAppearanceStyle(&A, tsOffice2016Black);
  EXPECT_EQ(A.ColorHotText(), 0u);
  EXPECT_EQ(A.BorderColorSelected(), 0x444444u);
  EXPECT_EQ(A.Font()->Color(), 0xFFFFFFu);
  TItemAppearance B(nullptr);
  B.SetColorStyle(scWindowsVista);
  // The border colour is set after the style, since a style writes its own colours. Assign must
  // then carry over both the style and this single change; applying only the style to A would lose
  // the green.
  B.SetBorderColorHot(0x00AA00);
  A.Assign(&B);
  EXPECT_EQ(A.ColorStyle(), scWindowsVista);
  EXPECT_EQ(A.ColorHot(), 0xFDF8F1u);
  EXPECT_EQ(A.BorderColorHot(), 0x00AA00u);
}
