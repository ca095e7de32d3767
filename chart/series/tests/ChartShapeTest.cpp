// The shape series on a chart whose values are its pixels: corners and
// their units, what is drawn for a figure (and when nothing is), the text
// placement and colour, hits on the figure rather than its box, the
// gallery's sub-kinds and sample data.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/ChartShape.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

namespace {

// Writes the canvas font colour beside each text.
class TShapeTextCanvas : public TRecordingCanvas {
public:
  // Replaces the recording canvas's entry with one that has the font colour, as six hex digits,
  // for a fourth field. The entry still begins with "TextOut(", which lets Calls find it by that
  // prefix.
  void TextOut(int32_t X, int32_t Y, const String& Text) override
  {
    Log << QStringLiteral("TextOut(%1,%2,%3,%4)")
               .arg(X)
               .arg(Y)
               .arg(Text)
               .arg(static_cast<uint32_t>(Font()->Color()) & 0xFFFFFFu, 6, 16, QChar('0'));
  }
  using TRecordingCanvas::TextOut;
};

// A shape over the pixel box (100, 50)-(200, 150), placed in axis values.
TChartShape* BoxShape(TPixelChart& C, TChartShapeStyle Style)
{
  auto* S = Add<TChartShape>(C);
  S->SetStyle(Style);
  S->SetX0(100);
  // Axis values grow upwards while rows grow downwards, so a row goes through C.Y to become the
  // value drawn there. X values equal their pixels and need no conversion.
  S->SetY0(C.Y(50));
  S->SetX1(200);
  S->SetY1(C.Y(150));
  return S;
}

} // namespace

TEST(ChartShape, ANewShapeIsACircleAcrossItsDefaultCorners)
{
  TPixelChart C;
  auto* S = Add<TChartShape>(C);
  // Reading a corner adds it when it is missing, so Count has to be checked before X0 to Y1 are
  // read; the other way round a shape created empty would pass too.
  ASSERT_EQ(S->Count(), 2);
  EXPECT_EQ(S->Style(), chasCircle);
  EXPECT_EQ(S->XYStyle(), xysAxis);
  EXPECT_EQ((std::vector<double>{S->X0(), S->Y0(), S->X1(), S->Y1()}), (std::vector<double>{0, 0, 100, 100}));
  C.Redraw();
  // Axis value 0 is the bottom row, 100 the row 100 above it.
  const int32_t Bottom = C.R.Top + C.R.Bottom;
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Ellipse")),
            QStringList{QStringLiteral("Ellipse(0,%1,100,%2)").arg(Bottom - 100).arg(Bottom)});
}

TEST(ChartShape, CornersAreAddedWhenReadOrWritten)
{
  TPixelChart C;
  auto* S = Add<TChartShape>(C);
  S->Clear();
  S->AddXY(50, 60);
  // The read itself creates the second corner, at 0, so it must come before the count. X0 then
  // shows that adding it left the existing corner alone.
  EXPECT_EQ(S->X1(), 0);
  EXPECT_EQ(S->Count(), 2);
  EXPECT_EQ(S->X0(), 50);
  S->Clear();
  // After Clear neither corner exists, and writing the second one has to create the first as well,
  // hence a count of 2.
  S->SetY1(7);
  ASSERT_EQ(S->Count(), 2);
  EXPECT_EQ(S->YValue(1), 7);
  // A corner written with a smaller X stays the second point.
  S->SetX0(90);
  S->SetX1(10);
  EXPECT_EQ(S->XValue(0), 90);
  EXPECT_EQ(S->XValue(1), 10);
}

