/*
 * Builds five editor pages on top of the annotation page and connects their controls to the tool
 * being edited. A constructor adds sheets to the inherited PageControl1 and attaches the handlers;
 * DoShow runs the inherited step first, then casts Tool to the type the page expects and copies
 * its values into the controls. CreatingForm is the shared switch between the two directions: a
 * TPageFilling covers the copying, and the handlers write to the tool only while the flag is
 * clear. Three pages keep a typed pointer from DoShow until ToolForgotten clears it, while the
 * page number and repaint monitor pages go back to Tool each time.
 */
#include "chart/editor/tools/AnnotationDerivedPages.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/form/ZuzAboutBox.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Grids.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

namespace {

// Nothing reads this reference. It exists so that its initialiser calls PublishClass during the
// program's static initialisation, which publishes the page by name together with the name of its
// parent class. The four references below work the same way.
[[maybe_unused]] const TClassInfo& PageNumToolEditClass =
    PublishClass<TPageNumToolEdit>("TPageNumToolEdit", "TAnnotationToolEdit");
[[maybe_unused]] const TClassInfo& CustomLegendToolEditorClass =
    PublishClass<TCustomLegendToolEditor>("TCustomLegendToolEditor", "TAnnotationToolEdit");
[[maybe_unused]] const TClassInfo& BannerEditorClass =
    PublishClass<TBannerEditor>("TBannerEditor", "TAnnotationToolEdit");
[[maybe_unused]] const TClassInfo& LinkToolEditorClass =
    PublishClass<TLinkToolEditor>("TLinkToolEditor", "TAnnotationToolEdit");
[[maybe_unused]] const TClassInfo& RepaintMonitorEditorClass =
    PublishClass<TRepaintMonitorEditor>("TRepaintMonitorEditor", "TAnnotationToolEdit");

// When a labelled number edit of the derived pages writes: always while
// the page has its tool and is not filling, or also only while the page
// shows, so that a page the editor keeps hidden leaves those timings and
// widths alone.
enum class TNumberWrites { WithTool, WhileShowing };

// A labelled number edit of the derived pages; its change runs Write with
// the typed value as Writes allows.
std::pair<TEdit*, TUpDown*> MakeDerivedPageNumber(TAnnotationToolEdit* Page, TWinControl* Parent, int32_t Top,
                                                  const char* Caption, int32_t AMin, int32_t AMax, TNumberWrites Writes,
                                                  std::function<void(int32_t)> Write)
{
  auto Pair = MakeLabelledEditUpDown(Parent, 8, Top, QString::fromLatin1(Caption), 96, AMin, AMax);
  // The handler gets its own copies of both control pointers, because Pair is gone once the
  // function has returned. It also holds Page as a plain pointer, so the edit must not fire after
  // its page is destroyed.
  auto [E, U] = Pair;
  E->OnChange = [Page, E, U, Writes, Write](TObject*) {
    // Write runs only after Tool has been found set, so the callers' writers do not test Tool
    // themselves. Showing matters only for WhileShowing: a WithTool number also writes on a page
    // that is not visible.
    if (Page->Tool && !Page->CreatingForm && (Writes == TNumberWrites::WithTool || Page->Showing()))
      Write(TypedUpDownValue(E, U));
  };
  return Pair;
}

} // namespace

// ---------------------------------------------------------------------------
// TPageNumToolEdit

