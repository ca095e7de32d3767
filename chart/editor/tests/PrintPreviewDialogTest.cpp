// The print preview dialog over a real chart and the PDF-file printer:
// orientation, detail, margins (opposite ones summing under 100), the
// proportional box and Reset, the background switch, the printer set-up
// dialog, printing one page (checked with pdfinfo), the preview control's
// own editor, the kept place and size, and the form as a user sees it.
#include "EditorTestSupport.h"

#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PrintPreviewDialog.h"
#include "chart/io/ZuzPreviewPanel.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/Printer.h"
#include "platform/PrinterSetupDialog.h"
#include "platform/QtConvert.h"
#include "platform/TrackBar.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"

#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own printer, chart and preview form. The form reaches the chart only through
// its Tag, so the chart has to outlive the form; TearDown, not member order, sees to that and puts
// back the global hooks and flags.
class PrintPreviewDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // SetPrinter hands back the printer it replaces. Old keeps that one until TearDown, so the
    // changes made below to the list, orientation and file name stay on the test's own printer.
    Old = SetPrinter(std::make_unique<TPrinter>());
    // Only the PDF-file printer, whatever queues the machine has.
    Printer()->Printers() = {TPrinter::PDFPrinterName};
    Printer()->SetPrinterIndex(0);
    // Starting in portrait makes a landscape printer after Show the dialog's doing and not a
    // leftover.
    Printer()->SetOrientation(poPortrait);
    File = Dir.filePath(QStringLiteral("preview.pdf"));
    Printer()->SetFileName(File);
    Chart = std::make_unique<TEditorChart>();
    Chart->SetBounds(0, 0, 400, 250);
    Chart->SetPrintProportional(false);
    // Four different values, in the order left, top, right, bottom, so that two swapped sides
    // would show up in the checks.
    Chart->PrintMargins = TRect{10, 20, 30, 40};
    Form = std::make_unique<TChartPreview>(nullptr);
    // The cast to TObject* comes first because the integer must hold the address of the TObject
    // base, which may differ from that of the TEditorChart itself.
    Form->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Chart.get())));
  }
  void TearDown() override
  {
    // The form goes first, since its Tag still holds the bare address of the chart freed on the
    // next line.
    Form.reset();
    Chart.reset();
    ZuzPaintBackgroundWhenPrinting = true;
    ZuzPreviewLandscape = true;
    PrinterSetupDialogExecute = DefaultPrinterSetupDialog;
    ZuzShowModalDialog = [](TForm* D) { return D->ShowModal(); };
    SetPrinter(std::move(Old));
  }
  // Stands for typing into a margin field: the tests look at the chart right after it, so setting
  // the text alone has to carry the new margin through.
  static void Type(TEdit* Edit, int32_t Value) { Edit->SetText(QString::number(Value)); }

  QTemporaryDir Dir;
  QString File;
  std::unique_ptr<TPrinter> Old;
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TChartPreview> Form;
};

TEST_F(PrintPreviewDialogTest, ShowingTurnsThePrinterToLandscapeAndFillsTheControls)
{
  Form->Show();
  EXPECT_EQ(Form->PreviewPanel()->Panel(), Chart.get());
  EXPECT_EQ(Printer()->Orientation(), poLandscape);
  EXPECT_EQ(Form->Orientation->ItemIndex(), 1);
  EXPECT_EQ(Form->CBPrinters->ItemIndex(), Printer()->PrinterIndex());
  EXPECT_FALSE(Form->CBProp->Checked());
  EXPECT_EQ(Form->UDLeftMa->Position(), 10);
  EXPECT_EQ(Form->UDTopMa->Position(), 20);
  EXPECT_EQ(Form->UDRightMa->Position(), 30);
  EXPECT_EQ(Form->UDBotMa->Position(), 40);
  EXPECT_FALSE(Form->BReset->Enabled());
  EXPECT_FALSE(Form->MarginsExpanded());
  Form->ToggleMargins();
  EXPECT_TRUE(Form->MarginsExpanded());
  // Item 0 is portrait and item 1 landscape. The click handler is then called by hand, as a user's
  // click would call it.
  Form->Orientation->SetItemIndex(0);
  Form->Orientation->OnClick(Form->Orientation);
  EXPECT_EQ(Printer()->Orientation(), poPortrait);
}

