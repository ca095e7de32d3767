// The colour cube, spectrum and palette panels: the cube's cells and hit
// test, selection by colour, the palette's layout, keys and mouse, the
// spectrum's picture and sample boxes, and how the three panels look.
#include "PickerHost.h"

#include "grid/dropdown/ColorSelectorPanels.h"

#include "platform/Bitmap.h"
#include "platform/GraphicControls.h"
#include "platform/TypInfo.h"
#include "platform/VirtualKeys.h"
#include "platform/tests/GoldenImage.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <vector>

namespace {

// A panel of type T on a shown form, with the events it raised in order.
template <class T>
struct TPanelHost {
  // The form is the panel's owner and parent, so Panel is a plain pointer and must not be deleted
  // here; it is valid as long as Form is.
  std::unique_ptr<TForm> Form;
  T* Panel = nullptr;
  std::vector<std::string> Events;
  TPanelHost()
  {
    // Qt needs its application object before the first widget is made, so this comes ahead of the
    // form.
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(100, 100, 300, 260);
    Form->SetColor(0xFFFFFF);
    Panel = new T(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetLeft(0);
    Panel->SetTop(0);
    Panel->SetColor(0xFFFFFF);
    Panel->OnShouldHide = [this](TObject*) { Events.push_back("hide"); };
    // The form is shown and pending events are run before a test starts, so that mouse input and
    // grabs meet a panel already on screen.
    Form->Show();
    PumpDropDown();
  }
  QWidget* Widget() const { return Panel->WidgetOrNull(); }
  // Clicks what is under (X, Y) of the panel, a child control included.
  void Click(int32_t X, int32_t Y)
  {
    // The move comes first so that the hot cell or box is set as it would be with a real mouse
    // before the press.
    QTest::mouseMove(Widget(), QPoint(X, Y));
    // QTest delivers a click to the widget it is given and does not look for a child under the
    // point. The spectrum's picture is such a child, so the target is found here and the point
    // mapped into its coordinates.
    QWidget* Target = Widget()->childAt(X, Y);
    if (!Target)
      Target = Widget();
    QTest::mouseClick(Target, Qt::LeftButton, Qt::NoModifier, Target->mapFrom(Widget(), QPoint(X, Y)));
    PumpDropDown();
  }
};

} // namespace

TEST(ColorCubePanel, CellsFollowTheHoneycomb)
{
  TPanelHost<TRurColorCubePanel> H;
  const TRurColorCubePanel* P = H.Panel;
  EXPECT_EQ(P->Width(), 182);
  EXPECT_EQ(P->Height(), 160);
  struct TCase {
    int32_t Index;
    TPoint Center;
    TColor Color;
  };
  // Cells are numbered from 1 to 127, row by row. Neighbours in a row are 12 apart: cell 7 lies 6
  // * 12 = 72 to the right of cell 1. The next row is 10 lower and shifted by half a cell, so cell
  // 8 is at (49, 30). Numbers 0 and 128 are just outside and give (-1, -1) and clNone.
  const TCase Cases[] = {
      {1, {55, 20}, 0x663300},     {7, {127, 20}, 0x660000},  {8, {49, 30}, 0x666600},  {58, {19, 80}, 0x003300},
      {64, {91, 80}, 0xFFFFFF},    {70, {163, 80}, 0x660066}, {71, {25, 90}, 0x006633}, {121, {55, 140}, 0x003366},
      {127, {127, 140}, 0x2100A5}, {0, {-1, -1}, clNone},     {128, {-1, -1}, clNone},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(P->CubeCellCenter(C.Index), C.Center) << "cell " << C.Index;
    EXPECT_EQ(P->CubeCellColor(C.Index), C.Color) << "cell " << C.Index;
  }
}

TEST(ColorCubePanel, HitTestAtAndBetweenCells)
{
  TPanelHost<TRurColorCubePanel> H;
  struct TCase {
    TPoint At;
    int32_t Cell;
  };
  // A point belongs to a cell when its squared distance from the centre is at most 36. (97, 83) is
  // (6, 3) from both 64 and 65, which makes 45, and (0, 7) from 77 at (97, 90), which makes 49, so
  // no cell has it.
  const TCase Cases[] = {
      {{91, 80}, 64}, // the centre of white
      {{97, 80}, 64}, // exactly 6 to the right
      {{91, 86}, 64}, // exactly 6 below; cell 77 below is 10 away
      {{98, 80}, 65}, // 7 from 64 but 5 from its right neighbour
      {{97, 83}, -1}, // the gap between 64, 65 and 77 below them
      {{0, 0}, -1},   // outside the honeycomb
      {{52, 25}, 1},  // (3, 5) from cell 1: 34 <= 36; cell 8 at (49, 30) also within (3, 5): the lower number wins
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(H.Panel->IndexOfCellAt(C.At.X, C.At.Y), C.Cell) << C.At.X << "," << C.At.Y;
  }

  int32_t Selected = 0;
  H.Panel->OnSelect = [&](TObject*) { ++Selected; };
  // Selecting and hiding are separate: the press looks for a cell, while the release asks to hide
  // whether or not it found one.
  H.Click(97, 83);
  EXPECT_EQ(Selected, 0) << "a press between cells selects nothing";
  EXPECT_EQ(H.Panel->SelectedIndex(), -1);
  EXPECT_EQ(H.Events, std::vector<std::string>{"hide"}) << "a release anywhere asks to hide";

  H.Events.clear();
  // (97, 80) is exactly 6 from the centre of 64, so the edge of a cell counts for the mouse as it
  // does for IndexOfCellAt.
  H.Click(97, 80);
  EXPECT_EQ(Selected, 1);
  EXPECT_EQ(H.Panel->SelectedIndex(), 64);
  EXPECT_EQ(H.Panel->SelectedColor(), TColor(0xFFFFFF));
  EXPECT_EQ(H.Panel->HotIndex(), 64);
  EXPECT_EQ(H.Panel->Hint(), QStringLiteral("Red: 255,  Green: 255,  Blue: 255"));
  EXPECT_EQ(H.Events, std::vector<std::string>{"hide"});

  // Cell 1 holds 0x663300: red is the low byte 0x00, green 0x33 = 51 and blue 0x66 = 102.
  H.Click(55, 20);
  EXPECT_EQ(H.Panel->Hint(), QStringLiteral("Red: 0,  Green: 51,  Blue: 102")) << "low byte is red";
  // Leaving the cells clears the hint but not HotIndex, so code that reads HotIndex must not take
  // it as proof that the mouse is over that cell.
  QTest::mouseMove(H.Widget(), QPoint(2, 2));
  PumpDropDown();
  EXPECT_EQ(H.Panel->Hint(), QString()) << "over no cell the hint empties";
  EXPECT_EQ(H.Panel->HotIndex(), 1) << "the hot cell stays";
}

TEST(ColorCubePanel, SelectionByColour)
{
  TPanelHost<TRurColorCubePanel> H;
  struct TCase {
    TColor Color;
    int32_t Index;
    int32_t Expected;
  };
  // A valid index is taken as given, even if the cell's colour differs: 0x123456 with index 5
  // selects cell 5. With -1 or 128 the cell is looked up by colour, and red is found at 118. In
  // each row SelectedColor() is the colour passed in, not the cell's.
  const TCase Cases[] = {
      {0x123456, -1, -1},                                          // no cell has it; the colour is kept
      {0xFFFFFF, -1, 64},   {0x0000FF, -1, 118}, {0x123456, 5, 5}, // an explicit cell wins over the colour
      {0x0000FF, 128, 118}, // an index outside the cells falls back to the colour
  };
  for (const TCase& C : Cases) {
    H.Panel->SetSelectedIndexAndColor(C.Color, C.Index);
    EXPECT_EQ(H.Panel->SelectedIndex(), C.Expected) << std::hex << C.Color;
    EXPECT_EQ(H.Panel->SelectedColor(), C.Color);
  }
  H.Panel->SetSelectedColor(0xFFFFFF);
  EXPECT_EQ(H.Panel->SelectedIndex(), 64);

  // Cell 64 takes the new colour, while 200 is no cell and the call must do nothing. Initialize
  // then puts the built-in colours back, so changes made to cells before it are lost.
  H.Panel->SetCubeCellColor(64, 0x010203);
  H.Panel->SetCubeCellColor(200, 0x010203);
  EXPECT_EQ(H.Panel->CubeCellColor(64), TColor(0x010203));
  H.Panel->Initialize();
  EXPECT_EQ(H.Panel->CubeCellColor(64), TColor(0xFFFFFF)) << "Initialize restores the table";
}

TEST(ColorCubePanel, Golden)
{
  TPanelHost<TRurColorCubePanel> H;
  // White selects cell 64 and the mouse at (55, 20) makes cell 1 hot, so both kinds of frame are
  // in one image.
  H.Panel->SetSelectedColor(0xFFFFFF);
  QTest::mouseMove(H.Widget(), QPoint(55, 20));
  PumpDropDown();
  const QImage Image = GrabWidget(H.Widget());
  // (103, 80) is the centre of cell 65, 12 to the right of 64. The two frame points lie 5 left of
  // their centres: 91 - 5 = 86 and 55 - 5 = 50.
  EXPECT_EQ(PixelOf(Image, 103, 80), TColor(0xFFCCFF)) << "cell 65's fill";
  EXPECT_EQ(PixelOf(Image, 86, 80), TColor(0x000000)) << "the selected cell's black frame";
  EXPECT_EQ(PixelOf(Image, 50, 20), TColor(0x0000FF)) << "the hot cell's red frame";
  EXPECT_GOLDEN(Image, QStringLiteral("color_cube_panel"), 40, 60);
}

TEST(ColorSpectrumPanel, PictureArrangement)
{
  const auto B = CreateSpectrumBitmap();
  ASSERT_EQ(B->Width(), 128);
  ASSERT_EQ(B->Height(), 128);
  struct TCase {
    int32_t X, Y;
    TColor Expected;
  };
  // Hue at mid-height, white at the top, black at the bottom.
  const TCase Cases[] = {
      {0, 64, 0x0000FF},  {43, 64, 0x00FF00},  {64, 64, 0xFFFF00}, {85, 64, 0xFF0000},
      {21, 64, 0x00FFFF}, {107, 64, 0xFF00FF}, {30, 0, 0xFFFFFF},  {90, 0, 0xFFFFFF},
  };
  // Each byte may be off by 12, because a whole column seldom falls on a pure hue: column 43 is a
  // little past green. The bytes are cast to int so that the difference can be negative before
  // abs.
  const auto Near = [](TColor A, TColor E) {
    for (int Shift = 0; Shift < 24; Shift += 8)
      if (std::abs(static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((E >> Shift) & 0xFF)) > 12)
        return false;
    return true;
  };
  const QImage* Image = B->ImageData();
  const auto At = [&](int32_t X, int32_t Y) { return PixelOf(*Image, X, Y); };
  for (const TCase& C : Cases) {
    EXPECT_TRUE(Near(At(C.X, C.Y), C.Expected)) << C.X << "," << C.Y << ": " << std::hex << At(C.X, C.Y);
  }
  // The last row is 127, one short of the full height, so it is compared with the same tolerance
  // and not as exact black.
  EXPECT_TRUE(Near(At(50, 127), 0x000000)) << std::hex << At(50, 127);
}

TEST(ColorSpectrumPanel, LayoutPickAndGolden)
{
  TPanelHost<TRurColorSpectrumPanel> H;
  TRurColorSpectrumPanel* P = H.Panel;
  EXPECT_EQ(P->Width(), 150);
  EXPECT_EQ(P->Height(), 174);
  // The picture's 128 by 128 pixels start at (11, 10). Both sample boxes are 63 by 20 with 4
  // between them, the selected one on the left and the hot one on the right.
  EXPECT_EQ(P->SpectrumImage()->BoundsRect(), (TRect{11, 10, 139, 138}));
  EXPECT_EQ(P->SelectedRect(), (TRect{10, 146, 73, 166}));
  EXPECT_EQ(P->HotRect(), (TRect{77, 146, 140, 166}));
  EXPECT_EQ(P->SelectedColor(), TColor(0xFFFFFF));
  EXPECT_EQ(P->HotColor(), clNone);
  EXPECT_EQ(P->SpectrumImage()->Cursor(), TRurColorSpectrumPanel::crSpectrumPointer);

  std::vector<std::string>& Events = H.Events;
  P->OnSelect = [&](TObject*) { Events.push_back("select"); };
  // Mid-height of the green column.
  QTest::mouseMove(H.Widget(), QPoint(11 + 43, 10 + 64));
  PumpDropDown();
  // Over pure green the red byte is exactly 0, while the green byte may fall a little short of
  // 255.
  const TColor Hot = P->HotColor();
  EXPECT_EQ(Hot & 0xFF, 0u) << std::hex << Hot;
  EXPECT_GT((Hot >> 8) & 0xFF, 0xF0u) << std::hex << Hot;
  // The click lands on the pixel the mouse was already over, so the selected colour must equal the
  // hot one. The press selects and the release asks to hide, in that order.
  H.Click(11 + 43, 10 + 64);
  EXPECT_EQ(P->SelectedColor(), Hot);
  EXPECT_EQ(Events, (std::vector<std::string>{"select", "hide"}));

  Events.clear();
  // (5, 160) is left of the sample boxes, which begin at x = 10, and well below the picture.
  H.Click(5, 160);
  EXPECT_EQ(Events, std::vector<std::string>{"hide"}) << "a release on the panel only asks to hide";
  EXPECT_EQ(P->SelectedColor(), Hot);

  // The selected sample is red while the mouse rests on blue, so the two boxes cannot be mistaken
  // for each other in the image.
  P->SetSelectedColor(0x0000FF);
  QTest::mouseMove(H.Widget(), QPoint(11 + 85, 10 + 64));
  PumpDropDown();
  const QImage Image = GrabWidget(H.Widget());
  EXPECT_EQ(PixelOf(Image, 40, 156), TColor(0x0000FF)) << "the selected sample";
  // The frame lies outside SelectedRect: the box starts at (10, 146), so (9, 145) is the frame's
  // corner.
  EXPECT_EQ(PixelOf(Image, 9, 145), TColor(0x808080)) << "the sample's grey frame";
  EXPECT_GOLDEN(Image, QStringLiteral("color_spectrum_panel"), 40, 200);
}

// A drag that leaves the picture, the button held, picks the panel's own
// pixel under the mouse: the white frame one pixel round the picture, the
// grey frame round that, and the panel's colour beyond. The press is on
// the blue of the picture, which none of them is.
TEST(ColorSpectrumPanel, ADragOffThePicturePicksThePanelsPixel)
{
  struct TCase {
    const char* Name;
    QPoint At; // picture coordinates
    TColor Expected;
  };
  // A colour that neither the frames nor the pressed pixel has, so a hit on the bare panel can be
  // told from the others.
  constexpr TColor PanelColor = 0x204060;
  // The picture covers 0 to 127, so -1 and 128 are the white frame and -2 and 129 the grey one.
  // Row 133 is 143 on the panel, clear of the grey frame above and of the sample frames that begin
  // at 145.
  const TCase Cases[] = {
      {"left of the frames", {-5, 64}, PanelColor},
      {"on the white frame, left", {-1, 64}, 0xFFFFFF},
      {"on the grey frame, left", {-2, 64}, 0x808080},
      {"on the white frame, below", {64, 128}, 0xFFFFFF},
      {"on the grey frame, below", {64, 129}, 0x808080},
      {"between the frames and the sample boxes", {64, 133}, PanelColor},
  };
  TPanelHost<TRurColorSpectrumPanel> H;
  TRurColorSpectrumPanel* P = H.Panel;
  P->SetColor(PanelColor);
  PumpDropDown();
  QWidget* Picture = P->SpectrumImage()->WidgetOrNull();
  ASSERT_NE(Picture, nullptr);
  const QPoint Blue(85, 64);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QTest::mouseMove(Picture, Blue);
    QTest::mousePress(Picture, Qt::LeftButton, Qt::NoModifier, Blue);
    PumpDropDown();
    // The hot colour must differ from the expected one before the drag; otherwise a move that did
    // nothing would pass.
    ASSERT_NE(P->HotColor(), C.Expected) << std::hex << P->HotColor();
    // The event is built by hand with the left button held and sent straight to the picture,
    // although the point lies outside it, which is how a drag goes on reaching the control it
    // began on.
    QMouseEvent Drag(QEvent::MouseMove, QPointF(C.At), Picture->mapToGlobal(QPointF(C.At)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Picture, &Drag);
    PumpDropDown();
    EXPECT_EQ(P->HotColor(), C.Expected) << std::hex << P->HotColor();
    // Ending the drag here lets the next row start with a fresh press on blue.
    QTest::mouseRelease(Picture, Qt::LeftButton, Qt::NoModifier, C.At);
    PumpDropDown();
  }
}

TEST(ColorSelector, DefaultPaletteLayout)
{
  TPanelHost<TCustomColorSelector> H;
  TCustomColorSelector* S = H.Panel;
  // With no boxes the size does not come from the layout: a fixed 100 by 50 stands in.
  S->UpdateRectAndSize();
  EXPECT_EQ(S->Width(), 100) << "no boxes";
  EXPECT_EQ(S->Height(), 50);
  S->CreateDefaultColors();
  ASSERT_EQ(S->Items()->Count(), 60);
  EXPECT_EQ(S->Width(), 165);
  EXPECT_EQ(S->Height(), 84);
  // Boxes are 12 high and start at 4. The first row stands alone with a gap of 4 below it, so the
  // next begins at 4 + 12 + 4 = 20; the shade rows touch and follow every 12. The last ends at 80,
  // and a margin of 4 makes the height 84.
  const int32_t RowTops[] = {4, 20, 32, 44, 56, 68};
  for (int32_t Row = 0; Row < 6; ++Row) {
    EXPECT_EQ(S->GetItemRect(Row * 10).Top, RowTops[Row]) << "row " << Row;
  }
  // Columns are 16 apart, so box 9 starts at 4 + 9 * 16 = 148 and ends at 160. Index 60 is one
  // beyond the boxes and gives a rectangle of -1.
  EXPECT_EQ(S->GetItemRect(9), (TRect{148, 4, 160, 16}));
  EXPECT_EQ(S->GetItemRect(60), (TRect{-1, -1, -1, -1}));
  // Box 13 is in the first shade row and box 59 in the last, so they form the top and bottom ends
  // of their strips.
  EXPECT_EQ(S->Items()->Items(13)->ColorBoxPos(), ipTop);
  EXPECT_EQ(S->Items()->Items(59)->ColorBoxPos(), ipBottom);
  EXPECT_EQ(S->ItemAtPos(150, 6), 9);
  EXPECT_EQ(S->ItemAtPos(162, 6), -1) << "between boxes";

  // Five columns split the stand-alone row in two, each followed by the gap;
  // the shade rows split without one.
  S->SetColumns(5);
  // The ten stand-alone boxes now fill two rows, at 4 and 20, and the shades start at 36. Ten
  // shade rows of 12 end at 156, and the margin makes 160.
  const int32_t FiveTops[] = {4, 20, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144};
  for (int32_t Row = 0; Row < 12; ++Row) {
    EXPECT_EQ(S->GetItemRect(Row * 5).Top, FiveTops[Row]) << "row " << Row;
  }
  EXPECT_EQ(S->Height(), 160);
  EXPECT_EQ(S->Width(), 4 + 4 * 16 + 12 + 4 + 1);
}

TEST(ColorSelector, SteppingAndKeys)
{
  struct TCase {
    const char* Name;
    int32_t Start;
    uint16_t Key;
    bool EditorEnabled, DroppedDown;
    int32_t Expected;
  };
  // Open, Up and Down move by a row of ten and stay put if that leaves the boxes, except that Down
  // from none goes to the first. Closed, they step by one. Left and Right are left to a typing
  // editor while the window is closed, since they move its caret.
  const TCase Cases[] = {
      {"up from 3, open: 3 - 10 is below 0", 3, VK_UP, false, true, 3},
      {"up from 13, open", 13, VK_UP, false, true, 3},
      {"down from 55, open: beyond the boxes", 55, VK_DOWN, false, true, 55},
      {"down from none, open", -1, VK_DOWN, false, true, 0},
      {"down from 4, open", 4, VK_DOWN, false, true, 14},
      {"down from 4, closed", 4, VK_DOWN, false, false, 5},
      {"up from 4, closed", 4, VK_UP, false, false, 3},
      {"left with a typing editor, closed", 4, VK_LEFT, true, false, 4},
      {"left with a typing editor, open", 4, VK_LEFT, true, true, 3},
      {"right without an editor, closed", 4, VK_RIGHT, false, false, 5},
      {"home", 30, VK_HOME, false, true, 0},
      {"page up", 30, VK_PRIOR, false, false, 0},
      {"end", 3, VK_END, false, true, 59},
      {"page down", 3, VK_NEXT, false, false, 59},
      {"a key outside 33 to 40", 3, VK_RETURN, false, true, 3},
      {"right from the last", 59, VK_RIGHT, false, true, 59},
  };
  for (const TCase& C : Cases) {
    // A new panel for every row, so that no selection carries over from the one before.
    TPanelHost<TCustomColorSelector> H;
    H.Panel->CreateDefaultColors();
    H.Panel->SetItemIndex(C.Start);
    H.Panel->HandleKey(C.Key, C.EditorEnabled, C.DroppedDown);
    EXPECT_EQ(H.Panel->ItemIndex(), C.Expected) << C.Name;
  }

  {
    // Five columns: Up and Down move by five.
    TPanelHost<TCustomColorSelector> Five;
    Five.Panel->CreateDefaultColors();
    Five.Panel->SetColumns(5);
    Five.Panel->SetItemIndex(3);
    // 3 + 5 = 8, then 8 - 5 = 3; the second Up would give -2 and is refused.
    Five.Panel->HandleKey(VK_DOWN, false, true);
    EXPECT_EQ(Five.Panel->ItemIndex(), 8);
    Five.Panel->HandleKey(VK_UP, false, true);
    Five.Panel->HandleKey(VK_UP, false, true);
    EXPECT_EQ(Five.Panel->ItemIndex(), 3) << "3 - 5 is below 0";
  }

  TPanelHost<TCustomColorSelector> H;
  TCustomColorSelector* S = H.Panel;
  S->CreateDefaultColors();
  // None is the state before the first box: stepping back from it stays there, stepping on gives
  // 0. The hot box follows the same rule but is kept apart from the selection, which stays at 0
  // while the hot box moves to 1.
  S->SelectPrevious();
  EXPECT_EQ(S->ItemIndex(), -1) << "previous from none does nothing";
  S->SelectNext();
  EXPECT_EQ(S->ItemIndex(), 0) << "next from none selects the first";
  S->HotPrevious();
  EXPECT_EQ(S->ItemHot(), -1);
  S->HotNext();
  S->HotNext();
  EXPECT_EQ(S->ItemHot(), 1);
  S->SetEnabled(false);
  S->HandleKey(VK_END, false, true);
  EXPECT_EQ(S->ItemIndex(), 0) << "a disabled panel ignores keys";
}

TEST(ColorSelector, SelectionByColourAndMouse)
{
  TPanelHost<TCustomColorSelector> H;
  TCustomColorSelector* S = H.Panel;
  S->CreateDefaultColors();
  int32_t Raised = 0;
  // The counter separates changes that are announced from silent ones; at the end it has to
  // account for the palette colour and the mouse click.
  S->OnItemSelect = [&](TObject*) { ++Raised; };

  S->SetSelectedColor(0x4D50C0);
  EXPECT_EQ(S->ItemIndex(), 5);
  EXPECT_EQ(Raised, 1) << "a palette colour raises the selection";
  S->SetSelectedColor(0x123456);
  EXPECT_EQ(S->ItemIndex(), -1);
  EXPECT_EQ(S->SelectedColor(), TColor(0x123456));
  EXPECT_EQ(Raised, 1) << "a colour no box has clears the selection silently";
  S->SetSelectedColor(0x123456);
  EXPECT_EQ(Raised, 1);

  S->SetItemIndex(60);
  EXPECT_EQ(S->ItemIndex(), -1) << "an index beyond the boxes is ignored";
  // Being disabled is checked on the way in: the index does not change, here by code and below by
  // the mouse.
  S->Items()->Items(7)->SetEnabled(false);
  S->SetItemIndex(7);
  EXPECT_EQ(S->ItemIndex(), -1) << "a disabled box cannot be selected";

  // The mouse: moving marks the hot box, releasing over it selects it.
  const TRect R = S->GetItemRect(12);
  QTest::mouseMove(H.Widget(), QPoint(R.Left + 3, R.Top + 3));
  PumpDropDown();
  EXPECT_EQ(S->ItemHot(), 12);
  const TRect D = S->GetItemRect(7);
  // Box 12 was hot just before, so -1 shows that moving onto a disabled box clears the hot box and
  // does not leave the old one marked.
  QTest::mouseMove(H.Widget(), QPoint(D.Left + 3, D.Top + 3));
  PumpDropDown();
  EXPECT_EQ(S->ItemHot(), -1) << "a disabled box is never hot";
  H.Click(R.Left + 3, R.Top + 3);
  EXPECT_EQ(S->ItemIndex(), 12);
  EXPECT_EQ(S->SelectedColor(), TColor(0xC3D9DD));
  // One from the colour at the start and one from this click; the refused indexes 60 and 7 raised
  // nothing.
  EXPECT_EQ(Raised, 2);
  H.Click(D.Left + 3, D.Top + 3);
  EXPECT_EQ(S->ItemIndex(), 12) << "releasing over a disabled box selects nothing";
}

TEST(ColorSelector, AppearanceStylesAndGolden)
{
  TColorBoxAppearance A;
  A.SetBorderColor(0x010101);
  TColorBoxAppearance B;
  B.Assign(&A);
  EXPECT_EQ(B.BorderColor(), TColor(0x010101));

  TPanelHost<TCustomColorSelector> H;
  TCustomColorSelector* S = H.Panel;
  // The border is given a colour of its own first, to show that scCustom leaves it alone while
  // scWindows7 overwrites it. Colours set by hand must therefore come after a preset style.
  S->ColorBoxAppearance()->SetBorderColor(0x010101);
  S->SetItemColorStyle(scCustom);
  EXPECT_EQ(S->ColorBoxAppearance()->BorderColor(), TColor(0x010101)) << "the custom style keeps the colours";
  S->SetItemColorStyle(scWindows7);
  EXPECT_EQ(S->ColorBoxAppearance()->BorderColor(), TColor(0xC5C5C5));
  EXPECT_EQ(S->ColorBoxAppearance()->OuterBorderColorSelected(), TColor(0x0000FF));

  S->CreateDefaultColors();
  // One box selected and another hot, so the image holds both states next to plain boxes.
  S->SetItemIndex(13);
  S->SetItemHot(4);
  PumpDropDown();
  const QImage Image = GrabWidget(H.Widget());
  const TRect Sel = S->GetItemRect(13);
  // The selected box has two frames, the outer on its left edge and the inner one pixel further
  // in. Five pixels down is well inside the box's height of 12, away from the corners.
  EXPECT_EQ(PixelOf(Image, Sel.Left, Sel.Top + 5), TColor(0x0000FF)) << "selected outer frame";
  EXPECT_EQ(PixelOf(Image, Sel.Left + 1, Sel.Top + 5), TColor(0x94E2FF)) << "selected inner frame";
  // Box 23 is directly below the selected 13 in the same strip, and its side must keep the plain
  // border colour.
  const TRect Plain = S->GetItemRect(23);
  EXPECT_EQ(PixelOf(Image, Plain.Left, Plain.Top + 5), TColor(0xC5C5C5)) << "strip side";
  EXPECT_EQ(PixelOf(Image, Plain.Left + 5, Plain.Top + 5), TColor(0xE2B38D)) << "box fill";
  EXPECT_GOLDEN(Image, QStringLiteral("color_selector_panel"), 40, 60);
}

// A box's place in its shade strip is part of what a palette file keeps.
TEST(ColorSelector, BoxesPublishTheirColourAndPlace)
{
  TPanelHost<TCustomColorSelector> H;
  H.Panel->CreateDefaultColors();
  // Box 13 is the top of its strip, so its place differs from the default. A property that equals
  // its default would not be written, and the strip would lose its shape on loading.
  TColorBoxItem* Box = H.Panel->Items()->Items(13);
  for (const char* Name : {"Color", "ColorBoxPos"}) {
    const TPropInfo* P = GetPropInfo(Box, QString::fromLatin1(Name));
    ASSERT_NE(P, nullptr) << Name;
    EXPECT_FALSE(IsDefaultPropValue(Box, P)) << Name << " is written";
  }
  EXPECT_EQ(GetEnumProp(Box, GetPropInfo(Box, QStringLiteral("ColorBoxPos"))), QStringLiteral("ipTop"));
}
