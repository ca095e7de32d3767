/*
 * Builds a three-page form that edits how a chart panel is viewed and drawn: 3D options, preset
 * views, and the canvas that renders it. Showing the form takes the panel from Tag(), listens to
 * it and copies its settings into the controls; from then on the control handlers write straight
 * back to the panel. The flags Changing, CreatingViews and FChoosingCanvas are held while code
 * rather than the user changes something, so that those changes do not come back as edits. The
 * views and the render list are filled when their tabs are visited, and the canvas editor is
 * remade whenever the canvas changes.
 */
#include "chart/editor/View3DEditor.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/CanvasMessages.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace View3DEditorLocal {

// A track bar with a caption on its left and a value label on its right;
// OnChange shows the position (with Suffix) and then runs Write.
TTrackBar* Make3DTrack(TWinControl* Parent, int32_t ALeft, int32_t ATop, const char* Caption, int32_t AMin,
                       int32_t AMax, int32_t Frequency, TLabel** Value, TLabel** CaptionLabel,
                       std::function<void(int32_t)> Write, const char* Suffix = "")
{
  TLabel* C = MakeLabel(Parent, ALeft, ATop + 6, QString::fromLatin1(Caption));
  TTrackBar* Bar = MakeTrackBar(Parent, ALeft + 90, ATop, 150, 28, AMin, AMax, Frequency);
  // Lets the caption's & shortcut key move the focus to the bar.
  C->SetFocusControl(Bar);
  const String Unit = QString::fromLatin1(Suffix);
  TLabel* L = MakeControl<TLabel>(Parent, ALeft + 246, ATop + 6, 50, 13, IntToStr(Bar->Position()) + Unit);
  // The label is updated before Write runs and whatever Write decides, so it still follows the bar
  // when the callers' Inert() test stops the write.
  Bar->OnChange = [Bar, L, Unit, Write = std::move(Write)](TObject*) {
    L->SetCaption(IntToStr(Bar->Position()) + Unit);
    Write(Bar->Position());
  };
  *Value = L;
  // Rotation and elevation ask for the caption as well, because CheckControls greys it together
  // with the bar; the other bars pass nullptr.
  if (CaptionLabel)
    *CaptionLabel = C;
  return Bar;
}

// Item order of the text quality combo.
constexpr TFontQuality TextQualities[] = {fqBest, fqDefault, fqClearType, fqNormal};

// The largest offset a track bar can hold.
constexpr int32_t MaxOffsetRange = 32767;

// The panel's canvas when it is the GDI canvas itself: the GDI+ canvas
// derives from it but has its own editor and settings.
TZuzCanvas3D* GdiCanvasOf(TCustomZuzPanel* Panel)
{
  TCanvas3D* C = Panel ? Panel->InternalCanvas() : nullptr;
  // The name is compared exactly because a dynamic_cast would also accept the derived GDI+ canvas.
  // Callers get nullptr for that one, for another canvas and for no panel, and must test for it.
  return C && C->ClassName() == QLatin1String("TZuzCanvas3D") ? static_cast<TZuzCanvas3D*>(C) : nullptr;
}

// One preset on the "Views" page. Is3D selects the common 3D setup that CreateViewsGallery makes
// first; Apply then changes just what sets this view apart, so it may override that setup.
struct TPresetView {
  const String* Name;
  bool Is3D;
  std::function<void(TCustomChart*)> Apply;
};

} // namespace View3DEditorLocal

using namespace View3DEditorLocal;

// Builds the controls without a panel; DoShow supplies it later. Setting start values here can
// already run handlers, so each of them has to cope with there being no panel.
TFormZuz3D::TFormZuz3D(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("FormZuz3D"));
  SetClientWidth(460);
  SetClientHeight(340);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  Tab3D = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabViews = AddTabSheet(PageControl1, QStringLiteral("Views"));
  TabRender = AddTabSheet(PageControl1, QStringLiteral("Render"));
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  MakeOptionsTab();
  Views = new TChartGalleryPanel(this);
  Views->SetParent(TabViews);
  Views->SetAlign(alClient);
  Views->SetColor(clWhite);
  // Views are also selected by code, in Select3DPanel; without the CreatingViews test that
  // selection would be written back to the panel as if the user had picked it.
  Views->OnChangeChart = [this](TObject*) {
    if (!CreatingViews)
      SetGallery3DPanel();
  };
  MakeRenderTab();
  PageControl1->SetActivePage(Tab3D);
}

