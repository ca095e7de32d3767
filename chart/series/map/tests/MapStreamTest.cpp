// A chart with a map written and read back: the same polygons (vertices,
// texts, codes, values, own colours and settings), the same options; and
// polygon data that ends early or claims more than it holds refused.
#include "chart/series/map/MapSeries.h"

#include "chart/canvas/FloatXY.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/BackImage.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/core/SeriesList.h"
#include "chart/series/map/tests/MapTestSupport.h"
#include "platform/Filer.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

QByteArray Write(TComponent& C)
{
  TBytesStream S;
  WriteComponentToStream(S, &C);
  return S.Bytes();
}

TMapSeries* MapOf(TCustomAxisPanel& C)
{
  for (int32_t I = 0; I < C.SeriesCount(); ++I)
    if (auto* M = dynamic_cast<TMapSeries*>(C.GetSeries(I)))
      return M;
  return nullptr;
}

// A chart built by Build saved as a chart file of either kind and loaded
// into Read; the map read back.
TMapSeries* ThroughChartFile(TImageTChart& Read, bool Text, const std::function<void(TImageTChart&)>& Build)
{
  TImageTChart Source;
  Build(Source);
  if (Text)
    CopyChartThroughText(Source, Read);
  else
    CopyChartThroughFile(Source, Read);
  return MapOf(Read);
}

// The same for a chart holding one map set up by SetMap.
TMapSeries* MapThroughChartFile(TImageTChart& Read, bool Text, const std::function<void(TMapSeries*)>& SetMap)
{
  return ThroughChartFile(Read, Text, [&](TImageTChart& C) {
    auto* S = new TMapSeries(&C);
    C.AddSeries(S);
    SetMap(S);
  });
}

// The chart written into Bytes, read into R (emptied first); its map.
TMapSeries* ReadBack(TMapChart& R, const QByteArray& Bytes)
{
  R.Chart.FreeAllSeries();
  TBytesStream In(Bytes);
  ReadComponentFromStream(In, &R.Chart);
  return MapOf(R.Chart);
}

// Everything a polygon stores, as text.
QString Describe(const TMapSeries& S)
{
  QStringList R;
  for (int32_t I = 0; I < S.Shapes()->Count(); ++I) {
    const TZuzPolygon* P = S.Shapes()->Get(I);
    QStringList V;
    for (const TPointFloat& Q : P->PointValues())
      V << QStringLiteral("%1 %2").arg(Q.x).arg(Q.y);
    R << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
             .arg(P->Text(), P->Code())
             .arg(P->Z())
             .arg(S.InternalColor(I), 0, 16)
             .arg(P->Closed())
             .arg(P->ParentBrush())
             .arg(P->Offset()->X())
             .arg(P->Transparency())
             .arg(P->Size())
             .arg(V.join(QLatin1Char(',')));
  }
  return R.join(QLatin1Char('\n'));
}

void BuildMap(TMapChart& G)
{
  TZuzPolygon* A = G.AddShape({{1, 2}, {3.5, 2}, {3.5, 7.25}}, QStringLiteral("France"), 4.5);
  A->SetCode(QStringLiteral("FR"));
  A->SetColor(static_cast<TColor>(0x123456));
  TZuzPolygon* B = G.AddShape({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, QStringLiteral("Spain"), -2);
  B->SetClosed(false);
  B->SetParentBrush(false);
  B->Offset()->SetX(3);
  B->SetTransparency(40);
  B->SetSize(2.5f);
  G.AddShape({{0, 0}}, QString(), 0);
  G.Map->SetRender(rm3D);
  G.Map->RenderOptions()->Rotation()->SetX(25);
  G.Map->RenderOptions()->Rotation()->SetY(-10);
  G.Map->MapLegend()->SetStyle(lsTexts);
  G.Map->MapLegend()->Sort()->SetBy(mlsValue);
  G.Map->MapMarks()->SetStyle(mtBoth);
  G.Map->Offset()->SetY(1.5f);
  G.Map->SetTransparent(false);
}

} // namespace

