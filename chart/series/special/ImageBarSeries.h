#pragma once
// Vertical bars filled with a picture, stretched to each bar or tiled at
// the picture's own size from the bar's base (the cut tiles at its far end
// and right edge). The picture stays inside the bar's outline; on a
// rotated 3D view it lies on the bar's front face, and a face turned away
// shows none. An empty picture draws a plain bar series; a picture the
// user cleared stays cleared through a chart file.
//
// Published besides the bar series' (default): Image (the "ZuzMoney"
// picture), ImageTiled (False), ImageTransparent (False). Main thread only.
#include "chart/series/BarSeries.h"

#include <memory>

class TZuzPicture;

class TImageBarSeries : public TBarSeries {
public:
  explicit TImageBarSeries(TComponent* AOwner);
  ~TImageBarSeries() override;
  String ClassName() const override;
  // The picture and both flags of an image bar source, then the bar
  // series'.
  void Assign(TPersistent* Source) override;
  String GetEditorClass() const override;
  void DrawBar(int32_t BarIndex, int32_t StartPos, int32_t EndPos) override;
  // Two bars in an orthogonal view.
  void PrepareForGallery() override;

  TZuzPicture* Image() const { return FImage.get(); }
  void SetImage(TZuzPicture* Value);
  bool ImageTiled() const { return FImageTiled; }
  void SetImageTiled(bool Value) { SetBooleanProperty(FImageTiled, Value); }
  bool ImageTransparent() const { return FImageTransp; }
  void SetImageTransp(bool Value) { SetBooleanProperty(FImageTransp, Value); }

private:
  // Tiles of the picture in R from the bar's base (Downward: from its top).
  void DrawTiles(const TRect& R, const TGraphic* Graphic, bool Downward);

  std::unique_ptr<TZuzPicture> FImage;
  bool FImageTiled = false;
  bool FImageTransp = false;
};

// The image bar series in the gallery ("ImageBar" on Other); registering
// again adds nothing.
void RegisterImageBarSeries();
void UnRegisterImageBarSeries();
