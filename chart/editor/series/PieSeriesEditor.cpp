/*
 * Builds and runs two property pages for round chart series: one for the circling, rotation,
 * radii, shadow and emboss of circled series, and one for pies, which takes the first in as an
 * extra page. The constructors make the plain controls, whose handlers write to the series at
 * once. Showing a page copies the series' values into those controls under a TPageFilling guard,
 * and the writing handlers first ask Filling() or Inert(), so that filling is not written back.
 * Pen, frame, gradient and legend editors are made when their sheet is opened, and dropped when
 * the pie is freed or another one is shown.
 */
#include "chart/editor/series/PieSeriesEditor.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FramedBorderEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <functional>

namespace {

// These references exist for the PublishClass calls that initialise them at program start. Nothing
// reads them afterwards, which is why they are marked as possibly unused.
[[maybe_unused]] const TClassInfo& PieSeriesEditorClass = PublishClass<TPieSeriesEditor>("TPieSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& CircledSeriesEditorClass =
    PublishClass<TCircledSeriesEditor>("TCircledSeriesEditor", "TForm");

} // namespace

namespace PieSeriesEditorLocal {

// A track bar with its caption on the left and its value label on the
// right; OnChange shows the value and then runs Write.
TTrackBar* MakePieTrack(TWinControl* Parent, int32_t ATop, const char* Caption, int32_t AMin, int32_t AMax,
                        int32_t Frequency, TLabel** Value, std::function<void(int32_t)> Write)
{
  // With ATop 60 the bar stands at 60 and both labels at 66, which brings the text level with the
  // middle of the bar. The caption names the bar as its focus control, so its accelerator key
  // leads there.
  TLabel* LBarCaption = MakeLabel(Parent, 8, ATop + 6, QString::fromLatin1(Caption));
  TTrackBar* Bar = MakeTrackBar(Parent, 120, ATop, 160, 28, AMin, AMax, Frequency);
  LBarCaption->SetFocusControl(Bar);
  TLabel* L = MakeControl<TLabel>(Parent, 290, ATop + 6, 40, 13, IntToStr(Bar->Position()));
  // The handler outlives this call, so it holds the bar, the label and Write by value. The label
  // is set before Write runs and without any test: it follows the bar even when Write turns the
  // change down, as it does while the page is being filled.
  Bar->OnChange = [Bar, L, Write = std::move(Write)](TObject*) {
    L->SetCaption(IntToStr(Bar->Position()));
    Write(Bar->Position());
  };
  // Value may be null when the caller has no later use for the label, as with the dark border bar.
  // The label is made and kept up to date all the same.
  if (Value)
    *Value = L;
  return Bar;
}

// "None", "Flat", "Curved" in the combo; the values list them otherwise.
constexpr TEdgeStyle EdgeStyles[] = {TEdgeStyle::edNone, TEdgeStyle::edFlat, TEdgeStyle::edCurved};

} // namespace PieSeriesEditorLocal

using namespace PieSeriesEditorLocal;

// ---------------------------------------------------------------------------
// TCircledSeriesEditor

TCircledSeriesEditor::TCircledSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(ZuzMsg_GalleryCircled);
  SetClientWidth(360);
  SetClientHeight(240);
  SetColor(clBtnFace);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabRadius = AddTabSheet(PageControl1, QStringLiteral("Radius"));
  TabShadow = AddTabSheet(PageControl1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl1, QStringLiteral("Emboss"));

  CBCircled = MakeControl<TCheckBox>(TabOptions, 8, 8, 120, 19, QStringLiteral("&Circled"));
  CBCircled->OnClick = [this](TObject*) {
    if (!Filling())
      Circled->SetCircled(CBCircled->Checked());
  };
  CB3D = MakeControl<TCheckBox>(TabOptions, 8, 32, 120, 19, QStringLiteral("&3 Dimensions"));
  CB3D->OnClick = [this](TObject*) {
    // The 3D setting belongs to the chart, not to the series, so a click here changes the view for
    // the whole chart. A series outside a chart has nothing to write to.
    if (!Filling() && Circled->ParentChart())
      Circled->ParentChart()->SetView3D(CB3D->Checked());
  };
  TBRotation = MakePieTrack(TabOptions, 60, "&Rotation:", 0, 360, 10, &LRotation, [this](int32_t V) {
    if (!Inert())
      Circled->SetRotationAngle(V);
  });
  TBRotation->SetPageSize(5);

