#pragma once
// The clipboard's text and pictures (the stand-in of the framework's
// clipboard object). Needs the Qt application object; main thread only.
#include "rtl/Types.h"

class TGraphic;

bool ClipboardHasText();
// Empty when the clipboard holds no text.
String ClipboardAsText();
void SetClipboardAsText(const String& Text);
// A picture: a bitmap as an image; a metafile as its image and, beside
// it, its file bytes as "image/x-emf" (enhanced) or "image/x-wmf", for
// programs that paste drawings. An empty graphic clears the clipboard.
void SetClipboardGraphic(const TGraphic* Graphic);
