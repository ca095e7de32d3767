#pragma once
// A scroll bar the chart draws on its own canvas (TZuzScrollBar): a
// background bar, two arrow buttons, a thumb whose length shows the
// visible share, paging by clicks beside the thumb, thumb dragging,
// optional resizing of the thumb by its ends, auto-repeat while a button
// is held (once at the press, after InitialDelay ms, then every 50 ms) and
// hover outlines on the arrows. What it scrolls is told by descendants
// through the counting operations (TotalCount, CurrentCount, DeltaMain,
// GetPosition, SetPosition, InflateThumbLength, ShouldDraw); the base
// counts Max units of which ThumbLength are visible.
//
// The position is kept within 0 .. Max. A bar
// shorter than its two arrows has no scroll area: it draws no thumb and
// a drag moves nothing.
//
// Published: Active, AllowResize (False), ArrowBrush, Arrows (True),
// AutoRepeat (True), BackColor ($F0F0F0), Bevel (bvRaised), Brush,
// DisabledArrow, DrawStyle (dsAlways), Gradient, InitialDelay (250),
// MinThumbSize (4), Pen, RoundSize (0), Size (18), Thumb, OnChangeSize,
// OnScrolled, OnSetPosition. Main thread only; the repeat timer fires
// there.
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzShape.h"

#include <memory>

class TTimer;
class TZuzGradient;
class TZuzPicture;
class TZuzScrollBar;

enum TScrollThumbStyle : uint8_t { stsCustom, stsThumb1, stsThumb2, stsThumb3, stsThumb4 };
enum TZuzScrollBarDrawStyle : uint8_t { dsAlways, dsWhenNeeded };
enum TZuzScrollBarPart : uint8_t { spNone, spThumb, spArrowInc, spArrowDec, spResizeInc, spResizeDec };

using TSetPositionEvent = std::function<void(TZuzScrollBar* Sender, int32_t Value)>;

// The thumb: filled with its brush's back colour, or with its picture
// stretched over it. Styles 1 to 4 take a built-in picture and its size.
class TScrollBarThumb : public TZuzCustomShapeBrushPen {
public:
  explicit TScrollBarThumb(TZuzScrollBar* AOwner);
  String ClassName() const override;
  // Size and Style (without loading the picture again), then brush, pen
  // and visibility.
  void Assign(TPersistent* Source) override;
  void Repaint() override;

  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  TZuzPicture* Image() const;
  void SetImage(TZuzPicture* Value);
  // Fixed thumb length in pixels; 0: proportional.
  int32_t Size() const { return FSize; }
  void SetSize(int32_t Value);
  TScrollThumbStyle Style() const { return FStyle; }
  void SetStyle(TScrollThumbStyle Value);

private:
  TZuzScrollBar* IScroll;
  int32_t FSize = 0;
  TScrollThumbStyle FStyle = stsCustom;
};

// The built-in thumb pictures of the styles stsThumb1..stsThumb4 (our
// own drawings: 17 x 16, 12 x 12, 29 x 13 and 9 x 10 pixels).
std::unique_ptr<class TBitmap> ZuzThumbPicture(TScrollThumbStyle Style);

class TZuzScrollBar : public TZuzCustomTool {
public:
  explicit TZuzScrollBar(TComponent* AOwner);
  ~TZuzScrollBar() override;
  String ClassName() const override;
  String Description() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // ---- Counting (descendants say what is scrolled) ----
  // Units for a pointer move from pixel B to pixel A along the bar.
  virtual double CalcDelta(int32_t A, int32_t B);
  virtual int32_t CurrentCount() { return FThumbLength; }
  virtual int32_t DeltaMain() { return CurrentCount() / 4; }
  virtual int32_t GetPosition() { return FPosition; }
  virtual void InflateThumbLength(bool AtEnd, double Delta);
  // Stores the position kept within 0 .. Max (repaint when it changed),
  // then OnSetPosition.
  virtual void SetPosition(int32_t Value);
  virtual void SetSize(int32_t Value);
  // Whether to draw, and the reference rectangle R the bar is placed by.
  virtual bool ShouldDraw(TRect& R);
  virtual int32_t TotalCount() { return FMax; }

  // Scrolls so that unit AIndex is visible.
  void EnsureVisible(int32_t AIndex);
  // Value kept within 0 .. TotalCount - CurrentCount (0 when that is
  // negative).
  int32_t ClampPosition(int32_t Value);

  // ---- Geometry of the last reference rectangle ----
  TRect MainRectangle() const;
  TRect DecRectangle() const;
  TRect IncRectangle() const;
  TRect ScrollRectangle() const;
  TRect ThumbRectangle() const;
  // Works out ThumbBegin and ThumbEnd for the reference rectangle R.
  void CalcThumb(const TRect& R);
  // The part a press at P would act on (computed, nothing changes).
  TZuzScrollBarPart ClickedResize(const TPoint& P) const;

