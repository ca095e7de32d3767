/*
 * Implements four editor pages for tools tied to an axis: arrows, grid bands, axis breaks and axis
 * scrolling. They share a base form that supplies AxisTool; each DoShow calls the base first, then
 * casts that pointer to its own tool type and fills the controls, whose handlers write changes
 * back. Pen and brush pages are embedded when their sheet is first visited and freed in ToolFreed.
 * The breaks page also keeps a list whose rows hold pointers to the tool's breaks, and a watch on
 * that collection keeps those rows from outliving them.
 */
#include "chart/editor/tools/AxisToolPages.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/GridBandTool.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/DateTime.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

namespace {

[[maybe_unused]] const TClassInfo& AxisArrowToolEditorClass =
    PublishClass<TAxisArrowToolEditor>("TAxisArrowToolEditor", "TAxisToolEditor");
[[maybe_unused]] const TClassInfo& GridBandToolEditClass =
    PublishClass<TGridBandToolEdit>("TGridBandToolEdit", "TAxisToolEditor");
[[maybe_unused]] const TClassInfo& AxisBreaksEditorClass =
    PublishClass<TAxisBreaksEditor>("TAxisBreaksEditor", "TAxisToolEditor");
[[maybe_unused]] const TClassInfo& AxisScrollEditorClass =
    PublishClass<TAxisScrollEditor>("TAxisScrollEditor", "TAxisToolEditor");

// A page control filling Page below its top panel.
TPageControl* MakeAxisPagesControl(TAxisToolEditor* Page)
{
  // The starting size leaves 33 pixels at the top for that panel; alClient then makes the control
  // follow the form.
  auto* P = MakeControl<TPageControl>(Page, 0, 33, Page->ClientWidth(), Page->ClientHeight() - 33);
  P->SetAlign(alClient);
  return P;
}

} // namespace

// ---------------------------------------------------------------------------
// TAxisArrowToolEditor

TAxisArrowToolEditor::TAxisArrowToolEditor(TComponent* AOwner) : TAxisToolEditor(AOwner)
{
  SetClientWidth(300);
  SetClientHeight(230);
  SetAlign(alClient);
  // The base's pen button is not needed here, as the "Border" sheet edits the tool's pen.
  BPen->SetVisible(false);
  PageControl1 = MakeAxisPagesControl(this);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));

  std::tie(ELength, UDLength) = MakeLabelledEditUpDown(TabOptions, 8, 8, QStringLiteral("&Length:"), 60, 0, 100);
  ELength->OnChange = [this](TObject*) {
    if (AxisArrowTool && Showing())
      AxisArrowTool->SetLength(TypedUpDownValue(ELength, UDLength));
  };
  TLabel* LPos = MakeLabel(TabOptions, 150, 12, QStringLiteral("P&osition:"));
  // The row number is cast to TAxisArrowToolPosition, so the rows must keep the order of that
  // enumeration.
  CBPos = MakeListControl<TComboFlat>(TabOptions, 200, 8, 80, 21, {"Start", "End", "Both"});
  LPos->SetFocusControl(CBPos);
  CBPos->OnChange = [this](TObject*) {
    if (AxisArrowTool && CBPos->ItemIndex() >= 0)
      AxisArrowTool->SetPosition(static_cast<TAxisArrowToolPosition>(CBPos->ItemIndex()));
  };
  std::tie(Edit1, UDScroll) = MakeLabelledEditUpDown(TabOptions, 8, 38, QStringLiteral("&Scroll:"), 60, 1, 100);
  // Shown until DoShow fills in the tool's own percentage.
  UDScroll->SetPosition(10);
  MakeLabel(TabOptions, 138, 42, QStringLiteral("%"));
  Edit1->OnChange = [this](TObject*) {
    if (AxisArrowTool && Showing())
      AxisArrowTool->SetScrollPercent(TypedUpDownValue(Edit1, UDScroll));
  };
  CBInv = MakeControl<TCheckBox>(TabOptions, 150, 40, 130, 17, QStringLiteral("&Inverted Scroll"));
  CBInv->OnClick = [this](TObject*) {
    if (AxisArrowTool)
      AxisArrowTool->SetScrollInverted(CBInv->Checked());
  };
  std::tie(ESize, UDSize) = MakeLabelledEditUpDown(TabOptions, 8, 68, QStringLiteral("Si&ze:"), 60, 0, 100);
  MakeLabel(TabOptions, 138, 72, QStringLiteral("%"));
  ESize->OnChange = [this](TObject*) {
    if (AxisArrowTool && Showing())
      AxisArrowTool->SetSizePercent(TypedUpDownValue(ESize, UDSize));
  };
  std::tie(EWidth, UDWidth) = MakeLabelledEditUpDown(TabOptions, 8, 98, QStringLiteral("&Width:"), 60, 0, 100);
  EWidth->OnChange = [this](TObject*) {
    if (AxisArrowTool && Showing())
      AxisArrowTool->SetHeadWidth(TypedUpDownValue(EWidth, UDWidth));
  };
  PageControl1->SetActivePage(TabOptions);
}

