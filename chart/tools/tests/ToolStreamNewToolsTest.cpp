// The rotate, image, marks tip, axis scroll, clip series, full-screen,
// repaint monitor, combo, page number, banner, magnify and link tools
// through a component stream: each re-created by class name with its
// settings and its series or axis.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/io/ChartFile.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/tools/RectangleTool.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/VideoPlayerTool.h"
#include "chart/tools/VideoTool.h"
#include "chart/tools/ZuzCombo.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <string>

#include <gtest/gtest.h>

namespace {

template <class T>
T* AddNewTool(TImageTChart& C)
{
  auto* Tool = new T(&C);
  Tool->SetParentChart(&C);
  return Tool;
}

// From written to a stream and read into To, which is drawn.
void NewToolsRoundTrip(TImageTChart& From, TImageTChart& To)
{
  ToolsReadBack(From, To);
  To.Draw();
}

// The names of the three ways ToolsReadBackBy takes a chart back.
const char* const ReadBackWays[] = {" (stream)", " (binary file)", " (text file)"};

} // namespace

TEST(ToolStream, TheRotateImageTipScrollAndScreenToolsComeBack)
{
  TImageTChart C;
  auto* S = new TPointSeries(&C);
  S->SetName(QStringLiteral("Depth"));
  C.AddSeries(S);
  S->AddXY(1, 2);
  S->AddXY(3, 4);
  auto* Rotate = AddNewTool<TRotateTool>(C);
  Rotate->SetInertia(40);
  Rotate->SetStyle(rsElevation);
  Rotate->SetButton(mbRight);
  auto* Image = AddNewTool<TChartImageTool>(C);
  Image->SetSeries(S);
  const TBitmap Picture(12, 8);
  Image->Picture()->SetGraphic(&Picture);
  auto* Tip = AddNewTool<TMarksTipTool>(C);
  Tip->SetSeries(S);
  Tip->SetMouseAction(mtmClick);
  Tip->SetStyle(smsXY);
  auto* Scroll = new TAxisScrollTool(&C);
  Scroll->SetAxis(C.LeftAxis());
  Scroll->SetLimit(slBoth);
  Scroll->SetScrollInverted(true);
  auto* Clip = AddNewTool<TClipSeriesTool>(C);
  Clip->SetSeries(S);
  auto* Full = AddNewTool<TFullScreenTool>(C);
  Full->SetReleaseKey(0x71);

  TImageTChart Back;
  NewToolsRoundTrip(C, Back);

  auto* R2 = ToolsFirstOf<TRotateTool>(Back);
  ASSERT_NE(R2, nullptr);
  EXPECT_EQ(R2->Inertia(), 40);
  EXPECT_EQ(R2->Style(), rsElevation);
  EXPECT_EQ(R2->Button(), mbRight);
  auto* I2 = ToolsFirstOf<TChartImageTool>(Back);
  ASSERT_NE(I2, nullptr);
  EXPECT_EQ(I2->Series(), Back.GetSeries(0));
  EXPECT_EQ(I2->Picture()->Width(), 12);
  auto* T2 = ToolsFirstOf<TMarksTipTool>(Back);
  ASSERT_NE(T2, nullptr);
  EXPECT_EQ(T2->Series(), Back.GetSeries(0));
  EXPECT_EQ(T2->MouseAction(), mtmClick);
  EXPECT_EQ(T2->Style(), smsXY);
  auto* A2 = ToolsFirstOf<TAxisScrollTool>(Back);
  ASSERT_NE(A2, nullptr);
  EXPECT_EQ(A2->Axis(), Back.LeftAxis());
  EXPECT_EQ(A2->Limit(), slBoth);
  EXPECT_TRUE(A2->ScrollInverted());
  auto* C2 = ToolsFirstOf<TClipSeriesTool>(Back);
  ASSERT_NE(C2, nullptr);
  EXPECT_EQ(C2->Series(), Back.GetSeries(0));
  auto* F2 = ToolsFirstOf<TFullScreenTool>(Back);
  ASSERT_NE(F2, nullptr);
  EXPECT_EQ(F2->ReleaseKey(), 0x71);
  EXPECT_FALSE(F2->Active());
}

