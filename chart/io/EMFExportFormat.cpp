/*
 * Exports a panel as an enhanced or a Windows metafile and offers an options page with a preview.
 * The choice between the two lives in the page's CBEnhanced box alone; the filter index, the file
 * extension and the metafile itself all follow from Enhanced(). Copying, saving and the preview
 * all get their picture from Metafile(), so they share its size and format.
 */
#include "chart/io/EMFExportFormat.h"

#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/FormLayout.h"
#include "platform/Clipbrd.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/Metafile.h"

// ---- TEMFExportFormat ----------------------------------------------------------------------

TEMFExportFormat::TEMFExportFormat() = default;
TEMFExportFormat::~TEMFExportFormat() = default;
String TEMFExportFormat::ClassName() const { return QStringLiteral("TEMFExportFormat"); }
std::unique_ptr<TZuzExportFormat> TEMFExportFormat::NewInstance() { return std::make_unique<TEMFExportFormat>(); }

// Without a page the answer is true, which matches the box's initial state, so creating the page
// later does not change the format.
bool TEMFExportFormat::Enhanced() const { return !FProperties || FProperties->CBEnhanced->Checked(); }

void TEMFExportFormat::SetEnhanced(bool Value)
{
  // Options(true) makes the page if needed, so FProperties is not null on the next line.
  Options(true);
  FProperties->CBEnhanced->SetChecked(Value);
}

// With FFilterIndex 3, the enhanced entry is 3 and the Windows one 4.
int32_t TEMFExportFormat::FileFilterIndex() { return Enhanced() ? FFilterIndex : FFilterIndex + 1; }

void TEMFExportFormat::IncFileFilterIndex(int32_t& FilterIndex)
{
  TZuzExportFormat::IncFileFilterIndex(FilterIndex);
  // The second step reserves the Windows entry, which WantsFilterIndex expects at FFilterIndex +
  // 1.
  ++FilterIndex;
}

bool TEMFExportFormat::WantsFilterIndex(int32_t Index)
{
  if (Index == FFilterIndex)
    return true;
  if (Index == FFilterIndex + 1) {
    SetEnhanced(false);
    return true;
  }
  return false;
}

bool TEMFExportFormat::WantsFileExtension(const String& Extension)
{
  for (const bool Enhance : {true, false})
    if (Extension.compare(Enhance ? QStringLiteral("emf") : QStringLiteral("wmf"), Qt::CaseInsensitive) == 0) {
      SetEnhanced(Enhance);
      return true;
    }
  return false;
}

String TEMFExportFormat::Description() { return ZuzMsg_AsEMF; }
String TEMFExportFormat::FileExtension() { return Enhanced() ? QStringLiteral("emf") : QStringLiteral("wmf"); }
String TEMFExportFormat::FileFilter() { return ZuzMsg_EMFFilter; }
TZuzGraphicClass TEMFExportFormat::GraphicClass()
{
  return [] { return std::unique_ptr<TGraphic>(std::make_unique<TMetafile>()); };
}

TForm* TEMFExportFormat::Options(bool Check)
{
  if (Check && !FProperties) {
    FProperties = std::make_unique<TEMFOptions>(nullptr);
    FProperties->IFormat = this;
  }
  return FProperties.get();
}

// Gives nullptr when there is no panel, so callers have to test the result before using it.
std::unique_ptr<TMetafile> TEMFExportFormat::Metafile()
{
  CheckSize();
  if (!FPanel)
    return nullptr;
  return FPanel->ZuzCreateMetafile(Enhanced(), TRect{0, 0, Width, Height});
}

void TEMFExportFormat::DoCopyToClipboard() { SetClipboardGraphic(Metafile().get()); }

void TEMFExportFormat::SaveToStream(TStream& Stream)
{
  if (const std::unique_ptr<TMetafile> M = Metafile())
    M->SaveToStream(Stream);
}

// ---- TEMFOptions ---------------------------------------------------------------------------

TEMFOptions::TEMFOptions(TComponent* AOwner) : TForm(AOwner)
{
  SetName(QStringLiteral("EMFOptions"));
  SetCaption(QStringLiteral("EMFOptions"));
  SetBorderStyle(bsNone);
  SetClientWidth(265);
  SetClientHeight(229);
  SetColor(clBtnFace);
  CBEnhanced = MakeControl<TCheckBox>(this, 8, 8, 150, 17, QStringLiteral("&Enhanced"));
  // Checked before OnClick is attached, so building the page does not ask for a preview.
  CBEnhanced->SetChecked(true);
  CBEnhanced->OnClick = [this](TObject*) { Preview(); };
  GroupBox1 = MakeControl<TGroupBox>(this, 8, 32, 249, 189, QStringLiteral("Preview:"));
  ImagePreview = MakeControl<TImage>(GroupBox1, 8, 16, 233, 165);
  ImagePreview->SetStretch(true);
}

TEMFOptions::~TEMFOptions() = default;
String TEMFOptions::ClassName() const { return QStringLiteral("TEMFOptions"); }

void TEMFOptions::Preview()
{
  // IFormat is set by Options only after the constructor has finished, and a format may have no
  // panel yet.
  if (!IFormat || !IFormat->FPanel)
    return;
  // The metafile is freed on return; the image is filled through Assign and does not take it over.
  const std::unique_ptr<TMetafile> M = IFormat->Metafile();
  ImagePreview->Picture()->Assign(M.get());
}

void TEMFOptions::DoShow()
{
  SetAlign(alClient);
  TForm::DoShow();
  Preview();
}
