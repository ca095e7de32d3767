/*
 * Three editor pages, each editing one kind of chart animation: a series animation, an expand
 * animation and a transform. On show, a page fetches its animation, fills its controls while
 * CreatingForm holds the handlers back, and asks to hear when the animation is freed; after that a
 * changed control writes straight to the animation. Notification drops freed animations, series
 * and charts, so that no pointer in a page or its lists outlives its object. The transform page
 * also plays a gallery of sample charts with a player of its own, and a clicked sample's transform
 * is copied to the edited animation.
 */
#include "chart/editor/ChartAnimationPages.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/series/LineSeries.h"
#include "platform/ComCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

namespace ChartAnimationPagesLocal {

// Initialising these references is what publishes the classes under their names; nothing here
// reads them afterwards, hence maybe_unused.
[[maybe_unused]] const TClassInfo& SeriesAnimationEditorClass =
    PublishClass<TSeriesAnimationEditor>("TSeriesAnimationEditor", "TForm");
[[maybe_unused]] const TClassInfo& ExpandAnimationEditClass =
    PublishClass<TExpandAnimationEdit>("TExpandAnimationEdit", "TForm");
[[maybe_unused]] const TClassInfo& TransformEditorClass = PublishClass<TTransformEditor>("TTransformEditor", "TForm");

TComboFlat* MakeAnimationCombo(TWinControl* Parent, int32_t Left, int32_t Top, int32_t Width,
                               std::initializer_list<const char*> Items)
{
  return MakeListControl<TComboFlat>(Parent, Left, Top, Width, 21, Items);
}

// "(all)" (no object), then the chart's series; Selected chosen ("(all)"
// when it is not listed).
void FillAnimationSeries(TComboBox* Combo, TCustomAxisPanel* Chart, TChartSeries* Selected)
{
  Combo->Items()->Clear();
  if (Chart)
    FillSeriesItems(Combo->Items(), &Chart->SeriesList());
  // Inserted after the series are filled in, so "(all)" comes first and the series move down by
  // one. A null Selected finds this entry by its null object; an unlisted series gives -1, which
  // max turns into 0.
  Combo->Items()->InsertObject(0, ZuzMsg_All, nullptr);
  Combo->SetItemIndex(std::max(0, Combo->Items()->IndexOfObject(Selected)));
}

// Page hears when Animation, the animation it edits, is freed.
void WatchAnimation(TComponent* Page, TComponent* Animation)
{
  // The notice arrives in the page's Notification with opRemove, where ForgetFreed handles it.
  if (Animation)
    Animation->FreeNotification(Page);
}

// After Freed is freed: the page's animation is forgotten when it was the
// freed one, and a freed series leaves the page's series list (when it has
// one).
template <class TAnimation>
void ForgetFreed(TForm* Page, TAnimation*& Animation, TComponent* Freed, TComboFlat* SeriesList)
{
  // Animation is a reference to the page's own member, so clearing it here stops the page's
  // handlers, which test that member before writing. Freed is used just as an address to compare.
  if (Animation && Freed == Animation) {
    Animation = nullptr;
    Page->SetTag(0);
    // The list named the series of that animation's chart: none are
    // listed now, as when the page opens with no animation.
    if (SeriesList)
      SeriesList->Items()->Clear();
  }
  if (SeriesList)
    DropFreedEntry(SeriesList, Freed);
}

// The chart's axes as the transform page lists them: the six standard
// axes, then the custom ones numbered from 0.
void AddTransformAxes(TStringList* Items, TCustomAxisPanel* Chart)
{
  const std::pair<TChartAxis*, const String*> Standard[] = {
      {Chart->LeftAxis(), &ZuzMsg_LeftAxis},         {Chart->RightAxis(), &ZuzMsg_RightAxis},
      {Chart->TopAxis(), &ZuzMsg_TopAxis},           {Chart->BottomAxis(), &ZuzMsg_BottomAxis},
      {Chart->DepthTopAxis(), &ZuzMsg_DepthTopAxis}, {Chart->DepthAxis(), &ZuzMsg_DepthAxis}};
  for (const auto& [Axis, Text] : Standard)
    Items->AddObject(*Text, Axis);
  // Axes already listed as standard ones are skipped and not counted. With the six standard axes
  // and two more, the added entries read "Custom axis 0" and "Custom axis 1", wherever they stand
  // in Axes().
  int32_t Custom = 0;
  for (int32_t I = 0; I < Chart->Axes().Count(); ++I)
    if (Items->IndexOfObject(Chart->Axes()[I]) < 0)
      Items->AddObject(ZuzTranslateString(QStringLiteral("Custom axis")) + QLatin1Char(' ') + IntToStr(Custom++),
                       Chart->Axes()[I]);
}

// The parts a transform moves, in the order of its target combo.
constexpr TChartClickedPartStyle TransformTargets[] = {cpLegend,   cpSeries,  cpSeriesMarks, cpTitle,    cpFoot,
                                                       cpSubTitle, cpSubFoot, cpAxis,        cpAxisTitle};

int32_t TransformTargetEntry(TChartClickedPartStyle Target)
{
  // The first eight entries are searched and what is left falls to the last one: cpTitle gives 3,
  // cpAxisTitle gives 8, and so does a target the combo does not list.
  for (int32_t I = 0; I < 8; ++I)
    if (TransformTargets[I] == Target)
      return I;
  return 8;
}

// Sample transforms all play the same data: the gallery's first sample's.
constexpr int32_t TransformSampleStart = 300; // ms

} // namespace ChartAnimationPagesLocal

