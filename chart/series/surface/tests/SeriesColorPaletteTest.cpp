// A palette lent to a series that is not a palette series: colours over a
// range, settings that reach the inner series and repaint the owner, the
// legend, copies; and the gallery entries and chart files of the family.
#include "chart/series/surface/SeriesColorPalette.h"

#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/SurfaceSeriesInit.h"
#include "chart/series/surface/TriSurfaceSeries.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

// The palette wraps an inner series that does the colour work. InitColors hands it a base colour
// and the owner's lowest and highest value, and the test then asks the inner series for colours.
// The scale runs from EndColor at the lowest value to StartColor at the highest, which is easy to
// get backwards.
TEST(SeriesColorPalette, ColoursOverTheOwnersRange)
{
  TImageChart C;
  auto* Owner = new TQuietSeries(&C);
  C.AddSeries(Owner);
  TSeriesColorPalette P(Owner);
  EXPECT_EQ(P.StartColor(), 0x800000u);
  EXPECT_EQ(P.PaletteSteps(), 32);
  P.InitColors(clRed, 0, 100);
  EXPECT_EQ(P.Series->GetValueColorValue(0), P.EndColor());
  EXPECT_EQ(P.Series->GetValueColorValue(100), P.StartColor());
  // Halfway through 0 to 100, the value 50 is the fraction 0.5, so it must get the same colour as
  // RangePercent(0.5).
  EXPECT_EQ(P.Series->GetValueColorValue(50), P.Series->RangePercent(0.5));
  EXPECT_EQ(P.Series->SeriesColor(), clRed);
  EXPECT_EQ(P.GetPalette().size(), 32u);
  // With the default 32 steps the palette has 32 entries and the legend shows one item for each.
  EXPECT_EQ(P.Series->CountLegendItems(), 32);
  // A range of no width has 7 - 7 = 0 to divide by, so no fraction exists. The expected answer is
  // EndColor, both for the value itself and for 8, which lies above the range.
  P.InitColors(clRed, 7, 7);
  EXPECT_EQ(P.Series->GetValueColorValue(7), P.EndColor());
  EXPECT_EQ(P.Series->GetValueColorValue(8), P.EndColor());
}

TEST(SeriesColorPalette, ChangesRebuildAndRepaintTheOwner)
{
  TImageChart C;
  auto* Owner = new TQuietSeries(&C);
  C.AddSeries(Owner);
  TSeriesColorPalette P(Owner);
  P.InitColors(clBlue, 0, 10);
  int Repaints = 0;
  // The handler is attached after InitColors, so repaints caused by the setup are not counted.
  C.OnInvalidate = [&] { ++Repaints; };
  P.SetPaletteSteps(4);
  // The new step count takes effect at once on the range given earlier, with no second call of
  // InitColors.
  EXPECT_EQ(P.GetPalette().size(), 4u);
  EXPECT_GT(Repaints, 0);
  // Counting starts again from zero, so the next check can pass only through a repaint that
  // SetStartColor itself caused.
  Repaints = 0;
  P.SetStartColor(clLime);
  EXPECT_GT(Repaints, 0);
  EXPECT_EQ(P.Series->StartColor(), clLime);
  // The inner series must not show up among the chart's own series: after all the changes the
  // owner is still the only one.
  EXPECT_EQ(C.SeriesCount(), 1);
}

TEST(SeriesColorPalette, CopyTakesSettingsAndValues)
{
  // Both palettes have no owner, so building, changing and copying them has to work with no chart
  // to repaint.
  TSeriesColorPalette A(nullptr), B(nullptr);
  A.SetUsePalette(true);
  A.SetPaletteStyle(psGrayScale);
  A.InitColors(clRed, 0, 30);
  A.SetPaletteSteps(4);
  B.Assign(&A);
  EXPECT_TRUE(B.UsePalette());
  EXPECT_EQ(B.PaletteStyle(), psGrayScale);
  EXPECT_EQ(B.GetPalette().size(), 4u);
  // B has had no InitColors call of its own, so the two points in its inner series have to come
  // from A through Assign, along with the settings.
  EXPECT_EQ(B.Series->Count(), 2);
  const TGridPalette One[] = {{5, clRed, QStringLiteral("shallow")}};
  // A palette given as an array replaces the four copied entries instead of adding to them, and
  // each entry keeps its legend text.
  B.SetPalette(One);
  ASSERT_EQ(B.GetPalette().size(), 1u);
  EXPECT_EQ(B.GetPalette()[0].Text, QStringLiteral("shallow"));
}

