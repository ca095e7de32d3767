// The line, horizontal line, point, area and horizontal area series kinds:
// their defaults, what they copy, their gallery sub-kinds, marks of the
// horizontal kinds and their registration.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesMarks.h"
#include "chart/canvas/CanvasMessages.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The series are made without a chart, so these are the values the constructors alone leave
// behind.
TEST(LinePointAreaKinds, Defaults)
{
  TLineSeries Line(nullptr);
  EXPECT_TRUE(Line.DrawLine());
  EXPECT_FALSE(Line.DrawArea());
  EXPECT_FALSE(Line.Pointer()->Visible());
  EXPECT_FALSE(Line.AllowSinglePoint);
  EXPECT_TRUE(Line.DrawBetweenPoints);
  EXPECT_EQ(Line.GetEditorClass(), QStringLiteral("TCustomSeriesEditor"));

  THorizLineSeries HorizLine(nullptr);
  EXPECT_FALSE(HorizLine.YMandatory);
  EXPECT_FALSE(HorizLine.CalcVisiblePoints);
  // A horizontal line runs along Y, so its Y values are the ones kept sorted, while X stays in the
  // order the points were added.
  EXPECT_EQ(HorizLine.XValues()->Order(), loNone);
  EXPECT_EQ(HorizLine.YValues()->Order(), loAscending);

  TPointSeries Point(nullptr);
  EXPECT_TRUE(Point.Pointer()->Visible());
  EXPECT_FALSE(Point.DrawLine());
  EXPECT_FALSE(Point.DrawArea());
  EXPECT_FALSE(Point.ClickableLine());
  EXPECT_EQ(Point.Marks()->Callout()->Length(), 0);
  EXPECT_EQ(Point.GetEditorClass(), QStringLiteral("TSeriesPointerEditor"));

  TAreaSeries Area(nullptr);
  EXPECT_TRUE(Area.DrawArea());
  EXPECT_FALSE(Area.DrawLine());
  EXPECT_FALSE(Area.Pointer()->Visible());
  EXPECT_EQ(Area.AreaChartBrush()->Color(), clDefault);
  EXPECT_EQ(Area.GetEditorClass(), QStringLiteral("TAreaSeriesEditor"));

  THorizAreaSeries HorizArea(nullptr);
  EXPECT_FALSE(HorizArea.YMandatory);
  EXPECT_EQ(HorizArea.AreaChartBrush()->Gradient()->Direction(), gdRightLeft);
  // These compare addresses: Gradient() hands out the gradient of a brush, not one of its own. For
  // the horizontal area that is the area brush, for the line its ordinary brush.
  EXPECT_EQ(HorizArea.Gradient(), HorizArea.AreaChartBrush()->Gradient());
  EXPECT_EQ(Line.Gradient(), Line.Brush()->Gradient());
}

