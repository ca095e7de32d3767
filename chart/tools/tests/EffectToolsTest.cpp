// The frame, fader, anti-alias and 3D text tools: margins set and given
// back by the frame, fade frames stepped by the test's clock against the
// expected blends, the anti-alias canvas put in and kept, and 3D text with
// its holes kept open; each also as a picture on both canvases.
#include "ToolsTestSupport.h"

#include "chart/canvas/FloatXY.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/Text3DTool.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <functional>

// --- frame -----------------------------------------------------------------------------

TEST(FrameTool, ItsMarginsAreSetAndGivenBack)
{
  auto C = ToolGoldenChart(false, false);
  auto* F = new TFrameTool(C.get());
  F->SetParentChart(C.get());
  // The default clear passe-partout takes no room.
  EXPECT_EQ(C->MarginUnits(), muPixels);
  EXPECT_EQ(C->MarginLeft(), 16);
  EXPECT_EQ(C->MarginBottom(), 16);
  F->Brush()->SetStyle(bsSolid);
  EXPECT_EQ(C->MarginTop(), 32);
  F->SetSize(10);
  EXPECT_EQ(C->MarginRight(), 26);
  F->SetResizeChart(false);
  EXPECT_EQ(C->MarginUnits(), muPercent);
  EXPECT_EQ(C->MarginLeft(), 3);
  EXPECT_EQ(C->MarginTop(), 4);
  // Given back only once: the user's own margins stay then.
  C->SetMarginLeft(7);
  F->SetActive(false);
  EXPECT_EQ(C->MarginLeft(), 7);
  F->SetActive(true);
  EXPECT_EQ(C->MarginLeft(), 7);
  F->SetResizeChart(true);
  EXPECT_EQ(C->MarginLeft(), 26);
  F->SetActive(false);
  EXPECT_EQ(C->MarginLeft(), 3);
}

TEST(FrameTool, BuiltInStylesReplaceThePictureAndAreNotStored)
{
  TFrameTool F(nullptr);
  ASSERT_NE(F.Frame()->Graphic(), nullptr);
  const QImage Style1 = *F.Frame()->Bitmap()->ImageData();
  F.SetStyle(4);
  EXPECT_NE(*F.Frame()->Bitmap()->ImageData(), Style1);
  EXPECT_FALSE(F.IsFrameStored());
  TBitmap Own(8, 8);
  Own.ImageData()->fill(Qt::red);
  F.SetStyle(0);
  TZuzPicture P;
  P.Assign(&Own);
  F.SetFrame(&P);
  EXPECT_TRUE(F.IsFrameStored());
  EXPECT_EQ(F.Frame()->Bitmap()->ImageData()->pixel(0, 0), QColor(Qt::red).rgb());
  for (int S = 1; S <= FrameToolStyles; ++S) {
    SCOPED_TRACE(S);
    EXPECT_NO_THROW(F.SetStyle(S));
  }
  EXPECT_ANY_THROW(F.SetStyle(FrameToolStyles + 1));
}

// The passe-partout's four bands and the line round the chart area, in a
// chart whose shadow takes twice its sizes off the width and height.
TEST(FrameTool, ThePassePartoutLiesBetweenBandAndChartInsideTheShadow)
{
  TImageTChart C(400, 300);
  auto R = std::make_unique<TRecordingCanvas>();
  TRecordingCanvas* Rec = R.get();
  C.SetInternalCanvas(std::move(R));
  C.Shadow()->SetVisible(true);
  C.Shadow()->SetHorizSize(3);
  C.Shadow()->SetVertSize(5);
  auto* F = new TFrameTool(&C);
  F->SetParentChart(&C);
  F->SetSize(10);
  F->SetPaspartou(6);
  F->Brush()->SetStyle(bsSolid);
  // Without a picture the sides (drawn under clip regions the recording
  // canvas does not keep) are left out; the pictures test shows them.
  F->SetFrame(nullptr);
  C.Draw();
  Rec->Log.clear();
  F->ChartEvent(cteAfterDraw);
  // W = 400 - 6, H = 300 - 10, S = 10, T = 16.
  EXPECT_EQ(Rec->Calls(QStringLiteral("Rectangle")),
            QStringList({"Rectangle(10,10,384,16)", "Rectangle(10,280,384,274)", "Rectangle(10,10,16,280)",
                         "Rectangle(384,10,378,280)", "Rectangle(15,15,378,274)"}));
  // A hidden line draws the bands alone; a clear brush neither.
  F->Pen()->SetVisible(false);
  Rec->Log.clear();
  F->ChartEvent(cteAfterDraw);
  EXPECT_EQ(Rec->Calls(QStringLiteral("Rectangle")).size(), 4);
  F->Brush()->SetStyle(bsClear);
  Rec->Log.clear();
  F->ChartEvent(cteAfterDraw);
  EXPECT_TRUE(Rec->Calls(QStringLiteral("Rectangle")).isEmpty());
}

