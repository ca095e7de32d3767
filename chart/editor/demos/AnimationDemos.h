#pragma once
// The animations gallery's demonstration charts: a live chart per
// animation kind, built on the tools gallery's demonstration base. An
// "&Animate !" button starts the chart's first animation tool and stops
// it; it reads "&Animate !" again when the animation ends. The transform
// demonstration steps through its ten variants, one per play, and the
// series transition through the bar stacking modes. Main thread only.
#include "chart/editor/demos/ToolDemos.h"

class TButton;
class TSeriesTransitionAnimation;
class TTransformAnimation;

class TAnimationDemos : public TToolDemosBase {
public:
  explicit TAnimationDemos(TZuzToolsGallery* AGallery);
  // Stops the chart's animation tools and takes their events off.
  ~TAnimationDemos() override;
  String ClassName() const override;
  void CreateGallery() override;

  // The demonstration of AnimationClass; for the plain animation tool,
  // the one whose description is EntryText. None for an unknown entry.
  TChart* PrepareAnimation(const TClassInfo* AnimationClass, const String& EntryText);
  // NewChart with an animation tool of AnimationClass as the chart's first.
  TChart* CreateChart(const TClassInfo* AnimationClass, const String& Title, const TClassInfo* SeriesClass);
  // A pause of Milliseconds in the list of the chart's first animation tool.
  void AddDelay(TChart* AChart, int32_t Milliseconds);

  void Animation(TObject* Sender);
  void AnimationStopped(TObject* Sender);
  // The transform's next variant: eight directions, zoom in, zoom out.
  static void TransformStop(TTransformAnimation* Transform);
  void BeginSeriesTransition(TSeriesTransitionAnimation* Transition);

  // The animations gallery's hook: a TAnimationDemos for the gallery, built.
  static TObject* GalleryHook(TZuzToolsGallery* Gallery);

  TButton* IButton = nullptr;
};
