// The grid's own key rules as a user's keys reach it on a real X display
// (XSession.h): Space on the controls of a cell, the disjunct row and
// column selections kept by the keys, rows moved and disabled rows stepped
// over, the focus frame that comes with an edit, and the last row kept out
// from under the search panel.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/core/ControlLook.h"
#include "grid/core/Filter.h"
#include "grid/core/SearchPanel.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TKeyLog = std::vector<std::string>;

// A form whose grid is made again for every case: five columns and seven
// rows, one fixed of each, editing on, cell (c, r) holding "c r".
struct TKeysForm {
  // A radio group's items are the application's: they outlive the grids.
  TStringList Items;
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  TKeyLog Log;

  TKeysForm()
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Grid keys"));
    Form->SetBounds(120, 120, 520, 300);
    Form->Show();
  }
  void NewGrid()
  {
    delete G;
    Log.clear();
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(10, 10, 490, 260);
    G->SetColCount(5);
    G->SetRowCount(7);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (int32_t R = 1; R < 7; ++R)
      for (int32_t C = 1; C < 5; ++C)
        G->SetCells(C, R, QStringLiteral("%1 %2").arg(C).arg(R));
  }
  std::vector<int32_t> SelectedRows()
  {
    std::vector<int32_t> Rows;
    for (int32_t R = 1; R < G->RowCount(); ++R)
      if (G->RowSelect(R))
        Rows.push_back(R);
    return Rows;
  }
};

struct TKeyCase {
  const char* Name;
  // Sets the new grid up; the cursor then goes to (Col, Row), or stays
  // where Set put it for a Row of -1.
  std::function<void(TKeysForm&)> Set;
  int32_t Col, Row;
  // xdotool key names; names separated by spaces in one entry are sent in
  // one go, without a pause between them.
  std::vector<const char*> Keys;
  // Checks the grid afterwards.
  std::function<void(TKeysForm&)> Check;
};

void PlayKeyCases(const std::vector<TKeyCase>& Cases)
{
  TKeysForm F;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    for (const TKeyCase& C : Cases) {
      SCOPED_TRACE(C.Name);
      User.OnMain([&] {
        F.NewGrid();
        if (C.Set)
          C.Set(F);
        F.G->SetFocus();
        if (C.Row >= 0)
          F.G->FocusCell(C.Col, C.Row);
      });
      if (!User.WaitFor([&] { return F.G->Focused(); }, "the grid focused"))
        return;
      for (const char* K : C.Keys) {
        const QStringList Chord = QString::fromLatin1(K).split(QLatin1Char(' '));
        if (Chord.size() == 1)
          User.Key(Chord.front());
        else // one go, as fast as the server takes them
          RunXTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                                          QStringLiteral("--delay"), QStringLiteral("0")} +
                                                  Chord);
      }
      // A round trip through the server lets what the keys posted run.
      User.Move(User.OnMain([&] { return F.Form->Handle()->mapToGlobal(QPoint(5, 5)); }));
      User.OnMain([&] { C.Check(F); });
    }
  });
}

} // namespace

