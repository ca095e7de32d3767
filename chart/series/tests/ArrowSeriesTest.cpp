// The arrow series on a chart whose values are its pixels: the axis extent
// of both ends, outlined or filled drawing with the pointer's pen in the
// point colour, blending on a canvas without alpha, and clicks on the
// shaft and head (also of an arrow without length).
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/series/ArrowSeries.h"

#include <gtest/gtest.h>

namespace {

// Records how each arrow is drawn and what a blend covers.
class TArrowRecordingCanvas : public TRecordingCanvas {
public:
  void Arrow(bool Filled, const TPoint& From, const TPoint& To, int32_t W, int32_t H, int32_t, int32_t,
             double Percent) override
  {
    Log << QStringLiteral("Arrow(%1,%2,%3-%4,%5,%6x%7,%8,pen %9)")
               .arg(Filled ? "filled" : "outline")
               .arg(From.X)
               .arg(From.Y)
               .arg(To.X)
               .arg(To.Y)
               .arg(W)
               .arg(H)
               .arg(Percent)
               .arg(static_cast<uint32_t>(Pen()->Color()) & 0xFFFFFFu, 6, 16, QChar('0'));
  }
  using TRecordingCanvas::Arrow;
  std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
  {
    Rec("BeginBlending", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom), double(T)});
    return nullptr;
  }
  void EndBlending(std::unique_ptr<TZuzBlend>) override { Rec("EndBlending"); }
};

} // namespace

TEST(ArrowSeries, BothEndsHoldTheAxes)
{
  TPixelChart C;
  auto* S = Add<TArrowSeries>(C);
  EXPECT_EQ(S->AddArrow(5, 1, 2, 40), 0);
  // Arrows keep the order of their starts.
  EXPECT_EQ(S->AddArrow(3, -7, 9, 4), 0);
  EXPECT_EQ(S->MinXValue(), 2);
  EXPECT_EQ(S->MaxXValue(), 9);
  EXPECT_EQ(S->MinYValue(), -7);
  EXPECT_EQ(S->MaxYValue(), 40);
  EXPECT_EQ(S->EndXValues()->GetValue(1), 2);
  EXPECT_EQ(S->EndYValues()->GetValue(0), 4);
  EXPECT_TRUE(S->StartXValues()->DateTime());
}

TEST(ArrowSeries, OutlinedIn2DFilledOtherwise)
{
  struct TCase {
    bool Fill2D;
    const char* Expected;
  };
  const TCase Cases[] = {
      {false, "Arrow(outline,100,150-200,50,8x10,30,pen 00ff00)"},
      {true, "Arrow(filled,100,150-200,50,8x10,30,pen 00ff00)"},
  };
  for (const TCase& K : Cases) {
    TPixelChart C(std::make_unique<TArrowRecordingCanvas>());
    auto* S = Add<TArrowSeries>(C);
    S->SetFill2D(K.Fill2D);
    S->SetArrowWidth(8);
    S->SetArrowHeight(10);
    S->SetArrowPercent(30);
    S->Pointer()->Pen()->SetColor(clDefault);
    S->AddArrow(100, C.Y(150), 200, C.Y(50), String(), static_cast<TColor>(0x00FF00));
    C.Redraw();
    EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Arrow")), QStringList{QString::fromLatin1(K.Expected)});
  }
}

TEST(ArrowSeries, ATransparentArrowBlendsItsBoundsWithoutAlpha)
{
  TPixelChart C(std::make_unique<TArrowRecordingCanvas>());
  auto* S = Add<TArrowSeries>(C);
  S->SetArrowWidth(10);
  S->SetArrowHeight(10);
  S->SetTransparency(50);
  S->AddArrow(100, C.Y(80), 200, C.Y(80));
  C.Redraw();
  // The outline spans columns 100 to 200 and rows 75 to 85: its bounds,
  // one pixel more to the right and bottom.
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("BeginBlending")), QStringList{"BeginBlending(100,75,202,87,50)"});
}

TEST(ArrowSeries, Clicks)
{
  TPixelChart C;
  auto* S = Add<TArrowSeries>(C);
  S->SetArrowWidth(20);
  S->SetArrowHeight(20);
  // An arrow without length at (50, 150); a horizontal arrow on row 80
  // ending at column 200; a vertical one crossing it.
  S->AddArrow(50, C.Y(150), 50, C.Y(150));
  S->AddArrow(100, C.Y(80), 200, C.Y(80));
  S->AddArrow(150, C.Y(40), 150, C.Y(120));
  C.Redraw();
  struct TCase {
    TPoint P;
    int32_t Expected;
  };
  const TCase Cases[] = {
      // The shaft, within 3 pixels (and the pixel beyond them).
      {{120, 80}, 1},
      {{120, 84}, 1},
      {{120, 85}, -1},
      // Where both cross: the first.
      {{150, 80}, 1},
      // The head's lower edge; below the head.
      {{190, 85}, 1},
      {{170, 95}, -1},
      {{150, 60}, 2},
      {{50, 150}, 0},
      {{60, 150}, -1},
      {{250, 80}, -1},
  };
  for (const TCase& K : Cases)
    EXPECT_EQ(S->Clicked(K.P.X, K.P.Y), K.Expected) << K.P.X << "," << K.P.Y;
}

TEST(ArrowSeries, AnEmptySeriesHitsNothing)
{
  TPixelChart C;
  auto* S = Add<TArrowSeries>(C);
  C.Redraw();
  EXPECT_EQ(S->Clicked(10, 10), -1);
}

TEST(ArrowSeries, SampleArrowsAndFormatting)
{
  TPixelChart C;
  auto* S = Add<TArrowSeries>(C);
  S->FillSampleValues(6);
  ASSERT_EQ(S->Count(), 6);
  for (int32_t I = 0; I < 6; ++I) {
    EXPECT_GE(S->EndXValues()->GetValue(I), S->XValue(I));
    EXPECT_GE(S->EndYValues()->GetValue(I), S->YValue(I));
  }
  S->SetArrowPercent(70);
  S->SetFill2D(true);
  auto* T = Add<TArrowSeries>(C);
  T->AssignFormatting(S);
  EXPECT_EQ(T->ArrowPercent(), 70);
  EXPECT_TRUE(T->Fill2D());
  QStringList Names;
  S->CreateSubGallery([&](const String& Name) { Names << Name; });
  // The point series' plain sub-kinds, no pointer styles.
  EXPECT_EQ(Names.size(), 6);
}
