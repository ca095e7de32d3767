// The text shape editor on a real chart's title, the legend symbol editor
// on its legend, the framed border editor on a pie's frame and the visuals
// editor on a series' visual blocks.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzPen.h"
#include "platform/ClassRegistry.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/TextShape.h"
#include "chart/core/VisualsList.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FramedBorderEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/VisualsEditor.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/canvasctl/VisualEditor.h"
#include "chart/canvas/Geometry.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

class TextShapeEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Title = Chart->Title();
    Title->SetCaption(QStringLiteral("Sound velocity"));
    Host = std::make_unique<TEditorHost>(420, 360);
    Editor = TTextShapeEditor::InsertForm(Title, Host->AddClientPage());
  }
  // A fresh chart and editor for the next row of a table; the editor goes
  // before the chart whose title it edits.
  void Restart()
  {
    Host.reset();
    Chart.reset();
    SetUp();
  }
  std::unique_ptr<TEditorChart> Chart;
  TChartTitle* Title = nullptr;
  std::unique_ptr<TEditorHost> Host;
  TTextShapeEditor* Editor = nullptr;
};

// The host frees the editor (and with it the lines dialog the editor
// owns) while that dialog waits for the user: the answer neither frees the
// dialog again nor writes into the freed editor or anything it edited.
TEST_F(TextShapeEditorTest, FreedWhileItsLinesDialogWaitsTheEditorIsLeftAlone)
{
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = Old; });
  Editor->MemoText->SetText(QStringLiteral("Sound velocity"));
  const String Caption = Title->Caption();
  ZuzShowModalDialog = [this](TForm*) {
    Host.reset();
    return mrOk;
  };
  Editor->Button1->Click();
  EXPECT_EQ(Host, nullptr) << "the dialog was shown";
  EXPECT_EQ(Title->Caption(), Caption);
}

TEST_F(TextShapeEditorTest, TypedLinesAreKeptApartByCarriageReturnsAlone)
{
  const QImage Before = Chart->Render();
  Editor->MemoText->SetText(QStringLiteral("Sound\r\nvelocity"));
  EXPECT_EQ(Title->Text(), QStringLiteral("Sound\rvelocity"));
  EXPECT_NE(Chart->Render(), Before);
  int Writes = 0;
  Editor->MemoText->OnChange = [&, Old = Editor->MemoText->OnChange](TObject* S) {
    if (!Editor->AssigningText && !Editor->CreatingForm)
      ++Writes;
    Old(S);
  };
  Editor->RefreshShape(Title);
  EXPECT_EQ(Editor->MemoText->Lines()->Count(), 2);
  EXPECT_EQ(Writes, 0);
}

// "Edit..." opens the text editor on the memo's lines; its OK puts the
// lines back into the memo, which writes the text; Cancel writes nothing.
// Program code that points the editor at the foot while the dialog waits
// leaves both texts as they were: the lines were the title's.
TEST_F(TextShapeEditorTest, TheTextEditorsLinesBecomeTheText)
{
  struct Row {
    const char* Name;
    TModalResult Answer;
    bool FootMeanwhile;
    const char* Text;
  };
  const Row Rows[] = {{"OK", mrOk, false, "Sound velocity\rm/s"},
                      {"Cancel", mrCancel, false, "Sound velocity"},
                      {"OK once the editor shows the foot", mrOk, true, "Sound velocity"}};
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = Old; });
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    TChartTitle* Foot = Chart->Foot();
    Foot->SetCaption(QStringLiteral("Depth"));
    ZuzShowModalDialog = [&](TForm* F) {
      auto* E = dynamic_cast<TStringsEditor*>(F);
      if (E)
        E->Memo1->Lines()->Add(QStringLiteral("m/s"));
      if (R.FootMeanwhile)
        Editor->RefreshShape(Foot);
      return R.Answer;
    };
    Editor->Button1->Click();
    EXPECT_EQ(Title->Text(), QString::fromLatin1(R.Text));
    EXPECT_EQ(Foot->Text(), QStringLiteral("Depth"));
  }
}

