// The clustering page (method, distance and parameter rules, strict edits
// taken on accept, recalculation and the cluster report) and the frame
// page (style and browsing, sizes, the colour filter shared with the
// filters tab), each embedded as the chart editor embeds it.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/editor/tools/ClusteringFramePages.h"
#include "chart/editor/tools/tests/ClusteringSample.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ClusteringFramePagesTest : public TEditorPagesTest<> {
protected:
  ClusteringFramePagesTest() : TEditorPagesTest(380, 340) {}
  static QStringList Lines(const TMemo* Memo)
  {
    QStringList L;
    for (int32_t I = 0; I < Memo->Lines()->Count(); ++I)
      L << Memo->Lines()->Strings(I);
    return L;
  }
  static void Accept(TEdit* E) { QTest::keyClick(E->Handle(), Qt::Key_Return); }
};

TEST_F(ClusteringFramePagesTest, ClusteringControlsWriteTheirProperties)
{
  const TEditorRow<TClusteringToolEditor, TClusteringTool> Rows[] = {
      {"colour each", [](auto& P) { ToggleCheck(P.CBColorEach); }, [](auto& T) { return !T.ColorEach(); }},
      {"bounds", [](auto& P) { ToggleCheck(P.CBBounds); }, [](auto& T) { return T.ShowBounds() == false; }},
      {"transparency", [](auto& P) { P.TBTransp->SetPosition(40); }, [](auto& T) { return T.Transparency() == 40; }},
      {"linkage", [](auto& P) { ChooseItem(P.CBLinkage, 4); }, [](auto& T) { return T.Linkage() == lmWard; }},
      {"k-means count",
       [](auto& P) {
         TypeIntoEdit(P.ECount, QStringLiteral("3"));
         Accept(P.ECount);
       },
       [](auto& T) { return T.KMeans()->NumClusters() == 3 && T.Hierarchical()->NumClusters() == 5; }},
      {"hierarchical count",
       [](auto& P) {
         ChooseItem(P.CBMethod, 1);
         TypeIntoEdit(P.ECount, QStringLiteral("4"));
         Accept(P.ECount);
       },
       [](auto& T) { return T.Hierarchical()->NumClusters() == 4 && T.KMeans()->NumClusters() == 2; }},
      {"QT",
       [](auto& P) {
         ChooseItem(P.CBMethod, 2);
         TypeIntoEdit(P.EQTMin, QStringLiteral("2"));
         Accept(P.EQTMin);
         TypeIntoEdit(P.EQTMax, QStringLiteral("2.5"));
         Accept(P.EQTMax);
       },
       [](auto& T) {
         return T.Method() == cmQT && T.QTClustering()->MinCount() == 2 && T.QTClustering()->MaxDiameter() == 2.5;
       }},
      // Each keystroke of "0.5" leaves a text the strict conversion takes
      // or refuses; only the accepted whole number is written.
      {"lambda",
       [](auto& P) {
         ChooseItem(P.CBDistance, 3);
         TypeIntoEdit(P.ELambda, QStringLiteral("0.5"));
         Accept(P.ELambda);
       },
       [](auto& T) { return T.Distance() == dmMinkowski && T.MinkowskiLambda() == 0.5f; }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TClusteringTool* T = AddTwoGroupClustering(*Chart);
    T->SetShowBounds(true);
    auto* Page = Open<TClusteringToolEditor>(T);
    EXPECT_EQ(QStringLiteral("2"), Page->ECount->Text());
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*T));
    delete Page;
    delete T;
  }
}

TEST_F(ClusteringFramePagesTest, StrictEditsRefuseOnlyWhatIsAccepted)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart);
  T->SetDistance(dmMinkowski);
  T->SetMinkowskiLambda(3);
  auto* Page = Open<TClusteringToolEditor>(T);
  ASSERT_TRUE(Page->ELambda->Enabled());
  // "0" and "0." on the way: nothing raised, nothing written.
  EXPECT_NO_THROW(TypeIntoEdit(Page->ELambda, QStringLiteral("0.")));
  EXPECT_EQ(3.0f, T->MinkowskiLambda());
  Page->ELambda->SetText(QStringLiteral("0"));
  EXPECT_THROW(Page->ELambda->OnExit(Page->ELambda), Exception);
  EXPECT_EQ(3.0f, T->MinkowskiLambda());
  Page->ECount->SetText(QStringLiteral("many"));
  EXPECT_THROW(Page->ECount->OnExit(Page->ECount), EConvertError);
  EXPECT_EQ(2, T->KMeans()->NumClusters());
}

