#include "PublishedRoundTrip.h"

#include "platform/ClassRegistry.h"
#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <exception>

namespace {

// Deeper than any settings object nests; a guard against a getter that
// hands out a new object on every read.
constexpr int32_t MaxWalkDepth = 10;

// Obj not reached before and not too deep: it is marked reached.
bool FirstVisit(const TPersistent* Obj, int32_t Depth, std::vector<const TPersistent*>& Seen)
{
  if (!Obj || Depth > MaxWalkDepth || std::find(Seen.begin(), Seen.end(), Obj) != Seen.end())
    return false;
  Seen.push_back(Obj);
  return true;
}

// The object Obj holds as part of itself under P (a nested persistent or
// a sub-component, not a reference to another component); nullptr when
// none or when its getter fails.
TPersistent* NestedObject(const TPersistent* Obj, const TPropInfo* P)
{
  TPersistent* Sub = nullptr;
  try {
    Sub = GetObjectProp(Obj, P);
  } catch (const std::exception&) {
    return nullptr;
  }
  return Sub && (!dynamic_cast<TComponent*>(Sub) || P->SubComponent) ? Sub : nullptr;
}

void WalkValues(TPersistent* Obj, const String& Prefix, int32_t Depth, std::vector<String>& Paths,
                std::vector<const TPersistent*>& Seen)
{
  if (!FirstVisit(Obj, Depth, Seen))
    return;
  for (const TPropInfo* P : GetPropList(Obj)) {
    if (P->NeverStored)
      continue;
    const String Path = Prefix + P->Name;
    if (P->IsOrdinal() || P->Kind == tkFloat || P->IsString()) {
      if (P->IsWritable())
        Paths.push_back(Path);
    } else if (P->Kind == tkStrings) {
      Paths.push_back(Path);
    } else if (P->Kind == tkClass) {
      TPersistent* Sub = NestedObject(Obj, P);
      if (!Sub)
        continue;
      WalkValues(Sub, Path + QLatin1Char('.'), Depth + 1, Paths, Seen);
      if (auto* Coll = dynamic_cast<TCollection*>(Sub))
        for (int32_t I = 0; I < Coll->Count(); ++I)
          WalkValues(Coll->Items(I), Path + QStringLiteral(".Item%1.").arg(I), Depth + 1, Paths, Seen);
    }
  }
}

// One item in each empty collection Obj holds (at any depth), so that the
// walk reaches the settings of an item too.
void GiveCollectionsAnItem(TPersistent* Obj, int32_t Depth, std::vector<const TPersistent*>& Seen)
{
  if (!FirstVisit(Obj, Depth, Seen))
    return;
  for (const TPropInfo* P : GetPropList(Obj)) {
    if (P->Kind != tkClass || P->NeverStored)
      continue;
    TPersistent* Sub = NestedObject(Obj, P);
    if (!Sub)
      continue;
    if (auto* Coll = dynamic_cast<TCollection*>(Sub); Coll && Coll->Count() == 0) {
      try {
        Coll->Add();
      } catch (const std::exception&) {
      }
    }
    // Not into the items: an item may hold collections of its own kind
    // (a shape's child shapes), which would nest without end.
    GiveCollectionsAnItem(Sub, Depth + 1, Seen);
  }
}

// A fresh subject with an item in each of its collections.
TFreshSubject MakeFresh(const TRoundTripHost& Host)
{
  TFreshSubject Fresh = Host.MakeFresh();
  std::vector<const TPersistent*> Seen;
  GiveCollectionsAnItem(Fresh.Object, 0, Seen);
  return Fresh;
}

// Ordinals have one when declared; floats and texts always (0, empty), a
// string list too (no lines).
bool HasDeclaredDefault(const TPropInfo* P)
{
  if (P->IsOrdinal())
    return P->HasDefault;
  return P->Kind == tkFloat || P->IsString() || P->Kind == tkStrings;
}

bool AtDeclaredDefault(const TPersistent* Obj, const TPropInfo* P)
{
  if (P->Kind == tkFloat)
    return GetFloatProp(Obj, P) == P->FloatDefault;
  return IsDefaultPropValue(Obj, P);
}

void SetToDeclaredDefault(TPersistent* Obj, const TPropInfo* P)
{
  switch (P->Kind) {
  case tkFloat:
    SetFloatProp(Obj, P, P->FloatDefault);
    return;
  case tkUString:
  case tkWString:
    SetStrProp(Obj, P, String());
    return;
  case tkLString:
    SetAnsiStrProp(Obj, P, AnsiString());
    return;
  case tkStrings:
    if (TStringList* L = GetStringsProp(Obj, P))
      L->Clear();
    return;
  default:
    SetOrdProp(Obj, P, P->OrdDefault);
    return;
  }
}

String ValueText(const TPersistent* Obj, const TPropInfo* P)
{
  switch (P->Kind) {
  case tkFloat:
    return QString::number(GetFloatProp(Obj, P), 'g', 17);
  case tkUString:
  case tkWString:
  case tkLString:
    return QLatin1Char('\'') + GetStrProp(Obj, P) + QLatin1Char('\'');
  case tkStrings: {
    const TStringList* L = GetStringsProp(Obj, P);
    return QLatin1Char('(') + (L ? L->CommaText() : String()) + QLatin1Char(')');
  }
  default: {
    const int64_t V = GetOrdProp(Obj, P);
    const String Text = GetPropText(Obj, P);
    return Text == QString::number(V) ? Text : Text + QStringLiteral(" (%1)").arg(V);
  }
  }
}

String ErrorText(const std::exception& E)
{
  if (const auto* X = dynamic_cast<const Exception*>(&E))
    return X->Message();
  return QString::fromUtf8(E.what());
}

// The subject read back, or the reason it could not be.
TFreshSubject SaveAndLoad(const TRoundTripHost& Host, const TFreshSubject& Saved, String& Failure)
{
  try {
    return Host.SaveAndLoad(Saved);
  } catch (const std::exception& E) {
    Failure = QStringLiteral("(save or load failed: %1)").arg(ErrorText(E));
  }
  return TFreshSubject();
}

} // namespace

