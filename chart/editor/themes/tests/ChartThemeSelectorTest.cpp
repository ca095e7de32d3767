// The chart theme selector on a temporary themes folder: the themes tree,
// previewing and applying, the palette grid on a preview without a palette
// of its own, the colour schemes, saving the current look as a new theme
// and applying it back, the question about pending changes, the one
// "Themes" tab of the chart editor, and the page as a user sees it.
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/themes/ChartThemeSelector.h"
#include "chart/io/ChartFile.h"
#include "chart/themes/ChartThemes.h"
#include "chart/themes/ThemesList.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/FormLayout.h"
#include "platform/GraphicControls.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/TreeView.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QMenu>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QStringList ChildTexts(const TTreeNode* Node)
{
  QStringList L;
  for (int32_t I = 0; I < Node->Count(); ++I)
    L << Node->Item(I)->Text();
  return L;
}

// The colour schemes and the colour dialog as they were, given back when
// the test ends (a test edits both).
struct TSchemesKept {
  ~TSchemesKept()
  {
    ZuzColorSchemes = Schemes;
    ZuzColorDialog = Dialog;
  }
  const std::vector<TColorArray> Schemes = ZuzColorSchemes;
  const TColorDialogProc Dialog = ZuzColorDialog;
};

class ChartThemeSelectorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    InitializeChartThemeSelector();
    ASSERT_TRUE(Folder.isValid());
    ZuzSaveStringOption(QStringLiteral("VCLThemesPath"), Folder.path());
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(560, 420);
  }
  void TearDown() override
  {
    YesNoCancelDialogExecute = DefaultYesNoCancelDialog;
    InputQueryExecute = DefaultInputQuery;
    Host.reset();
    Chart.reset();
    ZuzSaveStringOption(QStringLiteral("VCLThemesPath"), String());
  }
  // A theme file in the folder: a chart without data whose legend has
  // LegendColor.
  void SaveThemeFile(const QString& Name, TColor LegendColor)
  {
    TEditorChart Look;
    Look.Legend()->SetColor(LegendColor);
    SaveChartToFile(&Look, Folder.path() + QLatin1Char('/') + Name, false);
  }
  TChartThemeSelector* Open()
  {
    TChartThemeSelector* S = TChartThemeSelector::CreateEditor(Host->Form(), Chart.get());
    AddFormTo(S, Host->AddClientPage(), Chart.get());
    return S;
  }
  // The chart editor on AChart with its tabs shown (no tree), and its
  // "Themes" tab opened.
  static std::unique_ptr<TChartEditForm> EditorOnThemes(TCustomChart* AChart, TTabSheet*& Themes)
  {
    std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, AChart));
    Editor->Tree->SetVisible(false);
    Editor->Show();
    Themes = nullptr;
    for (int32_t I = 0; I < Editor->MainPage->PageCount(); ++I)
      if (Editor->MainPage->Pages(I)->Caption() == QStringLiteral("Themes"))
        Themes = Editor->MainPage->Pages(I);
    if (Themes)
      Editor->MainPage->ClickTab(Themes->TabIndex());
    return Editor;
  }
  void Select(TChartThemeSelector* S, TTreeNode* Node)
  {
    S->LBThemes->SetSelected(Node);
    S->LBThemesClick();
  }

  QTemporaryDir Folder;
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(ChartThemeSelectorTest, TreeListsCurrentTheRegisteredThemesAndTheFiles)
{
  SaveThemeFile(QStringLiteral("Sand"), clYellow);
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  QDir(Folder.path()).mkdir(QStringLiteral("Folder.zuz"));
  QFile Other(Folder.path() + QStringLiteral("/notes.txt"));
  ASSERT_TRUE(Other.open(QIODevice::WriteOnly));
  Other.close();

  TChartThemeSelector* S = Open();
  ASSERT_EQ(3, S->LBThemes->TopCount());
  EXPECT_EQ(QStringLiteral("Current"), S->LBThemes->TopItem(0)->Text());
  EXPECT_EQ(CurrentThemeImage, S->ImageIndexOf(S->ICurrent));
  EXPECT_EQ(QStringLiteral("Standard"), S->IBasic->Text());
  EXPECT_TRUE(S->IBasic->Expanded());
  EXPECT_EQ(QStringLiteral("Custom"), S->ICustom->Text());
  ASSERT_EQ(ChartThemes->Count(), S->IBasic->Count());
  for (int32_t I = 0; I < ChartThemes->Count(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(ChartThemes->GetTheme(I)(nullptr)->Description(), S->IBasic->Item(I)->Text());
    EXPECT_EQ(I, S->ImageIndexOf(S->IBasic->Item(I)));
  }
  EXPECT_EQ((QStringList{"Ocean", "Sand"}), ChildTexts(S->ICustom));
  EXPECT_EQ(ChartThemes->Count() + 1, S->ImageIndexOf(S->ICustom->Item(1)));

  // "Current" is selected; OK waits for a change; only "Current" saves.
  EXPECT_EQ(S->ICurrent, S->LBThemes->Selected());
  EXPECT_FALSE(S->BOK->Enabled());
  EXPECT_TRUE(S->BSaveAs->Enabled());
  EXPECT_EQ(QStringLiteral("&Apply"), S->BOK->Caption());
  EXPECT_FALSE(S->Button2->Visible());
  Select(S, S->IBasic->Item(2));
  EXPECT_TRUE(S->BOK->Enabled());
  EXPECT_FALSE(S->BSaveAs->Enabled());
  EXPECT_EQ(ChartThemes->GetTheme(2), S->SelectedTheme());
  // A group previews nothing and leaves nothing to apply.
  Select(S, S->IBasic);
  EXPECT_FALSE(S->BOK->Enabled());
  EXPECT_EQ(nullptr, S->SelectedTheme());
}

// "&Save as..." saves the chart's current look: it is offered exactly
// while "Current" is chosen, also when the user moves from it to a group
// node, which previews nothing.
TEST_F(ChartThemeSelectorTest, SaveAsIsOfferedOnlyWhileCurrentIsChosen)
{
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  TChartThemeSelector* S = Open();
  struct TRow {
    const char* Step;
    TTreeNode* Node;
    bool SaveAs;
  };
  const TRow Rows[] = {
      {"Current", S->ICurrent, true},
      {"Standard after Current", S->IBasic, false},
      {"Current again", S->ICurrent, true},
      {"Custom after Current", S->ICustom, false},
      {"a theme", S->IBasic->Item(1), false},
      {"Standard after a theme", S->IBasic, false},
      {"a theme file", S->ICustom->Item(0), false},
      {"Current at last", S->ICurrent, true},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Step);
    Select(S, R.Node);
    EXPECT_EQ(R.SaveAs, S->BSaveAs->Enabled());
  }
}

TEST_F(ChartThemeSelectorTest, ThePreviewDrawsAntiAliasedWhateverTheDefaultCanvas)
{
  // The preview has its own anti-aliased canvas, also when the options
  // make plain GDI drawing the charts' default; a copy of the chart keeps it.
  ZuzSaveStringOption(QStringLiteral("DefaultCanvas"), QStringLiteral("TZuzCanvas3D"));
  const auto Back = qScopeGuard([] { ZuzSaveStringOption(QStringLiteral("DefaultCanvas"), String()); });
  TChartThemeSelector* S = Open();
  ASSERT_NE(nullptr, S->PreviewChart->InternalCanvas());
  EXPECT_EQ(QStringLiteral("TGDIPlusCanvas"), S->PreviewChart->InternalCanvas()->ClassName());
  S->InitPreviewChart();
  EXPECT_EQ(QStringLiteral("TGDIPlusCanvas"), S->PreviewChart->InternalCanvas()->ClassName());
}

TEST_F(ChartThemeSelectorTest, ThemesPreviewUntilAppliedAndFilesApplyToo)
{
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  Chart->Legend()->SetColor(clWhite);
  TChartThemeSelector* S = Open();
  Select(S, S->ICustom->Item(0));
  EXPECT_EQ(clBlue, S->PreviewChart->Legend()->Color());
  EXPECT_EQ(clWhite, Chart->Legend()->Color());
  S->BOKClick();
  EXPECT_EQ(clBlue, Chart->Legend()->Color());
  EXPECT_FALSE(S->BOK->Enabled());
}

