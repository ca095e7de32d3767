#include "chart/editor/EditorPageKit.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/SubPages.h"
#include "platform/Buttons.h"
#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/ScrollBar.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Memo.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <any>
#include <iterator>
#include <utility>
#include <vector>

TObject* ObjectInTag(const TComponent* Page) { return reinterpret_cast<TObject*>(Page->Tag()); }

namespace {

// The page of this kind a sheet already holds; nullptr before its first
// opening.
template <class TDialog>
TDialog* PageOfSheet(const TTabSheet* Sheet)
{
  for (int32_t I = 0; I < Sheet->ControlCount(); ++I)
    if (auto* D = dynamic_cast<TDialog*>(Sheet->Controls(I)))
      return D;
  return nullptr;
}

// The sub-pages (whole forms) inside Parent, the buttons linked to a
// property, and the controls another form lent Root (its sheets or
// controls moved into one of Root's, working on that form's fields),
// collected depth first; a sub-page's or a lent control's own controls go
// with it.
void CollectEmbeddedParts(const TWinControl* Root, const TWinControl* Parent, std::vector<TCustomForm*>& Pages,
                          std::vector<TZuzButton*>& Buttons, std::vector<TControl*>& Lent)
{
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    if (auto* Page = dynamic_cast<TCustomForm*>(C)) {
      Pages.push_back(Page);
    } else if (dynamic_cast<TCustomForm*>(C->Owner()) && C->Owner() != Root) {
      Lent.push_back(C);
    } else if (auto* Button = dynamic_cast<TZuzButton*>(C)) {
      if (Button->Instance)
        Buttons.push_back(Button);
    } else if (auto* Inner = dynamic_cast<TWinControl*>(C)) {
      CollectEmbeddedParts(Root, Inner, Pages, Buttons, Lent);
    }
  }
}

} // namespace

void DropEmbeddedParts(TWinControl* Page, TSubPages SubPages)
{
  std::vector<TCustomForm*> Pages;
  std::vector<TZuzButton*> Buttons;
  std::vector<TControl*> Lent;
  CollectEmbeddedParts(Page, Page, Pages, Buttons, Lent);
  for (TZuzButton* Button : Buttons)
    Button->LinkProperty(nullptr, String());
  // Their form, not Page, frees them: a user no longer reaches them.
  for (TControl* C : Lent)
    C->SetEnabled(false);
  for (TCustomForm* Sub : Pages) {
    // A page scrolling in a box of its own goes with its box: else an
    // empty box stands where the page stood.
    if (SubPages == TSubPages::Freed) {
      FreeSubPage(Sub);
      continue;
    }
    TControl* Box = BoxOfOnePage(Sub->Parent());
    Sub->SetVisible(false);
    Sub->SetEnabled(false);
    if (Box)
      Box->SetVisible(false);
  }
}

