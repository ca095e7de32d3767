/*
 * Puts the settings of nine kinds of chart tool on screen, one form for each, and writes changes
 * back at once. The forms are independent but follow one scheme: the constructor builds controls
 * whose handlers write to the tool kept in a member, DoShow takes the tool from the form and loads
 * the controls, and Notification forgets a freed tool along with what was built on its parts. Most
 * handlers are silenced by a flag while DoShow loads. Pages for pens and brushes are inserted when
 * their sheet is opened, and TakeShownTool decides at each show whether they must be built anew.
 */
#include "chart/editor/tools/PlainToolPages.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzShape.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/series/PieSeries.h"
#include "chart/series/surface/Custom3DGridSeries.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/TransposeSeriesTool.h"
#include "chart/tools/ZuzCombo.h"
#include "chart/tools/ZuzScrollBar.h"
#include "chart/editor/tools/ToolPageKit.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/GraphicControls.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <cmath>
#include <tuple>

namespace {

// These references are there for their initializers: PublishClass runs for each form during static
// initialization. Nothing here reads the references afterwards, which is why they are marked
// maybe_unused.
[[maybe_unused]] const TClassInfo& RotateToolEditorClass =
    PublishClass<TRotateToolEditor>("TRotateToolEditor", "TForm");
[[maybe_unused]] const TClassInfo& GridTransposeToolEditClass =
    PublishClass<TGridTransposeToolEdit>("TGridTransposeToolEdit", "TForm");
[[maybe_unused]] const TClassInfo& TransposeSeriesToolEditClass =
    PublishClass<TTransposeSeriesToolEdit>("TTransposeSeriesToolEdit", "TForm");
[[maybe_unused]] const TClassInfo& PieToolEditorClass = PublishClass<TPieToolEditor>("TPieToolEditor", "TForm");
[[maybe_unused]] const TClassInfo& SelectorToolEditorClass =
    PublishClass<TSelectorToolEditor>("TSelectorToolEditor", "TForm");
[[maybe_unused]] const TClassInfo& ComboToolEditorClass = PublishClass<TComboToolEditor>("TComboToolEditor", "TForm");
[[maybe_unused]] const TClassInfo& ArrowToolEditorClass = PublishClass<TArrowToolEditor>("TArrowToolEditor", "TForm");
[[maybe_unused]] const TClassInfo& DataTableEditorClass = PublishClass<TDataTableEditor>("TDataTableEditor", "TForm");
[[maybe_unused]] const TClassInfo& ScrollbarEditorClass = PublishClass<TScrollbarEditor>("TScrollbarEditor", "TForm");

// The rotate tool lists its buttons Left, Middle, Right, which is not the
// order of the mouse button kinds.
constexpr TMouseButton RotateButtonOfItem[] = {mbLeft, mbMiddle, mbRight};

// The reverse of RotateButtonOfItem: mbMiddle is found at index 1 and so selects "Middle". A
// button that is not in the table falls back to item 0, "Left", so the result can be used as an
// item index without a further test.
int32_t RotateItemOfButton(TMouseButton Button)
{
  for (int32_t I = 0; I < 3; ++I) {
    if (RotateButtonOfItem[I] == Button)
      return I;
  }
  return 0;
}

// A plain tool page: client aligned, in the dialog colour.
void SetUpPlainToolPage(TForm* Form, int32_t Width, int32_t Height)
{
  Form->SetClientWidth(Width);
  Form->SetClientHeight(Height);
  Form->SetColor(clBtnFace);
  Form->SetAlign(alClient);
}

// A captioned track bar 180 wide at (8, Top) on Parent.
TTrackBar* PlainToolTrack(TWinControl* Parent, int32_t Top, const char* Caption, int32_t AMin, int32_t AMax,
                          int32_t Frequency)
{
  // The caption sits 6 below the bar's top to stand beside the middle of the 30 high bar: for Top
  // 44 the label is at 50 and the bar runs from 44 to 74. Linking the two lets the caption's
  // accelerator key focus the bar.
  TLabel* Label = MakeLabel(Parent, 8, Top + 6, QString::fromLatin1(Caption));
  TTrackBar* Bar = MakeTrackBar(Parent, 100, Top, 180, 30, AMin, AMax, Frequency);
  Label->SetFocusControl(Bar);
  return Bar;
}

// A page takes its tool from Tag at every show. Shown for another tool than
// before, the part pages its sheets hold were built on the former tool's
// parts (and were hidden when it let go of that tool): they go, and the
// sheet shown now is built again for this tool, as the others are when
// they open. That holds as well after a show with no tool, which took the
// part pages away: the sheet left open would otherwise stand blank.
template <class T>
T* TakeShownTool(TForm* Page, T*& Field, std::initializer_list<TWinControl*> PartSheets, TPageControl* Pages)
{
  // The former tool must be read before Field is overwritten, as the comparison of the two decides
  // everything below. The same tool shown again changes nothing; a show with none leaves Field
  // null and builds nothing; a tool shown after none differs from null and so gets its open sheet
  // built.
  T* Was = Field;
  Field = EditedObject<T>(Page);
  DropFormerPartPages(Was, Field, PartSheets, TSheetReach::EveryControl);
  // Showing the form again does not change the active sheet, so the page control raises no change
  // of its own. Calling its handler directly builds the page for the sheet that was left open.
  // Field is already the new tool here, and the handlers read the part to edit from it.
  if (Field && Field != Was && Pages->OnChange)
    Pages->OnChange(Pages);
  return Field;
}

} // namespace

// ---------------------------------------------------------------------------
// TRotateToolEditor

