/*
 * Edits one chart's mouse buttons, wheel, zoom, scrolling, cursor, fonts, palette and hover
 * settings. The constructor builds the controls, DoShow fills them from the chart while Changing
 * is set, and their handlers then write choices straight to the chart, with no apply step. The
 * cursor, zoom pen, zoom brush and font parts are built when their tab is first opened. An edited
 * font has its OnChange taken over: ReleaseFont hands it back to a living font, ForgetFont drops
 * one that is going. Notification and ZuzEvent keep the held pointers in step as the chart or its
 * parts are freed.
 */
#include "chart/editor/GeneralEditor.h"

#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzPanning.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzShape.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/TypInfo.h"
#include "platform/WaitWatch.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace GeneralEditorLocal {

// Entries of the mouse button combos.
enum TButtonUse : int32_t { buZoom, buScroll, buNothing };

// The palette file dialogs' texts.
const char* const PaletteFilterOpen = "Color palette files|*.txt";
const char* const PaletteFilterSave = "Color Palette files|*.txt";

// The first font among Instance's published object properties other than
// Excluded, nested persistents (not components) searched depth first.
TZuzFont* FontOfPersistent(TPersistent* Instance, const TZuzFont* Excluded)
{
  // Callers pass on the result of a dynamic_cast, so null is an ordinary input here and means no
  // font.
  if (!Instance)
    return nullptr;
  // The order of the property list decides which font counts as the first when an object has
  // several.
  for (const TPropInfo* P : GetPropList(Instance)) {
    if (P->Kind != tkClass)
      continue;
    TPersistent* Value = GetObjectProp(Instance, P);
    if (!Value)
      continue;
    // A font is compared by address and is not searched itself: the excluded one is passed over
    // and the search goes on with the next property.
    if (auto* F = dynamic_cast<TZuzFont*>(Value)) {
      if (F != Excluded)
        return F;
      continue;
    }
    // A property holding a component is a link to another object with fonts of its own. Following
    // it would offer a font that does not belong to Instance, and nothing here would stop links
    // that lead round in a circle.
    if (dynamic_cast<TComponent*>(Value))
      continue;
    if (TZuzFont* F = FontOfPersistent(Value, Excluded))
      return F;
  }
  return nullptr;
}

// The font to leave out when a series is searched, since the marks have a row of their own. Null,
// for a series without marks, excludes nothing.
const TZuzFont* MarksFontOf(TChartSeries* S) { return S->Marks() ? S->Marks()->Font() : nullptr; }

// The palette's colour rows: a row dragged onto another row swaps the two
// colours. The dragged row is taken when the button goes down, as the
// selection may follow the pointer while it moves.
class TPaletteColorList : public TListBox {
public:
  explicit TPaletteColorList(TComponent* AOwner) : TListBox(AOwner) {}
  // Receives two row numbers. The second is read where the mouse is released and may be no row at
  // all, so the receiver checks it.
  std::function<void(int32_t From, int32_t To)> OnSwap;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override
  {
    TListBox::MouseDown(Button, Shift, X, Y);
    // Stored for a press with whichever button, and a press outside the rows overwrites the row of
    // an earlier drag.
    FDragFrom = ItemAtPos(TPoint{X, Y}, true);
    if (Button == mbLeft && FDragFrom >= 0)
      BeginDrag(false);
  }
  // Outside the rows, or back on the dragged row, nothing changes.
  bool DragOver(TObject* Source, int32_t X, int32_t Y) override
  {
    const int32_t Row = ItemAtPos(TPoint{X, Y}, true);
    return Source == this && FDragFrom >= 0 && Row >= 0 && Row != FDragFrom;
  }
  void DragDrop(TObject*, int32_t X, int32_t Y) override
  {
    if (OnSwap)
      OnSwap(FDragFrom, ItemAtPos(TPoint{X, Y}, true));
  }

private:
  // The row pressed last, below 0 when there is none; it stays set after a drop until the next
  // press.
  int32_t FDragFrom = -1;
};

// The mouse button a combo stands for, and the one it is paired with.
struct TButtonPair {
  TMouseButton Button;
  TMouseButton Paired;
};

} // namespace GeneralEditorLocal

using namespace GeneralEditorLocal;

// AChart may be null: the tabs are built all the same and the handlers then leave the chart alone.
// The controls hold no chart values until DoShow.
TFormZuzGeneral::TFormZuzGeneral(TComponent* AOwner, TCustomChart* AChart) : TForm(AOwner), TheChart(AChart)
{
  SetCaption(QStringLiteral("FormZuzGeneral"));
  SetClientWidth(460);
  SetClientHeight(320);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->SetDoubleBuffered(true);
  TabMouse = AddTabSheet(PageControl1, QStringLiteral("Mouse"));
  TabZoom = AddTabSheet(PageControl1, QStringLiteral("Zoom"));
  TabScroll = AddTabSheet(PageControl1, QStringLiteral("Scroll"));
  TabCursor = AddTabSheet(PageControl1, QStringLiteral("Cursor"));
  TabFonts = AddTabSheet(PageControl1, QStringLiteral("Fonts"));
  TabPalette = AddTabSheet(PageControl1, QStringLiteral("Palette"));
  TabHover = AddTabSheet(PageControl1, QStringLiteral("Hover"));
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  MakeMouseTab();
  MakeZoomTab();
  MakeScrollTab();
  MakeFontsTab();
  MakePaletteTab();
  CBHover = MakeControl<TCheckBox>(TabHover, 8, 8, 120, 19, QStringLiteral("&Visible"));
  CBHover->OnClick = [this](TObject*) {
    if (TheChart)
      TheChart->Hover()->SetVisible(CBHover->Checked());
  };
  PageControl1->SetActivePage(TabMouse);
  if (TheChart) {
    // Two links to the chart: the free notification leads to Notification when the chart goes, the
    // listener leads to ZuzEvent when an axis leaves it.
    TheChart->FreeNotification(this);
    TheChart->AddListener(this);
  }
}

// The chart and its fonts may outlive the page, and both hold a way back into it: the listener
// entry and the font's OnChange, which captures this. Both are taken back here; TheChart is null
// if the chart went first.
TFormZuzGeneral::~TFormZuzGeneral()
{
  if (TheChart)
    TheChart->RemoveListener(this);
  ReleaseFont();
}

void TFormZuzGeneral::ZuzEvent(TZuzEvent* Event)
{
  // A leaving axis takes two font rows with it, its own and its title's. While the page is being
  // destroyed the rows are of no more use and are left alone.
  if (dynamic_cast<TZuzAxisLeavingEvent*>(Event) && !(ComponentState() & csDestroying))
    ChartObjectsChanged();
}

// Handles two kinds of freed component: the chart, which empties what the page holds of it, and a
// series or tool, which takes only its own font rows away.
void TFormZuzGeneral::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || (ComponentState() & csDestroying))
    return;
  if (AComponent == TheChart) {
    // Cleared first, so that handlers set off by the steps below find no chart and write nothing.
    TheChart = nullptr;
    FFontOwners.clear();
    // ForgetFont and not ReleaseFont: the edited font goes with the chart, so its OnChange must
    // not be written any more.
    ForgetFont();
    LBFonts->Items()->Clear();
    // The zoom pen and brush lived in the chart too.
    if (IZoomPen)
      IZoomPen->RefreshPen(nullptr);
    if (IZoomBrush)
      IZoomBrush->RefreshBrush(nullptr);
    // The cursor editor stays, but its plain pointer to the chart must not outlive the chart.
    if (ICursorEdit)
      ICursorEdit->TheComponent = nullptr;
    return;
  }
  // The entry was stored while the component was whole, so the comparison needs nothing but its
  // address.
  const auto Owner = std::find_if(FFontOwners.begin(), FFontOwners.end(),
                                  [AComponent](const TFontOwner& O) { return O.Owner == AComponent; });
  if (Owner == FFontOwners.end())
    return;
  // Nothing of the chart is asked here: a chart frees its series while it
  // is itself half gone.
  for (TPersistent* Row : {Owner->Row, Owner->Marks}) {
    // A tool's entry has no marks, so its second pointer is null.
    if (!Row)
      continue;
    // The font being edited belongs to the object going away, so the editor and the hold on the
    // font go before the row does.
    if (Row == IFontObject)
      ForgetFont();
    // Counted downwards because a deletion moves the later rows up. Finding no row is normal: a
    // series without a font of its own is listed only by its marks.
    for (int32_t I = LBFonts->Count() - 1; I >= 0; --I)
      if (LBFonts->Items()->Objects(I) == Row)
        LBFonts->Items()->Delete(I);
  }
  FFontOwners.erase(Owner);
}

