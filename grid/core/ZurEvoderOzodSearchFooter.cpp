// The search footer: the panel made with the grid and bound to its
// handlers, the search while typing, find next and previous with the
// wrap-around the application may refuse, the result count, highlighting,
// and the panel's look and place from the SearchFooter settings.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/RurCheckBox.h"
#include "grid/base/RurGridButton.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridFinding.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SearchPanel.h"
#include "platform/Graphics.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace {

// SearchPanelTop takes this height off the grid's bottom and the panel is given the same height,
// so both have to share the constant.
constexpr int32_t SearchPanelHeight = 32;

// The result label's text: ResultFormat with the position and the count
// while results are shown and counted, else nothing; a format that does
// not take two numbers shows as it stands.
String SearchResultCaption(TSearchFooter* F)
{
  // SearchEditChange sets ResultTot to 0 and fills it only when results are shown, so a search
  // without a count gives an empty label.
  if (!F->ShowResults() || F->ResultTot <= 0)
    return String();
  try {
    return Format(F->ResultFormat(), {F->ResultPos, F->ResultTot});
  } catch (const Exception&) {
    return F->ResultFormat();
  }
}

} // namespace

// Binds only the change event of the settings; the panel comes later, when SearchChanged finds the
// footer visible and calls EnsureSearchPanel.
void TZurEvoderOzod::InitSearchPanel()
{
  FSearchFooter->OnChange = [this](TObject* Sender) { SearchChanged(Sender); };
}

// Made when the footer is first shown: a grid that never shows it makes no
// controls for it.
void TZurEvoderOzod::EnsureSearchPanel()
{
  if (FSearchPanel)
    return;
  FSearchPanel = new TSearchPanel(this);
  FSearchPanel->SetVisible(false);
  FSearchPanel->SetHeight(0);
  FSearchPanel->SetParent(this);
  FSearchPanel->OnEditChange = [this](TObject* Sender) { SearchEditChange(Sender); };
  FSearchPanel->OnForwardClick = [this](TObject* Sender) { SearchForward(Sender); };
  FSearchPanel->OnBackwardClick = [this](TObject* Sender) { SearchBackward(Sender); };
  FSearchPanel->OnExitClick = [this](TObject* Sender) { SearchExit(Sender); };
  FSearchPanel->OnHighLightClick = [this](TObject* Sender) { SearchHighLight(Sender); };
  FSearchPanel->OnMatchCaseClick = [this](TObject* Sender) { SearchMatchCase(Sender); };
}

void TZurEvoderOzod::RepaintSearchColumn()
{
  const int32_t SC = FSearchFooter->SearchColumn();
  // The range takes in the hidden columns, so with 8 shown and 2 hidden the index may run to 9. A
  // value outside it, such as -1, repaints the whole grid.
  if (SC >= 0 && SC < ColCount() + FNumHidden) {
    const int32_t D = DisplColIndex(SC);
    for (int32_t R = 0; R < RowCount(); ++R)
      RepaintCell(D, R);
  } else
    Invalidate();
}

void TZurEvoderOzod::SetSearchEditColor(TColor Value)
{
  TRetEdit* Edit = FSearchPanel->Edit();
  Edit->SetColor(Value);
  // The edit paints its new colour at once only after a change of size.
  Edit->SetWidth(Edit->Width() + 1);
  Edit->SetWidth(Edit->Width() - 1);
}

namespace {

// What a find on or back takes from the footer's settings; typing adds
// its own to these.
TFindParams SearchStepParams(TSearchFooter* F, bool Backward, bool HiDown, bool MatchCase)
{
  TFindParams P = FindBit(fnAutoGoto);
  if (Backward)
    P |= FindBit(fnBackward);
  if (HiDown || F->AlwaysHighLight())
    P |= FindBit(fnIgnoreHTMLTags);
  if (MatchCase)
    P |= FindBit(fnMatchCase);
  if (F->SearchActiveColumnOnly())
    P |= FindBit(fnFindInCurrentCol);
  if (F->SearchMatchStart())
    P |= FindBit(fnMatchStart);
  if (F->SearchDirection() == sdLeftRight)
    P |= FindBit(fnDirectionLeftRight);
  if (F->SearchFixedCells())
    P |= FindBit(fnIncludeFixed);
  return P;
}

} // namespace

// ---------------------------------------------------------------- typing

