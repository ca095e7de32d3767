// The arrow tool's geometry: turning about the middle, the hit test of
// filled and outlined arrows, the shaft width, a new tool's points, its
// chart as a designer sees it, every setting through a stream and a copy,
// and what it asks of the canvas when it draws.
#include "ToolsTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/tools/ArrowTool.h"
#include "platform/Filer.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"

#include <QtCore/qscopeguard.h>

#include <gtest/gtest.h>

namespace {

struct TArrowToolChart {
  TArrowToolChart()
  {
    T = new TArrowTool(&C);
    T->SetParentChart(&C);
    T->FromPoint()->SetX(100);
    T->FromPoint()->SetY(100);
    T->ToPoint()->SetX(200);
    T->ToPoint()->SetY(100);
  }
  TImageTChart C;
  TArrowTool* T = nullptr;
};

// Every setting of an arrow away from its default.
void DressArrow(TArrowTool& A)
{
  A.SetActive(false);
  A.SetAngle(12.5);
  A.Brush()->SetColor(clRed);
  A.Brush()->SetBackColor(clLime);
  A.SetDraw2D(true);
  A.SetFilled(false);
  A.FromPoint()->SetX(7);
  A.FromPoint()->SetY(8);
  A.Gradient()->SetVisible(true);
  A.Gradient()->SetEndColor(clNavy);
  A.SetHeight(33);
  A.Pen()->SetColor(clOlive);
  A.Pen()->SetWidth(3);
  A.SetPercent(60);
  A.SetRotateGradient(false);
  A.ToPoint()->SetX(90);
  A.ToPoint()->SetY(91);
  A.SetTransparency(40);
  A.SetWidth(44);
  A.SetZ(5);
}

void ExpectDressed(const TArrowTool& A)
{
  EXPECT_FALSE(A.Active());
  EXPECT_EQ(A.Angle(), 12.5);
  EXPECT_EQ(A.Brush()->Color(), clRed);
  EXPECT_EQ(A.Brush()->BackColor(), clLime);
  EXPECT_TRUE(A.Draw2D());
  EXPECT_FALSE(A.Filled());
  EXPECT_EQ(A.FromPoint()->X(), 7);
  EXPECT_EQ(A.FromPoint()->Y(), 8);
  EXPECT_TRUE(A.Gradient()->Visible());
  EXPECT_EQ(A.Gradient()->EndColor(), clNavy);
  EXPECT_EQ(A.Height(), 33);
  EXPECT_EQ(A.Pen()->Color(), clOlive);
  EXPECT_EQ(A.Pen()->Width(), 3);
  EXPECT_EQ(A.Percent(), 60);
  EXPECT_FALSE(A.RotateGradient());
  EXPECT_EQ(A.ToPoint()->X(), 90);
  EXPECT_EQ(A.ToPoint()->Y(), 91);
  EXPECT_EQ(A.Transparency(), 40);
  EXPECT_EQ(A.Width(), 44);
  EXPECT_EQ(A.Z(), 5);
}

// The GDI canvas noting what the arrow tool asks of it: the 3D arrow, the
// blending rectangle, the 2D outline with the gradient and fill it gets,
// and every small rectangle (the handles) with its depth when it is drawn
// at one, its fill and pen.
class TArrowLogCanvas : public TZuzCanvas3D {
public:
  using TZuzCanvas3D::Arrow;
  using TZuzCanvas3D::Polygon;
  using TZuzCanvas3D::Rectangle;
  void Arrow(bool Filled, const TPoint& From, const TPoint& To, int32_t W, int32_t H, int32_t Z0, int32_t Z1,
             double Percent) override
  {
    Log << QStringLiteral("arrow 3D z %1..%2").arg(Z0).arg(Z1);
    TZuzCanvas3D::Arrow(Filled, From, To, W, H, Z0, Z1, Percent);
  }
  void Polygon(std::span<const TPoint> P) override
  {
    if (Gradient()->Visible())
      Log << QStringLiteral("outline %1, gradient angle %2, fill %3")
                 .arg(P.size())
                 .arg(Gradient()->Angle())
                 .arg(uint32_t(Brush()->Color()), 6, 16, QChar('0'));
    TZuzCanvas3D::Polygon(P);
  }
  std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
  {
    Log << QStringLiteral("blend %1 %2 %3 %4, %5").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom).arg(int(T));
    return TZuzCanvas3D::BeginBlending(R, T);
  }
  void RectangleWithZ(const TRect& R, int32_t Z) override
  {
    Note(R, QStringLiteral(" z %1").arg(Z));
    TZuzCanvas3D::RectangleWithZ(R, Z);
  }
  void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override
  {
    Note(TRect{X0, Y0, X1, Y1}, QString());
    TZuzCanvas3D::Rectangle(X0, Y0, X1, Y1);
  }
  // As a canvas that blends by itself, needing no rectangle.
  void SetAlpha(bool Value) { FSupportsAlpha = Value; }
  QStringList Log;

private:
  // Only the small squares: the chart's own panels are larger.
  void Note(const TRect& R, const QString& Depth)
  {
    if (R.Right - R.Left > 10)
      return;
    Log << QStringLiteral("square %1 %2 %3 %4%5, fill %6, pen clear %7, gradient %8")
               .arg(R.Left)
               .arg(R.Top)
               .arg(R.Right)
               .arg(R.Bottom)
               .arg(Depth)
               .arg(uint32_t(Brush()->Color()), 6, 16, QChar('0'))
               .arg(Pen()->Style() == psClear)
               .arg(Gradient()->Visible());
  }
};

} // namespace

