// The general page on a real chart: mouse buttons and their pairing, the
// wheel, zoom and scroll settings, fonts edited for many objects at once,
// the palette (named, custom, saved and loaded as text, a bad file
// refused, a failed save reported), and the page navigator of a paged
// chart.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/ZuzPanning.h"
#include "chart/core/ZuzSelected.h"
#include "chart/editor/ChartPageNavigator.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GeneralEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/CursorTool.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Printer.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/tests/FileFixture.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The middle of a list's row, on the screen.
QPoint RowCentreOnScreen(TListBox* L, int32_t Row)
{
  const TRect R = L->ItemRect(Row);
  return ToQPoint(L->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
}

class GeneralEditor : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(480, 360);
    Open();
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  void Open()
  {
    TPanel* Parent = Host->AddClientPage();
    Page = new TFormZuzGeneral(Parent, Chart.get());
    AddFormTo(Page, Parent);
  }
  void Reshow()
  {
    Page->Hide();
    Page->Show();
  }
  void ShowTab(TTabSheet* Tab) { Tab->PageControl()->ClickTab(Tab->TabIndex()); }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzGeneral* Page = nullptr;
  QTemporaryDir Dir;
};

TEST_F(GeneralEditor, MouseButtonPairing)
{
  struct Case {
    const char* Name;
    bool ZoomAllowed;
    TMouseButton ZoomButton;
    TPanningMode Panning;
    TMouseButton ScrollButton;
    TComboBox* TFormZuzGeneral::*Combo;
    int32_t Choice; // 0 Zoom, 1 Scroll Axes, 2 Nothing
    bool ZoomAfter;
    TMouseButton ZoomButtonAfter;
    TPanningMode PanningAfter;
    TMouseButton ScrollButtonAfter;
  };
  const Case Cases[] = {
      {"left zooms while it scrolls: scrolling moves right", false, mbLeft, pmBoth, mbLeft,
       &TFormZuzGeneral::CBLeftButton, 0, true, mbLeft, pmBoth, mbRight},
      {"right scrolls while panning is off: panning both", true, mbLeft, pmNone, mbLeft,
       &TFormZuzGeneral::CBRightButton, 1, true, mbLeft, pmBoth, mbRight},
      {"left scrolls while it zooms: zoom moves right", true, mbLeft, pmNone, mbRight, &TFormZuzGeneral::CBLeftButton,
       1, true, mbRight, pmBoth, mbLeft},
      {"middle scrolls while it zooms: zoom moves right", true, mbMiddle, pmHorizontal, mbRight,
       &TFormZuzGeneral::CBMidButton, 1, true, mbRight, pmHorizontal, mbMiddle},
      {"zoom button to nothing: zoom off", true, mbLeft, pmBoth, mbRight, &TFormZuzGeneral::CBLeftButton, 2, false,
       mbLeft, pmBoth, mbRight},
      {"scroll button to nothing: panning off", true, mbLeft, pmBoth, mbRight, &TFormZuzGeneral::CBRightButton, 2, true,
       mbLeft, pmNone, mbRight},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart->Zoom()->SetAllow(C.ZoomAllowed);
    Chart->Zoom()->SetMouseButton(C.ZoomButton);
    Chart->SetAllowPanning(C.Panning);
    Chart->SetScrollMouseButton(C.ScrollButton);
    Reshow();
    ChooseItem(Page->*C.Combo, C.Choice);
    EXPECT_EQ(Chart->Zoom()->Allow(), C.ZoomAfter);
    EXPECT_EQ(Chart->Zoom()->MouseButton(), C.ZoomButtonAfter);
    EXPECT_EQ(Chart->AllowPanning(), C.PanningAfter);
    EXPECT_EQ(Chart->ScrollMouseButton(), C.ScrollButtonAfter);
  }
  // Zoom switched off shows "Allow" unchecked the next time.
  Chart->Zoom()->SetAllow(true);
  Chart->Zoom()->SetMouseButton(mbLeft);
  Reshow();
  ChooseItem(Page->CBLeftButton, 2);
  Reshow();
  EXPECT_FALSE(Page->CBAllowZoom->Checked());
  EXPECT_FALSE(Page->CBDir->Enabled());
}

TEST_F(GeneralEditor, ShownButtonsFollowTheChart)
{
  Chart->Zoom()->SetAllow(true);
  Chart->Zoom()->SetMouseButton(mbLeft);
  Chart->SetAllowPanning(pmBoth);
  Chart->SetScrollMouseButton(mbRight);
  Reshow();
  EXPECT_EQ(Page->CBLeftButton->ItemIndex(), 0);
  EXPECT_EQ(Page->CBRightButton->ItemIndex(), 1);
  EXPECT_EQ(Page->CBMidButton->ItemIndex(), 2);
  // Choosing "Zoom" for the left button when it scrolls shows "Scroll Axes"
  // on the right one.
  Chart->SetScrollMouseButton(mbLeft);
  Chart->Zoom()->SetAllow(false);
  Reshow();
  ChooseItem(Page->CBLeftButton, 0);
  EXPECT_EQ(Page->CBRightButton->ItemIndex(), 1);
}

