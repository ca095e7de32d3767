/*
 * Turns a chart into a bitmap for saving, copying or previewing, with the settings read straight
 * from the controls of an options form, not from fields of the format. These uses share one path:
 * OptionsFor picks the form, UnfilteredBitmap draws with its colour depth and resolution, and
 * Bitmap runs the filter list over the result. The form points back at its format through IFormat,
 * so its preview comes from the same code as the saved file.
 */
#include "chart/io/BMPExportFormat.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ImageFiltered.h"
#include "chart/core/ZuzProCo.h"
#include "platform/FormLayout.h"
#include "platform/Bitmap.h"
#include "platform/Clipbrd.h"
#include "platform/ExtCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

std::function<bool(TComponent* Owner, TGraphic* Picture, TFilterItems* Filters)> BMPShowFiltersEditor;

namespace {

// The colour box's items; an item's index is its pixel format.
const char* const BMPColorItems[] = {"Default",        "2 (1 bit)",      "16 (4 bit)",   "256 (8 bit)",
                                     "32768 (15 bit)", "65536 (16 bit)", "16M (24 bit)", "16M (32 bit)"};

} // namespace

// ---- TBMPExportFormat ----------------------------------------------------------------------

TBMPExportFormat::TBMPExportFormat() : FFilters(std::make_unique<TFilterItems>(nullptr)) {}
// Defaulted here because the header only forward-declares TFilterItems, and unique_ptr needs the
// complete type to delete it.
TBMPExportFormat::~TBMPExportFormat() = default;
String TBMPExportFormat::ClassName() const { return QStringLiteral("TBMPExportFormat"); }
std::unique_ptr<TZuzExportFormat> TBMPExportFormat::NewInstance() { return std::make_unique<TBMPExportFormat>(); }

String TBMPExportFormat::Description() { return ZuzMsg_AsBMP; }
String TBMPExportFormat::FileExtension() { return QStringLiteral("bmp"); }
String TBMPExportFormat::FileFilter() { return ZuzMsg_BMPFilter; }
TZuzGraphicClass TBMPExportFormat::GraphicClass()
{
  return [] { return std::unique_ptr<TGraphic>(std::make_unique<TBitmap>()); };
}

TForm* TBMPExportFormat::Options(bool Check)
{
  // With Check false nothing is created, so the result is null until some earlier call has made
  // the form.
  if (Check && !FProperties) {
    FProperties = std::make_unique<TBMPOptions>(nullptr);
    FProperties->IFormat = this;
  }
  return FProperties.get();
}

TBMPOptions* TBMPExportFormat::OptionsFor(TForm* AOptions)
{
  if (auto* O = dynamic_cast<TBMPOptions*>(AOptions))
    return O;
  // Reached for null as well as for a form of another type. A save or copy therefore works before
  // the page was ever opened, using the constructor's colour index 0 and DPI 0.
  Options(true);
  return FProperties.get();
}

std::unique_ptr<TBitmap> TBMPExportFormat::UnfilteredBitmap(TForm* AOptions)
{
  const TBMPOptions* O = OptionsFor(AOptions);
  CheckSize();
  // A box with no selection has index -1, which becomes 0, the "Default" item. Otherwise the index
  // is cast unchanged: "16M (24 bit)" is item 6 and gives pixel format 6, so the item order must
  // match TPixelFormat.
  const int32_t Colors = std::max(0, O->CBColors->ItemIndex());
  std::unique_ptr<TBitmap> B = GetBitmap(static_cast<TPixelFormat>(Colors), O->UDDpi->Position());
  B->SetMonochrome(O->CBMono->Checked());
  return B;
}

std::unique_ptr<TBitmap> TBMPExportFormat::Bitmap(TForm* AOptions)
{
  std::unique_ptr<TBitmap> B = UnfilteredBitmap(AOptions);
  FFilters->ApplyTo(B.get());
  return B;
}