TEST(MapStream, RoundTrip)
{
  TMapChart G;
  BuildMap(G);
  const QByteArray Bytes = Write(G.Chart);
  TMapChart R;
  R.Chart.FreeAllSeries();
  TBytesStream In(Bytes);
  ReadComponentFromStream(In, &R.Chart);
  TMapSeries* M = MapOf(R.Chart);
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->Count(), 3);
  EXPECT_EQ(Describe(*M), Describe(*G.Map));
  EXPECT_EQ(M->RenderMode(), rm3D);
  EXPECT_EQ(M->RenderOptions()->Rotation()->X(), 25);
  EXPECT_EQ(M->RenderOptions()->Rotation()->Y(), -10);
  EXPECT_EQ(M->MapLegend()->Style(), lsTexts);
  EXPECT_EQ(M->MapLegend()->Sort()->By(), mlsValue);
  EXPECT_EQ(M->MapMarks()->TextStyle(), mtBoth);
  EXPECT_EQ(M->Offset()->Y(), 1.5f);
  // Written again, byte for byte.
  EXPECT_EQ(Write(R.Chart), Bytes);
}

// An own colour equal to white (the value a polygon reads when it has no
// map at all) or black is still an own colour: it must come back as set,
// not as the palette's colour.
TEST(MapStream, OwnColourAtEitherEndSurvives)
{
  const TColor Colours[] = {static_cast<TColor>(0xFFFFFF), static_cast<TColor>(0x000000)};
  for (const TColor C : Colours) {
    TMapChart G;
    G.AddShape({{0, 0}, {1, 0}, {1, 1}}, QStringLiteral("Own"), 0.25)->SetColor(C);
    G.AddShape({{2, 0}, {3, 0}, {3, 1}}, QStringLiteral("Palette"), 0.75);
    TMapChart R;
    TMapSeries* M = ReadBack(R, Write(G.Chart));
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->Count(), 2);
    EXPECT_EQ(M->InternalColor(0), C) << std::hex << C;
    EXPECT_EQ(M->Shapes()->Get(0)->Color(), C) << std::hex << C;
    EXPECT_EQ(M->InternalColor(1), clDefault);
  }
}

// A polygon without its own colour takes the colour range's colour for its
// value. The range's scale is worked out again before each drawing, so a
// chart file read back shows the same colours: the range colours are
// settings of the series, the polygons' colours follow from them and stay
// unowned. Values 0, 1 and 3: the lowest takes the end colour, the highest
// the start colour, and 1 lies a third of the way, each channel of the end
// colour (white) moved a third of the way to the start colour's.
TEST(MapStream, RangeColoursOfUnownedPolygonsComeBackOnTheNextDrawing)
{
  const TColor Start = static_cast<TColor>(0x336699);
  const TColor Expected[] = {static_cast<TColor>(0xFFFFFF), static_cast<TColor>(0xBBCCDD), Start};
  const auto Set = [Start](TMapSeries* M) {
    const double Values[] = {0, 1, 3};
    for (const double Z : Values) {
      TZuzPolygon* P = M->Shapes()->Add();
      P->AddXY(Z, 0);
      P->AddXY(Z + 1, 0);
      P->AddXY(Z + 1, 1);
      P->SetZ(Z);
    }
    M->SetStartColor(Start);
  };
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text chart file" : "binary chart file");
    TImageTChart Read;
    TMapSeries* M = MapThroughChartFile(Read, Text, Set);
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->StartColor(), Start);
    Read.Draw();
    ASSERT_EQ(M->Shapes()->Count(), 3);
    for (int32_t I = 0; I < 3; ++I) {
      EXPECT_EQ(M->Shapes()->Get(I)->Color(), Expected[I]) << I << std::hex << " " << M->Shapes()->Get(I)->Color();
      EXPECT_EQ(M->InternalColor(I), clDefault) << I;
    }
  }
}

