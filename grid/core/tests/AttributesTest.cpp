// The per-cell questions of the string grid: the record and the grid's
// settings first, the application's event last.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/RurHintInfo.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/GridCombo.h"
#include "platform/Graphics.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A brush and font in a known state, to hand to the grid's colour questions, which write their
// answer into them. Tests usually make a new one for each question: white, black and Arial at -11
// then mean that the grid left that property alone, and a colour from an earlier call cannot pass
// for a new answer.
struct TPaintTools {
  TBrush Brush;
  TFont Font;
  TPaintTools()
  {
    Brush.SetColor(clWhite);
    Font.SetName(QStringLiteral("Arial"));
    Font.SetHeight(-11);
    Font.SetColor(clBlack);
  }
};

} // namespace

TEST(GridAttributes, ColourComesFromTheRecordThenTheEvent)
{
  TZurEvoderOzod G(nullptr);
  {
    TPaintTools T;
    G.GetCellColor(2, 2, 0, &T.Brush, &T.Font);
    EXPECT_EQ(T.Brush.Color(), clWhite);
    EXPECT_EQ(T.Font.Color(), clBlack);
    EXPECT_FALSE(G.HasCellProperties(2, 2)); // asking makes no record
  }
  // GetCellProperties creates the record that the question above did not; from here on the cell
  // has colours of its own.
  TCellProperties* CP = G.GetCellProperties(2, 2);
  CP->SetBrushColor(clRed);
  CP->SetFontColor(clBlue);
  // The size, name and style are emptied so that the record contributes nothing but its two
  // colours.
  CP->SetFontSize(0);
  CP->SetFontName(QString());
  CP->SetFontStyle(0);
  {
    TPaintTools T;
    G.GetCellColor(2, 2, 0, &T.Brush, &T.Font);
    EXPECT_EQ(T.Brush.Color(), clRed);
    EXPECT_EQ(T.Font.Color(), clBlue);
    EXPECT_EQ(T.Font.Height(), -11); // a height of 0 and no name leave the font
    EXPECT_EQ(T.Font.Name().toStdString(), "Arial");
  }
  // A progress bar draws its own background: the record's brush does not
  // apply; a check box takes it.
  G.CreateCellGraphic(2, 2)->SetCellType(ctProgress);
  {
    TPaintTools T;
    G.GetCellColor(2, 2, 0, &T.Brush, &T.Font);
    EXPECT_EQ(T.Brush.Color(), clWhite);
  }
  // Turns the same graphic from a progress bar into a check box, so the record's red brush counts
  // again when the handler looks at it below.
  G.GetCellGraphic(2, 2)->SetCheckBox(true, false, false, haLeft, vaTop);
  std::vector<std::pair<int32_t, int32_t>> Seen;
  G.OnGetCellColor = [&](TObject*, int32_t ARow, int32_t ACol, TGridDrawState, TBrush* B, TFont*) {
    Seen.emplace_back(ARow, ACol);
    if (ACol == 2 && ARow == 2) {
      EXPECT_EQ(B->Color(), clRed); // the handler sees the record's colour
    }
    B->SetColor(clYellow);
  };
  TPaintTools T;
  // GetCellColor takes the column first and the handler the row first. This cell has no record,
  // which is why the handler checks for red only at (2, 2).
  G.GetCellColor(2, 3, 0, &T.Brush, &T.Font);
  G.GetCellColor(2, 2, 0, &T.Brush, &T.Font);
  // The handler runs last, so its yellow replaces the red that the record had put in the brush.
  EXPECT_EQ(T.Brush.Color(), clYellow);
  // Stops the test here if a call was missed, since the next line reads the second entry.
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[1], std::make_pair(2, 2)); // row first
}

