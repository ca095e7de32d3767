// The picture that holds a chart: drawn on a canvas it gives what the chart
// draws itself; a picture loaded by a ".zuz" file name holds the file's
// chart; its stream form is the chart file; its chart is made on first
// use and freed with it unless it was given.
#include "chart/io/tests/ChartFileTestSupport.h"

#include "chart/core/tests/CoreTestSupport.h"

#include "chart/core/ZuzConst.h"
#include "chart/io/ChartFile.h"
#include "chart/io/ChartImage.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Colors.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ChartImage : public ::testing::Test {
protected:
  void SetUp() override { PrepareChartFiles(); }
};

} // namespace

TEST_F(ChartImage, DrawnOnACanvasItIsTheChartsOwnPicture)
{
  for (const TWindowChart Kind : {TWindowChart::Graph, TWindowChart::Scale, TWindowChart::Profile}) {
    SCOPED_TRACE(int(Kind));
    TChartHolder H(Kind);
    TChartImage Image;
    Image.SetChart(H.Chart);
    EXPECT_EQ(Image.Width(), 600);
    EXPECT_EQ(Image.Height(), 400);
    // Stretched into another size, the chart lays itself out for it. (A
    // chart's very first drawing differs from its later ones in two corner
    // pixels, so both are compared after one.)
    (void)PictureOf(H.Chart);
    for (const TRect R : {TRect{0, 0, 600, 400}, TRect{0, 0, 450, 300}}) {
      const QImage Own = PictureOf(H.Chart, R.Width(), R.Height());
      TBitmap ByPicture(R.Width(), R.Height());
      ByPicture.Canvas()->StretchDraw(R, &Image);
      EXPECT_TRUE(*ByPicture.ImageData() == Own);
    }
    // Its image is the same picture at the chart's size.
    ASSERT_NE(Image.DrawnImage(), nullptr);
    EXPECT_TRUE(Image.DrawnImage()->convertToFormat(QImage::Format_RGB32) == PictureOf(H.Chart));
    // A given chart stays its owner's: clearing the picture neither frees
    // it nor stops showing it.
    Image.Clear();
    EXPECT_FALSE(Image.Empty());
    EXPECT_EQ(Image.Chart(), H.Chart);
    EXPECT_EQ(H.Chart->SeriesCount() > 0, true);
  }
}

TEST_F(ChartImage, APictureLoadedByAChartFileNameHoldsTheFilesChart)
{
  QTemporaryDir Dir;
  TChartHolder H(TWindowChart::Graph);
  SaveChartToFile(H.Chart, Dir.filePath(QStringLiteral("cast.ZUZ")));
  TPicture P;
  P.LoadFromFile(Dir.filePath(QStringLiteral("cast.ZUZ")));
  auto* Image = dynamic_cast<TChartImage*>(P.Graphic());
  ASSERT_NE(Image, nullptr);
  EXPECT_EQ(TextOf(Image->Chart()), TextOf(H.Chart));
  Image->SetWidth(600);
  Image->SetHeight(400);
  EXPECT_TRUE(Image->DrawnImage()->convertToFormat(QImage::Format_RGB32) == PictureOf(H.Chart));
  // A copy of the picture (as a picture property takes one) has its own
  // chart with everything in it.
  TPicture Copy;
  Copy.Assign(&P);
  auto* Copied = dynamic_cast<TChartImage*>(Copy.Graphic());
  ASSERT_NE(Copied, nullptr);
  EXPECT_NE(Copied->Chart(), Image->Chart());
  EXPECT_EQ(TextOf(Copied->Chart()), TextOf(H.Chart));
  // A file that is no chart leaves the picture as it was.
  const String Bad = Dir.filePath(QStringLiteral("bad.zuz"));
  {
    TFileStream F(Bad, fmCreate);
    F.WriteBuffer("PK\x03\x04", 4);
  }
  EXPECT_THROW(P.LoadFromFile(Bad), ChartException);
  EXPECT_EQ(P.Graphic(), Image);
  // Nor does a chart whose series take their data from each other.
  const String Loop = Dir.filePath(QStringLiteral("loop.zuz"));
  {
    TFileStream F(Loop, fmCreate);
    const QByteArray Text =
        ("object TChart\r\n" + SeriesFeedingEachOther(QStringLiteral("TFastLineSeries"))[0].Body + "end\r\n")
            .toLatin1();
    F.WriteBuffer(Text.constData(), static_cast<int32_t>(Text.size()));
  }
  try {
    P.LoadFromFile(Loop);
    ADD_FAILURE() << "loaded";
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), ZuzMsg_CircularSeries);
  }
  EXPECT_EQ(P.Graphic(), Image);
  EXPECT_EQ(TextOf(Image->Chart()), TextOf(H.Chart));
  try {
    Image->LoadFromFile(Loop);
    ADD_FAILURE() << "loaded";
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), ZuzMsg_CircularSeries);
  }
  EXPECT_EQ(TextOf(Image->Chart()), TextOf(H.Chart));
}

