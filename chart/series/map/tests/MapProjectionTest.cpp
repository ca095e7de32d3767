// The globe projection: the shared table of tenths of a degree against
// the published orthographic formulas and against pyproj, the cases the
// projection must get exactly, angles that wrap or are not numbers, and
// the graticule drawn for several view centres.
#include "chart/series/map/MapRenderOptions.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/map/tests/MapTestSupport.h"
#include "platform/tests/ExternalTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

namespace {

struct TGlobeCase {
  double Lon0, Lat0, Lon, Lat;
};

// View centres and points (longitude, latitude), all on the visible side.
const TGlobeCase GlobeCases[] = {
    {0, 0, 0, 0},      {0, 0, 45, 30},     {0, 0, -60, -45},     {10, 0, 10, 0},
    {10, 20, -30, 40}, {-75, 35, -80, 30}, {120, -30, 140, -10}, {0, 89.5, 75, 60},
    {0, -60, 30, -80}, {170, 0, -170, 10}, {-170, 10, 175, -5},  {33.3, 12.7, 5.55, -17.25},
};

// Snyder's orthographic projection on a sphere of radius 180/pi, its X
// doubled as the series draws it; Z the cosine of the distance from the
// centre.
void Published(const TGlobeCase& K, double& X, double& Y, double& Z)
{
  constexpr double D = std::numbers::pi / 180;
  const double L = (K.Lon - K.Lon0) * D, P = K.Lat * D, P0 = K.Lat0 * D;
  X = 2 * MapGlobeHalfHeight * std::cos(P) * std::sin(L);
  Y = MapGlobeHalfHeight * (std::cos(P0) * std::sin(P) - std::sin(P0) * std::cos(P) * std::cos(L));
  Z = std::sin(P0) * std::sin(P) + std::cos(P0) * std::cos(P) * std::cos(L);
}

// An angle error of one table step moves a point by at most this much.
constexpr double StepX = 2 * MapGlobeHalfHeight * 0.1 * std::numbers::pi / 180;
constexpr double StepY = MapGlobeHalfHeight * 0.1 * std::numbers::pi / 180;

void Project(const TGlobeCase& K, float& X, float& Y, float& Z)
{
  TMapRenderOptions O(nullptr);
  O.Rotation()->SetX(static_cast<float>(K.Lon0));
  O.Rotation()->SetY(static_cast<float>(K.Lat0));
  O.Prepare();
  X = static_cast<float>(K.Lon);
  Y = static_cast<float>(K.Lat);
  O.CalcSpherical(X, Y, Z);
}

} // namespace

TEST(MapProjection, MatchesThePublishedFormulas)
{
  for (const TGlobeCase& K : GlobeCases) {
    SCOPED_TRACE(testing::Message() << K.Lon0 << "," << K.Lat0 << " " << K.Lon << "," << K.Lat);
    double EX = 0, EY = 0, EZ = 0;
    Published(K, EX, EY, EZ);
    float X = 0, Y = 0, Z = 0;
    Project(K, X, Y, Z);
    EXPECT_NEAR(X, EX, StepX);
    EXPECT_NEAR(Y, EY, StepY);
    EXPECT_NEAR(Z, EZ, 0.1 * std::numbers::pi / 180);
  }
}

TEST(MapProjection, MatchesPyproj)
{
  QString Script = QStringLiteral("import pyproj\n");
  for (const TGlobeCase& K : GlobeCases)
    Script += QStringLiteral("t = pyproj.Transformer.from_crs('+proj=longlat +R=1', "
                             "'+proj=ortho +R=1 +lon_0=%1 +lat_0=%2', always_xy=True)\n"
                             "print('%.9f %.9f' % t.transform(%3, %4))\n")
                  .arg(K.Lon0)
                  .arg(K.Lat0)
                  .arg(K.Lon)
                  .arg(K.Lat);
  const QString Out = RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), Script});
  const QStringList Lines = Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(Lines.size(), static_cast<qsizetype>(std::size(GlobeCases))) << Out.toStdString();
  for (size_t I = 0; I < std::size(GlobeCases); ++I) {
    const TGlobeCase& K = GlobeCases[I];
    SCOPED_TRACE(testing::Message() << K.Lon0 << "," << K.Lat0 << " " << K.Lon << "," << K.Lat);
    const QStringList XY = Lines[static_cast<qsizetype>(I)].split(QLatin1Char(' '));
    ASSERT_EQ(XY.size(), 2);
    float X = 0, Y = 0, Z = 0;
    Project(K, X, Y, Z);
    EXPECT_NEAR(X, XY[0].toDouble() * 2 * MapGlobeHalfHeight, StepX);
    EXPECT_NEAR(Y, XY[1].toDouble() * MapGlobeHalfHeight, StepY);
  }
}