TEST(GridKeysUnderX, SpaceOperatesTheControlsOfTheCell)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Checks = [](TKeysForm& F) {
    F.G->AddCheckBox(2, 3, false, false);
    F.G->OnCheckBoxClick = [&F](TObject*, int32_t C, int32_t R, bool State) {
      F.Log.push_back("check " + N(C) + "," + N(R) + (State ? " on" : " off"));
    };
  };
  const auto Radios = [](TKeysForm& F) {
    F.Items.Clear();
    for (const char* Item : {"COM1", "COM2", "COM3"})
      F.Items.Add(QString::fromLatin1(Item));
    F.G->AddRadio(3, 2, 0, -1, &F.Items);
    F.G->OnRadioClick = [&F](TObject*, int32_t C, int32_t R, int32_t Index) {
      F.Log.push_back("radio " + N(C) + "," + N(R) + " " + N(Index));
    };
  };
  const std::vector<TKeyCase> Cases = {
      {"space checks a check box and tells the application",
       Checks,
       2,
       3,
       {"space"},
       [](TKeysForm& F) {
         bool State = false;
         EXPECT_TRUE(F.G->GetCheckBoxState(2, 3, State));
         EXPECT_TRUE(State);
         EXPECT_EQ(F.Log, TKeyLog{"check 2,3 on"});
       }},
      {"a second space unchecks it",
       Checks,
       2,
       3,
       {"space", "space"},
       [](TKeysForm& F) {
         bool State = true;
         EXPECT_TRUE(F.G->GetCheckBoxState(2, 3, State));
         EXPECT_FALSE(State);
         EXPECT_EQ(F.Log, (TKeyLog{"check 2,3 on", "check 2,3 off"}));
       }},
      {"a cell the application keeps from editing keeps its check",
       [&](TKeysForm& F) {
         Checks(F);
         F.G->OnCanEditCell = [](TObject*, int32_t, int32_t, bool& CanEdit) { CanEdit = false; };
       },
       2,
       3,
       {"space"},
       [](TKeysForm& F) {
         bool State = true;
         EXPECT_TRUE(F.G->GetCheckBoxState(2, 3, State));
         EXPECT_FALSE(State);
         EXPECT_TRUE(F.Log.empty());
       }},
      {"unless check boxes are always active",
       [&](TKeysForm& F) {
         Checks(F);
         F.G->OnCanEditCell = [](TObject*, int32_t, int32_t, bool& CanEdit) { CanEdit = false; };
         F.G->ControlLook()->SetCheckAlwaysActive(true);
       },
       2,
       3,
       {"space"},
       [](TKeysForm& F) { EXPECT_EQ(F.Log, TKeyLog{"check 2,3 on"}); }},
      {"space selects the next item of a radio group, after the last the first",
       Radios,
       3,
       2,
       {"space", "space", "space", "space"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.Log, (TKeyLog{"radio 3,2 0", "radio 3,2 1", "radio 3,2 2", "radio 3,2 0"}));
         EXPECT_EQ(S(F.G->Cells(3, 2)), "COM1");
       }},
      {"space selects a radio button of a column group and clears the others",
       [](TKeysForm& F) {
         for (int32_t R = 1; R < 7; ++R)
           F.G->AddRadioButton(4, R, R == 2);
         F.G->OnRadioButtonClick = [&F](TObject*, int32_t C, int32_t R) {
           F.Log.push_back("button " + N(C) + "," + N(R));
         };
       },
       4,
       5,
       {"space"},
       [](TKeysForm& F) {
         EXPECT_TRUE(F.G->IsRadioButtonChecked(4, 5));
         EXPECT_FALSE(F.G->IsRadioButtonChecked(4, 2));
         EXPECT_EQ(F.Log, TKeyLog{"button 4,5"});
       }},
  };
  PlayKeyCases(Cases);
}

TEST(GridKeysUnderX, TheKeysKeepTheDisjunctSelections)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Rows = [](TKeysForm& F) {
    F.G->MouseActions()->SetDisjunctRowSelect(true);
    F.G->SetOptions(F.G->Options() & ~GridOptionBit(goEditing));
  };
  using TRows = std::vector<int32_t>;
  const std::vector<TKeyCase> Cases = {
      {"down selects only the row it reaches",
       Rows,
       1,
       2,
       {"Down", "Down"},
       [](TKeysForm& F) { EXPECT_EQ(F.SelectedRows(), TRows{4}); }},
      {"ctrl down adds the row it reaches",
       Rows,
       1,
       2,
       {"Down", "ctrl+Down"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.SelectedRows(), (TRows{3, 4}));
       }},
      {"space takes the current row out again",
       Rows,
       1,
       2,
       {"Down", "ctrl+Down", "space"},
       [](TKeysForm& F) { EXPECT_EQ(F.SelectedRows(), TRows{3}); }},
      {"ctrl a selects every data row",
       [&](TKeysForm& F) {
         Rows(F);
         F.G->SetOptions(F.G->Options() | GridOptionBit(goRangeSelect));
       },
       1,
       2,
       {"ctrl+a"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.SelectedRows(), (TRows{1, 2, 3, 4, 5, 6}));
       }},
      {"end selects the last row alone",
       [&](TKeysForm& F) {
         Rows(F);
         F.G->Navigation()->SetHomeEndKey(heFirstLastRow);
       },
       2,
       3,
       {"Down", "End"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 6);
         EXPECT_EQ(F.SelectedRows(), TRows{6});
       }},
      {"tab leaves its row selected alone",
       [&](TKeysForm& F) {
         Rows(F);
         F.G->SetOptions(F.G->Options() | GridOptionBit(goTabs));
       },
       4,
       2,
       {"Down", "Tab"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 4);
         EXPECT_EQ(F.SelectedRows(), TRows{4});
       }},
      {"columns: right selects the column reached, space takes it out",
       [](TKeysForm& F) {
         F.G->MouseActions()->SetDisjunctColSelect(true);
         F.G->SetOptions(F.G->Options() & ~GridOptionBit(goEditing));
       },
       1,
       2,
       {"Right", "ctrl+Right", "space"},
       [](TKeysForm& F) {
         EXPECT_TRUE(F.G->ColSelect(2));
         EXPECT_FALSE(F.G->ColSelect(3));
         EXPECT_FALSE(F.G->ColSelect(1));
       }},
  };
  PlayKeyCases(Cases);
}

