/*
 * Builds a tabbed form that edits one annotation tool, with the controls' handlers writing
 * straight into it. Values come in through RefreshControls, which DoShow calls for the object
 * found in Tag, and go out through the handlers wired in the constructor; CreatingForm tells the
 * two directions apart. The text-shape, arrow pen and pointer pages are built on demand from parts
 * of the tool, so they must go when the tool does. LetGoOfTool does that both for a freed tool and
 * for a page shown again with a different one.
 */
#include "chart/editor/tools/AnnotationToolEdit.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/VirtualKeys.h"
#include "rtl/Numbers.h"

namespace {

[[maybe_unused]] const TClassInfo& AnnotationToolEditClass =
    PublishClass<TAnnotationToolEdit>("TAnnotationToolEdit", "TForm");

// Runs Body with CreatingForm set, so that the controls it fills write
// nothing back; the flag comes back as it was.
template <class F>
void WhileFillingAnnotationPage(bool& CreatingForm, F Body)
{
  // Restoring matters because the helper also runs inside RefreshControls, where the flag is
  // already true and has to stay true for the rest of the filling. Called from a click handler it
  // starts false and goes back to false.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  Body();
}

} // namespace

// The handlers are wired while Tool is null and CreatingForm is true, so nothing set during
// construction can reach a tool. The control pointers have no initial value in the class, so each
// must be assigned before a handler that uses it can run.
TAnnotationToolEdit::TAnnotationToolEdit(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(340);
  SetClientHeight(250);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 340, 250);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabShape = AddTabSheet(PageControl1, QStringLiteral("Text"));

  TabPosition = AddTabSheet(PageControl1, QStringLiteral("Position"));
  // Each caption's accelerator leads into its control.
  TLabel* LPos = MakeLabel(TabPosition, 8, 12, QStringLiteral("&Auto:"));
  // The rows stand in the order of TAnnotationPosition, since the row number is cast to it and
  // back: row 1, "Left bottom", becomes the value 1.
  CBPos = MakeListControl<TComboFlat>(TabPosition, 60, 8, 110, 21,
                                      {"Left top", "Left bottom", "Right top", "Right bottom", "Center"});
  LPos->SetFocusControl(CBPos);
  CBPos->OnChange = [this](TObject*) {
    if (!Tool)
      return;
    // With no row selected the index is -1, which must not be cast to a position.
    if (CBPos->ItemIndex() >= 0)
      Tool->SetPosition(static_cast<TAnnotationPosition>(CBPos->ItemIndex()));
    // Reads the custom flag back from the shape after the write, so the check box, the edits and
    // the units follow what the tool now reports.
    EnableCustomPosition();
  };
  CBCustPos = MakeControl<TCheckBox>(TabPosition, 8, 40, 100, 17, QStringLiteral("&Custom"));
  CBCustPos->OnClick = [this](TObject*) {
    // EnableCustomPosition sets this same check box; the CreatingForm test keeps a click raised by
    // that from writing again.
    if (!Tool || CreatingForm)
      return;
    Tool->Shape()->SetCustomPosition(CBCustPos->Checked());
    EnableCustomPosition();
  };
  TLabel* LLeft = MakeLabel(TabPosition, 24, 68, QStringLiteral("L&eft:"));
  std::tie(ECustLeft, UDLeft) = MakeEditUpDown(TabPosition, 60, 64, 50, -32000, 32000);
  LLeft->SetFocusControl(ECustLeft);
  TLabel* LTop = MakeLabel(TabPosition, 24, 96, QStringLiteral("T&op:"));
  std::tie(ECustTop, UDTop) = MakeEditUpDown(TabPosition, 60, 92, 50, -32000, 32000);
  LTop->SetFocusControl(ECustTop);
  // One click on an arrow moves the position by 5 units, percent or pixels alike.
  for (TUpDown* U : {UDLeft, UDTop})
    U->SetIncrement(5);
  EnablePositionControls(false);
  ECustLeft->OnChange = [this](TObject*) {
    if (CanChangePos())
      Tool->SetLeft(TypedUpDownValue(ECustLeft, UDLeft));
  };
  ECustTop->OnChange = [this](TObject*) {
    if (CanChangePos())
      Tool->SetTop(TypedUpDownValue(ECustTop, UDTop));
  };
  TLabel* LUnits = MakeLabel(TabPosition, 140, 68, QStringLiteral("&Units:"));
  CBUnits = MakeListControl<TComboFlat>(TabPosition, 184, 64, 80, 21, {"Percent", "Pixels"});
  LUnits->SetFocusControl(CBUnits);
  CBUnits->OnChange = [this](TObject*) {
    if (!Tool)
      return;
    // Row 1 is pixels and row 0 percent, the same mapping RefreshControls uses the other way
    // round. With no row selected neither branch runs.
    if (CBUnits->ItemIndex() == 1) {
      Tool->SetPositionUnits(muPixels);
    } else if (CBUnits->ItemIndex() == 0) {
      // The units change before the numbers are capped, so a capped number reaches the tool as a
      // percentage. The page caps and does not convert: a left of 250 becomes 100, one of 40 stays
      // 40.
      Tool->SetPositionUnits(muPercent);
      // A percent position lies within the chart: the up-downs write the
      // clamped value into their edits, which carry it to the tool when the
      // position is custom.
      for (TUpDown* U : {UDLeft, UDTop})
        if (U->Position() > 100)
          U->SetPosition(100);
    }
  };
  CBDraw3D = MakeControl<TCheckBox>(TabPosition, 8, 130, 100, 17, QStringLiteral("Draw &3D"));
  CBDraw3D->OnClick = [this](TObject*) {
    if (Tool && !CreatingForm)
      Tool->SetDraw3D(CBDraw3D->Checked());
  };
  TLabel* LZ = MakeLabel(TabPosition, 140, 132, QStringLiteral("&Z:"));
  std::tie(EPosZ, UDZPos) = MakeEditUpDown(TabPosition, 160, 128, 50, -10000, 10000);
  LZ->SetFocusControl(EPosZ);
  // Each change is written at once; a text that is no number (also one on
  // its way to a negative Z, "-") raises the conversion error, which the
  // application reports, and Z stays.
  EPosZ->OnChange = [this](TObject*) { EPosZChange(); };

  TabSize = AddTabSheet(PageControl1, QStringLiteral("Size"));
  CBAutoSize = MakeControl<TCheckBox>(TabSize, 8, 8, 100, 17, QStringLiteral("&Automatic"));
  CBAutoSize->OnClick = [this](TObject*) {
    if (!Tool || CreatingForm)
      return;
    Tool->SetAutoSize(CBAutoSize->Checked());
    EnableCustomSize();
  };
  TLabel* LWidth = MakeLabel(TabSize, 8, 40, QStringLiteral("&Width:"));
  std::tie(ECustWidth, UDWidth) = MakeEditUpDown(TabSize, 60, 36, 50, 0, 32000);
  LWidth->SetFocusControl(ECustWidth);
  TLabel* LHeight = MakeLabel(TabSize, 8, 68, QStringLiteral("&Height:"));
  std::tie(ECustHeight, UDHeight) = MakeEditUpDown(TabSize, 60, 64, 50, 0, 32000);
  LHeight->SetFocusControl(ECustHeight);
  // Keeps a width such as 1200 as plain digits in its edit, without a thousands separator; the
  // same goes for the height below.
  UDWidth->SetThousands(false);
  UDHeight->SetThousands(false);
  EnableSizeControls(false);
  ECustWidth->OnChange = [this](TObject*) {
    if (CanChangeSize())
      Tool->SetWidth(TypedUpDownValue(ECustWidth, UDWidth));
  };
  ECustHeight->OnChange = [this](TObject*) {
    if (CanChangeSize())
      Tool->SetHeight(TypedUpDownValue(ECustHeight, UDHeight));
  };

  TabCallout = AddTabSheet(PageControl1, QStringLiteral("Callout"));
  // A second page control inside the "Callout" sheet. Only "Options" gets its controls here;
  // "Border" and "Pointer" stay empty until PageControl3Change fills them.
  PageControl3 = MakeControl<TPageControl>(TabCallout, 0, 0, 330, 220);
  PageControl3->SetAlign(alClient);
  PageControl3->OnChange = [this](TObject*) { PageControl3Change(); };
  TabOptions = AddTabSheet(PageControl3, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl3, QStringLiteral("Border"));
  TabPointer = AddTabSheet(PageControl3, QStringLiteral("Pointer"));
  // The group's accelerator takes the user to its first edit.
  auto* GroupPosition = MakeControl<TGroupBox>(TabOptions, 8, 4, 100, 108, QStringLiteral("P&osition:"));
  MakeLabel(GroupPosition, 8, 24, QStringLiteral("X:"));
  EX = MakeControl<TEdit>(GroupPosition, 28, 20, 50, 21);
  MakeLabel(GroupPosition, 8, 52, QStringLiteral("Y:"));
  EY = MakeControl<TEdit>(GroupPosition, 28, 48, 50, 21);
  MakeLabel(GroupPosition, 8, 80, QStringLiteral("Z:"));
  EZ = MakeControl<TEdit>(GroupPosition, 28, 76, 50, 21);
  // The inner lambda captures nothing, because SetCalloutCoordinate takes a plain function
  // pointer; the tool therefore arrives as its argument.
  EX->OnChange = [this](TObject*) {
    SetCalloutCoordinate(EX, [](TAnnotationTool* T, int32_t V) { T->Callout()->SetX(V); });
  };
  EY->OnChange = [this](TObject*) {
    SetCalloutCoordinate(EY, [](TAnnotationTool* T, int32_t V) { T->Callout()->SetY(V); });
  };
  EZ->OnChange = [this](TObject*) {
    SetCalloutCoordinate(EZ, [](TAnnotationTool* T, int32_t V) { T->Callout()->SetZ(V); });
  };
  TLabel* LHead = MakeLabel(TabOptions, 120, 12, QStringLiteral("&Arrow head:"));
  // The row number is cast to TArrowHeadStyle, so the rows must keep the order of that
  // enumeration.
  CBHead = MakeListControl<TComboFlat>(TabOptions, 190, 8, 80, 21, {"None", "Line", "Solid"});
  LHead->SetFocusControl(CBHead);
  CBHead->OnChange = [this](TObject*) {
    if (CanChangeCallout() && CBHead->ItemIndex() >= 0)
      Tool->Callout()->SetArrowHead(static_cast<TArrowHeadStyle>(CBHead->ItemIndex()));
  };
  TLabel* LHeadSize = MakeLabel(TabOptions, 120, 40, QStringLiteral("&Size:"));
  std::tie(Edit1, UDHeadSize) = MakeEditUpDown(TabOptions, 190, 36, 50, -10000, 10000);
  LHeadSize->SetFocusControl(Edit1);
  Edit1->OnChange = [this](TObject*) {
    if (CanChangeCallout())
      Tool->Callout()->SetArrowHeadSize(TypedUpDownValue(Edit1, UDHeadSize));
  };
  TLabel* LDistance = MakeLabel(TabOptions, 120, 68, QStringLiteral("&Distance:"));
  std::tie(EArrowDist, UDArrowDist) = MakeEditUpDown(TabOptions, 190, 64, 50, -32000, 32000);
  LDistance->SetFocusControl(EArrowDist);
  EArrowDist->OnChange = [this](TObject*) {
    if (CanChangeCallout())
      Tool->Callout()->SetDistance(TypedUpDownValue(EArrowDist, UDArrowDist));
  };

  // Works as a one-shot: DoShow starts it and its first tick stops it, so the work in Timer1Timer
  // waits until the message loop runs again after showing.
  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->SetInterval(1);
  Timer1->OnTimer = [this](TObject*) { Timer1Timer(); };
  // A change event raised here finds no tool, so no text-shape page is built yet.
  PageControl1->SetActivePage(TabShape);
  // Only the holder is made here. Take runs later, in DoShow or RefreshControls, when a derived
  // constructor has added its own controls.
  FDesigned = std::make_unique<TDesignedValues>();
}

