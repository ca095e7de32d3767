// The palette, contour, colour grid, polar, pyramid, Smith, funnel, image
// bar, organisation and function pages open dialogs that wait for the user
// (colour, gradient, brush, font, text, cursor, file, picture, gallery,
// question); program code may free the series the page edits, or its whole
// chart, meanwhile. Whatever the dialog then answers, the page neither
// reads nor writes the freed series (run under valgrind: a read of freed
// memory fails here), nor writes the answer into anything else the chart
// holds.
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzFunction.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/ZuzGallery.h"
#include "chart/editor/series/ColorGridEditor.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/ImageBarSeriesEditor.h"
#include "chart/editor/series/HistogramPyramidEditors.h"
#include "chart/editor/series/OrgSeriesEditor.h"
#include "chart/editor/series/PolarSeriesEditor.h"
#include "chart/editor/series/PipeFunnelEditors.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/SmithSeriesEdit.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "chart/editor/series/ZuzFunctionEditor.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/special/ImageBarSeries.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/special/PolarSeries.h"
#include "chart/series/special/PyramidSeries.h"
#include "chart/series/special/SmithSeries.h"
#include "chart/series/surface/ColorGridSeries.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ListBox.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace SeriesPagesHeldObjects {

// What the page waits on.
enum class TWait {
  Modal,    // a form of the editors shown modally (gradient, brush, font, text, gallery, increment)
  Question, // a Yes/No/Cancel question
  File,     // a file dialog (palette or picture file)
  Colour,   // the colour dialog
};

struct TWaitCase {
  const char* Name;
  // The series the page edits, with a few values, in Chart.
  std::function<TChartSeries*(TEditorChart&)> MakeSeries;
  std::function<TCustomForm*(TComponent*)> MakePage;
  TWait Wait;
  // The user's click that opens the dialog.
  std::function<void(TCustomForm*)> Click;
};

template <class T>
TChartSeries* Filled(TEditorChart& Chart)
{
  auto* S = new T(&Chart);
  Chart.AddSeries(S);
  S->FillSampleValues(5);
  return S;
}

// A series computed by an average of the chart's line series.
TChartSeries* Averaged(TEditorChart& Chart)
{
  auto* S = new TLineSeries(&Chart);
  Chart.AddSeries(S);
  S->SetFunction(new TAverageZuzFunction(&Chart));
  S->SetDataSource(Chart.Line);
  return S;
}

// A series computed by the highest value of the chart's line series.
TChartSeries* Highest(TEditorChart& Chart)
{
  auto* S = new TLineSeries(&Chart);
  Chart.AddSeries(S);
  S->SetFunction(new THighZuzFunction(&Chart));
  S->SetDataSource(Chart.Line);
  return S;
}

// An organisation chart: a head and two nodes under it.
TChartSeries* Organisation(TEditorChart& Chart)
{
  auto* S = new TOrgSeries(&Chart);
  Chart.AddSeries(S);
  S->Add(QStringLiteral("Head"), -1);
  S->Add(QStringLiteral("Survey"), 0);
  S->Add(QStringLiteral("Office"), 0);
  return S;
}

TTreeNode* NodeOfPoint(TTreeNode* Node, int32_t Index)
{
  if (reinterpret_cast<intptr_t>(Node->Data()) == Index)
    return Node;
  for (int32_t I = 0; I < Node->Count(); ++I)
    if (TTreeNode* Found = NodeOfPoint(Node->Item(I), Index))
      return Found;
  return nullptr;
}

// The organisation page's node of point Index selected as a user clicks it.
void SelectNode(TOrgSeriesEditor& P, int32_t Index)
{
  for (int32_t I = 0; I < P.TreeNodes->TopCount(); ++I)
    if (TTreeNode* N = NodeOfPoint(P.TreeNodes->TopItem(I), Index)) {
      P.TreeNodes->SetSelected(N);
      return;
    }
  ADD_FAILURE() << "no node for point " << Index;
}

template <class T>
TCustomForm* MadePage(TComponent* Owner)
{
  return new T(Owner);
}

template <class TPage>
std::function<void(TCustomForm*)> Clicking(std::function<void(TPage&)> Click)
{
  return [Click](TCustomForm* P) { Click(*static_cast<TPage*>(P)); };
}

// A small picture (4 x 3) a user could choose, saved in Dir: its file.
String SmallPictureFile(const QTemporaryDir& Dir)
{
  const String File = Dir.filePath(QStringLiteral("picture.png"));
  QImage Picture(4, 3, QImage::Format_RGB32);
  Picture.fill(Qt::darkCyan);
  EXPECT_TRUE(Picture.save(File));
  return File;
}

} // namespace SeriesPagesHeldObjects

using namespace SeriesPagesHeldObjects;

