/*
 * Turns a tree of components into a binary component stream, gathering bytes in a buffer that goes
 * to the stream in blocks. A component is written as a header, a list of properties and a list of
 * children, and recursion through WriteComponentData and WritePropertiesAgainst covers the tree. A
 * property is left out when reading would restore it anyway: when it equals the ancestor's value
 * or, with no ancestor, both its default and the value in a freshly constructed object of the
 * class. The current ancestor, the name path and the depth are members that change for the length
 * of a scope, so code called back in between sees those of the object being written.
 */
#include "platform/ClassRegistry.h"
#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/Filer.h"
#include "platform/FilerInternal.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QtGlobal>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Restores a value when the scope ends, also on an exception.
template <class T>
class TRestore {
public:
  // FOld copies the value before the assignment replaces it, so NewValue may itself be computed
  // from Ref, as FDepth + 1 is.
  TRestore(T& Ref, T NewValue) : FRef(Ref), FOld(Ref) { FRef = std::move(NewValue); }
  ~TRestore() { FRef = std::move(FOld); }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

private:
  T& FRef;
  T FOld;
};

// Deep object graphs are a program's own, but a GetChildren that lists an
// ancestor would recurse without end.
constexpr int32_t MaxWriteDepth = 1000;

// NaN compares unequal to itself, so without the second test a NaN property would count as changed
// even against an equal NaN.
bool SameFloat(double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); }

// A value equal to its declared default is left out only when the object
// the reader starts from (a fresh one) holds it too: where the constructor
// starts from another value, leaving it out would bring back that value
// instead of the one set. Same tells whether Start holds the value; a
// value Start cannot give is written.
template <class F>
bool StartHolds(const TPersistent* Start, F Same)
{
  // With no start object there is nothing to contradict the declared default, so the default alone
  // decides.
  if (!Start)
    return true;
  try {
    return Same();
  } catch (const Exception&) {
    return false;
  }
}

// Start when it is an object of Instance's class (a nested object may be
// replaced by one of another kind), else nullptr.
TPersistent* SameClassOr(TPersistent* Start, const TPersistent* Instance)
{
  return Start && ClassInfoOf(Start) == ClassInfoOf(Instance) ? Start : nullptr;
}

// The object Start holds under P, nullptr when it holds none or cannot
// give it.
TPersistent* NestedStart(const TPersistent* Start, const TPropInfo* P)
{
  if (!Start)
    return nullptr;
  try {
    return GetObjectProp(Start, P);
  } catch (const Exception&) {
    return nullptr;
  }
}

} // namespace

TWriter::TWriter(TStream& Stream, int32_t BufSize) : TFiler(Stream, BufSize) { FBuffer.reserve(FBufSize); }

TWriter::~TWriter()
{
  // An exception leaving a destructor would end the program, so a failure to write the remaining
  // bytes is only logged here. Code that has to know about it must have the buffer flushed before
  // the writer goes away.
  if (FBuffer.isEmpty())
    return;
  try {
    FlushBuffer();
  } catch (const Exception& E) {
    qWarning("Component stream: the last bytes could not be written: %s", E.what());
  }
}

void TWriter::FlushBuffer()
{
  if (FBuffer.isEmpty())
    return;
  QByteArray Data;
  // The bytes leave FBuffer before the stream is called: if WriteBuffer throws, the destructor
  // finds the buffer empty and does not send the same bytes a second time.
  Data.swap(FBuffer);
  FBuffer.reserve(FBufSize);
  FStream.WriteBuffer(Data.constData(), static_cast<int32_t>(Data.size()));
}

void TWriter::Write(const void* Buf, int32_t Count)
{
  if (Count <= 0)
    return;
  // The whole block is appended before the size is checked, so the buffer may grow past FBufSize
  // for a moment and a large block goes out in one piece.
  FBuffer.append(static_cast<const char*>(Buf), Count);
  if (FBuffer.size() >= FBufSize)
    FlushBuffer();
}

// ---------------------------------------------------------------- values

namespace {
// Stores Value with its lowest byte first whatever the byte order of the machine: the 16-bit value
// 0x1234 becomes 34 12. Floating-point values pass through as their bit pattern. T must be 2, 4 or
// 8 bytes wide.
template <class T>
void StoreLE(uint8_t* P, T Value)
{
  uint64_t V = 0;
  if constexpr (sizeof(T) == 8)
    V = std::bit_cast<uint64_t>(Value);
  else if constexpr (sizeof(T) == 4)
    V = std::bit_cast<uint32_t>(Value);
  else
    V = std::bit_cast<uint16_t>(Value);
  for (size_t I = 0; I < sizeof(T); ++I)
    P[I] = static_cast<uint8_t>(V >> (8 * I));
}
} // namespace