String TFormZuzGeneral::ClassName() const { return QStringLiteral("TFormZuzGeneral"); }

// ---- Mouse ----------------------------------------------------------------------

void TFormZuzGeneral::MakeMouseTab()
{
  auto* Buttons = MakeControl<TGroupBox>(TabMouse, 8, 8, 200, 110, QStringLiteral("Buttons:"));
  struct TRow {
    const char* Caption;
    TComboBox** Combo;
  };
  // The table holds the addresses of the member pointers, so one loop both builds the combos and
  // stores them in the page.
  const TRow Rows[] = {{"&Left:", &CBLeftButton}, {"&Middle:", &CBMidButton}, {"&Right:", &CBRightButton}};
  int32_t Y = 20;
  for (const TRow& R : Rows) {
    TLabel* LCCaption = MakeLabel(Buttons, 8, Y + 4, QString::fromLatin1(R.Caption));
    // The entries must stand in the order of TButtonUse, as the item index is compared with buZoom
    // (0), buScroll (1) and buNothing (2).
    TComboBox* C = MakeListControl<TComboBox>(Buttons, 70, Y, 110, 21, {"Zoom", "Scroll Axes", "Nothing"});
    LCCaption->SetFocusControl(C);
    C->SetStyle(csDropDownList);
    C->OnChange = [this, C](TObject*) { CheckMouseButton(C); };
    *R.Combo = C;
    Y += 28;
  }
  auto* Wheel = MakeControl<TGroupBox>(TabMouse, 220, 8, 200, 140, QStringLiteral("Wheel:"));
  struct TWheelRow {
    const char* Caption;
    TRadioButton** Button;
  };
  const TWheelRow Wheels[] = {{"&Nothing", &RBWheelNone},
                              {"&Scroll Axes", &RGWheelScroll},
                              {"&Zoom Data", &RGWheelData},
                              {"Zoom &Chart", &RGWheelChart}};
  Y = 20;
  for (const TWheelRow& W : Wheels) {
    TRadioButton* B = MakeControl<TRadioButton>(Wheel, 8, Y, 150, 19, QString::fromLatin1(W.Caption));
    B->OnClick = [this, B](TObject*) { WheelClick(B); };
    *W.Button = B;
    Y += 22;
  }
  // After four radio buttons Y is 20 + 4 * 22 = 108, which puts the box at 112, below the last of
  // them.
  CBInvWheel = MakeControl<TCheckBox>(Wheel, 8, Y + 4, 150, 19, QStringLiteral("&Inverted"));
  // Rewrites the style of the one wheel action now chosen. With "Nothing" chosen no branch
  // applies, and the tick counts once WheelClick picks an action.
  CBInvWheel->OnClick = [this](TObject*) {
    if (!TheChart || Changing)
      return;
    const TMouseWheelStyle Style = CBInvWheel->Checked() ? pmwInverted : pmwNormal;
    if (RGWheelScroll->Checked())
      TheChart->Panning()->SetMouseWheel(Style);
    else if (RGWheelData->Checked())
      TheChart->Zoom()->SetMouseWheel(Style);
    else if (RGWheelChart->Checked())
      TheChart->SetZoomWheel(Style);
  };
}

// Makes Button the only one ticked and gives the wheel to its action alone.
void TFormZuzGeneral::WheelClick(TRadioButton* Button)
{
  if (!TheChart || Changing)
    return;
  {
    // Ticking a button from code may raise its OnClick again; with Changing set, that nested call
    // returns at once. The block ends the filling before the chart is written.
    const TPageFilling Filling(Changing);
    for (TRadioButton* B : {RBWheelNone, RGWheelScroll, RGWheelData, RGWheelChart})
      B->SetChecked(B == Button);
  }
  // The three wheel actions are separate settings of the chart, so all are switched off before one
  // is set. Going from "Scroll Axes" to an inverted "Zoom Data" leaves panning and chart zoom at
  // pmwNone and the zoom at pmwInverted. For "Nothing" these three lines are the whole effect.
  TheChart->Panning()->SetMouseWheel(pmwNone);
  TheChart->Zoom()->SetMouseWheel(pmwNone);
  TheChart->SetZoomWheel(pmwNone);
  const TMouseWheelStyle Style = CBInvWheel->Checked() ? pmwInverted : pmwNormal;
  if (Button == RGWheelScroll)
    TheChart->Panning()->SetMouseWheel(Style);
  else if (Button == RGWheelData)
    TheChart->Zoom()->SetMouseWheel(Style);
  else if (Button == RGWheelChart)
    TheChart->SetZoomWheel(Style);
  CBInvWheel->SetEnabled(Button != RBWheelNone);
}

// Gives the combo's button its new use and moves a use it displaces to the paired button. With
// zoom on left and scroll on right, choosing "Scroll Axes" for left sets the scroll button to
// left, finds zoom there too and moves zoom to right, so the two trade places.
void TFormZuzGeneral::CheckMouseButton(TComboBox* Combo)
{
  if (!TheChart || Changing)
    return;
  // Each combo's button, and the button its displaced use moves to.
  const TButtonPair Pair = Combo == CBLeftButton    ? TButtonPair{mbLeft, mbRight}
                           : Combo == CBRightButton ? TButtonPair{mbRight, mbLeft}
                                                    : TButtonPair{mbMiddle, mbRight};
  auto ComboOf = [this](TMouseButton B) {
    return B == mbLeft ? CBLeftButton : B == mbRight ? CBRightButton : CBMidButton;
  };
  TZuzZoom* Zoom = TheChart->Zoom();
  // Read before the switch, because choosing scroll may turn panning on; the cases need to know
  // how it stood before.
  const bool Panning = TheChart->AllowPanning() != pmNone;
  switch (Combo->ItemIndex()) {
  case buZoom:
    Zoom->SetAllow(true);
    Zoom->SetMouseButton(Pair.Button);
    // The scroll button is moved even while scrolling is off, so that the two uses do not meet on
    // one button once it is switched on. The other combo shows the move only if scrolling is on.
    if (TheChart->ScrollMouseButton() == Pair.Button) {
      TheChart->SetScrollMouseButton(Pair.Paired);
      if (Panning)
        ComboOf(Pair.Paired)->SetItemIndex(buScroll);
    }
    break;
  case buScroll:
    // Only a chart without scrolling is switched to both directions; a horizontal or vertical mode
    // already chosen is kept.
    if (!Panning)
      TheChart->SetAllowPanning(pmBoth);
    TheChart->SetScrollMouseButton(Pair.Button);
    if (Zoom->MouseButton() == Pair.Button) {
      Zoom->SetMouseButton(Pair.Paired);
      if (Zoom->Allow())
        ComboOf(Pair.Paired)->SetItemIndex(buZoom);
    }
    break;
  // Switches off what this button does now, and leaves the stored button as it is. A button that
  // had no use changes nothing.
  case buNothing:
    if (Zoom->Allow() && Zoom->MouseButton() == Pair.Button)
      Zoom->SetAllow(false);
    if (Panning && TheChart->ScrollMouseButton() == Pair.Button)
      TheChart->SetAllowPanning(pmNone);
    break;
  // Reached when the combo has no entry selected; the refill below then shows what the chart
  // holds.
  default:
    break;
  }
  // Reads the combos back from the chart, which also clears the one that lost its use. If zoom
  // goes from left to middle while scroll is on right, no case touches the left combo, and this
  // call sets it to "Nothing".
  ShowButtonsZoomAndScroll();
}

// ---- Zoom and scroll ---------------------------------------------------------

