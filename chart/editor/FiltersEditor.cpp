/*
 * Edits a live list of picture filters beside a preview: adding, deleting, moving, ticking or
 * changing an option goes straight into the list. TFormCreator builds the selected filter's option
 * controls and writes edits back by property name, which ends in Preview: the filters run on a
 * fresh copy of the picture, the owner is told and the histogram goes stale. Picture and list
 * belong to others, so a listener and a watch drop pointers when they go. Raised IChanging flags
 * hold back edits while controls are filled. TFilterGallery shows registered filter classes as
 * small charts and returns the class chosen.
 */
#include "chart/editor/FiltersEditor.h"

#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/WaitWatch.h"
#include "platform/FormLayout.h"
#include "chart/editor/EditorResources.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/PixelRows.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/ScrollBox.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/TypInfo.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace {

// Nothing here reads these two constants: they exist so that PublishClass runs during static
// initialisation.
[[maybe_unused]] const TClassInfo& FiltersEditorClass = PublishClass<TFiltersEditor>("TFiltersEditor", "TForm");
[[maybe_unused]] const TClassInfo& FilterGalleryClass = PublishClass<TFilterGallery>("TFilterGallery", "TForm");

// The description is a virtual answer of an instance, so a filter belonging to no collection is
// created, asked and freed again. A class that does not yield a TZuzFilter is described by its
// class name.
String FilterDescription(TFilterClass Class)
{
  std::unique_ptr<TCollectionItem> Item(Class->CreateItem(nullptr));
  auto* F = dynamic_cast<TZuzFilter*>(Item.get());
  return F ? F->Description() : Class->ClassName();
}

} // namespace

// Turns an enumeration name into words: the leading lower case letters are dropped, then a space
// goes before each later character that is not a lower case letter. "haLeftTop" becomes "LeftTop"
// and then "Left Top".
String GetReadableEnum(const String& Name)
{
  String S = Name;
  while (!S.isEmpty() && S[0] >= QLatin1Char('a') && S[0] <= QLatin1Char('z'))
    S.remove(0, 1);
  // A name made of lower case letters alone would be stripped to nothing, so it is returned
  // unchanged.
  if (S.isEmpty())
    return Name;
  // The last character is not examined, so a name ending in a single capital or digit keeps it
  // attached: "Mode1" stays as it is, while "Mode12" becomes "Mode 12".
  for (qsizetype I = 1; I < S.size() - 1; ++I)
    if (!(S[I] >= QLatin1Char('a') && S[I] <= QLatin1Char('z'))) {
      S.insert(I, QLatin1Char(' '));
      // Steps over the character just moved to I + 1; without this the loop would meet it again
      // and insert spaces without end.
      ++I;
    }
  return S;
}

// ---------------------------------------------------------------------------
// TFormItems

TFormItem* TFormItems::Add(const String& PropName, const TNotifyEvent& OnChange)
{
  // Each item is allocated on its own so that its address holds while the vector grows: the
  // controls keep it in Tag and in their handlers.
  FList.push_back(std::make_unique<TFormItem>(TFormItem{PropName, OnChange}));
  return FList.back().get();
}

void TFormItems::Clear() { FList.clear(); }

// An index outside the list, negative ones included, gives nullptr.
TFormItem* TFormItems::Get(int32_t Index) const
{
  return Index >= 0 && Index < Count() ? FList[static_cast<size_t>(Index)].get() : nullptr;
}

// ---------------------------------------------------------------------------
// TFormCreator

TFormCreator::TFormCreator(TComponent* AOwner, TWinControl* AParent) : TComponent(AOwner), FParent(AParent) {}

TFormCreator::~TFormCreator() = default;

String TFormCreator::ClassName() const { return QStringLiteral("TFormCreator"); }

// Instance and IPosY keep their values, so whoever builds the next set of controls has to set
// both, as CreateProperties does.
void TFormCreator::Clear()
{
  // Controls go before the items, because their handlers and Tags point at TFormItem objects that
  // Items.Clear frees.
  for (TControl* C : FControls)
    delete C;
  FControls.clear();
  Items.Clear();
}

// Gives nullptr both without an Instance and for a property the instance does not have. The Add
// methods still build their control then, just without a value taken from the filter.
const TPropInfo* TFormCreator::Prop(const String& PropName) const
{
  return Instance ? GetPropInfo(Instance, PropName) : nullptr;
}

int32_t TFormCreator::WholeValue(const String& PropName, int32_t Default) const
{
  // A filter may give a decimal property (an angle, a percent) to a scroll
  // bar or a number edit: the control shows it rounded, as it writes whole
  // numbers back.
  if (!Prop(PropName))
    return Default;
  return static_cast<int32_t>(RoundFloat(GetPropValue(Instance, PropName, false).toDouble()));
}

// The common way out of the control handlers: write the property, then tell the item's own
// listener, then the creator's. The property has to come first, since the listeners may redraw
// from the filter's new value.
void TFormCreator::ChangeProp(TControl* Sender, TFormItem* Item, const String& Text)
{
  if (IChanging || !Instance)
    return;
  // A null Text means the value has been written already and just the notifications are due. An
  // empty but non-null string is still written.
  if (!Text.isNull())
    if (const TPropInfo* P = Prop(Item->PropName))
      SetPropText(Instance, P, Text);
  if (Item->OnChange)
    Item->OnChange(Sender);
  if (FOnChange)
    FOnChange(Instance);
}

