/*
 * Keeps trees of menu items and mirrors them in Qt actions and menus that are made when first
 * needed. Setters of what an item shows store the value and call Changed, which writes the item to
 * its QAction if there is one. Changes of the tree go through SubItemsChanged, which refills the
 * widgets listed in the item's Views. Signals come back the other way: a triggered action runs
 * Click, and a menu about to show updates the actions of its sub-items and then runs OnClick. The
 * functions at the end convert between key codes, shortcut values and their text.
 */
#include "platform/Menus.h"

#include "platform/ActnList.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/ControlBridge.h"
#include "platform/ImgList.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"

#include <QAction>
#include <QBitmap>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

// The Qt side of an item. The QPointers turn null when Qt deletes the object, as when a menu bar
// goes with its parent window, so they are tested before use.
struct TMenuItem::Impl {
  QPointer<QAction> Action;
  QPointer<QMenu> Menu;
  // The widgets that show this item's sub-items: its sub-menu, menu bars.
  std::vector<QPointer<QWidget>> Views;
  // Goes false in the destructor. Triggered and MenuOpening hold their own copy of the pointer, so
  // they can still read it after a handler has freed the item.
  std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};

namespace {

// Picture Index of Images as an icon: the list draws onto a key colour that
// becomes the icon's transparent part.
QIcon ImageListIcon(const TCustomImageList* Images, int32_t Index)
{
  if (!Images || Index < 0 || Index >= Images->Count())
    return QIcon();
  // This colour reads the same with red and blue swapped, so it matches the qRgb value of the mask
  // below in either byte order. Pixels of the picture itself in this colour turn transparent too.
  const TColor Key = static_cast<TColor>(0x00FF00FF);
  TBitmap B;
  B.SetSize(Images->Width(), Images->Height());
  B.Canvas()->Brush()->SetColor(Key);
  B.Canvas()->FillRect(TRect{0, 0, Images->Width(), Images->Height()});
  Images->Draw(B.Canvas(), 0, 0, Index);
  QPixmap P = QPixmap::fromImage(*B.ImageData());
  P.setMask(QBitmap::fromImage(B.ImageData()->createMaskFromColor(qRgb(0xFF, 0x00, 0xFF), Qt::MaskInColor)));
  return QIcon(P);
}

} // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), D(std::make_unique<Impl>()) {}

TMenuItem::~TMenuItem()
{
  *D->Alive = false;
  // The action holds a callback that captures this item, so it has to be dropped before the item
  // goes.
  if (FAction)
    FAction->UnRegisterChanges(this);
  // Each sub-item takes itself off FItems through Remove in its own destructor, which is what ends
  // the loop.
  while (!FItems.empty())
    delete FItems.back();
  if (FParent)
    FParent->Remove(this);
  // Qt may be inside this item's own signal: its objects go afterwards.
  if (D->Menu)
    D->Menu->deleteLater();
  if (D->Action)
    D->Action->deleteLater();
}

String TMenuItem::ClassName() const { return QStringLiteral("TMenuItem"); }

TMenuItem* TMenuItem::Items(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item)
{
  // Insert takes the item off before it uses the index, so for an item already here the last place
  // is one lower. Moving the first of 3 items gives index 2, the end of the 2 that remain.
  if (Item)
    Insert(Item->FParent == this ? Count() - 1 : Count(), Item);
}

void TMenuItem::Insert(int32_t Index, TMenuItem* Item)
{
  if (!Item)
    return;
  // Climbs from this item to the root: an item put under itself or under one of its own sub-items
  // would make a loop that the walks up and down the tree could not leave.
  for (TMenuItem* P = this; P; P = P->FParent)
    if (P == Item)
      throw EInvalidOperation(QStringLiteral("Menu inserted twice"));
  if (Item->FParent)
    Item->FParent->Remove(Item);
  // Checked after the removal, so Index counts places without Item when it only moves within this
  // list.
  if (Index < 0 || Index > Count())
    RaiseListIndexError(Index);
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  SubItemsChanged();
}

void TMenuItem::Delete(int32_t Index) { Remove(Items(Index)); }

