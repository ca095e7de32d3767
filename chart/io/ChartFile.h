#pragma once
// The native chart file ("zuz"): one whole chart, its published
// properties, series, custom axes, tools, functions and animations and, on
// request, every series' points, as the component stream of the chart.
//
// Three forms:
//   binary  the header 60 30 57 01 (TZuzFileHeader), then the component
//           stream ("TPF0", the chart with an empty object name, its
//           children); old files may carry one "Data" block per series
//           after it;
//   text    the component stream's text form ("object ..." first);
//   XML     the text form turned into elements (ConvertTextToXML), with
//           or without the XML declaration first. Written only: reading
//           it is refused as a wrong format.
//
// A chart file comes from outside. Reading it creates only the classes a
// chart is made of (registered series, functions, tools and animations;
// axes, marks and the other parts are made by the objects that own
// them), bounds every count and length by the bytes the stream holds,
// skips a property that fails to read (unless a check callback refuses
// it), and never leaves a chart half read: a load reads into a chart of
// its own first, and the chart given to it changes only once that read
// succeeded.
//
// Everything here runs on the main thread and keeps no state between calls.
#include "platform/Filer.h"
#include "rtl/Types.h"

#include <cstdint>
#include <functional>

class TComponent;
class TCustomChart;
class TStream;

// The first four bytes of a binary chart file, little-endian.
struct TZuzFileHeader {
  uint16_t Signature = 0; // 0x3060
  uint16_t Version = 0;   // 0x0157; written, never compared
};

constexpr uint16_t ZuzFileSignature = 0x3060;
constexpr uint16_t ZuzFileVersion = 0x0157;

// Asked for each property that fails to read, with the reader's message:
// true skips the property and reading goes on, false fails the load.
using TProcZuzCheckError = std::function<bool(const String& Message)>;

// ---- header and form tests (from the stream's position)

// Writes 60 30 57 01 at the current position.
void ZuzWriteHeader(TStream& Stream);
// Reads four bytes into Header; raises EReadError when fewer remain.
void ReadHeader(TStream& Stream, TZuzFileHeader& Header);
// Peeks (the position is put back): true when the first word is the
// signature, or when the first byte is "O" or "o" (text form). A stream
// with one byte left can only be a text form; none left is not valid.
bool ZuzFileIsValid(TStream& Stream);
// The same peek; true only for the signature.
bool ZuzFileIsBinary(TStream& Stream);

// ---- conversions (Input from its position; raise ChartException "Wrong
// *.zuz file format" when Input is no chart file)

// Binary input: copied unchanged. Text input: the header, then the text
// converted to the binary stream.
void ConvertZuzToBinary(TStream& Input, TStream& Output);
// Binary input: the stream after the header as text. Text input: copied
// unchanged.
void ConvertZuzToText(TStream& Input, TStream& Output);

// ---- saving

// Writes AChart at AStream's position, binary or (TextFormat) text.
// IncludeData stores every series' points, otherwise none, whatever the
// series' own ForceSaveData / DontSaveData (both are False afterwards).
// The chart is written with an empty name (it keeps its own) unless it is
// being designed. A write error propagates; the chart is left as it was.
void SaveChartToStream(TCustomChart* AChart, TStream& AStream, bool IncludeData = true, bool TextFormat = false);
// The text form converted to XML; AStream must be empty.
void SaveChartToXMLStream(TCustomChart* AChart, TStream& AStream, bool IncludeData = true, bool XMLHeader = true);
// Into ZuzCheckExtension(FileName). The file is replaced as one step: a
// failed save (a full disk) leaves the file that was there whole. A name
// that is no regular file (a device) is written directly. Raises
// EFCreateError naming the file and the system's reason.
void SaveChartToFile(TCustomChart* AChart, const String& FileName, bool IncludeData = true, bool TextFormat = false);
void SaveChartToXMLFile(TCustomChart* AChart, const String& FileName, bool IncludeData = true, bool XMLHeader = true);
// FileName unchanged when its last component has an extension, else with
// ".zuz" added.
String ZuzCheckExtension(const String& FileName);

// ---- loading

// Reads a chart (binary or text form) from AStream's position into
// AChart, replacing everything it had. ChartException "Empty *.zuz file"
// for a stream of no bytes, "Wrong *.zuz file format" for another kind of
// file (or nothing left at the position). A
// property that fails to read is skipped, or, with CheckError, skipped
// when it answers true; event handler names are ignored. TryReadData also
// reads old trailing series data after the component stream. On any
// failure the error propagates and AChart keeps what it had and
// repaints; on success it takes the stream's chart (keeping its own name
// when it has one) and repaints.
void LoadChartFromStreamCheck(TCustomChart* AChart, TStream& AStream, const TProcZuzCheckError& CheckError,
                              bool TryReadData);
void LoadChartFromStream(TCustomChart* AChart, TStream& AStream);
// The largest chart file read; a chart of millions of points stays well
// below it.
constexpr int64_t MaxChartFileSize = int64_t(256) << 20;
// From ZuzCheckExtension(FileName), which must be a regular file of at most
// MaxChartFileSize bytes: a FIFO or a device is refused at once (EFOpenError
// "Cannot open file "<name>". Not a regular file"), as is a larger file
// ("... File too large").
void LoadChartFromFileCheck(TCustomChart* AChart, const String& FileName, const TProcZuzCheckError& CheckError);
void LoadChartFromFile(TCustomChart* AChart, const String& FileName);
// One "Data" block per series of AChart, in series order, from AStream's
// position.
void ReadChartData(TStream& AStream, TCustomChart* AChart);

// The most components (series, tools, functions, animations) one chart
// file may create; far above any chart a window shows, and low enough
// that a file naming more is refused in moments.
constexpr int32_t MaxChartFileComponents = 4096;

// The reader of chart files: the error policy above, event handler names
// ignored, only the classes a chart is made of created, and at most
// MaxChartFileComponents of them (EReadError "Too many components in
// stream").
class TChartReader : public TReader {
public:
  TChartReader(TStream& Stream, int32_t BufSize);
  // CheckError's answer; true (skip) without one.
  bool Error(const String& Message) override;
  // Accepts the name and leaves the event unassigned.
  void FindMethodEvent(TReader* Reader, const String& MethodName, std::any& Address, bool& Error);

  TProcZuzCheckError CheckError;
};

// ---- start-up

// Registers TChartChart and TODBCChart for the reader, TChartImage as
// the picture kind of "zuz" files, the picture export formats, the
// download hooks (ZuzURL.h) and the spreadsheet source and export
// (ZuzExcel.h); Finalize takes them out again. Call
// after InitializeChartCore; both may be called more than once.
void InitializeChartFiles();
void FinalizeChartFiles();
