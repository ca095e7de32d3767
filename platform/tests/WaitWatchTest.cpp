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
