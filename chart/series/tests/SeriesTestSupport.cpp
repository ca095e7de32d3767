/*
 * Builds the charts and reads back the drawings that the series tests compare. TPixelChart draws
 * once with plain axes to learn ChartRect, then sets both axis ranges to that rectangle. Its
 * Redraw clears the recording canvas' log before drawing, so Segments sees that one drawing only.
 * CheckChartGoldens instead paints a case on two real canvases and compares the images.
 */
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartAxis.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

TPixelChart::TPixelChart(std::unique_ptr<TRecordingCanvas> C) : TImageChart(300, 200)
{
  if (!C)
    C = std::make_unique<TRecordingCanvas>();
  // Taken before the move: the chart owns the canvas from the next line on and this is only a view
  // of it.
  Canvas = C.get();
  SetInternalCanvas(std::move(C));
  FixPlainScale(*this, 0, 1, 0, 1);
  Draw();
  R = ChartRect;
  BottomAxis()->SetMinMax(R.Left, R.Right);
  // Values grow upwards and rows downwards, so Y() mirrors them: with Top 0 and Bottom 200, row 30
  // is value 170.
  LeftAxis()->SetMinMax(R.Top, R.Bottom);
}

void FixPlainScale(TCustomAxisPanel& C, double XMin, double XMax, double YMin, double YMax)
{
  C.SetView3D(false);
  C.SetAxisVisible(false);
  C.SetMarginUnits(muPixels);
  for (int I = 0; I < 4; ++I)
    C.SetMargin(I, 0);
  C.BottomAxis()->SetMinMax(XMin, XMax);
  C.LeftAxis()->SetMinMax(YMin, YMax);
}

void CheckChartGoldens(const TGoldenChartCase& K)
{
  const struct {
    const char* Suffix;
    std::function<std::unique_ptr<TCanvas3D>()> Make;
  } Kinds[] = {
      {"gdi", [] { return std::make_unique<TZuzCanvas3D>(); }},
      {"gdiplus", [] { return std::make_unique<TGDIPlusCanvas>(); }},
  };
  for (const auto& Kind : Kinds) {
    const QString Name = QStringLiteral("%1_%2").arg(QString::fromLatin1(K.Name), QString::fromLatin1(Kind.Suffix));
    SCOPED_TRACE(Name.toStdString());
    TImageTChart Chart(K.W, K.H);
    Chart.SetInternalCanvas(Kind.Make());
    Chart.SetView3D(K.In3D);
    K.Build(Chart);
    Chart.Image.fill(Qt::black);
    Chart.Draw();
    EXPECT_GOLDEN(Chart.Image, Name, 8, 60);
  }
}

QStringList TPixelChart::Redraw()
{
  Canvas->Log.clear();
  Draw();
  return Segments();
}

QStringList TPixelChart::Segments() const { return LoggedSegments(Canvas->Log); }

QStringList LoggedSegments(const QStringList& Log)
{
  QStringList Result;
  QString Pen;
  for (const QString& S : Log) {
    // The text between the brackets: "MoveTo(10,20)" gives "10,20".
    const QString Args = S.mid(S.indexOf(QLatin1Char('(')) + 1).chopped(1);
    if (S.startsWith(QStringLiteral("MoveTo(")))
      Pen = Args;
    else if (S.startsWith(QStringLiteral("LineTo("))) {
      Result << Pen + QLatin1Char('-') + Args;
      // The end is the next start: MoveTo a, LineTo b, LineTo c gives a-b and b-c.
      Pen = Args;
    }
  }
  return Result;
}

// Skips the first two comma-separated fields and drops the closing bracket. Commas inside the text
// survive, because section() without an end runs to the last field.
QStringList LoggedTexts(const QStringList& Log)
{
  QStringList Result;
  for (const QString& S : Log)
    if (S.startsWith(QStringLiteral("TextOut(")))
      Result << S.section(QLatin1Char(','), 2).chopped(1);
  return Result;
}