TCheckBox* TFormCreator::AddCheckBox(const String& PropName, const String& ACaption, const TNotifyEvent& OnChange)
{
  TFormItem* Item = Items.Add(PropName, OnChange);
  auto* C = MakeControl<TCheckBox>(FParent, 4, IPosY, 75, 16, ACaption);
  C->SetTag(reinterpret_cast<intptr_t>(Item));
  if (const TPropInfo* P = Prop(PropName))
    C->SetChecked(GetOrdProp(Instance, P) != 0);
  // Assigned after SetChecked, so showing the filter's present value cannot come back as an edit.
  C->OnClick = [this, C, Item](TObject*) {
    ChangeProp(C, Item, C->Checked() ? QStringLiteral("True") : QStringLiteral("False"));
  };
  // IPosY is the top of the next control, so the Add calls stack downwards: a box 16 high placed
  // at 8 leaves the next one at 26.
  IPosY += C->Height() + 2;
  FControls.push_back(C);
  return C;
}

TButton* TFormCreator::AddColor(const String& PropName, const String& ACaption)
{
  TFormItem* Item = Items.Add(PropName, {});
  auto* B = MakeControl<TButtonColor>(FParent, 4, IPosY, 90, 25, ACaption);
  B->SetTag(reinterpret_cast<intptr_t>(Item));
  B->LinkProperty(Instance, PropName);
  // The link has written the colour already: only the notification is left.
  B->OnClick = [this, B, Item](TObject*) { ChangeProp(B, Item, String()); };
  IPosY += B->Height() + 6;
  FControls.push_back(B);
  return B;
}

TComboBox* TFormCreator::AddCombo(const String& PropName)
{
  TFormItem* Item = Items.Add(PropName, {});
  auto* C = MakeControl<TComboFlat>(FParent, 4, IPosY, FParent->Width() - 8, 21);
  C->SetTag(reinterpret_cast<intptr_t>(Item));
  // The list position doubles as the ordinal, both when reading and when writing, so an
  // enumeration must count from 0 without gaps. A property that is not an enumeration leaves the
  // combo empty.
  if (const TPropInfo* P = Prop(PropName); P && P->EnumType) {
    for (int32_t I = 0; I < P->EnumType->Count(); ++I)
      C->Add(GetReadableEnum(P->EnumType->Name(I)));
    C->SetItemIndex(static_cast<int32_t>(GetOrdProp(Instance, P)));
  }
  // The ordinal is written directly, because the listed words come from GetReadableEnum and are no
  // longer the names the property knows. ChangeProp then gets a null text and only notifies.
  C->OnChange = [this, C, Item](TObject*) {
    if (IChanging || !Instance || C->ItemIndex() < 0)
      return;
    if (const TPropInfo* P = Prop(Item->PropName))
      SetOrdProp(Instance, P, C->ItemIndex());
    ChangeProp(C, Item, String());
  };
  IPosY += C->Height() + 6;
  FControls.push_back(C);
  return C;
}

TEdit* TFormCreator::AddInteger(const String& PropName, const String& ACaption, int32_t AMin, int32_t AMax)
{
  TFormItem* Item = Items.Add(PropName, {});
  String Caption = ACaption.isEmpty() ? PropName : ACaption;
  // Gives the caption an accelerator on its first letter unless the caller has placed one; with
  // SetFocusControl below it leads to the edit.
  if (!Caption.contains(QLatin1Char('&')))
    Caption.prepend(QLatin1Char('&'));
  auto* L = MakeLabel(FParent, 4, IPosY + 4, Caption);
  // A caption longer than the 40 pixels before the edit ("Columns") would
  // run under it: the edit then starts after the caption and keeps its
  // right edge.
  const int32_t EditLeft = std::max(44, L->Left() + L->Width() + 4);
  // The right edge stays at the parent's width less 24 whatever EditLeft is, leaving room for the
  // up-down of 17. In a parent 174 wide, an edit starting at 44 is 106 wide and one starting at 60
  // is 90 wide, both ending at 150.
  auto* E = MakeControl<TEdit>(FParent, EditLeft, IPosY, FParent->Width() - 24 - EditLeft, 21);
  E->SetTag(reinterpret_cast<intptr_t>(Item));
  L->SetFocusControl(E);
  auto* U = MakeControl<TUpDown>(FParent, 0, IPosY, 17, 21);
  U->SetMin(AMin);
  U->SetMax(AMax);
  {
    // Associating and positioning the up-down may put text into the edit. The raised flag, and the
    // OnChange assigned only after this block, keep that from being written to the filter.
    const TPageFilling Filling(IChanging, TPageFilling::RestoreAtEnd);
    U->SetAssociate(E);
    if (Prop(PropName))
      U->SetPosition(WholeValue(PropName, AMin));
  }
  // The number the up-down holds: grouped digits ("1,200") read back, and
  // a number typed beyond the filter's range held at that range (a resize
  // filter would otherwise be asked for a picture of any size).
  E->OnChange = [this, E, U, Item](TObject*) { ChangeProp(E, Item, IntToStr(TypedUpDownValue(E, U))); };
  IPosY += E->Height() + 6;
  FControls.insert(FControls.end(), {L, E, U});
  return E;
}

TScrollBar* TFormCreator::AddScroll(const String& PropName, int32_t AMin, int32_t AMax)
{
  // The property name serves as the caption too, standing above the bar: IPosY first moves past
  // the label and then past the bar.
  TFormItem* Item = Items.Add(PropName, {});
  auto* L = MakeLabel(FParent, 4, IPosY - 2, PropName);
  IPosY += L->Height();
  auto* S = MakeControl<TScrollBar>(FParent, 4, IPosY, FParent->Width() - 8, 16);
  S->SetTag(reinterpret_cast<intptr_t>(Item));
  L->SetFocusControl(S);
  {
    const TPageFilling Filling(IChanging, TPageFilling::RestoreAtEnd);
    S->SetParams(WholeValue(PropName, AMin), AMin, AMax);
  }
  S->OnChange = [this, S, Item](TObject*) { ChangeProp(S, Item, IntToStr(S->Position())); };
  IPosY += S->Height() + 6;
  FControls.insert(FControls.end(), {L, S});
  return S;
}

