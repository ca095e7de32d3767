/*
 * Builds two forms that edit one chart animation in place: the first handles its duration, start
 * time, flags, title and timing curve, the second its range, colours or animated property. Showing
 * a form takes the animation from the form's Tag and copies its settings into the controls; from
 * then on each control's handler writes straight back, with no apply step. While code fills the
 * controls a flag is raised (CreatingForm in one form, IChanging in the other) so that the
 * handlers don't write those values back. The timing page draws one small chart per curve and runs
 * a dot along the selected one. The property page walks the published properties below a root
 * object as a tree and turns the chosen node and list item into a dotted path.
 */
#include "chart/editor/AnimationEditors.h"

#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Collection.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TreeView.h"
#include "platform/TypInfo.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace AnimationEditorsLocal {

// The references themselves are not read: their initialisers publish both form classes, with TForm
// as the parent, during static initialisation.
[[maybe_unused]] const TClassInfo& AnimationEditorClass = PublishClass<TAnimationEditor>("TAnimationEditor", "TForm");
[[maybe_unused]] const TClassInfo& AnimationEditorsClass =
    PublishClass<TAnimationEditors>("TAnimationEditors", "TForm");

// One sample per hundredth from 0 to 1 with both ends included, so a sample's index is also its
// percentage along the run: index 25 stands for fraction 0.25.
constexpr int32_t SamplePoints = 101;
// The dot rests here between its runs along the curve.
constexpr int32_t DotStart = 49;

// The user's number settings for the value boxes.
String NumberText(double Value) { return FloatToStr(Value); }
// Text that is no number, such as an empty box or a lone minus sign while typing, answers Current,
// so the setter gets the value it already has.
double NumberOr(const String& Text, double Current)
{
  double V = 0;
  return TryStrToFloat(Text.trimmed(), V) ? V : Current;
}

// A getter that throws counts as no object. IsValidObject rejects nullptr, so one failing property
// is left out of the tree instead of stopping the whole fill.
TPersistent* ObjectValue(TPersistent* Instance, const TPropInfo* P)
{
  try {
    return GetObjectProp(Instance, P);
  } catch (const Exception&) {
    return nullptr;
  }
}

} // namespace AnimationEditorsLocal

using namespace AnimationEditorsLocal;

// ---- TProperties ------------------------------------------------------------------------------

TProperties::TProperties(const TPersistent* AInstance)
{
  // Without an instance the list stays empty.
  if (!AInstance)
    return;
  Properties = GetPropList(AInstance);
  // The order is by name without regard to case; the tree's nodes and the property list both take
  // it over.
  std::sort(Properties.begin(), Properties.end(),
            [](const TPropInfo* A, const TPropInfo* B) { return CompareText(A->Name, B->Name) < 0; });
}

// The index is not checked: callers keep it from 0 to below Count().
bool TProperties::IsKind(int32_t Index, uint8_t Kind) const { return Properties[size_t(Index)]->Kind == Kind; }

// A colour is stored as an integer, so only the name of its type tells it from a plain number.
bool TProperties::IsColorProperty(int32_t Index) const
{
  return IsKind(Index, tkInteger) && Properties[size_t(Index)]->TypeName() == QLatin1String("TColor");
}

// A TColor property passes here too, because its kind is tkInteger; enumerations and sets have
// kinds of their own and don't.
bool TProperties::IsNumberProperty(int32_t Index) const
{
  return IsKind(Index, tkInteger) || IsKind(Index, tkInt64) || IsKind(Index, tkFloat);
}

// ---- TAnimationEditor -------------------------------------------------------------------------