TEST(MapStream, DamagedPolygonDataIsRefused)
{
  TMapChart G;
  BuildMap(G);
  const QByteArray Bytes = Write(G.Chart);
  TBytesStream Own;
  G.Map->Polygon(1)->Points()->WriteData(Own);
  const QByteArray Data = Own.Bytes();
  const qsizetype At = Bytes.indexOf(Data);
  ASSERT_GT(At, 0);
  int32_t N = 0;
  std::memcpy(&N, Data.constData() + 1, 4);
  ASSERT_EQ(N, 4);

  const struct {
    const char* Name;
    int32_t Count;
  } Cases[] = {{"more points than it holds", 5}, {"fewer points than it holds", 3}, {"a negative count", -1}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    QByteArray Bad = Bytes;
    std::memcpy(Bad.data() + At + 1, &K.Count, 4);
    TMapChart R;
    R.Chart.FreeAllSeries();
    TBytesStream In(Bad);
    EXPECT_THROW(ReadComponentFromStream(In, &R.Chart), EReadError);
  }
  // A chart file that ends inside the polygon's data.
  {
    TMapChart R;
    R.Chart.FreeAllSeries();
    TBytesStream In(Bytes.left(At + Data.size() / 2));
    EXPECT_THROW(ReadComponentFromStream(In, &R.Chart), EReadError);
  }
  // The point holder itself keeps its vertices when refused.
  TZuzPolygon* P = G.Map->Polygon(1);
  const std::vector<TPointFloat> Before = P->PointValues();
  TBytesStream Short(Data.left(Data.size() - 3));
  EXPECT_THROW(P->Points()->ReadData(Short), EReadError);
  EXPECT_EQ(P->PointValues(), Before);
}

TEST(MapStream, CopiedAndOwnDataStored)
{
  TMapChart G;
  BuildMap(G);
  TZuzPolygon* P = G.Map->Polygon(0);
  P->Picture()->SetLeft(7);
  TMapSeries Copy(nullptr);
  Copy.Assign(G.Map);
  EXPECT_EQ(Copy.Count(), 3);
  EXPECT_EQ(Describe(Copy), Describe(*G.Map));
  EXPECT_EQ(Copy.RenderMode(), rm3D);
  EXPECT_EQ(Copy.MapMarks()->TextStyle(), mtBoth);
  EXPECT_EQ(Copy.Offset()->Y(), 1.5f);

  // The series' own values are stored only when asked for; the picture of
  // a legend symbol travels with its polygon.
  const QByteArray Without = Write(G.Chart);
  G.Map->CanSaveData = true;
  const QByteArray With = Write(G.Chart);
  EXPECT_GT(With.size(), Without.size());
  TMapChart R;
  R.Chart.FreeAllSeries();
  TBytesStream In(With);
  ReadComponentFromStream(In, &R.Chart);
  TMapSeries* M = MapOf(R.Chart);
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->Count(), 3);
  EXPECT_EQ(M->Shapes()->Count(), 3);
  EXPECT_EQ(Describe(*M), Describe(*G.Map));
  EXPECT_TRUE(M->Polygon(0)->IsPictureStored());
  EXPECT_EQ(M->Polygon(0)->Picture()->Left(), 7);
  EXPECT_FALSE(M->Polygon(1)->IsPictureStored());
}

// Copied onto a map that already has polygons of its own: the copy has the
// source's polygons, one per value, and none of its earlier ones.
TEST(MapStream, AssignOntoAFilledMapReplacesItsPolygons)
{
  TMapChart G;
  BuildMap(G);
  TMapChart T;
  for (int32_t I = 0; I < 5; ++I)
    T.AddShape({{0, 0}, {9, 0}, {9, 9}}, QStringLiteral("Old%1").arg(I), I + 1);
  T.Map->Polygon(4)->SetCode(QStringLiteral("OLD"));
  T.Map->Assign(G.Map);
  EXPECT_EQ(T.Map->Count(), 3);
  EXPECT_EQ(T.Map->Shapes()->Count(), 3);
  EXPECT_EQ(Describe(*T.Map), Describe(*G.Map));
  EXPECT_EQ(T.Map->Shapes()->GetByCode(QStringLiteral("OLD")), nullptr);
}

