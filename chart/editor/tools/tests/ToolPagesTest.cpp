// The pages of the series-pointing tools, the plain tool pages and the
// loupe's form, found by the class name each tool gives and embedded as the
// chart editor embeds them: each control written as a user writes it with
// the tool's value checked, the enabling rules, the nested pages made once
// however often their tab is opened or the page shown, and the cursor page
// against a golden picture.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/series/BarSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/polargrid/PolarGridSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeSeriesTool.h"
#include "chart/tools/ZuzCombo.h"
#include "chart/tools/ZuzScrollBar.h"
#include "chart/tools/ZuzTools.h"
#include "chart/editor/tools/BandRegionPages.h"
#include "chart/editor/tools/MagnifyToolEditor.h"
#include "chart/editor/tools/PlainToolPages.h"
#include "chart/editor/tools/SeriesToolPages.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Controls.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <vector>

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Runs once before the first test and fills the class registry with the tools and their editor
// pages. OpenPage looks a page up by the class name its tool gives, so without these two calls
// ZuzGetClass would have no page to return and the tests built on OpenPage would stop at their
// first ASSERT.
struct TToolPagesSetUp : ::testing::Environment {
  void SetUp() override
  {
    RegisterZuzToolsUnits();
    RegisterZuzToolEditors();
  }
};
// The call runs while the program's static objects are initialised, ahead of RUN_ALL_TESTS, which
// is when googletest wants environments added. The framework owns the object from then on and
// deletes it, so nothing here may. The pointer is kept only to give the call a place at namespace
// scope.
const auto* ToolPagesEnv = ::testing::AddGlobalTestEnvironment(new TToolPagesSetUp);

// Does nothing unless the environment variable names a folder, so an ordinary run writes no
// pictures. The result of save is not looked at: a missing folder or one that cannot be written to
// leaves the test's outcome as it was. A later call with the same Name replaces the earlier
// picture.
void LookAt(TForm* Page, const char* Name)
{
  // Kept for a person to open: the page as a user sees it.
  const QString Dir = qEnvironmentVariable("FATHOMIX_FORM_PICTURES");
  if (!Dir.isEmpty()) {
    // Layout and paint requests that are still queued are handled first, so the picture shows the
    // page settled and not halfway through being shown.
    QCoreApplication::processEvents();
    Page->Handle()->grab().save(QDir(Dir).filePath(QString::fromLatin1(Name) + QStringLiteral(".png")));
  }
}

// The counterpart of LookAt for the chart itself: it saves what the chart renders, under the same
// variable and folder. Names must therefore differ from those given to LookAt, or one picture
// overwrites the other.
void LookAtChart(TEditorChart& Chart, const char* Name)
{
  const QString Dir = qEnvironmentVariable("FATHOMIX_FORM_PICTURES");
  if (!Dir.isEmpty())
    Chart.Render().save(QDir(Dir).filePath(QString::fromLatin1(Name) + QStringLiteral(".png")));
}

// The page the tool names, made by that name and embedded in a shown host
// with the tool as its edited object.
template <class F>
F* OpenPage(TEditorHost& Host, TZuzCustomTool* Tool)
{
  // The page is found through the tool's own GetEditorClass, so a wrong or unregistered name fails
  // here. EXPECT with a return of null is used because a googletest ASSERT cannot stand in a
  // function that returns a value; callers follow with their own ASSERT_NE on the page.
  const TClassInfo* C = ZuzGetClass(Tool->GetEditorClass());
  EXPECT_NE(C, nullptr) << Tool->GetEditorClass().toStdString();
  if (!C)
    return nullptr;
  // The cast checks that the name leads to the page class the caller expects. Tests that walk
  // through pages of several classes pass TForm as F, which accepts whichever form is made, and
  // cast to the exact page later.
  auto* Page = dynamic_cast<F*>(C->CreateComponent(Host.Form()));
  EXPECT_NE(Page, nullptr);
  if (!Page)
    return nullptr;
  Page->SetAlign(alClient);
  // The tool is handed over before Show, because the page fills its controls from its tool when it
  // is shown. The tests that show a page again follow the same order: hide, change what it edits,
  // show.
  AddFormTo(Page, Host.AddClientPage(), Tool);
  Page->Show();
  // The picture is named after the page's class and taken before the test touches a control, so it
  // shows the page as opened. Tests wanting a picture of a later state call LookAt again with
  // another name.
  LookAt(Page, Page->ClassName().toLatin1().constData());
  return Page;
}

// A page of class F embedded in a shown host with no tool to edit: it
// shows its design values.
template <class F>
F* PageWithNoTool(TEditorHost& Host)
{
  // There is no tool to name a class, so the page is constructed directly and the registry is not
  // used. The null passed on is the same "no tool" that a page is given when it is shown again
  // with none, which lets tests compare the two states.
  auto* Page = new F(Host.Form());
  AddFormTo(Page, Host.AddClientPage(), nullptr);
  return Page;
}

// A tool of class T on Chart, on Series when given.
template <class T>
T* MakeTool(TEditorChart& Chart, TChartSeries* Series = nullptr)
{
  // The chart is given to the constructor as the tool's owner, and SetParentChart is a separate
  // step that puts the tool into the chart. One test leaves the second step out on purpose to get
  // a tool that has an owner but is in no chart.
  auto* Tool = new T(&Chart);
  Tool->SetParentChart(&Chart);
  // Decided at compile time because only tools derived from TZuzCustomToolSeries are known to have
  // SetSeries; an ordinary if would still need the call to compile for the arrow or rotate tool. A
  // Series passed for a tool outside that family is ignored. Even inside it the tool may refuse
  // the series, as the surface tool does with a line series.
  if constexpr (std::is_base_of_v<TZuzCustomToolSeries, T>) {
    if (Series)
      Tool->SetSeries(Series);
  }
  return Tool;
}

// The user typing Text over an edit's text.
void TypeInto(TEdit* Edit, const char* Text) { Edit->SetText(QString::fromLatin1(Text)); }

// The user choosing the item of a list control captioned Text.
void ChooseText(TComboBox* Box, const char* Text)
{
  // Looking the caption up makes a renamed or missing item fail with its text. The ASSERT leaves
  // only this helper, not the test that called it: the test is marked failed but goes on to its
  // next check, with the list still on its old item.
  const int32_t I = Box->Items()->IndexOf(QString::fromLatin1(Text));
  ASSERT_GE(I, 0) << Text;
  ChooseItem(Box, I);
}

// Sets the index and then calls the group's handler itself, with the group as sender, so that the
// page's code for a click runs. The page must have set OnClick before this is used. Index counts
// from zero in the order of the group's captions.
void ChooseRadio(TRadioGroup* Group, int32_t Index)
{
  Group->SetItemIndex(Index);
  Group->OnClick(Group);
}

// Goes through ClickTab and does not set the active sheet, since the pages make their nested pages
// when a tab is clicked. Sheet must belong to Pages itself: for a sheet inside a nested page
// control, the outer sheet has to be opened first with its own control.
void OpenTab(TPageControl* Pages, TTabSheet* Sheet) { Pages->ClickTab(Sheet->TabIndex()); }

// Opens Sheet, another sheet, and Sheet again: the child count of Sheet
// after the first and the second opening.
std::pair<int32_t, int32_t> OpenTwice(TPageControl* Pages, TTabSheet* Sheet, TTabSheet* Other)
{
  // A nested page made on opening adds a child to Sheet. If it were made again at the second
  // opening the counts would read 1 and then 2, while a page kept or properly replaced gives equal
  // counts. Callers also check that the first count is above zero, as 0 and 0 would be equal too.
  // Other has to be a different sheet, or the second click would change nothing.
  OpenTab(Pages, Sheet);
  const int32_t First = Sheet->ControlCount();
  OpenTab(Pages, Other);
  OpenTab(Pages, Sheet);
  return {First, Sheet->ControlCount()};
}

// Works the rows in order on one page and one tool: Input plays the user on the page, then Holds
// asks the tool for the result. Nothing is reset between rows, so a later row sees what earlier
// ones left, and a toggle means "the opposite of now". A row that fails is reported under its name
// and the rest still run.
template <class TPage, class TTool>
void RunRows(TPage& Page, TTool& Tool, std::initializer_list<TEditorRow<TPage, TTool>> Rows)
{
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Input(Page);
    EXPECT_TRUE(R.Holds(Tool));
  }
}

} // namespace

// ---------------------------------------------------------------------------
// Series-pointing tools

TEST(CursorToolPage, WritesEveryControlIntoTheTool)
{
  // The tool starts with a series because snapping and the series depth can be set only with one.
  // The rows below keep to the page's enabling rules: a scope style comes before the scope's size
  // and shape, "snap" before "snap style", and the series is taken away last.
  TEditorChart C;
  auto* T = MakeTool<TCursorTool>(C, C.Line);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TCursorToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  using R = TEditorRow<TCursorToolEditor, TCursorTool>;
  // The row beyond the range types 5000 into a field whose up-down ends at 1000, and the tool
  // receives 1000: typed text is cut to the range, not refused. The unit rows check the tool and
  // not the edit's text, so they prove the value went all the way through.
  RunRows<TCursorToolEditor, TCursorTool>(
      *P, *T,
      {R{"style", [](auto& F) { ChooseText(F.CBStyle, "Scope only"); },
         [](auto& X) { return X.Style() == cssScopeOnly; }},
       R{"horizontal size", [](auto& F) { TypeInto(F.Edit1, "40"); }, [](auto& X) { return X.HorizSize() == 40; }},
       R{"vertical size beyond range", [](auto& F) { TypeInto(F.Edit2, "5000"); },
         [](auto& X) { return X.VertSize() == 1000; }},
       R{"scope size", [](auto& F) { TypeInto(F.EScope, "12"); }, [](auto& X) { return X.ScopeSize() == 12; }},
       R{"scope style", [](auto& F) { ChooseText(F.CBScopeStyle, "Diamond"); },
         [](auto& X) { return X.ScopeStyle() == scsDiamond; }},
       R{"full repaint", [](auto& F) { ToggleCheck(F.CBFullRepaint); }, [](auto& X) { return X.FullRepaint(); }},
       R{"snap", [](auto& F) { ToggleCheck(F.CBSnap); }, [](auto& X) { return X.Snap(); }},
       R{"snap style", [](auto& F) { ChooseText(F.CBSnapStyle, "Vertical"); },
         [](auto& X) { return X.SnapStyle() == TSnapStyle::ssVertical; }},
       R{"series z", [](auto& F) { ToggleCheck(F.CBZ); }, [](auto& X) { return X.UseSeriesZ(); }},
       R{"follow mouse", [](auto& F) { ToggleCheck(F.CBFollow); }, [](auto& X) { return X.FollowMouse(); }},
       R{"click tolerance", [](auto& F) { TypeInto(F.EPixels, "9"); }, [](auto& X) { return X.ClickTolerance() == 9; }},
       R{"no series", [](auto& F) { ChooseItem(F.CBSeries, 0); }, [](auto& X) { return X.Series() == nullptr; }}});
  // The rows are done; what follows only prepares a picture for LookAtChart. Ten sample values are
  // filled in so that index 4 exists, and the cursor is put on that point, at X 4 and the line's
  // fifth Y value. No check depends on it.
  C.Line->FillSampleValues(10);
  T->SetXValue(4);
  T->SetYValue((*C.Line->YValues())[4]);
  LookAtChart(C, "cursor_chart");
}

// Two independent rules are followed here. Snapping and series depth depend on the tool having a
// series, and the snap style needs snapping switched on as well. The scope's size and shape depend
// on the cursor style alone. The tool starts with neither a series nor a scope, so these controls
// begin disabled.
TEST(CursorToolPage, SnapAndScopeControlsFollowTheirRules)
{
  TEditorChart C;
  auto* T = MakeTool<TCursorTool>(C);
  T->SetStyle(cssHorizontal);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TCursorToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  // Without a series nothing can be snapped to.
  EXPECT_FALSE(P->CBSnap->Enabled());
  EXPECT_FALSE(P->CBZ->Enabled());
  EXPECT_FALSE(P->CBSnapStyle->Enabled());
  // The scope controls are off for a different reason than the three above: the horizontal style
  // has no scope. Giving the tool a series, as happens next, is not meant to enable them.
  EXPECT_FALSE(P->EScope->Enabled());
  EXPECT_FALSE(P->CBScopeStyle->Enabled());

  // The row is found by the series object it carries and not by a fixed number, so the step does
  // not depend on how many rows stand before it or on the series' title.
  ChooseItem(P->CBSeries, P->CBSeries->Items()->IndexOfObject(C.Line));
  EXPECT_EQ(T->Series(), C.Line);
  EXPECT_TRUE(P->CBSnap->Enabled());
  EXPECT_TRUE(P->CBZ->Enabled());
  EXPECT_FALSE(P->CBSnapStyle->Enabled()) << "snapping is still off";
  ToggleCheck(P->CBSnap);
  EXPECT_TRUE(P->CBSnapStyle->Enabled());

  // The table starts from the horizontal style, where the scope is off, and then alternates: on,
  // off, on, off. Each row therefore has to change the state left by the row before, and a page
  // that stopped updating after the first choice would fail at the second.
  const struct {
    const char* Style;
    bool Scope;
  } Styles[] = {{"Scope only", true}, {"Horizontal", false}, {"Scope", true}, {"Both", false}};
  for (const auto& S : Styles) {
    SCOPED_TRACE(S.Style);
    ChooseText(P->CBStyle, S.Style);
    EXPECT_EQ(P->EScope->Enabled(), S.Scope);
    EXPECT_EQ(P->UDScope->Enabled(), S.Scope);
    EXPECT_EQ(P->CBScopeStyle->Enabled(), S.Scope);
  }
}

// The border and annotation pages are built only when their tabs are opened. The test first proves
// that they appear and are not doubled, then looks at how the annotation page is set up for a
// cursor: it edits the annotation that belongs to the cursor, with the parts that make no sense
// there hidden.
TEST(CursorToolPage, BorderAndAnnotationPagesAreMadeOnce)
{
  TEditorChart C;
  auto* T = MakeTool<TCursorTool>(C, C.Line);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TCursorToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  // Both sheets use the Style sheet as the one to leave for, since it is neither of them. After
  // the loop the annotation sheet is the one left open, which the checks on IAnnEditor below rely
  // on.
  for (TTabSheet* Sheet : {P->TabBorder, P->TabAnnotation}) {
    const auto [First, Second] = OpenTwice(P->PageControl1, Sheet, P->TabStyle);
    EXPECT_GT(First, 0);
    EXPECT_EQ(First, Second);
  }
  ASSERT_NE(P->IAnnEditor, nullptr);
  // The annotation page edits the cursor's own axis annotation, without
  // its text and position sheets.
  EXPECT_EQ(P->IAnnEditor->Tool, T->AxisAnnotation());
  EXPECT_TRUE(P->IAnnEditor->HideTextTab);
  EXPECT_FALSE(P->IAnnEditor->TabPosition->TabVisible());
  // The annotation page leaves part of its building to Timer1, so its text box page may be looked
  // at only after the timer has switched itself off. WaitForMoreEvents sleeps until an event
  // arrives and does not spin. A timer that stayed enabled would keep the test in this loop.
  while (P->IAnnEditor->Timer1->Enabled())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_GT(P->IAnnEditor->TabShape->ControlCount(), 0) << "the annotation's text box page";
  ASSERT_NE(P->IAnnEditor->IShapeEditor, nullptr);
  EXPECT_FALSE(P->IAnnEditor->IShapeEditor->TabText->TabVisible()) << "the cursor's text is no user's";
  LookAt(P, "cursor_page");
}

