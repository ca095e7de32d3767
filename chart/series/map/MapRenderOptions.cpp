/*
 * Places map vertices and the graticule in pixels for a map series. Prepare sets up the sine
 * table, the view centre and the axes; CalcSpherical then turns angles into axis units and a
 * depth, and the CalcPoint methods pass those through the axes to pixels. The polygon offsets are
 * shared state that each polygon writes before projecting its vertices. DrawSphere relies on the
 * centre left by Prepare, but fetches the axes again itself. A change to the brush, pens or
 * rotation is reported to the series.
 */
#include "chart/series/map/MapRenderOptions.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/series/map/MapSeries.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {
using RenderPub = TMapRenderOptions;
// Nothing reads this variable; its initialisation publishes the class.
[[maybe_unused]] const TClassInfo& MapRenderOptionsClass =
    PublishClass<RenderPub>("TMapRenderOptions", "TPersistent",
                            {
                                PropObj("Brush", &RenderPub::Brush, &RenderPub::SetBrush),
                                PropObj("Meridians", &RenderPub::Meridians, &RenderPub::SetMeridians),
                                PropObj("Parallels", &RenderPub::Parallels, &RenderPub::SetParallels),
                                PropObj("Rotation", &RenderPub::Rotation, &RenderPub::SetRotation),
                            });

constexpr int32_t MapTableSteps = 7200; // tenths of a degree, -360.0 .. 359.9
struct TMapSinCosEntry {
  float Sin, Cos;
};
// Slot 3600 is 0 degrees and the slots on either side run in steps of 0.1 degree.
std::array<TMapSinCosEntry, MapTableSteps> MapSinCosTable{};
bool MapSinCosTableDone = false;

// The table slot of an angle in tenths of a degree (already rounded):
// wrapped by remainder, so a huge angle costs no loop.
inline const TMapSinCosEntry& MapTableEntry(double Tenths)
{
  // The remainder keeps its sign, so the slot lies between 1 and 7199. An angle of -450 degrees is
  // -4500 tenths, leaves -900 and reads slot 2700, which holds -90 degrees.
  const int32_t I = static_cast<int32_t>(std::fmod(Tenths, 3600.0));
  return MapSinCosTable[static_cast<size_t>(I + 3600)];
}

// Within one turn first: a longitude far beyond any turn would not round
// to a 64-bit integer.
inline double MapTenths(double Degrees) { return static_cast<double>(Round(std::fmod(Degrees, 360.0) * 10)); }
} // namespace

void CheckSinCosTable()
{
  if (MapSinCosTableDone)
    return;
  constexpr double DegToRad = 0.017453292519943295;
  for (int32_t I = 0; I < MapTableSteps; ++I) {
    // Slot 4500 is 900 steps past the middle and so holds the values for 90 degrees.
    const double A = (I - 3600) * 0.1 * DegToRad;
    MapSinCosTable[static_cast<size_t>(I)] = {static_cast<float>(std::sin(A)), static_cast<float>(std::cos(A))};
  }
  MapSinCosTableDone = true;
}

void MapSinCos(double Degrees, float& Sin, float& Cos)
{
  // This routine can be called on its own and so makes sure of the table; CalcSpherical leaves
  // that to Prepare to save the test per vertex.
  CheckSinCosTable();
  const TMapSinCosEntry& E = MapTableEntry(MapTenths(Degrees));
  Sin = E.Sin;
  Cos = E.Cos;
}

String TMapPersistent::ClassName() const { return QStringLiteral("TMapPersistent"); }

TMapRenderOptions::TMapRenderOptions(TMapSeries* AMap) : TMapPersistent(AMap)
{
  // One handler serves the rotation, the brush and both pens, so a change in any of them reaches
  // the series.
  const TNotifyEvent Change = [this](TObject* Sender) { Changed(Sender); };
  FRotation = std::make_unique<TPointXYFloat>(nullptr, 0.0f, Change);
  FBrush = std::make_unique<TZuzBrush>(Change);
  FBrush->InitColor(clNavy);
  FBrush->SetBackColor(clNavy);
  FBrush->Gradient()->SetEndColor(clNavy);
  FMeridians = std::make_unique<TZuzPen>(Change);
  FParallels = std::make_unique<TZuzPen>(Change);
}

