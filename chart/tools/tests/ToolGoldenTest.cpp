// Each drawing tool as the user sees it, on the GDI and the GDI+ canvas,
// flat and in 3D, against golden pictures; and XOR drawing, which drawn a
// second time gives the picture back.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/PointSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/LegendScrollBar.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/core/ChartPage.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/ZuzCombo.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ManualClock.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TAddTool = std::function<void(TImageTChart& C, TPointSeries* S)>;

struct TToolPicture {
  const char* Name;
  TAddTool Add;
};

void AddAnnotation(TImageTChart& C, TPointSeries* S)
{
  auto* A = new TAnnotationTool(&C);
  A->SetParentChart(&C);
  A->SetText(QStringLiteral("Sound velocity\rpeak"));
  A->SetPosition(ppRightTop);
  A->Callout()->Arrow()->SetVisible(true);
  A->Callout()->SetArrowHead(ahSolid);
  C.Draw();
  A->Callout()->SetX(S->CalcXPos(6));
  A->Callout()->SetY(S->CalcYPos(6));
}

void AddCursor(TImageTChart& C, TPointSeries* S)
{
  auto* T = new TCursorTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(S);
  T->SetStyle(cssScope);
  T->SetScopeStyle(scsCircle);
  T->SetScopeSize(8);
  T->SetHorizSize(6);
  T->SetVertSize(6);
  T->SetSnap(true);
  T->SetXValue(3);
  T->SetYValue(30);
  T->Pen()->SetColor(clBlue);
}

void AddDrawLines(TImageTChart& C, TPointSeries*)
{
  auto* T = new TDrawLineTool(&C);
  T->SetParentChart(&C);
  T->Pen()->SetColor(clRed);
  T->Lines()->AddLine(1, 80, 4, 20);
  T->Lines()->AddLine(5, 90, 8, 60)->SetStyle(dlRectangle);
  TDrawLine* E = T->Lines()->AddLine(6, 40, 9, 10);
  E->SetStyle(dlEllipse);
  E->Pen()->SetColor(clGreen);
  T->SetSelected(E);
}

void AddColorLine(TImageTChart& C, TPointSeries*)
{
  auto* L = new TColorLineTool(&C);
  L->SetAxis(C.LeftAxis());
  L->SetValue(65);
  L->Pen()->SetColor(clRed);
  L->Pen()->SetWidth(2);
  L->SetAnnotationValue(true);
}

void AddColorBand(TImageTChart& C, TPointSeries*)
{
  auto* B = new TColorBandTool(&C);
  B->SetAxis(C.BottomAxis());
  B->SetStartValue(2);
  B->SetEndValue(5);
  B->SetColor(clYellow);
  B->SetTransparency(30);
  B->StartLinePen()->SetColor(clRed);
  auto* G = new TColorBandTool(&C);
  G->SetAxis(C.LeftAxis());
  G->SetStartValue(70);
  G->SetEndValue(90);
  G->SetDrawBehind(false);
  G->Gradient()->SetStartColor(clNavy);
  G->Gradient()->SetEndColor(clAqua);
  G->Gradient()->SetVisible(true);
  // A picture stretched over a third band.
  TBitmap Checks;
  Checks.SetSize(4, 4);
  for (int I = 0; I < 4; ++I) {
    Checks.Canvas()->Brush()->SetColor(I % 2 ? clFuchsia : clLime);
    Checks.Canvas()->FillRect(TRect{I, 0, I + 1, 4});
  }
  auto* P = new TColorBandTool(&C);
  P->SetAxis(C.BottomAxis());
  P->SetStartValue(7);
  P->SetEndValue(9);
  P->Picture()->Assign(&Checks);
}

void AddNearest(TImageTChart& C, TPointSeries* S)
{
  auto* N = new TNearestTool(&C);
  N->SetSeries(S);
  N->SetParentChart(&C);
  N->Pen()->SetColor(clRed);
  C.Draw();
  N->Point = 4;
  N->ChartMouseEvent(cmeMove, mbLeft, 0, S->CalcXPos(4) + 30, S->CalcYPos(4) - 25);
}