TPageNumToolEdit::TPageNumToolEdit(TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
  TagPaging = AddTabSheet(PageControl1, QStringLiteral("Buttons"));
  // The button sheets take what the sheet leaves below the two rows: in
  // the chart editor's tools page that is less than the page is made for.
  TPanel* ButtonRows = MakeEdgePanel(this, TagPaging, alTop, 56);
  // The two rows sit at 8 and 32 inside a panel 56 high, so a further row needs a taller panel.
  CBButtons = MakeControl<TCheckBox>(ButtonRows, 8, 8, 120, 17, QStringLiteral("&Show buttons"));
  CBButtons->OnClick = [this](TObject*) {
    if (Tool && !CreatingForm)
      static_cast<TPageNumTool*>(Tool)->SetShowButtons(CBButtons->Checked());
  };
  std::tie(EWidth, UDButtonWidth) =
      MakeDerivedPageNumber(this, ButtonRows, 32, "Button &width:", 0, 100, TNumberWrites::WhileShowing,
                            [this](int32_t V) { static_cast<TPageNumTool*>(Tool)->SetButtonWidth(V); });
  PageControl4 = MakeControl<TPageControl>(TagPaging, 4, 60, 320, 150);
  // From here the alignment decides the size: the inner page control fills what the top panel
  // leaves, and the bounds given at creation no longer count.
  PageControl4->SetAlign(alClient);
  TabEnabled = AddTabSheet(PageControl4, QStringLiteral("Enabled Button"));
  TabDisabled = AddTabSheet(PageControl4, QStringLiteral("Disabled Button"));
  TabButtonBorder = AddTabSheet(PageControl4, QStringLiteral("Border"));
  PageControl4->SetActivePage(TabEnabled);
  // Attached after the first sheet has been made active, so that choice cannot start building a
  // brush page while the constructor is still running.
  PageControl4->OnChange = [this](TObject*) { PageControl4Change(); };
}

String TPageNumToolEdit::ClassName() const { return QStringLiteral("TPageNumToolEdit"); }

void TPageNumToolEdit::DoShow()
{
  TAnnotationToolEdit::DoShow();
  if (auto* T = dynamic_cast<TPageNumTool*>(Tool)) {
    {
      // The inner braces end the filling before PageControl4Change runs, so only the check box and
      // the width are set under it, not the building of an embedded page.
      const TPageFilling Filling(CreatingForm);
      CBButtons->SetChecked(T->ShowButtons());
      UDButtonWidth->SetPosition(T->ButtonWidth());
    }
    // Called directly because showing the page need not change the inner sheet. Without it the
    // sheet that is already active could stay empty until the user switched sheets.
    PageControl4Change();
  }
  // Starts the timer on each show, with or without a tool; Timer1Timer then brings the buttons
  // sheet to the front.
  Timer1->SetEnabled(true);
}

void TPageNumToolEdit::Timer1Timer()
{
  // Switched off first, which makes the timer fire once per show. If it kept running, it would
  // pull the user back to the buttons sheet at each tick.
  Timer1->SetEnabled(false);
  PageControl1->SetActivePage(TagPaging);
  // The qualified name runs the annotation page's own version of the sheet change, whatever a
  // derived class may override.
  TAnnotationToolEdit::PageControl1Change();
}

void TPageNumToolEdit::ToolForgotten()
{
  // The embedded pages were made for the brushes and the pen of the tool now being forgotten, so
  // they must go with it. PageControl4Change builds only on a sheet without controls, so a page
  // left behind would keep the next tool from getting its own.
  FreeSheetPages({TabEnabled, TabDisabled, TabButtonBorder}, TSheetReach::EmbeddedForms);
}

void TPageNumToolEdit::PageControl4Change()
{
  auto* T = dynamic_cast<TPageNumTool*>(Tool);
  TTabSheet* Active = PageControl4->ActivePage();
  // A sheet that has controls already holds its page. Going from Enabled to Disabled and back
  // builds two pages: the third call finds controls on the Enabled sheet and returns here.
  if (!T || !Active || Active->ControlCount() > 0)
    return;
  if (Active == TabEnabled)
    TBrushDialog::AddDialog(T->EnabledBrush(), TabEnabled);
  else if (Active == TabDisabled)
    TBrushDialog::AddDialog(T->DisabledBrush(), TabDisabled);
  else if (Active == TabButtonBorder)
    TPenDialog::InsertForm(T->ButtonPen(), TabButtonBorder);
}

// ---------------------------------------------------------------------------
// TCustomLegendToolEditor