TEST(FrameTool, Pictures)
{
  struct Case {
    const char* Name;
    bool GDIPlus;
    int Style;
    bool Paspartou;
  } Cases[] = {
      {"frame1_gdi", false, 1, false},
      {"frame2_paspartou_gdi", false, 2, true},
      {"frame3_paspartou_gdiplus", true, 3, true},
      {"frame7_gdiplus", true, 7, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto C = ToolGoldenChart(K.GDIPlus, false);
    auto* F = new TFrameTool(C.get());
    F->SetParentChart(C.get());
    F->SetStyle(K.Style);
    if (K.Paspartou) {
      F->Brush()->SetStyle(bsSolid);
      F->Brush()->SetColor(RGBColor(240, 232, 210));
      F->Pen()->SetColor(RGBColor(120, 90, 40));
    }
    C->Draw();
    EXPECT_GOLDEN(C->Image, QString::fromLatin1(K.Name));
  }
}

// --- fader -----------------------------------------------------------------------------

namespace {

struct TFadeChart {
  TManualClock Clock;
  std::unique_ptr<TImageTChart> Chart = ToolGoldenChart(false, false);
  TFaderTool* Fader;
  int Stops = 0;
  QImage Finished;
  TFadeChart()
  {
    Fader = new TFaderTool(Chart.get());
    Fader->SetParentChart(Chart.get());
    Fader->SetColor(RGBColor(0, 0, 255));
    Fader->OnStop = [this](TObject*) { ++Stops; };
    Chart->Draw();
    Finished = *dynamic_cast<TZuzCanvas3D*>(Chart->InternalCanvas())->Bitmap()->ImageData();
  }
  // One blended frame's pixel against Percent of the colour over the chart.
  void ExpectBlend(double ChartPercent)
  {
    const QImage& F = *Fader->Frame()->ImageData();
    for (const QPoint P : {QPoint(0, 0), QPoint(150, 100), QPoint(300, 200)}) {
      const QRgb Src = Finished.pixel(P);
      const double A = ChartPercent / 100;
      const int ExpectedBlue = int(std::lround(qBlue(Src) * A + 255 * (1 - A)));
      const int ExpectedRed = int(std::lround(qRed(Src) * A));
      EXPECT_NEAR(qBlue(F.pixel(P)), ExpectedBlue, 1) << P.x() << "," << P.y();
      EXPECT_NEAR(qRed(F.pixel(P)), ExpectedRed, 1) << P.x() << "," << P.y();
    }
    // The window shows the blend as the chart's image, without a new
    // drawing of the chart.
    Chart->Paint();
    EXPECT_EQ(Chart->Image.pixel(150, 100) & 0xFFFFFF, F.pixel(150, 100) & 0xFFFFFF);
  }
};

} // namespace

TEST(FaderTool, FadesInStepByStepAfterTheInitialPause)
{
  TFadeChart F;
  F.Fader->SetSpeed(25);
  F.Fader->SetInitialDelay(100);
  F.Fader->Start();
  // (ms moved, chart share of the frame just shown)
  const std::pair<uint32_t, double> Steps[] = {{1, 0}, {100, 25}, {1, 50}, {1, 75}, {1, 100}};
  for (const auto& [Ms, Share] : Steps) {
    SCOPED_TRACE(Share);
    F.Clock.Advance(Ms);
    ASSERT_NE(F.Fader->Frame(), nullptr);
    F.ExpectBlend(Share);
  }
  // The frame at 100 is the last one.
  EXPECT_EQ(F.Stops, 1);
  EXPECT_FALSE(F.Fader->Timer()->Enabled());
}

// At the start speed of 3 a fade draws 35 frames: 0, 3, ..., 99 and 100.
TEST(FaderTool, TheStartSpeedTakesThirtyFiveFrames)
{
  TFadeChart F;
  F.Fader->Start();
  int Frames = 0;
  F.Clock.Advance(1);
  ++Frames;
  F.Clock.Advance(100);
  ++Frames;
  while (F.Stops == 0 && Frames < 100) {
    F.Clock.Advance(1);
    ++Frames;
  }
  EXPECT_EQ(Frames, 35);
  EXPECT_EQ(F.Fader->Progress(), 100);
}

TEST(FaderTool, ThePauseHoldsTheFirstFrame)
{
  TFadeChart G;
  G.Fader->SetSpeed(25);
  G.Fader->Start();
  G.Clock.Advance(1);
  G.Clock.Advance(99);
  G.ExpectBlend(0);
  G.Clock.Advance(1);
  G.ExpectBlend(25);
}

TEST(FaderTool, StartDuringAFadeBeginsAgainWithThePause)
{
  TFadeChart F;
  F.Fader->SetSpeed(25);
  F.Fader->Start();
  F.Clock.Advance(1);
  F.Clock.Advance(100);
  F.Clock.Advance(1);
  F.ExpectBlend(50);
  F.Fader->Start();
  F.Clock.Advance(1);
  F.ExpectBlend(0);
  EXPECT_EQ(F.Fader->Timer()->Interval(), 100u);
  F.Clock.Advance(99);
  F.ExpectBlend(0);
  F.Clock.Advance(1);
  F.ExpectBlend(25);
  EXPECT_EQ(F.Stops, 0);
}

// With ParentColor the fade runs from the colour of the control holding
// the chart; a chart held by none fades from Color.
TEST(FaderTool, AParentColourFadeTakesTheHoldersColour)
{
  {
    TToolFormChart F;
    TManualClock Clock;
    F.Form->SetColor(RGBColor(0, 160, 0));
    auto* Fader = new TFaderTool(F.Chart);
    Fader->SetParentChart(F.Chart);
    Fader->SetColor(RGBColor(0, 0, 255));
    Fader->SetParentColor(true);
    Fader->Start();
    Clock.Advance(1);
    ASSERT_NE(Fader->Frame(), nullptr);
    EXPECT_EQ(Fader->Frame()->ImageData()->pixel(40, 40) & 0xFFFFFF, 0x00A000u);
  }
  TFadeChart Held;
  Held.Fader->SetParentColor(true);
  Held.Fader->Start();
  Held.Clock.Advance(1);
  EXPECT_EQ(Held.Fader->Frame()->ImageData()->pixel(40, 40) & 0xFFFFFF, 0x0000FFu);
}

TEST(FaderTool, FadeOutAndSpeedHundredTakeTwoSteps)
{
  TFadeChart F;
  F.Fader->SetStyle(fsFadeOut);
  F.Fader->SetSpeed(100);
  F.Fader->SetInitialDelay(0);
  F.Fader->Start();
  F.Clock.Advance(1);
  F.ExpectBlend(100);
  // An initial delay of 0 is used as 1 ms.
  F.Clock.Advance(1);
  F.ExpectBlend(0);
  EXPECT_EQ(F.Stops, 1);
  // Start again: from the beginning, with the pause.
  F.Fader->Start();
  F.Clock.Advance(1);
  F.ExpectBlend(100);
  EXPECT_EQ(F.Fader->Progress(), 100);
}

// A chart in a window that has changed since its last paint (a logger's
// chart gains a sample at every pass), painted there or drawn away from it
// into a picture of its own (as the graph windows have it drawn): each
// step's frame is what the window (the picture) shows, blended from the
// chart as it now stands; a frame drawn only into the buffer was lost to
// the drawing of the changed chart.
TEST(FaderTool, EachFrameShowsOnAChartChangedSinceItsLastPaint)
{
  for (const bool Away : {false, true}) {
    SCOPED_TRACE(Away ? "drawn away" : "painted in its window");
    TToolFormChart F(true);
    TManualClock Clock;
    auto* Fader = new TFaderTool(F.Chart);
    Fader->SetParentChart(F.Chart);
    Fader->SetColor(RGBColor(0, 0, 255));
    Fader->SetSpeed(50);
    const auto Shown = [&] {
      if (Away)
        return F.DrawnAway();
      F.Paint();
      return F.W()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto Change = [&](double X) {
      F.Points->AddXY(X, 5);
      F.Chart->Invalidate();
    };
    Fader->SetActive(false);
    const QImage Before = F.DrawnAway();
    Change(11);
    const QImage Chart = F.DrawnAway();
    Fader->SetActive(true);
    // A pixel of the new point, where the chart before it differs.
    const QPoint Line = F.PointPixel(11) + QPoint(-2, 0);
    ASSERT_NE(Before.pixel(Line), Chart.pixel(Line));
    Fader->Start();
    Clock.Advance(1);
    QImage Frame = Shown();
    for (const QPoint P : {QPoint(250, 180), Line})
      EXPECT_EQ(Frame.pixel(P) & 0xFFFFFF, 0x0000FFu) << P.x() << "," << P.y();
    Clock.Advance(100);
    Frame = Shown();
    for (const QPoint P : {QPoint(250, 180), Line}) {
      SCOPED_TRACE(P.x());
      const QRgb Src = Chart.pixel(P);
      EXPECT_NEAR(qRed(Frame.pixel(P)), qRed(Src) * 0.5, 1);
      EXPECT_NEAR(qBlue(Frame.pixel(P)), qBlue(Src) * 0.5 + 127.5, 1);
    }
    Clock.Advance(1);
    EXPECT_FALSE(Fader->Timer()->Enabled());
    // The fade in complete: the chart as it stands.
    EXPECT_EQ(Shown().pixel(Line), Chart.pixel(Line));
  }
}

// --- anti-alias ------------------------------------------------------------------------

TEST(AntiAliasTool, PutsItsCanvasInTheChartAndLeavesIt)
{
  auto C = ToolGoldenChart(false, false);
  auto* T = new TAntiAliasTool(C.get());
  T->SetParentChart(C.get());
  ASSERT_NE(T->Canvas(), nullptr);
  EXPECT_EQ(C->InternalCanvas(), T->Canvas());
  EXPECT_EQ(C->DefaultCanvas(), QStringLiteral("TAntiAliasCanvas"));
  EXPECT_TRUE(T->Canvas()->AntiAlias());
  T->SetActive(false);
  EXPECT_EQ(C->InternalCanvas(), T->Canvas());
  EXPECT_FALSE(T->AntiAlias());
  EXPECT_FALSE(T->Canvas()->AntiAlias());
  TCanvas3D* Kept = C->InternalCanvas();
  delete T;
  EXPECT_EQ(C->InternalCanvas(), Kept);
  EXPECT_EQ(dynamic_cast<TAntiAliasCanvas*>(Kept)->ITool, nullptr);
  C->Draw();
  // The chart's own canvas change frees it without touching a tool.
  C->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  EXPECT_NE(FindCanvasClass(QStringLiteral("TAntiAliasCanvas")), nullptr);
}

TEST(AntiAliasTool, AppliesItsFiltersAfterEachDrawingAndStreamsThemOnlyWhenThere)
{
  auto Plain = ToolGoldenChart(true, false);
  Plain->Draw();
  auto C = ToolGoldenChart(true, false);
  auto* T = new TAntiAliasTool(C.get());
  T->SetName(QStringLiteral("AntiAlias1"));
  T->SetParentChart(C.get());
  const auto Stream = [&] {
    TBytesStream S;
    WriteComponentToStream(S, T);
    return S.Bytes();
  };
  EXPECT_FALSE(Stream().contains("FilterItems"));
  T->Filters()->Add(ClassInfoFor<TInvertFilter>());
  C->Draw();
  const QRgb P = Plain->Image.pixel(5, 5);
  EXPECT_EQ(C->Image.pixel(5, 5), qRgb(255 - qRed(P), 255 - qGreen(P), 255 - qBlue(P)));
  EXPECT_TRUE(Stream().contains("FilterItems"));
}

// The filters work on the canvas's picture before it reaches the screen:
// a canvas drawing straight to the screen has none, and is left as drawn.
TEST(AntiAliasTool, WithoutAnOffScreenPictureTheFiltersAreNotApplied)
{
  for (const bool Buffered : {true, false}) {
    SCOPED_TRACE(Buffered);
    auto Plain = ToolGoldenChart(true, false);
    Plain->SetBufferedDisplay(Buffered);
    Plain->Draw();
    auto C = ToolGoldenChart(true, false);
    auto* T = new TAntiAliasTool(C.get());
    T->SetParentChart(C.get());
    T->Filters()->Add(ClassInfoFor<TInvertFilter>());
    // On the tool's own canvas.
    C->SetBufferedDisplay(Buffered);
    C->Draw();
    EXPECT_EQ(T->Bitmap() != nullptr, Buffered);
    const QRgb P = Plain->Image.pixel(5, 5);
    EXPECT_EQ(C->Image.pixel(5, 5), Buffered ? qRgb(255 - qRed(P), 255 - qGreen(P), 255 - qBlue(P)) : P);
  }
}

TEST(AntiAliasTool, Pictures)
{
  for (const bool On : {true, false}) {
    SCOPED_TRACE(On);
    auto C = ToolGoldenChart(false, false);
    // Slanted lines and a curve show the smoothing best.
    auto* Line = new TLineSeries(C.get());
    C->AddSeries(Line);
    Line->Pen()->SetWidth(2);
    for (int I = 0; I <= 40; ++I)
      Line->AddXY(I * 0.25, 50 + 45 * std::sin(I * 0.3));
    auto* T = new TAntiAliasTool(C.get());
    T->SetParentChart(C.get());
    T->SetAntiAlias(On);
    C->Draw();
    EXPECT_GOLDEN(C->Image, On ? QStringLiteral("antialias_on") : QStringLiteral("antialias_off"));
  }
}

// --- 3D text -----------------------------------------------------------------------------

namespace {

struct TText3DChart {
  std::unique_ptr<TImageTChart> Chart;
  TText3DTool* Text;
  TText3DChart(bool GDIPlus, bool View3D, const String& S)
  {
    Chart = ToolGoldenEmptyChart(GDIPlus, View3D);
    Text = new TText3DTool(Chart.get());
    Text->SetParentChart(Chart.get());
    Text->Font()->SetColor(RGBColor(200, 40, 40));
    Text->Font()->SetSize(60);
    Text->Font()->OutLine()->SetColor(clBlack);
    Text->SetText(S);
    Text->Position()->SetX(60);
    Text->Position()->SetY(40);
  }
  int Holes() const
  {
    int N = 0;
    for (const bool B : Text->Interior())
      N += B;
    return N;
  }
};

} // namespace

TEST(Text3DTool, EveryHoleOfAGlyphStaysOpen)
{
  struct Case {
    const char* Text;
    int Holes;
  } Cases[] = {{"", 0}, {"O", 1}, {"B", 2}, {"8", 2}, {"L", 0}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Text);
    TText3DChart T(false, false, QString::fromLatin1(K.Text));
    T.Chart->Draw();
    EXPECT_EQ(T.Holes(), K.Holes);
    if (K.Holes > 0) {
      ASSERT_FALSE(T.Text->Clipped().empty());
      EXPECT_EQ(static_cast<int>(T.Text->Clipped()[0].size()), K.Holes);
    }
  }
  // Inside each hole of "B" the chart's background shows.
  TText3DChart Empty(false, false, QString());
  Empty.Chart->Draw();
  TText3DChart B(false, false, QStringLiteral("B"));
  B.Text->Font()->OutLine()->SetVisible(false);
  B.Chart->Draw();
  const auto& Polys = B.Text->Polygons();
  for (size_t I = 0; I < Polys.size(); ++I) {
    if (!B.Text->Interior()[I])
      continue;
    SCOPED_TRACE(I);
    int64_t X = 0, Y = 0;
    for (const TPoint& P : Polys[I]) {
      X += P.X;
      Y += P.Y;
    }
    const QPoint Mid(int(X / int64_t(Polys[I].size())), int(Y / int64_t(Polys[I].size())));
    EXPECT_EQ(B.Chart->Image.pixel(Mid), Empty.Chart->Image.pixel(Mid));
  }
}

// An empty text has no outlines; each line of a text lies a "W" height of
// the tool's font below the one before, from the rounded position.
TEST(Text3DTool, LinesLieOneLetterHeightApart)
{
  TText3DChart Empty(false, false, QString());
  Empty.Chart->Draw();
  EXPECT_TRUE(Empty.Text->Polygons().empty());
  TText3DChart One(false, false, QStringLiteral("L"));
  TText3DChart Two(false, false, QStringLiteral("L\rL"));
  for (TText3DChart* T : {&One, &Two}) {
    T->Text->Position()->SetX(60.4f);
    T->Text->Position()->SetY(39.6f);
    T->Chart->Draw();
  }
  ASSERT_EQ(One.Text->Polygons().size(), 1u);
  ASSERT_EQ(Two.Text->Polygons().size(), 2u);
  TCanvas3D* C = Two.Chart->InternalCanvas();
  C->AssignFont(Two.Text->Font());
  const int32_t H = C->TextHeight(QStringLiteral("W"));
  const std::vector<TPoint>& First = One.Text->Polygons()[0];
  EXPECT_EQ(Two.Text->Polygons()[0], First);
  const std::vector<TPoint>& Second = Two.Text->Polygons()[1];
  ASSERT_EQ(Second.size(), First.size());
  for (size_t I = 0; I < First.size(); ++I) {
    EXPECT_EQ(Second[I].X, First[I].X);
    EXPECT_EQ(Second[I].Y, First[I].Y + H);
  }
  // Moving the position by less than half a pixel keeps the outlines.
  One.Text->Position()->SetX(60);
  One.Text->Position()->SetY(40);
  One.Chart->Draw();
  EXPECT_EQ(One.Text->Polygons()[0], First);
}

TEST(Text3DTool, ARotationTurnsOnlyTheText)
{
  TText3DChart T(false, true, QStringLiteral("O"));
  TView3DOptions* V = T.Chart->View3DOptions();
  const double R = V->RotationFloat(), E = V->ElevationFloat(), Ti = V->TiltFloat();
  T.Chart->Draw();
  const QImage Straight = T.Chart->Image.copy();
  T.Text->Rotation()->SetX(30);
  T.Text->Rotation()->SetY(20);
  T.Chart->Draw();
  EXPECT_NE(T.Chart->Image, Straight);
  EXPECT_EQ(V->RotationFloat(), R);
  EXPECT_EQ(V->ElevationFloat(), E);
  EXPECT_EQ(V->TiltFloat(), Ti);
}

// The character orientation is set in whole tenths of a degree: angles
// that round to the same tenth give the same outlines.
TEST(Text3DTool, TheAngleTurnsTheCharactersInWholeTenthsOfADegree)
{
  const auto Outlines = [](double Angle) {
    TText3DChart T(false, false, QStringLiteral("BW"));
    T.Text->Font()->SetSize(200);
    T.Text->SetAngle(Angle);
    T.Chart->Draw();
    return T.Text->Polygons();
  };
  const struct {
    double Angle;
    double Tenths;
  } Cases[] = {{0.04, 0}, {20.04, 20}, {20.06, 20.1}, {-7.36, -7.4}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Angle);
    const auto Got = Outlines(K.Angle);
    EXPECT_FALSE(Got.empty());
    EXPECT_EQ(Got, Outlines(K.Tenths));
  }
}

