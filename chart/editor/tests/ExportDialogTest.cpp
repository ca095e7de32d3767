// The export dialog over a real chart: which buttons each data format
// offers, the save dialogs it asks (filter entries, extensions) and the
// files it writes, read back by the chart file reader or checked by their
// first bytes; sending and previewing through stand-in desktop helpers;
// the size coupling; a panel that is no chart; and the Picture tab as a
// user sees it against a golden picture.
#include "DesktopStandIns.h"
#include "EditorTestSupport.h"

#include "chart/core/CustomChart.h"
#include "chart/core/EditorOptions.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/ExportDialog.h"
#include "chart/io/ChartFile.h"
#include "chart/io/EMFExportFormat.h"
#include "chart/io/SeriesDataXLS.h"
#include "chart/io/ZuzExcel.h"
#include "chart/io/ZuzExportFormat.h"
#include "chart/series/LineSeries.h"
#include "platform/Clipbrd.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ExportDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    InitializeChartFiles();
    InitializeZuzExportFormats();
    InitializeZuzExcel();
    // Every test a run of its own as far as the mail program goes.
    MapiInstalledState = -1;
    Chart = std::make_unique<TEditorChart>();
    Chart->SetBounds(0, 0, 400, 200);
    Form = std::make_unique<TZuzExportForm>(nullptr);
    Form->ExportPanel = Chart.get();
  }
  void TearDown() override
  {
    Form.reset();
    Chart.reset();
    FileDialogExecute = DefaultFileDialog;
    FilterFileDialogExecute = DefaultFilterFileDialog;
  }
  void ShowTab(TTabSheet* Tab)
  {
    Form->Show();
    Form->PageControl1->SetActivePage(Tab);
    Form->EnableButtons();
  }
  void ChooseData(int32_t Format)
  {
    Form->RGText->SetItemIndex(Format);
    Form->RGTextClick();
  }
  // Both save dialogs answer Name (and Index) and remember what they were asked.
  void Answer(const QString& Name, int32_t Index = 0)
  {
    FileDialogExecute = [this, Name](const TFileDialogRequest& R) {
      Asked = R;
      return Name;
    };
    FilterFileDialogExecute = [this, Name, Index](const TFileDialogRequest& R) {
      Asked = R;
      return TFileDialogAnswer{Name, Index};
    };
  }
  static QByteArray Head(const QString& File, int Bytes)
  {
    QFile F(File);
    return F.open(QIODevice::ReadOnly) ? F.read(Bytes) : QByteArray();
  }
  int32_t FormatIndex(const QString& Extension) const
  {
    for (int32_t I = 0; I < Form->LBFormat->Items()->Count(); ++I) {
      auto* F = static_cast<TZuzExportFormat*>(Form->LBFormat->Items()->Objects(I));
      if (F->FileExtension().compare(Extension, Qt::CaseInsensitive) == 0)
        return I;
    }
    return -1;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TZuzExportForm> Form;
  TFileDialogRequest Asked;
};

TEST_F(ExportDialogTest, EachDataFormatOffersItsButtonsAndPreview)
{
  const TDesktopStandIns Helpers({QStringLiteral("xdg-email"), QStringLiteral("xdg-mime")});
  ShowTab(Form->TabData);
  Form->CBDataPreview->SetChecked(true);
  struct TRow {
    int32_t Format;
    bool Copy, SaveSend, Preview, Memo, JsonTab, ExcelTab;
  };
  const TRow Rows[] = {{0, true, true, true, true, false, false}, {1, true, true, true, true, false, false},
                       {2, true, true, true, true, false, false}, {3, false, true, false, false, false, true},
                       {4, true, true, true, true, true, false},  {5, false, true, false, false, false, false}};
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Format);
    ChooseData(R.Format);
    EXPECT_EQ(Form->BCopy->Enabled(), R.Copy);
    EXPECT_EQ(Form->BSave->Enabled(), R.SaveSend);
    EXPECT_EQ(Form->BSend->Enabled(), R.SaveSend);
    EXPECT_EQ(Form->BPreview->Enabled(), R.Preview);
    EXPECT_EQ(Form->MemoData->Visible(), R.Memo);
    EXPECT_EQ(Form->TabJSON->TabVisible(), R.JsonTab);
    EXPECT_EQ(Form->TabExcel->TabVisible(), R.ExcelTab);
    EXPECT_EQ(Form->PageDataOptions->ActivePage(), R.ExcelTab ? Form->TabExcel : Form->TabInclude);
  }
}

