// A surface written to a chart file and read back: every published setting
// of the surface and of its grid base keeps the value the user gave it,
// also where the constructor starts from another value than the declared
// default; a default surface writes none of its own settings but the side
// brush's style, which the constructor sets against the declared one.
// Contour levels with their mark and smoothing options, and the water
// fall's mode and lines, come back the same way.
#include "chart/series/surface/BubbleCloudSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SmoothPoints.h"
#include "chart/series/surface/TriSurfaceSeries.h"
#include "chart/series/surface/WaterFallSeries.h"
#include "chart/series/surface/ColorGridSeries.h"
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/Vector3DSeries.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzSelected.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray Write(TComponent& C)
{
  TBytesStream S;
  WriteComponentToStream(S, &C);
  return S.Bytes();
}

QString AsText(const QByteArray& Bytes)
{
  TBytesStream In(Bytes);
  TBytesStream Out;
  ObjectBinaryToText(In, Out);
  return QString::fromUtf8(Out.Bytes());
}

TSurfaceSeries* SurfaceOf(TCustomAxisPanel& C)
{
  return C.SeriesCount() > 0 ? dynamic_cast<TSurfaceSeries*>(C.GetSeries(0)) : nullptr;
}

// A 4 x 3 surface in a chart, changed by Change, written and read back into
// a fresh chart; the read surface is handed to Check.
void RoundTrip(const std::function<void(TSurfaceSeries&)>& Change, const std::function<void(TSurfaceSeries&)>& Check)
{
  TSurfaceChart C;
  auto* S = new TSurfaceSeries(&C);
  C.AddSeries(S);
  for (int32_t Z = 1; Z <= 3; ++Z)
    for (int32_t X = 1; X <= 4; ++X)
      S->AddXYZ(X, 10 * X + Z, Z);
  Change(*S);
  C.Redraw();
  const QByteArray Bytes = Write(C);
  TSurfaceChart R;
  R.FreeAllSeries();
  TBytesStream In(Bytes);
  ReadComponentFromStream(In, &R);
  TSurfaceSeries* M = SurfaceOf(R);
  ASSERT_NE(M, nullptr);
  SCOPED_TRACE(AsText(Bytes).toStdString());
  EXPECT_EQ(M->Count(), 12);
  Check(*M);
}

// Fills a 4 x 4 grid, writes the chart and reads it into a fresh one.
QByteArray WriteGridChart(TSurfaceChart& C, TCustom3DSeries& S, TSurfaceChart& Into)
{
  for (int32_t Z = 0; Z <= 3; ++Z)
    for (int32_t X = 0; X <= 3; ++X)
      S.AddXYZ(X, X + Z, Z);
  C.Redraw();
  const QByteArray Bytes = Write(C);
  Into.FreeAllSeries();
  TBytesStream In(Bytes);
  ReadComponentFromStream(In, &Into);
  return Bytes;
}

} // namespace

