// Bezier curves: which pieces each style draws for a point count, the
// curve points of a piece at a step count, colours per piece, and the
// guard on the step count.
#include "chart/series/special/BezierSeries.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/LineSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString PiecesText(TBezierStyle Style, int32_t Count)
{
  QStringList R;
  for (const auto& P : TBezierSeries::Pieces(Style, Count))
    R << QStringLiteral("%1:%2").arg(P.Degree).arg(P.EndIndex);
  return R.join(QLatin1Char(' '));
}

// Points at pixel positions (X column, row).
TBezierSeries* AddPoints(TPixelChart& C, const std::vector<TPoint>& Points)
{
  auto* S = Add<TBezierSeries>(C);
  S->Pointer()->SetVisible(false);
  for (const TPoint& P : Points)
    S->AddXY(P.X, C.Y(P.Y));
  return S;
}

} // namespace

TEST(BezierSeries, PiecesPerStyle)
{
  const struct {
    TBezierStyle Style;
    int32_t Count;
    const char* Pieces;
  } Cases[] = {
      {bsWindows, 2, ""},        {bsWindows, 3, "2:2"},         {bsWindows, 6, "2:2 3:5"},
      {bsWindows, 8, "2:2 3:5"}, {bsWindows, 9, "2:2 3:5 3:8"}, {bsBezier3, 2, ""},
      {bsBezier3, 4, "2:2"},     {bsBezier3, 5, "2:2 2:4"},     {bsBezier4, 3, ""},
      {bsBezier4, 7, "3:3 3:6"}, {bsBezier4, 9, "3:3 3:6"},
  };
  for (const auto& K : Cases)
    EXPECT_EQ(PiecesText(K.Style, K.Count), QString::fromLatin1(K.Pieces)) << int(K.Style) << " " << K.Count;
}