void AddAxisArrows(TImageTChart& C, TPointSeries*)
{
  for (TChartAxis* A : {C.BottomAxis(), C.LeftAxis()}) {
    auto* T = new TAxisArrowTool(&C);
    T->SetAxis(A);
    T->Brush()->SetColor(clRed);
    T->Brush()->SetBackColor(clRed);
  }
}

// Bands between the left axis' labels, the second one half transparent,
// and plain bands on the bottom axis.
void AddGridBands(TImageTChart& C, TPointSeries*)
{
  auto* Left = new TGridBandTool(&C);
  Left->SetAxis(C.LeftAxis());
  Left->Band1()->SetColor(0xE9E9E9);
  Left->Band2()->SetColor(clAqua);
  Left->Band2()->SetTransparency(50);
  auto* Bottom = new TGridBandTool(&C);
  Bottom->SetAxis(C.BottomAxis());
  Bottom->Band1()->SetColor(clYellow);
  Bottom->Band1()->SetTransparency(70);
  Bottom->Band2()->SetStyle(bsClear);
}

// The rising points and a falling line crossing them at x = 5: yellow
// where the points lie below the line, half-transparent aqua where above.
void AddSeriesBands(TImageTChart& C, TPointSeries* S)
{
  auto* Falling = new TLineSeries(&C);
  C.AddSeries(Falling);
  for (int I = 0; I <= 10; ++I)
    Falling->AddXY(I, 100 - I * 10);
  auto* Below = new TSeriesBandTool(&C);
  Below->SetParentChart(&C);
  Below->SetSeries(S);
  Below->SetSeries2(Falling);
  Below->SetCondition(bcLower);
  Below->Brush()->SetBackColor(clYellow);
  auto* Above = new TSeriesBandTool(&C);
  Above->SetParentChart(&C);
  Above->SetSeries(S);
  Above->SetSeries2(Falling);
  Above->SetCondition(bcHigher);
  Above->Brush()->SetBackColor(clAqua);
  Above->SetTransparency(40);
  Above->Pen()->SetVisible(true);
  Above->Pen()->SetColor(clNavy);
}

// A stairs line filled from x = 2 to 8 down to 20, outlined along the
// steps in blue and along the closing part in red.
void AddRegion(TImageTChart& C, TPointSeries* S)
{
  S->SetActive(false);
  auto* Steps = new TLineSeries(&C);
  C.AddSeries(Steps);
  for (int I = 0; I <= 10; ++I)
    Steps->AddXY(I, 50 + ((I * 37) % 50));
  Steps->SetStairs(true);
  auto* R = new TSeriesRegionTool(&C);
  R->SetParentChart(&C);
  R->SetSeries(Steps);
  R->SetColor(clYellow);
  R->SetAutoBounds(false);
  R->SetLowerBound(2);
  R->SetUpperBound(8);
  R->SetOrigin(20);
  R->Pen()->SetColor(clBlue);
  R->Pen()->SetWidth(2);
  R->OriginPen()->SetVisible(true);
  R->OriginPen()->SetColor(clRed);
}

// Arrows filled and outlined, turned, half transparent and selected.
void AddArrows(TImageTChart& C, TPointSeries*)
{
  const auto Arrow = [&C](TPoint From, TPoint To, double Angle) {
    auto* A = new TArrowTool(&C);
    A->SetParentChart(&C);
    A->FromPoint()->SetX(From.X);
    A->FromPoint()->SetY(From.Y);
    A->ToPoint()->SetX(To.X);
    A->ToPoint()->SetY(To.Y);
    A->SetAngle(Angle);
    return A;
  };
  Arrow({60, 40}, {160, 40}, 0)->Brush()->SetBackColor(clRed);
  TArrowTool* Turned = Arrow({180, 100}, {280, 100}, 60);
  Turned->Brush()->SetBackColor(clLime);
  Turned->SetPercent(100);
  Turned->SetSelected(true);
  TArrowTool* Outline = Arrow({60, 120}, {150, 170}, 0);
  Outline->SetFilled(false);
  Outline->Pen()->SetColor(clBlue);
  Outline->Pen()->SetWidth(2);
  TArrowTool* Glass = Arrow({200, 180}, {120, 80}, -20);
  Glass->Brush()->SetBackColor(clNavy);
  Glass->SetTransparency(50);
  Glass->SetWidth(30);
}

