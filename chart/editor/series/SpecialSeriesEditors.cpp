/*
 * Implements four series pages: error whiskers, joined bars, points with lines to the axes, and
 * box plots. The error and box pages take their series from Tag in DoShow, drop what was built for
 * an earlier series, load their controls with CreatingForm set so that the handlers write nothing,
 * and insert further tabs where needed. Their pen pages are built when the sheet is first opened,
 * and a stored pointer tells whether one exists; it must be cleared whenever the page is freed, or
 * the sheet would stay empty. The other two pages add one pen button to an inherited page and link
 * it after the inherited DoShow.
 */
#include "chart/editor/series/SpecialSeriesEditors.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/MyPointSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/series/special/BarJoinSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <functional>

namespace SpecialSeriesEditorsLocal {

// These references exist for the PublishClass calls that initialise them at start-up. The second
// name is the parent the class is registered under: the joined-bar and line-point pages name the
// page they extend, the other two name TForm.
[[maybe_unused]] const TClassInfo& ErrorSeriesEditorClass =
    PublishClass<TErrorSeriesEditor>("TErrorSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& BarJoinEditorClass =
    PublishClass<TBarJoinEditor>("TBarJoinEditor", "TBarSeriesEditor");
[[maybe_unused]] const TClassInfo& LinePointEditorClass =
    PublishClass<TLinePointEditor>("TLinePointEditor", "TSeriesPointerEditor");
[[maybe_unused]] const TClassInfo& BoxSeriesEditorClass = PublishClass<TBoxSeriesEditor>("TBoxSeriesEditor", "TForm");

// The first vertical style, used as the distance between an item's index and its style for error
// bars. As the items below follow the style order, it is 3, the number of horizontal styles before
// "Top".
constexpr int32_t VerticalErrorStyles = essTop;

// The style group's items, in the order of the error styles.
const std::initializer_list<const char*> ErrorStyleItems = {"&Left", "&Right",  "Left &and Right",
                                                            "&Top",  "&Bottom", "T&op and Bottom"};

} // namespace SpecialSeriesEditorsLocal

using namespace SpecialSeriesEditorsLocal;

// ---- TErrorSeriesEditor -------------------------------------------------------------------------

TErrorSeriesEditor::TErrorSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetBorderStyle(bsSizeable);
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  // Holds the field's address because the bar page is inserted only later, in DoShow, and only for
  // an error bar series.
  FInsertedFields = {&FBarForm};
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  std::tie(SEBarwidth, UDBarWidth) =
      MakeLabelledEditUpDown(TabOptions, 8, 8, QStringLiteral("Error &Width:"), 82, 0, 100);
  // Showing() is required besides the CreatingForm test, so a change of the edit's text before the
  // page is on screen does not reach the series.
  SEBarwidth->OnChange = [this](TObject*) {
    if (ErrorSeries && !CreatingForm && Showing())
      ErrorSeries->SetErrorWidth(TypedUpDownValue(SEBarwidth, UDBarWidth));
  };
  RGWidthUnit =
      MakeListControl<TRadioGroup>(TabOptions, 8, 40, 110, 64, {"P&ercent", "P&ixels"}, QStringLiteral("Width Units:"));
  RGWidthUnit->OnClick = [this](TObject*) {
    if (ErrorSeries && !CreatingForm && RGWidthUnit->ItemIndex() >= 0)
      ErrorSeries->SetErrorWidthUnits(RGWidthUnit->ItemIndex() == 0 ? ewuPercent : ewuPixels);
  };
  // The whole width below: two columns of the longest captions.
  RGStyle = MakeListControl<TRadioGroup>(TabOptions, 8, 112, 314, 86, ErrorStyleItems, QStringLiteral("Style:"));
  RGStyle->SetColumns(2);
  // Turns the item back into a style. For error bars item 1 is "Bottom": 1 + 3 gives style 4; for
  // a plain error series the offset is 0 and item 1 is "Right", style 1. An index of -1 is
  // refused, since with the offset added it would pass for a valid style.
  RGStyle->OnClick = [this](TObject*) {
    if (ErrorSeries && !CreatingForm && Showing() && RGStyle->ItemIndex() >= 0)
      ErrorSeries->SetErrorStyle(static_cast<TErrorSeriesStyle>(RGStyle->ItemIndex() + StyleOffset()));
  };
  CBColorEach = MakeControl<TCheckBox>(TabOptions, 130, 44, 100, 19, QStringLiteral("&Color Each"));
  CBColorEach->OnClick = [this](TObject*) {
    if (ErrorSeries && !CreatingForm)
      ErrorSeries->SetColorEachPoint(CBColorEach->Checked());
  };
  BColor = MakeControl<TButtonColor>(TabOptions, 130, 70, 90, 25, QStringLiteral("&Color..."));
  // The button is linked to the error pen's Color, so the colour is read back from that pen. The
  // pen page, if built, has a colour button for the same pen, which must be repainted to show the
  // new colour.
  BColor->OnClick = [this](TObject*) {
    PenColourIntoSeries();
    if (IPenEditor)
      IPenEditor->BColor->Invalidate();
  };
  PageControl1->SetActivePage(TabOptions);
}