TEST(GridAttributes, ActiveCellHeadersTakeTheActiveColours)
{
  TZurEvoderOzod G(nullptr);
  G.SetActiveCellShow(true);
  G.SetActiveCellColor(clTeal);
  G.SetCol(2);
  G.SetRow(3);
  struct Case {
    int32_t Col, Row;
    bool Active;
  };
  // With the current cell at column 2, row 3, its headers are (0, 3) and (2, 0). The neighbouring
  // headers and the current cell itself must not take the active look.
  for (const Case& C : {Case{0, 3, true}, Case{2, 0, true}, Case{0, 2, false}, Case{1, 0, false}, Case{2, 3, false}}) {
    SCOPED_TRACE(std::to_string(C.Col) + "," + std::to_string(C.Row));
    TPaintTools T;
    G.GetCellColor(C.Col, C.Row, 0, &T.Brush, &T.Font);
    EXPECT_EQ(T.Brush.Color() == clTeal, C.Active);
    // Compares the whole style, so an active header is bold and nothing else.
    EXPECT_EQ(T.Font.Style() == FontStyleBit(fsBold), C.Active);
  }
}

TEST(GridAttributes, EditabilityGivesTheEventTheLastWord)
{
  TZurEvoderOzod G(nullptr);
  // CanEditIn is the value the caller passes in and Expected the one that comes back in the same
  // variable. Despite the method's name, true means that the cell can be edited. Without a record
  // the answer is true even when asked with False, as for column 40; with a record, a False passed
  // in stays False although goEditing is set.
  struct Case {
    const char* What;
    bool Record, ReadOnly, Editing, RangeEdit, CanEditIn;
    int32_t Col;
    bool Expected;
  };
  const Case Cases[] = {
      {"no record, no handler", false, false, false, false, true, 2, true},
      {"no record, column beyond the grid", false, false, false, false, false, 40, true},
      {"record without goEditing", true, false, false, false, true, 2, false},
      {"record with goEditing", true, false, true, false, true, 2, true},
      {"read-only record", true, true, true, false, true, 2, false},
      {"range select and edit", true, false, false, true, true, 2, true},
      {"record, asked with False", true, false, true, false, false, 2, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TZurEvoderOzod G2(nullptr);
    if (C.Record)
      G2.GetCellProperties(C.Col, 2)->SetReadOnly(C.ReadOnly);
    // The option is set or cleared explicitly, so the outcome does not depend on the options a new
    // grid starts with.
    G2.SetOptions(C.Editing ? G2.Options() | GridOptionBit(goEditing) : G2.Options() & ~GridOptionBit(goEditing));
    G2.MouseActions()->SetRangeSelectAndEdit(C.RangeEdit);
    bool CanEdit = C.CanEditIn;
    G2.GetCellReadOnly(C.Col, 2, CanEdit);
    EXPECT_EQ(CanEdit, C.Expected);
  }
  // The handler overrides the record and is asked about the base cell of a
  // merged range.
  G.GetCellProperties(3, 3)->SetReadOnly(true);
  // The range starts at column 1, row 1 and spans two by two cells, so it covers (2, 2), whose
  // question below goes to the handler as (1, 1).
  G.MergeCells(1, 1, 2, 2);
  std::vector<std::pair<int32_t, int32_t>> Asked;
  G.OnCanEditCell = [&](TObject*, int32_t ARow, int32_t ACol, bool& CanEdit) {
    Asked.emplace_back(ARow, ACol);
    CanEdit = true;
  };
  bool CanEdit = true;
  G.GetCellReadOnly(3, 3, CanEdit);
  // The record of (3, 3) is read-only, yet the handler's answer stands.
  EXPECT_TRUE(CanEdit);
  G.GetCellReadOnly(2, 2, CanEdit);
  EXPECT_EQ(Asked, (std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {1, 1}}));
}

