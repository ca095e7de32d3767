/*
 * Runs the export dialog for a panel or chart and delivers the result as a file, clipboard
 * content, a mail attachment or a document opened on the desktop. The base form builds the
 * controls; DoShow then binds it to a panel, loads the picture formats and sets the initial state.
 * After that the button handlers look at the active tab and work from a picture format, a native
 * stream or a TSeriesData object. The base form has no series data of its own: TZuzExportForm
 * overrides the virtual hooks to supply it for charts. ExportPanel, Formats and the control values
 * are the shared state.
 */
#include "chart/editor/ExportDialog.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/io/ChartFile.h"
#include "chart/io/SeriesData.h"
#include "chart/io/SeriesDataODS.h"
#include "chart/io/SeriesDataXLS.h"
#include "chart/io/ZuzExcel.h"
#include "chart/io/ZuzExportFormat.h"
#include "platform/Clipbrd.h"
#include "platform/ClassRegistry.h"
#include "platform/DesktopFiles.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Filer.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/ObjectText.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

#include <cmath>

namespace ExportDialogLocal {

// These references exist for their initialisers, which run PublishClass at start-up. Statics of
// one source file are initialised from top to bottom, so the base form is published before the
// form that names it as its parent.
[[maybe_unused]] const TClassInfo& ExportFormBaseClass =
    PublishClass<TZuzExportFormBase>("TZuzExportFormBase", "TForm");
[[maybe_unused]] const TClassInfo& ExportFormClass =
    PublishClass<TZuzExportForm>("TZuzExportForm", "TZuzExportFormBase");

// The client size for a first run; once the dialog has been closed, DoClose has stored a size that
// the constructor reads instead.
constexpr int32_t DesignWidth = 420;
constexpr int32_t DesignHeight = 380;
constexpr int32_t MaxExportSize = 3000;

// The data formats of the Data tab, in the order of its radio group.
enum TDataFormatItem : int32_t { dfText, dfXML, dfHTML, dfExcel, dfJSON, dfODS };
// The XML exporter's default encoding.
String DefaultXMLEncoding()
{
  // "shift_jis" is not among the items MakeDataTab puts in CBXMLEncoding, so on a Japanese system
  // DoShow has to add it before it can select it.
  return QLocale::system().language() == QLocale::Japanese ? QStringLiteral("shift_jis") : QStringLiteral("UTF-16");
}

// Delimiter items and their characters; "Colon" is a semicolon, as the
// delimited text files of that name have always held.
struct TDelimiterItem {
  const char* Text;
  char16_t Char;
};
// The position in this table is also the item index in CBDelim and, plus one, the text entry in
// DataFilter: "Comma" is item 2 and entry 3. Reordering it means reordering the text filters too.
// The 0 of "Custom" is a placeholder; Delimiter() reads the character from ECustom.
constexpr TDelimiterItem DelimiterItems[] = {
    {"Space", u' '}, {"Tab", u'\t'}, {"Comma", u','}, {"Colon", u';'}, {"Custom", 0}};
// Must stay the index of "Custom", and "Custom" must stay last, since Delimiter() takes each
// smaller index as a fixed character.
constexpr int32_t CustomDelimiterItem = 4;

struct TEncodingItem {
  const char* Text;
  TFileEncoding Encoding;
};
// CreateData indexes this table with the item index of CBEncoding, which MakeDataTab fills in the
// same order.
const TEncodingItem EncodingItems[] = {{"Ascii", TFileEncoding::Ascii},  {"Big Endian Unicode", TFileEncoding::UTF16BE},
                                       {"Default", TFileEncoding::Ansi}, {"Unicode", TFileEncoding::UTF16LE},
                                       {"UTF-7", TFileEncoding::UTF7},   {"UTF-8", TFileEncoding::UTF8}};
constexpr int32_t DefaultEncodingItem = 2;

// The screen's hourglass while a long operation runs, the default cursor
// after it, also when it raises.
auto BusyCursor()
{
  // The caller must keep the returned guard in a named variable, because a discarded one restores
  // the cursor at once. The guard sets crDefault and not the earlier cursor, so with two nested
  // guards the inner one ends the hourglass for both.
  Screen->SetCursor(crHourGlass);
  return qScopeGuard([] { Screen->SetCursor(crDefault); });
}

} // namespace ExportDialogLocal

using namespace ExportDialogLocal;

// ---- unit routines ----------------------------------------------------------------------

void SaveZuzToStream(TCustomZuzPanel* APanel, TStream& AStream) { WriteComponentToStream(AStream, APanel); }

// Writes the panel as a visible one even when it is hidden at the moment. The file is created
// first, so a failure to create it leaves the panel untouched; the guard puts the visibility back
// also when writing raises.
void SaveZuzToFile(TCustomZuzPanel* APanel, const String& FileName)
{
  TFileStream Stream(FileName, fmCreate);
  const bool WasVisible = APanel->Visible();
  APanel->SetVisible(true);
  const auto Restore = qScopeGuard([&] { APanel->SetVisible(WasVisible); });
  SaveZuzToStream(APanel, Stream);
}

String ZuzDefaultFilterExtension(const String& Ext)
{
  // Builds one filter entry, mask in the caption and mask behind the bar: "txt" gives
  // "(*.txt)|*.txt".
  return QStringLiteral("(*.") + Ext + QStringLiteral(")|*.") + Ext;
}

bool IsViewerRegistered(const String& Ext) { return DesktopViewerRegistered(Ext); }

// -1 is not asked yet, 0 no mail program, 1 mail available. EnableButtons reads it directly, so
// that drawing the dialog's state does not trigger the query.
int32_t MapiInstalledState = -1;

bool MapiInstalled()
{
  // The desktop is asked once; the answer, also a negative one, holds until the program ends.
  if (MapiInstalledState < 0)
    MapiInstalledState = DesktopMailAvailable() ? 1 : 0;
  return MapiInstalledState == 1;
}

void InternalZuzEmailFile(const String& FileName, const String& Subject)
{
  // Zero is success; any other value is put into the message of the exception.
  const int32_t Result = DesktopMailFile(FileName, Subject);
  if (Result != 0)
    throw Exception(Format(ZuzMsg_CanNotEmailChart, {Result}));
}

// ---- TZuzExportFormBase ---------------------------------------------------------------------

