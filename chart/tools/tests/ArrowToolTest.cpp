// The arrow tool's geometry: turning about the middle, the hit test of
// filled and outlined arrows, the shaft width, a new tool's points, and
// its chart as a designer sees it.
#include "ToolsTestSupport.h"

#include "chart/canvas/Canvas3D.h"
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
  // Turned a quarter: the shaft stands upright.
  K.T->SetFilled(true);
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
