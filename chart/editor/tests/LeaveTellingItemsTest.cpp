/*
 * Builds five kinds of collection, each holding two items, and runs one sequence of steps on them
 * through their common base, TLeaveTellingCollection. The loop registers a log as listener,
 * removes the first item through the collection and the other with a plain delete, and compares
 * what was heard after each.
 */
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzShape.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/tools/AxisBreaksTool.h"
#include "platform/Collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// What an editor page listening to a collection of items heard.
struct TLeaveLog {
  std::vector<TCollectionItem*> Heard;
  // Only the address matters: it identifies the listener when adding and removing it.
  int32_t Key = 0;
  void Listen(TLeaveTellingCollection* Items)
  {
    // The lambda holds this, so the log must stay in place until its listener is removed.
    Items->AddLeaveListener(&Key, [this](TCollectionItem* Item) { Heard.push_back(Item); });
  }
};

} // namespace

// A page showing an item (a node, a level, a range, a break, a child box)
// hears it leave once however it goes: deleted through its collection, or
// freed directly by program code.
TEST(LeaveTellingItems, AnItemDeletedOrFreedDirectlyIsToldOfOnce)
{
  TChart Chart(nullptr);
  struct Row {
    const char* Kind;
    // Makes the owner of a collection of two items; answers the collection.
    std::function<TLeaveTellingCollection*(std::vector<std::unique_ptr<TObject>>&)> Make;
  };
  const Row Rows[] = {
      {"organisation nodes",
       [](std::vector<std::unique_ptr<TObject>>& Keep) {
         auto* S = new TOrgSeries(nullptr);
         Keep.emplace_back(S);
         S->Add(QStringLiteral("Head"), -1);
         S->Add(QStringLiteral("Deputy"), 0);
         return S->Items();
       }},
      {"contour levels",
       [](std::vector<std::unique_ptr<TObject>>& Keep) {
         auto* S = new TContourSeries(nullptr);
         Keep.emplace_back(S);
         S->SetAutomaticLevels(false);
         S->Levels()->AddLevel(1, clRed);
         S->Levels()->AddLevel(2, clBlue);
         return S->Levels();
       }},
      {"gauge ranges",
       [](std::vector<std::unique_ptr<TObject>>& Keep) {
         auto* G = new TLinearGauge(nullptr);
         Keep.emplace_back(G);
         // Drops whatever ranges the gauge starts with, so that the count is exactly two.
         G->Ranges()->Clear();
         G->Ranges()->Add(0, 10, clRed);
         G->Ranges()->Add(10, 20, clGreen);
         return G->Ranges();
       }},
      {"axis breaks",
       [](std::vector<std::unique_ptr<TObject>>& Keep) {
         auto* T = new TAxisBreaksTool(nullptr);
         Keep.emplace_back(T);
         T->Breaks()->Add(1, 2);
         T->Breaks()->Add(3, 4);
         return T->Breaks();
       }},
      {"child boxes of a shape",
       [&Chart](std::vector<std::unique_ptr<TObject>>& Keep) {
         auto* Box = new TZuzShape(&Chart);
         Keep.emplace_back(Box);
         Box->Children()->Add();
         Box->Children()->Add();
         return Box->Children();
       }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Kind);
    // Owns the row's objects; declared before Log, it is destroyed after it, so the collection
    // outlives its listener's log.
    std::vector<std::unique_ptr<TObject>> Keep;
    TLeaveTellingCollection* Items = R.Make(Keep);
    ASSERT_EQ(Items->Count(), 2);
    TLeaveLog Log;
    Log.Listen(Items);
    // Taken before the deletion and afterwards compared only as an address, never dereferenced.
    TCollectionItem* Deleted = Items->Items(0);
    Items->Delete(0);
    // Comparing the whole vector fails on a missed call as well as on a repeated one.
    EXPECT_EQ(Log.Heard, std::vector<TCollectionItem*>{Deleted}) << "deleted";
    Log.Heard.clear();
    // The second item has moved up to index 0.
    TCollectionItem* Freed = Items->Items(0);
    delete Freed;
    EXPECT_EQ(Log.Heard, std::vector<TCollectionItem*>{Freed}) << "freed directly";
    EXPECT_EQ(Items->Count(), 0);
    // Without this, the collection would still hold a lambda pointing at the destroyed Log while
    // Keep frees the owner.
    Items->RemoveLeaveListener(&Log.Key);
  }
}
