/*
 * Builds the property pages of two axis tools, a line and a band edged by two lines. The
 * constructors make the controls and wire their handlers; DoShow then fetches the edited tool and
 * fills the controls from it. A TPageFilling holds CreatingForm during a fill, and the edit, combo
 * and check box handlers write nothing while it is set or no tool is known. Pages for pen, brush,
 * picture and annotation are built by PageControl1Change when their sheet is opened. The band page
 * embeds a line page for each edge. ToolFreed drops the tool pointer and the pages built on it.
 */
#include "chart/editor/tools/ColorLineBandEditors.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/SmallEditors.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"

namespace {

// The class is registered as a side effect of initialising this reference at program start.
// Nothing here reads it, hence maybe_unused.
[[maybe_unused]] const TClassInfo& ColorLineToolEditorClass =
    PublishClass<TColorLineToolEditor>("TColorLineToolEditor", "TAxisToolEditor");
[[maybe_unused]] const TClassInfo& ColorBandToolEditorClass =
    PublishClass<TColorBandToolEditor>("TColorBandToolEditor", "TAxisToolEditor");

// Left edge, width and height are fixed, so a caller gives just the row: tops 8, 30, 52, 74 and 96
// set the line's options 22 apart, while the band's 68, 86 and 104 are 18 apart.
TCheckBox* MakeColorToolCheck(TWinControl* Parent, int32_t Top, const char* Caption)
{
  return MakeControl<TCheckBox>(Parent, 8, Top, 160, 17, QString::fromLatin1(Caption));
}

} // namespace

// ---------------------------------------------------------------------------
// TColorLineToolEditor

TColorLineToolEditor::TColorLineToolEditor(TComponent* AOwner) : TAxisToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(260);
  SetAlign(alClient);
  // The Border sheet carries the pen page here, so the inherited BPen is not shown as well.
  BPen->SetVisible(false);
  PageControl1 = MakeControl<TPageControl>(this, 0, 33, 330, 227);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabValue = AddTabSheet(PageControl1, QStringLiteral("Value"));
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabAnnotation = AddTabSheet(PageControl1, QStringLiteral("Annotation"));

  TLabel* LEValueCaption = MakeLabel(TabValue, 8, 12, QStringLiteral("&Value: "));
  EValue = MakeControl<TEdit>(TabValue, 56, 8, 100, 21);
  LEValueCaption->SetFocusControl(EValue);
  // Runs as the text changes, so half-typed input must do no harm: text that is no number falls
  // back to the value the line already has. With 12.5 set, clearing the edit writes 12.5 again,
  // and typing 1 writes 1.
  EValue->OnChange = [this](TObject*) {
    if (ColorLineTool && !CreatingForm)
      ColorLineTool->SetValue(StrToFloatDef(EValue->Text(), ColorLineTool->Value()));
  };
  TLabel* LCBStyleCaption = MakeLabel(TabValue, 8, 40, QStringLiteral("&Style:"));
  // The item order has to match the values of TColorLineStyle: the index is cast to a style in
  // OnChange, and DoShow sets the index from the style.
  CBStyle =
      MakeListControl<TComboFlat>(TabValue, 56, 36, 120, 21, {"Custom", "Axis Maximum", "Axis Center", "Axis Minimum"});
  LCBStyleCaption->SetFocusControl(CBStyle);
  // An index of -1, as ToolFreed sets it, is no style and must not reach the cast.
  CBStyle->OnChange = [this](TObject*) {
    if (!ColorLineTool || CreatingForm || CBStyle->ItemIndex() < 0)
      return;
    ColorLineTool->SetStyle(static_cast<TColorLineStyle>(CBStyle->ItemIndex()));
    // The value can be typed only for the custom style. The style is read back from the line, so
    // the edit follows what the line took.
    EValue->SetEnabled(ColorLineTool->Style() == clCustom);
  };
  CBAnnValue = MakeColorToolCheck(TabValue, 68, "Show Value &Annotation");
  CBAnnValue->OnClick = [this](TObject*) {
    if (ColorLineTool && !CreatingForm)
      ColorLineTool->SetAnnotationValue(CBAnnValue->Checked());
  };

  CBAllowDrag = MakeColorToolCheck(TabOptions, 8, "Allow &Drag");
  CBAllowDrag->OnClick = [this](TObject*) {
    if (ColorLineTool && !CreatingForm)
      ColorLineTool->SetAllowDrag(CBAllowDrag->Checked());
  };
  CBDragRepaint = MakeColorToolCheck(TabOptions, 30, "Drag &Repaint");
  CBDragRepaint->OnClick = [this](TObject*) {
    if (ColorLineTool && !CreatingForm)
      ColorLineTool->SetDragRepaint(CBDragRepaint->Checked());
  };
  CBNoLimitDrag = MakeColorToolCheck(TabOptions, 52, "No &Limit Drag");
  CBNoLimitDrag->OnClick = [this](TObject*) {
    if (ColorLineTool && !CreatingForm)
      ColorLineTool->SetNoLimitDrag(CBNoLimitDrag->Checked());
  };
  CBDrawBehind = MakeColorToolCheck(TabOptions, 74, "Dra&w Behind");
  CBDrawBehind->OnClick = [this](TObject*) {
    if (ColorLineTool && !CreatingForm)
      ColorLineTool->SetDrawBehind(CBDrawBehind->Checked());
  };
  CBDraw3D = MakeColorToolCheck(TabOptions, 96, "Draw &3D");
  // Set before OnClick is assigned, so this starting state cannot run the handler.
  CBDraw3D->SetChecked(true);
  CBDraw3D->OnClick = [this](TObject*) {
    if (ColorLineTool && !CreatingForm)
      ColorLineTool->SetDraw3D(CBDraw3D->Checked());
  };

  // Created stopped; HideTabs starts it, and its first tick comes about a millisecond later, once
  // messages are handled again.
  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->SetInterval(1);
  Timer1->OnTimer = [this](TObject*) { Timer1Timer(); };
  PageControl1->SetActivePage(TabValue);
}