// The program frees the cursor's axis annotation while the Annotation tab
// edits it: the tab, shown again, edits the annotation the cursor has then.
TEST(CursorToolPage, AnAnnotationFreedByTheProgramIsEditedNoMore)
{
  // The two cases reach the same end by different routes: one drops the annotation directly, the
  // other copies the state of a cursor that has none. Both run while the Annotation tab is open,
  // so the page holds a pointer to the object that goes.
  struct TCase {
    const char* Name;
    std::function<void(TCursorTool*)> Free;
  };
  const TCase Cases[] = {
      {"annotation cleared", [](TCursorTool* T) { T->SetAxisAnnotation(nullptr); }},
      {"copied from a cursor without one",
       [](TCursorTool* T) {
         // The second cursor has no owner and no chart and lives only in this lambda. The ASSERT
         // confirms that it really has no annotation, since otherwise Assign would have one to
         // copy and the case would prove nothing. It leaves only the lambda; the check after
         // Case.Free in the loop then stops the test.
         TCursorTool Other(nullptr);
         ASSERT_EQ(Other.AxisAnnotationIfAny(), nullptr);
         T->Assign(&Other);
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    auto* T = MakeTool<TCursorTool>(C, C.Line);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TCursorToolEditor>(Host, T);
    ASSERT_NE(P, nullptr);
    OpenTab(P->PageControl1, P->TabAnnotation);
    ASSERT_NE(P->IAnnEditor, nullptr);
    ASSERT_EQ(P->IAnnEditor->Tool, T->AxisAnnotationIfAny());
    Case.Free(T);
    ASSERT_EQ(T->AxisAnnotationIfAny(), nullptr);
    // The Annotation tab is still open with nothing left to edit. Handling events and grabbing the
    // page force it to paint in that state, which is where a pointer kept to the freed annotation
    // would be used. The grabbed picture itself is thrown away.
    QCoreApplication::processEvents();
    (void)P->Handle()->grab();
    // Leaving the tab and coming back is what makes the page ask the cursor again. The cursor had
    // no annotation a moment ago, so the one found afterwards was made for this request, and the
    // page must hold exactly that one.
    OpenTab(P->PageControl1, P->TabStyle);
    OpenTab(P->PageControl1, P->TabAnnotation);
    TAnnotationTool* Now = T->AxisAnnotationIfAny();
    EXPECT_NE(Now, nullptr) << "the tab asks the cursor for its annotation";
    ASSERT_NE(P->IAnnEditor, nullptr);
    EXPECT_EQ(P->IAnnEditor->Tool, Now);
    // Without an annotation there is no editing to wait for. The failure is already recorded by
    // the EXPECT above, so the loop moves to the next case and does not stop the test.
    if (!Now)
      continue;
    while (P->IAnnEditor->Timer1->Enabled())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    (void)P->Handle()->grab();
  }
}

// Compares the opened page with a stored picture. The values set on the tool differ from one
// another (30 for the size, 8 for the scope), so that fields filled from the wrong property would
// show up in the picture.
TEST(CursorToolPage, LooksAsDesigned)
{
  // Declared first so that it is in place before the chart, the host and the page are made, and
  // goes only after they are gone, since locals are destroyed in reverse order. Moving it below
  // the host would let widgets be made without it.
  TGoldenLook Look;
  TEditorChart C;
  auto* T = MakeTool<TCursorTool>(C, C.Line);
  T->SetStyle(cssScope);
  T->SetHorizSize(30);
  T->SetScopeSize(8);
  T->SetFullRepaint(true);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TCursorToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  QCoreApplication::processEvents();
  // The whole host form is grabbed, not just the page, so the picture has the host's fixed size.
  // Converting to RGB32 gives the comparison one pixel format whatever the grab returns. The last
  // two arguments are the tolerance and slack that the other tool page pictures use as well.
  const QImage Shot = Host.Form()->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("cursor_tool_page"), 24, 150);
}

// Single toggles are expected to switch drawing, selecting and selecting new lines off, so these
// rows also fix that the boxes open ticked from the tool's starting values. Full repaint is the
// opposite: one toggle switches it on.
TEST(DrawLinePage, WritesEveryControlIntoTheTool)
{
  TEditorChart C;
  auto* T = MakeTool<TDrawLineTool>(C);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TDrawLineEdit>(Host, T);
  ASSERT_NE(P, nullptr);
  using R = TEditorRow<TDrawLineEdit, TDrawLineTool>;
  RunRows<TDrawLineEdit, TDrawLineTool>(
      *P, *T,
      {R{"middle button", [](auto& F) { ChooseText(F.CBButton, "Middle"); },
         [](auto& X) { return X.Button() == mbMiddle; }},
       R{"drawing off", [](auto& F) { ToggleCheck(F.CBEnable); }, [](auto& X) { return !X.EnableDraw(); }},
       R{"selecting off", [](auto& F) { ToggleCheck(F.CBSelect); }, [](auto& X) { return !X.EnableSelect(); }},
       R{"new lines not selected", [](auto& F) { ToggleCheck(F.CBSelectNew); },
         [](auto& X) { return !X.SelectNewLines(); }},
       R{"full repaint", [](auto& F) { ToggleCheck(F.CBFullRepaint); }, [](auto& X) { return X.FullRepaint(); }},
       R{"tolerance", [](auto& F) { TypeInto(F.EPixels, "7"); }, [](auto& X) { return X.ClickTolerance() == 7; }},
       R{"ellipse", [](auto& F) { ChooseText(F.CBStyle, "Ellipse"); },
         [](auto& X) { return X.Style() == dlEllipse; }}});
  // Done after the rows, so the pen page is made on a tool whose values have already been changed
  // through the page.
  const auto [First, Second] = OpenTwice(P->PageControl1, P->TabBorder, P->TabOptions);
  EXPECT_GT(First, 0);
  EXPECT_EQ(First, Second);
}

TEST(NearestToolPage, WritesEveryControlAndMakesEachSubPageOnce)
{
  TEditorChart C;
  auto* T = MakeTool<TNearestTool>(C, C.Line);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TNearestToolEdit>(Host, T);
  ASSERT_NE(P, nullptr);
  // The hint style list is filled by the page from somewhere other than a fixed list in the tests,
  // so it is first checked to hold anything. The row below picks its item 2 and compares the
  // number with the tool's style value.
  EXPECT_GT(P->CBHintStyle->Items()->Count(), 0);
  using R = TEditorRow<TNearestToolEdit, TNearestTool>;
  // The two size rows show both sides of the range: 33 is taken as typed, 900 is cut to 200, the
  // end of the size up-down. The hint style row relies on the list's order matching the numeric
  // values of the style, item 2 standing for value 2.
  RunRows<TNearestToolEdit, TNearestTool>(
      *P, *T,
      {R{"size", [](auto& F) { TypeInto(F.Edit1, "33"); }, [](auto& X) { return X.Size() == 33; }},
       R{"size beyond range", [](auto& F) { TypeInto(F.Edit1, "900"); }, [](auto& X) { return X.Size() == 200; }},
       R{"diamond", [](auto& F) { ChooseText(F.CBStyle, "Diamond"); }, [](auto& X) { return X.Style() == hsDiamond; }},
       R{"no full repaint", [](auto& F) { ToggleCheck(F.CBFull); }, [](auto& X) { return !X.FullRepaint(); }},
       R{"distance", [](auto& F) { TypeInto(F.Edit2, "250"); }, [](auto& X) { return X.Distance() == 250; }},
       R{"hint", [](auto& F) { ToggleCheck(F.CBShowHint); }, [](auto& X) { return X.Hint(); }},
       R{"hint style", [](auto& F) { ChooseItem(F.CBHintStyle, 2); },
         [](auto& X) { return static_cast<int>(X.HintStyle()) == 2; }}});
  // The outline, the line and the fill are separate parts of the tool, each with a nested page on
  // its own sheet. They are opened in turn from Options to show that making one neither doubles
  // nor replaces another.
  for (TTabSheet* Sheet : {P->TabBorder, P->TabLine, P->TabPattern}) {
    const auto [First, Second] = OpenTwice(P->PageControl1, Sheet, P->TabOptions);
    EXPECT_GT(First, 0);
    EXPECT_EQ(First, Second);
  }
}

// For these two tools "no series" means that they work on every series, so the first row of the
// list is the "all" text and stands for a null series. One tool is opened with a series and one
// without, which covers both ways of choosing the starting row.
TEST(MarksTipAndDragMarksPages, OfferAllSeriesFirst)
{
  TEditorChart C;
  auto* Tip = MakeTool<TMarksTipTool>(C, C.Bar);
  auto* Drag = MakeTool<TDragMarksTool>(C);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TMarksTipToolEdit>(Host, Tip);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->CBSeries->Items()->Strings(0), ZuzMsg_All);
  EXPECT_EQ(P->CBSeries->SelectedObject(), C.Bar);
  ChooseItem(P->CBSeries, 0);
  // Choosing the first row must clear the series the tool was opened with. A page that merely
  // ignored the "all" row would leave the bar series here.
  EXPECT_EQ(Tip->Series(), nullptr);
  using R = TEditorRow<TMarksTipToolEdit, TMarksTipTool>;
  // The mark style row relies on item 3 standing for value 3 of the style. The two delays go to
  // different properties, and the rows type 300 into one and 1200 into the other, so fields that
  // were swapped would be noticed.
  RunRows<TMarksTipToolEdit, TMarksTipTool>(
      *P, *Tip,
      {R{"style", [](auto& F) { ChooseItem(F.CBMarkStyle, 3); },
         [](auto& X) { return static_cast<int>(X.Style()) == 3; }},
       R{"click", [](auto& F) { ChooseRadio(F.RGMouseAction, 1); },
         [](auto& X) { return X.MouseAction() == mtmClick; }},
       R{"delay", [](auto& F) { TypeInto(F.EDelay, "300"); }, [](auto& X) { return X.MouseDelay() == 300; }},
       R{"hide delay", [](auto& F) { TypeInto(F.Edit1, "1200"); }, [](auto& X) { return X.HideDelay() == 1200; }},
       R{"system hints off", [](auto& F) { ToggleCheck(F.CBSystem); }, [](auto& X) { return !X.SystemHints(); }}});
  OpenTab(P->PageControl1, P->TabFormat);
  EXPECT_GT(P->TabFormat->ControlCount(), 0);

  // A second host keeps the first page alive next to this one, so the two pages cannot share a
  // parent or a sheet. This tool has no series, hence the expected selection is row 0 and not a
  // row found by object.
  TEditorHost Host2(340, 260);
  auto* D = OpenPage<TDragMarksToolEditor>(Host2, Drag);
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->CBSeries->Items()->Strings(0), ZuzMsg_All);
  EXPECT_EQ(D->CBSeries->ItemIndex(), 0);
}

// A mark that the user has dragged is stored as a custom position of its series. The test gives
// both series such a mark and looks at which of them still has one after the reset button is
// pressed, once for all series and once for the line alone.
TEST(DragMarksPage, ResetsTheChosenSeriesOrEverySeries)
{
  TEditorChart C;
  C.Line->FillSampleValues(4);
  C.Bar->FillSampleValues(4);
  auto* T = MakeTool<TDragMarksTool>(C);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TDragMarksToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  // Stores a custom position for the mark at index 1, one of the four values filled in above, and
  // confirms that the series now reports having one. Without that confirmation the "reset" results
  // below could be true from the start. The ASSERT leaves only the lambda.
  auto Fix = [](TChartSeries* S) {
    TSeriesMarkPosition Moved;
    Moved.Custom = true;
    Moved.LeftTop = TPoint{40, 20};
    S->Marks()->Positions().Put(1, Moved);
    ASSERT_TRUE(S->Marks()->Positions().ExistCustom());
  };
  auto Fixed = [](TChartSeries* S) { return S->Marks()->Positions().ExistCustom(); };
  const struct {
    const char* Name;
    TChartSeries* Chosen;
    bool LineFixedAfter;
    bool BarFixedAfter;
  } Cases[] = {{"all", nullptr, false, false}, {"line only", C.Line, false, true}};
  // Both cases use the same page, tool and chart. Each begins by fixing a mark on both series
  // again, so the marks cleared by the first case do not influence the second.
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    Fix(C.Line);
    Fix(C.Bar);
    // Looking for a null object finds the "all" row, because that row carries no series; the
    // ASSERT on the tool's series confirms it. With "all" both series lose their custom marks, and
    // with the line chosen only the line does and the bar keeps its own.
    ChooseItem(P->CBSeries, P->CBSeries->Items()->IndexOfObject(K.Chosen));
    ASSERT_EQ(T->Series(), K.Chosen);
    P->BReset->Click();
    EXPECT_EQ(Fixed(C.Line), K.LineFixedAfter);
    EXPECT_EQ(Fixed(C.Bar), K.BarFixedAfter);
  }
}

// The list on this page sets the mouse cursor of the series the tool works on, not a property of
// the tool. Without a series there is nowhere to store it, so the list is disabled then. The test
// follows the control through no series, a series, no series again, and finally the button that
// opens the chooser.
TEST(DragPointPage, TheCursorIsTheChosenSeries)
{
  TEditorChart C;
  auto* T = MakeTool<TDragPointTool>(C);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TDragPointToolEdit>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_FALSE(P->CBCursor->Enabled());
  ChooseRadio(P->RGStyle, 1);
  EXPECT_EQ(T->DragStyle(), dsY);
  ChooseItem(P->CBSeries, P->CBSeries->Items()->IndexOfObject(C.Bar));
  EXPECT_TRUE(P->CBCursor->Enabled());
  // Keeps the drag style as it stands before a cursor is chosen. The same value is read again
  // afterwards: the choice belongs to the series and must leave the tool's own setting alone.
  const QByteArray ToolBefore = [&] {
    T->SetDragStyle(dsY);
    return QByteArray::number(T->DragStyle());
  }();
  ChooseText(P->CBCursor, "HandPoint");
  // Only the chosen series may take the cursor. The line is still at its default, which shows that
  // the page does not set the cursor for the series of the whole chart.
  EXPECT_EQ(C.Bar->Cursor(), crHandPoint);
  EXPECT_EQ(C.Line->Cursor(), crDefault);
  EXPECT_EQ(QByteArray::number(T->DragStyle()), ToolBefore);
  ChooseItem(P->CBSeries, 0);
  EXPECT_FALSE(P->CBCursor->Enabled());

  // "..." can always be clicked; it opens the chooser only for a series,
  // whose cursor then takes the choice.
  int Opened = 0;
  // ZuzShowModalDialog is a global that the pages call to run a dialog, so replacing it lets a
  // test answer without a user. The replacement holds a reference to a local counter and must not
  // stay in place once this function returns, which is why the old value is kept.
  const auto OldModal = ZuzShowModalDialog;
  ZuzShowModalDialog = [&Opened](TForm* F) {
    ++Opened;
    // The only dialog this page is expected to ask for here is the cursor chooser, so the form is
    // cast without a check. It is shown before an item is chosen, so that the choice is made in
    // the chooser as it looks to the user, and mrOk accepts it.
    auto* E = static_cast<TMouseCursorEdit*>(F);
    E->Show();
    ChooseItem(E->CBCursor, E->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
    return mrOk;
  };
  EXPECT_TRUE(P->SpeedButton1->Enabled());
  P->SpeedButton1->Click();
  EXPECT_EQ(Opened, 0) << "no series, no chooser";
  ChooseItem(P->CBSeries, P->CBSeries->Items()->IndexOfObject(C.Line));
  EXPECT_TRUE(P->SpeedButton1->Enabled());
  P->SpeedButton1->Click();
  // The old function goes back before the results are checked. From the replacement to this line
  // there are only EXPECTs, so no early return can skip it; an ASSERT added in between would need
  // a scope guard, as other tests here use.
  ZuzShowModalDialog = OldModal;
  EXPECT_EQ(Opened, 1);
  EXPECT_EQ(C.Line->Cursor(), crCross);
  // The bar keeps the cursor it was given earlier. The chooser's answer must go to the series
  // selected at the time of the click, which is the line.
  EXPECT_EQ(C.Bar->Cursor(), crHandPoint);
  EXPECT_EQ(P->CBCursor->CurrentItem(), QStringLiteral("Cross"));
}

// Opened on a tool whose series has a cursor of its own, the page shows
// that cursor and lets it be changed; without a series it shows the
// default cursor and keeps the list closed.
TEST(DragPointPage, OpensOnTheSeriesCursor)
{
  // The cursor is set on the series before a page exists, so the page has to read it when it
  // opens. The second tool has no series, and its values show what the page falls back to.
  TEditorChart C;
  C.Bar->SetCursor(crHandPoint);
  auto* WithSeries = MakeTool<TDragPointTool>(C, C.Bar);
  WithSeries->SetDragStyle(dsX);
  auto* Alone = MakeTool<TDragPointTool>(C);
  // The last column is the row of the style group, whose captions are X, Y and Both. The first
  // tool was set to the X style, hence 0; the second was left as made and shows 2, which is Both.
  const struct {
    const char* Name;
    TDragPointTool* Tool;
    bool Enabled;
    const char* Cursor;
    int32_t Style;
  } Cases[] = {{"with a series", WithSeries, true, "HandPoint", 0}, {"without one", Alone, false, "Default", 2}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TDragPointToolEdit>(Host, Case.Tool);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->CBCursor->Enabled(), Case.Enabled);
    EXPECT_EQ(P->CBCursor->CurrentItem(), QString::fromLatin1(Case.Cursor));
    EXPECT_EQ(P->RGStyle->ItemIndex(), Case.Style);
  }
}

// The program frees the series a cursor or drag-point tool is on while its
// page lives: the series combo shows "(none)", and what needs a series is
// disabled as for a tool shown without one.
TEST(SeriesToolPages, ASeriesFreedByTheProgramDisablesWhatNeedsOne)
{
  struct TCase {
    const char* Name;
    // Opens the page on a tool on Series; with it the controls enabled only
    // with a series (with snapping on for the snap style).
    std::function<std::pair<TSeriesToolEditor*, std::vector<TControl*>>(TEditorHost&, TEditorChart&, TChartSeries*)>
        Open;
  };
  const TCase Cases[] = {
      {"cursor",
       [](TEditorHost& Host, TEditorChart& C, TChartSeries* S) {
         auto* T = MakeTool<TCursorTool>(C, S);
         // Snapping is switched on because the snap style list needs it in addition to a series.
         // Otherwise that list would be disabled from the start and could not show that losing the
         // series disables it.
         T->SetSnap(true);
         auto* P = OpenPage<TCursorToolEditor>(Host, T);
         return std::pair<TSeriesToolEditor*, std::vector<TControl*>>{P, {P->CBSnap, P->CBZ, P->CBSnapStyle}};
       }},
      {"drag point",
       [](TEditorHost& Host, TEditorChart& C, TChartSeries* S) {
         auto* P = OpenPage<TDragPointToolEdit>(Host, MakeTool<TDragPointTool>(C, S));
         return std::pair<TSeriesToolEditor*, std::vector<TControl*>>{P, {P->CBCursor}};
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    TEditorHost Host(340, 260);
    const auto [P, NeedASeries] = Case.Open(Host, C, C.Line);
    ASSERT_NE(P, nullptr);
    // The controls must be enabled while the series exists. Only then does finding them disabled
    // after the series is freed say anything about the page having reacted.
    for (TControl* Control : NeedASeries)
      ASSERT_TRUE(Control->Enabled()) << Control->Name().toStdString();
    delete C.Line;
    // The series was a member of the chart helper and has just been deleted from outside. Clearing
    // the pointer keeps the helper from holding on to a freed object.
    C.Line = nullptr;
    EXPECT_EQ(P->CBSeries->ItemIndex(), 0) << "(none)";
    for (TControl* Control : NeedASeries)
      EXPECT_FALSE(Control->Enabled()) << Control->Name().toStdString();
  }
}

// Each control of a page lies inside its parent: a tool edited outside the
// chart editor gets its page at the page's own size, and a control beyond
// the edge (the Gantt page's "..." buttons) cannot be reached there.
TEST(SeriesToolPages, EveryControlLiesInsideThePageAtItsOwnSize)
{
  // Every case supplies only a tool; the page follows from the tool's class name. Cursor, nearest
  // point and drag point get the line, and the Gantt tool gets a series of its own kind, since the
  // helper's line and bar are not what it works on.
  struct TCase {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart&)> Make;
  };
  const TCase Cases[] = {
      {"cursor", [](TEditorChart& C) { return MakeTool<TCursorTool>(C, C.Line); }},
      {"draw line", [](TEditorChart& C) { return MakeTool<TDrawLineTool>(C); }},
      {"nearest point", [](TEditorChart& C) { return MakeTool<TNearestTool>(C, C.Line); }},
      {"marks tip", [](TEditorChart& C) { return MakeTool<TMarksTipTool>(C); }},
      {"drag marks", [](TEditorChart& C) { return MakeTool<TDragMarksTool>(C); }},
      {"drag point", [](TEditorChart& C) { return MakeTool<TDragPointTool>(C, C.Line); }},
      {"gantt",
       [](TEditorChart& C) {
         auto* G = new TGanttSeries(&C);
         C.AddSeries(G);
         return MakeTool<TGanttTool>(C, G);
       }},
      {"image", [](TEditorChart& C) { return MakeTool<TChartImageTool>(C); }},
  };
  // Every shown control of Parent and of its own children, but not the
  // property pages embedded in tab sheets (they have their own sizes).
  const std::function<void(TWinControl*)> ExpectInside = [&ExpectInside](TWinControl* Parent) {
    for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
      TControl* Child = Parent->Controls(I);
      // Hidden controls cannot be out of reach, so they are passed over. Embedded forms are left
      // out together with everything inside them, because the recursion below is skipped for them
      // too.
      if (!Child->Visible() || dynamic_cast<TCustomForm*>(Child))
        continue;
      // Positions are relative to the parent, so a child's right edge is compared with the
      // parent's client width: a button at Left 300 with Width 60 needs at least 360. Touching the
      // edge is allowed. The next check does the same for the bottom edge and the client height.
      EXPECT_LE(Child->Left() + Child->Width(), Parent->ClientWidth())
          << Child->ClassName().toStdString() << " at " << Child->Left() << "," << Child->Top();
      EXPECT_LE(Child->Top() + Child->Height(), Parent->ClientHeight())
          << Child->ClassName().toStdString() << " at " << Child->Left() << "," << Child->Top();
      // Only windowed controls can hold children, and each level is measured against its own
      // parent, not against the page. The function is held in a named std::function, captured by
      // reference, because a lambda cannot otherwise call itself.
      if (auto* Inner = dynamic_cast<TWinControl*>(Child))
        ExpectInside(Inner);
    }
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    TZuzCustomTool* T = Case.Make(C);
    const TClassInfo* Class = ZuzGetClass(T->GetEditorClass());
    ASSERT_NE(Class, nullptr);
    // No owner is passed, so the unique_ptr alone frees the page. It is declared after the chart
    // and so goes before it, which means the tool is still there while the page is destroyed.
    std::unique_ptr<TForm> Page(dynamic_cast<TForm*>(Class->CreateComponent(nullptr)));
    ASSERT_NE(Page, nullptr);
    // With alNone the page keeps the size it was designed with. OpenPage uses alClient instead,
    // which would stretch the page to its host and hide controls lying beyond the page's own edge.
    Page->SetAlign(alNone);
    // The tag is how a page learns which object it edits, so it has to be set before Show. The
    // pointer is turned into a TObject* first because a base pointer need not have the same
    // address as the derived one, and whoever reads the number back has to know which type it was
    // made from.
    Page->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(T)));
    Page->Show();
    ExpectInside(Page.get());
  }
}