void TMenuItem::Remove(TMenuItem* Item)
{
  // An item that is not a direct sub-item, null included, is not found and nothing happens.
  const auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It == FItems.end())
    return;
  FItems.erase(It);
  Item->FParent = nullptr;
  if (Item->D->Action)
    for (const auto& V : D->Views)
      if (V)
        V->removeAction(Item->D->Action);
  SubItemsChanged();
}

void TMenuItem::Clear()
{
  // Works as in the destructor: deleting the last item shortens the list.
  while (!FItems.empty())
    delete FItems.back();
}

int32_t TMenuItem::IndexOf(const TMenuItem* Item) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

int32_t TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

TMenuItem* TMenuItem::Find(const String& ACaption) const
{
  // Both captions are compared without their marks, so "open" finds "&Open". Only direct sub-items
  // are searched, and the first match wins.
  const String Want = WithoutAccelerator(ACaption);
  for (TMenuItem* I : FItems)
    if (WithoutAccelerator(I->FCaption).compare(Want, Qt::CaseInsensitive) == 0)
      return I;
  return nullptr;
}

// ---- Properties ----

void TMenuItem::SetCaption(const String& Value)
{
  if (FCaption == Value)
    return;
  FCaption = Value;
  Changed();
}

void TMenuItem::SetChecked(bool Value)
{
  if (FChecked == Value)
    return;
  FChecked = Value;
  // Only checking clears the others; unchecking leaves the group with no item checked.
  if (Value && FRadioItem)
    ClearRadioSiblings();
  Changed();
}

void TMenuItem::ClearRadioSiblings()
{
  if (!FParent)
    return;
  for (TMenuItem* I : FParent->FItems)
    if (I != this && I->FRadioItem && I->FGroupIndex == FGroupIndex && I->FChecked) {
      // Set directly rather than through SetChecked, as nothing but this item's mark has to
      // change.
      I->FChecked = false;
      I->Changed();
    }
}

void TMenuItem::SetEnabled(bool Value)
{
  if (FEnabled == Value)
    return;
  FEnabled = Value;
  Changed();
}

void TMenuItem::SetVisible(bool Value)
{
  if (FVisible == Value)
    return;
  FVisible = Value;
  Changed();
}

void TMenuItem::SetDefault(bool Value)
{
  if (FDefault == Value)
    return;
  FDefault = Value;
  Changed();
}

void TMenuItem::SetRadioItem(bool Value)
{
  if (FRadioItem == Value)
    return;
  FRadioItem = Value;
  // An item that was checked before it became a radio item now has to be the only one checked in
  // its group.
  if (Value && FChecked)
    ClearRadioSiblings();
  Changed();
}

void TMenuItem::SetShortCut(TShortCut Value)
{
  if (FShortCut == Value)
    return;
  FShortCut = Value;
  Changed();
}

void TMenuItem::SetHint(const String& Value)
{
  FHint = Value;
  Changed();
}

void TMenuItem::SetAction(TBasicAction* Value)
{
  if (FAction == Value)
    return;
  if (FAction)
    FAction->UnRegisterChanges(this);
  FAction = Value;
  if (Value) {
    // Asks for the Notification call that sets FAction to null when the action is freed, as the
    // item does not own it.
    Value->FreeNotification(this);
    Value->RegisterChanges(this, [this](TBasicAction* Sender) { ActionChange(Sender); });
    // Takes over the action's values at once instead of waiting for its next change. Setting the
    // action to null later leaves the values copied so far.
    ActionChange(Value);
  }
}

void TMenuItem::ActionChange(TBasicAction* Sender)
{
  // Only a TContainedAction has the values to copy. Another kind of action leaves the item's own
  // values as they are, yet Click still executes it.
  auto* A = dynamic_cast<TContainedAction*>(Sender);
  if (!A)
    return;
  FCaption = A->Caption();
  FChecked = A->Checked();
  FEnabled = A->Enabled();
  FVisible = A->Visible();
  FHint = A->Hint();
  FShortCut = A->ShortCut();
  FImageIndex = A->ImageIndex();
  // The fields were set directly, so the Qt action is refreshed once and not once for each value.
  Changed();
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FAction)
    FAction = nullptr;
}