TAnimationEditor::TAnimationEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Animation"));
  SetClientWidth(330);
  SetClientHeight(250);
  SetColor(clBtnFace);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabTiming = AddTabSheet(PageControl1, QStringLiteral("Timing"));

  TLabel* LEDurationCaption = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Duration:"));
  EDuration = MakeControl<TEdit>(TabOptions, 80, 8, 60, 21);
  LEDurationCaption->SetFocusControl(EDuration);
  EDuration->SetText(QStringLiteral("1"));
  MakeLabel(TabOptions, 146, 12, QStringLiteral("msec."));
  TLabel* LEStartTimeCaption = MakeLabel(TabOptions, 8, 40, QStringLiteral("&Start Time:"));
  EStartTime = MakeControl<TEdit>(TabOptions, 80, 36, 60, 21);
  LEStartTimeCaption->SetFocusControl(EStartTime);
  EStartTime->SetText(QStringLiteral("0"));
  MakeLabel(TabOptions, 146, 40, QStringLiteral("msec."));
  CBEnabled = MakeControl<TCheckBox>(TabOptions, 8, 66, 120, 19, QStringLiteral("&Enabled"));
  CBLoop = MakeControl<TCheckBox>(TabOptions, 8, 88, 120, 19, QStringLiteral("&Loop"));
  CBTwoWay = MakeControl<TCheckBox>(TabOptions, 140, 66, 120, 19, QStringLiteral("Two &Way"));
  CBInverted = MakeControl<TCheckBox>(TabOptions, 140, 88, 120, 19, QStringLiteral("&Inverted"));
  TLabel* LETitleCaption = MakeLabel(TabOptions, 8, 120, QStringLiteral("&Title:"));
  ETitle = MakeControl<TEdit>(TabOptions, 80, 116, 200, 21);
  LETitleCaption->SetFocusControl(ETitle);

  // The three edit boxes below report through this after storing a value; the check boxes don't.
  // They capture it by value, since this local is gone when the constructor returns.
  const auto Changed = [this] {
    if (FOnChanged)
      FOnChanged(Animation);
  };
  // Text that doesn't parse falls back to the current duration, so clearing the box before typing
  // a new number doesn't set it to 0. The Showing() test also ignores changes made before the form
  // is on screen.
  EDuration->OnChange = [this, Changed](TObject*) {
    if (!Animation || CreatingForm || !Showing())
      return;
    Animation->SetDuration(StrToIntDef(EDuration->Text().trimmed(), Animation->Duration()));
    Changed();
  };
  EStartTime->OnChange = [this, Changed](TObject*) {
    if (!Animation || CreatingForm || !Showing())
      return;
    Animation->SetStartTime(StrToIntDef(EStartTime->Text().trimmed(), Animation->StartTime()));
    Changed();
  };
  ETitle->OnChange = [this, Changed](TObject*) {
    if (!Animation || CreatingForm || !Showing())
      return;
    Animation->SetTitle(ETitle->Text());
    Changed();
  };
  CBEnabled->OnClick = [this](TObject*) {
    if (Animation && !CreatingForm)
      Animation->SetEnabled(CBEnabled->Checked());
  };
  CBLoop->OnClick = [this](TObject*) {
    if (Animation && !CreatingForm)
      Animation->SetLoop(CBLoop->Checked());
  };
  CBTwoWay->OnClick = [this](TObject*) {
    if (Animation && !CreatingForm)
      Animation->SetTwoWay(CBTwoWay->Checked());
  };
  CBInverted->OnClick = [this](TObject*) {
    if (Animation && !CreatingForm)
      Animation->SetInverted(CBInverted->Checked());
  };

  TLabel* LCBTimingCaption = MakeLabel(TabTiming, 8, 10, QStringLiteral("&Timing:"));
  // An item's index is cast to TAnimationTiming and back, so the order of these names must follow
  // the enumeration's. The easing names below are tied to TAnimationTimingStyle in the same way.
  CBTiming = MakeListControl<TComboBox>(TabTiming, 60, 6, 90, 21,
                                        {"Linear", "Sine", "Square", "Exp", "Cubic", "Back", "Bounce", "Elastic"});
  LCBTimingCaption->SetFocusControl(CBTiming);
  CBTiming->SetStyle(csDropDownList);
  CBTiming->SetItemIndex(0);
  TLabel* LCBEasingCaption = MakeLabel(TabTiming, 160, 10, QStringLiteral("&Easing:"));
  CBEasing = MakeListControl<TComboBox>(TabTiming, 210, 6, 90, 21, {"In", "Out", "In Out"});
  LCBEasingCaption->SetFocusControl(CBEasing);
  CBEasing->SetStyle(csDropDownList);
  CBEasing->SetItemIndex(0);
  Gallery = new TChartGalleryPanel(this);
  Gallery->SetParent(TabTiming);
  Gallery->SetBounds(4, 32, 314, 180);
  Gallery->SetNumCols(3);
  Gallery->SetView3D(false);
  Gallery->SetColor(clWhite);
  Gallery->OnChangeChart = [this](TObject*) { GalleryChange(); };
  // Before the gallery has charts the timing is stored directly. Afterwards the choice goes
  // through the gallery's selection, and GalleryChange stores it, so box, selected chart and
  // animation stay together.
  CBTiming->OnChange = [this](TObject*) {
    if (CreatingForm || CBTiming->ItemIndex() < 0)
      return;
    if (Gallery->ChartCount() == 0) {
      if (Animation)
        Animation->SetTiming(static_cast<TAnimationTiming>(CBTiming->ItemIndex()));
      return;
    }
    Gallery->SelectChart(Gallery->Chart(CBTiming->ItemIndex()));
  };
  // The easing changes the shape of every curve, so the charts are built anew. The dot's own
  // animation takes the easing as well, which makes the dot move with it.
  CBEasing->OnChange = [this](TObject*) {
    if (CreatingForm || CBEasing->ItemIndex() < 0)
      return;
    const auto Style = static_cast<TAnimationTimingStyle>(CBEasing->ItemIndex());
    if (Animation)
      Animation->SetTimingStyle(Style);
    if (IPointerAnim)
      IPointerAnim->SetTimingStyle(Style);
    CreateTimingGallery();
  };
  // The gallery is built on the first visit to the timing page. Leaving the page pauses a running
  // dot, and coming back continues it instead of building the charts again.
  PageControl1->OnChange = [this](TObject*) {
    if (PageControl1->ActivePage() == TabTiming) {
      if (Gallery->ChartCount() > 0 && IPointerAnim && IPointerAnim->GetAnimate()->Paused())
        IPointerAnim->GetAnimate()->Continue();
      else if (Gallery->ChartCount() == 0)
        CreateTimingGallery();
    } else if (IPointerAnim && IPointerAnim->GetAnimate()->Playing()) {
      IPointerAnim->GetAnimate()->Pause();
    }
  };
  PageControl1->SetActivePage(TabOptions);
}

