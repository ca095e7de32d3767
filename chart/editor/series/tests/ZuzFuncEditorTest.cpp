// The data-source page on a real chart, driven as a user drives it: source
// series moved to the chosen list in an order and applied, moved back and
// cleared, a circular choice refused, "Copy" dropping a function, the
// question on closing with a choice not applied, and the function option
// pages it hosts (period, average, y = f(x)); the two-list picker's
// buttons on their own.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesSource.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/EditorForms.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/BSpline.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/AverageFuncEditor.h"
#include "chart/editor/series/BaseSourceEditor.h"
#include "chart/editor/series/CustomFunctionEditor.h"
#include "chart/editor/series/SelectListForm.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "rtl/StringList.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Answers the Yes/No/Cancel question and records messages while it lives.
class TSourceDialogAnswers {
public:
  // The hooks in force are saved before the body replaces them, and the destructor puts them back,
  // so objects of this kind may nest as long as the inner one goes first. One must be alive before
  // the click or CloseQuery whose dialog it is to answer.
  explicit TSourceDialogAnswers(TModalResult Answer)
      : FOldQuestion(YesNoCancelDialogExecute), FOldMessage(ShowMessageExecute)
  {
    // The hook holds the address of this object, so it must not outlive it; the destructor's
    // restore ends that use. Answer is captured by value because the parameter is gone once the
    // constructor returns.
    YesNoCancelDialogExecute = [this, Answer](const String& Message) {
      Questions << Message;
      return Answer;
    };
    ShowMessageExecute = [this](const String& Message) { Messages << Message; };
  }
  ~TSourceDialogAnswers()
  {
    YesNoCancelDialogExecute = FOldQuestion;
    ShowMessageExecute = FOldMessage;
  }
  QStringList Questions, Messages;

private:
  std::function<TModalResult(const String&)> FOldQuestion;
  std::function<void(const String&)> FOldMessage;
};

// Four series stand in the chart in the order Depth, Speed, Temperature, Result, and the lists the
// tests compare follow that order. Host is declared after Chart and so is destroyed before it: the
// editor pages, owned by the host's form, go while the series they edit still exist.
class ZuzFuncEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Option pages are found by the class name a function gives, so the registration has to come
    // before a page is opened.
    RegisterZuzSeriesEditors();
    Chart = std::make_unique<TEditorChart>();
    Chart->Line->SetTitle(QStringLiteral("Depth"));
    Chart->Bar->SetTitle(QStringLiteral("Speed"));
    Extra = AddLine(QStringLiteral("Temperature"));
    Extra->AddArray({12.5, 12.1, 11.8});
    Target = AddLine(QStringLiteral("Result"));
    Host = std::make_unique<TEditorHost>(480, 360);
  }
  // The title serves as the component name too, so give each added series a title of its own. The
  // chart is the owner, and the returned pointer is not to be deleted by the test.
  TLineSeries* AddLine(const String& Title)
  {
    auto* S = new TLineSeries(Chart.get());
    S->SetName(Title);
    S->SetTitle(Title);
    Chart->AddSeries(S);
    return S;
  }
  // The page belongs to the host's form. It reads the series as it opens, so sources and functions
  // that a test wants to find on the page are set before this call.
  TZuzFuncEditor* Open(TChartSeries* S)
  {
    auto* E = new TZuzFuncEditor(Host->Form());
    AddFormTo(E, Host->AddClientPage(), S);
    return E;
  }
  static QStringList Texts(const TListBox* List)
  {
    QStringList Result;
    for (int32_t I = 0; I < List->Count(); ++I)
      Result << List->Items()->Strings(I);
    return Result;
  }
  // A real mouse event goes to the button's widget, so a disabled button does not react, unlike a
  // direct call of its handler.
  static void Click(TButton* B) { QTest::mouseClick(B->Handle(), Qt::LeftButton); }
  // The user picks one item of the list (alone) and presses Button.
  static void Pick(TListBox* List, const String& Item, TButton* Button)
  {
    // Clearing first matters because the lists allow multiple selection: an item left selected
    // from an earlier step would be moved together with Item.
    List->ClearSelection();
    List->ClickItem(List->Items()->IndexOf(Item));
    Click(Button);
  }
  static void Choose(TComboFlat* Box, const String& Item) { ChooseItem(Box, Box->Items()->IndexOf(Item)); }
  // The user choosing the function kind of Class.
  static void ChooseKind(TZuzFuncEditor* E, const TClassInfo* Class)
  {
    // The combo stores the class info pointer in the object slot of the item, typed as an object.
    // The cast is only for comparing addresses; the pointer must not be used as a TObject. "Copy"
    // has null in that slot.
    const TObject* Object = reinterpret_cast<const TObject*>(Class);
    ChooseItem(E->CBSources, E->CBSources->Items()->IndexOfObject(Object));
  }
  std::vector<TComponent*> Sources() const { return Target->DataSources(); }

  std::unique_ptr<TEditorChart> Chart;
  TLineSeries* Extra = nullptr;
  TLineSeries* Target = nullptr;
  std::unique_ptr<TEditorHost> Host;
};

} // namespace

