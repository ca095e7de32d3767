// The function option pages inside the data-source page, driven as a user
// drives them: each page opens with Apply disabled, a change enables it
// and Apply writes the function and recalculates it once; a field that
// does not read leaves the function whole; the pages' own logic
// (compression periods, volume series, money-flow styles, subset ranges,
// fitting ranges, down-sampled count, the Alligator's tabs).
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/BSpline.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/FinancialFuncEditors.h"
#include "chart/editor/series/SelectListForm.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "platform/ListBox.h"
#include "chart/editor/series/StatisticFuncEditors.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/DownSampling.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/functions/VolumeFunctions.h"
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Records the messages shown while it lives.
class TFuncPageMessages {
public:
  // The handler in force is copied in the initializer, before the body replaces it, so the
  // destructor can put back whatever was installed at that moment, including another recorder's
  // handler. Recorders that overlap therefore have to end in the reverse order of their making.
  TFuncPageMessages() : FOld(ShowMessageExecute)
  {
    // The stored handler captures this object's address, so the recorder has to stay where it was
    // made until its destructor has run. Messages are appended in the order shown, which lets a
    // test compare the whole list at once and so notice an extra message as well as a wrong one.
    ShowMessageExecute = [this](const String& Message) { Messages << Message; };
  }
  ~TFuncPageMessages() { ShowMessageExecute = FOld; }
  QStringList Messages;

private:
  std::function<void(const String&)> FOld;
};

// Public: the rows of the tables make their functions through it.
class FunctionPagesTest : public ::testing::Test {
public:
  // Builds the chart all the tests of this fixture start from: candles, volumes and an empty line
  // series named Result that receives the function. The order of the AddSeries calls matters,
  // since the volume lists are expected to name the series in just this order, after the two the
  // chart brings along.
  void SetUp() override
  {
    RegisterZuzSeriesEditors();
    Chart = std::make_unique<TEditorChart>();
    Prices = new TCandleSeries(Chart.get());
    Prices->SetName(QStringLiteral("Prices"));
    Prices->SetTitle(QStringLiteral("Prices"));
    Chart->AddSeries(Prices);
    Prices->FillSampleValues(40);
    Volumes = new TVolumeSeries(Chart.get());
    Volumes->SetName(QStringLiteral("Volumes"));
    Volumes->SetTitle(QStringLiteral("Volumes"));
    Chart->AddSeries(Volumes);
    Volumes->FillSampleValues(40);
    Target = new TLineSeries(Chart.get());
    Target->SetName(QStringLiteral("Result"));
    Target->SetTitle(QStringLiteral("Result"));
    Chart->AddSeries(Target);
    // A recalculation empties the target before filling it again, so counting these events shows
    // whether a recalculation ran and whether it ran more than once. The handler is set on this
    // one series; a test that puts another series in Target gets no counting for it.
    Target->OnClearValues = [this](TChartSeries*) { ++Clears; };
    Host = std::make_unique<TEditorHost>(520, 400);
  }

  // F on the target series, fed by Source.
  template <class TFunc>
  TFunc* Give(TChartSeries* Source)
  {
    // The function is made with the chart as its owner and handed to Target, so the returned
    // pointer is a loan that callers must not delete. The function goes in before the source.
    // Callers that need settings other than the defaults change them afterwards, before they open
    // the page.
    auto* F = new TFunc(Chart.get());
    Target->SetFunction(F);
    Target->SetDataSource(Source);
    return F;
  }

  // The data-source page on the target, its options tab shown; the
  // function's page.
  template <class TPage>
  TPage* Open()
  {
    // Overwrites Editor without deleting the old one, so a test that opens several pages deletes
    // the previous editor first. The page is added while its function already sits on Target,
    // because the editor reads the series it is given.
    Editor = new TZuzFuncEditor(Host->Form());
    AddFormTo(Editor, Host->AddClientPage(), Target);
    Host->Form()->Show();
    // IOptions is read after this click, since the function's page belongs to the options tab. The
    // cast gives null both when the function has no page and when the page is of another class, so
    // callers assert on the result; asking for TForm or TBaseFunctionEditor accepts a wider range
    // of pages.
    Editor->PageControl1->ClickTab(Editor->TabOptions->TabIndex());
    return dynamic_cast<TPage*>(Editor->IOptions);
  }

  // The clears one recalculation of the target's function makes.
  int ClearsOfOneRecalculation()
  {
    // Resets the shared counter, so a caller that wants to compare with the clears of an earlier
    // Apply has to copy that number before calling this. It also really recalculates the function
    // with its present settings, and so changes the target's points if those settings are new.
    Clears = 0;
    Target->FunctionType()->ReCalculate();
    return Clears;
  }

  // Clicks the page's Apply button as a user would. A disabled button takes no click, so a test
  // whose input failed to enable it ends with an unchanged function instead of a forced write.
  void Apply()
  {
    // The count starts at zero here, so what Clears holds afterwards comes from this click alone
    // and not from making the function or opening the page.
    Clears = 0;
    QTest::mouseClick(Editor->BApply->Handle(), Qt::LeftButton);
  }

  // Finds the row by its text, so the tests stay independent of where a series or style stands in
  // the list. ChooseItem is used directly where the position itself is what the test is about.
  static void Choose(TComboFlat* Box, const String& Item) { ChooseItem(Box, Box->Items()->IndexOf(Item)); }
  static void Click(TWinControl* C) { QTest::mouseClick(C->Handle(), Qt::LeftButton); }
  static QStringList Texts(const TComboFlat* Box)
  {
    QStringList Result;
    for (int32_t I = 0; I < Box->Items()->Count(); ++I)
      Result << Box->Items()->Strings(I);
    return Result;
  }

  // Body for each registered function kind that can be made, given to the
  // target fed by the candles (price functions read bars; the others take
  // the bars' closes); the target lets it go afterwards. Answers how many
  // kinds ran.
  int32_t ForEachFunctionKind(const std::function<void(TZuzFunction*)>& Body)
  {
    // Both initializers run before the registry is walked, so that the loop sees the kinds they
    // register and not just those of the series editors registered in SetUp.
    InitializeChartCore();
    InitializeChartEditor();
    int32_t Kinds = 0;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
      const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
      // Entries without a function, and those whose class cannot be made, are passed over and not
      // counted. Callers check that the answer is above zero, as a loop that found nothing would
      // otherwise pass without having tested a page.
      if (!T->FunctionClass || !T->FunctionClass->CanCreate())
        continue;
      auto* F = dynamic_cast<TZuzFunction*>(T->FunctionClass->CreateComponent(Chart.get()));
      EXPECT_NE(F, nullptr) << T->FunctionClass->ClassName().toStdString();
      // A class that makes something other than a function is reported by the expectation above,
      // and the loop goes on with the next kind, so one bad entry does not hide the results of the
      // others.
      if (!F)
        continue;
      // Names the function's class in each failure raised inside Body. A failed ASSERT there
      // returns from Body alone: the cleanup below still runs and the next kind gets its turn.
      SCOPED_TRACE(F->ClassName().toStdString());
      Target->SetFunction(F);
      Target->SetDataSource(Prices);
      Body(F);
      // The page goes before the function is taken off the series, so it is not left showing a
      // function that is no longer there. Body may delete the editor itself provided it sets
      // Editor to null, since deleting null does nothing.
      delete Editor;
      Editor = nullptr;
      Target->SetFunction(nullptr);
      ++Kinds;
    }
    return Kinds;
  }

  // Declared before Host and therefore destroyed after it. Editors left open at the end of a test
  // were made with the host's form as owner, so they go while the series and functions they show
  // still exist.
  std::unique_ptr<TEditorChart> Chart;
  TCandleSeries* Prices = nullptr;
  TVolumeSeries* Volumes = nullptr;
  TLineSeries* Target = nullptr;
  std::unique_ptr<TEditorHost> Host;
  // The data-source page opened last, made with the host's form as owner. Tests that delete it and
  // may reach other cleanup code set it to null as well; those that go straight on to Open can
  // leave the old value, as Open overwrites it.
  TZuzFuncEditor* Editor = nullptr;
  // Clears of the target since the last reset. Apply and ClearsOfOneRecalculation both reset it.
  int Clears = 0;
};

// A function kind on a source, what the user does on its page and what
// the function then holds.
struct TFunctionPageRow {
  const char* Name;
  // Gets the fixture as an argument, so the table can be written without capturing anything. It
  // puts the function on the target and returns it with the settings the page is to open on.
  std::function<TZuzFunction*(FunctionPagesTest&)> Make;
  // What the user does on the page. It may also check what the page shows on opening, since it
  // runs before anything was changed there.
  std::function<void(TForm&)> Input;
  // Has to be false for the function as made and true once the input was applied. A row whose
  // input equals the starting settings would fail the check made before Apply.
  std::function<bool(TZuzFunction&)> Holds;
};

// Turns an action on one page class into one on TForm, so pages of different classes fit into one
// table. The class is written out at the call, because a lambda does not let the compiler deduce
// the std::function parameter.
template <class TPage>
std::function<void(TForm&)> On(std::function<void(TPage&)> Input)
{
  return [Input](TForm& Page) {
    auto* P = dynamic_cast<TPage*>(&Page);
    // ASSERT can be used here because the lambda returns nothing: a page of the wrong class is a
    // failure and the input is skipped, instead of a null pointer being followed.
    ASSERT_NE(P, nullptr);
    Input(*P);
  };
}

// The counterpart of On for functions. A function of another class answers false, which the check
// after Apply reports as a failure.
template <class TFunc>
std::function<bool(TZuzFunction&)> Holds(std::function<bool(TFunc&)> Check)
{
  return [Check](TZuzFunction& F) {
    auto* K = dynamic_cast<TFunc*>(&F);
    return K && Check(*K);
  };
}

} // namespace

