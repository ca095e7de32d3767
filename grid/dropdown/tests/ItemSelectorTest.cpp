// The item selector: layout of the cells, selection, the hot item,
// stepping, incremental search, scrolling, and how it paints its four
// layouts.
#include "PickerHost.h"

#include "grid/dropdown/ItemSelector.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Exceptions.h"

#include <QPainter>

namespace {

struct TSelectorHost {
  std::unique_ptr<TForm> Form;
  TRurCustomItemSelector* Box = nullptr;
  explicit TSelectorHost(int32_t W = 200, int32_t H = 150)
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(100, 100, 420, 320);
    Box = new TRurCustomItemSelector(Form.get());
    Box->SetParent(Form.get());
    Box->SetBounds(10, 10, W, H);
    Box->SetColor(0xFFFFFF);
    Form->Show();
    PumpDropDown();
  }
  TSelectorItem* Add(const char* Caption)
  {
    TSelectorItem* I = Box->Items()->Add();
    I->SetCaption(QString::fromLatin1(Caption));
    return I;
  }
  QWidget* PanelWidget() const { return Box->Panel()->WidgetOrNull(); }
};

// A square picture of one colour.
std::unique_ptr<TPicture> SquarePicture(TColor C, int32_t Side)
{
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
  EXPECT_EQ(H.Box->GetItemPanelSize(), (TPoint{100, 50}));
  EXPECT_EQ(H.Box->GetVisibleItemCount(), 0);
  EXPECT_FALSE(H.Box->LookupItem(QStringLiteral("A")));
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
  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{40, 20}; };
  H.Box->SetColumns(2);
  H.Add("a");
  H.Add("b");
  H.Add("c");
  EXPECT_EQ(H.Box->Panel()->GetItemRect(0), (TRect{2, 2, 42, 22}));
  EXPECT_EQ(H.Box->Panel()->GetItemRect(1), (TRect{42, 2, 82, 22}));
  EXPECT_EQ(H.Box->Panel()->GetItemRect(2), (TRect{2, 22, 42, 42}));
  EXPECT_EQ(H.Box->GetItemPanelSize(), (TPoint{84, 44}));
  EXPECT_EQ(H.Box->Panel()->GetItemRect(3), (TRect{-1, -1, -1, -1}));
  EXPECT_EQ(H.Box->Panel()->ItemAtPos(45, 10), 1);
  EXPECT_EQ(H.Box->Panel()->ItemAtPos(60, 30), -1);
  EXPECT_EQ(H.Box->GetVisibleItemCount(), 150 / 20 * 2);
  H.Box->SetColumns(0);
  EXPECT_EQ(H.Box->Columns(), 2) << "below 1 is ignored";

  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{40, 0}; };
  H.Box->UpdateSelectorPanel();
  EXPECT_EQ(H.Box->GetVisibleItemCount(), 0) << "no division by a cell of no height";
}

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
    M.Canvas()->Font()->Assign(H.Box->ItemAppearance()->Font());
    const TPoint T = C.Caption ? RurDropDown::DrawHTMLEX(M.Canvas(), QStringLiteral("Caption"), TRect{0, 0, 1000, 500},
                                                         nullptr, false, 0)
                               : TPoint{0, 0};
    const int32_t TW = T.X > 0 ? T.X + 4 : 0, TH = T.Y, PW = C.Picture ? 16 : 0;
    const TRect R = H.Box->Panel()->GetItemRect(0);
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
  int Selects = 0;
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
  H.Box->SetItemIndex(4);
  EXPECT_EQ(H.Box->GetItemIndex(), 1) << "an index past the items is not stored";
  EXPECT_EQ(Selects, 2) << "nor announced";

  // The mouse: a press selects, moving makes hot, a disabled item neither.
  const TRect Two = H.Box->Panel()->GetItemRect(2), Three = H.Box->Panel()->GetItemRect(3);
  QTest::mouseMove(H.PanelWidget(), QPoint(Three.Left + 3, Three.Top + 3));
  PumpDropDown();
  EXPECT_EQ(H.Box->GetItemHot(), 3);
  QTest::mouseMove(H.PanelWidget(), QPoint(Two.Left + 3, Two.Top + 3));
  PumpDropDown();
  EXPECT_EQ(H.Box->GetItemHot(), -1) << "moving onto a disabled item clears the hot item";
  QTest::mousePress(H.PanelWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(Two.Left + 3, Two.Top + 3));
  EXPECT_EQ(H.Box->GetItemIndex(), 1);
  QTest::mousePress(H.PanelWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(Three.Left + 3, Three.Top + 3));
  EXPECT_EQ(H.Box->GetItemIndex(), 3) << "selected on the press";
  QTest::mouseRelease(H.PanelWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(Three.Left + 3, Three.Top + 3));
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
  H.Box->SelectNext();
  H.Box->SelectNext();
  H.Box->SelectNext();
  EXPECT_EQ(H.Box->GetItemIndex(), 2) << "stops at the last";
  H.Box->SelectFirst();
  EXPECT_EQ(H.Box->GetItemIndex(), 0);
  H.Box->SelectLast();
  EXPECT_EQ(H.Box->GetItemIndex(), 2);
  H.Box->HotNext();
  EXPECT_EQ(H.Box->GetItemHot(), 0);
  H.Box->HotNext();
  H.Box->HotPrevious();
  EXPECT_EQ(H.Box->GetItemHot(), 0);
}

