#pragma once
// What every editor page does the same way, in the chart editor's, the
// series editors' and the tool editors' folders alike:
// - the object a page edits, which its opener put in the page's Tag
//   (AddFormTo), read back as the class the page expects;
// - the pen or brush page nested in a tab sheet, made the first time the
//   sheet is opened (most sheets are never opened, and each such page is a
//   whole form);
// - the page's filling flag (CreatingForm, unless the page's design gives
//   it a name of its own), set while the controls are written from the
//   edited object so that their change handlers write nothing back, and
//   cleared on every way out of the filling, a throw included: a flag left
//   set would make the page ignore the user from then on.
// Include in sources only. Main thread only.
#include "platform/Component.h"
#include "rtl/KeyedListeners.h"
#include "rtl/Object.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QObject;
class TBrushDialog;
class TComboFlat;
class TCollectionItem;
class TComponent;
class TCustomForm;
class TPen;
class TPenDialog;
class TTabSheet;
class TWinControl;
class TZuzBrush;

// The object in Page's Tag; nullptr when the Tag is empty.
TObject* ObjectInTag(const TComponent* Page);

// The object Page edits as a T: nullptr when the Tag is empty or holds
// another class.
template <class T = TObject>
T* EditedObject(const TComponent* Page)
{
  return dynamic_cast<T*>(ObjectInTag(Page));
}

// The pen (brush) page of Sheet: made for APen (ABrush) the first time the
// sheet opens, which is while it holds no such page; a sheet opened again
// keeps the page it has and answers it. nullptr while there is no pen
// (brush): a tab whose pen the object lacks stays empty.
TPenDialog* InsertPenPageOnce(TTabSheet* Sheet, TPen* APen);
TBrushDialog* InsertBrushPageOnce(TTabSheet* Sheet, TZuzBrush* ABrush);

// The pen page of Host, made for APen the first time as InsertPenPageOnce
// does, at its whole height in a box that scrolls: a host below a panel or
// under rows of tabs is too short for the pen page at the chart editor's
// opening size, and its lowest rows would be out of reach. nullptr while
// there is no pen.
TPenDialog* InsertScrollingPenPage(TWinControl* Host, TPen* APen);
// The pen page InsertScrollingPenPage made in Host; nullptr before (and
// after FreeSheetPages freed it with its box).
TPenDialog* ScrollingPenPageOf(const TWinControl* Host);

// The page owning Combo hears when a series it lists is freed: the series
// may go (deleted on the editor's series page) while the page still offers
// it, and choosing it then would hand the edited object a freed series.
void WatchListedSeries(TComboFlat* Combo);
// Freed (a series, or an axis the chart reports leaving) taken out of
// Combo's entries; the entry shown stays shown, or, when it was the freed
// one, the object-less entry ("(none)", "(all)") is shown if any.
void DropFreedEntry(TComboFlat* Combo, const TObject* Freed);
// DropFreedEntry on every combo Page owns.
void DropFreedEntries(const TComponent* Page, const TObject* Freed);
// For a page's Notification: true when AComponent, being freed, is the
// object the page edits through Field; Field and the page's Tag are then
// cleared, so that every control of the page writes nothing from then on.
template <class T>
bool ForgetFreedObject(TComponent* Page, T*& Field, const TComponent* AComponent, TOperation Operation)
{
  if (Operation != opRemove || !Field || static_cast<const TComponent*>(Field) != AComponent)
    return false;
  Field = nullptr;
  Page->SetTag(0);
  return true;
}

// Object, the one a page edits, while it lives whole; nullptr once its
// freeing has begun (csDestroying): what is left of it is no longer of its
// own class, and its parts go before its own free notification, so a page
// hearing of one of them (or of what a nested page frees meanwhile) must
// not call into it.
template <class T>
T* WholeObject(T* Object)
{
  return Object && !(static_cast<const TComponent*>(Object)->ComponentState() & csDestroying) ? Object : nullptr;
}

// How much of a sheet FreeSheetPages frees.
enum class TSheetReach {
  EmbeddedForms, // the forms embedded into it (with the box a scrolling
                 // one stands in); the sheet's own controls stay
  EveryControl,  // every control on it
};
// Frees the nested pages a page built on the parts (pens, brushes, fonts,
// shapes) of an object that is being freed, which would otherwise go on
// editing freed parts: in each of Sheets, the controls Reach takes. A
// sheet shown again holds nothing that edits the object, and opening it
// builds nothing while the page has no object.
void FreeSheetPages(std::initializer_list<TWinControl*> Sheets, TSheetReach Reach);
// A page shown for another object (Now) than the one it edited (Was): the
// part pages on Sheets were built on Was's parts, and were hidden when the
// page let go of Was, so that the sheets would stand blank. They go (with
// Reach of each sheet), to be built for Now as a sheet opens; the page
// then forgets its fields naming them. True when they went; nothing goes
// for the first object or the same one again.
bool DropFormerPartPages(const TObject* Was, const TObject* Now, std::initializer_list<TWinControl*> Sheets,
                         TSheetReach Reach = TSheetReach::EmbeddedForms);

