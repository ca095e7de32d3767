// The shape and arrow series pages on real charts, driven as a user drives
// them: each control writes its setting while the page shows, the page
// loads from its series, the font, border and pattern editors come on
// their pages' first showing, and the chart editor finds both pages by the
// names the series give.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/ArrowSeries.h"
#include "chart/series/ChartShape.h"
#include "chart/editor/series/ArrowSeriesEditor.h"
#include "chart/editor/series/ChartShapeEditor.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps one rectangle shape on a 2D chart and the page that edits it, built afresh for each test.
// Host is declared after Chart, so it is destroyed first and the page's form is gone before the
// chart goes. Shape and Editor are plain pointers that the fixture never deletes itself.
class ChartShapeEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RegisterZuzSeriesEditors();
    Chart = std::make_unique<TEditorChart>();
    // Round corners need both a 2D chart and a rectangle, so both are set before the page opens
    // and loads its state.
    Chart->SetView3D(false);
    Shape = new TChartShape(Chart.get());
    Chart->AddSeries(Shape);
    Shape->SetStyle(chasRectangle);
    Shape->Text()->Add(QStringLiteral("Buoy"));
    Host = std::make_unique<TEditorHost>(420, 340);
    Editor = new TChartShapeEditor(Host->Form());
    // The page comes last: it must find the style and the text already on the shape when it loads
    // them.
    AddFormTo(Editor, Host->AddClientPage(), Shape);
  }
  std::unique_ptr<TEditorChart> Chart;
  TChartShape* Shape = nullptr;
  std::unique_ptr<TEditorHost> Host;
  TChartShapeEditor* Editor = nullptr;
};

// Types as a user does, one key at a time, so the edit's change handler also meets each unfinished
// text: "12.5" passes through "1", "12" and "12.".
void TypeInto(TEdit* E, const QString& Text)
{
  // Empties the edit first, as the keys would otherwise go into the text the page loaded.
  E->SetText(QString());
  QTest::keyClicks(E->Handle(), Text);
}

} // namespace

TEST_F(ChartShapeEditorTest, ThePageLoadsFromTheSeries)
{
  EXPECT_EQ(Editor->CBStyle->CurrentItem(), QStringLiteral("Rectangle"));
  EXPECT_TRUE(Editor->CBRound->Enabled());
  EXPECT_EQ(Editor->MemoText->Lines()->Text(), Shape->Text()->Text());
  // Item 1 is the middle one of the alignment choices; the rows of the next test pick item 2 for
  // bottom and for right.
  EXPECT_EQ(Editor->RGVertAlign->ItemIndex(), 1);
  EXPECT_EQ(Editor->RGAlign->ItemIndex(), 1);
  // The fixture sets no corner, so 100 and "Axis" are what a new shape starts with.
  EXPECT_EQ(Editor->ERight->Text(), QStringLiteral("100"));
  EXPECT_EQ(Editor->CBUnits->CurrentItem(), QStringLiteral("Axis"));
  EXPECT_EQ(Editor->BColor->Instance, Shape);
}

TEST_F(ChartShapeEditorTest, EachControlWritesItsSetting)
{
  using TRow = TEditorRow<TChartShapeEditor, TChartShape>;
  // The rows run in order on the same shape, so each one starts from what the rows before it left.
  // The style row leaves a diamond, and the check after the loop depends on that.
  const TRow Rows[] = {
      {"style", [](TChartShapeEditor& E) { ChooseItem(E.CBStyle, 7); },
       [](TChartShape& S) { return S.Style() == chasDiamond; }},
      {"round rectangle", [](TChartShapeEditor& E) { ToggleCheck(E.CBRound); },
       [](TChartShape& S) { return S.RoundRectangle(); }},
      {"transparent", [](TChartShapeEditor& E) { ToggleCheck(E.CBTransparent); },
       [](TChartShape& S) { return S.Transparent(); }},
      {"transparency", [](TChartShapeEditor& E) { E.TBTransparency->SetPosition(40); },
       [](TChartShape& S) { return S.Transparency() == 40; }},
      {"text", [](TChartShapeEditor& E) { E.MemoText->SetText(QStringLiteral("North\r\nbuoy")); },
       [](TChartShape& S) { return S.Text()->Count() == 2 && S.Text()->Strings(1) == QStringLiteral("buoy"); }},
      {"vertical alignment",
       [](TChartShapeEditor& E) {
         // The handler is called here with a null sender, so it has to take the choice from the
         // group and not from its argument.
         E.RGVertAlign->SetItemIndex(2);
         E.RGVertAlign->OnClick(nullptr);
       },
       [](TChartShape& S) { return S.VertAlign() == vaBottom; }},
      {"horizontal alignment",
       [](TChartShapeEditor& E) {
         E.RGAlign->SetItemIndex(2);
         E.RGAlign->OnClick(nullptr);
       },
       [](TChartShape& S) { return S.Alignment() == taRightJustify; }},
      {"left corner", [](TChartShapeEditor& E) { TypeInto(E.ELeft, QStringLiteral("12.5")); },
       [](TChartShape& S) { return S.X0() == 12.5; }},
      {"bottom corner", [](TChartShapeEditor& E) { TypeInto(E.EBottom, QStringLiteral("-30")); },
       [](TChartShape& S) { return S.Y1() == -30; }},
      {"units", [](TChartShapeEditor& E) { ChooseItem(E.CBUnits, 0); },
       [](TChartShape& S) { return S.XYStyle() == xysPixels; }},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Input(*Editor);
    // EXPECT lets the remaining rows run after a failure, and the trace tells which row failed.
    EXPECT_TRUE(R.Holds(*Shape));
  }
  // Round corners only for a rectangle.
  EXPECT_FALSE(Editor->CBRound->Enabled());
}