// Scroll bars beside the zoomed bottom axis and the left axis, the second
// with a picture thumb.
void AddScrollBars(TImageTChart& C, TPointSeries*)
{
  C.BottomAxis()->SetMinMax(2, 6);
  C.LeftAxis()->SetMinMax(20, 70);
  auto* Bottom = new TAxisScrollBarTool(&C);
  Bottom->SetParentChart(&C);
  Bottom->SetSize(14);
  auto* Left = new TAxisScrollBarTool(&C);
  Left->SetAxis(C.LeftAxis());
  Left->Thumb()->SetStyle(stsThumb1);
  Left->ArrowBrush()->SetBackColor(clNavy);
  C.Draw();
}

// A legend of the point values with a scroll bar at its right, scrolled
// down by three items.
void AddLegendScrollBar(TImageTChart& C, TPointSeries* S)
{
  for (int I = 11; I <= 30; ++I)
    S->AddXY(I, I * 10);
  C.Legend()->SetVisible(true);
  C.Legend()->SetLegendStyle(lsValues);
  auto* L = new TLegendScrollBar(&C);
  L->SetParentChart(&C);
  L->Thumb()->Brush()->SetBackColor(clTeal);
  C.Draw();
  L->SetPosition(3);
}

// A four-colour picture over the value range of a second series (x 2..8,
// y 20..80), framed in navy, behind the points.
void AddChartImage(TImageTChart& C, TPointSeries*)
{
  auto* Range = new TPointSeries(&C);
  C.AddSeries(Range);
  Range->AddXY(2, 20);
  Range->AddXY(8, 80);
  TBitmap B(40, 40);
  const std::pair<TRect, TColor> Quarters[] = {{TRect{0, 0, 20, 20}, clYellow},
                                               {TRect{20, 0, 40, 20}, clAqua},
                                               {TRect{0, 20, 20, 40}, clLime},
                                               {TRect{20, 20, 40, 40}, clFuchsia}};
  for (const auto& [R, Color] : Quarters) {
    B.Canvas()->Brush()->SetColor(Color);
    B.Canvas()->FillRect(R);
  }
  auto* T = new TChartImageTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(Range);
  T->Picture()->SetGraphic(&B);
  T->Pen()->SetVisible(true);
  T->Pen()->SetColor(clNavy);
  T->Pen()->SetWidth(2);
}

// A combo of four depths at the chart's top right, the third chosen;
// the second one open with the pointer over its first row.
TZuzCombo* AddComboBox(TImageTChart& C)
{
  auto* T = new TZuzCombo(&C);
  T->SetParentChart(&C);
  T->SetPosition(ppRightTop);
  for (const char* Item : {"Surface", "10 m", "50 m", "Bottom"})
    T->Items()->Add(QString::fromLatin1(Item));
  T->SetItemIndex(2);
  return T;
}

void AddCombo(TImageTChart& C, TPointSeries*) { AddComboBox(C); }

void AddOpenCombo(TImageTChart& C, TPointSeries*)
{
  TZuzCombo* T = AddComboBox(C);
  C.Draw();
  T->Expand();
  T->IUnderMouse = 0;
}

// Page 2 of 4 at the top right, both buttons usable.
void AddPageNumber(TImageTChart& C, TPointSeries*)
{
  C.Pages()->SetPointsPerPage(3);
  C.Pages()->SetCurrent(2);
  auto* T = new TPageNumTool(&C);
  T->SetParentChart(&C);
  T->SetPosition(ppRightTop);
}

// A banner 140 pixels wide at the chart's centre, its text moved 42 ticks
// of 5 pixels to the left: 70 pixels past its place, cut at the box's
// left edge.
void AddBanner(TImageTChart& C, TPointSeries*)
{
  TManualClock Clock;
  auto* T = new TBannerTool(&C);
  T->SetParentChart(&C);
  T->SetPosition(ppCenter);
  T->SetText(QStringLiteral("Sound velocity 1482.3 m/s"));
  T->SetWidth(140);
  T->SetHeight(24);
  T->SetScroll(true);
  for (int I = 0; I < 42; ++I)
    Clock.Advance(50);
}