void TMenuItem::Click()
{
  if (!FEnabled)
    return;
  // With an action linked, the check mark follows the action's Checked, so the item does not
  // toggle it itself.
  if (FAutoCheck && !FAction)
    SetChecked(!FChecked);
  if (OnClick)
    OnClick(this);
  else if (FAction)
    FAction->Execute();
}

// ---- Qt ----

QAction* TMenuItem::Handle()
{
  if (!D->Action) {
    // Stored before Changed is called, since Changed does nothing without an action.
    D->Action = new QAction;
    QObject::connect(D->Action, &QAction::triggered, D->Action, [this] { Triggered(); });
    Changed();
    // Building the sub-menu asks each sub-item for its Handle in turn, so the whole branch is made
    // here.
    if (!FItems.empty())
      SubMenu();
  }
  return D->Action;
}

QMenu* TMenuItem::SubMenu()
{
  if (!D->Menu) {
    // Menu and view have to be in place before SubItemsChanged: it calls SubMenu while D->Menu is
    // null, and it fills only the widgets in Views.
    D->Menu = new QMenu;
    QObject::connect(D->Menu, &QMenu::aboutToShow, D->Menu, [this] { MenuOpening(); });
    D->Views.emplace_back(D->Menu.data());
    SubItemsChanged();
    // The root of a pop-up menu gets its menu without having an action, so there may be nothing to
    // attach it to.
    if (D->Action)
      D->Action->setMenu(D->Menu);
  }
  return D->Menu;
}

void TMenuItem::Changed()
{
  QAction* A = D->Action;
  if (!A)
    return;
  A->setSeparator(IsLine());
  A->setText(FCaption);
  // Qt shows a check mark on checkable actions only, so a plain item counts as checkable for as
  // long as it is checked.
  A->setCheckable(FChecked || FRadioItem || FAutoCheck);
  A->setChecked(FChecked);
  A->setEnabled(FEnabled);
  A->setVisible(FVisible);
  A->setStatusTip(GetLongHint(FHint));
  A->setToolTip(GetShortHint(FHint));
  // The shortcut value is taken apart and put together again in Qt's terms: Ctrl+O becomes Qt's
  // code for O with Qt::CTRL added.
  if (FShortCut) {
    uint16_t Key = 0;
    TShiftState Shift = 0;
    ShortCutToKey(FShortCut, Key, Shift);
    int Code = QtKeyOf(Key);
    if (Shift & ssShift)
      Code |= Qt::SHIFT;
    if (Shift & ssCtrl)
      Code |= Qt::CTRL;
    if (Shift & ssAlt)
      Code |= Qt::ALT;
    A->setShortcut(QKeySequence(Code));
  } else {
    // An empty sequence takes away the shortcut set earlier.
    A->setShortcut(QKeySequence());
  }
  QFont F = A->font();
  F.setBold(FDefault);
  A->setFont(F);
  A->setIcon(ImageListIcon(ItemImages(), FImageIndex));
}

TCustomImageList* TMenuItem::ItemImages() const
{
  // The index an action gives is one of its list's pictures.
  if (auto* A = dynamic_cast<TContainedAction*>(FAction); A && A->ActionList() && A->ActionList()->Images())
    return A->ActionList()->Images();
  const TMenu* M = OwningMenu();
  return M ? M->Images() : nullptr;
}

TMenu* TMenuItem::OwningMenu() const
{
  const TMenuItem* Root = this;
  while (Root->FParent)
    Root = Root->FParent;
  // Being owned by a menu is not enough: a loose item may have a menu as its owner, so the top
  // item must also be that menu's root.
  auto* M = dynamic_cast<TMenu*>(Root->Owner());
  return M && M->Items() == Root ? M : nullptr;
}

void TMenuItem::ImagesChanged()
{
  // A menu's pictures serve all levels of its tree, so the icons are redone all the way down.
  Changed();
  for (TMenuItem* I : FItems)
    I->ImagesChanged();
}