TCustomLegendToolEditor::TCustomLegendToolEditor(TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
  TabText = AddTabSheet(PageControl1, QStringLiteral("Options"));
  CBDrag1 = MakeControl<TCheckBox>(TabText, 8, 8, 120, 17, QStringLiteral("Allow &Drag"));
  CBDrag1->OnClick = [this](TObject*) {
    // CustomLegend is null before the first DoShow and after ToolForgotten, so a click at those
    // times changes nothing.
    if (CustomLegend && !CreatingForm)
      CustomLegend->SetAllowDrag(CBDrag1->Checked());
  };
  CBResize1 = MakeControl<TCheckBox>(TabText, 8, 32, 120, 17, QStringLiteral("Allow &Resize"));
  CBResize1->OnClick = [this](TObject*) {
    if (CustomLegend && !CreatingForm)
      CustomLegend->SetAllowResize(CBResize1->Checked());
  };
  TabGrid = AddTabSheet(PageControl1, QStringLiteral("Grid"));
  // Each grid change repaints the tool: the grid itself is not a chart
  // element and repaints nothing of the chart.
  using TTyped = TUpDown* TCustomLegendToolEditor::*;
  // Makes the writer for one grid number. Typed is a pointer to a member, not the TUpDown itself,
  // because the writer is created before std::tie has stored the new control in that member. The
  // handler looks the member up when it runs; capturing its value here would copy a pointer that
  // is not yet set.
  auto GridWriter = [this](void (*Write)(TStringGrid*, int32_t), TTyped Typed) {
    return [this, Write, Typed](int32_t V) {
      // The tool may have no grid: one owned elsewhere and freed leaves it
      // without (the tool hears that, the page asks the tool each time).
      TStringGrid* G = CustomLegend ? CustomLegend->Grid() : nullptr;
      if (!G)
        return;
      Write(G, V);
      // Read back after the write, because the grid may have changed its fixed counts in response.
      // With 2 fixed columns, typing 1 as the column count makes the Fixed cols box follow
      // whatever the grid now holds.
      ShowFixedCounts(this->*Typed);
      CustomLegend->Repaint();
    };
  };
  using TPage = TCustomLegendToolEditor;
  std::tie(EColCount, UDColCount) =
      MakeDerivedPageNumber(this, TabGrid, 8, "&Col count:", -10000, 10000, TNumberWrites::WithTool,
                            GridWriter([](TStringGrid* G, int32_t V) { G->SetColCount(V); }, &TPage::UDColCount));
  std::tie(ERowCount, UDRowCount) =
      MakeDerivedPageNumber(this, TabGrid, 36, "&Row count:", -10000, 10000, TNumberWrites::WithTool,
                            GridWriter([](TStringGrid* G, int32_t V) { G->SetRowCount(V); }, &TPage::UDRowCount));
  std::tie(EFixedCols, UDFixedCols) =
      MakeDerivedPageNumber(this, TabGrid, 64, "Fixed &cols:", 0, 10000, TNumberWrites::WithTool,
                            GridWriter([](TStringGrid* G, int32_t V) { G->SetFixedCols(V); }, &TPage::UDFixedCols));
  std::tie(EFixedRows, UDFixedRows) =
      MakeDerivedPageNumber(this, TabGrid, 92, "Fixed &rows:", 0, 10000, TNumberWrites::WithTool,
                            GridWriter([](TStringGrid* G, int32_t V) { G->SetFixedRows(V); }, &TPage::UDFixedRows));
  std::tie(EGridWidth, UDGridWidth) =
      MakeDerivedPageNumber(this, TabGrid, 120, "&Width:", 0, 10000, TNumberWrites::WithTool,
                            GridWriter([](TStringGrid* G, int32_t V) { G->SetWidth(V); }, &TPage::UDGridWidth));
  std::tie(EGridHeight, UDGridHeight) =
      MakeDerivedPageNumber(this, TabGrid, 148, "&Height:", 0, 10000, TNumberWrites::WithTool,
                            GridWriter([](TStringGrid* G, int32_t V) { G->SetHeight(V); }, &TPage::UDGridHeight));
}

String TCustomLegendToolEditor::ClassName() const { return QStringLiteral("TCustomLegendToolEditor"); }

void TCustomLegendToolEditor::ShowFixedCounts(const TUpDown* Typed)
{
  TStringGrid* G = CustomLegend ? CustomLegend->Grid() : nullptr;
  if (!G)
    return;
  // This runs in the middle of a change handler, so the flag goes back to its earlier state at the
  // end. Without the filling, setting these positions would start the handlers of the two fixed
  // counts and write to the grid again.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  // Typing in Fixed cols refreshes only the rows box, and typing in Fixed rows only the columns
  // box. A change of column count, row count, width or height refreshes both.
  if (Typed != UDFixedCols)
    UDFixedCols->SetPosition(G->FixedCols());
  if (Typed != UDFixedRows)
    UDFixedRows->SetPosition(G->FixedRows());
}

