/*
 * Exercises component ownership, naming, notification and assignment with small probe classes.
 * Owners free what they own, and the probes write their names to a shared log or drop a reference
 * when told of a removal, so that the tests can read the order and reach of a destruction. Names
 * are checked for form and for clashes within one owner, and a refused change must leave things as
 * they were. Assign is tried from both sides: the destination may know the source, or else ask it
 * through AssignTo.
 */
#include "platform/Component.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its destruction and what its owner looked like at that moment.
class TProbeComponent : public TComponent {
public:
  // The base constructor has put the component into AOwner before SetName runs, so the name is
  // checked against its siblings. Log is borrowed and must outlive the component; null means no
  // logging.
  TProbeComponent(TComponent* AOwner, const String& AName, std::vector<std::string>* Log)
      : TComponent(AOwner), FLog(Log)
  {
    SetName(AName);
  }
  ~TProbeComponent() override
  {
    if (FLog)
      FLog->push_back(Name().toStdString());
  }
  String ClassName() const override { return QStringLiteral("TProbeComponent"); }

private:
  std::vector<std::string>* FLog;
};

// Holds a reference it does not own and drops it when told.
class THolder : public TComponent {
public:
  using TComponent::TComponent;
  String ClassName() const override { return QStringLiteral("THolder"); }
  TComponent* Target = nullptr;
  int32_t RemoveNotices = 0;

  // Asking for the free notification is what makes a target under another owner report its end.
  // Null just clears the reference.
  void SetTarget(TComponent* Value)
  {
    Target = Value;
    if (Value)
      Value->FreeNotification(this);
  }

protected:
  // Removals of other components arrive here too, hence the comparison with Target. Clearing it at
  // once keeps Holder from pointing at freed memory.
  void Notification(TComponent* AComponent, TOperation Operation) override
  {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Target) {
      Target = nullptr;
      ++RemoveNotices;
    }
  }
};

// Catches E alone: an exception of another type passes through and fails the test, and a call that
// throws nothing yields a text no expected message equals.
template <class E, class F>
std::string MessageOf(F&& Call)
{
  try {
    Call();
  } catch (const E& Ex) {
    return Ex.Message().toStdString();
  }
  return "<no exception>";
}

} // namespace

TEST(Component, OwnerFreesItsComponentsNewestFirst)
{
  std::vector<std::string> Log;
  auto* Owner = new TComponent(nullptr);
  new TProbeComponent(Owner, QStringLiteral("First"), &Log);
  auto* Second = new TProbeComponent(Owner, QStringLiteral("Second"), &Log);
  new TProbeComponent(Second, QStringLiteral("Grandchild"), &Log);
  new TProbeComponent(Owner, QStringLiteral("Third"), &Log);
  // Three, not four: Grandchild belongs to Second.
  ASSERT_EQ(Owner->ComponentCount(), 3);

  delete Owner;
  // A component's own destructor runs before it frees its components.
  EXPECT_EQ(Log, (std::vector<std::string>{"Third", "Second", "Grandchild", "First"}));
}

TEST(Component, DeletingAComponentTakesItOutOfItsOwner)
{
  TComponent Owner(nullptr);
  auto* A = new TProbeComponent(&Owner, QStringLiteral("A"), nullptr);
  auto* B = new TProbeComponent(&Owner, QStringLiteral("B"), nullptr);
  delete A;
  ASSERT_EQ(Owner.ComponentCount(), 1);
  EXPECT_EQ(Owner.Components(0), B);
  EXPECT_EQ(B->ComponentIndex(), 0);
  EXPECT_EQ(Owner.FindComponent(QStringLiteral("A")), nullptr);
  EXPECT_THROW(Owner.Components(1), EListError);
}

TEST(Component, FreeNotificationClearsReferencesAcrossOwners)
{
  TComponent FormA(nullptr), FormB(nullptr);
  auto* Holder = new THolder(&FormA);
  auto* Target = new TComponent(&FormB);
  Holder->SetTarget(Target);

  delete Target;
  EXPECT_EQ(Holder->Target, nullptr);
  EXPECT_EQ(Holder->RemoveNotices, 1);

  // The other way round: a holder that goes first unhooks itself, so the
  // target's later destruction calls nobody.
  auto* Target2 = new TComponent(&FormB);
  Holder->SetTarget(Target2);
  delete Holder;
  delete Target2;
}

TEST(Component, SiblingsHearOfARemovalThroughTheirOwner)
{
  TComponent Form(nullptr);
  auto* Holder = new THolder(&Form);
  auto* Sibling = new TComponent(&Form);
  Holder->Target = Sibling; // no FreeNotification asked
  delete Sibling;
  EXPECT_EQ(Holder->Target, nullptr);
}

