// Copy, cut and paste through the clipboard: the text form, the grid
// stream between two grids, growth and insertion, the paste events, and
// the smart paste's fills and series.
#include "GridFileTestSupport.h"
#include "GridTestSupport.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/RurGridUndoRedo.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridSettings.h"
#include "platform/Clipbrd.h"
#include "platform/tests/QtTestApp.h"

#include <string>
#include <vector>

namespace {

class Clipboard : public ::testing::Test {
protected:
  void SetUp() override { EnsureQtApplication(); }
  static std::string Text() { return ClipboardAsText().toStdString(); }
};

TEST_F(Clipboard, CopyWritesTabsAndLineEndsOnlyForSeveralRows)
{
  struct TCase {
    TGridRect Rect;
    std::string Text;
  };
  const TCase Cases[] = {
      {{0, 0, 1, 1}, "a\tb\r\nc\td\r\n"},
      {{0, 0, 1, 0}, "a\tb"},
      {{1, 1, 1, 1}, "d"},
      {{0, 1, 0, 1}, "c"},
  };
  auto G = GridOfRows({{"a", "b"}, {"c", "d"}});
  for (const TCase& C : Cases) {
    G->CopyFunc(C.Rect, false);
    EXPECT_EQ(Text(), C.Text) << C.Rect.Left << "," << C.Rect.Top;
    EXPECT_EQ(G->ClipTopLeft().X, C.Rect.Left);
    EXPECT_EQ(G->ClipTopLeft().Y, C.Rect.Top);
  }
}

TEST_F(Clipboard, CellTextsAreQuotedOrStrippedAsTheSettingsSay)
{
  struct TCase {
    const char* Name;
    QString Cell;
    bool KeepTags;
    std::string Text;
    bool SaveWithRTF = false;
  };
  const TCase Cases[] = {
      {"two lines", QStringLiteral("x\r\ny"), true, "\"x\n\ny\""},
      {"html kept", QStringLiteral("<b>bold</b>"), true, "<b>bold</b>"},
      {"html stripped", QStringLiteral("<b>bold</b>"), false, "bold"},
      {"plain", QStringLiteral("p"), false, "p"},
      // The grid's encoded wide text goes out as the text it stands for.
      {"encoded wide text", EncodeWideStr(QStringLiteral("\u03a9 ohm")), true, "\u03a9 ohm"},
      // Rich text goes out as its plain text, also when files keep the code.
      {"rich text kept in files", QStringLiteral("{\\rtf1 hi}"), true, "hi", true},
  };
  for (const TCase& C : Cases) {
    auto G = GridOfRows({{"", ""}});
    G->SetCells(0, 0, C.Cell);
    G->SetSaveWithRTF(C.SaveWithRTF);
    G->Navigation()->SetCopyHTMLTagsToClipboard(C.KeepTags);
    G->CopyFunc(TGridRect{0, 0, 0, 0}, false);
    EXPECT_EQ(Text(), C.Text) << C.Name;
  }
}

TEST_F(Clipboard, AllThreeFormatsStandTogether)
{
  auto G = GridOfRows({{"{\\rtf1 hi}", "b"}});
  G->Navigation()->SetAllowRTFClipboard(true);
  G->Navigation()->SetAllowFmtClipboard(true);
  G->SetSelection(TGridRect{0, 0, 1, 0});
  G->CopySelectionToClipboard();
  EXPECT_EQ(Text(), "hi\tb"); // the text form holds the rich text's plain text
  EXPECT_TRUE(ClipboardHasFormat(QStringLiteral("Rich Text Format")));
  EXPECT_TRUE(ClipboardHasFormat(QStringLiteral("TZurEvoderOzod Cells")));
  EXPECT_EQ(G->ClipLastOp(), coCopy);

  // Without rich text in the top-left cell that format is not written.
  auto Plain = GridOfRows({{"a", "b"}});
  Plain->Navigation()->SetAllowRTFClipboard(true);
  Plain->SetSelection(TGridRect{0, 0, 1, 0});
  Plain->CopySelectionToClipboard();
  EXPECT_FALSE(ClipboardHasFormat(QStringLiteral("Rich Text Format")));
  EXPECT_FALSE(ClipboardHasFormat(QStringLiteral("TZurEvoderOzod Cells")));
}

TEST_F(Clipboard, CutLeavesReadOnlyCellsButCopiesThem)
{
  auto G = GridOfRows({{"a", "b"}, {"c", "d"}});
  G->SetOptions(G->Options() | EditingOption);
  G->OnCanEditCell = [](TObject*, int32_t ARow, int32_t ACol, bool& CanEdit) { CanEdit = !(ACol == 1 && ARow == 0); };
  G->SetSelection(TGridRect{0, 0, 1, 1});
  G->CutSelectionToClipboard();
  EXPECT_EQ(Text(), "a\tb\r\nc\td\r\n");
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"", "b"}, {"", ""}}));
  EXPECT_EQ(G->ClipLastOp(), coCut);

  G->Navigation()->SetAllowClipboardAlways(true);
  G->SetSelection(TGridRect{0, 0, 1, 1});
  G->CutSelectionToClipboard();
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"", ""}, {"", ""}}));
}