// Defined here because destroying the unique_ptr needs the full TDesignedValues, which the header
// only declares.
TAnnotationToolEdit::~TAnnotationToolEdit() = default;

String TAnnotationToolEdit::ClassName() const { return QStringLiteral("TAnnotationToolEdit"); }

void TAnnotationToolEdit::SetCalloutCoordinate(TEdit* Edit, void (*Write)(TAnnotationTool*, int32_t))
{
  if (!CanChangeCallout())
    return;
  int32_t V = 0;
  // Half-typed text such as "" or "-" fails to convert and leaves the coordinate alone; once it
  // reads "-12", the value -12 is written.
  if (TryStrToInt(Edit->Text(), V))
    Write(Tool, V);
}

void TAnnotationToolEdit::EPosZChange()
{
  // RefreshControls changes this edit through UDZPos; without the CreatingForm test that filling
  // would be written back to the tool.
  if (!Tool || CreatingForm)
    return;
  const int32_t V = StrToIntThousands(EPosZ->Text());
  Tool->SetZ(V);
}

TAnnotationToolEdit* TAnnotationToolEdit::InsertForm(TAnnotationTool* AAnnotation, TWinControl* AParent,
                                                     bool ShowPositionTab)
{
  auto* Page = new TAnnotationToolEdit(AParent->Owner());
  // The tool is set and its notification requested before the page joins its parent, so a tool
  // freed before the page first shows is still forgotten. A null annotation gives a page without a
  // tool.
  Page->Tool = AAnnotation;
  if (AAnnotation)
    AAnnotation->FreeNotification(Page);
  Page->SetAlign(alClient);
  Page->TabPosition->SetTabVisible(ShowPositionTab);
  AddFormTo(Page, AParent, AAnnotation);
  return Page;
}

