#pragma once
// Controls that paint themselves on their parent without a window of their
// own: the image (a picture, at its size, centred, stretched or fitted),
// the paint box (an empty surface for OnPaint) and the bevel (a sunken or
// raised frame or line).
#include "platform/Controls.h"

#include <memory>

class TPicture;

class TImage : public TGraphicControl {
public:
  // 105 x 105, empty picture.
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  String ClassName() const override;

  // Changing the picture repaints (and sizes the control with AutoSize).
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  // Stretched keeping the picture's proportions (only shrunk unless
  // Stretch).
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  // Transparent: no background is filled, and a bitmap shown is drawn
  // transparent (keyed by its bottom-left colour, Bitmap.h).
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // Where the picture is drawn in client coordinates.
  TRect DestRect() const;

protected:
  void Paint() override;

private:
  void PictureChanged(TObject* Sender);
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FTransparent = false;
  bool FAutoSize = false;
};

class TPaintBox : public TGraphicControl {
public:
  // 105 x 105; paints only what OnPaint draws.
  explicit TPaintBox(TComponent* AOwner);
  ~TPaintBox() override;
  String ClassName() const override;
};

enum TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : uint8_t { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
  // 50 x 50, lowered box.
  explicit TBevel(TComponent* AOwner);
  ~TBevel() override;
  String ClassName() const override;

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

protected:
  void Paint() override;

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};