TEST(SeriesPagesHeldObjects, ASeriesOrChartFreedWhileADialogWaitsIsLeftAlone)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  // Files a user could choose: a palette and a small picture.
  const String PaletteFile = Dir.filePath(QStringLiteral("palette.txt"));
  const String PictureFile = SmallPictureFile(Dir);
  {
    TEditorChart Chart;
    static_cast<TCustom3DPaletteSeries*>(Filled<TSurfaceSeries>(Chart))->SavePaletteToFile(PaletteFile);
  }

  const TWaitCase Cases[] = {
      {"palette page, range gallery", Filled<TSurfaceSeries>, MadePage<TGrid3DSeriesEditor>, TWait::Modal,
       Clicking<TGrid3DSeriesEditor>([](TGrid3DSeriesEditor& P) {
         P.PageColors->SetActivePage(P.TabRange);
         P.Button2->Click();
       })},
      {"palette page, new palette", Filled<TSurfaceSeries>, MadePage<TGrid3DSeriesEditor>, TWait::Modal,
       Clicking<TGrid3DSeriesEditor>([](TGrid3DSeriesEditor& P) { P.SBNew->Click(); })},
      {"palette page, load palette", Filled<TSurfaceSeries>, MadePage<TGrid3DSeriesEditor>, TWait::File,
       Clicking<TGrid3DSeriesEditor>([](TGrid3DSeriesEditor& P) { P.SBLoad->Click(); })},
      {"palette page, save palette", Filled<TSurfaceSeries>, MadePage<TGrid3DSeriesEditor>, TWait::File,
       Clicking<TGrid3DSeriesEditor>([](TGrid3DSeriesEditor& P) { P.SBSave->Click(); })},
      {"palette page, grid from a picture", Filled<TSurfaceSeries>, MadePage<TGrid3DSeriesEditor>, TWait::File,
       Clicking<TGrid3DSeriesEditor>([](TGrid3DSeriesEditor& P) { P.BLoad->Click(); })},
      {"palette page, middle colour", Filled<TSurfaceSeries>, MadePage<TGrid3DSeriesEditor>, TWait::Colour,
       Clicking<TGrid3DSeriesEditor>([](TGrid3DSeriesEditor& P) {
         P.PageColors->SetActivePage(P.TabRange);
         P.BMidColor->Click();
       })},
      {"palette page, series colour", Filled<TSurfaceSeries>, MadePage<TGrid3DSeriesEditor>, TWait::Colour,
       Clicking<TGrid3DSeriesEditor>([](TGrid3DSeriesEditor& P) { P.BColor->Click(); })},
      {"contour page, level colour", Filled<TContourSeries>, MadePage<TContourSeriesEditor>, TWait::Colour,
       Clicking<TContourSeriesEditor>([](TContourSeriesEditor& P) {
         P.PageControl1->SetActivePage(P.TabLevels);
         P.LevelColorClick();
       })},
      {"colour grid page, picture", Filled<TColorGridSeries>, MadePage<TColorGridEditor>, TWait::File,
       Clicking<TColorGridEditor>([](TColorGridEditor& P) { P.Button2->Click(); })},
      {"polar page, series colour", Filled<TPolarSeries>, MadePage<TPolarSeriesEditor>, TWait::Colour,
       Clicking<TPolarSeriesEditor>([](TPolarSeriesEditor& P) { P.BColor->Click(); })},
      {"pyramid page, series colour", Filled<TPyramidSeries>, MadePage<TPyramidSeriesEditor>, TWait::Colour,
       Clicking<TPyramidSeriesEditor>([](TPyramidSeriesEditor& P) { P.BColor->Click(); })},
      {"Smith page, C labels font", Filled<TSmithSeries>, MadePage<TSmithSeriesEdit>, TWait::Modal,
       Clicking<TSmithSeriesEdit>([](TSmithSeriesEdit& P) { P.BCFont->Click(); })},
      {"funnel page, pattern", Filled<TFunnelSeries>, MadePage<TFunnelSeriesEditor>, TWait::Modal,
       Clicking<TFunnelSeriesEditor>([](TFunnelSeriesEditor& P) { P.Button1->Click(); })},
      {"image bar page, texture gallery", Filled<TImageBarSeries>, MadePage<TImageBarSeriesEditor>, TWait::Modal,
       Clicking<TImageBarSeriesEditor>([](TImageBarSeriesEditor& P) { P.Button2->Click(); })},
      {"image bar page, filters", Filled<TImageBarSeries>, MadePage<TImageBarSeriesEditor>, TWait::Modal,
       Clicking<TImageBarSeriesEditor>([](TImageBarSeriesEditor& P) { P.Button1->Click(); })},
      {"image bar page, browse", Filled<TImageBarSeries>, MadePage<TImageBarSeriesEditor>, TWait::File,
       Clicking<TImageBarSeriesEditor>([](TImageBarSeriesEditor& P) {
         // A series showing a picture: the first click clears it.
         if (P.BBrowse->Caption() != ZuzMsg_BrowseImage)
           P.BBrowse->Click();
         P.BBrowse->Click();
       })},
      {"data source page, function gallery", Averaged, MadePage<TZuzFuncEditor>, TWait::Modal,
       Clicking<TZuzFuncEditor>([](TZuzFuncEditor& P) { P.SpeedButton1->Click(); })},
      {"data source page, closing with a choice not applied", Averaged, MadePage<TZuzFuncEditor>, TWait::Question,
       Clicking<TZuzFuncEditor>([](TZuzFuncEditor& P) {
         ChooseItem(P.CBSources, 0);
         ASSERT_TRUE(P.BApply->Enabled());
         bool CanClose = false;
         P.FormCloseQuery(CanClose);
       })},
      {"function page, period range", Highest, MadePage<TZuzFuncEditor>, TWait::Modal,
       Clicking<TZuzFuncEditor>([](TZuzFuncEditor& P) {
         P.PageControl1->ClickTab(P.TabOptions->TabIndex());
         auto* Options = dynamic_cast<TZuzFunctionEditor*>(P.IOptions);
         ASSERT_NE(Options, nullptr);
         ChooseItem(Options->CBStyle, 2);
         Options->BChange->Click();
       })},
      {"organisation page, node text", Organisation, MadePage<TOrgSeriesEditor>, TWait::Modal,
       Clicking<TOrgSeriesEditor>([](TOrgSeriesEditor& P) {
         SelectNode(P, 2);
         P.Button1->Click();
       })},
      {"organisation page, node cursor", Organisation, MadePage<TOrgSeriesEditor>, TWait::Modal,
       Clicking<TOrgSeriesEditor>([](TOrgSeriesEditor& P) {
         SelectNode(P, 2);
         P.SpeedButton3->Click();
       })},
  };
  const auto OldModal = ZuzShowModalDialog;
  const auto OldFile = FileDialogExecute;
  const auto OldColour = ZuzColorDialog;
  const auto OldQuestion = YesNoCancelDialogExecute;
  const auto Restore = qScopeGuard([&] {
    ZuzShowModalDialog = OldModal;
    FileDialogExecute = OldFile;
    ZuzColorDialog = OldColour;
    YesNoCancelDialogExecute = OldQuestion;
  });
  for (const bool ChartFreed : {false, true}) {
    for (const TWaitCase& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (ChartFreed ? ", the chart freed" : ", the series freed"));
      auto Chart = std::make_unique<TEditorChart>();
      TChartSeries* Series = C.MakeSeries(*Chart);
      TEditorHost Host(560, 420);
      TCustomForm* P = C.MakePage(Host.Form());
      EmbedEditorPage(Host, P, Series);
      QByteArray Left;
      int Asked = 0;
      const auto FreeIt = [&] {
        ++Asked;
        if (ChartFreed) {
          Chart.reset();
        } else {
          delete Series;
          Left = Chart->Stream();
        }
        // A dialog waits in an event loop: what was posted meanwhile runs.
        QCoreApplication::processEvents();
      };
      ZuzShowModalDialog = [&](TForm* Dialog) {
        FreeIt();
        // A gallery answers its first function.
        if (auto* G = dynamic_cast<TZuzGallery*>(Dialog))
          G->LBFuncs->SetItemIndex(0);
        else if (auto* T = dynamic_cast<TStringsEditor*>(Dialog))
          T->Memo1->SetText(QStringLiteral("Typed"));
        else if (auto* D = dynamic_cast<TAxisIncrement*>(Dialog))
          D->Increment = 2.5;
        else if (auto* M = dynamic_cast<TMouseCursorEdit*>(Dialog))
          M->TheCursor = crCross;
        return mrOk;
      };
      FileDialogExecute = [&](const TFileDialogRequest& R) {
        FreeIt();
        return R.Filter.contains(QStringLiteral("*.txt")) ? PaletteFile : PictureFile;
      };
      ZuzColorDialog = [&](TComponent*, TColor& Value, TColorDialogOptions, std::vector<TColor>&) {
        FreeIt();
        Value = 0x336699;
        return true;
      };
      YesNoCancelDialogExecute = [&](const String&) {
        FreeIt();
        return mrYes;
      };
      C.Click(P);
      EXPECT_EQ(Asked, 1);
      // What the dialog answered went nowhere: the rest of the chart is as
      // it was the moment the series went.
      if (!ChartFreed) {
        EXPECT_EQ(Chart->Stream(), Left);
      }
      delete P;
    }
  }
}