// The panel holds this form as a listener, so the form must be taken off before it goes, or the
// panel's next event would reach a freed object.
TFormZuz3D::~TFormZuz3D()
{
  if (ThePanel)
    ThePanel->RemoveListener(this);
}

String TFormZuz3D::ClassName() const { return QStringLiteral("TFormZuz3D"); }

void TFormZuz3D::MakeOptionsTab()
{
  CBView3d = MakeControl<TCheckBox>(Tab3D, 8, 8, 130, 19, QStringLiteral("&3 Dimensions"));
  CBView3d->SetChecked(true);
  // Inert() is asked before ThePanel is touched, here and in the handlers below; it has to hold
  // whenever there is no panel. CheckControls follows because switching 3D changes which controls
  // are enabled.
  CBView3d->OnClick = [this](TObject*) {
    if (Inert())
      return;
    ThePanel->SetView3D(CBView3d->Checked());
    CheckControls();
  };
  TB3D = MakeTrackBar(Tab3D, 140, 4, 120, 28, 1, 100, 5);
  TB3D->SetPosition(1);
  L3DPercent = MakeControl<TLabel>(Tab3D, 264, 10, 40, 13, IntToStr(TB3D->Position()));
  TB3D->OnChange = [this](TObject*) {
    L3DPercent->SetCaption(IntToStr(TB3D->Position()));
    // The 3D percentage belongs to axis panels; for another kind of panel the cast gives nullptr
    // and nothing is written.
    auto* Chart = dynamic_cast<TCustomAxisPanel*>(ThePanel);
    if (Showing() && !Inert() && Chart)
      Chart->SetChart3DPercent(TB3D->Position());
  };
  CBOrthogonal = MakeControl<TCheckBox>(Tab3D, 8, 34, 110, 19, QStringLiteral("&Orthogonal"));
  CBOrthogonal->OnClick = [this](TObject*) {
    if (Inert())
      return;
    ThePanel->View3DOptions()->SetOrthogonal(CBOrthogonal->Checked());
    CheckControls();
  };
  TLabel* LEOrthoAngleCaption = MakeLabel(Tab3D, 140, 36, QStringLiteral("&Angle:"));
  std::tie(EOrthoAngle, UDOrthoAngle) = MakeEditUpDown(Tab3D, 190, 32, 50, 0, 180);
  LEOrthoAngleCaption->SetFocusControl(EOrthoAngle);
  UDOrthoAngle->SetIncrement(5);
  UDOrthoAngle->SetPosition(45);
  EOrthoAngle->OnChange = [this](TObject*) {
    if (Showing() && !Inert())
      ThePanel->View3DOptions()->SetOrthoAngle(TypedUpDownValue(EOrthoAngle, UDOrthoAngle));
  };

  // Fetches the options anew at each call, since ThePanel is set after this tab is built and can
  // change later. The callers test Inert() first because it dereferences the panel.
  auto Options = [this] { return ThePanel->View3DOptions(); };
  SBZoom = Make3DTrack(
      Tab3D, 8, 60, "&Zoom:", 1, 500, 20, &LZoom, nullptr,
      [this, Options](int32_t V) {
        if (!Inert())
          Options()->SetZoom(V);
      },
      "%");
  SBZoom->SetPageSize(5);
  SBZoom->SetPosition(100);
  SBRotation =
      Make3DTrack(Tab3D, 8, 88, "&Rotation:", 0, 360, 45, &LRotation, &LabelRotation, [this, Options](int32_t V) {
        if (!Inert())
          Options()->SetRotation(V);
      });
  SBRotation->SetPageSize(10);
  // The range 270 to 360 suits a canvas without full rotation; RefreshOptions lowers the minimum
  // to 0 for one that supports it.
  SBElevation =
      Make3DTrack(Tab3D, 8, 116, "E&levation:", 270, 360, 10, &LElevation, &LabelElevation, [this, Options](int32_t V) {
        if (!Inert())
          Options()->SetElevation(V);
      });
  SBElevation->SetPageSize(10);
  // Only a starting range: WidenOffset enlarges it when the panel's offset lies beyond 1500 either
  // way.
  SBHOffset =
      Make3DTrack(Tab3D, 8, 144, "&Horiz. Offset:", -1500, 1500, 250, &LHOffset, nullptr, [this, Options](int32_t V) {
        if (!Inert())
          Options()->SetHorizOffset(V);
      });
  SBHOffset->SetLineSize(10);
  SBVOffset =
      Make3DTrack(Tab3D, 8, 172, "&Vert. Offset:", -1500, 1500, 250, &LVOffset, nullptr, [this, Options](int32_t V) {
        if (!Inert())
          Options()->SetVertOffset(V);
      });
  SBVOffset->SetLineSize(10);
  SBPerspec = Make3DTrack(Tab3D, 8, 200, "&Perspective:", 0, 100, 10, &LPerspec, nullptr, [this, Options](int32_t V) {
    if (!Inert())
      Options()->SetPerspective(V);
  });
  // The text zoom and clipping stand in a column right of the track bars:
  // below them the chart editor's sheet has no room left.
  TLabel* LCBZoomTextCaption = MakeLabel(Tab3D, 312, 64, QStringLiteral("Zoom &Text:"));
  // The item order must match TCanvasZoomText, as the item index is cast to it and the enum value
  // is used as an index in RefreshOptions.
  CBZoomText = MakeListControl<TComboBox>(Tab3D, 312, 80, 86, 21, {"Manual", "No", "Auto"});
  LCBZoomTextCaption->SetFocusControl(CBZoomText);
  CBZoomText->SetStyle(csDropDownList);
  CBZoomText->OnChange = [this](TObject*) {
    if (!Inert() && CBZoomText->ItemIndex() >= 0)
      ThePanel->View3DOptions()->SetZoomText(static_cast<TCanvasZoomText>(CBZoomText->ItemIndex()));
    // Runs even when nothing may be written, because RefreshOptions calls this handler to bring
    // the text size controls into line with the combo.
    const bool Manual = CBZoomText->ItemIndex() == ztManual;
    ETextSize->SetEnabled(Manual);
    UDTextSize->SetEnabled(Manual);
  };
  std::tie(ETextSize, UDTextSize) = MakeEditUpDown(Tab3D, 312, 108, 50, 1, 2000);
  UDTextSize->SetIncrement(5);
  UDTextSize->SetPosition(100);
  MakeLabel(Tab3D, 383, 112, QStringLiteral("%"));
  ETextSize->OnChange = [this](TObject*) {
    if (Showing() && !Inert())
      ThePanel->View3DOptions()->SetFontZoom(TypedUpDownValue(ETextSize, UDTextSize));
  };
  CBClipPoints = MakeControl<TCheckBox>(Tab3D, 312, 140, 86, 19, QStringLiteral("&Clip Points"));
  CBClipPoints->OnClick = [this](TObject*) {
    if (auto* Chart = dynamic_cast<TCustomAxisPanel*>(ThePanel); Chart && !Inert())
      Chart->SetClipPoints(CBClipPoints->Checked());
  };
}

