/*
 * Reads and writes the properties of persistent objects by name or dotted path, using the
 * TPropInfo records of their class. The typed accessors check the property's kind, cast its stored
 * procedures back to the signature for that kind and call them. The text functions are built on
 * these accessors, turning ordinals into identifiers and back through the enumeration and
 * identifier tables. The path functions first walk to the object that holds the last property,
 * then hand over to the same accessors, and the QVariant functions do likewise. A wrong kind or a
 * value out of range ends in EPropertyError.
 */
#include "platform/TypInfo.h"

#include "platform/ClassRegistry.h"
#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/FilerInternal.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QVariant>

#include <cmath>
#include <limits>

// ---------------------------------------------------------------- names

TEnumInfo::TEnumInfo(const char* TypeName, std::initializer_list<const char*> Names)
    : FTypeName(QString::fromUtf8(TypeName))
{
  // A name's position is its ordinal value, so reordering the names changes what stored numbers
  // mean.
  FNames.reserve(Names.size());
  for (const char* N : Names)
    FNames.push_back(QString::fromUtf8(N));
}

String TEnumInfo::Name(int64_t Value) const
{
  // An ordinal outside the table gives an empty string, which OrdToIdent takes to mean that there
  // is no identifier.
  if (Value < 0 || Value >= Count())
    return String();
  return FNames[static_cast<size_t>(Value)];
}

int32_t TEnumInfo::Value(const String& Name) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (SameText(FNames[static_cast<size_t>(I)], Name))
      return I;
  return -1;
}

const TEnumInfo BooleanEnumInfo("Boolean", {"False", "True"});

TIdentMap::TIdentMap(const char* TypeName, std::initializer_list<TIdentMapEntry> Entries)
    : FTypeName(QString::fromUtf8(TypeName))
{
  FEntries.reserve(Entries.size());
  // The given order is kept and both look-ups stop at the first match, so of two entries with the
  // same value the earlier one supplies the name.
  for (const TIdentMapEntry& E : Entries)
    FEntries.emplace_back(E.Value, QString::fromUtf8(E.Name));
}

bool TIdentMap::IntToIdent(int64_t Value, String& Ident) const
{
  for (const auto& [V, N] : FEntries)
    if (V == Value) {
      // Ident is written only on success; a caller's string is left alone when the value has no
      // name.
      Ident = N;
      return true;
    }
  return false;
}

bool TIdentMap::IdentToInt(const String& Ident, int64_t& Value) const
{
  for (const auto& [V, N] : FEntries)
    if (SameText(N, Ident)) {
      Value = V;
      return true;
    }
  return false;
}

// Bit N stands for the member with ordinal N. With the names a, b, c the value 5 has bits 0 and 2
// set and gives "[a,c]"; the value 0 gives "[]".
String SetToString(const TEnumInfo& Info, uint64_t Value, bool Brackets)
{
  String Result;
  for (const String& Name : SetMemberNames(Info, Value)) {
    if (!Result.isEmpty())
      Result += QLatin1Char(',');
    Result += Name;
  }
  return Brackets ? QLatin1Char('[') + Result + QLatin1Char(']') : Result;
}

uint64_t StringToSet(const TEnumInfo& Info, const String& Value)
{
  String S = Trim(Value);
  // The brackets are optional and come off only as a pair: "[a,c]" has five characters, and the
  // middle three remain.
  if (S.startsWith(QLatin1Char('[')) && S.endsWith(QLatin1Char(']')))
    S = S.mid(1, S.size() - 2);
  uint64_t Result = 0;
  // Splitting an empty string yields one empty part, which would be looked up as a member name;
  // the empty set is therefore answered first.
  if (Trim(S).isEmpty())
    return 0;
  for (const String& Part : S.split(QLatin1Char(','))) {
    const String Name = Trim(Part);
    const int32_t V = Info.Value(Name);
    // The set is held in 64 bits, and shifting by 64 or more is undefined, so members beyond 63
    // are refused together with unknown names.
    if (V < 0 || V >= 64)
      throw EPropertyError(QStringLiteral("Invalid property element: %1").arg(Name));
    // The one is widened before the shift, or members above 31 would not fit. A member named twice
    // sets the same bit again and does no harm.
    Result |= uint64_t(1) << V;
  }
  return Result;
}

