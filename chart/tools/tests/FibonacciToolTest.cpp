// The Fibonacci tool: its defaults, the levels restored, no levels for a
// trend of one pixel, retracement values and their end labels, a fan
// running to the series' last X, arcs of rising and falling trends, no fan
// for a vertical trend, and the studies as pictures.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/FibonacciTool.h"
#include "platform/Filer.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A flat chart with a line series x 0..40, y between 0 and 40, and a
// Fibonacci tool on it; the drawing is recorded.
struct TFibChart {
  TFibChart()
  {
    C.SetView3D(false);
    S = new TLineSeries(&C);
    C.AddSeries(S);
    for (int I = 0; I <= 40; ++I)
      S->AddXY(I, (I * 7) % 41);
    Tool = new TFibonacciTool(&C);
    Tool->SetParentChart(&C);
    Tool->SetSeries(S);
    auto R = std::make_unique<TRecordingCanvas>();
    Rec = R.get();
    C.SetInternalCanvas(std::move(R));
  }
  // The tool's drawing alone.
  QStringList DrawTool()
  {
    C.Draw();
    Rec->Log.clear();
    Tool->ChartEvent(cteAfterDraw);
    return Rec->Log;
  }
  TImageTChart C{400, 300};
  TLineSeries* S = nullptr;
  TFibonacciTool* Tool = nullptr;
  TRecordingCanvas* Rec = nullptr;
};

QStringList FibonacciCalls(const QStringList& Log, const QString& Prefix)
{
  QStringList R;
  for (const QString& L : Log)
    if (L.startsWith(Prefix))
      R << L;
  return R;
}

} // namespace

TEST(Fibonacci, ANewToolAndItsLevelsRestored)
{
  TFibonacciTool Tool(nullptr);
  ASSERT_EQ(Tool.Levels()->Count(), 3);
  EXPECT_DOUBLE_EQ(Tool.Levels()->Items(0)->Value(), 38.2);
  EXPECT_DOUBLE_EQ(Tool.Levels()->Items(1)->Value(), 50);
  EXPECT_DOUBLE_EQ(Tool.Levels()->Items(2)->Value(), 61.8);
  EXPECT_EQ(Tool.TrendPen()->Color(), clRed);
  EXPECT_EQ(Tool.DrawStyle(), fsArc);
  EXPECT_EQ(Tool.LabelsAngle(), 90);
  EXPECT_TRUE(Tool.ShowLabels());
  Tool.Levels()->Items(1)->SetValue(23.6);
  Tool.Levels()->Delete(0);
  Tool.Levels()->Add();
  Tool.Levels()->Add();
  Tool.CreateDefaultLevels();
  ASSERT_EQ(Tool.Levels()->Count(), 3);
  const double Defaults[] = {38.2, 50, 61.8};
  for (int I = 0; I < 3; ++I)
    EXPECT_DOUBLE_EQ(Tool.Levels()->Items(I)->Value(), Defaults[I]);
}

// The levels tell their listeners (the tool's page, which may show a
// level's pen) of a level leaving, once, however it leaves.
TEST(Fibonacci, ALevelLeavingIsToldOfOnceHoweverItGoes)
{
  const struct {
    const char* Way;
    std::function<void(TFibonacciLevels&)> Leave;
    QList<double> Heard;
  } Cases[] = {
      {"deleted", [](TFibonacciLevels& L) { L.Delete(1); }, {50}},
      {"freed directly", [](TFibonacciLevels& L) { delete L.Items(1); }, {50}},
      {"taken out, then freed",
       [](TFibonacciLevels& L) {
         TFibonacciItem* Out = L.Items(0);
         Out->SetCollection(nullptr);
         delete Out;
       },
       {38.2}},
      {"cleared", [](TFibonacciLevels& L) { L.Clear(); }, {61.8, 50, 38.2}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Way);
    QList<double> Heard;
    int32_t Key = 0;
    {
      TFibonacciTool Tool(nullptr);
      Tool.Levels()->AddLeaveListener(&Key, [&Heard](TCollectionItem* Item) {
        Heard << (Item ? static_cast<TFibonacciItem*>(Item)->Value() : -1.0);
      });
      K.Leave(*Tool.Levels());
      EXPECT_EQ(Heard, K.Heard);
      EXPECT_EQ(Tool.Levels()->Count(), 3 - K.Heard.size());
      Heard.clear();
    }
    EXPECT_EQ(Heard, QList<double>{-1.0}) << "the tool's end takes the rest";
  }
}

