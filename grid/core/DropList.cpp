/*
 * Keeps a drop-down list open while the user works in it and closes it on a choice, on Escape or
 * on a mouse press elsewhere. Both list classes start hidden, and their VisibleChanged switches a
 * program-wide event filter on and off with the list. The filter hands the screen point of an
 * outside press to CancelMode, which checks it against the list's rectangle and closes through the
 * grid. The key and mouse handlers hide the list first and only then call the application's
 * handlers.
 */
#include "grid/core/DropList.h"

#include "grid/core/ZurEvoderOzod.h"
#include "platform/Application.h"
#include "platform/VirtualKeys.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Watches the whole program's mouse presses while a list is shown: the
// platform's cancel-mode notice of a click elsewhere.
class TDropListCancel : public QObject {
public:
  TDropListCancel(TControl* List, std::function<void(const TPoint&)> Cancel) : FList(List), FCancel(std::move(Cancel))
  {
  }
  void Watch(bool On)
  {
    // FOn mirrors whether the filter is installed, so repeated calls with the same state neither
    // install it twice nor remove it when it is absent.
    if (On == FOn)
      return;
    FOn = On;
    if (On)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
  }
  ~TDropListCancel() override { Watch(false); }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Event->type() == QEvent::MouseButtonPress && Watched->isWidgetType()) {
      QWidget* W = static_cast<QWidget*>(Watched);
      // A list that has no widget yet owns no press, so each one is reported as outside.
      QWidget* Own = FList->WidgetOrNull();
      // Presses on the list's own widgets are the list's.
      if (!Own || (W != Own && !Own->isAncestorOf(W))) {
        const QPoint G = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
        // Called from Qt's event filtering: what the closing runs must not
        // throw back through it.
        RunGuarded([&] { FCancel(TPoint{G.x(), G.y()}); });
      }
    }
    // The press is only observed, so it still reaches the widget under the mouse.
    return false;
  }

private:
  TControl* FList;
  std::function<void(const TPoint&)> FCancel;
  bool FOn = false;
};

namespace {

// Inside the list's rectangle on screen, reaching Above pixels higher.
bool OverList(TControl* L, const TPoint& P, int32_t Above)
{
  // The right and bottom edges are exclusive. With the list's top at 100 and Above at 20, a press
  // at Y 80 is over the list and one at 79 is not.
  const TPoint TL = L->ClientToScreen(TPoint{0, 0});
  return P.X >= TL.X && P.X < TL.X + L->Width() && P.Y >= TL.Y - Above && P.Y < TL.Y + L->Height();
}

void CloseThroughGrid(TZurEvoderOzod* Grid, TControl* List)
{
  if (Grid) {
    // The column has to be read before the next line replaces it with -1.
    Grid->DoFilterClose(Grid->FilterColumn());
    Grid->SetFilterColumn(-1);
  }
  List->Hide();
}

} // namespace

// ---------------------------------------------------------------- TDropList

TDropList::TDropList(TComponent* AOwner, TZurEvoderOzod* Grid)
    : TListBox(AOwner), FGrid(Grid),
      FCancel(std::make_unique<TDropListCancel>(this, [this](const TPoint& P) { CancelMode(P); }))
{
  SetVisible(false);
}

TDropList::~TDropList() = default;

String TDropList::ClassName() const { return QStringLiteral("TDropList"); }

void TDropList::CancelMode(const TPoint& P)
{
  // The filter button lies just above the list: a press there is the
  // button's, which opens and closes the list itself.
  if (Visible() && !OverList(this, P, 20))
    CloseThroughGrid(FGrid, this);
}

void TDropList::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_RETURN) {
    Hide();
    if (OnSelect)
      OnSelect(this, ItemIndex());
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE) {
    Hide();
    FireNotify(OnClose, this);
    Key = 0;
    return;
  }
  TListBox::KeyDown(Key, Shift);
}

void TDropList::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TListBox::MouseUp(Button, Shift, X, Y);
  // Hidden after the base class has handled the release, so ItemIndex reflects what that left
  // selected.
  Hide();
  if (OnSelect)
    OnSelect(this, ItemIndex());
}

void TDropList::VisibleChanged()
{
  TListBox::VisibleChanged();
  FCancel->Watch(Visible());
}

bool TDropList::CMWantSpecialKey(uint16_t Key) { return Key == VK_RETURN || Key == VK_ESCAPE; }

// ---------------------------------------------------------------- TDropCheckList

TDropCheckList::TDropCheckList(TComponent* AOwner, TZurEvoderOzod* Grid)
    : TCheckListBox(AOwner), FGrid(Grid),
      FCancel(std::make_unique<TDropListCancel>(this, [this](const TPoint& P) { CancelMode(P); }))
{
  SetVisible(false);
  // Ticking a box reports the item but leaves the list open, so several values can be ticked in
  // one go.
  OnClickCheck = [this](TObject*) {
    if (OnSelect)
      OnSelect(this, ItemIndex());
  };
}

TDropCheckList::~TDropCheckList() = default;

String TDropCheckList::ClassName() const { return QStringLiteral("TDropCheckList"); }

void TDropCheckList::CancelMode(const TPoint& P)
{
  if (Visible() && !OverList(this, P, 0))
    CloseThroughGrid(FGrid, this);
}

void TDropCheckList::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_ESCAPE) {
    Hide();
    FireNotify(OnClose, this);
    Key = 0;
    return;
  }
  TCheckListBox::KeyDown(Key, Shift);
}

void TDropCheckList::VisibleChanged()
{
  TCheckListBox::VisibleChanged();
  FCancel->Watch(Visible());
}

bool TDropCheckList::CMWantSpecialKey(uint16_t Key) { return Key == VK_ESCAPE; }