TEST(SurfaceStream, SettingsComeBackFromTheChartFile)
{
  using TSurf = TSurfaceSeries;
  const struct {
    const char* Name;
    std::function<void(TSurf&)> Change, Check;
  } Cases[] = {
      {"frames and flags",
       [](TSurf& S) {
         S.SetDotFrame(true);
         S.SetFastBrush(true);
         S.SetHideCells(false);
         S.SetSmoothPalette(true);
         S.SetIrregularGrid(true);
       },
       [](TSurf& S) {
         EXPECT_TRUE(S.DotFrame());
         EXPECT_FALSE(S.WireFrame());
         EXPECT_TRUE(S.FastBrush());
         EXPECT_FALSE(S.HideCells());
         EXPECT_TRUE(S.SmoothPalette());
         EXPECT_TRUE(S.IrregularGrid());
         EXPECT_EQ(S.NumXValues(), 4);
         EXPECT_EQ(S.NumZValues(), 3);
       }},
      {"a wire frame with the pen hidden afterwards",
       [](TSurf& S) {
         S.SetWireFrame(true);
         S.Pen()->SetVisible(false);
       },
       [](TSurf& S) {
         EXPECT_TRUE(S.WireFrame());
         EXPECT_FALSE(S.Pen()->Visible());
       }},
      {"solid sides with visible side lines",
       [](TSurf& S) {
         S.SideBrush()->SetStyle(bsSolid);
         S.SideLines()->SetVisible(true);
       },
       [](TSurf& S) {
         EXPECT_EQ(S.SideBrush()->Style(), bsSolid);
         EXPECT_TRUE(S.SideLines()->Visible());
       }},
      {"settings of the bases",
       [](TSurf& S) {
         S.SetTransparency(30);
         S.SetTimesZOrder(4);
         S.SetUseColorRange(false);
         S.SetUsePalette(true);
         S.SetPaletteSteps(7);
         S.SetStartColor(clRed);
         S.Pen()->SetColor(clBlue);
         S.Brush()->SetStyle(bsCross);
       },
       [](TSurf& S) {
         EXPECT_EQ(S.Transparency(), 30);
         EXPECT_EQ(S.TimesZOrder(), 4);
         EXPECT_FALSE(S.UseColorRange());
         EXPECT_TRUE(S.UsePalette());
         EXPECT_EQ(S.PaletteSteps(), 7);
         EXPECT_EQ(S.StartColor(), clRed);
         EXPECT_EQ(S.Pen()->Color(), clBlue);
         EXPECT_EQ(S.Brush()->Style(), bsCross);
       }},
      {"palette settings off their defaults",
       [](TSurf& S) {
         S.SetMidColor(clBlack);
         S.SetEndColor(clYellow);
         S.SetLegendEvery(3);
         S.SetPaletteMin(-5);
         S.SetPaletteStep(2.5);
         S.SetUsePaletteMin(true);
         S.SetPaletteStyle(psGrayScale);
       },
       [](TSurf& S) {
         EXPECT_EQ(S.MidColor(), clBlack);
         EXPECT_EQ(S.EndColor(), clYellow);
         EXPECT_EQ(S.LegendEvery(), 3);
         EXPECT_DOUBLE_EQ(S.PaletteMin(), -5);
         EXPECT_DOUBLE_EQ(S.PaletteStep(), 2.5);
         EXPECT_TRUE(S.UsePaletteMin());
         EXPECT_EQ(S.PaletteStyle(), psGrayScale);
         for (int32_t I = 0; I < S.Count(); ++I)
           EXPECT_EQ(S.GetZValue(I), I / 4 + 1) << I;
       }},
      {"a custom palette of the user's thresholds",
       [](TSurf& S) {
         S.SetUseColorRange(false);
         S.SetUsePalette(true);
         S.SetPaletteStyle(psCustom);
         S.ClearPalette();
         S.AddPalette(15, clRed);
         S.AddPalette(35, clBlue);
       },
       [](TSurf& S) {
         EXPECT_EQ(S.PaletteStyle(), psCustom);
         ASSERT_EQ(S.Palette().size(), 2u);
         EXPECT_EQ(S.Palette()[0].UpToValue, 15);
         EXPECT_EQ(S.Palette()[1].Color, clBlue);
         S.ParentChart()->Draw();
         ASSERT_EQ(S.Palette().size(), 2u);
         EXPECT_EQ(S.Palette()[1].UpToValue, 35);
       }},
      {"an X order the user chose", [](TSurf& S) { S.XValues()->SetOrder(loAscending); },
       [](TSurf& S) { EXPECT_EQ(S.XValues()->Order(), loAscending); }},
      {"a hover shown as a rectangle",
       [](TSurf& S) {
         S.Selected()->Hover()->SetVisible(true);
         S.Selected()->Hover()->SetShapeStyle(fosRectangle);
       },
       [](TSurf& S) {
         EXPECT_TRUE(S.Selected()->Hover()->Visible());
         EXPECT_EQ(S.Selected()->Hover()->ShapeStyle(), fosRectangle);
       }},
      {"the constructor's settings", [](TSurf&) {},
       [](TSurf& S) {
         EXPECT_EQ(S.SideBrush()->Style(), bsClear);
         EXPECT_FALSE(S.SideLines()->Visible());
         EXPECT_TRUE(S.HideCells());
         EXPECT_EQ(S.XValues()->Order(), loNone);
         EXPECT_FALSE(S.Selected()->Hover()->Visible());
         EXPECT_EQ(S.Selected()->Hover()->ShapeStyle(), fosEllipse);
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    RoundTrip(K.Change, K.Check);
  }
}

TEST(SurfaceStream, ADefaultSurfaceWritesOnlyWhatItsConstructorSets)
{
  TSurfaceChart C;
  C.AddSeries(new TSurfaceSeries(&C));
  const QString Text = AsText(Write(C));
  for (const char* Name : {"DotFrame", "FastBrush", "HideCells", "SmoothPalette", "WireFrame", "IrregularGrid",
                           "NumXValues", "NumZValues", "SideLines", "WaterFall", "WaterLines"})
    EXPECT_FALSE(Text.contains(QLatin1String(Name))) << Name;
  // The side brush starts clear against a declared solid brush.
  EXPECT_TRUE(Text.contains(QLatin1String("SideBrush.Style = bsClear"))) << Text.toStdString();
}

// Manual contour levels and the options of marks and smoothing come back as
// the user left them, also values equal to a level's first state (black,
// height 0) and a margin below zero.
TEST(SurfaceStream, ContourLevelsAndOptionsComeBack)
{
  TSurfaceChart C;
  auto* S = new TContourSeries(&C);
  C.AddSeries(S);
  S->SetAutomaticLevels(false);
  S->Levels()->Add();
  TContourLevel* Own = S->Levels()->AddLevel(2.5, clWhite);
  Own->SetText(QStringLiteral("two and a half"));
  Own->Pen()->SetWidth(3);
  Own->Pen()->SetVisible(false);
  TContourMarks* M = S->ContourMarks();
  M->SetAntiOverlap(true);
  M->SetAtSegments(false);
  M->SetColorLevel(true);
  M->SetDensity(1);
  M->SetMargin(-2);
  S->Smoothing()->SetActive(true);
  S->Smoothing()->SetInterpolate(true);
  TSurfaceChart R;
  const QByteArray Bytes = WriteGridChart(C, *S, R);
  SCOPED_TRACE(AsText(Bytes).toStdString());
  auto* Back = R.SeriesCount() ? dynamic_cast<TContourSeries*>(R.GetSeries(0)) : nullptr;
  ASSERT_NE(Back, nullptr);
  EXPECT_FALSE(Back->AutomaticLevels());
  ASSERT_EQ(Back->Levels()->Count(), 2);
  const TContourLevel* First = Back->Levels()->Get(0);
  EXPECT_EQ(First->Color(), 0u);
  EXPECT_EQ(First->UpToValue(), 0);
  EXPECT_TRUE(First->DefaultPen());
  EXPECT_TRUE(First->Text().isEmpty());
  TContourLevel* Second = Back->Levels()->Get(1);
  EXPECT_EQ(Second->Color(), clWhite);
  EXPECT_EQ(Second->UpToValue(), 2.5);
  EXPECT_EQ(Second->Text(), QStringLiteral("two and a half"));
  ASSERT_FALSE(Second->DefaultPen());
  EXPECT_EQ(Second->Pen()->Width(), 3);
  EXPECT_FALSE(Second->Pen()->Visible());
  const TContourMarks* BM = Back->ContourMarks();
  EXPECT_TRUE(BM->AntiOverlap());
  EXPECT_FALSE(BM->AtSegments());
  EXPECT_TRUE(BM->ColorLevel());
  EXPECT_EQ(BM->Density(), 1);
  EXPECT_EQ(BM->Margin(), -2);
  EXPECT_TRUE(Back->Smoothing()->Active());
  EXPECT_TRUE(Back->Smoothing()->Interpolate());
  // The marks' visibility is the series marks', not written twice.
  EXPECT_FALSE(AsText(Bytes).contains(QLatin1String("ContourMarks.Visible")));
}

// A water fall writes nothing of its mode while it is one; switched off
// and with its lines hidden, it reads back so.
TEST(SurfaceStream, WaterFallModeAndLinesComeBack)
{
  for (const bool Off : {false, true}) {
    SCOPED_TRACE(Off);
    TSurfaceChart C;
    auto* S = new TWaterFallSeries(&C);
    C.AddSeries(S);
    if (Off) {
      S->SetWaterFall(false);
      S->WaterLines()->SetVisible(false);
      S->WaterLines()->SetColor(clRed);
    }
    TSurfaceChart R;
    const QByteArray Bytes = WriteGridChart(C, *S, R);
    SCOPED_TRACE(AsText(Bytes).toStdString());
    EXPECT_EQ(AsText(Bytes).contains(QLatin1String("WaterFall = ")), Off);
    auto* Back = R.SeriesCount() ? dynamic_cast<TWaterFallSeries*>(R.GetSeries(0)) : nullptr;
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->WaterFall(), !Off);
    EXPECT_EQ(Back->WaterLines()->Visible(), !Off);
    EXPECT_EQ(Back->WaterLines()->Color(), Off ? clRed : S->WaterLines()->Color());
  }
}

// The contour's own settings come back as the user left them, also where
// the user put back a value the constructor had moved away from: a pointer
// of size 4 with its pen shown, opaque marks.
TEST(SurfaceStream, ContourSettingsComeBack)
{
  using TC = TContourSeries;
  const struct {
    const char* Name;
    std::function<void(TC&)> Change, Check;
  } Cases[] = {
      {"pointer back at the plain pointer's size and pen",
       [](TC& S) {
         S.Pointer()->SetVisible(true);
         S.Pointer()->SetHorizSize(4);
         S.Pointer()->SetVertSize(4);
         S.Pointer()->Pen()->SetVisible(true);
       },
       [](TC& S) {
         EXPECT_TRUE(S.Pointer()->Visible());
         EXPECT_EQ(S.Pointer()->HorizSize(), 4);
         EXPECT_EQ(S.Pointer()->VertSize(), 4);
         EXPECT_TRUE(S.Pointer()->Pen()->Visible());
       }},
      {"opaque marks", [](TC& S) { S.Marks()->SetTransparent(false); },
       [](TC& S) { EXPECT_FALSE(S.Marks()->Transparent()); }},
      {"frame, cell pen, lines and legend",
       [](TC& S) {
         S.Frame()->SetVisible(true);
         S.Frame()->SetColor(clRed);
         S.CellPen()->SetVisible(true);
         S.SetLegendLines(true);
         S.SetLinesColor(clDefault);
         S.SetFilled(true);
       },
       [](TC& S) {
         EXPECT_TRUE(S.Frame()->Visible());
         EXPECT_EQ(S.Frame()->Color(), clRed);
         EXPECT_TRUE(S.CellPen()->Visible());
         EXPECT_TRUE(S.LegendLines());
         EXPECT_EQ(S.LinesColor(), clDefault);
         EXPECT_TRUE(S.Filled());
       }},
      {"levels count, positions and colouring",
       [](TC& S) {
         S.SetNumLevels(5);
         S.SetYPosition(2.5);
         S.SetYPositionLevel(true);
         S.SetColorEachPoint(false);
         S.SetUseColorRange(true);
       },
       [](TC& S) {
         EXPECT_EQ(S.NumLevels(), 5);
         EXPECT_EQ(S.YPosition(), 2.5);
         EXPECT_TRUE(S.YPositionLevel());
         EXPECT_FALSE(S.ColorEachPoint());
         EXPECT_TRUE(S.UseColorRange());
       }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TSurfaceChart C;
    auto* S = new TContourSeries(&C);
    C.AddSeries(S);
    Case.Change(*S);
    TSurfaceChart R;
    const QByteArray Bytes = WriteGridChart(C, *S, R);
    SCOPED_TRACE(AsText(Bytes).toStdString());
    auto* Back = R.SeriesCount() ? dynamic_cast<TContourSeries*>(R.GetSeries(0)) : nullptr;
    ASSERT_NE(Back, nullptr);
    Case.Check(*Back);
  }
}

// The triangle surface's border starts white and hidden: shown in black,
// the pen's own first colour, it reads back black; sorting switched off
// and a transparency read back too.
TEST(SurfaceStream, TriangleSurfaceSettingsComeBack)
{
  TSurfaceChart C;
  auto* S = new TTriSurfaceSeries(&C);
  C.AddSeries(S);
  S->Border()->SetVisible(true);
  S->Border()->SetColor(clBlack);
  S->SetHide(false);
  S->SetTransparency(30);
  TSurfaceChart R;
  const QByteArray Bytes = WriteGridChart(C, *S, R);
  SCOPED_TRACE(AsText(Bytes).toStdString());
  auto* Back = R.SeriesCount() ? dynamic_cast<TTriSurfaceSeries*>(R.GetSeries(0)) : nullptr;
  ASSERT_NE(Back, nullptr);
  EXPECT_TRUE(Back->Border()->Visible());
  EXPECT_EQ(Back->Border()->Color(), clBlack);
  EXPECT_FALSE(Back->HideTriangles());
  EXPECT_EQ(Back->Transparency(), 30);

  // Left as it starts, the border writes nothing and reads back white.
  TSurfaceChart Plain;
  auto* P = new TTriSurfaceSeries(&Plain);
  Plain.AddSeries(P);
  TSurfaceChart PlainBack;
  const QByteArray PlainBytes = WriteGridChart(Plain, *P, PlainBack);
  EXPECT_FALSE(AsText(PlainBytes).contains(QLatin1String("Border.")));
  auto* PB = PlainBack.SeriesCount() ? dynamic_cast<TTriSurfaceSeries*>(PlainBack.GetSeries(0)) : nullptr;
  ASSERT_NE(PB, nullptr);
  EXPECT_EQ(PB->Border()->Color(), TColor(0xFFFFFF));
  EXPECT_FALSE(PB->Border()->Visible());
}

namespace {

// A series of kind T on a 4 x 4 grid, changed by Change, written and read
// back; the read series is handed to Check.
template <class T>
void RoundTripKind(const std::function<void(T&)>& Change, const std::function<void(T&)>& Check)
{
  TSurfaceChart C;
  auto* S = new T(&C);
  C.AddSeries(S);
  Change(*S);
  TSurfaceChart R;
  const QByteArray Bytes = WriteGridChart(C, *S, R);
  SCOPED_TRACE(AsText(Bytes).toStdString());
  T* Back = R.SeriesCount() ? dynamic_cast<T*>(R.GetSeries(0)) : nullptr;
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->Count(), S->Count());
  Check(*Back);
}

} // namespace

// Every published setting of the colour grid comes back as the user left
// it, also a value next to its default and the marks' callout length that
// its constructor changes; untouched ones keep their defaults.
TEST(SurfaceStream, ColorGridSettingsComeBack)
{
  {
    RoundTripKind<TColorGridSeries>(
        [](TColorGridSeries& S) {
          S.SetCentered(true);
          S.SetPlane3D(cpX);
          S.SetPosition(-1);
          S.Frame()->SetVisible(true);
          S.Frame()->SetColor(clRed);
          S.SetSmoothBitmap(true);
          S.SetXGridEvery(2);
          S.SetZGridEvery(3);
          S.SetUseColorRange(false);
          S.SetUsePalette(true);
          // The marks' own starting callout, which this series shortens.
          S.Marks()->Callout()->SetLength(8);
        },
        [](TColorGridSeries& S) {
          EXPECT_TRUE(S.CenteredPoints());
          EXPECT_EQ(S.DrawPlane3D(), cpX);
          EXPECT_EQ(S.DrawPosition(), -1);
          EXPECT_TRUE(S.Frame()->Visible());
          EXPECT_EQ(S.Frame()->Color(), clRed);
          EXPECT_TRUE(S.SmoothBitmap());
          EXPECT_EQ(S.XGridEvery(), 2);
          EXPECT_EQ(S.ZGridEvery(), 3);
          EXPECT_FALSE(S.UseColorRange());
          EXPECT_TRUE(S.UsePalette());
          EXPECT_EQ(S.Marks()->Callout()->Length(), 8);
        });
    RoundTripKind<TColorGridSeries>([](TColorGridSeries& S) { S.SetPlane3D(cpY); },
                                    [](TColorGridSeries& S) {
                                      EXPECT_EQ(S.DrawPlane3D(), cpY);
                                      EXPECT_FALSE(S.CenteredPoints());
                                      EXPECT_FALSE(S.Frame()->Visible());
                                      EXPECT_EQ(S.XGridEvery(), 1);
                                      EXPECT_EQ(S.Marks()->Callout()->Length(), 0);
                                    });
  }
}

// A water fall starts with its cells shown, against the surface's hidden
// cells: either choice the user makes comes back from the file.
TEST(SurfaceStream, WaterFallKeepsTheCellsChoice)
{
  for (const bool Hide : {true, false}) {
    SCOPED_TRACE(Hide);
    TSurfaceChart C;
    auto* S = new TWaterFallSeries(&C);
    C.AddSeries(S);
    S->SetHideCells(Hide);
    TSurfaceChart R;
    const QByteArray Bytes = WriteGridChart(C, *S, R);
    SCOPED_TRACE(AsText(Bytes).toStdString());
    auto* Back = R.SeriesCount() ? dynamic_cast<TWaterFallSeries*>(R.GetSeries(0)) : nullptr;
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->HideCells(), Hide);
  }
}