TEST(ToolStream, TheMonitorComboPageBannerLoupeAndLinkComeBack)
{
  TImageTChart C;
  auto* Monitor = AddNewTool<TRepaintMonitor>(C);
  Monitor->SetMode(rmMsec);
  Monitor->SetInterval(250);
  auto* Combo = AddNewTool<TZuzCombo>(C);
  Combo->Items()->Add(QStringLiteral("Surface"));
  Combo->Items()->Add(QStringLiteral("Bottom"));
  Combo->SetItemIndex(1);
  Combo->SetAutoHide(true);
  auto* Page = AddNewTool<TPageNumTool>(C);
  Page->SetFormat(QStringLiteral("%d/%d"));
  Page->SetButtonWidth(9);
  auto* Plain = AddNewTool<TPageNumTool>(C);
  auto* Banner = AddNewTool<TBannerTool>(C);
  Banner->SetScrollDirection(sdLeftRight);
  Banner->SetScrollStep(3);
  Banner->SetBlinkDelayOff(400);
  auto* Loupe = AddNewTool<TMagnifyTool>(C);
  Loupe->SetPercent(35.5);
  Loupe->SetCircled(true);
  Loupe->SetWheelZoom(-3);
  auto* Link = AddNewTool<TLinkTool>(C);
  Link->SetURL(QStringLiteral("http://fathomix.example"));
  Link->SetHint(QStringLiteral("Manual"));
  Plain->SetActive(false);

  TImageTChart Back;
  NewToolsRoundTrip(C, Back);

  auto* M2 = ToolsFirstOf<TRepaintMonitor>(Back);
  ASSERT_NE(M2, nullptr);
  EXPECT_EQ(M2->Mode(), rmMsec);
  EXPECT_EQ(M2->Interval(), 250);
  auto* C2 = ToolsFirstOf<TZuzCombo>(Back);
  ASSERT_NE(C2, nullptr);
  EXPECT_EQ(C2->Count(), 2);
  EXPECT_EQ(C2->ItemIndex(), 1);
  EXPECT_TRUE(C2->AutoHide());
  std::vector<TPageNumTool*> Pages;
  for (TZuzCustomTool* T : Back.Tools().Items())
    if (auto* P = dynamic_cast<TPageNumTool*>(T))
      Pages.push_back(P);
  ASSERT_EQ(Pages.size(), 2u);
  EXPECT_EQ(Pages[0]->Format(), QStringLiteral("%d/%d"));
  EXPECT_EQ(Pages[0]->ButtonWidth(), 9);
  EXPECT_EQ(Pages[1]->Format(), QStringLiteral("Page %d of %d"));
  EXPECT_FALSE(Pages[1]->IsFormatStored());
  auto* B2 = ToolsFirstOf<TBannerTool>(Back);
  ASSERT_NE(B2, nullptr);
  EXPECT_EQ(B2->ScrollDirection(), sdLeftRight);
  EXPECT_EQ(B2->ScrollStep(), 3);
  EXPECT_EQ(B2->BlinkDelayOff(), 400);
  auto* L2 = ToolsFirstOf<TMagnifyTool>(Back);
  ASSERT_NE(L2, nullptr);
  EXPECT_DOUBLE_EQ(L2->Percent(), 35.5);
  EXPECT_TRUE(L2->Circled());
  EXPECT_EQ(L2->WheelZoom(), -3);
  auto* K2 = ToolsFirstOf<TLinkTool>(Back);
  ASSERT_NE(K2, nullptr);
  EXPECT_EQ(K2->URL(), QStringLiteral("http://fathomix.example"));
  EXPECT_EQ(K2->Hint(), QStringLiteral("Manual"));
  EXPECT_EQ(K2->Text(), QStringLiteral("http://fathomix.example"));
}