void TWriter::WriteValue(TValueType Value)
{
  const uint8_t B = Value;
  Write(&B, 1);
}

void TWriter::WriteListBegin() { WriteValue(vaList); }

// The same vaNull byte closes every kind of list: properties, children, the strings of a list, an
// item's properties and a collection. Each opened list needs exactly one, or all that follows is
// read at the wrong level.
void TWriter::WriteListEnd() { WriteValue(vaNull); }

// Takes the narrowest form that holds the value, one type byte and then 1, 2, 4 or 8 bytes: 127
// takes two bytes in all, 128 no longer fits in vaInt8 and takes three, and 40000 takes five.
void TWriter::WriteInteger(int64_t Value)
{
  uint8_t B[9];
  if (Value >= -128 && Value <= 127) {
    B[0] = vaInt8;
    B[1] = static_cast<uint8_t>(Value);
    Write(B, 2);
  } else if (Value >= -32768 && Value <= 32767) {
    B[0] = vaInt16;
    StoreLE(B + 1, static_cast<int16_t>(Value));
    Write(B, 3);
  } else if (Value >= std::numeric_limits<int32_t>::min() && Value <= std::numeric_limits<int32_t>::max()) {
    B[0] = vaInt32;
    StoreLE(B + 1, static_cast<int32_t>(Value));
    Write(B, 5);
  } else {
    B[0] = vaInt64;
    StoreLE(B + 1, Value);
    Write(B, 9);
  }
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }

void TWriter::WriteFloat(double Value)
{
  uint8_t B[11];
  B[0] = vaExtended;
  uint8_t E[10];
  FilerEncoding::DoubleToExtended(Value, E);
  std::copy(E, E + 10, B + 1);
  Write(B, 11);
}

void TWriter::WriteSingle(float Value)
{
  uint8_t B[5];
  B[0] = vaSingle;
  StoreLE(B + 1, Value);
  Write(B, 5);
}

void TWriter::WriteDouble(double Value)
{
  uint8_t B[9];
  B[0] = vaDouble;
  StoreLE(B + 1, Value);
  Write(B, 9);
}

void TWriter::WriteCurrency(double Value)
{
  int64_t Scaled = 0;
  if (!FilerEncoding::DoubleToCurrency(Value, Scaled))
    throw EWriteError(QStringLiteral("Invalid currency value"));
  uint8_t B[9];
  B[0] = vaCurrency;
  StoreLE(B + 1, Scaled);
  Write(B, 9);
}

void TWriter::WriteDate(double Value)
{
  uint8_t B[9];
  B[0] = vaDate;
  StoreLE(B + 1, Value);
  Write(B, 9);
}

// Picks the form by size and content. Text whose UTF-8 is at least as long as its UTF-16 goes
// wide: "é" is 2 bytes either way and goes wide, while "né" is 3 bytes against 4 and goes as
// UTF-8. Pure ASCII takes the short form up to 255 bytes and the long one beyond. The empty string
// meets the first test too (0 >= 0) and is written as a wide string of length 0.
void TWriter::WriteString(const String& Value)
{
  // UTF-8 would turn an unpaired surrogate into U+FFFD: such text goes wide
  // so that it reads back as it was.
  if (!Value.isValidUtf16()) {
    WriteWideString(Value);
    return;
  }
  const QByteArray U = Value.toUtf8();
  if (U.size() >= 2 * Value.size()) {
    WriteWideString(Value);
    return;
  }
  bool Ascii = true;
  for (const char C : U)
    if (static_cast<uint8_t>(C) >= 128) {
      Ascii = false;
      break;
    }
  if (!Ascii) {
    WriteUTF8String(Value);
  } else if (U.size() <= 255) {
    const uint8_t B[2] = {vaString, static_cast<uint8_t>(U.size())};
    Write(B, 2);
    Write(U.constData(), static_cast<int32_t>(U.size()));
  } else {
    uint8_t B[5];
    B[0] = vaLString;
    StoreLE(B + 1, static_cast<int32_t>(U.size()));
    Write(B, 5);
    Write(U.constData(), static_cast<int32_t>(U.size()));
  }
}

