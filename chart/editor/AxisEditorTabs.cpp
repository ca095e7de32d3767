// The axis page's tabs that edit how the axis looks: title, labels and
// their format, the axis line, ticks, grid and the custom label items.
#include "chart/editor/AxisEditor.h"

#include "chart/core/AxisItems.h"
#include "chart/core/AxisLabels.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <utility>

namespace AxisEditorTabsLocal {

// The pen editor of Pen inside Parent: Editor refreshed when it exists,
// else made there.
void ShowPenIn(TPenDialog*& Editor, TPen* Pen, TWinControl* Parent)
{
  // Editor is a reference to the form's own pointer, so a dialog made here is kept there. The next
  // call finds it and points it at the new Pen instead of putting a second dialog into Parent.
  if (Editor)
    Editor->RefreshPen(Pen);
  else
    Editor = TPenDialog::InsertForm(Pen, Parent);
}

// A client-aligned panel holding a page's pen editor below its controls.
TPanel* MakePenPanel(TComponent* Owner, TTabSheet* Page)
{
  auto* P = new TPanel(Owner);
  P->SetParent(Page);
  // Client alignment takes the room left by the top panel with the page's number fields, so the
  // pen editor follows the size of the sheet.
  P->SetAlign(alClient);
  P->SetBevelOuter(bvNone);
  P->SetCaption(String());
  return P;
}

} // namespace AxisEditorTabsLocal

using namespace AxisEditorTabsLocal;

// ---- Title tab ----------------------------------------------------------------

void TFormZuzAxis::MakeTitleTab()
{
  PageTitle = new TPageControl(this);
  PageTitle->SetParent(TabTitle);
  PageTitle->SetAlign(alClient);
  TabTitleStyle = AddTabSheet(PageTitle, QStringLiteral("Style"));
  TabTitleFormat = AddTabSheet(PageTitle, QStringLiteral("Format"));
  // The Format page stays empty until it is visited; PageTitleChange makes its editor then.
  PageTitle->OnChange = [this](TObject*) { PageTitleChange(); };

  TLabel* LTitle = MakeLabel(TabTitleStyle, 8, 12, QStringLiteral("T&itle:"));
  ETitle = MakeControl<TEdit>(TabTitleStyle, 60, 8, 200, 21);
  LTitle->SetFocusControl(ETitle);
  // SetAxisTitle puts just the first line of the title into this edit. Without the IsFilling test
  // that shortened text would go back to the axis and cut a title of several lines.
  ETitle->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Title()->SetText(ETitle->Text());
  };
  // The helper answers the edit and its up-down as a pair, and std::tie stores them in the two
  // members. The handler reads both, so both must be set before it can run.
  std::tie(SETitleAngle, UDTitleAngle) =
      MakeLabelledEditUpDown(TabTitleStyle, 8, 38, QStringLiteral("&Angle:"), 120, 0, 360, 90);
  SETitleAngle->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Title()->SetAngle(TypedUpDownValue(SETitleAngle, UDTitleAngle));
  };
  std::tie(SETitleSize, UDTitleSize) =
      MakeLabelledEditUpDown(TabTitleStyle, 8, 66, QStringLiteral("Si&ze:"), 120, 0, 1000);
  SETitleSize->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetTitleSize(TypedUpDownValue(SETitleSize, UDTitleSize));
  };
  CBTitleVisible = MakeControl<TCheckBox>(TabTitleStyle, 8, 96, 120, 19, QStringLiteral("&Visible"));
  CBTitleVisible->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Title()->SetVisible(CBTitleVisible->Checked());
  };
  // The order of the captions must follow TAxisTitlePosition: the handler casts the row number to
  // that type, and SetAxisTitle uses the position as the row number.
  RGTitlePos = MakeListControl<TRadioGroup>(TabTitleStyle, 260, 38, 110, 80, {"&Start", "&Center", "&End"},
                                            QStringLiteral("&Position:"));
  // Chosen before OnClick is assigned, so this starting choice runs no handler.
  RGTitlePos->SetItemIndex(1);
  // A group without a chosen row answers a negative index, which is no position and must not reach
  // the cast.
  RGTitlePos->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling() && RGTitlePos->ItemIndex() >= 0)
      TheAxis->Title()->SetPosition(static_cast<TAxisTitlePosition>(RGTitlePos->ItemIndex()));
  };
  TLabel* LTitleFormat = MakeLabel(TabTitleStyle, 8, 128, QStringLiteral("&Format:"));
  CBTitleFormat = MakeListControl<TComboBox>(TabTitleStyle, 60, 124, 90, 21, {"Normal", "HTML"});
  LTitleFormat->SetFocusControl(CBTitleFormat);
  CBTitleFormat->SetStyle(csDropDownList);
  // The list knows two states: row 0 writes ttfNormal and another index writes ttfHtml.
  // SetAxisTitle mirrors this by showing a format other than ttfNormal as row 1.
  CBTitleFormat->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Title()->SetTextFormat(CBTitleFormat->ItemIndex() == 0 ? ttfNormal : ttfHtml);
  };

  PageTitleFormat = new TPageControl(this);
  PageTitleFormat->SetParent(TabTitleFormat);
  PageTitleFormat->SetAlign(alClient);
  // The pages of this control belong to the shape editor, so a page change is handed on to it.
  // Until PageTitleChange has stored the editor there is nobody to tell.
  PageTitleFormat->OnChange = [this](TObject*) {
    if (ITitleEditor)
      ITitleEditor->PC1Change(PageTitleFormat);
  };
}