// The chart, and the title with it, freed by program code while the lines
// dialog or the cursor chooser waits, the editor staying: the answer is
// for the freed title and goes nowhere. Run under valgrind for the writes
// into freed memory.
TEST_F(TextShapeEditorTest, TheTitleFreedWhileADialogWaits)
{
  struct Row {
    const char* Name;
    std::function<void(TTextShapeEditor*)> Ask;
  };
  const Row Rows[] = {{"the lines dialog", [](TTextShapeEditor* E) { E->Button1->Click(); }},
                      {"the cursor chooser", [](TTextShapeEditor* E) { E->SpeedButton1->Click(); }}};
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = Old; });
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Restart();
    const String Lines = Editor->MemoText->Text();
    const String Cursor = Editor->CBCursor->Text();
    ZuzShowModalDialog = [&](TForm* F) {
      if (auto* E = dynamic_cast<TStringsEditor*>(F))
        E->Memo1->Lines()->Add(QStringLiteral("m/s"));
      if (auto* E = dynamic_cast<TMouseCursorEdit*>(F))
        E->ChangeCursor(crCross);
      Chart.reset();
      return mrOk;
    };
    R.Ask(Editor);
    EXPECT_EQ(Editor->MemoText->Text(), Lines);
    EXPECT_EQ(Editor->CBCursor->Text(), Cursor);
  }
}

// Two lines typed by the user into the memo, in a window whose default
// button (as the chart editor's "Close") would take a Return it is given:
// the Return starts the second line, and the text holds the two lines
// apart by a carriage return alone.
TEST_F(TextShapeEditorTest, TwoLinesTypedUnderXAreKeptApartByACarriageReturn)
{
  FATHOMIX_UNDER_X();
  TForm* Form = Host->Form();
  Form->SetBounds(60, 60, 420, 400);
  auto* Close = new TButton(Form);
  Close->SetParent(Form);
  Close->SetAlign(alBottom);
  Close->SetCaption(QStringLiteral("Close"));
  Close->SetDefault(true);
  int Closed = 0;
  Close->OnClick = [&Closed](TObject*) { ++Closed; };
  Editor->PageControl1->ClickTab(Editor->TabText->TabIndex());
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()) && Editor->MemoText->Showing(); },
                      "the memo on the screen"))
      return;
    User.Click(User.OnMain([&] { return ToQPoint(Editor->MemoText->ClientToScreen(TPoint{20, 10})); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("Sound"));
    User.Key(QStringLiteral("Return"));
    User.Type(QStringLiteral("velocity"));
    User.WaitFor([&] { return Title->Text() == QStringLiteral("Sound\rvelocity"); }, "the two typed lines");
    User.OnMain([&] {
      EXPECT_EQ(Title->Text(), QStringLiteral("Sound\rvelocity"));
      EXPECT_EQ(Editor->MemoText->Lines()->Count(), 2);
      EXPECT_EQ(Closed, 0) << "the Return reached the default button";
    });
  });
}

TEST_F(TextShapeEditorTest, AlignmentsMapBothWays)
{
  ChooseItem(Editor->CBTextAlign, 2);
  EXPECT_EQ(Title->TextAlignment(), taRightJustify);
  Title->SetTextAlignment(taCenter);
  Editor->RefreshShape(Title);
  EXPECT_EQ(Editor->CBTextAlign->CurrentItem(), QStringLiteral("Center"));
  Editor->TBAngle->SetPosition(90);
  EXPECT_EQ(Title->Angle(), 90);
  Editor->RGFormat->SetItemIndex(1);
  Editor->RGFormat->OnClick(Editor->RGFormat);
  EXPECT_EQ(Title->TextFormat(), ttfHtml);
}

TEST_F(TextShapeEditorTest, TheFormatPageCarriesTheShapeEditorsTabs)
{
  Editor->PageControl1->ClickTab(Editor->TabFormat->TabIndex());
  ASSERT_NE(Editor->ShapeForm, nullptr);
  EXPECT_EQ(Editor->PageFormat->PageCount(), 8);
  Editor->PageFormat->ClickTab(Editor->ShapeForm->TabPattern->TabIndex());
  EXPECT_NE(Editor->ShapeForm->FBrushEditor, nullptr);
  Editor->PageControl1->ClickTab(Editor->TabMargins->TabIndex());
  ASSERT_NE(Editor->MarginsForm, nullptr);
}

// Each caption's accelerator key leads into the control it names, on every
// tab, the shape editor's and the margins' included.
TEST_F(TextShapeEditorTest, EveryCaptionsAcceleratorLeadsIntoAControl)
{
  const QStringList Found = FoundOnEverySheet(Editor, AcceleratorsLeadingNowhere);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TextShapeEditorTest, TheEditorIsFoundByTheNameTextShapesGive)
{
  const TClassInfo* C = ZuzGetClass(Title->GetEditorClass());
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->ClassName(), QStringLiteral("TTextShapeEditor"));
}