void TFormZuz3D::MakeRenderTab()
{
  LBRender = new TListBox(this);
  LBRender->SetParent(TabRender);
  LBRender->SetAlign(alLeft);
  LBRender->SetWidth(110);
  LBRender->OnClick = [this](TObject*) { LBRenderClick(); };
  auto* Split = new TSplitter(this);
  Split->SetParent(TabRender);
  Split->SetAlign(alLeft);
  // Both controls are aligned left, so the splitter is placed past the list's width to end up on
  // its right side.
  Split->SetLeft(LBRender->Width());
  PanelRender = new TPanel(this);
  PanelRender->SetParent(TabRender);
  PanelRender->SetAlign(alClient);
  PanelRender->SetBevelOuter(bvNone);
  PanelRender->SetCaption(String());
  // A lasting child of PanelRender, hidden until ShowCanvasEditor finds the GDI canvas without an
  // editor form of its own.
  PanelGDI = new TPanel(this);
  PanelGDI->SetParent(PanelRender);
  PanelGDI->SetAlign(alClient);
  PanelGDI->SetBevelOuter(bvNone);
  PanelGDI->SetCaption(String());
  PanelGDI->SetVisible(false);
  CBBuffered = MakeControl<TCheckBox>(PanelGDI, 8, 8, 160, 19, QStringLiteral("&Buffered display"));
  CBBuffered->OnClick = [this](TObject*) {
    // The canvas is looked up at each click rather than kept, since the panel may have replaced
    // and freed it since the last one.
    TZuzCanvas3D* Gdi = GdiCanvasOf(ThePanel);
    if (Inert() || !Gdi)
      return;
    Gdi->SetUseBuffer(CBBuffered->Checked());
    ThePanel->Invalidate();
  };
  TLabel* LCBTextQualityCaption = MakeLabel(PanelGDI, 8, 40, QStringLiteral("&Text Quality:"));
  CBTextQuality = MakeListControl<TComboBox>(PanelGDI, 90, 36, 100, 21, {"Best", "Default", "ClearType", "Normal"});
  LCBTextQualityCaption->SetFocusControl(CBTextQuality);
  CBTextQuality->SetStyle(csDropDownList);
  CBTextQuality->OnChange = [this](TObject*) {
    // An index of -1, for no selection, must be turned away here because the index goes straight
    // into TextQualities.
    TZuzCanvas3D* Gdi = GdiCanvasOf(ThePanel);
    if (Inert() || !Gdi || CBTextQuality->ItemIndex() < 0)
      return;
    Gdi->FontQuality = TextQualities[CBTextQuality->ItemIndex()];
    ThePanel->Invalidate();
  };
}