std::vector<String> SetMemberNames(const TEnumInfo& Info, uint64_t Value)
{
  std::vector<String> Names;
  // Bits without a name in the table are left out silently.
  for (int32_t I = 0; I < Info.Count() && I < 64; ++I)
    if (Value & (uint64_t(1) << I))
      Names.push_back(Info.Name(I));
  return Names;
}

bool OrdToIdent(const TPropInfo* Prop, int64_t Value, String& Ident)
{
  if (!Prop)
    return false;
  if (Prop->Kind == tkEnumeration || Prop->Kind == tkBoolean) {
    Ident = Prop->EnumType ? Prop->EnumType->Name(Value) : String();
    // An empty name covers both an ordinal out of range and a property without an enumeration
    // table.
    return !Ident.isEmpty();
  }
  // Integers have identifiers only when the property carries an identifier map; without one the
  // caller falls back to digits.
  return (Prop->Kind == tkInteger || Prop->Kind == tkInt64) && Prop->Idents && Prop->Idents->IntToIdent(Value, Ident);
}

bool IdentToOrd(const TPropInfo* Prop, const String& Ident, int64_t& Value)
{
  if (!Prop)
    return false;
  if (Prop->Kind == tkEnumeration || Prop->Kind == tkBoolean) {
    // A missing table and an unknown name both give -1, and Value stays untouched for either.
    const int32_t V = Prop->EnumType ? Prop->EnumType->Value(Ident) : -1;
    if (V < 0)
      return false;
    Value = V;
    return true;
  }
  return (Prop->Kind == tkInteger || Prop->Kind == tkInt64) && Prop->Idents && Prop->Idents->IdentToInt(Ident, Value);
}

// ---------------------------------------------------------------- TPropInfo

bool TPropInfo::IsOrdinal() const
{
  // These kinds share the 64-bit integer accessors, so GetOrdProp and SetOrdProp accept exactly
  // this list.
  return Kind == tkInteger || Kind == tkInt64 || Kind == tkEnumeration || Kind == tkBoolean || Kind == tkSet;
}

String TPropInfo::TypeName() const
{
  switch (Kind) {
  case tkInteger:
  case tkInt64: {
    // An identifier map names a type of its own, which takes precedence over the name for the
    // integer's width.
    if (Idents)
      return Idents->TypeName();
    static const char* const Names[] = {"ShortInt", "Byte",     "SmallInt", "Word",
                                        "Integer",  "Cardinal", "Int64",    "UInt64"};
    // The mask keeps the index within the eight names: 4 gives "Integer", and so would 12.
    return QString::fromLatin1(Names[SubType & 7]);
  }
  case tkEnumeration:
    return EnumType ? EnumType->TypeName() : String();
  case tkBoolean:
    return QStringLiteral("Boolean");
  case tkSet:
    return EnumType ? QStringLiteral("set of ") + EnumType->TypeName() : QStringLiteral("set");
  case tkFloat: {
    static const char* const Names[] = {"Single", "Double", "Extended", "Currency", "TDateTime"};
    // A subtype past the end of the table is reported as "Double".
    return QString::fromLatin1(Names[SubType < 5 ? SubType : 1]);
  }
  case tkUString:
    return QStringLiteral("string");
  case tkLString:
    return QStringLiteral("AnsiString");
  case tkWString:
    return QStringLiteral("WideString");
  case tkClass:
    // Without a declared object type, or when its class information is not found, the general name
    // below is used.
    if (ObjectType)
      if (const TClassInfo* C = ClassInfoOf(*ObjectType))
        return C->ClassName();
    return QStringLiteral("TPersistent");
  case tkMethod:
    return QStringLiteral("TMethod");
  case tkStrings:
    return QStringLiteral("TStrings");
  case tkUnknown:
    break;
  }
  return String();
}

// ---------------------------------------------------------------- look-up

