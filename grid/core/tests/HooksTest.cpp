// The grid's hooks for files, filters and keys, and the spreadsheet switch.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/Filter.h"
#include "grid/core/GridSettings.h"
#include "grid/core/GridTransEdit.h"
#include "grid/core/tests/GridTestSupport.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

// The save setting alone decides whether tags survive: each case runs with markup display on and
// off and expects the same saved text, so "<b>bold</b>" saved without HTML gives "bold" both
// times.
TEST(Hooks, SaveCellText)
{
  struct Case {
    const char* Name;
    const char* Text;
    bool WithHTML;
    const char* Saved;
  };
  for (const Case& C : {Case{"plain", "12.5", true, "12.5"}, Case{"html kept", "<b>bold</b>", true, "<b>bold</b>"},
                        Case{"html stripped", "<b>bold</b>", false, "bold"}}) {
    SCOPED_TRACE(C.Name);
    // The text kind is read with markup on, whatever the grid shows.
    for (const bool Shown : {true, false}) {
      TZurEvoderOzod G(nullptr);
      G.SetEnableHTML(Shown);
      G.SetSaveWithHTML(C.WithHTML);
      G.SetCells(1, 1, QString::fromUtf8(C.Text));
      EXPECT_EQ(S(G.SaveCell(1, 1)), C.Saved) << (Shown ? "markup shown" : "markup not shown");
    }
  }
}

// The steps share one grid and build on each other: a switch turned off stays off for the checks
// after it, so their order matters.
TEST(Hooks, SaveCellMergedCheckAndEvent)
{
  TZurEvoderOzod G(nullptr);
  G.SetColCount(5);
  G.SetRowCount(5);
  // The merge starts at (1, 1) and spans two columns and one row, which makes (2, 1) the covered
  // cell. SetGridCell then gives that cell a text of its own, separate from the base cell's
  // "base".
  G.MergeCells(1, 1, 2, 1);
  G.SetCellEx(1, 1, QStringLiteral("base"));
  G.SetGridCell(2, 1, QStringLiteral("hidden under"));
  // The display text of a covered cell is the base cell's.
  EXPECT_EQ(S(G.SaveCell(2, 1)), "base");
  // With virtual cells off, the save takes the text stored in the cell itself instead of the
  // display text, so what lies under the merge comes out.
  G.SetSaveVirtCells(false);
  EXPECT_EQ(S(G.SaveCell(2, 1)), "hidden under");
  // This switch blanks only the covered cell; the base cell of the same merge still saves its
  // text.
  G.SetSaveMergedCells(false);
  EXPECT_EQ(S(G.SaveCell(2, 1)), "");
  EXPECT_EQ(S(G.SaveCell(1, 1)), "base");

  // An empty check-box cell saves its state as the check texts.
  G.AddCheckBox(3, 2, true, false);
  G.AddCheckBox(3, 3, false, false);
  EXPECT_EQ(S(G.SaveCell(3, 2)), "Y");
  EXPECT_EQ(S(G.SaveCell(3, 3)), "N");
  // The check text is asked for at each save, so a handler set after the check box was added still
  // turns "Y" into "yes".
  G.OnGetCheckTrue = [](TObject*, int32_t, int32_t, String& V) { V = QStringLiteral("yes"); };
  EXPECT_EQ(S(G.SaveCell(3, 2)), "yes");

  // The save event gets the text the grid has worked out and may edit it; here it turns "base"
  // into "base!" for one cell.
  G.OnSaveCell = [](TObject*, int32_t ACol, int32_t ARow, String& V) {
    if (ACol == 1 && ARow == 1)
      V += QStringLiteral("!");
  };
  EXPECT_EQ(S(G.SaveCell(1, 1)), "base!");
}

// The load event runs before the text is stored, so "abc" is kept as "ABC", and the export and
// calculation reads see the changed text too. Loading a cell does not raise OnCellsChanged, which
// the zero count holds fast.
TEST(Hooks, LoadCellStoresWhatTheEventLeaves)
{
  TZurEvoderOzod G(nullptr);
  int Changes = 0;
  G.OnCellsChanged = [&Changes](TObject*, const TRect&) { ++Changes; };
  G.OnLoadCell = [](TObject*, int32_t, int32_t, String& V) { V = V.toUpper(); };
  G.LoadCell(1, 2, QStringLiteral("abc"));
  EXPECT_EQ(S(G.Cells(1, 2)), "ABC");
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(S(G.ExportCell(1, 2)), "ABC");
  EXPECT_EQ(S(G.CalcCell(1, 2)), "ABC");
}

