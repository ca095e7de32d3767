/*
 * Runs two option pages whose controls write straight into the edited series. FormShow takes that
 * series from the form and loads the controls with CreatingForm set, so handlers that test
 * Writable do not write the loaded values back. On the line-type page, PageControl1Change builds
 * the pen, brush and shadow pages when their sheet is first opened, and LetGoOfParts drops them
 * when the series is replaced or freed. The fast line page is a pen dialog with one more sheet,
 * and its ThePen has to follow the line pen of the series shown.
 */
#include "chart/editor/series/CustomSeriesEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

namespace {
// Binding this reference makes PublishClass run during static initialization. Nothing reads the
// name afterwards, hence maybe_unused.
[[maybe_unused]] const TClassInfo& CustomSeriesEditorClass =
    PublishClass<TCustomSeriesEditor>("TCustomSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& FastLineSeriesEditorClass =
    PublishClass<TFastLineSeriesEditor>("TFastLineSeriesEditor", "TPenDialog");
} // namespace

TCustomSeriesEditor::TCustomSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(360);
  SetClientHeight(240);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 360, 240);
  PageControl1->SetAlign(alClient);
  // Attached before the sheets exist. A page change during construction ends at the null test of
  // TheSeries in PageControl1Change.
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabShadow = AddTabSheet(PageControl1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl1, QStringLiteral("Emboss"));
  TabOutline = AddTabSheet(PageControl1, QStringLiteral("Outline"));

  // ---- Format ----
  BLineColor = MakeControl<TButtonColor>(TabFormat, 8, 8, 90, 25, QStringLiteral("&Color..."));
  // Writes no series colour itself, as the button is linked to the SeriesColor property in
  // FormShow. What is left to do is the brush in 3D and the Default Color box, which CheckDefColor
  // sets from the new colour.
  BLineColor->OnClick = [this](TObject*) {
    if (!TheSeries)
      return;
    // In 3D the series' fill follows its colour again; only the brush is
    // reset, since resetting the series' colour too would drop the colour
    // just chosen.
    if (TheSeries->ParentChart() && TheSeries->ParentChart()->View3D()) {
      TheSeries->Brush()->SetStyle(bsSolid);
      TheSeries->Brush()->SetColor(clDefault);
      TheSeries->Brush()->SetBackColor(clDefault);
    }
    CheckDefColor();
  };
  CBDefColor = MakeControl<TCheckBox>(TabFormat, 110, 12, 120, 17, QStringLiteral("Def&ault Color"));
  CBDefColor->OnClick = [this](TObject*) {
    // Only checking the box acts, by giving up the series' own colour. The way back to an own
    // colour is the colour button.
    if (!Writable() || !CBDefColor->Checked())
      return;
    TheSeries->SetDefaultColor();
    BLineColor->Invalidate();
    // With the default colour in place there is nothing left to reset. CheckDefColor enables the
    // box again once the series has a colour of its own.
    CBDefColor->SetEnabled(false);
  };
  CBColorEach = MakeControl<TCheckBox>(TabFormat, 8, 42, 120, 17, QStringLiteral("Color &Each"));
  CBColorEach->OnClick = [this](TObject*) {
    if (Writable())
      TheSeries->SetColorEachPoint(CBColorEach->Checked());
  };
  CBEachLine = MakeControl<TCheckBox>(TabFormat, 140, 42, 130, 17, QStringLiteral("Color Each line"));
  CBEachLine->OnClick = [this](TObject*) {
    if (Writable())
      TheSeries->SetColorEachLine(CBEachLine->Checked());
  };
  CBDark3D = MakeControl<TCheckBox>(TabFormat, 8, 64, 120, 17, QStringLiteral("&Dark 3D"));
  CBDark3D->OnClick = [this](TObject*) {
    if (Writable())
      TheSeries->SetDark3D(CBDark3D->Checked());
  };
  CBPointerBehind = MakeControl<TCheckBox>(TabFormat, 140, 64, 130, 17, QStringLiteral("Pointer &Behind"));
  CBPointerBehind->OnClick = [this](TObject*) {
    if (Writable())
      TheSeries->SetPointerBehind(CBPointerBehind->Checked());
  };
  LDrawStyle = MakeLabel(TabFormat, 8, 94, QStringLiteral("Draw &Style:"));
  CBDrawStyle = MakeListControl<TComboFlat>(TabFormat, 90, 90, 110, 21, {"Segments", "All", "Curve"});
  LDrawStyle->SetFocusControl(CBDrawStyle);
  CBDrawStyle->OnChange = [this](TObject*) {
    // ItemIndex is -1 with nothing selected, which must not be cast to a draw style. The index is
    // the enum value, so the entries have to stay in the order of TCustomSeriesDrawStyle.
    if (Writable() && Showing() && CBDrawStyle->ItemIndex() >= 0)
      TheSeries->SetDrawStyle(static_cast<TCustomSeriesDrawStyle>(CBDrawStyle->ItemIndex()));
  };
  TLabel* LTBTranspCaption = MakeLabel(TabFormat, 8, 126, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabFormat, 90, 120, 160, 30, 0, 100, 10);
  LTBTranspCaption->SetFocusControl(TBTransp);
  TBTransp->OnChange = [this](TObject*) {
    // The track bar is made with the range 0 to 100, so the cast to uint8_t cuts nothing off.
    if (Writable())
      TheSeries->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };

  // ---- Options ----
  TLabel* LCBStackCaption = MakeLabel(TabOptions, 8, 12, QStringLiteral("S&tack:"));
  CBStack = MakeListControl<TComboFlat>(TabOptions, 100, 8, 110, 21, {"None", "Overlap", "Stack", "Stack 100%"});
  LCBStackCaption->SetFocusControl(CBStack);
  CBStack->OnChange = [this](TObject*) {
    // Picking "Stack" gives index 2, which is cast to the enum value 2. FormShow relies on the
    // same match when it selects the entry from Stacked(), so a new entry has to take the place
    // its enum value has.
    if (Writable() && CBStack->ItemIndex() >= 0)
      TheSeries->SetStacked(static_cast<TCustomSeriesStack>(CBStack->ItemIndex()));
  };
  LHeight = MakeLabel(TabOptions, 8, 40, QStringLiteral("&Height 3D:"));
  std::tie(EHeight, UDHeight) = MakeEditUpDown(TabOptions, 100, 36, 50, 0, 100);
  LHeight->SetFocusControl(EHeight);
  EHeight->OnChange = [this](TObject*) {
    // Two conditions keep stray text changes out: Writable fails while FormShow loads the
    // controls, and Showing fails while the page is not on screen.
    if (Writable() && Showing())
      TheSeries->SetLineHeight(TypedUpDownValue(EHeight, UDHeight));
  };
  TLabel* LCBNullsCaption = MakeLabel(TabOptions, 8, 68, QStringLiteral("Treat &nulls:"));
  CBNulls = MakeListControl<TComboFlat>(TabOptions, 100, 64, 110, 21, {"Dont Paint", "Skip", "Ignore"});
  LCBNullsCaption->SetFocusControl(CBNulls);
  CBNulls->OnChange = [this](TObject*) {
    if (Writable() && CBNulls->ItemIndex() >= 0)
      TheSeries->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
  };
  MakeLabel(TabOptions, 8, 96, QStringLiteral("Click Tolerance:"));
  std::tie(ETolerance, UDTolerance) = MakeEditUpDown(TabOptions, 100, 92, 50, 0, 100);
  ETolerance->OnChange = [this](TObject*) {
    if (Writable() && Showing())
      TheSeries->SetClickTolerance(TypedUpDownValue(ETolerance, UDTolerance));
  };
  GBLineMode = MakeControl<TGroupBox>(TabOptions, 230, 4, 120, 96, QStringLiteral("Line Mode:"));
  CBStairs = MakeControl<TCheckBox>(GBLineMode, 8, 22, 100, 17, QStringLiteral("&Stairs"));
  CBStairs->OnClick = [this](TObject*) {
    // Stands before the Writable test, so that Inverted follows Stairs even when the box changes
    // during loading. Disabling leaves its check mark and the series' InvertedStairs as they are.
    CBInvStairs->SetEnabled(CBStairs->Checked());
    if (Writable())
      TheSeries->SetStairs(CBStairs->Checked());
  };
  CBInvStairs = MakeControl<TCheckBox>(GBLineMode, 20, 44, 90, 17, QStringLiteral("&Inverted"));
  CBInvStairs->OnClick = [this](TObject*) {
    if (Writable())
      TheSeries->SetInvertedStairs(CBInvStairs->Checked());
  };
  CBSmoothed = MakeControl<TCheckBox>(GBLineMode, 8, 68, 100, 17, QStringLiteral("S&moothed"));
  CBSmoothed->OnClick = [this](TObject*) {
    if (Writable())
      TheSeries->SetSmoothed(CBSmoothed->Checked());
  };
  CBClick = MakeControl<TCheckBox>(TabOptions, 8, 126, 120, 17, QStringLiteral("Clic&kable"));
  CBClick->OnClick = [this](TObject*) {
    if (Writable())
      TheSeries->SetClickableLine(CBClick->Checked());
  };

  // ---- Border ----
  PanelBorder = MakeEdgePanel(this, TabBorder, alTop, 26);
  // The box sits in a strip of its own along the top edge, which leaves the rest of the sheet to
  // the pen page inserted on the first visit.
  CBInflate = MakeControl<TCheckBox>(PanelBorder, 8, 5, 150, 17, QStringLiteral("&Inflate Margins"));
  CBInflate->OnClick = [this](TObject*) {
    if (Writable())
      TheSeries->SetInflateMargins(CBInflate->Checked());
  };
  PageControl1->SetActivePage(TabFormat);
}