TColorLineToolEditor::~TColorLineToolEditor() = default;

String TColorLineToolEditor::ClassName() const { return QStringLiteral("TColorLineToolEditor"); }

// The base page goes first, then the line is looked up anew, since the page may be shown for a
// different one each time. Without a line the controls keep their state and PageControl1Change
// returns at once.
void TColorLineToolEditor::DoShow()
{
  TAxisToolEditor::DoShow();
  ColorLineTool = EditedObject<TColorLineTool>(this);
  // Filling sets texts and checks whose handlers would otherwise write to the line, for example
  // the value as formatted by FloatToStr in place of the exact one.
  const TPageFilling Filling(CreatingForm);
  if (ColorLineTool) {
    EValue->SetText(FloatToStr(ColorLineTool->Value()));
    CBAllowDrag->SetChecked(ColorLineTool->AllowDrag());
    CBDragRepaint->SetChecked(ColorLineTool->DragRepaint());
    CBNoLimitDrag->SetChecked(ColorLineTool->NoLimitDrag());
    CBDrawBehind->SetChecked(ColorLineTool->DrawBehind());
    CBDraw3D->SetChecked(ColorLineTool->Draw3D());
    CBStyle->SetItemIndex(ColorLineTool->Style());
    EValue->SetEnabled(ColorLineTool->Style() == clCustom);
    CBAnnValue->SetChecked(ColorLineTool->AnnotationValue());
  }
  // Shown for another line, the open sheet's page is built for it at once.
  PageControl1Change();
}

// The pointer is cleared first, so the control changes below find no line to write to. Border and
// Annotation hold pages made for the freed line's pen and annotation, so they must go too; the
// next line then gets its own.
void TColorLineToolEditor::ToolFreed()
{
  ColorLineTool = nullptr;
  // The page without a line is the one designed for none: no style chosen
  // and the value edit enabled, not off for the axis end of a line it no
  // longer edits.
  CBStyle->SetItemIndex(-1);
  EValue->SetEnabled(true);
  FreeSheetPages({TabBorder, TabAnnotation}, TSheetReach::EmbeddedForms);
}

// Safe to call repeatedly, as DoShow, the timer and the page control do: a sheet that already has
// its page is left alone. Value and Options are filled by DoShow and need nothing here.
void TColorLineToolEditor::PageControl1Change()
{
  if (!ColorLineTool)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabBorder)
    InsertPenPageOnce(TabBorder, ColorLineTool->Pen());
  else if (Active == TabAnnotation && TabAnnotation->ControlCount() == 0)
    TAnnotationToolEdit::InsertForm(ColorLineTool->Annotation(), TabAnnotation, false);
}

