#pragma once
// What a control's handler takes before a call that waits for the user (a
// modal dialog, a question, an input box): program code may run while it
// waits and free the control, or drop it out of the user's reach, as pages
// do with the parts they built on an object that was freed (they disable
// or free them). Afterwards the handler asks Lost() and, when true, stops
// without touching the control or what it edits.
#include "platform/Component.h"

class TControl;

class TWaitWatch : public TComponent {
public:
  explicit TWaitWatch(TControl* AControl);
  ~TWaitWatch() override;
  TWaitWatch(const TWaitWatch&) = delete;
  TWaitWatch& operator=(const TWaitWatch&) = delete;
  // The control was freed, or it or a control holding it is disabled now.
  bool Lost() const;
  // The control was freed: not even its own fields may be touched.
  bool Freed() const { return !FControl; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TControl* FControl;
};
