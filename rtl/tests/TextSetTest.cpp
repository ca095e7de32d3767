#include "rtl/StringList.h"
#include "rtl/TextSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A text is new once; what counts as the same text is the comparison's
// business, as a case-blind string list's is.
TEST(TextSet, SameTextsFollowTheComparison)
{
  struct Case {
    bool CaseSensitive;
    std::vector<const char*> Texts;
    std::vector<bool> New;
  };
  const Case Cases[] = {
      {false, {"Apple", "apple", "APPLE", "b", "", "B", ""}, {true, false, false, true, true, false, false}},
      {true, {"Apple", "apple", "APPLE", "b", "", "B", ""}, {true, true, true, true, true, true, false}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.CaseSensitive);
    TStringList L;
    L.SetCaseSensitive(C.CaseSensitive);
    TTextSet Set([&L](const String& A, const String& B) { return L.CompareStrings(A, B); });
    for (size_t I = 0; I < C.Texts.size(); ++I)
      EXPECT_EQ(Set.Insert(QString::fromUtf8(C.Texts[I])), C.New[I]) << C.Texts[I];
  }
}

// Each text costs comparisons in the logarithm of the texts held: 16,000
// distinct texts take a few hundred thousand, where comparing each with
// every one before it would take 128 million.
TEST(TextSet, ComparisonsGrowAsNLogN)
{
  const int32_t N = 16000;
  int64_t Comparisons = 0;
  TTextSet Set([&Comparisons](const String& A, const String& B) {
    ++Comparisons;
    return A.compare(B);
  });
  for (int32_t I = 0; I < N; ++I)
    ASSERT_TRUE(Set.Insert(QStringLiteral("value %1").arg(I)));
  for (int32_t I = 0; I < N; ++I)
    ASSERT_FALSE(Set.Insert(QStringLiteral("value %1").arg(I)));
  EXPECT_EQ(Set.Count(), N);
  EXPECT_LT(Comparisons, 2 * N * (2 * std::log2(N) + 2));
}
