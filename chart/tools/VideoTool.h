#pragma once
// Records the chart as a video: while recording, every complete drawing of
// the chart becomes one key frame of an AVI file (uncompressed 32-bit
// pixels, or "MJPG"), each frame lasting FrameDuration milliseconds. The
// file is finished (index and counts written) at every stop, after an error
// and when the tool is freed. The editor form, "TVideoToolEditor", is
// found by class name. Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Events.h"

#include <memory>

class TAviWriter;
class TBitmap;
class TStringList;

// Raises "AVI Error: " with Code in 8 hexadecimal digits for a non-zero code.
void AviCheck(uint32_t Code);

// Published: Compression (empty: none), CompressionQuality (8000),
// FileName, FrameDuration (50 ms), OnNewFrame, OnStart, OnStop.
class TVideoTool : public TZuzCustomTool {
public:
  explicit TVideoTool(TComponent* AOwner);
  // Stops a recording, which finishes its file.
  ~TVideoTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // After a complete drawing while recording, the chart's picture is added
  // as a frame; an error stops the recording (finishing the file) and
  // propagates.
  void ChartEvent(TChartToolEvent AEvent) override;

  // Stores FileName; without a chart nothing more. Otherwise (a recording
  // under way is stopped first) the file is created and recording starts.
  // Raises "AVI Error: ..." when the file cannot be made.
  void StartRecording(const String& AFileName);
  // Finishes the file; OnStop. Raises "AVI Error: ..." when the file could
  // not be finished (recording has stopped all the same).
  void StopRecording();
  // One frame from ABitmap, scaled to the first frame's size when it has
  // another. Raises "AVI Error: ..." when it cannot be written.
  void AddFrame(TBitmap* ABitmap);
  // "No Compression", then one line per compressor that takes a frame of
  // the chart's size: its code, a blank and its name.
  void GetCompressors(TStringList* List);
  // The compressors have no options dialog here: nothing to show.
  void ShowCompressorOptions(TObject* Parent);

  const String& Compression() const { return FCompression; }
  // "No Compression" or empty clears it; any other value must be the code
  // of a listed compressor (ignoring case), else "No compressor for <code>
  // available" is raised (the value stays stored).
  void SetCompression(const String& Value);
  int32_t CompressionQuality() const { return FQuality; }
  void SetCompressionQuality(int32_t Value) { FQuality = Value; }
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  int32_t FrameDuration() const { return FFrameDuration; }
  // A duration of 0 ms or less would give the stream no time scale:
  // EArgumentOutOfRangeException, the value unchanged.
  void SetFrameDuration(int32_t Value);
  int32_t FrameCount() const { return FCount; }
  bool IsRecording() const { return FRecording; }

  TNotifyEvent OnNewFrame;
  TNotifyEvent OnStart;
  TNotifyEvent OnStop;

  // The writer of the recording under way (nullptr otherwise); tests lower
  // its size limit.
  TAviWriter* Writer() const { return FWriter.get(); }

private:
  // Finishes and releases the file; the first error is raised after.
  void Clean();

  String FCompression;
  int32_t FQuality = 8000;
  String FFileName;
  int32_t FFrameDuration = 50;
  int32_t FCount = 0;
  int32_t FFrameWidth = 0;
  int32_t FFrameHeight = 0;
  bool FRecording = false;
  std::unique_ptr<TAviWriter> FWriter;
  bool IInsideFrame = false;
  // Expires with the tool: a frame handler queued for the main thread by a
  // drawing on another thread is not run for a tool freed meanwhile.
  std::shared_ptr<bool> IAlive = std::make_shared<bool>(true);
};