using namespace ChartAnimationPagesLocal;

// ---- TSeriesAnimationEditor --------------------------------------------------------------------

TSeriesAnimationEditor::TSeriesAnimationEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(300);
  SetClientHeight(170);
  SetAlign(alClient);
  TLabel* LCBSeriesCaption = MakeLabel(this, 8, 12, QStringLiteral("&Series:"));
  CBSeries = MakeAnimationCombo(this, 100, 8, 150, {});
  LCBSeriesCaption->SetFocusControl(CBSeries);
  // The "(all)" entry carries no object, so the cast gives null and the animation gets no
  // particular series.
  CBSeries->OnChange = [this](TObject*) {
    if (Animation && !CreatingForm && CBSeries->ItemIndex() >= 0)
      Animation->SetSeries(dynamic_cast<TChartSeries*>(CBSeries->Items()->Objects(CBSeries->ItemIndex())));
  };
  CBStartMin = MakeControl<TCheckBox>(this, 8, 38, 200, 17, QStringLiteral("St&art at Min. value"));
  CBStartMin->OnClick = [this](TObject*) {
    // Stands outside the test below so that the edit follows the box even while the page is being
    // filled or has no animation.
    EStart->SetEnabled(!CBStartMin->Checked());
    if (Animation && !CreatingForm)
      Animation->SetStartAtMin(CBStartMin->Checked());
  };
  TLabel* LEStartCaption = MakeLabel(this, 8, 66, QStringLiteral("Start &Value:"));
  EStart = MakeControl<TEdit>(this, 100, 62, 100, 21);
  LEStartCaption->SetFocusControl(EStart);
  EStart->OnChange = [this](TObject*) {
    // Text that does not read as a number falls back to the animation's present start value, so
    // half-typed input changes nothing.
    if (Animation && !CreatingForm)
      Animation->SetStartValue(StrToFloatDef(EStart->Text(), Animation->StartValue()));
  };
  TLabel* LEdit1Caption = MakeLabel(this, 8, 94, QStringLiteral("&Draw every:"));
  std::tie(Edit1, UDEvery) = MakeEditUpDown(this, 100, 90, 50, 0, 100);
  LEdit1Caption->SetFocusControl(Edit1);
  // Unlike its neighbours, the draw-every edit writes only while the page
  // shows: a page kept hidden in the editor leaves the rate alone.
  Edit1->OnChange = [this](TObject*) {
    if (Animation && !CreatingForm && Showing())
      Animation->SetDrawEvery(TypedUpDownValue(Edit1, UDEvery));
  };
  TLabel* LCBLoopCaption = MakeLabel(this, 8, 122, QStringLiteral("&Loop:"));
  CBLoop = MakeAnimationCombo(this, 100, 118, 100, {"No", "One way", "Circular"});
  LCBLoopCaption->SetFocusControl(CBLoop);
  CBLoop->OnChange = [this](TObject*) {
    if (!Animation || CreatingForm)
      return;
    const int32_t I = CBLoop->ItemIndex();
    // Entry 0 is no loop and entry 1 one way; whatever else the index is counts as circular.
    // DoShow uses the same numbering in reverse.
    Animation->SetAnimationLoop(I == 0 ? salNo : I == 1 ? salOneWay : salCircular);
  };
}

