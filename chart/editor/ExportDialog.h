#pragma once
// The export dialog ("Export Dialog"): one chart, or any panel of the
// chart library, exported three ways, one tab each:
//   Picture  in a registered picture format, at a chosen size and scale;
//   Native   the native chart file, binary, text or XML, with or without
//            the series' points;
//   Data     the series' points as text, XML, HTML, Excel, JSON or
//            OpenDocument, with a live preview of the text forms.
// For each the result is copied to the clipboard, saved to a file, sent to
// the desktop's mail program as an attachment, or (picture and data)
// opened in the program registered for its type. Files handed to other
// programs are written into the program's private temporary folder.
//
// TZuzExportFormBase knows the picture and native tabs; TZuzExportForm
// adds the data exporters. Shown modally, or embedded as the chart
// editor's "Export" page with the panel in Tag. Main thread only.
#include "platform/Forms.h"

#include <memory>

class TButton;
class TCheckBox;
class TComboBox;
class TCustomChart;
class TCustomZuzPanel;
class TEdit;
class TGroupBox;
class TLabel;
class TListBox;
class TMemo;
class TMemoryStream;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSeriesData;
class TStringList;
class TTabSheet;
class TUpDown;
class TZuzExportFormat;
struct TFileDialogRequest;

class TZuzExportFormBase : public TForm {
public:
  // Sized from the editor options "ExportWidth" and "ExportHeight".
  explicit TZuzExportFormBase(TComponent* AOwner);
  ~TZuzExportFormBase() override;
  String ClassName() const override;

  // The panel to export; taken from Tag when nullptr on show.
  TCustomZuzPanel* ExportPanel = nullptr;
  // Description (without "&") and the format instance, which this list
  // owns, per registered picture format.
  std::unique_ptr<TStringList> Formats;
  bool ChangingSize = false;
  // The panel's width / height when the dialog was prepared.
  double IAspect = 0;
  // Base name of the files handed to other programs and the mail subject.
  String EmailName = QStringLiteral("VizUdozu");
  String NativeFilter;
  String NativeExtension = QStringLiteral("zuz");
  String DataFilter;
  // Initial folder of the save dialogs.
  String InitDir;

  // ---- What a descendant adds ----
  // The exporter the Data tab describes; nullptr here.
  virtual std::unique_ptr<TSeriesData> CreateData();
  // The native form of the panel as the Native tab describes it.
  virtual std::unique_ptr<TMemoryStream> CreateNativeStream();
  virtual void DoSaveNativeToFile(const String& FileName, bool IncludeData);
  virtual bool ExistData();
  virtual void PrepareOnShow();

  // The native stream as text (the Text and XML forms).
  String NativeText();
  // The selected picture format, or nullptr.
  TZuzExportFormat* SelectedFormat() const;
  // The file extension (without dot) of what the active tab writes.
  String ActiveExtension();
  // 1-based entry of DataFilter for the chosen data format.
  int32_t DataFilterIndex() const;
  // Writes what the active tab describes to FileName, as "&Save..." does.
  // FilterIndex: the picture save dialog's entry chosen (0: none).
  void WriteActiveTo(const String& FileName, int32_t FilterIndex = 0);
  void EnableButtons();
  void UpdateFileSize();
  void UpdateNativeSize();
  void PreviewData();
  // The delimiter character of the Options tab.
  QChar Delimiter() const;

