// The marks tip tool: tips on move or on click as system hints or as a
// drawn shape, the shape kept inside the chart, the hide timer, a second
// tip tool that keeps the tip, and the delays that live in the
// application while system hints are on; on a canvas that keeps tool tips,
// a tip for every point at each drawing and none from the mouse.
#include "ToolsTestSupport.h"

#include "chart/canvas/CanvasToolTips.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/MarksTipTool.h"
#include "platform/Application.h"
#include "platform/Cursors.h"
#include "platform/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class MarksTipOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    Tool = new TMarksTipTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    Tool->OnCancelHint = [this](TObject*) { ++Cancels; };
  }
  QPoint Off() const { return F.RectCentre() + QPoint(7, 40); }
  TApplication App;
  TToolFormChart F;
  TMarksTipTool* Tool = nullptr;
  int Cancels = 0;
};

// A canvas of an export that keeps the tool tips it is given ("element:
// text", in order) besides drawing as the GDI canvas does.
class TTipKeepingCanvas : public TTextLogCanvas, public ICanvasToolTips {
public:
  void AddToolTip(const String& Element, const String& Text) override { Tips << Element + QStringLiteral(": ") + Text; }
  QStringList Tips;
};

class MarksTipOnTipKeepingCanvas : public MarksTipOnChart {
protected:
  void SetUp() override
  {
    MarksTipOnChart::SetUp();
    auto C = std::make_unique<TTipKeepingCanvas>();
    Canvas = C.get();
    F.Chart->SetInternalCanvas(std::move(C));
    F.Paint();
  }
  // The tips of one drawing.
  QStringList TipsOfAPaint()
  {
    Canvas->Tips.clear();
    F.Paint();
    return Canvas->Tips;
  }
  TTipKeepingCanvas* Canvas = nullptr;
};

// The pairs a series gives, from point First up to (not including) Last:
// "Series_" + name + "_" + N, N counting from 1 for a line-type series
// (followed by its pointer's pair) and from 0 for any other.
QStringList ExpectedTips(const QString& Name, int32_t First, int32_t Last, bool LineType,
                         const std::function<QString(int32_t)>& TextOf)
{
  QStringList Want;
  for (int32_t I = First; I < Last; ++I) {
    const QString Element = QStringLiteral("Series_%1_%2").arg(Name).arg(LineType ? I + 1 : I);
    Want << Element + QStringLiteral(": ") + TextOf(I);
    if (LineType)
      Want << Element + QStringLiteral("_SeriesPointer: ") + TextOf(I);
  }
  return Want;
}

} // namespace

TEST_F(MarksTipOnChart, SystemHintsShowTheMarkTextOnMoveAndHideOffThePoints)
{
  F.Move(F.PointPixel(3), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("30"));
  F.Move(F.PointPixel(4), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("40"));
  F.Move(Off(), Qt::NoButton);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
  EXPECT_GE(Cancels, 1);
}

TEST_F(MarksTipOnChart, OnClickMovesShowNothingAndAPressShowsTheTip)
{
  Tool->SetMouseAction(mtmClick);
  Tool->OnGetText = [](TMarksTipTool*, String& Text) { Text = QStringLiteral("Depth ") + Text; };
  F.Move(F.PointPixel(5), Qt::NoButton);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
  F.Press(F.PointPixel(5));
  F.Release(F.PointPixel(5));
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("Depth 50"));
}

TEST_F(MarksTipOnChart, TheDrawnTipStaysInsideTheChartAndHidesAfterItsDelay)
{
  TManualClock Clock;
  Tool->SetSystemHints(false);
  Tool->SetHideDelay(300);
  const TRect& B = F.Chart->ChartBounds();
  F.Move(F.PointPixel(2), Qt::NoButton);
  TTextShape* S = Tool->Format();
  ASSERT_TRUE(S->Visible());
  EXPECT_EQ(S->Text(), QStringLiteral("20"));
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
  // Half the system cursor's height below the pointer.
  EXPECT_EQ(S->ShapeBounds.Top, F.PointPixel(2).y() + CursorSize() / 2);
  const TRect Before = S->ShapeBounds;
  F.Move(F.PointPixel(2) + QPoint(1, 0), Qt::NoButton);
  EXPECT_EQ(S->ShapeBounds, Before);

  // Near the right edge the tip ends one pixel inside; near the bottom it
  // sits above the pointer.
  F.Move(F.PointPixel(10), Qt::NoButton);
  EXPECT_EQ(S->ShapeBounds.Right, B.Right - 1);
  F.Chart->BottomAxis()->SetVisible(false);
  F.Chart->SetMarginBottom(0);
  F.Paint();
  F.Move(F.PointPixel(0), Qt::NoButton);
  ASSERT_GT(F.PointPixel(0).y() + CursorSize(), B.Bottom);
  EXPECT_LT(S->ShapeBounds.Bottom, F.PointPixel(0).y());
  EXPECT_EQ(S->ShapeBounds.Left, F.PointPixel(0).x());
  F.Paint();

  Clock.Advance(299);
  EXPECT_TRUE(S->Visible());
  Clock.Advance(1);
  EXPECT_FALSE(S->Visible());
  EXPECT_EQ(Cancels, 1);
}