TErrorSeriesEditor::~TErrorSeriesEditor() = default;

String TErrorSeriesEditor::ClassName() const { return QStringLiteral("TErrorSeriesEditor"); }

int32_t TErrorSeriesEditor::StyleOffset() const
{
  // A dynamic_cast of a null pointer gives null, so the offset is 0 with no series. DoShow also
  // uses a non-zero result as its test for an error bar series.
  return dynamic_cast<TErrorBarSeries*>(ErrorSeries) ? VerticalErrorStyles : 0;
}

void TErrorSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // The series freed under the page: the pen page built on its error pen
  // goes, and the style group offers what it offers with no series.
  if (ForgetFreedObject(this, ErrorSeries, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    // ErrorSeries is already forgotten at this point, so OfferStyles works with offset 0 and does
    // not touch the dying series. IPenEditor is cleared because TabChanged takes a non-null value
    // to mean that the pen page still stands.
    FreeSheetPages({TabBorder}, TSheetReach::EmbeddedForms);
    IPenEditor = nullptr;
    OfferStyles();
  }
}

void TErrorSeriesEditor::OfferStyles()
{
  // Error bars are offered the vertical styles only, taken away at the
  // first show for one; a page shown again for an error series after error
  // bars, or for none, offers every style again, or its items would read
  // "Top" and write "Left".
  const int32_t Offered = static_cast<int32_t>(ErrorStyleItems.size()) - StyleOffset();
  // The count alone tells the two lists apart: 6 items for a plain error series or none, 3 for
  // error bars. If it already fits, the list and its chosen item are left alone.
  if (RGStyle->Items()->Count() == Offered)
    return;
  // Rebuilding the list can disturb the chosen item; CreatingForm keeps the style handler from
  // writing that to the series.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  RGStyle->Items()->Clear();
  AppendItems(RGStyle->Items(), ErrorStyleItems);
  // Deleting index 0 each time removes the leading items as the rest move up: three rounds take
  // "Left", "Right" and "Left and Right", so "Top" becomes item 0.
  for (int32_t I = 0; I < StyleOffset(); ++I)
    RGStyle->Items()->Delete(0);
}

void TErrorSeriesEditor::DoShow()
{
  TCustomErrorSeries* Was = ErrorSeries;
  SetReference(ErrorSeries, EditedObject<TCustomErrorSeries>(this));
  DropTabsOfAnotherSeries(ErrorSeries);
  // A pen page made for the former series edits that series' pen, so it cannot be kept. The
  // pointer is cleared with it, which lets TabChanged at the end build a new one.
  if (DropFormerPartPages(Was, ErrorSeries, {TabBorder}))
    IPenEditor = nullptr;
  // Must run after the series is set, as the offset depends on it, and before the loading below,
  // which chooses an item by its index in the new list.
  OfferStyles();
  if (ErrorSeries) {
    {
      const TPageFilling Filling(CreatingForm);
      UDBarWidth->SetPosition(ErrorSeries->ErrorWidth());
      RGWidthUnit->SetItemIndex(ErrorSeries->ErrorWidthUnits() == ewuPercent ? 0 : 1);
      // The reverse of the style handler: "Bottom", style 4, becomes item 1 for error bars and
      // item 4 for a plain error series.
      RGStyle->SetItemIndex(ErrorSeries->ErrorStyle() - StyleOffset());
      CBColorEach->SetChecked(ErrorSeries->ColorEachPoint());
      BColor->LinkProperty(ErrorSeries->ErrorPen(), QStringLiteral("Color"));
    }
    // Only error bars have bars to set up. The tab is inserted once and kept while FBarForm is
    // set, so showing the page again adds no second one.
    if (StyleOffset() && !FBarForm)
      FBarForm = InsertPageTab(ClassInfoFor<TBarSeriesEditor>(), ZuzMsg_GalleryBar, ErrorSeries);
    // The border tab left open (its page gone with a series freed before)
    // shows this series' pen.
    TabChanged();
  }
  TForm::DoShow();
}

