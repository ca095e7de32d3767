#pragma once
// What a handler takes before a call that waits for the user (a modal
// dialog, a question, an input box, a gallery): program code may run while
// it waits and free a component the handler goes on with (the control
// itself, the dialog, a series or chart it acts on), or drop a control out
// of the user's reach, as pages do with the parts they built on an object
// that was freed (they disable or free them). Afterwards the handler asks
// Freed() or Lost() and, when true, stops without touching what it held.
//
// The same watch serves a form that edits an object live while it is up
// (a pen, a brush, a font, a gradient, a shadow): such an object is no
// component and belongs to one (a series, a tool, the chart) that program
// code may free meanwhile. The watch hears it go from the object's own
// destructor and tells OnFreed, so that the form lets go of it at once and
// no later edit or Cancel writes into it.
#include "platform/Component.h"

#include <functional>
#include <memory>

class TWaitWatch : public TComponent {
public:
  // AWatched: a component, or any other persistent object.
  explicit TWaitWatch(TPersistent* AWatched);
  ~TWaitWatch() override;
  TWaitWatch(const TWaitWatch&) = delete;
  TWaitWatch& operator=(const TWaitWatch&) = delete;
  // The object was freed, or (a control that was in the user's reach
  // when the wait began) it or a control holding it is disabled now.
  bool Lost() const;
  // The object was freed: not even its own fields may be touched.
  bool Freed() const { return !FWatched; }
  // What is watched; nullptr once freed.
  TPersistent* Watched() const { return FWatched; }
  // Told once, as soon as the watched object is freed (Freed() is true
  // by then). It runs inside the destructor of whatever frees the object:
  // the handler lets go of it and of its owner, and touches neither. The
  // handler may free this watch.
  TNotifyEvent OnFreed;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend void TellWaitWatchesFreed(const TPersistent* Object);
  // The watched object went: let go of it, then tell OnFreed.
  void WatchedFreed();
  void Unlink();

  TPersistent* FWatched;
  // A component is heard through its free notification; any other
  // persistent object through TellWaitWatchesFreed.
  bool FIsComponent;
  bool FWasReachable;
};

// Points Watch at Edited, the object a form edits live, unless it watches
// that one already (nullptr: no watch). LetGo runs when Edited is freed,
// from its destructor: the form drops every pointer to it there (it may
// point Watch elsewhere or at nothing while doing so).
void WatchEditedObject(std::unique_ptr<TWaitWatch>& Watch, TPersistent* Edited, const std::function<void()>& LetGo);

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
