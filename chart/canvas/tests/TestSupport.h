#pragma once
// Shared by the canvas tests: the GUI application object, a canvas drawing
// into a buffer of a given size, pixel helpers and golden-image comparison.
#include "platform/GraphicsTypes.h"
#include "platform/tests/GoldenImage.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <ostream>

// Readable test output for text.
inline void PrintTo(const QString& S, std::ostream* Os) { *Os << '"' << S.toStdString() << '"'; }

class TZuzCanvas3D;
class TCanvas;
class TBitmap;
class TObject;

// A bitmap of W x H pixels all of colour C.
std::unique_ptr<TBitmap> Filled(int W, int H, TColor C);

// Counts an event's calls and keeps its last sender.
struct TCounter {
  int Count = 0;
  TObject* Last = nullptr;
  std::function<void(TObject*)> Event()
  {
    return [this](TObject* S) {
      ++Count;
      Last = S;
    };
  }
};

// A GDI canvas painting one 2D paint into a W x H buffer; the destination
// the buffer is shown on is an image of the same size.
struct TBufferedCanvas {
  TBufferedCanvas(int32_t W, int32_t H, bool Is3D = false);
  ~TBufferedCanvas();
  // The buffer's pixels as they are now.
  QImage Image() const;
  TColor Pixel(int32_t X, int32_t Y) const;
  std::unique_ptr<TZuzCanvas3D> Canvas;
  QImage Dest;
  std::unique_ptr<TCanvas> DestCanvas;
};

// A GDI canvas without a buffer drawing one paint straight onto a white
// W x H image, with the given view options (nullptr: none).
class TView3DOptions;
struct TDirectCanvas {
  TDirectCanvas(int32_t W, int32_t H, TView3DOptions* Options = nullptr, bool Is3D = false);
  ~TDirectCanvas();
  // The image with what was drawn so far.
  const QImage& Image();
  QImage Dest;
  std::unique_ptr<TCanvas> DestCanvas;
  std::unique_ptr<TZuzCanvas3D> Canvas;
};

// Fills Dest white, binds DestCanvas to it and sets Canvas up to paint one
// paint into a buffer of Dest's size shown on DestCanvas.
void StartBufferedCanvas(TZuzCanvas3D& Canvas, QImage& Dest, TCanvas& DestCanvas, bool Is3D);
