// The grid drop-down: lookups over short items, choosing after sorting and
// narrowing, grid mode, keys in the open list, cancelling, and the list's
// sizes.
#include "grid/griddropdown/RurCustomGridDropDown.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ControlLook.h"
#include "grid/dropdown/DropDownForm.h"

#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/VirtualKeys.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

namespace {

// Drives a drop-down edit whose list is a grid with synthetic Qt keys and clicks, then compares
// its item index, text, open state and grid cells. Most tests build a TGridHost, fill it with
// items or switch it to grid mode, and send input through Key and Type, which find the focused
// widget and let pending events run after each press. Item indexes count from 0 without the
// header, so item n starts out on grid row n + 1; sorting and narrowing break that link, and many
// cases check that the right item is still found. The remaining tests look at streaming, class
// information and width arithmetic without a host.
void PumpGridDropDown()
{
  // Handling one event can post another, so each further round gives work queued by the round
  // before it a chance to run.
  for (int I = 0; I < 3; ++I) {
    ProcessPendingMessages();
    QApplication::processEvents();
  }
}

// The drop-down on a shown form of the offscreen screen; keys go to
// whatever has the keyboard (the edit, or the list while it is open).
struct TGridHost {
  // The form owns the drop-down, which is why Edit is a plain pointer and is not deleted by the
  // destructor.
  std::unique_ptr<TForm> Form;
  TCustomRurGridDropDown* Edit = nullptr;
  // Counts the OnSelect calls since the host was built; tests use it to tell a real choice from a
  // mere change of item.
  int Selects = 0;
  // Builds the form, shows it and waits until it is active before giving the edit the focus,
  // because keys go to whatever widget has the focus. The wait is checked with EXPECT, as the
  // ASSERT macros return from the function and cannot be used in a constructor.
  TGridHost()
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(100, 100, 400, 200);
    Edit = new TCustomRurGridDropDown(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(20, 20, 200, 21);
    Form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    Edit->SetFocus();
    PumpGridDropDown();
    Edit->OnSelect = [this](TObject*) { ++Selects; };
  }
  // Takes the handler off first, so that closing the list here cannot call back into a host that
  // is going away. It uses Edit without a check, so a test that deletes the drop-down must put
  // another in its place.
  ~TGridHost()
  {
    Edit->OnSelect = nullptr;
    if (Edit->DroppedDown())
      Edit->HideDropDown(false);
  }
  bool Open() const { return Edit->DropDownForm()->Visible(); }
  // Falls back on the active window when no widget has the focus, and can still return null; the
  // callers check for that.
  static QWidget* KeyTarget()
  {
    if (QWidget* W = QApplication::focusWidget())
      return W;
    return QApplication::activeWindow();
  }
  // A failed ASSERT in here ends only this call, not the test that made it, so the test goes on
  // and reports its own expectations too.
  void Key(Qt::Key K) const
  {
    QWidget* W = KeyTarget();
    ASSERT_NE(W, nullptr);
    QTest::keyClick(W, K);
    PumpGridDropDown();
  }
  void Type(const QString& Text) const
  {
    // The target is looked up again for every character, because a letter may open the list and so
    // move the focus. Characters go through toLatin1, so this serves Latin-1 text only; a \b in
    // the text arrives as Backspace.
    for (const QChar C : Text) {
      QWidget* W = KeyTarget();
      ASSERT_NE(W, nullptr);
      QTest::keyClick(W, C.toLatin1());
      PumpGridDropDown();
    }
  }
  // The OnSelect handler holds this, so a copied host would leave the handler counting in the
  // first one.
  TGridHost(const TGridHost&) = delete;
  TGridHost& operator=(const TGridHost&) = delete;
  void Column(const char* Header, int32_t Width)
  {
    TDropDownColumn* C = Edit->Columns()->Add();
    C->SetHeader(QString::fromLatin1(Header));
    C->SetWidth(Width);
  }
  // Adds one item with a line per column, in column order. An item may have fewer lines than there
  // are columns.
  void Item(std::initializer_list<const char*> Lines)
  {
    TDropDownItem* I = Edit->Items()->Add();
    for (const char* L : Lines)
      I->Text()->Add(QString::fromLatin1(L));
  }
  // Grid mode: the application's own grid of ColCount columns, the
  // stations North, East and South in column 0 of its three data rows.
  RurGridDropDown::TRurColGrid* Stations(int32_t ColCount)
  {
    // With UseItems off the grid's own cells are the data. The caller has to check the result, as
    // it is null when there is no grid.
    Edit->SetUseItems(false);
    RurGridDropDown::TRurColGrid* G = Edit->GetGrid();
    if (!G)
      return nullptr;
    G->SetColCount(ColCount);
    // Four rows are the header and three stations: grid row R holds Names[R - 1], so North on row
    // 1 is item index 0 and South on row 3 is 2.
    G->SetRowCount(4);
    const char* Names[] = {"North", "East", "South"};
    for (int32_t R = 1; R <= 3; ++R)
      G->SetCells(0, R, QString::fromLatin1(Names[R - 1]));
    return G;
  }
  // Fruit names in an order that sorting changes.
  void Fruit()
  {
    Column("Name", 80);
    Column("Code", 40);
    // The items are Pear 0, Apple 1, Plum 2 and Banana 3. Sorted by name the rows read Apple,
    // Banana, Pear, Plum, that is items 1, 3, 0, 2. The code column holds each name's place in
    // that sorted order.
    Item({"Pear", "3"});
    Item({"Apple", "1"});
    Item({"Plum", "4"});
    Item({"Banana", "2"});
    // The pair comes after the items, so its end sees all four of them.
    Edit->BeginUpdate();
    Edit->EndUpdate();
  }
};

} // namespace

TEST(GridDropDown, ItemsShorterThanTheLookupColumnReadAsEmpty)
{
  // The second item has a line for column 0 only, while the lookup column is 1. It must still take
  // a place in the lookup list, as an empty string, or the places after it would no longer match
  // the item indexes.
  TGridHost H;
  H.Column("A", 40);
  H.Column("B", 40);
  H.Item({"x", "Beta"});
  H.Item({"y"});
  H.Edit->SetLookupColumn(1);
  H.Edit->EndUpdate();
  ASSERT_EQ(H.Edit->LookupItems()->Count(), 2);
  EXPECT_EQ(H.Edit->LookupItems()->Strings(1), QString());
  String Text;
  // Starts at -2, which is neither a row nor the -1 that means no item, so a lookup that leaves
  // Row alone cannot pass for one that found row 0.
  int32_t Row = -2;
  // The lookup ignores case and hands back the stored spelling, Beta for "be". The row it gives
  // counts items, so the first item is 0 although the grid shows it on row 1.
  EXPECT_TRUE(H.Edit->LookupInColumn(QStringLiteral("be"), Text, Row));
  EXPECT_EQ(Text, QStringLiteral("Beta"));
  EXPECT_EQ(Row, 0);
  EXPECT_FALSE(H.Edit->LookupInColumn(QStringLiteral("z"), Text, Row)) << "the short item does not fault";
  H.Edit->SetItemIndex(1);
  EXPECT_EQ(H.Edit->ItemIndex(), 1);
  EXPECT_EQ(H.Edit->GetText(), QString());
  // There are two items, so index 2 is one too far; it is ignored and the choice made before
  // stays.
  H.Edit->SetItemIndex(2);
  EXPECT_EQ(H.Edit->ItemIndex(), 1) << "beyond the items";
}

TEST(GridDropDown, ChoosingWithKeys)
{
  struct TCase {
    const char* Name;
    std::vector<Qt::Key> Keys;
    int32_t ItemIndex;
    const char* Text;
    bool Open;
    int Selects;
  };
  // Every case starts on item 0. Two steps down reach item 2, Plum, and Return reports one choice.
  // Escape goes back to Pear without a report, while Return on an unmoved row still counts as a
  // choice although the item is the same.
  const TCase Cases[] = {
      {"down twice and Return", {Qt::Key_F4, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 2, "Plum", false, 1},
      {"down and Escape", {Qt::Key_F4, Qt::Key_Down, Qt::Key_Escape}, 0, "Pear", false, 0},
      {"open only", {Qt::Key_F4}, 0, "Pear", true, 0},
      {"Return at once", {Qt::Key_F4, Qt::Key_Return}, 0, "Pear", false, 1},
  };
  for (const TCase& C : Cases) {
    TGridHost H;
    H.Fruit();
    H.Edit->SetItemIndex(0);
    for (const Qt::Key K : C.Keys)
      H.Key(K);
    EXPECT_EQ(H.Edit->ItemIndex(), C.ItemIndex) << C.Name;
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Text)) << C.Name;
    EXPECT_EQ(H.Open(), C.Open) << C.Name;
    EXPECT_EQ(H.Selects, C.Selects) << C.Name;
  }
}