TEST_F(ChartImage, ItsStreamIsTheChartFileAndItsChartIsMadeOnFirstUse)
{
  TChartImage Image;
  EXPECT_TRUE(Image.Empty());
  EXPECT_EQ(Image.DrawnImage(), nullptr);
  TChartHolder H(TWindowChart::Scale);
  TChartImage Source;
  Source.SetChart(H.Chart);
  TBytesStream S;
  Source.SaveToStream(S);
  EXPECT_TRUE(S.Bytes().startsWith(QByteArray("\x60\x30\x57\x01TPF0", 8)));
  S.SetPosition(0);
  Image.LoadFromStream(S);
  EXPECT_FALSE(Image.Empty());
  EXPECT_FALSE(Image.Chart()->BufferedDisplay());
  EXPECT_EQ(TextOf(Image.Chart()), TextOf(H.Chart));
  EXPECT_EQ(Image.Chart()->Owner(), nullptr);
  // The chart it made is freed by clearing; the next use makes a new one.
  Image.Clear();
  EXPECT_TRUE(Image.Empty());
  EXPECT_EQ(Image.Chart()->SeriesCount(), 0);
  S.SetPosition(0);
  Image.LoadFromStream(S);

  // Assigning another chart picture copies the chart's settings only.
  TChartImage Settings;
  Settings.Assign(&Source);
  EXPECT_EQ(Settings.Chart()->Color(), H.Chart->Color());
  EXPECT_EQ(Settings.Chart()->SeriesCount(), 0);

  // Transparent: the chart no longer fills its back.
  Image.SetTransparent(false);
  EXPECT_EQ(Image.Chart()->Color(), clNone);

  QTemporaryDir Dir;
  Source.SaveToFile(Dir.filePath(QStringLiteral("scale")));
  TChartImage FromFile;
  TFileStream F(Dir.filePath(QStringLiteral("scale.zuz")), fmOpenRead);
  FromFile.LoadFromStream(F);
  EXPECT_EQ(TextOf(FromFile.Chart()), TextOf(H.Chart));
}

TEST_F(ChartImage, ItsChartIsPublished)
{
  TChartImage Image;
  const TClassInfo* Info = ClassInfoOf(&Image);
  ASSERT_NE(Info, nullptr);
  EXPECT_EQ(Info->ClassName(), QStringLiteral("TChartImage"));
  const TPropInfo* Chart = Info->FindProp(QStringLiteral("Chart"));
  ASSERT_NE(Chart, nullptr);
  // Read by name, the chart is made as on any first use.
  EXPECT_EQ(GetObjectProp(&Image, Chart), Image.Chart());
  EXPECT_FALSE(Image.Empty());
  TChartHolder H(TWindowChart::Graph);
  SetObjectProp(&Image, Chart, H.Chart);
  EXPECT_EQ(Image.Chart(), H.Chart);
}
