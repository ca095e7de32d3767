/*
 * Keeps distinct texts in a std::set ordered by the caller's comparison.
 */
#include "rtl/TextSet.h"

#include <utility>

TTextSet::TTextSet(TCompare Compare) : FCompare(std::move(Compare)), FTexts(TLess{&FCompare}) {}

bool TTextSet::Insert(const String& S) { return FTexts.insert(S).second; }