TZuzExportFormBase::TZuzExportFormBase(TComponent* AOwner) : TForm(AOwner), Formats(std::make_unique<TStringList>(true))
{
  SetCaption(QStringLiteral("Export Dialog"));
  SetColor(clBtnFace);
  SetPosition(poScreenCenter);
  // Reads back the client size that DoClose stored, with the design size as the fallback.
  SetClientWidth(ZuzReadIntegerOption(QStringLiteral("ExportWidth"), DesignWidth));
  SetClientHeight(ZuzReadIntegerOption(QStringLiteral("ExportHeight"), DesignHeight));
  NativeFilter = ZuzMsg_NativeFilter;
  // The buttons come before the tabs because EnableButtons, which the page control and several tab
  // controls call, uses all of them without a null check.
  MakeButtons();
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  TabPicture = AddTabSheet(PageControl1, QStringLiteral("Picture"));
  TabNative = AddTabSheet(PageControl1, QStringLiteral("Native"));
  TabData = AddTabSheet(PageControl1, QStringLiteral("Data"));
  PageControl1->OnChange = [this](TObject*) { EnableButtons(); };
  MakePictureTab();
  MakeNativeTab();
  MakeDataTab();
  // The order of these entries is fixed by DataFilterIndex, which returns one-based positions in
  // the joined text. The five text filters must stay first and in the order of DelimiterItems.
  DataFilter =
      QStringList{ZuzMsg_TextFilter1, ZuzMsg_TextFilter2, ZuzMsg_TextFilter3, ZuzMsg_TextFilter4, ZuzMsg_TextFilter5,
                  ZuzMsg_XMLFilter,   ZuzMsg_HTMLFilter,  ZuzMsg_ExcelFilter, ZuzMsg_JSONFilter}
          .join(QLatin1Char('|'));
  PageControl1->SetActivePage(TabPicture);
}

// The body runs before the members and the TForm part are destroyed, so the options form is no
// longer a child when this form tears down its controls.
TZuzExportFormBase::~TZuzExportFormBase()
{
  // The options forms belong to the format instances, not to this form.
  if (FShownOptions)
    FShownOptions->SetParent(nullptr);
}

String TZuzExportFormBase::ClassName() const { return QStringLiteral("TZuzExportFormBase"); }

void TZuzExportFormBase::MakeButtons()
{
  PanelButtons = MakeEdgePanel(this, this, alBottom, 36);
  BCopy = MakeControl<TButton>(PanelButtons, 8, 6, 75, 25, QStringLiteral("&Copy"));
  BSave = MakeControl<TButton>(PanelButtons, 88, 6, 75, 25, QStringLiteral("&Save..."));
  BSend = MakeControl<TButton>(PanelButtons, 168, 6, 75, 25, QStringLiteral("S&end..."));
  BPreview = MakeControl<TButton>(PanelButtons, 248, 6, 75, 25, QStringLiteral("&Preview..."));
  BPreview->SetEnabled(false);
  BClose = MakeControl<TButton>(PanelButtons, 336, 6, 75, 25, QStringLiteral("Close"));
  // Close is both the default and the cancel button, so Enter and Esc press it alike, and either
  // way the modal result is mrOk.
  BClose->SetDefault(true);
  BClose->SetCancel(true);
  BClose->SetModalResult(mrOk);
  BCopy->OnClick = [this](TObject*) { BCopyClick(); };
  BSave->OnClick = [this](TObject*) { BSaveClick(); };
  BSend->OnClick = [this](TObject*) { BSendClick(); };
  BPreview->OnClick = [this](TObject*) { BPreviewClick(); };
}

void TZuzExportFormBase::MakePictureTab()
{
  auto* Group = MakeControl<TGroupBox>(TabPicture, 4, 4, 130, 200, QStringLiteral("&Format"));
  LBFormat = MakeControl<TListBox>(Group, 8, 18, 114, 174);
  // Because the list is sorted, a row number need not equal the format's index in Formats. Code
  // that wants the chosen format must go through the object of the row, as SelectedFormat does.
  LBFormat->SetSorted(true);
  LBFormat->OnClick = [this](TObject*) { LBFormatClick(); };
  PageOptions = new TPageControl(this);
  PageOptions->SetParent(TabPicture);
  PageOptions->SetBounds(140, 4, 264, 260);
  TabSize = AddTabSheet(PageOptions, QStringLiteral("Size"));
  TabOptions = AddTabSheet(PageOptions, QStringLiteral("Options"));
  TLabel* LEWidthCaption = MakeLabel(TabSize, 8, 12, QStringLiteral("&Width:"));
  std::tie(EWidth, UDWidth) = MakeEditUpDown(TabSize, 70, 8, 60, 0, MaxExportSize);
  LEWidthCaption->SetFocusControl(EWidth);
  TLabel* LEHeightCaption = MakeLabel(TabSize, 8, 40, QStringLiteral("&Height:"));
  std::tie(EHeight, UDHeight) = MakeEditUpDown(TabSize, 70, 36, 60, 0, MaxExportSize);
  LEHeightCaption->SetFocusControl(EHeight);
  // Typing in one edit may set the other one, which calls SizeChanged again; the ChangingSize flag
  // there stops the echo.
  EWidth->OnChange = [this](TObject*) { SizeChanged(true); };
  EHeight->OnChange = [this](TObject*) { SizeChanged(false); };
  CBAspect = MakeControl<TCheckBox>(TabSize, 8, 66, 200, 19, QStringLiteral("&Keep aspect ratio"));
  CBAspect->SetChecked(true);
  CBPicSize = MakeControl<TCheckBox>(TabSize, 8, 92, 90, 19, QStringLiteral("&File size:"));
  LabelPicSize = MakeControl<TLabel>(TabSize, 104, 94, 120, 13, QStringLiteral("?"));
  CBPicSize->OnClick = [this](TObject*) { UpdateFileSize(); };
  TLabel* LCBScaleCaption = MakeLabel(TabSize, 8, 124, QStringLiteral("Sc&ale:"));
  CBScale = MakeListControl<TComboBox>(TabSize, 70, 120, 70, 21, {"0.25", "0.5", "1", "2", "3", "4", "5", "10"});
  LCBScaleCaption->SetFocusControl(CBScale);
  CBScale->SetStyle(csDropDownList);
  // Item 2 is "1", the unscaled size. The handler is attached afterwards, so this first selection
  // does not run it.
  CBScale->SetItemIndex(2);
  CBScale->OnChange = [this](TObject*) {
    TZuzExportFormat* F = SelectedFormat();
    if (!F || CBScale->ItemIndex() < 0)
      return;
    // An item that is no number in the program's settings raises before
    // the scale changes.
    F->FScale = float(StrToFloat(CBScale->Text()));
    UpdateFileSize();
  };
}

