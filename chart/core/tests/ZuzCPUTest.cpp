/*
 * Checks that TZuzCPU::ParallelFor runs its body once for each index of an inclusive range, in
 * order on the caller or spread over workers, and that the processor queries agree with the CPUID
 * bits. The loop tests share one recorder: the body calls Run, possibly from several threads at
 * once, and the expectations read the record after ParallelFor has returned.
 */
#include "chart/core/ZuzCPU.h"

#include "platform/CpuInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {
// How often each index of Min..Max was run, and on which threads.
struct TLoopRecord {
  // The clamp keeps a range such as 5..2 from turning -2 into a huge size_t. The vector gets its
  // full size here because atomics cannot be moved by a later resize.
  explicit TLoopRecord(int32_t Min, int32_t Max) : Min(Min), Runs(size_t(std::max(0, Max - Min + 1))) {}
  void Run(int32_t I)
  {
    // Subtracting Min maps -5..5 to 0..10. The counter is atomic, so only the two lists below need
    // the lock.
    ++Runs[size_t(I - Min)];
    std::lock_guard<std::mutex> L(Lock);
    Order.push_back(I);
    Threads.push_back(GetCurrentThreadId());
  }
  int32_t Min;
  std::vector<std::atomic<int>> Runs;
  std::mutex Lock;
  std::vector<int32_t> Order;
  std::vector<TThreadID> Threads;
};
} // namespace

TEST(ParallelFor, EveryIndexRunsExactlyOnce)
{
  // The cases include more threads than indexes (0..2 on 8), uneven shares (10 indexes on 4),
  // negative indexes and a single index.
  const struct {
    int32_t Min, Max, Threads;
  } Cases[] = {{0, 9, 4}, {0, 2, 8}, {10, 13, 2}, {0, 999, 3}, {-5, 5, 2}, {7, 7, 4}};
  for (const auto& C : Cases) {
    TLoopRecord R(C.Min, C.Max);
    TZuzCPU::ParallelFor(
        C.Min, C.Max, C.Threads, [&](int32_t I) { R.Run(I); }, tpNormal);
    for (size_t K = 0; K < R.Runs.size(); ++K)
      EXPECT_EQ(R.Runs[K].load(), 1) << "index " << C.Min + int32_t(K) << " of " << C.Min << ".." << C.Max << " on "
                                     << C.Threads;
    EXPECT_EQ(R.Order.size(), R.Runs.size());
  }
}

TEST(ParallelFor, OneThreadOrFewerRunsInOrderOnTheCaller)
{
  for (const int32_t Threads : {1, 0, -3}) {
    TLoopRecord R(0, 5);
    TZuzCPU::ParallelFor(
        0, 5, Threads, [&](int32_t I) { R.Run(I); }, tpNormal);
    EXPECT_EQ(R.Order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5})) << Threads;
    for (TThreadID T : R.Threads)
      EXPECT_EQ(T, GetCurrentThreadId());
  }
  // Max one below Min is an empty range, 4 - 5 + 1 = 0 indexes, so the body must not run.
  TLoopRecord Empty(5, 4);
  TZuzCPU::ParallelFor(
      5, 4, 4, [&](int32_t I) { Empty.Run(I); }, tpNormal);
  EXPECT_TRUE(Empty.Order.empty());
}

TEST(ParallelFor, SeveralWorkersRunOffTheCaller)
{
  TLoopRecord R(0, 63);
  TZuzCPU::ParallelFor(
      0, 63, 4, [&](int32_t I) { R.Run(I); }, tpHigher);
  for (TThreadID T : R.Threads)
    EXPECT_NE(T, GetCurrentThreadId());
}

TEST(ParallelFor, ABodysFailureIsRaisedOnceAllWorkersEnded)
{
  TLoopRecord R(0, 39);
  EXPECT_THROW(TZuzCPU::ParallelFor(
                   0, 39, 4,
                   [&](int32_t I) {
                     // The throw comes before Run, so a failing index keeps a count of 0.
                     if (I == 3 || I == 17)
                       throw EConvertError(QStringLiteral("bad %1").arg(I));
                     R.Run(I);
                   },
                   tpNormal),
               EConvertError);
  // The failing indexes are not retried; every other one still ran, once.
  for (int32_t I = 0; I <= 39; ++I)
    EXPECT_EQ(R.Runs[size_t(I)].load(), (I == 3 || I == 17) ? 0 : 1) << I;
}

TEST(ZuzCPU, FeatureBitsOfTheProcessorsAnswers)
{
  EXPECT_TRUE(CpuHasMMX(1u << 23));
  // Every bit but 23 is set, which catches a test of the wrong bit.
  EXPECT_FALSE(CpuHasMMX(~(1u << 23)));
  EXPECT_TRUE(CpuHasSSE(1u << 25));
  EXPECT_TRUE(CpuHasSSE2(1u << 26));
  EXPECT_FALSE(CpuHasSSE2(1u << 25));
  // AVX needs leaf 1, both of these ECX bits, and bits 1 and 2 of XCR0: 7 has both, 3 lacks bit 2
  // and 5 lacks bit 1.
  const uint32_t OsXSaveAvx = (1u << 27) | (1u << 28);
  const struct {
    uint32_t MaxLeaf, Ecx;
    uint64_t XCR0;
    bool Avx;
  } Cases[] = {{1, OsXSaveAvx, 7, true}, {0, OsXSaveAvx, 7, false}, {1, 1u << 28, 7, false},
               {1, 1u << 27, 7, false},  {1, OsXSaveAvx, 3, false}, {1, OsXSaveAvx, 5, false}};
  for (const auto& C : Cases)
    EXPECT_EQ(CpuHasAVX(C.MaxLeaf, C.Ecx, C.XCR0), C.Avx) << C.MaxLeaf << " " << C.Ecx << " " << C.XCR0;

  EXPECT_EQ(TZuzCPU::NumberOfProcessors(), AffinityProcessorCount());
  TCpuIdRegs L1;
  if (CpuId(1, L1)) {
    EXPECT_EQ(TZuzCPU::HasMMX(), CpuHasMMX(L1.Edx));
    EXPECT_EQ(TZuzCPU::HasSSE2(), CpuHasSSE2(L1.Edx));
    EXPECT_FALSE(TZuzCPU::Identifier().isEmpty());
  } else {
    EXPECT_FALSE(TZuzCPU::HasAVX());
    EXPECT_TRUE(TZuzCPU::Identifier().isEmpty());
  }
}