// The drawn tip sits at the pointer, half the system cursor lower, and moves
// only when it would pass the chart's width (left, to end one pixel inside)
// or its height (up, above the pointer); a tip that ends exactly at an edge
// stays.
TEST_F(MarksTipOnChart, TheDrawnTipMovesOnlyWhenItWouldPassAnEdge)
{
  Tool->SetSystemHints(false);
  Tool->SetHideDelay(0);
  Tool->Font()->SetSizeFloat(20);
  Tool->OnGetText = [](TMarksTipTool*, String& Text) { Text = QStringLiteral("Depth 9.5"); };
  TTextShape* S = Tool->Format();
  const int32_t Half = CursorSize() / 2;
  const QPoint Mid = F.RectCentre();
  Tool->ChartMouseEvent(cmeMove, mbLeft, 0, F.PointPixel(1).x(), F.PointPixel(1).y());
  ASSERT_TRUE(S->Visible());
  const int32_t W = S->ShapeBounds.Width(), H = S->ShapeBounds.Height();
  const int32_t HostW = F.Chart->Width(), HostH = F.Chart->Height();
  ASSERT_LT(Mid.x() + W, HostW);
  ASSERT_LT(Mid.y() + Half + H, HostH);

  struct Row {
    bool RightEdge;
    int32_t Past; // pixels the unmoved tip would end beyond the edge
    bool Moves;
  };
  const Row Rows[] = {
      {true, -1, false}, {true, 0, false}, {true, 1, true}, {false, -1, false}, {false, 0, false}, {false, 1, true},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(testing::Message() << (R.RightEdge ? "right" : "bottom") << " edge, past by " << R.Past);
    Tool->HideHint();
    const int32_t X = R.RightEdge ? HostW - W + R.Past : Mid.x();
    const int32_t Y = R.RightEdge ? Mid.y() : HostH - H - Half + R.Past;
    // A point under the pointer.
    const int32_t Index = F.Points->AddXY(F.Chart->BottomAxis()->CalcPosPoint(X), F.Chart->LeftAxis()->CalcPosPoint(Y));
    F.Paint();
    ASSERT_LE(std::abs(F.Points->CalcXPos(Index) - X), 1);
    ASSERT_LE(std::abs(F.Points->CalcYPos(Index) - Y), 1);
    Tool->ChartMouseEvent(cmeMove, mbLeft, 0, X, Y);
    ASSERT_TRUE(S->Visible());
    EXPECT_EQ(S->ShapeBounds.Width(), W);
    EXPECT_EQ(S->ShapeBounds.Height(), H);
    if (R.RightEdge) {
      EXPECT_EQ(S->ShapeBounds.Left, R.Moves ? HostW - W - 1 : X);
      EXPECT_EQ(S->ShapeBounds.Top, Y + Half);
    } else {
      EXPECT_EQ(S->ShapeBounds.Left, X);
      EXPECT_EQ(S->ShapeBounds.Top, R.Moves ? Y - Half - H : Y + Half);
    }
  }
}

TEST_F(MarksTipOnChart, ASecondTipToolKeepsTheTipOffThePoints)
{
  auto* Other = new TMarksTipTool(F.Form.get());
  Other->SetParentChart(F.Chart);
  Other->SetActive(false);
  F.Move(F.PointPixel(3), Qt::NoButton);
  F.Move(Off(), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("30"));
  EXPECT_EQ(Cancels, 0);
  Tool->SetActive(false);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
}

