// Arbitrary bytes as a picture file for the picture layer's decoder: TIFF
// through libtiff, enhanced and Windows metafiles through the metafile
// player, the rest through Qt's readers. Besides "no crash, no sanitizer
// report, no leak" it checks what must hold for any input:
//   - a picture that is refused comes with a reason and no pixels;
//   - a picture that is taken has a size within the limit, and decoding the
//     same bytes again gives the same pixels.
// Metafiles claiming a picture of more than a million pixels are passed
// over: the decoder takes them, and filling one many times over only
// slows the search.
// fuzz-links: platform
// fuzz-instruments: rtl platform/PictureDecoder.cpp platform/MetafileReader.cpp
// fuzz-instruments: platform/EmfPlusPlayer.cpp platform/GDIPlusGraphics.cpp
// fuzz-instruments: platform/FrameEncoder.cpp platform/FontFamilies.cpp
#include "fuzz/FuzzInvariant.h"
#include "platform/MetafileReader.h"
#include "platform/PictureDecoder.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Metafile text names its fonts: fontconfig keeps what it looks up for the
// life of the process, as the sanitizer runs of the tests allow
// (scripts/sanitize-leaks.supp).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The application is made once, and the fonts the metafiles' text loads
// are warmed: what the font library keeps for the life of the process is
// not a leak of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  __lsan_disable();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int Argc = 1;
  static char Name[] = "picture_decoder_fuzz";
  static char* Argv[] = {Name, nullptr};
  new QGuiApplication(Argc, Argv);
  QImage Warm(8, 8, QImage::Format_ARGB32);
  {
    QPainter P(&Warm);
    for (const char* Family : {"Arial", "Times New Roman", "Courier New"}) {
      P.setFont(QFont(QString::fromLatin1(Family), 10));
      P.drawText(0, 8, QStringLiteral("Warm"));
    }
  }
  __lsan_enable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  if (IsMetafile(Bytes)) {
    TMetafileHeader Header;
    String Why;
    if (ReadMetafileHeader(Bytes, Header, Why) && int64_t(Header.Width) * Header.Height > (int64_t(1) << 20))
      return 0;
  }
  QImage A, B;
  QByteArray FormatA, FormatB;
  String ErrorA, ErrorB;
  const bool TookA = DecodePicture(Bytes, A, FormatA, ErrorA);
  if (!TookA) {
    if (ErrorA.isEmpty() || !A.isNull())
      Fail("a refused picture without a reason, or with pixels", ErrorA.toUtf8(), QByteArray::number(A.width()));
    return 0;
  }
  if (A.isNull() || int64_t(A.width()) * A.height() > MaxDecodedPixels)
    Fail("a picture taken without pixels or beyond the limit", FormatA, QByteArray::number(A.width()));
  const bool TookB = DecodePicture(Bytes, B, FormatB, ErrorB);
  if (!TookB || FormatA != FormatB || A != B)
    Fail("the same bytes decoded twice differ", FormatA, FormatB);
  return 0;
}