// The length in front counts UTF-16 units, not bytes: three units give a length of 3 followed by 6
// bytes, low byte first. In WriteUTF8String the length counts bytes.
void TWriter::WriteWideString(const String& Value)
{
  uint8_t B[5];
  B[0] = vaWString;
  StoreLE(B + 1, static_cast<int32_t>(Value.size()));
  Write(B, 5);
  QByteArray Raw(Value.size() * 2, Qt::Uninitialized);
  for (qsizetype I = 0; I < Value.size(); ++I) {
    const char16_t C = Value.at(I).unicode();
    Raw[2 * I] = static_cast<char>(C & 0xFF);
    Raw[2 * I + 1] = static_cast<char>(C >> 8);
  }
  Write(Raw.constData(), static_cast<int32_t>(Raw.size()));
}

void TWriter::WriteUTF8String(const String& Value)
{
  const QByteArray U = Value.toUtf8();
  uint8_t B[5];
  B[0] = vaUTF8String;
  StoreLE(B + 1, static_cast<int32_t>(U.size()));
  Write(B, 5);
  Write(U.constData(), static_cast<int32_t>(U.size()));
}

void TWriter::WriteAnsiString(const AnsiString& Value)
{
  if (Value.size() <= 255) {
    const uint8_t B[2] = {vaString, static_cast<uint8_t>(Value.size())};
    Write(B, 2);
  } else {
    uint8_t B[5];
    B[0] = vaLString;
    StoreLE(B + 1, static_cast<int32_t>(Value.size()));
    Write(B, 5);
  }
  Write(Value.constData(), static_cast<int32_t>(Value.size()));
}

// The three words that have a value type of their own are written as that single byte; any other
// identifier is vaIdent followed by its name.
void TWriter::WriteIdent(const String& Ident)
{
  if (SameText(Ident, QStringLiteral("False"))) {
    WriteValue(vaFalse);
  } else if (SameText(Ident, QStringLiteral("True"))) {
    WriteValue(vaTrue);
  } else if (SameText(Ident, QStringLiteral("nil"))) {
    WriteValue(vaNil);
  } else {
    WriteValue(vaIdent);
    WriteStr(Ident);
  }
}

// One length byte and then the UTF-8 text, with no type byte in front. The limit of 255 is on
// encoded bytes, so a name with non-ASCII letters reaches it with fewer characters; for a property
// the path in front of the name counts as well.
void TWriter::WriteStr(const String& Value)
{
  const QByteArray U = Value.toUtf8();
  if (U.size() > 255)
    throw EWriteError(QStringLiteral("Name too long: %1").arg(Value.left(40)));
  const uint8_t L = static_cast<uint8_t>(U.size());
  Write(&L, 1);
  Write(U.constData(), L);
}

// The member names follow one another and an empty name ends the set. An empty entry in Names is
// therefore skipped, since it would end the set early and leave the remaining names to be read as
// something else.
void TWriter::WriteSet(const std::vector<String>& Names)
{
  WriteValue(vaSet);
  for (const String& N : Names)
    if (!N.isEmpty())
      WriteStr(N);
  WriteStr(String());
}

void TWriter::WriteBinaryData(const QByteArray& Data)
{
  uint8_t B[5];
  B[0] = vaBinary;
  StoreLE(B + 1, static_cast<int32_t>(Data.size()));
  Write(B, 5);
  Write(Data.constData(), static_cast<int32_t>(Data.size()));
}

// The length stands in front of the data but is known only once WriteData has run, so the data is
// collected in memory first. Without a callback the result is a block of length 0.
void TWriter::WriteBinary(const TStreamProc& WriteData)
{
  TMemoryStream Data;
  if (WriteData)
    WriteData(Data);
  const int64_t Size = Data.Size();
  uint8_t B[5];
  B[0] = vaBinary;
  StoreLE(B + 1, static_cast<int32_t>(Size));
  Write(B, 5);
  Write(Data.Memory(), static_cast<int32_t>(Size));
}

// For a nested object the path holds the names leading to it, so with FPropPath "Font." the
// property Size is written as "Font.Size". At the top level the path is empty.
void TWriter::WritePropName(const String& Name) { WriteStr(FPropPath + Name); }

// ---------------------------------------------------------------- objects

void TWriter::WriteSignature() { Write("TPF0", 4); }