TEST(MapProjection, ExactCases)
{
  const struct {
    TGlobeCase K;
    float X, Y, Z;
  } Cases[] = {
      {{0, 0, 0, 0}, 0, 0, 1},    {{0, 0, 90, 0}, static_cast<float>(MapGlobeHalfWidth), 0, 0},
      {{0, 0, 180, 0}, 0, 0, -1}, {{0, 0, 0, 90}, 0, static_cast<float>(MapGlobeHalfHeight), 0},
      {{10, 0, 10, 0}, 0, 0, 1},  {{10, 0, 190, 0}, 0, 0, -1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.K.Lon0 << " " << C.K.Lon << "," << C.K.Lat);
    float X = 0, Y = 0, Z = 0;
    Project(C.K, X, Y, Z);
    EXPECT_NEAR(X, C.X, 1e-4);
    EXPECT_NEAR(Y, C.Y, 1e-4);
    EXPECT_NEAR(Z, C.Z, 1e-6);
  }
}

// The projection rounds to single precision where its operands are single,
// taking the products left to right: sine of the centre by cosine of the
// latitude, then by cosine of the longitude difference. Expected values
// worked out so in Python, each product rounded to single (struct 'f'),
// from the table's single sines and cosines of tenths of a degree and the
// centre's sine and cosine worked out in double and rounded to single.
TEST(MapProjection, SinglePrecisionSteps)
{
  const struct {
    float Lon0, Lat0, Lon, Lat;
    float X, Y, Z;
  } Cases[] = {
      {0, 30, -179.7f, -79.9f, -0.105219558f, -43.8268356f, -0.644121528f},
      {10, 45, -169.5f, -57.5f, -0.537292838f, -12.4019041f, -0.976281524f},
      {10, 45, -169.5f, 30.5f, -0.861618221f, 55.4694481f, -0.250356823f},
      {12.5f, -20, 150.3f, 40.1f, 58.8786812f, 23.5754948f, -0.752786934f},
      // A centre whose single sine is not that of the single sine routine.
      {0, -86.54f, 0, -90, 0, -3.4578979f, 0.998177171f},
      {0, -86.54f, 10.5f, -80.2f, 3.55442572f, 6.16406488f, 0.993712068f},
      {0, -86.54f, 120.3f, -45.7f, 69.0997086f, -22.6272926f, 0.693122089f},
      {0, -86.54f, -33.3f, 12.1f, -61.5156479f, 47.4638023f, -0.159914732f},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Lon0 << "," << K.Lat0 << " " << K.Lon << "," << K.Lat);
    TMapRenderOptions O(nullptr);
    O.Rotation()->SetX(K.Lon0);
    O.Rotation()->SetY(K.Lat0);
    O.Prepare();
    float X = K.Lon, Y = K.Lat, Z = 0;
    O.CalcSpherical(X, Y, Z);
    EXPECT_EQ(X, K.X);
    EXPECT_EQ(Y, K.Y);
    EXPECT_EQ(Z, K.Z);
  }
}

TEST(MapProjection, AnglesWrapAroundWhateverTheirSize)
{
  // Longitudes one or many turns apart, and latitudes and view centres
  // beyond a whole turn, land where their equivalent within one turn does.
  const struct {
    TGlobeCase A, B;
  } Cases[] = {
      {{0, 0, -350, 0}, {0, 0, 10, 0}},    {{0, 0, 3610, 20}, {0, 0, 10, 20}}, {{0, 0, -7190, 5}, {0, 0, 10, 5}},
      {{0, 0, 3600010, 0}, {0, 0, 10, 0}}, {{0, 0, 20, 400}, {0, 0, 20, 40}},  {{0, 0, 20, -725}, {0, 0, 20, -5}},
      {{0, 390, 10, 10}, {0, 30, 10, 10}}, {{-710, 0, 25, 0}, {10, 0, 25, 0}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.A.Lon0 << "," << C.A.Lat0 << " " << C.A.Lon << "," << C.A.Lat);
    float AX = 0, AY = 0, AZ = 0, BX = 0, BY = 0, BZ = 0;
    Project(C.A, AX, AY, AZ);
    Project(C.B, BX, BY, BZ);
    EXPECT_NEAR(AX, BX, 1e-3);
    EXPECT_NEAR(AY, BY, 1e-3);
    EXPECT_NEAR(AZ, BZ, 1e-6);
  }
  // A longitude far beyond any turn still projects at once onto the sphere.
  float X = 0, Y = 0, Z = 0;
  Project({0, 0, 1e30, 0}, X, Y, Z);
  EXPECT_LE(std::abs(X), MapGlobeHalfWidth + 1e-3);
  EXPECT_LE(std::abs(Z), 1.0f);
}

TEST(MapProjection, AnglesThatAreNoNumbersLieBehind)
{
  constexpr double Inf = std::numeric_limits<double>::infinity();
  const double Bad[][2] = {{std::nan(""), 0}, {0, std::nan("")}, {Inf, 0}, {0, -Inf}};
  for (const auto& B : Bad) {
    float X = 0, Y = 0, Z = 0;
    Project({0, 0, B[0], B[1]}, X, Y, Z);
    EXPECT_LT(Z, 0);
    EXPECT_TRUE(std::isfinite(X) && std::isfinite(Y));
  }
}

