// The canvas interface: operations built on the slots, attribute
// propagation to the device, the transparency stack and the optional
// interfaces of export canvases.
#include "RecordingCanvas.h"
#include "TestSupport.h"

#include "platform/Canvas.h"
#include "chart/canvas/CanvasHyperlinks.h"
#include "chart/canvas/CanvasToolTips.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

// The 50 is the shaft's share of the head's width in percent. In the first case the head starts at
// 100 - 10 = 90 and reaches 20 / 2 = 10 to each side, while the shaft reaches half of that, 5. The
// points run from the two tail corners along one side to the tip and back along the other, and
// their order is checked too. An arrow without length has no points.
TEST(ZuzCanvasArrows, PointsOfAnArrow)
{
  TRecordingCanvas C;
  const struct {
    TPoint From, To;
    int32_t Width, Height;
    TPointArray Want;
  } Cases[] = {
      {{0, 0}, {100, 0}, 20, 10, {{0, 5}, {0, -5}, {90, -5}, {90, -10}, {100, 0}, {90, 10}, {90, 5}}},
      // The head is cut to the arrow's length.
      {{0, 0}, {100, 0}, 20, 500, {{0, 5}, {0, -5}, {0, -5}, {0, -10}, {100, 0}, {0, 10}, {0, 5}}},
      // Pointing up the screen.
      {{0, 0}, {0, -100}, 20, 10, {{5, 0}, {-5, 0}, {-5, -90}, {-10, -90}, {0, -100}, {10, -90}, {5, -90}}},
      {{7, 7}, {7, 7}, 20, 10, {}},
  };
  for (const auto& T : Cases)
    EXPECT_EQ(C.GetArrowPoints(50, T.From, T.To, T.Width, T.Height), T.Want) << T.To.X << "," << T.To.Y;
}

// A filled arrow is one Polygon of the points GetArrowPoints gives. Unfilled, it is a shaft line
// and two strokes for the head: the line goes on from the tip to (90,10), then the pen returns to
// the tip for (90,-10).
TEST(ZuzCanvasArrows, DrawnAsPolygonOrLines)
{
  TRecordingCanvas C;
  C.Arrow(true, 50.0, Point(0, 0), Point(100, 0), 20, 10);
  EXPECT_EQ(C.Log, QStringList({"Polygon(0 5,0 -5,90 -5,90 -10,100 0,90 10,90 5)"}));
  C.Log.clear();
  C.Arrow(false, 50.0, Point(0, 0), Point(100, 0), 20, 10);
  EXPECT_EQ(C.Log, QStringList({"MoveTo(0,0)", "LineTo(100,0)", "LineTo(90,10)", "MoveTo(100,0)", "LineTo(90,-10)"}));
  C.Log.clear();
  // Equal end points leave no direction to draw in, so nothing may reach the device.
  C.Arrow(true, 50.0, Point(3, 3), Point(3, 3), 20, 10);
  EXPECT_TRUE(C.Log.isEmpty());
}

// Angles become points on the edge of the ellipse. The 100 by 50 box has its centre at (50,25), so
// 0 degrees gives (100,25) and 90 gives (50,0), the top, since Y grows downwards. Swapped angles
// must log the same call.
TEST(ZuzCanvasArcs, ByAnglesRunCounterClockwiseFromTheSmallerAngle)
{
  TRecordingCanvas C;
  C.Arc(0, 0, 100, 50, 0.0f, 90.0f);
  C.Arc(0, 0, 100, 50, 90.0f, 0.0f);
  EXPECT_EQ(C.Log, QStringList({"Arc(0,0,100,50,100,25,50,0)", "Arc(0,0,100,50,100,25,50,0)"}));

  // The way back from points to angles, around the centre (50,50). The point (100,0) lies 50 to
  // the right and 50 up, hence 45 degrees. The end point stays at (100,50), so the end angle is 0
  // in each row.
  const struct {
    int32_t X, Y;
    float Angle;
  } Radials[] = {{100, 50, 0}, {50, 0, 90}, {0, 50, 180}, {50, 100, 270}, {100, 0, 45}};
  for (const auto& R : Radials) {
    // No row expects -1, so an angle left unwritten fails the test.
    float S = -1, E = -1;
    TZuzCanvas::CalcArcAngles(0, 0, 100, 100, R.X, R.Y, 100, 50, S, E);
    EXPECT_NEAR(S, R.Angle, 1e-4) << R.X << "," << R.Y;
    EXPECT_NEAR(E, 0, 1e-4);
  }
}