// The prefix shares its place with the length byte of the class name. Its high four bits are all
// set, so it is at least 0xF0 (240), and a shorter class name cannot be mistaken for it. Flags of
// 0 write no byte at all.
void TWriter::WritePrefix(uint8_t Flags, int32_t ChildPos)
{
  if (Flags == 0)
    return;
  const uint8_t B = static_cast<uint8_t>(0xF0 | (Flags & 0x0F));
  Write(&B, 1);
  if (Flags & ffChildPos)
    WriteInteger(ChildPos);
}

void TWriter::WriteRootComponent(TComponent* Root) { WriteDescendent(Root, nullptr); }

void TWriter::WriteDescendent(TComponent* Root, TComponent* AAncestor)
{
  SetRoot(Root);
  WriteSignature();
  WriteComponentData(Root, AAncestor);
  FlushBuffer();
}

void TWriter::WriteComponent(TComponent* Component)
{
  TComponent* Anc = nullptr;
  // While an object is being written against an ancestor, FAncestor is that ancestor, and the
  // component of the same name in it serves as this one's ancestor. An unnamed component cannot be
  // matched and is written in full.
  if (auto* A = dynamic_cast<TComponent*>(FAncestor); A && !Component->Name().isEmpty())
    Anc = A->FindComponent(Component->Name());
  WriteComponentData(Component, Anc);
  // Inside another object's writing the bytes stay in the buffer; only an outermost call sends
  // them on.
  if (FDepth == 0)
    FlushBuffer();
}

// Writes an optional prefix, the class name, the component's name, the property list and the child
// list, then calls itself for each child. Both lists are closed even when they are empty or
// FIgnoreChildren is set, as the reader expects two ends per component.
void TWriter::WriteComponentData(TComponent* Component, TComponent* AncestorComponent)
{
  const TClassInfo* Info = ClassInfoOf(Component);
  if (!Info)
    throw EClassNotFound(QStringLiteral("Class %1 not found").arg(Component->ClassName()));
  if (FDepth >= MaxWriteDepth)
    throw EWriteError(QStringLiteral("Objects nested too deeply"));
  // A class name of 240 bytes or more would read as an object prefix.
  if (Info->ClassName().toUtf8().size() >= 0xF0)
    throw EWriteError(QStringLiteral("Class name too long: %1").arg(Info->ClassName().left(40)));
  TRestore<int32_t> Depth(FDepth, FDepth + 1);
  // A component may already be marked as being written by a call further out; the flag is then
  // left for that call to clear.
  const bool WasWriting = (Component->ComponentState() & csWriting) != 0;
  Component->IncludeState(csWriting);
  const auto Restore = ScopeExit([&] {
    if (!WasWriting)
      Component->ExcludeState(csWriting);
  });
  WritePrefix(AncestorComponent ? ffInherited : 0, 0);
  WriteStr(Info->ClassName());
  WriteStr(Component->Name());
  // A fresh object is made only when there is no ancestor, because with one the ancestor's values
  // decide what is left out.
  WritePropertiesAgainst(Component, AncestorComponent, AncestorComponent ? nullptr : FreshObjectLike(Component));
  WriteListEnd();
  if (!FIgnoreChildren)
    Component->GetChildren(
        [this, AncestorComponent](TComponent* Child) {
          TComponent* ChildAncestor = nullptr;
          if (AncestorComponent && !Child->Name().isEmpty())
            ChildAncestor = AncestorComponent->FindComponent(Child->Name());
          WriteComponentData(Child, ChildAncestor);
        },
        FRoot);
  WriteListEnd();
}

void TWriter::WriteProperties(TPersistent* Instance)
{
  WritePropertiesAgainst(Instance, FAncestor, FAncestor ? nullptr : FreshObjectLike(Instance));
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop)
{
  if (IsStoredProp(Instance, Prop))
    WritePropertyAgainst(Instance, Prop, FAncestor, FAncestor ? nullptr : FreshObjectLike(Instance));
}