  // One row for each radius: the texts, the position, the members that receive the controls, and
  // the setter that differs between the horizontal and the vertical one.
  struct TRadius {
    const char* Caption;
    const char* Auto;
    int32_t Top;
    TEdit** Edit;
    TUpDown** UpDown;
    TCheckBox** AutoBox;
    void (TCircledSeries::*Write)(int32_t);
  };
  const TRadius Radii[] = {
      {"&Horizontal:", "&Auto", 8, &Edit2, &UDX, &CBAutoXR, &TCircledSeries::SetCustomXRadius},
      {"&Vertical:", "A&uto", 36, &Edit3, &UDY, &CBAutoYR, &TCircledSeries::SetCustomYRadius},
  };
  // Radii is gone once the constructor ends, so the handlers below copy the control pointers and
  // the setter out of the row instead of referring to it.
  for (const TRadius& R : Radii) {
    const auto [Edit, UpDown] =
        MakeLabelledEditUpDown(TabRadius, 8, R.Top, QString::fromLatin1(R.Caption), 110, 0, 2000, 5);
    TCheckBox* Auto = MakeControl<TCheckBox>(TabRadius, 200, R.Top + 2, 80, 19, QString::fromLatin1(R.Auto));
    Edit->OnChange = [this, Edit, UpDown, Auto, Write = R.Write](TObject*) {
      if (Inert())
        return;
      const int32_t Radius = TypedUpDownValue(Edit, UpDown);
      // Through std::invoke: GCC 12 with the sanitizers miscompiles "->*" here.
      std::invoke(Write, Circled, Radius);
      // Typing 25 writes 25 and clears the box; typing 0 writes 0 and ticks it. The guard marks
      // this as the page's own change, so the box's handler does not take it for a click and reset
      // the up-down.
      const TPageFilling Filling(CreatingForm);
      Auto->SetChecked(Radius == 0);
    };
    // Radius 0 is the automatic radius: the up-down's reset writes it.
    Auto->OnClick = [this, Auto, UpDown](TObject*) {
      // Only ticking the box acts. The reset to 0 reaches the series by way of the edit's OnChange
      // above, not from here.
      if (!Filling() && Auto->Checked())
        UpDown->SetPosition(0);
    };
    *R.Edit = Edit;
    *R.UpDown = UpDown;
    *R.AutoBox = Auto;
  }
  CBUniqueRadius = MakeControl<TCheckBox>(TabRadius, 8, 68, 180, 19, QStringLiteral("Same for all Series"));
  CBUniqueRadius->OnClick = [this](TObject*) {
    if (!Inert())
      Circled->SetUniqueCustomRadius(CBUniqueRadius->Checked());
  };
}

TCircledSeriesEditor::~TCircledSeriesEditor() = default;

String TCircledSeriesEditor::ClassName() const { return QStringLiteral("TCircledSeriesEditor"); }

TCircledSeriesEditor* TCircledSeriesEditor::CreateForm(TCustomForm* AForm, TCircledSeries* ACircled)
{
  // A form that already sits in a parent passes that parent on as host, so the new page is placed
  // beside it and not inside it. Only a form without a parent is the host itself.
  TControl* Host = AForm->Parent() ? static_cast<TControl*>(AForm->Parent()) : AForm;
  return static_cast<TCircledSeriesEditor*>(
      TFormZuzSeries::InsertSeriesForm(Host, ClassInfoFor<TCircledSeriesEditor>(), 1, ZuzMsg_GalleryCircled, ACircled));
}

void TCircledSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // Once the edited series has been freed, the shadow and emboss pages would still point into it,
  // so they go at the same moment.
  if (ForgetFreedObject(this, Circled, AComponent, Operation))
    LetGoOfParts();
}

void TCircledSeriesEditor::LetGoOfParts()
{
  DropEmbeddedParts(this);
  // DropEmbeddedParts has removed the pages, so the pointers must be cleared too: DoShow takes a
  // pointer that is not null for a living page and refreshes it instead of making a new one.
  IShadowEditor = nullptr;
  IEmbossEditor = nullptr;
}