// The folder lists theme files whatever the case of their extension (as
// a file copied from a case-blind system may have it): each one listed is
// the one read when it is previewed and applied.
TEST_F(ChartThemeSelectorTest, AThemeFileListedWithAnUpperCaseExtensionApplies)
{
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  ASSERT_TRUE(
      QFile::rename(Folder.path() + QStringLiteral("/Ocean.zuz"), Folder.path() + QStringLiteral("/Ocean.ZUZ")));
  Chart->Legend()->SetColor(clWhite);
  TChartThemeSelector* S = Open();
  ASSERT_EQ((QStringList{"Ocean"}), ChildTexts(S->ICustom));
  Select(S, S->ICustom->Item(0));
  EXPECT_EQ(clBlue, S->PreviewChart->Legend()->Color());
  S->BOKClick();
  EXPECT_EQ(clBlue, Chart->Legend()->Color());
}

// A name holding a dot is no extension of its own: the theme is still
// saved as the name plus ".zuz", which the node and the next listing read.
TEST_F(ChartThemeSelectorTest, SaveAsANameHoldingADotGivesAThemeFile)
{
  InputQueryExecute = [](const String&, const String&, String& Value) {
    Value = QStringLiteral("Survey v1.5");
    return true;
  };
  Chart->Legend()->SetColor(clLime);
  TChartThemeSelector* S = Open();
  S->BSaveAsClick();
  EXPECT_TRUE(QFileInfo::exists(Folder.path() + QStringLiteral("/Survey v1.5.zuz")));
  ASSERT_EQ(1, S->ICustom->Count());
  Chart->Legend()->SetColor(clWhite);
  try {
    Select(S, S->ICustom->Item(0));
    EXPECT_EQ(clLime, S->PreviewChart->Legend()->Color());
  } catch (const Exception& E) {
    ADD_FAILURE() << "choosing the saved theme: " << qPrintable(E.Message());
  }
  TEditorChart Other;
  auto* Back = TChartThemeSelector::CreateEditor(Host->Form(), &Other);
  AddFormTo(Back, Host->AddPage(), &Other);
  EXPECT_EQ(1, Back->ICustom->Count()) << "the saved theme is not listed again";
}

// The chart freed by program code while the user names the theme: no
// theme file is written from it and none is listed.
TEST_F(ChartThemeSelectorTest, SaveAsWithTheChartFreedWhileTheNameIsAskedSavesNothing)
{
  TChartThemeSelector* S = Open();
  InputQueryExecute = [&](const String&, const String&, String& Value) {
    Chart.reset();
    Value = QStringLiteral("Orphan");
    return true;
  };
  S->BSaveAsClick();
  EXPECT_FALSE(QFileInfo::exists(Folder.path() + QStringLiteral("/Orphan.zuz")));
  EXPECT_EQ(0, S->ICustom->Count());
}

TEST_F(ChartThemeSelectorTest, SaveAsProposesTheNextFreeNameAndTheThemeAppliesBack)
{
  SaveThemeFile(QStringLiteral("My Theme"), clRed);
  SaveThemeFile(QStringLiteral("My Theme 1"), clRed);
  EXPECT_EQ(QStringLiteral("My Theme 2"), TChartThemeSelector::UniqueThemeName(Folder.path()));
  QString Proposed, Caption, Prompt;
  InputQueryExecute = [&](const String& C, const String& P, String& Value) {
    Caption = C;
    Prompt = P;
    Proposed = Value;
    return true;
  };
  Chart->Legend()->SetColor(clLime);
  Chart->Title()->Font()->SetSize(21);
  TChartThemeSelector* S = Open();
  S->BSaveAsClick();
  EXPECT_EQ(QStringLiteral("New Chart"), Caption);
  EXPECT_EQ(QStringLiteral("Chart Name:"), Prompt);
  EXPECT_EQ(QStringLiteral("My Theme 2"), Proposed);
  EXPECT_TRUE(QFileInfo::exists(Folder.path() + QStringLiteral("/My Theme 2.zuz")));
  ASSERT_EQ(3, S->ICustom->Count());
  EXPECT_EQ(QStringLiteral("My Theme 2"), S->ICustom->Item(2)->Text());

  // The saved look restyles another chart.
  TEditorChart Other;
  auto* Back = TChartThemeSelector::CreateEditor(Host->Form(), &Other);
  AddFormTo(Back, Host->AddPage(), &Other);
  TTreeNode* Saved = Back->LBThemes->FindNode(QStringLiteral("My Theme 2"));
  ASSERT_NE(nullptr, Saved);
  EXPECT_EQ(Back->ICustom, Saved->Parent());
  Select(Back, Saved);
  Back->BOKClick();
  EXPECT_EQ(clLime, Other.Legend()->Color());
  EXPECT_EQ(21, Other.Title()->Font()->Size());

  // A cancelled name saves nothing.
  InputQueryExecute = [](const String&, const String&, String&) { return false; };
  S->BSaveAsClick();
  EXPECT_FALSE(QFileInfo::exists(Folder.path() + QStringLiteral("/My Theme 3.zuz")));
  EXPECT_EQ(3, S->ICustom->Count());
}

// Without a themes folder "&Save as..." asks for one and keeps it as the
// folder option; a cancelled choice or a folder that is gone saves nothing.
TEST_F(ChartThemeSelectorTest, SaveAsWithoutAFolderAsksForOne)
{
  const auto Dialog = FolderDialogExecute;
  const auto Restore = qScopeGuard([&] { FolderDialogExecute = Dialog; });
  QTemporaryDir Chosen;
  struct Row {
    const char* Name;
    bool Answer;
    QString Folder;
    QString Kept;
    bool Saved;
  };
  const QString Gone = Chosen.path() + QStringLiteral("/gone");
  const Row Rows[] = {{"cancelled", false, Chosen.path(), QString(), false},
                      {"folder gone", true, Gone, Gone, false},
                      {"chosen", true, Chosen.path(), Chosen.path(), true}};
  InputQueryExecute = [](const String&, const String&, String&) { return true; };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    ZuzSaveStringOption(QStringLiteral("VCLThemesPath"), String());
    TChartThemeSelector* S = Open();
    QString Caption;
    FolderDialogExecute = [&](const String& C, const String&, String& Folder) {
      Caption = C;
      Folder = R.Folder;
      return R.Answer;
    };
    S->BSaveAsClick();
    EXPECT_EQ(QStringLiteral("Select folder"), Caption);
    EXPECT_EQ(R.Kept, ZuzReadStringOption(QStringLiteral("VCLThemesPath"), String()));
    EXPECT_EQ(R.Saved, QFileInfo::exists(Chosen.path() + QStringLiteral("/My Theme.zuz")));
    EXPECT_EQ(R.Saved ? 1 : 0, S->ICustom->Count());
    delete S;
  }
}

// A palette chosen on the "Palette" sheet goes with every registered theme
// previewed or applied after it; "Default" (and a sheet never opened)
// leaves each theme its own palette. "&View 3D" waits for OK as a theme
// does.
TEST_F(ChartThemeSelectorTest, ThePaletteChoiceAndThe3DViewGoWithTheTheme)
{
  const TChartThemeClass Theme = ChartThemes->GetTheme(1);
  TEditorChart Own;
  ApplyChartTheme(Theme, &Own);
  TChartThemeSelector* S = Open();
  Select(S, S->IBasic->Item(1));
  EXPECT_EQ(Own.ColorPaletteIndex(), S->PreviewChart->ColorPaletteIndex());
  EXPECT_EQ(Own.ColorPalette, S->PreviewChart->ColorPalette);

  S->PageControl1->ClickTab(S->TabPalette->TabIndex());
  ASSERT_GT(S->LBPalette->Count(), 4);
  S->LBPalette->SetItemIndex(4);
  S->LBPaletteClick();
  Select(S, S->IBasic->Item(1));
  EXPECT_EQ(3, S->PreviewChart->ColorPaletteIndex());
  S->BOKClick();
  EXPECT_EQ(3, Chart->ColorPaletteIndex());

  S->LBPalette->SetItemIndex(0);
  S->LBPaletteClick();
  EXPECT_EQ(Own.ColorPaletteIndex(), S->PreviewChart->ColorPaletteIndex());

  Select(S, S->ICurrent);
  const bool Was3D = Chart->View3D();
  EXPECT_EQ(Was3D, S->View3D1->Checked());
  EXPECT_FALSE(S->BOK->Enabled());
  S->View3D1->Click();
  EXPECT_EQ(!Was3D, S->PreviewChart->View3D());
  EXPECT_EQ(Was3D, Chart->View3D());
  EXPECT_TRUE(S->BOK->Enabled());
  S->BOK->Click();
  EXPECT_EQ(!Was3D, Chart->View3D());
  EXPECT_FALSE(S->BOK->Enabled());
}

