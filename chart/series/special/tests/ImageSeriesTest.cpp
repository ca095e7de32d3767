// Picture series: bars filled with a stretched or tiled picture inside
// their outline, image points drawn pixel for pixel or stretched, plain
// pointers without a picture (also after it was removed), and the delta
// series' choice of picture per point.
#include "chart/series/special/ImageBarSeries.h"
#include "chart/series/special/ImagePointSeries.h"
#include "chart/series/special/SeriesPictures.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/special/tests/FinancialTestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Colors.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Exceptions.h"

#include <QImage>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Records where pictures go.
class TPictureCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::StretchDraw;
  void StretchDraw(const TRect& R, const TGraphic* G) override
  {
    Log << QStringLiteral("StretchDraw(%1,%2,%3,%4 %5x%6)")
               .arg(R.Left)
               .arg(R.Top)
               .arg(R.Right)
               .arg(R.Bottom)
               .arg(G->Width())
               .arg(G->Height());
  }
  void Draw(int32_t X, int32_t Y, const TGraphic* G) override
  {
    Log << QStringLiteral("Draw(%1,%2 %3x%4)").arg(X).arg(Y).arg(G->Width()).arg(G->Height());
  }
};

// A drawing canvas that also records where pictures go.
class TDrawingPictureCanvas : public TZuzCanvas3D {
public:
  using TZuzCanvas3D::StretchDraw;
  QStringList Log;
  void StretchDraw(const TRect& R, const TGraphic* G) override
  {
    Log << QStringLiteral("StretchDraw(%1,%2,%3,%4)").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom);
    TZuzCanvas3D::StretchDraw(R, G);
  }
};

std::unique_ptr<TRecordingCanvas> PictureCanvas() { return std::make_unique<TPictureCanvas>(); }

// A W x H picture of one colour.
std::unique_ptr<TZuzPicture> Picture(int W, int H)
{
  auto P = std::make_unique<TZuzPicture>();
  QImage I(W, H, QImage::Format_RGB32);
  I.fill(Qt::red);
  P->Bitmap()->SetImage(I);
  return P;
}

QStringList Pictures(const TPixelChart& C)
{
  return C.Canvas->Calls(QStringLiteral("StretchDraw(")) + C.Canvas->Calls(QStringLiteral("Draw("));
}

} // namespace

