// The chart component: walls only where series use axes, titles made on
// first read and freed by nil, the palette choice and its storing, series
// moved up and down, clearing, axis names, and input handed to tools.
#include "CoreTestSupport.h"

#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzPanning.h"
#include "platform/Filer.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A tool that logs what it hears and may stop mouse events.
class TLogTool : public TZuzCustomTool {
public:
  TLogTool(QStringList& ALog, const char* AName, bool ACancel = false)
      : TZuzCustomTool(nullptr), Log(ALog), Name(QString::fromLatin1(AName)), Cancel(ACancel)
  {
  }
  void ChartMouseEvent(TChartMouseEvent E, TMouseButton, TShiftState, int32_t X, int32_t) override
  {
    Log << Name + QStringLiteral(" mouse %1 %2").arg(int(E)).arg(X);
    if (Cancel)
      ParentChart()->SetCancelMouse(true);
  }
  void ChartKeyEvent(TChartKeyEvent E, uint16_t& Key, char16_t& Ch, TShiftState) override
  {
    Log << Name + QStringLiteral(" key %1 %2 %3").arg(int(E)).arg(Key).arg(int(Ch));
  }
  void ChartEvent(TChartToolEvent E) override { Log << Name + QStringLiteral(" chart %1").arg(int(E)); }
  void WheelMouseEvent(TWheelMouseEvent E, int32_t Delta, int32_t, int32_t) override
  {
    static const char* const Kinds[] = {"down", "move", "up"};
    Log << Name + QStringLiteral(" wheel %1 %2").arg(QLatin1String(Kinds[E])).arg(Delta);
  }
  QStringList& Log;
  QString Name;
  bool Cancel;
};

// Reaches the chart's protected input handlers.
class TInputChart : public TImageTChart {
public:
  using TImageTChart::DoMouseWheel;
  using TImageTChart::KeyDown;
  using TImageTChart::KeyPress;
  using TImageTChart::MouseDown;
};

} // namespace

TEST(CustomChart, WallsOnlyWhereSeriesUseAxes)
{
  struct Case {
    const char* Name;
    int AxisSeries, OtherSeries;
    bool Walls;
  };
  const Case Cases[] = {{"no series", 0, 0, true}, {"a pie-like series only", 0, 1, false}, {"both kinds", 1, 1, true}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    auto Canvas = std::make_unique<TEntityLogCanvas>();
    TEntityLogCanvas* Log = Canvas.get();
    C.SetInternalCanvas(std::move(Canvas));
    C.SetView3D(false);
    for (int I = 0; I < K.AxisSeries; ++I)
      C.AddSeries(new TChartSeries(&C))->AddXY(0, 1);
    for (int I = 0; I < K.OtherSeries; ++I)
      C.AddSeries(new TNoAxisSeries(&C))->AddXY(0, 1);
    C.Draw();
    EXPECT_EQ(Log->Log.contains(QStringLiteral("Begin Back")), K.Walls);
  }
}

TEST(CustomChart, TitlesAreMadeOnFirstReadAndResetByNil)
{
  TImageTChart C;
  EXPECT_EQ(C.TitleIfAny(), nullptr);
  TChartTitle* T = C.Title();
  ASSERT_NE(T, nullptr);
  T->SetCaption(QStringLiteral("Cast"));
  T->SetVertMargin(12);
  C.SetTitle(nullptr);
  // Kept where it is (an editor may show it), at a new title's values.
  EXPECT_EQ(C.TitleIfAny(), T);
  EXPECT_EQ(C.Title()->VertMargin(), 5);
  EXPECT_EQ(C.Title()->Caption(), String());
  // Assigning copies into the chart's own title.
  TChartTitle Other(nullptr);
  Other.SetCaption(QStringLiteral("Profile"));
  C.SetSubTitle(&Other);
  EXPECT_NE(C.SubTitle(), &Other);
  EXPECT_EQ(C.SubTitle()->Caption(), QStringLiteral("Profile"));
  EXPECT_NE(dynamic_cast<TChartFootTitle*>(C.Foot()), nullptr);
  EXPECT_EQ(dynamic_cast<TChartFootTitle*>(C.SubTitle()), nullptr);
}

