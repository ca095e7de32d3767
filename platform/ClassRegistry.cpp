/*
 * Keeps the program's class descriptions and answers questions about them by name, by C++ type or
 * by object. DeclareClass stores a description once under one lock; the look-ups then hand out
 * plain pointers into that store, which stay good because no description is taken out of it. Being
 * declared and being registered are separate states: UnRegisterClass hides a class from FindClass,
 * while parent links and object look-ups go on using the declared tables. Parents are held as
 * names and resolved on first use, so declarations may run in any order. The framework's own base
 * classes are declared at the end.
 */
#include "platform/ClassRegistry.h"

#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"

#include <QHash>
#include <QtGlobal>

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

namespace {

// Lock guards all four containers. The maps hold bare pointers to the objects owned by Declared;
// growth of that vector moves the unique_ptrs, not the descriptions, so the pointers stay valid.
struct TRegistry {
  std::shared_mutex Lock;
  // Every declared class, in declaration order; owns them.
  std::vector<std::unique_ptr<TClassInfo>> Declared;
  // Holds the first class declared under a name; a later class of the same name is found through
  // ByType instead.
  QHash<String, const TClassInfo*> DeclaredByName; // upper-case key
  std::unordered_map<std::type_index, const TClassInfo*> ByType;
  // The registry proper: what FindClass sees.
  QHash<String, const TClassInfo*> Registered;
};

// A function-local static is built on the first call, so a declaration in another file's static
// initialisation finds the registry ready whichever file starts first.
TRegistry& Registry()
{
  static TRegistry R;
  return R;
}

// Storing and looking up must both go through this, or names differing only in case would miss
// each other.
String Key(const String& Name) { return UpperCase(Name); }

} // namespace

// ---------------------------------------------------------------- TClassInfo

TClassInfo::TClassInfo(TDeclaration Declaration) : FDecl(std::move(Declaration)) {}

TClassInfo::~TClassInfo() = default;

// The first call looks the parent up under the registry's shared lock, so a caller must not hold
// that lock already. The result is cached even when it is nullptr: a parent declared after that
// first call is not picked up.
const TClassInfo* TClassInfo::ClassParent() const
{
  // Resolved on first use: the parent may be declared in a file whose
  // static initialisation runs later than this one's.
  if (FParentResolved.load(std::memory_order_acquire))
    return FParent.load(std::memory_order_relaxed);
  const TClassInfo* P = FDecl.ParentName.isEmpty() ? nullptr : FindClassInfo(FDecl.ParentName);
  if (!FDecl.ParentName.isEmpty() && !P)
    qWarning("Class %s names the undeclared parent %s", qUtf8Printable(FDecl.Name), qUtf8Printable(FDecl.ParentName));
  FParent.store(P, std::memory_order_relaxed);
  // Stored last, with release order: a thread that sees the flag set also sees the parent stored
  // before it.
  FParentResolved.store(true, std::memory_order_release);
  return P;
}

// A class counts as inheriting from itself. The walk stops after 256 steps, so parent names that
// form a ring end in false instead of an endless loop.
bool TClassInfo::InheritsFrom(const TClassInfo* AClass) const
{
  if (!AClass)
    return false;
  int32_t Guard = 0;
  for (const TClassInfo* C = this; C && Guard < 256; C = C->ClassParent(), ++Guard)
    if (C == AClass)
      return true;
  return false;
}

// Compares names without regard to case, so unlike the pointer version it also accepts a different
// class that shares the name.
bool TClassInfo::InheritsFrom(const String& AClassName) const
{
  int32_t Guard = 0;
  for (const TClassInfo* C = this; C && Guard < 256; C = C->ClassParent(), ++Guard)
    if (SameText(C->ClassName(), AClassName))
      return true;
  return false;
}

// Collects the chain from this class up to the root, then goes through it backwards so that
// ancestors' properties come first. The list points into the descriptions' own property vectors
// and is shared by all callers.
const std::vector<const TPropInfo*>& TClassInfo::AllProps() const
{
  // Built once: writing an object walks this list for every object, and
  // the classes do not change after start-up.
  std::call_once(FAllPropsOnce, [this] {
    std::vector<const TClassInfo*> Chain;
    for (const TClassInfo* C = this; C && Chain.size() < 256; C = C->ClassParent())
      Chain.push_back(C);
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It)
      for (const TPropInfo& P : (*It)->OwnProps()) {
        auto Same = std::find_if(FAllProps.begin(), FAllProps.end(),
                                 [&P](const TPropInfo* Q) { return SameText(Q->Name, P.Name); });
        // With ancestor properties A, B, a class that declares A again gives A, B with its own A
        // in the first place. If that A has TakesOwnPlace set, the old entry is erased and the new
        // one appended, giving B, A.
        if (Same != FAllProps.end() && !P.TakesOwnPlace)
          *Same = &P;
        else {
          if (Same != FAllProps.end())
            FAllProps.erase(Same);
          FAllProps.push_back(&P);
        }
      }
  });
  return FAllProps;
}

