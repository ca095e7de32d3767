// The function option pages inside the data-source page, driven as a user
// drives them: each page opens with Apply disabled, a change enables it
// and Apply writes the function and recalculates it once; a field that
// does not read leaves the function whole; the pages' own logic
// (compression periods, volume series, money-flow styles, subset ranges,
// fitting ranges, down-sampled count, the Alligator's tabs).
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/series/editors/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzFunction.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/BSpline.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/editors/FinancialFuncEditors.h"
#include "chart/series/editors/SelectListForm.h"
#include "chart/series/editors/SeriesEditorsInit.h"
#include "platform/ListBox.h"
#include "chart/series/editors/StatisticFuncEditors.h"
#include "chart/series/editors/ZuzFuncEditor.h"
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
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Records the messages shown while it lives.
class TFuncPageMessages {
public:
  // The old handler is saved in the initialiser, before the body replaces the global one. The new
  // one captures this, so the object must stay where it is until its destructor has put the old
  // handler back; two of them must end in the reverse order of their start.
  TFuncPageMessages() : FOld(ShowMessageExecute)
  {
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
  // Builds a chart with a price series, a volume series and a line that receives the function's
  // results, and a host form for the page. Prices and Volumes are both asked for 40 sample values,
  // so that a function reading the two has volumes to go with the prices. Name and title are the
  // same text, so a row can pick Volumes in a combo box whichever of them the box lists.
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
    // A recalculation clears the series it fills, so this count shows whether Apply did the work
    // once or repeated it.
    Target->OnClearValues = [this](TChartSeries*) { ++Clears; };
    Host = std::make_unique<TEditorHost>(520, 400);
  }

  // F on the target series, fed by Source.
  template <class TFunc>
  TFunc* Give(TChartSeries* Source)
  {
    // The chart owns the function. Clearings caused by attaching it and its source do not disturb
    // the counts, since Apply and ClearsOfOneRecalculation start again from 0.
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
    Editor = new TZuzFuncEditor(Host->Form());
    AddFormTo(Editor, Host->AddClientPage(), Target);
    Host->Form()->Show();
    Editor->PageControl1->ClickTab(Editor->TabOptions->TabIndex());
    // Read only after the options tab was clicked. The cast gives null if there is no options page
    // or if it is of another class, so the caller has to test the result.
    return dynamic_cast<TPage*>(Editor->IOptions);
  }

  // The clears one recalculation of the target's function makes.
  int ClearsOfOneRecalculation()
  {
    // Measured rather than taken to be 1, because the number of clearings may differ with the
    // function and its settings.
    Clears = 0;
    Target->FunctionType()->ReCalculate();
    return Clears;
  }

  void Apply()
  {
    // Zeroed before the click, so that clearings made while the function was set up or the page
    // opened are left out.
    Clears = 0;
    QTest::mouseClick(Editor->BApply->Handle(), Qt::LeftButton);
  }

  // Picks by text, so a row does not depend on the position of an entry in the list. Item must be
  // one of the box's entries.
  static void Choose(TComboFlat* Box, const String& Item) { ChooseItem(Box, Box->Items()->IndexOf(Item)); }
  static void Click(TWinControl* C) { QTest::mouseClick(C->Handle(), Qt::LeftButton); }
  // Copies the entries in their order, so that a test can compare the whole list at once.
  static QStringList Texts(const TComboFlat* Box)
  {
    QStringList Result;
    for (int32_t I = 0; I < Box->Items()->Count(); ++I)
      Result << Box->Items()->Strings(I);
    return Result;
  }

  std::unique_ptr<TEditorChart> Chart;
  TCandleSeries* Prices = nullptr;
  TVolumeSeries* Volumes = nullptr;
  TLineSeries* Target = nullptr;
  // Declared after Chart and therefore destroyed before it, so the form and the pages it owns are
  // gone before the series they edit.
  std::unique_ptr<TEditorHost> Host;
  // Owned by the host's form; a test that deletes it earlier sets it back to null.
  TZuzFuncEditor* Editor = nullptr;
  int Clears = 0;
};

// A function kind on a source, what the user does on its page and what
// the function then holds.
struct TFunctionPageRow {
  const char* Name;
  // Attaches the function to the target through Give and may set starting values that the page
  // then has to show.
  std::function<TZuzFunction*(FunctionPagesTest&)> Make;
  // May check the controls' starting state before it changes them.
  std::function<void(TForm&)> Input;
  // Must be false before Apply and true after it, so a row has to ask for values that differ from
  // the function's starting ones. It may also check a setting the user left alone: the SAR row
  // types an acceleration of 0.05 and expects MaxStep still to be 0.2.
  std::function<bool(TZuzFunction&)> Holds;
};

// Wraps a callback for one page class in the signature the table needs, so rows for different
// pages can share one array.
template <class TPage>
std::function<void(TForm&)> On(std::function<void(TPage&)> Input)
{
  return [Input](TForm& Page) {
    // The assertion below leaves only this lambda, not the test, which goes on and then also finds
    // Apply still disabled.
    auto* P = dynamic_cast<TPage*>(&Page);
    ASSERT_NE(P, nullptr);
    Input(*P);
  };
}

template <class TFunc>
std::function<bool(TZuzFunction&)> Holds(std::function<bool(TFunc&)> Check)
{
  // A function of another class counts as not holding the values, which the check after Apply
  // reports.
  return [Check](TZuzFunction& F) {
    auto* K = dynamic_cast<TFunc*>(&F);
    return K && Check(*K);
  };
}

} // namespace

