#pragma once
// The common dialogs the chart editor asks (besides the colour and font
// dialogs of StdActns.h): a Yes/No question, file choosers for pictures,
// text files and cursor files, and a folder browser. Each is Qt's own
// dialog behind a replaceable function, so that tests answer it instead of
// a user; put the default back by assigning the matching Default... value.
// Main thread only; each runs modally.
#include "platform/GraphicsTypes.h"
#include "platform/ModalResult.h"
#include "rtl/Types.h"

#include <functional>

class TComponent;
class TGraphic;

// A confirmation question with Yes and No buttons at screen position
// (X, Y), or where the platform puts it when X is -1; true only for Yes.
extern std::function<bool(const String& Message, int32_t X, int32_t Y)> YesNoDialogExecute;
bool DefaultYesNoDialog(const String& Message, int32_t X, int32_t Y);

// A confirmation question with Yes, No and Cancel buttons, centred by the
// platform: mrYes, mrNo, or mrCancel (also when the box is closed).
extern std::function<TModalResult(const String& Message)> YesNoCancelDialogExecute;
TModalResult DefaultYesNoCancelDialog(const String& Message);

// A message with an OK button, centred by the platform.
extern std::function<void(const String& Message)> ShowMessageExecute;
void DefaultShowMessage(const String& Message);
void ShowMessage(const String& Message);

// An error message (error icon, OK button) with Caption as its title; it
// blocks every window of the program until it is answered.
extern std::function<void(const String& Caption, const String& Message)> ShowErrorMessageExecute;
void DefaultShowErrorMessage(const String& Caption, const String& Message);

// A one-line input box: Caption, Prompt and the text to start with; true
// with the typed text in Value on OK, false with Value unchanged.
extern std::function<bool(const String& Caption, const String& Prompt, String& Value)> InputQueryExecute;
bool DefaultInputQuery(const String& Caption, const String& Prompt, String& Value);
bool InputQuery(const String& Caption, const String& Prompt, String& Value);

// The kind of file an open or save dialog chooses.
struct TFileDialogRequest {
  String Title;
  // "Name|*.a;*.b|Other|*.c", the framework's filter notation.
  String Filter;
  String DefaultExt;
  String InitialDir;
  String FileName;
  bool Save = false;
  // Save: ask before replacing an existing file.
  bool OverwritePrompt = false;
  // The filter entry (from 1) chosen when the dialog opens.
  int32_t FilterIndex = 1;
  // The component the dialog belongs to: a control's window is the
  // dialog's parent; without one the dialog stands alone.
  TComponent* Owner = nullptr;
};

// What a dialog that reports its filter answers: the chosen file's full
// name (empty on Cancel) and the filter entry (from 1) left chosen.
struct TFileDialogAnswer {
  String FileName;
  int32_t FilterIndex = 0;
};

// Shows an open or save dialog; the chosen file's full name on OK, an
// empty string on Cancel.
extern std::function<String(const TFileDialogRequest& Request)> FileDialogExecute;
String DefaultFileDialog(const TFileDialogRequest& Request);

// An open or save dialog whose answer names the filter entry too, for
// callers that write the file type the user picked; Qt's own (non-native)
// dialog, the same on every desktop. With DefaultExt set, a name typed
// without extension gets the chosen entry's extension (its first pattern's;
// DefaultExt for an entry such as "*.*"), as the common save dialog does.
extern std::function<TFileDialogAnswer(const TFileDialogRequest& Request)> FilterFileDialogExecute;
TFileDialogAnswer DefaultFilterFileDialog(const TFileDialogRequest& Request);

// The extension a name typed without one gets under each entry of Filter
// (in entry order), as the common save dialog gives it: the entry's first
// pattern's ("*.bmp" gives "bmp"), or DefaultExt where that names no single
// extension ("*.*", "*").
QStringList FilterSuffixes(const String& Filter, const String& DefaultExt);

// The filter of every picture format the platform reads ("All pictures"
// first, then one entry per format).
String GraphicFilter();
// The filter of the file forms of Graphic's class, one entry per form:
// "Bitmaps (*.bmp)" for a bitmap, else "description (*.ext)" for each
// extension registered for the class (TPicture::RegisterFileFormat), in
// the order of registration; empty for a class with none.
String GraphicFilter(const TGraphic& Graphic);

// The print dialog with a page range, owned by Owner (its window is the
// dialog's parent when it has one): From..To within Min..Max shown, and on
// OK the chosen range in From and To (true); false on Cancel. The
// platform's printer is a PDF file, so the dialog chooses pages only.
extern std::function<bool(TComponent* Owner, int32_t Min, int32_t Max, int32_t& From, int32_t& To)>
    PrintRangeDialogExecute;
bool DefaultPrintRangeDialog(TComponent* Owner, int32_t Min, int32_t Max, int32_t& From, int32_t& To);

// The folder browser: starting at Folder; with a Root it shows only Root
// and the folders below it (a start outside Root starts at Root). True with
// the chosen folder in Folder on OK, false with Folder unchanged.
extern std::function<bool(const String& Caption, const String& Root, String& Folder)> FolderDialogExecute;
bool DefaultFolderDialog(const String& Caption, const String& Root, String& Folder);