  TPageControl* PageControl1;
  TTabSheet* TabPicture;
  TTabSheet* TabNative;
  TTabSheet* TabData;
  // Picture tab.
  TListBox* LBFormat;
  TPageControl* PageOptions;
  TTabSheet* TabSize;
  TTabSheet* TabOptions;
  TEdit* EWidth;
  TUpDown* UDWidth;
  TEdit* EHeight;
  TUpDown* UDHeight;
  TCheckBox* CBAspect;
  TCheckBox* CBPicSize;
  TLabel* LabelPicSize;
  TComboBox* CBScale;
  // Native tab.
  TCheckBox* CBNativeData;
  TRadioGroup* CBNativeFormat;
  TCheckBox* CBFileSize;
  TLabel* LabelSize;
  TButton* BViewNative;
  // Data tab.
  TComboBox* CBSeries;
  TRadioGroup* RGText;
  TCheckBox* CBDataPreview;
  TMemo* MemoData;
  TPageControl* PageDataOptions;
  TTabSheet* TabInclude;
  TTabSheet* TabDataOptions;
  TTabSheet* TabJSON;
  TTabSheet* TabExcel;
  TTabSheet* TabFormat;
  TCheckBox* CBIndex;
  TCheckBox* CBLabels;
  TCheckBox* CBHeader;
  TCheckBox* CBColors;
  TComboBox* CBDelim;
  TEdit* ECustom;
  TEdit* EQuotes;
  TComboBox* CBEncoding;
  TComboBox* CBXMLEncoding;
  TRadioGroup* RGJsonDate;
  TRadioGroup* RGExcelVers;
  TCheckBox* CBUseSeriesFormat;
  TComboBox* SeriesValueFormat;
  TButton* BFormat;
  // Buttons.
  TPanel* PanelButtons;
  TButton* BCopy;
  TButton* BSave;
  TButton* BSend;
  TButton* BPreview;
  TButton* BClose;

  void BCopyClick();
  void BSaveClick();
  void BSendClick();
  void BPreviewClick();
  void LBFormatClick();
  void RGTextClick();

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

private:
  void MakePictureTab();
  void MakeNativeTab();
  void MakeDataTab();
  void MakeButtons();
  void SizeChanged(bool WidthChanged);
  void FreeFormats();
  void SetFormatSize(TZuzExportFormat* F) const;
  void SaveNative();
  void SaveData();
  void SavePicture();
  // The temporary file of "S&end..." and "&Preview...", written.
  String WriteTemporaryFile();
  // The listed format that writes FileName's extension, else the one of
  // the dialog's entry FilterIndex (0: none), else the selected one.
  TZuzExportFormat* FormatForFile(const String& FileName, int32_t FilterIndex = 0) const;
  TForm* FShownOptions = nullptr;
};

class TZuzExportForm : public TZuzExportFormBase {
public:
  explicit TZuzExportForm(TComponent* AOwner);
  ~TZuzExportForm() override;
  String ClassName() const override;

  std::unique_ptr<TSeriesData> CreateData() override;
  std::unique_ptr<TMemoryStream> CreateNativeStream() override;
  void DoSaveNativeToFile(const String& FileName, bool IncludeData) override;
  bool ExistData() override;
  void PrepareOnShow() override;

protected:
  void DoShow() override;

private:
  TCustomChart* Chart() const;
};

// The panel's plain component stream (no chart file header).
void SaveZuzToStream(TCustomZuzPanel* APanel, TStream& AStream);
// Into a new file; the panel is visible while it is written and gets its
// visibility back afterwards, also on failure.
void SaveZuzToFile(TCustomZuzPanel* APanel, const String& FileName);
// "(*.Ext)|*.Ext".
String ZuzDefaultFilterExtension(const String& Ext);
// The desktop's default program for files of extension Ext exists.
bool IsViewerRegistered(const String& Ext);

// Whether the desktop's mail helper (xdg-email) is there: looked for on
// the first call of the run, that answer kept.
bool MapiInstalled();
// What MapiInstalled found: -1 not asked yet, 0 missing, 1 there.
extern int32_t MapiInstalledState;
// Hands FileName to the mail helper as the one attachment of a new message
// with Subject and waits for it; raises Exception "Can not email VizUdozu.
// Mapi Error: N" when it fails (N its exit code, -1 when it did not run).
void InternalZuzEmailFile(const String& FileName, const String& Subject);
