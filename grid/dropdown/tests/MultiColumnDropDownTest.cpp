// The multi-column drop-down: completion from the lookup column (and none
// for a field selected whole or emptied, under real keys), lookups
// with short items, stepping, the open table with its keys, column scaling,
// row snapping, the style table and how the table looks.
#include "PickerHost.h"

#include "grid/dropdown/RurMultiColumnDropDown.h"

#include "platform/Filer.h"
#include "platform/Graphics.h"
#include "platform/TypInfo.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

namespace {

// The base host supplies the form, the drop-down in Edit and the key helpers; this one adds ways
// to fill the table and counts OnSelect calls. A test can thus tell a choice that was announced
// from an item that was merely set.
struct TMultiHost : TPickerHost<TRurMultiColumnDropDown> {
  int Selects = 0;
  TMultiHost()
  {
    Edit->OnSelect = [this](TObject*) { ++Selects; };
  }
  // Edit belongs to the base part and outlives this one, while the handler counts in a member that
  // ends here. Taking the handler off first keeps a late call from reaching a dead counter.
  ~TMultiHost() { Edit->OnSelect = nullptr; }
  // The handler holds this object's address, so a copy would go on counting in the original.
  TMultiHost(const TMultiHost&) = delete;
  TMultiHost& operator=(const TMultiHost&) = delete;
  void Column(const char* Header, int32_t Width)
  {
    TDropDownColumn* C = Edit->Columns()->Add();
    C->SetHeader(QString::fromLatin1(Header));
    C->SetWidth(Width);
  }
  // The lines fill the columns from the left. Fewer lines than columns are allowed, which the
  // lookup tests use to make short items.
  void Item(std::initializer_list<const char*> Lines)
  {
    TDropDownItem* I = Edit->Items()->Add();
    for (const char* L : Lines)
      I->Text()->Add(QString::fromLatin1(L));
  }
  // Twelve items "Item 0".."Item 11" with a second column.
  void Twelve()
  {
    Column("Name", 60);
    Column("Code", 40);
    for (int32_t I = 0; I < 12; ++I) {
      TDropDownItem* It = Edit->Items()->Add();
      It->Text()->Add(QStringLiteral("Item %1").arg(I));
      // The second column holds 100 to 111, so no code can be mistaken for an item's index.
      It->Text()->Add(QString::number(100 + I));
    }
    Edit->BeginUpdate();
    Edit->EndUpdate();
  }
  // The twelve items, item Item chosen (none for -1), the list opened: its
  // grid, or nullptr when it did not open.
  TRurColGrid* OpenTwelve(int32_t Item)
  {
    Twelve();
    // The item is chosen before the list opens, because the list places its current row when it
    // opens.
    if (Item >= 0)
      Edit->SetItemIndex(Item);
    Key(Qt::Key_F4);
    // The grid belongs to the drop-down. Callers have to test for nullptr before using it, as a
    // list that did not open gives no grid.
    return Open() ? Edit->ColGrid() : nullptr;
  }
};

} // namespace

TEST(MultiColumnDropDown, CompletionWithAndWithoutCase)
{
  // Without case, "ab" meets "Abc" first and takes only its tail: the text becomes "abc", with the
  // typed letters kept, and "c" is selected. With case, "Abc" does not begin with "ab", so "abd"
  // is found and "d" is selected.
  for (const bool CaseSensitive : {false, true}) {
    TMultiHost H;
    H.Column("Name", 60);
    H.Item({"Abc"});
    H.Item({"abd"});
    H.Edit->EndUpdate();
    H.Edit->SetCaseSensitive(CaseSensitive);
    H.Type(QStringLiteral("ab"));
    EXPECT_EQ(H.Edit->GetText(), CaseSensitive ? QStringLiteral("abd") : QStringLiteral("abc")) << CaseSensitive;
    EXPECT_EQ(H.Edit->SelText(), CaseSensitive ? QStringLiteral("d") : QStringLiteral("c"));
    EXPECT_EQ(H.Edit->ItemIndex(), CaseSensitive ? 1 : 0);
  }
  TMultiHost H;
  H.Column("Name", 60);
  H.Item({"Abc"});
  H.Edit->EndUpdate();
  H.Type(QStringLiteral("a"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("abc"));
  // After "a" the field holds "abc" with "bc" selected, so the first Backspace deletes just that
  // tail. If it completed again, the tail would come straight back and the user could never
  // shorten the text.
  H.Key(Qt::Key_Backspace);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("a")) << "Backspace removes the completed tail and does not complete";
  H.Key(Qt::Key_Backspace);
  EXPECT_EQ(H.Edit->GetText(), QString());
}