TEST_F(ExportDialogTest, DelimiterItemsWriteTheirCharacters)
{
  ShowTab(Form->TabData);
  Form->CBHeader->SetChecked(false);
  Form->CBLabels->SetChecked(false);
  Form->CBIndex->SetChecked(true);
  Form->CBDataPreview->SetChecked(true);
  const struct {
    int32_t Item;
    const char* Custom;
    QChar Expected;
  } Rows[] = {{0, "", u' '}, {1, "", u'\t'}, {2, "", u','}, {3, "", u';'}, {4, "|", u'|'}, {4, "", u' '}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Item);
    Form->ECustom->SetText(QString::fromLatin1(R.Custom));
    ChooseItem(Form->CBDelim, R.Item);
    EXPECT_EQ(Form->Delimiter(), R.Expected);
    EXPECT_EQ(Form->ECustom->Enabled(), R.Item == 4);
    const QString FirstLine = Form->MemoData->Lines()->Strings(0);
    EXPECT_TRUE(FirstLine.contains(R.Expected)) << FirstLine.toStdString();
  }
}

TEST_F(ExportDialogTest, TheDataSaveDialogOpensOnTheFormatsEntry)
{
  ShowTab(Form->TabData);
  Answer(QString());
  const struct {
    int32_t Format;
    int32_t Version;
    int32_t Entry;
  } Rows[] = {{0, 0, 2}, {1, 0, 6}, {2, 0, 7}, {3, 0, 8}, {3, 1, 9}, {4, 0, 10}, {5, 0, 11}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Entry);
    ChooseData(R.Format);
    Form->RGExcelVers->SetItemIndex(R.Version);
    Form->BSaveClick();
    EXPECT_EQ(Asked.FilterIndex, R.Entry);
    EXPECT_EQ(Asked.Filter.split(u'|').size(), 22);
    EXPECT_TRUE(Asked.Filter.endsWith(QStringLiteral("*.ods")));
  }
}

// The real save dialog, with a bare name typed as a user does, once under
// the entry it opened on and once under another chosen in its type box:
// the file gets the extension of the type chosen.
TEST_F(ExportDialogTest, ABareDataFileNameGetsTheExtensionOfTheTypeChosen)
{
  ShowTab(Form->TabData);
  struct Case {
    int32_t Format, Version;
    int32_t Pick; // the type box's entry chosen; 0: left as opened
    const char* Written;
  };
  // (The newer Excel kind is left out: the office suite writes it, slowly.)
  const Case Cases[] = {
      {0, 0, 0, "points.txt"},  {1, 0, 0, "points.xml"}, {2, 0, 0, "points.htm"}, {3, 0, 0, "points.xls"},
      {4, 0, 0, "points.json"}, {5, 0, 0, "points.ods"}, {4, 0, 3, "points.csv"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Written);
    // A folder of its own: a name written before would be asked about.
    const QString Folder = Dir.filePath(QString::number(&C - Cases));
    ASSERT_TRUE(QDir().mkpath(Folder));
    ChooseData(C.Format);
    Form->RGExcelVers->SetItemIndex(C.Version);
    QTimer::singleShot(0, [&] {
      auto* D = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* Types = D ? D->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
      auto* Edit = D ? D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      if (!Types || !Edit) {
        ADD_FAILURE() << "no save dialog";
        if (D)
          D->reject();
        return;
      }
      if (C.Pick > 0) {
        Types->setCurrentIndex(C.Pick - 1);
        emit Types->activated(C.Pick - 1);
        emit Types->textActivated(Types->currentText());
      }
      Edit->setText(Folder + QStringLiteral("/points"));
      QMetaObject::invokeMethod(D, "accept");
    });
    Form->BSaveClick();
    EXPECT_EQ(QDir(Folder).entryList(QDir::Files), QStringList{QString::fromLatin1(C.Written)});
  }
}