void TFormZuzGeneral::MakeZoomTab()
{
  PageControl2 = new TPageControl(this);
  PageControl2->SetParent(TabZoom);
  PageControl2->SetAlign(alClient);
  PageControl2->SetDoubleBuffered(true);
  TabZoomOptions = AddTabSheet(PageControl2, QStringLiteral("Options"));
  TabZoomBorder = AddTabSheet(PageControl2, QStringLiteral("Border"));
  TabZoomPattern = AddTabSheet(PageControl2, QStringLiteral("Pattern"));
  // The pen and brush pages are built on the first visit to their tab and kept. They edit objects
  // inside the chart's zoom, so without a chart they are not built.
  PageControl2->OnChange = [this](TObject*) {
    if (!TheChart)
      return;
    if (PageControl2->ActivePage() == TabZoomBorder && !IZoomPen)
      IZoomPen = TPenDialog::InsertForm(TheChart->Zoom()->Pen(), TabZoomBorder);
    else if (PageControl2->ActivePage() == TabZoomPattern && !IZoomBrush)
      IZoomBrush = TBrushDialog::AddDialog(TheChart->Zoom()->Brush(), TabZoomPattern);
  };
  TTabSheet* T = TabZoomOptions;
  // Reads TheChart when called, not when the handler is made, so a handler must test TheChart
  // before it calls this.
  auto Zoom = [this] { return TheChart->Zoom(); };
  CBAllowZoom = MakeControl<TCheckBox>(T, 8, 8, 120, 19, QStringLiteral("&Allow"));
  // The dependent controls follow the tick even without a chart; only the write and the refill
  // need one.
  CBAllowZoom->OnClick = [this, Zoom](TObject*) {
    EnableZoomControls();
    if (!TheChart)
      return;
    Zoom()->SetAllow(CBAllowZoom->Checked());
    ShowButtonsZoomAndScroll();
  };
  CBAnimatedZoom = MakeControl<TCheckBox>(T, 8, 32, 120, 19, QStringLiteral("An&imated"));
  CBAnimatedZoom->OnClick = [this, Zoom](TObject*) {
    if (TheChart)
      Zoom()->SetAnimated(CBAnimatedZoom->Checked());
  };
  TLabel* LSEAniZoomStepsCaption = MakeLabel(T, 140, 36, QStringLiteral("&Steps:"));
  // The steps and the minimum pixels are whole numbers the zoom takes as
  // they come: the up-downs hold every value the zoom may have.
  constexpr int32_t AnyMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t AnyMax = std::numeric_limits<int32_t>::max();
  std::tie(SEAniZoomSteps, UDAniZoomSteps) = MakeEditUpDown(T, 200, 32, 50, AnyMin, AnyMax);
  LSEAniZoomStepsCaption->SetFocusControl(SEAniZoomSteps);
  UDAniZoomSteps->SetPosition(8);
  // Attached after the position is set, so the starting 8 is a display value that does not reach
  // the chart. Later, typed values count only while the page shows and is not being filled.
  SEAniZoomSteps->OnChange = [this, Zoom](TObject*) {
    if (TheChart && !Changing && Showing())
      Zoom()->SetAnimatedSteps(TypedUpDownValue(SEAniZoomSteps, UDAniZoomSteps));
  };
  TLabel* LEMinPixCaption = MakeLabel(T, 8, 64, QStringLiteral("&Minimum pixels:"));
  std::tie(EMinPix, UDMinPix) = MakeEditUpDown(T, 110, 60, 50, AnyMin, AnyMax);
  LEMinPixCaption->SetFocusControl(EMinPix);
  UDMinPix->SetPosition(16);
  EMinPix->OnChange = [this, Zoom](TObject*) {
    if (TheChart && !Changing && Showing())
      Zoom()->SetMinimumPixels(TypedUpDownValue(EMinPix, UDMinPix));
  };
  TLabel* LCBDirCaption = MakeLabel(T, 8, 94, QStringLiteral("&Direction:"));
  // The item index is cast straight to TZuzZoomDirection, so the entries must keep the order of
  // that type.
  CBDir = MakeListControl<TComboBox>(T, 110, 90, 100, 21, {"Horizontal", "Vertical", "Both"});
  LCBDirCaption->SetFocusControl(CBDir);
  CBDir->SetStyle(csDropDownList);
  CBDir->OnChange = [this, Zoom](TObject*) {
    if (TheChart && CBDir->ItemIndex() >= 0)
      Zoom()->SetDirection(static_cast<TZuzZoomDirection>(CBDir->ItemIndex()));
  };
  TLabel* LCBZoomMouseCaption = MakeLabel(T, 8, 122, QStringLiteral("M&ouse Button:"));
  // Left, Right, Middle is the order of TMouseButton, to which the index is cast. The Mouse tab
  // lists its rows as left, middle, right, so the two orders must not be mixed up.
  CBZoomMouse = MakeListControl<TComboBox>(T, 110, 118, 100, 21, {"Left", "Right", "Middle"});
  LCBZoomMouseCaption->SetFocusControl(CBZoomMouse);
  CBZoomMouse->SetStyle(csDropDownList);
  CBZoomMouse->OnChange = [this, Zoom](TObject*) {
    if (!TheChart || CBZoomMouse->ItemIndex() < 0)
      return;
    Zoom()->SetMouseButton(static_cast<TMouseButton>(CBZoomMouse->ItemIndex()));
    ShowButtonsZoomAndScroll();
  };
  // One row for each plain on/off option: where to store the box, its caption, its top, and the
  // zoom setter it drives.
  struct TBox {
    TCheckBox** Box;
    const char* Caption;
    int32_t Top;
    std::function<void(TZuzZoom*, bool)> Write;
  };
  const TBox Boxes[] = {
      {&CBUpLeft, "Zoom on &Up Left drag", 150, [](TZuzZoom* Z, bool V) { Z->SetUpLeftZooms(V); }},
      {&CBHistory, "&Historical unzoom", 172, [](TZuzZoom* Z, bool V) { Z->SetHistory(V); }},
      {&CBZoomAspect, "&Keep aspect ratio", 194, [](TZuzZoom* Z, bool V) { Z->SetKeepAspectRatio(V); }},
      {&CBFullRepaint, "&Full Repaint", 216, [](TZuzZoom* Z, bool V) { Z->SetFullRepaint(V); }},
  };
  for (const TBox& B : Boxes) {
    TCheckBox* Box = MakeControl<TCheckBox>(T, 8, B.Top, 200, 19, QString::fromLatin1(B.Caption));
    // Write is copied into the handler, because the table it comes from is local and gone by the
    // time the box is clicked.
    Box->OnClick = [this, Box, Write = B.Write](TObject*) {
      if (TheChart)
        Write(TheChart->Zoom(), Box->Checked());
    };
    *B.Box = Box;
  }
}

// Greys what depends on zooming being allowed. The boxes for historical unzoom, aspect ratio and
// full repaint are not in the list and stay usable.
void TFormZuzGeneral::EnableZoomControls()
{
  const bool On = CBAllowZoom->Checked();
  for (TControl* C :
       {static_cast<TControl*>(CBAnimatedZoom), static_cast<TControl*>(SEAniZoomSteps),
        static_cast<TControl*>(UDAniZoomSteps), static_cast<TControl*>(EMinPix), static_cast<TControl*>(UDMinPix),
        static_cast<TControl*>(CBDir), static_cast<TControl*>(CBZoomMouse), static_cast<TControl*>(CBUpLeft)})
    C->SetEnabled(On);
}

void TFormZuzGeneral::MakeScrollTab()
{
  // The index becomes a TPanningMode by a cast, and FillButtonsZoomAndScroll sets it back from
  // that type, so the order of the entries must match.
  RGPanning = MakeListControl<TRadioGroup>(TabScroll, 8, 8, 140, 110, {"&None", "&Horizontal", "&Vertical", "&Both"},
                                           QStringLiteral("Allow Scroll:"));
  RGPanning->OnClick = [this](TObject*) {
    if (!TheChart || RGPanning->ItemIndex() < 0)
      return;
    TheChart->SetAllowPanning(static_cast<TPanningMode>(RGPanning->ItemIndex()));
    ShowButtonsZoomAndScroll();
  };
  TLabel* LCBScrollMouseCaption = MakeLabel(TabScroll, 160, 16, QStringLiteral("&Mouse Button:"));
  CBScrollMouse = MakeListControl<TComboBox>(TabScroll, 260, 12, 100, 21, {"Left", "Right", "Middle"});
  LCBScrollMouseCaption->SetFocusControl(CBScrollMouse);
  CBScrollMouse->SetStyle(csDropDownList);
  // Changing the scroll button here also changes what the Mouse tab shows, hence the refill.
  CBScrollMouse->OnChange = [this](TObject*) {
    if (!TheChart || CBScrollMouse->ItemIndex() < 0)
      return;
    TheChart->SetScrollMouseButton(static_cast<TMouseButton>(CBScrollMouse->ItemIndex()));
    ShowButtonsZoomAndScroll();
  };
  CBInsideBounds = MakeControl<TCheckBox>(TabScroll, 160, 44, 140, 19, QStringLiteral("&Inside Bounds"));
  CBInsideBounds->OnClick = [this](TObject*) {
    if (TheChart)
      TheChart->Panning()->SetInsideBounds(CBInsideBounds->Checked());
  };
}

