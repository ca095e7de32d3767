#pragma once
// The table of parts an object makes on first read (a title, a gradient, a
// pointer…) while an editor page holds them: an Assign from an object that
// never made the part, or the part's setter given nil, keeps the part where
// it is, with the state a first read gives it, and the chart streams as if
// the part had never been made.
#include "EditorTestSupport.h"

#include <functional>
#include <span>

struct TMadePartCase {
  const char* Name;
  // Adds what the holder lives in (a series); may be empty.
  std::function<void(TEditorChart&)> Setup;
  // The object that makes the part, in the given chart.
  std::function<TPersistent*(TEditorChart&)> Holder;
  // Reads (and so makes) the part.
  std::function<TPersistent*(TPersistent* Holder)> Part;
  // Moves the part away from its first state, by a value the chart streams.
  std::function<void(TPersistent* Part)> Change;
  // The part's setter given nil.
  std::function<void(TPersistent* Holder)> SetNil;
};

template <class T>
T* As(TPersistent* P)
{
  return dynamic_cast<T*>(P);
}

// Each case both ways: an Assign from a holder that never made the part,
// and the setter given nil.
void RunMadePartCases(std::span<const TMadePartCase> Cases);
