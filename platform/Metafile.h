#pragma once
// Metafiles: pictures kept as drawing commands. A TMetafileCanvas records
// what is drawn on it; once it is freed its metafile holds the picture and
// can write it as an enhanced metafile (EMF) or as a placeable Windows
// metafile (WMF, the 16-bit form), in device pixels of the recording.
// Both forms carry lines, polygons, paths (as polygons and polylines),
// ellipses, text and pictures as records of their own, so programs that
// read them keep lines and texts apart. A metafile file of either form is
// read through the metafile player (MetafileReader.h) and kept as it was
// read. Main thread only.
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <memory>

class QByteArray;
class QPicture;

class TMetafile : public TGraphic {
public:
  TMetafile();
  ~TMetafile() override;
  String ClassName() const override;
  // From another metafile: a copy of it; nullptr empties the metafile.
  void Assign(TPersistent* Source) override;

  bool Empty() const override;
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  // The picture rendered at its size (made on first use).
  const QImage* DrawnImage() const override;
  std::unique_ptr<TGraphic> Clone() const override;
  bool IsMetafile() const override { return true; }

  // At least 1 x 1.
  void SetSize(int32_t W, int32_t H);
  // Which form SaveToStream writes: EMF (True, the default) or WMF.
  bool Enhanced() const { return FEnhanced; }
  void SetEnhanced(bool Value) { FEnhanced = Value; }

  // The file bytes of the form Enhanced chooses: a file read in that form
  // as it was read.
  QByteArray Bytes() const;
  void SaveToStream(TStream& Stream) const override;
  // The rest of Stream as a metafile of either form (Enhanced then tells
  // which). Raises EInvalidGraphic, saying why, for bytes that are no
  // metafile or are damaged; the metafile is then as it was.
  void LoadFromStream(TStream& Stream) override;

  // Component streams carry a metafile as bitmaps are carried: a 32-bit
  // byte count, then the file (none for an empty metafile).
  void WriteData(TStream& Stream) const;
  void ReadData(TStream& Stream);

  // The recorded commands (platform glue).
  const QPicture& Picture() const { return *FPicture; }
  void SetPicture(const QPicture& Value);

private:
  std::unique_ptr<QPicture> FPicture;
  // The file read, drawn and written as it is while its form is kept.
  QByteArray FRead;
  bool FReadEnhanced = true;
  mutable std::unique_ptr<QImage> FDrawn;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  bool FEnhanced = true;
  bool FRecorded = false;
};

// A device canvas that records into a metafile (of the metafile's size);
// the metafile receives the picture when the canvas is freed.
class TMetafileCanvas : public TCanvas {
public:
  explicit TMetafileCanvas(TMetafile* Metafile);
  ~TMetafileCanvas() override;
  String ClassName() const override;

private:
  struct Impl;
  std::unique_ptr<Impl> M;
};

// The file bytes of a recorded picture of W x H pixels.
QByteArray MetafileToEmf(const QPicture& Picture, int32_t W, int32_t H);
QByteArray MetafileToWmf(const QPicture& Picture, int32_t W, int32_t H);
