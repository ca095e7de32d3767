// The value-to-colour mapping of the palette series: colour range blends,
// palette styles and look-ups, sorted insertion, the palette legend, the
// palette text file and the chart file's "CustomPalette".
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"
#include "platform/Filer.h"
#include "platform/tests/LeastTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"
#include "rtl/tests/FileFixture.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class TTestPaletteSeries : public TCustom3DPaletteSeries {
public:
  using TCustom3DPaletteSeries::ReadPalette;
  using TCustom3DPaletteSeries::TCustom3DPaletteSeries;
  using TCustom3DPaletteSeries::WritePalette;
};

// A series with the Y values given (X and Z 0).
std::unique_ptr<TTestPaletteSeries> WithValues(const std::vector<double>& Ys)
{
  auto S = std::make_unique<TTestPaletteSeries>(nullptr);
  for (double Y : Ys)
    S->AddXYZ(0, Y, 0);
  S->CalcValueRange();
  return S;
}

std::vector<TColor> Colors(const TCustom3DPaletteSeries& S)
{
  std::vector<TColor> R;
  for (const TGridPalette& P : S.Palette())
    R.push_back(P.Color);
  return R;
}

std::vector<double> Thresholds(const TCustom3DPaletteSeries& S)
{
  std::vector<double> R;
  for (const TGridPalette& P : S.Palette())
    R.push_back(P.UpToValue);
  return R;
}

} // namespace

TEST(PaletteSeries, RangePercentBlendsEndMidAndStart)
{
  const struct {
    const char* Name;
    TColor Mid;
    double T;
    TColor Expected;
  } Cases[] = {
      {"lowest: end colour", clNone, 0, 0xFFFFFF},
      {"highest: start colour", clNone, 1, 0x800000},
      {"half: -127.5 rounds to -128, -63.5 to -64", clNone, 0.5, 0xBF7F7F},
      {"with mid, half: the mid colour", 0x00FF00, 0.5, 0x00FF00},
      {"with mid, quarter: halfway from end to mid", 0x00FF00, 0.25, 0x7FFF7F},
      {"with mid, three quarters: -127.5 rounds to -128", 0x00FF00, 0.75, 0x407F00},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCustom3DPaletteSeries S(nullptr);
    S.SetMidColor(K.Mid);
    EXPECT_EQ(S.RangePercent(K.T), K.Expected);
  }
}

// With a mid colour the fraction is kept in single precision, but the
// product with a channel's range is rounded once, from its exact value:
// single 0.3 is 0.30000001192..., so 0.3 x -255 is -76.500003 and rounds to
// -77, where a single-precision product (-76.5) would round to -76.
// Expected colours computed with numpy (float32 fraction, exact product,
// round half to even).
TEST(PaletteSeries, MidBlendRoundsTheExactProductOfASingleFraction)
{
  const struct {
    const char* Name;
    TColor Start, Mid, End;
    double T;
    TColor Expected;
  } Cases[] = {
      {"upper half, one channel", 0x000000, 0x0000FF, 0x000000, 0.65, 0x0000B2},
      {"lower half, one channel", 0x000000, 0x000000, 0x0000FF, 0.15, 0x0000B2},
      {"upper half, two channels", 0x000000, 0xFF00FF, 0x00FF00, 0.65, 0xB200B2},
      {"navy start through lime", 0x800000, 0x00FF00, 0xFFFFFF, 0.65, 0x26B200},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCustom3DPaletteSeries S(nullptr);
    S.SetStartColor(K.Start);
    S.SetMidColor(K.Mid);
    S.SetEndColor(K.End);
    EXPECT_EQ(S.RangePercent(K.T), K.Expected);
  }
}

TEST(PaletteSeries, ColourRangeOfValues)
{
  auto S = WithValues({0, 10});
  EXPECT_EQ(S->GetValueColorValue(0), 0xFFFFFFu);
  EXPECT_EQ(S->GetValueColorValue(-1), 0xFFFFFFu);
  EXPECT_EQ(S->GetValueColorValue(11), 0x800000u);
  EXPECT_EQ(S->GetValueColorValue(5), S->RangePercent(0.5));
  auto Flat = WithValues({3, 3, 3});
  EXPECT_EQ(Flat->GetValueColorValue(3), 0xFFFFFFu);
  EXPECT_EQ(Flat->GetValueColorValue(100), 0xFFFFFFu);
}

