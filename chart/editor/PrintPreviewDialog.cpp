/*
 * Shows a chart panel on a preview page and lets the user set printer, orientation, resolution and
 * margins before printing. Controls write straight to the printer, the chart panel or the preview
 * panel, and the preview is then repainted. DoShow takes the panel first, then the printer state,
 * then the margins, since proportional margins are worked out after the orientation is settled.
 * Margins travel both ways: typed ones go through MarginEdited into the chart, while those from
 * the preview or a recalculation come back through PreviewChangeMargins. Three flags,
 * ChangingMargins, ChangingProp and RefusingMargin, keep these two paths from setting each other
 * off. A second, smaller form edits the preview panel itself and makes two of its pages when they
 * are first visited.
 */
#include "chart/editor/PrintPreviewDialog.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzServices.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/io/ZuzPreviewPanel.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/GraphicControls.h"
#include "platform/PageControl.h"
#include "platform/Printer.h"
#include "platform/PrinterSetupDialog.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

// While true, DoShow switches the printer to landscape each time the preview is shown, whatever
// orientation it had. Set it to false beforehand to keep the printer's own orientation.
bool ZuzPreviewLandscape = true;

namespace PrintPreviewLocal {

// The reference exists for the sake of the call, which runs during static initialisation and
// registers the form under its name.
[[maybe_unused]] const TClassInfo& ChartPreviewClass = PublishClass<TChartPreview>("TChartPreview", "TForm");

// Also serves as the mark of the expanded state: MarginsExpanded compares the section's height
// with it. It must reach below the lowest control in the section, the Proportional box, which ends
// at 144 + 19 = 163.
constexpr int32_t MarginsFullHeight = 168;
// Two opposite margins must leave room for the chart between them.
constexpr int32_t MarginSumLimit = 99;
const String PositionKey = QStringLiteral("PrintPreview");

// A small triangle picture pointing down or up.
void DrawTriangle(TImage* Image, bool Down)
{
  // Pen and brush share one colour, so outline and inside form a solid shape. Pointing down, the
  // base runs from (0, 2) to (8, 2) and the tip is at (4, 6); pointing up is the same shape
  // mirrored.
  TBitmap* B = Image->Picture()->Bitmap();
  B->SetSize(9, 9);
  TCanvas* C = B->Canvas();
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(TRect{0, 0, 9, 9});
  C->Brush()->SetColor(clBlack);
  C->Pen()->SetColor(clBlack);
  const TPoint DownPts[] = {{0, 2}, {8, 2}, {4, 6}};
  const TPoint UpPts[] = {{0, 6}, {8, 6}, {4, 2}};
  C->Polygon(Down ? std::span<const TPoint>(DownPts) : std::span<const TPoint>(UpPts));
  Image->Invalidate();
}

} // namespace PrintPreviewLocal

using namespace PrintPreviewLocal;

// ---- TChartPreview -------------------------------------------------------------------------

