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
// An HTML document as "text/html" (the platform adds its own clipboard
// header where it needs one) beside Text as the plain text; replaces the
// clipboard's contents.
void SetClipboardHTML(const String& HTML, const String& Text);
// Empty when the clipboard holds no HTML.
String ClipboardHTML();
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