// The pens and boxes the tools draw with come back as the user set them,
// also where a setting equals the one the pen had before its tool changed
// it (a rotate cube in black, an image frame or a table legend switched
// on); the tip's font and an entry's inner chart are published without
// being written on their own.
TEST(ToolStream, PensAndLegendBoxesComeBackAsSet)
{
  TImageTChart C;
  auto* Rotate = AddNewTool<TRotateTool>(C);
  Rotate->Pen()->SetVisible(true);
  Rotate->Pen()->SetColor(clBlack);
  auto* Image = AddNewTool<TChartImageTool>(C);
  Image->Pen()->SetVisible(true);
  auto* Loupe = AddNewTool<TMagnifyTool>(C);
  Loupe->Pen()->SetColor(clRed);
  Loupe->Pen()->SetWidth(3);
  auto* Bar = AddNewTool<TAxisScrollBarTool>(C);
  Bar->Pen()->SetColor(clBlack);
  Bar->Brush()->SetColor(clDefault);
  Bar->Thumb()->Pen()->SetVisible(true);
  auto* Table = AddNewTool<TDataTableTool>(C);
  Table->Legend()->Brush()->SetColor(clYellow);
  Table->Legend()->Pen()->SetVisible(false);
  Table->Legend()->SetTransparency(40);

  TImageTChart Back;
  NewToolsRoundTrip(C, Back);

  auto* R2 = ToolsFirstOf<TRotateTool>(Back);
  ASSERT_NE(R2, nullptr);
  EXPECT_TRUE(R2->Pen()->Visible());
  EXPECT_EQ(R2->Pen()->Color(), clBlack);
  auto* I2 = ToolsFirstOf<TChartImageTool>(Back);
  ASSERT_NE(I2, nullptr);
  EXPECT_TRUE(I2->Pen()->Visible());
  auto* L2 = ToolsFirstOf<TMagnifyTool>(Back);
  ASSERT_NE(L2, nullptr);
  EXPECT_EQ(L2->Pen()->Color(), clRed);
  EXPECT_EQ(L2->Pen()->Width(), 3);
  auto* B2 = ToolsFirstOf<TAxisScrollBarTool>(Back);
  ASSERT_NE(B2, nullptr);
  EXPECT_EQ(B2->Pen()->Color(), clBlack);
  EXPECT_EQ(B2->Brush()->Color(), clDefault);
  EXPECT_TRUE(B2->Thumb()->Pen()->Visible());
  auto* T2 = ToolsFirstOf<TDataTableTool>(Back);
  ASSERT_NE(T2, nullptr);
  EXPECT_EQ(T2->Legend()->Brush()->Color(), clYellow);
  EXPECT_FALSE(T2->Legend()->Pen()->Visible());
  EXPECT_EQ(T2->Legend()->Transparency(), 40);

  // A new tool keeps its own defaults: hidden cube and frame, white cube.
  TImageTChart Fresh;
  AddNewTool<TRotateTool>(Fresh);
  AddNewTool<TChartImageTool>(Fresh);
  const TColor BarFrame = AddNewTool<TAxisScrollBarTool>(Fresh)->Pen()->Color();
  TImageTChart FreshBack;
  NewToolsRoundTrip(Fresh, FreshBack);
  ASSERT_NE(ToolsFirstOf<TRotateTool>(FreshBack), nullptr);
  EXPECT_FALSE(ToolsFirstOf<TRotateTool>(FreshBack)->Pen()->Visible());
  EXPECT_EQ(ToolsFirstOf<TRotateTool>(FreshBack)->Pen()->Color(), clWhite);
  ASSERT_NE(ToolsFirstOf<TChartImageTool>(FreshBack), nullptr);
  EXPECT_FALSE(ToolsFirstOf<TChartImageTool>(FreshBack)->Pen()->Visible());
  ASSERT_NE(ToolsFirstOf<TAxisScrollBarTool>(FreshBack), nullptr);
  EXPECT_EQ(ToolsFirstOf<TAxisScrollBarTool>(FreshBack)->Pen()->Color(), BarFrame);
  EXPECT_EQ(ToolsFirstOf<TAxisScrollBarTool>(FreshBack)->Brush()->Color(), clWhite);
  EXPECT_FALSE(ToolsFirstOf<TAxisScrollBarTool>(FreshBack)->Thumb()->Pen()->Visible());

  const struct {
    const TClassInfo* Class;
    const char* Name;
  } Published[] = {
      {ClassInfoFor<TMarksTipTool>(), "Font"},    {ClassInfoFor<TSubChart>(), "Chart"},
      {ClassInfoFor<TTableLegend>(), "Gradient"}, {ClassInfoFor<TTableLegend>(), "Brush"},
      {ClassInfoFor<TTableLegend>(), "Pen"},      {ClassInfoFor<TTableLegend>(), "Transparency"},
      {ClassInfoFor<TMagnifyTool>(), "Pen"},
  };
  for (const auto& P : Published)
    EXPECT_NE(GetPropInfo(P.Class, QString::fromLatin1(P.Name)), nullptr)
        << P.Class->ClassName().toStdString() << "." << P.Name;
}