// The ranges and steps of the up-downs and track bars of the pages of the
// tools that point at one series, the position the Gantt page's tolerance
// shows and the boxes the region page ticks without a tool to edit.
TEST(SeriesToolPages, RangesStepsAndDesignPositions)
{
  // Qt needs its application object before the first widget. No chart and no tool are made in this
  // test, so the call is made here explicitly, ahead of the host.
  EnsureQtApplication();
  TEditorHost Host(360, 280);
  auto* Cursor = PageWithNoTool<TCursorToolEditor>(Host);
  auto* DrawLine = PageWithNoTool<TDrawLineEdit>(Host);
  auto* Nearest = PageWithNoTool<TNearestToolEdit>(Host);
  auto* MarksTip = PageWithNoTool<TMarksTipToolEdit>(Host);
  auto* Gantt = PageWithNoTool<TGanttToolEditor>(Host);
  auto* Band = PageWithNoTool<TSeriesBandToolEdit>(Host);
  auto* Region = PageWithNoTool<TSeriesRegionEditor>(Host);
  auto* Palette = PageWithNoTool<TLegendPaletteEditor>(Host);
  // The columns are a name for the message, the control, its lowest and highest position and its
  // step. Other tests depend on these numbers: 5000 typed as a cursor size becomes 1000, 900 as
  // the nearest size becomes 200, and one click on the marks tip hide delay takes 1500 to 1550.
  ExpectControlRanges({
      {"cursor horizontal size", Cursor->UDHorizSize, 0, 1000, 1},
      {"cursor vertical size", Cursor->UDVertSize, 0, 1000, 1},
      {"cursor scope size", Cursor->UDScope, 0, 1000, 1},
      {"cursor click tolerance", Cursor->UDClick, 0, 1000, 1},
      {"draw line click tolerance", DrawLine->UDClick, 0, 1000, 1},
      {"nearest size", Nearest->UDSize, 0, 200, 1},
      {"nearest distance", Nearest->UDDistance, 0, 10000, 1},
      {"marks tip delay", MarksTip->UDDelay, 0, 32000, 50},
      {"marks tip hide delay", MarksTip->UDHideDelay, 0, 32000, 50},
      {"gantt tolerance", Gantt->UpDown1, 0, 100, 1},
      {"band transparency", Band->TBTransp, 0, 100, 5},
      {"region transparency", Region->TBTransp, 0, 100, 5},
      {"legend palette left", Palette->UDLeft, -32000, 32000, 5},
      {"legend palette top", Palette->UDTop, -32000, 32000, 5},
      {"legend palette width", Palette->UDWidth, 0, 32000, 1},
      {"legend palette height", Palette->UDHeight, 0, 32000, 1},
  });
  EXPECT_EQ(Gantt->UpDown1->Position(), 5);
  EXPECT_TRUE(Region->CBAutoBounds->Checked());
  EXPECT_TRUE(Region->CBUseOrigin->Checked());
  // The fixed lists hold their items in the order of the kinds they stand
  // for, and each page's tabs come in the order the user meets them.
  auto* DragPoint = PageWithNoTool<TDragPointToolEdit>(Host);
  auto* Image = PageWithNoTool<TChartImageToolEditor>(Host);
  // The pages and tests translate between a row's number and the value it stands for, so an item
  // moved within a list would silently select something else. An ampersand marks the letter used
  // as the accelerator and is part of the caption.
  ExpectListItems({
      {"cursor style", Cursor->CBStyle->Items(), {"Horizontal", "Vertical", "Both", "Scope", "Scope only"}},
      {"cursor scope style", Cursor->CBScopeStyle->Items(), {"Rectangle", "Circle", "Diamond", "Empty", "Camera"}},
      {"cursor snap style", Cursor->CBSnapStyle->Items(), {"Default", "Horizontal", "Vertical"}},
      {"draw line button", DrawLine->CBButton->Items(), {"Left", "Right", "Middle"}},
      {"draw line style",
       DrawLine->CBStyle->Items(),
       {"Line", "Horiz. Parallel", "Vert. Parallel", "Rectangle", "Ellipse"}},
      {"nearest style", Nearest->CBStyle->Items(), {"None", "Circle", "Rectangle", "Diamond", "Series"}},
      {"marks tip mouse action", MarksTip->RGMouseAction->Items(), {"&Move", "&Click"}},
      {"drag point style", DragPoint->RGStyle->Items(), {"&X", "&Y", "&Both"}},
      {"band condition", Band->RGCondition->Items(), {"&All", "&Lower", "&Higher"}},
      {"palette axis", Palette->RGAxis->Items(), {"&Default", "Oth&er", "Bo&th"}},
      {"palette units", Palette->CBUnits->Items(), {"Percent", "Pixels"}},
  });
  EXPECT_EQ(2, MarksTip->RGMouseAction->Columns());
  // Without a tool the drag style opens on its third caption, "Both". A tool made without setting
  // a style opens on the same row, so the page without a tool agrees with a fresh tool.
  EXPECT_EQ(2, DragPoint->RGStyle->ItemIndex());
  // Captions are compared as whole lists, so an added, missing or moved tab fails, not only a
  // renamed one.
  const std::pair<const TPageControl*, QStringList> Rows[] = {
      {Cursor->PageControl1, {"Style", "Snap", "Mouse", "Border", "Annotation"}},
      {DrawLine->PageControl1, {"Options", "Border"}},
      {Nearest->PageControl1, {"Options", "Border", "Line", "Pattern"}},
      {MarksTip->PageControl1, {"Options", "Format"}},
      {Image->PageControl1, {"Image", "Border"}},
      {Band->PageControl1, {"Options", "Format", "Border", "Pattern"}},
      {Region->PageControl1, {"Options", "Format", "Border", "Pattern", "Origin"}},
      {Palette->PageControl1, {"Options", "Position", "Size", "Panel", "Axes", "Lines", "Border", "Pointer", "Titles"}},
  };
  for (const auto& [Pages, Expected] : Rows)
    EXPECT_EQ(Expected, TabCaptions(Pages));
  EXPECT_EQ(Region->TabOptions, Region->PageControl1->ActivePage());
}

// The chart also holds the helper's line and bar, and neither may be offered. The single entry is
// the Gantt series itself at row 0: this list has no "(none)" row in front, unlike those of the
// cursor and drag point pages.
TEST(GanttToolPage, ListsOnlyGanttSeries)
{
  TEditorChart C;
  auto* G = new TGanttSeries(&C);
  G->SetTitle(QStringLiteral("Survey legs"));
  C.AddSeries(G);
  auto* T = MakeTool<TGanttTool>(C, G);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TGanttToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  ASSERT_EQ(P->CBSeries->Items()->Count(), 1);
  EXPECT_EQ(P->CBSeries->Items()->Objects(0), G);
  EXPECT_EQ(P->CBSeries->ItemIndex(), 0);
  EXPECT_FALSE(P->CreatingForm);
  using R = TEditorRow<TGanttToolEditor, TGanttTool>;
  // The tool starts with dragging and resizing allowed, as one toggle has to switch each of them
  // off. The two cursor rows choose different names, so a row writing into the other's property
  // would be caught.
  RunRows<TGanttToolEditor, TGanttTool>(
      *P, *T,
      {R{"tolerance", [](auto& F) { TypeInto(F.Edit1, "12"); }, [](auto& X) { return X.MinPixels() == 12; }},
       R{"no drag", [](auto& F) { ToggleCheck(F.CBAllowDrag); }, [](auto& X) { return !X.AllowDrag(); }},
       R{"no resize", [](auto& F) { ToggleCheck(F.CBAllowResize); }, [](auto& X) { return !X.AllowResize(); }},
       R{"drag cursor", [](auto& F) { ChooseText(F.CBCursorDrag, "Cross"); },
         [](auto& X) { return X.CursorDrag() == crCross; }},
       R{"resize cursor", [](auto& F) { ChooseText(F.CBCursorResize, "HandPoint"); },
         [](auto& X) { return X.CursorResize() == crHandPoint; }}});
}

// Both cursor rows list the names sorted without regard to case, as every
// sorted list of the program: "HandPoint" before "HSplit".
TEST(GanttToolPage, CursorRowsAreSortedIgnoringCase)
{
  // The tool has no series here, and the cursor rows must be filled all the same: their names come
  // from the list of cursors and not from the chart.
  TEditorChart C;
  auto* T = MakeTool<TGanttTool>(C);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TGanttToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  for (TComboFlat* Row : {P->CBCursorDrag, P->CBCursorResize}) {
    TStringList* Names = Row->Items();
    // By character code a capital S comes before a small a, which would put "HSplit" ahead of
    // "HandPoint". Ignoring case compares s with a and gives the opposite order, so this pair
    // tells the two ways of sorting apart.
    const int32_t Hand = Names->IndexOf(QStringLiteral("HandPoint"));
    const int32_t Split = Names->IndexOf(QStringLiteral("HSplit"));
    ASSERT_GE(Hand, 0);
    ASSERT_GE(Split, 0);
    EXPECT_LT(Hand, Split);
    // Having one pair in order does not prove the list sorted, so each name is also compared with
    // the one before it. The comparison allows equal neighbours. It starts at 1 because the first
    // name has none before it.
    for (int32_t I = 1; I < Names->Count(); ++I)
      EXPECT_LE(QString::compare(Names->Strings(I - 1), Names->Strings(I), Qt::CaseInsensitive), 0)
          << Names->Strings(I - 1).toStdString() << " before " << Names->Strings(I).toStdString();
  }
}

// Each "..." opens the cursor chooser for the tool, on the cursor its row
// shows; the cursor chosen there is the tool's and its row's.
TEST(GanttToolPage, EachCursorButtonStoresTheChosenCursor)
{
  // Records what the chooser was opened with, namely the cursor it started on and the component it
  // was opened for, so the test can check the request as well as the answer.
  struct TAsked {
    TCursor Cursor;
    TComponent* For;
  };
  std::vector<TAsked> Asked;
  const auto OldModal = ZuzShowModalDialog;
  // Puts the global back however the test ends. The loop below contains ASSERTs, which return at
  // once on failure, and the replacement holds a reference to the local vector that is gone by
  // then.
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = OldModal; });
  ZuzShowModalDialog = [&Asked](TForm* F) {
    auto* E = static_cast<TMouseCursorEdit*>(F);
    Asked.push_back({E->TheCursor, E->TheComponent});
    E->Show();
    ChooseItem(E->CBCursor, E->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
    return mrOk;
  };
  // Pointers to members let one set of steps serve both buttons. Besides the button's own row and
  // cursor, each case names the tool's other cursor, which must come through unchanged; that is
  // what catches two buttons wired to the same property.
  struct TCase {
    const char* Name;
    TSpeedButton* TGanttToolEditor::*Button;
    TComboFlat* TGanttToolEditor::*Row;
    TCursor (TGanttTool::*Get)() const;
    TCursor (TGanttTool::*Other)() const;
  };
  const TCase Cases[] = {
      {"drag", &TGanttToolEditor::SpeedButton1, &TGanttToolEditor::CBCursorDrag, &TGanttTool::CursorDrag,
       &TGanttTool::CursorResize},
      {"resize", &TGanttToolEditor::SpeedButton2, &TGanttToolEditor::CBCursorResize, &TGanttTool::CursorResize,
       &TGanttTool::CursorDrag},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The record is shared by the cases because the replaced function refers to it. Emptying it
    // makes the count of one below mean one dialog for this button.
    Asked.clear();
    TEditorChart C;
    auto* T = MakeTool<TGanttTool>(C);
    // The two starting cursors differ from each other and from "Cross", the chooser's answer. The
    // chooser opened on the wrong row's cursor, or a choice that was not stored, is therefore
    // visible.
    T->SetCursorDrag(crIBeam);
    T->SetCursorResize(crSizeAll);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TGanttToolEditor>(Host, T);
    ASSERT_NE(P, nullptr);
    const TCursor Before = (T->*Case.Get)();
    const TCursor OtherBefore = (T->*Case.Other)();
    (P->*Case.Button)->Click();
    // Stops here when the button opened no dialog, since the next lines read the first record.
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Cursor, Before);
    EXPECT_EQ(Asked[0].For, T);
    EXPECT_EQ((T->*Case.Get)(), crCross);
    EXPECT_EQ((P->*Case.Row)->CurrentItem(), QStringLiteral("Cross"));
    EXPECT_EQ((T->*Case.Other)(), OtherBefore);
  }
}

// One button serves two purposes. While the tool has no picture it reads as browsing and asks for
// a file; once there is a picture it reads as clearing and removes it. Caption, preview and the
// save button have to change together, so they are checked after each of the three clicks.
TEST(ImageToolPage, BrowsesAndClearsThePicture)
{
  TEditorChart C;
  auto* T = MakeTool<TChartImageTool>(C, C.Line);
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("seabed.bmp"));
  QImage Picture(8, 6, QImage::Format_RGB32);
  Picture.fill(Qt::darkCyan);
  ASSERT_TRUE(Picture.save(File));
  // While this object lives it answers the file dialog and counts how often it was asked. Until it
  // is given a file name it answers as a cancelled dialog, which is what the first click below
  // gets.
  TFileAnswer Answer;
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TChartImageToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Button1->Caption(), ZuzMsg_BrowseImage);
  EXPECT_FALSE(P->BSave->Enabled());
  // A cancelled file dialog changes nothing.
  P->Button1->Click();
  EXPECT_EQ(Answer.Calls, 1);
  EXPECT_EQ(T->Picture()->Graphic(), nullptr);
  EXPECT_EQ(P->Button1->Caption(), ZuzMsg_BrowseImage);

  // From now on the dialog returns the bitmap written above. Its width of 8 is checked after the
  // click to show that this file was read, not merely that some graphic exists.
  Answer.FileName = File;
  P->Button1->Click();
  ASSERT_NE(T->Picture()->Graphic(), nullptr);
  EXPECT_EQ(T->Picture()->Width(), 8);
  EXPECT_EQ(P->Button1->Caption(), ZuzMsg_ClearImage);
  EXPECT_TRUE(P->BSave->Enabled());
  EXPECT_NE(P->Image1->Picture()->Graphic(), nullptr);

  // The third click finds a picture, so it clears. The call count staying at 2 shows that it took
  // the clearing path and did not ask for a file and get an answer that emptied the picture.
  P->Button1->Click();
  EXPECT_EQ(Answer.Calls, 2) << "clearing asks for no file";
  EXPECT_EQ(T->Picture()->Graphic(), nullptr);
  EXPECT_EQ(P->Button1->Caption(), ZuzMsg_BrowseImage);
  EXPECT_FALSE(P->BSave->Enabled());
  EXPECT_EQ(P->Image1->Picture()->Graphic(), nullptr);
}

// "&Save..." writes the tool's picture to the file the save dialog names;
// a cancelled dialog writes nothing.
TEST(ImageToolPage, SavesTheToolsPictureWhereTheDialogSays)
{
  TEditorChart C;
  auto* T = MakeTool<TChartImageTool>(C, C.Line);
  // The size of 7 by 5 and the single colour are used at the end to recognise the saved file. The
  // picture is put into the tool before the page is opened, so the save button has to be enabled
  // from the tool's state at opening.
  QImage Picture(7, 5, QImage::Format_RGB32);
  Picture.fill(qRgb(0, 128, 128));
  TBitmap Bitmap(7, 5);
  *Bitmap.ImageData() = Picture;
  T->Picture()->Assign(&Bitmap);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TChartImageToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  ASSERT_TRUE(P->BSave->Enabled());
  QTemporaryDir Dir;
  TFileAnswer Answer;
  // No file name has been given yet, so this dialog counts as cancelled. The recorded request must
  // be for saving and not for opening, and the folder must still be empty.
  P->BSave->Click();
  EXPECT_EQ(Answer.Calls, 1);
  EXPECT_TRUE(Answer.Asked.Save);
  EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());

  Answer.FileName = Dir.filePath(QStringLiteral("seabed.bmp"));
  P->BSave->Click();
  EXPECT_EQ(Answer.Calls, 2);
  const QImage Saved(Answer.FileName);
  ASSERT_FALSE(Saved.isNull());
  EXPECT_EQ(Saved.size(), QSize(7, 5));
  // The pixel at (3, 2) is the middle of the picture. The mask drops the alpha byte, which a
  // bitmap file need not bring back, and compares only red, green and blue. The colour can be
  // compared exactly because the bitmap format loses nothing.
  EXPECT_EQ(Saved.pixel(3, 2) & 0xFFFFFF, qRgb(0, 128, 128) & 0xFFFFFF);
}

// "&Filters..." edits the tool's picture, not the graphic it held when
// asked: program code giving the tool another picture while the dialog is
// up (a player drawing its frames there) is what the dialog then previews
// and filters.
TEST(ImageToolPage, TheFiltersDialogFollowsThePictureItWasOpenedFor)
{
  // The tool starts with a picture of 4 by 4 and is given one of 8 by 6 while the dialog is up.
  // The size of the preview tells which of the two the dialog is working on.
  TEditorChart C;
  auto* T = MakeTool<TChartImageTool>(C, C.Line);
  TBitmap First(4, 4);
  T->Picture()->Assign(&First);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TChartImageToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  // A default QSize is invalid and equals no real picture size. If the dialog never opened, or had
  // no preview bitmap, the final comparison therefore fails and does not pass by accident.
  QSize Previewed;
  const auto OldModal = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([OldModal] { ZuzShowModalDialog = OldModal; });
  ZuzShowModalDialog = [&](TForm* F) {
    auto* E = dynamic_cast<TFiltersEditor*>(F);
    EXPECT_NE(E, nullptr);
    if (!E)
      return mrCancel;
    E->Show();
    // The exchange happens inside the replaced dialog function, which is the time the dialog is
    // open. The repaint is asked for explicitly afterwards, so the size read below is that of a
    // preview drawn after the exchange.
    TBitmap Next(8, 6);
    T->Picture()->Assign(&Next);
    E->RepaintPreview();
    if (E->IBitmap)
      Previewed = QSize(E->IBitmap->Width(), E->IBitmap->Height());
    return mrOk;
  };
  P->BFilters->Click();
  EXPECT_EQ(Previewed, QSize(8, 6));
}

