/*
 * Takes the text from AsString and hands it to the clipboard as a string or to a stream as encoded
 * bytes; saving to a file runs the stream's road inside a replacing write.
 */
#include "chart/core/ZuzExportData.h"

#include "chart/core/ZuzServices.h"
#include "platform/Published.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"

#include <QtEndian>

#include <vector>

namespace {
// Named, so that the exporters' published classes have their whole chain.
[[maybe_unused]] const TClassInfo& ZuzExportDataClass = PublishClass<TZuzExportData>("TZuzExportData", "TPersistent");
} // namespace

TZuzExportData::~TZuzExportData() = default;
String TZuzExportData::ClassName() const { return QStringLiteral("TZuzExportData"); }
String TZuzExportData::AsString() { return {}; }
void TZuzExportData::CopyToClipboard() { ZuzCopyClipboard(AsString()); }

void TZuzExportData::SaveToStream(TStream& AStream)
{
  const String Text = AsString();
  std::vector<uint8_t> Bytes;
  // Two bytes for the mark and two for each code unit: "AB" becomes FF FE 41 00 42 00. An empty
  // text still writes the mark.
  Bytes.reserve(2 + size_t(Text.size()) * 2);
  Bytes.push_back(0xFF);
  Bytes.push_back(0xFE);
  for (const QChar C : Text) {
    Bytes.push_back(uint8_t(C.unicode() & 0xFF));
    Bytes.push_back(uint8_t(C.unicode() >> 8));
  }
  AStream.WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
}

void TZuzExportData::SaveToFile(const String& FileName)
{
  WriteFileReplacing(FileName, [this](TStream& S) { SaveToStream(S); });
}