TRotateToolEditor::TRotateToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 300, 200);
  PageControl1 = MakeToolPages(this, 0);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabCursor = AddTabSheet(PageControl1, QStringLiteral("Cursor"));
  TabOutline = AddTabSheet(PageControl1, QStringLiteral("Outline"));
  // The pen page is asked for whenever the sheet is opened, and InsertPenPageOnce keeps a second
  // opening from adding another. The pen is read from the tool at that moment, so nothing is built
  // for a tool whose outline is never looked at.
  PageControl1->OnChange = [this](TObject*) {
    if (Tool && PageControl1->ActivePage() == TabOutline)
      InsertPenPageOnce(TabOutline, Tool->Pen());
  };
  CBInverted = MakeToolCheck(TabOptions, 8, 8, QStringLiteral("&Inverted"));
  CBInverted->OnClick = [this](TObject*) {
    if (Tool && !CreatingForm)
      Tool->SetInverted(CBInverted->Checked());
  };
  TLabel* LStyle = MakeLabel(TabOptions, 8, 36, QStringLiteral("&Style:"));
  CBStyle = MakeListControl<TComboFlat>(TabOptions, 70, 32, 100, 21, {"All", "Rotation", "Elevation"});
  LStyle->SetFocusControl(CBStyle);
  // The item index is the style's value, so the captions have to stay in the order of
  // TRotateToolStyles. An index of -1, with nothing selected, is not cast.
  CBStyle->OnChange = [this](TObject*) {
    if (Tool && !CreatingForm && CBStyle->ItemIndex() >= 0)
      Tool->SetStyle(static_cast<TRotateToolStyles>(CBStyle->ItemIndex()));
  };
  TLabel* LButton = MakeLabel(TabOptions, 8, 64, QStringLiteral("&Button:"));
  CBButton = MakeListControl<TComboFlat>(TabOptions, 70, 60, 100, 21, {"Left", "Middle", "Right"});
  LButton->SetFocusControl(CBButton);
  // Here the index goes through the table instead of a cast, because the items are not in the
  // order of TMouseButton. The bounds test keeps the lookup within its three entries: item 2 gives
  // mbRight, and -1 writes nothing.
  CBButton->OnChange = [this](TObject*) {
    const int32_t I = CBButton->ItemIndex();
    if (Tool && !CreatingForm && I >= 0 && I < 3)
      Tool->SetButton(RotateButtonOfItem[I]);
  };
  std::tie(ESpeed, UDSpeed) = MakeLabelledEditUpDown(TabOptions, 8, 88, QStringLiteral("Sp&eed:"), 62, 0, 300, 5);
  ESpeed->OnChange = [this](TObject*) {
    if (Tool && !CreatingForm)
      Tool->SetSpeed(TypedUpDownValue(ESpeed, UDSpeed));
  };
  TLabel* LInertia = MakeLabel(TabOptions, 8, 122, QStringLiteral("&Inertia:"));
  SBInertia = MakeControl<TScrollBar>(TabOptions, 70, 120, 150, 17);
  LInertia->SetFocusControl(SBInertia);
  SBInertia->SetParams(0, 0, 100);
  LabelInertia = MakeLabel(TabOptions, 228, 122, QStringLiteral("0"));
  // The number beside the bar is updated before the test, so it follows the bar during a fill and
  // without a tool as well; only the write to the tool is held back.
  SBInertia->OnChange = [this](TObject*) {
    LabelInertia->SetCaption(IntToStr(SBInertia->Position()));
    if (Tool && !CreatingForm)
      Tool->SetInertia(SBInertia->Position());
  };
  TLabel* LCursor = MakeLabel(TabCursor, 8, 12, QStringLiteral("&Cursor:"));
  CBCursor = MakeControl<TComboFlat>(TabCursor, 60, 8, 130, 21);
  LCursor->SetFocusControl(CBCursor);
  CBCursor->SetSorted(true);
  // The preview is drawn from the tool's cursor, so ShowCursor has to come after the new cursor
  // has been stored.
  CBCursor->OnChange = [this](TObject*) {
    if (!Tool || CreatingForm)
      return;
    Tool->SetCursor(ZuzSetCursor(Tool->Cursor(), CBCursor->CurrentItem()));
    ShowCursor();
  };
  SpeedButton1 = MakeControl<TSpeedButton>(TabCursor, 194, 8, 23, 22, QStringLiteral("..."));
  SpeedButton1->OnClick = [this](TObject*) {
    if (!Tool)
      return;
    // The tool may go while the dialog waits, and the tools editor frees
    // its page with it; or the page is shown for another tool by then,
    // which must not take the cursor chosen for this one.
    TRotateTool* Asked = Tool;
    // Both watches must be made before the dialog opens, since they can only report what is freed
    // while they exist. The tool needs its own: a freed tool's address could be used again by a
    // new one, and comparing pointers alone would not notice.
    const TWaitWatch PageLives(this);
    const TWaitWatch ToolLives(Asked);
    const TCursor Chosen = TMouseCursorEdit::Choose(this, Asked->Cursor());
    // The order matters: Tool is a member of this page, so it may be read only once the page is
    // known to be alive. The || stops at the first true test and never reaches Tool on a freed
    // page.
    if (PageLives.Freed() || ToolLives.Freed() || Tool != Asked)
      return;
    Tool->SetCursor(Chosen);
    {
      // The braces limit the fill to the list, so that the flag is released before the preview is
      // drawn. Without the flag, a selection made by the refill could come back through CBCursor's
      // handler as a user's choice.
      const TPageFilling Filling(CreatingForm);
      ZuzFillCursors(CBCursor, Tool->Cursor());
    }
    ShowCursor();
  };
  auto* Preview = MakeControl<TGroupBox>(TabCursor, 8, 40, 80, 76, QStringLiteral("Preview:"));
  ImageCursor = MakeControl<TImage>(Preview, 8, 22, 64, 48);
  ImageCursor->SetCenter(true);
  PageControl1->SetActivePage(TabOptions);
}

TRotateToolEditor::~TRotateToolEditor() = default;

String TRotateToolEditor::ClassName() const { return QStringLiteral("TRotateToolEditor"); }

// Reads the tool rather than the combo box, so the preview is right after a choice in the list,
// after the dialog and after a show alike. With no tool the old picture stays.
void TRotateToolEditor::ShowCursor()
{
  if (Tool)
    ZuzPreviewCursor(Tool->Cursor(), ImageCursor->Picture());
}

void TRotateToolEditor::DoShow()
{
  TForm::DoShow();
  // Only the outline sheet holds a page built on a part of the tool, so it alone is named here.
  // Without a tool the controls keep their former values, but their handlers write nothing because
  // Tool is null.
  if (!TakeShownTool(this, Tool, {TabOutline}, PageControl1))
    return;
  Tool->FreeNotification(this);
  {
    const TPageFilling Filling(CreatingForm);
    CBInverted->SetChecked(Tool->Inverted());
    CBStyle->SetItemIndex(Tool->Style());
    CBButton->SetItemIndex(RotateItemOfButton(Tool->Button()));
    UDSpeed->SetPosition(Tool->Speed());
    SBInertia->SetPosition(Tool->Inertia());
    // Set directly as well, since a bar that already stands at the tool's inertia, 0 for example,
    // need not raise a change to update the label.
    LabelInertia->SetCaption(IntToStr(SBInertia->Position()));
    ZuzFillCursors(CBCursor, Tool->Cursor());
  }
  ShowCursor();
}

void TRotateToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, Tool, AComponent, Operation))
    return;
  // The outline page edits the pen of the tool being freed and must not outlive it. The other
  // controls may stay, as they reach the tool only through Tool, which has been cleared by now.
  FreeSheetPages({TabOutline}, TSheetReach::EveryControl);
}

// ---------------------------------------------------------------------------
// TGridTransposeToolEdit