// A page that no longer edits the tool whose picture it showed (shown
// again with none, or the tool freed under it) offers "Browse..." with an
// empty preview and no "Save...", as it opens with no tool: a "Clear"
// and a "Save..." left from that tool would do nothing at all.
TEST(ImageToolPage, LettingGoOfItsToolDropsThatToolsPicture)
{
  // Both ways of losing the tool are run through the same checks. After the second one the tool's
  // pointer is dead, so the checks below read the page only and never the tool.
  struct Row {
    const char* Name;
    std::function<void(TChartImageToolEditor*, TChartImageTool*)> LetGo;
  };
  const Row Rows[] = {
      {"shown again with no tool", [](TChartImageToolEditor* P, TChartImageTool*) { ShowPageAgainFor(P, nullptr); }},
      {"its tool freed", [](TChartImageToolEditor*, TChartImageTool* T) { delete T; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TEditorChart C;
    auto* T = MakeTool<TChartImageTool>(C, C.Line);
    TBitmap Picture(4, 4);
    T->Picture()->Assign(&Picture);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TChartImageToolEditor>(Host, T);
    ASSERT_NE(P, nullptr);
    // The page has to show the picture first. A page that had failed to load it would already look
    // the way it should look after letting go.
    ASSERT_EQ(P->Button1->Caption(), ZuzMsg_ClearImage);
    ASSERT_NE(P->Image1->Picture()->Graphic(), nullptr);
    R.LetGo(P, T);
    EXPECT_EQ(P->Button1->Caption(), ZuzMsg_BrowseImage);
    // The button's tag is checked next to its caption, since the two go together: 0 belongs to the
    // browsing state. A caption changed alone would leave the button half in its clearing state.
    EXPECT_EQ(P->Button1->Tag(), 0);
    EXPECT_FALSE(P->BSave->Enabled());
    EXPECT_EQ(P->Image1->Picture()->Graphic(), nullptr);
  }
}

// ---------------------------------------------------------------------------
// Band, region and legend palette

TEST(SeriesBandPage, BoundValueOnlyWithoutSecondSeries)
{
  TEditorChart C;
  auto* T = MakeTool<TSeriesBandTool>(C, C.Line);
  T->SetBoundValue(3);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TSeriesBandToolEdit>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->CBSeries2->Items()->Strings(0), QStringLiteral("(none)"));
  EXPECT_TRUE(P->EBound->Enabled());
  // A band is closed either by a second series or by a fixed bound, so choosing a second series
  // disables the bound's edit. Going back to the first row clears the series and makes the bound
  // count again. The bound the tool was given stays in the tool in the meantime.
  ChooseItem(P->CBSeries2, P->CBSeries2->Items()->IndexOfObject(C.Bar));
  EXPECT_EQ(T->Series2(), C.Bar);
  EXPECT_FALSE(P->EBound->Enabled());
  ChooseItem(P->CBSeries2, 0);
  EXPECT_EQ(T->Series2(), nullptr);
  EXPECT_TRUE(P->EBound->Enabled());

  // The text is put together with the decimal separator in force, so the test reads the same
  // number under any locale: "12.5" with a point, "12,5" with a comma.
  const String Twelve = QStringLiteral("12") + String(FormatSettings.DecimalSeparator) + QStringLiteral("5");
  const struct {
    String Text;
    double Bound;
  } Bounds[] = {{Twelve, 12.5}, {QStringLiteral("deep"), 12.5}, {QStringLiteral("-4"), -4}};
  // The rows run on one edit and build on each other. "12.5" sets the bound; "deep" is not a
  // number, so the bound stays at the 12.5 of the row before and does not fall to zero; "-4" shows
  // that the edit still works after the bad text and takes negative values.
  for (const auto& B : Bounds) {
    SCOPED_TRACE(B.Text.toStdString());
    P->EBound->SetText(B.Text);
    EXPECT_DOUBLE_EQ(T->BoundValue(), B.Bound);
  }
  using R = TEditorRow<TSeriesBandToolEdit, TSeriesBandTool>;
  RunRows<TSeriesBandToolEdit, TSeriesBandTool>(
      *P, *T,
      {R{"not behind", [](auto& F) { ToggleCheck(F.CBDrawBehindSeries); },
         [](auto& X) { return !X.DrawBehindSeries(); }},
       R{"higher", [](auto& F) { ChooseRadio(F.RGCondition, 2); }, [](auto& X) { return X.Condition() == bcHigher; }},
       R{"transparency", [](auto& F) { F.TBTransp->SetPosition(35); },
         [](auto& X) { return X.Transparency() == 35; }}});
  // The label beside the bar repeats its position as text, so it has to follow the 35 set by the
  // last row.
  EXPECT_EQ(P->LTransp->Caption(), QStringLiteral("35"));
}

// A series the program frees while the band page shows: when it was the
// second series, the tool is left without one and the bound applies again;
// any other series leaves the bound as the second series wants it.
TEST(SeriesBandPage, ASecondSeriesFreedGivesTheBoundBack)
{
  // In the second case the band loses its own series but keeps the second one, so the bound must
  // stay disabled. This keeps the page from enabling the edit on the loss of whichever series it
  // hears about.
  const struct {
    const char* Name;
    bool FreeSecond;
    bool BoundEnabled;
  } Cases[] = {{"the second series freed", true, true}, {"the band's own series freed", false, false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    // The test adds two series of its own and leaves the helper's line and bar alone, since one of
    // the two is deleted and the helper's pointers must stay valid.
    auto* Own = new TLineSeries(&C);
    C.AddSeries(Own);
    auto* Second = new TBarSeries(&C);
    C.AddSeries(Second);
    auto* T = MakeTool<TSeriesBandTool>(C, Own);
    T->SetSeries2(Second);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TSeriesBandToolEdit>(Host, T);
    ASSERT_NE(P, nullptr);
    ASSERT_FALSE(P->EBound->Enabled());
    // One arm is cast to the common base because a line and a bar pointer have no type in common
    // for the conditional operator.
    delete (Case.FreeSecond ? static_cast<TChartSeries*>(Second) : Own);
    EXPECT_EQ(T->Series2(), Case.FreeSecond ? nullptr : Second);
    // The list has to agree with the tool in both cases: an empty choice once the second series is
    // gone, and the second series itself when the other one was freed.
    EXPECT_EQ(P->CBSeries2->SelectedObject(), T->Series2());
    EXPECT_EQ(P->EBound->Enabled(), Case.BoundEnabled);
  }
}

TEST(SeriesRegionPage, BoundsFollowAutomaticAndBadTextKeepsValues)
{
  TEditorChart C;
  auto* T = MakeTool<TSeriesRegionTool>(C, C.Line);
  T->SetLowerBound(2);
  T->SetOrigin(1);
  // The stream holds the chart with its tools, so comparing it before and after opening the page
  // shows whether filling the controls wrote anything back. It is taken after the tool's values
  // are set and before the page exists.
  const QByteArray Before = C.Stream();
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TSeriesRegionEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(Before, C.Stream()) << "showing wrote into the tool";
  // Giving the tool a lower bound did not switch the automatic bounds off. The page therefore
  // opens with the box ticked and both edits disabled, although the tool holds a bound of 2.
  EXPECT_TRUE(T->AutoBounds());
  EXPECT_FALSE(P->ELower->Enabled());
  EXPECT_FALSE(P->EUpper->Enabled());
  ToggleCheck(P->CBAutoBounds);
  EXPECT_FALSE(T->AutoBounds());
  EXPECT_TRUE(P->ELower->Enabled());
  EXPECT_TRUE(P->EUpper->Enabled());
  using R = TEditorRow<TSeriesRegionEditor, TSeriesRegionTool>;
  // The row with "x" follows the one with "-3" on purpose: text that is no number must leave the
  // bound at -3. The bounds can be typed because the automatic box was unticked just above. The
  // toggles for the origin and for drawing behind start from ticked boxes.
  RunRows<TSeriesRegionEditor, TSeriesRegionTool>(
      *P, *T,
      {R{"lower", [](auto& F) { TypeInto(F.ELower, "-3"); }, [](auto& X) { return X.LowerBound() == -3; }},
       R{"lower not a number", [](auto& F) { TypeInto(F.ELower, "x"); }, [](auto& X) { return X.LowerBound() == -3; }},
       R{"upper", [](auto& F) { TypeInto(F.EUpper, "8"); }, [](auto& X) { return X.UpperBound() == 8; }},
       R{"origin", [](auto& F) { TypeInto(F.EOrigin, "4"); }, [](auto& X) { return X.Origin() == 4; }},
       R{"no origin", [](auto& F) { ToggleCheck(F.CBUseOrigin); }, [](auto& X) { return !X.UseOrigin(); }},
       R{"transparency", [](auto& F) { F.TBTransp->SetPosition(60); }, [](auto& X) { return X.Transparency() == 60; }},
       R{"not behind", [](auto& F) { ToggleCheck(F.CBBehind); }, [](auto& X) { return !X.DrawBehindSeries(); }},
       R{"colour",
         [](auto& F) {
           // Answers the colour dialog with this colour for as long as it is in scope. It ends
           // with the row, so a dialog opened by mistake in a later row would not be given the
           // same answer.
           TColorDialogAnswer Answer(0x3060A0);
           F.ButtonColor1->Click();
         },
         [](auto& X) { return X.Color() == TColor(0x3060A0); }}});
  for (TTabSheet* Sheet : {P->TabBorder, P->TabPattern, P->TabOrigin}) {
    const auto [First, Second] = OpenTwice(P->PageControl1, Sheet, P->TabOptions);
    EXPECT_GT(First, 0);
    EXPECT_EQ(First, Second);
  }
}

// The tool editor shows a page again each time its tab comes back, and
// the tool may have changed meanwhile (dragged on the chart, set by the
// program): every filling leaves the tool as it is, even where an edit
// cannot show the value exactly (a third as decimal text, a size past the
// up-down's range).
TEST(ToolPagesShownAgain, FillingWritesNothingIntoTheTool)
{
  // A third has no finite decimal form. Whatever number of digits the edit shows, reading its text
  // back gives a slightly different value, so a page that wrote its edits back while filling them
  // would change the stream.
  const double Third = 1.0 / 3.0;
  struct Row {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart&)> Make;
    std::function<TForm*(TEditorHost&, TZuzCustomTool*)> Open;
    // Gives the tool values of the same kind, other than the first ones.
    std::function<void(TZuzCustomTool*)> Change;
  };
  const Row Rows[] = {
      {"series region bounds and origin",
       [](TEditorChart& C) -> TZuzCustomTool* {
         auto* T = MakeTool<TSeriesRegionTool>(C, C.Line);
         // With automatic bounds off, the bound edits are enabled and filled like those a user may
         // change, which is when a fill could be mistaken for typing.
         T->SetAutoBounds(false);
         return T;
       },
       [](TEditorHost& Host, TZuzCustomTool* T) -> TForm* { return OpenPage<TSeriesRegionEditor>(Host, T); },
       [Third](TZuzCustomTool* T) {
         auto* R = static_cast<TSeriesRegionTool*>(T);
         R->SetLowerBound(Third);
         R->SetUpperBound(2 * Third);
         R->SetOrigin(Third);
       }},
      {"legend palette size past the up-downs",
       [](TEditorChart& C) -> TZuzCustomTool* {
         auto* Surface = new TSurfaceSeries(&C);
         C.AddSeries(Surface);
         auto* T = MakeTool<TLegendPaletteTool>(C, Surface);
         // Positions in percent are limited to 100, so the tool is put in pixels to keep that
         // limit out of the case.
         T->SetPositionUnits(muPixels);
         return T;
       },
       [](TEditorHost& Host, TZuzCustomTool* T) -> TForm* { return OpenPage<TLegendPaletteEditor>(Host, T); },
       [](TZuzCustomTool* T) {
         auto* P = static_cast<TLegendPaletteTool*>(T);
         // The page's width and height up-downs end at 32000. If the page stored the position they
         // can show, 40000 and 33000 would both come back as 32000.
         P->SetWidth(40000);
         P->SetHeight(33000);
       }},
      {"gantt tolerance past the up-down", [](TEditorChart& C) -> TZuzCustomTool* { return MakeTool<TGanttTool>(C); },
       [](TEditorHost& Host, TZuzCustomTool* T) -> TForm* { return OpenPage<TGanttToolEditor>(Host, T); },
       [](TZuzCustomTool* T) { static_cast<TGanttTool*>(T)->SetMinPixels(150); }},
      {"series band bound", [](TEditorChart& C) -> TZuzCustomTool* { return MakeTool<TSeriesBandTool>(C, C.Line); },
       [](TEditorHost& Host, TZuzCustomTool* T) -> TForm* { return OpenPage<TSeriesBandToolEdit>(Host, T); },
       [Third](TZuzCustomTool* T) { static_cast<TSeriesBandTool*>(T)->SetBoundValue(Third); }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TEditorChart C;
    TZuzCustomTool* Tool = R.Make(C);
    TEditorHost Host(400, 300);
    TForm* Page = R.Open(Host, Tool);
    ASSERT_NE(nullptr, Page);
    // The tool changes while its page is hidden, as it does when it is dragged on the chart with
    // another tab open. The values differ from those of the first showing, so the edits have to be
    // filled again and their change handlers get a chance to run.
    Page->Hide();
    R.Change(Tool);
    // Taken after the change and before the page returns, so the only thing that can make a
    // difference is the filling itself.
    const QByteArray Before = C.Stream();
    Page->Show();
    // Makes sure that the page really came back. A page that stayed hidden would fill nothing, and
    // the comparison below would hold for the wrong reason.
    ASSERT_TRUE(Page->Showing());
    EXPECT_EQ(Before, C.Stream());
  }
}

// Covers the order of the series list and the meaning of the two position units. The polar grid is
// added to the chart before the surface but must be listed after it, so the list is not simply in
// chart order; the helper's line and bar are not listed at all.
TEST(LegendPalettePage, ListsPaletteSeriesFirstAndLimitsPercentPositions)
{
  TEditorChart C;
  auto* Polar = new TPolarGridSeries(&C);
  C.AddSeries(Polar);
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  auto* T = MakeTool<TLegendPaletteTool>(C, Surface);
  // The unit is set first, so the position of 250 is given as pixels from the start and lies
  // outside what percent allows.
  T->SetPositionUnits(muPixels);
  T->SetLeft(250);
  T->SetTop(40);
  TEditorHost Host(400, 300);
  auto* P = OpenPage<TLegendPaletteEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  ASSERT_EQ(P->CBSeries->Items()->Count(), 2);
  EXPECT_EQ(P->CBSeries->Items()->Objects(0), Surface);
  EXPECT_EQ(P->CBSeries->Items()->Objects(1), Polar);
  EXPECT_EQ(P->CBUnits->ItemIndex(), 1);
  EXPECT_EQ(P->ECustLeft->Text(), QStringLiteral("250"));

  // Switching to percent limits both positions to 100: the left of 250 becomes 100, while the top
  // of 40 is within range and stays. The numbers are cut and not converted in proportion to the
  // chart.
  ChooseText(P->CBUnits, "Percent");
  EXPECT_EQ(T->PositionUnits(), muPercent);
  EXPECT_EQ(T->Left(), 100);
  EXPECT_EQ(T->Top(), 40);
  // Going back to pixels lifts the limit but does not bring the old 250 back, because the tool
  // itself was changed to 100 by the step before.
  ChooseText(P->CBUnits, "Pixels");
  EXPECT_EQ(T->PositionUnits(), muPixels);
  EXPECT_EQ(T->Left(), 100);
  // Back in pixels, a position past 100 is the user's to give again.
  TypeInto(P->ECustLeft, "250");
  EXPECT_EQ(T->Left(), 250);

  using R = TEditorRow<TLegendPaletteEditor, TLegendPaletteTool>;
  RunRows<TLegendPaletteEditor, TLegendPaletteTool>(
      *P, *T,
      {R{"other axis", [](auto& F) { ChooseRadio(F.RGAxis, 1); }, [](auto& X) { return X.Axis() == laOther; }},
       R{"smooth", [](auto& F) { ToggleCheck(F.CBSmooth); }, [](auto& X) { return X.Smooth(); }},
       R{"width", [](auto& F) { TypeInto(F.ECustWidth, "120"); }, [](auto& X) { return X.Width() == 120; }},
       R{"height", [](auto& F) { TypeInto(F.ECustHeight, "30"); }, [](auto& X) { return X.Height() == 30; }}});
  // The starting orientation is read and not assumed, so the check says only that one click
  // reverses it.
  const bool WasVertical = T->Vertical();
  ToggleCheck(P->CBVertical);
  EXPECT_NE(T->Vertical(), WasVertical);
  // Six sheets build a nested page when opened. They are visited one after the other on the same
  // page, with Options as the sheet in between, so a page that put its part on the wrong sheet
  // shows up as an empty one.
  for (TTabSheet* Sheet : {P->TabPanel, P->TabAxes, P->TabLines, P->TabBorder, P->TabPointer, P->TabTitles}) {
    SCOPED_TRACE(Sheet->Caption().toStdString());
    const auto [First, Second] = OpenTwice(P->PageControl1, Sheet, P->TabOptions);
    EXPECT_GT(First, 0);
    EXPECT_EQ(First, Second);
  }
}

// "Percent" limits the position up-downs to 100 for the tool it was chosen
// for; the page shown for a tool placed in pixels shows that tool's
// positions whole, and stepping them writes from there.
TEST(LegendPalettePage, ShownForAnotherToolItsPixelPositionsAreNotCutAtAHundred)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  // Both tools sit on the same surface, and only their positions differ. The first has a left of
  // 40, which percent does not cut, so a change to it at the end would come from the page and not
  // from the limit.
  auto* First = MakeTool<TLegendPaletteTool>(C, Surface);
  First->SetPositionUnits(muPixels);
  First->SetLeft(40);
  auto* Second = MakeTool<TLegendPaletteTool>(C, Surface);
  Second->SetPositionUnits(muPixels);
  Second->SetLeft(250);
  Second->SetTop(300);
  TEditorHost Host(400, 300);
  auto* P = OpenPage<TLegendPaletteEditor>(Host, First);
  ASSERT_NE(P, nullptr);
  // This puts the page's position up-downs under the limit of 100. The limit lives in the
  // controls, which the page keeps when it is shown for another tool, so it has to be lifted
  // before the new tool's values are filled in.
  ChooseText(P->CBUnits, "Percent");
  ASSERT_EQ(First->PositionUnits(), muPercent);

  // The second tool is in pixels at 250 and 300. If the old limit still held while its values were
  // filled, both up-downs would stop at 100 and the edits would follow them.
  ShowPageAgainFor(P, Second);
  EXPECT_EQ(P->CBUnits->ItemIndex(), 1);
  EXPECT_EQ(P->UDLeft->Position(), 250);
  EXPECT_EQ(P->ECustLeft->Text(), QStringLiteral("250"));
  EXPECT_EQ(P->UDTop->Position(), 300);
  EXPECT_EQ(P->ECustTop->Text(), QStringLiteral("300"));
  // Typing one field must write that field alone, into the tool now shown. A left position cut to
  // 100 in the page could otherwise reach the second tool together with the new top.
  TypeInto(P->ECustTop, "310");
  EXPECT_EQ(Second->Top(), 310);
  EXPECT_EQ(Second->Left(), 250);
  EXPECT_EQ(First->Left(), 40);
}

// The position up-downs group their digits; the page leaves the edits as
// the up-downs write them.
TEST(LegendPalettePage, PositionsShowGroupedDigits)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  auto* T = MakeTool<TLegendPaletteTool>(C, Surface);
  T->SetPositionUnits(muPixels);
  // The values are past a thousand, one of them negative, so that the grouping and its sign can
  // both be seen. The width goes the other way: its up-down shows plain digits, and 1200 stays
  // without a separator.
  T->SetLeft(1500);
  T->SetTop(-2500);
  T->SetWidth(1200);
  TEditorHost Host(400, 300);
  auto* P = OpenPage<TLegendPaletteEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->ECustLeft->Text(), QStringLiteral("1,500"));
  EXPECT_EQ(P->ECustTop->Text(), QStringLiteral("-2,500"));
  EXPECT_EQ(P->ECustWidth->Text(), QStringLiteral("1200"));
  // Grouped text must not be read back as something else while it is filled in, for example 1 from
  // "1,500".
  EXPECT_EQ(T->Left(), 1500);
  EXPECT_EQ(T->Top(), -2500);
}

// A locale with a decimal comma: the floats are shown and read with it.
TEST(SeriesBandAndRegionPages, FloatsFollowTheLocalesDecimalSeparator)
{
  TEditorChart C;
  auto* Band = MakeTool<TSeriesBandTool>(C, C.Line);
  Band->SetBoundValue(2.25);
  auto* Region = MakeTool<TSeriesRegionTool>(C, C.Line);
  Region->SetOrigin(1.5);
  // FormatSettings is global and read by the rest of the program, so the whole of it is copied and
  // not only the two separators changed below. The change is made before the pages open because
  // the edits are filled when they are shown.
  const TFormatSettings Old = FormatSettings;
  FormatSettings.DecimalSeparator = QLatin1Char(',');
  FormatSettings.ThousandSeparator = QLatin1Char('.');
  TEditorHost Host(340, 260);
  auto* PB = OpenPage<TSeriesBandToolEdit>(Host, Band);
  auto* PR = OpenPage<TSeriesRegionEditor>(Host, Region);
  // An if is used here where other tests have an ASSERT: an ASSERT would return before the
  // settings are put back and leave the comma to the tests that follow. The pointers are checked
  // after the restore.
  if (PB && PR) {
    EXPECT_EQ(PB->EBound->Text(), QStringLiteral("2,25"));
    TypeInto(PB->EBound, "12,5");
    EXPECT_DOUBLE_EQ(Band->BoundValue(), 12.5);
    EXPECT_EQ(PR->EOrigin->Text(), QStringLiteral("1,5"));
    TypeInto(PR->EOrigin, "7,75");
    EXPECT_DOUBLE_EQ(Region->Origin(), 7.75);
  }
  // Back to the old separators before the function can end. The pages are still open at this
  // point, but their edits have been checked already.
  FormatSettings = Old;
  EXPECT_NE(PB, nullptr);
  EXPECT_NE(PR, nullptr);
}

// The size and delay up-downs of these pages show their digits ungrouped,
// and read typed grouped numbers as the number.
TEST(ToolPagesWithoutThousandSeparator, SizesAndDelaysShowPlainDigits)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  auto* Palette = MakeTool<TLegendPaletteTool>(C, Surface);
  // 32000 is the highest width the page's up-down allows and 1000 the smallest height that would
  // get a separator if digits were grouped.
  Palette->SetWidth(32000);
  Palette->SetHeight(1000);
  TEditorHost Host(400, 300);
  auto* P = OpenPage<TLegendPaletteEditor>(Host, Palette);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->ECustWidth->Text(), QStringLiteral("32000"));
  EXPECT_EQ(P->ECustHeight->Text(), QStringLiteral("1000"));
  // A click on the upper button goes by the control's step of 1, from 1000 to 1001, and the new
  // text must still be ungrouped and reach the tool.
  P->UDHeight->ClickButton(btNext);
  EXPECT_EQ(P->ECustHeight->Text(), QStringLiteral("1001"));
  EXPECT_EQ(Palette->Height(), 1001);
  // Typed with a separator although the field shows none: "2,500" is read as 2500. It is neither
  // refused nor cut at the comma.
  TypeInto(P->ECustWidth, "2,500");
  EXPECT_EQ(Palette->Width(), 2500);

  auto* Tip = MakeTool<TMarksTipTool>(C, C.Bar);
  Tip->SetMouseDelay(32000);
  Tip->SetHideDelay(1500);
  TEditorHost Host2(340, 260);
  auto* M = OpenPage<TMarksTipToolEdit>(Host2, Tip);
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->EDelay->Text(), QStringLiteral("32000"));
  EXPECT_EQ(M->Edit1->Text(), QStringLiteral("1500"));
  // The step of this up-down is 50, so one click leads from 1500 to 1550, in the edit as well as
  // in the tool.
  M->UDHideDelay->ClickButton(btNext);
  EXPECT_EQ(M->Edit1->Text(), QStringLiteral("1550"));
  EXPECT_EQ(Tip->HideDelay(), 1550);

  auto* Scroll = MakeTool<TZuzScrollBar>(C);
  // 5000 is the top of the initial delay's range, so it shows as it is and is not cut. The "1,025"
  // typed below checks the same reading of grouped digits on a third page.
  Scroll->SetInitialDelay(5000);
  TEditorHost Host3(340, 260);
  auto* S = OpenPage<TScrollbarEditor>(Host3, Scroll);
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->Edit2->Text(), QStringLiteral("5000"));
  TypeInto(S->Edit2, "1,025");
  EXPECT_EQ(Scroll->InitialDelay(), 1025);
}