TEST(ImageBarSeries, StretchedAndTiledPictures)
{
  const struct {
    const char* Name;
    bool Tiled;
    int PenWidth;
    double Row;
    QStringList Pictures;
  } Cases[] = {
      // The bar from row 150 up to row 60 (bounds 90..111 x 60..150).
      {"stretched, pen 1", false, 1, 60, {"StretchDraw(91,61,110,149 10x8)"}},
      // Beyond the bar's own inset of half its pen: 1 pixel for a pen of
      // 2, 3 for a pen of 4.
      {"stretched, pen 2", false, 2, 60, {"StretchDraw(92,62,109,148 10x8)"}},
      {"stretched, pen 4", false, 4, 60, {"StretchDraw(95,65,108,147 10x8)"}},
      // Tiles from the base up; the top row cut by the clip at row 129.
      {"tiled",
       true,
       1,
       128,
       {"StretchDraw(91,141,101,149 10x8)", "StretchDraw(91,133,101,141 10x8)", "StretchDraw(91,125,101,133 10x8)",
        "StretchDraw(101,141,111,149 10x8)", "StretchDraw(101,133,111,141 10x8)", "StretchDraw(101,125,111,133 10x8)"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C(PictureCanvas());
    auto* S = Add<TImageBarSeries>(C);
    S->SetCustomBarWidth(20);
    S->Marks()->SetVisible(false);
    S->SetYOrigin(C.Y(150));
    S->BarPen()->SetWidth(K.PenWidth);
    S->SetImage(Picture(10, 8).get());
    S->SetImageTiled(K.Tiled);
    S->AddXY(100, C.Y(K.Row));
    C.Redraw();
    EXPECT_EQ(Pictures(C), K.Pictures);
    if (K.Tiled) {
      EXPECT_EQ(C.Canvas->Calls(QStringLiteral("ClipRectangle(91,129,110,149)")).size(), 1);
    }
  }
}

TEST(ImageBarSeries, DownwardBarsTileFromTheirBase)
{
  TPixelChart C(PictureCanvas());
  auto* S = Add<TImageBarSeries>(C);
  S->SetCustomBarWidth(10);
  S->Marks()->SetVisible(false);
  S->SetYOrigin(C.Y(50));
  S->SetImage(Picture(10, 8).get());
  S->SetImageTiled(true);
  S->AddXY(100, C.Y(64));
  C.Redraw();
  // From the origin at the top downwards: a whole tile, then a cut one.
  const QStringList P = Pictures(C);
  ASSERT_EQ(P.size(), 2);
  EXPECT_TRUE(P[0].contains(QStringLiteral(",51,"))) << P[0].toStdString();
  EXPECT_TRUE(P[1].contains(QStringLiteral(",59,"))) << P[1].toStdString();
}

TEST(ImageBarSeries, EmptyPictureDrawsPlainBars)
{
  TPixelChart C(PictureCanvas());
  auto* S = Add<TImageBarSeries>(C);
  // A new series shows the program's own picture.
  ASSERT_TRUE(S->Image()->Valid());
  EXPECT_GT(S->Image()->Width(), 0);
  S->SetImage(nullptr);
  S->Marks()->SetVisible(false);
  S->AddXY(100, C.Y(60));
  C.Redraw();
  EXPECT_TRUE(Pictures(C).isEmpty());
  EXPECT_EQ(DrawnRectangles(C).size(), 1);
}

TEST(ImageBarSeries, MissingResourceRaises)
{
  TBitmap B;
  EXPECT_THROW(LoadBitmapFromResourceName(&B, QStringLiteral("NoSuchPicture")), EResNotFound);
  LoadBitmapFromResourceName(&B, QStringLiteral("ZuzMoney"));
  EXPECT_GT(B.Width(), 0);
}

// On a real canvas: a picture whose top half is yellow and bottom half
// blue (blue: the bottom-left pixel, its transparent colour) over a green
// bar. Transparent, the blue half lets the bar's green show; on a rotated
// view the picture lies on the bar's front face only while that face
// looks at the viewer.
TEST(ImageBarSeries, PicturePixels)
{
  constexpr QRgb Yellow = 0xFFFF00, Blue = 0x0000FF;
  constexpr TColor Green = RGBColor(0, 0xC0, 0);
  const struct {
    const char* Name;
    bool Rotated;
    int32_t Rotation;
    bool Transparent;
    bool YellowShown, BlueShown;
  } Cases[] = {
      {"2D", false, 0, false, true, true},
      {"2D, transparent", false, 0, true, true, false},
      {"rotated, front face towards the viewer", true, 345, false, true, true},
      {"rotated, front face turned away", true, 200, false, false, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart Chart(300, 240);
    Chart.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    Chart.SetView3D(K.Rotated);
    if (K.Rotated) {
      Chart.View3DOptions()->SetOrthogonal(false);
      Chart.View3DOptions()->SetRotation(K.Rotation);
    }
    Chart.Legend()->SetVisible(false);
    Chart.LeftAxis()->SetMinMax(0, 6);
    auto* S = Add<TImageBarSeries>(Chart);
    S->SetSeriesColor(Green);
    S->Marks()->SetVisible(false);
    QImage Two(20, 20, QImage::Format_RGB32);
    Two.fill(QColor::fromRgb(Blue));
    for (int32_t Y = 0; Y < 10; ++Y)
      for (int32_t X = 0; X < 20; ++X)
        Two.setPixel(X, Y, Yellow);
    TZuzPicture Picture;
    Picture.Bitmap()->SetImage(Two);
    S->SetImage(&Picture);
    S->SetImageTransp(K.Transparent);
    S->Add(5);
    Chart.Image.fill(Qt::black);
    Chart.Draw();
    // The stretched halves cover thousands of pixels; a few edge pixels
    // of either colour could come from the smoothing alone.
    EXPECT_EQ(CountColor(Chart.Image, RGBColor(0xFF, 0xFF, 0)) > 1000, K.YellowShown);
    EXPECT_EQ(CountColor(Chart.Image, RGBColor(0, 0, 0xFF)) > 1000, K.BlueShown);
    // The bar's own fill shows where the picture does not cover it.
    if (!K.Rotated) {
      EXPECT_EQ(CountColor(Chart.Image, Green) > 1000, K.Transparent);
    }
  }
}

TEST(ImagePointSeries, PixelForPixelOrStretched)
{
  TPixelChart C(PictureCanvas());
  auto* S = Add<TImagePointSeries>(C);
  auto P = Picture(12, 10);
  S->SetImagePoint(P.get());
  EXPECT_EQ(S->Pointer()->HorizSize(), 12);
  EXPECT_EQ(S->Pointer()->VertSize(), 10);
  S->AddXY(100, C.Y(50));
  C.Redraw();
  EXPECT_EQ(Pictures(C), QStringList({"Draw(94,45 12x10)"}));
  S->Pointer()->SetHorizSize(20);
  C.Redraw();
  EXPECT_EQ(Pictures(C), QStringList({"StretchDraw(90,45,110,55 12x10)"}));
}

TEST(ImagePointSeries, WithoutAPictureOrdinaryPointers)
{
  TPixelChart C(PictureCanvas());
  auto* S = Add<TImagePointSeries>(C);
  // The program's own picture first.
  S->AddXY(100, C.Y(50));
  C.Redraw();
  EXPECT_EQ(Pictures(C).size(), 1);
  // Removing the picture: plain pointers from then on, never the freed one.
  S->SetImagePoint(nullptr);
  C.Redraw();
  EXPECT_TRUE(Pictures(C).isEmpty());
  EXPECT_FALSE(C.Canvas->Log.isEmpty());
  // A picture given again is drawn again.
  auto P = Picture(8, 8);
  S->SetImagePoint(P.get());
  C.Redraw();
  EXPECT_EQ(Pictures(C).size(), 1);
}

TEST(ImagePointSeries, OnGetImageReplacesThePicturePerPoint)
{
  TPixelChart C(PictureCanvas());
  auto* S = Add<TImagePointSeries>(C);
  auto Small = Picture(4, 4);
  S->SetImagePoint(Picture(12, 10).get());
  S->OnGetImage = [&Small](TCustomImagePointSeries*, int32_t Index, TPicture* P) {
    if (Index == 1)
      P->Assign(Small.get());
  };
  S->AddXY(100, C.Y(50));
  S->AddXY(150, C.Y(50));
  C.Redraw();
  // The first point's picture drawn as it is, the second one's stretched
  // to the pointer.
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Draw(")), QStringList({"Draw(94,45 12x10)"}));
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("StretchDraw(")), QStringList({"StretchDraw(144,45,156,55 4x4)"}));
}

TEST(DeltaPointSeries, PicturesFollowTheChange)
{
  TPixelChart C;
  auto* S = Add<TDeltaPointSeries>(C);
  for (double V : {5, 7, 7, 3})
    S->Add(V);
  TZuzPicture* const Expected[] = {S->EqualImage(), S->GreaterImage(), S->EqualImage(), S->LowerImage()};
  for (int32_t I = 0; I < 4; ++I) {
    S->CalculateImage(I);
    EXPECT_EQ(S->CurrentImage(), Expected[I]) << I;
  }
}

TEST(DeltaPointSeries, StylesReloadAllThreePictures)
{
  TDeltaPointSeries S(nullptr);
  const QImage Smile = *S.GreaterImage()->Graphic()->DrawnImage();
  auto Own = Picture(9, 9);
  S.SetLowerImage(Own.get());
  EXPECT_EQ(S.LowerImage()->Width(), 9);
  // The same style again changes nothing.
  S.SetImageStyle(disSmiles);
  EXPECT_EQ(S.LowerImage()->Width(), 9);
  S.SetImageStyle(disHands);
  EXPECT_NE(S.LowerImage()->Width(), 9);
  EXPECT_NE(*S.GreaterImage()->Graphic()->DrawnImage(), Smile);
  S.SetImageStyle(disSmiles);
  EXPECT_EQ(*S.GreaterImage()->Graphic()->DrawnImage(), Smile);
  EXPECT_FALSE(S.Pointer()->Pen()->Visible());
}

TEST(DeltaPointSeries, LegendSymbolFollowsTheItemsChange)
{
  TPixelChart C(PictureCanvas());
  auto* S = Add<TDeltaPointSeries>(C);
  S->SetGreaterImage(Picture(5, 5).get());
  S->SetLowerImage(Picture(3, 3).get());
  for (double V : {5, 7, 7, 3})
    S->Add(V);
  const char* const Expected[] = {"16x16)", "5x5)", "16x16)", "3x3)"};
  for (int32_t I = 0; I < 4; ++I) {
    C.Canvas->Log.clear();
    S->DrawLegend(I, TRect{0, 0, 20, 20});
    const QStringList P = Pictures(C);
    ASSERT_EQ(P.size(), 1) << I;
    EXPECT_TRUE(P[0].endsWith(QLatin1String(Expected[I]))) << P[0].toStdString();
  }
}

// Each delta point is drawn with the picture its change chose, the
// pointer sized to that picture, so each is drawn pixel for pixel; after
// the points the series draws with the pointer's own picture again. A
// new image point series starts with the program's picture (or the one
// it is made with), transparent, the pointer its size; both kinds use the point series' editor.
TEST(DeltaPointSeries, EachPointDrawnAtItsPicturesOwnSize)
{
  TPixelChart C(PictureCanvas());
  auto* S = Add<TDeltaPointSeries>(C);
  S->SetGreaterImage(Picture(6, 4).get());
  S->SetLowerImage(Picture(2, 8).get());
  const int32_t EqualW = S->EqualImage()->Width(), EqualH = S->EqualImage()->Height();
  ASSERT_GT(EqualW, 0);
  const double Values[] = {5, 7, 7, 3};
  for (int32_t I = 0; I < 4; ++I)
    S->AddXY(40 + 40 * I, 10 * Values[I]);
  C.Redraw();
  const struct {
    int32_t W, H;
  } Sizes[] = {{EqualW, EqualH}, {6, 4}, {EqualW, EqualH}, {2, 8}};
  QStringList Expected;
  for (int32_t I = 0; I < 4; ++I) {
    const int32_t X = S->CalcXPos(I), Y = S->CalcYPos(I);
    Expected << QStringLiteral("Draw(%1,%2 %3x%4)")
                    .arg(X - Sizes[I].W / 2)
                    .arg(Y - Sizes[I].H / 2)
                    .arg(Sizes[I].W)
                    .arg(Sizes[I].H);
  }
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Draw(")), Expected);
  EXPECT_TRUE(C.Canvas->Calls(QStringLiteral("StretchDraw(")).isEmpty());
  EXPECT_EQ(S->CurrentImage(), S->Pointer()->PictureIfAny());
  EXPECT_EQ(S->GetEditorClass(), QStringLiteral("TSeriesPointerEditor"));

  TImagePointSeries Image(nullptr);
  ASSERT_GT(Image.ImagePoint()->Width(), 0);
  EXPECT_EQ(Image.Pointer()->HorizSize(), Image.ImagePoint()->Width());
  EXPECT_EQ(Image.Pointer()->VertSize(), Image.ImagePoint()->Height());
  EXPECT_TRUE(Image.ImageTransparent());
  EXPECT_EQ(Image.GetEditorClass(), QStringLiteral("TSeriesPointerEditor"));

  TImagePointSeries Given(nullptr, Picture(6, 3).get());
  EXPECT_EQ(Given.ImagePoint()->Width(), 6);
  EXPECT_EQ(Given.Pointer()->HorizSize(), 6);
  EXPECT_EQ(Given.Pointer()->VertSize(), 3);
  EXPECT_TRUE(Given.ImageTransparent());
}

// The picture kinds' gallery previews turn the chart's view orthogonal, so
// the pictures face the viewer; the image bar preview shows two bars.
TEST(ImageBarSeries, GalleryPreviewsAreOrthogonal)
{
  const struct {
    const char* Name;
    std::function<TChartSeries*(TPixelChart&)> Make;
    int32_t Count; // -1: the point series' own sample count
  } Cases[] = {
      {"image bar", [](TPixelChart& C) -> TChartSeries* { return Add<TImageBarSeries>(C); }, 2},
      {"image point", [](TPixelChart& C) -> TChartSeries* { return Add<TImagePointSeries>(C); }, -1},
      {"delta point", [](TPixelChart& C) -> TChartSeries* { return Add<TDeltaPointSeries>(C); }, -1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    C.View3DOptions()->SetOrthogonal(false);
    TChartSeries* S = K.Make(C);
    S->PrepareForGallery();
    EXPECT_TRUE(C.View3DOptions()->Orthogonal());
    EXPECT_GT(S->Count(), 0);
    if (K.Count >= 0) {
      EXPECT_EQ(S->Count(), K.Count);
    }
  }
}

// A copy (the editor's clone, a change of kind within the family) keeps
// what the user chose: the delta series' style, its three pictures and
// its transparency, the image point series' picture, pointer size and
// transparency, the image bar's picture and both flags.
TEST(ImagePointSeries, CopiesKeepPicturesAndFlags)
{
  {
    SCOPED_TRACE("delta point");
    TDeltaPointSeries From(nullptr);
    From.SetImageStyle(disHands);
    From.SetEqualImage(Picture(3, 4).get());
    From.SetLowerImage(nullptr);
    From.SetImageTransp(true);
    TDeltaPointSeries To(nullptr);
    To.Assign(&From);
    EXPECT_EQ(To.ImageStyle(), disHands);
    EXPECT_EQ(To.EqualImage()->Width(), 3);
    EXPECT_EQ(To.EqualImage()->Height(), 4);
    EXPECT_EQ(*To.GreaterImage()->Graphic()->DrawnImage(), *From.GreaterImage()->Graphic()->DrawnImage());
    EXPECT_FALSE(To.LowerImage()->Valid());
    EXPECT_TRUE(To.ImageTransparent());
  }
  {
    SCOPED_TRACE("image point");
    TImagePointSeries From(nullptr);
    From.SetImagePoint(Picture(7, 5).get());
    From.SetImageTransp(false);
    TImagePointSeries To(nullptr);
    To.Assign(&From);
    EXPECT_EQ(To.ImagePoint()->Width(), 7);
    EXPECT_EQ(To.Pointer()->HorizSize(), 7);
    EXPECT_EQ(To.Pointer()->VertSize(), 5);
    EXPECT_FALSE(To.ImageTransparent());
  }
  {
    SCOPED_TRACE("image bar");
    TImageBarSeries From(nullptr);
    From.SetImage(Picture(3, 5).get());
    From.SetImageTiled(true);
    From.SetImageTransp(true);
    TImageBarSeries To(nullptr);
    To.Assign(&From);
    EXPECT_EQ(To.Image()->Width(), 3);
    EXPECT_TRUE(To.ImageTiled());
    EXPECT_TRUE(To.ImageTransparent());
  }
}

// On an orthogonal 3D view a bar series behind another (the first one
// added) draws its picture on its own front face: the bar's rectangle,
// inset at its left and top by the pen (not at its right and bottom in
// 3D), projected at the series' front depth.
TEST(ImageBarSeries, On3DChartsThePictureLiesAtTheSeriesFrontDepth)
{
  TImageTChart Chart(300, 240);
  auto Owned = std::make_unique<TDrawingPictureCanvas>();
  TDrawingPictureCanvas* Canvas = Owned.get();
  Chart.SetInternalCanvas(std::move(Owned));
  Chart.SetView3D(true);
  Chart.Legend()->SetVisible(false);
  for (const bool WithPicture : {true, false}) {
    auto* S = Add<TImageBarSeries>(Chart);
    S->SetMultiBar(mbNone);
    S->Marks()->SetVisible(false);
    if (WithPicture)
      S->SetImage(Picture(10, 8).get());
    else
      S->SetImage(nullptr);
    S->Add(WithPicture ? 5 : 3);
  }
  Chart.Draw();
  auto* S = dynamic_cast<TImageBarSeries*>(Chart.GetSeries(0));
  ASSERT_GT(S->StartZ, 0);
  TRect R = S->BarBounds();
  R.Left += 1;
  R.Top += 1;
  const TRect P = Canvas->CalcRect3D(R, S->StartZ);
  ASSERT_NE(P.Left, R.Left);
  EXPECT_EQ(Canvas->Log,
            QStringList{QStringLiteral("StretchDraw(%1,%2,%3,%4)").arg(P.Left).arg(P.Top).arg(P.Right).arg(P.Bottom)});
}
