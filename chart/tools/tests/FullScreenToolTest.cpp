// The clip series tool (only its own series is cut at its axes) and the
// full-screen tool: the chart moves into a borderless top-level window
// over the desktop and comes back with its bounds and alignment on the
// release key, when that window is closed, when the tool is switched off
// or freed, and not while designing.
#include "ToolsTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/FullScreenTool.h"
#include "platform/ExtCtrls.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class FullScreenOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    F.Chart->SetAlign(alClient);
    Before = F.Chart->BoundsRect();
    Tool = new TFullScreenTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    Tool->OnReset = [this](TObject*) { ++Resets; };
  }
  void ExpectBack() const
  {
    EXPECT_EQ(F.Chart->Parent(), F.Form.get());
    EXPECT_EQ(F.Chart->BoundsRect(), Before);
    EXPECT_EQ(F.Chart->Align(), alClient);
    EXPECT_EQ(Tool->FullScreenForm(), nullptr);
  }
  TToolFormChart F;
  TFullScreenTool* Tool = nullptr;
  TRect Before;
  int Resets = 0;
};

} // namespace

TEST_F(FullScreenOnChart, TheChartFillsTheDesktopAndComesBackOnTheReleaseKey)
{
  EXPECT_FALSE(Tool->Active());
  Tool->SetActive(true);
  TCustomForm* Full = Tool->FullScreenForm();
  ASSERT_NE(Full, nullptr);
  EXPECT_EQ(F.Chart->Parent(), Full);
  EXPECT_EQ(Full->BorderStyle(), bsNone);
  EXPECT_TRUE(Full->Handle()->isWindow());
  EXPECT_TRUE(Full->Handle()->isVisible());
  EXPECT_EQ(Full->Owner(), nullptr);
  EXPECT_TRUE(Full->KeyPreview());
  const TRect Desk = Screen->DesktopRect();
  EXPECT_EQ(Full->BoundsRect(), Desk);
  EXPECT_EQ(F.Chart->BoundsRect(), (TRect{0, 0, Desk.Width(), Desk.Height()}));
  EXPECT_EQ(F.Chart->Align(), alNone);

  // Another key does nothing; Escape going up on the window brings the
  // chart back.
  QTest::keyClick(Full->Handle(), Qt::Key_A);
  EXPECT_EQ(Tool->FullScreenForm(), Full);
  QTest::keyRelease(Full->Handle(), Qt::Key_Escape);
  QApplication::processEvents();
  ExpectBack();
  EXPECT_FALSE(Tool->Active());
  EXPECT_EQ(Resets, 1);
}

TEST_F(FullScreenOnChart, ClosingTheWindowOrFreeingTheToolBringsTheChartBack)
{
  Tool->SetActive(true);
  ASSERT_NE(Tool->FullScreenForm(), nullptr);
  Tool->FullScreenForm()->Close();
  QApplication::processEvents();
  ExpectBack();
  EXPECT_EQ(Resets, 1);

  Tool->SetActive(true);
  ASSERT_NE(Tool->FullScreenForm(), nullptr);
  delete Tool;
  Tool = nullptr;
  EXPECT_EQ(F.Chart->Parent(), F.Form.get());
  EXPECT_EQ(F.Chart->BoundsRect(), Before);
  EXPECT_EQ(Resets, 2);
}

TEST_F(FullScreenOnChart, SwitchingOffAndDesigningLeaveTheChartInItsWindow)
{
  Tool->SetActive(true);
  Tool->SetActive(false);
  ExpectBack();
  EXPECT_EQ(Resets, 1);
  Tool->IncludeState(csDesigning);
  Tool->SetActive(true);
  ExpectBack();
}

// The window the chart came from freed while the chart lies on the full
// screen: leaving puts the chart on no parent instead of into the freed
// window (a read of the freed window shows under the memory checkers).
TEST_F(FullScreenOnChart, AFormerParentFreedMeanwhileLeavesTheChartWithoutParent)
{
  auto* Panel = new TPanel(F.Form.get());
  Panel->SetParent(F.Form.get());
  Panel->SetBounds(0, 0, 450, 300);
  F.Chart->SetParent(Panel);
  Tool->SetActive(true);
  ASSERT_NE(Tool->FullScreenForm(), nullptr);
  delete Panel;
  Tool->SetActive(false);
  EXPECT_EQ(F.Chart->Parent(), nullptr);
  EXPECT_EQ(Tool->FullScreenForm(), nullptr);
  EXPECT_EQ(Resets, 1);
}

namespace {

// Which series drew while a clip rectangle was set, and the rectangle.
class TClipCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::ClipRectangle;
  void ClipRectangle(const TRect& R) override
  {
    Clips.push_back(R);
    TRecordingCanvas::ClipRectangle(R);
  }
  void UnClipRectangle() override
  {
    ++UnClips;
    TRecordingCanvas::UnClipRectangle();
  }
  std::vector<TRect> Clips;
  int UnClips = 0;
};

} // namespace

TEST(ClipSeriesTool, OnlyItsOwnSeriesIsCutAtItsAxes)
{
  TImageTChart C;
  auto Canvas = std::make_unique<TClipCanvas>();
  TClipCanvas* Rec = Canvas.get();
  C.SetInternalCanvas(std::move(Canvas));
  C.SetView3D(false);
  C.SetClipPoints(false);
  auto* A = new TPointSeries(&C);
  auto* B = new TPointSeries(&C);
  C.AddSeries({A, B});
  A->AddXY(0, 0);
  A->AddXY(1, 1);
  B->AddXY(0, 5);
  B->AddXY(1, 6);
  B->SetVertAxis(aRightAxis);
  auto* T = new TClipSeriesTool(&C);
  T->SetParentChart(&C);
  C.Draw();
  EXPECT_TRUE(Rec->Clips.empty());

  T->SetSeries(B);
  C.Draw();
  ASSERT_EQ(Rec->Clips.size(), 1u);
  EXPECT_EQ(Rec->Clips[0], (TRect{C.BottomAxis()->IStartPos, C.RightAxis()->IStartPos, C.BottomAxis()->IEndPos,
                                  C.RightAxis()->IEndPos}));
  EXPECT_GE(Rec->UnClips, 1);

  // A chart that may not clip (a metafile being recorded while metafile
  // output is not clipped) draws its series uncut.
  Rec->Clips.clear();
  ZuzClipMetafileOutput = false;
  Rec->SetMetafiling(true);
  const auto PutBack = qScopeGuard([] { ZuzClipMetafileOutput = true; });
  C.Draw();
  EXPECT_TRUE(Rec->Clips.empty());
}