TEST(Component, NamesAreUniqueIdentifiersIgnoringCase)
{
  TComponent Owner(nullptr);
  auto* Timer1 = new TComponent(&Owner);
  Timer1->SetName(QStringLiteral("Timer1"));
  auto* Other = new TComponent(&Owner);

  EXPECT_EQ(MessageOf<EComponentError>([&] { Other->SetName(QStringLiteral("TIMER1")); }),
            "A component named TIMER1 already exists");
  // The refused name left the old, empty one in place.
  EXPECT_TRUE(Other->Name().isEmpty());
  Timer1->SetName(QStringLiteral("timer1")); // its own name in another case
  EXPECT_EQ(Owner.FindComponent(QStringLiteral("TIMER1")), Timer1);
  EXPECT_EQ(Owner.FindComponent(QString()), nullptr);

  struct Case {
    const char* Name;
    bool Valid;
  } Cases[] = {{"_x", true},   {"SioComPort20", true}, {"", true},       {"1Port", false},
               {"a b", false}, {"a-b", false},         {"Größe", false}, {"x.y", false}};
  // An empty name is allowed and means unnamed. A leading digit, a blank, a hyphen, a dot or a
  // letter outside ASCII is refused.
  for (const Case& C : Cases) {
    const String N = QString::fromUtf8(C.Name);
    TComponent Free(nullptr);
    if (C.Valid) {
      EXPECT_NO_THROW(Free.SetName(N)) << C.Name;
    } else {
      EXPECT_EQ(MessageOf<EComponentError>([&] { Free.SetName(N); }),
                QStringLiteral("'%1' is not a valid component name").arg(N).toStdString());
    }
  }
}

TEST(Component, InsertingAClashingComponentChangesNeitherOwner)
{
  TComponent A(nullptr), B(nullptr);
  auto* InA = new TComponent(&A);
  InA->SetName(QStringLiteral("Port"));
  auto* InB = new TComponent(&B);
  InB->SetName(QStringLiteral("port"));

  // "Port" and "port" clash because case does not count. The check has to come before InB leaves
  // B, or a refusal would leave it without an owner.
  EXPECT_THROW(A.InsertComponent(InB), EComponentError);
  EXPECT_EQ(InB->Owner(), &B);
  EXPECT_EQ(A.ComponentCount(), 1);

  InB->SetName(QStringLiteral("Port2"));
  A.InsertComponent(InB);
  EXPECT_EQ(InB->Owner(), &A);
  EXPECT_EQ(B.ComponentCount(), 0);
  EXPECT_EQ(A.ComponentCount(), 2);
}

TEST(Component, AssignWithoutSupportNamesBothClasses)
{
  TProbeComponent Dest(nullptr, QStringLiteral("D"), nullptr);
  THolder Source(nullptr);
  EXPECT_EQ(MessageOf<EConvertError>([&] { Dest.Assign(&Source); }), "Cannot assign a THolder to a TProbeComponent");
  // A null source is reported as "nil" in place of a class name.
  EXPECT_EQ(MessageOf<EConvertError>([&] { Dest.Assign(nullptr); }), "Cannot assign a nil to a TProbeComponent");
}

TEST(Component, StateFlagsFollowLoadingAndDestruction)
{
  struct TWatcher : TComponent {
    using TComponent::TComponent;
    bool* OwnerWasDestroying = nullptr;
    // Owner() still works here, as the base part of the object is intact until this body ends.
    // OwnerWasDestroying is written without a check, so it must be set before the owner is
    // deleted.
    ~TWatcher() override { *OwnerWasDestroying = (Owner()->ComponentState() & csDestroying) != 0; }
  };
  bool Seen = false;
  auto* Owner = new TComponent(nullptr);
  auto* W = new TWatcher(Owner);
  W->OwnerWasDestroying = &Seen;

  W->IncludeState(csLoading | csReading);
  W->Loaded();
  // Loaded takes away csLoading and leaves csReading.
  EXPECT_EQ(W->ComponentState(), static_cast<TComponentState>(csReading));

  delete Owner;
  EXPECT_TRUE(Seen);
}

namespace {

// A value object that knows how to copy itself into a TProbeComponent-like target
// (AssignTo) and from its own kind (Assign).
class TSettings : public TPersistent {
public:
  String ClassName() const override { return QStringLiteral("TSettings"); }
  int32_t Rate = 0;
  // A null or foreign Source fails the cast and goes to the base, which asks the source's AssignTo
  // or throws.
  void Assign(TPersistent* Source) override
  {
    if (auto* S = dynamic_cast<TSettings*>(Source)) {
      Rate = S->Rate;
      return;
    }
    TPersistent::Assign(Source);
  }
};

class TRateHolder : public TComponent {
public:
  using TComponent::TComponent;
  String ClassName() const override { return QStringLiteral("TRateHolder"); }
  int32_t Rate = -1;

protected:
  // Reached from the destination's Assign when that does not know this class. An unknown Dest goes
  // on to the base, which throws.
  void AssignTo(TPersistent* Dest) const override
  {
    if (auto* S = dynamic_cast<TSettings*>(Dest)) {
      S->Rate = Rate;
      return;
    }
    TComponent::AssignTo(Dest);
  }
};

} // namespace

TEST(Component, AssignCopiesThroughWhicheverSideKnowsTheOther)
{
  TSettings A, B;
  A.Rate = 4;
  B.Assign(&A); // the destination knows its own kind
  EXPECT_EQ(B.Rate, 4);

  TRateHolder Holder(nullptr);
  Holder.Rate = 2;
  B.Assign(&Holder); // the destination asks the source
  EXPECT_EQ(B.Rate, 2);

  // Neither side knows the other: the destination's class is named.
  TRateHolder Other(nullptr);
  EXPECT_EQ(MessageOf<EConvertError>([&] { Other.Assign(&A); }), "Cannot assign a TSettings to a TRateHolder");
  // The failed Assign changed nothing.
  EXPECT_EQ(Other.Rate, -1);
}
