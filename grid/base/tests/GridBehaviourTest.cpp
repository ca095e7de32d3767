// The behaviour settings objects: what they hold after construction, which
// setters notify, their side effects and what Assign copies.
#include "grid/base/GridBehaviour.h"

#include "platform/Graphics.h"
#include "platform/TypInfo.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Counts the notifications of an object while an action runs.
template <class T>
int32_t Notifications(T& Object, const std::function<void()>& Action)
{
  // The handler is attached only now, so changes made while the object was being set up are not
  // counted. It refers to the local counter and must be detached before the return, or a later
  // setter would write to a dead variable.
  int32_t N = 0;
  Object.OnChange = [&N](TObject*) { ++N; };
  Action();
  Object.OnChange = nullptr;
  return N;
}

} // namespace

TEST(SearchFooter, CaptionsOnlyWhenAsked)
{
  // The constructor's flag decides whether captions and hints get their English texts. The result
  // format is filled in even without it.
  TSearchFooter Plain(false), Labelled(true);
  EXPECT_TRUE(Plain.FindNextCaption().isEmpty());
  EXPECT_TRUE(Plain.HintClose().isEmpty());
  EXPECT_EQ(Plain.ResultFormat().toStdString(), "(%d of %d)");
  EXPECT_EQ(Plain.SearchColumn(), -1);
  EXPECT_EQ(Plain.ColorTo(), clBtnFace);
  EXPECT_EQ(Labelled.FindNextCaption().toStdString(), "Find &next");
  EXPECT_EQ(Labelled.HintHighlight().toStdString(), "Highlight occurrences");
}