void TZuzExportFormBase::MakeNativeTab()
{
  CBNativeData = MakeControl<TCheckBox>(TabNative, 8, 8, 200, 19, QStringLiteral("&Include Series data"));
  CBNativeData->SetChecked(true);
  CBNativeData->OnClick = [this](TObject*) { UpdateNativeSize(); };
  CBNativeFormat =
      MakeListControl<TRadioGroup>(TabNative, 8, 34, 160, 90, {"&Binary", "&Text", "&XML"}, QStringLiteral("Format:"));
  CBNativeFormat->SetItemIndex(0);
  CBNativeFormat->OnClick = [this](TObject*) {
    EnableButtons();
    UpdateNativeSize();
  };
  CBFileSize = MakeControl<TCheckBox>(TabNative, 8, 134, 90, 19, QStringLiteral("&File size:"));
  LabelSize = MakeControl<TLabel>(TabNative, 104, 136, 140, 13, QStringLiteral("?"));
  CBFileSize->OnClick = [this](TObject*) { UpdateNativeSize(); };
  BViewNative = MakeControl<TButton>(TabNative, 8, 162, 75, 25, QStringLiteral("&View..."));
  BViewNative->SetEnabled(false);
  BViewNative->OnClick = [this](TObject*) {
    // Text is a local copy, so nothing done to it in the editor window reaches the panel.
    String Text = NativeText();
    ZuzEditStrings(this, Text, true);
  };
}

void TZuzExportFormBase::MakeDataTab()
{
  TLabel* LCBSeriesCaption = MakeLabel(TabData, 8, 10, QStringLiteral("Se&ries:"));
  CBSeries = MakeControl<TComboBox>(TabData, 60, 6, 150, 21);
  LCBSeriesCaption->SetFocusControl(CBSeries);
  CBSeries->SetStyle(csDropDownList);
  CBSeries->OnChange = [this](TObject*) { PreviewData(); };
  // The items must follow TDataFormatItem, whose values are compared with the item index
  // throughout. The sixth, dfODS, has no item here; the constructor of TZuzExportForm appends it.
  RGText = MakeListControl<TRadioGroup>(TabData, 8, 32, 130, 120, {"Text", "XML", "HTML Table", "Excel", "JSON"},
                                        QStringLiteral("&Format:"));
  RGText->SetItemIndex(dfText);
  RGText->OnClick = [this](TObject*) { RGTextClick(); };
  CBDataPreview = MakeControl<TCheckBox>(TabData, 8, 160, 100, 19, QStringLiteral("&Preview"));
  CBDataPreview->OnClick = [this](TObject*) { PreviewData(); };
  MemoData = MakeControl<TMemo>(TabData, 8, 184, 396, 100);
  MemoData->SetReadOnly(true);
  MemoData->SetVisible(false);

  PageDataOptions = new TPageControl(this);
  PageDataOptions->SetParent(TabData);
  PageDataOptions->SetBounds(144, 32, 260, 148);
  TabInclude = AddTabSheet(PageDataOptions, QStringLiteral("Include"));
  TabDataOptions = AddTabSheet(PageDataOptions, QStringLiteral("Options"));
  TabJSON = AddTabSheet(PageDataOptions, QStringLiteral("JSON"));
  TabExcel = AddTabSheet(PageDataOptions, QStringLiteral("Excel"));
  TabFormat = AddTabSheet(PageDataOptions, QStringLiteral("Format"));
  // One handler shared by the controls whose change needs no more than a fresh preview. CreateData
  // reads the controls each time it runs, so no option value is stored in between.
  const auto Preview = [this](TObject*) { PreviewData(); };
  CBIndex = MakeControl<TCheckBox>(TabInclude, 8, 8, 150, 19, QStringLiteral("Point &Index"));
  CBLabels = MakeControl<TCheckBox>(TabInclude, 8, 30, 150, 19, QStringLiteral("Point &Labels"));
  CBLabels->SetChecked(true);
  CBHeader = MakeControl<TCheckBox>(TabInclude, 8, 52, 150, 19, QStringLiteral("&Header"));
  CBHeader->SetChecked(true);
  CBColors = MakeControl<TCheckBox>(TabInclude, 8, 74, 150, 19, QStringLiteral("Point &Colors"));
  for (TCheckBox* B : {CBIndex, CBLabels, CBHeader, CBColors})
    B->OnClick = Preview;

  TLabel* LCBDelimCaption = MakeLabel(TabDataOptions, 8, 10, QStringLiteral("&Delimiter:"));
  CBDelim = MakeControl<TComboBox>(TabDataOptions, 90, 6, 90, 21);
  LCBDelimCaption->SetFocusControl(CBDelim);
  CBDelim->SetStyle(csDropDownList);
  for (const TDelimiterItem& D : DelimiterItems)
    CBDelim->Items()->Add(QString::fromLatin1(D.Text));
  CBDelim->SetItemIndex(1);
  // The custom edit is usable just while "Custom" is chosen. Focus moves to it only when it is
  // showing, as this handler may run while its tab is hidden.
  CBDelim->OnChange = [this](TObject*) {
    const bool Custom = CBDelim->ItemIndex() == CustomDelimiterItem;
    ECustom->SetEnabled(Custom);
    if (Custom && ECustom->Showing())
      ECustom->SetFocus();
    PreviewData();
  };
  ECustom = MakeControl<TEdit>(TabDataOptions, 186, 6, 24, 21);
  ECustom->SetMaxLength(1);
  ECustom->SetEnabled(false);
  ECustom->OnChange = Preview;
  TLabel* LEQuotesCaption = MakeLabel(TabDataOptions, 8, 36, QStringLiteral("Text &Quotes:"));
  EQuotes = MakeControl<TEdit>(TabDataOptions, 90, 32, 24, 21);
  LEQuotesCaption->SetFocusControl(EQuotes);
  EQuotes->SetMaxLength(1);
  EQuotes->OnChange = Preview;
  TLabel* LCBEncodingCaption = MakeLabel(TabDataOptions, 8, 62, QStringLiteral("&Encoding:"));
  CBEncoding = MakeControl<TComboBox>(TabDataOptions, 90, 58, 150, 21);
  LCBEncodingCaption->SetFocusControl(CBEncoding);
  CBEncoding->SetStyle(csDropDownList);
  for (const TEncodingItem& E : EncodingItems)
    CBEncoding->Items()->Add(QString::fromLatin1(E.Text));
  CBEncoding->SetItemIndex(DefaultEncodingItem);
  TLabel* LCBXMLEncodingCaption = MakeLabel(TabDataOptions, 8, 88, QStringLiteral("&XML Encoding:"));
  CBXMLEncoding =
      MakeListControl<TComboBox>(TabDataOptions, 90, 84, 150, 21, {"windows-1252", "ISO-8859-1", "UTF-8", "UTF-16"});
  LCBXMLEncodingCaption->SetFocusControl(CBXMLEncoding);
  CBXMLEncoding->OnChange = Preview;

  RGJsonDate = MakeListControl<TRadioGroup>(TabJSON, 8, 8, 200, 70, {"Timestamp", "JavaScript"},
                                            QStringLiteral("&Date Time format:"));
  RGJsonDate->SetItemIndex(1);
  RGJsonDate->OnClick = Preview;
  RGExcelVers = MakeListControl<TRadioGroup>(TabExcel, 8, 8, 200, 70, {"older versions", "> v2010"},
                                             QStringLiteral(" Excel version "));
  RGExcelVers->SetItemIndex(0);
  MakeControl<TLabel>(TabExcel, 8, 84, 240, 13, QStringLiteral("Later version Excel export uses the Excel Object"));

  CBUseSeriesFormat = MakeControl<TCheckBox>(TabFormat, 8, 8, 200, 19, QStringLiteral("Use Series Format"));
  // A format typed by hand has no effect while the series' own format is used, so both controls
  // for it are switched off. TZuzExportForm::DoShow repeats this rule for the initial state.
  CBUseSeriesFormat->OnClick = [this](TObject*) {
    SeriesValueFormat->SetEnabled(!CBUseSeriesFormat->Checked());
    BFormat->SetEnabled(!CBUseSeriesFormat->Checked());
    PreviewData();
  };
  TLabel* LSeriesValueFormatCaption = MakeLabel(TabFormat, 8, 38, QStringLiteral("&Value Format:"));
  SeriesValueFormat = MakeControl<TComboBox>(TabFormat, 90, 34, 120, 21);
  LSeriesValueFormatCaption->SetFocusControl(SeriesValueFormat);
  SeriesValueFormat->OnChange = Preview;
  BFormat = MakeControl<TButton>(TabFormat, 214, 34, 24, 21, QStringLiteral("..."));
  BFormat->OnClick = [this](TObject*) {
    // The form may be freed while the format dialog waits. Chosen and Lives are locals, so they
    // can still be used then; members may be touched only after the check.
    const TWaitWatch Lives(this);
    const String Chosen = TFormatEditor::Change(this, SeriesValueFormat->Text(), false);
    if (Lives.Freed())
      return;
    SeriesValueFormat->SetText(Chosen);
    PreviewData();
  };
}

