#pragma once
// A canvas drawing on a white W x H image, with a 10-point Arial in black
// and a white brush: the page the drawing tests paint on and then read.
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/tests/QtTestApp.h"

#include <QImage>

struct TDrawingPage {
  QImage Image;
  TCanvas Canvas;
  TDrawingPage(int W, int H) : Image(W, H, QImage::Format_ARGB32_Premultiplied)
  {
    EnsureQtApplication();
    Image.fill(Qt::white);
    Canvas.BindImage(&Image);
    Canvas.Font()->SetName(QStringLiteral("Arial"));
    Canvas.Font()->SetSize(10);
    Canvas.Font()->SetColor(clBlack);
    Canvas.Brush()->SetColor(clWhite);
  }
  // The image, with the canvas let go of it.
  QImage Done()
  {
    Canvas.Release();
    return Image;
  }
};
