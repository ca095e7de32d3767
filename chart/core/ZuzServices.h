#pragma once
// The platform services the whole chart library shares: the millisecond
// clock, the rubber-band pen, the clipboard text, bitmap resources by
// name, switching and freeing controls, opening URLs, listing files, form
// placement kept with the editor options, the translation of forms, and a
// stack of strings. Main thread only.
#include "rtl/StringList.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

class TBitmap;
class TCanvas;
class TControl;
class TCustomForm;
class TCustomZuzPanel;
class TPersistent;
class TStream;
class TWinControl;
class TZuzPen;

// The multimedia timer's millisecond count as a floating-point value. A
// double holds every count exactly: in single precision the milliseconds
// would run together in steps of 2 ms after some hours and of seconds
// after weeks of uptime.
double ZuzTickCount();

// Gives Panel's canvas Pen in the colour (0xFFFFFF - the panel's back
// colour) XOR the pen's colour with the pen mode pmNotXor: drawing the same
// figure twice leaves the picture as it was (rubber bands).
void ZuzPrepareXorPen(TCustomZuzPanel* Panel, TZuzPen* Pen);

void ZuzCopyClipboard(const String& St);

// The resource type of the library's bitmaps.
inline const char* const RT_BITMAP = "BITMAP";

// Loads the bitmap resource Name into ABitmap; false (and ABitmap as it
// was) when there is none.
bool ZuzLoadBitmap(TBitmap* ABitmap, const String& Name);
// The bitmap Name1 when there is one, else Name2; false (and ABitmap as it
// was) when neither is there or the one found cannot be read.
bool ZuzLoadBitmap(TBitmap* ABitmap, const String& Name1, const String& Name2);

// The editor icon of a chart element (a series, tool, function or shape):
// the bitmap named after AObject's class, else the one named after its
// parent class; false (and ABitmap as it was) when neither is there.
bool ZuzGetBitmapEditor(const TPersistent* AObject, TBitmap* ABitmap);
// Draws that icon on Canvas with its top-left at (X, Y). An element without
// one is offered to ZuzBitmapEditorStandIn, which a library above may set
// (the editor's: a picture of a series' kind); without it, or when it
// declines, nothing is drawn.
void ZuzDrawBitmapEditor(TCanvas* Canvas, const TPersistent* Element, int32_t X, int32_t Y);
extern std::function<bool(const TPersistent* Element, TBitmap* ABitmap)> ZuzBitmapEditorStandIn;

// Sets Enabled on every control given (nullptr entries are skipped).
void EnableControls(bool Enable, std::span<TControl* const> Controls);
// Frees AControl's child controls one by one until it has none.
void RemoveControls(TWinControl* AControl);

// Translation of a form or control with its children: a program that
// translates its user interface installs the hook, which is handed the
// control and the child controls to leave out. Nothing in the library
// installs it.
using TZuzTranslateControlHook =
    std::function<void(TControl* AControl, std::span<const TControl* const> ExcludeChildren)>;
extern TZuzTranslateControlHook ZuzTranslateControlHook;
// Hands AControl to the hook when one is installed. Without it, but with a
// text translation installed (ZuzTranslateStringHook), the captions of
// AControl and its children pass through that (texts that are data, in
// edits, memos, combo and list boxes, are left alone, and so are the
// controls of ExcludeChildren); without either nothing changes.
void ZuzTranslateControl(TControl* AControl, std::initializer_list<const TControl*> ExcludeChildren = {});

// Told the bytes a download holds so far before each piece is read; set
// Cancel to stop it.
using TZuzProgress = std::function<void(int64_t Size, bool& Cancel)>;
// Fetches a URL into a stream (URL, stream, whether a fresh copy is enough
// without the no-cache request, progress callback or empty); 0 on success,
// else the download's error code. Empty unless the chart files install
// their downloader.
extern std::function<int32_t(const String& URL, TStream* Stream, bool ReloadOnly, const TZuzProgress& Progress)>
    ZuzDownloadHook;

// Opens URL (or a document) with the desktop's default handler; 33 when it
// was handed over (values above 32 mean success, as the shell answers),
// else 2.
int32_t ZuzGotoURL(const String& URL);
// What ZuzGotoURL hands the target to instead of the desktop when set (true:
// handed over); tests record the targets through it.
extern std::function<bool(const String& URL)> ZuzURLOpener;

// The names (without folder) of the files, not folders, that match the
// path mask ("dir/*.png"); a new list the caller owns.
std::unique_ptr<TStringList> ZuzGetFilesFromDir(const String& Mask);

// Form placement under Key (a section of the editor options file): with
// Position, "Left" and "Top" (negative read as 0; the form's placement
// becomes designed); with Size, "Maximized", "Width" and "Height" (at
// least 100 each). A form that would lie beyond the screen is moved back
// onto it. Saving writes Left/Top and Width/Height only when not
// maximised, and always "Maximized" with Size.
void ZuzLoadFormPosition(TCustomForm* Form, const String& Key, bool Position, bool Size);
void ZuzSaveFormPosition(TCustomForm* Form, const String& Key, bool Position, bool Size);

// A last-in, first-out stack of strings on top of the list.
class TStringsStack : public TStringList {
public:
  // Returns the new top's index (Count - 1).
  int32_t Push(const String& Value);
  // Removes and returns the top; the empty string when empty.
  String Pop();
};

// Rewrites Stream, which holds a component in text form ("object Name:
// Class ... end"), as XML: objects become elements named after their class
// (with a Name attribute), dotted property paths nested elements, lists and
// collections elements of their own, and other properties empty elements
// with a value attribute; with AddHeader the XML declaration first, and
// the text in the encoding it names (UTF-16 little-endian with its
// byte-order mark for "UTF-16"; 8-bit text otherwise, as without a
// declaration). A line that fits none of these raises EConvertError
// "Wrong DFM format: <line>" and leaves Stream as it was.
void ConvertTextToXML(TStream& Stream, bool AddHeader);