TMapRenderOptions::~TMapRenderOptions() = default;

String TMapRenderOptions::ClassName() const { return QStringLiteral("TMapRenderOptions"); }

void TMapRenderOptions::Assign(TPersistent* Source)
{
  // The owned objects stay in place and take over the source's values, so pointers handed out by
  // the getters remain valid.
  if (auto* S = dynamic_cast<TMapRenderOptions*>(Source)) {
    FBrush->Assign(S->FBrush.get());
    FMeridians->Assign(S->FMeridians.get());
    FParallels->Assign(S->FParallels.get());
    FRotation->Assign(S->FRotation.get());
  } else
    TMapPersistent::Assign(Source);
}

void TMapRenderOptions::Changed(TObject* Sender)
{
  if (IMap)
    IMap->CanvasChanged(Sender);
}

void TMapRenderOptions::SetBrush(TZuzBrush* Value) { FBrush->Assign(Value); }
void TMapRenderOptions::SetMeridians(TZuzPen* Value) { FMeridians->Assign(Value); }
void TMapRenderOptions::SetParallels(TZuzPen* Value) { FParallels->Assign(Value); }
void TMapRenderOptions::SetRotation(TPointXYFloat* Value) { FRotation->Assign(Value); }

void TMapRenderOptions::Prepare()
{
  // XCenterDeg is held in tenths of a degree in spite of its name: a rotation of 12.34 gives 123.
  // A non-finite rotation counts as 0.
  CheckSinCosTable();
  // Kept within one turn: the longitude difference wraps by remainder.
  XCenterDeg = std::isfinite(FRotation->X()) ? static_cast<int32_t>(std::fmod(MapTenths(FRotation->X()), 3600.0)) : 0;
  // The centre latitude is not rounded to table steps, since its sine and cosine are worked out
  // directly, once per Prepare.
  const float Lat = std::isfinite(FRotation->Y()) ? FRotation->Y() : 0.0f;
  YCenterRad = static_cast<float>(Lat * (std::numbers::pi / 180.0));
  // Worked out wide and rounded once: the single routines may round
  // differently.
  SinYCenter = static_cast<float>(std::sin(static_cast<double>(YCenterRad)));
  CosYCenter = static_cast<float>(std::cos(static_cast<double>(YCenterRad)));
  IHorizAxis = IMap ? IMap->GetHorizAxis() : nullptr;
  IVertAxis = IMap ? IMap->GetVertAxis() : nullptr;
}

void TMapRenderOptions::CalcSpherical(float& X, float& Y) const
{
  // Graticule points need no depth; DrawSphere chooses the lines by their distance from the centre
  // instead.
  float Z = 0;
  CalcSpherical(X, Y, Z);
}

void TMapRenderOptions::CalcSpherical(float& X, float& Y, float& Z) const
{
  // This must come before the table is read, as a non-finite angle has no slot. Depth -1 is the
  // point directly opposite the viewer.
  if (!std::isfinite(X) || !std::isfinite(Y)) {
    X = Y = 0;
    Z = -1;
    return;
  }
  // Both terms are whole tenths, so the difference is exact. Longitude 10 seen from centre 350
  // gives 100 - 3500 = -3400, the same direction as 20 degrees.
  const TMapSinCosEntry& Lon = MapTableEntry(MapTenths(X) - XCenterDeg);
  const TMapSinCosEntry& Lat = MapTableEntry(MapTenths(Y));
  // Single products taken left to right, each rounded: the centre's term
  // first, then the longitude's.
  X = static_cast<float>(Lat.Cos * Lon.Sin * MapGlobeHalfWidth);
  // Seen from centre 0, 0, a point at longitude 90 on the equator gets X 114.59, Y 0 and a depth
  // of about 0: the right rim of the globe.
  Y = static_cast<float>((CosYCenter * Lat.Sin - SinYCenter * Lat.Cos * Lon.Cos) * MapGlobeHalfHeight);
  Z = SinYCenter * Lat.Sin + CosYCenter * Lat.Cos * Lon.Cos;
}

