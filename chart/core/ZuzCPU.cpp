#include "chart/core/ZuzCPU.h"

#include "platform/CpuInfo.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

bool CpuHasMMX(uint32_t Edx) { return Edx & (1u << 23); }
bool CpuHasSSE(uint32_t Edx) { return Edx & (1u << 25); }
bool CpuHasSSE2(uint32_t Edx) { return Edx & (1u << 26); }

bool CpuHasAVX(uint32_t MaxLeaf, uint32_t Ecx, uint64_t XCR0)
{
  constexpr uint32_t OsXSave = 1u << 27, Avx = 1u << 28;
  return MaxLeaf >= 1 && (Ecx & OsXSave) && (Ecx & Avx) && (XCR0 & 6) == 6;
}

namespace {
TCpuIdRegs CpuLeaf1()
{
  TCpuIdRegs R;
  CpuId(1, R);
  return R;
}
} // namespace

bool TZuzCPU::HasAVX()
{
  TCpuIdRegs L0;
  if (!CpuId(0, L0) || L0.Eax < 1)
    return false;
  const TCpuIdRegs L1 = CpuLeaf1();
  uint64_t XCR0 = 0;
  if (!XGetBV(0, XCR0))
    return false;
  return CpuHasAVX(L0.Eax, L1.Ecx, XCR0);
}

bool TZuzCPU::HasSSE() { return CpuHasSSE(CpuLeaf1().Edx); }
bool TZuzCPU::HasSSE2() { return CpuHasSSE2(CpuLeaf1().Edx); }
bool TZuzCPU::HasMMX() { return CpuHasMMX(CpuLeaf1().Edx); }

int32_t TZuzCPU::NumberOfProcessors()
{
  const int32_t N = AffinityProcessorCount();
  if (N > 0)
    return N;
  return std::max(1, int32_t(std::thread::hardware_concurrency()));
}

String TZuzCPU::Identifier()
{
  TCpuIdRegs L0, L1;
  if (!CpuId(0, L0) || !CpuId(1, L1))
    return {};
  char Vendor[13] = {};
  std::memcpy(Vendor, &L0.Ebx, 4);
  std::memcpy(Vendor + 4, &L0.Edx, 4);
  std::memcpy(Vendor + 8, &L0.Ecx, 4);
  // Family, model and stepping as the system's processor description
  // gives them, with the extended fields added in.
  const uint32_t Stepping = L1.Eax & 0xF;
  uint32_t Model = (L1.Eax >> 4) & 0xF;
  uint32_t Family = (L1.Eax >> 8) & 0xF;
  if (Family == 0xF)
    Family += (L1.Eax >> 20) & 0xFF;
  if (Family >= 6)
    Model += ((L1.Eax >> 16) & 0xF) << 4;
  return QStringLiteral("%1 Family %2 Model %3 Stepping %4")
      .arg(QString::fromLatin1(Vendor))
      .arg(Family)
      .arg(Model)
      .arg(Stepping);
}

String TZuzCPU::Name() { return ProcessorModelName(); }
int32_t TZuzCPU::Speed() { return ProcessorSpeedMHz(); }
uint32_t TZuzCPU::TotalMemoryAllocated() { return static_cast<uint32_t>(AllocatorBytesInUse()); }

namespace {
// One parallel run: the shared counter of handed-out indexes and the first
// failure of a body.
struct TParallelGroup {
  std::atomic<int32_t> Current;
  int32_t MaxPos;
  std::mutex Lock;
  std::exception_ptr FirstError;
};

class TParallel : public TThread {
public:
  TParallel(TParallelGroup& Owner, const TParallelProc& Proc, int32_t First) : FOwner(Owner), FProc(Proc), FFirst(First)
  {
  }
  String ClassName() const override { return QStringLiteral("TParallel"); }

protected:
  void Execute() override
  {
    try {
      // The first index is handed out at creation; the others come from
      // the shared counter, so a worker that finishes early takes more.
      for (int32_t I = FFirst; I <= FOwner.MaxPos; I = ++FOwner.Current)
        FProc(I);
    } catch (...) {
      std::lock_guard<std::mutex> L(FOwner.Lock);
      if (!FOwner.FirstError)
        FOwner.FirstError = std::current_exception();
      // The indexes this worker would have taken go to the others.
    }
  }

private:
  TParallelGroup& FOwner;
  const TParallelProc& FProc;
  int32_t FFirst;
};
} // namespace

void TZuzCPU::ParallelFor(int32_t NMin, int32_t NMax, int32_t NThreads, const TParallelProc& AProc,
                          TThreadPriority APriority)
{
  if (NMax < NMin)
    return;
  if (NThreads <= 1) {
    for (int32_t I = NMin; I <= NMax; ++I)
      AProc(I);
    return;
  }
  TParallelGroup Group;
  Group.MaxPos = NMax;
  Group.Current = NMin + NThreads - 1;
  std::vector<std::unique_ptr<TParallel>> Workers;
  Workers.reserve(size_t(NThreads));
  for (int32_t K = 0; K < NThreads; ++K) {
    Workers.push_back(std::make_unique<TParallel>(Group, AProc, NMin + K));
    Workers.back()->SetPriority(APriority);
    Workers.back()->SetName(QStringLiteral("ZuzParallel%1").arg(K));
  }
  for (auto& W : Workers)
    W->Start();
  // Waiting blocks instead of spinning: the caller's core is free for a
  // worker, and WaitFor serves the main thread's queue meanwhile.
  for (auto& W : Workers)
    W->WaitFor();
  if (Group.FirstError)
    std::rethrow_exception(Group.FirstError);
}

void TZuzCPU::ParallelFor(int32_t NMin, int32_t NMax, const TParallelProc& AProc)
{
  ParallelFor(NMin, NMax, NumberOfProcessors(), AProc, tpNormal);
}