// A tool's box set back to what a plain box has comes back that way, not
// as the tool starts it: a repaint monitor with black text and a shadow, a
// link in plain black that is not transparent and has a shadow, a solid
// loupe.
TEST(ToolStream, BoxesSetBackToPlainValuesComeBackPlain)
{
  const auto Plain = [](TAnnotationTool* T) {
    TTextShape* S = T->Shape();
    S->Font()->SetColor(clBlack);
    S->Font()->SetStyle(0);
    S->SetTransparent(false);
    S->Shadow()->SetVisible(true);
    S->Brush()->SetStyle(bsSolid);
  };
  TImageTChart C;
  Plain(AddNewTool<TRectangleTool>(C));
  Plain(AddNewTool<TRepaintMonitor>(C));
  Plain(AddNewTool<TLinkTool>(C));
  Plain(AddNewTool<TMagnifyTool>(C));

  TImageTChart Back;
  NewToolsRoundTrip(C, Back);
  int Seen = 0;
  for (TZuzCustomTool* Tool : Back.Tools().Items()) {
    auto* T = dynamic_cast<TAnnotationTool*>(Tool);
    ASSERT_NE(T, nullptr);
    ++Seen;
    SCOPED_TRACE(T->ClassName().toStdString());
    TTextShape* S = T->Shape();
    EXPECT_EQ(S->Font()->Color(), clBlack);
    EXPECT_EQ(S->Font()->Style(), 0);
    EXPECT_FALSE(S->Transparent());
    EXPECT_TRUE(S->Shadow()->Visible());
    EXPECT_EQ(S->Brush()->Style(), bsSolid);
  }
  EXPECT_EQ(Seen, 4);

  // Fresh tools keep their own looks.
  TImageTChart Fresh;
  AddNewTool<TRectangleTool>(Fresh);
  AddNewTool<TRepaintMonitor>(Fresh);
  AddNewTool<TLinkTool>(Fresh);
  AddNewTool<TMagnifyTool>(Fresh);
  TImageTChart FreshBack;
  NewToolsRoundTrip(Fresh, FreshBack);
  ASSERT_NE(ToolsFirstOf<TRectangleTool>(FreshBack), nullptr);
  EXPECT_EQ(ToolsFirstOf<TRectangleTool>(FreshBack)->Shape()->Transparency(), 75);
  EXPECT_EQ(ToolsFirstOf<TRectangleTool>(FreshBack)->Shape()->Brush()->Style(), bsSolid);
  TTextShape* M = ToolsFirstOf<TRepaintMonitor>(FreshBack)->Shape();
  EXPECT_EQ(M->Transparency(), 20);
  EXPECT_EQ(M->Color(), TColor(0x808080));
  EXPECT_EQ(M->Font()->Color(), clWhite);
  EXPECT_FALSE(M->Shadow()->Visible());
  TTextShape* L = ToolsFirstOf<TLinkTool>(FreshBack)->Shape();
  EXPECT_TRUE(L->Transparent());
  EXPECT_EQ(L->Font()->Color(), clNavy);
  EXPECT_EQ(L->Font()->Style(), FontStyleBit(fsUnderline));
  EXPECT_FALSE(L->Shadow()->Visible());
  EXPECT_EQ(ToolsFirstOf<TMagnifyTool>(FreshBack)->Shape()->Brush()->Style(), bsClear);
  EXPECT_EQ(ToolsFirstOf<TMagnifyTool>(FreshBack)->Shape()->Transparency(), 0);
}

// A box set to a value that a plain annotation starts with, but that the
// rectangle tool or the repaint monitor starts from another value, comes
// back as set through a component stream and through a chart file (binary
// and text): a rectangle that is not transparent, a monitor box in white
// or not transparent.
TEST(ToolStream, BoxesSetToAnAncestorsStartComeBackFromAChartFile)
{
  struct Case {
    const char* Name;
    bool Monitor;
    int Transparency;
    TColor Color;
  };
  // The rectangle starts at 75 %, the monitor at 20 % in $808080; a plain
  // box at 0 % in white.
  const Case Cases[] = {
      {"rectangle not transparent", false, 0, clYellow},
      {"monitor not transparent", true, 0, TColor(0x808080)},
      {"monitor in white", true, 20, clWhite},
      {"monitor in white, not transparent", true, 0, clWhite},
  };
  for (const Case& K : Cases) {
    for (int Way = 0; Way < 3; ++Way) {
      SCOPED_TRACE(std::string(K.Name) + ReadBackWays[Way]);
      TImageTChart C;
      TAnnotationTool* T = K.Monitor ? static_cast<TAnnotationTool*>(AddNewTool<TRepaintMonitor>(C))
                                     : static_cast<TAnnotationTool*>(AddNewTool<TRectangleTool>(C));
      T->Shape()->SetTransparency(K.Transparency);
      T->Shape()->SetColor(K.Color);
      const String Class = T->ClassName();
      TImageTChart Back;
      ToolsReadBackBy(Way, C, Back);
      ASSERT_EQ(Back.Tools().Items().size(), 1u);
      auto* B = dynamic_cast<TAnnotationTool*>(Back.Tools().Items()[0]);
      ASSERT_NE(B, nullptr);
      EXPECT_EQ(B->ClassName(), Class);
      EXPECT_EQ(B->Shape()->Transparency(), K.Transparency);
      EXPECT_EQ(B->Shape()->Color(), K.Color);
    }
  }
}