// PointerForm is null here if the page was never made or was freed earlier, because Notification
// clears it on removal. Without that, the page would be deleted twice.
TCustomSeriesEditor::~TCustomSeriesEditor() { delete PointerForm; }

String TCustomSeriesEditor::ClassName() const { return QStringLiteral("TCustomSeriesEditor"); }

void TCustomSeriesEditor::DoShow()
{
  // Runs before the inherited DoShow, so the controls already show the series when the rest of the
  // showing takes place.
  FormShow();
  TForm::DoShow();
}

void TCustomSeriesEditor::CheckDefColor()
{
  if (!TheSeries)
    return;
  const bool Default = TheSeries->SeriesColor() == clDefault;
  {
    // CheckDefColor also runs inside FormShow's own filling, so CreatingForm has to go back to its
    // former value: true there, false after a click on the colour button. While it is set, the
    // box's handler does not reach SetDefaultColor.
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    CBDefColor->SetChecked(Default);
  }
  CBDefColor->SetEnabled(!Default);
}

void TCustomSeriesEditor::FormShow()
{
  TCustomSeries* Edited = EditedObject<TCustomSeries>(this);
  // Compared before SetReference replaces TheSeries, as the former series is unknown afterwards. A
  // first show drops nothing since TheSeries is still null, the same series shown again keeps its
  // part pages, and a show without a series drops them.
  if (TheSeries && Edited != TheSeries)
    LetGoOfParts();
  // Comes before the null test, so that a show without a series also clears TheSeries and every
  // handler that checks it goes quiet.
  SetReference(TheSeries, Edited);
  if (!TheSeries)
    return;
  // Holds CreatingForm until the function returns. Without it, each value loaded below could come
  // back through its handler as a change made by the user; a transparency of 30, for one, would be
  // written again by SetTransparency.
  const TPageFilling Filling(CreatingForm);
  CBColorEach->SetChecked(TheSeries->ColorEachPoint());
  CBStack->SetItemIndex(TheSeries->Stacked());
  CBClick->SetChecked(TheSeries->ClickableLine());
  CBEachLine->SetChecked(TheSeries->ColorEachLine());
  TBTransp->SetPosition(TheSeries->Transparency());
  CBPointerBehind->SetChecked(TheSeries->PointerBehind());
  CBInflate->SetChecked(TheSeries->InflateMargins());
  const bool IsLine = dynamic_cast<TLineSeries*>(TheSeries) != nullptr;
  // Shown again for a series of another kind, the page shows what that
  // kind has.
  TabPattern->SetTabVisible(IsLine);
  TabOutline->SetTabVisible(IsLine);
  ShowControls(IsLine, {GBLineMode, CBDark3D, LHeight, EHeight, UDHeight, LDrawStyle, CBDrawStyle});
  if (IsLine) {
    CBStairs->SetChecked(TheSeries->Stairs());
    CBInvStairs->SetChecked(TheSeries->InvertedStairs());
    // Set from the series directly, because the handler of CBStairs need not run when the box
    // already has the right state.
    CBInvStairs->SetEnabled(TheSeries->Stairs());
    CBSmoothed->SetChecked(TheSeries->Smoothed());
    CBSmoothed->SetEnabled(true);
    CBDark3D->SetChecked(TheSeries->Dark3D());
    UDHeight->SetPosition(TheSeries->LineHeight());
    CBNulls->SetItemIndex(TheSeries->TreatNulls());
    UDTolerance->SetPosition(TheSeries->ClickTolerance());
    CBDrawStyle->SetItemIndex(TheSeries->DrawStyle());
  }
  // The property is named in text, so renaming it in the series would break this button without
  // any compile error.
  BLineColor->LinkProperty(TheSeries, QStringLiteral("SeriesColor"));
  CheckDefColor();
  // The call is given the pointer page known so far, null at first, and its result replaces it.
  // This page is therefore not among those LetGoOfParts forgets.
  PointerForm = ZuzShowPointerForm(this, PointerForm, TheSeries->Pointer(), ZuzMsg_GalleryPoint);
  // Shown again for another series, the open part sheet is made again for
  // it at once.
  PageControl1Change();
}

void TCustomSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == PointerForm)
    PointerForm = nullptr;
  // Shown outside the series page, nothing else frees the pages built on
  // the series' pens, brush and shadows; the pointer page watches the
  // series itself.
  if (ForgetFreedObject(this, TheSeries, AComponent, Operation))
    LetGoOfParts();
}

// The pointers have to be cleared along with the pages: PageControl1Change takes a null
// IBorderEditor as a page not yet made, and would otherwise call Invalidate through a pointer to a
// freed one.
void TCustomSeriesEditor::LetGoOfParts()
{
  DropEmbeddedParts(this);
  IBorderEditor = nullptr;
  IPatternEditor = nullptr;
  IShadowEditor = nullptr;
  IEmbossEditor = nullptr;
  IOutlineEditor = nullptr;
}

// Makes the editor of a part when its sheet is first opened. FormShow calls it too, since the
// sheet that is already open sends no page change when another series is shown.
void TCustomSeriesEditor::PageControl1Change()
{
  if (!TheSeries)
    return;
  TTabSheet* P = PageControl1->ActivePage();
  if (P == TabFormat) {
    // The series' colour can have changed while another sheet was open, so the button is painted
    // again on return.
    BLineColor->Invalidate();
  } else if (P == TabBorder) {
    // This sheet holds the Inflate Margins strip from the start, so it is never empty, and the
    // pointer has to tell whether the pen page was made. Later visits only repaint its colour
    // button.
    if (!IBorderEditor)
      IBorderEditor = TPenDialog::InsertForm(TheSeries->LinePen(), TabBorder);
    else
      IBorderEditor->BColor->Invalidate();
  } else if (P == TabPattern) {
    IPatternEditor = InsertBrushPageOnce(TabPattern, TheSeries->Brush());
  } else if (P == TabShadow && P->ControlCount() == 0) {
    // An empty sheet is the sign that the editor is still to be made. A control placed on the
    // shadow or emboss sheet in the constructor would keep its editor from ever appearing.
    IShadowEditor = TZuzShadowEditor::InsertForm(TheSeries->Shadow(), TabShadow);
  } else if (P == TabEmboss && P->ControlCount() == 0) {
    IEmbossEditor = TZuzShadowEditor::InsertForm(TheSeries->Emboss(), TabEmboss);
  } else if (P == TabOutline) {
    IOutlineEditor = InsertPenPageOnce(TabOutline, TheSeries->OutLine());
  }
}