TAxisArrowToolEditor::~TAxisArrowToolEditor() = default;

String TAxisArrowToolEditor::ClassName() const { return QStringLiteral("TAxisArrowToolEditor"); }

void TAxisArrowToolEditor::DoShow()
{
  TAxisToolEditor::DoShow();
  // Read only after the base's DoShow has run. The cast gives null for no tool or one of another
  // type, and the page then fills nothing.
  AxisArrowTool = dynamic_cast<TAxisArrowTool*>(AxisTool);
  if (!AxisArrowTool)
    return;
  // The tool is kept aside while the controls fill: the guards of the
  // edits test Showing, which is already true here.
  TAxisArrowTool* Arrow = AxisArrowTool;
  AxisArrowTool = nullptr;
  UDLength->SetPosition(Arrow->Length());
  CBPos->SetItemIndex(Arrow->Position());
  UDScroll->SetPosition(Arrow->ScrollPercent());
  CBInv->SetChecked(Arrow->ScrollInverted());
  UDSize->SetPosition(Arrow->SizePercent());
  UDWidth->SetPosition(Arrow->HeadWidth());
  // Put back before PageControl1Change, which does nothing without a tool. The call is needed when
  // the page is shown again with "Border" or "Pattern" still active.
  AxisArrowTool = Arrow;
  PageControl1Change();
}

void TAxisArrowToolEditor::ToolFreed()
{
  // Cleared before the embedded pages go, since they edit the pen and brush of the tool being let
  // go of.
  AxisArrowTool = nullptr;
  FreeSheetPages({TabBorder, TabPattern}, TSheetReach::EmbeddedForms);
}

void TAxisArrowToolEditor::PageControl1Change()
{
  if (!AxisArrowTool)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabBorder)
    InsertPenPageOnce(TabBorder, AxisArrowTool->Pen());
  else if (Active == TabPattern)
    InsertBrushPageOnce(TabPattern, AxisArrowTool->Brush());
}

// ---------------------------------------------------------------------------
// TGridBandToolEdit

