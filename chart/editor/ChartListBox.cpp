/*
 * Lists the series of a chart, or of one of its groups, as owner-drawn rows of four sections
 * (icon, check box, colour symbol, title), and turns clicks, keys, drags and dialogs on the rows
 * into changes of the series. Each row carries its series pointer as the item's object, and the
 * rows are mirrored into a second string list when there is one. Changes return as chart events to
 * ZuzEvent, which refills, relabels, removes or repaints rows; IChanging holds refills back while
 * a command rearranges several things. After a dialog, the code checks first that the list still
 * exists, then that it still holds the series.
 */
#include "ChartListBox.h"

#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/canvasctl/ZuzDrawCheckBox.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/KeepsReturnAndEscape.h"
#include "chart/core/ZuzServices.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

// While this is unset, AddSeriesGallery does nothing and returns null.
std::function<TChartSeries*(TComponent*, TCustomChart*, TChartSeries*)> ZuzAddGalleryHook;
// The series goes in by reference, so the hook can put another pointer in the caller's variable;
// ChangeTypeSeries later selects whatever it finds there.
std::function<const TClassInfo*(TComponent*, TChartSeries*&)> ZuzChangeGalleryHook;

namespace {

constexpr int32_t ChartListBoxRowHeight = 24;

const TEnumInfo ListBoxCheckStyleInfo("TCheckBoxesStyle", {"cbsCheck", "cbsRadio"});

// The constant exists for its initialiser, which publishes the class and its properties during
// static initialisation.
[[maybe_unused]] const TClassInfo& ChartListBoxClass = PublishClass<TChartListBox>(
    "TChartListBox", "TWinControl",
    {
        PropObj("Chart", &TChartListBox::Chart, &TChartListBox::SetChart),
        PropBool("AllowAddSeries", &TChartListBox::AllowAddSeries, &TChartListBox::SetAllowAddSeries, true),
        PropBool("AllowDeleteSeries", &TChartListBox::AllowDeleteSeries, &TChartListBox::SetAllowDeleteSeries, true),
        PropBool("AskDelete", &TChartListBox::AskDelete, &TChartListBox::SetAskDelete, true),
        PropEnum("CheckStyle", &TChartListBox::CheckStyle, &TChartListBox::SetCheckStyle, ListBoxCheckStyleInfo,
                 cbsCheck),
        PropBool("EnableChangeColor", &TChartListBox::EnableChangeColor, &TChartListBox::SetEnableChangeColor, true),
        PropBool("EnableChangeType", &TChartListBox::EnableChangeType, &TChartListBox::SetEnableChangeType, true),
        PropBool("EnableDragSeries", &TChartListBox::EnableDragSeries, &TChartListBox::SetEnableDragSeries, true),
        PropBool("FontSeriesColor", &TChartListBox::FontSeriesColor, &TChartListBox::SetFontSeriesColor, false),
        PropBool("ShowActiveCheck", &TChartListBox::ShowActiveCheck, &TChartListBox::SetShowActiveCheck, true),
        PropBool("ShowSeriesColor", &TChartListBox::ShowSeriesColor, &TChartListBox::SetShowSeriesColor, true),
        PropBool("ShowSeriesIcon", &TChartListBox::ShowSeriesIcon, &TChartListBox::SetShowSeriesIcon, true),
        PropBool("ShowSeriesNames", &TChartListBox::ShowSeriesNames, &TChartListBox::SetShowSeriesNames, false),
        PropBool("ShowSeriesTitle", &TChartListBox::ShowSeriesTitle, &TChartListBox::SetShowSeriesTitle, true),
        PropEvent("OnChangeActive", &TChartListBox::OnChangeActive),
        PropEvent("OnChangeColor", &TChartListBox::OnChangeColor),
        PropEvent("OnChangeOrder", &TChartListBox::OnChangeOrder),
        PropEvent("OnDblClickSeries", &TChartListBox::OnDblClickSeries),
        PropEvent("OnOtherItemsChange", &TChartListBox::OnOtherItemsChange),
        PropEvent("OnRefresh", &TChartListBox::OnRefresh),
        PropEvent("OnRemovedSeries", &TChartListBox::OnRemovedSeries),
    });

} // namespace