// The rectangle's box starts without shadow and emboss, where a plain box
// has both 3 pixels wide: sizes the user gives it, the plain box's
// included, come back from a stream and from a chart file.
TEST(ToolStream, RectangleShadowAndEmbossSizesComeBackAsSet)
{
  struct Case {
    const char* Name;
    bool Emboss;
    int32_t Horiz, Vert;
  };
  const Case Cases[] = {
      {"shadow of a plain box", false, 3, 3},
      {"emboss of a plain box", true, 3, 3},
      {"shadow wider than high", false, 5, 3},
      {"emboss only downward", true, 0, 3},
  };
  for (const Case& K : Cases) {
    for (int Way = 0; Way < 3; ++Way) {
      SCOPED_TRACE(std::string(K.Name) + ReadBackWays[Way]);
      TImageTChart C;
      auto* T = AddNewTool<TRectangleTool>(C);
      TZuzShadow* S = K.Emboss ? T->Shape()->Emboss() : T->Shape()->Shadow();
      ASSERT_EQ(S->HorizSize(), 0);
      S->SetHorizSize(K.Horiz);
      S->SetVertSize(K.Vert);
      TImageTChart Back;
      ToolsReadBackBy(Way, C, Back);
      auto* B = ToolsFirstOf<TRectangleTool>(Back);
      ASSERT_NE(B, nullptr);
      TZuzShadow* BS = K.Emboss ? B->Shape()->Emboss() : B->Shape()->Shadow();
      EXPECT_EQ(BS->HorizSize(), K.Horiz);
      EXPECT_EQ(BS->VertSize(), K.Vert);
    }
  }
}

// A drawn tip's own delays come back as set, with the application the
// program has in place: they are not handed to the application's hint
// pauses while the tool read back still uses system hints, which stay as
// they were.
TEST(ToolStream, AnOwnShapeTipKeepsItsDelays)
{
  TApplication App;
  Application->SetHintHidePause(1234);
  Application->SetHintPause(321);
  struct Case {
    int32_t Hide, Mouse;
  };
  for (const Case& K : {Case{1000, 300}, Case{2500, 500}, Case{0, 0}}) {
    SCOPED_TRACE(K.Hide);
    TImageTChart C;
    auto* Tip = AddNewTool<TMarksTipTool>(C);
    Tip->SetSystemHints(false);
    Tip->SetHideDelay(K.Hide);
    Tip->SetMouseDelay(K.Mouse);
    TImageTChart Back;
    NewToolsRoundTrip(C, Back);
    auto* T2 = ToolsFirstOf<TMarksTipTool>(Back);
    ASSERT_NE(T2, nullptr);
    EXPECT_FALSE(T2->SystemHints());
    EXPECT_EQ(T2->HideDelay(), K.Hide);
    EXPECT_EQ(T2->MouseDelay(), K.Mouse);
    EXPECT_EQ(Application->HintHidePause(), 1234);
    EXPECT_EQ(Application->HintPause(), 321);
  }
}

// Values a constructor gives differently from the class' default come back
// as the user left them: the image tool's frame, the second band's colour
// (white when new) and the tip shape's settings.
TEST(ToolStream, ConstructorValuesTheUserChangedComeBack)
{
  TImageTChart C;
  auto* Image = AddNewTool<TChartImageTool>(C);
  Image->Pen()->SetVisible(true);
  auto* Grid = new TGridBandTool(&C);
  Grid->SetAxis(C.LeftAxis());
  Grid->Band2()->SetColor(clDefault);
  Grid->Band1()->SetBackColor(clRed);
  auto* Tip = AddNewTool<TMarksTipTool>(C);
  Tip->Format()->SetTextAlignment(taLeftJustify);
  Tip->Font()->SetColor(clRed);

  TImageTChart Back;
  NewToolsRoundTrip(C, Back);
  auto* I2 = ToolsFirstOf<TChartImageTool>(Back);
  ASSERT_NE(I2, nullptr);
  EXPECT_TRUE(I2->Pen()->Visible());
  auto* G2 = ToolsFirstOf<TGridBandTool>(Back);
  ASSERT_NE(G2, nullptr);
  EXPECT_EQ(G2->Band2()->Color(), clDefault);
  EXPECT_EQ(G2->Band1()->BackColor(), clRed);
  EXPECT_EQ(G2->Band2()->BackColor(), clNone);
  auto* T2 = ToolsFirstOf<TMarksTipTool>(Back);
  ASSERT_NE(T2, nullptr);
  EXPECT_EQ(T2->Format()->TextAlignment(), taLeftJustify);
  EXPECT_EQ(T2->Font()->Color(), clRed);
  EXPECT_FALSE(T2->Format()->Visible());
}