void TFormZuz3D::DoShow()
{
  TForm::DoShow();
  // Tag() carries the edited object. The panel has to be set before RefreshOptions, which does
  // nothing without one.
  if (Tag()) {
    SetThePanel(EditedObject<TCustomZuzPanel>(this));
    RefreshOptions();
  } else if (ThePanel) {
    // Shown for no panel: the one before must not be written, neither by
    // the options nor by the canvas page made for its canvas.
    SetThePanel(nullptr);
    DropEmbeddedParts(this);
  }
}

// When the edited panel is freed, the embedded canvas page goes too, since it was made for a
// canvas of that panel.
void TFormZuz3D::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, ThePanel, AComponent, Operation))
    DropEmbeddedParts(this);
}

void TFormZuz3D::SetThePanel(TCustomZuzPanel* Value)
{
  // DoShow may pass the same panel again; leaving early keeps the form from being added as a
  // listener twice.
  if (ThePanel == Value)
    return;
  // The old panel must lose its listener before SetReference overwrites the pointer to it.
  if (ThePanel)
    ThePanel->RemoveListener(this);
  SetReference(ThePanel, Value);
  if (ThePanel)
    ThePanel->AddListener(this);
}

void TFormZuz3D::ZuzEvent(TZuzEvent* Event)
{
  // The canvas editor on "Render" edits the canvas the panel has just
  // freed: it is made anew for the new canvas, and the list shows the new
  // canvas' kind. Not before the tab was first visited (no editor yet), nor
  // when the list chose the canvas (it makes the editor itself).
  if (!dynamic_cast<TZuzCanvasEvent*>(Event) || FChoosingCanvas || !ThePanel || LBRender->Count() == 0)
    return;
  AddRenderClasses();
}

// Shows Offset on a bar that runs equally far both ways, widening the range to one and a half
// times the offset if needed. With a maximum of 1500, an offset of -2000 gives -3000 to 3000, and
// 30000 would give 45000 but is cut to 32767. The range is not narrowed again for smaller offsets.
void TFormZuz3D::WidenOffset(TTrackBar* Bar, int32_t Offset)
{
  const int32_t Size = std::abs(Offset);
  if (Size > Bar->Max()) {
    const int32_t Max = static_cast<int32_t>(std::min<int64_t>(Round(Size * 1.5), MaxOffsetRange));
    Bar->SetRange(-Max, Max);
  }
  // Comes after the range is widened, since a track bar clips a position outside its limits.
  Bar->SetPosition(Offset);
}