void TAnnotationToolEdit::DoShow()
{
  TForm::DoShow();
  // Before the first filling, a derived page's own included.
  FDesigned->Take(this);
  // The tab Timer1Timer will open. A derived page may name another one after calling this method,
  // as the tick comes later.
  IMainTab = TabShape;
  // Shown with no tool in Tag (or another one), the page edits none of the
  // tool it edited before, also not through the pages built on its parts.
  TAnnotationTool* Shown = EditedObject<TAnnotationTool>(this);
  if (Tool && Tool != Shown) {
    Tool->RemoveFreeNotification(this);
    // Cleared before LetGoOfTool resets the controls, so that none of their handlers can write to
    // the tool being left.
    Tool = nullptr;
    LetGoOfTool();
  }
  Tool = Shown;
  if (Tool)
    RefreshControls(Tool);
  // Started without a tool too: the tick then still selects the main tab, while PageControl1Change
  // returns without building anything.
  Timer1->SetEnabled(true);
  ZuzTranslateControl(this);
}

// ATool must not be null, for it is used without a test. The page need not be showing, which is
// why the designed values are taken here as well as in DoShow.
void TAnnotationToolEdit::RefreshControls(TAnnotationTool* ATool)
{
  FDesigned->Take(this);
  // RestoreAtEnd would be wrong here: CreatingForm is true from the start, and restoring it after
  // the first filling would keep the handlers from writing.
  const TPageFilling Filling(CreatingForm);
  // Compared before Tool is replaced, so filling again for the same tool keeps its registration
  // and a different one drops the old tool's.
  if (Tool && Tool != ATool)
    Tool->RemoveFreeNotification(this);
  Tool = ATool;
  Tool->FreeNotification(this);
  // A text-shape page that already exists is pointed at the new tool's shape instead of being
  // built again.
  if (IShapeEditor)
    IShapeEditor->RefreshShape(Tool->Shape());
  CBPos->SetItemIndex(Tool->Position());
  CBUnits->SetItemIndex(Tool->PositionUnits() == muPixels ? 1 : 0);
  CBCustPos->SetChecked(Tool->Shape()->CustomPosition());
  UDLeft->SetPosition(Tool->Shape()->GetLeft());
  UDTop->SetPosition(Tool->Shape()->GetTop());
  CBAutoSize->SetChecked(Tool->AutoSize());
  UDWidth->SetPosition(Tool->Width());
  UDHeight->SetPosition(Tool->Height());
  CBDraw3D->SetChecked(Tool->Draw3D());
  UDZPos->SetPosition(Tool->Z());
  EX->SetText(IntToStr(Tool->Callout()->XPosition()));
  EY->SetText(IntToStr(Tool->Callout()->YPosition()));
  EZ->SetText(IntToStr(Tool->Callout()->ZPosition()));
  UDArrowDist->SetPosition(Tool->Callout()->Distance());
  CBHead->SetItemIndex(Tool->Callout()->ArrowHead());
  UDHeadSize->SetPosition(Tool->Callout()->ArrowHeadSize());
  // Both calls read the tool again and run while the filling is still in force, so the values they
  // set are not written back either.
  EnableCustomPosition();
  EnableCustomSize();
}

