// The page number tool: its texts on paged and unpaged charts, a custom
// format (and one that does not fit), the box growing for its buttons,
// and the buttons under the mouse: page changes, cursors and clicks.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/tools/PageNumTool.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

class PageNumOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    Tool = new TPageNumTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    Tool->OnClick = [this](TAnnotationTool*, TMouseButton, TShiftState, int32_t, int32_t) { ++Clicks; };
    F.Paint();
  }
  void Paged(int32_t PointsPerPage)
  {
    F.Chart->Pages()->SetPointsPerPage(PointsPerPage);
    F.Paint();
  }
  // The centre of the previous (next) button.
  QPoint ButtonCentre(bool Next)
  {
    TPoint Previous[3], NextPts[3];
    Tool->ButtonPoints(Previous, NextPts);
    const TPoint* P = Next ? NextPts : Previous;
    return QPoint((P[0].X + P[1].X + P[2].X) / 3, (P[0].Y + P[1].Y + P[2].Y) / 3);
  }
  void Click(QPoint P)
  {
    F.Press(P);
    F.Release(P);
    F.Paint();
  }
  TToolFormChart F;
  TPageNumTool* Tool = nullptr;
  int Clicks = 0;
};

} // namespace

TEST_F(PageNumOnChart, TextsOfPagedAndUnpagedCharts)
{
  EXPECT_EQ(Tool->Shape()->Text(), QStringLiteral("Page 1 of 1"));
  Paged(3);
  EXPECT_EQ(Tool->Shape()->Text(), QStringLiteral("Page 1 of 4"));
  F.Chart->Pages()->SetCurrent(3);
  F.Paint();
  EXPECT_EQ(Tool->Shape()->Text(), QStringLiteral("Page 3 of 4"));

  EXPECT_FALSE(Tool->IsFormatStored());
  Tool->SetFormat(QStringLiteral("%d/%d"));
  Paged(2);
  F.Chart->Pages()->SetCurrent(2);
  F.Paint();
  EXPECT_EQ(Tool->Shape()->Text(), QStringLiteral("2/6"));
  EXPECT_TRUE(Tool->IsFormatStored());

  // A format that does not take two numbers falls back to the standard
  // text instead of stopping the drawing.
  Tool->SetFormat(QStringLiteral("%s of %s"));
  F.Paint();
  EXPECT_EQ(Tool->Shape()->Text(), QStringLiteral("Page 2 of 6"));
}

TEST_F(PageNumOnChart, TheButtonsWidenTheBoxOnTheSideAwayFromItsCorner)
{
  struct Case {
    TAnnotationPosition Position;
    bool GrowsLeft;
  };
  const Case Cases[] = {{ppLeftTop, false}, {ppLeftBottom, false}, {ppRightTop, true}, {ppRightBottom, true}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(static_cast<int>(K.Position));
    Tool->SetPosition(K.Position);
    Tool->SetShowButtons(false);
    F.Paint();
    const TRect Plain = Tool->GetBounds();
    Tool->SetShowButtons(true);
    F.Paint();
    const TRect Wide = Tool->GetBounds();
    EXPECT_EQ(Wide.Width() - Plain.Width(), 32);
    if (K.GrowsLeft) {
      EXPECT_EQ(Wide.Right, Plain.Right);
    } else {
      EXPECT_EQ(Wide.Left, Plain.Left);
    }
  }
}

