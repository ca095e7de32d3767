// The undo history: single changes, sequences, the level bound, the events,
// and random runs against a model that keeps undone steps before new ones.
#include "grid/base/RurGridUndoRedo.h"

#include "platform/tests/QtTestApp.h"

#include "grid/base/BaseGrid.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

class TUndoTestGrid : public TBaseGrid {
public:
  TUndoTestGrid() : TBaseGrid(nullptr)
  {
    SetColCount(4);
    SetRowCount(5);
  }
  bool IsNode(int32_t) override { return false; }
  bool IsSummary(int32_t) override { return false; }
  // Column 3 holds check cells, written through SetAsCheck.
  bool IsCheckCell(int32_t ACol, int32_t) override { return ACol == 3; }
  void SetAsCheck(int32_t ACol, int32_t ARow, const String& Value) override
  {
    ++CheckWrites;
    SetCellEx(ACol, ARow, Value);
  }
  int CheckWrites = 0;
};

struct UndoRedoTest : ::testing::Test {
  TUndoTestGrid Grid;
  TRurGridUndoRedo History{nullptr};
  UndoRedoTest() { Grid.SetUndoRedo(&History); }
  // What the grid does on a user's change: record, then write.
  void Change(int32_t C, int32_t R, const String& V)
  {
    History.RegisterChange(C, R, Grid.GetCellEx(C, R), V);
    Grid.SetCellEx(C, R, V);
  }
};

TEST_F(UndoRedoTest, SingleChangeUndoesAndRedoes)
{
  Grid.SetCellEx(2, 3, "A");
  Change(2, 3, "B");
  EXPECT_TRUE(History.CanUndo());
  EXPECT_FALSE(History.CanRedo());
  History.Undo();
  EXPECT_EQ(Grid.GetCellEx(2, 3), "A");
  EXPECT_TRUE(History.CanRedo());
  EXPECT_EQ(Grid.Col(), 2);
  EXPECT_EQ(Grid.Row(), 3);
  History.Redo();
  EXPECT_EQ(Grid.GetCellEx(2, 3), "B");
  EXPECT_FALSE(History.CanRedo());
}

TEST_F(UndoRedoTest, SequenceIsOneStep)
{
  History.StartSequence();
  for (int32_t R = 1; R <= 3; ++R)
    Change(1, R, QStringLiteral("p%1").arg(R));
  History.StopSequence();
  Change(2, 1, "after");
  History.Undo();
  EXPECT_EQ(History.Level(), 5);
  History.Undo();
  EXPECT_EQ(History.Level(), 0);
  for (int32_t R = 1; R <= 3; ++R)
    EXPECT_EQ(Grid.GetCellEx(1, R), "") << R;
  History.Redo();
  EXPECT_EQ(History.Level(), 5);
  for (int32_t R = 1; R <= 3; ++R)
    EXPECT_EQ(Grid.GetCellEx(1, R), QStringLiteral("p%1").arg(R)) << R;
}

TEST_F(UndoRedoTest, CheckCellsUndoAndRedoThroughSetAsCheck)
{
  Grid.SetCellEx(3, 1, "N");
  Change(3, 1, "Y");
  History.Undo();
  EXPECT_EQ(Grid.CheckWrites, 1);
  EXPECT_EQ(Grid.GetCellEx(3, 1), "N");
  History.Redo();
  EXPECT_EQ(Grid.CheckWrites, 2);
  EXPECT_EQ(Grid.GetCellEx(3, 1), "Y");
}

TEST_F(UndoRedoTest, MaxLevelKeepsTheNewestChanges)
{
  History.SetMaxLevel(2);
  Change(1, 1, "a");
  Change(1, 2, "b");
  Change(1, 3, "c");
  ASSERT_EQ(History.Items()->Count(), 2);
  EXPECT_EQ(History.Items()->Item(0)->Value(), "b");
  History.Undo();
  History.Undo();
  History.Undo();
  EXPECT_EQ(Grid.GetCellEx(1, 1), "a");
  EXPECT_EQ(Grid.GetCellEx(1, 2), "");
  EXPECT_EQ(History.Level(), 0);
}