const TPropInfo* GetPropInfo(const TClassInfo* AClass, const String& PropName)
{
  return AClass ? AClass->FindProp(PropName) : nullptr;
}

const TPropInfo* GetPropInfo(const TPersistent* Instance, const String& PropName)
{
  // The result of ClassInfoOf goes on unchecked because the overload above accepts a null class.
  return Instance ? GetPropInfo(ClassInfoOf(Instance), PropName) : nullptr;
}

std::vector<const TPropInfo*> GetPropList(const TClassInfo* AClass)
{
  return AClass ? AClass->AllProps() : std::vector<const TPropInfo*>();
}

std::vector<const TPropInfo*> GetPropList(const TPersistent* Instance)
{
  return Instance ? GetPropList(ClassInfoOf(Instance)) : std::vector<const TPropInfo*>();
}

bool IsPublishedProp(const TPersistent* Instance, const String& PropName)
{
  return GetPropInfo(Instance, PropName) != nullptr;
}

// ---------------------------------------------------------------- typed access

namespace {

// Being marked as never returning lets GetPropText end on this call without a return value.
[[noreturn]] void InvalidType() { throw EPropertyError(QStringLiteral("Invalid property type")); }
[[noreturn]] void InvalidPropertyValue() { throw EPropertyError(QStringLiteral("Invalid property value")); }

// Callers guard their own condition with Prop, as it is evaluated before this call; a null
// property thus gives the same error as a wrong kind.
void CheckKind(const TPropInfo* Prop, bool Ok)
{
  if (!Prop || !Ok)
    InvalidType();
}

// Prop is used without a null test, so CheckKind has to come first.
void CheckWritable(const TPropInfo* Prop)
{
  if (!Prop->SetProc)
    throw EPropertyError(QStringLiteral("Property %1 is read-only").arg(Prop->Name));
}

// Procedures of different signatures are kept under one pointer type. Calling through any type but
// the original is undefined, so the kind must be checked before Fn is chosen.
template <class Fn>
Fn Thunk(PropThunk::TVoid P)
{
  return reinterpret_cast<Fn>(P);
}

bool OrdInRange(const TPropInfo* Prop, int64_t V)
{
  switch (Prop->Kind) {
  case tkEnumeration:
    return Prop->EnumType && V >= 0 && V < Prop->EnumType->Count();
  case tkBoolean:
    return V == 0 || V == 1;
  case tkSet: {
    const int32_t N = Prop->EnumType ? Prop->EnumType->Count() : 0;
    // No bit may lie at or above the member count: with three members 7 passes, as 7 >> 3 is 0,
    // while 8 leaves 1 and is refused. The count of 64 is tested first because a shift by that
    // much is undefined.
    return N >= 64 || (static_cast<uint64_t>(V) >> N) == 0;
  }
  // Plain integers are left, and they are checked by width below.
  default:
    break;
  }
  // 32-bit patterns: streams hold unsigned values above 2^31 as negative
  // 32-bit integers.
  if (Prop->Wraps32 || Prop->OrdType() == otULong)
    return V >= std::numeric_limits<int32_t>::min() && V <= std::numeric_limits<uint32_t>::max();
  switch (Prop->OrdType()) {
  case otSByte:
    return V >= -128 && V <= 127;
  case otUByte:
    return V >= 0 && V <= 255;
  case otSWord:
    return V >= -32768 && V <= 32767;
  case otUWord:
    return V >= 0 && V <= 65535;
  case otSLong:
    return V >= std::numeric_limits<int32_t>::min() && V <= std::numeric_limits<int32_t>::max();
  case otULong: // handled above
    return true;
  // Every 64-bit pattern is valid here; an unsigned value above the signed maximum travels as a
  // negative number.
  case otSQWord:
  case otUQWord:
    return true;
  }
  return false;
}

} // namespace

bool IsStoredProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  if (!Prop || Prop->NeverStored)
    return false;
  // A property without a stored procedure counts as stored.
  return !Prop->StoredProc || Prop->StoredProc(Instance, *Prop);
}