// The legend page stands directly on this page and not on a tab sheet, so it is there as soon as
// the page opens. Hiding and showing the page is therefore the way to provoke a second copy, in
// place of opening a tab twice.
TEST(ExtraLegendPage, EmbedsOneLegendPageOnTheToolsLegend)
{
  TEditorChart C;
  auto* T = MakeTool<TExtraLegendTool>(C, C.Bar);
  TEditorHost Host(420, 320);
  auto* P = OpenPage<TExtraLegendEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  ASSERT_NE(P->LegendEditor, nullptr);
  EXPECT_EQ(P->LegendEditor->Legend(), T->Legend());
  EXPECT_EQ(P->LegendEditor->Parent(), P);
  TFormZuzLegend* First = P->LegendEditor;
  const int32_t Children = P->ControlCount();
  P->Hide();
  P->Show();
  // The same object must still be there, and the number of children must not have grown. The first
  // check alone would miss an extra page added beside the kept one.
  EXPECT_EQ(P->LegendEditor, First);
  EXPECT_EQ(P->ControlCount(), Children);
}

TEST(SurfaceNearestPage, ListsSurfacesAndKeepsDefaultAndNoneBoxesWithTheColours)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  Surface->SetTitle(QStringLiteral("Seabed"));
  C.AddSeries(Surface);
  auto* Other = new TSurfaceSeries(&C);
  Other->SetTitle(QStringLiteral("Survey"));
  C.AddSeries(Other);
  auto* T = MakeTool<TSurfaceNearestTool>(C, Surface);
  // Cell and column get the two special colours, default and none, while the row keeps the colour
  // it was made with. That puts all three possible states of the boxes on one page.
  T->SetCellColor(clDefault);
  T->SetColumnColor(clNone);
  const QByteArray Before = C.Stream();
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TSurfaceNearest>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(Before, C.Stream()) << "showing wrote into the tool";
  EXPECT_EQ(P->Label1->Caption(), QStringLiteral("Surface"));
  ASSERT_EQ(P->CBSeries->Items()->Count(), 2);
  EXPECT_EQ(P->CBSeries->Items()->Objects(0), Surface);
  EXPECT_EQ(P->CBSeries->Items()->Objects(1), Other);
  EXPECT_EQ(P->CBSeries->SelectedObject(), Surface);
  // Cell default, row its own blue, column none.
  const bool Ticks[] = {P->CheckBox1->Checked(), P->CheckBox2->Checked(), P->CheckBox3->Checked(),
                        P->CheckBox4->Checked(), P->CheckBox5->Checked(), P->CheckBox6->Checked()};
  // Boxes 1 to 3 stand for "Default" of the cell, row and column colours, and boxes 4 to 6 for
  // "None" in the same order. The default cell colour ticks box 1, the column without colour ticks
  // box 6, and the row's own colour leaves boxes 2 and 5 empty.
  const bool Want[] = {true, false, false, false, false, true};
  for (size_t I = 0; I < std::size(Want); ++I) {
    EXPECT_EQ(Ticks[I], Want[I]) << "CheckBox" << I + 1;
  }

  using R = TEditorRow<TSurfaceNearest, TSurfaceNearestTool>;
  // These rows form one story and cannot be reordered: a chosen colour, "None" and "Default"
  // replace one another, and several rows depend on which boxes the rows before left ticked. The
  // last row changes the surface once the colours are done.
  RunRows<TSurfaceNearest, TSurfaceNearestTool>(
      *P, *T,
      {R{"chosen cell colour",
         [](auto& F) {
           // Choosing a colour leaves the default, so the first box must lose its tick as well.
           // This is checked inside the input because the row's own check sees only the tool and
           // not the page.
           TColorDialogAnswer Answer(0x4080C0);
           F.ButtonColor1->Click();
           EXPECT_FALSE(F.CheckBox1->Checked());
         },
         [](auto& X) { return X.CellColor() == TColor(0x4080C0); }},
       R{"no row colour", [](auto& F) { ToggleCheck(F.CheckBox5); }, [](auto& X) { return X.RowColor() == clNone; }},
       R{"row colour",
         [](auto& F) {
           TColorDialogAnswer Answer(0x00C000);
           F.ButtonColor2->Click();
         },
         [](auto& X) { return X.RowColor() == TColor(0x00C000); }},
       R{"default row colour", [](auto& F) { ToggleCheck(F.CheckBox2); },
         [](auto& X) { return X.RowColor() == clDefault; }},
       R{"default column colour", [](auto& F) { ToggleCheck(F.CheckBox3); },
         [](auto& X) { return X.ColumnColor() == clDefault; }},
       // A click that unticks a box sets its colour too: "None" unticked
       // while "Default" still shows ticked.
       R{"column none unticked", [](auto& F) { ToggleCheck(F.CheckBox6); },
         [](auto& X) { return X.ColumnColor() == clNone; }},
       R{"cell default, then none ticked, then a click on the default box still ticked",
         [](auto& F) {
           // The cell has a chosen colour at this point and neither box is ticked. The first click
           // ticks "Default", the second ticks "None" and leaves "Default" ticked, and the third
           // unticks "Default". The tool ends on the default colour because the box clicked last
           // decides, whether it was ticked or unticked.
           ToggleCheck(F.CheckBox1);
           ToggleCheck(F.CheckBox4);
           ASSERT_TRUE(F.CheckBox1->Checked());
           ToggleCheck(F.CheckBox1);
         },
         [](auto& X) { return X.CellColor() == clDefault; }},
       R{"other surface", [&](auto& F) { ChooseItem(F.CBSeries, 1); }, [&](auto& X) { return X.Series() == Other; }}});
}

// A colour dialog cancelled chose nothing: "Default" stays ticked.
TEST(SurfaceNearestPage, ACancelledColourKeepsTheDefaultBox)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  auto* T = MakeTool<TSurfaceNearestTool>(C, Surface);
  // The tool starts on the default colour, so the box is ticked before the dialog opens and must
  // not lose its tick merely because the colour button was pressed.
  T->SetCellColor(clDefault);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TSurfaceNearest>(Host, T);
  ASSERT_NE(P, nullptr);
  {
    TColorDialogAnswer Cancel(clNone);
    P->ButtonColor1->Click();
    EXPECT_EQ(Cancel.Calls, 1);
  }
  EXPECT_TRUE(P->CheckBox1->Checked());
  EXPECT_EQ(T->CellColor(), clDefault);
}

// The tool is offered the line but takes only surfaces, so it ends without a series. The page then
// has nothing to list and closes the list, and the boxes checked here for the cell colour stay
// empty.
TEST(SurfaceNearestPage, AChartWithoutSurfacesOffersNone)
{
  TEditorChart C;
  auto* T = MakeTool<TSurfaceNearestTool>(C, C.Line);
  EXPECT_EQ(T->Series(), nullptr);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TSurfaceNearest>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->CBSeries->Items()->Count(), 0);
  EXPECT_FALSE(P->CBSeries->Enabled());
  EXPECT_FALSE(P->CheckBox1->Checked());
  EXPECT_FALSE(P->CheckBox4->Checked());
}

// ---------------------------------------------------------------------------
// Series tool pages whose tool is freed while they are open

namespace {

// Opens the page of a tool on C, opens the given sheets (their sub-pages
// are made), frees the tool, and hands the page to Check, which uses it.
template <class TPage, class TTool>
void FreeToolUnderPage(TEditorChart& C, TChartSeries* Series, std::function<std::vector<TTabSheet*>(TPage&)> Sheets,
                       std::function<void(TPage&)> Check)
{
  // The tool is owned by the chart but deleted here directly, as the program might do it while the
  // page is open. The host is declared later and so is destroyed first: the page lives on without
  // its tool until the function ends.
  auto* T = MakeTool<TTool>(C, Series);
  TEditorHost Host(420, 320);
  auto* P = OpenPage<TPage>(Host, T);
  ASSERT_NE(P, nullptr);
  std::vector<TTabSheet*> Opened = Sheets(*P);
  // The sheet's own parent is used as the page control, so the caller lists sheets only. This
  // works for sheets standing directly in a page control that can be reached, which is true of the
  // ones passed here. The count check after it makes sure there is something to take away.
  for (TTabSheet* Sheet : Opened)
    OpenTab(static_cast<TPageControl*>(Sheet->Parent()), Sheet);
  for (TTabSheet* Sheet : Opened)
    ASSERT_GT(Sheet->ControlCount(), 0) << Sheet->Caption().toStdString();
  // From here on T points to freed memory and is not used again. The page must have heard of the
  // deletion by itself: its Tool is null and the opened sheets are empty right away, with no event
  // handled in between.
  delete T;
  EXPECT_EQ(P->Tool, nullptr);
  for (TTabSheet* Sheet : Opened)
    EXPECT_EQ(Sheet->ControlCount(), 0) << Sheet->Caption().toStdString() << " still edits the freed tool";
  // The caller works the page's controls now. Their handlers still run, and with no tool they have
  // nothing to write to, so a handler that used a remembered pointer would be caught here.
  Check(*P);
  // Opening the sheets again makes nothing for a tool that is gone.
  for (TTabSheet* Sheet : Opened) {
    OpenTab(static_cast<TPageControl*>(Sheet->Parent()), Sheet);
    EXPECT_EQ(Sheet->ControlCount(), 0);
  }
  // Work that was put off, such as posted messages, timers and repaints, runs while the tool is
  // gone and the page still exists.
  QCoreApplication::processEvents();
}

} // namespace

TEST(SeriesToolPagesOutlivingTheirTool, ForgetTheToolAndTheSubPagesOfItsParts)
{
  // One chart serves all the calls. Each call makes and frees its own tool, and the series stay,
  // so the pages that follow find the chart as the first one did.
  TEditorChart C;
  FreeToolUnderPage<TCursorToolEditor, TCursorTool>(
      C, C.Line,
      [](auto& P) {
        return std::vector<TTabSheet*>{P.TabBorder, P.TabAnnotation};
      },
      [](auto& P) {
        // Apart from the common Tool pointer, this page keeps a typed pointer to its cursor and
        // pointers to its nested pages. They have to be cleared along with it, since the handlers
        // use them.
        EXPECT_EQ(P.CursorTool, nullptr);
        EXPECT_EQ(P.IBorderEditor, nullptr);
        EXPECT_EQ(P.IAnnEditor, nullptr);
        ToggleCheck(P.CBFullRepaint);
        TypeInto(P.Edit1, "30");
      });
  FreeToolUnderPage<TDrawLineEdit, TDrawLineTool>(
      C, nullptr, [](auto& P) { return std::vector<TTabSheet*>{P.TabBorder}; },
      [](auto& P) {
        EXPECT_EQ(P.Draw, nullptr);
        ToggleCheck(P.CBEnable);
      });
  FreeToolUnderPage<TNearestToolEdit, TNearestTool>(
      C, C.Line,
      [](auto& P) {
        return std::vector<TTabSheet*>{P.TabBorder, P.TabLine, P.TabPattern};
      },
      [](auto& P) {
        EXPECT_EQ(P.Nearest, nullptr);
        TypeInto(P.Edit1, "12");
      });
  FreeToolUnderPage<TMarksTipToolEdit, TMarksTipTool>(
      C, C.Line, [](auto& P) { return std::vector<TTabSheet*>{P.TabFormat}; },
      [](auto& P) {
        EXPECT_EQ(P.MarksTool, nullptr);
        ToggleCheck(P.CBSystem);
      });
  FreeToolUnderPage<TChartImageToolEditor, TChartImageTool>(
      C, C.Line, [](auto& P) { return std::vector<TTabSheet*>{P.TabBorder}; },
      [](auto& P) {
        EXPECT_EQ(P.Image, nullptr);
        P.Button1->Click();
      });
  FreeToolUnderPage<TSeriesBandToolEdit, TSeriesBandTool>(
      C, C.Line,
      [](auto& P) {
        return std::vector<TTabSheet*>{P.TabBorder, P.TabPattern};
      },
      [](auto& P) {
        EXPECT_EQ(P.SeriesBand, nullptr);
        TypeInto(P.EBound, "4");
      });
  FreeToolUnderPage<TSeriesRegionEditor, TSeriesRegionTool>(
      C, C.Line,
      [](auto& P) {
        return std::vector<TTabSheet*>{P.TabBorder, P.TabPattern, P.TabOrigin};
      },
      [](auto& P) {
        // The colour button reads its colour from the object it is tied to. With that tie cut, the
        // repaint has to draw the button without reading from the freed tool.
        EXPECT_EQ(P.ButtonColor1->Instance, nullptr) << "the colour button still shows the freed tool's colour";
        P.ButtonColor1->Repaint();
      });
}

TEST(SeriesToolPagesOutlivingTheirTool, LegendAndSurfacePagesLetGoOfTheToolsParts)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  FreeToolUnderPage<TLegendPaletteEditor, TLegendPaletteTool>(
      C, Surface,
      [](auto& P) {
        // Six sheets are opened at once because their pages edit different parts of the tool:
        // panel, axes, pens and more. These parts disappear with the tool, so none of the pages
        // may stay.
        return std::vector<TTabSheet*>{P.TabPanel, P.TabAxes, P.TabLines, P.TabBorder, P.TabPointer, P.TabTitles};
      },
      [](auto& P) {
        EXPECT_EQ(P.IPanel, nullptr);
        EXPECT_EQ(P.IAxes, nullptr);
        ToggleCheck(P.CBSmooth);
      });
  // This page has no nested pages to open, so the list of sheets is empty. What it holds of the
  // tool are the three colour buttons, which are checked in its place.
  FreeToolUnderPage<TSurfaceNearest, TSurfaceNearestTool>(
      C, Surface, [](auto&) { return std::vector<TTabSheet*>{}; },
      [](auto& P) {
        for (TButtonColor* B : {P.ButtonColor1, P.ButtonColor2, P.ButtonColor3})
          EXPECT_EQ(B->Instance, nullptr) << "a colour button still shows the freed tool's colour";
        ToggleCheck(P.CheckBox4);
      });
  // The extra legend's own legend goes with it, and so does its page.
  auto* Extra = MakeTool<TExtraLegendTool>(C, C.Bar);
  // The extra legend page is handled apart from the helper above, which looks for nested pages on
  // tab sheets. Here the legend page is a direct child of the page, so it is checked by its
  // pointer and by the number of children left.
  TEditorHost Host(420, 320);
  auto* P = OpenPage<TExtraLegendEditor>(Host, Extra);
  ASSERT_NE(P, nullptr);
  ASSERT_NE(P->LegendEditor, nullptr);
  delete Extra;
  EXPECT_EQ(P->LegendEditor, nullptr);
  EXPECT_EQ(P->ControlCount(), 1) << "only the series panel stays";
}

// ---------------------------------------------------------------------------
// Plain tool pages

TEST(RotateToolPage, ListsButtonsLeftMiddleRight)
{
  TEditorChart C;
  auto* T = MakeTool<TRotateTool>(C);
  // The list shows Left, Middle, Right, while the draw line page has Left, Right, Middle. A row
  // number used directly as the button's value would be right on one page and wrong on the other.
  // Opening on the right button and then choosing the middle one tests both directions of the
  // translation.
  T->SetButton(mbRight);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TRotateToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->CBButton->CurrentItem(), QStringLiteral("Right"));
  using R = TEditorRow<TRotateToolEditor, TRotateTool>;
  RunRows<TRotateToolEditor, TRotateTool>(
      *P, *T,
      {R{"middle", [](auto& F) { ChooseText(F.CBButton, "Middle"); }, [](auto& X) { return X.Button() == mbMiddle; }},
       R{"left", [](auto& F) { ChooseText(F.CBButton, "Left"); }, [](auto& X) { return X.Button() == mbLeft; }},
       R{"inverted", [](auto& F) { ToggleCheck(F.CBInverted); }, [](auto& X) { return X.Inverted(); }},
       R{"elevation", [](auto& F) { ChooseText(F.CBStyle, "Elevation"); },
         [](auto& X) { return X.Style() == rsElevation; }},
       R{"speed", [](auto& F) { TypeInto(F.ESpeed, "45"); }, [](auto& X) { return X.Speed() == 45; }},
       R{"inertia", [](auto& F) { F.SBInertia->SetPosition(70); }, [](auto& X) { return X.Inertia() == 70; }},
       R{"cursor", [](auto& F) { ChooseText(F.CBCursor, "Cross"); }, [](auto& X) { return X.Cursor() == crCross; }}});
  // The label shows the scroll bar's position, so the 70 set by the inertia row must appear there
  // too.
  EXPECT_EQ(P->LabelInertia->Caption(), QStringLiteral("70"));
}

// The rotate page's cursor list is sorted as the program sorts its lists,
// ignoring case: "HandPoint" comes before "HSplit" and "SizeAll" before
// "SQLWait", which an order by character codes would swap.
TEST(RotateToolPage, ListsCursorsSortedIgnoringCase)
{
  TEditorChart C;
  auto* T = MakeTool<TRotateTool>(C);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TRotateToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  const TStringList* Items = P->CBCursor->Items();
  const std::pair<const char*, const char*> Before[] = {
      {"HandPoint", "HSplit"}, {"SizeAll", "SQLWait"}, {"Arrow", "ZuzHand"}};
  for (const auto& [First, Second] : Before) {
    SCOPED_TRACE(std::string(First) + " before " + Second);
    const int32_t A = Items->IndexOf(QString::fromLatin1(First));
    const int32_t B = Items->IndexOf(QString::fromLatin1(Second));
    ASSERT_GE(A, 0);
    ASSERT_GE(B, 0);
    EXPECT_LT(A, B);
  }
  // The named pairs test the orders that are easy to get wrong; this loop covers the rest of the
  // list by comparing neighbours. On failure the message is the index of the second one.
  for (int32_t I = 1; I < Items->Count(); ++I)
    EXPECT_LE(Items->Strings(I - 1).compare(Items->Strings(I), Qt::CaseInsensitive), 0) << I;
}

// The cursor chooser behind "..." of the rotate and selector pages: its
// choice becomes the tool's cursor and shows in the page's cursor list; the
// rotate page's preview shows the tool's cursor at the show, after a choice
// in its list and after the chooser.
TEST(CursorChoosingToolPages, TheChoiceIsTheToolsCursorAndItsPreview)
{
  // Gives the picture's pixels as an image, or a null image when there is no graphic. The copy is
  // needed because PreviewOf calls this for a picture that dies when it returns.
  const auto PixelsOf = [](TPicture* Picture) {
    return Picture->Graphic() ? Picture->Bitmap()->ImageData()->copy() : QImage();
  };
  // The preview of Cursor, as the cursor preview draws it.
  const auto PreviewOf = [PixelsOf](TCursor Cursor) {
    TPicture Picture;
    ZuzPreviewCursor(Cursor, &Picture);
    return PixelsOf(&Picture);
  };
  const auto Shown = [PixelsOf](TImage* Image) { return PixelsOf(Image->Picture()); };
  const auto OldModal = ZuzShowModalDialog;
  // The blocks below contain ASSERTs, so the global is put back by a guard. The replacement
  // answers "Cross" each time, and it serves both pages since the two open the same chooser.
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = OldModal; });
  ZuzShowModalDialog = [](TForm* F) {
    auto* E = static_cast<TMouseCursorEdit*>(F);
    E->Show();
    ChooseItem(E->CBCursor, E->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
    return mrOk;
  };
  {
    SCOPED_TRACE("rotate");
    TEditorChart C;
    auto* T = MakeTool<TRotateTool>(C);
    // The cursor is set before the page opens, so the preview checked first is the one drawn at
    // the show. The two that follow use other cursors, so a preview that was not redrawn would
    // still show this one.
    T->SetCursor(crIBeam);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TRotateToolEditor>(Host, T);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->CBCursor->CurrentItem(), QStringLiteral("IBeam"));
    // Cursors that differ preview differently, or the checks below prove nothing.
    ASSERT_FALSE(PreviewOf(crIBeam).isNull());
    ASSERT_NE(PreviewOf(crIBeam), PreviewOf(crSizeAll));
    ASSERT_NE(PreviewOf(crSizeAll), PreviewOf(crCross));
    EXPECT_EQ(Shown(P->ImageCursor), PreviewOf(crIBeam));
    // First of the two ways to change the cursor. The tool, the list and the preview have to agree
    // after each, and the chooser below starts from the cursor set here.
    ChooseText(P->CBCursor, "SizeAll");
    EXPECT_EQ(T->Cursor(), crSizeAll);
    EXPECT_EQ(Shown(P->ImageCursor), PreviewOf(crSizeAll));
    P->SpeedButton1->Click();
    EXPECT_EQ(T->Cursor(), crCross);
    EXPECT_EQ(P->CBCursor->CurrentItem(), QStringLiteral("Cross"));
    EXPECT_EQ(Shown(P->ImageCursor), PreviewOf(crCross));
  }
  {
    // The selector page goes through the same chooser, and only its tool and its list are compared
    // here.
    SCOPED_TRACE("selector");
    TEditorChart C;
    auto* T = MakeTool<TSelectorTool>(C);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TSelectorToolEditor>(Host, T);
    ASSERT_NE(P, nullptr);
    P->SpeedButton1->Click();
    EXPECT_EQ(T->Cursor(), crCross);
    EXPECT_EQ(P->CBCursor->CurrentItem(), QStringLiteral("Cross"));
  }
}