namespace {

// Writes C, optionally passes the file through its text form, and reads it
// into Into.
void ThroughChartFile(TComponent& C, bool AsTextFile, TComponent& Into)
{
  QByteArray Bytes = Write(C);
  if (AsTextFile) {
    TBytesStream Text(AsText(Bytes).toUtf8());
    TBytesStream Binary;
    ObjectTextToBinary(Text, Binary);
    Bytes = Binary.Bytes();
  }
  TBytesStream In(Bytes);
  ReadComponentFromStream(In, &Into);
}

// A series of kind T with four points, changed by Change, read back from
// both kinds of chart file; the read series is handed to Check.
template <class T>
void BothFiles(const std::function<void(T&)>& Change, const std::function<void(T&)>& Check)
{
  for (const bool AsTextFile : {false, true}) {
    SCOPED_TRACE(AsTextFile ? "text file" : "binary file");
    TSurfaceChart C;
    auto* S = new T(&C);
    C.AddSeries(S);
    for (int32_t I = 0; I < 4; ++I)
      S->AddXYZ(I % 2, I, I / 2);
    Change(*S);
    TSurfaceChart R;
    R.FreeAllSeries();
    ThroughChartFile(C, AsTextFile, R);
    T* Back = R.SeriesCount() ? dynamic_cast<T*>(R.GetSeries(0)) : nullptr;
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->Count(), 4);
    Check(*Back);
  }
}

} // namespace