TEST_F(ClusteringFramePagesTest, MethodAndDistanceRules)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart, cmQT);
  T->Hierarchical()->SetNumClusters(7);
  auto* Page = Open<TClusteringToolEditor>(T);
  EXPECT_FALSE(Page->ECount->Enabled());
  EXPECT_TRUE(Page->EQTMin->Enabled());
  EXPECT_TRUE(Page->EQTMax->Enabled());
  EXPECT_FALSE(Page->EDepth->Enabled());
  ChooseItem(Page->CBMethod, 0);
  EXPECT_TRUE(Page->ECount->Enabled());
  EXPECT_EQ(QStringLiteral("2"), Page->ECount->Text());
  EXPECT_FALSE(Page->EQTMin->Enabled());
  ChooseItem(Page->CBMethod, 1);
  EXPECT_EQ(QStringLiteral("7"), Page->ECount->Text());
  EXPECT_TRUE(Page->EDepth->Enabled());
  EXPECT_TRUE(Page->LDepth->Enabled());
  EXPECT_TRUE(Page->UDDepth->Enabled());
  for (int32_t D = 0; D < Page->CBDistance->Items()->Count(); ++D) {
    ChooseItem(Page->CBDistance, D);
    EXPECT_EQ(D == 3, Page->ELambda->Enabled()) << D;
    EXPECT_EQ(D == 3, Page->LLambda->Enabled()) << D;
  }
}

TEST_F(ClusteringFramePagesTest, RecalculateListsAndReportsTheClusters)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart);
  auto* Page = Open<TClusteringToolEditor>(T);
  Page->Button4->Click();
  ASSERT_EQ(2, Page->LBClusters->Items()->Count());
  EXPECT_EQ(QStringLiteral("0"), Page->LBClusters->Items()->Strings(0));
  EXPECT_EQ(QStringLiteral("1"), Page->LBClusters->Items()->Strings(1));
  EXPECT_EQ(0, Page->LBClusters->ItemIndex());
  QStringList Centres;
  for (int32_t I = 0; I < 2; ++I) {
    Page->LBClusters->SetItemIndex(I);
    Page->LBClustersClick();
    const QStringList L = Lines(Page->Memo1);
    ASSERT_EQ(5, L.size());
    EXPECT_EQ(QStringLiteral("Points: 2"), L[0]);
    EXPECT_TRUE(L[2].startsWith(QStringLiteral("Covariance: ")));
    EXPECT_TRUE(L[3].startsWith(QStringLiteral("Correlation: ")));
    EXPECT_TRUE(L[4].startsWith(QStringLiteral("Sum of Squares: ")));
    EXPECT_EQ(4, L[4].section(QLatin1Char('.'), -1).size()) << L[4].toStdString();
    Centres << L[1];
  }
  Centres.sort();
  EXPECT_EQ((QStringList{"Center: 1.500 2.250", "Center: 100.500 100.250"}), Centres);
  // No selection: the report stays as it is.
  Page->LBClusters->SetItemIndex(-1);
  Page->LBClustersClick();
  EXPECT_EQ(5, Page->Memo1->Lines()->Count());
}

// Recalculating shows cluster 0's report in full at once. Each group of
// the sample, (1, 2) (2, 2.5) and (100, 100) (101, 100.5), has the same
// shape; worked by hand: Σxy - ΣxΣy/n = 0.25, both variances positive with
// correlation 1, squared Euclidean distances to the centre summing to
// 0.625. A method whose clusters were never calculated then lists nothing
// and leaves the report empty.
TEST_F(ClusteringFramePagesTest, RecalculateShowsClusterZerosWholeReportAndAMethodChangeListsItsOwn)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart);
  auto* Page = Open<TClusteringToolEditor>(T);
  Page->PageControl1->ClickTab(1);
  Page->Button4->Click();
  ASSERT_EQ(2, T->Clusters()->Count());
  const bool LowFirst = TClusteringTool::Data(T->Clusters()->Get(0)).X < 50;
  EXPECT_EQ((QStringList{"Points: 2", LowFirst ? "Center: 1.500 2.250" : "Center: 100.500 100.250",
                         "Covariance: 0.2500", "Correlation: 1.0000", "Sum of Squares: 0.6250"}),
            Lines(Page->Memo1));
  ChooseItem(Page->CBMethod, 1);
  EXPECT_EQ(cmHierarchical, T->Method());
  EXPECT_EQ(0, Page->LBClusters->Items()->Count());
  EXPECT_EQ(0, Page->Memo1->Lines()->Count());
}

// Shown again with no tool, the page lists no cluster and reports none:
// the clusters and the report of the tool it showed before are not the
// page's to show any more.
TEST_F(ClusteringFramePagesTest, ShownWithNoToolItListsAndReportsNoCluster)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart);
  auto* Page = Open<TClusteringToolEditor>(T);
  Page->Button4->Click();
  ASSERT_EQ(2, Page->LBClusters->Items()->Count());
  ASSERT_EQ(5, Page->Memo1->Lines()->Count());
  ShowPageAgainFor(Page, nullptr);
  EXPECT_EQ(0, Page->LBClusters->Items()->Count());
  EXPECT_EQ(0, Page->Memo1->Lines()->Count());
}