TEST(MapProjection, Graticule)
{
  const struct {
    float Lon0, Lat0;
    int Meridians, Parallels;
    bool ClearBrush;
  } Cases[] = {
      // 10 .. 170 degrees from the centre: longitudes -80 .. 80; parallels
      // -80 .. 80.
      {0, 0, 17, 17, false},
      // Parallels -40 .. 80 (d from -85 to 35).
      {0, 45, 17, 13, false},
      {5, 0, 18, 17, false},
      {0, 0, 17, 17, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Lon0 << "," << K.Lat0);
    TMapChart G;
    TMapRenderOptions* O = G.Map->RenderOptions();
    O->Rotation()->SetX(K.Lon0);
    O->Rotation()->SetY(K.Lat0);
    if (K.ClearBrush)
      O->Brush()->SetStyle(bsClear);
    O->Prepare();
    G.Canvas->Log.clear();
    O->DrawSphere(G.Canvas, TRect{10, 20, 110, 70});
    EXPECT_EQ(G.Canvas->Calls(QStringLiteral("Ellipse")).size(), K.ClearBrush ? 0 : 1);
    EXPECT_EQ(G.Canvas->Calls(QStringLiteral("PolylineFloat(36)")).size(), K.Meridians + K.Parallels);
    O->Meridians()->SetVisible(false);
    G.Canvas->Log.clear();
    O->DrawSphere(G.Canvas, TRect{10, 20, 110, 70});
    EXPECT_EQ(G.Canvas->Calls(QStringLiteral("PolylineFloat(36)")).size(), K.Parallels);
  }
}

namespace {
// Notes each line with its pen colour and points, and the disc's brush.
class TGraticuleCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::Ellipse;
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override
  {
    TRecordingCanvas::Ellipse(X1, Y1, X2, Y2);
    Disc = QStringLiteral("fill %1 back %2").arg(Brush()->Color(), 0, 16).arg(Brush()->BackColor(), 0, 16);
  }
  void PolylineFloat(std::span<const TPointFloat> P) override
  {
    Lines.push_back({Pen()->Color(), std::vector<TPointFloat>(P.begin(), P.end())});
  }
  QString Disc;
  std::vector<std::pair<TColor, std::vector<TPointFloat>>> Lines;
};
} // namespace

// The disc is filled with the brush's back colour over its colour; each
// meridian at longitude i * 10 - 90 runs from 90 degrees below the view
// centre's latitude in 5-degree steps, each parallel from 90 degrees west
// of its longitude, every point where the published projection puts it.
TEST(MapProjection, GraticulePointsAndDisc)
{
  TMapChart G;
  FixPlainScale(G.Chart, -120, 120, -60, 60);
  auto C = std::make_unique<TGraticuleCanvas>();
  TGraticuleCanvas* Log = C.get();
  G.Chart.SetInternalCanvas(std::move(C));
  TMapRenderOptions* O = G.Map->RenderOptions();
  O->Rotation()->SetX(5);
  O->Rotation()->SetY(45);
  O->Brush()->SetColor(clYellow);
  O->Brush()->SetBackColor(clBlue);
  O->Meridians()->SetColor(clRed);
  O->Parallels()->SetColor(clLime);
  G.Chart.Draw();
  O->Prepare();
  Log->Lines.clear();
  O->DrawSphere(Log, TRect{10, 20, 110, 70});
  EXPECT_EQ(Log->Disc, QStringLiteral("fill %1 back %2").arg(clBlue, 0, 16).arg(clYellow, 0, 16));
  // Meridians -80 .. 90 (r = 5 .. 175), parallels -40 .. 80 (d = -85 .. 35).
  std::vector<std::tuple<TColor, double, double, double, double>> Expected; // colour, lon, lat, step lon, step lat
  for (int M = -80; M <= 90; M += 10)
    Expected.emplace_back(clRed, M, 45 - 90, 0, 5);
  for (int P = -40; P <= 80; P += 10)
    Expected.emplace_back(clLime, 5 - 90, P, 5, 0);
  ASSERT_EQ(Log->Lines.size(), Expected.size());
  for (size_t L = 0; L < Expected.size(); ++L) {
    const auto& [Colour, Lon, Lat, DLon, DLat] = Expected[L];
    SCOPED_TRACE(testing::Message() << "line " << L << " at " << Lon << "," << Lat);
    EXPECT_EQ(Log->Lines[L].first, Colour);
    ASSERT_EQ(Log->Lines[L].second.size(), 36u);
    for (const int J : {0, 17, 35}) {
      double X = 0, Y = 0, Z = 0;
      Published({5, 45, Lon + DLon * J, Lat + DLat * J}, X, Y, Z);
      const TPointFloat Q = Log->Lines[L].second[static_cast<size_t>(J)];
      EXPECT_NEAR(Q.x, G.Map->CalcXPosValue(X), 1) << J;
      EXPECT_NEAR(Q.y, G.Map->CalcYPosValue(Y), 1) << J;
    }
  }
}