// Used by the band page on a line page it has just embedded. The sheets are only hidden, not
// removed, so DoShow can go on filling their controls.
void TColorLineToolEditor::HideTabs()
{
  PanelTop->SetVisible(false);
  TabValue->SetTabVisible(false);
  TabOptions->SetTabVisible(false);
  // A hidden sheet must not stay on show until the timer's first tick.
  PageControl1->SetActivePage(TabBorder);
  Timer1->SetEnabled(true);
}

// Works once per HideTabs, as the timer is stopped before anything else. HideTabs has already made
// Border the active sheet, so selecting it again need not raise OnChange; the direct call makes
// sure the pen page is built.
void TColorLineToolEditor::Timer1Timer()
{
  Timer1->SetEnabled(false);
  PageControl1->SetActivePage(TabBorder);
  PageControl1Change();
}

// ---------------------------------------------------------------------------
// TColorBandToolEditor

TColorBandToolEditor::TColorBandToolEditor(TComponent* AOwner) : TAxisToolEditor(AOwner)
{
  SetClientWidth(340);
  SetClientHeight(300);
  SetAlign(alClient);
  BPen->SetVisible(false);
  // The page control starts where this panel ends: 38 plus its height of 262 gives the client
  // height of 300.
  PanelTop->SetHeight(38);
  PageControl1 = MakeControl<TPageControl>(this, 0, 38, 340, 262);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabStart = AddTabSheet(PageControl1, QStringLiteral("Start"));
  TabEnd = AddTabSheet(PageControl1, QStringLiteral("End"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPicture = AddTabSheet(PageControl1, QStringLiteral("Picture"));

  ButtonColor1 = MakeControl<TButtonColor>(TabOptions, 8, 8, 90, 25, QStringLiteral("&Color..."));
  // The up-down limits transparency to 0 through 100.
  std::tie(ETrans, UDTrans) = MakeLabelledEditUpDown(TabOptions, 8, 42, QStringLiteral("&Transparency:"), 84, 0, 100);
  // Transparency and the two edge values are written only while the page
  // shows; a band page kept hidden leaves them as they are.
  ETrans->OnChange = [this](TObject*) {
    if (ColorBandTool && !CreatingForm && Showing())
      ColorBandTool->SetTransparency(TypedUpDownValue(ETrans, UDTrans));
  };
  // The rows keep close enough for the cursor row to show on the scroll
  // pager's "Color Band" tab, where the page gets less height.
  CBDrawBehind = MakeColorToolCheck(TabOptions, 68, "&Draw Behind");
  CBDrawBehind->OnClick = [this](TObject*) {
    if (ColorBandTool && !CreatingForm)
      ColorBandTool->SetDrawBehind(CBDrawBehind->Checked());
  };
  CBBeforeAxes = MakeColorToolCheck(TabOptions, 86, "&Draw Behind A&xes");
  CBBeforeAxes->OnClick = [this](TObject*) {
    if (ColorBandTool && !CreatingForm)
      ColorBandTool->SetDrawBehindAxes(CBBeforeAxes->Checked());
  };
  CBAllowDrag = MakeColorToolCheck(TabOptions, 104, "A&llow Drag");
  CBAllowDrag->OnClick = [this](TObject*) {
    if (ColorBandTool && !CreatingForm)
      ColorBandTool->SetAllowDrag(CBAllowDrag->Checked());
  };
  TLabel* LCBCursorCaption = MakeLabel(TabOptions, 8, 130, QStringLiteral("C&ursor:"));
  CBCursor = MakeControl<TComboFlat>(TabOptions, 60, 126, 130, 21);
  LCBCursorCaption->SetFocusControl(CBCursor);
  CBCursor->OnChange = [this](TObject*) {
    if (ColorBandTool && !CreatingForm)
      ColorBandTool->SetCursor(ZuzSetCursor(ColorBandTool->Cursor(), CBCursor->CurrentItem()));
  };
  SpeedButton1 = MakeControl<TSpeedButton>(TabOptions, 194, 126, 23, 22, QStringLiteral("..."));
  SpeedButton1->OnClick = [this](TObject*) {
    if (!ColorBandTool)
      return;
    // The band may go while the dialog waits, and the page with it, or
    // the page may be pointed at another band.
    TColorBandTool* Asked = ColorBandTool;
    // The watch must exist before the dialog opens, so that it sees the page being freed during
    // the wait.
    const TWaitWatch Lives(this);
    const TCursor Chosen = TMouseCursorEdit::Choose(Asked, Asked->Cursor());
    // Freed() has to be tested first: ColorBandTool is a member of this page and may not be read
    // once the page is gone.
    if (Lives.Freed() || ColorBandTool != Asked)
      return;
    ColorBandTool->SetCursor(Chosen);
    // Refilling the combo must not run its OnChange, which would set the cursor a second time.
    const TPageFilling Filling(CreatingForm);
    ZuzFillCursors(CBCursor, ColorBandTool->Cursor());
  };

  BuildEdgeSheet(TabStart, true);
  BuildEdgeSheet(TabEnd, false);
  PageControl1->SetActivePage(TabOptions);
}

TColorBandToolEditor::~TColorBandToolEditor() = default;

String TColorBandToolEditor::ClassName() const { return QStringLiteral("TColorBandToolEditor"); }

// Takes the band from AxisTool because DoShow sets ColorBandTool only after the base DoShow has
// run, and an axis set before that would miss it. Only a null axis, meaning "(all)", is passed to
// the two edge lines here.
void TColorBandToolEditor::SetAxis(TChartAxis* Value)
{
  TAxisToolEditor::SetAxis(Value);
  auto* Band = dynamic_cast<TColorBandTool*>(AxisTool);
  if (Band && !Value) {
    Band->StartLine()->InternalSetAxis(nullptr);
    Band->EndLine()->InternalSetAxis(nullptr);
  }
}

// Makes the controls of one edge, with Start choosing the captions, setters and member pointers.
// The handlers capture the local pointers, so both sheets share the same code.
void TColorBandToolEditor::BuildEdgeSheet(TTabSheet* Sheet, bool Start)
{
  // The rows at 6 and 34 fit in the 56 of this panel, as the lower one ends at 51. The space below
  // is left to the embedded line page.
  TPanel* Top = MakeEdgePanel(this, Sheet, alTop, 56);
  TLabel* LValueCaption =
      MakeLabel(Top, 8, 10, Start ? QStringLiteral("&Start value:") : QStringLiteral("&End value:"));
  auto* Value = MakeControl<TEdit>(Top, 80, 6, 90, 21);
  LValueCaption->SetFocusControl(Value);
  auto* Drag = MakeControl<TCheckBox>(Top, 180, 8, 100, 17,
                                      Start ? QStringLiteral("Allo&w drag") : QStringLiteral("Allow &drag"));
  auto* Active = MakeControl<TCheckBox>(Top, 8, 34, 70, 17, QStringLiteral("Active"));
  auto* AnnValue = MakeControl<TCheckBox>(Top, 80, 34, 180, 17, QStringLiteral("Show Value &Annotation"));
  // Looked up at each call instead of being captured, so the handlers follow the page to another
  // band and get null when there is none.
  auto Line = [this, Start]() -> TColorLineTool* {
    if (!ColorBandTool)
      return nullptr;
    return Start ? ColorBandTool->StartLine() : ColorBandTool->EndLine();
  };
  // As with the line's value, text that is no number writes back the edge's current value.
  Value->OnChange = [this, Value, Start](TObject*) {
    if (!ColorBandTool || CreatingForm || !Showing())
      return;
    if (Start)
      ColorBandTool->SetStartValue(StrToFloatDef(Value->Text(), ColorBandTool->StartValue()));
    else
      ColorBandTool->SetEndValue(StrToFloatDef(Value->Text(), ColorBandTool->EndValue()));
  };
  Drag->OnClick = [this, Drag, Active, Start, Line](TObject*) {
    if (!ColorBandTool || CreatingForm)
      return;
    if (Start)
      ColorBandTool->SetResizeStart(Drag->Checked());
    else
      ColorBandTool->SetResizeEnd(Drag->Checked());
    // A line that may be dragged is switched on by the band: the box shows it.
    const TPageFilling Filling(CreatingForm);
    // The fill guard above makes the Active box's own handler return early, so showing the state
    // does not set it again.
    Active->SetChecked(Line()->Active());
  };
  // Does nothing when line and box already agree. The change is made on the edge line, so the band
  // is asked to repaint afterwards.
  Active->OnClick = [this, Active, Line](TObject*) {
    TColorLineTool* L = Line();
    if (!L || CreatingForm || L->Active() == Active->Checked())
      return;
    L->SetActive(Active->Checked());
    ColorBandTool->Repaint();
  };
  AnnValue->OnClick = [this, AnnValue, Line](TObject*) {
    TColorLineTool* L = Line();
    if (!L || CreatingForm)
      return;
    L->SetAnnotationValue(AnnValue->Checked());
    if (AnnValue->Checked())
      L->Annotation()->Repaint();
  };
  (Start ? EStart : EEnd) = Value;
  (Start ? CBStart : CBEnd) = Drag;
  (Start ? CBStartActive : CBEndActive) = Active;
  (Start ? CBStartAnnValue : CBEndAnnValue) = AnnValue;
}

// The edges' annotation boxes are not filled here; ShowEdgePage does that when their sheet is
// opened, or at the end of this method if one is open already.
void TColorBandToolEditor::DoShow()
{
  TAxisToolEditor::DoShow();
  ColorBandTool = EditedObject<TColorBandTool>(this);
  if (!ColorBandTool)
    return;
  const TPageFilling Filling(CreatingForm);
  EStart->SetText(FloatToStr(ColorBandTool->StartValue()));
  EEnd->SetText(FloatToStr(ColorBandTool->EndValue()));
  UDTrans->SetPosition(ColorBandTool->Transparency());
  CBDrawBehind->SetChecked(ColorBandTool->DrawBehind());
  CBBeforeAxes->SetChecked(ColorBandTool->DrawBehindAxes());
  CBStart->SetChecked(ColorBandTool->ResizeStart());
  CBEnd->SetChecked(ColorBandTool->ResizeEnd());
  CBAllowDrag->SetChecked(ColorBandTool->AllowDrag());
  CBStartActive->SetChecked(ColorBandTool->StartLine()->Active());
  CBEndActive->SetChecked(ColorBandTool->EndLine()->Active());
  ZuzFillCursors(CBCursor, ColorBandTool->Cursor());
  ButtonColor1->LinkProperty(ColorBandTool, QStringLiteral("Color"));
  PageControl1Change();
}

// IStart and IEnd point to pages freed with their sheets' contents. They must be null afterwards,
// since ShowEdgePage builds a page only for a null pointer and would otherwise keep a dangling
// one.
void TColorBandToolEditor::ToolFreed()
{
  ColorBandTool = nullptr;
  // The edge pages are embedded pages too: they go with the others.
  FreeSheetPages({TabStart, TabEnd, TabPattern, TabBorder, TabPicture}, TSheetReach::EmbeddedForms);
  IStart = nullptr;
  IEnd = nullptr;
}

// Page is a reference to IStart or IEnd, so the page made on the first visit is remembered and
// later visits only refresh the check box. The new page is owned by this form.
void TColorBandToolEditor::ShowEdgePage(TTabSheet* Sheet, TColorLineToolEditor*& Page, TColorLineTool* Line,
                                        TCheckBox* AnnValue)
{
  if (!Page) {
    Page = new TColorLineToolEditor(this);
    Page->SetAlign(alClient);
    ZuzTranslateControl(Page);
    AddFormTo(Page, Sheet, Line);
    // Comes after AddFormTo, so the tabs are cut down on a page already placed in its sheet with
    // its line.
    Page->HideTabs();
  }
  const TPageFilling Filling(CreatingForm);
  AnnValue->SetChecked(Line->AnnotationValue());
}

// Options needs no page of its own. The edge sheets go through ShowEdgePage at each visit, while
// Picture is built only as long as its sheet is empty.
void TColorBandToolEditor::PageControl1Change()
{
  if (!ColorBandTool)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabBorder)
    InsertPenPageOnce(TabBorder, ColorBandTool->Pen());
  else if (Active == TabStart)
    ShowEdgePage(TabStart, IStart, ColorBandTool->StartLine(), CBStartAnnValue);
  else if (Active == TabEnd)
    ShowEdgePage(TabEnd, IEnd, ColorBandTool->EndLine(), CBEndAnnValue);
  else if (Active == TabPattern)
    InsertBrushPageOnce(TabPattern, ColorBandTool->Brush());
  else if (Active == TabPicture && TabPicture->ControlCount() == 0)
    TBackImageEditor::InsertForm(TabPicture, ColorBandTool->Picture());
}