TEST(ArrowTool, AnAngleTurnsTheArrowAboutItsMiddle)
{
  struct Case {
    double Angle;
    TPoint P0, P1;
  };
  const Case Cases[] = {
      {0, {100, 100}, {200, 100}},
      {90, {150, 150}, {150, 50}},
      {180, {200, 100}, {100, 100}},
      {45, {115, 135}, {185, 65}},
  };
  TArrowToolChart K;
  for (const Case& Q : Cases) {
    SCOPED_TRACE(Q.Angle);
    K.T->SetAngle(Q.Angle);
    TPoint P0, P1;
    K.T->CalcPoints(P0, P1);
    EXPECT_EQ(P0.X, Q.P0.X);
    EXPECT_EQ(P0.Y, Q.P0.Y);
    EXPECT_EQ(P1.X, Q.P1.X);
    EXPECT_EQ(P1.Y, Q.P1.Y);
  }
  // The stored points stay.
  EXPECT_EQ(K.T->FromPoint()->X(), 100);
  EXPECT_EQ(K.T->ToPoint()->Y(), 100);
}

TEST(ArrowTool, FilledArrowsAreHitInsideOutlinedOnesOnTheirLines)
{
  TArrowToolChart K;
  K.T->SetWidth(40);
  K.T->SetHeight(40);
  struct Case {
    const char* Name;
    TPoint P;
    bool Filled, Outlined;
  };
  const Case Cases[] = {
      {"middle of the shaft", {130, 100}, true, true},
      {"inside the head, away from its edges", {172, 106}, true, false},
      {"next to a head edge", {182, 108}, true, true},
      {"beside the shaft", {130, 115}, false, false},
      {"beyond the tip", {215, 100}, false, false},
  };
  for (const Case& Q : Cases) {
    SCOPED_TRACE(Q.Name);
    K.T->SetFilled(true);
    EXPECT_EQ(K.T->Clicked(Q.P.X, Q.P.Y), Q.Filled);
    K.T->SetFilled(false);
    EXPECT_EQ(K.T->Clicked(Q.P.X, Q.P.Y), Q.Outlined);
  }
  // A short, wide head (10 long, 40 wide) takes the pixel beside its tip
  // that a long, narrow one would leave out.
  K.T->SetFilled(true);
  K.T->SetHeight(10);
  EXPECT_TRUE(K.T->Clicked(193, 108));
  K.T->SetHeight(40);
  EXPECT_FALSE(K.T->Clicked(193, 108));
  // Turned a quarter: the shaft stands upright.
  K.T->SetAngle(90);
  EXPECT_TRUE(K.T->Clicked(150, 130));
  EXPECT_FALSE(K.T->Clicked(130, 100));
}