TChartPreview::TChartPreview(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("VizUdozu Print Preview"));
  SetClientWidth(511);
  SetClientHeight(454);
  SetColor(clWhite);
  SetPosition(poScreenCenter);
  // Both parts are built before ZuzPreviewPanel1 exists, and many of their handlers use it.
  // Starting values of the controls are therefore set before their handlers are assigned; keep
  // that order when adding one.
  MakeTopBar();
  MakeLeftColumn();
  ZuzPreviewPanel1 = new TZuzPreviewPanel(this);
  ZuzPreviewPanel1->SetParent(this);
  ZuzPreviewPanel1->SetAlign(alClient);
  ZuzPreviewPanel1->SetShadowColor(0x818181);
  ZuzPreviewPanel1->PaperShadow()->SetHorizSize(4);
  ZuzPreviewPanel1->PaperShadow()->SetVertSize(4);
  ZuzPreviewPanel1->Gradient()->SetVisible(true);
  ZuzPreviewPanel1->Gradient()->SetDirection(gdFromTopLeft);
  ZuzPreviewPanel1->Gradient()->SetEndColor(clGray);
  ZuzPreviewPanel1->Gradient()->SetStartColor(clWhite);
  ZuzPreviewPanel1->SetDefaultCanvas(QStringLiteral("TGDIPlusCanvas"));
  ZuzPreviewPanel1->CreateDefaultCanvas();
  // Margins changed in the preview itself arrive here and are copied to the four boxes.
  ZuzPreviewPanel1->OnChangeMargins = [this](TObject*, bool DisableProportional, const TRect& NewMargins) {
    PreviewChangeMargins(DisableProportional, NewMargins);
  };
  // Starts true so that an edit before the first PreviewChangeMargins is not taken for typing and
  // does not switch proportional margins off. The guard in that method clears it.
  ChangingMargins = true;
  ChangingProp = false;
  PrinterSetupDialog1 = new TPrinterSetupDialog(this);
  // The down triangle was made at 20, beside the up one; moved to 2 it shares its place, and
  // ToggleMargins shows one of the two at a time.
  TriDown->SetLeft(TriUp->Left());
  // Made expanded; the section starts collapsed.
  ToggleMargins();
  // Comes last so that a stored position and size win over the defaults set above. DoClose saves
  // under the same key with the same flags.
  ZuzLoadFormPosition(this, PositionKey, true, true);
}

TChartPreview::~TChartPreview() = default;

String TChartPreview::ClassName() const { return QStringLiteral("TChartPreview"); }

void TChartPreview::MakeTopBar()
{
  Panel1 = MakeEdgePanel(this, this, alTop, 34);
  Label1 = MakeControl<TLabel>(Panel1, 8, 10, 50, 13, QStringLiteral("P&rinter:"));
  CBPrinters = MakeControl<TComboFlat>(Panel1, 60, 6, 200, 21);
  Label1->SetFocusControl(CBPrinters);
  CBPrinters->SetStyle(csDropDownList);
  CBPrinters->OnChange = [this](TObject*) {
    if (CBPrinters->ItemIndex() < 0)
      return;
    // The printer is switched first, so CheckOrientation reads the new one's orientation into the
    // radio group. OrientationClick then writes that same value back, and is called for its other
    // work: new margins and a repaint.
    Printer()->SetPrinterIndex(CBPrinters->ItemIndex());
    CheckOrientation();
    OrientationClick();
  };
  Panel3 = MakeEdgePanel(this, Panel1, alRight, 250);
  BSetupPrinter = MakeControl<TButton>(Panel3, 4, 4, 75, 25, QStringLiteral("&Setup..."));
  BSetupPrinter->OnClick = [this](TObject*) {
    // The page may go while the printer dialog waits.
    const TWaitWatch Lives(this);
    PrinterSetupDialog1->Execute();
    if (Lives.Freed())
      return;
    // The printer dialog may have selected another printer or turned the page, so the list and the
    // radio group are read again.
    FillPrinters();
    CheckOrientation();
    ZuzPreviewPanel1->Invalidate();
  };
  BPrint = MakeControl<TButton>(Panel3, 84, 4, 75, 25, QStringLiteral("&Print"));
  BPrint->OnClick = [this](TObject*) {
    Screen->SetCursor(crHourGlass);
    // The guard brings the normal cursor back even when printing throws.
    const auto Done = qScopeGuard([] { Screen->SetCursor(crDefault); });
    ZuzPreviewPanel1->Print();
  };
  PanelClose = MakeEdgePanel(this, Panel3, alRight, 84);
  BClose = MakeControl<TButton>(PanelClose, 4, 4, 75, 25, QStringLiteral("Close"));
  // Enter and Esc both press this button, so neither key starts a print by default.
  BClose->SetCancel(true);
  BClose->SetDefault(true);
  BClose->SetModalResult(mrOk);
  BClose->OnClick = [this](TObject*) { Close(); };
  // The printer list takes the room up to 4 pixels before the buttons, but at least 40. With
  // Panel3 at 261 and the list at 60 it becomes 261 - 4 - 60 = 197 wide.
  Panel1->OnResize = [this](TObject*) { CBPrinters->SetWidth(std::max(40, Panel3->Left() - 4 - CBPrinters->Left())); };
}

