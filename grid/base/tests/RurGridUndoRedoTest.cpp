// The undo history: single changes, sequences, the level bound, the events,
// and random runs against a model whose history is cut at the level.
#include "grid/base/RurGridUndoRedo.h"

#include "platform/tests/QtTestApp.h"

#include "grid/base/BaseGrid.h"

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

TEST_F(UndoRedoTest, MaxLevelDropsAWholeSequence)
{
  // A bound that falls inside a sequence must not leave its stop marker
  // behind: undoing that would walk below the start of the list.
  History.SetMaxLevel(4);
  History.StartSequence();
  Change(1, 1, "a");
  Change(1, 2, "b");
  History.StopSequence();
  Change(2, 1, "c");
  for (int32_t I = 0; I < History.Items()->Count(); ++I)
    EXPECT_FALSE(History.Items()->Item(I)->SequenceStop()) << I;
  History.Undo();
  History.Undo();
  EXPECT_EQ(History.Level(), 0);
  EXPECT_EQ(Grid.GetCellEx(2, 1), "");
  EXPECT_EQ(Grid.GetCellEx(1, 1), "a");
  History.Redo();
  EXPECT_EQ(Grid.GetCellEx(2, 1), "c");
}

TEST_F(UndoRedoTest, ANewChangeDropsTheUndoneOnes)
{
  Change(1, 1, "a");
  Change(1, 2, "b");
  History.Undo();
  Change(1, 3, "c");
  EXPECT_EQ(History.Items()->Count(), 2);
  EXPECT_FALSE(History.CanRedo());
  History.Undo();
  History.Undo();
  EXPECT_EQ(Grid.GetCellEx(1, 2), "");
  EXPECT_EQ(Grid.GetCellEx(1, 3), "");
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

// Random changes, sequences, undos and redos. The model keeps whole steps;
// a new step cuts its history at the level, and the bound drops the oldest
// closed steps, counting items as the component does (a sequence is its
// changes and two markers).
TEST(UndoRedoRandom, PlaysBackLikeAModel)
{
  using Cells = std::vector<String>;
  struct Step {
    std::vector<std::tuple<int32_t, String, String>> Changes; // cell, before, after
    bool Sequence = false;
    bool Open = false; // a sequence whose stop marker is not there yet
    int32_t Items() const { return static_cast<int32_t>(Changes.size()) + (Sequence ? 2 : 0) - (Open ? 1 : 0); }
  };
  for (const int32_t Max : {0, 5, 9}) {
    for (uint32_t Seed = 1; Seed <= 40; ++Seed) {
      std::mt19937 Rng(Seed);
      TUndoTestGrid Grid;
      TRurGridUndoRedo History(nullptr);
      History.SetMaxLevel(Max);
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
      auto Trim = [&](bool OpenLast) {
        while (Max > 0 && Total() >= Max && Steps.size() > (OpenLast ? 1u : 0u)) {
          Steps.erase(Steps.begin());
          --Level;
        }
      };
      int Counter = 0;
      for (int Op = 0; Op < 60; ++Op) {
        const int Kind = static_cast<int>(Rng() % 4);
        if (Kind == 0 || Kind == 1) {
          const int N = Kind == 0 ? 1 : 1 + static_cast<int>(Rng() % 3);
          Steps.resize(Level);
          if (Kind == 1) {
            History.StartSequence();
            Steps.push_back(Step{{}, true, true});
          }
          for (int I = 0; I < N; ++I) {
            const int32_t C = static_cast<int32_t>(Rng() % 3);
            const String V = QString::number(++Counter);
            if (Kind == 0) {
              Trim(false);
              Steps.push_back(Step{});
            } else {
              Trim(true);
            }
            Steps.back().Changes.emplace_back(C, Model[C], V);
            History.RegisterChange(C, 1, Grid.GetCellEx(C, 1), V);
            Grid.SetCellEx(C, 1, V);
            Model[C] = V;
          }
          if (Kind == 1) {
            History.StopSequence();
            Steps.back().Open = false;
          }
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
          ASSERT_EQ(Grid.GetCellEx(C, 1), Model[C]) << "max " << Max << " seed " << Seed << " op " << Op;
        ASSERT_EQ(History.CanUndo(), Level > 0) << "seed " << Seed << " op " << Op;
        ASSERT_EQ(History.CanRedo(), Level < Steps.size()) << "seed " << Seed << " op " << Op;
        ASSERT_EQ(History.Items()->Count(), Total()) << "seed " << Seed << " op " << Op;
      }
    }
  }
}

} // namespace
