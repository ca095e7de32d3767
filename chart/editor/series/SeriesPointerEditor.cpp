/*
 * Builds a tabbed page that edits one series pointer: its visibility, 3D look, shape, size,
 * colours, shadows and picture. FormShow takes the edited object, which is a pointer or a series,
 * finds the pointer and loads the controls from it; their handlers then write changes straight
 * back. IFilling and IChanging stop the check box, slider and size handlers from writing while the
 * page itself sets those controls. The sub-editors and the shape gallery are made when their sheet
 * is the open one, and are let go when the watched series is freed. The functions at the end embed
 * the page in a host or turn an existing one to another pointer.
 */
#include "chart/editor/series/SeriesPointerEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzServices.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/SubPages.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/VisualsEditor.h"
#include "chart/core/VisualsList.h"
#include "chart/series/PointSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "platform/ClassRegistry.h"
#include "platform/Canvas.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The reference itself is not read; it exists so that its initialiser registers the class under
// its name during static initialisation.
[[maybe_unused]] const TClassInfo& SeriesPointerEditorClass =
    PublishClass<TSeriesPointerEditor>("TSeriesPointerEditor", "TForm");

// The shapes in value order, as the style list names them.
constexpr std::array<const char*, 16> PointerStyleNames = {
    "Square",    "Circle",  "Triangle",      "Down Triangle",  "Cross",   "Diagonal Cross", "Star",  "Diamond",
    "Small Dot", "Nothing", "Left Triangle", "Right Triangle", "Hexagon", "Visual",         "Donut", "Arrow"};

// These shapes consist of strokes with no area to fill, so a hidden pen would leave nothing of
// them to see. DrawStyleItem asks this to decide when it must supply a pen of its own.
bool PointerStyleIsLines(TSeriesPointerStyle S)
{
  return S == psCross || S == psDiagCross || S == psStar || S == psSmallDot;
}
} // namespace

