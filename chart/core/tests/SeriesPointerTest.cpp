// The series pointer: the sixteen styles drawn flat and as solids (golden
// images), their geometry and hit tests, sizes and the margins pointers
// need at the axis ends.
#include "CoreTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "platform/TypInfo.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>

namespace {

// Draws point I with pointer style I (a 4 x 4 grid of points).
class TPointerGrid : public TChartSeries {
public:
  // The pointer is given the series itself as owner, which works in the initialiser list because
  // the base class is already built by then.
  explicit TPointerGrid(TComponent* AOwner) : TChartSeries(AOwner), Pointer(this)
  {
    XValues()->SetOrder(loNone);
    SetColorEachPoint(true);
    Pointer.SetSize(9);
    // Point 6, for example, goes to column 2 and row 1.
    for (int I = 0; I < 16; ++I)
      AddXY(I % 4, I / 4);
  }
  // The index serves three times: it picks the position, the colour and, through the cast, the
  // shape. Adding more than sixteen points would therefore cast to values beyond the styles tested
  // here.
  void DrawValue(int32_t I) override
  {
    // The pen and brush have to be on the canvas before Draw puts down the shape.
    Pointer.SetParent(ParentChart());
    Pointer.PrepareCanvas(ParentChart()->InternalCanvas(), GetValueColor(I));
    Pointer.Draw(CalcXPos(I), CalcYPos(I), GetValueColor(I), static_cast<TSeriesPointerStyle>(I));
  }
  TSeriesPointer Pointer;
};

} // namespace

TEST(SeriesPointer, GoldenSixteenStyles)
{
  for (bool Is3D : {false, true}) {
    SCOPED_TRACE(Is3D ? "3D" : "2D");
    TImageChart C(260, 220);
    C.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
    C.SetView3D(Is3D);
    C.SetAxisVisible(false);
    // The points run from 0 to 3, so these limits leave 0.6 units of room around the outer
    // markers. Being fixed, they also keep the grid in place whatever the pointer's size.
    C.BottomAxis()->SetMinMax(-0.6, 3.6);
    C.LeftAxis()->SetMinMax(-0.6, 3.6);
    auto* S = new TPointerGrid(&C);
    C.AddSeries(S);
    S->Pointer.Pen()->SetColor(clBlack);
    // A known starting colour makes any pixel the chart leaves unpainted compare the same on every
    // run.
    C.Image.fill(Qt::black);
    C.Draw();
    EXPECT_GOLDEN(C.Image, QString::fromLatin1(Is3D ? "pointer_styles_3d" : "pointer_styles_2d"), 8, 40);
  }
}

TEST(SeriesPointer, GeometryOfTheMarker)
{
  // Expected holds the logged shape calls in order, joined by spaces; an empty string means that
  // no shape was drawn.
  struct Case {
    const char* Name;
    TSeriesPointerStyle Style;
    bool CenterPixel;
    QString Expected;
  };
  // All are centred at (10, 10) with half sizes 4. The centred rectangle runs from 10 - 4 to 10 +
  // 4 + 1, while the ellipse stops at 14; without the centre pixel the rectangle's left and top
  // move in to 7. The hexagon's slanted sides start at half the half size, giving 8 and 12.
  const Case Cases[] = {
      {"rectangle centred", psRectangle, true, "Rectangle(6,6,15,15)"},
      {"rectangle on the pixel's corner", psRectangle, false, "Rectangle(7,7,15,15)"},
      {"circle", psCircle, true, "Ellipse(6,6,14,14)"},
      {"triangle", psTriangle, true, "Polygon(6 14,14 14,10 6)"},
      {"down triangle", psDownTriangle, true, "Polygon(6 6,14 6,10 14)"},
      {"diamond", psDiamond, true, "Polygon(6 10,10 6,14 10,10 14)"},
      {"left triangle", psLeftTriangle, true, "Polygon(6 10,14 14,14 6)"},
      {"right triangle", psRightTriangle, true, "Polygon(14 10,6 14,6 6)"},
      {"hexagon", psHexagon, true, "Polygon(10 6,14 8,14 12,10 14,6 12,6 8)"},
      {"small dot", psSmallDot, true, "SetPixel(10,10)"},
      {"nothing", psNothing, true, ""},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TRecordingCanvas C;
    // No series is needed, since DrawPointer is handed the canvas, centre, half sizes, colour and
    // style.
    TSeriesPointer P(nullptr);
    P.SetCenterPixel(K.CenterPixel);
    P.DrawPointer(&C, false, 10, 10, 4, 4, clRed, K.Style);
    // The anchored pattern keeps the shape calls and drops whatever else the canvas has logged.
    const QStringList Shapes =
        C.Log.filter(QRegularExpression(QStringLiteral("^(Rectangle|Ellipse|Polygon|SetPixel)")));
    EXPECT_EQ(Shapes.join(QLatin1Char(' ')), K.Expected);
  }
  // Crosses: lines through the pixel, one past each end.
  TRecordingCanvas C;
  TSeriesPointer P(nullptr);
  P.DrawPointer(&C, false, 10, 10, 4, 4, clRed, psStar);
  // A star is four strokes. The upright one ends at (10,15) and one diagonal at (15,15), where 15
  // is 10 + 4 + 1.
  EXPECT_EQ(C.Log.filter(QStringLiteral("LineTo")).size(), 4);
  EXPECT_TRUE(C.Log.contains(QStringLiteral("LineTo(10,15)")));
  EXPECT_TRUE(C.Log.contains(QStringLiteral("LineTo(15,15)")));
}

