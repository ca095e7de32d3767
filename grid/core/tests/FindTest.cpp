#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridSettings.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"

#include "grid/core/tests/GridTestSupport.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Five real columns (column 0 fixed, column 3 hidden, so display columns
// 0..3 are real 0, 1, 2, 4) and six rows (row 0 fixed). Row 5's columns 1
// and 2 are merged, so "plum" lies under "fig". Every "apple" in any case:
//   display (1,1) "apple", (1,2) "Apple pie", (1,4) "crab apple",
//   (2,3) "APPLE", (3,2) "Apple and apple", (3,5) "apple";
// besides in markup (2,2), a fixed cell (0,1), a fixed row (1,0) and the
// hidden column (real 3, row 1).
class FindFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(5);
    G->SetRowCount(6);
    const char* Cells[6][5] = {
        {"", "Apple head", "H2", "H3", "H4"},
        {"apple fixed", "apple", "Banana", "hidden apple", "date"},
        {"", "Apple pie", "<b>ap</b>ple", "", "Apple and apple"},
        {"", "grape", "APPLE", "", ""},
        {"", "crab apple", "pear", "", "\xC3\x84pfel"},
        {"", "fig", "plum", "", "apple"},
    };
    for (int32_t R = 0; R < 6; ++R)
      for (int32_t C = 0; C < 5; ++C)
        G->SetCells(C, R, QString::fromUtf8(Cells[R][C]));
    G->MergeCells(1, 5, 2, 1);
    G->HideColumn(3);
  }
  // Every match, following FindNext from FindFirst.
  std::vector<TPoint> All(const String& Text, TFindParams P)
  {
    std::vector<TPoint> Out;
    for (TPoint At = G->FindFirst(Text, P); At.X >= 0 && Out.size() < 50; At = G->FindNext())
      Out.push_back(At);
    return Out;
  }
  std::unique_ptr<TZurEvoderOzod> G;
};

std::string Cells(const std::vector<TPoint>& Ps)
{
  std::string Out;
  for (const TPoint& P : Ps)
    Out += "(" + std::to_string(P.X) + "," + std::to_string(P.Y) + ")";
  return Out;
}

} // namespace

TEST_F(FindFixture, EachOptionChoosesTheCellsAndTheirOrder)
{
  struct TCase {
    const char* Name;
    const char* Text;
    TFindParams Options;
    const char* Found; // every match in order
  };
  const std::vector<TCase> Cases = {
      {"column by column, without case", "apple", 0, "(1,1)(1,2)(1,4)(2,3)(3,2)(3,5)"},
      {"row by row", "apple", FindBit(fnDirectionLeftRight), "(1,1)(1,2)(3,2)(2,3)(1,4)(3,5)"},
      {"backward from the end", "apple", FindBit(fnBackward), "(3,5)(3,2)(2,3)(1,4)(1,2)(1,1)"},
      {"backward row by row", "apple", FindBit(fnBackward) | FindBit(fnDirectionLeftRight),
       "(3,5)(1,4)(2,3)(3,2)(1,2)(1,1)"},
      {"case counts", "apple", FindBit(fnMatchCase), "(1,1)(1,4)(3,2)(3,5)"},
      {"the whole text", "apple", FindBit(fnMatchFull), "(1,1)(2,3)(3,5)"},
      {"at the start", "apple", FindBit(fnMatchStart), "(1,1)(1,2)(2,3)(3,2)(3,5)"},
      {"markup stripped", "apple", FindBit(fnIgnoreHTMLTags), "(1,1)(1,2)(1,4)(2,2)(2,3)(3,2)(3,5)"},
      {"fixed cells too", "apple", FindBit(fnIncludeFixed), "(0,1)(1,0)(1,1)(1,2)(1,4)(2,3)(3,2)(3,5)"},
      {"hidden columns by their real index", "apple", FindBit(fnIncludeHiddenColumns),
       "(1,1)(1,2)(1,4)(2,3)(3,1)(4,2)(4,5)"},
      {"accents removed", "apfel", FindBit(fnIgnoreAccents), "(3,4)"},
      {"accents count otherwise", "apfel", 0, ""},
      {"a wildcard condition", "gr*", FindBit(fnMatchRegular), "(1,3)"},
      {"under a merged cell its base text counts", "plum", 0, ""},
      {"an empty text finds empty cells", "", 0, "(3,3)"},
      {"so do two quotes", "\"\"", 0, "(3,3)"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Cells(All(QString::fromUtf8(C.Text), C.Options)), C.Found);
  }
}