// The player's frame handler captures this form, so it is stopped before the members it reaches
// are destroyed.
TAnimationEditor::~TAnimationEditor()
{
  if (IPointerAnim)
    IPointerAnim->GetAnimate()->Stop();
}

String TAnimationEditor::ClassName() const { return QStringLiteral("TAnimationEditor"); }

void TAnimationEditor::DoShow()
{
  // Only the first show takes the Tag: later the page hands animations over
  // through RefreshAnimation, and the first one may be gone by then.
  if (!FTagTaken && !Animation)
    RefreshAnimation(EditedObject<TZuzAnimation>(this));
  // Set on the first show even when RefreshAnimation had already supplied an animation, so a later
  // show doesn't read the Tag either.
  FTagTaken = true;
  TForm::DoShow();
}

// Makes AAnimation the edited one and loads the controls from it. With nullptr the controls keep
// what they show, but the handlers find no animation and write nothing.
void TAnimationEditor::RefreshAnimation(TZuzAnimation* AAnimation)
{
  Animation = AAnimation;
  if (!Animation)
    return;
  // Raised before the first control is set; otherwise the handlers would write back into the new
  // animation while the other controls still show the previous one's values.
  const TPageFilling Filling(CreatingForm);
  EDuration->SetText(IntToStr(Animation->Duration()));
  EStartTime->SetText(IntToStr(Animation->StartTime()));
  // Inside a sequence the start time can't be edited here; the box still shows it.
  EStartTime->SetEnabled(!(Animation->Parent() && Animation->Parent()->IsSequence()));
  CBEnabled->SetChecked(Animation->Enabled());
  CBLoop->SetChecked(Animation->Loop());
  CBTwoWay->SetChecked(Animation->TwoWay());
  CBInverted->SetChecked(Animation->Inverted());
  CBTiming->SetItemIndex(Animation->Timing());
  CBEasing->SetItemIndex(Animation->TimingStyle());
  // Charts already built show the previous animation's easing and selection, so they are replaced.
  // Without charts the page control's handler builds them when the timing page is opened.
  if (Gallery->ChartCount() > 0)
    CreateTimingGallery();
}

