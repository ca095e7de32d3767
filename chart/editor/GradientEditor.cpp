/*
 * Builds the form that edits a gradient in place, and the button that opens that form modally.
 * DoShow attaches a gradient through RefreshGradient, which takes a backup, links the colour
 * buttons and fills the controls; from then on the control handlers write to the gradient and end
 * in SetPreview or SetModified, which raise IModified and fire OnChangedGradient. SettingProps is
 * the shared guard: while it is true, handlers ignore changes made by code. The selected colour
 * stop is held in the Tag of BColor, and Cancel copies the backup into the gradient.
 * TButtonGradient creates its editor on demand, waits for it and deletes it afterwards.
 */
#include "chart/editor/GradientEditor.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/WaitWatch.h"
#include "platform/FormLayout.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Initialising these references runs PublishClass as a side effect; nothing else reads them, hence
// maybe_unused.
[[maybe_unused]] const TClassInfo& GradientEditorClass =
    PublishClass<TZuzGradientEditor>("TZuzGradientEditor", "TForm");
[[maybe_unused]] const TClassInfo& ButtonGradientClass = PublishClass<TButtonGradient>("TButtonGradient", "TZuzButton");

// One gallery entry: the values DefaultGradient copies into a gradient. A Mid of clNone means the
// gradient runs straight from Start to End.
struct TGradientPreset {
  TColor Start;
  TColor Mid;
  TColor End;
  TGradientDirection Direction;
  int32_t Balance;
};

// The position in this table is the preset number and also the position of its chart in the
// gallery, because AddGallery adds charts in this order. A new entry needs PresetCount raised with
// it. The third entry has no middle colour, so choosing it ticks CBMid.
const TGradientPreset GradientPresets[TZuzGradientEditor::PresetCount] = {
    {0xDDDFD2, 0xF50A97, 0x0B80F4, gdTopBottom, 50}, {0xC0C0C0, 0xFFFFFF, 0x808080, gdTopBottom, 50},
    {0x0000FF, clNone, 0x00FFFF, gdTopBottom, 50},   {0x000000, 0xFF8080, 0x000000, gdBottomTop, 74},
    {0x006AD5, 0xFFFFFF, 0x0062C4, gdBottomTop, 4},  {0xFFFF80, 0xFF8080, 0x800000, gdBottomTop, 55},
    {0xFFFFFF, 0x800040, 0x000000, gdTopBottom, 40}, {0xA50320, 0x800040, 0xFFFFFF, gdFromTopLeft, 50},
    {0x159902, 0xC0C0C0, 0xD9F986, gdTopBottom, 50}, {0xBD3881, 0x87607A, 0x52EB85, gdTopBottom, 50},
    {0xB85A06, 0xA7D8AF, 0x001042, gdTopBottom, 50}, {0xA11EE8, 0x0F8355, 0xDD011A, gdTopBottom, 50},
    {0x247489, 0x9491F6, 0xFD8B9D, gdTopBottom, 50}, {0x9A414B, 0x732FF3, 0x20D761, gdTopBottom, 50},
    {0x4C031C, 0xBACBE1, 0x291EF9, gdTopBottom, 50}, {0x265FB7, 0xCE7185, 0x604457, gdTopBottom, 50},
    {0xFFF3EA, 0xE0E6E9, 0xCEDBFF, gdTopBottom, 50}, {0x0000FF, 0x00FFFF, 0x008000, gdTopBottom, 50},
};

// Item indexes of CBDirection are cast straight to TGradientDirection, so the order here must
// match the enum. AddDirectionGallery also relies on there being ten names, one for each chart it
// hints.
const char* const GradientDirectionNames[] = {"Top Bottom",  "Bottom Top",    "Left Right",       "Right Left",
                                              "From Center", "From Top Left", "From Bottom Left", "Radial",
                                              "Diagonal Up", "Diagonal Down"};