// The handlers attached here look up ThePointer or CustomSeries() at the moment an event arrives
// and capture neither. The same controls can therefore serve whichever pointer FormShow sets
// later, and write nothing when there is none.
TSeriesPointerEditor::TSeriesPointerEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(250);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PanelBottom = MakeEdgePanel(this, this, alBottom, 33);
  Button1 = MakeControl<TButton>(PanelBottom, 250, 4, 75, 25, QStringLiteral("Close"));
  Button1->OnClick = [this](TObject*) { Close(); };
  PanelBottom->SetVisible(false);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 250);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabStyle = AddTabSheet(PageControl1, QStringLiteral("Style"));
  TabSize = AddTabSheet(PageControl1, QStringLiteral("Size"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabShadow = AddTabSheet(PageControl1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl1, QStringLiteral("Emboss"));
  TabPicture = AddTabSheet(PageControl1, QStringLiteral("Picture"));
  TabVisual = AddTabSheet(PageControl1, QStringLiteral("Visual"));
  // The sheet stays hidden until FormShow knows the pointer's chart and can ask whether visuals
  // apply to it.
  TabVisual->SetTabVisible(false);

  // ---- Format ----
  CBDrawPoint = MakeControl<TCheckBox>(TabFormat, 8, 8, 120, 17, QStringLiteral("&Visible"));
  // Goes through SetPointerVisible, not straight to the pointer, because other controls are
  // enabled or greyed along with the visibility.
  CBDrawPoint->OnClick = [this](TObject*) {
    if (ThePointer && !IFilling)
      SetPointerVisible(CBDrawPoint->Checked());
  };
  CB3dPoint = MakeControl<TCheckBox>(TabFormat, 8, 30, 120, 17, QStringLiteral("&3D"));
  CB3dPoint->OnClick = [this](TObject*) {
    // Placed ahead of the guard on purpose: the dark option has to follow the 3D box even when the
    // page is being filled, while the write to the pointer below must not happen then.
    CBPoDark->SetEnabled(CB3dPoint->Enabled() && CB3dPoint->Checked());
    if (ThePointer && !IFilling)
      ThePointer->SetDraw3D(CB3dPoint->Checked());
  };
  CBPoDark = MakeControl<TCheckBox>(TabFormat, 24, 52, 120, 17, QStringLiteral("Dar&k 3D"));
  CBPoDark->OnClick = [this](TObject*) {
    if (ThePointer && !IFilling)
      ThePointer->SetDark3D(CBPoDark->Checked());
  };
  CBColorEach = MakeControl<TCheckBox>(TabFormat, 160, 8, 130, 17, QStringLiteral("&Color Each "));
  CBColorEach->OnClick = [this](TObject*) {
    if (CustomSeries() && !IFilling)
      CustomSeries()->SetColorEachPoint(CBColorEach->Checked());
  };
  CBIgnoreNulls = MakeControl<TCheckBox>(TabFormat, 160, 30, 130, 17, QStringLiteral("&Ignore nulls"));
  CBIgnoreNulls->OnClick = [this](TObject*) {
    if (CustomSeries() && !IFilling)
      CustomSeries()->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint);
  };
  TLabel* LTransp = MakeLabel(TabFormat, 8, 84, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabFormat, 8, 100, 160, 30, 0, 100, 5);
  LTransp->SetFocusControl(TBTransp);
  TBTransp->SetPageSize(5);
  LColorTransp = MakeLabel(TabFormat, 174, 106, QStringLiteral("0 %"));
  TBTransp->OnChange = [this](TObject*) {
    // The label follows the slider during a fill as well, so only the write below is guarded.
    LColorTransp->SetCaption(QStringLiteral("%1 %").arg(TBTransp->Position()));
    if (ThePointer && !IFilling)
      ThePointer->SetTransparency(static_cast<TZuzTransparency>(TBTransp->Position()));
  };

  // ---- Style ----
  auto* StyleTop = MakeEdgePanel(this, TabStyle, alTop, 32);
  TLabel* LStyle = MakeLabel(StyleTop, 8, 10, QStringLiteral("&Style:"));
  CBStyle = MakeControl<TComboFlat>(StyleTop, 60, 6, 150, 21);
  LStyle->SetFocusControl(CBStyle);
  CBStyle->SetStyle(csOwnerDrawFixed);
  CBStyle->SetDropDownCount(12);
  // Each item carries its style value in the object slot as a plain number cast to a pointer, so
  // nothing may dereference or free it. Sorting moves the items, so a list index is not a style:
  // "Arrow" has value 15 but sorts to index 0, and "Cross" has value 4 but sorts to index 2. Go
  // through StyleOfItem and ItemOfStyle to convert between the two.
  for (size_t I = 0; I < PointerStyleNames.size(); ++I)
    CBStyle->AddObject(QString::fromLatin1(PointerStyleNames[I]), reinterpret_cast<TObject*>(static_cast<intptr_t>(I)));
  CBStyle->SetSorted(true);
  CBStyle->OnDrawItem = [this](TWinControl*, int32_t Index, const TRect& R, TOwnerDrawState) {
    DrawStyleItem(Index, R);
  };
  CBStyle->OnChange = [this](TObject*) { CBStyleChange(); };
  StyleGallery = MakeControl<TChartGalleryPanel>(TabStyle, 4, 32, 318, 180);
  StyleGallery->SetAlign(alClient);
  StyleGallery->SetColor(clWhite);
  StyleGallery->SetView3D(false);
  StyleGallery->OnChangeChart = [this](TObject*) { StyleGalleryChange(); };
  // The sample shapes are sized from the panel's width, so they are worked out again whenever it
  // changes.
  StyleGallery->OnResize = [this](TObject*) { SizeGalleryPointers(); };

  // ---- Size ----
  LSize = MakeLabel(TabSize, 8, 12, QStringLiteral("&Size:"));
  std::tie(ESize, UDSize) = MakeEditUpDown(TabSize, 80, 8, 50, 0, 1000);
  LSize->SetFocusControl(ESize);
  // An unchanged value returns before SetSize, so it does not disturb a width and height that were
  // set separately. After a real change both are read back from the pointer, with IChanging raised
  // so that their own edit handlers do not write them a second time.
  ESize->OnChange = [this](TObject*) {
    if (!ThePointer || !Showing() || IChanging)
      return;
    const int32_t V = TypedUpDownValue(ESize, UDSize);
    if (V == ThePointer->Size())
      return;
    ThePointer->SetSize(V);
    const TPageFilling Filling(IChanging, TPageFilling::RestoreAtEnd);
    UDPointHorizSize->SetPosition(ThePointer->HorizSize());
    UDPointVertSize->SetPosition(ThePointer->VertSize());
  };
  LWidth = MakeLabel(TabSize, 8, 40, QStringLiteral("&Width:"));
  std::tie(SEPointHorizSize, UDPointHorizSize) = MakeEditUpDown(TabSize, 80, 36, 50, 1, 1000);
  LWidth->SetFocusControl(SEPointHorizSize);
  LHeight = MakeLabel(TabSize, 8, 68, QStringLiteral("&Height:"));
  std::tie(SEPointVertSize, UDPointVertSize) = MakeEditUpDown(TabSize, 80, 64, 50, 1, 1000);
  LHeight->SetFocusControl(SEPointVertSize);
  // Shared by the width and height boxes. The handlers below capture this lambda by value, since
  // it is a local of the constructor and would be gone by the time they run.
  const auto WriteHalfSize = [this](TEdit* E, TUpDown* U, bool Horiz) {
    if (!ThePointer || !Showing() || IChanging)
      return;
    const int32_t V = TypedUpDownValue(E, U);
    if (Horiz)
      ThePointer->SetHorizSize(V);
    else
      ThePointer->SetVertSize(V);
    // One overall size describes the pointer only when both directions agree. After typing a width
    // of 6 beside a height of 4 the Size box keeps its earlier figure; once the height is 6 too,
    // it is loaded from the pointer again.
    if (ThePointer->HorizSize() == ThePointer->VertSize()) {
      const TPageFilling Filling(IChanging);
      UDSize->SetPosition(ThePointer->Size());
    }
  };
  SEPointHorizSize->OnChange = [WriteHalfSize, this](TObject*) {
    WriteHalfSize(SEPointHorizSize, UDPointHorizSize, true);
  };
  SEPointVertSize->OnChange = [WriteHalfSize, this](TObject*) {
    WriteHalfSize(SEPointVertSize, UDPointVertSize, false);
  };
  std::tie(SEPointDepth, UDPointDepth) = MakeLabelledEditUpDown(TabSize, 8, 92, QStringLiteral("&Depth:"), 72, 0, 1000);
  SEPointDepth->OnChange = [this](TObject*) {
    if (ThePointer && Showing() && !IChanging)
      ThePointer->SetDepth(TypedUpDownValue(SEPointDepth, UDPointDepth));
  };
  TLabel* LUnits = MakeLabel(TabSize, 170, 12, QStringLiteral("&Units:"));
  // The order of the two entries matters: the handler casts the item index directly to
  // TPointerSizeUnits, and FormShow uses the pointer's units directly as an index.
  CBPointUnits = MakeListControl<TComboFlat>(TabSize, 210, 8, 90, 21, {"Pixels", "Axis"});
  LUnits->SetFocusControl(CBPointUnits);
  CBPointUnits->OnChange = [this](TObject*) {
    // An index of -1 means nothing is selected and must not be cast to a unit.
    if (ThePointer && Showing() && !IChanging && CBPointUnits->ItemIndex() >= 0) {
      ThePointer->SetSizeUnits(static_cast<TPointerSizeUnits>(CBPointUnits->ItemIndex()));
      ThePointer->Repaint();
    }
  };
  CBInflate = MakeControl<TCheckBox>(TabSize, 8, 126, 150, 17, QStringLiteral("Inflate &Margins"));
  CBInflate->OnClick = [this](TObject*) {
    if (ThePointer && !IFilling)
      ThePointer->SetInflateMargins(CBInflate->Checked());
  };

  // ---- Pattern and Border top panels ----
  PanelPattern = MakeEdgePanel(this, TabPattern, alTop, 28);
  CBDefBrushColor = MakeControl<TCheckBox>(PanelPattern, 8, 6, 120, 17, QStringLiteral("&Default Color"));
  CBDefBrushColor->OnClick = [this](TObject*) {
    if (!ThePointer || IFilling)
      return;
    // Ticking sets both the fill and the pen to clDefault. Unticking gives only the pen a real
    // colour, and only if it was still clDefault; that is enough for CheckDefColor to read the box
    // as unticked, because it wants both colours to be default.
    if (CBDefBrushColor->Checked()) {
      ThePointer->SetColor(clDefault);
      ThePointer->Pen()->SetColor(clDefault);
    } else if (ThePointer->Pen()->Color() == clDefault) {
      ThePointer->Pen()->SetColor(clBlack);
    }
    // The shapes in the style list are drawn in the pointer's colour, so the list has to be
    // painted again.
    CBStyle->Invalidate();
  };
  CBFullGradient = MakeControl<TCheckBox>(PanelPattern, 140, 6, 140, 17, QStringLiteral("Use &Full Gradient"));
  CBFullGradient->OnClick = [this](TObject*) {
    if (ThePointer && !IFilling)
      ThePointer->SetFullGradient(CBFullGradient->Checked());
  };
  PanelBorder = MakeEdgePanel(this, TabBorder, alTop, 40);
  TLabel* LDarkPen = MakeLabel(PanelBorder, 8, 12, QStringLiteral("&Dark Pen:"));
  TBDarkPen = MakeTrackBar(PanelBorder, 70, 4, 180, 30, -255, 255, 32);
  LDarkPen->SetFocusControl(TBDarkPen);
  TBDarkPen->OnChange = [this](TObject*) {
    if (ThePointer && !IFilling)
      ThePointer->SetDarkPen(TBDarkPen->Position());
  };
  PageControl1->SetActivePage(TabFormat);
}