TEST(PaletteSeries, PaletteLookUpTakesTheFirstThresholdNotBelow)
{
  auto S = WithValues({0, 40});
  S->SetUseColorRange(false);
  S->SetUsePalette(true);
  S->SetPaletteStyle(psCustom);
  S->ClearPalette();
  S->AddPalette(30, clBlue);
  S->AddPalette(10, clRed);
  S->AddPalette(20, clLime);
  const struct {
    double Value;
    TColor Expected;
  } Cases[] = {{-5, clRed}, {10, clRed}, {10.5, clLime}, {20, clLime}, {29, clBlue}, {31, clBlue}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Value);
    EXPECT_EQ(S->GetValueColorValue(K.Value), K.Expected);
  }
  // A point's own colour wins; OnGetColor has the last word.
  S->SetValueColor(1, clYellow);
  EXPECT_EQ(S->GetValueColor(1), clYellow);
  S->OnGetColor = [](TChartSeries*, int32_t I, TColor& C) {
    if (I == 0)
      C = clNone;
  };
  EXPECT_EQ(S->GetValueColor(0), clNone);
}

TEST(PaletteSeries, EqualThresholdsInsertAfterTheExisting)
{
  TCustom3DPaletteSeries S(nullptr);
  EXPECT_EQ(S.AddPalette(5, clRed), 0);
  EXPECT_EQ(S.AddPalette(5, clBlue), 1);
  EXPECT_EQ(S.AddPalette(1, clLime), 0);
  EXPECT_EQ(Colors(S), (std::vector<TColor>{clLime, clRed, clBlue}));
  S.InvertPalette();
  EXPECT_EQ(Colors(S), (std::vector<TColor>{clBlue, clRed, clLime}));
  EXPECT_EQ(Thresholds(S), (std::vector<double>{1, 5, 5}));
}