// Values a user sets next to a default (another class's default colour,
// zero, false) come back from both kinds of chart file: the surface's side
// fill and lines, the 3D point's pointer, base line and joining line, the
// triangle surface's border.
TEST(SurfaceStream, ValuesNextToDefaultsComeBackFromBothFiles)
{
  BothFiles<TSurfaceSeries>(
      [](TSurfaceSeries& S) {
        S.SideBrush()->SetStyle(bsSolid);
        S.SideBrush()->SetColor(clWhite);
        S.SideLines()->SetVisible(true);
        S.SideLines()->SetColor(clWhite);
        S.SideLines()->SetWidth(3);
        S.Brush()->SetColor(clBlack);
        S.Pen()->SetColor(clWhite);
      },
      [](TSurfaceSeries& S) {
        EXPECT_EQ(S.SideBrush()->Style(), bsSolid);
        EXPECT_EQ(S.SideBrush()->Color(), clWhite);
        EXPECT_TRUE(S.SideLines()->Visible());
        EXPECT_EQ(S.SideLines()->Color(), clWhite);
        EXPECT_EQ(S.SideLines()->Width(), 3);
        EXPECT_EQ(S.Brush()->Color(), clBlack);
        EXPECT_EQ(S.Pen()->Color(), clWhite);
      });
  // A picture and a gradient in the side fill and in a 3D point's pointer.
  BothFiles<TSurfaceSeries>(
      [](TSurfaceSeries& S) {
        TBitmap Picture;
        Picture.SetSize(3, 2);
        S.SideBrush()->Image()->SetGraphic(&Picture);
        S.SideBrush()->Gradient()->SetVisible(true);
        S.SideBrush()->Gradient()->SetStartColor(clWhite);
      },
      [](TSurfaceSeries& S) {
        ASSERT_TRUE(S.SideBrush()->HasGraphic());
        EXPECT_EQ(S.SideBrush()->Image()->Graphic()->Width(), 3);
        EXPECT_EQ(S.SideBrush()->Image()->Graphic()->Height(), 2);
        EXPECT_TRUE(S.SideBrush()->Gradient()->Visible());
        EXPECT_EQ(S.SideBrush()->Gradient()->StartColor(), clWhite);
      });
  BothFiles<TPoint3DSeries>(
      [](TPoint3DSeries& S) {
        TBitmap Picture;
        Picture.SetSize(2, 5);
        S.Pointer()->Brush()->Image()->SetGraphic(&Picture);
        S.Pointer()->Gradient()->SetVisible(true);
      },
      [](TPoint3DSeries& S) {
        ASSERT_TRUE(S.Pointer()->Brush()->HasGraphic());
        EXPECT_EQ(S.Pointer()->Brush()->Image()->Graphic()->Height(), 5);
        EXPECT_TRUE(S.Pointer()->Gradient()->Visible());
      });
  // A colour makes a clear brush solid: the user clears it afterwards.
  BothFiles<TSurfaceSeries>(
      [](TSurfaceSeries& S) {
        S.SideBrush()->SetColor(clBlack);
        S.SideBrush()->SetStyle(bsClear);
      },
      [](TSurfaceSeries& S) {
        EXPECT_EQ(S.SideBrush()->Style(), bsClear);
        EXPECT_EQ(S.SideBrush()->Color(), clBlack);
      });
  BothFiles<TPoint3DSeries>(
      [](TPoint3DSeries& S) {
        S.BaseLine()->SetVisible(true);
        S.BaseLine()->SetColor(clWhite);
        S.BaseLine()->SetWidth(0);
        S.LinePen()->SetColor(clBlack);
        S.Pointer()->SetHorizSize(1);
        S.Pointer()->SetVertSize(9);
        S.Pointer()->SetVisible(false);
        S.Pointer()->Brush()->SetColor(clWhite);
        S.SetDepthSize(0.5);
      },
      [](TPoint3DSeries& S) {
        EXPECT_TRUE(S.BaseLine()->Visible());
        EXPECT_EQ(S.BaseLine()->Color(), clWhite);
        EXPECT_EQ(S.BaseLine()->Width(), 0);
        EXPECT_EQ(S.LinePen()->Color(), clBlack);
        EXPECT_EQ(S.Pointer()->HorizSize(), 1);
        EXPECT_EQ(S.Pointer()->VertSize(), 9);
        EXPECT_FALSE(S.Pointer()->Visible());
        EXPECT_EQ(S.Pointer()->Brush()->Color(), clWhite);
        EXPECT_DOUBLE_EQ(S.DepthSize(), 0.5);
      });
  BothFiles<TBubble3DSeries>(
      [](TBubble3DSeries& S) {
        S.SetColorEachPoint(false);
        S.Pointer()->SetStyle(psRectangle);
        S.LinePen()->SetVisible(true);
      },
      [](TBubble3DSeries& S) {
        EXPECT_FALSE(S.ColorEachPoint());
        EXPECT_EQ(S.Pointer()->Style(), psRectangle);
        EXPECT_TRUE(S.LinePen()->Visible());
        EXPECT_FALSE(S.Pointer()->AllowChangeSize);
      });
  BothFiles<TTriSurfaceSeries>(
      [](TTriSurfaceSeries& S) {
        S.Border()->SetVisible(true);
        S.Border()->SetWidth(2);
        S.Border()->SetStyle(psDot);
        S.Brush()->SetColor(clWhite);
        S.SetHide(false);
        S.SetUseColorRange(false);
        S.SetFastBrush(true);
      },
      [](TTriSurfaceSeries& S) {
        EXPECT_TRUE(S.Border()->Visible());
        EXPECT_EQ(S.Border()->Color(), TColor(0xFFFFFF));
        EXPECT_EQ(S.Border()->Width(), 2);
        EXPECT_EQ(S.Border()->Style(), psDot);
        EXPECT_EQ(S.Brush()->Color(), clWhite);
        EXPECT_FALSE(S.HideTriangles());
        EXPECT_FALSE(S.UseColorRange());
        EXPECT_TRUE(S.FastBrush());
      });
}