// The bound takes single items off the front, markers too: a sequence
// whose start marker went undoes what is left of it, down to the front of
// the list and no further, and redoes from there.
TEST_F(UndoRedoTest, MaxLevelCutsASequenceAtItsFront)
{
  History.SetMaxLevel(4);
  History.StartSequence();
  Change(1, 1, "a");
  Change(1, 2, "b");
  History.StopSequence();
  Change(2, 1, "c"); // the list is full: the start marker goes
  ASSERT_EQ(History.Items()->Count(), 4);
  EXPECT_FALSE(History.Items()->Item(0)->IsMarker());
  EXPECT_EQ(History.Items()->Item(0)->Value(), "a");
  EXPECT_TRUE(History.Items()->Item(2)->SequenceStop());
  History.Undo();
  EXPECT_EQ(Grid.GetCellEx(2, 1), "");
  History.Undo(); // the stop marker: both changes of the cut sequence
  EXPECT_EQ(History.Level(), 0);
  EXPECT_FALSE(History.CanUndo());
  EXPECT_EQ(Grid.GetCellEx(1, 1), "");
  EXPECT_EQ(Grid.GetCellEx(1, 2), "");
  History.Undo(); // nothing left
  EXPECT_EQ(History.Level(), 0);
  History.Redo(); // a plain change now
  EXPECT_EQ(History.Level(), 1);
  EXPECT_EQ(Grid.GetCellEx(1, 1), "a");
  EXPECT_EQ(Grid.GetCellEx(1, 2), "");
  History.Redo();
  History.Redo(); // the stop marker alone writes nothing
  EXPECT_EQ(History.Level(), 3);
  EXPECT_EQ(Grid.GetCellEx(1, 2), "b");
  History.Redo();
  EXPECT_EQ(Grid.GetCellEx(2, 1), "c");
  EXPECT_FALSE(History.CanRedo());
}

// Undone items stay in the list in front of a new change, and the level
// becomes the item count; undoing walks back through them again.
TEST_F(UndoRedoTest, ANewChangeKeepsTheUndoneOnesBeforeIt)
{
  Change(1, 1, "a");
  Change(1, 2, "b");
  History.Undo();
  History.Undo();
  EXPECT_EQ(History.Level(), 0);
  Change(1, 3, "c");
  ASSERT_EQ(History.Items()->Count(), 3);
  EXPECT_EQ(History.Items()->Item(0)->Value(), "a");
  EXPECT_EQ(History.Items()->Item(1)->Value(), "b");
  EXPECT_EQ(History.Items()->Item(2)->Value(), "c");
  EXPECT_EQ(History.Level(), 3);
  EXPECT_FALSE(History.CanRedo());
  EXPECT_EQ(Grid.GetCellEx(1, 1), "");
  EXPECT_EQ(Grid.GetCellEx(1, 2), "");
  History.Undo();
  EXPECT_EQ(Grid.GetCellEx(1, 3), "");
  History.Undo(); // "b" again: its text from before
  EXPECT_EQ(Grid.GetCellEx(1, 2), "");
  History.Redo();
  EXPECT_EQ(Grid.GetCellEx(1, 2), "b");
  // A sequence begun after an undo is appended at the end as well.
  History.StartSequence();
  EXPECT_EQ(History.Items()->Count(), 4);
  EXPECT_TRUE(History.Items()->Item(3)->SequenceStart());
  EXPECT_EQ(History.Items()->Item(2)->Value(), "c");
  EXPECT_EQ(History.Level(), 4);
}

TEST_F(UndoRedoTest, EventsSeeTheTextBeforeAndAfter)
{
  Grid.SetCellEx(1, 1, "old");
  Change(1, 1, "new");
  std::vector<std::pair<String, String>> Seen;
  History.OnUndo = [&](TObject* Sender, TBaseGrid* G, int32_t C, int32_t R, const String& Orig, const String& New) {
    EXPECT_EQ(Sender, &History);
    EXPECT_EQ(G, &Grid);
    EXPECT_EQ(C, 1);
    EXPECT_EQ(R, 1);
    Seen.emplace_back(Orig, New);
  };
  History.OnRedo = History.OnUndo;
  History.Undo();
  History.Redo();
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0], std::make_pair(String("new"), String("old")));
  EXPECT_EQ(Seen[1], std::make_pair(String("old"), String("new")));
}

TEST_F(UndoRedoTest, NothingHappensWithoutAGridOrHistory)
{
  History.Undo();
  History.Redo();
  EXPECT_EQ(History.Level(), 0);
  // A sequence left open: undo steps over its start without a write.
  History.StartSequence();
  History.Undo();
  EXPECT_EQ(History.Level(), 0);
  History.Reset();
  Change(1, 1, "x");
  {
    TUndoTestGrid Other;
    History.SetGrid(&Other);
  }
  EXPECT_EQ(History.Grid(), nullptr);
  History.Undo();
  EXPECT_EQ(History.Level(), 1);
}