// "&Scale" (ticked at first) draws the preview at the chart's own size,
// shrunk into the sheet; unticked, the preview itself fills the sheet.
TEST_F(ChartThemeSelectorTest, ScaleShowsThePreviewAtTheChartsSize)
{
  Chart->SetBounds(0, 0, 900, 700);
  TChartThemeSelector* S = Open();
  ASSERT_TRUE(S->Scale1->Checked());
  EXPECT_FALSE(S->PreviewChart->Visible());
  EXPECT_TRUE(S->ScaledChart->Visible());
  EXPECT_EQ(900, S->PreviewChart->Width());
  EXPECT_EQ(700, S->PreviewChart->Height());
  S->Scale1->Click();
  EXPECT_FALSE(S->Scale1->Checked());
  EXPECT_TRUE(S->PreviewChart->Visible());
  EXPECT_FALSE(S->ScaledChart->Visible());
  EXPECT_EQ(alClient, S->PreviewChart->Align());
  EXPECT_LT(S->PreviewChart->Width(), 900);
  S->Scale1->Click();
  EXPECT_FALSE(S->PreviewChart->Visible());
  EXPECT_EQ(900, S->PreviewChart->Width());
}

TEST_F(ChartThemeSelectorTest, PendingChangesAskBeforeClosing)
{
  struct Row {
    const char* Name;
    TModalResult Answer;
    bool Closes;
    bool Applied;
  };
  const Row Rows[] = {{"cancel", mrCancel, false, false}, {"yes", mrYes, true, true}, {"no", mrNo, true, false}};
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Chart->Legend()->SetColor(clWhite);
    TChartThemeSelector* S = Open();
    EXPECT_TRUE(S->CanCloseWithChanges());
    Select(S, S->ICustom->Item(0));
    QString Asked;
    YesNoCancelDialogExecute = [&](const String& Message) {
      Asked = Message;
      return R.Answer;
    };
    EXPECT_EQ(R.Closes, S->CanCloseWithChanges());
    EXPECT_EQ(QStringLiteral("Apply Changes ?"), Asked);
    EXPECT_EQ(R.Applied, Chart->Legend()->Color() == clBlue);
    EXPECT_EQ(!R.Closes, S->BOK->Enabled());
    delete S;
  }
}

TEST_F(ChartThemeSelectorTest, ModalSelectorAnswersTheChosenRegisteredTheme)
{
  struct Row {
    const char* Name;
    bool File;
    TModalResult Result;
    bool Answers;
  };
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  const Row Rows[] = {
      {"theme, OK", false, mrOk, true}, {"theme, cancel", false, mrCancel, false}, {"file, OK", true, mrOk, false}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    ZuzShowModalDialog = [&](TForm* D) {
      auto* S = dynamic_cast<TChartThemeSelector*>(D);
      EXPECT_NE(nullptr, S);
      if (!S)
        return mrCancel;
      S->Show();
      EXPECT_EQ(QStringLiteral("OK"), S->BOK->Caption());
      EXPECT_TRUE(S->Button2->Visible());
      S->LBThemes->SetSelected(R.File ? S->ICustom->Item(0) : S->IBasic->Item(1));
      S->LBThemesClick();
      S->Hide();
      return R.Result;
    };
    const auto Restore = qScopeGuard([] { ZuzShowModalDialog = [](TForm* D) { return D->ShowModal(); }; });
    EXPECT_EQ(R.Answers ? ChartThemes->GetTheme(1) : nullptr, ChartThemeSelector(Chart.get()));
  }
}

TEST_F(ChartThemeSelectorTest, PaletteEditOnTheDefaultPaletteChangesThePreviewOnly)
{
  const TColorArray Library = ZuzColorPalette;
  // A chart drawn with the library's palette, which it does not copy.
  Chart->ColorPalette.clear();
  TChartThemeSelector* S = Open();
  ASSERT_TRUE(S->PreviewChart->ColorPalette.empty());
  S->PageControl1->SetActivePage(S->TabPalette);
  S->PageControl1Change();
  ASSERT_NE(nullptr, S->PaletteSeries);
  EXPECT_EQ(QStringLiteral("Default"), S->LBPalette->Items()->Strings(0));
  EXPECT_EQ(0, S->LBPalette->ItemIndex());
  ASSERT_EQ(int32_t(Library.size()), S->PaletteSeries->Count());
  EXPECT_EQ(Library[3], S->PaletteSeries->ValueColor(3));

  // The user gives row 3 another colour in the grid.
  S->PaletteSeries->SetValueColor(3, TColor(0x123456));
  S->ChartGrid1->SetRow(S->ChartGrid1->FirstRowNum() + 3);
  S->ChartGrid1ChangeColor();
  ASSERT_EQ(Library.size(), S->PreviewChart->ColorPalette.size());
  EXPECT_EQ(TColor(0x123456), S->PreviewChart->ColorPalette[3]);
  EXPECT_EQ(Library[4], S->PreviewChart->ColorPalette[4]);
  EXPECT_EQ(Library, ZuzColorPalette);
  EXPECT_TRUE(S->Chart->ColorPalette.empty());
  EXPECT_TRUE(S->BOK->Enabled());

  // A named palette fills the grid with its colours.
  S->LBPalette->SetItemIndex(2);
  S->LBPaletteClick();
  EXPECT_EQ(1, S->PreviewChart->ColorPaletteIndex());
  ASSERT_EQ(int32_t(S->PreviewChart->ColorPalette.size()), S->PaletteSeries->Count());
  EXPECT_EQ(S->PreviewChart->ColorPalette[0], S->PaletteSeries->ValueColor(0));
}

// The palette grid takes no typed values and no new rows, yet a double
// click on a colour cell (or the space bar on it) gives that palette colour
// another one, as a user does it: the preview wears it, the chart does
// not.
TEST_F(ChartThemeSelectorTest, DoubleClickingAPaletteColourEditsThePreviewsPalette)
{
  FATHOMIX_UNDER_X();
  const TSchemesKept Kept;
  TColor Asked = clNone;
  ZuzColorDialog = [&](TComponent*, TColor& Color, TColorDialogOptions, std::vector<TColor>&) {
    Asked = Color;
    Color = TColor(0x123456);
    return true;
  };
  Chart->ColorPalette.clear();
  Host->Form()->SetBounds(60, 60, 560, 420);
  TChartThemeSelector* S = Open();
  S->PageControl1->SetActivePage(S->TabPalette);
  S->PageControl1Change();
  Host->Form()->Show();
  const int32_t Row = 3;
  const TColor Before = ZuzColorPalette[size_t(Row)];
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->Handle()); }, "the selector on the screen"))
      return;
    const QPoint Cell = User.OnMain([&] {
      const TRect R = S->ChartGrid1->CellRect(S->ChartGrid1->ColorsColumn(), S->ChartGrid1->FirstRowNum() + Row);
      return ToQPoint(S->ChartGrid1->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    });
    User.DoubleClick(Cell);
    if (!User.WaitFor(
            [&] {
              return S->PreviewChart->ColorPalette.size() > size_t(Row) &&
                     S->PreviewChart->ColorPalette[size_t(Row)] == TColor(0x123456);
            },
            "the preview's palette colour edited"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Before, Asked);
      EXPECT_EQ(TColor(0x123456), S->PaletteSeries->ValueColor(Row));
      EXPECT_TRUE(Chart->ColorPalette.empty());
      EXPECT_EQ(Before, ZuzColorPalette[size_t(Row)]);
    });
    // The keyboard's way: the next colour cell chosen, the space bar pressed.
    User.OnMain([&] {
      S->ChartGrid1->SetCol(S->ChartGrid1->ColorsColumn());
      S->ChartGrid1->SetRow(S->ChartGrid1->FirstRowNum() + Row + 1);
      S->ChartGrid1->SetFocus();
    });
    User.Key(QStringLiteral("space"));
    if (!User.WaitFor([&] { return S->PreviewChart->ColorPalette[size_t(Row) + 1] == TColor(0x123456); },
                      "the next palette colour edited from the keyboard"))
      return;
    // A value typed into the index column goes nowhere.
    const QPoint Value = User.OnMain([&] {
      const TRect R = S->ChartGrid1->CellRect(S->ChartGrid1->ColorsColumn() + 1, S->ChartGrid1->FirstRowNum() + Row);
      return ToQPoint(S->ChartGrid1->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    });
    User.Click(Value);
    User.Type(QStringLiteral("77"));
    User.Key(QStringLiteral("Return"));
    User.OnMain([&] {
      EXPECT_FALSE(S->ChartGrid1->EditorMode());
      EXPECT_EQ(double(Row), S->PaletteSeries->YValues()->GetValue(Row));
    });
  });
}