TGridTransposeToolEdit::TGridTransposeToolEdit(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 300, 80);
  Label1 = MakeLabel(this, 8, 12, QStringLiteral("&Grid 3D Series:"));
  CBSeries = MakeControl<TComboFlat>(this, 100, 8, 160, 21);
  Label1->SetFocusControl(CBSeries);
  BTranspose = MakeControl<TButton>(this, 8, 40, 110, 25, QStringLiteral("&Transpose now"));
  BTranspose->SetEnabled(false);
  // The chosen entry carries its series as an object. The cast yields null when there is no
  // selection or the object is not a grid, and the tool is then given no series. The button
  // follows the selection, so a transpose can be asked for only with an entry chosen.
  CBSeries->OnChange = [this](TObject*) {
    if (!Tool)
      return;
    Tool->SetSeries(dynamic_cast<TCustom3DGridSeries*>(CBSeries->SelectedObject()));
    BTranspose->SetEnabled(CBSeries->ItemIndex() >= 0);
  };
  BTranspose->OnClick = [this](TObject*) {
    if (Tool)
      Tool->Transpose();
  };
}

TGridTransposeToolEdit::~TGridTransposeToolEdit() = default;

String TGridTransposeToolEdit::ClassName() const { return QStringLiteral("TGridTransposeToolEdit"); }

void TGridTransposeToolEdit::DoShow()
{
  TForm::DoShow();
  Tool = EditedObject<TGridTransposeTool>(this);
  if (Tool)
    Tool->FreeNotification(this);
  // Every show lists anew: a tool in no chart, shown after one in a chart,
  // would be offered the grids of that other chart.
  CBSeries->Items()->Clear();
  // Without a tool or without a chart the list stays empty, the loop is skipped and the button
  // ends up disabled below. The entries are the chart's own series objects and not copies, so they
  // have to be dropped when a series is freed.
  if (TCustomAxisPanel* Chart = Tool ? Tool->ParentChart() : nullptr) {
    for (TChartSeries* S : Chart->SeriesList()) {
      if (dynamic_cast<TCustom3DGridSeries*>(S))
        CBSeries->Items()->AddObject(SeriesTitleOrName(S), S);
    }
    WatchListedSeries(CBSeries);
    // IndexOfObject gives -1 when the tool has no series or one that is not listed. Nothing is
    // selected then, and the button is disabled by the same index.
    CBSeries->SetItemIndex(CBSeries->Items()->IndexOfObject(Tool->Series()));
  }
  BTranspose->SetEnabled(CBSeries->ItemIndex() >= 0);
}

void TGridTransposeToolEdit::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // The list named the grids of that tool's chart: none are offered now,
  // as when the page opens with no tool.
  if (ForgetFreedObject(this, Tool, AComponent, Operation))
    CBSeries->Items()->Clear();
  // Any component may arrive here, not just the tool: a listed series that is freed must lose its
  // entry, or the list would go on offering a dangling pointer.
  DropFreedEntry(CBSeries, AComponent);
  // Worked out again at each removal, because the entry that has just gone may have been the
  // selected one, and the tool itself may have been cleared a moment before.
  BTranspose->SetEnabled(Tool && CBSeries->ItemIndex() >= 0);
}

// ---------------------------------------------------------------------------
// TTransposeSeriesToolEdit

TTransposeSeriesToolEdit::TTransposeSeriesToolEdit(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 200, 60);
  BTranspose = MakeControl<TButton>(this, 8, 8, 110, 25, QStringLiteral("&Transpose now"));
  BTranspose->OnClick = [this](TObject*) {
    if (Tool)
      Tool->Transpose();
  };
}

TTransposeSeriesToolEdit::~TTransposeSeriesToolEdit() = default;

String TTransposeSeriesToolEdit::ClassName() const { return QStringLiteral("TTransposeSeriesToolEdit"); }

// There is nothing to load, so showing the page only records the tool. Tool becomes null when the
// form has none, and the button then does nothing.
void TTransposeSeriesToolEdit::DoShow()
{
  TForm::DoShow();
  Tool = EditedObject<TTransposeSeriesTool>(this);
  if (Tool)
    Tool->FreeNotification(this);
}

void TTransposeSeriesToolEdit::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The result is not needed: no page or list here depends on the tool, and clearing the pointer
  // is enough to stop the button from using it.
  ForgetFreedObject(this, Tool, AComponent, Operation);
}

// ---------------------------------------------------------------------------
// TPieToolEditor

TPieToolEditor::TPieToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 300, 200);
  PageControl1 = MakeToolPages(this, 0);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  PageControl1->OnChange = [this](TObject*) {
    if (Tool && PageControl1->ActivePage() == TabBorder)
      InsertPenPageOnce(TabBorder, Tool->Pen());
  };
  LSeries = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Series:"));
  CBPieSeries = MakeControl<TComboFlat>(TabOptions, 60, 8, 145, 21);
  LSeries->SetFocusControl(CBPieSeries);
  // The selected object is handed to the tool as its series, and no selection passes null. The
  // list is filled with pie series only, which is why a cast to the general series type is enough
  // here.
  CBPieSeries->OnChange = [this](TObject*) {
    if (Tool)
      Tool->SetSeries(dynamic_cast<TChartSeries*>(CBPieSeries->SelectedObject()));
  };
  RGStyle = MakeListControl<TRadioGroup>(TabOptions, 8, 40, 120, 60, {"Focus", "Explode"}, QStringLiteral("&Style:"));
  // The index is cast to TPieToolStyle, so "Focus" and "Explode" must stay in the order of its
  // values. A group with no item chosen has index -1 and is not written.
  RGStyle->OnClick = [this](TObject*) {
    if (Tool && RGStyle->ItemIndex() >= 0)
      Tool->SetStyle(static_cast<TPieToolStyle>(RGStyle->ItemIndex()));
  };
  PageControl1->SetActivePage(TabOptions);
}

TPieToolEditor::~TPieToolEditor() = default;

String TPieToolEditor::ClassName() const { return QStringLiteral("TPieToolEditor"); }

void TPieToolEditor::DoShow()
{
  TForm::DoShow();
  LSeries->SetCaption(ZuzMsg_GalleryPie);
  // The pie series of the chart of a tool shown before are not this
  // page's to offer, with no tool as with another.
  CBPieSeries->Items()->Clear();
  if (!TakeShownTool(this, Tool, {TabBorder}, PageControl1))
    return;
  Tool->FreeNotification(this);
  if (TCustomAxisPanel* Chart = Tool->ParentChart()) {
    for (TChartSeries* S : Chart->SeriesList()) {
      if (dynamic_cast<TPieSeries*>(S))
        CBPieSeries->Items()->AddObject(SeriesTitleOrName(S, true), S);
    }
  }
  WatchListedSeries(CBPieSeries);
  // A tool without a chart, or a chart without pie series, leaves nothing to choose from, and the
  // box is disabled. It is tested at each show, so it comes back once there is something to list.
  CBPieSeries->SetEnabled(CBPieSeries->Items()->Count() > 0);
  CBPieSeries->SetItemIndex(CBPieSeries->Items()->IndexOfObject(Tool->Series()));
  RGStyle->SetItemIndex(Tool->Style());
}

void TPieToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (ForgetFreedObject(this, Tool, AComponent, Operation)) {
    FreeSheetPages({TabBorder}, TSheetReach::EveryControl);
    // The list named the pie series of that tool's chart.
    CBPieSeries->Items()->Clear();
  }
  // Runs for each removed component, whether or not it was the tool, so that a pie series deleted
  // from the chart leaves the list while the page is open. After the list has been cleared above,
  // there is no entry left to find.
  DropFreedEntry(CBPieSeries, AComponent);
}

// ---------------------------------------------------------------------------
// TSelectorToolEditor

TSelectorToolEditor::TSelectorToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 300, 170);
  // Wide enough that "Handles..." ends clear of the pen symbol at the
  // button's right end.
  ButtonPen1 = MakeControl<TButtonPen>(this, 8, 8, 100, 25, QStringLiteral("&Handles..."));
  ButtonColor1 = MakeControl<TButtonColor>(this, 116, 8, 90, 25, QStringLiteral("&Color..."));
  std::tie(Edit1, UDSize) = MakeLabelledEditUpDown(this, 8, 42, QStringLiteral("&Size:"), 50, 1, 100);
  // A starting value for a form that has not been shown yet. It is set before Edit1 has its
  // handler, so it cannot be taken for input; DoShow replaces it with the tool's handle size.
  UDSize->SetPosition(3);
  Edit1->OnChange = [this](TObject*) {
    if (Selector && Showing() && !CreatingForm)
      Selector->SetHandleSize(TypedUpDownValue(Edit1, UDSize));
  };
  CBAllowDrag = MakeToolCheck(this, 8, 72, QStringLiteral("&Allow Drag"));
  CBAllowDrag->OnClick = [this](TObject*) {
    if (Selector && !CreatingForm)
      Selector->SetAllowDrag(CBAllowDrag->Checked());
  };
  CBResizeChart = MakeToolCheck(this, 8, 94, QStringLiteral("Allow &Resize Chart"));
  CBResizeChart->OnClick = [this](TObject*) {
    if (Selector && !CreatingForm)
      Selector->SetAllowResizeChart(CBResizeChart->Checked());
  };
  TLabel* LCursor = MakeLabel(this, 8, 124, QStringLiteral("C&ursor:"));
  CBCursor = MakeControl<TComboFlat>(this, 58, 120, 130, 21);
  LCursor->SetFocusControl(CBCursor);
  CBCursor->OnChange = [this](TObject*) {
    if (Selector && !CreatingForm)
      Selector->SetCursor(ZuzSetCursor(Selector->Cursor(), CBCursor->CurrentItem()));
  };
  SpeedButton1 = MakeControl<TSpeedButton>(this, 192, 120, 23, 22, QStringLiteral("..."));
  SpeedButton1->OnClick = [this](TObject*) {
    if (!Selector)
      return;
    // The selector may go while the dialog waits, and the tools editor
    // frees its page with it; or the page is shown for another selector by
    // then, which must not take the cursor chosen for this one.
    TSelectorTool* Asked = Selector;
    // As on the rotate page, the watches have to exist before the dialog opens, and the page is
    // tested before Selector is read, because Selector is a member of a page that may be gone when
    // Choose returns.
    const TWaitWatch PageLives(this);
    const TWaitWatch ToolLives(Asked);
    const TCursor Chosen = TMouseCursorEdit::Choose(this, Asked->Cursor());
    if (PageLives.Freed() || ToolLives.Freed() || Selector != Asked)
      return;
    Selector->SetCursor(Chosen);
    // In force until the handler returns, so the refill cannot write a selection back to the
    // selector that has just received the chosen cursor.
    const TPageFilling Filling(CreatingForm);
    ZuzFillCursors(CBCursor, Selector->Cursor());
  };
}

TSelectorToolEditor::~TSelectorToolEditor() = default;

String TSelectorToolEditor::ClassName() const { return QStringLiteral("TSelectorToolEditor"); }

void TSelectorToolEditor::DoShow()
{
  TForm::DoShow();
  Selector = EditedObject<TSelectorTool>(this);
  if (!Selector)
    return;
  Selector->FreeNotification(this);
  const TPageFilling Filling(CreatingForm);
  // Unlike the other controls, the two buttons hold on to the selector's parts themselves: its
  // pen, and the Color property of its brush. They don't go through the Selector pointer, so
  // clearing that pointer does not release them.
  ButtonPen1->LinkPen(Selector->Pen());
  ButtonColor1->LinkProperty(Selector->Brush(), QStringLiteral("Color"));
  UDSize->SetPosition(Selector->HandleSize());
  CBAllowDrag->SetChecked(Selector->AllowDrag());
  CBResizeChart->SetChecked(Selector->AllowResizeChart());
  ZuzFillCursors(CBCursor, Selector->Cursor());
}

void TSelectorToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, Selector, AComponent, Operation))
    return;
  // Both buttons are given nothing to edit, because the pen and brush they were linked to belong
  // to the selector being freed. A later show links them to the next one.
  ButtonPen1->LinkPen(nullptr);
  ButtonColor1->LinkProperty(nullptr, String());
}

// ---------------------------------------------------------------------------
// TComboToolEditor