void TCircledSeriesEditor::DoShow()
{
  SetReference(Circled, EditedObject<TCircledSeries>(this));
  if (Circled) {
    // Stands until the end of this branch, so that none of the assignments below is written back
    // to the series as if the user had made it.
    const TPageFilling Filling(CreatingForm);
    CBCircled->SetChecked(Circled->Circled());
    TCustomAxisPanel* Chart = Circled->ParentChart();
    CB3D->SetEnabled(Chart != nullptr);
    CB3D->SetChecked(Chart && Chart->View3D());
    TBRotation->SetPosition(Circled->RotationAngle());
    // Set directly as well, so that the number is right whether or not the assignment above moved
    // the bar and ran its handler.
    LRotation->SetCaption(IntToStr(TBRotation->Position()));
    UDX->SetPosition(Circled->CustomXRadius());
    UDY->SetPosition(Circled->CustomYRadius());
    // A custom radius of 0 means automatic, so the boxes are derived from the radii and hold no
    // state of their own.
    CBAutoXR->SetChecked(Circled->CustomXRadius() == 0);
    CBAutoYR->SetChecked(Circled->CustomYRadius() == 0);
    CBUniqueRadius->SetChecked(Circled->UniqueCustomRadius());
    // Made once, pointed at the series shown now: showing again must not
    // stack another editor on the page.
    if (IShadowEditor)
      IShadowEditor->RefreshControls(Circled->Shadow());
    else
      IShadowEditor = TZuzShadowEditor::InsertForm(Circled->Shadow(), TabShadow);
    if (IEmbossEditor)
      IEmbossEditor->RefreshControls(Circled->Emboss());
    else
      IEmbossEditor = TZuzShadowEditor::InsertForm(Circled->Emboss(), TabEmboss);
  } else {
    // Shown for no series: the shadow pages made for the one before would
    // go on writing into it.
    for (TZuzShadowEditor* Editor : {IShadowEditor, IEmbossEditor})
      if (Editor)
        Editor->RefreshControls(nullptr);
  }
  TForm::DoShow();
}

// ---------------------------------------------------------------------------
// TPieSeriesEditor

TPieSeriesEditor::TPieSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(400);
  SetClientHeight(280);
  SetColor(clBtnFace);
  SetBorderStyle(bsSizeable);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabGroup = AddTabSheet(PageControl1, QStringLiteral("Group Slices"));
  TabColors = AddTabSheet(PageControl1, QStringLiteral("Colors"));
  TabMarks = AddTabSheet(PageControl1, QStringLiteral("Marks"));
  TabFrame = AddTabSheet(PageControl1, QStringLiteral("Frame"));
  TabGradient = AddTabSheet(PageControl1, QStringLiteral("Gradient"));
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  MakeOptionsTab();
  MakeBorderTab();
  MakeGroupTab();
  MakeColorsTab();
  MakeMarksTab();
  // The bright bar gets a panel of its own along the top edge of the sheet. The gradient editor,
  // made on the first visit to the sheet, shares the sheet with it.
  TPanel* Bright = MakeEdgePanel(this, TabGradient, alTop, 40);
  TBBright = MakePieTrack(Bright, 6, "Grad&ient Bright:", -255, 255, 32, &LBright, [this](int32_t V) {
    if (!Filling())
      Pie->SetGradientBright(V);
  });
  TBBright->SetLineSize(5);
  PageControl1->SetActivePage(TabOptions);
}

TPieSeriesEditor::~TPieSeriesEditor()
{
  // A pie being freed has lost its other slice already; its free
  // notification may free this page before this page hears of it.
  if (Pie && (Pie->ComponentState() & csDestroying) == 0)
    Pie->OtherSlice()->RemoveLegendListener(this);
  // Null when the circled page was freed earlier, because Notification clears the pointer then.
  // Deleting a null pointer does nothing, so the page is not freed twice.
  delete tmpCircled;
}

String TPieSeriesEditor::ClassName() const { return QStringLiteral("TPieSeriesEditor"); }

void TPieSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // The circled page can be freed by others, for instance by the series page. Forgetting it here
  // keeps the destructor and LetGoOfParts from deleting it again.
  if (AComponent == tmpCircled)
    tmpCircled = nullptr;
  // The pie's legend, pen, frame and gradient went with it: nothing of the
  // page may reach them.
  if (ForgetFreedObject(this, Pie, AComponent, Operation))
    LetGoOfParts();
}

