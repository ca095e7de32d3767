// A chart file round trip of every financial kind with settings away from
// their defaults: written, read into a new chart and written again, byte
// for byte, with the prices, volumes and settings read back.
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/SeriesList.h"
#include "chart/series/special/BigCandleSeries.h"
#include "chart/series/special/DarvasSeries.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/FinancialSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/KagiSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/special/PyramidSeries.h"
#include "chart/series/special/RenkoSeries.h"
#include "chart/series/special/SpecialSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

void BuildFinancial(TImageTChart& C)
{
  auto* Candle = AddNamed<TCandleSeries>(C, "Candle");
  Candle->SetCandleStyle(csCandleBar);
  Candle->SetCandleWidth(9);
  Candle->SetUpCloseColor(clAqua);
  Candle->SetRemoveGaps(true);
  Candle->HighLowPen()->SetWidth(2);
  Candle->CandlePen()->SetColor(clBlue);
  Candle->AddCandle(45000, 10, 12, 9, 11);
  Candle->AddCandle(45001, 11, 13, 10, 10.5);
  auto* Volume = AddNamed<TVolumeSeries>(C, "Volume");
  Volume->SetUseYOrigin(true);
  Volume->SetYOrigin(2.5);
  Volume->AddXY(1, 300);
  auto* PF = AddNamed<TPointFigureSeries>(C, "PointFigure");
  PF->SetBoxSize(0.5);
  PF->SetReversalAmount(2);
  PF->AddOHLC(1, 2, 0.5, 1.5);
  auto* Darvas = AddNamed<TDarvasSeries>(C, "Darvas");
  Darvas->SetBoxTransparency(30);
  Darvas->AddCandle(45000, 10, 12, 9, 11);
  auto* Big = AddNamed<TBigCandleSeries>(C, "Big");
  Big->SetHorizGap(12);
  Big->AddCandle(45000, 10, 12, 9, 11);
  auto* Equi = AddNamed<TEquiVolumeSeries>(C, "Equi");
  Equi->SetBoxFillStyle(bfsOutline);
  Equi->SetPointGap(3);
  Equi->VolumePointer()->SetHorizSize(9);
  Equi->Add(45000, 250, 10, 12, 9, 11);
  auto* Renko = AddNamed<TRenkoSeries>(C, "Renko");
  Renko->SetBoxSize(2);
  Renko->SetDraw3D(false);
  Renko->Add(10);
  auto* Kagi = AddNamed<TKagiSeries>(C, "Kagi");
  Kagi->SetAbsoluteReversal(true);
  Kagi->SetReversalAmount(4);
  Kagi->UpSwing()->SetWidth(5);
  Kagi->Add(100);
}

} // namespace

TEST(FinancialStream, RoundTripOfEveryKind)
{
  RegisterZuzFinancialSeries();
  TImageTChart A;
  BuildFinancial(A);
  const QByteArray First = WriteChart(A);
  TImageTChart B;
  TBytesStream In(First);
  ReadComponentFromStream(In, &B);
  EXPECT_EQ(WriteChart(B), First);
  ASSERT_EQ(B.SeriesCount(), 8);
  auto* Candle = dynamic_cast<TCandleSeries*>(B.GetSeries(0));
  ASSERT_TRUE(Candle);
  EXPECT_EQ(Candle->CandleStyle(), csCandleBar);
  EXPECT_EQ(Candle->CandleWidth(), 9);
  EXPECT_EQ(Candle->UpCloseColor(), clAqua);
  EXPECT_TRUE(Candle->RemoveGaps());
  EXPECT_EQ(Candle->HighLowPen()->Width(), 2);
  EXPECT_EQ(Candle->CandlePen()->Color(), clBlue);
  ASSERT_EQ(Candle->Count(), 2);
  EXPECT_DOUBLE_EQ(Candle->OpenValues()->GetValue(1), 11);
  EXPECT_DOUBLE_EQ(Candle->HighValues()->GetValue(1), 13);
  EXPECT_DOUBLE_EQ(Candle->LowValues()->GetValue(1), 10);
  EXPECT_DOUBLE_EQ(Candle->CloseValues()->GetValue(1), 10.5);
  auto* Equi = dynamic_cast<TEquiVolumeSeries*>(B.GetSeries(5));
  ASSERT_TRUE(Equi);
  EXPECT_EQ(Equi->BoxFillStyle(), bfsOutline);
  EXPECT_EQ(Equi->PointGap(), 3);
  ASSERT_TRUE(Equi->HasVolumePointer());
  EXPECT_EQ(Equi->VolumePointerIfAny()->HorizSize(), 9);
  EXPECT_DOUBLE_EQ(Equi->VolumeValues()->GetValue(0), 250);
  auto* Kagi = dynamic_cast<TKagiSeries*>(B.GetSeries(7));
  ASSERT_TRUE(Kagi);
  EXPECT_TRUE(Kagi->AbsoluteReversal());
  EXPECT_DOUBLE_EQ(Kagi->ReversalAmount(), 4);
  EXPECT_EQ(Kagi->UpSwing()->Width(), 5);
  EXPECT_DOUBLE_EQ(dynamic_cast<TRenkoSeries*>(B.GetSeries(6))->BoxSize(), 2);
  EXPECT_EQ(dynamic_cast<TBigCandleSeries*>(B.GetSeries(4))->HorizGap(), 12);
  EXPECT_EQ(dynamic_cast<TDarvasSeries*>(B.GetSeries(3))->BoxTransparency(), 30);
  EXPECT_DOUBLE_EQ(dynamic_cast<TPointFigureSeries*>(B.GetSeries(2))->BoxSize(), 0.5);
  EXPECT_DOUBLE_EQ(dynamic_cast<TVolumeSeries*>(B.GetSeries(1))->YOrigin(), 2.5);
}