// What one tab changes of the buttons, the zoom or the scrolling shows at
// once on the other tabs of the same showing: the mouse buttons as the page
// shows them when it opens, "Allow" and the zoom's button, the scroll mode
// and the scroll button with its enabling.
TEST_F(GeneralEditor, ASettingChangedOnOneTabShowsOnTheOthersAtOnce)
{
  struct Case {
    const char* Name;
    TPanningMode Panning;
    TMouseButton ScrollButton;
    std::function<void(TFormZuzGeneral&)> Act;
    bool Allow;
    int32_t ZoomButton; // the zoom tab's "Mouse Button:" row
    int32_t PanningRow;
    int32_t ScrollButtonRow;
    // The rows of the left, middle and right combos: 0 Zoom, 1 Scroll Axes, 2 Nothing.
    int32_t Left, Middle, Right;
  };
  // Each case starts with zoom allowed on the left button.
  const Case Cases[] = {
      {"left button to Nothing: zoom off", pmNone, mbRight, [](TFormZuzGeneral& P) { ChooseItem(P.CBLeftButton, 2); },
       false, mbLeft, pmNone, mbRight, 2, 2, 2},
      {"right button to Scroll Axes while panning is off: both ways", pmNone, mbMiddle,
       [](TFormZuzGeneral& P) { ChooseItem(P.CBRightButton, 1); }, true, mbLeft, pmBoth, mbRight, 0, 2, 1},
      {"left button to Scroll Axes while it zooms: zoom moves right", pmHorizontal, mbMiddle,
       [](TFormZuzGeneral& P) { ChooseItem(P.CBLeftButton, 1); }, true, mbRight, pmHorizontal, mbLeft, 1, 2, 0},
      {"middle button to Zoom: the left one is free", pmNone, mbRight,
       [](TFormZuzGeneral& P) { ChooseItem(P.CBMidButton, 0); }, true, mbMiddle, pmNone, mbRight, 2, 0, 2},
      {"Allow unchecked", pmBoth, mbRight, [](TFormZuzGeneral& P) { ToggleCheck(P.CBAllowZoom); }, false, mbLeft,
       pmBoth, mbRight, 2, 2, 1},
      {"zoom on the middle button", pmBoth, mbRight, [](TFormZuzGeneral& P) { ChooseItem(P.CBZoomMouse, mbMiddle); },
       true, mbMiddle, pmBoth, mbRight, 2, 0, 1},
      {"scrolling off", pmBoth, mbRight,
       [](TFormZuzGeneral& P) {
         P.RGPanning->SetItemIndex(pmNone);
         P.RGPanning->OnClick(P.RGPanning);
       },
       true, mbLeft, pmNone, mbRight, 0, 2, 2},
      {"scrolling vertical while it was off", pmNone, mbRight,
       [](TFormZuzGeneral& P) {
         P.RGPanning->SetItemIndex(pmVertical);
         P.RGPanning->OnClick(P.RGPanning);
       },
       true, mbLeft, pmVertical, mbRight, 0, 2, 1},
      {"scroll on the middle button", pmBoth, mbRight,
       [](TFormZuzGeneral& P) { ChooseItem(P.CBScrollMouse, mbMiddle); }, true, mbLeft, pmBoth, mbMiddle, 0, 1, 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart->Zoom()->SetAllow(true);
    Chart->Zoom()->SetMouseButton(mbLeft);
    Chart->SetAllowPanning(C.Panning);
    Chart->SetScrollMouseButton(C.ScrollButton);
    Reshow();
    C.Act(*Page);
    EXPECT_EQ(Page->CBAllowZoom->Checked(), C.Allow);
    EXPECT_EQ(Page->CBDir->Enabled(), C.Allow);
    EXPECT_EQ(Page->CBZoomMouse->ItemIndex(), C.ZoomButton);
    EXPECT_EQ(Page->RGPanning->ItemIndex(), C.PanningRow);
    EXPECT_EQ(Page->CBScrollMouse->ItemIndex(), C.ScrollButtonRow);
    EXPECT_EQ(Page->CBScrollMouse->Enabled(), C.PanningRow != pmNone);
    EXPECT_EQ(Page->CBLeftButton->ItemIndex(), C.Left);
    EXPECT_EQ(Page->CBMidButton->ItemIndex(), C.Middle);
    EXPECT_EQ(Page->CBRightButton->ItemIndex(), C.Right);
  }
}

TEST_F(GeneralEditor, Wheel)
{
  ToggleCheck(Page->CBInvWheel);
  Page->RGWheelData->OnClick(Page->RGWheelData);
  EXPECT_EQ(Chart->Zoom()->MouseWheel(), Page->CBInvWheel->Checked() ? pmwInverted : pmwNormal);
  EXPECT_EQ(Chart->Panning()->MouseWheel(), pmwNone);
  EXPECT_EQ(Chart->ZoomWheel(), pmwNone);
  EXPECT_TRUE(Page->RGWheelData->Checked());
  EXPECT_FALSE(Page->RBWheelNone->Checked());
  Page->RGWheelScroll->OnClick(Page->RGWheelScroll);
  EXPECT_EQ(Chart->Zoom()->MouseWheel(), pmwNone);
  EXPECT_NE(Chart->Panning()->MouseWheel(), pmwNone);
  Page->RBWheelNone->OnClick(Page->RBWheelNone);
  EXPECT_EQ(Chart->Panning()->MouseWheel(), pmwNone);
  EXPECT_FALSE(Page->CBInvWheel->Enabled());
  Page->RGWheelChart->OnClick(Page->RGWheelChart);
  Page->CBInvWheel->SetChecked(true);
  EXPECT_EQ(Chart->ZoomWheel(), pmwInverted);
  Reshow();
  EXPECT_TRUE(Page->RGWheelChart->Checked());
  EXPECT_TRUE(Page->CBInvWheel->Checked());
}

// The wheel's choices as the user clicks them: the style chosen becomes
// normal, or inverted while "Inverted" is checked, the other two none;
// "Nothing" leaves all three none and "Inverted" disabled.
TEST_F(GeneralEditor, WheelChoicesClickedUnderX)
{
  FATHOMIX_UNDER_X();
  Host->Form()->SetBounds(60, 60, 480, 360);
  Chart->Panning()->SetMouseWheel(pmwNone);
  Chart->Zoom()->SetMouseWheel(pmwNone);
  Chart->SetZoomWheel(pmwNone);
  Reshow();
  struct TStyles {
    TMouseWheelStyle Panning, Zoom, Chart;
  };
  struct Case {
    const char* Name;
    std::function<TControl*()> Clicked;
    TStyles Want;
    bool InvertedEnabled;
  };
  const Case Cases[] = {
      {"zoom data", [this] { return Page->RGWheelData; }, {pmwNone, pmwNormal, pmwNone}, true},
      {"inverted checked", [this] { return Page->CBInvWheel; }, {pmwNone, pmwInverted, pmwNone}, true},
      {"scroll axes, still inverted", [this] { return Page->RGWheelScroll; }, {pmwInverted, pmwNone, pmwNone}, true},
      {"inverted unchecked", [this] { return Page->CBInvWheel; }, {pmwNormal, pmwNone, pmwNone}, true},
      {"zoom chart", [this] { return Page->RGWheelChart; }, {pmwNone, pmwNone, pmwNormal}, true},
      {"nothing", [this] { return Page->RBWheelNone; }, {pmwNone, pmwNone, pmwNone}, false},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    for (const Case& C : Cases) {
      SCOPED_TRACE(C.Name);
      const QPoint At = User.OnMain([&] {
        TControl* B = C.Clicked();
        return ToQPoint(B->ClientToScreen(TPoint{8, B->Height() / 2}));
      });
      User.Click(At);
      const auto Holds = [&] {
        return Chart->Panning()->MouseWheel() == C.Want.Panning && Chart->Zoom()->MouseWheel() == C.Want.Zoom &&
               Chart->ZoomWheel() == C.Want.Chart && Page->CBInvWheel->Enabled() == C.InvertedEnabled;
      };
      if (!User.WaitFor(Holds, "the wheel styles of the choice"))
        return;
    }
  });
}

TEST_F(GeneralEditor, ZoomAndScrollOptions)
{
  ShowTab(Page->TabZoom);
  ChooseItem(Page->CBDir, 0);
  EXPECT_EQ(Chart->Zoom()->Direction(), tzdHorizontal);
  ChooseItem(Page->CBZoomMouse, 2);
  EXPECT_EQ(Chart->Zoom()->MouseButton(), mbMiddle);
  Page->EMinPix->SetText(QStringLiteral("30"));
  EXPECT_EQ(Chart->Zoom()->MinimumPixels(), 30);
  // The steps and the minimum pixels are plain whole numbers of the zoom:
  // what is typed is what the zoom gets, and what the zoom holds is shown.
  struct TTyped {
    const char* Name;
    TEdit* TFormZuzGeneral::*Edit;
    std::function<int32_t()> Read;
    std::function<void(int32_t)> Write;
  };
  const TTyped Typed[] = {
      {"steps", &TFormZuzGeneral::SEAniZoomSteps, [&] { return Chart->Zoom()->AnimatedSteps(); },
       [&](int32_t V) { Chart->Zoom()->SetAnimatedSteps(V); }},
      {"minimum pixels", &TFormZuzGeneral::EMinPix, [&] { return Chart->Zoom()->MinimumPixels(); },
       [&](int32_t V) { Chart->Zoom()->SetMinimumPixels(V); }},
  };
  const std::pair<const char*, int32_t> Numbers[] = {
      {"100000", 100000}, {"-3", -3}, {"1,500", 1500}, {"0", 0}, {"2147483647", 2147483647}};
  for (const TTyped& T : Typed) {
    SCOPED_TRACE(T.Name);
    TEdit* Edit = Page->*T.Edit;
    for (const auto& [Text, Want] : Numbers) {
      SCOPED_TRACE(Text);
      Edit->SetText(QString::fromLatin1(Text));
      EXPECT_EQ(T.Read(), Want);
    }
    T.Write(2500);
    Reshow();
    ShowTab(Page->TabZoom);
    EXPECT_EQ(Edit->Text().remove(QLatin1Char(',')).toInt(), 2500);
    EXPECT_EQ(T.Read(), 2500) << "showing the page changes nothing";
  }
  ToggleCheck(Page->CBHistory);
  EXPECT_EQ(Chart->Zoom()->History(), Page->CBHistory->Checked());
  Page->PageControl2->ClickTab(Page->TabZoomBorder->TabIndex());
  EXPECT_NE(Page->IZoomPen, nullptr);

  ShowTab(Page->TabScroll);
  Page->RGPanning->SetItemIndex(0);
  Page->RGPanning->OnClick(Page->RGPanning);
  EXPECT_EQ(Chart->AllowPanning(), pmNone);
  EXPECT_FALSE(Page->CBScrollMouse->Enabled());
  Page->RGPanning->SetItemIndex(2);
  Page->RGPanning->OnClick(Page->RGPanning);
  EXPECT_EQ(Chart->AllowPanning(), pmVertical);
  EXPECT_TRUE(Page->CBScrollMouse->Enabled());
  ToggleCheck(Page->CBInsideBounds);
  EXPECT_EQ(Chart->Panning()->InsideBounds(), Page->CBInsideBounds->Checked());

  ShowTab(Page->TabHover);
  const bool Hover = Chart->Hover()->Visible();
  ToggleCheck(Page->CBHover);
  EXPECT_NE(Chart->Hover()->Visible(), Hover);

  ShowTab(Page->TabCursor);
  ASSERT_NE(Page->ICursorEdit, nullptr);
  Page->ICursorEdit->TheCursor = crCross;
  Page->ICursorEdit->OnChange(Page->ICursorEdit);
  EXPECT_EQ(Chart->Cursor(), crCross);
  EXPECT_EQ(Chart->OriginalCursor(), crCross);
}