void TMenuItem::SetImageIndex(int32_t Value)
{
  if (FImageIndex == Value)
    return;
  FImageIndex = Value;
  Changed();
}

void TMenuItem::SubItemsChanged()
{
  // An item shown so far without sub-items gets its sub-menu when the first one arrives.
  if (!FItems.empty() && D->Action && !D->Menu)
    SubMenu();
  for (const auto& V : D->Views) {
    if (!V)
      continue;
    // Everything is taken out and put back in the order of FItems, as addAction only appends.
    // removeAction detaches an action without deleting it; the items keep theirs.
    for (QAction* A : V->actions())
      V->removeAction(A);
    for (TMenuItem* I : FItems)
      V->addAction(I->Handle());
  }
}

void TMenuItem::Triggered()
{
  // Click may free this item and D with it, so the flag is held here and tested before D is
  // touched again.
  const std::shared_ptr<bool> Alive = D->Alive;
  RunGuarded([this] { Click(); });
  // Qt toggled a checkable action by itself: the item's state is the truth.
  if (*Alive && D->Action)
    D->Action->setChecked(FChecked);
}

void TMenuItem::MenuOpening()
{
  const std::shared_ptr<bool> Alive = D->Alive;
  RunGuarded([this] {
    // A copy is walked, because an action's update may add or remove sub-items and so change
    // FItems during the loop.
    for (TMenuItem* I : std::vector<TMenuItem*>(FItems))
      if (I->FAction)
        I->FAction->Update();
  });
  // OnClick is called directly and not through Click, so AutoCheck, Enabled and the linked action
  // play no part when a sub-menu opens.
  if (*Alive && OnClick)
    RunGuarded([this] { OnClick(this); });
}

// ---------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

// The root item has the menu as its owner and is freed as an owned component, so it is not deleted
// here.
TMenu::~TMenu() = default;

String TMenu::ClassName() const { return QStringLiteral("TMenu"); }

void TMenu::SetImages(TCustomImageList* Value)
{
  if (FImages == Value)
    return;
  FImages = Value;
  if (Value)
    Value->FreeNotification(this);
  FItems->ImagesChanged();
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    // Set to null before the items are refreshed, so that no icon is drawn from a list that is
    // being freed.
    FImages = nullptr;
    FItems->ImagesChanged();
  }
}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() = default;

String TMainMenu::ClassName() const { return QStringLiteral("TMainMenu"); }

QMenuBar* TMainMenu::CreateMenuBar(QWidget* Parent)
{
  auto* Bar = new QMenuBar(Parent);
  // The bar is one more view of the root item, so later changes of the tree reach it through
  // SubItemsChanged. Parent owns the bar; when it is deleted, the view turns null and is skipped.
  Items()->D->Views.emplace_back(Bar);
  Items()->SubItemsChanged();
  return Bar;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() = default;

String TPopupMenu::ClassName() const { return QStringLiteral("TPopupMenu"); }

void TPopupMenu::Popup(int32_t X, int32_t Y)
{
  // Runs before the actions are updated and the menu is measured, so the handler can still change
  // the items for this opening.
  if (OnPopup)
    OnPopup(this);
  TMenuItem* Root = Items();
  // Updating may change captions, so it comes before the width is taken below.
  for (TMenuItem* I : std::vector<TMenuItem*>(Root->FItems))
    if (I->FAction)
      I->FAction->Update();
  // Qt gives a widget's grab back to it when the menu closes.
  ReleaseMouseCapture();
  QMenu* M = Root->SubMenu();
  if (FAlignment == paRight) {
    // The menu's width is known only once its items are laid out.
    M->ensurePolished();
    // Moves the left edge so that the right one lands on the point: for X 500 and a width of 120
    // the menu opens at 380.
    X -= M->sizeHint().width();
  }
  M->popup(QPoint(X, Y));
}

QMenu* TPopupMenu::Handle() const
{
  QMenu* M = Items()->D->Menu;
  // The QMenu is kept after it closes, so its visibility decides, not its existence.
  return M && M->isVisible() ? M : nullptr;
}

void TPopupMenu::SetPopupComponent(TComponent* Value)
{
  FPopupComponent = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation)
{
  TMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent)
    FPopupComponent = nullptr;
}