// ---------------------------------------------------------------------------
// TFiltersEditor

TFiltersEditor::TFiltersEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Filters"));
  SetBounds(Left(), Top(), 520, 440);
  SetColor(clBtnFace);
  // The size set above is the default for both options, so a first opening without saved values is
  // 520 by 440.
  SetHeight(ZuzReadIntegerOption(QStringLiteral("FiltersHeight"), Height()));
  SetWidth(ZuzReadIntegerOption(QStringLiteral("FiltersWidth"), Width()));

  PanelBottom = MakeEdgePanel(this, this, alBottom, 34);
  BOK = MakeOkButton(PanelBottom, 430, 5);

  // The list and the chosen filter's options stand one above the other,
  // taller than the room an embedding page may leave: the column scrolls
  // them into reach, its bar beside them rather than over them.
  auto* Left = new TScrollBox(this);
  Left->SetParent(this);
  Left->SetBorderStyle(bsNone);
  Left->SetAlign(alLeft);
  Left->SetWidth(190 + TScrollBox::ScrollBarWidth());
  Left->HorzScrollBar()->SetVisible(false);
  BAdd = MakeControl<TButton>(Left, 4, 4, 60, 25, QStringLiteral("&Add..."));
  BAdd->OnClick = [this](TObject*) { BAddClick(); };
  BDelete = MakeControl<TButton>(Left, 68, 4, 60, 25, QStringLiteral("&Delete"));
  BDelete->OnClick = [this](TObject*) { BDeleteClick(); };
  BMoveUp = MakeControl<TSpeedButton>(Left, 134, 5, 23, 22);
  BMoveDown = MakeControl<TSpeedButton>(Left, 160, 5, 23, 22);
  TBitmap Up, Down;
  ZuzLoadArrowBitmaps(&Up, &Down);
  BMoveUp->SetGlyph(&Up);
  BMoveDown->SetGlyph(&Down);
  BMoveUp->OnClick = [this](TObject*) { BMoveUpClick(); };
  BMoveDown->OnClick = [this](TObject*) { BMoveDownClick(); };
  Filters = MakeControl<TCheckListBox>(Left, 4, 34, 182, 170);
  Filters->OnClick = [this](TObject*) { FiltersClick(); };
  Filters->OnClickCheck = [this](TObject*) { FiltersClickCheck(); };

  PageOptions = MakeControl<TPageControl>(Left, 4, 208, 182, 190);
  TabOptions = AddTabSheet(PageOptions, QStringLiteral("Options"));
  TabRegion = AddTabSheet(PageOptions, QStringLiteral("Region"));
  // Builds one caption, edit and up-down for the region. E and U refer to the editor's members,
  // which the tie fills; only then does the handler copy the pointers, so it compares valid
  // controls.
  auto RegionEdit = [this](int32_t Top, const String& Caption, TEdit*& E, TUpDown*& U) {
    TLabel* LECaption = MakeLabel(TabRegion, 8, Top + 4, Caption);
    std::tie(E, U) = MakeEditUpDown(TabRegion, 60, Top, 60, 0, 11100);
    LECaption->SetFocusControl(E);
    E->OnChange = [this, E, U](TObject*) {
      TZuzFilter* F = SelectedFilter();
      // CreateProperties fills these edits while IChanging is up. Without this test, showing a
      // filter's Left would write it back and repaint before Top, Width and Height had been
      // filled.
      if (IChanging || !F)
        return;
      const int32_t V = TypedUpDownValue(E, U);
      TFilterRegion* R = F->Region();
      if (E == ELeft)
        R->SetLeft(V);
      else if (E == ETop)
        R->SetTop(V);
      else if (E == EWidth)
        R->SetWidth(V);
      else
        R->SetHeight(V);
      ChangedProperties();
    };
  };
  RegionEdit(8, QStringLiteral("&Left:"), ELeft, UDLeft);
  RegionEdit(34, QStringLiteral("&Top:"), ETop, UDTop);
  RegionEdit(60, QStringLiteral("&Width:"), EWidth, UDWidth);
  RegionEdit(86, QStringLiteral("&Height:"), EHeight, UDHeight);
  Creator = new TFormCreator(this, TabOptions);
  Creator->FOnChange = [this](TObject*) { ChangedProperties(); };

  PagePreview = new TPageControl(this);
  PagePreview->SetParent(this);
  PagePreview->SetAlign(alClient);
  PagePreview->OnChange = [this](TObject*) { PreviewPageChange(); };
  TabPreview = AddTabSheet(PagePreview, QStringLiteral("Preview"));
  TabHistogram = AddTabSheet(PagePreview, QStringLiteral("Histogram"));
  auto* PreviewTop = MakeEdgePanel(this, TabPreview, alTop, 30);
  TLabel* LCBPreviewCaption = MakeLabel(PreviewTop, 6, 8, QStringLiteral("&Preview:"));
  // The positions carry meaning: ShowPreviewImage switches on them and treats 3, "Hidden", as
  // nothing to draw. A new entry has to keep the present numbers.
  CBPreview = MakeListControl<TComboFlat>(PreviewTop, 60, 4, 120, 21, {"Normal", "Proportional", "Stretch", "Hidden"});
  LCBPreviewCaption->SetFocusControl(CBPreview);
  CBPreview->SetItemIndex(1);
  CBPreview->OnChange = [this](TObject*) {
    if (CBPreview->ItemIndex() == 3)
      Image->SetBackImage(nullptr);
    else
      Preview();
  };
  Image = new TDraw3D(this);
  Image->SetParent(TabPreview);
  Image->SetAlign(alClient);
  Image->SetBevelOuter(bvNone);
  // A resize only fits the finished bitmap anew; the filters are not run again.
  Image->OnResize = [this](TObject*) { ShowPreviewImage(); };

  Chart1 = new TChart(this);
  Chart1->SetParent(TabHistogram);
  Chart1->SetAlign(alClient);
  Chart1->SetView3D(false);
  Chart1->Title()->SetVisible(false);
  Chart1->Legend()->SetAlignment(laBottom);
  Chart1->Legend()->SetCheckBoxes(true);
  // The order is shared with FillHistogram, which counts red, green, blue and alpha at indexes 0
  // to 3.
  const std::array<std::pair<const char*, TColor>, 4> Names = {
      {{"Red", clRed}, {"Green", clGreen}, {"Blue", clNavy}, {"Alpha", clBlack}}};
  for (size_t I = 0; I < Names.size(); ++I) {
    auto* S = new TFastLineSeries(this);
    S->SetTitle(QString::fromLatin1(Names[I].first));
    S->SetSeriesColor(Names[I].second);
    Chart1->AddSeries(S);
    HistogramSeries[I] = S;
  }
  PagePreview->SetActivePage(TabPreview);
  Timer1 = new TTimer(this);
  Timer1->SetInterval(1);
  // Switches itself off before doing its work, so one start gives one refill of the options.
  Timer1->OnTimer = [this](TObject*) {
    Timer1->SetEnabled(false);
    FiltersClick();
  };
}

