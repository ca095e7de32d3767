#pragma once
// How the editor forms place the controls they make in code: a control of
// class T on Parent (owned by Parent's owner, so that it goes with the
// form), at the given bounds, with a caption. Include in sources only.
#include "platform/StdCtrls.h"

template <class T>
T* MakeControl(TWinControl* Parent, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
               const String& Caption = String())
{
  auto* C = new T(Parent->Owner() ? Parent->Owner() : Parent);
  C->SetParent(Parent);
  C->SetBounds(ALeft, ATop, AWidth, AHeight);
  if (!Caption.isEmpty())
    C->SetCaption(Caption);
  return C;
}

// A label at (ALeft, ATop) sized to its caption.
inline TLabel* MakeLabel(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption)
{
  return MakeControl<TLabel>(Parent, ALeft, ATop, 60, 13, Caption);
}
