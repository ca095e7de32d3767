/*
 * Lets the user edit a ternary series in a tabbed form, with changes going to the series, its
 * pointer or the bottom axis of its chart. DoShow takes the series, builds the open tab's editor
 * if it is lacking and fills the controls while CreatingForm holds the handlers back. The
 * increment text and the automatic box show one value, 0 meaning automatic, and IncrementChanged,
 * AutomaticClicked and SetAutomaticBox keep them in step. The editors of the pointer, its pen and
 * the vertex format are built when their sheet is opened, and dropped when the series is replaced
 * or freed.
 */
#include "chart/editor/series/TernarySeriesEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/special/TernarySeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <cmath>

namespace TernarySeriesEditorLocal {

[[maybe_unused]] const TClassInfo& TernarySeriesEditorClass =
    PublishClass<TTernarySeriesEditor>("TTernarySeriesEditor", "TForm");

// Gives null both without a series and without a chart, so callers need to test only the axis.
TChartAxis* TernaryBottomAxisOf(TTernarySeries* S)
{
  return S && S->ParentChart() ? S->ParentChart()->BottomAxis() : nullptr;
}

} // namespace TernarySeriesEditorLocal

using TernarySeriesEditorLocal::TernaryBottomAxisOf;

TTernarySeriesEditor::TTernarySeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(360);
  SetClientHeight(230);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 360, 230);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabPointer = AddTabSheet(PageControl1, QStringLiteral("Pointer"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabVertex = AddTabSheet(PageControl1, QStringLiteral("Vertex"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  TLabel* LStyle = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Ternary Style:"));
  ComboTStyle = MakeListControl<TComboFlat>(TabOptions, 100, 8, 120, 21, {"Point", "Bubble"});
  LStyle->SetFocusControl(ComboTStyle);
  ComboTStyle->SetStyle(csDropDownList);
  // The item index is cast straight to TTernaryStyle, so the captions must stay in the order of
  // its values. An index of -1, nothing chosen, is left out.
  ComboTStyle->OnChange = [this](TObject*) {
    if (Ternary && !CreatingForm && ComboTStyle->ItemIndex() >= 0)
      Ternary->SetTernaryStyle(static_cast<TTernaryStyle>(ComboTStyle->ItemIndex()));
  };
  TLabel* LLegend = MakeLabel(TabOptions, 8, 40, QStringLiteral("&Legend Style:"));
  // These captions too must keep the order of their enumeration, TTernaryLegendStyle, as DoShow
  // and the handler convert between index and value by a plain cast.
  ComboTLStyle = MakeListControl<TComboFlat>(
      TabOptions, 100, 36, 150, 21,
      {"Values", "Values Bubble", "Values Bubble Weight", "Bubble", "Bubble Weight", "Weight"});
  ComboTLStyle->SetStyle(csDropDownList);
  LLegend->SetFocusControl(ComboTLStyle);
  ComboTLStyle->OnChange = [this](TObject*) {
    if (Ternary && !CreatingForm && ComboTLStyle->ItemIndex() >= 0)
      Ternary->SetTernaryLegendStyle(static_cast<TTernaryLegendStyle>(ComboTLStyle->ItemIndex()));
  };
  CBoxPointer = MakeControl<TCheckBox>(TabOptions, 8, 66, 120, 19, QStringLiteral("&Default color"));
  CBoxPointer->OnClick = [this](TObject*) {
    // Unticking sets black, whatever colour the pen had before it was made the default.
    if (Ternary && !CreatingForm)
      Ternary->Pointer()->Pen()->SetColor(CBoxPointer->Checked() ? clDefault : clBlack);
  };
  CBoxColorEach = MakeControl<TCheckBox>(TabOptions, 140, 66, 130, 19, QStringLiteral("Color &each point"));
  CBoxColorEach->OnClick = [this](TObject*) {
    if (Ternary && !CreatingForm)
      Ternary->SetColorEachPoint(CBoxColorEach->Checked());
  };
  TLabel* LIncrement = MakeLabel(TabOptions, 8, 96, QStringLiteral("Axis &Increment:"));
  CBAxisIncr = MakeListControl<TComboFlat>(TabOptions, 100, 92, 70, 21, {"1", "2", "5", "10", "20", "25", "50"});
  LIncrement->SetFocusControl(CBAxisIncr);
  // Unlike the two style lists this one accepts typed text, so increments outside the list can be
  // entered; IncrementChanged therefore has to parse it.
  CBAxisIncr->SetStyle(csDropDown);
  CBAxisIncr->OnChange = [this](TObject*) { IncrementChanged(); };
  CBAuto = MakeControl<TCheckBox>(TabOptions, 180, 94, 90, 19, QStringLiteral("Automatic"));
  CBAuto->OnClick = [this](TObject*) { AutomaticClicked(); };
  TLabel* LTransp = MakeLabel(TabOptions, 8, 128, QStringLiteral("T&ransparency:"));
  TBTransp = MakeTrackBar(TabOptions, 100, 122, 150, 28, 0, 100, 10);
  LTransp->SetFocusControl(TBTransp);
  TBTransp->OnChange = [this](TObject*) {
    if (Ternary && !CreatingForm)
      Ternary->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  CBRotate = MakeControl<TCheckBox>(TabOptions, 8, 158, 120, 19, QStringLiteral("&Rotate Labels"));
  CBRotate->OnClick = [this](TObject*) {
    if (Ternary && !CreatingForm)
      Ternary->SetRotateLabels(CBRotate->Checked());
  };

  PageVertex = MakeControl<TPageControl>(TabVertex, 0, 0, 350, 200);
  PageVertex->SetAlign(alClient);
  TabVertexText = AddTabSheet(PageVertex, QStringLiteral("Text"));
  TabVertexFormat = AddTabSheet(PageVertex, QStringLiteral("Format"));
  // DoShow calls this handler directly as well, so it checks the series and the active sheet
  // itself. A non-null IVertex means the editor is already built.
  PageVertex->OnChange = [this](TObject*) {
    if (Ternary && PageVertex->ActivePage() == TabVertexFormat && !IVertex) {
      IVertex = TTextShapeEditor::InsertForm(Ternary->VertexTitle(), TabVertexFormat);
      // The titles' texts are edited beside it, one per vertex.
      IVertex->TabText->SetTabVisible(false);
    }
  };
  TEdit** Titles[] = {&EditVertTitleA, &EditVertTitleB, &EditVertTitleC};
  const char* Captions[] = {"Title &A:", "Title &B:", "Title &C:"};
  for (int32_t I = 0; I < 3; ++I) {
    TLabel* Caption = MakeLabel(TabVertexText, 8, 12 + I * 30, QString::fromLatin1(Captions[I]));
    TEdit* E = MakeControl<TEdit>(TabVertexText, 70, 8 + I * 30, 150, 21);
    Caption->SetFocusControl(E);
    // The starting letters A, B and C are set before OnChange is attached, so they are never
    // written to a series.
    E->SetText(QString(QChar(u'A' + I)));
    E->OnChange = [this, I, E](TObject*) { WriteVertexTitle(I, E->Text()); };
    *Titles[I] = E;
  }
  PageControl1->SetActivePage(TabOptions);
}

TTernarySeriesEditor::~TTernarySeriesEditor() = default;

String TTernarySeriesEditor::ClassName() const { return QStringLiteral("TTernarySeriesEditor"); }

void TTernarySeriesEditor::WriteVertexTitle(int32_t Index, const String& Text)
{
  // The series may hold fewer titles than the page has edits; text typed for a missing one is
  // dropped.
  if (!Ternary || CreatingForm || Index >= static_cast<int32_t>(Ternary->VertexTitles().size()))
    return;
  TStringList* Lines = Ternary->VertexTitles()[static_cast<size_t>(Index)].get();
  if (Lines->Count() == 0)
    Lines->Add(Text);
  else
    Lines->SetStrings(0, Text);
}

// The box is disabled while ticked: automatic is left by entering an increment, not by unticking.
// Both callers hold CreatingForm, so a click raised by SetChecked finds AutomaticClicked closed.
void TTernarySeriesEditor::SetAutomaticBox(int32_t Increment)
{
  CBAuto->SetChecked(Increment == 0);
  CBAuto->SetEnabled(Increment != 0);
}

void TTernarySeriesEditor::IncrementChanged()
{
  TChartAxis* Axis = TernaryBottomAxisOf(Ternary);
  if (CreatingForm || !Axis)
    return;
  int32_t Value = 0;
  // A negative number is written all the same: the axis refuses it, and the
  // user is told why.
  if (!TryStrToInt(CBAxisIncr->Text(), Value))
    Value = ControlPosition(Axis->Increment());
  // Text that is no whole number, such as an emptied box, has taken Value from the axis by now.
  // Typing 5 writes 5 and leaves the box unticked and enabled; typing 0 writes 0 and leaves it
  // ticked and disabled.
  Axis->SetIncrement(Value);
  const TPageFilling Filling(CreatingForm);
  SetAutomaticBox(Value);
}

void TTernarySeriesEditor::AutomaticClicked()
{
  if (CreatingForm || !CBAuto->Checked())
    return;
  // IncrementChanged is called outright rather than left to the text's change event, so the axis
  // is written even if the text was already 0.
  CBAxisIncr->SetText(QStringLiteral("0"));
  IncrementChanged();
  // Needed when there is no bottom axis: IncrementChanged then returns before it reaches
  // SetAutomaticBox.
  CBAuto->SetEnabled(false);
}

void TTernarySeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, Ternary, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    // TabVertexFormat is emptied rather than TabVertex, whose inner page control and title edits
    // are made once in the constructor and must survive.
    FreeSheetPages({TabPointer, TabBorder, TabVertexFormat}, TSheetReach::EmbeddedForms);
    PointerEditor = nullptr;
    BorderEditor = nullptr;
    IVertex = nullptr;
  }
}

void TTernarySeriesEditor::DoShow()
{
  TTernarySeries* Was = Ternary;
  SetReference(Ternary, EditedObject<TTernarySeries>(this));
  if (DropFormerPartPages(Was, Ternary, {TabPointer, TabBorder, TabVertexFormat})) {
    PointerEditor = nullptr;
    BorderEditor = nullptr;
    IVertex = nullptr;
  }
  // The sheet left open shows this series' part (built again if its page
  // went with the series edited before, or freed with it).
  TabChanged();
  // The inner page control has an open sheet of its own. If that is the format sheet and its
  // editor has just been dropped, no change event would come to build it again.
  PageVertex->OnChange(PageVertex);
  if (Ternary) {
    {
      // The guard ends with this inner block, so CreatingForm is released before the colour page
      // is shown.
      const TPageFilling Filling(CreatingForm);
      TEdit* Titles[] = {EditVertTitleA, EditVertTitleB, EditVertTitleC};
      // Bounded by the three edits as well as by the titles the series has; an edit without a
      // title keeps its text.
      for (size_t I = 0; I < 3 && I < Ternary->VertexTitles().size(); ++I) {
        const TStringList* Lines = Ternary->VertexTitles()[I].get();
        Titles[I]->SetText(Lines->Count() > 0 ? Lines->Strings(0) : String());
      }
      ComboTStyle->SetItemIndex(Ternary->TernaryStyle());
      ComboTLStyle->SetItemIndex(Ternary->TernaryLegendStyle());
      CBoxPointer->SetChecked(Ternary->Pointer()->Pen()->Color() == clDefault);
      CBoxColorEach->SetChecked(Ternary->ColorEachPoint());
      TBTransp->SetPosition(Ternary->Transparency());
      CBRotate->SetChecked(Ternary->RotateLabels());
      TChartAxis* Axis = TernaryBottomAxisOf(Ternary);
      // Without an axis the increment counts as 0, so the page shows automatic.
      const int32_t Increment = Axis ? ControlPosition(Axis->Increment()) : 0;
      CBAxisIncr->SetText(QString::number(Increment));
      SetAutomaticBox(Increment);
    }
    ShowGrid3DTab(Grid3DForm, Ternary, true);
  }
  TForm::DoShow();
}

void TTernarySeriesEditor::TabChanged()
{
  TTabSheet* Page = PageControl1->ActivePage();
  // A tab already holding its editor keeps it.
  if (!Ternary || !Page || Page->ControlCount() > 0)
    return;
  // The options and vertex sheets hold controls from the constructor on, so the count test above
  // turns them away and only these two get here. The border editor works on the pointer's pen, the
  // same pen whose colour the "Default color" box sets.
  if (Page == TabPointer)
    PointerEditor = TSeriesPointerEditor::InsertForm(Ternary->Pointer(), TabPointer);
  else if (Page == TabBorder)
    BorderEditor = TPenDialog::InsertForm(Ternary->Pointer()->Pen(), TabBorder);
}
