#pragma once
// TTextSet: the texts met so far, each once. Whether a text is new costs a
// number of comparisons that grows with the logarithm of the texts held, so
// that gathering the distinct texts of a long column stays n log n where a
// string list's IndexOf would compare with every entry. Two texts are the
// same when Compare gives 0; Compare must order texts consistently (a
// TStringList's CompareStrings does, with either case setting).
#include "rtl/Types.h"

#include <functional>
#include <set>

class TTextSet {
public:
  using TCompare = std::function<int(const String& S1, const String& S2)>;
  explicit TTextSet(TCompare Compare);
  // The tree's order refers to the set's own Compare.
  TTextSet(const TTextSet&) = delete;
  TTextSet& operator=(const TTextSet&) = delete;
  // True when no text the same as S was held; S is held from now on.
  bool Insert(const String& S);
  int32_t Count() const { return static_cast<int32_t>(FTexts.size()); }

private:
  struct TLess {
    const TCompare* Compare;
    bool operator()(const String& A, const String& B) const { return (*Compare)(A, B) < 0; }
  };
  TCompare FCompare;
  std::set<String, TLess> FTexts;
};