// The dot is the second series of a gallery chart, behind the curve. An index out of range, such
// as the -1 set during a rebuild, answers nullptr, so callers need no check of their own.
TPointSeries* TAnimationEditor::DotOf(int32_t Index) const
{
  if (Index < 0 || Index >= Gallery->ChartCount())
    return nullptr;
  TGalleryChart* C = Gallery->Chart(Index);
  return C->SeriesCount() > 1 ? dynamic_cast<TPointSeries*>(C->GetSeries(1)) : nullptr;
}

void TAnimationEditor::CreateTimingGallery()
{
  // A throwaway animation that serves only to evaluate the timing functions; the edited one isn't
  // touched while the curves are sampled.
  TZuzAnimation Temp(nullptr);
  // ItemIndex is -1 when nothing is chosen; the first entry stands in for it.
  Temp.SetTimingStyle(static_cast<TAnimationTimingStyle>(std::max(0, CBEasing->ItemIndex())));
  // Reset before the charts are freed, so that neither a frame nor GalleryChange looks for the old
  // dot in a chart that is gone or has been replaced.
  FDotIndex = -1;
  Gallery->FreeAllCharts();
  for (int32_t T = 0; T < CBTiming->Items()->Count(); ++T) {
    Temp.SetTiming(static_cast<TAnimationTiming>(T));
    auto* C = new TGalleryChart(this);
    C->SetView3D(false);
    C->Axes().SetVisible(false);
    C->BackWall()->SetVisible(true);
    auto* Curve = new TFastLineSeries(C);
    C->AddSeries(Curve);
    Curve->SetDrawAllPoints(true);
    for (int32_t I = 0; I < SamplePoints; ++I)
      Curve->AddXY(I, Temp.TimingFunction(float(I) * 0.01f));
    C->Title()->SetCaption(CBTiming->Items()->Strings(T));
    C->SetHint(CBTiming->Items()->Strings(T));
    C->SetShowHint(true);
    // Must be added after the curve: DotOf expects the dot at index 1 and PointerAnimFrame reads
    // the curve at index 0.
    auto* Dot = new TPointSeries(C);
    C->AddSeries(Dot);
    Dot->Pointer()->SetStyle(psCircle);
    Dot->AddXY(DotStart, Curve->YValues()->GetValue(DotStart));
    // Dots start hidden; GalleryChange shows the one in the selected chart.
    Dot->SetActive(false);
    C->SetParent(Gallery);
    Gallery->Charts().push_back(C);
    Gallery->FinishAdd(C, false);
  }
  // Created once and kept through later rebuilds. That works because its handler finds the dot
  // through FDotIndex at each frame and holds no pointer to a chart.
  if (!IPointerAnim) {
    IPointerAnim = std::make_unique<TZuzAnimation>(nullptr);
    TZuzAnimate* Player = IPointerAnim->GetAnimate();
    Player->SetSpeed(25);
    Player->SetLoop(true);
    IPointerAnim->SetStartTime(500);
    IPointerAnim->OnFrame = [this](TZuzAnimation* Sender, float Fraction) { PointerAnimFrame(Sender, Fraction); };
  }
  Gallery->ResizeCharts();
  Gallery->SelectChart(Gallery->Chart(std::max(0, CBTiming->ItemIndex())));
}

// Hides the previous dot, stores the timing of the newly selected chart and shows its dot. The
// index of the chart in the gallery is the timing's value, because CreateTimingGallery adds the
// charts in that order.
void TAnimationEditor::GalleryChange()
{
  if (TPointSeries* Old = DotOf(FDotIndex))
    Old->SetActive(false);
  const int32_t I = Gallery->IndexOfChart(Gallery->SelectedChart());
  if (I < 0)
    return;
  FDotIndex = I;
  {
    // Keeps the box's own handler from selecting the chart again while the box follows the
    // gallery; the scope ends before the animation is written.
    const TPageFilling Filling(CreatingForm);
    CBTiming->SetItemIndex(I);
  }
  if (Animation)
    Animation->SetTiming(static_cast<TAnimationTiming>(I));
  if (TPointSeries* Dot = DotOf(I))
    Dot->SetActive(true);
  if (IPointerAnim && !IPointerAnim->GetAnimate()->Playing())
    IPointerAnim->GetAnimate()->Play(false, true);
}