TEST_F(FunctionPagesTest, EachPageWaitsForApplyWhichWritesAndRecalculatesOnce)
{
  RegisterSmoothing();
  // The value list the subset keeps is the one it reads: the target
  // takes the candle's closes.
  const TFunctionPageRow Rows[] = {
      {"ADX period", [](FunctionPagesTest& T) { return T.Give<TADXFunction>(T.Prices); },
       On<TADXFuncEditor>([](TADXFuncEditor& P) { TypeText(P.EPeriod, QStringLiteral("7")); }),
       Holds<TADXFunction>([](TADXFunction& F) { return F.Period() == 7; })},
      {"moving average weighted by index",
       [](FunctionPagesTest& T) {
         // Starts weighted with a period of 2, so the page opens on the second entry of the
         // average list. The row then moves to the third, which shows that choosing one kind of
         // weighting also switches the other off.
         auto* F = T.Give<TMovingAverageFunction>(T.Chart->Line);
         F->SetWeighted(true);
         F->SetPeriod(2);
         return F;
       },
       On<TMovAveFuncEditor>([](TMovAveFuncEditor& P) {
         EXPECT_EQ(P.CBWeight->ItemIndex(), 1);
         ChooseItem(P.CBWeight, 2);
         TypeText(P.EPeriod, QStringLiteral("3"));
         // Position 0 of the alignment list is \"First\", which the function is then expected to
         // hold as paFirst.
         ChooseItem(P.CBAlign, 0);
       }),
       Holds<TMovingAverageFunction>([](TMovingAverageFunction& F) {
         return !F.Weighted() && F.WeightedIndex() && F.Period() == 3 && F.PeriodAlign() == paFirst;
       })},
      {"smoothing factor and interpolation",
       [](FunctionPagesTest& T) { return T.Give<TSmoothingFunction>(T.Chart->Line); },
       On<TSmoothFuncEditor>([](TSmoothFuncEditor& P) {
         EXPECT_TRUE(P.CBInterpolate->Checked());
         TypeText(P.EFactor, QStringLiteral("6"));
         ToggleCheck(P.CBInterpolate);
       }),
       Holds<TSmoothingFunction>([](TSmoothingFunction& F) { return F.Factor() == 6 && !F.Interpolate(); })},
      {"compression by points switched to monthly",
       [](FunctionPagesTest& T) {
         auto* F = T.Give<TCompressFunction>(T.Prices);
         // A period of 5 makes the page open on points. Without it the first check of the input,
         // that the points button is chosen, would have nothing to rest on.
         F->SetPeriod(5);
         return F;
       },
       On<TCompressFuncEditor>([](TCompressFuncEditor& P) {
         EXPECT_TRUE(P.RBPoints->Checked());
         EXPECT_EQ(P.EPoints->Text(), QStringLiteral("5"));
         // Position 2 of the date list is \"Monthly\". Choosing it is expected to move the radio
         // choice to dates and set the points to 0, so that Apply leaves the function with ocMonth
         // and a period of 0 rather than the old 5.
         ChooseItem(P.CBDate, 2);
         EXPECT_TRUE(P.RBDate->Checked());
         EXPECT_EQ(P.UDPoints->Position(), 0);
       }),
       Holds<TCompressFunction>([](TCompressFunction& F) { return F.Compress() == ocMonth && F.Period() == 0; })},
      {"MACD third period", [](FunctionPagesTest& T) { return T.Give<TMACDFunction>(T.Chart->Line); },
       On<TMACDFuncEditor>([](TMACDFuncEditor& P) { TypeText(P.EPeriod3, QStringLiteral("5")); }),
       Holds<TMACDFunction>([](TMACDFunction& F) { return F.Period3() == 5; })},
      {"CLV volume and accumulation", [](FunctionPagesTest& T) { return T.Give<TCLVFunction>(T.Prices); },
       On<TCLVFuncEditor>([](TCLVFuncEditor& P) {
         // The series is picked by the text shown in the list, and the check compares the name of
         // the series the function then holds, so a list row tied to the wrong series would fail.
         Choose(P.CBVolume, QStringLiteral("Volumes"));
         ToggleCheck(P.CBAccumulate);
       }),
       Holds<TCLVFunction>([](TCLVFunction& F) {
         return F.Volume() && F.Volume()->Name() == QStringLiteral("Volumes") && !F.Accumulate();
       })},
      {"money flow volume", [](FunctionPagesTest& T) { return T.Give<TMoneyFlowFunction>(T.Prices); },
       On<TMoneyFlowFuncEditor>([](TMoneyFlowFuncEditor& P) { Choose(P.CBVolume, QStringLiteral("Volumes")); }),
       Holds<TMoneyFlowFunction>([](TMoneyFlowFunction& F) { return F.Volume() != nullptr; })},
      {"RVI period", [](FunctionPagesTest& T) { return T.Give<TRVIFunction>(T.Prices); },
       On<TRVIFuncEditor>([](TRVIFuncEditor& P) { TypeText(P.EPeriod, QStringLiteral("9")); }),
       Holds<TRVIFunction>([](TRVIFunction& F) { return F.Period() == 9; })},
      {"Bollinger deviation and average",
       [](FunctionPagesTest& T) {
         auto* F = T.Give<TBollingerFunction>(T.Chart->Line);
         F->SetPeriod(3);
         return F;
       },
       On<TBollingerFuncEditor>([](TBollingerFuncEditor& P) {
         // The box shows the deviation the function was made with, 2. All three settings are
         // changed before the one Apply, so the count of clears also shows that several changed
         // fields still lead to a single recalculation.
         EXPECT_EQ(P.EDeviation->Text(), QStringLiteral("2"));
         TypeText(P.EDeviation, QStringLiteral("1.5"));
         ToggleCheck(P.CBExponential);
         TypeText(P.EPeriod, QStringLiteral("4"));
       }),
       Holds<TBollingerFunction>(
           [](TBollingerFunction& F) { return F.Deviation() == 1.5 && !F.Exponential() && F.Period() == 4; })},
      {"R.M.S. complete", [](FunctionPagesTest& T) { return T.Give<TRMSFunction>(T.Chart->Line); },
       On<TRMSFuncEditor>([](TRMSFuncEditor& P) {
         EXPECT_TRUE(P.CBComplete->Enabled());
         ToggleCheck(P.CBComplete);
       }),
       Holds<TRMSFunction>([](TRMSFunction& F) { return F.Complete(); })},
      {"standard deviation complete and period",
       [](FunctionPagesTest& T) { return T.Give<TStdDeviationFunction>(T.Chart->Line); },
       On<TRMSFuncEditor>([](TRMSFuncEditor& P) {
         ToggleCheck(P.CBComplete);
         // The position in the style list is chosen before the number is typed, in the order a
         // user would take. The function is then expected to hold that number as its period.
         ChooseItem(P.CBStyle, 1);
         TypeText(P.ENum, QStringLiteral("2"));
       }),
       Holds<TStdDeviationFunction>([](TStdDeviationFunction& F) { return F.Complete() && F.Period() == 2; })},
      {"exponential average weight", [](FunctionPagesTest& T) { return T.Give<TExpAverageFunction>(T.Chart->Line); },
       On<TExpAveFuncEditor>([](TExpAveFuncEditor& P) {
         EXPECT_EQ(P.EWeight->Text(), QStringLiteral("0.2"));
         TypeText(P.EWeight, QStringLiteral("0.5"));
       }),
       Holds<TExpAverageFunction>([](TExpAverageFunction& F) { return F.Weight() == 0.5; })},
      {"OBV volume", [](FunctionPagesTest& T) { return T.Give<TOBVFunction>(T.Prices); },
       On<TOBVFuncEditor>([](TOBVFuncEditor& P) { Choose(P.CBVolume, QStringLiteral("Volumes")); }),
       Holds<TOBVFunction>([](TOBVFunction& F) { return F.Volume() != nullptr; })},
      {"CCI constant", [](FunctionPagesTest& T) { return T.Give<TCCIFunction>(T.Prices); },
       On<TCCIFuncEditor>([](TCCIFuncEditor& P) {
         EXPECT_EQ(P.EConstant->Text(), QStringLiteral("0.015"));
         // The result is compared with ==, not within a tolerance. That works because the typed
         // text and the literal in the check stand for the same decimal and are both converted to
         // the nearest double.
         TypeText(P.EConstant, QStringLiteral("0.02"));
       }),
       Holds<TCCIFunction>([](TCCIFunction& F) { return F.Constant() == 0.02; })},
      {"PVO second period and percentage", [](FunctionPagesTest& T) { return T.Give<TPVOFunction>(T.Volumes); },
       On<TPVOFuncEditor>([](TPVOFuncEditor& P) {
         // The percentage box starts checked, so one toggle turns it off, and 30 differs from the
         // second period of 26 the page is designed with. Both halves of the check are thus false
         // before Apply.
         EXPECT_TRUE(P.CBPercentage->Checked());
         TypeText(P.EPeriod2, QStringLiteral("30"));
         ToggleCheck(P.CBPercentage);
       }),
       Holds<TPVOFunction>([](TPVOFunction& F) { return F.Period2() == 30 && !F.Percentage(); })},
      {"subset range", [](FunctionPagesTest& T) { return T.Give<TSubsetZuzFunction>(T.Chart->Line); },
       On<TSubsetFuncEditor>([](TSubsetFuncEditor& P) {
         TypeText(P.EStart, QStringLiteral("4"));
         TypeText(P.EEnd, QStringLiteral("8"));
       }),
       Holds<TSubsetZuzFunction>([](TSubsetZuzFunction& F) { return F.StartValue() == 4 && F.EndValue() == 8; })},
      {"SAR acceleration", [](FunctionPagesTest& T) { return T.Give<TSARFunction>(T.Prices); },
       On<TSARFuncEditor>([](TSARFuncEditor& P) { TypeText(P.EAcceleration, QStringLiteral("0.05")); }),
       Holds<TSARFunction>([](TSARFunction& F) { return F.AccelerationFactor() == 0.05 && F.MaxStep() == 0.2; })},
      {"curve fitting degree", [](FunctionPagesTest& T) { return T.Give<TCurveFittingFunction>(T.Chart->Line); },
       On<TCurveFittingEditor>([](TCurveFittingEditor& P) { TypeText(P.EDegree, QStringLiteral("3")); }),
       Holds<TCurveFittingFunction>([](TCurveFittingFunction& F) { return F.PolyDegree() == 3; })},
      {"down-sampling tolerance", [](FunctionPagesTest& T) { return T.Give<TDownSamplingFunction>(T.Chart->Line); },
       On<TDownSamplingEditor>([](TDownSamplingEditor& P) { TypeText(P.ETolerance, QStringLiteral("3")); }),
       Holds<TDownSamplingFunction>([](TDownSamplingFunction& F) { return F.Tolerance() == 3; })},
  };
  for (const TFunctionPageRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TZuzFunction* F = Row.Make(*this);
    // Remembered because the editor's Apply also deals with the sources of the series: applying a
    // change on the options tab must leave the source as it was.
    TComponent* Source = Target->DataSource();
    // The common base class is enough here, as each row's input casts the page to the class it
    // needs. The checks below then make sure that the page is the one the function names and that
    // it shows this very function.
    auto* Page = Open<TBaseFunctionEditor>();
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(Page->ClassName(), F->GetEditorClass());
    EXPECT_EQ(Page->IFunction, F);
    EXPECT_FALSE(Editor->BApply->Enabled());
    Row.Input(*Page);
    // The input alone has to enable the button. The next check makes sure that enabling it is all
    // that happened, the function still holding its old settings.
    EXPECT_TRUE(Editor->BApply->Enabled());
    // Nothing written before Apply.
    EXPECT_FALSE(Row.Holds(*F));
    Apply();
    EXPECT_TRUE(Row.Holds(*F));
    EXPECT_EQ(Target->DataSource(), Source);
    // As many clears as one recalculation with the new settings makes.
    const int Applied = Clears;
    // Applied is copied first, because this call resets the counter. The two counts are compared
    // with each other instead of with 1, since one recalculation may clear the target more than
    // once; a second recalculation during Apply would show as a larger first number.
    const int OneRecalculation = ClearsOfOneRecalculation();
    // Keeps the comparison below from passing with zero on both sides, which would say nothing
    // about Apply having recalculated.
    EXPECT_GT(OneRecalculation, 0);
    EXPECT_EQ(Applied, OneRecalculation);
    EXPECT_FALSE(Editor->BApply->Enabled());
    // The next row opens its own page on the same target, so the page and then the function are
    // removed here.
    delete Editor;
    Editor = nullptr;
    Target->SetFunction(nullptr);
  }
}