TEST(LinePointAreaKinds, PublishedLists)
{
  // What each kind offers the property lists and writes to a chart file,
  // over the series' own published properties.
  const QStringList General = {
      "Active",        "ColorEachLine", "ColorEachPoint", "ColorSource",     "Cursor",           "Depth",
      "Emboss",        "Gradient",      "HorizAxis",      "Marks",           "ParentChart",      "DataSource",
      "PercentFormat", "SeriesColor",   "Shadow",         "ShowInLegend",    "Stacked",          "Title",
      "ValueFormat",   "VertAxis",      "XLabelsSource",  "AfterDrawValues", "BeforeDrawValues", "OnAfterAdd",
      "OnBeforeAdd",   "OnClearValues", "OnClick",        "OnDblClick",      "OnGetMarkText",    "OnMouseEnter",
      "OnMouseLeave"};
  // Works on a copy, so General stays complete for the rows that use it whole.
  const auto Without = [&](const QStringList& Left) {
    QStringList L = General;
    for (const QString& N : Left)
      L.removeAll(N);
    return L;
  };
  // Names in Shown must be found in the class information and names in NotShown must be absent. A
  // property in neither list is not checked, so a new one needs an entry here to be covered.
  const struct {
    const char* Class;
    QStringList Shown;
    QStringList NotShown;
  } Rows[] = {
      {"TLineSeries",
       General + QStringList{"Brush", "ClickableLine", "ClickTolerance", "Dark3D", "DrawStyle", "InflateMargins",
                             "InvertedStairs", "LineBrush", "LineHeight", "LinePen", "OutLine", "Pointer",
                             "PointerBehind", "Stairs", "TreatNulls", "XValues", "YValues", "Transparency",
                             "OnClickPointer"},
       {}},
      {"TPointSeries",
       Without({"ColorEachLine", "Emboss", "Gradient", "Shadow"}) + QStringList{"ClickableLine", "ClickTolerance",
                                                                                "Pointer", "Transparency", "XValues",
                                                                                "YValues", "OnClickPointer"},
       {"ColorEachLine", "Emboss", "Gradient", "Shadow"}},
      {"TAreaSeries",
       Without({"Emboss", "Shadow", "Stacked"}) +
           QStringList{"AreaBrush",      "AreaChartBrush", "AreaColor",    "AreaLinesPen",  "ClickableLine",
                       "ClickTolerance", "Dark3D",         "DrawArea",     "DrawStyle",     "InflateMargins",
                       "InvertedStairs", "LinePen",        "MultiArea",    "Pointer",       "PointerBehind",
                       "Stairs",         "StackGroup",     "Transparency", "TreatNulls",    "UseYOrigin",
                       "XValues",        "YOrigin",        "YValues",      "OnClickPointer"},
       {"Emboss", "Shadow", "Stacked"}},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Class);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(R.Class));
    // Has to end the test on failure, since both loops below go through Info.
    ASSERT_NE(Info, nullptr);
    for (const QString& N : R.Shown)
      EXPECT_NE(Info->FindProp(N), nullptr) << N.toStdString();
    for (const QString& N : R.NotShown)
      EXPECT_EQ(Info->FindProp(N), nullptr) << N.toStdString();
  }
}

TEST(LinePointAreaKinds, EachStackGroupOfAreasHasItsOwnDepthSlot)
{
  // Stacked areas of one stack group share the slot of the first of them;
  // the first of another group opens a slot of its own.
  TPixelChart C;
  C.SetView3D(true);
  auto* A = Add<TAreaSeries>(C);
  auto* B = Add<TAreaSeries>(C);
  auto* D = Add<TAreaSeries>(C);
  // A and D keep the default group. B stands between them in the chart, so A and D sharing a slot
  // shows that the group decides, not being neighbours.
  B->SetStackGroup(1);
  for (TChartSeries* S : std::initializer_list<TChartSeries*>{A, B, D}) {
    S->AddXY(0, 5);
    S->AddXY(1, 6);
  }
  // Set on A alone; the check below makes sure that B has followed although it is in another stack
  // group.
  A->SetMultiArea(maStacked);
  ASSERT_EQ(B->MultiArea(), maStacked);
  C.Draw();
  EXPECT_EQ(D->IZOrder, A->IZOrder);
  EXPECT_NE(B->IZOrder, A->IZOrder);
  // Not stacked, each has its own.
  A->SetMultiArea(maNone);
  // Drawn again before comparing, so that the order read is the one that belongs to the new
  // setting.
  C.Draw();
  EXPECT_NE(D->IZOrder, A->IZOrder);
}

