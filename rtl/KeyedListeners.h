#pragma once
// Callbacks that others register on an object to hear of a change it is
// about to make (an item about to go, a part about to be freed), each under
// a key of the listener's own (the listener itself, usually) so that it can
// take its callback back. Adding under a key already listening replaces
// that callback. Main thread only.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <class... TArgs>
class TKeyedListeners {
public:
  void Add(const void* Key, std::function<void(TArgs...)> Listener)
  {
    Remove(Key);
    FListeners.emplace_back(Key, std::move(Listener));
  }
  void Remove(const void* Key)
  {
    std::erase_if(FListeners, [Key](const auto& L) { return L.first == Key; });
  }
  // Tells every listener. A listener may remove itself, or another
  // listener, while it is told: only those still listening are told.
  void Tell(TArgs... Args) const
  {
    std::vector<const void*> Keys;
    for (const auto& L : FListeners)
      Keys.push_back(L.first);
    for (const void* Key : Keys) {
      const auto It =
          std::find_if(FListeners.begin(), FListeners.end(), [Key](const auto& L) { return L.first == Key; });
      if (It != FListeners.end()) {
        const std::function<void(TArgs...)> Listener = It->second;
        Listener(Args...);
      }
    }
  }

private:
  std::vector<std::pair<const void*, std::function<void(TArgs...)>>> FListeners;
};

// A list whose items an editor may be showing. The editor hears, through
// Listener, that an item is about to leave the list (deleted, cleared,
// moved out) while it is still whole, or that every item is about to go
// with the list (Item nullptr, after which the list is gone too), and lets
// go of it; Key names the listener for RemoveLeaveListener.
template <class TItem>
class ILeaveTelling {
public:
  virtual void AddLeaveListener(const void* Key, std::function<void(TItem*)> Listener) = 0;
  virtual void RemoveLeaveListener(const void* Key) = 0;

protected:
  ~ILeaveTelling() = default;
};