// ---------------------------------------------------------------------------
// Shortcuts

namespace {

struct TKeyName {
  uint16_t Key;
  const char* Name;
};

constexpr TKeyName KeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},      {VK_HOME, "Home"},  {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

String KeyName(uint16_t Key)
{
  // The key codes of digits and letters equal their character codes, so the code itself is the
  // name.
  if ((Key >= VK_0 && Key <= VK_9) || (Key >= VK_A && Key <= VK_Z))
    return String(QChar(Key));
  // The distance from VK_F1 plus one is the number: VK_F1 + 4 gives "F5".
  if (Key >= VK_F1 && Key <= VK_F24)
    return QStringLiteral("F%1").arg(Key - VK_F1 + 1);
  for (const TKeyName& N : KeyNames)
    if (N.Key == Key)
      return QString::fromLatin1(N.Name);
  return String();
}

} // namespace

TShortCut ShortCut(uint16_t Key, TShiftState Shift)
{
  // The key has to fit the low byte, from which ShortCutToKey reads it back; a larger code would
  // run into the bits above.
  if (Key & 0xFF00)
    return 0;
  TShortCut S = Key;
  if (Shift & ssShift)
    S |= scShift;
  if (Shift & ssCtrl)
    S |= scCtrl;
  if (Shift & ssAlt)
    S |= scAlt;
  return S;
}

void ShortCutToKey(TShortCut Value, uint16_t& Key, TShiftState& Shift)
{
  Key = Value & 0xFF;
  Shift = 0;
  if (Value & scShift)
    Shift |= ssShift;
  if (Value & scCtrl)
    Shift |= ssCtrl;
  if (Value & scAlt)
    Shift |= ssAlt;
}

String ShortCutToText(TShortCut Value)
{
  // A key without a name gives an empty text even when shift bits are set.
  const String Name = KeyName(Value & 0xFF);
  if (Name.isEmpty())
    return String();
  String S;
  if (Value & scShift)
    S += QLatin1String("Shift+");
  if (Value & scCtrl)
    S += QLatin1String("Ctrl+");
  if (Value & scAlt)
    S += QLatin1String("Alt+");
  // The prefixes have a fixed order, so a text read as "Ctrl+Shift+O" is written back as
  // "Shift+Ctrl+O".
  return S + Name;
}

TShortCut TextToShortCut(const String& Text)
{
  String Rest = Text.trimmed();
  TShortCut Shift = 0;
  const struct {
    const char* Prefix;
    TShortCut Bit;
  } Prefixes[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
  // Goes round until no prefix is left, so they may come in any order: "ctrl+shift+f5" loses
  // "ctrl+" in the first round and "shift+" in the second, leaving "f5". A prefix with nothing
  // after it is not taken off, so "Ctrl+" alone matches no key and gives 0.
  for (bool Found = true; Found;) {
    Found = false;
    for (const auto& P : Prefixes)
      if (Rest.startsWith(QLatin1String(P.Prefix), Qt::CaseInsensitive) && Rest.size() > qsizetype(strlen(P.Prefix))) {
        Shift |= P.Bit;
        Rest = Rest.mid(static_cast<qsizetype>(strlen(P.Prefix)));
        Found = true;
      }
  }
  // Tries the name of each key code in turn, so whatever ShortCutToText can write is read back by
  // the same table.
  for (uint16_t Key = 1; Key < 0x100; ++Key) {
    const String Name = KeyName(Key);
    if (!Name.isEmpty() && Name.compare(Rest, Qt::CaseInsensitive) == 0)
      return static_cast<TShortCut>(Key | Shift);
  }
  return 0;
}

bool IsAccel(char16_t Ch, const String& Caption)
{
  const char16_t Marked = AcceleratorOf(Caption);
  // Marked is 0 for a caption without an accelerator; testing it first keeps a Ch of 0 from
  // matching such a caption.
  return Marked && QChar(Marked).toUpper() == QChar(Ch).toUpper();
}