void TFormZuz3D::RefreshOptions()
{
  if (!ThePanel)
    return;
  // Changing stays set until the function returns, so filling the controls is not taken for edits
  // and written back half done.
  const TPageFilling Filling(Changing);
  TView3DOptions* O = ThePanel->View3DOptions();
  CBView3d->SetChecked(ThePanel->View3D());
  auto* Chart = dynamic_cast<TCustomAxisPanel*>(ThePanel);
  TB3D->SetVisible(Chart != nullptr);
  L3DPercent->SetVisible(Chart != nullptr);
  CBClipPoints->SetVisible(Chart != nullptr);
  if (Chart) {
    TB3D->SetPosition(Chart->Chart3DPercent());
    CBClipPoints->SetChecked(Chart->ClipPoints());
  }
  const bool Full = ThePanel->InternalCanvas() && ThePanel->InternalCanvas()->SupportsFullRotation();
  // The limits are set before the positions further down; an elevation of 90 on a canvas with full
  // rotation would otherwise be clipped to the old minimum of 270.
  SBRotation->SetMin(0);
  SBRotation->SetFrequency(Full ? 20 : 45);
  SBElevation->SetMin(Full ? 0 : 270);
  SBElevation->SetFrequency(Full ? 20 : 10);
  SBZoom->SetPosition(O->Zoom());
  CBOrthogonal->SetChecked(O->Orthogonal());
  SBRotation->SetPosition(O->Rotation());
  SBElevation->SetPosition(O->Elevation());
  WidenOffset(SBHOffset, O->HorizOffset());
  WidenOffset(SBVOffset, O->VertOffset());
  CBZoomText->SetItemIndex(O->ZoomText());
  // Called by hand so that the text size controls are enabled or greyed for the item just set.
  CBZoomText->OnChange(CBZoomText);
  SBPerspec->SetPosition(O->Perspective());
  UDOrthoAngle->SetPosition(O->OrthoAngle());
  UDTextSize->SetPosition(O->FontZoom());
  CheckControls();
}

// Enables the controls that make sense for the panel's present state. Called after a refresh and
// after the 3D or orthogonal box changes, as the other controls depend on those two.
void TFormZuz3D::CheckControls()
{
  if (!ThePanel && Tag())
    SetThePanel(EditedObject<TCustomZuzPanel>(this));
  if (!ThePanel)
    return;
  const bool Full = ThePanel->InternalCanvas() && ThePanel->InternalCanvas()->SupportsFullRotation();
  // Only the first active series counts: a hidden pie followed by a visible line gives false, a
  // visible pie followed by a line gives true.
  bool FirstIsPie = false;
  if (auto* Chart = dynamic_cast<TCustomAxisPanel*>(ThePanel)) {
    for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
      if (Chart->GetSeries(I)->Active()) {
        FirstIsPie = dynamic_cast<TPieSeries*>(Chart->GetSeries(I)) != nullptr;
        break;
      }
    }
  }
  // Rotation is ruled out in one case: the first visible series is a pie and the canvas cannot
  // rotate fully.
  AllowRotation = Full || !FirstIsPie;
  if (ResetTab3D)
    PageControl1->SetActivePage(Tab3D);
  const bool Is3D = ThePanel->View3D();
  CBOrthogonal->SetEnabled(Is3D && AllowRotation);
  // A pie drawn flat turns no way: elevation goes with rotation and the
  // orthogonal box.
  const bool Elevation = Is3D && AllowRotation && (Full || !ThePanel->View3DOptions()->Orthogonal());
  // On a canvas without full rotation, orthogonal view greys elevation and so rotation too; with
  // full rotation both stay enabled in 3D.
  SBElevation->SetEnabled(Elevation);
  LElevation->SetEnabled(Elevation);
  LabelElevation->SetEnabled(Elevation);
  // Reads the states back from the controls, so both must have been set above before this line
  // runs.
  const bool Rotation = SBElevation->Enabled() && CBOrthogonal->Enabled();
  SBRotation->SetEnabled(Rotation);
  LRotation->SetEnabled(Rotation);
  LabelRotation->SetEnabled(Rotation);
  // The angle follows whether the orthogonal box is enabled, not whether it is checked, so it can
  // be set beforehand.
  EOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
  UDOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
  TB3D->SetEnabled(Is3D);
}