void TChartPreview::MakeLeftColumn()
{
  PanelLeft = MakeEdgePanel(this, this, alLeft, 162);
  Orientation = MakeListControl<TRadioGroup>(PanelLeft, 6, 4, 150, 60, {"P&ortrait", "&Landscape"},
                                             QStringLiteral("Orien&tation:"));
  Orientation->OnClick = [this](TObject*) { OrientationClick(); };
  ChangeDetailGroup = MakeControl<TGroupBox>(PanelLeft, 6, 68, 150, 66, QStringLiteral("Detail:"));
  MakeControl<TLabel>(ChangeDetailGroup, 8, 16, 40, 13, QStringLiteral("More"));
  MakeControl<TLabel>(ChangeDetailGroup, 100, 16, 44, 13, QStringLiteral("Normal"));
  Resolution = MakeTrackBar(ChangeDetailGroup, 4, 32, 142, 28, 0, 100, 10);
  Resolution->SetLineSize(2);
  Resolution->OnChange = [this](TObject*) {
    if (TCustomZuzPanel* P = ThePanel()) {
      // The track bar runs from 0 to 100 and the chart's resolution from -100 to 0, with 0 as
      // Normal at the right end. Position 30 gives -70; DoShow adds the 100 back.
      P->SetPrintResolution(Resolution->Position() - 100);
      ZuzPreviewPanel1->Invalidate();
    }
  };

  MarginsExpand = MakeControl<TPanel>(PanelLeft, 6, 138, 150, MarginsFullHeight);
  MarginsExpand->SetBevelOuter(bvNone);
  Label4 = MakeControl<TLabel>(MarginsExpand, 14, 2, 60, 13, QStringLiteral("Margins"));
  Label4->Font()->SetStyle(FontStyleBit(fsBold));
  TriUp = MakeControl<TImage>(MarginsExpand, 2, 4, 9, 9);
  TriDown = MakeControl<TImage>(MarginsExpand, 20, 4, 9, 9);
  DrawTriangle(TriUp, false);
  DrawTriangle(TriDown, true);
  for (TControl* C : {static_cast<TControl*>(Label4), static_cast<TControl*>(TriUp), static_cast<TControl*>(TriDown)}) {
    C->SetCursor(crHandPoint);
    C->OnClick = [this](TObject*) { ToggleMargins(); };
  }
  ShowMargins = MakeControl<TCheckBox>(MarginsExpand, 2, 20, 70, 19, QStringLiteral("&Visible"));
  ShowMargins->SetChecked(true);
  ShowMargins->OnClick = [this](TObject*) { ZuzPreviewPanel1->Margins()->SetVisible(ShowMargins->Checked()); };
  BReset = MakeControl<TButton>(MarginsExpand, 76, 18, 58, 23, QStringLiteral("&Reset"));
  BReset->SetEnabled(false);
  BReset->OnClick = [this](TObject*) {
    TCustomZuzPanel* P = ThePanel();
    if (!P)
      return;
    // OldMargins is the copy DoShow took. It is stored in the chart before the boxes are filled,
    // so an edit event raised by filling them finds the same values there and changes nothing.
    P->PrintMargins = OldMargins;
    PreviewChangeMargins(false, P->PrintMargins);
    ZuzPreviewPanel1->Invalidate();
    BReset->SetEnabled(false);
  };
  GBMargins = MakeControl<TGroupBox>(MarginsExpand, 0, 44, 150, 96, QStringLiteral("Margins (%)"));
  struct TPlace {
    int32_t Side; // 0 left, 1 top, 2 right, 3 bottom
    int32_t Left, Top;
    TEdit** Edit;
    TUpDown** UpDown;
  };
  // Side, not the row's place in this table, tells MarginEdited which margin a box edits. The
  // pointers name the members that receive the controls made in the loop.
  const TPlace Places[] = {{1, 46, 16, &SETopMa, &UDTopMa},
                           {0, 4, 42, &SELeftMa, &UDLeftMa},
                           {2, 84, 42, &SERightMa, &UDRightMa},
                           {3, 46, 68, &SEBotMa, &UDBotMa}};
  for (const TPlace& P : Places) {
    const auto [Edit, UpDown] = MakeEditUpDown(GBMargins, P.Left, P.Top, 44, 0, 100);
    UpDown->SetIncrement(5);
    Edit->SetText(QStringLiteral("0"));
    // Copied out of the table because the handler outlives the loop and its array.
    const int32_t Side = P.Side;
    Edit->OnChange = [this, Side](TObject*) { MarginEdited(Side); };
    *P.Edit = Edit;
    *P.UpDown = UpDown;
  }
  CBProp = MakeControl<TCheckBox>(MarginsExpand, 2, 144, 130, 19, QStringLiteral("Proport&ional"));
  CBProp->SetChecked(true);
  CBProp->OnClick = [this](TObject*) {
    TCustomZuzPanel* P = ThePanel();
    // ChangingProp is set while code, not the user, changes the box. Without this test, loading
    // the box would write the setting back and recalculate the margins.
    if (ChangingProp || !P)
      return;
    P->SetPrintProportional(CBProp->Checked());
    // Switched on, this replaces the chart's margins with calculated ones, given a printer;
    // switched off, it keeps the present margins and just shows them again.
    ResetMargins();
    BReset->SetEnabled(!CBProp->Checked());
  };
  CBBitmap = MakeControl<TCheckBox>(PanelLeft, 8, 312, 130, 19, QStringLiteral("S&mooth"));
  CBBitmap->OnClick = [this](TObject*) { ZuzPreviewPanel1->SetAsBitmap(CBBitmap->Checked()); };
  CBPrintPanel = MakeControl<TCheckBox>(PanelLeft, 8, 334, 130, 19, QStringLiteral("&Background"));
  CBPrintPanel->SetChecked(true);
  CBPrintPanel->OnClick = [this](TObject*) {
    // A global setting, not one of this chart: it outlasts the dialog, and DoShow loads the box
    // from it.
    ZuzPaintBackgroundWhenPrinting = CBPrintPanel->Checked();
    ZuzPreviewPanel1->Invalidate();
  };
  Button1 = MakeControl<TButton>(PanelLeft, 8, 360, 75, 25, QStringLiteral("&Panel..."));
  Button1->OnClick = [this](TObject*) {
    // Freed with this page if the page goes while it waits.
    std::unique_ptr<TFormPreviewPanelEditor> Editor(new TFormPreviewPanelEditor(this, ZuzPreviewPanel1));
    ZuzShowOwnedDialog(Editor);
  };
}