// Once an item has been chosen in the list, typing completes as before: the
// list's grid follows the completed item without choosing its stored line
// over the typed letters.
TEST(MultiColumnDropDown, CompletionAfterChoosingFromTheList)
{
  for (const bool CaseSensitive : {false, true}) {
    SCOPED_TRACE(CaseSensitive);
    TMultiHost H;
    H.Column("Name", 60);
    H.Item({"Abc"});
    H.Item({"abd"});
    H.Edit->EndUpdate();
    H.Edit->SetCaseSensitive(CaseSensitive);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    // The list opens with nothing chosen and its current row on the first item, so one Down gives
    // item 1.
    H.Key(Qt::Key_Down);
    H.Key(Qt::Key_Return);
    ASSERT_EQ(H.Edit->ItemIndex(), 1);
    // Clearing the field first means that "ab" is typed into an empty text and item 1, chosen
    // before, has no part in the match.
    H.Edit->SelectAll();
    H.Key(Qt::Key_Delete);
    H.Type(QStringLiteral("ab"));
    // The expected "abc" is what tells the two behaviours apart: had the grid chosen item 0 while
    // following it, its stored line "Abc" would stand here.
    EXPECT_EQ(H.Edit->GetText(), CaseSensitive ? QStringLiteral("abd") : QStringLiteral("abc"));
    EXPECT_EQ(H.Edit->SelText(), CaseSensitive ? QStringLiteral("d") : QStringLiteral("c"));
    EXPECT_EQ(H.Edit->ItemIndex(), CaseSensitive ? 1 : 0);
  }
}

// The list's grid keeps copies of the columns and the header font it is
// given; its other settings are stored as given.
TEST(MultiColumnDropDown, TheGridCopiesColumnsAndHeaderFont)
{
  TMultiHost H;
  H.Column("Name", 60);
  H.Edit->EndUpdate();
  TRurColGrid Grid(nullptr);
  Grid.SetColumns(H.Edit->Columns());
  // The source is changed only after it was handed over, once in an existing column and once by
  // adding another. A grid that merely kept a reference would show "Changed" and two columns.
  H.Edit->Columns()->Items(0)->SetHeader(QStringLiteral("Changed"));
  H.Edit->Columns()->Add();
  ASSERT_EQ(Grid.Columns()->Count(), 1);
  EXPECT_EQ(Grid.Columns()->Items(0)->Header(), QStringLiteral("Name"));
  TFont Font;
  Font.SetSize(17);
  Grid.SetHeaderFont(&Font);
  Font.SetSize(9);
  EXPECT_EQ(Grid.HeaderFont()->Size(), 17);
  // The values all differ, so a setter that stored into its neighbour's place would show up in the
  // reads below.
  Grid.SetHeaderColor(0x123456);
  Grid.SetHeaderColorTo(0x654321);
  Grid.SetLineColor(0x0000FF);
  Grid.SetFixedLineColor(0x00FF00);
  Grid.SetHeaderHeight(31);
  EXPECT_EQ(Grid.HeaderColor(), TColor(0x123456));
  EXPECT_EQ(Grid.HeaderColorTo(), TColor(0x654321));
  EXPECT_EQ(Grid.LineColor(), TColor(0x0000FF));
  EXPECT_EQ(Grid.FixedLineColor(), TColor(0x00FF00));
  EXPECT_EQ(Grid.HeaderHeight(), 31);
}