TGridBandToolEdit::TGridBandToolEdit(TComponent* AOwner) : TAxisToolEditor(AOwner)
{
  SetClientWidth(320);
  SetClientHeight(300);
  SetAlign(alClient);
  BPen->SetVisible(false);
  PageControl1 = MakeAxisPagesControl(this);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  // Builds one band's sheet. The fields come in by reference, so the new controls are stored in
  // them, and the member function pointer says which band the bar edits.
  const auto MakeBand = [this](const char* Caption, TTabSheet*& Sheet, TTrackBar*& Bar, TLabel*& Number,
                               TGridBandBrush* (TGridBandTool::*Band)() const) {
    Sheet = AddTabSheet(PageControl1, QString::fromLatin1(Caption));
    TPanel* Top = MakeEdgePanel(this, Sheet, alTop, 40);
    TLabel* Heading = MakeLabel(Top, 8, 12, QStringLiteral("&Transparency:"));
    Bar = MakeTrackBar(Top, 90, 6, 150, 28, 0, 100, 5);
    Heading->SetFocusControl(Bar);
    Number = MakeLabel(Top, 246, 12, QStringLiteral("0"));
    // Plain pointer copies, so the handler can hold this band's bar and label by value after
    // MakeBand has returned.
    TTrackBar* B = Bar;
    TLabel* L = Number;
    Bar->OnChange = [this, B, L, Band](TObject*) {
      // The number follows the bar even with no tool or during filling; only the write below is
      // guarded. The band is fetched from the current tool at each change, so the handler stays
      // right when the page is shown for another tool.
      L->SetCaption(IntToStr(B->Position()));
      if (GridBand && !CreatingForm && Showing())
        (GridBand->*Band)()->SetTransparency(B->Position());
    };
  };
  MakeBand("Band 1", TabBand1, TBTransp1, LTransp1, &TGridBandTool::Band1);
  MakeBand("Band 2", TabBand2, TBTransp2, LTransp2, &TGridBandTool::Band2);
}

TGridBandToolEdit::~TGridBandToolEdit() = default;

String TGridBandToolEdit::ClassName() const { return QStringLiteral("TGridBandToolEdit"); }

void TGridBandToolEdit::DoShow()
{
  TAxisToolEditor::DoShow();
  GridBand = dynamic_cast<TGridBandTool*>(AxisTool);
  TabControl1Change();
  PageControl1->SetActivePage(TabBand1);
  // Called directly in case "Band 1" was active already and raised no event. If an event did come,
  // the control count stops a second pattern page.
  PageControl1Change();
}

// Fills both bands at once, whichever sheet is active.
void TGridBandToolEdit::TabControl1Change()
{
  if (!GridBand)
    return;
  const TPageFilling Filling(CreatingForm);
  TBTransp1->SetPosition(GridBand->Band1()->Transparency());
  // Set here as well as in the bar's handler, because a bar already at this position may raise no
  // change.
  LTransp1->SetCaption(IntToStr(TBTransp1->Position()));
  TBTransp2->SetPosition(GridBand->Band2()->Transparency());
  LTransp2->SetCaption(IntToStr(TBTransp2->Position()));
}

void TGridBandToolEdit::ToolFreed()
{
  GridBand = nullptr;
  // The bars and their numbers stand as designed for no tool, not at the
  // bands let go of (with no tool the bars write nothing).
  for (TTrackBar* Bar : {TBTransp1, TBTransp2})
    Bar->SetPosition(0);
  LTransp1->SetCaption(IntToStr(TBTransp1->Position()));
  LTransp2->SetCaption(IntToStr(TBTransp2->Position()));
  // Only the embedded pattern pages go. The top panel with its bar stays, which brings each sheet
  // back to one control, the state in which PageControl1Change builds a page.
  FreeSheetPages({TabBand1, TabBand2}, TSheetReach::EmbeddedForms);
}

void TGridBandToolEdit::PageControl1Change()
{
  if (!GridBand)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  // The sheet holds only its top panel until its pattern page is built.
  if (Active == TabBand1 && TabBand1->ControlCount() == 1)
    TBrushDialog::AddDialog(GridBand->Band1(), TabBand1);
  else if (Active == TabBand2 && TabBand2->ControlCount() == 1)
    TBrushDialog::AddDialog(GridBand->Band2(), TabBand2);
}

// ---------------------------------------------------------------------------
// TAxisBreaksEditor