namespace {

// Leaves the canvas brush with a visible gradient, as an element drawn
// before may.
class TGradientLeftBehind : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  String ClassName() const override { return QStringLiteral("TGradientLeftBehind"); }
  void ChartEvent(TChartToolEvent AEvent) override
  {
    if (AEvent != cteAfterDraw)
      return;
    TZuzGradient* G = ParentChart()->InternalCanvas()->Brush()->Gradient();
    G->SetStartColor(clYellow);
    G->SetEndColor(clBlue);
    G->SetVisible(true);
  }
};

// The pixels of colour C: their bounds and count.
std::pair<QRect, int> PixelsOf(const QImage& Image, QRgb C)
{
  QRect R;
  int N = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if ((Image.pixel(X, Y) & 0xFFFFFF) == (C & 0xFFFFFF)) {
        R |= QRect(X, Y, 1, 1);
        ++N;
      }
  return {R, N};
}

} // namespace

// A hole's outline is drawn only with the outline shown: with the outline
// hidden and a clear fill, a text whose first letter has a hole draws
// nothing at all (no letter after it takes a solid fill).
TEST(Text3DTool, AHiddenOutlineDrawsNoHoleAndLeavesTheFillAsItIs)
{
  const auto Drawn = [](const char* Text) {
    TText3DChart T(false, false, QString::fromLatin1(Text));
    T.Text->Font()->OutLine()->SetVisible(false);
    T.Text->Font()->Brush()->SetStyle(bsClear);
    T.Chart->Draw();
    return T.Chart->Image;
  };
  const QImage Empty = Drawn("");
  for (const char* Text : {"OL", "BIL", "L"}) {
    SCOPED_TRACE(Text);
    EXPECT_TRUE(Drawn(Text) == Empty);
  }
}