// A gallery mini chart that shows only its back wall's gradient.
void ApplyGradientChart(TGalleryChart* C)
{
  C->Title()->SetCaption(String());
  C->SetView3D(false);
  C->Axes().Hide();
  // DefaultGradient sets colours, direction and balance but not visibility, so the wall's gradient
  // is switched on here.
  C->BackWall()->Gradient()->SetVisible(true);
  C->BackWall()->SetTransparent(false);
  C->SetMargin(0, 16);
  C->SetMargin(1, 22);
  C->SetMargin(2, 16);
  C->SetMargin(3, 22);
  C->OnEnter = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// TZuzGradientEditor

TZuzGradientEditor::TZuzGradientEditor(TComponent* AOwner) : TForm(AOwner) { CreateControls(); }

// Stores the gradient without filling any control: the backup, the links and the control values
// come with RefreshGradient when the form is shown. CreateControls has to run first, since the
// button row is then hidden and its height taken off the form.
TZuzGradientEditor::TZuzGradientEditor(TComponent* AOwner, TCustomZuzGradient* AGradient, bool StartOnly)
    : TForm(AOwner)
{
  CreateControls();
  TheGradient = AGradient;
  SetTag(reinterpret_cast<intptr_t>(AGradient));
  IOnlyStart = StartOnly;
  PanelButtons->SetVisible(false);
  SetClientHeight(ClientHeight() - BOk->Height());
}

TZuzGradientEditor::~TZuzGradientEditor() = default;

String TZuzGradientEditor::ClassName() const { return QStringLiteral("TZuzGradientEditor"); }

// Creates the controls and their handlers while TheGradient is still null, so a handler fired
// during construction must cope with that. Most handlers follow one pattern: return while
// SettingProps is set or no gradient is attached, write one property, then call SetPreview if the
// colour display changes or SetModified if it does not.
void TZuzGradientEditor::CreateControls()
{
  SetCaption(QStringLiteral("Gradient Editor"));
  SetClientWidth(359);
  SetClientHeight(278);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  SetAlign(alClient);

  PanelButtons = MakeEdgePanel(this, this, alBottom, 33);
  BOk = MakeOkButton(PanelButtons, 196, 4);
  BCancel = MakeCancelButton(PanelButtons, 278, 4);
  BCancel->OnClick = [this](TObject*) { BCancelClick(); };

  Panel2 = MakeEdgePanel(this, this, alTop, 33);
  CBVisible = MakeControl<TCheckBox>(Panel2, 8, 8, 80, 17, QStringLiteral("&Visible"));
  CBVisible->OnClick = [this](TObject*) {
    if (SettingProps || !TheGradient)
      return;
    TheGradient->SetVisible(CBVisible->Checked());
    // CheckVisible must come before CheckDirection. It enables the middle colour controls by
    // visibility alone, and CheckDirection then switches them off again for directions that take
    // no middle colour.
    CheckVisible();
    CheckDirection();
    SetPreview();
  };
  LDirection = MakeLabel(Panel2, 110, 10, QStringLiteral("&Direction:"));
  CBDirection = MakeControl<TComboFlat>(Panel2, 170, 6, 140, 21);
  LDirection->SetFocusControl(CBDirection);
  for (const char* N : GradientDirectionNames)
    CBDirection->Add(QString::fromLatin1(N));
  CBDirection->SetDropDownCount(10);
  // Embedded in a narrow sheet, the direction goes below Visible rather
  // than past the sheet's edge.
  WrapGroupsInWidth(Panel2, {{CBVisible}, {LDirection, CBDirection}}, 27);
  CBDirection->OnChange = [this](TObject*) {
    if (SettingProps || !TheGradient || CBDirection->ItemIndex() < 0)
      return;
    const auto D = static_cast<TGradientDirection>(CBDirection->ItemIndex());
    TheGradient->SetDirection(D);
    CheckDirection();
    // Only the four rectangular directions keep a preset's look. Selecting
    // nothing would move the selection to the first preset and apply it.
    if (D != gdTopBottom && D != gdBottomTop && D != gdLeftRight && D != gdRightLeft)
      Gallery->SetSelectedChart(nullptr);
    SetPreview();
    SelectDirection();
  };

  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->SetDoubleBuffered(true);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabGallery = AddTabSheet(PageControl1, QStringLiteral("Default"));
  TabColors = AddTabSheet(PageControl1, QStringLiteral("Colors"));
  TabSheet2 = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabDirections = AddTabSheet(PageControl1, QStringLiteral("Directions"));
  TabSheet5 = AddTabSheet(PageControl1, QStringLiteral("SubGradient"));

  Gallery = MakeControl<TChartGalleryPanel>(TabGallery, 0, 0, 340, 200);
  Gallery->SetAlign(alClient);
  Gallery->SetColor(clWhite);
  Gallery->SetView3D(false);
  // Applies the preset whose number equals the index of the chosen chart. Clearing the selection
  // also leads here and returns early, because SelectedChart is then null.
  Gallery->OnChangeChart = [this](TObject*) {
    if (SettingProps || !TheGradient || !Gallery->SelectedChart())
      return;
    DefaultGradient(TheGradient, Gallery->IndexOfChart(Gallery->SelectedChart()));
    const TPageFilling Filling(SettingProps);
    RefreshControls();
    // A preset brings its own direction, which the middle colour and the
    // radial offset follow as when the direction is chosen.
    CheckDirection();
    // Filling lives until the handler returns, so the flag is lowered by hand. With it still set,
    // SetPreview would neither repaint the stops nor report the change.
    SettingProps = false;
    SetPreview();
  };
  Directions = MakeControl<TChartGalleryPanel>(TabDirections, 0, 0, 340, 200);
  Directions->SetAlign(alClient);
  Directions->SetColor(clWhite);
  Directions->SetView3D(false);
  // The chart index is the direction. Choosing the direction already in force returns early, so it
  // does not count as a modification. The strip shows colours along a fixed direction, so no
  // SetPreview is needed.
  Directions->OnChangeChart = [this](TObject*) {
    if (SettingProps || !TheGradient || !Directions->SelectedChart())
      return;
    const int32_t I = Directions->IndexOfChart(Directions->SelectedChart());
    if (I < 0 || I == static_cast<int32_t>(TheGradient->Direction()))
      return;
    TheGradient->SetDirection(static_cast<TGradientDirection>(I));
    CBDirection->SetItemIndex(I);
    SetModified();
    CheckDirection();
  };

  // Colors
  BStart = MakeControl<TButtonColor>(TabColors, 8, 8, 82, 25, QStringLiteral("&Start..."));
  // The button is linked to the gradient's StartColor by RefreshGradient, so the handler has no
  // colour to write and just refreshes the display.
  BStart->OnClick = [this](TObject*) { SetPreview(); };
  BMid = MakeControl<TButtonColor>(TabColors, 8, 38, 92, 25, QStringLiteral("&Middle..."));
  BMid->OnClick = [this](TObject*) {
    {
      // Brings the "No Middle" box in line with the colour just chosen. The guard keeps the box's
      // own handler from writing the middle colour again, and the inner block ends it before
      // SetPreview, which must see the flag lowered to report the change.
      const TPageFilling Filling(SettingProps);
      CBMid->SetChecked(TheGradient && TheGradient->MidColor() == clNone);
    }
    SetPreview();
  };
  BEnd = MakeControl<TButtonColor>(TabColors, 94, 8, 82, 25, QStringLiteral("&End..."));
  BEnd->OnClick = [this](TObject*) { SetPreview(); };
  BSwap = MakeControl<TButton>(TabColors, 180, 8, 44, 25, QStringLiteral("S&wap"));
  BSwap->OnClick = [this](TObject*) {
    if (!TheGradient)
      return;
    // The start colour is saved first because the next line overwrites it.
    const TColor S = TheGradient->StartColor();
    TheGradient->SetStartColor(TheGradient->EndColor());
    TheGradient->SetEndColor(S);
    SetPreview();
  };
  CBMid = MakeControl<TCheckBox>(TabColors, 108, 42, 100, 17, QStringLiteral("&No Middle"));
  CBMid->OnClick = [this](TObject*) {
    if (SettingProps || !TheGradient)
      return;
    if (CBMid->Checked()) {
      TheGradient->SetMidColor(clNone);
    } else {
      TheGradient->UseMiddleColor();
      // UseMiddleColor may leave the gradient without a middle colour; white is then set, so that
      // unticking the box gives a real middle colour.
      if (TheGradient->MidColor() == clNone)
        TheGradient->SetMidColor(0xFFFFFF);
    }
    SetPreview();
  };
  CBSameAsEnd = MakeControl<TCheckBox>(TabColors, 254, 12, 100, 17, QStringLiteral("Same as En&d"));
  CBSameAsEnd->OnClick = [this](TObject*) {
    // Runs ahead of the guard so that the start button follows the box even when the box is set by
    // code.
    EnableStart();
    if (SettingProps || !TheGradient)
      return;
    TheGradient->SetStartIsEnd(CBSameAsEnd->Checked());
    SetPreview();
  };
  Draw3D1 = MakeControl<TDraw3D>(TabColors, 4, 68, 342, 48);
  Draw3D1->SetBevelOuter(bvNone);
  Draw3D1->SetColor(clBtnFace);
  Draw3D1->Border()->SetVisible(false);
  Colors = MakeControl<TDraw3D>(Draw3D1, 4, 4, 334, 31);
  Colors->SetCursor(crCross);
  Colors->Gradient()->SetVisible(true);
  Colors->Gradient()->SetDirection(gdRightLeft);
  Colors->SetBevelOuter(bvNone);
  // A click on the strip itself adds a stop. Here X is measured from the strip's left edge, unlike
  // in the handlers of Draw3D1, which subtract Colors->Left().
  Colors->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t X, int32_t) { StripMouseUp(X); };
  // The strip narrows with a narrow page and keeps its own width on a wide one.
  TabColors->OnResize = [this](TObject*) {
    // Leaves 24 pixels beside the strip. A page 300 wide gives a strip of 276, one 400 wide stops
    // at 334, and one under 24 gives 0, which is why the code dividing by the width checks it
    // first.
    Colors->SetWidth(std::clamp(TabColors->Width() - 24, 0, 334));
    Draw3D1->Invalidate();
  };
  // The markers lie below the strip, on the surrounding panel, so it is that panel which paints
  // them and hears the mouse on them.
  Draw3D1->OnPaint = [this](TObject*, const TRect&) { PlaceMarkers(); };
  Draw3D1->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
    // Pressing on a marker both selects the stop and starts a drag. Pressing beside the markers
    // yields -1, which clears the selection and drags nothing.
    IDragging = PointInColor(X, Y);
    CheckButtonColor(IDragging);
    Draw3D1->Invalidate();
  };
  Draw3D1->OnMouseMove = [this](TObject*, TShiftState, int32_t X, int32_t Y) {
    // The first and last stops can be selected but not dragged: with 3 stops only index 1 passes
    // this test.
    if (TheGradient && IDragging > 0 && IDragging < TheGradient->Colors()->Count() - 1) {
      const int32_t W = Colors->Width();
      // A strip without width places no stop.
      if (W > 0) {
        // Turns the panel coordinate into an offset from 0 to 1. With the strip at 4 and 334 wide,
        // X = 171 gives (171 - 4) / 334 = 0.5; positions past either end are held at 0 or 1.
        TheGradient->Colors()->Items(IDragging)->SetOffset(std::clamp((X - Colors->Left()) / double(W), 0.0, 1.0));
        SetPreview();
      }
    }
    Draw3D1->SetCursor(PointInColor(X, Y) >= 0 ? crHandPoint : crDefault);
  };
  Draw3D1->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { IDragging = -1; };
  BColor = MakeControl<TButtonColor>(TabColors, 8, 124, 86, 25, QStringLiteral("&Color..."));
  BColor->SetTag(-1);
  // Linked to the selected stop's colour (CheckButtonColor): the button
  // writes the colour chosen into that stop, and into none when the stop
  // went while the colour dialog waited.
  BColor->OnClick = [this](TObject*) {
    if (SelectedStop() >= 0)
      SetPreview();
  };
  LTransp = MakeLabel(TabColors, 100, 130, QStringLiteral("&Transp:"));
  TrackTransp = MakeTrackBar(TabColors, 150, 124, 150, 30, 0, 100, 5);
  LTransp->SetFocusControl(TrackTransp);
  TrackTransp->SetLineSize(10);
  LColorTransp = MakeControl<TLabel>(TabColors, 304, 130, 40, 13, QStringLiteral("0 %"));
  TrackTransp->OnChange = [this](TObject*) {
    // The caption follows the slider in every case, while the write below needs a selected stop
    // and a change made by the user.
    LColorTransp->SetCaption(IntToStr(TrackTransp->Position()) + QStringLiteral(" %"));
    const int32_t I = SelectedStop();
    if (SettingProps || I < 0)
      return;
    TheGradient->Colors()->Items(I)->SetTransparency(static_cast<TZuzTransparency>(TrackTransp->Position()));
    SetPreview();
  };
  BDeleteColor = MakeControl<TButton>(TabColors, 304, 160, 25, 25, QStringLiteral("-"));
  BDeleteColor->Font()->SetColor(clRed);
  BDeleteColor->Font()->SetStyle(FontStyleBit(fsBold));
  BDeleteColor->OnClick = [this](TObject*) {
    const int32_t I = SelectedStop();
    if (I < 0 || !TheGradient)
      return;
    TheGradient->Colors()->Delete(I);
    // Clears the selection before SetPreview. Otherwise SetPreview would select whichever stop had
    // moved into the deleted one's index.
    CheckButtonColor(-1);
    SetPreview();
  };

  // Options
  TLabel* LTBBalanceCaption = MakeLabel(TabSheet2, 8, 12, QStringLiteral("&Balance:"));
  TBBalance = MakeTrackBar(TabSheet2, 70, 6, 200, 30, 0, 100, 5);
  LTBBalanceCaption->SetFocusControl(TBBalance);
  // Set before OnChange is assigned, so LabelBalance stays empty until RefreshControls fills it.
  TBBalance->SetPosition(50);
  LabelBalance = MakeControl<TLabel>(TabSheet2, 276, 12, 60, 13);
  TBBalance->OnChange = [this](TObject*) {
    if (!SettingProps && TheGradient) {
      TheGradient->SetBalance(TBBalance->Position());
      SetModified();
    }
    LabelBalance->SetCaption(FormatFloat(ZuzMsg_DefPercentFormat, TBBalance->Position()));
  };
  auto* Radial = MakeControl<TGroupBox>(TabSheet2, 8, 44, 330, 80, QStringLiteral("Radial offset:"));
  Label2 = MakeLabel(Radial, 8, 26, QStringLiteral("&Horiz:"));
  TrackBar1 = MakeControl<TTrackBar>(Radial, 50, 20, 220, 26);
  Label2->SetFocusControl(TrackBar1);
  TrackBar1->SetRange(-300, 300);
  TrackBar1->SetTickStyle(tsNone);
  LRadialX = MakeControl<TLabel>(Radial, 276, 26, 40, 13, QStringLiteral("0"));
  TrackBar1->OnChange = [this](TObject*) {
    LRadialX->SetCaption(IntToStr(TrackBar1->Position()));
    if (!SettingProps && TheGradient) {
      TheGradient->SetRadialX(TrackBar1->Position());
      SetModified();
    }
  };
  Label3 = MakeLabel(Radial, 8, 54, QStringLiteral("&Vert:"));
  TrackBar2 = MakeControl<TTrackBar>(Radial, 50, 48, 220, 26);
  Label3->SetFocusControl(TrackBar2);
  TrackBar2->SetRange(-300, 300);
  TrackBar2->SetTickStyle(tsNone);
  LRadialY = MakeControl<TLabel>(Radial, 276, 54, 40, 13, QStringLiteral("0"));
  TrackBar2->OnChange = [this](TObject*) {
    LRadialY->SetCaption(IntToStr(TrackBar2->Position()));
    if (!SettingProps && TheGradient) {
      TheGradient->SetRadialY(TrackBar2->Position());
      SetModified();
    }
  };
  TLabel* LEAngleCaption = MakeLabel(TabSheet2, 8, 138, QStringLiteral("&Angle:"));
  std::tie(EAngle, UDAngle) = MakeEditUpDown(TabSheet2, 60, 134, 40, 0, 360);
  LEAngleCaption->SetFocusControl(EAngle);
  TBAngle = MakeTrackBar(TabSheet2, 130, 130, 200, 30, 0, 360, 20);
  // The edit box and the slider show the same angle: each handler writes the gradient and then
  // moves the other control. Changes are ignored until the form is showing, which covers values
  // set while it is being built.
  EAngle->OnChange = [this](TObject*) {
    if (!Showing() || SettingProps || !TheGradient)
      return;
    const int32_t V = TypedUpDownValue(EAngle, UDAngle);
    TheGradient->SetAngle(V);
    TBAngle->SetPosition(V);
    SetModified();
  };
  TBAngle->OnChange = [this](TObject*) {
    if (!Showing() || SettingProps || !TheGradient)
      return;
    TheGradient->SetAngle(TBAngle->Position());
    UDAngle->SetPosition(TBAngle->Position());
    SetModified();
  };

  // SubGradient
  CBSubVisible = MakeControl<TCheckBox>(TabSheet5, 8, 8, 100, 17, QStringLiteral("&Visible"));
  CBSubVisible->OnClick = [this](TObject*) {
    if (SettingProps || !TheGradient)
      return;
    TheGradient->SubGradient()->SetVisible(CBSubVisible->Checked());
    SetModified();
  };
  BSubEdit = MakeControl<TButtonGradient>(TabSheet5, 8, 34, 90, 25, QStringLiteral("&Edit..."));
  // Runs after the nested editor closes with OK, as TButtonGradient::Click calls the inherited
  // Click only then. The nested editor has already written to the sub-gradient, so what remains is
  // to read its visibility back and report the change.
  BSubEdit->OnClick = [this](TObject*) {
    // The sub-gradient's own editor has a "Visible" box too.
    if (TheGradient) {
      const TPageFilling Filling(SettingProps, TPageFilling::RestoreAtEnd);
      CBSubVisible->SetChecked(TheGradient->SubGradient()->Visible());
    }
    SetModified();
  };
  TLabel* LSBTranspCaption = MakeLabel(TabSheet5, 8, 72, QStringLiteral("&Transparency:"));
  SBTransp = MakeControl<TScrollBar>(TabSheet5, 90, 70, 200, 17);
  LSBTranspCaption->SetFocusControl(SBTransp);
  SBTransp->SetParams(0, 0, 100);
  SBTransp->OnChange = [this](TObject*) {
    if (SettingProps || !TheGradient)
      return;
    TheGradient->SubGradient()->SetTransparency(static_cast<TZuzTransparency>(SBTransp->Position()));
    SetModified();
  };

  // The Colors page needs no gallery, so both galleries stay unbuilt until PageControl1Change sees
  // their page opened.
  PageControl1->SetActivePage(TabColors);
  CheckButtonColor(-1);
}

