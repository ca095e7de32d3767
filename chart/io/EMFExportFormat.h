#pragma once
// The metafile export format: an enhanced ("emf") or Windows ("wmf")
// metafile of the chart, two entries of the file dialog's filter; and its
// options page.
#include "chart/io/ZuzExportFormat.h"
#include "platform/Forms.h"

class TCheckBox;
class TGroupBox;
class TImage;
class TMetafile;
class TEMFOptions;

class TEMFExportFormat : public TZuzExportFormat {
public:
  TEMFExportFormat();
  ~TEMFExportFormat() override;
  String ClassName() const override;
  static std::unique_ptr<TZuzExportFormat> NewInstance();

  // True without an options form, else its "Enhanced" box; writing makes
  // the form when missing.
  bool Enhanced() const;
  void SetEnhanced(bool Value);

  int32_t FileFilterIndex() override;
  // Two entries: the enhanced and the Windows metafile.
  void IncFileFilterIndex(int32_t& FilterIndex) override;
  // The second entry turns Enhanced off.
  bool WantsFilterIndex(int32_t Index) override;
  // "emf" and "wmf" both, turning Enhanced on or off.
  bool WantsFileExtension(const String& Extension) override;
  String Description() override;
  String FileExtension() override;
  String FileFilter() override;
  TZuzGraphicClass GraphicClass() override;
  TForm* Options(bool Check = true) override;
  void SaveToStream(TStream& Stream) override;
  using TZuzExportFormat::SaveToStream;

  // The exported metafile at Width x Height (no scale); the caller owns it.
  std::unique_ptr<TMetafile> Metafile();

protected:
  void DoCopyToClipboard() override;

private:
  std::unique_ptr<TEMFOptions> FProperties;
};

// The options page ("EMFOptions"): enhanced or not, with a preview.
class TEMFOptions : public TForm {
public:
  explicit TEMFOptions(TComponent* AOwner);
  ~TEMFOptions() override;
  String ClassName() const override;

  TCheckBox* CBEnhanced;
  TGroupBox* GroupBox1;
  TImage* ImagePreview;

  TEMFExportFormat* IFormat = nullptr;

  void Preview();

protected:
  void DoShow() override;
};
