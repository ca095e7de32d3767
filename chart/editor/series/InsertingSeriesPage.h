#pragma once
// The base of series pages that add tabs of their own (pointer, colour or
// other editor pages) to the series page holding them.
#include "platform/Forms.h"

#include <vector>

class TClassInfo;
class TCustom3DPaletteSeries;
class TSeriesPointer;

// A page that asks the series page for tabs of its own and frees them with
// itself (unless the series page went first).
class TInsertingSeriesPage : public TForm {
public:
  explicit TInsertingSeriesPage(TComponent* AOwner) : TForm(AOwner) {}
  ~TInsertingSeriesPage() override;

protected:
  // A pointer tab captioned TabName for APointer on the series page
  // holding this page; nullptr without a parent.
  TForm* InsertPointerTab(TSeriesPointer* APointer, const String& TabName);
  // A tab captioned TabName at position 1 of the series page holding this
  // page (or, without a parent, an unshown page owned by this one) with a
  // page of EditorClass for ASeries.
  TForm* InsertPageTab(const TClassInfo* EditorClass, const String& TabName, TObject* ASeries);
  // The colour page of ASeries in Tab (a field listed in FInsertedFields):
  // made on the series page holding this page (or on this page without
  // one) at the first show; at later shows refreshed for ASeries when
  // Refresh is set.
  void ShowGrid3DTab(TForm*& Tab, TCustom3DPaletteSeries* ASeries, bool Refresh);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Frees a tab made by InsertPointerTab and clears the field holding it.
  void FreeInsertedTab(TForm*& Tab);
  // Called as the page is shown for Now (nullptr: no series): when its
  // tabs were inserted for another series, they edit that one's parts, and
  // go (newest first) to be inserted for Now. True when they went.
  bool DropTabsOfAnotherSeries(const TObject* Now);
  // Frees every tab this page inserted, with its sheet on a series page.
  void DropInsertedTabs();
  // Called as the page is shown for Now after Was: shown with none after a
  // series, the tabs inserted for that one would go on editing it, so they
  // go; the page offers none, as when opened with no series.
  void DropTabsShownWithNone(const TObject* Was, const TObject* Now);

  // The tab forms this page still owns, in insertion order.
  std::vector<TForm**> FInsertedFields;

private:
  // The series the page was last shown for; compared only, never read.
  const TObject* FTabsFor = nullptr;
};
