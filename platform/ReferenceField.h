#pragma once
// A component reference field that callers assign as a plain pointer.
#include "platform/Component.h"

#include <memory>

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

// A component held across a wait (a modal dialog the user answers, a
// nested event loop) by code that is no component itself: program code
// may free it meanwhile. Get() names it until it is freed, then nullptr;
// the hold's end asks no more of it.
template <class T>
class THeldComponent {
public:
  explicit THeldComponent(T* Held) : FEar(std::make_unique<TEar>(Held)) {}
  THeldComponent(const THeldComponent&) = delete;
  THeldComponent& operator=(const THeldComponent&) = delete;
  T* Get() const { return static_cast<T*>(FEar->Held); }

private:
  class TEar : public TComponent {
  public:
    explicit TEar(TComponent* AHeld) : TComponent(nullptr) { SetReference(Held, AHeld); }
    ~TEar() override { SetReference(Held, static_cast<TComponent*>(nullptr)); }
    String ClassName() const override { return QStringLiteral("THeldComponent"); }
    TComponent* Held = nullptr;

  protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
      TComponent::Notification(AComponent, Operation);
      if (Operation == opRemove && AComponent == Held)
        Held = nullptr;
    }
  };
  std::unique_ptr<TEar> FEar;
};