namespace {

// The watch a page embedded by AddFormTo keeps on the component it edits;
// owned by the page. Pages that hear the freeing themselves (and clear their
// Tag and fields) are told first: the watch then drops what they may have
// left, and the page shows as one opened with no object. Only a page that
// kept the freed component in its Tag is disabled as a whole. A page shown
// again with another Tag (none, as a rule) lets go of the component as if
// it were freed: the watch hears the show before the page's own show
// handler. Letting go, the page's controls get back the values they had
// before the page first showed an object, which its show handler fills
// from the next object, if any.
class TEditedComponentWatch : public TComponent {
public:
  explicit TEditedComponentWatch(TCustomForm* Page) : TComponent(Page), FPage(Page), FShows(this) {}
  String ClassName() const override { return QStringLiteral("TEditedComponentWatch"); }
  void Watch(TComponent* Edited)
  {
    // Not before the page's widget is made: making it here, before the
    // page has its parent, would make it a window of its own.
    if (!FHearsShows && FPage->WidgetOrNull()) {
      FPage->WidgetOrNull()->installEventFilter(&FShows);
      FHearsShows = true;
    }
    if (FEdited == Edited)
      return;
    if (FEdited)
      FEdited->RemoveFreeNotification(this);
    FEdited = Edited;
    if (!FEdited)
      return;
    // Called before the page first shows its object: what it holds now is
    // what it was designed with.
    FDesigned.Take(FPage);
    FEdited->FreeNotification(this);
    // A page that asked for the notice before its watch (one filled before
    // it was embedded) is told after it, unless it asks anew: told first,
    // it has let go by the time the watch decides.
    const std::vector<TComponent*>& Told = FEdited->FreeNotifies();
    if (std::find(Told.begin(), Told.end(), FPage) != Told.end()) {
      FEdited->RemoveFreeNotification(FPage);
      FEdited->FreeNotification(FPage);
    }
  }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override
  {
    // The page passes every notice on to what it owns before its own
    // handling: judged then, a page about to let go itself would be taken
    // for one that keeps the freed component. The component tells the
    // watch itself afterwards, while it still lists the watch.
    if (Operation == opRemove && FEdited && AComponent == FEdited && IsToldBy(FEdited))
      return;
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove || !FEdited || AComponent != FEdited)
      return;
    FEdited = nullptr;
    if (FPage->ComponentState() & csDestroying)
      return;
    if (ObjectInTag(FPage) == static_cast<TObject*>(AComponent)) {
      LetGoOfEditedObject(FPage);
      FDisabledLettingGo = true;
    } else {
      if (ObjectInTag(FPage))
        return; // the page edits another object now
      // A page that let go itself may still show buttons linked to the
      // object's properties, or pages nested on its parts.
      DropEmbeddedParts(FPage, TSubPages::Hidden);
    }
    // Put back quietly: a page that could not hear the freeing still names
    // the freed object in its fields.
    FDesigned.PutBack(FPage);
  }

private:
  bool IsToldBy(const TComponent* Freed) const
  {
    const std::vector<TComponent*>& Told = Freed->FreeNotifies();
    return std::find(Told.begin(), Told.end(), this) != Told.end();
  }

  // The page's widget about to show: the page is shown with what its Tag
  // holds now. Shown with no object (a page is not re-targeted), whatever
  // it linked to the parts of the object it edited before goes, as when
  // that object is freed, so that it edits none through them; the page's
  // own show handler then finds no object either.
  void PageShowing()
  {
    // Disabled as its object was freed under it, the page is shown again
    // for another one: that one is edited, as on a page opened for it.
    if (FDisabledLettingGo && ObjectInTag(FPage)) {
      FDisabledLettingGo = false;
      FPage->SetEnabled(true);
    }
    if (!FEdited || ObjectInTag(FPage) == static_cast<TObject*>(FEdited))
      return;
    Watch(nullptr);
    DropEmbeddedParts(FPage, TSubPages::Hidden);
    // Before the page's show handler, which has yet to take the object
    // out of its fields: put back quietly.
    FDesigned.PutBack(FPage);
  }

  class TShowFilter : public QObject {
  public:
    explicit TShowFilter(TEditedComponentWatch* Watch) : FWatch(Watch) {}
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
      if (Event->type() == QEvent::Show && !Event->spontaneous() && Watched == FWatch->FPage->WidgetOrNull())
        FWatch->PageShowing();
      return false;
    }

  private:
    TEditedComponentWatch* FWatch;
  };

  TCustomForm* FPage;
  TComponent* FEdited = nullptr;
  TDesignedValues FDesigned;
  TShowFilter FShows;
  bool FHearsShows = false;
  // The page disabled as a whole by letting go of its freed object.
  bool FDisabledLettingGo = false;
};

} // namespace

void LetGoOfEditedObject(TCustomForm* Page)
{
  Page->SetTag(0);
  Page->SetEnabled(false);
  DropEmbeddedParts(Page, TSubPages::Hidden);
}

void WatchEditedComponent(TCustomForm* Page, TComponent* Edited)
{
  TEditedComponentWatch* Watch = nullptr;
  for (int32_t I = 0; I < Page->ComponentCount() && !Watch; ++I)
    Watch = dynamic_cast<TEditedComponentWatch*>(Page->Components(I));
  if (!Watch && !Edited)
    return;
  if (!Watch)
    Watch = new TEditedComponentWatch(Page);
  Watch->Watch(Edited);
}

TPenDialog* InsertPenPageOnce(TTabSheet* Sheet, TPen* APen)
{
  if (auto* D = PageOfSheet<TPenDialog>(Sheet))
    return D;
  return APen ? TPenDialog::InsertForm(APen, Sheet) : nullptr;
}

