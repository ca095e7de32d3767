// The special editors as F2 opens them one cell after another on a real X
// display (XSession.h): most kinds come up in a window made anew for each
// cell, so that nothing the last cell left in the window's own state (a
// half-typed text, a scroll position, an open calendar) shows on the next;
// the two combos and the date-and-time picker keep theirs.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridEditBtn.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TEditorKindCase {
  const char* What;
  TEditorType Kind;
  const char* Cell;             // the text of the column's cells
  bool MadeAgain;               // each activation shows the editor in a new window
  const char* Close = "Escape"; // the key that puts the editor away
};

const std::vector<TEditorKindCase>& KindCases()
{
  static const std::vector<TEditorKindCase> Cases = {
      {"spin", edSpinEdit, "12", true},
      {"edit with button", edEditBtn, "buoy", true},
      {"unit edit", edUnitEditBtn, "12m", true},
      {"check box", edCheckBox, "", true, "Return"},
      {"date", edDateEdit, "", true},
      {"time", edTimeEdit, "", true},
      {"button", edButton, "go", true},
      {"rich edit", edRichEdit, "tide", true, "Down"},
      {"combo with typing", edComboEdit, "COM1", false},
      {"choice-only combo", edComboList, "COM1", false},
      {"date and time", edDateTimeEdit, "", false},
  };
  return Cases;
}

// Column c + 1 edits with the c-th kind of KindCases; column 0 and row 0
// are fixed.
struct TActivationForm {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;

  TActivationForm()
  {
    const auto& Cases = KindCases();
    const auto Cols = static_cast<int32_t>(Cases.size()) + 1;
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Editor activation"));
    Form->SetBounds(140, 140, 1000, 260);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 980, 220);
    G->SetColCount(Cols);
    G->SetRowCount(4);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    // Single-line cells: Down leaves the rich editor.
    G->SetWordWrap(false);
    for (int32_t C = 1; C < Cols; ++C)
      for (int32_t R = 1; R < 4; ++R)
        G->SetCells(C, R, QString::fromLatin1(Cases[static_cast<size_t>(C - 1)].Cell));
    G->UnitEditBtn()->Units()->Add(QStringLiteral("m"));
    G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      if (ACol >= 1)
        AEditor = KindCases()[static_cast<size_t>(ACol - 1)].Kind;
    };
    G->OnGetEditorProp = [this](TObject*, int32_t, int32_t, TEditLink*) {
      G->ClearComboString();
      for (const char* Item : {"COM1", "COM2"})
        G->AddComboString(QString::fromLatin1(Item));
    };
    Form->Show();
  }
};

} // namespace

TEST(EditorActivationUnderX, EachKindShowsItsEditorInANewWindowOrKeepsItsOwn)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TActivationForm F;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->Handle()); }, "the form on the screen", 20000))
      return;
    const auto GridHasFocus = [&] { return QApplication::focusWidget() && F.G->Focused(); };
    const auto EditorHasFocus = [&] {
      QWidget* W = QApplication::focusWidget();
      return W && W->isVisible() && !F.G->Focused();
    };
    for (size_t I = 0; I < KindCases().size(); ++I) {
      const TEditorKindCase& Case = KindCases()[I];
      SCOPED_TRACE(Case.What);
      const auto Col = static_cast<int32_t>(I) + 1;
      QPointer<QWidget> First;
      for (int32_t Row = 1; Row <= 2; ++Row) {
        SCOPED_TRACE("row " + N(Row));
        User.OnMain([&] {
          F.G->SetFocus();
          F.G->FocusCell(Col, Row);
        });
        if (!User.WaitFor(GridHasFocus, "the grid focused"))
          return;
        User.Key(QStringLiteral("F2"));
        if (!User.WaitFor(EditorHasFocus, "the editor up and focused"))
          return;
        User.OnMain([&] {
          if (Row == 1) {
            First = QApplication::focusWidget();
            return;
          }
          // A window made again leaves none of the old one behind.
          EXPECT_EQ(First.isNull(), Case.MadeAgain);
          if (!Case.MadeAgain) {
            EXPECT_EQ(First.data(), QApplication::focusWidget());
          }
        });
        User.Key(QString::fromLatin1(Case.Close));
        if (!User.WaitFor(GridHasFocus, "the grid focused after the editor went"))
          return;
      }
    }
  });
}