// With nothing before the caret there is nothing to complete: a text
// selected whole stays as it is, and one deleted whole stays empty, under
// the keys a user presses.
TEST(MultiColumnDropDown, AFieldSelectedWholeOrEmptiedIsNotCompleted)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Multi-column"));
  Form->SetBounds(300, 300, 360, 120);
  auto* Edit = new TRurMultiColumnDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 160, 21);
  Edit->Columns()->Add()->SetHeader(QStringLiteral("Name"));
  for (const char* Line : {"Abc", "abd"})
    Edit->Items()->Add()->Text()->Add(QString::fromLatin1(Line));
  Edit->EndUpdate();
  Form->Show();
  struct TSeen {
    String Text;
    String Selected;
    int32_t ItemIndex = -2;
  };
  // The steps only record what they see; the judging is done after they have ended. A run that
  // stops early leaves the item index at -2 and fails on the first record.
  TSeen Typed, Whole, Deleted, Again, DeletedAgain;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    // The pointer is moved to (5, 5) in the form, which is outside the drop-down at (20, 20), so
    // the move does not disturb the field. Text, selection and index are then read in one call and
    // belong to the same moment.
    const auto Seen = [&] {
      // A round trip through the server lets every key arrive.
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(5, 5)); }));
      return User.OnMain([&] { return TSeen{Edit->GetText(), Edit->SelText(), Edit->ItemIndex()}; });
    };
    User.Click(User.OnMain([&] { return Edit->Handle()->mapToGlobal(Edit->Handle()->rect().center()); }));
    User.WaitFor([&] { return Edit->Focused(); }, "the drop-down focused");
    // On the way "a" completes to "abc" and "b" keeps the "c" as a selected tail. The "d" replaces
    // that tail, which makes "abd" and item 1.
    User.Type(QStringLiteral("abd"));
    Typed = Seen();
    User.Key(QStringLiteral("ctrl+a"));
    Whole = Seen();
    User.Key(QStringLiteral("Delete"));
    DeletedAgain = Deleted = Seen();
    User.Type(QStringLiteral("a"));
    Again = Seen();
    // End drops the selection and puts the caret last, and shift+Home selects back to the start.
    // The text is again selected whole, but now with the caret in front of it, reached in another
    // way than by ctrl+a.
    User.Key(QStringLiteral("End"));
    User.Key(QStringLiteral("shift+Home"));
    User.Key(QStringLiteral("Delete"));
    DeletedAgain = Seen();
  });
  EXPECT_EQ(Typed.Text, QStringLiteral("abd"));
  EXPECT_EQ(Typed.ItemIndex, 1);
  EXPECT_EQ(Whole.Text, QStringLiteral("abd")) << "Ctrl+A selects, and completes nothing";
  EXPECT_EQ(Whole.Selected, QStringLiteral("abd"));
  EXPECT_EQ(Deleted.Text, QString()) << "a text deleted whole stays deleted";
  EXPECT_EQ(Again.Text, QStringLiteral("abc")) << "a typed letter still completes";
  EXPECT_EQ(Again.Selected, QStringLiteral("bc"));
  EXPECT_EQ(DeletedAgain.Text, QString());
}

TEST(MultiColumnDropDown, ItemsShorterThanTheLookupColumn)
{
  TMultiHost H;
  H.Column("A", 40);
  H.Column("B", 40);
  H.Item({"x", "Beta"});
  H.Item({"y"}); // no line for column 1
  // This item has an empty line for column 1, unlike the one before it, which has no line there.
  // The checks below rest on the difference.
  H.Item({"z", ""});
  H.Edit->SetLookupColumn(1);
  ASSERT_EQ(H.Edit->LookupItems()->Count(), 3);
  EXPECT_EQ(H.Edit->LookupItems()->Strings(1), QString()) << "a missing line is empty";
  EXPECT_EQ(H.Edit->GetItemIndex(QStringLiteral("Beta")), 0);
  // Read through the lookup column the texts are "Beta", "" and "", so the first empty one is the
  // short item at 1. IndexInColumn, further down, looks only at lines that exist and answers 2.
  EXPECT_EQ(H.Edit->GetItemIndex(QString()), 1) << "the short item reads as empty, not as a fault";
  EXPECT_EQ(H.Edit->GetItemIndex(QStringLiteral("Gamma")), -1);
  String Text;
  int32_t Index = -2;
  // The match ignores case and needs only the beginning; what comes back is the whole stored line,
  // not the letters asked for.
  EXPECT_TRUE(H.Edit->LookupInColumn(QStringLiteral("be"), Text, Index));
  EXPECT_EQ(Text, QStringLiteral("Beta"));
  EXPECT_EQ(Index, 0);
  // A failed lookup also writes to its outputs: the index goes from 0 back to -1, so a caller
  // cannot carry on with the result of an earlier match.
  EXPECT_FALSE(H.Edit->LookupInColumn(QString(), Text, Index)) << "an empty value never matches";
  EXPECT_EQ(Index, -1);
  EXPECT_EQ(H.Edit->Items()->IndexInColumn(1, QString()), 2) << "IndexInColumn skips the short item";
  H.Edit->SetItemIndex(1);
  EXPECT_EQ(H.Edit->GetText(), QString());
  // The field shows the line of the lookup column, "Beta", and not the first column's "x".
  H.Edit->SetItemIndex(0);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Beta"));
  H.Edit->SetItemIndex(3);
  EXPECT_EQ(H.Edit->ItemIndex(), 0) << "beyond the items";
}

