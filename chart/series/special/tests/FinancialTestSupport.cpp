/*
 * Shared checks for the financial and special series tests, working at three levels: calls
 * recorded by a canvas, entries of the global gallery list, and pixels of a real image. The copy
 * check runs one callback on a clone and on a series read back from the bytes WriteChart produces.
 * The pixel helpers go together: set up the canvas, draw the chart, then ask for colours.
 */
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/special/SpecialSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Colors.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <memory>

QStringList DrawnRectangles(const TPixelChart& C)
{
  QStringList R = C.Canvas->Calls(QStringLiteral("Rectangle("));
  // The background is known only by its corner, so a series rectangle starting at 0,0 is dropped
  // too.
  R.removeIf([](const QString& S) { return S.startsWith(QStringLiteral("Rectangle(0,0,")); });
  return R;
}

void ExpectGalleryRows(std::initializer_list<TGalleryRow> Rows)
{
  // Starting at -1 lets the first row match index 0; a class not found also stays at -1 and fails
  // both checks below.
  int32_t Previous = -1;
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Class);
    int32_t Found = -1, Entries = 0;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
      const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
      if (T->SeriesClass && T->SeriesClass->ClassName() == QString::fromLatin1(R.Class)) {
        Found = I;
        ++Entries;
        // The caption's line break is the library's.
        EXPECT_EQ(*T->Description, QString::fromLatin1(R.Caption).replace(QLatin1Char('\n'), NewLine));
        EXPECT_EQ(*T->GalleryPage, QString::fromLatin1(R.Page));
        EXPECT_EQ(T->NumGallerySeries, R.GallerySeries);
      }
    }
    EXPECT_EQ(Entries, 1);
    EXPECT_GT(Found, Previous);
    Previous = Found;
  }
}

QByteArray WriteChart(TCustomChart& C)
{
  TBytesStream S;
  WriteComponentToStream(S, &C);
  return S.Bytes();
}

void ExpectCopiesKeep(TChartSeries* Series, TCustomChart& Chart, const std::function<void(TChartSeries*)>& Check)
{
  RegisterZuzSpecialSeries();
  {
    SCOPED_TRACE("clone");
    std::unique_ptr<TChartSeries> Clone(CloneChartSeries(Series));
    ASSERT_NE(Clone, nullptr);
    Check(Clone.get());
  }
  TImageTChart Read;
  TBytesStream In(WriteChart(Chart));
  ReadComponentFromStream(In, &Read);
  ASSERT_EQ(Read.SeriesCount(), 1);
  SCOPED_TRACE("chart file");
  Check(Read.GetSeries(0));
}

void UseWhitePixelCanvas(TImageChart& C)
{
  C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  FixPlainScale(C, 0, C.Image.width(), 0, C.Image.height());
  C.SetColor(clWhite);
  C.BottomAxis()->Grid()->SetVisible(false);
  C.LeftAxis()->Grid()->SetVisible(false);
}

TColor DrawnColor(const TImageChart& C, const TChartSeries* Series, double X, double Y)
{
  const QRgb P = C.Image.pixel(Series->CalcXPosValue(X), Series->CalcYPosValue(Y));
  // QRgb holds red in the high colour byte, TColor in the low one: 0xFFFF0000 becomes 255.
  return RGBColor(qRed(P), qGreen(P), qBlue(P));
}
