#include "chart/io/ChartFile.h"
#include "chart/io/ZuzExcel.h"
#include "chart/io/ZuzURL.h"
#include "chart/io/ZuzExportFormat.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzServices.h"
#include "chart/io/ChartChart.h"
#include "chart/io/ChartImage.h"
#include "chart/io/ZuzAnimate.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/ObjectText.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"

#include <QScopeGuard>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int32_t ChartFileBufferSize = 4096;

// Up to the first two bytes at the stream's position, the position put
// back; Count says how many there were.
struct TChartFilePeek {
  uint8_t Bytes[2] = {0, 0};
  int32_t Count = 0;
};

TChartFilePeek PeekChartFile(TStream& Stream)
{
  TChartFilePeek P;
  const int64_t At = Stream.Position();
  P.Count = Stream.Read(P.Bytes, 2);
  Stream.SetPosition(At);
  return P;
}

bool PeekIsBinary(const TChartFilePeek& P)
{
  return P.Count == 2 && (P.Bytes[0] | (P.Bytes[1] << 8)) == ZuzFileSignature;
}

bool PeekIsText(const TChartFilePeek& P) { return P.Count >= 1 && (P.Bytes[0] == 'O' || P.Bytes[0] == 'o'); }

void CheckChartFile(TStream& Stream)
{
  if (!ZuzFileIsValid(Stream))
    throw ChartException(ZuzMsg_WrongZuzFileFormat);
}

// The classes a chart file may create: the kinds a chart holds as its
// children, and the animations an animation tool holds as its own.
// Axes, marks, titles and the other parts are made by the objects that
// own them, never by name; a series' detail series and point pictures are
// read by readers of their own with the same restraint.
std::vector<const TClassInfo*> ChartFileClasses()
{
  std::vector<const TClassInfo*> Classes;
  for (const TClassInfo* Base : {ClassInfoFor<TChartSeries>(), ClassInfoFor<TZuzFunction>(),
                                 ClassInfoFor<TZuzCustomTool>(), ClassInfoFor<TZuzAnimation>()})
    for (const TClassInfo* C : GetRegisteredClasses(Base))
      Classes.push_back(C);
  return Classes;
}

// Steps of one read of a binary chart stream (header first) into Chart.
void ReadChartStream(TCustomChart* Chart, TStream& Stream, const TProcZuzCheckError& CheckError, bool TryReadData)
{
  TZuzFileHeader Header;
  ReadHeader(Stream, Header);
  {
    TChartReader Reader(Stream, ChartFileBufferSize);
    Reader.CheckError = CheckError;
    const String Name = Chart->Name();
    Reader.ReadRootComponent(Chart);
    if (!Name.isEmpty())
      Chart->SetName(Name);
  }
  if (TryReadData && Stream.Position() < Stream.Size())
    ReadChartData(Stream, Chart);
}

// A new chart of the kind of Chart, holding every default.
std::unique_ptr<TCustomChart> FreshChartLike(TCustomChart* Chart)
{
  std::unique_ptr<TCustomChart> Fresh;
  if (const TClassInfo* Info = ClassInfoOf(Chart); Info && Info->CanCreate())
    Fresh.reset(dynamic_cast<TCustomChart*>(Info->CreateComponent(nullptr)));
  if (!Fresh)
    Fresh = std::make_unique<TChart>(nullptr);
  return Fresh;
}

} // namespace

// ---------------------------------------------------------------------------
// Header and form tests

void ZuzWriteHeader(TStream& Stream)
{
  const uint8_t Bytes[4] = {static_cast<uint8_t>(ZuzFileSignature), static_cast<uint8_t>(ZuzFileSignature >> 8),
                            static_cast<uint8_t>(ZuzFileVersion), static_cast<uint8_t>(ZuzFileVersion >> 8)};
  Stream.WriteBuffer(Bytes, 4);
}

void ReadHeader(TStream& Stream, TZuzFileHeader& Header)
{
  uint8_t Bytes[4];
  Stream.ReadBuffer(Bytes, 4);
  Header.Signature = static_cast<uint16_t>(Bytes[0] | (Bytes[1] << 8));
  Header.Version = static_cast<uint16_t>(Bytes[2] | (Bytes[3] << 8));
}

bool ZuzFileIsValid(TStream& Stream)
{
  const TChartFilePeek P = PeekChartFile(Stream);
  return PeekIsBinary(P) || PeekIsText(P);
}