TEST_F(GeneralEditor, FontsOfManyObjects)
{
  ShowTab(Page->TabFonts);
  ASSERT_GT(Page->LBFonts->Count(), 10);
  const int32_t Title = Page->LBFonts->Items()->IndexOf(QStringLiteral("Title"));
  ASSERT_GE(Title, 0);
  EXPECT_TRUE(Page->LBFonts->Selected(Title));
  ASSERT_EQ(Page->IFont, Chart->Title()->Font());

  const int32_t Foot = Page->LBFonts->Items()->IndexOf(QStringLiteral("Footer"));
  const int32_t Legend = Page->LBFonts->Items()->IndexOf(QStringLiteral("Legend"));
  ASSERT_GE(Foot, 0);
  ASSERT_GE(Legend, 0);
  Page->LBFonts->SetSelected(Foot, true);
  Page->LBFonts->SetSelected(Legend, true);
  Chart->Foot()->Font()->SetColor(0x00FF00);
  const TColor LegendColor = Chart->Legend()->Font()->Color();

  Chart->Title()->Font()->SetSize(20);
  EXPECT_EQ(Chart->Foot()->Font()->Size(), 20);
  EXPECT_EQ(Chart->Legend()->Font()->Size(), 20);
  // Only what changed is copied.
  EXPECT_EQ(Chart->Foot()->Font()->Color(), 0x00FF00);
  EXPECT_EQ(Chart->Legend()->Font()->Color(), LegendColor);
  Chart->Title()->Font()->SetColor(0x0000FF);
  EXPECT_EQ(Chart->Foot()->Font()->Color(), 0x0000FF);
  EXPECT_EQ(Chart->Foot()->Font()->Size(), 20);

  // All fonts: every row selected; unchecked again, the main title alone.
  ToggleCheck(Page->CBAllFonts);
  EXPECT_EQ(Page->LBFonts->SelCount(), Page->LBFonts->Count());
  ToggleCheck(Page->CBAllFonts);
  EXPECT_EQ(Page->LBFonts->SelCount(), 1);
  EXPECT_TRUE(Page->LBFonts->Selected(Title));
}

// The fonts tab filled for a chart with many series: the main title row,
// sorted far below the rows the list shows at first, is selected and
// scrolled into sight, and its font is the one edited.
TEST_F(GeneralEditor, TheMainTitleRowIsShownOnceTheFontsAreListed)
{
  for (int I = 0; I < 12; ++I)
    Chart->AddSeries(new TLineSeries(Chart.get()));
  Host->Form()->Show();
  ShowTab(Page->TabFonts);
  QTest::qWait(5);
  const int32_t Title = Page->LBFonts->Items()->IndexOf(QStringLiteral("Title"));
  ASSERT_GE(Title, 0);
  ASSERT_GT(Page->LBFonts->ItemRect(Title).Top - Page->LBFonts->ItemRect(0).Top, Page->LBFonts->ClientHeight())
      << "the title row would show without scrolling";
  EXPECT_TRUE(Page->LBFonts->Selected(Title));
  EXPECT_EQ(Page->IFont, Chart->Title()->Font());
  const TRect Row = Page->LBFonts->ItemRect(Title);
  EXPECT_GE(Row.Top, 0);
  EXPECT_LE(Row.Bottom, Page->LBFonts->ClientHeight());
}

// Each of the font's properties that the page copies to the other selected
// rows, changed alone on the edited font: the other selected row takes it,
// an unselected row keeps its own, and the size (not changed) stays as the
// other row had it.
TEST_F(GeneralEditor, EachChangedFontPropertyReachesTheOtherSelectedRows)
{
  using TRead = std::function<QString(TZuzFont*)>;
  struct Case {
    const char* Name;
    std::function<void(TZuzFont*)> Change;
    TRead Read;
  };
  const auto Num = [](auto V) { return QString::number(V); };
  const Case Cases[] = {
      {"name", [](TZuzFont* F) { F->SetName(QStringLiteral("Courier New")); }, [](TZuzFont* F) { return F->Name(); }},
      {"style", [](TZuzFont* F) { F->SetStyle(1 << fsItalic); }, [&](TZuzFont* F) { return Num(F->Style()); }},
      {"colour", [](TZuzFont* F) { F->SetColor(0x123456); }, [&](TZuzFont* F) { return Num(F->Color()); }},
      {"inter-character spacing", [](TZuzFont* F) { F->SetInterCharSize(7); },
       [&](TZuzFont* F) { return Num(F->InterCharSize()); }},
      {"shadow horizontal size", [](TZuzFont* F) { F->Shadow()->SetHorizSize(9); },
       [&](TZuzFont* F) { return Num(F->Shadow()->HorizSize()); }},
      {"shadow vertical size", [](TZuzFont* F) { F->Shadow()->SetVertSize(8); },
       [&](TZuzFont* F) { return Num(F->Shadow()->VertSize()); }},
      {"shadow colour", [](TZuzFont* F) { F->Shadow()->SetColor(0x654321); },
       [&](TZuzFont* F) { return Num(F->Shadow()->Color()); }},
      {"shadow visibility", [](TZuzFont* F) { F->Shadow()->SetVisible(!F->Shadow()->Visible()); },
       [&](TZuzFont* F) { return Num(F->Shadow()->Visible()); }},
      {"shadow transparency", [](TZuzFont* F) { F->Shadow()->SetTransparency(33); },
       [&](TZuzFont* F) { return Num(F->Shadow()->Transparency()); }},
      {"shadow smoothing", [](TZuzFont* F) { F->Shadow()->SetSmooth(!F->Shadow()->Smooth()); },
       [&](TZuzFont* F) { return Num(F->Shadow()->Smooth()); }},
      {"gradient visibility", [](TZuzFont* F) { F->Gradient()->SetVisible(!F->Gradient()->Visible()); },
       [&](TZuzFont* F) { return Num(F->Gradient()->Visible()); }},
  };
  ShowTab(Page->TabFonts);
  TZuzFont* Edited = Chart->Title()->Font();
  TZuzFont* Other = Chart->Foot()->Font();
  TZuzFont* Unselected = Chart->Legend()->Font();
  ASSERT_EQ(Page->IFont, Edited);
  Page->LBFonts->SetSelected(Page->LBFonts->Items()->IndexOf(QStringLiteral("Footer")), true);
  Other->SetSize(Edited->Size() + 5);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QString UnselectedBefore = C.Read(Unselected);
    const int32_t OtherSize = Other->Size();
    C.Change(Edited);
    ASSERT_NE(C.Read(Edited), UnselectedBefore) << "the case changes nothing";
    EXPECT_EQ(C.Read(Other), C.Read(Edited));
    EXPECT_EQ(C.Read(Unselected), UnselectedBefore);
    EXPECT_EQ(Other->Size(), OtherSize);
  }
}

// The page takes the edited font's change event while it edits; parts of
// the font made meanwhile (by the page's font editor or by anyone) tell
// the font's owner once the page has gone, and never the page.
TEST_F(GeneralEditor, FontPartsMadeWhileThePageEditsOutliveThePage)
{
  TZuzFont* F = Chart->Title()->Font();
  int32_t OwnerCalls = 0;
  const TNotifyEvent Title = F->OnChange;
  F->OnChange = [&OwnerCalls, Title](TObject* Sender) {
    ++OwnerCalls;
    if (Title)
      Title(Sender);
  };
  ShowTab(Page->TabFonts);
  ASSERT_EQ(Page->IFont, F);
  const struct {
    const char* Name;
    std::function<void()> Change;
  } Parts[] = {
      {"shadow", [F] { F->Shadow()->SetHorizSize(F->Shadow()->HorizSize() + 1); }},
      {"outline", [F] { F->OutLine()->SetWidth(F->OutLine()->Width() + 1); }},
      {"outline's fill", [F] { F->OutLine()->Fill()->SetColor(clRed); }},
      {"outline's fill's gradient", [F] { F->OutLine()->Fill()->Gradient()->SetAngle(45); }},
      {"gradient", [F] { F->Gradient()->SetAngle(30); }},
      {"gradient's sub-gradient", [F] { F->Gradient()->SubGradient()->SetTransparency(20); }},
      {"picture", [F] { F->Picture()->Repaint(); }},
  };
  // Made while the page holds the font's change event.
  (void)F->Shadow();
  (void)F->OutLine()->Fill()->Gradient();
  (void)F->Gradient()->SubGradient();
  (void)F->Picture();
  delete Page;
  Page = nullptr;
  ASSERT_TRUE(F->OnChange);
  for (const auto& P : Parts) {
    SCOPED_TRACE(P.Name);
    OwnerCalls = 0;
    P.Change();
    EXPECT_EQ(OwnerCalls, 1);
  }
}