// The item chosen before the list opens is the one its row shows; closing
// the list without moving a row keeps it, though the first row shows
// another item.
TEST(GridDropDown, ClosingWithoutMovingARowKeepsTheItem)
{
  // How the list is closed: by the Close key itself, or by a click on the form after something
  // that moves no row, either a press on the header or the Close key.
  enum TCloseBy { ByKey, HeaderThenElsewhere, KeyThenElsewhere };
  struct TCase {
    const char* Name;
    Qt::KeyboardModifiers Mods;
    Qt::Key Open, Close;
    TCloseBy By;
    bool Sorted;   // the list sorts by name: Banana on row 2, Apple first
    bool GridMode; // the stations North, East and South; South chosen
  };
  const TCase Cases[] = {
      {"F4 twice", Qt::NoModifier, Qt::Key_F4, Qt::Key_F4, ByKey, false, false},
      {"Alt+Down, Alt+Up", Qt::AltModifier, Qt::Key_Down, Qt::Key_Up, ByKey, false, false},
      {"F4, Return", Qt::NoModifier, Qt::Key_F4, Qt::Key_Return, ByKey, false, false},
      {"F4 twice over a sorted list", Qt::NoModifier, Qt::Key_F4, Qt::Key_F4, ByKey, true, false},
      {"a press on the header, then a click elsewhere", Qt::NoModifier, Qt::Key_F4, Qt::Key_unknown,
       HeaderThenElsewhere, false, false},
      {"Right, then a click elsewhere", Qt::NoModifier, Qt::Key_F4, Qt::Key_Right, KeyThenElsewhere, false, false},
      {"grid mode, F4 twice", Qt::NoModifier, Qt::Key_F4, Qt::Key_F4, ByKey, false, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TGridHost H;
    QString Chosen;
    int32_t Index = -1;
    if (C.GridMode) {
      H.Column("One", 40);
      ASSERT_NE(H.Stations(1), nullptr);
      Chosen = QStringLiteral("South");
      Index = 2;
    } else {
      H.Fruit();
      if (C.Sorted) {
        // Sorting is set up before the list opens, so Banana, item 3, is expected on row 2 and not
        // on row 4. Closing must then give 3 again and not the 1 that belongs to the row's place.
        H.Edit->SetSorting(gsSingleColumn);
        H.Edit->GetGrid()->SortSettings()->SetColumn(0);
      }
      Chosen = QStringLiteral("Banana");
      Index = 3;
    }
    H.Edit->SetItemIndex(Index);
    ASSERT_EQ(H.Edit->GetText(), Chosen);
    // Sent directly rather than through Key, which has no way to pass a modifier such as Alt.
    QTest::keyClick(TGridHost::KeyTarget(), C.Open, C.Mods);
    PumpGridDropDown();
    ASSERT_TRUE(H.Open());
    auto* G = H.Edit->GetGrid();
    // The case means something only if the list opened on the chosen entry's own row; otherwise
    // keeping the item would prove nothing about the row.
    ASSERT_EQ(G->Cells(0, G->Row()), Chosen);
    if (C.By == HeaderThenElsewhere) {
      // Row 0 is the header, so this press moves no row. The list has to stay open after it, which
      // is checked before the click elsewhere.
      const TRect R = G->CellRect(0, 0);
      QTest::mouseClick(G->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 5, (R.Top + R.Bottom) / 2));
      PumpGridDropDown();
    } else if (C.By == KeyThenElsewhere) {
      H.Key(C.Close);
    }
    ASSERT_TRUE(H.Open());
    if (C.By == ByKey) {
      QTest::keyClick(TGridHost::KeyTarget(), C.Close, C.Close == Qt::Key_Return ? Qt::NoModifier : C.Mods);
      PumpGridDropDown();
    } else {
      // The point lies on the form but outside the edit, which ends at 220 across and 41 down, so
      // the click counts as one elsewhere.
      QTest::mouseClick(H.Form->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 150));
      PumpGridDropDown();
    }
    EXPECT_FALSE(H.Open());
    EXPECT_EQ(H.Edit->ItemIndex(), Index);
    EXPECT_EQ(H.Edit->GetText(), Chosen);
  }
}

// Each drop-down fills the image column's cell from the item's image index
// as it is then, also when the item no longer has an image.
TEST(GridDropDown, TheImageCellFollowsTheItemAtEachDropDown)
{
  TGridHost H;
  TDropDownColumn* Picture = H.Edit->Columns()->Add();
  Picture->SetColumnType(RurDropDownTable::ctImage);
  H.Column("Name", 60);
  // Column 0 holds pictures, so the text to look up is in column 1, and each item carries an empty
  // line to fill the place of column 0.
  H.Edit->SetLookupColumn(1);
  H.Item({"", "North"});
  H.Item({"", "South"});
  H.Edit->EndUpdate();
  TImageList Images(nullptr);
  H.Edit->SetGridImages(&Images);
  // The -1 stands between two real indexes so that a cell still holding the 3 from the first
  // opening would be noticed.
  for (const int32_t Image : {3, -1, 1}) {
    SCOPED_TRACE(Image);
    H.Edit->Items()->Items(0)->SetImageIndex(Image);
    H.Edit->ShowDropDown();
    ASSERT_TRUE(H.Open());
    // None of the indexes tried is -9, so an untouched variable cannot look like an answer. The
    // grid must answer for the cell even when the item has no image and the index is -1.
    int32_t Shown = -9;
    EXPECT_TRUE(H.Edit->GetGrid()->GetImageIdx(0, 1, Shown));
    EXPECT_EQ(Shown, Image);
    H.Edit->HideDropDown(false);
  }
  // The image list was made after the host and is destroyed before it, so the drop-down has to let
  // go of it here.
  H.Edit->SetGridImages(nullptr);
}

TEST(GridDropDown, AfterSortingTheChosenRowGivesTheItemItShows)
{
  TGridHost H;
  H.Fruit();
  // Item 3 is the last row before the sort and row 2 after it, so the checks below can tell an
  // item index from a row's place.
  H.Edit->SetItemIndex(3); // Banana
  H.Edit->SetSorting(gsSingleColumn);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  auto* G = H.Edit->GetGrid();
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Cells(0, G->Row()), QStringLiteral("Banana"));
  // The user sorts by the name column: the grid asks before and tells after.
  bool DoSort = true;
  // QSort is called directly and not by a click on the header, so the test itself calls the two
  // events the grid would raise around a sort, in the same order: the question before it and the
  // notice after it.
  G->OnCanSort(G, 0, DoSort);
  G->SortSettings()->SetColumn(0);
  G->QSort();
  G->OnClickSort(G, 0);
  ASSERT_EQ(G->Cells(0, 1), QStringLiteral("Apple"));
  EXPECT_EQ(G->Cells(0, G->Row()), QStringLiteral("Banana")) << "the chosen item's row is current again";
  H.Key(Qt::Key_Down); // Pear, item 0, now on row 3
  EXPECT_EQ(G->Cells(0, G->Row()), QStringLiteral("Pear"));
  // Pear is on row 3, whose place would give item 2, Plum. The choice must be item 0, so the row
  // has to be traced back to the item it shows.
  H.Key(Qt::Key_Return);
  EXPECT_FALSE(H.Open());
  EXPECT_EQ(H.Edit->ItemIndex(), 0) << "the item the row shows, not the item at the row's place";
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Pear"));
  // Opening again fills the rows in item order and sorts them once more.
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  EXPECT_EQ(G->Cells(0, 1), QStringLiteral("Apple"));
  EXPECT_EQ(G->Cells(0, G->Row()), QStringLiteral("Pear")) << "the chosen item's row after the sort";
}