TAxisBreaksEditor::TAxisBreaksEditor(TComponent* AOwner) : TAxisToolEditor(AOwner)
{
  // Laid out to show whole inside the chart editor at the size it opens
  // with: the pattern button under the border button, the list narrow
  // enough for the gap bar and the edits beside it.
  SetClientWidth(300);
  SetClientHeight(245);
  SetAlign(alClient);
  SetCaption(QStringLiteral("AxisBreaksEditor"));
  // Makes room for two buttons: the pattern button starts at 33 and is 25 high, so it ends at 58,
  // inside the panel's 62 and above the group at 66.
  PanelTop->SetHeight(62);
  BBrush = MakeControl<TButton>(PanelTop, BPen->Left(), 33, BPen->Width(), 25, QStringLiteral("&Pattern..."));
  BBrush->OnClick = [this](TObject*) {
    if (BreaksTool())
      EditChartBrush(this, BreaksTool()->Brush());
  };
  // A click only repaints the button here; its pen is linked in DoShow, anew for each tool shown.
  BPen->OnClick = [this](TObject*) { BPen->Invalidate(); };

  GroupBreaks = MakeControl<TGroupBox>(this, 4, 66, 130, 172, QStringLiteral("&Breaks:"));
  LBreaks = MakeControl<TCheckListBox>(GroupBreaks, 8, 22, 88, 140);
  LBreaks->OnClick = [this](TObject*) { LBreaksClick(); };
  LBreaks->OnClickCheck = [this](TObject*) { LBreaksClickCheck(); };
  SpeedButton1 = MakeControl<TSpeedButton>(GroupBreaks, 100, 22, 23, 22, QStringLiteral("+"));
  SpeedButton1->OnClick = [this](TObject*) { SpeedButton1Click(); };
  SBDelete = MakeControl<TSpeedButton>(GroupBreaks, 100, 48, 23, 22, QStringLiteral("-"));
  SBDelete->OnClick = [this](TObject*) { SBDeleteClick(); };

  TLabel* LGap = MakeLabel(this, 142, 72, QStringLiteral("&Gap:"));
  TrackBar1 = MakeTrackBar(this, 142, 88, 150, 30, 0, 100, 10);
  LGap->SetFocusControl(TrackBar1);
  TrackBar1->OnChange = [this](TObject*) {
    if (BreaksTool() && !CreatingForm)
      BreaksTool()->SetGapSize(TrackBar1->Position());
  };
  LStart = MakeLabel(this, 142, 132, QStringLiteral("&Start:"));
  EStart = MakeControl<TEdit>(this, 180, 128, 110, 21);
  LEnd = MakeLabel(this, 142, 162, QStringLiteral("&End:"));
  EEnd = MakeControl<TEdit>(this, 180, 158, 110, 21);
  LStart->SetFocusControl(EStart);
  LEnd->SetFocusControl(EEnd);
  // On a numeric axis each keystroke is written by these two handlers. On a date axis they do
  // nothing, as a half-typed date has no value, and the text is taken by AcceptStart and AcceptEnd
  // on Enter or on leaving the edit.
  EStart->OnChange = [this](TObject*) { EStartChange(); };
  EEnd->OnChange = [this](TObject*) { EEndChange(); };
  AcceptOnEnterOrExit(EStart, [this] { AcceptStart(); });
  AcceptOnEnterOrExit(EEnd, [this] { AcceptEnd(); });
  for (TControl* C : std::initializer_list<TControl*>{EStart, EEnd, LStart, LEnd, SBDelete})
    C->SetEnabled(false);
  // The first callback drops pointers to a break that is going, the second rebuilds the rows from
  // the collection.
  FBreaksWatch = std::make_unique<TItemsLeaveWatch>([this](TCollectionItem* Item) { BreakLeaving(Item); },
                                                    [this] { RefillKeepingTheShownBreak(); });
}

TAxisBreaksEditor::~TAxisBreaksEditor() = default;

String TAxisBreaksEditor::ClassName() const { return QStringLiteral("TAxisBreaksEditor"); }