TEST(MarksTipTool, DelaysAreTheApplicationsWhileSystemHintsAreOn)
{
  TApplication App;
  TMarksTipTool T(nullptr);
  const int32_t OldHide = Application->HintHidePause();
  T.SetHideDelay(4000);
  EXPECT_EQ(Application->HintHidePause(), 4000);
  EXPECT_EQ(T.HideDelay(), 4000);
  Application->SetHintHidePause(OldHide);
  T.SetSystemHints(false);
  EXPECT_EQ(T.HideDelay(), 2500);
  EXPECT_EQ(T.MouseDelay(), 0);
  T.SetHideDelay(100);
  EXPECT_EQ(T.HideDelay(), 100);
  EXPECT_EQ(Application->HintHidePause(), OldHide);
}

TEST_F(MarksTipOnTipKeepingCanvas, EveryPointButTheLastVisibleGetsATipInTheToolsStyle)
{
  F.Points->SetName(QStringLiteral("Soundings"));
  F.Points->Marks()->SetStyle(smsValue);
  Tool->SetStyle(smsXValue);
  QList<TSeriesMarksStyle> StylesSeen;
  Tool->OnGetText = [&](TMarksTipTool*, String& Text) {
    StylesSeen << F.Points->Marks()->Style();
    Text = QStringLiteral("x ") + Text;
  };
  const QStringList Tips = TipsOfAPaint();
  ASSERT_EQ(F.Points->FirstValueIndex(), 0);
  ASSERT_EQ(F.Points->LastValueIndex(), 10);
  // The point series draws lines of points: numbered from 1, each with its
  // pointer; point 10, the last visible, gets none.
  EXPECT_EQ(Tips, ExpectedTips(QStringLiteral("Soundings"), 0, 10, true,
                               [](int32_t I) { return QStringLiteral("x %1").arg(I); }));
  ASSERT_EQ(Tips.size(), 20);
  EXPECT_EQ(Tips.first(), QStringLiteral("Series_Soundings_1: x 0"));
  EXPECT_EQ(Tips.last(), QStringLiteral("Series_Soundings_10_SeriesPointer: x 9"));
  EXPECT_EQ(StylesSeen, QList<TSeriesMarksStyle>(10, smsXValue));
  EXPECT_EQ(F.Points->Marks()->Style(), smsValue);
}

TEST_F(MarksTipOnTipKeepingCanvas, EverySeriesOrTheToolsOwnInTheVisibleRange)
{
  // A bar series is not line-type: its points count from 0, without a
  // pointer. Neither series has a name, so they go by their place.
  auto* Bars = new TBarSeries(F.Form.get());
  F.Chart->AddSeries(Bars);
  for (int I = 0; I <= 3; ++I)
    Bars->AddXY(I, 5 + I);
  QStringList Tips = TipsOfAPaint();
  ASSERT_EQ(F.Points->FirstValueIndex(), 0);
  ASSERT_EQ(F.Points->LastValueIndex(), 10);
  ASSERT_EQ(Bars->FirstValueIndex(), 0);
  ASSERT_EQ(Bars->LastValueIndex(), 3);
  // The default style shows the value of a point without a label.
  QStringList Want =
      ExpectedTips(QStringLiteral("Series1"), 0, 10, true, [](int32_t I) { return QString::number(I * 10); });
  Want << QStringLiteral("Series_Series2_0: 5") << QStringLiteral("Series_Series2_1: 6")
       << QStringLiteral("Series_Series2_2: 7");
  EXPECT_EQ(Tips, Want);

  // The tool's own series only, from its first visible point on.
  Tool->SetSeries(F.Points);
  F.Chart->BottomAxis()->SetMinMax(3, 7);
  Tips = TipsOfAPaint();
  const int32_t First = F.Points->FirstValueIndex(), Last = F.Points->LastValueIndex();
  ASSERT_GT(First, 0);
  ASSERT_LT(Last, 10);
  EXPECT_EQ(Tips, ExpectedTips(QStringLiteral("Series1"), First, Last, true,
                               [](int32_t I) { return QString::number(I * 10); }));
}

