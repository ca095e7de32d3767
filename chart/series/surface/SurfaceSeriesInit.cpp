/*
 * Adds the surface-type series classes to the chart gallery and takes them out again. One counter
 * links the two functions: registration goes ahead only when it finds the counter at zero, and a
 * single unregistering call sets it back to zero, however often registration was asked for. The 3D
 * point and triangle surface series have register functions of their own, which are called from
 * here so that the same pair of calls covers them.
 */
#include "chart/series/surface/SurfaceSeriesInit.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "chart/series/surface/BubbleCloudSeries.h"
#include "chart/series/surface/ColorGridSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/IsoSurfaceSeries.h"
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/TowerSeries.h"
#include "chart/series/surface/TriSurfaceSeries.h"
#include "chart/series/surface/Vector3DSeries.h"
#include "chart/series/surface/WaterFallSeries.h"

namespace {
int32_t SurfaceUnitCount = 0;
}

void RegisterZuzSurfaceSeries()
{
  // The test reads the count before it goes up: the first call sees 0 and registers, a second sees
  // 1 and returns.
  if (SurfaceUnitCount++ > 0)
    return;
  RegisterZuzSeries(ClassInfoFor<TSurfaceSeries>(), &ZuzMsg_GallerySurface, &ZuzMsg_Gallery3D, 1);
  RegisterZuzSeries(ClassInfoFor<TContourSeries>(), &ZuzMsg_GalleryContour, &ZuzMsg_Gallery3D, 1);
  RegisterZuzSeries(ClassInfoFor<TWaterFallSeries>(), &ZuzMsg_GalleryWaterFall, &ZuzMsg_Gallery3D, 1);
  RegisterZuzSeries(ClassInfoFor<TColorGridSeries>(), &ZuzMsg_GalleryColorGrid, &ZuzMsg_Gallery3D, 1);
  RegisterZuzSeries(ClassInfoFor<TVector3DSeries>(), &ZuzMsg_GalleryVector3D, &ZuzMsg_Gallery3D, 1);
  RegisterZuzSeries(ClassInfoFor<TTowerSeries>(), &ZuzMsg_GalleryTower, &ZuzMsg_Gallery3D, 1);
  RegisterZuzSeries(ClassInfoFor<TIsoSurfaceSeries>(), &ZuzMsg_IsoSurfaceSeries, &ZuzMsg_Gallery3D, 1);
  RegisterZuzSeries(ClassInfoFor<TBubbleCloudSeries>(), &ZuzMsg_GalleryBubbleCloud, &ZuzMsg_GallerySamples, 1);
  RegisterPoint3DSeries();
  RegisterTriSurfaceSeries();
}

void UnRegisterZuzSurfaceSeries()
{
  if (SurfaceUnitCount == 0)
    return;
  SurfaceUnitCount = 0;
  // Has to name the same classes as the direct calls in RegisterZuzSurfaceSeries; one left out
  // here would stay registered.
  UnRegisterZuzSeries({ClassInfoFor<TSurfaceSeries>(), ClassInfoFor<TContourSeries>(), ClassInfoFor<TWaterFallSeries>(),
                       ClassInfoFor<TColorGridSeries>(), ClassInfoFor<TVector3DSeries>(), ClassInfoFor<TTowerSeries>(),
                       ClassInfoFor<TIsoSurfaceSeries>(), ClassInfoFor<TBubbleCloudSeries>()});
  UnRegisterPoint3DSeries();
  UnRegisterTriSurfaceSeries();
}
