// The colour picker drop-down: its value and texts, the named list, the
// palette, cube and spectrum it drops down, choosing and cancelling with
// the mouse and the keyboard, the wheel, the incremental search and how the
// closed control and the colour list look.
#include "PickerHost.h"

#include "grid/dropdown/RurColorPickerDropDown.h"

#include "platform/ManualClock.h"
#include "platform/Timer.h"
#include "platform/WebColors.h"
#include "platform/tests/GoldenImage.h"

#include <vector>

namespace {

// A drop-down filled with the default colours and set to one selection style. It writes the events
// it raises into Events in order, so a test can compare the whole sequence and not just the state
// at the end.
struct TColorHost : TPickerHost<TRurColorPickerDropDown> {
  std::vector<std::string> Events;
  explicit TColorHost(TColorSelectionStyle Style = csList)
  {
    Edit->AddDefaultColors();
    // AddDefaultColors fills Colors() but not the drop-down list; closing the update bracket
    // copies them over. Without this empty pair the list would stay at 0 items.
    Edit->BeginUpdate();
    Edit->EndUpdate();
    // The style is set before the handlers go on, so nothing the set-up raises lands in Events.
    Edit->SetColorSelectionStyle(Style);
    // The index is read at the moment of the event, so a value that stands just briefly is
    // recorded too, such as the 15 that comes before the -1 when white is taken from the cube.
    Edit->OnSelect = [this](TObject*) { Events.push_back("select " + std::to_string(Edit->ItemIndex())); };
    Edit->OnDropUp = [this](TObject*, bool Cancel) { Events.push_back(Cancel ? "cancel" : "close"); };
  }
  // The base closes an open window after the events are gone.
  ~TColorHost()
  {
    Edit->OnSelect = nullptr;
    Edit->OnDropUp = nullptr;
  }
  // Both handlers capture this, so those of a copy would go on writing into the Events of the
  // original.
  TColorHost(const TColorHost&) = delete;
  TColorHost& operator=(const TColorHost&) = delete;
};

} // namespace

TEST(ColorPickerDropDown, DefaultsAndIndex)
{
  TColorHost H;
  TRurColorPickerDropDown* E = H.Edit;
  EXPECT_FALSE(E->EditorEnabled());
  EXPECT_EQ(E->DropDownHeight(), 200);
  EXPECT_EQ(E->SelectedColor(), clNone);
  ASSERT_EQ(E->Colors()->Count(), 16);
  EXPECT_EQ(E->Colors()->Items(9)->Caption(), QStringLiteral("Red"));

  // TColor keeps red in its low byte, so 0x0000FF is red and finds the list colour at index 9.
  E->SetSelectedColor(0x0000FF);
  EXPECT_EQ(E->ItemIndex(), 9);
  EXPECT_EQ(E->SelectedColorText(), QStringLiteral("Red"));
  E->SetSelectedColor(0x123456);
  EXPECT_EQ(E->ItemIndex(), 9) << "a colour no list colour has keeps the index";
  EXPECT_EQ(E->SelectedColor(), TColor(0x123456));
  // but not the name of the colour there.
  EXPECT_EQ(E->SelectedColorText().toStdString(), "");
  // HTML notation puts red first, the reverse of TColor: 0x123456 has red 0x56, green 0x34 and
  // blue 0x12, which gives #563412.
  E->SetColorValueText(cvtHTML);
  EXPECT_EQ(E->SelectedColorText().toStdString(), "#563412");
  // Now index and colour agree again, and the caption of the list colour wins over the HTML
  // notation still in force.
  E->SetSelectedColor(0x0000FF);
  EXPECT_EQ(E->SelectedColorText().toStdString(), "Red");
  E->SetColorValueText(cvtNone);
  E->SetSelectedColor(0x123456);

  H.Events.clear();
  // The colours have indexes 0 to 15, so 16 is the first one out of range: no event, no change.
  // The -1 below is a valid request for no list colour and does raise OnSelect.
  E->SetItemIndex(16);
  EXPECT_TRUE(H.Events.empty()) << "an index beyond the colours does nothing";
  E->SetItemIndex(-1);
  EXPECT_EQ(E->SelectedColor(), TColor(0x123456)) << "-1 keeps the colour";
  EXPECT_EQ(H.Events, std::vector<std::string>{"select -1"});
  E->SetSelectedColor(clBtnFace);
  EXPECT_EQ(E->SelectedColor(), ColorToRGB(clBtnFace)) << "system colours are stored as RGB";
  // Red first brings the index from -1 to 9, a known place for the next check. The low three bytes
  // of clNone are FFFFFF, so a comparison of those bytes alone would land on White at 15.
  E->SetSelectedColor(0x0000FF);
  E->SetSelectedColor(clNone);
  EXPECT_EQ(E->SelectedColor(), clNone) << "no colour is no system colour: it is kept";
  EXPECT_EQ(E->ItemIndex(), 9) << "no list colour is no colour; white is not chosen";
}