TEST_F(ZuzFuncEditorTest, SourcesAreAppliedInListOrderThenMovedBackAndCleared)
{
  TZuzFuncEditor* E = Open(Target);
  EXPECT_EQ(E->CBSources->CurrentItem(), ZuzMsg_FunctionNone);
  TSelectListForm* L = E->ISources;
  ASSERT_NE(L, nullptr);
  EXPECT_TRUE(L->Visible());
  EXPECT_FALSE(E->PanSingle->Visible());
  // The series itself is no candidate.
  EXPECT_EQ(Texts(L->FromList), (QStringList{"Depth", "Speed", "Temperature"}));
  // Temperature is picked before Depth although it stands after it among the available series. The
  // chosen list must therefore keep the order of picking, and that order must reach the sources:
  // Extra first, then Line.
  Pick(L->FromList, QStringLiteral("Temperature"), L->BRightOne);
  Pick(L->FromList, QStringLiteral("Depth"), L->BRightOne);
  EXPECT_EQ(Texts(L->ToList), (QStringList{"Temperature", "Depth"}));
  ASSERT_TRUE(E->BApply->Enabled());
  Click(E->BApply);
  EXPECT_EQ(Sources(), (std::vector<TComponent*>{Extra, Chart->Line}));
  // A copy of the first.
  EXPECT_EQ(Ys(*Target), Ys(*Extra));
  EXPECT_FALSE(E->BApply->Enabled());

  // The two chosen series join Speed again, which makes three available. Applying the empty list
  // must also break the link on the other side, hence the look at Extra's linked series.
  Click(L->BLeftAll);
  EXPECT_TRUE(Texts(L->ToList).isEmpty());
  EXPECT_EQ(L->FromList->Count(), 3);
  Click(E->BApply);
  EXPECT_TRUE(Sources().empty());
  EXPECT_TRUE(Extra->LinkedSeries().empty());
}

TEST_F(ZuzFuncEditorTest, ASeriesAlreadyASourceIsListedAsChosen)
{
  // The source is set before the page opens, so the page has to sort Speed into the chosen list by
  // itself and count that as the starting state, not as a change.
  Target->SetDataSource(Chart->Bar);
  TZuzFuncEditor* E = Open(Target);
  EXPECT_EQ(Texts(E->ISources->FromList), (QStringList{"Depth", "Temperature"}));
  EXPECT_EQ(Texts(E->ISources->ToList), (QStringList{"Speed"}));
  // Nothing waits to be applied.
  EXPECT_FALSE(E->BApply->Enabled());
}

TEST_F(ZuzFuncEditorTest, ACircularSourceIsRefusedWithTheSourcesUnchanged)
{
  Target->SetDataSource(Chart->Bar);
  // Extra already draws from Target. Choosing Temperature as a source of Target would close the
  // loop Target, Extra, Target.
  Extra->SetDataSource(Target);
  TZuzFuncEditor* E = Open(Target);
  TSourceDialogAnswers Answers(mrYes);
  Pick(E->ISources->FromList, QStringLiteral("Temperature"), E->ISources->BRightOne);
  Click(E->BApply);
  EXPECT_EQ(Answers.Messages, QStringList{ZuzMsg_CircularSeries});
  EXPECT_EQ(Sources(), std::vector<TComponent*>{Chart->Bar});
  EXPECT_EQ(Extra->DataSource(), Target);
  // The refused choice stays pending on the page, so the user can correct it and apply again.
  EXPECT_TRUE(E->BApply->Enabled());
}

TEST_F(ZuzFuncEditorTest, CopyDropsTheFunctionAndKeepsTheSources)
{
  auto* F = new TAddZuzFunction(Chart.get());
  Target->SetFunction(F);
  Target->SetDataSource(Chart->Line);
  // SetDataSource gives the first source and this call appends the second, so the order to be
  // preserved is Line, then Extra.
  Target->InternalAddDataSource(Extra);
  TZuzFuncEditor* E = Open(Target);
  EXPECT_EQ(E->FunctionClass(), ClassInfoFor<TAddZuzFunction>());
  EXPECT_TRUE(E->TabOptions->TabVisible());
  Choose(E->CBSources, ZuzMsg_FunctionNone);
  // FunctionClass tells what the combo has chosen, ahead of Apply. The series' own function is
  // looked at after the click below.
  EXPECT_EQ(E->FunctionClass(), nullptr);
  Click(E->BApply);
  EXPECT_EQ(Target->FunctionType(), nullptr);
  EXPECT_EQ(Sources(), (std::vector<TComponent*>{Chart->Line, Extra}));
}