// Builds the cursor editor on the first call and returns the same one afterwards. The chart's
// cursor is read at that first call, and the default cursor stands in when there is no chart.
TMouseCursorEdit* TFormZuzGeneral::CheckCursorEdit()
{
  if (!ICursorEdit) {
    ICursorEdit = new TMouseCursorEdit(this);
    ICursorEdit->TheCursor = TheChart ? TheChart->Cursor() : crDefault;
    ICursorEdit->TheComponent = TheChart;
    ICursorEdit->OnChange = [this](TObject*) {
      if (!TheChart)
        return;
      // Both cursors are written, so that the chart's original cursor agrees with the one just
      // chosen.
      TheChart->SetCursor(ICursorEdit->TheCursor);
      TheChart->SetOriginalCursor(ICursorEdit->TheCursor);
    };
    AddFormTo(ICursorEdit, TabCursor);
  }
  return ICursorEdit;
}

// ---- Fonts ----------------------------------------------------------------------

void TFormZuzGeneral::MakeFontsTab()
{
  TPanel* Top = MakeEdgePanel(this, TabFonts, alTop, 30);
  CBAllFonts = MakeControl<TCheckBox>(Top, 8, 6, 100, 19, QStringLiteral("&All Fonts"));
  // Ticked, it selects the whole list; unticked, it leaves just the chart title's row. If no row
  // has that caption, the index is below 0 and nothing stays selected.
  CBAllFonts->OnClick = [this](TObject*) {
    if (Changing)
      return;
    const int32_t Title = LBFonts->Items()->IndexOf(ZuzMsg_Title);
    for (int32_t I = 0; I < LBFonts->Count(); ++I)
      LBFonts->SetSelected(I, CBAllFonts->Checked() || I == Title);
    // The font edited is a selected row's: one left unselected here would
    // go on being edited, and changed with the rows the user sees chosen.
    const int32_t Edited = IFontObject ? LBFonts->Items()->IndexOfObject(IFontObject) : -1;
    if (Edited < 0 || !LBFonts->Selected(Edited))
      LBFontsClick();
  };
  TLabel* LCBZoomTextCaption = MakeLabel(Top, 120, 10, QStringLiteral("Zoom &Text:"));
  CBZoomText = MakeListControl<TComboBox>(Top, 190, 6, 80, 21, {"Manual", "No", "Auto"});
  LCBZoomTextCaption->SetFocusControl(CBZoomText);
  CBZoomText->SetStyle(csDropDownList);
  // Its last two lines run without a chart too: the percentage can be typed only for "Manual".
  // DoShow calls this handler directly to get that state.
  CBZoomText->OnChange = [this](TObject*) {
    if (TheChart && CBZoomText->ItemIndex() >= 0)
      TheChart->View3DOptions()->SetZoomText(static_cast<TCanvasZoomText>(CBZoomText->ItemIndex()));
    ETextSize->SetEnabled(CBZoomText->ItemIndex() == ztManual);
    UDTextSize->SetEnabled(CBZoomText->ItemIndex() == ztManual);
  };
  // A percentage from 1 to 2000 that the arrows change in steps of 5.
  std::tie(ETextSize, UDTextSize) = MakeEditUpDown(Top, 280, 6, 50, 1, 2000);
  UDTextSize->SetIncrement(5);
  UDTextSize->SetPosition(100);
  MakeLabel(Top, 350, 10, QStringLiteral("%"));
  ETextSize->OnChange = [this](TObject*) {
    if (TheChart && !Changing && Showing())
      TheChart->View3DOptions()->SetFontZoom(TypedUpDownValue(ETextSize, UDTextSize));
  };
  LBFonts = new TListBox(this);
  LBFonts->SetParent(TabFonts);
  LBFonts->SetAlign(alLeft);
  LBFonts->SetWidth(150);
  LBFonts->SetMultiSelect(true);
  // Sorting means a row's position says nothing about the order in which GetChartObjects listed
  // it, so rows are found by their object or caption.
  LBFonts->SetSorted(true);
  LBFonts->OnClick = [this](TObject*) { LBFontsClick(); };
  PanelFont = MakeEdgePanel(this, TabFonts, alClient, 0);
}

// Pairs captions with the chart's objects. WithFonts leaves out series and tools without a font of
// their own. FillFonts and ChartObjectsChanged must ask with the same setting, as the second
// compares its answer with the rows the first made.
void TFormZuzGeneral::GetChartObjects(TCustomChart* AChart, TStringList* List, bool WithFonts)
{
  List->AddObject(ZuzMsg_Legend, AChart->Legend());
  List->AddObject(ZuzMsg_LegendTitle, AChart->Legend()->Title());
  List->AddObject(ZuzMsg_Title, AChart->Title());
  List->AddObject(ZuzMsg_Foot, AChart->Foot());
  List->AddObject(ZuzMsg_SubTitle, AChart->SubTitle());
  List->AddObject(ZuzMsg_SubFoot, AChart->SubFoot());
  for (int32_t I = 0; I < AChart->SeriesCount(); ++I) {
    TChartSeries* S = AChart->GetSeries(I);
    const String Name = SeriesTitleOrName(S);
    // The marks' font does not count for the series: a series whose only font is that one gets
    // just the marks row below.
    if (!WithFonts || FontOfPersistent(S, MarksFontOf(S)))
      List->AddObject(Name, S);
    List->AddObject(Name + QStringLiteral(" (") + ZuzMsg_Marks + QLatin1Char(')'), S->Marks());
  }
  for (TZuzCustomTool* T : AChart->Tools().Items()) {
    if (WithFonts && !FontOfPersistent(T, nullptr))
      continue;
    // A tool without a name is listed by its description.
    List->AddObject(T->Name().isEmpty() ? T->Description() : T->Name(), T);
  }
  struct TAxisRow {
    const String* Name;
    TChartAxis* Axis;
  };
  const TAxisRow Axes[] = {{&ZuzMsg_LeftAxis, AChart->LeftAxis()},         {&ZuzMsg_RightAxis, AChart->RightAxis()},
                           {&ZuzMsg_TopAxis, AChart->TopAxis()},           {&ZuzMsg_BottomAxis, AChart->BottomAxis()},
                           {&ZuzMsg_DepthTopAxis, AChart->DepthTopAxis()}, {&ZuzMsg_DepthAxis, AChart->DepthAxis()}};
  auto AddAxis = [List](const String& Name, TChartAxis* Axis) {
    List->AddObject(Name, Axis);
    List->AddObject(Name + QStringLiteral(" (") + ZuzMsg_AxisTitle + QLatin1Char(')'), Axis->Title());
  };
  for (const TAxisRow& A : Axes)
    AddAxis(*A.Name, A.Axis);
  // Starts after the six axes listed above and numbers the rest from 0, so the axis at index 6 is
  // shown as "Custom axis 0".
  for (int32_t I = 6; I < AChart->Axes().Count(); ++I)
    AddAxis(ZuzTranslateString(QStringLiteral("Custom axis")) + QLatin1Char(' ') + IntToStr(I - 6),
            AChart->Axes().Get(I));
}

