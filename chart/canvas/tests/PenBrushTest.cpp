// Pens, brushes and corners: defaults, stored rules and change notification.
#include "RecordingCanvas.h"
#include "TestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCorners.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"

#include <gtest/gtest.h>

#include <functional>

// Checks the settings objects for pens, brushes and corners without drawing on a device. A
// counter's event is passed to an object at construction, and the tests then compare how often it
// fired and with which sender after each setter, Init call or Assign. Parts such as a pen's fill
// or a brush's gradient come into being when first read, so the tests ask the Has methods before
// touching the getters. Corner outlines go to a recording canvas, whose log of path calls is
// compared as text.
TEST(ZuzPen, NewPenHasTheDefaultsAndStoresNothing)
{
  TZuzPen P;
  EXPECT_TRUE(P.Visible());
  EXPECT_EQ(P.Width(), 1);
  EXPECT_EQ(P.Style(), psSolid);
  EXPECT_EQ(P.Color(), clBlack);
  EXPECT_EQ(P.Mode(), pmCopy);
  EXPECT_EQ(P.EndStyle(), esRound);
  EXPECT_EQ(P.JoinStyle(), jsRound);
  EXPECT_FALSE(P.SmallDots());
  EXPECT_EQ(P.SmallSpace(), 0);
  EXPECT_FALSE(P.HasFill());
  EXPECT_FALSE(P.IsWidthStored() || P.IsEndStored() || P.IsJoinStored() || P.IsVisibleStored());

  TZuzPen Hidden;
  Hidden.Hide();
  // Stored means different from the default of the object's own class: hiding a plain pen is
  // stored, while a hidden pen stores its visibility only once it is shown.
  EXPECT_TRUE(Hidden.IsVisibleStored());
  TZuzHiddenPen H;
  EXPECT_FALSE(H.Visible());
  EXPECT_FALSE(H.IsVisibleStored());
  H.Show();
  EXPECT_TRUE(H.IsVisibleStored());
  TDarkGrayPen G;
  EXPECT_EQ(G.Color(), 0x808080u);
}

TEST(ZuzPen, SettersNotifyOnlyOnRealChanges)
{
  // Every value here differs from a new pen's default, so the first call is a real change and the
  // second, with the same value, is not.
  const std::vector<std::pair<const char*, std::function<void(TZuzPen&)>>> Setters = {
      {"EndStyle", [](TZuzPen& P) { P.SetEndStyle(esFlat); }},
      {"JoinStyle", [](TZuzPen& P) { P.SetJoinStyle(jsBevel); }},
      {"SmallDots", [](TZuzPen& P) { P.SetSmallDots(true); }},
      {"SmallSpace", [](TZuzPen& P) { P.SetSmallSpace(3); }},
      {"Visible", [](TZuzPen& P) { P.SetVisible(false); }},
      {"Color", [](TZuzPen& P) { P.SetColor(clRed); }},
      {"Width", [](TZuzPen& P) { P.SetWidth(4); }},
      {"Style", [](TZuzPen& P) { P.SetStyle(psDot); }},
      {"Mode", [](TZuzPen& P) { P.SetMode(pmXor); }},
  };
  for (const auto& [Name, Set] : Setters) {
    TCounter C;
    TZuzPen P(C.Event());
    Set(P);
    EXPECT_EQ(C.Count, 1) << Name;
    // The sender is the pen itself, so a shared handler can tell which pen changed.
    EXPECT_EQ(C.Last, &P) << Name;
    Set(P);
    EXPECT_EQ(C.Count, 1) << Name << " set again";
  }
  TCounter C;
  TZuzPen P(C.Event());
  // The Init call moves the default along with the value: nothing is notified, and esSquare does
  // not count as stored although a plain pen starts with esRound.
  P.InitEndStyle(esSquare);
  EXPECT_EQ(C.Count, 0);
  EXPECT_EQ(P.EndStyle(), esSquare);
  EXPECT_FALSE(P.IsEndStored());
}

TEST(ZuzPen, HalfWidth)
{
  const struct {
    int32_t Width;
    bool Visible;
    // Half is the whole-number half, so 5 gives 2 and 1 gives 0. A hidden pen takes up no room and
    // gives 0 whatever its width.
    int32_t Half;
  } Cases[] = {{5, true, 2}, {1, true, 0}, {5, false, 0}, {2, true, 1}};
  for (const auto& C : Cases) {
    TZuzPen P;
    P.SetWidth(C.Width);
    P.SetVisible(C.Visible);
    EXPECT_EQ(P.HalfWidth(), C.Half) << C.Width << " " << C.Visible;
  }
}