TChartListBox::TChartListBox(TComponent* AOwner) : TCustomListBox(AOwner)
{
  SetStyle(lbOwnerDrawFixed);
  SetItemHeight(ChartListBoxRowHeight);
  SetMultiSelect(true);
}

// Unbinding here takes the list out of the chart's listeners, so the chart sends no event to a
// freed list.
TChartListBox::~TChartListBox() { SetChart(nullptr); }

String TChartListBox::ClassName() const { return QStringLiteral("TChartListBox"); }

// ---- Binding -----------------------------------------------------------------------

void TChartListBox::SetChart(TCustomChart* Value)
{
  // Setting the same chart again keeps the rows, the selection and a title being typed.
  if (FChart == Value)
    return;
  // The title being typed and the group shown belong to the chart before.
  DropEditedSeries();
  FGroupID = -1;
  if (FChart) {
    FChart->RemoveListener(this);
    FChart->RemoveFreeNotification(this);
  }
  FChart = Value;
  if (FChart) {
    // The free notification is what lets Notification forget a chart that is destroyed before the
    // list.
    FChart->FreeNotification(this);
    FChart->AddListener(this);
    FillSeries(nullptr);
  } else if (!(ComponentState() & csDestroying)) {
    ClearItems();
  }
}

void TChartListBox::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomListBox::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FOtherItemsControl) {
    // Its items went with it: nothing more is mirrored.
    FOtherItemsControl = nullptr;
    OtherItems = nullptr;
  }
  if (Operation == opRemove && AComponent == FChart) {
    // The chart is already going, so the pointer is just dropped; the listener is not removed from
    // it as SetChart does.
    FChart = nullptr;
    FGroupID = -1;
    DropEditedSeries();
    if (!(ComponentState() & csDestroying))
      ClearItems();
  }
}

// The group is kept by its ID and looked up at each use, so no pointer to a deleted group is held.
// A null result makes FillSeries list the whole chart.
TSeriesGroup* TChartListBox::SeriesGroup() const
{
  if (!FChart || FGroupID < 0)
    return nullptr;
  return static_cast<TSeriesGroup*>(FChart->SeriesGroups().FindItemID(FGroupID));
}

void TChartListBox::SetSeriesGroup(TSeriesGroup* Value)
{
  // A group that belongs to another chart's collection counts as no group, because its ID would
  // mean nothing in this chart.
  const bool Listed = Value && FChart && Value->Collection() == &FChart->SeriesGroups();
  FGroupID = Listed ? Value->ID() : -1;
  UpdateSeries();
}

void TChartListBox::SetShowSeriesNames(bool Value)
{
  FNames = Value;
  UpdateSeries();
}

void TChartListBox::CreateWnd()
{
  // The base class creates the window first; the rows are then filled anew, keeping the selected
  // series where it is still listed.
  TCustomListBox::CreateWnd();
  UpdateSeries();
}

// ---- Rows --------------------------------------------------------------------------

String TChartListBox::RowText(const TChartSeries* S) const { return FNames ? S->Name() : SeriesTitleOrName(S, true); }

void TChartListBox::ShowRowText(const TChartSeries* S)
{
  const String Text = RowText(S);
  // The row is looked up by series, so a series that is not listed, such as one outside the group
  // shown, changes nothing.
  if (const int32_t Row = Items()->IndexOfObject(S); Row >= 0)
    Items()->SetStrings(Row, Text);
  // The other control (the series page's selector) shows the rows as this
  // list does.
  if (OtherItemsWritable())
    if (const int32_t Row = OtherItems->IndexOfObject(S); Row >= 0)
      OtherItems->SetStrings(Row, Text);
}

bool TChartListBox::OtherItemsWritable() const
{
  // A list given without a control can be written at once; one that belongs to a control is
  // written only while that control stands in a form.
  return OtherItems && (!FOtherItemsControl || GetParentForm(FOtherItemsControl));
}

void TChartListBox::SetOtherItemsControl(TControl* Value)
{
  if (FOtherItemsControl)
    FOtherItemsControl->RemoveFreeNotification(this);
  FOtherItemsControl = Value;
  if (FOtherItemsControl)
    FOtherItemsControl->FreeNotification(this);
}