TEST_F(ExportDialogTest, ATextEntryOfTheSaveDialogWritesItsOwnDelimiter)
{
  ShowTab(Form->TabData);
  ChooseData(4); // JSON on the page, tabs as its delimiter
  const QString File = Dir.filePath(QStringLiteral("points.csv"));
  Answer(File, 3); // "Comma delimited text files (*.csv)"
  Form->BSaveClick();
  EXPECT_EQ(Form->RGText->ItemIndex(), 0);
  QFile F(File);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Bytes = F.readAll();
  EXPECT_TRUE(Bytes.contains(',')) << Bytes.left(80).toStdString();
  EXPECT_FALSE(Bytes.contains('\t'));
}

TEST_F(ExportDialogTest, APictureIsSavedInTheFormatOfItsExtension)
{
  ShowTab(Form->TabPicture);
  const int32_t Emf = FormatIndex(QStringLiteral("emf"));
  ASSERT_GE(Emf, 0);
  Form->LBFormat->ClickItem(Emf);
  const QString Bmp = Dir.filePath(QStringLiteral("chart.bmp"));
  Answer(Bmp);
  Form->BSaveClick();
  EXPECT_EQ(Asked.DefaultExt, QStringLiteral("emf"));
  EXPECT_EQ(Head(Bmp, 2), QByteArray("BM"));
  const QString EmfFile = Dir.filePath(QStringLiteral("chart.emf"));
  Answer(EmfFile);
  Form->BSaveClick();
  EXPECT_EQ(Head(EmfFile, 4), QByteArray("\x01\x00\x00\x00", 4));
}

// The picture save dialog opens on the entry of the format chosen in the
// list; the file written is of the type its name's extension says (a
// Windows metafile too, whichever metafile kind the list's entry was set
// to), and of the entry chosen in the dialog when the name has none.
TEST_F(ExportDialogTest, ThePictureSaveDialogOpensOnTheChosenFormatAndTheFileIsOfItsType)
{
  const QByteArray Bmp("BM"), Emf("\x01\x00\x00\x00", 4), Wmf("\xD7\xCD\xC6\x9A", 4);
  struct Case {
    const char* Chosen; // the list's format, by its extension
    const char* Name;   // what the user names the file
    int32_t Entry;      // the dialog's entry the user leaves chosen
    int32_t Opened;     // the entry the dialog opens on
    QByteArray Head;
  };
  // The dialog's entries: 1 enhanced metafile, 2 Windows metafile, 3 bitmap.
  const Case Cases[] = {
      {"bmp", "a.bmp", 3, 3, Bmp}, {"bmp", "b.wmf", 3, 3, Wmf}, {"bmp", "c.emf", 3, 3, Emf},
      {"emf", "d.wmf", 1, 1, Wmf}, {"emf", "e.bmp", 1, 1, Bmp}, {"emf", "f.emf", 1, 1, Emf},
      {"bmp", "g", 2, 3, Wmf},     {"emf", "h", 3, 1, Bmp},     {"bmp", "i", 3, 3, Bmp},
  };
  ShowTab(Form->TabPicture);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The metafile entry of the list starts on the enhanced kind.
    for (int32_t I = 0; I < Form->LBFormat->Items()->Count(); ++I)
      if (auto* M = dynamic_cast<TEMFExportFormat*>(Form->LBFormat->Items()->Objects(I)))
        M->SetEnhanced(true);
    const int32_t Chosen = FormatIndex(QString::fromLatin1(C.Chosen));
    ASSERT_GE(Chosen, 0);
    Form->LBFormat->ClickItem(Chosen);
    const QString File = Dir.filePath(QString::fromLatin1(C.Name));
    Answer(File, C.Entry);
    Form->BSaveClick();
    EXPECT_EQ(Asked.FilterIndex, C.Opened);
    EXPECT_EQ(Head(File, 4).left(C.Head.size()), C.Head);
  }
}