// The program recalculates while the page shows: the clusters the list
// was filled from are freed and the list is not rebuilt, yet a click on
// an entry reports the tool's cluster at that place as it now is.
TEST_F(ClusteringFramePagesTest, AListClickAfterTheProgramRecalculatedReportsTheCurrentCluster)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart);
  auto* Page = Open<TClusteringToolEditor>(T);
  Page->Button4->Click();
  ASSERT_EQ(2, Page->LBClusters->Items()->Count());
  T->Execute();
  ASSERT_EQ(2, Page->LBClusters->Items()->Count());
  for (int32_t I = 0; I < 2; ++I) {
    SCOPED_TRACE(I);
    Page->LBClusters->SetItemIndex(I);
    Page->LBClustersClick();
    const QStringList L = Lines(Page->Memo1);
    ASSERT_EQ(5, L.size());
    EXPECT_EQ(QStringLiteral("Points: 2"), L[0]);
    const double X = TClusteringTool::Data(T->Clusters()->Get(I)).X;
    EXPECT_EQ(QString::fromLatin1(X < 50 ? "Center: 1.500 2.250" : "Center: 100.500 100.250"), L[1]);
  }
}

TEST_F(ClusteringFramePagesTest, ClusteringFormatSheetsBuildOnce)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart);
  auto* Page = Open<TClusteringToolEditor>(T);
  EXPECT_EQ(Page->TabView, Page->PageControl1->ActivePage());
  for (int Round = 0; Round < 2; ++Round) {
    Page->PageControl1->ClickTab(3);
    for (int32_t I = 0; I < 4; ++I)
      Page->PageFormat->ClickTab(I);
    Page->PageControl1->ClickTab(0);
  }
  for (TTabSheet* S : {Page->TabCentroids, Page->TabCenter, Page->TabBorder, Page->TabPattern}) {
    EXPECT_EQ(1, S->ControlCount()) << S->Caption().toStdString();
  }
}

// A tool freed while its page lives is forgotten with the pages built on
// its pointers, pen and brush, and with its cluster list; every control
// then writes nothing.
TEST_F(ClusteringFramePagesTest, AClusteringToolFreedWhileThePageLivesIsForgotten)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart);
  auto* Page = Open<TClusteringToolEditor>(T);
  Page->Button4->Click();
  ASSERT_GT(Page->LBClusters->Items()->Count(), 0);
  Page->PageControl1->ClickTab(3);
  for (int32_t I = 0; I < 4; ++I)
    Page->PageFormat->ClickTab(I);
  delete T;
  EXPECT_EQ(nullptr, Page->Tool);
  EXPECT_EQ(0, Page->Tag());
  for (TTabSheet* S : {Page->TabCentroids, Page->TabCenter, Page->TabBorder, Page->TabPattern})
    EXPECT_EQ(0, S->ControlCount()) << S->Caption().toStdString();
  EXPECT_EQ(0, Page->LBClusters->Items()->Count());
  EXPECT_EQ(0, Page->Memo1->Lines()->Count());
  const QByteArray Without = Chart->Stream();
  ToggleCheck(Page->CBColorEach);
  ToggleCheck(Page->CBBounds);
  Page->TBTransp->SetPosition(10);
  for (TComboFlat* B : {Page->CBMethod, Page->CBDistance, Page->CBLinkage})
    ChooseItem(B, 1);
  for (TEdit* E : {Page->ECount, Page->ELambda, Page->EQTMin, Page->EQTMax}) {
    E->SetText(QStringLiteral("4"));
    E->OnExit(E);
  }
  Page->Button4->Click();
  Page->LBClustersClick();
  Page->PageControl1->ClickTab(0);
  Page->PageControl1->ClickTab(3);
  for (int32_t I = 0; I < 4; ++I)
    Page->PageFormat->ClickTab(I);
  EXPECT_EQ(0, Page->TabCentroids->ControlCount());
  EXPECT_EQ(Without, Chart->Stream());
}