TEST(SeriesPointer, HitTestsByStyle)
{
  struct Case {
    TSeriesPointerStyle Style;
    TPoint P;
    bool Hit;
  };
  // A marker of half sizes 4 centred at (10, 10).
  const Case Cases[] = {
      {psRectangle, {13, 13}, true},    {psRectangle, {14, 10}, false},   {psCircle, {10, 14}, true},
      {psCircle, {13, 13}, false},      {psTriangle, {10, 7}, true},      {psTriangle, {7, 7}, false},
      {psDownTriangle, {10, 13}, true}, {psDownTriangle, {7, 13}, false}, {psDiamond, {12, 10}, true},
      {psDiamond, {13, 13}, false},     {psSmallDot, {12, 12}, true},     {psNothing, {10, 10}, false},
      {psLeftTriangle, {7, 10}, true},  {psRightTriangle, {7, 7}, true},
  };
  // The sizes are left at their defaults, so the expected hits depend on those defaults giving
  // half sizes of 4.
  TSeriesPointer P(nullptr);
  // The points sit close to the outlines. A rectangle leaves out its right edge at 14, but a
  // circle takes in (10, 14). (13, 13) misses the circle because its distance of about 4.24
  // exceeds 4. A small dot is hit two pixels away from the one pixel it draws.
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << int(K.Style) << " at " << K.P.X << ',' << K.P.Y);
    EXPECT_EQ(P.Clicked(K.Style, K.P, 10, 10), K.Hit);
  }
}

// The depths a pointer spans: the series' front and back, or its own Depth
// either side of the series' middle; without a series all three are Z.
TEST(SeriesPointer, TheDepthRange)
{
  TChartSeries S(nullptr);
  S.StartZ = 2;
  S.MiddleZ = 5;
  S.EndZ = 8;
  TSeriesPointer P(&S);
  struct Case {
    int32_t Depth, Start, Middle, End;
  };
  // Depth 0 stands for the series' own front and back. Depth 1 gives 5 - 1 and 5 + 1, and depth 10
  // reaches from -5 to 15, so the range is not clipped to the series or at zero.
  for (const Case K : {Case{0, 2, 5, 8}, Case{1, 4, 5, 6}, Case{10, -5, 5, 15}}) {
    P.SetDepth(K.Depth);
    EXPECT_EQ(P.GetStartZ(), K.Start) << K.Depth;
    EXPECT_EQ(P.GetMiddleZ(), K.Middle) << K.Depth;
    EXPECT_EQ(P.GetEndZ(), K.End) << K.Depth;
  }
  TSeriesPointer Alone(nullptr);
  // The depth is set to show that it has no effect here: the results stay 7 instead of becoming 4
  // and 10.
  Alone.SetDepth(3);
  Alone.Z = 7;
  EXPECT_EQ(Alone.GetStartZ(), 7);
  EXPECT_EQ(Alone.GetMiddleZ(), 7);
  EXPECT_EQ(Alone.GetEndZ(), 7);
}

