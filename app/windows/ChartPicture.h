#pragma once
// The chart windows' pictures, drawn on a thread of their own.
//
// A chart window at a screen's size costs milliseconds to draw (axes, labels
// and 1440 points a line), more than the main thread can give at every
// sample. So the refresh pacer's pass, on the main thread, only brings the
// chart's series up to the recorded samples and hands the chart to the
// painter thread (DrawLater), which draws it into an image of the window's
// size; the window's paint then shows the last finished image.
//
// While the painter draws a chart nothing on the main thread may touch that
// chart:
//   - the pacer's pass skips a chart window still drawn (Drawing), and
//     refreshes it at a later pass;
//   - every other access waits for the drawing to end (WaitDrawn): the
//     window's own handlers (item choice, colour and font, close), the
//     chart's bounds, and every input event of the application while any
//     drawing is on (mouse, keys, wheel, resize, close, show, menus), so
//     that an event handler that reaches a chart finds it idle;
//   - a chart is never freed while it is drawn: its destructor waits.
// The sample road never touches a chart and never waits.
//
// What the drawing reads of the window (its size) is read on the main
// thread beforehand; the drawing neither asks the window for a paint nor
// reads the application's state. The chart's drawing events (an axis's
// OnDrawLabel, OnBeforeDrawAxes, OnAfterDraw) run on the painter thread:
// they may read the chart and nothing the main thread changes. A change of the chart on the main thread
// marks the last picture stale: the window's paint then draws the chart
// itself, as a chart without a painter does, with the same pixels. A new
// picture is painted only where it differs from the one the window shows.
//
// Main thread only, but for the painter's own drawing.
#include "chart/core/CustomChart.h"

#include <cstdint>
#include <functional>

class QImage;
class QRect;

class TPictureChart : public TChart {
public:
  explicit TPictureChart(TComponent* AOwner);
  // Waits until the chart is no longer drawn.
  ~TPictureChart() override;
  String ClassName() const override;

  // Changes made between HoldPaints and ReleasePaints mark the picture
  // stale without asking the window for a paint: DrawLater is to follow.
  void HoldPaints();
  void ReleasePaints();
  // When the chart changed since the last picture was drawn, it is drawn
  // again on the painter thread; the window repaints once it is done.
  // Nothing while it is still drawn, nor while it has no size or is hidden.
  void DrawLater();
  // Runs Change, which the caller has found to leave every pixel of the
  // chart as it stands (values moved within the pixels they stood on):
  // while the last picture shows the chart as it stood and the painter does
  // not have it, that picture stays current and nothing is drawn again.
  // Otherwise Change is an ordinary change.
  void KeepPictureThrough(const std::function<void()>& Change);
  // Whether the painter still has this chart (drawing it or about to).
  bool Drawing() const;
  // Until the painter is done with this chart, and its picture taken over.
  void WaitDrawn();
  // Whether the last finished picture shows the chart as it stands.
  bool PictureCurrent() const;
  // The last finished picture (null before the first).
  const QImage& Picture() const;
  // Pictures drawn by the painter so far.
  int64_t PicturesDrawn() const { return FPicturesDrawn; }

  // The painter's time on the processor so far, all charts, ms.
  static double PainterCpuMs();
  // Until the painter has no chart, and every finished picture is taken
  // over (the pacer's flush; tests).
  static void WaitAll();

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void Invalidate() override;

protected:
  // The last picture when it is current or a newer one is being drawn,
  // else the chart drawn here.
  void Paint() override;

private:
  friend class TChartPainter;
  // The last finished picture onto the window's paint.
  void ShowPicture();
  // The painter is done with the drawing started at Generation; Changed
  // is where it differs from the picture of generation Before.
  void PictureDone(QImage Picture, uint64_t Generation, const QRect& Changed, uint64_t Before);

  struct TState;
  std::unique_ptr<TState> FState;
  int64_t FPicturesDrawn = 0;
};

// The bounds of the pixels that differ between two pictures (empty when
// none does); all of After when Before is of another size or format.
QRect PictureChangedRect(const QImage& Before, const QImage& After);