// The form is owned by the parent's owner, not by the parent itself. It is returned so the caller
// can set OnChangedGradient.
TZuzGradientEditor* TZuzGradientEditor::InsertForm(TCustomZuzGradient* AGradient, TWinControl* AParent)
{
  auto* E = new TZuzGradientEditor(AParent->Owner(), AGradient, false);
  E->SetAlign(alClient);
  AddFormTo(E, AParent, AGradient);
  return E;
}

// Resets the stops before setting the colours, so stops added by hand do not survive a preset.
// Visibility, angle and radial offsets are not set here.
void TZuzGradientEditor::DefaultGradient(TCustomZuzGradient* AGradient, int32_t Index)
{
  if (!AGradient || Index < 0 || Index >= PresetCount)
    return;
  const TGradientPreset& P = GradientPresets[Index];
  AGradient->ResetColors();
  AGradient->SetStartColor(P.Start);
  AGradient->SetMidColor(P.Mid);
  AGradient->SetEndColor(P.End);
  AGradient->SetDirection(P.Direction);
  AGradient->SetBalance(P.Balance);
}

// Attaches the gradient given to the constructor or, failing that, the one found through Tag,
// which is how CreateGradientEditor passes it. Each showing takes a new backup and clears
// IModified, so Cancel goes back to the state at this showing.
void TZuzGradientEditor::DoShow()
{
  CheckFull();
  RefreshGradient(TheGradient ? TheGradient : EditedObject<TCustomZuzGradient>(this));
  IModified = false;
  ZuzTranslateControl(this);
  TForm::DoShow();
}

