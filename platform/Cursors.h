#pragma once
// The screen's cursor table: cursor numbers with their names, the standard
// ones shown as Qt's cursor shapes, and cursors a program adds (its own
// pictures, or cursor files) under numbers of its own. Controls and the
// screen cursor show a cursor through CursorOf, so an added cursor works
// wherever a number does.
//
// Cursor files: ".cur" (the icon format with the hot spot in each entry;
// the first entry is taken) and ".ani" (an animated cursor: its first frame
// is taken, still). Their bytes are untrusted: every offset and length is
// checked against the file.
#include "platform/Controls.h"

#include <QByteArray>
#include <QCursor>
#include <QImage>

#include <functional>
#include <optional>

// The cursor a number shows: an added one, else the standard shape (the
// arrow for numbers the table does not know).
QCursor CursorOf(TCursor Cursor);
// The number has a cursor: a standard one or an added one.
bool HasCursor(TCursor Cursor);
// Adds (or replaces) the cursor of a number; standard numbers may be
// replaced too.
void SetScreenCursor(TCursor Cursor, const QCursor& Shape);
void RemoveScreenCursor(TCursor Cursor);
// An added cursor at that number.
bool IsAddedCursor(TCursor Cursor);

// The size of a system cursor's picture on the primary screen, in pixels
// both ways: 32 at 96 dots per inch, more on a denser screen.
int32_t CursorSize();
// The picture of the cursor a number shows: an added cursor's own picture,
// else the picture of its standard shape at CursorSize() (transparent
// around the cursor, nothing at all for crNone); an empty image for a
// number the table has no cursor for.
QImage CursorPicture(TCursor Cursor);
// The picture of one of Qt's cursor shapes, Size pixels both ways, drawn as
// the system draws its cursors: white with a black outline; the arrow for
// a shape that has no picture of its own.
QImage CursorShapePicture(Qt::CursorShape Shape, int32_t Size);

// "crArrow" and the others of Controls.h, both ways.
bool IdentToCursor(const String& Ident, TCursor& Cursor);
bool CursorToIdent(TCursor Cursor, String& Ident);
// Calls Proc with every standard cursor name, in number order from
// crDefault down to crSizeAll.
void GetCursorValues(const std::function<void(const String& Ident)>& Proc);

// The cursor of a ".cur" or ".ani" file's bytes with its hot spot;
// std::nullopt for bytes that are no cursor.
std::optional<QCursor> CursorFromData(const QByteArray& Data);
// The cursor of a file read as ReadRegularFile (rtl/Files.h) reads it;
// std::nullopt for a file that cannot be read, is no regular file or is
// larger than MaxCursorFileSize (cursor files are small: a huge file is no
// cursor).
std::optional<QCursor> LoadCursorFromFile(const String& FileName);
constexpr int64_t MaxCursorFileSize = 16 * 1024 * 1024;