// With the grid stream on the clipboard a cut moves the cells' looks too;
// a cell that cannot be cut keeps its text and its look, read-only mark
// included.
TEST_F(Clipboard, CutWithTheGridStreamTakesTheLooksOfTheCutCells)
{
  for (const bool Fmt : {false, true}) {
    SCOPED_TRACE(Fmt);
    auto G = GridOfRows({{"a", "b"}, {"c", "d"}});
    G->SetOptions(G->Options() | EditingOption);
    G->Navigation()->SetAllowFmtClipboard(Fmt);
    G->SetColors(0, 0, clRed);
    G->SetColors(1, 0, clBlue);
    G->SetReadOnly(1, 0, true);
    G->SetSelection(TGridRect{0, 0, 1, 1});
    G->CutSelectionToClipboard();
    EXPECT_EQ(RowsOf(*G), (TCellRows{{"", "b"}, {"", ""}}));
    EXPECT_EQ(G->HasCellProperties(0, 0), !Fmt);
    EXPECT_EQ(G->Colors(1, 0), clBlue);
    EXPECT_TRUE(G->ReadOnly(1, 0));

    auto Target = GridOfRows({{"", ""}, {"", ""}});
    Target->SetOptions(Target->Options() | EditingOption);
    Target->Navigation()->SetAllowFmtClipboard(true);
    Target->SetSelection(TGridRect{0, 0, 0, 0});
    Target->PasteSelectionFromClipboard();
    EXPECT_EQ(RowsOf(*Target).at(0).at(0), "a");
    if (Fmt) {
      EXPECT_EQ(Target->Colors(0, 0), clRed);
    }
  }
}

TEST_F(Clipboard, CopyWidensASelectionOverAMergedBlock)
{
  auto G = GridOfRows({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
  G->MergeCells(1, 1, 2, 2);
  G->SetSelection(TGridRect{0, 0, 1, 1});
  G->CopySelectionToClipboard();
  EXPECT_EQ(G->Selection().Right, 2);
  EXPECT_EQ(G->Selection().Bottom, 2);
  EXPECT_EQ(G->ClipTopLeft().X, 0);
  EXPECT_EQ(G->ClipTopLeft().Y, 0);
}

TEST_F(Clipboard, PasteTextFillsGrowsAndCounts)
{
  struct TCase {
    const char* Name;
    int32_t Cols, Rows;
    bool ColGrow, RowGrow;
    TCellRows Expected;
  };
  const TCase Cases[] = {
      {"fits", 3, 3, true, true, {{"", "", ""}, {"", "1", "2"}, {"", "3", "4"}}},
      {"grows", 2, 2, true, true, {{"", "", ""}, {"", "1", "2"}, {"", "3", "4"}}},
      // Without growth nothing lands one past the last column or row.
      {"no growth", 2, 2, false, false, {{"", ""}, {"", "1"}}},
  };
  for (const TCase& C : Cases) {
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetFixedCols(0);
    G->SetFixedRows(0);
    G->SetColCount(C.Cols);
    G->SetRowCount(C.Rows);
    G->SetOptions(G->Options() | EditingOption);
    G->Navigation()->SetAllowClipboardColGrow(C.ColGrow);
    G->Navigation()->SetAllowClipboardRowGrow(C.RowGrow);
    int32_t Cols = 0, Rows = 0;
    const int32_t N = G->PasteText(1, 1, QStringLiteral("1\t2\r\n3\t4"), Cols, Rows);
    EXPECT_EQ(N, 4) << C.Name;
    EXPECT_EQ(Cols, 2) << C.Name;
    EXPECT_EQ(Rows, 1) << C.Name;
    EXPECT_EQ(RowsOf(*G), C.Expected) << C.Name;
  }
}

// Lines pasted down to a floating footer's row make room above it instead
// of writing into the row the footer calculates.
TEST_F(Clipboard, PastedLinesGrowTheGridAboveAFloatingFooter)
{
  struct TCase {
    const char* Name;
    void (*Paste)(TZurEvoderOzod&);
  };
  const TCase Cases[] = {
      {"paste", [](TZurEvoderOzod& G) { G.PasteSelectionFromClipboard(); }},
      {"selection as text", [](TZurEvoderOzod& G) { G.SetSelectionAsText(QStringLiteral("1\r\n2\r\n3")); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"h"}, {"a"}, {"b"}, {""}});
    G->SetOptions(G->Options() | EditingOption);
    G->FloatingFooter()->SetVisible(true);
    G->SetSelection(TGridRect{0, 1, 0, 1});
    SetClipboardAsText(QStringLiteral("1\r\n2\r\n3"));
    C.Paste(*G);
    EXPECT_EQ(G->RowCount(), 5);
    EXPECT_EQ(RowsOf(*G, 1), (TCellRows{{"1"}, {"2"}, {"3"}, {""}}));
  }
}

TEST_F(Clipboard, PasteSizeMeasuresTheBlock)
{
  struct TCase {
    const char* Text;
    int32_t X, Y;
  };
  const TCase Cases[] = {
      {"a", 1, 0}, {"a\tb\tc", 3, 0}, {"a\tb\r\nc\r\n", 2, 1}, {"a\r\nb\tc\td", 3, 1}, {"", 0, 0},
  };
  for (const TCase& C : Cases) {
    const TPoint P = TZurEvoderOzod::PasteSize(QString::fromUtf8(C.Text));
    EXPECT_EQ(P.X, C.X) << C.Text;
    EXPECT_EQ(P.Y, C.Y) << C.Text;
  }
}

TEST_F(Clipboard, PasteAsksEachCellAndRespectsEditing)
{
  auto G = GridOfRows({{"x", "y", "z"}});
  int32_t Cols = 0, Rows = 0;
  // A grid without editing takes no text.
  EXPECT_EQ(G->PasteText(0, 0, QStringLiteral("1\t2"), Cols, Rows), 0);
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"x", "y", "z"}}));

  G->SetOptions(G->Options() | EditingOption);
  std::vector<std::string> After;
  G->OnClipboardBeforePasteCell = [](TObject*, int32_t ACol, int32_t, String& Value, bool& Allow) {
    Allow = ACol != 1;
    Value = Value + QStringLiteral("!");
  };
  G->OnClipboardAfterPasteCell = [&](TObject*, int32_t ACol, int32_t, const String& Value) {
    After.push_back(std::to_string(ACol) + Value.toStdString());
  };
  EXPECT_EQ(G->PasteText(0, 0, QStringLiteral("1\t2\t3"), Cols, Rows), 3);
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"1!", "y", "3!"}}));
  EXPECT_EQ(After, (std::vector<std::string>{"01!", "23!"}));
}

