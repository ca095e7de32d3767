// Giving a series its data source: which components a chart, or a series
// without one, accepts and the errors it gives otherwise; what removing a
// source undoes; and a source component taken over from another series.
#include "CoreTestSupport.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A source component that loads the points (0, 5), (1, 6), (2, 7).
class TFixedSource : public TZuzSeriesSource {
public:
  using TZuzSeriesSource::TZuzSeriesSource;
  bool Available(TCustomAxisPanel*) const override { return Serves; }
  void Load() override
  {
    ++Loads;
    Series()->Clear();
    for (int I = 0; I < 3; ++I)
      Series()->AddXY(I, 5 + I);
  }
  bool Serves = true;
  int Loads = 0;
};

// Takes any source but one titled "Refused"; a sum of each point's values.
class TPickyFunction : public TZuzFunction {
public:
  using TZuzFunction::TZuzFunction;
  bool IsValidSource(TChartSeries* Value) const override { return Value->Title() != QStringLiteral("Refused"); }
  double CalculateValue(const TFunctionValues& Values) override
  {
    double R = 0;
    for (double V : Values)
      R += V;
    return R;
  }
};

// Computes its points without any source: one point (0, 42).
class TConstantFunction : public TZuzFunction {
public:
  explicit TConstantFunction(TComponent* AOwner) : TZuzFunction(AOwner) { NoSourceRequired = true; }
  void AddPoints(TChartSeries*) override { ParentSeries()->AddXY(0, 42); }
};

TChartSeries* NewSeries(TComponent* Owner, TCustomAxisPanel* Chart, const char* Title = "")
{
  auto* S = new TChartSeries(Owner);
  S->SetTitle(QString::fromLatin1(Title));
  if (Chart)
    Chart->AddSeries(S);
  return S;
}

} // namespace

TEST(SeriesDataSource, OnlyWhatTheChartOrTheSeriesAcceptsBecomesASource)
{
  const String Invalid = QStringLiteral("No valid DataSource: %1");
  const String NoChart = QStringLiteral("No ParentChart to validate DataSource");
  struct Case {
    const char* Name;
    bool OnChart;
    // Makes the component to set as source on Target (owned by Owner).
    std::function<TComponent*(TComponent* Owner, TCustomAxisPanel* Chart, TChartSeries* Target)> Make;
    String Error; // empty: accepted
  };
  const Case Cases[] = {
      {"another series", true, [](TComponent* O, TCustomAxisPanel* C, TChartSeries*) { return NewSeries(O, C); }, {}},
      {"the series itself", true, [](TComponent*, TCustomAxisPanel*, TChartSeries* T) { return T; },
       Invalid.arg(QStringLiteral("Target"))},
      {"a component that feeds nothing", true,
       [](TComponent* O, TCustomAxisPanel*, TChartSeries*) {
         auto* K = new TComponent(O);
         K->SetName(QStringLiteral("Logger"));
         return K;
       },
       Invalid.arg(QStringLiteral("Logger"))},
      {"an unnamed component", true, [](TComponent* O, TCustomAxisPanel*, TChartSeries*) { return new TComponent(O); },
       Invalid.arg(QStringLiteral("TComponent"))},
      {"a source component the chart can use",
       true,
       [](TComponent* O, TCustomAxisPanel*, TChartSeries*) { return new TFixedSource(O); },
       {}},
      {"a source component the chart cannot use", true,
       [](TComponent* O, TCustomAxisPanel*, TChartSeries*) {
         auto* F = new TFixedSource(O);
         F->Serves = false;
         return F;
       },
       Invalid.arg(QStringLiteral("TZuzSeriesSource"))},
      {"a series the function refuses", true,
       [](TComponent* O, TCustomAxisPanel* C, TChartSeries* T) {
         T->SetFunction(new TPickyFunction(O));
         return NewSeries(O, C, "Refused");
       },
       Invalid.arg(QStringLiteral("TChartSeries"))},
      {"a series the chart's event turns down", true,
       [](TComponent* O, TCustomAxisPanel* C, TChartSeries*) {
         C->OnValidDataSource = [](TCustomAxisPanel*, TChartSeries*, TComponent*, bool& Valid) { Valid = false; };
         return NewSeries(O, C);
       },
       Invalid.arg(QStringLiteral("TChartSeries"))},
      {"no chart: another series",
       false,
       [](TComponent* O, TCustomAxisPanel*, TChartSeries*) { return NewSeries(O, nullptr); },
       {}},
      {"no chart: a source component", false,
       [](TComponent* O, TCustomAxisPanel*, TChartSeries*) { return new TFixedSource(O); }, NoChart},
      {"no chart: the series itself", false, [](TComponent*, TCustomAxisPanel*, TChartSeries* T) { return T; },
       NoChart},
      {"no chart: a series the function refuses", false,
       [](TComponent* O, TCustomAxisPanel*, TChartSeries* T) {
         T->SetFunction(new TPickyFunction(O));
         return NewSeries(O, nullptr, "Refused");
       },
       NoChart},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageChart C;
    TComponent Owner(nullptr);
    TCustomAxisPanel* Chart = K.OnChart ? &C : nullptr;
    TChartSeries* Target = NewSeries(&Owner, Chart);
    Target->SetName(QStringLiteral("Target"));
    TChartSeries* Before = NewSeries(&Owner, Chart);
    Target->SetDataSource(Before);
    TComponent* Source = K.Make(&Owner, Chart, Target);
    if (K.Error.isEmpty()) {
      EXPECT_NO_THROW(Target->SetDataSource(Source));
      EXPECT_EQ(Target->DataSource(), Source);
      EXPECT_EQ(Target->DataSources().size(), 1u);
      continue;
    }
    try {
      Target->SetDataSource(Source);
      ADD_FAILURE() << "accepted";
    } catch (const ChartException& E) {
      EXPECT_EQ(E.Message(), K.Error);
    }
    EXPECT_EQ(Target->DataSource(), Before) << "the sources are kept";
    EXPECT_EQ(Target->DataSources().size(), 1u);
  }
}