void TZuzGradientEditor::CheckFull()
{
  ShowControls(!IOnlyStart, {BEnd, BSwap, CBSameAsEnd});
  // With the swap button shown the box sits at 180 + 44 + 30 = 254. In start-only mode it moves to
  // 180, into the gap the hidden button leaves.
  CBSameAsEnd->SetLeft(BSwap->Visible() ? BSwap->Left() + BSwap->Width() + 30 : BSwap->Left());
}

// Switches the editor to another gradient, or to none when AGradient is null. The guard covers the
// whole method, so filling the controls is not taken for an edit.
void TZuzGradientEditor::RefreshGradient(TCustomZuzGradient* AGradient)
{
  const TPageFilling Filling(SettingProps);
  TheGradient = AGradient;
  // Tag is kept equal to TheGradient. With null it is cleared as well, so a later DoShow does not
  // find the old gradient through it.
  SetTag(reinterpret_cast<intptr_t>(AGradient));
  WatchEditedObject(FGradientWatch, AGradient, [this] { RefreshGradient(nullptr); });
  if (!AGradient) {
    // The colour buttons read their gradient when they paint; the one
    // before may be going.
    for (TButtonColor* B : {BStart, BMid, BEnd})
      B->LinkProperty(nullptr, String());
    BSubEdit->LinkGradient(nullptr);
    CheckButtonColor(-1);
    return;
  }
  Backup = std::make_unique<TZuzGradient>();
  // Copied before the controls are filled and can write anything, so the backup holds the gradient
  // as it was attached.
  Backup->Assign(AGradient);
  // A preset shown chosen was chosen for the gradient before: chosen
  // again, the gallery would not hear the click and this one not take it.
  Gallery->SetSelectedChart(nullptr);
  BStart->LinkProperty(AGradient, QStringLiteral("StartColor"));
  BMid->LinkProperty(AGradient, QStringLiteral("MidColor"));
  BEnd->LinkProperty(AGradient, QStringLiteral("EndColor"));
  RefreshControls();
  CheckVisible();
  CheckDirection();
  SelectDirection();
  // Selects the first stop. SetPreview has already run with whatever index was selected for the
  // previous gradient.
  CheckButtonColor(0);
}

