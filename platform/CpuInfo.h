#pragma once
// What the processor and the process's allocator tell about themselves.
// Any thread may call these.
#include "rtl/Types.h"

#include <cstdint>

struct TCpuIdRegs {
  uint32_t Eax = 0, Ebx = 0, Ecx = 0, Edx = 0;
};

// CPUID of Leaf (sub-leaf 0); false off x86, where nothing answers.
bool CpuId(uint32_t Leaf, TCpuIdRegs& Regs);
// XGETBV of the extended control register; false off x86 or when the
// operating system has not enabled it (CPUID leaf 1 ECX bit 27 clear).
bool XGetBV(uint32_t Register, uint64_t& Value);
// The processors this process may run on (its affinity set), every one
// counted; 0 when the set cannot be read.
int32_t AffinityProcessorCount();
// The CPUs of an affinity set given as a 64-bit mask.
int32_t CountAffinityMask(uint64_t Mask);
// The first processor's "model name" / "cpu MHz" in /proc/cpuinfo (the
// latter rounded); empty / 0 when absent.
String ProcessorModelName();
int32_t ProcessorSpeedMHz();
// Of one /proc/cpuinfo text: the value of the first line whose key is Key.
String CpuInfoValue(const String& CpuInfo, const String& Key);
// Bytes the C allocator holds for the program's blocks (small and mapped).
uint64_t AllocatorBytesInUse();
