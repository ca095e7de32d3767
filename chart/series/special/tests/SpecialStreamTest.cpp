// A chart file round trip of the special kinds with settings away from
// their defaults: written, read into a new chart and written again, byte
// for byte, with the values and settings read back; the box plot's
// statistics travel only while they are its own.
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/MyPointSeries.h"
#include "chart/series/special/Bar3DSeries.h"
#include "chart/series/special/BarJoinSeries.h"
#include "chart/series/special/BezierSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/CalendarSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "chart/series/special/ErrorPointSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/ImageBarSeries.h"
#include "chart/series/special/ImagePointSeries.h"
#include "chart/series/special/SpecialSeries.h"
#include "platform/Filer.h"
#include "rtl/DateTime.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

// The chart B read from what A wrote; its second writing equals the first.
void RoundTrip(TImageTChart& A, TImageTChart& B)
{
  RegisterZuzSpecialSeries();
  const QByteArray First = WriteChart(A);
  TBytesStream In(First);
  ReadComponentFromStream(In, &B);
  EXPECT_EQ(WriteChart(B), First);
}

} // namespace

TEST(SpecialStream, RoundTripOfEveryKind)
{
  TImageTChart A;
  auto* Join = AddNamed<TBarJoinSeries>(A, "Join");
  Join->JoinPen()->SetWidth(4);
  Join->Add(3);
  auto* Bar3D = AddNamed<TBar3DSeries>(A, "Bar3D");
  Bar3D->AddBar(1, 5, -2.5);
  auto* Bezier = AddNamed<TBezierSeries>(A, "Bezier");
  Bezier->SetBezierStyle(bsBezier4);
  Bezier->SetBezierPoints(7);
  Bezier->AddXY(1, 2);
  auto* Box = AddNamed<TBoxSeries>(A, "Box");
  Box->SetPosition(3);
  Box->SetWhiskerLength(2);
  Box->MedianPen()->SetWidth(3);
  Box->Add(4);
  auto* Error = AddNamed<TErrorSeries>(A, "Error");
  Error->SetErrorStyle(essLeftRight);
  Error->SetErrorWidth(40);
  Error->SetErrorWidthUnits(ewuPixels);
  Error->AddErrorBar(1, 2, 0.75);
  auto* HighLow = AddNamed<THighLowSeries>(A, "HighLow");
  HighLow->LowPen()->SetWidth(3);
  HighLow->AddHighLow(1, 9, 4);
  auto* Line = AddNamed<THighLowLineSeries>(A, "HighLowLine");
  Line->LowPointer()->SetStyle(psDiamond);
  Line->AddHighLow(1, 8, 3);
  auto* Cal = AddNamed<TCalendarSeries>(A, "Cal");
  Cal->SetDate(EncodeDate(2026, 3, 31));
  Cal->Months()->SetUpperCase(true);
  auto* ErrPt = AddNamed<TErrorPointSeries>(A, "ErrorPoint");
  ErrPt->Errors()->SetSize(60);
  ErrPt->Errors()->Format()->Top()->SetWidth(2);
  ErrPt->Add(1, 2, 0.1, 0.2, 0.3, 0.4);
  auto* Delta = AddNamed<TDeltaPointSeries>(A, "Delta");
  Delta->SetImageStyle(disHands);
  Delta->Add(1);
  auto* ImageBar = AddNamed<TImageBarSeries>(A, "ImageBar");
  ImageBar->SetImageTiled(true);
  ImageBar->Add(2);
  auto* LinePoint = AddNamed<TMyPointSeries>(A, "LinePoint");
  LinePoint->LinesPen()->SetWidth(3);
  LinePoint->Add(6);

  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 12);
  EXPECT_EQ(dynamic_cast<TBarJoinSeries*>(B.GetSeries(0))->JoinPen()->Width(), 4);
  EXPECT_DOUBLE_EQ(dynamic_cast<TBar3DSeries*>(B.GetSeries(1))->OffsetValues()->GetValue(0), -2.5);
  auto* BezierB = dynamic_cast<TBezierSeries*>(B.GetSeries(2));
  EXPECT_EQ(BezierB->BezierStyle(), bsBezier4);
  EXPECT_EQ(BezierB->NumBezierPoints(), 7);
  auto* BoxB = dynamic_cast<TBoxSeries*>(B.GetSeries(3));
  EXPECT_DOUBLE_EQ(BoxB->Position(), 3);
  EXPECT_DOUBLE_EQ(BoxB->WhiskerLength(), 2);
  EXPECT_EQ(BoxB->MedianPen()->Width(), 3);
  auto* ErrorB = dynamic_cast<TErrorSeries*>(B.GetSeries(4));
  EXPECT_EQ(ErrorB->ErrorStyle(), essLeftRight);
  EXPECT_EQ(ErrorB->ErrorWidth(), 40);
  EXPECT_EQ(ErrorB->ErrorWidthUnits(), ewuPixels);
  EXPECT_DOUBLE_EQ(ErrorB->GetErrorValue(0), 0.75);
  auto* HighLowB = dynamic_cast<THighLowSeries*>(B.GetSeries(5));
  EXPECT_EQ(HighLowB->LowPen()->Width(), 3);
  EXPECT_DOUBLE_EQ(HighLowB->LowValues()->GetValue(0), 4);
  EXPECT_EQ(dynamic_cast<THighLowLineSeries*>(B.GetSeries(6))->LowPointer()->Style(), psDiamond);
  auto* CalB = dynamic_cast<TCalendarSeries*>(B.GetSeries(7));
  EXPECT_EQ(CalB->Date(), EncodeDate(2026, 3, 31));
  EXPECT_TRUE(CalB->Months()->UpperCase());
  auto* ErrPtB = dynamic_cast<TErrorPointSeries*>(B.GetSeries(8));
  EXPECT_EQ(ErrPtB->Errors()->Size(), 60);
  EXPECT_EQ(ErrPtB->Errors()->Format()->Top()->Width(), 2);
  EXPECT_DOUBLE_EQ(ErrPtB->Errors()->Bottom()->GetValue(0), 0.4);
  EXPECT_EQ(dynamic_cast<TDeltaPointSeries*>(B.GetSeries(9))->ImageStyle(), disHands);
  EXPECT_TRUE(dynamic_cast<TImageBarSeries*>(B.GetSeries(10))->ImageTiled());
  EXPECT_EQ(dynamic_cast<TMyPointSeries*>(B.GetSeries(11))->LinesPen()->Width(), 3);
}

TEST(SpecialStream, BoxStatisticsTravelOnlyWhenTheirOwn)
{
  for (const bool Custom : {false, true}) {
    SCOPED_TRACE(Custom ? "custom values" : "calculated values");
    TImageTChart A;
    auto* Box = AddNamed<TBoxSeries>(A, "Box");
    for (double V : {1, 2, 3, 4, 5})
      Box->Add(V);
    Box->SetUseCustomValues(Custom);
    Box->SetMedian(42);
    const QByteArray Bytes = WriteChart(A);
    // The property name with its length byte (not "MedianPen").
    EXPECT_EQ(Bytes.contains(QByteArray("\x06Median")), Custom);
    TImageTChart B;
    RoundTrip(A, B);
    auto* BoxB = dynamic_cast<TBoxSeries*>(B.GetSeries(0));
    ASSERT_TRUE(BoxB);
    EXPECT_EQ(BoxB->UseCustomValues(), Custom);
    EXPECT_DOUBLE_EQ(BoxB->Median(), Custom ? 42 : 0);
    EXPECT_EQ(BoxB->Count(), 5);
  }
}
