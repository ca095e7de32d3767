#pragma once
// Encoded pictures the picture and renderer tests load.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A W x H PNG file of one colour.
inline QByteArray SolidPng(int W, int H, QColor C)
{
  QImage I(W, H, QImage::Format_ARGB32);
  I.fill(C);
  QBuffer B;
  B.open(QIODevice::WriteOnly);
  I.save(&B, "PNG");
  return B.data();
}