TEST(GridKeysUnderX, RowsMovedAndRowsSteppedOver)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Disabled = [](TKeysForm& F) { F.G->SetRowEnabled(3, false); };
  const std::vector<TKeyCase> Cases = {
      {"down steps over a disabled row", Disabled, 1, 2, {"Down"}, [](TKeysForm& F) { EXPECT_EQ(F.G->Row(), 4); }},
      {"up steps over it too", Disabled, 1, 4, {"Up"}, [](TKeysForm& F) { EXPECT_EQ(F.G->Row(), 2); }},
      {"without the setting the cursor goes onto it",
       [&](TKeysForm& F) {
         Disabled(F);
         F.G->Navigation()->SetSkipDisabledRows(false);
       },
       1,
       2,
       {"Down"},
       [](TKeysForm& F) { EXPECT_EQ(F.G->Row(), 3); }},
      {"ctrl down moves the current row down and the cursor goes with it",
       [](TKeysForm& F) { F.G->Navigation()->SetCursorMoveRows(true); },
       2,
       3,
       {"ctrl+Down"},
       [](TKeysForm& F) {
         EXPECT_EQ(S(F.G->Cells(2, 4)), "2 3");
         EXPECT_EQ(S(F.G->Cells(2, 3)), "2 4");
         EXPECT_EQ(F.G->Row(), 4);
       }},
      {"ctrl up moves it up",
       [](TKeysForm& F) { F.G->Navigation()->SetCursorMoveRows(true); },
       2,
       3,
       {"ctrl+Up"},
       [](TKeysForm& F) {
         EXPECT_EQ(S(F.G->Cells(2, 2)), "2 3");
         EXPECT_EQ(F.G->Row(), 2);
       }},
      {"delete with a refusing handler keeps the row",
       [](TKeysForm& F) {
         F.G->Navigation()->SetAllowDeleteRow(true);
         F.G->OnCanDeleteRow = [&F](TObject*, int32_t R, bool& CanDelete) {
           F.Log.push_back("can delete " + N(R));
           CanDelete = false;
         };
       },
       2,
       3,
       {"Delete"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.Log, TKeyLog{"can delete 3"});
         EXPECT_EQ(F.G->RowCount(), 7);
         EXPECT_EQ(S(F.G->Cells(2, 3)), "2 3");
       }},
      {"insert after a row of a filtered grid goes into the unfiltered rows",
       [](TKeysForm& F) {
         F.G->Navigation()->SetAllowInsertRow(true);
         F.G->Navigation()->SetInsertPosition(pInsertAfter);
         F.G->OnAutoInsertRow = [&F](TObject*, int32_t R) { F.Log.push_back("inserted " + N(R)); };
         // Rows 1, 3 and 5 stay in view.
         TFilterData* D = F.G->Filter()->Add();
         D->SetColumn(1);
         D->SetCondition(QStringLiteral("1 1|1 3|1 5"));
         D->SetMethod(fmLiteral);
         F.G->SetFilterActive(true);
         for (int32_t R = 1; R < F.G->RowCount(); ++R)
           if (S(F.G->Cells(1, R)) == "1 3")
             F.G->FocusCell(1, R);
       },
       1,
       -1,
       {"Insert"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.Log, TKeyLog{"inserted 4"});
         EXPECT_TRUE(F.G->FilterActive());
         F.G->SetFilterActive(false);
         EXPECT_EQ(F.G->RowCount(), 8);
         EXPECT_EQ(S(F.G->Cells(1, 3)), "1 3");
         EXPECT_EQ(S(F.G->Cells(1, 4)), "");
         EXPECT_EQ(S(F.G->Cells(1, 5)), "1 4");
       }},
  };
  PlayKeyCases(Cases);
}