// The part of the series a dialog asks about (a contour level, an
// organisation node) goes while the dialog waits, the series staying: the
// answer reaches no other part. A node that stays but moves (one before it
// deleted) still gets its text or its cursor.
TEST(SeriesPagesHeldObjects, APartAskedAboutThatGoesWhileTheDialogWaitsGetsNoAnswer)
{
  EnsureQtApplication();
  const TColor Answer = 0x336699;
  const auto OldModal = ZuzShowModalDialog;
  const auto OldColour = ZuzColorDialog;
  const auto Restore = qScopeGuard([&] {
    ZuzShowModalDialog = OldModal;
    ZuzColorDialog = OldColour;
  });
  {
    SCOPED_TRACE("contour level colour, the levels made anew");
    TEditorChart Chart;
    auto* Contour = static_cast<TContourSeries*>(Filled<TContourSeries>(Chart));
    TEditorHost Host(560, 420);
    auto* P = new TContourSeriesEditor(Host.Form());
    EmbedEditorPage(Host, P, Contour);
    P->PageControl1->SetActivePage(P->TabLevels);
    ASSERT_NE(P->Level(), nullptr);
    ZuzColorDialog = [&](TComponent*, TColor& Value, TColorDialogOptions, std::vector<TColor>&) {
      Contour->SetNumLevels(Contour->NumLevels() + 2);
      QCoreApplication::processEvents();
      Value = Answer;
      return true;
    };
    P->LevelColorClick();
    for (int32_t I = 0; I < Contour->Levels()->Count(); ++I)
      EXPECT_NE(Contour->Levels()->Get(I)->Color(), Answer) << "level " << I;
    delete P;
  }
  struct TNodeCase {
    const char* Name;
    int32_t Chosen;  // the node the user edits
    int32_t Deleted; // the node program code deletes while the dialog waits
  };
  const TNodeCase NodeCases[] = {
      {"the node edited deleted", 2, 2},
      {"a node before it deleted", 2, 1},
  };
  // What the user asks for the node: its text in the text editor, or its
  // cursor in the cursor chooser.
  struct TNodeAsk {
    const char* Name;
    std::function<void(TOrgSeriesEditor&)> Click;
    // Answers the dialog as the user accepting "Typed" or the cross.
    std::function<bool(TForm*)> Answer;
    // The node carries the answer.
    std::function<bool(TOrgItem&)> Answered;
    // The page shows what the selected node holds.
    std::function<bool(TOrgSeriesEditor&, TOrgItem&)> Shows;
  };
  const TNodeAsk Asks[] = {
      {"text", [](TOrgSeriesEditor& P) { P.Button1->Click(); },
       [](TForm* Dialog) {
         auto* T = dynamic_cast<TStringsEditor*>(Dialog);
         if (T)
           T->Memo1->SetText(QStringLiteral("Typed"));
         return T != nullptr;
       },
       [](TOrgItem& Item) { return Item.Text() == QStringLiteral("Typed"); },
       [](TOrgSeriesEditor& P, TOrgItem& Item) { return P.Memo1->Text() == Item.Text(); }},
      {"cursor", [](TOrgSeriesEditor& P) { P.SpeedButton3->Click(); },
       [](TForm* Dialog) {
         auto* M = dynamic_cast<TMouseCursorEdit*>(Dialog);
         if (M)
           M->TheCursor = crCross;
         return M != nullptr;
       },
       [](TOrgItem& Item) { return Item.ActiveFormat()->Cursor() == crCross; },
       [](TOrgSeriesEditor& P, TOrgItem& Item) {
         String Ident;
         return ZuzCursorToIdent(Item.ActiveFormat()->Cursor(), Ident) && P.CBCursor->CurrentItem() == Ident.mid(2);
       }},
  };
  for (const TNodeAsk& A : Asks) {
    for (const TNodeCase& C : NodeCases) {
      SCOPED_TRACE(std::string(A.Name) + ", " + C.Name);
      TEditorChart Chart;
      auto* Org = static_cast<TOrgSeries*>(Organisation(Chart));
      TOrgItem* Chosen = Org->Item(C.Chosen);
      TEditorHost Host(560, 420);
      auto* P = new TOrgSeriesEditor(Host.Form());
      EmbedEditorPage(Host, P, Org);
      SelectNode(*P, C.Chosen);
      ZuzShowModalDialog = [&](TForm* Dialog) {
        Org->Delete(C.Deleted);
        if (C.Deleted == C.Chosen)
          Chosen = nullptr;
        QCoreApplication::processEvents();
        const bool Asked = A.Answer(Dialog);
        EXPECT_TRUE(Asked);
        return Asked ? mrOk : mrCancel;
      };
      A.Click(*P);
      for (int32_t I = 0; I < Org->Items()->Count(); ++I) {
        TOrgItem* Item = Org->Item(I);
        EXPECT_EQ(A.Answered(*Item), Item == Chosen) << "node " << I;
      }
      TOrgItem* Shown = P->CurrentItem();
      ASSERT_NE(Shown, nullptr);
      EXPECT_TRUE(A.Shows(*P, *Shown));
      delete P;
    }
  }
}