// Moves the dot to the curve sample nearest to Fraction. For example 0.256 gives 25.6, rounded to
// sample 26, and the height is read from the curve at index 26. The clamp to 0..100 keeps a
// fraction outside 0 to 1 from reading past the samples.
void TAnimationEditor::PointerAnimFrame(TZuzAnimation*, float Fraction)
{
  TPointSeries* Dot = DotOf(FDotIndex);
  if (!Dot || Dot->Count() == 0)
    return;
  const int32_t X = std::clamp(int32_t(RoundFloat(Fraction * 100)), 0, SamplePoints - 1);
  // Several frames can round to the same sample; the chart is repainted only when the dot really
  // moves.
  if (X == int32_t(Dot->XValues()->GetValue(0)))
    return;
  TGalleryChart* C = Gallery->Chart(FDotIndex);
  const double Y = C->GetSeries(0)->YValues()->GetValue(X);
  Dot->XValues()->SetValue(0, X);
  Dot->YValues()->SetValue(0, Y);
  C->Repaint();
}

// ---- TAnimationEditors ------------------------------------------------------------------------

TAnimationEditors::TAnimationEditors(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(250);
  SetColor(clBtnFace);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  TabNumber = AddTabSheet(PageControl1, QStringLiteral("Number"));
  TabColor = AddTabSheet(PageControl1, QStringLiteral("Color"));
  TabProperty = AddTabSheet(PageControl1, QStringLiteral("Property"));
  TabToggle = AddTabSheet(PageControl1, QStringLiteral("Toggle"));

  PageNumber = new TPageControl(this);
  PageNumber->SetParent(TabNumber);
  PageNumber->SetBounds(4, 4, 300, 110);
  TTabSheet* TabStart = AddTabSheet(PageNumber, QStringLiteral("Start"));
  TTabSheet* TabEnd = AddTabSheet(PageNumber, QStringLiteral("End"));
  TLabel* LEStartCaption = MakeLabel(TabStart, 8, 12, QStringLiteral("&Value:"));
  EStart = MakeControl<TEdit>(TabStart, 60, 8, 100, 21);
  LEStartCaption->SetFocusControl(EStart);
  CBUseStart = MakeControl<TCheckBox>(TabStart, 170, 10, 80, 19, QStringLiteral("&Use"));
  TLabel* LEEndCaption = MakeLabel(TabEnd, 8, 12, QStringLiteral("&Value:"));
  EEnd = MakeControl<TEdit>(TabEnd, 60, 8, 100, 21);
  LEEndCaption->SetFocusControl(EEnd);
  CBUseEnd = MakeControl<TCheckBox>(TabEnd, 170, 10, 80, 19, QStringLiteral("&Use"));
  CBKeepEnd = MakeControl<TCheckBox>(TabNumber, 8, 122, 160, 19, QStringLiteral("&Keep at finish"));

  // The handlers on this form look up the animation's kind when they run, so a control that
  // belongs to another kind does nothing.
  EStart->OnChange = [this](TObject*) {
    if (auto* N = dynamic_cast<TNumberAnimation*>(Animation); N && !IChanging)
      N->SetStartValue(NumberOr(EStart->Text(), N->StartValue()));
  };
  EEnd->OnChange = [this](TObject*) {
    if (auto* N = dynamic_cast<TNumberAnimation*>(Animation); N && !IChanging)
      N->SetEndValue(NumberOr(EEnd->Text(), N->EndValue()));
  };
  CBUseStart->OnClick = [this](TObject*) {
    if (auto* N = dynamic_cast<TRangePropertyAnimation*>(Animation); N && !IChanging)
      N->SetUseStartValue(CBUseStart->Checked());
  };
  CBUseEnd->OnClick = [this](TObject*) {
    if (auto* N = dynamic_cast<TRangePropertyAnimation*>(Animation); N && !IChanging)
      N->SetUseEndValue(CBUseEnd->Checked());
  };
  CBKeepEnd->OnClick = [this](TObject*) {
    if (auto* N = dynamic_cast<TRangePropertyAnimation*>(Animation); N && !IChanging)
      N->SetKeepEndValue(CBKeepEnd->Checked());
  };

  BStartColor = MakeControl<TButtonColor>(TabColor, 8, 8, 100, 25, QStringLiteral("&Start..."));
  BEndColor = MakeControl<TButtonColor>(TabColor, 8, 40, 100, 25, QStringLiteral("&End..."));
  BStartColor->OnClick = [this](TObject*) {
    if (auto* C = dynamic_cast<TColorsAnimation*>(Animation); C && !IChanging)
      C->SetStart(BStartColor->SymbolColor());
  };
  BEndColor->OnClick = [this](TObject*) {
    if (auto* C = dynamic_cast<TColorsAnimation*>(Animation); C && !IChanging)
      C->SetEnd(BEndColor->SymbolColor());
  };
  CBKeepEnd2 = MakeControl<TCheckBox>(TabColor, 8, 74, 160, 19, QStringLiteral("&Keep at finish"));
  CBKeepEnd2->OnClick = [this](TObject*) {
    if (auto* N = dynamic_cast<TRangePropertyAnimation*>(Animation); N && !IChanging)
      N->SetKeepEndValue(CBKeepEnd2->Checked());
  };
  TLabel* LCBMethodCaption = MakeLabel(TabColor, 8, 104, QStringLiteral("&Method:"));
  // The index is cast to TColorMethod, so the order of the names must follow that enumeration.
  CBMethod = MakeListControl<TComboBox>(TabColor, 60, 100, 80, 21, {"RGB", "HLS"});
  LCBMethodCaption->SetFocusControl(CBMethod);
  CBMethod->SetStyle(csDropDownList);
  CBMethod->SetItemIndex(0);
  CBMethod->OnChange = [this](TObject*) {
    if (auto* C = dynamic_cast<TColorsAnimation*>(Animation); C && !IChanging && CBMethod->ItemIndex() >= 0)
      C->SetMethod(static_cast<TColorsAnimation::TColorMethod>(CBMethod->ItemIndex()));
  };

  TLabel* LTreeView1Caption = MakeLabel(TabProperty, 8, 4, QStringLiteral("&Instance:"));
  TreeView1 = MakeControl<TTreeView>(TabProperty, 8, 20, 150, 190);
  LTreeView1Caption->SetFocusControl(TreeView1);
  TreeView1->SetReadOnly(true);
  TreeView1->SetHotTrack(true);
  TreeView1->SetHideSelection(false);
  TreeView1->OnChange = [this](TObject*, TTreeNode*) { TreeView1Change(); };
  TLabel* LPropsCaption = MakeLabel(TabProperty, 166, 4, QStringLiteral("&Property:"));
  LProps = MakeControl<TListBox>(TabProperty, 166, 20, 150, 190);
  LPropsCaption->SetFocusControl(LProps);
  LProps->OnClick = [this](TObject*) { LPropsClick(); };
  // The tree is filled when its page is first opened, since reading all the properties below the
  // root is work the other pages don't need.
  PageControl1->OnChange = [this](TObject*) {
    if (PageControl1->ActivePage() == TabProperty && TreeView1->NodeCount() == 0)
      FillProperties();
  };
}