bool IsDefaultPropValue(const TPersistent* Instance, const TPropInfo* Prop)
{
  // Prop must not be null here, unlike in IsStoredProp.
  switch (Prop->Kind) {
  case tkInteger:
  case tkInt64:
  case tkEnumeration:
  case tkBoolean:
  case tkSet:
    // An ordinal property without a declared default never counts as default, not even when it is
    // 0.
    return Prop->HasDefault && GetOrdProp(Instance, Prop) == Prop->OrdDefault;
  case tkFloat:
    // The comparison is exact, so a value off by a rounding error is not the default, and NaN
    // never is.
    return GetFloatProp(Instance, Prop) == Prop->FloatDefault;
  case tkUString:
  case tkWString:
    return GetStrProp(Instance, Prop).isEmpty();
  case tkLString:
    return GetAnsiStrProp(Instance, Prop).isEmpty();
  case tkClass:
    return GetObjectProp(Instance, Prop) == nullptr;
  case tkMethod:
    return !GetMethodProp(Instance, Prop).has_value();
  case tkStrings: {
    const TStringList* L = GetStringsProp(Instance, Prop);
    return !L || L->Count() == 0;
  }
  case tkUnknown:
    break;
  }
  return false;
}

int64_t GetOrdProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop && Prop->IsOrdinal());
  return Thunk<PropThunk::TGetOrd>(Prop->GetProc)(Instance, *Prop);
}

void SetOrdProp(TPersistent* Instance, const TPropInfo* Prop, int64_t Value)
{
  CheckKind(Prop, Prop && Prop->IsOrdinal());
  CheckWritable(Prop);
  // The range is checked before the wrap below, which would otherwise cut an oversized value down
  // to 32 bits without an error.
  if (!OrdInRange(Prop, Value))
    InvalidPropertyValue();
  // The upper half of the unsigned range is folded onto negative numbers: 4294967295 becomes -1
  // and 2147483648 becomes -2147483648.
  if (Prop->Wraps32)
    Value = static_cast<int32_t>(static_cast<uint32_t>(Value));
  Thunk<PropThunk::TSetOrd>(Prop->SetProc)(Instance, *Prop, Value);
}

String GetEnumProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop && (Prop->Kind == tkEnumeration || Prop->Kind == tkBoolean));
  // A stored ordinal outside the enumeration gives an empty string, not an error.
  return Prop->EnumType->Name(GetOrdProp(Instance, Prop));
}

void SetEnumProp(TPersistent* Instance, const TPropInfo* Prop, const String& Value)
{
  CheckKind(Prop, Prop && (Prop->Kind == tkEnumeration || Prop->Kind == tkBoolean));
  const int32_t V = Prop->EnumType->Value(Trim(Value));
  // Only names from the table are accepted; SetPropText is the one that also takes an ordinal
  // written as a number.
  if (V < 0)
    throw EPropertyError(QStringLiteral("Invalid property element: %1").arg(Value));
  SetOrdProp(Instance, Prop, V);
}

String GetSetProp(const TPersistent* Instance, const TPropInfo* Prop, bool Brackets)
{
  CheckKind(Prop, Prop && Prop->Kind == tkSet && Prop->EnumType);
  return SetToString(*Prop->EnumType, static_cast<uint64_t>(GetOrdProp(Instance, Prop)), Brackets);
}

void SetSetProp(TPersistent* Instance, const TPropInfo* Prop, const String& Value)
{
  CheckKind(Prop, Prop && Prop->Kind == tkSet && Prop->EnumType);
  // The text is parsed before SetOrdProp looks at the property, so an unknown member is reported
  // ahead of a read-only property.
  SetOrdProp(Instance, Prop, static_cast<int64_t>(StringToSet(*Prop->EnumType, Value)));
}

double GetFloatProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop && Prop->Kind == tkFloat);
  return Thunk<PropThunk::TGetFloat>(Prop->GetProc)(Instance, *Prop);
}

