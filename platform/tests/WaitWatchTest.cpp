// The wait watch on what a handler or a form holds: a component or any
// other persistent object (a pen) freed while watched turns the watch
// Freed and tells OnFreed once; a watch freed first, or pointed elsewhere,
// hears nothing (run under valgrind, a watch told after it was freed fails
// with a read of freed memory).
#include "platform/WaitWatch.h"

#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

TEST(WaitWatch, TheWatchedObjectFreedIsToldOnce)
{
  struct TCase {
    const char* Name;
    std::function<TPersistent*()> Make;
  };
  const TCase Cases[] = {
      {"a component", [] { return new TComponent(nullptr); }},
      {"a pen", [] { return new TPen(); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPersistent* Object = C.Make();
    std::unique_ptr<TPersistent> Other(C.Make());
    TWaitWatch Watch(Object);
    int Told = 0;
    Watch.OnFreed = [&](TObject* Sender) {
      ++Told;
      EXPECT_EQ(Sender, &Watch);
      EXPECT_TRUE(Watch.Freed());
    };
    EXPECT_EQ(Watch.Watched(), Object);
    Other.reset();
    EXPECT_FALSE(Watch.Freed());
    EXPECT_FALSE(Watch.Lost());
    delete Object;
    EXPECT_TRUE(Watch.Freed());
    EXPECT_TRUE(Watch.Lost());
    EXPECT_EQ(Watch.Watched(), nullptr);
    EXPECT_EQ(Told, 1);
  }
}

TEST(WaitWatch, AWatchGoneBeforeTheObjectHearsNothing)
{
  auto Pen = std::make_unique<TPen>();
  int Told = 0;
  // Two watches: the first one told frees the other, which is then not
  // told; and one freed before the pen.
  auto First = std::make_unique<TWaitWatch>(Pen.get());
  auto Second = std::make_unique<TWaitWatch>(Pen.get());
  auto Early = std::make_unique<TWaitWatch>(Pen.get());
  const auto FreeTheOther = [&](TObject* Sender) {
    ++Told;
    if (Sender == First.get())
      Second.reset();
    else
      First.reset();
  };
  First->OnFreed = FreeTheOther;
  Second->OnFreed = FreeTheOther;
  Early->OnFreed = [&](TObject*) { ADD_FAILURE() << "a freed watch was told"; };
  Early.reset();
  Pen.reset();
  EXPECT_EQ(Told, 1);
  EXPECT_NE(First == nullptr, Second == nullptr);
}

TEST(WaitWatch, AnEditedObjectWatchFollowsTheObjectItIsPointedAt)
{
  auto Old = std::make_unique<TBrush>();
  auto New = std::make_unique<TBrush>();
  std::unique_ptr<TWaitWatch> Watch;
  TBrush* Edited = Old.get();
  const auto LetGo = [&] {
    Edited = nullptr;
    // A form lets go by pointing its watch at nothing, from the handler.
    WatchEditedObject(Watch, nullptr, [] {});
  };
  WatchEditedObject(Watch, Old.get(), LetGo);
  TWaitWatch* Made = Watch.get();
  WatchEditedObject(Watch, Old.get(), LetGo);
  EXPECT_EQ(Watch.get(), Made) << "the same object is watched by the same watch";
  Edited = New.get();
  WatchEditedObject(Watch, New.get(), LetGo);
  Old.reset();
  EXPECT_EQ(Edited, New.get()) << "the object watched before was heard";
  New.reset();
  EXPECT_EQ(Edited, nullptr);
  EXPECT_EQ(Watch, nullptr);
  WatchEditedObject(Watch, nullptr, LetGo);
  EXPECT_EQ(Watch, nullptr);
}

TEST(WaitWatch, AFreedObjectTellsItsOwnWatchesNewestFirstAndNoOthers)
{
  auto A = std::make_unique<TPen>();
  auto B = std::make_unique<TBrush>();
  std::vector<std::string> Told;
  const auto Hear = [&Told](TWaitWatch& W, const char* Name) {
    W.OnFreed = [&Told, Name](TObject*) { Told.push_back(Name); };
  };
  TWaitWatch OnA1(A.get());
  TWaitWatch OnB(B.get());
  TWaitWatch OnA2(A.get());
  Hear(OnA1, "A1");
  Hear(OnB, "B");
  Hear(OnA2, "A2");
  A.reset();
  EXPECT_EQ(Told, (std::vector<std::string>{"A2", "A1"}));
  EXPECT_FALSE(OnB.Freed());
  EXPECT_EQ(OnB.Watched(), B.get());
  // The last watch of an object gone, another object freed is no concern
  // of it; a watch made afterwards is heard again.
  Told.clear();
  {
    auto C = std::make_unique<TPen>();
    TWaitWatch OnC(C.get());
    Hear(OnC, "C");
  }
  B.reset();
  EXPECT_EQ(Told, (std::vector<std::string>{"B"}));
  auto D = std::make_unique<TPen>();
  TWaitWatch OnD(D.get());
  Hear(OnD, "D");
  D.reset();
  EXPECT_EQ(Told, (std::vector<std::string>{"B", "D"}));
}