// Brings the page just opened up to date with the panel. Options are read again on each return
// because a view picked on "Views" changes them.
void TFormZuz3D::PageControl1Change()
{
  if (!ThePanel)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabViews) {
    // The demo charts are built on the first visit and kept; later visits only bring the selection
    // up to date.
    if (Views->ChartCount() == 0)
      CreateViewsGallery();
    Select3DPanel();
  } else if (Active == TabRender) {
    AddRenderClasses();
  } else if (Active == Tab3D) {
    RefreshOptions();
  }
}

// ---- Views ----------------------------------------------------------------------

void TFormZuz3D::CreateViewsGallery()
{
  const TPageFilling Filling(CreatingViews);
  // The views show how the panel will look, so they draw as it draws.
  if (const TCanvas3D* Canvas = ThePanel->InternalCanvas())
    Views->CanvasClass = Canvas->ClassName();
  Views->SetSmooth(false);
  Views->SetDisplaySub(false);
  Views->SetFocusRotation(false);
  // Three by three gives one cell to each of the nine presets below.
  Views->SetNumCols(3);
  Views->SetNumRows(3);
  // Without a registered fast line type no chart is made; the chart count stays 0, Select3DPanel
  // leaves early, and the next visit tries again.
  const TZuzSeriesType* FastLine = ZuzSeriesTypes().Find(ClassInfoFor<TFastLineSeries>());
  if (!FastLine)
    return;
  auto RightAxisZ = [](TCustomChart* C, double Z) { C->RightAxis()->SetZPosition(Z); };
  // The default entry must stay first, because Select3DPanel overwrites the first view with the
  // panel's own options.
  const TPresetView Presets[] = {
      {&ZuzMsg_Default, false, [](TCustomChart*) {}},
      {&ZuzMsg_View2D, false, [](TCustomChart* C) { C->LeftAxis()->SetLabels(true); }},
      {&ZuzMsg_ViewOrthoRight, true,
       [](TCustomChart* C) {
         C->View3DOptions()->SetOrthogonal(true);
         C->LeftAxis()->SetLabels(true);
       }},
      {&ZuzMsg_ViewOrthoLeft, true,
       [RightAxisZ](TCustomChart* C) {
         C->View3DOptions()->SetOrthogonal(true);
         C->LeftWall()->SetVisible(false);
         C->RightWall()->SetVisible(true);
         // Replaces the aBothVertAxis setting of the common 3D setup, so that the series use the
         // right axis alone, beside the right wall.
         for (int32_t I = 0; I < C->SeriesCount(); ++I)
           C->GetSeries(I)->SetVertAxis(aRightAxis);
         RightAxisZ(C, 0);
         C->View3DOptions()->SetOrthoAngle(135);
       }},
      {&ZuzMsg_View3DFront, true,
       [RightAxisZ](TCustomChart* C) {
         C->LeftWall()->SetVisible(true);
         C->RightWall()->SetVisible(true);
         RightAxisZ(C, 0);
         C->View3DOptions()->SetRotation(360);
       }},
      {&ZuzMsg_View3DRight, true,
       [RightAxisZ](TCustomChart* C) {
         C->LeftWall()->SetVisible(true);
         C->RightWall()->SetVisible(false);
         RightAxisZ(C, 100);
         C->View3DOptions()->SetRotation(300);
       }},
      {&ZuzMsg_View3DLeft, true,
       [RightAxisZ](TCustomChart* C) {
         C->LeftWall()->SetVisible(false);
         C->RightWall()->SetVisible(true);
         RightAxisZ(C, 0);
         C->LeftAxis()->SetZPosition(100);
         C->View3DOptions()->SetRotation(45);
       }},
      {&ZuzMsg_Top, true,
       [](TCustomChart* C) {
         C->View3DOptions()->SetRotation(0);
         // Overrides the elevation of 360 that the common 3D setup has just given the chart.
         C->View3DOptions()->SetElevation(270);
       }},
      {&ZuzMsg_Back, true,
       [](TCustomChart* C) {
         C->View3DOptions()->SetRotation(180);
         C->View3DOptions()->SetElevation(360);
       }},
  };
  for (const TPresetView& P : Presets) {
    auto* C = static_cast<TCustomChart*>(Views->CreateChart(FastLine));
    C->BackWall()->SetTransparent(false);
    for (TChartWall* W : {static_cast<TChartWall*>(C->LeftWall()), static_cast<TChartWall*>(C->BottomWall()),
                          static_cast<TChartWall*>(C->BackWall()), static_cast<TChartWall*>(C->RightWall())})
      W->SetSize(5);
    // The series stay but lose their points; the presets still need them to choose the vertical
    // axes.
    for (int32_t I = 0; I < C->SeriesCount(); ++I)
      C->GetSeries(I)->Clear();
    C->Title()->SetText(*P.Name);
    C->SetView3D(P.Is3D);
    // The common start for 3D views. It must come before Apply, whose settings would otherwise be
    // overwritten, such as orthogonal being turned off again.
    if (P.Is3D) {
      C->View3DOptions()->SetOrthogonal(false);
      for (int32_t I = 0; I < C->SeriesCount(); ++I)
        C->GetSeries(I)->SetVertAxis(aBothVertAxis);
      C->View3DOptions()->SetElevation(360);
      C->LeftAxis()->SetLabels(true);
    }
    P.Apply(C);
  }
  Views->ResizeCharts();
}

