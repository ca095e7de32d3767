/*
 * These pages edit six kinds of financial series, and a change made on a page goes straight from
 * the control's handler into the series, with no Apply step. DoShow is the centre of each page: it
 * takes up the series being edited, discards sub-pages built for a former one, then loads the
 * controls while CreatingForm keeps their handlers from writing back. Pen, brush and symbol pages
 * are bound to objects inside one series, so they must go whenever that series changes or is
 * freed. The pages with their own tab control build pen and brush pages only when their tab is
 * shown, while the others insert symbol tabs into the surrounding series page.
 */
#include "chart/editor/series/FinancialSeriesEditors.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/HighLowSeries.h"
#include "chart/series/special/KagiSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/special/RenkoSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

#include <algorithm>

namespace FinancialSeriesEditorsLocal {

// These references exist for their initialisers: PublishClass runs when the program's statics are
// set up, before a page could be asked for. Nothing reads the references by name, hence
// maybe_unused. Each string is the same one the class returns from ClassName, so a renamed class
// needs both places changed.
[[maybe_unused]] const TClassInfo& PointFigureEditorClass =
    PublishClass<TPointFigureEditor>("TPointFigureEditor", "TForm");
[[maybe_unused]] const TClassInfo& KagiSeriesEditorClass =
    PublishClass<TKagiSeriesEditor>("TKagiSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& RenkoSeriesEditorClass =
    PublishClass<TRenkoSeriesEditor>("TRenkoSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& EquiVolumeEditorClass =
    PublishClass<TEquiVolumeEditor>("TEquiVolumeEditor", "TForm");
[[maybe_unused]] const TClassInfo& HighLowEditorClass = PublishClass<THighLowEditor>("THighLowEditor", "TForm");
[[maybe_unused]] const TClassInfo& HighLowLineEditorClass =
    PublishClass<THighLowLineEditor>("THighLowLineEditor", "TForm");

// The number typed into E, or Current while the text is no number (half
// typed, or cleared before typing another).
double TypedNumber(const TEdit* E, double Current) { return StrToFloatDef(E->Text(), Current); }

} // namespace FinancialSeriesEditorsLocal

using namespace FinancialSeriesEditorsLocal;

// ---- TPointFigureEditor -------------------------------------------------------------------------

TPointFigureEditor::TPointFigureEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetClientWidth(240);
  SetClientHeight(90);
  SetColor(clBtnFace);
  // The addresses of the fields are handed over, not their values: DoShow fills them later and
  // takes a null field to mean that its tab still has to be inserted. A further inserted tab needs
  // its field in this list too.
  FInsertedFields = {&UpForm, &DownForm};
  TLabel* LBoxSize = MakeLabel(this, 8, 12, QStringLiteral("&Box size:"));
  EBoxSize = MakeControl<TEdit>(this, 110, 8, 80, 21, QStringLiteral("1"));
  LBoxSize->SetFocusControl(EBoxSize);
  // Runs on every keystroke. With a box size of 1, clearing the edit and typing 25 writes 1 (no
  // number, so the current size), then 2, then 25. CreatingForm stops the write while DoShow fills
  // the edit, and Showing stops changes made while the page is not on screen.
  EBoxSize->OnChange = [this](TObject*) {
    if (PointFigure && !CreatingForm && Showing())
      PointFigure->SetBoxSize(TypedNumber(EBoxSize, PointFigure->BoxSize()));
  };
  TLabel* LReversal = MakeLabel(this, 8, 42, QStringLiteral("&Reversal amount:"));
  EReversal = MakeControl<TEdit>(this, 110, 38, 80, 21, QStringLiteral("3"));
  LReversal->SetFocusControl(EReversal);
  // Follows the same path as the box size: with an amount of 3, an emptied edit writes the 3 back,
  // and a typed 4 is written at once.
  EReversal->OnChange = [this](TObject*) {
    if (PointFigure && !CreatingForm && Showing())
      PointFigure->SetReversalAmount(TypedNumber(EReversal, PointFigure->ReversalAmount()));
  };
}

TPointFigureEditor::~TPointFigureEditor() = default;

String TPointFigureEditor::ClassName() const { return QStringLiteral("TPointFigureEditor"); }

// The page holds a plain pointer to a series it does not own, so the pointer has to be cleared
// when the series is freed; the handlers test it before each write.
void TPointFigureEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  ForgetFreedObject(this, PointFigure, AComponent, Operation);
}

