// The colour line and colour band pages: each control's write (and the
// chart's repaint where the setter repaints), the band's edge pages cut
// down to "Border" and "Annotation", and opening writing nothing.
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartAxes.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "rtl/FormatSettings.h"

#include <QtCore/qscopeguard.h>
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TColorToolCountedChart : public TEditorChart {
public:
  void Invalidate() override
  {
    ++Repaints;
    TEditorChart::Invalidate();
  }
  int Repaints = 0;
};

void RunColorToolTimer(TTimer* Timer)
{
  while (Timer->Enabled())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The band's two edges: their tab, their page's controls and their line.
struct TBandEdge {
  const char* Name;
  int32_t Tab;
  TCheckBox* TColorBandToolEditor::*Drag;
  TCheckBox* TColorBandToolEditor::*Active;
  TCheckBox* TColorBandToolEditor::*AnnValue;
  TColorLineToolEditor* TColorBandToolEditor::*Page;
  TColorLineTool* (TColorBandTool::*Line)() const;
  bool (TColorBandTool::*Resize)() const;
  void (TColorBandTool::*SetResize)(bool);
};
const TBandEdge BandEdges[] = {
    {"start", 1, &TColorBandToolEditor::CBStart, &TColorBandToolEditor::CBStartActive,
     &TColorBandToolEditor::CBStartAnnValue, &TColorBandToolEditor::IStart, &TColorBandTool::StartLine,
     &TColorBandTool::ResizeStart, &TColorBandTool::SetResizeStart},
    {"end", 2, &TColorBandToolEditor::CBEnd, &TColorBandToolEditor::CBEndActive, &TColorBandToolEditor::CBEndAnnValue,
     &TColorBandToolEditor::IEnd, &TColorBandTool::EndLine, &TColorBandTool::ResizeEnd, &TColorBandTool::SetResizeEnd},
};

class ColorLineBandEditorsTest : public TEditorPagesTest<TColorToolCountedChart> {
protected:
  ColorLineBandEditorsTest() : TEditorPagesTest(360, 320) {}
  TColorLineTool* AddLine()
  {
    auto* L = new TColorLineTool(Chart.get());
    L->SetAxis(Chart->LeftAxis());
    L->SetValue(20);
    return L;
  }
};

TEST_F(ColorLineBandEditorsTest, LineControlsWriteTheirProperties)
{
  struct Row {
    const char* Name;
    std::function<void(TColorLineToolEditor&)> Input;
    std::function<bool(TColorLineTool&)> Holds;
    bool Repaints;
  };
  const Row Rows[] = {
      {"value", [](auto& P) { P.EValue->SetText(QStringLiteral("12.5")); }, [](auto& T) { return T.Value() == 12.5; },
       true},
      {"not a number", [](auto& P) { P.EValue->SetText(QStringLiteral("1x")); },
       [](auto& T) { return T.Value() == 20; }, false},
      {"maximum", [](auto& P) { ChooseItem(P.CBStyle, 1); }, [](auto& T) { return T.Style() == clMaximum; }, true},
      {"annotation", [](auto& P) { ToggleCheck(P.CBAnnValue); }, [](auto& T) { return T.AnnotationValue(); }, true},
      {"allow drag", [](auto& P) { ToggleCheck(P.CBAllowDrag); }, [](auto& T) { return !T.AllowDrag(); }, false},
      {"drag repaint", [](auto& P) { ToggleCheck(P.CBDragRepaint); }, [](auto& T) { return T.DragRepaint(); }, true},
      {"no limit", [](auto& P) { ToggleCheck(P.CBNoLimitDrag); }, [](auto& T) { return T.NoLimitDrag(); }, false},
      {"behind", [](auto& P) { ToggleCheck(P.CBDrawBehind); }, [](auto& T) { return T.DrawBehind(); }, true},
      {"3D", [](auto& P) { ToggleCheck(P.CBDraw3D); }, [](auto& T) { return !T.Draw3D(); }, true},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TColorLineTool* L = AddLine();
    auto* Page = Open<TColorLineToolEditor>(L);
    Chart->Repaints = 0;
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*L));
    if (R.Repaints) {
      EXPECT_GT(Chart->Repaints, 0);
    } else {
      EXPECT_EQ(0, Chart->Repaints);
    }
    delete Page;
  }
}