TEST_F(Clipboard, SmartPasteRepeatsARowOverABlock)
{
  // One row over a block of three rows fills each of them, whether or not
  // it ends in a line break as a spreadsheet's does.
  for (const char* Clip : {"1\t2\r\n", "1\t2"}) {
    SCOPED_TRACE(Clip);
    auto G = GridOfRows({{"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}});
    G->SetOptions(G->Options() | EditingOption);
    G->Navigation()->SetAllowSmartClipboard(true);
    SetClipboardAsText(QString::fromLatin1(Clip));
    G->SetSelection(TGridRect{0, 0, 1, 2});
    G->PasteSelectionFromClipboard();
    EXPECT_EQ(RowsOf(*G), (TCellRows{{"1", "2", ""}, {"1", "2", ""}, {"1", "2", ""}, {"", "", ""}}));
    EXPECT_EQ(G->Selection(), (TGridRect{0, 0, 1, 2}));
  }

  // A column of the grid's own cells across a block of two columns.
  auto From = GridOfRows({{"a", "x"}, {"b", "x"}});
  From->Navigation()->SetAllowFmtClipboard(true);
  From->SetSelection(TGridRect{0, 0, 0, 1});
  From->CopySelectionToClipboard();
  auto Into = GridOfRows({{"", "", ""}, {"", "", ""}});
  Into->SetOptions(Into->Options() | EditingOption);
  Into->Navigation()->SetAllowFmtClipboard(true);
  Into->Navigation()->SetAllowSmartClipboard(true);
  Into->SetSelection(TGridRect{0, 0, 1, 1});
  Into->PasteSelectionFromClipboard();
  EXPECT_EQ(RowsOf(*Into), (TCellRows{{"a", "a", ""}, {"b", "b", ""}}));
}

TEST_F(Clipboard, EncodedWideFieldsAskTheWideEventsDecoded)
{
  auto G = GridOfRows({{"x", "y", "z"}});
  G->SetOptions(G->Options() | EditingOption);
  std::vector<std::string> Log;
  G->OnClipboardBeforePasteCell = [&](TObject*, int32_t ACol, int32_t, String& Value, bool&) {
    Log.push_back("plain " + std::to_string(ACol) + " " + Value.toStdString());
  };
  G->OnClipboardBeforePasteWideCell = [&](TObject*, int32_t ACol, int32_t, String& Value, bool& Allow) {
    Log.push_back("wide " + std::to_string(ACol) + " " + Value.toStdString());
    Allow = ACol != 2;
    Value += QStringLiteral("\u00e9");
  };
  G->OnClipboardAfterPasteWideCell = [&](TObject*, int32_t ACol, int32_t, const String& Value) {
    Log.push_back("wide done " + std::to_string(ACol) + " " + Value.toStdString());
  };
  const String Omega = QStringLiteral("\u03a9m");
  int32_t Cols = 0, Rows = 0;
  EXPECT_EQ(G->PasteText(0, 0, EncodeWideStr(Omega) + QStringLiteral("\tb\t") + EncodeWideStr(QStringLiteral("c")),
                         Cols, Rows),
            3);
  EXPECT_EQ(Log, (std::vector<std::string>{"wide 0 \u03a9m", "wide done 0 \u03a9m\u00e9", "plain 1 b", "wide 2 c"}));
  // The handler's text is stored in the encoded form again.
  EXPECT_EQ(G->Cells(0, 0), EncodeWideStr(QStringLiteral("\u03a9m\u00e9")));
  EXPECT_EQ(G->Cells(1, 0).toStdString(), "b");
  EXPECT_EQ(G->Cells(2, 0).toStdString(), "z");
}

TEST_F(Clipboard, PasteInsertsRowsAndChecksBoxes)
{
  auto G = GridOfRows({{"a"}, {"b"}});
  G->SetOptions(G->Options() | EditingOption);
  G->Navigation()->SetClipboardPasteAction(paInsert);
  int32_t Cols = 0, Rows = 0;
  G->PasteText(0, 1, QStringLiteral("x\r\ny\r\nz"), Cols, Rows);
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"a"}, {"x"}, {"y"}, {"z"}, {"b"}}));

  auto Checks = GridOfRows({{"", ""}});
  Checks->SetOptions(Checks->Options() | EditingOption);
  Checks->AddCheckBox(0, 0, false, false);
  Checks->AddCheckBox(1, 0, true, false);
  Checks->PasteText(0, 0, QStringLiteral("Y\tN"), Cols, Rows);
  bool State = false;
  ASSERT_TRUE(Checks->GetCheckBoxState(0, 0, State));
  EXPECT_TRUE(State);
  ASSERT_TRUE(Checks->GetCheckBoxState(1, 0, State));
  EXPECT_FALSE(State);
}