// Makes the title's shape editor at the first visit of the Format page. Pages already present in
// PageTitleFormat are the sign that this was done; from then on SetAxisTitle and PointEditorsAt
// point the editor at the right title.
void TFormZuzAxis::PageTitleChange()
{
  if (!TheAxis || PageTitle->ActivePage() != TabTitleFormat || PageTitleFormat->PageCount() > 0)
    return;
  ITitleEditor = InsertZuzObjectForm(PageTitleFormat, TheAxis->Title());
  ITitleEditor->RefreshControls(TheAxis->Title());
  // ITitleEditor is still nullptr while InsertZuzObjectForm runs, so a page change raised in that
  // time is dropped by the handler of PageTitleFormat. This call brings the editor into step with
  // the page that is active now.
  ITitleEditor->PC1Change(PageTitleFormat);
}

// Reads TheAxis without a test and sets no filling flag itself: the caller must have an axis and
// must hold back the handlers, or these assignments would be written to the axis again.
void TFormZuzAxis::SetAxisTitle()
{
  TChartAxisTitle* Title = TheAxis->Title();
  // The edit holds one line, so the text is cut at the first carriage return: a title of "Sales",
  // a carriage return and "2024" shows as "Sales".
  ETitle->SetText(Title->Text().section(QChar(13), 0, 0));
  UDTitleAngle->SetPosition(Title->Angle());
  UDTitleSize->SetPosition(TheAxis->TitleSize());
  CBTitleVisible->SetChecked(Title->Visible());
  RGTitlePos->SetItemIndex(Title->Position());
  CBTitleFormat->SetItemIndex(Title->TextFormat() != ttfNormal ? 1 : 0);
  // Before the first visit of the Format page there is no editor to refresh; PageTitleChange will
  // make it for the title that is current then.
  if (ITitleEditor)
    ITitleEditor->RefreshControls(Title);
}

// ---- Labels tab ---------------------------------------------------------------