void TChartListBox::ClearItems()
{
  if (!(ComponentState() & csDestroying))
    Items()->Clear();
  if (OtherItemsWritable())
    OtherItems->Clear();
}

void TChartListBox::CheckLegendBoxes()
{
  // A legend with check boxes decides; without them the list keeps the
  // style it was given (else a radio list would turn into check boxes at
  // the first change of a series' activity).
  const TChartLegend* L = FChart ? FChart->Legend() : nullptr;
  if (L && L->CheckBoxes())
    FCheckStyle = L->CheckBoxesStyle();
}

// Rebuilds all rows in a temporary list and assigns them in one go, then copies them to the other
// list. OldSeries is selected again if it still has a row, otherwise the first row is. Both events
// at the end fire even when there is no chart or no series.
void TChartListBox::FillSeries(TChartSeries* OldSeries)
{
  ClearItems();
  if (FChart) {
    auto List = std::make_unique<TStringList>();
    if (TSeriesGroup* Group = SeriesGroup())
      FillSeriesItems(List.get(), &Group->Series(), !FNames);
    else
      FillSeriesItems(List.get(), &FChart->SeriesList(), !FNames);
    Items()->Assign(*List);
    CheckLegendBoxes();
  }
  if (OtherItemsWritable())
    OtherItems->Assign(*Items());
  const int32_t Row = OldSeries ? Items()->IndexOfObject(OldSeries) : -1;
  if (Row >= 0)
    SetSelectedSeries(OldSeries);
  else if (Count() > 0)
    SelectItem(0);
  if (OnOtherItemsChange)
    OnOtherItemsChange(this);
  if (OnRefresh)
    OnRefresh(this);
}

// The selected series is read before FillSeries clears the rows; afterwards it could not be found.
void TChartListBox::UpdateSeries() { FillSeries(SelectedSeries()); }

TChartSeries* TChartListBox::Series(int32_t Index) const
{
  // An index of -1, meaning no row, is accepted and gives null, so callers can pass a selected
  // index without testing it.
  if (Index < 0 || Index >= Count())
    return nullptr;
  return static_cast<TChartSeries*>(Items()->Objects(Index));
}

// With several rows selected the current row is only the caret, which the
// user may have left unselected: the series acted on is a selected one.
TChartSeries* TChartListBox::SelectedSeries() const { return Series(SelectedIndex()); }

void TChartListBox::SetSelectedSeries(TChartSeries* Value) { SelectItem(Items()->IndexOfObject(Value)); }

// This can change the selection: in a multi-select list with nothing selected, the current row
// becomes selected. A command called after it therefore has at least one series in SelectedList.
bool TChartListBox::AnySelected()
{
  if (!MultiSelect())
    return ItemIndex() != -1;
  if (SelCount() > 0)
    return true;
  if (ItemIndex() != -1 && Count() > 0) {
    SetSelected(ItemIndex(), true);
    return true;
  }
  return false;
}

void TChartListBox::SelectAll()
{
  if (MultiSelect())
    for (int32_t I = 0; I < Count(); ++I)
      SetSelected(I, true);
}

// The series come in row order, top first. The vector is a snapshot of pointers, so a caller that
// lets a dialog run must check each one again.
std::vector<TChartSeries*> TChartListBox::SelectedList()
{
  std::vector<TChartSeries*> List;
  if (MultiSelect()) {
    for (int32_t I = 0; I < Count(); ++I)
      if (Selected(I))
        List.push_back(Series(I));
  } else if (ItemIndex() != -1) {
    List.push_back(SelectedSeries());
  }
  return List;
}

// ---- Sections ----------------------------------------------------------------------

void TChartListBox::SetSectionVisible(int32_t Section, bool Value)
{
  FSections[Section].Visible = Value;
  Invalidate();
}

// Hidden sections take no room: if section 0 is 20 wide and section 1 is hidden, section 2 starts
// at 20.
int32_t TChartListBox::SectionLeft(int32_t Section) const
{
  int32_t Left = 0;
  for (int32_t I = 0; I < Section; ++I)
    if (FSections[I].Visible)
      Left += FSections[I].Width;
  return Left;
}