TEST_F(MarksTipOnTipKeepingCanvas, TheMouseShowsNoTipAndTheShapeIsNotDrawn)
{
  F.Move(F.PointPixel(3), Qt::NoButton);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
  Tool->SetSystemHints(false);
  F.Move(F.PointPixel(4), Qt::NoButton);
  EXPECT_FALSE(Tool->Format()->Visible());
  EXPECT_EQ(Tool->HideTimer(), nullptr);

  // The GDI canvas: the mouse shows the tip shape and the drawing draws it.
  Tool->OnGetText = [](TMarksTipTool*, String& Text) { Text = QStringLiteral("Tip ") + Text; };
  auto Plain = std::make_unique<TTextLogCanvas>();
  TTextLogCanvas* P = Plain.get();
  F.Chart->SetInternalCanvas(std::move(Plain));
  F.Paint();
  F.Move(F.PointPixel(5), Qt::NoButton);
  ASSERT_TRUE(Tool->Format()->Visible());
  F.Paint();
  EXPECT_TRUE(P->Texts.contains(QStringLiteral("Tip 50")));

  // The shape still showing is not drawn over a canvas that keeps tips.
  auto Keeping = std::make_unique<TTipKeepingCanvas>();
  Canvas = Keeping.get();
  F.Chart->SetInternalCanvas(std::move(Keeping));
  ASSERT_TRUE(Tool->Format()->Visible());
  EXPECT_TRUE(TipsOfAPaint().contains(QStringLiteral("Series_Series1_6: Tip 50")));
  EXPECT_FALSE(Canvas->Texts.isEmpty());
  EXPECT_FALSE(Canvas->Texts.contains(QStringLiteral("Tip 50")));
}

// What hides a drawn tip: a new mouse action, and the mouse leaving the
// chart only while the hide delay is 0; the hide timer exists only once a
// drawn tip was shown.
TEST_F(MarksTipOnChart, ANewMouseActionOrLeavingWithoutDelayHidesTheDrawnTip)
{
  Tool->SetSystemHints(false);
  TTextShape* S = Tool->Format();
  F.Move(F.PointPixel(3), Qt::NoButton);
  ASSERT_TRUE(S->Visible());
  ASSERT_NE(Tool->HideTimer(), nullptr);
  Tool->SetMouseAction(mtmMove);
  EXPECT_FALSE(S->Visible());
  EXPECT_EQ(Cancels, 1);

  struct Case {
    int32_t Delay;
    bool Hides;
  };
  for (const Case& K : {Case{300, false}, Case{0, true}}) {
    SCOPED_TRACE(K.Delay);
    Tool->SetHideDelay(K.Delay);
    F.Move(F.PointPixel(4), Qt::NoButton);
    ASSERT_TRUE(S->Visible());
    Tool->ChartEvent(cteMouseLeave);
    EXPECT_EQ(S->Visible(), !K.Hides);
    Tool->HideHint();
  }
}

// System hints take the tool's brush colour unless it is clDefault, and
// need no hide timer.
TEST_F(MarksTipOnChart, SystemHintsTakeTheBrushColourUnlessDefault)
{
  Application->SetHintColor(clInfoBk);
  F.Move(F.PointPixel(3), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("30"));
  EXPECT_EQ(Application->HintColor(), clInfoBk);
  EXPECT_EQ(Tool->HideTimer(), nullptr);
  Tool->Brush()->SetColor(clLime);
  F.Move(F.PointPixel(4), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("40"));
  EXPECT_EQ(Application->HintColor(), clLime);
}

// A copy takes the shape, the mouse action and the style from another tip
// tool; the hint settings stay its own.
TEST(MarksTipTool, AssignCopiesTheShapeActionAndStyle)
{
  TApplication App;
  TMarksTipTool From(nullptr), To(nullptr);
  From.Format()->SetTextAlignment(taLeftJustify);
  From.Font()->SetColor(clRed);
  From.SetMouseAction(mtmClick);
  From.SetStyle(smsXY);
  From.SetSystemHints(false);
  To.Assign(&From);
  EXPECT_EQ(To.Format()->TextAlignment(), taLeftJustify);
  EXPECT_EQ(To.Font()->Color(), clRed);
  EXPECT_EQ(To.MouseAction(), mtmClick);
  EXPECT_EQ(To.Style(), smsXY);
  EXPECT_TRUE(To.SystemHints());
  EXPECT_FALSE(To.Format()->Visible());
}

// A tool in no chart has no tip to hide: no cancel is reported.
TEST(MarksTipTool, WithoutAChartHidingReportsNothing)
{
  TApplication App;
  TMarksTipTool T(nullptr);
  int Cancels = 0;
  T.OnCancelHint = [&Cancels](TObject*) { ++Cancels; };
  T.SetMouseAction(mtmClick);
  T.SetActive(false);
  T.HideHint();
  EXPECT_EQ(Cancels, 0);
}