void TAnnotationToolEdit::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // The embedded page can be freed by others. Were the pointer kept, LetGoOfTool would delete it a
  // second time and PageControl1Change would never build a new one.
  if (AComponent == IShapeEditor)
    IShapeEditor = nullptr;
  if (ForgetFreedObject(this, Tool, AComponent, Operation))
    LetGoOfTool();
}

void TAnnotationToolEdit::LetGoOfTool()
{
  // Null when the tool goes before the first tick built the page, and deleting null does nothing.
  // With the pointer null again, PageControl1Change can build a page for the next tool.
  delete IShapeEditor;
  IShapeEditor = nullptr;
  FreeSheetPages({TabBorder, TabPointer}, TSheetReach::EmbeddedForms);
  // Left as the tool had them (a custom position or size enabled, the units
  // off for a corner), they would offer what the page opened without a
  // tool does not.
  EnablePositionControls(false);
  CBUnits->SetEnabled(true);
  EnableSizeControls(false);
  // Runs before the values are put back, so a derived page has dropped its own reference to the
  // tool by the time its controls change.
  ToolForgotten();
  // With no tool, no values of the one before: those the page showed when
  // it opened without one. Nothing is written, the page having no tool.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  FDesigned->PutBack(this);
}

void TAnnotationToolEdit::EnablePositionControls(bool Value)
{
  // The casts give the braced list a single element type, which cannot be deduced from edits and
  // up-downs mixed.
  for (TWinControl* C : {static_cast<TWinControl*>(ECustLeft), static_cast<TWinControl*>(UDLeft),
                         static_cast<TWinControl*>(ECustTop), static_cast<TWinControl*>(UDTop)})
    C->SetEnabled(Value);
}

