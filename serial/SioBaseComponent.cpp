/*
 * Publishes the component class with its Version property; the getter returns the single
 * LibraryVersion constant and the setter discards its argument.
 */
#include "serial/SioBaseComponent.h"

#include "platform/Published.h"

namespace {
const char* const LibraryVersion = "v5.00";

// Nothing reads this reference; it exists so that its initialisation performs the PublishClass
// call.
[[maybe_unused]] const TClassInfo& SioBaseComponentClass = PublishClass<TSioBaseComponent>(
    "TSioBaseComponent", "TComponent",
    {PropStr("Version", &TSioBaseComponent::Version, &TSioBaseComponent::SetVersion).Stored(false)});
} // namespace

TSioBaseComponent::TSioBaseComponent(TComponent* AOwner) : TComponent(AOwner) {}

TSioBaseComponent::~TSioBaseComponent() = default;

String TSioBaseComponent::ClassName() const { return QStringLiteral("TSioBaseComponent"); }

String SioLibraryVersion() { return QString::fromLatin1(LibraryVersion); }

String TSioBaseComponent::Version() const { return SioLibraryVersion(); }

void TSioBaseComponent::SetVersion(const String&) {}