void TErrorSeriesEditor::TabChanged()
{
  // Called both by a change of sheet and by DoShow, so it must do nothing when the border sheet is
  // closed or its page already exists.
  if (!ErrorSeries || PageControl1->ActivePage() != TabBorder || IPenEditor)
    return;
  IPenEditor = TPenDialog::InsertForm(ErrorSeries->ErrorPen(), TabBorder);
  // For error bars no handler is set, since their pen's colour is not carried over to the series.
  if (!dynamic_cast<TErrorBarSeries*>(ErrorSeries))
    IPenEditor->OnChangedPen = [this](TObject*) { PenColourIntoSeries(); };
}

void TErrorSeriesEditor::PenColourIntoSeries()
{
  // The whiskers of an error series are its only drawing, drawn in the
  // series colour: a pen colour that stayed apart would change nothing on
  // the chart. Error bars keep their bars' colour.
  if (ErrorSeries && !dynamic_cast<TErrorBarSeries*>(ErrorSeries))
    ErrorSeries->SetSeriesColor(ErrorSeries->ErrorPen()->Color());
}

// ---- TBarJoinEditor -----------------------------------------------------------------------------

TBarJoinEditor::TBarJoinEditor(TComponent* AOwner) : TBarSeriesEditor(AOwner)
{
  // TabOptions is inherited; the base constructor has already made it when this body runs.
  BJoin = MakeControl<TButtonPen>(TabOptions, 180, 178, 90, 25, QStringLiteral("&Join..."));
}

TBarJoinEditor::~TBarJoinEditor() = default;

String TBarJoinEditor::ClassName() const { return QStringLiteral("TBarJoinEditor"); }

void TBarJoinEditor::DoShow()
{
  TBarSeriesEditor::DoShow();
  if (auto* Join = EditedObject<TBarJoinSeries>(this))
    BJoin->LinkPen(Join->JoinPen());
}

// ---- TLinePointEditor ---------------------------------------------------------------------------

TLinePointEditor::TLinePointEditor(TComponent* AOwner) : TSeriesPointerEditor(AOwner)
{
  BLines = MakeControl<TButtonPen>(TabFormat, 8, 140, 90, 25, QStringLiteral("&Lines..."));
}

TLinePointEditor::~TLinePointEditor() = default;

String TLinePointEditor::ClassName() const { return QStringLiteral("TLinePointEditor"); }

void TLinePointEditor::DoShow()
{
  // The inherited page loads the pointer's controls first; the button is then linked on its own,
  // because the lines pen belongs to the series and not to the pointer.
  TSeriesPointerEditor::DoShow();
  // Shown again for a plain point series, or for none, the button lets go
  // of the lines pen of the series shown before.
  auto* S = EditedObject<TMyPointSeries>(this);
  BLines->LinkPen(S ? S->LinesPen() : nullptr);
}

// ---- TBoxSeriesEditor ---------------------------------------------------------------------------

