// Polygons and values in step: adding either side, deleting one or a
// range, freeing a polygon, swapping, sorting, clearing; groups and parts
// after a polygon goes; the polygon geometry; groups; sample shapes;
// bounds and the small colour rules.
#include "chart/series/map/PolygonGroups.h"

#include "chart/canvas/FloatXY.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/core/ChartValueList.h"
#include "chart/series/map/tests/MapTestSupport.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/BasicFunctions.h"
#include "platform/ClassRegistry.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Ten squares: polygon i is the unit square at (10 i, 0), text "Ti",
// value i and colour i + 1.
void FillTen(TMapChart& G)
{
  for (int I = 0; I < 10; ++I) {
    TZuzPolygon* P = G.AddShape({{10.0 * I, 0}, {10.0 * I + 1, 0}, {10.0 * I + 1, 1}, {10.0 * I, 1}},
                                QStringLiteral("T%1").arg(I), I);
    P->SetColor(static_cast<TColor>(I + 1));
  }
}

// Each polygon still carries its own text, value, colour and outline: the
// number in the text is its value, its colour less one, and a tenth of its
// first vertex.
void ExpectInStep(const TMapSeries& S)
{
  ASSERT_EQ(S.Count(), S.Shapes()->Count());
  for (int32_t I = 0; I < S.Count(); ++I) {
    const TZuzPolygon* P = S.Shapes()->Get(I);
    const double N = P->Text().mid(1).toDouble();
    EXPECT_EQ(P->Z(), N) << I;
    EXPECT_EQ(S.InternalColor(I), static_cast<TColor>(N + 1)) << I;
    EXPECT_EQ(P->Points()->XValue(0), 10 * N) << I;
    EXPECT_EQ(P->Index(), I);
  }
}

QStringList Texts(std::initializer_list<int> Numbers)
{
  QStringList R;
  for (int N : Numbers)
    R << QStringLiteral("T%1").arg(N);
  return R;
}

} // namespace

TEST(MapPolygons, AddingEitherSideAddsTheOther)
{
  TMapChart G;
  G.Map->Shapes()->Add();
  EXPECT_EQ(G.Map->Count(), 1);
  EXPECT_EQ(G.Map->AddXY(0, 0), 1);
  EXPECT_EQ(G.Map->Shapes()->Count(), 2);
  G.Map->AddXYZ(0, 0, 7);
  EXPECT_EQ(G.Map->Shapes()->Count(), 3);
  EXPECT_EQ(G.Map->Polygon(2)->Z(), 7);
  // A vetoed add adds no polygon, and a new polygon cannot loop asking
  // for a value that is never added.
  G.Map->OnBeforeAdd = [](TChartSeries*) { return false; };
  EXPECT_EQ(G.Map->AddXY(0, 0), -1);
  EXPECT_EQ(G.Map->Shapes()->Count(), 3);
}

TEST(MapPolygons, DeletingKeepsPolygonsWithTheirValues)
{
  const struct {
    const char* Name;
    std::function<void(TMapSeries&)> Act;
    QStringList Left;
  } Cases[] = {
      {"one value", [](TMapSeries& S) { S.Delete(3); }, Texts({0, 1, 2, 4, 5, 6, 7, 8, 9})},
      {"a range", [](TMapSeries& S) { S.Delete(2, 3); }, Texts({0, 1, 5, 6, 7, 8, 9})},
      {"the last of a range", [](TMapSeries& S) { S.Delete(7, 3); }, Texts({0, 1, 2, 3, 4, 5, 6})},
      {"a polygon freed", [](TMapSeries& S) { S.Shapes()->TCollection::Delete(4); },
       Texts({0, 1, 2, 3, 5, 6, 7, 8, 9})},
      {"polygons freed as a run", [](TMapSeries& S) { S.Shapes()->Delete(0, 2); }, Texts({2, 3, 4, 5, 6, 7, 8, 9})},
      {"swapped", [](TMapSeries& S) { S.Shapes()->Exchange(1, 3); }, Texts({0, 3, 2, 1, 4, 5, 6, 7, 8, 9})},
      {"swapped back to front", [](TMapSeries& S) { S.Shapes()->Exchange(8, 2); },
       Texts({0, 1, 8, 3, 4, 5, 6, 7, 2, 9})},
      {"sorted by value",
       [](TMapSeries& S) {
         S.Polygon(0)->SetZ(0.5);
         S.Polygon(0)->SetText(QStringLiteral("T0.5"));
         S.Polygon(0)->SetColor(static_cast<TColor>(1.5 + 0.5));
         S.ZValues()->SetOrder(loDescending);
         S.ZValues()->Sort();
       },
       Texts({9, 8, 7, 6, 5, 4, 3, 2, 1}) << QStringLiteral("T0.5")},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TMapChart G;
    FillTen(G);
    K.Act(*G.Map);
    EXPECT_EQ(ShapeTexts(*G.Map), K.Left);
    if (QLatin1String(K.Name) != QLatin1String("sorted by value"))
      ExpectInStep(*G.Map);
    else
      EXPECT_EQ(G.Map->Count(), 10);
  }
}