TSeriesAnimationEditor::~TSeriesAnimationEditor() = default;

String TSeriesAnimationEditor::ClassName() const { return QStringLiteral("TSeriesAnimationEditor"); }

// The animation is fetched anew on each show, so a page shown again can edit another one. Without
// an animation the controls are put in a neutral state instead.
void TSeriesAnimationEditor::DoShow()
{
  Animation = EditedObject<TSeriesAnimation>(this);
  if (Animation) {
    // While Filling lives, the handlers see CreatingForm set and do not write the values being
    // shown back to the animation, some of which would still be those of the animation before.
    const TPageFilling Filling(CreatingForm);
    CBStartMin->SetChecked(Animation->StartAtMin());
    EStart->SetText(FloatToStr(Animation->StartValue()));
    // Set here as well, because the box's handler need not run when its state stays the same.
    EStart->SetEnabled(!Animation->StartAtMin());
    UDEvery->SetPosition(Animation->DrawEvery());
    CBLoop->SetItemIndex(Animation->AnimationLoop() == salNo ? 0 : Animation->AnimationLoop() == salOneWay ? 1 : 2);
    TCustomAxisPanel* Chart = Animation->Chart();
    // An animation without a chart of its own lists the series of the chart its series belongs to.
    // With neither, the list holds just "(all)".
    if (!Chart && Animation->Series())
      Chart = Animation->Series()->ParentChart();
    FillAnimationSeries(CBSeries, Chart, Animation->Series());
    WatchListedSeries(CBSeries);
    WatchAnimation(this, Animation);
  } else {
    ShowWithoutAnimation();
  }
  TForm::DoShow();
}

void TSeriesAnimationEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // Remembered because notices also arrive for other components, such as a listed series. The
  // controls are reset just when this very notice took the animation away, not on later ones.
  const bool Edited = Animation != nullptr;
  ForgetFreed(this, Animation, AComponent, CBSeries);
  if (Edited && !Animation)
    ShowWithoutAnimation();
}

void TSeriesAnimationEditor::ShowWithoutAnimation()
{
  // No series of the chart of the animation let go of is listed, and the
  // start value is not held off for a minimum that animation started at.
  CBSeries->Items()->Clear();
  // The handler may run on this, but writes nothing: both callers get here with Animation null.
  CBStartMin->SetChecked(false);
  EStart->SetEnabled(true);
}

// ---- TExpandAnimationEdit ----------------------------------------------------------------------