TEST(GridKeysUnderX, TheFocusFrameComesWithAnEditStartedByTheKeyboard)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Frame = [](TKeysForm& F) {
    TGridFocusWindow* W = F.G->FocusWindow();
    return W && W->Visible();
  };
  const std::vector<TKeyCase> Cases = {
      {"f2 on a text cell",
       [](TKeysForm& F) { F.G->FocusHelper()->SetEnabled(true); },
       2,
       2,
       {"F2"},
       [&](TKeysForm& F) {
         EXPECT_TRUE(F.G->GetInplaceEditor() && F.G->GetInplaceEditor()->Visible());
         EXPECT_TRUE(Frame(F));
       }},
      {"f2 on a spin cell",
       [](TKeysForm& F) {
         F.G->FocusHelper()->SetEnabled(true);
         F.G->OnGetEditorType = [](TObject*, int32_t, int32_t, TEditorType& K) { K = edSpinEdit; };
       },
       2,
       2,
       {"F2"},
       [&](TKeysForm& F) { EXPECT_TRUE(Frame(F)); }},
      {"no frame when it is not enabled", nullptr, 2, 2, {"F2"}, [&](TKeysForm& F) { EXPECT_FALSE(Frame(F)); }},
  };
  PlayKeyCases(Cases);
}

// Return on a cell with a control of its own goes on to the next cell as
// the advance after an edit does, opening its editor only when the advance
// opens editors; typing into a sorted grid looks the rows up, and
// Backspace takes letters back.
TEST(GridKeysUnderX, ReturnOnControlCellsAndTheLookupByTyping)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto CheckCell = [](bool AdvanceOnEnter, bool AutoEdit) {
    return [AdvanceOnEnter, AutoEdit](TKeysForm& F) {
      F.G->AddCheckBox(2, 3, false, false);
      F.G->Navigation()->SetAdvanceOnEnter(AdvanceOnEnter);
      F.G->Navigation()->SetAdvanceAutoEdit(AutoEdit);
      F.G->OnKeyPress = [&F](TObject*, char16_t& Key) { F.Log.push_back("press " + N(Key)); };
    };
  };
  const auto EditorShown = [](TKeysForm& F) { return F.G->GetInplaceEditor() && F.G->GetInplaceEditor()->Visible(); };
  const auto Sorted = [](TKeysForm& F) {
    F.G->SetOptions(F.G->Options() & ~GridOptionBit(goEditing));
    const char* Names[] = {"Alder", "Beech", "Birch", "Cedar", "Elm", "Fir"};
    for (int32_t R = 1; R < 7; ++R)
      F.G->SetCells(1, R, QString::fromLatin1(Names[R - 1]));
    F.G->SortSettings()->SetShow(true);
    F.G->SortSettings()->SetColumn(1);
    F.G->Navigation()->SetAutoGotoWhenSorted(true);
    F.G->Navigation()->SetAutoGotoIncremental(true);
  };
  const std::vector<TKeyCase> Cases = {
      {"without the advance after an edit Return stays on the check box cell",
       CheckCell(false, false),
       2,
       3,
       {"Return"},
       [&](TKeysForm& F) {
         EXPECT_EQ(F.G->Col(), 2);
         EXPECT_EQ(F.G->Row(), 3);
         EXPECT_EQ(F.Log, TKeyLog{"press 13"});
         EXPECT_FALSE(EditorShown(F));
       }},
      {"with the advance opening editors the next cell's editor opens",
       CheckCell(true, true),
       2,
       3,
       {"Return"},
       [&](TKeysForm& F) {
         EXPECT_EQ(F.G->Col(), 3);
         EXPECT_EQ(F.Log, TKeyLog{"press 13"});
         EXPECT_TRUE(EditorShown(F));
       }},
      {"letters look the row up, Backspace takes them back to the first row",
       Sorted,
       1,
       5,
       {"b", "i", "BackSpace"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 2);
         EXPECT_EQ(S(F.G->SearchInc()), "b");
       }},
      {"an emptied lookup goes to the first row",
       Sorted,
       1,
       5,
       {"b", "i", "BackSpace", "BackSpace"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 1);
         EXPECT_EQ(S(F.G->SearchInc()), "");
       }},
  };
  PlayKeyCases(Cases);
}

