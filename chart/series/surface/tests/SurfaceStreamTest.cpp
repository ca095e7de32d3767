// A surface written to a chart file and read back: every published setting
// of the surface and of its grid base keeps the value the user gave it,
// also where the constructor starts from another value than the declared
// default; a default surface writes none of its own settings but the side
// brush's style, which the constructor sets against the declared one.
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ZuzSelected.h"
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