void TAnnotationToolEdit::EnableSizeControls(bool Value)
{
  for (TWinControl* C : {static_cast<TWinControl*>(ECustWidth), static_cast<TWinControl*>(UDWidth),
                         static_cast<TWinControl*>(ECustHeight), static_cast<TWinControl*>(UDHeight)})
    C->SetEnabled(Value);
}

// Left and top belong to a custom position only: while a corner is chosen, a change in their edits
// is not written.
bool TAnnotationToolEdit::CanChangePos() const { return Tool && !CreatingForm && Tool->Shape()->CustomPosition(); }

bool TAnnotationToolEdit::CanChangeSize() const { return Tool && !CreatingForm && !Tool->AutoSize(); }

bool TAnnotationToolEdit::CanChangeCallout() const { return Tool && !CreatingForm && Showing(); }

void TAnnotationToolEdit::EnableCustomPosition()
{
  if (!Tool)
    return;
  WhileFillingAnnotationPage(CreatingForm, [this] {
    const bool Custom = Tool->Shape()->CustomPosition();
    EnablePositionControls(Custom);
    CBUnits->SetEnabled(Custom);
    CBCustPos->SetChecked(Custom);
    // On a switch to custom the edits take up the position the tool reports at that moment. For a
    // corner they keep their last numbers, disabled.
    if (Custom) {
      UDLeft->SetPosition(Tool->Shape()->GetLeft());
      UDTop->SetPosition(Tool->Shape()->GetTop());
    }
  });
}

void TAnnotationToolEdit::EnableCustomSize()
{
  if (!Tool)
    return;
  WhileFillingAnnotationPage(CreatingForm, [this] {
    // The check box and the edits are opposites: automatic size on means width and height are
    // disabled and their numbers are left alone.
    const bool Custom = !Tool->AutoSize();
    EnableSizeControls(Custom);
    CBAutoSize->SetChecked(!Custom);
    if (Custom) {
      UDWidth->SetPosition(Tool->Width());
      UDHeight->SetPosition(Tool->Height());
    }
  });
}

void TAnnotationToolEdit::Timer1Timer()
{
  // Stopped first, so that building a page for longer than the 1 ms interval brings no second
  // tick.
  Timer1->SetEnabled(false);
  if (IMainTab)
    PageControl1->SetActivePage(IMainTab);
  // Called directly because selecting a tab that is already active may raise no change event.
  PageControl1Change();
}

void TAnnotationToolEdit::PageControl1Change()
{
  // Any tab change may build the text-shape page, not only one to TabShape; once it exists,
  // further changes do nothing.
  if (!Tool || IShapeEditor)
    return;
  IShapeEditor = TTextShapeEditor::InsertForm(Tool->Shape(), TabShape);
  IShapeEditor->TabText->SetTabVisible(!HideTextTab);
  if (!HideTextTab)
    IShapeEditor->PageControl1->SetActivePage(IShapeEditor->TabText);
}

void TAnnotationToolEdit::PageControl3Change()
{
  if (!Tool)
    return;
  TTabSheet* Active = PageControl3->ActivePage();
  // Each page is built on the first visit to its sheet. For the pointer an empty sheet means not
  // built yet, so after LetGoOfTool has emptied it the next visit builds one for the current tool.
  if (Active == TabBorder) {
    InsertPenPageOnce(TabBorder, Tool->Callout()->Arrow());
  } else if (Active == TabPointer && TabPointer->ControlCount() == 0) {
    TSeriesPointerEditor::InsertForm(Tool->Callout(), TabPointer);
  }
}