TBoxSeriesEditor::TBoxSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  SetAlign(alClient);
  // Freed mild first: the reverse of their insertion.
  FInsertedFields = {&BoxPointerForm, &ExtrPointerForm, &MildPointerForm};
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabMedian = AddTabSheet(PageControl1, QStringLiteral("Median"));
  TabWhisker = AddTabSheet(PageControl1, QStringLiteral("Whisker"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  // Makes a captioned edit that writes through the given setter. The handler captures E and Set by
  // value because it runs long after this lambda's own variables are gone; capturing them by
  // reference would leave it with dangling references.
  const auto NumberEdit = [this](int32_t Top, const char* Caption, void (TCustomBoxSeries::*Set)(double)) {
    TLabel* Label = MakeLabel(TabOptions, 8, Top + 4, QString::fromLatin1(Caption));
    TEdit* E = MakeControl<TEdit>(TabOptions, 80, Top, 90, 21);
    Label->SetFocusControl(E);
    E->OnChange = [this, E, Set](TObject*) { NumberChanged(E, Set); };
    return E;
  };
  EPos = NumberEdit(8, "&Position:", &TCustomBoxSeries::SetPosition);
  ELength = NumberEdit(38, "&Length:", &TCustomBoxSeries::SetWhiskerLength);
  PageControl1->SetActivePage(TabOptions);
}

TBoxSeriesEditor::~TBoxSeriesEditor() = default;

String TBoxSeriesEditor::ClassName() const { return QStringLiteral("TBoxSeriesEditor"); }

void TBoxSeriesEditor::NumberChanged(TEdit* E, void (TCustomBoxSeries::*Set)(double))
{
  // Loading the edits also changes their text, and CreatingForm keeps that from being written
  // back: a value shortened by FloatToStr would otherwise replace the exact one. The empty test
  // lets the user clear the edit before typing a new number.
  if (Box && !CreatingForm && Showing() && !E->Text().isEmpty())
    std::invoke(Set, Box, StrToFloat(E->Text()));
}

void TBoxSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // Both pen pages edit pens of the freed series, so they go and their pointers are cleared. When
  // the page itself is being destroyed this is skipped, as its sheets go with it.
  if (ForgetFreedObject(this, Box, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    FreeSheetPages({TabMedian, TabWhisker}, TSheetReach::EmbeddedForms);
    MedianEditor = WhiskerEditor = nullptr;
  }
}

void TBoxSeriesEditor::DoShow()
{
  TCustomBoxSeries* Was = Box;
  SetReference(Box, EditedObject<TCustomBoxSeries>(this));
  DropTabsOfAnotherSeries(Box);
  // The pointers must be null before TabChanged runs just below: it builds a pen page only where
  // none is recorded, and a stale pointer would leave the open sheet empty.
  if (DropFormerPartPages(Was, Box, {TabMedian, TabWhisker})) {
    MedianEditor = WhiskerEditor = nullptr;
  }
  // The sheet left open shows this series' part (built again if its page
  // went with the series edited before, or freed with it).
  TabChanged();
  if (Box) {
    {
      // CreatingForm is set just for the two edits, so that NumberChanged ignores the text placed
      // in them; the tabs are inserted after it ends.
      const TPageFilling Filling(CreatingForm);
      EPos->SetText(FloatToStr(Box->Position()));
      ELength->SetText(FloatToStr(Box->WhiskerLength()));
    }
    // Each symbol has its own test, so one missing tab is inserted without doubling the others.
    // The order, box, extreme, mild, is the one FInsertedFields lists and relies on for freeing
    // them in reverse.
    if (!BoxPointerForm)
      BoxPointerForm = InsertPointerTab(Box->Pointer(), ZuzMsg_Box);
    if (!ExtrPointerForm)
      ExtrPointerForm = InsertPointerTab(Box->ExtrOut(), ZuzMsg_ExtrOut);
    if (!MildPointerForm)
      MildPointerForm = InsertPointerTab(Box->MildOut(), ZuzMsg_MildOut);
  }
  TForm::DoShow();
}

void TBoxSeriesEditor::TabChanged()
{
  // DoShow calls this before its own test of Box, so a page shown with no series has to leave
  // here.
  if (!Box)
    return;
  // At most one pen page is built per call, for the sheet that is open; the other waits until its
  // sheet is opened. "Options" matches neither branch, as its controls come from the constructor.
  if (PageControl1->ActivePage() == TabMedian && !MedianEditor)
    MedianEditor = TPenDialog::InsertForm(Box->MedianPen(), TabMedian);
  else if (PageControl1->ActivePage() == TabWhisker && !WhiskerEditor)
    WhiskerEditor = TPenDialog::InsertForm(Box->WhiskerPen(), TabWhisker);
}