std::vector<String> PublishedValuePaths(TPersistent* Root)
{
  std::vector<String> Paths;
  std::vector<const TPersistent*> Seen;
  WalkValues(Root, String(), 0, Paths, Seen);
  return Paths;
}

String PublishedValueText(TPersistent* Root, const String& Path)
{
  TPersistent* Obj = Root;
  const TPropInfo* P = Root ? FindPropPath(Obj, Path) : nullptr;
  if (!P)
    return QStringLiteral("(missing)");
  try {
    return ValueText(Obj, P);
  } catch (const std::exception& E) {
    return QStringLiteral("(unreadable: %1)").arg(ErrorText(E));
  }
}

namespace {

// A value set to its declared default, and what came back.
struct TTrial {
  String Path;
  String Set;
  String Loaded;
};

// The values at Paths of one fresh subject set to their declared
// defaults, saved and loaded. A value whose setter refuses its default is
// left out: no user can set it.
std::vector<TTrial> TryDeclaredDefaults(const TRoundTripHost& Host, const std::vector<String>& Paths)
{
  std::vector<TTrial> Trials;
  const TFreshSubject Fresh = MakeFresh(Host);
  for (const String& Path : Paths) {
    TPersistent* Obj = Fresh.Object;
    const TPropInfo* P = FindPropPath(Obj, Path);
    if (!P)
      continue;
    try {
      SetToDeclaredDefault(Obj, P);
    } catch (const std::exception&) {
      continue;
    }
    Trials.push_back({Path, String(), String()});
  }
  // Read once all are set: a setter may change another value.
  for (TTrial& T : Trials)
    T.Set = PublishedValueText(Fresh.Object, T.Path);
  String Failure;
  const TFreshSubject Loaded = SaveAndLoad(Host, Fresh, Failure);
  for (TTrial& T : Trials)
    T.Loaded = Loaded.Object ? PublishedValueText(Loaded.Object, T.Path) : Failure;
  return Trials;
}

} // namespace

TRoundTripReport FindLostValues(const TRoundTripHost& Host)
{
  TRoundTripReport Report;
  // Values whose declared default is not their start value.
  std::vector<String> Together, Alone;
  {
    const TFreshSubject Fresh = MakeFresh(Host);
    const std::vector<String> Paths = PublishedValuePaths(Fresh.Object);
    Report.ValuesWalked = static_cast<int32_t>(Paths.size());
    std::vector<String> Start;
    for (const String& Path : Paths) {
      Start.push_back(PublishedValueText(Fresh.Object, Path));
      TPersistent* Obj = Fresh.Object;
      const TPropInfo* P = FindPropPath(Obj, Path);
      try {
        if (P && HasDeclaredDefault(P) && !AtDeclaredDefault(Obj, P))
          Together.push_back(Path);
      } catch (const std::exception&) {
      }
    }
    String Failure;
    const TFreshSubject Loaded = SaveAndLoad(Host, Fresh, Failure);
    for (size_t I = 0; I < Paths.size(); ++I) {
      const String After = Loaded.Object ? PublishedValueText(Loaded.Object, Paths[I]) : Failure;
      if (After != Start[I])
        Report.Lost.push_back({Paths[I], QStringLiteral("start value"), Start[I], After});
    }
  }
  // All together first, which takes one save and load however many there
  // are; a value that does not come back is then tried on its own, so
  // that one setter's effect on another is not taken for a loss.
  const std::vector<TTrial> All = TryDeclaredDefaults(Host, Together);
  Report.DefaultsTried = static_cast<int32_t>(All.size());
  for (const TTrial& T : All)
    if (T.Loaded != T.Set)
      Alone.push_back(T.Path);
  for (const String& Path : Alone)
    for (const TTrial& T : TryDeclaredDefaults(Host, {Path}))
      if (T.Loaded != T.Set)
        Report.Lost.push_back({T.Path, QStringLiteral("declared default"), T.Set, T.Loaded});
  return Report;
}

String DescribeLostValues(const String& ClassName, const std::vector<TLostValue>& Lost)
{
  String Text;
  for (const TLostValue& L : Lost)
    Text += QStringLiteral("%1: %2 set to %3 %4 came back %5\n").arg(ClassName, L.Path, L.Target, L.Set, L.Loaded);
  return Text;
}