// Runs as the legend listener's callback as well as from LetGoOfParts. Clearing the pointer is
// what lets PageControl3Change make a new page on the next visit.
void TPieSeriesEditor::DropLegendPage()
{
  delete ILegendEditor;
  ILegendEditor = nullptr;
}

void TPieSeriesEditor::LetGoOfParts()
{
  // Nothing in this method touches the pie, because Notification calls it when the pie is already
  // going. A caller whose old pie is still alive has to take the legend listener off first, as
  // FormShow does.
  DropLegendPage();
  // The Gradient sheet keeps its own bright track bar: only the pages go.
  delete IBorderEditor;
  IBorderEditor = nullptr;
  delete IFrameEditor;
  IFrameEditor = nullptr;
  delete IGradientEditor;
  IGradientEditor = nullptr;
  // The circled page edits the pie too; on the series page the series page
  // frees it with this page.
  if (TabCircled) {
    // The form goes before the sheet it sits on. With both pointers null, the next FormShow makes
    // the page and its tab anew for the pie shown then.
    delete tmpCircled;
    tmpCircled = nullptr;
    delete TabCircled;
    TabCircled = nullptr;
  }
}

void TPieSeriesEditor::MakeOptionsTab()
{
  std::tie(SEExpBig, UDExpBig) =
      MakeLabelledEditUpDown(TabOptions, 8, 8, QStringLiteral("&Explode biggest:"), 110, 0, 100, 5);
  SEExpBig->OnChange = [this](TObject*) {
    if (!Inert())
      Pie->SetExplodeBiggest(TypedUpDownValue(SEExpBig, UDExpBig));
  };
  std::tie(Edit1, UDAngleSize) =
      MakeLabelledEditUpDown(TabOptions, 8, 36, QStringLiteral("Total angle:"), 110, 1, 360, 5);
  // Set before OnChange is assigned, so this starting value cannot reach a handler while there is
  // no pie yet. The "Other" label text further down keeps the same order.
  UDAngleSize->SetPosition(360);
  Edit1->OnChange = [this](TObject*) {
    if (!Inert())
      Pie->SetAngleSize(TypedUpDownValue(Edit1, UDAngleSize));
  };
  CBDark3d = MakeControl<TCheckBox>(TabOptions, 8, 66, 120, 19, QStringLiteral("&Dark 3D"));
  CBDark3d->OnClick = [this](TObject*) {
    if (!Inert())
      Pie->SetDark3D(CBDark3d->Checked());
  };
  CBPatterns = MakeControl<TCheckBox>(TabOptions, 8, 88, 120, 19, QStringLiteral("Pa&tterns"));
  CBPatterns->OnClick = [this](TObject*) {
    if (!Filling())
      Pie->SetUsePatterns(CBPatterns->Checked());
  };
  TLabel* LCBMultipleCaption = MakeLabel(TabOptions, 200, 12, QStringLiteral("&Multiple Pies:"));
  CBMultiple = MakeListControl<TComboBox>(TabOptions, 290, 8, 100, 21, {"Automatic", "Disable", "Concentric"});
  LCBMultipleCaption->SetFocusControl(CBMultiple);
  CBMultiple->SetStyle(csDropDownList);
  CBMultiple->OnChange = [this](TObject*) {
    // The list rows are in the order of the TMultiPie values, so the row number is cast directly,
    // and FormShow does the reverse. A new entry must keep both orders equal. With no row selected
    // the index is -1 and nothing is written.
    if (!Filling() && CBMultiple->ItemIndex() >= 0)
      Pie->SetMultiPie(static_cast<TMultiPie>(CBMultiple->ItemIndex()));
  };
  TLabel* LCBEdgeStyleCaption = MakeLabel(TabOptions, 200, 40, QStringLiteral("E&dge Style:"));
  CBEdgeStyle = MakeListControl<TComboBox>(TabOptions, 290, 36, 100, 21, {"None", "Flat", "Curved"});
  LCBEdgeStyleCaption->SetFocusControl(CBEdgeStyle);
  CBEdgeStyle->SetStyle(csDropDownList);
  CBEdgeStyle->OnChange = [this](TObject*) {
    // The rows do not follow the order of the enumeration, so they go through EdgeStyles: row 2,
    // "Curved", gives edCurved. FormShow searches the same table for the way back.
    if (!Filling() && CBEdgeStyle->ItemIndex() >= 0)
      Pie->SetEdgeStyle(EdgeStyles[CBEdgeStyle->ItemIndex()]);
  };
  // The bar runs from 0 to 100, so the cast to uint8_t loses nothing.
  TBTransp = MakePieTrack(TabOptions, 116, "&Transparency:", 0, 100, 5, &LTransp, [this](int32_t V) {
    if (!Inert())
      Pie->SetTransparency(static_cast<uint8_t>(V));
  });
  // The label begins at 290 and would reach 330 at its normal width of 40, under the "%" sign
  // placed at 316. At 24 wide it ends at 314.
  LTransp->SetWidth(24);
  MakeLabel(TabOptions, LTransp->Left() + 26, LTransp->Top(), QStringLiteral("%"));
}