// Opened with no tool, the clustering and frame pages show their design:
// the lists hold the items in the order of the tool's kinds (the linkage
// "Average " with its trailing blank), and the parameters, bars and boxes
// stand at their design values, enabled as designed.
TEST_F(ClusteringFramePagesTest, OpenedWithNoToolTheyShowTheirDesign)
{
  auto* Clustering = Open<TClusteringToolEditor>(nullptr);
  auto* Frame = Open<TFrameToolEditor>(nullptr);
  ExpectListItems({
      {"method", Clustering->CBMethod->Items(), {"K-Means", "Hierarchical", "Quality Threshold (QT)"}},
      {"distance",
       Clustering->CBDistance->Items(),
       {"Euclidean", "Squared Euclidean", "Manhattan", "Minkowski", "Sorensen", "Chebyshev"}},
      {"linkage", Clustering->CBLinkage->Items(), {"None", "Single (Min)", "Complete (Max)", "Average ", "Ward"}},
      {"frame style",
       Frame->CBStyle->Items(),
       {"Custom", "Metal", "Gold", "Silver", "Wood", "Cherry", "Modern", "Pine"}},
  });
  const struct {
    const char* Name;
    TEdit* Edit;
    const char* Text;
    bool Enabled;
  } Edits[] = {
      {"count", Clustering->ECount, "5", true},   {"lambda", Clustering->ELambda, "3", false},
      {"QT min", Clustering->EQTMin, "1", false}, {"QT max", Clustering->EQTMax, "1", false},
      {"depth", Clustering->EDepth, "1", false},
  };
  for (const auto& E : Edits) {
    SCOPED_TRACE(E.Name);
    EXPECT_EQ(QString::fromLatin1(E.Text), E.Edit->Text());
    EXPECT_EQ(E.Enabled, E.Edit->Enabled());
  }
  EXPECT_EQ(1, Clustering->UDDepth->Min());
  EXPECT_FALSE(Clustering->LLambda->Enabled());
  EXPECT_FALSE(Clustering->LDepth->Enabled());
  EXPECT_TRUE(Clustering->CBColorEach->Checked());
  EXPECT_FALSE(Clustering->CBBounds->Checked());
  ExpectControlRanges({{"clustering transparency", Clustering->TBTransp, 0, 100, 5}});
  EXPECT_EQ(Clustering->TabView, Clustering->PageControl1->ActivePage());
  EXPECT_EQ((QStringList{"View", "Calculate", "Clusters", "Format"}), TabCaptions(Clustering->PageControl1));
  EXPECT_EQ((QStringList{"Centroids", "Center", "Border", "Pattern"}), TabCaptions(Clustering->PageFormat));
  EXPECT_TRUE(Clustering->Memo1->ReadOnly());
  EXPECT_FALSE(Frame->BBrowse->Enabled());
  EXPECT_TRUE(Frame->CBResize->Checked());
  EXPECT_EQ(1, Frame->SBSize->Position());
  for (TScrollBar* Bar : {Frame->SBRed, Frame->SBGreen, Frame->SBBlue}) {
    EXPECT_EQ(-255, Bar->Min());
    EXPECT_EQ(255, Bar->Max());
    EXPECT_FALSE(Bar->Enabled());
  }
}

class TFramePageCase : public ClusteringFramePagesTest {
protected:
  TFrameTool* AddFrame(int32_t Style)
  {
    auto* T = new TFrameTool(Chart.get());
    T->SetParentChart(Chart.get());
    T->SetStyle(Style);
    return T;
  }
  // A picture file W x H in one colour, in Dir.
  static QString PictureFile(const QTemporaryDir& Dir, int W, int H, Qt::GlobalColor Color)
  {
    const QString File = Dir.filePath(QStringLiteral("frame.png"));
    QImage Picture(W, H, QImage::Format_RGB32);
    Picture.fill(Color);
    EXPECT_TRUE(Picture.save(File));
    return File;
  }
  // The pen and brush pages of the passe-partout's nested tabs, each tab
  // opened as a user opens it (they are built on the first visit).
  static std::pair<TPenDialog*, TBrushDialog*> PaspartouPages(TFrameToolEditor* Page)
  {
    Page->PageControl1->ClickTab(Page->TabPaspartou->TabIndex());
    Page->PagePaspartou->ClickTab(Page->TabPattern->TabIndex());
    Page->PagePaspartou->ClickTab(Page->TabBorder->TabIndex());
    const auto Only = [](TTabSheet* Sheet) { return Sheet->ControlCount() == 1 ? Sheet->Controls(0) : nullptr; };
    return {dynamic_cast<TPenDialog*>(Only(Page->TabBorder)), dynamic_cast<TBrushDialog*>(Only(Page->TabPattern))};
  }
  static int32_t ColorFilters(TFrameTool* T)
  {
    int32_t N = 0;
    TFilterItems* L = T->Frame()->FiltersIfAny();
    for (int32_t I = 0; L && I < L->Count(); ++I)
      N += dynamic_cast<TColorFilter*>(L->Get(I)) ? 1 : 0;
    return N;
  }
};

TEST_F(TFramePageCase, StyleSwitchesBrowsing)
{
  TFrameTool* T = AddFrame(2);
  auto* Page = Open<TFrameToolEditor>(T);
  EXPECT_EQ(2, Page->CBStyle->ItemIndex());
  EXPECT_FALSE(Page->BBrowse->Enabled());
  ChooseItem(Page->CBStyle, 0);
  EXPECT_TRUE(Page->BBrowse->Enabled());
  EXPECT_EQ(0, T->Style());
  ChooseItem(Page->CBStyle, 7);
  EXPECT_FALSE(Page->BBrowse->Enabled());
  EXPECT_EQ(7, T->Style());
}

TEST_F(TFramePageCase, BrowsingLoadsTheFramePicture)
{
  QTemporaryDir Dir;
  const QString File = PictureFile(Dir, 24, 16, Qt::darkGreen);
  TFileAnswer Answer;
  TFrameTool* T = AddFrame(3);
  auto* Page = Open<TFrameToolEditor>(T);
  ChooseItem(Page->CBStyle, 0);
  // Cancelled: nothing changes.
  Page->BBrowse->Click();
  EXPECT_EQ(1, Answer.Calls);
  EXPECT_EQ(0, T->Style());
  Answer.FileName = File;
  Page->BBrowse->Click();
  EXPECT_EQ(0, T->Style());
  ASSERT_NE(nullptr, T->Frame()->Graphic());
  EXPECT_EQ(24, T->Frame()->Graphic()->Width());
}