// Starts at this class and goes up, so a property declared again is found in its most derived
// form, the same one AllProps lists.
const TPropInfo* TClassInfo::FindProp(const String& Name) const
{
  int32_t Guard = 0;
  for (const TClassInfo* C = this; C && Guard < 256; C = C->ClassParent(), ++Guard)
    for (const TPropInfo& P : C->FDecl.Props)
      if (SameText(P.Name, Name))
        return &P;
  return nullptr;
}

namespace {
[[noreturn]] void CannotCreate(const String& Name) { throw EFilerError(QStringLiteral("Cannot create %1").arg(Name)); }
} // namespace

TComponent* TClassInfo::CreateComponent(TComponent* AOwner) const
{
  // The kind is tested before the factory runs because the static_cast below is unchecked: a
  // factory of another kind would return an object that is no TComponent.
  if (!FDecl.Create || FDecl.Kind != TInstanceKind::Component)
    CannotCreate(FDecl.Name);
  return static_cast<TComponent*>(FDecl.Create(AOwner));
}

TCollectionItem* TClassInfo::CreateItem(TCollection* ACollection) const
{
  if (!FDecl.Create || FDecl.Kind != TInstanceKind::CollectionItem)
    CannotCreate(FDecl.Name);
  return static_cast<TCollectionItem*>(FDecl.Create(ACollection));
}

std::unique_ptr<TPersistent> TClassInfo::CreatePersistent() const
{
  if (!FDecl.Create || FDecl.Kind != TInstanceKind::Persistent)
    CannotCreate(FDecl.Name);
  // The factory gets nullptr because a plain persistent has no owner; the unique_ptr makes the
  // caller responsible for the new object.
  return std::unique_ptr<TPersistent>(FDecl.Create(nullptr));
}

// ---------------------------------------------------------------- registry

const TClassInfo& DeclareClass(TClassInfo::TDeclaration Declaration)
{
  TRegistry& R = Registry();
  std::unique_lock Guard(R.Lock);
  // Taken before Declaration is moved from, since the key is still needed for the inserts further
  // down.
  const String K = Key(Declaration.Name);
  if (const TClassInfo* Existing = R.DeclaredByName.value(K)) {
    if (Existing->Type() == *Declaration.Type) {
      qWarning("Class %s is declared twice; the second declaration is ignored", qUtf8Printable(Declaration.Name));
      return *Existing;
    }
    // Another unit's class of the same name: its objects stream with their
    // own properties, while every look-up by name stays with the first.
    auto Info = std::make_unique<TClassInfo>(std::move(Declaration));
    const TClassInfo* P = Info.get();
    R.Declared.push_back(std::move(Info));
    // Entered by type only. Leaving DeclaredByName and Registered alone is what keeps the name
    // with the first class.
    R.ByType.emplace(std::type_index(P->Type()), P);
    return *P;
  }
  auto Info = std::make_unique<TClassInfo>(std::move(Declaration));
  const TClassInfo* P = Info.get();
  R.Declared.push_back(std::move(Info));
  R.DeclaredByName.insert(K, P);
  R.ByType.emplace(std::type_index(P->Type()), P);
  // Declaring also registers, so FindClass sees the class without a separate RegisterClass call.
  R.Registered.insert(K, P);
  return *P;
}

// Registering a class that already holds its name changes nothing; a different holder raises the
// error and keeps its place.
void RegisterClass(const TClassInfo* AClass)
{
  if (!AClass)
    return;
  TRegistry& R = Registry();
  std::unique_lock Guard(R.Lock);
  const String K = Key(AClass->ClassName());
  const TClassInfo* Existing = R.Registered.value(K);
  if (Existing && Existing != AClass)
    throw EFilerError(QStringLiteral("A class named %1 already exists").arg(AClass->ClassName()));
  R.Registered.insert(K, AClass);
}