// The contour page moves on while the level colour dialog waits: it shows
// another level, or another series, or none. The colour chosen goes to the
// level it was asked for; the level the page shows afterwards, an empty one
// drawn with the series' pen, stays as it was, and so do its controls.
TEST(SeriesPagesHeldObjects, TheContourPageMovedOnWhileTheColourDialogWaits)
{
  EnsureQtApplication();
  const TColor Answer = 0x336699;
  const auto OldColour = ZuzColorDialog;
  const auto Restore = qScopeGuard([&] { ZuzColorDialog = OldColour; });
  struct TCase {
    const char* Name;
    // What program code does to the page while the dialog waits; the level
    // the page shows afterwards (nullptr: none).
    std::function<TContourLevel*(TContourSeriesEditor& P, TContourSeries* Other)> MoveOn;
  };
  const TCase Cases[] = {
      {"another level shown",
       [](TContourSeriesEditor& P, TContourSeries*) {
         P.ELevel->SetText(QStringLiteral("2"));
         return P.Contour->Levels()->Get(2);
       }},
      {"another series shown",
       [](TContourSeriesEditor& P, TContourSeries* Other) {
         P.SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Other)));
         P.FormShow();
         return Other->Levels()->Get(0);
       }},
      {"no series shown",
       [](TContourSeriesEditor& P, TContourSeries*) -> TContourLevel* {
         P.SetTag(0);
         P.FormShow();
         return nullptr;
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    auto* Contour = static_cast<TContourSeries*>(Filled<TContourSeries>(Chart));
    auto* Other = static_cast<TContourSeries*>(Filled<TContourSeries>(Chart));
    ASSERT_GT(Contour->Levels()->Count(), 2);
    Contour->Levels()->Get(2)->SetColor(clNone);
    Other->Levels()->Get(0)->SetColor(clNone);
    TEditorHost Host(560, 420);
    auto* P = new TContourSeriesEditor(Host.Form());
    EmbedEditorPage(Host, P, Contour);
    P->PageControl1->SetActivePage(P->TabLevels);
    TContourLevel* Asked = P->Level();
    ASSERT_NE(Asked, nullptr);
    ASSERT_EQ(Asked->Index(), 0);
    TContourLevel* Shown = nullptr;
    ZuzColorDialog = [&](TComponent*, TColor& Value, TColorDialogOptions, std::vector<TColor>&) {
      Shown = C.MoveOn(*P, Other);
      QCoreApplication::processEvents();
      Value = Answer;
      return true;
    };
    P->LevelColorClick();
    EXPECT_EQ(Asked->Color(), Answer);
    if (Shown) {
      EXPECT_EQ(Shown->Color(), clNone);
      EXPECT_TRUE(Shown->DefaultPen());
      EXPECT_TRUE(P->CBEmpty->Checked());
      EXPECT_EQ(P->SHColor->Color(), clNone);
    }
    delete P;
  }
}