TSeriesPointerEditor::~TSeriesPointerEditor() = default;

String TSeriesPointerEditor::ClassName() const { return QStringLiteral("TSeriesPointerEditor"); }

// Creates the page for a pointer and embeds it in AParent. It is owned by the parent's owner, or
// by the parent itself if that has none. WatchSeries finds the series through the edited object,
// so it must follow AddFormTo, which is handed the pointer.
TSeriesPointerEditor* TSeriesPointerEditor::InsertForm(TSeriesPointer* APointer, TWinControl* AParent)
{
  auto* Form = new TSeriesPointerEditor(AParent->Owner() ? AParent->Owner() : AParent);
  Form->ThePointer = APointer;
  AddFormTo(Form, AParent, APointer);
  Form->WatchSeries();
  return Form;
}

// Keeps FSeries in step with the series being edited, so that Notification can recognise when that
// series is freed.
void TSeriesPointerEditor::WatchSeries() { SetReference(FSeries, CustomSeries()); }

// Acts only when the freed component is the watched series. The pointer goes with its series, so
// ThePointer and the sub-editors working on its parts must all be dropped here. With ThePointer
// null the handlers stop writing, and with the sub-editor fields null PageControl1Change can make
// new ones once FormShow has a pointer again.
void TSeriesPointerEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, FSeries, AComponent, Operation))
    return;
  ThePointer = nullptr;
  DropEmbeddedParts(this);
  IPattern = nullptr;
  IBorder = nullptr;
  IShadow = nullptr;
  IEmboss = nullptr;
  IPicture = nullptr;
  IVisuals = nullptr;
}