TEST(ArrowTool, PercentSetsTheShaftWidthAgainstTheHead)
{
  TArrowToolChart K;
  for (double Percent : {25.0, 100.0}) {
    SCOPED_TRACE(Percent);
    const TPointArray Outline = K.C.InternalCanvas()->TZuzCanvas::GetArrowPoints(
        static_cast<float>(Percent), TPoint{100, 100}, TPoint{200, 100}, 20, 20);
    int32_t Widest = 0, AtHalfWidth = 0;
    for (const TPoint& P : Outline) {
      Widest = std::max(Widest, std::abs(P.Y - 100));
      AtHalfWidth += std::abs(P.Y - 100) == 10;
    }
    EXPECT_EQ(Widest, 10);
    // Only the head's corners reach the half width, unless the shaft
    // is as wide as the head.
    EXPECT_EQ(AtHalfWidth > 2, Percent == 100);
  }
}

TEST(ArrowTool, ANewToolStartsAtTheOriginAndCopiesItsSettings)
{
  TImageTChart C;
  auto* T = new TArrowTool(&C);
  EXPECT_EQ(T->FromPoint()->X(), 0);
  EXPECT_EQ(T->ToPoint()->Y(), 0);
  EXPECT_TRUE(T->Filled());
  EXPECT_EQ(T->Width(), 20);
  EXPECT_EQ(T->Percent(), 25);
  T->SetAngle(30);
  T->ToPoint()->SetX(70);
  T->SetFilled(false);
  TArrowTool Copy(nullptr);
  Copy.Assign(T);
  EXPECT_EQ(Copy.Angle(), 30);
  EXPECT_EQ(Copy.ToPoint()->X(), 70);
  EXPECT_FALSE(Copy.Filled());
}

// A designer reaches the arrow's chart through its published properties
// and may move it to another chart there; a chart file never names the
// chart, since the tool is written inside it.
TEST(ArrowTool, ItsChartIsPublishedButNeverWritten)
{
  TArrowToolChart K;
  const TPropInfo* P = GetPropInfo(K.T, QStringLiteral("ParentChart"));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(GetObjectProp(K.T, P), &K.C);
  EXPECT_FALSE(IsStoredProp(K.T, P));

  TMemoryStream Stream;
  WriteComponentToStream(Stream, &K.C);
  const QByteArray Written(reinterpret_cast<const char*>(Stream.Memory()), static_cast<qsizetype>(Stream.Size()));
  EXPECT_TRUE(Written.contains("TArrowTool"));
  EXPECT_FALSE(Written.contains("ParentChart"));

  TImageTChart Other;
  const auto Home = qScopeGuard([&K] { K.T->SetParentChart(&K.C); });
  SetObjectProp(K.T, P, &Other);
  EXPECT_EQ(K.T->ParentChart(), &Other);
  EXPECT_EQ(K.C.Tools().Count(), 0);
  ASSERT_EQ(Other.Tools().Count(), 1);
  EXPECT_EQ(Other.Tools().Items(0), K.T);
}

TEST(ArrowTool, EverySettingTravelsThroughAStreamAndACopyAndDefaultsAreNotWritten)
{
  TImageTChart Plain;
  (new TArrowTool(&Plain))->SetParentChart(&Plain);
  TMemoryStream Stream;
  WriteComponentToStream(Stream, &Plain);
  const QByteArray Written(reinterpret_cast<const char*>(Stream.Memory()), static_cast<qsizetype>(Stream.Size()));
  const QByteArray Tool = Written.mid(Written.indexOf("TArrowTool"));
  for (const char* Name : {"Active", "Angle", "Draw2D", "Filled", "FromPoint", "Height", "Percent", "RotateGradient",
                           "ToPoint", "Transparency", "Width", "Z"}) {
    EXPECT_FALSE(Tool.contains(Name)) << Name;
  }

  TImageTChart From;
  auto* A = new TArrowTool(&From);
  A->SetParentChart(&From);
  DressArrow(*A);
  A->SetSelected(true);
  TImageTChart To;
  ToolsReadBack(From, To);
  auto* Back = ToolsFirstOf<TArrowTool>(To);
  ASSERT_NE(Back, nullptr);
  {
    SCOPED_TRACE("stream");
    ExpectDressed(*Back);
  }
  EXPECT_FALSE(Back->Selected());

  TArrowTool Copy(nullptr);
  Copy.Assign(A);
  {
    SCOPED_TRACE("copy");
    ExpectDressed(Copy);
  }
  EXPECT_FALSE(Copy.Selected());
}