// Apply writes the fields in the page's order: the field that does not read
// stops it there, and what was written before it stays written.
TEST_F(FunctionPagesTest, AFieldThatDoesNotReadStopsApplyThere)
{
  struct TCase {
    const char* Name;
    std::function<TZuzFunction*(FunctionPagesTest&)> Make;
    std::function<void(TForm&)> Input;
    String Message;
    // The function after the stopped Apply: new values for the fields read before the bad one, old
    // values for that one and those after it.
    std::function<bool(TZuzFunction&)> AsLeft;
    // Whether fields before the one that does not read were written.
    bool SomeWritten;
  };
  // The rows show both outcomes. On the Bollinger and subset pages good fields come before the bad
  // one and stay written; on the exponential average page the weight is read first, so nothing is
  // written at all.
  const TCase Cases[] = {
      {"Bollinger deviation after a new period",
       [](FunctionPagesTest& T) {
         auto* F = T.Give<TBollingerFunction>(T.Chart->Line);
         F->SetPeriod(3);
         return F;
       },
       On<TBollingerFuncEditor>([](TBollingerFuncEditor& P) {
         // The new period of 5 and the toggled box are read before the deviation, so both are
         // kept, while the deviation stays at 2 because \"two\" is no number.
         TypeText(P.EPeriod, QStringLiteral("5"));
         ToggleCheck(P.CBExponential);
         TypeText(P.EDeviation, QStringLiteral("two"));
       }),
       QStringLiteral("'two' is not a valid floating point value"),
       Holds<TBollingerFunction>(
           [](TBollingerFunction& F) { return F.Period() == 5 && !F.Exponential() && F.Deviation() == 2; }),
       true},
      {"exponential average weight that is no number",
       [](FunctionPagesTest& T) { return T.Give<TExpAverageFunction>(T.Chart->Line); },
       On<TExpAveFuncEditor>([](TExpAveFuncEditor& P) {
         // Alignment is changed as well, to show the order of reading: the weight comes first and
         // stops Apply, so the alignment stays paLast although the page shows another one.
         ChooseItem(P.CBAlign, 0);
         TypeText(P.EWeight, QStringLiteral("0,5x"));
       }),
       QStringLiteral("'0,5x' is not a valid floating point value"),
       Holds<TExpAverageFunction>(
           [](TExpAverageFunction& F) { return F.PeriodAlign() == paLast && F.Weight() == 0.2; }),
       false},
      {"exponential average weight above one",
       [](FunctionPagesTest& T) { return T.Give<TExpAverageFunction>(T.Chart->Line); },
       On<TExpAveFuncEditor>([](TExpAveFuncEditor& P) {
         ChooseItem(P.CBAlign, 1);
         // This text does read as a number; it is the function that refuses 1.5 as out of range.
         // The outcome has to be the same as for text that is no number: one message, nothing
         // written, the weight still 0.2.
         TypeText(P.EWeight, QStringLiteral("1.5"));
       }),
       QStringLiteral("ExpAverage Weight must be between 0 and 1"),
       Holds<TExpAverageFunction>(
           [](TExpAverageFunction& F) { return F.PeriodAlign() == paLast && F.Weight() == 0.2; }),
       false},
      {"subset end that is no number", [](FunctionPagesTest& T) { return T.Give<TSubsetZuzFunction>(T.Chart->Line); },
       On<TSubsetFuncEditor>([](TSubsetFuncEditor& P) {
         TypeText(P.EStart, QStringLiteral("4"));
         // An empty edit is not taken as zero: it is reported like other text that does not read.
         // The start of 4 was written before it, and the end keeps the 0 it had.
         TypeText(P.EEnd, QString());
       }),
       QStringLiteral("'' is not a valid floating point value"),
       Holds<TSubsetZuzFunction>([](TSubsetZuzFunction& F) { return F.StartValue() == 4 && F.EndValue() == 0; }), true},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TZuzFunction* F = K.Make(*this);
    auto* Page = Open<TBaseFunctionEditor>();
    ASSERT_NE(Page, nullptr);
    K.Input(*Page);
    // Made after the input, so it records the messages of Apply alone, and destroyed with this
    // turn of the loop, so each case starts with an empty list.
    TFuncPageMessages Shown;
    Apply();
    // Comparing whole lists means exactly one message: reading stops at the first bad field
    // instead of going on to report others.
    EXPECT_EQ(Shown.Messages, QStringList{K.Message});
    EXPECT_TRUE(K.AsLeft(*F));
    // Copied because ClearsOfOneRecalculation below resets the counter.
    const int AtApply = Clears;
    if (!K.SomeWritten) {
      EXPECT_EQ(AtApply, 0);
    } else {
      // The fields written before the one that does not read show in the
      // series: it was recalculated once.
      EXPECT_GT(AtApply, 0);
      // Equal counts mean that the fields written before the stop were brought into the series by
      // one recalculation, not by one for each field.
      EXPECT_EQ(AtApply, ClearsOfOneRecalculation());
    }
    // The choice waits to be mended.
    EXPECT_TRUE(Editor->BApply->Enabled());
    // The stop comes in the middle of writing several settings. A function left in its updating
    // state would hold back later recalculations, so that state has to be closed on this way out
    // too.
    EXPECT_FALSE(F->Updating());
    delete Editor;
    Editor = nullptr;
    Target->SetFunction(nullptr);
  }
}

// The message of a field that does not read waits for the user; program
// code frees the series meanwhile, and the series editor the data-source
// page with it. Back from the message, nothing reads or writes what went
// (run under valgrind: a read of freed memory fails here).
TEST_F(FunctionPagesTest, TheSeriesFreedWithItsPageWhileAFieldsMessageWaits)
{
  struct TCase {
    const char* Name;
    std::function<void()> Make;
    std::function<void(TForm&)> Input;
  };
  // The makers capture the fixture and read Target when they are called, not when the table is
  // built. That matters because the loop puts a new series into Target for each case.
  const TCase Cases[] = {
      {"Bollinger deviation", [this] { Give<TBollingerFunction>(Chart->Line); },
       On<TBollingerFuncEditor>([](TBollingerFuncEditor& P) { TypeText(P.EDeviation, QStringLiteral("two")); })},
      {"exponential average weight", [this] { Give<TExpAverageFunction>(Chart->Line); },
       On<TExpAveFuncEditor>([](TExpAveFuncEditor& P) { TypeText(P.EWeight, QStringLiteral("x")); })},
      {"subset start", [this] { Give<TSubsetZuzFunction>(Chart->Line); },
       On<TSubsetFuncEditor>([](TSubsetFuncEditor& P) { TypeText(P.EStart, QStringLiteral("-")); })},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Each case gets a series of its own, since the code run during the message deletes it. The
    // series made in SetUp stays in the chart, and this one needs no counter of clears.
    Target = new TLineSeries(Chart.get());
    Chart->AddSeries(Target);
    K.Make();
    auto* Page = Open<TBaseFunctionEditor>();
    ASSERT_NE(Page, nullptr);
    K.Input(*Page);
    // Lives outside the callback that fills it, because it is compared after Apply has returned.
    QByteArray Left;
    // The first callable sets off the message, the second runs while that message is open. Apply
    // is therefore still on the call stack, inside the page's code, when the series and the page
    // are deleted.
    const int32_t Shown = DialogsShownWhile([this] { Apply(); },
                                            [this, &Left] {
                                              // The series goes first and the page after it, both
                                              // pointers being set to null so that nothing later
                                              // in the test uses them by mistake.
                                              delete Target;
                                              Target = nullptr;
                                              delete Editor;
                                              Editor = nullptr;
                                              // Taken after both deletions and before the message
                                              // closes. A write made by the code that resumes
                                              // afterwards would then show as a difference from
                                              // this state.
                                              Left = Chart->Stream();
                                            });
    // Exactly one: the code that resumes must not go on to read further fields and complain about
    // those of a page that is gone.
    EXPECT_EQ(Shown, 1);
    EXPECT_EQ(Chart->Stream(), Left) << "nothing of the chart changed after the message";
  }
}

// Contrast with the pages on which a bad field stops Apply: here the bad field is passed over with
// its old value kept, and the good field beside it is still written.
TEST_F(FunctionPagesTest, ConstantAndStepsThatDoNotReadKeepTheirValues)
{
  auto* Cci = Give<TCCIFunction>(Prices);
  auto* CciPage = Open<TCCIFuncEditor>();
  ASSERT_NE(CciPage, nullptr);
  TypeText(CciPage->EConstant, QStringLiteral("abc"));
  // The good field. Its new period of 14, unlike the 20 the page is designed with, shows that
  // Apply went on past the constant that did not read.
  TypeText(CciPage->EPeriod, QStringLiteral("14"));
  Apply();
  EXPECT_EQ(Cci->Constant(), 0.015);
  EXPECT_EQ(Cci->Period(), 14);
  delete Editor;

  auto* Sar = Give<TSARFunction>(Prices);
  auto* SarPage = Open<TSARFuncEditor>();
  ASSERT_NE(SarPage, nullptr);
  EXPECT_EQ(SarPage->EMaxStep->Text(), QStringLiteral("0.2"));
  // The acceleration is expected to stay 0.02 while the step beside it goes from 0.2 to 0.3, so
  // the two fields are read independently of one another.
  TypeText(SarPage->EAcceleration, QStringLiteral("fast"));
  TypeText(SarPage->EMaxStep, QStringLiteral("0.3"));
  Apply();
  EXPECT_EQ(Sar->AccelerationFactor(), 0.02);
  EXPECT_EQ(Sar->MaxStep(), 0.3);
}