TEST(ChartShape, TheRectangleReadsAMissingCornerAsAnAddedPoint)
{
  // Each missing corner becomes a (0, 0) point before the rectangle is
  // read; a lone axis point is the origin of an offset of (0, 0).
  struct TCase {
    const char* Name;
    TChartShapeXYStyle Units;
    bool OnePoint;
    TRect Expected;
  };
  // In pixel units the corner added to a single point stays at (0, 0), so the rectangle runs back
  // from (30, 40). In both axis units it collapses onto the point. With no point at all, axis
  // units give pixel (0, 0), not the place of axis value (0, 0), whose row would be the bottom
  // one.
  const TCase Cases[] = {
      {"pixels, one point", xysPixels, true, {30, 40, 0, 0}},
      {"pixels, no point", xysPixels, false, {0, 0, 0, 0}},
      {"axis, one point", xysAxis, true, {30, 40, 30, 40}},
      {"axis origin, one point", xysAxisOrigin, true, {30, 40, 30, 40}},
      {"axis, no point", xysAxis, false, {0, 0, 0, 0}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = Add<TChartShape>(C);
    S->SetXYStyle(K.Units);
    S->Clear();
    if (K.OnePoint)
      S->AddXY(30, K.Units == xysPixels ? 40 : C.Y(40));
    C.Redraw();
    EXPECT_EQ(S->GetShapeRectangle(), K.Expected);
    EXPECT_EQ(S->Count(), 2);
  }
}

TEST(ChartShape, CornerUnits)
{
  TPixelChart C;
  auto* S = Add<TChartShape>(C);
  S->SetX0(100);
  S->SetY0(C.Y(50));
  S->SetX1(20);
  S->SetY1(30);
  C.Redraw();
  // Corners come back in stored order: the right side, 20, is smaller than the left, 100. Code
  // that needs left before right uses GetAdjustedRectangle.
  EXPECT_EQ(S->GetShapeRectangle(), (TRect{100, 50, 20, C.R.Top + C.R.Bottom - 30}));
  // The first corner keeps its axis position, while the second one's values turn into pixel
  // offsets from it, to the right and down: 100 + 20 = 120 and 50 + 30 = 80.
  S->SetXYStyle(xysAxisOrigin);
  EXPECT_EQ(S->GetShapeRectangle(), (TRect{100, 50, 120, 80}));
  S->SetShapeRectangle(TRect{5, 6, 7, 8});
  EXPECT_EQ(S->XYStyle(), xysPixels);
  EXPECT_FALSE(S->UseAxis());
  EXPECT_EQ(S->GetShapeRectangle(), (TRect{5, 6, 7, 8}));
  // Left and right are swapped and the empty height is widened by one pixel, so 40 to 10 becomes
  // 10 to 40 and 80 to 80 becomes 80 to 81.
  S->SetShapeRectangle(TRect{40, 80, 10, 80});
  EXPECT_EQ(S->GetAdjustedRectangle(), (TRect{10, 80, 40, 81}));
}

TEST(ChartShape, WhatIsDrawn)
{
  struct TCase {
    const char* Name;
    TRect Pixels;
    TChartShapeStyle Style;
    const char* Prefix;
    QStringList Expected;
  };
  // The rectangle goes one pixel past its right and bottom corner, 30 and 40 becoming 31 and 41,
  // while the cube in 2D stops at them. Polygon points use the middle of the box, (10 + 30) / 2 =
  // 20 across and (20 + 40) / 2 = 30 down. A box of zero width is still drawn, one pixel wide.
  const TCase Cases[] = {
      {"outside the chart", {400, 10, 500, 60}, chasCircle, "Ellipse", {}},
      {"zero width", {50, 50, 50, 80}, chasCircle, "Ellipse", {"Ellipse(50,50,51,80)"}},
      {"rectangle to the edge pixels", {10, 20, 30, 40}, chasRectangle, "Rectangle", {"Rectangle(10,20,31,41)"}},
      {"cube in 2D", {10, 20, 30, 40}, chasCube, "Rectangle", {"Rectangle(10,20,30,40)"}},
      {"triangle", {10, 20, 30, 40}, chasTriangle, "Polygon", {"Polygon(10 40,20 20,30 40)"}},
      {"inverted pyramid in 2D", {10, 20, 30, 40}, chasInvertPyramid, "Polygon", {"Polygon(10 20,20 40,30 20)"}},
      {"diamond", {10, 20, 30, 40}, chasDiamond, "Polygon", {"Polygon(10 30,20 20,30 30,20 40)"}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    const QString Prefix = QString::fromLatin1(K.Prefix);
    // What the chart draws of its own (its frame) comes first.
    C.Redraw();
    // The second drawing repeats the frame's calls before the shape's, so the entries from index
    // Own on belong to the shape.
    const qsizetype Own = C.Canvas->Calls(Prefix).size();
    auto* S = Add<TChartShape>(C);
    S->SetStyle(K.Style);
    S->SetShapeRectangle(K.Pixels);
    C.Redraw();
    EXPECT_EQ(C.Canvas->Calls(Prefix).mid(Own), K.Expected);
  }
}

TEST(ChartShape, LinesKeepTheirDirection)
{
  struct TCase {
    TChartShapeStyle Style;
    TRect Pixels;
    QStringList Segments;
  };
  // A plain line runs from the first corner to the second, even from right to left. The others
  // pass through the middle of the box or its corners. The lone vertical line ends at 150, but the
  // horizontal one and both crosses end one pixel past the box, at 151 and 201, so the rising
  // diagonal ends at row 49.
  const TCase Cases[] = {
      {chasLine, {200, 50, 100, 150}, {"200,50-100,150"}},
      {chasVertLine, {100, 50, 200, 150}, {"150,50-150,150"}},
      {chasHorizLine, {100, 50, 200, 150}, {"100,100-201,100"}},
      {chasCross, {100, 50, 200, 150}, {"150,50-150,151", "100,100-201,100"}},
      {chasDiagCross, {100, 50, 200, 150}, {"100,50-201,151", "100,150-201,49"}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(static_cast<int>(K.Style));
    TPixelChart C;
    auto* S = Add<TChartShape>(C);
    S->SetStyle(K.Style);
    S->SetShapeRectangle(K.Pixels);
    EXPECT_EQ(C.Redraw(), K.Segments);
  }
}

TEST(ChartShape, TextPlacement)
{
  struct TCase {
    TAlignment Align;
    TZuzVertAlign VAlign;
    int32_t PenWidth = 1;
    bool PenShown = true;
  };
  // The text keeps the pen's width from the sides, drawn or not.
  const TCase Cases[] = {{taLeftJustify, vaTop},
                         {taCenter, vaCenter},
                         {taRightJustify, vaBottom},
                         {taLeftJustify, vaTop, 3, false},
                         {taRightJustify, vaTop, 3, false}};
  for (const TCase& K : Cases) {
    SCOPED_TRACE(static_cast<int>(K.Align));
    SCOPED_TRACE(K.PenShown);
    TPixelChart C(std::make_unique<TShapeTextCanvas>());
    auto* S = Add<TChartShape>(C);
    S->Pen()->SetWidth(K.PenWidth);
    S->Pen()->SetVisible(K.PenShown);
    S->SetShapeRectangle(TRect{100, 50, 200, 150});
    S->SetAlignment(K.Align);
    S->SetVertAlign(K.VAlign);
    S->Text()->Add(QStringLiteral("ab"));
    S->Text()->Add(QStringLiteral("wide line"));
    C.Redraw();
    const QStringList Texts = C.Canvas->Calls(QStringLiteral("TextOut"));
    ASSERT_EQ(Texts.size(), 2);
    const int32_t h = C.Canvas->TextHeight(QStringLiteral("W"));
    // Two lines make a block 2 * h high. Centred on row 100 it starts at 100 - h, and resting on
    // the bottom it starts at 150 - 2 * h.
    const int32_t Top = K.VAlign == vaTop ? 50 : K.VAlign == vaCenter ? 100 - h : 150 - 2 * h;
    for (int I = 0; I < 2; ++I) {
      const String Line = S->Text()->Strings(I);
      const int32_t w = C.Canvas->TextWidth(Line);
      // Side placement leaves the pen's width and 4 more pixels: with width 3 a left-justified
      // text starts at 100 + 3 + 4 = 107, even when the pen is hidden. Centring ignores the pen.
      // Each line is measured by itself.
      const int32_t X = K.Align == taLeftJustify ? 100 + K.PenWidth + 4
                        : K.Align == taCenter    ? 150 - w / 2
                                                 : 200 - K.PenWidth - w - 4;
      EXPECT_TRUE(Texts[I].startsWith(QStringLiteral("TextOut(%1,%2,%3,").arg(X).arg(Top + I * h).arg(Line)))
          << Texts[I].toStdString();
    }
  }
}

TEST(ChartShape, TextInTheSeriesColourIsWrittenInContrast)
{
  struct TCase {
    TColor Series, Font;
    const char* Written;
  };
  const TCase Cases[] = {{clBlack, clBlack, "ffffff"}, {clRed, clRed, "000000"}, {clBlack, clBlue, "ff0000"}};
  for (const TCase& K : Cases) {
    TPixelChart C(std::make_unique<TShapeTextCanvas>());
    auto* S = Add<TChartShape>(C);
    S->SetShapeRectangle(TRect{100, 50, 200, 150});
    S->SetSeriesColor(K.Series);
    S->Font()->SetColor(K.Font);
    S->Text()->Add(QStringLiteral("t"));
    C.Redraw();
    const QStringList Texts = C.Canvas->Calls(QStringLiteral("TextOut"));
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].endsWith(QString::fromLatin1(K.Written) + QLatin1Char(')'))) << Texts[0].toStdString();
  }
}

TEST(ChartShape, ClicksHitTheFigureNotItsBox)
{
  // Each figure over (100, 50)-(200, 150): a pixel on it, and one inside
  // the box that misses it (or just outside the box for the boxed ones).
  struct TCase {
    TChartShapeStyle Style;
    TPoint Hit, Miss;
  };
  // The circle has its centre at (150, 100) and radius 50; (102, 52) is about 68 away and misses.
  // At row 55 the triangle is about 5 pixels wide around X 150, which leaves (105, 55) out. The
  // cross is hit at (105, 55), off both its strokes, and misses just below its box.
  const TCase Cases[] = {
      {chasRectangle, {100, 50}, {99, 100}}, {chasCircle, {150, 100}, {102, 52}},
      {chasVertLine, {150, 60}, {160, 100}}, {chasHorizLine, {120, 100}, {120, 110}},
      {chasTriangle, {150, 140}, {105, 55}}, {chasInvertTriangle, {150, 60}, {105, 145}},
      {chasLine, {150, 100}, {150, 60}},     {chasDiamond, {150, 100}, {105, 55}},
      {chasCube, {200, 150}, {201, 100}},    {chasCross, {105, 55}, {150, 151}},
      {chasDiagCross, {105, 145}, {99, 50}}, {chasStar, {199, 51}, {100, 49}},
      {chasPyramid, {150, 140}, {105, 55}},  {chasInvertPyramid, {150, 60}, {105, 145}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(static_cast<int>(K.Style));
    TPixelChart C;
    TChartShape* S = BoxShape(C, K.Style);
    C.Redraw();
    EXPECT_EQ(S->Clicked(K.Hit.X, K.Hit.Y), 0);
    EXPECT_EQ(S->Clicked(K.Miss.X, K.Miss.Y), -1);
  }
}

TEST(ChartShape, SubGalleryStyles)
{
  TPixelChart C;
  auto* S = Add<TChartShape>(C);
  QStringList Names;
  S->CreateSubGallery([&](const String& Name) { Names << Name; });
  ASSERT_EQ(Names.size(), 15);
  const TChartShapeStyle Expected[13] = {chasRectangle, chasVertLine, chasHorizLine,    chasCircle, chasInvertTriangle,
                                         chasLine,      chasDiamond,  chasCube,         chasCross,  chasDiagCross,
                                         chasStar,      chasPyramid,  chasInvertPyramid};
  for (int32_t I = 1; I <= 13; ++I) {
    S->SetSubGallery(S, I);
    EXPECT_EQ(S->Style(), Expected[I - 1]) << I;
  }
  // Entry 14 toggles transparency instead of choosing a style, so picking it twice restores the
  // first state.
  S->SetSubGallery(S, 14);
  EXPECT_TRUE(S->Transparent());
  S->SetSubGallery(S, 14);
  EXPECT_FALSE(S->Transparent());
}

TEST(ChartShape, SampleCornersLieInTheStep)
{
  TPixelChart C;
  auto* S = Add<TChartShape>(C);
  auto* Other = Add<TChartShape>(C);
  Other->SetX0(0);
  Other->SetX1(80);
  S->FillSampleValues();
  ASSERT_EQ(S->Count(), 2);
  EXPECT_LT(S->XValue(0), S->XValue(1));
  EXPECT_GE(S->XValue(0), 0);
  EXPECT_LE(S->XValue(1), 100);
}

TEST(ChartShape, CopiesFormattingAndText)
{
  TPixelChart C;
  TChartShape* A = BoxShape(C, chasDiamond);
  A->SetTransparent(true);
  A->SetVertAlign(vaBottom);
  A->Text()->Add(QStringLiteral("abc"));
  A->SetXYStyle(xysAxisOrigin);
  auto* B = Add<TChartShape>(C);
  // AssignFormatting takes the style, transparency and text position but leaves the text behind;
  // Assign, below, also brings the text, the units and the corner values.
  B->AssignFormatting(A);
  EXPECT_EQ(B->Style(), chasDiamond);
  EXPECT_TRUE(B->Transparent());
  EXPECT_EQ(B->VertAlign(), vaBottom);
  EXPECT_EQ(B->Text()->Count(), 0);
  auto* D = Add<TChartShape>(C);
  D->Assign(A);
  EXPECT_EQ(D->Text()->Text(), A->Text()->Text());
  EXPECT_EQ(D->XYStyle(), xysAxisOrigin);
  EXPECT_EQ(D->X1(), 200);
  EXPECT_TRUE(A->IsValidSourceOf(B));
  EXPECT_FALSE(A->IsValidSourceOf(A));
}

TEST(ChartShape, GalleryPreviews)
{
  // The first preview a triangle saying "123", the second a circle from
  // X 10 to 50 saying "abc"; both in yellow bold 12-point text on the
  // chart's default colours.
  TPixelChart C;
  // Braces are evaluated left to right, so Shapes[0] is the first series in the chart. That order
  // decides which of the two previews each shape becomes.
  TChartShape* Shapes[2] = {Add<TChartShape>(C), Add<TChartShape>(C)};
  for (TChartShape* S : Shapes) {
    // The old text and the red brush are there to be replaced: the new text must not be appended,
    // and the brush must return to its default.
    S->Text()->Add(QStringLiteral("old"));
    S->Brush()->SetColor(clRed);
    S->PrepareForGallery();
    EXPECT_EQ(S->Font()->Color(), TColor(0x00FFFF));
    EXPECT_TRUE(S->Font()->Style() & FontStyleBit(fsBold));
    EXPECT_EQ(S->Font()->Size(), 12);
    EXPECT_EQ(S->Brush()->Color(), clDefault);
  }
  EXPECT_EQ(Shapes[0]->Style(), chasTriangle);
  EXPECT_EQ(Shapes[0]->Text()->Count(), 1);
  EXPECT_EQ(Shapes[0]->Text()->Strings(0), QStringLiteral("123"));
  EXPECT_EQ(Shapes[1]->Style(), chasCircle);
  EXPECT_EQ(Shapes[1]->Text()->Count(), 1);
  EXPECT_EQ(Shapes[1]->Text()->Strings(0), QStringLiteral("abc"));
  EXPECT_EQ(Shapes[1]->X0(), 10);
  EXPECT_EQ(Shapes[1]->X1(), 50);
}

TEST(ChartShape, LeavesTheGalleryWhenUnregistered)
{
  // Compares the addresses of the message variables, not their text, so an entry with equal
  // wording from another variable would not count as listed.
  const auto Listed = [] {
    const TZuzSeriesType* T = ZuzSeriesTypes().Find(ClassInfoFor<TChartShape>());
    return T != nullptr && T->Description == &ZuzMsg_GalleryShape && T->GalleryPage == &ZuzMsg_GalleryStandard &&
           T->NumGallerySeries == 2;
  };
  RegisterZuzShapeSeries();
  EXPECT_TRUE(Listed());
  UnRegisterZuzShapeSeries();
  EXPECT_FALSE(Listed());
  // Back for the tests that follow.
  RegisterZuzShapeSeries();
  EXPECT_TRUE(Listed());
}