// A polygon that fills with the map's brush reads as transparent when that
// brush is clear; read back, it must still follow the map's brush (and
// turn solid with it), not have taken a clear brush of its own.
TEST(MapStream, PolygonOnAClearMapBrushStillFollowsIt)
{
  TMapChart G;
  G.AddShape({{0, 0}, {1, 0}, {1, 1}}, QStringLiteral("Follows"), 1);
  TZuzPolygon* Own = G.AddShape({{2, 0}, {3, 0}, {3, 1}}, QStringLiteral("Own"), 2);
  Own->SetTransparent(true);
  G.Map->Brush()->SetStyle(bsClear);
  ASSERT_TRUE(G.Map->Polygon(0)->Transparent());
  TMapChart R;
  TMapSeries* M = ReadBack(R, Write(G.Chart));
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(Describe(*M), Describe(*G.Map));
  EXPECT_TRUE(M->Polygon(0)->ParentBrush());
  EXPECT_FALSE(M->Polygon(1)->ParentBrush());
  EXPECT_TRUE(M->Polygon(1)->Transparent());
  M->Brush()->SetStyle(bsSolid);
  EXPECT_FALSE(M->Polygon(0)->Transparent());
  EXPECT_TRUE(M->Polygon(1)->Transparent());
}

// The globe's fill starts navy on all three of its colours; any other
// colour given to them, white and black included, comes back from the file.
TEST(MapStream, GlobeFillColoursComeBack)
{
  const TColor Colours[] = {static_cast<TColor>(0xFFFFFF), static_cast<TColor>(0x000000),
                            static_cast<TColor>(0x123456)};
  for (const TColor C : Colours) {
    TMapChart G;
    G.AddShape({{0, 0}, {1, 0}, {1, 1}}, QStringLiteral("A"), 1);
    TZuzBrush* B = G.Map->RenderOptions()->Brush();
    B->SetColor(C);
    B->SetBackColor(C);
    TMapChart R;
    TMapSeries* M = ReadBack(R, Write(G.Chart));
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->RenderOptions()->Brush()->Color(), C) << std::hex << C;
    EXPECT_EQ(M->RenderOptions()->Brush()->BackColor(), C) << std::hex << C;
  }
  // Left alone, navy it reads back.
  TMapChart G;
  TMapChart R;
  TMapSeries* M = ReadBack(R, Write(G.Chart));
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->RenderOptions()->Brush()->Color(), clNavy);
  EXPECT_EQ(M->RenderOptions()->Brush()->BackColor(), clNavy);
}

// The size of one-vertex polygons is the pointer's float size, which the
// pointer itself does not write: the map writes it beside the pointer. A
// map without a pointer reads back without one (and so with size 1).
TEST(MapStream, PointSizeComesBack)
{
  const struct {
    const char* Name;
    std::function<void(TMapSeries&)> Change;
    float Size;
    bool HasPointer;
  } Cases[] = {
      {"no pointer", [](TMapSeries&) {}, 1.0f, false},
      {"a pointer only read", [](TMapSeries& S) { S.Pointer(); }, 0.1f, true},
      {"a size set", [](TMapSeries& S) { S.SetPointSize(0.5f); }, 0.5f, true},
      {"a size of 1", [](TMapSeries& S) { S.SetPointSize(1); }, 1.0f, true},
  };
  // The chart file as written, and as its text form read back to binary.
  const auto AsIs = [](const QByteArray& B) { return B; };
  for (const auto& Kind : {std::function<QByteArray(const QByteArray&)>(AsIs), {ChartBytesThroughText}})
    for (const auto& K : Cases) {
      SCOPED_TRACE(K.Name);
      TMapChart G;
      G.AddShape({{5, 5}}, QStringLiteral("dot"), 1);
      K.Change(*G.Map);
      TMapChart R;
      TMapSeries* M = ReadBack(R, Kind(Write(G.Chart)));
      ASSERT_NE(M, nullptr);
      EXPECT_EQ(M->IsPointerStored(), K.HasPointer);
      EXPECT_FLOAT_EQ(M->PointSize(), K.Size);
    }
}