TEST(SurfaceFamily, GalleryListsTheKindsOnThe3DPage)
{
  RegisterZuzSurfaceSeries();
  // The second call is deliberate: registering again must not list a kind twice, which the exact
  // list below would show.
  RegisterZuzSurfaceSeries();
  QStringList Kinds;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    // GalleryPage is a pointer, so it is tested before it is read.
    if (T->GalleryPage && *T->GalleryPage == QStringLiteral("3D"))
      Kinds << T->SeriesClass->ClassName();
  }
  // The list is compared in order as well as content. A kind registered on another page, such as
  // TBubbleCloudSeries on "Other", does not belong in it.
  EXPECT_EQ(Kinds, (QStringList{QStringLiteral("TSurfaceSeries"), QStringLiteral("TContourSeries"),
                                QStringLiteral("TWaterFallSeries"), QStringLiteral("TColorGridSeries"),
                                QStringLiteral("TVector3DSeries"), QStringLiteral("TTowerSeries"),
                                QStringLiteral("TIsoSurfaceSeries"), QStringLiteral("TPoint3DSeries"),
                                QStringLiteral("TBubble3DSeries"), QStringLiteral("TTriSurfaceSeries")}));
  UnRegisterZuzSurfaceSeries();
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I)
    EXPECT_NE(ZuzSeriesTypes().Items(I)->SeriesClass->ClassName(), QStringLiteral("TSurfaceSeries"));
  // The list of kinds is shared and outlives this test, so they are registered again for tests
  // that run later in the same process.
  RegisterZuzSurfaceSeries();
}

TEST(SurfaceFamily, ChartFileRoundTrip)
{
  RegisterZuzSurfaceSeries();
  TImageTChart A;
  auto* Surface = new TSurfaceSeries(&A);
  Surface->SetName(QStringLiteral("Surface"));
  A.AddSeries(Surface);
  Surface->AddXYZ(1, 5, 1);
  Surface->AddXYZ(2, 6, 1);
  Surface->AddXYZ(1, 7, 2);
  Surface->SetWireFrame(true);
  Surface->SetIrregularGrid(true);
  Surface->SetPaletteStyle(psCustom);
  Surface->SetUsePalette(true);
  // Clearing first leaves exactly the two entries added next, with upper bounds 5.5 and 6.5.
  Surface->ClearPalette();
  Surface->AddPalette(5.5, clRed);
  Surface->AddPalette(6.5, clBlue);
  auto* Bubble = new TBubble3DSeries(&A);
  Bubble->SetName(QStringLiteral("Bubble"));
  A.AddSeries(Bubble);
  Bubble->AddBubble(1, 2, 3, 4);
  Bubble->SetDepthSize(1.5);
  auto* Tri = new TTriSurfaceSeries(&A);
  Tri->SetName(QStringLiteral("Tri"));
  A.AddSeries(Tri);
  Tri->AddXYZ(0, 1, 0);
  Tri->SetHide(false);
  Tri->SetStartColor(clYellow);

  TBytesStream Out;
  WriteComponentToStream(Out, &A);
  TImageTChart B;
  TBytesStream In(Out.Bytes());
  ReadComponentFromStream(In, &B);
  TBytesStream Again;
  WriteComponentToStream(Again, &B);
  // Writing the chart that was read must give the same bytes as the first writing. This catches a
  // written setting that is lost or altered on reading even when no check below names it.
  EXPECT_EQ(Again.Bytes(), Out.Bytes());
  ASSERT_EQ(B.SeriesCount(), 3);
  auto* S = dynamic_cast<TSurfaceSeries*>(B.GetSeries(0));
  ASSERT_TRUE(S);
  EXPECT_TRUE(S->WireFrame());
  EXPECT_TRUE(S->IrregularGrid());
  EXPECT_TRUE(S->UsePalette());
  ASSERT_EQ(S->Palette().size(), 2u);
  EXPECT_EQ(S->Palette()[1].Color, clBlue);
  EXPECT_DOUBLE_EQ(S->Palette()[0].UpToValue, 5.5);
  ASSERT_EQ(S->Count(), 3);
  EXPECT_DOUBLE_EQ(S->GetZValue(2), 2);
  // The step before drawing may build a palette, but one the user gave has to survive it, so the
  // count is still two afterwards.
  S->DoBeforeDrawChart();
  EXPECT_EQ(S->Palette().size(), 2u);
  auto* Bu = dynamic_cast<TBubble3DSeries*>(B.GetSeries(1));
  ASSERT_TRUE(Bu);
  EXPECT_DOUBLE_EQ(Bu->RadiusValues()->GetValue(0), 4);
  EXPECT_DOUBLE_EQ(Bu->DepthSize(), 1.5);
  auto* T = dynamic_cast<TTriSurfaceSeries*>(B.GetSeries(2));
  ASSERT_TRUE(T);
  EXPECT_FALSE(T->HideTriangles());
  EXPECT_EQ(T->StartColor(), clYellow);
}