// Copies between kinds that have more or less in common. What the source has is taken over, what
// it lacks is left or switched off, and what makes up the target's own kind stays.
TEST(LinePointAreaKinds, Assign)
{
  TAreaSeries Area(nullptr);
  EXPECT_FALSE(Area.DrawLine());
  TFastLineSeries Fast(nullptr);
  // The fast line brings its visible line with it, but the area goes on filling: both flags are
  // true afterwards.
  Area.Assign(&Fast);
  EXPECT_TRUE(Area.DrawLine());
  EXPECT_TRUE(Area.DrawArea());

  TAreaSeries Other(nullptr);
  Other.SetUseYOrigin(true);
  Other.SetYOrigin(12);
  Other.SetStackGroup(3);
  Area.Assign(&Other);
  EXPECT_TRUE(Area.UseYOrigin());
  EXPECT_EQ(Area.YOrigin(), 12);
  EXPECT_EQ(Area.StackGroup(), 3);

  // Another line lends its pointer; another kind hides it.
  TLineSeries Line(nullptr);
  TLineSeries Line2(nullptr);
  Line2.Pointer()->SetVisible(true);
  Line.Assign(&Line2);
  EXPECT_TRUE(Line.Pointer()->Visible());
  // The pointer is visible at this point, taken from Line2, so finding it hidden afterwards shows
  // that this call did it.
  Line.Assign(&Fast);
  EXPECT_FALSE(Line.Pointer()->Visible());
  EXPECT_TRUE(Line.DrawLine());

  // A point series stays a point series.
  TPointSeries Point(nullptr);
  // Line now has its pointer hidden and its line drawn, the opposite of a point series, so a plain
  // copy of either flag would fail the checks.
  Point.Assign(&Line);
  EXPECT_TRUE(Point.Pointer()->Visible());
  EXPECT_FALSE(Point.DrawLine());
}

// MultiArea and Stacked are two views of one setting: writing the first must be readable through
// both.
TEST(LinePointAreaKinds, MultiAreaIsStacking)
{
  TAreaSeries Area(nullptr);
  const struct {
    TMultiArea Multi;
    // The three pairs run on the same area, with none last, so that it has to undo a stacking
    // rather than merely find the default.
    TCustomSeriesStack Stack;
  } Cases[] = {{maStacked, cssStack}, {maStacked100, cssStack100}, {maNone, cssNone}};
  for (const auto& K : Cases) {
    Area.SetMultiArea(K.Multi);
    EXPECT_EQ(Area.Stacked(), K.Stack);
    EXPECT_EQ(Area.MultiArea(), K.Multi);
  }
  // Overlap has no counterpart among the multi-area values, so it reads back as none.
  Area.SetStacked(cssOverlap);
  EXPECT_EQ(Area.MultiArea(), maNone);
}