TBrushDialog* InsertBrushPageOnce(TTabSheet* Sheet, TZuzBrush* ABrush)
{
  if (auto* D = PageOfSheet<TBrushDialog>(Sheet))
    return D;
  return ABrush ? TBrushDialog::AddDialog(ABrush, Sheet) : nullptr;
}

namespace {

TScrollBox* ScrollBoxOf(const TWinControl* Host)
{
  for (int32_t I = 0; I < Host->ControlCount(); ++I)
    if (auto* Box = dynamic_cast<TScrollBox*>(Host->Controls(I)))
      return Box;
  return nullptr;
}

} // namespace

TPenDialog* ScrollingPenPageOf(const TWinControl* Host)
{
  const TScrollBox* Box = ScrollBoxOf(Host);
  if (!Box)
    return nullptr;
  for (int32_t I = 0; I < Box->ControlCount(); ++I)
    if (auto* D = dynamic_cast<TPenDialog*>(Box->Controls(I)))
      return D;
  return nullptr;
}

TPenDialog* InsertScrollingPenPage(TWinControl* Host, TPen* APen)
{
  if (TPenDialog* D = ScrollingPenPageOf(Host))
    return D;
  if (!APen)
    return nullptr;
  TScrollBox* Box = ScrollBoxOf(Host);
  if (!Box) {
    Box = new TScrollBox(Host->Owner());
    Box->SetBorderStyle(bsNone);
    Box->SetParent(Host);
    Box->SetAlign(alClient);
  }
  // As designed, less the OK and Cancel row an embedded page hides: the
  // height every sheet of the pen page shows whole in.
  TPenDialog* D = TPenDialog::InsertForm(APen, Box, false);
  // Not aligned: the box scrolls what it holds by moving it, which an
  // alignment would undo. As wide as the box leaves beside its bar.
  D->SetBounds(0, 0, Box->ClientWidth(), D->Height());
  Box->UpdateRange();
  D->SetWidth(Box->ClientWidth());
  Box->UpdateRange();
  return D;
}

void WatchListedSeries(TComboFlat* Combo)
{
  TComponent* Page = Combo->Owner();
  if (!Page)
    return;
  for (int32_t I = 0; I < Combo->Items()->Count(); ++I)
    if (auto* S = dynamic_cast<TComponent*>(Combo->Items()->Objects(I)))
      S->FreeNotification(Page);
}

void DropFreedEntry(TComboFlat* Combo, const TObject* Freed)
{
  const int32_t At = Combo->Items()->IndexOfObject(Freed);
  if (At < 0)
    return;
  const TObject* Shown = Combo->SelectedObject();
  Combo->Items()->Delete(At);
  Combo->SetItemIndex(Combo->Items()->IndexOfObject(Shown == Freed ? nullptr : Shown));
}

void DropFreedEntries(const TComponent* Page, const TObject* Freed)
{
  for (int32_t I = 0; I < Page->ComponentCount(); ++I)
    if (auto* Combo = dynamic_cast<TComboFlat*>(Page->Components(I)))
      DropFreedEntry(Combo, Freed);
}

void FreeSheetPages(std::initializer_list<TWinControl*> Sheets, TSheetReach Reach)
{
  // A page freed may take other controls of the sheet with it (those it
  // owns): the walk goes on from what is left.
  for (TWinControl* Sheet : Sheets)
    for (int32_t I = Sheet->ControlCount() - 1; I >= 0; I = std::min(I, Sheet->ControlCount()) - 1) {
      TControl* Control = Sheet->Controls(I);
      if (Reach == TSheetReach::EveryControl || dynamic_cast<TCustomForm*>(Control))
        delete Control;
      else if (TScrollBox* Box = BoxOfOnePage(Control))
        delete Box; // a page scrolling in its box, which goes with it
    }
}

bool DropFormerPartPages(const TObject* Was, const TObject* Now, std::initializer_list<TWinControl*> Sheets,
                         TSheetReach Reach)
{
  if (!Was || Was == Now)
    return false;
  FreeSheetPages(Sheets, Reach);
  return true;
}