TFiltersEditor::~TFiltersEditor()
{
  // The list can outlive the editor and would otherwise call a freed listener. Once the list
  // itself has gone, FWatched is null and nothing is touched.
  if (FWatched)
    FWatched->RemoveChangeListener(this);
}

String TFiltersEditor::ClassName() const { return QStringLiteral("TFiltersEditor"); }

// APicture must not be null, as its graphic and filters are read at once. The editor then follows
// the picture through FSource.
TFiltersEditor* TFiltersEditor::ForPicture(TComponent* AOwner, TZuzPicture* APicture)
{
  auto* E = new TFiltersEditor(AOwner);
  E->FSource = APicture;
  E->Picture = APicture->Graphic();
  E->FilterItems = APicture->Filters();
  // Heard from the start, not only once shown: program code may free the
  // picture, and its list with it, before the editor first fills.
  E->WatchFilters();
  return E;
}

TFiltersEditor* TFiltersEditor::InsertForm(TZuzPicture* APicture, TWinControl* AParent)
{
  TFiltersEditor* E = ForPicture(AParent->Owner(), APicture);
  E->BOK->SetVisible(false);
  // Nothing else stands in the OK row: its room goes to the list.
  E->PanelBottom->SetVisible(false);
  E->SetAlign(alClient);
  AddFormTo(E, AParent);
  return E;
}

// While FSource is set, SourceGraphic replaces the graphic given here by the source's present one.
// Unlike Preview, this repaints without firing Changed or the graphic's OnChange, since no filter
// was edited.
void TFiltersEditor::SetPicture(TGraphic* AGraphic)
{
  Picture = AGraphic;
  // A picture loaded or cleared while the editor is up: the preview choice
  // is offered exactly while there is something to preview.
  CBPreview->SetEnabled(SourceGraphic() != nullptr);
  RepaintPreview();
  HistogramReady = false;
  PreviewPageChange();
}

void TFiltersEditor::SetFilters(TGraphic* AGraphic, TFilterItems* AFilters)
{
  // Set ahead of SetPicture, whose repaint applies FilterItems: the new graphic is then not drawn
  // with the former list's filters.
  FilterItems = AFilters;
  const TPageFilling Filling(IChanging, TPageFilling::RestoreAtEnd);
  // The source first: the list's first filter is previewed on it.
  SetPicture(AGraphic);
  FillFilters();
}

// With the same picture and list, just the graphic is renewed, so the selected row and its options
// stay. Otherwise the rows are built anew and the first filter is selected. A null picture empties
// the editor.
void TFiltersEditor::SetSource(TZuzPicture* APicture)
{
  TFilterItems* Items = APicture ? APicture->Filters() : nullptr;
  TGraphic* Graphic = APicture ? APicture->Graphic() : nullptr;
  // Compared before FSource is overwritten, or the first half would be true for any picture.
  const bool Same = APicture == FSource && Items == FilterItems;
  FSource = APicture;
  if (Same)
    SetPicture(Graphic);
  else
    SetFilters(Graphic, Items);
}

// The way to reach the graphic: it refreshes Picture from the followed source before returning it,
// so callers use it rather than the member. nullptr means there is nothing to preview.
TGraphic* TFiltersEditor::SourceGraphic()
{
  // The picture frees its graphic whenever it takes another: a pointer
  // kept from before would be read after it was freed.
  if (FSource)
    Picture = FSource->Graphic();
  // The watch is moved to whatever Picture now points at, and its callback clears the pointer.
  WatchEditedObject(FPictureWatch, Picture, [this] { Picture = nullptr; });
  return Picture;
}

