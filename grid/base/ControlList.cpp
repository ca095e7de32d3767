/*
 * Keeps the controls placed in cells as a plain list that is searched from the front. Removing an
 * item moves the later ones down by one index, but pointers to the remaining items stay valid
 * because each is allocated separately.
 */
#include "grid/base/ControlList.h"

#include "platform/Controls.h"
#include "rtl/Exceptions.h"

TControlList::TControlList() = default;
TControlList::~TControlList() { ClearControls(); }

String TControlList::ClassName() const { return QStringLiteral("TControlList"); }

void TControlList::AddControl(int32_t X, int32_t Y, TControl* AObject)
{
  FItems.push_back(std::make_unique<TControlItem>(TControlItem{X, Y, AObject}));
}

int32_t TControlList::ControlIndex(int32_t X, int32_t Y) const
{
  for (size_t I = 0; I < FItems.size(); ++I)
    if (FItems[I]->FX == X && FItems[I]->FY == Y)
      return static_cast<int32_t>(I);
  return -1;
}

TControlItem* TControlList::GetControl(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[static_cast<size_t>(Index)].get();
}

void TControlList::RemoveControl(int32_t Index)
{
  // Called only for its range check, which raises before erase could get an iterator outside the
  // vector.
  GetControl(Index);
  FItems.erase(FItems.begin() + Index);
}

void TControlList::ClearControls() { FItems.clear(); }

bool TControlList::HasHandle(const QWidget* Handle) const
{
  // A windowed control without a widget yields null too, and would otherwise match a null Handle.
  if (!Handle)
    return false;
  for (const auto& Item : FItems) {
    auto* Win = dynamic_cast<TWinControl*>(Item->FObject);
    if (Win && Win->WidgetOrNull() == Handle)
      return true;
  }
  return false;
}