void TCustomLegendToolEditor::DoShow()
{
  TAnnotationToolEdit::DoShow();
  // Null when Tool is missing or of another type; the filling is then skipped and ShowGridSheet
  // hides the grid sheet.
  CustomLegend = dynamic_cast<TCustomLegendTool*>(Tool);
  if (CustomLegend) {
    const TPageFilling Filling(CreatingForm);
    CBDrag1->SetChecked(CustomLegend->AllowDrag());
    CBResize1->SetChecked(CustomLegend->AllowResize());
    // Without a grid the boxes keep the numbers they had, and ShowGridSheet disables the sheet
    // that holds them.
    if (TStringGrid* G = CustomLegend->Grid()) {
      UDColCount->SetPosition(G->ColCount());
      UDRowCount->SetPosition(G->RowCount());
      UDFixedCols->SetPosition(G->FixedCols());
      UDFixedRows->SetPosition(G->FixedRows());
      UDGridWidth->SetPosition(G->Width());
      UDGridHeight->SetPosition(G->Height());
    }
  }
  ShowGridSheet();
}

void TCustomLegendToolEditor::ToolForgotten()
{
  // Cleared before the call below, which reads the pointer and then both disables and hides the
  // sheet.
  CustomLegend = nullptr;
  ShowGridSheet();
}

void TCustomLegendToolEditor::ShowGridSheet()
{
  // A tool without a grid has none to edit: its numbers are off.
  TabGrid->SetEnabled(CustomLegend && CustomLegend->Grid());
  // A missing grid does not hide the sheet: a tool that has none and is not being designed shows
  // it disabled. The sheet disappears when there is no tool or when the tool's state includes
  // csDesigning.
  TabGrid->SetTabVisible(CustomLegend && !(CustomLegend->ComponentState() & csDesigning));
}

// ---------------------------------------------------------------------------
// TBannerEditor

TBannerEditor::TBannerEditor(TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
  TabBanner = AddTabSheet(PageControl1, QStringLiteral("Banner"));
  CBScroll = MakeControl<TCheckBox>(TabBanner, 8, 8, 120, 17, QStringLiteral("&Scroll"));
  CBScroll->OnClick = [this](TObject*) {
    if (Banner && !CreatingForm)
      Banner->SetScroll(CBScroll->Checked());
  };
  std::tie(Edit2, UDDelay) =
      MakeDerivedPageNumber(this, TabBanner, 30, "Scroll &delay:", 1, 32000, TNumberWrites::WhileShowing,
                            [this](int32_t V) { Banner->SetScrollDelay(V); });
  std::tie(EStep, UDStep) =
      MakeDerivedPageNumber(this, TabBanner, 58, "Scroll st&ep:", 1, 1000, TNumberWrites::WhileShowing,
                            [this](int32_t V) { Banner->SetScrollStep(V); });
  TLabel* LCBDirectionCaption = MakeLabel(TabBanner, 8, 90, QStringLiteral("Scroll d&irection:"));
  CBDirection = MakeListControl<TComboFlat>(TabBanner, 104, 86, 110, 21, {"Right to Left", "Left to Right"});
  LCBDirectionCaption->SetFocusControl(CBDirection);
  CBDirection->OnChange = [this](TObject*) {
    // Index 0 gives sdRightLeft and any other index sdLeftRight. DoShow goes the other way by
    // using the direction's numeric value as the index, so the order of the list must agree with
    // the enumeration.
    if (Banner && !CreatingForm)
      Banner->SetScrollDirection(CBDirection->ItemIndex() == 0 ? sdRightLeft : sdLeftRight);
  };
  CBBlink = MakeControl<TCheckBox>(TabBanner, 8, 118, 120, 17, QStringLiteral("&Blink"));
  CBBlink->OnClick = [this](TObject*) {
    if (Banner && !CreatingForm)
      Banner->SetBlink(CBBlink->Checked());
  };
  std::tie(Edit3, UDBlinkOn) =
      MakeDerivedPageNumber(this, TabBanner, 140, "Blink de&lay on:", 1, 32000, TNumberWrites::WhileShowing,
                            [this](int32_t V) { Banner->SetBlinkDelayOn(V); });
  std::tie(Edit4, UDBlinkOff) =
      MakeDerivedPageNumber(this, TabBanner, 168, "Blink delay &off:", 1, 32000, TNumberWrites::WhileShowing,
                            [this](int32_t V) { Banner->SetBlinkDelayOff(V); });
  // Shows the three delays without a thousands separator, so the upper limit reads 32000. The step
  // is left as it was created.
  for (TUpDown* U : {UDDelay, UDBlinkOn, UDBlinkOff})
    U->SetThousands(false);
}