TComboToolEditor::TComboToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 320, 220);
  PageControl1 = MakeToolPages(this, 0);
  TabItems = AddTabSheet(PageControl1, QStringLiteral("Items"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  // The shape page is made at the first opening of the sheet and kept in ShapeForm, which serves
  // as the mark that it exists. Wherever the page is given up, ShapeForm has to be cleared too, or
  // the sheet would stay blank.
  PageControl1->OnChange = [this](TObject*) {
    if (Combo && PageControl1->ActivePage() == TabFormat && !ShapeForm)
      ShapeForm = TFormZuzShape::CreateForm(this, Combo->Shape(), TabFormat);
  };
  TPanel* Top = MakeEdgePanel(this, TabItems, alTop, 33);
  TLabel* LSelected = MakeLabel(Top, 8, 10, QStringLiteral("&Selected:"));
  ComboSelected = MakeControl<TComboFlat>(Top, 64, 6, 130, 21);
  LSelected->SetFocusControl(ComboSelected);
  ComboSelected->OnChange = [this](TObject*) {
    if (Combo && !ICreating)
      Combo->SetItemIndex(ComboSelected->ItemIndex());
  };
  CBAutoHide = MakeControl<TCheckBox>(Top, 204, 8, 90, 17, QStringLiteral("&Auto Hide"));
  CBAutoHide->OnClick = [this](TObject*) {
    if (Combo && !ICreating)
      Combo->SetAutoHide(CBAutoHide->Checked());
  };
  Items = MakeControl<TMemo>(TabItems, 0, 33, 300, 150);
  Items->SetAlign(alClient);
  // Every edit of the memo replaces the tool's whole item list, and the selection box is then
  // rebuilt from the tool, so it offers the new lines at once. The ICreating test keeps text
  // loaded by the page from being written back.
  Items->OnChange = [this](TObject*) {
    if (!Combo || ICreating)
      return;
    Combo->SetItems(Items->Lines());
    ReloadSelected();
  };
  PageControl1->SetActivePage(TabItems);
}

TComboToolEditor::~TComboToolEditor() = default;

String TComboToolEditor::ClassName() const { return QStringLiteral("TComboToolEditor"); }

// Empties both lists when there is no tool to show. The flag is set because clearing the memo and
// the box may raise changes, and RestoreAtEnd leaves it as it was found, so the method can be
// called inside or outside a fill.
void TComboToolEditor::ShowNoItems()
{
  const TPageFilling Filling(ICreating, TPageFilling::RestoreAtEnd);
  Items->Lines()->Clear();
  ComboSelected->Items()->Clear();
}

// Needs a Combo, which the callers have tested. It runs alone after an edit but also in the middle
// of DoShow's fill. Restoring the flag, instead of ending the fill, keeps the handlers silent for
// the settings DoShow still has to load after it.
void TComboToolEditor::ReloadSelected()
{
  const TPageFilling Filling(ICreating, TPageFilling::RestoreAtEnd);
  ComboSelected->Items()->Assign(*Combo->Items());
  ComboSelected->SetItemIndex(Combo->ItemIndex());
}

void TComboToolEditor::DoShow()
{
  TForm::DoShow();
  // ShapeForm has to be cleared before TakeShownTool runs. That call takes the old shape page away
  // and then runs the page control's handler, which builds a new one only if ShapeForm is null.
  // With the old pointer still set, a format sheet left open would stay empty.
  TZuzCombo* Was = Combo;
  if (Was && Was != EditedObject<TZuzCombo>(this))
    ShapeForm = nullptr;
  if (!TakeShownTool(this, Combo, {TabFormat}, PageControl1)) {
    ShowNoItems();
    return;
  }
  Combo->FreeNotification(this);
  const TPageFilling Filling(ICreating);
  // Loading the memo would otherwise reach its handler, which assigns the memo's lines to the tool
  // they have just come from. The flag set above stops that.
  Items->SetLines(Combo->Items());
  ReloadSelected();
  CBAutoHide->SetChecked(Combo->AutoHide());
}

void TComboToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // The shape page can go by itself, without the tool. Forgetting it here lets the next opening of
  // the sheet build another and keeps the pointer from dangling.
  if (AComponent == ShapeForm)
    ShapeForm = nullptr;
  if (!ForgetFreedObject(this, Combo, AComponent, Operation))
    return;
  ShapeForm = nullptr;
  FreeSheetPages({TabFormat}, TSheetReach::EveryControl);
  ShowNoItems();
}

// ---------------------------------------------------------------------------
// TArrowToolEditor

TArrowToolEditor::TArrowToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 320, 220);
  PageControl1 = MakeToolPages(this, 0);
  TabPosition = AddTabSheet(PageControl1, QStringLiteral("Position"));
  TabSize = AddTabSheet(PageControl1, QStringLiteral("Size"));
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  // Only the sheet in front is built. The pen and brush are read from the arrow now shown, and
  // without an arrow the sheets stay as they are.
  PageControl1->OnChange = [this](TObject*) {
    if (!Arrow)
      return;
    if (PageControl1->ActivePage() == TabBorder)
      InsertPenPageOnce(TabBorder, Arrow->Pen());
    else if (PageControl1->ActivePage() == TabPattern)
      InsertBrushPageOnce(TabPattern, Arrow->Brush());
  };
  // Each coordinate edit writes one coordinate of one end.
  auto Coordinate = [this](int32_t Top, const char* Caption, TPointXY* (TArrowTool::*End)() const, bool IsX) {
    // Builds one labelled edit and hands back its two controls. End is a pointer to the method
    // that returns the point, called at each change, so the edit follows whichever arrow the page
    // shows. "From X" passes FromPoint and true, and typing 50 therefore calls
    // Arrow->FromPoint()->SetX(50).
    auto [E, U] = MakeLabelledEditUpDown(TabPosition, 8, Top, QString::fromLatin1(Caption), 60, -32700, 32700);
    // E and U are captured as copies with initializers, because C++17 does not let a lambda
    // capture the names of a structured binding directly. The copies are needed anyway, as the
    // handler runs long after this call has returned.
    E->OnChange = [this, E = E, U = U, End, IsX](TObject*) {
      if (!Arrow || !Showing() || CreatingForm)
        return;
      TPointXY* P = (Arrow->*End)();
      if (IsX)
        P->SetX(TypedUpDownValue(E, U));
      else
        P->SetY(TypedUpDownValue(E, U));
    };
    return std::pair<TEdit*, TUpDown*>(E, U);
  };
  std::tie(EFromX, UDFromX) = Coordinate(8, "From &X:", &TArrowTool::FromPoint, true);
  std::tie(EFromY, UDFromY) = Coordinate(36, "From &Y:", &TArrowTool::FromPoint, false);
  std::tie(EToX, UDToX) = Coordinate(64, "T&o X:", &TArrowTool::ToPoint, true);
  std::tie(EToY, UDToY) = Coordinate(92, "&To Y:", &TArrowTool::ToPoint, false);

  TBWidth = PlainToolTrack(TabSize, 8, "&Width:", 0, 1000, 50);
  // These bar handlers, and the check boxes further on, have no Showing() test as the coordinate
  // edits do; the CreatingForm flag alone keeps DoShow's loading from being written back.
  TBWidth->OnChange = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetWidth(TBWidth->Position());
  };
  TBHeight = PlainToolTrack(TabSize, 44, "&Height:", 0, 1000, 50);
  TBHeight->OnChange = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetHeight(TBHeight->Position());
  };
  TBPercent = PlainToolTrack(TabSize, 80, "&Percent body:", 0, 100, 5);
  TBPercent->OnChange = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetPercent(TBPercent->Position());
  };
  TBAngle = PlainToolTrack(TabOptions, 8, "&Angle:", 0, 360, 20);
  TBAngle->OnChange = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetAngle(TBAngle->Position());
  };
  // Z can lie on either side of zero, so this is the one bar here whose range starts below it:
  // -1000 to 1000.
  TBZ = PlainToolTrack(TabOptions, 40, "&Z:", -1000, 1000, 100);
  TBZ->OnChange = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetZ(TBZ->Position());
  };
  TBTransp = PlainToolTrack(TabOptions, 72, "&Transparency:", 0, 100, 5);
  TBTransp->OnChange = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetTransparency(TBTransp->Position());
  };
  CBDraw2D = MakeToolCheck(TabOptions, 8, 108, QStringLiteral("Draw &2D"));
  CBDraw2D->OnClick = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetDraw2D(CBDraw2D->Checked());
  };
  CBFilled = MakeToolCheck(TabOptions, 8, 128, QStringLiteral("&Filled"));
  CBFilled->OnClick = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetFilled(CBFilled->Checked());
  };
  CBRotateGradient = MakeToolCheck(TabOptions, 8, 148, QStringLiteral("&Rotate Gradient"));
  CBRotateGradient->OnClick = [this](TObject*) {
    if (Arrow && !CreatingForm)
      Arrow->SetRotateGradient(CBRotateGradient->Checked());
  };
  PageControl1->SetActivePage(TabPosition);
}