TExpandAnimationEdit::TExpandAnimationEdit(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(280);
  SetClientHeight(110);
  SetAlign(alClient);
  TLabel* LCBTargetCaption = MakeLabel(this, 8, 12, QStringLiteral("&Target:"));
  // The entry's index is cast straight to TChartClickedPartStyle, so the captions must stay in the
  // order of that type's values. The trigger combo below depends on TAnimationTrigger in the same
  // way.
  CBTarget = MakeAnimationCombo(this, 80, 8, 130,
                                {"None", "Legend", "Axis", "Series", "Title", "Foot", "Chart Rect", "Series Marks",
                                 "Series Pointer", "Sub Title", "Sub Foot", "Axis Title"});
  LCBTargetCaption->SetFocusControl(CBTarget);
  CBTarget->OnChange = [this](TObject*) {
    if (Animation && !CreatingForm && CBTarget->ItemIndex() >= 0)
      Animation->SetTarget(static_cast<TChartClickedPartStyle>(CBTarget->ItemIndex()));
  };
  TLabel* LCBTriggerCaption = MakeLabel(this, 8, 40, QStringLiteral("T&rigger:"));
  CBTrigger = MakeAnimationCombo(this, 80, 36, 130, {"Mouse Click", "Mouse Over"});
  LCBTriggerCaption->SetFocusControl(CBTrigger);
  CBTrigger->OnChange = [this](TObject*) {
    if (Animation && !CreatingForm && CBTrigger->ItemIndex() >= 0)
      Animation->SetTrigger(static_cast<TAnimationTrigger>(CBTrigger->ItemIndex()));
  };
  TLabel* LESizeByCaption = MakeLabel(this, 8, 68, QStringLiteral("&Size by:"));
  std::tie(ESizeBy, UDSizeBy) = MakeEditUpDown(this, 80, 64, 50, 1, 100);
  LESizeByCaption->SetFocusControl(ESizeBy);
  ESizeBy->OnChange = [this](TObject*) {
    if (Animation && !CreatingForm)
      Animation->SetSizeBy(TypedUpDownValue(ESizeBy, UDSizeBy));
  };
}

TExpandAnimationEdit::~TExpandAnimationEdit() = default;

String TExpandAnimationEdit::ClassName() const { return QStringLiteral("TExpandAnimationEdit"); }

void TExpandAnimationEdit::DoShow()
{
  Animation = EditedObject<TCustomExpandAnimation>(this);
  if (Animation) {
    RefreshControls();
    WatchAnimation(this, Animation);
  }
  TForm::DoShow();
}

void TExpandAnimationEdit::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // This page lists no series, so the null list makes ForgetFreed deal with the animation alone.
  if (Operation == opRemove)
    ForgetFreed(this, Animation, AComponent, static_cast<TComboFlat*>(nullptr));
}

// Expects an animation, which DoShow has tested. The values are set under the filling guard, so
// none of them is written back.
void TExpandAnimationEdit::RefreshControls()
{
  const TPageFilling Filling(CreatingForm);
  CBTarget->SetItemIndex(Animation->Target());
  CBTrigger->SetItemIndex(Animation->Trigger());
  UDSizeBy->SetPosition(Animation->SizeBy());
}

// ---- TTransformEditor --------------------------------------------------------------------------

