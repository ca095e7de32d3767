// Arbitrary bytes into the AVI reader, as a video file the player opens.
// Besides "no crash, no sanitizer report, no leak" it checks what must
// hold for any input it accepts:
//   - every frame it lists either reads as a picture of the stream's size
//     (uncompressed) or of any positive size (JPEG), or is refused;
//   - reading a frame twice gives the same picture.
// fuzz-links: platform
// fuzz-instruments: rtl platform/AviFile.cpp
#include "fuzz/FuzzInvariant.h"
#include "platform/AviFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
  TAviReader R;
  if (R.Open(QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size))) != aorOk)
    return 0;
  const bool Jpeg = R.Compression() != 0;
  // Enough frames to reach the damaged ones without reading a huge stream.
  for (int32_t I = 0; I < R.FrameCount() && I < 8; ++I) {
    QImage A, B;
    if (!R.ReadFrame(I, A))
      continue;
    if (A.isNull() || (!Jpeg && (A.width() != R.Width() || A.height() != R.Height())))
      Fail("a frame read with another size", QByteArray::number(A.width()), QByteArray::number(R.Width()));
    if (!R.ReadFrame(I, B) || A != B)
      Fail("a frame read twice differs", QByteArray::number(I), QByteArray());
  }
  return 0;
}