TEST(GridDropDown, SteppingAfterASortFollowsTheSortedRows)
{
  // Sorted by name the rows read Apple (item 1), Banana (3), Pear (0),
  // Plum (2); Banana is chosen and the list closed. Each key then steps
  // along the rows as they stand, not along the items' own order.
  struct TCase {
    const char* Name;
    Qt::Key Key;
    int32_t ItemIndex;
    const char* Text;
  };
  // Banana stands on row 2. Down goes to row 3 and up to row 1; a page covers more than the four
  // rows, so page down ends on row 4 and page up on row 1. In the items' own order Down from item
  // 3 would stay there and Up would give Plum.
  const TCase Cases[] = {
      {"down", Qt::Key_Down, 0, "Pear"},
      {"up", Qt::Key_Up, 1, "Apple"},
      {"page down", Qt::Key_PageDown, 2, "Plum"},
      {"page up", Qt::Key_PageUp, 1, "Apple"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TGridHost H;
    H.Fruit();
    H.Edit->SetSorting(gsSingleColumn);
    H.Edit->SetItemIndex(3); // Banana
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    auto* G = H.Edit->GetGrid();
    bool DoSort = true;
    // The sort is done as in the test above, with the two events called around QSort by hand.
    G->OnCanSort(G, 0, DoSort);
    G->SortSettings()->SetColumn(0);
    G->QSort();
    G->OnClickSort(G, 0);
    H.Key(Qt::Key_Return);
    ASSERT_FALSE(H.Open());
    // Return on the unmoved row must leave Banana chosen, as each key below is judged by the step
    // it takes from there.
    ASSERT_EQ(H.Edit->ItemIndex(), 3);
    H.Key(C.Key);
    EXPECT_EQ(H.Edit->ItemIndex(), C.ItemIndex);
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Text));
    EXPECT_EQ(G->Cells(0, G->Row()), QString::fromLatin1(C.Text)) << "the grid's current row goes along";
    // The drop-down's idea of the selected row and the grid's current row must agree, or the next
    // key would step from the wrong place.
    EXPECT_EQ(H.Edit->SelRow(), G->Row());
  }
}

TEST(GridDropDown, NarrowingInTheListMakesTheFirstRemainingRowCurrent)
{
  TGridHost H;
  H.Fruit();
  H.Edit->SetLookupMethod(lmNarrowDown);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  auto* G = H.Edit->GetGrid();
  // Narrowing keeps the rows that hold the typed text anywhere, not only at the start, so Apple
  // stays for "p" while Banana goes.
  H.Type(QStringLiteral("p"));
  ASSERT_EQ(G->RowCount(), 4) << "the header, Pear, Apple and Plum: each holds a p";
  EXPECT_EQ(G->Row(), 1) << "the first remaining row, not the second";
  EXPECT_EQ(G->Cells(0, 1), QStringLiteral("Pear"));
  // The letters add up to "pl", so Pear drops out and Apple moves from row 2 to row 1. Return must
  // then give item 1, though the place of row 1 would say item 0.
  H.Type(QStringLiteral("l"));
  ASSERT_EQ(G->RowCount(), 3) << "Apple and Plum";
  EXPECT_EQ(G->Row(), 1);
  EXPECT_EQ(G->Cells(0, G->Row()), QStringLiteral("Apple"));
  H.Key(Qt::Key_Return);
  EXPECT_FALSE(H.Open());
  EXPECT_EQ(H.Edit->ItemIndex(), 1) << "Apple is item 1";
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Apple"));
}

TEST(GridDropDown, GridModeReadsTheGridsCells)
{
  TGridHost H;
  H.Column("One", 40);
  H.Column("Two", 40);
  H.Column("Three", 40);
  // The grid gets five columns although three are defined, so opening the list has to add the two
  // missing definitions.
  auto* G = H.Stations(5);
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(H.Edit->GetItemCount(), 3);
  // Only the text is set, not an item. The list must therefore find East by its text when it
  // opens, and East is on grid row 2.
  H.Edit->SetText(QStringLiteral("East"));
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  EXPECT_EQ(H.Edit->Columns()->Count(), 5) << "definitions added up to the grid's columns";
  EXPECT_EQ(G->Row(), 2) << "the edit's text is looked up";
  // Down goes from row 2 to row 3, and row 3 less the header is item index 2.
  H.Key(Qt::Key_Down);
  H.Key(Qt::Key_Return);
  EXPECT_EQ(H.Edit->ItemIndex(), 2) << "a data row index";
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("South"));
}

// Escape in the edit keeps the chosen entry: with the list closed in item
// mode the text names the item again, in grid mode (no items to look up)
// only the edit's own handling runs; with the list open it is cancelled.
TEST(GridDropDown, EscapeKeepsTheChosenEntry)
{
  struct TCase {
    const char* Name;
    bool GridMode;
    int32_t Chosen;
    std::vector<Qt::Key> Keys;
    const char* Text;
  };
  // In the last case Down has moved on to South before Escape, so East can be there afterwards
  // only if it was restored.
  const TCase Cases[] = {
      {"item mode, list closed", false, 2, {Qt::Key_Escape}, "Plum"},
      {"grid mode, list closed", true, 1, {Qt::Key_Escape}, "East"},
      {"grid mode, list open and moved", true, 1, {Qt::Key_F4, Qt::Key_Down, Qt::Key_Escape}, "East"},
  };
  for (const TCase& C : Cases) {
    TGridHost H;
    if (C.GridMode) {
      H.Column("Station", 60);
      ASSERT_NE(H.Stations(1), nullptr) << C.Name;
    } else {
      H.Fruit();
    }
    H.Edit->SetItemIndex(C.Chosen);
    // Checks the start as well, since the text expected at the end is the one the chosen index
    // gives.
    ASSERT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Text)) << C.Name;
    for (const Qt::Key K : C.Keys)
      H.Key(K);
    EXPECT_FALSE(H.Open()) << C.Name;
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Text)) << C.Name;
    EXPECT_EQ(H.Edit->ItemIndex(), C.Chosen) << C.Name;
  }
}

// A letter typed in grid mode chooses the data row it found: ItemIndex
// counts data rows, not grid rows.
TEST(GridDropDown, ATypedLookupChoosesTheRowItFound)
{
  TGridHost H;
  H.Column("One", 40);
  ASSERT_NE(H.Stations(1), nullptr);
  // In this style the edit takes no free text, so a typed letter is a lookup and the edit shows
  // the entry it found.
  H.Edit->SetStyle(dsDropDownList);
  H.Type(QStringLiteral("e"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("East"));
  EXPECT_EQ(H.Edit->ItemIndex(), 1) << "East is data row 1 (grid row 2)";
  // The step has to start from the row the lookup found. Started from the top row instead, it
  // would come to East and not to South.
  H.Key(Qt::Key_Down);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("South")) << "the next row after East";
  EXPECT_EQ(H.Edit->ItemIndex(), 2);
}

TEST(GridDropDown, ListHeightSnapsToRows)
{
  struct TCase {
    const char* Name;
    bool Sizeable;
    int32_t RowHeight;
    int32_t Proposed;
    int32_t Expected;
  };
  // Header and frame take 31 of the height and whole rows fill the rest. For 200 and rows of 22
  // that leaves 169, room for 7 rows. For 171 and rows of 20 exactly 140 is left, so nothing
  // changes; for 40 only 9 is left, so no row fits and the height becomes 31. A row height of 0
  // gives nothing to divide by and leaves the height alone.
  const TCase Cases[] = {
      {"seven rows of 22", false, 22, 200, 185}, // 7 * 22 + header 25 + frame 6
      {"a sizeable window snaps too", true, 22, 200, 185},
      {"row height 0 leaves the height", false, 0, 200, 200},
      {"exact fit", false, 20, 171, 171},
      {"room for no row", false, 22, 40, 31},
  };
  // One host serves every case, so each case sets the strips, the sizeable flag and the row height
  // itself instead of relying on the one before.
  TGridHost H;
  for (const TCase& C : Cases) {
    H.Edit->DropDownHeader()->SetVisible(false);
    H.Edit->DropDownFooter()->SetVisible(false);
    H.Edit->SetDropDownSizeable(C.Sizeable);
    H.Edit->SetDropDownRowHeight(C.RowHeight);
    int32_t Height = C.Proposed;
    // The proposed height goes in and the snapped one comes back through the same variable.
    H.Edit->AdaptDropDownSize(Height);
    EXPECT_EQ(Height, C.Expected) << C.Name;
  }
  // The window's own header strip is set aside before snapping.
  H.Edit->DropDownHeader()->SetVisible(true);
  H.Edit->SetDropDownRowHeight(22);
  const int32_t Strip = H.Edit->DropDownHeader()->Height();
  int32_t Height = 200;
  H.Edit->AdaptDropDownSize(Height);
  // The strip counts as a fixed part next to the 31. If it were 20 high, 149 would be left for
  // rows, 6 of them would fit, and the height would be 132 + 20 + 31 = 183.
  EXPECT_EQ(Height, (200 - Strip - 31) / 22 * 22 + Strip + 31);
}