// A chart file keeps what the user made of the tool's start: a black
// trend pen (the tool starts red) and levels all taken away (it starts
// with three), for every tool of the chart; a new tool writes neither.
TEST(Fibonacci, ABlackTrendAndEmptiedLevelsComeBackFromAChartFile)
{
  TImageTChart From(300, 200);
  TFibonacciTool* Tools[3];
  for (TFibonacciTool*& T : Tools) {
    T = new TFibonacciTool(&From);
    T->SetParentChart(&From);
  }
  Tools[0]->TrendPen()->SetColor(clBlack);
  Tools[0]->Levels()->Clear();
  Tools[1]->Levels()->Clear();
  TImageTChart To(300, 200);
  ToolsReadBack(From, To);
  std::vector<TFibonacciTool*> Read;
  for (TZuzCustomTool* T : To.Tools().Items())
    if (auto* F = dynamic_cast<TFibonacciTool*>(T))
      Read.push_back(F);
  ASSERT_EQ(Read.size(), 3u);
  EXPECT_EQ(Read[0]->TrendPen()->Color(), clBlack);
  EXPECT_EQ(Read[0]->Levels()->Count(), 0);
  EXPECT_EQ(Read[1]->TrendPen()->Color(), clRed);
  EXPECT_EQ(Read[1]->Levels()->Count(), 0);
  EXPECT_EQ(Read[2]->Levels()->Count(), 3);
  TImageTChart Fresh(300, 200);
  (new TFibonacciTool(&Fresh))->SetParentChart(&Fresh);
  TBytesStream FreshStream;
  WriteComponentToStream(FreshStream, &Fresh);
  EXPECT_FALSE(FreshStream.Bytes().contains("TrendPen")) << "a new tool's red trend is its default";
}

TEST(Fibonacci, ATrendOfOnePixelDrawsNoLevels)
{
  TFibChart F;
  F.Tool->SetStartX(10);
  F.Tool->SetStartY(10);
  F.Tool->SetEndX(10.001);
  F.Tool->SetEndY(10.001);
  const QStringList Log = F.DrawTool();
  EXPECT_EQ(FibonacciCalls(Log, "LineTo").size(), 1);
  EXPECT_TRUE(FibonacciCalls(Log, "Arc").isEmpty());
}

TEST(Fibonacci, RetracementLevelsAndTheirEndLabels)
{
  TFibChart F;
  F.Tool->SetDrawStyle(fsRetracement);
  struct Case {
    double StartY, EndY, Level, Value;
  };
  for (const Case& K : {Case{10, 20, 50, 15}, Case{10, 20, 61.8, 16.18}, Case{30, 10, 38.2, 17.64}}) {
    F.Tool->SetStartY(K.StartY);
    F.Tool->SetEndY(K.EndY);
    EXPECT_NEAR(F.Tool->RetracementValue(K.Level), K.Value, 1e-9);
  }
  F.Tool->SetStartX(5);
  F.Tool->SetEndX(30);
  F.Tool->SetStartY(10);
  F.Tool->SetEndY(20);
  const QStringList Log = F.DrawTool();
  const TPoint AtStart = F.Tool->AxisPoint(30, 10), AtEnd = F.Tool->AxisPoint(30, 20);
  EXPECT_TRUE(Log.contains(QStringLiteral("TextOut(%1,%2,0)").arg(AtStart.X).arg(AtStart.Y)))
      << Log.join('\n').toStdString();
  EXPECT_TRUE(Log.contains(QStringLiteral("TextOut(%1,%2,100)").arg(AtEnd.X).arg(AtEnd.Y)));
  const TPoint Half = F.Tool->AxisPoint(30, 15);
  EXPECT_TRUE(Log.contains(QStringLiteral("LineTo(%1,%2)").arg(Half.X).arg(Half.Y)));
}

TEST(Fibonacci, AFanRunsToTheSeriesLastXAndAVerticalTrendHasNone)
{
  TFibChart F;
  F.Tool->SetDrawStyle(fsFan);
  F.Tool->SetStartX(2);
  F.Tool->SetStartY(5);
  F.Tool->SetEndX(12);
  F.Tool->SetEndY(25);
  QStringList Lines = FibonacciCalls(F.DrawTool(), "LineTo");
  ASSERT_EQ(Lines.size(), 4);
  const int32_t LastX = F.C.BottomAxis()->CalcPosValue(40);
  for (int I = 1; I < 4; ++I)
    EXPECT_TRUE(Lines[I].startsWith(QStringLiteral("LineTo(%1,").arg(LastX))) << Lines[I].toStdString();
  // The 50 level: half the trend's slope from the start.
  const TPoint Mid = F.Tool->AxisPoint(40, (40 - 2) * 0.5 * 2 + 5);
  EXPECT_EQ(Lines[2], QStringLiteral("LineTo(%1,%2)").arg(Mid.X).arg(Mid.Y));

  F.Tool->SetEndX(2);
  Lines = FibonacciCalls(F.DrawTool(), "LineTo");
  EXPECT_EQ(Lines.size(), 1);
}