TEST(PaletteSeries, DefaultPaletteStyles)
{
  const struct {
    const char* Name;
    TZuzPaletteStyle Style;
    int32_t Steps;
    std::vector<TColor> Expected;
  } Cases[] = {
      {"grey levels round half to even", psGrayScale, 4, {0x000000, 0x404040, 0x808080, 0xBFBFBF}},
      {"inverted grey", psInvGray, 4, {0xFFFFFF, 0xBFBFBF, 0x7F7F7F, 0x404040}},
      {"pale: sines over half a turn", psPale, 2, {0xFE7F7F, 0x7FFED8}},
      {"strong: sines over a whole turn", psStrong, 2, {0xFE7F7F, 0x007FFE}},
      // Five and seven steps computed with numpy from the same formulas.
      {"pale, five steps", psPale, 5, {0xFE7F7F, 0xE5C9A6, 0xA6F7C9, 0x57F7E5, 0x18C9F7}},
      {"strong, five steps", psStrong, 5, {0xFE7F7F, 0xA6F7C9, 0x18C9F7, 0x1834F7, 0xA606C9}},
      {"grey, seven steps", psGrayScale, 7, {0x000000, 0x242424, 0x494949, 0x6D6D6D, 0x929292, 0xB6B6B6, 0xDBDBDB}},
      {"inverted grey, seven steps",
       psInvGray,
       7,
       {0xFFFFFF, 0xDBDBDB, 0xB6B6B6, 0x929292, 0x6D6D6D, 0x494949, 0x242424}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto S = WithValues({0, 30});
    S->SetPaletteStyle(K.Style);
    S->SetPaletteSteps(K.Steps);
    EXPECT_EQ(Colors(*S), K.Expected);
  }
  auto S = WithValues({0, 30});
  S->SetPaletteStyle(psGrayScale);
  S->SetPaletteSteps(4);
  EXPECT_EQ(Thresholds(*S), (std::vector<double>{0, 10, 20, 30}));
  S->SetPaletteSteps(1);
  EXPECT_EQ(Thresholds(*S), (std::vector<double>{0}));
  S->SetPaletteStep(7);
  S->SetPaletteMin(-1);
  S->SetUsePaletteMin(true);
  S->SetPaletteSteps(3);
  EXPECT_EQ(Thresholds(*S), (std::vector<double>{-1, 6, 13}));
}

TEST(PaletteSeries, RainbowNeedsAChartAndRepeatsItsColours)
{
  auto Alone = WithValues({0, 1});
  Alone->SetPaletteStyle(psRainbow);
  Alone->CreateDefaultPalette(3);
  EXPECT_TRUE(Alone->Palette().empty());

  TImageChart C;
  auto* S = new TCustom3DPaletteSeries(&C);
  C.AddSeries(S);
  S->AddXYZ(0, 0, 0);
  S->AddXYZ(0, 1, 0);
  S->SetPaletteStyle(psRainbow);
  S->CreateDefaultPalette(26);
  ASSERT_EQ(S->Palette().size(), 26u);
  EXPECT_EQ(S->Palette()[0].Color, 0x000099u);
  EXPECT_EQ(S->Palette()[24].Color, 0xFF00CCu);
  EXPECT_EQ(S->Palette()[25].Color, 0x000099u);
}

TEST(PaletteSeries, CustomStyleKeepsColoursWhenResized)
{
  auto S = WithValues({0, 40});
  S->SetPaletteStyle(psCustom);
  S->ClearPalette();
  S->AddPalette(0, clRed);
  S->AddPalette(1, clBlue);
  S->SetPaletteSteps(5);
  EXPECT_EQ(Colors(*S), (std::vector<TColor>{clRed, clBlue, clRed, clBlue, clRed}));
  EXPECT_EQ(Thresholds(*S), (std::vector<double>{0, 10, 20, 30, 40}));
  const TColor Repeat[] = {clLime, clNavy};
  S->AddPalette(Repeat);
  EXPECT_EQ(Colors(*S), (std::vector<TColor>{clLime, clNavy, clLime, clNavy, clLime}));
}

TEST(PaletteSeries, StepsBelowOneBuildOneEntry)
{
  for (int32_t Steps : {0, -3}) {
    SCOPED_TRACE(Steps);
    auto S = WithValues({2, 12});
    S->SetPaletteStyle(psGrayScale);
    S->SetPaletteSteps(Steps);
    EXPECT_EQ(Thresholds(*S), (std::vector<double>{2}));
    S->CreateRangePalette();
    ASSERT_EQ(S->Palette().size(), 1u);
    EXPECT_DOUBLE_EQ(S->Palette()[0].UpToValue, 12);
    EXPECT_EQ(S->Palette()[0].Color, 0x800000u);
  }
}

TEST(PaletteSeries, RangePaletteFollowsTheColourRange)
{
  auto S = WithValues({0, 40});
  S->SetPaletteSteps(4);
  S->CreateRangePalette();
  EXPECT_EQ(Thresholds(*S), (std::vector<double>{10, 20, 30, 40}));
  EXPECT_EQ(S->Palette()[1].Color, S->RangePercent(0.5));
  auto Flat = WithValues({5, 5});
  Flat->SetEndColor(0x7F123456);
  Flat->SetPaletteSteps(2);
  Flat->CreateRangePalette();
  EXPECT_EQ(Colors(*Flat), (std::vector<TColor>{0x123456, 0x123456}));
}

TEST(PaletteSeries, LegendListsEntriesHighestFirst)
{
  const struct {
    int32_t Every;
    int32_t Items;
    int32_t FirstEntry;
  } Cases[] = {{1, 32, 31}, {2, 17, 31}, {3, 11, 31}, {40, 1, 31}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Every);
    auto S = WithValues({0, 31});
    S->SetPaletteStyle(psGrayScale);
    S->CreateDefaultPalette(32);
    S->SetLegendEvery(K.Every);
    EXPECT_EQ(S->CountLegendItems(), K.Items);
    EXPECT_EQ(S->CalcLegendIndex(0), K.FirstEntry);
  }
  auto S = WithValues({0, 31});
  S->SetPaletteStyle(psGrayScale);
  S->CreateDefaultPalette(32);
  S->SetLegendEvery(2);
  EXPECT_EQ(S->LegendString(0, ltsValue), QStringLiteral("31"));
  EXPECT_EQ(S->LegendString(16, ltsValue), QString());
  EXPECT_EQ(S->LegendString(17, ltsValue), QString());
  S->SetLegendEvery(0);
  EXPECT_EQ(S->LegendEvery(), 1);
  S->DefaultLegend = true;
  EXPECT_EQ(S->CountLegendItems(), 2);
}

// A kind that keeps the legend of points (the bubble cloud) lists its
// points by their own indexes even with the colour range on: a chart
// with its legend shown draws, naming each point by its label.
TEST(PaletteSeries, ALegendOfPointsKeepsThePointIndexes)
{
  TImageTChart C;
  auto* S = new TCustom3DPaletteSeries(&C);
  C.AddSeries(S);
  S->DefaultLegend = true;
  S->AddXY(0, 5, QStringLiteral("shoal"), clRed);
  S->AddXY(1, 7, QStringLiteral("bank"), clBlue);
  S->AddXY(2, 9, QStringLiteral("deep"), clLime);
  C.Legend()->SetVisible(true);
  ASSERT_NO_THROW(C.Draw());
  ASSERT_TRUE(S->UseColorRange());
  ASSERT_FALSE(S->Palette().empty());
  EXPECT_EQ(S->CountLegendItems(), 3);
  const char* Labels[] = {"shoal", "bank", "deep"};
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(S->CalcLegendIndex(I), I);
    EXPECT_EQ(S->LegendString(I, ltsPlain), QString::fromLatin1(Labels[I]));
  }
}