// ---------------------------------------------------------------------------

TFastLineSeriesEditor::TFastLineSeriesEditor(TComponent* AOwner) : TPenDialog(AOwner)
{
  // Embedded in another page, the dialog goes without its button row and fills its parent.
  PanelButtons->SetVisible(false);
  SetAlign(alClient);
  // PageControl1 is the inherited one, so the options stand beside the pen dialog's own sheets.
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  GBLineMode = MakeControl<TGroupBox>(TabOptions, 8, 4, 130, 70, QStringLiteral("Line Mode:"));
  CBStairs = MakeControl<TCheckBox>(GBLineMode, 8, 22, 100, 17, QStringLiteral("&Stairs"));
  CBStairs->OnClick = [this](TObject*) {
    CBInvStairs->SetEnabled(CBStairs->Checked());
    if (Writable())
      FastLine->SetStairs(CBStairs->Checked());
  };
  CBInvStairs = MakeControl<TCheckBox>(GBLineMode, 20, 44, 100, 17, QStringLiteral("&Inverted"));
  CBInvStairs->OnClick = [this](TObject*) {
    if (Writable())
      FastLine->SetInvertedStairs(CBInvStairs->Checked());
  };
  TLabel* LCBNullsCaption = MakeLabel(TabOptions, 150, 12, QStringLiteral("&Treat Nulls:"));
  CBNulls = MakeListControl<TComboFlat>(TabOptions, 230, 8, 100, 21, {"Dont Paint", "Skip", "Ignore"});
  LCBNullsCaption->SetFocusControl(CBNulls);
  // Only a starting value, set before the handler is attached; FormShow replaces it with the
  // series' own setting.
  CBNulls->SetItemIndex(tnIgnore);
  CBNulls->OnChange = [this](TObject*) {
    if (!Writable() || CBNulls->ItemIndex() < 0)
      return;
    FastLine->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
    // Keeps the series' two settings for nulls in step: the tnIgnore entry turns IgnoreNulls on,
    // and either of the other two turns it off.
    FastLine->SetIgnoreNulls(CBNulls->ItemIndex() == tnIgnore);
  };
  CBDrawAll = MakeControl<TCheckBox>(TabOptions, 8, 84, 100, 17, QStringLiteral("Draw &All"));
  CBDrawAll->OnClick = [this](TObject*) {
    // The style is open to choice only while Draw All is off. FormShow applies the same rule from
    // the series' state.
    CBDrawAllStyle->SetEnabled(!CBDrawAll->Checked());
    if (Writable())
      FastLine->SetDrawAllPoints(CBDrawAll->Checked());
  };
  CBDrawAllStyle = MakeListControl<TComboFlat>(TabOptions, 110, 82, 110, 21, {"First", "Min and Max"});
  CBDrawAllStyle->OnChange = [this](TObject*) {
    if (Writable() && CBDrawAllStyle->ItemIndex() >= 0)
      FastLine->SetDrawAllPointsStyle(static_cast<TDrawAllPointsStyle>(CBDrawAllStyle->ItemIndex()));
  };
  CBFastPen = MakeControl<TCheckBox>(TabOptions, 8, 112, 100, 17, QStringLiteral("&Fast Pen"));
  CBFastPen->OnClick = [this](TObject*) {
    if (Writable())
      FastLine->SetFastPen(CBFastPen->Checked());
  };
  TLabel* LCBDrawStyleCaption = MakeLabel(TabOptions, 150, 40, QStringLiteral("Dra&w Style:"));
  CBDrawStyle = MakeListControl<TComboFlat>(TabOptions, 230, 36, 100, 21, {"Segments", "All"});
  LCBDrawStyleCaption->SetFocusControl(CBDrawStyle);
  CBDrawStyle->OnChange = [this](TObject*) {
    // TFastLineDrawStyle is an enum of its own with two entries offered here, "Segments" as 0 and
    // "All" as 1, so the list of the line-type page cannot be shared.
    if (Writable() && CBDrawStyle->ItemIndex() >= 0)
      FastLine->SetDrawStyle(static_cast<TFastLineDrawStyle>(CBDrawStyle->ItemIndex()));
  };
  // The colour of the line is the series' colour.
  BColor->OnClick = [this](TObject*) {
    // Goes first, so that the pen has the chosen colour by the time it is copied to the series.
    // Assigning OnClick replaces any handler set before, which is why the inherited click has to
    // be called by name.
    BColorClick();
    if (FastLine && ThePen) {
      FastLine->SetSeriesColor(ThePen->Color());
      CBStyle->Invalidate();
    }
  };
  PageControl1->SetActivePage(TabFormat);
}