// Each setting of a polygon, set away from where a polygon starts (to
// white, black or off, values other classes start with, included), comes
// back from the component stream and from both chart file kinds, and is
// copied with the polygon. A polygon's colour, text and value live in the
// map and go with it.
TEST(MapStream, EveryPolygonSettingComesBack)
{
  const struct {
    const char* Name;
    std::function<void(TZuzPolygon*)> Set;
    std::function<void(const TZuzPolygon*)> Check;
  } Cases[] = {
      {"own brush white, crossed",
       [](TZuzPolygon* P) {
         P->SetParentBrush(false);
         P->Brush()->SetColor(clWhite);
         P->Brush()->SetStyle(bsCross);
       },
       [](const TZuzPolygon* P) {
         EXPECT_FALSE(P->ParentBrush());
         EXPECT_EQ(P->Brush()->Color(), clWhite);
         EXPECT_EQ(P->Brush()->Style(), bsCross);
       }},
      {"own brush black",
       [](TZuzPolygon* P) {
         P->SetParentBrush(false);
         P->Brush()->SetColor(clBlack);
       },
       [](const TZuzPolygon* P) { EXPECT_EQ(P->Brush()->Color(), clBlack); }},
      {"own pen",
       [](TZuzPolygon* P) {
         P->SetParentPen(false);
         P->Pen()->SetColor(clWhite);
         P->Pen()->SetWidth(3);
         P->Pen()->SetStyle(psDot);
       },
       [](const TZuzPolygon* P) {
         EXPECT_FALSE(P->ParentPen());
         EXPECT_EQ(P->Pen()->Color(), clWhite);
         EXPECT_EQ(P->Pen()->Width(), 3);
         EXPECT_EQ(P->Pen()->Style(), psDot);
       }},
      {"hidden pen", [](TZuzPolygon* P) { P->Pen()->SetVisible(false); },
       [](const TZuzPolygon* P) { EXPECT_FALSE(P->Pen()->Visible()); }},
      {"gradient",
       [](TZuzPolygon* P) {
         P->Gradient()->SetVisible(true);
         P->Gradient()->SetStartColor(clBlack);
         P->Gradient()->SetEndColor(clWhite);
         P->Gradient()->SetDirection(gdLeftRight);
       },
       [](const TZuzPolygon* P) {
         const TZuzGradient* G = P->GradientIfAny();
         ASSERT_NE(G, nullptr);
         EXPECT_TRUE(G->Visible());
         EXPECT_EQ(G->StartColor(), clBlack);
         EXPECT_EQ(G->EndColor(), clWhite);
         EXPECT_EQ(G->Direction(), gdLeftRight);
       }},
      {"transparent", [](TZuzPolygon* P) { P->SetTransparent(true); },
       [](const TZuzPolygon* P) {
         EXPECT_TRUE(P->Transparent());
         EXPECT_FALSE(P->ParentBrush());
       }},
      {"open, sized, see-through, shifted",
       [](TZuzPolygon* P) {
         P->SetClosed(false);
         P->SetSize(-1.5f);
         P->SetTransparency(100);
         P->Offset()->SetX(-2);
         P->Offset()->SetY(0.25f);
       },
       [](const TZuzPolygon* P) {
         EXPECT_FALSE(P->Closed());
         EXPECT_EQ(P->Size(), -1.5f);
         EXPECT_EQ(P->Transparency(), 100);
         EXPECT_EQ(P->Offset()->X(), -2);
         EXPECT_EQ(P->Offset()->Y(), 0.25f);
       }},
      {"code, text, value and a white colour",
       [](TZuzPolygon* P) {
         P->SetCode(QStringLiteral("ES"));
         P->SetText(QStringLiteral("Spain"));
         P->SetZ(-3.5);
         P->SetColor(clWhite);
       },
       [](const TZuzPolygon* P) {
         EXPECT_EQ(P->Code(), QStringLiteral("ES"));
         EXPECT_EQ(P->Text(), QStringLiteral("Spain"));
         EXPECT_EQ(P->Z(), -3.5);
         EXPECT_EQ(P->Color(), clWhite);
       }},
      {"legend picture placed", [](TZuzPolygon* P) { P->Picture()->SetLeft(4); },
       [](const TZuzPolygon* P) {
         ASSERT_TRUE(P->IsPictureStored());
         EXPECT_EQ(const_cast<TZuzPolygon*>(P)->Picture()->Left(), 4);
       }},
  };
  const auto Build = [](TCustomAxisPanel& C, const std::function<void(TZuzPolygon*)>& Set) {
    auto* M = new TMapSeries(&C);
    C.AddSeries(M);
    for (int32_t I = 0; I < 2; ++I) {
      TZuzPolygon* P = M->Shapes()->Add();
      P->AddXY(I, 0);
      P->AddXY(I + 1, 0);
      P->AddXY(I + 1, 1);
    }
    Set(M->Polygon(1));
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    {
      SCOPED_TRACE("component stream");
      TImageTChart Source;
      Build(Source, K.Set);
      const QByteArray Bytes = Write(Source);
      TImageTChart Read;
      TBytesStream In(Bytes);
      ReadComponentFromStream(In, &Read);
      TMapSeries* M = MapOf(Read);
      ASSERT_NE(M, nullptr);
      ASSERT_EQ(M->Shapes()->Count(), 2);
      K.Check(M->Polygon(1));
    }
    for (const bool Text : {false, true}) {
      SCOPED_TRACE(Text ? "text chart file" : "binary chart file");
      TImageTChart Read;
      TMapSeries* M = ThroughChartFile(Read, Text, [&](TImageTChart& C) { Build(C, K.Set); });
      ASSERT_NE(M, nullptr);
      ASSERT_EQ(M->Shapes()->Count(), 2);
      K.Check(M->Polygon(1));
    }
    {
      SCOPED_TRACE("copied series");
      TImageTChart Source;
      Build(Source, K.Set);
      TImageTChart Target;
      auto* Copy = new TMapSeries(&Target);
      Target.AddSeries(Copy);
      Copy->Assign(MapOf(Source));
      ASSERT_EQ(Copy->Shapes()->Count(), 2);
      K.Check(Copy->Polygon(1));
    }
  }
}