TEST(ItemSelector, IncrementalSearch)
{
  TSelectorHost H;
  for (const char* C : {"Red", "  Blue", "Green", "<b>Brown</b>", "Black"})
    H.Add(C);
  H.Box->SetItemIndex(1);
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("B")));
  EXPECT_EQ(H.Box->GetItemIndex(), 3) << "the next match after the selected item, tags stripped";
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("BR")));
  EXPECT_EQ(H.Box->GetItemIndex(), 3) << "the second pass may come back to the selected item";
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("GR")));
  EXPECT_EQ(H.Box->GetItemIndex(), 2);
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("BL")));
  EXPECT_EQ(H.Box->GetItemIndex(), 4);
  EXPECT_TRUE(H.Box->LookupItem(QStringLiteral("BL")));
  EXPECT_EQ(H.Box->GetItemIndex(), 1) << "leading blanks ignored, from the top";
  EXPECT_FALSE(H.Box->LookupItem(QStringLiteral("X")));
  EXPECT_EQ(H.Box->GetItemIndex(), 1);
}

TEST(ItemSelector, ScrollsTheSelectionIntoView)
{
  TSelectorHost H(200, 60);
  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{150, 20}; };
  for (int I = 0; I < 12; ++I)
    H.Add("item");
  PumpDropDown();
  ASSERT_TRUE(H.Box->VertScrollBar()->IsScrollBarVisible());
  H.Box->SelectLast();
  const TRect Cell = H.Box->Panel()->GetItemRect(11);
  const int32_t Bottom = H.Box->Panel()->Top() + Cell.Bottom;
  EXPECT_LE(Bottom, H.Box->ClientRect().Height());
  EXPECT_GT(H.Box->VertScrollBar()->Position(), 0);
  H.Box->SelectFirst();
  EXPECT_EQ(H.Box->Panel()->Top() + H.Box->Panel()->GetItemRect(0).Top, 0);
}

TEST(ItemSelector, OwnerDrawingGetsTheSelectionBackground)
{
  TSelectorHost H;
  H.Box->OnItemSize = [](TObject*, TPoint& S) { S = TPoint{60, 24}; };
  H.Add("one");
  H.Add("two");
  int Drawn = 0;
  H.Box->OnDrawItem = [&](TObject*, TCanvas*, TRect&, int32_t) { ++Drawn; };
  H.Box->SetItemIndex(1);
  PumpDropDown();
  const QImage Image = GrabWidget(H.PanelWidget());
  EXPECT_GE(Drawn, 2);
  const TRect R = H.Box->Panel()->GetItemRect(1);
  EXPECT_NE(PixelOf(Image, R.Left + 10, R.Top + 12), TColor(0xFFFFFF)) << "selection look painted";
  const TRect R0 = H.Box->Panel()->GetItemRect(0);
  EXPECT_EQ(PixelOf(Image, R0.Left + 10, R0.Top + 12), TColor(0xFFFFFF));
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
    H.Box->SetItemIndex(1);
    H.Box->Panel()->SetItemHot(2);
    PumpDropDown();
    P.drawImage(I * 200, 0, GrabWidget(H.Box->WidgetOrNull()));
    ++I;
  }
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
  EXPECT_EQ(PixelOf(Image, R.Left + 4 + 7, R.Top + 4 + 7), TColor(0x00FF00)) << "the colour box";

  TItemAppearance A(nullptr);
  EXPECT_EQ(A.ColorStyle(), scOffice2007);
  EXPECT_EQ(A.ColorHot(), 0xD7FFFDu);
  A.SetColorStyle(scWindows7);
  EXPECT_EQ(A.ColorSelected(), 0xF9D8B9u);
  EXPECT_EQ(A.ColorMirrorHot(), clNone);
  A.SetColorHotText(0x123456);
  RurDropDown::SetAppearanceStyle(&A, tsOffice2016Black);
  EXPECT_EQ(A.ColorHotText(), 0u);
  EXPECT_EQ(A.BorderColorSelected(), 0x444444u);
  EXPECT_EQ(A.Font()->Color(), 0xFFFFFFu);
  TItemAppearance B(nullptr);
  B.SetColorStyle(scWindowsVista);
  B.SetBorderColorHot(0x00AA00);
  A.Assign(&B);
  EXPECT_EQ(A.ColorStyle(), scWindowsVista);
  EXPECT_EQ(A.ColorHot(), 0xFDF8F1u);
  EXPECT_EQ(A.BorderColorHot(), 0x00AA00u);
}