TEST_F(ExportDialogTest, SizeBoxesKeepTheAspectRatioAndTheFormatFollows)
{
  ShowTab(Form->TabPicture);
  EXPECT_EQ(Form->UDWidth->Position(), 400);
  EXPECT_EQ(Form->UDHeight->Position(), 200);
  Form->EWidth->SetText(QStringLiteral("300"));
  EXPECT_EQ(Form->EHeight->Text(), QStringLiteral("150"));
  Form->EHeight->SetText(QStringLiteral("101"));
  EXPECT_EQ(Form->EWidth->Text(), QStringLiteral("202"));
  EXPECT_EQ(Form->SelectedFormat()->Width, 202);
  EXPECT_EQ(Form->SelectedFormat()->Height, 101);
  Form->CBAspect->SetChecked(false);
  Form->EWidth->SetText(QStringLiteral("50"));
  EXPECT_EQ(Form->EHeight->Text(), QStringLiteral("101"));
  EXPECT_EQ(Form->SelectedFormat()->Width, 50);
  ToggleCheck(Form->CBPicSize);
  EXPECT_NE(Form->LabelPicSize->Caption(), QStringLiteral("?"));
  ChooseItem(Form->CBScale, 3);
  EXPECT_FLOAT_EQ(Form->SelectedFormat()->FScale, 2.0f);
}

TEST_F(ExportDialogTest, TheNativeFileIsWrittenInTheChosenFormAndReadsBack)
{
  ShowTab(Form->TabNative);
  const struct {
    int32_t Form;
    const char* Ext;
    bool Copy;
  } Rows[] = {{0, "zuz", false}, {1, "txt", true}, {2, "xml", true}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Ext);
    Form->CBNativeFormat->SetItemIndex(R.Form);
    Form->EnableButtons();
    EXPECT_EQ(Form->BCopy->Enabled(), R.Copy);
    EXPECT_EQ(Form->BViewNative->Enabled(), R.Copy);
    EXPECT_TRUE(Form->BSave->Enabled());
    Answer(Dir.filePath(QStringLiteral("chart.zuz")));
    Form->BSaveClick();
    EXPECT_EQ(Asked.DefaultExt, QString::fromLatin1(R.Ext));
    EXPECT_EQ(Asked.Filter, QStringLiteral("VizUdozu files (*.%1)|*.%1").arg(QString::fromLatin1(R.Ext)));
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath(QStringLiteral("chart.") + QString::fromLatin1(R.Ext))));
  }
  EXPECT_TRUE(Head(Dir.filePath(QStringLiteral("chart.xml")), 64).contains("<"));
  TEditorChart Back;
  while (Back.SeriesCount() > 0)
    delete Back.GetSeries(0);
  LoadChartFromFile(&Back, Dir.filePath(QStringLiteral("chart.zuz")));
  ASSERT_EQ(Back.SeriesCount(), Chart->SeriesCount());
  EXPECT_EQ(Back.GetSeries(0)->Count(), Chart->GetSeries(0)->Count());

  Form->CBNativeFormat->SetItemIndex(1);
  Form->BCopyClick();
  EXPECT_TRUE(ClipboardAsText().startsWith(QStringLiteral("object"))) << ClipboardAsText().left(40).toStdString();
  Form->CBNativeFormat->SetItemIndex(2);
  Form->BCopyClick();
  EXPECT_TRUE(ClipboardAsText().startsWith(QStringLiteral("<?xml"))) << ClipboardAsText().left(40).toStdString();
  ToggleCheck(Form->CBFileSize);
  EXPECT_TRUE(Form->LabelSize->Caption().endsWith(QStringLiteral(" bytes")));
}