void SetFloatProp(TPersistent* Instance, const TPropInfo* Prop, double Value)
{
  CheckKind(Prop, Prop && Prop->Kind == tkFloat);
  CheckWritable(Prop);
  // A finite value such as 1e39 would not fit a single and is refused, while infinities and NaN
  // pass, since a single can hold them.
  if (Prop->FloatType() == ftSingle && std::isfinite(Value) && std::fabs(Value) > std::numeric_limits<float>::max())
    InvalidPropertyValue();
  if (Prop->FloatType() == ftCurr) {
    // A currency holds four decimals: the value is what the stream can
    // carry, so what is written reads back the same.
    int64_t Scaled = 0;
    if (!FilerEncoding::DoubleToCurrency(Value, Scaled))
      InvalidPropertyValue();
    // The setter receives the value after its trip through the scaled integer, not the caller's
    // original.
    Value = FilerEncoding::CurrencyToDouble(Scaled);
  }
  Thunk<PropThunk::TSetFloat>(Prop->SetProc)(Instance, *Prop, Value);
}

String GetStrProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop && Prop->IsString());
  // ANSI properties have accessors of another signature, so the kind decides the cast; the other
  // two string kinds share one.
  if (Prop->Kind == tkLString)
    return FromAnsi(Thunk<PropThunk::TGetAnsi>(Prop->GetProc)(Instance, *Prop));
  return Thunk<PropThunk::TGetStr>(Prop->GetProc)(Instance, *Prop);
}

void SetStrProp(TPersistent* Instance, const TPropInfo* Prop, const String& Value)
{
  CheckKind(Prop, Prop && Prop->IsString());
  CheckWritable(Prop);
  if (Prop->Kind == tkLString)
    Thunk<PropThunk::TSetAnsi>(Prop->SetProc)(Instance, *Prop, ToAnsi(Value));
  else
    Thunk<PropThunk::TSetStr>(Prop->SetProc)(Instance, *Prop, Value);
}

AnsiString GetAnsiStrProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop && Prop->IsString());
  // Reading the ANSI string directly spares it a conversion to String and back, which could lose
  // characters.
  if (Prop->Kind == tkLString)
    return Thunk<PropThunk::TGetAnsi>(Prop->GetProc)(Instance, *Prop);
  return ToAnsi(GetStrProp(Instance, Prop));
}

void SetAnsiStrProp(TPersistent* Instance, const TPropInfo* Prop, const AnsiString& Value)
{
  CheckKind(Prop, Prop && Prop->IsString());
  CheckWritable(Prop);
  // The bytes go straight to an ANSI property; for the other string kinds they are converted and
  // SetStrProp takes over.
  if (Prop->Kind == tkLString)
    Thunk<PropThunk::TSetAnsi>(Prop->SetProc)(Instance, *Prop, Value);
  else
    SetStrProp(Instance, Prop, FromAnsi(Value));
}

TPersistent* GetObjectProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop && Prop->Kind == tkClass);
  return Thunk<PropThunk::TGetObj>(Prop->GetProc)(Instance, *Prop);
}

void SetObjectProp(TPersistent* Instance, const TPropInfo* Prop, TPersistent* Value)
{
  CheckKind(Prop, Prop && Prop->Kind == tkClass);
  CheckWritable(Prop);
  // The setter reports a refused object by returning false, which becomes an error here so that
  // the caller cannot miss it.
  if (!Thunk<PropThunk::TSetObj>(Prop->SetProc)(Instance, *Prop, Value))
    InvalidPropertyValue();
}

std::any GetMethodProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop && Prop->Kind == tkMethod);
  // An empty result means that no handler is assigned; IsDefaultPropValue and GetPropText both
  // test for that.
  return Thunk<PropThunk::TGetMethod>(Prop->GetProc)(Instance, *Prop);
}

void SetMethodProp(TPersistent* Instance, const TPropInfo* Prop, const std::any& Handler)
{
  CheckKind(Prop, Prop && Prop->Kind == tkMethod);
  if (!Thunk<PropThunk::TSetMethod>(Prop->SetProc)(Instance, *Prop, Handler))
    InvalidPropertyValue();
}