// Copies the gradient's values into the controls. It may run inside another fill, so the guard
// puts the earlier value of SettingProps back at the end. SetPreview is called after the block: in
// a fill by RefreshGradient it still sees the flag set and reports nothing.
void TZuzGradientEditor::RefreshControls()
{
  if (!TheGradient)
    return;
  {
    const TPageFilling Filling(SettingProps, TPageFilling::RestoreAtEnd);
    TBBalance->SetPosition(TheGradient->Balance());
    LabelBalance->SetCaption(FormatFloat(ZuzMsg_DefPercentFormat, TheGradient->Balance()));
    CBVisible->SetChecked(TheGradient->Visible());
    CBDirection->SetItemIndex(static_cast<int32_t>(TheGradient->Direction()));
    CBMid->SetChecked(TheGradient->MidColor() == clNone);
    TrackBar1->SetPosition(TheGradient->RadialX());
    TrackBar2->SetPosition(TheGradient->RadialY());
    UDAngle->SetPosition(TheGradient->Angle());
    TBAngle->SetPosition(TheGradient->Angle());
    CBSameAsEnd->SetChecked(TheGradient->StartIsEnd());
    EnableStart();
    BSubEdit->LinkGradient(TheGradient->SubGradient());
    SBTransp->SetPosition(TheGradient->SubGradient()->Transparency());
    CBSubVisible->SetChecked(TheGradient->SubGradient()->Visible());
  }
  SetPreview();
}