TEST_F(ZuzFuncEditorTest, ClosingWithAChoiceNotAppliedAsks)
{
  struct TCase {
    const char* Name;
    TModalResult Answer;
    bool Closes;
    bool Applied;
  };
  const TCase Cases[] = {
      {"cancel keeps the page open", mrCancel, false, false},
      {"no drops the choice", mrNo, true, false},
      {"yes applies it", mrYes, true, true},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Each case must start with no source; otherwise Bar, left by a case that applied it, would be
    // listed as chosen already and could not be picked.
    Target->SetDataSource(nullptr);
    TZuzFuncEditor* E = Open(Target);
    Pick(E->ISources->FromList, QStringLiteral("Speed"), E->ISources->BRightOne);
    TSourceDialogAnswers Answers(K.Answer);
    EXPECT_EQ(E->CloseQuery(), K.Closes);
    EXPECT_EQ(Answers.Questions, QStringList{QStringLiteral("Apply Changes ?")});
    EXPECT_EQ(Target->DataSource() == Chart->Bar, K.Applied);
    // Apply stays enabled exactly when the page stays open. Cancel gives Closes false, so the
    // choice is still pending; after "no" it was dropped and after "yes" it was written, and both
    // leave nothing to apply.
    EXPECT_EQ(E->BApply->Enabled(), !K.Closes);
    // The page would otherwise live until the host goes, and the next case would open a second one
    // on the same series.
    delete E;
  }
}

TEST_F(ZuzFuncEditorTest, NothingToApplyClosesWithoutAsking)
{
  Target->SetDataSource(Chart->Bar);
  TZuzFuncEditor* E = Open(Target);
  // Cancel is the answer that would give a needless question away twice: CloseQuery would return
  // false and Questions would not be empty.
  TSourceDialogAnswers Answers(mrCancel);
  EXPECT_TRUE(E->CloseQuery());
  EXPECT_TRUE(Answers.Questions.isEmpty());
}

TEST_F(ZuzFuncEditorTest, AFunctionOfOneSourceChoosesItsSeriesAndValues)
{
  // Smoothing must be registered before the page opens, so that its kind is in the combo for
  // ChooseKind to find.
  RegisterSmoothing();
  TZuzFuncEditor* E = Open(Target);
  ChooseKind(E, ClassInfoFor<TSmoothingFunction>());
  ASSERT_EQ(E->FunctionClass(), ClassInfoFor<TSmoothingFunction>());
  EXPECT_TRUE(E->PanSingle->Visible());
  EXPECT_FALSE(E->ISources->Visible());
  // The values combo offers the value lists of the chosen series, so it stays disabled until there
  // is one. Choosing Depth enables it and preselects "Y".
  EXPECT_FALSE(E->CBValues->Enabled());
  Choose(E->CBSingle, QStringLiteral("Depth"));
  EXPECT_TRUE(E->CBValues->Enabled());
  EXPECT_TRUE(E->BNone->Enabled());
  EXPECT_EQ(E->CBValues->CurrentItem(), QStringLiteral("Y"));
  Click(E->BApply);
  EXPECT_EQ(Target->DataSource(), Chart->Line);
  ASSERT_NE(Target->FunctionType(), nullptr);
  EXPECT_EQ(Target->FunctionType()->ClassName(), QStringLiteral("TSmoothingFunction"));
  EXPECT_EQ(Target->MandatoryValueList->ValueSource(), QStringLiteral("Y"));
  // None empties the combo and nothing more; the series loses its source with the Apply that
  // follows.
  Click(E->BNone);
  EXPECT_EQ(E->CBSingle->ItemIndex(), -1);
  Click(E->BApply);
  EXPECT_EQ(Target->DataSource(), nullptr);
}