TEST_F(Clipboard, PasteUndoesAsOneStep)
{
  auto G = GridOfRows({{"a", "b"}});
  G->SetOptions(G->Options() | EditingOption);
  TRurGridUndoRedo History(nullptr);
  G->SetUndoRedo(&History);
  int32_t Cols = 0, Rows = 0;
  G->PasteText(0, 0, QStringLiteral("1\t2"), Cols, Rows);
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"1", "2"}}));
  History.Undo();
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"a", "b"}}));
  G->SetUndoRedo(nullptr);
}

TEST_F(Clipboard, GridStreamCopiesFromOneGridToAnother)
{
  // A part of the grid: a stream of the whole grid would replace the
  // target's cells from (0, 0).
  auto From = GridOfRows({{"a", "b", "x"}, {"c", "d", "x"}});
  From->Navigation()->SetAllowFmtClipboard(true);
  From->SetColors(1, 0, clRed);
  From->SetSelection(TGridRect{0, 0, 1, 1});
  From->CopySelectionToClipboard();

  auto Into = GridOfRows({{"", ""}, {"", ""}});
  Into->Navigation()->SetAllowFmtClipboard(true);
  Into->SetSelection(TGridRect{1, 1, 1, 1});
  Into->PasteSelectionFromClipboard();
  EXPECT_EQ(RowsOf(*Into), (TCellRows{{"", "", ""}, {"", "a", "b"}, {"", "c", "d"}}));
  EXPECT_EQ(Into->Colors(2, 1), clRed);

  // A damaged stream is refused with the grid unchanged.
  QByteArray Bad = ClipboardFormatData(QStringLiteral("TZurEvoderOzod Cells"));
  AddClipboardFormatData(QStringLiteral("TZurEvoderOzod Cells"), Bad.left(12));
  auto Untouched = GridOfRows({{"q"}});
  Untouched->Navigation()->SetAllowFmtClipboard(true);
  int32_t Cols = 0, Rows = 0;
  EXPECT_ANY_THROW(Untouched->PasteFunc(0, 0, Cols, Rows));
  EXPECT_EQ(RowsOf(*Untouched), (TCellRows{{"q"}}));
}