// Each class is registered under its own lock. If one raises, those before it stay registered and
// those after it are not reached.
void RegisterClasses(std::initializer_list<const TClassInfo*> Classes)
{
  for (const TClassInfo* C : Classes)
    RegisterClass(C);
}

void UnRegisterClass(const TClassInfo* AClass)
{
  if (!AClass)
    return;
  TRegistry& R = Registry();
  std::unique_lock Guard(R.Lock);
  const String K = Key(AClass->ClassName());
  // Removes the entry only when this very class holds it, so unregistering a class cannot push out
  // another of the same name.
  if (R.Registered.value(K) == AClass)
    R.Registered.remove(K);
}

// A missing key yields a default value from QHash, which for a pointer is nullptr.
const TClassInfo* GetClass(const String& ClassName)
{
  TRegistry& R = Registry();
  std::shared_lock Guard(R.Lock);
  return R.Registered.value(Key(ClassName));
}

const TClassInfo* FindClass(const String& ClassName)
{
  const TClassInfo* C = GetClass(ClassName);
  if (!C)
    throw EClassNotFound(QStringLiteral("Class %1 not found").arg(ClassName));
  return C;
}

std::vector<const TClassInfo*> GetRegisteredClasses(const TClassInfo* Base)
{
  TRegistry& R = Registry();
  std::vector<const TClassInfo*> Candidates;
  {
    std::shared_lock Guard(R.Lock);
    // Walks Declared because the hash has no useful order. Comparing pointers leaves out both
    // unregistered classes and those whose name is held by another class.
    for (const auto& C : R.Declared)
      if (R.Registered.value(Key(C->ClassName())) == C.get())
        Candidates.push_back(C.get());
  }
  // Parents resolve through the registry's lock, so filter outside it.
  std::vector<const TClassInfo*> Result;
  for (const TClassInfo* C : Candidates)
    if (!Base || C->InheritsFrom(Base))
      Result.push_back(C);
  return Result;
}

// Reads the declared names, not the registered ones, so ClassParent still finds a parent that has
// been unregistered.
const TClassInfo* FindClassInfo(const String& ClassName)
{
  TRegistry& R = Registry();
  std::shared_lock Guard(R.Lock);
  return R.DeclaredByName.value(Key(ClassName));
}

const TClassInfo* ClassInfoOf(const std::type_info& Type)
{
  TRegistry& R = Registry();
  std::shared_lock Guard(R.Lock);
  const auto It = R.ByType.find(std::type_index(Type));
  return It == R.ByType.end() ? nullptr : It->second;
}

const TClassInfo* ClassInfoOf(const TPersistent* Instance)
{
  if (!Instance)
    return nullptr;
  // typeid on the dereferenced pointer gives the object's actual C++ class, not TPersistent.
  if (const TClassInfo* C = ClassInfoOf(typeid(*Instance)))
    return C;
  // A C++ subclass that declares nothing of its own streams as the class
  // its ClassName() names. Another class of the same name elsewhere is not
  // its class: reading its properties through that class would reach into
  // an object of another layout.
  const TClassInfo* Named = FindClassInfo(Instance->ClassName());
  return Named && Named->IsInstance(Instance) ? Named : nullptr;
}

// ---------------------------------------------------------------- the framework's own classes

namespace {

// These references exist for the effect of their initialisers, which declare the classes at
// start-up. The empty parent name marks the root, for which ClassParent gives nullptr without a
// warning.
[[maybe_unused]] const TClassInfo& PersistentClass = PublishClass<TPersistent>("TPersistent", "");
// The name travels in the object's header, never as a property.
[[maybe_unused]] const TClassInfo& ComponentClass =
    PublishClass<TComponent>("TComponent", "TPersistent",
                             {
                                 PropStr("Name", &TComponent::Name, &TComponent::SetName).Stored(false),
                                 PropInt("Tag", &TComponent::Tag, &TComponent::SetTag, 0),
                             });
[[maybe_unused]] const TClassInfo& CollectionClass = PublishClass<TCollection>("TCollection", "TPersistent");
[[maybe_unused]] const TClassInfo& OwnedCollectionClass =
    PublishClass<TOwnedCollection>("TOwnedCollection", "TCollection");
[[maybe_unused]] const TClassInfo& CollectionItemClass =
    PublishClass<TCollectionItem>("TCollectionItem", "TPersistent");

} // namespace