TEST(CustomChart, ThePaletteOfANewChartAndItsChanges)
{
  TImageTChart C;
  EXPECT_EQ(C.ColorPaletteIndex(), 13);
  TChartSeries* S = C.AddSeries(new TChartSeries(&C));
  EXPECT_EQ(S->SeriesColor(), TColor(0xA36644));
  // -2 keeps the colours in use as the chart's own.
  C.SetColorPaletteIndex(5);
  C.SetColorPaletteIndex(-2);
  TColorArray Five;
  ColorPalettes().GetPalette(5, Five);
  EXPECT_EQ(C.ColorPalette, Five);
  // From 0 (or -1): the default palette.
  C.SetColorPaletteIndex(0);
  EXPECT_TRUE(C.ColorPalette.empty());
  EXPECT_EQ(S->SeriesColor(), TColor(0x0000FF));
  C.SetColorPaletteIndex(-2);
  EXPECT_EQ(C.ColorPalette, ZuzColorPalette);
  // The user's option decides a new chart's palette.
  ZuzSaveIntegerOption(QStringLiteral("DefaultPalette"), 4);
  TImageTChart D;
  EXPECT_EQ(D.ColorPaletteIndex(), 4);
  ZuzSaveIntegerOption(QStringLiteral("DefaultPalette"), 13);
}