// Every setting of the rotate tool set away from what a new tool has comes
// back as set, also where it equals a class-wide default of its kind: an
// untouched cursor (crDefault), speed 0 and a cube pen drawing over the
// chart (pmCopy) instead of the tool's own XOR pen.
TEST(ToolStream, TheRotateToolsSettingsComeBackAsSet)
{
  TImageTChart C;
  auto* Rotate = AddNewTool<TRotateTool>(C);
  Rotate->SetCursor(crDefault);
  Rotate->SetInverted(true);
  Rotate->SetSpeed(0);
  Rotate->SetStyle(rsRotation);
  Rotate->SetButton(mbMiddle);
  Rotate->Pen()->SetMode(pmCopy);
  Rotate->SetActive(false);
  auto* Fresh = AddNewTool<TRotateTool>(C);

  TImageTChart Back;
  NewToolsRoundTrip(C, Back);
  ASSERT_EQ(Back.Tools().Count(), 2);
  auto* R2 = dynamic_cast<TRotateTool*>(Back.Tools().Items(0));
  auto* F2 = dynamic_cast<TRotateTool*>(Back.Tools().Items(1));
  ASSERT_NE(R2, nullptr);
  ASSERT_NE(F2, nullptr);
  EXPECT_EQ(R2->Cursor(), crDefault);
  EXPECT_TRUE(R2->Inverted());
  EXPECT_EQ(R2->Speed(), 0);
  EXPECT_EQ(R2->Style(), rsRotation);
  EXPECT_EQ(R2->Button(), mbMiddle);
  EXPECT_EQ(R2->Pen()->Mode(), pmCopy);
  EXPECT_FALSE(R2->Active());
  // A new tool's own values stay its own.
  EXPECT_EQ(F2->Cursor(), Fresh->Cursor());
  EXPECT_EQ(F2->Speed(), 50);
  EXPECT_EQ(F2->Pen()->Mode(), pmXor);
  EXPECT_EQ(F2->Style(), rsAll);
  EXPECT_TRUE(F2->Active());
}

// Through a chart file (binary and text): a monitor without its history
// (auto-sized) and one whose box the user resized, and a drawn tip's box,
// colour, font and delays; the tip shape stays hidden until a point is
// under the mouse.
TEST(ToolStream, TheMonitorsSizeAndTheTipsLookComeBackFromAChartFile)
{
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text file" : "binary file");
    TImageTChart C;
    AddNewTool<TRepaintMonitor>(C)->SetShowChart(false);
    auto* Resized = AddNewTool<TRepaintMonitor>(C);
    Resized->SetWidth(120);
    Resized->SetHeight(80);
    auto* Tip = AddNewTool<TMarksTipTool>(C);
    Tip->SetSystemHints(false);
    Tip->SetHideDelay(0);
    Tip->SetMouseDelay(500);
    Tip->Brush()->SetColor(clYellow);
    Tip->Font()->SetColor(clRed);
    Tip->Format()->Pen()->SetColor(clBlue);
    Tip->Format()->SetTransparency(30);

    TMemoryStream S;
    SaveChartToStream(&C, S, false, Text);
    S.SetPosition(0);
    TImageTChart Back;
    LoadChartFromStream(&Back, S);

    std::vector<TRepaintMonitor*> Monitors;
    for (TZuzCustomTool* T : Back.Tools().Items())
      if (auto* M = dynamic_cast<TRepaintMonitor*>(T))
        Monitors.push_back(M);
    ASSERT_EQ(Monitors.size(), 2u);
    EXPECT_FALSE(Monitors[0]->ShowChart());
    EXPECT_TRUE(Monitors[0]->AutoSize());
    EXPECT_TRUE(Monitors[1]->ShowChart());
    EXPECT_FALSE(Monitors[1]->AutoSize());
    EXPECT_EQ(Monitors[1]->Width(), 120);
    EXPECT_EQ(Monitors[1]->Height(), 80);
    auto* T2 = ToolsFirstOf<TMarksTipTool>(Back);
    ASSERT_NE(T2, nullptr);
    EXPECT_FALSE(T2->SystemHints());
    EXPECT_EQ(T2->HideDelay(), 0);
    EXPECT_EQ(T2->MouseDelay(), 500);
    EXPECT_EQ(T2->Brush()->Color(), clYellow);
    EXPECT_EQ(T2->Font()->Color(), clRed);
    EXPECT_EQ(T2->Format()->Pen()->Color(), clBlue);
    EXPECT_EQ(T2->Format()->Transparency(), 30);
    EXPECT_FALSE(T2->Format()->Visible());
  }
}

