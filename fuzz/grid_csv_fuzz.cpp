// Arbitrary bytes as CSV text read into a grid; the first byte chooses the
// reader's settings (delimiter or its detection, trimming, Java-style codes,
// joining of quoted multi-line records, header line). Besides "no crash, no
// sanitizer report, no leak" it checks what must hold for any input: the
// cells that loaded, written with every field quoted and line breaks kept,
// load back into the same cells.
// fuzz-links: grid_core
// fuzz-instruments: rtl grid/core/ZurEvoderOzodFormats.cpp grid/core/GridFileRead.cpp
// fuzz-instruments: grid/core/GridCellIO.cpp grid/core/ZurEvoderOzod.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodHooks.cpp grid/core/ZurEvoderOzodDimensions.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodHidden.cpp grid/core/ZurEvoderOzodStructure.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodValidate.cpp grid/base/BaseGrid.cpp
// fuzz-instruments: grid/base/CellProperties.cpp grid/base/IntList.cpp grid/base/rurutil.cpp
// fuzz-instruments: grid/base/rurutiltext.cpp platform/Grids.cpp platform/StringGridCells.cpp
// fuzz-instruments: grid/core/GridCSVFormat.cpp grid/core/GridSaveRange.cpp
#include "fuzz/FuzzInvariant.h"
#include "grid/core/ZurEvoderOzod.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

namespace {
QTemporaryDir* CsvFuzzDir = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  __lsan_disable();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int Argc = 1;
  static char Name[] = "grid_csv_fuzz";
  static char* Argv[] = {Name, nullptr};
  new QApplication(Argc, Argv);
  CsvFuzzDir = new QTemporaryDir;
  {
    TZurEvoderOzod Warm(nullptr);
  }
  __lsan_enable();
  return 0;
}

namespace {

// Character 11 is the format's own mark for a line break: a cell that
// holds one (Java-style input keeps it) reads back with CR LF there.
QByteArray CsvCells(TZurEvoderOzod& G, bool MarkAsBreak)
{
  QByteArray Out = QByteArray::number(G.ColCount()) + 'x' + QByteArray::number(G.RowCount()) + '\n';
  for (int32_t R = 0; R < G.RowCount(); ++R) {
    for (int32_t C = 0; C < G.ColCount(); ++C) {
      QString T = G.Cells(C, R);
      if (MarkAsBreak)
        T.replace(QChar(11), QStringLiteral("\r\n"));
      Out += T.toUtf8().toHex() + (C + 1 < G.ColCount() ? ',' : '\n');
    }
  }
  return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  if (Size < 1 || Size > 8192)
    return 0;
  const uint8_t Mode = Data[0];
  const QChar Delimiters[] = {QChar(), u',', u';', u'\t'};
  TZurEvoderOzod G(nullptr);
  G.SetDelimiter(Delimiters[Mode & 3]);
  G.SetCSVTrimSpaces(Mode & 4);
  G.SetJavaCSV(Mode & 8);
  G.SetCSVMultilineCellImport(Mode & 16);
  G.SetLoadFirstRow(!(Mode & 32));
  TBytesStream In(QByteArray(reinterpret_cast<const char*>(Data + 1), static_cast<qsizetype>(Size - 1)));
  try {
    G.LoadFromCSVStream(In, 0, (Mode >> 6) & 1);
  } catch (const Exception&) {
    return 0;
  }
  if (static_cast<int64_t>(G.ColCount()) * G.RowCount() > 1024 * 1024)
    return 0;

  const QString Path = CsvFuzzDir->path() + QStringLiteral("/round.csv");
  G.SetDelimiter(u',');
  G.SetJavaCSV(false);
  G.SetAlwaysQuotes(true);
  G.SetMultilinecells(true);
  G.SaveToCSV(Path, true);
  TZurEvoderOzod H(nullptr);
  H.SetDelimiter(u',');
  H.SetCSVTrimSpaces(false);
  H.LoadFromCSV(Path);
  if (CsvCells(H, false) != CsvCells(G, true))
    Fail("written and read cells differ", CsvCells(G, true), CsvCells(H, false));
  return 0;
}