// May run many times for one page object, with the same series, another one or none. Without a
// series the controls keep their former contents and no tab is inserted.
void TPointFigureEditor::DoShow()
{
  SetReference(PointFigure, EditedObject<TPointFigureSeries>(this));
  // Has to come after the reference is switched, as it is given the new series, and before the
  // null tests below, which would otherwise take a tab of the former series for one of this
  // series.
  DropTabsOfAnotherSeries(PointFigure);
  if (PointFigure) {
    {
      // The edits show the numbers as text: written back, a size such as
      // 1/3 would come back rounded just by opening the page.
      const TPageFilling Filling(CreatingForm);
      EBoxSize->SetText(FloatToStr(PointFigure->BoxSize()));
      EReversal->SetText(FloatToStr(PointFigure->ReversalAmount()));
    }
    // The tests keep a second showing for the same series from adding a second pair of tabs. The
    // insertion stands outside the filling scope, which covers just the two edits.
    if (!UpForm)
      UpForm = InsertPointerTab(PointFigure->UpSymbol(), ZuzMsg_Up);
    if (!DownForm)
      DownForm = InsertPointerTab(PointFigure->DownSymbol(), ZuzMsg_Down);
  }
  TForm::DoShow();
}

// ---- TKagiSeriesEditor --------------------------------------------------------------------------

TKagiSeriesEditor::TKagiSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  TabUp = AddTabSheet(PageControl1, QStringLiteral("Up"));
  TabDown = AddTabSheet(PageControl1, QStringLiteral("Down"));
  TabBuy = AddTabSheet(PageControl1, QStringLiteral("Buy"));
  TabSell = AddTabSheet(PageControl1, QStringLiteral("Sell"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };
  PageControl1->SetActivePage(TabUp);
}

TKagiSeriesEditor::~TKagiSeriesEditor() = default;

String TKagiSeriesEditor::ClassName() const { return QStringLiteral("TKagiSeriesEditor"); }

// Freeing the series also frees the pens and symbols that the embedded pages edit, so those pages
// go with it. While this form is itself being destroyed they are left alone, since its sheets are
// then being torn down with it.
void TKagiSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, Kagi, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

// Clearing the pointers matters as much as freeing the pages: DoShow builds the Buy and Sell pages
// only where these are null, so a stale pointer would leave the tab empty and point at a freed
// form.
void TKagiSeriesEditor::DropPartPages()
{
  FreeSheetPages({TabUp, TabDown, TabBuy, TabSell}, TSheetReach::EmbeddedForms);
  UpEditor = DownEditor = nullptr;
  BuyEditor = SellEditor = nullptr;
}

void TKagiSeriesEditor::DoShow()
{
  // The former series has to be read before SetReference overwrites it. On the first showing it is
  // null and nothing is dropped; going from series A to B, or from A to none, drops the pages;
  // showing A again keeps them.
  TKagiSeries* Was = Kagi;
  SetReference(Kagi, EditedObject<TKagiSeries>(this));
  // Shown for another series: every tab's page was built on the first
  // one's pens and symbols; they go, to be built for this one.
  if (Was && Was != Kagi)
    DropPartPages();
  if (Kagi) {
    // The two symbol pages are built on showing, whichever tab is open. The Up and Down pen pages
    // wait for TabChanged.
    if (!BuyEditor)
      BuyEditor = TSeriesPointerEditor::InsertForm(Kagi->BuySymbol(), TabBuy);
    if (!SellEditor)
      SellEditor = TSeriesPointerEditor::InsertForm(Kagi->SellSymbol(), TabSell);
    // Called directly because the tab already open raises no change event; without this the Up tab
    // would stay empty on the first showing until the user left it and came back.
    TabChanged();
  }
  TForm::DoShow();
}