// Enables the colour controls by ColoursOn, without regard to direction. A caller that changes
// visibility follows it with CheckDirection. In start-only mode the buttons stay usable on a
// hidden gradient, while the strip still disappears.
void TZuzGradientEditor::CheckVisible()
{
  const bool On = ColoursOn();
  for (TControl* C : std::initializer_list<TControl*>{CBDirection, CBMid, BMid, BEnd, BSwap, Gallery})
    C->SetEnabled(On);
  EnableStart();
  Draw3D1->SetVisible(TheGradient && TheGradient->Visible());
}

bool TZuzGradientEditor::ColoursOn() const { return TheGradient && (TheGradient->Visible() || IOnlyStart); }

void TZuzGradientEditor::EnableStart() { BStart->SetEnabled(ColoursOn() && !CBSameAsEnd->Checked()); }

// The middle colour is offered for the straight and diagonal directions but not for the centre,
// corner and radial ones; start-only mode offers it regardless. The radial offset controls work
// for gdRadial alone.
void TZuzGradientEditor::CheckDirection()
{
  if (!TheGradient)
    return;
  const TGradientDirection D = TheGradient->Direction();
  const bool Corner = D == gdFromCenter || D == gdFromTopLeft || D == gdFromBottomLeft || D == gdRadial;
  const bool MidOn = IOnlyStart || (TheGradient->Visible() && !Corner);
  CBMid->SetEnabled(MidOn);
  BMid->SetEnabled(MidOn);
  const bool RadialOn = D == gdRadial;
  for (TControl* C : std::initializer_list<TControl*>{Label2, Label3, TrackBar1, TrackBar2})
    C->SetEnabled(RadialOn);
}

// IModified is what makes Cancel restore the backup, so a handler that writes the gradient must
// reach this method, directly or through SetPreview.
void TZuzGradientEditor::SetModified()
{
  IModified = true;
  FireNotify(OnChangedGradient, this);
}

// Redraws what depends on the colours: the direction charts, the colour buttons, the strip and its
// markers. Outside a fill it also repaints the gradient's stops and reports a modification, so a
// handler calling it need not call SetModified too.
void TZuzGradientEditor::SetPreview()
{
  SetDirectionGradients();
  BStart->Invalidate();
  BMid->Invalidate();
  BEnd->Invalidate();
  if (!TheGradient)
    return;
  Draw3D1->SetVisible(TheGradient->Visible());
  // The stops may have been made anew (a preset, the middle colour): the
  // stop controls follow the stop now at the selected index, or hide when
  // there is none, and "-" is offered as for that stop, never below two.
  CheckButtonColor(SelectedStop());
  if (TheGradient->Visible()) {
    // The strip gets the stops but keeps its own direction, so it stays horizontal whatever
    // direction the edited gradient has.
    Colors->Gradient()->SetColors(TheGradient->Colors());
    Colors->Invalidate();
    Draw3D1->Invalidate();
    BColor->Invalidate();
  }
  if (!SettingProps) {
    TheGradient->Colors()->Repaint();
    SetModified();
  }
}

// Shows the current colours in each direction chart. Assign comes first because it would overwrite
// the visibility and direction set after it. Until the Directions page has been opened there are
// no charts, and the loop does nothing.
void TZuzGradientEditor::SetDirectionGradients()
{
  if (!TheGradient)
    return;
  for (int32_t I = 0; I < Directions->ChartCount(); ++I) {
    TZuzGradient* G = Directions->Chart(I)->BackWall()->Gradient();
    G->Assign(TheGradient);
    G->SetVisible(true);
    G->SetDirection(static_cast<TGradientDirection>(I));
  }
  SelectDirection();
}

// Marks the chart matching CBDirection. The guard keeps the gallery's handler from treating this
// as a user's choice, and it restores the flag because the method also runs inside
// RefreshGradient's fill.
void TZuzGradientEditor::SelectDirection()
{
  const int32_t I = CBDirection->ItemIndex();
  if (I < 0 || I >= Directions->ChartCount())
    return;
  const TPageFilling Filling(SettingProps, TPageFilling::RestoreAtEnd);
  Directions->SelectChart(Directions->Chart(I));
}