TEST(GridKeysUnderX, TheLastRowStaysClearOfTheSearchPanel)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  // Twenty rows, more than the grid shows, with the search panel across
  // its bottom.
  const auto Tall = [](bool Footer, TCursorAdvance Advance) {
    return [=](TKeysForm& F) {
      F.G->SetRowCount(20);
      F.G->Navigation()->SetCursorAdvance(Advance);
      F.G->SearchFooter()->SetVisible(Footer);
      F.G->OnKeyDown = [&F](TObject*, uint16_t& Key, TShiftState) { F.Log.push_back("key " + N(Key)); };
    };
  };
  // The last row ends at most 2 pixels into the panel, and the view went
  // no further than that needs: one row less scrolled would reach into it.
  const auto Clear = [](TKeysForm& F) {
    ASSERT_TRUE(F.G->SearchPanel() && F.G->SearchPanel()->Visible());
    const int32_t Limit = F.G->SearchPanel()->Top() + 2;
    const TRect Cell = F.G->CellRect(F.G->Col(), 19);
    EXPECT_GT(Cell.Bottom, 0);
    EXPECT_LE(Cell.Bottom, Limit);
    EXPECT_GT(Cell.Bottom + F.G->RowHeights(19) + F.G->GridLineWidth(), Limit);
  };
  const std::vector<TKeyCase> Cases = {
      {"ctrl end brings the last cell up above the panel",
       Tall(true, caDefault),
       1,
       2,
       {"ctrl+End"},
       [&](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 19);
         Clear(F);
       }},
      {"down onto the last row",
       Tall(true, caDefault),
       2,
       17,
       {"Down", "Down"},
       [&](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 19);
         Clear(F);
       }},
      {"page down onto the last row",
       Tall(true, caDefault),
       2,
       1,
       {"Next", "Next", "Next", "Next"},
       [&](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 19);
         Clear(F);
       }},
      {"up from there moves the cursor, not the view",
       Tall(true, caDefault),
       2,
       1,
       {"ctrl+End", "Up"},
       [&](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 18);
         Clear(F);
       }},
      {"without the panel the last row ends the view",
       Tall(false, caDefault),
       1,
       2,
       {"ctrl+End"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 19);
         EXPECT_EQ(F.G->TopRow(), 20 - F.G->VisibleRowCount());
       }},
      // Looping would take the cursor off the last row: with the panel at
      // the end it stays, and the application hears the key once.
      {"down on the last row goes nowhere",
       Tall(true, caLoop),
       2,
       1,
       {"ctrl+End", "Down"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 19);
         EXPECT_EQ(F.G->Col(), 2);
         EXPECT_EQ(F.Log.back(), "key " + N(VK_DOWN));
         EXPECT_EQ(std::count(F.Log.begin(), F.Log.end(), "key " + N(VK_DOWN)), 1);
       }},
      {"right in the last column of the last row goes nowhere",
       Tall(true, caLoop),
       4,
       1,
       {"ctrl+End", "Right"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 19);
         EXPECT_EQ(F.G->Col(), 4);
       }},
      {"left in the first column of the last row goes nowhere",
       Tall(true, caLoop),
       1,
       1,
       {"ctrl+End", "Left"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 19);
         EXPECT_EQ(F.G->Col(), 1);
       }},
      {"without the panel down loops to the first row",
       Tall(false, caLoop),
       2,
       1,
       {"ctrl+End", "Down"},
       [](TKeysForm& F) { EXPECT_EQ(F.G->Row(), 1); }},
      {"without the panel right loops to the first column",
       Tall(false, caLoop),
       4,
       1,
       {"ctrl+End", "Right"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 19);
         EXPECT_EQ(F.G->Col(), 1);
       }},
  };
  PlayKeyCases(Cases);
}