// The edited object may be a pointer or a series, and it is looked up on each call, so the answer
// follows a change of Tag. The result is null for a pointer without a series and for an object of
// another kind, so callers have to test it.
TChartSeries* TSeriesPointerEditor::CustomSeries() const
{
  TObject* T = EditedObject(this);
  if (auto* P = dynamic_cast<TSeriesPointer*>(T))
    return P->Series();
  return dynamic_cast<TChartSeries*>(T);
}

// Turns a position in the sorted list into a style value. Positions outside the list give -1,
// which covers the -1 that the combo reports when nothing is selected.
int32_t TSeriesPointerEditor::StyleOfItem(int32_t Index) const
{
  if (Index < 0 || Index >= CBStyle->Items()->Count())
    return -1;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(CBStyle->Items()->Objects(Index)));
}

// The reverse of StyleOfItem, found by searching since sorting leaves no fixed relation between
// the two. An unknown style gives -1, which leaves the combo with no selection.
int32_t TSeriesPointerEditor::ItemOfStyle(int32_t Style) const
{
  for (int32_t I = 0; I < CBStyle->Items()->Count(); ++I)
    if (StyleOfItem(I) == Style)
      return I;
  return -1;
}

void TSeriesPointerEditor::DoShow()
{
  FormShow();
  TForm::DoShow();
}

