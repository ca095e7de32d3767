#pragma once
// The base of every exporter of chart data as text: a descendant turns
// its data into one string (AsString); the base delivers that string to
// the clipboard, a stream or a file as little-endian UTF-16 after its
// byte-order mark. Descendants that need another form override
// SaveToStream; SaveToFile uses theirs. Main thread only.
#include "platform/Component.h"

#include "rtl/TextEncodings.h"

#include <optional>

class TStream;

class TZuzExportData : public TPersistent {
public:
  ~TZuzExportData() override;
  String ClassName() const override;

  // The export text; empty here.
  virtual String AsString();
  // AsString on the clipboard as text.
  virtual void CopyToClipboard();
  // Writes FF FE and then AsString as UTF-16 code units, little-endian,
  // at the stream's position (no terminator).
  virtual void SaveToStream(TStream& AStream);
  // SaveToStream into a new file beside FileName, which replaces the file
  // only once written whole: a failure (an export that raises, a file that
  // cannot be created, raising EFCreateError) leaves an existing file as it
  // was.
  virtual void SaveToFile(const String& FileName);

  // The text encoding descendants write files in; none chosen by default
  // (the base does not use it).
  std::optional<TFileEncoding> FileEncoding;
};