// The height is the only record of the state, so any height other than the full one counts as
// collapsed. Code that resizes the section must keep to the two heights ToggleMargins uses.
bool TChartPreview::MarginsExpanded() const { return MarginsExpand->Height() == MarginsFullHeight; }

void TChartPreview::ToggleMargins()
{
  const bool Expand = !MarginsExpanded();
  // Collapsed, the section ends 2 pixels above the Visible box, at 18, leaving just the title row.
  // The controls below then start at 138 + 18 + 6 = 162; expanded, at 138 + 168 + 6 = 312, where
  // they were made.
  MarginsExpand->SetHeight(Expand ? MarginsFullHeight : ShowMargins->Top() - 2);
  TriDown->SetVisible(!Expand);
  TriUp->SetVisible(Expand);
  // The options below follow the section: collapsed, it leaves no empty
  // block where its controls were.
  const int32_t Below = MarginsExpand->Top() + MarginsExpand->Height() + 6;
  CBBitmap->SetTop(Below);
  CBPrintPanel->SetTop(Below + 22);
  Button1->SetTop(Below + 48);
}

void TChartPreview::HideCloseButton() { PanelClose->SetVisible(false); }

TCustomZuzPanel* TChartPreview::ThePanel() const { return ZuzPreviewPanel1->Panel(); }

void TChartPreview::FillPrinters()
{
  // The names keep the printer's own order, because the list index is passed to SetPrinterIndex
  // unchanged. Do not sort or filter this list.
  CBPrinters->Items()->Clear();
  for (const String& Name : Printer()->Printers())
    CBPrinters->Items()->Add(Name);
  CBPrinters->SetItemIndex(Printer()->PrinterIndex());
}

