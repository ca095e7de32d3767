#pragma once
// Picture export formats: each format class turns a chart panel into a
// picture of one file type and writes it to a stream, a file or the
// clipboard, describes itself for the file dialogs, and may offer an
// options form the export dialog embeds. The classes live in one registry
// in registration order (the metafile format, then the bitmap format);
// the save and export dialogs build their filters and lists from it.
//
// Main thread only; the registry has no lock (formats register at start).
#include "platform/GraphicsTypes.h"
#include "rtl/Object.h"

#include <memory>
#include <vector>

class TCustomZuzPanel;
class TForm;
class TGraphic;
class TStream;
class TStringList;
struct TFileDialogRequest;
enum TPixelFormat : uint8_t;
class TBitmap;
class TZuzExportFormat;

// A format class: the function that makes a new instance of it.
using TZuzExportFormatClass = std::unique_ptr<TZuzExportFormat> (*)();
// A picture class: the function that makes a new, empty picture of it.
using TZuzGraphicClass = std::unique_ptr<TGraphic> (*)();

class TZuzExportFormat : public TObject {
public:
  // Scale 1, no panel, no size.
  TZuzExportFormat();
  // Frees the options form.
  ~TZuzExportFormat() override;
  String ClassName() const override;

  // The panel to export; must be set before a save or a copy.
  TCustomZuzPanel* FPanel = nullptr;
  // Rendering scale of bitmaps; 0 or below counts as 1.
  float FScale = 1.0f;
  // 1-based index of the format's (first) entry in the dialog's filter.
  int32_t FFilterIndex = 0;
  // Export size in pixels; 0: the panel's.
  int32_t Height = 0;
  int32_t Width = 0;

  virtual int32_t FileFilterIndex();
  // FilterIndex one up, kept as FFilterIndex.
  virtual void IncFileFilterIndex(int32_t& FilterIndex);
  virtual bool WantsFilterIndex(int32_t Index);
  // Whether the format writes files of Extension (without the dot, any
  // case); a format of several kinds takes on the kind it names.
  virtual bool WantsFileExtension(const String& Extension);
  // Shown in the export dialog's list ("&" marks a mnemonic).
  virtual String Description() = 0;
  // Without the dot.
  virtual String FileExtension() = 0;
  // "Description|pattern" entries joined by "|"; empty here.
  virtual String FileFilter();
  // The picture class that holds the format's output; nullptr here.
  virtual TZuzGraphicClass GraphicClass();
  // The options form; with Check, made when missing. nullptr here.
  virtual TForm* Options(bool Check = true);
  virtual void SaveToStream(TStream& Stream) = 0;
  // With another options form than the format's own; nothing here.
  virtual void SaveToStream(TStream& Stream, TForm* AOptions);

  // A zero Width or Height takes the panel's.
  void CheckSize();
  void CheckSize(int32_t AWidth, int32_t AHeight);
  // (0, 0, Width * scale, Height * scale), rounded half to even.
  TRect ScaledRect() const;
  // The panel drawn at ScaledRect, brought to Width x Height when scaled;
  // Dpi above 0 is written as its resolution.
  std::unique_ptr<TBitmap> GetBitmap(TPixelFormat PixelFormat, int32_t Dpi);

  // Raise Exception "Panel property is not set in Export format" without a
  // panel; nothing is written then.
  void CopyToClipboard();
  // Into a new file beside FileName that replaces it once written whole
  // (a failure leaves an existing file as it was).
  void SaveToFile(const String& FileName, TForm* AOptions = nullptr);
  // A new instance of AClass on APanel at AWidth x AHeight (0: the panel's
  // size) writes FileName; it is freed also on failure.
  static void SaveToFile(TZuzExportFormatClass AClass, TCustomZuzPanel* APanel, const String& FileName,
                         TForm* AOptions = nullptr, int32_t AWidth = 0, int32_t AHeight = 0);

protected:
  virtual void DoCopyToClipboard() = 0;

private:
  void CheckPanel() const;
};

// The registry: format classes in registration order.
class TZuzExportFormats {
public:
  int32_t Count() const { return int32_t(FItems.size()); }
  // Raises EListError outside 0..Count() - 1.
  TZuzExportFormatClass Get(int32_t Index) const;
  int32_t IndexOf(TZuzExportFormatClass AFormat) const;
  void Add(TZuzExportFormatClass AFormat) { FItems.push_back(AFormat); }
  void Remove(TZuzExportFormatClass AFormat);

private:
  std::vector<TZuzExportFormatClass> FItems;
};

// Made by the first registration; freed (and nullptr) again when the
// formats are finalised.
extern std::unique_ptr<TZuzExportFormats> ZuzExportFormats;

// Makes the registry when missing and appends the class once (again:
// nothing).
void RegisterZuzExportFormat(TZuzExportFormatClass AFormat);
// Takes the class out when there is a registry.
void UnRegisterZuzExportFormat(TZuzExportFormatClass AFormat);

// Appends each registered format's filter to ADialog's Filter (an existing
// filter counts as the first entry) and sets the formats' filter indexes;
// with AList, one line per format (its description without "&") holding
// the instance, which AList then owns (AList must own its objects).
void ZuzFillPictureDialog(TFileDialogRequest& ADialog, TCustomZuzPanel* APanel, TStringList* AList = nullptr);

// A new picture of the first registered format whose "." + FileExtension
// is Extension (any case, with its dot); nullptr when none matches or the
// format has no picture class.
std::unique_ptr<TGraphic> WithFileExtension(const String& Extension);

// Registers the metafile format, then the bitmap format, and makes chart
// text load its pictures by extension through the registry alone
// (WithFileExtension; Finalize gives back the hook it replaced). Both may
// be called again.
void InitializeZuzExportFormats();
void FinalizeZuzExportFormats();