// Moves the listener from the list watched so far to FilterItems. Calling it again with the same
// list changes nothing, so it can run at each fill.
void TFiltersEditor::WatchFilters()
{
  if (FWatched == FilterItems)
    return;
  if (FWatched)
    FWatched->RemoveChangeListener(this);
  FWatched = FilterItems;
  if (FWatched)
    FWatched->AddChangeListener(
        this, [this](TFilterListChange Change, TZuzFilter* Filter) { FilterListChanged(Change, Filter); });
}

// Keeps the editor's pointers valid while others own the list: one filter leaving takes its option
// controls along, a changed list rebuilds the rows, and a list going away empties the editor.
void TFiltersEditor::FilterListChanged(TFilterListChange Change, TZuzFilter* Filter)
{
  switch (Change) {
  case flcLeaving:
    // Its option controls would write into it once it is freed.
    if (Filter && Creator->Instance == Filter) {
      ClearProperties();
      Creator->Instance = nullptr;
    }
    break;
  case flcChanged:
    // Another hand changed the list (the picture assigned from another):
    // the rows stand for filters that may be gone.
    if (!FOwnChange) {
      const TPageFilling Filling(IChanging, TPageFilling::RestoreAtEnd);
      FillFilters();
    }
    break;
  case flcGoing:
    if (FilterItems == FWatched) {
      FilterItems = nullptr;
      // The followed picture goes with its list.
      if (FSource) {
        FSource = nullptr;
        Picture = nullptr;
      }
    }
    // Cleared before FillFilters, whose WatchFilters would otherwise try to remove the listener
    // from the list that is just going.
    FWatched = nullptr;
    {
      const TPageFilling Filling(IChanging, TPageFilling::RestoreAtEnd);
      FillFilters();
      RepaintPreview();
    }
    break;
  }
}

// A row number is taken as the index in FilterItems, so both lists must keep the same order. No
// selection, no list or a row beyond its end gives nullptr.
TZuzFilter* TFiltersEditor::SelectedFilter() const
{
  const int32_t I = Filters->ItemIndex();
  return I >= 0 && FilterItems && I < FilterItems->Count() ? FilterItems->Get(I) : nullptr;
}

void TFiltersEditor::FillFilters()
{
  // Comes first so that the list about to be shown is also the one listened to.
  WatchFilters();
  Filters->Items()->Clear();
  for (int32_t I = 0; FilterItems && I < FilterItems->Count(); ++I) {
    TZuzFilter* F = FilterItems->Get(I);
    Filters->Items()->AddObject(F->Description(), F);
    Filters->SetChecked(I, F->Enabled());
  }
  CBPreview->SetEnabled(SourceGraphic() != nullptr);
  PageOptions->SetActivePage(TabOptions);
  // A filled list starts on its first filter and ends in Preview, so a refill also fires Changed.
  // An empty list has no options to show and leaves the preview to the caller.
  if (Filters->Count() > 0) {
    Filters->SetItemIndex(0);
    FiltersClick();
    Preview();
  } else {
    // The options of another list's filter must not stay behind.
    ClearProperties();
    EnableButtons();
    PageOptions->SetVisible(false);
  }
}

void TFiltersEditor::DoShow()
{
  FillFilters();
  ZuzTranslateControl(this);
  // Lowered outright, whatever it was before: while it is up, the region edits return without
  // writing to the filter.
  IChanging = false;
  TForm::DoShow();
}

void TFiltersEditor::DoClose(TCloseAction& Action)
{
  // The size of a maximized window is not kept, so the next opening uses the last ordinary size.
  if (WindowState() != wsMaximized) {
    ZuzSaveIntegerOption(QStringLiteral("FiltersHeight"), Height());
    ZuzSaveIntegerOption(QStringLiteral("FiltersWidth"), Width());
  }
  TForm::DoClose(Action);
}

// With three rows, row 0 can move down only, row 2 up only and row 1 both ways; without a
// selection (-1) all three buttons are off.
void TFiltersEditor::EnableButtons()
{
  const int32_t I = Filters->ItemIndex();
  BDelete->SetEnabled(I >= 0);
  BMoveUp->SetEnabled(I > 0);
  BMoveDown->SetEnabled(I >= 0 && I < Filters->Count() - 1);
}

// Creator->Instance is left alone, so a filter about to be freed also needs it set to nullptr, as
// FilterListChanged does.
void TFiltersEditor::ClearProperties() { Creator->Clear(); }

void TFiltersEditor::FiltersClick()
{
  // Held over CreateProperties, which positions the region's up-downs: their edits would otherwise
  // report the fill as changes by the user.
  const TPageFilling Filling(IChanging, TPageFilling::RestoreAtEnd);
  EnableButtons();
  ClearProperties();
  CreateProperties();
}

// Rebuilds the option page for the selected filter. The filter itself adds its controls through
// Creator; what it added, together with AllowRegion, decides which tabs are shown. Callers hold
// IChanging, as FiltersClick does.
void TFiltersEditor::CreateProperties()
{
  TZuzFilter* F = SelectedFilter();
  if (!F) {
    PageOptions->SetVisible(false);
    return;
  }
  // Remembered so that going through the filters with Region open stays on Region where the next
  // filter has one.
  TTabSheet* Remembered = PageOptions->ActivePage();
  Creator->Clear();
  Creator->IPosY = 8;
  Creator->Instance = F;
  {
    // The creator has a flag of its own, apart from the editor's: controls touched while the
    // filter builds its page must not write to it through ChangeProp.
    const TPageFilling Filling(Creator->IChanging);
    F->CreateEditor(Creator, [this](TObject*) { ChangedProperties(); });
  }
  const bool HasOptions = !Creator->Controls().empty();
  const bool HasRegion = F->AllowRegion;
  TabOptions->SetTabVisible(HasOptions);
  TabRegion->SetTabVisible(HasRegion);
  if (!HasOptions && !HasRegion) {
    PageOptions->SetVisible(false);
    return;
  }
  // The remembered tab may have just been hidden; the one tab left is taken instead.
  if (!HasOptions)
    Remembered = TabRegion;
  else if (!HasRegion)
    Remembered = TabOptions;
  // Done at each rebuild, as the controls on this tab are new and still carry untranslated
  // captions.
  ZuzTranslateControl(TabOptions);
  PageOptions->SetActivePage(Remembered ? Remembered : TabOptions);
  if (HasRegion) {
    TFilterRegion* R = F->Region();
    UDLeft->SetPosition(R->Left());
    UDTop->SetPosition(R->Top());
    UDWidth->SetPosition(R->Width());
    UDHeight->SetPosition(R->Height());
  }
  PageOptions->SetVisible(true);
}