TEST(PaletteSeries, LegendTextStyles)
{
  TCustom3DPaletteSeries S(nullptr);
  const QChar Sep = ZuzLegendColumnSeparator;
  const struct {
    TLegendTextStyle Style;
    QString Expected;
  } Cases[] = {
      {ltsPlain, QStringLiteral("deep")},
      {ltsLeftValue, QStringLiteral("1,234.5") + Sep + QStringLiteral("deep")},
      {ltsRightPercent, QStringLiteral("deep") + Sep + QStringLiteral("1,234.5")},
      {ltsXValue, QStringLiteral("7")},
      {ltsXAndValue, QStringLiteral("7") + Sep + QStringLiteral("1,234.5")},
      {ltsXAndText, QStringLiteral("7") + Sep + QStringLiteral("deep")},
      {ltsXAndValueAndText, QStringLiteral("1,234.5")},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    EXPECT_EQ(S.CalcLegendString(K.Style, QStringLiteral("deep"), 1234.5, 7), K.Expected);
  }
}

TEST(PaletteSeries, LegendColoursAndAnEmptyPalette)
{
  auto S = WithValues({0, 10});
  S->SetPaletteStyle(psGrayScale);
  S->CreateDefaultPalette(3);
  EXPECT_EQ(S->LegendItemColor(2), S->GetValueColorValue(10));
  S->SetUseColorRange(false);
  S->SetUsePalette(true);
  EXPECT_EQ(S->LegendItemColor(2), S->Palette()[2].Color);
  S->ClearPalette();
  EXPECT_EQ(S->CountLegendItems(), 0);
  EXPECT_EQ(S->GetValueColorValue(4), S->SeriesColor());
}

TEST(PaletteSeries, DataChangesRebuildAPaletteThatIsNotCustom)
{
  auto S = WithValues({0, 10});
  S->SetPaletteStyle(psGrayScale);
  S->SetPaletteSteps(2);
  S->DoBeforeDrawChart();
  EXPECT_EQ(Thresholds(*S), (std::vector<double>{0, 10}));
  S->AddXYZ(0, 20, 0);
  S->DoBeforeDrawChart();
  EXPECT_EQ(Thresholds(*S), (std::vector<double>{0, 20}));
  S->AddPalette(5, clRed);
  S->AddXYZ(0, 40, 0);
  S->DoBeforeDrawChart();
  EXPECT_EQ(Thresholds(*S), (std::vector<double>{0, 5, 20}));
}

TEST(PaletteSeries, PaletteFileRoundTrip)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("depths.pal"));
  TCustom3DPaletteSeries S(nullptr);
  S.AddPalette(-2.5, 0x123456);
  S.AddPalette(999.125, clRed);
  // From a thousand up the default value format groups digits: the file
  // must still read back.
  S.AddPalette(123456.75, static_cast<TColor>(0xFF000001));
  S.SavePaletteToFile(File);

  TStringList Lines;
  Lines.LoadFromFile(File);
  ASSERT_EQ(Lines.Count(), 4);
  EXPECT_TRUE(Lines.Strings(0).startsWith(QStringLiteral("// Color")));
  EXPECT_EQ(Lines.Strings(1), QStringLiteral("1193046 -2.5"));
  EXPECT_EQ(Lines.Strings(3), QStringLiteral("-16777215 123456.75"));
  QFile Raw(File);
  ASSERT_TRUE(Raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Raw.readAll().contains("\r\n"));

  TCustom3DPaletteSeries R(nullptr);
  R.LoadPaletteFromFile(File);
  EXPECT_EQ(Thresholds(R), (std::vector<double>{-2.5, 999.125, 123456.75}));
  EXPECT_EQ(Colors(R), Colors(S));
}

// An empty value format is the general number format: the file keeps
// every digit of a threshold, and small ones in exponent form.
TEST(PaletteSeries, PaletteFileWithAnEmptyValueFormat)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("fine.pal"));
  TCustom3DPaletteSeries S(nullptr);
  S.SetValueFormat(QString());
  S.AddPalette(0.00001, 3);
  S.AddPalette(2.123456, 255);
  S.SavePaletteToFile(File);
  TStringList Lines;
  Lines.LoadFromFile(File);
  ASSERT_EQ(Lines.Count(), 3);
  EXPECT_EQ(Lines.Strings(0), QStringLiteral("// Color Up to Value"));
  EXPECT_EQ(Lines.Strings(1), QStringLiteral("3 1E-5"));
  EXPECT_EQ(Lines.Strings(2), QStringLiteral("255 2.123456"));
  TCustom3DPaletteSeries R(nullptr);
  R.LoadPaletteFromFile(File);
  EXPECT_EQ(Thresholds(R), (std::vector<double>{0.00001, 2.123456}));
}

