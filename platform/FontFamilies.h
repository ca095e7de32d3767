#pragma once
// The font families the windows and charts name, the same on every machine.
// Arial, Times New Roman and Courier New are drawn with the Liberation
// fonts, which are made metrically compatible with them, and the families
// the chart themes name (Verdana, Tahoma, Lucida Console, Roboto Th) with
// open families of close widths (DejaVu Sans for the first two, DejaVu
// Sans Mono, Roboto Thin), whatever a machine has installed under those
// names or in their place: another font package (the URW fonts that come
// with Ghostscript, a surveyor's desktop) would otherwise have a name
// resolve to a family of other widths, and text, layouts and images would
// differ from machine to machine.
#include "rtl/Types.h"

#include <QStringList>

// Maps the names onto their families: for the fonts this
// layer and the chart canvas make (through FontFamilyFor) and for Qt's own
// font matching (substitutions, for widgets that name a family). Loads a
// family's files into the application's font database when the system's
// does not list it. Needs the GUI application object; main thread only,
// before any painting; calling it again does it again. Returns the names
// whose family is not installed (none on a machine set up with the README's
// commands); each is logged, and such a name is left to Qt's matching.
QStringList InstallFontFamilies();

// The family a font name is drawn with: for the mapped names (in any case)
// their family once installed, else Name itself.
String FontFamilyFor(const String& Name);

// The system's private fonts from memory: the fonts of a TrueType (or
// OpenType) file held in memory, added for this process only. Returns a
// handle, 0 when the data holds no font or there is no GUI application
// (and so no font database) yet; NumFonts, when given, receives how many
// families the data added. Reserved is unused. Main thread only.
int32_t AddFontMemResourceEx(const void* Data, uint32_t Size, void* Reserved, uint32_t* NumFonts);
// Removes what AddFontMemResourceEx added; false for 0 or an unknown handle.
bool RemoveFontMemResourceEx(int32_t Handle);
// The families a handle of AddFontMemResourceEx added (none for 0).
QStringList FontMemResourceFamilies(int32_t Handle);