TEST_F(FindFixture, RestrictionsToARowAColumnOrTheSelection)
{
  struct TCase {
    const char* Name;
    TFindParams Options;
    int32_t Col, Row; // the cursor
    const char* Found;
  };
  G->SetFindCol(2);
  G->SetFindRow(2);
  const std::vector<TCase> Cases = {
      {"the cursor row", FindBit(fnFindInCurrentRow), 1, 4, "(1,4)"},
      {"the cursor column", FindBit(fnFindInCurrentCol), 3, 1, "(3,2)(3,5)"},
      {"the cursor column row by row", FindBit(fnFindInCurrentCol) | FindBit(fnDirectionLeftRight), 3, 1, "(3,2)(3,5)"},
      {"the preset column", FindBit(fnFindInPresetCol), 1, 1, "(2,3)"},
      {"the preset row", FindBit(fnFindInPresetRow), 1, 1, "(1,2)(3,2)"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->FocusCell(C.Col, C.Row);
    EXPECT_EQ(Cells(All(QStringLiteral("apple"), C.Options)), C.Found);
  }
  G->SetSelection(TGridRect{2, 1, 3, 3});
  EXPECT_EQ(Cells(All(QStringLiteral("apple"), FindBit(fnSelectedCells))), "(2,3)(3,2)");
  // From a cell outside the chosen row or column the walk goes on in that
  // row or column, after the start cell's place along it.
  G->FocusCell(1, 1);
  EXPECT_EQ(Cells({G->Find(TPoint{3, 2}, QStringLiteral("apple"), FindBit(fnFindInCurrentCol))}), "(1,4)");
  G->FocusCell(3, 1);
  EXPECT_EQ(Cells({G->Find(TPoint{1, 2}, QStringLiteral("apple"), FindBit(fnFindInCurrentCol))}), "(3,5)");
  EXPECT_EQ(Cells({G->Find(TPoint{1, 4}, QStringLiteral("apple"),
                           FindBit(fnFindInPresetRow) | FindBit(fnDirectionLeftRight))}),
            "(3,2)");
}

TEST_F(FindFixture, TheStartCellIsNeverExaminedAndTheWalkNeverWraps)
{
  EXPECT_EQ(Cells({G->Find(TPoint{1, 1}, QStringLiteral("apple"), 0)}), "(1,2)");
  EXPECT_EQ(Cells({G->Find(TPoint{-1, -1}, QStringLiteral("apple"), 0)}), "(1,1)");
  EXPECT_EQ(Cells({G->Find(TPoint{3, 5}, QStringLiteral("apple"), 0)}), "(-1,-1)");
  EXPECT_EQ(Cells({G->Find(TPoint{1, 1}, QStringLiteral("apple"), FindBit(fnBackward))}), "(-1,-1)");
  // The end of a line goes on at the next one.
  EXPECT_EQ(Cells({G->Find(TPoint{3, 1}, QStringLiteral("apple"), FindBit(fnDirectionLeftRight))}), "(1,2)");
  // A start beyond the end of its line and of the last line (rows taken
  // away since) begins the range again.
  EXPECT_EQ(Cells({G->Find(TPoint{3, 9}, QStringLiteral("apple"), 0)}), "(1,1)");
  EXPECT_EQ(Cells({G->Find(TPoint{9, 5}, QStringLiteral("apple"), FindBit(fnDirectionLeftRight))}), "(1,1)");
  // A find that fails leaves the last cell found.
  G->FindFirst(QStringLiteral("grape"), 0);
  G->Find(TPoint{-1, -1}, QStringLiteral("nothing"), 0);
  EXPECT_EQ(Cells({G->SearchCell()}), "(1,3)");
}

TEST_F(FindFixture, IgnoredColumnsAreLeftOutOfTheRowByRowWalkOnly)
{
  G->IgnoreColumns()->Add(1);
  EXPECT_EQ(Cells({G->FindFirst(QStringLiteral("apple"), FindBit(fnDirectionLeftRight))}), "(3,2)");
  EXPECT_EQ(Cells({G->FindFirst(QStringLiteral("apple"), 0)}), "(1,1)");
}

TEST_F(FindFixture, FindAllCountsAndAutoGotoMovesTheCursor)
{
  int32_t N = 0;
  EXPECT_EQ(Cells({G->FindAll(QStringLiteral("apple"), 0, N)}), "(1,1)");
  EXPECT_EQ(N, 6);
  EXPECT_EQ(Cells({G->SearchCell()}), "(-1,-1)");
  G->FindAll(QStringLiteral("nothing"), 0, N);
  EXPECT_EQ(N, 0);

  G->FocusCell(1, 1);
  G->FindAll(QStringLiteral("grape"), FindBit(fnAutoGoto), N);
  EXPECT_EQ(N, 1);
  EXPECT_EQ(G->Col(), 1);
  EXPECT_EQ(G->Row(), 3);
  G->FindFirst(QStringLiteral("pear"), FindBit(fnAutoGoto));
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->Row(), 4);

  // Hidden rows: counted with the option, by their real index.
  G->HideRow(1);
  G->FindAll(QStringLiteral("apple"), 0, N);
  EXPECT_EQ(N, 5);
  G->FindAll(QStringLiteral("apple"), FindBit(fnIncludeHiddenRows), N);
  EXPECT_EQ(N, 6);
}