TEST(GridAttributes, FixednessEditorsAndButtons)
{
  TZurEvoderOzod G(nullptr);
  bool Fixed = false;
  G.GetCellFixed(0, 5, Fixed);
  EXPECT_TRUE(Fixed);
  // Reset, so that the True from column 0 cannot be taken for an answer about column 2.
  Fixed = false;
  G.GetCellFixed(2, 5, Fixed);
  EXPECT_FALSE(Fixed);
  // Fixes row 5 in whatever column; IsFixed has to heed the handler as well as GetCellFixed.
  G.OnIsFixedCell = [](TObject*, int32_t ARow, int32_t, bool& F) { F = ARow == 5; };
  G.GetCellFixed(2, 5, Fixed);
  EXPECT_TRUE(Fixed);
  EXPECT_TRUE(G.IsFixed(2, 5));

  EXPECT_FALSE(G.GetEditorNone(2, 2));
  // This event passes the column before the row, the reverse of OnIsFixedCell above.
  G.OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& E) {
    if (ACol == 3)
      E = edNone;
  };
  EXPECT_TRUE(G.GetEditorNone(3, 2));
  EXPECT_FALSE(G.GetEditorNone(2, 2));
  // Cleared so that the cases below depend only on the default editor and the type passed in.
  G.OnGetEditorType = nullptr;

  // Asked is the editor type the caller already knows. With edNone the grid falls back on its
  // default editor, so a default edComboList gives a combo; with edEditBtn the default is passed
  // over and only the edit button is reported. edRurGridDropDown counts as a combo too. None of it
  // shows while DropDownAlwaysVisible is off.
  struct Case {
    const char* What;
    bool AlwaysVisible;
    TEditorType Default, Asked;
    bool Combo, EditBtn;
  };
  const Case Cases[] = {
      {"buttons hidden", false, edComboList, edNone, false, false},
      {"default combo list", true, edComboList, edNone, true, false},
      {"caller knows: edit button", true, edComboList, edEditBtn, false, true},
      {"grid drop-down", true, edNormal, edRurGridDropDown, true, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    G.ControlLook()->SetDropDownAlwaysVisible(C.AlwaysVisible);
    G.SetDefaultEditor(C.Default);
    EXPECT_EQ(G.HasCombo(2, 2, C.Asked), C.Combo);
    EXPECT_EQ(G.HasEditBtn(2, 2, C.Asked), C.EditBtn);
  }
  // Spin buttons have a visibility switch of their own, apart from the one for drop-downs.
  G.ControlLook()->SetSpinButtonsAlwaysVisible(true);
  G.SetDefaultEditor(edSpinEdit);
  EXPECT_TRUE(G.HasSpinEdit(2, 2, edNone));
  // Answers True for any cell, so the False for column 0 shows that fixedness outweighs the
  // handler.
  G.OnHasSpinEdit = [](TObject*, int32_t, int32_t, bool& R) { R = true; };
  EXPECT_FALSE(G.HasSpinEdit(0, 2, edNone)); // never in fixed cells

  // No row is chosen, so the filter edits sit in row 0; fixed column 0 gets none.
  G.FilterEdit()->SetEnabled(true);
  EXPECT_TRUE(G.HasFilterEdit(2, 0));
  EXPECT_FALSE(G.HasFilterEdit(0, 0));
  EXPECT_FALSE(G.HasFilterEdit(2, 1));
}

TEST(GridAttributes, ChecksHintsAndBorders)
{
  TZurEvoderOzod G(nullptr);
  EXPECT_EQ(G.GetCheckTrue(1, 1).toStdString(), "Y");
  EXPECT_EQ(G.GetCheckFalse(1, 1).toStdString(), "N");
  G.OnGetCheckTrue = [](TObject*, int32_t, int32_t, String& V) { V = QStringLiteral("Yes"); };
  EXPECT_EQ(G.GetCheckTrue(1, 1).toStdString(), "Yes");

  // Encodes both coordinates in the text: column 2, row 3 gives 3 * 10 + 2 = 32, while swapped
  // arguments would give 23.
  G.OnGridHint = [](TObject*, int32_t ARow, int32_t ACol, String& H) { H = QString::number(ARow * 10 + ACol); };
  TRurHintInfo* Seen = nullptr;
  G.OnOfficeHint = [&](TObject*, int32_t, int32_t, TRurHintInfo* Info) { Seen = Info; };
  String Hint, Wide;
  G.GetCellHint(2, 3, Hint, Wide);
  EXPECT_EQ(Hint.toStdString(), "32");
  // The event receives the grid's own hint object, with its notes already filled from the plain
  // hint. The text is trimmed because a string list ends its Text with a line break.
  ASSERT_EQ(Seen, G.OfficeHint());
  EXPECT_EQ(Seen->Notes()->Text().trimmed().toStdString(), "32");

  TCellGraphic* Node = G.CreateCellGraphic(0, 4);
  // A node in column 0 makes row 4 a group header, and the underline then shows as a bottom border
  // on the other cells of that row.
  Node->SetCellType(ctNode);
  G.Grouping()->SetHeaderUnderline(true);
  TPen Pen;
  TCellBorders Borders = 0;
  G.GetCellBorder(2, 4, &Pen, Borders);
  EXPECT_EQ(Borders, SetBit(cbBottom));
  EXPECT_EQ(Pen.Width(), 2);
  // Cleared, so the bottom border found for column 2 cannot pass for column 0's.
  Borders = 0;
  G.GetCellBorder(0, 4, &Pen, Borders); // not in column 0
  EXPECT_EQ(Borders, 0);
}