// The font a row stands for. Shapes, marks and axes name theirs directly, an axis giving its
// labels' font. A series is searched without its marks' font, so its two rows edit different
// fonts. Other objects are searched in full, and null gives null.
TZuzFont* TFormZuzGeneral::SelectedFont(TPersistent* AObject)
{
  if (auto* Shape = dynamic_cast<TZuzShape*>(AObject))
    return Shape->Font();
  if (auto* Marks = dynamic_cast<TSeriesMarks*>(AObject))
    return Marks->Font();
  if (auto* Axis = dynamic_cast<TChartAxis*>(AObject))
    return Axis->LabelsFont();
  if (auto* S = dynamic_cast<TChartSeries*>(AObject))
    return FontOfPersistent(S, MarksFontOf(S));
  return FontOfPersistent(AObject, nullptr);
}

void TFormZuzGeneral::FillFonts()
{
  // A list with rows is taken as filled, so a caller that wants it rebuilt must clear it first, as
  // ChartObjectsChanged does.
  if (!TheChart || LBFonts->Count() > 0)
    return;
  TStringList Rows;
  GetChartObjects(TheChart, &Rows, true);
  for (int32_t I = 0; I < Rows.Count(); ++I)
    LBFonts->Items()->AddObject(Rows.Strings(I), Rows.Objects(I));
  // Series and tools may be freed while the page lives (on the editor's
  // series list and tools page); their rows must go with them.
  for (const TFontOwner& O : FFontOwners)
    O.Owner->RemoveFreeNotification(this);
  // Notification drops the entry of a freed series or tool, so the owners released in the loop
  // above still exist.
  FFontOwners.clear();
  for (int32_t I = 0; I < TheChart->SeriesCount(); ++I) {
    TChartSeries* S = TheChart->GetSeries(I);
    // The marks are noted beside the series now, because Notification may not ask a series for
    // them while it is being freed. Series without a font row are noted too, for the sake of their
    // marks row.
    FFontOwners.push_back({S, S, S->Marks()});
  }
  for (TZuzCustomTool* T : TheChart->Tools().Items())
    FFontOwners.push_back({T, T, nullptr});
  for (const TFontOwner& O : FFontOwners)
    O.Owner->FreeNotification(this);
  ZuzTranslateControl(LBFonts);
  if (LBFonts->CanFocus())
    LBFonts->SetFocus();
  // Starts the page on the chart title's font. The click handler is called by hand, so loading the
  // font does not depend on the list reporting a selection made from code.
  const int32_t Title = LBFonts->Items()->IndexOf(ZuzMsg_Title);
  LBFonts->ClearSelection();
  if (Title >= 0)
    LBFonts->SelectItem(Title);
  LBFontsClick();
}

// Ends the editing of a font that still exists: its earlier OnChange is put back before the
// pointers are dropped. The font editor itself is kept for the next row.
void TFormZuzGeneral::ReleaseFont()
{
  if (IFont)
    IFont->OnChange = OldChange;
  IFont = nullptr;
  IFontObject = nullptr;
  OldChange = nullptr;
  IBackup.reset();
}

// Ends the editing of a font that is freed or being freed, so the font is not touched. The editor
// was filled from that font and is deleted with it; LBFontsClick makes a new one when a row is
// next chosen.
void TFormZuzGeneral::ForgetFont()
{
  IFont = nullptr;
  IFontObject = nullptr;
  OldChange = nullptr;
  IBackup.reset();
  delete IFontEditor;
  IFontEditor = nullptr;
}

// Rebuilds the font rows if the chart no longer has the same objects. An empty list means the
// Fonts tab has not been filled yet, and opening it will do that.
void TFormZuzGeneral::ChartObjectsChanged()
{
  if (LBFonts->Count() == 0)
    return;
  TStringList Now;
  if (TheChart)
    GetChartObjects(TheChart, &Now, true);
  // Equal counts and every object found mean the same set. Positions are not compared, as the list
  // is sorted by caption.
  bool Same = Now.Count() == LBFonts->Count();
  for (int32_t I = 0; Same && I < Now.Count(); ++I)
    Same = LBFonts->Items()->IndexOfObject(Now.Objects(I)) >= 0;
  if (Same)
    return;
  // The edited object's address is looked up among the chart's present objects: found, its font
  // lives and gets its handler back; not found, the font may be gone and must not be touched.
  if (IFont && Now.IndexOfObject(IFontObject) >= 0)
    ReleaseFont();
  else
    ForgetFont();
  // FillFonts returns early on a list with rows, so it has to be emptied first.
  LBFonts->Items()->Clear();
  FillFonts();
}

void TFormZuzGeneral::LBFontsClick()
{
  // Comes first so that the previous font gets its handler back whatever follows, including when
  // no row is selected or the new row has no font.
  ReleaseFont();
  // A Ctrl+click that unselects a row leaves the caret on it: the font
  // edited is a selected row's, never that one's.
  const int32_t Index = LBFonts->SelectedIndex();
  if (Index < 0)
    return;
  auto* Object = dynamic_cast<TPersistent*>(LBFonts->Items()->Objects(Index));
  IFont = SelectedFont(Object);
  if (!IFont)
    return;
  IFontObject = Object;
  // A copy of the font as it is before editing. ChangedFont compares with it to find out which
  // attribute the user changed.
  IBackup = std::make_unique<TZuzFont>();
  IBackup->Assign(IFont);
  if (!IFontEditor) {
    IFontEditor = new TZuzFontEditor(this);
    IFontEditor->SetAlign(alClient);
    AddFormTo(IFontEditor, PanelFont);
  }
  IFontEditor->RefreshControls(IFont);
  // The handler is taken over after the editor has been filled, so that filling is not mistaken
  // for a change by the user. The earlier handler is kept, to be called on each change and put
  // back by ReleaseFont.
  OldChange = IFont->OnChange;
  IFont->OnChange = [this](TObject*) { ChangedFont(); };
}

// Spreads a change of the edited font to the other selected rows. With a title font going from
// size 8 to 12 and a bold legend font of size 10 also selected, the legend gets size 12 and stays
// bold, since only the size differs from the backup.
void TFormZuzGeneral::ChangedFont()
{
  // Both are copied because ReleaseFont below clears the members, while the earlier handler still
  // has to be called with this font.
  TZuzFont* Font = IFont;
  const TNotifyEvent Chained = OldChange;
  // A change made while the page is hidden does not come from its editor: the hook is given up,
  // and the earlier handler hears of the change as it would have without the page.
  if (!Showing()) {
    ReleaseFont();
    if (Chained)
      Chained(Font);
    return;
  }
  const TZuzFont* B = IBackup.get();
  for (int32_t I = 0; I < LBFonts->Count(); ++I) {
    if (!LBFonts->Selected(I))
      continue;
    TZuzFont* Other = SelectedFont(dynamic_cast<TPersistent*>(LBFonts->Items()->Objects(I)));
    // The edited font's own row is normally among those selected and is passed over here.
    if (!Other || Other == Font)
      continue;
    // Only what changed on the edited font reaches the others.
    if (Font->Name() != B->Name())
      Other->SetName(Font->Name());
    if (Font->Size() != B->Size())
      Other->SetSize(Font->Size());
    if (Font->Style() != B->Style())
      Other->SetStyle(Font->Style());
    if (Font->Color() != B->Color())
      Other->SetColor(Font->Color());
    if (Font->InterCharSize() != B->InterCharSize())
      Other->SetInterCharSize(Font->InterCharSize());
    // The edited font's shadow, its state before the change, and the shadow to be brought into
    // line.
    TZuzShadow* S = Font->Shadow();
    TZuzShadow* SB = IBackup->Shadow();
    TZuzShadow* SO = Other->Shadow();
    if (S->HorizSize() != SB->HorizSize())
      SO->SetHorizSize(S->HorizSize());
    if (S->VertSize() != SB->VertSize())
      SO->SetVertSize(S->VertSize());
    if (S->Color() != SB->Color())
      SO->SetColor(S->Color());
    if (S->Visible() != SB->Visible())
      SO->SetVisible(S->Visible());
    if (S->Transparency() != SB->Transparency())
      SO->SetTransparency(S->Transparency());
    if (S->Smooth() != SB->Smooth())
      SO->SetSmooth(S->Smooth());
    // Of the gradient only its visibility is carried over; the other font keeps the rest of its
    // own.
    if (Font->Gradient()->Visible() != IBackup->Gradient()->Visible())
      Other->Gradient()->SetVisible(Font->Gradient()->Visible());
  }
  // The next change is measured from here. Without this, a size changed once would be written to
  // the other fonts again with each later change of colour or style.
  IBackup->Assign(Font);
  if (Chained)
    Chained(Font);
}