bool ZuzFileIsBinary(TStream& Stream) { return PeekIsBinary(PeekChartFile(Stream)); }

// ---------------------------------------------------------------------------
// Conversions

void ConvertZuzToBinary(TStream& Input, TStream& Output)
{
  CheckChartFile(Input);
  if (ZuzFileIsBinary(Input)) {
    Output.CopyFrom(Input, Input.Size() - Input.Position());
    return;
  }
  ZuzWriteHeader(Output);
  ObjectTextToBinary(Input, Output);
}

void ConvertZuzToText(TStream& Input, TStream& Output)
{
  CheckChartFile(Input);
  if (ZuzFileIsBinary(Input)) {
    TZuzFileHeader Header;
    ReadHeader(Input, Header);
    ObjectBinaryToText(Input, Output);
    return;
  }
  Output.CopyFrom(Input, Input.Size() - Input.Position());
}

// ---------------------------------------------------------------------------
// Saving

void SaveChartToStream(TCustomChart* AChart, TStream& AStream, bool IncludeData, bool TextFormat)
{
  std::unique_ptr<TMemoryStream> Text;
  if (TextFormat)
    Text = std::make_unique<TMemoryStream>();
  TStream& Target = TextFormat ? *Text : AStream;
  ZuzWriteHeader(Target);
  {
    // The file holds the chart without a name of its own, so that it reads
    // into any chart; a failed save must not leave the chart unnamed.
    const bool Designing = (AChart->ComponentState() & csDesigning) != 0;
    const String Name = AChart->Name();
    if (!Designing)
      AChart->SetName(String());
    const auto GiveName = qScopeGuard([&] {
      if (!Designing)
        AChart->SetName(Name);
    });
    AChart->WritingAlone = true;
    const auto EndAlone = qScopeGuard([AChart] { AChart->WritingAlone = false; });
    const std::vector<TChartSeries*> Series = AChart->SeriesList().Items();
    for (TChartSeries* S : Series) {
      S->ForceSaveData = IncludeData;
      S->DontSaveData = !IncludeData;
    }
    const auto ResetFlags = qScopeGuard([&Series] {
      for (TChartSeries* S : Series) {
        S->ForceSaveData = false;
        S->DontSaveData = false;
      }
    });
    TWriter Writer(Target, ChartFileBufferSize);
    Writer.SetRoot(AChart->Owner() ? AChart->Owner() : AChart);
    Writer.WriteSignature();
    Writer.WriteComponent(AChart);
    Writer.FlushBuffer();
  }
  if (TextFormat) {
    Text->SetPosition(0);
    ConvertZuzToText(*Text, AStream);
  }
}

void SaveChartToXMLStream(TCustomChart* AChart, TStream& AStream, bool IncludeData, bool XMLHeader)
{
  SaveChartToStream(AChart, AStream, IncludeData, true);
  AStream.SetPosition(0);
  ConvertTextToXML(AStream, XMLHeader);
}

void SaveChartToFile(TCustomChart* AChart, const String& FileName, bool IncludeData, bool TextFormat)
{
  TBytesStream Content;
  SaveChartToStream(AChart, Content, IncludeData, TextFormat);
  WriteFileReplacing(ZuzCheckExtension(FileName), Content.Bytes());
}

void SaveChartToXMLFile(TCustomChart* AChart, const String& FileName, bool IncludeData, bool XMLHeader)
{
  TBytesStream Content;
  SaveChartToXMLStream(AChart, Content, IncludeData, XMLHeader);
  WriteFileReplacing(ZuzCheckExtension(FileName), Content.Bytes());
}

String ZuzCheckExtension(const String& FileName)
{
  if (!ExtractFileExt(FileName).isEmpty())
    return FileName;
  return FileName + QLatin1Char('.') + ZuzMsg_ZuzExtension;
}

// ---------------------------------------------------------------------------
// Loading

