// Carrying a column of the open list with the mouse: the drop-down's own
// move events are asked whether the column may go and where it may drop,
// as the inner grid's would be.
#include "grid/griddropdown/RurCustomGridDropDown.h"

#include "grid/dropdown/DropDownForm.h"

#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

// Drives one drop-down through three header drags, all under a real X display, and compares which
// questions it was asked, the header row after the drop and the reported moves. The form, its
// control and the columns are built once. Each round of the loop then installs fresh handlers,
// opens the list with F4, drags the first header onto the second, reads the headers back and
// closes the list with Escape. The handlers write into variables local to the round, so they are
// replaced every round and taken off after the last one.
TEST(GridDropDownCarry, TheListAsksTheDropDownBeforeAColumnMoves)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Grid drop-down"));
  Form->SetBounds(300, 300, 400, 120);
  auto* Edit = new TCustomRurGridDropDown(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(20, 20, 240, 21);
  Edit->SetColumnMoving(true);
  for (const char* Header : {"Name", "Code", "Size"}) {
    TDropDownColumn* C = Edit->Columns()->Add();
    C->SetHeader(QString::fromLatin1(Header));
    C->SetWidth(70);
    C->SetAutoSize(false);
  }
  for (const char* Name : {"Pear", "Apple", "Plum"}) {
    TDropDownItem* I = Edit->Items()->Add();
    for (const char* L : {Name, "1", "2"})
      I->Text()->Add(QString::fromLatin1(L));
  }
  Edit->SetAutoSizeColumns(false);
  Form->Show();

  // A refusal of -1 matches no column, since columns count from 0; it stands for a handler that
  // agrees to everything.
  struct TCase {
    const char* Name;
    int32_t RefuseCarry;  // OnGridColumnMove says no for this column
    int32_t RefuseTarget; // OnGridColumnMoving says no over this column
    std::string Header;   // the list's header row after the drop
    std::vector<std::string> Moved;
  };
  // The cases share one drop-down. The first leaves Name and Code exchanged, yet the next two
  // expect Name Code Size, so they also rely on a reopened list showing the columns in their
  // defined order again.
  const std::vector<TCase> Cases = {
      {"carried and dropped", -1, -1, "Code Name Size", {"0>1"}},
      {"not to be carried", 0, -1, "Name Code Size", {}},
      {"refused over its target", -1, 1, "Name Code Size", {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<std::string> Moved;
    std::vector<TObject*> Senders;
    bool AskedCarry = false, AskedTarget = false;
    Edit->OnGridColumnMove = [&](TObject* S, int32_t ACol, bool& Allow) {
      Senders.push_back(S);
      AskedCarry = true;
      Allow = ACol != C.RefuseCarry;
    };
    Edit->OnGridColumnMoving = [&](TObject* S, int32_t ACol, bool& Allow) {
      Senders.push_back(S);
      AskedTarget = true;
      Allow = ACol != C.RefuseTarget;
    };
    Edit->OnGridColumnMoved = [&](TObject*, int32_t From, int32_t To) {
      Moved.push_back(std::to_string(From) + '>' + std::to_string(To));
    };
    std::string Header;
    // Leaving the steps early keeps Header empty and AskedCarry false, so the checks after the
    // steps fail instead of passing on nothing.
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
        return;
      User.OnMain([&] { Edit->SetFocus(); });
      User.WaitFor([&] { return Edit->Focused(); }, "the drop-down focused");
      User.Key(QStringLiteral("F4"));
      // Shown is not yet on the screen: a press sent before the server maps
      // the list lands on the form below it.
      const auto ListOnScreen = [&] {
        const QWidget* W = Edit->DropDownForm()->WidgetOrNull();
        return Edit->DropDownForm()->Visible() && W && W->windowHandle() && W->windowHandle()->isExposed();
      };
      if (!User.WaitFor(ListOnScreen, "the list on the screen"))
        return;
      // Gives the middle of a header cell in screen coordinates, since the drag works on the
      // screen and CellRect answers in the grid's own.
      const auto Mid = [&](int32_t Col) {
        return User.OnMain([&] {
          auto* G = Edit->GetGrid();
          const TRect R = G->CellRect(Col, 0);
          const TPoint P = G->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
          return QPoint(P.X, P.Y);
        });
      };
      const QPoint From = Mid(0), To = Mid(1);
      // The pointer passes 6 pixels right of the start, half way, and 6 pixels short of the
      // target, so the grid sees moves between the press and the release rather than one jump.
      User.Drag(From, {From + QPoint(6, 0), (From + To) / 2, To - QPoint(6, 0)}, To);
      // The header is read only after the grid is back in its normal state; read earlier, it could
      // still show the order from before the drop.
      User.WaitFor([&] { return Edit->GetGrid()->GridState() == gsNormal; }, "the carry over");
      Header = User.OnMain([&] {
        auto* G = Edit->GetGrid();
        std::string Row;
        for (int32_t Col = 0; Col < G->ColCount(); ++Col)
          Row += (Col ? " " : "") + G->Cells(Col, 0).toStdString();
        return Row;
      });
      // The list has to be closed before the next round, whose F4 would otherwise close it instead
      // of opening it.
      User.Key(QStringLiteral("Escape"));
      User.WaitFor([&] { return !Edit->DropDownForm()->Visible(); }, "the list closed");
    });
    EXPECT_TRUE(AskedCarry) << "the carry is put to the drop-down";
    // In the second case column 0 is refused at once, so RefuseCarry < 0 is false and the target
    // question must not have come.
    EXPECT_EQ(AskedTarget, C.RefuseCarry < 0) << "a column that may not go is never offered a target";
    for (TObject* S : Senders)
      EXPECT_EQ(S, Edit->GetGrid()) << "the inner grid names itself";
    EXPECT_EQ(Header, C.Header);
    EXPECT_EQ(Moved, C.Moved);
  }
  // The handlers hold references to variables of the last round, which are gone by now; the form
  // is destroyed after this and must not call them.
  Edit->OnGridColumnMove = nullptr;
  Edit->OnGridColumnMoving = nullptr;
  Edit->OnGridColumnMoved = nullptr;
}
