#pragma once
// Nested pages a page builds on its sheets for the parts of the object it
// edits (a pen's, a pointer's), and the boxes some of them scroll in.

class TControl;
class TCustomForm;
class TScrollBox;

// Control when it is a box made for one page alone by
// InsertScrollingPenPage (the page goes with its box); else nullptr.
TScrollBox* BoxOfOnePage(TControl* Control);

// For a page that keeps the nested pages it built and points them at the
// next object it is shown for: whether SubPage was put away (hidden and
// disabled by DropEmbeddedParts) as the page let go of the object it showed
// before. Pointed at another object, such a page stays out of sight, and
// its sheet stands blank.
bool IsPutAway(const TCustomForm* SubPage);
// Frees SubPage, with the box it scrolls in when it has one of its own.
void FreeSubPage(TCustomForm* SubPage);
// SubPage, a page's field, freed and cleared when it was put away: its
// sheet builds it again, for the object the page shows now. True when it
// went.
template <class T>
bool FreePutAwaySubPage(T*& SubPage)
{
  if (!IsPutAway(SubPage))
    return false;
  FreeSubPage(SubPage);
  SubPage = nullptr;
  return true;
}