void TFormZuzAxis::MakeLabelsTab()
{
  // The controls of Style and Options are made here. The Format, Margins and Back sheets start
  // empty and get their editors from PageLabelsChange.
  PageLabels = new TPageControl(this);
  PageLabels->SetParent(TabLabels);
  PageLabels->SetAlign(alClient);
  TabLabStyle = AddTabSheet(PageLabels, QStringLiteral("Style"));
  TabLabFormat = AddTabSheet(PageLabels, QStringLiteral("Options"));
  TabLabelsFormat = AddTabSheet(PageLabels, QStringLiteral("Format"));
  TabMargins = AddTabSheet(PageLabels, QStringLiteral("Margins"));
  TabBack = AddTabSheet(PageLabels, QStringLiteral("Back"));
  PageLabels->OnChange = [this](TObject*) { PageLabelsChange(); };

  // One row for a check box that writes a single flag of the axis. Box points at the form member
  // that receives the control, and Write is the setter called with the box's state.
  struct TLabelsBox {
    TCheckBox** Box;
    const char* Caption;
    int32_t Left, Top;
    std::function<void(TChartAxis*, bool)> Write;
  };
  const TLabelsBox Boxes[] = {
      {&CBLabels, "V&isible", 8, 8, [](TChartAxis* A, bool V) { A->SetLabels(V); }},
      {&CBMultiline, "Multi-lin&e", 8, 30, [](TChartAxis* A, bool V) { A->SetLabelsMultiLine(V); }},
      {&CBOnAxis, "Label on A&xis", 8, 52, [](TChartAxis* A, bool V) { A->SetLabelsOnAxis(V); }},
      {&CBRoundFirst, "Ro&und First", 8, 74, [](TChartAxis* A, bool V) { A->SetRoundFirstLabel(V); }},
      {&CBAlternate, "&Alternate", 8, 96, [](TChartAxis* A, bool V) { A->SetLabelsAlternate(V); }},
      {&CBLabelsBehind, "Behind Grid", 8, 118, [](TChartAxis* A, bool V) { A->SetLabelsBehind(V); }},
  };
  for (const TLabelsBox& B : Boxes) {
    TCheckBox* Box = MakeControl<TCheckBox>(TabLabStyle, B.Left, B.Top, 130, 19, QString::fromLatin1(B.Caption));
    // Box and Write are captured by value because the table and the loop variable are gone by the
    // time the user clicks.
    Box->OnClick = [this, Box, Write = B.Write](TObject*) {
      if (TheAxis && !IsFilling())
        Write(TheAxis, Box->Checked());
    };
    *B.Box = Box;
  }
  std::tie(SELabelsSize, UDLabelsSize) =
      MakeLabelledEditUpDown(TabLabStyle, 150, 8, QStringLiteral("Si&ze:"), 120, 0, 1000);
  SELabelsSize->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetLabelsSize(TypedUpDownValue(SELabelsSize, UDLabelsSize));
  };
  std::tie(SELabelsAngle, UDLabelsAngle) =
      MakeLabelledEditUpDown(TabLabStyle, 150, 36, QStringLiteral("An&gle:"), 120, 0, 360, 15);
  SELabelsAngle->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetLabelsAngle(TypedUpDownValue(SELabelsAngle, UDLabelsAngle));
  };
  std::tie(SESepar, UDSepar) =
      MakeLabelledEditUpDown(TabLabStyle, 150, 64, QStringLiteral("Min. Se&paration %:"), 120, 0, 100, 10);
  // The separation is shown in two places: as this number and as the box CBShowAll of the scales
  // tab, which is checked exactly when the separation is 0. Typing 0 checks it, typing 10 clears
  // it.
  SESepar->OnChange = [this](TObject*) {
    if (!TheAxis || IsFilling())
      return;
    TheAxis->SetLabelsSeparation(TypedUpDownValue(SESepar, UDSepar));
    // Held while the box is set, so that its own handler does not take the change for a click and
    // write a separation over the one just typed.
    const TPageFilling Filling(IChangingAuto);
    CBShowAll->SetChecked(TheAxis->LabelsSeparation() == 0);
  };
  std::tie(EMargin, UDMargin) =
      MakeLabelledEditUpDown(TabLabStyle, 150, 92, QStringLiteral("Margin to axis %:"), 120, 0, 100, 10);
  // The margin and the position of the labels belong to the axis' Texts object, not to the axis
  // itself.
  EMargin->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Texts()->SetMarginToAxis(TypedUpDownValue(EMargin, UDMargin));
  };
  TLabel* LCBLabelStyleCaption = MakeLabel(TabLabStyle, 150, 124, QStringLiteral("&Style:"));
  // The rows must stay in the order of TAxisLabelStyle, since the row number is cast to it on
  // writing and taken from it in SetAxisLabels.
  CBLabelStyle = MakeListControl<TComboBox>(TabLabStyle, 270, 120, 100, 21,
                                            {"Auto", "None", "Value", "Mark", "Text", "Point Value"});
  LCBLabelStyleCaption->SetFocusControl(CBLabelStyle);
  CBLabelStyle->SetStyle(csDropDownList);
  CBLabelStyle->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling() && CBLabelStyle->ItemIndex() >= 0)
      TheAxis->SetLabelStyle(static_cast<TAxisLabelStyle>(CBLabelStyle->ItemIndex()));
  };

  LabelAxisFormat = MakeLabel(TabLabFormat, 8, 12, QStringLiteral("Labels For&mat:"));
  CBFormat = MakeControl<TComboBox>(TabLabFormat, 8, 30, 180, 21);
  LabelAxisFormat->SetFocusControl(CBFormat);
  // This box is not made a pure drop-down list, so the user may type a format of their own as well
  // as choose one; both ways end here.
  CBFormat->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      ApplyLabelsFormat(CBFormat->Text());
  };
  Button1 = MakeControl<TButton>(TabLabFormat, 192, 28, 30, 25, QStringLiteral("..."));
  Button1->OnClick = [this](TObject*) {
    if (!TheAxis)
      return;
    // Made before the dialog opens, as it has to notice the axis being freed while the dialog is
    // up. Comparing pointers alone would not do, because a new axis could get the address of the
    // freed one.
    const TAxisHold Held(TheAxis);
    // The test after the dialog asks Page first: with the page gone, TheAxis would be read from a
    // freed object, and the || stops before that.
    const TWaitWatch Page(this);
    const String Format = TFormatEditor::Change(this, CBFormat->Text(), TheAxis->IsDateTime());
    // The axis freed while the dialog waited: the page shows another one,
    // whose format is not the one the user changed. The page freed (the
    // editor closing) takes no answer either.
    if (Page.Freed() || !Held.Get() || Held.Get() != TheAxis)
      return;
    CBFormat->SetText(Format);
    // Written directly, so the chosen format reaches the axis whether or not setting the text
    // above runs OnChange.
    ApplyLabelsFormat(Format);
  };
  CBExpo = MakeControl<TCheckBox>(TabLabFormat, 8, 60, 140, 19, QStringLiteral("&Exponential"));
  CBExpo->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetLabelsExponent(CBExpo->Checked());
  };
  CBLabelAlign = MakeControl<TCheckBox>(TabLabFormat, 8, 82, 160, 19, QStringLiteral("&Default Alignment"));
  // The box stands for two alignments: checked is alDefault, unchecked is alOpposite.
  CBLabelAlign->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetLabelsAlign(CBLabelAlign->Checked() ? alDefault : alOpposite);
  };
  TLabel* LCBLabelsPosCaption = MakeLabel(TabLabFormat, 8, 110, QStringLiteral("&Position:"));
  // The rows follow TAxisLabelsPosition, as the index is cast to it and SetAxisLabels chooses the
  // row by the same number.
  CBLabelsPos =
      MakeListControl<TComboBox>(TabLabFormat, 80, 106, 110, 21, {"At Tick", "Before Tick", "After Tick", "Center"});
  LCBLabelsPosCaption->SetFocusControl(CBLabelsPos);
  CBLabelsPos->SetStyle(csDropDownList);
  CBLabelsPos->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling() && CBLabelsPos->ItemIndex() >= 0)
      TheAxis->Texts()->SetPosition(static_cast<TAxisLabelsPosition>(CBLabelsPos->ItemIndex()));
  };
  CBImages = MakeControl<TCheckBox>(TabLabFormat, 8, 136, 140, 19, QStringLiteral("Use &Images"));
  CBImages->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Texts()->SetUseImages(CBImages->Checked());
  };
}

// Date formats are stored as typed. Number formats are shown in the user's local notation and
// stored in the standard one, so they are converted here and converted back in SetAxisLabels.
// TheAxis must be set; both callers test it.
void TFormZuzAxis::ApplyLabelsFormat(const String& Text)
{
  if (TheAxis->IsDateTime())
    TheAxis->SetDateTimeFormat(Text);
  else
    TheAxis->SetAxisValuesFormat(LocalToStandardFormat(Text));
}

// Makes the editor of a sheet at its first visit. Later visits do nothing, since SetAxisLabels and
// PointEditorsAt keep the editors made so far on the current axis.
void TFormZuzAxis::PageLabelsChange()
{
  if (!TheAxis)
    return;
  TTabSheet* Active = PageLabels->ActivePage();
  if (Active == TabLabelsFormat && !ILabelsFormat) {
    ILabelsFormat = TFormZuzShape::CreateForm(this, TheAxis->LabelsFormat(), TabLabelsFormat);
  } else if (Active == TabMargins && !ILabelsMargins) {
    ILabelsMargins = new TMarginsEditor(this);
    // Given its margins before it is put on the sheet, so it does not appear without an object to
    // edit.
    ILabelsMargins->RefreshControls(TheAxis->LabelsFormat()->Margins());
    AddFormTo(ILabelsMargins, TabMargins);
  } else if (Active == TabBack && !IBack) {
    // The background is the axis' Shape, an object apart from LabelsFormat, which the Format and
    // Margins sheets edit.
    IBack = TFormZuzShape::CreateForm(this, TheAxis->Shape(), TabBack);
    // The background holds no text.
    IBack->TabText->SetTabVisible(false);
  }
}