TEST(GridTransposePage, OffersTheChartsGridSeriesAndTransposesTheChosenOne)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  Surface->SetName(QStringLiteral("Seabed"));
  C.AddSeries(Surface);
  // One cell at X 1 and Z 3 with the value 5. Transposing swaps the two grid coordinates, so the
  // same point must afterwards read X 3 and Z 1. Values that differ are needed for the swap to be
  // seen.
  Surface->AddXYZ(1, 5, 3);
  auto* T = MakeTool<TGridTransposeTool>(C);
  TEditorHost Host(340, 200);
  auto* P = OpenPage<TGridTransposeToolEdit>(Host, T);
  ASSERT_NE(P, nullptr);
  // An untitled series is listed by its name; line and bar are no grids.
  ASSERT_EQ(P->CBSeries->Items()->Count(), 1);
  EXPECT_EQ(P->CBSeries->Items()->Strings(0), QStringLiteral("Seabed"));
  // The page offers the series but does not choose it for the user: the tool has none yet, so no
  // row is selected and the button stays off until one is.
  EXPECT_EQ(P->CBSeries->ItemIndex(), -1);
  EXPECT_FALSE(P->BTranspose->Enabled());
  ChooseItem(P->CBSeries, 0);
  EXPECT_EQ(T->Series(), Surface);
  EXPECT_TRUE(P->BTranspose->Enabled());
  P->BTranspose->Click();
  EXPECT_EQ((*Surface->XValues())[0], 3);
  EXPECT_EQ((*Surface->ZValues())[0], 1);

  // Shown again for a tool that has its series: it is selected.
  TEditorHost Again(340, 200);
  // A second page for the same tool is opened while the first is still there. This time the tool
  // has its series, so the page must open with it selected and the button ready.
  auto* Q = OpenPage<TGridTransposeToolEdit>(Again, T);
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->CBSeries->SelectedObject(), Surface);
  EXPECT_TRUE(Q->BTranspose->Enabled());
}

TEST(GridTransposePage, AChartWithoutGridSeriesLeavesTheButtonOff)
{
  TEditorChart C;
  auto* T = MakeTool<TGridTransposeTool>(C);
  // Kept to show at the end that neither opening the page nor clicking the disabled button changes
  // the chart.
  const QByteArray Before = C.Stream();
  TEditorHost Host(340, 200);
  auto* P = OpenPage<TGridTransposeToolEdit>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->CBSeries->Items()->Count(), 0);
  EXPECT_FALSE(P->BTranspose->Enabled());
  // The platform control and the Qt widget behind it each have an enabled state. Both are checked,
  // since the user meets the widget.
  EXPECT_FALSE(P->BTranspose->Handle()->isEnabled());
  P->BTranspose->Click();
  EXPECT_EQ(Before, C.Stream());
}

// Shown again for a tool in no chart, the page offers no grid of the chart
// of the tool it showed before: that tool's series would be handed to a
// tool of another chart, and transposed from there.
TEST(GridTransposePage, ShownForAToolInNoChartOffersNoSeries)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  // This tool has its series, so the page opens with a filled list and an enabled button. Both
  // have to be undone when the page is shown for the other tool.
  auto* InChart = MakeTool<TGridTransposeTool>(C, nullptr);
  InChart->SetSeries(Surface);
  TEditorChart Other;
  // The second chart is the owner, but SetParentChart is left out, so the tool belongs to no chart
  // and the page has no chart to take series from. MakeTool would have added it, so it is not used
  // here.
  auto* Loose = new TGridTransposeTool(&Other);
  TEditorHost Host(340, 200);
  auto* P = OpenPage<TGridTransposeToolEdit>(Host, InChart);
  ASSERT_NE(P, nullptr);
  ASSERT_TRUE(P->BTranspose->Enabled());
  ShowPageAgainFor(P, Loose);
  EXPECT_EQ(P->CBSeries->Items()->Count(), 0);
  EXPECT_FALSE(P->BTranspose->Enabled());
  EXPECT_EQ(Loose->Series(), nullptr);
}

// Run once on a chart with only the helper's line and bar and once with a pie added. The list must
// be empty and disabled in the first case and hold the pie alone in the second.
TEST(PieToolPage, OffersOnlyPieSeries)
{
  const struct {
    const char* Name;
    bool WithPie;
  } Cases[] = {{"no pie", false}, {"a pie", true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TEditorChart C;
    TPieSeries* Pie = nullptr;
    if (K.WithPie) {
      Pie = new TPieSeries(&C);
      // The title has a line break in it. A list row has room for one line only, so the page must
      // show the title without the break, which is checked below.
      Pie->SetTitle(QStringLiteral("Catch\nshare"));
      C.AddSeries(Pie);
    }
    auto* T = MakeTool<TPieTool>(C);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TPieToolEditor>(Host, T);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->LSeries->Caption(), QStringLiteral("Pie"));
    EXPECT_EQ(P->CBPieSeries->Enabled(), K.WithPie);
    EXPECT_EQ(P->CBPieSeries->Items()->Count(), K.WithPie ? 1 : 0);
    if (K.WithPie) {
      EXPECT_FALSE(P->CBPieSeries->Items()->Strings(0).contains(QLatin1Char('\n')));
      ChooseItem(P->CBPieSeries, 0);
      EXPECT_EQ(T->Series(), Pie);
    }
    // Done in both cases: the style belongs to the tool and must be writable even when there is no
    // pie to choose.
    ChooseRadio(P->RGStyle, 1);
    EXPECT_EQ(T->Style(), ptExplode);
  }
}

// The size row below the range types 0 and gets 1, the low end of the up-down, so handles cannot
// be given a size of nothing. Dragging is switched off by setting the box and not by toggling it,
// so that row does not depend on the box's starting state.
TEST(SelectorToolPage, WritesEveryControlIntoTheTool)
{
  TEditorChart C;
  auto* T = MakeTool<TSelectorTool>(C);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TSelectorToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  using R = TEditorRow<TSelectorToolEditor, TSelectorTool>;
  RunRows<TSelectorToolEditor, TSelectorTool>(
      *P, *T,
      {R{"handle size", [](auto& F) { TypeInto(F.Edit1, "6"); }, [](auto& X) { return X.HandleSize() == 6; }},
       R{"handle size below range", [](auto& F) { TypeInto(F.Edit1, "0"); },
         [](auto& X) { return X.HandleSize() == 1; }},
       R{"no drag", [](auto& F) { F.CBAllowDrag->SetChecked(false); }, [](auto& X) { return !X.AllowDrag(); }},
       R{"resize chart", [](auto& F) { ToggleCheck(F.CBResizeChart); }, [](auto& X) { return X.AllowResizeChart(); }},
       R{"cursor", [](auto& F) { ChooseText(F.CBCursor, "HandPoint"); },
         [](auto& X) { return X.Cursor() == crHandPoint; }},
       R{"handle colour",
         [](auto& F) {
           TColorDialogAnswer Answer(0x00A0FF);
           F.ButtonColor1->Click();
         },
         [](auto& X) { return X.Brush()->Color() == TColor(0x00A0FF); }}});
}

// The items live in three places: the tool, the memo where they are typed and the list from which
// the selected one is chosen. The test fills the tool first and checks the other two, then types
// into the memo and checks that both the tool and the list follow.
TEST(ComboToolPage, MemoLinesFeedTheToolAndTheSelector)
{
  TEditorChart C;
  auto* T = MakeTool<TZuzCombo>(C);
  T->Items()->Add(QStringLiteral("Depth"));
  T->Items()->Add(QStringLiteral("Speed"));
  T->SetItemIndex(1);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TComboToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Items->Lines()->Count(), 2);
  EXPECT_EQ(P->ComboSelected->Items()->Count(), 2);
  EXPECT_EQ(P->ComboSelected->CurrentItem(), QStringLiteral("Speed"));
  EXPECT_FALSE(P->ICreating);

  // Adding a line to the memo stands for typing it. The change has to reach the tool's items and
  // the selection list, or "Heading" could not be chosen just below, where it becomes item 2.
  P->Items->Lines()->Add(QStringLiteral("Heading"));
  ASSERT_EQ(T->Items()->Count(), 3);
  EXPECT_EQ(T->Items()->Strings(2), QStringLiteral("Heading"));
  ASSERT_EQ(P->ComboSelected->Items()->Count(), 3);
  ChooseText(P->ComboSelected, "Heading");
  EXPECT_EQ(T->ItemIndex(), 2);
  ToggleCheck(P->CBAutoHide);
  // Only agreement between the box and the tool is asked for, so the check holds whichever state
  // the box opened in.
  EXPECT_EQ(T->AutoHide(), P->CBAutoHide->Checked());
  const auto [First, Second] = OpenTwice(P->PageControl1, P->TabFormat, P->TabItems);
  EXPECT_GT(First, 0);
  EXPECT_EQ(First, Second);
}

// The coordinates go through edits and the rest through track bars and boxes. The four coordinates
// are given different values so that mixed-up fields are noticed, and 40000 is cut to 32700, the
// end of the up-down's range.
TEST(ArrowToolPage, WritesEveryControlIntoTheTool)
{
  TEditorChart C;
  auto* T = MakeTool<TArrowTool>(C);
  TEditorHost Host(340, 260);
  auto* P = OpenPage<TArrowToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  using R = TEditorRow<TArrowToolEditor, TArrowTool>;
  RunRows<TArrowToolEditor, TArrowTool>(
      *P, *T,
      {R{"from x", [](auto& F) { TypeInto(F.EFromX, "-20"); }, [](auto& X) { return X.FromPoint()->X() == -20; }},
       R{"from y", [](auto& F) { TypeInto(F.EFromY, "15"); }, [](auto& X) { return X.FromPoint()->Y() == 15; }},
       R{"to x", [](auto& F) { TypeInto(F.EToX, "300"); }, [](auto& X) { return X.ToPoint()->X() == 300; }},
       R{"to y beyond range", [](auto& F) { TypeInto(F.EToY, "40000"); },
         [](auto& X) { return X.ToPoint()->Y() == 32700; }},
       R{"width", [](auto& F) { F.TBWidth->SetPosition(150); }, [](auto& X) { return X.Width() == 150; }},
       R{"height", [](auto& F) { F.TBHeight->SetPosition(250); }, [](auto& X) { return X.Height() == 250; }},
       R{"percent", [](auto& F) { F.TBPercent->SetPosition(30); }, [](auto& X) { return X.Percent() == 30; }},
       R{"angle", [](auto& F) { F.TBAngle->SetPosition(90); }, [](auto& X) { return X.Angle() == 90; }},
       R{"z", [](auto& F) { F.TBZ->SetPosition(-200); }, [](auto& X) { return X.Z() == -200; }},
       R{"transparency", [](auto& F) { F.TBTransp->SetPosition(25); }, [](auto& X) { return X.Transparency() == 25; }},
       R{"rotate gradient", [](auto& F) { F.CBRotateGradient->SetChecked(true); },
         [](auto& X) { return X.RotateGradient(); }}});
  // The two boxes may start in either state, so the tool's value is read first and has to be the
  // opposite after one toggle. The condition picks the property belonging to the box in hand.
  for (TCheckBox* Box : {P->CBDraw2D, P->CBFilled}) {
    const bool Was = Box == P->CBDraw2D ? T->Draw2D() : T->Filled();
    ToggleCheck(Box);
    EXPECT_NE(Box == P->CBDraw2D ? T->Draw2D() : T->Filled(), Was);
  }
}

// The percent and angle bars show the arrow's fractional values rounded
// as the library rounds: halves to the even neighbour.
TEST(ArrowToolPage, BarsRoundHalvesToEven)
{
  struct Case {
    double Value;
    int32_t Shown;
  };
  // 12.5 and 13.5 both lie halfway and go to the even neighbour, 12 and 14; ordinary rounding up
  // would give 13 for the first. 40.4 is the plain case. Testing both halves tells this rule from
  // always rounding down as well.
  for (const Case& C : {Case{12.5, 12}, Case{13.5, 14}, Case{40.4, 40}}) {
    SCOPED_TRACE(C.Value);
    TEditorChart Chart;
    auto* T = MakeTool<TArrowTool>(Chart);
    T->SetPercent(C.Value);
    // Adding 200, an even number, leaves the parity as it was, so the expected angle is the
    // percent's result plus 200: 212.5 shows as 212 and 213.5 as 214.
    T->SetAngle(C.Value + 200);
    TEditorHost Host(340, 260);
    auto* P = OpenPage<TArrowToolEditor>(Host, T);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->TBPercent->Position(), C.Shown);
    EXPECT_EQ(P->TBAngle->Position(), C.Shown + 200);
    // The bar shows a rounded number, but the tool must keep its fraction. Setting the bar while
    // filling it must not write 12 over 12.5.
    EXPECT_EQ(T->Percent(), C.Value);
  }
}

TEST(DataTablePage, AutomaticPositionAndNestedPagesBuiltOnce)
{
  TEditorChart C;
  auto* T = MakeTool<TDataTableTool>(C);
  // Both values are set while the table still places itself. They are kept but not used, and must
  // come back when the automatic position is switched off.
  T->SetLeft(30);
  T->SetTop(-12);
  TEditorHost Host(360, 280);
  auto* P = OpenPage<TDataTableEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Caption(), QStringLiteral("DataTable editor"));
  EXPECT_TRUE(T->AutoPosition());
  EXPECT_FALSE(P->Edit1->Enabled());
  EXPECT_FALSE(P->UDTop->Enabled());
  // Ticked: Left and Top do not reach the tool.
  TypeInto(P->Edit1, "99");
  // The typed 99 was given while the position is automatic, so the tool still has its 30.
  EXPECT_EQ(T->Left(), 30);

  // Switching the automatic position off fills the up-downs from the tool again. They show 30 and
  // -12, and the 99 typed before is gone from the page as well.
  ToggleCheck(P->CBAutoPos);
  EXPECT_FALSE(T->AutoPosition());
  EXPECT_TRUE(P->Edit1->Enabled());
  EXPECT_EQ(P->UDLeft->Position(), 30);
  EXPECT_EQ(P->UDTop->Position(), -12);
  using R = TEditorRow<TDataTableEditor, TDataTableTool>;
  RunRows<TDataTableEditor, TDataTableTool>(
      *P, *T,
      {R{"left", [](auto& F) { TypeInto(F.Edit1, "44"); }, [](auto& X) { return X.Left() == 44; }},
       R{"top", [](auto& F) { TypeInto(F.Edit2, "-5"); }, [](auto& X) { return X.Top() == -5; }},
       R{"inverted", [](auto& F) { ToggleCheck(F.CBInverted); }, [](auto& X) { return X.Inverted(); }},
       R{"font colour", [](auto& F) { ToggleCheck(F.CBFontColor); },
         [](auto& X) { return X.Legend()->FontSeriesColor(); }},
       R{"other side", [](auto& F) { ToggleCheck(F.CBOtherSide); }, [](auto& X) { return X.Legend()->OtherSide(); }}});
  // The legend's visibility is read first so that the test does not depend on how a new table
  // starts.
  const bool LegendWasVisible = T->Legend()->Visible();
  ToggleCheck(P->CBLegVisible);
  EXPECT_NE(T->Legend()->Visible(), LegendWasVisible);
  ToggleCheck(P->CBAutoPos);
  EXPECT_TRUE(T->AutoPosition());
  EXPECT_FALSE(P->Edit2->Enabled());

  // Shown again, the page keeps one symbol page and one font page each.
  const int32_t Symbol = P->TabLegendSymbol->ControlCount();
  const int32_t LegendText = P->TabLegendText->ControlCount();
  const int32_t Text = P->TabText->ControlCount();
  // No tab has been opened yet, so these three pages were made when the page was shown. The pages
  // for the row and column pens at the end of the test are made on opening their tabs and are
  // counted with OpenTwice.
  EXPECT_GT(Symbol, 0);
  EXPECT_GT(LegendText, 0);
  EXPECT_GT(Text, 0);
  // Shown again twice, since a copy added at every show would by then have raised the counts by
  // two.
  for (int I = 0; I < 2; ++I) {
    P->Hide();
    P->Show();
  }
  EXPECT_EQ(P->TabLegendSymbol->ControlCount(), Symbol);
  EXPECT_EQ(P->TabLegendText->ControlCount(), LegendText);
  EXPECT_EQ(P->TabText->ControlCount(), Text);
  for (TTabSheet* Sheet : {P->TabRows, P->TabColumns}) {
    const auto [First, Second] = OpenTwice(P->PageControl1, Sheet, P->TabFormat);
    EXPECT_GT(First, 0);
    EXPECT_EQ(First, Second);
  }
}

// Shown again for another table, the page's symbol page and its row and
// column pen pages edit that table's symbol and pens, as the page shown
// for it at first would.
TEST(DataTablePage, ShownForAnotherTableEditsThatTablesParts)
{
  TEditorChart C;
  auto* First = MakeTool<TDataTableTool>(C);
  auto* Second = MakeTool<TDataTableTool>(C);
  TEditorHost Host(360, 280);
  auto* P = OpenPage<TDataTableEditor>(Host, First);
  ASSERT_NE(P, nullptr);
  // Both pen pages are made for the first table. Without this the sheets would still be empty at
  // the change, and the pages made later would belong to the second table in any case.
  OpenTab(P->PageControl1, P->TabRows);
  OpenTab(P->PageControl1, P->TabColumns);
  P->Hide();
  // The change of tool is written out step by step: hide the page, put the other tool into its tag
  // as a TObject pointer, and show it. The page reads the tag when it is shown, so the tag has to
  // be set while it is hidden.
  P->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Second)));
  P->Show();
  ASSERT_EQ(P->Table, Second);
  ASSERT_NE(P->ISymbolEditor, nullptr);
  EXPECT_EQ(P->ISymbolEditor->Symbol, Second->Legend()->Symbol());
  // The pens are cast to their common base because the elements of the list must have one type,
  // and the dialog's pen is compared as that type.
  for (const auto& [Sheet, Pen] : {std::pair{P->TabRows, static_cast<TPen*>(Second->RowPen())},
                                   std::pair{P->TabColumns, static_cast<TPen*>(Second->ColumnPen())}}) {
    OpenTab(P->PageControl1, Sheet);
    // Exactly one child means that the page for the first table's pen was replaced or turned to
    // the new pen, with no second page laid over it.
    ASSERT_EQ(Sheet->ControlCount(), 1);
    auto* D = dynamic_cast<TPenDialog*>(Sheet->Controls(0));
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->ThePen, Pen);
  }
}

