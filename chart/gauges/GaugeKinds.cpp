/*
 * Adds the gauge kinds and the donut to the gallery's series list and takes them out again. Each
 * entry ties a class, found through ClassInfoFor, to a title and a page, both handed over as
 * addresses of message variables.
 */
#include "chart/gauges/GaugeKinds.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/gauges/ActivityGauge.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/ClockGauge.h"
#include "chart/gauges/EqualizerSeries.h"
#include "chart/gauges/GaugeSeries.h"
#include "chart/gauges/KnobGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "platform/ClassRegistry.h"

void RegisterZuzGaugeSeries()
{
  RegisterZuzSeries(ClassInfoFor<TNumericGauge>(), &ZuzMsg_NumericGauge, &ZuzMsg_GalleryGauges, 1);
  // The marker gets no title or page, as it is not a kind to pick from the gallery.
  RegisterClasses({ClassInfoFor<TNumericMarker>()});
  // This is the plain linear gauge. The vertical one is looked up and added under the same style
  // number, 1, which is what lets a second call find it.
  RegisterZuzSeries(ClassInfoFor<TLinearGauge>(), &ZuzMsg_LinearGauge, &ZuzMsg_GalleryGauges, 1);
  // A styled entry is appended by every call: only the first adds it.
  if (!ZuzSeriesTypes().Find(ClassInfoFor<TLinearGauge>(), 1))
    RegisterZuzSeriesFunction(ClassInfoFor<TLinearGauge>(), nullptr, &ZuzMsg_LinearGaugeVertical, &ZuzMsg_GalleryGauges,
                              1, 1);
  RegisterZuzSeries(ClassInfoFor<TCircularGauge>(), &ZuzMsg_CircularGauge, &ZuzMsg_GalleryGauges, 1);
  RegisterZuzSeries(ClassInfoFor<TClockGauge>(), &ZuzMsg_GalleryClock, &ZuzMsg_GalleryGauges, 1);
  RegisterZuzSeries(ClassInfoFor<TKnobGauge>(), &ZuzMsg_KnobGauge, &ZuzMsg_GalleryGauges, 1);
  RegisterZuzSeries(ClassInfoFor<TGaugeSeries>(), &ZuzMsg_GalleryGauge, &ZuzMsg_GalleryGauges, 1);
  RegisterZuzSeries(ClassInfoFor<TDonutSeries>(), &ZuzMsg_GalleryDonut, &ZuzMsg_GalleryExtended, 1);
  RegisterZuzSeries(ClassInfoFor<TActivityGauge>(), &ZuzMsg_ActivityGauge, &ZuzMsg_GalleryGauges, 1);
  RegisterZuzSeries(ClassInfoFor<TEqualizerSeries>(), &ZuzMsg_EqualizerSeries, &ZuzMsg_GalleryGauges, 1);
}

void UnRegisterZuzGaugeSeries()
{
  // A kind registered above has to be listed here too, or it would stay in the gallery. The linear
  // gauge is named once although it has two entries.
  UnRegisterZuzSeries({ClassInfoFor<TNumericGauge>(), ClassInfoFor<TLinearGauge>(), ClassInfoFor<TCircularGauge>(),
                       ClassInfoFor<TClockGauge>(), ClassInfoFor<TKnobGauge>(), ClassInfoFor<TGaugeSeries>(),
                       ClassInfoFor<TDonutSeries>(), ClassInfoFor<TActivityGauge>(), ClassInfoFor<TEqualizerSeries>()});
}
