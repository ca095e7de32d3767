#pragma once
// An annotation whose text scrolls sideways through its box like a news
// ticker and can blink on and off with separate on and off times
// (TBannerTool). Both run on timers of the tool's own; an inactive banner
// neither moves nor blinks.
//
// Published besides the annotation's: Blink (False), BlinkDelayOff
// (1000), BlinkDelayOn (1000), Scroll (True), ScrollDelay (50),
// ScrollDirection (sdRightLeft), ScrollStep (5). Main thread only; the
// timers fire there.
#include "chart/tools/AnnotationTool.h"

#include <memory>

class TTimer;

enum TScrollDirection : uint8_t { sdRightLeft, sdLeftRight };

class TBannerTool : public TAnnotationTool {
public:
  explicit TBannerTool(TComponent* AOwner);
  ~TBannerTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // The blink and scroll settings from another banner, then the
  // annotation's.
  void Assign(TPersistent* Source) override;
  // Drawn (and hovered) only while the text is in its shown phase.
  void ChartEvent(TChartToolEvent AEvent) override;

  bool Scroll() const;
  void SetScroll(bool Value);
  int32_t ScrollDelay() const;
  void SetScrollDelay(int32_t Value);
  TScrollDirection ScrollDirection() const { return FScrollDir; }
  // On change the text starts again at the box's edge.
  void SetScrollDirection(TScrollDirection Value);
  int32_t ScrollStep() const { return FStep; }
  // Below 1 becomes 1.
  void SetScrollStep(int32_t Value);
  bool Blink() const;
  void SetBlink(bool Value);
  int32_t BlinkDelayOn() const { return FBlinkOn; }
  // A phase under way runs on its new time from now on: the first switch
  // after the times are set (in any order with Blink, or read from a file)
  // comes after the on time.
  void SetBlinkDelayOn(int32_t Value);
  int32_t BlinkDelayOff() const { return FBlinkOff; }
  void SetBlinkDelayOff(int32_t Value);

  // The text is in its shown phase.
  bool Showing() const { return IDraw; }
  // The text's offset within the box (pixels); 0 while not scrolling.
  int32_t TextOffset() { return GetXOffset(); }
  TTimer* ScrollTimer() const { return IScroll.get(); }
  TTimer* BlinkTimer() const { return IBlink.get(); }

protected:
  int32_t GetXOffset() override;

private:
  void DoScroll();
  void DoBlink();
  // The blink timer on the time of the phase the text is in.
  void ArmPhase();

  TScrollDirection FScrollDir = sdRightLeft;
  int32_t FStep = 5;
  int32_t FBlinkOn = 1000;
  int32_t FBlinkOff = 1000;
  std::unique_ptr<TTimer> IScroll;
  std::unique_ptr<TTimer> IBlink;
  bool IDraw = true;
  int32_t IXPos = 0;
};
