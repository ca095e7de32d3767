#pragma once
// The search for settings that do not survive a save and a load: a fresh
// object's published values (through its nested persistent objects,
// sub-components and collection items, by the published lists alone; each
// empty collection is given one item first) that start away from their
// declared default are set to it, written, read into another fresh object
// and compared; and a fresh object is written at its start values and
// compared the same way. The values are set all at once, which takes one
// save and load however many there are; each that does not come back is
// tried again on its own, so that one setter's effect on another is not
// taken for a loss.
//
// A host says how its kind of object is made fresh and how it is saved and
// loaded (a component stream, a chart file). Test support only.
#include "rtl/Types.h"

#include <functional>
#include <memory>
#include <vector>

class TPersistent;
struct TPropInfo;

// What a host makes: the object under test and whatever keeps it alive
// (its chart, its form).
struct TFreshSubject {
  std::shared_ptr<void> Keep;
  TPersistent* Object = nullptr;
};

struct TRoundTripHost {
  // Fresh every call, the same every call.
  std::function<TFreshSubject()> MakeFresh;
  // Saves the subject (with its host) and reads it into a fresh one.
  std::function<TFreshSubject(const TFreshSubject& Saved)> SaveAndLoad;
  // For FindLostSetValues: a component of the subject's host that the
  // reference P of Owner (an object of a fresh subject) may be set to;
  // nullptr, or no function, for none.
  std::function<TPersistent*(TPersistent* Owner, const TPropInfo* P)> ReferenceTo;
};

// A value that came back other than it went.
struct TLostValue {
  String Path;   // "Shape.Transparency"
  String Target; // "declared default" or "start value"
  String Set;    // the value saved
  String Loaded; // the value read back
};

struct TRoundTripReport {
  std::vector<TLostValue> Lost;
  // Values whose declared default differs from their start value, set to
  // it and saved and loaded.
  int32_t DefaultsTried = 0;
  // FindLostSetValues: the values set and saved, every trial counted.
  int32_t ValuesTried = 0;
  // Every value the walk reached.
  int32_t ValuesWalked = 0;
};

// Every writable published value of Root that is not declared never
// stored, by dotted path ("Marks.Font.Color", "Columns.Item0.Width"),
// depth first in published order. Component references and events are
// left out; a string list counts as one value. With Wide, a picture (one
// not made yet as well, where it can be set) and a writable reference to
// another component count as one value each too.
std::vector<String> PublishedValuePaths(TPersistent* Root, bool Wide = false);

// The value at Path as text that tells any two values apart (floats with
// every digit, a picture by its kind, size and pixels, a reference by the
// class and name of what it names); "(missing)" when the path does not
// lead to a value.
String PublishedValueText(TPersistent* Root, const String& Path);

TRoundTripReport FindLostValues(const TRoundTripHost& Host);

// The wider search: every published value, pictures and references
// included, is also set
// to each value of its kind that some other object starts from or that
// lies next to its own start: a Boolean to the other one; an enumeration
// to its first, last and next member; a set to none, all and its first
// member toggled; a colour to clDefault, clNone, clWhite, clBlack and a
// plain colour; an integer to 0, 1 and one above its start; a float to 0
// and 1.25 above its start; a text to empty and a word; a string list to
// none and two lines; a picture to a small one and to none; a reference
// to what the host's ReferenceTo gives and to none; and to its declared
// default. The values of one kind of trial are set together and
// every value is compared after the load; a set value that then differs
// is tried again on its own, and what still differs is lost ("Target"
// names the value tried, and where it was set when that is elsewhere).
// A value that does not come back at its start is reported once, as
// FindLostValues does, and left out of the other comparisons.
TRoundTripReport FindLostSetValues(const TRoundTripHost& Host);

// One line per lost value: "<class>: <path> set to <declared default|start
// value> <value> came back <value>".
String DescribeLostValues(const String& ClassName, const std::vector<TLostValue>& Lost);