void TFormZuz3D::Select3DPanel()
{
  if (Views->ChartCount() == 0)
    return;
  // The first view is made to mirror the panel as it stands, so the user can see the current
  // setting beside the presets.
  TGalleryChart* First = Views->Chart(0);
  First->View3DOptions()->Assign(ThePanel->View3DOptions());
  First->SetView3D(ThePanel->View3D());
  const TView3DOptions* Mine = ThePanel->View3DOptions();
  TGalleryChart* Match = nullptr;
  // Compares the same five values that SetGallery3DPanel copies; zoom, offsets and perspective
  // play no part in what counts as a match.
  for (TGalleryChart* C : Views->Charts()) {
    const TView3DOptions* O = C->View3DOptions();
    if (C->View3D() == ThePanel->View3D() && O->Orthogonal() == Mine->Orthogonal() &&
        O->OrthoAngle() == Mine->OrthoAngle() && O->Rotation() == Mine->Rotation() &&
        O->Elevation() == Mine->Elevation()) {
      Match = C;
      break;
    }
  }
  // Selecting a chart can run OnChangeChart, which must not write the view back to the panel here.
  const TPageFilling Filling(CreatingViews);
  if (Match)
    Views->SelectChart(Match);
}

// Applies the picked view by copying single values rather than assigning the whole options object,
// so the panel keeps its own zoom, offsets, perspective and text settings.
void TFormZuz3D::SetGallery3DPanel()
{
  TGalleryChart* C = Views->SelectedChart();
  if (!C || !ThePanel)
    return;
  TView3DOptions* O = ThePanel->View3DOptions();
  ThePanel->SetView3D(C->View3D());
  O->SetOrthogonal(C->View3DOptions()->Orthogonal());
  O->SetOrthoAngle(C->View3DOptions()->OrthoAngle());
  O->SetRotation(C->View3DOptions()->Rotation());
  O->SetElevation(C->View3DOptions()->Elevation());
}

// ---- Render ---------------------------------------------------------------------

void TFormZuz3D::AddRenderClasses()
{
  // The rows and FRenderIndexes are rebuilt together and must stay the same length, since
  // LBRenderClick uses the row number as an index into the latter.
  LBRender->Clear();
  FRenderIndexes.clear();
  const String Current = ThePanel->InternalCanvas() ? ThePanel->InternalCanvas()->ClassName() : String();
  const std::vector<TCanvasClass>& Classes = ZuzRenderClasses();
  // Stays -1, leaving no row selected, if the panel's canvas is not among the classes listed.
  int32_t Selected = -1;
  for (size_t I = 0; I < Classes.size(); ++I) {
    const TCanvasClass& K = Classes[I];
    // The anti-alias canvas is offered only to a chart already using it.
    if (K.ClassName == QLatin1String("TAntiAliasCanvas") && K.ClassName != Current)
      continue;
    if (!K.Create)
      continue;
    // A canvas is made just to ask for its description and is freed at the end of this pass; the
    // panel does not get it.
    const std::unique_ptr<TCanvas3D> Probe = K.Create();
    // Taken before the row is added, so the count is the index the new row will have: with two
    // rows listed, the new one is row 2.
    if (K.ClassName == Current)
      Selected = LBRender->Count();
    LBRender->Items()->Add(Probe->Description());
    // Skipped classes make rows and class indexes differ: if class 1 of 0, 1, 2 is left out, the
    // list holds 0 and 2, and row 1 stands for class 2.
    FRenderIndexes.push_back(static_cast<int32_t>(I));
  }
  LBRender->SetItemIndex(Selected);
  // The selected row is the canvas in use, so this call returns without replacing it, and the
  // editor is made by the call that follows.
  LBRenderClick();
  ShowCanvasEditor();
}