TFastLineSeriesEditor::~TFastLineSeriesEditor() = default;

String TFastLineSeriesEditor::ClassName() const { return QStringLiteral("TFastLineSeriesEditor"); }

void TFastLineSeriesEditor::DoShow()
{
  // Has to precede the inherited DoShow, so that ThePen is already the line pen of the series
  // being shown, or null without one.
  FormShow();
  TPenDialog::DoShow();
}

void TFastLineSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TPenDialog::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, FastLine, AComponent, Operation))
    return;
  // The gradient page edits the freed pen's fill.
  DropEmbeddedParts(this);
  // Cleared because its page has just been dropped. RefreshPen with null then takes the freed
  // series' pen out of the dialog.
  IGradient = nullptr;
  RefreshPen(nullptr);
}

void TFastLineSeriesEditor::FormShow()
{
  SetReference(FastLine, EditedObject<TFastLineSeries>(this));
  // Shown with no series, the page edits no line pen either.
  ThePen = FastLine ? FastLine->LinePen() : nullptr;
  if (!FastLine)
    return;
  const TPageFilling Filling(CreatingForm);
  CBDrawAll->SetChecked(FastLine->DrawAllPoints());
  // Set here as well as in the handler of CBDrawAll, which need not run when the box already
  // matches the series.
  CBDrawAllStyle->SetEnabled(!FastLine->DrawAllPoints());
  CBDrawAllStyle->SetItemIndex(FastLine->DrawAllPointsStyle());
  CBStairs->SetChecked(FastLine->Stairs());
  CBInvStairs->SetChecked(FastLine->InvertedStairs());
  CBInvStairs->SetEnabled(FastLine->Stairs());
  CBNulls->SetItemIndex(FastLine->TreatNulls());
  CBFastPen->SetChecked(FastLine->FastPen());
  CBDrawStyle->SetItemIndex(FastLine->DrawStyle());
  // The gradient page, dropped with a freed series' pen, is made again at
  // once for this one when it is the open sheet.
  if (PageControl1->ActivePage() == TabGradient && TabGradient->OnShow)
    TabGradient->OnShow(TabGradient);
}