TEST_F(ChartThemeSelectorTest, ColorsSheetFindsTheChartsSchemeAndAppliesOthers)
{
  ASSERT_GE(ZuzColorSchemes.size(), 3u);
  const TColorArray Third = ZuzColorSchemes[2];
  ASSERT_GE(Third.size(), 5u);
  Chart->Legend()->SetColor(Third[0]);
  Chart->Legend()->Pen()->SetColor(Third[1]);
  Chart->Legend()->Font()->SetColor(Third[2]);
  Chart->BackWall()->SetColor(Third[3]);
  Chart->BottomWall()->SetColor(Third[4]);
  TChartThemeSelector* S = Open();
  S->PageControl1->SetActivePage(S->TabColors);
  S->PageControl1Change();
  EXPECT_EQ(int32_t(ZuzColorSchemes.size()) + 1, S->LBColors->Items()->Count());
  EXPECT_EQ(3, S->LBColors->ItemIndex());
  EXPECT_EQ(Third, S->ICurrentColors);

  // Another scheme colours the chart at once, from the offset's colour.
  const TColorArray& First = ZuzColorSchemes[0];
  S->LBColors->SetItemIndex(1);
  S->LBColorsClick();
  EXPECT_EQ(First[0], Chart->Legend()->Color());
  S->TBOffset->SetPosition(1);
  EXPECT_EQ(First[1], Chart->Legend()->Color());

  // A chart on none of the schemes selects the current colours.
  Chart->Legend()->SetColor(TColor(0x010203));
  EXPECT_EQ(0, S->FindCurrentColors());
}

// The sizes the sheets are built to: "&Offset:" runs over the first five
// palette places, a scheme entry is 32 pixels high, the gallery lays its
// thumbnails out two to a row on white, and the palette grid shows, with
// no field-name row, each colour beside its place in an "Index" column 90
// pixels wide, which stays so when another palette refills the grid.
TEST_F(ChartThemeSelectorTest, TheSheetsAreBuiltToTheirSizes)
{
  TChartThemeSelector* S = Open();
  ExpectControlRanges({{"offset", S->TBOffset, 0, 4, 1}});
  EXPECT_EQ(32, S->LBColors->ItemHeight());
  EXPECT_EQ(2, S->ChartGalleryPanel1->NumCols());
  EXPECT_EQ(clWhite, S->ChartGalleryPanel1->Color());
  S->PageControl1->ClickTab(S->TabPalette->TabIndex());
  ASSERT_NE(nullptr, S->PaletteSeries);
  EXPECT_EQ(QStringLiteral("Index"), S->PaletteSeries->YValues()->Name());
  EXPECT_EQ(1, S->ChartGrid1->FirstRowNum());
  EXPECT_EQ(1, S->ChartGrid1->ColorsColumn());
  ASSERT_GE(S->LBPalette->Items()->Count(), 3);
  for (int32_t Entry : {0, 2, 0}) {
    SCOPED_TRACE(Entry);
    S->LBPalette->SetItemIndex(Entry);
    S->LBPaletteClick();
    EXPECT_EQ(90, S->ChartGrid1->ColWidths(2));
  }
}

// A colour box of a "Colors" entry, as the list draws it: N boxes side by
// side, each (item width - 2) / N - 2 wide, box I at (width + 2) * I + 2.
int32_t ColorBoxCentre(const TListBox* List, int32_t Count, int32_t Box)
{
  const int32_t W = (List->ItemRect(0).Width() - 2) / Count - 2;
  return (W + 2) * Box + 2 + W / 2;
}

TEST_F(ChartThemeSelectorTest, EditingASchemeColourKeepsItAndColoursTheChart)
{
  const TSchemesKept Kept;
  const std::vector<TColorArray>& Schemes = Kept.Schemes;
  ASSERT_GE(Schemes.size(), 2u);
  TChartThemeSelector* S = Open();
  S->PageControl1->SetActivePage(S->TabColors);
  S->PageControl1Change();
  std::vector<TColor> Asked;
  const TColor Picked = TColor(0x123456);
  ZuzColorDialog = [&](TComponent*, TColor& Color, TColorDialogOptions, std::vector<TColor>&) {
    Asked.push_back(Color);
    Color = Picked;
    return true;
  };
  struct Row {
    const char* What;
    int32_t Entry, Box;
  };
  const Row Rows[] = {{"second scheme, first box", 2, 0}, {"current colours, third box", 0, 2}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.What);
    const TColorArray Before = R.Entry == 0 ? S->ICurrentColors : ZuzColorSchemes[size_t(R.Entry) - 1];
    const int32_t N = int32_t(Before.size());
    ASSERT_GT(N, R.Box);
    Asked.clear();
    S->EditSchemeColor(R.Entry, ColorBoxCentre(S->LBColors, N, R.Box));
    ASSERT_EQ(1u, Asked.size());
    EXPECT_EQ(Before[size_t(R.Box)], Asked[0]);
    TColorArray After = Before;
    After[size_t(R.Box)] = Picked;
    EXPECT_EQ(After, R.Entry == 0 ? S->ICurrentColors : ZuzColorSchemes[size_t(R.Entry) - 1]);
    EXPECT_EQ(R.Entry, S->LBColors->ItemIndex());
    // Applied from the offset's colour (0): the legend takes the first.
    EXPECT_EQ(After[0], Chart->Legend()->Color());
  }
  // Past the last box of an entry nothing opens.
  Asked.clear();
  const int32_t N = int32_t(ZuzColorSchemes[0].size());
  S->EditSchemeColor(1, ColorBoxCentre(S->LBColors, N, N - 1) + S->LBColors->ClientWidth());
  EXPECT_TRUE(Asked.empty());
  EXPECT_EQ(Schemes[0], ZuzColorSchemes[0]);
}

TEST_F(ChartThemeSelectorTest, DoubleClickingAColourBoxEditsThatColour)
{
  FATHOMIX_UNDER_X();
  const TSchemesKept Kept;
  const std::vector<TColorArray>& Schemes = Kept.Schemes;
  ASSERT_GE(Schemes.size(), 2u);
  const int32_t N = int32_t(Schemes[1].size());
  ASSERT_GE(N, 2);
  TColor Asked = clNone;
  ZuzColorDialog = [&](TComponent*, TColor& Color, TColorDialogOptions, std::vector<TColor>&) {
    Asked = Color;
    Color = TColor(0x123456);
    return true;
  };
  Host->Form()->SetBounds(60, 60, 560, 420);
  TChartThemeSelector* S = Open();
  S->PageControl1->SetActivePage(S->TabColors);
  S->PageControl1Change();
  Host->Form()->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->Handle()); }, "the selector on the screen"))
      return;
    // The second box of the second scheme (entry 2).
    const QPoint Box = User.OnMain([&] {
      const TRect R = S->LBColors->ItemRect(2);
      return ToQPoint(S->LBColors->ClientToScreen(TPoint{ColorBoxCentre(S->LBColors, N, 1), (R.Top + R.Bottom) / 2}));
    });
    User.DoubleClick(Box);
    if (!User.WaitFor([&] { return ZuzColorSchemes[1][1] == TColor(0x123456); }, "the colour edited"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Schemes[1][1], Asked);
      EXPECT_EQ(2, S->LBColors->ItemIndex());
      EXPECT_EQ(Schemes[1][0], ZuzColorSchemes[1][0]);
    });
  });
}

// The colour boxes where the list draws them: each box's own colour read
// from the list's pixels, with its vertical scroll bar showing (the items
// are narrower than the list then). A double click at a box's left or right
// edge edits that box's colour; past the last box nothing opens.
TEST_F(ChartThemeSelectorTest, AColourBoxIsEditedWhereTheListDrawsIt)
{
  const TSchemesKept Kept;
  // An entry whose five colours are all distinct, none black or white.
  const int32_t Entry = 3;
  const TColorArray Scheme = Kept.Schemes[size_t(Entry) - 1];
  ASSERT_EQ(5u, Scheme.size());
  Host->Form()->SetBounds(60, 60, 560, 420);
  TChartThemeSelector* S = Open();
  S->PageControl1->SetActivePage(S->TabColors);
  S->PageControl1Change();
  Host->Form()->Show();
  QCoreApplication::processEvents();
  auto* View = qobject_cast<QAbstractScrollArea*>(S->LBColors->Handle());
  ASSERT_NE(nullptr, View);
  ASSERT_TRUE(View->verticalScrollBar()->isVisible()) << "the list must be taller than its window";
  const QImage Shot = View->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const TRect Item = S->LBColors->ItemRect(Entry);
  const int32_t Y = (Item.Top + Item.Bottom) / 2;
  ASSERT_GT(Shot.height(), Y);
  // Each box's fill: the first and last pixel of its colour on the row.
  std::vector<std::pair<int32_t, int32_t>> Boxes;
  int32_t From = 0;
  for (TColor C : Scheme) {
    const QRgb Want = qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
    int32_t First = -1, Last = -1;
    for (int32_t X = From; X < Shot.width(); ++X)
      if (Shot.pixel(X, Y) == Want) {
        if (First < 0)
          First = X;
        Last = X;
      } else if (First >= 0) {
        break;
      }
    ASSERT_GE(First, 0) << "colour " << Boxes.size() << " not drawn";
    Boxes.emplace_back(First, Last);
    From = Last + 1;
  }
  std::vector<TColor> Asked;
  ZuzColorDialog = [&](TComponent*, TColor& Color, TColorDialogOptions, std::vector<TColor>&) {
    Asked.push_back(Color);
    return false;
  };
  for (size_t I = 0; I < Boxes.size(); ++I)
    for (int32_t X : {Boxes[I].first, Boxes[I].second}) {
      SCOPED_TRACE(testing::Message() << "box " << I << " at " << X);
      Asked.clear();
      S->EditSchemeColor(Entry, X);
      EXPECT_EQ(std::vector<TColor>{Scheme[I]}, Asked);
    }
  // Past the last box's outline, still inside the entry.
  const int32_t Past = Boxes.back().second + 3;
  ASSERT_LT(Past, Item.Right);
  Asked.clear();
  S->EditSchemeColor(Entry, Past);
  EXPECT_TRUE(Asked.empty());
}