TEST(LinePointAreaKinds, GallerySubKinds)
{
  // Index is a position in Captions, and Applied tells whether a series shows that variant. With
  // the line captions, index 3 is Height, which Applied recognises by a line height of 5.
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<TCustomSeries>()> Make;
    QStringList Captions;
    int Index;
    std::function<bool(TCustomSeries*)> Applied;
  };
  const auto MakeLine = [] { return std::make_unique<TLineSeries>(nullptr); };
  const auto MakePoint = [] { return std::make_unique<TPointSeries>(nullptr); };
  const auto MakeArea = [] { return std::make_unique<TAreaSeries>(nullptr); };
  const QStringList LineCaptions{ZuzMsg_Normal, ZuzMsg_Stairs, ZuzMsg_Points,   ZuzMsg_Height, ZuzMsg_Hollow,
                                 ZuzMsg_Colors, ZuzMsg_Marks,  ZuzMsg_NoBorder, ZuzMsg_Outline};
  const QStringList PointCaptions{ZuzMsg_Normal,   ZuzMsg_Colors,   ZuzMsg_Marks,        ZuzMsg_Hollow,
                                  ZuzMsg_NoBorder, ZuzMsg_Gradient, ZuzMsg_Point2D,      ZuzMsg_Triangle,
                                  ZuzMsg_Star,     ZuzMsg_Circle,   ZuzMsg_DownTri,      ZuzMsg_Cross,
                                  ZuzMsg_Diamond,  ZuzMsg_Hexagon,  ZuzMsg_GalleryDonut, ZuzMsg_GalleryArrow};
  const QStringList AreaCaptions{ZuzMsg_Normal,  ZuzMsg_Stairs, ZuzMsg_Marks,    ZuzMsg_Colors, ZuzMsg_Hollow,
                                 ZuzMsg_NoLines, ZuzMsg_Stack,  ZuzMsg_Stack100, ZuzMsg_Points, ZuzMsg_Gradient};
  const Case Cases[] = {
      {"line stairs", MakeLine, LineCaptions, 1, [](TCustomSeries* S) { return S->Stairs(); }},
      {"line height", MakeLine, LineCaptions, 3, [](TCustomSeries* S) { return S->LineHeight() == 5; }},
      {"line hollow", MakeLine, LineCaptions, 4, [](TCustomSeries* S) { return S->LineBrush() == bsClear; }},
      {"line no border", MakeLine, LineCaptions, 7, [](TCustomSeries* S) { return !S->LinePen()->Visible(); }},
      {"line outline", MakeLine, LineCaptions, 8, [](TCustomSeries* S) { return S->OutLine()->Visible(); }},
      {"point hollow", MakePoint, PointCaptions, 3,
       [](TCustomSeries* S) { return S->Pointer()->Brush()->Style() == bsClear; }},
      {"point 2D", MakePoint, PointCaptions, 6, [](TCustomSeries* S) { return !S->Pointer()->Draw3D(); }},
      {"point circle", MakePoint, PointCaptions, 9,
       [](TCustomSeries* S) { return S->Pointer()->Style() == psCircle && S->Pointer()->HorizSize() == 8; }},
      {"point arrow", MakePoint, PointCaptions, 15, [](TCustomSeries* S) { return S->Pointer()->Style() == psArrow; }},
      {"area no lines", MakeArea, AreaCaptions, 5, [](TCustomSeries* S) { return !S->AreaLinesPen()->Visible(); }},
      {"area stack 100", MakeArea, AreaCaptions, 7, [](TCustomSeries* S) { return S->Stacked() == cssStack100; }},
      {"area points", MakeArea, AreaCaptions, 8, [](TCustomSeries* S) { return S->Pointer()->Visible(); }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto S = K.Make();
    QStringList Names;
    S->CreateSubGallery([&](const String& N) { Names << N; });
    // The order matters as much as the names, because SetSubGallery below picks a variant by its
    // position in this list.
    EXPECT_EQ(Names, K.Captions);
    auto Preview = K.Make();
    // An untouched preview must not pass already; otherwise the check after SetSubGallery would
    // prove nothing. S only applies the variant, the change lands on the preview.
    EXPECT_FALSE(K.Applied(Preview.get()));
    S->SetSubGallery(Preview.get(), K.Index);
    EXPECT_TRUE(K.Applied(Preview.get()));
  }
}

namespace {
// A point series whose pointer styles are not offered.
class TPlainPointSeries : public TPointSeries {
public:
  using TPointSeries::TPointSeries;
  // Returning false cuts the sub-gallery from sixteen names to six, and indexes past those no
  // longer set a pointer style.
  bool CanDoExtra() const override { return false; }
};
} // namespace

TEST(LinePointAreaKinds, PointStylesOnlyWhenOffered)
{
  TPlainPointSeries S(nullptr);
  QStringList Names;
  S.CreateSubGallery([&](const String& N) { Names << N; });
  EXPECT_EQ(Names.size(), 6);
  TPlainPointSeries Preview(nullptr);
  // Index 7 is the triangle in the full list of point captions. Here it is not offered, so the
  // preview keeps its rectangles.
  S.SetSubGallery(&Preview, 7);
  EXPECT_EQ(Preview.Pointer()->Style(), psRectangle);
}

TEST(LinePointAreaKinds, PointGalleryPreviewSize)
{
  // Width is the chart's width in pixels. The pointers shrink to 4 at 40 pixels and are 6 from 50
  // on, however much wider the chart gets.
  const struct {
    int Width;
    int Size;
  } Cases[] = {{40, 4}, {50, 6}, {120, 6}};
  for (const auto& K : Cases) {
    TImageChart C(K.Width, 40);
    auto* A = new TPointSeries(&C);
    auto* B = new TPointSeries(&C);
    // Both series must be in the chart before they are prepared, as the preview depends on the
    // chart: its width gives the pointer size, and the first and second series get different
    // styles.
    C.AddSeries(A);
    C.AddSeries(B);
    // As the gallery prepares every preview series.
    for (TChartSeries* S : {static_cast<TChartSeries*>(A), static_cast<TChartSeries*>(B)})
      S->PrepareForGallery();
    EXPECT_EQ(A->Pointer()->HorizSize(), K.Size) << K.Width;
    EXPECT_EQ(A->Pointer()->VertSize(), K.Size) << K.Width;
    EXPECT_EQ(A->Pointer()->Style(), psRectangle);
    EXPECT_EQ(B->Pointer()->Style(), psTriangle);
  }
}

