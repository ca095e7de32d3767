#pragma once
// A picture that keeps an image file's bytes exactly as loaded (PNG, JPEG,
// GIF, BMP, icon, TIFF, enhanced and Windows metafiles ...) and decodes
// them (platform/PictureDecoder.h) when it is measured or drawn. The
// grid's hint information holds its picture as one.
//
// This is the picture's data side: loading, copying, streaming and
// measuring. Empty is True until bytes were loaded; Width and Height are 0
// until the picture was measured (loading from a file or stream measures,
// reading from a form does not) or drawn.
#include "platform/Bitmap.h"
#include "platform/Colors.h"

#include <QByteArray>

class TGPGraphics;

enum TPictureFormat : uint8_t { pfBMP, pfGIF, pfJPG, pfPNG, pfICO, pfTiff, pfMetaFile, pfNone };

// The format of image bytes by their leading magic numbers; pfNone below
// 44 bytes and for anything not recognised.
TPictureFormat FindPictureFormat(const uint8_t* Bytes, int64_t Size);

class TGDIPPicture : public TGraphic {
public:
  TGDIPPicture();
  ~TGDIPPicture() override;
  String ClassName() const override;
  // nullptr: cleared (OnClear fires). Another TGDIPPicture: its bytes. A
  // bitmap: its BMP file form. Any other graphic (a metafile ...): the
  // bytes it saves. A picture: its graphic, as above. Any other source, or
  // a graphic that cannot be saved, leaves the picture empty. Fires
  // OnChange.
  void Assign(TPersistent* Source) override;

  bool Empty() const override { return FIsEmpty; }
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  const QImage* DrawnImage() const override;
  std::unique_ptr<TGraphic> Clone() const override;

  // Stretched into Rect, turned by Angle degrees about the centre of the
  // picture's own size placed at Rect's top left; a BMP with
  // TransparentBitmap through a bitmap with automatic transparency.
  // Undecodable bytes draw nothing. Drawing any other picture measures it
  // (Width and Height), so a picture read from a form has its size once
  // it was shown.
  void Draw(TCanvas& ACanvas, const TRect& Rect) const override;
  // At its own size / into the rectangle, on a graphics the caller gives.
  void DrawImage(TGPGraphics* Graphics, int32_t X, int32_t Y) const;
  void DrawImageRect(TGPGraphics* Graphics, int32_t X, int32_t Y, int32_t W, int32_t H) const;

  // Any failure leaves the picture empty, as does a name that is no regular
  // file or a file larger than MaxGraphicFileSize (platform/Bitmap.h),
  // refused unread.
  void LoadFromFile(const String& FileName) override;
  // RCDATA resources of the program; a missing name loads nothing.
  void LoadFromResourceName(const String& Name);
  // The RCDATA resource registered under "#" and the number; a number
  // without one raises EResNotFound.
  void LoadFromResourceID(int32_t ResID);
  // "RES://" and a resource name, "FILE://" and a path (either in any
  // case); any other address loads nothing.
  void LoadFromURL(const String& URL);
  // The whole stream from its start, wherever it stands, measured; nullptr
  // loads nothing.
  void LoadFromStream(TStream& Stream) override;
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream& Stream) const override;
  const QByteArray& Data() const { return FData; }
  TPictureFormat GetPictureFormat() const;
  // Decodes the bytes to take the size; False when empty or undecodable.
  bool GetImageSizes();

  const String& FileName() const { return FFileName; }
  // Degrees the picture is turned by when drawn.
  int32_t Angle() const { return FAngle; }
  void SetAngle(int32_t Value) { FAngle = Value; }
  bool TransparentBitmap() const { return FTransparentBitmap; }
  void SetTransparentBitmap(bool Value) { FTransparentBitmap = Value; }
  // Kept for whoever sets them; the drawing does not look at them.
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor Value) { FBackgroundColor = Value; }

  // The picture itself, for callers that take a picture's graphic.
  TGDIPPicture* Graphic() { return this; }

  // Forms carry the bytes as the binary value "Data": WriteData writes them
  // unchanged, ReadData takes the rest of the stream without measuring it
  // (the size stays 0 until the picture is measured or drawn) and fires no
  // change event.
  void DefineProperties(TFiler* Filer) override;
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream) const { SaveToStream(Stream); }

  TNotifyEvent OnClear;

private:
  void SetBytes(const QByteArray& Bytes);

  String FFileName;
  QByteArray FData;
  bool FIsEmpty = true;
  // Drawing measures the picture too.
  mutable int32_t FWidth = 0;
  mutable int32_t FHeight = 0;
  bool FDoubleBuffered = false;
  TColor FBackgroundColor = clNone;
  bool FTransparentBitmap = true;
  int32_t FAngle = 0;
  mutable std::unique_ptr<QImage> FDecoded;
};