// Returns null when no row is selected or the list is empty, which callers must check. The cast
// relies on DoShow having stored the objects of Formats in the rows.
TZuzExportFormat* TZuzExportFormBase::SelectedFormat() const
{
  const int32_t I = LBFormat->ItemIndex();
  if (I < 0 || I >= LBFormat->Items()->Count())
    return nullptr;
  return static_cast<TZuzExportFormat*>(LBFormat->Items()->Objects(I));
}

// The order matters: the options form is detached while its format still exists, and the list box
// drops its borrowed pointers before Formats, which owns the instances, destroys them.
void TZuzExportFormBase::FreeFormats()
{
  if (FShownOptions) {
    FShownOptions->SetParent(nullptr);
    FShownOptions = nullptr;
  }
  LBFormat->Clear();
  Formats->Clear();
}

// Receives the removal that DoShow asked for with FreeNotification and clears the pointer, so that
// later null checks on ExportPanel hold.
void TZuzExportFormBase::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == ExportPanel)
    ExportPanel = nullptr;
}

// Prepares the dialog anew each time it is shown: find the panel, load its size and formats,
// select the XML encoding, then call the virtual PrepareOnShow and refresh the Data tab.
// PrepareOnShow must precede RGTextClick, because the preview made there reads the series list
// that TZuzExportForm fills in it.
void TZuzExportFormBase::DoShow()
{
  if (!ExportPanel)
    ExportPanel = EditedObject<TCustomZuzPanel>(this);
  // Program code may free the panel while the form is up (a dialog of the
  // form waiting, say): the form then lets go of it.
  if (ExportPanel)
    ExportPanel->FreeNotification(this);
  RGText->SetItemIndex(dfText);
  if (ExportPanel) {
    // Loading both sizes would otherwise count as typing, and the second would be recalculated
    // from the first. The flag stays set until the end of this block.
    ChangingSize = true;
    const auto Done = qScopeGuard([this] { ChangingSize = false; });
    UDWidth->SetPosition(ExportPanel->Width());
    UDHeight->SetPosition(ExportPanel->Height());
    // Width divided by height, so 400 x 200 gives 2.0. A height of zero gives 0, which SizeChanged
    // takes as "no ratio to keep" and which also avoids the division.
    IAspect = ExportPanel->Height() == 0 ? 0 : double(ExportPanel->Width()) / ExportPanel->Height();
    // A form shown a second time still holds the formats of the first showing, so they go before
    // the list is filled again.
    FreeFormats();
    TFileDialogRequest Dummy;
    ZuzFillPictureDialog(Dummy, ExportPanel, Formats.get());
    for (int32_t I = 0; I < Formats->Count(); ++I)
      LBFormat->Items()->AddObject(Formats->Strings(I), Formats->Objects(I));
    CBDelim->SetItemIndex(1);
    if (LBFormat->Items()->Count() > 0)
      LBFormat->SetItemIndex(0);
    LBFormatClick();
    EnableButtons();
  }
  ZuzTranslateControl(this);
  // Added only when missing, so that showing the form again does not repeat the item.
  if (CBXMLEncoding->Items()->IndexOf(DefaultXMLEncoding()) < 0)
    CBXMLEncoding->Items()->Add(DefaultXMLEncoding());
  CBXMLEncoding->SetItemIndex(CBXMLEncoding->Items()->IndexOf(DefaultXMLEncoding()));
  PrepareOnShow();
  RGTextClick();
  TForm::DoShow();
}

