#include "platform/Cursors.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"

#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <map>

Qt::CursorShape CursorShapeOf(TCursor C); // Controls.cpp

namespace {

struct TCursorName {
  TCursor Cursor;
  const char* Ident;
};

const TCursorName CursorNames[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

std::map<TCursor, QCursor>& Added()
{
  static std::map<TCursor, QCursor> Table;
  return Table;
}

bool IsStandard(TCursor C)
{
  for (const TCursorName& N : CursorNames)
    if (N.Cursor == C)
      return true;
  return false;
}

uint16_t U16(const QByteArray& D, qsizetype At) { return qFromLittleEndian<uint16_t>(D.constData() + At); }
uint32_t U32(const QByteArray& D, qsizetype At) { return qFromLittleEndian<uint32_t>(D.constData() + At); }

std::optional<QCursor> FromCur(const QByteArray& D)
{
  // Header: reserved 0, type 2 (cursor), entry count; then 16-byte entries.
  if (D.size() < 22 || U16(D, 0) != 0 || U16(D, 2) != 2 || U16(D, 4) < 1)
    return std::nullopt;
  const int HotX = U16(D, 10);
  const int HotY = U16(D, 12);
  const uint32_t Size = U32(D, 14);
  const uint32_t Offset = U32(D, 18);
  if (Offset >= static_cast<uint32_t>(D.size()) || Size > static_cast<uint32_t>(D.size()) - Offset)
    return std::nullopt;
  QImage Image = QImage::fromData(D, "CUR");
  if (Image.isNull())
    Image = QImage::fromData(D, "ICO");
  if (Image.isNull())
    return std::nullopt;
  return QCursor(QPixmap::fromImage(Image), std::min(HotX, Image.width() - 1), std::min(HotY, Image.height() - 1));
}

// The first "icon" chunk of an animated cursor (RIFF "ACON").
std::optional<QByteArray> FirstAniFrame(const QByteArray& D)
{
  if (D.size() < 12 || !D.startsWith("RIFF") || D.mid(8, 4) != "ACON")
    return std::nullopt;
  qsizetype At = 12;
  while (At + 8 <= D.size()) {
    const QByteArray Id = D.mid(At, 4);
    const uint32_t Len = U32(D, At + 4);
    const qsizetype Body = At + 8;
    if (Len > static_cast<uint32_t>(D.size() - Body))
      return std::nullopt;
    if (Id == "LIST") {
      // A list's own chunks follow its 4-byte kind.
      At = Body + 4;
      continue;
    }
    if (Id == "icon")
      return D.mid(Body, Len);
    At = Body + Len + (Len & 1);
  }
  return std::nullopt;
}

} // namespace

QCursor CursorOf(TCursor Cursor)
{
  const auto It = Added().find(Cursor);
  if (It != Added().end())
    return It->second;
  return QCursor(CursorShapeOf(Cursor));
}

bool HasCursor(TCursor Cursor) { return IsStandard(Cursor) || Added().count(Cursor) > 0; }

void SetScreenCursor(TCursor Cursor, const QCursor& Shape) { Added()[Cursor] = Shape; }

void RemoveScreenCursor(TCursor Cursor) { Added().erase(Cursor); }

bool IsAddedCursor(TCursor Cursor) { return Added().count(Cursor) > 0; }

bool IdentToCursor(const String& Ident, TCursor& Cursor)
{
  for (const TCursorName& N : CursorNames)
    if (Ident.compare(QLatin1String(N.Ident), Qt::CaseInsensitive) == 0) {
      Cursor = N.Cursor;
      return true;
    }
  return false;
}

bool CursorToIdent(TCursor Cursor, String& Ident)
{
  for (const TCursorName& N : CursorNames)
    if (N.Cursor == Cursor) {
      Ident = QLatin1String(N.Ident);
      return true;
    }
  return false;
}

void GetCursorValues(const std::function<void(const String&)>& Proc)
{
  for (const TCursorName& N : CursorNames)
    Proc(QLatin1String(N.Ident));
}

std::optional<QCursor> CursorFromData(const QByteArray& Data)
{
  if (std::optional<QByteArray> Frame = FirstAniFrame(Data))
    return FromCur(*Frame);
  return FromCur(Data);
}

std::optional<QCursor> LoadCursorFromFile(const String& FileName)
{
  QByteArray Data;
  try {
    Data = ReadRegularFile(FileName, MaxCursorFileSize);
  } catch (const Exception&) {
    return std::nullopt;
  }
  return CursorFromData(Data);
}
