/*
 * Registers the class with its two streamed properties and, once a form has been loaded, has the
 * streamed control centred by the base class, which does the rest of the work.
 */
#include "grid/dropdown/RurControlDropDown.h"

#include "platform/ClassRegistry.h"
#include "platform/Published.h"

namespace RurControlDropDown {

using CD = TRurControlDropDown;
[[maybe_unused]] const TClassInfo& ControlDropDownClass =
    PublishClass<CD>("TRurControlDropDown", "TRurDropDown",
                     {
                         PropObj("Control", &CD::Control, &CD::SetControl),
                         PropBool("ReturnIsTab", &CD::ReturnIsTab, &CD::SetReturnIsTab, false),
                     });

} // namespace RurControlDropDown

TRurControlDropDown::TRurControlDropDown(TComponent* AOwner) : TRurDropDown(AOwner) {}
TRurControlDropDown::~TRurControlDropDown() = default;
String TRurControlDropDown::ClassName() const { return QStringLiteral("TRurControlDropDown"); }

void TRurControlDropDown::Loaded()
{
  TRurDropDown::Loaded();
  // The base finishes loading first; a control being designed is left where the form has it.
  if (!(ComponentState() & csDesigning))
    SetCenterControl();
}