TEST_F(ColorLineBandEditorsTest, StyleSwitchesTheValueEdit)
{
  TColorLineTool* L = AddLine();
  auto* Page = Open<TColorLineToolEditor>(L);
  EXPECT_EQ(QStringLiteral("Left Axis"), Page->CBAxis->CurrentItem());
  EXPECT_FALSE(Page->BPen->Visible());
  ChooseItem(Page->CBStyle, 1);
  EXPECT_FALSE(Page->EValue->Enabled());
  ChooseItem(Page->CBStyle, 0);
  EXPECT_TRUE(Page->EValue->Enabled());
  EXPECT_EQ(clCustom, L->Style());
}

// Let go of a line bound to an axis end (shown again with no line, or the
// line freed under it), the page is the one designed for no line: no style
// chosen and the value edit enabled. Left disabled, it would say that the
// value follows an axis end of a line the page no longer edits.
TEST_F(ColorLineBandEditorsTest, LetGoOfAnAxisEndLineTheValueEditIsAsDesigned)
{
  auto* Fresh = Open<TColorLineToolEditor>(nullptr);
  ASSERT_TRUE(Fresh->EValue->Enabled());
  const struct {
    const char* Name;
    std::function<void(TColorLineToolEditor*, TColorLineTool*)> LetGo;
  } Ways[] = {
      {"shown again with none", [](TColorLineToolEditor* Page, TColorLineTool*) { ShowPageAgainFor(Page, nullptr); }},
      {"the line freed", [](TColorLineToolEditor*, TColorLineTool* Line) { delete Line; }},
  };
  for (const auto& Way : Ways) {
    SCOPED_TRACE(Way.Name);
    TColorLineTool* L = AddLine();
    L->SetStyle(clMaximum);
    auto* Page = Open<TColorLineToolEditor>(L);
    ASSERT_FALSE(Page->EValue->Enabled());
    Way.LetGo(Page, L);
    EXPECT_EQ(nullptr, Page->ColorLineTool);
    EXPECT_TRUE(Page->EValue->Enabled());
    EXPECT_EQ(Fresh->CBStyle->ItemIndex(), Page->CBStyle->ItemIndex());
    delete Page;
  }
}

TEST_F(ColorLineBandEditorsTest, BandOptionsWriteTheBand)
{
  auto* B = new TColorBandTool(Chart.get());
  B->SetAxis(Chart->BottomAxis());
  B->SetStartValue(2);
  B->SetEndValue(5);
  B->SetTransparency(30);
  auto* Page = Open<TColorBandToolEditor>(B);
  EXPECT_EQ(QStringLiteral("30"), Page->ETrans->Text());
  EXPECT_EQ(38, Page->PanelTop->Height());
  ExpectControlRanges({{"transparency", Page->UDTrans, 0, 100, 1}});
  EXPECT_EQ(Page->TabOptions, Page->PageControl1->ActivePage());
  Chart->Repaints = 0;
  Page->ETrans->SetText(QStringLiteral("60"));
  EXPECT_EQ(60, B->Transparency());
  EXPECT_GT(Chart->Repaints, 0);
  ToggleCheck(Page->CBBeforeAxes);
  EXPECT_EQ(Page->CBBeforeAxes->Checked(), B->DrawBehindAxes());
  // The cursor list names each cursor without its "cr".
  const std::pair<const char*, TCursor> Cursors[] = {{"Cross", crCross}, {"HandPoint", crHandPoint}};
  for (const auto& [Name, Cursor] : Cursors) {
    ChooseItem(Page->CBCursor, Page->CBCursor->Items()->IndexOf(QString::fromLatin1(Name)));
    EXPECT_EQ(Cursor, B->Cursor()) << Name;
  }
  Page->PageControl1->ClickTab(1);
  Page->EStart->SetText(QStringLiteral("3.5"));
  EXPECT_EQ(3.5, B->StartValue());
  Page->EStart->SetText(QStringLiteral("-"));
  EXPECT_EQ(3.5, B->StartValue());
}