TEST_F(FindFixture, ReplaceChoosesCellsByCaseAndReplacesEveryCaseInThem)
{
  {
    FindFixture::SetUp();
    EXPECT_EQ(G->Replace(QStringLiteral("apple"), QStringLiteral("pear"), FindBit(fnMatchCase)), 4);
    EXPECT_EQ(S(G->Cells(1, 1)), "pear");
    EXPECT_EQ(S(G->Cells(1, 2)), "Apple pie");
    EXPECT_EQ(S(G->Cells(1, 4)), "crab pear");
    // A cell chosen by its exact-case "apple" loses every "apple" it holds.
    EXPECT_EQ(S(G->Cells(4, 2)), "pear and pear");
    EXPECT_EQ(S(G->Cells(2, 3)), "APPLE");
  }
  {
    FindFixture::SetUp();
    EXPECT_EQ(G->Replace(QStringLiteral("apple"), QStringLiteral("pear"), 0), 6);
    EXPECT_EQ(S(G->Cells(1, 2)), "pear pie");
    EXPECT_EQ(S(G->Cells(4, 2)), "pear and pear");
    EXPECT_EQ(S(G->Cells(2, 3)), "pear");
    // Markup hides the text from the replacement: found, not changed, not
    // counted.
    EXPECT_EQ(G->Replace(QStringLiteral("apple"), QStringLiteral("pear"), FindBit(fnIgnoreHTMLTags)), 0);
    EXPECT_EQ(S(G->Cells(2, 2)), "<b>ap</b>ple");
  }
}

TEST_F(FindFixture, SeveralConditionsFindRowsInTurn)
{
  EXPECT_EQ(G->FindMulti({QStringLiteral("apple")}, {1}, {stStartsWith}, {false}, false, false), 1);
  EXPECT_EQ(G->FindMultiNext(), 2);
  EXPECT_EQ(G->FindMultiNext(), -1);
  // A blank in the text: the condition is quoted.
  EXPECT_EQ(G->FindMulti({QStringLiteral("apple pie")}, {1}, {stContains}, {false}, false, true), 2);
  EXPECT_EQ(G->Row(), 2);
  // Both conditions hold in one row only.
  EXPECT_EQ(G->FindMulti({QStringLiteral("crab"), QStringLiteral("pear")}, {1, 2}, {stStartsWith, stEqual},
                         {true, true}, false, false),
            4);
  EXPECT_EQ(G->FindMulti({QStringLiteral("ap")}, {2}, {stNotContains}, {false}, true, false), 1);
  try {
    G->FindMulti({QStringLiteral("a"), QStringLiteral("b")}, {1}, {stEqual, stEqual}, {false, false}, false, false);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(S(E.Message()), "Array size of parameters not matching");
  }
}

TEST_F(FindFixture, FindWideComparesTheDecodedText)
{
  G->SetCells(2, 4, EncodeWideStr(QStringLiteral("Ωmega")));
  EXPECT_EQ(Cells({G->FindWide(TPoint{-1, -1}, QStringLiteral("ωMEGA"), 0)}), "(2,4)");
  EXPECT_EQ(Cells({G->FindWide(TPoint{-1, -1}, QStringLiteral("ωMEGA"), FindBit(fnMatchCase))}), "(-1,-1)");
}

// FindAll counts by finding the next match again and again, each find
// telling a descendant its end: a match ends with esExportFail, the last
// find, which finds nothing, with esExportDone; FindAll ends with its own.
TEST_F(FindFixture, FindAllTellsTheEndOfEachCountingFind)
{
  class TNotedGrid : public TZurEvoderOzod {
  public:
    using TZurEvoderOzod::TZurEvoderOzod;
    void ExportNotification(TGridExportState State, int32_t ARow) override
    {
      if (State != esExportFindRow)
        Ends.push_back(State);
      TZurEvoderOzod::ExportNotification(State, ARow);
    }
    std::vector<int> Ends;
  };
  TNotedGrid N(nullptr);
  N.SetColCount(3);
  N.SetRowCount(5);
  for (int32_t R = 1; R < 5; ++R)
    N.SetCells(1, R, R == 3 ? QStringLiteral("pear") : QStringLiteral("apple"));
  int32_t Count = 0;
  N.FindAll(QStringLiteral("apple"), 0, Count);
  EXPECT_EQ(Count, 3);
  const std::vector<int> Expected = {esExportStart, esExportFail, esExportFail, esExportDone, esExportFail};
  EXPECT_EQ(N.Ends, Expected);
}
