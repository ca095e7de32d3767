// The annotation: its box at the five places and at pixel or percent
// positions, where its callout leaves the box and how far it reaches, its
// click area up to the edge pixels, flat or at a depth, the hover and
// click events on the real chart, the setters that switch sizing and
// placing, and what a copy takes.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzSelected.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/tests/FormText.h"
#include "platform/tests/GoldenImage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// An annotation of 60 x 20 pixels on a chart whose bounds are 0..399 x
// 0..299 (the bounds' right and bottom lie outside, as everywhere).
class AnnotationPlaces : public ::testing::Test {
protected:
  void SetUp() override
  {
    C.Draw();
    A = new TAnnotationTool(&C);
    A->SetParentChart(&C);
    A->SetText(QStringLiteral("Fix"));
    A->SetWidth(60);
    A->SetHeight(20);
  }
  TImageTChart C{399, 299};
  TAnnotationTool* A = nullptr;
};

} // namespace

TEST_F(AnnotationPlaces, TheFivePlacesAndTheCustomPositions)
{
  ASSERT_EQ(C.ChartBounds().Right, 399);
  ASSERT_EQ(C.ChartBounds().Bottom, 299);
  ASSERT_FALSE(A->AutoSize());
  struct Case {
    const char* Name;
    TAnnotationPosition Position;
    TPoint LeftTop;
  };
  const Case Cases[] = {
      {"left top", ppLeftTop, {10, 10}},          {"left bottom", ppLeftBottom, {10, 270}},
      {"right top", ppRightTop, {330, 10}},       {"right bottom", ppRightBottom, {330, 270}},
      {"centre truncates", ppCenter, {169, 139}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    A->SetPosition(K.Position);
    const TRect R = A->GetBounds();
    EXPECT_EQ(R.Left, K.LeftTop.X);
    EXPECT_EQ(R.Top, K.LeftTop.Y);
    EXPECT_EQ(R.Width(), 60);
    EXPECT_EQ(R.Height(), 20);
  }
  A->SetLeft(50);
  A->SetTop(50);
  EXPECT_EQ(A->GetBounds().Left, 50);
  EXPECT_EQ(A->Width(), 60);
  A->SetPositionUnits(muPercent);
  const TRect P = A->GetBounds();
  EXPECT_EQ(P.Left, 200);
  EXPECT_EQ(P.Top, 150);
  EXPECT_EQ(P.Right, 260);
  // A new fixed place drops the custom position.
  A->SetPosition(ppRightTop);
  EXPECT_EQ(A->GetBounds().Left, 330);
}

TEST(AnnotationCallout, TheArrowLeavesTheBoxOnTheSideFacingThePoint)
{
  const TRect Box{100, 50, 160, 70};
  struct Case {
    const char* Name;
    TPoint P;
    TPoint Start;
  };
  const Case Cases[] = {
      {"left and above", {20, 10}, {100, 50}},
      {"straight below", {130, 200}, {130, 70}},
      {"inside", {120, 60}, {130, 60}},
      {"right, level", {300, 60}, {160, 60}},
      {"on the right edge", {160, 60}, {130, 60}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    const TPoint Q = AnnotationCloserPoint(Box, K.P);
    EXPECT_EQ(Q.X, K.Start.X);
    EXPECT_EQ(Q.Y, K.Start.Y);
  }
}

TEST_F(AnnotationPlaces, AClickCountsUpToTheEdgePixels)
{
  A->SetPosition(ppLeftTop);
  C.Draw();
  const TRect R = A->GetBounds();
  struct Case {
    TPoint P;
    bool In;
  };
  const Case Cases[] = {{{R.Left, R.Top}, true},
                        {{R.Right, R.Bottom}, true},
                        {{R.Right + 1, R.Bottom}, false},
                        {{R.Right, R.Bottom + 1}, false},
                        {{R.Left - 1, R.Top}, false}};
  for (const Case& K : Cases)
    EXPECT_EQ(A->Clicked(K.P.X, K.P.Y), K.In) << K.P.X << "," << K.P.Y;
}

TEST_F(AnnotationPlaces, SizeAndAssignment)
{
  A->SetAutoSize(true);
  const int32_t W = A->Width();
  A->SetWidth(W);
  EXPECT_TRUE(A->AutoSize());
  A->SetWidth(W + 5);
  EXPECT_FALSE(A->AutoSize());
  TAnnotationTool B(nullptr);
  B.SetDraw3D(true);
  A->SetZ(7);
  A->SetPosition(ppCenter);
  B.Assign(A);
  EXPECT_TRUE(B.Draw3D());
  EXPECT_EQ(B.Z(), 7);
  EXPECT_EQ(B.Position(), ppCenter);
  EXPECT_EQ(B.Text(), QStringLiteral("Fix"));
  // A name given outside loading becomes the text.
  A->SetName(QStringLiteral("Note1"));
  EXPECT_EQ(A->Text(), QStringLiteral("Note1"));
}

TEST(AnnotationMouse, ClicksHoverAndTheCursorOnTheRealChart)
{
  TToolFormChart F;
  auto* A = new TAnnotationTool(F.Form.get());
  A->SetParentChart(F.Chart);
  A->SetText(QStringLiteral("Station 4"));
  A->SetCursor(crHandPoint);
  A->Selected()->Hover()->SetVisible(true);
  F.Paint();
  const TRect R = A->GetBounds();
  const QPoint Inside((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  QStringList Log;
  A->OnClick = [&](TAnnotationTool*, TMouseButton, TShiftState, int32_t, int32_t) { Log << "click"; };
  A->OnDblClick = [&](TAnnotationTool*, TMouseButton, TShiftState, int32_t, int32_t) { Log << "double"; };
  F.Move(Inside, Qt::NoButton);
  EXPECT_EQ(A->Selected()->HoverIndex(), 0);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
  QTest::mouseDClick(F.W(), Qt::LeftButton, Qt::NoModifier, Inside);
  EXPECT_EQ(Log, QStringList({"click", "double"}));
  Log.clear();
  const QPoint Outside(R.Right + 30, R.Bottom + 30);
  QTest::mouseDClick(F.W(), Qt::LeftButton, Qt::NoModifier, Outside);
  EXPECT_TRUE(Log.isEmpty());
  F.Move(Outside, Qt::NoButton);
  EXPECT_EQ(A->Selected()->HoverIndex(), -1);
  // The pointer leaving the chart from inside the box takes the highlight away.
  F.Move(Inside, Qt::NoButton);
  ASSERT_EQ(A->Selected()->HoverIndex(), 0);
  QEvent Leave(QEvent::Leave);
  QCoreApplication::sendEvent(F.W(), &Leave);
  EXPECT_EQ(A->Selected()->HoverIndex(), -1);
  // The box takes the hover moves only: a drag that starts on it still zooms.
  F.Drag(Inside, Inside + QPoint(120, 100));
  EXPECT_EQ(F.Zooms, 1);
}

// The box is drawn between the two draw events, with the text the tool
// gives at that moment; while hovered its frame takes the hover pen for
// that drawing only.
TEST(AnnotationDrawing, TheDrawEventsAroundTheBoxAndTheHoverFrame)
{
  TImageTChart C;
  auto Owned = std::make_unique<TTextLogCanvas>();
  TTextLogCanvas* Log = Owned.get();
  C.SetInternalCanvas(std::move(Owned));
  auto* A = new TAnnotationTool(&C);
  A->SetParentChart(&C);
  A->SetText(QStringLiteral("Sounding 12"));
  A->SetPosition(ppCenter);
  A->Shape()->Shadow()->SetVisible(false);
  A->Shape()->Frame()->SetColor(clRed);
  A->Selected()->Hover()->SetVisible(true);
  A->Selected()->Hover()->Pen()->SetColor(clBlue);
  QStringList Events;
  A->OnBeforeDraw = [&](TObject*) {
    Events << (Log->Texts.contains(QStringLiteral("Sounding 12")) ? "before, drawn" : "before");
  };
  A->OnAfterDraw = [&](TObject*) {
    Events << (Log->Texts.contains(QStringLiteral("Sounding 12")) ? "after, drawn" : "after");
  };
  C.Draw();
  EXPECT_EQ(Events, QStringList({"before", "after, drawn"}));

  const TRect R = A->GetBounds();
  const QPoint Edge(R.Left, (R.Top + R.Bottom) / 2);
  const QColor Plain = C.Image.pixelColor(Edge);
  A->Selected()->SetHoverIndex(0);
  C.Draw();
  const QColor Hovered = C.Image.pixelColor(Edge);
  EXPECT_GT(Plain.red(), Plain.blue());
  EXPECT_GT(Hovered.blue(), Hovered.red());
  EXPECT_EQ(A->Shape()->Frame()->Color(), clRed);
}

// Every published setting of an annotation and its callout comes back from
// a chart stream; the size is written only once it is fixed, and the text
// and custom position travel inside the shape, not beside it.
TEST(AnnotationStream, ThePublishedSettingsComeBack)
{
  TImageTChart C;
  auto* A = new TAnnotationTool(&C);
  A->SetName(QStringLiteral("Fixed"));
  A->SetParentChart(&C);
  A->SetText(QStringLiteral("Buoy"));
  A->SetWidth(77);
  A->SetHeight(33);
  A->SetClipText(false);
  A->SetCursor(crHandPoint);
  A->SetDraw3D(true);
  A->SetPosition(ppCenter);
  A->SetPositionUnits(muPercent);
  A->SetTextAlign(taCenter);
  A->SetZ(5);
  A->Callout()->SetX(11);
  A->Callout()->SetY(12);
  A->Callout()->SetZ(13);
  A->Callout()->SetVisible(true);
  A->Callout()->Arrow()->SetVisible(true);
  A->Selected()->Hover()->SetVisible(false);
  auto* B = new TAnnotationTool(&C);
  B->SetName(QStringLiteral("Placed"));
  B->SetParentChart(&C);
  B->SetText(QString());
  B->SetLeft(40);
  B->SetTop(30);
  B->SetActive(false);

  const std::string Form = TextOf(&C);
  const size_t Placed = Form.find("object Placed");
  ASSERT_NE(Placed, std::string::npos);
  const std::string PlacedForm = Form.substr(Placed);
  for (const char* Absent : {"\n    Width =", "\n    Height =", "\n    Text =", "\n    Left =", "\n    Top ="})
    EXPECT_EQ(PlacedForm.find(Absent), std::string::npos) << Absent;

  TImageTChart Back;
  ToolsReadBack(C, Back);
  Back.Draw();
  ASSERT_EQ(Back.Tools().Items().size(), 2u);
  auto* A2 = dynamic_cast<TAnnotationTool*>(Back.Tools().Items()[0]);
  auto* B2 = dynamic_cast<TAnnotationTool*>(Back.Tools().Items()[1]);
  ASSERT_NE(A2, nullptr);
  ASSERT_NE(B2, nullptr);
  EXPECT_EQ(A2->Text(), QStringLiteral("Buoy"));
  EXPECT_FALSE(A2->AutoSize());
  EXPECT_EQ(A2->Width(), 77);
  EXPECT_EQ(A2->Height(), 33);
  EXPECT_FALSE(A2->ClipText());
  EXPECT_EQ(A2->Cursor(), crHandPoint);
  EXPECT_TRUE(A2->Draw3D());
  EXPECT_EQ(A2->Position(), ppCenter);
  EXPECT_EQ(A2->PositionUnits(), muPercent);
  EXPECT_EQ(A2->TextAlignment(), taCenter);
  EXPECT_EQ(A2->Z(), 5);
  EXPECT_EQ(A2->Callout()->XPosition(), 11);
  EXPECT_EQ(A2->Callout()->YPosition(), 12);
  EXPECT_EQ(A2->Callout()->ZPosition(), 13);
  EXPECT_TRUE(A2->Callout()->Visible());
  EXPECT_TRUE(A2->Callout()->Arrow()->Visible());
  EXPECT_FALSE(A2->Selected()->Hover()->Visible());
  // Read back, the name does not replace the emptied text.
  EXPECT_EQ(B2->Name(), QStringLiteral("Placed"));
  EXPECT_TRUE(B2->Text().isEmpty());
  EXPECT_TRUE(B2->AutoSize());
  EXPECT_TRUE(B2->Shape()->CustomPosition());
  EXPECT_EQ(B2->Left(), 40);
  EXPECT_EQ(B2->Top(), 30);
  EXPECT_FALSE(B2->Active());
  EXPECT_FALSE(B2->Shape()->Visible());
  EXPECT_FALSE(B2->Callout()->Visible());
  EXPECT_FALSE(B2->Callout()->Arrow()->Visible());
}

// A percent position that falls on a half pixel rounds to the even
// neighbour: 25 % of 402 pixels is 100.5 (100), 50 % of 299 is 149.5 (150).
TEST(AnnotationPercent, HalfPixelsRoundToTheEvenNeighbour)
{
  TImageTChart C{401, 298};
  C.Draw();
  ASSERT_EQ(C.ChartBounds().Right, 401);
  ASSERT_EQ(C.ChartBounds().Bottom, 298);
  auto* A = new TAnnotationTool(&C);
  A->SetParentChart(&C);
  A->SetText(QStringLiteral("Half"));
  A->SetPositionUnits(muPercent);
  A->SetLeft(25);
  A->SetTop(50);
  const TRect R = A->GetBounds();
  EXPECT_EQ(R.Left, 100);
  EXPECT_EQ(R.Top, 150);
}

namespace {

// A 3D view turned and in perspective, where a depth moves a pixel.
void TurnInPerspective(TImageTChart& C)
{
  C.SetView3D(true);
  C.View3DOptions()->SetOrthogonal(false);
  C.View3DOptions()->SetRotation(330);
  C.View3DOptions()->SetElevation(340);
  C.View3DOptions()->SetPerspective(50);
}

} // namespace

// In a 3D chart the callout's line starts at its point placed at the
// callout's depth, as every point of the chart at that depth is drawn; the
// box stays flat in front.
TEST(AnnotationCallout, InA3DChartTheLineStartsAtThePointsDepth)
{
  TImageTChart C{400, 300};
  TurnInPerspective(C);
  auto* A = new TAnnotationTool(&C);
  A->SetParentChart(&C);
  A->SetText(QStringLiteral("Mooring"));
  A->Callout()->Arrow()->SetVisible(true);
  A->Callout()->Arrow()->SetColor(clRed);
  A->Callout()->SetX(250);
  A->Callout()->SetY(200);
  C.Draw();
  A->Callout()->SetZ(C.Width3D());
  C.Draw();
  const TPoint At = C.InternalCanvas()->Calculate3DPosition(250, 200, C.Width3D());
  ASSERT_GT(std::abs(At.X - 250) + std::abs(At.Y - 200), 4);
  const QColor Start = C.Image.pixelColor(At.X, At.Y);
  EXPECT_GT(Start.red(), Start.green() + 40) << At.X << "," << At.Y;
  const QColor Flat = C.Image.pixelColor(250, 200);
  EXPECT_LT(Flat.red(), Flat.green() + 40);
}

// A callout with a distance stops that many pixels short of its point,
// back toward the box: from the middle of the box's bottom edge (199, 159)
// straight down toward (199, 290), 60 pixels short ends at (199, 230).
TEST(AnnotationCallout, ADistanceStopsTheArrowShortOfItsPoint)
{
  const struct {
    int32_t Distance;
    bool ReachesBelow;
  } Cases[] = {{0, true}, {60, false}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Distance);
    TImageTChart C{399, 299};
    C.Draw();
    auto* A = new TAnnotationTool(&C);
    A->SetParentChart(&C);
    A->SetText(QStringLiteral("Mooring"));
    A->SetWidth(60);
    A->SetHeight(20);
    A->SetPosition(ppCenter);
    A->Callout()->Arrow()->SetVisible(true);
    A->Callout()->Arrow()->SetColor(clRed);
    A->Callout()->Arrow()->SetWidth(3);
    A->Callout()->SetX(199);
    A->Callout()->SetY(290);
    A->Callout()->SetDistance(K.Distance);
    C.Draw();
    ASSERT_EQ(A->GetBounds().Bottom, 159);
    const auto Red = [&C](int32_t Y) {
      const QColor P = C.Image.pixelColor(199, Y);
      return P.red() > 200 && P.green() < 80 && P.blue() < 80;
    };
    EXPECT_TRUE(Red(170));
    EXPECT_TRUE(Red(225));
    EXPECT_EQ(Red(245), K.ReachesBelow);
    EXPECT_EQ(Red(280), K.ReachesBelow);
  }
}

// Drawn at a depth, the box is hit where it shows: its rectangle projected
// at that depth, not the flat one.
TEST(AnnotationHit, ABoxDrawnAtADepthIsHitWhereItShows)
{
  TImageTChart C{400, 300};
  TurnInPerspective(C);
  auto* A = new TAnnotationTool(&C);
  A->SetParentChart(&C);
  A->SetText(QStringLiteral("Deep"));
  A->SetWidth(60);
  A->SetHeight(20);
  A->SetPosition(ppCenter);
  A->SetDraw3D(true);
  C.Draw();
  A->SetZ(C.Width3D());
  C.Draw();
  const TRect Flat = A->GetBounds();
  const TRect Shown = C.InternalCanvas()->CalcRect3D(Flat, C.Width3D());
  // The two do not overlap wholly: a corner of each lies outside the other.
  const TPoint InShownOnly{Shown.Left < Flat.Left ? Shown.Left : Shown.Right,
                           Shown.Top < Flat.Top ? Shown.Top : Shown.Bottom};
  const TPoint InFlatOnly{Shown.Left < Flat.Left ? Flat.Right : Flat.Left,
                          Shown.Top < Flat.Top ? Flat.Bottom : Flat.Top};
  ASSERT_FALSE(InShownOnly.X >= Flat.Left && InShownOnly.X <= Flat.Right && InShownOnly.Y >= Flat.Top &&
               InShownOnly.Y <= Flat.Bottom);
  ASSERT_FALSE(InFlatOnly.X >= Shown.Left && InFlatOnly.X <= Shown.Right && InFlatOnly.Y >= Shown.Top &&
               InFlatOnly.Y <= Shown.Bottom);
  EXPECT_TRUE(A->Clicked(InShownOnly.X, InShownOnly.Y));
  EXPECT_FALSE(A->Clicked(InFlatOnly.X, InFlatOnly.Y));
  // Flat again, the flat rectangle is what counts.
  A->SetDraw3D(false);
  C.Draw();
  EXPECT_FALSE(A->Clicked(InShownOnly.X, InShownOnly.Y));
  EXPECT_TRUE(A->Clicked(InFlatOnly.X, InFlatOnly.Y));
}

// A copy takes the callout (its point and its own settings), the place
// and its units, the hover, the box with its text and the depth, then
// the element's settings; whether it draws at a depth stays its own.
TEST(AnnotationAssign, TheCopyTakesItsListButKeepsItsOwnDraw3D)
{
  TImageTChart C;
  auto* From = new TAnnotationTool(&C);
  From->SetParentChart(&C);
  From->SetText(QStringLiteral("Buoy 7"));
  From->Shape()->SetColor(clYellow);
  From->SetPosition(ppRightBottom);
  From->SetPositionUnits(muPercent);
  From->SetZ(9);
  From->SetDraw3D(true);
  From->Callout()->SetX(11);
  From->Callout()->SetY(12);
  From->Callout()->SetZ(13);
  From->Callout()->SetVisible(true);
  From->Callout()->Arrow()->SetVisible(true);
  From->Callout()->SetDistance(4);
  From->Selected()->Hover()->SetVisible(false);
  From->SetActive(false);
  for (bool OwnDraw3D : {false, true}) {
    SCOPED_TRACE(OwnDraw3D);
    TAnnotationTool To(nullptr);
    To.SetDraw3D(OwnDraw3D);
    To.Assign(From);
    EXPECT_EQ(To.Text(), QStringLiteral("Buoy 7"));
    EXPECT_EQ(To.Shape()->Color(), clYellow);
    EXPECT_EQ(To.Position(), ppRightBottom);
    EXPECT_EQ(To.PositionUnits(), muPercent);
    EXPECT_EQ(To.Z(), 9);
    EXPECT_EQ(To.Draw3D(), OwnDraw3D);
    EXPECT_EQ(To.Callout()->XPosition(), 11);
    EXPECT_EQ(To.Callout()->YPosition(), 12);
    EXPECT_EQ(To.Callout()->ZPosition(), 13);
    EXPECT_TRUE(To.Callout()->Visible());
    EXPECT_TRUE(To.Callout()->Arrow()->Visible());
    EXPECT_EQ(To.Callout()->Distance(), 4);
    EXPECT_FALSE(To.Selected()->Hover()->Visible());
    EXPECT_FALSE(To.Active());
  }
}