TEST(UndoRedoLink, EitherSideForgetsTheOther)
{
  TUndoTestGrid Grid;
  {
    TRurGridUndoRedo History(nullptr);
    Grid.SetUndoRedo(&History);
    EXPECT_EQ(History.Grid(), &Grid);
  }
  EXPECT_EQ(Grid.UndoRedo(), nullptr);
}

String FormText(TComponent* Root)
{
  TMemoryStream S, Text;
  WriteComponentToStream(S, Root);
  S.SetPosition(0);
  ObjectBinaryToText(S, Text);
  return QString::fromUtf8(reinterpret_cast<const char*>(Text.Memory()), static_cast<int>(Text.Size()));
}

// Forms keep the bound of the history and the grid's link to it.
TEST(UndoRedoLink, FormsKeepTheBoundAndTheLink)
{
  TUndoTestGrid Grid;
  Grid.SetName(QStringLiteral("Grid"));
  auto* History = new TRurGridUndoRedo(&Grid);
  History->SetName(QStringLiteral("History"));
  History->SetMaxLevel(7);
  Grid.SetUndoRedo(History);
  const String GridText = FormText(&Grid);
  EXPECT_TRUE(GridText.contains(QStringLiteral("UndoRedo = History"))) << GridText.toStdString();

  TMemoryStream S;
  WriteComponentToStream(S, History);
  S.SetPosition(0);
  TRurGridUndoRedo Read(nullptr);
  ReadComponentFromStream(S, &Read);
  EXPECT_EQ(Read.MaxLevel(), 7);
}

// Random changes, sequences, undos and redos, without a bound. The model
// keeps whole steps: a new step goes at the end, after any undone steps,
// and the level becomes the number of steps; an undo writes a step's texts
// from before (again, for a step undone earlier), a redo its texts after.
TEST(UndoRedoRandom, PlaysBackLikeAModel)
{
  using Cells = std::vector<String>;
  struct Step {
    std::vector<std::tuple<int32_t, String, String>> Changes; // cell, before, after
    bool Sequence = false;
    int32_t Items() const { return static_cast<int32_t>(Changes.size()) + (Sequence ? 2 : 0); }
  };
  for (uint32_t Seed = 1; Seed <= 120; ++Seed) {
    std::mt19937 Rng(Seed);
    TUndoTestGrid Grid;
    TRurGridUndoRedo History(nullptr);
    Grid.SetUndoRedo(&History);
    Cells Model(3, String());
    std::vector<Step> Steps;
    size_t Level = 0;
    auto Total = [&] {
      int32_t N = 0;
      for (const Step& S : Steps)
        N += S.Items();
      return N;
    };
    int Counter = 0;
    for (int Op = 0; Op < 60; ++Op) {
      const int Kind = static_cast<int>(Rng() % 4);
      if (Kind == 0 || Kind == 1) {
        const int N = Kind == 0 ? 1 : 1 + static_cast<int>(Rng() % 3);
        Steps.push_back(Step{{}, Kind == 1});
        if (Kind == 1)
          History.StartSequence();
        for (int I = 0; I < N; ++I) {
          const int32_t C = static_cast<int32_t>(Rng() % 3);
          const String V = QString::number(++Counter);
          Steps.back().Changes.emplace_back(C, Model[C], V);
          History.RegisterChange(C, 1, Grid.GetCellEx(C, 1), V);
          Grid.SetCellEx(C, 1, V);
          Model[C] = V;
        }
        if (Kind == 1)
          History.StopSequence();
        Level = Steps.size();
      } else if (Kind == 2) {
        History.Undo();
        if (Level > 0) {
          --Level;
          const auto& Ch = Steps[Level].Changes;
          for (auto It = Ch.rbegin(); It != Ch.rend(); ++It)
            Model[std::get<0>(*It)] = std::get<1>(*It);
        }
      } else {
        History.Redo();
        if (Level < Steps.size()) {
          for (const auto& C : Steps[Level].Changes)
            Model[std::get<0>(C)] = std::get<2>(C);
          ++Level;
        }
      }
      for (int32_t C = 0; C < 3; ++C)
        ASSERT_EQ(Grid.GetCellEx(C, 1), Model[C]) << "seed " << Seed << " op " << Op;
      ASSERT_EQ(History.CanUndo(), Level > 0) << "seed " << Seed << " op " << Op;
      ASSERT_EQ(History.CanRedo(), Level < Steps.size()) << "seed " << Seed << " op " << Op;
      ASSERT_EQ(History.Items()->Count(), Total()) << "seed " << Seed << " op " << Op;
    }
  }
}

} // namespace