TEST(Fibonacci, RisingArcsTakeTheUpperHalfAndFallingArcsOneAngle)
{
  TFibChart F;
  F.Tool->SetStartX(5);
  F.Tool->SetEndX(25);
  F.Tool->SetStartY(5);
  F.Tool->SetEndY(30);
  QStringList Arcs = FibonacciCalls(F.DrawTool(), "Arc");
  ASSERT_EQ(Arcs.size(), 3);
  // Arc(Left, Top, Right, Bottom, StartX, StartY, EndX, EndY)
  const auto Args = [](const QString& Arc) {
    QList<int> R;
    for (const QString& A : Arc.mid(4, Arc.size() - 5).split(','))
      R << A.toInt();
    return R;
  };
  for (const QString& A : Arcs) {
    const QList<int> V = Args(A);
    EXPECT_GT(V[4], V[6]) << A.toStdString(); // from 0 to 180 degrees
  }
  // A falling trend hands the canvas start and end angle 180 alike: both
  // radials run to the left end of the circle's middle line, whatever the
  // canvas then makes of an arc that starts where it ends.
  F.Tool->SetEndY(2);
  Arcs = FibonacciCalls(F.DrawTool(), "Arc");
  ASSERT_EQ(Arcs.size(), 3);
  const TPoint O = F.Tool->AxisPoint(25, 2);
  for (const QString& A : Arcs) {
    const QList<int> V = Args(A);
    const int R = (V[2] - V[0]) / 2;
    EXPECT_EQ(V[0], O.X - R) << A.toStdString();
    EXPECT_EQ(V[4], O.X - R) << A.toStdString();
    EXPECT_EQ(V[6], O.X - R) << A.toStdString();
    EXPECT_EQ(V[5], O.Y) << A.toStdString();
    EXPECT_EQ(V[7], O.Y) << A.toStdString();
  }
  EXPECT_EQ(F.Tool->Origin(), O);
}

TEST(Fibonacci, StudiesAsPictures)
{
  for (const TFibonacciStyle Style : {fsArc, fsFan, fsRetracement})
    for (const bool GDIPlus : {false, true}) {
      const char* const StyleNames[] = {"arc", "fan", "retracement"};
      const QString Name =
          QStringLiteral("fibonacci_%1_%2")
              .arg(QString::fromLatin1(StyleNames[Style]), GDIPlus ? QStringLiteral("gdiplus") : QStringLiteral("gdi"));
      SCOPED_TRACE(Name.toStdString());
      TPointSeries* S = nullptr;
      auto C = ToolGoldenChart(GDIPlus, false, &S);
      auto* Tool = new TFibonacciTool(C.get());
      Tool->SetParentChart(C.get());
      Tool->SetSeries(S);
      Tool->SetDrawStyle(Style);
      Tool->SetStartX(1);
      Tool->SetStartY(10);
      Tool->SetEndX(6);
      Tool->SetEndY(70);
      Tool->Levels()->Items(1)->Pen()->SetColor(clBlue);
      C->Draw();
      EXPECT_GOLDEN(C->Image, Name, 8, 12);
    }
}