TArrowToolEditor::~TArrowToolEditor() = default;

String TArrowToolEditor::ClassName() const { return QStringLiteral("TArrowToolEditor"); }

void TArrowToolEditor::DoShow()
{
  TForm::DoShow();
  // Two sheets hold pages built on parts of the arrow, its pen and its brush. Both must be named,
  // or a page of the former arrow would stay in place and go on editing that arrow.
  if (!TakeShownTool(this, Arrow, {TabBorder, TabPattern}, PageControl1))
    return;
  Arrow->FreeNotification(this);
  // Stays in force to the end of the method, over all the settings below. Each value loaded could
  // otherwise be written back to the arrow, and for the values that pass through ControlPosition
  // that need not be the number the arrow had.
  const TPageFilling Filling(CreatingForm);
  UDFromX->SetPosition(Arrow->FromPoint()->X());
  UDFromY->SetPosition(Arrow->FromPoint()->Y());
  UDToX->SetPosition(Arrow->ToPoint()->X());
  UDToY->SetPosition(Arrow->ToPoint()->Y());
  TBWidth->SetPosition(Arrow->Width());
  TBHeight->SetPosition(Arrow->Height());
  TBPercent->SetPosition(ControlPosition(Arrow->Percent()));
  TBAngle->SetPosition(ControlPosition(Arrow->Angle()));
  TBZ->SetPosition(Arrow->Z());
  TBTransp->SetPosition(Arrow->Transparency());
  CBDraw2D->SetChecked(Arrow->Draw2D());
  CBFilled->SetChecked(Arrow->Filled());
  CBRotateGradient->SetChecked(Arrow->RotateGradient());
}

void TArrowToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, Arrow, AComponent, Operation))
    return;
  // The same two sheets as in DoShow. A sheet added later with a page on a part of the arrow has
  // to be listed in both places.
  FreeSheetPages({TabBorder, TabPattern}, TSheetReach::EveryControl);
}

// ---------------------------------------------------------------------------
// TDataTableEditor

TDataTableEditor::TDataTableEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 340, 260);
  SetCaption(QStringLiteral("DataTable editor"));
  PageControl1 = MakeToolPages(this, 0);
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabLegend = AddTabSheet(PageControl1, QStringLiteral("Legend"));
  TabText = AddTabSheet(PageControl1, QStringLiteral("Text"));
  TabRows = AddTabSheet(PageControl1, QStringLiteral("Rows"));
  TabColumns = AddTabSheet(PageControl1, QStringLiteral("Columns"));
  // Only the row and column pens wait for their sheet to be opened. The symbol and font pages are
  // made in DoShow and need nothing here.
  PageControl1->OnChange = [this](TObject*) {
    if (!Table)
      return;
    if (PageControl1->ActivePage() == TabRows)
      InsertPenPageOnce(TabRows, Table->RowPen());
    else if (PageControl1->ActivePage() == TabColumns)
      InsertPenPageOnce(TabColumns, Table->ColumnPen());
  };
  PageLegend = MakeToolPages(TabLegend, 0);
  TabLegendFormat = AddTabSheet(PageLegend, QStringLiteral("Format"));
  TabLegendSymbol = AddTabSheet(PageLegend, QStringLiteral("Symbol"));
  TabLegendText = AddTabSheet(PageLegend, QStringLiteral("Text"));

  CBInverted = MakeToolCheck(TabFormat, 8, 8, QStringLiteral("&Inverted"));
  CBInverted->OnClick = [this](TObject*) {
    if (Table && !CreatingForm)
      Table->SetInverted(CBInverted->Checked());
  };
  auto* GBPos = MakeControl<TGroupBox>(TabFormat, 8, 32, 170, 100, QStringLiteral("Position:"));
  CBAutoPos = MakeToolCheck(GBPos, 8, 22, QStringLiteral("&Automatic"));
  CBAutoPos->SetWidth(150);
  // Checked before the handler is attached, so this first state is not treated as a click.
  CBAutoPos->SetChecked(true);
  // While the page is being filled the click is ignored, and DoShow calls CBAutoPosClick itself
  // once the box shows the table's setting.
  CBAutoPos->OnClick = [this](TObject*) {
    if (!CreatingForm)
      CBAutoPosClick();
  };
  std::tie(Edit1, UDLeft) = MakeLabelledEditUpDown(GBPos, 8, 44, QStringLiteral("&Left:"), 50, -1000, 1000);
  std::tie(Edit2, UDTop) = MakeLabelledEditUpDown(GBPos, 8, 70, QStringLiteral("&Top:"), 50, -1000, 1000);
  // A typed place is written only while the table is placed by hand. The mode is asked of the
  // table and not of the check box, so the table's own setting decides.
  Edit1->OnChange = [this](TObject*) {
    if (Table && !CreatingForm && !Table->AutoPosition())
      Table->SetLeft(TypedUpDownValue(Edit1, UDLeft));
  };
  Edit2->OnChange = [this](TObject*) {
    if (Table && !CreatingForm && !Table->AutoPosition())
      Table->SetTop(TypedUpDownValue(Edit2, UDTop));
  };
  CBLegVisible = MakeToolCheck(TabLegendFormat, 8, 8, QStringLiteral("&Visible"));
  CBLegVisible->OnClick = [this](TObject*) {
    if (Table && !CreatingForm)
      Table->Legend()->SetVisible(CBLegVisible->Checked());
  };
  CBFontColor = MakeToolCheck(TabLegendFormat, 8, 30, QStringLiteral("Font Series &Color"));
  CBFontColor->OnClick = [this](TObject*) {
    if (Table && !CreatingForm)
      Table->Legend()->SetFontSeriesColor(CBFontColor->Checked());
  };
  CBOtherSide = MakeToolCheck(TabLegendFormat, 8, 52, QStringLiteral("&Other Side"));
  CBOtherSide->OnClick = [this](TObject*) {
    if (Table && !CreatingForm)
      Table->Legend()->SetOtherSide(CBOtherSide->Checked());
  };
  PageControl1->SetActivePage(TabFormat);
}

TDataTableEditor::~TDataTableEditor() = default;

String TDataTableEditor::ClassName() const { return QStringLiteral("TDataTableEditor"); }

// Passes the box on to the table and then reads the mode back, so the edits are enabled by what
// the table has accepted. Turning the automatic mode off loads the table's present place as the
// starting point; turning it on leaves the numbers standing but disabled.
void TDataTableEditor::CBAutoPosClick()
{
  if (!Table)
    return;
  Table->SetAutoPosition(CBAutoPos->Checked());
  const bool Manual = !Table->AutoPosition();
  if (Manual) {
    // Loading the up-downs writes the same places back through the edits.
    UDLeft->SetPosition(Table->Left());
    UDTop->SetPosition(Table->Top());
  }
  // The casts give the braced list a single element type, which the loop needs, as edits and
  // up-downs are different classes. Each up-down is switched with its edit, or its arrows could
  // still change a disabled number.
  for (TControl* C : {static_cast<TControl*>(Edit1), static_cast<TControl*>(UDLeft), static_cast<TControl*>(Edit2),
                      static_cast<TControl*>(UDTop)})
    C->SetEnabled(Manual);
}

