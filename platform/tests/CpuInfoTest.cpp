/*
 * Checks the processor queries against answers known by other means: masks counted by hand, the
 * affinity set the kernel reports, a sample processor description and the CPUID instruction
 * itself. Each test stands alone, and the CPUID test picks its expectations by target architecture
 * at compile time.
 */
#include "platform/CpuInfo.h"

#include <gtest/gtest.h>

#include <sched.h>

TEST(CpuInfo, AffinityMasksCountEverySetProcessor)
{
  const struct {
    uint64_t Mask;
    int32_t Count;
  } Cases[] = {{0, 0}, {0b1011, 3}, {0xFFFFFFFFull, 32}, {0x8000000000000001ull, 2}, {~0ull, 64}};
  for (const auto& C : Cases)
    EXPECT_EQ(CountAffinityMask(C.Mask), C.Count) << C.Mask;

  cpu_set_t Set;
  CPU_ZERO(&Set);
  ASSERT_EQ(sched_getaffinity(0, sizeof(Set), &Set), 0);
  EXPECT_EQ(AffinityProcessorCount(), CPU_COUNT(&Set));
}

TEST(CpuInfo, ValuesOfTheProcessorDescription)
{
  const String Text = QStringLiteral("processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Example CPU @ 2.40GHz\n"
                                     "cpu MHz\t\t: 2394.454\n\nprocessor\t: 1\nmodel name\t: Second\n");
  // The second processor block has a model name too, so this also requires that the first match
  // wins.
  EXPECT_EQ(CpuInfoValue(Text, QStringLiteral("model name")), QStringLiteral("Example CPU @ 2.40GHz"));
  EXPECT_EQ(CpuInfoValue(Text, QStringLiteral("cpu MHz")), QStringLiteral("2394.454"));
  EXPECT_TRUE(CpuInfoValue(Text, QStringLiteral("flags")).isEmpty());
  EXPECT_TRUE(CpuInfoValue(QString(), QStringLiteral("model name")).isEmpty());
}

TEST(CpuInfo, CpuIdAnswersOnlyOnX86)
{
  TCpuIdRegs R;
  uint64_t XCR0 = 0;
#if defined(__x86_64__) || defined(__i386__)
  ASSERT_TRUE(CpuId(0, R));
  EXPECT_GE(R.Eax, 1u) << "the highest leaf";
  TCpuIdRegs L1;
  ASSERT_TRUE(CpuId(1, L1));
  // Bit 27 of ECX in leaf 1 (OSXSAVE) says the system has enabled XGETBV; executing it without
  // that raises an invalid-opcode fault, so XGetBV has to answer false instead.
  if (L1.Ecx & (1u << 27)) {
    ASSERT_TRUE(XGetBV(0, XCR0));
    EXPECT_TRUE(XCR0 & 1) << "x87 state is always enabled";
  } else {
    EXPECT_FALSE(XGetBV(0, XCR0));
  }
#else
  EXPECT_FALSE(CpuId(0, R));
  EXPECT_FALSE(XGetBV(0, XCR0));
#endif
}

TEST(CpuInfo, AllocatorReportsABlockInUse)
{
  const uint64_t Before = AllocatorBytesInUse();
  auto* Block = new char[1 << 20];
  Block[0] = 1;
  EXPECT_GE(AllocatorBytesInUse(), Before + (1 << 20));
  delete[] Block;
}