// The row count includes the fixed row, so 2 rows mean a single normal one. Deleting it then
// clears its text and keeps the count at 2, unless FixedRowAlways lets the count drop to 1. With 4
// rows, "r1" goes, "r2" moves up to row 1 and 3 rows remain.
TEST(Hooks, DeleteRowKeepsTheOnlyNormalRow)
{
  struct Case {
    const char* Name;
    int32_t Rows;
    bool FixedRowAlways;
    int32_t RowsAfter;
    const char* TextAfter;
  };
  for (const Case& C : {Case{"only row cleared", 2, false, 2, ""}, Case{"fixed row always removes", 2, true, 1, ""},
                        Case{"one of several removed", 4, false, 3, "r2"}}) {
    SCOPED_TRACE(C.Name);
    TZurEvoderOzod G(nullptr);
    G.SetRowCount(C.Rows);
    G.SetFixedRowAlways(C.FixedRowAlways);
    for (int32_t R = 1; R < C.Rows; ++R)
      G.SetCells(1, R, QStringLiteral("r%1").arg(R));
    std::vector<int32_t> Deleted;
    G.OnAutoDeleteRow = [&Deleted](TObject*, int32_t ARow) { Deleted.push_back(ARow); };
    G.DoDeleteRow(1);
    EXPECT_EQ(G.RowCount(), C.RowsAfter);
    // When only the fixed row is left there is no row 1 to read.
    if (G.RowCount() > 1) {
      EXPECT_EQ(S(G.Cells(1, 1)), C.TextAfter);
    }
    // The delete event fires once with the row's index, also when the row was only cleared.
    EXPECT_EQ(Deleted, std::vector<int32_t>{1});
  }
}

TEST(Hooks, InsertRowWithoutNodes)
{
  TZurEvoderOzod G(nullptr);
  G.SetRowCount(3);
  G.SetCells(1, 1, QStringLiteral("a"));
  // The new row takes index 1 and pushes the old one down, so "a" is found in row 2.
  G.DoInsertRow(1);
  EXPECT_EQ(G.RowCount(), 4);
  EXPECT_EQ(S(G.Cells(1, 1)), "");
  EXPECT_EQ(S(G.Cells(1, 2)), "a");
}

TEST(Hooks, SpreadSheetTurnsEverythingOnWhateverTheValue)
{
  for (bool Value : {false, true}) {
    // A fresh grid for each value keeps what the first pass switched on from carrying the second.
    TZurEvoderOzod G(nullptr);
    G.SetSpreadSheet(Value);
    EXPECT_TRUE(G.SelectionRectangle());
    EXPECT_TRUE(G.SelectionResizer());
    EXPECT_TRUE(G.Navigation()->AllowSmartClipboard());
    EXPECT_TRUE(G.Options() & GridOptionBit(goRangeSelect));
    EXPECT_TRUE(G.Options() & GridOptionBit(goEditing));
    EXPECT_TRUE(G.MouseActions()->RangeSelectAndEdit());
  }
}

TEST(Hooks, FilterEditDoneBuildsTheColumnFilter)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  G.SetRowCount(5);
  G.FilterEdit()->SetEnabled(true);
  // Row 1 is the filter row: DoFilterEditDone takes the condition for column 2 from cell (2, 1).
  G.FilterEdit()->SetRow(1);
  G.SetCells(2, 1, QStringLiteral("ab"));
  std::vector<std::string> Calls;
  G.OnBeforeFilter = [&Calls](TObject*) { Calls.push_back("before"); };
  G.OnFilterDone = [&Calls](TObject*) { Calls.push_back("done"); };
  G.OnFilterEditUpdate = [&Calls](TObject*, int32_t ACol, const String& Cond, uint8_t Type) {
    Calls.push_back("update " + N(ACol) + " " + S(Cond) + " " + N(Type));
  };
  G.DoFilterEditDone(2, ftStartsWith);
  ASSERT_TRUE(G.Filter()->HasFilter(2));
  const TFilterData* F = G.Filter()->GetColFilter(2);
  EXPECT_EQ(S(F->Condition()), "ab*");
  EXPECT_TRUE(F->Enabled());
  EXPECT_TRUE(G.FilterActive());
  // The update event comes ahead of the filtering and carries the text as typed, "ab"; the star
  // for "starts with" is only in the stored condition, "ab*".
  EXPECT_EQ(Calls, (std::vector<std::string>{"update 2 ab 0", "before", "done"}));

  // ftNone keeps the kind; ftClear empties the cell and disables the entry.
  G.SetCells(2, 1, QStringLiteral("x"));
  // The kind left by the earlier call still applies, so "x" becomes "x*".
  G.DoFilterEditDone(2, ftNone);
  EXPECT_EQ(S(G.Filter()->GetColFilter(2)->Condition()), "x*");
  G.DoFilterEditDone(2, ftClear);
  EXPECT_EQ(S(G.Cells(2, 1)), "");
  EXPECT_FALSE(G.Filter()->GetColFilter(2)->Enabled());
  // Clearing also sets the entry's kind back to ftContains, so the earlier "starts with" is not
  // kept.
  EXPECT_EQ(G.Filter()->GetColFilter(2)->FilterType(), ftContains);

  // A handler that asks for later application: no filtering now.
  Calls.clear();
  // This replaces the recording handler, so an empty Calls afterwards shows that neither
  // OnBeforeFilter nor OnFilterDone ran.
  G.OnFilterEditUpdate = [&G](TObject*, int32_t, const String&, uint8_t) { G.FilterEditApplyLater(); };
  G.SetCells(2, 1, QStringLiteral("q"));
  G.DoFilterEditDone(2, ftEqual);
  EXPECT_FALSE(G.FilterActive());
  EXPECT_TRUE(Calls.empty());
}