// Each choice beside the tool's start values comes back as made, through a
// component stream and both kinds of chart file: a fan or a retracement,
// labels level and hidden, points at the axes' origin and away from it, a
// level of 0 with its own pen, a hidden trend, the labels' font, the series.
TEST(Fibonacci, ChoicesBesideTheStartValuesComeBack)
{
  const struct {
    const char* Name;
    std::function<void(TFibonacciTool&)> Set;
    std::function<bool(const TFibonacciTool&)> Holds;
  } Cases[] = {
      {"retracement", [](TFibonacciTool& T) { T.SetDrawStyle(fsRetracement); },
       [](const TFibonacciTool& T) { return T.DrawStyle() == fsRetracement; }},
      {"fan", [](TFibonacciTool& T) { T.SetDrawStyle(fsFan); },
       [](const TFibonacciTool& T) { return T.DrawStyle() == fsFan; }},
      {"level labels hidden",
       [](TFibonacciTool& T) {
         T.SetLabelsAngle(0);
         T.SetShowLabels(false);
       },
       [](const TFibonacciTool& T) { return T.LabelsAngle() == 0 && !T.ShowLabels(); }},
      {"trend points",
       [](TFibonacciTool& T) {
         T.SetStartX(-1.5);
         T.SetStartY(2.25);
         T.SetEndX(40);
         T.SetEndY(-0.125);
       },
       [](const TFibonacciTool& T) {
         return T.StartX() == -1.5 && T.StartY() == 2.25 && T.EndX() == 40 && T.EndY() == -0.125;
       }},
      {"a level of 0 in a dotted blue pen",
       [](TFibonacciTool& T) {
         T.Levels()->Clear();
         auto* L = static_cast<TFibonacciItem*>(T.Levels()->Add());
         L->SetValue(0);
         L->Pen()->SetColor(clBlue);
         L->Pen()->SetStyle(psDot);
       },
       [](const TFibonacciTool& T) {
         return T.Levels()->Count() == 1 && T.Levels()->Items(0)->Value() == 0 &&
                T.Levels()->Items(0)->Pen()->Color() == clBlue && T.Levels()->Items(0)->Pen()->Style() == psDot;
       }},
      {"hidden trend", [](TFibonacciTool& T) { T.TrendPen()->SetVisible(false); },
       [](const TFibonacciTool& T) { return !T.TrendPen()->Visible(); }},
      {"green bold labels",
       [](TFibonacciTool& T) {
         T.LabelsFont()->SetColor(clGreen);
         T.LabelsFont()->SetSize(15);
       },
       [](const TFibonacciTool& T) { return T.LabelsFont()->Color() == clGreen && T.LabelsFont()->Size() == 15; }},
      {"wide pen", [](TFibonacciTool& T) { T.Pen()->SetWidth(4); },
       [](const TFibonacciTool& T) { return T.Pen()->Width() == 4; }},
      {"on the series", [](TFibonacciTool& T) { T.SetSeries(T.ParentChart()->GetSeries(0)); },
       [](const TFibonacciTool& T) { return T.Series() && T.Series() == T.ParentChart()->GetSeries(0); }},
  };
  for (const auto& K : Cases)
    for (int Way = 0; Way < 3; ++Way) {
      SCOPED_TRACE(QStringLiteral("%1, way %2").arg(QString::fromLatin1(K.Name)).arg(Way).toStdString());
      TImageTChart From(300, 200);
      auto* S = new TLineSeries(&From);
      S->SetName(QStringLiteral("Prices"));
      From.AddSeries(S);
      auto* T = new TFibonacciTool(&From);
      T->SetParentChart(&From);
      K.Set(*T);
      ASSERT_TRUE(K.Holds(*T));
      TImageTChart To(300, 200);
      ToolsReadBackBy(Way, From, To);
      auto* U = ToolsFirstOf<TFibonacciTool>(To);
      ASSERT_NE(U, nullptr);
      EXPECT_TRUE(K.Holds(*U));
    }
}

// Assign copies the tool's list, the levels item by item, then the series.
TEST(Fibonacci, AssignCopiesTheStudyAndItsSeries)
{
  TFibChart F;
  TFibonacciTool& From = *F.Tool;
  From.SetDrawStyle(fsFan);
  From.SetEndX(30);
  From.SetEndY(12);
  From.SetLabelsAngle(45);
  From.LabelsFont()->SetColor(clBlue);
  From.Levels()->Delete(1);
  From.Levels()->Items(1)->Pen()->SetColor(clGreen);
  From.SetShowLabels(false);
  From.SetStartX(2);
  From.SetStartY(3);
  From.TrendPen()->SetWidth(3);
  TFibonacciTool To(nullptr);
  To.Assign(&From);
  EXPECT_EQ(To.DrawStyle(), fsFan);
  EXPECT_EQ(To.EndX(), 30);
  EXPECT_EQ(To.EndY(), 12);
  EXPECT_EQ(To.LabelsAngle(), 45);
  EXPECT_EQ(To.LabelsFont()->Color(), clBlue);
  ASSERT_EQ(To.Levels()->Count(), 2);
  EXPECT_DOUBLE_EQ(To.Levels()->Items(1)->Value(), 61.8);
  EXPECT_EQ(To.Levels()->Items(1)->Pen()->Color(), clGreen);
  EXPECT_FALSE(To.ShowLabels());
  EXPECT_EQ(To.StartX(), 2);
  EXPECT_EQ(To.StartY(), 3);
  EXPECT_EQ(To.TrendPen()->Width(), 3);
  EXPECT_EQ(To.Series(), F.S);
  // The series freed under both (another one keeps the axes' ranges): the
  // fan then runs to EndX.
  auto* Other = new TLineSeries(&F.C);
  F.C.AddSeries(Other);
  Other->AssignValues(F.S);
  delete F.S;
  F.S = nullptr;
  EXPECT_EQ(To.Series(), nullptr);
  EXPECT_EQ(From.Series(), nullptr);
  From.SetShowLabels(true);
  const QStringList Labels = FibonacciCalls(F.DrawTool(), "RotateLabel");
  ASSERT_EQ(Labels.size(), 2);
  const TPoint P = From.AxisPoint(30, (30 - 2) * (100 - 38.2) * ((12.0 - 3) / (30 - 2)) * 0.01 + 3);
  EXPECT_EQ(Labels[0], QStringLiteral("RotateLabel(%1,%2,45)").arg(P.X).arg(P.Y));
}