TEST(ColorPickerDropDown, ColourTextPerNotation)
{
  struct TCase {
    TColor Color;
    TColorValueText Notation;
    const char* Text;
  };
  // Hex shows the TColor value as it stands, HTML swaps it to red first, and RGB gives the bytes
  // in decimal: 0x123456 is red 0x56 = 86, green 0x34 = 52, blue 0x12 = 18. A colour without a web
  // name falls back to the HTML form.
  const TCase Cases[] = {
      {0x0000FF, cvtNone, ""},
      {0x0000FF, cvtHex, "0000FF"},
      {0x0000FF, cvtHTML, "#FF0000"},
      {0x0000FF, cvtRGB, "Red:255,Green:0,Blue:0"},
      {0x0000FF, cvtWebName, "clWebRed"},
      {0x123456, cvtWebName, "#563412"},
      {0x123456, cvtHex, "123456"},
      {0x123456, cvtRGB, "Red:86,Green:52,Blue:18"},
      {0x00FFFF, cvtWebName, "clWebYellow"},
      {0xFFFF00, cvtWebName, "clWebCyan"}, // aqua shares cyan's value
      {0x4F4F2F, cvtWebName, "clWebDarkSlategray"},
      {0xD3D3D3, cvtWebName, "clWebLightgrey"},
      {0x0000FF, cvtWebName, "clWebRed"},
      {0x000001, cvtHex, "000001"},
      // No colour is stored as it is, not as the white of its low bytes.
      {clNone, cvtHex, "1FFFFFFF"},
  };
  TColorHost H(csColorCube);
  for (const TCase& C : Cases) {
    H.Edit->SetSelectedColor(C.Color);
    // Setting red also finds list index 9, even in the cube style, and the text would then be the
    // caption "Red". Index -1 drops the caption but keeps the colour, which leaves the text to the
    // notation.
    H.Edit->SetItemIndex(-1);
    H.Edit->SetColorValueText(C.Notation);
    EXPECT_EQ(H.Edit->SelectedColorText(), QString::fromLatin1(C.Text)) << std::hex << C.Color << " " << C.Notation;
  }
  EXPECT_EQ(WebColorCount(), 138);
  // The last row left the notation at cvtHex, so seeing "White" here means the caption wins over
  // it.
  H.Edit->SetColorSelectionStyle(csList);
  H.Edit->SetItemIndex(15);
  EXPECT_EQ(H.Edit->SelectedColorText(), QStringLiteral("White")) << "a list colour shows its caption";
}

