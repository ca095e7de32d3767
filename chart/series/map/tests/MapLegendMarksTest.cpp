// The map legend (palette, polygon names, group names; filtered and
// sorted, with texts, colours and value indexes in one order) and the map
// marks (texts, font fitted to each polygon, left out when they do not
// fit, text colour by fill).
#include "chart/series/map/PolygonGroups.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextShape.h"
#include "chart/series/map/tests/MapTestSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>

namespace {

// Seven polygons: five countries, one without a name and one island.
struct TCountries : TMapChart {
  TCountries()
  {
    Brazil = AddShape({{10, 10}, {60, 10}, {60, 60}}, QStringLiteral("Brazil"), 3);      // 0
    AddShape({{70, 10}, {120, 10}, {120, 60}}, QString(), 2);                            // 1
    Bolivia = AddShape({{130, 10}, {180, 10}, {180, 60}}, QStringLiteral("bolivia"), 5); // 2
    AddShape({{190, 10}, {240, 10}, {240, 60}}, QStringLiteral("Zero"), 0);              // 3
    Chile = AddShape({{250, 10}, {300, 10}, {300, 60}}, QStringLiteral("chile"), 1);     // 4
    Island = AddShape({{310, 10}, {320, 10}, {320, 20}}, QStringLiteral("Isla"), 9);     // 5
    Island->ParentShape = Chile;
    Map->MapLegend()->SetStyle(lsTexts);
  }
  // The legend as "text=colour>value index" per row.
  QStringList Rows() const
  {
    QStringList R;
    for (int32_t I = 0; I < Map->CountLegendItems(); ++I)
      R << QStringLiteral("%1>%2").arg(Map->LegendString(I, ltsPlain)).arg(Map->LegendToValueIndex(I));
    return R;
  }
  TZuzPolygon *Brazil, *Bolivia, *Chile, *Island;
};

} // namespace