TEST(SeriesDataSource, RemovingTheSourceUnbindsItAndRefillsTheSeries)
{
  TImageChart C;
  // A source component: the chart lets it go, and its points go with it.
  {
    TChartSeries* S = NewSeries(&C, &C);
    auto* F = new TFixedSource(&C);
    S->SetDataSource(F);
    F->Open();
    ASSERT_EQ(Ys(*S), (std::vector<double>{5, 6, 7}));
    S->SetDataSource(nullptr);
    EXPECT_EQ(F->Series(), nullptr);
    EXPECT_EQ(S->DataSource(), nullptr);
    EXPECT_EQ(S->Count(), 0);
  }
  // A function that needs no source computes again once its source goes.
  {
    TChartSeries* Source = NewSeries(&C, &C);
    Source->AddXY(0, 1);
    TChartSeries* Out = NewSeries(&C, &C);
    Out->SetDataSource(Source);
    Out->SetFunction(new TConstantFunction(&C));
    Out->Clear();
    Out->SetDataSource(nullptr);
    EXPECT_EQ(Ys(*Out), (std::vector<double>{42}));
  }
  // A second source of a function goes alone, and the function computes
  // from what is left.
  {
    TChartSeries* A = NewSeries(&C, &C);
    TChartSeries* B = NewSeries(&C, &C);
    for (int I = 0; I < 3; ++I) {
      A->AddXY(I, 1);
      B->AddXY(I, 10);
    }
    TChartSeries* Out = NewSeries(&C, &C);
    auto* Sum = new TPickyFunction(&C);
    Sum->InternalSetPeriod(1); // one result per point of a single source
    Out->SetFunction(Sum);
    Out->SetDataSource(A);
    Out->InternalAddDataSource(B);
    Out->CheckDataSource();
    ASSERT_EQ(Ys(*Out), (std::vector<double>{11, 11, 11}));
    Out->InternalRemoveDataSource(B);
    EXPECT_EQ(Out->DataSources().size(), 1u);
    EXPECT_EQ(Out->DataSource(), A);
    EXPECT_EQ(B->LinkedSeries().size(), 0u);
    EXPECT_EQ(Ys(*Out), (std::vector<double>{1, 1, 1}));
  }
}