// Loads the page from the edited object. It runs each time the form is shown, and
// ZuzShowPointerForm also calls it directly after changing Tag, so it has to cope with controls,
// sub-editors and a gallery left from another pointer.
void TSeriesPointerEditor::FormShow()
{
  WatchSeries();
  TObject* T = EditedObject(this);
  // Remembered so that the end of the method can tell whether the gallery was built for a
  // different pointer.
  TSeriesPointer* const Was = ThePointer;
  // A page shown with nothing in Tag edits no pointer: it writes nothing.
  ThePointer = nullptr;
  if (!T) {
    ZuzTranslateControl(this);
    return;
  }
  // Stays in force to the end of the method, so it also covers the final PageControl1Change.
  const TPageFilling Filling(IFilling);
  if (auto* P = dynamic_cast<TSeriesPointer*>(T)) {
    ThePointer = P;
    // These two options belong to the series, not to the pointer, so they are offered only when a
    // series was passed in.
    ShowControls(false, {CBColorEach, CBIgnoreNulls});
    CBColorEach->SetEnabled(false);
    CBIgnoreNulls->SetEnabled(false);
  } else if (auto* S = dynamic_cast<TChartSeries*>(T)) {
    // Only a TCustomSeries yields a pointer here. For another kind of series the two series
    // options above are still loaded and usable, while the rest of the page is left alone.
    auto* PS = dynamic_cast<TCustomSeries*>(S);
    ThePointer = PS ? PS->Pointer() : nullptr;
    ShowControls(true, {CBColorEach, CBIgnoreNulls});
    CBColorEach->SetEnabled(true);
    CBIgnoreNulls->SetEnabled(true);
    CBColorEach->SetChecked(S->ColorEachPoint());
    CBIgnoreNulls->SetChecked(S->TreatNulls() == tnIgnore);
  }
  if (!ThePointer)
    return;
  // Writes back the value just read; the call is made for its other effect, enabling or greying
  // the dependent controls.
  SetPointerVisible(ThePointer->Visible());
  CBDrawPoint->SetChecked(ThePointer->Visible());
  CB3dPoint->SetChecked(ThePointer->Draw3D());
  Enable3DPoint();
  {
    // The size boxes and the units list test IChanging, not IFilling, so they need this second
    // guard. Without it, loading Size first could write to the pointer and alter the width and
    // height before they are read.
    const TPageFilling Filling(IChanging);
    UDSize->SetPosition(ThePointer->Size());
    UDPointHorizSize->SetPosition(ThePointer->HorizSize());
    UDPointVertSize->SetPosition(ThePointer->VertSize());
    UDPointDepth->SetPosition(ThePointer->Depth());
    CBPointUnits->SetItemIndex(ThePointer->SizeUnits());
  }
  CBStyle->SetItemIndex(ItemOfStyle(ThePointer->Style()));
  CBInflate->SetChecked(ThePointer->InflateMargins());
  CBPoDark->SetChecked(ThePointer->Dark3D());
  TBDarkPen->SetPosition(ThePointer->DarkPen());
  CBFullGradient->SetChecked(ThePointer->FullGradient());
  CheckDefColor();
  TBTransp->SetPosition(ThePointer->Transparency());
  // Set here too, so the label is right even if the slider already stood at this position and
  // raised no change.
  LColorTransp->SetCaption(QStringLiteral("%1 %").arg(TBTransp->Position()));
  ShowSizeOptions(ThePointer->AllowChangeSize && !FSizeOptionsHidden);
  TabVisual->SetTabVisible(ZuzShowsVisualTab(ThePointer->Series() ? ThePointer->Series()->ParentChart() : nullptr));
  // Those put away as the page let go of an earlier pointer (shown with
  // none, or for another series, or that series freed) would stay out of
  // sight: they go, to be made again as their sheets open.
  FreePutAwaySubPage(IPattern);
  FreePutAwaySubPage(IBorder);
  FreePutAwaySubPage(IShadow);
  FreePutAwaySubPage(IEmboss);
  FreePutAwaySubPage(IPicture);
  FreePutAwaySubPage(IVisuals);
  // Sub-editors made for an earlier pointer edit this one from now on.
  if (IPattern)
    IPattern->RefreshBrush(ThePointer->Brush());
  if (IBorder)
    IBorder->RefreshPen(ThePointer->Pen());
  if (IShadow)
    IShadow->RefreshControls(ThePointer->Shadow());
  if (IEmboss)
    IEmboss->RefreshControls(ThePointer->Emboss());
  if (IPicture)
    IPicture->RefreshControls(ThePointer->Picture());
  // Visuals belong to the series. A pointer without one has nothing for this editor to show, so it
  // is deleted, and the field is cleared so that PageControl1Change does not take it for a live
  // editor.
  if (IVisuals) {
    if (ThePointer->Series()) {
      IVisuals->EditVisuals(ThePointer->Series()->Visuals());
    } else {
      delete IVisuals;
      IVisuals = nullptr;
    }
  }
  // The style gallery made for another pointer shows that pointer's
  // colour, view and choice: it is made again for this one.
  if (ThePointer != Was && StyleGallery->ChartCount() > 0)
    StyleGallery->FreeAllCharts();
  // The open sheet's editor, dropped with a freed series' pointer, is made
  // again at once for this one (the style gallery too).
  PageControl1Change();
  ZuzTranslateControl(this);
}