// A function kind chosen anew: its page shows the new function's float
// numbers with the process' decimal separator, a comma here, and Apply
// reads them back as they were, with no conversion message.
TEST_F(FunctionPagesTest, FloatFieldsShowAndReadBackWithACommaSeparator)
{
  InitializeChartCore();
  InitializeChartEditor();
  // The separator is a setting of the whole process, so it is remembered and put back by the guard
  // below. The guard also runs when an ASSERT leaves the test early; otherwise later tests would
  // go on reading and writing commas.
  const QChar Was = FormatSettings.DecimalSeparator;
  const auto Restore = qScopeGuard([Was] { FormatSettings.DecimalSeparator = Was; });
  FormatSettings.DecimalSeparator = QLatin1Char(',');
  struct TCase {
    const char* Name;
    const TClassInfo* Kind;
    // Finds the float edit on the opened page. The cast is to the page class that belongs to the
    // row's function kind.
    std::function<TEdit*(TForm*)> Field;
    const char* Shown;
    // Compared exactly with what the function holds after Apply, so a number that lost digits on
    // its way through the text would fail.
    double Designed;
    std::function<double(TZuzFunction*)> Written;
  };
  const TCase Cases[] = {
      {"exponential average weight", ClassInfoFor<TExpAverageFunction>(),
       [](TForm* P) { return dynamic_cast<TExpAveFuncEditor*>(P)->EWeight; }, "0,2", 0.2,
       [](TZuzFunction* F) { return dynamic_cast<TExpAverageFunction*>(F)->Weight(); }},
      {"CCI constant", ClassInfoFor<TCCIFunction>(),
       [](TForm* P) { return dynamic_cast<TCCIFuncEditor*>(P)->EConstant; }, "0,015", 0.015,
       [](TZuzFunction* F) { return dynamic_cast<TCCIFunction*>(F)->Constant(); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The target starts without a function, so the kind chosen below really is new and its numbers
    // are the ones it was made with. Open is not used here, as the kind has to be chosen before
    // the options tab is clicked.
    Target->SetFunction(nullptr);
    Target->SetDataSource(Prices);
    Editor = new TZuzFuncEditor(Host->Form());
    AddFormTo(Editor, Host->AddClientPage(), Target);
    Host->Form()->Show();
    // The row is found by the class the list keeps beside each entry, not by its caption, so the
    // test does not depend on how the kind is worded.
    ChooseItem(Editor->CBSources, Editor->CBSources->Items()->IndexOfObject(reinterpret_cast<const TObject*>(C.Kind)));
    Editor->PageControl1->ClickTab(Editor->TabOptions->TabIndex());
    ASSERT_NE(Editor->IOptions, nullptr);
    EXPECT_EQ(C.Field(Editor->IOptions)->Text(), QString::fromLatin1(C.Shown));
    TFuncPageMessages Messages;
    // At this point the new kind has been chosen in the editor but the target has no function yet.
    // Apply has to put it there and read the float edit, for example \"0,015\" back to 0.015.
    Apply();
    EXPECT_TRUE(Messages.Messages.isEmpty()) << Messages.Messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(Target->FunctionType(), nullptr);
    ASSERT_EQ(Target->FunctionType()->ClassName(), C.Kind->ClassName());
    EXPECT_EQ(C.Written(Target->FunctionType()), C.Designed);
    delete Editor;
    Editor = nullptr;
  }
}

// Each page's number fields with an up-down hold the range the pages were
// designed with, stepping by 1, and start (shown without a function, as
// their form was made) at their designed value where there is one.
TEST(FunctionPageFields, EachNumberFieldHoldsItsDesignedRangeAndStart)
{
  // The forms below make widgets, and Qt needs its application object to exist before the first
  // one.
  EnsureQtApplication();
  TADXFuncEditor Adx(nullptr);
  TMovAveFuncEditor MovAve(nullptr);
  TSmoothFuncEditor Smooth(nullptr);
  TMACDFuncEditor Macd(nullptr);
  TRVIFuncEditor Rvi(nullptr);
  TBollingerFuncEditor Bollinger(nullptr);
  TCCIFuncEditor Cci(nullptr);
  TPVOFuncEditor Pvo(nullptr);
  TCurveFittingEditor Fitting(nullptr);
  TDownSamplingEditor DownSampling(nullptr);
  TCompressFuncEditor Compress(nullptr);
  // Marks a field without a designed start. It lies below the smallest minimum in the table, -1,
  // so it cannot be mistaken for a real position.
  constexpr int32_t NoStart = INT32_MIN;
  struct TField {
    const char* Name;
    TUpDown* UpDown;
    int32_t Min, Max, Start;
  };
  const TField Fields[] = {
      {"ADX period", Adx.UDPeriod, 2, 32767, 2},
      {"moving average period", MovAve.UDPeriod, 1, 32767, 1},
      {"smoothing factor", Smooth.UDFactor, 1, 1000, 1},
      {"MACD period 1", Macd.UDPeriod1, 0, 30000, NoStart},
      {"MACD period 2", Macd.UDPeriod2, 0, 30000, NoStart},
      {"MACD period 3", Macd.UDPeriod3, 0, 30000, NoStart},
      {"RVI period", Rvi.UDPeriod, 2, 32767, 2},
      {"Bollinger period", Bollinger.UDPeriod, 0, 30000, NoStart},
      {"CCI period", Cci.UDPeriod, 1, 10000, 20},
      {"PVO period 1", Pvo.UDPeriod1, 1, 10000, 12},
      {"PVO period 2", Pvo.UDPeriod2, 1, 10000, 26},
      {"fitting degree", Fitting.UDDegree, 1, 20, NoStart},
      {"fitting factor", Fitting.UDFactor, 1, 32767, NoStart},
      {"fitting first calculated", Fitting.UDCalcFirst, -1, 32767, NoStart},
      {"fitting last calculated", Fitting.UDCalcLast, -1, 32767, NoStart},
      {"fitting first shown", Fitting.UDFirst, -1, 32767, NoStart},
      {"fitting last shown", Fitting.UDLast, -1, 32767, NoStart},
      {"down-sampling tolerance", DownSampling.UDTolerance, 0, 10000, 1},
      {"compression points", Compress.UDPoints, 0, 32767, 1},
  };
  std::vector<TControlRange> Ranges;
  for (const TField& F : Fields) {
    // The last number is the step. The ranges are gathered first and checked together after the
    // loop, while the start is checked here because just some of the fields have one.
    Ranges.push_back({F.Name, F.UpDown, F.Min, F.Max, 1});
    if (F.Start != NoStart) {
      EXPECT_EQ(F.UpDown->Position(), F.Start) << F.Name;
    }
  }
  ExpectControlRanges(Ranges);
}

TEST_F(FunctionPagesTest, TheSubsetPageTakesItsRangeFromTheChosenListOfItsHostSeries)
{
  auto* F = Give<TSubsetZuzFunction>(Chart->Line);
  auto* Page = Open<TSubsetFuncEditor>();
  ASSERT_NE(Page, nullptr);
  // The list offers the value lists of the series that holds the function, which is the target,
  // not those of the source.
  EXPECT_EQ(Texts(Page->CBValues), (QStringList{"X", "Y"}));
  // The target has no points yet beyond the subset's: X runs 0..n-1.
  Choose(Page->CBValues, QStringLiteral("Y"));
  // Choosing a list fills the start with that list's smallest value, turned into text in the same
  // way the page does it.
  EXPECT_EQ(Page->EStart->Text(), FloatToStr(Target->YValues()->MinValue()));
  TypeText(Page->EStart, QStringLiteral("4"));
  TypeText(Page->EEnd, QStringLiteral("9"));
  Apply();
  EXPECT_EQ(F->StartValue(), 4);
  // Apply writes to two objects: the range goes to the function, the name of the chosen list to
  // the target's value list. Having a value source is also what changes the page's behaviour in
  // the steps that follow.
  EXPECT_EQ(Target->MandatoryValueList->ValueSource(), QStringLiteral("Y"));
  // With a value source of its own the edits keep what was typed.
  TypeText(Page->EStart, QStringLiteral("5"));
  // Now that the target has a value source, choosing another list must not replace the typed 5,
  // whereas the same action before Apply did fill the edits.
  Choose(Page->CBValues, QStringLiteral("X"));
  EXPECT_EQ(Page->EStart->Text(), QStringLiteral("5"));
}

TEST_F(FunctionPagesTest, TheSubsetPageOutsideTheDataSourcePageWritesOnlyTheRange)
{
  auto* F = Give<TSubsetZuzFunction>(Chart->Line);
  auto* Page = new TSubsetFuncEditor(Host->Form());
  // The page is given the function itself and stands without the data-source page around it. It
  // then has no series to list values from, which is why the list below is expected to be empty.
  AddFormTo(Page, Host->AddClientPage(), F);
  Host->Form()->Show();
  EXPECT_EQ(Page->CBValues->Items()->Count(), 0);
  Page->EStart->SetText(QStringLiteral("3"));
  Page->EEnd->SetText(QStringLiteral("7"));
  // With no Apply button around it, the page writes its fields when it is asked to close, and
  // answers true when that succeeded.
  EXPECT_TRUE(Page->CloseQuery());
  EXPECT_EQ(F->StartValue(), 3);
  EXPECT_EQ(F->EndValue(), 7);
  // The name of a value list is part of what is written inside the data-source page. Outside it
  // the target's value list stays as it was.
  EXPECT_TRUE(Target->MandatoryValueList->ValueSource().isEmpty());
}

TEST_F(FunctionPagesTest, TheVolumeListNeverHoldsTheFunctionsOwnSeries)
{
  auto* Clv = Give<TCLVFunction>(Prices);
  // Set before the page opens, so the list has to open on this series rather than on \"(none)\".
  Clv->SetVolume(Volumes);
  auto* ClvPage = Open<TCLVFuncEditor>();
  ASSERT_NE(ClvPage, nullptr);
  // The rows follow the order of the chart's series, with \"(none)\" in front. The target, Result,
  // is missing because a function fed by the series it fills would depend on its own output.
  const QStringList Expected{"(none)", "Series1", "Series2", "Prices", "Volumes"};
  EXPECT_EQ(Texts(ClvPage->CBVolume), Expected);
  EXPECT_EQ(ClvPage->CBVolume->CurrentItem(), QStringLiteral("Volumes"));
  EXPECT_TRUE(ClvPage->CBAccumulate->Visible());
  Choose(ClvPage->CBVolume, QStringLiteral("(none)"));
  Apply();
  EXPECT_EQ(Clv->Volume(), nullptr);
  delete Editor;

  // The same rule on a second page class, this time with no volume set, so the list opens on its
  // first row.
  Give<TOBVFunction>(Prices);
  auto* ObvPage = Open<TOBVFuncEditor>();
  ASSERT_NE(ObvPage, nullptr);
  EXPECT_EQ(Texts(ObvPage->CBVolume), Expected);
  EXPECT_EQ(ObvPage->CBVolume->CurrentItem(), QStringLiteral("(none)"));
}

// Program code frees the volume series while a volume page lists it
// (held by the function, or only chosen on the page): it leaves the list,
// "(none)" shows, and what Apply writes is what the list then says.
TEST_F(FunctionPagesTest, AVolumeSeriesFreedWhileListedLeavesTheVolumePages)
{
  struct Row {
    const char* Name;
    std::function<TZuzFunction*(FunctionPagesTest&)> Make;
    std::function<TComboFlat*(TBaseFunctionEditor*)> Combo;
    // Volume and SetVolume cast without checking, which holds because a row passes them just the
    // function its own Make returned.
    std::function<TChartSeries*(TZuzFunction*)> Volume;
    std::function<void(TZuzFunction*, TChartSeries*)> SetVolume;
  };
  // Shared by the CLV and the money-flow rows. The cast succeeds for both because the money-flow
  // page derives from the CLV page and has its volume list from there.
  const auto ClvCombo = [](TBaseFunctionEditor* P) {
    auto* Page = dynamic_cast<TCLVFuncEditor*>(P);
    return Page ? Page->CBVolume : nullptr;
  };
  const Row Rows[] = {
      {"CLV", [](FunctionPagesTest& T) { return T.Give<TCLVFunction>(T.Prices); }, ClvCombo,
       [](TZuzFunction* F) { return static_cast<TCLVFunction*>(F)->Volume(); },
       [](TZuzFunction* F, TChartSeries* V) { static_cast<TCLVFunction*>(F)->SetVolume(V); }},
      {"money flow", [](FunctionPagesTest& T) { return T.Give<TMoneyFlowFunction>(T.Prices); }, ClvCombo,
       [](TZuzFunction* F) { return static_cast<TMoneyFlowFunction*>(F)->Volume(); },
       [](TZuzFunction* F, TChartSeries* V) { static_cast<TMoneyFlowFunction*>(F)->SetVolume(V); }},
      {"OBV", [](FunctionPagesTest& T) { return T.Give<TOBVFunction>(T.Prices); },
       [](TBaseFunctionEditor* P) {
         auto* Page = dynamic_cast<TOBVFuncEditor*>(P);
         return Page ? Page->CBVolume : nullptr;
       },
       [](TZuzFunction* F) { return static_cast<TOBVFunction*>(F)->Volume(); },
       [](TZuzFunction* F, TChartSeries* V) { static_cast<TOBVFunction*>(F)->SetVolume(V); }},
  };
  const QStringList Left{"(none)", "Series1", "Series2", "Prices"};
  for (const Row& R : Rows)
    for (const bool HeldByFunction : {true, false}) {
      SCOPED_TRACE(std::string(R.Name) + (HeldByFunction ? ", held by the function" : ", chosen on the page"));
      // The turn before deleted the series, so a new one of the same name is made. It is given no
      // title here, and the list is still expected to call it \"Volumes\".
      if (!Volumes) {
        Volumes = new TVolumeSeries(Chart.get());
        Volumes->SetName(QStringLiteral("Volumes"));
        Chart->AddSeries(Volumes);
      }
      TZuzFunction* F = R.Make(*this);
      // Held by the function means set before the page opens. In the other case the series is
      // chosen after opening and not applied, so the page alone knows about it when it is deleted.
      if (HeldByFunction)
        R.SetVolume(F, Volumes);
      Open<TBaseFunctionEditor>();
      TComboFlat* Combo = R.Combo(dynamic_cast<TBaseFunctionEditor*>(Editor->IOptions));
      ASSERT_NE(Combo, nullptr);
      if (!HeldByFunction)
        Choose(Combo, QStringLiteral("Volumes"));
      ASSERT_EQ(Combo->CurrentItem(), QStringLiteral("Volumes"));

      // The page is open and shows this series as chosen. Its row has to go, together with the
      // pointer the list keeps for it.
      delete Volumes;
      Volumes = nullptr;
      EXPECT_EQ(Texts(Combo), Left);
      EXPECT_EQ(Combo->CurrentItem(), QStringLiteral("(none)"));
      if (HeldByFunction) {
        // The list still maps its rows to their series.
        const TObject* Listed = Combo->Items()->Objects(Combo->Items()->IndexOf(QStringLiteral("Series1")));
        // Makes the comparison after Apply mean something: if both the listed series and the
        // function's volume were null, they would compare equal.
        ASSERT_NE(Listed, nullptr);
        Choose(Combo, QStringLiteral("Series1"));
        Apply();
        EXPECT_EQ(R.Volume(F), Listed);
      } else {
        // The user's choice was still waiting to be applied when its series went, so the button
        // stays enabled; applying now writes \"(none)\", that is no volume.
        EXPECT_TRUE(Editor->BApply->Enabled());
        Apply();
        EXPECT_EQ(R.Volume(F), nullptr);
      }
      delete Editor;
      Editor = nullptr;
      Target->SetFunction(nullptr);
    }
}

TEST_F(FunctionPagesTest, TheMoneyFlowStyleIsWrittenAtOnceAndChoosesItsPenAndColours)
{
  auto* F = Give<TMoneyFlowFunction>(Prices);
  auto* Page = Open<TMoneyFlowFuncEditor>();
  ASSERT_NE(Page, nullptr);
  EXPECT_FALSE(Page->CBAccumulate->Visible());
  EXPECT_EQ(Page->CBStyle->CurrentItem(), QStringLiteral("line"));
  EXPECT_TRUE(Page->BUp->Enabled());
  EXPECT_FALSE(Page->BPen->Enabled());
  EXPECT_EQ(Page->BUp->SymbolColor(), F->UpColor());
  struct TCase {
    const char* Style;
    TCMFStyle Written;
    // Whether the up and down colours count for this style. In this table they do for the line
    // style and not for the three others.
    bool Colours;
    // Answers the pen the style draws with, or null for a style without one. The pen button is
    // expected to be enabled exactly when this is not null.
    std::function<TZuzPen*(TMoneyFlowFunction&)> Pen;
  };
  // Line comes last because the page opens on it: chosen first it would change nothing, while at
  // the end it shows the colour buttons being enabled again.
  const TCase Cases[] = {
      {"area", cmfArea, false, [](TMoneyFlowFunction& M) { return M.AreaPen(); }},
      {"volume", cmfVolume, false, [](TMoneyFlowFunction&) { return nullptr; }},
      {"histogram", cmfHistogram, false, [](TMoneyFlowFunction& M) { return M.HistogramPen(); }},
      {"line", cmfLine, true, [](TMoneyFlowFunction&) { return nullptr; }},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Style);
    // There is no Apply in this loop. The function is expected to hold the style right after the
    // choice.
    Choose(Page->CBStyle, QString::fromLatin1(K.Style));
    EXPECT_EQ(F->CMFStyle(), K.Written);
    EXPECT_EQ(Page->BUp->Enabled(), K.Colours);
    EXPECT_EQ(Page->BDown->Enabled(), K.Colours);
    TZuzPen* Pen = K.Pen(*F);
    EXPECT_EQ(Page->BPen->Enabled(), Pen != nullptr);
    // The button has to be linked anew with each style and let go of the old pen, as with the step
    // from area to volume, where it goes from the area pen to none.
    EXPECT_EQ(Page->BPen->GetPen(), Pen);
  }
  // The up colour through its button, at once.
  TColorDialogAnswer Answer(0x123456);
  // Opens the colour dialog, which the answer object made above answers with its colour. No Apply
  // follows, so the function has to hold the new colour as soon as the click returns.
  Click(Page->BUp);
  EXPECT_EQ(F->UpColor(), 0x123456);
}

TEST_F(FunctionPagesTest, TheAlligatorShowsAJawTabOnlyOnALineAndEditsItsPensAtOnce)
{
  auto* F = Give<TAlligatorFunction>(Prices);
  auto* Page = Open<TAlligatorFuncEditor>();
  ASSERT_NE(Page, nullptr);
  EXPECT_TRUE(Page->TabJaw->TabVisible());
  EXPECT_EQ(Page->PageControl1->ActivePage(), Page->TabJaw);
  ASSERT_NE(Page->IJawPen, nullptr);
  // The jaw is drawn by the series itself, so its tab edits the line pen of the target, whereas
  // teeth and lips have pens of their own in the function.
  EXPECT_EQ(Page->IJawPen->ThePen, Target->LinePen());
  // A tab's pen page is made when the tab is first opened. The jaw page exists already because its
  // tab is the one shown on opening.
  EXPECT_EQ(Page->ITeethPen, nullptr);
  Page->PageControl1->ClickTab(Page->TabLips->TabIndex());
  ASSERT_NE(Page->ILipsPen, nullptr);
  EXPECT_EQ(Page->ILipsPen->ThePen, F->LipsPen());
  ToggleCheck(Page->ILipsPen->CBVisible);
  EXPECT_FALSE(F->LipsPen()->Visible());
  // A second visit keeps the page made on the first.
  TPenDialog* Lips = Page->ILipsPen;
  Page->PageControl1->ClickTab(Page->TabTeeth->TabIndex());
  Page->PageControl1->ClickTab(Page->TabLips->TabIndex());
  // The same object as before: the pen page is kept on leaving the tab, not made again, so
  // pointers to it stay good between visits.
  EXPECT_EQ(Page->ILipsPen, Lips);
  delete Editor;

  // On a bar series there is no jaw line.
  auto* Bars = new TBarSeries(Chart.get());
  Chart->AddSeries(Bars);
  // The target gives up its function and is set to null, since the rest of the test works on the
  // bar series. Open works on Target, so the page is opened by hand below.
  Target->SetFunction(nullptr);
  Target = nullptr;
  auto* OnBars = new TAlligatorFunction(Chart.get());
  Bars->SetFunction(OnBars);
  Bars->SetDataSource(Prices);
  Editor = new TZuzFuncEditor(Host->Form());
  AddFormTo(Editor, Host->AddClientPage(), Bars);
  Editor->PageControl1->ClickTab(Editor->TabOptions->TabIndex());
  auto* BarPage = dynamic_cast<TAlligatorFuncEditor*>(Editor->IOptions);
  ASSERT_NE(BarPage, nullptr);
  EXPECT_FALSE(BarPage->TabJaw->TabVisible());
  // With the jaw tab hidden the teeth tab takes its place as the first one shown, and its pen page
  // has to be made on opening without a click on the tab.
  EXPECT_EQ(BarPage->PageControl1->ActivePage(), BarPage->TabTeeth);
  ASSERT_NE(BarPage->ITeethPen, nullptr);
  EXPECT_EQ(BarPage->ITeethPen->ThePen, OnBars->TeethPen());
}

TEST_F(FunctionPagesTest, PenPagesAndButtonsEditTheFunctionsPensWithoutApply)
{
  auto* Adx = Give<TADXFunction>(Prices);
  auto* AdxPage = Open<TADXFuncEditor>();
  ASSERT_NE(AdxPage, nullptr);
  // The up tab has not been opened yet, so there is no pen page on it; the same holds for the down
  // tab until the click below.
  EXPECT_EQ(AdxPage->IUpPen, nullptr);
  AdxPage->PageControl1->ClickTab(AdxPage->TabDown->TabIndex());
  ASSERT_NE(AdxPage->IDownPen, nullptr);
  ToggleCheck(AdxPage->IDownPen->CBVisible);
  EXPECT_FALSE(Adx->DownLinePen()->Visible());
  EXPECT_TRUE(Adx->UpLinePen()->Visible());
  // Pen changes go straight to the function, so they leave nothing for Apply to write and must not
  // enable it.
  EXPECT_FALSE(Editor->BApply->Enabled());
  delete Editor;

  auto* Bands = Give<TBollingerFunction>(Chart->Line);
  auto* BandPage = Open<TBollingerFuncEditor>();
  ASSERT_NE(BandPage, nullptr);
  BandPage->PageControl1->ClickTab(BandPage->TabLower->TabIndex());
  ASSERT_NE(BandPage->ILowerPen, nullptr);
  EXPECT_EQ(BandPage->ILowerPen->ThePen, Bands->LowBandPen());
  delete Editor;

  auto* Macd = Give<TMACDFunction>(Chart->Line);
  auto* MacdPage = Open<TMACDFuncEditor>();
  ASSERT_NE(MacdPage, nullptr);
  // These buttons are expected to hold the function's own pens, not copies, which is why the
  // pointers are compared.
  EXPECT_EQ(MacdPage->BHistogram->GetPen(), Macd->HistogramPen());
  EXPECT_EQ(MacdPage->BMACD->GetPen(), Macd->MACDPen());
  EXPECT_EQ(MacdPage->BExpLine->GetPen(), Macd->MACDExpPen());
  delete Editor;

  auto* Rvi = Give<TRVIFunction>(Prices);
  auto* RviPage = Open<TRVIFuncEditor>();
  ASSERT_NE(RviPage, nullptr);
  EXPECT_EQ(RviPage->BSignal->GetPen(), Rvi->SignalPen());
}

TEST_F(FunctionPagesTest, TheCompressionPageShowsAndChoosesEachWayOfMergingBars)
{
  auto* F = Give<TCompressFunction>(Prices);
  // An hour and no period: the function merges by time, so the page has to open on the time button
  // with the matching entry, and the date list has to rest on its first one.
  F->SetCompress(ocHour);
  auto* Page = Open<TCompressFuncEditor>();
  ASSERT_NE(Page, nullptr);
  EXPECT_TRUE(Page->RBTime->Checked());
  EXPECT_EQ(Page->CBTime->CurrentItem(), QStringLiteral("Hour"));
  EXPECT_EQ(Page->CBDate->ItemIndex(), 0);
  // Clicking into the points edit chooses points.
  Click(Page->EPoints);
  EXPECT_TRUE(Page->RBPoints->Checked());
  TypeText(Page->EPoints, QStringLiteral("10"));
  Apply();
  EXPECT_EQ(F->Period(), 10);
  // The time combo keeps its entry: points ride on it.
  EXPECT_EQ(F->Compress(), ocHour);
  // Leaving points for a date period sets the points back to 0, which undoes the 10 applied just
  // before as far as the page is concerned.
  Click(Page->RBDate);
  EXPECT_EQ(Page->UDPoints->Position(), 0);
  EXPECT_TRUE(Editor->BApply->Enabled());
  // The date button is chosen at this moment. Choosing an entry in the time list has to move the
  // choice to time by itself, without a click on the time button.
  ChooseItem(Page->CBTime, Page->CBTime->Items()->IndexOf(QStringLiteral("TwelveHour")));
  EXPECT_TRUE(Page->RBTime->Checked());
  Apply();
  EXPECT_EQ(F->Compress(), ocTwelveHour);
  // The period has to return to 0 along with the new entry; the 10 left over from the first Apply
  // would keep the function merging by points.
  EXPECT_EQ(F->Period(), 0);
}

// Each way of touching the compression page's choice offers Apply, also
// where it changes nothing: the page opens on points, and each action
// starts from a page just opened.
TEST_F(FunctionPagesTest, EachCompressionChoiceOffersApply)
{
  const struct {
    const char* Name;
    std::function<void(TCompressFuncEditor&)> Act;
  } Rows[] = {
      {"a click into the points edit, points already chosen", [](TCompressFuncEditor& P) { Click(P.EPoints); }},
      {"the date radio button", [](TCompressFuncEditor& P) { Click(P.RBDate); }},
      {"the time radio button", [](TCompressFuncEditor& P) { Click(P.RBTime); }},
      {"the time combo's first entry chosen again", [](TCompressFuncEditor& P) { ChooseItem(P.CBTime, 0); }},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    // Each row starts from a new function with a period of 5, so the page opens on points whatever
    // the row before did.
    Give<TCompressFunction>(Prices)->SetPeriod(5);
    auto* Page = Open<TCompressFuncEditor>();
    ASSERT_NE(Page, nullptr);
    // These two have to hold before the action. With the button enabled from the start, the check
    // after the action would pass without the action doing anything.
    ASSERT_TRUE(Page->RBPoints->Checked());
    ASSERT_FALSE(Editor->BApply->Enabled());
    Row.Act(*Page);
    EXPECT_TRUE(Editor->BApply->Enabled());
    delete Editor;
    Editor = nullptr;
  }
}

// A function merging by date or time period, shown and given another
// period of the same kind: Apply keeps it merging by period. The points
// edit, which still holds its designed 1 beside a date period, is not
// read unless points are chosen.
TEST_F(FunctionPagesTest, APeriodAppliedAgainStaysAPeriod)
{
  struct TCase {
    TCompressionPeriod Before;
    bool Date;
    const char* Chosen;
    TCompressionPeriod After;
  };
  for (const TCase& C : {TCase{ocMonth, true, "Quarterly", ocQuarter}, TCase{ocHour, false, "Minute", ocMinute}}) {
    SCOPED_TRACE(C.Chosen);
    auto* F = Give<TCompressFunction>(Prices);
    F->SetCompress(C.Before);
    ASSERT_EQ(F->Period(), 0);
    auto* Page = Open<TCompressFuncEditor>();
    ASSERT_NE(Page, nullptr);
    // One button or the other is picked by the kind of period, and the points button has to be
    // off: this state decides whether Apply reads the points edit or the list.
    EXPECT_EQ((C.Date ? Page->RBDate : Page->RBTime)->Checked(), true);
    EXPECT_FALSE(Page->RBPoints->Checked());
    Choose(C.Date ? Page->CBDate : Page->CBTime, QString::fromLatin1(C.Chosen));
    Apply();
    EXPECT_EQ(F->Compress(), C.After);
    EXPECT_EQ(F->Period(), 0);
    delete Editor;
    Editor = nullptr;
  }
}

TEST_F(FunctionPagesTest, TheFittingRangesShowAllAndAClickOnAllClearsThem)
{
  auto* F = Give<TCurveFittingFunction>(Chart->Line);
  // Gives just the shown range a first and last point, 1 and 4. The calculated range keeps its
  // start of -1 at both ends, which the page shows as the ticked box for all points.
  F->SetFirstPoint(1);
  F->SetLastPoint(4);
  auto* Page = Open<TCurveFittingEditor>();
  ASSERT_NE(Page, nullptr);
  EXPECT_TRUE(Page->CBCalcAll->Checked());
  EXPECT_FALSE(Page->CBDisplayAll->Checked());
  EXPECT_EQ(Page->EFirst->Text(), QStringLiteral("1"));
  EXPECT_FALSE(Editor->BApply->Enabled());
  // Ticking the box writes -1 into both edits, the number that stands for no limit at that end.
  ToggleCheck(Page->CBDisplayAll);
  EXPECT_EQ(Page->EFirst->Text(), QStringLiteral("-1"));
  EXPECT_EQ(Page->ELast->Text(), QStringLiteral("-1"));
  EXPECT_TRUE(Editor->BApply->Enabled());
  // One end of a range can be limited alone: after Apply the calculation runs from the first
  // point, still -1, to point 3.
  TypeText(Page->ECalcLast, QStringLiteral("3"));
  Apply();
  EXPECT_EQ(F->FirstPoint(), -1);
  EXPECT_EQ(F->LastPoint(), -1);
  EXPECT_EQ(F->FirstCalcPoint(), -1);
  EXPECT_EQ(F->LastCalcPoint(), 3);
}

TEST_F(FunctionPagesTest, AClickThatUnchecksAllStillClearsTheRange)
{
  // Both ranges start on all points, so both boxes show checked; a number
  // typed beside a checked box leaves it checked, and the click that then
  // unchecks it sets the range back to all points.
  auto* F = Give<TCurveFittingFunction>(Chart->Line);
  auto* Page = Open<TCurveFittingEditor>();
  ASSERT_NE(Page, nullptr);
  struct TRange {
    const char* Name;
    TCheckBox* All;
    TEdit* First;
    TEdit* Last;
  };
  for (const TRange& R : {TRange{"calculate", Page->CBCalcAll, Page->ECalcFirst, Page->ECalcLast},
                          TRange{"display", Page->CBDisplayAll, Page->EFirst, Page->ELast}}) {
    SCOPED_TRACE(R.Name);
    ASSERT_TRUE(R.All->Checked());
    TypeText(R.First, QStringLiteral("2"));
    TypeText(R.Last, QStringLiteral("5"));
    // The box is ticked, so this click unticks it. Clearing the edits therefore hangs on the click
    // and not on the new state: 2 and 5 become -1 and -1 although the box ends up without its
    // tick.
    ToggleCheck(R.All);
    EXPECT_FALSE(R.All->Checked());
    EXPECT_EQ(R.First->Text(), QStringLiteral("-1"));
    EXPECT_EQ(R.Last->Text(), QStringLiteral("-1"));
  }
  // One Apply after both ranges were cleared, so each of the four limits is checked against what
  // the edits held at the end.
  Apply();
  EXPECT_EQ(F->FirstCalcPoint(), -1);
  EXPECT_EQ(F->LastCalcPoint(), -1);
  EXPECT_EQ(F->FirstPoint(), -1);
  EXPECT_EQ(F->LastPoint(), -1);
}

// Both ranges start on all points (both "All" boxes ticked); the user
// applies a first point of 2 to each, leaves the options tab and comes
// back: the page shows the applied points with "All" unticked, and the
// next Apply, of another setting, keeps them.
TEST_F(FunctionPagesTest, FittingRangesShownAgainKeepTheAppliedPoints)
{
  auto* F = Give<TCurveFittingFunction>(Chart->Line);
  auto* Page = Open<TCurveFittingEditor>();
  ASSERT_NE(Page, nullptr);
  struct TRange {
    const char* Name;
    TCheckBox* All;
    TEdit* First;
    // The getter to read the applied point with, as a pointer to a member of the common fitting
    // class. It is called on the function through ->* further down.
    int32_t (TCustomFittingFunction::*Read)() const;
  };
  const TRange Ranges[] = {{"calculate", Page->CBCalcAll, Page->ECalcFirst, &TCustomFittingFunction::FirstCalcPoint},
                           {"display", Page->CBDisplayAll, Page->EFirst, &TCustomFittingFunction::FirstPoint}};
  for (const TRange& R : Ranges) {
    ASSERT_TRUE(R.All->Checked()) << R.Name;
    TypeText(R.First, QStringLiteral("2"));
  }
  Apply();
  // Leaves the options tab and returns to it, which makes the page fill itself again from the
  // function as Apply left it.
  Editor->PageControl1->ClickTab(Editor->TabSource->TabIndex());
  Editor->PageControl1->ClickTab(Editor->TabOptions->TabIndex());
  // The page has to be the same object, not one made anew, because the table above keeps pointers
  // to its boxes and edits.
  ASSERT_EQ(Page, Editor->IOptions);
  for (const TRange& R : Ranges) {
    SCOPED_TRACE(R.Name);
    EXPECT_FALSE(R.All->Checked());
    EXPECT_EQ(R.First->Text(), QStringLiteral("2"));
    EXPECT_EQ((F->*R.Read)(), 2);
  }
  // Another setting is changed to get a second Apply. A box still ticked from the first showing
  // could make that Apply write -1 over the applied 2.
  TypeText(Page->EDegree, QStringLiteral("3"));
  Apply();
  EXPECT_EQ(F->PolyDegree(), 3);
  for (const TRange& R : Ranges)
    EXPECT_EQ((F->*R.Read)(), 2) << R.Name;
}

TEST_F(FunctionPagesTest, TheDownSampledCountFollowsEachApply)
{
  auto* Long = new TLineSeries(Chart.get());
  Chart->AddSeries(Long);
  // A slow wave with a small step pattern on top gives neighbouring points of differing heights,
  // so that a change of tolerance can change how many of them remain.
  for (int I = 0; I < 200; ++I)
    Long->AddXY(I, std::sin(I / 7.0) * 10 + (I % 5));
  auto* F = Give<TDownSamplingFunction>(Long);
  auto* Page = Open<TDownSamplingEditor>();
  ASSERT_NE(Page, nullptr);
  const String Before = Page->LCount->Caption();
  // The label has to agree with the function on opening, before the first Apply. The same
  // comparison is repeated after each of the two that follow.
  EXPECT_EQ(Before, QString::number(F->ReducedSize));
  TypeText(Page->ETolerance, QStringLiteral("8"));
  Apply();
  EXPECT_EQ(Page->LCount->Caption(), QString::number(F->ReducedSize));
  // Together with the check above, this shows that the label was really refreshed: the larger
  // tolerance must lead to another count, or an old caption could pass unnoticed.
  EXPECT_NE(Page->LCount->Caption(), Before);
  // The group keeps its choices as Qt radio buttons inside its widget, so they are fetched from
  // there and clicked. They come in the order of the group's items, and position 3 is \"Min Max\",
  // which gives dsMinMax below.
  auto Radios = Page->RGMethod->Handle()->findChildren<QRadioButton*>();
  ASSERT_EQ(Radios.size(), 7);
  Radios[3]->click();
  EXPECT_TRUE(Editor->BApply->Enabled());
  Apply();
  EXPECT_EQ(F->DownSampleMethod(), dsMinMax);
  EXPECT_EQ(Page->LCount->Caption(), QString::number(F->ReducedSize));
}

TEST_F(FunctionPagesTest, TheCompleteBoxIsOfferedOnlyToKindsThatHaveIt)
{
  struct TCase {
    const char* Name;
    std::function<TZuzFunction*(FunctionPagesTest&)> Make;
    // Whether the function has a choice of complete calculation. The four kinds share one page
    // class, so the page has to find this out from the function it is given.
    bool Offered;
  };
  const TCase Cases[] = {
      {"R.M.S.", [](FunctionPagesTest& T) { return T.Give<TRMSFunction>(T.Chart->Line); }, true},
      {"skewness", [](FunctionPagesTest& T) { return T.Give<TSkewnessFunction>(T.Chart->Line); }, true},
      {"AO", [](FunctionPagesTest& T) { return T.Give<TAOFunction>(T.Prices); }, false},
      {"AC", [](FunctionPagesTest& T) { return T.Give<TACFunction>(T.Prices); }, false},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    K.Make(*this);
    auto* Page = Open<TRMSFuncEditor>();
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(Page->CBComplete->Enabled(), K.Offered);
    EXPECT_FALSE(Page->CBComplete->Checked());
    delete Editor;
    Editor = nullptr;
    Target->SetFunction(nullptr);
  }
}

TEST_F(FunctionPagesTest, EveryFunctionKindOpensTheRegisteredPageItNamesWithApplyDisabled)
{
  const int32_t Kinds = ForEachFunctionKind([this](TZuzFunction* F) {
    // Asks for TForm, the widest class, because a registered page need not be one of the function
    // editors. Null is the right answer for a function that names no page, and it is checked as
    // such.
    auto* Page = Open<TForm>();
    const String Named = F->GetEditorClass();
    if (Named.isEmpty()) {
      EXPECT_EQ(Page, nullptr);
    } else {
      ASSERT_NE(Page, nullptr) << Named.toStdString();
      // The names are compared in lower case, so the spelling of capitals in the function's answer
      // does not matter.
      EXPECT_EQ(Page->ClassName().toLower(), Named.toLower());
      // The page is told its function through the Tag, as an address. This holds also for a page
      // that is not a function editor and so has no IFunction to look at.
      EXPECT_EQ(Page->Tag(), reinterpret_cast<intptr_t>(F));
      // Shown: it has filled itself from the function.
      if (auto* B = dynamic_cast<TBaseFunctionEditor*>(Page)) {
        EXPECT_EQ(B->IFunction, F);
      }
    }
    EXPECT_FALSE(Editor->BApply->Enabled());
  });
  // Guards against an empty walk: with no kinds found, none of the checks above would have run.
  EXPECT_GT(Kinds, 0);
}

// Opening a function's page, and opening it again after program code gave
// the function values the page's edits show as text, writes nothing into
// the function: the pages write when the function page applies.
TEST_F(FunctionPagesTest, OpeningAFunctionsPageWritesNothingIntoTheFunction)
{
  const int32_t Kinds = ForEachFunctionKind([this](TZuzFunction* F) {
    if (F->GetEditorClass().isEmpty())
      return;
    for (TUnsettle Way : {TUnsettle::Fractions, TUnsettle::High, TUnsettle::Low}) {
      SCOPED_TRACE(static_cast<int>(Way));
      // The whole chart as text, functions included, taken right before the page opens. Comparing
      // it with the text after opening finds a write into any setting that the text holds, without
      // the test having to know the page's fields.
      const QString Before = ChartText(Chart.get());
      ASSERT_NE(Open<TForm>(), nullptr);
      const QString After = ChartText(Chart.get());
      EXPECT_TRUE(Before == After) << "opening wrote: " << Written(Before, After);
      // The page is gone before the function is given new values, so those are met by the next
      // opening and not by a page still on the screen. Editor is set to null because
      // ForEachFunctionKind deletes it once more.
      delete Editor;
      Editor = nullptr;
      Unsettle(F, Way);
    }
  });
  EXPECT_GT(Kinds, 0);
}

// Every function kind's page, on each of its sheets as the user opens
// them: its captions and list items show whole, its controls cover none of
// one another and stand inside their groups, and each caption's
// accelerator leads into a control.
TEST_F(FunctionPagesTest, EveryFunctionPageShowsItsControlsWholeAndLeadsItsCaptionsIntoThem)
{
  const int32_t Kinds = ForEachFunctionKind([this](TZuzFunction*) {
    auto* Page = Open<TForm>();
    // Kinds without a page have nothing to measure. They still count as having run, since the
    // counting is done outside this body.
    if (!Page)
      return;
    // Lets the pending layout work of the page just shown happen before sizes and positions are
    // read.
    QApplication::processEvents();
    QStringList Found;
    // The findings of the five checks are collected over the page's sheets and reported together,
    // so one run lists all that is wrong with a page.
    for (const auto& Find : {CutShortCaptions, ControlsCoveringOneAnother, AcceleratorsLeadingNowhere,
                             CutShortListItems, ControlsOutOfTheirGroups})
      Found += FoundOnEverySheet(Page, Find);
    EXPECT_TRUE(Found.isEmpty()) << Page->ClassName().toStdString() << ":\n"
                                 << Found.join(QLatin1Char('\n')).toStdString();
  });
  EXPECT_GT(Kinds, 0);
}

// A page a program shows again for another function of its kind (another
// function in its Tag): each tab's pen page then edits that function's pen,
// none the first function's.
TEST_F(FunctionPagesTest, PenTabsShownAgainForAnotherFunctionEditItsPens)
{
  struct TCase {
    const char* Name;
    std::function<TZuzFunction*(TComponent*)> NewFunction;
    std::function<TForm*(TComponent*)> NewPage;
    // Each pen tab of the page and the pen of F its page is to edit.
    std::function<std::vector<std::pair<TTabSheet*, const TPen*>>(TForm*, TZuzFunction*)> Tabs;
  };
  const TCase Cases[] = {
      {"ADX", [](TComponent* O) -> TZuzFunction* { return new TADXFunction(O); },
       [](TComponent* O) -> TForm* { return new TADXFuncEditor(O); },
       [](TForm* P, TZuzFunction* F) {
         auto* E = static_cast<TADXFuncEditor*>(P);
         auto* A = static_cast<TADXFunction*>(F);
         return std::vector<std::pair<TTabSheet*, const TPen*>>{{E->TabUp, A->UpLinePen()},
                                                                {E->TabDown, A->DownLinePen()}};
       }},
      {"Bollinger", [](TComponent* O) -> TZuzFunction* { return new TBollingerFunction(O); },
       [](TComponent* O) -> TForm* { return new TBollingerFuncEditor(O); },
       [](TForm* P, TZuzFunction* F) {
         auto* E = static_cast<TBollingerFuncEditor*>(P);
         auto* B = static_cast<TBollingerFunction*>(F);
         return std::vector<std::pair<TTabSheet*, const TPen*>>{{E->TabUpper, B->UpperBandPen()},
                                                                {E->TabLower, B->LowBandPen()}};
       }},
      {"Alligator", [](TComponent* O) -> TZuzFunction* { return new TAlligatorFunction(O); },
       [](TComponent* O) -> TForm* { return new TAlligatorFuncEditor(O); },
       [](TForm* P, TZuzFunction* F) {
         auto* E = static_cast<TAlligatorFuncEditor*>(P);
         auto* A = static_cast<TAlligatorFunction*>(F);
         // The jaw pen belongs to the series, so it is reached through the function's parent. The
         // cast to a line series holds because the loop below puts each function on a TLineSeries.
         return std::vector<std::pair<TTabSheet*, const TPen*>>{
             {E->TabJaw, static_cast<TLineSeries*>(A->ParentSeries())->LinePen()},
             {E->TabTeeth, A->TeethPen()},
             {E->TabLips, A->LipsPen()}};
       }},
  };
  // Answers the pen edited by the pen page a user sees on the sheet. Hidden pen pages on the same
  // sheet are passed over, and null means that none is visible.
  const auto EditedOn = [](TTabSheet* Sheet) -> const TPen* {
    for (int32_t I = 0; I < Sheet->ControlCount(); ++I)
      if (auto* D = dynamic_cast<TPenDialog*>(Sheet->Controls(I)); D && D->Visible())
        return D->ThePen;
    return nullptr;
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Two functions of one kind, each on a line series of its own. Separate series are needed for
    // the Alligator, whose jaw pen is that of the series and would otherwise be the same for both.
    TZuzFunction* Functions[2] = {};
    for (TZuzFunction*& F : Functions) {
      auto* Line = new TLineSeries(Chart.get());
      Chart->AddSeries(Line);
      F = C.NewFunction(Chart.get());
      Line->SetFunction(F);
      Line->SetDataSource(Prices);
    }
    // The page is destroyed at the end of this turn, before the host, although the host's form is
    // its owner.
    std::unique_ptr<TForm> Page(C.NewPage(Host->Form()));
    AddFormTo(Page.get(), Host->AddClientPage(), Functions[0]);
    Host->Form()->Show();
    // Opens each tab for the first function, so that the pen pages already exist when the function
    // changes. Pages made only afterwards would get the second function's pens in any case.
    for (const auto& [Tab, Pen] : C.Tabs(Page.get(), Functions[0])) {
      Tab->PageControl()->ClickTab(Tab->TabIndex());
      ASSERT_EQ(EditedOn(Tab), Pen);
    }
    ShowPageAgainFor(Page.get(), Functions[1]);
    for (const auto& [Tab, Pen] : C.Tabs(Page.get(), Functions[1])) {
      // Goes to another tab first, so that the click after it really opens this one: the first tab
      // is left for the second, the others for the first.
      Tab->PageControl()->ClickTab(Tab->TabIndex() == 0 ? 1 : 0);
      Tab->PageControl()->ClickTab(Tab->TabIndex());
      EXPECT_EQ(EditedOn(Tab), Pen) << Tab->Caption().toStdString();
    }
  }
}

// A page a program shows again with no function: its pen and colour
// buttons let go of the first function's pens and colours, so that a click
// edits nothing the page no longer shows.
TEST_F(FunctionPagesTest, PenAndColourButtonsShownAgainWithNoFunctionLetGoOfTheFirst)
{
  struct TCase {
    const char* Name;
    std::function<TZuzFunction*(TComponent*)> NewFunction;
    std::function<TForm*(TComponent*)> NewPage;
    // The buttons that edit something of the function directly and therefore hold a link to it.
    std::function<std::vector<TZuzButton*>(TForm*)> Buttons;
  };
  const TCase Cases[] = {
      {"MACD", [](TComponent* O) -> TZuzFunction* { return new TMACDFunction(O); },
       [](TComponent* O) -> TForm* { return new TMACDFuncEditor(O); },
       [](TForm* P) {
         auto* E = static_cast<TMACDFuncEditor*>(P);
         return std::vector<TZuzButton*>{E->BHistogram, E->BMACD, E->BExpLine};
       }},
      {"RVI", [](TComponent* O) -> TZuzFunction* { return new TRVIFunction(O); },
       [](TComponent* O) -> TForm* { return new TRVIFuncEditor(O); },
       [](TForm* P) { return std::vector<TZuzButton*>{static_cast<TRVIFuncEditor*>(P)->BSignal}; }},
      {"money flow",
       [](TComponent* O) -> TZuzFunction* {
         auto* M = new TMoneyFlowFunction(O);
         // A style with a pen, so that the pen button is linked too.
         M->SetCMFStyle(cmfHistogram);
         return M;
       },
       [](TComponent* O) -> TForm* { return new TMoneyFlowFuncEditor(O); },
       [](TForm* P) {
         auto* E = static_cast<TMoneyFlowFuncEditor*>(P);
         return std::vector<TZuzButton*>{E->BUp, E->BDown, E->BPen};
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Line = new TLineSeries(Chart.get());
    Chart->AddSeries(Line);
    TZuzFunction* F = C.NewFunction(Chart.get());
    Line->SetFunction(F);
    Line->SetDataSource(Prices);
    std::unique_ptr<TForm> Page(C.NewPage(Host->Form()));
    AddFormTo(Page.get(), Host->AddClientPage(), F);
    Host->Form()->Show();
    // The links have to be there before the page loses its function. If they were null from the
    // start, the check at the end would pass without showing anything.
    for (TZuzButton* B : C.Buttons(Page.get()))
      ASSERT_NE(B->Instance, nullptr) << B->Caption().toStdString();
    // The page stays the same and is shown again without a function, while the first function
    // still exists in the chart. A link left behind would thus still work, and a click would
    // change it unseen.
    ShowPageAgainFor(Page.get(), nullptr);
    for (TZuzButton* B : C.Buttons(Page.get()))
      EXPECT_EQ(B->Instance, nullptr) << B->Caption().toStdString();
  }
}

namespace {
// The captions of the controls inside Parent that show one (labels, boxes,
// buttons, groups, tabs), not the texts of edits and combos, which show
// values.
void CollectCaptions(const TWinControl* Parent, QStringList& Captions)
{
  // Walks the control tree from the top down. An edit or combo is left out together with whatever
  // is inside it; a control with an empty caption adds nothing but is still searched.
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    if (dynamic_cast<TCustomEdit*>(C) || dynamic_cast<TCustomComboBox*>(C))
      continue;
    if (!C->Caption().isEmpty())
      Captions << C->Caption();
    if (auto* W = dynamic_cast<TWinControl*>(C))
      CollectCaptions(W, Captions);
  }
}
} // namespace

// Each page's captions and the items of its lists, as the pages are
// designed, before any function fills them.
TEST(FunctionPageFields, EachPageShowsItsDesignedCaptionsAndItems)
{
  EnsureQtApplication();
  // The pages are made without owner and without function, so what they show comes from their own
  // construction. Being locals, they are destroyed at the end of the test.
  TADXFuncEditor Adx(nullptr);
  TMovAveFuncEditor MovAve(nullptr);
  TSmoothFuncEditor Smooth(nullptr);
  TCompressFuncEditor Compress(nullptr);
  TMACDFuncEditor Macd(nullptr);
  TCLVFuncEditor Clv(nullptr);
  TMoneyFlowFuncEditor MoneyFlow(nullptr);
  TRVIFuncEditor Rvi(nullptr);
  TAlligatorFuncEditor Alligator(nullptr);
  TBollingerFuncEditor Bollinger(nullptr);
  TRMSFuncEditor Rms(nullptr);
  TExpAveFuncEditor ExpAve(nullptr);
  TOBVFuncEditor Obv(nullptr);
  TCCIFuncEditor Cci(nullptr);
  TPVOFuncEditor Pvo(nullptr);
  TSubsetFuncEditor Subset(nullptr);
  TSARFuncEditor Sar(nullptr);
  TCurveFittingEditor Fitting(nullptr);
  TDownSamplingEditor DownSampling(nullptr);
  struct TPage {
    const char* Name;
    const TWinControl* Page;
    // Captions that must be present, accelerator marks included. Others on the page are not
    // reported, so this is no complete list.
    QStringList Captions;
  };
  const TPage Pages[] = {
      {"ADX", &Adx, {"Period", "Up", "Down", "&Period:"}},
      {"moving average", &MovAve, {"&Period:", "&Average:", "Alig&nment:"}},
      {"smoothing", &Smooth, {"&Interpolate", "&Factor:"}},
      {"compression", &Compress, {"&Date period:", "&Time period:", "&Number of points:"}},
      {"MACD", &Macd, {"Period &1:", "Period &2:", "Period &3:", "&Histogram...", "&MACD...", "&Exp. Line..."}},
      {"CLV", &Clv, {"&Volume series:", "&Accumulate"}},
      {"money flow", &MoneyFlow, {"&Volume series:", "&Function style:", "Colors:", "&Up", "&Down", "&Pen"}},
      {"RVI", &Rvi, {"&Period:", "&Signal..."}},
      {"Alligator", &Alligator, {"Jaw", "Teeth", "Lips"}},
      {"Bollinger", &Bollinger, {"Options", "Upper", "Lower", "&Period:", "&Exponential", "&Deviation:"}},
      {"RMS", &Rms, {"C&omplete R.M.S."}},
      {"exponential average", &ExpAve, {"&Weight:", "Alig&nment:"}},
      {"OBV", &Obv, {"&Volume series:"}},
      {"CCI", &Cci, {"&Constant:", "&Period:"}},
      {"PVO", &Pvo, {"&Period 1:", "P&eriod 2:", "Pe&rcentage"}},
      {"subset", &Subset, {"&Start:", "&End:", "&Values:"}},
      {"SAR", &Sar, {"&Acceleration:", "&Max. Step:"}},
      {"curve fitting",
       &Fitting,
       {"&Polynomy:", "&Degree:", "&Factor:", "&Calculate:", "F&irst:", "&Last:", "&All",
        "&Display:", "Fi&rst:", "La&st:", "All"}},
      {"down-sampling", &DownSampling, {"&Method:", "&Tolerance:", "Reduced Count:"}},
  };
  for (const TPage& P : Pages) {
    QStringList Shown;
    CollectCaptions(P.Page, Shown);
    for (const QString& Caption : P.Captions)
      EXPECT_TRUE(Shown.contains(Caption)) << P.Name << ": " << Caption.toStdString() << " not among "
                                           << Shown.join(QStringLiteral(" | ")).toStdString();
  }
  // The order counts as well as the words: other tests choose entries by position, 0 being
  // \"First\" here, and the same positions stand for the settings of the function.
  const QStringList Alignments{"First", "Center", "Last"};
  ExpectListItems({
      {"moving average kinds", MovAve.CBWeight->Items(), {"Normal", "Weighted", "Weighted by Index"}},
      {"moving average alignment", MovAve.CBAlign->Items(), Alignments},
      {"exponential average alignment", ExpAve.CBAlign->Items(), Alignments},
      {"compression dates",
       Compress.CBDate->Items(),
       {"Daily (none)", "Weekly", "Monthly", "Bi-Monthly", "Quarterly", "Yearly"}},
      {"compression times",
       Compress.CBTime->Items(),
       {"Second", "TenSecond", "Minute", "TwoMinutes", "FiveMinutes", "TenMinutes", "FifteenMinutes", "TwentyMinutes",
        "HalfHour", "Hour", "TwoHours", "ThreeHour", "SixHour", "TwelveHour"}},
      {"CLV volume", Clv.CBVolume->Items(), {"(none)"}},
      {"OBV volume", Obv.CBVolume->Items(), {"(none)"}},
      {"money flow styles", MoneyFlow.CBStyle->Items(), {"line", "area", "volume", "histogram"}},
      {"down-sampling methods",
       DownSampling.RGMethod->Items(),
       {"Douglas", "Max", "Min", "Min Max", "Average", "Min Max First Last", "Min Max First Last Null"}},
  });
  // Tabs are compared as a whole list, which also fixes their order and number, where the search
  // above only asks whether a caption is there.
  EXPECT_EQ(TabCaptions(Adx.PageControl1), QStringList({"Period", "Up", "Down"}));
  EXPECT_EQ(TabCaptions(Alligator.PageControl1), QStringList({"Jaw", "Teeth", "Lips"}));
  EXPECT_EQ(TabCaptions(Bollinger.PageControl1), QStringList({"Options", "Upper", "Lower"}));
  // The designed texts of the float fields and the money-flow page's check
  // box, which the CLV page shows and this one hides.
  EXPECT_EQ(ExpAve.EWeight->Text(), QStringLiteral("0.2"));
  EXPECT_FALSE(MoneyFlow.CBAccumulate->Visible());
  EXPECT_TRUE(Pvo.CBPercentage->Checked());
}

// A page a program shows again with no function, after one that hid a tab
// or disabled buttons: the tab and the buttons are as the page was made,
// not as the first function left them.
TEST_F(FunctionPagesTest, TabsAndButtonsShownAgainWithNoFunctionAreAsDesigned)
{
  auto* Bars = new TBarSeries(Chart.get());
  Chart->AddSeries(Bars);
  auto* Alligator = new TAlligatorFunction(Chart.get());
  Bars->SetFunction(Alligator);
  // A bar series has no line pen for the jaw, so the page is sure to start with its jaw tab
  // hidden, the state that must not survive the second showing.
  Bars->SetDataSource(Prices);
  {
    // The block destroys this page before the second half makes its own on the same host.
    TAlligatorFuncEditor Page(Host->Form());
    AddFormTo(&Page, Host->AddClientPage(), Alligator);
    Host->Form()->Show();
    ASSERT_FALSE(Page.TabJaw->TabVisible());
    ShowPageAgainFor(&Page, nullptr);
    EXPECT_TRUE(Page.TabJaw->TabVisible());
    EXPECT_EQ(Page.PageControl1->ActivePage(), Page.TabJaw);
  }
  auto* Line = new TLineSeries(Chart.get());
  Chart->AddSeries(Line);
  auto* Flow = new TMoneyFlowFunction(Chart.get());
  // The histogram style enables the pen button and disables the two colour buttons, the opposite
  // of how the page is made, so each of the three has something to return to.
  Flow->SetCMFStyle(cmfHistogram);
  Line->SetFunction(Flow);
  Line->SetDataSource(Prices);
  TMoneyFlowFuncEditor Page(Host->Form());
  AddFormTo(&Page, Host->AddClientPage(), Flow);
  ASSERT_TRUE(Page.BPen->Enabled());
  ASSERT_FALSE(Page.BUp->Enabled());
  ShowPageAgainFor(&Page, nullptr);
  // Position 0 is the line style. On this page a style chosen by the user is written at once, so
  // setting the list back must not count as such a choice: the last check finds the first function
  // still on its histogram.
  EXPECT_EQ(Page.CBStyle->ItemIndex(), 0);
  EXPECT_FALSE(Page.BPen->Enabled());
  EXPECT_TRUE(Page.BUp->Enabled());
  EXPECT_TRUE(Page.BDown->Enabled());
  // Nothing the page shows now is the first function's.
  EXPECT_EQ(Flow->CMFStyle(), cmfHistogram);
}
