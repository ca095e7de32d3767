// Every setting of every registered component a form holds (the grids,
// the drop-downs, their inner controls and the platform's own) survives
// the form's stream: each published value of a fresh component (its
// fonts, header and footer settings and other settings objects included)
// set to its declared default, written, read into a fresh component,
// comes back as it was set, and so does a fresh one at its start values.
// The classes come from the class registry, the values from the
// published lists.
#include "platform/ClassRegistry.h"
#include "platform/Component.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Filer.h"
#include "platform/tests/PublishedRoundTrip.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A control on a form, written and read with the form; any other
// component as a stream of its own.
TRoundTripHost OnForm(const TClassInfo* Class)
{
  TRoundTripHost Host;
  const bool IsControl = Class->InheritsFrom(ClassInfoFor<TControl>());
  Host.MakeFresh = [Class, IsControl]() -> TFreshSubject {
    if (!IsControl) {
      std::shared_ptr<TComponent> C(Class->CreateComponent(nullptr));
      return {C, C.get()};
    }
    auto Form = std::make_shared<TForm>(nullptr);
    auto* C = static_cast<TControl*>(Class->CreateComponent(Form.get()));
    C->SetName(QStringLiteral("Subject"));
    C->SetParent(Form.get());
    return {Form, C};
  };
  Host.SaveAndLoad = [Class, IsControl](const TFreshSubject& Saved) -> TFreshSubject {
    TMemoryStream Stream;
    auto* Root = IsControl ? static_cast<TComponent*>(Saved.Keep.get()) : static_cast<TComponent*>(Saved.Object);
    WriteComponentToStream(Stream, Root);
    Stream.SetPosition(0);
    if (!IsControl) {
      std::shared_ptr<TComponent> C(Class->CreateComponent(nullptr));
      ReadComponentFromStream(Stream, C.get());
      return {C, C.get()};
    }
    auto Form = std::make_shared<TForm>(nullptr);
    ReadComponentFromStream(Stream, Form.get());
    return {Form, Form->FindComponent(QStringLiteral("Subject"))};
  };
  return Host;
}

TEST(FormSettings, EverySettingOfEveryRegisteredComponentSurvivesItsForm)
{
  EnsureQtApplication();
  std::vector<String> Walked;
  int32_t Tried = 0;
  String Lost;
  for (const TClassInfo* C : GetRegisteredClasses(ClassInfoFor<TComponent>())) {
    if (!C->CanCreate())
      continue;
    const TRoundTripReport R = FindLostValues(OnForm(C));
    Walked.push_back(C->ClassName());
    Tried += R.DefaultsTried;
    Lost += DescribeLostValues(C->ClassName(), R.Lost);
  }
  EXPECT_TRUE(Lost.isEmpty()) << Lost.toStdString();
  for (const char* Named : {"TZurEvoderOzod", "TRurDropDown", "TRurControlDropDown", "TCustomRurGridDropDown",
                            "TRurMultiColumnDropDown", "TForm"})
    EXPECT_NE(std::find(Walked.begin(), Walked.end(), QLatin1String(Named)), Walked.end()) << Named;
  EXPECT_GT(Tried, 100);
}

} // namespace