// Given another shape, the editor and its margins page keep editing that
// one when they are hidden and shown again, never the shape it was made for.
TEST_F(TextShapeEditorTest, AnotherShapeStaysEditedOverAReshow)
{
  TChartTitle* Foot = Chart->Foot();
  Foot->SetCaption(QStringLiteral("Depth"));
  Editor->PageControl1->ClickTab(Editor->TabMargins->TabIndex());
  ASSERT_NE(Editor->MarginsForm, nullptr);
  ASSERT_EQ(Editor->MarginsForm->Margins, Title->Margins());
  Editor->RefreshShape(Foot);
  ASSERT_EQ(Editor->Shape, Foot);
  EXPECT_EQ(Editor->MarginsForm->Margins, Foot->Margins());
  // The margins page left and shown again.
  Editor->PageControl1->ClickTab(Editor->TabOptions->TabIndex());
  Editor->PageControl1->ClickTab(Editor->TabMargins->TabIndex());
  EXPECT_EQ(Editor->MarginsForm->Margins, Foot->Margins());
  // The whole editor hidden and shown again.
  TWinControl* Page = Editor->Parent();
  Page->SetVisible(false);
  Page->SetVisible(true);
  EXPECT_EQ(Editor->Shape, Foot);
  EXPECT_EQ(Editor->MarginsForm->Margins, Foot->Margins());
  Editor->MemoText->SetText(QStringLiteral("Draft"));
  EXPECT_EQ(Foot->Text(), QStringLiteral("Draft"));
  EXPECT_EQ(Title->Text(), QStringLiteral("Sound velocity"));
}

TEST(SymbolEditor, ChangesBeforeTheFirstShowAreNotWritten)
{
  TEditorChart Chart;
  TLegendSymbol* Symbol = Chart.Legend()->Symbol();
  const int32_t Width = Symbol->Width();
  TForm Host(nullptr);
  auto* Page = new TPanel(&Host);
  Page->SetParent(&Host);
  TSymbolEditor* E = TSymbolEditor::InsertForm(Symbol, Page);
  // The host is not shown: the editor has not been shown yet either.
  E->SEColWi->SetText(QStringLiteral("40"));
  EXPECT_EQ(Symbol->Width(), Width);
  Host.Show();
  E->SEColWi->SetText(QStringLiteral("45"));
  EXPECT_EQ(Symbol->Width(), 45);
  ToggleCheck(E->CBSquared);
  EXPECT_EQ(Symbol->Squared(), E->CBSquared->Checked());
  E->PageControl1->ClickTab(E->TabBorder->TabIndex());
  ASSERT_NE(E->IBorderEditor, nullptr);
  EXPECT_EQ(E->IBorderEditor->ThePen, Symbol->Pen());
  E->RefreshSymbol(nullptr);
  EXPECT_EQ(E->Symbol, Symbol);
}