// While the colour dialog waits the program turns automatic levels off and
// deletes the level asked about. The answer is
// given to no level, yet "Automatic" still shows the series' state after
// the dialog, as it does after every colour dialog.
TEST(SeriesPagesHeldObjects, TheContourColourDialogOutlivingItsLevelStillReloadsAutomatic)
{
  EnsureQtApplication();
  const auto OldColour = ZuzColorDialog;
  const auto Restore = qScopeGuard([&] { ZuzColorDialog = OldColour; });
  TEditorChart Chart;
  auto* Contour = static_cast<TContourSeries*>(Filled<TContourSeries>(Chart));
  ASSERT_TRUE(Contour->AutomaticLevels());
  TEditorHost Host(560, 420);
  auto* P = new TContourSeriesEditor(Host.Form());
  EmbedEditorPage(Host, P, Contour);
  P->PageControl1->SetActivePage(P->TabLevels);
  ASSERT_TRUE(P->CBAutoLevels->Checked());
  ZuzColorDialog = [&](TComponent*, TColor& Value, TColorDialogOptions, std::vector<TColor>&) {
    Contour->SetAutomaticLevels(false);
    Contour->Levels()->Delete(0);
    Value = 0x336699;
    return true;
  };
  P->LevelColorClick();
  EXPECT_FALSE(P->CBAutoLevels->Checked());
  EXPECT_FALSE(P->SENum->Enabled());
  for (int32_t I = 0; I < Contour->Levels()->Count(); ++I)
    EXPECT_NE(Contour->Levels()->Get(I)->Color(), TColor(0x336699)) << I;
  delete P;
}

// The contour page shows another level while the level's pen dialog waits,
// one with a pen of its own in another colour than the level's: the pen
// edited was the first level's, so the level shown keeps its colour.
TEST(SeriesPagesHeldObjects, TheContourPageMovedOnWhileTheLevelPenDialogWaits)
{
  EnsureQtApplication();
  const auto OldModal = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = OldModal; });
  TEditorChart Chart;
  auto* Contour = static_cast<TContourSeries*>(Filled<TContourSeries>(Chart));
  ASSERT_GT(Contour->Levels()->Count(), 2);
  TContourLevel* Asked = Contour->Levels()->Get(0);
  TContourLevel* Shown = Contour->Levels()->Get(2);
  Asked->Pen()->SetColor(clBlue);
  Shown->SetColor(clYellow);
  Shown->Pen()->SetColor(clMaroon);
  TEditorHost Host(560, 420);
  auto* P = new TContourSeriesEditor(Host.Form());
  EmbedEditorPage(Host, P, Contour);
  P->PageControl1->SetActivePage(P->TabLevels);
  ASSERT_EQ(P->Level(), Asked);
  ASSERT_TRUE(P->BLevelPen->Enabled());
  int Asks = 0;
  ZuzShowModalDialog = [&](TForm*) {
    ++Asks;
    P->ELevel->SetText(QStringLiteral("2"));
    QCoreApplication::processEvents();
    return mrOk;
  };
  P->BLevelPen->Click();
  EXPECT_EQ(Asks, 1);
  EXPECT_EQ(P->Level(), Shown);
  EXPECT_EQ(Shown->Color(), clYellow);
  EXPECT_EQ(P->SHColor->Color(), clYellow);
  delete P;
}