// The options under the margins section follow it: collapsed, no empty
// block stands where its controls were; expanded, they stand below them.
TEST_F(PrintPreviewDialogTest, TheOptionsBelowFollowTheMarginsSection)
{
  Form->SetBounds(0, 0, 640, 480);
  Form->Show();
  // The order matters: the form opens collapsed, and the toggle at the end of the first pass opens
  // the section for the second.
  for (const bool Expanded : {false, true}) {
    ASSERT_EQ(Form->MarginsExpanded(), Expanded);
    const int32_t SectionBottom = Form->MarginsExpand->Top() + Form->MarginsExpand->Height();
    // Proportional is the last row of the open section and Label4 that of the closed one. Their
    // tops count from the top of the section, which is why the result is compared with its height
    // and not with SectionBottom.
    const int32_t LastRow =
        Expanded ? Form->CBProp->Top() + Form->CBProp->Height() : Form->Label4->Top() + Form->Label4->Height();
    EXPECT_LE(LastRow, Form->MarginsExpand->Height()) << "the section shows its last row";
    // Top walks down the form: each control must start between the bottom of the one above it and
    // 10 pixels lower, and its own bottom is then the mark for the next.
    int32_t Top = SectionBottom;
    for (TControl* C : {static_cast<TControl*>(Form->CBBitmap), static_cast<TControl*>(Form->CBPrintPanel),
                        static_cast<TControl*>(Form->Button1)}) {
      EXPECT_GE(C->Top(), Top) << Expanded << " overlaps what stands above";
      EXPECT_LE(C->Top(), Top + 10) << Expanded << " leaves an empty block above";
      Top = C->Top() + C->Height();
    }
    Form->ToggleMargins();
  }
}

TEST_F(PrintPreviewDialogTest, OppositeMarginsMustSumUnderOneHundred)
{
  Form->Show();
  struct TRow {
    int32_t Right, Left;
    int32_t LeftAfter;
  };
  // A sum of 99 is taken and 100 is refused: 50 + 49 and 0 + 99 keep the typed value, while 50 +
  // 50 and 2 + 98 bring the field back to the 10 the chart had.
  const TRow Rows[] = {{50, 50, 10}, {50, 49, 49}, {0, 99, 99}, {2, 98, 10}};
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Left);
    // Set afresh for each row, so a refused entry falls back to 10 and not to the value left by
    // the row before. Only the chart is told of the new right margin.
    Chart->PrintMargins = TRect{10, 20, R.Right, 40};
    Type(Form->SELeftMa, R.Left);
    EXPECT_EQ(Chart->PrintMargins.Left, R.LeftAfter);
    EXPECT_EQ(Form->SELeftMa->Text(), QString::number(R.LeftAfter));
    EXPECT_EQ(Chart->PrintMargins.Right, R.Right);
  }
  Chart->PrintMargins = TRect{10, 20, 30, 50};
  Type(Form->SETopMa, 50);
  EXPECT_EQ(Chart->PrintMargins.Top, 20);
  Type(Form->SETopMa, 49);
  EXPECT_EQ(Chart->PrintMargins.Top, 49);
}

// A refused entry sets its field back and changes nothing else: Reset,
// turned on by unchecking Proportional, stays on; Proportional stays as
// it was.
TEST_F(PrintPreviewDialogTest, ARefusedMarginChangesNothingElse)
{
  Chart->SetPrintProportional(true);
  Form->Show();
  // Read after Show, because showing a proportional chart replaces the margins from SetUp with
  // calculated ones.
  const TRect Shown = Chart->PrintMargins;
  for (const bool Proportional : {true, false}) {
    SCOPED_TRACE(Proportional);
    if (!Proportional) {
      ToggleCheck(Form->CBProp);
      ASSERT_TRUE(Form->BReset->Enabled());
    }
    // Makes the two margins add up to exactly 100, the smallest sum that is refused, whatever the
    // calculated right margin is.
    Type(Form->SELeftMa, 100 - Shown.Right);
    EXPECT_EQ(Chart->PrintMargins, Shown);
    EXPECT_EQ(Form->SELeftMa->Text(), QString::number(Shown.Left));
    EXPECT_EQ(Form->CBProp->Checked(), Proportional);
    EXPECT_EQ(Chart->PrintProportional(), Proportional);
    EXPECT_EQ(Form->BReset->Enabled(), !Proportional);
  }
}

