// The magnify tool: the loupe shows the chart under it enlarged (not the
// box's text), round loupes leave the box's corners alone, the box follows
// the mouse, the wheel's zoom limits, no loupe in a metafile, and a
// see-through or smoothed loupe.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/tools/MagnifyTool.h"
#include "platform/StdCtrls.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct TLoupeChart {
  std::unique_ptr<TImageTChart> Chart = ToolGoldenChart(false, false);
  TMagnifyTool* Loupe;
  explicit TLoupeChart(bool WithLoupe = true)
  {
    Loupe = new TMagnifyTool(Chart.get());
    Loupe->SetLeft(100);
    Loupe->SetTop(60);
    Loupe->SetWidth(80);
    Loupe->SetHeight(80);
    if (WithLoupe)
      Loupe->SetParentChart(Chart.get());
  }
};

} // namespace

TEST(MagnifyTool, TheLoupeEnlargesTheChartUnderItWithoutItsText)
{
  TLoupeChart Plain(false);
  Plain.Chart->Draw();
  TLoupeChart L;
  L.Chart->Draw();
  const QImage Loupe = L.Chart->Image.copy();
  EXPECT_NE(Loupe, Plain.Chart->Image);
  // Outside the box the chart is as it was.
  EXPECT_EQ(Loupe.copy(0, 0, 100, 220), Plain.Chart->Image.copy(0, 0, 100, 220));
  // The box's text is no part of the picture.
  L.Loupe->SetText(QStringLiteral("WWWWWWWW"));
  L.Chart->Draw();
  EXPECT_EQ(L.Chart->Image, Loupe);
}

namespace {

// Pixels that differ between two pictures in the 8 x 8 squares at the
// corners of the box (100, 60)-(180, 140).
int LoupeCornerChanges(const QImage& A, const QImage& B)
{
  int N = 0;
  for (const QPoint& C : {QPoint(101, 61), QPoint(171, 61), QPoint(101, 131), QPoint(171, 131)})
    for (int DX = 0; DX < 8; ++DX)
      for (int DY = 0; DY < 8; ++DY)
        N += A.pixel(C + QPoint(DX, DY)) != B.pixel(C + QPoint(DX, DY));
  return N;
}

} // namespace

TEST(MagnifyTool, ARoundLoupeLeavesTheCornersOfItsBox)
{
  TLoupeChart Plain(false);
  Plain.Chart->Draw();
  TLoupeChart L;
  L.Loupe->Pen()->SetVisible(false);
  L.Loupe->SetCircled(true);
  L.Chart->Draw();
  EXPECT_EQ(LoupeCornerChanges(L.Chart->Image, Plain.Chart->Image), 0);
  EXPECT_NE(L.Chart->Image, Plain.Chart->Image);
  L.Loupe->SetCircled(false);
  L.Chart->Draw();
  EXPECT_GT(LoupeCornerChanges(L.Chart->Image, Plain.Chart->Image), 0);
}

// The border of a round loupe is a whole ellipse in the box: in every
// column of the box it crosses both the upper and the lower half, and in
// every row both the left and the right half; that of a square loupe is
// the box's rectangle.
TEST(MagnifyTool, TheBorderIsAWholeEllipseOrTheBox)
{
  for (const bool Circled : {true, false}) {
    SCOPED_TRACE(Circled);
    TLoupeChart L;
    L.Loupe->Pen()->SetColor(clRed);
    L.Loupe->SetCircled(Circled);
    L.Chart->Draw();
    const QImage& I = L.Chart->Image;
    const auto Red = [&](int X, int Y) { return QColor(I.pixel(X, Y)) == QColor(Qt::red); };
    // The box (100, 60)-(180, 140); its middle at (140, 100).
    int Open = 0;
    for (int X = 103; X <= 176; ++X) {
      bool Up = false, Down = false;
      for (int Y = 58; Y <= 142; ++Y)
        (Y < 100 ? Up : Down) |= Red(X, Y);
      Open += !Up + !Down;
    }
    for (int Y = 63; Y <= 136; ++Y) {
      bool Left = false, Right = false;
      for (int X = 98; X <= 182; ++X)
        (X < 140 ? Left : Right) |= Red(X, Y);
      Open += !Left + !Right;
    }
    EXPECT_EQ(Open, 0);
    // The box's corner carries the rectangle's border only.
    EXPECT_EQ(Red(100, 60), !Circled);
  }
}

TEST(MagnifyTool, TheWheelChangesTheZoomWithinItsLimits)
{
  TLoupeChart L;
  struct Case {
    const char* Name;
    int32_t WheelZoom;
    double From;
    int32_t Delta;
    int32_t X, Y;
    double Want;
  };
  const Case Cases[] = {
      {"up", 5, 50, 120, 140, 100, 55},
      {"down", 5, 50, -120, 140, 100, 45},
      {"up stops at 100", 5, 98, 120, 140, 100, 100},
      {"down stops at 0.001", 5, 3, -120, 140, 100, 0.001},
      {"negative step", -10, 50, 120, 140, 100, 60},
      {"edge of the box", 5, 50, 120, 100, 60, 55},
      {"outside the box", 5, 50, 120, 99, 100, 50},
      {"wheel ignored", 0, 50, 120, 140, 100, 50},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    L.Loupe->SetWheelZoom(K.WheelZoom);
    L.Loupe->SetPercent(K.From);
    L.Loupe->WheelMouseEvent(wmeMove, K.Delta, K.X, K.Y);
    EXPECT_DOUBLE_EQ(L.Loupe->Percent(), K.Want);
  }
}