// The objects the fonts tab lists may be freed while the page lives: a
// series deleted on the editor's series list, a custom axis on the axis
// page, the chart itself. Their rows go, and the font being edited is let
// go without touching it (a click on such a row, a change reaching the
// still-selected rows, or the page's end would reach freed memory).
TEST_F(GeneralEditor, FontRowsGoWithTheObjectsTheyEdit)
{
  TChartAxis* Custom = TChartAxis::Create(Chart.get());
  ShowTab(Page->TabFonts);
  const auto Row = [this](const char* Text) { return Page->LBFonts->Items()->IndexOf(QString::fromLatin1(Text)); };
  ASSERT_GE(Row("Custom axis 0"), 0);
  const int32_t Marks = Row("Series1 (Marks)");
  ASSERT_GE(Marks, 0);
  // The marks row is edited, with the title row selected beside it.
  Page->LBFonts->SetItemIndex(Marks);
  Page->LBFonts->SetSelected(Marks, true);
  Page->LBFontsClick();
  ASSERT_EQ(Page->IFont, Chart->Line->Marks()->Font());
  ASSERT_TRUE(Page->LBFonts->Selected(Row("Title")));

  delete Chart->Line;
  Chart->Line = nullptr;
  EXPECT_LT(Row("Series1 (Marks)"), 0);
  EXPECT_EQ(Page->IFont, nullptr);
  // The rows left still edit together.
  Page->LBFonts->SetSelected(Row("Footer"), true);
  Page->LBFonts->SetItemIndex(Row("Title"));
  Page->LBFonts->SetSelected(Row("Title"), true);
  Page->LBFontsClick();
  ASSERT_EQ(Page->IFont, Chart->Title()->Font());
  ASSERT_TRUE(Page->LBFonts->Selected(Row("Footer")));
  Chart->Title()->Font()->SetSize(19);
  EXPECT_EQ(Chart->Foot()->Font()->Size(), 19);

  delete Custom;
  Page->ChartObjectsChanged();
  EXPECT_LT(Row("Custom axis 0"), 0);
  EXPECT_GE(Row("Series2 (Marks)"), 0);

  ShowTab(Page->TabCursor);
  ASSERT_NE(Page->ICursorEdit, nullptr);
  Chart.reset();
  EXPECT_EQ(Page->LBFonts->Count(), 0);
  EXPECT_EQ(Page->IFont, nullptr);
  EXPECT_EQ(Page->TheChart, nullptr);
  // The cursor page asks its component at every show.
  EXPECT_EQ(Page->ICursorEdit->TheComponent, nullptr);
}

// The edited font's parts made while the page edits it (the shadow, here
// by the program) tell whoever edits the font later, never the page that
// was editing it when they were made: with the first page freed, a second
// page's rows follow a change of the shadow.
TEST_F(GeneralEditor, APartMadeWhileTheFontIsEditedTellsTheNextPage)
{
  TZuzFont* Title = Chart->Title()->Font();
  ShowTab(Page->TabFonts);
  ASSERT_EQ(Page->IFont, Title);
  Title->Shadow()->SetHorizSize(2);
  delete Page;
  Page = nullptr;
  Title->Shadow()->SetHorizSize(3);
  Title->SetSize(15);

  Open();
  ShowTab(Page->TabFonts);
  ASSERT_EQ(Page->IFont, Title);
  const int32_t Foot = Page->LBFonts->Items()->IndexOf(QStringLiteral("Footer"));
  ASSERT_GE(Foot, 0);
  Page->LBFonts->SetSelected(Foot, true);
  Title->Shadow()->SetHorizSize(6);
  EXPECT_EQ(Chart->Foot()->Font()->Shadow()->HorizSize(), 6);
}

// A custom axis freed by the program (not on the axis page) while the
// fonts tab lists it and edits its font: its rows go and its font is let
// go at once, so that neither a click nor the page's end reaches it.
TEST_F(GeneralEditor, ACustomAxisFreedByTheProgramLeavesTheFontsTab)
{
  TChartAxis* Custom = TChartAxis::Create(Chart.get());
  ShowTab(Page->TabFonts);
  const auto Row = [this](const char* Text) { return Page->LBFonts->Items()->IndexOf(QString::fromLatin1(Text)); };
  const int32_t AxisRow = Row("Custom axis 0");
  ASSERT_GE(AxisRow, 0);
  Page->LBFonts->ClearSelection();
  Page->LBFonts->SetItemIndex(AxisRow);
  Page->LBFonts->SetSelected(AxisRow, true);
  Page->LBFontsClick();
  ASSERT_NE(Page->IFont, nullptr);
  ASSERT_NE(Page->IFont, Chart->Title()->Font());

  delete Custom;
  EXPECT_LT(Row("Custom axis 0"), 0);
  // Filled anew, as after an axis freed on the axis page: the main title
  // row is edited.
  EXPECT_EQ(Page->IFont, Chart->Title()->Font());
  UseEveryControl(Page);
  delete Page;
  Page = nullptr;
}

// A chart given another chart's settings (Assign) while the fonts tab lists
// its axes: every axis title a row holds is still the chart's own (the
// titles the other chart never made are kept, not freed), the custom axis
// the other chart lacks leaves the list, and the page's controls work on
// what is left.
TEST_F(GeneralEditor, FontRowsOutliveAnAssignOfAnotherChart)
{
  TChartAxis::Create(Chart.get());
  TChartAxis::Create(Chart.get());
  ShowTab(Page->TabFonts);
  const auto Row = [this](const String& Text) { return Page->LBFonts->Items()->IndexOf(Text); };
  const int32_t Custom1 = Row(QStringLiteral("Custom axis 1"));
  ASSERT_GE(Custom1, 0);
  Page->LBFonts->ClickItem(Custom1);
  ASSERT_EQ(Page->IFont, Chart->Axes().Get(7)->LabelsFont());
  TChartAxisTitle* LeftTitle = Chart->LeftAxis()->Title();
  ASSERT_GE(Row(QStringLiteral("Left Axis (Axis Title)")), 0);

  TEditorChart Other;
  TChartAxis::Create(&Other);
  Other.LeftAxis()->Title()->SetCaption(QStringLiteral("Depth"));
  Chart->Assign(&Other);

  ASSERT_EQ(Chart->Axes().Count(), 7);
  EXPECT_LT(Row(QStringLiteral("Custom axis 1")), 0);
  EXPECT_EQ(Chart->LeftAxis()->TitleIfAny(), LeftTitle);
  EXPECT_EQ(LeftTitle->Caption(), QStringLiteral("Depth"));
  // Each title row holds the title of one of the chart's axes.
  std::vector<const TObject*> Titles;
  for (int32_t I = 0; I < Chart->Axes().Count(); ++I)
    Titles.push_back(Chart->Axes().Get(I)->TitleIfAny());
  int32_t TitleRows = 0;
  for (int32_t I = 0; I < Page->LBFonts->Count(); ++I) {
    if (!Page->LBFonts->Items()->Strings(I).endsWith(QStringLiteral("(Axis Title)")))
      continue;
    ++TitleRows;
    EXPECT_NE(std::find(Titles.begin(), Titles.end(), Page->LBFonts->Items()->Objects(I)), Titles.end())
        << Page->LBFonts->Items()->Strings(I).toStdString();
  }
  EXPECT_GE(TitleRows, 6);
  UseEveryControl(Page);
  delete Page;
  Page = nullptr;
}

// The font edited is a selected row's: a Ctrl+click that unselects a row
// leaves the caret on it, and that row's font is then neither edited nor
// changed with the selected rows.
TEST_F(GeneralEditor, TheFontEditedIsASelectedRowsNotTheCaretsLeftUnselected)
{
  ShowTab(Page->TabFonts);
  const int32_t Title = Page->LBFonts->Items()->IndexOf(QStringLiteral("Title"));
  const int32_t Foot = Page->LBFonts->Items()->IndexOf(QStringLiteral("Footer"));
  ASSERT_GE(Title, 0);
  ASSERT_GE(Foot, 0);
  Page->LBFonts->ClickItem(Title);
  Page->LBFonts->ClickItem(Foot, ssCtrl);
  Page->LBFonts->ClickItem(Foot, ssCtrl);
  ASSERT_EQ(Page->LBFonts->ItemIndex(), Foot);
  ASSERT_FALSE(Page->LBFonts->Selected(Foot));
  EXPECT_EQ(Page->IFont, Chart->Title()->Font());
  const int32_t FootSize = Chart->Foot()->Font()->Size();
  ASSERT_NE(Page->IFont, nullptr);
  Page->IFont->SetSize(FootSize + 7);
  EXPECT_EQ(Chart->Title()->Font()->Size(), FootSize + 7);
  EXPECT_EQ(Chart->Foot()->Font()->Size(), FootSize);
}