TEST(ZuzPen, FillBrushIsCreatedOnReadAndCopiedByAssign)
{
  TCounter C;
  TZuzPen P(C.Event());
  // Asking about the gradient works on a pen that has no fill yet and answers false.
  EXPECT_FALSE(P.IsGradientVisible());
  P.Fill()->Gradient()->SetVisible(true);
  EXPECT_TRUE(P.IsGradientVisible());
  EXPECT_GT(C.Count, 0); // the fill notifies through the pen's handler

  TZuzPen Q;
  Q.Assign(&P);
  // Assign has to make a fill in the target, which had none, to carry the gradient over.
  ASSERT_TRUE(Q.HasFill());
  EXPECT_TRUE(Q.IsGradientVisible());
  TZuzPen Plain;
  Q.Assign(&Plain);
  // The fill made stays (an editor may show it), without its gradient.
  EXPECT_FALSE(Q.IsGradientVisible());

  // Taking a null fill is allowed and ends the visible gradient with it.
  P.SetFill(nullptr);
  EXPECT_FALSE(P.IsGradientVisible());
}

TEST(ZuzPen, AssignCopiesTheChartPartsAndNotifiesOnce)
{
  TZuzPen Source;
  Source.SetVisible(false);
  Source.SetSmallDots(true);
  Source.SetSmallSpace(2);
  Source.SetEndStyle(esFlat);
  Source.SetJoinStyle(jsMitter);
  Source.SetColor(clRed);
  Source.SetWidth(3);
  TCounter C;
  TZuzPen Target(C.Event());
  Target.Assign(&Source);
  // Seven values differ between the two pens, yet the handler hears of one change, not one for
  // each value.
  EXPECT_EQ(C.Count, 1);
  EXPECT_FALSE(Target.Visible());
  EXPECT_TRUE(Target.SmallDots());
  EXPECT_EQ(Target.SmallSpace(), 2);
  EXPECT_EQ(Target.EndStyle(), esFlat);
  EXPECT_EQ(Target.JoinStyle(), jsMitter);
  EXPECT_EQ(Target.Color(), clRed);
  EXPECT_EQ(Target.Width(), 3);
}

TEST(ZuzBrush, NewBrushHasTheDefaultsAndStoresNothing)
{
  TCounter C;
  TZuzBrush B(C.Event());
  EXPECT_EQ(B.Color(), clDefault);
  EXPECT_EQ(B.BackColor(), clNone);
  EXPECT_EQ(B.Style(), bsSolid);
  EXPECT_EQ(B.HatchStyle(), hsHorizontal);
  EXPECT_FALSE(B.IsColorStored());
  // The Has methods and GradientIfAny only look. Calling Gradient() or Image() here would make the
  // part and spoil the check.
  EXPECT_FALSE(B.HasImage() || B.HasGradient() || B.GradientIfAny());
  // Makes clRed the new default without a notification; the clBlue set after it differs from that
  // default and is therefore stored.
  B.InitColor(clRed);
  EXPECT_EQ(C.Count, 0);
  EXPECT_FALSE(B.IsColorStored());
  B.SetColor(clBlue);
  EXPECT_EQ(C.Count, 1);
  EXPECT_TRUE(B.IsColorStored());
  // The back colour is clNone already, so the count stays at 1.
  B.SetBackColor(clNone);
  EXPECT_EQ(C.Count, 1);
}

TEST(ZuzBrush, HatchStyleSetsThePlatformStyleForTheFirstSix)
{
  // Horizontal is the hatch a new brush has, so setting it changes nothing: the style stays
  // bsSolid and no event fires. The last two rows have no platform style and leave bsSolid, but
  // still notify, since the hatch itself changed.
  const struct {
    THatchStyle Hatch;
    TBrushStyle Style;
  } Cases[] = {{hsHorizontal, bsSolid},
               {hsVertical, bsVertical},
               {hsForwardDiagonal, bsFDiagonal},
               {hsBackwardDiagonal, bsBDiagonal},
               {hsCross, bsCross},
               {hsDiagonalCross, bsDiagCross},
               {hsWeave, bsSolid},
               {hsSolidDiamond, bsSolid}};
  for (const auto& C : Cases) {
    TCounter N;
    TZuzBrush B(N.Event());
    B.SetHatchStyle(C.Hatch);
    EXPECT_EQ(B.Style(), C.Style) << int(C.Hatch);
    // One event per call, even where the hatch and the platform style both change.
    EXPECT_EQ(N.Count, C.Hatch == hsHorizontal ? 0 : 1) << int(C.Hatch);
  }
}

TEST(ZuzBrush, AssignCopiesOrFreesGradientAndPicture)
{
  TZuzBrush WithExtras;
  WithExtras.Gradient()->SetVisible(true);
  // Reading Image() makes the picture, and the null graphic leaves it empty. HasImage is then true
  // for a picture with nothing in it.
  WithExtras.Image()->SetGraphic(nullptr);
  WithExtras.SetHatchStyle(hsCross);
  WithExtras.SetBackColor(clRed);

  TZuzBrush Target;
  Target.Assign(&WithExtras);
  EXPECT_TRUE(Target.HasGradient());
  EXPECT_TRUE(Target.HasImage());
  EXPECT_EQ(Target.HatchStyle(), hsCross);
  EXPECT_EQ(Target.Style(), bsCross);
  EXPECT_EQ(Target.BackColor(), clRed);

  TZuzBrush Plain;
  Target.Assign(&Plain);
  // A brush drops its gradient when the source has none, while a pen keeps its fill object and
  // loses only the gradient in it.
  EXPECT_FALSE(Target.HasGradient());
  EXPECT_FALSE(Target.HasGraphic());

  TCounter C;
  TZuzBrush B(C.Event());
  B.SetImage(nullptr);
  // There was no picture to remove, so nothing changed.
  EXPECT_EQ(C.Count, 0);
  // Makes a picture, so that the second null really removes something. Making and removing it
  // raise one event together.
  B.Image();
  B.SetImage(nullptr);
  EXPECT_EQ(C.Count, 1);

  TZuzBrush Cleared;
  Cleared.Gradient()->SetVisible(true);
  Cleared.Clear();
  EXPECT_EQ(Cleared.Style(), bsClear);
  // Clear removes the gradient as well as setting the style; a gradient left behind could still be
  // painted.
  EXPECT_FALSE(Cleared.HasGradient());
}