TEST(LinePointAreaKinds, AHorizontalAreaSamplesTenPoints)
{
  THorizAreaSeries HorizArea(nullptr);
  // Called without a count, so the number checked below is the kind's own default.
  HorizArea.FillSampleValues();
  EXPECT_EQ(HorizArea.Count(), 10);
}

TEST(LinePointAreaKinds, HorizontalLineMarksGoToTheSideAwayFromTheOrigin)
{
  for (const bool Inverted : {false, true}) {
    TPixelChart C;
    auto* S = new THorizLineSeries(&C);
    C.AddSeries(S);
    // Inverting the axis makes values grow to the left, so the side away from the origin changes
    // from right to left.
    C.BottomAxis()->SetInverted(Inverted);
    S->AddXY(150, 100);
    C.Draw();
    TSeriesMarkPosition P;
    // A position made by hand: the arrow ends on the point at (150, 100), and the mark, 30 wide
    // and 10 high, sits centred right above it, from 135 to 165 across and from 90 to 100 down.
    // DrawMark has to move it sideways from there.
    P.ArrowFrom = TPoint{150, 100};
    P.ArrowTo = P.ArrowFrom;
    P.Width = 30;
    P.Height = 10;
    P.LeftTop = TPoint{135, 90};
    // Changes P in place. The mark must then lie wholly to one side of the point: its right edge
    // left of 150 when inverted, its left edge right of 150 otherwise.
    S->DrawMark(0, QStringLiteral("x"), P);
    if (Inverted)
      EXPECT_LT(P.LeftTop.X + P.Width, 150);
    else
      EXPECT_GT(P.LeftTop.X, 150);
  }
}

TEST(LinePointAreaKinds, Registration)
{
  // Comes before the lookups, which read the list of series types this call fills.
  RegisterZuzStandardSeries();
  const struct {
    const TClassInfo* Class;
    // Points to the message variable itself. The checks compare addresses, so a copy of the same
    // text would not pass.
    const String* Description;
  } Cases[] = {
      {ClassInfoFor<TLineSeries>(), &ZuzMsg_GalleryLine},
      {ClassInfoFor<THorizLineSeries>(), &ZuzMsg_GalleryHorizLine},
      {ClassInfoFor<TPointSeries>(), &ZuzMsg_GalleryPoint},
      {ClassInfoFor<TAreaSeries>(), &ZuzMsg_GalleryArea},
      {ClassInfoFor<THorizAreaSeries>(), &ZuzMsg_GalleryHorizArea},
  };
  for (const auto& K : Cases) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Find(K.Class);
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(T->Description, K.Description);
    EXPECT_EQ(T->GalleryPage, &ZuzMsg_GalleryStandard);
    // Streams create the kind by its class name.
    EXPECT_EQ(GetClass(K.Class->ClassName()), K.Class);
  }
}

namespace {

// A red fast line of C (drawn anti-aliased or not), given its points by
// Fill, then changed into an area as the chart editor changes a kind.
TChartSeries* RedFastLineMadeArea(TImageTChart& C, bool AntiAliased, const std::function<void(TChartSeries&)>& Fill)
{
  // Without anti-aliasing the chart keeps the canvas it was made with.
  if (AntiAliased)
    C.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  C.SetView3D(false);
  C.Legend()->SetVisible(false);
  // Declared with the base type because the same pointer stands for a fast line first and for an
  // area after the change.
  TChartSeries* S = new TFastLineSeries(&C);
  C.AddSeries(S);
  S->SetSeriesColor(clRed);
  Fill(*S);
  // S points to the area from here on. The points were added before this call, so the tests also
  // cover their transfer; a reference kept from Fill would no longer stand for the series in the
  // chart.
  ChangeSeriesType(S, FindClassInfo(QStringLiteral("TAreaSeries")));
  return S;
}

} // namespace