// "All Fonts" unchecked leaves the main title row alone selected: a font
// edited before on another row (here the legend's) is that row's no more,
// the title's is edited, and the legend, unselected, keeps its own.
TEST_F(GeneralEditor, AllFontsUncheckedEditsTheMainTitlesFontOnly)
{
  ShowTab(Page->TabFonts);
  const int32_t Legend = Page->LBFonts->Items()->IndexOf(QStringLiteral("Legend"));
  ASSERT_GE(Legend, 0);
  Page->LBFonts->ClickItem(Legend);
  ASSERT_EQ(Page->IFont, Chart->Legend()->Font());
  ToggleCheck(Page->CBAllFonts);
  ToggleCheck(Page->CBAllFonts);
  ASSERT_EQ(Page->LBFonts->SelCount(), 1);
  ASSERT_FALSE(Page->LBFonts->Selected(Legend));
  EXPECT_EQ(Page->IFont, Chart->Title()->Font());
  const int32_t LegendSize = Chart->Legend()->Font()->Size();
  const int32_t NewSize = Chart->Title()->Font()->Size() + 9;
  ASSERT_NE(NewSize, LegendSize);
  ASSERT_NE(Page->IFont, nullptr);
  Page->IFont->SetSize(NewSize);
  EXPECT_EQ(Chart->Title()->Font()->Size(), NewSize);
  EXPECT_EQ(Chart->Legend()->Font()->Size(), LegendSize);
}

// What the user does with the two lists by hand: Ctrl+A on the fonts list
// selects every row (and so one font change reaches every object), and a
// colour row dragged onto another swaps the two colours.
TEST_F(GeneralEditor, FontRowsTakeCtrlAAndColourRowsSwapWhenDraggedUnderX)
{
  FATHOMIX_UNDER_X();
  Host->Form()->SetBounds(60, 60, 480, 360);
  Chart->SetColorPaletteIndex(-2);
  Chart->ColorPalette = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  Reshow();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.OnMain([&] { ShowTab(Page->TabFonts); });
    // The filled list takes the keys at once.
    if (!User.WaitFor([&] { return Page->LBFonts->Focused(); }, "the fonts list focused after filling"))
      return;
    User.Key(QStringLiteral("ctrl+a"));
    if (!User.WaitFor([&] { return Page->LBFonts->SelCount() == Page->LBFonts->Count(); }, "every font row selected"))
      return;
    User.OnMain([&] {
      Page->IFont->SetSize(23);
      EXPECT_EQ(Chart->Foot()->Font()->Size(), 23);
      EXPECT_EQ(Chart->Legend()->Font()->Size(), 23);
    });
    User.OnMain([&] { ShowTab(Page->TabPalette); });
    if (!User.WaitFor([&] { return Page->LBColors->Showing() && Page->LBColors->Count() == 4; }, "the colour rows"))
      return;
    EXPECT_EQ(User.OnMain([&] { return Page->LBColors->Cursor(); }), crHandPoint);
    const QPoint From = User.OnMain([&] { return RowCentreOnScreen(Page->LBColors, 0); });
    const QPoint To = User.OnMain([&] { return RowCentreOnScreen(Page->LBColors, 2); });
    User.Drag(From, {From + QPoint(0, 8), To - QPoint(0, 4)}, To);
    if (!User.WaitFor([&] { return Chart->ColorPalette[0] == 0xFF0000; }, "the dragged colours swapped"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Chart->ColorPalette, TColorArray({0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF}));
      EXPECT_EQ(Page->LBColors->ItemIndex(), 2) << "the drop row is selected";
    });
    // A drop back on the dragged row itself changes nothing.
    User.Drag(To, {To + QPoint(0, 8)}, To);
    User.OnMain([&] { EXPECT_EQ(Chart->ColorPalette, TColorArray({0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF})); });
  });
}

// A colour row double-clicked by the user asks for that row's colour (the
// press that may start a drag must not swallow the double click), and the
// colour answered replaces it; a font row clicked is the one edited.
TEST_F(GeneralEditor, AColourRowDoubleClickedAndAFontRowClickedUnderX)
{
  FATHOMIX_UNDER_X();
  Host->Form()->SetBounds(60, 60, 480, 360);
  Chart->SetColorPaletteIndex(-2);
  Chart->ColorPalette = {0x0000FF, 0x00FF00, 0xFF0000};
  Reshow();
  TColorDialogAnswer Answer(0x445566);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.OnMain([&] { ShowTab(Page->TabPalette); });
    if (!User.WaitFor([&] { return Page->LBColors->Showing() && Page->LBColors->Count() == 3; }, "the colour rows"))
      return;
    User.DoubleClick(User.OnMain([&] { return RowCentreOnScreen(Page->LBColors, 1); }));
    if (!User.WaitFor([&] { return Chart->ColorPalette[1] == 0x445566; }, "the double-clicked colour replaced"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Answer.Started, 0x00FF00);
      EXPECT_EQ(Chart->ColorPalette, TColorArray({0x0000FF, 0x445566, 0xFF0000}));
      EXPECT_EQ(Page->LColor->Caption(), QStringLiteral("445566"));
      ShowTab(Page->TabFonts);
    });
    if (!User.WaitFor([&] { return Page->LBFonts->Showing() && Page->LBFonts->Count() > 0; }, "the font rows"))
      return;
    const QPoint Foot = User.OnMain(
        [&] { return RowCentreOnScreen(Page->LBFonts, Page->LBFonts->Items()->IndexOf(QStringLiteral("Footer"))); });
    User.Click(Foot);
    User.WaitFor([&] { return Page->IFont == Chart->Foot()->Font(); }, "the footer's font edited");
    User.OnMain([&] {
      EXPECT_EQ(Page->IFont, Chart->Foot()->Font());
      EXPECT_EQ(Page->LBFonts->SelCount(), 1);
    });
  });
}

// The page shown as a window of its own edits the fonts of the rows
// selected while it is the active window; once the user activates another
// window it has let go of the font: a change to the title's font then stays
// the title's.
TEST_F(GeneralEditor, APageWindowDeactivatedLetsGoOfItsFontUnderX)
{
  FATHOMIX_UNDER_X();
  Host->Form()->SetBounds(60, 60, 480, 360);
  std::unique_ptr<TFormZuzGeneral> Alone;
  TZuzFont* const Title = Chart->Title()->Font();
  TZuzFont* const Foot = Chart->Foot()->Font();
  RunUserSteps([&](TXUser& User) {
    User.OnMain([&] {
      Alone = std::make_unique<TFormZuzGeneral>(nullptr, Chart.get());
      Alone->SetAlign(alNone);
      Alone->SetBorderStyle(bsSizeable);
      Alone->SetBounds(640, 60, 480, 360);
      Alone->Show();
    });
    if (!User.WaitFor([&] { return XFramed(Host->Form()->WidgetOrNull()); }, "the host window on the screen") ||
        !User.WaitFor([&] { return XFramed(Alone->WidgetOrNull()); }, "the page window on the screen"))
      return;
    const QPoint OnAlone = User.OnMain([&] { return ToQPoint(Alone->ClientToScreen(TPoint{400, 300})); });
    const QPoint OnHost = User.OnMain([&] { return ToQPoint(Host->Form()->ClientToScreen(TPoint{400, 300})); });
    User.Click(OnAlone);
    if (!User.WaitFor([&] { return Alone->Active(); }, "the page window active"))
      return;
    User.OnMain([&] {
      ShowTab(Alone->TabFonts);
      Alone->LBFonts->SetSelected(Alone->LBFonts->Items()->IndexOf(QStringLiteral("Footer")), true);
      ASSERT_EQ(Alone->IFont, Title);
      Title->SetSize(31);
      EXPECT_EQ(Foot->Size(), 31) << "while active, the other selected row follows";
    });
    User.Click(OnHost);
    if (!User.WaitFor([&] { return !Alone->Active(); }, "the other window active"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Alone->IFont, nullptr);
      Title->SetSize(17);
      EXPECT_EQ(Foot->Size(), 31);
      Alone.reset();
    });
  });
}

TEST_F(GeneralEditor, ObjectListWithAndWithoutFonts)
{
  TStringList All;
  TFormZuzGeneral::GetChartObjects(Chart.get(), &All, false);
  EXPECT_GE(All.IndexOf(QStringLiteral("Series1")), 0);
  EXPECT_GE(All.IndexOf(QStringLiteral("Series1 (Marks)")), 0);
  EXPECT_GE(All.IndexOf(QStringLiteral("Left Axis (Axis Title)")), 0);
  EXPECT_GE(All.IndexOf(QStringLiteral("Depth Top")), 0);
  for (int32_t I = 0; I < All.Count(); ++I) {
    EXPECT_NE(TFormZuzGeneral::SelectedFont(dynamic_cast<TPersistent*>(All.Objects(I))), nullptr)
        << qPrintable(All.Strings(I));
  }
  EXPECT_EQ(TFormZuzGeneral::SelectedFont(Chart->LeftAxis()), Chart->LeftAxis()->LabelsFont());
}