void TZuzExportFormBase::DoClose(TCloseAction& Action)
{
  ZuzSaveIntegerOption(QStringLiteral("ExportWidth"), ClientWidth());
  ZuzSaveIntegerOption(QStringLiteral("ExportHeight"), ClientHeight());
  TForm::DoClose(Action);
}

// Keeps the ratio when asked, then hands the new size to the selected format. With a ratio of 2.0,
// a width of 600 sets the height to 300, and a height of 150 sets the width to 300.
void TZuzExportFormBase::SizeChanged(bool WidthChanged)
{
  if (!Showing() || ChangingSize)
    return;
  if (CBAspect->Checked() && IAspect != 0) {
    // The flag covers just the setting of the partner value. The nested call it causes returns at
    // the top, so the format and the file size are updated once, below, with both values final.
    ChangingSize = true;
    const auto Done = qScopeGuard([this] { ChangingSize = false; });
    if (WidthChanged)
      UDHeight->SetPosition(int32_t(RoundFloat(TypedUpDownValue(EWidth, UDWidth) / IAspect)));
    else
      UDWidth->SetPosition(int32_t(RoundFloat(TypedUpDownValue(EHeight, UDHeight) * IAspect)));
  }
  if (TZuzExportFormat* F = SelectedFormat())
    SetFormatSize(F);
  UpdateFileSize();
}

// Copies the size from the edits into the format. Each export path calls it right before use,
// since a format chosen later has not seen sizes typed earlier.
void TZuzExportFormBase::SetFormatSize(TZuzExportFormat* F) const
{
  F->Width = TypedUpDownValue(EWidth, UDWidth);
  F->Height = TypedUpDownValue(EHeight, UDHeight);
}

// Swaps the options page to the newly selected format. The old form is detached and hidden, not
// destroyed, since its format keeps it for the next time it is selected.
void TZuzExportFormBase::LBFormatClick()
{
  if (FShownOptions) {
    FShownOptions->SetParent(nullptr);
    FShownOptions->SetVisible(false);
    FShownOptions = nullptr;
  }
  TZuzExportFormat* F = SelectedFormat();
  // A format may have no options form, or one without controls; in both cases the Options tab is
  // hidden instead of shown empty.
  TForm* Options = F ? F->Options(true) : nullptr;
  if (Options && Options->ControlCount() > 0) {
    Options->SetAlign(alClient);
    AddFormTo(Options, TabOptions);
    ZuzTranslateControl(Options);
    FShownOptions = Options;
    TabOptions->SetTabVisible(true);
  } else {
    TabOptions->SetTabVisible(false);
  }
  UpdateFileSize();
  EnableButtons();
  BPreview->SetEnabled(F && IsViewerRegistered(F->FileExtension()));
}

// Finds the size by running the whole export into memory, which can be slow for a large picture.
// That is why it happens only while the box is checked; otherwise the label shows "?".
void TZuzExportFormBase::UpdateFileSize()
{
  TZuzExportFormat* F = SelectedFormat();
  if (!CBPicSize->Checked() || !F) {
    LabelPicSize->SetCaption(QStringLiteral("?"));
    return;
  }
  SetFormatSize(F);
  TMemoryStream S;
  F->SaveToStream(S);
  LabelPicSize->SetCaption(FileSizeToStr(uint32_t(S.Size())));
}

void TZuzExportFormBase::UpdateNativeSize()
{
  if (!CBFileSize->Checked() || !ExportPanel) {
    LabelSize->SetCaption(QStringLiteral("?"));
    return;
  }
  // Measures the same stream that View and Copy use, so the figure follows the chosen native
  // format and the series data box.
  const std::unique_ptr<TMemoryStream> S = CreateNativeStream();
  LabelSize->SetCaption(Format(ZuzMsg_FileSize, {S->Size()}));
}

// Brings the Data tab in line with the chosen format: which option controls apply, which special
// page is visible and on top, then the buttons and the preview. Code that sets RGText or CBDelim
// itself calls this afterwards, as SaveData does.
void TZuzExportFormBase::RGTextClick()
{
  const int32_t F = RGText->ItemIndex();
  CBDelim->SetEnabled(F == dfText);
  ECustom->SetEnabled(F == dfText && CBDelim->ItemIndex() == CustomDelimiterItem);
  CBEncoding->SetEnabled(F != dfExcel);
  CBXMLEncoding->SetEnabled(F == dfXML);
  TabJSON->SetTabVisible(F == dfJSON);
  TabExcel->SetTabVisible(F == dfExcel);
  PageDataOptions->SetActivePage(TabExcel->TabVisible() ? TabExcel : TabInclude);
  EnableButtons();
  PreviewData();
}

// Derives the state of all the action buttons from the active tab and the chosen formats. It must
// run after a change of tab, format or data, since nothing else keeps them in step.
void TZuzExportFormBase::EnableButtons()
{
  TTabSheet* Tab = PageControl1->ActivePage();
  const int32_t Native = CBNativeFormat->ItemIndex();
  const bool NativeText = Native == 1 || Native == 2;
  const int32_t F = RGText->ItemIndex();
  bool CanCopy = false;
  if (Tab == TabPicture)
    CanCopy = true;
  else if (Tab == TabData)
    CanCopy = ExistData() && F != dfExcel && F != dfODS;
  else if (Tab == TabNative)
    CanCopy = NativeText;
  // The spreadsheet formats have no text to copy, but are saved and sent.
  const bool CanSave = CanCopy || Tab == TabNative || (Tab == TabData && ExistData());
  BCopy->SetEnabled(CanCopy);
  BSave->SetEnabled(CanSave);
  // An unasked state (-1) leaves Send enabled; the first click asks, and a negative answer turns
  // it off here from then on.
  BSend->SetEnabled(CanSave && MapiInstalledState != 0);
  BViewNative->SetEnabled(Tab == TabNative && NativeText);
  BPreview->SetEnabled(CanCopy);
  if (Tab == TabPicture) {
    TZuzExportFormat* Fmt = SelectedFormat();
    BPreview->SetEnabled(Fmt && IsViewerRegistered(Fmt->FileExtension()));
  }
}