TEST(MultiColumnDropDown, Stepping)
{
  // Step is a pointer to one of the stepping methods, so a single loop can run them all on a fresh
  // host. Selects is how many OnSelect calls that one step may make.
  struct TCase {
    const char* Name;
    int32_t Start;
    void (TRurMultiColumnDropDown::*Step)();
    int32_t Expected;
    int Selects;
  };
  // Both page steps from 5 are held at the ends of the list, 11 and 0. A step that does not move
  // the item, such as first at first, must not announce a choice.
  const TCase Cases[] = {
      {"next page from 5", 5, &TRurMultiColumnDropDown::SelectNextPage, 11, 1},
      {"next page from 11", 11, &TRurMultiColumnDropDown::SelectNextPage, 11, 0},
      {"previous page from 5", 5, &TRurMultiColumnDropDown::SelectPrevPage, 0, 1},
      {"previous page from 0", 0, &TRurMultiColumnDropDown::SelectPrevPage, 0, 0},
      {"next from none", -1, &TRurMultiColumnDropDown::SelectNext, 0, 1},
      {"previous from none", -1, &TRurMultiColumnDropDown::SelectPrevious, 0, 1},
      {"last", 3, &TRurMultiColumnDropDown::SelectLast, 11, 1},
      {"first at first", 0, &TRurMultiColumnDropDown::SelectFirst, 0, 0},
      {"next at last", 11, &TRurMultiColumnDropDown::SelectNext, 11, 0},
  };
  for (const TCase& C : Cases) {
    TMultiHost H;
    H.Twelve();
    // Setting the index from code does not count as a choice: the cases that expect no OnSelect
    // call would otherwise already start with one.
    H.Edit->SetItemIndex(C.Start);
    (H.Edit->*C.Step)();
    EXPECT_EQ(H.Edit->ItemIndex(), C.Expected) << C.Name;
    EXPECT_EQ(H.Selects, C.Selects) << C.Name;
  }
  // With no items every step has to leave the index at -1 and stay silent, instead of running to
  // item 0 or to the count less one.
  TMultiHost Empty;
  Empty.Column("Name", 60);
  for (auto Step : {&TRurMultiColumnDropDown::SelectFirst, &TRurMultiColumnDropDown::SelectLast,
                    &TRurMultiColumnDropDown::SelectNext, &TRurMultiColumnDropDown::SelectPrevious,
                    &TRurMultiColumnDropDown::SelectNextPage, &TRurMultiColumnDropDown::SelectPrevPage}) {
    (Empty.Edit->*Step)();
  }
  EXPECT_EQ(Empty.Edit->ItemIndex(), -1);
  EXPECT_EQ(Empty.Selects, 0);
  Empty.Key(Qt::Key_F4);
  ASSERT_TRUE(Empty.Open());
  // One of the two rows is the header. The other is blank and keeps a row below the fixed one even
  // when there is nothing to list.
  EXPECT_EQ(Empty.Edit->ColGrid()->RowCount(), 2) << "an empty list shows one empty row";
}