TEST(GridDropDown, ColumnScaling)
{
  // The three widths add up to 100, which is 2 less than the width given. A third of 100 is cut to
  // 33, and the last column's 34 makes up the sum. No columns give an empty result and no division
  // by a sum of 0.
  EXPECT_EQ(RurDropDownTable::ScaledColumnWidths({20, 20, 20}, 102), (std::vector<int32_t>{33, 33, 34}));
  EXPECT_EQ(RurDropDownTable::ScaledColumnWidths({}, 102), std::vector<int32_t>{});
}

TEST(GridDropDown, TypingInTheEdit)
{
  // Text is what the edit shows and Entry is what the user has typed so far; they differ after a
  // completion, as with Apple for "ap". The cases without a match show that the item stays even
  // where the text no longer names it.
  struct TCase {
    const char* Name;
    TDropDownStyle Style;
    const char* Typed;
    const char* Text;
    const char* Entry;
    int32_t ItemIndex;
    bool AtStart = false; // typed before the text instead of over it
  };
  const TCase Cases[] = {
      {"a list: a key nothing begins with keeps the text", dsDropDownList, "x", "Pear", "", 0},
      {"a list: a key looks up", dsDropDownList, "b", "Banana", "b", 3},
      {"typed: the found text as stored", dsDropDown, "ap", "Apple", "ap", 1},
      {"typed: no match keeps the entry to extend", dsDropDown, "qz", "qz", "qz", 0},
      {"typed: no match cuts the text back to the caret", dsDropDown, "x", "x", "x", 0, true},
      // Backspace drops the last letter of the entry, and the text becomes
      // what is left of it (the item stays).
      {"typed: Backspace after a completion", dsDropDown, "pl\b", "p", "p", 2},
      {"typed: Backspace twice", dsDropDown, "pl\b\b", "", "", 2},
      {"a list: Backspace after a looked-up key", dsDropDownList, "b\b", "", "", 3},
  };
  for (const TCase& C : Cases) {
    TGridHost H;
    H.Fruit();
    H.Edit->SetItemIndex(0);
    H.Edit->SetStyle(C.Style);
    if (C.AtStart)
      H.Key(Qt::Key_Home);
    else
      H.Edit->SelectAll();
    // The \b in a case goes out as Backspace. For "pl\b" the letters first reach Plum, item 2;
    // Backspace then shortens entry and text to "p" but looks nothing up, so the item is still 2.
    H.Type(QString::fromLatin1(C.Typed));
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Text)) << C.Name;
    EXPECT_EQ(H.Edit->LookupEntry(), QString::fromLatin1(C.Entry)) << C.Name;
    EXPECT_EQ(H.Edit->ItemIndex(), C.ItemIndex) << C.Name;
  }
}

// A text the program puts in is no typing: nothing stands before the caret,
// so it is neither completed nor cut, and the item stays.
TEST(GridDropDown, ATextPutInByTheProgramIsNotCompleted)
{
  struct TCase {
    const char* Way;
    void (*Put)(TCustomRurGridDropDown*, const String&);
  };
  // Typed, "Ap" would complete to Apple and choose item 1. Put in by either call it has to stay as
  // it is, with Pear, item 0, still chosen.
  const TCase Cases[] = {
      {"Text", [](TCustomRurGridDropDown* E, const String& T) { E->SetText(T); }},
      {"SetTextDirect", [](TCustomRurGridDropDown* E, const String& T) { E->SetTextDirect(T); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Way);
    TGridHost H;
    H.Fruit();
    H.Edit->SetItemIndex(0);
    // The count starts again here, so that it holds only what putting in the text raises.
    H.Selects = 0;
    C.Put(H.Edit, QStringLiteral("Ap"));
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Ap"));
    EXPECT_EQ(H.Edit->ItemIndex(), 0);
    EXPECT_EQ(H.Selects, 0);
  }
}

TEST(GridDropDown, SteppingWithTheListClosed)
{
  struct TCase {
    const char* Name;
    int32_t Start;
    Qt::Key Key;
    int32_t Expected;
  };
  // An index of -1 means no item, and the first step down from it reaches item 0. At both ends a
  // step stays where it is, and a page that would go past the four items stops at 3 or at 0.
  const TCase Cases[] = {
      {"down from none", -1, Qt::Key_Down, 0},
      {"down from 1", 1, Qt::Key_Down, 2},
      {"down from the last", 3, Qt::Key_Down, 3},
      {"up from 2", 2, Qt::Key_Up, 1},
      {"up from 0", 0, Qt::Key_Up, 0},
      {"page down past the end", 1, Qt::Key_PageDown, 3},
      {"page up below 0", 2, Qt::Key_PageUp, 0},
  };
  for (const TCase& C : Cases) {
    TGridHost H;
    H.Fruit();
    H.Edit->SetItemIndex(C.Start);
    H.Key(C.Key);
    EXPECT_EQ(H.Edit->ItemIndex(), C.Expected) << C.Name;
    EXPECT_EQ(H.Selects, 0) << C.Name << ": stepping raises no OnSelect";
    EXPECT_FALSE(H.Open()) << C.Name;
  }
}

// Whoever frees the drop-down's window frees the list grid in it: the edit
// lets go of it, and the wheel, keys, choices and its own end then reach
// nothing freed.
TEST(GridDropDown, TheListGridGoesWithAFreedWindow)
{
  TGridHost H;
  H.Fruit();
  // The list is opened and closed once first, so that the window being deleted is one that has
  // been in use and holds the list grid.
  H.Edit->ShowDropDown();
  PumpGridDropDown();
  ASSERT_TRUE(H.Open());
  H.Edit->HideDropDown(false);
  PumpGridDropDown();
  // After this the drop-down's own pointers to the window, the grid and the control must be null,
  // not left over; everything below relies on that.
  delete H.Edit->DropDownForm();
  ASSERT_EQ(H.Edit->DropDownForm(), nullptr);
  EXPECT_EQ(H.Edit->GetGrid(), nullptr);
  EXPECT_EQ(H.Edit->Control(), nullptr);
  // From here on each call is one that works with the grid or its window when they exist. There
  // are no results to compare for most of them: the test is that they return.
  H.Edit->HandleMouseWheelDown();
  H.Edit->HandleMouseWheelUp();
  for (Qt::Key K : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_F4, Qt::Key_Return})
    H.Key(K);
  H.Type(QStringLiteral("b"));
  H.Edit->SetItemIndex(2);
  H.Edit->SetText(QStringLiteral("x"));
  H.Edit->ShowDropDown();
  EXPECT_FALSE(H.Edit->DroppedDown()) << "no window, no drop-down";
  H.Edit->HideDropDown(true);
  H.Edit->OnSelect = nullptr;
  // The drop-down's own end is part of the test, so it is deleted here and not left to the form.
  delete H.Edit;
  // The host's destructor still uses Edit, so another drop-down has to stand in for the deleted
  // one.
  H.Edit = new TCustomRurGridDropDown(H.Form.get());
}

TEST(GridDropDown, EnteringAgainShowsEveryRow)
{
  TGridHost H;
  H.Fruit();
  H.Edit->SetLookupMethod(lmNarrowDown);
  H.Key(Qt::Key_F4);
  auto* G = H.Edit->GetGrid();
  // Only Banana holds "ba", so the header and one row are left.
  H.Type(QStringLiteral("ba"));
  ASSERT_EQ(G->RowCount(), 2) << "Banana alone";
  H.Key(Qt::Key_Escape);
  ASSERT_FALSE(H.Open());
  EXPECT_EQ(G->RowCount(), 2) << "the narrowing survives closing";
  // A second control is needed to take the focus away, because the rows come back when the
  // drop-down is entered again and not when its list closes.
  auto* Other = new TCustomRurGridDropDown(H.Form.get());
  Other->SetParent(H.Form.get());
  Other->SetBounds(20, 60, 100, 21);
  Other->SetFocus();
  PumpGridDropDown();
  H.Edit->SetFocus();
  PumpGridDropDown();
  // The header and the four fruits; the typed entry is cleared together with the narrowing.
  EXPECT_EQ(G->RowCount(), 5) << "entering the control shows all rows";
  EXPECT_EQ(H.Edit->LookupEntry(), QString());
}

