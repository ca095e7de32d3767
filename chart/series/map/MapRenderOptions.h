#pragma once
// How a map series turns longitudes and latitudes into chart positions
// when it draws as a globe: an orthographic view of the sphere from a
// chosen centre (Rotation: X longitude, Y latitude, degrees), a disc
// behind the countries and a graticule of meridians and parallels.
//
// Projection never calls the trigonometric functions: both angles are
// rounded to tenths of a degree and read from one shared table, so that a
// vertex costs two table reads. Precision is therefore 0.1 degree.
// Projected X runs over +-360/pi and Y over +-180/pi axis units (the globe
// is twice as wide as high in axis units); Z, the cosine of the angular
// distance from the view centre, is below 0 behind the horizon.
//
// TMapPersistent is the base of the map series' option objects.
// TMapRenderOptions published: Brush (navy), Meridians, Parallels,
// Rotation. Main thread only; Prepare before any CalcPoint.
#include "chart/canvas/Geometry.h"
#include "chart/core/ChartAxis.h"
#include "platform/Component.h"
#include "platform/GraphicsTypes.h"

#include <memory>

class TCanvas3D;
class TMapSeries;
class TZuzBrush;
class TZuzPen;

class TMapPersistent : public TPersistent {
public:
  explicit TMapPersistent(TMapSeries* AMap) : IMap(AMap) {}
  String ClassName() const override;
  TMapSeries* IMap;
};

// Half the globe's width and its half height in axis units.
constexpr double MapGlobeHalfWidth = 114.59155902616465;
constexpr double MapGlobeHalfHeight = 57.29577951308232;

class TMapRenderOptions : public TMapPersistent {
public:
  explicit TMapRenderOptions(TMapSeries* AMap);
  ~TMapRenderOptions() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  TZuzBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TZuzBrush* Value);
  TZuzPen* Meridians() const { return FMeridians.get(); }
  void SetMeridians(TZuzPen* Value);
  TZuzPen* Parallels() const { return FParallels.get(); }
  void SetParallels(TZuzPen* Value);
  TPointXYFloat* Rotation() const { return FRotation.get(); }
  void SetRotation(TPointXYFloat* Value);

  // The view centre's table index and sine, and the axes' value-to-pixel
  // routines of the map series.
  void Prepare();
  // Longitude X and latitude Y (degrees) in place; Z the depth. A
  // non-finite angle gives Z = -1 (treated as hidden).
  void CalcSpherical(float& X, float& Y) const;
  void CalcSpherical(float& X, float& Y, float& Z) const;
  // Graticule points: no offsets.
  TPointFloat CalcPoint(float X, float Y) const;
  // Polygon vertices on the globe, with the polygon's offsets.
  TPoint CalcPoint(double X, double Y, float& Z) const;
  // Vertices without projection, with the polygon's offsets.
  TPoint CalcPoint2D(double X, double Y) const;
  TPoint CalcPoint2D(const TPointFloat& P) const { return CalcPoint2D(P.x, P.y); }
  // The disc (unless its brush is clear) and the visible graticule.
  void DrawSphere(TCanvas3D* ACanvas, const TRect& R);

  int32_t XCenterDeg = 0;
  float YCenterRad = 0;
  float CosYCenter = 1;
  float SinYCenter = 0;
  float IOffsetX = 0;
  float IOffsetY = 0;

private:
  void Changed(TObject* Sender);
  int32_t HorizPixel(double Value) const;
  int32_t VertPixel(double Value) const;

  std::unique_ptr<TZuzBrush> FBrush;
  std::unique_ptr<TZuzPen> FMeridians;
  std::unique_ptr<TZuzPen> FParallels;
  std::unique_ptr<TPointXYFloat> FRotation;
  TChartAxis* IHorizAxis = nullptr;
  TChartAxis* IVertAxis = nullptr;
};

// The shared table of sines and cosines for -360.0 .. 359.9 degrees in
// tenths; built once.
void CheckSinCosTable();
// The table entry of an angle in degrees: the angle is rounded to tenths
// and wrapped into the table's range by remainder, so that any finite
// angle has an entry.
void MapSinCos(double Degrees, float& Sin, float& Cos);