TEST(ColorPickerDropDown, UpdateBracketsCopyTheColoursOnce)
{
  // The plain host is used because TColorHost has already been through an update bracket and its
  // list would start full.
  TPickerHost<TRurColorPickerDropDown> H;
  TRurColorPickerDropDown* E = H.Edit;
  ASSERT_NE(E->ItemSelector(), nullptr);
  E->AddDefaultColors();
  EXPECT_EQ(E->ItemSelector()->Items()->Count(), 0) << "AddDefaultColors does not reach the list";
  // Brackets nest: after two BeginUpdate calls the first EndUpdate still leaves one open and
  // copies nothing, and the second closes the outermost and copies the 16 colours.
  E->BeginUpdate();
  E->BeginUpdate();
  E->EndUpdate();
  EXPECT_EQ(E->ItemSelector()->Items()->Count(), 0);
  E->EndUpdate();
  EXPECT_EQ(E->ItemSelector()->Items()->Count(), 16);
  EXPECT_EQ(E->ItemSelector()->Items()->Items(9)->Color(), TColor(0x0000FF));
  // The list holds copies, so a new caption in Colors() does not show there by itself. Renaming
  // item 0 makes an unwanted second copy visible: the list would then read "Ink" instead of
  // "Black".
  E->Colors()->Items(0)->SetCaption(QStringLiteral("Ink"));
  E->EndUpdate();
  EXPECT_EQ(E->ItemSelector()->Items()->Items(0)->Caption(), QStringLiteral("Black"))
      << "a further EndUpdate does nothing";
}