void TFormZuz3D::LBRenderClick()
{
  const int32_t Index = LBRender->ItemIndex();
  if (!ThePanel || Index < 0 || Index >= static_cast<int32_t>(FRenderIndexes.size()))
    return;
  const TCanvasClass& K = ZuzRenderClasses()[static_cast<size_t>(FRenderIndexes[static_cast<size_t>(Index)])];
  // Clicking the row of the canvas in use must not replace it, as a new canvas would lose the
  // settings made on the old one.
  if (ThePanel->InternalCanvas() && ThePanel->InternalCanvas()->ClassName() == K.ClassName)
    return;
  Screen->SetCursor(crHourGlass);
  // Restores the cursor on leaving the function, even if making the canvas throws.
  const auto Normal = qScopeGuard([] { Screen->SetCursor(crDefault); });
  {
    // The panel's canvas event arrives while this is set, and ZuzEvent then leaves the list alone
    // instead of refilling it in the middle of its own click. The inner block ends the hold before
    // the editor is made.
    const TPageFilling Choosing(FChoosingCanvas);
    ThePanel->SetInternalCanvas(K.Create());
  }
  ShowCanvasEditor();
}

// Replaces what "Render" shows with the editor of the panel's present canvas: its own form if one
// is registered, otherwise PanelGDI for the GDI canvas, otherwise nothing. The callers make sure
// that ThePanel is set.
void TFormZuz3D::ShowCanvasEditor()
{
  const TPageFilling Filling(Changing);
  // Goes backwards because controls leave the panel during the loop, which would shift the indexes
  // still to come.
  for (int32_t I = PanelRender->ControlCount() - 1; I >= 0; --I) {
    TControl* C = PanelRender->Controls(I);
    // PanelGDI is reused rather than remade; the form keeps pointers to it and to its controls.
    if (C == PanelGDI)
      continue;
    // The editor of the canvas before may be the one that replaced it (a
    // click of its own still running): it lets go of that canvas at once,
    // leaves the panel and is freed once its handler is done.
    if (auto* Editor = dynamic_cast<TCustomForm*>(C)) {
      LetGoOfEditedObject(Editor);
      Editor->Hide();
      Editor->SetParent(nullptr);
      Editor->Release();
    } else {
      delete C;
    }
  }
  PanelGDI->SetVisible(false);
  TCanvas3D* Canvas = ThePanel->InternalCanvas();
  if (!Canvas)
    return;
  // The editor is found by class name, so an unregistered or uncreatable class simply falls
  // through to the GDI panel below.
  if (const TClassInfo* Editor = ZuzGetClass(Canvas->EditorClass()); Editor && Editor->CanCreate()) {
    TComponent* Made = Editor->CreateComponent(this);
    if (auto* F = dynamic_cast<TForm*>(Made)) {
      F->SetAlign(alClient);
      ZuzTranslateControl(F);
      AddFormTo(F, PanelRender, Canvas);
      return;
    }
    // Reached when the class made something other than a form, which cannot be embedded; deleting
    // nullptr does no harm.
    delete Made;
  }
  if (TZuzCanvas3D* Gdi = GdiCanvasOf(ThePanel)) {
    PanelGDI->SetVisible(true);
    CBBuffered->SetChecked(Gdi->UseBuffer());
    const auto* At = std::find(std::begin(TextQualities), std::end(TextQualities), Gdi->FontQuality);
    // A quality missing from the table is shown as item 3, "Normal", without changing the canvas;
    // fqClearType, for example, is found at index 2.
    CBTextQuality->SetItemIndex(At == std::end(TextQualities) ? 3 : static_cast<int32_t>(At - TextQualities));
  }
}