TEST(MultiColumnDropDown, KeyboardInTheOpenList)
{
  struct TCase {
    const char* Name;
    std::vector<Qt::Key> Keys;
    int32_t ItemIndex;
    QString Text;
    bool Open;
  };
  const TCase Cases[] = {
      {"two down and Return", {Qt::Key_F4, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 4, "Item 4", false},
      {"moving then Escape restores", {Qt::Key_F4, Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}, 2, "Item 2", false},
      {"a typed key looks up in the list", {Qt::Key_F4, Qt::Key_I}, 0, "Item 0", true},
      {"a key no item begins with", {Qt::Key_F4, Qt::Key_Z}, 2, "Item 2", true},
      {"closed: Down steps", {Qt::Key_Down}, 3, "Item 3", false},
      {"closed: Page Down", {Qt::Key_PageDown}, 11, "Item 11", false},
  };
  for (const TCase& C : Cases) {
    TMultiHost H;
    H.Twelve();
    H.Edit->SetItemIndex(2);
    for (const Qt::Key K : C.Keys)
      H.Key(K);
    EXPECT_EQ(H.Edit->ItemIndex(), C.ItemIndex) << C.Name;
    EXPECT_EQ(H.Edit->GetText(), C.Text) << C.Name;
    EXPECT_EQ(H.Open(), C.Open) << C.Name;
  }
}

TEST(MultiColumnDropDown, WheelInTheOpenListIsNoChoice)
{
  TMultiHost H;
  TRurColGrid* G = H.OpenTwelve(2);
  ASSERT_NE(G, nullptr);
  // Row 0 is the header, so item 2 stands in row 3; grid rows are one more than item indexes
  // throughout these tests.
  ASSERT_EQ(G->Row(), 3);
  QWidget* W = G->WidgetOrNull();
  const QPoint At = W->rect().center();
  // An angle of -120 is one notch of the wheel towards the user, which scrolls down. The event is
  // sent directly to the grid's widget.
  QWheelEvent Wheel(QPointF(At), QPointF(W->mapToGlobal(At)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(W, &Wheel);
  PumpDropDown();
  EXPECT_GT(G->Row(), 3) << "the wheel moves the current row";
  EXPECT_EQ(H.Edit->ItemIndex(), 2) << "but not the item";
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Item 2"));
  // The argument false closes the list without accepting the current row, which the wheel has
  // moved away from the chosen item.
  H.Edit->HideDropDown(false); // as when another window is activated
  EXPECT_EQ(H.Edit->ItemIndex(), 2) << "an unconfirmed row is not taken";
}

TEST(MultiColumnDropDown, ClickChoosesTheRow)
{
  TMultiHost H;
  H.Twelve();
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  TRurColGrid* G = H.Edit->ColGrid();
  // Row 4 is item 3, because of the header row. The click goes into the second column, yet the
  // field takes the text of the lookup column, "Item 3".
  const TRect R = G->CellRect(1, 4);
  QTest::mouseClick(G->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 5, R.Top + 5));
  PumpDropDown();
  EXPECT_EQ(H.Edit->ItemIndex(), 3);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Item 3"));
  EXPECT_FALSE(H.Open());
  EXPECT_EQ(H.Selects, 1);
  // The grid pointer from the first opening is used again, so the drop-down has to keep the same
  // grid from one opening to the next.
  H.Key(Qt::Key_F4);
  const TRect Header = G->CellRect(0, 0);
  QTest::mouseClick(G->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(Header.Left + 5, Header.Top + 5));
  PumpDropDown();
  EXPECT_TRUE(H.Open()) << "a click on the header chooses nothing";
  EXPECT_EQ(H.Edit->ItemIndex(), 3);
}

TEST(MultiColumnDropDown, ColumnScalingAndRowSnapping)
{
  TMultiHost H;
  for (const char* N : {"A", "B", "C"})
    H.Column(N, 20);
  H.Item({"1", "2", "3"});
  // With automatic width on, the list would choose its own width, and the 102 set on the next line
  // would not decide it.
  H.Edit->SetDropDownAutoWidth(false);
  H.Edit->SetDropDownWidth(102);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  ASSERT_EQ(H.Edit->DropDownForm()->Width(), 102);
  TRurColGrid* G = H.Edit->ColGrid();
  // The three columns share 100 of the 102 pixels. Equal widths of 20 give 33.33 each: two columns
  // get 33 and carry the fraction on, and the third gets 34, so the row fills the width exactly.
  EXPECT_EQ(G->ColWidths(0), 33);
  EXPECT_EQ(G->ColWidths(1), 33);
  EXPECT_EQ(G->ColWidths(2), 34) << "the carry passes 1 at the third column";
  H.Key(Qt::Key_Escape);

  struct TCase {
    bool Sizeable;
    int32_t RowHeight, Proposed, Expected;
  };
  // The rows get what is left after 27 pixels, 25 of them for the header row. Of 200 that leaves
  // 173, which holds 7 rows of 22, and 27 + 154 = 181. Of 40 it leaves 13, too little for one row,
  // and the height falls to 27.
  const TCase Cases[] = {
      {false, 22, 200, 181}, // seven rows below the header
      {true, 22, 200, 200},  // a sizeable window keeps its height
      {false, 0, 200, 200},  // no row height: nothing to snap to
      {false, 22, 40, 27},   // room for no row at all
  };
  for (const TCase& C : Cases) {
    // The window's own header and footer are hidden so that they take no height and the sums hold
    // for the grid alone.
    H.Edit->DropDownHeader()->SetVisible(false);
    H.Edit->DropDownFooter()->SetVisible(false);
    H.Edit->SetDropDownSizeable(C.Sizeable);
    H.Edit->SetDropDownRowHeight(C.RowHeight);
    int32_t Height = C.Proposed;
    // The proposed height is passed in a variable that the call changes in place, so it is set
    // afresh for each case.
    H.Edit->AdaptDropDownSize(Height);
    EXPECT_EQ(Height, C.Expected) << C.Sizeable << " " << C.RowHeight << " " << C.Proposed;
  }
}

TEST(MultiColumnDropDown, StylesAndGolden)
{
  TMultiHost H;
  EXPECT_EQ(H.Edit->LineColor(), TColor(0xF1EDEB));
  EXPECT_EQ(H.Edit->FixedLineColor(), TColor(0xD1BBA4));
  EXPECT_EQ(H.Edit->HeaderFont()->Color(), TColor(0x723708));
  H.Edit->SetComponentStyle(tsOffice2016Black);
  EXPECT_EQ(H.Edit->HeaderColor(), TColor(0x444444));
  EXPECT_EQ(H.Edit->HeaderColorTo(), clNone);
  EXPECT_EQ(H.Edit->SelectionTextColor(), TColor(0xFFFFFF));
  EXPECT_EQ(H.Edit->LineColor(), TColor(0x6A6A6A));
  EXPECT_EQ(H.Edit->SelectionColor(), TColor(0x444444));
  H.Edit->SetComponentStyle(tsWindowsXP);
  EXPECT_EQ(H.Edit->FixedLineColor(), TColor(0x000000));
  EXPECT_EQ(H.Edit->SelectionTextColor(), clHighlightText);
  // The selection style changes the line colour as well, not only the colours of the selected row,
  // so a line colour of the application's own has to be set after it.
  H.Edit->SetSelectionColorStyle(scWindows7);
  EXPECT_EQ(H.Edit->LineColor(), TColor(0xECECF0));
  // The picture is taken in this style, so it is set once more after the trials above.
  H.Edit->SetComponentStyle(tsOffice2007Luna);

  H.Column("Name", 70);
  H.Column("Code", 50);
  H.Edit->Columns()->Items(1)->SetAlignment(taRightJustify);
  for (const char* N : {"Anchor", "Buoy", "Chain", "Davit"}) {
    TDropDownItem* I = H.Edit->Items()->Add();
    I->Text()->Add(QString::fromLatin1(N));
    // The numbers come from the length of the name: 66, 44, 55 and 55. They are right-aligned, so
    // the picture also shows the column's alignment.
    I->Text()->Add(QString::number(static_cast<int>(std::strlen(N)) * 11));
  }
  H.Edit->EndUpdate();
  H.Edit->SetItemIndex(1);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  const QImage Table = GrabWidget(H.Edit->DropDownForm()->WidgetOrNull());
  EXPECT_GOLDEN(Table, QStringLiteral("multi_column_open"), 40, 300);
}

// A form file keeps the table the application filled: every line of every
// item, the lookup column and the chosen item, and the list's settings.
TEST(MultiColumnDropDown, ItemsAndSettingsTravelWithTheForm)
{
  TMultiHost H;
  // Both need names: the drop-down is looked up by its name in the form that is read back.
  H.Form->SetName(QStringLiteral("Survey"));
  H.Edit->SetName(QStringLiteral("Station"));
  H.Column("Name", 60);
  H.Column("Depth", 40);
  // The second column gets settings that differ from those of a new column, so one lost on the way
  // would show. The first is left alone and must come back with left alignment and text type.
  TDropDownColumn* Depth = H.Edit->Columns()->Items(1);
  Depth->SetAlignment(taRightJustify);
  Depth->SetColumnType(ctImage);
  Depth->Font()->SetSize(13);
  Depth->Font()->SetColor(0x00405060);
  H.Item({"North", "12.5"});
  H.Item({"South", "30.0"});
  H.Edit->Items()->Items(1)->SetTag(7);
  H.Edit->SetLookupColumn(1);
  H.Edit->SetItemIndex(1);
  H.Edit->SetHoverSelect(true);
  H.Edit->SetDropDownRowHeight(18);
  H.Edit->SetLineColor(0x00112233);
  // These events must be published as properties of the method kind, which is how a form file can
  // refer to a handler by name.
  for (const char* Name : {"OnSelect", "OnDropDownDrawItem", "OnDropDownGetItemText"}) {
    const TPropInfo* P = GetPropInfo(H.Edit, QString::fromLatin1(Name));
    ASSERT_NE(P, nullptr) << Name;
    EXPECT_EQ(P->Kind, tkMethod) << Name;
  }
  TMemoryStream S;
  WriteComponentToStream(S, H.Form.get());

  TForm Other(nullptr);
  // Writing leaves the stream at its end, so it has to be set back to the start before it can be
  // read.
  S.SetPosition(0);
  ReadComponentFromStream(S, &Other);
  // The form read into began empty, so a drop-down found here was made by the reader. The cast
  // gives nullptr if there is none or if it has another class.
  auto* Read = dynamic_cast<TRurMultiColumnDropDown*>(Other.FindComponent(QStringLiteral("Station")));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Columns()->Count(), 2);
  EXPECT_EQ(Read->Columns()->Items(1)->Header(), QStringLiteral("Depth"));
  EXPECT_EQ(Read->Columns()->Items(1)->Alignment(), taRightJustify);
  EXPECT_EQ(Read->Columns()->Items(1)->ColumnType(), ctImage);
  EXPECT_EQ(Read->Columns()->Items(1)->Font()->Size(), 13);
  EXPECT_EQ(Read->Columns()->Items(1)->Font()->Color(), TColor(0x00405060));
  EXPECT_EQ(Read->Columns()->Items(0)->Alignment(), taLeftJustify);
  EXPECT_EQ(Read->Columns()->Items(0)->ColumnType(), ctText);
  ASSERT_EQ(Read->Items()->Count(), 2);
  ASSERT_EQ(Read->Items()->Items(1)->Text()->Count(), 2);
  EXPECT_EQ(Read->Items()->Items(1)->Text()->Strings(0), QStringLiteral("South"));
  EXPECT_EQ(Read->Items()->Items(1)->Text()->Strings(1), QStringLiteral("30.0"));
  EXPECT_EQ(Read->Items()->Items(1)->Tag(), 7);
  EXPECT_EQ(Read->LookupColumn(), 1);
  // An index beyond the items is refused, so the choice can come back only if the two items are in
  // place by the time it takes effect.
  EXPECT_EQ(Read->ItemIndex(), 1);
  EXPECT_TRUE(Read->HoverSelect());
  EXPECT_EQ(Read->DropDownRowHeight(), 18);
  EXPECT_EQ(Read->LineColor(), TColor(0x00112233));
}

// The line colour's declared default is grey, while a new drop-down starts
// from its selection style's 0xF1EDEB: grey set by the application, that
// colour and any other all read back from the form file.
TEST(MultiColumnDropDown, LineColorTravelsWithTheFormWhateverItIs)
{
  // A value equal to its declared default is normally left out of a form file. Grey left out would
  // come back as the 0xF1EDEB a new drop-down starts with, so this is the case that can go wrong;
  // the other two differ from the default.
  for (const TColor Line : {TColor(0x808080), TColor(0xF1EDEB), TColor(0x00112233)}) {
    SCOPED_TRACE(Line);
    TMultiHost H;
    const TPropInfo* P = GetPropInfo(H.Edit, QStringLiteral("LineColor"));
    ASSERT_NE(P, nullptr);
    EXPECT_TRUE(P->HasDefault);
    EXPECT_EQ(P->OrdDefault, 0x808080);
    H.Form->SetName(QStringLiteral("Survey"));
    H.Edit->SetName(QStringLiteral("Picker"));
    H.Edit->SetLineColor(Line);
    TForm Other(nullptr);
    // The drop-down read back lives in Other, which is declared first and stays alive until the
    // check is done.
    auto* Read = ReadBack<TRurMultiColumnDropDown>(H.Form.get(), Other);
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->LineColor(), Line);
  }
}

