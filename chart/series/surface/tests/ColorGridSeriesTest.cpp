// The colour grid: cell extents, loading a picture, clicks on cells, grid
// line spacing, irregular grids, and whole charts in 2D and in each 3D
// plane against golden pictures.
#include "chart/series/surface/ColorGridSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {
void AddCells(TColorGridSeries& S, int NX, int NZ, int X0 = 1, int Z0 = 1)
{
  for (int Z = 0; Z < NZ; ++Z)
    for (int X = 0; X < NX; ++X)
      S.AddXYZ(X + X0, X * 3 + Z, Z + Z0);
  S.FillGridIndex();
}

// A flat colour grid without grid lines on the plain canvas (the smoothing
// one sets no colour on the device), the legend hidden.
TColorGridSeries* PlainColorGrid(TImageTChart& C)
{
  C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  C.SetView3D(false);
  C.Legend()->SetVisible(false);
  auto* S = new TColorGridSeries(&C);
  C.AddSeries(S);
  S->Pen()->SetVisible(false);
  return S;
}

// The colour a cell came out in, at the middle of its bounds.
TColor ColourAt(const TImageTChart& C, const TRect& R)
{
  const QRgb P = C.Image.pixel((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  return TColor(qRed(P)) | TColor(qGreen(P)) << 8 | TColor(qBlue(P)) << 16;
}
} // namespace

TEST(ColorGrid, CellExtents)
{
  TColorGridSeries S(nullptr);
  AddCells(S, 10, 4);
  EXPECT_EQ(S.MinXValue(), 1);
  EXPECT_EQ(S.MaxXValue(), 11);
  EXPECT_EQ(S.MaxYValue(), 5);
  S.SetCentered(true);
  EXPECT_EQ(S.MinXValue(), 0.5);
  EXPECT_EQ(S.MaxXValue(), 10.5);

  // Irregular: the last cell as wide as the one before; a single column
  // takes its own value as the step (1 when not positive).
  TColorGridSeries I(nullptr);
  I.SetIrregularGrid(true);
  for (double Z : {0.0, 2.0, 5.0})
    for (double X : {0.0, 1.5, 4.0})
      I.AddXYZ(X, X + Z, Z);
  I.FillGridIndex();
  EXPECT_EQ(I.MaxXValue(), 6.5);
  EXPECT_EQ(I.MaxZValue(), 8);
  // The same cells added column by column: the last step is still the one
  // between the last two columns and rows, not between neighbours in the
  // order the points came.
  TColorGridSeries ByColumn(nullptr);
  ByColumn.SetIrregularGrid(true);
  for (double X : {0.0, 1.5, 4.0})
    for (double Z : {0.0, 2.0, 5.0})
      ByColumn.AddXYZ(X, X + Z, Z);
  ByColumn.FillGridIndex();
  EXPECT_EQ(ByColumn.MaxXValue(), 6.5);
  EXPECT_EQ(ByColumn.MaxZValue(), 8);
  TColorGridSeries One(nullptr);
  One.SetIrregularGrid(true);
  One.AddXYZ(3, 1, 1);
  One.AddXYZ(3, 1, 2);
  One.FillGridIndex();
  EXPECT_EQ(One.MaxXValue(), 6);
  for (const double X : {0.0, -2.0}) {
    TColorGridSeries Low(nullptr);
    Low.SetIrregularGrid(true);
    Low.AddXYZ(X, 1, 1);
    Low.AddXYZ(X, 1, 2);
    Low.FillGridIndex();
    EXPECT_EQ(Low.MaxXValue(), X + 1) << X;
  }
}

// A point's cell spans from its own X and Z to the next column's and row's,
// wherever the grid starts: at 0, at 1, further out, or irregular.
TEST(ColorGrid, APointsCellIsWhereItsValuesAre)
{
  const struct {
    const char* Name;
    int X0, Z0;
    bool Irregular;
  } Cases[] = {
      {"from 0", 0, 0, false}, {"from 1", 1, 1, false}, {"from 3, 2", 3, 2, false}, {"irregular from 0", 0, 0, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C;
    C.SetView3D(false);
    auto* S = new TColorGridSeries(&C);
    C.AddSeries(S);
    S->SetIrregularGrid(K.Irregular);
    AddCells(*S, 4, 3, K.X0, K.Z0);
    C.Redraw();
    const TChartAxis* H = C.BottomAxis();
    const TChartAxis* V = C.LeftAxis();
    for (int32_t I = 0; I < S->Count(); ++I) {
      // Interior cells only: the last column and row take their width from
      // the cell before them.
      const double X = S->XValue(I), Z = S->GetZValue(I);
      if (X == K.X0 + 3 || Z == K.Z0 + 2)
        continue;
      const TRect R = S->CellBounds(I);
      EXPECT_EQ(R.Left, H->CalcXPosValue(X)) << I;
      EXPECT_EQ(R.Right, H->CalcXPosValue(X + 1)) << I;
      EXPECT_EQ(R.Top, V->CalcYPosValue(Z)) << I;
      EXPECT_EQ(R.Bottom, V->CalcYPosValue(Z + 1)) << I;
    }
  }
}

TEST(ColorGrid, LoadsAPicture)
{
  TBitmap B(3, 2);
  QImage Img(3, 2, QImage::Format_RGB32);
  Img.fill(qRgb(255, 255, 255));
  Img.setPixel(0, 1, qRgb(0x11, 0x22, 0x33)); // bottom left
  Img.setPixel(2, 0, qRgb(0xAA, 0, 0));       // top right
  B.SetImage(Img);
  TColorGridSeries S(nullptr);
  S.SetBitmap(&B);
  ASSERT_EQ(S.Count(), 6);
  EXPECT_EQ(S.NumXValues(), 3);
  EXPECT_EQ(S.NumZValues(), 2);
  EXPECT_TRUE(S.CenteredPoints());
  EXPECT_EQ(S.XValue(0), 1);
  EXPECT_EQ(S.GetZValue(0), 1);
  EXPECT_EQ(S.YValue(0), 0x332211);
  EXPECT_EQ(S.YValue(5), 0xAA);
  EXPECT_EQ(S.GetZValue(5), 2);
}

TEST(ColorGrid, ClicksFindCells)
{
  TSurfaceChart C;
  C.SetView3D(false);
  auto* S = new TColorGridSeries(&C);
  C.AddSeries(S);
  AddCells(*S, 10, 10, 0, 0);
  C.Redraw();
  // Axes 0 .. 10 over 300 x 200 pixels: cell (x, z) from x to x + 1.
  const struct {
    double X, Z;
    int32_t Index;
  } Cases[] = {{0.5, 0.5, 0}, {3.2, 0.1, 3}, {3.2, 4.7, 43}, {9.9, 9.9, 99}};
  for (const auto& K : Cases)
    EXPECT_EQ(S->Clicked(C.BottomAxis()->CalcXPosValue(K.X), C.LeftAxis()->CalcYPosValue(K.Z)), K.Index)
        << K.X << "," << K.Z;
  EXPECT_EQ(S->Clicked(C.BottomAxis()->CalcXPosValue(-0.5), 5), -1);
}

TEST(ColorGrid, GridLinesEveryNthColumn)
{
  TSurfaceChart C;
  C.SetView3D(false);
  auto* S = new TColorGridSeries(&C);
  C.AddSeries(S);
  AddCells(*S, 10, 3);
  S->SetXGridEvery(2);
  // A vertical line is a move and a draw at one X. Each runs up from the
  // grid's lower edge (Z 1) to its upper one (Z 4), as the cells' picture
  // lies from its first row to its last.
  const QStringList Log = C.Redraw();
  std::set<int32_t> Got;
  std::set<std::pair<int32_t, int32_t>> Ends;
  const auto Coordinate = [](const QString& Entry, int Index) {
    return Entry.section(u'(', 1).section(u')', 0, 0).section(u',', Index, Index).toInt();
  };
  for (qsizetype I = 0; I + 1 < Log.size(); ++I) {
    if (!Log[I].startsWith(QStringLiteral("MoveTo(")) || !Log[I + 1].startsWith(QStringLiteral("LineTo(")))
      continue;
    if (Coordinate(Log[I], 0) == Coordinate(Log[I + 1], 0)) {
      Got.insert(Coordinate(Log[I], 0));
      Ends.insert({Coordinate(Log[I], 1), Coordinate(Log[I + 1], 1)});
    }
  }
  std::set<int32_t> Expected;
  for (int X : {1, 3, 5, 7, 9})
    Expected.insert(C.BottomAxis()->CalcXPosValue(X));
  EXPECT_EQ(Got, Expected);
  EXPECT_EQ(Ends,
            (std::set<std::pair<int32_t, int32_t>>{{C.LeftAxis()->CalcYPosValue(1), C.LeftAxis()->CalcYPosValue(4)}}));
  // Zero spacing draws every line instead of dividing by zero.
  S->SetXGridEvery(0);
  S->SetZGridEvery(0);
  EXPECT_EQ(S->XGridEvery(), 0);
  EXPECT_FALSE(C.Redraw().isEmpty());
}

// The cached image holds one pixel per cell: the whole grid when it starts
// at 0, else only the visible cells, rebuilt when the view narrows. A cell
// without a colour is a white pixel, which, like a clear brush, makes the
// image's white see-through.
TEST(ColorGrid, ImageHoldsOnePixelPerCell)
{
  const struct {
    int X0;
    int WholeWidth, ZoomedWidth;
  } Cases[] = {{0, 10, 10}, {1, 10, 5}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.X0);
    TSurfaceChart C;
    C.SetView3D(false);
    auto* S = new TColorGridSeries(&C);
    C.AddSeries(S);
    // No value's colour is white.
    S->SetEndColor(clYellow);
    for (int Z = 0; Z < 4; ++Z)
      for (int X = 0; X < 10; ++X)
        S->AddXYZ(X + K.X0, X * 3 + Z, Z + K.X0);
    S->FillGridIndex();
    const auto WhiteColumns = [&] {
      C.Redraw();
      const QImage* Img = S->Bitmap()->ImageData();
      std::set<int> Columns;
      for (int Y = 0; Y < Img->height(); ++Y)
        for (int X = 0; X < Img->width(); ++X)
          if (Img->pixel(X, Y) == qRgb(255, 255, 255))
            Columns.insert(X);
      return Columns;
    };
    EXPECT_EQ(WhiteColumns(), std::set<int>{});
    EXPECT_EQ(S->Bitmap()->Width(), K.WholeWidth);
    EXPECT_EQ(S->Bitmap()->Height(), 4);
    EXPECT_FALSE(S->Bitmap()->Transparent());

    // The point at X 4 (the fifth column), Z 2 loses its colour.
    S->SetValueColor(2 * 10 + 4, clNone);
    EXPECT_EQ(WhiteColumns(), (std::set<int>{4}));
    EXPECT_TRUE(S->Bitmap()->Transparent());
    S->SetValueColor(2 * 10 + 4, clDefault);
    EXPECT_EQ(WhiteColumns(), std::set<int>{});
    EXPECT_FALSE(S->Bitmap()->Transparent());
    S->Brush()->SetStyle(bsClear);
    C.Redraw();
    EXPECT_TRUE(S->Bitmap()->Transparent());

    // Axis values 3 .. 6: from a grid starting at 1, the columns of X 2 to 6.
    C.BottomAxis()->SetMinMax(3, 6);
    C.Redraw();
    EXPECT_EQ(S->Bitmap()->Width(), K.ZoomedWidth);
  }
}

// Cell by cell (an irregular grid), each cell's colour goes straight to the
// device where the canvas allows it, and the cells come out in their colours.
TEST(ColorGrid, CellsByCellSetTheirColoursOnTheDevice)
{
  TImageTChart C(300, 200);
  TColorGridSeries* S = PlainColorGrid(C);
  S->SetIrregularGrid(true);
  for (double Z : {0.0, 2.0, 5.0})
    for (double X : {0.0, 1.5, 4.0})
      S->AddXYZ(X, X + Z, Z);
  S->FillGridIndex();
  std::vector<TColor> Told;
  const auto Saved = ZuzSetDCBrushColor;
  static std::vector<TColor>* Sink = nullptr;
  Sink = &Told;
  ZuzSetDCBrushColor = [](TCanvas* DC, TColor Color) {
    Sink->push_back(Color);
    DC->SetDCBrushColor(Color);
  };
  C.Draw();
  ZuzSetDCBrushColor = Saved;
  ASSERT_EQ(Told.size(), 9u);
  const TRect R = S->CellBounds(2, 2);
  const TColor Expected = S->GetValueColor(S->GridIndexAt(2, 2));
  EXPECT_EQ(Told[4], Expected);
  EXPECT_EQ(ColourAt(C, R), Expected);
}

// A grid wider than the cached image may be is drawn cell by cell: its
// last columns keep their own colours.
TEST(ColorGrid, GridsWiderThanTheImageKeepTheirLastColumns)
{
  TImageTChart C(300, 200);
  TColorGridSeries* S = PlainColorGrid(C);
  const int32_t Columns = TCustom3DGridSeries::MaxGridSize + 5;
  for (int32_t Z = 0; Z <= 1; ++Z)
    for (int32_t X = 0; X < Columns; ++X)
      S->AddXYZ(X, X == Columns - 1 ? 100 : 0, Z);
  C.BottomAxis()->SetMinMax(Columns - 4, Columns + 1);
  C.Draw();
  ASSERT_EQ(S->NumXValues(), Columns);
  const int32_t Last = S->GridIndexAt(Columns, 1);
  ASSERT_EQ(Last, Columns - 1);
  const TColor Expected = S->GetValueColor(Last);
  ASSERT_NE(Expected, S->GetValueColor(0));
  EXPECT_EQ(ColourAt(C, S->CellBounds(Last)), Expected);
}

// The gallery's own entries after the palette ones: no grid lines, the map
// lying on the bottom axis' plane, standing on the left axis' plane.
TEST(ColorGrid, GalleryEntries)
{
  TColorGridSeries Probe(nullptr);
  QStringList Names;
  Probe.CreateSubGallery([&](const String& Name) { Names << Name; });
  ASSERT_EQ(Names.size(), 5);
  EXPECT_EQ(Names.mid(2),
            (QStringList{QStringLiteral("No Grid"), QStringLiteral("Bottom Axis"), QStringLiteral("Left Axis")}));
  const struct {
    int32_t Index;
    TCanvas3DPlane Plane;
    bool Pen;
  } Cases[] = {{2, cpZ, false}, {3, cpY, true}, {4, cpX, true}};
  for (const auto& K : Cases) {
    TColorGridSeries S(nullptr);
    Probe.SetSubGallery(&S, K.Index);
    EXPECT_EQ(S.DrawPlane3D(), K.Plane) << K.Index;
    EXPECT_EQ(S.Pen()->Visible(), K.Pen) << K.Index;
  }
}

// The gallery's sample is an 8 x 4 grid; its 3D option sets the chart's 3D
// flag and clips the points to the axes.
TEST(ColorGrid, GallerySampleAnd3DOption)
{
  for (const bool Is3D : {false, true}) {
    SCOPED_TRACE(Is3D);
    TSurfaceChart C;
    C.SetView3D(!Is3D);
    C.SetClipPoints(false);
    auto* S = new TColorGridSeries(&C);
    C.AddSeries(S);
    S->PrepareForGallery();
    EXPECT_TRUE(S->IInGallery);
    EXPECT_EQ(S->Count(), 32);
    EXPECT_EQ(S->NumXValues(), 8);
    EXPECT_EQ(S->NumZValues(), 4);
    S->GalleryChanged3D(Is3D);
    EXPECT_EQ(C.View3D(), Is3D);
    EXPECT_TRUE(C.ClipPoints());
  }
}

// Clicks on an irregular grid (columns at X 0, 1.5, 4; rows at Z 0, 2, 5)
// find the cell between a row's or column's value and the next one's; the
// last column and row are as wide as the one before (to X 6.5, Z 8). A
// centred regular grid's cells reach half a cell either side of a value.
TEST(ColorGrid, ClicksFindIrregularAndCentredCells)
{
  TSurfaceChart C;
  C.SetView3D(false);
  auto* S = new TColorGridSeries(&C);
  C.AddSeries(S);
  S->SetIrregularGrid(true);
  for (double Z : {0.0, 2.0, 5.0})
    for (double X : {0.0, 1.5, 4.0})
      S->AddXYZ(X, X + Z, Z);
  C.Redraw();
  const struct {
    double X, Z;
    int32_t Index;
  } Cases[] = {{0.7, 1, 0}, {1.6, 0.2, 1}, {2, 3, 4}, {4.1, 1.9, 2}, {1, 4.9, 3}, {6.3, 7.8, 8}, {5, 6, 8}};
  for (const auto& K : Cases)
    EXPECT_EQ(S->Clicked(C.BottomAxis()->CalcXPosValue(K.X), C.LeftAxis()->CalcYPosValue(K.Z)), K.Index)
        << K.X << "," << K.Z;
  EXPECT_EQ(S->Clicked(C.BottomAxis()->CalcXPosValue(0) - 5, C.LeftAxis()->CalcYPosValue(1)), -1);
  EXPECT_EQ(S->Clicked(C.BottomAxis()->CalcXPosValue(1), C.LeftAxis()->CalcYPosValue(0) + 5), -1);

  TSurfaceChart R;
  R.SetView3D(false);
  auto* Centred = new TColorGridSeries(&R);
  R.AddSeries(Centred);
  AddCells(*Centred, 3, 3);
  Centred->SetCentered(true);
  R.Redraw();
  // Cells from 0.5 to 1.5, 1.5 to 2.5, 2.5 to 3.5 both ways.
  const struct {
    double X, Z;
    int32_t Index;
  } Centres[] = {{0.6, 0.6, 0}, {1.4, 1.6, 3}, {2.6, 0.9, 2}, {3.4, 3.4, 8}};
  for (const auto& K : Centres)
    EXPECT_EQ(Centred->Clicked(R.BottomAxis()->CalcXPosValue(K.X), R.LeftAxis()->CalcYPosValue(K.Z)), K.Index)
        << K.X << "," << K.Z;
}

// A fresh colour grid: no callout on its marks, a hidden frame, one grid
// line per row and column, upright at the middle depth; its image is 24
// bits deep and white is see-through. Assign takes the plane and its
// position; AssignFormatting the centring, smoothing and frame, and only
// from another colour grid.
TEST(ColorGrid, StartsAndCopies)
{
  TColorGridSeries S(nullptr);
  EXPECT_EQ(S.Marks()->Callout()->Length(), 0);
  EXPECT_FALSE(S.Frame()->Visible());
  EXPECT_EQ(S.XGridEvery(), 1);
  EXPECT_EQ(S.ZGridEvery(), 1);
  EXPECT_EQ(S.DrawPlane3D(), cpZ);
  EXPECT_EQ(S.DrawPosition(), 0);
  EXPECT_FALSE(S.CenteredPoints());
  EXPECT_FALSE(S.SmoothBitmap());
  EXPECT_TRUE(S.UseColorRange());
  EXPECT_EQ(S.Bitmap()->PixelFormat(), pf24bit);
  EXPECT_EQ(S.Bitmap()->TransparentColor(), TColor(0xFFFFFF));
  EXPECT_TRUE(S.IDirtyBitmap);

  TColorGridSeries From(nullptr);
  From.SetPlane3D(cpX);
  From.SetPosition(7);
  From.SetCentered(true);
  From.SetSmoothBitmap(true);
  From.Frame()->SetVisible(true);
  From.Frame()->SetColor(clRed);
  TColorGridSeries Formatted(nullptr);
  Formatted.AssignFormatting(&From);
  EXPECT_EQ(Formatted.DrawPlane3D(), cpZ);
  EXPECT_EQ(Formatted.DrawPosition(), 0);
  EXPECT_TRUE(Formatted.CenteredPoints());
  EXPECT_TRUE(Formatted.SmoothBitmap());
  EXPECT_TRUE(Formatted.Frame()->Visible());
  EXPECT_EQ(Formatted.Frame()->Color(), clRed);
  TColorGridSeries Copied(nullptr);
  Copied.Assign(&From);
  EXPECT_EQ(Copied.DrawPlane3D(), cpX);
  EXPECT_EQ(Copied.DrawPosition(), 7);
  TSurfaceSeries Other(nullptr);
  Formatted.AssignFormatting(&Other);
  Formatted.Assign(&Other);
  EXPECT_TRUE(Formatted.CenteredPoints());
  EXPECT_TRUE(Formatted.Frame()->Visible());
  EXPECT_EQ(Formatted.DrawPlane3D(), cpZ);
}

// A point's position and its mark sit in the middle of its cell: half a
// cell past the value on a plain regular grid, at the value when centred
// or irregular. New values and new colours make the image stale.
TEST(ColorGrid, PointsAndMarksAtCellCentres)
{
  const struct {
    const char* Name;
    bool Centred, Irregular;
  } Cases[] = {{"plain", false, false}, {"centred", true, false}, {"irregular", false, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C;
    C.SetView3D(false);
    auto* S = new TColorGridSeries(&C);
    C.AddSeries(S);
    S->SetIrregularGrid(K.Irregular);
    AddCells(*S, 4, 3);
    S->SetCentered(K.Centred);
    C.Redraw();
    const TChartAxis* H = C.BottomAxis();
    const TChartAxis* V = C.LeftAxis();
    const double Shift = K.Centred ? 0 : 0.5;
    const double MarkShift = K.Centred || K.Irregular ? 0 : 0.5;
    for (const int32_t I : {0, 5, 11}) {
      const double X = S->XValue(I), Z = S->GetZValue(I);
      EXPECT_EQ(S->CalcXPos(I), H->CalcXPosValue(X + Shift)) << I;
      EXPECT_EQ(S->CalcYPos(I), V->CalcYPosValue(Z + Shift)) << I;
      TSeriesMarkPosition P;
      P.Width = 21;
      P.Height = 9;
      S->DrawMark(I, QStringLiteral("m"), P);
      EXPECT_EQ(P.LeftTop.X, H->CalcXPosValue(X + MarkShift) - 10) << I;
      EXPECT_EQ(P.LeftTop.Y, V->CalcYPosValue(Z + MarkShift) - 4) << I;
    }
    S->IDirtyBitmap = false;
    S->AddXYZ(9, 1, 9);
    EXPECT_TRUE(S->IDirtyBitmap);
    S->IDirtyBitmap = false;
    S->SetStartColor(clLime);
    EXPECT_TRUE(S->IDirtyBitmap);
  }
}

// In 3D the image of the cells stands or lies in its plane with every row
// at its own Z: the lowest row where the axes put Z 1 to 2, the highest
// where they put Z 4 to 5, whichever plane (Z upwards for cpZ and cpX, in
// depth for cpY). The places come from the axes and the canvas' projection.
TEST(ColorGrid, RowsLieAtTheirZInEachPlane)
{
  for (const TCanvas3DPlane Plane : {cpZ, cpY, cpX}) {
    SCOPED_TRACE(static_cast<int>(Plane));
    TImageTChart C(400, 300);
    C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.Legend()->SetVisible(false);
    C.View3DOptions()->SetOrthogonal(false);
    C.View3DOptions()->SetRotation(330);
    C.View3DOptions()->SetElevation(340);
    C.View3DOptions()->SetPerspective(0);
    C.SetChart3DPercent(100);
    auto* S = new TColorGridSeries(&C);
    C.AddSeries(S);
    S->Pen()->SetVisible(false);
    S->SetPlane3D(Plane);
    // Four rows of four cells: Z 1 red, Z 4 lime, the others blue.
    for (int Z = 1; Z <= 4; ++Z)
      for (int X = 1; X <= 4; ++X)
        S->AddXYZ(X, Z, Z, String(), Z == 1 ? clRed : (Z == 4 ? clLime : clBlue));
    S->FillGridIndex();
    C.Draw();
    TCanvas3D* Canvas = C.InternalCanvas();
    const TChartAxis* H = C.BottomAxis();
    const TChartAxis* V = C.LeftAxis();
    const TChartAxis* D = C.DepthAxis();
    // The middle of the cell from X 2 to 3 in the row from Z to Z + 1.
    const auto CellMiddle = [&](double Z) {
      switch (Plane) {
      case cpY:
        return Canvas->Calculate3DPosition(H->CalcXPosValue(2.5), (V->IStartPos + V->IEndPos) / 2,
                                           D->CalcPosValue(Z + 0.5));
      case cpX:
        return Canvas->Calculate3DPosition((H->IStartPos + H->IEndPos) / 2, V->CalcYPosValue(Z + 0.5),
                                           D->CalcPosValue(2.5));
      case cpZ:
        break;
      }
      return Canvas->Calculate3DPosition(H->CalcXPosValue(2.5), V->CalcYPosValue(Z + 0.5), S->MiddleZ);
    };
    const auto ColourAt = [&](TPoint P) {
      const QRgb Q = C.Image.pixel(P.X, P.Y);
      return TColor(qRed(Q)) | TColor(qGreen(Q)) << 8 | TColor(qBlue(Q)) << 16;
    };
    EXPECT_EQ(ColourAt(CellMiddle(1)), clRed);
    EXPECT_EQ(ColourAt(CellMiddle(4)), clLime);
  }
}

TEST(ColorGrid, Goldens)
{
  const auto Build = [](TImageTChart& C, TCanvas3DPlane Plane) {
    C.Legend()->SetVisible(false);
    C.View3DOptions()->SetOrthogonal(false);
    C.View3DOptions()->SetRotation(330);
    C.View3DOptions()->SetElevation(340);
    C.View3DOptions()->SetPerspective(20);
    C.SetChart3DPercent(100);
    auto* S = new TColorGridSeries(&C);
    C.AddSeries(S);
    for (int Z = 1; Z <= 12; ++Z)
      for (int X = 1; X <= 16; ++X)
        S->AddXYZ(X, std::sin(X / 3.0) * std::cos(Z / 4.0), Z);
    S->SetPlane3D(Plane);
    S->Frame()->SetVisible(true);
  };
  const TGoldenChartCase Cases[] = {
      {"colorgrid_2d", false, 320, 240, [&](TImageTChart& C) { Build(C, cpZ); }},
      {"colorgrid_plane_z", true, 320, 240, [&](TImageTChart& C) { Build(C, cpZ); }},
      {"colorgrid_plane_y", true, 320, 240, [&](TImageTChart& C) { Build(C, cpY); }},
      {"colorgrid_plane_x", true, 320, 240, [&](TImageTChart& C) { Build(C, cpX); }},
  };
  for (const TGoldenChartCase& K : Cases)
    CheckChartGoldens(K);
}

namespace {
// Logs the 3D lines and rectangles a colour grid draws its grid lines and
// frame with.
struct TGridLineCanvas : TSurfaceCanvas {
  QStringList Lines;
  void Add(const char* Name, std::initializer_list<int32_t> A)
  {
    QStringList S;
    for (int32_t V : A)
      S << QString::number(V);
    Lines << QStringLiteral("%1(%2)").arg(QString::fromLatin1(Name), S.join(QLatin1Char(',')));
  }
  void HorizLine3D(int32_t L, int32_t R, int32_t Y, int32_t Z) override { Add("HorizLine3D", {L, R, Y, Z}); }
  void VertLine3D(int32_t X, int32_t T, int32_t B, int32_t Z) override { Add("VertLine3D", {X, T, B, Z}); }
  void ZLine3D(int32_t X, int32_t Y, int32_t Z0, int32_t Z1) override { Add("ZLine3D", {X, Y, Z0, Z1}); }
  void RectangleWithZ(const TRect& R, int32_t Z) override
  {
    if (Brush()->Style() == bsClear)
      Add("RectangleWithZ", {R.Left, R.Top, R.Right, R.Bottom, Z});
  }
  void RectangleY(int32_t L, int32_t T, int32_t R, int32_t Z0, int32_t Z1) override
  {
    Add("RectangleY", {L, T, R, Z0, Z1});
  }
  void RectangleZ(int32_t L, int32_t T, int32_t B, int32_t Z0, int32_t Z1) override
  {
    Add("RectangleZ", {L, T, B, Z0, Z1});
  }
};
} // namespace

// In 3D the grid lines and the frame lie in the image's plane, moved by
// Position: standing at a constant depth (cpZ), lying at a constant height
// (cpY, Z in depth), or standing at a constant X (cpX, Z upwards and X in
// depth). One line at the lower edge of every row and column, the frame
// round the cells.
TEST(ColorGrid, GridLinesAndFrameInEachPlane)
{
  for (const TCanvas3DPlane Plane : {cpZ, cpY, cpX}) {
    SCOPED_TRACE(int(Plane));
    TSurfaceChart C;
    TGridLineCanvas* Canvas = UseCanvas<TGridLineCanvas>(C);
    auto* S = new TColorGridSeries(&C);
    C.AddSeries(S);
    AddCells(*S, 4, 3);
    S->SetPlane3D(Plane);
    S->SetPosition(7);
    S->Frame()->SetVisible(true);
    C.Draw();
    const TChartAxis *H = C.BottomAxis(), *V = C.LeftAxis(), *D = C.DepthAxis();
    // The cells span X 1 to 5 and Z 1 to 4.
    ASSERT_DOUBLE_EQ(S->MinXValue(), 1);
    ASSERT_DOUBLE_EQ(S->MaxXValue(), 5);
    ASSERT_DOUBLE_EQ(S->MinZValue(), 1);
    ASSERT_DOUBLE_EQ(S->MaxZValue(), 4);
    const int32_t Left = H->CalcXPosValue(1), Right = H->CalcXPosValue(5);
    const int32_t Top = V->CalcYPosValue(1), Bottom = V->CalcYPosValue(4);
    const int32_t Z0 = D->CalcPosValue(1), Z1 = D->CalcPosValue(4);
    const int32_t P = 7 + (Plane == cpX   ? (H->IStartPos + H->IEndPos) / 2
                           : Plane == cpY ? (V->IStartPos + V->IEndPos) / 2
                                          : S->MiddleZ);
    TGridLineCanvas E;
    for (int Z = 1; Z <= 3; ++Z) {
      if (Plane == cpX)
        E.Add("ZLine3D", {P, V->CalcYPosValue(Z), Z0, Z1});
      else if (Plane == cpY)
        E.Add("HorizLine3D", {Left, Right, P, D->CalcPosValue(Z)});
      else
        E.Add("HorizLine3D", {Left, Right, V->CalcYPosValue(Z), P});
    }
    for (int X = 1; X <= 4; ++X) {
      if (Plane == cpX)
        E.Add("VertLine3D", {P, Top, Bottom, D->CalcPosValue(X)});
      else if (Plane == cpY)
        E.Add("ZLine3D", {H->CalcXPosValue(X), P, Z0, Z1});
      else
        E.Add("VertLine3D", {H->CalcXPosValue(X), Top, Bottom, P});
    }
    if (Plane == cpX)
      E.Add("RectangleZ", {P, Top, Bottom, Z0, Z1});
    else if (Plane == cpY)
      E.Add("RectangleY", {Left, P, Right, Z0, Z1});
    else
      E.Add("RectangleWithZ", {Left, Top, Right, Bottom, P});
    EXPECT_EQ(Canvas->Lines, E.Lines);
  }
}

// The image is stretched in low quality unless smoothing is asked for,
// and the canvas is left in high quality after; a see-through grid blends
// over its cells' rectangle on a canvas that cannot blend by itself.
TEST(ColorGrid, StretchQualityAndBlendRectangle)
{
  struct TStretchCanvas : TSurfaceCanvas {
    std::vector<TCanvasStretchQuality> Qualities;
    std::vector<TRect> Blends;
    using TSurfaceCanvas::StretchDraw;
    void StretchDraw(const TRect& R, const TGraphic* G) override
    {
      Qualities.push_back(StretchDrawQuality());
      TSurfaceCanvas::StretchDraw(R, G);
    }
    std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
    {
      Blends.push_back(R);
      return TSurfaceCanvas::BeginBlending(R, T);
    }
  };
  for (const bool Smooth : {false, true}) {
    SCOPED_TRACE(Smooth);
    TSurfaceChart C;
    C.SetView3D(false);
    TStretchCanvas* Canvas = UseCanvas<TStretchCanvas>(C);
    auto* S = new TColorGridSeries(&C);
    C.AddSeries(S);
    AddCells(*S, 4, 3);
    S->SetSmoothBitmap(Smooth);
    S->SetTransparency(40);
    Canvas->SetStretchDrawQuality(sqLow);
    C.Draw();
    EXPECT_EQ(Canvas->Qualities, std::vector<TCanvasStretchQuality>{sqLow});
    EXPECT_EQ(Canvas->StretchDrawQuality(), sqHigh);
    Canvas->Qualities.clear();
    C.Draw();
    EXPECT_EQ(Canvas->Qualities, std::vector<TCanvasStretchQuality>{Smooth ? sqHigh : sqLow});
    const TRect Cells{C.BottomAxis()->CalcXPosValue(1), C.LeftAxis()->CalcYPosValue(4),
                      C.BottomAxis()->CalcXPosValue(5), C.LeftAxis()->CalcYPosValue(1)};
    ASSERT_FALSE(Canvas->Blends.empty());
    EXPECT_EQ(Canvas->Blends.back(), Cells);
  }
}