TEST_F(ExportDialogTest, SendingHandsAFileInAPrivateFolderToTheMailProgram)
{
  const TDesktopStandIns Helpers({QStringLiteral("xdg-email"), QStringLiteral("xdg-mime"), QStringLiteral("xdg-open")});
  ShowTab(Form->TabData);
  const struct {
    int32_t Format;
    const char* Ext;
  } Rows[] = {{4, "json"}, {5, "ods"}, {0, "txt"}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Ext);
    ChooseData(R.Format);
    Form->BSendClick();
    const QStringList Args = Helpers.LastArguments(QStringLiteral("xdg-email"));
    ASSERT_EQ(Args.size(), 4);
    EXPECT_EQ(Args[0], QStringLiteral("--subject"));
    EXPECT_EQ(Args[1], QStringLiteral("VizUdozu"));
    EXPECT_EQ(Args[2], QStringLiteral("--attach"));
    const QFileInfo Attached(Args[3]);
    EXPECT_EQ(Attached.fileName(), QStringLiteral("VizUdozu.") + QString::fromLatin1(R.Ext));
    // The helper returns before the mail program reads the file: it stays.
    EXPECT_TRUE(Attached.exists());
    const QFileInfo Folder(Attached.path());
    EXPECT_NE(Folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(Folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
  }
}

TEST_F(ExportDialogTest, AFailingMailProgramRaisesAndAMissingOneDisablesSend)
{
  {
    const TDesktopStandIns Helpers({QStringLiteral("xdg-email")}, false, 3);
    ShowTab(Form->TabPicture);
    String Message;
    try {
      Form->BSendClick();
    } catch (const Exception& E) {
      Message = E.Message();
    }
    EXPECT_EQ(Message, QStringLiteral("Can not email VizUdozu. Mapi Error: 3"));
  }
  // A run in which the mail program is missing from the start.
  MapiInstalledState = -1;
  const TDesktopStandIns None({});
  TZuzExportForm Other(nullptr);
  Other.ExportPanel = Chart.get();
  Other.Show();
  Other.BSendClick();
  EXPECT_FALSE(Other.BSend->Enabled());
  Other.EnableButtons();
  EXPECT_FALSE(Other.BSend->Enabled());
}

// Whether mail can be sent is asked once in a run: a mail program that
// goes away later is still taken for there (and its failure reported),
// one that comes later is not seen.
TEST_F(ExportDialogTest, WhetherMailCanBeSentIsAskedOncePerRun)
{
  for (const bool There : {true, false}) {
    SCOPED_TRACE(There ? "there at the first question" : "missing at the first question");
    MapiInstalledState = -1;
    {
      const TDesktopStandIns Helpers(There ? QStringList{QStringLiteral("xdg-email")} : QStringList());
      EXPECT_EQ(MapiInstalled(), There);
    }
    const TDesktopStandIns Later(There ? QStringList() : QStringList{QStringLiteral("xdg-email")});
    EXPECT_EQ(MapiInstalled(), There);
    ShowTab(Form->TabPicture);
    if (There) {
      EXPECT_THROW(Form->BSendClick(), Exception);
    } else {
      Form->BSendClick();
      EXPECT_EQ(Later.Runs(QStringLiteral("xdg-email")), 0);
      EXPECT_FALSE(Form->BSend->Enabled());
    }
  }
}

// The dialog opens at the size the editor settings keep and leaves its
// size there when it closes.
TEST_F(ExportDialogTest, ItsSizeIsKeptInTheEditorSettings)
{
  QFile::remove(ZuzEditorOptionsFile());
  ZuzSaveIntegerOption(QStringLiteral("ExportWidth"), 500);
  ZuzSaveIntegerOption(QStringLiteral("ExportHeight"), 410);
  TZuzExportForm F(nullptr);
  F.ExportPanel = Chart.get();
  EXPECT_EQ(F.Width(), 500);
  EXPECT_EQ(F.Height(), 410);
  F.Show();
  F.SetBounds(F.Left(), F.Top(), 640, 470);
  F.Close();
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("ExportWidth"), 0), 640);
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("ExportHeight"), 0), 470);
  QFile::remove(ZuzEditorOptionsFile());
}

TEST_F(ExportDialogTest, PreviewIsOfferedForARegisteredTypeAndOpensTheFile)
{
  {
    const TDesktopStandIns NoViewer({QStringLiteral("xdg-mime")}, false);
    ShowTab(Form->TabPicture);
    Form->LBFormat->ClickItem(0);
    EXPECT_FALSE(Form->BPreview->Enabled());
  }
  const TDesktopStandIns Helpers({QStringLiteral("xdg-mime"), QStringLiteral("xdg-open")});
  Form->LBFormat->ClickItem(FormatIndex(QStringLiteral("bmp")));
  ASSERT_TRUE(Form->BPreview->Enabled());
  Form->BPreviewClick();
  const QStringList Args = Helpers.LastArguments(QStringLiteral("xdg-open"), 10);
  ASSERT_EQ(Args.size(), 1);
  EXPECT_EQ(QFileInfo(Args[0]).fileName(), QStringLiteral("VizUdozu.bmp"));
  EXPECT_EQ(Head(Args[0], 2), QByteArray("BM"));
}

