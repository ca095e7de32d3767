/*
 * Ties caption accelerators and desktop theme changes to callbacks. An accelerator is a named
 * shortcut object that lives as a child of the control's widget, so rebinding finds the old one by
 * name. Theme watches share one list, and a single event filter on the application reads it for
 * every window's theme change.
 */
#include "grid/base/DesktopHooks.h"

#include "platform/Application.h"
#include "platform/ConnectGuarded.h"
#include "platform/Controls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString AcceleratorName = QStringLiteral("CaptionAccelerator");

struct TThemeWatcher {
  const void* Key;
  std::function<void(QWidget*)> Changed;
};

std::vector<TThemeWatcher>& ThemeWatchers()
{
  static std::vector<TThemeWatcher> W;
  return W;
}

// One filter on the application sees the theme changes of every window.
class TThemeFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Event->type() != QEvent::ThemeChange || !Watched->isWidgetType())
      return false;
    auto* Window = static_cast<QWidget*>(Watched);
    if (!Window->isWindow())
      return false;
    // A watcher told may end watches, its own too: each key is looked up
    // again before it is told.
    std::vector<const void*> Keys;
    for (const TThemeWatcher& W : ThemeWatchers())
      Keys.push_back(W.Key);
    for (const void* Key : Keys) {
      auto& All = ThemeWatchers();
      const auto It = std::find_if(All.begin(), All.end(), [Key](const TThemeWatcher& W) { return W.Key == Key; });
      if (It != All.end()) {
        // A copy, because the callback may end its own watch and so erase the entry that holds the
        // function being run.
        const auto Changed = It->Changed;
        RunGuarded([&] { Changed(Window); });
      }
    }
    // The event is only observed; the window still gets it.
    return false;
  }
};

QPointer<TThemeFilter>& ThemeFilter()
{
  // The filter is a child of the application and is deleted with it; the QPointer then reads null
  // instead of dangling.
  static QPointer<TThemeFilter> F;
  return F;
}

} // namespace

void BindCaptionAccelerator(TControl* Control, const String& Caption, std::function<void()> Fire)
{
  QWidget* W = Control ? Control->WidgetOrNull() : nullptr;
  if (!W)
    return;
  // The old shortcut goes before the new caption is looked at, so a caption without an accelerator
  // leaves none bound. Deleting null is harmless on the first call.
  delete W->findChild<QShortcut*>(AcceleratorName, Qt::FindDirectChildrenOnly);
  const QKeySequence Key = QKeySequence::mnemonic(Caption);
  if (Key.isEmpty())
    return;
  auto* S = new QShortcut(Key, W);
  S->setObjectName(AcceleratorName);
  S->setContext(Qt::WindowShortcut);
  ConnectGuarded(S, &QShortcut::activated, S, std::move(Fire));
}

void WatchDesktopTheme(const void* Key, std::function<void(QWidget* Window)> Changed)
{
  UnwatchDesktopTheme(Key);
  ThemeWatchers().push_back(TThemeWatcher{Key, std::move(Changed)});
  // With no application yet, the watch is listed but no filter is installed; the next call made
  // once there is one installs it for all the listed watches.
  if (!ThemeFilter() && QCoreApplication::instance()) {
    ThemeFilter() = new TThemeFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(ThemeFilter());
  }
}

void UnwatchDesktopTheme(const void* Key)
{
  auto& All = ThemeWatchers();
  All.erase(std::remove_if(All.begin(), All.end(), [Key](const TThemeWatcher& W) { return W.Key == Key; }), All.end());
}