// Shown for another frame while the file dialog waits, the page reads the
// chosen picture into neither frame: not into the one asked about, which
// it no longer edits, nor into the one it now edits, which nobody browsed
// for.
TEST_F(TFramePageCase, BrowsingEndsWithThePageOnAnotherFrame)
{
  TFrameTool* Asked = AddFrame(0);
  TFrameTool* Other = AddFrame(2);
  const auto Width = [](TFrameTool* T) { return T->Frame()->Graphic() ? T->Frame()->Graphic()->Width() : -1; };
  const int32_t AskedWidth = Width(Asked);
  const int32_t OtherWidth = Width(Other);
  auto* Page = Open<TFrameToolEditor>(Asked);
  ASSERT_TRUE(Page->BBrowse->Enabled());
  EXPECT_EQ(1, DialogsShownWhile([Page] { Page->BBrowse->Click(); }, [Page, Other] { ShowPageAgainFor(Page, Other); }));
  EXPECT_EQ(Other, Page->Tool);
  EXPECT_EQ(AskedWidth, Width(Asked));
  EXPECT_EQ(OtherWidth, Width(Other));
  EXPECT_EQ(2, Other->Style());
}

TEST_F(TFramePageCase, BarsTakeTheirRanges)
{
  auto* Page = Open<TFrameToolEditor>(AddFrame(1));
  ExpectControlRanges({
      {"size", Page->SBSize, 1, 300, 1},
      {"passe-partout", Page->SBPasSize, 0, 100, 1},
      {"red", Page->SBRed, -255, 255, 1},
      {"green", Page->SBGreen, -255, 255, 1},
      {"blue", Page->SBBlue, -255, 255, 1},
  });
}

TEST_F(TFramePageCase, SizeBarsWriteAndShowTheStoredValues)
{
  TFrameTool* T = AddFrame(1);
  T->SetSize(20);
  T->SetPaspartou(8);
  auto* Page = Open<TFrameToolEditor>(T);
  EXPECT_EQ(QStringLiteral("20"), Page->LSize->Caption());
  EXPECT_EQ(QStringLiteral("8"), Page->LPasSize->Caption());
  Page->SBSize->SetPosition(45);
  EXPECT_EQ(45, T->Size());
  EXPECT_EQ(QStringLiteral("45"), Page->LSize->Caption());
  Page->SBPasSize->SetPosition(0);
  EXPECT_EQ(0, T->Paspartou());
  EXPECT_EQ(QStringLiteral("0"), Page->LPasSize->Caption());
  ToggleCheck(Page->CBResize);
  EXPECT_EQ(Page->CBResize->Checked(), T->ResizeChart());
}

// The passe-partout's border and pattern pages are built into their own
// nested tab when first shown there, once, on the tool's pen and brush.
TEST_F(TFramePageCase, PaspartouTabsBuildTheirEditorsOnce)
{
  TFrameTool* T = AddFrame(1);
  auto* Page = Open<TFrameToolEditor>(T);
  EXPECT_EQ(0, Page->TabBorder->ControlCount());
  for (int Round = 0; Round < 2; ++Round) {
    SCOPED_TRACE(Round);
    const auto [Pen, Brush] = PaspartouPages(Page);
    Page->PageControl1->ClickTab(Page->TabFormat->TabIndex());
    ASSERT_NE(nullptr, Pen);
    ASSERT_NE(nullptr, Brush);
    EXPECT_EQ(static_cast<TPen*>(T->Pen()), Pen->ThePen);
    EXPECT_EQ(T->Brush(), Brush->TheBrush);
  }
}

TEST_F(TFramePageCase, ChangeColorMakesOneFilterAndReusesIt)
{
  TFrameTool* T = AddFrame(1);
  auto* Page = Open<TFrameToolEditor>(T);
  EXPECT_FALSE(Page->CBChangeColor->Checked());
  EXPECT_FALSE(Page->SBRed->Enabled());
  ToggleCheck(Page->CBChangeColor);
  EXPECT_EQ(1, ColorFilters(T));
  EXPECT_TRUE(Page->SBRed->Enabled());
  Page->SBRed->SetPosition(-255);
  EXPECT_EQ(QStringLiteral("-255"), Page->LRed->Caption());
  EXPECT_EQ(-255, Page->ColorFilter()->Red());
  Page->SBBlue->SetPosition(30);
  EXPECT_EQ(30, Page->ColorFilter()->Blue());
  // Unticked: kept with its amounts, only disabled.
  ToggleCheck(Page->CBChangeColor);
  EXPECT_EQ(1, ColorFilters(T));
  EXPECT_FALSE(Page->ColorFilter()->Enabled());
  EXPECT_FALSE(Page->SBRed->Enabled());
  EXPECT_EQ(-255, Page->ColorFilter()->Red());
  ToggleCheck(Page->CBChangeColor);
  EXPECT_EQ(1, ColorFilters(T));
  EXPECT_TRUE(Page->ColorFilter()->Enabled());
  EXPECT_EQ(-255, Page->SBRed->Position());
}