// Tab in an editing grid goes on over the cells it may not stay on, in
// either direction; a fixed right column the application hid no longer
// holds the last column back from Tab.
TEST(GridKeysUnderX, TabStepsOverCellsItMayNotStayOn)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Tabs = [](TAdvanceDirection Direction, std::vector<TPoint> ReadOnly) {
    return [=](TKeysForm& F) {
      F.G->SetOptions(F.G->Options() | GridOptionBit(goTabs));
      F.G->Navigation()->SetTabAdvanceDirection(Direction);
      for (const TPoint& P : ReadOnly)
        F.G->SetReadOnly(P.X, P.Y, true);
    };
  };
  const auto At = [](int32_t Col, int32_t Row) {
    return [=](TKeysForm& F) {
      EXPECT_EQ(F.G->Col(), Col);
      EXPECT_EQ(F.G->Row(), Row);
    };
  };
  // Six columns, the last of them fixed on the right and hidden.
  const auto HiddenRight = [](int32_t Hide) {
    return [=](TKeysForm& F) {
      F.G->SetOptions(F.G->Options() | GridOptionBit(goTabs));
      F.G->SetColCount(6);
      F.G->SetFixedRightCols(1);
      F.G->HideColumn(Hide);
    };
  };
  const std::vector<TKeyCase> Cases = {
      {"down the column over a read-only cell", Tabs(adTopBottom, {{1, 2}}), 1, 1, {"Tab"}, At(1, 3)},
      {"down the column over two read-only cells", Tabs(adTopBottom, {{1, 2}, {1, 3}}), 1, 1, {"Tab"}, At(1, 4)},
      {"the editor opens on the cell reached",
       Tabs(adTopBottom, {{2, 4}}),
       2,
       3,
       {"Tab"},
       [&](TKeysForm& F) {
         At(2, 5)(F);
         EXPECT_TRUE(F.G->GetInplaceEditor() && F.G->GetInplaceEditor()->Visible());
       }},
      {"shift tab up the column over a read-only cell", Tabs(adTopBottom, {{3, 4}}), 3, 5, {"shift+Tab"}, At(3, 3)},
      {"from the last row over a read-only first cell of the next column",
       Tabs(adTopBottom, {{2, 1}}),
       1,
       6,
       {"Tab"},
       At(2, 2)},
      {"along the row over read-only cells", Tabs(adLeftRight, {{2, 1}, {3, 1}}), 1, 1, {"Tab"}, At(4, 1)},
      {"shift tab along the row over a read-only cell", Tabs(adLeftRight, {{2, 3}}), 3, 3, {"shift+Tab"}, At(1, 3)},
      {"a hidden fixed right column: Tab reaches the last shown column",
       HiddenRight(5),
       3,
       2,
       {"Tab"},
       [&](TKeysForm& F) {
         EXPECT_EQ(F.G->NumFixedRightVis(), 0);
         At(4, 2)(F);
         EXPECT_EQ(F.G->RealColIndex(F.G->Col()), 4);
       }},
      {"a hidden fixed right column: End reaches the last shown column", HiddenRight(5), 1, 2, {"End"}, At(4, 2)},
      {"another hidden column leaves the fixed right column fixed",
       HiddenRight(2),
       3,
       2,
       {"Tab"},
       [&](TKeysForm& F) {
         EXPECT_EQ(F.G->NumFixedRightVis(), 1);
         // Display column 3 (real 4) is the last before the fixed one:
         // Tab goes on to the next row.
         At(1, 3)(F);
       }},
  };
  PlayKeyCases(Cases);
}

// Home and Ctrl+Home go to the first column the cursor may visit among
// those shown: a first column narrowed to nothing is passed over.
TEST(GridKeysUnderX, HomePassesOverAColumnOfNoWidth)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Narrowed = [](std::vector<int32_t> Cols) {
    return [=](TKeysForm& F) {
      for (const int32_t C : Cols)
        F.G->SetColWidths(C, 0);
    };
  };
  const auto At = [](int32_t Col, int32_t Row) {
    return [=](TKeysForm& F) {
      EXPECT_EQ(F.G->Col(), Col);
      EXPECT_EQ(F.G->Row(), Row);
    };
  };
  const std::vector<TKeyCase> Cases = {
      {"home, the first column shown", nullptr, 3, 4, {"Home"}, At(1, 4)},
      {"home over a first column of no width", Narrowed({1}), 3, 4, {"Home"}, At(2, 4)},
      {"home over two", Narrowed({1, 2}), 4, 4, {"Home"}, At(3, 4)},
      {"ctrl home over a first column of no width", Narrowed({1}), 3, 4, {"ctrl+Home"}, At(2, 1)},
  };
  PlayKeyCases(Cases);
}