TEST(Hooks, EventsFire)
{
  TZurEvoderOzod G(nullptr);
  std::vector<std::string> Calls;
  G.OnIntelliZoom = [&Calls](TObject*) { Calls.push_back("zoom"); };
  G.OnFilterShow = [&Calls](TObject*, int32_t ACol, bool& Allow) {
    Calls.push_back("show " + N(ACol));
    // The answer travels back through the reference. The hover handler leaves the same variable
    // alone, so the final check of Allow sees this value.
    Allow = false;
  };
  G.OnFilterClose = [&Calls](TObject*, int32_t ACol) { Calls.push_back("close " + N(ACol)); };
  G.OnHoverButtonsShow = [&Calls](TObject*, int32_t X, int32_t Y, bool&) {
    Calls.push_back("hover " + N(X) + "," + N(Y));
  };
  bool Allow = true;
  G.DoIntelliZoom();
  G.DoFilterShow(3, Allow);
  G.DoFilterClose(3);
  G.DoHoverButtonsShow(5, 6, Allow);
  EXPECT_FALSE(Allow);
  EXPECT_EQ(Calls, (std::vector<std::string>{"zoom", "show 3", "close 3", "hover 5,6"}));
  EXPECT_FALSE(G.IsDSEdit());
}

// A changed selection is reported after the disjunct row selection's record
// has taken it: the rows of the reported selection are not worked out again.
TEST(Hooks, SelectionChangedTakesTheSelectionIntoTheDisjunctRecord)
{
  TZurEvoderOzod G(nullptr);
  G.SetColCount(4);
  G.SetRowCount(8);
  std::vector<std::string> Heard;
  G.OnSelectionChanged = [&](TObject*, int32_t L, int32_t T, int32_t R, int32_t B) {
    Heard.push_back(N(L) + "," + N(T) + "," + N(R) + "," + N(B));
  };
  // Columns 1 to 2 and rows 3 to 4. Setting the selection does not report it here: the single
  // entry in Heard comes from the explicit SelectionChanged call.
  G.SetSelection(TGridRect{1, 3, 2, 4});
  G.SelectionChanged(1, 3, 2, 4);
  EXPECT_EQ(Heard, (std::vector<std::string>{"1,3,2,4"}));
  EXPECT_FALSE(G.SelectToRowSelect(false)) << "the reported selection is taken already";
  // Another top is marked as usual.
  G.SetSelection(TGridRect{1, 5, 2, 5});
  // The top moved from row 3 to 5 and SelectionChanged was not called, so there is still something
  // to take and the result is true.
  EXPECT_TRUE(G.SelectToRowSelect(false));
}

// The mixing factor is kept within 0 to 100; a fixed cell's editor is of the
// kind the OnFixedEdit handler leaves, and only a fixed cell has one.
TEST(Hooks, MixerFactorLimitsAndTheFixedCellEditorsKind)
{
  {
    TZurEvoderOzod G(nullptr);
    G.SetSelectionColorMixerFactor(250);
    EXPECT_EQ(G.SelectionColorMixerFactor(), 100);
    G.SetSelectionColorMixerFactor(-1);
    EXPECT_EQ(G.SelectionColorMixerFactor(), 0);
  }
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 400, 300);
  // Created with the form as its owner, so the test does not delete it.
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 380, 280);
  Form.Show();
  G->OnFixedEdit = [](TObject*, int32_t, int32_t, TGridFixedCellEditor& AEditor, TStringList* Values) {
    AEditor = fceComboList;
    Values->Add(QStringLiteral("depth"));
  };
  // Cell (2, 0) lies in the fixed top row. The handler's choice of fceComboList shows up as a
  // visible combo with the drop-down list style.
  G->ShowFixedInplaceEdit(2, 0);
  ASSERT_NE(G->ComboTrans(), nullptr);
  EXPECT_TRUE(G->ComboTrans()->Visible());
  EXPECT_EQ(G->ComboTrans()->Style(), csDropDownList);
  try {
    // The handler is still set and would choose a combo, so the refusal comes from the cell's
    // position. It is an exception, and the line after the call is reached only if none is thrown.
    G->ShowFixedInplaceEdit(2, 2);
    ADD_FAILURE() << "a normal cell has no fixed-cell editor";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message().toStdString(), "Cannot start fixed inplace editor in non-fixed cell");
  }
}