TTransformEditor::TTransformEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(340);
  SetClientHeight(260);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 340, 260);
  PageControl1->SetAlign(alClient);
  TabGallery = AddTabSheet(PageControl1, QStringLiteral("Gallery"));
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabTarget = AddTabSheet(PageControl1, QStringLiteral("Target"));

  // Wraps a setter into a handler that runs it just when there is an animation and the page is not
  // being filled. Handlers that must also do something without an animation, like those of CBZoom
  // and CBTarget, are written out instead.
  const auto Write = [this](auto&& Set) {
    return [this, Set](TObject*) {
      if (Animation && !CreatingForm)
        Set(*Animation);
    };
  };
  TLabel* LCBTranslateCaption = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Translate:"));
  // The index is the TTransformTranslate value. "None" must stay last, because CreateGallery makes
  // a sample for each entry but the last.
  CBTranslate = MakeAnimationCombo(TabOptions, 80, 8, 130,
                                   {"From Left", "From Right", "From Top", "From Bottom", "From Top Left",
                                    "From Top Right", "From Bottom Left", "From Bottom Right", "None"});
  LCBTranslateCaption->SetFocusControl(CBTranslate);
  CBTranslate->SetDropDownCount(12);
  CBTranslate->OnChange = Write([this](TTransformAnimation& A) {
    if (CBTranslate->ItemIndex() >= 0)
      A.SetTranslateStyle(static_cast<TTransformTranslate>(CBTranslate->ItemIndex()));
  });
  TLabel* LCBZoomCaption = MakeLabel(TabOptions, 8, 40, QStringLiteral("&Zoom:"));
  CBZoom = MakeAnimationCombo(TabOptions, 80, 36, 80, {"None", "In", "Out"});
  LCBZoomCaption->SetFocusControl(CBZoom);
  SBMaxZoom = MakeControl<TScrollBar>(TabOptions, 170, 38, 140, 17);
  SBMaxZoom->SetParams(300, 100, 1000);
  SBMaxZoom->SetVisible(false);
  CBZoom->OnChange = [this](TObject*) {
    // The bar matters for zooming out alone. Its visibility is set before the test, so it follows
    // the combo while the page is filled too.
    SBMaxZoom->SetVisible(CBZoom->ItemIndex() == tzOut);
    if (Animation && !CreatingForm && CBZoom->ItemIndex() >= 0)
      Animation->SetZoomStyle(static_cast<TTransformZoom>(CBZoom->ItemIndex()));
  };
  SBMaxZoom->OnChange = Write([this](TTransformAnimation& A) { A.SetMaxZoom(SBMaxZoom->Position()); });
  CBRotate = MakeControl<TCheckBox>(TabOptions, 8, 66, 120, 17, QStringLiteral("&Rotate"));
  CBRotate->OnClick = Write([this](TTransformAnimation& A) {
    // Ticked means a full turn from 0 to 360, unticked 0 to 0. PrepareControls ticks the box for a
    // RotateMax other than 0, so a transform that turns to 90 shows as ticked and keeps its 90
    // until the box is clicked.
    A.SetRotateMin(0);
    A.SetRotateMax(CBRotate->Checked() ? 360 : 0);
  });
  TLabel* LCBScaleCaption = MakeLabel(TabOptions, 8, 94, QStringLiteral("&Scale:"));
  CBScale = MakeAnimationCombo(TabOptions, 80, 90, 100, {"None", "Horizontal", "Vertical", "Both"});
  LCBScaleCaption->SetFocusControl(CBScale);
  CBScale->OnChange = Write([this](TTransformAnimation& A) {
    if (CBScale->ItemIndex() >= 0)
      A.SetScale(static_cast<TTransformScale>(CBScale->ItemIndex()));
  });
  CBUseBounds = MakeControl<TCheckBox>(TabOptions, 8, 120, 120, 17, QStringLiteral("&Use Bounds"));
  CBUseBounds->SetChecked(true);
  CBUseBounds->OnClick = Write([this](TTransformAnimation& A) { A.SetUseBounds(CBUseBounds->Checked()); });
  CBClip = MakeControl<TCheckBox>(TabOptions, 8, 144, 120, 17, QStringLiteral("&Clip"));
  CBClip->SetChecked(true);
  CBClip->OnClick = Write([this](TTransformAnimation& A) { A.SetClip(CBClip->Checked()); });
  TLabel* LCBFadeCaption = MakeLabel(TabOptions, 8, 172, QStringLiteral("&Fade:"));
  CBFade = MakeAnimationCombo(TabOptions, 80, 168, 80, {"None", "In", "Out"});
  LCBFadeCaption->SetFocusControl(CBFade);
  CBFade->OnChange = Write([this](TTransformAnimation& A) {
    if (CBFade->ItemIndex() >= 0)
      A.SetFade(static_cast<TTransformFade>(CBFade->ItemIndex()));
  });

  MakeLabel(TabTarget, 8, 12, QStringLiteral("Target:"));
  CBTarget = MakeAnimationCombo(
      TabTarget, 80, 8, 130,
      {"Legend", "Series", "Series Marks", "Title", "Footer", "SubTitle", "SubFooter", "Axis", "Axis Title"});
  CBTarget->OnChange = [this](TObject*) {
    // The combo's order differs from the enum's, so the index goes through TransformTargets and is
    // not cast: entry 3, "Title", gives cpTitle.
    if (Animation && !CreatingForm && CBTarget->ItemIndex() >= 0)
      Animation->SetTarget(TransformTargets[CBTarget->ItemIndex()]);
    EnableCombos();
  };
  TLabel* LCBSeriesCaption = MakeLabel(TabTarget, 8, 40, QStringLiteral("S&eries:"));
  CBSeries = MakeAnimationCombo(TabTarget, 80, 36, 130, {});
  LCBSeriesCaption->SetFocusControl(CBSeries);
  CBSeries->OnChange = Write([this](TTransformAnimation& A) {
    if (CBSeries->ItemIndex() >= 0)
      A.SetSeries(dynamic_cast<TChartSeries*>(CBSeries->Items()->Objects(CBSeries->ItemIndex())));
  });
  TLabel* LCBAxesCaption = MakeLabel(TabTarget, 8, 68, QStringLiteral("&Axis:"));
  CBAxes = MakeAnimationCombo(TabTarget, 80, 64, 130, {});
  LCBAxesCaption->SetFocusControl(CBAxes);
  CBAxes->OnChange = Write([this](TTransformAnimation& A) {
    if (CBAxes->ItemIndex() >= 0)
      A.SetAxis(dynamic_cast<TChartAxis*>(CBAxes->Items()->Objects(CBAxes->ItemIndex())));
  });

  Gallery = new TChartGalleryPanel(this);
  Gallery->SetParent(TabGallery);
  Gallery->SetAlign(alClient);
  Gallery->SetColor(clWhite);
  Gallery->OnChangeChart = [this](TObject*) { GalleryChangeChart(); };
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  // The page opens on Options; the samples are not made until the Gallery tab is visited.
  PageControl1->SetActivePage(TabOptions);
}

