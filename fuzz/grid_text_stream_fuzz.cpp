// Arbitrary bytes as a stream of text grids (UTF-16LE lines: a size line,
// "cw" width lines and "col,row,text" cell lines), read by two grids one
// after the other as two consecutive grids of one stream are. Besides "no
// crash, no sanitizer report, no leak" it checks what must hold for any
// input: a load either raises a library exception or leaves the grid within
// the sizes a stream may ask for, and whatever loaded saves and loads back
// to the same cells.
// fuzz-links: grid_core
// fuzz-instruments: rtl grid/core/ZurEvoderOzodFormats.cpp grid/core/GridFileRead.cpp
// fuzz-instruments: grid/core/GridCellIO.cpp grid/core/ZurEvoderOzod.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodHooks.cpp grid/core/ZurEvoderOzodDimensions.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodHidden.cpp grid/core/ZurEvoderOzodStructure.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodValidate.cpp grid/base/BaseGrid.cpp
// fuzz-instruments: grid/base/CellProperties.cpp grid/base/IntList.cpp grid/base/rurutil.cpp
// fuzz-instruments: grid/base/rurutiltext.cpp platform/Grids.cpp platform/StringGridCells.cpp
// fuzz-instruments: grid/core/GridTextFormat.cpp
#include "fuzz/FuzzInvariant.h"
#include "grid/core/ZurEvoderOzod.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QApplication>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  __lsan_disable();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int Argc = 1;
  static char Name[] = "grid_text_stream_fuzz";
  static char* Argv[] = {Name, nullptr};
  new QApplication(Argc, Argv);
  {
    TZurEvoderOzod Warm(nullptr);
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
      const QString T = G.Cells(C, R);
      if (!T.isEmpty())
        Out += QByteArray::number(C) + ',' + QByteArray::number(R) + ',' + T.toUtf8() + '\n';
    }
  }
  return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  // Sizes a stream may ask for stay small enough for the fuzzer's memory.
  if (Size > 4096)
    return 0;
  TBytesStream Stream(QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)));
  TZurEvoderOzod First(nullptr), Second(nullptr);
  First.SetMultilinecells(true);
  try {
    First.LoadFromStream(Stream);
    Second.LoadFromStream(Stream);
  } catch (const Exception&) {
    return 0;
  }
  if (First.ColCount() > 65536 || First.RowCount() > 16 * 1024 * 1024)
    Fail("grid beyond the stream's bounds", Cells(First), QByteArray());
  if (static_cast<int64_t>(First.ColCount()) * First.RowCount() > 4 * 1024 * 1024)
    return 0;
  TBytesStream Copy;
  First.SaveToStream(Copy);
  Copy.SetPosition(0);
  TZurEvoderOzod Again(nullptr);
  Again.SetMultilinecells(true);
  Again.LoadFromStream(Copy);
  if (Cells(Again) != Cells(First))
    Fail("saved and loaded cells differ", Cells(First), Cells(Again));
  return 0;
}
