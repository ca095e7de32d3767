// The clustering engine's cost. K-means of many points into 10 clusters
// against a plain Lloyd loop from the same initial centres, run to the same
// end (the pass that moves no point), in the same run; then hierarchical
// (Ward) and QT clustering of a few thousand points: their time and the
// peak memory each adds. Run on the measuring cores:
//   taskset -c 0 build/bench/clustering_bench [k-means points] [hierarchical and QT points]
#include "chart/tools/ZuzClustering.h"
#include "rtl/RtlMath.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point Start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

std::vector<TXYZData> BenchBlobs(int32_t N, int32_t Blobs, uint32_t Seed)
{
  std::mt19937 G(Seed);
  std::uniform_real_distribution<double> C(-1000, 1000);
  std::normal_distribution<double> Spread(0, 60);
  std::vector<std::pair<double, double>> Centres;
  for (int32_t B = 0; B < Blobs; ++B)
    Centres.emplace_back(C(G), C(G));
  std::vector<TXYZData> P(static_cast<size_t>(N));
  for (int32_t I = 0; I < N; ++I) {
    const auto& [X, Y] = Centres[static_cast<size_t>(I % Blobs)];
    P[static_cast<size_t>(I)] = TXYZData{X + Spread(G), Y + Spread(G), 0, I};
  }
  return P;
}

// The resident peak of the process (kB), from the kernel.
long PeakKiB()
{
  std::ifstream F("/proc/self/status");
  std::string Line;
  while (std::getline(F, Line))
    if (Line.rfind("VmHWM:", 0) == 0)
      return std::atol(Line.c_str() + 6);
  return -1;
}

long ResidentKiB()
{
  std::ifstream F("/proc/self/status");
  std::string Line;
  while (std::getline(F, Line))
    if (Line.rfind("VmRSS:", 0) == 0)
      return std::atol(Line.c_str() + 6);
  return -1;
}

// Starts the kernel's resident peak again from the present size.
void ResetPeak()
{
  std::ofstream F("/proc/self/clear_refs");
  F << "5";
}

// Lloyd's loop over plain arrays: nearest centre, then the means, until a
// pass moves nothing; the number of passes.
int32_t PlainLloyd(const std::vector<TXYZData>& P, std::vector<std::pair<double, double>> Centres,
                   std::vector<int32_t>& Label)
{
  const size_t K = Centres.size();
  Label.assign(P.size(), -1);
  int32_t Passes = 0;
  bool Changed = true;
  while (Changed) {
    Changed = false;
    for (size_t Q = 0; Q < P.size(); ++Q) {
      int32_t Best = -1;
      float BestD = std::numeric_limits<float>::max();
      for (size_t S = 0; S < K; ++S) {
        const float D =
            std::hypot(static_cast<float>(P[Q].X - Centres[S].first), static_cast<float>(P[Q].Y - Centres[S].second));
        if (D < BestD) {
          BestD = D;
          Best = static_cast<int32_t>(S);
        }
      }
      if (Best != Label[Q]) {
        Label[Q] = Best;
        Changed = true;
      }
    }
    std::vector<double> SX(K), SY(K);
    std::vector<int32_t> N(K);
    for (size_t Q = 0; Q < P.size(); ++Q) {
      SX[static_cast<size_t>(Label[Q])] += P[Q].X;
      SY[static_cast<size_t>(Label[Q])] += P[Q].Y;
      ++N[static_cast<size_t>(Label[Q])];
    }
    for (size_t S = 0; S < K; ++S)
      if (N[S] > 0)
        Centres[S] = {SX[S] / N[S], SY[S] / N[S]};
    ++Passes;
  }
  return Passes;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  const int32_t KMeansPoints = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int32_t TreePoints = argc > 2 ? std::atoi(argv[2]) : 5000;
  const int32_t K = 10;
  const uint32_t Seed = 69;

  // K-means against Lloyd, best of three rounds each.
  const std::vector<TXYZData> Points = BenchBlobs(KMeansPoints, K, Seed);
  SetRandSeed(Seed);
  std::vector<int32_t> Drawn;
  while (static_cast<int32_t>(Drawn.size()) < K) {
    const int32_t I = Random(KMeansPoints);
    if (std::find(Drawn.begin(), Drawn.end(), I) == Drawn.end())
      Drawn.push_back(I);
  }
  std::vector<std::pair<double, double>> Start;
  for (int32_t I : Drawn)
    Start.emplace_back(Points[static_cast<size_t>(I)].X, Points[static_cast<size_t>(I)].Y);
  double Engine = 1e30, Plain = 1e30;
  int32_t Passes = 0, Clusters = 0;
  std::vector<int32_t> Label;
  for (int Round = 0; Round < 3; ++Round) {
    TXYZDataProvider P;
    P.SetPoints(Points, false);
    TKMeansClustering KM(&P);
    KM.SetNumClusters(K);
    SetRandSeed(Seed);
    auto T0 = std::chrono::steady_clock::now();
    Clusters = KM.Execute()->Count();
    Engine = std::min(Engine, Seconds(T0));
    T0 = std::chrono::steady_clock::now();
    Passes = PlainLloyd(Points, Start, Label);
    Plain = std::min(Plain, Seconds(T0));
  }
  std::printf("k-means, %d points into %d clusters (%d found), %d passes, best of 3\n", KMeansPoints, K, Clusters,
              Passes);
  std::printf("  engine %.3f s, plain Lloyd loop %.3f s, ratio %.2f (at most 3 asked)\n", Engine, Plain,
              Engine / Plain);

  // Hierarchical and QT: time and the peak memory each adds.
  const std::vector<TXYZData> Few = BenchBlobs(TreePoints, K, Seed + 1);
  struct TRun {
    const char* Name;
    int32_t Threads;
  };
  for (const TRun& R : {TRun{"hierarchical (Ward)", 1}, TRun{"hierarchical (Ward)", 4}, TRun{"QT", 1}, TRun{"QT", 4}}) {
    TXYZDataProvider P;
    P.SetPoints(Few, false);
    ResetPeak();
    const long Before = ResidentKiB();
    const auto T0 = std::chrono::steady_clock::now();
    int32_t Found;
    if (std::string(R.Name) == "QT") {
      TQTClustering Q(&P);
      Q.SetMaxDiameter(150);
      Q.Threads = R.Threads;
      Found = Q.Execute()->Count();
    } else {
      THierarchicalClustering H(&P);
      H.SetLinkage(lmWard);
      H.SetNumClusters(K);
      H.Threads = R.Threads;
      Found = H.Execute()->Count();
    }
    const double T = Seconds(T0);
    // The allocator keeps what a run freed: a later run of the same size
    // adds less than its own peak.
    std::printf("%s of %d points, %d thread(s): %.2f s, %d clusters, peak memory added %.1f MiB\n", R.Name, TreePoints,
                R.Threads, T, Found, (PeakKiB() - Before) / 1024.0);
  }
  return 0;
}