// The names each kind publishes for the object inspector and the chart
// file, with the defaults the kinds declare where a wrong one would lose
// a setting in a file.
TEST(SurfaceFamily, PublishedNamesAndDefaults)
{
  // One expected property: its class, its published name, and whether it declares a default.
  // Default is compared only when HasDefault is true, so the 0 in the other rows means nothing.
  // Booleans are written as 0 and 1.
  struct TRow {
    const char* Class;
    const char* Name;
    bool HasDefault;
    int64_t Default;
  };
  // ColorEachPoint shows why the defaults matter. A value equal to its default is left out of the
  // file, so if TBubble3DSeries declared 0 like TPoint3DSeries, a user's false would not be
  // written and the constructor's true would come back.
  const TRow Rows[] = {
      {"TSurfaceSeries", "Brush", false, 0},          {"TSurfaceSeries", "Pen", false, 0},
      {"TSurfaceSeries", "Transparency", true, 0},    {"TSurfaceSeries", "OnGetYValue", false, 0},
      {"TSurfaceSeries", "OnGetColor", false, 0},     {"TSurfaceSeries", "IrregularGrid", true, 0},
      {"TSurfaceSeries", "NumXValues", true, 10},     {"TSurfaceSeries", "TimesZOrder", true, 3},
      {"TTriSurfaceSeries", "Brush", false, 0},       {"TTriSurfaceSeries", "Pen", false, 0},
      {"TTriSurfaceSeries", "OnGetColor", false, 0},  {"TTriSurfaceSeries", "HideTriangles", true, 1},
      {"TPoint3DSeries", "OnClickPointer", false, 0}, {"TPoint3DSeries", "OnGetPointerStyle", false, 0},
      {"TPoint3DSeries", "ColorEachPoint", true, 0},  {"TBubble3DSeries", "ColorEachPoint", true, 1},
      {"TContourSeries", "ColorEachPoint", true, 1},  {"TContourSeries", "UseColorRange", true, 0},
      {"TContourSeries", "OnGetYValue", false, 0},    {"TContourSeries", "OnGetColor", false, 0},
      {"TContourSeries", "OnGetLevel", false, 0},     {"TWaterFallSeries", "WaterFall", true, 1},
      {"TWaterFallSeries", "Pen", false, 0},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(std::string(R.Class) + "." + R.Name);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(R.Class));
    // A failed ASSERT leaves the whole test, which protects the pointer use below but also means
    // the remaining rows go unchecked.
    ASSERT_NE(Info, nullptr);
    const TPropInfo* P = Info->FindProp(QString::fromLatin1(R.Name));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->HasDefault, R.HasDefault);
    if (R.HasDefault) {
      EXPECT_EQ(P->OrdDefault, R.Default);
    }
  }
}