void LoadChartFromStreamCheck(TCustomChart* AChart, TStream& AStream, const TProcZuzCheckError& CheckError,
                              bool TryReadData)
{
  // A stream of no bytes is an empty file; one read where nothing is left
  // holds no chart file there, which the form test says.
  if (AStream.Size() == 0)
    throw ChartException(ZuzMsg_EmptyZuzFile);
  CheckChartFile(AStream);

  // The binary form, read twice from the same start.
  TStream* Binary = &AStream;
  std::unique_ptr<TMemoryStream> Converted;
  if (!ZuzFileIsBinary(AStream)) {
    Converted = std::make_unique<TMemoryStream>();
    ConvertZuzToBinary(AStream, *Converted);
    Converted->SetPosition(0);
    Binary = Converted.get();
  }
  const int64_t Start = Binary->Position();

  // First into a chart of its own: a file that fails to read (cut short,
  // damaged, refused by CheckError) leaves AChart as it was. The objects
  // read there cannot simply move over, as the reader ties series, tools
  // and custom axes to the chart it reads into; the stream, now known to
  // read, is read again into AChart.
  {
    std::unique_ptr<TCustomChart> Staging = FreshChartLike(AChart);
    ReadChartStream(Staging.get(), *Binary, CheckError, TryReadData);
  }
  const int64_t End = Binary->Position();
  Binary->SetPosition(Start);

  AChart->SetAutoRepaint(false);
  const auto Repaint = qScopeGuard([AChart] {
    AChart->SetAutoRepaint(true);
    AChart->Invalidate();
  });
  AChart->ClearChart();
  // Every property error was answered by the first read already.
  ReadChartStream(
      AChart, *Binary, [](const String&) { return true; }, TryReadData);
  Binary->SetPosition(End);
}

void LoadChartFromStream(TCustomChart* AChart, TStream& AStream)
{
  LoadChartFromStreamCheck(AChart, AStream, TProcZuzCheckError(), false);
}

void LoadChartFromFileCheck(TCustomChart* AChart, const String& FileName, const TProcZuzCheckError& CheckError)
{
  TBytesStream F(ReadRegularFile(ZuzCheckExtension(FileName), MaxChartFileSize));
  LoadChartFromStreamCheck(AChart, F, CheckError, false);
}

void LoadChartFromFile(TCustomChart* AChart, const String& FileName)
{
  LoadChartFromFileCheck(AChart, FileName, TProcZuzCheckError());
}

void ReadChartData(TStream& AStream, TCustomChart* AChart)
{
  for (int32_t I = 0; I < AChart->SeriesCount(); ++I)
    AChart->GetSeries(I)->ReadDataBlock(AStream);
}

// ---------------------------------------------------------------------------
// TChartReader

TChartReader::TChartReader(TStream& Stream, int32_t BufSize) : TReader(Stream, BufSize)
{
  OnFindMethod = [this](TReader* Reader, const String& MethodName, std::any& Address, bool& Failed) {
    FindMethodEvent(Reader, MethodName, Address, Failed);
  };
  SetAllowedClasses(ChartFileClasses());
  SetMaxComponents(MaxChartFileComponents);
}

bool TChartReader::Error(const String& Message) { return CheckError ? CheckError(Message) : true; }

void TChartReader::FindMethodEvent(TReader*, const String&, std::any&, bool& Error) { Error = false; }

// ---------------------------------------------------------------------------
// Start-up

namespace {
bool ChartFilesInitialized = false;

// The chart classes of older files and forms, registered while the chart
// files are.
std::array<const TClassInfo*, 2> ChartFileRootClasses()
{
  return {ClassInfoFor<TChartChart>(), ClassInfoFor<TODBCChart>()};
}
} // namespace

void InitializeChartFiles()
{
  if (ChartFilesInitialized)
    return;
  ChartFilesInitialized = true;
  for (const TClassInfo* C : ChartFileRootClasses())
    if (!GetClass(C->ClassName()))
      RegisterClass(C);
  TPicture::RegisterFileFormat(ZuzMsg_ZuzExtension, QStringLiteral("VizUdozu"),
                               [] { return std::unique_ptr<TGraphic>(std::make_unique<TChartImage>()); });
  InitializeZuzExportFormats();
  InitializeZuzURL();
  InitializeZuzExcel();
}

void FinalizeChartFiles()
{
  if (!ChartFilesInitialized)
    return;
  ChartFilesInitialized = false;
  FinalizeZuzExcel();
  FinalizeZuzURL();
  FinalizeZuzExportFormats();
  TPicture::UnregisterFileFormat(ZuzMsg_ZuzExtension);
  for (const TClassInfo* C : ChartFileRootClasses())
    UnRegisterClass(C);
}
