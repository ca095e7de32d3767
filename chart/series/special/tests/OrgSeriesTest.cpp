// Organisation charts: rows centred under their superiors with square or
// diagonal connectors, hidden subtrees, deleting whole subtrees (also of
// nodes that name each other), levels, clicks, items kept one-to-one with
// the values, and a whole chart against golden pictures.
#include "chart/series/special/OrgSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartLegend.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {
// Builds a segment in the form of the strings Redraw returns. The ends are not sorted, so the
// arguments must follow the direction in which the line is drawn.
QString OrgTestSeg(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
{
  return QStringLiteral("%1,%2-%3,%4").arg(X0).arg(Y0).arg(X1).arg(Y1);
}

// Integer division drops the half pixel: edges 10 and 15 give 12. Expected connector ends must be
// computed this way to match exactly.
int32_t OrgTestCentre(const TRect& R) { return (R.Left + R.Right) / 2; }

} // namespace

TEST(OrgSeries, SquareConnectorsUnderOneSuperior)
{
  TPixelChart C;
  auto* S = Add<TOrgSeries>(C);
  const int32_t Boss = S->Add(QStringLiteral("Boss"), -1);
  for (const char* T : {"One", "Two", "Three"})
    S->Add(QString::fromLatin1(T), Boss);
  // Redraw lays the boxes out as well as returning the lines, so ShapeBounds is read only
  // afterwards.
  const QStringList Lines = C.Redraw();
  const TRect B = S->Item(0)->ShapeBounds, A = S->Item(1)->ShapeBounds, Z = S->Item(3)->ShapeBounds;
  // Subordinates start the spacing below the tallest box of the row above.
  EXPECT_EQ(A.Top, B.Top + B.Bottom - B.Top + 1 + 16);
  // The row is centred under its superior.
  EXPECT_NEAR((A.Left + Z.Right) / 2, OrgTestCentre(B), 2);
  // The shared horizontal line runs half the spacing of 16 above the subordinates.
  const int32_t Yc = A.Top - 8;
  EXPECT_TRUE(Lines.contains(OrgTestSeg(OrgTestCentre(A), Yc, OrgTestCentre(Z), Yc))) << Lines.join(u' ').toStdString();
  for (int32_t I = 1; I <= 3; ++I) {
    const TRect R = S->Item(I)->ShapeBounds;
    EXPECT_TRUE(Lines.contains(OrgTestSeg(OrgTestCentre(R), Yc, OrgTestCentre(R), R.Top))) << I;
  }
  EXPECT_TRUE(Lines.contains(OrgTestSeg(OrgTestCentre(B), B.Bottom, OrgTestCentre(B), Yc)));
  // One horizontal line, three drops to the subordinates and one stem from the superior make five,
  // so nothing else may be drawn.
  EXPECT_EQ(Lines.size(), 5);
  // Boxes sized to their texts, each text written once.
  EXPECT_GT(S->Item(3)->Width(), S->Item(1)->Width());
  EXPECT_EQ(LoggedTexts(C.Canvas->Log).count(QStringLiteral("Three")), 1);
}

TEST(OrgSeries, SingleSubordinateAndDiagonalLines)
{
  TPixelChart C;
  auto* S = Add<TOrgSeries>(C);
  S->Add(QStringLiteral("Boss"), -1);
  S->Add(QStringLiteral("Aide"), 0);
  QStringList Lines = C.Redraw();
  const TRect B = S->Item(0)->ShapeBounds, A = S->Item(1)->ShapeBounds;
  // With one subordinate there is no horizontal piece, just one straight line at the subordinate's
  // centre. Comparing the whole list also rules out extra lines.
  EXPECT_EQ(Lines, QStringList{OrgTestSeg(OrgTestCentre(A), B.Bottom, OrgTestCentre(A), A.Top)});
  // Diagonal: from the superior's bottom centre to each subordinate's top.
  S->Add(QStringLiteral("Clerk"), 0);
  S->SetLineStyle(lsDiagonal);
  Lines = C.Redraw();
  // Both boxes are read again because adding a node changes the layout. The subordinate's end
  // comes first in the logged segment.
  for (int32_t I = 1; I <= 2; ++I) {
    const TRect R = S->Item(I)->ShapeBounds;
    const TRect P = S->Item(0)->ShapeBounds;
    EXPECT_TRUE(Lines.contains(OrgTestSeg(OrgTestCentre(R), R.Top, OrgTestCentre(P), P.Bottom))) << I;
  }
  // Diagonal lines share no horizontal piece or stem, so there is one line per subordinate.
  EXPECT_EQ(Lines.size(), 2);
}