// The colour filter is part of the frame picture: a chart file keeps it
// off with its amounts, and the page shown on the frame read back turns it
// on with them.
TEST_F(TFramePageCase, AColourFilterTurnedOffComesBackFromAChartFileWithItsAmounts)
{
  TFrameTool* T = AddFrame(0);
  auto* Page = Open<TFrameToolEditor>(T);
  ToggleCheck(Page->CBChangeColor);
  Page->SBRed->SetPosition(-100);
  Page->SBGreen->SetPosition(45);
  ToggleCheck(Page->CBChangeColor);
  delete Page;
  const std::unique_ptr<TEditorChart> Read = Chart->ReadBack();
  ASSERT_EQ(1, Read->Tools().Count());
  auto* Back = dynamic_cast<TFrameTool*>(Read->Tools().Items(0));
  ASSERT_NE(nullptr, Back);
  ASSERT_EQ(1, ColorFilters(Back));
  auto* Shown = new TFrameToolEditor(Host->Form());
  EmbedEditorPage(*Host, Shown, Back);
  EXPECT_FALSE(Shown->CBChangeColor->Checked());
  EXPECT_EQ(0, Shown->SBRed->Position());
  ToggleCheck(Shown->CBChangeColor);
  EXPECT_EQ(1, ColorFilters(Back));
  EXPECT_EQ(-100, Shown->SBRed->Position());
  EXPECT_EQ(45, Shown->SBGreen->Position());
  EXPECT_EQ(QStringLiteral("-100"), Shown->LRed->Caption());
  delete Shown;
}

// A frame whose colour filter is off shows no amounts (the bars at 0 and
// off); ticking "Change color" turns that filter on, and the bars then show
// the amounts it applies.
TEST_F(TFramePageCase, TickingShowsTheAmountsOfAColourFilterThatWasOff)
{
  TFrameTool* T = AddFrame(1);
  auto* F = dynamic_cast<TColorFilter*>(T->Frame()->Filters()->Add(ClassInfoFor<TColorFilter>()));
  ASSERT_NE(nullptr, F);
  F->SetRed(50);
  F->SetGreen(-20);
  F->SetBlue(7);
  F->SetEnabled(false);
  auto* Page = Open<TFrameToolEditor>(T);
  EXPECT_FALSE(Page->CBChangeColor->Checked());
  EXPECT_EQ(0, Page->SBRed->Position());
  EXPECT_EQ(QStringLiteral("0"), Page->LRed->Caption());
  ToggleCheck(Page->CBChangeColor);
  EXPECT_TRUE(F->Enabled());
  EXPECT_EQ(1, ColorFilters(T));
  const std::tuple<TScrollBar*, TLabel*, int32_t> Bars[] = {
      {Page->SBRed, Page->LRed, 50}, {Page->SBGreen, Page->LGreen, -20}, {Page->SBBlue, Page->LBlue, 7}};
  for (const auto& [Bar, Label, Amount] : Bars) {
    EXPECT_TRUE(Bar->Enabled());
    EXPECT_EQ(Amount, Bar->Position());
    EXPECT_EQ(QString::number(Amount), Label->Caption());
  }
  // Showing them wrote nothing back.
  EXPECT_EQ(50, F->Red());
  EXPECT_EQ(-20, F->Green());
  EXPECT_EQ(7, F->Blue());
}

TEST_F(TFramePageCase, FiltersTabChangesShowOnTheColorTab)
{
  TFrameTool* T = AddFrame(1);
  auto* F = dynamic_cast<TColorFilter*>(T->Frame()->Filters()->Add(ClassInfoFor<TColorFilter>()));
  ASSERT_NE(nullptr, F);
  F->SetGreen(12);
  auto* Page = Open<TFrameToolEditor>(T);
  EXPECT_TRUE(Page->CBChangeColor->Checked());
  EXPECT_EQ(QStringLiteral("12"), Page->LGreen->Caption());
  Page->PageControl1->ClickTab(3);
  ASSERT_NE(nullptr, Page->IFilters);
  TFiltersEditor* Filters = Page->IFilters;
  Page->PageControl1->ClickTab(0);
  Page->PageControl1->ClickTab(3);
  EXPECT_EQ(Filters, Page->IFilters);
  // The filters editor turning the colour filter off.
  F->SetEnabled(false);
  Page->IFilters->Changed(Page->IFilters);
  EXPECT_FALSE(Page->CBChangeColor->Checked());
  for (TScrollBar* B : {Page->SBRed, Page->SBGreen, Page->SBBlue}) {
    EXPECT_FALSE(B->Enabled());
    EXPECT_EQ(0, B->Position());
  }
}