// The palette page is refreshed for a series of another chart while one of
// its dialogs waits (another series page shown meanwhile refreshes it so).
// The answer goes to the series the dialog was opened for; the series the
// page shows afterwards is left as it was.
TEST(SeriesPagesHeldObjects, TheGrid3DPageRefreshedForAnotherSeriesWhileADialogWaits)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const String PaletteFile = Dir.filePath(QStringLiteral("palette.txt"));
  const String PictureFile = SmallPictureFile(Dir);
  const String SavedFile = Dir.filePath(QStringLiteral("saved.txt"));
  const String AskedsFile = Dir.filePath(QStringLiteral("askeds.txt"));
  const TColor Chosen = 0x00336699;
  const auto FileText = [](const String& Name) {
    QFile F(Name);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
  };
  struct TCase {
    const char* Name;
    // The file the file dialog answers.
    String File;
    std::function<void(TGrid3DSeriesEditor&)> Click;
    // The series asked about carries the answer.
    std::function<bool(TCustom3DPaletteSeries&)> Answered;
  };
  const TCase Cases[] = {
      {"range gallery", String(),
       [](TGrid3DSeriesEditor& P) {
         P.PageColors->SetActivePage(P.TabRange);
         P.Button2->Click();
       },
       [&](TCustom3DPaletteSeries& S) { return S.StartColor() == Chosen; }},
      {"new palette", String(), [](TGrid3DSeriesEditor& P) { P.SBNew->Click(); },
       [](TCustom3DPaletteSeries& S) { return S.PaletteStyle() == psCustom && S.UsePalette(); }},
      {"load palette", PaletteFile, [](TGrid3DSeriesEditor& P) { P.SBLoad->Click(); },
       [](TCustom3DPaletteSeries& S) { return S.PaletteStyle() == psCustom; }},
      {"save palette", SavedFile, [](TGrid3DSeriesEditor& P) { P.SBSave->Click(); },
       [&](TCustom3DPaletteSeries& S) {
         S.SavePaletteToFile(AskedsFile);
         return !FileText(SavedFile).isEmpty() && FileText(SavedFile) == FileText(AskedsFile);
       }},
      {"grid from a picture", PictureFile, [](TGrid3DSeriesEditor& P) { P.BLoad->Click(); },
       [](TCustom3DPaletteSeries& S) { return S.Count() == 4 * 3; }},
  };
  const auto OldModal = ZuzShowModalDialog;
  const auto OldFile = FileDialogExecute;
  const auto Restore = qScopeGuard([&] {
    ZuzShowModalDialog = OldModal;
    FileDialogExecute = OldFile;
  });
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QFile::remove(SavedFile);
    TEditorChart Chart;
    auto* Asked = static_cast<TCustom3DPaletteSeries*>(Filled<TSurfaceSeries>(Chart));
    Asked->SavePaletteToFile(PaletteFile);
    // The other series differs in everything the answers touch.
    TEditorChart OtherChart;
    auto* Other = static_cast<TCustom3DPaletteSeries*>(Filled<TSurfaceSeries>(OtherChart));
    Other->SetPaletteStyle(psRainbow);
    Other->SetStartColor(0x00102030);
    Other->SetEndColor(0x00405060);
    const QByteArray OtherBefore = OtherChart.Stream();
    TEditorHost Host(560, 420);
    auto* P = new TGrid3DSeriesEditor(Host.Form());
    EmbedEditorPage(Host, P, Asked);
    const auto MoveOn = [&] {
      P->RefreshControls(Other);
      QCoreApplication::processEvents();
    };
    ZuzShowModalDialog = [&](TForm* Dialog) {
      MoveOn();
      if (auto* G = dynamic_cast<TZuzGradientEditor*>(Dialog))
        G->TheGradient->SetStartColor(Chosen);
      return mrOk;
    };
    FileDialogExecute = [&](const TFileDialogRequest&) {
      MoveOn();
      return C.File;
    };
    C.Click(*P);
    EXPECT_EQ(P->Grid3D, Other);
    EXPECT_TRUE(C.Answered(*Asked));
    EXPECT_EQ(OtherChart.Stream(), OtherBefore) << "the series shown afterwards got the answer";
    EXPECT_EQ(P->CBPalStyle->ItemIndex(), psRainbow) << "the page shows another style than its series'";
    delete P;
  }
}

// The colour of a palette entry is chosen in the table's colour dialog,
// and the page is refreshed for a series of another chart while it waits:
// the colour was for the entry of the series asked about, and the palette
// of the series shown afterwards keeps its colours.
TEST(SeriesPagesHeldObjects, TheGrid3DPageRefreshedForAnotherSeriesWhileAPaletteColourIsChosen)
{
  EnsureQtApplication();
  const auto CustomPalette = [](TCustom3DPaletteSeries* S, TColor Color) {
    S->SetPaletteStyle(psCustom);
    S->ClearPalette();
    for (int32_t I = 1; I <= 3; ++I)
      S->AddPalette(I * 10, Color);
    S->SetUseColorRange(false);
    S->SetUsePalette(true);
  };
  // The first entry's row, and a later one.
  for (const int32_t Entry : {0, 2}) {
    SCOPED_TRACE(Entry);
    TEditorChart Chart;
    auto* Asked = static_cast<TCustom3DPaletteSeries*>(Filled<TSurfaceSeries>(Chart));
    CustomPalette(Asked, 0x000080);
    TEditorChart OtherChart;
    auto* Other = static_cast<TCustom3DPaletteSeries*>(Filled<TSurfaceSeries>(OtherChart));
    CustomPalette(Other, 0x800000);
    TEditorHost Host(560, 420);
    auto* P = new TGrid3DSeriesEditor(Host.Form());
    EmbedEditorPage(Host, P, Asked);
    TChartGrid* G = P->ChartGrid1;
    ASSERT_FALSE(G->ReadOnly());
    G->SetCol(G->ColorsColumn());
    G->SetRow(G->FirstRowNum() + Entry);
    int32_t Shown = 0;
    {
      TEveryDialogWaits Dialogs(
          [&] {
            P->RefreshControls(Other);
            QCoreApplication::processEvents();
          },
          true);
      G->ChangeColor();
      Shown = Dialogs.Shown();
    }
    EXPECT_EQ(Shown, 1) << "the colour dialog was shown";
    EXPECT_EQ(P->Grid3D, Other);
    ASSERT_EQ(Other->Palette().size(), 3u);
    for (const TGridPalette& E : Other->Palette())
      EXPECT_EQ(E.Color, TColor(0x800000)) << "the series shown afterwards got the colour";
    // The table shows the palette of the series shown now.
    ASSERT_EQ(P->PaletteSeries->Count(), 3);
    for (int32_t I = 0; I < 3; ++I)
      EXPECT_EQ(P->PaletteSeries->InternalColor(I), TColor(0x800000));
    delete P;
  }
}