// A grid size a user gives a surface without points, also one next to the
// default and zero, comes back from both kinds of chart file.
TEST(SurfaceStream, TheGridSizeOfASurfaceWithoutPointsComesBack)
{
  for (const bool AsTextFile : {false, true})
    for (const auto& [NX, NZ] : {std::pair{11, 0}, std::pair{3, 9}}) {
      SCOPED_TRACE(testing::Message() << (AsTextFile ? "text " : "binary ") << NX << 'x' << NZ);
      TSurfaceChart C;
      auto* S = new TSurfaceSeries(&C);
      C.AddSeries(S);
      S->SetNumXValues(NX);
      S->SetNumZValues(NZ);
      TSurfaceChart R;
      R.FreeAllSeries();
      ThroughChartFile(C, AsTextFile, R);
      TSurfaceSeries* Back = SurfaceOf(R);
      ASSERT_NE(Back, nullptr);
      EXPECT_EQ(Back->Count(), 0);
      EXPECT_EQ(Back->NumXValues(), NX);
      EXPECT_EQ(Back->NumZValues(), NZ);
    }
}

// Every name the surface, 3D point, bubble and triangle surface publish,
// with the default each declares where it has one.
TEST(SurfaceStream, PublishedListsOfTheGridPointAndTriangleKinds)
{
  constexpr int64_t None = -1;
  const std::vector<std::pair<const char*, int64_t>> Palette = {
      {"StartColor", 0x800000}, {"MidColor", int64_t(clNone)}, {"EndColor", None},   {"UseColorRange", 1},
      {"UsePalette", 0},        {"PaletteStyle", psPale},      {"PaletteSteps", 32}, {"PaletteMin", None},
      {"PaletteStep", None},    {"UsePaletteMin", 0},          {"LegendEvery", 1},   {"OnGetColor", None}};
  const std::vector<std::pair<const char*, int64_t>> XYZ = {
      {"XValues", None}, {"YValues", None}, {"ZValues", None}, {"TimesZOrder", 3}};
  struct TKind {
    const char* Class;
    std::vector<std::pair<const char*, int64_t>> Own;
    bool WithPalette;
  };
  const TKind Kinds[] = {
      {"TSurfaceSeries",
       {{"DotFrame", 0},
        {"FastBrush", 0},
        {"HideCells", 1},
        {"SideBrush", None},
        {"SideLines", None},
        {"SmoothPalette", 0},
        {"WireFrame", 0},
        {"Brush", None},
        {"Pen", None},
        {"Transparency", 0},
        {"IrregularGrid", 0},
        {"NumXValues", 10},
        {"NumZValues", 10},
        {"OnGetYValue", None}},
       true},
      {"TPoint3DSeries",
       {{"Pointer", None},
        {"BaseLine", None},
        {"LinePen", None},
        {"LineTransparency", 0},
        {"DepthSize", None},
        {"OnClickPointer", None},
        {"OnGetPointerStyle", None},
        {"ColorEachPoint", 0}},
       false},
      {"TBubble3DSeries", {{"RadiusValues", None}, {"ColorEachPoint", 1}, {"Pointer", None}}, false},
      {"TTriSurfaceSeries",
       {{"Border", None}, {"Brush", None}, {"FastBrush", 0}, {"HideTriangles", 1}, {"Pen", None}, {"Transparency", 0}},
       true},
  };
  for (const TKind& K : Kinds) {
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(K.Class));
    ASSERT_NE(Info, nullptr) << K.Class;
    std::vector<std::pair<const char*, int64_t>> Names = K.Own;
    Names.insert(Names.end(), XYZ.begin(), XYZ.end());
    if (K.WithPalette)
      Names.insert(Names.end(), Palette.begin(), Palette.end());
    for (const auto& [Name, Default] : Names) {
      SCOPED_TRACE(std::string(K.Class) + "." + Name);
      const TPropInfo* P = Info->FindProp(QString::fromLatin1(Name));
      ASSERT_NE(P, nullptr);
      if (Default != None) {
        EXPECT_TRUE(P->HasDefault);
        EXPECT_EQ(P->OrdDefault, Default);
      }
    }
  }
}