// Cast anew at each call, so handlers never work with a remembered tool; null when there is none
// or it is of another type.
TAxisBreaksTool* TAxisBreaksEditor::BreaksTool() const { return dynamic_cast<TAxisBreaksTool*>(AxisTool); }

void TAxisBreaksEditor::DoShow()
{
  TAxisToolEditor::DoShow();
  TAxisBreaksTool* T = BreaksTool();
  // Set before the return below, so that with no breaks tool the watch is given no collection
  // instead of keeping the former one.
  FBreaksWatch->Watch(T ? T->Breaks() : nullptr);
  if (!T)
    return;
  FillBreaks();
  {
    const TPageFilling Filling(CreatingForm);
    TrackBar1->SetPosition(T->GapSize());
  }
  BPen->LinkPen(T->Pen());
  BPen->SetVisible(true);
}

void TAxisBreaksEditor::ToolFreed()
{
  // The rows name breaks of the tool let go of: filled for no tool, the
  // list empties and takes the edits' values and enabling with it.
  if (!BreaksTool())
    FillBreaks();
}

TAxisBreak* TAxisBreaksEditor::SelectedBreak() const
{
  // Each row holds its break: a row number outlives the break it named
  // when the program deletes one before it.
  const int32_t I = LBreaks->ItemIndex();
  if (!BreaksTool() || I < 0 || I >= LBreaks->Items()->Count())
    return nullptr;
  // The cast holds because FillBreaks stores nothing but breaks in the rows. BreakLeaving may have
  // set the object to null, which callers treat like no selection.
  return static_cast<TAxisBreak*>(LBreaks->Items()->Objects(I));
}

void TAxisBreaksEditor::BreakLeaving(TCollectionItem* Item)
{
  TStringList* Rows = LBreaks->Items();
  const int32_t Shown = LBreaks->ItemIndex();
  bool LetGoOfShown = false;
  // A null Item stands for all breaks. The rows themselves stay, only their pointers are cleared:
  // if break 0 goes while row 1 is selected, row 0 turns null and the edits keep showing break 1.
  for (int32_t I = 0; I < Rows->Count(); ++I)
    if (!Item || Rows->Objects(I) == Item) {
      Rows->SetObjects(I, nullptr);
      LetGoOfShown = LetGoOfShown || I == Shown;
    }
  // Done after the loop, when no row points to a leaving break any more; the edits then empty and
  // are disabled.
  if (LetGoOfShown)
    LBreaksClick();
}

void TAxisBreaksEditor::RefillKeepingTheShownBreak()
{
  // Taken before FillBreaks throws the rows away. It cannot be a break that has left, since
  // BreakLeaving cleared that row's pointer.
  TAxisBreak* Shown = SelectedBreak();
  FillBreaks();
  // FillBreaks has already selected row 0, so only a later row needs selecting. If row 2 was shown
  // and break 0 was deleted, the shown break is now found at row 1. With -1, nothing to return to,
  // row 0 stays selected.
  if (const int32_t At = Shown ? LBreaks->Items()->IndexOfObject(Shown) : -1; At > 0) {
    LBreaks->SetItemIndex(At);
    LBreaksClick();
  }
}

bool TAxisBreaksEditor::DateTimeAxis() const
{
  TAxisBreaksTool* T = BreaksTool();
  // A tool without an axis counts as numeric, so its break values are shown and read as plain
  // numbers.
  return T && T->Axis() && T->Axis()->IsDateTime();
}

String TAxisBreaksEditor::ValueText(double Value) const
{
  return DateTimeAxis() ? DateToStr(Value) : FloatToStr(Value);
}