void TZurEvoderOzod::SearchEditChange(TObject*)
{
  if (!FSearchPanel)
    return;
  TSearchFooter* F = FSearchFooter.get();
  const String Text = FSearchPanel->Edit()->Text();
  const bool HiDown = FSearchPanel->HiliteButton()->Down();
  const bool MatchCase = FSearchPanel->MatchCase()->Checked();
  bool DefaultSearch = true;
  if (OnSearchEditChange)
    OnSearchEditChange(this, Text, DefaultSearch);
  // Narrowing takes the place of the search and returns here, before DefaultSearch and AutoSearch
  // are looked at; those two hold back only the find below.
  if (F->SearchType() == stNarrowDown) {
    TNarrowDownOptions Options = TNarrowDownOptions(1u << ndRemoveAccented);
    if (MatchCase)
      Options |= TNarrowDownOptions(1u << ndCaseSensitive);
    NarrowDown(DoSearchFooterSearch(Text), Options, F->SearchColumn());
    return;
  }
  if (!DefaultSearch || !F->AutoSearch())
    return;
  SetSearchPanelState(Text, HiDown, MatchCase);

  TFindParams P = SearchStepParams(F, false, HiDown || F->IgnoreHTML(), MatchCase);
  if (F->IgnoreAccents())
    P |= FindBit(fnIgnoreAccents);
  if (F->SearchHiddenRows())
    P |= FindBit(fnIncludeHiddenRows);
  if (F->SearchColumn() >= 0 && F->SearchColumn() < ColCount()) {
    SetFindCol(DisplColIndex(F->SearchColumn()));
    P |= FindBit(fnFindInPresetCol);
  }
  // Marked cells are repainted twice: now, with the new text already in the panel state, and again
  // at the end once a cell was found.
  const bool Marking = HiDown || F->AlwaysHighLight();
  if (Marking)
    RepaintSearchColumn();

  F->ResultTot = 0;
  TRetEdit* Edit = FSearchPanel->Edit();
  if (Text.isEmpty()) {
    SetSearchEditColor(clWindow);
    if (HiDown)
      RepaintSearchColumn();
    return;
  }
  const String Searched = DoSearchFooterSearch(Text);
  if (F->ShowResults()) {
    int32_t Count = 0;
    // With results shown, FindAll gives both the cell to start with and the count. Otherwise a
    // single Find runs from the focused cell, or from -1, -1, which stands for no cell. A negative
    // X afterwards means nothing was found.
    FFinding->SetSearchCell(FindAll(Searched, P, Count));
    F->ResultTot = Count;
  } else
    FFinding->SetSearchCell(Find(F->SearchFromFocusCell() ? TPoint{Col(), Row()} : TPoint{-1, -1}, Searched, P));

  if (!Edit->Focused() && Edit->Enabled() && Edit->CanFocus())
    Edit->SetFocus();
  // Called for a miss as well, with a negative cell, and before ResultPos is brought up to date.
  DoSearchFooterAction(Text, SearchCell().X, SearchCell().Y, saFindFirst);

  if (SearchCell().X < 0) {
    F->ResultPos = -1;
    SetSearchEditColor(F->SearchErrorColor());
    FSearchPanel->ResultLabel()->SetCaption(String());
    return;
  }
  F->ResultPos = 1;
  FSearchPanel->ResultLabel()->SetCaption(SearchResultCaption(F));
  SetSearchEditColor(clWindow);
  ScrollInView(SearchCell().X, SearchCell().Y, spMiddle);
  if (Marking)
    RepaintSearchColumn();
}

// ---------------------------------------------------------------- on and back

void TZurEvoderOzod::SearchForward(TObject*)
{
  HideInplaceEdit();
  SearchForwardInt(false);
}

void TZurEvoderOzod::SearchBackward(TObject*)
{
  HideInplaceEdit();
  SearchBackwardInt(false);
}

// Wrapped is false for a step the user asks for and true only for the second run that
// SearchStepInt starts after reaching the end.
void TZurEvoderOzod::SearchForwardInt(bool Wrapped) { SearchStepInt(false, Wrapped); }

void TZurEvoderOzod::SearchBackwardInt(bool Wrapped) { SearchStepInt(true, Wrapped); }