// Each choice of the Options and Size pages writes its symbol value by the
// entry picked; pointed at another legend's symbol, the border, gradient,
// shadow and emboss pages made already edit that symbol's parts, and the
// controls write into it, not into the first one.
TEST(SymbolEditor, ChoicesWriteTheSymbolAndAnotherSymbolReachesThePagesMade)
{
  TEditorChart Chart;
  TEditorChart OtherChart;
  TLegendSymbol* First = Chart.Legend()->Symbol();
  TLegendSymbol* Second = OtherChart.Legend()->Symbol();
  TForm Host(nullptr);
  auto* Page = new TPanel(&Host);
  Page->SetParent(&Host);
  TSymbolEditor* E = TSymbolEditor::InsertForm(First, Page);
  Host.Show();
  for (TTabSheet* Tab : {E->TabBorder, E->TabGradient, E->TabShadow, E->TabEmboss})
    E->PageControl1->ClickTab(Tab->TabIndex());
  ASSERT_TRUE(E->IBorderEditor && E->IGradientEditor && E->IShadowEditor && E->IEmbossEditor);

  E->RefreshSymbol(Second);
  EXPECT_EQ(E->IBorderEditor->ThePen, Second->Pen());
  EXPECT_EQ(E->IGradientEditor->TheGradient, Second->Gradient());
  EXPECT_EQ(E->IShadowEditor->Shadow, Second->Shadow());
  EXPECT_EQ(E->IEmbossEditor->Shadow, Second->Emboss());

  struct TRow {
    const char* Name;
    TComboFlat* Combo;
    int32_t Entry;
    std::function<int32_t(const TLegendSymbol*)> Read;
    int32_t Expected;
  };
  const TRow Rows[] = {
      {"position Right", E->CBSymbolPos, 1, [](const TLegendSymbol* S) { return int32_t(S->Position()); }, spRight},
      {"position Left", E->CBSymbolPos, 0, [](const TLegendSymbol* S) { return int32_t(S->Position()); }, spLeft},
      {"width in pixels", E->CBColWUnits, 1, [](const TLegendSymbol* S) { return int32_t(S->WidthUnits()); },
       lcsPixels},
      {"height in pixels", E->CBColHUnits, 1, [](const TLegendSymbol* S) { return int32_t(S->HeightUnits()); },
       lcsPixels},
      {"height in percent", E->CBColHUnits, 0, [](const TLegendSymbol* S) { return int32_t(S->HeightUnits()); },
       lcsPercent},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    const int32_t FirstBefore = R.Read(First);
    R.Combo->SetItemIndex(R.Entry);
    R.Combo->OnChange(R.Combo);
    EXPECT_EQ(R.Read(Second), R.Expected);
    EXPECT_EQ(R.Read(First), FirstBefore);
  }

  struct TBox {
    const char* Name;
    TCheckBox* Box;
    std::function<bool(const TLegendSymbol*)> Read;
  };
  const TBox Boxes[] = {
      {"continuous", E->CBContinuous, [](const TLegendSymbol* S) { return S->Continuous(); }},
      {"visible", E->CBVisible, [](const TLegendSymbol* S) { return S->Visible(); }},
      {"default border", E->CBSymPen, [](const TLegendSymbol* S) { return S->DefaultPen(); }},
      {"images", E->CBImages, [](const TLegendSymbol* S) { return S->UseImages(); }},
      {"squared", E->CBSquared, [](const TLegendSymbol* S) { return S->Squared(); }},
  };
  for (const TBox& B : Boxes) {
    SCOPED_TRACE(B.Name);
    const bool FirstBefore = B.Read(First);
    ToggleCheck(B.Box);
    EXPECT_EQ(B.Read(Second), B.Box->Checked());
    EXPECT_EQ(B.Read(First), FirstBefore);
  }

  E->SEColHe->SetText(QStringLiteral("35"));
  EXPECT_EQ(Second->Height(), 35);
  EXPECT_NE(First->Height(), 35);
  EXPECT_EQ(E->UDColWi->Min(), 0);
  EXPECT_EQ(E->UDColWi->Max(), 100);
  EXPECT_EQ(E->UDColHe->Increment(), 5);
}
TEST(FramedBorderEditor, StyleShowsCircledAndPatternFollowsTheBrush)
{
  TEditorChart Chart;
  auto* Pie = new TPieSeries(&Chart);
  Chart.AddSeries(Pie);
  TFramedBorder* Frame = Pie->Frame();
  Frame->SetCircled(true);
  Frame->INoBrush = false;
  TEditorHost Host;
  TPanel* Page = Host.AddPage();
  TFramedBorderEditor* E = TFramedBorderEditor::InsertDialog(Page, Frame);
  EXPECT_EQ(E->RGStyle->ItemIndex(), 0);
  E->RGStyle->SetItemIndex(1);
  E->RGStyle->OnClick(E->RGStyle);
  EXPECT_FALSE(Frame->Circled());
  EXPECT_GT(E->TabSheet4->ControlCount(), 0);
  EXPECT_TRUE(E->TabPattern->TabVisible());
  Frame->INoBrush = true;
  TFramedBorderEditor* E2 = TFramedBorderEditor::InsertDialog(Page, Frame);
  EXPECT_FALSE(E2->TabPattern->TabVisible());
}

TEST(VisualsEditor, WithoutATemplateThereIsNothingToClear)
{
  TEditorChart Chart;
  TVisualsEditor E(nullptr);
  E.SetTag(reinterpret_cast<intptr_t>(Chart.Line->Visuals()));
  E.Show();
  EXPECT_FALSE(E.BClearVisual->Enabled());
  EXPECT_EQ(E.IEditor, nullptr);
  int Changes = 0;
  E.OnChangedVisual = [&](TObject*) { ++Changes; };
  E.ChooseClick();
  EXPECT_EQ(Changes, 0);
}