// A fast line paints its nulls as ordinary points; changed into an area it
// keeps doing so, and the stretches on either side of a null are filled in
// the series' colour like any other, on either canvas.
TEST(LinePointAreaKinds, AnAreaPaintingNullsAsPointsFillsAroundThem)
{
  for (const bool AntiAliased : {false, true}) {
    SCOPED_TRACE(AntiAliased);
    TImageTChart C(400, 250);
    TChartSeries* S = RedFastLineMadeArea(C, AntiAliased, [](TChartSeries& L) {
      for (int I = 0; I < 10; ++I)
        L.AddXY(I, 10 + I);
    });
    // The area was never told how to treat nulls: the setting came over from the fast line, and
    // the rest of the test depends on it.
    ASSERT_EQ(S->TreatNulls(), tnIgnore);
    S->SetNull(4);
    // Fixed ranges keep the points, from 10 at the left edge to 19 at the right, inside the chart,
    // and leave y = 5 well below them.
    C.BottomAxis()->SetMinMax(0, 9);
    C.LeftAxis()->SetMinMax(0, 20);
    C.Draw();
    // Half-way between points 3 and 4, and between 4 and 5, low in the area.
    for (const double X : {3.5, 4.5})
      EXPECT_EQ(PixelOf(C.Image, S->CalcXPosValue(X), S->CalcYPosValue(5)), clRed) << X;
  }
}

// A graph window's line as the operator meets it changed into an area:
// samples closer than a pixel apart, then a pause in them. The fill is the
// series' colour all along: across the pause it shows; where the samples
// crowd, the area lines (one a point, black) cover it; the gallery's "No
// Lines" variant shows it there too. On either canvas.
TEST(LinePointAreaKinds, AnAreaOfCrowdedSamplesAndAPauseIsFilledInItsColour)
{
  for (const bool AntiAliased : {false, true}) {
    SCOPED_TRACE(AntiAliased);
    TImageTChart C(400, 250);
    TChartSeries* S = RedFastLineMadeArea(C, AntiAliased, [](TChartSeries& L) {
      // 1200 samples from 0 to 299.75, then 40 more from 400 to 409.75, which leaves a pause of
      // about 100 between them. On an image 400 pixels wide showing 410 units, a step of 0.25 is
      // less than a quarter of a pixel.
      for (int I = 0; I < 1200; ++I)
        L.AddXY(I * 0.25, 10 + std::sin(I / 40.0));
      for (int I = 0; I < 40; ++I)
        L.AddXY(400 + I * 0.25, 10 + std::sin(I / 40.0));
    });
    C.BottomAxis()->SetMinMax(0, 410);
    C.LeftAxis()->SetMinMax(0, 20);
    C.Draw();
    // The samples never go below 9, so y = 3 lies inside the filled area wherever the area
    // reaches.
    const int32_t Low = S->CalcYPosValue(3);
    // 350 lies between the last sample before the pause, at 299.75, and the first one after it, at
    // 400, so no area line falls on this column.
    EXPECT_EQ(PixelOf(C.Image, S->CalcXPosValue(350), Low), clRed) << "across the pause";
    EXPECT_NE(PixelOf(C.Image, S->CalcXPosValue(150), Low), clRed) << "among the crowded samples";
    // The series applies the variant to itself; 5 is the place of "No Lines" in the area's
    // sub-gallery.
    S->SetSubGallery(S, 5);
    // The cast is needed because the area lines' pen belongs to TCustomSeries while S has the base
    // type. If the pen were still visible, the colour checks below would say nothing about the
    // fill.
    ASSERT_FALSE(dynamic_cast<TCustomSeries*>(S)->AreaLinesPen()->Visible());
    C.Draw();
    for (const double X : {150.0, 350.0})
      EXPECT_EQ(PixelOf(C.Image, S->CalcXPosValue(X), Low), clRed) << X;
  }
}
