#pragma once
// The live demonstration charts of the tools and animations galleries:
// beside the list of kinds, a small chart showing the selected kind at
// work, titled with what to try, and for some kinds a button or check box
// that drives it.
//
// The gallery asks its demonstration hook for an object each time the
// selection changes; the object builds the chart into the gallery's
// demonstration panel (chart and controls owned by the gallery, tools and
// animations by the chart) and is freed by the gallery before it frees the
// chart: so the object's destructor stops whatever it started (recording,
// fading, animating) and takes off the events it gave the chart's tools
// and animations, which would otherwise reach the freed chart and
// controls. Without a gallery the caller frees the chart, likewise after
// the object. Random colours come from one generator that tests seed.
// Main thread only.
#include "platform/Events.h"
#include "platform/GraphicsTypes.h"
#include "rtl/Object.h"

#include <functional>
#include <random>
#include <vector>

class TBitBtn;
class TButton;
class TChart;
class TCheckBox;
class TClassInfo;
class TControl;
class TPersistent;
class TZuzCustomTool;
class TZuzToolsGallery;

class TToolDemosBase : public TObject {
public:
  explicit TToolDemosBase(TZuzToolsGallery* AGallery) : Gallery(AGallery) {}
  ~TToolDemosBase() override;
  String ClassName() const override;

  virtual void CreateGallery() = 0;
  // The demonstration chart of ToolClass; none in the base.
  virtual TChart* Prepare(const TClassInfo* ToolClass);

  // A themed chart with one series of SeriesClass (a line without one)
  // holding sample values, titled Title, in the gallery's demonstration
  // panel.
  TChart* NewChart(const String& Title, const TClassInfo* SeriesClass);
  // NewChart, then a tool of ToolClass as the chart's first tool.
  TChart* CreateChart(const TClassInfo* ToolClass, const String& Title, const TClassInfo* SeriesClass);
  // A control of class T on the chart's lower left, as wide as its
  // default or 6 pixels a character of Text, Tag the object it drives.
  template <class T>
  T* AddControl(TChart* AChart, const String& Text, TObject* ATag);
  TButton* AddButton(TChart* AChart, const String& Text, TNotifyEvent Event, TObject* ATag);
  // A button showing AElement's editor icon beside Text, widened by the
  // icon.
  TBitBtn* AddBitButton(TChart* AChart, TPersistent* AElement, const String& Text, TNotifyEvent Event, TObject* ATag);
  // A check box with a bold label beside it (the label only with a
  // gallery).
  TCheckBox* AddCheck(TChart* AChart, const String& Text, TNotifyEvent Event, TObject* ATag);
  // A whole number 0 .. Range - 1 from Random(); 0 for a range below 1
  // (a value range that rounds to nothing).
  static int32_t RandomBelow(int32_t Range);
  // An opaque colour, each channel 0..254.
  static TColor RandomColor();
  // The generator of RandomColor and of the demonstrations' random values.
  static std::minstd_rand& Random();
  // Every demonstration chart's double click: nothing. Static, as the
  // chart outlives this object in the gallery.
  static void ChartDblClick(TObject* Sender);

  TZuzToolsGallery* Gallery;
  // The chart built last (none before).
  TChart* DemoChart = nullptr;

protected:
  // Run at destruction, before the gallery frees the chart.
  std::vector<std::function<void()>> FCleanUps;

private:
  void PlaceControl(TControl* C, TChart* AChart, const String& Text, TObject* ATag);
};

class TToolDemos : public TToolDemosBase {
public:
  using TToolDemosBase::TToolDemosBase;
  String ClassName() const override;
  void CreateGallery() override;
  TChart* Prepare(const TClassInfo* ToolClass) override;

  void FullScreen(TObject* Sender);
  void OutlineChecked(TObject* Sender);
  void FadeChart(TObject* Sender);
  void RecordChartVideo(TObject* Sender);
  void StopRecordVideo(TObject* Sender);
  // One step of the recorded animation (Sender, whose Tag is the video
  // tool): the pie of the video tool's chart turns by 5 degrees.
  void StepAnimation(TObject* Sender);
  void PlayChartVideo(TObject* Sender);
  void ComboColorChanged(TObject* Sender);
  void ComboSeriesChanged(TObject* Sender);
  void Transpose3DSeries(TObject* Sender);
  void TransposeSeries(TObject* Sender);

  // The tools gallery's hook: a TToolDemos for the gallery, built.
  static TObject* GalleryHook(TZuzToolsGallery* Gallery);

  // The video tool the record button drives, while it records.
  TZuzCustomTool* IRecording = nullptr;

private:
  bool FRecordCleanUp = false;
};

// Install both galleries' hooks (AnimationDemos.cpp); Finalize takes them
// off again.
void InitializeGalleryDemos();
void FinalizeGalleryDemos();