// Shown again for another tool, each sheet's part page edits that tool's
// part (pen, brush or shape), as the page shown for it at first would:
// a part page kept from the first tool would go on writing into it.
TEST(PlainToolPages, ShownForAnotherToolTheirPartPagesEditThatTool)
{
  // A sheet of the page (opened through the sheets holding it, outermost
  // first) and the part of the tool its page edits.
  struct TSheetPart {
    std::vector<std::pair<TPageControl*, TTabSheet*>> Path;
    const void* Part;
  };
  struct TCase {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart&)> Make;
    std::function<std::vector<TSheetPart>(TForm* Page, TZuzCustomTool* Tool)> Sheets;
  };
  const TCase Cases[] = {
      {"rotate", [](TEditorChart& C) { return MakeTool<TRotateTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TRotateToolEditor*>(F);
         return std::vector<TSheetPart>{{{{P->PageControl1, P->TabOutline}}, static_cast<TRotateTool*>(T)->Pen()}};
       }},
      {"pie", [](TEditorChart& C) { return MakeTool<TPieTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TPieToolEditor*>(F);
         return std::vector<TSheetPart>{{{{P->PageControl1, P->TabBorder}}, static_cast<TPieTool*>(T)->Pen()}};
       }},
      {"combo", [](TEditorChart& C) { return MakeTool<TZuzCombo>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TComboToolEditor*>(F);
         return std::vector<TSheetPart>{{{{P->PageControl1, P->TabFormat}}, static_cast<TZuzCombo*>(T)->Shape()}};
       }},
      {"arrow", [](TEditorChart& C) { return MakeTool<TArrowTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TArrowToolEditor*>(F);
         auto* A = static_cast<TArrowTool*>(T);
         return std::vector<TSheetPart>{{{{P->PageControl1, P->TabBorder}}, A->Pen()},
                                        {{{P->PageControl1, P->TabPattern}}, A->Brush()}};
       }},
      {"scroll bar", [](TEditorChart& C) { return MakeTool<TZuzScrollBar>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TScrollbarEditor*>(F);
         auto* S = static_cast<TZuzScrollBar*>(T);
         // These sheets stand inside the Format and Thumb sheets, so each path has two steps and
         // the outer one comes first. The inner page control is reached only once its own sheet is
         // open.
         const std::pair Format{P->PageControl1, P->TabFormat};
         const std::pair Thumb{P->PageControl1, P->TabThumb};
         return std::vector<TSheetPart>{{{Format, {P->PageFormat, P->TabBorder}}, S->Pen()},
                                        {{Format, {P->PageFormat, P->TabBack}}, S->Brush()},
                                        {{Format, {P->PageFormat, P->TabArrows}}, S->ArrowBrush()},
                                        {{Format, {P->PageFormat, P->TabDisabled}}, S->DisabledArrow()},
                                        {{Thumb, {P->PageThumb, P->TabThumbBorder}}, S->Thumb()->Pen()},
                                        {{Thumb, {P->PageThumb, P->TabThumbPattern}}, S->Thumb()->Brush()}};
       }},
  };
  // Walks the path from the outermost sheet inwards, clicking each tab. The last sheet is the one
  // that holds the part's page.
  const auto Open = [](const TSheetPart& S) {
    for (const auto& [Pages, Sheet] : S.Path)
      OpenTab(Pages, Sheet);
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    TZuzCustomTool* First = Case.Make(C);
    TZuzCustomTool* Second = Case.Make(C);
    TEditorHost Host(360, 280);
    auto* P = OpenPage<TForm>(Host, First);
    ASSERT_NE(P, nullptr);
    // Opens every listed sheet for the first tool and confirms that it edits the first tool's
    // part. This makes the nested pages that could be wrongly kept, and leaves the last sheet of
    // the list open.
    for (const TSheetPart& S : Case.Sheets(P, First)) {
      Open(S);
      ASSERT_EQ(PartEditedOnSheet(S.Path.back().second), S.Part);
    }
    ShowPageAgainFor(P, Second);
    // The sheet left open shows the new tool's part at once.
    const std::vector<TSheetPart> Again = Case.Sheets(P, Second);
    // Checked before any tab is clicked. The last sheet is the one left open by the loop above,
    // and the user sees it at once, so its page has to follow the new tool without being opened
    // again. The sheets behind it may follow when they are opened, which the next loop tests.
    EXPECT_EQ(PartEditedOnSheet(Again.back().Path.back().second), Again.back().Part);
    for (const TSheetPart& S : Again) {
      Open(S);
      EXPECT_EQ(PartEditedOnSheet(S.Path.back().second), S.Part) << S.Path.back().second->Caption().toStdString();
    }
  }
}

// The pages of the tools on one series, shown again for another tool of
// their kind: each sheet built on the first tool's pen, brush or text box,
// the one left open included, edits the second tool's.
TEST(SeriesToolPages, ShownForAnotherToolTheirPartPagesEditThatTool)
{
  // These pages have no nested page controls, so one page control and one sheet are enough where
  // the plain pages need a path. The part is kept as an untyped address because it may be a pen, a
  // brush or a text box.
  struct TSheetPart {
    TPageControl* Pages;
    TTabSheet* Sheet;
    const void* Part;
  };
  struct TCase {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart&)> Make;
    std::function<std::vector<TSheetPart>(TForm* Page, TZuzCustomTool* Tool)> Sheets;
  };
  // The tools are made without a series. Their pens and brushes belong to the tools themselves, so
  // the nested pages can be built all the same.
  const TCase Cases[] = {
      {"cursor", [](TEditorChart& C) { return MakeTool<TCursorTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TCursorToolEditor*>(F);
         return std::vector<TSheetPart>{{P->PageControl1, P->TabBorder, static_cast<TCursorTool*>(T)->Pen()}};
       }},
      {"draw line", [](TEditorChart& C) { return MakeTool<TDrawLineTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TDrawLineEdit*>(F);
         return std::vector<TSheetPart>{{P->PageControl1, P->TabBorder, static_cast<TDrawLineTool*>(T)->Pen()}};
       }},
      {"nearest", [](TEditorChart& C) { return MakeTool<TNearestTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TNearestToolEdit*>(F);
         auto* N = static_cast<TNearestTool*>(T);
         return std::vector<TSheetPart>{{P->PageControl1, P->TabBorder, N->Pen()},
                                        {P->PageControl1, P->TabLine, N->LinePen()},
                                        {P->PageControl1, P->TabPattern, N->Brush()}};
       }},
      {"marks tip", [](TEditorChart& C) { return MakeTool<TMarksTipTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TMarksTipToolEdit*>(F);
         return std::vector<TSheetPart>{{P->PageControl1, P->TabFormat, static_cast<TMarksTipTool*>(T)->Format()}};
       }},
      {"image", [](TEditorChart& C) { return MakeTool<TChartImageTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TChartImageToolEditor*>(F);
         return std::vector<TSheetPart>{{P->PageControl1, P->TabBorder, static_cast<TChartImageTool*>(T)->Pen()}};
       }},
      {"series band", [](TEditorChart& C) { return MakeTool<TSeriesBandTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TSeriesBandToolEdit*>(F);
         auto* B = static_cast<TSeriesBandTool*>(T);
         return std::vector<TSheetPart>{{P->PageControl1, P->TabBorder, B->Pen()},
                                        {P->PageControl1, P->TabPattern, B->Brush()}};
       }},
      {"series region", [](TEditorChart& C) { return MakeTool<TSeriesRegionTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TSeriesRegionEditor*>(F);
         auto* R = static_cast<TSeriesRegionTool*>(T);
         return std::vector<TSheetPart>{{P->PageControl1, P->TabBorder, R->Pen()},
                                        {P->PageControl1, P->TabPattern, R->Brush()},
                                        {P->PageControl1, P->TabOrigin, R->OriginPen()}};
       }},
      {"legend palette", [](TEditorChart& C) { return MakeTool<TLegendPaletteTool>(C); },
       [](TForm* F, TZuzCustomTool* T) {
         auto* P = static_cast<TLegendPaletteEditor*>(F);
         auto* L = static_cast<TLegendPaletteTool*>(T);
         return std::vector<TSheetPart>{{P->PageControl1, P->TabLines, L->Pen()},
                                        {P->PageControl1, P->TabBorder, L->Border()}};
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    TZuzCustomTool* First = Case.Make(C);
    TZuzCustomTool* Second = Case.Make(C);
    TEditorHost Host(360, 280);
    auto* P = OpenPage<TForm>(Host, First);
    ASSERT_NE(P, nullptr);
    // The order of the list matters: the last sheet opened here is the one that stays open while
    // the page changes tools, and the check after ShowPageAgainFor takes the last entry for that
    // reason.
    for (const TSheetPart& S : Case.Sheets(P, First)) {
      OpenTab(S.Pages, S.Sheet);
      ASSERT_EQ(PartEditedOnSheet(S.Sheet), S.Part);
    }
    ShowPageAgainFor(P, Second);
    // Asked for again because the parts are read from the tool. The page and its sheets are the
    // same as before, and only the addresses expected on them change.
    const std::vector<TSheetPart> Again = Case.Sheets(P, Second);
    EXPECT_EQ(PartEditedOnSheet(Again.back().Sheet), Again.back().Part) << "the sheet left open";
    for (const TSheetPart& S : Again) {
      OpenTab(S.Pages, S.Sheet);
      EXPECT_EQ(PartEditedOnSheet(S.Sheet), S.Part) << S.Sheet->Caption().toStdString();
    }
  }
}

TEST(ScrollBarPage, FoundByItsNameInAnyCaseAndWritesTheTool)
{
  TEditorChart C;
  auto* T = MakeTool<TZuzScrollBar>(C);
  EXPECT_EQ(T->GetEditorClass(), QStringLiteral("TScrollBarEditor"));
  // The tool writes the name with a capital B in "Bar" while the page class has a small one. The
  // registry must ignore case to find it, and the next checks confirm that it found this very
  // class.
  const TClassInfo* Found = ZuzGetClass(T->GetEditorClass());
  ASSERT_NE(Found, nullptr);
  EXPECT_EQ(Found, ClassInfoFor<TScrollbarEditor>());
  TEditorHost Host(360, 280);
  auto* P = OpenPage<TScrollbarEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  using R = TEditorRow<TScrollbarEditor, TZuzScrollBar>;
  RunRows<TScrollbarEditor, TZuzScrollBar>(
      *P, *T,
      {R{"size", [](auto& F) { TypeInto(F.Edit1, "24"); }, [](auto& X) { return X.Size() == 24; }},
       R{"delay", [](auto& F) { TypeInto(F.Edit2, "400"); }, [](auto& X) { return X.InitialDelay() == 400; }},
       R{"arrows toggled", [](auto& F) { F.CBArrows->SetChecked(false); }, [](auto& X) { return !X.Arrows(); }},
       R{"auto repeat", [](auto& F) { F.CBAuto->SetChecked(true); }, [](auto& X) { return X.AutoRepeat(); }},
       R{"thumb size", [](auto& F) { TypeInto(F.EThumbSize, "60"); }, [](auto& X) { return X.ThumbSize() == 60; }},
       R{"bevel", [](auto& F) { ChooseText(F.CBBevel, "Raised"); }, [](auto& X) { return X.Bevel() == bvRaised; }},
       R{"thumb style", [](auto& F) { ChooseText(F.CBStyle, "Thumb 2"); },
         [](auto& X) { return X.Thumb()->Style() == stsThumb2; }},
       R{"round size", [](auto& F) { TypeInto(F.ERoundSize, "4"); }, [](auto& X) { return X.RoundSize() == 4; }}});
  {
    // The block ends the answer right after the click, so the tabs opened below run with no colour
    // answer in place.
    TColorDialogAnswer Answer(0x203040);
    P->ButtonColor1->Click();
  }
  EXPECT_EQ(T->BackColor(), TColor(0x203040));
  // Opening "Format" builds the sheet its nested tabs show, once.
  OpenTab(P->PageControl1, P->TabFormat);
  // The Border sheet is the first of the nested ones and shows as soon as Format opens, so its
  // page must be made without a click of its own. It is then used as the sheet to go back to, and
  // its count is compared again after the loop.
  const int32_t Border = P->TabBorder->ControlCount();
  EXPECT_GT(Border, 0);
  for (TTabSheet* Sheet : {P->TabBack, P->TabArrows, P->TabDisabled}) {
    const auto [First, Second] = OpenTwice(P->PageFormat, Sheet, P->TabBorder);
    EXPECT_GT(First, 0);
    EXPECT_EQ(First, Second);
  }
  EXPECT_EQ(P->TabBorder->ControlCount(), Border);
  OpenTab(P->PageControl1, P->TabThumb);
  for (TTabSheet* Sheet : {P->TabThumbBorder, P->TabThumbPattern}) {
    const auto [First, Second] = OpenTwice(P->PageThumb, Sheet, P->TabThumbOptions);
    EXPECT_GT(First, 0);
    EXPECT_EQ(First, Second);
  }
  // Hides the thumb size field and its label on request. The round size stays visible, which shows
  // that only that one setting is taken away and not the rest of the page.
  P->HideThumbSize();
  EXPECT_FALSE(P->EThumbSize->Visible());
  EXPECT_FALSE(P->LThumbSize->Visible());
  EXPECT_TRUE(P->ERoundSize->Visible());
}

// The ranges and steps of the plain tool pages' up-downs and track bars,
// and the positions their up-downs show without a tool to edit.
TEST(PlainToolPages, RangesStepsAndDesignPositions)
{
  EnsureQtApplication();
  TEditorHost Host(360, 280);
  auto* Rotate = PageWithNoTool<TRotateToolEditor>(Host);
  auto* Selector = PageWithNoTool<TSelectorToolEditor>(Host);
  auto* Arrow = PageWithNoTool<TArrowToolEditor>(Host);
  auto* Table = PageWithNoTool<TDataTableEditor>(Host);
  auto* Scroll = PageWithNoTool<TScrollbarEditor>(Host);
  auto* Pie = PageWithNoTool<TPieToolEditor>(Host);
  // Same columns as in the series pages' table: name, control, lowest, highest, step. The ranges
  // explain results elsewhere: 40000 typed as an arrow coordinate becomes 32700, and a selector
  // handle size of 0 becomes 1.
  ExpectControlRanges({
      {"rotate speed", Rotate->UDSpeed, 0, 300, 5},
      {"selector size", Selector->UDSize, 1, 100, 1},
      {"arrow from x", Arrow->UDFromX, -32700, 32700, 1},
      {"arrow from y", Arrow->UDFromY, -32700, 32700, 1},
      {"arrow to x", Arrow->UDToX, -32700, 32700, 1},
      {"arrow to y", Arrow->UDToY, -32700, 32700, 1},
      {"arrow width", Arrow->TBWidth, 0, 1000, 50},
      {"arrow height", Arrow->TBHeight, 0, 1000, 50},
      {"arrow percent body", Arrow->TBPercent, 0, 100, 5},
      {"arrow angle", Arrow->TBAngle, 0, 360, 20},
      {"arrow z", Arrow->TBZ, -1000, 1000, 100},
      {"arrow transparency", Arrow->TBTransp, 0, 100, 5},
      {"table left", Table->UDLeft, -1000, 1000, 1},
      {"table top", Table->UDTop, -1000, 1000, 1},
      {"scroll bar size", Scroll->UDSize, 1, 300, 1},
      {"scroll bar initial delay", Scroll->UDDelay, 0, 5000, 25},
      {"scroll bar thumb size", Scroll->UDThumbSize, 0, 30000, 1},
      {"scroll bar round size", Scroll->UDRoundSize, 0, 300, 1},
  });
  // The inertia control is a scroll bar and not an up-down or track bar like the rest of the
  // table, so its two limits are checked by themselves.
  EXPECT_EQ(Rotate->SBInertia->Min(), 0);
  EXPECT_EQ(Rotate->SBInertia->Max(), 100);
  // Only the up-downs listed here are checked for the position they show without a tool. The
  // scroll bar size and round size both show 1, the selector 3 and the delay 250.
  const std::pair<const char*, std::pair<TUpDown*, int32_t>> Design[] = {
      {"selector size", {Selector->UDSize, 3}},
      {"scroll bar size", {Scroll->UDSize, 1}},
      {"scroll bar initial delay", {Scroll->UDDelay, 250}},
      {"scroll bar round size", {Scroll->UDRoundSize, 1}},
  };
  for (const auto& [Name, UpDown] : Design) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(UpDown.first->Position(), UpDown.second);
  }
  EXPECT_TRUE(Table->CBAutoPos->Checked());
  // The lists hold the items in the order the pages list them (the rotate
  // buttons Left, Middle, Right), and the pie page's label names the pie
  // series.
  ExpectListItems({
      {"rotate style", Rotate->CBStyle->Items(), {"All", "Rotation", "Elevation"}},
      {"rotate button", Rotate->CBButton->Items(), {"Left", "Middle", "Right"}},
      {"pie style", Pie->RGStyle->Items(), {"Focus", "Explode"}},
      {"scroll bar bevel", Scroll->CBBevel->Items(), {"None", "Lowered", "Raised"}},
      {"scroll bar thumb style", Scroll->CBStyle->Items(), {"Custom", "Thumb 1", "Thumb 2", "Thumb 3", "Thumb 4"}},
  });
  EXPECT_EQ(QStringLiteral("Pie"), Pie->LSeries->Caption());
  EXPECT_EQ(QStringLiteral("&Style:"), Pie->RGStyle->Caption());
  // The tabs, nested ones included, in the order the user meets them, and
  // the ones open when a page is made.
  auto* Combo = PageWithNoTool<TComboToolEditor>(Host);
  // Each row also names the sheet that must be open when the page is made. In all of them it is
  // the first tab, nested page controls included, so a page saved with another tab in front would
  // be noticed.
  const struct {
    const TPageControl* Pages;
    QStringList Expected;
    const TTabSheet* Open;
  } Rows[] = {
      {Rotate->PageControl1, {"Options", "Cursor", "Outline"}, Rotate->TabOptions},
      {Pie->PageControl1, {"Options", "Border"}, Pie->TabOptions},
      {Combo->PageControl1, {"Items", "Format"}, Combo->TabItems},
      {Arrow->PageControl1, {"Position", "Size", "Options", "Border", "Pattern"}, Arrow->TabPosition},
      {Table->PageControl1, {"Format", "Legend", "Text", "Rows", "Columns"}, Table->TabFormat},
      {Table->PageLegend, {"Format", "Symbol", "Text"}, Table->TabLegendFormat},
      {Scroll->PageControl1, {"Options", "Format", "Thumb"}, Scroll->TabOptions},
      {Scroll->PageFormat, {"Border", "Back", "Arrows", "Disabled"}, Scroll->TabBorder},
      {Scroll->PageThumb, {"Options", "Border", "Pattern"}, Scroll->TabThumbOptions},
  };
  for (const auto& R : Rows) {
    EXPECT_EQ(R.Expected, TabCaptions(R.Pages));
    EXPECT_EQ(R.Open, R.Pages->ActivePage()) << R.Expected.join(QLatin1Char(',')).toStdString();
  }
  EXPECT_EQ(QStringLiteral("DataTable editor"), Table->Caption());
}