TEST_F(PrintPreviewDialogTest, TypingAMarginEndsProportionalAndResetRestoresTheMargins)
{
  Chart->SetPrintProportional(true);
  Form->Show();
  EXPECT_TRUE(Form->CBProp->Checked());
  // Shown proportional; Reset goes back to the margins the chart had.
  const TRect Shown{10, 20, 30, 40};
  EXPECT_EQ(Chart->PrintMargins, Chart->CalcProportionalMargins());
  Type(Form->SELeftMa, 5);
  EXPECT_FALSE(Form->CBProp->Checked());
  EXPECT_FALSE(Chart->PrintProportional());
  EXPECT_EQ(Chart->PrintMargins.Left, 5);
  EXPECT_TRUE(Form->BReset->Enabled());
  Form->BReset->Click();
  EXPECT_EQ(Chart->PrintMargins, Shown);
  EXPECT_EQ(Form->SELeftMa->Text(), QString::number(Shown.Left));
  EXPECT_FALSE(Form->BReset->Enabled());
  EXPECT_FALSE(Chart->PrintProportional());

  // Reset belongs to margins set by hand: checking Proportional turns it off, and unchecking turns
  // it on again even though nothing was typed.
  ToggleCheck(Form->CBProp);
  EXPECT_TRUE(Chart->PrintProportional());
  EXPECT_FALSE(Form->BReset->Enabled());
  ToggleCheck(Form->CBProp);
  EXPECT_FALSE(Chart->PrintProportional());
  EXPECT_TRUE(Form->BReset->Enabled());
}

TEST_F(PrintPreviewDialogTest, DraggingInThePreviewTurnsProportionalOff)
{
  Chart->SetPrintProportional(true);
  Form->Show();
  // Calls the handler the form put on the preview panel, as a drag would, with values that all
  // differ from those in SetUp.
  Form->PreviewPanel()->OnChangeMargins(Form->PreviewPanel(), true, TRect{12, 13, 14, 15});
  EXPECT_FALSE(Form->CBProp->Checked());
  EXPECT_FALSE(Chart->PrintProportional());
  EXPECT_EQ(Form->UDLeftMa->Position(), 12);
  EXPECT_EQ(Form->UDTopMa->Position(), 13);
  EXPECT_EQ(Form->UDRightMa->Position(), 14);
  EXPECT_EQ(Form->UDBotMa->Position(), 15);
}

// The same with the mouse: a margin line dragged in the preview shows its
// new margin in the field and ends proportional margins.
TEST_F(PrintPreviewDialogTest, AMarginLineDraggedWithTheMouseShowsInTheFields)
{
  FATHOMIX_UNDER_X();
  Chart->SetPrintProportional(true);
  Form->SetBounds(40, 40, 640, 480);
  Form->Show();
  TZuzPreviewPanel* P = Form->PreviewPanel();
  RunUserSteps([&](TXUser& User) {
    // The drag is aimed by ImageRect, so it must wait until the window is exposed and the
    // rectangle has been worked out.
    if (!User.WaitFor(
            [&] {
              QWidget* W = Form->WidgetOrNull();
              return W && W->windowHandle() && W->windowHandle()->isExposed() && P->ImageRect.Right > 0;
            },
            "the preview on the screen"))
      return;
    // Kept as a copy, because the drag moves ImageRect and the expected margin is counted from
    // where the line stood before.
    const TRect Before = User.OnMain([&] { return P->ImageRect; });
    // Half-way down the left edge, away from the corners, so that the left line is the one picked
    // up.
    const int32_t Y = (Before.Top + Before.Bottom) / 2;
    const QPoint From = User.OnMain([&] { return ToQPoint(P->ClientToScreen(TPoint{Before.Left, Y})); });
    User.Drag(From, {From + QPoint(10, 0)}, From + QPoint(25, 0));
    // No line is being dragged before the press has been handled either, so the wait also asks for
    // Proportional to be off, which only the drag brings about.
    User.WaitFor([&] { return P->IDragged == zuzPrev_None && !Chart->PrintProportional(); }, "the drag over");
    User.OnMain([&] {
      const TRect& Paper = P->PaperRect;
      // The margin is the line's distance from the paper's left edge in whole percent of the
      // paper's width. On a paper 400 wide, a line at 40 dragged by 25 stands at 65, and 6500 /
      // 400 gives 16.
      EXPECT_EQ(Chart->PrintMargins.Left, (Before.Left + 25 - Paper.Left) * 100 / (Paper.Right - Paper.Left));
      EXPECT_EQ(Form->UDLeftMa->Position(), Chart->PrintMargins.Left);
      EXPECT_EQ(Form->UDRightMa->Position(), Chart->PrintMargins.Right);
      EXPECT_FALSE(Form->CBProp->Checked());
    });
  });
}

