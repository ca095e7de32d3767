#pragma once
// A component reference field that callers assign as a plain pointer.
#include "platform/Component.h"

// A reference field of Holder that callers assign directly, as a plain
// pointer, and that must never name a freed component: assigning asks the
// component's free notification for Holder, whose Notification passes each
// removal on to Forget. The component named before keeps its link (another
// field of Holder may still name it); Holder hears its freeing and ignores
// it when no field names it.
template <class T>
class TReferenceField {
public:
  explicit TReferenceField(TComponent* Holder) : FHolder(Holder) {}
  TReferenceField(const TReferenceField&) = delete;
  TReferenceField& operator=(const TReferenceField&) = delete;

  TReferenceField& operator=(T* Value)
  {
    FValue = Value;
    if (FValue)
      FValue->FreeNotification(FHolder);
    return *this;
  }
  operator T*() const { return FValue; }
  T* operator->() const { return FValue; }

  // Empties the field when AComponent, the component it names, is removed.
  void Forget(const TComponent* AComponent, TOperation Operation)
  {
    if (Operation == opRemove && FValue && static_cast<const TComponent*>(FValue) == AComponent)
      FValue = nullptr;
  }

private:
  TComponent* FHolder;
  T* FValue = nullptr;
};