TEST(GridDropDown, MouseChoosesAndEditableListStaysOpen)
{
  // The same click is made on a list that is not editable and on one that is. Item, text and the
  // single OnSelect are the same for both, and only whether the list stays open differs.
  for (const bool Editable : {false, true}) {
    TGridHost H;
    H.Fruit();
    H.Edit->SetGridEditable(Editable);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    auto* G = H.Edit->GetGrid();
    // Row 3 shows the third item, Plum, whose index is 2.
    const TRect R = G->CellRect(0, 3);
    QTest::mouseClick(G->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 5, R.Top + R.Height() / 2));
    PumpGridDropDown();
    EXPECT_EQ(H.Edit->ItemIndex(), 2) << Editable;
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Plum")) << Editable;
    EXPECT_EQ(H.Open(), Editable) << "an editable list stays open";
    EXPECT_EQ(H.Selects, 1) << Editable;
  }
}

TEST(GridDropDown, GridEventsAreForwarded)
{
  TGridHost H;
  H.Fruit();
  // Column 1 gets a colour and an alignment of its own, which the handlers below must find already
  // filled in when they are called.
  H.Edit->Columns()->Items(1)->SetColor(0x00CCEEFF);
  H.Edit->Columns()->Items(1)->SetAlignment(taRightJustify);
  TObject* TopLeftSender = nullptr;
  bool BlockedDuringClick = false;
  TColor SeenColor = clNone;
  TAlignment SeenAlign = taLeftJustify;
  H.Edit->OnGridTopLeftChanged = [&](TObject* S) { TopLeftSender = S; };
  H.Edit->OnGridButtonClick = [&](TObject*, int32_t, int32_t) {
    // Read while the handler runs, because the flag is expected to be set just for that time and
    // to be off again after the click.
    BlockedDuringClick = H.Edit->DropDownForm()->FBlockActivate;
  };
  H.Edit->OnGridGetCellColor = [&](TObject*, int32_t, int32_t ACol, TGridDrawState, TBrush* B, TFont*) {
    if (ACol == 1)
      SeenColor = B->Color();
  };
  H.Edit->OnGridGetAlignment = [&](TObject*, int32_t, int32_t ACol, TAlignment& HA, TVAlignment&) {
    if (ACol == 1)
      SeenAlign = HA;
  };
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  auto* G = H.Edit->GetGrid();
  // The grid's events are called directly, as the grid would raise them, so each check covers only
  // the way from the grid to the drop-down's event.
  G->OnTopLeftChanged(G);
  EXPECT_EQ(TopLeftSender, H.Edit) << "the top-left change names the drop-down";
  G->OnButtonClick(G, 0, 1);
  EXPECT_TRUE(BlockedDuringClick) << "a button's handler may open a dialog without closing the list";
  EXPECT_FALSE(H.Edit->DropDownForm()->FBlockActivate);
  TBrush Brush;
  TFont Font;
  G->OnGetCellColor(G, 1, 1, 0, &Brush, &Font);
  EXPECT_EQ(SeenColor, TColor(0x00CCEEFF)) << "preset from the column";
  // The header cells too: every cell of the column gets its colour and font.
  H.Edit->Columns()->Items(1)->Font()->SetSize(15);
  TBrush HeaderBrush;
  TFont HeaderFont;
  // The font starts out bold, so the check on the style shows that the column's font replaces the
  // whole font and not just its size.
  HeaderFont.SetStyle(1u << fsBold);
  // Set back first; otherwise the colour seen in the call before would satisfy the check even if
  // this call never came.
  SeenColor = clNone;
  G->OnGetCellColor(G, 0, 1, GridDrawBit(gdFixed), &HeaderBrush, &HeaderFont);
  EXPECT_EQ(SeenColor, TColor(0x00CCEEFF)) << "the header cell's brush from the column";
  EXPECT_EQ(HeaderFont.Size(), 15) << "the header cell's font from the column";
  EXPECT_EQ(HeaderFont.Style() & (1u << fsBold), 0u);
  // Starts as left, so the right alignment seen by the handler can only come from the column.
  TAlignment HA = taLeftJustify;
  TVAlignment VA = vtaCenter;
  G->OnGetAlignment(G, 1, 1, HA, VA);
  EXPECT_EQ(SeenAlign, taRightJustify) << "preset from the column";

  TObject* RightClickSender = nullptr;
  int32_t RightClickRow = -1;
  H.Edit->OnGridRightClickCell = [&](TObject* S, int32_t ARow, int32_t) {
    RightClickSender = S;
    RightClickRow = ARow;
  };
  G->OnRightClickCell(G, 2, 0);
  EXPECT_EQ(RightClickSender, G) << "plain forwarding keeps the grid as Sender";
  EXPECT_EQ(RightClickRow, 2);

  // Rows are carried by a fixed column, which only a grid-mode list has;
  // the question is put to the drop-down all the same.
  std::vector<std::string> Asked;
  // Makes a handler that notes its name and the index and then refuses. Name is captured by value,
  // because the parameter is gone once Refuse returns, while Asked lives on in the test and is
  // shared by the four handlers.
  const auto Refuse = [&](const char* Name) {
    return [&Asked, G, Name](TObject* S, int32_t Index, bool& Allow) {
      EXPECT_EQ(S, G) << Name;
      Asked.push_back(std::string(Name) + ' ' + std::to_string(Index));
      Allow = false;
    };
  };
  H.Edit->OnGridRowMove = Refuse("row");
  H.Edit->OnGridRowMoving = Refuse("row target");
  H.Edit->OnGridColumnMove = Refuse("column");
  H.Edit->OnGridColumnMoving = Refuse("column target");
  for (const auto& Event : {G->OnRowMove, G->OnRowMoving, G->OnColumnMove, G->OnColumnMoving}) {
    // Allow starts as true for each event, so a refusal that does not get back to the grid shows
    // up as true.
    bool Allow = true;
    ASSERT_TRUE(Event);
    Event(G, 2, Allow);
    EXPECT_FALSE(Allow) << "the drop-down's answer reaches the grid";
  }
  EXPECT_EQ(Asked, (std::vector<std::string>{"row 2", "row target 2", "column 2", "column target 2"}));
  std::vector<uint16_t> KeysDown;
  // The two key events differ in whom they name: key down comes from the drop-down, key up from
  // the grid.
  H.Edit->OnGridKeyDown = [&](TObject* S, uint16_t& Key, TShiftState) {
    EXPECT_EQ(S, H.Edit);
    KeysDown.push_back(Key);
  };
  std::vector<std::pair<TObject*, uint16_t>> KeysUp;
  H.Edit->OnGridKeyUp = [&](TObject* S, uint16_t& Key, TShiftState) { KeysUp.emplace_back(S, Key); };
  H.Key(Qt::Key_Down);
  EXPECT_EQ(KeysDown, std::vector<uint16_t>{VK_DOWN}) << "a list key reaches OnGridKeyDown, named by the drop-down";
  EXPECT_EQ(KeysUp, (std::vector<std::pair<TObject*, uint16_t>>{{G, VK_DOWN}}))
      << "the grid's key-up reaches OnGridKeyUp once, named by the grid";
  // Both handlers write into vectors that are destroyed before the host, whose destructor may
  // still close the list, so they are taken off here.
  H.Edit->OnGridKeyDown = nullptr;
  H.Edit->OnGridKeyUp = nullptr;
}

TEST(GridDropDown, Golden)
{
  TGridHost H;
  H.Column("Name", 70);
  H.Column("Code", 50);
  for (const char* N : {"Anchor", "Buoy", "Chain", "Davit"}) {
    TDropDownItem* I = H.Edit->Items()->Add();
    I->Text()->Add(QString::fromLatin1(N));
    // The code is the length of the name times 11: 66 for Anchor, 44 for Buoy, 55 for Chain and
    // Davit.
    I->Text()->Add(QString::number(static_cast<int>(std::strlen(N)) * 11));
  }
  H.Edit->EndUpdate();
  H.Edit->SetSorting(gsSingleColumn);
  H.Edit->SetItemIndex(1);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  // The window is converted to one fixed pixel format without an alpha channel, so the comparison
  // does not depend on the format the grab happens to have.
  const QImage List = H.Edit->DropDownForm()->WidgetOrNull()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(List, QStringLiteral("grid_drop_down_open"), 40, 300);
}