// Takes the rows through the same steps: make the function, open its page, act as the user, see
// that nothing is written yet, apply, then compare the clearings with those of one recalculation.
// The rows share one chart and one target, so a row must take its page and function away at its
// end.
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
         auto* F = T.Give<TMovingAverageFunction>(T.Chart->Line);
         // Starts as weighted with period 2, which the page must show as entry 1 of CBWeight.
         // Entry 2 then stands for weighting by index, so Weighted has to go off while
         // WeightedIndex comes on.
         F->SetWeighted(true);
         F->SetPeriod(2);
         return F;
       },
       On<TMovAveFuncEditor>([](TMovAveFuncEditor& P) {
         EXPECT_EQ(P.CBWeight->ItemIndex(), 1);
         ChooseItem(P.CBWeight, 2);
         TypeText(P.EPeriod, QStringLiteral("3"));
         ChooseItem(P.CBAlign, 0);
       }),
       Holds<TMovingAverageFunction>([](TMovingAverageFunction& F) {
         // Entry 0 of the alignment box is paFirst.
         return !F.Weighted() && F.WeightedIndex() && F.Period() == 3 && F.PeriodAlign() == paFirst;
       })},
      {"smoothing factor and interpolation",
       [](FunctionPagesTest& T) { return T.Give<TSmoothingFunction>(T.Chart->Line); },
       On<TSmoothFuncEditor>([](TSmoothFuncEditor& P) {
         // Interpolation starts on, so one toggle turns it off.
         EXPECT_TRUE(P.CBInterpolate->Checked());
         TypeText(P.EFactor, QStringLiteral("6"));
         ToggleCheck(P.CBInterpolate);
       }),
       Holds<TSmoothingFunction>([](TSmoothingFunction& F) { return F.Factor() == 6 && !F.Interpolate(); })},
      {"compression by points switched to monthly",
       [](FunctionPagesTest& T) {
         auto* F = T.Give<TCompressFunction>(T.Prices);
         // A period of 5 must open the page on the points choice, with 5 in its box.
         F->SetPeriod(5);
         return F;
       },
       On<TCompressFuncEditor>([](TCompressFuncEditor& P) {
         EXPECT_TRUE(P.RBPoints->Checked());
         EXPECT_EQ(P.EPoints->Text(), QStringLiteral("5"));
         // Choosing a date entry moves the radio button to the date choice and the points counter
         // to 0 at once. Entry 2 is the month, so Apply leaves ocMonth and a period of 0.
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
         Choose(P.CBVolume, QStringLiteral("Volumes"));
         ToggleCheck(P.CBAccumulate);
       }),
       Holds<TCLVFunction>([](TCLVFunction& F) {
         // Volume is tested for null before its name is read, as this check also runs before
         // Apply, when no series may be set yet.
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
         // Deviation goes from 2 to 1.5, the exponential average from on to off and the period
         // from 3 to 4. The row asks for all three, so one field not written back fails it.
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
         // The page of the R.M.S. function serves the standard deviation too. Entry 1 of the style
         // box is chosen before the number is typed, and the 2 then becomes the period.
         ToggleCheck(P.CBComplete);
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
         // The typed text must be read to the same double as the literal 0.02, since the row
         // compares with ==.
         TypeText(P.EConstant, QStringLiteral("0.02"));
       }),
       Holds<TCCIFunction>([](TCCIFunction& F) { return F.Constant() == 0.02; })},
      {"PVO second period and percentage", [](FunctionPagesTest& T) { return T.Give<TPVOFunction>(T.Volumes); },
       On<TPVOFuncEditor>([](TPVOFuncEditor& P) {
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
    // Kept to show that Apply leaves the target on the source the row gave it.
    TComponent* Source = Target->DataSource();
    auto* Page = Open<TBaseFunctionEditor>();
    // The steps below use the page, so the whole test stops here if a row has none.
    ASSERT_NE(Page, nullptr);
    // The page is looked up by the name the function gives, so this also checks that the
    // registration and the function agree.
    EXPECT_EQ(Page->ClassName(), F->GetEditorClass());
    EXPECT_EQ(Page->IFunction, F);
    // Filling the controls on show must not count as a user's change.
    EXPECT_FALSE(Editor->BApply->Enabled());
    Row.Input(*Page);
    EXPECT_TRUE(Editor->BApply->Enabled());
    // Nothing written before Apply.
    EXPECT_FALSE(Row.Holds(*F));
    Apply();
    EXPECT_TRUE(Row.Holds(*F));
    EXPECT_EQ(Target->DataSource(), Source);
    // As many clears as one recalculation with the new settings makes.
    const int Applied = Clears;
    // Applied was copied out first, as this call starts Clears again from 0.
    const int OneRecalculation = ClearsOfOneRecalculation();
    // Keeps the comparison below from passing as 0 == 0 when nothing was recalculated.
    EXPECT_GT(OneRecalculation, 0);
    EXPECT_EQ(Applied, OneRecalculation);
    EXPECT_FALSE(Editor->BApply->Enabled());
    // The page goes first, because it holds a plain pointer to the function that is detached next.
    delete Editor;
    Editor = nullptr;
    // The next row uses the same target and must start without this row's function.
    Target->SetFunction(nullptr);
  }
}
