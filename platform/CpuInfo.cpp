#include "platform/CpuInfo.h"

#include <QFile>

#include <bit>
#include <cmath>
#include <malloc.h>
#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define FX_HAS_CPUID 1
#endif

bool CpuId(uint32_t Leaf, TCpuIdRegs& Regs)
{
#ifdef FX_HAS_CPUID
  unsigned A, B, C, D;
  __cpuid_count(Leaf, 0, A, B, C, D);
  Regs = {A, B, C, D};
  return true;
#else
  (void)Leaf;
  Regs = {};
  return false;
#endif
}

bool XGetBV(uint32_t Register, uint64_t& Value)
{
  Value = 0;
#ifdef FX_HAS_CPUID
  TCpuIdRegs R;
  CpuId(1, R);
  // Without OSXSAVE the instruction faults.
  if (!(R.Ecx & (1u << 27)))
    return false;
  uint32_t Lo, Hi;
  __asm__ volatile("xgetbv" : "=a"(Lo), "=d"(Hi) : "c"(Register));
  Value = (uint64_t(Hi) << 32) | Lo;
  return true;
#else
  (void)Register;
  return false;
#endif
}

int32_t CountAffinityMask(uint64_t Mask) { return std::popcount(Mask); }

int32_t AffinityProcessorCount()
{
  cpu_set_t Set;
  CPU_ZERO(&Set);
  if (sched_getaffinity(0, sizeof(Set), &Set) != 0)
    return 0;
  return CPU_COUNT(&Set);
}

namespace {
String ReadCpuInfo()
{
  QFile F(QStringLiteral("/proc/cpuinfo"));
  if (!F.open(QIODevice::ReadOnly))
    return {};
  // A proc file reports no size: read until it ends, bounded.
  return QString::fromLatin1(F.read(1 << 20));
}
} // namespace

String CpuInfoValue(const String& CpuInfo, const String& Key)
{
  for (const QStringView Line : QStringView(CpuInfo).split(u'\n')) {
    const qsizetype Colon = Line.indexOf(u':');
    if (Colon > 0 && Line.left(Colon).trimmed() == Key)
      return Line.mid(Colon + 1).trimmed().toString();
  }
  return {};
}

String ProcessorModelName() { return CpuInfoValue(ReadCpuInfo(), QStringLiteral("model name")); }

int32_t ProcessorSpeedMHz()
{
  bool Ok = false;
  const double V = CpuInfoValue(ReadCpuInfo(), QStringLiteral("cpu MHz")).toDouble(&Ok);
  return Ok ? int32_t(std::lround(V)) : 0;
}

#if defined(__SANITIZE_ADDRESS__)
#define FATHOMIX_ASAN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FATHOMIX_ASAN_ALLOCATOR 1
#endif
#endif

#ifdef FATHOMIX_ASAN_ALLOCATOR
// AddressSanitizer replaces the C allocator: the C library's own figures
// then describe an arena the program's blocks never come from.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

uint64_t AllocatorBytesInUse()
{
#ifdef FATHOMIX_ASAN_ALLOCATOR
  return uint64_t(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 I = mallinfo2();
  return uint64_t(I.uordblks) + uint64_t(I.hblkhd);
#endif
}