TEST_F(ZuzFuncEditorTest, AnAverageWithoutPeriodShowsAllPointsAndAnEmptyDisabledCount)
{
  // The function has no period yet, which the page shows as "All points" with an empty count
  // rather than as a zero.
  auto* F = new TAverageZuzFunction(Chart.get());
  Target->SetFunction(F);
  Target->SetDataSource(Chart->Line);
  TZuzFuncEditor* E = Open(Target);
  auto* Page = dynamic_cast<TAverageFuncEditor*>(E->IOptions);
  ASSERT_NE(Page, nullptr);
  Host->Form()->Show();
  E->PageControl1->ClickTab(E->TabOptions->TabIndex());
  EXPECT_EQ(Page->IFunction, F);
  EXPECT_EQ(Page->CBStyle->CurrentItem(), QStringLiteral("All points"));
  EXPECT_TRUE(Page->ENum->Text().isEmpty());
  EXPECT_FALSE(Page->ENum->Enabled());
  EXPECT_FALSE(Page->BChange->Enabled());
  // Every number of points: the count typed, nulls left out, applied.
  ChooseItem(Page->CBStyle, 1);
  EXPECT_TRUE(Page->ENum->Enabled());
  EXPECT_EQ(Page->ENum->Text(), QStringLiteral("0"));
  // The field holds "0" at this point. It is emptied first so that the typed 3 stands alone and
  // does not join the old digit.
  Page->ENum->SetText(QString());
  QTest::keyClicks(Page->ENum->Handle(), QStringLiteral("3"));
  Page->CBNulls->SetChecked(false);
  ChooseItem(Page->CBAlign, 0);
  EXPECT_TRUE(E->BApply->Enabled());
  Click(E->BApply);
  EXPECT_EQ(F->Period(), 3);
  EXPECT_EQ(F->PeriodStyle(), psNumPoints);
  EXPECT_EQ(F->PeriodAlign(), paFirst);
  EXPECT_FALSE(F->IncludeNulls());
  // The target's points were recalculated with the new period, so Apply did more than store the
  // settings in the function.
  EXPECT_EQ(Target->Count(), 2);
}

TEST_F(ZuzFuncEditorTest, TheCustomFunctionPageShowsAndAppliesItsSettings)
{
  auto* F = new TCustomZuzFunction(Chart.get());
  F->OnCalculate = [](TCustomZuzFunction*, double X, double& Y) { Y = 2 * X; };
  F->SetStartX(2);
  // The function's period doubles as the step along X, and the page shows it in EStep. With start
  // 2 and 12 points the values before the edit run from X = 2 to 7.5.
  F->SetPeriod(0.5);
  F->SetNumPoints(12);
  Target->SetFunction(F);
  TZuzFuncEditor* E = Open(Target);
  auto* Page = dynamic_cast<TCustomFunctionEditor*>(E->IOptions);
  ASSERT_NE(Page, nullptr);
  // It needs no source: only its options show.
  EXPECT_FALSE(E->TabSource->TabVisible());
  EXPECT_EQ(E->PageControl1->ActivePage(), E->TabOptions);
  EXPECT_EQ(Page->EStart->Text(), QStringLiteral("2"));
  EXPECT_EQ(Page->EStep->Text(), QStringLiteral("0.5"));
  EXPECT_EQ(Page->ENum->Text(), QStringLiteral("12"));
  Page->ENum->SetText(QString());
  QTest::keyClicks(Page->ENum->Handle(), QStringLiteral("20"));
  Page->EStart->SetText(QString());
  QTest::keyClicks(Page->EStart->Handle(), QStringLiteral("-1"));
  EXPECT_TRUE(E->BApply->Enabled());
  Click(E->BApply);
  EXPECT_EQ(F->NumPoints(), 20);
  EXPECT_EQ(F->StartX(), -1);
  EXPECT_EQ(F->Period(), 0.5);
  ASSERT_EQ(Target->Count(), 20);
  // The last of 20 points lies 19 steps from the start: -1 + 19 * 0.5 = 8.5. This proves that the
  // new start and count were used together with the untouched step.
  EXPECT_EQ(Target->XValue(19), 8.5);
  // Text that is no number leaves the function as it was.
  TSourceDialogAnswers Answers(mrYes);
  Page->ENum->SetText(QStringLiteral("many"));
  Click(E->BApply);
  EXPECT_EQ(F->NumPoints(), 20);
  EXPECT_EQ(Answers.Messages.size(), 1);
}

TEST_F(ZuzFuncEditorTest, ChartEventsRefillTheLists)
{
  TZuzFuncEditor* E = Open(Target);
  const qsizetype Before = E->ISources->FromList->Count();
  // No method of the page is called here: adding the series to the chart is what makes the page
  // refill its list. Three candidates stood there before, so the new one is expected at index 3,
  // the end.
  AddLine(QStringLiteral("Salinity"));
  EXPECT_EQ(E->ISources->FromList->Count(), Before + 1);
  EXPECT_EQ(E->ISources->FromList->Items()->Strings(Before), QStringLiteral("Salinity"));
}