void TDataTableEditor::DoShow()
{
  TForm::DoShow();
  // The symbol and font pages are kept from show to show for one table;
  // for another table, or none, they go with those of the rows and
  // columns: a show with none puts them away, hidden and disabled.
  if (Table != EditedObject<TDataTableTool>(this)) {
    // Cleared before TakeShownTool puts the pages away. The null pointers are also what makes the
    // code below insert new pages for the next table rather than refresh those that have gone.
    ISymbolEditor = nullptr;
    ILegendFont = nullptr;
    IFont = nullptr;
  }
  // The result is not used to leave early, because the return to the first tabs at the end applies
  // without a table too. Table is the new one from here on, and may be null.
  TakeShownTool(this, Table, {TabRows, TabColumns, TabLegendSymbol, TabLegendText, TabText}, PageControl1);
  const TPageFilling Filling(CreatingForm);
  if (Table) {
    Table->FreeNotification(this);
    CBAutoPos->SetChecked(Table->AutoPosition());
    // Called directly because the box's own handler is silent during the fill. It writes back the
    // mode just read from the table, which changes nothing, and sets the four position controls to
    // match.
    CBAutoPosClick();
    CBLegVisible->SetChecked(Table->Legend()->Visible());
    CBFontColor->SetChecked(Table->Legend()->FontSeriesColor());
    CBOtherSide->SetChecked(Table->Legend()->OtherSide());
    CBInverted->SetChecked(Table->Inverted());
    // Loaded here for the automatic mode as well: CBAutoPosClick fills the up-downs only when the
    // table is placed by hand, and the disabled edits would otherwise show the numbers of an
    // earlier table.
    UDLeft->SetPosition(Table->Left());
    UDTop->SetPosition(Table->Top());
    // Shown again, the page keeps its nested pages and only refreshes them
    // for the table shown: a second set would sit on top of the first.
    if (!ISymbolEditor)
      ISymbolEditor = TSymbolEditor::InsertForm(Table->Legend()->Symbol(), TabLegendSymbol);
    else
      ISymbolEditor->RefreshSymbol(Table->Legend()->Symbol());
    if (!ILegendFont)
      ILegendFont = InsertZuzFontEditor(TabLegendText);
    // Runs for a new page and a kept one alike, since InsertZuzFontEditor is given only the sheet
    // and not the font. The symbol page differs: it gets its symbol when it is inserted and is
    // refreshed only if it was kept.
    ILegendFont->RefreshControls(Table->Legend()->Font());
    if (!IFont)
      IFont = InsertZuzFontEditor(TabText);
    IFont->RefreshControls(Table->Font());
  }
  // Every show begins at the first tab of both page controls, whatever was open before.
  PageLegend->SetActivePage(TabLegendFormat);
  PageControl1->SetActivePage(TabFormat);
}

void TDataTableEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, Table, AComponent, Operation))
    return;
  // The three pages sit on sheets that are put away next. With the pointers null, the next show
  // inserts new pages instead of refreshing these.
  ISymbolEditor = nullptr;
  ILegendFont = nullptr;
  IFont = nullptr;
  FreeSheetPages({TabLegendSymbol, TabLegendText, TabText, TabRows, TabColumns}, TSheetReach::EveryControl);
}

// ---------------------------------------------------------------------------
// TScrollbarEditor

TScrollbarEditor::TScrollbarEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetUpPlainToolPage(this, 330, 240);
  PageControl1 = MakeToolPages(this, 0);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabThumb = AddTabSheet(PageControl1, QStringLiteral("Thumb"));
  // Opening an outer tab brings up a nested page control whose active sheet has not changed, so
  // that control raises no change. Its handler is called from here to build the page of the sheet
  // that is already in front, such as "Border" the first time "Format" is opened.
  PageControl1->OnChange = [this](TObject*) {
    if (PageControl1->ActivePage() == TabFormat)
      PageFormatChange();
    else if (PageControl1->ActivePage() == TabThumb)
      PageThumbChange();
  };

  std::tie(Edit1, UDSize) = MakeLabelledEditUpDown(TabOptions, 8, 8, QStringLiteral("&Size:"), 80, 1, 300);
  // Starting values like this one are set before the edit has its handler, so they are not taken
  // for input. DoShow replaces them with the tool's own.
  UDSize->SetPosition(1);
  Edit1->OnChange = [this](TObject*) {
    if (ZuzScroll && Showing() && !CreatingForm)
      ZuzScroll->SetSize(TypedUpDownValue(Edit1, UDSize));
  };
  std::tie(Edit2, UDDelay) =
      MakeLabelledEditUpDown(TabOptions, 8, 36, QStringLiteral("&Initial delay:"), 80, 0, 5000, 25);
  // Keeps the delay free of a thousands separator, so the highest value reads 5000.
  UDDelay->SetThousands(false);
  UDDelay->SetPosition(250);
  Edit2->OnChange = [this](TObject*) {
    if (ZuzScroll && Showing() && !CreatingForm)
      ZuzScroll->SetInitialDelay(TypedUpDownValue(Edit2, UDDelay));
  };
  CBAuto = MakeToolCheck(TabOptions, 8, 66, QStringLiteral("A&uto-repeat"));
  CBAuto->OnClick = [this](TObject*) {
    if (ZuzScroll && !CreatingForm)
      ZuzScroll->SetAutoRepeat(CBAuto->Checked());
  };
  CBArrows = MakeToolCheck(TabOptions, 8, 88, QStringLiteral("&Arrows"));
  CBArrows->OnClick = [this](TObject*) {
    if (ZuzScroll && !CreatingForm)
      ZuzScroll->SetArrows(CBArrows->Checked());
  };

  TPanel* FormatTop = MakeEdgePanel(this, TabFormat, alTop, 33);
  ButtonColor1 = MakeControl<TButtonColor>(FormatTop, 8, 4, 116, 25, QStringLiteral("Back &Color..."));
  PageFormat = MakeToolPages(TabFormat, 33);
  TabBorder = AddTabSheet(PageFormat, QStringLiteral("Border"));
  TabBack = AddTabSheet(PageFormat, QStringLiteral("Back"));
  TabArrows = AddTabSheet(PageFormat, QStringLiteral("Arrows"));
  TabDisabled = AddTabSheet(PageFormat, QStringLiteral("Disabled"));
  PageFormat->OnChange = [this](TObject*) { PageFormatChange(); };

  PageThumb = MakeToolPages(TabThumb, 0);
  TabThumbOptions = AddTabSheet(PageThumb, QStringLiteral("Options"));
  TabThumbBorder = AddTabSheet(PageThumb, QStringLiteral("Border"));
  TabThumbPattern = AddTabSheet(PageThumb, QStringLiteral("Pattern"));
  PageThumb->OnChange = [this](TObject*) { PageThumbChange(); };
  LThumbSize = MakeLabel(TabThumbOptions, 8, 12, QStringLiteral("&Size:"));
  std::tie(EThumbSize, UDThumbSize) = MakeEditUpDown(TabThumbOptions, 88, 8, 60, 0, 30000);
  LThumbSize->SetFocusControl(EThumbSize);
  EThumbSize->OnChange = [this](TObject*) {
    if (ZuzScroll && Showing() && !CreatingForm)
      ZuzScroll->SetThumbSize(TypedUpDownValue(EThumbSize, UDThumbSize));
  };
  TLabel* LBevel = MakeLabel(TabThumbOptions, 8, 40, QStringLiteral("B&evel:"));
  CBBevel = MakeListControl<TComboFlat>(TabThumbOptions, 88, 36, 100, 21, {"None", "Lowered", "Raised"});
  LBevel->SetFocusControl(CBBevel);
  // The index is cast to TBevelCut, which ties the captions to the order of its values; the style
  // box below does the same with TScrollThumbStyle. No selection, -1, is left out in both.
  CBBevel->OnChange = [this](TObject*) {
    if (ZuzScroll && !CreatingForm && CBBevel->ItemIndex() >= 0)
      ZuzScroll->SetBevel(static_cast<TBevelCut>(CBBevel->ItemIndex()));
  };
  TLabel* LStyle = MakeLabel(TabThumbOptions, 8, 68, QStringLiteral("&Style:"));
  CBStyle = MakeListControl<TComboFlat>(TabThumbOptions, 88, 64, 100, 21,
                                        {"Custom", "Thumb 1", "Thumb 2", "Thumb 3", "Thumb 4"});
  LStyle->SetFocusControl(CBStyle);
  CBStyle->OnChange = [this](TObject*) {
    if (ZuzScroll && !CreatingForm && CBStyle->ItemIndex() >= 0)
      ZuzScroll->Thumb()->SetStyle(static_cast<TScrollThumbStyle>(CBStyle->ItemIndex()));
  };
  std::tie(ERoundSize, UDRoundSize) =
      MakeLabelledEditUpDown(TabThumbOptions, 8, 92, QStringLiteral("&Round Size:"), 80, 0, 300);
  UDRoundSize->SetPosition(1);
  ERoundSize->OnChange = [this](TObject*) {
    if (ZuzScroll && Showing() && !CreatingForm)
      ZuzScroll->SetRoundSize(TypedUpDownValue(ERoundSize, UDRoundSize));
  };
  // The nested controls get their first sheets too, since the outer handler asks them which sheet
  // is active to decide what to build.
  PageControl1->SetActivePage(TabOptions);
  PageFormat->SetActivePage(TabBorder);
  PageThumb->SetActivePage(TabThumbOptions);
}