TEST(GridDropDown, NodeExpandCellIsNoChoice)
{
  TGridHost H;
  H.Fruit();
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  auto* G = H.Edit->GetGrid();
  // Row 2 is made a node, so its cell in column 0 carries the mark that opens and closes the node.
  // A click there belongs to the node, where the same click on a plain row would choose it.
  G->AddNode(2, 2);
  ASSERT_TRUE(G->IsNode(2));
  const TRect R = G->CellRect(0, 2);
  QTest::mouseClick(G->WidgetOrNull(), Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 6, R.Top + R.Height() / 2));
  PumpGridDropDown();
  EXPECT_TRUE(H.Open()) << "the node's expand cell neither chooses nor closes";
  // Nothing was chosen beforehand, so -1 has to remain.
  EXPECT_EQ(H.Edit->ItemIndex(), -1);
  EXPECT_EQ(H.Selects, 0);
}

TEST(GridDropDown, ComponentStylesLeaveOrSetTheSelectionStyle)
{
  struct TCase {
    const char* Name;
    TZURStyle Style;
    TSelectionColorStyle Expected;
    TColor Line;
  };
  const TCase Cases[] = {
      {"a custom style leaves the selection style", tsCustom, scWindows7, 0xECECF0},
      {"Office 2013 sets a custom selection", tsOffice2013White, scCustom, 0xD4D4D4},
      {"Office 2016 black", tsOffice2016Black, scCustom, 0x6A6A6A},
      {"Windows 7 takes its own", tsWindows7, scWindows7, 0xFBD6B8},
  };
  for (const TCase& C : Cases) {
    TGridHost H;
    // The selection style is set first so that a component style that leaves it alone can be told
    // from one that sets it. For Windows 7 both values are the same, so there the line colour is
    // what shows the change.
    H.Edit->SetSelectionColorStyle(scWindows7);
    H.Edit->SetComponentStyle(C.Style);
    EXPECT_EQ(H.Edit->SelectionColorStyle(), C.Expected) << C.Name;
    EXPECT_EQ(H.Edit->LineColor(), C.Line) << C.Name;
  }
}

TEST(GridDropDown, ATypedCharacterCanOpenTheList)
{
  for (const bool AutoShow : {false, true}) {
    TGridHost H;
    H.Fruit();
    H.Edit->SetAutoShowDropDown(AutoShow);
    // Item 3, Banana, is found in both runs; the setting decides only whether the list opens along
    // with the lookup.
    H.Type(QStringLiteral("b"));
    EXPECT_EQ(H.Open(), AutoShow);
    EXPECT_EQ(H.Edit->ItemIndex(), 3) << AutoShow;
  }
}

TEST(GridDropDown, SortedThenNarrowedChoosesTheItemItsRowShows)
{
  TGridHost H;
  H.Fruit();
  H.Edit->SetLookupMethod(lmNarrowDown);
  H.Edit->SetSorting(gsSingleColumn);
  H.Key(Qt::Key_F4);
  auto* G = H.Edit->GetGrid();
  bool DoSort = true;
  // The sort again has its two events called by hand, this time downwards: Plum, Pear, Banana,
  // Apple.
  G->OnCanSort(G, 0, DoSort);
  G->SortSettings()->SetColumn(0);
  G->SortSettings()->SetDirection(sdDescending);
  G->QSort();
  G->OnClickSort(G, 0);
  ASSERT_EQ(G->Cells(0, 1), QStringLiteral("Plum"));
  // Plum has no a, so the rows left are Pear, Banana and Apple, still in the sorted order, and the
  // first of them becomes current.
  H.Type(QStringLiteral("a"));
  ASSERT_EQ(G->RowCount(), 4) << "Pear, Banana and Apple hold an a";
  EXPECT_EQ(G->Cells(0, G->Row()), QStringLiteral("Pear"));
  H.Key(Qt::Key_Down);
  ASSERT_EQ(G->Cells(0, G->Row()), QStringLiteral("Banana"));
  // Banana is on row 2 of a list both sorted and narrowed. The row's place would give item 1,
  // Apple; the choice has to be item 3.
  H.Key(Qt::Key_Return);
  EXPECT_EQ(H.Edit->ItemIndex(), 3);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Banana"));
}

TEST(GridDropDown, ReturnInACellEditor)
{
  for (const int32_t Column : {0, 1}) {
    TGridHost H;
    H.Fruit();
    H.Edit->SetGridEditable(true);
    // Without row selection a single cell is current, so the editor can be opened in either
    // column.
    H.Edit->SetRowSelect(false);
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    auto* G = H.Edit->GetGrid();
    // Row 2 holds Apple, item 1. Both columns must choose it on Return; they differ only in
    // whether the list closes, and column 0 is the lookup column.
    G->SetCol(Column);
    G->SetRow(2);
    H.Key(Qt::Key_F2);
    ASSERT_TRUE(G->EditorMode()) << Column;
    H.Key(Qt::Key_Return);
    EXPECT_FALSE(G->EditorMode()) << Column;
    EXPECT_EQ(H.Open(), Column != 0) << "the lookup column's editor closes the list, another only ends the edit";
    EXPECT_EQ(H.Edit->ItemIndex(), 1) << Column;
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Apple")) << Column;
  }
}

// F2 on a cell the application keeps from editing opens no editor, though
// the framework's editor flag goes on; Return then is the grid's own Return,
// which chooses the row and leaves an editable list open in every column.
TEST(GridDropDown, ReturnAfterF2OnACellWithoutAnEditor)
{
  for (const int32_t Column : {0, 1}) {
    TGridHost H;
    H.Fruit();
    H.Edit->SetGridEditable(true);
    H.Edit->SetRowSelect(false);
    H.Edit->OnGridCanEditCell = [](TObject*, int32_t, int32_t, bool& CanEdit) { CanEdit = false; };
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    auto* G = H.Edit->GetGrid();
    G->SetCol(Column);
    G->SetRow(2);
    // The item is set to Banana while the grid's row stays on Apple, so finding item 1 at the end
    // shows that Return itself made the choice.
    H.Edit->SetItemIndex(3);
    H.Key(Qt::Key_F2);
    // The two questions differ here: InEditMode says whether a cell editor is really up, while
    // EditorMode is only the flag. Going by the flag would treat this Return as the end of an edit
    // and close the list in column 0.
    ASSERT_FALSE(G->InEditMode()) << Column;
    ASSERT_TRUE(G->EditorMode()) << Column;
    H.Key(Qt::Key_Return);
    EXPECT_TRUE(H.Open()) << "no cell editor was up: column " << Column;
    EXPECT_EQ(H.Edit->ItemIndex(), 1) << Column;
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Apple")) << Column;
    EXPECT_EQ(H.Selects, 1) << Column;
  }
}

