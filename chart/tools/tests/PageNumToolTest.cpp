// The page number tool: its texts on paged and unpaged charts, a custom
// format (and one that does not fit), the box growing for its buttons,
// and the buttons under the mouse: page changes, cursors and clicks.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/PointSeries.h"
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
    bool Custom;
    bool GrowsLeft;
  };
  // A box placed by the user grows to the right whatever corner it had.
  const Case Cases[] = {{ppLeftTop, false, false},
                        {ppLeftBottom, false, false},
                        {ppRightTop, false, true},
                        {ppRightBottom, false, true},
                        {ppRightTop, true, false}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(static_cast<int>(K.Position) + (K.Custom ? 10 : 0));
    Tool->SetPosition(K.Position);
    if (K.Custom) {
      Tool->Shape()->SetCustomPosition(true);
      Tool->SetLeft(200);
      Tool->SetTop(50);
    }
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
  // Only the left button turns a page: a right press on a button is a
  // press on the box.
  for (const bool Next : {false, true}) {
    F.Press(ButtonCentre(Next), Qt::RightButton);
    F.Release(ButtonCentre(Next), Qt::RightButton);
    F.Paint();
    EXPECT_EQ(F.Chart->Pages()->Current(), 3);
  }
  EXPECT_EQ(Clicks, 2);
  Clicks = 0;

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

namespace {

// The triangles drawn, each with its outline colour and the start colour
// of the gradient it is filled with.
class TPageButtonLog : public TRecordingCanvas {
public:
  using TRecordingCanvas::Polygon;
  void Polygon(std::span<const TPoint> P) override
  {
    QStringList A;
    for (const TPoint& Q : P)
      A << QStringLiteral("%1 %2").arg(Q.X).arg(Q.Y);
    const TZuzGradient* G = Brush()->GradientIfAny();
    Triangles << QStringLiteral("%1 pen %2 from %3")
                     .arg(A.join(QLatin1Char(',')))
                     .arg(Pen()->Color(), 0, 16)
                     .arg(G && G->Visible() ? QString::number(G->StartColor(), 16) : QStringLiteral("none"));
  }
  QStringList Triangles;
};

} // namespace

// The previous and next triangles stand inside the box's bounds as the
// drawing rules place them, filled from black where the move is possible
// and from white where it is not (both on a chart without pages).
TEST(PageNumTool, TheButtonsAreDrawnInPlaceEnabledOrDisabled)
{
  struct Case {
    int32_t PerPage, Current, Count;
    bool Back, On;
  };
  // Eleven points, four a page: three pages; no paging: page 1 of 1.
  const Case Cases[] = {{4, 1, 3, false, true}, {4, 2, 3, true, true}, {4, 3, 3, true, false}, {0, 1, 1, false, false}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.PerPage * 10 + K.Current);
    TImageTChart C;
    auto Canvas = std::make_unique<TPageButtonLog>();
    TPageButtonLog* Log = Canvas.get();
    C.SetInternalCanvas(std::move(Canvas));
    C.SetView3D(false);
    auto* S = new TPointSeries(&C);
    C.AddSeries(S);
    for (int32_t I = 0; I <= 10; ++I)
      S->AddXY(I, I * 10);
    C.Pages()->SetPointsPerPage(K.PerPage);
    C.Pages()->SetCurrent(K.Current);
    auto* Tool = new TPageNumTool(&C);
    Tool->SetParentChart(&C);
    Tool->ButtonPen()->SetColor(clRed);
    C.Draw();
    const TRect B = Tool->Shape()->ShapeBounds;
    const int32_t W = 12, Mid = (B.Top + B.Bottom) / 2;
    const auto From = [](bool Usable) { return Usable ? QStringLiteral("0") : QStringLiteral("ffffff"); };
    const QStringList Want = {
        QStringLiteral("%1 %2,%3 %4,%3 %5 pen ff from %6")
            .arg(B.Left + 3)
            .arg(Mid)
            .arg(B.Left + 3 + W)
            .arg(B.Top + 4)
            .arg(B.Bottom - 4)
            .arg(From(K.Back)),
        QStringLiteral("%1 %2,%3 %4,%3 %5 pen ff from %6")
            .arg(B.Right - 4)
            .arg(Mid)
            .arg(B.Right - 4 - W)
            .arg(B.Top + 4)
            .arg(B.Bottom - 4)
            .arg(From(K.On)),
    };
    EXPECT_EQ(Tool->Shape()->Text(), QStringLiteral("Page %1 of %2").arg(K.Current).arg(K.Count));
    EXPECT_EQ(Log->Triangles.mid(Log->Triangles.size() - 2), Want);
  }
}

// The text keeps clear of the buttons: left-aligned it moves right by the
// button width and 4 pixels, right-aligned left by as much, centred it
// stays in the middle of the box. The box (at the left top) grows 32
// pixels to the right for the buttons, so each text stands 16 pixels
// further right than in the same box without buttons.
TEST(PageNumTool, TheTextKeepsClearOfTheButtons)
{
  const TAlignment Alignments[] = {taLeftJustify, taRightJustify, taCenter};
  for (TAlignment A : Alignments) {
    SCOPED_TRACE(static_cast<int>(A));
    int32_t TextX[2] = {0, 0};
    for (int Buttons = 0; Buttons < 2; ++Buttons) {
      TImageTChart C;
      auto Canvas = std::make_unique<TRecordingCanvas>();
      TRecordingCanvas* Log = Canvas.get();
      C.SetInternalCanvas(std::move(Canvas));
      C.SetView3D(false);
      auto* Tool = new TPageNumTool(&C);
      Tool->SetParentChart(&C);
      Tool->SetTextAlign(A);
      Tool->SetShowButtons(Buttons == 1);
      C.Draw();
      const QStringList Texts = Log->Calls(QStringLiteral("TextOut(")).filter(QStringLiteral("Page 1 of 1"));
      ASSERT_EQ(Texts.size(), 1) << Log->Log.join('\n').toStdString();
      TextX[Buttons] = Texts[0].mid(8).section(QLatin1Char(','), 0, 0).toInt();
    }
    EXPECT_EQ(TextX[1] - TextX[0], 16);
  }
}