// Records what the paste reports as the copy's source.
class TSourceGrid : public TZurEvoderOzod {
public:
  using TZurEvoderOzod::TZurEvoderOzod;
  void PasteNotify(const TPoint& FromTopLeft, const TRect& ToRect, TClipOperation LastOp) override
  {
    From = FromTopLeft;
    TZurEvoderOzod::PasteNotify(FromTopLeft, ToRect, LastOp);
  }
  TPoint From{-2, -2};
};

TEST_F(Clipboard, StreamPasteKnowsItsOwnCopy)
{
  TSourceGrid G(nullptr);
  G.SetColCount(6);
  G.SetRowCount(6);
  G.Navigation()->SetAllowFmtClipboard(true);
  G.SetCells(2, 3, QStringLiteral("s"));
  G.SetSelection(TGridRect{2, 3, 4, 5});
  G.CopySelectionToClipboard();
  EXPECT_EQ(G.ClipTopLeft().X, 2);
  EXPECT_EQ(G.ClipTopLeft().Y, 3);
  int32_t Cols = 0, Rows = 0;
  EXPECT_EQ(G.PasteFunc(1, 1, Cols, Rows), 9);
  EXPECT_EQ(G.From.X, 2);
  EXPECT_EQ(G.From.Y, 3);
  EXPECT_EQ(G.Cells(1, 1).toStdString(), "s");

  TSourceGrid Other(nullptr);
  Other.Navigation()->SetAllowFmtClipboard(true);
  Other.PasteFunc(1, 1, Cols, Rows);
  EXPECT_EQ(Other.From.X, -1);
  EXPECT_EQ(Other.From.Y, -1);
}

TEST_F(Clipboard, SmartPasteFillsAndContinuesSeries)
{
  struct TCase {
    const char* Name;
    const char* Clip;
    TGridRect Sel;
    TCellRows Expected;
  };
  const TCase Cases[] = {
      {"fill", "5", {0, 0, 3, 0}, {{"5", "5", "5", "5"}, {"", "", "", ""}}},
      {"integers", "1\r\n3\r\n", {0, 0, 0, 5}, {{"1"}, {"3"}, {"5"}, {"7"}, {"9"}, {"11"}}},
      {"decimals", "1.5\t2", {0, 0, 3, 0}, {{"1.50", "2.00", "2.50", "3.00"}}},
      {"repeat", "a\tb", {0, 0, 4, 0}, {{"a", "b", "a", "b", "a"}}},
      // A decimal separator makes it a number series; a text that is no
      // number ends it before it begins, and nothing repeats.
      {"a decimal and a text", "1.5\tabc", {0, 0, 3, 0}, {{"1.5", "abc", "", ""}}},
      {"days",
       "30/12/2023\r\n31/12/2023\r\n",
       {0, 0, 0, 3},
       {{"30/12/2023"}, {"31/12/2023"}, {"01/01/2024"}, {"02/01/2024"}}},
      {"months past the year's end",
       "15/10/2023\t15/11/2023",
       {0, 0, 3, 0},
       {{"15/10/2023", "15/11/2023", "15/12/2023", "15/01/2024"}}},
      // Two years apart (731 days, a leap day between) goes on by years.
      {"years", "15/06/2022\r\n15/06/2024\r\n", {0, 0, 0, 2}, {{"15/06/2022"}, {"15/06/2024"}, {"15/06/2026"}}},
      // A month without the day ends the series: what came before stays.
      {"a missing day ends the series",
       "31/03/2024\t31/05/2024",
       {0, 0, 4, 0},
       {{"31/03/2024", "31/05/2024", "31/07/2024", "", ""}}},
      {"times", "10:00\r\n10:45\r\n", {0, 0, 0, 3}, {{"10:00:00"}, {"10:45:00"}, {"11:30:00"}, {"12:15:00"}}},
  };
  for (const TCase& C : Cases) {
    TCellRows Empty;
    for (int32_t R = 0; R <= std::max<int32_t>(1, C.Sel.Bottom); ++R)
      Empty.push_back(std::vector<std::string>(static_cast<size_t>(std::max<int32_t>(4, C.Sel.Right + 1))));
    auto G = GridOfRows(Empty);
    G->SetOptions(G->Options() | EditingOption);
    G->Navigation()->SetAllowSmartClipboard(true);
    SetClipboardAsText(QString::fromUtf8(C.Clip));
    G->SetSelection(C.Sel);
    G->PasteSelectionFromClipboard();
    for (size_t R = 0; R < C.Expected.size(); ++R)
      for (size_t Col = 0; Col < C.Expected[R].size(); ++Col) {
        EXPECT_EQ(G->Cells(static_cast<int32_t>(Col), static_cast<int32_t>(R)).toStdString(), C.Expected[R][Col])
            << C.Name << " " << Col << "," << R;
      }
  }
}

} // namespace