// The list grid as it is made: one header row, no fixed column, row
// selection without ranges, its own painting, no border and no 3D look.
TEST(MultiColumnDropDown, TheListGridAsMade)
{
  TMultiHost H;
  // The grid is there without the list having been opened, so its settings can be read straight
  // away.
  TRurColGrid* G = H.Edit->ColGrid();
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->FixedRows(), 1);
  EXPECT_EQ(G->FixedCols(), 0);
  const TGridOptions O = G->Options();
  for (const TGridOption On : {goHorzLine, goTabs, goRowSelect})
    EXPECT_TRUE(O & GridOptionBit(On)) << On;
  for (const TGridOption Off : {goRangeSelect, goDrawFocusSelected})
    EXPECT_FALSE(O & GridOptionBit(Off)) << Off;
  EXPECT_FALSE(G->DefaultDrawing());
  EXPECT_FALSE(G->Ctl3D());
  EXPECT_EQ(G->BorderStyle(), bsNone);
  // The grid itself leaves no room between cells. The separate width of 1 is for the lines it
  // draws itself, which lie inside the cells, so neighbouring cell rectangles touch.
  EXPECT_EQ(G->GridLineWidth(), 0);
  EXPECT_EQ(G->OwnGridLineWidth(), 1);
  EXPECT_EQ(G->HeaderHeight(), 25);
}