// Without an axis every position is pixel 0, so a series without a chart projects without failing.
int32_t TMapRenderOptions::HorizPixel(double Value) const { return IHorizAxis ? IHorizAxis->CalcXPosValue(Value) : 0; }

int32_t TMapRenderOptions::VertPixel(double Value) const { return IVertAxis ? IVertAxis->CalcYPosValue(Value) : 0; }

TPointFloat TMapRenderOptions::CalcPoint(float X, float Y) const
{
  CalcSpherical(X, Y);
  return TPointFloat{static_cast<float>(HorizPixel(X)), static_cast<float>(VertPixel(Y))};
}

TPoint TMapRenderOptions::CalcPoint(double X, double Y, float& Z) const
{
  float FX = static_cast<float>(X), FY = static_cast<float>(Y);
  CalcSpherical(FX, FY, Z);
  // The offset is added after the projection, so it slides the finished globe across the chart and
  // does not turn it.
  return TPoint{HorizPixel(IOffsetX + FX), VertPixel(IOffsetY + FY)};
}

TPoint TMapRenderOptions::CalcPoint2D(double X, double Y) const
{
  return TPoint{HorizPixel(IOffsetX + X), VertPixel(IOffsetY + Y)};
}

void TMapRenderOptions::DrawSphere(TCanvas3D* ACanvas, const TRect& R)
{
  if (FBrush->Style() != bsClear) {
    ACanvas->AssignBrush(FBrush.get(), FBrush->BackColor(), FBrush->Color());
    ACanvas->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
  }
  if (!FMeridians->Visible() && !FParallels->Visible())
    return;
  IHorizAxis = IMap ? IMap->GetHorizAxis() : nullptr;
  IVertAxis = IMap ? IMap->GetVertAxis() : nullptr;
  // 36 points in steps of 5 degrees run from 90 degrees before the centre to 85 after it. The one
  // buffer is refilled for each line.
  TPointFloatArray Line(36);
  const float RotX = FRotation->X(), RotY = FRotation->Y();
  if (FMeridians->Visible() && std::isfinite(RotX) && std::isfinite(RotY)) {
    ACanvas->AssignVisiblePenColor(FMeridians.get(), FMeridians->Color());
    for (int32_t I = 0; I < 36; ++I) {
      const int64_t Rel = Round(std::fmod(I * 10.0 - RotX, 360.0));
      const int64_t RMod = Rel % 360;
      if (RMod <= 0 || RMod >= 180)
        continue;
      const float M = static_cast<float>(I * 10 - 90);
      for (int32_t J = 0; J < 36; ++J)
        Line[static_cast<size_t>(J)] = CalcPoint(M, RotY - 90 + 5.0f * J);
      ACanvas->PolylineFloat(Line);
    }
  }
  if (FParallels->Visible() && std::isfinite(RotX) && std::isfinite(RotY)) {
    ACanvas->AssignVisiblePenColor(FParallels.get(), FParallels->Color());
    // The poles are single points, so the parallels stop at 80 degrees either side.
    for (int32_t I = -8; I <= 8; ++I) {
      const float D = static_cast<float>(I * 10) - RotY;
      // With the centre at latitude 30, the parallel at -60 is exactly 90 away and skipped, while
      // the one at -50 is drawn.
      if (D <= -90 || D >= 90)
        continue;
      const float P = static_cast<float>(I * 10);
      for (int32_t J = 0; J < 36; ++J)
        Line[static_cast<size_t>(J)] = CalcPoint(RotX - 90 + 5.0f * J, P);
      ACanvas->PolylineFloat(Line);
    }
  }
}