// The shadow is the text drawn with the projection's centre moved by the
// shadow's sizes: on the screen it lies exactly that far away, however
// the 3D view turns and zooms, and it is one solid colour, whatever
// gradient the canvas brush held.
TEST(Text3DTool, TheShadowLiesItsSizeAwayOnTheScreenInOneColour)
{
  const QRgb Green = qRgb(10, 200, 10);
  const auto Drawn = [&](bool Shadow) {
    TText3DChart T(false, true, QStringLiteral("OBL"));
    T.Chart->View3DOptions()->SetZoom(150);
    T.Chart->View3DOptions()->SetOrthogonal(false);
    T.Text->Position()->SetX(110);
    T.Text->Position()->SetY(70);
    T.Text->Position()->SetZ(20);
    T.Text->Rotation()->SetX(30);
    auto* Before = new TGradientLeftBehind(T.Chart.get());
    Before->SetParentChart(T.Chart.get());
    T.Chart->Tools().Exchange(0, 1);
    T.Text->Font()->OutLine()->SetVisible(false);
    T.Text->Font()->SetColor(RGBColor(10, 200, 10));
    if (Shadow) {
      T.Text->Font()->Brush()->SetStyle(bsClear);
      TZuzShadow* S = T.Text->Font()->Shadow();
      S->SetVisible(true);
      S->SetHorizSize(9);
      S->SetVertSize(5);
      S->SetColor(T.Text->Font()->Color());
    }
    T.Chart->Draw();
    return PixelsOf(T.Chart->Image, Green);
  };
  const auto [Text, TextCount] = Drawn(false);
  const auto [Shadow, ShadowCount] = Drawn(true);
  ASSERT_GT(TextCount, 100);
  EXPECT_EQ(Shadow, Text.translated(9, 5));
  EXPECT_EQ(ShadowCount, TextCount);
}