// Every setting of the combo, page number, banner, loupe and link tools set
// away from what a new tool has comes back from a chart file (binary and
// text) as the user set it, also where it equals a value the base class or
// the owned pen, gradient or box starts with: a link or combo without the
// hand cursor, a page number aligned left with a white-to-silver usable
// button and a black-to-yellow unusable one, a loupe at the rectangle's
// 75 % and with the wheel switched off.
TEST(ToolStream, TheComboPageBannerLoupeAndLinkSettingsComeBackFromAChartFile)
{
  for (int Way = 0; Way < 3; ++Way) {
    SCOPED_TRACE(Way == 0 ? "stream" : Way == 1 ? "binary file" : "text file");
    TImageTChart C;
    auto* Combo = AddNewTool<TZuzCombo>(C);
    for (const char* Item : {"North", "South", "East"})
      Combo->Items()->Add(QString::fromLatin1(Item));
    Combo->SetItemIndex(2);
    Combo->SetAutoHide(true);
    Combo->SetCursor(crDefault);
    auto* Page = AddNewTool<TPageNumTool>(C);
    Page->SetFormat(QStringLiteral("%d/%d"));
    Page->SetShowButtons(false);
    Page->SetButtonWidth(20);
    Page->ButtonPen()->SetColor(clRed);
    Page->ButtonPen()->SetWidth(2);
    Page->EnabledButton()->SetStartColor(clWhite);
    Page->DisabledButton()->SetStartColor(clBlack);
    Page->DisabledButton()->SetEndColor(clYellow);
    Page->DisabledButton()->SetVisible(false);
    Page->SetTextAlign(taLeftJustify);
    auto* Banner = AddNewTool<TBannerTool>(C);
    Banner->SetScroll(false);
    Banner->SetScrollDelay(80);
    Banner->SetScrollDirection(sdLeftRight);
    Banner->SetScrollStep(7);
    Banner->SetBlink(true);
    Banner->SetBlinkDelayOn(300);
    Banner->SetBlinkDelayOff(700);
    auto* Loupe = AddNewTool<TMagnifyTool>(C);
    Loupe->SetPercent(75);
    Loupe->SetFollowMouse(true);
    Loupe->SetSmooth(true);
    Loupe->SetWheelZoom(0);
    Loupe->Shape()->SetTransparency(75);
    auto* Link = AddNewTool<TLinkTool>(C);
    Link->SetText(QStringLiteral("Manual"));
    Link->SetURL(QStringLiteral("https://fathomix.example/manual"));
    Link->SetHint(QStringLiteral("Opens the manual"));
    Link->SetCursor(crDefault);

    TImageTChart Back;
    if (Way == 0) {
      ToolsReadBack(C, Back);
    } else {
      TMemoryStream S;
      SaveChartToStream(&C, S, false, Way == 2);
      S.SetPosition(0);
      LoadChartFromStream(&Back, S);
    }

    auto* C2 = ToolsFirstOf<TZuzCombo>(Back);
    ASSERT_NE(C2, nullptr);
    ASSERT_EQ(C2->Count(), 3);
    EXPECT_EQ((*C2->Items())[2], QStringLiteral("East"));
    EXPECT_EQ(C2->ItemIndex(), 2);
    EXPECT_TRUE(C2->AutoHide());
    EXPECT_EQ(C2->Cursor(), crDefault);

    auto* P2 = ToolsFirstOf<TPageNumTool>(Back);
    ASSERT_NE(P2, nullptr);
    EXPECT_EQ(P2->Format(), QStringLiteral("%d/%d"));
    EXPECT_FALSE(P2->ShowButtons());
    EXPECT_EQ(P2->ButtonWidth(), 20);
    EXPECT_EQ(P2->ButtonPen()->Color(), clRed);
    EXPECT_EQ(P2->ButtonPen()->Width(), 2);
    EXPECT_TRUE(P2->EnabledButton()->Visible());
    EXPECT_EQ(P2->EnabledButton()->StartColor(), clWhite);
    EXPECT_EQ(P2->EnabledButton()->EndColor(), TColor(0xC0C0C0));
    EXPECT_FALSE(P2->DisabledButton()->Visible());
    EXPECT_EQ(P2->DisabledButton()->StartColor(), clBlack);
    EXPECT_EQ(P2->DisabledButton()->EndColor(), clYellow);
    EXPECT_EQ(P2->TextAlignment(), taLeftJustify);

    auto* B2 = ToolsFirstOf<TBannerTool>(Back);
    ASSERT_NE(B2, nullptr);
    EXPECT_FALSE(B2->Scroll());
    EXPECT_EQ(B2->ScrollDelay(), 80);
    EXPECT_EQ(B2->ScrollDirection(), sdLeftRight);
    EXPECT_EQ(B2->ScrollStep(), 7);
    EXPECT_TRUE(B2->Blink());
    EXPECT_EQ(B2->BlinkDelayOn(), 300);
    EXPECT_EQ(B2->BlinkDelayOff(), 700);

    auto* L2 = ToolsFirstOf<TMagnifyTool>(Back);
    ASSERT_NE(L2, nullptr);
    EXPECT_DOUBLE_EQ(L2->Percent(), 75);
    EXPECT_TRUE(L2->FollowMouse());
    EXPECT_TRUE(L2->Smooth());
    EXPECT_EQ(L2->WheelZoom(), 0);
    EXPECT_EQ(L2->Shape()->Transparency(), 75);

    auto* K2 = ToolsFirstOf<TLinkTool>(Back);
    ASSERT_NE(K2, nullptr);
    EXPECT_EQ(K2->Text(), QStringLiteral("Manual"));
    EXPECT_EQ(K2->URL(), QStringLiteral("https://fathomix.example/manual"));
    EXPECT_EQ(K2->Hint(), QStringLiteral("Opens the manual"));
    EXPECT_EQ(K2->Cursor(), crDefault);
  }
}