// ---- Palette --------------------------------------------------------------------

void TFormZuzGeneral::MakePaletteTab()
{
  TLabel* LLBPaletteCaption = MakeLabel(TabPalette, 8, 8, QStringLiteral("Color &palette:"));
  LBPalette = new TListBox(this);
  LBPalette->SetParent(TabPalette);
  LBPalette->SetBounds(8, 26, 130, 200);
  LLBPaletteCaption->SetFocusControl(LBPalette);
  LBPalette->OnClick = [this](TObject*) {
    if (!TheChart || Changing || LBPalette->ItemIndex() < 0)
      return;
    // The first row stands for index -1 and the others follow one behind, so row 3 sets index 2.
    TheChart->SetColorPaletteIndex(LBPalette->ItemIndex() - 1);
    FillColors();
    TheChart->Invalidate();
  };
  CBCustom = MakeControl<TCheckBox>(TabPalette, 150, 8, 90, 19, QStringLiteral("&Custom"));
  CBCustom->OnClick = [this](TObject*) {
    if (!TheChart || Changing)
      return;
    // Index -2 marks a custom palette. Unticking goes back to the row still selected in the
    // palette list, or to the first row, index -1, if none is.
    if (CBCustom->Checked()) {
      TheChart->SetColorPaletteIndex(-2);
    } else {
      const int32_t Row = LBPalette->ItemIndex();
      TheChart->SetColorPaletteIndex(Row >= 0 ? Row - 1 : -1);
      if (Row < 0)
        LBPalette->SetItemIndex(0);
    }
    CheckCustomPalette();
    FillColors();
    TheChart->Invalidate();
  };
  auto* Colors = new TPaletteColorList(this);
  Colors->OnSwap = [this](int32_t From, int32_t To) { SwapColors(From, To); };
  LBColors = Colors;
  LBColors->SetParent(TabPalette);
  LBColors->SetBounds(150, 30, 120, 200);
  LBColors->SetCursor(crHandPoint);
  // Both lists reach down to 30 pixels above the tab's bottom.
  TabPalette->OnResize = [this](TObject*) {
    const int32_t Height = std::max(0, TabPalette->ClientHeight() - 30);
    LBPalette->SetHeight(Height);
    LBColors->SetHeight(Height);
  };
  // The rows are drawn by OnDrawItem, so the numbers stored as their text serve only to make up
  // the count.
  LBColors->SetStyle(TCustomListBox::lbOwnerDrawFixed);
  LBColors->SetItemHeight(16);
  LBColors->OnDrawItem = [this](TWinControl*, int32_t Index, const TRect& R, TOwnerDrawState) {
    // The colours are looked up at each drawing, so a changed colour needs a repaint, not new
    // rows. The list may have more rows than the palette has colours for a moment, hence the range
    // test.
    const std::vector<TColor> Colors = CurrentColors();
    if (Index < 0 || Index >= static_cast<int32_t>(Colors.size()))
      return;
    TCanvas* C = LBColors->ItemCanvas();
    C->Brush()->SetColor(Colors[static_cast<size_t>(Index)]);
    C->FillRect(TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2});
  };
  LBColors->OnClick = [this](TObject*) { EnableColorButtons(); };
  LBColors->OnDblClick = [this](TObject*) { EditColor(); };
  struct TButtonRow {
    TSpeedButton** Button;
    const char* Caption;
    const char* Hint;
    int32_t Left, Top;
    std::function<void()> Click;
  };
  // The two move buttons have no caption or hint here; DoShow loads arrow pictures into them.
  const TButtonRow Buttons[] = {
      {&SBAddColor, "+", "Add Color", 280, 30, [this] { AddColor(); }},
      {&SBDeleteColor, "-", "Delete Color", 306, 30, [this] { DeleteColor(); }},
      {&SBEditColor, "...", "Change Color", 332, 30, [this] { EditColor(); }},
      {&BMoveUP, "", "", 280, 58, [this] { MoveColor(true); }},
      {&BMoveDown, "", "", 306, 58, [this] { MoveColor(false); }},
      {&SBLoad, "Load", "Load palette", 280, 86, [this] { LoadPalette(); }},
      {&SBSave, "Save", "Save palette", 332, 86, [this] { SavePalette(); }},
  };
  for (const TButtonRow& B : Buttons) {
    TSpeedButton* S = MakeControl<TSpeedButton>(TabPalette, B.Left, B.Top, 24, 22, QString::fromLatin1(B.Caption));
    // "Load" and "Save" have four letters and get 48 pixels; "..." has three and keeps the 24 of
    // the small buttons.
    if (QLatin1String(B.Caption).size() > 3)
      S->SetWidth(48);
    S->SetHint(QString::fromLatin1(B.Hint));
    // The click action is copied out of the local table, which does not outlive this method.
    S->OnClick = [Click = B.Click](TObject*) { Click(); };
    *B.Button = S;
  }
  LColor = MakeControl<TLabel>(TabPalette, 280, 116, 80, 13, String());
  GroupColors = MakeControl<TGroupBox>(TabPalette, 280, 136, 170, 130, QStringLiteral("Colors:"));
  const char* Bars[] = {"&Luminance:", "&Hue:", "&Saturation:"};
  TTrackBar** Targets[] = {&SBLum, &SBHue, &SBSat};
  for (int32_t I = 0; I < 3; ++I) {
    // Each bar under its caption, the first caption clear of the group's.
    TLabel* LTCaption = MakeLabel(GroupColors, 6, 20 + I * 36, QString::fromLatin1(Bars[I]));
    // The middle position, 0, means no shift. The bars stand at 34, 70 and 106, each 14 pixels
    // below its caption.
    TTrackBar* T = MakeTrackBar(GroupColors, 6, 34 + I * 36, 155, 20, -128, 128, 32);
    LTCaption->SetFocusControl(T);
    // CheckCustomPalette puts the bars back to 0 with Changing set; that must not count as a shift
    // of the colours.
    T->OnChange = [this](TObject*) {
      if (!Changing)
        ShiftColors();
    };
    *Targets[I] = T;
  }
}

// The colours the page shows, from the first source that has some: the chart's own list, the named
// palette for an index above 0, else the global default list. A custom palette (-2) with an empty
// list therefore shows the defaults. Without a chart the result is empty.
std::vector<TColor> TFormZuzGeneral::CurrentColors() const
{
  if (!TheChart)
    return {};
  if (!TheChart->ColorPalette.empty())
    return TheChart->ColorPalette;
  if (TheChart->ColorPaletteIndex() > 0) {
    TColorArray Named;
    ColorPalettes().GetPalette(TheChart->ColorPaletteIndex(), Named);
    return Named;
  }
  return ZuzColorPalette;
}

void TFormZuzGeneral::FillPaletteList()
{
  LBPalette->Items()->Clear();
  ColorPalettes().AddTo(LBPalette->Items(), true);
  const int32_t Index = TheChart->ColorPaletteIndex();
  // Indexes 0 and -1 both select the first row, -2 (custom) selects none, and the others move up
  // by one: index 4 selects row 5.
  LBPalette->SetItemIndex(Index == 0 || Index == -1 ? 0 : Index == -2 ? -1 : Index + 1);
}

// Rebuilds the colour rows and keeps the selection where it can.
void TFormZuzGeneral::FillColors()
{
  const int32_t Keep = LBColors->ItemIndex();
  LBColors->Items()->Clear();
  for (size_t I = 0; I < CurrentColors().size(); ++I)
    LBColors->Items()->Add(IntToStr(static_cast<int32_t>(I)));
  // With row 9 selected and only 5 colours left, row 4 is selected. An empty list or no earlier
  // selection gives -1.
  LBColors->SetItemIndex(std::min(Keep, LBColors->Count() - 1));
  EnableColorButtons();
}

