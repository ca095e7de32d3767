// Aligned ASCII export and fixed-width export and import.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "rtl/Exceptions.h"

#include "grid/core/tests/GridFileTestSupport.h"
#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Copies the list into a vector so that one EXPECT_EQ compares its length and order along with its
// values.
std::vector<int32_t> Ints(const TIntList& L)
{
  std::vector<int32_t> V;
  for (int32_t I = 0; I < L.Count(); ++I)
    V.push_back(L.GetInteger(I));
  return V;
}

class FixedText : public TGridFileTest {
protected:
  std::string ReadText(const char* Name) const { return Read(Name).toStdString(); }
};

// Each column is padded to its longest line plus one blank. In the first case "cc" makes column 0
// three wide and "bbb" makes column 1 four wide, so the first row is "a" with two blanks, then
// "bbb" with one. The last column is padded too, which leaves a blank before the CRLF.
TEST_F(FixedText, AsciiColumnsAreTheirLongestLinePlusOneSpace)
{
  struct TCase {
    const char* Name;
    TCellRows Rows;
    bool Multi;
    // Installs an alignment handler for column 1. Right-aligned text still keeps the separating
    // blank after it: "7" under "123" becomes two blanks, "7", one blank.
    bool RightSecond;
    const char* Text;
  };
  // In the continued case the second line starts under its own column, after three blanks for
  // column 0, and ends straight after "long2" without padding.
  const TCase Cases[] = {
      {"plain", {{"a", "bbb"}, {"cc", "d"}}, false, false, "a  bbb \r\ncc d   \r\n"},
      {"left by default", {{"7", "x"}, {"123", "y"}}, false, false, "7   x \r\n123 y \r\n"},
      {"right aligned second column", {{"x", "7"}, {"y", "123"}}, false, true, "x   7 \r\ny 123 \r\n"},
      {"a two-line cell cut", {{"a", "l1\r\nl2"}, {"cc", "d"}}, false, false, "a  l1 \r\ncc d  \r\n"},
      {"a two-line cell continued",
       {{"a", "l1\r\nlong2"}, {"cc", "d"}},
       true,
       false,
       "a  l1    \r\n   long2\r\ncc d     \r\n"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows(C.Rows);
    G->SetMultilinecells(C.Multi);
    if (C.RightSecond)
      G->OnGetAlignment = [](TObject*, int32_t, int32_t ACol, TAlignment& A, TVAlignment&) {
        if (ACol == 1)
          A = taRightJustify;
      };
    G->SaveToASCII(Path("a.txt"), false);
    EXPECT_EQ(ReadText("a.txt"), C.Text);
  }
}

// The grid's longest line of a column, over all its rows: lines end at CR
// (the LF after it is part of the break) with Multilinecells, else the text
// before the first CR is all that counts.
TEST_F(FixedText, TheLongestLineOfAColumn)
{
  struct TCase {
    const char* Name;
    TCellRows Rows;
    bool Multi;
    int32_t Expected;
  };
  // The LF of a break is not counted: "longer" after CR LF gives 6, not 7.
  const TCase Cases[] = {
      {"single lines", {{"ab"}, {"xyz"}}, false, 3},
      {"first line only", {{"ab\r\nlonger"}, {"x"}}, false, 2},
      {"every line", {{"ab\r\nlonger"}, {"x"}}, true, 6},
      {"a bare CR ends a line too", {{"abc\rdefgh"}}, true, 5},
      {"empty column", {{""}, {""}}, true, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows(C.Rows);
    G->SetMultilinecells(C.Multi);
    EXPECT_EQ(G->MaxCharsInCol(0), C.Expected);
  }
}

TEST_F(FixedText, AppendToAscii)
{
  auto G = GridOfRows({{"a", "b"}});
  G->SaveToASCII(Path("a.txt"), false);
  G->AppendToASCII(Path("a.txt"), false);
  EXPECT_EQ(ReadText("a.txt"), "a b \r\na b \r\n");
}

// The list passed to SaveToFixed holds column widths and is filled in by the call. An empty list
// gets longest text plus one: "abc" gives 4, "two lines" 10, "longer" 7.
TEST_F(FixedText, FixedWidthExport)
{
  auto G = GridOfRows({{"abc", "x", "longer"}, {"d", "two\r\nlines", ""}});
  {
    SCOPED_TRACE("widths chosen by the export");
    TIntList Positions(0, 0);
    G->SaveToFixed(Path("f.txt"), &Positions);
    // The two-line cell counts as one line joined by a space.
    EXPECT_EQ(Ints(Positions), (std::vector<int32_t>{4, 10, 7}));
    EXPECT_EQ(ReadText("f.txt"), "abc x         longer \r\nd   two lines        \r\n");
  }
  {
    SCOPED_TRACE("given widths cut");
    TIntList Positions(0, 0);
    // Only the first width is given, so the export keeps it and appends the other two. Width 2
    // cuts "abc" to "ab" and leaves no blank before the next column.
    Positions.Add(2);
    G->SaveToFixed(Path("f.txt"), &Positions);
    EXPECT_EQ(Ints(Positions), (std::vector<int32_t>{2, 10, 7}));
    EXPECT_EQ(ReadText("f.txt"), "abx         longer \r\nd two lines        \r\n");
  }
  TIntList Positions(0, 0);
  EXPECT_THROW(G->SaveToFixed(Tmp.path() + QStringLiteral("/no/such/dir/f.txt"), &Positions), ERurGridError);
}

// Here the list holds 1-based start positions, not widths as in the export. Each field runs up to
// the next position, so three positions make two fields: 1, 6, 11 takes characters 1 to 5 and 6 to
// 10.
TEST_F(FixedText, FixedWidthImport)
{
  Write("in.txt", "abcdefghij\r\n  x    y  \r\nthird line\r\n");
  struct TCase {
    const char* Name;
    std::vector<int32_t> Positions;
    bool Trim;
    // With -1 every line is read; 2 stops after the second line.
    int32_t MaxRows;
    TCellRows Cells;
  };
  // A last position beyond the line takes what is there: from 9 to 40, "abcdefghij" yields "ij".
  const TCase Cases[] = {
      {"two fields", {1, 6, 11}, true, -1, {{"abcde", "fghij"}, {"x", "y"}, {"third", "line"}}},
      {"positions sorted first", {11, 1, 6}, true, -1, {{"abcde", "fghij"}, {"x", "y"}, {"third", "line"}}},
      {"untrimmed", {1, 6, 11}, false, -1, {{"abcde", "fghij"}, {"  x  ", "  y  "}, {"third", " line"}}},
      {"two lines only", {1, 6, 11}, true, 2, {{"abcde", "fghij"}, {"x", "y"}}},
      {"positions past the line", {1, 9, 40}, true, -1, {{"abcdefgh", "ij"}, {"x    y", ""}, {"third li", "ne"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{""}});
    TIntList Positions(0, 0);
    for (const int32_t P : C.Positions)
      Positions.Add(P);
    G->LoadFromFixed(Path("in.txt"), &Positions, C.Trim, C.MaxRows);
    // LoadFromFixed sorts the caller's own list, so the list is compared with a sorted copy of the
    // input.
    std::vector<int32_t> Sorted = C.Positions;
    std::sort(Sorted.begin(), Sorted.end());
    EXPECT_EQ(Ints(Positions), Sorted);
    TCellRows Cells;
    // Running to RowCount makes a surplus or lacking row fail the comparison.
    for (int32_t R = 0; R < G->RowCount(); ++R)
      Cells.push_back({S(G->Cells(0, R)), S(G->Cells(1, R))});
    EXPECT_EQ(Cells, C.Cells);
  }
  auto G = GridOfRows({{""}});
  TIntList Positions(0, 0);
  EXPECT_THROW(G->LoadFromFixed(Path("missing.txt"), &Positions), ERurGridError);
}

} // namespace