TEST(FinancialStream, AWickPenOfTheUsualPenColourIsKept)
{
  // The wicks start in the candle pen's colour; black, the colour of a
  // plain pen, is a choice of the user and must come back as black.
  RegisterZuzFinancialSeries();
  TImageTChart A;
  auto* Candle = AddNamed<TCandleSeries>(A, "Candle");
  Candle->HighLowPen()->SetColor(clBlack);
  TImageTChart B;
  TBytesStream In(WriteChart(A));
  ReadComponentFromStream(In, &B);
  auto* Read = dynamic_cast<TCandleSeries*>(B.GetSeries(0));
  ASSERT_TRUE(Read);
  EXPECT_EQ(Read->HighLowPen()->Color(), clBlack);
  // Left alone, the wicks keep following the candle pen.
  TImageTChart D;
  AddNamed<TCandleSeries>(D, "Candle");
  TImageTChart E;
  TBytesStream In2(WriteChart(D));
  ReadComponentFromStream(In2, &E);
  EXPECT_EQ(dynamic_cast<TCandleSeries*>(E.GetSeries(0))->HighLowPen()->Color(), clDefault);
}

TEST(FinancialStream, AVolumeLinePenOfItsOwnColourIsKept)
{
  // The series colour, read first, recolours the line pen; a pen the user
  // made black afterwards must come back black, with or without a series
  // colour of the user's.
  RegisterZuzFinancialSeries();
  for (const bool OwnSeriesColour : {true, false}) {
    SCOPED_TRACE(OwnSeriesColour);
    TImageTChart A;
    auto* Volume = AddNamed<TVolumeSeries>(A, "Volume");
    if (OwnSeriesColour)
      Volume->SetSeriesColor(clRed);
    Volume->Pen()->SetColor(clBlack);
    TImageTChart B;
    TBytesStream In(WriteChart(A));
    ReadComponentFromStream(In, &B);
    ASSERT_EQ(B.SeriesCount(), 1);
    EXPECT_EQ(B.GetSeries(0)->Pen()->Color(), clBlack);
    if (OwnSeriesColour) {
      EXPECT_EQ(B.GetSeries(0)->SeriesColor(), clRed);
    }
  }
}

TEST(FinancialStream, AVolumePointerNeverMadeIsNotMadeByReading)
{
  RegisterZuzFinancialSeries();
  TImageTChart A;
  AddNamed<TEquiVolumeSeries>(A, "Equi")->Add(45000, 250, 10, 12, 9, 11);
  TImageTChart B;
  TBytesStream In(WriteChart(A));
  ReadComponentFromStream(In, &B);
  auto* Equi = dynamic_cast<TEquiVolumeSeries*>(B.GetSeries(0));
  ASSERT_TRUE(Equi);
  EXPECT_FALSE(Equi->HasVolumePointer());
}

