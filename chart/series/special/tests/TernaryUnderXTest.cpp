// A ternary chart worked with the real mouse on a real X display
// (XSession.h): a click on a point's marker reports that point to the
// pointer click handler, with the pixel clicked; a click inside the
// triangle away from every marker reports nothing.
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/special/TernarySeries.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TernaryUnderX, AClickOnAMarkerReportsItsPoint)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Ternary clicks"));
  Form.SetBounds(60, 60, 520, 420);
  auto* Chart = new TChart(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(0, 0, 500, 400);
  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Chart->Legend()->SetVisible(false);
  auto* S = new TTernarySeries(&Form);
  Chart->AddSeries(S);
  S->Pointer()->SetHorizSize(6);
  S->Pointer()->SetVertSize(6);
  S->AddXYZ(60, 20, 20);
  S->AddXYZ(10, 30, 60);
  struct TReport {
    int32_t Index, X, Y;
  };
  std::vector<TReport> Reports;
  S->OnClickPointer = [&](TTernarySeries*, int32_t ValueIndex, int32_t X, int32_t Y) {
    Reports.push_back({ValueIndex, X, Y});
  };
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.WidgetOrNull()) && S->VertexA.Y > 0 && S->CalcXPos(1) > 0; },
                      "the triangle drawn"))
      return;
    // The second point's marker, and the triangle's middle, where no
    // marker stands (the first point lies higher up, the second lower left).
    const TPoint Marker = User.OnMain([&] { return TPoint{S->CalcXPos(1) + 2, S->CalcYPos(1) - 1}; });
    const TPoint Empty = User.OnMain([&] { return TPoint{(S->VertexB.X + S->VertexC.X) / 2 + 40, S->VertexC.Y - 20}; });
    const auto Screen = [&](TPoint P) { return User.OnMain([&] { return ToQPoint(Chart->ClientToScreen(P)); }); };
    User.Click(Screen(Marker));
    User.WaitFor([&] { return !Reports.empty(); }, "the marker's click reported");
    User.OnMain([&] {
      ASSERT_EQ(Reports.size(), 1U);
      EXPECT_EQ(Reports[0].Index, 1);
      EXPECT_EQ(Reports[0].X, Marker.X);
      EXPECT_EQ(Reports[0].Y, Marker.Y);
    });
    // A click away from the markers reports nothing; a click on the first
    // marker afterwards shows the empty click was handled and passed over.
    User.Click(Screen(Empty));
    const TPoint First = User.OnMain([&] { return TPoint{S->CalcXPos(0), S->CalcYPos(0)}; });
    User.Click(Screen(First));
    User.WaitFor([&] { return Reports.size() >= 2; }, "the first marker's click reported");
    User.OnMain([&] {
      ASSERT_EQ(Reports.size(), 2U);
      EXPECT_EQ(Reports[1].Index, 0);
    });
  });
}