// Items 0 to 3 give their table character. "Custom", and also no selection (-1), take the first
// character of ECustom, or a space when that is empty.
QChar TZuzExportFormBase::Delimiter() const
{
  const int32_t I = CBDelim->ItemIndex();
  if (I >= 0 && I < CustomDelimiterItem)
    return QChar(DelimiterItems[I].Char);
  const String Custom = ECustom->Text();
  return Custom.isEmpty() ? QChar(u' ') : Custom.at(0);
}

// Fills the memo with the text that an export would hold now. The spreadsheet formats have no text
// form, so the memo is hidden for them, and no data object is built while it is hidden.
void TZuzExportFormBase::PreviewData()
{
  const int32_t F = RGText->ItemIndex();
  const bool Show = CBDataPreview->Checked() && F != dfExcel && F != dfODS;
  MemoData->SetVisible(Show);
  if (!Show)
    return;
  const std::unique_ptr<TSeriesData> Data = CreateData();
  MemoData->Lines()->SetText(Data ? Data->AsString() : String());
}

// Gives the one-based entry of DataFilter for the chosen format. Text takes 1 to 5 from the
// delimiter, so "Tab", item 1, gives 2; no selection gives 1. Excel occupies two positions, 8 and
// 9, which puts JSON at 10 and OpenDocument at 11.
int32_t TZuzExportFormBase::DataFilterIndex() const
{
  switch (RGText->ItemIndex()) {
  case dfText:
    return std::max(0, CBDelim->ItemIndex()) + 1;
  case dfXML:
    return 6;
  case dfHTML:
    return 7;
  case dfExcel:
    return RGExcelVers->ItemIndex() == 1 ? 9 : 8;
  case dfJSON:
    return 10;
  case dfODS:
    return 11;
  default:
    return 1;
  }
}

// Gives the extension, without a dot, for what the active tab would write, or an empty string on
// the Picture tab with no format selected.
String TZuzExportFormBase::ActiveExtension()
{
  TTabSheet* Tab = PageControl1->ActivePage();
  if (Tab == TabPicture) {
    TZuzExportFormat* F = SelectedFormat();
    return F ? F->FileExtension() : String();
  }
  if (Tab == TabNative) {
    static const char* const Native[] = {"zuz", "txt", "xml"};
    // The clamp makes a missing selection (-1) count as the binary form, the same as the default
    // branches of the native writers.
    return QString::fromLatin1(Native[std::clamp(CBNativeFormat->ItemIndex(), 0, 2)]);
  }
  // The extension of the data format's filter entry, as the save dialog
  // gives it to a bare name.
  return FilterSuffixes(DataFilter, String()).value(DataFilterIndex() - 1);
}

// Looks for the format in three steps: by the extension of the name, then by the filter entry,
// then the one selected in the list. A typed extension that some format accepts therefore wins
// over the entry left chosen in the dialog.
TZuzExportFormat* TZuzExportFormBase::FormatForFile(const String& FileName, int32_t FilterIndex) const
{
  const String Ext = QFileInfo(FileName).suffix();
  const auto Listed = [this](int32_t I) { return static_cast<TZuzExportFormat*>(Formats->Objects(I)); };
  if (!Ext.isEmpty())
    for (int32_t I = 0; I < Formats->Count(); ++I)
      if (Listed(I)->WantsFileExtension(Ext))
        return Listed(I);
  if (FilterIndex > 0)
    for (int32_t I = 0; I < Formats->Count(); ++I)
      if (Listed(I)->WantsFilterIndex(FilterIndex))
        return Listed(I);
  return SelectedFormat();
}

// Writes the content of the active tab to a named file; both the save dialogs and the temporary
// files for mail and preview come through here. With no format or no data object it returns
// without writing, and raises nothing.
void TZuzExportFormBase::WriteActiveTo(const String& FileName, int32_t FilterIndex)
{
  TTabSheet* Tab = PageControl1->ActivePage();
  const auto Busy = BusyCursor();
  if (Tab == TabPicture) {
    TZuzExportFormat* F = FormatForFile(FileName, FilterIndex);
    if (!F)
      return;
    SetFormatSize(F);
    F->SaveToFile(FileName);
  } else if (Tab == TabNative) {
    DoSaveNativeToFile(FileName, CBNativeData->Checked());
  } else if (const std::unique_ptr<TSeriesData> Data = CreateData()) {
    Data->SaveToFile(FileName);
  }
}

void TZuzExportFormBase::BCopyClick()
{
  TTabSheet* Tab = PageControl1->ActivePage();
  if (Tab == TabPicture) {
    if (TZuzExportFormat* F = SelectedFormat()) {
      // Copying may be the first use of this format since it was selected, so it gets the current
      // size first.
      SetFormatSize(F);
      F->CopyToClipboard();
    }
  } else if (Tab == TabData) {
    const auto Busy = BusyCursor();
    if (const std::unique_ptr<TSeriesData> Data = CreateData())
      Data->CopyToClipboard();
  } else if (Tab == TabNative) {
    SetClipboardAsText(NativeText());
  }
}

// Returns the native stream as text for the viewer and the clipboard. EnableButtons offers both
// just for the text and XML forms, as the binary form cannot be read as characters.
String TZuzExportFormBase::NativeText()
{
  const std::unique_ptr<TMemoryStream> S = CreateNativeStream();
  const QByteArray Bytes(reinterpret_cast<const char*>(S->Memory()), int(S->Size()));
  // The XML form with its declaration is UTF-16 after its byte-order mark.
  if (Bytes.startsWith("\xFF\xFE"))
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(Bytes.constData() + 2), (Bytes.size() - 2) / 2);
  return QString::fromUtf8(Bytes);
}

void TZuzExportFormBase::BSaveClick()
{
  TTabSheet* Tab = PageControl1->ActivePage();
  if (Tab == TabPicture)
    SavePicture();
  else if (Tab == TabNative)
    SaveNative();
  else
    SaveData();
}