TEST(MapPolygons, ABadDeleteTouchesNothing)
{
  TMapChart G;
  FillTen(G);
  EXPECT_ANY_THROW(G.Map->Delete(10));
  EXPECT_ANY_THROW(G.Map->Delete(-1));
  EXPECT_ANY_THROW(G.Map->Delete(8, 5));
  EXPECT_EQ(G.Map->Count(), 10);
  ExpectInStep(*G.Map);
}

TEST(MapPolygons, ClearingEmptiesValuesPolygonsAndGroups)
{
  TMapChart G;
  FillTen(G);
  G.Map->Groups()->Add(QStringLiteral("all"))->Add(G.Map);
  G.Map->Clear();
  EXPECT_EQ(G.Map->Count(), 0);
  EXPECT_EQ(G.Map->Shapes()->Count(), 0);
  EXPECT_EQ(G.Map->Groups()->Count(), 0);
}

TEST(MapPolygons, GroupsAndPartsForgetAPolygonThatGoes)
{
  const struct {
    const char* Name;
    std::function<void(TMapSeries&)> Act;
  } Ways[] = {
      {"value deleted", [](TMapSeries& S) { S.Delete(2); }},
      {"range deleted", [](TMapSeries& S) { S.Delete(1, 2); }},
      {"polygon freed", [](TMapSeries& S) { S.Shapes()->TCollection::Delete(2); }},
  };
  for (const auto& W : Ways) {
    SCOPED_TRACE(W.Name);
    TMapChart G;
    FillTen(G);
    TZuzPolygon* Island = G.Map->Polygon(5);
    Island->ParentShape = G.Map->Polygon(2);
    TZuzPolygonGroup* Grp = G.Map->Groups()->Add(QStringLiteral("g"));
    const int32_t Members[] = {1, 2, 3, 2};
    Grp->Add(Members);
    W.Act(*G.Map);
    EXPECT_EQ(Island->ParentShape, nullptr);
    std::set<const TZuzPolygon*> Alive;
    for (int32_t I = 0; I < G.Map->Shapes()->Count(); ++I)
      Alive.insert(G.Map->Polygon(I));
    for (const TZuzPolygon* P : Grp->Shapes)
      EXPECT_TRUE(Alive.count(P));
    // Working on the group after the delete reads only live polygons.
    Grp->SetColor(clRed);
    Grp->Resize(2, 2);
    EXPECT_EQ(Grp->Color(), clRed);
  }
}

