#pragma once
// Root of the class tree: objects that string lists, components and
// streams hold by pointer.
#include "rtl/Types.h"
#include <functional>

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();
  // The class name as the design names it ("TSioComPort"); classes that are
  // streamed or looked up by name override it.
  virtual String ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// An event that calls Event as it is when it fires, not as it was when this
// one was made: a part its owner makes on first read tells whoever listens
// to the owner now, never a listener that has since let go (and may be
// gone). Event is a member of the owner, which outlives its parts.
inline TNotifyEvent ForwardNotify(const TNotifyEvent& Event)
{
  return [&Event](TObject* Sender) {
    if (Event)
      Event(Sender);
  };
}
