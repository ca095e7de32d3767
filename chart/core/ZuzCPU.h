#pragma once
// The processor: its instruction-set extensions, how many processors the
// process may use, its name and speed, the memory the program holds, and a
// loop that runs a body over an index range on several worker threads.
#include "platform/Thread.h"
#include "rtl/Types.h"

#include <cstdint>
#include <functional>

// The loop body: called once per index, on some worker thread.
using TParallelProc = std::function<void(int32_t Index)>;

class TZuzCPU {
public:
  // AVX usable: CPUID reports it and XSAVE, and the operating system saves
  // the SSE and AVX registers (XGETBV bits 1 and 2). False off x86.
  static bool HasAVX();
  static bool HasSSE();
  static bool HasSSE2();
  static bool HasMMX();
  // The processors of the process's affinity set; the system's count when
  // the set cannot be read. At least 1.
  static int32_t NumberOfProcessors();
  // The processor's vendor and family text, its model name, its speed
  // (MHz); empty / 0 when unknown.
  static String Identifier();
  static String Name();
  static int32_t Speed();
  // Bytes the program's allocator holds in use, truncated to 32 bits.
  static uint32_t TotalMemoryAllocated();

  // Runs AProc for every index NMin..NMax, each exactly once, on
  // NThreads workers (in no fixed order; below 1 means 1, on the calling
  // thread in order). Returns when every worker has ended; the first
  // exception a body raised is then raised again here (the other
  // indexes still ran).
  static void ParallelFor(int32_t NMin, int32_t NMax, int32_t NThreads, const TParallelProc& AProc,
                          TThreadPriority APriority);
  // With NumberOfProcessors workers at normal priority.
  static void ParallelFor(int32_t NMin, int32_t NMax, const TParallelProc& AProc);
};

// The feature tests of one CPUID leaf 1 answer (EDX, ECX) and one XGETBV
// value, apart from the instructions, so they can be checked anywhere.
bool CpuHasMMX(uint32_t Edx);
bool CpuHasSSE(uint32_t Edx);
bool CpuHasSSE2(uint32_t Edx);
bool CpuHasAVX(uint32_t MaxLeaf, uint32_t Ecx, uint64_t XCR0);