TEST(MapPolygons, Geometry)
{
  TMapChart G;
  TZuzPolygon* Sq = G.AddShape({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  Sq->Resize(2, 2);
  TRectF B = Sq->ValueBounds();
  EXPECT_EQ((std::vector<float>{B.Left, B.Top, B.Right, B.Bottom}), (std::vector<float>{-1, -1, 3, 3}));
  Sq->OffsetValues(0, 5);
  B = Sq->ValueBounds();
  EXPECT_EQ((std::vector<float>{B.Left, B.Top, B.Right, B.Bottom}), (std::vector<float>{-1, 4, 3, 8}));
  Sq->Offset()->SetX(10);
  G.Map->Offset()->SetY(1);
  B = Sq->ValueBounds();
  EXPECT_EQ((std::vector<float>{B.Left, B.Top, B.Right, B.Bottom}), (std::vector<float>{9, 5, 13, 9}));
  EXPECT_TRUE(Sq->Siblings().empty());

  const struct {
    const char* Name;
    std::vector<double> X, Y;
    bool Convex;
  } Shapes[] = {
      {"triangle", {0, 4, 0}, {0, 0, 3}, true},
      {"star", {0, 1, 4, 1, 0, -1, -4, -1}, {4, 1, 0, -1, -4, -1, 0, 1}, false},
      {"collinear", {0, 1, 2}, {0, 1, 2}, false},
      {"two points", {0, 1}, {0, 1}, false},
      {"square turning the other way", {0, 0, 2, 2}, {0, 2, 2, 0}, true},
  };
  for (const auto& S : Shapes)
    EXPECT_EQ(IsConvexPolygon(S.X, S.Y), S.Convex) << S.Name;
  EXPECT_FALSE(Sq->IsConcave());

  // A point holder takes no sample points, whoever asks: its vertices stay.
  TChartSeries* Holder = Sq->Points();
  Holder->FillSampleValues(10);
  EXPECT_EQ(Holder->Count(), 4);
  B = Sq->ValueBounds();
  EXPECT_EQ((std::vector<float>{B.Left, B.Top, B.Right, B.Bottom}), (std::vector<float>{9, 5, 13, 9}));
}

TEST(MapPolygons, OwnBrushesTextsAndLookups)
{
  TMapChart G;
  TZuzPolygon* P = G.AddShape({{0, 0}, {1, 1}}, QStringLiteral("France"));
  P->SetCode(QStringLiteral("FR"));
  TZuzPolygon* Q = G.AddShape({{0, 0}, {1, 1}});
  G.Map->Brush()->SetStyle(bsSolid);
  EXPECT_FALSE(P->Transparent());
  P->SetTransparent(true);
  EXPECT_FALSE(P->ParentBrush());
  EXPECT_TRUE(P->Transparent());
  EXPECT_EQ(G.Map->Shapes()->GetByCode(QStringLiteral("fr")), P);
  EXPECT_EQ(G.Map->Shapes()->GetByName(QStringLiteral("FRANCE")), P);
  EXPECT_EQ(G.Map->Shapes()->GetByCode(QStringLiteral("")), Q);
  EXPECT_EQ(G.Map->Shapes()->GetByName(QStringLiteral("Spain")), nullptr);
  EXPECT_EQ(P->DisplayName(), QStringLiteral("France"));
  Q->SetCode(QStringLiteral("XX"));
  EXPECT_EQ(Q->DisplayName(), QStringLiteral("XX"));
  // Parts: the parent lists its parts, a part its parent and siblings.
  TZuzPolygon* Island = G.AddShape({{5, 5}});
  Island->ParentShape = P;
  Q->ParentShape = P;
  EXPECT_EQ(P->Siblings(), (TZuzPolygons{Q, Island}));
  EXPECT_EQ(Island->Siblings(), (TZuzPolygons{P, Q, Island}));
}

TEST(MapGroups, ShowHideColourMoveAndScale)
{
  TMapChart G;
  TZuzPolygon* A = G.AddShape({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, QStringLiteral("A"), 1);
  TZuzPolygon* B = G.AddShape({{3, 0}, {4, 0}, {4, 1}, {3, 1}}, QStringLiteral("B"), 2);
  TZuzPolygon* Island = G.AddShape({{9, 9}}, QStringLiteral("a"), 3);
  Island->ParentShape = A;
  TZuzPolygonGroup* Empty = G.Map->Groups()->Add(QStringLiteral("none"));
  EXPECT_EQ(Empty->Color(), clNone);
  EXPECT_FALSE(Empty->Visible());
  Empty->Add(0, -1);
  EXPECT_EQ(Empty->Count(), 0);
  EXPECT_THROW(Empty->Add(0, 3), EListError);
  EXPECT_EQ(Empty->Count(), 0);
  Empty->Resize(2, 2);

  TZuzPolygonGroup* Grp = G.Map->Groups()->Add(QStringLiteral("Squares"), QStringLiteral("FR"), TZuzPolygons{A});
  Grp->Add(B);
  EXPECT_TRUE(Grp->HasShape(A));
  EXPECT_TRUE(Grp->HasShape(Island));
  EXPECT_EQ(G.Map->Groups()->IndexWithShape(Island), 1);
  EXPECT_EQ(G.Map->Groups()->IndexOfCode(QStringLiteral("fr")), -1);
  EXPECT_EQ(G.Map->Groups()->GetByCode(QStringLiteral("FR")), Grp);
  EXPECT_EQ(G.Map->Groups()->GetByName(QStringLiteral("squares")), nullptr);
  EXPECT_THROW(G.Map->Groups()->Get(2), EListError);

  Grp->Hide();
  EXPECT_FALSE(Grp->Visible());
  EXPECT_FALSE(A->Points()->Active());
  Grp->Show();
  EXPECT_TRUE(B->Points()->Active());
  Grp->SetColor(clRed);
  EXPECT_EQ(A->Color(), clRed);
  EXPECT_EQ(Grp->Color(), clRed);
  Grp->Resize(2, 2);
  TRectF RA = A->ValueBounds(), RB = B->ValueBounds();
  EXPECT_EQ((std::vector<float>{RA.Left, RA.Top, RA.Right, RA.Bottom}), (std::vector<float>{-2, -0.5f, 0, 1.5f}));
  EXPECT_EQ((std::vector<float>{RB.Left, RB.Top, RB.Right, RB.Bottom}), (std::vector<float>{4, -0.5f, 6, 1.5f}));
  Grp->Offset(1, 0);
  EXPECT_EQ(A->ValueBounds().Left, -1);
}

// A group put into the list replaces the one at that index, which the list
// frees; what the list cannot hold is refused and leaves it as it was.
TEST(MapGroups, PutReplacesAGroup)
{
  struct TCountedGroup : TZuzPolygonGroup {
    TCountedGroup(TMapSeries* AMap, int& AFreed) : TZuzPolygonGroup(AMap), Freed(AFreed) {}
    ~TCountedGroup() override { ++Freed; }
    int& Freed;
  };
  TMapChart G;
  TZuzPolygon* A = G.AddShape({{0, 0}, {1, 0}, {1, 1}}, QStringLiteral("A"), 1);
  TZuzPolygonGroups* L = G.Map->Groups();
  int Freed = 0;
  auto* First = new TCountedGroup(G.Map, Freed);
  First->SetText(QStringLiteral("first"));
  L->Add(QStringLiteral("placeholder"));
  L->Add(QStringLiteral("second"));
  L->Put(0, First);
  EXPECT_EQ(L->Count(), 2);
  EXPECT_EQ(L->Get(0), First);
  EXPECT_EQ(L->GetByName(QStringLiteral("placeholder")), nullptr);
  EXPECT_EQ(L->GetByName(QStringLiteral("first")), First);
  L->Put(0, First);
  EXPECT_EQ(Freed, 0);

  auto* Other = new TCountedGroup(G.Map, Freed);
  Other->SetText(QStringLiteral("other"));
  Other->Add(A);
  L->Put(0, Other);
  EXPECT_EQ(Freed, 1);
  EXPECT_EQ(L->IndexWithShape(A), 0);

  TZuzPolygonGroup* Second = L->Get(1);
  TZuzPolygonGroup Outside(G.Map);
  for (const auto& K : std::initializer_list<std::pair<int32_t, TZuzPolygonGroup*>>{
           {2, &Outside}, {-1, &Outside}, {0, nullptr}, {0, Second}}) {
    SCOPED_TRACE(K.first);
    EXPECT_THROW(L->Put(K.first, K.second), EListError);
    EXPECT_EQ(L->Count(), 2);
    EXPECT_EQ(L->Get(0), Other);
    EXPECT_EQ(L->Get(1), Second);
  }
  EXPECT_EQ(Freed, 1);
  L->Clear();
  EXPECT_EQ(Freed, 2);
}

TEST(MapSeries, SampleShapes)
{
  TMapChart G;
  G.Map->AddSampleValues(12);
  EXPECT_EQ(ShapeTexts(*G.Map).join(QString()), QStringLiteral("ABCDEFGHIJKL"));
  for (int32_t I = 0; I < 12; ++I) {
    EXPECT_GE(G.Map->Polygon(I)->Z(), 0);
    EXPECT_LT(G.Map->Polygon(I)->Z(), 1);
  }
  EXPECT_EQ(G.Map->Polygon(0)->Points()->Count(), 14);
  // The 13th repeats A in place (12 values before it, not more).
  G.Map->AddSampleValues(1);
  EXPECT_EQ(G.Map->Polygon(12)->PointValues(), G.Map->Polygon(0)->PointValues());
  // From the 14th on, repeats (each call starts again at A) move by up to
  // 11 units on each axis.
  for (int K = 0; K < 24; ++K)
    G.Map->AddSampleValues(1);
  bool Moved = false;
  for (int32_t I = 13; I < G.Map->Count(); ++I) {
    const TRectF R = G.Map->Polygon(I)->ValueBounds(), R0 = G.Map->Polygon(0)->ValueBounds();
    const float DX = R.Left - R0.Left, DY = R.Top - R0.Top;
    EXPECT_TRUE(DX >= 0 && DX <= 11 && DY >= 0 && DY <= 11) << I << " " << DX << " " << DY;
    Moved = Moved || DX != 0 || DY != 0;
  }
  EXPECT_TRUE(Moved);
}

TEST(MapSeries, BoundsPaletteAndColours)
{
  TMapChart G;
  EXPECT_EQ(G.Map->MinXValue(), 0);
  EXPECT_EQ(G.Map->MaxYValue(), 0);
  TZuzPolygon* A = G.AddShape({{2, 3}, {5, 3}, {5, 9}}, QStringLiteral("A"), 4);
  TZuzPolygon* B = G.AddShape({{-1, 1}, {0, 2}}, QStringLiteral("B"), -2);
  B->Offset()->SetY(-10);
  EXPECT_EQ(G.Map->MinXValue(), -1);
  EXPECT_EQ(G.Map->MinYValue(), -9);
  EXPECT_EQ(G.Map->MaxXValue(), 5);
  EXPECT_EQ(G.Map->MaxYValue(), 9);
  B->Offset()->SetX(10);
  EXPECT_EQ(G.Map->MinXValue(), 2);
  G.Map->Offset()->SetX(100);
  EXPECT_EQ(G.Map->MaxXValue(), 10);
  A->Points()->SetActive(false);
  B->Points()->SetActive(false);
  EXPECT_EQ(G.Map->MaxXValue(), 0);
  G.Map->SetRender(rm3D);
  EXPECT_EQ(G.Map->MinXValue(), -1);
  EXPECT_EQ(G.Map->MaxYValue(), 1);

  double Min = 0, Range = 0;
  G.Map->GetPaletteBounds(Min, Range);
  EXPECT_EQ(Min, -2);
  EXPECT_EQ(Range, 6);
  G.Map->SetNull(0);
  G.Map->SetNull(1);
  G.Map->GetPaletteBounds(Min, Range);
  EXPECT_EQ(Min, 0);
  EXPECT_EQ(Range, 0);

  // Colours follow the values, not the all-zero Y list.
  TMapChart H;
  H.AddShape({{0, 0}, {1, 1}}, QStringLiteral("low"), 1);
  H.AddShape({{0, 0}, {1, 1}}, QStringLiteral("high"), 9);
  H.Redraw();
  EXPECT_EQ(H.Map->Polygon(0)->Color(), H.Map->EndColor());
  EXPECT_EQ(H.Map->Polygon(1)->Color(), H.Map->StartColor());

  const struct {
    TColor In, Out;
  } Auto[] = {{clWhite, clBlack},
              {static_cast<TColor>(200 | 128 << 8 | 255 << 16), clBlack},
              {static_cast<TColor>(127 | 255 << 8 | 255 << 16), clWhite},
              {clNavy, clWhite}};
  for (const auto& K : Auto)
    EXPECT_EQ(TMapSeries::AutoColor(K.In), K.Out) << std::hex << K.In;
  EXPECT_EQ(G.Map->PointSize(), 1);
  G.Map->Pointer();
  EXPECT_FLOAT_EQ(G.Map->PointSize(), 0.1f);

  // Points compare by their values (Z), not by the all-zero Y list.
  TMapChart O;
  O.AddShape({{0, 0}, {1, 1}}, QStringLiteral("a"), 3);
  O.AddShape({{0, 0}, {1, 1}}, QStringLiteral("b"), -1);
  O.AddShape({{0, 0}, {1, 1}}, QStringLiteral("c"), 3);
  const struct {
    int32_t A, B, Order;
  } Orders[] = {{0, 1, 1}, {1, 0, -1}, {0, 2, 0}, {1, 2, -1}};
  for (const auto& K : Orders)
    EXPECT_EQ(O.Map->CompareOrder(K.A, K.B), K.Order) << K.A << " " << K.B;
}

TEST(MapSeries, FunctionsReadThePolygonValues)
{
  // The map's values are its polygons' (Z); its X and Y are all 0.
  TMapChart M;
  M.AddShape({{0, 0}, {10, 0}, {10, 10}}, QStringLiteral("a"), 2);
  M.AddShape({{20, 0}, {30, 0}, {30, 10}}, QStringLiteral("b"), 4);
  M.AddShape({{40, 0}, {50, 0}, {50, 10}}, QStringLiteral("c"), 9);
  const struct {
    const char* Name;
    TZuzFunction* Function;
    double Expected;
  } Cases[] = {
      {"average", new TAverageZuzFunction(&M.Chart), 5},
      {"highest", new THighZuzFunction(&M.Chart), 9},
      {"sum", new TAddZuzFunction(&M.Chart), 15},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto* Out = Add<TChartSeries>(M.Chart);
    Out->SetFunction(K.Function);
    Out->SetDataSource(M.Map);
    ASSERT_EQ(Out->Count(), 1);
    EXPECT_DOUBLE_EQ(Out->YValue(0), K.Expected);
  }
}

TEST(MapSeries, GalleryRegistration)
{
  const auto Entries = [] {
    int N = 0;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I)
      N += ZuzSeriesTypes().Items(I)->SeriesClass == ClassInfoFor<TMapSeries>();
    return N;
  };
  RegisterMapSeries();
  RegisterMapSeries();
  EXPECT_EQ(Entries(), 1);
  const TZuzSeriesType* T = ZuzSeriesTypes().Find(ClassInfoFor<TMapSeries>());
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(*T->Description, QStringLiteral("Map"));
  EXPECT_EQ(*T->GalleryPage, QStringLiteral("Extended"));
  EXPECT_EQ(TMapSeries(nullptr).GetEditorClass(), QStringLiteral("TMapSeriesEditor"));
  UnRegisterMapSeries();
  EXPECT_EQ(Entries(), 0);
}

// A polygon's own legend symbol: with a visible gradient the gradient
// fills the whole rectangle, whatever brush the legend left on the canvas
// and whatever the polygon's own brush is; without one the canvas brush
// takes the polygon's colour.
TEST(MapPolygons, LegendSymbolFilledByTheGradient)
{
  const struct {
    const char* Name;
    TBrushStyle CanvasBrush;
    bool OwnClear;
  } Cases[] = {
      {"solid canvas brush", bsSolid, false},
      {"clear canvas brush", bsClear, false},
      {"clear own brush", bsSolid, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.Legend()->SetVisible(false);
    auto* M = new TMapSeries(&C);
    C.AddSeries(M);
    TZuzPolygon* P = M->Shapes()->Add();
    P->AddXY(0, 0);
    P->AddXY(1, 0);
    P->AddXY(1, 1);
    P->SetColor(clYellow);
    P->SetTransparent(K.OwnClear);
    C.Draw();
    TCanvas3D* Canvas = C.InternalCanvas();
    TColor Back = clWhite;
    TBrushStyle Style = bsSolid;
    P->Points()->PrepareLegendCanvas(-1, Back, Style);
    EXPECT_EQ(Canvas->Brush()->Color(), clYellow);
    P->Gradient()->SetVisible(true);
    P->Gradient()->SetDirection(gdTopBottom);
    P->Gradient()->SetStartColor(clRed);
    P->Gradient()->SetEndColor(clBlue);
    P->Gradient()->SetMidColor(clNone);
    Canvas->Brush()->SetColor(clLime);
    P->Points()->PrepareLegendCanvas(-1, Back, Style);
    // A visible gradient leaves the canvas colour alone.
    EXPECT_EQ(Canvas->Brush()->Color(), clLime);
    Canvas->Brush()->SetStyle(K.CanvasBrush);
    Canvas->Pen()->SetStyle(psClear);
    P->Points()->DrawLegendShape(-1, TRect{50, 50, 90, 151});
    const auto At = [&](int Y) {
      const QRgb Px = C.Image.pixel(70, Y);
      return std::vector<int>{qRed(Px), qGreen(Px), qBlue(Px)};
    };
    const auto Near = [](const std::vector<int>& A, const std::vector<int>& B) {
      for (size_t I = 0; I < 3; ++I)
        if (std::abs(A[I] - B[I]) > 8)
          return false;
      return true;
    };
    // Top to bottom the end colour first (the canvas's reading of the
    // direction), through their halfway blend, to the start colour.
    EXPECT_TRUE(Near(At(50), {0, 0, 255})) << At(50)[0] << "," << At(50)[1] << "," << At(50)[2];
    EXPECT_TRUE(Near(At(100), {128, 0, 128})) << At(100)[0] << "," << At(100)[1] << "," << At(100)[2];
    EXPECT_TRUE(Near(At(150), {255, 0, 0})) << At(150)[0] << "," << At(150)[1] << "," << At(150)[2];
  }
}

// The square of a one-vertex polygon: s = Round(point size) + 1 pixels,
// halves of h = s div 2 about the point's pixel, the odd pixel to the
// right and below.
TEST(MapPolygons, PointRectangle)
{
  const struct {
    float Size;
    int32_t Left, Top, Right, Bottom; // about the point's pixel
  } Cases[] = {
      {4, -1, -1, 3, 3},    // s 5, h 2
      {3, -1, -1, 2, 2},    // s 4, h 2
      {2.5f, 0, 0, 2, 2},   // Round(2.5) is 2: s 3, h 1
      {3.5f, -1, -1, 3, 3}, // Round(3.5) is 4: s 5, h 2
      {0, 1, 1, 1, 1},      // s 1, h 0
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Size);
    TMapChart G;
    TZuzPolygon* P = G.AddShape({{100, 100}});
    G.AddShape({{10, 10}, {300, 10}, {300, 250}});
    G.Map->Pointer()->SetSizeUnits(suPixels);
    G.Map->Pointer()->SetSizeFloat(K.Size);
    G.Redraw();
    const int32_t X = G.Map->CalcXPosValue(100), Y = G.Map->CalcYPosValue(100);
    const TRect R = P->PointRect();
    EXPECT_EQ((std::vector<int32_t>{R.Left, R.Top, R.Right, R.Bottom}),
              (std::vector<int32_t>{X + K.Left, Y + K.Top, X + K.Right, Y + K.Bottom}));
  }
}

// What depends on the vertices follows them: moving a vertex makes the
// square concave and moves its screen bounds and centroid, unless the map
// is loading; dropping the gradient frees it.
TEST(MapPolygons, CachesFollowTheVertices)
{
  TMapChart G;
  TZuzPolygon* P = G.AddShape({{10, 10}, {50, 10}, {50, 50}, {10, 50}});
  // A second polygon holds the axes still while the first one changes.
  G.AddShape({{0, 0}, {100, 0}, {100, 100}});
  G.Redraw();
  const auto Px = [&](double X, double Y) {
    return std::pair<double, double>{G.Map->CalcXPosValue(X), G.Map->CalcYPosValue(Y)};
  };
  EXPECT_FALSE(P->IsConcave());
  // Bounds of the screen points, right and bottom one past the last pixel.
  const TRect B = P->Bounds();
  EXPECT_EQ((std::vector<int32_t>{B.Left, B.Top, B.Right, B.Bottom}),
            (std::vector<int32_t>{G.Map->CalcXPosValue(10), G.Map->CalcYPosValue(50), G.Map->CalcXPosValue(50) + 1,
                                  G.Map->CalcYPosValue(10) + 1}));
  EXPECT_NEAR(P->Centroid().x, (Px(10, 10).first + Px(50, 10).first) / 2, 0.01);

  // Loading: the vertex changes reach nothing cached.
  G.Map->ILoading = true;
  P->Points()->XValues()->SetValue(2, 20);
  P->Points()->YValues()->SetValue(2, 20);
  EXPECT_FALSE(P->IsConcave());
  G.Map->ILoading = false;

  // The square's third corner pulled in to (20, 20): an arrow head.
  P->Points()->XValues()->SetValue(2, 20);
  EXPECT_TRUE(P->IsConcave());
  G.Redraw();
  // The centroid of its four pixels by the shoelace formula.
  const std::pair<double, double> Q[] = {Px(10, 10), Px(50, 10), Px(20, 20), Px(10, 50)};
  double A = 0, CX = 0, CY = 0;
  for (size_t I = 0; I < 4; ++I) {
    const auto [X0, Y0] = Q[I];
    const auto [X1, Y1] = Q[(I + 1) % 4];
    const double E = X0 * Y1 - X1 * Y0;
    A += E / 2;
    CX += (X0 + X1) * E;
    CY += (Y0 + Y1) * E;
  }
  const TPointFloat C = P->Centroid();
  EXPECT_NEAR(C.x, CX / (6 * A), 0.01);
  EXPECT_NEAR(C.y, CY / (6 * A), 0.01);

  P->Gradient()->SetVisible(true);
  P->SetGradient(nullptr);
  EXPECT_EQ(P->GradientIfAny(), nullptr);
}

// The ways of filling a group, each appending in its own order, and what
// a group counts as its own: a member, a part of a member's polygon, or
// the polygon a member is a part of. Freeing a group leaves its polygons.
TEST(MapGroups, AddFormsAndMembership)
{
  TMapChart G;
  TZuzPolygon* P[5];
  for (int I = 0; I < 5; ++I)
    P[I] = G.AddShape({{double(I), 0}, {I + 1.0, 0}, {I + 1.0, 1}}, QString::number(I), I);
  const struct {
    const char* Name;
    std::function<void(TZuzPolygonGroup&)> Fill;
    TZuzPolygons Expected;
  } Cases[] = {
      {"a whole map", [&](TZuzPolygonGroup& Grp) { Grp.Add(G.Map); }, {P[0], P[1], P[2], P[3], P[4]}},
      {"indexes in the order given",
       [&](TZuzPolygonGroup& Grp) {
         const int32_t Indexes[] = {3, 0, 3};
         Grp.Add(std::span<const int32_t>(Indexes));
       },
       {P[3], P[0], P[3]}},
      {"a range of the map", [&](TZuzPolygonGroup& Grp) { Grp.Add(1, 3); }, {P[1], P[2], P[3]}},
      {"a range of a list", [&](TZuzPolygonGroup& Grp) { Grp.Add(G.Map->Shapes(), 4, 4); }, {P[4]}},
      {"one polygon after a range",
       [&](TZuzPolygonGroup& Grp) {
         Grp.Add(2, 3);
         Grp.Add(P[0]);
       },
       {P[2], P[3], P[0]}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TZuzPolygonGroup* Grp = G.Map->Groups()->Add(QString::fromLatin1(K.Name));
    K.Fill(*Grp);
    EXPECT_EQ(Grp->Shapes, K.Expected);
    EXPECT_EQ(Grp->Count(), int32_t(K.Expected.size()));
  }

  // A group of one island: the island's country is the group's too, its
  // other islands are not.
  P[1]->ParentShape = P[0];
  P[2]->ParentShape = P[0];
  TZuzPolygonGroup Islands(G.Map);
  Islands.Add(P[1]);
  EXPECT_TRUE(Islands.HasShape(P[1]));
  EXPECT_TRUE(Islands.HasShape(P[0]));
  EXPECT_FALSE(Islands.HasShape(P[2]));
  EXPECT_FALSE(Islands.HasShape(P[3]));
  EXPECT_FALSE(Islands.HasShape(nullptr));

  G.Map->Groups()->Clear();
  EXPECT_EQ(G.Map->Count(), 5);
  EXPECT_EQ(G.Map->Shapes()->Count(), 5);
}

// A group's code and text repaint the map when they change, and only then.
TEST(MapGroups, CodeAndTextRepaintWhenChanged)
{
  TMapChart G;
  G.AddShape({{0, 0}, {1, 0}, {1, 1}});
  TZuzPolygonGroup* Grp = G.Map->Groups()->Add(QStringLiteral("Europe"));
  int Repaints = 0;
  G.Chart.OnInvalidate = [&] { ++Repaints; };
  const struct {
    const char* Name;
    std::function<void()> Change;
    int Expected;
  } Cases[] = {
      {"same text", [&] { Grp->SetText(QStringLiteral("Europe")); }, 0},
      {"new text", [&] { Grp->SetText(QStringLiteral("europe")); }, 1},
      {"new code", [&] { Grp->SetCode(QStringLiteral("EU")); }, 1},
      {"same code", [&] { Grp->SetCode(QStringLiteral("EU")); }, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    Repaints = 0;
    K.Change();
    EXPECT_EQ(Repaints > 0, K.Expected > 0);
  }
  EXPECT_EQ(Grp->Text(), QStringLiteral("europe"));
  EXPECT_EQ(Grp->Code(), QStringLiteral("EU"));
}

// What a new map starts with, and what its gallery entries do: the
// polygons' values are the series' values, marks stay where they are put
// and are clipped, and its sub-gallery adds one colour per polygon.
TEST(MapSeries, SetUpAndGallery)
{
  TMapChart G;
  TMapSeries* M = G.Map;
  EXPECT_TRUE(M->XValues()->Internal);
  EXPECT_TRUE(M->YValues()->Internal);
  EXPECT_EQ(M->ZValues()->Name(), QStringLiteral("Value"));
  EXPECT_EQ(M->MandatoryValueList, M->ZValues());
  EXPECT_FALSE(M->Marks()->Automatic()->Move());
  EXPECT_TRUE(M->Marks()->Clip());
  EXPECT_FALSE(M->CalcVisiblePoints);
  EXPECT_EQ(M->NumSampleValues(), 12);
  EXPECT_FALSE(M->Transparent());
  EXPECT_EQ(M->RenderMode(), rmDefault);

  QStringList Entries;
  M->CreateSubGallery([&](const String& Caption) { Entries << Caption; });
  EXPECT_EQ(Entries, (QStringList{QStringLiteral("Normal"), QStringLiteral("Color Range"), QStringLiteral("Colors")}));
  M->SetUseColorRange(false);
  M->SetUsePalette(true);
  M->SetSubGallery(M, 1);
  EXPECT_TRUE(M->UseColorRange());
  EXPECT_FALSE(M->UsePalette());
  M->SetSubGallery(M, 2);
  EXPECT_TRUE(M->ColorEachPoint());
  G.Chart.SetView3D(true);
  M->GalleryChanged3D(false);
  EXPECT_FALSE(G.Chart.View3D());
  M->GalleryChanged3D(true);
  EXPECT_TRUE(G.Chart.View3D());
}

// Transparent goes to every polygon; the legend lists palette entries only
// in the palette style; a selection mark sits on the polygon's centroid.
TEST(MapSeries, TransparentLegendKindAndSelection)
{
  TMapChart G;
  TZuzPolygon* A = G.AddShape({{0, 0}, {3, 0}, {3, 3}}, QStringLiteral("A"), 1);
  TZuzPolygon* B = G.AddShape({{10, 10}, {20, 10}, {20, 16}, {10, 16}}, QStringLiteral("B"), 2);
  G.Map->SetTransparent(true);
  EXPECT_TRUE(A->Transparent());
  EXPECT_TRUE(B->Transparent());
  G.Map->SetTransparent(false);
  EXPECT_FALSE(A->Transparent());

  for (const TMapLegendStyle Style : {lsPalette, lsTexts}) {
    SCOPED_TRACE(int(Style));
    G.Map->MapLegend()->SetStyle(Style);
    G.Map->DoBeforeDrawChart();
    EXPECT_EQ(G.Map->DefaultLegend, Style != lsPalette);
  }

  G.Redraw();
  const struct {
    int32_t Index;
    double X, Y; // the centroid in values
  } Cases[] = {{0, 2, 1}, {1, 15, 13}};
  for (const auto& K : Cases) {
    int32_t X = 0, Y = 0;
    G.Map->CalcSelectionPos(K.Index, X, Y);
    const TPointFloat C = G.Map->Polygon(K.Index)->Centroid();
    EXPECT_EQ(X, std::lround(C.x)) << K.Index;
    EXPECT_EQ(Y, std::lround(C.y)) << K.Index;
    EXPECT_EQ(X, G.Map->GetHorizAxis()->CalcXPosValue(K.X)) << K.Index;
    EXPECT_EQ(Y, G.Map->GetVertAxis()->CalcYPosValue(K.Y)) << K.Index;
  }
}

// The pen widens the margins on every side, and the bottom takes one more
// pixel whatever the pen.
TEST(MapSeries, MarginsMakeRoomForThePen)
{
  TMapChart G;
  G.AddShape({{0, 0}, {3, 0}, {3, 3}}, QStringLiteral("A"), 1);
  auto* Plain = new TCustom3DPaletteSeries(&G.Chart);
  G.Chart.AddSeries(Plain);
  Plain->AddXYZ(0, 0, 0);
  int32_t L0 = 0, R0 = 0, T0 = 0, B0 = 0;
  Plain->CalcHorizMargins(L0, R0);
  Plain->CalcVerticalMargins(T0, B0);
  for (const int32_t Width : {0, 3}) {
    SCOPED_TRACE(Width);
    G.Map->Pen()->SetVisible(Width > 0);
    G.Map->Pen()->SetWidth(std::max(1, Width));
    int32_t L = 0, R = 0, T = 0, B = 0;
    G.Map->CalcHorizMargins(L, R);
    G.Map->CalcVerticalMargins(T, B);
    EXPECT_EQ(L, L0 + Width);
    EXPECT_EQ(R, R0 + Width);
    EXPECT_EQ(T, T0 + Width);
    EXPECT_EQ(B, B0 + 1 + Width);
  }
}

// The pointer of one-vertex polygons: made on first use in axis units and
// attached to the series' chart, its size converted through the vertical
// axis unless given in pixels; a map put into another chart takes it
// along; none given frees it, and a copy of the looks takes it or drops it.
TEST(MapSeries, PointerForSingleVertices)
{
  TMapChart G;
  G.AddShape({{5, 5}}, QStringLiteral("dot"), 1);
  EXPECT_DOUBLE_EQ(G.Map->CalcPointSize(), 1);
  TSeriesPointer* P = G.Map->Pointer();
  EXPECT_EQ(P->SizeUnits(), suAxis);
  EXPECT_FLOAT_EQ(P->SizeFloat(), 0.1f);
  EXPECT_EQ(P->ParentChart(), &G.Chart);
  G.Map->SetPointSize(20);
  G.Redraw();
  EXPECT_DOUBLE_EQ(G.Map->CalcPointSize(), G.Map->GetVertAxis()->CalcSizeValue(20.0));
  EXPECT_DOUBLE_EQ(G.Map->CalcPointSize(), 20);
  P->SetSizeUnits(suPixels);
  P->SetSizeFloat(7.5f);
  EXPECT_DOUBLE_EQ(G.Map->CalcPointSize(), 7.5);

  TImageChart Other;
  G.Chart.RemoveSeries(G.Map);
  Other.AddSeries(G.Map);
  EXPECT_EQ(G.Map->Pointer()->ParentChart(), &Other);
  Other.RemoveSeries(G.Map);
  G.Chart.AddSeries(G.Map);

  TMapSeries Copy(nullptr);
  Copy.AssignFormatting(G.Map);
  EXPECT_TRUE(Copy.IsPointerStored());
  EXPECT_FLOAT_EQ(Copy.PointSize(), 7.5f);
  G.Map->SetPointer(nullptr);
  EXPECT_FALSE(G.Map->IsPointerStored());
  EXPECT_FLOAT_EQ(G.Map->PointSize(), 1);
  Copy.AssignFormatting(G.Map);
  EXPECT_FALSE(Copy.IsPointerStored());
}