bool TChartListBox::PointInSection(const TPoint& P, int32_t Section) const
{
  if (!FSections[Section].Visible)
    return false;
  const int32_t Left = SectionLeft(Section);
  // The title section is last and reaches to the right edge of the control, whatever its own width
  // is.
  const int32_t Right = Section == 3 ? Width() : Left + FSections[Section].Width;
  // Both edges are outside: a section at 20 that is 16 wide is hit from 21 to 35.
  return P.X > Left && P.X < Right;
}

void TChartListBox::SetCheckStyle(TCheckBoxesStyle Value)
{
  if (Value == FCheckStyle)
    return;
  FCheckStyle = Value;
  // A radio list shows at most one active series, so the topmost active one stays and the others
  // are switched off. If none is active, none is switched on.
  if (Value == cbsRadio && Showing()) {
    bool Found = false;
    for (int32_t I = 0; I < Count(); ++I) {
      TChartSeries* S = Series(I);
      if (S->Active() && !Found)
        Found = true;
      else if (S->Active())
        S->SetActive(false);
    }
  }
  Invalidate();
}

void TChartListBox::SetFontSeriesColor(bool Value)
{
  FFontSeriesColor = Value;
  Invalidate();
}

// ---- Drawing -----------------------------------------------------------------------

TColor TChartListBox::GetBackColor(TCustomListBox* List, bool Selected, bool NotFocusedSelected, bool Focused)
{
  // The selection is tested before the focus, so a row that is both gets a selection colour. A
  // selected row in a list without focus gets the inactive colour.
  if (Selected)
    return NotFocusedSelected ? clInactiveCaption : clHighlight;
  if (Focused)
    return clInactiveCaption;
  return List->Color();
}

TColor TChartListBox::GetFontColor(TCustomListBox* List, bool Selected, bool Focused, TColor SeriesColor)
{
  // The highlight text colour comes before the series colour, which might not be readable on the
  // highlight background.
  if (Selected && Focused)
    return clHighlightText;
  if (SeriesColor != clNone)
    return SeriesColor;
  return List->Font()->Color();
}

void TChartListBox::DrawItem(int32_t Index, const TRect& Rect, TOwnerDrawState State)
{
  TCanvas* C = ItemCanvas();
  // The current row counts as selected too; the index is checked against Count before the
  // selection of that row is asked for.
  const bool RowSelected = Index == ItemIndex() || (MultiSelect() && Index < Count() && Selected(Index));
  const bool IsFocused = Focused();
  // With the focus, the state passed in decides; without it, the list's own selection does as
  // well, so the rows stay marked while another control is in use.
  const bool Sel = (State & odSelected) || (!IsFocused && RowSelected);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(GetBackColor(this, Sel, !IsFocused && RowSelected, State & odFocused));
  C->FillRect(Rect);
  TChartSeries* S = Series(Index);
  if (!S)
    return;
  if (FSections[0].Visible)
    ZuzDrawBitmapEditor(C, S, Rect.Left + SectionLeft(0), Rect.Top);
  if (FSections[2].Visible && S->IUseSeriesColor) {
    const int32_t L = SectionLeft(2) - 2;
    // With the section at 36 and 26 wide, L is 34 and the symbol runs from 38 to 56, relative to
    // the row; 4 pixels are left free above and below.
    const TRect R{Rect.Left + L + 4, Rect.Top + 4, Rect.Left + L + FSections[2].Width - 4, Rect.Bottom - 4};
    TZuzShadow* Shadow = FChart ? FChart->Legend()->Symbol()->Shadow() : nullptr;
    if (Shadow && Shadow->Visible()) {
      // The shadow of a legend symbol is sized for the legend: in a row it
      // would swallow the symbol.
      const int32_t OldH = Shadow->HorizSize(), OldV = Shadow->VertSize();
      const bool OldRepaint = FChart->AutoRepaint();
      // The shadow belongs to the chart's legend, so changing its size could repaint the chart
      // from within this paint. Automatic repainting stays off until the sizes are back.
      FChart->SetAutoRepaint(false);
      Shadow->SetHorizSize(3);
      Shadow->SetVertSize(3);
      // The guard restores the sizes before it turns repainting back on, and it does so even if
      // painting the symbol throws.
      const auto Restore = qScopeGuard([&] {
        Shadow->SetHorizSize(OldH);
        Shadow->SetVertSize(OldV);
        FChart->SetAutoRepaint(OldRepaint);
      });
      PaintSeriesLegend(S, C, R);
    } else {
      PaintSeriesLegend(S, C, R);
    }
  }
  if (FSections[1].Visible)
    ZuzDrawCheckBox(Rect.Left + SectionLeft(1) + 2, Rect.Top + (ItemHeight() - 13) / 2, C, S->Active(), Color(),
                    FCheckStyle == cbsCheck);
  if (FSections[3].Visible) {
    C->Font()->Assign(Font());
    C->Font()->SetColor(GetFontColor(this, Sel, IsFocused, FFontSeriesColor ? S->SeriesColor() : clNone));
    // Transparent text keeps the row background filled above.
    C->SetBkMode(TRANSPARENT);
    C->TextOut(Rect.Left + SectionLeft(3) + 1, Rect.Top + (ItemHeight() - C->TextHeight(QStringLiteral("W"))) / 2,
               Items()->Strings(Index));
  }
}