// Manual levels read back from both forms of a chart file, binary and
// text: a level coloured clDefault or clBlack (the colour a plain new level
// has), one at value 0, and own pens that differ from the series' pen only
// in not being it: one at a fresh pen's values, one coloured clDefault.
TEST(SurfaceStream, LevelsWithOwnPensComeBackThroughBothFileForms)
{
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text form" : "binary form");
    TSurfaceChart C;
    auto* S = new TContourSeries(&C);
    C.AddSeries(S);
    S->Pen()->SetWidth(3);
    S->SetAutomaticLevels(false);
    S->Levels()->AddLevel(1, clDefault);
    S->Levels()->AddLevel(2, clBlack)->Pen();
    S->Levels()->AddLevel(0, clWhite)->Pen()->SetColor(clDefault);
    TSurfaceChart R;
    const QByteArray Bytes = WriteGridChart(C, *S, R);
    SCOPED_TRACE(AsText(Bytes).toStdString());
    if (Text) {
      R.FreeAllSeries();
      TBytesStream BinaryIn(Bytes), TextForm;
      ObjectBinaryToText(BinaryIn, TextForm);
      TBytesStream TextIn(TextForm.Bytes()), BinaryOut;
      ObjectTextToBinary(TextIn, BinaryOut);
      BinaryOut.SetPosition(0);
      ReadComponentFromStream(BinaryOut, &R);
    }
    auto* Back = R.SeriesCount() ? dynamic_cast<TContourSeries*>(R.GetSeries(0)) : nullptr;
    ASSERT_NE(Back, nullptr);
    EXPECT_FALSE(Back->AutomaticLevels());
    ASSERT_EQ(Back->Levels()->Count(), 3);
    const TContourLevel* Auto = Back->Levels()->Get(0);
    EXPECT_EQ(Auto->Color(), clDefault);
    EXPECT_EQ(Auto->UpToValue(), 1);
    EXPECT_TRUE(Auto->DefaultPen());
    const TContourLevel* Fresh = Back->Levels()->Get(1);
    EXPECT_EQ(Fresh->Color(), clBlack);
    ASSERT_FALSE(Fresh->DefaultPen());
    // Its lines keep the width of its own pen, not the series' 3.
    EXPECT_EQ(Fresh->InternalPen()->Width(), 1);
    const TContourLevel* Zero = Back->Levels()->Get(2);
    EXPECT_EQ(Zero->Color(), clWhite);
    EXPECT_EQ(Zero->UpToValue(), 0);
    ASSERT_FALSE(Zero->DefaultPen());
    EXPECT_EQ(Zero->InternalPen()->Color(), clDefault);
    EXPECT_EQ(Zero->InternalPen()->Width(), 1);
  }
}