TEST(SelectListForm, ButtonsMoveAndOrderTheChosenItems)
{
  TEditorHost Host(360, 200);
  auto* L = new TSelectListForm(Host.Form());
  AddFormTo(L, Host.AddClientPage());
  for (const char* Item : {"a", "b", "c", "d"})
    L->FromList->Items()->Add(QString::fromLatin1(Item));
  int Changes = 0;
  L->OnChange = [&](TObject*) { ++Changes; };
  // The items were added straight to the list and not by the form's own moves, so the button
  // states are brought up to date explicitly.
  L->EnableButtons();
  EXPECT_FALSE(L->BLeftOne->Enabled());
  EXPECT_FALSE(L->BMoveUP->Enabled());
  // Two items at once keep their order.
  L->FromList->ClickItem(1);
  L->FromList->ClickItem(3, ssCtrl);
  QTest::mouseClick(L->BRightOne->Handle(), Qt::LeftButton);
  EXPECT_EQ(L->ToList->Items()->CommaText(), QStringLiteral("b,d"));
  EXPECT_EQ(L->FromList->Items()->CommaText(), QStringLiteral("a,c"));
  EXPECT_EQ(Changes, 1);
  // A double click moves one across and selects the last chosen.
  L->FromList->ClearSelection();
  L->FromList->ClickItem(0);
  L->FromListDblClick();
  EXPECT_EQ(L->ToList->Items()->CommaText(), QStringLiteral("b,d,a"));
  // The item moved last is selected alone, at index 2 of "b,d,a". As it is the final item it can
  // go up but not down.
  EXPECT_EQ(L->ToList->ItemIndex(), 2);
  EXPECT_TRUE(L->ToList->Selected(2));
  EXPECT_EQ(L->ToList->SelCount(), 1);
  EXPECT_TRUE(L->BMoveUP->Enabled());
  EXPECT_FALSE(L->BMoveDown->Enabled());
  // Item a goes from index 2 to 1, changing places with d, and stays selected; that is why the
  // next click on "down" can bring it back without a new selection.
  L->BMoveUP->Click();
  EXPECT_EQ(L->ToList->Items()->CommaText(), QStringLiteral("b,a,d"));
  EXPECT_EQ(L->ToList->ItemIndex(), 1);
  L->BMoveDown->Click();
  EXPECT_EQ(L->ToList->Items()->CommaText(), QStringLiteral("b,d,a"));
  QTest::mouseClick(L->BLeftAll->Handle(), Qt::LeftButton);
  EXPECT_EQ(L->ToList->Count(), 0);
  EXPECT_EQ(L->FromList->Count(), 4);
  EXPECT_FALSE(L->BLeftAll->Enabled());
  QTest::mouseClick(L->BRightAll->Handle(), Qt::LeftButton);
  EXPECT_EQ(L->FromList->Count(), 0);
  EXPECT_FALSE(L->BRightOne->Enabled());
  // One change for each move: right one, the double click, up, down, left all and right all make
  // six. Selecting items and updating the buttons do not count.
  EXPECT_EQ(Changes, 6);
}