// The accelerator of a sheet's caption (Alt and its underlined letter)
// takes the user into the control it names.
TEST_F(ChartThemeSelectorTest, ACaptionsAcceleratorLeadsIntoItsControl)
{
  FATHOMIX_UNDER_X();
  struct TRow {
    const char* Name;
    TTabSheet* TChartThemeSelector::*Sheet;
    TWinControl* (*Control)(TChartThemeSelector*);
    const char* Keys;
  };
  const TRow Rows[] = {
      {"colour palette", &TChartThemeSelector::TabPalette,
       [](TChartThemeSelector* S) -> TWinControl* { return S->LBPalette; }, "alt+c"},
      {"scheme offset", &TChartThemeSelector::TabColors,
       [](TChartThemeSelector* S) -> TWinControl* { return S->TBOffset; }, "alt+o"},
  };
  Host->Form()->SetBounds(60, 60, 560, 420);
  TChartThemeSelector* S = Open();
  Host->Form()->Show();
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TWinControl* Target = Row.Control(S);
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(Host->Form()->Handle()); }, "the selector on the screen"))
        return;
      User.OnMain([&] { S->PageControl1->ClickTab((S->*Row.Sheet)->TabIndex()); });
      // From the empty top right corner of the window.
      User.KeysOnActiveWindow(
          User.OnMain([&] {
            return ToQPoint(Host->Form()->ClientToScreen(TPoint{Host->Form()->ClientWidth() - 3, 3}));
          }),
          S->Handle(), [&] { return Target->Focused(); }, QString::fromLatin1(Row.Keys));
    });
  }
}

// "View" pops its menu up below itself: "&View 3D" chosen from it turns
// the preview to 3D and leaves the change to apply; "&Scale" unticked
// shows the preview itself in place of the scaled view.
TEST_F(ChartThemeSelectorTest, TheViewMenuOpensBelowItsButtonAndTakesAClick)
{
  FATHOMIX_UNDER_X();
  Chart->SetView3D(false);
  Host->Form()->SetBounds(60, 60, 560, 420);
  TChartThemeSelector* S = Open();
  Host->Form()->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->Handle()); }, "the selector on the screen"))
      return;
    User.OnMain([&] {
      ASSERT_FALSE(S->View3D1->Checked());
      ASSERT_TRUE(S->Scale1->Checked());
      ASSERT_FALSE(S->BOK->Enabled());
    });
    const auto OpenMenu = [&]() -> QMenu* {
      User.Click(User.OnMain([&] { return ToQPoint(S->BView->ClientToScreen(TPoint{10, 10})); }));
      if (!User.WaitFor([&] { return S->PopupView->Handle() != nullptr; }, "the menu open"))
        return nullptr;
      return User.OnMain([&] { return S->PopupView->Handle(); });
    };
    // The point of Menu's item with the given text, on the screen.
    const auto ItemPoint = [&](QMenu* Menu, const char* Text) {
      return User.OnMain([&] {
        for (QAction* A : Menu->actions())
          if (A->text() == QString::fromLatin1(Text))
            return Menu->mapToGlobal(Menu->actionGeometry(A).center());
        ADD_FAILURE() << "no menu item " << Text;
        return QPoint();
      });
    };
    QMenu* Menu = OpenMenu();
    if (!Menu)
      return;
    User.OnMain([&] {
      const QPoint Below = ToQPoint(S->BView->ClientToScreen(TPoint{0, S->BView->Height()}));
      EXPECT_EQ(Below, Menu->geometry().topLeft());
    });
    User.Click(ItemPoint(Menu, "&View 3D"));
    if (!User.WaitFor([&] { return S->View3D1->Checked(); }, "3D ticked"))
      return;
    User.OnMain([&] {
      EXPECT_TRUE(S->PreviewChart->View3D());
      EXPECT_TRUE(S->BOK->Enabled());
      EXPECT_FALSE(Chart->View3D()) << "the chart waits for the change to be applied";
    });
    Menu = OpenMenu();
    if (!Menu)
      return;
    User.Click(ItemPoint(Menu, "&Scale"));
    if (!User.WaitFor([&] { return !S->Scale1->Checked(); }, "scale unticked"))
      return;
    User.OnMain([&] {
      EXPECT_TRUE(S->PreviewChart->Visible());
      EXPECT_FALSE(S->ScaledChart->Visible());
    });
  });
}

TEST_F(ChartThemeSelectorTest, FontsSheetChangesTheChartsFonts)
{
  Chart->Title()->Font()->SetSize(10);
  const QStringList Families = QFontDatabase::families();
  ASSERT_GE(Families.size(), 2);
  Chart->Legend()->Font()->SetName(Families[1]);
  TChartThemeSelector* S = Open();
  // Before the sheet was visited the buttons change nothing.
  S->FontSizeClick(1);
  EXPECT_EQ(10, Chart->Title()->Font()->Size());
  S->PageControl1->SetActivePage(S->TabFonts);
  S->PageControl1Change();
  ASSERT_GT(S->LBFonts->Count(), 0);
  EXPECT_EQ(1, S->LBFonts->ItemIndex());
  S->BPlus->Click();
  EXPECT_EQ(11, Chart->Title()->Font()->Size());
  S->BMinus->Click();
  S->BMinus->Click();
  EXPECT_EQ(9, Chart->Title()->Font()->Size());
  const int32_t Other = S->LBFonts->ItemIndex() == 0 ? 1 : 0;
  ASSERT_LT(Other, S->LBFonts->Count());
  S->LBFonts->SetItemIndex(Other);
  S->LBFontsClick();
  EXPECT_EQ(S->LBFonts->Items()->Strings(Other), Chart->Title()->Font()->Name());
  EXPECT_EQ(S->LBFonts->Items()->Strings(Other), Chart->Legend()->Font()->Name());
  // The preview is not the chart: fonts went to the chart only.
  EXPECT_NE(S->LBFonts->Items()->Strings(Other), S->PreviewChart->Title()->Font()->Name());
}

TEST_F(ChartThemeSelectorTest, GalleryShowsOneThumbnailPerThemeAndSelectsItsNode)
{
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  TChartThemeSelector* S = Open();
  S->PageControl1->SetActivePage(S->TabGallery);
  S->PageControl1Change();
  ASSERT_EQ(ChartThemes->Count() + 1, S->ChartGalleryPanel1->ChartCount());
  TGalleryChart* Last = S->ChartGalleryPanel1->Chart(ChartThemes->Count());
  EXPECT_EQ(QStringLiteral("Ocean"), Last->Title()->Caption());
  EXPECT_NE(nullptr, Last->BackImageIfAny());
  S->ChartGalleryPanel1->SelectChart(S->ChartGalleryPanel1->Chart(1));
  EXPECT_EQ(S->IBasic->Item(1), S->LBThemes->Selected());
  EXPECT_TRUE(S->BOK->Enabled());
}