void TFiltersEditor::BAddClick()
{
  // The page this one was embedded into may free it while the gallery
  // waits (the filters' owner went), or point it at another picture's
  // filters: the choice was for the list shown when Add was pressed.
  const TWaitWatch Watch(this);
  // Kept for comparison only and not followed, because the list may be gone by the time the
  // gallery closes.
  const TFilterItems* Asked = FilterItems;
  const TFilterClass Class = TFilterGallery::Choose(this, SourceGraphic());
  // Watch.Lost() has to be asked first: if the editor was freed meanwhile, reading its FilterItems
  // would already be reading freed memory.
  if (Watch.Lost() || !Class || !FilterItems || FilterItems != Asked)
    return;
  TZuzFilter* F = nullptr;
  {
    const TPageFilling Own(FOwnChange, TPageFilling::RestoreAtEnd);
    F = FilterItems->Add(Class);
  }
  // The new row goes to the end like the new filter, so row and filter index still agree.
  const int32_t I = Filters->Items()->AddObject(F->Description(), F);
  Filters->SetChecked(I, true);
  Filters->SetItemIndex(I);
  FiltersClick();
  Preview();
  ZuzTranslateControl(this);
  // The first tab shown: a filter without options opens on its region.
  if (PageOptions->TabCount() > 0)
    PageOptions->SetActivePage(PageOptions->TabSheetOfTab(0));
}

void TFiltersEditor::BDeleteClick()
{
  const int32_t I = Filters->ItemIndex();
  if (I < 0 || !FilterItems)
    return;
  {
    const TPageFilling Own(FOwnChange, TPageFilling::RestoreAtEnd);
    FilterItems->Delete(I);
  }
  Filters->Items()->Delete(I);
  if (Filters->Count() == 0) {
    ClearProperties();
  } else {
    // The row that moved into the gap is selected, or the new last one. Of three rows, deleting
    // row 0 selects 0 and deleting row 2 selects min(2, 1) = 1.
    Filters->SetItemIndex(std::min(I, Filters->Count() - 1));
    FiltersClick();
  }
  EnableButtons();
  // FiltersClick may have hidden the page for a filter without options or region. Visible() in the
  // condition keeps that decision, and an empty list hides the page in any case.
  PageOptions->SetVisible(Filters->ItemIndex() >= 0 && PageOptions->Visible() && Filters->Count() > 0);
  Preview();
}

// A is the selected row and B its neighbour. The range test also serves the callers: moving row 0
// up asks for B = -1, and no selection gives A = -1, and both return without a change.
void TFiltersEditor::Swap(int32_t A, int32_t B)
{
  if (!FilterItems || A < 0 || B < 0 || A >= Filters->Count() || B >= Filters->Count())
    return;
  // Read before the exchange and set crosswise after it, so each tick follows its filter.
  const bool CheckA = Filters->Checked(A);
  const bool CheckB = Filters->Checked(B);
  Filters->Items()->Exchange(A, B);
  Filters->SetChecked(A, CheckB);
  Filters->SetChecked(B, CheckA);
  {
    const TPageFilling Own(FOwnChange, TPageFilling::RestoreAtEnd);
    // SetIndex moves one filter and lets those between close up, which equals an exchange for
    // neighbours only. With x, y, z and a move from 0 to 2, the rows would read z, y, x but the
    // filters y, z, x.
    FilterItems->Get(A)->SetIndex(B);
  }
  // The selection goes along with the moved filter. Its option controls still belong to it, so
  // they are not rebuilt.
  Filters->SetItemIndex(B);
  EnableButtons();
  Preview();
}

void TFiltersEditor::BMoveUpClick() { Swap(Filters->ItemIndex(), Filters->ItemIndex() - 1); }

void TFiltersEditor::BMoveDownClick() { Swap(Filters->ItemIndex(), Filters->ItemIndex() + 1); }

// Writes the ticks of all rows rather than finding the one clicked; both counts bound the loop in
// case the lists differ in length.
void TFiltersEditor::FiltersClickCheck()
{
  for (int32_t I = 0; FilterItems && I < Filters->Count() && I < FilterItems->Count(); ++I)
    FilterItems->Get(I)->SetEnabled(Filters->Checked(I));
  Preview();
}

void TFiltersEditor::ChangedProperties() { Preview(); }

// Runs after an edit: repaint, tell the owner, then tell the graphic's own listener. The histogram
// is marked stale last and recounted at once only if its tab is showing.
void TFiltersEditor::Preview()
{
  RepaintPreview();
  FireNotify(Changed, this);
  // The graphic is fetched again here, since a handler of Changed may have given the picture
  // another one.
  if (TGraphic* G = SourceGraphic(); G && G->OnChange)
    G->OnChange(this);
  HistogramReady = false;
  PreviewPageChange();
}