// Both windings count as convex; what rules a polygon out is a change of the turning direction, as
// at (5,5) in the L shape. Points on one line and fewer than three points enclose no area and are
// refused as well.
TEST(ZuzCanvasPolygons, Convexity)
{
  const struct {
    const char* Name;
    TPointArray P;
    bool Convex;
  } Cases[] = {
      {"triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
      {"collinear", {{0, 0}, {5, 5}, {10, 10}}, false},
      {"square clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
      {"square counter-clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
      {"L shape", {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, false},
      {"two points", {{0, 0}, {10, 0}}, false},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(TZuzCanvas::IsConvexPolygon(C.P), C.Convex) << C.Name;
    // The same points go through the floating overload, which must agree with the integer one.
    TPointFloatArray F;
    for (const TPoint& P : C.P)
      F.push_back(TPointFloat{float(P.X), float(P.Y)});
    EXPECT_EQ(TZuzCanvas::IsConvexPolygon(F), C.Convex) << C.Name << " (floating)";
  }
}

// Red is the lowest byte of a colour: 0x123456 has red 0x56, green 0x34 and blue 0x12. Alpha takes
// the top byte, which gives 0x80123456 for an alpha of 0x80. A plain colour passes SystemColor
// unchanged, while system constants are looked up.
TEST(ZuzCanvasColors, SystemColorsAndAlpha)
{
  EXPECT_EQ(TZuzCanvas::SystemColor(clNone), 0u);
  EXPECT_EQ(TZuzCanvas::SystemColor(0x123456), 0x123456u);
  EXPECT_EQ(TZuzCanvas::SystemColor(clBtnFace), 0xF0F0F0u);
  EXPECT_EQ(TZuzCanvas::SystemColor(clWindowText), 0u);
  EXPECT_EQ(TZuzCanvas::ColorFrom(0x123456, 0x80), 0x80123456u);
  EXPECT_EQ(TZuzCanvas::ColorAlpha(0x80123456), 0x80);
  const TRGB R = TZuzCanvas::RGBValue(0x123456);
  EXPECT_EQ(R.Red, 0x56);
  EXPECT_EQ(R.Green, 0x34);
  EXPECT_EQ(R.Blue, 0x12);
}

// Transparency is a percentage, and opacities multiply: 50% of 50% leaves 25% opaque, so the inner
// level reads 75 and not 100. EndBlending brings back the value of the level around it, so blends
// have to end in the reverse order of their start.
TEST(ZuzCanvasBlending, NestedLevelsMultiplyOpacity)
{
  TBufferedCanvas B(20, 20);
  TZuzCanvas3D& C = *B.Canvas;
  EXPECT_EQ(C.Transparency, 0);
  auto Outer = C.BeginBlending(TRect{0, 0, 10, 10}, 50);
  EXPECT_EQ(C.Transparency, 50);
  auto Inner = C.BeginBlending(TRect{0, 0, 10, 10}, 50);
  EXPECT_EQ(C.Transparency, 75);
  C.EndBlending(std::move(Inner));
  EXPECT_EQ(C.Transparency, 50);
  C.EndBlending(std::move(Outer));
  EXPECT_EQ(C.Transparency, 0);

  // EndBlending takes a level off even without a blend object, here the one PushTransp added. The
  // PopTransp that follows then meets an empty stack and must throw.
  C.PushTransp();
  C.EndBlending(nullptr);
  EXPECT_EQ(C.Transparency, 0);
  try {
    C.PopTransp();
    FAIL() << "no exception";
  } catch (const EAssertionFailed& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Canvas Transparency Stack might be corrupt"));
  }
}

// Black goes over the whole 20 by 20 canvas, but the blend covers just the first 10 by 10 pixels.
// There half of the white's 255 remains, about 127, with 2 allowed for rounding.
TEST(ZuzCanvasBlending, BlendedDrawingMixesWithTheBackground)
{
  TBufferedCanvas B(20, 20);
  TZuzCanvas3D& C = *B.Canvas;
  C.Brush()->SetColor(clWhite);
  C.FillRect(TRect{0, 0, 20, 20});
  auto Blend = C.BeginBlending(TRect{0, 0, 10, 10}, 50);
  C.Brush()->SetColor(clBlack);
  C.FillRect(TRect{0, 0, 20, 20});
  C.EndBlending(std::move(Blend));
  const TColor Mixed = B.Pixel(5, 5);
  EXPECT_NEAR(GetRValue(Mixed), 127, 2);
  EXPECT_NEAR(GetBValue(Mixed), 127, 2);
  EXPECT_EQ(B.Pixel(15, 15), clBlack); // outside the blended rectangle
}

// A hidden pen hands over psClear and nothing else, so the red and the width of 3 set before must
// outlast its blue and 7.
TEST(ZuzCanvasAttributes, InvisiblePenClearsOnlyTheStyle)
{
  TRecordingCanvas C;
  C.Pen()->SetColor(clRed);
  C.Pen()->SetWidth(3);
  TZuzPen Hidden;
  Hidden.Hide();
  Hidden.SetColor(clBlue);
  Hidden.SetWidth(7);
  C.AssignVisiblePen(&Hidden);
  EXPECT_EQ(C.Pen()->Style(), psClear);
  EXPECT_EQ(C.Pen()->Color(), clRed);
  EXPECT_EQ(C.Pen()->Width(), 3);

  // For a visible pen the given colour replaces the pen's own, while the width still comes from
  // the pen. On a monochrome canvas even the given lime turns black.
  TZuzPen Visible;
  Visible.SetWidth(2);
  C.AssignVisiblePenColor(&Visible, clLime);
  EXPECT_EQ(C.Pen()->Color(), clLime);
  EXPECT_EQ(C.Pen()->Width(), 2);
  C.SetMonochrome(true);
  C.AssignVisiblePenColor(&Visible, clLime);
  EXPECT_EQ(C.Pen()->Color(), clBlack);
}

TEST(ZuzCanvasAttributes, AssignBrushColours)
{
  TRecordingCanvas C;
  TZuzBrush B;
  B.SetColor(clRed);
  B.SetBackColor(clBlue);
  // The brush as it is.
  C.AssignBrush(&B);
  EXPECT_EQ(C.Brush()->Color(), clRed);
  EXPECT_EQ(C.Brush()->BackColor(), clBlue);
  // The given colour fills; the brush colour goes to the hatch gaps.
  C.AssignBrush(&B, clLime);
  EXPECT_EQ(C.Brush()->Color(), clLime);
  EXPECT_EQ(C.Brush()->BackColor(), clRed);
  // With both colours given, neither of the brush's own is used.
  C.AssignBrushColor(&B, clYellow, clAqua);
  EXPECT_EQ(C.Brush()->Color(), clYellow);
  EXPECT_EQ(C.Brush()->BackColor(), clAqua);
  // Monochrome fills are white, where monochrome pens are black, so outlines still show.
  C.SetMonochrome(true);
  C.AssignBrushColor(&B, clYellow, clAqua);
  EXPECT_EQ(C.Brush()->Color(), clWhite);
  // A clear brush stays clear, whatever colours come with it.
  B.SetStyle(bsClear);
  C.AssignBrushColor(&B, clYellow, clAqua);
  EXPECT_EQ(C.Brush()->Style(), bsClear);
}

// The recording canvas measures the text itself as 0 by 0, so the sizes here are those of the
// shadows alone. An offset of -3 counts as 3, since a shadow to the left takes as much room as one
// to the right. Once the emboss is shown its 2 is added in both directions: 3 + 2 = 5 and 5 + 2 =
// 7.
TEST(ZuzCanvasAttributes, TextSizeGrowsByVisibleShadows)
{
  TRecordingCanvas C;
  EXPECT_EQ(C.TextSize(QStringLiteral("x")), (TPointFloat{0, 0}));
  C.Font()->Shadow()->SetHorizSize(-3);
  C.Font()->Shadow()->SetVertSize(5);
  EXPECT_EQ(C.TextSize(QStringLiteral("x")), (TPointFloat{3, 5}));
  C.Font()->Emboss()->SetSize(2);
  EXPECT_EQ(C.TextWidth(QStringLiteral("x")), 3); // the emboss is hidden
  C.Font()->Emboss()->Show();
  EXPECT_EQ(C.TextSize(QStringLiteral("x")), (TPointFloat{5, 7}));
  C.Font()->Shadow()->Hide();
  EXPECT_EQ(C.TextHeight(QStringLiteral("x")), 2);
}

// The zoom is a percentage that AssignFont applies: 8 * 150 / 100 = 12. The font of the reference
// canvas has to follow, or the device would hold another size than the canvas reports.
TEST(ZuzCanvasAttributes, FontZoomScalesAssignedFonts)
{
  TBufferedCanvas B(10, 10);
  TZuzFont F;
  F.SetSize(8);
  B.Canvas->AssignFont(&F);
  EXPECT_FLOAT_EQ(B.Canvas->Font()->SizeFloat(), 8);
  B.Canvas->SetFontZoom(150);
  B.Canvas->AssignFont(&F);
  EXPECT_FLOAT_EQ(B.Canvas->Font()->SizeFloat(), 12);
  EXPECT_EQ(B.Canvas->ReferenceCanvas()->Font()->Size(), 12);
}

// The back colour fills the gaps of a hatch: a real colour makes the device background opaque,
// clNone makes it transparent.
TEST(ZuzCanvasAttributes, BrushChangesSetTheDeviceBackground)
{
  TBufferedCanvas B(10, 10);
  TZuzCanvas3D& C = *B.Canvas;
  C.Brush()->SetBackColor(clRed);
  C.Brush()->SetStyle(bsCross);
  EXPECT_EQ(C.GetBackMode(), cbmOpaque);
  EXPECT_EQ(C.GetBackColor(), clRed);
  EXPECT_EQ(C.ReferenceCanvas()->Brush()->Style(), bsCross);
  C.Brush()->SetBackColor(clNone);
  EXPECT_EQ(C.GetBackMode(), cbmTransparent);
  // Opaque is set by hand so that the style change after it has to work out the mode anew.
  C.SetBackMode(cbmOpaque);
  C.Brush()->SetStyle(bsSolid);
  EXPECT_EQ(C.GetBackMode(), cbmTransparent); // BackColor is still none
}

// Small dots, and the caps and joins of a wide pen, need a device handle of their own; a plain pen
// one pixel wide has none.
TEST(ZuzCanvasAttributes, PenChangesBuildTheDevicePen)
{
  TBufferedCanvas B(10, 10);
  TZuzCanvas3D& C = *B.Canvas;
  TPen* Device = C.ReferenceCanvas()->Pen();
  C.Pen()->SetSmallSpace(2);
  C.Pen()->SetSmallDots(true);
  ASSERT_NE(Device->Handle(), nullptr);
  // A dash of length 0, then a gap one larger than the small space: 2 + 1 = 3.
  EXPECT_EQ(Device->Handle()->UserStyle, (std::vector<uint32_t>{0, 3}));
  // With no space left, the alternating style takes the place of the dash list.
  C.Pen()->SetSmallSpace(0);
  ASSERT_NE(Device->Handle(), nullptr);
  EXPECT_EQ(Device->Handle()->Style, psAlternate);

  C.Pen()->SetSmallDots(false);
  C.Pen()->SetWidth(4);
  C.Pen()->SetEndStyle(esFlat);
  C.Pen()->SetJoinStyle(jsBevel);
  ASSERT_NE(Device->Handle(), nullptr);
  EXPECT_TRUE(Device->Handle()->Geometric);
  EXPECT_EQ(Device->Handle()->EndCap, esFlat);
  EXPECT_EQ(Device->Handle()->Join, jsBevel);
  EXPECT_EQ(Device->Handle()->Width, 4);

  // Back at width 1 the handle must go, although the flat ends and bevel joins are still set.
  C.Pen()->SetWidth(1);
  EXPECT_EQ(Device->Handle(), nullptr);
  C.Pen()->Hide();
  EXPECT_EQ(Device->Style(), psClear);
}

// Each of the two rings is a polyline along left and top, then one along right and bottom. Right
// and Bottom lie just outside the rectangle, so the edge at 10 is drawn at 9. R comes back as the
// space inside the bevel, 2 smaller on each side.
TEST(ZuzCanvasOperations, Frame3DDrawsBevelsAndShrinksTheRectangle)
{
  TRecordingCanvas C;
  TRect R{0, 0, 10, 10};
  C.Frame3D(R, clWhite, clGray, 2);
  EXPECT_EQ(C.Log, QStringList({"Polyline(0 9,0 0,9 0)", "Polyline(9 0,9 9,-1 9)", "Polyline(1 8,1 1,8 1)",
                                "Polyline(8 1,8 8,0 8)"}));
  EXPECT_EQ(R, (TRect{2, 2, 8, 8}));
}

// The attributes are first moved off their defaults, so that the reset has something to undo.
TEST(ZuzCanvasOperations, ResetStateReturnsToDefaults)
{
  TBufferedCanvas B(10, 10);
  TZuzCanvas3D& C = *B.Canvas;
  C.Pen()->SetColor(clRed);
  C.Pen()->SetWidth(3);
  C.Brush()->SetStyle(bsClear);
  C.Font()->SetName(QStringLiteral("Courier"));
  C.Gradient()->SetVisible(true);
  C.SetTextAlign(TA_RIGHT);
  C.ResetState();
  EXPECT_EQ(C.Pen()->Color(), clBlack);
  EXPECT_EQ(C.Pen()->Width(), 1);
  EXPECT_EQ(C.Brush()->Color(), clWhite);
  EXPECT_EQ(C.Brush()->Style(), bsSolid);
  EXPECT_EQ(C.Font()->Name(), ZuzFontDefaultName);
  EXPECT_EQ(C.Font()->Size(), ZuzFontDefaultSize);
  EXPECT_FALSE(C.Gradient()->Visible());
  EXPECT_EQ(C.GetTextAlign(), 0);
  EXPECT_EQ(C.GetBackMode(), cbmTransparent);

  // Under a Japanese system locale the size is the platform's default font
  // size in points: a new platform font is 8 points.
  uint16_t (*const SavedLanguage)() = ZuzSystemPrimaryLanguage;
  ZuzSystemPrimaryLanguage = [] { return uint16_t(0x11); };
  // Starting from 20 proves that the 8 comes from the reset.
  C.Font()->SetSize(20);
  C.ResetState();
  // The hook is global: left in place, it would change the default fonts for later tests.
  ZuzSystemPrimaryLanguage = SavedLanguage;
  EXPECT_EQ(C.Font()->Size(), 8);
}

namespace {
// An export canvas offering one interface, and one offering both.
class TTipsOnlyCanvas : public TRecordingCanvas, public ICanvasToolTips {
public:
  void AddToolTip(const String&, const String&) override {}
};
class TTipsAndLinksCanvas : public TTipsOnlyCanvas, public ICanvasHyperlinks {
public:
  void AddHyperlink(int32_t, int32_t, const String&, const String&, const String&) override {}
};
} // namespace

// A canvas lacking an interface answers nullptr, so a caller can ask without knowing the class.
TEST(ZuzCanvasExportInterfaces, OfferedOnlyByTheCanvasesThatHaveThem)
{
  TZuzCanvas3D Gdi;
  TGDIPlusCanvas GdiPlus;
  TRecordingCanvas Plain;
  for (TZuzCanvas* C : std::initializer_list<TZuzCanvas*>{&Gdi, &GdiPlus, &Plain}) {
    SCOPED_TRACE(C->ClassName().toStdString());
    EXPECT_EQ(C->ToolTips(), nullptr);
    EXPECT_EQ(C->Hyperlinks(), nullptr);
  }
  TTipsOnlyCanvas Tips;
  EXPECT_EQ(Tips.ToolTips(), static_cast<ICanvasToolTips*>(&Tips));
  EXPECT_EQ(Tips.Hyperlinks(), nullptr);
  TTipsAndLinksCanvas Both;
  // Asked through the base pointer, the canvas must return its interface part, whose address
  // differs from that of the canvas; hence the casts in the expected values.
  TZuzCanvas* AsCanvas = &Both;
  EXPECT_EQ(AsCanvas->ToolTips(), static_cast<ICanvasToolTips*>(&Both));
  EXPECT_EQ(AsCanvas->Hyperlinks(), static_cast<ICanvasHyperlinks*>(&Both));
}