// ---- Mouse and keys ----------------------------------------------------------------

int32_t TChartListBox::RowUnderMouse() const { return ItemAtPos(ScreenToClient(MouseCursorPos()), true); }

void TChartListBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  // A press anywhere in the list ends a title edit and writes the typed text, as Return does.
  HideEditor();
  if (ItemIndex() == -1)
    return;
  const TPoint P{X, Y};
  const int32_t Row = ItemAtPos(P, true);
  if (Row >= 0) {
    if (PointInSection(P, 1)) {
      TChartSeries* Clicked = Series(Row);
      if (FCheckStyle == cbsRadio) {
        // Every row is set, so clicking the active row of a radio list leaves it active instead of
        // switching it off.
        for (int32_t I = 0; I < Count(); ++I)
          Series(I)->SetActive(I == Row);
      } else {
        Clicked->SetActive(!Clicked->Active());
      }
      // A series without a chart has no chart to report the change through, so the list repaints
      // itself.
      if (!Clicked->ParentChart())
        Invalidate();
      if (OnChangeActive)
        OnChangeActive(this, Clicked);
    } else if (PointInSection(P, 3) && EnableDragSeries() && !ComingFromDoubleClick && !(Shift & (ssShift | ssCtrl)) &&
               Button == mbLeft) {
      // A drag starts only from the title with a plain left press. Shift and Ctrl are left to the
      // multiple selection, and a press that belongs to a double click must not start one.
      BeginDrag(false);
    }
  }
  ComingFromDoubleClick = false;
  if (OnOtherItemsChange)
    OnOtherItemsChange(this);
}

void TChartListBox::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomListBox::MouseMove(Shift, X, Y);
  if (ComponentState() & csDesigning)
    return;
  // The hand appears only over the icon and the colour symbol, and only while a double click there
  // is allowed to act.
  TCursor Cursor = crDefault;
  const TPoint P{X, Y};
  if (Count() > 0 && ItemAtPos(P, true) >= 0) {
    if (PointInSection(P, 0))
      Cursor = EnableChangeType() ? crHandPoint : crDefault;
    else if (PointInSection(P, 2))
      Cursor = EnableChangeColor() ? crHandPoint : crDefault;
  }
  SetCursor(Cursor);
}

// The section under the mouse chooses the action: type, colour, or the program's own event for the
// title. The check box has none here, as MouseDown has already handled it.
void TChartListBox::DblClick()
{
  ComingFromDoubleClick = true;
  const TPoint P = ScreenToClient(MouseCursorPos());
  const int32_t Row = ItemAtPos(P, true);
  if (Row < 0 || !Selected(Row))
    return;
  TChartSeries* S = Series(Row);
  if (PointInSection(P, 0)) {
    if (EnableChangeType())
      ChangeTypeSeries(this);
  } else if (PointInSection(P, 2)) {
    if (EnableChangeColor() && S->IUseSeriesColor) {
      TColor C = S->SeriesColor();
      // The program may free the series while the dialog waits (its row
      // went then), or the list with its form.
      const TWaitWatch Lives(this);
      // The order of the tests matters: HoldsObject reads the list, so it may run only once the
      // list is known to exist.
      if (EditColorDialog(this, C, 0) && !Lives.Freed() && HoldsObject(S)) {
        S->SetSeriesColor(C);
        // The colour was chosen for the whole series, so colouring point by point is turned off
        // with it.
        S->SetColorEachPoint(false);
        if (OnChangeColor)
          OnChangeColor(this, S);
      }
    }
  } else if (PointInSection(P, 3)) {
    if (OnDblClickSeries)
      OnDblClickSeries(this, Row);
  }
}

