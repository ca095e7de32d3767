#include "PublishedRoundTrip.h"

#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Collection.h"
#include "platform/Colors.h"
#include "platform/Component.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QHash>
#include <QImage>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <set>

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

// A property whose declared class is a picture.
bool IsPictureProp(const TPropInfo* P)
{
  if (P->Kind != tkClass || !P->ObjectType)
    return false;
  const TClassInfo* C = ClassInfoOf(*P->ObjectType);
  return C && C->InheritsFrom(QStringLiteral("TPicture"));
}

// The picture Obj holds under P, nullptr when none or its getter fails.
TPicture* PictureOf(const TPersistent* Obj, const TPropInfo* P)
{
  try {
    return dynamic_cast<TPicture*>(GetObjectProp(Obj, P));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A writable property naming another component (not one the object
// holds as part of itself).
bool IsReferenceProp(const TPropInfo* P)
{
  if (P->Kind != tkClass || P->SubComponent || !P->IsWritable() || !P->ObjectType)
    return false;
  const TClassInfo* C = ClassInfoOf(*P->ObjectType);
  return C && C->InstanceKind() == TInstanceKind::Component;
}

void WalkValues(TPersistent* Obj, const String& Prefix, int32_t Depth, bool Wide, std::vector<String>& Paths,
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
    } else if (Wide && IsPictureProp(P)) {
      // One not made yet counts where a setter can give it one.
      if (P->IsWritable() || PictureOf(Obj, P))
        Paths.push_back(Path);
    } else if (Wide && IsReferenceProp(P)) {
      Paths.push_back(Path);
    } else if (P->Kind == tkClass) {
      TPersistent* Sub = NestedObject(Obj, P);
      if (!Sub)
        continue;
      WalkValues(Sub, Path + QLatin1Char('.'), Depth + 1, Wide, Paths, Seen);
      if (auto* Coll = dynamic_cast<TCollection*>(Sub))
        for (int32_t I = 0; I < Coll->Count(); ++I)
          WalkValues(Coll->Items(I), Path + QStringLiteral(".Item%1.").arg(I), Depth + 1, Wide, Paths, Seen);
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
  case tkClass: {
    if (!IsPictureProp(P)) {
      const auto* Named = dynamic_cast<const TComponent*>(GetObjectProp(Obj, P));
      return Named ? QStringLiteral("(%1 %2)").arg(Named->ClassName(), Named->Name()) : QStringLiteral("(none)");
    }
    // An emptied picture and none look the same to the user.
    const TPicture* Pic = PictureOf(Obj, P);
    const TGraphic* G = Pic ? Pic->Graphic() : nullptr;
    if (!G || G->Empty())
      return QStringLiteral("(no picture)");
    const QImage* Drawn = G->DrawnImage();
    const QImage Pixels = Drawn ? Drawn->convertToFormat(QImage::Format_ARGB32) : QImage();
    return QStringLiteral("(%1 %2x%3 #%4)")
        .arg(G->ClassName())
        .arg(G->Width())
        .arg(G->Height())
        .arg(qHashBits(Pixels.constBits(), static_cast<size_t>(Pixels.sizeInBytes())));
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

std::vector<String> PublishedValuePaths(TPersistent* Root, bool Wide)
{
  std::vector<String> Paths;
  std::vector<const TPersistent*> Seen;
  WalkValues(Root, String(), 0, Wide, Paths, Seen);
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

namespace {

// One value to give the property at Path, named as a report names it.
struct TCandidate {
  String Path;
  String What;
  std::function<void(TPersistent*, const TPropInfo*)> Apply;
};

// A picture of 3 x 2 with every pixel different.
const TBitmap& SmallPicture()
{
  static const std::unique_ptr<TBitmap> Small = [] {
    QImage Img(3, 2, QImage::Format_RGB32);
    for (int Y = 0; Y < 2; ++Y)
      for (int X = 0; X < 3; ++X)
        Img.setPixel(X, Y, qRgb(40 * X + 10, 90 * Y + 20, 60));
    auto B = std::make_unique<TBitmap>();
    B->SetImage(Img);
    return B;
  }();
  return *Small;
}

void GivePicture(TPersistent* Obj, const TPropInfo* P, const TGraphic* Graphic)
{
  if (TPicture* Pic = PictureOf(Obj, P)) {
    Pic->SetGraphic(Graphic);
    return;
  }
  const TClassInfo* C = ClassInfoOf(*P->ObjectType);
  std::unique_ptr<TPersistent> Made = C && C->CanCreate() ? C->CreatePersistent() : nullptr;
  auto* Pic = dynamic_cast<TPicture*>(Made.get());
  if (!Pic)
    throw Exception(QStringLiteral("cannot make a picture"));
  Pic->SetGraphic(Graphic);
  SetObjectProp(Obj, P, Pic);
}

// The ordinal values worth a trial, named, none twice and none at Start.
void AddOrdinal(std::vector<TCandidate>& Into, const String& Path, int64_t Start, std::vector<int64_t>& Taken,
                int64_t Value, const String& What)
{
  if (Value == Start || std::find(Taken.begin(), Taken.end(), Value) != Taken.end())
    return;
  Taken.push_back(Value);
  Into.push_back({Path, What, [Value](TPersistent* O, const TPropInfo* P) { SetOrdProp(O, P, Value); }});
}

std::vector<TCandidate> CandidatesFor(const TRoundTripHost& Host, TPersistent* Obj, const TPropInfo* P,
                                      const String& Path)
{
  std::vector<TCandidate> C;
  if (IsReferenceProp(P)) {
    // Found again in each fresh subject: every trial has a host of its own.
    const auto To = Host.ReferenceTo;
    if (const auto* Target = To ? dynamic_cast<const TComponent*>(To(Obj, P)) : nullptr)
      C.push_back({Path, QStringLiteral("(%1 %2)").arg(Target->ClassName(), Target->Name()),
                   [To](TPersistent* O, const TPropInfo* Q) {
                     TPersistent* T = To(O, Q);
                     if (!T)
                       throw Exception(QStringLiteral("nothing to refer to"));
                     SetObjectProp(O, Q, T);
                   }});
    if (GetObjectProp(Obj, P))
      C.push_back(
          {Path, QStringLiteral("(none)"), [](TPersistent* O, const TPropInfo* Q) { SetObjectProp(O, Q, nullptr); }});
    return C;
  }
  if (IsPictureProp(P)) {
    C.push_back({Path, QStringLiteral("a small picture"),
                 [](TPersistent* O, const TPropInfo* Q) { GivePicture(O, Q, &SmallPicture()); }});
    const TPicture* Pic = PictureOf(Obj, P);
    if (Pic && Pic->Graphic() && !Pic->Graphic()->Empty())
      C.push_back(
          {Path, QStringLiteral("no picture"), [](TPersistent* O, const TPropInfo* Q) { GivePicture(O, Q, nullptr); }});
    return C;
  }
  switch (P->Kind) {
  case tkFloat: {
    const double Start = GetFloatProp(Obj, P);
    for (const double V : {0.0, Start + 1.25, P->FloatDefault})
      if (V != Start)
        C.push_back(
            {Path, QString::number(V, 'g', 17), [V](TPersistent* O, const TPropInfo* Q) { SetFloatProp(O, Q, V); }});
    return C;
  }
  case tkUString:
  case tkWString:
  case tkLString: {
    const String Start = GetStrProp(Obj, P);
    for (const String& V : {String(), QStringLiteral("Zq")})
      if (V != Start)
        C.push_back({Path, QLatin1Char('\'') + V + QLatin1Char('\''),
                     [V](TPersistent* O, const TPropInfo* Q) { SetStrProp(O, Q, V); }});
    return C;
  }
  case tkStrings:
    C.push_back({Path, QStringLiteral("no lines"), [](TPersistent* O, const TPropInfo* Q) {
                   if (TStringList* L = GetStringsProp(O, Q))
                     L->Clear();
                 }});
    C.push_back({Path, QStringLiteral("two lines"), [](TPersistent* O, const TPropInfo* Q) {
                   if (TStringList* L = GetStringsProp(O, Q))
                     L->SetText(QStringLiteral("alpha\nbeta"));
                 }});
    return C;
  default:
    break;
  }
  if (!P->IsOrdinal())
    return C;
  const int64_t Start = GetOrdProp(Obj, P);
  std::vector<int64_t> Taken;
  auto Add = [&](int64_t V, const String& What) { AddOrdinal(C, Path, Start, Taken, V, What); };
  if (P->Kind == tkBoolean) {
    Add(Start ? 0 : 1, Start ? QStringLiteral("False") : QStringLiteral("True"));
  } else if (P->Kind == tkEnumeration && P->EnumType) {
    const int32_t N = P->EnumType->Count();
    Add(0, P->EnumType->Name(0));
    Add(N - 1, P->EnumType->Name(N - 1));
    Add((Start + 1) % N, P->EnumType->Name((Start + 1) % N));
  } else if (P->Kind == tkSet && P->EnumType) {
    const int32_t N = P->EnumType->Count();
    Add(0, QStringLiteral("[]"));
    Add(N >= 64 ? -1 : (int64_t(1) << N) - 1, QStringLiteral("every member"));
    Add(Start ^ 1, SetToString(*P->EnumType, static_cast<uint64_t>(Start ^ 1)));
  } else if (P->Idents == &ColorIdentMap) {
    for (const TColor V : {clDefault, clNone, clWhite, clBlack, TColor(0x00336699)}) {
      String Name;
      Add(V, P->Idents->IntToIdent(V, Name) ? Name : QStringLiteral("a plain colour"));
    }
  } else {
    Add(0, QStringLiteral("0"));
    Add(1, QStringLiteral("1"));
    Add(Start + 1, QString::number(Start + 1));
  }
  if (P->HasDefault)
    Add(P->OrdDefault, QStringLiteral("the declared default"));
  return C;
}

// The texts of every value of Root at Paths.
std::vector<String> ValueTexts(TPersistent* Root, const std::vector<String>& Paths)
{
  std::vector<String> Texts;
  for (const String& Path : Paths)
    Texts.push_back(Root ? PublishedValueText(Root, Path) : String());
  return Texts;
}

// Applies Cands to one fresh subject, saves and loads it, and gives what
// differs then (the paths of Unstable left out); Applied receives the
// candidates whose setter took them.
std::vector<TLostValue> TryCandidates(const TRoundTripHost& Host, const std::vector<const TCandidate*>& Cands,
                                      const std::set<String>& Unstable, std::vector<const TCandidate*>* Applied)
{
  const TFreshSubject Fresh = MakeFresh(Host);
  for (const TCandidate* Cand : Cands) {
    TPersistent* Obj = Fresh.Object;
    const TPropInfo* P = FindPropPath(Obj, Cand->Path);
    if (!P)
      continue;
    try {
      Cand->Apply(Obj, P);
    } catch (const std::exception&) {
      continue;
    }
    if (Applied)
      Applied->push_back(Cand);
  }
  // Read once all are set: a setter may change another value, and a value
  // given may add values (an item, a picture).
  const std::vector<String> Paths = PublishedValuePaths(Fresh.Object, true);
  const std::vector<String> Set = ValueTexts(Fresh.Object, Paths);
  String Failure;
  const TFreshSubject Loaded = SaveAndLoad(Host, Fresh, Failure);
  std::vector<TLostValue> Lost;
  if (!Loaded.Object) {
    // Every value is lost alike: the values given stand for them.
    for (const TCandidate* Cand : Cands)
      Lost.push_back({Cand->Path, String(), PublishedValueText(Fresh.Object, Cand->Path), Failure});
    if (Cands.empty())
      Lost.push_back({QStringLiteral("(all)"), String(), String(), Failure});
    return Lost;
  }
  for (size_t I = 0; I < Paths.size(); ++I) {
    if (Unstable.count(Paths[I]))
      continue;
    const String After = PublishedValueText(Loaded.Object, Paths[I]);
    if (After != Set[I])
      Lost.push_back({Paths[I], String(), Set[I], After});
  }
  return Lost;
}

} // namespace

TRoundTripReport FindLostSetValues(const TRoundTripHost& Host)
{
  TRoundTripReport Report;
  std::set<String> Unstable;
  std::vector<std::vector<TCandidate>> PerPath;
  {
    const TFreshSubject Fresh = MakeFresh(Host);
    const std::vector<String> Paths = PublishedValuePaths(Fresh.Object, true);
    Report.ValuesWalked = static_cast<int32_t>(Paths.size());
    for (const String& Path : Paths) {
      TPersistent* Obj = Fresh.Object;
      const TPropInfo* P = FindPropPath(Obj, Path);
      try {
        PerPath.push_back(P ? CandidatesFor(Host, Obj, P, Path) : std::vector<TCandidate>());
      } catch (const std::exception&) {
        PerPath.emplace_back();
      }
    }
  }
  for (TLostValue L : TryCandidates(Host, {}, Unstable, nullptr)) {
    Unstable.insert(L.Path);
    L.Target = QStringLiteral("start value");
    Report.Lost.push_back(L);
  }
  size_t Rounds = 0;
  for (const std::vector<TCandidate>& C : PerPath)
    Rounds = std::max(Rounds, C.size());
  for (size_t K = 0; K < Rounds; ++K) {
    std::vector<const TCandidate*> Round, Applied;
    for (const std::vector<TCandidate>& C : PerPath)
      if (C.size() > K)
        Round.push_back(&C[K]);
    const std::vector<TLostValue> Together = TryCandidates(Host, Round, Unstable, &Applied);
    Report.ValuesTried += static_cast<int32_t>(Applied.size());
    bool Blamed = false;
    for (const TCandidate* Cand : Applied) {
      if (std::none_of(Together.begin(), Together.end(), [Cand](const TLostValue& L) { return L.Path == Cand->Path; }))
        continue;
      Blamed = true;
      for (TLostValue L : TryCandidates(Host, {Cand}, Unstable, nullptr)) {
        L.Target = Cand->What;
        if (L.Path != Cand->Path)
          L.Target += QStringLiteral(" at ") + Cand->Path;
        Report.Lost.push_back(L);
      }
    }
    // Only values the round did not set changed: the round's values
    // together are to blame.
    if (!Blamed)
      for (TLostValue L : Together) {
        L.Target = QStringLiteral("(a value of trial %1 elsewhere)").arg(K + 1);
        Report.Lost.push_back(L);
      }
  }
  return Report;
}
