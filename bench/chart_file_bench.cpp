// Cost of the native chart file: a chart of 30 fast lines of 1440 points
// each (a graph window showing thirty items over a full history) saved
// with its points and loaded back, in the binary and the text form,
// against writing the same values as raw doubles into memory and reading
// them back with a plain loop, in the same run. Prints the best of several
// rounds of each, the file sizes and the ratios chart file / raw doubles;
// then the load time of a chart whose title has 10,000 and 100,000 lines.
#include "chart/core/ChartCoreInit.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ChartTitle.h"
#include "chart/io/ChartFile.h"
#include "chart/series/FastLineSeries.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int Lines = 30;
constexpr int Points = 1440;
constexpr int Rounds = 5;

using TClock = std::chrono::steady_clock;

double BestMillis(const std::function<void()>& Work)
{
  double Best = 1e300;
  for (int R = 0; R < Rounds; ++R) {
    const auto T0 = TClock::now();
    Work();
    const auto T1 = TClock::now();
    Best = std::min(Best, std::chrono::duration<double, std::milli>(T1 - T0).count());
  }
  return Best;
}

struct TValues {
  std::vector<double> X, Y; // Lines * Points each, line after line
};

TValues MakeValues()
{
  TValues V;
  uint32_t Seed = 4711;
  for (int L = 0; L < Lines; ++L)
    for (int I = 0; I < Points; ++I) {
      Seed = Seed * 1664525u + 1013904223u;
      V.X.push_back(45352.375 + I / 86400.0);
      V.Y.push_back(1480.0 + L + double(Seed >> 20) / 4096.0);
    }
  return V;
}

void Fill(TChart& C, const TValues& V)
{
  for (int L = 0; L < Lines; ++L) {
    auto* S = new TFastLineSeries(&C);
    C.AddSeries(S);
    S->XValues()->SetDateTime(true);
    S->BeginUpdate();
    for (int I = 0; I < Points; ++I)
      S->AddXY(V.X[size_t(L * Points + I)], V.Y[size_t(L * Points + I)]);
    S->EndUpdate();
  }
}

} // namespace

int main(int Argc, char** Argv)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(Argc, Argv);
  InitializeChartCore();
  RegisterZuzStandardSeries();
  InitializeChartFiles();

  const TValues V = MakeValues();
  TChart Chart(nullptr);
  Chart.SetAutoRepaint(false);
  Fill(Chart, V);

  // The reference: every X and Y as 8 bytes, out and back in.
  std::vector<char> Raw;
  TValues Back;
  const double RawWrite = BestMillis([&] {
    Raw.assign(V.X.size() * 16, 0);
    char* P = Raw.data();
    for (size_t I = 0; I < V.X.size(); ++I) {
      std::memcpy(P, &V.X[I], 8);
      std::memcpy(P + 8, &V.Y[I], 8);
      P += 16;
    }
  });
  const double RawRead = BestMillis([&] {
    Back.X.clear();
    Back.Y.clear();
    const char* P = Raw.data();
    for (size_t I = 0; I < V.X.size(); ++I) {
      double X, Y;
      std::memcpy(&X, P, 8);
      std::memcpy(&Y, P + 8, 8);
      Back.X.push_back(X);
      Back.Y.push_back(Y);
      P += 16;
    }
  });
  if (Back.Y != V.Y) {
    std::fprintf(stderr, "raw values did not come back\n");
    return 1;
  }

  std::printf("chart file: %d lines x %d points, best of %d rounds\n", Lines, Points, Rounds);
  std::printf("raw doubles  %8zu bytes  write %8.2f ms  read %8.2f ms\n", Raw.size(), RawWrite, RawRead);
  for (const bool Text : {false, true}) {
    QByteArray File;
    const double Save = BestMillis([&] {
      TBytesStream S;
      SaveChartToStream(&Chart, S, true, Text);
      File = S.Bytes();
    });
    TChart Loaded(nullptr);
    const double Load = BestMillis([&] {
      TBytesStream S(File);
      LoadChartFromStream(&Loaded, S);
    });
    if (Loaded.SeriesCount() != Lines || Loaded.GetSeries(Lines - 1)->Count() != Points ||
        Loaded.GetSeries(Lines - 1)->YValue(Points - 1) != V.Y.back()) {
      std::fprintf(stderr, "the %s file did not load the chart\n", Text ? "text" : "binary");
      return 1;
    }
    std::printf("%-12s %8lld bytes  save  %8.2f ms  load %8.2f ms  (x%.0f, x%.0f the raw doubles)\n",
                Text ? "text form" : "binary form", static_cast<long long>(File.size()), Save, Load, Save / RawWrite,
                Load / RawRead);
  }

  // A title of many lines, at two sizes ten times apart: reading grows no
  // faster than the file.
  std::printf("title lines, binary and text form, load time\n");
  double Previous[2] = {0, 0};
  for (const int N : {10000, 100000}) {
    TChart Titled(nullptr);
    Titled.SetAutoRepaint(false);
    TStringList* Lines = Titled.Title()->GetText();
    Lines->BeginUpdate();
    for (int I = 0; I < N; ++I)
      Lines->Add(QStringLiteral("Survey line %1").arg(I));
    Lines->EndUpdate();
    for (const bool Text : {false, true}) {
      TBytesStream S;
      SaveChartToStream(&Titled, S, false, Text);
      const QByteArray File = S.Bytes();
      TChart Loaded(nullptr);
      Loaded.SetAutoRepaint(false);
      const double Load = BestMillis([&] {
        TBytesStream In(File);
        LoadChartFromStream(&Loaded, In);
      });
      if (Loaded.Title()->GetText()->Count() != N) {
        std::fprintf(stderr, "the title did not come back\n");
        return 1;
      }
      double& Before = Previous[Text ? 1 : 0];
      std::printf("%7d lines  %-12s %9.2f ms", N, Text ? "text form" : "binary form", Load);
      if (Before > 0)
        std::printf("  (x%.1f the time for x10 the lines)", Load / Before);
      std::printf("\n");
      Before = Load;
    }
  }
  FinalizeChartFiles();
  return 0;
}