TStringList* GetStringsProp(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop && Prop->Kind == tkStrings);
  return Thunk<PropThunk::TGetStrings>(Prop->GetProc)(Instance, *Prop);
}

// ---------------------------------------------------------------- text

namespace {

String OrdinalText(const TPropInfo* Prop, int64_t V)
{
  // Sets come first because OrdToIdent does not deal with them.
  if (Prop->Kind == tkSet)
    return SetToString(*Prop->EnumType, static_cast<uint64_t>(V));
  String Ident;
  if (OrdToIdent(Prop, V, Ident))
    return Ident;
  // A 64-bit unsigned value is held as signed, so the maximum is stored as -1 and has to be
  // printed as 18446744073709551615.
  if (Prop->OrdType() == otUQWord && Prop->Kind != tkEnumeration && Prop->Kind != tkBoolean)
    return UIntToStr(static_cast<uint64_t>(V));
  return IntToStr(V);
}

int64_t OrdinalFromText(const TPropInfo* Prop, const String& Text)
{
  const String T = Trim(Text);
  if (Prop->Kind == tkSet)
    return static_cast<int64_t>(StringToSet(*Prop->EnumType, T));
  int64_t V = 0;
  // Identifiers are tried before numbers; digits are read only when no name matches.
  if (IdentToOrd(Prop, T, V))
    return V;
  if (Prop->Kind == tkEnumeration || Prop->Kind == tkBoolean) {
    // The number is not checked against the enumeration here: 7 for a type with three members is
    // returned, and SetOrdProp refuses it.
    if (TryStrToInt64(T, V))
      return V;
    throw EPropertyError(QStringLiteral("Invalid property element: %1").arg(T));
  }
  // Values above the signed maximum need an unsigned parse, and 18446744073709551615 comes back as
  // -1. Text starting with a dollar or minus sign, or failing this parse, goes to StrToInt64.
  if (Prop->OrdType() == otUQWord && !T.startsWith(QLatin1Char('$')) && !T.startsWith(QLatin1Char('-'))) {
    bool Ok = false;
    const uint64_t U = T.toULongLong(&Ok);
    if (Ok)
      return static_cast<int64_t>(U);
  }
  return StrToInt64(T);
}

} // namespace

String GetPropText(const TPersistent* Instance, const TPropInfo* Prop)
{
  CheckKind(Prop, Prop != nullptr);
  switch (Prop->Kind) {
  case tkInteger:
  case tkInt64:
  case tkEnumeration:
  case tkBoolean:
  case tkSet:
    return OrdinalText(Prop, GetOrdProp(Instance, Prop));
  case tkFloat:
    return FloatToStr(GetFloatProp(Instance, Prop));
  case tkUString:
  case tkLString:
  case tkWString:
    return GetStrProp(Instance, Prop);
  case tkClass: {
    const TPersistent* O = GetObjectProp(Instance, Prop);
    if (!O)
      return String();
    // A reference to a component shows the component's name. Subcomponents and other objects show
    // their class name in parentheses instead.
    if (const auto* C = dynamic_cast<const TComponent*>(O); C && !Prop->SubComponent)
      return C->Name();
    const TClassInfo* Info = ClassInfoOf(O);
    return QLatin1Char('(') + (Info ? Info->ClassName() : O->ClassName()) + QLatin1Char(')');
  }
  case tkMethod:
    return GetMethodProp(Instance, Prop).has_value() ? QStringLiteral("(assigned)") : String();
  case tkStrings: {
    const TStringList* L = GetStringsProp(Instance, Prop);
    return L ? L->Text() : String();
  }
  case tkUnknown:
    break;
  }
  InvalidType();
}