// Like the other methods that show an axis, this relies on the caller for a set TheAxis and for
// the filling flag that silences the handlers.
void TFormZuzAxis::SetAxisLabels()
{
  TChartAxis* A = TheAxis;
  CBLabels->SetChecked(A->Labels());
  CBLabelStyle->SetItemIndex(A->LabelStyle());
  CBOnAxis->SetChecked(A->LabelsOnAxis());
  CBRoundFirst->SetChecked(A->RoundFirstLabel());
  UDLabelsAngle->SetPosition(A->LabelsAngle());
  UDMargin->SetPosition(A->Texts()->MarginToAxis());
  UDSepar->SetPosition(A->LabelsSeparation());
  UDLabelsSize->SetPosition(A->LabelsSize());
  CBMultiline->SetChecked(A->LabelsMultiLine());
  CBExpo->SetChecked(A->LabelsExponent());
  CBAlternate->SetChecked(A->LabelsAlternate());
  CBLabelsBehind->SetChecked(A->LabelsBehind());
  CBLabelsPos->SetItemIndex(A->Texts()->Position());
  if (ILabelsFormat)
    ILabelsFormat->RefreshControls(A->LabelsFormat());
  if (ILabelsMargins)
    ILabelsMargins->RefreshControls(A->LabelsFormat()->Margins());
  if (IBack)
    IBack->RefreshControls(A->Shape());

  TStringList* Items = CBFormat->Items();
  // The list is built anew at each showing, because the formats offered depend on whether the axis
  // holds dates and on how wide its range is.
  Items->Clear();
  String Current;
  if (A->IsDateTime()) {
    // Date values count in days, so a range of 1 is one day. Six hours (0.25) offers time formats
    // and so does exactly one day; a month (about 30) offers date formats.
    const double Range = A->Maximum() - A->Minimum();
    if (Range <= 1) {
      Items->Add(FormatSettings.ShortTimeFormat);
      Items->Add(FormatSettings.LongTimeFormat);
      AppendItems(Items, {"hh:nn", "hh:nn:ss", "hh:nn:ss.zzz"});
    } else {
      Items->Add(FormatSettings.ShortDateFormat);
      Items->Add(FormatSettings.LongDateFormat);
      AppendItems(Items, {"yyyy-mm-dd", "mm-dd-yyyy", "dd-mm-yyyy", "ddd", "dddd", "mmm", "mmmm"});
    }
    LabelAxisFormat->SetCaption(ZuzMsg_DateTimeFormat);
    // An axis without a format of its own shows the default for its range. That is for display:
    // the axis keeps its empty format until the user changes the box.
    Current = A->DateTimeFormat().isEmpty() ? DateTimeDefaultFormat(Range) : A->DateTimeFormat();
  } else {
    TFormatEditor::AddDefaultFormats(Items);
    LabelAxisFormat->SetCaption(ZuzMsg_ValuesFormat);
    // The standard notation is turned into the local one after the choice of the default, so the
    // default and the axis' own format are shown alike.
    Current = StandardToLocalFormat(A->AxisValuesFormat().isEmpty() ? ZuzMsg_DefValueFormat : A->AxisValuesFormat());
  }
  // A format of the user's own is added to the list, so that it can be chosen again after trying
  // another one.
  if (Items->IndexOf(Current) < 0)
    Items->Add(Current);
  CBFormat->SetText(Current);
}

// ---- Axis line, ticks and grid ------------------------------------------------

void TFormZuzAxis::ShowAxisPen() { ShowPenIn(IAxisEditor, TheAxis->Axis(), TabAxisBorder); }

// Moves the embedded editors and the watch on the items to Axis, which may differ from TheAxis. It
// has to run while the axis edited before still exists. With nullptr the editors are left without
// an object.
void TFormZuzAxis::PointEditorsAt(TChartAxis* Axis)
{
  // The items of the freed axis go with it; the Items tab makes the
  // editor again for the item it shows next.
  delete IItemsFormat;
  // ListItemsClick takes a set pointer for a living editor, so it must be cleared along with the
  // delete. Deleting nullptr does nothing, so no test is needed.
  IItemsFormat = nullptr;
  FEditorsAxis = Axis;
  // The watch must follow the editors: it is what reports items freed by the program to
  // ItemsLeaving, and on the old axis it would report the wrong ones.
  FItemsWatch->Watch(Axis ? Axis->Items() : nullptr);
  if (!Axis) {
    // Nothing left to edit: no editor may touch the axis before again.
    for (TFormZuzShape* Shape : {ITitleEditor, ILabelsFormat, IBack})
      if (Shape)
        Shape->RefreshControls(nullptr);
    // The margins editor is no shape editor and the pen dialogs have their own refresh method,
    // hence separate steps beside the loop above.
    if (ILabelsMargins)
      ILabelsMargins->RefreshControls(nullptr);
    for (TPenDialog* Pen : {IAxisEditor, IOuterEditor, IInnerEditor, IMinorEditor, IGridEditor, IMinorGridEditor})
      if (Pen)
        Pen->RefreshPen(nullptr);
    return;
  }
  // An editor not made yet is skipped here and below; the first visit of its page makes it for the
  // axis shown then.
  if (ITitleEditor)
    ITitleEditor->RefreshControls(Axis->Title());
  if (ILabelsFormat)
    ILabelsFormat->RefreshControls(Axis->LabelsFormat());
  if (ILabelsMargins)
    ILabelsMargins->RefreshControls(Axis->LabelsFormat()->Margins());
  if (IBack)
    IBack->RefreshControls(Axis->Shape());
  // Pairs each pen dialog with the pen it edits. The table can be built only after the test for
  // nullptr above, as its entries read Axis.
  const std::pair<TPenDialog*, TPen*> Pens[] = {
      {IAxisEditor, Axis->Axis()},        {IOuterEditor, Axis->Ticks()}, {IInnerEditor, Axis->TicksInner()},
      {IMinorEditor, Axis->MinorTicks()}, {IGridEditor, Axis->Grid()},   {IMinorGridEditor, Axis->MinorGrid()},
  };
  for (const auto& [Editor, Pen] : Pens) {
    if (Editor)
      Editor->RefreshPen(Pen);
  }
}