TAnimationEditors::~TAnimationEditors() = default;

String TAnimationEditors::ClassName() const { return QStringLiteral("TAnimationEditors"); }

// Reads the animation from the Tag at each show and picks the pages that suit its kind.
void TAnimationEditors::DoShow()
{
  Animation = EditedObject<TZuzAnimation>(this);
  const TPageFilling Filling(IChanging);
  auto* Colors = dynamic_cast<TColorsAnimation*>(Animation);
  auto* Number = dynamic_cast<TNumberAnimation*>(Animation);
  const bool IsToggle = dynamic_cast<TToggleAnimation*>(Animation) != nullptr;
  TabColor->SetTabVisible(Colors != nullptr);
  // A colour animation may also pass the cast to a number animation, so colours are tested first
  // here and in the other places that choose by kind.
  TabNumber->SetTabVisible(Number && !Colors);
  TabToggle->SetTabVisible(IsToggle);
  PageControl1->SetActivePage(Colors ? TabColor : (Number ? TabNumber : TabProperty));
  if (Number && !Colors) {
    EStart->SetText(NumberText(Number->GetStartValue()));
    EEnd->SetText(NumberText(Number->GetEndValue()));
    CBUseStart->SetChecked(Number->UseStartValue());
    CBUseEnd->SetChecked(Number->UseEndValue());
    CBKeepEnd->SetChecked(Number->KeepEndValue());
  }
  if (Colors) {
    BStartColor->SetSymbolColor(TColor(Colors->GetStart()));
    BEndColor->SetSymbolColor(TColor(Colors->GetEnd()));
    CBKeepEnd2->SetChecked(Colors->KeepEndValue());
    CBMethod->SetItemIndex(Colors->Method());
  }
  TForm::DoShow();
  // Covers a form that opens on the property page, as it does for an animation that is neither
  // colour nor number; otherwise the page control's handler fills the tree.
  if (PageControl1->ActivePage() == TabProperty && TreeView1->NodeCount() == 0) {
    IChanging = false;
    FillProperties();
  }
}