// Settings a kind starts with other than its ancestors' defaults, and the
// surfaces' pen and brush, come back from a chart file as they were set.
TEST(SurfaceFamily, KindSettingsComeBackFromAChartFile)
{
  RegisterZuzSurfaceSeries();
  TImageTChart A;
  auto* Contour = new TContourSeries(&A);
  Contour->SetName(QStringLiteral("Contour"));
  A.AddSeries(Contour);
  // Both settings are moved away from what a contour starts with, true for ColorEachPoint and
  // false for UseColorRange, so a value dropped from the file would show.
  Contour->SetColorEachPoint(false);
  Contour->SetUseColorRange(true);
  // This contour is left untouched as a counterpart: its starting values must come back too,
  // unaffected by the changed contour before it.
  auto* Plain = new TContourSeries(&A);
  Plain->SetName(QStringLiteral("Plain"));
  A.AddSeries(Plain);
  auto* Surface = new TSurfaceSeries(&A);
  Surface->SetName(QStringLiteral("Surface"));
  A.AddSeries(Surface);
  Surface->Pen()->SetColor(clRed);
  Surface->Pen()->SetWidth(3);
  Surface->Brush()->SetStyle(bsCross);
  auto* Tri = new TTriSurfaceSeries(&A);
  Tri->SetName(QStringLiteral("Tri"));
  A.AddSeries(Tri);
  Tri->Pen()->SetVisible(false);
  Tri->Brush()->SetStyle(bsClear);

  TBytesStream Out;
  WriteComponentToStream(Out, &A);
  TImageTChart B;
  TBytesStream In(Out.Bytes());
  ReadComponentFromStream(In, &B);
  ASSERT_EQ(B.SeriesCount(), 4);
  auto* C = dynamic_cast<TContourSeries*>(B.GetSeries(0));
  ASSERT_TRUE(C);
  EXPECT_FALSE(C->ColorEachPoint());
  EXPECT_TRUE(C->UseColorRange());
  auto* P = dynamic_cast<TContourSeries*>(B.GetSeries(1));
  ASSERT_TRUE(P);
  EXPECT_TRUE(P->ColorEachPoint());
  EXPECT_FALSE(P->UseColorRange());
  auto* S = dynamic_cast<TSurfaceSeries*>(B.GetSeries(2));
  ASSERT_TRUE(S);
  EXPECT_EQ(S->Pen()->Color(), clRed);
  EXPECT_EQ(S->Pen()->Width(), 3);
  EXPECT_EQ(S->Brush()->Style(), bsCross);
  auto* T = dynamic_cast<TTriSurfaceSeries*>(B.GetSeries(3));
  ASSERT_TRUE(T);
  EXPECT_FALSE(T->Pen()->Visible());
  EXPECT_EQ(T->Brush()->Style(), bsClear);
}