TEST(OrgSeries, TopNodesSideBySideAndHiddenSubtrees)
{
  TPixelChart C;
  auto* S = Add<TOrgSeries>(C);
  S->Add(QStringLiteral("Left"), -1);
  S->Add(QStringLiteral("Right"), -1);
  S->Add(QStringLiteral("Hidden"), 0);
  S->Add(QStringLiteral("Beneath"), 2);
  // No node has index 99, so this one has neither a parent nor a place among the top nodes, which
  // are marked by -1.
  S->Add(QStringLiteral("Stray"), 99);
  // Hiding node 2 also takes node 3 out of the picture, as it is reached only through node 2.
  S->Item(2)->GetFormat()->SetVisible(false);
  const QStringList Lines = C.Redraw();
  const TRect L = S->Item(0)->ShapeBounds, R = S->Item(1)->ShapeBounds;
  EXPECT_EQ(L.Top, R.Top);
  // Right is the last column inside the box, so the next box starts one pixel further plus the gap
  // of 8: a right edge of 100 puts it at 109.
  EXPECT_EQ(R.Left, L.Right + 1 + 8);
  EXPECT_NEAR((L.Left + R.Right) / 2, C.ChartXCenter(), 2);
  // The only links run from 0 to 2 and from 2 to 3, and both touch hidden nodes.
  EXPECT_TRUE(Lines.isEmpty());
  const QStringList Texts = LoggedTexts(C.Canvas->Log);
  for (const char* T : {"Hidden", "Beneath", "Stray"}) {
    EXPECT_FALSE(Texts.contains(QString::fromLatin1(T))) << T;
  }
  EXPECT_EQ(S->Item(4)->Parent(), nullptr);
  // Only the row of top nodes counts, since the levels below it are hidden.
  EXPECT_EQ(S->MaxLevels(), 1);
  EXPECT_EQ(S->Bounds().Left, L.Left);
  EXPECT_EQ(S->Bounds().Top, L.Top);
  // Right: past the last box and its shadow; bottom: the lowest box with
  // its shadow.
  const TZuzShadow* Shadow = S->Format()->Shadow();
  const bool Shades = Shadow->Visible();
  // A hidden shadow or a negative offset adds nothing. The right side lies one past the last
  // column while the bottom has no such extra pixel: a box ending at 200 and 50 with a shadow of 3
  // gives 204 and 53.
  EXPECT_EQ(S->Bounds().Right, R.Right + 1 + (Shades ? std::max(0, Shadow->HorizSize()) : 0));
  EXPECT_EQ(S->Bounds().Bottom, std::max(L.Bottom, R.Bottom) + (Shades ? std::max(0, Shadow->VertSize()) : 0));
}