// A wheel turn the loupe takes gives the chart the keyboard focus; one
// outside the box or with the wheel ignored leaves it where it is.
TEST(MagnifyTool, AWheelTurnOverTheLoupeFocusesTheChart)
{
  struct Case {
    const char* Name;
    int32_t WheelZoom;
    bool Inside;
    bool Focused;
  };
  const Case Cases[] = {
      {"over the box", 5, true, true},
      {"outside the box", 5, false, false},
      {"wheel ignored", 0, true, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TToolFormChart F;
    auto* Other = new TEdit(F.Form.get());
    Other->SetParent(F.Form.get());
    Other->SetBounds(0, 362, 50, 16);
    auto* Loupe = new TMagnifyTool(F.Form.get());
    Loupe->SetParentChart(F.Chart);
    Loupe->SetLeft(100);
    Loupe->SetTop(60);
    Loupe->SetWidth(80);
    Loupe->SetHeight(80);
    Loupe->SetWheelZoom(K.WheelZoom);
    F.Paint();
    Other->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Other->Focused(); }));
    const TRect B = Loupe->GetBounds();
    Loupe->WheelMouseEvent(wmeMove, 120, K.Inside ? B.Left + 5 : B.Right + 5, K.Inside ? B.Top + 5 : B.Bottom + 5);
    QTest::qWait(20);
    EXPECT_EQ(F.Chart->Focused(), K.Focused);
  }
}

TEST(MagnifyTool, TheBoxFollowsTheMouse)
{
  TToolFormChart F;
  auto* Loupe = new TMagnifyTool(F.Form.get());
  Loupe->SetParentChart(F.Chart);
  Loupe->SetWidth(60);
  Loupe->SetHeight(40);
  Loupe->SetFollowMouse(true);
  F.Paint();
  F.Move(QPoint(200, 150), Qt::NoButton);
  TRect B = Loupe->GetBounds();
  EXPECT_EQ(B.Left, 170);
  EXPECT_EQ(B.Top, 130);
  F.Drag(QPoint(200, 150), QPoint(260, 190));
  B = Loupe->GetBounds();
  EXPECT_EQ(B.Left, 230);
  EXPECT_EQ(B.Top, 170);
  EXPECT_EQ(F.Zooms, 0);
}

TEST(MagnifyTool, AMetafileLeavesTheLoupeOut)
{
  TLoupeChart Plain(false);
  Plain.Chart->Draw();
  TLoupeChart L;
  L.Chart->InternalCanvas()->SetMetafiling(true);
  L.Chart->Draw();
  EXPECT_EQ(L.Chart->Image, Plain.Chart->Image);
}

TEST(MagnifyTool, AssignCopiesTheLoupeSettings)
{
  TMagnifyTool A(nullptr), B(nullptr);
  A.SetCircled(true);
  A.SetFollowMouse(true);
  A.SetPercent(75);
  A.SetSmooth(true);
  A.SetWheelZoom(9);
  A.SetAllowDrag(false);
  B.Assign(&A);
  EXPECT_TRUE(B.Circled());
  EXPECT_TRUE(B.FollowMouse());
  EXPECT_DOUBLE_EQ(B.Percent(), 75);
  EXPECT_TRUE(B.Smooth());
  EXPECT_EQ(B.WheelZoom(), 9);
  EXPECT_FALSE(B.AllowDrag());
}

// A loupe with a transparency shows the chart through its picture: at 50 %
// each pixel inside the border lies halfway between the opaque loupe's and
// the plain chart's. A smoothed loupe draws another picture than a plain
// one.
TEST(MagnifyTool, TheLoupeBlendsByItsTransparencyAndSmoothsWhenAsked)
{
  TLoupeChart Plain(false);
  Plain.Chart->Draw();
  TLoupeChart Opaque;
  Opaque.Chart->Draw();
  TLoupeChart Half;
  Half.Loupe->Shape()->SetTransparency(50);
  Half.Chart->Draw();
  int Differing = 0;
  // Inside the box (100, 60)-(180, 140), clear of its border.
  for (int Y = 63; Y < 138; ++Y)
    for (int X = 103; X < 178; ++X) {
      const QRgb O = Opaque.Chart->Image.pixel(X, Y), P = Plain.Chart->Image.pixel(X, Y);
      const QRgb H = Half.Chart->Image.pixel(X, Y);
      if (std::abs(qRed(O) - qRed(P)) > 40)
        ++Differing;
      for (int Shift : {16, 8, 0}) {
        const auto Channel = [Shift](QRgb C) { return int((C >> Shift) & 0xFF); };
        ASSERT_NEAR(Channel(H), (Channel(O) + Channel(P)) / 2.0, 2) << X << "," << Y;
      }
    }
  // The blend is seen where the loupe changes the picture.
  EXPECT_GT(Differing, 20);

  TLoupeChart Smoothed;
  Smoothed.Loupe->SetSmooth(true);
  Smoothed.Chart->Draw();
  EXPECT_NE(Smoothed.Chart->Image.copy(100, 60, 80, 80), Opaque.Chart->Image.copy(100, 60, 80, 80));
}