// The list grid's cell rectangles: a cell in view where it is, a cell
// scrolled out of view as its size at the origin, none for a negative
// column or row.
TEST(MultiColumnDropDown, CellRectangles)
{
  TMultiHost H;
  TRurColGrid* G = H.OpenTwelve(-1);
  ASSERT_NE(G, nullptr);
  // The top row plus the number of visible rows is the first row below the view. Row 12 holds the
  // last item; were it in view, its rectangle would be a real place and not the one at the origin.
  ASSERT_LT(G->TopRow() + G->VisibleRowCount(), 12) << "row 12 is out of view";
  // The widths are read from the grid and not taken as the 60 and 40 that were set, since the
  // columns may be scaled to the width of the list.
  const int32_t W0 = G->ColWidths(0), W1 = G->ColWidths(1);
  // The header takes 25 pixels and a row 22, so row 1 runs from 25 to 47 and row 2 from 47 to 69.
  // Row 12 keeps its width and height but has no place, and a negative index gives an empty
  // rectangle.
  const struct {
    int32_t Col, Row;
    TRect Expected;
  } Cases[] = {
      {0, 1, TRect{0, 25, W0, 25 + 22}},
      {1, 2, TRect{W0, 25 + 22, W0 + W1, 25 + 44}},
      {1, 12, TRect{0, 0, W1, 22}},
      {-1, 1, TRect{}},
      {0, -1, TRect{}},
  };
  for (const auto& C : Cases) {
    const TRect R = G->CellRect(C.Col, C.Row);
    EXPECT_EQ(R.Left, C.Expected.Left) << C.Col << "," << C.Row;
    EXPECT_EQ(R.Top, C.Expected.Top) << C.Col << "," << C.Row;
    EXPECT_EQ(R.Right, C.Expected.Right) << C.Col << "," << C.Row;
    EXPECT_EQ(R.Bottom, C.Expected.Bottom) << C.Col << "," << C.Row;
  }
}

