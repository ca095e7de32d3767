// The button an edit-button cell shows all the time, clicked with the real
// mouse on a real X display (XSession.h): the click opens the cell's editor
// and asks OnEllipsClick for the value at once; a click beside the button
// only makes the cell current.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ControlLook.h"
#include "grid/edit/GridEditBtn.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Column 2 edits with a button, which every cell of it shows; the handler
// answers "picked" for the cell it is asked about.
struct TButtonCellsForm {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  QWidget* View = nullptr;
  std::vector<std::string> Log;

  TButtonCellsForm()
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Edit-button cells"));
    Form->SetBounds(160, 160, 460, 280);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 440, 240);
    G->SetColCount(4);
    G->SetRowCount(6);
    G->SetDefaultColWidth(100);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (int32_t R = 1; R < 6; ++R)
      for (int32_t C = 1; C < 4; ++C)
        G->SetCells(C, R, QStringLiteral("c%1r%2").arg(C).arg(R));
    G->ControlLook()->SetDropDownAlwaysVisible(true);
    G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      if (ACol == 2)
        AEditor = edEditBtn;
    };
    G->OnEllipsClick = [this](TObject*, int32_t ACol, int32_t ARow, String& Value) {
      Log.push_back(N(ACol) + "," + N(ARow) + " " + S(Value));
      Value = QStringLiteral("picked");
    };
    Form->Show();
    View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
  }
  QPoint At(TXUser& User, int32_t X, int32_t Y)
  {
    return User.OnMain([&] { return View->mapToGlobal(QPoint(X, Y)); });
  }
};

} // namespace

TEST(EditButtonCellsUnderX, TheShownButtonOpensTheEditorWithTheValueAsked)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  struct TCase {
    const char* What;
    // Where the click lands: pixels left of the cell's right edge.
    int32_t FromRight;
    std::vector<std::string> Asked;
    const char* Editor; // the edit-button editor's text, "" when it is not up
    const char* Cell;   // the cell's text after Return
  };
  const TCase Cases[] = {
      // The button is DropDownButtonWidth (16) wide and ends 2 pixels in.
      {"on the button", 2 + 8, {"2,3 c2r3"}, "picked", "picked"},
      {"beside the button", 2 + 16 + 20, {}, "", "c2r3"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TButtonCellsForm F;
    RunUserSteps([&](TXUser& User) {
      ASSERT_TRUE(User.WaitFor([&] { return XFramed(F.Form->Handle()); }, "the form on the screen", 20000));
      User.OnMain([&] {
        F.G->SetFocus();
        F.G->FocusCell(1, 1);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(QApplication::doubleClickInterval() + 200));
      const TRect Cell = User.OnMain([&] { return F.G->CellRect(2, 3); });
      User.Click(F.At(User, Cell.Right - Case.FromRight, (Cell.Top + Cell.Bottom) / 2));
      User.Move(F.At(User, 5, 5));
      User.OnMain([&] {
        EXPECT_EQ(F.Log, Case.Asked);
        EXPECT_EQ(F.G->Col(), 2);
        EXPECT_EQ(F.G->Row(), 3);
        const TGridEditBtn* E = F.G->EditBtn();
        const bool Up = E && E->Visible();
        EXPECT_EQ(Up ? S(E->Text()) : std::string(), Case.Editor);
      });
      // Return ends an open edit; on a cell without an editor it opens
      // none.
      if (*Case.Editor)
        User.Key(QStringLiteral("Return"));
      User.Move(F.At(User, 6, 6));
      User.OnMain([&] { EXPECT_EQ(S(F.G->Cells(2, 3)), Case.Cell); });
    });
  }
}