void SetPropText(TPersistent* Instance, const TPropInfo* Prop, const String& Text)
{
  CheckKind(Prop, Prop != nullptr);
  switch (Prop->Kind) {
  case tkInteger:
  case tkInt64:
  case tkEnumeration:
  case tkBoolean:
  case tkSet:
    SetOrdProp(Instance, Prop, OrdinalFromText(Prop, Text));
    return;
  case tkFloat:
    SetFloatProp(Instance, Prop, StrToFloat(Trim(Text)));
    return;
  case tkUString:
  case tkLString:
  case tkWString:
    // String values are not trimmed as numbers are, since their spaces belong to the value.
    SetStrProp(Instance, Prop, Text);
    return;
  // Objects, handlers and string lists can be shown as text by GetPropText but not set from it.
  default:
    InvalidType();
  }
}

// ---------------------------------------------------------------- paths

namespace {

// "ItemN" on a collection: item N; false when the segment is not of that
// shape or N is out of range.
bool CollectionItemSegment(TPersistent*& Instance, const String& Segment, bool& Handled)
{
  // Handled separates a segment claimed here from one left alone. When the object is no collection
  // or the prefix differs, the result is true with Handled false, and WalkPath then rejects the
  // path itself.
  Handled = false;
  auto* Coll = dynamic_cast<TCollection*>(Instance);
  if (!Coll || !Segment.startsWith(QLatin1String("ITEM"), Qt::CaseInsensitive))
    return true;
  Handled = true;
  bool Ok = false;
  // The four letters of the prefix are skipped, so "Item2" gives 2; a bare "Item" leaves nothing
  // to convert and fails.
  const int32_t N = Segment.mid(4).toInt(&Ok);
  if (!Ok || N < 0 || N >= Coll->Count())
    return false;
  Instance = Coll->Items(N);
  return true;
}

// The two failures are kept apart so that GetPropPath can word its error to suit; FindPropPath
// treats them alike.
enum class TWalk : uint8_t { Ok, BadPath, NoProperty };

TWalk WalkPath(TPersistent*& Instance, const String& Path, const TPropInfo*& Result)
{
  Result = nullptr;
  if (!Instance || Path.isEmpty())
    return TWalk::BadPath;
  const QStringList Segments = Path.split(QLatin1Char('.'));
  // All segments but the last lead to another object. In "Items.Item2.Caption" the first follows
  // an object property, the second picks an element of that collection, and Caption is looked up
  // on the element.
  for (qsizetype I = 0; I + 1 < Segments.size(); ++I) {
    const String Seg = Trim(Segments[I]);
    const TPropInfo* P = GetPropInfo(Instance, Seg);
    // A property of the object is tried before the collection form, so a property named like
    // "Item2" would win.
    if (P && P->Kind == tkClass) {
      Instance = GetObjectProp(Instance, P);
      // An unset reference leaves no object to go on from.
      if (!Instance)
        return TWalk::BadPath;
      continue;
    }
    bool Handled = false;
    if (!P && !CollectionItemSegment(Instance, Seg, Handled))
      return TWalk::BadPath;
    // This also catches a property of a simple kind in the middle of a path, for which Handled is
    // still false.
    if (!Handled)
      return TWalk::BadPath;
  }
  // The last segment has to be a property: a path that stops at a collection element ends in
  // NoProperty.
  Result = GetPropInfo(Instance, Trim(Segments.last()));
  return Result ? TWalk::Ok : TWalk::NoProperty;
}

} // namespace

const TPropInfo* FindPropPath(TPersistent*& Instance, const String& Path)
{
  // The walk moves a copy, so the caller's Instance changes only when the whole path has been
  // resolved.
  TPersistent* Obj = Instance;
  const TPropInfo* P = nullptr;
  if (WalkPath(Obj, Path, P) != TWalk::Ok)
    return nullptr;
  Instance = Obj;
  return P;
}

const TPropInfo* GetPropPath(TPersistent*& Instance, const String& Path)
{
  TPersistent* Obj = Instance;
  const TPropInfo* P = nullptr;
  switch (WalkPath(Obj, Path, P)) {
  case TWalk::Ok:
    Instance = Obj;
    return P;
  case TWalk::BadPath:
    throw EPropertyError(QStringLiteral("Invalid property path"));
  case TWalk::NoProperty:
    break;
  }
  throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(Path));
}