// What a form file may carry for the control: its own settings and every
// forwarded grid event, named as applications name them.
TEST(GridDropDown, PublishedSettingsTravelWithTheForm)
{
  // No host is used, as the forms are only written and read, never shown; the application object
  // has to exist before the first form all the same.
  EnsureQtApplication();
  TForm Source(nullptr);
  Source.SetName(QStringLiteral("Survey"));
  auto* Edit = new TCustomRurGridDropDown(&Source);
  Edit->SetParent(&Source);
  Edit->SetName(QStringLiteral("Vessel"));
  for (const char* Name : {"OnSelect", "OnGridAnchorClick", "OnGridGetDiplText", "OnGridKeyUp", "OnGridRowMove",
                           "OnGridRowMoving", "OnGridRowMoved", "OnGridColumnMove", "OnGridColumnMoving",
                           "OnGridColumnMoved", "OnGridInsertRow", "OnGridInsertCol", "OnGridDeleteRow",
                           "OnGridTopLeftChanged", "OnGridCustomCellBkgDraw", "OnGridClickSort", "OnGridSpinClick"}) {
    // An event must be published under exactly this name, and as a method, for a form file that
    // sets it to be read.
    const TPropInfo* P = GetPropInfo(Edit, QString::fromLatin1(Name));
    ASSERT_NE(P, nullptr) << Name;
    EXPECT_EQ(P->Kind, tkMethod) << Name;
  }
  for (const char* Name : {"Columns",
                           "Items",
                           "ItemIndex",
                           "LookupColumn",
                           "CaseSensitive",
                           "DropDownAutoWidth",
                           "DropDownRowHeight",
                           "ColumnSizing",
                           "ColumnSizeWithDropDown",
                           "HeaderColor",
                           "HeaderColorTo",
                           "HeaderHeight",
                           "HeaderFont",
                           "LineColor",
                           "FixedLineColor",
                           "SelectionTextColor",
                           "GridImages",
                           "SearchFooter",
                           "Navigation",
                           "MouseActions",
                           "Bands"})
    EXPECT_TRUE(IsPublishedProp(Edit, QString::fromLatin1(Name))) << Name;

  TDropDownColumn* C = Edit->Columns()->Add();
  C->SetHeader(QStringLiteral("Name"));
  Edit->Columns()->Add()->SetHeader(QStringLiteral("Call sign"));
  for (const char* N : {"Aurora", "Boreas"}) {
    TDropDownItem* I = Edit->Items()->Add();
    I->Text()->Add(QString::fromLatin1(N));
    // The second line is the first two letters in capitals, AU and BO, so the lookup column set
    // below holds something other than the names.
    I->Text()->Add(QString::fromLatin1(N).left(2).toUpper());
  }
  Edit->SetLookupColumn(1);
  Edit->SetItemIndex(1);
  Edit->SetUseItems(true);
  Edit->SetLookupMethod(lmNarrowDown);
  Edit->SetStyle(dsDropDownList);
  Edit->SetSorting(gsMultiColumn);
  Edit->SetRowSelect(false);
  Edit->SetColumnMoving(true);
  Edit->SetHoverRowColor(0x00336699);
  Edit->SetHeaderHeight(30);
  Edit->Navigation()->SetHomeEndKey(heFirstLastCell);
  // Grey is the declared default, not the colour a new drop-down has: it
  // is written all the same.
  const TPropInfo* Line = GetPropInfo(Edit, QStringLiteral("LineColor"));
  ASSERT_NE(Line, nullptr);
  EXPECT_EQ(Line->OrdDefault, 0x808080);
  // If a value equal to the declared default were left out of the stream, the drop-down read back
  // would keep its own colour and the last check of this test would fail.
  Edit->SetLineColor(0x808080);
  TMemoryStream S;
  WriteComponentToStream(S, &Source);

  TForm Target(nullptr);
  // Writing leaves the position at the end of the stream, so it has to go back to 0 before
  // reading.
  S.SetPosition(0);
  ReadComponentFromStream(S, &Target);
  // The cast gives null both when no component of that name was read and when it is of another
  // class.
  auto* Read = dynamic_cast<TCustomRurGridDropDown*>(Target.FindComponent(QStringLiteral("Vessel")));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Columns()->Count(), 2);
  EXPECT_EQ(Read->Columns()->Items(1)->Header(), QStringLiteral("Call sign"));
  ASSERT_EQ(Read->Items()->Count(), 2);
  EXPECT_EQ(Read->Items()->Items(1)->Text()->Strings(1), QStringLiteral("BO"));
  EXPECT_EQ(Read->LookupColumn(), 1);
  // Index 1 has to survive even though it refers to items that travel in the same stream.
  EXPECT_EQ(Read->ItemIndex(), 1);
  EXPECT_EQ(Read->LookupMethod(), lmNarrowDown);
  EXPECT_EQ(Read->Style(), dsDropDownList);
  EXPECT_FALSE(Read->EditorEnabled()) << "a list-only style takes no typing";
  EXPECT_EQ(Read->Sorting(), gsMultiColumn);
  EXPECT_FALSE(Read->RowSelect());
  EXPECT_TRUE(Read->ColumnMoving());
  EXPECT_EQ(Read->HoverRowColor(), TColor(0x00336699));
  EXPECT_EQ(Read->HeaderHeight(), 30);
  EXPECT_EQ(Read->Navigation()->HomeEndKey(), heFirstLastCell);
  EXPECT_EQ(Read->LineColor(), TColor(0x808080));
}

// The grid drop-down's items are a class of their own, of the multi-column
// drop-down's name but without its Tag.
TEST(GridDropDown, ItemsAreOfTheGridDropDownsOwnItemClass)
{
  EnsureQtApplication();
  TCustomRurGridDropDown Edit(nullptr);
  // The cast tells the two classes apart where their names cannot, since both item classes answer
  // TDropDownItem.
  auto* Items = dynamic_cast<RurGridDropDown::TDropDownItems*>(Edit.Items());
  ASSERT_NE(Items, nullptr);
  TDropDownItem* Item = Edit.Items()->Add();
  EXPECT_NE(dynamic_cast<RurGridDropDown::TDropDownItem*>(Item), nullptr) << "Add makes the class GetItemClass answers";
  // Class information is compared by address, so this holds only for the very same class and not
  // for one that shares its name.
  EXPECT_EQ(Items->GetItemClass(), ClassInfoOf(Item));
  EXPECT_EQ(Item->ClassName(), QStringLiteral("TDropDownItem"));
  EXPECT_EQ(Items->ClassName(), QStringLiteral("TDropDownItems"));
  EXPECT_NE(GetPropInfo(Item, QStringLiteral("ImageIndex")), nullptr);
  EXPECT_NE(GetPropInfo(Item, QStringLiteral("Text")), nullptr);
  // Looked up through the item itself, not by class name, so the answer is about the class the
  // item really has.
  EXPECT_EQ(GetPropInfo(Item, QStringLiteral("Tag")), nullptr) << "the grid drop-down's item has no Tag";
  // The name still finds the multi-column drop-down's item, Tag and all.
  const TClassInfo* Named = FindClass(QStringLiteral("TDropDownItem"));
  EXPECT_NE(Named, ClassInfoOf(Item));
  EXPECT_NE(Named->FindProp(QStringLiteral("Tag")), nullptr);

  Item->SetImageIndex(4);
  Item->Text()->Add(QStringLiteral("Aurora"));
  Item->Text()->Add(QStringLiteral("AU"));
  TDropDownItem* Copy = Edit.Items()->Add();
  // Assign must carry over the image index and both lines; the copy is a new item with neither.
  Copy->Assign(Item);
  EXPECT_EQ(Copy->ImageIndex(), 4);
  EXPECT_EQ(Copy->Text()->Count(), 2);
  EXPECT_EQ(Copy->Line(1), QStringLiteral("AU"));
  TDropDownColumns Columns(nullptr);
  TDropDownColumn* Column = Columns.Add();
  // The line after Assign is reached only when nothing was thrown, and then the failure is
  // recorded there.
  try {
    Copy->Assign(Column);
    ADD_FAILURE() << "another class is not copied";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Cannot assign a TDropDownColumn to a TDropDownItem"));
  }
  // The refused assignment must not have changed the copy, which still has the image index taken
  // from the first item.
  EXPECT_EQ(Copy->ImageIndex(), 4);
}

// In grid mode the edit shows the lookup cell of the row a key steps to,
// also before the list was first shown.
TEST(GridDropDown, GridModeSteppingShowsTheRowsText)
{
  TGridHost H;
  H.Column("Station", 60);
  auto* G = H.Stations(1);
  ASSERT_NE(G, nullptr);
  // The list is never opened in this test, so the texts have to come from the grid's cells and not
  // from anything prepared at the first opening.
  H.Edit->SetItemIndex(0);
  ASSERT_EQ(H.Edit->GetText(), QStringLiteral("North"));
  const struct {
    Qt::Key Key;
    int32_t ItemIndex;
    const char* Text;
  } Steps[] = {
      {Qt::Key_Down, 1, "East"}, {Qt::Key_Down, 2, "South"}, {Qt::Key_Up, 1, "East"}, {Qt::Key_PageUp, 0, "North"}};
  for (const auto& S : Steps) {
    H.Key(S.Key);
    EXPECT_EQ(H.Edit->ItemIndex(), S.ItemIndex) << S.Text;
    EXPECT_EQ(H.Edit->GetText().toStdString(), S.Text);
    // The grid's current row goes along with the index and is always one more, for the header.
    EXPECT_EQ(G->Row(), S.ItemIndex + 1) << S.Text;
  }
  // Goes to the last data row by a call instead of a key; it counts as a step as well, so Selects
  // stays 0.
  H.Edit->SelectLast();
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("South"));
  EXPECT_EQ(H.Selects, 0) << "stepping raises no OnSelect";
}

