// The flood the display benchmarks send into the running program: data
// lines written on the instrument's pseudo-terminal by a thread of their
// own, paced or as fast as the terminal takes them, while the main thread
// runs Qt's event loop as the program does; and its report.
#pragma once

#include "rtl/Strings.h"

#include <cstdint>
#include <vector>

struct TQuietProgram;

struct TFloodResult {
  long Rate = 0; // lines a second asked of the writer; 0: as fast as it goes
  long Written = 0;
  int64_t WrittenBytes = 0;
  int64_t DeliveredBytes = 0; // cut out by the instrument's packet, its LF and CR with them
  long Taken = 0;             // reached the history and the time-series step
  long Telegrams = 0;
  int64_t Refused = 0;
  int64_t LostBytes = 0;
  double Seconds = 0;    // from the first line written to the last one taken
  double Settled = 0;    // from the first line written until nothing was left on the way
  double CpuSeconds = 0; // the whole process's, from the first line written until settled
  // Neither delivered by the packet nor counted as lost: input dropped
  // without a word. Must be 0.
  int64_t Unaccounted() const { return WrittenBytes - DeliveredBytes - LostBytes; }
  // Every line written reached the road, nothing lost on the way.
  bool Whole() const { return Taken == Written && LostBytes == 0 && Unaccounted() == 0 && Refused == 0; }
};

// Count lines of Lines (the cast, framed as the instrument sends them),
// Rate a second or as fast as the terminal takes them. Output 1 is fitted
// for the time of the flood with a port that always has room, so that every
// sample builds a telegram. Ends once the writer is done and nothing is
// left anywhere on the way.
TFloodResult Flood(TQuietProgram& Program, const std::vector<AnsiString>& Lines, long Count, long Rate);

// One line: what was written, taken, refused and lost, and the rate.
void ReportFlood(const char* What, const TFloodResult& R);