  // ---- Settings ----
  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }
  TZuzBrush* ArrowBrush() const { return FArrowBrush.get(); }
  void SetArrowBrush(TZuzBrush* Value);
  TZuzBrush* DisabledArrow() const { return FDisabledArrow.get(); }
  void SetDisabledArrow(TZuzBrush* Value);
  bool Arrows() const { return FArrows; }
  void SetArrows(bool Value) { SetBooleanProperty(FArrows, Value); }
  bool AutoRepeat() const { return FAutoRepeat; }
  void SetAutoRepeat(bool Value) { FAutoRepeat = Value; }
  TColor BackColor() const;
  void SetBackColor(TColor Value);
  TBevelCut Bevel() const { return FBevel; }
  void SetBevel(TBevelCut Value);
  TZuzScrollBarDrawStyle DrawStyle() const { return FDrawStyle; }
  void SetDrawStyle(TZuzScrollBarDrawStyle Value);
  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  int32_t InitialDelay() const { return FInitial; }
  void SetInitialDelay(int32_t Value) { FInitial = Value; }
  int32_t MinThumbSize() const { return FMinSize; }
  void SetMinSize(int32_t Value) { SetIntegerProperty(FMinSize, Value); }
  int32_t RoundSize() const { return FRoundSize; }
  void SetRoundSize(int32_t Value) { SetIntegerProperty(FRoundSize, Value); }
  int32_t Size() const { return FSize; }
  TScrollBarThumb* Thumb() const { return FThumb.get(); }
  void SetThumb(TScrollBarThumb* Value);
  TZuzBrush* ThumbBrush() const;
  void SetThumbBrush(TZuzBrush* Value);
  int32_t ThumbSize() const;
  void SetThumbSize(int32_t Value);
  bool Horizontal() const { return FHorizontal; }
  void SetHorizontal(bool Value) { SetBooleanProperty(FHorizontal, Value); }
  int32_t Position() const { return FPosition; }
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value) { FMax = Value; }
  int32_t ThumbLength() const { return FThumbLength; }
  void SetThumbLength(int32_t Value) { FThumbLength = Value; }
  // The size without OnChangeSize (a thumb picture sets it).
  void InternalSetSize(int32_t Value) { FSize = Value; }

  TNotifyEvent OnScrolled;
  TSetPositionEvent OnSetPosition;
  TNotifyEvent OnChangeSize;

  // The last reference rectangle and thumb span.
  TRect R{};
  int32_t ThumbBegin = 0;
  int32_t ThumbEnd = 0;
  TZuzScrollBarPart FIn = spNone;
  TPoint OldPoint{0, 0};
  bool FirstTime = true;
  bool FDecOutline = false;
  bool FIncOutline = false;
  // The repeat timer, made on the first repeat.
  TTimer* RepeatTimer() const { return FTimer; }

protected:
  // The stored position, without clamping or events (descendants that
  // take it from what they scroll).
  void StorePosition(int32_t Value) { FPosition = Value; }
  // Length of the scroll area along the bar (may be 0 or negative on a
  // bar shorter than its arrows).
  int32_t ScrollLength() const;

private:
  void DrawBar();
  void DrawOutline(bool Increment);
  void ProcessClick(const TPoint& P);
  void ApplyScroll(bool FromPress, double Delta);
  void DoTimer();
  void StopTimer();
  void MouseMove(int32_t X, int32_t Y);
  int32_t Along(const TPoint& P) const { return FHorizontal ? P.X : P.Y; }
  static bool Inside(const TRect& Rc, const TPoint& P)
  {
    return P.X >= Rc.Left && P.X <= Rc.Right && P.Y >= Rc.Top && P.Y <= Rc.Bottom;
  }

  std::unique_ptr<TScrollBarThumb> FThumb;
  std::unique_ptr<TZuzBrush> FArrowBrush;
  std::unique_ptr<TZuzBrush> FDisabledArrow;
  TTimer* FTimer = nullptr;
  bool FArrows = true;
  bool FAllowResize = false;
  bool FAutoRepeat = true;
  int32_t FInitial = 250;
  TBevelCut FBevel = bvRaised;
  TZuzScrollBarDrawStyle FDrawStyle = dsAlways;
  int32_t FMinSize = 4;
  int32_t FRoundSize = 0;
  int32_t FSize = 18;
  bool FHorizontal = false;
  int32_t FPosition = 0;
  int32_t FMax = 0;
  int32_t FThumbLength = 0;
};