TEST(ColorPickerDropDown, KeyboardOnlyUse)
{
  struct TCase {
    const char* Name;
    TColorSelectionStyle Style;
    TColor Start;
    std::vector<Qt::Key> Keys;
    int32_t ItemIndex;
    TColor Color;
    bool Open;
    std::vector<std::string> Events;
  };
  // In the list a move raises one event, and Return or Escape raises another after the window has
  // closed. A palette move onto a colour the list also has raises two: the match, then -1, because
  // a palette choice leaves no list index. From white, Right goes to black, hence "select 0" and
  // "select -1"; Escape brings white back as "select 15" and "select -1". For 0x123456 neither
  // palette nor list has a match, so Escape gives "cancel" alone.
  const TCase Cases[] = {
      {"list: F4, two down, Return",
       csList,
       0x0000FF,
       {Qt::Key_F4, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
       11,
       0x00FFFF,
       false,
       {"select 10", "select 11", "close", "select 11"}},
      {"list: moving then Escape restores",
       csList,
       0x0000FF,
       {Qt::Key_F4, Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape},
       9,
       0x0000FF,
       false,
       {"select 10", "select 11", "cancel", "select 9"}},
      {"list: End and Home while open",
       csList,
       0x0000FF,
       {Qt::Key_F4, Qt::Key_End, Qt::Key_Home},
       0,
       0x000000,
       true,
       {"select 15", "select 0"}},
      {"list closed: Down and Up step",
       csList,
       0x0000FF,
       {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
       10,
       0x00FF00,
       false,
       {"select 10", "select 11", "select 10"}},
      {"list closed: End", csList, 0x0000FF, {Qt::Key_End}, 15, 0xFFFFFF, false, {"select 15"}},
      {"palette: F4, Down, Right, Return",
       csDiscrete,
       0xFFFFFF,
       {Qt::Key_F4, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return},
       -1,
       0x7F7F7F,
       false,
       {"select -1", "select -1", "close", "select -1"}},
      {"palette: moving then Escape restores",
       csDiscrete,
       0xFFFFFF,
       {Qt::Key_F4, Qt::Key_Right, Qt::Key_Escape},
       -1,
       0xFFFFFF,
       false,
       {"select 0", "select -1", "cancel", "select 15", "select -1"}},
      {"palette: Escape restores a colour it has no box for",
       csDiscrete,
       0x123456,
       {Qt::Key_F4, Qt::Key_Home, Qt::Key_Escape},
       -1,
       0x123456,
       false,
       {"select 15", "select -1", "cancel"}},
      {"cube: F4 and Escape", csColorCube, 0x0000FF, {Qt::Key_F4, Qt::Key_Escape}, 9, 0x0000FF, false, {"cancel"}},
  };
  for (const TCase& C : Cases) {
    TColorHost H(C.Style);
    H.Edit->SetSelectedColor(C.Start);
    // What the start colour raised is dropped, so the expected events are those of the keys alone.
    H.Events.clear();
    for (const Qt::Key K : C.Keys)
      H.Key(K);
    EXPECT_EQ(H.Edit->ItemIndex(), C.ItemIndex) << C.Name;
    EXPECT_EQ(H.Edit->SelectedColor(), C.Color) << C.Name;
    EXPECT_EQ(H.Open(), C.Open) << C.Name;
    EXPECT_EQ(H.Events, C.Events) << C.Name;
  }
}

TEST(ColorPickerDropDown, IncrementalSearchWithTheListClosed)
{
  // The search text expires by a timer. With the manual clock no time passes between the keys, so
  // the three letters count as one search however slowly the test runs.
  TManualClock Clock;
  TColorHost H;
  H.Type(QStringLiteral("b"));
  EXPECT_EQ(H.Edit->ItemIndex(), 0) << "Black";
  // A search looks from the colour after the current one. Black begins with BL as well, but it is
  // the current colour, so the search moves on to Blue at 12.
  H.Type(QStringLiteral("l"));
  EXPECT_EQ(H.Edit->ItemIndex(), 12) << "BL: the next colour after Black that begins so, Blue";
  H.Type(QStringLiteral("u"));
  EXPECT_EQ(H.Edit->ItemIndex(), 12) << "BLU: still Blue";
  EXPECT_EQ(H.Edit->CurSearch(), QStringLiteral("BLU"));
  // 499 ms is the last moment the text must still be there; the next millisecond makes 500 and
  // clears it.
  Clock.Advance(499);
  EXPECT_EQ(H.Edit->CurSearch(), QStringLiteral("BLU"));
  Clock.Advance(1);
  EXPECT_TRUE(H.Edit->CurSearch().isEmpty()) << "half a second after the search began it clears";
  // Had the old text stayed, this would search for BLUR. Now R alone is looked for from 12 on,
  // past the end at 15 and round to Red at 9.
  H.Type(QStringLiteral("r"));
  EXPECT_EQ(H.Edit->ItemIndex(), 9) << "the next colour from Blue beginning with R wraps to Red";
  EXPECT_EQ(H.Edit->SelectedColor(), TColor(0x0000FF));
}

TEST(ColorPickerDropDown, WheelStepsClosedAndMovesTheHotItemOpen)
{
  TColorHost H;
  H.Edit->SetItemIndex(3);
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->ItemIndex(), 4) << "closed, the wheel steps from the current colour";
  H.Edit->HandleMouseWheelUp();
  H.Edit->HandleMouseWheelUp();
  EXPECT_EQ(H.Edit->ItemIndex(), 2);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  // The hot item starts at none, not at the chosen 2, so two steps reach 0 and then 1. ItemIndex
  // stays at 2 until Return commits the hot item.
  H.Edit->HandleMouseWheelDown();
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->ItemSelector()->GetItemHot(), 1) << "open, the wheel moves the hot item";
  EXPECT_EQ(H.Edit->ItemIndex(), 2);
  H.Key(Qt::Key_Return);
  EXPECT_EQ(H.Edit->ItemIndex(), 1) << "Return takes the hot item";
  EXPECT_FALSE(H.Open());
  H.Edit->SetReadOnly(true);
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->ItemIndex(), 1) << "read-only ignores the wheel";
}

TEST(ColorPickerDropDown, ClosedPaletteStepsFromTheCurrentColour)
{
  TColorHost H(csDiscrete);
  H.Edit->SetSelectedColor(0x000000); // box 1 of the palette
  // The step has to start from the control's own colour: black is box 1, so one step down gives
  // box 2. No list colour has that value, hence the index -1.
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->SelectedColor(), TColor(0xE1ECEE)) << "box 2, not the palette's stale first box";
  EXPECT_EQ(H.Edit->ItemIndex(), -1);
  H.Edit->SetSelectedColor(0x7D491F); // box 3
  H.Key(Qt::Key_Left);
  EXPECT_EQ(H.Edit->SelectedColor(), TColor(0xE1ECEE)) << "Left with the window closed steps back one box";
  // From box 2 the next box is 3. The same key with the window open would move a whole row, to box
  // 12.
  H.Key(Qt::Key_Down);
  EXPECT_EQ(H.Edit->SelectedColor(), TColor(0x7D491F)) << "closed, Down is the next box, not the next row";
  EXPECT_FALSE(H.Open());
}

