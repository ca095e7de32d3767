#pragma once
// The EMF+ records that GDI+ and LibreOffice put into an enhanced
// metafile's comment records, for the metafile player (MetafileReader.cpp):
// figures, lines, paths, regions, text and pictures drawn with GDI+'s
// brushes and pens, alpha included, under its world and page transforms
// and clips. A file that carries them is drawn from them; its enhanced
// records are drawn only where an EMF+ record hands the drawing back to
// them (GetDC), up to the next EMF+ record, as GDI+ plays such files.
// Files without EMF+ records are drawn from their enhanced records alone.
//
// The records are checked whole before the file is played
// (CheckEmfPlusRecords); while playing, reads stay inside each record and
// every figure, point and picture pixel is counted through the host, as
// the metafile player counts its own.
//
// GUI thread (text is laid out with the application's fonts).
#include "rtl/Types.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QByteArray;
class QImage;
class QPainter;

// The first word of a comment record's data that holds EMF+ records: "EMF+".
constexpr uint32_t EmfPlusSignature = 0x2B464D45;

// What the metafile player lends the EMF+ player.
struct TEmfPlusHost {
  QPainter* Painter = nullptr;
  // The picture in its own pixels, and its reference device's pixels (the
  // space EMF+ records end in) mapped onto them.
  QRectF PictureRect;
  QTransform DeviceToPicture;
  // The painter's clip when the play began (picture pixels), if any.
  std::optional<QPainterPath> OuterClip;
  // Counts the work of a figure covering Box (picture pixels) plus Extra;
  // false when the play is to stop or Box is beyond what is drawn.
  std::function<bool(const QRectF& Box, int64_t Extra)> Draws;
  // Counts work that draws nothing (points read, pictures decoded); false
  // when the play is to stop.
  std::function<bool(int64_t Work)> Spend;
  std::function<void(const String& Why)> Fail;
  // A metafile held in a picture object, at its own size on transparent
  // pixels (null when it cannot be drawn).
  std::function<QImage(const QByteArray& Bytes)> NestedMetafile;
};

// True when the EMF+ records in Data (after the signature) each fit in
// Size bytes and in their own size.
bool CheckEmfPlusRecords(const uchar* Data, uint32_t Size);

class TEmfPlusPlayer {
public:
  explicit TEmfPlusPlayer(const TEmfPlusHost& Host);
  ~TEmfPlusPlayer();
  TEmfPlusPlayer(const TEmfPlusPlayer&) = delete;
  TEmfPlusPlayer& operator=(const TEmfPlusPlayer&) = delete;

  // Plays the EMF+ records of one comment (Data: after the signature).
  // A record that reads past its own bytes marks the play damaged.
  void Play(const uchar* Data, uint32_t Size);
  // Whether an EMF+ header has been read: from then on the file is drawn
  // from its EMF+ records.
  bool Started() const;
  // True while the enhanced records are drawn: until the EMF+ header, and
  // from a GetDC record to the next EMF+ record.
  bool DrawsEnhancedRecords() const;
  bool Damaged() const;

private:
  struct Impl;
  std::unique_ptr<Impl> D;
};