// The globe's settings away from where they start, white, black and off
// included, come back from the component stream and both chart file kinds,
// and are copied with the options.
TEST(MapStream, GlobeSettingsComeBack)
{
  const auto Set = [](TMapRenderOptions* O) {
    O->Brush()->SetStyle(bsCross);
    O->Brush()->Gradient()->SetEndColor(clWhite);
    O->Brush()->Gradient()->SetStartColor(clBlack);
    O->Brush()->Gradient()->SetVisible(true);
    O->Meridians()->SetColor(clWhite);
    O->Meridians()->SetWidth(2);
    O->Parallels()->SetVisible(false);
    O->Rotation()->SetX(-35.5f);
    O->Rotation()->SetY(12);
  };
  const auto Check = [](const TMapRenderOptions* O) {
    EXPECT_EQ(O->Brush()->Style(), bsCross);
    EXPECT_EQ(O->Brush()->Gradient()->EndColor(), clWhite);
    EXPECT_EQ(O->Brush()->Gradient()->StartColor(), clBlack);
    EXPECT_TRUE(O->Brush()->Gradient()->Visible());
    EXPECT_EQ(O->Meridians()->Color(), clWhite);
    EXPECT_EQ(O->Meridians()->Width(), 2);
    EXPECT_TRUE(O->Meridians()->Visible());
    EXPECT_FALSE(O->Parallels()->Visible());
    EXPECT_EQ(O->Rotation()->X(), -35.5f);
    EXPECT_EQ(O->Rotation()->Y(), 12);
  };
  {
    SCOPED_TRACE("component stream");
    TMapChart G;
    Set(G.Map->RenderOptions());
    TMapChart R;
    TMapSeries* M = ReadBack(R, Write(G.Chart));
    ASSERT_NE(M, nullptr);
    Check(M->RenderOptions());
  }
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text chart file" : "binary chart file");
    TImageTChart Read;
    TMapSeries* M = MapThroughChartFile(Read, Text, [&](TMapSeries* S) { Set(S->RenderOptions()); });
    ASSERT_NE(M, nullptr);
    Check(M->RenderOptions());
  }
  {
    SCOPED_TRACE("copied");
    TMapRenderOptions A(nullptr), B(nullptr);
    Set(&A);
    B.Assign(&A);
    Check(&B);
  }
}