// The objects in the order they are gathered, before the list box sorts
// them: legend and its title, the four titles, each series and its marks,
// each tool (by name, or by its kind when unnamed), the six axes each with
// its title, then each custom axis with its title. Asked for objects with
// fonts, a tool without one is left out.
TEST_F(GeneralEditor, ObjectsAreGatheredInTheirOrderAndToolsWithoutAFontLeftOut)
{
  auto* Notes = new TAnnotationTool(Chart.get());
  Notes->SetName(QStringLiteral("Notes"));
  Notes->SetParentChart(Chart.get());
  auto* Cursor = new TCursorTool(Chart.get());
  Cursor->SetParentChart(Chart.get());
  TChartAxis::Create(Chart.get());
  TStringList All;
  TFormZuzGeneral::GetChartObjects(Chart.get(), &All, false);
  QStringList Want = {QStringLiteral("Legend"),          QStringLiteral("Legend title"),    QStringLiteral("Title"),
                      QStringLiteral("Footer"),          QStringLiteral("SubTitle"),        QStringLiteral("SubFoot"),
                      QStringLiteral("Series1"),         QStringLiteral("Series1 (Marks)"), QStringLiteral("Series2"),
                      QStringLiteral("Series2 (Marks)"), QStringLiteral("Notes"),           QStringLiteral("Cursor")};
  for (const char* Axis :
       {"Left Axis", "Right Axis", "Top Axis", "Bottom Axis", "Depth Top", "Depth Right", "Custom axis 0"}) {
    Want << QString::fromLatin1(Axis);
    Want << QString::fromLatin1(Axis) + QStringLiteral(" (Axis Title)");
  }
  QStringList Got;
  for (int32_t I = 0; I < All.Count(); ++I)
    Got << All.Strings(I);
  EXPECT_EQ(Got, Want);
  EXPECT_EQ(All.Objects(All.IndexOf(QStringLiteral("Notes"))), Notes);
  EXPECT_EQ(All.Objects(All.IndexOf(QStringLiteral("Cursor"))), Cursor);

  TStringList WithFonts;
  TFormZuzGeneral::GetChartObjects(Chart.get(), &WithFonts, true);
  EXPECT_GE(WithFonts.IndexOf(QStringLiteral("Notes")), 0);
  EXPECT_EQ(WithFonts.IndexOf(QStringLiteral("Cursor")), -1);
}

// A custom palette emptied (or read from a file of comments only) shows the
// colours the chart falls back to; editing one of those rows gives the chart
// that list with the one colour changed, instead of writing past its end.
TEST_F(GeneralEditor, EditingARowOfAnEmptyCustomPaletteMakesTheShownColoursTheCharts)
{
  Chart->SetColorPaletteIndex(-2);
  Chart->ColorPalette.clear();
  Reshow();
  ShowTab(Page->TabPalette);
  const TColorArray Shown = ZuzColorPalette;
  ASSERT_EQ(Page->LBColors->Count(), static_cast<int32_t>(Shown.size()));
  Page->LBColors->SetItemIndex(2);
  {
    TColorDialogAnswer Answer(0x123456);
    Page->EditColor();
  }
  TColorArray Want = Shown;
  Want[2] = 0x123456;
  EXPECT_EQ(Chart->ColorPalette, Want);
}

