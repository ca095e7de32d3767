#pragma once
// What the tool tests share: the tool classes registered once, a chart on
// a shown form driven with the mouse as a user drives it (counting its
// zooms, scrolls and paints), and an image chart for golden pictures.
#include "chart/core/tests/CoreTestSupport.h"

#include "chart/canvas/ZuzCanvas3D.h"

#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCustomTool.h"
#include "platform/Forms.h"

#include <QImage>
#include <QPoint>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

class QWidget;
class TPointSeries;
class TXUser;

// A chart that counts its drawings.
class TToolsCountedChart : public TChart {
public:
  using TChart::TChart;
  void InternalDraw(const TRect& R) override
  {
    ++Draws;
    TChart::InternalDraw(R);
  }
  int Draws = 0;
};

// The GDI canvas, keeping the texts it writes flat in the order written:
// what an element drew on a real chart.
// An image chart that counts its requests for a paint.
class TPaintAskedChart : public TImageTChart {
public:
  void Invalidate() override
  {
    ++Asked;
    TImageTChart::Invalidate();
  }
  int Asked = 0;
};

class TTextLogCanvas : public TZuzCanvas3D {
public:
  using TZuzCanvas3D::TextOut;
  void TextOut(int32_t X, int32_t Y, const String& Text) override
  {
    Texts << Text;
    TZuzCanvas3D::TextOut(X, Y, Text);
  }
  QStringList Texts;
};

// A 2D chart of 500 x 360 on a shown form with one point series of 11
// points (x 0..10, y = x * 10), drawn once, on the GDI or the GDI+ canvas;
// zooms and scrolls are counted.
class TToolFormChart {
public:
  explicit TToolFormChart(bool GDIPlus = false);
  ~TToolFormChart();
  // Repaints at once and lets the window settle.
  void Paint();
  // The chart drawn into a picture of its own of the chart's size, away
  // from the window (as the program's graph windows have it drawn).
  QImage DrawnAway();
  QWidget* W() const;
  void Press(QPoint P, Qt::MouseButton Button = Qt::LeftButton);
  // A move with Buttons held (none: hover).
  void Move(QPoint P, Qt::MouseButtons Buttons = Qt::LeftButton);
  void Release(QPoint P, Qt::MouseButton Button = Qt::LeftButton);
  // Press, two moves and release.
  void Drag(QPoint From, QPoint To, Qt::MouseButton Button = Qt::LeftButton);
  QPoint PointPixel(int32_t Index) const;
  QPoint RectCentre() const;

  std::unique_ptr<TForm> Form;
  TToolsCountedChart* Chart = nullptr;
  TPointSeries* Points = nullptr;
  int Zooms = 0;
  int Scrolls = 0;
};

// Chart sizes of the golden pictures.
constexpr int32_t ToolGoldenWidth = 320;
constexpr int32_t ToolGoldenHeight = 220;

// An image chart of the golden pictures' size with a point series like the
// form chart's, on the GDI (GDIPlus false) or GDI+ canvas, 2D or 3D,
// without legend and title.
std::unique_ptr<TImageTChart> ToolGoldenChart(bool GDIPlus, bool View3D, TPointSeries** Series = nullptr);
// The same chart without a series.
std::unique_ptr<TImageTChart> ToolGoldenEmptyChart(bool GDIPlus, bool View3D);

// The first tool of class T on C, or nullptr.
template <class T>
T* ToolsFirstOf(TCustomAxisPanel& C)
{
  for (TZuzCustomTool* Tool : C.Tools().Items())
    if (auto* Found = dynamic_cast<T*>(Tool))
      return Found;
  return nullptr;
}

// From written to a component stream and read into To (not drawn).
void ToolsReadBack(TComponent& From, TComponent& To);
// The ways a chart's tools travel: 0 a component stream, 1 a binary chart
// file, 2 a text chart file (without series data).
void ToolsReadBackBy(int Way, TCustomChart& From, TCustomChart& To);

// The tool chart on a real display (XSession.h), its mouse-ups counted: a
// step without a visible effect waits for its release to be handled.
// Tests start with FATHOMIX_UNDER_X(); the chart exists only in the child
// process that runs them on the display.
class TToolsUnderXTest : public ::testing::Test {
protected:
  void SetUp() override;
  // Screen point of a chart pixel.
  QPoint Screen(TXUser& User, QPoint P);
  // Draws the chart, then runs Steps once it stands on the screen.
  void UserSteps(const std::function<void(TXUser&)>& Steps);
  // Drags with Button (1 left, 3 right) from From to To (chart pixels)
  // through their midpoint and waits for the release to be handled.
  bool Drag(TXUser& User, QPoint From, QPoint To, int Button = 1);
  bool Click(TXUser& User, QPoint At, int Button = 1);

  std::unique_ptr<TToolFormChart> F;
  int Ups = 0;
};