TEST(SearchFooter, WhichSettersNotify)
{
  // All rows act on this one footer in turn, so each starts from the state the rows before it
  // left: "Visible changed" relies on the footer still being hidden. Colours, captions and
  // ShowClose notify on every set, even to the same value, while Visible and SearchType notify
  // only on a real change.
  TSearchFooter F;
  struct Case {
    const char* What;
    std::function<void()> Action;
    int32_t Expected;
  };
  const Case Cases[] = {
      {"colour set to its own value", [&] { F.SetColor(F.Color()); }, 1},
      {"caption set to its own value", [&] { F.SetHintClose(F.HintClose()); }, 1},
      {"ShowClose set to its own value", [&] { F.SetShowClose(true); }, 1},
      {"Visible unchanged", [&] { F.SetVisible(false); }, 0},
      {"Visible changed", [&] { F.SetVisible(true); }, 1},
      {"SearchType unchanged", [&] { F.SetSearchType(stSearch); }, 0},
      {"SearchType changed", [&] { F.SetSearchType(stNarrowDown); }, 1},
      {"AutoSearch", [&] { F.SetAutoSearch(false); }, 0},
      {"font", [&] { F.Font()->SetSize(14); }, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(Notifications(F, C.Action), C.Expected);
  }
}

TEST(SearchFooter, SettingAutoSearchForgetsTheLastSearch)
{
  // A fresh footer has AutoSearch on, so the true round sets the value it already has. The last
  // search must be forgotten there too, which rules out an early return for an unchanged value.
  for (const bool Value : {false, true}) {
    TSearchFooter F;
    F.LastSearch = QStringLiteral("depth");
    F.SetAutoSearch(Value);
    EXPECT_TRUE(F.LastSearch.isEmpty()) << Value;
  }
}

TEST(SearchFooter, AssignLeavesTheSearchModes)
{
  TSearchFooter A(true), B;
  // The three modes are set to the opposite of a fresh footer's values. Had Assign copied any of
  // them, the checks on B below would see it.
  A.SetAutoSearch(false);
  A.SetSearchType(stNarrowDown);
  A.SetIgnoreHTML(false);
  A.SetSearchColumn(3);
  A.Font()->SetName(QStringLiteral("Courier New"));
  B.Assign(&A);
  EXPECT_EQ(B.SearchColumn(), 3);
  EXPECT_EQ(B.FindPrevCaption().toStdString(), "Find &previous");
  EXPECT_EQ(B.Font()->Name().toStdString(), "Courier New");
  EXPECT_TRUE(B.AutoSearch());
  EXPECT_EQ(B.SearchType(), stSearch);
  EXPECT_TRUE(B.IgnoreHTML());
}

TEST(Navigation, AdvanceAutoAndNotifications)
{
  TNavigation N;
  N.SetAdvanceAuto(true);
  EXPECT_TRUE(N.AdvanceOnEnter());
  // The link works one way: switching AdvanceAuto on also switches AdvanceOnEnter on, but
  // switching it off leaves AdvanceOnEnter as it is.
  N.SetAdvanceAuto(false);
  EXPECT_TRUE(N.AdvanceOnEnter());
  EXPECT_EQ(Notifications(N, [&] { N.SetAllowInsertRow(true); }), 0);
  // A fresh object already advances left to right, so this set changes nothing and stays silent;
  // the next one is a real change.
  EXPECT_EQ(Notifications(N, [&] { N.SetAdvanceDirection(adLeftRight); }), 0);
  EXPECT_EQ(Notifications(N, [&] { N.SetAdvanceDirection(adTopBottom); }), 1);
  EXPECT_EQ(Notifications(N, [&] { N.SetAdvanceInsert(true); }), 1);

  TNavigation Copy;
  // Set on the source just to show that Assign leaves it out, while HomeEndKey, set next to it, is
  // copied.
  N.SetKeepScrollOnSort(true);
  N.SetHomeEndKey(heFirstLastCell);
  Copy.Assign(&N);
  EXPECT_EQ(Copy.HomeEndKey(), heFirstLastCell);
  EXPECT_FALSE(Copy.KeepScrollOnSort());
  TMouseActions Other;
  Copy.Assign(&Other); // another class: nothing changes
  EXPECT_EQ(Copy.HomeEndKey(), heFirstLastCell);
}

TEST(MouseActions, DisjunctSelectionsExcludeEachOtherOnlyInTheDesigner)
{
  for (bool Designing : {false, true}) {
    SCOPED_TRACE(Designing);
    TMouseActions M;
    // The object learns whether it is in the designer by raising this event; the handler answers
    // through the reference parameter.
    M.OnIsDesigning = [Designing](TObject*, bool& D) { D = Designing; };
    M.SetDisjunctRowSelect(true);
    M.SetDisjunctColSelect(true);
    // Rows are switched on first and columns second, so in the designer the later setting wins and
    // clears the row one. At run time both stay on.
    EXPECT_EQ(M.DisjunctRowSelect(), !Designing);
    EXPECT_TRUE(M.DisjunctColSelect());
  }
  TMouseActions M;
  bool Invalidated = false;
  M.OnInvalidate = [&](TObject*) { Invalidated = true; };
  // One setter with three effects: it also turns on DisjunctRowSelect and CheckAllCheck, and asks
  // for a repaint through OnInvalidate, which is separate from OnChange.
  M.SetHotmailRowSelect(true);
  EXPECT_TRUE(M.DisjunctRowSelect());
  EXPECT_TRUE(M.CheckAllCheck());
  EXPECT_TRUE(Invalidated);
  EXPECT_EQ(Notifications(M, [&] { M.SetWheelAction(waScroll); }), 1);
  EXPECT_EQ(Notifications(M, [&] { M.SetWheelAction(waScroll); }), 0);
  // Changing RowSelect raises no OnChange, unlike a real change of WheelAction.
  EXPECT_EQ(Notifications(M, [&] { M.SetRowSelect(true); }), 0);

  TMouseActions Copy;
  // SizeFixedRow and HotmailRowSelect are both on in the source, yet the copy must end with both
  // off; WheelIncrement stands for the values that Assign does carry over.
  M.SetSizeFixedRow(true);
  M.SetWheelIncrement(3);
  Copy.Assign(&M);
  EXPECT_EQ(Copy.WheelIncrement(), 3);
  EXPECT_FALSE(Copy.HotmailRowSelect());
  EXPECT_FALSE(Copy.SizeFixedRow());
}

TEST(Bands, LengthsAddUpAndNotifyWhileActive)
{
  TBands B;
  EXPECT_EQ(B.TotalLength(), 2);
  // The bands are still inactive here, so setting a length is silent. Once they are active, a
  // changed length notifies and a repeated one does not.
  EXPECT_EQ(Notifications(B, [&] { B.SetPrimaryLength(2); }), 0);
  EXPECT_EQ(Notifications(B, [&] { B.SetActive(true); }), 1);
  EXPECT_EQ(Notifications(B, [&] { B.SetSecondaryLength(3); }), 1);
  EXPECT_EQ(Notifications(B, [&] { B.SetSecondaryLength(3); }), 0);
  // Primary length 2 plus secondary length 3.
  EXPECT_EQ(B.TotalLength(), 5);
  TBands Copy;
  // Assign brings over the lengths and the active state without a single notification, although
  // the copy ends up active.
  EXPECT_EQ(Notifications(Copy, [&] { Copy.Assign(&B); }), 0);
  EXPECT_EQ(Copy.TotalLength(), 5);
  EXPECT_TRUE(Copy.Active());
}

TEST(SyncGrid, NeverFollowsItsOwnGrid)
{
  TComponent Owner(nullptr), Other(nullptr);
  // Declared after both components, so it is destroyed before them and never outlives the grid it
  // points to.
  TSyncGrid S(&Owner);
  // Its own owner is refused silently: no exception, and the grid stays null. Another component is
  // accepted.
  S.SetGrid(&Owner);
  EXPECT_EQ(S.Grid(), nullptr);
  S.SetGrid(&Other);
  EXPECT_EQ(S.Grid(), &Other);
}

// What each settings object publishes (a form keeps these and nothing
// else), every plain value at its declared default on a fresh object (so a
// form of fresh objects stores none of them), and what stays unpublished.
TEST(GridBehaviour, PublishedListsAndTheirDefaults)
{
  // Built without captions. The default check below passes over strings, so caption texts would
  // not be compared in any case.
  TSearchFooter Footer(false);
  TNavigation Navigation;
  TMouseActions Mouse;
  TSyncGrid Sync(nullptr);
  TBands Bands;
  TFocusHelper Focus;
  struct TCase {
    TPersistent* Object;
    // Names separated by single spaces. The lists are only checked against the objects, so a newly
    // published property has to be added here by hand to be covered.
    const char* Published;
    const char* Hidden;
  };
  const TCase Cases[] = {
      {&Footer,
       "AlwaysHighLight AutoSearch Color ColorTo FindNextCaption FindPrevCaption Font HighLight HighLightCaption "
       "HintClose HintFindNext HintFindPrev HintHighlight IgnoreHTML IgnoreAccents MatchCaseCaption ResultFormat "
       "SearchActiveColumnOnly SearchColumn SearchMatchStart SearchFixedCells SearchHiddenRows SearchErrorColor "
       "SearchDirection SearchFromFocusCell SearchType ShowClose ShowFindNext ShowFindPrev ShowHighLight "
       "ShowMatchCase ShowResults Visible OnChange",
       "AutoThemeAdapt"},
      {&Navigation,
       "AllowInsertRow AllowDeleteRow AlwaysEdit AdvanceOnEnter AdvanceOnEnterLoop AdvanceInsert AdvanceAutoEdit "
       "AdvanceSkipReadOnlyCells AutoGotoWhenSorted AutoGotoIncremental AutoComboDropSize AutoComboSelect "
       "AdvanceDirection AllowClipboardShortCuts AllowCtrlEnter AllowSmartClipboard AllowRTFClipboard "
       "AllowFmtClipboard AllowClipboardAlways AllowClipboardRowGrow AllowClipboardColGrow AllowEditButtonCells "
       "AdvanceAuto AppendOnArrowDown EditSelectAll InsertPosition ClipboardCutAction ClipboardPasteAction "
       "ComboGetUpDown CursorAdvance CursorWalkEditor CursorWalkAlwaysEdit CursorMoveRows MoveRowOnSort "
       "KeepScrollOnSort MoveRowOnScroll MoveScrollOnly ImproveMaskSel LeftRightRowSelect CopyHTMLTagsToClipboard "
       "KeepHorizScroll LineFeedOnEnter HomeEndKey SkipFixedCells SkipDisabledRows TabToNextAtEnd "
       "TabAdvanceDirection ToggleTriStateCheck",
       "OnChange"},
      {&Mouse,
       "AllColumnSize AllRowSize AllSelect AutoFocus AutoSizeColOnDblClick CaretPositioning CheckAllCheck ColSelect "
       "DirectComboClose DirectComboDrop DirectDateClose DirectDateDrop DirectEdit DisjunctRowSelect "
       "DisjunctRowSelectNoCtrl DisjunctColSelect DisjunctColSelectNoCtrl DisjunctCellSelect EditOnDblClickOnly "
       "FixedRowsEdit FixedColsEdit FixedRowsEditor FixedColsEditor FixedComboValues HotmailRowSelect "
       "MoveRowOnNodeClick NoAutoRangeScroll NodeAllExpandContract NoScrollOnPartialRow NoScrollOnPartialCol "
       "PartialScrollDelta PreciseCheckBoxCheck PreciseNodeClick RangeSelectAndEdit RowSelect RowSelectPersistent "
       "SelectOnRightClick SizeFixedCol SizeFixedRow ToggleNodeOnDblClick TouchScroll WheelIncrement WheelAction "
       "WheelActive",
       "OnChange OnInvalidate OnDisableEdit OnIsDesigning"},
      {&Sync, "Grid ScrollVertical ScrollHorizontal SelectionColumn SelectionRow MoveColumn MoveRow", ""},
      {&Bands, "Active PrimaryColor PrimaryLength SecondaryColor SecondaryLength Print OnChange", "TotalLength"},
      {&Focus, "Enabled", ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Object->ClassName().toStdString());
    for (const String& Name : String::fromLatin1(C.Published).split(u' ')) {
      const TPropInfo* P = GetPropInfo(C.Object, Name);
      // A fatal check, because P is dereferenced next; a missing name ends the whole test, while
      // the other checks let the loop go on.
      ASSERT_NE(P, nullptr) << Name.toStdString();
      // Only ordinal values and events are compared with a default; for an event that means no
      // handler is set. Strings, fonts and other objects only have to be published.
      if (P->Kind == tkInteger || P->Kind == tkEnumeration || P->Kind == tkBoolean || P->Kind == tkMethod) {
        EXPECT_TRUE(IsDefaultPropValue(C.Object, P)) << Name.toStdString();
      }
    }
    // Two objects have an empty hidden list. Without skipping empty parts, splitting it would
    // yield one empty name to look up.
    for (const String& Name : String::fromLatin1(C.Hidden).split(u' ', Qt::SkipEmptyParts)) {
      EXPECT_FALSE(IsPublishedProp(C.Object, Name)) << Name.toStdString();
    }
  }
}