// Brings the controls in line with whether the palette is custom. It needs a chart, which the
// callers have tested.
void TFormZuzGeneral::CheckCustomPalette()
{
  const bool Custom = TheChart->ColorPaletteIndex() == -2;
  {
    // Also called from DoShow, which is filling the page itself: the flag is put back to what it
    // was, not simply cleared, so the outer filling stays in force.
    const TPageFilling Filling(Changing, TPageFilling::RestoreAtEnd);
    CBCustom->SetChecked(Custom);
    LBPalette->SetEnabled(!Custom);
    GroupColors->SetEnabled(Custom);
    for (TTrackBar* T : {SBLum, SBHue, SBSat}) {
      T->SetEnabled(Custom);
      T->SetPosition(0);
    }
  }
  // The bars stand at 0 now, so the present colours become the base from which ShiftColors works.
  if (Custom)
    ISaved = CurrentColors();
  EnableColorButtons();
}

void TFormZuzGeneral::FlagCustomPalette()
{
  // Called before a change to the colours, to turn whatever palette is in use into a custom one.
  // The list may differ in length afterwards, which is why callers test their row against it
  // again.
  if (TheChart->ColorPaletteIndex() != -2) {
    TheChart->SetColorPaletteIndex(-2);
    CheckCustomPalette();
  }
  // An empty custom palette shows the colours the chart falls back to: a
  // change to them makes that list the chart's own, so that every button
  // acts on the rows the user sees.
  if (TheChart->ColorPalette.empty())
    TheChart->ColorPalette = CurrentColors();
}

void TFormZuzGeneral::AfterColorsChanged()
{
  // The base for the colour bars must match the new list in length and order, so it is taken again
  // before the rows are rebuilt.
  ISaved = CurrentColors();
  TheChart->ColorPaletteChanged();
  FillColors();
  TheChart->Invalidate();
}

// Also works without a chart, where CurrentColors is empty and the caption is cleared.
void TFormZuzGeneral::EnableColorButtons()
{
  const int32_t Row = LBColors->ItemIndex();
  const bool Custom = TheChart && TheChart->ColorPaletteIndex() == -2;
  // Deleting and changing need just a row, as they turn the palette into a custom one themselves.
  // Moving is offered only when it already is custom and there is a neighbour on that side.
  SBDeleteColor->SetEnabled(Row >= 0);
  SBEditColor->SetEnabled(Row >= 0);
  BMoveUP->SetEnabled(Custom && Row > 0);
  BMoveDown->SetEnabled(Custom && Row >= 0 && Row < LBColors->Count() - 1);
  const std::vector<TColor> Colors = CurrentColors();
  // The top byte of the colour is cut off. A TColor keeps red in its lowest byte, so pure red
  // reads 0000FF here.
  LColor->SetCaption(Row >= 0 && Row < static_cast<int32_t>(Colors.size())
                         ? IntToHex(static_cast<uint32_t>(Colors[static_cast<size_t>(Row)]) & 0xFFFFFF, 6)
                         : String());
}

void TFormZuzGeneral::AddColor()
{
  if (!TheChart)
    return;
  TColor C = clWhite;
  // The program may free the chart, and the page with it, while a dialog
  // waits.
  const TWaitWatch Lives(this);
  // The order of the tests matters: if the page was freed while the dialog waited, TheChart is a
  // member of a dead object and must not be read, so Lives is asked first.
  if (!EditColorDialog(this, C, {}) || Lives.Freed() || !TheChart)
    return;
  FlagCustomPalette();
  TheChart->ColorPalette.push_back(C);
  AfterColorsChanged();
  // FillColors kept the earlier selection; the new colour, which is the last row, is selected
  // instead.
  LBColors->SetItemIndex(LBColors->Count() - 1);
  EnableColorButtons();
}

void TFormZuzGeneral::DeleteColor()
{
  const int32_t Row = LBColors->ItemIndex();
  if (!TheChart || Row < 0)
    return;
  FlagCustomPalette();
  if (Row >= static_cast<int32_t>(TheChart->ColorPalette.size()))
    return;
  TheChart->ColorPalette.erase(TheChart->ColorPalette.begin() + Row);
  AfterColorsChanged();
  // Selects the colour that moved into the gap. Deleting row 1 of 5 leaves row 1 selected;
  // deleting row 4 selects row 3, the new last one.
  LBColors->SetItemIndex(std::min(Row, LBColors->Count() - 1));
  EnableColorButtons();
}

void TFormZuzGeneral::EditColor()
{
  const int32_t Row = LBColors->ItemIndex();
  if (!TheChart || Row < 0)
    return;
  const std::vector<TColor> Colors = CurrentColors();
  if (Row >= static_cast<int32_t>(Colors.size()))
    return;
  TColor C = Colors[static_cast<size_t>(Row)];
  // The dialog may outlast the page or its chart, as in AddColor, so both are tested before the
  // chosen colour is used.
  const TWaitWatch Lives(this);
  if (!EditColorDialog(this, C, {}) || Lives.Freed() || !TheChart)
    return;
  FlagCustomPalette();
  if (Row >= static_cast<int32_t>(TheChart->ColorPalette.size()))
    return;
  TheChart->ColorPalette[static_cast<size_t>(Row)] = C;
  AfterColorsChanged();
  LBColors->SetItemIndex(Row);
  EnableColorButtons();
}

void TFormZuzGeneral::SwapColors(int32_t From, int32_t To)
{
  // To is below 0 when the mouse was released outside the rows, and From equals To when a row was
  // dropped on itself.
  if (!TheChart || From == To || From < 0 || To < 0)
    return;
  FlagCustomPalette();
  TColorArray& P = TheChart->ColorPalette;
  if (From >= static_cast<int32_t>(P.size()) || To >= static_cast<int32_t>(P.size()))
    return;
  std::swap(P[static_cast<size_t>(From)], P[static_cast<size_t>(To)]);
  AfterColorsChanged();
  // The selection follows the colour that was dragged.
  LBColors->SetItemIndex(To);
  EnableColorButtons();
}

void TFormZuzGeneral::MoveColor(bool Up)
{
  const int32_t Row = LBColors->ItemIndex();
  // Moving up from row 0 gives -1, which the test below turns away. Moving down past the end is
  // caught once the length of the list is known.
  const int32_t To = Up ? Row - 1 : Row + 1;
  if (!TheChart || TheChart->ColorPaletteIndex() != -2 || Row < 0 || To < 0)
    return;
  FlagCustomPalette();
  if (To >= static_cast<int32_t>(TheChart->ColorPalette.size()))
    return;
  std::swap(TheChart->ColorPalette[static_cast<size_t>(Row)], TheChart->ColorPalette[static_cast<size_t>(To)]);
  TheChart->ColorPaletteChanged();
  FillColors();
  LBColors->SetItemIndex(To);
  EnableColorButtons();
  TheChart->Invalidate();
}

// Applies the three bars to the custom colours. Each colour is worked out from ISaved and not from
// its present value, so the result depends on where the bars stand and not on how they got there.
void TFormZuzGeneral::ShiftColors()
{
  if (!TheChart || TheChart->ColorPaletteIndex() != -2)
    return;
  FlagCustomPalette();
  TColorArray& P = TheChart->ColorPalette;
  for (size_t I = 0; I < ISaved.size() && I < P.size(); ++I) {
    uint16_t H = 0;
    uint16_t L = 0;
    uint16_t S = 0;
    ColorToHLS(ISaved[I], H, L, S);
    // Hue, luminance and saturation run from 0 to 240 and are cut off at the ends: a luminance of
    // 200 with the bar at 64 gives 240, not 264. Hue is cut off in the same way and does not wrap
    // round.
    auto Shift = [](int32_t V, int32_t By) { return static_cast<uint16_t>(std::clamp(V + By, 0, 240)); };
    P[I] = HLSToColor(Shift(H, SBHue->Position()), Shift(L, SBLum->Position()), Shift(S, SBSat->Position()));
  }
  TheChart->ColorPaletteChanged();
  // The number of rows stays the same, so repainting them is enough.
  LBColors->Invalidate();
  EnableColorButtons();
  TheChart->Invalidate();
}