// One step of the search in either direction: find from the present search cell, bring the hit
// into view, report it, and on a miss run once more from the other end if that is not refused.
void TZurEvoderOzod::SearchStepInt(bool Backward, bool Wrapped)
{
  if (!FSearchPanel)
    return;
  TSearchFooter* F = FSearchFooter.get();
  const String Text = FSearchPanel->Edit()->Text();
  // Without AutoSearch typing starts no find, so the step itself has to notice a changed text and
  // begin again from no cell instead of from the old text's hit.
  if (!F->AutoSearch()) {
    if (Text != F->LastSearch)
      FFinding->SetSearchCell(TPoint{-1, -1});
    F->LastSearch = Text;
  }
  // The run after the wrap starts at the end of the grid, not at the
  // cursor again: from there it would find nothing once more.
  if (F->SearchFromFocusCell() && !Wrapped)
    FFinding->SetSearchCell(TPoint{Col(), Row()});
  const bool HiDown = FSearchPanel->HiliteButton()->Down();
  const bool MatchCase = FSearchPanel->MatchCase()->Checked();
  TFindParams P = SearchStepParams(F, Backward, HiDown, MatchCase);
  if (F->SearchColumn() >= 0 && F->SearchColumn() < ColCount()) {
    SetFindCol(DisplColIndex(F->SearchColumn()));
    // The find stays in one column here, so the left to right direction is taken out again.
    P = (P | FindBit(fnFindInPresetCol)) & ~FindBit(fnDirectionLeftRight);
  }
  // The result replaces the search cell, also on a miss. The negative cell left then is what the
  // wrapped run starts from.
  FFinding->SetSearchCell(Find(SearchCell(), DoSearchFooterSearch(Text), P));
  const bool Found = SearchCell().X >= 0;
  // Forward scrolls the cell into view before the footer adjustment,
  // backward after it.
  if (Found && !Backward)
    ScrollInView(SearchCell().X, SearchCell().Y, spMiddle);
  const int32_t D = FFloatingFooter->Visible() ? 1 : 0;
  // Moves the view two rows on when the current row stands at its lower edge. With top row 10 and
  // 8 visible rows the limit is 16, so row 17 makes the top row 12; a visible floating footer
  // lowers the limit to 15. Nothing moves when all rows fit.
  if (TopRow() + VisibleRowCount() - 2 - D < Row() && VisibleRowCount() + TBaseGrid::FixedRows() + D < RowCount())
    SetTopRow(std::min(TopRow() + 2, RowCount() - 1));
  if (Found && Backward)
    ScrollInView(SearchCell().X, SearchCell().Y, spMiddle);
  DoSearchFooterAction(Text, SearchCell().X, SearchCell().Y, Backward ? saFindPrevious : saFindNext);
  // A wrapped run counts here too, but its caller then overwrites the position: going forward from
  // 5 of 5 the inner run makes it 6 and the outer one sets 1. Testing Wrapped also ends the
  // recursion after one extra run when the text is nowhere in the grid.
  if (Found || Wrapped)
    F->ResultPos += Backward ? -1 : 1;
  else {
    bool ContinueFromStart = true;
    DoSearchFooterSearchEnd(ContinueFromStart);
    if (ContinueFromStart) {
      SearchStepInt(Backward, true);
      F->ResultPos = Backward ? F->ResultTot : 1;
    }
  }
  FSearchPanel->ResultLabel()->SetCaption(SearchResultCaption(F));
  FSearchPanel->Repaint();
}

// ---------------------------------------------------------------- the other buttons

void TZurEvoderOzod::SearchHighLight(TObject*)
{
  if (FSearchPanel)
    SetSearchPanelState(FSearchPanel->Edit()->Text(), FSearchPanel->HiliteButton()->Down(),
                        FSearchPanel->MatchCase()->Checked());
  Invalidate();
}

// Searches again only while highlighting is on; otherwise the box is read by the next edit or
// step.
void TZurEvoderOzod::SearchMatchCase(TObject* Sender)
{
  if (FSearchPanel && FSearchPanel->HiliteButton()->Down())
    SearchEditChange(Sender);
}

void TZurEvoderOzod::SearchExit(TObject*)
{
  if (OnSearchFooterClose)
    OnSearchFooterClose(this);
  // Closing lifts the narrowing.
  if (FSearchFooter->SearchType() == stNarrowDown)
    NarrowDown(String(), -1);
  FSearchFooter->SetVisible(false);
}

// ---------------------------------------------------------------- look and place