// The other way round: what the "Color" tab does to the colour filter
// shows on the "Filters" tab once built, its box and its amounts.
TEST_F(TFramePageCase, ColorTabChangesShowOnTheFiltersTab)
{
  TFrameTool* T = AddFrame(1);
  auto* Page = Open<TFrameToolEditor>(T);
  Page->PageControl1->ClickTab(Page->TabFilters->TabIndex());
  ASSERT_NE(nullptr, Page->IFilters);
  TFiltersEditor* Filters = Page->IFilters;
  EXPECT_EQ(0, Filters->Filters->Count());
  const auto Amounts = [Filters] {
    QList<int32_t> Found;
    for (TControl* C : Filters->Creator->Controls())
      if (auto* Bar = dynamic_cast<TScrollBar*>(C))
        Found << Bar->Position();
    return Found;
  };
  struct TStep {
    const char* Name;
    std::function<void()> OnTheColorTab;
    bool Ticked;
    QList<int32_t> Shown; // red, green, blue
  };
  const TStep Steps[] = {
      {"ticked", [&] { ToggleCheck(Page->CBChangeColor); }, true, {0, 0, 0}},
      {"amounts moved",
       [&] {
         Page->SBRed->SetPosition(-100);
         Page->SBBlue->SetPosition(40);
       },
       true,
       {-100, 0, 40}},
      {"unticked", [&] { ToggleCheck(Page->CBChangeColor); }, false, {-100, 0, 40}},
      {"ticked again", [&] { ToggleCheck(Page->CBChangeColor); }, true, {-100, 0, 40}},
  };
  for (const TStep& S : Steps) {
    SCOPED_TRACE(S.Name);
    Page->PageControl1->ClickTab(Page->TabColor->TabIndex());
    S.OnTheColorTab();
    Page->PageControl1->ClickTab(Page->TabFilters->TabIndex());
    ASSERT_EQ(Filters, Page->IFilters);
    ASSERT_EQ(1, Filters->Filters->Count());
    EXPECT_EQ(S.Ticked, Filters->Filters->Checked(0));
    EXPECT_EQ(S.Shown, Amounts());
  }
}

// A frame tool freed while its page lives is forgotten with the pages
// built on its pen, brush and picture; the colour tab is off, and every
// control then writes nothing.
TEST_F(TFramePageCase, AToolFreedWhileThePageLivesIsForgotten)
{
  TFrameTool* T = AddFrame(0);
  auto* Page = Open<TFrameToolEditor>(T);
  ToggleCheck(Page->CBChangeColor);
  ASSERT_TRUE(Page->SBRed->Enabled());
  Page->PageControl1->ClickTab(Page->TabFilters->TabIndex());
  ASSERT_NE(nullptr, Page->IFilters);
  Page->PageControl1->ClickTab(Page->TabPaspartou->TabIndex());
  Page->PagePaspartou->ClickTab(Page->TabPattern->TabIndex());
  Page->PagePaspartou->ClickTab(Page->TabBorder->TabIndex());
  delete T;
  EXPECT_EQ(nullptr, Page->Tool);
  EXPECT_EQ(0, Page->Tag());
  EXPECT_EQ(nullptr, Page->IFilters);
  for (TTabSheet* S : {Page->TabFilters, Page->TabBorder, Page->TabPattern})
    EXPECT_EQ(0, S->ControlCount()) << S->Caption().toStdString();
  EXPECT_FALSE(Page->CBChangeColor->Checked());
  EXPECT_FALSE(Page->SBRed->Enabled());
  const QByteArray Without = Chart->Stream();
  Page->SBSize->SetPosition(30);
  Page->SBPasSize->SetPosition(30);
  ChooseItem(Page->CBStyle, 2);
  ToggleCheck(Page->CBResize);
  ToggleCheck(Page->CBChangeColor);
  Page->SBRed->SetPosition(20);
  Page->BBrowse->Click();
  Page->ChangedFilters(nullptr);
  for (TTabSheet* S : {Page->TabFilters, Page->TabPaspartou}) {
    Page->PageControl1->ClickTab(S->TabIndex());
    EXPECT_EQ(nullptr, Page->IFilters);
  }
  EXPECT_EQ(0, Page->TabBorder->ControlCount());
  EXPECT_EQ(Without, Chart->Stream());
}

// The filters tab previews the frame picture the tool has now: a style
// change and a browsed file each replace the picture's image.
TEST_F(TFramePageCase, FiltersTabFollowsAReplacedFramePicture)
{
  QTemporaryDir Dir;
  const QString File = PictureFile(Dir, 30, 20, Qt::darkRed);
  TFrameTool* T = AddFrame(1);
  auto* Page = Open<TFrameToolEditor>(T);
  Page->PageControl1->ClickTab(Page->TabFilters->TabIndex());
  ASSERT_NE(nullptr, Page->IFilters);
  ASSERT_EQ(T->Frame()->Graphic(), Page->IFilters->Picture);
  Page->PageControl1->ClickTab(Page->TabFormat->TabIndex());
  ChooseItem(Page->CBStyle, 3);
  EXPECT_EQ(T->Frame()->Graphic(), Page->IFilters->Picture);
  ChooseItem(Page->CBStyle, 0);
  TFileAnswer Answer(File);
  Page->BBrowse->Click();
  ASSERT_NE(nullptr, T->Frame()->Graphic());
  EXPECT_EQ(30, T->Frame()->Graphic()->Width());
  EXPECT_EQ(T->Frame()->Graphic(), Page->IFilters->Picture);
}

} // namespace

