/*
 * Defines the replaceable message variables and fills them with the English constants while the
 * program's static objects are built. The QString values are made at run time, so a static
 * initialiser in another source file may run before them and must not read them. They are plain
 * mutable globals with no lock: replace the texts before a second thread starts reading. A new
 * caption needs a constant and an extern declaration in the header as well as its definition here.
 */
#include "chart/canvas/CanvasMessages.h"

String ZuzMsg_DefaultFontName = QString::fromLatin1(ZuzCanvasText::DefaultFontName);
// The size is text like the rest, "8" at first, so a reader that wants a number has to convert it.
String ZuzMsg_DefaultFontSize = QString::fromLatin1(ZuzCanvasText::DefaultFontSize);

// fromLatin1 turns one byte into one character, so a constant with text outside Latin-1 would come
// out garbled.
String ZuzMsg_Blur = QString::fromLatin1(ZuzCanvasText::Blur);
String ZuzMsg_Resize = QString::fromLatin1(ZuzCanvasText::Resize);
String ZuzMsg_Crop = QString::fromLatin1(ZuzCanvasText::Crop);
String ZuzMsg_Invert = QString::fromLatin1(ZuzCanvasText::Invert);
String ZuzMsg_GrayScale = QString::fromLatin1(ZuzCanvasText::GrayScale);
String ZuzMsg_Mosaic = QString::fromLatin1(ZuzCanvasText::Mosaic);
String ZuzMsg_Flip = QString::fromLatin1(ZuzCanvasText::Flip);
String ZuzMsg_Reverse = QString::fromLatin1(ZuzCanvasText::Reverse);
String ZuzMsg_Brightness = QString::fromLatin1(ZuzCanvasText::Brightness);
String ZuzMsg_Color = QString::fromLatin1(ZuzCanvasText::Color);
String ZuzMsg_ColorReplacer = QString::fromLatin1(ZuzCanvasText::ColorReplacer);
// One string with its commas, not three captions.
String ZuzMsg_HueLumSat = QString::fromLatin1(ZuzCanvasText::HueLumSat);
String ZuzMsg_Sharpen = QString::fromLatin1(ZuzCanvasText::Sharpen);
String ZuzMsg_GammaCorrection = QString::fromLatin1(ZuzCanvasText::GammaCorrection);
String ZuzMsg_Emboss = QString::fromLatin1(ZuzCanvasText::Emboss);
String ZuzMsg_Contrast = QString::fromLatin1(ZuzCanvasText::Contrast);
String ZuzMsg_AntiAlias = QString::fromLatin1(ZuzCanvasText::AntiAlias);
String ZuzMsg_Rotate = QString::fromLatin1(ZuzCanvasText::Rotate);
String ZuzMsg_Mirror = QString::fromLatin1(ZuzCanvasText::Mirror);
String ZuzMsg_Tile = QString::fromLatin1(ZuzCanvasText::Tile);
String ZuzMsg_Bevel = QString::fromLatin1(ZuzCanvasText::Bevel);
String ZuzMsg_Equalize = QString::fromLatin1(ZuzCanvasText::Equalize);
String ZuzMsg_Zoom = QString::fromLatin1(ZuzCanvasText::Zoom);
String ZuzMsg_Sobel = QString::fromLatin1(ZuzCanvasText::Sobel);
String ZuzMsg_Sepia = QString::fromLatin1(ZuzCanvasText::Sepia);

String ZuzMsg_Width = QString::fromLatin1(ZuzCanvasText::Width);
String ZuzMsg_Height = QString::fromLatin1(ZuzCanvasText::Height);
String ZuzMsg_Left = QString::fromLatin1(ZuzCanvasText::Left);
String ZuzMsg_Top = QString::fromLatin1(ZuzCanvasText::Top);
String ZuzMsg_Smooth = QString::fromLatin1(ZuzCanvasText::Smooth);
String ZuzMsg_Percent = QString::fromLatin1(ZuzCanvasText::Percent);
String ZuzMsg_Back = QString::fromLatin1(ZuzCanvasText::Back);
String ZuzMsg_Autosize = QString::fromLatin1(ZuzCanvasText::Autosize);
String ZuzMsg_Columns = QString::fromLatin1(ZuzCanvasText::Columns);
String ZuzMsg_Rows = QString::fromLatin1(ZuzCanvasText::Rows);