// Reached both from the tab control and from DoShow, so the same tab comes through here repeatedly
// and the page must not be inserted twice. Buy and Sell have no branch because DoShow has built
// them already.
void TKagiSeriesEditor::TabChanged()
{
  if (!Kagi)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  if (Page == TabUp)
    UpEditor = InsertPenPageOnce(TabUp, Kagi->UpSwing());
  else if (Page == TabDown)
    DownEditor = InsertPenPageOnce(TabDown, Kagi->DownSwing());
}

// ---- TRenkoSeriesEditor -------------------------------------------------------------------------

TRenkoSeriesEditor::TRenkoSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  CBDraw3D = MakeControl<TCheckBox>(TabOptions, 8, 8, 120, 19, QStringLiteral("Draw &3D"));
  // CreatingForm is what tells a user's click from DoShow setting the box to the series' present
  // state.
  CBDraw3D->OnClick = [this](TObject*) {
    if (Renko && !CreatingForm)
      Renko->SetDraw3D(CBDraw3D->Checked());
  };
  BUp = MakeControl<TButtonColor>(TabOptions, 8, 36, 90, 25, QStringLiteral("&Up..."));
  BDown = MakeControl<TButtonColor>(TabOptions, 108, 36, 90, 25, QStringLiteral("&Down..."));
  TLabel* LBoxSize = MakeLabel(TabOptions, 8, 76, QStringLiteral("&Box size:"));
  EBoxSize = MakeControl<TEdit>(TabOptions, 90, 72, 80, 21, QStringLiteral("1"));
  LBoxSize->SetFocusControl(EBoxSize);
  EBoxSize->OnChange = [this](TObject*) {
    if (Renko && !CreatingForm)
      Renko->SetBoxSize(TypedNumber(EBoxSize, Renko->BoxSize()));
  };
  TLabel* LTranspCaption = MakeLabel(TabOptions, 8, 110, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 104, 150, 28, 0, 100, 10);
  LTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeLabel(TabOptions, 246, 110, QStringLiteral("0"));
  // The label is updated ahead of the test, so it follows the bar even while the page is being
  // filled; the series is written only for a change on the visible page. The bar is made for 0 to
  // 100, so the cast to uint8_t, which holds up to 255, loses nothing: position 35 shows "35" and
  // writes 35.
  TBTransp->OnChange = [this](TObject*) {
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    if (Renko && !CreatingForm && Showing())
      Renko->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  PageControl1->SetActivePage(TabOptions);
}

TRenkoSeriesEditor::~TRenkoSeriesEditor() = default;

String TRenkoSeriesEditor::ClassName() const { return QStringLiteral("TRenkoSeriesEditor"); }

void TRenkoSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, Renko, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

// The Options sheet is left out on purpose: its controls are made once in the constructor and are
// merely refilled for another series, so freeing them would leave the page's pointers dangling.
void TRenkoSeriesEditor::DropPartPages()
{
  FreeSheetPages({TabBorder, TabPattern}, TSheetReach::EmbeddedForms);
  BorderEditor = nullptr;
  PatternEditor = nullptr;
}

void TRenkoSeriesEditor::DoShow()
{
  TRenkoSeries* Was = Renko;
  SetReference(Renko, EditedObject<TRenkoSeries>(this));
  // Shown for another series: the pen and brush pages were built on the
  // first one's; they go, the open one built again at once, below.
  if (Was && Was != Renko)
    DropPartPages();
  if (Renko) {
    const TPageFilling Filling(CreatingForm);
    CBDraw3D->SetChecked(Renko->Draw3D());
    // The colour properties are named by strings, which the compiler does not check, so renaming
    // one in the series must be matched here. Linking again on each showing moves the buttons over
    // to the current series.
    BUp->LinkProperty(Renko, QStringLiteral("UpSwingColor"));
    BDown->LinkProperty(Renko, QStringLiteral("DownSwingColor"));
    EBoxSize->SetText(FloatToStr(Renko->BoxSize()));
    TBTransp->SetPosition(Renko->Transparency());
    // Set here as well, so that the label does not depend on the bar reporting a change when it
    // already stands at that position.
    LTransp->SetCaption(QString::number(Renko->Transparency()));
  }
  // Comes after the filling scope has closed and needs no series test, as TabChanged makes its
  // own. With Options open it builds nothing; with Border or Pattern open it replaces a page
  // dropped above.
  TabChanged();
  TForm::DoShow();
}