TEST(CustomChart, ThePaletteTravelsWithTheChart)
{
  struct Case {
    const char* Name;
    int Index;
    TColorArray Custom;
    int Read;
  };
  const Case Cases[] = {
      {"an index", 7, {}, 7},
      {"the default palette", 0, {}, 0},
      {"custom colours", -2, {0x010203, 0x040506}, -2},
      {"an empty custom list", -2, {}, -1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    C.SetColorPaletteIndex(K.Index);
    if (K.Index == -2)
      C.ColorPalette = K.Custom;
    TMemoryStream S;
    WriteComponentToStream(S, &C);
    S.SetPosition(0);
    TImageTChart Back;
    ReadComponentFromStream(S, &Back);
    EXPECT_EQ(Back.ColorPaletteIndex(), K.Read);
    if (K.Index == -2) {
      EXPECT_EQ(Back.ColorPalette, K.Custom);
    }
  }
}

// What a chart form file names for the chart itself: the panel colour is
// written only when it is not the button face a chart starts with, and a
// print handler named in the file is bound.
TEST(CustomChart, TheChartsOwnSettingsInItsFile)
{
  const QRegularExpression ColorLine(QStringLiteral("^  Color = (\\w+)\\b"), QRegularExpression::MultilineOption);
  TImageTChart C;
  EXPECT_FALSE(ColorLine.match(ChartText(C)).hasMatch()) << ChartText(C).toStdString();
  C.SetColor(clRed);
  EXPECT_EQ(ColorLine.match(ChartText(C)).captured(1), QStringLiteral("clRed"));

  TImageTChart Read;
  bool Printed = false;
  ASSERT_NO_THROW(ReadChartText(
      Read, QStringLiteral("  OnBeforePrint = ChartBeforePrint\n"), [&Printed](const String& Name, std::any& Handler) {
        if (Name == QStringLiteral("ChartBeforePrint"))
          Handler = TZuzPrintEvent([&Printed](TCustomZuzPanel*, TCanvas*, const TRect&) { Printed = true; });
      }));
  ASSERT_TRUE(static_cast<bool>(Read.OnBeforePrint));
  Read.OnBeforePrint(&Read, nullptr, TRect{});
  EXPECT_TRUE(Printed);
}

// The control's usual settings go with the chart's file like its own, and
// its events are offered to a form's handlers.
TEST(CustomChart, TheControlsUsualSettingsTravelWithTheChart)
{
  TImageTChart C;
  const QString Fresh = ChartText(C);
  for (const char* Name :
       {"Constraints", "DragKind", "DragCursor", "Locked", "TabOrder", "Anchors", "DockSite", "Touch"})
    EXPECT_FALSE(Fresh.contains(QString::fromLatin1(Name))) << Name << " written while it holds its default";
  C.Constraints()->SetMaxWidth(500);
  C.Constraints()->SetMinHeight(120);
  C.SetDragKind(dkDock);
  C.SetDragCursor(crHandPoint);
  C.SetLocked(true);
  C.SetAnchors(AnchorBit(akLeft) | AnchorBit(akRight));
  C.SetDockSite(true);
  C.Touch()->SetInteractiveGestures(GestureBit(igZoom) | GestureBit(igRotate));
  TImageTChart Read;
  CopyChartThroughFile(C, Read);
  EXPECT_EQ(Read.Constraints()->MaxWidth(), 500);
  EXPECT_EQ(Read.Constraints()->MinHeight(), 120);
  EXPECT_EQ(Read.DragKind(), dkDock);
  EXPECT_EQ(Read.DragCursor(), crHandPoint);
  EXPECT_TRUE(Read.Locked());
  EXPECT_EQ(Read.Anchors(), AnchorBit(akLeft) | AnchorBit(akRight));
  EXPECT_TRUE(Read.DockSite());
  EXPECT_EQ(Read.Touch()->InteractiveGestures(), GestureBit(igZoom) | GestureBit(igRotate));
  for (const char* Name :
       {"PopupMenu",      "TabOrder",       "TabStop",      "UseDockManager", "OnMouseWheel",        "OnMouseWheelDown",
        "OnMouseWheelUp", "OnDragDrop",     "OnDragOver",   "OnCanResize",    "OnConstrainedResize", "OnStartDrag",
        "OnEndDrag",      "OnMouseEnter",   "OnMouseLeave", "OnResize",       "OnKeyDown",           "OnEnter",
        "Touch",          "OnContextPopup", "OnGesture",    "OnDockDrop",     "OnDockOver",          "OnStartDock",
        "OnEndDock",      "OnUnDock",       "OnGetSiteInfo"})
    EXPECT_TRUE(IsPublishedProp(&C, QString::fromLatin1(Name))) << Name;
  // A wheel handler bound by name in the file.
  TImageTChart Bound;
  int Wheels = 0;
  ReadChartText(Bound, QStringLiteral("  OnMouseWheel = ChartWheel\n"), [&Wheels](const String& Name, std::any& H) {
    if (Name == QStringLiteral("ChartWheel"))
      H = TMouseWheelEvent([&Wheels](TObject*, TShiftState, int32_t, const TPoint&, bool&) { ++Wheels; });
  });
  ASSERT_TRUE(static_cast<bool>(Bound.OnMouseWheel));
  bool Handled = false;
  Bound.OnMouseWheel(&Bound, 0, 120, TPoint{0, 0}, Handled);
  EXPECT_EQ(Wheels, 1);
}

// A series drawn by a legend of its own (a pie's "other" slice legend)
// takes its value texts in that legend's text style; otherwise the chart
// legend's style applies. No series, no text.
TEST(CustomChart, TheValueTextComesFromTheSeriesOwnLegend)
{
  TImageTChart C;
  TChartSeries* S = C.AddSeries(new TChartSeries(&C));
  S->AddY(42, QStringLiteral("Cast"));
  C.Legend()->SetTextStyle(ltsPlain);
  EXPECT_EQ(C.FormattedValueLegend(S, 0), QStringLiteral("Cast"));
  TChartLegend Own(&C);
  Own.SetTextStyle(ltsValue);
  S->ILegend = &Own;
  EXPECT_EQ(C.FormattedValueLegend(S, 0), QStringLiteral("42"));
  S->ILegend = nullptr;
  EXPECT_EQ(C.FormattedValueLegend(S, 0), QStringLiteral("Cast"));
  EXPECT_EQ(C.FormattedValueLegend(nullptr, 0), String());
}

TEST(CustomChart, SeriesMoveUpAndDown)
{
  TImageTChart C;
  TChartSeries* A = C.AddSeries(new TChartSeries(&C));
  TChartSeries* B = C.AddSeries(new TChartSeries(&C));
  C.SeriesUp(A);
  C.SeriesDown(B);
  EXPECT_EQ(C.GetSeries(0), A);
  EXPECT_EQ(C.GetSeries(1), B);
  C.SeriesUp(B);
  EXPECT_EQ(C.GetSeries(0), B);
  C.SeriesDown(B);
  EXPECT_EQ(C.GetSeries(1), B);
  C.RemoveAllSeries();
  EXPECT_EQ(C.SeriesCount(), 0);
  delete A;
  delete B;
}

TEST(CustomChart, ColoursAndAxesServices)
{
  TImageTChart C;
  C.SetView3D(false);
  TChartSeries* S = C.AddSeries(new TChartSeries(&C));
  S->SetSeriesColor(0x111111);
  EXPECT_FALSE(C.IsFreeSeriesColor(0x111111, false, nullptr));
  EXPECT_TRUE(C.IsFreeSeriesColor(0x111111, false, S));
  EXPECT_FALSE(C.IsFreeSeriesColor(C.BackWall()->Color(), true, nullptr));
  EXPECT_TRUE(C.IsFreeSeriesColor(C.BackWall()->Color(), false, nullptr));
  // An opaque back wall is the back colour.
  C.BackWall()->SetTransparent(false);
  C.SetBackColor(0x00FFEE);
  EXPECT_EQ(C.GetBackColor(), TColor(0x00FFEE));
  EXPECT_EQ(C.AxisTitleOrName(C.LeftAxis()), ZuzMsg_LeftAxis);
  EXPECT_EQ(C.AxisTitleOrName(C.TopAxis()), ZuzMsg_TopAxis);
  EXPECT_EQ(C.AxisTitleOrName(C.DepthAxis()), ZuzMsg_DepthAxis);
  C.RightAxis()->Title()->SetCaption(QStringLiteral("Salinity"));
  EXPECT_EQ(C.AxisTitleOrName(C.RightAxis()), QStringLiteral("Salinity"));
  EXPECT_EQ(C.GetASeries(), S);
  S->SetActive(false);
  EXPECT_EQ(C.GetASeries(), nullptr);
  EXPECT_TRUE(C.ActiveSeriesUseAxis());
}

TEST(CustomChart, ClearChartRestoresANewChart)
{
  TImageTChart C;
  C.AddSeries(new TChartSeries(&C))->AddXY(1, 2);
  C.Title()->SetCaption(QStringLiteral("Cast"));
  C.Legend()->SetAlignment(laTop);
  C.SetMarginLeft(40);
  C.LeftAxis()->SetMinMax(0, 5);
  C.RightWall()->SetVisible(true);
  C.RightWall()->SetSize(6);
  QStringList Log;
  C.Tools().Add(new TLogTool(Log, "tool"));
  C.ClearChart();
  EXPECT_EQ(C.SeriesCount(), 0);
  EXPECT_EQ(C.Tools().Count(), 0);
  EXPECT_EQ(C.Title()->Caption(), String());
  EXPECT_EQ(C.Legend()->Alignment(), laRight);
  EXPECT_EQ(C.MarginLeft(), 3);
  EXPECT_TRUE(C.LeftAxis()->Automatic());
  // A new chart has no right wall of its own yet: the cleared one is the
  // default hidden, flat wall again.
  EXPECT_FALSE(C.RightWall()->Visible());
  EXPECT_EQ(C.RightWall()->Size(), 0);
}

TEST(CustomChart, InputReachesTheToolsFirst)
{
  TInputChart C;
  QStringList Log;
  auto* First = new TLogTool(Log, "first");
  auto* Stopper = new TLogTool(Log, "stopper", true);
  auto* Last = new TLogTool(Log, "last");
  C.Tools().Add(First);
  C.Tools().Add(Stopper);
  C.Tools().Add(Last);
  uint16_t Key = 65;
  C.KeyDown(Key, 0);
  char16_t Ch = u'a';
  C.KeyPress(Ch);
  EXPECT_EQ(Log.filter(QStringLiteral(" key ")).size(), 6);
  EXPECT_TRUE(Log.contains(QStringLiteral("last key 2 0 97")));
  Log.clear();
  // A tool that sets CancelMouse ends the mouse event there.
  C.MouseDown(mbLeft, 0, 10, 10);
  EXPECT_EQ(Log, (QStringList{"first mouse 0 10", "stopper mouse 0 10"}));
  // Inactive tools hear nothing; drawing events reach every active one.
  Stopper->SetActive(false);
  Log.clear();
  C.Draw();
  EXPECT_TRUE(Log.contains(QStringLiteral("first chart 2")));
  EXPECT_FALSE(Log.filter(QStringLiteral("stopper")).size() > 0);
  // A destroyed tool leaves the chart's list.
  delete Last;
  EXPECT_EQ(C.Tools().Count(), 2);
  delete First;
  delete Stopper;
}

// A key broadcast by hand (as a tool that forwards keys does) reaches every
// active tool in list order; a tool that changes the key or character hands
// the changed ones on, and an inactive tool hears nothing.
TEST(CustomChart, AKeyBroadcastGoesToEveryActiveToolInOrder)
{
  class TKeyChanger : public TZuzCustomTool {
  public:
    TKeyChanger() : TZuzCustomTool(nullptr) {}
    void ChartKeyEvent(TChartKeyEvent, uint16_t& Key, char16_t& KeyChar, TShiftState) override
    {
      Key = 66;
      KeyChar = u'b';
    }
  };
  TImageTChart C;
  QStringList Log;
  TLogTool First(Log, "first");
  TKeyChanger Changer;
  TLogTool Off(Log, "off");
  TLogTool Last(Log, "last");
  for (TZuzCustomTool* T : {static_cast<TZuzCustomTool*>(&First), static_cast<TZuzCustomTool*>(&Changer),
                            static_cast<TZuzCustomTool*>(&Off), static_cast<TZuzCustomTool*>(&Last)})
    C.Tools().Add(T);
  Off.SetActive(false);
  uint16_t Key = 65;
  char16_t Ch = u'a';
  C.BroadcastKeyEvent(ckeUp, Key, Ch, ssShift);
  EXPECT_EQ(Log, (QStringList{"first key 1 65 97", "last key 1 66 98"}));
  EXPECT_EQ(Key, 66);
  EXPECT_EQ(Ch, u'b');
}

// What the chart offers the editor: the value lists of the series feeding
// another (in order), no sources of its own besides the series, and no 3D
// page of its own.
TEST(CustomChart, WhatTheChartOffersTheEditor)
{
  TImageTChart C;
  auto* Source = new TChartSeries(&C);
  C.AddSeries(Source)->AddXY(1, 2);
  auto* Fed = new TChartSeries(&C);
  C.AddSeries(Fed);
  Fed->SetDataSource(Source);
  QStringList Names;
  const auto Add = [&Names](const String& N) { Names << N; };
  C.FillValueSourceItems(Fed->YValues(), Add);
  EXPECT_EQ(Names, (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
  Names.clear();
  C.FillValueSourceItems(Source->YValues(), Add);
  C.FillSeriesSourceItems(Fed, Add);
  EXPECT_TRUE(Names.isEmpty()) << Names.join(u' ').toStdString();
  EXPECT_EQ(C.Form3DClass(), nullptr);
}

// The tools hear each wheel notch as up or down the way the chart took it
// (after an inverted wheel turned it round), with the notch itself as the
// value, and then the wheel event with its raw delta.
TEST(CustomChart, TheToolsHearTheWheelNotch)
{
  struct Case {
    const char* Name;
    TMouseWheelStyle Panning, Zoom;
    int32_t Delta;
    QStringList Heard;
  };
  const Case Cases[] = {
      {"scrolling, up", pmwNormal, pmwNone, 120, {"tool wheel up 1", "tool wheel move 120"}},
      {"scrolling inverted, up", pmwInverted, pmwNone, 120, {"tool wheel down 1", "tool wheel move 120"}},
      {"scrolling inverted, down", pmwInverted, pmwNone, -120, {"tool wheel up -1", "tool wheel move -120"}},
      {"zooming inverted, up", pmwNone, pmwInverted, 120, {"tool wheel down 1", "tool wheel move 120"}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TInputChart C;
    C.AddSeries(new TChartSeries(&C))->AddXY(1, 2);
    C.Panning()->SetMouseWheel(K.Panning);
    C.Zoom()->SetMouseWheel(K.Zoom);
    QStringList Log;
    C.Tools().Add(new TLogTool(Log, "tool"));
    C.DoMouseWheel(0, K.Delta, TPoint{10, 10});
    EXPECT_EQ(Log, K.Heard);
  }
}

// A chart's border style is its border pen: bsSingle shows the pen, any
// other style hides it, and the style reads back from the pen. Older chart
// files still name the style, which sets the pen the same way.
TEST(CustomChart, TheBorderStyleIsTheBorderPen)
{
  struct Case {
    TBorderStyle Style;
    const char* Ident;
    bool Shown;
  };
  for (const Case& C :
       {Case{bsSingle, "bsSingle", true}, Case{bsNone, "bsNone", false}, Case{bsSizeable, "bsSizeable", false}}) {
    SCOPED_TRACE(C.Ident);
    TImageTChart Set;
    Set.Border()->SetVisible(!C.Shown);
    Set.SetBorderStyle(C.Style);
    EXPECT_EQ(Set.Border()->Visible(), C.Shown);
    EXPECT_EQ(Set.BorderStyle(), C.Shown ? bsSingle : bsNone);
    TImageTChart Read;
    Read.Border()->SetVisible(!C.Shown);
    ASSERT_NO_THROW(ReadChartText(Read, QStringLiteral("  BorderStyle = %1\n").arg(QLatin1String(C.Ident))));
    EXPECT_EQ(Read.Border()->Visible(), C.Shown);
  }
}