TEST_F(ChartShapeEditorTest, AHalfTypedCornerWaits)
{
  const double Before = Shape->X1();
  // A minus sign alone is no number yet, so the corner has to keep its old value.
  TypeInto(Editor->ERight, QStringLiteral("-"));
  EXPECT_EQ(Shape->X1(), Before);
  // The key goes straight to the edit because TypeInto would clear the minus; the text becomes
  // "-4" and only then is written.
  QTest::keyClicks(Editor->ERight->Handle(), QStringLiteral("4"));
  EXPECT_EQ(Shape->X1(), -4);
}

TEST_F(ChartShapeEditorTest, RoundCornersAreOfferedOnlyFor2DRectangles)
{
  // Each condition is broken alone: first a rectangle in 3D, then a circle in 2D. The page is
  // refreshed by hand because both changes are made in code and not through its controls.
  Chart->SetView3D(true);
  Editor->RefreshShape(Shape);
  EXPECT_FALSE(Editor->CBRound->Enabled());
  Chart->SetView3D(false);
  Shape->SetStyle(chasCircle);
  Editor->RefreshShape(Shape);
  EXPECT_FALSE(Editor->CBRound->Enabled());
}

TEST_F(ChartShapeEditorTest, TheMemoShowsTextInTheSeriesColourReadably)
{
  // Gives the text the memo's own background colour, the one case where copying the series font
  // colour would hide the text.
  Shape->Font()->SetColor(Editor->MemoText->Color());
  Editor->RefreshShape(Shape);
  EXPECT_NE(Editor->MemoText->Font()->Color(), Editor->MemoText->Color());
}

TEST_F(ChartShapeEditorTest, FontBorderAndPatternEditorsComeWithTheirPages)
{
  EXPECT_EQ(Editor->FontEditor, nullptr);
  Editor->PageControl1->ClickTab(Editor->TabFont->TabIndex());
  EXPECT_NE(Editor->FontEditor, nullptr);
  Editor->PageControl1->ClickTab(Editor->TabBorder->TabIndex());
  ASSERT_NE(Editor->BorderEditor, nullptr);
  EXPECT_EQ(Editor->BorderEditor->ThePen, Shape->Pen());
  Editor->PageControl1->ClickTab(Editor->TabPattern->TabIndex());
  EXPECT_NE(Editor->PatternEditor, nullptr);
  // Remembers the editor from the first showing: going back to the tab must reuse it and not build
  // a second one.
  TPenDialog* Border = Editor->BorderEditor;
  Editor->PageControl1->ClickTab(Editor->TabBorder->TabIndex());
  EXPECT_EQ(Editor->BorderEditor, Border);
}

TEST(ArrowSeriesEditor, EachControlWritesItsSetting)
{
  RegisterZuzSeriesEditors();
  TEditorChart Chart;
  auto* Arrows = new TArrowSeries(&Chart);
  Chart.AddSeries(Arrows);
  // The values below are the arrow series' defaults; only this one arrow is added.
  Arrows->AddArrow(1, 2, 3, 4);
  TEditorHost Host(340, 320);
  auto* E = new TArrowSeriesEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Arrows);
  EXPECT_EQ(E->LPercent->Caption(), QStringLiteral("50%"));
  EXPECT_EQ(E->SEArrowWidth->Text(), QString::number(Arrows->ArrowWidth()));

  TypeInto(E->SEArrowWidth, QStringLiteral("14"));
  EXPECT_EQ(Arrows->ArrowWidth(), 14);
  // Moving the up-down must reach the series too, just as typing into an edit does.
  E->UDArrowHeight->SetPosition(9);
  EXPECT_EQ(Arrows->ArrowHeight(), 9);
  E->SBPercent->SetPosition(70);
  EXPECT_EQ(Arrows->ArrowPercent(), 70);
  EXPECT_EQ(E->LPercent->Caption(), QStringLiteral("70%"));
  TypeInto(E->ETransparency, QStringLiteral("35"));
  EXPECT_EQ(Arrows->Transparency(), 35);
  ToggleCheck(E->CBFill2D);
  EXPECT_TRUE(Arrows->Fill2D());

  // Red makes the reset visible: turning on a colour for each point has to put the pointer's brush
  // back to clDefault and disable the single colour button.
  Arrows->Pointer()->Brush()->SetColor(clRed);
  ToggleCheck(E->CBColorEach);
  EXPECT_TRUE(Arrows->ColorEachPoint());
  EXPECT_EQ(Arrows->Pointer()->Brush()->Color(), clDefault);
  EXPECT_FALSE(E->BColor->Enabled());
  // The second toggle turns it off again, which must give the colour button back.
  ToggleCheck(E->CBColorEach);
  EXPECT_FALSE(Arrows->ColorEachPoint());
  EXPECT_TRUE(E->BColor->Enabled());

  E->PageControl1->ClickTab(E->TabBorder->TabIndex());
  ASSERT_NE(E->BorderEditor, nullptr);
  EXPECT_EQ(E->BorderEditor->ThePen, Arrows->Pointer()->Pen());
  E->PageControl1->ClickTab(E->TabPattern->TabIndex());
  EXPECT_NE(E->PatternEditor, nullptr);
}

TEST(SeriesPages, TheChartEditorFindsThemByTheNamesTheSeriesGive)
{
  TEditorChart Chart;
  ExpectEachKindFindsItsPage<TChartShape, TArrowSeries>();
  // These pages are looked up by name as well, so a null class here means that the name was not
  // registered.
  for (const char* Name : {"TZuzFunctionEditor", "TAverageFuncEditor", "TCustomFunctionEditor", "TZuzFuncEditor"})
    EXPECT_NE(ZuzGetClass(QString::fromLatin1(Name)), nullptr) << Name;
}