void TZuzExportFormBase::SavePicture()
{
  TZuzExportFormat* F = SelectedFormat();
  if (!F)
    return;
  TFileDialogRequest R;
  R.Save = true;
  R.OverwritePrompt = true;
  // The fill comes before the fields set below, so that the extension and entry of the selected
  // format are the ones that stay.
  ZuzFillPictureDialog(R, ExportPanel);
  R.DefaultExt = F->FileExtension();
  R.FilterIndex = F->FileFilterIndex();
  R.InitialDir = InitDir;
  // The dialog that opens on the format's entry and names the file after
  // the entry the user leaves chosen.
  // The form may go while the file dialog waits (its editor closed).
  const TWaitWatch Lives(this);
  const TFileDialogAnswer A = FilterFileDialogExecute(R);
  if (!A.FileName.isEmpty() && !Lives.Freed())
    WriteActiveTo(A.FileName, A.FilterIndex);
}

// Saves the native form under the extension of the chosen format, whatever extension was typed.
void TZuzExportFormBase::SaveNative()
{
  const String Ext = ActiveExtension();
  TFileDialogRequest R;
  R.Save = true;
  R.OverwritePrompt = true;
  R.DefaultExt = Ext;
  R.Filter = NativeFilter + QLatin1Char(' ') + ZuzDefaultFilterExtension(Ext);
  R.InitialDir = InitDir;
  const TWaitWatch Lives(this);
  const String Name = FileDialogExecute(R);
  if (Name.isEmpty() || Lives.Freed())
    return;
  const QFileInfo Info(Name);
  // Replaces the last suffix and keeps earlier dots: with "zuz" chosen, "plan.v2.txt" becomes
  // "plan.v2.zuz", and a bare "plan" becomes "plan.zuz".
  const String Fixed = QDir(Info.path()).filePath(Info.completeBaseName() + QLatin1Char('.') + Ext);
  const auto Busy = BusyCursor();
  DoSaveNativeToFile(Fixed, CBNativeData->Checked());
}

void TZuzExportFormBase::SaveData()
{
  TFileDialogRequest R;
  R.Save = true;
  R.OverwritePrompt = true;
  R.Filter = DataFilter;
  R.FilterIndex = DataFilterIndex();
  // A name typed bare gets the extension of the entry left chosen.
  R.DefaultExt = ActiveExtension();
  R.InitialDir = InitDir;
  const TWaitWatch Lives(this);
  const TFileDialogAnswer A = FilterFileDialogExecute(R);
  if (A.FileName.isEmpty() || Lives.Freed())
    return;
  if (A.FilterIndex >= 1 && A.FilterIndex <= 5) {
    // A delimited-text entry names its delimiter: a "Comma delimited" file
    // holds commas whatever the Options tab showed.
    RGText->SetItemIndex(dfText);
    // The reverse of DataFilterIndex: entry 3 selects item 2, "Comma". The controls themselves are
    // changed because CreateData, called through WriteActiveTo, reads the delimiter from them.
    CBDelim->SetItemIndex(A.FilterIndex - 1);
    RGTextClick();
  }
  WriteActiveTo(A.FileName);
}

// Exports the active tab into the program's private folder and returns the full path. The name is
// built from EmailName and the active extension; failing to get the folder raises before anything
// is written.
String TZuzExportFormBase::WriteTemporaryFile()
{
  const String Folder = DesktopPrivateFolder();
  if (Folder.isEmpty())
    throw Exception(QStringLiteral("Cannot create a private temporary folder"));
  const String Name = QDir(Folder).filePath(EmailName + QLatin1Char('.') + ActiveExtension());
  WriteActiveTo(Name);
  return Name;
}

void TZuzExportFormBase::BSendClick()
{
  // This is where the mail program is first asked for. The export is made only after that, so no
  // file is written when there is nothing to send it with.
  if (!MapiInstalled()) {
    BSend->SetEnabled(false);
    return;
  }
  const String Name = WriteTemporaryFile();
  // Taken after WriteTemporaryFile has returned, because the guard inside WriteActiveTo sets the
  // default cursor when it ends.
  const auto Busy = BusyCursor();
  // The mail program reads the attachment after the helper returned: the
  // file stays in the private folder until the program ends.
  InternalZuzEmailFile(Name, EmailName);
}

void TZuzExportFormBase::BPreviewClick()
{
  const String Name = WriteTemporaryFile();
  DesktopOpenFile(Name);
}

// The base form knows no series, so there is no data object; callers take null as nothing to
// export.
std::unique_ptr<TSeriesData> TZuzExportFormBase::CreateData() { return nullptr; }

// Builds the native form in memory and returns it rewound, ready to read. Text and XML are both
// derived from the binary form: it is written first, converted to text, and that text is turned
// into XML when asked.
std::unique_ptr<TMemoryStream> TZuzExportFormBase::CreateNativeStream()
{
  auto S = std::make_unique<TMemoryStream>();
  SaveZuzToStream(ExportPanel, *S);
  const int32_t Form = CBNativeFormat->ItemIndex();
  if (Form == 1 || Form == 2) {
    auto Text = std::make_unique<TMemoryStream>();
    // Writing left the position at the end, so the conversion would find nothing to read without
    // this.
    S->SetPosition(0);
    ObjectBinaryToText(*S, *Text);
    if (Form == 2)
      ConvertTextToXML(*Text, true);
    S = std::move(Text);
  }
  S->SetPosition(0);
  return S;
}

void TZuzExportFormBase::DoSaveNativeToFile(const String& FileName, bool) { SaveZuzToFile(ExportPanel, FileName); }

bool TZuzExportFormBase::ExistData() { return false; }

// Hides what needs series data. TZuzExportForm replaces this without calling it and decides from
// the type of the panel.
void TZuzExportFormBase::PrepareOnShow()
{
  TabData->SetTabVisible(false);
  CBNativeData->SetVisible(false);
}

// ---- TZuzExportForm -------------------------------------------------------------------------

TZuzExportForm::TZuzExportForm(TComponent* AOwner) : TZuzExportFormBase(AOwner)
{
  // Becomes item 5, the value of dfODS, since the base constructor has already added the five
  // before it. Its filter is likewise appended at the end, so the earlier entry numbers stay as
  // they are.
  RGText->Items()->Add(QStringLiteral("OpenDocument"));
  DataFilter += QLatin1Char('|') + ZuzMsg_ODSFilter;
}

TZuzExportForm::~TZuzExportForm() = default;

String TZuzExportForm::ClassName() const { return QStringLiteral("TZuzExportForm"); }