// The temporary bitmap lives until SetClipboardGraphic returns and is then freed.
void TBMPExportFormat::DoCopyToClipboard() { SetClipboardGraphic(Bitmap().get()); }
void TBMPExportFormat::SaveToStream(TStream& Stream) { SaveToStream(Stream, nullptr); }
void TBMPExportFormat::SaveToStream(TStream& Stream, TForm* AOptions) { Bitmap(AOptions)->SaveToStream(Stream); }

// ---- TBMPOptions ---------------------------------------------------------------------------

TBMPOptions::TBMPOptions(TComponent* AOwner) : TForm(AOwner)
{
  SetName(QStringLiteral("BMPOptions"));
  SetCaption(QStringLiteral("BMPOptions"));
  SetBorderStyle(bsNone);
  SetClientWidth(265);
  SetClientHeight(229);
  SetColor(clBtnFace);
  Label1 = MakeLabel(this, 8, 12, QStringLiteral("&Colors:"));
  CBColors = MakeControl<TComboFlat>(this, 68, 8, 117, 21);
  for (const char* Item : BMPColorItems)
    CBColors->Items()->Add(QString::fromLatin1(Item));
  CBColors->SetItemIndex(0);
  Label1->SetFocusControl(CBColors);
  CBColors->OnChange = [this](TObject*) { CBColorsChange(); };
  CBMono = MakeControl<TCheckBox>(this, 68, 36, 117, 17, QStringLiteral("&Monochrome"));
  CBMono->OnClick = [this](TObject*) { CBMonoClick(); };
  Label2 = MakeLabel(this, 8, 64, QStringLiteral("&DPI:"));
  EDpi = MakeControl<TEdit>(this, 68, 60, 49, 21, QStringLiteral("0"));
  Label2->SetFocusControl(EDpi);
  UDDpi = MakeControl<TUpDown>(this, 117, 60, 16, 21);
  UDDpi->SetMin(0);
  UDDpi->SetMax(3000);
  UDDpi->SetAssociate(EDpi);
  UDDpi->SetPosition(0);
  Button1 = MakeControl<TButton>(this, 160, 58, 97, 25, QStringLiteral("&Filters..."));
  Button1->OnClick = [this](TObject*) { Button1Click(); };
  GroupBox1 = MakeControl<TGroupBox>(this, 8, 92, 249, 129, QStringLiteral("Preview:"));
  // Placed relative to the group box: 8 + 233 leaves a margin of 8 in its width of 249, and 16 +
  // 105 leaves 8 in its height of 129.
  ImageFiltered1 = MakeControl<TImageFiltered>(GroupBox1, 8, 16, 233, 105);
  ImageFiltered1->SetStretch(true);
}

TBMPOptions::~TBMPOptions() = default;
String TBMPOptions::ClassName() const { return QStringLiteral("TBMPOptions"); }

void TBMPOptions::Preview()
{
  // IFormat is still null while the constructor runs, and without a panel there is no chart to
  // draw; the old picture then stays.
  if (!IFormat || !IFormat->FPanel)
    return;
  // Passing this page makes its own controls decide, even when the format holds a different
  // options form.
  const std::unique_ptr<TBitmap> B = IFormat->Bitmap(this);
  ImageFiltered1->Picture()->Assign(B.get());
  ImageFiltered1->Invalidate();
}

void TBMPOptions::CBColorsChange() { Preview(); }

void TBMPOptions::CBMonoClick()
{
  CBColors->SetEnabled(!CBMono->Checked());
  Preview();
}

void TBMPOptions::Button1Click()
{
  if (!IFormat || !IFormat->FPanel)
    return;
  // The editor receives the picture before filtering and the filter list separately; Preview then
  // draws afresh with the edited list.
  const std::unique_ptr<TBitmap> B = IFormat->UnfilteredBitmap(this);
  if (BMPShowFiltersEditor && BMPShowFiltersEditor(this, B.get(), IFormat->Filters()))
    Preview();
}

void TBMPOptions::DoShow()
{
  // Each showing starts again from "Default", while the monochrome box and DPI keep their values.
  // The reset precedes Preview so that the picture matches the box.
  CBColors->SetItemIndex(0);
  TForm::DoShow();
  Preview();
}