TTransformEditor::~TTransformEditor()
{
  // The player's frames draw into the sample charts, which the page frees
  // after this body: the player and its animations must go first.
  if (IAnimate) {
    IAnimate->Stop();
    delete IAnimate;
    IAnimate = nullptr;
  }
  Gallery->FreeAllCharts();
  // Ends the listening on the listed chart, which may live longer than this page and would
  // otherwise keep a listener that is gone.
  MoveChartListener(this, this, FListedChart, nullptr);
}

String TTransformEditor::ClassName() const { return QStringLiteral("TTransformEditor"); }

// The order matters: the lists are filled first, then PrepareControls chooses the target and
// enables the list that goes with it. The player comes last and is made just once, however often
// the page is shown.
void TTransformEditor::DoShow()
{
  Animation = EditedObject<TTransformAnimation>(this);
  {
    const TPageFilling Filling(CreatingForm);
    CBSeries->Items()->Clear();
    CBAxes->Items()->Clear();
    // The page listens to the chart whose axes it lists, so that ZuzEvent hears of a single axis
    // leaving. With no animation, or one without a chart, the listening on the chart before ends.
    MoveChartListener(this, this, FListedChart, Animation ? Animation->Chart() : nullptr);
    if (Animation) {
      TCustomAxisPanel* Chart = Animation->Chart();
      FillAnimationSeries(CBSeries, Chart, Animation->Series());
      if (Chart)
        AddTransformAxes(CBAxes->Items(), Chart);
      // Added after the axes, so it stands first and the entries below keep their own objects.
      // When the animation's axis is not listed, the -1 found for it becomes this entry.
      CBAxes->Items()->InsertObject(0, ZuzMsg_All, nullptr);
      CBAxes->SetItemIndex(std::max(0, CBAxes->Items()->IndexOfObject(Animation->Axis())));
      WatchListedSeries(CBSeries);
      WatchAnimation(this, Animation);
    }
  }
  if (Animation)
    PrepareControls();
  else
    ShowWithoutAnimation();
  if (!IAnimate) {
    IAnimate = new TZuzAnimate(this);
    IAnimate->SetSpeed(20);
    IAnimate->SetLoop(true);
  }
  TForm::DoShow();
}