TEST(GridAttributes, ANewRecordNeverCapturesFixedColours)
{
  TZurEvoderOzod G(nullptr);
  G.SetColor(clYellow);
  // A record takes its brush colour from the grid when it is created. A fixed cell gets clNone
  // instead, and so does a normal cell once bands are active, so the captured yellow cannot cover
  // either look.
  EXPECT_EQ(G.GetCellProperties(0, 3)->BrushColor(), clNone);
  EXPECT_EQ(G.GetCellProperties(3, 3)->BrushColor(), clYellow);
  G.Bands()->SetActive(true);
  EXPECT_EQ(G.GetCellProperties(4, 4)->BrushColor(), clNone);
  G.SetVAlignment(vtaCenter);
  G.SetDefaultAlignment(taCenter);
  // A cell not asked about before: alignment is also picked up at creation, so an existing record
  // would not show the new defaults.
  const TCellProperties* CP = G.GetCellProperties(2, 5);
  EXPECT_EQ(CP->VAlignment(), vtaCenter);
  EXPECT_EQ(CP->Alignment(), taCenter);
}

// A record made while the grid is disabled keeps the grid's font colour,
// not the grey a disabled grid paints with: enabled again, the cell is not
// left grey.
TEST(GridAttributes, ANewRecordNeverCapturesTheDisabledFontColour)
{
  TZurEvoderOzod G(nullptr);
  G.Font()->SetColor(clNavy);
  G.SetDisabledFontColor(clSilver);
  // Must come before the record is made, because the font colour is captured at that moment.
  G.SetEnabled(false);
  EXPECT_EQ(G.GetCellProperties(2, 2)->FontColor(), clNavy);
  G.SetEnabled(true);
  EXPECT_EQ(G.FontColors(2, 2), clNavy);
  // The grid still paints its text grey while it is disabled.
  G.SetEnabled(false);
  TPaintTools T;
  TGridDrawState State = 0;
  TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
  TAlignment HAlign = taLeftJustify;
  TVAlignment VAlign = vtaTop;
  bool WordWrap = false;
  TCellGradientDirection Direction = GradientVertical;
  // Cell (3, 3) has no record, so the grey comes from the grid's disabled state.
  G.GetVisualProperties(3, 3, State, false, false, false, &T.Brush, ColorTo, Mirror, MirrorTo, &T.Font, HAlign, VAlign,
                        WordWrap, Direction);
  EXPECT_EQ(T.Font.Color(), clSilver);
}

// The combo's drop-down shows its items as high as the cell, less 6
// pixels, before the application hears of it.
TEST(GridAttributes, ACombosDropDownTakesItsCellsHeight)
{
  TZurEvoderOzod G(nullptr);
  G.SetRowHeights(2, 30);
  // Makes sure the cell really is 30 high, since the expected item height is worked out from it:
  // 30 - 6 = 24.
  ASSERT_EQ(G.CellRect(1, 2).Height(), 30);
  int32_t HeightSeen = -1;
  std::vector<std::pair<int32_t, int32_t>> Told;
  G.OnComboDropDown = [&](TObject*, int32_t ARow, int32_t ACol) {
    Told.emplace_back(ARow, ACol);
    // Read inside the handler, because a height set only after the event would look right once the
    // call had returned.
    HeightSeen = G.EditCombo()->ItemHeight();
  };
  // Row first, as in the event: row 2, column 1 is the cell that CellRect(1, 2) measured.
  G.DoComboDropDown(2, 1);
  EXPECT_EQ(HeightSeen, 24);
  EXPECT_EQ(Told, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
}
