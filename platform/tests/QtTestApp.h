#pragma once
// The Qt application object the platform tests share: created once on the
// main thread, on the offscreen platform, and kept until the process ends.
#include "rtl/Types.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class TApplication;
class TObject;

void EnsureQtApplication();

class QScreen;
// The two screens that tests/data/two-screens.json gives the headless
// platform (QT_QPA_PLATFORM=offscreen:configfile=...): "fine" and the
// other; false (both nullptr) on any other platform. Makes the Qt
// application first.
bool FindTwoScreens(QScreen*& Normal, QScreen*& Fine);

// While it lives, the exceptions handed to the application's handler
// (HandleApplicationException: what a handler that Qt called threw) are
// kept here instead of being shown. Makes an application object of its own
// when there is none. Main thread.
class THandledExceptions {
public:
  THandledExceptions();
  ~THandledExceptions();
  THandledExceptions(const THandledExceptions&) = delete;
  THandledExceptions& operator=(const THandledExceptions&) = delete;

  // Exactly one exception was handled since the last call, of exactly the
  // type Type with the message Message; the list is emptied either way.
  testing::AssertionResult TookOne(const std::type_info& Type, const String& Message);
  // Nothing was handled since the last call; the list is emptied.
  testing::AssertionResult TookNone();

private:
  struct TItem {
    const std::type_info* Type;
    String Message;
  };
  // Empties the list: how many it held, and a line for each.
  std::string TakeListed(size_t& Count);
  std::vector<TItem> FItems;
  std::unique_ptr<TApplication> FOwn;
  std::function<void(TObject*, const std::exception&)> FOld;
};