void TChartPreview::CheckOrientation()
{
  // Without a selected printer there is no orientation to read, and the radio group stays as it
  // is.
  if (Printer()->PrinterIndex() < 0)
    return;
  Orientation->SetItemIndex(Printer()->Orientation() == poLandscape ? 1 : 0);
}

void TChartPreview::OrientationClick()
{
  if (Printer()->PrinterIndex() < 0 || Orientation->ItemIndex() < 0)
    return;
  Printer()->SetOrientation(Orientation->ItemIndex() == 1 ? poLandscape : poPortrait);
  // Turning the page changes its proportions, so proportional margins must be worked out anew;
  // margins set by hand stay.
  ResetMargins();
  ZuzPreviewPanel1->Invalidate();
}

void TChartPreview::DoShow()
{
  Screen->SetCursor(crDefault);
  // A Tag other than zero means that a chart panel was handed over for this showing. With zero the
  // preview keeps the panel it already has.
  if (Tag() != 0)
    ZuzPreviewPanel1->SetPanel(EditedObject<TCustomZuzPanel>(this));
  FillPrinters();
  const bool HasPrinter = Printer()->PrinterIndex() >= 0;
  BPrint->SetEnabled(HasPrinter);
  BSetupPrinter->SetEnabled(HasPrinter);
  Orientation->SetEnabled(HasPrinter);
  if (HasPrinter) {
    // Done before CheckOrientation, so the radio group shows the forced orientation, and before
    // ResetMargins, which calculates for the page as it now lies.
    if (ZuzPreviewLandscape)
      Printer()->SetOrientation(poLandscape);
    CheckOrientation();
  }
  if (TCustomZuzPanel* P = ThePanel()) {
    {
      // Holds ChangingProp while the box is loaded, so its handler does not act on it.
      const TPageFilling Filling(ChangingProp);
      CBProp->SetChecked(P->PrintProportional());
    }
    // If this raises OnChange, the handler writes back the value just read: -30 shows as 70, and
    // 70 - 100 is -30 again.
    Resolution->SetPosition(P->PrintResolution() + 100);
    // Must be copied before ResetMargins, which may overwrite the chart's margins with
    // proportional ones. Reset would otherwise have nothing older to return to.
    OldMargins = P->PrintMargins;
    ResetMargins();
  } else {
    CBProp->SetEnabled(false);
    Resolution->SetEnabled(false);
    GBMargins->SetEnabled(false);
    // Printing needs a chart as well as a printer, so this overrides the enabling above.
    BPrint->SetEnabled(false);
  }
  BReset->SetEnabled(false);
  CBBitmap->SetChecked(ZuzPreviewPanel1->AsBitmap());
  CBPrintPanel->SetChecked(ZuzPaintBackgroundWhenPrinting);
  ZuzTranslateControl(this);
  TForm::DoShow();
}

void TChartPreview::DoClose(TCloseAction& Action)
{
  ZuzSaveFormPosition(this, PositionKey, true, true);
  TForm::DoClose(Action);
}

void TChartPreview::ResetMargins()
{
  TCustomZuzPanel* P = ThePanel();
  if (!P)
    return;
  // Calculated margins replace the stored ones only when the chart asks for them and a printer is
  // selected. In the other cases the stored margins are simply shown.
  if (P->PrintProportional() && Printer()->PrinterIndex() >= 0)
    P->PrintMargins = P->CalcProportionalMargins();
  PreviewChangeMargins(false, P->PrintMargins);
  ZuzPreviewPanel1->Invalidate();
}

