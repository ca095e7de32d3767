#pragma once
// The pages of three chart animation kinds, embedded by the animations
// page in its "Options" tab (the animation in Tag) and found by the class
// name the animation answers:
//
//   TSeriesAnimationEditor  a series animation: which series, where the
//                           values start, how often to draw, looping;
//   TExpandAnimationEdit    an expand animation: the part that swells, on
//                           click or hover, and by how many pixels;
//   TTransformEditor        a transform animation: translate, zoom,
//                           rotate, scale and fade, the part it moves, and
//                           a gallery of sample transforms playing live
//                           (paused while another sheet shows); picking a
//                           sample copies its transform.
//
// Every choice is stored straight into the animation (no repaint: it
// shows the next time the animation plays); filling the controls writes
// nothing. Main thread only.
#include "chart/core/ZuzEvent.h"
#include "platform/Forms.h"

#include <functional>

class TChartGalleryPanel;
class TCheckBox;
class TComboFlat;
class TCustomAxisPanel;
class TCustomExpandAnimation;
class TEdit;
class TGalleryChart;
class TPageControl;
class TScrollBar;
class TSeriesAnimation;
class TTabSheet;
class TTransformAnimation;
class TUpDown;
class TZuzAnimate;

class TSeriesAnimationEditor : public TForm {
public:
  explicit TSeriesAnimationEditor(TComponent* AOwner);
  ~TSeriesAnimationEditor() override;
  String ClassName() const override;

  TComboFlat* CBSeries;
  TCheckBox* CBStartMin;
  TEdit* EStart;
  TEdit* Edit1;
  TUpDown* UDEvery;
  TComboFlat* CBLoop;
  TSeriesAnimation* Animation = nullptr;

protected:
  void DoShow() override;
  // A freed animation is forgotten (the controls then write nothing), and
  // a freed series leaves the series list.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // What the page offers with no animation, as designed: once let go of
  // one, it offers no more of it.
  void ShowWithoutAnimation();
  bool CreatingForm = false;
};

class TExpandAnimationEdit : public TForm {
public:
  explicit TExpandAnimationEdit(TComponent* AOwner);
  ~TExpandAnimationEdit() override;
  String ClassName() const override;

  void RefreshControls();

  TComboFlat* CBTarget;
  TComboFlat* CBTrigger;
  TEdit* ESizeBy;
  TUpDown* UDSizeBy;
  TCustomExpandAnimation* Animation = nullptr;

protected:
  void DoShow() override;
  // A freed animation is forgotten (the controls then write nothing), and
  // a freed series leaves the series list.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};

class TTransformEditor : public TForm, public IZuzEventListener {
public:
  explicit TTransformEditor(TComponent* AOwner);
  // Stops the gallery's player before the sample charts go.
  ~TTransformEditor() override;
  String ClassName() const override;

  // Loads the "Options" and "Target" controls from the animation.
  void PrepareControls();
  void EnableCombos();
  // Builds the sample charts and starts playing them.
  void CreateGallery();
  void PageControl1Change();
  void GalleryChangeChart();

  TPageControl* PageControl1;
  TTabSheet* TabGallery;
  TTabSheet* TabOptions;
  TTabSheet* TabTarget;
  TComboFlat* CBTranslate;
  TComboFlat* CBZoom;
  TScrollBar* SBMaxZoom;
  TCheckBox* CBRotate;
  TComboFlat* CBScale;
  TCheckBox* CBUseBounds;
  TCheckBox* CBClip;
  TComboFlat* CBFade;
  TComboFlat* CBTarget;
  TComboFlat* CBSeries;
  TComboFlat* CBAxes;
  TChartGalleryPanel* Gallery;
  // The gallery's player (owned by the page; its animations are the
  // samples' transforms, in gallery order).
  TZuzAnimate* IAnimate = nullptr;
  TTransformAnimation* Animation = nullptr;

  // A custom axis of the animation's chart freed while the axis list
  // offers it leaves the list.
  void ZuzEvent(TZuzEvent* Event) override;

protected:
  void DoShow() override;
  // A freed animation is forgotten (the controls then write nothing), and
  // a freed series leaves the series list.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void AddSample(int32_t Style /* TTransformTranslate */, const String& Title,
                 const std::function<void(TTransformAnimation*)>& Setup = {});
  // What the page offers with no animation, as designed: once let go of
  // one, it offers no more of it.
  void ShowWithoutAnimation();
  bool CreatingForm = false;
  // The chart whose axes the axis list shows, heard while it lives.
  TCustomAxisPanel* FListedChart = nullptr;
};