// The gallery marks the thumbnail of the node chosen in the tree, and none
// while "Current" is chosen (it has no thumbnail): a theme's picture left
// marked would pass for the chosen look, and a click on it, changing
// nothing, would not choose that theme.
TEST_F(ChartThemeSelectorTest, TheGalleryMarksNoThemeWhileCurrentIsChosen)
{
  TChartThemeSelector* S = Open();
  S->PageControl1->ClickTab(S->TabGallery->TabIndex());
  TTreeNode* Theme = S->IBasic->Item(1);
  const auto Marked = [S] { return S->ChartGalleryPanel1->SelectedChart(); };
  Select(S, Theme);
  ASSERT_NE(nullptr, Marked());
  EXPECT_EQ(S->ImageIndexOf(Theme), Marked()->Tag());
  for (const bool Rebuilt : {false, true}) {
    SCOPED_TRACE(Rebuilt ? "the gallery shown again" : "in the gallery");
    Select(S, S->ICurrent);
    if (Rebuilt) {
      S->PageControl1->ClickTab(S->TabPreview->TabIndex());
      S->PageControl1->ClickTab(S->TabGallery->TabIndex());
    }
    EXPECT_EQ(nullptr, Marked());
    EXPECT_TRUE(S->BSaveAs->Enabled());
    // The user clicks the theme's thumbnail: the tree follows.
    S->ChartGalleryPanel1->SelectChart(S->ChartGalleryPanel1->Chart(1));
    EXPECT_EQ(Theme, S->LBThemes->Selected());
    EXPECT_FALSE(S->BSaveAs->Enabled());
  }
}

TEST_F(ChartThemeSelectorTest, ChoosingAThumbnailShowsItsThemeInThePreview)
{
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  Chart->Legend()->SetColor(clWhite);
  TChartThemeSelector* S = Open();
  S->PageControl1->SetActivePage(S->TabGallery);
  S->PageControl1Change();
  // The user picks the thumbnail and confirms it (Enter or a double click).
  S->ChartGalleryPanel1->SelectChart(S->ChartGalleryPanel1->Chart(ChartThemes->Count()));
  S->ChartGalleryPanel1->OnSelectedChart(S->ChartGalleryPanel1);
  EXPECT_EQ(S->TabPreview, S->PageControl1->ActivePage());
  EXPECT_EQ(S->ICustom->Item(0), S->LBThemes->Selected());
  EXPECT_EQ(clBlue, S->PreviewChart->Legend()->Color());
  EXPECT_TRUE(S->BOK->Enabled());
  EXPECT_EQ(clWhite, Chart->Legend()->Color());
}

// A theme file that cannot be read costs only its own thumbnail: the
// files listed after it keep theirs, and choosing it in the tree names
// the file and leaves the preview and OK as they were.
TEST_F(ChartThemeSelectorTest, AnUnreadableThemeFileStopsNoOtherThumbnail)
{
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  QFile Good(Folder.path() + QStringLiteral("/Ocean.zuz"));
  ASSERT_TRUE(Good.open(QIODevice::ReadOnly));
  const QByteArray Whole = Good.readAll();
  ASSERT_GT(Whole.size(), 40);
  struct Row {
    const char* Name;
    QByteArray Content;
  };
  const Row Rows[] = {
      {"not a chart file", QByteArray("this is no chart\n")},
      {"cut short", Whole.left(Whole.size() / 2)},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    // Listed by name, the bad file comes before "Ocean".
    const QString BadFile = Folder.path() + QStringLiteral("/Bad.zuz");
    QFile Bad(BadFile);
    ASSERT_TRUE(Bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Bad.write(R.Content);
    Bad.close();
    Chart->Legend()->SetColor(clWhite);
    TChartThemeSelector* S = Open();
    ASSERT_EQ((QStringList{QStringLiteral("Bad"), QStringLiteral("Ocean")}), ChildTexts(S->ICustom));
    S->PageControl1->SetActivePage(S->TabGallery);
    EXPECT_NO_THROW(S->PageControl1Change());
    ASSERT_EQ(ChartThemes->Count() + 1, S->ChartGalleryPanel1->ChartCount());
    TGalleryChart* Last = S->ChartGalleryPanel1->Chart(ChartThemes->Count());
    EXPECT_EQ(QStringLiteral("Ocean"), Last->Title()->Caption());
    EXPECT_NE(nullptr, Last->BackImageIfAny());

    try {
      Select(S, S->ICustom->Item(0));
      ADD_FAILURE() << "an unreadable theme was previewed";
    } catch (const Exception& E) {
      EXPECT_TRUE(E.Message().contains(BadFile)) << E.Message().toStdString();
    }
    EXPECT_FALSE(S->BOK->Enabled());
    EXPECT_EQ(clWhite, S->PreviewChart->Legend()->Color());
    // The good file after it still previews.
    Select(S, S->ICustom->Item(1));
    EXPECT_EQ(clBlue, S->PreviewChart->Legend()->Color());
    delete S;
  }
}

// The name typed for "&Save as..." is joined to the themes folder: one
// that would reach outside it is refused with a message, and no file
// there or outside is written or replaced.
TEST_F(ChartThemeSelectorTest, SaveAsRefusesANameThatLeavesTheThemesFolder)
{
  const QString Themes = Folder.path() + QStringLiteral("/themes");
  ASSERT_TRUE(QDir().mkpath(Themes + QStringLiteral("/sub")));
  ZuzSaveStringOption(QStringLiteral("VCLThemesPath"), Themes);
  // A file the escape would replace.
  const QString Outside = Folder.path() + QStringLiteral("/Kept.zuz");
  {
    QFile F(Outside);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("kept");
  }
  const QStringList Names = {QStringLiteral("../Escaped"), QStringLiteral("../Kept"),
                             QStringLiteral("sub/Inner"),  Folder.path() + QStringLiteral("/Absolute"),
                             QStringLiteral(".."),         QStringLiteral(".")};
  TChartThemeSelector* S = Open();
  for (const QString& Name : Names) {
    SCOPED_TRACE(Name.toStdString());
    InputQueryExecute = [&](const String&, const String&, String& Value) {
      Value = Name;
      return true;
    };
    try {
      S->BSaveAsClick();
      ADD_FAILURE() << "the name was taken";
    } catch (const Exception& E) {
      EXPECT_TRUE(E.Message().contains(Name)) << E.Message().toStdString();
    }
    EXPECT_EQ(0, S->ICustom->Count());
  }
  EXPECT_EQ(QStringList{QStringLiteral("sub")}, QDir(Themes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
  EXPECT_TRUE(QDir(Themes + QStringLiteral("/sub")).isEmpty());
  EXPECT_EQ((QStringList{QStringLiteral("Kept.zuz"), QStringLiteral("themes")}),
            QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name));
  QFile F(Outside);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("kept"), F.readAll());
}

TEST_F(ChartThemeSelectorTest, TheEditorHasOneThemesTabHoweverOftenItOpens)
{
  for (int Round = 0; Round < 3; ++Round) {
    SCOPED_TRACE(Round);
    // Starting the selector again adds no second hook.
    InitializeChartThemeSelector();
    std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, Chart.get()));
    Editor->Tree->SetVisible(false);
    Editor->Show();
    std::vector<TTabSheet*> Sheets;
    for (int32_t I = 0; I < Editor->MainPage->PageCount(); ++I)
      if (Editor->MainPage->Pages(I)->Caption() == QStringLiteral("Themes"))
        Sheets.push_back(Editor->MainPage->Pages(I));
    ASSERT_EQ(1u, Sheets.size());
    TTabSheet* Themes = Sheets[0];
    EXPECT_NE(Themes, Editor->MainPage->ActivePage());
    // Filled only when first shown.
    EXPECT_EQ(0, Themes->ControlCount());
    Editor->MainPage->ClickTab(Themes->TabIndex());
    ASSERT_EQ(1, Themes->ControlCount());
    auto* S = dynamic_cast<TChartThemeSelector*>(Themes->Controls(0));
    ASSERT_NE(nullptr, S);
    EXPECT_EQ(Chart.get(), S->Chart);
    EXPECT_EQ(S->ICurrent, S->LBThemes->Selected());
    // Shown again, the sheet keeps its one selector.
    Editor->MainPage->SetActivePage(Editor->MainPage->Pages(0));
    Editor->MainPage->ClickTab(Themes->TabIndex());
    EXPECT_EQ(1, Themes->ControlCount());
  }
}