TEST_F(ExportDialogTest, APanelThatIsNoChartHasNoDataTab)
{
  TDraw3D Panel(nullptr);
  Panel.SetBounds(0, 0, 120, 80);
  TZuzExportForm F(nullptr);
  F.SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(&Panel)));
  F.Show();
  EXPECT_EQ(F.ExportPanel, &Panel);
  EXPECT_FALSE(F.TabData->TabVisible());
  EXPECT_FALSE(F.CBNativeData->Visible());
  F.PageControl1->SetActivePage(F.TabNative);
  F.CBNativeFormat->SetItemIndex(1);
  F.EnableButtons();
  F.BCopyClick();
  EXPECT_TRUE(ClipboardAsText().startsWith(QStringLiteral("object"))) << ClipboardAsText().left(40).toStdString();
  EXPECT_TRUE(ClipboardAsText().contains(QStringLiteral("TDraw3D")));
}

TEST_F(ExportDialogTest, ThePictureTabAsAUserSeesIt)
{
  const TGoldenLook Look;
  const TDesktopStandIns None({});
  Form->SetBounds(0, 0, 436, 420);
  Form->Show();
  QImage Shot = Form->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("export_picture"), 24, 150);
}

// Screen points of what a user clicks in the dialog, by caption ("&"
// left out); a null point when there is none.
QPoint ExportTabPoint(TPageControl* Pages, const QString& Caption)
{
  auto* Bar = Pages->Handle()->findChild<QTabBar*>(QStringLiteral("tabs"));
  for (int I = 0; Bar && I < Bar->count(); ++I)
    if (WithoutAccelerator(Bar->tabText(I)) == Caption)
      return Bar->mapToGlobal(Bar->tabRect(I).center());
  return QPoint();
}

QPoint ExportRadioPoint(TRadioGroup* Group, const QString& Caption)
{
  for (QRadioButton* B : Group->Handle()->findChildren<QRadioButton*>())
    if (WithoutAccelerator(B->text()) == Caption)
      // On the round button: the rest of the row takes no clicks.
      return B->mapToGlobal(QPoint(B->height() / 2, B->height() / 2));
  return QPoint();
}

QPoint ExportControlPoint(TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2})); }

// What a user does on the dialog with the mouse and the keyboard: a width
// typed keeps the aspect ratio; on the Data tab the spreadsheet formats,
// which have no text, hide the preview and offer no copy or viewer, while
// saving and sending stay offered.
TEST_F(ExportDialogTest, AUserTypesASizeAndPicksTheDataFormats)
{
  FATHOMIX_UNDER_X();
  Form->SetBounds(40, 40, 436, 420);
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor(
            [&] {
              QWidget* W = Form->WidgetOrNull();
              return W && W->windowHandle() && W->windowHandle()->isExposed();
            },
            "the dialog on the screen"))
      return;
    User.Click(User.OnMain([&] { return ExportControlPoint(Form->EWidth); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("300"));
    User.WaitFor([&] { return Form->EHeight->Text() == QStringLiteral("150"); }, "the height at half the width");

    User.Click(User.OnMain([&] { return ExportTabPoint(Form->PageControl1, QStringLiteral("Data")); }));
    if (!User.WaitFor([&] { return Form->PageControl1->ActivePage() == Form->TabData; }, "the Data tab"))
      return;
    User.Click(User.OnMain([&] { return ExportControlPoint(Form->CBDataPreview); }));
    User.WaitFor([&] { return Form->MemoData->Visible(); }, "the text preview");
    const struct {
      const char* Format;
      bool HasText;
    } Rows[] = {{"Excel", false}, {"JSON", true}, {"OpenDocument", false}, {"Text", true}};
    for (const auto& R : Rows) {
      SCOPED_TRACE(R.Format);
      const QString Format = QString::fromLatin1(R.Format);
      User.Click(User.OnMain([&] { return ExportRadioPoint(Form->RGText, Format); }));
      if (!User.WaitFor([&] { return Form->RGText->Items()->Strings(Form->RGText->ItemIndex()) == Format; },
                        "the format chosen"))
        return;
      User.OnMain([&] {
        EXPECT_EQ(Form->MemoData->Visible(), R.HasText);
        EXPECT_EQ(Form->BCopy->Enabled(), R.HasText);
        EXPECT_EQ(Form->BPreview->Enabled(), R.HasText);
        EXPECT_TRUE(Form->BSave->Enabled());
        EXPECT_TRUE(Form->BSend->Enabled());
        if (R.HasText) {
          EXPECT_FALSE(Form->MemoData->Lines()->Text().isEmpty());
        }
      });
    }
  });
}

} // namespace