TEST(ZuzCorners, StyleNotifiesWithTheCornerAssignDoesNot)
{
  TCounter C;
  TZuzCorners Corners(C.Event());
  Corners.RightTop()->SetStyle(cosBevel);
  EXPECT_EQ(C.Count, 1);
  // The corner that changed is the sender, not the set of corners that was given the handler.
  EXPECT_EQ(C.Last, Corners.RightTop());
  Corners.RightTop()->SetStyle(cosBevel);
  EXPECT_EQ(C.Count, 1);
  TZuzCorners Other;
  Other.LeftBottom()->SetStyle(cosNone);
  Corners.Assign(&Other);
  // Assign changed two corners here, the left bottom to cosNone and the right top from cosBevel
  // back to cosRound, without an event. A caller who needs one has to raise it.
  EXPECT_EQ(C.Count, 1);
  EXPECT_EQ(Corners.LeftBottom()->Style(), cosNone);
  EXPECT_EQ(Corners.RightTop()->Style(), cosRound);
}

TEST(ZuzCorners, PathsOfTheCornerStyles)
{
  const TRect R{10, 20, 110, 80};
  // Gives all four corners the same style and returns the path calls for a corner size of X by Y.
  auto PathOf = [&](TZuzCornerStyle S, int32_t X, int32_t Y) {
    TRecordingCanvas C;
    TZuzCorners K;
    for (TZuzCorner* Corner : {K.LeftBottom(), K.LeftTop(), K.RightBottom(), K.RightTop()})
      Corner->SetStyle(S);
    K.GetPath(&C, R, X, Y);
    return C.Log;
  };
  // The outline starts at the right top and runs clockwise on the screen, by right bottom and left
  // bottom to left top.
  EXPECT_EQ(PathOf(cosNone, 10, 10), QStringList({"Path.MoveTo(110,20)", "Path.LineTo(110,80)", "Path.LineTo(10,80)",
                                                  "Path.LineTo(10,20)", "Path.Close()"}));
  // Each arc gets its box as left, top, width and height, then a start angle and a sweep of 90
  // degrees. The right top box starts at 110 - 10 = 100.
  EXPECT_EQ(PathOf(cosRound, 10, 10),
            QStringList({"Path.ArcTo(100,20,10,10,270,90)", "Path.ArcTo(100,70,10,10,0,90)",
                         "Path.ArcTo(10,70,10,10,90,90)", "Path.ArcTo(10,20,10,10,180,90)", "Path.Close()"}));
  // A bevel cuts half the corner size, rounded down: 11 gives 5 across and 10 gives 5 down, so the
  // first cut runs from (105,20) to (110,25).
  EXPECT_EQ(PathOf(cosBevel, 11, 10), QStringList({"Path.MoveTo(105,20)", "Path.LineTo(110,25)", "Path.LineTo(110,75)",
                                                   "Path.LineTo(105,80)", "Path.LineTo(15,80)", "Path.LineTo(10,75)",
                                                   "Path.LineTo(10,25)", "Path.LineTo(15,20)", "Path.Close()"}));
  // Mixed styles make one figure: the outline never starts again.
  {
    TRecordingCanvas C;
    TZuzCorners K;
    K.LeftTop()->SetStyle(cosBevel);
    K.RightBottom()->SetStyle(cosNone);
    K.GetPath(&C, R, 10, 10);
    // The right top corner keeps the default cosRound, so an arc opens the figure and no MoveTo is
    // needed. One further on would split the outline and spoil its fill.
    EXPECT_TRUE(C.Calls("Path.MoveTo").isEmpty());
    EXPECT_EQ(C.Log.size(), 9);
    EXPECT_EQ(C.Log.last(), "Path.Close()");
  }
  // A corner size of 0 is one pixel; one wider than the rectangle is cut to it.
  EXPECT_EQ(PathOf(cosRound, 0, 0).first(), "Path.ArcTo(109,20,1,1,270,90)");
  // The width of 500 is cut to the rectangle's 100, which puts the arc's box at 110 - 100 = 10.
  // The height of 10 fits and stays.
  EXPECT_EQ(PathOf(cosRound, 500, 10).first(), "Path.ArcTo(10,20,100,10,270,90)");
}