// Each drawing brings the palette to the owner's current range: a range
// that grew or moved rebuilds the palette over it, and the colour range
// follows; a palette the user gave stays as given.
TEST(SeriesColorPalette, InitColorsFollowsTheOwnersRange)
{
  TSeriesColorPalette P(nullptr);
  P.SetPaletteSteps(5);
  P.InitColors(clRed, 0, 100);
  ASSERT_EQ(P.GetPalette().size(), 5u);
  EXPECT_DOUBLE_EQ(P.GetPalette()[4].UpToValue, 100);
  P.InitColors(clRed, -20, 180);
  ASSERT_EQ(P.GetPalette().size(), 5u);
  EXPECT_DOUBLE_EQ(P.GetPalette()[0].UpToValue, -20);
  EXPECT_DOUBLE_EQ(P.GetPalette()[4].UpToValue, 180);
  EXPECT_EQ(P.Series->GetValueColorValue(180), P.StartColor());
  EXPECT_EQ(P.Series->GetValueColorValue(-20), P.EndColor());
  // The range is now 200 wide, so its middle is 80: (80 + 20) / 200 = 0.5. With the old range of 0
  // to 100 the same value would be at 0.8.
  EXPECT_EQ(P.Series->GetValueColorValue(80), P.Series->RangePercent(0.5));
  // From here the entries are set by hand, so the next InitColors may not replace them, although
  // its range of 0 to 50 is new and five steps are still set.
  P.Series->ClearPalette();
  P.Series->AddPalette(1, clBlue);
  P.Series->AddPalette(2, clLime);
  P.InitColors(clRed, 0, 50);
  ASSERT_EQ(P.GetPalette().size(), 2u);
  EXPECT_EQ(P.GetPalette()[1].Color, clLime);
}

// A palette copied from another stays its own owner's: a change to it
// repaints its owner's chart, not the chart of the palette it came from,
// and the two stay apart.
TEST(SeriesColorPalette, ACopyKeepsItsOwnOwner)
{
  TImageChart CA, CB;
  auto* OwnerA = new TQuietSeries(&CA);
  CA.AddSeries(OwnerA);
  auto* OwnerB = new TQuietSeries(&CB);
  CB.AddSeries(OwnerB);
  TSeriesColorPalette A(OwnerA), B(OwnerB);
  A.SetStartColor(clRed);
  A.InitColors(clBlue, 0, 10);
  B.Assign(&A);
  EXPECT_EQ(B.StartColor(), clRed);
  int RepaintsA = 0, RepaintsB = 0;
  // The counters are attached after Assign, so they see only what the later colour change causes.
  CA.OnInvalidate = [&] { ++RepaintsA; };
  CB.OnInvalidate = [&] { ++RepaintsB; };
  B.SetStartColor(clLime);
  EXPECT_GT(RepaintsB, 0);
  EXPECT_EQ(RepaintsA, 0);
  EXPECT_EQ(A.StartColor(), clRed);
  EXPECT_NE(A.Series.get(), B.Series.get());
  // The copied inner series has to hang on B's own inner chart. If Assign brought over A's parent
  // as well, a change to B would be reported to A's side.
  EXPECT_EQ(B.Series->ParentChart(), B.IChart.get());
}

// The unit's own kinds in the order of registration, each with its
// caption, page and one sample series.
TEST(SurfaceFamily, GalleryCaptionsPagesAndSamples)
{
  RegisterZuzSurfaceSeries();
  const struct {
    const char* Class;
    const char* Caption;
    const char* Page;
  } Rows[] = {
      {"TSurfaceSeries", "Surface", "3D"},        {"TContourSeries", "Contour", "3D"},
      {"TWaterFallSeries", "Water Fall", "3D"},   {"TColorGridSeries", "Color Grid", "3D"},
      {"TVector3DSeries", "Vector 3D", "3D"},     {"TTowerSeries", "Tower", "3D"},
      {"TIsoSurfaceSeries", "Iso-Surface", "3D"}, {"TBubbleCloudSeries", "Bubble Cloud", "Other"},
  };
  // Starting below the first valid index lets the first kind sit at position 0.
  int32_t Last = -1;
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Class);
    int32_t Found = -1;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I)
      if (ZuzSeriesTypes().Items(I)->SeriesClass->ClassName() == QLatin1String(R.Class))
        Found = I;
    ASSERT_GE(Found, 0);
    // Only the relative order is required: each kind must come after the previous row's, while
    // other kinds may stand between them.
    EXPECT_GT(Found, Last);
    Last = Found;
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(Found);
    EXPECT_EQ(*T->Description, QLatin1String(R.Caption));
    EXPECT_EQ(*T->GalleryPage, QLatin1String(R.Page));
    EXPECT_EQ(T->NumGallerySeries, 1);
  }
}
