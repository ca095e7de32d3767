#pragma once
// What a handler takes before a call that waits for the user (a modal
// dialog, a question, an input box, a gallery): program code may run while
// it waits and free a component the handler goes on with (the control
// itself, the dialog, a series or chart it acts on), or drop a control out
// of the user's reach, as pages do with the parts they built on an object
// that was freed (they disable or free them). Afterwards the handler asks
// Freed() or Lost() and, when true, stops without touching what it held.
#include "platform/Component.h"

class TWaitWatch : public TComponent {
public:
  explicit TWaitWatch(TComponent* AWatched);
  ~TWaitWatch() override;
  TWaitWatch(const TWaitWatch&) = delete;
  TWaitWatch& operator=(const TWaitWatch&) = delete;
  // The component was freed, or (a control that was in the user's reach
  // when the wait began) it or a control holding it is disabled now.
  bool Lost() const;
  // The component was freed: not even its own fields may be touched.
  bool Freed() const { return !FWatched; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TComponent* FWatched;
  bool FWasReachable;
};

// A component held across a wait by code that is no component itself:
// Get() names it until it is freed, then nullptr.
template <class T>
class THeldComponent {
public:
  explicit THeldComponent(T* Held) : FHeld(Held), FWatch(Held) {}
  T* Get() const { return FWatch.Freed() ? nullptr : FHeld; }

private:
  T* FHeld;
  TWaitWatch FWatch;
};