void TFormZuzAxis::MakeTicksTab()
{
  PageTicks = new TPageControl(this);
  PageTicks->SetParent(TabTicks);
  PageTicks->SetAlign(alClient);
  TabOuter = AddTabSheet(PageTicks, QStringLiteral("Outer"));
  TabInner = AddTabSheet(PageTicks, QStringLiteral("Inner"));
  TabMinor = AddTabSheet(PageTicks, QStringLiteral("Minor"));
  PageTicks->OnChange = [this](TObject*) { PageTicksChange(); };

  // The panel must hold two rows: the box below starts at 34 and is 19 high, so it ends at 53 of
  // the 58.
  TPanel* Outer = MakeEdgePanel(this, TabOuter, alTop, 58);
  std::tie(SEAxisTickLength, UDAxisTickLength) =
      MakeLabelledEditUpDown(Outer, 8, 6, QStringLiteral("&Length:"), 120, -1000, 1000);
  SEAxisTickLength->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetTickLength(TypedUpDownValue(SEAxisTickLength, UDAxisTickLength));
  };
  // The box belongs to the outer ticks; the inner and minor sheets have no such choice.
  CBTickOnLabels = MakeControl<TCheckBox>(Outer, 8, 34, 160, 19, QStringLiteral("At Labels Onl&y"));
  CBTickOnLabels->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetTickOnLabelsOnly(CBTickOnLabels->Checked());
  };
  TPanel* Inner = MakeEdgePanel(this, TabInner, alTop, 34);
  std::tie(Edit4, UDInnerTicksLength) =
      MakeLabelledEditUpDown(Inner, 8, 6, QStringLiteral("&Length:"), 120, -1000, 1000);
  Edit4->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetTickInnerLength(TypedUpDownValue(Edit4, UDInnerTicksLength));
  };
  TPanel* Minor = MakeEdgePanel(this, TabMinor, alTop, 62);
  std::tie(SEAxisMinorTickLen, UDAxisMinorTickLen) =
      MakeLabelledEditUpDown(Minor, 8, 6, QStringLiteral("&Length:"), 120, -1000, 1000);
  SEAxisMinorTickLen->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetMinorTickLength(TypedUpDownValue(SEAxisMinorTickLen, UDAxisMinorTickLen));
  };
  // The same axis value is edited by SEMinorCount on the grid tab. Neither edit updates the other
  // directly; SetAxisTicks and SetAxisGrids read the count from the axis again.
  std::tie(Edit3, UDMinorC) = MakeLabelledEditUpDown(Minor, 8, 34, QStringLiteral("&Count:"), 120, 0, 1000);
  Edit3->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetMinorTickCount(TypedUpDownValue(Edit3, UDMinorC));
  };
  // These panels must exist before PageTicksChange runs, because it passes them as the parents of
  // the pen dialogs.
  FOuterPen = MakePenPanel(this, TabOuter);
  FInnerPen = MakePenPanel(this, TabInner);
  FMinorPen = MakePenPanel(this, TabMinor);
}

// Runs on a change of page and at the end of SetAxisTicks. It makes or refreshes the pen dialog of
// the active page alone; a dialog on a hidden page is brought up to date when its page is visited,
// or by PointEditorsAt.
void TFormZuzAxis::PageTicksChange()
{
  if (!TheAxis)
    return;
  // Editor points at the form's member rather than holding its value, so that ShowPenIn can store
  // a newly made dialog there.
  struct TTicksPage {
    TTabSheet* Page;
    TPenDialog** Editor;
    TPen* Pen;
    TPanel* Panel;
  };
  const TTicksPage Pages[] = {
      {TabOuter, &IOuterEditor, TheAxis->Ticks(), FOuterPen},
      {TabInner, &IInnerEditor, TheAxis->TicksInner(), FInnerPen},
      {TabMinor, &IMinorEditor, TheAxis->MinorTicks(), FMinorPen},
  };
  for (const TTicksPage& P : Pages) {
    if (PageTicks->ActivePage() == P.Page)
      ShowPenIn(*P.Editor, P.Pen, P.Panel);
  }
}

void TFormZuzAxis::SetAxisTicks()
{
  UDAxisTickLength->SetPosition(TheAxis->TickLength());
  UDInnerTicksLength->SetPosition(TheAxis->TickInnerLength());
  CBTickOnLabels->SetChecked(TheAxis->TickOnLabelsOnly());
  UDAxisMinorTickLen->SetPosition(TheAxis->MinorTickLength());
  UDMinorC->SetPosition(TheAxis->MinorTickCount());
  // The page in front may not change when another axis is shown, so no page event would move its
  // pen dialog to the new axis.
  PageTicksChange();
}