// Two loupes: a square one at 50 % over the lower left points and a round
// one at 80 % with a red border over the upper right.
void AddMagnify(TImageTChart& C, TPointSeries*)
{
  auto* Square = new TMagnifyTool(&C);
  Square->SetParentChart(&C);
  Square->SetLeft(60);
  Square->SetTop(110);
  Square->SetWidth(70);
  Square->SetHeight(60);
  auto* Round = new TMagnifyTool(&C);
  Round->SetParentChart(&C);
  Round->SetLeft(200);
  Round->SetTop(30);
  Round->SetWidth(80);
  Round->SetHeight(80);
  Round->SetCircled(true);
  Round->SetPercent(80);
  Round->Pen()->SetColor(clRed);
  Round->Pen()->SetWidth(2);
}

const TToolPicture ToolPictures[] = {
    {"magnify", AddMagnify},
    {"banner", AddBanner},
    {"pagenumber", AddPageNumber},
    {"combo", AddCombo},
    {"comboopen", AddOpenCombo},
    {"image", AddChartImage},
    {"annotation", AddAnnotation},
    {"cursor", AddCursor},
    {"drawlines", AddDrawLines},
    {"colorline", AddColorLine},
    {"colorband", AddColorBand},
    {"nearest", AddNearest},
    {"axisarrows", AddAxisArrows},
    {"gridband", AddGridBands},
    {"seriesband", AddSeriesBands},
    {"region", AddRegion},
    {"arrows", AddArrows},
    {"scrollbars", AddScrollBars},
    {"legendscrollbar", AddLegendScrollBar},
};

} // namespace

TEST(ToolGolden, EachToolOnBothCanvasesFlatAndIn3D)
{
  for (const TToolPicture& P : ToolPictures)
    for (bool GDIPlus : {false, true})
      for (bool View3D : {false, true}) {
        const QString Name =
            QStringLiteral("%1_%2_%3")
                .arg(QString::fromLatin1(P.Name), GDIPlus ? QStringLiteral("gdiplus") : QStringLiteral("gdi"),
                     View3D ? QStringLiteral("3d") : QStringLiteral("2d"));
        SCOPED_TRACE(Name.toStdString());
        TPointSeries* S = nullptr;
        auto C = ToolGoldenChart(GDIPlus, View3D, &S);
        P.Add(*C, S);
        C->Draw();
        EXPECT_GOLDEN(C->Image, Name, 8, 12);
      }
}

TEST(ToolGolden, XorDrawingTwiceGivesThePictureBack)
{
  for (bool GDIPlus : {false, true}) {
    SCOPED_TRACE(GDIPlus ? "gdiplus" : "gdi");
    TPointSeries* S = nullptr;
    auto C = ToolGoldenChart(GDIPlus, false, &S);
    auto* Cursor = new TCursorTool(C.get());
    Cursor->SetParentChart(C.get());
    Cursor->SetSeries(S);
    auto* Lines = new TDrawLineTool(C.get());
    Lines->SetParentChart(C.get());
    TDrawLine* L = Lines->Lines()->AddLine(2, 20, 7, 70);
    auto* Line = new TColorLineTool(C.get());
    Line->SetAxis(C->BottomAxis());
    Line->SetValue(8);
    C->Draw();
    const QImage Before = C->Image.copy();
    const std::pair<const char*, std::function<void()>> Drawings[] = {
        {"cursor", [&] { Cursor->RedrawCursor(); }},
        {"figure", [&] { Lines->RedrawLine(L); }},
        {"colour line", [&] { Line->InternalDrawLine(false); }},
    };
    for (const auto& [What, Draw] : Drawings) {
      SCOPED_TRACE(What);
      Draw();
      EXPECT_NE(C->Image, Before);
      Draw();
      EXPECT_EQ(C->Image, Before);
    }
  }
}