TEST_F(ColorLineBandEditorsTest, BandStartSheetShowsOnlyBorderAndAnnotation)
{
  auto* B = new TColorBandTool(Chart.get());
  B->SetAxis(Chart->BottomAxis());
  auto* Page = Open<TColorBandToolEditor>(B);
  Page->PageControl1->ClickTab(1);
  ASSERT_NE(nullptr, Page->IStart);
  TColorLineToolEditor* Edge = Page->IStart;
  EXPECT_EQ(B->StartLine(), Edge->ColorLineTool);
  EXPECT_FALSE(Edge->PanelTop->Visible());
  EXPECT_FALSE(Edge->TabValue->TabVisible());
  EXPECT_FALSE(Edge->TabOptions->TabVisible());
  EXPECT_TRUE(Edge->TabBorder->TabVisible());
  EXPECT_TRUE(Edge->TabAnnotation->TabVisible());
  RunColorToolTimer(Edge->Timer1);
  EXPECT_EQ(Edge->TabBorder, Edge->PageControl1->ActivePage());
  EXPECT_EQ(1, Edge->TabBorder->ControlCount());
  // Built once: coming back to the sheet keeps the same page.
  Page->PageControl1->ClickTab(0);
  Page->PageControl1->ClickTab(1);
  EXPECT_EQ(Edge, Page->IStart);
}

// Ticking an edge's drag box activates its line (the band's setter does),
// and the edge's "Active" box shows it at once; that box repaints the band
// only when it differs from the line.
TEST_F(ColorLineBandEditorsTest, BandEdgeDragAndActive)
{
  for (const TBandEdge& E : BandEdges) {
    SCOPED_TRACE(E.Name);
    auto* B = new TColorBandTool(Chart.get());
    B->SetAxis(Chart->BottomAxis());
    (B->*E.SetResize)(false);
    TColorLineTool* Line = (B->*E.Line)();
    Line->SetActive(false);
    auto* Page = Open<TColorBandToolEditor>(B);
    Page->PageControl1->ClickTab(E.Tab);
    TCheckBox* Drag = Page->*E.Drag;
    TCheckBox* Active = Page->*E.Active;
    ASSERT_FALSE(Drag->Checked());
    ASSERT_FALSE(Active->Checked());
    ToggleCheck(Drag);
    EXPECT_TRUE((B->*E.Resize)());
    EXPECT_TRUE(Line->Active());
    EXPECT_TRUE(Active->Checked());
    // The program switched the line off behind the page: unticking the
    // box agrees with it and repaints nothing.
    Line->SetActive(false);
    Chart->Repaints = 0;
    ToggleCheck(Active);
    EXPECT_FALSE(Line->Active());
    EXPECT_EQ(0, Chart->Repaints);
    ToggleCheck(Active);
    EXPECT_TRUE(Line->Active());
    EXPECT_GT(Chart->Repaints, 0);
    delete Page;
  }
}

TEST_F(ColorLineBandEditorsTest, ChoosingAllAxesKeepsTheBandInItsChart)
{
  auto* B = new TColorBandTool(Chart.get());
  B->SetAxis(Chart->LeftAxis());
  auto* Page = Open<TColorBandToolEditor>(B);
  ChooseItem(Page->CBAxis, 0);
  EXPECT_EQ(nullptr, B->Axis());
  EXPECT_EQ(Chart.get(), B->ParentChart());
  EXPECT_EQ(nullptr, B->StartLine()->Axis());
}