// The object that property paths start from: the chart of a chart animation, else the animation's
// tag object. It is nullptr when there is no animation or the tag object is not a TPersistent.
TPersistent* TAnimationEditors::RootObject() const
{
  if (auto* C = dynamic_cast<TCustomAnimationChart*>(Animation))
    return C->Chart();
  return Animation ? dynamic_cast<TPersistent*>(Animation->FTagObject) : nullptr;
}

// Decides whether an object gets a node. The root is refused, so a property that points back to it
// doesn't start the walk over again.
bool TAnimationEditors::IsValidObject(TPersistent* Object) const
{
  if (!Object || Object == RootObject())
    return false;
  if (dynamic_cast<TCollection*>(Object))
    return true;
  const bool IsColor = dynamic_cast<TColorsAnimation*>(Animation) != nullptr;
  const bool IsNumber = !IsColor && dynamic_cast<TNumberAnimation*>(Animation) != nullptr;
  if (!IsColor && !IsNumber)
    return true;
  const TProperties P(Object);
  for (int32_t I = 0; I < P.Count(); ++I) {
    // One object-valued property is enough, without looking at what lies below it, so a node can
    // appear whose own property list stays empty.
    if (P.IsKind(I, tkClass))
      return true;
    if (IsColor ? P.IsColorProperty(I) : P.IsNumberProperty(I))
      return true;
  }
  return false;
}

// Adds the nodes below Node depth first. It also selects the first node whose object is the one
// the animation works on, unless a node is selected already.
void TAnimationEditors::FillNode(TTreeNode* Node, TPersistent* Object)
{
  auto* Prop = dynamic_cast<TPropertyAnimation*>(Animation);
  if (Prop && Object == Prop->Instance() && !TreeView1->Selected()) {
    Node->MakeVisible();
    TreeView1->SetSelected(Node);
  }
  const TProperties P(Object);
  for (int32_t I = 0; I < P.Count(); ++I) {
    if (!P.IsKind(I, tkClass))
      continue;
    TPersistent* Value = ObjectValue(Object, P.Properties[size_t(I)]);
    if (!IsValidObject(Value))
      continue;
    TTreeNode* Child = TreeView1->AddChild(Node, P.Properties[size_t(I)]->Name, Value);
    // Of a collection only the items are walked, not its own properties. Each item is added
    // without a test, so a node's position equals the item's index, which PathPrefix relies on.
    if (auto* List = dynamic_cast<TCollection*>(Value)) {
      for (int32_t K = 0; K < List->Count(); ++K) {
        TCollectionItem* Item = List->Items(K);
        TTreeNode* ItemNode = TreeView1->AddChild(Child, IntToStr(K), Item);
        FillNode(ItemNode, Item);
      }
    } else {
      FillNode(Child, Value);
    }
  }
}

