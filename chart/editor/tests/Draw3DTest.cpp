// The 3D drawing panel paints its background, then what its paint event
// draws; the canvas state is reset around the event unless asked not to.
#include "EditorTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/editor/Draw3D.h"
#include "platform/Canvas.h"
#include "platform/TypInfo.h"
#include "platform/tests/GoldenImage.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class TImageDraw3D : public TDraw3D {
public:
  TImageDraw3D() : TDraw3D(nullptr), Image(120, 80, QImage::Format_RGB32)
  {
    SetBounds(0, 0, 120, 80);
    SetColor(clWhite);
    Canvas()->BindImage(&Image);
  }
  ~TImageDraw3D() override { Canvas()->Release(); }
  QImage Render()
  {
    Invalidate();
    Paint();
    return Image.copy();
  }
  using TDraw3D::Paint;
  QImage Image;
};

TEST(Draw3D, WithoutAHandlerOnlyTheBackgroundIsPainted)
{
  TImageDraw3D P;
  const QImage Plain = P.Render();
  EXPECT_EQ(PixelOf(Plain, 60, 40), clWhite);
  int Painted = 0;
  TRect Given{};
  P.OnPaint = [&](TObject* Sender, const TRect& R) {
    ++Painted;
    Given = R;
    TCanvas3D* C = static_cast<TDraw3D*>(Sender)->InternalCanvas();
    C->Brush()->SetColor(clRed);
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetStyle(psClear);
    C->Rectangle(40, 20, 80, 60);
  };
  const QImage Drawn = P.Render();
  EXPECT_EQ(Painted, 1);
  EXPECT_EQ(Given.Right, 120);
  EXPECT_EQ(PixelOf(Drawn, 60, 40), clRed);
  EXPECT_EQ(PixelOf(Drawn, 5, 40), clWhite);
}

TEST(Draw3D, TheCanvasStateStaysOnlyWhenAskedTo)
{
  TImageDraw3D P;
  P.OnPaint = [](TObject* Sender, const TRect&) {
    static_cast<TDraw3D*>(Sender)->InternalCanvas()->Pen()->SetWidth(7);
  };
  P.Render();
  EXPECT_NE(P.InternalCanvas()->Pen()->Width(), 7);
  P.IDontResetCanvas = true;
  P.Render();
  EXPECT_EQ(P.InternalCanvas()->Pen()->Width(), 7);
}

// Automatic repainting is off while the owner paints and back afterwards;
// the after-draw event follows the paint event; the zoom rectangle is drawn
// while zooming, also without a paint handler.
TEST(Draw3D, PaintRunsWithoutRepaintingThenAfterDrawAndTheZoomRectangle)
{
  TImageDraw3D P;
  ASSERT_TRUE(P.AutoRepaint());
  std::vector<std::string> Order;
  P.OnPaint = [&](TObject*, const TRect&) { Order.push_back(P.AutoRepaint() ? "paint, repainting" : "paint"); };
  P.OnAfterDraw = [&](TObject*) { Order.push_back("after draw"); };
  P.Render();
  EXPECT_EQ(Order, (std::vector<std::string>{"paint", "after draw"}));
  EXPECT_TRUE(P.AutoRepaint());

  TImageDraw3D Zooming;
  Zooming.Zoom()->SetActive(true);
  Zooming.Zoom()->X0 = 20;
  Zooming.Zoom()->Y0 = 10;
  Zooming.Zoom()->X1 = 100;
  Zooming.Zoom()->Y1 = 70;
  const QImage Z = Zooming.Render();
  EXPECT_NE(PixelOf(Z, 20, 40), clWhite);
  EXPECT_EQ(PixelOf(Z, 60, 40), clWhite);
  EXPECT_EQ(PixelOf(Z, 5, 40), clWhite);
}

// Brush and font set by the paint event stay as well when asked to.
TEST(Draw3D, BrushAndFontStayOnlyWhenAskedTo)
{
  TImageDraw3D P;
  P.OnPaint = [](TObject* Sender, const TRect&) {
    TCanvas3D* C = static_cast<TDraw3D*>(Sender)->InternalCanvas();
    C->Brush()->SetColor(clLime);
    C->Font()->SetSize(31);
  };
  P.Render();
  EXPECT_NE(P.InternalCanvas()->Brush()->Color(), clLime);
  EXPECT_NE(P.InternalCanvas()->Font()->Size(), 31);
  P.IDontResetCanvas = true;
  P.Render();
  EXPECT_EQ(P.InternalCanvas()->Brush()->Color(), clLime);
  EXPECT_EQ(P.InternalCanvas()->Font()->Size(), 31);
}

// On a canvas that rotates fully the chart rectangle is the one given to
// the drawing, as the paint event sees it, and the 3D width is 100.
TEST(Draw3D, OnAFullyRotatingCanvasTheChartRectangleIsTheGivenOne)
{
  class TFullRotationCanvas : public TRecordingCanvas {
  public:
    bool GetSupportsFullRotation() override { return true; }
  };
  TDraw3D P(nullptr);
  P.SetBounds(0, 0, 120, 80);
  P.SetInternalCanvas(std::make_unique<TFullRotationCanvas>());
  TRect Seen{};
  int Painted = 0;
  P.OnPaint = [&](TObject*, const TRect&) {
    ++Painted;
    Seen = P.ChartRect;
  };
  P.InternalDraw(TRect{7, 9, 101, 66});
  EXPECT_EQ(Painted, 1);
  EXPECT_EQ((std::vector<int32_t>{Seen.Left, Seen.Top, Seen.Right, Seen.Bottom}),
            (std::vector<int32_t>{7, 9, 101, 66}));
  EXPECT_EQ(P.Width3D(), 100);
}

// Forms and streams attach the handler by its published name.
TEST(Draw3D, ThePaintEventIsPublished)
{
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TDraw3D"));
  ASSERT_NE(Info, nullptr);
  const TPropInfo* Prop = Info->FindProp(QStringLiteral("OnPaint"));
  ASSERT_NE(Prop, nullptr);
  EXPECT_EQ(Prop->Kind, tkMethod);
  TImageDraw3D P;
  int Painted = 0;
  SetMethodProp(&P, Prop, std::any(TDraw3DPaintEvent([&](TObject*, const TRect&) { ++Painted; })));
  P.Render();
  EXPECT_EQ(Painted, 1);
}

} // namespace
