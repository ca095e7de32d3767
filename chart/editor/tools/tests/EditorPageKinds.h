#pragma once
// Every kind of object the chart editor finds a page for by class name (a
// series, a function, a tool or an animation), each with what makes an
// object of it on a chart: for tests that go over every such page.
#include "rtl/Types.h"

#include <functional>
#include <vector>

class TImageTChart;
class TObject;

// One registered kind: its name, and what makes an object of it on a
// chart (the object its page edits).
struct TKind {
  String Name;
  std::function<TObject*(TImageTChart* Chart)> Make;
};

// The chart core, the editor and every unit with pages registered.
void RegisterEveryPageKind();

// Every series kind of the gallery (its first sub-kind), then every other
// registered series class: some have a page of their own but no gallery
// entry (a clock, say).
std::vector<TKind> SeriesKinds();
// Every function kind of the gallery, on a series of its own kind (a line
// when it names none) fed by the chart's first series.
std::vector<TKind> FunctionKinds();
// Every tool kind and animating tool kind.
std::vector<TKind> ToolKinds();
// The animations the animate tool lists, on the chart's first series.
std::vector<TKind> AnimationKinds();

// The class name of Edited's page; empty when it names none.
String EditorClassOf(TObject* Edited);

// A family of kinds, by name.
struct TFamily {
  const char* Name;
  std::vector<TKind> (*Kinds)();
};
extern const TFamily PageFamilies[4];
