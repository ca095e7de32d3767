#include "GridBenchSupport.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <chrono>

double PaintMs(QWidget* Widget, QImage& Into)
{
  const auto T0 = std::chrono::steady_clock::now();
  Widget->render(&Into);
  const auto T1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(T1 - T0).count();
}

double Median(std::vector<double> V)
{
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}