void TPieSeriesEditor::MakeBorderTab()
{
  PageControl2 = new TPageControl(this);
  PageControl2->SetParent(TabBorder);
  PageControl2->SetAlign(alClient);
  TabBevel = AddTabSheet(PageControl2, QStringLiteral("Bevel"));
  TabPen = AddTabSheet(PageControl2, QStringLiteral("Border"));
  PageControl2->OnChange = [this](TObject*) { PageControl2Change(); };
  TBBevel = MakePieTrack(TabBevel, 8, "&Percentage:", 0, 100, 5, &LBevelPerc, [this](int32_t V) {
    if (!Inert())
      Pie->SetBevelPercent(V);
  });
  // The label tells the percent the pie draws with, which a move on a
  // hidden page leaves as it was.
  const auto BevelMoved = TBBevel->OnChange;
  // Wraps the handler made by MakePieTrack: that one first shows the bar's position and writes it,
  // then this one replaces the text with the percent read back from the pie. BevelMoved is a copy
  // taken beforehand, as this assignment replaces the original.
  TBBevel->OnChange = [this, BevelMoved](TObject* Sender) {
    BevelMoved(Sender);
    if (Pie)
      LBevelPerc->SetCaption(IntToStr(Pie->BevelPercent()));
  };
  TBBevelBright = MakePieTrack(TabBevel, 40, "B&right:", -255, 255, 32, &LBevelBright, [this](int32_t V) {
    if (!Filling())
      Pie->Bevel()->SetBright(V);
  });
  TBBevelBright->SetLineSize(5);
  CBBevelBorder = MakeControl<TCheckBox>(TabBevel, 8, 76, 120, 19, QStringLiteral("&Use Border"));
  CBBevelBorder->OnClick = [this](TObject*) {
    if (!Filling())
      Pie->Bevel()->SetUseBorder(CBBevelBorder->Checked());
  };
  TBDark = MakePieTrack(TabBevel, 104, "Dar&k Border:", 0, 255, 10, nullptr, [this](int32_t V) {
    if (!Inert())
      Pie->SetDarkPen(V);
  });
}

void TPieSeriesEditor::MakeGroupTab()
{
  PageControl3 = new TPageControl(this);
  PageControl3->SetParent(TabGroup);
  PageControl3->SetAlign(alClient);
  TabOtherGeneral = AddTabSheet(PageControl3, QStringLiteral("General"));
  TabOtherLegend = AddTabSheet(PageControl3, QStringLiteral("Legend"));
  PageControl3->OnChange = [this](TObject*) { PageControl3Change(); };
  TLabel* LCBOtherCaption = MakeLabel(TabOtherGeneral, 8, 12, QStringLiteral("&Style:"));
  CBOther = MakeListControl<TComboBox>(TabOtherGeneral, 70, 8, 120, 21, {"None", "Below %", "Below Value"});
  LCBOtherCaption->SetFocusControl(CBOther);
  CBOther->SetStyle(csDropDownList);
  CBOther->OnChange = [this](TObject*) {
    if (Filling() || CBOther->ItemIndex() < 0)
      return;
    Pie->OtherSlice()->SetStyle(static_cast<TPieOtherStyle>(CBOther->ItemIndex()));
    // Enables or disables the value and label edits as soon as the style changes. While the page
    // is being filled this handler returns early, so FormShow calls EnableOther itself.
    EnableOther();
  };
  TLabel* LEOtherValueCaption = MakeLabel(TabOtherGeneral, 8, 40, QStringLiteral("&Value:"));
  EOtherValue = MakeControl<TEdit>(TabOtherGeneral, 70, 36, 120, 21);
  LEOtherValueCaption->SetFocusControl(EOtherValue);
  EOtherValue->OnChange = [this](TObject*) {
    // Text that is no number raises the conversion error to the
    // application's handler; the value stays.
    if (!Filling() && !EOtherValue->Text().isEmpty())
      Pie->OtherSlice()->SetValue(StrToFloat(EOtherValue->Text()));
  };
  TLabel* LEOtherLabelCaption = MakeLabel(TabOtherGeneral, 8, 68, QStringLiteral("&Label:"));
  EOtherLabel = MakeControl<TEdit>(TabOtherGeneral, 70, 64, 120, 21);
  LEOtherLabelCaption->SetFocusControl(EOtherLabel);
  EOtherLabel->SetText(QStringLiteral("Other"));
  EOtherLabel->OnChange = [this](TObject*) {
    if (!Filling())
      Pie->OtherSlice()->SetText(EOtherLabel->Text());
  };
}