// Handles three losses: the animation, a listed series, and the listed chart, whose axes then
// leave the list. That loop runs from the end because DropFreedEntry takes entries out, which
// would shift the ones still to visit. The "(all)" entry has no object and stays.
void TTransformEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove) {
    const bool Edited = Animation != nullptr;
    ForgetFreed(this, Animation, AComponent, CBSeries);
    if (Edited && !Animation) {
      CBAxes->Items()->Clear();
      ShowWithoutAnimation();
    }
    // A chart's own axes go with it without telling of leaving one by one.
    if (AComponent == FListedChart)
      for (int32_t I = CBAxes->Items()->Count() - 1; I >= 0; --I)
        if (const TObject* Axis = CBAxes->Items()->Objects(I))
          DropFreedEntry(CBAxes, Axis);
    // Must follow the axis loop, which compares AComponent with FListedChart.
    ForgetFreedChart(FListedChart, AComponent);
  }
}

void TTransformEditor::ShowWithoutAnimation()
{
  // The max-zoom bar of a zoom-out transform let go of would write nowhere.
  SBMaxZoom->SetVisible(false);
  // No target chosen, and both target lists enabled, as designed: the
  // enabling followed the target of the animation let go of.
  CBTarget->SetItemIndex(-1);
  CBSeries->SetEnabled(true);
  CBAxes->SetEnabled(true);
}

// Acts on the axis-leaving event and ignores the rest. The chart lives on here, so one entry goes
// and the others stay.
void TTransformEditor::ZuzEvent(TZuzEvent* Event)
{
  if (const auto* E = dynamic_cast<const TZuzAxisLeavingEvent*>(Event))
    DropFreedEntry(CBAxes, E->Axis);
}

// Runs on show and again after a gallery choice, when the animation has changed behind the
// controls. The filling guard keeps the controls from writing the same values back one by one.
void TTransformEditor::PrepareControls()
{
  if (!Animation)
    return;
  const TPageFilling Filling(CreatingForm);
  CBTranslate->SetItemIndex(Animation->TranslateStyle());
  CBZoom->SetItemIndex(Animation->ZoomStyle());
  // Set directly, since the combo's handler need not run when the zoom entry stays the same.
  SBMaxZoom->SetVisible(Animation->ZoomStyle() == tzOut);
  SBMaxZoom->SetPosition(Animation->MaxZoom());
  CBRotate->SetChecked(Animation->RotateMax() != 0);
  CBScale->SetItemIndex(static_cast<int32_t>(Animation->Scale()));
  CBUseBounds->SetChecked(Animation->UseBounds());
  CBClip->SetChecked(Animation->Clip());
  CBFade->SetItemIndex(Animation->Fade());
  CBTarget->SetItemIndex(TransformTargetEntry(Animation->Target()));
  EnableCombos();
}

void TTransformEditor::EnableCombos()
{
  const int32_t I = CBTarget->ItemIndex();
  // With nothing chosen the index is -1, which must not reach the table; cpNone then disables both
  // lists. Entry 7, cpAxis, enables the axes and disables the series.
  const TChartClickedPartStyle T = I >= 0 ? TransformTargets[I] : cpNone;
  CBSeries->SetEnabled(T == cpSeries || T == cpSeriesMarks);
  CBAxes->SetEnabled(T == cpAxis || T == cpAxisTitle);
}