// Checks the stored index against the present number of stops, as these can be remade meanwhile.
// If index 3 was selected and a preset leaves three stops, the result is -1.
int32_t TZuzGradientEditor::SelectedStop() const
{
  const auto I = static_cast<int32_t>(BColor->Tag());
  return TheGradient && I >= 0 && I < TheGradient->Colors()->Count() ? I : -1;
}

// For a strip at (4, 4) of 334 by 31 and an offset of 0.5, X is 4 + 167 = 171 and Bottom is 35,
// giving the rectangle 168, 36, 174, 42. Index must be valid and TheGradient set; the callers
// check both.
TRect TZuzGradientEditor::ColorHandler(int32_t Index)
{
  const int32_t X = Colors->Left() +
                    static_cast<int32_t>(RoundFloat(Colors->Width() * TheGradient->Colors()->Items(Index)->Offset()));
  const int32_t Bottom = Colors->Top() + Colors->Height();
  return TRect{X - 3, Bottom + 1, X + 3, Bottom + 7};
}

// Both edges count as inside, so a marker catches 7 pixels each way. Where markers overlap, the
// lower index wins.
int32_t TZuzGradientEditor::PointInColor(int32_t X, int32_t Y)
{
  if (!TheGradient)
    return -1;
  for (int32_t I = 0; I < TheGradient->Colors()->Count(); ++I) {
    const TRect R = ColorHandler(I);
    if (X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom)
      return I;
  }
  return -1;
}

void TZuzGradientEditor::PlaceMarkers()
{
  if (!TheGradient)
    return;
  TCanvas3D* C = Draw3D1->InternalCanvas();
  // A clear brush makes Rectangle draw outlines only.
  C->Brush()->SetStyle(bsClear);
  for (int32_t I = 0; I < TheGradient->Colors()->Count(); ++I) {
    const TRect R = ColorHandler(I);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(I == SelectedStop() ? TColor(0x0000FF) : clBlack);
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  }
}

void TZuzGradientEditor::StripMouseUp(int32_t X)
{
  const int32_t W = Colors->Width();
  // A strip without width gives no offset: no stop is added then.
  if (!TheGradient || W <= 0)
    return;
  // The offset is the click's share of the strip: X = 167 on a width of 334 gives 0.5.
  TZuzGradientColor* Stop = TheGradient->Colors()->Add(X / double(W), 0x008000, 0);
  // The index is read from the new stop rather than assumed, then selected so its colour can be
  // edited straight away.
  CheckButtonColor(Stop->Index());
  SetPreview();
}

// Makes Index the selected stop by storing it in BColor's Tag and linking the button to that stop.
// An index out of range, or no gradient, hides the stop controls, stores -1 and unlinks the
// button.
void TZuzGradientEditor::CheckButtonColor(int32_t Index)
{
  const bool Real = TheGradient && Index >= 0 && Index < TheGradient->Colors()->Count();
  ShowControls(Real, {BColor, TrackTransp, LTransp, LColorTransp});
  BColor->SetTag(Real ? Index : -1);
  BColor->LinkProperty(Real ? TheGradient->Colors()->Items(Index) : nullptr, QStringLiteral("Color"));
  if (Real) {
    {
      // Without the guard, moving the slider to the stop's transparency would look like an edit
      // and write it back.
      const TPageFilling Filling(SettingProps, TPageFilling::RestoreAtEnd);
      TrackTransp->SetPosition(TheGradient->Colors()->Items(Index)->Transparency());
      LColorTransp->SetCaption(IntToStr(TrackTransp->Position()) + QStringLiteral(" %"));
    }
    BColor->Invalidate();
  }
  const int32_t Count = TheGradient ? TheGradient->Colors()->Count() : 0;
  // With two stops none can be deleted, with three only the middle one, and with four or more any
  // of them, so at least two always remain.
  BDeleteColor->SetVisible(Real && (Count > 3 || (Index > 0 && Index < Count - 1)));
}

// Builds a gallery the first time its page is opened; a chart count above zero means it is already
// there.
void TZuzGradientEditor::PageControl1Change()
{
  TTabSheet* P = PageControl1->ActivePage();
  if (P == TabGallery && Gallery->ChartCount() == 0)
    AddGallery();
  else if (P == TabDirections && Directions->ChartCount() == 0)
    AddDirectionGallery();
}

// Fills the gallery with one chart for each preset, in table order, so that a chart's index can be
// handed back to DefaultGradient. The guard stops the gallery's handler from applying a preset
// while charts are added.
void TZuzGradientEditor::AddGallery()
{
  Gallery->SetDisplaySub(false);
  Gallery->SetNumRows(4);
  Gallery->SetNumCols(4);
  const TPageFilling Filling(SettingProps, TPageFilling::RestoreAtEnd);
  for (int32_t I = 0; I < PresetCount; ++I) {
    auto* C = new TGalleryChart(this);
    // Repainting is held off until the chart is fully set up and placed in the gallery.
    C->SetAutoRepaint(false);
    ApplyGradientChart(C);
    DefaultGradient(C->BackWall()->Gradient(), I);
    Gallery->Charts().push_back(C);
    Gallery->FinishAdd(C, false);
    C->SetAutoRepaint(true);
  }
  Gallery->ResizeCharts();
  Gallery->SetSelectedChart(nullptr);
}