TScrollbarEditor::~TScrollbarEditor() = default;

String TScrollbarEditor::ClassName() const { return QStringLiteral("TScrollbarEditor"); }

// Hides the caption, the edit and its up-down together, so that no part of the setting is left
// behind. The casts bring the three classes to one element type for the braced list.
void TScrollbarEditor::HideThumbSize()
{
  for (TControl* C :
       {static_cast<TControl*>(LThumbSize), static_cast<TControl*>(EThumbSize), static_cast<TControl*>(UDThumbSize)})
    C->SetVisible(false);
}

// Reached from the nested tabs, from the opening of the outer "Format" tab and, through
// TakeShownTool, from a show. It can therefore run several times for one sheet, and relies on the
// Once functions not to insert a second page. Each sheet edits its own part of the tool: the pen,
// or one of three brushes.
void TScrollbarEditor::PageFormatChange()
{
  if (!ZuzScroll)
    return;
  TTabSheet* Active = PageFormat->ActivePage();
  if (Active == TabBorder)
    InsertPenPageOnce(TabBorder, ZuzScroll->Pen());
  else if (Active == TabBack)
    InsertBrushPageOnce(TabBack, ZuzScroll->Brush());
  else if (Active == TabArrows)
    InsertBrushPageOnce(TabArrows, ZuzScroll->ArrowBrush());
  else if (Active == TabDisabled)
    InsertBrushPageOnce(TabDisabled, ZuzScroll->DisabledArrow());
}

// The pen and brush here belong to the thumb and not to the bar itself. The "Options" sheet needs
// no page, as its controls were made by the constructor.
void TScrollbarEditor::PageThumbChange()
{
  if (!ZuzScroll)
    return;
  if (PageThumb->ActivePage() == TabThumbBorder)
    InsertPenPageOnce(TabThumbBorder, ZuzScroll->Thumb()->Pen());
  else if (PageThumb->ActivePage() == TabThumbPattern)
    InsertBrushPageOnce(TabThumbPattern, ZuzScroll->Thumb()->Brush());
}

void TScrollbarEditor::DoShow()
{
  TForm::DoShow();
  // All six sheets of both nested controls are named, but only the outer control is passed on. Its
  // handler finds the way down: with "Format" and "Arrows" left open, a new tool gets the arrows
  // page at once, and the others when they are opened. With "Options" in front nothing is built.
  if (!TakeShownTool(this, ZuzScroll, {TabBorder, TabBack, TabArrows, TabDisabled, TabThumbBorder, TabThumbPattern},
                     PageControl1))
    return;
  ZuzScroll->FreeNotification(this);
  const TPageFilling Filling(CreatingForm);
  UDSize->SetPosition(ZuzScroll->Size());
  UDDelay->SetPosition(ZuzScroll->InitialDelay());
  CBAuto->SetChecked(ZuzScroll->AutoRepeat());
  CBArrows->SetChecked(ZuzScroll->Arrows());
  // The button is linked to the tool's property by name and edits it without a handler here, so
  // the name must match a property the tool publishes.
  ButtonColor1->LinkProperty(ZuzScroll, QStringLiteral("BackColor"));
  UDThumbSize->SetPosition(ZuzScroll->ThumbSize());
  CBBevel->SetItemIndex(ZuzScroll->Bevel());
  CBStyle->SetItemIndex(ZuzScroll->Thumb()->Style());
  UDRoundSize->SetPosition(ZuzScroll->RoundSize());
}

void TScrollbarEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, ZuzScroll, AComponent, Operation))
    return;
  // The button holds its own link to the tool, which clearing ZuzScroll does not undo, so it is
  // taken off separately.
  ButtonColor1->LinkProperty(nullptr, String());
  FreeSheetPages({TabBorder, TabBack, TabArrows, TabDisabled, TabThumbBorder, TabThumbPattern},
                 TSheetReach::EveryControl);
}
