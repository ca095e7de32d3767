/*
 * Makes, reads and copies the axes of a collection through ICollectedAxis, so it needs no axis
 * declarations; a new axis is tied to the owner when that owner is an axis itself.
 */
#include "chart/core/ChartCustomAxes.h"

#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"

namespace {
[[maybe_unused]] const TClassInfo& CustomAxesClass =
    PublishClass<TChartCustomAxes>("TChartCustomAxes", "TOwnedCollection");
} // namespace

// The item class by the name it is published under: the collection knows
// its axes only through ICollectedAxis.
TChartCustomAxes::TChartCustomAxes(TPersistent* AOwner)
    : TOwnedCollection(AOwner, FindClassInfo(QStringLiteral("TChartAxis")))
{
}

String TChartCustomAxes::ClassName() const { return QStringLiteral("TChartCustomAxes"); }

TChartAxis* TChartCustomAxes::Add()
{
  // The item class was fixed in the constructor by its published name, so the base Add already
  // makes an axis.
  auto* A = dynamic_cast<ICollectedAxis*>(TCollection::Add());
  // An owner that is no ICollectedAxis skips this block, and the new axis stays as the base made
  // it.
  if (auto* Master = dynamic_cast<ICollectedAxis*>(Owner())) {
    A->SetCollectedMaster(Master->CollectedAxis());
    A->SetCollectedHorizontal(Master->CollectedHorizontal());
    A->SetCollectedOtherSide(Master->CollectedOtherSide());
    A->HideCollectedGrid();
    // Last, so that the mapping is chosen with the orientation and side already copied.
    A->RechooseCollectedMapping();
  }
  return A->CollectedAxis();
}

ICollectedAxis* TChartCustomAxes::Item(int32_t Index) const { return dynamic_cast<ICollectedAxis*>(Items(Index)); }

TChartAxis* TChartCustomAxes::Get(int32_t Index) const { return Item(Index)->CollectedAxis(); }

void TChartCustomAxes::Put(int32_t Index, TChartAxis* Value) { Item(Index)->AssignCollected(Value); }

void TChartCustomAxes::ResetScales(ICollectedAxis* Axis)
{
  for (int32_t I = 0; I < Count(); ++I) {
    ICollectedAxis* A = Item(I);
    if (A->CollectedMaster() == Axis->CollectedAxis())
      A->SetCollectedMinMax(Axis->CollectedMinimum(), Axis->CollectedMaximum());
  }
}