// Adds one chart for each direction, the chart's index being the direction's enum value. Colours
// are not set in the loop: SetDirectionGradients copies them from the edited gradient once the
// charts exist.
void TZuzGradientEditor::AddDirectionGallery()
{
  Directions->SetNumRows(2);
  Directions->SetNumCols(5);
  {
    const TPageFilling Filling(SettingProps, TPageFilling::RestoreAtEnd);
    for (int32_t I = 0; I < 10; ++I) {
      auto* C = new TGalleryChart(Directions);
      C->SetAutoRepaint(false);
      C->SetHint(CBDirection->Items()->Strings(I));
      C->SetShowHint(true);
      ApplyGradientChart(C);
      C->BackWall()->Gradient()->SetDirection(static_cast<TGradientDirection>(I));
      Directions->Charts().push_back(C);
      Directions->FinishAdd(C, false);
      C->SetAutoRepaint(true);
    }
    Directions->ResizeCharts();
  }
  // Made after the form was translated: its direction hints are translated now.
  ZuzTranslateControl(Directions);
  SetDirectionGradients();
  SelectDirection();
}

// Copies the backup into the same gradient object, so pointers to it stay valid, and fires its
// IChanged so that its user learns of the restored values. Nothing is copied if no edit was made
// or the gradient has gone.
void TZuzGradientEditor::BCancelClick()
{
  if (IModified && TheGradient && Backup) {
    TheGradient->Assign(Backup.get());
    if (TheGradient->IChanged)
      TheGradient->IChanged(this);
  }
  SetModalResult(mrCancel);
}

// Passes the gradient through Tag only; DoShow attaches it. IOnlyStart must therefore be set
// before the form is shown, since CheckFull reads it there.
TZuzGradientEditor* CreateGradientEditor(TComponent* AOwner, TCustomZuzGradient* AGradient, bool StartOnly,
                                         bool HideVisible)
{
  auto* E = ZuzCreateForm<TZuzGradientEditor>(AOwner);
  E->SetTag(reinterpret_cast<intptr_t>(AGradient));
  E->IOnlyStart = StartOnly;
  if (HideVisible)
    E->CBVisible->SetVisible(false);
  return E;
}

// ---------------------------------------------------------------------------
// TButtonGradient

TButtonGradient::TButtonGradient(TComponent* AOwner) : TZuzButton(AOwner) {}

// With no editor up the delete does nothing. Otherwise Notification sets FEditor to null while the
// delete runs.
TButtonGradient::~TButtonGradient()
{
  // Freed while the button still hears it go.
  delete FEditor;
}

String TButtonGradient::ClassName() const { return QStringLiteral("TButtonGradient"); }

void TButtonGradient::LinkGradient(TCustomZuzGradient* AGradient)
{
  LinkProperty(AGradient, String());
  Invalidate();
}

// Gives null both when nothing is linked and when the linked object is not a gradient, so callers
// test the result.
TCustomZuzGradient* TButtonGradient::GetGradient() const { return dynamic_cast<TCustomZuzGradient*>(Instance); }

// Draws the gradient and frames it in black, or in grey when drawing left no gradient on the
// brush. A disabled or unlinked button shows no symbol.
void TButtonGradient::DrawSymbol(TZuzCanvas* ACanvas)
{
  TCustomZuzGradient* G = GetGradient();
  if (!Enabled() || !G)
    return;
  const TRect R = SymbolRectangle();
  G->Draw(ACanvas, R);
  // Read before the brush is cleared for the frame, while it still shows what Draw left on it.
  const bool Visible = ACanvas->Brush()->HasGradient();
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Pen()->SetStyle(psSolid);
  ACanvas->Pen()->SetWidth(1);
  ACanvas->Pen()->SetColor(Visible ? clBlack : TColor(0x808080));
  ACanvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

// Without a gradient it acts as a plain button. Otherwise the inherited Click, and with it
// OnClick, runs only when the dialog ends with OK and the gradient is still linked.
void TButtonGradient::Click()
{
  TCustomZuzGradient* G = GetGradient();
  if (!G) {
    TZuzButton::Click();
    return;
  }
  // As for the pen button: the gradient's owner may go while it waits.
  const TWaitWatch Watch(this);
  const bool Ok = ZuzShowModalDialog(GetEditor()) == mrOk;
  // The button itself was freed while the dialog was up, so no member may be touched from here on,
  // FEditor included.
  if (Watch.Freed())
    return;
  if (Ok && !Watch.Lost() && GetGradient()) {
    Invalidate();
    TZuzButton::Click();
  }
  // Deleted after OnClick has run. Notification clears FEditor, so the next click creates a new
  // editor for the gradient linked by then.
  delete FEditor;
}

// OnlyStart and the linked gradient are read when the editor is created; changing them later has
// no effect on an editor that already exists.
TZuzGradientEditor* TButtonGradient::GetEditor()
{
  if (!FEditor) {
    FEditor = CreateGradientEditor(this, GetGradient(), OnlyStart, false);
    // The editor belongs to the form the button sits on, when there is one:
    // the button hears it go only through a notification of its own.
    FEditor->FreeNotification(this);
  }
  return FEditor;
}

void TButtonGradient::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzButton::Notification(AComponent, Operation);
  // Removals of other components arrive here too, so the pointer is compared before it is
  // forgotten.
  if (Operation == opRemove && AComponent && AComponent == FEditor)
    EditorDestroy();
}

void TButtonGradient::EditorDestroy() { FEditor = nullptr; }
