/*
 * Builds the tabbed page that edits an error point series, with one base class doing the work for
 * the 2D and the 3D kind. The base makes the controls and their handlers, and reaches the errors,
 * the symbol and the border pens through virtual calls that each derived page answers from its own
 * typed pointer. Showing the page takes the series, fills the controls under a flag that the
 * handlers test, and adds the symbol's tab; after that a change is written straight to the series.
 * The pen editor is made when the borders tab is first opened and is then pointed at whichever
 * border the list selects.
 */
#include "chart/editor/series/ErrorPointSeriesEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/special/ErrorPointSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"

namespace ErrorPointSeriesEditorLocal {

// The references are not read anywhere here; their initialisers do the work, publishing each class
// during static initialisation under the same name its ClassName returns.
[[maybe_unused]] const TClassInfo& ErrorPointSeriesEditorClass =
    PublishClass<TErrorPointSeriesEditor>("TErrorPointSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& ErrorPoint3DSeriesEditorClass =
    PublishClass<TErrorPoint3DSeriesEditor>("TErrorPoint3DSeriesEditor", "TForm");

// The pen of the border at Index in the list's first four rows, which both
// pages share: Left, Top, Right, Bottom (any other index).
TZuzPen* SidePen(const TErrorsFormat* F, int32_t Index)
{
  switch (Index) {
  case 0:
    return F->Left();
  case 1:
    return F->Top();
  case 2:
    return F->Right();
  default:
    return F->Bottom();
  }
}

} // namespace ErrorPointSeriesEditorLocal

using namespace ErrorPointSeriesEditorLocal;

// ---- TErrorPointPageBase ------------------------------------------------------------------------

TErrorPointPageBase::TErrorPointPageBase(TComponent* AOwner, std::initializer_list<const char*> Borders)
    : TInsertingSeriesPage(AOwner)
{
  SetBorderStyle(bsSizeable);
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  // Hands over the address of the field rather than its value, since FPointForm is still null here
  // and is filled by the first DoShow with a series.
  FInsertedFields = {&FPointForm};
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorders = AddTabSheet(PageControl1, QStringLiteral("Borders"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  std::tie(SEBarwidth, UDBarWidth) =
      MakeLabelledEditUpDown(TabOptions, 8, 8, QStringLiteral("Error &Width:"), 82, 0, 100);
  // Text changes made while the page is being filled or is not on screen are ignored, so they do
  // not write a size back to the series.
  SEBarwidth->OnChange = [this](TObject*) {
    if (FSeries && !CreatingForm && Showing())
      Errors()->SetSize(TypedUpDownValue(SEBarwidth, UDBarWidth));
  };
  // The row order is fixed by two mappings, the handler below and DoShow: row 0 is percent, row 1
  // pixels. An index of -1 (nothing chosen) changes nothing.
  RGWidthUnit =
      MakeListControl<TRadioGroup>(TabOptions, 8, 40, 110, 64, {"P&ercent", "P&ixels"}, QStringLiteral("Width Units:"));
  RGWidthUnit->OnClick = [this](TObject*) {
    if (FSeries && !CreatingForm && RGWidthUnit->ItemIndex() >= 0)
      Errors()->SetSizeUnits(RGWidthUnit->ItemIndex() == 0 ? ewuPercent : ewuPixels);
  };
  CBColorEach = MakeControl<TCheckBox>(TabOptions, 8, 116, 100, 19, QStringLiteral("&Color Each"));
  CBColorEach->OnClick = [this](TObject*) {
    if (FSeries && !CreatingForm)
      FSeries->SetColorEachPoint(CBColorEach->Checked());
  };

  LBBorders = MakeControl<TListBox>(TabBorders, 0, 0, 80, 200);
  LBBorders->SetAlign(alLeft);
  // The row number is the only link between a caption and its pen, so a derived page's list and
  // its BorderPen must keep the same order.
  for (const char* B : Borders)
    LBBorders->Items()->Add(QString::fromLatin1(B));
  LBBorders->SetItemIndex(0);
  LBBorders->OnClick = [this](TObject*) { LBBordersClick(); };
  // FSeries is still null, so a TabChanged run from here would return before reaching BorderPen,
  // which is pure virtual at this stage of construction.
  PageControl1->SetActivePage(TabOptions);
}

TErrorPointPageBase::~TErrorPointPageBase() = default;

void TErrorPointPageBase::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // The series freed under the page: no control writes into it, not even
  // one program code changes on the disabled page, and the pen page built
  // on its border pens goes.
  if (ForgetFreedObject(this, FSeries, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    // Called for its side effect of setting the derived page's typed pointer again. The
    // csDestroying test above matters because in the base destructor the derived override no
    // longer exists.
    TakeSeries();
    FreeSheetPages({TabBorders}, TSheetReach::EmbeddedForms);
    // With the pointer null LBBordersClick does nothing, until TabChanged makes a new editor.
    IPenEditor = nullptr;
  }
}

void TErrorPointPageBase::DoShow()
{
  // Read before SetReference replaces FSeries, as DropFormerPartPages needs both the former and
  // the present series.
  const TChartSeries* Was = FSeries;
  SetReference(FSeries, TakeSeries());
  DropTabsOfAnotherSeries(FSeries);
  if (DropFormerPartPages(Was, FSeries, {TabBorders}))
    IPenEditor = nullptr;
  if (FSeries) {
    {
      // Lives to the end of the inner braces, so the flag covers the three fills and not the tab
      // work that follows.
      const TPageFilling Filling(CreatingForm);
      UDBarWidth->SetPosition(Errors()->Size());
      RGWidthUnit->SetItemIndex(Errors()->SizeUnits() == ewuPercent ? 0 : 1);
      CBColorEach->SetChecked(FSeries->ColorEachPoint());
    }
    // The symbol's tab is added once and kept for later shows while the field is set.
    if (!FPointForm)
      FPointForm = InsertPointerTab(SeriesPointer(), ZuzMsg_GalleryPoint);
    // The borders tab left open (its page gone with a series freed before)
    // shows this series' pens.
    TabChanged();
  }
  TForm::DoShow();
}

void TErrorPointPageBase::TabChanged()
{
  // The list is the tab's one control until the pen editor joins it.
  if (!FSeries || PageControl1->ActivePage() != TabBorders || TabBorders->ControlCount() >= 2)
    return;
  // With the list alone ControlCount is 1 and the editor is made; it brings the count to 2, so
  // later visits to the tab return above.
  IPenEditor = TPenDialog::InsertForm(BorderPen(0), TabBorders);
  // The editor starts on row 0's pen, but the list may stand on another row, say 2 (Right), so it
  // is pointed at the selected one.
  LBBordersClick();
}

void TErrorPointPageBase::LBBordersClick()
{
  if (IPenEditor && FSeries)
    IPenEditor->RefreshPen(BorderPen(LBBorders->ItemIndex()));
}

// ---- TErrorPointSeriesEditor --------------------------------------------------------------------

TErrorPointSeriesEditor::TErrorPointSeriesEditor(TComponent* AOwner)
    : TErrorPointPageBase(AOwner, {"Left", "Top", "Right", "Bottom"})
{
}

TErrorPointSeriesEditor::~TErrorPointSeriesEditor() = default;

String TErrorPointSeriesEditor::ClassName() const { return QStringLiteral("TErrorPointSeriesEditor"); }

TChartSeries* TErrorPointSeriesEditor::TakeSeries()
{
  // The other overrides use this pointer without a null test; the base calls them only after
  // finding FSeries set.
  ErrorPointSeries = EditedObject<TCustomErrorPointSeries>(this);
  return ErrorPointSeries;
}

TErrorsBase* TErrorPointSeriesEditor::Errors() const { return ErrorPointSeries->Errors(); }

TSeriesPointer* TErrorPointSeriesEditor::SeriesPointer() const { return ErrorPointSeries->Pointer(); }

TZuzPen* TErrorPointSeriesEditor::BorderPen(int32_t Index) const
{
  return SidePen(ErrorPointSeries->Errors()->Format(), Index);
}

// ---- TErrorPoint3DSeriesEditor ------------------------------------------------------------------

TErrorPoint3DSeriesEditor::TErrorPoint3DSeriesEditor(TComponent* AOwner)
    : TErrorPointPageBase(AOwner, {"Left", "Top", "Right", "Bottom", "Front", "Back"})
{
}

TErrorPoint3DSeriesEditor::~TErrorPoint3DSeriesEditor() = default;

String TErrorPoint3DSeriesEditor::ClassName() const { return QStringLiteral("TErrorPoint3DSeriesEditor"); }

TChartSeries* TErrorPoint3DSeriesEditor::TakeSeries()
{
  ErrorPoint3DSeries = EditedObject<TCustomErrorPoint3DSeries>(this);
  return ErrorPoint3DSeries;
}

TErrorsBase* TErrorPoint3DSeriesEditor::Errors() const { return ErrorPoint3DSeries->Errors(); }

TSeriesPointer* TErrorPoint3DSeriesEditor::SeriesPointer() const { return ErrorPoint3DSeries->Pointer(); }

TZuzPen* TErrorPoint3DSeriesEditor::BorderPen(int32_t Index) const
{
  TErrors3DFormat* F = ErrorPoint3DSeries->Errors()->Format();
  // Rows 0 to 3 are shared with the 2D page. The range test also keeps -1 from being taken for
  // Bottom there; it gives Back instead, like row 5.
  if (Index >= 0 && Index <= 3)
    return SidePen(F, Index);
  return Index == 4 ? F->Front() : F->Back();
}