// Null for a panel that is not a chart, and also when there is no panel; the native methods then
// fall back to the base form.
TCustomChart* TZuzExportForm::Chart() const { return dynamic_cast<TCustomChart*>(ExportPanel); }

void TZuzExportForm::DoShow()
{
  TZuzExportFormBase::DoShow();
  // The list is filled on the first showing and kept afterwards, so formats are not added twice.
  const bool Was = SeriesValueFormat->Items()->Count() > 0;
  if (!Was)
    TFormatEditor::AddDefaultFormats(SeriesValueFormat->Items());
  SeriesValueFormat->SetEnabled(!CBUseSeriesFormat->Checked());
  BFormat->SetEnabled(!CBUseSeriesFormat->Checked());
}

bool TZuzExportForm::ExistData() { return dynamic_cast<TCustomAxisPanel*>(ExportPanel) != nullptr; }

// Shows or hides the data controls by the type of the panel and refills the series list. Clearing
// it first drops the series of an earlier showing.
void TZuzExportForm::PrepareOnShow()
{
  auto* Axis = dynamic_cast<TCustomAxisPanel*>(ExportPanel);
  if (!Axis) {
    CBNativeData->SetVisible(false);
    TabData->SetTabVisible(false);
    return;
  }
  TabData->SetTabVisible(true);
  CBNativeData->SetVisible(true);
  CBSeries->Items()->Clear();
  FillSeriesItems(CBSeries->Items(), &Axis->SeriesList());
  // The row for all series goes in front with a null object, which shifts the series to item 1 and
  // up; CreateData depends on that.
  CBSeries->Items()->InsertObject(0, ZuzMsg_All, nullptr);
  CBSeries->SetItemIndex(0);
}

// Turns the current state of the Data tab into an exporter that the caller owns. Each format takes
// its own settings inside the switch, and the ones common to all follow after it.
std::unique_ptr<TSeriesData> TZuzExportForm::CreateData()
{
  TCustomChart* C = Chart();
  if (!C)
    return nullptr;
  const int32_t SI = CBSeries->ItemIndex();
  // A null series stands for all of them, which covers both item 0 and no selection (-1). Item 1
  // is the first real series.
  TChartSeries* S = SI > 0 ? static_cast<TChartSeries*>(CBSeries->Items()->Objects(SI)) : nullptr;
  const TFileEncoding Encoding =
      CBEncoding->ItemIndex() >= 0 ? EncodingItems[CBEncoding->ItemIndex()].Encoding : TFileEncoding::Ansi;
  std::unique_ptr<TSeriesData> Data;
  switch (RGText->ItemIndex()) {
  case dfText: {
    auto T = std::make_unique<TSeriesDataText>(C, S);
    T->SetTextDelimiter(Delimiter());
    T->SetTextQuotes(EQuotes->Text());
    T->FileEncoding = Encoding;
    Data = std::move(T);
    break;
  }
  case dfXML: {
    auto X = std::make_unique<TSeriesDataXML>(C, S);
    X->SetEncoding(CBXMLEncoding->Text());
    X->FileEncoding = Encoding;
    Data = std::move(X);
    break;
  }
  case dfHTML:
    Data = std::make_unique<TSeriesDataHTML>(C, S);
    Data->FileEncoding = Encoding;
    break;
  case dfExcel:
    // The newer Excel form is made through a hook that may be unset; without it the export falls
    // back to the built-in XLS writer, even with that version chosen.
    if (RGExcelVers->ItemIndex() == 1 && ZuzExcelDataObject)
      Data = ZuzExcelDataObject(C, S);
    else
      Data = std::make_unique<TSeriesDataXLS>(C, S);
    break;
  case dfJSON: {
    auto J = std::make_unique<TSeriesDataJSON>(C, S);
    J->SetDateFormat(RGJsonDate->ItemIndex() == 0 ? jdTimeStamp : jdJavaScript);
    Data = std::move(J);
    break;
  }
  case dfODS:
    Data = std::make_unique<TSeriesDataODS>(C, S);
    break;
  default:
    return nullptr;
  }
  Data->SetIncludeLabels(CBLabels->Checked());
  Data->SetIncludeIndex(CBIndex->Checked());
  Data->SetIncludeHeader(CBHeader->Checked());
  Data->SetIncludeColors(CBColors->Checked());
  Data->SetUseSeriesFormat(CBUseSeriesFormat->Checked());
  // The typed format is passed on only when the series' own formats are not in use, and it is
  // converted from its local form first.
  if (!CBUseSeriesFormat->Checked())
    Data->SetValueFormat(LocalToStandardFormat(SeriesValueFormat->Text()));
  return Data;
}

// Gives the chart in the chosen native form for the size label, the viewer and the clipboard, with
// the series data only when the box is checked. Its cases must match those of DoSaveNativeToFile,
// or the size and text shown would differ from the saved file.
std::unique_ptr<TMemoryStream> TZuzExportForm::CreateNativeStream()
{
  TCustomChart* C = Chart();
  if (!C)
    return TZuzExportFormBase::CreateNativeStream();
  auto S = std::make_unique<TMemoryStream>();
  const bool Data = CBNativeData->Checked();
  switch (CBNativeFormat->ItemIndex()) {
  case 1:
    SaveChartToStream(C, *S, Data, true);
    break;
  case 2:
    SaveChartToXMLStream(C, *S, Data, true);
    break;
  default:
    SaveChartToStream(C, *S, Data, false);
    break;
  }
  // Callers read from the start, so the position is set back after writing.
  S->SetPosition(0);
  return S;
}

// The file counterpart of CreateNativeStream: 1 is text, 2 is XML, and anything else, including no
// selection, is binary. A panel that is not a chart goes to the base form's writer.
void TZuzExportForm::DoSaveNativeToFile(const String& FileName, bool IncludeData)
{
  TCustomChart* C = Chart();
  if (!C) {
    TZuzExportFormBase::DoSaveNativeToFile(FileName, IncludeData);
    return;
  }
  switch (CBNativeFormat->ItemIndex()) {
  case 1:
    SaveChartToFile(C, FileName, IncludeData, true);
    break;
  case 2:
    SaveChartToXMLFile(C, FileName, IncludeData, true);
    break;
  default:
    SaveChartToFile(C, FileName, IncludeData, false);
    break;
  }
}
