/*
 * Edits a candle series through nested tabs, writing each change to the series at once. DoShow
 * takes the series from Tag, fills the controls under a filling mark, then has TabChanged build
 * whatever the open tab needs. Pen and gradient editors are made on the first visit to their tab
 * and remembered in pointers, where null means still to be built. Those editors work on parts of
 * one particular series, so DropPartPages frees them and clears the pointers whenever that series
 * is replaced or freed. RefreshControls keeps the enabled state of the options in line with the
 * candle style and automatic width.
 */
#include "chart/editor/series/CandleEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/special/CandleSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <functional>

namespace CandleEditorLocal {

[[maybe_unused]] const TClassInfo& CandleEditorClass = PublishClass<TCandleEditor>("TCandleEditor", "TForm");

} // namespace CandleEditorLocal

TCandleEditor::TCandleEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(340);
  SetClientHeight(240);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 340, 240);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabColors = AddTabSheet(PageControl1, QStringLiteral("Colors"));
  TabSize = AddTabSheet(PageControl1, QStringLiteral("Size"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabHighLow = AddTabSheet(PageControl1, QStringLiteral("High-Low"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  // Options
  RGStyle = MakeListControl<TRadioGroup>(TabOptions, 8, 4, 110, 110, {"&Stick", "&Bar", "Ope&n Close", "&Line"},
                                         QStringLiteral("Style:"));
  // The item index is cast straight to TCandleStyle, and DoShow fills the group the same way back,
  // so the captions must stay in the order of the enum's values. An index of -1 is not a style and
  // is not written.
  RGStyle->OnClick = [this](TObject*) {
    if (Writing() && RGStyle->ItemIndex() >= 0)
      Candle->SetCandleStyle(static_cast<TCandleStyle>(RGStyle->ItemIndex()));
    // Enabled states are refreshed even when nothing was written, but only with a series present,
    // since RefreshControls reads it without a check.
    if (Candle)
      RefreshControls();
  };
  // Makes one option box tied to a boolean setter of the series. The handler copies C and Set
  // because it runs long after this call has returned; it captures no value, so the setter is
  // applied to whichever series is edited at the time of the click.
  const auto Check = [this](int32_t Top, const char* Caption, void (TCandleSeries::*Set)(bool)) {
    TCheckBox* C = MakeControl<TCheckBox>(TabOptions, 130, Top, 120, 19, QString::fromLatin1(Caption));
    C->OnClick = [this, C, Set](TObject*) {
      if (Writing())
        // Through std::invoke: GCC 12 with the sanitizers miscompiles "->*" here.
        std::invoke(Set, Candle, C->Checked());
    };
    return C;
  };
  CBShowOpen = Check(8, "Show &Open", &TCandleSeries::SetShowOpenTick);
  CBShowClose = Check(30, "Show &Close", &TCandleSeries::SetShowCloseTick);
  CBDraw3D = Check(52, "Draw &3D", &TCandleSeries::SetDraw3D);
  CBDark3D = Check(74, "Dar&k 3D", &TCandleSeries::SetCandleDark3D);
  CBRemoveGaps = Check(96, "Remove &Gaps", &TCandleSeries::SetRemoveGaps);
  TLabel* LTransp = MakeLabel(TabOptions, 8, 130, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 124, 150, 28, 0, 100, 10);
  LTransp->SetFocusControl(TBTransp);
  TBTransp->OnChange = [this](TObject*) {
    if (WritingShowing())
      Candle->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };

  // Colors: the colour style on a strip of its own above the inner tabs,
  // which take the rest of the tab (the gradient editors need the room).
  TPanel* StyleStrip = MakeEdgePanel(this, TabColors, alTop, 32);
  TLabel* LColorStyle = MakeLabel(StyleStrip, 8, 10, QStringLiteral("&Color style:"));
  CBColorStyle =
      MakeListControl<TComboFlat>(StyleStrip, 80, 6, 170, 21, {"Relative to Open", "Relative to previous Close"});
  LColorStyle->SetFocusControl(CBColorStyle);
  CBColorStyle->OnChange = [this](TObject*) {
    // The same rule as for the style: the two items stand in the order of TCandleColorStyle,
    // because the index is the value written.
    if (Writing() && CBColorStyle->ItemIndex() >= 0)
      Candle->SetColorStyle(static_cast<TCandleColorStyle>(CBColorStyle->ItemIndex()));
  };
  PageColors = MakeControl<TPageControl>(TabColors, 0, 34, 330, 170);
  PageColors->SetAlign(alClient);
  TabColorButtons = AddTabSheet(PageColors, QStringLiteral("Colors"));
  TabGradients = AddTabSheet(PageColors, QStringLiteral("Gradients"));
  // Wide enough that the captions end before the colour symbols.
  BUpClose = MakeControl<TButtonColor>(TabColorButtons, 8, 8, 116, 25, QStringLiteral("&Up Close..."));
  BDownClose = MakeControl<TButtonColor>(TabColorButtons, 8, 40, 122, 25, QStringLiteral("&Down Close..."));
  PageGradients = MakeControl<TPageControl>(TabGradients, 0, 0, 320, 140);
  PageGradients->SetAlign(alClient);
  TabUpGradient = AddTabSheet(PageGradients, QStringLiteral("Up Close"));
  TabDownGradient = AddTabSheet(PageGradients, QStringLiteral("Down Close"));
  // The gradient sheets are one level deeper. Opening "Gradients" builds only the editor for the
  // inner tab that is showing, and the other waits until it is chosen.
  PageColors->OnChange = [this](TObject*) {
    if (PageColors->ActivePage() == TabGradients)
      GradientTabChanged();
  };
  PageGradients->OnChange = [this](TObject*) { GradientTabChanged(); };

  // Size
  CBAutoSize = MakeControl<TCheckBox>(TabSize, 8, 8, 140, 19, QStringLiteral("&Automatic Width"));
  CBAutoSize->OnClick = [this](TObject*) {
    if (!WritingShowing())
      return;
    // The series must be written before the refresh, which reads AutoSize back from it to decide
    // whether the width can be edited.
    Candle->SetAutoSize(CBAutoSize->Checked());
    RefreshControls();
  };
  std::tie(SEWidth, UDWidth) = MakeLabelledEditUpDown(TabSize, 8, 36, QStringLiteral("Candle &Width:"), 92, 0, 100);
  // The handler sits on the edit and reads the edit and its up-down as a pair through
  // TypedUpDownValue. The depth works the same way.
  SEWidth->OnChange = [this](TObject*) {
    if (WritingShowing())
      Candle->SetCandleWidth(TypedUpDownValue(SEWidth, UDWidth));
  };
  std::tie(SEDepth, UDDepth) = MakeLabelledEditUpDown(TabSize, 8, 66, QStringLiteral("Candle &Depth:"), 92, 0, 100);
  SEDepth->OnChange = [this](TObject*) {
    if (WritingShowing())
      Candle->SetCandleDepth(TypedUpDownValue(SEDepth, UDDepth));
  };
  CBInflate = MakeControl<TCheckBox>(TabSize, 8, 100, 140, 19, QStringLiteral("Inflate &Margins"));
  CBInflate->OnClick = [this](TObject*) {
    // The margins setting belongs to the series' pointer object, not to the series, and DoShow
    // reads it from there too.
    if (WritingShowing())
      Candle->Pointer()->SetInflateMargins(CBInflate->Checked());
  };

  // Border and High-Low: the colour choice on a strip of its own above the
  // pen editor, which takes the rest of the tab.
  const auto ColorCombo = [this](TTabSheet* Tab) {
    TPanel* Strip = MakeEdgePanel(this, Tab, alTop, 30);
    TLabel* Label = MakeLabel(Strip, 8, 8, QStringLiteral("&Color:"));
    TComboFlat* Combo = MakeListControl<TComboFlat>(Strip, 60, 4, 130, 21, {"Use Color", "Same as Candle"});
    Label->SetFocusControl(Combo);
    return Combo;
  };
  CBBorderColor = ColorCombo(TabBorder);
  CBBorderColor->OnChange = [this](TObject*) {
    if (Writing() && CBBorderColor->ItemIndex() >= 0)
      Candle->SetBorderColor(static_cast<TCandleBorderColor>(CBBorderColor->ItemIndex()));
  };
  CBHighLowColor = ColorCombo(TabHighLow);
  CBHighLowColor->OnChange = [this](TObject*) {
    if (Writing() && CBHighLowColor->ItemIndex() >= 0)
      Candle->SetHighLowColor(static_cast<TCandleBorderColor>(CBHighLowColor->ItemIndex()));
  };

  // If this runs TabChanged, it returns at once: no series is known until the first show, so no
  // editor is built here.
  PageControl1->SetActivePage(TabOptions);
}

TCandleEditor::~TCandleEditor() = default;

String TCandleEditor::ClassName() const { return QStringLiteral("TCandleEditor"); }

// Sets only which controls can be used, never their values, and needs Candle to be set. The open
// and close ticks go with the bar style, the 3D options with the two styles that have a body. For
// csCandleBar with automatic width off, the ticks and the width are enabled and the 3D boxes are
// not; for csLine all of these are disabled, whatever AutoSize says.
void TCandleEditor::RefreshControls()
{
  const TCandleStyle Style = Candle->CandleStyle();
  const bool IsBar = Style == csCandleBar;
  const bool HasBody = Style == csCandleStick || Style == csOpenClose;
  CBShowOpen->SetEnabled(IsBar);
  CBShowClose->SetEnabled(IsBar);
  CBDraw3D->SetEnabled(HasBody);
  CBDark3D->SetEnabled(HasBody);
  const bool WidthEnabled = !Candle->AutoSize() && Style != csLine;
  SEWidth->SetEnabled(WidthEnabled);
  UDWidth->SetEnabled(WidthEnabled);
}

void TCandleEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The editors are dropped only while the page lives on without its series. When the page itself
  // is being destroyed, its sheets are not touched from here.
  if (ForgetFreedObject(this, Candle, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TCandleEditor::DropPartPages()
{
  // Only embedded forms are removed, because the border and high-low tabs also hold the colour
  // strips whose combos DoShow goes on filling.
  FreeSheetPages({TabBorder, TabHighLow, TabUpGradient, TabDownGradient}, TSheetReach::EmbeddedForms);
  // The pointers must be cleared together with the forms. One left set would name a freed editor,
  // and TabChanged would take its tab as built and leave it without one.
  BorderEditor = HighLowEditor = nullptr;
  UpGradientEditor = DownGradientEditor = nullptr;
}

void TCandleEditor::DoShow()
{
  // The former series is remembered before SetReference overwrites the field, as the comparison
  // below needs both.
  TCandleSeries* Was = Candle;
  SetReference(Candle, EditedObject<TCandleSeries>(this));
  // Shown for another series: the pen and gradient pages were built on the
  // first one's parts; they go, to be built for this one as their tabs open
  // (the open one at once, below).
  if (Was && Was != Candle)
    DropPartPages();
  if (Candle) {
    // Marks the page as being filled until this block ends, so every control set below falls
    // within it.
    const TPageFilling Filling(CreatingForm);
    // The colour buttons reach the series through property names given as text, so the compiler
    // will not notice if a property is renamed. They are linked again on each show to follow the
    // series now edited.
    BUpClose->LinkProperty(Candle, QStringLiteral("UpCloseColor"));
    BDownClose->LinkProperty(Candle, QStringLiteral("DownCloseColor"));
    RGStyle->SetItemIndex(Candle->CandleStyle());
    UDWidth->SetPosition(Candle->CandleWidth());
    UDDepth->SetPosition(Candle->CandleDepth());
    CBShowOpen->SetChecked(Candle->ShowOpenTick());
    CBShowClose->SetChecked(Candle->ShowCloseTick());
    CBDraw3D->SetChecked(Candle->Draw3D());
    CBDark3D->SetChecked(Candle->CandleDark3D());
    CBHighLowColor->SetItemIndex(Candle->HighLowColor());
    CBBorderColor->SetItemIndex(Candle->BorderColor());
    CBColorStyle->SetItemIndex(Candle->ColorStyle());
    TBTransp->SetPosition(Candle->Transparency());
    CBAutoSize->SetChecked(Candle->AutoSize());
    CBRemoveGaps->SetChecked(Candle->RemoveGaps());
    CBInflate->SetChecked(Candle->Pointer()->InflateMargins());
    RefreshControls();
  }
  // Runs after the filling mark has gone and also when no series was given, in which case
  // TabChanged does nothing. With a series, it builds the editor for a tab that was already open
  // and so raises no change of its own.
  TabChanged();
  TForm::DoShow();
}

// Reached both from the tab control and from DoShow, so it can run repeatedly for one tab; the
// null checks on the editor pointers make the later calls do nothing.
void TCandleEditor::TabChanged()
{
  if (!Candle)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  // The border and wick tabs hold the strip of their colour choice too:
  // the pen editor is made while the tab holds only that strip.
  if (Page == TabBorder && !BorderEditor)
    BorderEditor = TPenDialog::InsertForm(Candle->GetPen(), TabBorder);
  else if (Page == TabHighLow && !HighLowEditor)
    HighLowEditor = TPenDialog::InsertForm(Candle->HighLowPen(), TabHighLow);
  else if (Page == TabColors && PageColors->ActivePage() == TabGradients)
    GradientTabChanged();
}

// Three routes lead here: the inner gradient tabs, the "Gradients" tab and TabChanged. Each may
// come first, so the series and the existing editor are checked here and not by the callers.
void TCandleEditor::GradientTabChanged()
{
  if (!Candle)
    return;
  TTabSheet* Page = PageGradients->ActivePage();
  if (Page == TabUpGradient && !UpGradientEditor)
    UpGradientEditor = TZuzGradientEditor::InsertForm(Candle->UpCloseGradient(), TabUpGradient);
  else if (Page == TabDownGradient && !DownGradientEditor)
    DownGradientEditor = TZuzGradientEditor::InsertForm(Candle->DownCloseGradient(), TabDownGradient);
}