// Returns a newly constructed object of Instance's class that shows what a reader starts from, or
// nullptr when the class cannot give one. One object per class is kept in FFresh for the writer's
// life, and a failure is remembered as well, so that a constructor that throws is not run for
// every instance. Collection items are excluded: WriteCollectionAgainst gets theirs by adding to
// the fresh collection.
TPersistent* TWriter::FreshObjectLike(const TPersistent* Instance)
{
  const TClassInfo* Info = ClassInfoOf(Instance);
  if (!Info || !Info->CanCreate() || Info->InstanceKind() == TInstanceKind::CollectionItem)
    return nullptr;
  for (const auto& [Class, Fresh] : FFresh)
    if (Class == Info)
      return Fresh.get();
  std::unique_ptr<TPersistent> Fresh;
  try {
    if (Info->InstanceKind() == TInstanceKind::Component)
      Fresh.reset(Info->CreateComponent(nullptr));
    else
      Fresh = Info->CreatePersistent();
  } catch (const Exception&) {
    // A class that cannot stand alone is written against its declared
    // defaults only, as it always was.
    Fresh.reset();
  }
  // An object that reports another class would show the wrong starting values, so it is not used.
  if (Fresh && ClassInfoOf(Fresh.get()) != Info)
    Fresh.reset();
  FFresh.emplace_back(Info, std::move(Fresh));
  return FFresh.back().second.get();
}

// Remembers how many items a fresh collection held when first asked. WriteCollectionAgainst later
// clears and refills that shared collection, so its current count says nothing about the
// constructor. If the constructor makes 2 items, a second instance with an emptied collection
// still gets 2 here and is written empty. It must therefore be called before the collection is
// used as a start.
int32_t TWriter::FreshCount(const TCollection* Start)
{
  for (const auto& [Coll, Count] : FFreshCounts)
    if (Coll == Start)
      return Count;
  FFreshCounts.emplace_back(Start, Start->Count());
  return FFreshCounts.back().second;
}

// Writes the stored properties of Instance and then whatever its DefineProperties adds, but not
// the end of the list, which is up to the caller. Nested objects rely on that, as their properties
// go into the list of the object around them.
void TWriter::WritePropertiesAgainst(TPersistent* Instance, TPersistent* AncestorObject, TPersistent* Start)
{
  const TClassInfo* Info = ClassInfoOf(Instance);
  if (!Info)
    throw EClassNotFound(QStringLiteral("Class %1 not found").arg(Instance->ClassName()));
  if (FDepth >= MaxWriteDepth)
    throw EWriteError(QStringLiteral("Objects nested too deeply"));
  TRestore<int32_t> Depth(FDepth, FDepth + 1);
  // Only an object of the same class can say which values are inherited.
  if (AncestorObject && ClassInfoOf(AncestorObject) != Info)
    AncestorObject = nullptr;
  Start = AncestorObject ? nullptr : SameClassOr(Start, Instance);
  // DefineProperties runs while this is in force, so it can compare its own data with the
  // ancestor; the previous ancestor returns when the scope ends.
  TRestore<TPersistent*> Ancestor(FAncestor, AncestorObject);
  for (const TPropInfo* P : Info->AllProps())
    if (IsStoredProp(Instance, P))
      WritePropertyAgainst(Instance, P, AncestorObject, Start);
  Instance->DefineProperties(this);
}

// A component that is the lookup root or owned by it goes by its plain name; one owned elsewhere
// is written as owner and name, such as "DataModule1.Table1". An empty result means that it cannot
// be named, and the caller then leaves the reference out.
String TWriter::ReferenceName(TComponent* Component) const
{
  if (Component == FLookupRoot || (FLookupRoot && Component->Owner() == FLookupRoot))
    return Component->Name();
  const TComponent* Owner = Component->Owner();
  if (Owner && !Owner->Name().isEmpty() && !Component->Name().isEmpty())
    return Owner->Name() + QLatin1Char('.') + Component->Name();
  return String();
}