// Only this list's own rows are accepted, which is why DragDrop does not look at the source again.
bool TChartListBox::DragOver(TObject* Source, int32_t, int32_t) { return Source == this && EnableDragSeries(); }

void TChartListBox::DragDrop(TObject*, int32_t X, int32_t Y)
{
  if (ItemIndex() == -1)
    return;
  const int32_t Row = ItemAtPos(TPoint{X, Y}, true);
  // The two rows trade places and those between stay put: row 1 dropped on row 4 brings row 4 up
  // to 1.
  if (Row != -1 && Row != ItemIndex())
    SwapSeries(ItemIndex(), Row);
}

void TChartListBox::Click()
{
  TCustomListBox::Click();
  if (OnRefresh)
    OnRefresh(this);
}

void TChartListBox::KeyUp(uint16_t& Key, TShiftState Shift)
{
  TCustomListBox::KeyUp(Key, Shift);
  switch (Key) {
  case VK_INSERT:
    if (AllowAddSeries())
      AddSeriesGallery();
    break;
  case VK_DELETE:
    if (AllowDeleteSeries())
      DeleteSeries();
    break;
  case VK_F2:
    if (SelectedSeries())
      ShowEditor();
    break;
  default:
    break;
  }
}

// ---- In-place title editor ---------------------------------------------------------

void TChartListBox::ShowEditor()
{
  TChartSeries* S = SelectedSeries();
  if (!S || !FSections[3].Visible)
    return;
  // The editor is made at the first use and only hidden afterwards, so it is reused for each later
  // edit.
  if (!FEditor) {
    FEditor = new TKeepsReturnAndEscape<TEdit>(this);
    FEditor->SetParent(this);
    FEditor->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) { EditorKey(Key); };
    // EditorKey has already acted on Return and Esc at key down; clearing the character keeps the
    // edit box from handling them again.
    FEditor->OnKeyPress = [](TObject*, char16_t& Key) {
      if (Key == 13 || Key == 27)
        Key = 0;
    };
  }
  const TRect R = ItemRect(SelectedIndex());
  FEditor->SetBounds(SectionLeft(3) - 2, R.Top, FSections[3].Width, ItemHeight() + 1);
  // The editor works on the title, even while the rows show the names.
  FEditor->SetText(S->Title());
  FEditedSeries = S;
  FEditor->SetVisible(true);
  if (FEditor->CanFocus())
    FEditor->SetFocus();
}

void TChartListBox::EditorKey(uint16_t& Key)
{
  // These keys end the edit; any other key is left to the edit box. Of the five, Esc alone writes
  // nothing.
  if (Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_UP && Key != VK_DOWN && Key != VK_F2)
    return;
  if (Key != VK_ESCAPE && FEditedSeries)
    FEditedSeries->SetTitle(FEditor->Text());
  FEditedSeries = nullptr;
  FEditor->SetVisible(false);
  if (CanFocus())
    SetFocus();
  Invalidate();
}

void TChartListBox::DropEditedSeries()
{
  // Nothing to write into any more: the editor closes as Escape closes it.
  FEditedSeries = nullptr;
  if (FEditor && FEditor->Visible())
    FEditor->SetVisible(false);
}

void TChartListBox::HideEditor()
{
  if (!FEditor || !FEditor->Visible())
    return;
  uint16_t Enter = VK_RETURN;
  EditorKey(Enter);
}

// ---- Commands ----------------------------------------------------------------------

TChartSeries* TChartListBox::AddSeriesGallery()
{
  if (!ZuzAddGalleryHook)
    return nullptr;
  // The list may go with its form while the gallery waits: the series
  // made stays the chart's, and nothing of the list is touched.
  const TWaitWatch Lives(this);
  TChartSeries* S = ZuzAddGalleryHook(Owner(), FChart, SelectedSeries());
  if (S && !Lives.Freed()) {
    // Clearing first leaves the new series as the only selected row.
    if (MultiSelect())
      ClearSelection();
    SetSelectedSeries(S);
    if (OnRefresh)
      OnRefresh(this);
  }
  return S;
}