TEST(SeriesPointer, SizesAndMargins)
{
  TSeriesPointer P(nullptr);
  // Sizes below 1 are raised to 1, whether zero or negative.
  P.SetHorizSize(0);
  EXPECT_EQ(P.HorizSize(), 1);
  P.SetVertSize(-5);
  EXPECT_EQ(P.VertSize(), 1);
  P.SetSize(4);
  // A pen 3 wide adds one to the horizontal margin, making 6, but leaves the vertical one at 5.
  // With the pen hidden both are 5.
  P.Pen()->SetWidth(3);
  int32_t L = 0, R = 0, T = 0, B = 0;
  P.CalcHorizMargins(L, R);
  P.CalcVerticalMargins(T, B);
  EXPECT_EQ(L, 2 + 4);
  EXPECT_EQ(T, 1 + 4);
  P.Pen()->SetVisible(false);
  // The margins are only ever raised to what the pointer needs, so without this reset the earlier
  // 6 would hide the smaller result.
  L = T = 0;
  P.CalcHorizMargins(L, R);
  P.CalcVerticalMargins(T, B);
  EXPECT_EQ(L, 1 + 4);
  EXPECT_EQ(T, 1 + 4);
  // Larger margins of other parts stay; hidden pointers add nothing.
  L = 20;
  P.CalcHorizMargins(L, R);
  EXPECT_EQ(L, 20);
  P.SetVisible(false);
  L = 0;
  P.CalcHorizMargins(L, R);
  EXPECT_EQ(L, 0);
  // One size for both, rounded half to even.
  P.SetSizeFloat(2.5f);
  int32_t H = 0, V = 0;
  // 2.5 lies midway between 2 and 3 and goes to the even 2.
  P.CalcSize(H, V);
  EXPECT_EQ(H, 2);
  EXPECT_EQ(V, 2);
}

TEST(SeriesPointer, PenAndBrushForAPoint)
{
  TRecordingCanvas C;
  TSeriesPointer P(nullptr);
  // The darkening applies to the point's colour and not to the pen's blue: red 0xC0 is 192, and
  // 192 - 50 is 142, or 0x8E. Green and blue are already 0 and stay there.
  P.SetDarkPen(50);
  P.Pen()->SetColor(clBlue);
  P.PrepareCanvas(&C, 0x0000C0);
  EXPECT_EQ(C.Pen()->Color() & 0xFFFFFF, TColor(0x00008E));
  P.SetDarkPen(0);
  // With clDefault and no darkening, the pen takes the point's colour, as does a brush that has no
  // colour of its own.
  P.Pen()->SetColor(clDefault);
  P.PrepareCanvas(&C, 0x00C000);
  EXPECT_EQ(C.Pen()->Color(), TColor(0x00C000));
  EXPECT_EQ(C.Brush()->Color(), TColor(0x00C000));
  // A colour set on the brush wins over the point's.
  P.Brush()->SetColor(clYellow);
  P.PrepareCanvas(&C, 0x00C000);
  EXPECT_EQ(C.Brush()->Color(), TColor(clYellow));
}

// What a chart file carries of a pointer: the settings that differ from
// their declared defaults, the margins and style always.
TEST(SeriesPointer, PublishedSettingsAndTheirDefaults)
{
  TSeriesPointer P(nullptr);
  TCallout Callout(nullptr);
  // Tells whether a property would be written: it must exist, be stored and differ from its
  // default. A wrong name would also return false and so satisfy the EXPECT_FALSE checks, which is
  // why the lookup has its own expectation.
  const auto Written = [](TPersistent* Obj, const char* Name) {
    const TPropInfo* Prop = GetPropInfo(Obj, QString::fromLatin1(Name));
    EXPECT_NE(Prop, nullptr) << Name << " is not published";
    return Prop && IsStoredProp(Obj, Prop) && !IsDefaultPropValue(Obj, Prop);
  };
  for (const char* Name : {"Dark3D", "DarkPen", "Depth", "Draw3D", "FullGradient", "HorizSize", "SizeUnits",
                           "Transparency", "VertSize", "Visible"})
    EXPECT_FALSE(Written(&P, Name)) << Name;
  EXPECT_TRUE(Written(&P, "InflateMargins"));
  EXPECT_TRUE(Written(&P, "Style"));
  for (const char* Name : {"Brush", "Emboss", "Gradient", "Pen", "Picture", "Shadow", "Selected"})
    EXPECT_NE(GetPropInfo(&P, QString::fromLatin1(Name)), nullptr) << Name;
  // A callout keeps its own gradient end colour unless told otherwise.
  EXPECT_TRUE(Callout.FullGradient());
  EXPECT_FALSE(Written(&Callout, "FullGradient"));
  // Its default is true, so here false is the value that has to be written.
  Callout.SetFullGradient(false);
  EXPECT_TRUE(Written(&Callout, "FullGradient"));
  P.SetVertSize(7);
  EXPECT_TRUE(Written(&P, "VertSize"));
}