namespace {

TEST_F(Clipboard, SelectionAsTextReadsBackWhatItGives)
{
  auto G = GridOfRows({{"a", "b"}, {"c", "d"}});
  G->SetCells(1, 1, QStringLiteral("x\r\ny"));
  G->SetSelection(TGridRect{0, 0, 1, 1});
  const String Text = G->SelectionAsText();
  EXPECT_EQ(Text.toStdString(), "a\tb\r\nc\t\"x\n\ny\"\r\n");

  // Written at (1, 1) of a 2 x 2 grid, the block grows the grid by one
  // column and one row instead of writing past its end.
  auto Into = GridOfRows({{"", ""}, {"", ""}});
  Into->SetSelection(TGridRect{1, 1, 1, 1});
  Into->SetSelectionAsText(QStringLiteral("1\t2\r\n3\t4"));
  EXPECT_EQ(RowsOf(*Into), (TCellRows{{"", "", ""}, {"", "1", "2"}, {"", "3", "4"}}));

  // A field in the grid's encoded wide form is stored as the codec writes
  // it: each character pair as one 16-bit character, a lone last one gone.
  String Wide = QStringLiteral("|\\");
  Wide += QChar(0x0100);
  Wide += QStringLiteral("AB");
  Into->SetSelection(TGridRect{0, 0, 0, 0});
  Into->SetSelectionAsText(Wide + QStringLiteral("\tplain"));
  String Normal = QStringLiteral("|\\");
  Normal += QChar(0);
  Normal += u'A';
  EXPECT_EQ(Into->Cells(0, 0), Normal);
  EXPECT_EQ(Into->Cells(1, 0), QStringLiteral("plain"));
}

} // namespace

namespace {

TEST_F(Clipboard, HtmlCopyKeepsTheFormatHeaderOutOfTheText)
{
  auto G = GridOfRows({{"a", "b"}});
  G->CopyToClipBoardAsHTML();
  const std::string Html = ClipboardHTML().toStdString();
  EXPECT_NE(Html.find("<table"), std::string::npos);
  EXPECT_NE(Html.find(">b<"), std::string::npos);
  EXPECT_EQ(Text().find("Version:"), std::string::npos);
  EXPECT_EQ(Text(), Html);
}

} // namespace