void TChartListBox::ChangeTypeSeries(TObject*)
{
  if (!AnySelected() || !FChart || !ZuzChangeGalleryHook)
    return;
  std::vector<TChartSeries*> List = SelectedList();
  if (List.empty())
    return;
  const TWaitWatch Lives(this);
  // Changing types can add and swap series in the chart; the flag stops a refill at each such
  // event, and one UpdateSeries follows when all are done.
  IChanging = true;
  // This covers the early return and exceptions; the flag is a member of the list, so it must not
  // be written once the list is freed.
  const auto Done = qScopeGuard([&] {
    if (!Lives.Freed())
      IChanging = false;
  });
  const TClassInfo* NewClass = ZuzChangeGalleryHook(Owner(), List[0]);
  // The list gone with its form while the gallery waited: the gallery
  // changed the series it was asked about, and the others stay as they are.
  if (Lives.Freed())
    return;
  // The others are changed only while the chart still has them: the
  // program may free some while the gallery waits (their rows went then).
  for (size_t I = 1; I < List.size(); ++I) {
    if (!HoldsObject(List[I]))
      List[I] = nullptr;
    else if (NewClass)
      ChangeSeriesType(List[I], NewClass);
  }
  UpdateSeries();
  // Cleared before the selection and OnRefresh, so that chart events caused by the program's
  // handler refill the rows again.
  IChanging = false;
  ClearSelection();
  // The rows were filled anew, so the selection is restored by series and not by row number;
  // entries set to null above are skipped.
  for (TChartSeries* S : List) {
    const int32_t Row = S ? Items()->IndexOfObject(S) : -1;
    if (Row >= 0)
      SelectItem(Row);
  }
  if (OnRefresh)
    OnRefresh(this);
}

// Returns true once the deletion has been carried out, and false when nothing is selected, the
// user declines, or the list or all the chosen series went meanwhile.
bool TChartListBox::DeleteSeries()
{
  if (!AnySelected())
    return false;
  std::vector<TChartSeries*> Going = SelectedList();
  if (AskDelete()) {
    // One selected row names its own series, also when the current row is
    // another one the user left unselected.
    const String Name = Going.size() > 1 ? ZuzMsg_SelectedSeries : SeriesTitleOrName(Going.front(), true);
    const TWaitWatch Lives(this);
    // The list gone with its form meanwhile: the answer goes nowhere.
    if (!ZuzYesNoDelete(Name, this) || Lives.Freed())
      return false;
    // The program may free series while the question waits (their rows
    // went then, and another row may have become the current one).
    std::erase_if(Going, [this](const TChartSeries* S) { return !HoldsObject(S); });
    if (Going.empty())
      return false;
  }
  // The series asked about go, from the top row down, each while the list
  // still holds it: rows filled anew while the question waited (a series
  // added meanwhile) may no longer show them selected. The chart's removal
  // event takes each row away.
  for (TChartSeries* S : Going)
    if (HoldsObject(S))
      delete S;
  if (Count() > 0)
    SelectItem(0);
  if (OnRefresh)
    OnRefresh(this);
  return true;
}

// With several rows selected, only the one SelectedSeries names is cloned.
void TChartListBox::CloneSeries()
{
  if (AnySelected())
    CloneChartSeries(SelectedSeries());
}

void TChartListBox::MoveCurrentUp()
{
  const int32_t Row = SelectedIndex();
  if (Row > 0)
    SwapSeries(Row, Row - 1);
}

void TChartListBox::MoveCurrentDown()
{
  const int32_t Row = SelectedIndex();
  // The test for -1 is needed because -1 is also below Count() - 1 in a filled list. With 3 rows,
  // row 2 stops here since 2 is not below 2.
  if (Row != -1 && Row < Count() - 1)
    SwapSeries(Row, Row + 1);
}