// An empty custom palette shows the library's default colours; every
// button then acts on those rows, as it does on any custom palette. The
// defaults begin red, green, yellow, blue (0000FF, 008000, 00FFFF, FF0000).
TEST_F(GeneralEditor, EveryButtonOfAnEmptyCustomPaletteActsOnTheShownColours)
{
  constexpr TColor Red = 0x0000FF, Green = 0x008000, Yellow = 0x00FFFF, Blue = 0xFF0000;
  struct TCase {
    const char* Name;
    int32_t Row;
    std::function<void()> Act;
    size_t Size;
    std::vector<std::pair<size_t, TColor>> Want;
  };
  const TCase Cases[] = {
      {"minus", 1, [&] { Page->DeleteColor(); }, 19, {{0, Red}, {1, Yellow}, {2, Blue}}},
      {"plus",
       1,
       [&] {
         TColorDialogAnswer Answer(0x123456);
         Page->AddColor();
       },
       21,
       {{0, Red}, {1, Green}, {20, 0x123456}}},
      {"move down", 0, [&] { Page->MoveColor(false); }, 20, {{0, Green}, {1, Red}, {2, Yellow}}},
      {"move up", 3, [&] { Page->MoveColor(true); }, 20, {{0, Red}, {2, Blue}, {3, Yellow}}},
      {"dragged onto another row", 0, [&] { Page->SwapColors(0, 3); }, 20, {{0, Blue}, {1, Green}, {3, Red}}},
      // Luminance raised by 128 from any colour reaches the top of its
      // scale, 240: white.
      {"luminance", 0, [&] { Page->SBLum->SetPosition(128); }, 20, {{0, 0xFFFFFF}, {3, 0xFFFFFF}, {19, 0xFFFFFF}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart->SetColorPaletteIndex(-2);
    Chart->ColorPalette.clear();
    Reshow();
    ShowTab(Page->TabPalette);
    ASSERT_EQ(Page->LBColors->Count(), 20);
    Page->LBColors->SetItemIndex(C.Row);
    Page->LBColors->OnClick(Page->LBColors);
    C.Act();
    EXPECT_EQ(Chart->ColorPalette.size(), C.Size);
    if (Chart->ColorPalette.size() != C.Size)
      continue;
    for (const auto& [Index, Colour] : C.Want)
      EXPECT_EQ(Chart->ColorPalette[Index], Colour) << "row " << Index;
    EXPECT_EQ(Page->LBColors->Count(), static_cast<int32_t>(C.Size));
  }
}

TEST_F(GeneralEditor, PaletteRowsAndCustomColours)
{
  Chart->SetColorPaletteIndex(0);
  Reshow();
  EXPECT_EQ(Page->LBPalette->ItemIndex(), 0);
  EXPECT_FALSE(Page->CBCustom->Checked());

  // A named palette: adding a colour makes it custom with its colours.
  Chart->SetColorPaletteIndex(2);
  Reshow();
  EXPECT_EQ(Page->LBPalette->ItemIndex(), 3);
  TColorArray Named;
  ColorPalettes().GetPalette(2, Named);
  ASSERT_FALSE(Named.empty());
  {
    TColorDialogAnswer Answer(0x123456);
    Page->AddColor();
  }
  EXPECT_EQ(Chart->ColorPaletteIndex(), -2);
  ASSERT_EQ(Chart->ColorPalette.size(), Named.size() + 1);
  EXPECT_TRUE(std::equal(Named.begin(), Named.end(), Chart->ColorPalette.begin()));
  EXPECT_EQ(Chart->ColorPalette.back(), 0x123456);
  EXPECT_TRUE(Page->CBCustom->Checked());
  EXPECT_FALSE(Page->LBPalette->Enabled());
  EXPECT_EQ(Page->LColor->Caption(), QStringLiteral("123456"));

  // Moving and deleting.
  const TColor First = Chart->ColorPalette[0];
  const TColor Second = Chart->ColorPalette[1];
  Page->LBColors->SetItemIndex(0);
  Page->MoveColor(false);
  EXPECT_EQ(Chart->ColorPalette[0], Second);
  EXPECT_EQ(Chart->ColorPalette[1], First);
  EXPECT_EQ(Page->LBColors->ItemIndex(), 1);
  const size_t Count = Chart->ColorPalette.size();
  Page->DeleteColor();
  EXPECT_EQ(Chart->ColorPalette.size(), Count - 1);
  EXPECT_EQ(Page->LBColors->ItemIndex(), 1);

  // The luminance bar shifts every colour from the base copy.
  const TColorArray Base = Chart->ColorPalette;
  Page->SBLum->SetPosition(128);
  EXPECT_NE(Chart->ColorPalette, Base);
  Page->SBLum->SetPosition(0);
  ASSERT_EQ(Chart->ColorPalette.size(), Base.size());

  // Unchecking custom goes back to the row's palette.
  ToggleCheck(Page->CBCustom);
  EXPECT_EQ(Chart->ColorPaletteIndex(), 2);
}

// "+" asks for the new colour starting at white; "..." starts at the
// chosen row's colour, and the label shows the colour chosen.
TEST_F(GeneralEditor, ColourDialogsStartAtWhiteForANewColourAndAtTheRowsOwnForAChange)
{
  Chart->SetColorPaletteIndex(-2);
  Chart->ColorPalette = {0x0000FF, 0x00FF00};
  Reshow();
  ShowTab(Page->TabPalette);
  TColorDialogAnswer Answer(0x445566);
  Page->LBColors->SetItemIndex(1);
  Page->AddColor();
  EXPECT_EQ(Answer.Started, clWhite);
  EXPECT_EQ(Page->LBColors->ItemIndex(), 2) << "the added colour is selected";
  Page->LBColors->SetItemIndex(1);
  Page->EditColor();
  EXPECT_EQ(Answer.Started, 0x00FF00);
  EXPECT_EQ(Chart->ColorPalette, (TColorArray{0x0000FF, 0x445566, 0x445566}));
  EXPECT_EQ(Page->LColor->Caption(), QStringLiteral("445566"));
}

TEST_F(GeneralEditor, PaletteListsReachThirtyPixelsAboveTheTabsBottom)
{
  ShowTab(Page->TabPalette);
  for (int32_t Height : {360, 520, 300}) {
    SCOPED_TRACE(Height);
    Host->Form()->SetBounds(0, 0, 480, Height);
    const int32_t Want = Page->TabPalette->ClientHeight() - 30;
    ASSERT_GT(Want, 100);
    EXPECT_EQ(Page->LBPalette->Height(), Want);
    EXPECT_EQ(Page->LBColors->Height(), Want);
  }
}

TEST_F(GeneralEditor, PaletteSavedAndLoadedBackIsEqual)
{
  Chart->SetColorPaletteIndex(-2);
  Chart->ColorPalette = {0x0000FF, 0x00FF00, 0xFF0000, 0x80808080};
  Reshow();
  const String File = Dir.filePath(QStringLiteral("palette.txt"));
  {
    TFileAnswer Answer(File);
    Page->SavePalette();
  }
  QFile F(File);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(F.readAll(), QByteArray("$000000FF\n$0000FF00\n$00FF0000\n$80808080\n"));
  F.close();
  const TColorArray Saved = Chart->ColorPalette;
  Chart->SetColorPaletteIndex(1);
  {
    TFileAnswer Answer(File);
    Page->LoadPalette();
  }
  EXPECT_EQ(Chart->ColorPaletteIndex(), -2);
  EXPECT_EQ(Chart->ColorPalette, Saved);
}

// The palette buttons wait on a dialog (the colour dialog for "+" and
// "...", a file dialog for Load and Save) while the program frees the
// chart: the answer is then written nowhere, a file chosen to save into
// keeps what it held, and the rows shown stay as they were.
// The chart, or the page alone (its editor closed by the program), freed
// while a palette dialog waits: the answer reaches neither what is freed
// nor the chart left, and no file is written.
TEST_F(GeneralEditor, AChartOrPageFreedWhileAPaletteDialogWaitsIsLeftAlone)
{
  struct Case {
    const char* Name;
    std::function<void(TFormZuzGeneral&)> Click;
  };
  const Case Cases[] = {
      {"+", [](TFormZuzGeneral& P) { P.SBAddColor->Click(); }},
      {"double click on a colour row", [](TFormZuzGeneral& P) { P.LBColors->OnDblClick(P.LBColors); }},
      {"...", [](TFormZuzGeneral& P) { P.SBEditColor->Click(); }},
      {"Load", [](TFormZuzGeneral& P) { P.SBLoad->Click(); }},
      {"Save", [](TFormZuzGeneral& P) { P.SBSave->Click(); }}};
  const String File = Dir.filePath(QStringLiteral("kept.txt"));
  const QByteArray Held("$000000FF\n$0000FF00\n$00FF0000\n");
  const TColorArray Palette = {0x0000FF, 0x00FF00};
  const auto OldColour = ZuzColorDialog;
  const auto OldFile = FileDialogExecute;
  const auto Restore = qScopeGuard([&] {
    ZuzColorDialog = OldColour;
    FileDialogExecute = OldFile;
  });
  for (const bool PageFreed : {false, true}) {
    for (const Case& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (PageFreed ? ", the page freed" : ", the chart freed"));
      TearDown();
      SetUp();
      {
        QFile F(File);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
        F.write(Held);
      }
      Chart->SetColorPaletteIndex(-2);
      Chart->ColorPalette = Palette;
      Reshow();
      ShowTab(Page->TabPalette);
      Page->LBColors->SetItemIndex(1);
      Page->LBColors->OnClick(Page->LBColors);
      bool Asked = false;
      const auto FreeWhileAsked = [&] {
        Asked = true;
        if (PageFreed) {
          delete Page;
          Page = nullptr;
        } else {
          Chart.reset();
        }
      };
      ZuzColorDialog = [&](TComponent*, TColor& Colour, TColorDialogOptions, std::vector<TColor>&) {
        FreeWhileAsked();
        Colour = 0x445566;
        return true;
      };
      FileDialogExecute = [&](const TFileDialogRequest&) {
        FreeWhileAsked();
        return File;
      };
      C.Click(*Page);
      EXPECT_TRUE(Asked) << "the dialog was shown";
      if (PageFreed) {
        EXPECT_EQ(Chart->ColorPaletteIndex(), -2);
        EXPECT_EQ(Chart->ColorPalette, Palette);
      } else {
        EXPECT_EQ(Page->LBColors->Count(), 2);
      }
      QFile F(File);
      ASSERT_TRUE(F.open(QIODevice::ReadOnly));
      EXPECT_EQ(F.readAll(), Held);
    }
  }
}

// A palette saved where the save fails: a disk that fills up part-way
// (files may grow to a third of the palette) keeps the old file; a full
// device and a pipe that no process reads fail at once; each failure
// names the file and says why.
TEST_F(GeneralEditor, AFailedPaletteSaveKeepsTheOldFileAndSaysWhy)
{
  Chart->SetColorPaletteIndex(-2);
  Chart->ColorPalette.clear();
  for (TColor C = 0; C < 30; ++C)
    Chart->ColorPalette.push_back(C * 0x010203);
  Reshow();
  const String File = Dir.filePath(QStringLiteral("palette.txt"));
  const QByteArray Old = "$000000ff\n";
  WriteBytes(File, Old);
  const auto Message = [](const String& Name, int Errno) {
    return QStringLiteral("Cannot create file \"%1\". %2")
        .arg(Name, QString::fromLocal8Bit(std::strerror(Errno)))
        .toStdString();
  };
  {
    TFileAnswer Answer(File);
    const TLimitedSave Cut = RunWithFileSizeLimit(30 * 10 / 3, [&] { Page->SavePalette(); });
    ASSERT_TRUE(Cut.Ended) << "the save hung or died";
    EXPECT_TRUE(Cut.Raised) << "a cut palette reported as saved";
    EXPECT_EQ(Cut.Message, Message(File, EFBIG));
    EXPECT_EQ(FileBytes(File), Old);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("palette.txt")});
  }
  const String Fifo = Dir.filePath(QStringLiteral("fifo.txt"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  const std::pair<String, int> Places[] = {{QStringLiteral("/dev/full"), ENOSPC}, {Fifo, ENXIO}};
  for (const auto& [Name, Errno] : Places) {
    SCOPED_TRACE(Name.toStdString());
    TFileAnswer Answer(Name);
    std::string Error;
    const TBoundedSave R = RunBoundedSave(Name, TPipeReader::None, [&] {
      try {
        Page->SavePalette();
      } catch (const EFCreateError& E) {
        Error = E.Message().toStdString();
      }
    });
    EXPECT_FALSE(R.Rescued) << "the save hung";
    EXPECT_EQ(Error, Message(Name, Errno));
  }
}

TEST_F(GeneralEditor, PaletteFileLines)
{
  struct Case {
    const char* Name;
    QByteArray Text;
    bool Refused;
    TColorArray Colors;
  };
  const Case Cases[] = {
      {"comments and empty lines skipped", "// mine\n\n$00FF0000\n  255\n", false, {0xFF0000, 255}},
      {"a bad line refuses the whole file", "$000000FF\nnot a colour\n$00FF0000\n", true, {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart->SetColorPaletteIndex(-2);
    Chart->ColorPalette = {0x111111, 0x222222};
    Reshow();
    const String File = Dir.filePath(QStringLiteral("lines.txt"));
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
    F.write(C.Text);
    F.close();
    TFileAnswer Answer(File);
    if (C.Refused) {
      EXPECT_THROW(Page->LoadPalette(), Exception);
      EXPECT_EQ(Chart->ColorPalette, (TColorArray{0x111111, 0x222222}));
    } else {
      Page->LoadPalette();
      EXPECT_EQ(Chart->ColorPalette, C.Colors);
    }
  }
}

TEST_F(GeneralEditor, APaletteFileThatIsNoRegularFileOrTooLargeIsRefusedAtOnce)
{
  const String Fifo = Dir.filePath(QStringLiteral("fifo.txt"));
  const TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  const String Huge = Dir.filePath(QStringLiteral("huge.txt"));
  MakeSparseFile(Huge, TFormZuzGeneral::MaxPaletteFileSize + 1);
  Chart->SetColorPaletteIndex(-2);
  Chart->ColorPalette = {0x111111, 0x222222};
  Reshow();
  for (const String& Name : {Fifo, QStringLiteral("/dev/zero"), Huge}) {
    SCOPED_TRACE(Name.toStdString());
    const auto Start = std::chrono::steady_clock::now();
    TFileAnswer Answer(Name);
    EXPECT_THROW(Page->LoadPalette(), EFOpenError);
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
    EXPECT_EQ(Chart->ColorPalette, (TColorArray{0x111111, 0x222222}));
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

// The text size is a percentage of 1 to 2000: what is typed beyond either
// end, or as no number, never leaves that range.
TEST_F(GeneralEditor, TypedTextSizeStaysInItsRange)
{
  ShowTab(Page->TabFonts);
  ChooseItem(Page->CBZoomText, 0);
  const std::pair<const char*, int32_t> Typed[] = {{"150", 150}, {"5000", 2000}, {"0", 1}, {"-7", 1}};
  for (const auto& [Text, Want] : Typed) {
    SCOPED_TRACE(Text);
    Page->ETextSize->SetText(QString::fromLatin1(Text));
    EXPECT_EQ(Chart->View3DOptions()->FontZoom(), Want);
  }
  for (const char* Text : {"abc", ""}) {
    SCOPED_TRACE(Text);
    Page->ETextSize->SetText(QString::fromLatin1(Text));
    EXPECT_GE(Chart->View3DOptions()->FontZoom(), 1);
    EXPECT_LE(Chart->View3DOptions()->FontZoom(), 2000);
  }
}

// A click on a palette row chooses palette row - 1 and lists its colours;
// "Custom" unchecked while no row is chosen goes back to the default
// palette (-1) with its row chosen, and the palette list takes over again.
TEST_F(GeneralEditor, PaletteRowClicksAndCustomUncheckedWithoutARow)
{
  ShowTab(Page->TabPalette);
  Page->LBPalette->SetItemIndex(4);
  Page->LBPalette->OnClick(Page->LBPalette);
  EXPECT_EQ(Chart->ColorPaletteIndex(), 3);
  TColorArray Named;
  ColorPalettes().GetPalette(3, Named);
  ASSERT_FALSE(Named.empty());
  EXPECT_EQ(Page->LBColors->Count(), static_cast<int32_t>(Named.size()));

  Chart->SetColorPaletteIndex(-2);
  Reshow();
  EXPECT_EQ(Page->LBPalette->ItemIndex(), -1);
  EXPECT_TRUE(Page->CBCustom->Checked());
  ToggleCheck(Page->CBCustom);
  EXPECT_EQ(Chart->ColorPaletteIndex(), -1);
  EXPECT_EQ(Page->LBPalette->ItemIndex(), 0);
  EXPECT_TRUE(Page->LBPalette->Enabled());
  EXPECT_FALSE(Page->GroupColors->Enabled());
}

class PageNavigator : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    for (int I = 0; I < 14; ++I)
      Chart->Line->Add(I);
    Chart->SetPointsPerPage(5);
    Host = std::make_unique<TEditorHost>(300, 60);
    Nav = new TChartPageNavigator(Host->Form());
    Nav->SetParent(Host->Form());
    Nav->SetChart(Chart.get());
    Nav->EnableButtons();
  }
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TChartPageNavigator* Nav = nullptr;
};

TEST_F(PageNavigator, PagesThroughTheChart)
{
  ASSERT_EQ(Nav->PageCount(), Chart->NumPages());
  ASSERT_GT(Nav->PageCount(), 2);
  struct Step {
    TZuzNavigateBtn Button;
    int32_t Page;
    bool Back, Forward;
  };
  const int32_t Last = Nav->PageCount();
  const Step Steps[] = {
      {nbNext, 2, true, true}, {nbLast, Last, true, false}, {nbPrior, Last - 1, true, true}, {nbFirst, 1, false, true}};
  for (const Step& S : Steps) {
    Nav->BtnClick(S.Button);
    EXPECT_EQ(Chart->GetPage(), S.Page);
    EXPECT_EQ(Nav->Buttons[nbFirst]->Enabled(), S.Back);
    EXPECT_EQ(Nav->Buttons[nbPrior]->Enabled(), S.Back);
    EXPECT_EQ(Nav->Buttons[nbNext]->Enabled(), S.Forward);
    EXPECT_EQ(Nav->Buttons[nbLast]->Enabled(), S.Forward);
  }
  // A page change by the chart itself reaches the buttons.
  Chart->Pages()->SetCurrent(Last);
  EXPECT_FALSE(Nav->Buttons[nbNext]->Enabled());
  // Only axis panels are taken.
  Nav->SetPanel(nullptr);
  EXPECT_EQ(Nav->Chart(), nullptr);
}

// The bar follows what changes the chart's pages besides its own buttons:
// points added in one update (the series then tells its data changed)
// while the last page shows make a page after it, and only an axis panel
// is taken as the bar's chart.
TEST_F(PageNavigator, FollowsTheChartsDataAndTakesOnlyAnAxisPanel)
{
  Nav->BtnClick(nbLast);
  ASSERT_FALSE(Nav->Buttons[nbNext]->Enabled());
  const int32_t Pages = Nav->PageCount();
  Chart->Line->BeginUpdate();
  for (int I = 0; I < 5; ++I)
    Chart->Line->Add(I);
  Chart->Line->EndUpdate();
  ASSERT_EQ(Nav->PageCount(), Pages + 1);
  EXPECT_TRUE(Nav->Buttons[nbNext]->Enabled());
  EXPECT_TRUE(Nav->Buttons[nbLast]->Enabled());

  TDraw3D Drawing(nullptr);
  Nav->SetPanel(&Drawing);
  EXPECT_EQ(Nav->Panel(), nullptr);
  EXPECT_EQ(Nav->Chart(), nullptr);
}

// The chart freed under the bar: the bar lets go of it without reaching
// into what is left of it, and pages nothing afterwards.
TEST_F(PageNavigator, LetsGoOfAFreedChart)
{
  Chart.reset();
  EXPECT_EQ(Nav->Panel(), nullptr);
  EXPECT_EQ(Nav->PageCount(), 1);
  Nav->Buttons[nbNext]->Click();
}

TEST_F(PageNavigator, PrintsTheChosenPages)
{
  QTemporaryDir Dir;
  auto Old = SetPrinter(std::make_unique<TPrinter>());
  const auto Restore = qScopeGuard([&Old] { SetPrinter(std::move(Old)); });
  TPrinter* P = Printer();
  P->SetPrinterIndex(int32_t(P->Printers().size()) - 1);
  auto PdfPages = [](const String& File) {
    QFile F(File);
    if (!F.open(QIODevice::ReadOnly))
      return -1;
    const QString Pdf = QString::fromLatin1(F.readAll());
    return static_cast<int32_t>(Pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
  };
  int32_t Asked = 0;
  const auto OldDialog = PrintRangeDialogExecute;
  const auto RestoreDialog = qScopeGuard([&OldDialog] { PrintRangeDialogExecute = OldDialog; });
  PrintRangeDialogExecute = [&Asked, this](TComponent* Owner, int32_t Min, int32_t Max, int32_t& From, int32_t& To) {
    ++Asked;
    EXPECT_EQ(Owner, Nav);
    EXPECT_EQ(Min, 1);
    EXPECT_EQ(From, 1);
    EXPECT_EQ(To, Max);
    From = 2;
    To = 3;
    return true;
  };
  const String Range = Dir.filePath(QStringLiteral("range.pdf"));
  P->SetFileName(Range);
  Nav->Print();
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(PdfPages(Range), 2);

  // One page prints without asking.
  Chart->SetPointsPerPage(0);
  ASSERT_LT(Nav->PageCount(), 2);
  const String One = Dir.filePath(QStringLiteral("one.pdf"));
  P->SetFileName(One);
  Nav->Print();
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(PdfPages(One), 1);

  // The chart freed by the program while the range is asked: nothing is
  // printed.
  PrintRangeDialogExecute = [&Asked, this](TComponent*, int32_t, int32_t, int32_t&, int32_t&) {
    ++Asked;
    Chart.reset();
    return true;
  };
  const String Gone = Dir.filePath(QStringLiteral("gone.pdf"));
  P->SetFileName(Gone);
  Chart->SetPointsPerPage(5);
  ASSERT_GE(Nav->PageCount(), 2);
  Nav->Print();
  EXPECT_EQ(Asked, 2);
  EXPECT_FALSE(QFile::exists(Gone));
}

} // namespace