// A row inserted or deleted by key goes on to the selection bookkeeping of
// every key: when the cursor ends in another row the application hears of
// the new selection, and when it stays it hears nothing.
TEST(GridKeysUnderX, RowsInsertedAndDeletedByKeyReportTheMovedSelection)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Listen = [](TKeysForm& F) {
    F.G->OnSelectionChanged = [&F](TObject*, int32_t L, int32_t T, int32_t R, int32_t B) {
      F.Log.push_back("selection " + N(L) + "," + N(T) + "," + N(R) + "," + N(B));
    };
  };
  const auto Inserting = [&](TInsertPosition Where) {
    return [&Listen, Where](TKeysForm& F) {
      Listen(F);
      F.G->Navigation()->SetAllowInsertRow(true);
      F.G->Navigation()->SetInsertPosition(Where);
    };
  };
  const auto Deleting = [&](TKeysForm& F) {
    Listen(F);
    F.G->Navigation()->SetAllowDeleteRow(true);
  };
  const std::vector<TKeyCase> Cases = {
      {"insert after moves the cursor into the new row",
       Inserting(pInsertAfter),
       2,
       2,
       {"Insert"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->RowCount(), 8);
         EXPECT_EQ(F.G->Row(), 3);
         EXPECT_EQ(F.Log, TKeyLog{"selection 2,3,2,3"});
       }},
      {"insert before keeps the cursor's row",
       Inserting(pInsertBefore),
       2,
       2,
       {"Insert"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->RowCount(), 8);
         EXPECT_EQ(F.G->Row(), 2);
         EXPECT_EQ(F.Log, TKeyLog{});
       }},
      {"delete of the last row leaves the cursor on the row above",
       Deleting,
       2,
       6,
       {"Delete"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->RowCount(), 6);
         EXPECT_EQ(F.G->Row(), 5);
         EXPECT_EQ(F.Log, TKeyLog{"selection 2,5,2,5"});
       }},
      {"delete of a middle row keeps the cursor's row",
       Deleting,
       2,
       3,
       {"Delete"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->RowCount(), 6);
         EXPECT_EQ(S(F.G->Cells(2, 3)), "2 4");
         EXPECT_EQ(F.Log, TKeyLog{});
       }},
  };
  PlayKeyCases(Cases);
}

// The combo and check-box editors hand an arrow that ends the edit to the
// grid's cell move alone, not to the key rules of a key pressed on the grid
// itself: Down on the last row moves nowhere and appends no row, where the
// same key on the grid appends one.
TEST(GridKeysUnderX, AnArrowThatEndsAComboOrCheckBoxEditOnlyMovesTheCell)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Editors = [](TKeysForm& F) {
    F.G->Navigation()->SetAppendOnArrowDown(true);
    F.G->Navigation()->SetComboGetUpDown(false);
    F.G->SetCells(3, 6, F.G->CheckFalse());
    F.G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      if (ACol == 2)
        AEditor = edComboList;
      else if (ACol == 3)
        AEditor = edCheckBox;
    };
    F.G->OnGetEditorProp = [&F](TObject*, int32_t ACol, int32_t, TEditLink*) {
      if (ACol == 2) {
        F.G->ClearComboString();
        for (const char* Item : {"2 5", "2 6"})
          F.G->AddComboString(QString::fromLatin1(Item));
      }
    };
  };
  const auto Stays = [](int32_t Col) {
    return [Col](TKeysForm& F) {
      EXPECT_EQ(F.G->RowCount(), 7);
      EXPECT_EQ(F.G->Col(), Col);
      EXPECT_EQ(F.G->Row(), 6);
    };
  };
  const std::vector<TKeyCase> Cases = {
      {"down on the grid's last row appends a row",
       Editors,
       1,
       6,
       {"Down"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->RowCount(), 8);
         EXPECT_EQ(F.G->Row(), 7);
       }},
      {"down from a choice-only combo on the last row", Editors, 2, 6, {"F2", "Down"}, Stays(2)},
      {"down from a check box on the last row", Editors, 3, 6, {"F2", "Down"}, Stays(3)},
      {"up from a combo still moves the cell",
       Editors,
       2,
       6,
       {"F2", "Up"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.G->Row(), 5);
         EXPECT_EQ(F.G->RowCount(), 7);
       }},
  };
  PlayKeyCases(Cases);
}