TEST_F(ColorLineBandEditorsTest, AToolFreedWhileItsPageLivesIsForgotten)
{
  auto* L = AddLine();
  auto* LinePage = Open<TColorLineToolEditor>(L);
  LinePage->PageControl1->ClickTab(2);
  LinePage->PageControl1->ClickTab(3);
  ASSERT_EQ(1, LinePage->TabBorder->ControlCount());
  ASSERT_EQ(1, LinePage->TabAnnotation->ControlCount());
  auto* B = new TColorBandTool(Chart.get());
  B->SetAxis(Chart->BottomAxis());
  auto* BandPage = Open<TColorBandToolEditor>(B);
  for (int32_t Tab : {1, 2, 3, 4})
    BandPage->PageControl1->ClickTab(Tab);
  ASSERT_NE(nullptr, BandPage->IStart);
  ASSERT_NE(nullptr, BandPage->IEnd);
  const int32_t EdgeOwnControls = BandPage->TabStart->ControlCount() - 1;
  delete L;
  delete B;
  EXPECT_EQ(nullptr, LinePage->ColorLineTool);
  EXPECT_EQ(nullptr, BandPage->ColorBandTool);
  EXPECT_EQ(nullptr, BandPage->IStart);
  EXPECT_EQ(nullptr, BandPage->IEnd);
  // The pages built on the freed tools' parts went with them, and opening
  // their sheets again builds none.
  for (int32_t Tab : {2, 3, 0})
    LinePage->PageControl1->ClickTab(Tab);
  for (int32_t Tab : {1, 2, 3, 4, 5, 0})
    BandPage->PageControl1->ClickTab(Tab);
  EXPECT_EQ(0, LinePage->TabBorder->ControlCount());
  EXPECT_EQ(0, LinePage->TabAnnotation->ControlCount());
  EXPECT_EQ(EdgeOwnControls, BandPage->TabStart->ControlCount());
  EXPECT_EQ(EdgeOwnControls, BandPage->TabEnd->ControlCount());
  for (TTabSheet* Sheet : {BandPage->TabPattern, BandPage->TabBorder, BandPage->TabPicture})
    EXPECT_EQ(0, Sheet->ControlCount()) << Sheet->Caption().toStdString();
  // Every control is still there to use and writes nothing.
  const QByteArray Before = Chart->Stream();
  LinePage->EValue->SetText(QStringLiteral("12"));
  ChooseItem(LinePage->CBStyle, 1);
  for (TCheckBox* Box : {LinePage->CBAnnValue, LinePage->CBAllowDrag, LinePage->CBDragRepaint, LinePage->CBNoLimitDrag,
                         LinePage->CBDrawBehind, LinePage->CBDraw3D})
    ToggleCheck(Box);
  BandPage->ETrans->SetText(QStringLiteral("40"));
  BandPage->EStart->SetText(QStringLiteral("3"));
  BandPage->EEnd->SetText(QStringLiteral("9"));
  for (TCheckBox* Box : {BandPage->CBDrawBehind, BandPage->CBBeforeAxes, BandPage->CBAllowDrag, BandPage->CBStart,
                         BandPage->CBStartActive, BandPage->CBStartAnnValue, BandPage->CBEnd, BandPage->CBEndActive,
                         BandPage->CBEndAnnValue})
    ToggleCheck(Box);
  EXPECT_EQ(Before, Chart->Stream());
}

// Each edge sheet of the band embeds a page on its own line, opening on
// "Border" after a tick, with the line's value annotation page without its
// "Position" tab; the sheet's annotation box loads from that line and
// writes it with a repaint. The other sheets build their pages on the
// band's own parts.
TEST_F(ColorLineBandEditorsTest, BandEdgeSheetsEditTheirOwnLines)
{
  auto* B = new TColorBandTool(Chart.get());
  B->SetAxis(Chart->BottomAxis());
  B->SetColor(clRed);
  auto* Page = Open<TColorBandToolEditor>(B);
  for (int Tab : {1, 2}) {
    SCOPED_TRACE(Tab);
    Page->PageControl1->ClickTab(Tab);
    TColorLineTool* L = Tab == 1 ? B->StartLine() : B->EndLine();
    TCheckBox* Ann = Tab == 1 ? Page->CBStartAnnValue : Page->CBEndAnnValue;
    TColorLineToolEditor* Edge = Tab == 1 ? Page->IStart : Page->IEnd;
    ASSERT_NE(nullptr, Edge);
    EXPECT_EQ(L, Edge->ColorLineTool);
    EXPECT_EQ(L->AnnotationValue(), Ann->Checked());
    Chart->Repaints = 0;
    ToggleCheck(Ann);
    EXPECT_EQ(Ann->Checked(), L->AnnotationValue());
    EXPECT_GT(Chart->Repaints, 0);
    RunColorToolTimer(Edge->Timer1);
    EXPECT_EQ(Edge->TabBorder, Edge->PageControl1->ActivePage());
    Edge->PageControl1->ClickTab(1);
    ASSERT_EQ(1, Edge->TabAnnotation->ControlCount());
    auto* AnnPage = dynamic_cast<TAnnotationToolEdit*>(Edge->TabAnnotation->Controls(0));
    ASSERT_NE(nullptr, AnnPage);
    EXPECT_FALSE(AnnPage->TabPosition->TabVisible());
    EXPECT_EQ(L->Annotation(), AnnPage->Tool);
  }
  Page->PageControl1->ClickTab(3);
  Page->PageControl1->ClickTab(4);
  Page->PageControl1->ClickTab(5);
  for (TTabSheet* S : {Page->TabPattern, Page->TabBorder, Page->TabPicture})
    EXPECT_EQ(1, S->ControlCount());
  EXPECT_EQ(B->Brush(), dynamic_cast<TBrushDialog*>(Page->TabPattern->Controls(0))->TheBrush);
}