// The image bar page is shown for a series of another chart while its
// file dialog, texture gallery or filters editor waits, the series asked
// about staying or freed before. The picture goes to the series asked
// about while it lives, and nowhere else; the series the page shows
// afterwards is left as it was (run under valgrind: nothing of the freed
// series is read).
TEST(SeriesPagesHeldObjects, TheImageBarPageShownForAnotherSeriesWhileADialogWaits)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const String PictureFile = SmallPictureFile(Dir);
  struct TCase {
    const char* Name;
    std::function<void(TImageBarSeriesEditor&)> Click;
    // The series asked about carries the answer (nullptr: no answer to
    // see, the filters being edited in place).
    std::function<bool(TImageBarSeries&)> Answered;
  };
  const TCase Cases[] = {
      {"browse", [](TImageBarSeriesEditor& P) { P.BBrowse->Click(); },
       [](TImageBarSeries& S) { return S.Image()->Graphic() && S.Image()->Graphic()->Width() == 4; }},
      {"texture gallery", [](TImageBarSeriesEditor& P) { P.Button2->Click(); },
       [](TImageBarSeries& S) { return S.Image()->Graphic() != nullptr; }},
      {"filters", [](TImageBarSeriesEditor& P) { P.Button1->Click(); }, nullptr},
  };
  const auto OldModal = ZuzShowModalDialog;
  const auto OldFile = FileDialogExecute;
  const auto Restore = qScopeGuard([&] {
    ZuzShowModalDialog = OldModal;
    FileDialogExecute = OldFile;
  });
  for (const bool AskedFreed : {false, true}) {
    for (const TCase& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (AskedFreed ? ", the series asked about freed" : ""));
      TEditorChart Chart;
      auto* Asked = static_cast<TImageBarSeries*>(Filled<TImageBarSeries>(Chart));
      // Without a picture: the browse button asks for one.
      Asked->Image()->SetGraphic(nullptr);
      TEditorChart OtherChart;
      auto* Other = static_cast<TImageBarSeries*>(Filled<TImageBarSeries>(OtherChart));
      Other->Image()->SetGraphic(nullptr);
      const QByteArray OtherBefore = OtherChart.Stream();
      TEditorHost Host(560, 420);
      auto* P = new TImageBarSeriesEditor(Host.Form());
      EmbedEditorPage(Host, P, Asked);
      const auto MoveOn = [&] {
        if (AskedFreed) {
          delete Asked;
          Asked = nullptr;
        }
        P->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Other)));
        P->Hide();
        P->Show();
        QCoreApplication::processEvents();
      };
      ZuzShowModalDialog = [&](TForm* Dialog) {
        MoveOn();
        if (auto* B = dynamic_cast<TBrushDialog*>(Dialog); B && B->TextureGallery->ChartCount() > 0)
          B->TextureGallery->SelectChart(B->TextureGallery->Chart(0));
        return mrOk;
      };
      FileDialogExecute = [&](const TFileDialogRequest&) {
        MoveOn();
        return PictureFile;
      };
      C.Click(*P);
      EXPECT_EQ(P->ImageBarSeries, Other);
      EXPECT_EQ(OtherChart.Stream(), OtherBefore) << "the series shown afterwards got the answer";
      if (Asked && C.Answered) {
        EXPECT_TRUE(C.Answered(*Asked));
      }
      EXPECT_EQ(P->BBrowse->Caption(), ZuzMsg_BrowseImage) << "the page shows another picture than its series'";
      delete P;
    }
  }
}