// A character typed into a list that does not show every row makes the
// found row the top row, also when it was in view already.
TEST(GridDropDown, ATypedCharacterBringsItsRowToTheTop)
{
  TGridHost H;
  H.Column("Call", 80);
  for (const char* Name :
       {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India", "Juliet", "Kilo", "Lima"})
    H.Item({Name});
  H.Edit->BeginUpdate();
  H.Edit->EndUpdate();
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  auto* G = H.Edit->GetGrid();
  ASSERT_NE(G, nullptr);
  // If all twelve rows fitted, the top row could not change and the checks below would say
  // nothing.
  ASSERT_LT(G->VisibleRowCount(), 12) << "not every row fits";
  ASSERT_EQ(G->TopRow(), 1);
  H.Type(QStringLiteral("c"));
  EXPECT_EQ(G->Row(), 3);
  EXPECT_EQ(G->TopRow(), 3) << "Charlie was in view and still becomes the top row";
  // The c is still in the entry, so this looks for "ca". Nothing begins with it, so the row stays
  // and the entry is emptied; the g that follows then starts a new lookup and does not make "cag".
  H.Type(QStringLiteral("a"));
  EXPECT_EQ(G->Row(), 3) << "no item begins with CA";
  EXPECT_TRUE(H.Edit->LookupEntry().isEmpty()) << "a miss clears the entry";
  H.Type(QStringLiteral("g"));
  EXPECT_EQ(G->Row(), 7) << "Golf";
  // There are 13 rows with the header, so the top row can go no further than leaves the view full.
  // With 8 visible rows the limit would be 13 - 8 = 5, and Golf on row 7 would then show below the
  // top.
  EXPECT_EQ(G->TopRow(), std::min(7, G->RowCount() - G->VisibleRowCount())) << "as far as the rows go";
}

// The list grid as it is made: the fixed row kept, one header row, no
// fixed column, row selection without ranges, no border and no 3D look.
TEST(GridDropDown, TheListGridAsMade)
{
  TGridHost H;
  auto* G = H.Edit->GetGrid();
  ASSERT_NE(G, nullptr);
  EXPECT_TRUE(G->FixedRowAlways());
  EXPECT_EQ(G->FixedRows(), 1);
  EXPECT_EQ(G->FixedCols(), 0);
  // The options are a set of bits, so each is tested by its own bit.
  EXPECT_TRUE(G->Options() & GridOptionBit(goHorzLine));
  EXPECT_TRUE(G->Options() & GridOptionBit(goRowSelect));
  EXPECT_FALSE(G->Options() & GridOptionBit(goRangeSelect));
  EXPECT_FALSE(G->Ctl3D());
  EXPECT_EQ(G->BorderStyle(), bsNone);
  EXPECT_EQ(G->OwnGridLineWidth(), 1);
  EXPECT_EQ(G->HeaderHeight(), 25);

  // Its published line width is its own, default 1; setting it by name puts
  // the string grid's own to 0.
  const TPropInfo* Line = GetPropInfo(G, QStringLiteral("GridLineWidth"));
  ASSERT_NE(Line, nullptr);
  EXPECT_TRUE(IsDefaultPropValue(G, Line));
  // Set through the property information, as a form reader would do it, and not by calling the
  // setter.
  SetOrdProp(G, Line, 3);
  EXPECT_EQ(G->OwnGridLineWidth(), 3);
  EXPECT_EQ(G->GridLineWidth(), 0);
  EXPECT_EQ(GetOrdProp(G, Line), 3);

  // The multi-column drop-down's list shares the class name, not the class:
  // the property must not reach into it.
  std::unique_ptr<TComponent> Multi(FindClass(QStringLiteral("TRurMultiColumnDropDown"))->CreateComponent(nullptr));
  TComponent* MultiList = nullptr;
  // The list is found among the components the other drop-down owns, by class name, which is the
  // very thing the two grids share.
  for (int32_t I = 0; I < Multi->ComponentCount(); ++I)
    if (Multi->Components(I)->ClassName() == QStringLiteral("TRurColGrid"))
      MultiList = Multi->Components(I);
  ASSERT_NE(MultiList, nullptr);
  ASSERT_EQ(dynamic_cast<RurGridDropDown::TRurColGrid*>(MultiList), nullptr);
  // Same name but different class information, which is what keeps the property of the one from
  // applying to memory laid out for the other.
  EXPECT_NE(ClassInfoOf(MultiList), ClassInfoOf(G));
  EXPECT_EQ(GetPropInfo(MultiList, QStringLiteral("GridLineWidth")), nullptr);
}

// Letters typed into the edit or the open list are compared with the
// lookup column one for one, without case: a sharp s stays one letter
// (its full capital SS would match Strasse lines and shift the completed
// rest), an accented letter finds its capital, and the lookup text drops
// only the blanks and control characters at its ends, as the run-time's
// trimming does.
TEST(GridDropDown, TypedLettersAreComparedOneForOne)
{
  struct TCase {
    const char* Name;
    TLookupMethod Method;
    TDropDownStyle Style;
    bool InTheList;
    // Texts are UTF-16 literals, as the sharp s and the accented letters have to arrive as single
    // characters.
    const char16_t* Typed;
    const char16_t* Text;  // the edit's text afterwards
    int32_t ItemIndex;     // -2: not checked
    const char16_t* Entry; // the lookup entry afterwards
    int32_t Rows;          // grid rows with the header; 0: not checked
    const char16_t* FirstRow = u"";
  };
  // With "strass" the fifth letter parts the first two items: s is not the sharp s, so item 1 is
  // found and not item 0. In the fourth case the no-break space stays part of the entry, nothing
  // begins with that, and so the entry is emptied while item 2 stays.
  const TCase Cases[] = {
      {"sharp s completes", lmLookup, dsDropDown, false, u"stra\u00DF", u"Stra\u00DFe", 0, u"stra\u00DF", 0},
      {"SS is not the sharp s", lmLookup, dsDropDown, false, u"strass", u"Strasse", 1, u"strass", 0},
      {"accented capital", lmLookup, dsDropDown, false, u"\u00E9c", u"\u00C9clair", 2, u"\u00E9c", 0},
      {"a no-break space is no blank", lmLookup, dsDropDownList, false, u"\u00E9\u00A0", u"\u00C9clair", 2, u"", 0},
      {"narrowing by the sharp s", lmNarrowDown, dsDropDown, true, u"\u00DF", u"", -2, u"\u00DF", 2, u"Stra\u00DFe"},
      {"narrowing by an accented letter", lmNarrowDown, dsDropDown, true, u"\u00E9", u"", -2, u"\u00E9", 2,
       u"\u00C9clair"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TGridHost H;
    H.Column("Name", 80);
    for (const char16_t* Line : {u"Stra\u00DFe", u"Strasse", u"\u00C9clair"})
      H.Edit->Items()->Add()->Text()->Add(QString::fromUtf16(Line));
    H.Edit->BeginUpdate();
    H.Edit->EndUpdate();
    H.Edit->SetLookupMethod(C.Method);
    H.Edit->SetStyle(C.Style);
    if (C.InTheList) {
      H.Key(Qt::Key_F4);
      ASSERT_TRUE(H.Open());
    }
    // Goes by code point and sends each one as a key event with its own text, because Type takes
    // the plain character way. The key code is the capital of the letter, E with acute for the
    // small one; the sharp s has no single capital here and keeps its own code.
    for (const uint Code : QString::fromUtf16(C.Typed).toUcs4()) {
      const QString One = QString::fromUcs4(reinterpret_cast<const char32_t*>(&Code), 1);
      const int Key = static_cast<int>(QChar::toUpper(static_cast<char32_t>(Code)));
      QWidget* W = TGridHost::KeyTarget();
      ASSERT_NE(W, nullptr);
      QTest::sendKeyEvent(QTest::Click, W, static_cast<Qt::Key>(Key), One, Qt::NoModifier);
      PumpGridDropDown();
    }
    // With the list open the edit's text is not part of the case, so it is compared only for
    // typing in the edit.
    if (!C.InTheList) {
      EXPECT_EQ(H.Edit->GetText(), QString::fromUtf16(C.Text));
    }
    // The index left unchecked is -2 and not -1, since -1 is a real answer that means no item.
    if (C.ItemIndex != -2) {
      EXPECT_EQ(H.Edit->ItemIndex(), C.ItemIndex);
    }
    EXPECT_EQ(H.Edit->LookupEntry(), QString::fromUtf16(C.Entry));
    if (C.Rows > 0) {
      // Two rows are the header and one match. Had the sharp s been compared as SS, Strasse would
      // have stayed as well and there would be three.
      EXPECT_EQ(H.Edit->GetGrid()->RowCount(), C.Rows);
      EXPECT_EQ(H.Edit->GetGrid()->Cells(0, 1), QString::fromUtf16(C.FirstRow));
    }
  }
}