void TFormZuzAxis::MakeGridTab()
{
  PageGrid = new TPageControl(this);
  PageGrid->SetParent(TabGrids);
  PageGrid->SetAlign(alClient);
  TabGridBorder = AddTabSheet(PageGrid, QStringLiteral("Border"));
  TabGridMinor = AddTabSheet(PageGrid, QStringLiteral("Minor"));

  // The row of boxes starts at 62 and is 19 high, so it ends at 81 within the panel's 84.
  TPanel* Border = MakeEdgePanel(this, TabGridBorder, alTop, 84);
  std::tie(Edit2, UDGridZ) = MakeLabelledEditUpDown(Border, 8, 6, QStringLiteral("&Z:"), 120, 0, 100);
  Edit2->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Grid()->SetZPosition(TypedUpDownValue(Edit2, UDGridZ));
  };
  std::tie(EMarksEvery, UDEvery) = MakeLabelledEditUpDown(Border, 8, 34, QStringLiteral("Draw &every:"), 120, 1, 5000);
  // Set before OnChange is assigned, so the starting value does not reach an axis.
  UDEvery->SetPosition(1);
  EMarksEvery->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Grid()->SetDrawEvery(TypedUpDownValue(EMarksEvery, UDEvery));
  };
  // The boxes stand below the numbers: beside them they would pass the
  // right edge of the chart editor's sheet, and the panel does not scroll.
  CBGridCentered = MakeControl<TCheckBox>(Border, 8, 62, 100, 19, QStringLiteral("C&entered"));
  CBGridCentered->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Grid()->SetCentered(CBGridCentered->Checked());
  };
  CBGridAlways = MakeControl<TCheckBox>(Border, 112, 62, 110, 19, QStringLiteral("Draw &Always"));
  CBGridAlways->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->Grid()->SetDrawAlways(CBGridAlways->Checked());
  };
  TPanel* Minor = MakeEdgePanel(this, TabGridMinor, alTop, 34);
  std::tie(SEMinorCount, UDMinorCount) = MakeLabelledEditUpDown(Minor, 8, 6, QStringLiteral("&Count:"), 120, 0, 1000);
  SEMinorCount->OnChange = [this](TObject*) {
    if (TheAxis && !IsFilling())
      TheAxis->SetMinorTickCount(TypedUpDownValue(SEMinorCount, UDMinorCount));
  };
  FGridPen = MakePenPanel(this, TabGridBorder);
  FGridMinorPen = MakePenPanel(this, TabGridMinor);
}

// Unlike the ticks, both pen dialogs are made at the first showing, whichever page is in front:
// PageGrid has no page handler that could make the second one later.
void TFormZuzAxis::SetAxisGrids()
{
  ShowPenIn(IGridEditor, TheAxis->Grid(), FGridPen);
  ShowPenIn(IMinorGridEditor, TheAxis->MinorGrid(), FGridMinorPen);
  CBGridCentered->SetChecked(TheAxis->Grid()->Centered());
  CBGridAlways->SetChecked(TheAxis->Grid()->DrawAlways());
  // The up-down holds whole numbers while the grid's position may have a fraction: 33.4 shows as
  // 33. As filling writes nothing back, the axis keeps 33.4 until the user edits the field.
  UDGridZ->SetPosition(RoundInt32(TheAxis->Grid()->ZPosition()));
  UDEvery->SetPosition(TheAxis->Grid()->DrawEvery());
  UDMinorCount->SetPosition(TheAxis->MinorTickCount());
}

// ---- Items tab ----------------------------------------------------------------

void TFormZuzAxis::MakeItemsTab()
{
  ListItems = new TListBox(this);
  ListItems->SetParent(TabItems);
  ListItems->SetAlign(alLeft);
  // Narrow enough for the item's controls beside it to fit the chart
  // editor's sheet: their panels follow the sheet's width and do not
  // scroll.
  ListItems->SetWidth(80);
  // With several entries selectable, choosing one does not drop the others, so code that wants a
  // single choice clears the selection first.
  ListItems->SetMultiSelect(true);
  ListItems->OnClick = [this](TObject*) { ListItemsClick(); };
  auto* Split = new TSplitter(this);
  Split->SetParent(TabItems);
  Split->SetAlign(alLeft);
  // Left-aligned controls are ordered by their left edge; this places the splitter to the right of
  // the list.
  Split->SetLeft(ListItems->Width());

  auto* Right = new TPanel(this);
  Right->SetParent(TabItems);
  Right->SetAlign(alClient);
  Right->SetBevelOuter(bvNone);
  Right->SetCaption(String());
  TPanel* Top = MakeEdgePanel(this, Right, alTop, 28);
  SBAddItem = MakeControl<TSpeedButton>(Top, 4, 3, 23, 22, QStringLiteral("+"));
  SBAddItem->SetFlat(true);
  SBAddItem->OnClick = [this](TObject*) { SBAddItemClick(); };
  SBDeleteItem = MakeControl<TSpeedButton>(Top, 30, 3, 23, 22, QStringLiteral("-"));
  SBDeleteItem->SetFlat(true);
  // Nothing is selected yet. ListItemsClick enables the button once an entry is chosen and the
  // items are not automatic.
  SBDeleteItem->SetEnabled(false);
  SBDeleteItem->OnClick = [this](TObject*) { SBDeleteItemClick(); };
  CBItemsAuto = MakeControl<TCheckBox>(Top, 60, 5, 95, 19, QStringLiteral("Automatic"));
  // SetAxisItems sets the box while filling and then calls CBItemsAutoClick itself; without this
  // test the work would be done twice.
  CBItemsAuto->OnClick = [this](TObject*) {
    if (TheAxis && !IsFilling())
      CBItemsAutoClick();
  };

  PanelItems = new TPanel(this);
  PanelItems->SetParent(Right);
  PanelItems->SetAlign(alClient);
  PanelItems->SetBevelOuter(bvNone);
  PanelItems->SetCaption(String());
  TPanel* Fields = MakeEdgePanel(this, PanelItems, alTop, 96);
  TLabel* LEItemValueCaption = MakeLabel(Fields, 4, 8, QStringLiteral("&Value:"));
  EItemValue = MakeControl<TEdit>(Fields, 50, 4, 80, 21);
  LEItemValueCaption->SetFocusControl(EItemValue);
  EItemValue->SetEnabled(false);
  LInvalidValue = MakeLabel(Fields, 50, 27, QStringLiteral("Invalid"));
  LInvalidValue->SetVisible(false);
  EItemValue->OnChange = [this](TObject*) {
    // ListItemsClick fills this edit under IChangingItems, so that flag is tested here. A negative
    // index means that no item is there to receive the value.
    const int32_t Index = ListItems->SelectedIndex();
    if (!TheAxis || IChangingItems || Index < 0)
      return;
    double Value = 0;
    // The text is read as a number at each change. " 12 " is trimmed and writes 12; "abc" shows
    // the "Invalid" label and the item keeps its last valid value.
    const bool Valid = TryStrToFloat(EItemValue->Text().trimmed(), Value);
    LInvalidValue->SetVisible(!Valid);
    if (Valid)
      TheAxis->Items()->Get(Index)->SetValue(Value);
  };
  TLabel* LAxisItemTextCaption = MakeLabel(Fields, 4, 46, QStringLiteral("&Text:"));
  AxisItemText = MakeControl<TMemo>(Fields, 50, 44, 110, 48);
  LAxisItemTextCaption->SetFocusControl(AxisItemText);
  AxisItemText->OnChange = [this](TObject*) {
    const int32_t Index = ListItems->SelectedIndex();
    if (!TheAxis || IChangingItems || Index < 0)
      return;
    TheAxis->Items()->Get(Index)->SetText(AxisItemText->Text());
  };
}