TEST_F(PageNumOnChart, TheButtonsTurnThePages)
{
  Paged(3);
  Click(ButtonCentre(true));
  EXPECT_EQ(F.Chart->Pages()->Current(), 2);
  Click(ButtonCentre(true));
  Click(ButtonCentre(true));
  Click(ButtonCentre(true));
  EXPECT_EQ(F.Chart->Pages()->Current(), 4);
  Click(ButtonCentre(false));
  EXPECT_EQ(F.Chart->Pages()->Current(), 3);
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(F.Zooms, 0);

  // Over a usable button the pointer becomes a hand; over one that cannot
  // move it stays as it is.
  F.Chart->SetCursor(crDefault);
  F.Move(ButtonCentre(false), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
  F.Chart->Pages()->SetCurrent(1);
  F.Paint();
  F.Chart->SetCursor(crDefault);
  F.Move(ButtonCentre(false), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crDefault);
  // The text between the buttons reaches OnClick.
  const TRect B = Tool->GetBounds();
  Click(QPoint((B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2));
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(F.Chart->Pages()->Current(), 1);
}

TEST_F(PageNumOnChart, WithoutButtonsClicksReachOnClick)
{
  Paged(3);
  Tool->SetShowButtons(false);
  F.Paint();
  const TRect B = Tool->GetBounds();
  Click(QPoint(B.Left + 3, (B.Top + B.Bottom) / 2));
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(F.Chart->Pages()->Current(), 1);
}

TEST(PageNumTool, AssignCopiesTheButtonsAndFormat)
{
  TPageNumTool A(nullptr), B(nullptr);
  A.SetFormat(QStringLiteral("%d / %d"));
  A.SetButtonWidth(20);
  A.SetShowButtons(false);
  A.EnabledButton()->SetStartColor(clRed);
  B.Assign(&A);
  EXPECT_EQ(B.Format(), QStringLiteral("%d / %d"));
  EXPECT_EQ(B.ButtonWidth(), 20);
  EXPECT_FALSE(B.ShowButtons());
  EXPECT_EQ(B.EnabledButton()->StartColor(), clRed);
  EXPECT_EQ(B.DisabledButton()->StartColor(), clWhite);
}

// The buttons' gradients start visible, black (white) to silver: a user's
// change back to the gradient's general look (hidden, white, yellow) comes
// back from a chart file, and a new tool writes none of them.
TEST(PageNumTool, TheButtonGradientsTheUserChangedComeBack)
{
  TImageTChart Plain;
  (new TPageNumTool(&Plain))->SetParentChart(&Plain);
  TMemoryStream Stream;
  WriteComponentToStream(Stream, &Plain);
  const QByteArray Written(reinterpret_cast<const char*>(Stream.Memory()), static_cast<qsizetype>(Stream.Size()));
  EXPECT_FALSE(Written.contains("EnabledButton")) << "a new tool's gradients are its defaults";
  EXPECT_FALSE(Written.contains("DisabledButton"));

  TImageTChart C;
  auto* P = new TPageNumTool(&C);
  P->SetParentChart(&C);
  P->EnabledButton()->SetVisible(false);
  P->EnabledButton()->SetStartColor(clWhite);
  P->EnabledButton()->SetEndColor(clYellow);
  P->DisabledButton()->SetVisible(false);
  P->DisabledButton()->SetEndColor(clYellow);
  TImageTChart Back;
  ToolsReadBack(C, Back);
  auto* Q = ToolsFirstOf<TPageNumTool>(Back);
  ASSERT_NE(Q, nullptr);
  EXPECT_FALSE(Q->EnabledButton()->Visible());
  EXPECT_EQ(Q->EnabledButton()->StartColor(), clWhite);
  EXPECT_EQ(Q->EnabledButton()->EndColor(), clYellow);
  EXPECT_FALSE(Q->DisabledButton()->Visible());
  EXPECT_EQ(Q->DisabledButton()->StartColor(), clWhite);
  EXPECT_EQ(Q->DisabledButton()->EndColor(), clYellow);

  // A new tool's own look, through the same file.
  TImageTChart Fresh;
  ToolsReadBack(Plain, Fresh);
  auto* N = ToolsFirstOf<TPageNumTool>(Fresh);
  ASSERT_NE(N, nullptr);
  EXPECT_TRUE(N->EnabledButton()->Visible());
  EXPECT_EQ(N->EnabledButton()->StartColor(), clBlack);
  EXPECT_EQ(N->EnabledButton()->EndColor(), static_cast<TColor>(0xC0C0C0));
  EXPECT_EQ(N->DisabledButton()->StartColor(), clWhite);
  EXPECT_EQ(N->DisabledButton()->EndColor(), static_cast<TColor>(0xC0C0C0));
}