void TPieSeriesEditor::PageControl2Change()
{
  // Reached from the inner tabs and also from PageControl1Change, so it may run many times with
  // the pen sheet open. InsertPenPageOnce is handed the sheet and the pen on each of these calls.
  if (Pie && PageControl2->ActivePage() == TabPen)
    IBorderEditor = InsertPenPageOnce(TabPen, Pie->PiePen());
}

void TPieSeriesEditor::PageControl3Change()
{
  // An existing legend page ends the call here, so one page never registers a second listener.
  // After DropLegendPage the pointer is null and the next visit passes.
  if (!Pie || PageControl3->ActivePage() != TabOtherLegend || ILegendEditor)
    return;
  ILegendEditor = new TFormZuzLegend(this, Pie->OtherSlice()->Legend());
  ILegendEditor->SetAlign(alClient);
  AddFormTo(ILegendEditor, TabOtherLegend);
  // Program code may free that legend (clearing it, or assigning a slice
  // without one) while the page shows it: the page goes, and the next
  // visit makes one for the legend the slice has then.
  Pie->OtherSlice()->AddLegendListener(this, [this] { DropLegendPage(); });
}

void TPieSeriesEditor::EnableDark3D()
{
  // Dark 3D is offered only while the pie is in a chart drawn in 3D; without a pie or a chart the
  // box is disabled.
  CBDark3d->SetEnabled(Pie && Pie->ParentChart() && Pie->ParentChart()->View3D());
}

void TPieSeriesEditor::EnableOther()
{
  // Row 0 is "None", so only rows 1 and 2 open the edits. An empty selection, -1, keeps them
  // closed too.
  const bool On = CBOther->ItemIndex() > 0;
  EOtherValue->SetEnabled(On);
  EOtherLabel->SetEnabled(On);
}

void TPieSeriesEditor::MakeColorsTab()
{
  CBColorEach = MakeControl<TCheckBox>(TabColors, 8, 8, 140, 19, QStringLiteral("Color &Each slice"));
  CBColorEach->OnClick = [this](TObject*) {
    if (Filling())
      return;
    Pie->SetColorEachPoint(CBColorEach->Checked());
    // The single colour and the palette exclude each other: with a colour for each slice the
    // palette is open and the button closed, otherwise the other way round.
    BColor->SetEnabled(!CBColorEach->Checked());
    CBPalette->SetEnabled(CBColorEach->Checked());
  };
  BColor = MakeControl<TButtonColor>(TabColors, 8, 34, 100, 25, QStringLiteral("&Color..."));
  TLabel* LCBPaletteCaption = MakeLabel(TabColors, 8, 72, QStringLiteral("C&olor palette:"));
  CBPalette = MakeControl<TComboBox>(TabColors, 100, 68, 150, 21);
  LCBPaletteCaption->SetFocusControl(CBPalette);
  CBPalette->SetStyle(csDropDownList);
  CBPalette->OnChange = [this](TObject*) {
    if (Filling())
      return;
    // Palette indices are one less than the rows: row 0 writes -1 and row 3 writes 2. FormShow
    // adds the 1 back. The palette belongs to the chart, so without one nothing is written.
    if (auto* Chart = dynamic_cast<TCustomChart*>(Pie->ParentChart()))
      Chart->SetColorPaletteIndex(CBPalette->ItemIndex() - 1);
  };
}