void TChartPreview::PreviewChangeMargins(bool DisableProportional, const TRect& NewMargins)
{
  {
    // Moving an up-down can change its edit and so lead back into MarginEdited. The flag marks
    // such edits as not typed; without it, showing freshly calculated proportional margins would
    // at once switch proportional off.
    ChangingMargins = true;
    const auto Done = qScopeGuard([this] { ChangingMargins = false; });
    UDLeftMa->SetPosition(NewMargins.Left);
    UDRightMa->SetPosition(NewMargins.Right);
    UDTopMa->SetPosition(NewMargins.Top);
    UDBotMa->SetPosition(NewMargins.Bottom);
  }
  if (DisableProportional) {
    if (TCustomZuzPanel* P = ThePanel())
      P->SetPrintProportional(false);
    // The chart was told above; the box must follow without its handler running, which would reset
    // the margins again.
    const TPageFilling Filling(ChangingProp);
    CBProp->SetChecked(false);
  }
}

void TChartPreview::MarginEdited(int32_t Side)
{
  TCustomZuzPanel* P = ThePanel();
  // Edits made before the form shows are part of loading it, and those during a refusal are the
  // old value being put back.
  if (!Showing() || !P || RefusingMargin)
    return;
  // A copy is edited and stored whole once the value is accepted, so a refused one leaves the
  // chart untouched. ChangeMargin writes the edited side through its reference and gets the
  // opposite side just to check the sum.
  TRect M = P->PrintMargins;
  bool Taken = false;
  switch (Side) {
  case 0:
    Taken = ChangeMargin(SELeftMa, UDLeftMa, M.Left, M.Right);
    break;
  case 1:
    Taken = ChangeMargin(SETopMa, UDTopMa, M.Top, M.Bottom);
    break;
  case 2:
    Taken = ChangeMargin(SERightMa, UDRightMa, M.Right, M.Left);
    break;
  default:
    Taken = ChangeMargin(SEBotMa, UDBotMa, M.Bottom, M.Top);
    break;
  }
  if (!Taken)
    return;
  P->PrintMargins = M;
  CheckReset();
}

bool TChartPreview::ChangeMargin(TEdit* Edit, TUpDown* UpDown, int32_t& OwnSide, int32_t Opposite)
{
  const int32_t Value = TypedUpDownValue(Edit, UpDown);
  // With left at 60 and right at 30, typing 69 on the left gives 99 and is taken; typing 70 gives
  // 100 and is refused, and the box returns to 60.
  if (Opposite + Value > MarginSumLimit) {
    // Refused: the up-down goes back and nothing else changes; writing it
    // back is no new edit.
    RefusingMargin = true;
    const auto Done = qScopeGuard([this] { RefusingMargin = false; });
    UpDown->SetPosition(OwnSide);
    // The text is written as well, so the box shows the old number even if the up-down's position
    // had not moved.
    Edit->SetText(QString::number(OwnSide));
    return false;
  }
  OwnSide = Value;
  // Skipped while PreviewChangeMargins fills the boxes: the value is still taken, but proportional
  // stays as it is.
  if (!ChangingMargins) {
    ZuzPreviewPanel1->Invalidate();
    // Typed margins are no longer proportional. The box's own handler
    // would recompute and show the old margins over the typed one.
    {
      const TPageFilling Filling(ChangingProp);
      CBProp->SetChecked(false);
    }
    if (TCustomZuzPanel* P = ThePanel())
      P->SetPrintProportional(false);
  }
  return true;
}

void TChartPreview::CheckReset()
{
  TCustomZuzPanel* P = ThePanel();
  // Compares with the margins from when the dialog was shown, so typing the old values back
  // disables Reset again.
  BReset->SetEnabled(P && P->PrintMargins != OldMargins);
}

// ---- TFormPreviewPanelEditor ----------------------------------------------------------------