// The choice is remembered in a flag because FormShow decides again on every showing and would
// otherwise bring the controls back.
void TSeriesPointerEditor::HideSizeOptions()
{
  FSizeOptionsHidden = true;
  ShowSizeOptions(false);
}

// Covers width and height only; the overall Size box stays in view.
void TSeriesPointerEditor::ShowSizeOptions(bool Value)
{
  ShowControls(Value, {LWidth, SEPointHorizSize, UDPointHorizSize, LHeight, SEPointVertSize, UDPointVertSize});
}

// Sets the pointer's visibility and matches the controls to it. When turning on, the 3D boxes are
// left to Enable3DPoint, since being visible is not enough for them to apply; when turning off,
// both are simply greyed.
void TSeriesPointerEditor::SetPointerVisible(bool Value)
{
  if (ThePointer)
    ThePointer->SetVisible(Value);
  if (Value) {
    Enable3DPoint();
  } else {
    CB3dPoint->SetEnabled(false);
    CBPoDark->SetEnabled(false);
  }
  const std::array<TControl*, 7> Dependent = {CBInflate,       SEPointHorizSize, UDPointHorizSize, SEPointVertSize,
                                              UDPointVertSize, CBStyle,          CBDefBrushColor};
  EnableControls(Value, Dependent);
}

// The 3D option applies only if the pointer's chart is itself in 3D and the shape has a solid
// form: rectangle, triangle or down triangle. A circle qualifies only on a canvas that supports
// full rotation. The dark option also needs the 3D box ticked, so call this after that box or the
// style has changed.
void TSeriesPointerEditor::Enable3DPoint()
{
  bool Can = false;
  TCustomAxisPanel* Chart = ThePointer && ThePointer->Series() ? ThePointer->Series()->ParentChart() : nullptr;
  if (Chart && Chart->View3D()) {
    const TSeriesPointerStyle S = ThePointer->Style();
    Can = S == psRectangle || S == psTriangle || S == psDownTriangle ||
          (S == psCircle && Chart->InternalCanvas() && Chart->InternalCanvas()->SupportsFullRotation());
  }
  CB3dPoint->SetEnabled(Can);
  CBPoDark->SetEnabled(Can && CB3dPoint->Checked());
}

// Called from within FormShow's fill as well as on its own when the Format sheet opens, so the
// guard is asked to restore IFilling, not just clear it; clearing it early would let the rest of
// the fill write to the pointer.
void TSeriesPointerEditor::CheckDefColor()
{
  if (!ThePointer)
    return;
  const TPageFilling Filling(IFilling, TPageFilling::RestoreAtEnd);
  CBDefBrushColor->SetChecked(ThePointer->Color() == clDefault && ThePointer->Pen()->Color() == clDefault);
}

// The one path by which a choice in the list or in the gallery reaches the pointer. Enable3DPoint
// follows because the new shape may not allow 3D.
void TSeriesPointerEditor::CBStyleChange()
{
  const int32_t Style = StyleOfItem(CBStyle->ItemIndex());
  if (!ThePointer || Style < 0)
    return;
  ThePointer->SetStyle(static_cast<TSeriesPointerStyle>(Style));
  Enable3DPoint();
  // Gallery charts are added in list order, so the same index names the same shape in both.
  // ISelecting is raised because selecting a chart can call StyleGalleryChange, which would lead
  // straight back here.
  if (StyleGallery->ChartCount() > 0 && CBStyle->ItemIndex() < StyleGallery->ChartCount()) {
    ISelecting = true;
    const auto Done = qScopeGuard([this] { ISelecting = false; });
    StyleGallery->SelectChart(StyleGallery->Chart(CBStyle->ItemIndex()));
  }
}