void TAnimationEditors::FillProperties()
{
  // Selecting a node during the fill leads to TreeView1Change and on to LPropsClick; with the flag
  // raised that ends without changing the animation's path.
  const TPageFilling Filling(IChanging);
  TreeView1->BeginUpdate();
  {
    // The inner block makes the update end before the property list is filled, and the guard ends
    // it even if a property throws.
    const auto EndUpdate = qScopeGuard([this] { TreeView1->EndUpdate(); });
    TreeView1->Clear();
    if (TPersistent* Root = RootObject()) {
      auto* C = dynamic_cast<TComponent*>(Root);
      const String Caption = C && !C->Name().isEmpty() ? C->Name() : Root->ClassName();
      FillNode(TreeView1->AddChild(nullptr, Caption, Root), Root);
    }
  }
  // The list shows the selected node's properties, but only the user's
  // choice sets the path: the animation keeps what it animates.
  TreeView1Change();
}

// Objects are reached through the tree and methods can't be animated, so neither is listed. Kinds
// other than colour and number accept everything else.
bool TAnimationEditors::WantsProperty(const TProperties& P, int32_t Index) const
{
  if (P.IsKind(Index, tkClass) || P.IsKind(Index, tkMethod))
    return false;
  if (dynamic_cast<TColorsAnimation*>(Animation))
    return P.IsColorProperty(Index);
  if (dynamic_cast<TNumberAnimation*>(Animation))
    return P.IsNumberProperty(Index);
  return true;
}

// Lists the selected node's suitable properties and chooses one. Outside a fill the closing
// LPropsClick stores it, so picking another node points the animation at a property of that node
// at once.
void TAnimationEditors::TreeView1Change()
{
  LProps->Clear();
  TTreeNode* Node = TreeView1->Selected();
  auto* Object = Node ? dynamic_cast<TPersistent*>(Node->Data()) : nullptr;
  if (Object) {
    const TProperties P(Object);
    for (int32_t I = 0; I < P.Count(); ++I)
      if (WantsProperty(P, I))
        LProps->Items()->Add(P.Properties[size_t(I)]->Name);
  }
  // The item whose path is the animation's, else the first.
  int32_t I = -1;
  if (auto* Prop = dynamic_cast<TPropertyAnimation*>(Animation); Prop && Node) {
    const String Prefix = PathPrefix(Node);
    // What follows the prefix must be exactly a listed name. With the prefix "Legend.", a path
    // "Legend.Color" finds "Color", while "Legend.Font.Color" leaves "Font.Color", which is no
    // item, and the first one is taken.
    if (Prop->PropertyName().startsWith(Prefix))
      I = LProps->Items()->IndexOf(Prop->PropertyName().mid(Prefix.size()));
  }
  LProps->SetItemIndex(I >= 0 ? I : (LProps->Count() > 0 ? 0 : -1));
  LPropsClick();
}

// For a node Pen below the second item of a list Items the walk upwards meets Pen, 1 and Items and
// answers "Items.Item1.Pen.", ready for a property name. The root has no parent and adds nothing,
// so the root, like nullptr, gives an empty string.
String TAnimationEditors::PathPrefix(TTreeNode* Node) const
{
  // Relative to the root (the chart): each node below it is one segment,
  // an item of a list property "Item<index>" behind the list's name.
  QStringList Segments;
  for (TTreeNode* N = Node; N && N->Parent(); N = N->Parent()) {
    const bool IsListItem = dynamic_cast<TCollection*>(N->Parent()->Data()) != nullptr;
    Segments.prepend(IsListItem ? QStringLiteral("Item") + IntToStr(N->Index()) : N->Text());
  }
  return Segments.isEmpty() ? String() : Segments.join(QLatin1Char('.')) + QLatin1Char('.');
}

// Stores the chosen property as a path from the root. The instance is always the root, never the
// selected node's object, because the prefix already leads from the root to that node.
void TAnimationEditors::LPropsClick()
{
  auto* Prop = dynamic_cast<TPropertyAnimation*>(Animation);
  if (IChanging || !Prop)
    return;
  Prop->SetInst(RootObject());
  const int32_t I = LProps->ItemIndex();
  // A node without suitable properties clears the path, so the animation doesn't keep one from the
  // node selected before.
  if (I < 0) {
    Prop->SetProp(String());
    return;
  }
  Prop->SetProp(PathPrefix(TreeView1->Selected()) + LProps->Items()->Strings(I));
}