// Shown again for another frame, the page's sheets edit that frame: the
// passe-partout's border and pattern pages and the filters tab built for
// the frame shown before are built anew on this one's pen, brush and
// picture (the sheet on show at once, the others when next opened), and
// nothing reaches the earlier frame once it is freed.
TEST_F(TFramePageCase, ShownForAnotherFrameItsSheetsEditThatFrame)
{
  TFrameTool* First = AddFrame(1);
  TFrameTool* Second = AddFrame(2);
  auto* Page = Open<TFrameToolEditor>(First);
  PaspartouPages(Page);
  Page->PageControl1->ClickTab(Page->TabFilters->TabIndex());
  ASSERT_NE(nullptr, Page->IFilters);
  ShowPageAgainFor(Page, Second);
  ASSERT_EQ(Second, Page->Tool);
  ASSERT_NE(nullptr, Page->IFilters) << "the filters tab on show";
  EXPECT_EQ(Second->Frame()->Graphic(), Page->IFilters->Picture);
  EXPECT_EQ(Second->Frame()->Filters(), Page->IFilters->FilterItems);
  delete First;
  const auto [Pen, Brush] = PaspartouPages(Page);
  ASSERT_NE(nullptr, Pen);
  ASSERT_NE(nullptr, Brush);
  EXPECT_EQ(static_cast<TPen*>(Second->Pen()), Pen->ThePen);
  EXPECT_EQ(Second->Brush(), Brush->TheBrush);
  // Shown again for the frame it edits, it keeps what it built.
  ShowPageAgainFor(Page, Second);
  EXPECT_EQ(Pen, PaspartouPages(Page).first);
}

// Shown with no frame after a custom frame with its colour filter on, the
// page offers what it offers opened with none: "&Browse..." and the colour
// bars disabled, "Change color" unticked. Shown for that frame again, its
// sheets edit it as before.
TEST_F(TFramePageCase, ShownWithNoFrameAfterOneItOffersItsDesign)
{
  TFrameTool* T = AddFrame(0);
  auto* Page = Open<TFrameToolEditor>(T);
  Page->PageControl1->ClickTab(Page->TabColor->TabIndex());
  ToggleCheck(Page->CBChangeColor);
  ASSERT_TRUE(Page->SBRed->Enabled());
  ASSERT_TRUE(Page->BBrowse->Enabled());
  Page->PageControl1->ClickTab(Page->TabFilters->TabIndex());
  ASSERT_NE(nullptr, Page->IFilters);

  ShowPageAgainFor(Page, nullptr);
  EXPECT_FALSE(Page->BBrowse->Enabled());
  EXPECT_FALSE(Page->CBChangeColor->Checked());
  for (TScrollBar* Bar : {Page->SBRed, Page->SBGreen, Page->SBBlue})
    EXPECT_FALSE(Bar->Enabled());

  ShowPageAgainFor(Page, T);
  EXPECT_TRUE(Page->BBrowse->Enabled());
  EXPECT_TRUE(Page->CBChangeColor->Checked());
  EXPECT_TRUE(Page->SBRed->Enabled());
  ASSERT_NE(nullptr, Page->IFilters);
  EXPECT_TRUE(Page->IFilters->Showing());
  EXPECT_EQ(Page->IFilters->FilterItems, T->Frame()->Filters());
  const auto [Pen, Brush] = PaspartouPages(Page);
  ASSERT_NE(nullptr, Pen);
  EXPECT_TRUE(Pen->Showing());
  EXPECT_EQ(Pen->ThePen, static_cast<TPen*>(T->Pen()));
  ASSERT_NE(nullptr, Brush);
}

// A frame freed while its page shows the filters tab (or the passe-
// partout's border) leaves that sheet empty; shown again for another
// frame, the page fills the sheet on show at once for that frame.
TEST_F(TFramePageCase, ShownForAFrameAfterTheLastWentItFillsTheSheetOnShow)
{
  struct TRow {
    const char* Name;
    std::function<void(TFrameToolEditor*)> Open;
    std::function<bool(TFrameToolEditor*, TFrameTool*)> Filled;
  };
  const TRow Rows[] = {
      {"filters", [](TFrameToolEditor* P) { P->PageControl1->ClickTab(P->TabFilters->TabIndex()); },
       [](TFrameToolEditor* P, TFrameTool* T) {
         return P->IFilters && P->IFilters->FilterItems == T->Frame()->Filters() && P->TabFilters->ControlCount() == 1;
       }},
      {"border", [](TFrameToolEditor* P) { PaspartouPages(P); },
       [](TFrameToolEditor* P, TFrameTool* T) {
         auto* Pen = P->TabBorder->ControlCount() == 1 ? dynamic_cast<TPenDialog*>(P->TabBorder->Controls(0)) : nullptr;
         return Pen && Pen->ThePen == static_cast<TPen*>(T->Pen());
       }},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    TFrameTool* First = AddFrame(1);
    TFrameTool* Second = AddFrame(2);
    auto* Page = Open<TFrameToolEditor>(First);
    R.Open(Page);
    ASSERT_TRUE(R.Filled(Page, First));
    delete First;
    ShowPageAgainFor(Page, Second);
    EXPECT_TRUE(R.Filled(Page, Second));
    delete Page;
    delete Second;
  }
}