// Shown on its own, the editor edits the list it was given; the answer is
// yes only for OK (it has no OK button: a plain close is no), and no when
// its owner goes while it waits.
TEST(VisualsEditor, ShownOnItsOwnAnswersYesOnlyForOk)
{
  TEditorChart Chart;
  TVisualsList* List = Chart.Line->Visuals();
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = Old; });
  const struct {
    TModalResult Answer;
    bool Yes;
  } Rows[] = {{mrCancel, false}, {mrNone, false}, {mrOk, true}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Answer);
    TVisualsList* Edited = nullptr;
    ZuzShowModalDialog = [&](TForm* F) {
      F->Show();
      if (auto* E = dynamic_cast<TVisualsEditor*>(F))
        Edited = E->Visuals;
      return R.Answer;
    };
    TForm Owner(nullptr);
    EXPECT_EQ(TVisualsEditor::ModalShow(&Owner, List), R.Yes);
    EXPECT_EQ(Edited, List);
  }
  ZuzShowModalDialog = Old;
  auto Owner = std::make_unique<TForm>(nullptr);
  EXPECT_EQ(DialogsShownWhile([&] { EXPECT_FALSE(TVisualsEditor::ModalShow(Owner.get(), List)); },
                              [&Owner] { Owner.reset(); }),
            1);
}

// The template's editor installed (the canvas's own block editor) for a
// test, and both hooks put back as they were when it ends.
class TVisualHooks {
public:
  TVisualHooks()
  {
    ZuzVisualEditorClass = [](TComponent* AOwner) { return new TVisualEditor(AOwner); };
  }
  ~TVisualHooks()
  {
    ZuzVisualEditorClass = FEditor;
    ZuzVisualBlockChooser = FChooser;
  }
  TVisualHooks(const TVisualHooks&) = delete;
  TVisualHooks& operator=(const TVisualHooks&) = delete;

private:
  const decltype(ZuzVisualEditorClass) FEditor = ZuzVisualEditorClass;
  const decltype(ZuzVisualBlockChooser) FChooser = ZuzVisualBlockChooser;
};

// A template block that says when it is freed.
class TWatchedBlock : public TVisualBlock {
public:
  TWatchedBlock(TComponent* AOwner, bool& Freed) : TVisualBlock(AOwner), FFreed(Freed) {}
  ~TWatchedBlock() override { FFreed = true; }
  void DrawBlock(TPen*, TBrush*, TZuzTransparency, TColor) override {}
  void Repaint() override {}
  QWidget* Editor(QWidget*, bool) override { return nullptr; }

private:
  bool& FFreed;
};

// With both hooks installed: the template's editor is embedded for the
// template and shown; its change empties the per-point blocks; a chosen
// block replaces the template, the old one freed (not when the chooser
// hands back the same block); "Clear" leaves no template and no editor.
TEST(VisualsEditor, TheTemplateIsEditedReplacedAndCleared)
{
  TEditorChart Chart;
  TVisualsList* List = Chart.Line->Visuals();
  bool OldFreed = false, NewFreed = false;
  auto* Old = new TWatchedBlock(&Chart, OldFreed);
  List->SetTemplate(Old);
  const TVisualHooks Hooks;
  TVisualBlock* Chosen = nullptr;
  ZuzVisualBlockChooser = [&Chosen](TComponent*, TComponent*, TVisualBlock* Current) {
    return Chosen ? Chosen : Current;
  };
  TEditorHost Host(400, 300);
  Host.Form()->Show();
  auto* E = new TVisualsEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), List);
  ASSERT_NE(E->IEditor, nullptr);
  EXPECT_EQ(E->IEditor->Parent(), E);
  EXPECT_EQ(ObjectInTag(E->IEditor), Old);
  EXPECT_EQ(E->IEditor->BorderStyle(), bsNone);
  EXPECT_TRUE(E->IEditor->Visible());
  EXPECT_TRUE(E->BClearVisual->Enabled());
  List->SetVisual(0, new TWatchedBlock(&Chart, NewFreed));
  ASSERT_EQ(List->Count(), 1);
  E->IEditor->MarkDirty();
  EXPECT_EQ(List->Count(), 0);

  int Changes = 0;
  E->OnChangedVisual = [&Changes](TObject*) { ++Changes; };
  E->ChooseClick();
  EXPECT_EQ(List->Template(), Old);
  EXPECT_FALSE(OldFreed);
  NewFreed = false;
  Chosen = new TWatchedBlock(&Chart, NewFreed);
  E->ChooseClick();
  EXPECT_EQ(List->Template(), Chosen);
  EXPECT_TRUE(OldFreed);
  EXPECT_EQ(ObjectInTag(E->IEditor), Chosen);
  E->ClearClick();
  EXPECT_EQ(List->Template(), nullptr);
  EXPECT_EQ(E->IEditor, nullptr);
  EXPECT_FALSE(E->BClearVisual->Enabled());
  EXPECT_EQ(Changes, 3);
}