TEST(ColorPickerDropDown, ClosedSearchGoesOnFromTheCurrentColour)
{
  TColorHost H;
  H.Edit->SetItemIndex(0); // Black, set without the list
  H.Type(QStringLiteral("b"));
  EXPECT_EQ(H.Edit->ItemIndex(), 12) << "the next B after Black is Blue";
  // The list is left on Green by a drop-down; then no list colour is
  // chosen (a colour from the cube, say): the search starts at the top.
  H.Key(Qt::Key_F4);
  // Home and two Downs walk 0, 1, 2, and Return leaves both the control and the list on Green.
  H.Key(Qt::Key_Home);
  H.Key(Qt::Key_Down);
  H.Key(Qt::Key_Down);
  H.Key(Qt::Key_Return);
  ASSERT_EQ(H.Edit->ItemIndex(), 2);
  H.Edit->SetItemIndex(-1);
  // No manual clock here, so the half second of the first search must really pass; otherwise the G
  // would be added to the B typed before.
  QTest::qWait(600);
  H.Type(QStringLiteral("g"));
  EXPECT_EQ(H.Edit->ItemIndex(), 2) << "with no colour chosen the first G is Green";
}

TEST(ColorPickerDropDown, ChoosingWithTheMouse)
{
  // The cube: white also matches a list colour, so OnSelect comes twice.
  {
    TColorHost H(csColorCube);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    TRurColorCubePanel* Cube = H.Edit->CubePanel();
    ASSERT_NE(Cube, nullptr);
    // The window is the cube's 182 by 160 plus one pixel on either side.
    EXPECT_EQ(H.Edit->DropDownForm()->Width(), 182 + 2);
    EXPECT_EQ(H.Edit->DropDownForm()->Height(), 160 + 2);
    // (91, 80) is the centre of the white cell in the middle of the honeycomb.
    QTest::mouseClick(Cube->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(91, 80));
    PumpDropDown();
    EXPECT_EQ(H.Edit->SelectedColor(), TColor(0xFFFFFF));
    EXPECT_EQ(H.Edit->ItemIndex(), -1);
    EXPECT_FALSE(H.Open());
    // White first matches list index 15, then the index is cleared as the choice came from the
    // cube. Unlike Return in the list, the click raises no further select after the close.
    EXPECT_EQ(H.Events, (std::vector<std::string>{"select 15", "select -1", "close"}));
    H.Edit->SetColorValueText(cvtHTML);
    EXPECT_EQ(H.Edit->SelectedColorText(), QStringLiteral("#FFFFFF"));
  }
  // The list: a click on a cell chooses it.
  {
    TColorHost H;
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    TCustomItemSelector* Panel = H.Edit->ItemSelector()->Panel();
    const TRect R = Panel->GetItemRect(2);
    QTest::mouseClick(Panel->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 5, R.Top + 5));
    PumpDropDown();
    EXPECT_EQ(H.Edit->ItemIndex(), 2);
    EXPECT_EQ(H.Edit->SelectedColor(), TColor(0x008000));
    EXPECT_FALSE(H.Open());
  }
  // The palette: a release over a box chooses its colour.
  {
    TColorHost H(csDiscrete);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    TCustomColorSelector* P = H.Edit->ColorPanel();
    EXPECT_EQ(H.Edit->DropDownForm()->Width(), 165 + 2);
    const TRect R = P->GetItemRect(5);
    QTest::mouseClick(P->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 5, R.Top + 5));
    PumpDropDown();
    EXPECT_EQ(H.Edit->SelectedColor(), TColor(0x4D50C0));
    EXPECT_EQ(H.Edit->ItemIndex(), -1);
    EXPECT_FALSE(H.Open());
  }
  // The spectrum: a press on the picture chooses the pixel under it.
  {
    TColorHost H(csSpectrum);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    TRurColorSpectrumPanel* S = H.Edit->SpectrumPanel();
    EXPECT_EQ(H.Edit->DropDownForm()->Height(), 174 + 2);
    // The picture is a child control at (11, 10) of the panel. Column 85 at mid-height is blue,
    // and the click goes to the child in the child's own coordinates.
    QWidget* Picture = S->WidgetOrNull()->childAt(11 + 85, 10 + 64);
    ASSERT_NE(Picture, nullptr);
    QTest::mouseClick(Picture, Qt::LeftButton, Qt::NoModifier, QPoint(85, 64));
    PumpDropDown();
    // The picture is a gradient, so blue is checked by bounds: a blue byte above 0xF0 and a red
    // byte below 0x10.
    EXPECT_GT((H.Edit->SelectedColor() >> 16) & 0xFF, 0xF0u) << std::hex << H.Edit->SelectedColor();
    EXPECT_LT(H.Edit->SelectedColor() & 0xFF, 0x10u);
    EXPECT_FALSE(H.Open());
  }
}

