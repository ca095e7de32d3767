/*
 * Renders a chart panel as a picture in one of several file formats and keeps the list of format
 * classes that the picture dialogs are built from. A save or copy checks the panel, makes sure of
 * an options form, fills in missing sizes and then hands over to the virtual SaveToStream or
 * DoCopyToClipboard of the concrete format. The registry stores functions that make instances, so
 * asking a format for its extension or filter means creating one first. Initialising registers the
 * two built-in formats and redirects the picture-by-extension hook here; finalising undoes both.
 */
#include "chart/io/ZuzExportFormat.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/TaggedText.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/io/BMPExportFormat.h"
#include "chart/io/EMFExportFormat.h"
#include "platform/Bitmap.h"
#include "platform/CanvasMath.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <vector>

namespace {

// The formats, in registration order; none before the first one.
std::vector<TZuzExportFormatClass> RegisteredExportFormats()
{
  // The caller gets a copy, so its loop is unaffected if the registry changes or is freed
  // meanwhile.
  std::vector<TZuzExportFormatClass> R;
  for (int32_t I = 0; ZuzExportFormats && I < ZuzExportFormats->Count(); ++I)
    R.push_back(ZuzExportFormats->Get(I));
  return R;
}

// The chart text's picture hook before the registry took it over, given
// back when the formats are finalised.
TGraphicFileExtension ExportFormatPreviousHook = nullptr;
bool ExportFormatHookInstalled = false;

} // namespace

// ---- TZuzExportFormat ----------------------------------------------------------------------

TZuzExportFormat::TZuzExportFormat() = default;
TZuzExportFormat::~TZuzExportFormat() = default;
String TZuzExportFormat::ClassName() const { return QStringLiteral("TZuzExportFormat"); }

int32_t TZuzExportFormat::FileFilterIndex() { return FFilterIndex; }

bool TZuzExportFormat::WantsFileExtension(const String& Extension)
{
  // The whole text has to match apart from case: "BMP" matches "bmp", ".bmp" does not.
  return FileExtension().compare(Extension, Qt::CaseInsensitive) == 0;
}

void TZuzExportFormat::IncFileFilterIndex(int32_t& FilterIndex)
{
  // Raised before it is stored, so a counter of 0 gives the first format index 1. A format with
  // several filter entries has to advance the counter by all of them, or the formats after it get
  // wrong indexes.
  ++FilterIndex;
  FFilterIndex = FilterIndex;
}

bool TZuzExportFormat::WantsFilterIndex(int32_t Index) { return Index == FileFilterIndex(); }
String TZuzExportFormat::FileFilter() { return {}; }
TZuzGraphicClass TZuzExportFormat::GraphicClass() { return nullptr; }
TForm* TZuzExportFormat::Options(bool) { return nullptr; }
void TZuzExportFormat::SaveToStream(TStream&, TForm*) {}

void TZuzExportFormat::CheckSize()
{
  if (!FPanel)
    return;
  // Each side is filled on its own, without keeping proportions: Width 800 and Height 0 on a 400 x
  // 300 panel give 800 x 300. The result is stored, so a later call on the same instance keeps it
  // even if the panel has been resized.
  if (Width == 0)
    Width = FPanel->Width();
  if (Height == 0)
    Height = FPanel->Height();
}

void TZuzExportFormat::CheckSize(int32_t AWidth, int32_t AHeight)
{
  Width = AWidth;
  Height = AHeight;
}

TRect TZuzExportFormat::ScaledRect() const
{
  // At scale 2 a 400 x 300 export gives a rectangle of 800 x 600.
  const double S = FScale > 0 ? FScale : 1.0;
  return TRect{0, 0, PixelRound(Width * S), PixelRound(Height * S)};
}

std::unique_ptr<TBitmap> TZuzExportFormat::GetBitmap(TPixelFormat PixelFormat, int32_t Dpi)
{
  // Width and Height are used as they stand here; CheckSize has to run first, as the save and copy
  // paths do, or a zero size stays zero.
  CheckPanel();
  std::unique_ptr<TBitmap> B = FPanel->ZuzCreateBitmap(FPanel->Color(), ScaledRect(), PixelFormat, Dpi);
  if (FScale == 1.0f)
    return B;
  // Drawn at the scaled size, brought back to the size asked for: a scale
  // above 1 reduces (finer lines and text), below 1 enlarges.
  auto R = std::make_unique<TBitmap>();
  R->SetPixelFormat(PixelFormat);
  ZuzSetBitmapSize(R.get(), Width, Height);
  TGDIPlusCanvas::ResizeBitmap(B.get(), R.get());
  if (Dpi > 0)
    ZuzSetBitmapDPI(R.get(), Dpi);
  return R;
}

void TZuzExportFormat::CheckPanel() const
{
  if (!FPanel)
    throw Exception(ZuzMsg_ExportPanelNotSet);
}

void TZuzExportFormat::CopyToClipboard()
{
  CheckPanel();
  Options(true);
  CheckSize();
  DoCopyToClipboard();
}