TEST(BezierSeries, CurvePointsPerStepCount)
{
  const struct {
    const char* Name;
    TBezierStyle Style;
    int32_t Steps;
    std::vector<TPoint> Points;
    QStringList Lines;
  } Cases[] = {
      // Two steps: through the quadratic's middle at t = 0.5.
      {"quadratic, 2 steps", bsBezier3, 2, {{0, 100}, {50, 0}, {100, 100}}, {"0,100-50,50", "50,50-100,100"}},
      // 62.5 at t = 0.25 and 0.75: an exact half goes to the even 62.
      {"quadratic, 4 steps",
       bsBezier3,
       4,
       {{0, 100}, {50, 0}, {100, 100}},
       {"0,100-25,62", "25,62-50,50", "50,50-75,62", "75,62-100,100"}},
      {"cubic, 2 steps", bsBezier4, 2, {{0, 0}, {0, 80}, {80, 80}, {80, 0}}, {"0,0-40,60", "40,60-80,0"}},
      // The fourth point lies beyond the end of the one quadratic piece.
      {"beyond the last piece",
       bsBezier3,
       2,
       {{0, 100}, {50, 0}, {100, 100}, {150, 0}},
       {"0,100-50,50", "50,50-100,100"}},
      {"too few points", bsWindows, 2, {{0, 100}, {50, 0}}, {}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = AddPoints(C, K.Points);
    S->SetBezierStyle(K.Style);
    S->SetBezierPoints(K.Steps);
    EXPECT_EQ(C.Redraw(), K.Lines);
  }
}

TEST(BezierSeries, WindowsStyleJoinsAQuadraticAndACubic)
{
  TPixelChart C;
  auto* S = AddPoints(C, {{0, 0}, {10, 20}, {20, 0}, {30, 20}, {40, 0}, {50, 20}});
  S->SetBezierPoints(2);
  // 0..2 quadratic, 2..5 cubic, one continuous line from the first point.
  EXPECT_EQ(C.Redraw(), QStringList({"0,0-10,10", "10,10-20,0", "20,0-35,10", "35,10-50,20"}));
}

TEST(BezierSeries, PiecesTakeTheirLastPointsColour)
{
  // On a drawing canvas: a flat curve along row 50, pieces 0..2 and 2..4.
  TImageTChart C(200, 100);
  C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  FixPlainScale(C, 0, 200, 0, 100);
  C.Legend()->SetVisible(false);
  auto* S = Add<TBezierSeries>(C);
  S->Pointer()->SetVisible(false);
  S->SetBezierStyle(bsBezier3);
  S->LinePen()->SetWidth(3);
  const TColor Colours[] = {clRed, clGreen, clBlue, clYellow, clFuchsia};
  for (int32_t I = 0; I < 5; ++I)
    S->AddXY(20 + I * 40, 50, String(), Colours[I]);
  const auto PixelAt = [&C](int32_t X) {
    C.Image.fill(Qt::black);
    C.Draw();
    return C.Image.pixel(X, C.Image.height() / 2) & 0xFFFFFF;
  };
  for (const bool EachPoint : {true, false}) {
    SCOPED_TRACE(EachPoint ? "colour each point" : "series colour");
    S->SetColorEachPoint(EachPoint);
    S->SetSeriesColor(clNavy);
    EXPECT_EQ(PixelAt(60), EachPoint ? 0x0000FFu : 0x000080u);
    EXPECT_EQ(PixelAt(140), EachPoint ? 0xFF00FFu : 0x000080u);
  }
}

TEST(BezierSeries, StepCountBelowTwoIsRefused)
{
  TBezierSeries S(nullptr);
  for (int32_t Bad : {1, 0, -5}) {
    try {
      S.SetBezierPoints(Bad);
      ADD_FAILURE() << Bad << " accepted";
    } catch (const ChartException& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Number of Bezier points should be > 1"));
    }
    EXPECT_EQ(S.NumBezierPoints(), 32);
  }
  S.SetBezierPoints(2);
  EXPECT_EQ(S.NumBezierPoints(), 2);
}

// On a 3D chart the curve runs at the series' front depth; pointers are
// drawn for every point, also beyond the curve's end, but not for a null
// point that is not painted.
TEST(BezierSeries, In3DTheCurveLiesAtTheFrontAndPointersFollowThePoints)
{
  TPixelChart C(std::make_unique<TLineDepthCanvas>());
  C.SetView3D(true);
  auto* S = Add<TBezierSeries>(C);
  S->SetBezierStyle(bsBezier4);
  S->SetBezierPoints(2);
  S->Pointer()->SetVisible(true);
  S->Pointer()->SetStyle(psRectangle);
  S->Pointer()->SetDraw3D(false);
  // One cubic piece 0..3; point 4 lies beyond it, point 5 is null.
  for (int32_t I = 0; I < 5; ++I)
    S->AddXY(20 + 30 * I, C.Y(50));
  S->AddNullXY(170, C.Y(50));
  S->SetTreatNulls(tnDontPaint);
  S->BeforeDrawValues = [&C](TObject*) { C.Canvas->Log.clear(); };
  QStringList Log;
  S->AfterDrawValues = [&C, &Log](TObject*) { Log = C.Canvas->Log; };
  C.Redraw();
  QStringList Curve;
  int32_t Pointers = 0;
  for (const QString& L : Log) {
    if (L.startsWith(QLatin1String("MoveTo3D(")) || L.startsWith(QLatin1String("LineTo3D(")))
      Curve << L;
    if (L.startsWith(QLatin1String("RectangleWithZ(")))
      ++Pointers;
  }
  // Two steps: a move and two lines, through the middle at t = 0.5.
  const int32_t Z = S->StartZ;
  EXPECT_EQ(Curve,
            QStringList({QStringLiteral("MoveTo3D(20,50,%1)").arg(Z), QStringLiteral("LineTo3D(65,50,%1)").arg(Z),
                         QStringLiteral("LineTo3D(110,50,%1)").arg(Z)}))
      << Log.join(' ').toStdString();
  EXPECT_EQ(Pointers, 5) << Log.join(' ').toStdString();
}

// A copy takes the style and step count from a Bezier series only; the
// gallery preview is three points in their own colours on quadratic
// pieces with flat pointers.
TEST(BezierSeries, AssignAndGalleryPreview)
{
  TPixelChart C;
  auto* From = Add<TBezierSeries>(C);
  From->SetBezierStyle(bsBezier4);
  From->SetBezierPoints(5);
  auto* To = Add<TBezierSeries>(C);
  To->Assign(From);
  EXPECT_EQ(To->BezierStyle(), bsBezier4);
  EXPECT_EQ(To->NumBezierPoints(), 5);
  auto* Line = Add<TLineSeries>(C);
  To->Assign(Line);
  EXPECT_EQ(To->BezierStyle(), bsBezier4);
  EXPECT_EQ(To->NumBezierPoints(), 5);

  auto* Preview = Add<TBezierSeries>(C);
  Preview->PrepareForGallery();
  EXPECT_EQ(Preview->Count(), 3);
  EXPECT_TRUE(Preview->ColorEachPoint());
  EXPECT_FALSE(Preview->Pointer()->Draw3D());
  EXPECT_EQ(Preview->BezierStyle(), bsBezier3);
}

// A transparent series draws its curve and pointers inside one blending
// pass over the whole canvas (an empty rectangle); an opaque one draws
// without.
TEST(BezierSeries, TransparencyBlendsTheWholeSeriesOnce)
{
  class TBlendCanvas : public TBlendStepsCanvas {
  public:
    using TRecordingCanvas::LineTo;
    using TRecordingCanvas::Rectangle;
    void LineTo(int32_t X, int32_t Y) override
    {
      if (Steps.isEmpty() || Steps.last() != QLatin1String("line"))
        Steps << QStringLiteral("line");
      TRecordingCanvas::LineTo(X, Y);
    }
    void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override
    {
      Steps << QStringLiteral("pointer");
      TRecordingCanvas::Rectangle(X0, Y0, X1, Y1);
    }
  };
  for (const int32_t Transparency : {0, 40}) {
    SCOPED_TRACE(Transparency);
    auto Owned = std::make_unique<TBlendCanvas>();
    TBlendCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    auto* S = AddPoints(C, {{0, 100}, {50, 0}, {100, 100}});
    S->Pointer()->SetVisible(true);
    S->Pointer()->SetStyle(psRectangle);
    S->Pointer()->SetDraw3D(false);
    S->SetTransparency(Transparency);
    S->BeforeDrawValues = [Canvas](TObject*) { Canvas->Steps.clear(); };
    QStringList Steps;
    S->AfterDrawValues = [Canvas, &Steps](TObject*) { Steps = Canvas->Steps; };
    C.Redraw();
    QStringList Expected = {"line", "pointer", "pointer", "pointer"};
    if (Transparency > 0) {
      Expected.prepend(QStringLiteral("begin 0,0,0,0 40"));
      Expected.append(QStringLiteral("end"));
    }
    EXPECT_EQ(Steps, Expected);
  }
}