TEST_F(PrintPreviewDialogTest, DetailBackgroundAndSmoothingActAtOnce)
{
  Form->Show();
  const struct {
    int32_t Position, Resolution;
  } Rows[] = {{0, -100}, {100, 0}, {60, -40}};
  for (const auto& R : Rows) {
    // The resolution is the bar's position less 100: position 60 gives -40, and the right end at
    // 100 gives 0.
    Form->Resolution->SetPosition(R.Position);
    EXPECT_EQ(Chart->PrintResolution(), R.Resolution);
  }
  ToggleCheck(Form->CBPrintPanel);
  EXPECT_FALSE(ZuzPaintBackgroundWhenPrinting);
  ToggleCheck(Form->CBBitmap);
  EXPECT_TRUE(Form->PreviewPanel()->AsBitmap());
  ToggleCheck(Form->ShowMargins);
  EXPECT_FALSE(Form->PreviewPanel()->Margins()->Visible());
}

TEST_F(PrintPreviewDialogTest, ThePrinterSetupDialogIsReadBack)
{
  Form->Show();
  int Calls = 0;
  // Takes the place of the platform dialog: it turns the printer to portrait and returns true as
  // an accepted dialog does. Show had left the printer in landscape, so item 0 in the group proves
  // that the form read the printer again.
  PrinterSetupDialogExecute = [&Calls] {
    ++Calls;
    Printer()->SetOrientation(poPortrait);
    return true;
  };
  // The form's own set-up dialog component runs it.
  ASSERT_NE(Form->PrinterSetupDialog1, nullptr);
  EXPECT_EQ(Form->PrinterSetupDialog1->Owner(), Form.get());
  Form->BSetupPrinter->Click();
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Form->Orientation->ItemIndex(), 0);
}

// Another printer chosen: its orientation shows in the group and the
// proportional margins are worked out again for its page.
TEST_F(PrintPreviewDialogTest, ChangingThePrinterReadsItsOrientationAndRecomputesTheMargins)
{
  // The same printer listed twice gives a second index to choose with the same paper, so only the
  // orientation can change the margins.
  Printer()->Printers() = {TPrinter::PDFPrinterName, TPrinter::PDFPrinterName};
  Printer()->SetPrinterIndex(0);
  Chart->SetPrintProportional(true);
  Form->Show();
  ASSERT_EQ(Form->Orientation->ItemIndex(), 1);
  const TRect Landscape = Chart->PrintMargins;
  // Turned behind the dialog's back; the next printer keeps the turn.
  Printer()->SetOrientation(poPortrait);
  ChooseItem(Form->CBPrinters, 1);
  EXPECT_EQ(Printer()->PrinterIndex(), 1);
  EXPECT_EQ(Form->Orientation->ItemIndex(), 0);
  EXPECT_EQ(Printer()->Orientation(), poPortrait);
  EXPECT_EQ(Chart->PrintMargins, Chart->CalcProportionalMargins());
  EXPECT_NE(Chart->PrintMargins, Landscape) << "a portrait page gives other proportional margins";
  EXPECT_EQ(Form->UDTopMa->Position(), Chart->PrintMargins.Top);
}

TEST_F(PrintPreviewDialogTest, PrintWritesOneLandscapePage)
{
  Form->Show();
  Form->BPrint->Click();
  // The file is read straight after the click, so printing has to be finished when Click returns.
  const TPdfInfo Info = ReadPdfInfo(File);
  EXPECT_EQ(Info.Pages, 1);
  EXPECT_GT(Info.WidthPts, Info.HeightPts);
}