namespace {

// A label that names no control: one that shows a value (a bar's
// position, a count) as its change handler sets it.
const TCustomLabel* ValueLabel(const TComponent* C)
{
  const auto* L = dynamic_cast<const TCustomLabel*>(C);
  return L && !L->FocusControl() ? L : nullptr;
}

// Takes a handler off into Held, or gives Held back to it when it holds
// one.
template <class TEvent>
void SwapHandler(TEvent& Event, std::any& Held)
{
  if (Held.has_value()) {
    Event = std::any_cast<TEvent>(std::move(Held));
    Held.reset();
  } else {
    Held = std::exchange(Event, nullptr);
  }
}

template <class T>
bool IsA(const TComponent* C)
{
  return dynamic_cast<const T*>(C);
}

// A kind of control whose one value TDesignedValues keeps (a text or a
// number): how to know it, read the value, set it, and take its change
// handler off and give it back (none for kinds that have only the click
// every control has).
struct TValueKind {
  bool (*Is)(const TComponent*);
  void (*Read)(const TComponent*, String& Text, int32_t& Number);
  void (*Write)(TComponent*, const String& Text, int32_t Number);
  void (*SwapChange)(TComponent*, std::any& Held);
};

template <class T>
const T* As(const TComponent* C)
{
  return dynamic_cast<const T*>(C);
}
template <class T>
T* As(TComponent* C)
{
  return dynamic_cast<T*>(C);
}

// In the order a control is matched: the first kind it is of.
const TValueKind ValueKinds[] = {
    {IsA<TCustomEdit>, [](const TComponent* C, String& T, int32_t&) { T = As<TCustomEdit>(C)->Text(); },
     [](TComponent* C, const String& T, int32_t) { As<TCustomEdit>(C)->SetText(T); },
     [](TComponent* C, std::any& H) { SwapHandler(As<TCustomEdit>(C)->OnChange, H); }},
    {IsA<TMemo>, [](const TComponent* C, String& T, int32_t&) { T = As<TMemo>(C)->Text(); },
     [](TComponent* C, const String& T, int32_t) { As<TMemo>(C)->SetText(T); },
     [](TComponent* C, std::any& H) { SwapHandler(As<TMemo>(C)->OnChange, H); }},
    // Unlinked, a colour button goes on painting the colour it last
    // painted: that of the object let go of. A button still linked shows
    // what it is linked to, and its colour is not written.
    {IsA<TButtonColor>,
     [](const TComponent* C, String&, int32_t& N) { N = static_cast<int32_t>(As<TButtonColor>(C)->SymbolColor()); },
     [](TComponent* C, const String&, int32_t N) {
       if (auto* Color = As<TButtonColor>(C); !Color->Instance)
         Color->SetSymbolColor(static_cast<TColor>(N));
     },
     nullptr},
    {[](const TComponent* C) { return ValueLabel(C) != nullptr; },
     [](const TComponent* C, String& T, int32_t&) { T = As<TCustomLabel>(C)->Caption(); },
     [](TComponent* C, const String& T, int32_t) { As<TCustomLabel>(C)->SetCaption(T); }, nullptr},
    {IsA<TCustomCheckBox>, [](const TComponent* C, String&, int32_t& N) { N = As<TCustomCheckBox>(C)->State(); },
     [](TComponent* C, const String&, int32_t N) { As<TCustomCheckBox>(C)->SetState(static_cast<TCheckBoxState>(N)); },
     nullptr},
    {IsA<TRadioButton>, [](const TComponent* C, String&, int32_t& N) { N = As<TRadioButton>(C)->Checked(); },
     [](TComponent* C, const String&, int32_t N) { As<TRadioButton>(C)->SetChecked(N != 0); }, nullptr},
    {IsA<TCustomComboBox>, [](const TComponent* C, String&, int32_t& N) { N = As<TCustomComboBox>(C)->ItemIndex(); },
     [](TComponent* C, const String&, int32_t N) { As<TCustomComboBox>(C)->SetItemIndex(N); },
     [](TComponent* C, std::any& H) { SwapHandler(As<TCustomComboBox>(C)->OnChange, H); }},
    {IsA<TCustomRadioGroup>,
     [](const TComponent* C, String&, int32_t& N) { N = As<TCustomRadioGroup>(C)->ItemIndex(); },
     [](TComponent* C, const String&, int32_t N) { As<TCustomRadioGroup>(C)->SetItemIndex(N); }, nullptr},
    {IsA<TTrackBar>, [](const TComponent* C, String&, int32_t& N) { N = As<TTrackBar>(C)->Position(); },
     [](TComponent* C, const String&, int32_t N) { As<TTrackBar>(C)->SetPosition(N); },
     [](TComponent* C, std::any& H) { SwapHandler(As<TTrackBar>(C)->OnChange, H); }},
    {IsA<TScrollBar>, [](const TComponent* C, String&, int32_t& N) { N = As<TScrollBar>(C)->Position(); },
     [](TComponent* C, const String&, int32_t N) { As<TScrollBar>(C)->SetPosition(N); },
     [](TComponent* C, std::any& H) { SwapHandler(As<TScrollBar>(C)->OnChange, H); }},
    {IsA<TUpDown>, [](const TComponent* C, String&, int32_t& N) { N = As<TUpDown>(C)->Position(); },
     [](TComponent* C, const String&, int32_t N) { As<TUpDown>(C)->SetPosition(N); },
     [](TComponent* C, std::any& H) { SwapHandler(As<TUpDown>(C)->OnClick, H); }},
};

const TValueKind* ValueKindOf(const TComponent* C)
{
  const auto K =
      std::find_if(std::begin(ValueKinds), std::end(ValueKinds), [C](const TValueKind& V) { return V.Is(C); });
  return K == std::end(ValueKinds) ? nullptr : &*K;
}

// The change and click handlers of some controls, taken off them for a
// while and given back, each to its control, when this goes: values put
// into the controls meanwhile run none of the page's handlers, which may
// still name the object the page lets go of.
class TQuietControls {
public:
  TQuietControls() = default;
  TQuietControls(const TQuietControls&) = delete;
  TQuietControls& operator=(const TQuietControls&) = delete;
  void Quieten(TControl* C, const TValueKind& Kind)
  {
    TTaken T{C, &Kind, std::exchange(C->OnClick, nullptr), {}};
    if (Kind.SwapChange)
      Kind.SwapChange(C, T.Change);
    FTaken.push_back(std::move(T));
  }
  ~TQuietControls()
  {
    for (TTaken& T : FTaken) {
      T.Control->OnClick = std::move(T.Click);
      if (T.Kind->SwapChange)
        T.Kind->SwapChange(T.Control, T.Change);
    }
  }

private:
  struct TTaken {
    TControl* Control;
    const TValueKind* Kind;
    TNotifyEvent Click;
    std::any Change;
  };
  std::vector<TTaken> FTaken;
};

} // namespace