// A tool freed while its page lives (deleted behind the host that shows
// its page) is forgotten: the page lets go of the nested pages and the
// buttons it built on the tool's pens, brushes and shape, and every
// control then writes nothing, whichever tab the user opens.
TEST(PlainToolPages, AToolFreedWhileThePageLivesIsForgotten)
{
  struct Case {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart&)> Make;
    std::function<TForm*(TEditorHost&, TZuzCustomTool*)> Open;
    // The tool the page holds.
    std::function<const void*(TForm*)> Held;
    // The tabs that hold pages built on the tool's parts, opened before
    // the tool goes.
    std::function<std::vector<std::pair<TPageControl*, TTabSheet*>>(TForm*)> Sheets;
    // Every control of the page, used after the tool went.
    std::function<void(TForm*)> Use;
  };
  const Case Cases[] = {
      {"rotate", [](auto& C) { return MakeTool<TRotateTool>(C); },
       [](auto& H, auto* T) { return OpenPage<TRotateToolEditor>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TRotateToolEditor*>(F)->Tool); },
       [](TForm* F) {
         auto* P = dynamic_cast<TRotateToolEditor*>(F);
         return std::vector<std::pair<TPageControl*, TTabSheet*>>{{P->PageControl1, P->TabOutline}};
       },
       [](TForm* F) {
         auto* P = dynamic_cast<TRotateToolEditor*>(F);
         ToggleCheck(P->CBInverted);
         ChooseItem(P->CBStyle, 2);
         ChooseItem(P->CBButton, 1);
         TypeInto(P->ESpeed, "40");
         P->SBInertia->SetPosition(30);
         ChooseText(P->CBCursor, "Cross");
         P->SpeedButton1->Click();
       }},
      {"grid transpose", [](auto& C) { return MakeTool<TGridTransposeTool>(C); },
       [](auto& H, auto* T) { return OpenPage<TGridTransposeToolEdit>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TGridTransposeToolEdit*>(F)->Tool); },
       [](TForm*) { return std::vector<std::pair<TPageControl*, TTabSheet*>>{}; },
       [](TForm* F) { dynamic_cast<TGridTransposeToolEdit*>(F)->BTranspose->Click(); }},
      {"series transpose", [](auto& C) { return MakeTool<TTransposeSeriesTool>(C); },
       [](auto& H, auto* T) { return OpenPage<TTransposeSeriesToolEdit>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TTransposeSeriesToolEdit*>(F)->Tool); },
       [](TForm*) { return std::vector<std::pair<TPageControl*, TTabSheet*>>{}; },
       [](TForm* F) { dynamic_cast<TTransposeSeriesToolEdit*>(F)->BTranspose->Click(); }},
      {"pie", [](auto& C) { return MakeTool<TPieTool>(C); },
       [](auto& H, auto* T) { return OpenPage<TPieToolEditor>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TPieToolEditor*>(F)->Tool); },
       [](TForm* F) {
         auto* P = dynamic_cast<TPieToolEditor*>(F);
         return std::vector<std::pair<TPageControl*, TTabSheet*>>{{P->PageControl1, P->TabBorder}};
       },
       [](TForm* F) { ChooseRadio(dynamic_cast<TPieToolEditor*>(F)->RGStyle, 1); }},
      {"selector", [](auto& C) { return MakeTool<TSelectorTool>(C); },
       [](auto& H, auto* T) { return OpenPage<TSelectorToolEditor>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TSelectorToolEditor*>(F)->Selector); },
       [](TForm*) { return std::vector<std::pair<TPageControl*, TTabSheet*>>{}; },
       [](TForm* F) {
         auto* P = dynamic_cast<TSelectorToolEditor*>(F);
         // The pen and colour buttons are tied directly to the tool's parts. They are checked
         // before the controls are used, since this page has no nested pages whose removal could
         // be counted.
         EXPECT_EQ(nullptr, P->ButtonPen1->GetPen());
         EXPECT_EQ(nullptr, P->ButtonColor1->Instance);
         TypeInto(P->Edit1, "9");
         ToggleCheck(P->CBAllowDrag);
         ToggleCheck(P->CBResizeChart);
         ChooseText(P->CBCursor, "Cross");
         P->SpeedButton1->Click();
       }},
      {"combo", [](auto& C) { return MakeTool<TZuzCombo>(C); },
       [](auto& H, auto* T) { return OpenPage<TComboToolEditor>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TComboToolEditor*>(F)->Combo); },
       [](TForm* F) {
         auto* P = dynamic_cast<TComboToolEditor*>(F);
         return std::vector<std::pair<TPageControl*, TTabSheet*>>{{P->PageControl1, P->TabFormat}};
       },
       [](TForm* F) {
         auto* P = dynamic_cast<TComboToolEditor*>(F);
         EXPECT_EQ(nullptr, P->ShapeForm);
         P->Items->Lines()->Add(QStringLiteral("Heading"));
         ToggleCheck(P->CBAutoHide);
       }},
      {"magnify", [](auto& C) { return MakeTool<TMagnifyTool>(C); },
       [](auto& H, auto* T) { return OpenPage<TMagnifyToolEditor>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TMagnifyToolEditor*>(F)->Zoom); },
       [](TForm* F) {
         auto* P = dynamic_cast<TMagnifyToolEditor*>(F);
         return std::vector<std::pair<TPageControl*, TTabSheet*>>{{P->PageControl1, P->TabBorder}};
       },
       [](TForm* F) {
         auto* P = dynamic_cast<TMagnifyToolEditor*>(F);
         for (TCheckBox* B : {P->CBFollow, P->CBCircled, P->CBAllowDrag, P->CBAllowResize})
           ToggleCheck(B);
         P->TBFactor->SetPosition(77);
         TypeInto(P->EWheel, "9");
         ChooseText(P->CBCursor, "Cross");
       }},
      {"arrow", [](auto& C) { return MakeTool<TArrowTool>(C); },
       [](auto& H, auto* T) { return OpenPage<TArrowToolEditor>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TArrowToolEditor*>(F)->Arrow); },
       [](TForm* F) {
         auto* P = dynamic_cast<TArrowToolEditor*>(F);
         return std::vector<std::pair<TPageControl*, TTabSheet*>>{{P->PageControl1, P->TabBorder},
                                                                  {P->PageControl1, P->TabPattern}};
       },
       [](TForm* F) {
         auto* P = dynamic_cast<TArrowToolEditor*>(F);
         for (TEdit* E : {P->EFromX, P->EFromY, P->EToX, P->EToY})
           TypeInto(E, "12");
         // Moving by one from wherever the bar stands makes sure that its position changes and its
         // handler runs; setting a fixed number might repeat the current one.
         for (TTrackBar* B : {P->TBWidth, P->TBHeight, P->TBPercent, P->TBAngle, P->TBZ, P->TBTransp})
           B->SetPosition(B->Position() + 1);
         for (TCheckBox* B : {P->CBDraw2D, P->CBFilled, P->CBRotateGradient})
           ToggleCheck(B);
       }},
      {"data table", [](auto& C) { return MakeTool<TDataTableTool>(C); },
       [](auto& H, auto* T) { return OpenPage<TDataTableEditor>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TDataTableEditor*>(F)->Table); },
       [](TForm* F) {
         auto* P = dynamic_cast<TDataTableEditor*>(F);
         return std::vector<std::pair<TPageControl*, TTabSheet*>>{{P->PageLegend, P->TabLegendSymbol},
                                                                  {P->PageLegend, P->TabLegendText},
                                                                  {P->PageControl1, P->TabText},
                                                                  {P->PageControl1, P->TabRows},
                                                                  {P->PageControl1, P->TabColumns}};
       },
       [](TForm* F) {
         auto* P = dynamic_cast<TDataTableEditor*>(F);
         // The pages for the symbol and the two fonts are kept in fields of their own. The sheets
         // being empty does not prove those pointers cleared, so they are checked here as well.
         EXPECT_EQ(nullptr, P->ISymbolEditor);
         EXPECT_EQ(nullptr, P->ILegendFont);
         EXPECT_EQ(nullptr, P->IFont);
         ToggleCheck(P->CBAutoPos);
         TypeInto(P->Edit1, "5");
         TypeInto(P->Edit2, "6");
         for (TCheckBox* B : {P->CBInverted, P->CBLegVisible, P->CBFontColor, P->CBOtherSide})
           ToggleCheck(B);
       }},
      {"scroll bar", [](auto& C) { return MakeTool<TZuzScrollBar>(C); },
       [](auto& H, auto* T) { return OpenPage<TScrollbarEditor>(H, T); },
       [](TForm* F) { return static_cast<const void*>(dynamic_cast<TScrollbarEditor*>(F)->ZuzScroll); },
       [](TForm* F) {
         auto* P = dynamic_cast<TScrollbarEditor*>(F);
         return std::vector<std::pair<TPageControl*, TTabSheet*>>{
             {P->PageFormat, P->TabBorder},   {P->PageFormat, P->TabBack},       {P->PageFormat, P->TabArrows},
             {P->PageFormat, P->TabDisabled}, {P->PageThumb, P->TabThumbBorder}, {P->PageThumb, P->TabThumbPattern}};
       },
       [](TForm* F) {
         auto* P = dynamic_cast<TScrollbarEditor*>(F);
         EXPECT_EQ(nullptr, P->ButtonColor1->Instance);
         for (TEdit* E : {P->Edit1, P->Edit2, P->EThumbSize, P->ERoundSize})
           TypeInto(E, "7");
         ToggleCheck(P->CBAuto);
         ToggleCheck(P->CBArrows);
         ChooseItem(P->CBBevel, 2);
         ChooseItem(P->CBStyle, 3);
       }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TEditorChart C;
    TZuzCustomTool* T = K.Make(C);
    TEditorHost Host(380, 300);
    TForm* P = K.Open(Host, T);
    ASSERT_NE(P, nullptr);
    ASSERT_EQ(static_cast<const void*>(T), K.Held(P));
    const auto Sheets = K.Sheets(P);
    for (const auto& [Pages, Sheet] : Sheets) {
      // Finds the outer sheet for a nested page control. For the scroll bar's Border sheet, the
      // control's parent is the Format sheet and that sheet's parent is the page's main control,
      // so Format is opened there first. A control standing directly on the page is passed over.
      if (Pages->Parent() != P && Pages->Parent()->Parent())
        if (auto* Outer = dynamic_cast<TPageControl*>(Pages->Parent()->Parent()))
          OpenTab(Outer, dynamic_cast<TTabSheet*>(Pages->Parent()));
      OpenTab(Pages, Sheet);
      ASSERT_GT(Sheet->ControlCount(), 0) << Sheet->Caption().toStdString();
    }
    // Taken before the tool goes. It is compared at the very end with the stream without the tool.
    const QByteArray Before = C.Stream();
    delete T;
    EXPECT_EQ(nullptr, K.Held(P));
    // The tag held the tool's address. It has to be cleared too, or the next showing of the page
    // would take up the freed tool again.
    EXPECT_EQ(0, P->Tag());
    for (const auto& [Pages, Sheet] : Sheets)
      EXPECT_EQ(0, Sheet->ControlCount()) << Sheet->Caption().toStdString();
    // Deleting the tool changes the stream by itself, so the state to compare with is taken after
    // it. Whatever the controls write from here on would show as a difference.
    const QByteArray Without = C.Stream();
    K.Use(P);
    for (const auto& [Pages, Sheet] : Sheets) {
      OpenTab(Pages, Sheet);
      EXPECT_EQ(0, Sheet->ControlCount()) << Sheet->Caption().toStdString();
    }
    // Nothing the controls did has reached the chart. The last line then shows that the stream
    // really contains the tool: if it did not, this equality would hold even for a page that had
    // written into one.
    EXPECT_EQ(Without, C.Stream());
    EXPECT_NE(Before, Without);
  }
}

// A series freed while a page that offers it lives (deleted on the
// editor's series page) leaves the page's list: choosing it would hand
// the tool a freed series.
TEST(PlainToolPages, AFreedSeriesLeavesTheGridAndPieLists)
{
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  auto* Pie = new TPieSeries(&C);
  C.AddSeries(Pie);
  auto* Grid = MakeTool<TGridTransposeTool>(C);
  Grid->SetSeries(Surface);
  auto* PieTool = MakeTool<TPieTool>(C);
  PieTool->SetSeries(Pie);
  TEditorHost Host(340, 260);
  auto* G = OpenPage<TGridTransposeToolEdit>(Host, Grid);
  TEditorHost Host2(340, 260);
  auto* P = OpenPage<TPieToolEditor>(Host2, PieTool);
  ASSERT_NE(G, nullptr);
  ASSERT_NE(P, nullptr);
  // One series in each list: the surface is not offered as a pie and the pie is not offered as a
  // grid. Deleting one of them must therefore empty its own list, selection included, and for the
  // grid page switch the button off.
  ASSERT_EQ(1, G->CBSeries->Items()->Count());
  ASSERT_EQ(1, P->CBPieSeries->Items()->Count());
  delete Surface;
  delete Pie;
  EXPECT_EQ(0, G->CBSeries->Items()->Count());
  EXPECT_EQ(-1, G->CBSeries->ItemIndex());
  EXPECT_FALSE(G->BTranspose->Enabled());
  EXPECT_EQ(0, P->CBPieSeries->Items()->Count());
  EXPECT_EQ(-1, P->CBPieSeries->ItemIndex());
}

// A plain page that let go of its tool, shown again with none or the tool
// freed under it, lists none of that tool's chart's series and none of its
// items: what it offers then is what it offers opened with no tool.
TEST(PlainToolPages, LetGoOfTheirToolTheyListNothingOfIt)
{
  struct Case {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart&)> Make;
    std::function<TForm*(TEditorHost&, TZuzCustomTool*)> Open;
    std::function<TForm*(TEditorHost&)> OpenWithout;
    // The item counts of the page's lists.
    std::function<std::vector<int32_t>(TForm*)> Listed;
  };
  const Case Cases[] = {
      {"pie",
       [](auto& C) {
         auto* Pie = new TPieSeries(&C);
         C.AddSeries(Pie);
         auto* T = MakeTool<TPieTool>(C);
         T->SetSeries(Pie);
         return T;
       },
       [](auto& H, auto* T) { return OpenPage<TPieToolEditor>(H, T); },
       [](auto& H) { return PageWithNoTool<TPieToolEditor>(H); },
       [](TForm* F) { return std::vector<int32_t>{dynamic_cast<TPieToolEditor*>(F)->CBPieSeries->Items()->Count()}; }},
      {"grid transpose",
       [](auto& C) {
         auto* Surface = new TSurfaceSeries(&C);
         C.AddSeries(Surface);
         auto* T = MakeTool<TGridTransposeTool>(C);
         T->SetSeries(Surface);
         return T;
       },
       [](auto& H, auto* T) { return OpenPage<TGridTransposeToolEdit>(H, T); },
       [](auto& H) { return PageWithNoTool<TGridTransposeToolEdit>(H); },
       [](TForm* F) {
         return std::vector<int32_t>{dynamic_cast<TGridTransposeToolEdit*>(F)->CBSeries->Items()->Count()};
       }},
      {"combo",
       [](auto& C) {
         auto* T = MakeTool<TZuzCombo>(C);
         T->Items()->Add(QStringLiteral("Depth"));
         T->Items()->Add(QStringLiteral("Speed"));
         return T;
       },
       [](auto& H, auto* T) { return OpenPage<TComboToolEditor>(H, T); },
       [](auto& H) { return PageWithNoTool<TComboToolEditor>(H); },
       [](TForm* F) {
         auto* P = dynamic_cast<TComboToolEditor*>(F);
         return std::vector<int32_t>{P->ComboSelected->Items()->Count(), P->Items->Lines()->Count()};
       }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // What a page without a tool lists is measured and not written down as a number, so the test
    // keeps its meaning if a page offers fixed entries. The block closes that host before the
    // pages with a tool are opened.
    std::vector<int32_t> Without;
    {
      TEditorHost Host(340, 260);
      Without = K.Listed(K.OpenWithout(Host));
    }
    for (const bool Freed : {false, true}) {
      SCOPED_TRACE(Freed ? "tool freed" : "shown with none");
      TEditorChart C;
      TZuzCustomTool* T = K.Make(C);
      TEditorHost Host(340, 260);
      TForm* Page = K.Open(Host, T);
      ASSERT_NE(Page, nullptr);
      // With its tool the page must list something else than without. If the two were equal from
      // the start, the comparison at the end would say nothing.
      ASSERT_NE(Without, K.Listed(Page));
      // Both ways use a new chart, tool and page, so the second does not start from what the first
      // one left behind.
      if (Freed)
        delete T;
      else
        ShowPageAgainFor(Page, nullptr);
      EXPECT_EQ(Without, K.Listed(Page));
    }
  }
}

// The zoom bar shows the loupe's percent rounded with halves to the even
// neighbour.
TEST(MagnifyToolEditor, TheZoomBarRoundsHalvesToEven)
{
  // 36.5 and 37.5 lie halfway and go to the even numbers 36 and 38, while 36.4 is simply rounded
  // down. The first entry spells out its type, from which the list takes the type of the other
  // two.
  for (const auto& [Percent, Shown] : {std::pair<double, int32_t>{36.5, 36}, {37.5, 38}, {36.4, 36}}) {
    TEditorChart C;
    auto* T = MakeTool<TMagnifyTool>(C);
    T->SetPercent(Percent);
    TEditorHost Host(340, 280);
    auto* P = OpenPage<TMagnifyToolEditor>(Host, T);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->TBFactor->Position(), Shown) << Percent;
  }
}

TEST(MagnifyToolEditor, EditsTheLoupeAndLendsTheAnnotationSheets)
{
  TEditorChart C;
  auto* T = MakeTool<TMagnifyTool>(C);
  // 37.6 cannot be shown by a bar with whole positions, which stands at 38. The comparison of the
  // streams below therefore also proves that the rounded number is not written back when the page
  // fills.
  T->SetPercent(37.6);
  T->SetWheelZoom(-8);
  const QByteArray Before = C.Stream();
  TEditorHost Host(340, 280);
  auto* P = OpenPage<TMagnifyToolEditor>(Host, T);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(Before, C.Stream()) << "showing wrote into the tool";
  EXPECT_EQ(P->TBFactor->Position(), 38);
  EXPECT_EQ(P->UDWheel->Position(), -8);
  ASSERT_NE(P->IAnnEditor, nullptr);
  // The annotation page's Position and Size sheets sit among this form's
  // tabs, its own auto-size box hidden.
  EXPECT_EQ(P->IAnnEditor->TabPosition->PageControl(), P->PageControl1);
  EXPECT_EQ(P->IAnnEditor->TabSize->PageControl(), P->PageControl1);
  EXPECT_FALSE(P->IAnnEditor->CBAutoSize->Visible());
  // The four are the page's own Options and Border and the two lent sheets. A later test relies on
  // the lent ones standing at positions 2 and 3.
  EXPECT_EQ(P->PageControl1->PageCount(), 4);
  using R = TEditorRow<TMagnifyToolEditor, TMagnifyTool>;
  // The rows for the lent sheets build on each other. A custom position is ticked before the left
  // of 70 is typed; choosing a corner afterwards must switch the custom position off again, which
  // its check asks for along with the corner. The wheel row shows -300 cut to -100.
  RunRows<TMagnifyToolEditor, TMagnifyTool>(
      *P, *T,
      {R{"zoom", [](auto& F) { F.TBFactor->SetPosition(80); }, [](auto& X) { return X.Percent() == 80; }},
       R{"follow", [](auto& F) { ToggleCheck(F.CBFollow); }, [](auto& X) { return X.FollowMouse(); }},
       R{"circled", [](auto& F) { ToggleCheck(F.CBCircled); }, [](auto& X) { return X.Circled(); }},
       R{"no drag", [](auto& F) { F.CBAllowDrag->SetChecked(false); }, [](auto& X) { return !X.AllowDrag(); }},
       R{"no resize", [](auto& F) { F.CBAllowResize->SetChecked(false); }, [](auto& X) { return !X.AllowResize(); }},
       R{"wheel", [](auto& F) { TypeInto(F.EWheel, "12"); }, [](auto& X) { return X.WheelZoom() == 12; }},
       R{"wheel below range", [](auto& F) { TypeInto(F.EWheel, "-300"); },
         [](auto& X) { return X.WheelZoom() == -100; }},
       R{"cursor", [](auto& F) { ChooseText(F.CBCursor, "Cross"); }, [](auto& X) { return X.Cursor() == crCross; }},
       R{"left through the lent sheet",
         [](auto& F) {
           F.IAnnEditor->CBCustPos->SetChecked(true);
           F.IAnnEditor->ECustLeft->SetText(QStringLiteral("70"));
         },
         [](auto& X) { return X.Left() == 70; }},
       R{"corner through the lent sheet", [](auto& F) { ChooseItem(F.IAnnEditor->CBPos, 3); },
         [](auto& X) { return X.Position() == ppRightBottom && !X.Shape()->CustomPosition(); }},
       R{"depth through the lent sheet", [](auto& F) { F.IAnnEditor->EPosZ->SetText(QStringLiteral("6")); },
         [](auto& X) { return X.Z() == 6; }},
       R{"3D through the lent sheet", [](auto& F) { ToggleCheck(F.IAnnEditor->CBDraw3D); },
         [](auto& X) { return X.Draw3D(); }}});
  const auto [First, Second] = OpenTwice(P->PageControl1, P->TabBorder, P->TabOptions);
  EXPECT_GT(First, 0);
  EXPECT_EQ(First, Second);
  LookAt(P, "magnify_editor");
}

// The Position and Size sheets lent by the annotation page edit a loupe:
// once the page lets go of it (freed, or shown again with none), neither
// shows, whichever sheet was open, as when the page opens with none.
TEST(MagnifyToolEditor, LettingGoOfTheLoupeTakesTheLentSheetsAway)
{
  // The lent sheets can lose their loupe in two ways, and either of them can be the open one at
  // that moment. The two loops run the four combinations, each with a chart, a tool and a page of
  // its own.
  enum class TLetGo { Freed, ShownWithNone };
  for (const TLetGo Way : {TLetGo::Freed, TLetGo::ShownWithNone}) {
    for (const int32_t Open : {2, 3}) {
      SCOPED_TRACE(testing::Message() << (Way == TLetGo::Freed ? "freed" : "shown with none") << ", sheet " << Open);
      TEditorChart C;
      auto* T = MakeTool<TMagnifyTool>(C);
      TEditorHost Host(340, 280);
      auto* P = OpenPage<TMagnifyToolEditor>(Host, T);
      ASSERT_NE(P, nullptr);
      ASSERT_EQ(P->PageControl1->PageCount(), 4);
      P->PageControl1->ClickTab(Open);
      TTabSheet* Lent = P->PageControl1->Pages(Open);
      // Confirms that positions 2 and 3 really are the lent sheets, and the next line that the
      // chosen one is on show. Otherwise their being hidden at the end could be true all along.
      ASSERT_TRUE(Lent == P->IAnnEditor->TabPosition || Lent == P->IAnnEditor->TabSize);
      ASSERT_TRUE(Lent->Showing());
      if (Way == TLetGo::Freed)
        delete T;
      else
        ShowPageAgainFor(P, nullptr);
      // Both sheets are checked, not only the one that was open. The tab must be gone as well as
      // the contents, or the user could click back to fields that edit nothing.
      for (TTabSheet* Sheet : {P->IAnnEditor->TabPosition, P->IAnnEditor->TabSize}) {
        EXPECT_FALSE(Sheet->TabVisible()) << Sheet->Caption().toStdString();
        EXPECT_FALSE(Sheet->Showing()) << Sheet->Caption().toStdString();
      }
      // Taking the open sheet away must leave one of the page's own sheets open. Which of the two
      // it is does not matter here.
      EXPECT_TRUE(P->PageControl1->ActivePage() == P->TabOptions || P->PageControl1->ActivePage() == P->TabBorder);
    }
  }
}