// The data-source page and the function page it holds keep the series, its
// chart (as a listener) and the series' function while they live; program
// code may free any of them meanwhile. The page then reads and writes none
// of them, whatever the chart or the user does next.
TEST(SeriesPagesHeldObjects, TheDataSourcePageLetsGoOfWhatProgramCodeFrees)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  struct TCase {
    const char* Name;
    // Frees something the page holds; Chart may be reset.
    std::function<void(std::unique_ptr<TEditorChart>& Chart, TChartSeries* Series)> Free;
    // What happens next: in the chart, or a user's step on the page; then
    // what the page and the chart show (the memory checker sees the rest).
    std::function<void(TEditorChart* Chart, TZuzFuncEditor& P)> Next;
    std::function<void(TEditorChart* Chart, TChartSeries* Series, TZuzFuncEditor& P)> Expect;
  };
  const auto Nothing = [](TEditorChart*, TChartSeries*, TZuzFuncEditor&) {};
  const TCase Cases[] = {
      {"the series freed, then a series added to its chart",
       [](std::unique_ptr<TEditorChart>&, TChartSeries* S) { delete S; },
       [](TEditorChart* Chart, TZuzFuncEditor&) { Chart->AddSeries(new TLineSeries(Chart)); },
       // With no series of its own it offers no sources.
       [](TEditorChart*, TChartSeries*, TZuzFuncEditor& P) { EXPECT_EQ(P.CBSingle->Items()->Count(), 0); }},
      {"the chart freed, then the page", [](std::unique_ptr<TEditorChart>& Chart, TChartSeries*) { Chart.reset(); },
       [](TEditorChart*, TZuzFuncEditor&) {}, Nothing},
      {"the function replaced, then the period typed and applied",
       [](std::unique_ptr<TEditorChart>& Chart, TChartSeries* S) { S->SetFunction(new TLowZuzFunction(Chart.get())); },
       [](TEditorChart*, TZuzFuncEditor& P) {
         auto* Options = dynamic_cast<TZuzFunctionEditor*>(P.IOptions);
         ASSERT_NE(Options, nullptr);
         ChooseItem(Options->CBStyle, 1);
         Options->ENum->SetText(QStringLiteral("3"));
         P.BApply->Click();
       },
       // Apply makes the kind chosen in the combo the series' function.
       [](TEditorChart*, TChartSeries* S, TZuzFuncEditor&) {
         EXPECT_NE(dynamic_cast<THighZuzFunction*>(S->FunctionType()), nullptr);
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Chart = std::make_unique<TEditorChart>();
    TChartSeries* Series = Highest(*Chart);
    TEditorHost Host(560, 420);
    auto* P = new TZuzFuncEditor(Host.Form());
    EmbedEditorPage(Host, P, Series);
    P->PageControl1->ClickTab(P->TabOptions->TabIndex());
    C.Free(Chart, Series);
    QCoreApplication::processEvents();
    C.Next(Chart.get(), *P);
    C.Expect(Chart.get(), Series, *P);
    delete P;
  }
}

// The page of every kind, embedded on its own as a program or a tool page
// embeds it (the series in its Tag), outlives its series or the series'
// chart freed by program code: every tab it built and every control a
// user reaches, a later show and its timers read and write nothing of what
// went (the memory checker sees any read of freed memory).
class EveryKindsPageLifetimeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryKindsPageLifetimeTest, ASeriesOrChartFreedUnderThePageIsLetGo)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  for (const bool ChartFreed : {false, true}) {
    SCOPED_TRACE(ChartFreed ? "the chart freed" : "the series freed");
    auto Chart = std::make_unique<TEditorChart>();
    TEditorHost Host(640, 480);
    TChartSeries* S = nullptr;
    TCustomForm* P = EmbedKindsPage(GetParam(), *Chart, Host.AddClientPage(), &S);
    ASSERT_NE(P, nullptr);
    // Every tab opened: every part page made on the series' parts.
    ClickEveryTab(P, [](const String&) {});
    QTest::qWait(5);

    if (ChartFreed)
      Chart.reset();
    else
      delete S;
    // The page no longer names the series as what it edits.
    EXPECT_EQ(P->Tag(), 0);
    QTest::qWait(5);
    UseEveryControl(P);
    P->Hide();
    P->Show();
    QTest::qWait(5);
    UseEveryControl(P);
    delete P;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EveryKindsPageLifetimeTest, ::testing::ValuesIn(PagedSeriesKinds),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

// The data-source page lists the series its series' owner holds, those of
// other charts included; one of another chart freed by program code tells
// the edited series' chart nothing, and still leaves the lists: the user
// can choose and apply only series that live.
TEST(SeriesPagesHeldObjects, ASourceOfAnotherChartFreedLeavesTheDataSourcePagesLists)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  TEditorChart Chart;
  TChartSeries* Series = Highest(Chart);
  TEditorChart Other;
  auto* Elsewhere = new TLineSeries(&Chart);
  Elsewhere->SetTitle(QStringLiteral("Elsewhere"));
  Other.AddSeries(Elsewhere);
  Elsewhere->AddArray({1.0, 2.0});
  TEditorHost Host(560, 420);
  auto* P = new TZuzFuncEditor(Host.Form());
  EmbedEditorPage(Host, P, Series);
  ASSERT_GE(P->CBSingle->Items()->IndexOf(QStringLiteral("Elsewhere")), 0);
  ASSERT_GE(P->ISources->FromList->Items()->IndexOf(QStringLiteral("Elsewhere")), 0);
  ChooseItem(P->CBSingle, P->CBSingle->Items()->IndexOf(QStringLiteral("Elsewhere")));

  delete Elsewhere;
  EXPECT_EQ(P->CBSingle->Items()->IndexOf(QStringLiteral("Elsewhere")), -1);
  EXPECT_EQ(P->ISources->FromList->Items()->IndexOf(QStringLiteral("Elsewhere")), -1);
  P->BApply->Click();
  for (TComponent* Source : Series->DataSources())
    EXPECT_TRUE(Source == Chart.Line || Source == Chart.Bar ||
                Chart.IndexOfSeries(dynamic_cast<TChartSeries*>(Source)) >= 0);
  delete P;
}