// The colour grid publishes the series pen (its grid lines) and brush (a
// clear one makes empty cells see-through) besides its own settings; a
// water fall its mode and lines. Each comes back from both kinds of chart
// file, also a value next to a default.
TEST(SurfaceStream, ColorGridPenAndBrushAndWaterFallComeBackFromBothFiles)
{
  for (const char* Class : {"TColorGridSeries", "TWaterFallSeries"}) {
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(Class));
    ASSERT_NE(Info, nullptr);
    for (const char* Name : {"Pen", "Brush", "UseColorRange", "NumXValues", "IrregularGrid", "OnGetColor"})
      EXPECT_NE(Info->FindProp(QString::fromLatin1(Name)), nullptr) << Class << "." << Name;
  }
  const TClassInfo* Water = FindClassInfo(QStringLiteral("TWaterFallSeries"));
  ASSERT_NE(Water, nullptr);
  ASSERT_NE(Water->FindProp(QStringLiteral("WaterLines")), nullptr);
  const TPropInfo* WaterFall = Water->FindProp(QStringLiteral("WaterFall"));
  ASSERT_NE(WaterFall, nullptr);
  EXPECT_TRUE(WaterFall->HasDefault);
  EXPECT_EQ(WaterFall->OrdDefault, 1);

  BothFiles<TColorGridSeries>(
      [](TColorGridSeries& S) {
        S.Pen()->SetVisible(false);
        S.Pen()->SetColor(clWhite);
        S.Brush()->SetStyle(bsClear);
      },
      [](TColorGridSeries& S) {
        EXPECT_FALSE(S.Pen()->Visible());
        EXPECT_EQ(S.Pen()->Color(), clWhite);
        EXPECT_EQ(S.Brush()->Style(), bsClear);
      });
  BothFiles<TColorGridSeries>(
      [](TColorGridSeries& S) {
        S.Pen()->SetWidth(3);
        S.Pen()->SetColor(clBlack);
        S.Brush()->SetColor(clBlack);
        S.Frame()->SetVisible(true);
        S.Frame()->SetColor(clWhite);
        S.SetXGridEvery(0);
        S.SetPosition(0);
      },
      [](TColorGridSeries& S) {
        EXPECT_TRUE(S.Pen()->Visible());
        EXPECT_EQ(S.Pen()->Width(), 3);
        EXPECT_EQ(S.Pen()->Color(), clBlack);
        EXPECT_EQ(S.Brush()->Color(), clBlack);
        EXPECT_TRUE(S.Frame()->Visible());
        EXPECT_EQ(S.Frame()->Color(), clWhite);
        EXPECT_EQ(S.XGridEvery(), 0);
        EXPECT_EQ(S.DrawPosition(), 0);
      });
  BothFiles<TWaterFallSeries>(
      [](TWaterFallSeries& S) {
        S.SetHideCells(true);
        S.WaterLines()->SetColor(clWhite);
        S.WaterLines()->SetWidth(0);
        S.Pen()->SetVisible(false);
      },
      [](TWaterFallSeries& S) {
        EXPECT_TRUE(S.WaterFall());
        EXPECT_TRUE(S.HideCells());
        EXPECT_EQ(S.WaterLines()->Color(), clWhite);
        EXPECT_EQ(S.WaterLines()->Width(), 0);
        EXPECT_FALSE(S.Pen()->Visible());
      });
}