TEST(MapLegend, NamesFilteredAndSorted)
{
  const struct {
    const char* Name;
    std::function<void(TMapLegend*)> Set;
    QStringList Rows;
  } Cases[] = {
      {"defaults: by name, case ignored",
       [](TMapLegend*) {},
       {QStringLiteral("bolivia>2"), QStringLiteral("Brazil>0"), QStringLiteral("chile>4")}},
      {"by value, largest first",
       [](TMapLegend* L) { L->Sort()->SetBy(mlsValue); },
       {QStringLiteral("bolivia>2"), QStringLiteral("Brazil>0"), QStringLiteral("chile>4")}},
      {"by value inverted",
       [](TMapLegend* L) {
         L->Sort()->SetBy(mlsValue);
         L->Sort()->SetInverted(true);
       },
       {QStringLiteral("chile>4"), QStringLiteral("Brazil>0"), QStringLiteral("bolivia>2")}},
      {"unsorted",
       [](TMapLegend* L) { L->Sort()->SetBy(mlsNone); },
       {QStringLiteral("Brazil>0"), QStringLiteral("bolivia>2"), QStringLiteral("chile>4")}},
      {"with zero and unnamed",
       [](TMapLegend* L) {
         L->SetIncludeZero(true);
         L->SetIncludeUnNamed(true);
         L->Sort()->SetBy(mlsNone);
       },
       {QStringLiteral("Brazil>0"), QStringLiteral(">1"), QStringLiteral("bolivia>2"), QStringLiteral("Zero>3"),
        QStringLiteral("chile>4")}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCountries G;
    K.Set(G.Map->MapLegend());
    EXPECT_EQ(G.Rows(), K.Rows);
  }
  TCountries G;
  EXPECT_EQ(G.Map->ValueIndexToLegend(4), 2);
  EXPECT_EQ(G.Map->ValueIndexToLegend(5), -1);
  EXPECT_EQ(G.Map->ValueIndexToLegend(3), -1);
  EXPECT_EQ(G.Map->ValueIndexToLegend(-1), -1);
  EXPECT_EQ(G.Map->LegendItemColor(0), G.Map->GetValueColor(2));
  // A text change shows at once; positions beyond the list are empty.
  G.Chile->SetText(QStringLiteral("Argentina"));
  EXPECT_EQ(G.Rows().front(), QStringLiteral("Argentina>4"));
  EXPECT_EQ(G.Map->LegendString(7, ltsPlain), QString());
  EXPECT_EQ(G.Map->LegendItemColor(-3), clNone);
  EXPECT_EQ(G.Map->LegendToValueIndex(99), -1);

  // The palette legend's rows are colour bands, none of them a polygon's:
  // a hovered polygon marks no row there.
  G.Map->MapLegend()->SetStyle(lsPalette);
  G.Redraw();
  ASSERT_GT(G.Map->CountLegendItems(), 4);
  for (int32_t I : {0, 2, 4})
    EXPECT_EQ(G.Map->ValueIndexToLegend(I), -1) << I;
}

// A value changed on a polygon reorders a legend sorted by value at once.
TEST(MapLegend, AValueChangeReorders)
{
  TCountries G;
  G.Map->MapLegend()->Sort()->SetBy(mlsValue);
  EXPECT_EQ(G.Rows(),
            (QStringList{QStringLiteral("bolivia>2"), QStringLiteral("Brazil>0"), QStringLiteral("chile>4")}));
  G.Chile->SetZ(7);
  EXPECT_EQ(G.Rows(),
            (QStringList{QStringLiteral("chile>4"), QStringLiteral("bolivia>2"), QStringLiteral("Brazil>0")}));
  // Down to 0 it leaves the legend.
  G.Chile->SetZ(0);
  EXPECT_EQ(G.Rows(), (QStringList{QStringLiteral("bolivia>2"), QStringLiteral("Brazil>0")}));
}

TEST(MapLegend, GroupsKeepOneOrder)
{
  TCountries G;
  G.Map->MapLegend()->SetStyle(lsGroups);
  EXPECT_EQ(G.Map->CountLegendItems(), 0);
  G.Map->Groups()->Add(QStringLiteral("South"), QString(), TZuzPolygons{G.Chile});
  G.Map->Groups()->Add(QStringLiteral("North"), QString(), TZuzPolygons{G.Brazil});
  G.Map->Groups()->Add(QStringLiteral("empty"));
  G.Chile->SetColor(clRed);
  G.Brazil->SetColor(clGreen);
  G.Map->ClearLegend();
  const struct {
    TMapLegendSortBy By;
    QStringList Rows;
    std::vector<TColor> Colors;
  } Cases[] = {
      {mlsText,
       {QStringLiteral("empty>-1"), QStringLiteral("North>0"), QStringLiteral("South>4")},
       {clNone, clGreen, clRed}},
      // The group without members has no value: it goes last.
      {mlsValue,
       {QStringLiteral("North>0"), QStringLiteral("South>4"), QStringLiteral("empty>-1")},
       {clGreen, clRed, clNone}},
      {mlsNone,
       {QStringLiteral("South>4"), QStringLiteral("North>0"), QStringLiteral("empty>-1")},
       {clRed, clGreen, clNone}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(int(K.By));
    G.Map->MapLegend()->Sort()->SetBy(K.By);
    EXPECT_EQ(G.Rows(), K.Rows);
    for (int32_t I = 0; I < 3; ++I)
      EXPECT_EQ(G.Map->LegendItemColor(I), K.Colors[static_cast<size_t>(I)]) << I;
    // From a value back to its legend row, the island through its country.
    const int32_t Row = G.Map->ValueIndexToLegend(5);
    ASSERT_GE(Row, 0);
    EXPECT_EQ(G.Map->LegendString(Row, ltsPlain), QStringLiteral("South"));
  }
  EXPECT_EQ(G.Map->LegendString(3, ltsPlain), QString());
  EXPECT_EQ(G.Map->ValueIndexToLegend(2), -1);
  // Back to the palette.
  G.Map->MapLegend()->SetStyle(lsPalette);
  G.Redraw();
  EXPECT_EQ(G.Map->CountLegendItems(), static_cast<int32_t>(G.Map->Palette().size()));
  EXPECT_EQ(G.Map->LegendToValueIndex(0), -1);
}

// A group's value is its first member's top-most whole shape; parts that
// point at each other in a ring have no top and still give an answer.
TEST(MapLegend, GroupValueThroughTheChainOfParts)
{
  TCountries G;
  G.Map->MapLegend()->SetStyle(lsGroups);
  G.Map->MapLegend()->Sort()->SetBy(mlsNone);
  G.Map->Groups()->Add(QStringLiteral("Andes"), QString(), TZuzPolygons{G.Bolivia});
  G.Bolivia->ParentShape = G.Island;
  EXPECT_EQ(G.Map->LegendToValueIndex(0), 4);
  G.Chile->ParentShape = G.Island;
  const int32_t Ring = G.Map->LegendToValueIndex(0);
  EXPECT_TRUE(Ring == 4 || Ring == 5) << Ring;
}

TEST(MapLegend, VisibleOnlyFollowsTheZoom)
{
  TCountries G;
  G.Map->MapLegend()->VisibleOnly = true;
  G.Redraw();
  EXPECT_EQ(G.Map->CountLegendItems(), 3);
  G.Chart.BottomAxis()->SetMinMax(0, 200);
  G.Redraw();
  EXPECT_EQ(G.Rows(), (QStringList{QStringLiteral("bolivia>2"), QStringLiteral("Brazil>0")}));
}

namespace {

// Records each text drawn with its font size and colour.
class TMarksCanvas : public TRecordingCanvas {
public:
  void TextOut(int32_t, int32_t, const String& Text) override { Note(Text); }
  void TextOut3D(int32_t, int32_t, int32_t, const String& Text, bool) override { Note(Text); }
  void Note(const String& Text)
  {
    Texts << QStringLiteral("%1@%2#%3").arg(Text).arg(Font()->Size()).arg(Font()->Color(), 0, 16);
  }
  QStringList Texts;
};

struct TMarksChart : TMapChart {
  TMarksChart()
  {
    auto C = std::make_unique<TMarksCanvas>();
    Marks = C.get();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
  }
  TMarksCanvas* Marks;
};

} // namespace

TEST(MapMarks, Texts)
{
  const struct {
    TMapMarksText Style;
    bool Upper;
    const char *Text, *Code, *Mark;
  } Cases[] = {
      {mtLabel, false, "France", "FR", "France"},
      {mtCode, false, "France", "FR", "FR"},
      {mtBoth, false, "France", "FR", "France\rFR"},
      {mtBoth, false, "", "FR", "FR"},
      {mtCode, false, "France", "", ""},
      {mtLabel, true, "France", "fr", "FRANCE"},
      {mtBoth, true, "France", "fr", "FRANCE\rFR"},
  };
  for (const auto& K : Cases) {
    TMapChart G;
    TZuzPolygon* P = G.AddShape({{0, 0}, {10, 10}, {10, 0}}, QString::fromLatin1(K.Text), 1);
    P->SetCode(QString::fromLatin1(K.Code));
    G.Map->MapMarks()->SetStyle(K.Style);
    G.Map->MapMarks()->SetUppercase(K.Upper);
    EXPECT_EQ(G.Map->GetMarkLabel(0), QString::fromLatin1(K.Mark)) << K.Text << " " << int(K.Style);
  }
}

namespace {

// Notes the mark size the chart computed for each mark and what fitting
// made of it.
class TProbeMap : public TMapSeries {
public:
  using TMapSeries::TMapSeries;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override
  {
    Before.push_back(Position.Width);
    TMapSeries::DrawMark(ValueIndex, Text, Position);
    After.push_back(Position.Width);
    Placed.push_back(Position);
  }
  std::vector<int32_t> Before, After;
  std::vector<TSeriesMarkPosition> Placed;
};

struct TFitChart {
  TFitChart() : Chart(600, 300)
  {
    auto C = std::make_unique<TMarksCanvas>();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
    FixPlainScale(Chart, 0, 600, 0, 300);
    Map = Add<TProbeMap>(Chart);
    // Transparent marks draw their text straight onto the canvas.
    Map->Marks()->SetVisible(true);
    Map->Marks()->SetTransparent(true);
  }
  TZuzPolygon* Box(double Left, double Width)
  {
    TZuzPolygon* P = Map->Shapes()->Add();
    for (const auto& [X, Y] : {std::pair{Left, 10.0}, {Left + Width, 10.0}, {Left + Width, 100.0}, {Left, 100.0}})
      P->AddXY(X, Y);
    P->SetText(QStringLiteral("France"));
    P->SetZ(1);
    return P;
  }
  void Draw()
  {
    Canvas->Texts.clear();
    Map->Before.clear();
    Map->After.clear();
    Map->Placed.clear();
    Chart.Draw();
  }
  TImageChart Chart;
  TMarksCanvas* Canvas;
  TProbeMap* Map;
};

} // namespace

TEST(MapMarks, FittedToThePolygon)
{
  const struct {
    const char* Name;
    double Width;
    float FontSize;
    bool AutoSize, Hide, Drawn;
  } Cases[] = {
      {"scaled to four times the width ratio", 400, 8, true, false, true},
      {"too small for a legible font", 20, 8, true, false, false},
      {"a font of size 0 is measured again", 400, 0, true, false, true},
      {"not fitted, larger than the polygon", 20, 8, false, false, true},
      {"not fitted, hidden when larger", 20, 8, false, true, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TFitChart G;
    TZuzPolygon* P = G.Box(50, K.Width);
    G.Map->MapMarks()->SetAutoSize(K.AutoSize);
    G.Map->Marks()->Automatic()->SetHide(K.Hide);
    TZuzFont* Font = G.Map->Marks()->Font();
    Font->SetSizeFloat(K.FontSize);
    G.Draw();
    ASSERT_EQ(G.Map->Before.size(), 1u);
    const QStringList Drawn = G.Canvas->Texts.filter(QStringLiteral("France@"));
    ASSERT_EQ(Drawn.size(), K.Drawn ? 1 : 0) << G.Canvas->Texts.join(QLatin1Char(' ')).toStdString();
    // Every mark starts from the same size.
    EXPECT_EQ(Font->SizeFloat(), K.FontSize);
    if (!K.Drawn || !K.AutoSize)
      continue;
    const double W = P->Bounds().Width(), W0 = G.Map->Before.front();
    const double S = W / W0 * 4;
    EXPECT_TRUE(Drawn.front().startsWith(QStringLiteral("France@%1#").arg(static_cast<int>(S))))
        << Drawn.front().toStdString() << " " << S;
    if (K.FontSize > 0)
      EXPECT_EQ(G.Map->After.front(), std::lround(W0 * S / K.FontSize));
    else {
      EXPECT_GT(G.Map->After.front(), W0);
      EXPECT_LT(G.Map->After.front(), 10 * W);
    }
  }
}

TEST(MapMarks, OnlyOnShownPolygons)
{
  TFitChart G;
  G.Box(50, 400);
  G.Box(1000, 400);
  TZuzPolygon* Hidden = G.Box(60, 400);
  Hidden->Points()->SetActive(false);
  G.Draw();
  // The polygon beyond the axes is not shown at all.
  EXPECT_EQ(G.Map->Before.size(), 1u);
  EXPECT_EQ(G.Canvas->Texts.filter(QStringLiteral("France@")).size(), 1);
  // Unclipped, it is asked for its mark, but lies outside the chart.
  G.Chart.SetClipPoints(false);
  G.Map->FreeCached();
  G.Draw();
  EXPECT_EQ(G.Map->Before.size(), 2u);
  EXPECT_EQ(G.Canvas->Texts.filter(QStringLiteral("France@")).size(), 1);
  EXPECT_FALSE(G.Map->CanDrawMark(2));
  EXPECT_FALSE(G.Map->CanDrawMark(3));
}

TEST(MapMarks, TextColourByFillAndPlacement)
{
  TMarksChart G;
  G.AddShape({{10, 10}, {10, 60}, {60, 60}, {60, 10}}, QStringLiteral("White"), 1)->SetColor(clWhite);
  G.AddShape({{100, 10}, {100, 60}, {150, 60}, {150, 10}}, QStringLiteral("Navy"), 2)->SetColor(clNavy);
  G.AddShape({{1000, 10}, {1010, 60}, {1050, 60}}, QStringLiteral("Away"), 3);
  G.Map->Marks()->SetVisible(true);
  G.Map->Marks()->SetTransparent(true);
  G.Map->Marks()->Font()->SetSizeFloat(2);
  G.Redraw();
  const QStringList T = G.Marks->Texts.filter(QRegularExpression(QStringLiteral("^(White|Navy|Away)@")));
  ASSERT_EQ(T.size(), 2) << G.Marks->Texts.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(T[0].endsWith(QStringLiteral("#0"))) << T[0].toStdString();
  EXPECT_TRUE(T[1].endsWith(QStringLiteral("#ffffff"))) << T[1].toStdString();
}

// Where a mark goes: centred on the polygon's centroid, rounded, or on the
// integer centre of its bounds; above the pointer of a one-point polygon.
TEST(MapMarks, Placement)
{
  TFitChart G;
  G.Map->MapMarks()->SetAutoSize(false);
  // A right triangle: its centroid lies a third of the way in from the
  // right angle, its bounds' centre halfway.
  TZuzPolygon* T = G.Map->Shapes()->Add();
  const std::pair<double, double> V[] = {{100, 20}, {400, 20}, {100, 200}};
  for (const auto& [X, Y] : V)
    T->AddXY(X, Y);
  T->SetText(QStringLiteral("France"));
  T->SetZ(1);
  TZuzPolygon* Dot = G.Map->Shapes()->Add();
  Dot->AddXY(500, 100);
  Dot->SetText(QStringLiteral("Malta"));
  Dot->SetZ(2);
  for (const bool Centroid : {true, false}) {
    SCOPED_TRACE(Centroid);
    G.Map->MapMarks()->SetCentroid(Centroid);
    G.Draw();
    ASSERT_EQ(G.Map->Placed.size(), 2u);
    // The triangle's pixels and, by the shoelace formula, its centroid.
    double CX = 0, CY = 0, A = 0;
    for (size_t I = 0; I < 3; ++I) {
      const double X0 = G.Map->CalcXPosValue(V[I].first), Y0 = G.Map->CalcYPosValue(V[I].second);
      const double X1 = G.Map->CalcXPosValue(V[(I + 1) % 3].first), Y1 = G.Map->CalcYPosValue(V[(I + 1) % 3].second);
      const double E = X0 * Y1 - X1 * Y0;
      A += E / 2;
      CX += (X0 + X1) * E;
      CY += (Y0 + Y1) * E;
    }
    int32_t X = 0, Y = 0;
    if (Centroid) {
      X = static_cast<int32_t>(std::lround(CX / (6 * A)));
      Y = static_cast<int32_t>(std::lround(CY / (6 * A)));
    } else {
      // Bounds: right and bottom one past the last pixel.
      X = (G.Map->CalcXPosValue(100) + G.Map->CalcXPosValue(400) + 1) / 2;
      Y = (G.Map->CalcYPosValue(200) + G.Map->CalcYPosValue(20) + 1) / 2;
    }
    const TSeriesMarkPosition& M = G.Map->Placed[0];
    EXPECT_EQ(M.LeftTop.X, X - M.Width / 2);
    EXPECT_EQ(M.LeftTop.Y, Y - M.Height / 2);
    const TSeriesMarkPosition& D = G.Map->Placed[1];
    const int32_t PX = G.Map->CalcXPosValue(500), PY = G.Map->CalcYPosValue(100);
    EXPECT_EQ(D.LeftTop.X, PX - D.Width / 2);
    EXPECT_EQ(D.LeftTop.Y, PY - D.Height - G.Map->Pointer()->VertSize() - D.Height / 2);
  }
}

// On the globe the font is scaled by twice the width ratio, not four
// times; a mark too small so is wrapped at its first space and measured
// again when the marks wrap, and left out when it has no space.
TEST(MapMarks, GlobeScaleAndWrap)
{
  TFitChart G;
  FixPlainScale(G.Chart, -120, 120, -60, 60);
  G.Map->SetRender(rm3D);
  G.Map->Marks()->Font()->SetSizeFloat(8);
  TZuzPolygon* P = G.Map->Shapes()->Add();
  for (const auto& [X, Y] : {std::pair{-20.0, -20.0}, {20.0, -20.0}, {20.0, 20.0}, {-20.0, 20.0}})
    P->AddXY(X, Y);
  P->SetText(QStringLiteral("France"));
  P->SetZ(1);
  G.Draw();
  ASSERT_EQ(G.Map->Before.size(), 1u);
  const double W = P->Bounds().Width();
  double S = W / G.Map->Before.front() * 2;
  ASSERT_GE(S, 5);
  QStringList Drawn = G.Canvas->Texts.filter(QStringLiteral("France@"));
  ASSERT_EQ(Drawn.size(), 1);
  EXPECT_TRUE(Drawn.front().startsWith(QStringLiteral("France@%1#").arg(static_cast<int>(S))))
      << Drawn.front().toStdString();

  // Two words: the whole line needs a font below 5, each word alone one
  // above it (a word is about three sevenths of the line).
  P->SetText(QStringLiteral("Aaa Bbb"));
  G.Draw();
  const double Whole = G.Map->Before.front();
  P->Resize(static_cast<float>(Whole * 2.5 * 0.7 / W), 1);
  G.Map->Marks()->Automatic()->SetWrap(false);
  G.Draw();
  const double W2 = P->Bounds().Width();
  ASSERT_LT(W2 / Whole * 2, 5);
  ASSERT_GT(W2 / (Whole * 3 / 7) * 2, 6);
  EXPECT_TRUE(G.Canvas->Texts.filter(QStringLiteral("Aaa")).isEmpty())
      << G.Canvas->Texts.join(QLatin1Char(' ')).toStdString();
  G.Map->Marks()->Automatic()->SetWrap(true);
  G.Draw();
  // Drawn on two lines.
  EXPECT_EQ(G.Canvas->Texts.filter(QRegularExpression(QStringLiteral("^(Aaa|Bbb)@"))).size(), 2)
      << G.Canvas->Texts.join(QLatin1Char(' ')).toStdString();
  // No space to wrap at: left out.
  P->SetText(QStringLiteral("AaaBbbCcc"));
  G.Draw();
  EXPECT_TRUE(G.Canvas->Texts.filter(QStringLiteral("AaaBbbCcc")).isEmpty());
}
