#pragma once
// The record numbers and constants of the two metafile forms, as the
// metafile writer (Metafile.cpp) writes them and the metafile player
// (MetafileReader.cpp) reads them: enhanced records are 32-bit types with
// sizes in bytes, Windows records 16-bit functions with sizes in words; and
// the checked reader of one record's bytes both players use.
#include <QtEndian>

#include <cstdint>
#include <cstring>

class QByteArray;

// True when Bytes begin as a metafile of either form (a look at the first
// bytes only).
bool IsMetafile(const QByteArray& Bytes);

namespace MetaRecords {

// Enhanced record types.
enum : uint32_t {
  EMR_HEADER = 1,
  EMR_POLYBEZIER = 2,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_SETBRUSHORGEX = 13,
  EMR_EOF = 14,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_EXCLUDECLIPRECT = 29,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SETWORLDTRANSFORM = 35,
  EMR_MODIFYWORLDTRANSFORM = 36,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_LINETO = 54,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62,
  EMR_STROKEANDFILLPATH = 63,
  EMR_STROKEPATH = 64,
  EMR_SELECTCLIPPATH = 67,
  EMR_COMMENT = 70,
  EMR_ABORTPATH = 68,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYBEZIER16 = 85,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89,
  EMR_POLYPOLYLINE16 = 90,
  EMR_POLYPOLYGON16 = 91,
  EMR_CREATEDIBPATTERNBRUSHPT = 94,
  EMR_EXTCREATEPEN = 95,
  EMR_GRADIENTFILL = 118,
};

// Windows metafile functions.
enum : uint16_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_CREATEPALETTE = 0x00F7,
  META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103,
  META_SETPOLYFILLMODE = 0x0106,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_DELETEOBJECT = 0x01F0,
  META_CREATEPATTERNBRUSH = 0x01F9,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_SETVIEWPORTORG = 0x020D,
  META_SETVIEWPORTEXT = 0x020E,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_EXCLUDECLIPRECT = 0x0415,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_TEXTOUT = 0x0521,
  META_POLYPOLYGON = 0x0538,
  META_ROUNDRECT = 0x061C,
  META_CREATEREGION = 0x06FF,
  META_EXTTEXTOUT = 0x0A32,
  META_DIBSTRETCHBLT = 0x0B41,
  META_STRETCHDIB = 0x0F43,
};

constexpr uint32_t PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5;
constexpr uint32_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2;
constexpr uint32_t GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1, GRADIENT_FILL_TRIANGLE = 2;
constexpr uint32_t SRCCOPY = 0x00CC0020;
// Background modes.
constexpr int32_t MetaTransparent = 1, MetaOpaque = 2;
constexpr uint32_t ETO_OPAQUE = 2, ETO_CLIPPED = 4;
// The first bytes of a placeable Windows metafile.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
// Reference device of the enhanced header written: 96 pixels per inch.
constexpr int MetaDpi = 96;

// What one play of a metafile keeps within: saved states, edges of a clip
// shape, and characters of one text record drawn (the writer writes at
// most this many; the rest are passed over).
constexpr size_t MaxSavedStates = 10000;
constexpr int MaxClipElements = 1 << 16;
constexpr uint32_t MaxTextCharacters = 8192;

// Every number is read through the record it belongs to: a read outside the
// record marks it damaged (Bad) and gives 0.
class TMetaRec {
public:
  TMetaRec(const uchar* Data, uint32_t Size) : D(Data), N(Size) {}
  uint32_t Size() const { return N; }
  // Count items of Item bytes each at At, all inside the record.
  bool Fits(uint64_t At, uint64_t Count, uint64_t Item)
  {
    if (At > N || Count > N || At + Count * Item > N) {
      Bad = true;
      return false;
    }
    return true;
  }
  bool Holds(uint64_t At, uint64_t Bytes) const { return At + Bytes <= N; }
  uint8_t U8(uint64_t At) { return Fits(At, 1, 1) ? D[At] : 0; }
  uint16_t U16(uint64_t At) { return Fits(At, 2, 1) ? qFromLittleEndian<uint16_t>(D + At) : 0; }
  int16_t I16(uint64_t At) { return int16_t(U16(At)); }
  uint32_t U32(uint64_t At) { return Fits(At, 4, 1) ? qFromLittleEndian<uint32_t>(D + At) : 0; }
  int32_t I32(uint64_t At) { return int32_t(U32(At)); }
  float F32(uint64_t At)
  {
    const uint32_t U = U32(At);
    float F;
    std::memcpy(&F, &U, 4);
    return F;
  }
  const uchar* Bytes(uint64_t At) const { return D + At; }
  bool Bad = false;

private:
  const uchar* D;
  uint32_t N;
};

} // namespace MetaRecords