void TRenkoSeriesEditor::TabChanged()
{
  if (!Renko)
    return;
  if (PageControl1->ActivePage() == TabBorder)
    BorderEditor = InsertPenPageOnce(TabBorder, Renko->Pen());
  else if (PageControl1->ActivePage() == TabPattern)
    PatternEditor = InsertBrushPageOnce(TabPattern, Renko->Brush());
}

// ---- TEquiVolumeEditor --------------------------------------------------------------------------

TEquiVolumeEditor::TEquiVolumeEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetCaption(QStringLiteral("EquiVolumeEditor"));
  SetClientWidth(260);
  SetClientHeight(120);
  SetColor(clBtnFace);
  FInsertedFields = {&PointerForm};
  // Wide enough that the captions end before the colour symbols.
  BUpColor = MakeControl<TButtonColor>(this, 8, 8, 116, 25, QStringLiteral("&Up Close..."));
  BDownColor = MakeControl<TButtonColor>(this, 132, 8, 122, 25, QStringLiteral("&Down Close..."));
  TLabel* LColorStyle = MakeLabel(this, 8, 48, QStringLiteral("&Box Fill Style:"));
  // The order of the entries is part of the logic: the index is cast straight to TBoxFillStyle and
  // DoShow sets it from the same value. Reordering the list, or inserting an entry, without the
  // same change in the enum would select the wrong style.
  CBColorStyle = MakeListControl<TComboFlat>(this, 100, 44, 120, 21, {"FillToClose", "Outline"});
  LColorStyle->SetFocusControl(CBColorStyle);
  CBColorStyle->OnChange = [this](TObject*) {
    // An index of -1 means that nothing is selected and must not be cast to a style.
    if (EquiVolume && !CreatingForm && CBColorStyle->ItemIndex() >= 0) {
      EquiVolume->SetBoxFillStyle(static_cast<TBoxFillStyle>(CBColorStyle->ItemIndex()));
      EquiVolume->Repaint();
    }
  };
  TLabel* LPGap = MakeLabel(this, 8, 80, QStringLiteral("&PointGap:"));
  // The helper returns the edit and its up-down as a pair, unpacked into the two fields. The
  // values 0 and 1200 are the bounds of the gap.
  std::tie(EPGap, UDPGap) = MakeEditUpDown(this, 100, 76, 60, 0, 1200);
  LPGap->SetFocusControl(EPGap);
  EPGap->OnChange = [this](TObject*) {
    if (!EquiVolume || CreatingForm || !Showing())
      return;
    // The order counts: the new gap is stored first, then the layout is rebuilt from it, then the
    // chart is drawn from that layout.
    EquiVolume->SetPointGap(TypedUpDownValue(EPGap, UDPGap));
    // The gap changes the boxes' widths, which are laid out with the data.
    EquiVolume->RefreshSeries();
    EquiVolume->Repaint();
  };
}

TEquiVolumeEditor::~TEquiVolumeEditor() = default;

String TEquiVolumeEditor::ClassName() const { return QStringLiteral("TEquiVolumeEditor"); }

void TEquiVolumeEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  ForgetFreedObject(this, EquiVolume, AComponent, Operation);
}

void TEquiVolumeEditor::DoShow()
{
  SetReference(EquiVolume, EditedObject<TEquiVolumeSeries>(this));
  // The same order as on the other inserting page: switch the series, drop the tabs of the former
  // one, and only then test PointerForm for null.
  DropTabsOfAnotherSeries(EquiVolume);
  if (EquiVolume) {
    {
      const TPageFilling Filling(CreatingForm);
      BUpColor->LinkProperty(EquiVolume, QStringLiteral("UpCloseColor"));
      BDownColor->LinkProperty(EquiVolume, QStringLiteral("DownCloseColor"));
      CBColorStyle->SetItemIndex(EquiVolume->BoxFillStyle());
      // Only the up-down is set; the edit paired with it takes its text from there. The edit's
      // handler is kept from writing by CreatingForm, which also spares a needless refresh of the
      // series.
      UDPGap->SetPosition(EquiVolume->PointGap());
    }
    if (!PointerForm)
      PointerForm = InsertPointerTab(EquiVolume->VolumePointer(), ZuzMsg_EquiVolPoint);
  }
  TForm::DoShow();
}

