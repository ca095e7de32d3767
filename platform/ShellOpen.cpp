/*
 * Sends each target to the replaceable handler when one is set, otherwise to Qt's desktop
 * services, and returns that call's result.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

TShellOpenHandler& ShellOpenSlot()
{
  static TShellOpenHandler Handler;
  return Handler;
}

} // namespace

bool ShellOpen(const String& Target)
{
  if (ShellOpenSlot())
    return ShellOpenSlot()(Target);
  return QDesktopServices::openUrl(QUrl::fromUserInput(Target));
}

void SetShellOpenHandler(TShellOpenHandler Handler) { ShellOpenSlot() = std::move(Handler); }
