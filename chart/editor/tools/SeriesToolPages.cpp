/*
 * Builds the editor pages of the tools that can work on a series: cursor, draw line, nearest
 * point, marks tip, drag marks, drag point, Gantt and chart image. A constructor only makes the
 * controls and their handlers; DoShow runs the base page's DoShow first, then casts the base's
 * Tool to the kind the page edits and copies its properties into the controls. After that the
 * handlers write changes straight back into the tool, and CreatingForm tells them to keep still
 * while the page itself is filling the controls. Pages for pens, brushes, annotation and text
 * format are built when their tab is opened. Pages that hold a typed pointer to the tool clear it
 * in ToolFreed, so handlers that run later find null and do nothing.
 */
#include "chart/editor/tools/SeriesToolPages.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/series/GanttSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/editor/tools/ToolPageKit.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/GraphicControls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

#include <tuple>

namespace {

// These references exist for the call that initialises them: it runs during static initialisation
// and registers the page under its own name with TSeriesToolEditor as the parent name. Nothing
// here reads the references, hence maybe_unused. Each name must equal what the page's ClassName
// returns.
[[maybe_unused]] const TClassInfo& CursorToolEditorClass =
    PublishClass<TCursorToolEditor>("TCursorToolEditor", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& DrawLineEditClass =
    PublishClass<TDrawLineEdit>("TDrawLineEdit", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& NearestToolEditClass =
    PublishClass<TNearestToolEdit>("TNearestToolEdit", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& MarksTipToolEditClass =
    PublishClass<TMarksTipToolEdit>("TMarksTipToolEdit", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& DragMarksToolEditorClass =
    PublishClass<TDragMarksToolEditor>("TDragMarksToolEditor", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& DragPointToolEditClass =
    PublishClass<TDragPointToolEdit>("TDragPointToolEdit", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& GanttToolEditorClass =
    PublishClass<TGanttToolEditor>("TGanttToolEditor", "TSeriesToolEditor");
[[maybe_unused]] const TClassInfo& ChartImageToolEditorClass =
    PublishClass<TChartImageToolEditor>("TChartImageToolEditor", "TSeriesToolEditor");

// The first entry of the series list (the one without a series) named
// "(all)": these tools then serve every series.
void NameNoSeriesEntryAll(TComboFlat* Combo)
{
  // An entry that carries a series keeps its name: only a first entry whose object is null is
  // renamed, and an empty list is left alone.
  if (Combo->Items()->Count() > 0 && !Combo->Items()->Objects(0))
    Combo->Items()->SetStrings(0, ZuzMsg_All);
}

// An up-down number edit on a page: a caption, the edit and its up-down.
std::pair<TEdit*, TUpDown*> SeriesToolNumber(TWinControl* Parent, int32_t Top, const char* Caption, int32_t Max,
                                             int32_t LabelWidth = 90)
{
  // The label starts at 8 and the range starts at 0. With the default width of 90 the label ends
  // at 98, which is where the lists on the cursor and draw line pages begin; the nearest page
  // passes 60 and puts its style list at 68. The pair is returned in the order the callers unpack
  // with std::tie.
  return MakeLabelledEditUpDown(Parent, 8, Top, QString::fromLatin1(Caption), LabelWidth, 0, Max);
}

} // namespace

// ---------------------------------------------------------------------------
// TCursorToolEditor

TCursorToolEditor::TCursorToolEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(230);
  PageControl1 = MakeToolPages(this, 33);
  // Sub-pages are built from this handler, so a tab that is never opened costs nothing.
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabStyle = AddTabSheet(PageControl1, QStringLiteral("Style"));
  TabSnap = AddTabSheet(PageControl1, QStringLiteral("Snap"));
  TabMouse = AddTabSheet(PageControl1, QStringLiteral("Mouse"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabAnnotation = AddTabSheet(PageControl1, QStringLiteral("Annotation"));

  TLabel* LStyle = MakeLabel(TabStyle, 8, 12, QStringLiteral("&Style:"));
  // The index of an entry is cast straight to TCursorToolStyle, and DoShow sets the index from the
  // style, so the captions have to stay in the order of the enum. Picking "Scope", the fourth
  // entry, stores the value 3.
  CBStyle =
      MakeListControl<TComboFlat>(TabStyle, 98, 8, 110, 21, {"Horizontal", "Vertical", "Both", "Scope", "Scope only"});
  LStyle->SetFocusControl(CBStyle);
  CBStyle->OnChange = [this](TObject*) {
    // An index below zero means nothing is chosen; cast to the enum it would give the tool a style
    // that does not exist.
    if (!CursorTool || CreatingForm || CBStyle->ItemIndex() < 0)
      return;
    CursorTool->SetStyle(static_cast<TCursorToolStyle>(CBStyle->ItemIndex()));
    // EnableScope asks the tool for its style, so it has to come after SetStyle or it would judge
    // by the old one.
    EnableScope();
  };
  // All three sizes run from 0 to 1000; each edit is kept with its up-down because the handlers
  // read the value from the two together.
  std::tie(Edit1, UDHorizSize) = SeriesToolNumber(TabStyle, 36, "&Horiz. Size:", 1000);
  std::tie(Edit2, UDVertSize) = SeriesToolNumber(TabStyle, 62, "&Vert. Size:", 1000);
  std::tie(EScope, UDScope) = SeriesToolNumber(TabStyle, 88, "S&cope Size:", 1000);
  Edit1->OnChange = [this](TObject*) {
    if (CursorTool && !CreatingForm)
      CursorTool->SetHorizSize(TypedUpDownValue(Edit1, UDHorizSize));
  };
  Edit2->OnChange = [this](TObject*) {
    if (CursorTool && !CreatingForm)
      CursorTool->SetVertSize(TypedUpDownValue(Edit2, UDVertSize));
  };
  EScope->OnChange = [this](TObject*) {
    if (CursorTool && !CreatingForm)
      CursorTool->SetScopeSize(TypedUpDownValue(EScope, UDScope));
  };
  TLabel* LScopeStyle = MakeLabel(TabStyle, 8, 118, QStringLiteral("Scope sty&le:"));
  // Index and TScopeCursorStyle value are the same number here too: "Camera" is stored as 4. A new
  // caption belongs where the enum has its value.
  CBScopeStyle =
      MakeListControl<TComboFlat>(TabStyle, 98, 114, 110, 21, {"Rectangle", "Circle", "Diamond", "Empty", "Camera"});
  LScopeStyle->SetFocusControl(CBScopeStyle);
  CBScopeStyle->OnChange = [this](TObject*) {
    if (CursorTool && !CreatingForm && CBScopeStyle->ItemIndex() >= 0)
      CursorTool->SetScopeStyle(static_cast<TScopeCursorStyle>(CBScopeStyle->ItemIndex()));
  };
  CBFullRepaint = MakeToolCheck(TabStyle, 8, 144, QStringLiteral("&Full Repaint"));
  CBFullRepaint->OnClick = [this](TObject*) {
    if (CursorTool && !CreatingForm)
      CursorTool->SetFullRepaint(CBFullRepaint->Checked());
  };

  CBSnap = MakeToolCheck(TabSnap, 8, 10, QStringLiteral("S&nap"));
  CBSnap->OnClick = [this](TObject*) {
    if (!CursorTool || CreatingForm)
      return;
    CursorTool->SetSnap(CBSnap->Checked());
    // The snap style is only open while snapping is on, and EnableSnap reads that from the tool,
    // so the new state must be stored first.
    EnableSnap();
  };
  TLabel* LSnapStyle = MakeLabel(TabSnap, 8, 40, QStringLiteral("Snap sty&le:"));
  CBSnapStyle = MakeListControl<TComboFlat>(TabSnap, 80, 36, 110, 21, {"Default", "Horizontal", "Vertical"});
  LSnapStyle->SetFocusControl(CBSnapStyle);
  CBSnapStyle->OnChange = [this](TObject*) {
    if (CursorTool && !CreatingForm && CBSnapStyle->ItemIndex() >= 0)
      CursorTool->SetSnapStyle(static_cast<TSnapStyle>(CBSnapStyle->ItemIndex()));
  };
  CBZ = MakeToolCheck(TabSnap, 8, 66, QStringLiteral("Use Series &Z"));
  CBZ->OnClick = [this](TObject*) {
    if (CursorTool && !CreatingForm)
      CursorTool->SetUseSeriesZ(CBZ->Checked());
  };

  CBFollow = MakeToolCheck(TabMouse, 8, 10, QStringLiteral("&Follow mouse"));
  CBFollow->OnClick = [this](TObject*) {
    if (CursorTool && !CreatingForm)
      CursorTool->SetFollowMouse(CBFollow->Checked());
  };
  std::tie(EPixels, UDClick) = SeriesToolNumber(TabMouse, 36, "Click &tolerance:", 1000);
  MakeLabel(TabMouse, 170, 40, QStringLiteral("pixels"));
  EPixels->OnChange = [this](TObject*) {
    if (CursorTool && !CreatingForm)
      CursorTool->SetClickTolerance(TypedUpDownValue(EPixels, UDClick));
  };

  // Assigning OnChange replaces the handler the list had, so the base's CBSeriesChange is called
  // by hand. It goes first: EnableSnap then judges by the series the tool has after the change.
  CBSeries->OnChange = [this](TObject*) {
    CBSeriesChange();
    EnableSnap();
  };
  PageControl1->SetActivePage(TabStyle);
}

TCursorToolEditor::~TCursorToolEditor() = default;

String TCursorToolEditor::ClassName() const { return QStringLiteral("TCursorToolEditor"); }

// The tool pointer goes first, so that a handler raised while the parts are dropped finds no tool.
// The sub-page pointers must be cleared as well: PageControl1Change takes a non-null pointer as a
// page already built and would leave the tab empty for the next tool.
void TCursorToolEditor::ToolFreed()
{
  CursorTool = nullptr;
  DropToolParts();
  IBorderEditor = nullptr;
  IAnnEditor = nullptr;
  FAnnotation = nullptr;
}

// Passes false instead of calling EnableSnap, which would ask the tool for its series; the tool
// may still hold the one that is going away.
void TCursorToolEditor::SeriesFreed() { EnableSnapFor(false); }

// Handles the annotation going away by itself while the tool stays. The base runs first; if it has
// already let go of the tool through ToolFreed, FAnnotation is null by now and the editor is not
// deleted a second time.
void TCursorToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TSeriesToolEditor::Notification(AComponent, Operation);
  // Compared by address as a TComponent and not cast down, because a component that announces its
  // removal may already be partly destroyed.
  if (Operation != opRemove || !FAnnotation || AComponent != static_cast<TComponent*>(FAnnotation))
    return;
  // Cleared before the delete, so that a notification raised by deleting the editor stops at the
  // test above.
  FAnnotation = nullptr;
  delete IAnnEditor;
  // Null again means "not built": the next visit to the Annotation tab makes a fresh editor on the
  // annotation the tool then gives.
  IAnnEditor = nullptr;
}

void TCursorToolEditor::EnableSnap() { EnableSnapFor(CursorTool && CursorTool->Series()); }

// Takes the answer about the series from the caller, so that SeriesFreed can give its own. With a
// tool, a series and Snap off, the check box and "Use Series Z" are open and the snap style is
// greyed; without a series all three are greyed.
void TCursorToolEditor::EnableSnapFor(bool HasSeries)
{
  const bool CanSnap = CursorTool && HasSeries;
  CBSnap->SetEnabled(CanSnap);
  // CanSnap is tested first and is false without a tool, so Snap is not asked through a null
  // pointer.
  CBSnapStyle->SetEnabled(CanSnap && CursorTool->Snap());
  CBZ->SetEnabled(CanSnap);
}

// Opens the scope size and scope style for the two scope styles only; with no tool the test is
// false and they are greyed.
void TCursorToolEditor::EnableScope()
{
  const bool Scope = CursorTool && (CursorTool->Style() == cssScope || CursorTool->Style() == cssScopeOnly);
  // The casts give the list one element type; without them the three different control classes
  // could not share it.
  for (TControl* C :
       {static_cast<TControl*>(EScope), static_cast<TControl*>(UDScope), static_cast<TControl*>(CBScopeStyle)})
    C->SetEnabled(Scope);
}

void TCursorToolEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  // Gives null both for no tool and for a tool of another kind; the page then keeps the values it
  // shows and its handlers write nothing.
  CursorTool = dynamic_cast<TCursorTool*>(Tool);
  if (!CursorTool)
    return;
  {
    // Setting a control can raise its own handler. With CreatingForm on, the handlers ignore that,
    // so the tool does not get its values written back while half the controls still show old
    // ones. The inner block ends this state as soon as the last control is set.
    const TPageFilling Filling(CreatingForm);
    CBStyle->SetItemIndex(CursorTool->Style());
    CBSnap->SetChecked(CursorTool->Snap());
    CBSnapStyle->SetItemIndex(static_cast<int32_t>(CursorTool->SnapStyle()));
    CBZ->SetChecked(CursorTool->UseSeriesZ());
    CBFollow->SetChecked(CursorTool->FollowMouse());
    UDClick->SetPosition(CursorTool->ClickTolerance());
    UDHorizSize->SetPosition(CursorTool->HorizSize());
    UDVertSize->SetPosition(CursorTool->VertSize());
    UDScope->SetPosition(CursorTool->ScopeSize());
    CBScopeStyle->SetItemIndex(CursorTool->ScopeStyle());
    CBFullRepaint->SetChecked(CursorTool->FullRepaint());
  }
  // Both calls read the tool, not the controls, and so need CursorTool set; the order between them
  // does not matter.
  EnableSnap();
  EnableScope();
  ShowOpenSheet(PageControl1);
}

// Builds the sub-page of the tab now open if it does not exist yet. Style, Snap and Mouse match
// neither branch, since their controls were made in the constructor.
void TCursorToolEditor::PageControl1Change()
{
  if (!CursorTool)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  // The page keeps its sub-pages itself: the annotation page's own sheets
  // may have moved, so the sheet's child count says nothing.
  if (Active == TabBorder && !IBorderEditor) {
    IBorderEditor = TPenDialog::InsertForm(CursorTool->Pen(), TabBorder);
  } else if (Active == TabAnnotation && !IAnnEditor) {
    // The annotation is remembered next to its editor because it can go on its own.
    // FreeNotification is what makes Notification hear of it; without that call the editor would
    // stay open on a freed object.
    FAnnotation = CursorTool->AxisAnnotation();
    FAnnotation->FreeNotification(this);
    IAnnEditor = TAnnotationToolEdit::InsertForm(FAnnotation, TabAnnotation, false);
    IAnnEditor->HideTextTab = true;
  }
}

// ---------------------------------------------------------------------------
// TDrawLineEdit

TDrawLineEdit::TDrawLineEdit(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(230);
  PageControl1 = MakeToolPages(this, 33);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  // Only the Border tab needs anything built. The handler may run before a tool is set, so Draw is
  // tested before its pen is asked for, and the insert is made once however often the tab is
  // opened.
  PageControl1->OnChange = [this](TObject*) {
    if (Draw && PageControl1->ActivePage() == TabBorder)
      InsertPenPageOnce(TabBorder, Draw->Pen());
  };
  TLabel* LButton = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Mouse button:"));
  // The order follows TMouseButton, not the order of the buttons on a mouse: the index is cast to
  // it, so "Right" is stored as 1 and "Middle" as 2.
  CBButton = MakeListControl<TComboFlat>(TabOptions, 98, 8, 90, 21, {"Left", "Right", "Middle"});
  LButton->SetFocusControl(CBButton);
  CBButton->OnChange = [this](TObject*) {
    if (Draw && !CreatingForm && CBButton->ItemIndex() >= 0)
      Draw->SetButton(static_cast<TMouseButton>(CBButton->ItemIndex()));
  };
  CBEnable = MakeToolCheck(TabOptions, 8, 36, QStringLiteral("&Enable drawing"));
  CBEnable->OnClick = [this](TObject*) {
    if (Draw && !CreatingForm)
      Draw->SetEnableDraw(CBEnable->Checked());
  };
  CBSelect = MakeToolCheck(TabOptions, 8, 56, QStringLiteral("E&nable Select"));
  CBSelect->OnClick = [this](TObject*) {
    if (Draw && !CreatingForm)
      Draw->SetEnableSelect(CBSelect->Checked());
  };
  CBSelectNew = MakeToolCheck(TabOptions, 8, 76, QStringLiteral("Select ne&w lines"));
  CBSelectNew->OnClick = [this](TObject*) {
    if (Draw && !CreatingForm)
      Draw->SetSelectNewLines(CBSelectNew->Checked());
  };
  CBFullRepaint = MakeToolCheck(TabOptions, 8, 96, QStringLiteral("&Full Repaint"));
  CBFullRepaint->OnClick = [this](TObject*) {
    if (Draw && !CreatingForm)
      Draw->SetFullRepaint(CBFullRepaint->Checked());
  };
  std::tie(EPixels, UDClick) = SeriesToolNumber(TabOptions, 120, "Click &tolerance:", 1000);
  MakeLabel(TabOptions, 170, 124, QStringLiteral("pixels"));
  EPixels->OnChange = [this](TObject*) {
    if (Draw && !CreatingForm)
      Draw->SetClickTolerance(TypedUpDownValue(EPixels, UDClick));
  };
  TLabel* LStyle = MakeLabel(TabOptions, 8, 152, QStringLiteral("&Style:"));
  // The index becomes the TDrawLineStyle as it is, "Rectangle" being 3, so captions and enum have
  // to keep the same order.
  CBStyle = MakeListControl<TComboFlat>(TabOptions, 98, 148, 110, 21,
                                        {"Line", "Horiz. Parallel", "Vert. Parallel", "Rectangle", "Ellipse"});
  LStyle->SetFocusControl(CBStyle);
  CBStyle->OnChange = [this](TObject*) {
    if (Draw && !CreatingForm && CBStyle->ItemIndex() >= 0)
      Draw->SetStyle(static_cast<TDrawLineStyle>(CBStyle->ItemIndex()));
  };
  PageControl1->SetActivePage(TabOptions);
}

TDrawLineEdit::~TDrawLineEdit() = default;

String TDrawLineEdit::ClassName() const { return QStringLiteral("TDrawLineEdit"); }

// Draw is cleared before the parts are dropped, so a page change raised meanwhile does not ask a
// freed tool for its pen.
void TDrawLineEdit::ToolFreed()
{
  Draw = nullptr;
  DropToolParts();
}

void TDrawLineEdit::DoShow()
{
  TSeriesToolEditor::DoShow();
  Draw = dynamic_cast<TDrawLineTool*>(Tool);
  if (!Draw)
    return;
  // Stays in force to the end of the method, unlike on the cursor page. That does no harm to
  // ShowOpenSheet, as the page-change handler of this page does not look at CreatingForm.
  const TPageFilling Filling(CreatingForm);
  CBButton->SetItemIndex(Draw->Button());
  CBEnable->SetChecked(Draw->EnableDraw());
  CBSelect->SetChecked(Draw->EnableSelect());
  CBSelectNew->SetChecked(Draw->SelectNewLines());
  CBFullRepaint->SetChecked(Draw->FullRepaint());
  UDClick->SetPosition(Draw->ClickTolerance());
  CBStyle->SetItemIndex(Draw->Style());
  ShowOpenSheet(PageControl1);
}

// ---------------------------------------------------------------------------
// TNearestToolEdit

TNearestToolEdit::TNearestToolEdit(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(230);
  PageControl1 = MakeToolPages(this, 33);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabLine = AddTabSheet(PageControl1, QStringLiteral("Line"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  // Three tabs are built on parts of the tool: the border on its pen, the line on its line pen and
  // the pattern on its brush. The Options tab falls through, having its controls already.
  PageControl1->OnChange = [this](TObject*) {
    if (!Nearest)
      return;
    TTabSheet* Active = PageControl1->ActivePage();
    if (Active == TabBorder)
      InsertPenPageOnce(TabBorder, Nearest->Pen());
    else if (Active == TabLine)
      InsertPenPageOnce(TabLine, Nearest->LinePen());
    else if (Active == TabPattern)
      InsertBrushPageOnce(TabPattern, Nearest->Brush());
  };
  std::tie(Edit1, UDSize) = SeriesToolNumber(TabOptions, 8, "S&ize:", 200, 60);
  Edit1->OnChange = [this](TObject*) {
    // Besides the filling flag, this also wants the page to be showing, so text set in the edit
    // while the page is being made or is hidden is not taken for the user's typing.
    if (Nearest && Showing() && !CreatingForm)
      Nearest->SetSize(TypedUpDownValue(Edit1, UDSize));
  };
  TLabel* LStyle = MakeLabel(TabOptions, 8, 40, QStringLiteral("S&tyle:"));
  // "None" is a real choice with index 0 and is stored like the others; only an index below zero
  // is refused.
  CBStyle =
      MakeListControl<TComboFlat>(TabOptions, 68, 36, 100, 21, {"None", "Circle", "Rectangle", "Diamond", "Series"});
  LStyle->SetFocusControl(CBStyle);
  CBStyle->OnChange = [this](TObject*) {
    if (Nearest && !CreatingForm && CBStyle->ItemIndex() >= 0)
      Nearest->SetStyle(static_cast<TNearestToolStyle>(CBStyle->ItemIndex()));
  };
  CBFull = MakeToolCheck(TabOptions, 8, 66, QStringLiteral("&Full Repaint"));
  CBFull->OnClick = [this](TObject*) {
    if (Nearest && !CreatingForm)
      Nearest->SetFullRepaint(CBFull->Checked());
  };
  std::tie(Edit2, UDDistance) = SeriesToolNumber(TabOptions, 90, "&Distance:", 10000, 60);
  Edit2->OnChange = [this](TObject*) {
    if (Nearest && Showing() && !CreatingForm)
      Nearest->SetDistance(TypedUpDownValue(Edit2, UDDistance));
  };
  CBShowHint = MakeToolCheck(TabOptions, 8, 122, QStringLiteral("Show &Hint"));
  CBShowHint->SetWidth(90);
  CBShowHint->OnClick = [this](TObject*) {
    if (Nearest && !CreatingForm)
      Nearest->SetHint(CBShowHint->Checked());
  };
  // Made empty here. DoShow puts in the entries, so until the first showing with a tool there is
  // nothing to choose.
  CBHintStyle = MakeControl<TComboFlat>(TabOptions, 100, 120, 170, 21);
  CBHintStyle->OnChange = [this](TObject*) {
    if (Nearest && !CreatingForm && CBHintStyle->ItemIndex() >= 0)
      Nearest->SetHintStyle(static_cast<TSeriesMarksStyle>(CBHintStyle->ItemIndex()));
  };
  PageControl1->SetActivePage(TabOptions);
}

TNearestToolEdit::~TNearestToolEdit() = default;

String TNearestToolEdit::ClassName() const { return QStringLiteral("TNearestToolEdit"); }

// The pen and brush pages edit parts owned by the tool and cannot outlive it, so they are dropped
// together with the pointer.
void TNearestToolEdit::ToolFreed()
{
  Nearest = nullptr;
  DropToolParts();
}

void TNearestToolEdit::DoShow()
{
  TSeriesToolEditor::DoShow();
  Nearest = dynamic_cast<TNearestTool*>(Tool);
  if (!Nearest)
    return;
  const TPageFilling Filling(CreatingForm);
  UDSize->SetPosition(Nearest->Size());
  CBStyle->SetItemIndex(Nearest->Style());
  CBFull->SetChecked(Nearest->FullRepaint());
  UDDistance->SetPosition(Nearest->Distance());
  CBShowHint->SetChecked(Nearest->Hint());
  // The list is filled at every showing, so the entries of the last one are cleared first. The
  // index is set after the filling, since clearing takes the selection away.
  CBHintStyle->Items()->Clear();
  TFormZuzSeries::FillMarksStyle(CBHintStyle->Items());
  CBHintStyle->SetItemIndex(Nearest->HintStyle());
  ShowOpenSheet(PageControl1);
}

// ---------------------------------------------------------------------------
// TMarksTipToolEdit

TMarksTipToolEdit::TMarksTipToolEdit(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(230);
  PageControl1 = MakeToolPages(this, 33);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  PageControl1->OnChange = [this](TObject*) {
    // An empty sheet is the sign that the format page has not been made yet. This works because
    // the constructor puts no control of its own on TabFormat; adding one there would keep the
    // format page from ever being built.
    if (MarksTool && PageControl1->ActivePage() == TabFormat && TabFormat->ControlCount() == 0) {
      TTextShapeEditor* Page = TTextShapeEditor::InsertForm(MarksTool->Format(), TabFormat);
      // The text tab is hidden because the tip's text comes from the series marks style chosen on
      // the Options tab.
      Page->TabText->SetTabVisible(false);
    }
  };
  TLabel* LStyle = MakeLabel(TabOptions, 8, 12, QStringLiteral("S&tyle:"));
  CBMarkStyle = MakeControl<TComboFlat>(TabOptions, 70, 8, 170, 21);
  LStyle->SetFocusControl(CBMarkStyle);
  // Filled once, in the constructor, so DoShow only has to select an entry. The index of an entry
  // is taken as the TSeriesMarksStyle.
  TFormZuzSeries::FillMarksStyle(CBMarkStyle->Items());
  CBMarkStyle->OnChange = [this](TObject*) {
    if (MarksTool && !CreatingForm && CBMarkStyle->ItemIndex() >= 0)
      MarksTool->SetStyle(static_cast<TSeriesMarksStyle>(CBMarkStyle->ItemIndex()));
  };
  // The index is the TMarkToolMouseAction: "Move" gives 0 and "Click" gives 1.
  RGMouseAction =
      MakeListControl<TRadioGroup>(TabOptions, 8, 36, 160, 40, {"&Move", "&Click"}, QStringLiteral("Mouse action:"));
  RGMouseAction->SetColumns(2);
  RGMouseAction->OnClick = [this](TObject*) {
    if (MarksTool && !CreatingForm && RGMouseAction->ItemIndex() >= 0)
      MarksTool->SetMouseAction(static_cast<TMarkToolMouseAction>(RGMouseAction->ItemIndex()));
  };
  // Both delays are in milliseconds and run from 0 to 32000, so the longest that can be set here
  // is 32 seconds.
  std::tie(EDelay, UDDelay) = MakeLabelledEditUpDown(TabOptions, 8, 84, QStringLiteral("&Delay:"), 70, 0, 32000, 50);
  MakeLabel(TabOptions, 150, 88, QStringLiteral("msec."));
  EDelay->OnChange = [this](TObject*) {
    if (MarksTool && Showing() && !CreatingForm)
      MarksTool->SetMouseDelay(TypedUpDownValue(EDelay, UDDelay));
  };
  std::tie(Edit1, UDHideDelay) =
      MakeLabelledEditUpDown(TabOptions, 8, 112, QStringLiteral("&Hide Delay:"), 70, 0, 32000, 50);
  // Delays are shown as plain digits, 1500 and not 1,500.
  UDDelay->SetThousands(false);
  UDHideDelay->SetThousands(false);
  MakeLabel(TabOptions, 150, 116, QStringLiteral("msec."));
  Edit1->OnChange = [this](TObject*) {
    if (MarksTool && Showing() && !CreatingForm)
      MarksTool->SetHideDelay(TypedUpDownValue(Edit1, UDHideDelay));
  };
  CBSystem = MakeToolCheck(TabOptions, 8, 142, QStringLiteral("Sys&tem Hints"));
  CBSystem->OnClick = [this](TObject*) {
    if (MarksTool && Showing() && !CreatingForm)
      MarksTool->SetSystemHints(CBSystem->Checked());
  };
  PageControl1->SetActivePage(TabOptions);
}

TMarksTipToolEdit::~TMarksTipToolEdit() = default;

String TMarksTipToolEdit::ClassName() const { return QStringLiteral("TMarksTipToolEdit"); }

// After this the page-change handler finds no tool and leaves the Format tab alone until DoShow
// sets another one.
void TMarksTipToolEdit::ToolFreed()
{
  MarksTool = nullptr;
  DropToolParts();
}

void TMarksTipToolEdit::DoShow()
{
  TSeriesToolEditor::DoShow();
  MarksTool = dynamic_cast<TMarksTipTool*>(Tool);
  if (!MarksTool)
    return;
  NameNoSeriesEntryAll(CBSeries);
  // A tool without a series looks up null, which finds the first entry with no object, the one
  // just named "(all)", and so selects index 0. A tool with a series finds that series by its
  // pointer, whatever its title.
  CBSeries->SetItemIndex(CBSeries->Items()->IndexOfObject(MarksTool->Series()));
  const TPageFilling Filling(CreatingForm);
  CBMarkStyle->SetItemIndex(MarksTool->Style());
  RGMouseAction->SetItemIndex(MarksTool->MouseAction());
  UDDelay->SetPosition(MarksTool->MouseDelay());
  UDHideDelay->SetPosition(MarksTool->HideDelay());
  CBSystem->SetChecked(MarksTool->SystemHints());
  ShowOpenSheet(PageControl1);
}

// ---------------------------------------------------------------------------
// TDragMarksToolEditor

TDragMarksToolEditor::TDragMarksToolEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  // The page edits no property of the tool itself, so it needs neither a typed pointer nor the
  // filling flag: the base's Tool is enough for the button.
  BReset = MakeControl<TButton>(this, 8, 44, 110, 25, QStringLiteral("&Reset positions"));
  BReset->OnClick = [this](TObject*) { ResetPositions(); };
}

TDragMarksToolEditor::~TDragMarksToolEditor() = default;

String TDragMarksToolEditor::ClassName() const { return QStringLiteral("TDragMarksToolEditor"); }

void TDragMarksToolEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  if (!Tool)
    return;
  NameNoSeriesEntryAll(CBSeries);
  // With no entry selected after the base has filled the list, the first one is taken. The count
  // is tested because an empty list has no index 0.
  if (CBSeries->ItemIndex() < 0 && CBSeries->Items()->Count() > 0)
    CBSeries->SetItemIndex(0);
}

// Puts the marks back for the tool's own series or, when it has none, for every series of its
// chart, which is what "(all)" in the list promises. With a chart of three series and no series
// set, three sets of marks are reset; a tool with neither series nor chart changes nothing.
void TDragMarksToolEditor::ResetPositions()
{
  if (!Tool)
    return;
  if (TChartSeries* S = Tool->Series()) {
    S->Marks()->ResetPositions();
  } else if (TCustomAxisPanel* Chart = Tool->ParentChart()) {
    for (TChartSeries* Each : Chart->SeriesList())
      Each->Marks()->ResetPositions();
  }
}

// ---------------------------------------------------------------------------
// TDragPointToolEdit

TDragPointToolEdit::TDragPointToolEdit(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  RGStyle = MakeListControl<TRadioGroup>(this, 8, 40, 120, 80, {"&X", "&Y", "&Both"}, QStringLiteral("Drag Style:"));
  // Chosen before OnClick is assigned, so this starting value cannot reach a tool.
  RGStyle->SetItemIndex(2);
  RGStyle->OnClick = [this](TObject*) {
    // The tool is cast at each use and no typed pointer is kept, so this page has none to clear
    // when the tool goes. CreatingForm is not tested: when DoShow selects the tool's own style, at
    // worst the same value is stored again.
    if (auto* T = dynamic_cast<TDragPointTool*>(Tool); T && RGStyle->ItemIndex() >= 0)
      T->SetDragStyle(static_cast<TDragPointStyle>(RGStyle->ItemIndex()));
  };
  TLabel* LCursor = MakeLabel(this, 8, 132, QStringLiteral("&Cursor:"));
  CBCursor = MakeControl<TComboFlat>(this, 60, 128, 130, 21);
  LCursor->SetFocusControl(CBCursor);
  CBCursor->OnChange = [this](TObject*) {
    // The cursor edited here belongs to the series, not to the tool, so without a series there is
    // nothing to write to.
    TChartSeries* S = TheSeries();
    if (S && !CreatingForm)
      S->SetCursor(ZuzSetCursor(S->Cursor(), CBCursor->CurrentItem()));
  };
  SpeedButton1 = MakeControl<TSpeedButton>(this, 194, 128, 23, 22, QStringLiteral("..."));
  SpeedButton1->OnClick = [this](TObject*) {
    TChartSeries* S = TheSeries();
    if (!S)
      return;
    // The series, or the tool, may go while the dialog waits, and the
    // page with the tool.
    const TWaitWatch Lives(this);
    const TCursor Chosen = TMouseCursorEdit::Choose(this, S->Cursor());
    // The watch is asked first, because TheSeries reads the page and the page may be gone. S is
    // only compared until then; it is used again only if the tool still works on that very series.
    if (Lives.Freed() || TheSeries() != S)
      return;
    S->SetCursor(Chosen);
    // The list still shows the old cursor, as the new one was set on the series and not picked
    // there.
    ShowSeriesCursor();
  };
  // Replaces the list's handler, so CBSeriesChange is called here first; the cursor shown
  // afterwards is that of the newly chosen series.
  CBSeries->OnChange = [this](TObject*) {
    CBSeriesChange();
    ShowSeriesCursor();
  };
}

TDragPointToolEdit::~TDragPointToolEdit() = default;

String TDragPointToolEdit::ClassName() const { return QStringLiteral("TDragPointToolEdit"); }

void TDragPointToolEdit::ShowSeriesCursor() { ShowCursorOf(TheSeries()); }

// Null is passed outright: asking TheSeries now could still give the series that is being freed.
void TDragPointToolEdit::SeriesFreed() { ShowCursorOf(nullptr); }

// Shows the cursor of S, or the default cursor in a greyed list when S is null. S is a parameter
// so that SeriesFreed can say "none" without asking the tool.
void TDragPointToolEdit::ShowCursorOf(TChartSeries* S)
{
  {
    // Selecting the cursor in the list can raise OnChange, which would set it on the series again;
    // the flag covers just the filling.
    const TPageFilling Filling(CreatingForm);
    ZuzFillCursors(CBCursor, S ? S->Cursor() : crDefault);
  }
  // The "..." button stays clickable; without a series it does nothing.
  CBCursor->SetEnabled(S != nullptr);
}

void TDragPointToolEdit::DoShow()
{
  TSeriesToolEditor::DoShow();
  // Greyed before the tool is known, so that a page without a drag point tool stays that way.
  // ShowSeriesCursor opens the list again when there is a series.
  CBCursor->SetEnabled(false);
  auto* T = dynamic_cast<TDragPointTool*>(Tool);
  if (!T)
    return;
  RGStyle->SetItemIndex(T->DragStyle());
  ShowSeriesCursor();
}

// ---------------------------------------------------------------------------
// TGanttToolEditor

TGanttToolEditor::TGanttToolEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(300);
  SetClientHeight(200);
  std::tie(Edit1, UpDown1) =
      MakeLabelledEditUpDown(this, 8, 42, QStringLiteral("&Resize pixels tolerance:"), 140, 0, 100);
  // Only a starting value for a page without a tool; the handler is assigned after it, so the 5 is
  // not written anywhere.
  UpDown1->SetPosition(5);
  Edit1->OnChange = [this](TObject*) {
    if (auto* T = dynamic_cast<TGanttTool*>(Tool); T && !CreatingForm)
      T->SetMinPixels(TypedUpDownValue(Edit1, UpDown1));
  };
  // Each check box leaves room for its cursor row, whose "..." button ends
  // inside the page's own width: a tool edited outside the chart editor
  // gets the page at that size.
  CBAllowDrag = MakeToolCheck(this, 8, 72, QStringLiteral("Allow &Drag"));
  // From 8, a width of 105 ends at 113, just short of the cursor label at 120; a wider box would
  // run under it.
  CBAllowDrag->SetWidth(105);
  CBAllowDrag->OnClick = [this](TObject*) {
    if (auto* T = dynamic_cast<TGanttTool*>(Tool); T && !CreatingForm)
      T->SetAllowDrag(CBAllowDrag->Checked());
  };
  TLabel* LCursorDrag = MakeLabel(this, 120, 74, QStringLiteral("&Cursor:"));
  CBCursorDrag = MakeControl<TComboFlat>(this, 166, 70, 105, 21);
  LCursorDrag->SetFocusControl(CBCursorDrag);
  // Sorting means that the place of an entry says nothing about which cursor it is, so the
  // handlers go by the current item and not by its index.
  CBCursorDrag->SetSorted(true);
  // The list ends at 166 + 105 = 271 and the button at 274 + 23 = 297, inside the client width of
  // 300. Widening either means widening the page.
  SpeedButton1 = MakeControl<TSpeedButton>(this, 274, 70, 23, 22, QStringLiteral("..."));
  CBAllowResize = MakeToolCheck(this, 8, 102, QStringLiteral("Allow &Resize"));
  CBAllowResize->SetWidth(105);
  CBAllowResize->OnClick = [this](TObject*) {
    if (auto* T = dynamic_cast<TGanttTool*>(Tool); T && !CreatingForm)
      T->SetAllowResize(CBAllowResize->Checked());
  };
  TLabel* LCursorResize = MakeLabel(this, 120, 104, QStringLiteral("C&ursor:"));
  CBCursorResize = MakeControl<TComboFlat>(this, 166, 100, 105, 21);
  LCursorResize->SetFocusControl(CBCursorResize);
  CBCursorResize->SetSorted(true);
  SpeedButton2 = MakeControl<TSpeedButton>(this, 274, 100, 23, 22, QStringLiteral("..."));
  CBCursorDrag->OnChange = [this](TObject*) {
    if (auto* T = dynamic_cast<TGanttTool*>(Tool); T && !CreatingForm)
      T->SetCursorDrag(ZuzSetCursor(T->CursorDrag(), CBCursorDrag->CurrentItem()));
  };
  CBCursorResize->OnChange = [this](TObject*) {
    if (auto* T = dynamic_cast<TGanttTool*>(Tool); T && !CreatingForm)
      T->SetCursorResize(ZuzSetCursor(T->CursorResize(), CBCursorResize->CurrentItem()));
  };
  SpeedButton1->OnClick = [this](TObject*) {
    auto* T = dynamic_cast<TGanttTool*>(Tool);
    if (!T)
      return;
    // The tool may go while the dialog waits, and the page with it.
    const TWaitWatch Lives(this);
    const TCursor Chosen = TMouseCursorEdit::Choose(T, T->CursorDrag());
    // The page's own life is tested before Tool, which is a member of the page. If the page now
    // has another tool, the cursor is dropped: it was chosen for T, and T may no longer exist.
    if (Lives.Freed() || Tool != T)
      return;
    T->SetCursorDrag(Chosen);
    // Filled from what the tool now holds, so the list agrees with the tool even if it did not
    // take the value as given.
    ZuzFillCursors(CBCursorDrag, T->CursorDrag());
  };
  SpeedButton2->OnClick = [this](TObject*) {
    auto* T = dynamic_cast<TGanttTool*>(Tool);
    if (!T)
      return;
    const TWaitWatch Lives(this);
    const TCursor Chosen = TMouseCursorEdit::Choose(T, T->CursorResize());
    // The same two tests as for the drag cursor, in the same order, for the same reason: neither
    // the page nor T may be used before they pass.
    if (Lives.Freed() || Tool != T)
      return;
    T->SetCursorResize(Chosen);
    ZuzFillCursors(CBCursorResize, T->CursorResize());
  };
}

TGanttToolEditor::~TGanttToolEditor() = default;

String TGanttToolEditor::ClassName() const { return QStringLiteral("TGanttToolEditor"); }

void TGanttToolEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  // Every showing fills, not only the first: a tolerance the tool took
  // while the page was hidden may lie past the up-down's range.
  const TPageFilling Filling(CreatingForm);
  if (auto* T = dynamic_cast<TGanttTool*>(Tool)) {
    FillSeries(CBSeries, ClassInfoFor<TGanttSeries>(), true);
    // The up-down ends at 100. For a tool with a tolerance of 150 the edit cannot show the real
    // value, and without the filling flag its handler would store the limited one in the tool just
    // because the page was opened.
    UpDown1->SetPosition(T->MinPixels());
    CBAllowDrag->SetChecked(T->AllowDrag());
    CBAllowResize->SetChecked(T->AllowResize());
    ZuzFillCursors(CBCursorDrag, T->CursorDrag());
    ZuzFillCursors(CBCursorResize, T->CursorResize());
  }
}

// ---------------------------------------------------------------------------
// TChartImageToolEditor

TChartImageToolEditor::TChartImageToolEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(230);
  PageControl1 = MakeToolPages(this, 33);
  TabImage = AddTabSheet(PageControl1, QStringLiteral("Image"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  PageControl1->OnChange = [this](TObject*) {
    if (Image && PageControl1->ActivePage() == TabBorder)
      InsertPenPageOnce(TabBorder, Image->Pen());
  };
  Image1 = MakeControl<TImage>(TabImage, 8, 8, 150, 140);
  Image1->SetStretch(true);
  Button1 = MakeControl<TButton>(TabImage, 170, 8, 90, 25, ZuzMsg_BrowseImage);
  // One button both loads and clears; which of the two it does is kept in its Tag by
  // CheckImageButton.
  Button1->OnClick = [this](TObject*) { Button1Click(); };
  BFilters = MakeControl<TButton>(TabImage, 170, 40, 90, 25, QStringLiteral("&Filters..."));
  BFilters->OnClick = [this](TObject*) {
    // The dialog follows the tool's picture, not the graphic it holds now:
    // program code may give the tool another picture while the dialog
    // waits, or free the tool with it (the dialog then lets go). On OK the
    // picture repaints itself.
    if (Image)
      ShowFiltersEditor(this, Image->Picture());
  };
  BSave = MakeControl<TButton>(TabImage, 170, 72, 90, 25, QStringLiteral("&Save..."));
  // Stays greyed until CheckImageButton finds a picture to save.
  BSave->SetEnabled(false);
  // The clone is a temporary of the call, and C++ keeps such an object until the call has
  // returned, so the copy lives exactly as long as the dialog needs it.
  BSave->OnClick = [this](TObject*) {
    // The picture shown when the user asked, kept through the file
    // dialog: the tool may go while it waits.
    if (Image && Image->Picture()->Graphic())
      ZuzSavePictureDialog(this, Image->Picture()->Graphic()->Clone().get());
  };
  PageControl1->SetActivePage(TabImage);
}

TChartImageToolEditor::~TChartImageToolEditor() = default;

String TChartImageToolEditor::ClassName() const { return QStringLiteral("TChartImageToolEditor"); }

// Image has to be null before CheckImageButton runs: that is what makes it take the "no picture"
// side and not read the picture of a freed tool.
void TChartImageToolEditor::ToolFreed()
{
  Image = nullptr;
  DropToolParts();
  // The preview, "Clear" and "Save..." belonged to that tool's picture.
  CheckImageButton();
}

// Brings the button, the preview and "Save..." in line with the tool's picture, all from one test.
// It has to run after every change of tool or picture, because Button1Click trusts the Tag set
// here: 1 means a picture is there to clear, 0 means one can be loaded.
void TChartImageToolEditor::CheckImageButton()
{
  const bool Has = Image && Image->Picture()->Graphic();
  Button1->SetTag(Has ? 1 : 0);
  Button1->SetCaption(Has ? ZuzMsg_ClearImage : ZuzMsg_BrowseImage);
  // Assigning null empties the preview, so no picture of an earlier tool stays on show.
  Image1->Picture()->Assign(Has ? Image->Picture() : nullptr);
  BSave->SetEnabled(Has);
}

void TChartImageToolEditor::Button1Click()
{
  if (!Image)
    return;
  if (Button1->Tag() == 1) {
    Image->SetPicture(nullptr);
  } else {
    // The tool may go while the file dialog waits, and the page with it,
    // or the page may be pointed at another tool: the file chosen is for
    // the tool asked about only.
    TChartImageTool* Asked = Image;
    const TWaitWatch Lives(this);
    // The loader gets a function and not a picture, so it can ask for the target after its dialog
    // has closed. The answer is null once the page is gone or shows another tool, and the file
    // then has nowhere to go.
    const auto PictureNow = [this, &Lives, Asked]() -> TPicture* {
      // Freed must be tested on the left: Image is a member, and reading it after the page has
      // gone would touch freed memory.
      return !Lives.Freed() && Image == Asked ? Image->Picture() : nullptr;
    };
    const bool Loaded = ZuzLoadChosenPicture(this, PictureNow);
    // Nothing below may run without the page, not even CheckImageButton, which uses its controls.
    if (Lives.Freed())
      return;
    if (Loaded)
      Image->Repaint();
  }
  // Reached after clearing, loading and a cancelled dialog alike; it reads the state from the
  // tool, so an unchanged picture simply gives the same buttons again.
  CheckImageButton();
}

void TChartImageToolEditor::DoShow()
{
  TSeriesToolEditor::DoShow();
  Image = dynamic_cast<TChartImageTool*>(Tool);
  if (!Image)
    return;
  // No filling flag is needed on this page: none of the controls set here has a handler that
  // writes to the tool when its value changes.
  CheckImageButton();
  ShowOpenSheet(PageControl1);
}