// ---- THighLowEditor -----------------------------------------------------------------------------

THighLowEditor::THighLowEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(260);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 260);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabHigh = AddTabSheet(PageControl1, QStringLiteral("High"));
  TabLow = AddTabSheet(PageControl1, QStringLiteral("Low"));
  TabLines = AddTabSheet(PageControl1, QStringLiteral("Lines"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };
  // Builds the inner tab control shared in form by High and Low. The two sheets come back through
  // references to the caller's pointers and the control itself as the result, so one call fills
  // three fields.
  const auto Inner = [](TTabSheet* Tab, TTabSheet*& Border, TTabSheet*& Pattern) {
    auto* Pages = MakeControl<TPageControl>(Tab, 0, 0, 320, 230);
    Pages->SetAlign(alClient);
    Border = AddTabSheet(Pages, QStringLiteral("Border"));
    Pattern = AddTabSheet(Pages, QStringLiteral("Pattern"));
    return Pages;
  };
  PageHigh = Inner(TabHigh, TabHighBorder, TabHighPattern);
  // Switching an inner tab does not change the outer one, so the inner controls need handlers of
  // their own; the outer handler alone would leave the Pattern sheets empty.
  PageHigh->OnChange = [this](TObject*) { HighTabChanged(); };
  PageLow = Inner(TabLow, TabLowBorder, TabLowPattern);
  PageLow->OnChange = [this](TObject*) { LowTabChanged(); };

  CBColorEach = MakeControl<TCheckBox>(TabOptions, 8, 8, 120, 19, QStringLiteral("Colo&r Each"));
  CBColorEach->OnClick = [this](TObject*) {
    if (HighLow && !CreatingForm)
      HighLow->SetColorEachPoint(CBColorEach->Checked());
  };
  BColor = MakeControl<TButtonColor>(TabOptions, 8, 34, 90, 25, QStringLiteral("&Color..."));
  TLabel* LTranspCaption = MakeLabel(TabOptions, 8, 76, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 70, 150, 28, 0, 100, 10);
  LTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeLabel(TabOptions, 246, 76, QStringLiteral("0"));
  TBTransp->OnChange = [this](TObject*) {
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    if (HighLow && !CreatingForm && Showing())
      HighLow->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  PageControl1->SetActivePage(TabOptions);
}

THighLowEditor::~THighLowEditor() = default;

String THighLowEditor::ClassName() const { return QStringLiteral("THighLowEditor"); }

void THighLowEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, HighLow, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

// Lists the sheets that directly hold pen and brush pages. TabHigh and TabLow are absent because
// they hold the inner tab controls, which must survive a change of series, and TabOptions because
// its controls are permanent.
void THighLowEditor::DropPartPages()
{
  FreeSheetPages({TabHighBorder, TabHighPattern, TabLowBorder, TabLowPattern, TabLines}, TSheetReach::EmbeddedForms);
  HighPenEditor = LowPenEditor = LinesEditor = nullptr;
  HighBrushEditor = LowBrushEditor = nullptr;
}

void THighLowEditor::DoShow()
{
  THighLowSeries* Was = HighLow;
  SetReference(HighLow, EditedObject<THighLowSeries>(this));
  // Shown for another series: the pen and brush pages were built on the
  // first one's; they go, the open one built again at once, below.
  if (Was && Was != HighLow)
    DropPartPages();
  if (HighLow) {
    const TPageFilling Filling(CreatingForm);
    CBColorEach->SetChecked(HighLow->ColorEachPoint());
    BColor->LinkProperty(HighLow, QStringLiteral("SeriesColor"));
    TBTransp->SetPosition(HighLow->Transparency());
    LTransp->SetCaption(QString::number(HighLow->Transparency()));
  }
  TabChanged();
  TForm::DoShow();
}

// Opening High or Low shows whichever inner sheet was last active, without an inner change event,
// so the call is passed on. For example, the first visit to High finds an inner sheet already open
// and has its page built at once.
void THighLowEditor::TabChanged()
{
  if (!HighLow)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  if (Page == TabHigh)
    HighTabChanged();
  else if (Page == TabLow)
    LowTabChanged();
  else if (Page == TabLines)
    LinesEditor = InsertPenPageOnce(TabLines, HighLow->Pen());
}

// Called by the inner tab control as well as by TabChanged, hence its own test for a series. Only
// the visible inner sheet gets its page; the other waits until it is chosen.
void THighLowEditor::HighTabChanged()
{
  if (!HighLow)
    return;
  if (PageHigh->ActivePage() == TabHighBorder)
    HighPenEditor = InsertPenPageOnce(TabHighBorder, HighLow->HighPen());
  else if (PageHigh->ActivePage() == TabHighPattern)
    HighBrushEditor = InsertBrushPageOnce(TabHighPattern, HighLow->HighBrush());
}

void THighLowEditor::LowTabChanged()
{
  if (!HighLow)
    return;
  if (PageLow->ActivePage() == TabLowBorder)
    LowPenEditor = InsertPenPageOnce(TabLowBorder, HighLow->LowPen());
  else if (PageLow->ActivePage() == TabLowPattern)
    LowBrushEditor = InsertBrushPageOnce(TabLowPattern, HighLow->LowBrush());
}

// ---- THighLowLineEditor -------------------------------------------------------------------------

THighLowLineEditor::THighLowLineEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(240);
  SetClientHeight(70);
  SetColor(clBtnFace);
  BPen = MakeControl<TButtonPen>(this, 8, 8, 94, 25, QStringLiteral("&Border..."));
  CBColorEach = MakeControl<TCheckBox>(this, 110, 12, 110, 19, QStringLiteral("Color &Each"));
  CBColorEach->OnClick = [this](TObject*) {
    if (HighLow && !CreatingForm)
      HighLow->SetColorEachPoint(CBColorEach->Checked());
  };
}

