// Arbitrary bytes as a record-list XML file read into a grid; the first byte
// chooses whether levels go to rows and whether element names become
// headers. Besides "no crash, no sanitizer report, no leak" it checks what
// must hold for any input: a refused file raises a library exception and
// leaves the grid's cells as they were.
// fuzz-links: grid_core
// fuzz-instruments: rtl grid/core/ZurEvoderOzodFormats.cpp grid/core/GridFileRead.cpp
// fuzz-instruments: grid/core/GridCellIO.cpp grid/core/ZurEvoderOzod.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodHooks.cpp grid/core/ZurEvoderOzodDimensions.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodHidden.cpp grid/core/ZurEvoderOzodStructure.cpp
// fuzz-instruments: grid/core/ZurEvoderOzodValidate.cpp grid/base/BaseGrid.cpp
// fuzz-instruments: grid/base/CellProperties.cpp grid/base/IntList.cpp grid/base/rurutil.cpp
// fuzz-instruments: grid/base/rurutiltext.cpp platform/Grids.cpp platform/StringGridCells.cpp
// fuzz-instruments: grid/core/GridXMLFormat.cpp platform/XmlDocument.cpp
#include "fuzz/FuzzInvariant.h"
#include "grid/core/ZurEvoderOzod.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

namespace {
QTemporaryDir* XmlFuzzDir = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  __lsan_disable();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int Argc = 1;
  static char Name[] = "grid_xml_fuzz";
  static char* Argv[] = {Name, nullptr};
  new QApplication(Argc, Argv);
  XmlFuzzDir = new QTemporaryDir;
  {
    TZurEvoderOzod Warm(nullptr);
  }
  __lsan_enable();
  return 0;
}

namespace {

QByteArray XmlFuzzCells(TZurEvoderOzod& G)
{
  QByteArray Out = QByteArray::number(G.ColCount()) + 'x' + QByteArray::number(G.RowCount()) + '\n';
  for (int32_t R = 0; R < G.RowCount(); ++R) {
    for (int32_t C = 0; C < G.ColCount(); ++C)
      Out += G.Cells(C, R).toUtf8().toHex() + ',';
  }
  return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  if (Size < 1 || Size > 16384)
    return 0;
  const QString Path = XmlFuzzDir->path() + QStringLiteral("/in.xml");
  {
    QFile F(Path);
    if (!F.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return 0;
    F.write(reinterpret_cast<const char*>(Data + 1), static_cast<qint64>(Size - 1));
  }
  TZurEvoderOzod G(nullptr);
  G.SetCells(1, 1, QStringLiteral("before"));
  const QByteArray Before = XmlFuzzCells(G);
  try {
    G.LoadFromXML(Path, Data[0] & 1, Data[0] & 2);
  } catch (const Exception&) {
    if (XmlFuzzCells(G) != Before)
      Fail("a refused file changed the grid", Before, XmlFuzzCells(G));
  }
  return 0;
}