// An item without visible text is listed by its value: one with text "   " and value 5 appears as
// "5". The entry goes to the end of the list, so callers must add items in rising order to keep
// the indexes equal.
void TFormZuzAxis::AddAxisItem(int32_t Index)
{
  TAxisItem* Item = TheAxis->Items()->Get(Index);
  const String Text = Item->Text().trimmed();
  ListItems->Items()->Add(Text.isEmpty() ? FloatToStr(Item->Value()) : Text);
}

void TFormZuzAxis::AddAxisItems()
{
  ListItems->Clear();
  for (int32_t I = 0; I < TheAxis->Items()->Count(); ++I)
    AddAxisItem(I);
  // An empty list shows no selection: the value, text and "-" go disabled
  // with it, whatever entry was shown before the items went.
  if (ListItems->Count() > 0)
    ListItems->SelectItem(0);
  // Called directly, so the fields are also brought up to date when the list is empty and nothing
  // could be selected.
  ListItemsClick();
}

// Shows the selected item in the value, text and format controls, or empties and disables them.
// Code that changes the list or the selection calls this last.
void TFormZuzAxis::ListItemsClick()
{
  if (!TheAxis)
    return;
  // Keeps the OnChange handlers of the value and text from writing to the item while they are
  // filled.
  const TPageFilling Filling(IChangingItems);
  // The caret may rest on an entry the user unselected (Ctrl+click): the
  // selected entry is shown, and with none nothing is.
  const int32_t Index = ListItems->SelectedIndex();
  // The upper bound matters too: automatic labels may have been made anew by a drawing since they
  // were listed, and the axis may now hold fewer items than the list shows.
  const bool Chosen = Index >= 0 && Index < TheAxis->Items()->Count();
  if (!Chosen) {
    delete IItemsFormat;
    IItemsFormat = nullptr;
    EItemValue->SetText(String());
    AxisItemText->SetText(String());
  } else {
    TAxisItem* Item = TheAxis->Items()->Get(Index);
    EItemValue->SetText(FloatToStr(Item->Value()));
    AxisItemText->SetText(Item->Text());
    if (TheAxis->Items()->Automatic()) {
      // Automatic items are made anew at every drawing of the chart: a
      // format editor holding one would hold a freed item after the next
      // paint, and what it changed would be gone anyway.
      delete IItemsFormat;
      IItemsFormat = nullptr;
    } else if (IItemsFormat) {
      // The editor is kept from item to item and merely given the new format, which also spares
      // the user's open page within it.
      IItemsFormat->RefreshControls(Item->Format());
    } else {
      IItemsFormat = TFormZuzShape::CreateForm(this, Item->Format(), PanelItems);
    }
  }
  // The value shown now comes from the item itself, so a mark left by earlier mistyped text no
  // longer applies.
  LInvalidValue->SetVisible(false);
  EItemValue->SetEnabled(Chosen);
  AxisItemText->SetEnabled(Chosen);
  // SBAddItem is disabled while the items are automatic, so its state tells here whether deleting
  // is allowed. EnableItemsPanel must therefore run before this method.
  SBDeleteItem->SetEnabled(Chosen && SBAddItem->Enabled());
}

// Locks the list, the fields and the buttons while the items are automatic. The "-" button is only
// switched off here; switching it on also needs a selected entry, which ListItemsClick decides.
void TFormZuzAxis::EnableItemsPanel(bool Auto)
{
  PanelItems->SetEnabled(!Auto);
  ListItems->SetEnabled(PanelItems->Enabled());
  SBAddItem->SetEnabled(PanelItems->Enabled());
  if (!SBAddItem->Enabled())
    SBDeleteItem->SetEnabled(false);
}

