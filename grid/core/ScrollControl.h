#pragma once
// The slim scroll indicators of the grid's metro scroll type (one vertical,
// aligned right; one horizontal, aligned bottom): a thumb drawn over the
// grid's cells, which show round it, that pages on a press beside it and
// scrolls while dragged. Its grid is its parent when that is a string grid;
// without one it does nothing. Main thread only.
#include "platform/Controls.h"

class TZurEvoderOzod;

enum TScrollDirection : uint8_t { sdVertical, sdHorizontal };

class TScrollControl : public TCustomControl {
public:
  explicit TScrollControl(TComponent* AOwner);
  ~TScrollControl() override;
  String ClassName() const override;

  TColor ThumbColor() const { return FColor; }
  void SetThumbColor(TColor Value);
  int32_t ScrollWidth() const { return FScrollWidth; }
  void SetScrollWidth(int32_t Value);
  TScrollDirection Direction() const { return FDirection; }
  void SetDirection(TScrollDirection Value);
  // The thumb's start and length along the direction (client pixels);
  // false when everything is in view (nothing is drawn).
  bool Thumb(int32_t& Pos, int32_t& Size) const;
  bool Dragging() const { return FDownOnScroller; }

protected:
  void CreateWnd() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  TZurEvoderOzod* Grid() const;
  TColor FColor = 0x00C0C0C0;
  int32_t FScrollWidth = 4;
  TScrollDirection FDirection = sdVertical;
  bool FDownOnScroller = false;
  int32_t FDownPos = 0;
  int32_t FDownRow = 0;
};