// The user leaves the editor's "Themes" tab for another and comes back: the
// page starts over from the chart's current look, whatever was chosen and
// not applied, with nothing pending (a file saved meanwhile is listed too).
TEST_F(ChartThemeSelectorTest, ComingBackToTheThemesTabStartsOverFromCurrent)
{
  SaveThemeFile(QStringLiteral("Ocean"), clBlue);
  const TColor OwnLegend = Chart->Legend()->Color();
  struct TCase {
    const char* Name;
    std::function<TTreeNode*(TChartThemeSelector*)> Node;
  };
  const TCase Cases[] = {
      {"a registered theme", [](TChartThemeSelector* S) { return S->IBasic->Item(2); }},
      {"a theme file", [](TChartThemeSelector* S) { return S->ICustom->Item(0); }},
      {"Current", [](TChartThemeSelector* S) { return S->ICurrent; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TTabSheet* Themes = nullptr;
    std::unique_ptr<TChartEditForm> Editor = EditorOnThemes(Chart.get(), Themes);
    ASSERT_NE(nullptr, Themes);
    auto* S = dynamic_cast<TChartThemeSelector*>(Themes->Controls(0));
    ASSERT_NE(nullptr, S);
    Select(S, C.Node(S));
    SaveThemeFile(QStringLiteral("Reef"), clGreen);
    Editor->MainPage->ClickTab(0);
    Editor->MainPage->ClickTab(Themes->TabIndex());
    ASSERT_NE(nullptr, S->LBThemes->Selected());
    EXPECT_EQ(S->ICurrent, S->LBThemes->Selected());
    EXPECT_EQ(QStringLiteral("Current"), S->LBThemes->Selected()->Text());
    EXPECT_FALSE(S->BOK->Enabled());
    EXPECT_TRUE(S->BSaveAs->Enabled());
    EXPECT_EQ(OwnLegend, S->PreviewChart->Legend()->Color());
    EXPECT_EQ(2, S->ICustom->Count());
    Editor.reset();
    QFile::remove(Folder.filePath(QStringLiteral("Reef.zuz")));
  }
}

// The editor turned to another chart restyles that chart on its "Themes"
// tab, whether the tab is open at the change or opened after it, and the
// first chart may be freed meanwhile.
TEST_F(ChartThemeSelectorTest, TheThemesTabFollowsTheEditorToAnotherChart)
{
  for (const bool OpenAtChange : {true, false}) {
    SCOPED_TRACE(OpenAtChange);
    auto First = std::make_unique<TEditorChart>();
    TTabSheet* Themes = nullptr;
    std::unique_ptr<TChartEditForm> Editor = EditorOnThemes(First.get(), Themes);
    ASSERT_NE(nullptr, Themes);
    ASSERT_EQ(1, Themes->ControlCount());
    if (!OpenAtChange)
      Editor->MainPage->ClickTab(0);

    TEditorChart Second;
    Second.Title()->Font()->SetSize(10);
    Editor->SetChart(&Second);
    First.reset();
    if (!OpenAtChange)
      Editor->MainPage->ClickTab(Themes->TabIndex());
    ASSERT_EQ(1, Themes->ControlCount());
    auto* S = dynamic_cast<TChartThemeSelector*>(Themes->Controls(0));
    ASSERT_NE(nullptr, S);
    EXPECT_EQ(&Second, S->Chart);
    S->PageControl1->ClickTab(S->TabFonts->TabIndex());
    S->BPlus->Click();
    EXPECT_EQ(11, Second.Title()->Font()->Size());
    Editor.reset();
  }
}

// A selector whose chart is freed elsewhere changes nothing more: no
// button reaches the freed chart.
TEST_F(ChartThemeSelectorTest, AFreedChartIsLetGo)
{
  TChartThemeSelector* S = Open();
  S->PageControl1->ClickTab(S->TabFonts->TabIndex());
  S->PageControl1->ClickTab(S->TabColors->TabIndex());
  Select(S, S->IBasic->Item(0));
  ASSERT_TRUE(S->BOK->Enabled());
  Chart.reset();
  EXPECT_EQ(nullptr, S->Chart);
  S->BPlus->Click();
  S->LBColors->SetItemIndex(1);
  S->LBColorsClick();
  S->BOK->Click();
  EXPECT_FALSE(S->BOK->Enabled());
  Select(S, S->ICurrent);
  EXPECT_EQ(0, S->PreviewChart->SeriesCount());
}

// Each new copy of the chart in the preview takes the place of the last
// one: the page, which owns the copies, holds one copy however often the
// user asks for the current look again. The bar series is fed by the line
// series: the old copies go whatever their order.
TEST_F(ChartThemeSelectorTest, ThePreviewHoldsOneCopyOfTheChartAtATime)
{
  Chart->Line->FillSampleValues(50);
  Chart->Bar->SetDataSource(Chart->Line);
  struct TWay {
    const char* Name;
    std::function<void(TChartThemeSelector*)> Again;
  };
  const TWay Ways[] = {
      {"clicking Current", [this](TChartThemeSelector* S) { Select(S, S->ICurrent); }},
      {"showing the Preview sheet",
       [](TChartThemeSelector* S) {
         S->PageControl1->ClickTab(S->TabPalette->TabIndex());
         S->PageControl1->ClickTab(S->TabPreview->TabIndex());
       }},
  };
  for (const TWay& Way : Ways) {
    SCOPED_TRACE(Way.Name);
    TChartThemeSelector* S = Open();
    Way.Again(S);
    const int32_t Owned = S->ComponentCount();
    ASSERT_EQ(Chart->SeriesCount(), S->PreviewChart->SeriesCount());
    for (int Round = 0; Round < 5; ++Round)
      Way.Again(S);
    EXPECT_EQ(Owned, S->ComponentCount());
    ASSERT_EQ(Chart->SeriesCount(), S->PreviewChart->SeriesCount());
    EXPECT_EQ(50, S->PreviewChart->GetSeries(0)->Count());
    delete S;
  }
}

// The tab carries the library's message for themes, in whatever language
// the messages are: found again by it, and filled when shown empty.
TEST_F(ChartThemeSelectorTest, TheThemesTabIsNamedByItsMessage)
{
  const String Old = ZuzMsg_Themes;
  ZuzMsg_Themes = QStringLiteral("Designs");
  const auto Restore = qScopeGuard([&] { ZuzMsg_Themes = Old; });
  auto* Pages = MakeControl<TPageControl>(Host->Form(), 0, 0, 400, 300);
  TTabSheet* First = AddTabSheet(Pages, QStringLiteral("Series"));
  Pages->SetActivePage(First);
  ZuzThemeShowEditor(Host->Form(), Chart.get(), nullptr, Pages);
  ZuzThemeShowEditor(Host->Form(), Chart.get(), nullptr, Pages);
  ASSERT_EQ(2, Pages->PageCount());
  TTabSheet* Themes = Pages->Pages(1);
  EXPECT_EQ(QStringLiteral("Designs"), Themes->Caption());
  EXPECT_EQ(First, Pages->ActivePage());
  ZuzThemeShowEditor(Host->Form(), Chart.get(), Themes, Pages);
  ASSERT_EQ(1, Themes->ControlCount());
  EXPECT_NE(nullptr, dynamic_cast<TChartThemeSelector*>(Themes->Controls(0)));
  EXPECT_EQ(First, Pages->ActivePage());
}

// The page as the chart editor embeds it, beside its tree, in a window as
// narrow as the editor opens or as wide as a user drags it: "&Apply" stands
// at the right edge, whole and clear of the buttons on the left, and the
// themes tree keeps its 100 pixels.
TEST_F(ChartThemeSelectorTest, ApplyStandsWholeAtTheRightEdgeOfAnyWidth)
{
  for (const int32_t Width : {400, 520, 760}) {
    SCOPED_TRACE(Width);
    Host = std::make_unique<TEditorHost>(Width, 360);
    TChartThemeSelector* S = Open();
    Host->Form()->Show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(S->Button2->Visible());
    EXPECT_EQ(100, S->LBThemes->Width()) << "the themes tree beside the preview";
    const auto Left = [S](const TControl* C) {
      return S->PanelBottom->ScreenToClient(C->ClientToScreen(TPoint{0, 0})).X;
    };
    const int32_t ApplyLeft = Left(S->BOK);
    EXPECT_EQ(S->BOK->Caption(), QStringLiteral("&Apply"));
    EXPECT_LE(ApplyLeft + S->BOK->Width(), S->PanelBottom->ClientWidth());
    EXPECT_GE(ApplyLeft + S->BOK->Width(), S->PanelBottom->ClientWidth() - 20);
    EXPECT_GT(ApplyLeft, Left(S->BSaveAs) + S->BSaveAs->Width());
  }
}

// The "Themes" tab of the chart editor at the size the editor opens with
// (its tabs shown): every sheet of the selector shows its lists, grid and
// track bar whole, none cut below the bottom or off the right side (a
// list cut at the bottom never shows its last entries), no control covers
// another or cuts a caption or list item short, and each caption's
// accelerator leads into a control.
TEST_F(ChartThemeSelectorTest, EverySheetStandsWholeInTheEditorAtItsOpeningSize)
{
  TTabSheet* Themes = nullptr;
  const std::unique_ptr<TChartEditForm> Editor = EditorOnThemes(Chart.get(), Themes);
  ASSERT_NE(nullptr, Themes);
  ASSERT_EQ(1, Themes->ControlCount());
  auto* S = dynamic_cast<TChartThemeSelector*>(Themes->Controls(0));
  ASSERT_NE(nullptr, S);
  QStringList Found;
  ClickEveryTab(S, [&](const String& Path) {
    QCoreApplication::processEvents();
    Found += ControlsOutOfSight(S, S, Path);
    Found += ControlsCoveringOneAnother(S, Path);
    Found += CutShortCaptions(S, Path);
    Found += CutShortListItems(S, Path);
    Found += ControlsOutOfTheirGroups(S, Path);
    Found += AcceleratorsLeadingNowhere(S, Path);
  });
  Found.removeDuplicates();
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChartThemeSelectorTest, ThePageAsAUserSeesIt)
{
  TGoldenLook Look;
  Chart->Title()->SetCaption(QStringLiteral("Soundings"));
  TChartThemeSelector* S = Open();
  Select(S, S->IBasic->Item(ChartThemes->IndexOf(ChartThemeClass<TOperaTheme>())));
  QCoreApplication::processEvents();
  const QImage Shot = Host->Form()->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("theme_selector"), 24, 300);
}

} // namespace