// One colour to a line, as a number StrToInt can read, such as the $ and hexadecimal digits
// WritePaletteFile writes. Blank lines and lines starting with two slashes are skipped. The size
// limit is passed along with the file name, and a line that is no number raises an exception, so
// no partial list is returned.
std::vector<TColor> TFormZuzGeneral::ReadPaletteFile(const String& FileName)
{
  TStringList Lines;
  Lines.LoadFromBytes(ReadRegularFile(FileName, MaxPaletteFileSize), TTextEncoding::Ansi);
  std::vector<TColor> Colors;
  for (int32_t I = 0; I < Lines.Count(); ++I) {
    const String Line = Lines.Strings(I).trimmed();
    if (Line.isEmpty() || Line.startsWith(QStringLiteral("//")))
      continue;
    Colors.push_back(static_cast<TColor>(StrToInt(Line)));
  }
  return Colors;
}

void TFormZuzGeneral::WritePaletteFile(const String& FileName, const std::vector<TColor>& Colors)
{
  QByteArray Content;
  // Written with eight digits, the full value of the colour, unlike the six-digit caption beside
  // the list. Pure red becomes $000000FF.
  for (TColor C : Colors)
    Content += (QLatin1Char('$') + IntToHex(static_cast<uint32_t>(C), 8) + QLatin1Char('\n')).toLatin1();
  // The text is complete before the file is touched.
  WriteFileReplacing(FileName, Content);
}

void TFormZuzGeneral::LoadPalette()
{
  if (!TheChart)
    return;
  TFileDialogRequest R;
  R.Title = QStringLiteral("Load color palette");
  R.Filter = QString::fromLatin1(PaletteFilterOpen);
  R.DefaultExt = QStringLiteral("txt");
  const TWaitWatch Lives(this);
  const String FileName = FileDialogExecute(R);
  if (FileName.isEmpty() || Lives.Freed() || !TheChart)
    return;
  // The whole file is read before the chart changes: a bad line leaves
  // the palette as it was.
  std::vector<TColor> Colors = ReadPaletteFile(FileName);
  // Turns the palette custom first, as switching the index also resets the page's controls; the
  // colours read then replace whatever list the chart had.
  FlagCustomPalette();
  TheChart->ColorPalette = std::move(Colors);
  AfterColorsChanged();
}

void TFormZuzGeneral::SavePalette()
{
  if (!TheChart)
    return;
  TFileDialogRequest R;
  R.Title = QStringLiteral("Save color palette");
  R.Filter = QString::fromLatin1(PaletteFilterSave);
  R.DefaultExt = QStringLiteral("txt");
  R.Save = true;
  R.OverwritePrompt = true;
  const TWaitWatch Lives(this);
  // What gets saved is the list the page shows, so a named or default palette can be saved too,
  // without turning custom.
  const String FileName = FileDialogExecute(R);
  // A chart freed meanwhile has no palette to write over the file.
  if (!FileName.isEmpty() && !Lives.Freed() && TheChart)
    WritePaletteFile(FileName, CurrentColors());
}

// ---- Showing --------------------------------------------------------------------

// Only the inverted-wheel box and the number edits test Changing: the
// other choices write also before the first show, and filling them writes
// back only what the chart holds.
void TFormZuzGeneral::DoShow()
{
  TForm::DoShow();
  const TPageFilling Filling(Changing);
  // Done before the test for a chart, so the move buttons have their arrows in either case.
  ZuzLoadArrowBitmaps(BMoveUP->Glyph(), BMoveDown->Glyph());
  if (!TheChart)
    return;
  CBInsideBounds->SetChecked(TheChart->Panning()->InsideBounds());
  CBHover->SetChecked(TheChart->Hover()->Visible());
  // The first wheel action in use is shown, in the order scroll, data zoom, chart zoom. Its style
  // also decides the "Inverted" tick.
  TRadioButton* Wheel = RBWheelNone;
  TMouseWheelStyle Style = pmwNone;
  if (TheChart->Panning()->MouseWheel() != pmwNone) {
    Wheel = RGWheelScroll;
    Style = TheChart->Panning()->MouseWheel();
  } else if (TheChart->Zoom()->MouseWheel() != pmwNone) {
    Wheel = RGWheelData;
    Style = TheChart->Zoom()->MouseWheel();
  } else if (TheChart->ZoomWheel() != pmwNone) {
    Wheel = RGWheelChart;
    Style = TheChart->ZoomWheel();
  }
  for (TRadioButton* B : {RBWheelNone, RGWheelScroll, RGWheelData, RGWheelChart})
    B->SetChecked(B == Wheel);
  CBInvWheel->SetChecked(Style == pmwInverted);
  CBInvWheel->SetEnabled(Wheel != RBWheelNone);
  FillButtonsZoomAndScroll();
  CBZoomText->SetItemIndex(TheChart->View3DOptions()->ZoomText());
  // Called by hand so that the percentage edit is enabled or greyed to match, whether or not
  // setting the index raised the event. It writes back the value just read.
  CBZoomText->OnChange(CBZoomText);
  UDTextSize->SetPosition(TheChart->View3DOptions()->FontZoom());
  FillPaletteList();
  FillColors();
  CheckCustomPalette();
}

// The font gets its own handler back while the page is out of sight, so changes made elsewhere do
// not spread to the rows selected here.
void TFormZuzGeneral::DoHide()
{
  ReleaseFont();
  TForm::DoHide();
}

void TFormZuzGeneral::Deactivate()
{
  ReleaseFont();
  TForm::Deactivate();
}

// The buttons' combos, the zoom and the scroll settings as the chart has
// them: a choice on one tab changes what the others show (a button set to
// "Nothing" switches zoom off, "Scroll Axes" switches scrolling on).
// The buttons' combos, the zoom and the scroll settings as the chart has
// them: a choice on one tab changes what another shows (a button set to
// "Nothing" switches zoom off, "Scroll Axes" switches scrolling on).
void TFormZuzGeneral::ShowButtonsZoomAndScroll()
{
  // Not while the page fills: the showing does it whole.
  if (Changing)
    return;
  // Setting the controls below may run their handlers, which call this method again; with Changing
  // set those calls return above.
  const TPageFilling Filling(Changing);
  FillButtonsZoomAndScroll();
}

// Reads the chart's settings into three tabs at once. It needs a chart and expects the caller to
// have set Changing, so that the number edits do not write back.
void TFormZuzGeneral::FillButtonsZoomAndScroll()
{
  RGPanning->SetItemIndex(TheChart->AllowPanning());
  for (TComboBox* C : {CBLeftButton, CBMidButton, CBRightButton})
    C->SetItemIndex(buNothing);
  auto ComboOf = [this](TMouseButton B) {
    return B == mbLeft ? CBLeftButton : B == mbRight ? CBRightButton : CBMidButton;
  };
  TZuzZoom* Zoom = TheChart->Zoom();
  // The combos start at "Nothing", and zoom and scroll are then entered on their buttons. Scroll
  // comes second, so if both use one button its combo shows "Scroll Axes".
  if (Zoom->Allow())
    ComboOf(Zoom->MouseButton())->SetItemIndex(buZoom);
  if (TheChart->AllowPanning() != pmNone)
    ComboOf(TheChart->ScrollMouseButton())->SetItemIndex(buScroll);
  CBAllowZoom->SetChecked(Zoom->Allow());
  CBAnimatedZoom->SetChecked(Zoom->Animated());
  UDAniZoomSteps->SetPosition(Zoom->AnimatedSteps());
  UDMinPix->SetPosition(Zoom->MinimumPixels());
  CBDir->SetItemIndex(Zoom->Direction());
  CBZoomMouse->SetItemIndex(Zoom->MouseButton());
  CBUpLeft->SetChecked(Zoom->UpLeftZooms());
  CBHistory->SetChecked(Zoom->History());
  CBZoomAspect->SetChecked(Zoom->KeepAspectRatio());
  CBFullRepaint->SetChecked(Zoom->FullRepaint());
  EnableZoomControls();
  CBScrollMouse->SetItemIndex(TheChart->ScrollMouseButton());
  CBScrollMouse->SetEnabled(TheChart->AllowPanning() != pmNone);
}

void TFormZuzGeneral::PageControl1Change()
{
  // The cursor editor and font rows are made when their tab is opened. Coming back costs little:
  // CheckCursorEdit returns the editor it has, and FillFonts leaves a filled list alone.
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabCursor)
    CheckCursorEdit();
  else if (Active == TabFonts)
    FillFonts();
}
