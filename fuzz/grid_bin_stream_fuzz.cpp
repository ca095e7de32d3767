// Arbitrary bytes as a binary grid stream (component records: the size
// record, then cell, property, graphic and image records), read into a
// grid as a whole stream and, by a second grid, placed at a point. Besides
// "no crash, no sanitizer report, no leak" it checks what must hold for
// any input: a load either raises a library exception and leaves the grid
// as it was, or leaves the grid no larger than the stream can describe,
// and whatever loaded saves and loads back to the same cells.
// fuzz-links: grid_core
// fuzz-instruments: rtl grid/core/ZurEvoderOzodFormats.cpp grid/core/GridFileRead.cpp
// fuzz-instruments: grid/core/GridCellIO.cpp grid/core/ZurEvoderOzod.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodHooks.cpp grid/core/ZurEvoderOzodDimensions.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodHidden.cpp grid/core/ZurEvoderOzodStructure.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodValidate.cpp grid/base/BaseGrid.cpp
// fuzz-instruments: grid/base/CellProperties.cpp grid/base/IntList.cpp grid/base/rurutil.cpp
// fuzz-instruments: grid/base/rurutiltext.cpp platform/Grids.cpp platform/StringGridCells.cpp
// fuzz-instruments: grid/core/GridBinaryFormat.cpp grid/core/ZurEvoderOzodGraphics.cpp
// fuzz-instruments: grid/core/CellGraphic.cpp
#include "fuzz/FuzzInvariant.h"
#include "grid/core/ZurEvoderOzod.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QApplication>

#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  __lsan_disable();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int Argc = 1;
  static char Name[] = "grid_bin_stream_fuzz";
  static char* Argv[] = {Name, nullptr};
  new QApplication(Argc, Argv);
  {
    // Writing makes the grid's window, which loads the fonts once for the
    // process: that belongs to no input.
    TZurEvoderOzod Warm(nullptr);
    TBytesStream S;
    Warm.SaveToBinStream(S);
  }
  __lsan_enable();
  return 0;
}

namespace {

QByteArray Cells(TZurEvoderOzod& G)
{
  QByteArray Out = QByteArray::number(G.ColCount()) + 'x' + QByteArray::number(G.RowCount()) + '\n';
  for (int32_t R = 0; R < G.RowCount(); ++R) {
    for (int32_t C = 0; C < G.ColCount(); ++C) {
      const QString T = G.GetCellEx(C, R);
      if (!T.isEmpty())
        Out += QByteArray::number(C) + ',' + QByteArray::number(R) + ',' + T.toUtf8() + '\n';
    }
  }
  return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  if (Size > 8192)
    return 0;
  const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  TZurEvoderOzod Placed(nullptr);
  Placed.SetColCount(4);
  Placed.SetRowCount(4);
  Placed.SetCells(2, 2, QStringLiteral("kept"));
  const QByteArray PlacedBefore = Cells(Placed);
  try {
    TBytesStream Stream(Bytes);
    Placed.LoadAtPointFromBinStream(TPoint{1, 1}, Stream);
  } catch (const Exception&) {
    if (Cells(Placed) != PlacedBefore)
      Fail("a refused stream was placed in part", PlacedBefore, Cells(Placed));
  }

  TZurEvoderOzod First(nullptr);
  First.SetSaveFixedCells(true);
  First.SetColCount(3);
  First.SetRowCount(3);
  First.SetCells(1, 1, QStringLiteral("kept"));
  const int64_t Before = static_cast<int64_t>(First.ColCount()) * First.RowCount();
  const QByteArray FirstBefore = Cells(First);
  try {
    TBytesStream Stream(Bytes);
    First.LoadFromBinStream(Stream);
  } catch (const Exception&) {
    if (Cells(First) != FirstBefore)
      Fail("a refused stream was loaded in part", FirstBefore, Cells(First));
    return 0;
  }
  // Only a full-grid stream sizes the grid, and it holds one record of at
  // least 19 bytes per cell.
  if (static_cast<int64_t>(First.ColCount()) * First.RowCount() > std::max<int64_t>(Before, static_cast<int64_t>(Size)))
    Fail("grid beyond what the stream holds", Cells(First), QByteArray());

  TBytesStream Copy;
  First.SaveToBinStream(Copy);
  Copy.SetPosition(0);
  TZurEvoderOzod Again(nullptr);
  Again.SetSaveFixedCells(true);
  try {
    Again.LoadFromBinStream(Copy);
  } catch (const Exception& E) {
    Fail("a saved grid does not load", Copy.Bytes(), E.Message().toUtf8());
  }
  if (Cells(Again) != Cells(First))
    Fail("saved and loaded cells differ", Cells(First), Cells(Again));
  return 0;
}