void TSeriesPointerEditor::StyleGalleryChange()
{
  if (ISelecting || !StyleGallery->SelectedChart())
    return;
  CBStyle->SetItemIndex(StyleGallery->IndexOfChart(StyleGallery->SelectedChart()));
  CBStyleChange();
}

// Paints one list item: the shape in the pointer's own look, then its name. The colour falls back
// from the pointer's to the series' and then to black.
void TSeriesPointerEditor::DrawStyleItem(int32_t Index, const TRect& R)
{
  TCanvas* C = CBStyle->ItemCanvas();
  C->FillRect(R);
  const int32_t Style = StyleOfItem(Index);
  if (ThePointer && Style >= 0) {
    TColor Ink = ThePointer->Color();
    if (Ink == clDefault && ThePointer->Series())
      Ink = ThePointer->Series()->SeriesColor();
    if (Ink == clDefault)
      Ink = clBlack;
    TZuzCanvas3D Tmp;
    // The temporary canvas draws onto the list's canvas. It is detached again below, before it
    // goes out of scope.
    Tmp.SetReferenceCanvas(C);
    ThePointer->PrepareCanvas(&Tmp, Ink);
    if (PointerStyleIsLines(static_cast<TSeriesPointerStyle>(Style)) && !ThePointer->Pen()->Visible()) {
      Tmp.Pen()->SetStyle(psSolid);
      Tmp.Pen()->SetWidth(1);
      Tmp.Pen()->SetColor(Ink);
    }
    // The list's small shapes are in pixels whatever the pointer's units.
    const TPointerSizeUnits Units = ThePointer->SizeUnits();
    // This changes the live pointer for the length of one drawing call, so nothing may return
    // between here and the line that puts the units back.
    ThePointer->SetSizeUnits(suPixels);
    ThePointer->DrawPointer(&Tmp, false, R.Left + 6, R.Top + 8, 4, 4, Ink, static_cast<TSeriesPointerStyle>(Style));
    ThePointer->SetSizeUnits(Units);
    Tmp.SetReferenceCanvas(nullptr);
  }
  // With a clear brush the text is drawn without painting a background box over the item.
  C->Brush()->SetStyle(bsClear);
  if (Index >= 0 && Index < CBStyle->Items()->Count())
    C->TextOut(R.Left + 14, R.Top + 2, CBStyle->Items()->Strings(Index));
}

// Makes one small chart per list item, each with a single point in that item's style. It does
// nothing if charts are already there, so the gallery has to be emptied first to be rebuilt, as
// FormShow does for a new pointer.
void TSeriesPointerEditor::BuildStyleGallery()
{
  if (StyleGallery->ChartCount() > 0 || !ThePointer)
    return;
  TColor Ink = ThePointer->Color();
  if (Ink == clDefault && ThePointer->Series())
    Ink = ThePointer->Series()->SeriesColor();
  for (int32_t I = 0; I < CBStyle->Items()->Count(); ++I) {
    auto* C = new TGalleryChart(StyleGallery);
    // Repainting is held off while the chart is put together and turned on again once it has been
    // added.
    C->SetAutoRepaint(false);
    auto* S = new TPointSeries(C);
    S->SetParentChart(C);
    S->Add(0, String(), clDefault);
    S->Pointer()->SetStyle(static_cast<TSeriesPointerStyle>(StyleOfItem(I)));
    S->Pointer()->SetSize(14);
    if (Ink != clDefault && Ink != ZuzGalleryColor)
      S->SetSeriesColor(Ink);
    C->SetView3D(false);
    C->View3DOptions()->SetOrthogonal(true);
    C->Axes().Hide();
    C->Walls()->SetVisible(false);
    const String Text = CBStyle->Items()->Strings(I);
    C->SetHint(Text);
    C->SetShowHint(true);
    C->Title()->SetCaption(Text);
    StyleGallery->Charts().push_back(C);
    StyleGallery->FinishAdd(C, false);
    C->SetAutoRepaint(true);
  }
  StyleGallery->ResizeCharts();
  TCustomAxisPanel* Chart = ThePointer->Series() ? ThePointer->Series()->ParentChart() : nullptr;
  StyleGallery->SetView3D(Chart && Chart->View3D() && ThePointer->Draw3D());
  // Selects the chart matching the pointer's current style, now that the gallery has charts to
  // select from.
  CBStyleChange();
}

