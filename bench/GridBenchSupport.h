#pragma once
// Timing helpers of the grid paint benchmarks.
#include <vector>

class QImage;
class QWidget;

// Milliseconds of one full paint of the widget, as rendered into an image.
double PaintMs(QWidget* Widget, QImage& Into);
double Median(std::vector<double> V);
