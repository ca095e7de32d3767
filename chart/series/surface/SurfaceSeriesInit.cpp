#include "chart/series/surface/SurfaceSeriesInit.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/TriSurfaceSeries.h"

namespace {
int32_t SurfaceUnitCount = 0;
}

void RegisterZuzSurfaceSeries()
{
  if (SurfaceUnitCount++ > 0)
    return;
  RegisterZuzSeries(ClassInfoFor<TSurfaceSeries>(), &ZuzMsg_GallerySurface, &ZuzMsg_Gallery3D, 1);
  RegisterPoint3DSeries();
  RegisterTriSurfaceSeries();
}

void UnRegisterZuzSurfaceSeries()
{
  if (SurfaceUnitCount == 0)
    return;
  SurfaceUnitCount = 0;
  UnRegisterZuzSeries({ClassInfoFor<TSurfaceSeries>()});
  UnRegisterPoint3DSeries();
  UnRegisterTriSurfaceSeries();
}
