#pragma once
// A part made on first read whose mere presence counts for its holder (it
// is streamed, or drawn, or sizes something, only once it exists).
#include "chart/canvas/MadePart.h"

#include <memory>

// Assign from a holder without the part, or the part's setter given nil,
// drops it: the holder goes on as if it had never been made, until it is
// read again. The object itself stays, at a first read's state (an editor
// page may be showing it), and is freed with the holder.
template <class T>
class TDroppablePart {
public:
  // The part, made by Make on the first read; a read takes a dropped part
  // back.
  template <class TMake>
  T* Get(TMake Make)
  {
    if (!FPart)
      FPart = Make();
    FHeld = true;
    return FPart.get();
  }

  // The part when its holder has one.
  T* get() const { return FHeld ? FPart.get() : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return FHeld; }
  // The object, held or dropped, for what every made one needs (a new
  // parent chart, say).
  T* Object() const { return FPart.get(); }

  // Source's state (reading the part), or with no Source the part dropped.
  template <class TMake>
  void Set(TPersistent* Source, TMake Make)
  {
    if (Source) {
      Get(Make)->Assign(Source);
      return;
    }
    AssignMadePart(FPart, nullptr, Make);
    FHeld = false;
  }

  // Takes Part as the holder's (held) and hands back the object it had,
  // held or dropped, for the caller to free or leave to another owner.
  std::unique_ptr<T> Adopt(std::unique_ptr<T> Part)
  {
    FHeld = true;
    FPart.swap(Part);
    return Part;
  }

  // Frees the object, for a holder that must see it go before its other
  // members.
  void reset()
  {
    FHeld = false;
    FPart.reset();
  }

private:
  std::unique_ptr<T> FPart;
  bool FHeld = false;
};