// The band page shown again for another band with an edge sheet open: the
// sheet shows at once the other band's edge line, its page and its value
// annotation box, and what the user changes there reaches that line only.
TEST_F(ColorLineBandEditorsTest, AnOpenEdgeSheetFollowsTheBandShownNext)
{
  for (const TBandEdge& E : BandEdges) {
    SCOPED_TRACE(E.Name);
    auto* First = new TColorBandTool(Chart.get());
    First->SetAxis(Chart->BottomAxis());
    auto* Second = new TColorBandTool(Chart.get());
    Second->SetAxis(Chart->LeftAxis());
    (Second->*E.Line)()->SetAnnotationValue(true);
    auto* Page = Open<TColorBandToolEditor>(First);
    Page->PageControl1->ClickTab(E.Tab);
    ASSERT_FALSE((Page->*E.AnnValue)->Checked());
    ShowPageAgainFor(Page, Second);
    TColorLineToolEditor* Edge = Page->*E.Page;
    ASSERT_NE(nullptr, Edge);
    EXPECT_EQ((Second->*E.Line)(), Edge->ColorLineTool);
    EXPECT_TRUE((Page->*E.AnnValue)->Checked());
    ToggleCheck(Page->*E.AnnValue);
    EXPECT_FALSE((Second->*E.Line)()->AnnotationValue());
    EXPECT_FALSE((First->*E.Line)()->AnnotationValue());
    RunColorToolTimer(Edge->Timer1);
    auto* Pen =
        dynamic_cast<TPenDialog*>(Edge->TabBorder->ControlCount() == 1 ? Edge->TabBorder->Controls(0) : nullptr);
    ASSERT_NE(nullptr, Pen);
    EXPECT_EQ((Second->*E.Line)()->Pen(), Pen->ThePen);
    delete Page;
  }
}

// The value shows and reads in the local number format; a line bound to an
// axis end loads with its style chosen and the value edit off.
TEST_F(ColorLineBandEditorsTest, LineValueInTheLocalFormatAndTheStyleLoaded)
{
  TColorLineTool* L = AddLine();
  L->SetValue(12.5);
  {
    const TFormatSettings Old = FormatSettings;
    const auto Back = qScopeGuard([Old] { FormatSettings = Old; });
    FormatSettings.DecimalSeparator = QLatin1Char(',');
    auto* Page = Open<TColorLineToolEditor>(L);
    EXPECT_EQ(QStringLiteral("12,5"), Page->EValue->Text());
    Page->EValue->SetText(QStringLiteral("7,25"));
    EXPECT_EQ(7.25, L->Value());
  }
  L->SetStyle(clMinimum);
  auto* P2 = Open<TColorLineToolEditor>(L);
  EXPECT_FALSE(P2->EValue->Enabled());
  EXPECT_EQ(3, P2->CBStyle->ItemIndex());
}

// The colour button paints the band's colour; once the page lets go of the
// band (shown again with none, or the band freed) it paints none, as the
// page opened with no band does, and not the colour of the band let go of.
TEST_F(ColorLineBandEditorsTest, LetGoOfItsBandTheColourButtonShowsNoColour)
{
  const std::pair<const char*, std::function<void(TColorBandToolEditor*, TColorBandTool*)>> Ways[] = {
      {"shown with none", [](TColorBandToolEditor* Page, TColorBandTool*) { ShowPageAgainFor(Page, nullptr); }},
      {"band freed", [](TColorBandToolEditor*, TColorBandTool* Band) { delete Band; }},
  };
  for (const auto& [Way, LetGo] : Ways) {
    SCOPED_TRACE(Way);
    auto* Band = new TColorBandTool(Chart.get());
    Band->SetAxis(Chart->BottomAxis());
    Band->SetColor(clRed);
    auto* Page = Open<TColorBandToolEditor>(Band);
    // Painted once, as the user sees it.
    QTest::qWait(30);
    ASSERT_EQ(clRed, Page->ButtonColor1->SymbolColor());
    LetGo(Page, Band);
    QTest::qWait(30);
    EXPECT_EQ(nullptr, Page->ButtonColor1->Instance);
    EXPECT_EQ(clNone, Page->ButtonColor1->SymbolColor());
    if (std::string(Way) != "band freed") {
      EXPECT_EQ(clRed, Band->Color());
    }
  }
}

} // namespace