void TAxisBreaksEditor::FillBreaks()
{
  TAxisBreaksTool* T = BreaksTool();
  {
    const TPageFilling Filling(CreatingForm);
    LBreaks->Items()->Clear();
    const int32_t N = T ? T->Breaks()->Count() : 0;
    for (int32_t I = 0; I < N; ++I) {
      // The caption is the break's index from 0, so it shifts when an earlier break goes; that is
      // why the whole list is filled again after each change. The object beside it identifies the
      // break.
      LBreaks->Items()->AddObject(IntToStr(I), T->Breaks()->Items(I));
      LBreaks->SetChecked(I, T->Breaks()->Items(I)->Enabled());
    }
    LBreaks->SetItemIndex(N > 0 ? 0 : -1);
  }
  // Called by hand because the row was selected from code. It fills the edits for row 0, or
  // empties and disables them when there are no breaks.
  LBreaksClick();
}

// Brings the edits and the delete button in line with the selected row. Besides user clicks, each
// method that changes the rows or the selection from code ends by calling it.
void TAxisBreaksEditor::LBreaksClick()
{
  TAxisBreak* B = SelectedBreak();
  const bool Selected = B != nullptr;
  for (TControl* C : std::initializer_list<TControl*>{EStart, EEnd, LStart, LEnd, SBDelete})
    C->SetEnabled(Selected);
  // Keeps EStartChange and EEndChange from writing this text back, which could replace a break's
  // value with the rounded number shown.
  const TPageFilling Filling(CreatingForm);
  EStart->SetText(Selected ? ValueText(B->StartValue()) : String());
  EEnd->SetText(Selected ? ValueText(B->EndValue()) : String());
}

void TAxisBreaksEditor::LBreaksClickCheck()
{
  // The CreatingForm test keeps the check marks set by FillBreaks from being written back to the
  // breaks.
  if (TAxisBreak* B = SelectedBreak(); B && !CreatingForm)
    B->SetEnabled(LBreaks->Checked(LBreaks->ItemIndex()));
}

void TAxisBreaksEditor::SpeedButton1Click()
{
  TAxisBreaksTool* T = BreaksTool();
  if (!T)
    return;
  T->Breaks()->Add(0, 0);
  FillBreaks();
  // The new break stands last, while FillBreaks selects row 0: with three breaks before, row 3 is
  // selected and its edits, both showing 0 on a numeric axis, are ready for typing.
  LBreaks->SetItemIndex(LBreaks->Items()->Count() - 1);
  LBreaksClick();
}

void TAxisBreaksEditor::SBDeleteClick()
{
  TAxisBreak* B = SelectedBreak();
  if (!B)
    return;
  // Read before the delete, which can change the rows and the selection through the watch.
  const int32_t Was = LBreaks->ItemIndex();
  delete B;
  FillBreaks();
  // The entry before the deleted one; none at all once the list is empty.
  const int32_t Count = LBreaks->Items()->Count();
  // Deleting row 3 of 5 selects row 2; deleting row 0 of several gives max(-1, 0), so the new row
  // 0 is selected.
  LBreaks->SetItemIndex(Count == 0 ? -1 : std::min(std::max(Was - 1, 0), Count - 1));
  LBreaksClick();
}

void TAxisBreaksEditor::EStartChange()
{
  TAxisBreak* B = SelectedBreak();
  if (!B || CreatingForm || DateTimeAxis())
    return;
  // Text that is no number falls back to the current start, so half-typed input leaves the value
  // as it was.
  const double X = StrToFloatDef(EStart->Text(), B->StartValue());
  // A start typed past the end takes the end along. With 5 to 10 and 12 typed, setting the end's
  // text runs EEndChange, which writes 12 as the end while the start is still 5; only then does
  // the start become 12, so it never passes the end.
  if (X > B->EndValue())
    EEnd->SetText(EStart->Text());
  B->SetStartValue(X);
}

void TAxisBreaksEditor::EEndChange()
{
  TAxisBreak* B = SelectedBreak();
  if (!B || CreatingForm || DateTimeAxis())
    return;
  const double X = StrToFloatDef(EEnd->Text(), B->EndValue());
  // The mirror case: with 5 to 10 and 3 typed as the end, EStartChange first moves the start to 3,
  // then the end follows.
  if (X < B->StartValue())
    EStart->SetText(EEnd->Text());
  B->SetEndValue(X);
}