TEST(ColorPickerDropDown, ClosedControlAndListGolden)
{
  TColorHost H;
  H.Edit->SetSelectedColor(0x0000FF);
  const QImage Closed = GrabWidget(H.EditWidget());
  EXPECT_EQ(PixelOf(Closed, 1 + 4 + 7, 10), TColor(0x0000FF)) << "the colour box";
  H.Edit->SetSelectedColor(0x123456);
  // 0x123456 leaves the index on Red from before. Clearing it lets the closed control show the
  // colour's HTML text instead of a caption.
  H.Edit->SetItemIndex(-1);
  H.Edit->SetColorValueText(cvtHTML);
  PumpDropDown();
  const QImage Other = GrabWidget(H.EditWidget());
  EXPECT_EQ(PixelOf(Other, 1 + 4 + 7, 10), TColor(0x123456));

  // The closed control was grabbed above, so opening the list on index 3 does not alter the image
  // compared last.
  H.Edit->SetItemIndex(3);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  const QImage List = GrabWidget(H.Edit->DropDownForm()->WidgetOrNull());
  EXPECT_GOLDEN(List, QStringLiteral("color_list_open"), 40, 300);
  EXPECT_GOLDEN(Other, QStringLiteral("color_picker_closed"), 40, 120);
}

// Changing the style while the window is open sets the new panel up at
// once: it is the window's control, shown, and the window takes its size.
TEST(ColorPickerDropDown, AStyleChangeSetsTheNewPanelUp)
{
  TColorHost H;
  H.Edit->SetSelectedColor(0x0000FF);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  // The new panel must also take over the current colour, since no fresh drop-down follows that
  // could hand it over.
  H.Edit->SetColorSelectionStyle(csColorCube);
  TRurColorCubePanel* Cube = H.Edit->CubePanel();
  ASSERT_NE(Cube, nullptr);
  EXPECT_EQ(H.Edit->Control(), Cube);
  EXPECT_TRUE(Cube->Visible());
  EXPECT_FALSE(H.Edit->ItemSelector()->Visible()) << "the list is hidden";
  EXPECT_EQ(Cube->SelectedColor(), TColor(0x0000FF));
  EXPECT_EQ(H.Edit->DropDownForm()->Width(), 182 + 2);
  EXPECT_EQ(H.Edit->DropDownForm()->Height(), 160 + 2);
  // Going back hides the cube but does not destroy it: the Cube pointer is still read below.
  H.Edit->SetColorSelectionStyle(csList);
  EXPECT_EQ(H.Edit->Control(), H.Edit->ItemSelector());
  EXPECT_TRUE(H.Edit->ItemSelector()->Visible());
  EXPECT_FALSE(Cube->Visible());
}
