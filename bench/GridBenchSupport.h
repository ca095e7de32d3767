#pragma once
// Timing helpers of the grid paint benchmarks.
#include "BenchTiming.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QImage;
class QWidget;
class TForm;
class TZurEvoderOzod;

// A string grid of W x H on a shown form, in 9-point Arial with classic
// controls: Cols columns of ColWidth and rows of RowHeight under a header
// row ("Param n") and beside a row-number column, the cells holding
// Text(row, column) (0-based), scrolled to the middle.
struct TBenchGrid {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* Grid = nullptr;
};
TBenchGrid MakeBenchGrid(int W, int H, int Rows, int Cols, int ColWidth, int RowHeight,
                         const std::function<QString(int Row, int Col)>& Text, bool RightAligned);

// Milliseconds of one full paint of the widget, as rendered into an image.
double PaintMs(QWidget* Widget, QImage& Into);