TEST(FinancialStream, AVolumePointerGivenNoneLeavesTheFileAsItWas)
{
  // An editor page shows the pointer, which makes it: the series then
  // draws it, and the chart file says so; given none, the series holds
  // none again and the file is as before.
  RegisterZuzFinancialSeries();
  TImageTChart A;
  auto* Equi = AddNamed<TEquiVolumeSeries>(A, "Equi");
  Equi->Add(45000, 250, 10, 12, 9, 11);
  const QByteArray Before = WriteChart(A);
  Equi->VolumePointer();
  EXPECT_NE(WriteChart(A), Before);
  Equi->VolumePointer()->SetColor(clRed);
  Equi->SetVolumePointer(nullptr);
  EXPECT_EQ(WriteChart(A), Before);
}

// Settings the user left at what another class, or the kind's plain base,
// starts with (black and white colours, gaps and amounts of 0, marks and
// markers switched off, a pen of the plain pen's colour and width) come
// back from a clone and from both chart file kinds, not as the kind's own
// starting values.
TEST(FinancialStream, SettingsAtOtherDefaultsComeBack)
{
  RegisterZuzFinancialSeries();
  RegisterZuzSpecialSeries();
  TImageTChart A;
  auto* Big = AddNamed<TBigCandleSeries>(A, "Big");
  Big->SetHorizGap(0);
  Big->SetVertGap(0);
  Big->Marks()->SetVisible(false);
  Big->AddCandle(45000, 10, 12, 9, 11);
  auto* Equi = AddNamed<TEquiVolumeSeries>(A, "Equi");
  Equi->SetUpCloseColor(clWhite);
  Equi->SetDownCloseColor(clBlack);
  Equi->SetPointGap(0);
  Equi->Marks()->SetVisible(false);
  Equi->Marks()->SetArrowLength(8);
  Equi->Marks()->Arrow()->SetVisible(true);
  Equi->Marks()->Frame()->SetVisible(true);
  Equi->Marks()->SetTransparent(false);
  Equi->Marks()->Font()->SetSize(8);
  Equi->VolumePointer()->SetColor(clBlack);
  Equi->Add(45000, 250, 10, 12, 9, 11);
  auto* Renko = AddNamed<TRenkoSeries>(A, "Renko");
  Renko->SetUpSwing(clBlack);
  Renko->SetDownSwing(clWhite);
  Renko->Add(10);
  auto* Kagi = AddNamed<TKagiSeries>(A, "Kagi");
  Kagi->SetReversalAmount(0);
  Kagi->UpSwing()->SetColor(clBlack);
  Kagi->UpSwing()->SetWidth(1);
  Kagi->DownSwing()->SetColor(clBlack);
  Kagi->BuySymbol()->SetStyle(psRectangle);
  Kagi->BuySymbol()->SetColor(clRed);
  Kagi->BuySymbol()->SetVisible(false);
  Kagi->SellSymbol()->SetStyle(psTriangle);
  Kagi->SellSymbol()->SetColor(clGreen);
  Kagi->Add(100);
  auto* Line = AddNamed<THighLowLineSeries>(A, "Line");
  Line->Pen()->SetColor(clBlack);
  Line->HighPointer()->SetVisible(false);
  Line->LowPointer()->SetColor(clWhite);
  Line->AddHighLow(1, 8, 3);
  auto* Pyramid = AddNamed<TPyramidSeries>(A, "Pyramid");
  Pyramid->SetSize(0);
  Pyramid->SetColorEachPoint(false);
  Pyramid->Add(5);

  const auto Check = [](const std::vector<TChartSeries*>& S) {
    ASSERT_EQ(S.size(), 6U);
    auto* B = dynamic_cast<TBigCandleSeries*>(S[0]);
    ASSERT_TRUE(B);
    EXPECT_EQ(B->HorizGap(), 0);
    EXPECT_EQ(B->VertGap(), 0);
    EXPECT_FALSE(B->Marks()->Visible());
    auto* E = dynamic_cast<TEquiVolumeSeries*>(S[1]);
    ASSERT_TRUE(E);
    EXPECT_EQ(E->UpCloseColor(), clWhite);
    EXPECT_EQ(E->DownCloseColor(), clBlack);
    EXPECT_EQ(E->PointGap(), 0);
    EXPECT_FALSE(E->Marks()->Visible());
    EXPECT_EQ(E->Marks()->ArrowLength(), 8);
    EXPECT_TRUE(E->Marks()->Arrow()->Visible());
    EXPECT_TRUE(E->Marks()->Frame()->Visible());
    EXPECT_FALSE(E->Marks()->Transparent());
    EXPECT_EQ(E->Marks()->Font()->Size(), 8);
    ASSERT_TRUE(E->HasVolumePointer());
    EXPECT_EQ(E->VolumePointerIfAny()->Color(), clBlack);
    auto* R = dynamic_cast<TRenkoSeries*>(S[2]);
    ASSERT_TRUE(R);
    EXPECT_EQ(R->UpSwingColor(), clBlack);
    EXPECT_EQ(R->DownSwingColor(), clWhite);
    auto* K = dynamic_cast<TKagiSeries*>(S[3]);
    ASSERT_TRUE(K);
    EXPECT_EQ(K->ReversalAmount(), 0);
    EXPECT_EQ(K->UpSwing()->Color(), clBlack);
    EXPECT_EQ(K->UpSwing()->Width(), 1);
    EXPECT_EQ(K->DownSwing()->Color(), clBlack);
    EXPECT_EQ(K->BuySymbol()->Style(), psRectangle);
    EXPECT_EQ(K->BuySymbol()->Color(), clRed);
    EXPECT_FALSE(K->BuySymbol()->Visible());
    EXPECT_EQ(K->SellSymbol()->Style(), psTriangle);
    EXPECT_EQ(K->SellSymbol()->Color(), clGreen);
    auto* L = dynamic_cast<THighLowLineSeries*>(S[4]);
    ASSERT_TRUE(L);
    EXPECT_EQ(L->Pen()->Color(), clBlack);
    EXPECT_EQ(L->SeriesColor(), clBlack);
    EXPECT_FALSE(L->HighPointer()->Visible());
    EXPECT_EQ(L->LowPointer()->Color(), clWhite);
    auto* P = dynamic_cast<TPyramidSeries*>(S[5]);
    ASSERT_TRUE(P);
    EXPECT_EQ(P->SizePercent(), 0);
    EXPECT_FALSE(P->ColorEachPoint());
  };
  {
    SCOPED_TRACE("clones");
    std::vector<std::unique_ptr<TChartSeries>> Clones;
    std::vector<TChartSeries*> S;
    for (int32_t I = 0; I < A.SeriesCount(); ++I) {
      // Owned here and on no chart, so the chart keeps its six series.
      Clones.emplace_back(CloneChartSeries(A.GetSeries(I), nullptr, nullptr));
      S.push_back(Clones.back().get());
    }
    Check(S);
  }
  const QByteArray Binary = WriteChart(A);
  for (const bool ThroughText : {false, true}) {
    SCOPED_TRACE(ThroughText ? "text file" : "binary file");
    TImageTChart B;
    TBytesStream In(ThroughText ? ChartBytesThroughText(Binary) : Binary);
    ReadComponentFromStream(In, &B);
    std::vector<TChartSeries*> S;
    for (int32_t I = 0; I < B.SeriesCount(); ++I)
      S.push_back(B.GetSeries(I));
    Check(S);
  }
}