TEST(PaletteSeries, PaletteFileLinesInAnyOrderAndABadLine)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("p.pal"));
  TStringList L;
  L.Add(QStringLiteral("// comment"));
  L.Add(QStringLiteral("  255   30 "));
  L.Add(QStringLiteral("nospace"));
  L.Add(QStringLiteral("65280 20"));
  L.Add(QStringLiteral("16711680 10"));
  L.SaveToFile(File);
  TCustom3DPaletteSeries S(nullptr);
  S.AddPalette(1, clBlack);
  S.LoadPaletteFromFile(File);
  EXPECT_EQ(Thresholds(S), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(Colors(S), (std::vector<TColor>{0xFF0000, 0x00FF00, 0x0000FF}));

  // A bad line changes nothing (not even the entries before it) and the
  // message names it.
  S.ClearPalette();
  S.AddPalette(1, clBlack);
  L.Add(QStringLiteral("12 deep"));
  L.Add(QStringLiteral("13 40"));
  L.SaveToFile(File);
  try {
    S.LoadPaletteFromFile(File);
    ADD_FAILURE() << "no error for a bad line";
  } catch (const EConvertError& E) {
    EXPECT_TRUE(E.Message().contains(QStringLiteral("line 6"))) << E.Message().toStdString();
  }
  EXPECT_EQ(Thresholds(S), (std::vector<double>{1}));
  EXPECT_EQ(Colors(S), (std::vector<TColor>{clBlack}));
}