void TPieSeriesEditor::MakeMarksTab()
{
  // One row for each check box: the member that receives it, its caption and position, and the
  // call that writes it. A further mark option needs only a row here and its line in FormShow.
  struct TMarkBox {
    TCheckBox** Box;
    const char* Caption;
    int32_t Top;
    std::function<void(TPieSeries*, bool)> Write;
  };
  const TMarkBox Boxes[] = {
      {&CBMarksAutoPosition, "&Auto Mark Position", 8, [](TPieSeries* P, bool V) { P->SetAutoMarkPosition(V); }},
      {&CBVertCenter, "&Vertical center callout", 30, [](TPieSeries* P, bool V) { P->PieMarks()->SetVertCenter(V); }},
      {&CBMarksInside, "&Inside Slice", 52, [](TPieSeries* P, bool V) { P->PieMarks()->SetInsideSlice(V); }},
      {&CBRotated, "&Rotated", 74, [](TPieSeries* P, bool V) { P->PieMarks()->SetRotated(V); }},
      {&CBMarksEmpty, "&Empty Slices", 96, [](TPieSeries* P, bool V) { P->PieMarks()->SetEmptySlice(V); }},
  };
  for (const TMarkBox& B : Boxes) {
    TCheckBox* Box = MakeControl<TCheckBox>(TabMarks, 8, B.Top, 180, 19, QString::fromLatin1(B.Caption));
    Box->OnClick = [this, Box, Write = B.Write](TObject*) {
      if (!Filling())
        Write(Pie, Box->Checked());
    };
    *B.Box = Box;
  }
  CBMarksAutoPosition->SetChecked(true);
  MakeLabel(TabMarks, 200, 78, QStringLiteral("Rotate Style:"));
  CBRotateStyle = MakeListControl<TComboBox>(TabMarks, 280, 74, 100, 21, {"Radial", "Tangencial"});
  CBRotateStyle->SetStyle(csDropDownList);
  CBRotateStyle->OnChange = [this](TObject*) {
    if (!Filling() && CBRotateStyle->ItemIndex() >= 0)
      Pie->PieMarks()->SetRotateStyle(static_cast<TRotateStyle>(CBRotateStyle->ItemIndex()));
  };
  // The rotate style belongs to rotated marks only.
  const auto Rotated = CBRotated->OnClick;
  // The combo is switched before the original handler runs and without asking Filling(), so it
  // follows the box in every case, while the write to the marks stays guarded.
  CBRotated->OnClick = [this, Rotated](TObject* Sender) {
    CBRotateStyle->SetEnabled(CBRotated->Checked());
    Rotated(Sender);
  };
  TBLegSize = MakePieTrack(TabMarks, 124, "Callout Leg &size:", 0, 100, 5, &LLegSize, [this](int32_t V) {
    if (!Filling())
      Pie->PieMarks()->SetLegSize(V);
  });
}

void TPieSeriesEditor::DoShow()
{
  // Filling comes first because it may add the circled tab. The translation is done last, so that
  // it finds that tab as well.
  FormShow();
  TForm::DoShow();
  PageControl1->SetActivePage(TabOptions);
  ZuzTranslateControl(this);
}