TEST(Text3DTool, Pictures)
{
  struct Case {
    const char* Name;
    const char* Text;
    bool GDIPlus;
    bool View3D;
    double Angle;
    double RotationX;
    bool Shadow;
  } Cases[] = {
      {"text3d_ob_gdi", "OB8", false, false, 0, 0, false},
      {"text3d_ob_gdiplus", "OB8", true, false, 0, 0, false},
      {"text3d_rotated_gdi", "OB\rab", false, true, 0, 60, false},
      {"text3d_rotated_gdiplus", "OB\rab", true, true, 0, 60, false},
      {"text3d_angle_shadow_gdi", "Bo", false, false, 20, 0, true},
      {"text3d_angle_shadow_gdiplus", "Bo", true, false, 20, 0, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TText3DChart T(K.GDIPlus, K.View3D, QString::fromLatin1(K.Text));
    T.Text->Font()->SetSize(40);
    T.Text->SetAngle(K.Angle);
    T.Text->Rotation()->SetX(float(K.RotationX));
    if (K.Shadow) {
      T.Text->Font()->Shadow()->SetVisible(true);
      T.Text->Font()->Shadow()->SetHorizSize(4);
      T.Text->Font()->Shadow()->SetVertSize(4);
      T.Text->Font()->Shadow()->SetColor(RGBColor(90, 90, 90));
    }
    T.Chart->Draw();
    EXPECT_GOLDEN(T.Chart->Image, QString::fromLatin1(K.Name), 24, 40);
  }
}

// --- streams -------------------------------------------------------------------------------

namespace {

QByteArray EffectStream(TImageTChart& From, TImageTChart& To)
{
  TBytesStream S;
  WriteComponentToStream(S, &From);
  const QByteArray Bytes = S.Bytes();
  TBytesStream In(Bytes);
  ReadComponentFromStream(In, &To);
  return Bytes;
}

template <class T>
T* OnlyTool(TImageTChart& C)
{
  for (TZuzCustomTool* X : C.Tools().Items())
    if (auto* Found = dynamic_cast<T*>(X))
      return Found;
  return nullptr;
}

} // namespace

TEST(EffectToolStream, FrameAndTextToolsComeBack)
{
  struct Case {
    int Style;
    bool FrameStored;
  } Cases[] = {{3, false}, {0, true}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Style);
    TImageTChart From;
    auto* F = new TFrameTool(&From);
    F->SetName(QStringLiteral("Frame1"));
    F->SetParentChart(&From);
    F->SetPaspartou(5);
    F->SetSize(12);
    F->SetStyle(K.Style);
    if (K.Style == 0) {
      TBitmap Own(6, 4);
      Own.ImageData()->fill(Qt::green);
      TZuzPicture P;
      P.Assign(&Own);
      F->SetFrame(&P);
    }
    auto* T = new TText3DTool(&From);
    T->SetName(QStringLiteral("Text1"));
    T->SetParentChart(&From);
    T->SetText(QStringLiteral("AB\rC"));
    T->SetAngle(15);
    T->Position()->SetZ(30);
    TImageTChart To;
    const QByteArray Bytes = EffectStream(From, To);
    EXPECT_EQ(Bytes.contains("Frame.Data"), K.FrameStored);
    auto* G = OnlyTool<TFrameTool>(To);
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(G->Style(), K.Style);
    EXPECT_EQ(G->Paspartou(), 5);
    EXPECT_EQ(*G->Frame()->Bitmap()->ImageData(), *F->Frame()->Bitmap()->ImageData());
    EXPECT_EQ(To.MarginLeft(), 12);
    auto* U = OnlyTool<TText3DTool>(To);
    ASSERT_NE(U, nullptr);
    EXPECT_EQ(U->Text(), QStringLiteral("AB\rC"));
    EXPECT_EQ(U->Angle(), 15);
    EXPECT_EQ(U->Position()->Z(), 30);
    EXPECT_EQ(U->Position()->X(), 50);
  }
}