void TFiltersEditor::RepaintPreview()
{
  const TGraphic* G = SourceGraphic();
  if (!G) {
    // No source: the last picture's preview and counts would outlive it.
    IBitmap.reset();
    Image->SetBackImage(nullptr);
    return;
  }
  if (!IBitmap)
    IBitmap = std::make_unique<TBitmap>();
  // Filled from the unfiltered source on each pass. Applying the filters to the former result
  // would let them pile up, a blur growing stronger with each edit.
  TZuzPicture::AssignGraphic(IBitmap.get(), G);
  if (FilterItems)
    FilterItems->ApplyTo(IBitmap.get());
  ShowPreviewImage();
}

void TFiltersEditor::ShowPreviewImage()
{
  if (!IBitmap || CBPreview->ItemIndex() == 3)
    return;
  TBackImage* B = Image->BackImage();
  B->SetGraphic(IBitmap.get());
  switch (CBPreview->ItemIndex()) {
  case 0:
    B->SetMode(pbmCustom);
    B->SetBounds(TRect{0, 0, 0, 0});
    break;
  case 1: {
    B->SetMode(pbmCustom);
    // The width to height ratio; a bitmap without height counts as square, which avoids dividing
    // by zero.
    const double A = IBitmap->Height() > 0 ? double(IBitmap->Width()) / IBitmap->Height() : 1.0;
    const int32_t W = Image->Width();
    const int32_t H = Image->Height();
    // The room is wider than the picture, so height limits. A 200 by 100 bitmap (A = 2) in 300 by
    // 100 gives 3 > 2 and is shown 200 by 100; in 300 by 200 it gives 1.5, so width limits and it
    // is shown 300 by 150.
    if (H > 0 && double(W) / H > A)
      B->SetBounds(TRect{0, 0, static_cast<int32_t>(RoundFloat(H * A)), H});
    else
      B->SetBounds(TRect{0, 0, W, static_cast<int32_t>(RoundFloat(W / A))});
    break;
  }
  default:
    B->SetMode(pbmStretch);
    break;
  }
  Image->Invalidate();
}

// Counting visits each pixel, so it waits until the histogram tab is open and is skipped while the
// counts are still current.
void TFiltersEditor::PreviewPageChange()
{
  if (PagePreview->ActivePage() == TabHistogram && !HistogramReady) {
    FillHistogram();
    HistogramReady = true;
  }
}

void TFiltersEditor::FillHistogram()
{
  // Emptied before the bitmap is tested, so that without a picture the old curves vanish. The
  // counts are taken from IBitmap and so show the picture after its filters.
  for (TFastLineSeries* S : HistogramSeries)
    S->Clear();
  if (!IBitmap)
    return;
  std::array<std::array<int32_t, 256>, 4> Counts{};
  const bool Alpha = IBitmap->PixelFormat() == pf32bit;
  // Each channel counts into the series of its name whatever the depth:
  // the rows hold blue first, so counting a 32-bit pixel by byte position
  // would show its blue as "Red".
  HistogramSeries[3]->SetActive(Alpha);
  const QImage* Img = IBitmap->ImageData();
  for (int32_t Y = 0; Y < Img->height(); ++Y)
    for (int32_t X = 0; X < Img->width(); ++X) {
      // pixel() gives the colour as QRgb whatever the image's format, so one loop serves all
      // depths.
      const QRgb P = Img->pixel(X, Y);
      ++Counts[0][qRed(P)];
      ++Counts[1][qGreen(P)];
      ++Counts[2][qBlue(P)];
      if (Alpha)
        ++Counts[3][qAlpha(P)];
    }
  // An inactive "Alpha" gets its 256 zeros too: ticked in the legend, it
  // shows that no alpha was counted.
  for (size_t S = 0; S < 4; ++S) {
    HistogramSeries[S]->BeginUpdate();
    for (int32_t V = 0; V < 256; ++V)
      HistogramSeries[S]->AddXY(V, Counts[S][static_cast<size_t>(V)]);
    HistogramSeries[S]->EndUpdate();
  }
}

// The filters are changed in AFilters while the dialog is open, so the result tells how it was
// closed and not whether something changed. The fill and the listener follow from DoShow.
bool ShowFiltersEditor(TComponent* AOwner, TGraphic* AGraphic, TFilterItems* AFilters)
{
  std::unique_ptr<TFiltersEditor> E(new TFiltersEditor(AOwner));
  E->Picture = AGraphic;
  E->FilterItems = AFilters;
  return ZuzShowOwnedDialog(E) == mrOk;
}

bool ShowFiltersEditor(TComponent* AOwner, TZuzPicture* APicture)
{
  // The program may give the picture another graphic while the editor
  // waits, which frees the one it had: the editor follows the picture
  // instead of keeping that graphic.
  std::unique_ptr<TFiltersEditor> E(TFiltersEditor::ForPicture(AOwner, APicture));
  const bool Ok = ZuzShowOwnedDialog(E) == mrOk;
  // A picture freed meanwhile took its filter list along, and the editor
  // let go of both.
  if (Ok && E->FSource == APicture)
    APicture->Repaint();
  return Ok;
}

// ---------------------------------------------------------------------------
// TFilterGallery