// Decides for one property whether it is written, and in which form. Given Anc, the value is
// compared with the ancestor's and the declared default plays no part: a value equal to the
// default is still written if the ancestor differs. Otherwise Start has its say: with a default of
// 0 and a constructor that sets 5, a value of 0 is written.
void TWriter::WritePropertyAgainst(TPersistent* Instance, const TPropInfo* P, TPersistent* Anc, TPersistent* Start)
{
  switch (P->Kind) {
  case tkInteger:
  case tkInt64:
  case tkEnumeration:
  case tkBoolean:
  case tkSet: {
    if (!P->IsWritable())
      return;
    const int64_t V = GetOrdProp(Instance, P);
    if (Anc ? V == GetOrdProp(Anc, P)
            : (P->HasDefault && V == P->OrdDefault && StartHolds(Start, [&] { return GetOrdProp(Start, P) == V; })))
      return;
    WritePropName(P->Name);
    String Ident;
    if (P->Kind == tkBoolean) {
      WriteBoolean(V != 0);
    } else if (P->Kind == tkSet) {
      WriteSet(SetMemberNames(*P->EnumType, static_cast<uint64_t>(V)));
    } else if (OrdToIdent(P, V, Ident)) {
      WriteValue(vaIdent);
      WriteStr(Ident);
    } else if (P->Kind == tkInteger && P->OrdType() == otULong) {
      // A 32-bit unsigned value travels as its 32-bit pattern, so it never
      // needs more than a 32-bit integer in the stream.
      WriteInteger(static_cast<int32_t>(static_cast<uint32_t>(V)));
    } else {
      WriteInteger(V);
    }
    return;
  }
  case tkFloat: {
    if (!P->IsWritable())
      return;
    // Compared as it will be stored.
    const auto AsStored = [P](double X) {
      int64_t Scaled = 0;
      if (P->FloatType() == ftCurr && FilerEncoding::DoubleToCurrency(X, Scaled))
        return FilerEncoding::CurrencyToDouble(Scaled);
      return X;
    };
    const double V = AsStored(GetFloatProp(Instance, P));
    const auto StartsSo = [&] { return SameFloat(V, AsStored(GetFloatProp(Start, P))); };
    if (Anc ? SameFloat(V, GetFloatProp(Anc, P)) : (V == P->FloatDefault && StartHolds(Start, StartsSo)))
      return;
    WritePropName(P->Name);
    switch (P->FloatType()) {
    case ftSingle:
      WriteSingle(static_cast<float>(V));
      break;
    case ftCurr:
      WriteCurrency(V);
      break;
    case ftDateTime:
      WriteDate(V);
      break;
    case ftDouble:
    case ftExtended:
      WriteFloat(V);
      break;
    }
    return;
  }
  case tkUString:
  case tkWString: {
    if (!P->IsWritable())
      return;
    // Strings have no declared default to consult: without an ancestor the empty string is what
    // may be left out, provided the fresh object's string is empty too.
    const String V = GetStrProp(Instance, P);
    if (Anc ? V == GetStrProp(Anc, P)
            : (V.isEmpty() && StartHolds(Start, [&] { return GetStrProp(Start, P).isEmpty(); })))
      return;
    WritePropName(P->Name);
    if (P->Kind == tkWString)
      WriteWideString(V);
    else
      WriteString(V);
    return;
  }
  case tkLString: {
    if (!P->IsWritable())
      return;
    const AnsiString V = GetAnsiStrProp(Instance, P);
    if (Anc ? V == GetAnsiStrProp(Anc, P)
            : (V.isEmpty() && StartHolds(Start, [&] { return GetAnsiStrProp(Start, P).isEmpty(); })))
      return;
    WritePropName(P->Name);
    WriteAnsiString(V);
    return;
  }
  case tkClass: {
    TPersistent* Obj = GetObjectProp(Instance, P);
    TPersistent* AncObj = Anc ? GetObjectProp(Anc, P) : nullptr;
    auto* Comp = dynamic_cast<TComponent*>(Obj);
    // A component held here is normally a reference to an object written elsewhere, so only its
    // name is stored. One marked SubComponent belongs to this object and goes on to the branches
    // below, which write its contents.
    if (Comp && !P->SubComponent) {
      if (!P->IsWritable())
        return;
      const String Name = ReferenceName(Comp);
      if (Name.isEmpty())
        return;
      if (auto* AncComp = dynamic_cast<TComponent*>(AncObj); AncComp && SameText(AncComp->Name(), Comp->Name()))
        return;
      WritePropName(P->Name);
      WriteValue(vaIdent);
      WriteStr(Name);
    } else if (!Obj) {
      // The ancestor has an object where this one has none, so nil must be written or the reader
      // would keep the inherited one.
      if (AncObj && P->IsWritable()) {
        WritePropName(P->Name);
        WriteValue(vaNil);
      }
    } else if (auto* Coll = dynamic_cast<TCollection*>(Obj)) {
      auto* AncColl = dynamic_cast<TCollection*>(AncObj);
      auto* StartColl = AncColl ? nullptr : dynamic_cast<TCollection*>(SameClassOr(NestedStart(Start, P), Coll));
      // An emptied collection that starts with items is written empty, so
      // that the reader empties it.
      const int32_t Starts = AncColl ? AncColl->Count() : StartColl ? FreshCount(StartColl) : 0;
      // Only when both sides are empty is the collection left out. One with items is written whole
      // even if it matches the ancestor's, because items are not compared one by one with an
      // ancestor.
      if (Coll->Count() == 0 && Starts == 0)
        return;
      WritePropName(P->Name);
      WriteCollectionAgainst(Coll, StartColl);
    } else {
      // A nested object opens no list of its own: its properties join the enclosing list under a
      // longer path. Path must live until the call below returns, as WritePropName reads it for
      // each of them.
      TRestore<String> Path(FPropPath, FPropPath + P->Name + QLatin1Char('.'));
      WritePropertiesAgainst(Obj, AncObj, AncObj ? nullptr : NestedStart(Start, P));
    }
    return;
  }
  case tkMethod: {
    // A handler is stored by name, and only OnFindMethodName can supply that name; without that
    // callback, or when it gives no name, the property is left out. An unassigned handler is
    // written as nil only where the ancestor has one.
    if (!GetMethodProp(Instance, P).has_value()) {
      if (Anc && GetMethodProp(Anc, P).has_value()) {
        WritePropName(P->Name);
        WriteValue(vaNil);
      }
      return;
    }
    String Name;
    if (OnFindMethodName)
      OnFindMethodName(this, Instance, P, Name);
    if (Name.isEmpty())
      return;
    if (Anc && OnFindMethodName) {
      String AncName;
      OnFindMethodName(this, Anc, P, AncName);
      if (SameText(AncName, Name))
        return;
    }
    WritePropName(P->Name);
    WriteValue(vaIdent);
    WriteStr(Name);
    return;
  }
  case tkStrings: {
    const TStringList* L = GetStringsProp(Instance, P);
    if (!L)
      return;
    // An emptied list that starts with lines is written empty, so that the
    // reader empties it.
    const auto StartsEmpty = [&] {
      const TStringList* S = GetStringsProp(Start, P);
      return !S || S->Count() == 0;
    };
    if (L->Count() == 0 && (Anc || StartHolds(Start, StartsEmpty)))
      return;
    if (const TStringList* A = Anc ? GetStringsProp(Anc, P) : nullptr; A && A->Text() == L->Text())
      return;
    WritePropName(P->Name + QStringLiteral(".Strings"));
    WriteListBegin();
    for (int32_t I = 0; I < L->Count(); ++I)
      WriteString(L->Strings(I));
    WriteListEnd();
    return;
  }
  case tkUnknown:
    return;
  }
}