// Joining a chart the equi-volume series sets its horizontal axis' labels
// (turned, small, a day apart); a chart read back keeps the axis as the
// user left it after that, in either file kind.
TEST(FinancialStream, AnEquiVolumeReadBackKeepsTheAxisTheUserSet)
{
  RegisterZuzSpecialSeries();
  TImageTChart A;
  auto* Equi = AddNamed<TEquiVolumeSeries>(A, "Equi");
  Equi->Add(45000, 250, 10, 12, 9, 11);
  TChartAxis* Bottom = A.BottomAxis();
  ASSERT_EQ(Bottom->LabelsAngle(), 90);
  Bottom->SetLabelsAngle(45);
  Bottom->LabelsFont()->SetSize(9);
  Bottom->SetIncrement(2);
  Bottom->SetLabelsGridIgnoresLabelSize(false);
  const QByteArray Binary = WriteChart(A);
  for (const bool ThroughText : {false, true}) {
    SCOPED_TRACE(ThroughText ? "text file" : "binary file");
    TImageTChart B;
    TBytesStream In(ThroughText ? ChartBytesThroughText(Binary) : Binary);
    ReadComponentFromStream(In, &B);
    ASSERT_EQ(B.SeriesCount(), 1);
    EXPECT_EQ(B.BottomAxis()->LabelsAngle(), 45);
    EXPECT_EQ(B.BottomAxis()->LabelsFont()->Size(), 9);
    EXPECT_EQ(B.BottomAxis()->Increment(), 2);
    EXPECT_FALSE(B.BottomAxis()->LabelsGridIgnoresLabelSize());
  }
}