// The 3D text tool starts its font at 24 points with a white outline
// shown: those are not written for a new tool, and a user's choice of the
// library's size, a black outline or a hidden one comes back as chosen.
TEST(EffectToolStream, TheTextToolsFontChoicesComeBackOverItsOwnStart)
{
  {
    TImageTChart From;
    auto* T = new TText3DTool(&From);
    T->SetParentChart(&From);
    TImageTChart To;
    const QByteArray Bytes = EffectStream(From, To);
    EXPECT_FALSE(Bytes.contains("Font.Height"));
    EXPECT_FALSE(Bytes.contains("OutLine"));
  }
  ASSERT_NE(ZuzFontDefaultSize, 24);
  const struct {
    const char* Name;
    std::function<void(TText3DTool&)> Set;
    std::function<bool(const TText3DTool&)> Holds;
  } Cases[] = {
      {"library size", [](TText3DTool& X) { X.Font()->SetSize(ZuzFontDefaultSize); },
       [](const TText3DTool& X) { return X.Font()->Size() == ZuzFontDefaultSize; }},
      {"black outline", [](TText3DTool& X) { X.Font()->OutLine()->SetColor(clBlack); },
       [](const TText3DTool& X) { return X.Font()->OutLine()->Color() == clBlack; }},
      {"hidden outline", [](TText3DTool& X) { X.Font()->OutLine()->SetVisible(false); },
       [](const TText3DTool& X) { return !X.Font()->OutLine()->Visible(); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart From;
    auto* T = new TText3DTool(&From);
    T->SetParentChart(&From);
    K.Set(*T);
    TImageTChart To;
    EffectStream(From, To);
    auto* U = OnlyTool<TText3DTool>(To);
    ASSERT_NE(U, nullptr);
    EXPECT_TRUE(K.Holds(*U));
  }
}

TEST(EffectToolStream, LightAndAntiAliasToolsComeBack)
{
  TImageTChart From;
  auto* L = new TLightTool(&From);
  L->SetName(QStringLiteral("Light1"));
  L->SetParentChart(&From);
  L->SetDrawStyle(ldsBeforeAxes);
  L->SetFactor(33);
  L->SetFollowMouse(true);
  L->SetLeft(12);
  L->SetTop(14);
  L->SetStyle(lsSpotLight);
  L->SetActive(false);
  auto* A = new TAntiAliasTool(&From);
  A->SetName(QStringLiteral("AntiAlias1"));
  A->SetParentChart(&From);
  A->SetAntiAlias(false);
  auto* F = dynamic_cast<TLightFilter*>(A->Filters()->Add(ClassInfoFor<TLightFilter>()));
  ASSERT_NE(F, nullptr);
  F->SetFactor(44);
  F->SetLeft(3);
  F->SetStyle(lsSpotLight);
  F->SetEnabled(false);
  TImageTChart To;
  EffectStream(From, To);
  auto* M = OnlyTool<TLightTool>(To);
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->DrawStyle(), ldsBeforeAxes);
  EXPECT_EQ(M->Factor(), 33);
  EXPECT_TRUE(M->FollowMouse());
  EXPECT_EQ(M->Left(), 12);
  EXPECT_EQ(M->Top(), 14);
  EXPECT_EQ(M->Style(), lsSpotLight);
  EXPECT_FALSE(M->Active());
  auto* B = OnlyTool<TAntiAliasTool>(To);
  ASSERT_NE(B, nullptr);
  EXPECT_TRUE(B->Active());
  EXPECT_FALSE(B->AntiAlias());
  EXPECT_EQ(To.InternalCanvas(), B->Canvas());
  ASSERT_EQ(B->Filters()->Count(), 1);
  auto* G = dynamic_cast<TLightFilter*>(B->Filters()->Items(0));
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Factor(), 44);
  EXPECT_EQ(G->Left(), 3);
  EXPECT_EQ(G->Top(), -1);
  EXPECT_EQ(G->Style(), lsSpotLight);
  EXPECT_FALSE(G->Enabled());
}

