#pragma once
// Point series that draw a picture in place of each marker.
// TImagePointSeries draws one picture for every point (the pointer's own
// picture, which OnGetImage may replace per point); without a picture it
// draws ordinary pointers. TDeltaPointSeries chooses per point one of
// three pictures by comparing the point's value with the previous one's:
// GreaterImage for a rise, LowerImage for a fall, EqualImage otherwise
// (and for the first point); ImageStyle loads the smiles or the hands.
//
// A picture as large as the pointer (HorizSize x VertSize, full sizes
// here) is drawn pixel for pixel, any other size stretched to it.
//
// Published besides the point series': TImagePointSeries ImagePoint,
// ImageTransparent (True), OnGetImage; TDeltaPointSeries EqualImage,
// GreaterImage, LowerImage, ImageStyle (disSmiles), ImageTransparent
// (False), OnGetImage. Main thread only.
#include "chart/series/PointSeries.h"

#include <memory>

class TPicture;
class TZuzPicture;
class TCustomImagePointSeries;

using TGetImageEvent = std::function<void(TCustomImagePointSeries* Sender, int32_t ValueIndex, TPicture* Picture)>;

class TCustomImagePointSeries : public TPointSeries {
public:
  explicit TCustomImagePointSeries(TComponent* AOwner);
  String ClassName() const override;
  // ImageTransparent of an image point source, then the point series'
  // (which brings the pointer's picture and sizes).
  void Assign(TPersistent* Source) override;
  void DrawValue(int32_t ValueIndex) override;
  // The current picture stretched into the legend symbol.
  void DrawLegend(int32_t ValueIndex, const TRect& Rect) override;
  // The point preview in an orthogonal view.
  void PrepareForGallery() override;

  // The pointer's own picture; a new one sizes the pointer to it.
  TZuzPicture* ImagePoint() const;
  void SetImagePoint(TZuzPicture* Value);
  bool ImageTransparent() const { return FImageTransp; }
  void SetImageTransp(bool Value) { SetBooleanProperty(FImageTransp, Value); }
  // The picture the next point is drawn with (not owned); null: none.
  TZuzPicture* CurrentImage() const { return IImage; }

  TGetImageEvent OnGetImage;

protected:
  // The pointer sized to the picture, each side only when above 0.
  void FitPointer(const TZuzPicture* Picture);
  bool FImageTransp = false;
  TZuzPicture* IImage = nullptr;
  // The series loads a picture of its own when made (the image point kind).
  bool FStartsWithPicture = false;
};

class TImagePointSeries : public TCustomImagePointSeries {
public:
  // The point defaults, then the "ZuzDefaultImage" picture, transparent,
  // the pointer sized to it.
  explicit TImagePointSeries(TComponent* AOwner);
  TImagePointSeries(TComponent* AOwner, TZuzPicture* Picture);
  String ClassName() const override;
  // The pointer's picture as it is now: a removed picture leaves plain
  // pointers, not a freed one.
  void DrawValue(int32_t ValueIndex) override;
  void DrawLegend(int32_t ValueIndex, const TRect& Rect) override;
};

enum TDeltaImageStyle : uint8_t { disSmiles, disHands };

class TDeltaPointSeries : public TCustomImagePointSeries {
public:
  explicit TDeltaPointSeries(TComponent* AOwner);
  ~TDeltaPointSeries() override;
  String ClassName() const override;
  // The three pictures and the style of a delta source (the style without
  // reloading its set over the pictures), then the image point copy.
  void Assign(TPersistent* Source) override;
  void DrawValue(int32_t ValueIndex) override;
  // The symbol of the item follows its comparison with the one before.
  void DrawLegend(int32_t ValueIndex, const TRect& Rect) override;
  // The picture of point Index by its change from the point before.
  void CalculateImage(int32_t Index);

  TZuzPicture* EqualImage() const { return FEqualImage.get(); }
  void SetEqualImage(TZuzPicture* Value);
  TZuzPicture* GreaterImage() const { return FGreaterImage.get(); }
  void SetGreaterImage(TZuzPicture* Value);
  TZuzPicture* LowerImage() const { return FLowerImage.get(); }
  void SetLowerImage(TZuzPicture* Value);
  TDeltaImageStyle ImageStyle() const { return FImageStyle; }
  // A new style reloads all three pictures from its set, except while
  // the series is read from a chart file, which holds the pictures.
  void SetImageStyle(TDeltaImageStyle Value);

private:
  void LoadImages();

  std::unique_ptr<TZuzPicture> FEqualImage;
  std::unique_ptr<TZuzPicture> FGreaterImage;
  TDeltaImageStyle FImageStyle = disSmiles;
  std::unique_ptr<TZuzPicture> FLowerImage;
};

// The image point and delta point series in the gallery ("ImagePoint"
// and "DeltaPoint" on Other); registering again adds nothing.
void RegisterImagePointSeries();
void UnRegisterImagePointSeries();