TFilterGallery::TFilterGallery(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Filter Gallery"));
  SetClientWidth(518);
  SetClientHeight(450);
  SetColor(clBtnFace);
  PositionToCenter(this);
  auto* Bottom = MakeEdgePanel(this, this, alBottom, 36);
  // No modal result of its own: OkClick closes the gallery only when the
  // chosen chart holds a filter.
  BOK = MakeControl<TButton>(Bottom, 350, 6, 75, 25, QStringLiteral("OK"));
  BOK->SetDefault(true);
  // Enabled by the first OnChangeChart, as there is nothing to confirm before a chart is selected.
  BOK->SetEnabled(false);
  BOK->OnClick = [this](TObject*) { OkClick(); };
  BCancel = MakeCancelButton(Bottom, 432, 6);
  BCancel->SetModalResult(mrCancel);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) {
    // OK works on the page in view, so a page opened without a selection gets its first chart
    // selected.
    if (TChartGalleryPanel* G = ActiveGallery(); G && !G->SelectedChart() && G->ChartCount() > 0)
      G->SelectChart(G->Chart(0));
  };
  auto* Standard = AddTabSheet(PageControl1, QStringLiteral("Standard"));
  ChartGalleryPanel1 = new TChartGalleryPanel(this);
  ChartGalleryPanel1->SetParent(Standard);
  ChartGalleryPanel1->SetAlign(alClient);
  Hook(ChartGalleryPanel1);
  Galleries.push_back(ChartGalleryPanel1);
}

TFilterGallery::~TFilterGallery() = default;

String TFilterGallery::ClassName() const { return QStringLiteral("TFilterGallery"); }

// Shared by the first gallery and the further pages, so that OK reacts alike on all of them.
void TFilterGallery::Hook(TChartGalleryPanel* G)
{
  G->SetDisplaySub(false);
  G->SetView3D(false);
  G->OnChangeChart = [this](TObject*) { BOK->SetEnabled(true); };
  G->OnSelectedChart = [this](TObject*) { OkClick(); };
}

// Relies on Galleries being filled in the order of the tabs; a page added without its gallery
// would shift the later ones.
TChartGalleryPanel* TFilterGallery::ActiveGallery() const
{
  const int32_t I = PageControl1->ActivePageIndex();
  return I >= 0 && I < static_cast<int32_t>(Galleries.size()) ? Galleries[static_cast<size_t>(I)] : nullptr;
}

void TFilterGallery::DoShow()
{
  // The charts are made at the first show, and a further show does not add them twice.
  if (ChartGalleryPanel1->ChartCount() == 0)
    AddItems();
  TForm::DoShow();
}

void TFilterGallery::AddItems()
{
  // A gallery chart is created from a series type, so the plain line type without a function is
  // looked up. Its series are freed again below, as the chart serves just as a frame for its back
  // image. Without that type the gallery stays empty.
  const TZuzSeriesType* LineType = nullptr;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count() && !LineType; ++I)
    if (ZuzSeriesTypes().Items(I)->SeriesClass == ClassInfoFor<TLineSeries>() &&
        !ZuzSeriesTypes().Items(I)->FunctionClass)
      LineType = ZuzSeriesTypes().Items(I);
  if (!LineType)
    return;
  // The lower limits also keep the product at 4 or more, so the remainder below is not taken by
  // zero.
  const int32_t Rows = std::max(ChartGalleryPanel1->NumRows(), 4);
  const int32_t Cols = std::max(1, ChartGalleryPanel1->NumCols());
  TChartGalleryPanel* Current = ChartGalleryPanel1;
  TStringList* Names = ZuzFilterClasses();
  for (int32_t I = 0; I < Names->Count(); ++I) {
    if (I > 1 && I % (Rows * Cols) == 1) {
      auto* Page = AddTabSheet(PageControl1, ZuzMsg_GalleryExtended);
      Current = new TChartGalleryPanel(this);
      Current->SetParent(Page);
      Current->SetAlign(alClient);
      Hook(Current);
      Galleries.push_back(Current);
    }
    // A registered name that leads to no class is passed over without a chart.
    const TClassInfo* Class = ZuzGetClass(Names->Strings(I));
    if (!Class)
      continue;
    auto* C = static_cast<TGalleryChart*>(Current->CreateChart(LineType));
    // Off while the chart is stripped and given its filter, so it is not drawn half finished;
    // switched on again at the end.
    C->SetAutoRepaint(false);
    C->FreeAllSeries();
    C->SetView3D(false);
    C->Axes().Hide();
    C->Title()->SetCaption(FilterDescription(Class));
    TBackImage* B = C->BackImage();
    if (Sample)
      B->SetGraphic(Sample);
    B->SetInside(true);
    // The chart's own filter list carries the choice: OkClick reads the first filter back from
    // here.
    TZuzFilter* F = B->Filters()->Add(Class);
    F->PrepareForGallery();
    C->SetAutoRepaint(true);
  }
  // Resized once all charts exist, since the layout depends on how many a page holds.
  for (TChartGalleryPanel* G : Galleries)
    G->ResizeCharts();
  ZuzTranslateControl(this);
}

// Reached from the button and from a chart's OnSelectedChart. Without a selected chart that
// carries a filter, the gallery stays open.
void TFilterGallery::OkClick()
{
  TChartGalleryPanel* G = ActiveGallery();
  TGalleryChart* C = G ? G->SelectedChart() : nullptr;
  if (!C || !C->BackImageIfAny() || C->BackImage()->Filters()->Count() == 0)
    return;
  SelectedFilter = FindClass(C->BackImage()->Filters()->Get(0)->ClassName());
  SetModalResult(mrOk);
}

TFilterClass TFilterGallery::Choose(TComponent* AOwner, TGraphic* ASample)
{
  std::unique_ptr<TFilterGallery> G(new TFilterGallery(AOwner));
  // Set before the dialog is shown, because DoShow builds the charts with it. It may be null, in
  // which case the charts keep their own background.
  G->Sample = ASample;
  return ZuzShowOwnedDialog(G) == mrOk ? G->SelectedFilter : nullptr;
}