// Each choice a user can make beside the frame, fader and 3D text tools'
// own start values comes back as made, through a component stream and
// through both kinds of chart file: the passe-partout shown (solid) or
// without a back colour, no frame band or passe-partout, a fade from white
// without a pause, the text at the chart's corner.
TEST(EffectToolStream, ChoicesBesideTheStartValuesComeBack)
{
  using TSet = std::function<void(TZuzCustomTool&)>;
  using THolds = std::function<bool(TZuzCustomTool&)>;
  const auto Frame = [](TZuzCustomTool& T) -> TFrameTool& { return dynamic_cast<TFrameTool&>(T); };
  const auto Fader = [](TZuzCustomTool& T) -> TFaderTool& { return dynamic_cast<TFaderTool&>(T); };
  const auto Text = [](TZuzCustomTool& T) -> TText3DTool& { return dynamic_cast<TText3DTool&>(T); };
  const struct {
    const char* Name;
    std::function<TZuzCustomTool*(TComponent*)> Make;
    TSet Set;
    THolds Holds;
  } Cases[] = {
      {"frame off", [](TComponent* O) { return new TFrameTool(O); }, [](TZuzCustomTool& T) { T.SetActive(false); },
       [](TZuzCustomTool& T) { return !T.Active(); }},
      {"solid passe-partout", [](TComponent* O) { return new TFrameTool(O); },
       [&](TZuzCustomTool& T) { Frame(T).Brush()->SetStyle(bsSolid); },
       [&](TZuzCustomTool& T) { return Frame(T).Brush()->Style() == bsSolid; }},
      {"passe-partout without back colour", [](TComponent* O) { return new TFrameTool(O); },
       [&](TZuzCustomTool& T) { Frame(T).Brush()->SetBackColor(clNone); },
       [&](TZuzCustomTool& T) { return Frame(T).Brush()->BackColor() == clNone; }},
      {"hidden chart line", [](TComponent* O) { return new TFrameTool(O); },
       [&](TZuzCustomTool& T) { Frame(T).Pen()->SetVisible(false); },
       [&](TZuzCustomTool& T) { return !Frame(T).Pen()->Visible(); }},
      {"no band, no passe-partout", [](TComponent* O) { return new TFrameTool(O); },
       [&](TZuzCustomTool& T) {
         Frame(T).SetSize(0);
         Frame(T).SetPaspartou(0);
       },
       [&](TZuzCustomTool& T) { return Frame(T).Size() == 0 && Frame(T).Paspartou() == 0; }},
      {"chart not resized", [](TComponent* O) { return new TFrameTool(O); },
       [&](TZuzCustomTool& T) { Frame(T).SetResizeChart(false); },
       [&](TZuzCustomTool& T) { return !Frame(T).ResizeChart(); }},
      {"frame style 7", [](TComponent* O) { return new TFrameTool(O); },
       [&](TZuzCustomTool& T) { Frame(T).SetStyle(7); }, [&](TZuzCustomTool& T) { return Frame(T).Style() == 7; }},
      {"fade from white", [](TComponent* O) { return new TFaderTool(O); },
       [&](TZuzCustomTool& T) { Fader(T).SetColor(clWhite); },
       [&](TZuzCustomTool& T) { return Fader(T).Color() == clWhite; }},
      {"no pause", [](TComponent* O) { return new TFaderTool(O); },
       [&](TZuzCustomTool& T) { Fader(T).SetInitialDelay(0); },
       [&](TZuzCustomTool& T) { return Fader(T).InitialDelay() == 0; }},
      {"parent colour, fade out, slow", [](TComponent* O) { return new TFaderTool(O); },
       [&](TZuzCustomTool& T) {
         Fader(T).SetParentColor(true);
         Fader(T).SetStyle(fsFadeOut);
         Fader(T).SetSpeed(0.1);
       },
       [&](TZuzCustomTool& T) {
         return Fader(T).ParentColor() && Fader(T).Style() == fsFadeOut && Fader(T).Speed() == 0.1;
       }},
      {"fader off", [](TComponent* O) { return new TFaderTool(O); }, [](TZuzCustomTool& T) { T.SetActive(false); },
       [](TZuzCustomTool& T) { return !T.Active(); }},
      {"text at the corner", [](TComponent* O) { return new TText3DTool(O); },
       [&](TZuzCustomTool& T) {
         Text(T).Position()->SetX(0);
         Text(T).Position()->SetY(0);
         Text(T).Position()->SetZ(-4);
       },
       [&](TZuzCustomTool& T) {
         return Text(T).Position()->X() == 0 && Text(T).Position()->Y() == 0 && Text(T).Position()->Z() == -4;
       }},
      {"text turned", [](TComponent* O) { return new TText3DTool(O); },
       [&](TZuzCustomTool& T) {
         Text(T).SetAngle(-0.5);
         Text(T).Rotation()->SetX(1);
         Text(T).Rotation()->SetY(2);
         Text(T).Rotation()->SetZ(3);
       },
       [&](TZuzCustomTool& T) {
         return Text(T).Angle() == -0.5 && Text(T).Rotation()->X() == 1 && Text(T).Rotation()->Y() == 2 &&
                Text(T).Rotation()->Z() == 3;
       }},
      {"text in a black clear brush", [](TComponent* O) { return new TText3DTool(O); },
       [&](TZuzCustomTool& T) {
         Text(T).Brush()->SetColor(clBlack);
         Text(T).Brush()->SetStyle(bsClear);
       },
       [&](TZuzCustomTool& T) { return Text(T).Brush()->Color() == clBlack && Text(T).Brush()->Style() == bsClear; }},
      {"text with a wide red pen", [](TComponent* O) { return new TText3DTool(O); },
       [&](TZuzCustomTool& T) {
         Text(T).Pen()->SetColor(clRed);
         Text(T).Pen()->SetWidth(3);
       },
       [&](TZuzCustomTool& T) { return Text(T).Pen()->Color() == clRed && Text(T).Pen()->Width() == 3; }},
      {"text off", [](TComponent* O) { return new TText3DTool(O); }, [](TZuzCustomTool& T) { T.SetActive(false); },
       [](TZuzCustomTool& T) { return !T.Active(); }},
  };
  for (const auto& K : Cases)
    for (int Way = 0; Way < 3; ++Way) {
      SCOPED_TRACE(QStringLiteral("%1, way %2").arg(QString::fromLatin1(K.Name)).arg(Way).toStdString());
      TImageTChart From;
      TZuzCustomTool* T = K.Make(&From);
      T->SetParentChart(&From);
      K.Set(*T);
      ASSERT_TRUE(K.Holds(*T));
      TImageTChart To;
      ToolsReadBackBy(Way, From, To);
      ASSERT_EQ(To.Tools().Count(), 1);
      TZuzCustomTool* U = To.Tools().Items()[0];
      ASSERT_EQ(U->ClassName(), T->ClassName());
      EXPECT_TRUE(K.Holds(*U));
    }
}

