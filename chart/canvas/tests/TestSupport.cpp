/*
 * Starts the Qt application and initializes the chart canvas before the first test runs, then
 * gives the tests canvases to draw on. A buffered canvas paints into its own buffer and is read
 * back from there, while a direct one draws straight onto its image. Both are prepared in one
 * order: fill and bind the image, InitWindow, Projection, ResetState. The drawing canvas is handed
 * the address of its destination, so it is destroyed first.
 */
#include "TestSupport.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "chart/canvas/ChartCanvasInit.h"
#include "chart/canvas/ZuzCanvas3D.h"

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class TGuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    if (!QGuiApplication::instance()) {
      // The final 0 keeps a platform already set in the environment.
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
      // Static, because Qt refers to argc and argv for as long as the application object lives.
      static int Argc = 1;
      static char Name[] = "chart_canvas_tests";
      static char* Argv[] = {Name, nullptr};
      new QGuiApplication(Argc, Argv);
    }
    InitializeChartCanvas();
  }
};
const auto* Registered = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);
} // namespace

TBufferedCanvas::TBufferedCanvas(int32_t W, int32_t H, bool Is3D)
    : Canvas(std::make_unique<TZuzCanvas3D>()), Dest(W, H, QImage::Format_RGB32),
      DestCanvas(std::make_unique<TCanvas>())
{
  StartBufferedCanvas(*Canvas, Dest, *DestCanvas, Is3D);
}

void StartBufferedCanvas(TZuzCanvas3D& Canvas, QImage& Dest, TCanvas& DestCanvas, bool Is3D)
{
  Dest.fill(Qt::white);
  DestCanvas.BindImage(&Dest);
  const TRect R{0, 0, Dest.width(), Dest.height()};
  Canvas.InitWindow(&DestCanvas, nullptr, clWhite, Is3D, R);
  Canvas.Projection(0, R, R);
  Canvas.ResetState();
}

TDirectCanvas::TDirectCanvas(int32_t W, int32_t H, TView3DOptions* Options, bool Is3D)
    : Dest(W, H, QImage::Format_RGB32), DestCanvas(std::make_unique<TCanvas>()),
      Canvas(std::make_unique<TZuzCanvas3D>())
{
  Dest.fill(Qt::white);
  DestCanvas->BindImage(&Dest);
  Canvas->SetUseBuffer(false);
  const TRect R{0, 0, W, H};
  Canvas->InitWindow(DestCanvas.get(), Options, clWhite, Is3D, R);
  Canvas->Projection(0, R, R);
  Canvas->ResetState();
}

TDirectCanvas::~TDirectCanvas()
{
  Canvas.reset();
  DestCanvas.reset();
}

const QImage& TDirectCanvas::Image()
{
  DestCanvas->Release();
  return Dest;
}

TBufferedCanvas::~TBufferedCanvas()
{
  // Members are destroyed in reverse order of declaration, which would take DestCanvas before
  // Canvas, so both are reset by hand.
  Canvas.reset();
  DestCanvas.reset();
}

QImage TBufferedCanvas::Image() const { return Canvas->BufferImage()->copy(); }

TColor TBufferedCanvas::Pixel(int32_t X, int32_t Y) const { return PixelOf(*Canvas->BufferImage(), X, Y); }

std::unique_ptr<TBitmap> Filled(int W, int H, TColor C)
{
  auto B = std::make_unique<TBitmap>(W, H);
  B->ImageData()->fill(qRgb(GetRValue(C), GetGValue(C), GetBValue(C)));
  return B;
}