void TFormZuzAxis::CBItemsAutoClick()
{
  const bool Auto = CBItemsAuto->Checked();
  // Must come before the drawing below, which makes the labels according to this flag.
  TheAxis->Items()->SetAutomatic(Auto);
  EnableItemsPanel(Auto);
  if (Auto) {
    // The automatic labels exist only once the axis has been drawn; while
    // an axis is being freed, those of the last drawing are listed.
    if (!IAxisLeaving) {
      // The drawing replaces the old automatic items, and ItemsLeaving hears of it. The flag marks
      // this as the page's own doing, so ItemsSettled does not list the items a second time.
      IOwnItemsChange = true;
      // Resets the flag on leaving the block even when the drawing throws; left set, it would hide
      // later changes made by the program.
      const auto Done = qScopeGuard([this] { IOwnItemsChange = false; });
      TheAxis->ParentChart()->Draw();
    }
    AddAxisItems();
  } else {
    // The listed entries stay as they are. Showing the selection again lets the chosen item have
    // its format editor and the "-" button, both withheld while automatic.
    ListItemsClick();
  }
}

void TFormZuzAxis::SBAddItemClick()
{
  if (!TheAxis)
    return;
  // An item added by hand would not outlast the next drawing while the axis makes its own labels.
  CBItemsAuto->SetChecked(false);
  // The new item has no text and the value 0, so AddAxisItem lists it as "0" until the user fills
  // it in.
  TheAxis->Items()->Add(String(), 0);
  AddAxisItem(TheAxis->Items()->Count() - 1);
  // The list allows several selected entries; without this the new one would merely join the
  // earlier selection.
  ListItems->ClearSelection();
  ListItems->SelectItem(ListItems->Count() - 1);
  ListItemsClick();
}

void TFormZuzAxis::SBDeleteItemClick()
{
  if (!TheAxis)
    return;
  // The entry under the caret may have been unselected (Ctrl+click): only
  // selected entries go, and with nothing selected nothing does.
  int32_t Index = ListItems->SelectedIndex();
  // With nothing selected, the caret's row serves only to choose the entry to show afterwards; the
  // loop below then finds nothing to delete.
  if (Index < 0)
    Index = ListItems->ItemIndex();
  // Tells ItemsLeaving that the page deletes these items itself, so that the lists are not filled
  // anew halfway through.
  IOwnItemsChange = true;
  const auto Done = qScopeGuard([this] { IOwnItemsChange = false; });
  if (ListItems->SelCount() == 1) {
    if (Index < 0)
      return;
    TheAxis->Items()->Delete(Index);
    ListItems->Items()->Delete(Index);
  } else {
    for (int32_t I = 0; I < ListItems->Count();) {
      if (ListItems->Selected(I)) {
        TheAxis->Items()->Delete(I);
        ListItems->Items()->Delete(I);
      } else {
        ++I;
      }
    }
  }
  // Chooses the entry that moved into the gap, or the last one when the end was deleted: index 2
  // of three entries becomes min(2, 1) = 1. An emptied list gives -1.
  Index = std::min(Index, ListItems->Count() - 1);
  ListItems->ClearSelection();
  ListItems->SelectItem(Index);
  ListItemsClick();
}

// Lists the items of TheAxis, which must be set. When they are automatic and no axis is being
// freed, this also draws the chart.
void TFormZuzAxis::SetAxisItems()
{
  // Entries of the axis shown before must go first: with no selection left, the ListItemsClick
  // reached below empties the fields instead of matching an old row to a new item.
  ListItems->Clear();
  {
    const TPageFilling Filling(IChangingAuto);
    CBItemsAuto->SetChecked(TheAxis->Items()->Automatic());
  }
  // Called by hand because the box was set under the filling flag, which silences its handler.
  CBItemsAutoClick();
  // In the automatic case CBItemsAutoClick has already listed the items.
  if (!CBItemsAuto->Checked())
    AddAxisItems();
}

// Called for items of the axis the editors are on, while they are still being taken away. It
// therefore touches no item: it drops the format editor and notes the change, and ItemsSettled
// fills the list later.
void TFormZuzAxis::ItemsLeaving(const TAxisItem* Item)
{
  // The format editor may be on the item going, or on its format, which a
  // drawing of automatic labels frees: the next selection shown makes it
  // again.
  delete IItemsFormat;
  IItemsFormat = nullptr;
  // Every item going with its axis, whose parts are being freed: the
  // axis' own leaving picks the axis to show.
  if (!Item)
    return;
  // Automatic labels shown as such are made anew at every drawing: the
  // list keeps those listed when "Automatic" was checked.
  const bool ShownAutomatic = TheAxis && CBItemsAuto->Checked() && TheAxis->Items()->Automatic();
  // Only a change from outside the page on hand-made items asks for a new list. For example, a
  // clear by program code sets the mark, while the "-" button or a redraw of automatic labels does
  // not.
  if (!IOwnItemsChange && !ShownAutomatic)
    FItemsLeftByProgram = true;
}

void TFormZuzAxis::ItemsSettled()
{
  // The mark is read and cleared in one step, and before TheAxis is tested, so one change leads to
  // one new list and no mark is left over for an axis shown later.
  if (!std::exchange(FItemsLeftByProgram, false) || !TheAxis)
    return;
  // Not drawn here: a drawing of automatic labels would take them away
  // again.
  {
    const TPageFilling Filling(IChangingAuto);
    // The program may have switched the automatic labels along with the items, so the box is read
    // from the axis again, silently.
    CBItemsAuto->SetChecked(TheAxis->Items()->Automatic());
  }
  // Comes before the listing, since ListItemsClick at its end takes the state of "-" from the
  // buttons set here.
  EnableItemsPanel(CBItemsAuto->Checked());
  AddAxisItems();
}