String TBannerEditor::ClassName() const { return QStringLiteral("TBannerEditor"); }

void TBannerEditor::DoShow()
{
  TAnnotationToolEdit::DoShow();
  Banner = dynamic_cast<TBannerTool*>(Tool);
  if (Banner) {
    const TPageFilling Filling(CreatingForm);
    CBScroll->SetChecked(Banner->Scroll());
    UDDelay->SetPosition(Banner->ScrollDelay());
    UDStep->SetPosition(Banner->ScrollStep());
    CBBlink->SetChecked(Banner->Blink());
    UDBlinkOn->SetPosition(Banner->BlinkDelayOn());
    UDBlinkOff->SetPosition(Banner->BlinkDelayOff());
    CBDirection->SetItemIndex(Banner->ScrollDirection());
  }
  // Puts this sheet ahead of the inherited ones on each show, even when there is no banner to
  // edit.
  TabBanner->SetPageIndex(0);
  IMainTab = TabBanner;
}

// ---------------------------------------------------------------------------
// TLinkToolEditor

TLinkToolEditor::TLinkToolEditor(TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
  TabLink = AddTabSheet(PageControl1, QStringLiteral("Link"));
  TLabel* LEURLCaption = MakeLabel(TabLink, 8, 12, QStringLiteral("&URL:"));
  // The boxes keep within the sheet at the chart editor's opening size.
  EURL = MakeControl<TEdit>(TabLink, 60, 8, 225, 21);
  LEURLCaption->SetFocusControl(EURL);
  // The library maker's address until a tool's own replaces it.
  EURL->SetText(QString::fromLatin1(ZuzLibraryMakerSite));
  // Attached after the initial text is set, so that text never reaches a tool. The handler uses
  // EText, which is created further down; this works because Link stays null until DoShow.
  EURL->OnChange = [this](TObject*) {
    if (!Link || CreatingForm)
      return;
    // The address must reach the tool before its text is read back, since the comparison below
    // looks for the effect of this call.
    Link->SetURL(EURL->Text());
    // A link without text takes its address as its text: the text box
    // shows what the tool now holds.
    if (EText->Text() != Link->Text()) {
      // Without the filling, the new text would start EText's own handler, which would pass the
      // address to SetText as if the user had typed it.
      const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
      EText->SetText(Link->Text());
    }
  };
  TLabel* LEHintCaption = MakeLabel(TabLink, 8, 40, QStringLiteral("&Hint:"));
  EHint = MakeControl<TEdit>(TabLink, 60, 36, 225, 21);
  LEHintCaption->SetFocusControl(EHint);
  EHint->OnChange = [this](TObject*) {
    if (Link && !CreatingForm)
      Link->SetHint(EHint->Text());
  };
  TLabel* LETextCaption = MakeLabel(TabLink, 8, 68, QStringLiteral("&Text:"));
  EText = MakeControl<TEdit>(TabLink, 60, 64, 225, 21);
  LETextCaption->SetFocusControl(EText);
  EText->OnChange = [this](TObject*) {
    if (Link && !CreatingForm)
      Link->SetText(EText->Text());
  };
  // Started in the constructor and not in DoShow, so the jump to the link sheet happens once for
  // the page, not at each show.
  Timer1->SetEnabled(true);
}

String TLinkToolEditor::ClassName() const { return QStringLiteral("TLinkToolEditor"); }