TFormPreviewPanelEditor::TFormPreviewPanelEditor(TComponent* AOwner, TZuzPreviewPanel* APanel)
    : TForm(AOwner), Panel(APanel)
{
  SetCaption(QStringLiteral("ZuzPreview Editor"));
  // A dialog: only the close box, no minimising or maximising.
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(360);
  SetClientHeight(300);
  SetColor(clBtnFace);
  TPanel* Bottom = MakeEdgePanel(this, this, alBottom, 36);
  Button1 = MakeControl<TButton>(Bottom, 276, 6, 75, 25, QStringLiteral("Close"));
  Button1->SetDefault(true);
  Button1->SetModalResult(mrOk);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->SetHotTrack(true);
  TabSheet1 = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabPanel = AddTabSheet(PageControl1, QStringLiteral("Panel"));
  TabMargins = AddTabSheet(PageControl1, QStringLiteral("Margins"));
  const auto Check = [this](int32_t Top, const char* Caption) {
    return MakeControl<TCheckBox>(TabSheet1, 8, Top, 150, 19, QString::fromLatin1(Caption));
  };
  CBAllowMove = Check(8, "Allow &Move");
  CBAllowResize = Check(30, "Allow &Resize");
  CBShowImage = Check(52, "Show &Image");
  CBDragImage = Check(74, "&Drag Image");
  CBAsBitmap = Check(96, "As &Bitmap");
  CBAllowMove->OnClick = [this](TObject*) {
    // CreatingForm is set while DoShow loads the controls. The handlers then stay quiet, so
    // loading one setting does not write to the panel.
    if (!CreatingForm)
      Panel->SetAllowMove(CBAllowMove->Checked());
  };
  CBAllowResize->OnClick = [this](TObject*) {
    if (!CreatingForm)
      Panel->SetAllowResize(CBAllowResize->Checked());
  };
  CBShowImage->OnClick = [this](TObject*) {
    if (!CreatingForm)
      Panel->SetShowImage(CBShowImage->Checked());
  };
  CBDragImage->OnClick = [this](TObject*) {
    if (!CreatingForm)
      Panel->SetDragImage(CBDragImage->Checked());
  };
  CBAsBitmap->OnClick = [this](TObject*) {
    if (!CreatingForm)
      Panel->SetAsBitmap(CBAsBitmap->Checked());
  };
  // The entries must stay in the order of TZuzPreviewPanelOrientation: the index is cast to that
  // type here, and DoShow uses the type's value as the index.
  RGOrientation = MakeListControl<TRadioGroup>(TabSheet1, 170, 8, 170, 84, {"Default", "Portrait", "Landscape"},
                                               QStringLiteral("Orien&tation:"));
  RGOrientation->OnClick = [this](TObject*) {
    if (!CreatingForm && RGOrientation->ItemIndex() >= 0)
      Panel->SetOrientation(static_cast<TZuzPreviewPanelOrientation>(RGOrientation->ItemIndex()));
  };
  BPaperColor = MakeControl<TButtonColor>(TabSheet1, 170, 100, 120, 25, QStringLiteral("&Paper Color..."));
  PageControl1->OnChange = [this](TObject*) {
    if (!Panel)
      return;
    // The page pointers make sure each page is built once, on its first visit; later visits find
    // the pointer set and keep the page. The margins are drawn with a pen, so the pen dialog
    // serves as their page.
    if (PageControl1->ActivePage() == TabPanel && !PanelPage)
      PanelPage = TFormZuzPanel::InsertAt(this, TabPanel, Panel);
    else if (PageControl1->ActivePage() == TabMargins && !MarginsPage)
      MarginsPage = TPenDialog::InsertForm(Panel->Margins(), TabMargins);
  };
  ZuzTranslateControl(this);
}

TFormPreviewPanelEditor::~TFormPreviewPanelEditor() = default;

String TFormPreviewPanelEditor::ClassName() const { return QStringLiteral("TFormPreviewPanelEditor"); }

void TFormPreviewPanelEditor::DoShow()
{
  if (Panel) {
    const TPageFilling Filling(CreatingForm);
    CBAllowMove->SetChecked(Panel->AllowMove());
    CBAllowResize->SetChecked(Panel->AllowResize());
    CBShowImage->SetChecked(Panel->ShowImage());
    CBDragImage->SetChecked(Panel->DragImage());
    CBAsBitmap->SetChecked(Panel->AsBitmap());
    RGOrientation->SetItemIndex(Panel->Orientation());
    // The button is tied to the property by name and needs no click handler of its own here. The
    // name must match the one the panel publishes.
    BPaperColor->LinkProperty(Panel, QStringLiteral("PaperColor"));
  }
  PageControl1->SetActivePage(TabSheet1);
  TForm::DoShow();
}