// While the chooser waits for the user, program code frees the editor,
// the series (and its list with it) or the old template. The answer then
// reaches nothing freed: no list of a freed series or editor takes it, the
// old template is not freed twice; the editor of a freed series offers
// nothing more to clear. Run under valgrind for the reads of freed memory.
TEST(VisualsEditor, WhatTheChooserWasAskedForFreedWhileItWaits)
{
  struct Row {
    const char* Name;
    std::function<void(TEditorChart& Chart, TVisualsEditor*& Editor, TVisualBlock*& Old)> Free;
    bool TemplateChosen; // the chosen block became the template
  };
  const Row Rows[] = {
      {"the editor", [](TEditorChart&, TVisualsEditor*& E, TVisualBlock*&) { delete std::exchange(E, nullptr); },
       false},
      {"the series", [](TEditorChart& C, TVisualsEditor*&, TVisualBlock*&) { delete std::exchange(C.Line, nullptr); },
       false},
      {"the old template",
       [](TEditorChart&, TVisualsEditor*&, TVisualBlock*& Old) { delete std::exchange(Old, nullptr); }, true},
  };
  const TVisualHooks Hooks;
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TEditorChart Chart;
    TVisualsList* List = Chart.Line->Visuals();
    bool OldFreed = false, ChosenFreed = false;
    TVisualBlock* Old = new TWatchedBlock(&Chart, OldFreed);
    List->SetTemplate(Old);
    TEditorHost Host(400, 300);
    Host.Form()->Show();
    auto* E = new TVisualsEditor(Host.Form());
    AddFormTo(E, Host.AddClientPage(), List);
    int Changes = 0;
    E->OnChangedVisual = [&Changes](TObject*) { ++Changes; };
    TVisualBlock* Chosen = nullptr;
    ZuzVisualBlockChooser = [&](TComponent*, TComponent*, TVisualBlock*) {
      R.Free(Chart, E, Old);
      Chosen = new TWatchedBlock(&Chart, ChosenFreed);
      return Chosen;
    };
    TVisualsEditor* Clicked = E;
    Clicked->ChooseClick();
    EXPECT_EQ(Changes, R.TemplateChosen ? 1 : 0);
    if (Chart.Line) {
      EXPECT_EQ(Chart.Line->Visuals()->Template(), R.TemplateChosen ? Chosen : Old);
    }
    EXPECT_FALSE(ChosenFreed);
    if (E) {
      EXPECT_EQ(E->BClearVisual->Enabled(), Chart.Line != nullptr);
      // The rest of the editor on what is left.
      E->ChooseClick();
      E->ClearClick();
      if (E->IEditor)
        E->IEditor->MarkDirty();
    }
  }
}

// Program code points the editor at the bar's list while the chooser
// asked about the line's waits: the answer goes to neither list. The
// line's template is neither replaced nor freed, the bar's list takes no
// block and the editor goes on showing the bar's list as it is.
TEST(VisualsEditor, AChoiceGoesOnlyToTheListAskedAbout)
{
  const TVisualHooks Hooks;
  TEditorChart Chart;
  bool OldFreed = false, ChosenFreed = false;
  auto* Old = new TWatchedBlock(&Chart, OldFreed);
  Chart.Line->Visuals()->SetTemplate(Old);
  TEditorHost Host(400, 300);
  Host.Form()->Show();
  auto* E = new TVisualsEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Chart.Line->Visuals());
  int Changes = 0;
  E->OnChangedVisual = [&Changes](TObject*) { ++Changes; };
  ZuzVisualBlockChooser = [&](TComponent*, TComponent*, TVisualBlock*) -> TVisualBlock* {
    E->EditVisuals(Chart.Bar->Visuals());
    return new TWatchedBlock(&Chart, ChosenFreed);
  };
  E->ChooseClick();
  EXPECT_FALSE(OldFreed);
  EXPECT_EQ(Chart.Line->Visuals()->Template(), Old);
  EXPECT_EQ(Chart.Bar->Visuals()->Template(), nullptr);
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(E->Visuals, Chart.Bar->Visuals());
  EXPECT_FALSE(E->BClearVisual->Enabled());
  EXPECT_EQ(E->IEditor, nullptr);
  EXPECT_FALSE(ChosenFreed);
}

} // namespace