void TDesignedValues::Take(const TComponent* Page)
{
  if (FTaken)
    return;
  FTaken = true;
  for (int32_t I = 0; I < Page->ComponentCount(); ++I) {
    TValue V{Page->Components(I), String(), 0};
    if (const TValueKind* Kind = ValueKindOf(V.Control)) {
      Kind->Read(V.Control, V.Text, V.Number);
      FValues.push_back(V);
    }
  }
}

void TDesignedValues::PutBack(const TComponent* Page) const
{
  // By the page's controls as they are now: one freed is not reached.
  struct TKept {
    TComponent* Control;
    const TValueKind* Kind;
    const TValue* Value;
  };
  std::vector<TKept> Kept;
  for (int32_t I = 0; I < Page->ComponentCount(); ++I) {
    TComponent* C = Page->Components(I);
    const auto V = std::find_if(FValues.begin(), FValues.end(), [C](const TValue& X) { return X.Control == C; });
    if (V == FValues.end())
      continue;
    if (const TValueKind* Kind = ValueKindOf(C))
      Kept.push_back({C, Kind, &*V});
  }
  // Every one quiet before any is set: an up-down writes its edit's text.
  TQuietControls Quiet;
  for (const TKept& K : Kept)
    if (auto* Control = dynamic_cast<TControl*>(K.Control))
      Quiet.Quieten(Control, *K.Kind);
  for (const TKept& K : Kept)
    K.Kind->Write(K.Control, K.Value->Text, K.Value->Number);
}

TLeaveSettling::TLeaveSettling(std::function<void()> Settled) : FSettled(std::move(Settled)) {}

TLeaveSettling::~TLeaveSettling() = default;

void TLeaveSettling::ItemsLeft(bool WholeList)
{
  if (WholeList || !FSettled || FSettling)
    return;
  FSettling = std::make_unique<QObject>();
  QTimer::singleShot(0, FSettling.get(), [this] {
    // Dropped at the end of the call, not inside it: Settled may watch
    // another list or leave more items.
    std::unique_ptr<QObject> Done = std::move(FSettling);
    FSettled();
    Done.release()->deleteLater();
  });
}