THighLowLineEditor::~THighLowLineEditor() = default;

String THighLowLineEditor::ClassName() const { return QStringLiteral("THighLowLineEditor"); }

// This page embeds no sub-pages of its own, so forgetting the series is enough here; the symbol
// tabs it inserts belong to the series page.
void THighLowLineEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  ForgetFreedObject(this, HighLow, AComponent, Operation);
}

void THighLowLineEditor::DoShow()
{
  SetReference(HighLow, EditedObject<THighLowLineSeries>(this));
  // Shown for another series, or for none, the symbol tabs of the one
  // before would go on editing its symbols: they go (they belong to the
  // series page, which frees them), to be inserted anew for a series.
  auto* SeriesPage = Parent() ? dynamic_cast<TFormZuzSeries*>(Parent()->Owner()) : nullptr;
  // Without a parent, or with one whose owner is not a series page, SeriesPage is null and the
  // flag stays set, so no second pair is inserted over the first. FTabsFor serves for comparing
  // addresses only. Going from series A to none destroys the tabs and inserts nothing; going from
  // A to B destroys them and inserts B's below.
  if (FTabsInserted && FTabsFor != HighLow && SeriesPage) {
    SeriesPage->DestroyInsertedTabs();
    FTabsInserted = false;
  }
  if (HighLow) {
    {
      const TPageFilling Filling(CreatingForm);
      BPen->LinkPen(HighLow->Pen());
      CBColorEach->SetChecked(HighLow->ColorEachPoint());
    }
    // The tabs need a parent to be inserted into. Shown without one, the page leaves the flag
    // clear, so a later showing with a parent still inserts them.
    if (!FTabsInserted && Parent()) {
      // Both fields are set ahead of the insertions, so a showing of this page set off by them
      // would find the tabs accounted for.
      FTabsInserted = true;
      FTabsFor = HighLow;
      ZuzInsertPointerForm(Parent(), HighLow->HighPointer(), ZuzMsg_ValuesHigh);
      ZuzInsertPointerForm(Parent(), HighLow->LowPointer(), ZuzMsg_ValuesLow);
    }
  }
  TForm::DoShow();
}