TEST(ArrowTool, DrawsFlatOrDeepTurnsItsGradientBlendsAndMarksItsEnds)
{
  const struct {
    const char* Name;
    bool View3D, Draw2D, Alpha;
    TColor ChartColor;
    QStringList Want;
    bool RotateGradient = true;
  } Cases[] = {
      {"flat chart",
       false,
       false,
       false,
       clWhite,
       {"blend 106 75 195 129, 30", "outline 7, gradient angle 19, fill 00ff00",
        "square 104 122 111 129, fill 000000, pen clear 1, gradient 0",
        "square 190 72 197 79, fill 000000, pen clear 1, gradient 0"}},
      {"flat chart, alpha canvas",
       false,
       false,
       true,
       clWhite,
       {"blend 0 0 0 0, 30", "outline 7, gradient angle 19, fill 00ff00",
        "square 104 122 111 129, fill 000000, pen clear 1, gradient 0",
        "square 190 72 197 79, fill 000000, pen clear 1, gradient 0"}},
      {"3D chart drawn flat",
       true,
       true,
       false,
       clWhite,
       {"blend 106 75 195 129, 30", "outline 7, gradient angle 19, fill 00ff00",
        "square 104 122 111 129, fill 000000, pen clear 1, gradient 0",
        "square 190 72 197 79, fill 000000, pen clear 1, gradient 0"}},
      {"3D chart, black",
       true,
       false,
       false,
       clBlack,
       {"arrow 3D z 5..15", "square 104 122 111 129 z 0, fill c0c0c0, pen clear 1, gradient 0",
        "square 190 72 197 79 z 0, fill c0c0c0, pen clear 1, gradient 0"}},
      {"flat chart, the gradient kept still",
       false,
       false,
       false,
       clWhite,
       {"blend 106 75 195 129, 30", "outline 7, gradient angle 50, fill 00ff00",
        "square 104 122 111 129, fill 000000, pen clear 1, gradient 0",
        "square 190 72 197 79, fill 000000, pen clear 1, gradient 0"},
       false},
  };
  for (const auto& Q : Cases) {
    SCOPED_TRACE(Q.Name);
    TImageTChart C;
    C.SetView3D(Q.View3D);
    C.SetColor(Q.ChartColor);
    auto Own = std::make_unique<TArrowLogCanvas>();
    TArrowLogCanvas* L = Own.get();
    C.SetInternalCanvas(std::move(Own));
    L->SetAlpha(Q.Alpha);
    auto* A = new TArrowTool(&C);
    A->SetParentChart(&C);
    // From (100, 100) to (200, 100) turned by 30.6 degrees about
    // (150, 100): the tail goes to (107, 125), the tip to (193, 75); the
    // outline spans x 105.7..193 and y 75..127.2, so its bounds are
    // (106, 75, 194, 128) and the blending one pixel more; the gradient
    // turns from 50 to 50 - 31; the handles are the 7 x 7 squares about
    // both ends, at depth 0 in 3D, and flat like the arrow itself when it
    // is drawn flat (at depth 0 of a turned chart they would miss its
    // ends); the head's fill is the brush's back colour.
    A->FromPoint()->SetX(100);
    A->FromPoint()->SetY(100);
    A->ToPoint()->SetX(200);
    A->ToPoint()->SetY(100);
    A->SetAngle(30.6);
    A->SetDraw2D(Q.Draw2D);
    A->SetZ(10);
    A->SetTransparency(30);
    A->Brush()->SetColor(clRed);
    A->Brush()->SetBackColor(clLime);
    A->Gradient()->SetVisible(true);
    A->Gradient()->SetAngle(50);
    A->SetRotateGradient(Q.RotateGradient);
    A->SetSelected(true);
    L->Log.clear();
    C.Draw();
    // A deep arrow blends over its projected outline and draws its faces
    // itself; only its depth is looked at.
    const bool Deep = Q.View3D && !Q.Draw2D;
    QStringList Seen = L->Log;
    Seen.removeIf([Deep](const QString& Line) {
      return Deep && (Line.startsWith(QStringLiteral("blend")) || Line.startsWith(QStringLiteral("outline")));
    });
    EXPECT_EQ(Seen, Q.Want);
    // The gradient's own angle stays.
    EXPECT_EQ(A->Gradient()->Angle(), 50);
  }
}