// The vector series publishes its arrow sizes, head pens and end lists
// besides the palette's settings; a vector's ends and head settings next to
// their defaults come back from both kinds of chart file.
TEST(SurfaceStream, VectorSettingsComeBackFromBothFiles)
{
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TVector3DSeries"));
  ASSERT_NE(Info, nullptr);
  for (const auto& [Name, Default] : std::vector<std::pair<const char*, int64_t>>{{"ArrowHeight", 4},
                                                                                  {"ArrowWidth", 4},
                                                                                  {"EndArrow", -1},
                                                                                  {"StartArrow", -1},
                                                                                  {"EndXValues", -1},
                                                                                  {"EndYValues", -1},
                                                                                  {"EndZValues", -1},
                                                                                  {"UseColorRange", 1},
                                                                                  {"ZValues", -1},
                                                                                  {"OnGetColor", -1}}) {
    SCOPED_TRACE(Name);
    const TPropInfo* P = Info->FindProp(QString::fromLatin1(Name));
    ASSERT_NE(P, nullptr);
    if (Default != -1) {
      EXPECT_TRUE(P->HasDefault);
      EXPECT_EQ(P->OrdDefault, Default);
    }
  }
  BothFiles<TVector3DSeries>(
      [](TVector3DSeries& S) {
        S.AddVector(-1, 2, 3, 0, -5, 7);
        S.StartArrow()->SetVisible(true);
        S.StartArrow()->SetColor(clBlack);
        S.EndArrow()->SetColor(clWhite);
        S.EndArrow()->SetWidth(0);
        S.SetArrowWidth(0);
        S.SetArrowHeight(-2);
        S.Delete(4);
      },
      [](TVector3DSeries& S) {
        EXPECT_TRUE(S.StartArrow()->Visible());
        EXPECT_EQ(S.StartArrow()->Color(), clBlack);
        EXPECT_EQ(S.EndArrow()->Color(), clWhite);
        EXPECT_EQ(S.EndArrow()->Width(), 0);
        EXPECT_EQ(S.ArrowWidth(), 0);
        EXPECT_EQ(S.ArrowHeight(), -2);
      });
  BothFiles<TVector3DSeries>(
      [](TVector3DSeries& S) {
        S.Delete(3);
        S.AddVector(-1, 2, 3, 0.5, -5, 7);
      },
      [](TVector3DSeries& S) {
        EXPECT_EQ(S.XValue(3), -1);
        EXPECT_EQ(S.GetZValue(3), 3);
        EXPECT_EQ(S.EndXValues()->Value[3], 0.5);
        EXPECT_EQ(S.EndYValues()->Value[3], -5);
        EXPECT_EQ(S.EndZValues()->Value[3], 7);
        EXPECT_EQ(S.EndXValues()->Value[0], 0);
      });
}

// The bubble cloud starts with one z-order slot and shown, see-through,
// white marks, against the declared defaults: a user's return to those
// defaults comes back from both kinds of chart file, as do palette
// settings next to another default (the range's ends swapped, a black
// middle, the palette on without the range, a custom palette).
TEST(SurfaceStream, BubbleCloudAndPaletteSettingsNextToDefaults)
{
  BothFiles<TBubbleCloudSeries>(
      [](TBubbleCloudSeries& S) {
        S.SetTimesZOrder(3);
        S.Marks()->SetVisible(false);
        S.Marks()->SetTransparent(false);
        S.Marks()->Font()->SetColor(clBlack);
        S.SetStartColor(0xFFFFFF);
        S.SetEndColor(0x800000);
        S.SetMidColor(clBlack);
        S.SetUseColorRange(false);
        S.SetUsePalette(true);
        S.SetPaletteStyle(psCustom);
        S.ClearPalette();
        S.AddPalette(0, clBlack);
        S.AddPalette(2.5, clWhite);
      },
      [](TBubbleCloudSeries& S) {
        EXPECT_EQ(S.TimesZOrder(), 3);
        EXPECT_FALSE(S.Marks()->Visible());
        EXPECT_FALSE(S.Marks()->Transparent());
        EXPECT_EQ(S.Marks()->Font()->Color(), clBlack);
        EXPECT_EQ(S.StartColor(), 0xFFFFFFu);
        EXPECT_EQ(S.EndColor(), 0x800000u);
        EXPECT_EQ(S.MidColor(), clBlack);
        EXPECT_FALSE(S.UseColorRange());
        EXPECT_TRUE(S.UsePalette());
        EXPECT_EQ(S.PaletteStyle(), psCustom);
        ASSERT_EQ(S.Palette().size(), 2u);
        EXPECT_EQ(S.Palette()[0].Color, clBlack);
        EXPECT_DOUBLE_EQ(S.Palette()[1].UpToValue, 2.5);
      });
  BothFiles<TBubbleCloudSeries>([](TBubbleCloudSeries&) {},
                                [](TBubbleCloudSeries& S) {
                                  EXPECT_EQ(S.TimesZOrder(), 1);
                                  EXPECT_TRUE(S.Marks()->Visible());
                                  EXPECT_TRUE(S.Marks()->Transparent());
                                  EXPECT_EQ(S.Marks()->Font()->Color(), 0xFFFFFFu);
                                  EXPECT_TRUE(S.Marks()->AutoSize());
                                  EXPECT_FALSE(S.Marks()->AutoPosition());
                                });
}
