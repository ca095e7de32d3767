#pragma once
// The bitmap export format ("bmp"): the chart drawn into a bitmap of the
// chosen colour depth, monochrome or not, with a resolution, through the
// format's image filters; and its options page.
#include "chart/io/ZuzExportFormat.h"
#include "platform/Forms.h"

#include <functional>

class TButton;
class TGraphic;
class TCheckBox;
class TComboFlat;
class TEdit;
class TFilterItems;
class TGroupBox;
class TImageFiltered;
class TLabel;
class TUpDown;
class TBMPOptions;

class TBMPExportFormat : public TZuzExportFormat {
public:
  TBMPExportFormat();
  ~TBMPExportFormat() override;
  String ClassName() const override;
  static std::unique_ptr<TZuzExportFormat> NewInstance();

  String Description() override;
  String FileExtension() override;
  String FileFilter() override;
  TZuzGraphicClass GraphicClass() override;
  TForm* Options(bool Check = true) override;
  void SaveToStream(TStream& Stream) override;
  // The bitmap made with AOptions' settings instead of the format's own.
  void SaveToStream(TStream& Stream, TForm* AOptions) override;

  // The exported bitmap with the settings of AOptions (a TBMPOptions), or
  // of the format's own options form (made when missing); the caller owns
  // it.
  std::unique_ptr<TBitmap> Bitmap(TForm* AOptions = nullptr);
  // The same before the filters.
  std::unique_ptr<TBitmap> UnfilteredBitmap(TForm* AOptions = nullptr);

  // Applied to every exported bitmap, enabled ones in list order.
  TFilterItems* Filters() const { return FFilters.get(); }

protected:
  void DoCopyToClipboard() override;

private:
  TBMPOptions* OptionsFor(TForm* AOptions);
  std::unique_ptr<TFilterItems> FFilters;
  std::unique_ptr<TBMPOptions> FProperties;
};

// Opens the image filters editor on a picture and a filter list, true when
// the list was changed. The chart editor library, which holds that editor
// and stands above this one, sets it as it starts (InitializeChartEditor);
// unset, the options page's filters button does nothing.
extern std::function<bool(TComponent* Owner, TGraphic* Picture, TFilterItems* Filters)> BMPShowFiltersEditor;

// The options page ("BMPOptions"): colours, monochrome, resolution, the
// filters and a live preview.
class TBMPOptions : public TForm {
public:
  explicit TBMPOptions(TComponent* AOwner);
  ~TBMPOptions() override;
  String ClassName() const override;

  TLabel* Label1;
  TComboFlat* CBColors;
  TCheckBox* CBMono;
  TLabel* Label2;
  TEdit* EDpi;
  TUpDown* UDDpi;
  TButton* Button1;
  TGroupBox* GroupBox1;
  TImageFiltered* ImageFiltered1;

  // The format previewed and edited; not owned.
  TBMPExportFormat* IFormat = nullptr;

  void CBColorsChange();
  void CBMonoClick();
  void Button1Click();
  // The format's bitmap in the preview.
  void Preview();

protected:
  void DoShow() override;
};