// Every marks and legend option away from where it starts comes back from
// the component stream and both chart file kinds, and is copied with its
// options object.
TEST(MapStream, MarksAndLegendOptionsComeBack)
{
  const auto Set = [](TMapSeries* M) {
    TMapMarks* K = M->MapMarks();
    K->SetAutoSize(false);
    K->SetAutoTextColor(false);
    K->SetCentroid(false);
    K->SetStyle(mtCode);
    K->SetUppercase(true);
    TMapLegend* L = M->MapLegend();
    L->SetIncludeUnNamed(true);
    L->SetIncludeZero(true);
    L->SetStyle(lsGroups);
    L->Sort()->SetBy(mlsNone);
    L->Sort()->SetInverted(true);
  };
  const auto CheckMarks = [](const TMapMarks* K) {
    EXPECT_FALSE(K->AutoSize());
    EXPECT_FALSE(K->AutoTextColor());
    EXPECT_FALSE(K->Centroid());
    EXPECT_EQ(K->TextStyle(), mtCode);
    EXPECT_TRUE(K->Uppercase());
  };
  const auto CheckLegend = [](const TMapLegend* L) {
    EXPECT_TRUE(L->IncludeUnNamed());
    EXPECT_TRUE(L->IncludeZero());
    EXPECT_EQ(L->Style(), lsGroups);
    EXPECT_EQ(L->Sort()->By(), mlsNone);
    EXPECT_TRUE(L->Sort()->Inverted());
  };
  {
    SCOPED_TRACE("component stream");
    TMapChart G;
    Set(G.Map);
    TMapChart R;
    TMapSeries* M = ReadBack(R, Write(G.Chart));
    ASSERT_NE(M, nullptr);
    CheckMarks(M->MapMarks());
    CheckLegend(M->MapLegend());
  }
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text chart file" : "binary chart file");
    TImageTChart Read;
    TMapSeries* M = MapThroughChartFile(Read, Text, Set);
    ASSERT_NE(M, nullptr);
    CheckMarks(M->MapMarks());
    CheckLegend(M->MapLegend());
  }
  {
    SCOPED_TRACE("copied");
    TMapChart A, B;
    Set(A.Map);
    B.Map->MapMarks()->Assign(A.Map->MapMarks());
    B.Map->MapLegend()->Assign(A.Map->MapLegend());
    CheckMarks(B.Map->MapMarks());
    CheckLegend(B.Map->MapLegend());
  }
}