// The level labels: an arc's level turned by LabelsAngle at the left end
// of its radius (the radius the level's share of the trend's pixel
// length), a fan's at the end of its line, a retracement's level at the
// end of its line; no labels with ShowLabels off.
TEST(Fibonacci, EachLevelIsLabelledWhereItsLineEnds)
{
  TFibChart F;
  F.Tool->SetStartX(5);
  F.Tool->SetStartY(5);
  F.Tool->SetEndX(20);
  F.Tool->SetEndY(25);
  F.Tool->SetLabelsAngle(30);
  QStringList Log = F.DrawTool();
  const TPoint S = F.Tool->AxisPoint(5, 5), E = F.Tool->AxisPoint(20, 25);
  const double Dx = E.X - S.X, Dy = E.Y - S.Y;
  const double Length = std::sqrt(Dx * Dx + Dy * Dy);
  EXPECT_NEAR(F.Tool->Radius(), Length, 1.5);
  QStringList Arcs = FibonacciCalls(Log, "Arc"), Labels = FibonacciCalls(Log, "RotateLabel");
  ASSERT_EQ(Arcs.size(), 3);
  ASSERT_EQ(Labels.size(), 3);
  const double Levels[] = {38.2, 50, 61.8};
  for (int I = 0; I < 3; ++I) {
    SCOPED_TRACE(Levels[I]);
    const int R = int(std::nearbyint(F.Tool->Radius() * Levels[I] * 0.01));
    EXPECT_TRUE(
        Arcs[I].startsWith(QStringLiteral("Arc(%1,%2,%3,%4,").arg(E.X - R).arg(E.Y - R).arg(E.X + R).arg(E.Y + R)))
        << Arcs[I].toStdString();
    EXPECT_EQ(Labels[I], QStringLiteral("RotateLabel(%1,%2,30)").arg(E.X - R).arg(E.Y));
  }
  F.Tool->SetDrawStyle(fsFan);
  Log = F.DrawTool();
  Labels = FibonacciCalls(Log, "RotateLabel");
  ASSERT_EQ(Labels.size(), 3);
  for (int I = 0; I < 3; ++I) {
    // The fan runs to the series' last X, 40.
    const double Y1 = (40 - 5) * (100 - Levels[I]) * (20.0 / 15) * 0.01 + 5;
    const TPoint P = F.Tool->AxisPoint(40, Y1);
    EXPECT_EQ(Labels[I], QStringLiteral("RotateLabel(%1,%2,30)").arg(P.X).arg(P.Y));
  }
  F.Tool->SetDrawStyle(fsRetracement);
  Log = F.DrawTool();
  EXPECT_TRUE(FibonacciCalls(Log, "RotateLabel").isEmpty());
  for (int I = 0; I < 3; ++I) {
    const TPoint P = F.Tool->AxisPoint(20, 5 + 20 * Levels[I] * 0.01);
    EXPECT_TRUE(Log.contains(QStringLiteral("TextOut(%1,%2,%3)").arg(P.X).arg(P.Y).arg(Levels[I])))
        << Log.join('\n').toStdString();
  }
  F.Tool->SetShowLabels(false);
  Log = F.DrawTool();
  EXPECT_TRUE(FibonacciCalls(Log, "TextOut").isEmpty());
  EXPECT_TRUE(FibonacciCalls(Log, "RotateLabel").isEmpty());
}