// Tells whether the user changed the text. A break at 45000.75, which is 18:00 on its day, shows
// its date only; left untouched, the text matches and the .75 is kept.
bool TAxisBreaksEditor::Typed(const TEdit* Edit, double Value) const
{
  // The edit shows a date break's date only: taking that text back would
  // drop the break's time of day when the user merely passed through.
  return Edit->Text() != ValueText(Value);
}

void TAxisBreaksEditor::AcceptStart()
{
  TAxisBreak* B = SelectedBreak();
  if (!B || !DateTimeAxis() || !Typed(EStart, B->StartValue()))
    return;
  // Invalid text raises an error here, before either end of the break has been changed.
  const TDateTime X = StrToDateTime(EStart->Text());
  if (X > B->EndValue()) {
    // The end is written directly, because EEndChange ignores date axes, and before the start, so
    // the start never lies past it. The filling flag covers the text set below.
    B->SetEndValue(X);
    const TPageFilling Filling(CreatingForm);
    EEnd->SetText(EStart->Text());
  }
  B->SetStartValue(X);
}

void TAxisBreaksEditor::AcceptEnd()
{
  TAxisBreak* B = SelectedBreak();
  if (!B || !DateTimeAxis() || !Typed(EEnd, B->EndValue()))
    return;
  // Works like AcceptStart with the ends swapped: an end typed before the start moves the start to
  // the same moment first, and text that does not convert changes nothing.
  const TDateTime X = StrToDateTime(EEnd->Text());
  if (X < B->StartValue()) {
    B->SetStartValue(X);
    const TPageFilling Filling(CreatingForm);
    EStart->SetText(EEnd->Text());
  }
  B->SetEndValue(X);
}

// ---------------------------------------------------------------------------
// TAxisScrollEditor

TAxisScrollEditor::TAxisScrollEditor(TComponent* AOwner) : TAxisToolEditor(AOwner)
{
  SetClientWidth(285);
  SetClientHeight(120);
  SetAlign(alClient);
  CBInverted = MakeControl<TCheckBox>(this, 8, 44, 140, 17, QStringLiteral("Scroll &Inverted"));
  CBInverted->OnClick = [this](TObject*) {
    if (ScrollTool() && !CreatingForm)
      ScrollTool()->SetScrollInverted(CBInverted->Checked());
  };
  TLabel* LLimit = MakeLabel(this, 8, 76, QStringLiteral("&Limit scroll:"));
  // The row number is cast to TAxisScrollLimit and back in DoShow, so the rows must keep the order
  // of that enumeration.
  CBLimit = MakeListControl<TComboFlat>(this, 80, 72, 100, 21, {"None", "Minimum", "Maximum", "Both"});
  LLimit->SetFocusControl(CBLimit);
  CBLimit->OnChange = [this](TObject*) {
    if (ScrollTool() && !CreatingForm && CBLimit->ItemIndex() >= 0)
      ScrollTool()->SetLimit(static_cast<TAxisScrollLimit>(CBLimit->ItemIndex()));
  };
}

TAxisScrollEditor::~TAxisScrollEditor() = default;

String TAxisScrollEditor::ClassName() const { return QStringLiteral("TAxisScrollEditor"); }

TAxisScrollTool* TAxisScrollEditor::ScrollTool() const { return dynamic_cast<TAxisScrollTool*>(AxisTool); }

void TAxisScrollEditor::DoShow()
{
  TAxisToolEditor::DoShow();
  BPen->SetVisible(false);
  if (TAxisScrollTool* T = ScrollTool()) {
    // Without the flag, setting the check box and the list could run their handlers and write the
    // tool's own values back to it.
    const TPageFilling Filling(CreatingForm);
    CBInverted->SetChecked(T->ScrollInverted());
    CBLimit->SetItemIndex(T->Limit());
  }
}
