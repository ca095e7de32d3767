/*
 * Publishes the window control base by name during static initialisation, with Version as its one
 * property. The getter asks SioLibraryVersion at each read, so a control holds no copy of the
 * text.
 */
#include "serial/SioBaseWinControl.h"

#include "platform/Published.h"
#include "serial/SioBaseComponent.h"

namespace {
[[maybe_unused]] const TClassInfo& SioBaseWinControlClass = PublishClass<TSioBaseWinControl>(
    "TSioBaseWinControl", "TCustomControl",
    {PropStr("Version", &TSioBaseWinControl::Version, &TSioBaseWinControl::SetVersion).Stored(false)});
} // namespace

TSioBaseWinControl::TSioBaseWinControl(TComponent* AOwner) : TCustomControl(AOwner) {}

TSioBaseWinControl::~TSioBaseWinControl() = default;

String TSioBaseWinControl::ClassName() const { return QStringLiteral("TSioBaseWinControl"); }

String TSioBaseWinControl::Version() const { return SioLibraryVersion(); }

void TSioBaseWinControl::SetVersion(const String&) {}