// What DropEmbeddedParts does with the sub-pages it finds.
enum class TSubPages {
  Freed,  // the page forgets its fields naming them
  Hidden, // for a page that keeps such fields without knowing of the freeing;
          // disabled too, so that a page showing one again writes nothing
          // through it
};
// Frees (or hides) every sub-page (a whole form) embedded anywhere in Page,
// unlinks every colour button of Page linked to a property and disables
// every control another form lent Page (sheets moved into Page's tabs); a
// sub-page scrolling in a box of its own goes (or hides) with its box: for
// a page whose edited object is being freed, all of them edit it or its
// parts. The page's own controls stay; with Freed, it must forget its
// fields naming the freed sub-pages.
void DropEmbeddedParts(TWinControl* Page, TSubPages SubPages = TSubPages::Freed);

// Page lets go of the object it edits, freed (or replaced and freed) where
// the page cannot hear it itself: its Tag is cleared, it is disabled and
// its embedded parts are dropped (hidden), so that neither a later show
// nor a control a user reaches reads the object.
void LetGoOfEditedObject(TCustomForm* Page);

// Page, embedded to edit Edited (nullptr: nothing), hears when Edited is
// freed while the page lives (by program code, with its chart): then it
// lets go of it (LetGoOfEditedObject), unless it let go itself (its Tag
// cleared with its fields, ForgetFreedObject; its embedded parts are then
// dropped all the same). A page edited again watches its new
// object only. A page shown again with no object in its Tag (or another
// one) lets go of Edited the same way: its embedded parts are dropped
// (hidden) before its own show handler runs, and nothing it linked to
// Edited's parts edits Edited from then on. Letting go either way, its
// controls get back their designed values (TDesignedValues, taken the
// first time this is called with an object, before the page shows it). The
// shows are heard once the page has its widget (called again after the
// page is first shown).
void WatchEditedComponent(TCustomForm* Page, TComponent* Edited);

// The values of the controls a page owns as the page was designed (edit and
// memo texts, ticks, list choices, bar and up-down positions, the colours of
// colour buttons linked to nothing, and the captions of labels naming no
// control, which show values), taken before the page first fills them from
// an object, and put back when it lets go of that object (shown again with
// none, or the object freed): a page that edits nothing shows no values of
// the object before, as a page opened without one. Controls the page frees
// meanwhile are left out.
class TDesignedValues {
public:
  // Takes Page's values the first time; later calls keep those.
  void Take(const TComponent* Page);
  // Puts them back into Page's controls, quietly: their change and click
  // handlers do not run (they may still name the object let go of); the
  // labels that show values get their designed captions instead.
  void PutBack(const TComponent* Page) const;

private:
  struct TValue {
    const TComponent* Control;
    String Text;
    int32_t Number;
  };
  std::vector<TValue> FValues;
  bool FTaken = false;
};

// A page's ear on the items of one list (a collection, an axis' labels),
// for a page that links its controls to one of them (its pen, its format):
// the program may delete the item, or free the list with its holder, while
// the page lives. Leaving hears the item about to go, still whole, or
// nullptr when every item goes with the list, which the watch then
// forgets. Watching another list (nullptr: none), and the watch's end,
// take the listener back from the one watched before.
// Settled, when given, runs once after items left (not for the whole list
// going), when the event being handled is over: the code that took them
// away may be putting others in their place (a clear before an assignment)
// and renumbering what stays, which the page reads then. It never runs
// after the watch's end.
class TLeaveSettling {
public:
  TLeaveSettling(const TLeaveSettling&) = delete;
  TLeaveSettling& operator=(const TLeaveSettling&) = delete;

protected:
  explicit TLeaveSettling(std::function<void()> Settled);
  ~TLeaveSettling();
  // After Leaving heard an item go (WholeList: every item, with the list).
  void ItemsLeft(bool WholeList);

private:
  std::function<void()> FSettled;
  // Alive while a Settled call is waiting; its end drops the call.
  std::unique_ptr<QObject> FSettling;
};

template <class TItem>
class TLeaveWatchOf : public TLeaveSettling {
public:
  explicit TLeaveWatchOf(std::function<void(TItem*)> Leaving, std::function<void()> Settled = {})
      : TLeaveSettling(std::move(Settled)), FLeaving(std::move(Leaving))
  {
  }
  ~TLeaveWatchOf() { Watch(nullptr); }
  void Watch(ILeaveTelling<TItem>* Items)
  {
    if (Items == FItems)
      return;
    if (FItems)
      FItems->RemoveLeaveListener(this);
    FItems = Items;
    if (!Items)
      return;
    Items->AddLeaveListener(this, [this](TItem* Item) {
      if (!Item)
        FItems = nullptr;
      FLeaving(Item);
      ItemsLeft(!Item);
    });
  }

private:
  std::function<void(TItem*)> FLeaving;
  ILeaveTelling<TItem>* FItems = nullptr;
};

class TItemsLeaveWatch : public TLeaveWatchOf<TCollectionItem> {
public:
  using TLeaveWatchOf::TLeaveWatchOf;
};

// Sets a page's filling flag for its own lifetime. By default the flag is
// cleared at the end, the page being live once it is filled; a filling that
// may run inside another one (a sub-page refreshed while its host fills)
// restores what the flag was instead.
class TPageFilling {
public:
  enum TEnd { ClearAtEnd, RestoreAtEnd };
  explicit TPageFilling(bool& Flag, TEnd End = ClearAtEnd) : FFlag(Flag), FAfter(End == RestoreAtEnd && Flag)
  {
    Flag = true;
  }
  ~TPageFilling() { FFlag = FAfter; }
  TPageFilling(const TPageFilling&) = delete;
  TPageFilling& operator=(const TPageFilling&) = delete;

private:
  bool& FFlag;
  bool FAfter;
};