// The up and down buttons act on the selected chosen item, never on the
// caret the user left on an item unselected (b selected, then d
// Ctrl+clicked on and off again): each case names the order after it.
TEST(SelectListForm, UpAndDownMoveTheSelectedItemNotTheCaret)
{
  struct TCase {
    const char* Name;
    bool Up;
    const char* Order;
    bool UpEnabled;
    bool DownEnabled;
  };
  // With b (item 1) selected both buttons can act; the caret on d, the
  // last item, would disable "down".
  const TCase Cases[] = {{"up", true, "b,a,c,d", true, true}, {"down", false, "a,c,b,d", true, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorHost Host(360, 200);
    auto* L = new TSelectListForm(Host.Form());
    AddFormTo(L, Host.AddClientPage());
    for (const char* Item : {"a", "b", "c", "d"})
      L->ToList->Items()->Add(QString::fromLatin1(Item));
    // This click selects b. The first Ctrl+click adds d and the second takes it out again, which
    // leaves the caret on item 3 and the selection on item 1.
    L->ToList->ClickItem(1);
    L->ToList->ClickItem(3, ssCtrl);
    L->ToList->ClickItem(3, ssCtrl);
    // The case means something only while caret and selection differ, so the test stops here if
    // the clicks did not bring that about.
    ASSERT_EQ(L->ToList->ItemIndex(), 3);
    ASSERT_EQ(L->ToList->SelCount(), 1);
    EXPECT_EQ(L->BMoveUP->Enabled(), C.UpEnabled);
    EXPECT_EQ(L->BMoveDown->Enabled(), C.DownEnabled);
    (C.Up ? L->BMoveUP : L->BMoveDown)->Click();
    EXPECT_EQ(L->ToList->Items()->CommaText(), QString::fromLatin1(C.Order));
    // The selection moved with the item.
    EXPECT_EQ(L->ToList->Items()->Strings(L->ToList->SelectedIndex()), QStringLiteral("b"));
  }
}

namespace {

// A function naming an options form no unit registers.
class TUnregisteredPageFunction : public TZuzFunction {
public:
  using TZuzFunction::TZuzFunction;
  String GetEditorClass() const override { return QStringLiteral("TNoSuchFuncEditor"); }
};

// Answers every modal dialog of the editors with Answer while it lives.
class TFuncModalAnswer {
public:
  // The old hook is copied into FOld before the body overwrites it, and the destructor restores
  // it. What the given function captures by reference must live as long as this object.
  explicit TFuncModalAnswer(std::function<TModalResult(TForm*)> Answer) : FOld(ZuzShowModalDialog)
  {
    ZuzShowModalDialog = std::move(Answer);
  }
  ~TFuncModalAnswer() { ZuzShowModalDialog = FOld; }

private:
  std::function<TModalResult(TForm*)> FOld;
};

} // namespace

TEST_F(ZuzFuncEditorTest, ThePeriodRangeComesFromTheIncrementDialog)
{
  auto* F = new THighZuzFunction(Chart.get());
  Target->SetFunction(F);
  Target->SetDataSource(Chart->Line);
  TZuzFuncEditor* E = Open(Target);
  auto* Page = dynamic_cast<TZuzFunctionEditor*>(E->IOptions);
  ASSERT_NE(Page, nullptr);
  E->PageControl1->ClickTab(E->TabOptions->TabIndex());
  // Item 2 is "Every range", the style whose length is set through the Change button's dialog.
  ChooseItem(Page->CBStyle, 2);
  EXPECT_TRUE(Page->BChange->Enabled());
  EXPECT_EQ(Page->ENum->Text(), QStringLiteral("0"));
  int Asked = 0;
  TFuncModalAnswer Answer([&](TForm* Dialog) {
    auto* D = dynamic_cast<TAxisIncrement*>(Dialog);
    EXPECT_NE(D, nullptr);
    // An ASSERT cannot be used in a lambda that returns a value, since it leaves with a plain
    // return. The explicit check keeps a wrong dialog from being used as a null pointer.
    if (!D)
      return mrCancel;
    ++Asked;
    EXPECT_EQ(D->Caption(), QStringLiteral("Period range"));
    EXPECT_TRUE(D->IsExact);
    EXPECT_FALSE(D->IsDateTime);
    // The dialog hands its result back through this field. After mrOk the page must show it as
    // "2.5" in the edit, and Apply then writes it to the function.
    D->Increment = 2.5;
    return mrOk;
  });
  Click(Page->BChange);
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(Page->ENum->Text(), QStringLiteral("2.5"));
  Click(E->BApply);
  EXPECT_EQ(F->PeriodStyle(), psRange);
  EXPECT_EQ(F->Period(), 2.5);
}

TEST_F(ZuzFuncEditorTest, AFunctionEditedOnItsOwnShowsOkAndCancel)
{
  auto* F = new TAverageZuzFunction(Chart.get());
  Target->SetFunction(F);
  TFuncModalAnswer Answer([](TForm* Dialog) {
    auto* Page = dynamic_cast<TAverageFuncEditor*>(Dialog);
    EXPECT_NE(Page, nullptr);
    if (!Page)
      return mrCancel;
    EXPECT_TRUE(Page->PanelButtons->Visible());
    Dialog->Show();
    ChooseItem(Page->CBStyle, 1);
    Page->ENum->SetText(QStringLiteral("4"));
    // No real modal loop runs here, so the close query that closing the form would bring is called
    // by hand before the OK answer is given.
    EXPECT_TRUE(Dialog->CloseQuery());
    return mrOk;
  });
  EXPECT_TRUE(TZuzFuncEditor::EditFunction(Host->Form(), F));
  EXPECT_EQ(F->Period(), 4);
  // A function whose options form is not registered has nothing to show.
  TUnregisteredPageFunction Unlisted(Chart.get());
  // The answer above is still in place and expects an average page, so a dialog shown for this
  // function by mistake would fail there as well.
  EXPECT_FALSE(TZuzFuncEditor::EditFunction(Host->Form(), &Unlisted));
}

// The function's form shown on its own is owned by the caller's form,
// which program code may free while the form waits (its window closed
// under it): the form goes with its owner, freed once, and the answer is
// no (run under valgrind: freeing it again is an invalid free).
TEST_F(ZuzFuncEditorTest, AFunctionEditedOnItsOwnOutlivesNothingOfItsOwner)
{
  // The function belongs to the chart and not to the host that is freed below, so it must survive
  // and still be the target's function afterwards.
  auto* F = new TAverageZuzFunction(Chart.get());
  Target->SetFunction(F);
  for (const bool Ok : {true, false}) {
    SCOPED_TRACE(Ok ? "answered OK" : "answered Cancel");
    auto Owner = std::make_unique<TEditorHost>(320, 240);
    // Starts as true so that the false expected at the end can come only from EditFunction.
    bool Edited = true;
    int32_t Shown = 0;
    {
      // While the dialog waits, the callback frees the host and with it the form that owns the
      // dialog. Owner is captured by reference, which lets the test see afterwards that it is
      // empty.
      TEveryDialogWaits Dialogs([&Owner] { Owner.reset(); }, Ok);
      Edited = TZuzFuncEditor::EditFunction(Owner->Form(), F);
      Shown = Dialogs.Shown();
    }
    EXPECT_EQ(Shown, 1);
    EXPECT_EQ(Owner, nullptr);
    // The answer is no even in the case answered OK, because the form with the entered values is
    // gone by then.
    EXPECT_FALSE(Edited);
    EXPECT_EQ(Target->FunctionType(), F);
  }
}

TEST_F(ZuzFuncEditorTest, ASourceComponentBecomesTheSeriesSource)
{
  auto* E = new TBaseSourceEditor(Host->Form());
  AddFormTo(E, Host->AddClientPage(), Target);
  EXPECT_EQ(E->TheSeries, Target);
  // The series has no source of this kind yet, so one is made: it gets the same owner as the
  // series and a name built from the class and a number. It becomes the series' source with
  // CheckReplaceSource below.
  E->CheckDataSource(ClassInfoFor<TZuzSeriesSource>());
  ASSERT_NE(E->IDataSource, nullptr);
  EXPECT_EQ(E->IDataSource->Owner(), Target->Owner());
  EXPECT_EQ(E->IDataSource->Name(), QStringLiteral("ZuzSeriesSource1"));
  E->CheckReplaceSource(E->IDataSource);
  EXPECT_EQ(Target->DataSource(), E->IDataSource);
  EXPECT_EQ(E->IDataSource->Series(), Target);
  // Asked again, the series' own source of that kind is taken.
  auto* Again = new TBaseSourceEditor(Host->Form());
  AddFormTo(Again, Host->AddClientPage(), Target);
  Again->CheckDataSource(ClassInfoFor<TZuzSeriesSource>());
  EXPECT_EQ(Again->IDataSource, E->IDataSource);
  EXPECT_FALSE(E->IsValid());
}

TEST_F(ZuzFuncEditorTest, AChartWithoutSeriesGetsOneForItsSource)
{
  TImageTChart Empty;
  auto* E = new TBaseSourceEditor(Host->Form());
  // The page is opened on the chart itself and has no series to work with, so giving it a source
  // must first add a series to the chart.
  AddFormTo(E, Host->AddClientPage(), &Empty);
  EXPECT_EQ(E->Chart, &Empty);
  auto* Source = new TZuzSeriesSource(&Empty);
  E->CheckReplaceSource(Source);
  ASSERT_EQ(Empty.SeriesCount(), 1);
  EXPECT_EQ(Empty.GetSeries(0)->DataSource(), Source);
  EXPECT_EQ(Source->Series(), Empty.GetSeries(0));
  // The chart is local to this test and dies before the fixture's host. The page is deleted now so
  // that it does not outlive the chart it points to.
  delete E;
}

TEST_F(ZuzFuncEditorTest, TheFormsComeWithTheirCaptionsDefaultsAndStates)
{
  // The forms are only constructed, never attached to a series or chart, so the table below
  // describes their state before any data has changed it.
  auto* E = new TZuzFuncEditor(Host->Form());
  auto* L = new TSelectListForm(Host->Form());
  auto* P = new TZuzFunctionEditor(Host->Form());
  auto* C = new TCustomFunctionEditor(Host->Form());
  auto* A = new TAverageFuncEditor(Host->Form());
  const struct {
    const char* Name;
    const TControl* Control;
    const char* Caption;
    bool Enabled;
  } Rows[] = {
      {"source label", E->LLabel, "&Functions:", true},
      {"apply", E->BApply, "&Apply", false},
      {"gallery", E->SpeedButton1, "...", true},
      {"source page", E->TabSource, "Source Series", true},
      {"options page", E->TabOptions, "Options", true},
      {"single label", E->Label1, "&Series:", true},
      {"values label", E->LValues, "&Values:", true},
      {"values", E->CBValues, "", false},
      {"none", E->BNone, "&None", false},
      {"available", L->LFrom, "A&vailable:", true},
      {"selected", L->LTo, "&Selected: ", true},
      {"right one", L->BRightOne, ">", false},
      {"right all", L->BRightAll, ">>", false},
      {"left one", L->BLeftOne, "<", false},
      {"left all", L->BLeftAll, "<<", false},
      {"ok", P->Button1, "OK", true},
      {"cancel", P->Button2, "Cancel", true},
      {"alignment", P->Label1, "&Alignment:", true},
      {"calculate", P->Label2, "&Calculate using:", true},
      {"number label", P->Label3, "&Number of points:", true},
      {"number", P->ENum, "0", false},
      {"change", P->BChange, "&Change...", false},
      {"start label", C->Label1, "&Start X:", true},
      {"start", C->EStart, "0", true},
      {"step label", C->Label2, "S&tep:", true},
      {"step", C->EStep, "1", true},
      {"count label", C->Label3, "&Num. points:", true},
      {"count", C->ENum, "100", true},
      {"nulls", A->CBNulls, "&Include Null values", true},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    EXPECT_EQ(R.Control->Caption(), QString::fromLatin1(R.Caption));
    EXPECT_EQ(R.Control->Enabled(), R.Enabled);
  }
  // The plain source page names its combo "Source".
  auto* B = new TBaseSourceEditor(Host->Form());
  EXPECT_EQ(B->LLabel->Caption(), QStringLiteral("&Source:"));
  EXPECT_EQ(B->LLabel->Alignment(), taRightJustify);
  EXPECT_EQ(B->LLabel->FocusControl(), B->CBSources);
  EXPECT_FALSE(B->SkipValidation);

  // The kinds sorted, "Copy" among them, standing for no function.
  const int32_t Copy = E->CBSources->Items()->IndexOf(QStringLiteral("Copy"));
  ASSERT_GE(Copy, 0);
  EXPECT_EQ(E->CBSources->Items()->Objects(Copy), nullptr);
  EXPECT_TRUE(E->CBSources->Sorted());
  EXPECT_TRUE(E->SpeedButton1->Flat());
  EXPECT_TRUE(E->PageControl1->HotTrack());
  // Both timers must be idle on a new form; one that ran from the start would fire before the page
  // has a series.
  for (const TTimer* T : {E->Timer1, E->Timer2}) {
    EXPECT_EQ(T->Interval(), 1u);
    EXPECT_FALSE(T->Enabled());
  }
  EXPECT_TRUE(L->FromList->MultiSelect());
  EXPECT_TRUE(L->ToList->MultiSelect());
  EXPECT_EQ(P->CBAlign->Items()->CommaText(), QStringLiteral("First,Center,Last"));
  EXPECT_EQ(P->CBStyle->Items()->CommaText(),
            QStringLiteral("\"All points\",\"Every number of points\",\"Every range\""));
  // Alone, the options form closes with OK or Cancel; Enter takes Cancel,
  // Escape too, so that neither key writes the fields into the function.
  EXPECT_FALSE(P->PanelButtons->Visible());
  EXPECT_EQ(P->Button1->ModalResult(), mrOk);
  EXPECT_FALSE(P->Button1->Default());
  EXPECT_EQ(P->Button2->ModalResult(), mrCancel);
  EXPECT_TRUE(P->Button2->Cancel());
  EXPECT_TRUE(P->Button2->Default());
}

TEST_F(ZuzFuncEditorTest, InTheMdiProgramSourcesComeOnlyWhileAChartWindowIsActive)
{
  TForm Frame(nullptr);
  Frame.SetFormStyle(fsMDIForm);
  Frame.SetBounds(0, 0, 640, 480);
  Frame.Show();
  // Fresh lists on each call keep the counts independent, so the second result cannot include
  // entries of the first.
  const auto Candidates = [this] {
    TStringList Items, Single;
    FillSeriesSources(&Items, &Single, Target, false);
    return Single.Count();
  };
  // The chart's series are there to be found, but the active window is a
  // table, not a chart window.
  auto Table = std::make_unique<TForm>(nullptr);
  Table->SetFormStyle(fsMDIChild);
  Table->Show();
  // Stops the test if the table window did not become active, since a count of zero would then
  // prove nothing.
  ASSERT_EQ(Frame.ActiveMDIChild(), Table.get());
  EXPECT_EQ(Candidates(), 0);
  auto Graph = std::make_unique<TForm>(nullptr);
  Graph->SetFormStyle(fsMDIChild);
  // This chart has no series of its own. The three candidates found below come from the target's
  // chart, so the active chart window merely permits the search and is not what is searched.
  auto* GraphChart = new TChart(Graph.get());
  GraphChart->SetParent(Graph.get());
  Graph->Show();
  ASSERT_EQ(Frame.ActiveMDIChild(), Graph.get());
  // Depth, Speed and Temperature (the series itself is no source of its own).
  EXPECT_EQ(Candidates(), 3);
}