// The lighting, smoothing and video tools set away from every start value
// (a light point at 0, no strength, a frame of 1 ms, no delay) come back
// from a stream and from both kinds of chart file; the smoothing tool's
// filters travel with it, the player's (not stored) stay behind.
TEST(ToolStream, TheLightSmoothingAndVideoToolsComeBackFromAChartFile)
{
  for (int Way = 0; Way < 3; ++Way) {
    SCOPED_TRACE(ReadBackWays[Way]);
    TImageTChart C;
    auto* Light = AddNewTool<TLightTool>(C);
    Light->SetDrawStyle(ldsBeforeAxes);
    Light->SetFactor(0);
    Light->SetFollowMouse(true);
    Light->SetLeft(0);
    Light->SetTop(0);
    Light->SetStyle(lsSpotLight);
    Light->SetActive(false);
    auto* Smooth = AddNewTool<TAntiAliasTool>(C);
    Smooth->SetAntiAlias(false);
    auto* Inverted = Smooth->Filters()->Add(ClassInfoFor<TInvertFilter>());
    Inverted->SetEnabled(false);
    auto* Video = AddNewTool<TVideoTool>(C);
    Video->SetCompression(QStringLiteral("MJPG"));
    Video->SetCompressionQuality(0);
    Video->SetFileName(QStringLiteral("cast.avi"));
    Video->SetFrameDuration(1);
    auto* Player = AddNewTool<TVideoPlayerTool>(C);
    Player->SetDelay(0);
    Player->SetFileName(QStringLiteral("clip.avi"));
    Player->SetLoop(true);
    Player->Filters()->Add(ClassInfoFor<TInvertFilter>());

    TImageTChart Back;
    ToolsReadBackBy(Way, C, Back);
    auto* L2 = ToolsFirstOf<TLightTool>(Back);
    ASSERT_NE(L2, nullptr);
    EXPECT_EQ(L2->DrawStyle(), ldsBeforeAxes);
    EXPECT_EQ(L2->Factor(), 0);
    EXPECT_TRUE(L2->FollowMouse());
    EXPECT_EQ(L2->Left(), 0);
    EXPECT_EQ(L2->Top(), 0);
    EXPECT_EQ(L2->Style(), lsSpotLight);
    EXPECT_FALSE(L2->Active());
    auto* S2 = ToolsFirstOf<TAntiAliasTool>(Back);
    ASSERT_NE(S2, nullptr);
    EXPECT_FALSE(S2->AntiAlias());
    EXPECT_EQ(Back.InternalCanvas(), S2->Canvas());
    ASSERT_EQ(S2->Filters()->Count(), 1);
    EXPECT_NE(dynamic_cast<TInvertFilter*>(S2->Filters()->Get(0)), nullptr);
    EXPECT_FALSE(S2->Filters()->Get(0)->Enabled());
    auto* V2 = ToolsFirstOf<TVideoTool>(Back);
    ASSERT_NE(V2, nullptr);
    EXPECT_EQ(V2->Compression(), QStringLiteral("MJPG"));
    EXPECT_EQ(V2->CompressionQuality(), 0);
    EXPECT_EQ(V2->FileName(), QStringLiteral("cast.avi"));
    EXPECT_EQ(V2->FrameDuration(), 1);
    auto* P2 = ToolsFirstOf<TVideoPlayerTool>(Back);
    ASSERT_NE(P2, nullptr);
    EXPECT_EQ(P2->Delay(), 0);
    EXPECT_EQ(P2->FileName(), QStringLiteral("clip.avi"));
    EXPECT_TRUE(P2->Loop());
    EXPECT_EQ(P2->Filters()->Count(), 0);
  }
}