TEST(OrgSeries, DeletesWholeSubtreesAndRenumbers)
{
  // Superiors are indices, so every deletion must also renumber those that remain. In the first
  // row deleting 1 takes 3 and 5 with it; 0, 2 and 4 become 0, 1 and 2, and the superior of n4
  // changes from 2 to 1.
  const struct {
    const char* Name;
    std::vector<int32_t> Superiors;
    int32_t Deleted;
    std::vector<int32_t> Left; // superiors afterwards
    QStringList Labels;
  } Cases[] = {
      // 0 top; 1, 2 under 0; 3 under 1; 4 under 2; 5 under 3.
      {"a middle subtree", {-1, 0, 0, 1, 2, 3}, 1, {-1, 0, 1}, {"n0", "n2", "n4"}},
      {"a leaf", {-1, 0, 0, 1, 2, 3}, 4, {-1, 0, 0, 1, 3}, {"n0", "n1", "n2", "n3", "n5"}},
      {"the top", {-1, 0, 0, 1, 2, 3}, 0, {}, {}},
      // 1 and 2 name each other, as a chart file may hold them.
      {"a loop", {-1, 2, 1, 0}, 1, {-1, 0}, {"n0", "n3"}},
      {"a node under itself", {-1, 1, 0}, 1, {-1, 0}, {"n0", "n2"}},
      // A superior changed to point to a later node.
      {"a later superior", {-1, 3, 0, 0}, 3, {-1, 0}, {"n0", "n2"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Deleting must work without a chart and before any drawing.
    TOrgSeries S(nullptr);
    // Some rows name a superior that is added later or is the node itself, so Add has to keep the
    // number as given.
    for (size_t I = 0; I < K.Superiors.size(); ++I)
      S.Add(QStringLiteral("n%1").arg(I), K.Superiors[I]);
    // The search for subordinates must end on loops and must also look at lower indices: in the
    // last row node 1 hangs under node 3 and goes with it.
    S.Delete(K.Deleted);
    ASSERT_EQ(S.Count(), int32_t(K.Left.size()));
    EXPECT_EQ(S.Items()->Count(), S.Count());
    for (int32_t I = 0; I < S.Count(); ++I) {
      EXPECT_EQ(S.Item(I)->Superior(), K.Left[size_t(I)]) << I;
      EXPECT_EQ(S.Item(I)->Text(), K.Labels[I]);
    }
  }
}

TEST(OrgSeries, LevelsAndItems)
{
  TOrgSeries S(nullptr);
  const int32_t Top = S.Add(QStringLiteral("top"), -1);
  TOrgItem* Child = S.Item(Top)->AddChild(QStringLiteral("child"));
  TOrgItem* Brother = Child->AddBrother(QStringLiteral("brother"));
  TOrgItem* Grand = Brother->AddChild(QStringLiteral("grand"));
  // The count is taken before the add, so this node gets index 4 and superior 4, itself.
  const int32_t Self = S.Add(QStringLiteral("self"), S.Count());
  // Index 5 names index 6 before that node exists, and the next add closes the loop by naming 5.
  const int32_t A = S.Add(QStringLiteral("a"), S.Count() + 1);
  S.Add(QStringLiteral("b"), A);
  // Level counts the steps upwards and must stop on a loop: a node under itself stays at 0, and
  // two that name each other are both at 1.
  const struct {
    int32_t Index, Level;
  } Cases[] = {{0, 0}, {Child->Index(), 1}, {Brother->Index(), 1}, {Grand->Index(), 2}, {Self, 0}, {A, 1}, {A + 1, 1}};
  for (const auto& K : Cases) {
    EXPECT_EQ(S.Item(K.Index)->Level(), K.Level) << K.Index;
  }
  EXPECT_EQ(Brother->Superior(), 0);
  EXPECT_EQ(S.FirstChild(0), Child->Index());
  // The deepest level is 2, and levels count from 0, so there are three.
  EXPECT_EQ(S.MaxLevels(), 3);
  // Items follow swaps and clears.
  Grand->GetFormat()->SetTransparent(true);
  // The item object itself moves with its value, so the pointer and its format are found at index
  // 0 after the swap.
  S.SwapValueIndex(0, Grand->Index());
  EXPECT_EQ(S.Item(0), Grand);
  EXPECT_TRUE(S.Item(0)->HasFormat());
  S.Clear();
  EXPECT_EQ(S.Items()->Count(), 0);
}

TEST(OrgSeries, SuperiorsNoIndexCanBe)
{
  // A damaged chart file may hold any number as a superior.
  TPixelChart C;
  auto* S = Add<TOrgSeries>(C);
  S->Add(QStringLiteral("Boss"), -1);
  // The x value holds the superior. Converting NaN or 1e300 straight to a 32-bit integer is
  // undefined in C++, so such values have to be caught first; they read as -2, which is neither a
  // node nor the -1 of a top node, while 0.4 reads as 0.
  for (double Bad : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, 0.4})
    S->AddXY(Bad, S->Count(), QStringLiteral("odd"));
  EXPECT_EQ(S->Item(1)->Superior(), -2);
  EXPECT_EQ(S->Item(2)->Superior(), -2);
  EXPECT_EQ(S->Item(3)->Superior(), -2);
  EXPECT_EQ(S->Item(4)->Superior(), 0);
  EXPECT_EQ(S->Item(1)->Parent(), nullptr);
  EXPECT_EQ(S->Item(1)->Level(), 0);
  C.Redraw();
  // All four nodes carry this text, but only the one that reads as a subordinate of node 0 is
  // drawn.
  EXPECT_EQ(LoggedTexts(C.Canvas->Log).count(QStringLiteral("odd")), 1);
  // Node 0 goes together with the node whose 0.4 reads as 0; the three without a valid superior
  // stay.
  S->Delete(0);
  EXPECT_EQ(S->Count(), 3);
}

TEST(OrgSeries, ClicksAnswerTheLowestIndex)
{
  TPixelChart C;
  auto* S = Add<TOrgSeries>(C);
  S->Add(QStringLiteral("Boss"), -1);
  S->Add(QStringLiteral("Aide"), 0);
  // Clicks are tested against ShapeBounds, which drawing fills in.
  C.Redraw();
  const TRect A = S->Item(1)->ShapeBounds;
  EXPECT_EQ(S->Clicked(A.Left, A.Top), 1);
  // The right and bottom edges belong to the box; one pixel further is a miss.
  EXPECT_EQ(S->Clicked(A.Right, A.Bottom), 1);
  EXPECT_EQ(S->Clicked(A.Right + 1, A.Bottom), -1);
  // Overlapping boxes: the first node wins.
  S->Item(1)->ShapeBounds = S->Item(0)->ShapeBounds;
  const TRect B = S->Item(0)->ShapeBounds;
  EXPECT_EQ(S->Clicked(OrgTestCentre(B), B.Top + 1), 0);
  EXPECT_EQ(S->CalcXPos(0), OrgTestCentre(B));
  EXPECT_EQ(S->CalcYPos(0), B.Bottom);
}

TEST(OrgSeries, Goldens)
{
  EnsureQtApplication();
  ZuzSeedSampleValues(3);
  CheckChartGoldens({"org_square", false, 420, 260, [](TImageTChart& C) {
                       C.Legend()->SetVisible(false);
                       auto* S = Add<TOrgSeries>(C);
                       S->FillSampleValues();
                     }});
  // Seeding again starts the second picture from the same random sequence, whatever the first one
  // used up.
  ZuzSeedSampleValues(3);
  CheckChartGoldens({"org_diagonal_3d", true, 420, 260, [](TImageTChart& C) {
                       C.Legend()->SetVisible(false);
                       auto* S = Add<TOrgSeries>(C);
                       S->FillSampleValues();
                       S->SetLineStyle(lsDiagonal);
                     }});
}