// With no start collection, the items are compared with their declared defaults only.
void TWriter::WriteCollection(TCollection* Value) { WriteCollectionAgainst(Value, nullptr); }

// Writes vaCollection, then each item as a list of properties, then the end of the collection. Two
// items give: vaCollection, vaList, properties, vaNull, vaList, properties, vaNull, vaNull. Start
// is used up in the process: it is cleared and left holding newly added items.
void TWriter::WriteCollectionAgainst(TCollection* Value, TCollection* Start)
{
  WriteValue(vaCollection);
  // Item properties carry plain names, whatever object the collection
  // hangs under.
  TRestore<String> Path(FPropPath, String());
  // The reader empties the collection and adds each item anew: the items
  // of a fresh collection made the same way are what it starts from.
  bool StartUsable = Start && Start != Value;
  if (StartUsable) {
    try {
      Start->Clear();
    } catch (const Exception&) {
      StartUsable = false;
    }
  }
  for (int32_t I = 0; I < Value->Count(); ++I) {
    TCollectionItem* StartItem = nullptr;
    if (StartUsable) {
      try {
        // One start item is added for each item written, so both stand at the same index and a
        // value that the item's constructor derives from its position agrees. If Add throws, this
        // item and the later ones fall back to the declared defaults.
        StartItem = Start->Add();
      } catch (const Exception&) {
        StartUsable = false;
      }
    }
    WriteListBegin();
    WritePropertiesAgainst(Value->Items(I), nullptr, StartItem);
    WriteListEnd();
  }
  WriteListEnd();
}

// Called from an object's DefineProperties. The writer ignores the reading callback; WriteData
// must write one complete value straight after the name, because the reader takes what follows
// that value as the next property name.
void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData)
{
  if (!HasData || !WriteData)
    return;
  WritePropName(Name);
  WriteData(*this);
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc& WriteData, bool HasData)
{
  if (!HasData || !WriteData)
    return;
  WritePropName(Name);
  WriteBinary(WriteData);
}
