// Arbitrary bytes as a native chart file, read into a chart that already
// holds a line with points. The first byte chooses what the rest is: the
// whole file as it is, the body of a binary file (after the header and the
// stream signature), or the body of a text file (after its first line).
// Besides "no crash, no sanitizer report, no leak" it checks what must hold
// for any input:
//   - a file that is refused raises a library exception and leaves the
//     chart exactly as it was (its own file unchanged);
//   - a file that is taken gives a chart whose own file reads back.
// fuzz-links: chart_io chart_series
// fuzz-instruments: rtl chart_io chart_series chart_core chart_canvas platform/Reader.cpp
// fuzz-instruments: platform/Writer.cpp platform/Filer.cpp platform/ObjectText.cpp
// fuzz-instruments: platform/TypInfo.cpp platform/ClassRegistry.cpp platform/Collection.cpp
// fuzz-instruments: platform/Component.cpp platform/Graphics.cpp
#include "chart/core/ChartCoreInit.h"
#include "chart/core/CustomChart.h"
#include "chart/io/ChartFile.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "fuzz/FuzzInvariant.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QApplication>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

namespace {

QByteArray ChartFileOf(TCustomChart& C)
{
  TBytesStream S;
  SaveChartToStream(&C, S, true, false);
  return S.Bytes();
}

// True when the file was taken.
bool LoadInto(TCustomChart& C, const QByteArray& Bytes)
{
  TBytesStream In(Bytes);
  try {
    LoadChartFromStream(&C, In);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void Prepare(TChart& C)
{
  auto* S = new TFastLineSeries(&C);
  C.AddSeries(S);
  S->AddArray({3, 1, 4, 1, 5});
}

} // namespace

// The application, the chart library and its series kinds are made once,
// before the inputs; what the font library keeps for the life of the
// process is not a leak of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  __lsan_disable();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int Argc = 1;
  static char Name[] = "chart_file_fuzz";
  static char* Argv[] = {Name, nullptr};
  new QApplication(Argc, Argv);
  InitializeChartCore();
  RegisterZuzStandardSeries();
  RegisterZuzBasicFunctions();
  InitializeChartFiles();
  {
    TChart Warm(nullptr);
    Prepare(Warm);
    (void)ChartFileOf(Warm);
  }
  __lsan_enable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  if (Size < 1)
    return 0;
  QByteArray File(reinterpret_cast<const char*>(Data) + 1, static_cast<qsizetype>(Size - 1));
  switch (Data[0] % 3) {
  case 1:
    File.prepend(QByteArray("\x60\x30\x57\x01TPF0", 8));
    break;
  case 2:
    File.prepend("object TChart\r\n");
    break;
  default:
    break;
  }

  TChart C(nullptr);
  Prepare(C);
  const QByteArray Before = ChartFileOf(C);
  if (!LoadInto(C, File)) {
    const QByteArray After = ChartFileOf(C);
    if (After != Before)
      Fail("a refused file changed the chart", Before, After);
    return 0;
  }
  const QByteArray Once = ChartFileOf(C);
  TChart Again(nullptr);
  if (!LoadInto(Again, Once))
    Fail("the file of a chart read from a file does not read", File, Once);
  return 0;
}