// A choice-only combo in column 2 whose items are "2 5" and "2 6", in a grid
// that validates its cells but takes no Tab of its own (goTabs off).
// Typing a letter that moves the combo to an item reports that choice
// once. Tab ends the edit with the combo's value, moves the grid's cell on
// as the grid's own Tab does, and hands Tab on to the form, which moves the
// focus to its next control.
TEST(GridKeysUnderX, TypingAndTabInAComboOfAValidatingGrid)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Combo = [](TKeysForm& F) {
    F.G->OnCellValidate = [](TObject*, int32_t, int32_t, String&, bool& Valid) { Valid = true; };
    F.G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      if (ACol == 2)
        AEditor = edComboList;
    };
    F.G->OnGetEditorProp = [&F](TObject*, int32_t ACol, int32_t, TEditLink*) {
      if (ACol == 2) {
        F.G->ClearComboString();
        for (const char* Item : {"2 5", "2 6"})
          F.G->AddComboString(QString::fromLatin1(Item));
      }
    };
    F.G->OnComboChange = [&F](TObject*, int32_t ACol, int32_t ARow, int32_t Index, const String& Text) {
      F.Log.push_back("change " + N(ACol) + "," + N(ARow) + " " + N(Index) + " " + S(Text));
    };
    F.G->OnComboObjectChange = [&F](TObject*, int32_t ACol, int32_t ARow, int32_t Index, const String& Text,
                                    TObject* Object) {
      F.Log.push_back("object " + N(ACol) + "," + N(ARow) + " " + N(Index) + " " + S(Text) +
                      (Object ? " object" : " nil"));
    };
  };
  const auto LetterAfterF2 = [](TKeysForm& F) {
    EXPECT_EQ(F.Log, (TKeyLog{"change 2,3 0 2 5", "object 2,3 0 2 5 nil", "change 2,3 1 2 6", "object 2,3 1 2 6 nil"}));
    EXPECT_EQ(F.G->EditCombo()->ItemIndex(), 1);
    EXPECT_TRUE(F.G->EditCombo()->Focused());
  };
  const std::vector<TKeyCase> Cases = {
      {"typing 2 in the dropped list picks the first item, reported once",
       Combo,
       2,
       3,
       {"F2", "space", "2"},
       [](TKeysForm& F) {
         EXPECT_EQ(F.Log, (TKeyLog{"change 2,3 0 2 5", "object 2,3 0 2 5 nil"}));
       }},
      // The cell's "2 3" is no item: opening the combo picks the first item
      // by itself and reports it; the 2 then steps once to the next item
      // starting with it, reported once, however fast it follows F2.
      {"a letter typed at once after F2 steps one item from the first, reported once",
       Combo,
       2,
       3,
       {"F2 2"},
       LetterAfterF2},
      {"a letter typed after F2 with a pause does the same", Combo, 2, 3, {"F2", "2"}, LetterAfterF2},
      // Last: the edit it leaves on the form takes part in the next cases'
      // focus order.
      {"Tab writes the choice and passes the focus on",
       [Combo](TKeysForm& F) {
         Combo(F);
         F.G->SetCells(2, 3, QStringLiteral("2 5"));
         auto* Next = new TEdit(F.Form.get());
         Next->SetParent(F.Form.get());
         Next->SetBounds(10, 272, 100, 20);
       },
       2,
       3,
       {"F2", "Tab"},
       [](TKeysForm& F) {
         EXPECT_EQ(S(F.G->Cells(2, 3)), "2 5");
         // The grid's own Tab step moves the cell before the focus leaves.
         EXPECT_EQ(F.G->Col(), 3);
         EXPECT_EQ(F.G->Row(), 3);
         EXPECT_FALSE(F.G->Focused());
         EXPECT_TRUE(F.Form->ActiveControl() && F.Form->ActiveControl() != F.G);
       }},
  };
  PlayKeyCases(Cases);
}