void TTransformEditor::PageControl1Change()
{
  // The player is made in DoShow, so a page change before the first show does nothing. Later,
  // leaving the gallery pauses the samples, and coming back continues them or, on the first visit,
  // builds them.
  if (!IAnimate)
    return;
  if (PageControl1->ActivePage() != TabGallery)
    IAnimate->Pause();
  else if (Gallery->ChartCount() > 0)
    IAnimate->Continue();
  else
    CreateGallery();
}

void TTransformEditor::AddSample(int32_t Style, const String& Title,
                                 const std::function<void(TTransformAnimation*)>& Setup)
{
  auto* C = new TGalleryChart(this);
  C->SetView3D(false);
  C->SetClipPoints(true);
  C->LeftAxis()->SetLabels(false);
  C->BottomAxis()->SetLabels(false);
  auto* S = new TLineSeries(C);
  C->AddSeries(S);
  // The count is still 0 for the first sample, because its chart joins the gallery further down.
  // That chart gets sample values and the later ones copy them, so the samples differ in their
  // transform alone.
  if (Gallery->ChartCount() == 0)
    S->FillSampleValues();
  else
    S->AssignValues(Gallery->Chart(0)->GetSeries(0));
  Gallery->Charts().push_back(C);
  C->SetHint(Title);
  C->Title()->SetCaption(Title);
  C->SetShowHint(true);
  auto* A = new TTransformAnimation(this);
  A->SetTarget(cpSeries);
  A->SetSeries(S);
  A->SetTranslateStyle(static_cast<TTransformTranslate>(Style));
  A->SetStartTime(TransformSampleStart);
  // Runs after the common settings, so a sample can add to them or override them.
  if (Setup)
    Setup(A);
  // One chart and one animation are added per call, in step. GalleryChangeChart finds the
  // animation by the chart's index, so neither list may get an entry without the other.
  IAnimate->Animations().Add(A);
  C->SetParent(Gallery);
  Gallery->FinishAdd(C, false);
}

void TTransformEditor::CreateGallery()
{
  Gallery->SetView3D(false);
  // Stops before the last entry, "None". The nine entries give eight samples with styles 0 to 7;
  // with the five added below, the gallery holds thirteen.
  for (int32_t I = 0; I + 1 < CBTranslate->Items()->Count(); ++I)
    AddSample(I, CBTranslate->Items()->Strings(I));
  AddSample(ttNone, QStringLiteral("Zoom In"), [](TTransformAnimation* A) { A->SetZoomStyle(tzIn); });
  AddSample(ttNone, QStringLiteral("Zoom Out"), [](TTransformAnimation* A) {
    A->SetZoomStyle(tzOut);
    A->SetMaxZoom(600);
  });
  AddSample(ttNone, QStringLiteral("Rotate"), [](TTransformAnimation* A) { A->SetRotateMax(360); });
  AddSample(ttNone, QStringLiteral("Scale Horiz."), [](TTransformAnimation* A) {
    A->SetScale(TTransformScale::tsHorizontal);
    A->SetTiming(atSquare);
  });
  AddSample(ttNone, QStringLiteral("Scale Vert."), [](TTransformAnimation* A) {
    A->SetScale(TTransformScale::tsVertical);
    A->SetTiming(atSquare);
  });
  Gallery->ResizeCharts();
  // Started once, after the samples and their animations are in place; later visits go through
  // Continue.
  IAnimate->Play(false, true);
}

void TTransformEditor::GalleryChangeChart()
{
  const int32_t I = Gallery->IndexOfChart(Gallery->SelectedChart());
  // The selection may be empty and the index is used in another list, so both ends of the range
  // are tested before the animation is fetched.
  if (!Animation || !IAnimate || I < 0 || I >= IAnimate->Animations().Count())
    return;
  Animation->AssignTransform(dynamic_cast<TTransformAnimation*>(IAnimate->Animations()[I]));
  // Shows the copied transform on the Options and Target pages, which would otherwise still show
  // the one before.
  PrepareControls();
}
