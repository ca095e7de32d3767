#pragma once
// HTML: the grid as a table with one element per base cell, its look as
// CSS classes, links for addresses and cell images as JPEG files (each
// cell kind's content comes from its row in CellKinds.h). The grid's
// SaveToHTMLString, SaveToHTML and AppendToHTML hand their calls to this
// class. Main thread only.
#include "rtl/Types.h"

class TZurEvoderOzod;

class TGridHTMLFormat {
public:
  explicit TGridHTMLFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  // Links are made for addresses with URLShow; the images go to
  // HTMLSettings.ImageFolder below Dir (with "/" separators and a final
  // "/"). Plain cell texts are escaped, mini-HTML keeps its markup;
  // with HTMLSettings.ConvertSpecialChars every text is converted to
  // entities. A CR in a text becomes a break, an LF stays.
  String SaveToHTMLString(const String& Dir);
  // Without Unicode the file is 7-bit: other characters go as character
  // references. Show or HTMLSettings.AutoPreview opens it (ShellOpen).
  void SaveToHTML(const String& FileName, bool Show = false, bool Unicode = true);
  void AppendToHTML(const String& FileName, bool Show = false, bool Unicode = true);

private:
  void OutputToHTML(const String& FileName, bool Append, bool Show, bool Unicode);

  TZurEvoderOzod& Grid;
};
