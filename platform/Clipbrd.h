#pragma once
// The clipboard's text and pictures (the stand-in of the framework's
// clipboard object). Needs the Qt application object; main thread only.
#include "rtl/Types.h"

class QByteArray;
class TGraphic;

bool ClipboardHasText();
// Empty when the clipboard holds no text.
String ClipboardAsText();
void SetClipboardAsText(const String& Text);
// A picture: a bitmap as an image; a metafile as its image and, beside
// it, its file bytes as "image/x-emf" (enhanced) or "image/x-wmf", for
// programs that paste drawings. An empty graphic clears the clipboard.
void SetClipboardGraphic(const TGraphic* Graphic);

// Registered formats (a name such as "TZurEvoderOzod Cells") beside the
// clipboard's other contents. Adding keeps what is there and replaces only
// the data of that format; an empty QByteArray comes back when the
// clipboard does not hold the format.
void AddClipboardFormatData(const String& FormatName, const QByteArray& Data);
bool ClipboardHasFormat(const String& FormatName);
QByteArray ClipboardFormatData(const String& FormatName);