TEST(PaletteSeries, APaletteFileThatIsNoRegularFileIsRefusedAtOnce)
{
  QTemporaryDir Dir;
  const QString Fifo = Dir.filePath(QStringLiteral("fifo.pal"));
  const TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  TCustom3DPaletteSeries S(nullptr);
  S.AddPalette(1, clBlack);
  for (const QString& Name : {Fifo, QStringLiteral("/dev/zero")}) {
    SCOPED_TRACE(Name.toStdString());
    EXPECT_THROW(S.LoadPaletteFromFile(Name), EFOpenError);
    EXPECT_EQ(Thresholds(S), (std::vector<double>{1}));
    EXPECT_EQ(Colors(S), (std::vector<TColor>{clBlack}));
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

TEST(PaletteSeries, CustomPaletteInTheChartFile)
{
  TTestPaletteSeries S(nullptr);
  S.SetPaletteStyle(psCustom);
  S.AddPalette(1.5, clRed);
  S.AddPalette(-7, 0x80112233);
  TBytesStream Out;
  S.WritePalette(Out);
  const QByteArray Bytes = Out.Bytes();
  ASSERT_EQ(Bytes.size(), 4 + 2 * 12);
  int32_t N = 0;
  std::memcpy(&N, Bytes.constData(), 4);
  EXPECT_EQ(N, 2);
  double First = 0;
  std::memcpy(&First, Bytes.constData() + 4, 8);
  EXPECT_EQ(First, -7);

  TTestPaletteSeries R(nullptr);
  TBytesStream In(Bytes);
  R.ReadPalette(In);
  EXPECT_EQ(Thresholds(R), Thresholds(S));
  EXPECT_EQ(Colors(R), Colors(S));

  const struct {
    const char* Name;
    QByteArray Data;
  } Bad[] = {
      {"count beyond the records", Bytes.left(4 + 12)},
      {"negative count", QByteArray("\xff\xff\xff\xff", 4)},
      {"huge count", QByteArray("\xff\xff\xff\x7f", 4) + Bytes.mid(4)},
  };
  for (const auto& K : Bad) {
    SCOPED_TRACE(K.Name);
    TBytesStream Damaged(K.Data);
    EXPECT_THROW(R.ReadPalette(Damaged), EReadError);
    EXPECT_EQ(Thresholds(R), Thresholds(S));
  }
}

// A copy of a series keeps the palette the user gave its original, thresholds
// and colours, through the copy's first drawing; a palette the series built
// itself is built again for the copy's data.
TEST(PaletteSeries, ACopyKeepsTheUsersPalette)
{
  const struct {
    const char* Name;
    TZuzPaletteStyle Style;
  } Cases[] = {{"custom style", psCustom}, {"pale style with entries of the user's", psPale}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C;
    auto* S = new TSurfaceSeries(&C);
    C.AddSeries(S);
    for (int32_t Z = 1; Z <= 3; ++Z)
      for (int32_t X = 1; X <= 3; ++X)
        S->AddXYZ(X, X * Z, Z);
    S->SetUseColorRange(false);
    S->SetUsePalette(true);
    S->SetPaletteStyle(K.Style);
    S->ClearPalette();
    S->AddPalette(2, clRed);
    S->AddPalette(7, clBlue);
    C.Redraw();
    auto* Copy = dynamic_cast<TSurfaceSeries*>(CloneChartSeries(S));
    ASSERT_NE(Copy, nullptr);
    C.Redraw();
    EXPECT_EQ(Thresholds(*Copy), (std::vector<double>{2, 7}));
    EXPECT_EQ(Colors(*Copy), (std::vector<TColor>{clRed, clBlue}));
  }
  TSurfaceChart C;
  auto* S = new TSurfaceSeries(&C);
  C.AddSeries(S);
  S->AddXYZ(1, 0, 1);
  S->AddXYZ(2, 10, 1);
  S->SetPaletteStyle(psGrayScale);
  S->SetPaletteSteps(2);
  C.Redraw();
  auto* Copy = dynamic_cast<TSurfaceSeries*>(CloneChartSeries(S));
  ASSERT_NE(Copy, nullptr);
  Copy->AddXYZ(3, 20, 1);
  C.Redraw();
  EXPECT_EQ(Thresholds(*Copy), (std::vector<double>{0, 20}));
}

// Entries go in by value, so a palette of many steps or a long palette
// file takes time that grows with its length, not with its square: ten
// times the entries cost far less than a hundred times the time.
TEST(PaletteSeries, LongPalettesBuildInTimeThatGrowsWithTheirLength)
{
  constexpr int32_t Small = 4000, Large = 40000;
  {
    // Without values every threshold is the same: the worst case of a
    // search from the front.
    TCustom3DPaletteSeries S(nullptr);
    S.SetPaletteStyle(psGrayScale);
    const TLeastTimes T = LeastCpuTimes([&S] { S.SetPaletteSteps(Small); }, [&S] { S.SetPaletteSteps(Large); });
    EXPECT_EQ(S.Palette().size(), static_cast<size_t>(Large));
    EXPECT_LT(T.Large, 30 * T.Small + 0.01) << T.Small << " " << T.Large;
  }
  QTemporaryDir Dir;
  const auto FileOf = [&Dir](int32_t N) {
    const QString File = Dir.filePath(QStringLiteral("steps%1.pal").arg(N));
    TStringList Lines;
    for (int32_t I = 0; I < N; ++I)
      Lines.Add(QStringLiteral("%1 %2").arg(I).arg(I));
    Lines.SaveToFile(File);
    return File;
  };
  const QString SmallFile = FileOf(Small), LargeFile = FileOf(Large);
  TCustom3DPaletteSeries S(nullptr);
  const TLeastTimes T =
      LeastCpuTimes([&] { S.LoadPaletteFromFile(SmallFile); }, [&] { S.LoadPaletteFromFile(LargeFile); });
  ASSERT_EQ(S.Palette().size(), static_cast<size_t>(Large));
  EXPECT_EQ(S.Palette().back().UpToValue, Large - 1);
  EXPECT_LT(T.Large, 30 * T.Small + 0.01) << T.Small << " " << T.Large;
}

namespace {
// Logs the font colour of every text it writes.
class TFontColourCanvas : public TRecordingCanvas {
public:
  void TextOut(int32_t X, int32_t Y, const String& Text) override
  {
    Log << QStringLiteral("Text %1 in %2").arg(Text).arg(Font()->Color());
    TRecordingCanvas::TextOut(X, Y, Text);
  }
};
} // namespace

// With the legend's texts in the series' colours, the text of each palette
// entry takes that entry's colour, as its symbol does: the highest
// threshold stands first in the legend and is the last entry.
TEST(PaletteSeries, LegendTextsTakeTheColourOfTheirEntry)
{
  TImageTChart C;
  auto Own = std::make_unique<TFontColourCanvas>();
  TFontColourCanvas* Canvas = Own.get();
  C.SetInternalCanvas(std::move(Own));
  C.Legend()->SetVisible(true);
  C.Legend()->SetFontSeriesColor(true);
  C.Legend()->SetTextStyle(ltsValue);
  auto* S = new TSurfaceSeries(&C);
  C.AddSeries(S);
  for (int32_t Z = 1; Z <= 2; ++Z)
    for (int32_t X = 1; X <= 2; ++X)
      S->AddXYZ(X, X * Z, Z);
  S->SetUseColorRange(false);
  S->SetUsePalette(true);
  S->SetPaletteStyle(psCustom);
  S->ClearPalette();
  const struct {
    const char* Text;
    TColor Colour;
  } Entries[] = {{"10", clRed}, {"20", clGreen}, {"30", clBlue}};
  for (const auto& E : Entries)
    S->AddPalette(QString::fromLatin1(E.Text).toDouble(), E.Colour);
  C.Draw();
  for (const auto& E : Entries) {
    SCOPED_TRACE(E.Text);
    const QString Text = QStringLiteral("Text %1 in ").arg(QString::fromLatin1(E.Text));
    EXPECT_EQ(Canvas->Log.filter(Text), QStringList{Text + QString::number(E.Colour)});
  }
}

// The series' own legend symbol under the colour range: a framed box
// filled with the range as a gradient, the highest values' colour
// (StartColor) at the top, the lowest (EndColor) at the bottom, through
// MidColor; without the colour range the ordinary symbol.
TEST(PaletteSeries, OwnLegendSymbolShowsTheColourRange)
{
  const struct {
    const char* Name;
    bool UseColorRange;
    TColor Mid;
    TColor Top, Middle, Bottom;
  } Cases[] = {
      {"no mid colour", true, clNone, clRed, 0x008080, clLime},
      {"a mid colour", true, clBlue, clRed, clBlue, clLime},
      {"no colour range", false, clNone, clYellow, clYellow, clYellow},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.Legend()->SetVisible(false);
    auto* S = new TCustom3DPaletteSeries(&C);
    C.AddSeries(S);
    S->AddXYZ(0, 1, 0);
    S->AddXYZ(1, 2, 0);
    S->SetSeriesColor(clYellow);
    S->SetStartColor(clRed);
    S->SetEndColor(clLime);
    S->SetMidColor(K.Mid);
    S->SetUseColorRange(K.UseColorRange);
    C.Draw();
    TCanvas3D* Canvas = C.InternalCanvas();
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Brush()->SetColor(clYellow);
    S->DrawLegendShape(-1, TRect{50, 50, 90, 151});
    const auto At = [&](int Y) {
      const QRgb P = C.Image.pixel(70, Y);
      return std::vector<int>{qRed(P), qGreen(P), qBlue(P)};
    };
    const auto Rgb = [](TColor Colour) {
      return std::vector<int>{int(Colour & 0xFF), int((Colour >> 8) & 0xFF), int((Colour >> 16) & 0xFF)};
    };
    const auto Near = [](const std::vector<int>& A, const std::vector<int>& B) {
      for (size_t I = 0; I < 3; ++I)
        if (std::abs(A[I] - B[I]) > 8)
          return false;
      return true;
    };
    EXPECT_TRUE(Near(At(51), Rgb(K.Top))) << At(51)[0] << "," << At(51)[1] << "," << At(51)[2];
    EXPECT_TRUE(Near(At(100), Rgb(K.Middle))) << At(100)[0] << "," << At(100)[1] << "," << At(100)[2];
    EXPECT_TRUE(Near(At(149), Rgb(K.Bottom))) << At(149)[0] << "," << At(149)[1] << "," << At(149)[2];
  }
}

// Under a decimal comma the palette file writes its thresholds as the
// locale does and reads them back so; its first line names the columns.
TEST(PaletteSeries, PaletteFileFollowsTheLocale)
{
  const QChar Was = FormatSettings.DecimalSeparator;
  const auto Restore = qScopeGuard([Was] { FormatSettings.DecimalSeparator = Was; });
  FormatSettings.DecimalSeparator = QLatin1Char(',');
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("comma.pal"));
  TCustom3DPaletteSeries S(nullptr);
  S.AddPalette(2.5, 0x102030);
  S.AddPalette(-0.125, clRed);
  S.SavePaletteToFile(File);
  QFile Raw(File);
  ASSERT_TRUE(Raw.open(QIODevice::ReadOnly));
  EXPECT_EQ(Raw.readAll(), QByteArray("// Color Up to Value\r\n255 -0,125\r\n1056816 2,5\r\n"));
  TCustom3DPaletteSeries R(nullptr);
  R.LoadPaletteFromFile(File);
  EXPECT_EQ(Thresholds(R), (std::vector<double>{-0.125, 2.5}));
  EXPECT_EQ(Colors(R), (std::vector<TColor>{clRed, 0x102030}));
}

// What each setter does to the palette: a style other than the custom one
// empties it; turning the palette on builds one for the points; the step
// settings rebuild it at once, even to the same value, and it is then no
// longer the user's; a legend every fewer than one item is every item.
TEST(PaletteSeries, SettersAndThePalette)
{
  auto S = WithValues({0, 30});
  S->SetPaletteStyle(psCustom);
  S->AddPalette(5, clRed);
  S->SetPaletteStyle(psGrayScale);
  EXPECT_TRUE(S->Palette().empty());
  S->SetUsePalette(true);
  EXPECT_EQ(S->Palette().size(), 32u);
  S->SetPaletteStyle(psCustom);
  EXPECT_EQ(S->Palette().size(), 32u);
  S->ClearPalette();
  S->AddPalette(5, clRed);
  S->SetPaletteSteps(32);
  EXPECT_EQ(S->Palette().size(), 32u);
  EXPECT_EQ(S->Palette()[1].Color, clRed);
  // No longer the user's: new data rebuilds it.
  S->AddXYZ(0, 60, 0);
  S->DoBeforeDrawChart();
  EXPECT_DOUBLE_EQ(S->Palette().back().UpToValue, 60);
  for (const int32_t Every : {0, -4, 1, 3}) {
    S->SetLegendEvery(Every);
    EXPECT_EQ(S->LegendEvery(), std::max(1, Every)) << Every;
  }
}

// A gallery sample shows the palette, not the range, with black outlines,
// in the chart's own colours when it has some and in the rainbow without;
// the 3D option turns and tilts the chart for a series with Z values.
TEST(PaletteSeries, GallerySample)
{
  for (const bool OwnColours : {true, false}) {
    SCOPED_TRACE(OwnColours);
    TImageChart C;
    C.ColorPalette = OwnColours ? TColorArray{clRed, clLime, clBlue} : TColorArray{};
    auto* S = new TCustom3DPaletteSeries(&C);
    C.AddSeries(S);
    S->AddXYZ(0, 0, 0);
    S->AddXYZ(0, 10, 0);
    S->PrepareForGallery();
    EXPECT_FALSE(S->UseColorRange());
    EXPECT_TRUE(S->UsePalette());
    EXPECT_EQ(S->Pen()->Color(), clBlack);
    EXPECT_EQ(S->PaletteStyle(), OwnColours ? psCustom : psRainbow);
    // A style's palette is built before the drawing.
    S->DoBeforeDrawChart();
    ASSERT_EQ(S->Palette().size(), 32u);
    EXPECT_EQ(S->Palette()[0].Color, OwnColours ? clRed : TColor(0x000099));
    EXPECT_EQ(S->Palette()[4].Color, OwnColours ? clLime : TColor(0x0046FF));
    S->SetSubGallery(S, 1);
    EXPECT_TRUE(S->UseColorRange());
    EXPECT_FALSE(S->UsePalette());
  }
  const struct {
    bool Is3D;
    int32_t Rotation, Elevation, Perspective;
  } Views[] = {// A perspective of 160 is asked for; the view keeps at most 100.
               {true, 335, 340, 100},
               {false, 0, 270, 0}};
  for (const auto& K : Views) {
    SCOPED_TRACE(K.Is3D);
    TImageChart C;
    C.SetView3D(false);
    auto* S = new TCustom3DPaletteSeries(&C);
    C.AddSeries(S);
    S->GalleryChanged3D(K.Is3D);
    EXPECT_TRUE(C.View3D());
    EXPECT_EQ(C.View3DOptions()->Zoom(), 60);
    EXPECT_EQ(C.View3DOptions()->VertOffset(), -2);
    EXPECT_EQ(C.View3DOptions()->Rotation(), K.Rotation);
    EXPECT_EQ(C.View3DOptions()->Elevation(), K.Elevation);
    EXPECT_EQ(C.View3DOptions()->Perspective(), K.Perspective);
  }
}

// A palette file written by another program may start with a byte-order
// mark: UTF-8 and UTF-16 files read as the same palette as a plain one.
TEST(PaletteSeries, PaletteFileWithAByteOrderMark)
{
  const QString Text = QStringLiteral("// Color Up to Value\r\n255 1.5\r\n65280 3\r\n");
  const struct {
    const char* Name;
    QByteArray Bytes;
  } Cases[] = {
      {"plain", Text.toLatin1()},
      {"UTF-8", QByteArray("\xEF\xBB\xBF") + Text.toUtf8()},
      {"UTF-16", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2)},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("marked.pal"));
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(K.Bytes);
    F.close();
    TCustom3DPaletteSeries S(nullptr);
    S.LoadPaletteFromFile(File);
    EXPECT_EQ(Thresholds(S), (std::vector<double>{1.5, 3}));
    EXPECT_EQ(Colors(S), (std::vector<TColor>{clRed, clLime}));
  }
}