void TChartListBox::SwapSeries(int32_t Index1, int32_t Index2)
{
  TChartSeries* S1 = Series(Index1);
  TChartSeries* S2 = Series(Index2);
  // The rows are exchanged by hand below, so the chart's swap event must not refill them as well.
  IChanging = true;
  Items()->Exchange(Index1, Index2);
  if (OtherItemsWritable() && Index1 < OtherItems->Count() && Index2 < OtherItems->Count())
    OtherItems->Exchange(Index1, Index2);
  if (FChart && S1 && S2) {
    // Positions in the chart are looked up by series because rows need not match them: with a
    // group shown, rows 0 and 1 may be series 2 and 5 of the chart.
    FChart->ExchangeSeries(FChart->SeriesList().IndexOf(S1), FChart->SeriesList().IndexOf(S2));
    if (OnChangeOrder)
      OnChangeOrder(this, S1, S2);
  }
  IChanging = false;
  if (TCustomForm* F = GetParentForm(this); F && CanFocus())
    F->SetActiveControl(this);
  ClearSelection();
  // The selection follows the series that was moved, which now stands at Index2.
  SelectItem(Index2);
  if (OnRefresh)
    OnRefresh(this);
}

bool TChartListBox::RenameSeries()
{
  int32_t Row = SelectedIndex();
  if (Row == -1)
    return false;
  TChartSeries* S = Series(Row);
  const String Old = Items()->Strings(Row);
  String Text = Old;
  const TWaitWatch Lives(this);
  const bool Ok = InputQuery(ZuzMsg_ChangeSeriesTitle, ZuzMsg_NewSeriesTitle, Text);
  // The program may free the list with its form while the box waits, or
  // the series (its row went then), or other rows above it, which moves
  // its row.
  if (Lives.Freed() || !HoldsObject(S))
    return false;
  Row = Items()->IndexOfObject(S);
  if (Ok) {
    if (FNames) {
      // A blank name is ignored and the old one stays, whereas a blank title is accepted below and
      // empties the title.
      if (!Text.trimmed().isEmpty()) {
        S->SetName(Text);
        ShowRowText(S);
        S->Repaint();
      }
    } else if (!Text.trimmed().isEmpty() && Text.trimmed() != S->Name()) {
      S->SetTitle(Text);
    } else {
      // Blank text, or text that matches the series' name apart from outer spaces, stores an empty
      // title and not a copy of the name.
      S->SetTitle(String());
    }
  }
  SelectItem(Row);
  // The result tells whether the row's text changed, not whether the box was confirmed: confirming
  // the same text gives false.
  return Items()->Strings(Row) != Old;
}

// ---- Chart events ------------------------------------------------------------------

void TChartListBox::ZuzEvent(TZuzEvent* Event)
{
  if (ComponentState() & csDestroying)
    return;
  if (auto* E = dynamic_cast<TZuzSeriesEvent*>(Event)) {
    auto* S = dynamic_cast<TChartSeries*>(E->Series);
    switch (E->Event) {
    case seAdd:
    case seSwap:
      // A command that has set the flag puts the rows in order itself.
      if (!IChanging)
        UpdateSeries();
      break;
    case seRemove:
      if (S && S == FEditedSeries)
        DropEditedSeries();
      // Unlike a refill, this is done even while IChanging is set: a row must not keep the pointer
      // of a series that is going away.
      if (const int32_t Row = Items()->IndexOfObject(S); Row >= 0) {
        // The rows below move up with their selection and the caret.
        Items()->Delete(Row);
        // The other list is in the same order, so the same row number is deleted there; the check
        // covers a list that is shorter.
        if (OtherItemsWritable() && Row < OtherItems->Count())
          OtherItems->Delete(Row);
        if (OnRemovedSeries)
          OnRemovedSeries(this, E->Series);
      }
      break;
    case seChangeTitle:
      if (S)
        ShowRowText(S);
      break;
    case seChangeColor:
      if (!IChanging)
        Invalidate();
      break;
    case seChangeActive:
      CheckLegendBoxes();
      Invalidate();
      break;
    default:
      break;
    }
  } else if (dynamic_cast<TZuzView3DEvent*>(Event)) {
    Invalidate();
  } else if (dynamic_cast<TZuzLegendEvent*>(Event)) {
    // The legend may have gained check boxes or changed their style, which this list takes over
    // before it repaints.
    CheckLegendBoxes();
    Invalidate();
  }
}