TEST(SeriesDataSource, ASourceTakenFromAnotherSeriesMovesToItsNewSeries)
{
  struct Case {
    const char* Name;
    bool Open;
    bool OwnedByOld;
  };
  const Case Cases[] = {
      {"open, made by the old series", true, true},
      {"closed, made by the old series", false, true},
      {"open, owned by the chart", true, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageChart C;
    TChartSeries* Old = NewSeries(&C, &C);
    TChartSeries* New = NewSeries(&C, &C);
    auto* F = new TFixedSource(K.OwnedByOld ? static_cast<TComponent*>(Old) : &C);
    Old->SetDataSource(F);
    if (K.Open)
      F->Open();
    New->SetDataSource(F);
    EXPECT_EQ(F->Series(), New);
    EXPECT_EQ(New->DataSource(), F);
    EXPECT_EQ(Old->DataSource(), nullptr);
    EXPECT_EQ(F->Owner(), K.OwnedByOld ? static_cast<TComponent*>(New) : &C);
    EXPECT_EQ(F->Active(), K.Open) << "reopened only when it was open";
    EXPECT_EQ(Old->Count(), 0) << "closing took its points from the old series";
    EXPECT_EQ(Ys(*New), K.Open ? (std::vector<double>{5, 6, 7}) : std::vector<double>{});
    // Freeing the old series leaves the source with the new one.
    delete Old;
    EXPECT_EQ(New->DataSource(), F);
    F->Refresh();
    EXPECT_EQ(New->Count(), K.Open ? 3 : 0);
  }
}

TEST(SeriesDataSource, SampleValuesFillOnlyAnEmptySeriesThatMayTakeThem)
{
  struct Case {
    const char* Name;
    bool AtRunTime;
    bool ManualData;
    bool Function; // one that needs a source, without a source
    int32_t Points;
  };
  const Case Cases[] = {
      {"allowed, no data of its own", true, false, false, 25},
      {"allowed, points of its own", true, true, false, 0},
      {"allowed, a function without its source", true, false, true, 25},
      {"not allowed", false, false, false, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ZuzRandomPointsAtRunTime = C.AtRunTime;
    TImageChart Chart;
    auto* S = new TChartSeries(nullptr);
    S->ManualData = C.ManualData;
    if (C.Function)
      S->SetFunction(new TZuzFunction(nullptr));
    Chart.AddSeries(S);
    ZuzRandomPointsAtRunTime = false;
    EXPECT_EQ(S->Count(), C.Points);
  }
}

// The list of sources: adding keeps the others and refills, clearing drops
// every link and the computed points but keeps points entered by hand.
TEST(SeriesDataSource, TheListOfSources)
{
  TImageChart C;
  TChartSeries* A = NewSeries(&C, &C);
  TChartSeries* B = NewSeries(&C, &C);
  for (int I = 0; I < 3; ++I) {
    A->AddXY(I, 1);
    B->AddXY(I, 10);
  }
  TChartSeries* Out = NewSeries(&C, &C);
  auto* Sum = new TPickyFunction(&C);
  Out->SetFunction(Sum);
  TDataSourcesList& L = Out->DataSourcesList();
  EXPECT_EQ(L.Add(A), 0);
  EXPECT_EQ(L.Add(B), 1);
  EXPECT_EQ(L.Add(B), -1) << "already a source";
  EXPECT_EQ(L.Count(), 2);
  EXPECT_EQ(L.Get(1), B);
  EXPECT_EQ(L.IndexOf(B), 1);
  EXPECT_EQ(L.IndexOf(Out), -1);
  EXPECT_EQ(A->LinkedSeries(), std::vector<TChartSeries*>{Out});
  EXPECT_EQ(Ys(*Out), (std::vector<double>{11, 11, 11})) << "both sources, point by point";

  L.Clear();
  EXPECT_EQ(L.Count(), 0);
  EXPECT_TRUE(A->LinkedSeries().empty());
  EXPECT_TRUE(B->LinkedSeries().empty());
  EXPECT_EQ(Out->Count(), 0);

  // Points entered by hand stay.
  TChartSeries* Hand = NewSeries(&C, &C);
  Hand->DataSourcesList().InheritedAdd(A);
  Hand->AddXY(0, 3);
  Hand->ManualData = true;
  Hand->DataSourcesList().Clear();
  EXPECT_EQ(Hand->Count(), 1);
  EXPECT_TRUE(Hand->DataSources().empty());

  // Remove shifts the later entries down.
  TDataSourcesList Plain(nullptr);
  Plain.InheritedAdd(A);
  EXPECT_EQ(Plain.InheritedAdd(B), 1);
  Plain.InheritedAdd(Out);
  Plain.Remove(B);
  EXPECT_EQ(Plain.List, (std::vector<TComponent*>{A, Out}));
  Plain.Remove(B);
  EXPECT_EQ(Plain.Count(), 2);
}

// Series that would feed themselves, directly or through others: every way
// a source is added refuses the loop with the setter's error, before
// anything changes, and the chart goes on working.
TEST(SeriesDataSource, EveryWayOfAddingASourceRefusesALoop)
{
  struct Case {
    const char* Name;
    // Closes a loop on A, which holds points of its own: C takes its data
    // from A, B from C.
    std::function<void(TImageChart& Chart, TChartSeries* A, TChartSeries* B, TChartSeries* C)> Close;
  };
  const Case Cases[] = {
      {"the setter", [](TImageChart&, TChartSeries* A, TChartSeries* B, TChartSeries*) { A->SetDataSource(B); }},
      {"a further source",
       [](TImageChart&, TChartSeries* A, TChartSeries*, TChartSeries* C) { A->DataSourcesList().Add(C); }},
      {"a source added without the chart's checks",
       [](TImageChart&, TChartSeries* A, TChartSeries* B, TChartSeries*) { A->InternalAddDataSource(B); }},
      {"itself, added without the chart's checks",
       [](TImageChart&, TChartSeries* A, TChartSeries*, TChartSeries*) { A->InternalAddDataSource(A); }},
      {"the chart's check",
       [](TImageChart& Chart, TChartSeries* A, TChartSeries* B, TChartSeries*) { Chart.CheckOtherSeries(A, B); }},
      {"Assign from a series fed through A",
       [](TImageChart&, TChartSeries* A, TChartSeries* B, TChartSeries*) { A->Assign(B); }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageChart Chart;
    TChartSeries* A = NewSeries(&Chart, &Chart, "A");
    for (int I = 0; I < 3; ++I)
      A->AddXY(I, I * I);
    TChartSeries* C = NewSeries(&Chart, &Chart, "C");
    C->SetDataSource(A);
    TChartSeries* B = NewSeries(&Chart, &Chart, "B");
    B->SetDataSource(C);
    ASSERT_EQ(Ys(*B), (std::vector<double>{0, 1, 4}));
    try {
      K.Close(Chart, A, B, C);
      ADD_FAILURE() << "a loop of sources was accepted";
    } catch (const ChartException& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Circular Series dependences are not allowed"));
    }
    EXPECT_TRUE(A->DataSources().empty());
    EXPECT_EQ(A->LinkedSeries(), std::vector<TChartSeries*>{C});
    EXPECT_EQ(A->Title(), QStringLiteral("A"));
    EXPECT_EQ(Ys(*A), (std::vector<double>{0, 1, 4}));
    // A new point of A still reaches the series fed from it.
    A->AddXY(3, 9);
    EXPECT_EQ(Ys(*B), (std::vector<double>{0, 1, 4, 9}));
  }
}

// A chart file whose series take their data from each other is refused
// with the setter's error wherever the reader meets the loop, and the
// series read so far are left without it.
TEST(SeriesDataSource, AChartFileWhoseSeriesFeedEachOtherIsRefused)
{
  const String Circular = QStringLiteral("Circular Series dependences are not allowed");
  for (const TFeedingEachOther& F : SeriesFeedingEachOther(QStringLiteral("TChartSeries"))) {
    SCOPED_TRACE(F.Name);
    TImageTChart Chart;
    try {
      ReadChartText(Chart, F.Body);
      ADD_FAILURE() << "the file was read";
    } catch (const ChartException& E) {
      EXPECT_TRUE(F.InLoaded);
      EXPECT_EQ(E.Message(), Circular);
    } catch (const EReadError& E) {
      // A reference is set when the whole file is read; its failure is
      // the reader's, naming the property.
      EXPECT_FALSE(F.InLoaded);
      EXPECT_EQ(E.Message(), QStringLiteral("Error reading S2.DataSource: ") + Circular);
    }
    for (int32_t I = 0; I < Chart.SeriesCount(); ++I) {
      const TChartSeries* S = Chart.GetSeries(I);
      for (const TComponent* Source : S->DataSources())
        EXPECT_FALSE(S->FeedsFrom(dynamic_cast<const TChartSeries*>(Source))) << S->Name().toStdString();
    }
  }
}

// The list of sources a chart file gives a series is its whole list: a
// source set on the way (a "DataSource" line of the same series) is
// dropped with its link.
TEST(SeriesDataSource, TheListReadFromAChartFileReplacesTheSourcesSetBefore)
{
  const auto Series = [](const char* Name, const char* Lines) {
    return QStringLiteral("  object %1: TChartSeries\n%2  end\n").arg(QLatin1String(Name), QLatin1String(Lines));
  };
  TImageTChart Chart;
  ReadChartText(Chart, Series("S2", "") + Series("S3", "") +
                           Series("S1", "    DataSource = S3\n    DataSources = (\n      'S2')\n"));
  ASSERT_EQ(Chart.SeriesCount(), 3);
  TChartSeries* S2 = Chart.GetSeries(0);
  TChartSeries* S3 = Chart.GetSeries(1);
  TChartSeries* S1 = Chart.GetSeries(2);
  EXPECT_EQ(S1->DataSources(), std::vector<TComponent*>{S2});
  EXPECT_EQ(S2->LinkedSeries(), std::vector<TChartSeries*>{S1});
  EXPECT_TRUE(S3->LinkedSeries().empty());
}