void TPieSeriesEditor::FormShow()
{
  TPieSeries* Edited = EditedObject<TPieSeries>(this);
  // Compared before SetReference replaces Pie, while the old pie can still be reached. Its
  // listener holds this page and must be taken off before the legend page is dropped.
  if (Pie && Edited != Pie) {
    Pie->OtherSlice()->RemoveLegendListener(this);
    LetGoOfParts();
  }
  SetReference(Pie, Edited);
  if (!Pie)
    return;
  // Holds until the method returns, so it also covers the making of the circled page at the end.
  const TPageFilling Filling(CreatingForm);
  // The button is tied to the property by name and needs no handler here. This is done on each
  // show, because the pie may be another one than before.
  BColor->LinkProperty(Pie, QStringLiteral("SeriesColor"));
  auto* Chart = dynamic_cast<TCustomChart*>(Pie->ParentChart());
  UDExpBig->SetPosition(Pie->ExplodeBiggest());
  CBDark3d->SetChecked(Pie->Dark3D());
  EnableDark3D();
  CBPatterns->SetChecked(Pie->UsePatterns());
  CBMultiple->SetItemIndex(Pie->MultiPie());
  CBColorEach->SetChecked(Pie->ColorEachPoint());
  BColor->SetEnabled(!Pie->ColorEachPoint());
  CBPalette->Items()->Clear();
  ColorPalettes().AddTo(CBPalette->Items(), true);
  // A palette index of -1 selects row 0 and an index of 2 selects row 3. Without a chart row 0 is
  // shown.
  CBPalette->SetItemIndex(Chart ? Chart->ColorPaletteIndex() + 1 : 0);
  // Offered whenever there is a chart to take a palette; "Color Each
  // slice" switches it from then on.
  CBPalette->SetEnabled(Chart != nullptr);
  EOtherLabel->SetText(Pie->OtherSlice()->Text());
  EOtherValue->SetText(FloatToStr(Pie->OtherSlice()->Value()));
  CBOther->SetItemIndex(Pie->OtherSlice()->Style());
  // Must follow the selection of the style above, since EnableOther reads the combo's row and not
  // the pie.
  EnableOther();
  UDAngleSize->SetPosition(Pie->AngleSize());
  CBMarksAutoPosition->SetChecked(Pie->AutoMarkPosition());
  TBDark->SetPosition(Pie->DarkPen());
  TPieMarks* Marks = Pie->PieMarks();
  CBVertCenter->SetChecked(Marks->VertCenter());
  TBLegSize->SetPosition(Marks->LegSize());
  CBMarksInside->SetChecked(Marks->InsideSlice());
  CBRotated->SetChecked(Marks->Rotated());
  CBRotateStyle->SetEnabled(Marks->Rotated());
  CBRotateStyle->SetItemIndex(Marks->RotateStyle());
  CBMarksEmpty->SetChecked(Marks->EmptySlice());
  TBBright->SetPosition(Pie->GradientBright());
  TBBevelBright->SetPosition(Pie->Bevel()->Bright());
  CBBevelBorder->SetChecked(Pie->Bevel()->UseBorder());
  TBTransp->SetPosition(Pie->Transparency());
  TBBevel->SetPosition(Pie->BevelPercent());
  const auto Edge = std::find(std::begin(EdgeStyles), std::end(EdgeStyles), Pie->EdgeStyle());
  // The distance from the start of the table is the row: edFlat is found at 1, which selects
  // "Flat".
  CBEdgeStyle->SetItemIndex(static_cast<int32_t>(Edge - std::begin(EdgeStyles)));
  CheckCircledEditor();
  // A circled page that already has a parent was placed by its host and needs no tab here. The
  // test of TabCircled keeps a repeated show from adding a second one.
  if (tmpCircled && !tmpCircled->Parent() && !TabCircled) {
    // Outside the series page the circled options get a tab here.
    TabCircled = AddTabSheet(PageControl1, ZuzMsg_GalleryCircled);
    tmpCircled->SetAlign(alClient);
    AddFormTo(tmpCircled, TabCircled, Pie);
  }
}

void TPieSeriesEditor::CheckCircledEditor()
{
  auto* Series = EditedObject<TCircledSeries>(this);
  // Made once and kept across shows. The free notification below is what lets Notification clear
  // tmpCircled when the page is freed elsewhere.
  if (tmpCircled || !Series)
    return;
  tmpCircled = TCircledSeriesEditor::CreateForm(this, Series);
  if (tmpCircled)
    tmpCircled->FreeNotification(this);
}

void TPieSeriesEditor::PageControl1Change()
{
  if (!Pie)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabOptions) {
    // The circled tab of a page outside the series page switches the
    // chart's 3D beside this one, without showing this page again.
    EnableDark3D();
  } else if (Active == TabFrame && !IFrameEditor) {
    // Made on the first visit and kept. LetGoOfParts clears the pointer, so after a change of pie
    // the next visit makes an editor for the new pie's frame; the gradient below works the same
    // way.
    IFrameEditor = TFramedBorderEditor::InsertDialog(TabFrame, Pie->Frame());
  } else if (Active == TabGradient && !IGradientEditor) {
    IGradientEditor = TZuzGradientEditor::InsertForm(Pie->CircleGradient(), TabGradient);
  } else if (Active == TabBorder) {
    // The pen and legend pages go with the parts they edit (another pie, a
    // legend freed by program code) while their sheet stays the active one
    // inside its tab: coming back to the tab shows that sheet again, and it
    // is made anew rather than shown empty.
    PageControl2Change();
  } else if (Active == TabGroup) {
    PageControl3Change();
  }
}