TEST_F(PrintPreviewDialogTest, WithoutChartOrPrinterTheirControlsAreOff)
{
  // Its Tag is never set, so this form has no chart although the printer is there.
  TChartPreview Empty(nullptr);
  Empty.Show();
  EXPECT_FALSE(Empty.GBMargins->Enabled());
  EXPECT_FALSE(Empty.CBProp->Enabled());
  EXPECT_FALSE(Empty.Resolution->Enabled());
  EXPECT_FALSE(Empty.BPrint->Enabled());
  // The list is emptied before Show, the point at which the form sets up its controls. This form
  // does have a chart, so it is the missing printer that turns them off.
  Printer()->Printers().clear();
  Form->Show();
  EXPECT_FALSE(Form->BPrint->Enabled());
  EXPECT_FALSE(Form->BSetupPrinter->Enabled());
  EXPECT_FALSE(Form->Orientation->Enabled());
}

TEST_F(PrintPreviewDialogTest, ThePanelButtonEditsThePreviewControl)
{
  Form->Show();
  int Shown = 0;
  // Plays the user inside the modal call and returns mrOk to accept. The checks on the preview
  // panel come after Click has returned, when the editor's changes must have reached it.
  ZuzShowModalDialog = [&Shown](TForm* D) {
    ++Shown;
    auto* E = dynamic_cast<TFormPreviewPanelEditor*>(D);
    EXPECT_NE(E, nullptr);
    // EXPECT_NE does not stop the lambda, and the ASSERT forms cannot be used in a function that
    // returns a value, so a wrong form is turned away here before E is used.
    if (!E)
      return mrCancel;
    D->Show();
    EXPECT_EQ(E->PageControl1->ActivePage(), E->TabSheet1);
    EXPECT_TRUE(E->CBAllowMove->Checked());
    ToggleCheck(E->CBAllowMove);
    ToggleCheck(E->CBAsBitmap);
    E->RGOrientation->SetItemIndex(2);
    E->RGOrientation->OnClick(E->RGOrientation);
    // The paper colour button shows and sets the control's paper colour.
    EXPECT_EQ(E->BPaperColor->SymbolColor(), clWhite);
    {
      // The answer holds only while this object lives, hence the block around the click and the
      // count.
      const TColorDialogAnswer Answer(0x00C0FF);
      E->BPaperColor->Click();
      EXPECT_EQ(Answer.Calls, 1);
    }
    E->PageControl1->ClickTab(E->TabMargins->TabIndex());
    EXPECT_NE(E->MarginsPage, nullptr);
    E->PageControl1->ClickTab(E->TabPanel->TabIndex());
    EXPECT_NE(E->PanelPage, nullptr);
    return mrOk;
  };
  Form->Button1->Click();
  EXPECT_EQ(Shown, 1);
  TZuzPreviewPanel* P = Form->PreviewPanel();
  EXPECT_FALSE(P->AllowMove());
  EXPECT_TRUE(P->AsBitmap());
  EXPECT_EQ(P->Orientation(), ppoLandscape);
  EXPECT_EQ(P->PaperColor(), TColor(0x00C0FF));
}

TEST_F(PrintPreviewDialogTest, PlaceAndSizeAreKept)
{
  Form->Show();
  Form->SetBounds(30, 40, 620, 480);
  Form->Close();
  // Never shown, so it must have the kept place and size from its construction on.
  TChartPreview Again(nullptr);
  EXPECT_EQ(Again.Left(), 30);
  EXPECT_EQ(Again.Top(), 40);
  EXPECT_EQ(Again.Width(), 620);
  EXPECT_EQ(Again.Height(), 480);
}

TEST_F(PrintPreviewDialogTest, TheFormAsAUserSeesIt)
{
  const TGoldenLook Look;
  Form->SetBounds(0, 0, 640, 480);
  Form->Show();
  Form->ToggleMargins();
  // A fixed pixel format without alpha, so the comparison rests on the colours alone.
  const QImage Shot = Form->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("print_preview"), 24, 400);
}

} // namespace