void TZuzExportFormat::SaveToFile(const String& FileName, TForm* AOptions)
{
  // Checked before the file is opened, so a missing panel leaves the disk untouched.
  CheckPanel();
  if (!AOptions)
    Options(true);
  CheckSize();
  WriteFileReplacing(FileName, [&](TStream& S) {
    if (AOptions)
      SaveToStream(S, AOptions);
    else
      SaveToStream(S);
  });
}

void TZuzExportFormat::SaveToFile(TZuzExportFormatClass AClass, TCustomZuzPanel* APanel, const String& FileName,
                                  TForm* AOptions, int32_t AWidth, int32_t AHeight)
{
  const std::unique_ptr<TZuzExportFormat> F = AClass();
  F->FPanel = APanel;
  // Zeros passed here stay until SaveToFile calls CheckSize, which replaces them with the panel's
  // size.
  F->CheckSize(AWidth, AHeight);
  F->SaveToFile(FileName, AOptions);
}

// ---- Registry ------------------------------------------------------------------------------

std::unique_ptr<TZuzExportFormats> ZuzExportFormats;

TZuzExportFormatClass TZuzExportFormats::Get(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[size_t(Index)];
}

int32_t TZuzExportFormats::IndexOf(TZuzExportFormatClass AFormat) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), AFormat);
  return It == FItems.end() ? -1 : int32_t(It - FItems.begin());
}

void TZuzExportFormats::Remove(TZuzExportFormatClass AFormat)
{
  // Removing a class that is not listed changes nothing.
  FItems.erase(std::remove(FItems.begin(), FItems.end(), AFormat), FItems.end());
}

void RegisterZuzExportFormat(TZuzExportFormatClass AFormat)
{
  if (!ZuzExportFormats)
    ZuzExportFormats = std::make_unique<TZuzExportFormats>();
  if (AFormat && ZuzExportFormats->IndexOf(AFormat) < 0)
    ZuzExportFormats->Add(AFormat);
}

void UnRegisterZuzExportFormat(TZuzExportFormatClass AFormat)
{
  if (ZuzExportFormats)
    ZuzExportFormats->Remove(AFormat);
}

void ZuzFillPictureDialog(TFileDialogRequest& ADialog, TCustomZuzPanel* APanel, TStringList* AList)
{
  const std::vector<TZuzExportFormatClass> R = RegisteredExportFormats();
  if (R.empty())
    return;
  // An existing filter is counted as one entry, however many it holds: the first format then gets
  // index 2, otherwise 1.
  int32_t Counter = ADialog.Filter.isEmpty() ? 0 : 1;
  for (const TZuzExportFormatClass C : R) {
    std::unique_ptr<TZuzExportFormat> F = C();
    F->FPanel = APanel;
    F->IncFileFilterIndex(Counter);
    if (!ADialog.Filter.isEmpty())
      ADialog.Filter += QLatin1Char('|');
    ADialog.Filter += F->FileFilter();
    if (AList) {
      // The text is taken before release() empties F, because the order in which call arguments
      // are evaluated is not fixed. Without a list, the instance is freed at the end of each turn.
      const String Text = WithoutAccelerator(F->Description());
      AList->AddObject(Text, F.release());
    }
  }
}

std::unique_ptr<TGraphic> WithFileExtension(const String& Extension)
{
  for (const TZuzExportFormatClass C : RegisteredExportFormats()) {
    const std::unique_ptr<TZuzExportFormat> F = C();
    // The first matching format decides: if it has no picture class the result is null and the
    // search does not go on.
    if ((QLatin1Char('.') + F->FileExtension()).compare(Extension, Qt::CaseInsensitive) == 0) {
      const TZuzGraphicClass G = F->GraphicClass();
      return G ? G() : nullptr;
    }
  }
  return nullptr;
}

void InitializeZuzExportFormats()
{
  // The metafile unit initialises before the bitmap unit: the metafile
  // entries come first in every filter.
  RegisterZuzExportFormat(&TEMFExportFormat::NewInstance);
  RegisterZuzExportFormat(&TBMPExportFormat::NewInstance);
  // Without the flag a second call would save WithFileExtension as its own predecessor, and
  // finalising could no longer give back the earlier hook.
  if (!ExportFormatHookInstalled) {
    ExportFormatPreviousHook = GraphicFileExtension;
    GraphicFileExtension = WithFileExtension;
    ExportFormatHookInstalled = true;
  }
}

void FinalizeZuzExportFormats()
{
  if (ExportFormatHookInstalled) {
    // A hook that someone else installed later is left in place.
    if (GraphicFileExtension == WithFileExtension)
      GraphicFileExtension = ExportFormatPreviousHook;
    ExportFormatPreviousHook = nullptr;
    ExportFormatHookInstalled = false;
  }
  UnRegisterZuzExportFormat(&TBMPExportFormat::NewInstance);
  UnRegisterZuzExportFormat(&TEMFExportFormat::NewInstance);
  // This also drops formats registered by other code; the next registration starts a new list.
  ZuzExportFormats.reset();
}