// Opening the selector, visiting each sheet (the font and colour lists are
// filled and selected on the first visit) and showing it again after the
// chart changed leaves the chart as it was: only a user's choice restyles
// it.
TEST_F(ChartThemeSelectorTest, OpeningAndVisitingTheSheetsWritesNothing)
{
  Chart->Legend()->Font()->SetSize(13);
  TChartThemeSelector* S = Open();
  const QByteArray Before = Chart->Stream();
  for (int Round = 0; Round < 2; ++Round) {
    for (TTabSheet* Sheet : {S->TabGallery, S->TabPalette, S->TabFonts, S->TabColors, S->TabPreview}) {
      SCOPED_TRACE(Sheet->Caption().toStdString());
      S->PageControl1->ClickTab(Sheet->TabIndex());
      EXPECT_EQ(Before, Chart->Stream());
    }
  }
  EXPECT_GT(S->LBFonts->Items()->Count(), 0);
  EXPECT_GT(S->LBColors->Items()->Count(), 0);
  S->Hide();
  Chart->Legend()->Font()->SetSize(17);
  const QByteArray Changed = Chart->Stream();
  ASSERT_NE(Before, Changed);
  S->Show();
  for (TTabSheet* Sheet : {S->TabFonts, S->TabColors}) {
    S->PageControl1->ClickTab(Sheet->TabIndex());
    EXPECT_EQ(Changed, Chart->Stream()) << Sheet->Caption().toStdString();
  }
}

// Visiting the sheets leaves nothing pending: OK stays off and "&Save
// as..." on while "Current" is chosen. A theme's thumbnail picked turns
// "&Save as..." off; "Current" chosen again turns it back on.
TEST_F(ChartThemeSelectorTest, VisitingTheSheetsLeavesNothingPending)
{
  TChartThemeSelector* S = Open();
  for (TTabSheet* Sheet : {S->TabGallery, S->TabPalette, S->TabFonts, S->TabColors, S->TabPreview}) {
    S->PageControl1->ClickTab(Sheet->TabIndex());
    EXPECT_FALSE(S->BOK->Enabled()) << Sheet->Caption().toStdString();
    EXPECT_TRUE(S->BSaveAs->Enabled()) << Sheet->Caption().toStdString();
  }
  EXPECT_EQ(0, S->LBPalette->ItemIndex());
  EXPECT_EQ(QStringLiteral("Default"), S->LBPalette->Items()->Strings(0));
  // A thumbnail picked, then "Current" again from the tree.
  S->PageControl1->ClickTab(S->TabGallery->TabIndex());
  S->ChartGalleryPanel1->SelectChart(S->ChartGalleryPanel1->Chart(1));
  EXPECT_EQ(S->IBasic->Item(1), S->LBThemes->Selected());
  EXPECT_TRUE(S->BOK->Enabled());
  EXPECT_FALSE(S->BSaveAs->Enabled());
  Select(S, S->ICurrent);
  EXPECT_FALSE(S->BOK->Enabled());
  EXPECT_TRUE(S->BSaveAs->Enabled());
}

// The modal selector as a user drives it with keys: with a theme previewed,
// Escape asks about it and "Cancel" keeps the selector open; the arrows
// move along the themes; Return takes OK, which applies the theme and
// answers it.
TEST_F(ChartThemeSelectorTest, TheModalSelectorAsksOnEscapeAndTakesOKOnReturn)
{
  FATHOMIX_UNDER_X();
  TChartThemeSelector* Shown = nullptr;
  ZuzShowModalDialog = [&](TForm* D) {
    Shown = dynamic_cast<TChartThemeSelector*>(D);
    D->SetBounds(80, 80, 560, 420);
    const TModalResult R = D->ShowModal();
    Shown = nullptr;
    return R;
  };
  const auto Restore = qScopeGuard([] { ZuzShowModalDialog = [](TForm* D) { return D->ShowModal(); }; });
  int Asked = 0;
  YesNoCancelDialogExecute = [&](const String&) {
    ++Asked;
    return mrCancel;
  };
  const TChartThemeClass Theme = ChartThemes->GetTheme(1);
  TEditorChart Own;
  ApplyChartTheme(Theme, &Own);
  TChartThemeClass Result = nullptr;
  bool Done = false;
  RunUserSteps([&](TXUser& User) {
    User.OnMain([&] {
      QTimer::singleShot(0, [&] {
        Result = ChartThemeSelector(Chart.get());
        Done = true;
      });
    });
    if (!User.WaitFor([&] { return Shown && XFramed(Shown->Handle()); }, "the selector on the screen"))
      return;
    const QPoint Node = User.OnMain([&] {
      auto* W = qobject_cast<QTreeWidget*>(Shown->LBThemes->Handle());
      return W->viewport()->mapToGlobal(
          W->visualItemRect(W->topLevelItem(1)->child(1)).intersected(W->viewport()->rect()).center());
    });
    User.Click(Node);
    if (!User.WaitFor([&] { return Shown->BOK->Enabled(); }, "a theme previewed"))
      return;
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return Asked == 1; }, "asked about the pending theme");
    User.OnMain([&] { EXPECT_FALSE(Done); });
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Shown->LBThemes->Selected() == Shown->IBasic->Item(2); }, "Down moves to the next theme");
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return Shown->LBThemes->Selected() == Shown->IBasic->Item(1); }, "Up moves back");
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return Done; }, "OK by Return");
  });
  EXPECT_EQ(Theme, Result);
  EXPECT_EQ(Own.Legend()->Color(), Chart->Legend()->Color());
  EXPECT_EQ(1, Asked);
}

// The page freed with the chart editor (and the chart with it) by program
// code while one of its questions waits (a name, a folder, a colour, or
// whether to apply the theme pending as it closes): the answer reaches
// nothing of the page, no further question is asked and no theme file is
// written (run
// under valgrind: a handler that goes on with the page touches freed
// memory here).
TEST_F(ChartThemeSelectorTest, ThePageFreedWhileTheUserIsAskedGoesNoFurther)
{
  struct TCase {
    const char* Name;
    bool WithFolder; // else "&Save as..." first asks for a folder
    std::function<void(TChartThemeSelector*)> Ask;
  };
  const TCase Cases[] = {
      {"save as, the name", true, [](TChartThemeSelector* S) { S->BSaveAsClick(); }},
      {"save as, the folder", false, [](TChartThemeSelector* S) { S->BSaveAsClick(); }},
      // A double click on the first box of the current colours.
      {"a colour box of the current colours", true, [](TChartThemeSelector* S) { S->EditSchemeColor(0, 3); }},
      {"a colour box of a scheme", true, [](TChartThemeSelector* S) { S->EditSchemeColor(1, 3); }},
      // Closing the page while a theme previewed is not applied yet.
      {"closing with a theme pending", true,
       [this](TChartThemeSelector* S) {
         Select(S, S->IBasic->Item(1));
         S->CanCloseWithChanges();
       }},
  };
  const TSchemesKept Kept;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ZuzSaveStringOption(QStringLiteral("VCLThemesPath"), Case.WithFolder ? Folder.path() : String());
    Chart = std::make_unique<TEditorChart>();
    TChartThemeSelector* S = Open();
    S->PageControl1->ClickTab(S->TabColors->TabIndex());
    int32_t Shown = 0;
    {
      TEveryDialogWaits Dialogs(
          [&] {
            delete S;
            Chart.reset();
          },
          true);
      Case.Ask(S);
      Shown = Dialogs.Shown();
    }
    EXPECT_EQ(1, Shown);
    EXPECT_TRUE(QDir(Folder.path()).entryList(QDir::Files).isEmpty());
  }
}