void TLinkToolEditor::DoShow()
{
  TAnnotationToolEdit::DoShow();
  // A page shown with no tool in Tag edits none: it writes nothing.
  Link = dynamic_cast<TLinkTool*>(Tool);
  if (Link) {
    // Covers the three boxes together, so neither the address handler nor the other two write back
    // values that have just been read.
    const TPageFilling Filling(CreatingForm);
    EText->SetText(Link->Text());
    EURL->SetText(Link->URL());
    EHint->SetText(Link->Hint());
  }
}

void TLinkToolEditor::Timer1Timer()
{
  // Stops the timer before the sheet changes, so a later choice of sheet by the user stands.
  Timer1->SetEnabled(false);
  PageControl1->SetActivePage(TabLink);
}

// ---------------------------------------------------------------------------
// TRepaintMonitorEditor

TRepaintMonitorEditor::TRepaintMonitorEditor(TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
  SetCaption(QStringLiteral("Monitor Editor"));
  HideTextTab = true;
  TabMonitor = AddTabSheet(PageControl1, QStringLiteral("Monitor"));
  TLabel* LTBIntervalCaption = MakeLabel(TabMonitor, 8, 12, QStringLiteral("&Interval:"));
  // Bar and label keep within the sheet at the chart editor's opening
  // size, the longest interval ("10000 msec") included.
  TBInterval = MakeTrackBar(TabMonitor, 60, 4, 160, 30, 1, 10000, 500);
  LTBIntervalCaption->SetFocusControl(TBInterval);
  TBInterval->SetLineSize(10);
  TBInterval->SetPageSize(250);
  // Set while no handler is attached, because OnChange refreshes LInterval, which is created only
  // on the next line.
  TBInterval->SetPosition(1000);
  LInterval = MakeLabel(TabMonitor, 224, 12, String());
  TBInterval->OnChange = [this](TObject*) {
    // The label follows the bar even while the page is filling or has no tool; only the write to
    // the monitor depends on those conditions.
    SetLabelInterval();
    if (auto* T = dynamic_cast<TRepaintMonitor*>(Tool); T && !CreatingForm)
      T->SetInterval(TBInterval->Position());
  };
  RGMode = MakeListControl<TRadioGroup>(TabMonitor, 8, 40, 180, 100,
                                        {"Frames per Second", "Msec per Frame", "Used Memory", "Total Memory"},
                                        QStringLiteral("&Mode:"));
  RGMode->OnClick = [this](TObject*) {
    // The index is negative when no mode is selected, and such a value must not be cast. Otherwise
    // the position is the mode's number, so choosing "Used Memory" passes 2; the captions must
    // keep the order of TRepaintMonitorMode.
    if (auto* T = dynamic_cast<TRepaintMonitor*>(Tool); T && !CreatingForm && RGMode->ItemIndex() >= 0)
      T->SetMode(static_cast<TRepaintMonitorMode>(RGMode->ItemIndex()));
  };
  CBShowChart = MakeControl<TCheckBox>(TabMonitor, 8, 148, 120, 17, QStringLiteral("Show &Chart"));
  CBShowChart->OnClick = [this](TObject*) {
    if (auto* T = dynamic_cast<TRepaintMonitor*>(Tool); T && !CreatingForm)
      T->SetShowChart(CBShowChart->Checked());
  };
  // Gives the label its first text, "1000 msec", as the position was set before the handler
  // existed.
  SetLabelInterval();
}

String TRepaintMonitorEditor::ClassName() const { return QStringLiteral("TRepaintMonitorEditor"); }

void TRepaintMonitorEditor::SetLabelInterval()
{
  LInterval->SetCaption(IntToStr(TBInterval->Position()) + QStringLiteral(" msec"));
}

void TRepaintMonitorEditor::DoShow()
{
  TAnnotationToolEdit::DoShow();
  if (auto* T = dynamic_cast<TRepaintMonitor*>(Tool)) {
    const TPageFilling Filling(CreatingForm);
    TBInterval->SetPosition(T->Interval());
    // Refreshes the label directly, so it is right even if setting the position raises no change,
    // for example when the tool's interval equals the bar's current one.
    SetLabelInterval();
    RGMode->SetItemIndex(T->Mode());
    CBShowChart->SetChecked(T->ShowChart());
  }
  IMainTab = TabMonitor;
}