// Makes each sample a quarter of its column's width: a panel 400 wide with 4 columns gives 100 per
// column and a size of 25. The lower limit of 1 column avoids dividing by zero.
void TSeriesPointerEditor::SizeGalleryPointers()
{
  const int32_t Columns = std::max(1, StyleGallery->CalcNumCols());
  const int32_t Size = RoundInt32(StyleGallery->Width() / static_cast<double>(Columns) * 0.25);
  for (TGalleryChart* C : StyleGallery->Charts())
    if (auto* S = C->SeriesCount() > 0 ? dynamic_cast<TCustomSeries*>(C->GetSeries(0)) : nullptr)
      S->Pointer()->SetSize(Size);
}

// Makes the open sheet's editor the first time it is needed and leaves an existing one alone.
// FormShow calls this as well, because the sheet already open raises no change of its own.
void TSeriesPointerEditor::PageControl1Change()
{
  if (!ThePointer)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  if (Page == TabFormat) {
    CheckDefColor();
  } else if (Page == TabStyle) {
    if (StyleGallery->ChartCount() == 0)
      BuildStyleGallery();
    else
      CBStyle->Invalidate();
  } else if (Page == TabPattern && !IPattern) {
    IPattern = TBrushDialog::AddDialog(ThePointer->Brush(), TabPattern);
  } else if (Page == TabBorder && !IBorder) {
    IBorder = TPenDialog::InsertForm(ThePointer->Pen(), TabBorder);
  } else if (Page == TabShadow && !IShadow) {
    IShadow = TZuzShadowEditor::InsertForm(ThePointer->Shadow(), TabShadow);
  } else if (Page == TabEmboss && !IEmboss) {
    IEmboss = TZuzShadowEditor::InsertForm(ThePointer->Emboss(), TabEmboss);
  } else if (Page == TabPicture && !IPicture) {
    IPicture = TBackImageEditor::InsertForm(TabPicture, ThePointer->Picture());
  } else if (Page == TabVisual && !IVisuals && ThePointer->Series()) {
    IVisuals = new TVisualsEditor(this);
    IVisuals->SetAlign(alClient);
    IVisuals->OnChangedVisual = [this](TObject*) { ChangedVisual(); };
    AddFormTo(IVisuals, TabVisual, ThePointer->Series()->Visuals());
  }
}

// A series visual with a template switches the pointer to psVisual; without one there is no
// drawing to use, so the pointer goes back to a circle. The combo is then set to match.
void TSeriesPointerEditor::ChangedVisual()
{
  TChartSeries* S = ThePointer ? ThePointer->Series() : nullptr;
  if (!S)
    return;
  const TSeriesPointerStyle Style = S->Visuals()->Template() ? psVisual : psCircle;
  ThePointer->SetStyle(Style);
  CBStyle->SetItemIndex(ItemOfStyle(Style));
}

TForm* ZuzInsertPointerForm(TControl* AParent, TSeriesPointer* APointer, const String& ATabName)
{
  return TFormZuzSeries::InsertSeriesForm(AParent, ClassInfoFor<TSeriesPointerEditor>(), 1, ATabName, APointer);
}

// Returns the page for APointer, creating it if PointerForm is null. The caller should keep the
// result and pass it in next time. Null comes back when a page is needed but Page has no parent to
// hold it.
TCustomForm* ZuzShowPointerForm(TCustomForm* Page, TCustomForm* PointerForm, TSeriesPointer* APointer,
                                const String& ATabName)
{
  if (!PointerForm) {
    if (!Page->Parent())
      return nullptr;
    PointerForm = ZuzInsertPointerForm(Page->Parent(), APointer, ATabName);
    if (PointerForm)
      PointerForm->FreeNotification(Page);
    return PointerForm;
  }
  auto* Shown = dynamic_cast<TSeriesPointerEditor*>(PointerForm);
  // A form already on this pointer is returned as it is. For another pointer, the address is
  // converted to TObject* before it goes into Tag, because EditedObject reads it back as a TObject
  // and a derived address need not be the same.
  if (Shown && EditedObject(Shown) != static_cast<TObject*>(APointer)) {
    Shown->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(APointer)));
    Shown->FormShow();
  }
  return PointerForm;
}