String GetPropText(const TPersistent* Instance, const String& Path)
{
  // The walk needs a pointer it can also hand to writers; here nothing but getters follows.
  TPersistent* Obj = const_cast<TPersistent*>(Instance);
  const TPropInfo* P = GetPropPath(Obj, Path);
  return GetPropText(Obj, P);
}

void SetPropText(TPersistent* Instance, const String& Path, const String& Text)
{
  TPersistent* Obj = Instance;
  const TPropInfo* P = GetPropPath(Obj, Path);
  SetPropText(Obj, P, Text);
}

QVariant GetPropValue(const TPersistent* Instance, const String& Path, bool PreferStrings)
{
  TPersistent* Obj = const_cast<TPersistent*>(Instance);
  const TPropInfo* P = GetPropPath(Obj, Path);
  switch (P->Kind) {
  case tkInteger:
  case tkInt64:
    // The unsigned cast keeps large values positive in the variant, where the signed one would
    // show them as negative.
    if (P->OrdType() == otUQWord)
      return QVariant(static_cast<qulonglong>(GetOrdProp(Obj, P)));
    return QVariant(static_cast<qlonglong>(GetOrdProp(Obj, P)));
  case tkEnumeration:
  case tkSet:
    // Without PreferStrings an enumeration gives its ordinal and a set its bit mask.
    if (PreferStrings)
      return QVariant(GetPropText(Obj, P));
    return QVariant(static_cast<qlonglong>(GetOrdProp(Obj, P)));
  case tkBoolean:
    return QVariant(GetOrdProp(Obj, P) != 0);
  case tkFloat:
    return QVariant(GetFloatProp(Obj, P));
  case tkUString:
  case tkLString:
  case tkWString:
  case tkStrings:
    return QVariant(GetPropText(Obj, P));
  // Object references and handlers have no variant form, so the result is an invalid QVariant.
  default:
    return QVariant();
  }
}

void SetPropValue(TPersistent* Instance, const String& Path, const QVariant& Value)
{
  TPersistent* Obj = Instance;
  const TPropInfo* P = GetPropPath(Obj, Path);
  const int Type = Value.typeId();
  const bool IsText = Type == QMetaType::QString || Type == QMetaType::QByteArray;
  // An invalid variant takes the text route with an empty string, so it empties a string property.
  if (IsText || !Value.isValid()) {
    SetPropText(Obj, P, Value.toString());
    return;
  }
  switch (P->Kind) {
  case tkInteger:
  case tkInt64:
  case tkEnumeration:
  case tkBoolean:
  case tkSet: {
    if (Type == QMetaType::Double || Type == QMetaType::Float) {
      const double D = Value.toDouble();
      // The limit lies just under 2^63, about 9.223e18, so the rounded value is sure to fit 64
      // bits. NaN and infinities are stopped by the first test.
      if (!std::isfinite(D) || std::fabs(D) >= 9.2e18)
        InvalidPropertyValue();
      // The variant conversion rounds as Round does: halves to even.
      SetOrdProp(Obj, P, Round(D));
    } else if (Type == QMetaType::ULongLong) {
      // The cast keeps the bit pattern, which is how an unsigned 64-bit property passes through
      // the signed accessors.
      SetOrdProp(Obj, P, static_cast<int64_t>(Value.toULongLong()));
    } else {
      bool Ok = false;
      const qlonglong V = Value.toLongLong(&Ok);
      // A variant that cannot be read as an integer is an error here, where ignoring Ok would have
      // stored 0.
      if (!Ok)
        InvalidPropertyValue();
      SetOrdProp(Obj, P, V);
    }
    return;
  }
  case tkFloat: {
    bool Ok = false;
    const double D = Value.toDouble(&Ok);
    if (!Ok)
      InvalidPropertyValue();
    // The limits for singles and the rounding for currencies are still applied by SetFloatProp.
    SetFloatProp(Obj, P, D);
    return;
  }
  case tkUString:
  case tkLString:
  case tkWString:
    // Variants that are not text are converted, so the number 5 arrives as "5".
    SetStrProp(Obj, P, Value.toString());
    return;
  default:
    InvalidType();
  }
}