namespace {

class TNotedPasteGrid : public TZurEvoderOzod {
public:
  TNotedPasteGrid() : TZurEvoderOzod(nullptr) {}
  void ExportNotification(TGridExportState State, int32_t ARow) override { Seen.emplace_back(State, ARow); }
  std::vector<std::pair<TGridExportState, int32_t>> Seen;
};

// Each pasted row is announced as a new row while the whole clipboard is
// pasted from the save start, and as a selected row when it goes over the
// selection.
TEST_F(Clipboard, PastedRowsAreAnnouncedAsTheirPasteSays)
{
  struct TCase {
    const char* Name;
    void (TZurEvoderOzod::*Paste)();
    TGridExportState RowState;
  };
  const TCase Cases[] = {
      {"whole clipboard", &TZurEvoderOzod::PasteFromClipboard, esExportNewRow},
      {"over the selection", &TZurEvoderOzod::PasteSelectionFromClipboard, esExportSelRow},
  };
  for (const TCase& C : Cases) {
    TNotedPasteGrid G;
    G.SetFixedCols(0);
    G.SetFixedRows(0);
    G.SetColCount(3);
    G.SetRowCount(3);
    G.SetOptions(G.Options() | EditingOption);
    G.SetSelection(TGridRect{0, 0, 0, 0});
    SetClipboardAsText(QStringLiteral("1\t2\r\n3\t4"));
    (G.*C.Paste)();
    const std::vector<std::pair<TGridExportState, int32_t>> Rows{{C.RowState, 0}, {C.RowState, 1}};
    std::vector<std::pair<TGridExportState, int32_t>> SeenRows;
    for (const auto& S : G.Seen)
      if (S.first == esExportNewRow || S.first == esExportSelRow)
        SeenRows.push_back(S);
    EXPECT_EQ(SeenRows, Rows) << C.Name;
    EXPECT_EQ(G.Cells(1, 1), QStringLiteral("4")) << C.Name;
  }
}

// The copied text is built in two passes, each announcing the rows: the
// first as selected rows, or as new rows when the rectangle reaches from
// the fixed rows to the footers, the second as new rows. One row is not
// announced at all.
// A grid that counts the row removals made through its RemoveRows.
class TRemovalCountingGrid : public TZurEvoderOzod {
public:
  TRemovalCountingGrid() : TZurEvoderOzod(nullptr) {}
  void RemoveRows(int32_t RowIndex, int32_t RCount) override
  {
    ++RemoveRowsCalls;
    TZurEvoderOzod::RemoveRows(RowIndex, RCount);
  }
  int32_t RemoveRowsCalls = 0;
};

// A cut that removes its rows: rows picked one by one go as one list, the
// row selection cleared; a selected block goes through RemoveRows.
TEST_F(Clipboard, CutRemovesTheRowsItCut)
{
  struct TCase {
    const char* Name;
    bool Disjunct;
    int32_t RemoveRowsCalls;
    TCellRows Left;
  };
  const TCase Cases[] = {
      {"rows picked one by one", true, 0, {{"h"}, {"b"}, {"d"}}},
      {"a block of rows", false, 1, {{"h"}, {"c"}, {"d"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TRemovalCountingGrid G;
    G.SetColCount(1);
    G.SetRowCount(5);
    G.SetFixedCols(0);
    G.SetFixedRows(1);
    const char* const Texts[] = {"h", "a", "b", "c", "d"};
    for (int32_t R = 0; R < 5; ++R)
      G.SetCells(0, R, QString::fromLatin1(Texts[R]));
    G.SetOptions(G.Options() | EditingOption | RowSelectOption);
    G.Navigation()->SetClipboardCutAction(caRemove);
    if (C.Disjunct) {
      G.MouseActions()->SetDisjunctRowSelect(true);
      G.SetRowSelect(1, true);
      G.SetRowSelect(3, true);
    } else {
      G.SetSelection(TGridRect{0, 1, 0, 2});
    }
    G.CutSelectionToClipboard();
    EXPECT_EQ(G.RemoveRowsCalls, C.RemoveRowsCalls);
    EXPECT_EQ(RowsOf(G), C.Left);
    if (C.Disjunct) {
      EXPECT_EQ(Text(), "a\r\nc\r\n");
      EXPECT_EQ(G.RowSelectCount(), 0);
    }
  }
}

// What a smart paste tells: a repeated block once, from the selection's
// top-left over the cells it repeated into; a series ends the paste with
// the cells changed, without the paste-done event.
class TToldPasteGrid : public TZurEvoderOzod {
public:
  TToldPasteGrid() : TZurEvoderOzod(nullptr) {}
  void PasteNotify(const TPoint& FromTopLeft, const TRect& ToRect, TClipOperation LastOp) override
  {
    Notes.push_back({FromTopLeft.X, FromTopLeft.Y, ToRect.Left, ToRect.Top, ToRect.Right, ToRect.Bottom});
    (void)LastOp;
    TZurEvoderOzod::PasteNotify(FromTopLeft, ToRect, LastOp);
  }
  void ExportNotification(TGridExportState State, int32_t ARow) override
  {
    if (State == esExportStart || State == esExportDone)
      Ends.push_back(State);
    (void)ARow;
  }
  std::vector<std::vector<int32_t>> Notes; // from X, Y; to Left, Top, Right, Bottom
  std::vector<TGridExportState> Ends;
};

TEST_F(Clipboard, SmartPasteTellsWhatItPasted)
{
  struct TCase {
    const char* Name;
    const char* Clip;
    std::vector<int32_t> Repeated; // the repetition's PasteNotify; empty: none
    bool PasteDone;
  };
  const TCase Cases[] = {
      {"a repeated block", "a\r\nb\r\n", {1, 1, 1, 3, 1, 6}, true},
      {"an integer series", "1\r\n3\r\n", {}, false},
      {"a date series", "30/12/2023\r\n31/12/2023\r\n", {}, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TToldPasteGrid G;
    G.SetColCount(3);
    G.SetRowCount(8);
    G.SetOptions(G.Options() | EditingOption);
    G.Navigation()->SetAllowSmartClipboard(true);
    int32_t PasteDone = 0, CellsChanged = 0;
    G.OnClipboardPasteDone = [&](TObject*, const TGridRect&) { ++PasteDone; };
    G.OnCellsChanged = [&](TObject*, const TRect&) { ++CellsChanged; };
    SetClipboardAsText(QString::fromLatin1(C.Clip));
    G.SetSelection(TGridRect{1, 1, 1, 6});
    G.PasteSelectionFromClipboard();
    ASSERT_GE(G.Notes.size(), 1U) << "the text paste's own";
    EXPECT_EQ(G.Notes.size(), C.Repeated.empty() ? 1U : 2U);
    if (!C.Repeated.empty()) {
      EXPECT_EQ(G.Notes.back(), C.Repeated);
      EXPECT_EQ(S(G.Cells(1, 5)), "a");
      EXPECT_EQ(S(G.Cells(1, 6)), "b");
    }
    EXPECT_EQ(PasteDone, C.PasteDone ? 1 : 0);
    EXPECT_GE(CellsChanged, 1);
    EXPECT_EQ(G.Ends, (std::vector<TGridExportState>{esExportStart, esExportDone}));
  }
}

// The grid grows for pasted fields beyond its last column, but not for the
// empty field after a line's last tab.
TEST_F(Clipboard, PasteGrowsForFieldsNotForATrailingTab)
{
  struct TCase {
    const char* Name;
    const char* Text;
    int32_t Cols;
    TCellRows Cells;
  };
  const TCase Cases[] = {
      {"a trailing tab", "x\t", 2, {{"", "x"}}},
      {"a trailing tab before the next line", "x\t\r\ny", 2, {{"", "x"}, {"", "y"}}},
      {"a field past the edge", "x\ty", 3, {{"", "x", "y"}}},
      {"an empty field between", "x\t\ty", 4, {{"", "x", "", "y"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetFixedCols(0);
    G->SetFixedRows(0);
    G->SetColCount(2);
    G->SetRowCount(1);
    G->SetOptions(G->Options() | EditingOption);
    int32_t Cols = 0, Rows = 0;
    G->PasteText(1, 0, QString::fromLatin1(C.Text), Cols, Rows);
    EXPECT_EQ(G->ColCount(), C.Cols);
    EXPECT_EQ(RowsOf(*G), C.Cells);
  }
}

// PasteAll is the grid's: set by a paste of the whole clipboard and kept
// until a paste over the selection, so rows pasted meanwhile are new rows.
TEST_F(Clipboard, PasteAllStaysUntilASelectionPaste)
{
  TNotedPasteGrid G;
  G.SetColCount(2);
  G.SetRowCount(3);
  G.SetOptions(G.Options() | EditingOption);
  EXPECT_FALSE(G.PasteAll());
  SetClipboardAsText(QStringLiteral("1"));
  G.PasteFromClipboard();
  EXPECT_TRUE(G.PasteAll());
  G.Seen.clear();
  int32_t Cols = 0, Rows = 0;
  G.PasteText(1, 1, QStringLiteral("2"), Cols, Rows);
  EXPECT_EQ(G.Seen, (std::vector<std::pair<TGridExportState, int32_t>>{{esExportNewRow, 1}}));
  G.SetSelection(TGridRect{1, 1, 1, 1});
  G.PasteSelectionFromClipboard();
  EXPECT_FALSE(G.PasteAll());
}

// With persistent row selection a row's mark stays with its stored row:
// a copy or cut of rows picked one by one takes the shown rows whose
// stored rows are marked, also with a hidden row above them.
TEST_F(Clipboard, PickedRowsAreFoundByTheirStoredRow)
{
  struct TCase {
    const char* Name;
    bool Cut;
  };
  for (const TCase C : {TCase{"copy", false}, TCase{"cut", true}}) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"r0"}, {"r1"}, {"r2"}, {"r3"}, {"r4"}});
    G->SetOptions(G->Options() | EditingOption);
    G->MouseActions()->SetDisjunctRowSelect(true);
    G->MouseActions()->SetRowSelectPersistent(true);
    G->HideRow(1);
    // Shown row 2 is stored row 3; its mark is kept there, as a click on
    // it sets it.
    G->SetRowSelect(G->RemapRowInv(2), true);
    if (C.Cut)
      G->CutSelectionToClipboard();
    else
      G->CopySelectionToClipboard();
    EXPECT_EQ(Text(), "r3\r\n");
    if (C.Cut) {
      G->UnHideRow(1);
      EXPECT_EQ(RowsOf(*G), (TCellRows{{"r0"}, {"r1"}, {"r2"}, {""}, {"r4"}}));
    }
  }
}

TEST_F(Clipboard, CopyAnnouncesItsRowsInBothPasses)
{
  using TSeen = std::vector<std::pair<TGridExportState, int32_t>>;
  struct TCase {
    const char* Name;
    TGridRect Rect;
    TSeen Seen;
  };
  const TCase Cases[] = {
      {"rows inside",
       {0, 1, 1, 2},
       {{esExportStart, -1},
        {esExportSelRow, 1},
        {esExportSelRow, 2},
        {esExportNewRow, 1},
        {esExportNewRow, 2},
        {esExportDone, -1}}},
      {"from the fixed row to the last",
       {0, 0, 1, 3},
       {{esExportStart, -1},
        {esExportNewRow, 0},
        {esExportNewRow, 1},
        {esExportNewRow, 2},
        {esExportNewRow, 3},
        {esExportNewRow, 0},
        {esExportNewRow, 1},
        {esExportNewRow, 2},
        {esExportNewRow, 3},
        {esExportDone, -1}}},
      {"one row", {0, 2, 1, 2}, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TNotedPasteGrid G;
    G.SetColCount(2);
    G.SetRowCount(4);
    G.SetFixedRows(1);
    G.SetCells(1, 2, QStringLiteral("x"));
    G.CopyFunc(C.Rect, false);
    EXPECT_EQ(G.Seen, C.Seen);
  }
}

} // namespace