// Assign copies each tool's own list and then the element's part (active,
// brush, pen).
TEST(EffectToolAssign, CopiesTheToolsOwnSettingsAndTheElements)
{
  {
    TFrameTool From(nullptr), To(nullptr);
    From.SetStyle(0);
    TBitmap Own(5, 3);
    Own.ImageData()->fill(Qt::blue);
    TZuzPicture P;
    P.Assign(&Own);
    From.SetFrame(&P);
    From.SetPaspartou(5);
    From.SetResizeChart(false);
    From.SetSize(9);
    From.Brush()->SetStyle(bsSolid);
    From.SetActive(false);
    To.Assign(&From);
    EXPECT_EQ(To.Style(), 0);
    EXPECT_EQ(To.Frame()->Bitmap()->ImageData()->pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(To.Paspartou(), 5);
    EXPECT_FALSE(To.ResizeChart());
    EXPECT_EQ(To.Size(), 9);
    EXPECT_EQ(To.Brush()->Style(), bsSolid);
    EXPECT_FALSE(To.Active());
  }
  {
    TFaderTool From(nullptr), To(nullptr);
    From.SetColor(clYellow);
    From.SetInitialDelay(7);
    From.SetParentColor(true);
    From.SetSpeed(12.5);
    From.SetStyle(fsFadeOut);
    To.Assign(&From);
    EXPECT_EQ(To.Color(), clYellow);
    EXPECT_EQ(To.InitialDelay(), 7);
    EXPECT_TRUE(To.ParentColor());
    EXPECT_EQ(To.Speed(), 12.5);
    EXPECT_EQ(To.Style(), fsFadeOut);
  }
  {
    TText3DTool From(nullptr), To(nullptr);
    From.SetAngle(30);
    From.Font()->SetColor(clRed);
    From.Position()->SetX(7);
    From.Position()->SetZ(11);
    From.Rotation()->SetY(20);
    From.SetText(QStringLiteral("A\rB"));
    From.Pen()->SetWidth(2);
    To.Assign(&From);
    EXPECT_EQ(To.Angle(), 30);
    EXPECT_EQ(To.Font()->Color(), clRed);
    EXPECT_EQ(To.Position()->X(), 7);
    EXPECT_EQ(To.Position()->Z(), 11);
    EXPECT_EQ(To.Rotation()->Y(), 20);
    EXPECT_EQ(To.Text(), QStringLiteral("A\rB"));
    EXPECT_EQ(To.Pen()->Width(), 2);
  }
}
