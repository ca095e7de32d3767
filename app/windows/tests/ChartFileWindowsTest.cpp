// The chart windows' charts through the native chart file: after a short
// cast, the graph's, the depth profile's and the scale's chart, saved in the
// binary and the text form with their points, read into a new chart give
// the same chart again (the same text form) and draw the same picture; the
// windows' "Save..." writes the file or a picture by the filter chosen.
#include "CastFixture.h"

#include "app/windows/ChartWindow.h"
#include "app/windows/MDIBathyGraph.h"
#include "app/windows/MDIGraph.h"
#include "app/windows/MDIScale.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/io/ChartActions.h"
#include "chart/io/ChartFile.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "rtl/Streams.h"

#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// With the depth tables: depth is item 7, total depth item 8, salinity 9.
const std::set<int> CastWithDepth = {0, 1, 2, 3, 4, 5, 6, 7, 10};

QByteArray SavedChart(TCustomChart* Chart, bool Text)
{
  TBytesStream S;
  SaveChartToStream(Chart, S, true, Text);
  return S.Bytes();
}

QImage Drawn(TCustomChart* Chart)
{
  TBitmap B(Chart->Width(), Chart->Height());
  Chart->Draw(B.Canvas(), TRect{0, 0, B.Width(), B.Height()});
  return *B.ImageData();
}

class ChartFileWindowsTest : public TCastTest {
protected:
  void SetUp() override
  {
    TCastTest::SetUp();
    InitializeChartFiles();
  }
};

} // namespace

TEST_F(ChartFileWindowsTest, EachChartWindowsChartSavesAndLoadsBackTheSame)
{
  StartWith(CastWithDepth);
  auto* Graph = Open<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_NE(Graph, nullptr);
  Choose(*Graph, {7, 3, 1, 2});
  Host->OpenFromMenu(TMdiChildKind::BathyGraph);
  auto* Profile = Windows<TMDIBathyGraph>().front();
  Choose(*Profile, {9, 3, 7});
  Host->OpenFromMenu(TMdiChildKind::Scale);
  auto* Scale = Windows<TMDIScale>().front();
  // The pressure items (the scale offers no other).
  for (int32_t N = 1; N <= 12; ++N)
    if (Scale->ItemName(N).contains(QLatin1String("dBar")))
      Choose(*Scale, {N});
  Cast(30);
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

  const struct {
    const char* Name;
    TChart* Chart;
  } Charts[] = {{"graph", Graph->Chart1}, {"depth profile", Profile->Chart1}, {"scale", Scale->Chart1}};
  for (const auto& W : Charts) {
    ASSERT_GT(W.Chart->SeriesCount(), 0) << W.Name;
    ASSERT_GT(W.Chart->GetSeries(0)->Count(), 0) << W.Name;
    for (const bool Text : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1, %2 form").arg(QLatin1String(W.Name), Text ? "text" : "binary").toStdString());
      const QByteArray File = SavedChart(W.Chart, Text);
      TChart Back(nullptr);
      Back.SetBounds(0, 0, W.Chart->Width(), W.Chart->Height());
      TBytesStream In(File);
      LoadChartFromStream(&Back, In);
      EXPECT_EQ(SavedChart(&Back, true), SavedChart(W.Chart, true));
      // The window leaves out labels its chart would cut, a rule of its
      // own that no chart file keeps.
      for (int32_t I = 0; I < Back.Axes().Count(); ++I)
        TDisplayWindow::KeepLabelsWhole(Back.Axes().Get(I));
      // A chart's first drawing differs from its later ones in two corner
      // pixels; the window's chart has drawn before.
      (void)Drawn(&Back);
      (void)Drawn(W.Chart);
      EXPECT_TRUE(Drawn(&Back) == Drawn(W.Chart));
    }
  }
}

TEST_F(ChartFileWindowsTest, TheChartMenusSaveWritesTheChartFileOrAPictureByFilter)
{
  StartWith(CastWithDepth);
  auto* Graph = Open<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_NE(Graph, nullptr);
  Choose(*Graph, {7, 3});
  Cast(10);
  QTemporaryDir Dir;
  const auto Restore = qScopeGuard([] { FilterFileDialogExecute = DefaultFilterFileDialog; });
  const struct {
    const char* Name;
    int32_t Index;
    const char* Written;
  } Cases[] = {{"graph", 1, "graph.zuz"}, {"graph.bmp", 4, "graph.bmp"}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    FilterFileDialogExecute = [&](const TFileDialogRequest&) {
      return TFileDialogAnswer{Dir.filePath(QString::fromLatin1(K.Name)), K.Index};
    };
    // The menu item runs the window's action.
    TMenuItem* Save = Graph->PopupActionBar1->Items()->Items(3)->Items(1);
    ASSERT_EQ(Save->Action(), Graph->ChartActionSave1);
    Save->Click();
    const QString File = Dir.filePath(QString::fromLatin1(K.Written));
    ASSERT_TRUE(QFile::exists(File));
    if (K.Index == 1) {
      TChart Back(nullptr);
      LoadChartFromFile(&Back, File);
      EXPECT_EQ(SavedChart(&Back, true), SavedChart(Graph->Chart1, true));
    } else {
      const QImage Picture(File);
      EXPECT_EQ(Picture.size(), QSize(Graph->Chart1->Width(), Graph->Chart1->Height()));
    }
  }
}