// Opening on an item below the rows in view scrolls the list so that the
// item's row is the last one shown.
TEST(MultiColumnDropDown, OpeningOnALowItemShowsItsRowLast)
{
  TMultiHost H;
  // Item 10 is row 11, so one more item lies below it. A list that simply scrolled to its end
  // would show row 12 last and fail the final check.
  TRurColGrid* G = H.OpenTwelve(10);
  ASSERT_NE(G, nullptr);
  const int32_t Visible = G->VisibleRowCount();
  ASSERT_LT(Visible, 11) << "row 11 would be out of view";
  EXPECT_EQ(G->Row(), 11);
  // The visible rows do not include the header. With 8 of them, for example, the top row has to be
  // 4, since 4 + 8 - 1 = 11.
  EXPECT_EQ(G->TopRow() + Visible - 1, 11) << "the item's row is the last visible row";
}

// Laid out right to left, the list turns about its width: a data cell's
// right line, drawn one pixel further right, lands on the cell's edge on the
// screen, its left one there; left to right it is the cell's last pixel.
TEST(MultiColumnDropDown, TheListTurnsUnderRightToLeftAlignment)
{
  const QLocale Was;
  for (const TBiDiMode Mode : {bdLeftToRight, bdRightToLeft}) {
    // The right-to-left locale is set for both modes and before the drop-down is made, so the
    // grid's own alignment is the only thing that differs between the two passes.
    QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
    {
      TMultiHost H;
      H.Column("Name", 60);
      H.Column("Code", 40);
      H.Item({"Anchor", "11"});
      H.Item({"Buoy", "22"});
      // The columns keep their 60 and 40 in a list 200 wide. They do not fill it, so turning the
      // list visibly moves them to the other side.
      H.Edit->SetColumnSizeWithDropDown(false);
      H.Edit->SetDropDownAutoWidth(false);
      H.Edit->SetDropDownWidth(200);
      H.Edit->SetLineColor(0x0000FF);
      H.Edit->EndUpdate();
      H.Key(Qt::Key_F4);
      ASSERT_TRUE(H.Open());
      TRurColGrid* G = H.Edit->ColGrid();
      // The test looks for the line at a cell's right edge, so vertical lines are switched on
      // here. They are drawn in the red set above, which sets them apart from the rest of the
      // cell.
      G->SetOptions(G->Options() | GridOptionBit(goVertLine));
      G->SetBiDiMode(Mode);
      const bool Turned = Mode == bdRightToLeft;
      EXPECT_EQ(G->MirroredLayout(), Turned);
      const QImage Shot = GrabWidget(G->WidgetOrNull());
      const int32_t W = G->MirrorWidth();
      // Row 2 is not the current row: its cells are plain.
      for (const int32_t Col : {0, 1}) {
        const TRect Cell = G->CellRect(Col, 2);
        // Halfway down the cell the sample stays clear of the horizontal lines, which have the
        // same colour.
        const int32_t Y = (Cell.Top + Cell.Bottom) / 2;
        // With a width of 200, column 0 ends at 60: its line is at 59 left to right and at 200 -
        // 60 = 140 when turned. Column 1 ends at 100 and gives 99 and 100. One pixel further into
        // the cell, 58 or 141 for column 0, must not be red, so the line is one pixel wide.
        const int32_t LineX = Turned ? W - Cell.Right : Cell.Right - 1;
        EXPECT_EQ(QColor(Shot.pixel(LineX, Y)), QColor(Qt::red)) << "column " << Col << " mode " << Mode;
        const int32_t InsideX = Turned ? LineX + 1 : LineX - 1;
        EXPECT_NE(QColor(Shot.pixel(InsideX, Y)), QColor(Qt::red)) << "column " << Col << " mode " << Mode;
      }
    }
    // The inner block has ended, so the drop-down is destroyed under the locale it was made with
    // before the old one returns.
    QLocale::setDefault(Was);
  }
}
