#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

QStringList DrawnRectangles(const TPixelChart& C)
{
  QStringList R = C.Canvas->Calls(QStringLiteral("Rectangle("));
  R.removeIf([](const QString& S) { return S.startsWith(QStringLiteral("Rectangle(0,0,")); });
  return R;
}

void ExpectGalleryRows(std::initializer_list<TGalleryRow> Rows)
{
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