void TZurEvoderOzod::SearchChanged(TObject*)
{
  if (ComponentState() & csLoading)
    return;
  TSearchFooter* F = FSearchFooter.get();
  if (F->Visible())
    EnsureSearchPanel();
  if (!FSearchPanel)
    return;
  TSearchPanel* P = FSearchPanel;
  // Taken before SetVisible below, since it compares the new setting with the panel's old state.
  // Marks left by the highlight button have to be painted away on hiding.
  const bool Hiding = !F->Visible() && P->Visible();
  P->SetVisible(F->Visible());
  if ((Hiding && P->HiliteButton()->Down()) || F->AlwaysHighLight())
    Invalidate();
  SetSearchPanelState(P->Edit()->Text(), P->HiliteButton()->Down(), P->MatchCase()->Checked());

  P->SetColor(F->Color());
  P->SetColorTo(F->ColorTo());
  P->FindNextCaption = F->FindNextCaption();
  P->FindPrevCaption = F->FindPrevCaption();
  P->MatchCaseCaption = F->MatchCaseCaption();
  P->HighLightCaption = F->HighLightCaption();
  P->HintFindNext = F->HintFindNext();
  P->HintFindPrev = F->HintFindPrev();
  P->HintClose = F->HintClose();
  P->HintHighlight = F->HintHighlight();
  P->Font()->Assign(F->Font());

  TRurGridButton* const Buttons[] = {P->ForwardButton(), P->BackwardButton(), P->HiliteButton()};
  const TGridControlStyle Style = FControlLook->ControlStyle();
  for (TRurGridButton* B : Buttons) {
    if (Style == csFlat) {
      B->SetFlat(true);
    } else if ((Style == csWinXP || Style == csTheme) && !F->AutoThemeAdapt()) {
      B->SetAutoXPStyle(true);
      B->SetFlat(false);
    } else if (Style == csClassic) {
      B->SetAutoXPStyle(false);
      B->SetFlat(false);
    }
    // Comes after the style cases so that it has the last word: an adapting button ends up flat
    // under every control style.
    if (F->AutoThemeAdapt()) {
      B->SetAutoThemeAdapt(true);
      B->SetFlat(true);
    }
  }

  // Narrowing has no hits to step through or mark, so the highlight, back and forward buttons show
  // only for a plain search.
  const bool Searching = F->SearchType() == stSearch;
  P->HiliteButton()->SetVisible(F->ShowHighLight() && Searching);
  P->ExitButton()->SetVisible(F->ShowClose());
  P->MatchCase()->SetVisible(F->ShowMatchCase());
  P->BackwardButton()->SetVisible(F->ShowFindPrev() && Searching);
  P->ForwardButton()->SetVisible(F->ShowFindNext() && Searching);

  P->SetHeight(F->Visible() ? SearchPanelHeight : 0);
  // Placing the controls needs the window handle; until it exists only the settings above are
  // taken over.
  if (!P->HandleAllocated())
    return;
  P->LayoutControls();
  // From the find-next button's left edge, each shown control takes its
  // width and a gap; the result label stands where they end.
  int32_t X = P->ForwardButton()->Left();
  // From a left edge of 100, shown buttons 60 wide stand at 100, 168 and 236. A hidden one gets
  // height 0 and takes no room, so the next moves up into its place.
  for (TRurGridButton* B : Buttons) {
    B->SetHeight(B->Visible() ? 23 : 0);
    if (!B->Visible())
      continue;
    B->SetLeft(X);
    X += B->Width() + 8;
  }
  TRurCheckBox* Box = P->MatchCase();
  Box->SetHeight(Box->Visible() ? 18 : 0);
  if (Box->Visible()) {
    Box->SetLeft(X);
    X += Box->Width() + 10;
  }
  P->ResultLabel()->SetLeft(X);
  P->ResultLabel()->SetVisible(F->ShowResults());
  UpdateSearchPanel();
}

void TZurEvoderOzod::UpdateSearchPanel()
{
  if (!FSearchPanel || !HandleAllocated() || !FSearchPanel->Visible())
    return;
  const TRect C = ClientRect();
  FSearchPanel->SetBounds(C.Left, SearchPanelTop(), C.Width(), SearchPanelHeight);
}

int32_t TZurEvoderOzod::SearchPanelTop() const
{
  // Measured from the full height of the grid, not its client area: a grid 400 high puts the panel
  // at 368, and a scroll bar of 17 lifts it to 351.
  int32_t Top = Height() - SearchPanelHeight;
  // Columns wider than the grid bring the horizontal scroll bar: the panel
  // stands on it instead of under it.
  int32_t Total = 0;
  for (int32_t Col = 0; Col < ColCount(); ++Col)
    Total += ColWidths(Col);
  // Has to ask the base class: this class's own ClientRect calls SearchPanelTop while the panel
  // shows, and the two would call each other without end.
  if (Total > TBaseGrid::ClientRect().Width())
    Top -= QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return Top;
}

TRect TZurEvoderOzod::ClientRect() const
{
  TRect R = TBaseGrid::ClientRect();
  // Only whether something is covered counts here; the new bottom is the panel's top, so a scroll
  // bar under the panel is left out too. In a grid 20 high that top is -12, and the maximum keeps
  // the height from going negative.
  if (CoveredBottom() > 0)
    R.Bottom = std::max(R.Top, SearchPanelTop());
  return R;
}

// The setting alone is not enough: the panel may not be made or shown yet, and then nothing is
// covered.
int32_t TZurEvoderOzod::CoveredBottom() const
{
  return FSearchFooter->Visible() && FSearchPanel && FSearchPanel->Visible() ? FSearchPanel->Height() : 0;
}
