/*
 * Animates published properties by name: an animation holds an instance and a dotted property
 * path, which Fixup resolves to the object and the last name that are really read and written.
 * Number animations move between a start and an end, each a plain number or the live value of a
 * TPropertyLink, and NextFrame turns a fraction into a value for SetValue. StoreValue must come
 * before EndAnimation, which puts the stored value back unless the end is to be kept. A curve is a
 * table with one entry per frame of the duration, so it is worked out again when the duration or
 * the points change.
 */
#include "chart/io/PropertyAnimations.h"

#include <QVariant>

#include "chart/canvas/ZuzFilters.h"
#include "chart/core/ZuzStrings.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "platform/WaveSound.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <QDir>

#include <cmath>
#include <numbers>

namespace {

// Must stay above the class registrations: objects in one file are initialised in order, and the
// one for TColorsAnimation is handed this table.
const TEnumInfo PropertyColorMethodInfo("TColorMethod", {"cmRGB", "cmHLS"});

// The animation's own owners are not written as its instance: the tool
// that holds it gives it its chart again when it is read.
bool IsOwnerOf(const TComponent* Self, const TPersistent* Instance)
{
  for (const TComponent* C = Self->Owner(); C; C = C->Owner())
    if (C == Instance)
      return true;
  return false;
}

[[maybe_unused]] const TClassInfo& PropertyAnimationClass = PublishClass<TPropertyAnimation>(
    "TPropertyAnimation", "TZuzAnimation",
    {
        PropObj("Instance", &TPropertyAnimation::Instance, &TPropertyAnimation::SetInstance)
            .Stored(&TPropertyAnimation::IsInstanceStored),
    });

[[maybe_unused]] const TClassInfo& PropertyLinkClass = PublishClass<TPropertyLink>(
    "TPropertyLink", "TPersistent",
    {
        PropObj("Instance", &TPropertyLink::Instance, &TPropertyLink::SetInst).Stored(&TPropertyLink::IsInstanceStored),
        PropStr("PropertyName", &TPropertyLink::PropertyName, &TPropertyLink::SetProp),
    });

[[maybe_unused]] const TClassInfo& RangeAnimationClass = PublishClass<TRangePropertyAnimation>(
    "TRangePropertyAnimation", "TPropertyAnimation",
    {
        PropBool("KeepEndValue", &TRangePropertyAnimation::KeepEndValue, &TRangePropertyAnimation::SetKeepEndValue,
                 false),
        PropBool("UseEndValue", &TRangePropertyAnimation::UseEndValue, &TRangePropertyAnimation::SetUseEndValue, true),
        PropBool("UseStartValue", &TRangePropertyAnimation::UseStartValue, &TRangePropertyAnimation::SetUseStartValue,
                 true),
    });

[[maybe_unused]] const TClassInfo& CurveClass = PublishClass<TAnimationCurve>(
    "TAnimationCurve", "TPersistent",
    {
        PropBool("Inverted", &TAnimationCurve::Inverted, &TAnimationCurve::SetInverted, false),
    });

[[maybe_unused]] const TClassInfo& NumberAnimationClass = PublishClass<TNumberAnimation>(
    "TNumberAnimation", "TRangePropertyAnimation",
    {
        PropFloat("StartValue", &TNumberAnimation::StartValue, &TNumberAnimation::SetStartValue),
        PropFloat("EndValue", &TNumberAnimation::EndValue, &TNumberAnimation::SetEndValue),
        PropObj("StartLink", &TNumberAnimation::StartLink, &TNumberAnimation::SetStartLink)
            .Stored(&TNumberAnimation::IsStartLinkStored),
        PropObj("EndLink", &TNumberAnimation::EndLink, &TNumberAnimation::SetEndLink)
            .Stored(&TNumberAnimation::IsEndLinkStored),
        PropBool("InitStart", &TNumberAnimation::InitStart, &TNumberAnimation::SetInitStart, false),
        PropObj("Curve", &TNumberAnimation::Curve, &TNumberAnimation::SetCurve)
            .Stored(&TNumberAnimation::IsCurveStored),
        PropStr("PropertyName", &TNumberAnimation::PropertyName, &TNumberAnimation::SetPropertyName),
        PropEvent("OnSetValue", &TNumberAnimation::OnSetValue),
    });

[[maybe_unused]] const TClassInfo& ColorsAnimationClass =
    PublishClass<TColorsAnimation>("TColorsAnimation", "TNumberAnimation",
                                   {
                                       PropEnum("Method", &TColorsAnimation::Method, &TColorsAnimation::SetMethod,
                                                PropertyColorMethodInfo, TColorsAnimation::cmRGB),
                                   });

[[maybe_unused]] const TClassInfo& SinusAnimationClass =
    PublishClass<TSinusAnimation>("TSinusAnimation", "TNumberAnimation");

[[maybe_unused]] const TClassInfo& ToggleAnimationClass = PublishClass<TToggleAnimation>(
    "TToggleAnimation", "TPropertyAnimation",
    {
        PropInt("Every", &TToggleAnimation::Every, &TToggleAnimation::SetEvery, 5),
        PropStr("PropertyName", &TToggleAnimation::PropertyName, &TToggleAnimation::SetPropertyName),
    });

[[maybe_unused]] const TClassInfo& PlaySoundAnimationClass = PublishClass<TPlaySoundAnimation>(
    "TPlaySoundAnimation", "TZuzAnimation",
    {
        PropStr("FileName", &TPlaySoundAnimation::FileName, &TPlaySoundAnimation::SetFile),
        PropBool("Synchronous", &TPlaySoundAnimation::Synchronous, &TPlaySoundAnimation::SetSynchronous, false),
    });

// A static inside a function is created on first use, so the path can be set from other start-up
// code whatever the order. All sound animations share it.
String& SoundGlobalPath()
{
  static String P;
  return P;
}

// Text that is no number also gives 0: "12.5" becomes 12.5 and "abc" becomes 0.
double VariantToReal(const QVariant& V)
{
  // A link or property that reads nothing counts as 0, as an empty variant
  // converts.
  if (!V.isValid() || V.isNull())
    return 0;
  bool Ok = false;
  const double D = V.toDouble(&Ok);
  return Ok ? D : 0;
}

} // namespace

const TEnumInfo& ColorMethodInfo() { return PropertyColorMethodInfo; }

// ---------------------------------------------------------------- property animation

TPropertyAnimation::TPropertyAnimation(TComponent* AOwner) : TZuzAnimation(AOwner) {}

// Takes the animation off the instance's notification list, or the instance would later notify an
// object that is gone. An instance that is no component has no such list and must outlive the
// animation or be replaced first.
TPropertyAnimation::~TPropertyAnimation()
{
  if (auto* C = dynamic_cast<TComponent*>(FInstance))
    C->RemoveFreeNotification(this);
}

String TPropertyAnimation::ClassName() const { return QStringLiteral("TPropertyAnimation"); }

// An instance that is not a component is not written either.
bool TPropertyAnimation::IsInstanceStored() const
{
  return dynamic_cast<TComponent*>(FInstance) && !IsOwnerOf(this, FInstance);
}

// The old instance is unsubscribed before the field is overwritten and the new one subscribed
// after. Setting the same instance again returns early, without resolving the path anew or calling
// OnChange.
void TPropertyAnimation::SetInst(TPersistent* Value)
{
  if (FInstance == Value)
    return;
  if (auto* C = dynamic_cast<TComponent*>(FInstance))
    C->RemoveFreeNotification(this);
  FInstance = Value;
  if (auto* C = dynamic_cast<TComponent*>(FInstance))
    C->FreeNotification(this);
  FindRealNames();
  if (OnChange)
    OnChange(this);
}

void TPropertyAnimation::SetProp(const String& Value)
{
  if (FProp == Value)
    return;
  FProp = Value.trimmed();
  FindRealNames();
  if (OnChange)
    OnChange(this);
}

// Works on copies, because Fixup changes both arguments. FInstance and FProp keep what was given,
// so the path can be resolved again at any time.
void TPropertyAnimation::FindRealNames()
{
  IRealInstance = FInstance;
  IRealProperty = FProp;
  Fixup(IRealInstance, IRealProperty);
}

// Walks the path one dot at a time, moving Instance to the object each segment names and leaving
// the last name in Name. For "Pen.Width" the segment "Pen" must be a class property; Instance
// becomes that pen, Name becomes "Width", and the info of Width is returned. A segment that leads
// nowhere sets Instance to nullptr, which is how callers learn that the path failed. A name
// without a dot leaves Instance as it was.
const TPropInfo* TPropertyAnimation::Fixup(TPersistent*& Instance, String& Name)
{
  if (!Instance)
    return nullptr;
  for (qsizetype Dot = Name.indexOf(QLatin1Char('.')); Dot >= 0; Dot = Name.indexOf(QLatin1Char('.'))) {
    const String Segment = Name.left(Dot).trimmed();
    Name = Name.mid(Dot + 1);
    // Properties are tried before collection items, so a collection's own class property wins over
    // an item segment.
    if (const TPropInfo* P = GetPropInfo(Instance, Segment); P && P->Kind == tkClass) {
      Instance = GetObjectProp(Instance, P);
      if (!Instance)
        return nullptr;
      continue;
    }
    auto* Coll = dynamic_cast<TCollection*>(Instance);
    if (!Coll) {
      Instance = nullptr;
      return nullptr;
    }
    if (!Segment.startsWith(QLatin1String("ITEM"), Qt::CaseInsensitive))
      continue; // a collection's other segments leave the walk where it is
    // Anything but digits after "Item" is the framework's conversion error;
    // a negative number picks no item.
    const int32_t N = StrToInt(Segment.mid(4));
    // Items count from 0: with three items "Item0" to "Item2" are found, and "Item3" ends the
    // walk.
    if (N < 0 || N >= Coll->Count()) {
      Instance = nullptr;
      return nullptr;
    }
    Instance = Coll->Items(N);
  }
  Name = Name.trimmed();
  // The lookup is skipped for a string list's text, but Instance stays set, so this nullptr does
  // not mean that the path failed.
  if (dynamic_cast<TStringList*>(Instance) && Name.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
    return nullptr;
  return GetPropInfo(Instance, Name);
}

// Tells whether the path led to an object; the last name itself is not looked up here. An instance
// that is being destroyed counts as no property, so nothing is read from or written to it on its
// way out.
bool TPropertyAnimation::HasProperty() const
{
  if (auto* C = dynamic_cast<TComponent*>(FInstance); C && (C->ComponentState() & csDestroying))
    return false;
  return IRealInstance && !FProp.isEmpty();
}

bool TPropertyAnimation::IsEnabled() const { return TZuzAnimation::IsEnabled() && HasProperty(); }

void TPropertyAnimation::FixupReferences(const String& Source)
{
  TZuzAnimation::FixupReferences(Source);
  // A path that could not be followed when it was set is tried again, since the objects along it
  // may exist by now.
  if (!HasProperty())
    FindRealNames();
}

String TPropertyAnimation::EditorClass() const { return QStringLiteral("TAnimationEditors"); }

// With the title "Move", a component "Chart1" and the property "Left" this gives "Move Chart1
// Left". The class name stands in only when there is neither a title nor a name.
String TPropertyAnimation::EditorName() const
{
  if (!HasProperty())
    return TZuzAnimation::EditorName();
  String S;
  if (auto* C = dynamic_cast<TComponent*>(FInstance))
    S = C->Name();
  else if (FInstance)
    S = FInstance->GetNamePath();
  if (!Title().isEmpty())
    S = Title() + QLatin1Char(' ') + S;
  if (S.isEmpty() && FInstance)
    S = FInstance->ClassName();
  return S + QLatin1Char(' ') + FProp;
}

void TPropertyAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPropertyAnimation*>(Source)) {
    // The copy follows its instance like the original: resolved, and told
    // when the instance goes.
    FProp = S->FProp;
    SetInst(S->FInstance);
    // SetInst returns early when both have the same instance, and the new FProp would then stay
    // unresolved.
    FindRealNames();
  }
  TZuzAnimation::Assign(Source);
}

void TPropertyAnimation::DefineProperties(TFiler* Filer)
{
  TZuzAnimation::DefineProperties(Filer);
  // The value goes to the file only when it is not 0.
  Filer->DefineProperty(
      QStringLiteral("Special"), [this](TReader& R) { IsSpecial = R.ReadInteger(); },
      [this](TWriter& W) { W.WriteInteger(IsSpecial); }, IsSpecial != 0);
}

void TPropertyAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
  // SetInst also resolves again, so IRealInstance is cleared together with FInstance.
  if (Operation == opRemove && AComponent == FInstance)
    SetInst(nullptr);
  TZuzAnimation::Notification(AComponent, Operation);
}

QVariant TPropertyAnimation::ReadProperty() const
{
  if (!HasProperty())
    return QVariant();
  return GetPropValue(IRealInstance, IRealProperty, false);
}

// Does not test the target: callers check HasProperty first, as both SetValue methods here do.
void TPropertyAnimation::WriteProperty(const QVariant& Value) { SetPropValue(IRealInstance, IRealProperty, Value); }

// ---------------------------------------------------------------- link

TPropertyLink::TPropertyLink(TComponent* AOwner) : IOwner(AOwner) {}

// A link is not a component and cannot be notified itself, so its owner is subscribed in its place
// and passes removals on through InstanceRemoved. Without an owner the link does not follow the
// instance's lifetime.
TPropertyLink::~TPropertyLink()
{
  if (auto* C = dynamic_cast<TComponent*>(FInstance); C && IOwner)
    C->RemoveFreeNotification(IOwner);
}

String TPropertyLink::ClassName() const { return QStringLiteral("TPropertyLink"); }

bool TPropertyLink::IsInstanceStored() const { return dynamic_cast<TComponent*>(FInstance) != nullptr; }

void TPropertyLink::SetInst(TPersistent* Value)
{
  if (FInstance != Value) {
    if (auto* C = dynamic_cast<TComponent*>(FInstance); C && IOwner)
      C->RemoveFreeNotification(IOwner);
    FInstance = Value;
    if (auto* C = dynamic_cast<TComponent*>(FInstance); C && IOwner)
      C->FreeNotification(IOwner);
  }
  // Runs even when the instance is unchanged, which Assign relies on after it has replaced FProp.
  FindRealNames();
}

void TPropertyLink::SetProp(const String& Value)
{
  FProp = Value.trimmed();
  FindRealNames();
}

void TPropertyLink::FindRealNames()
{
  IRealInstance = FInstance;
  IRealProperty = FProp;
  TPropertyAnimation::Fixup(IRealInstance, IRealProperty);
}

// Only the link's direct instance is compared. FProp is kept, so a new instance given later is
// resolved with the same path.
void TPropertyLink::InstanceRemoved(TComponent* AComponent)
{
  if (AComponent != FInstance)
    return;
  FInstance = nullptr;
  IRealInstance = nullptr;
}

const TPropInfo* TPropertyLink::PropertyInfo() const
{
  return IRealInstance ? GetPropInfo(IRealInstance, IRealProperty) : nullptr;
}

// A link that does not resolve to an existing property gives an invalid variant, which the number
// animation counts as 0. Reader, when given, takes the place of the normal read and receives the
// resolved object and name, not the path.
QVariant TPropertyLink::PropertyValue(const TReaderFunc& Reader) const
{
  if (!IRealInstance || !PropertyInfo())
    return QVariant();
  if (Reader)
    return Reader(IRealInstance, IRealProperty);
  return GetPropValue(IRealInstance, IRealProperty, true);
}

// Reads a neighbour of the linked property: for a link to "Pen.Width", the name "Color" reads the
// colour of that same pen. The name is looked up as it is, without following dots.
QVariant TPropertyLink::PropertyValueOf(const String& APropName) const
{
  if (!IRealInstance || !GetPropInfo(IRealInstance, APropName))
    return QVariant();
  return GetPropValue(IRealInstance, APropName, true);
}

// APrefix must be in upper case, as it is compared with the upper-cased name. With "AXIS." the
// name "Axis.Color" becomes "Color" on AInstance. Only the resolved pair changes, so the next
// FindRealNames undoes this.
void TPropertyLink::CheckInstancePrefix(const String& APrefix, TPersistent* AInstance)
{
  IRealProperty = IRealProperty.trimmed();
  if (IRealProperty.toUpper().startsWith(APrefix)) {
    IRealProperty = IRealProperty.mid(APrefix.size());
    IRealInstance = AInstance;
  }
}

void TPropertyLink::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPropertyLink*>(Source)) {
    FProp = S->FProp;
    SetInst(S->FInstance);
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------- range

TRangePropertyAnimation::TRangePropertyAnimation(TComponent* AOwner) : TPropertyAnimation(AOwner) {}

String TRangePropertyAnimation::ClassName() const { return QStringLiteral("TRangePropertyAnimation"); }

void TRangePropertyAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TRangePropertyAnimation*>(Source)) {
    FKeepEndValue = S->FKeepEndValue;
    FUseEndValue = S->FUseEndValue;
    FUseStartValue = S->FUseStartValue;
  }
  TPropertyAnimation::Assign(Source);
}

// ---------------------------------------------------------------- curve

TAnimationCurve::TAnimationCurve() = default;

String TAnimationCurve::ClassName() const { return QStringLiteral("TAnimationCurve"); }

// Two points at height 0 give equal steps, which is linear motion.
void TAnimationCurve::Reset()
{
  X = {0, 1};
  Y = {0, 0};
  ICurve.clear();
}

// Builds N progress values from 0 up to a last one of 1. The height of the curve is a change of
// speed: each step is 1/(N-1) times 1 plus the height, or 1 minus it when inverted. With N 3 and a
// line from (0,0) to (1,1), the sums are 0, 0.667 and 1.5, which scale to 0, 0.444 and 1;
// inverted, they end as 0, 0.667 and 1.
void TAnimationCurve::Calculate(int32_t N)
{
  ICurve.clear();
  if (X.empty() || N <= 0)
    return;
  ICurve.assign(static_cast<size_t>(N), 0.0);
  // One entry is the start alone: there is no step to take.
  if (N == 1)
    return;
  const double U = 1.0 / (N - 1);
  const double Sign = FInverted ? -1 : 1;
  // Interpolates between the first point to the right of XV and the one before it, so X has to be
  // in ascending order. Beyond the last point the height is 0.
  auto YAt = [this](double XV) {
    for (size_t K = 0; K < X.size(); ++K)
      if (X[K] > XV) {
        // Before the first point there is no neighbour to lean on.
        if (K == 0 || X[K] == X[K - 1])
          return 0.0;
        return Y[K - 1] + (Y[K] - Y[K - 1]) * (XV - X[K - 1]) / (X[K] - X[K - 1]);
      }
    return 0.0;
  };
  for (int32_t I = 1; I < N; ++I)
    ICurve[static_cast<size_t>(I)] =
        ICurve[static_cast<size_t>(I - 1)] + U * (1 + Sign * YAt(static_cast<double>(I) / N));
  const double Last = ICurve.back();
  // Scales the table so that the motion ends exactly at 1. A sum of 0 cannot be scaled and is left
  // alone.
  if (Last != 1 && Last != 0)
    for (int32_t I = 1; I < N; ++I)
      ICurve[static_cast<size_t>(I)] *= 1 / Last;
}

void TAnimationCurve::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TAnimationCurve*>(Source)) {
    FInverted = S->FInverted;
    X = S->X;
    Y = S->Y;
    // The table depends on the owner's duration and is not copied; it stays empty until Calculate
    // runs, as SetCurve makes it do.
    ICurve.clear();
    return;
  }
  TPersistent::Assign(Source);
}

void TAnimationCurve::DefineProperties(TFiler* Filer)
{
  TPersistent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Curve"), [this](TStream& S) { ReadCurve(S); }, [this](TStream& S) { WriteCurve(S); },
      HasPoints() && !IsFlat());
}

void TAnimationCurve::ReadCurve(TStream& S)
{
  int32_t N = 0;
  S.ReadBuffer(&N, 4);
  // Untrusted: the count must fit the bytes that follow.
  if (N < 0 || static_cast<int64_t>(N) * 16 > S.Size() - S.Position())
    throw EReadError(QStringLiteral("Invalid curve data"));
  X.assign(static_cast<size_t>(N), 0);
  Y.assign(static_cast<size_t>(N), 0);
  for (int32_t I = 0; I < N; ++I) {
    S.ReadBuffer(&X[static_cast<size_t>(I)], 8);
    S.ReadBuffer(&Y[static_cast<size_t>(I)], 8);
  }
  // The old table belongs to the old points.
  ICurve.clear();
}

// The layout must match ReadCurve: a 4-byte count, then X and Y of each point in turn.
void TAnimationCurve::WriteCurve(TStream& S) const
{
  const int32_t N = static_cast<int32_t>(X.size());
  S.WriteBuffer(&N, 4);
  for (int32_t I = 0; I < N; ++I) {
    S.WriteBuffer(&X[static_cast<size_t>(I)], 8);
    S.WriteBuffer(&Y[static_cast<size_t>(I)], 8);
  }
}

// ---------------------------------------------------------------- number

TNumberAnimation::TNumberAnimation(TComponent* AOwner) : TRangePropertyAnimation(AOwner) {}

TNumberAnimation::~TNumberAnimation()
{
  // Each link's destructor passes this animation to RemoveFreeNotification, so the links go while
  // it is still a whole object.
  FStartLink.reset();
  FEndLink.reset();
  FCurve.reset();
}

String TNumberAnimation::ClassName() const { return QStringLiteral("TNumberAnimation"); }

// Asking for the link creates it. Code that only wants to know whether there is one passes
// FStartLink to HasLink.
TPropertyLink* TNumberAnimation::StartLink()
{
  if (!FStartLink)
    FStartLink = std::make_unique<TPropertyLink>(this);
  return FStartLink.get();
}

TPropertyLink* TNumberAnimation::EndLink()
{
  if (!FEndLink)
    FEndLink = std::make_unique<TPropertyLink>(this);
  return FEndLink.get();
}

void TNumberAnimation::SetStartLink(TPropertyLink* Value)
{
  if (Value != FStartLink.get())
    AssignMadePart(FStartLink, Value, [this] { return std::make_unique<TPropertyLink>(this); });
}

void TNumberAnimation::SetEndLink(TPropertyLink* Value)
{
  if (Value != FEndLink.get())
    AssignMadePart(FEndLink, Value, [this] { return std::make_unique<TPropertyLink>(this); });
}

// Either half is enough for a link to count. A link with a property name but no instance therefore
// takes the place of the plain number and reads as 0.
bool TNumberAnimation::HasLink(const TPropertyLink* ALink) const
{
  return ALink && (ALink->Instance() || !ALink->PropertyName().isEmpty());
}

TAnimationCurve* TNumberAnimation::Curve() { return FCurve.Get(MakeCurve); }

std::unique_ptr<TAnimationCurve> TNumberAnimation::MakeCurve()
{
  auto C = std::make_unique<TAnimationCurve>();
  C->Reset();
  return C;
}

void TNumberAnimation::SetCurve(TAnimationCurve* Value)
{
  if (Value && Value == FCurve.Object())
    Curve();
  else
    FCurve.Set(Value, MakeCurve);
  // Assigning a curve empties its table, so it is filled again for the current duration.
  if (FCurve)
    FCurve->Calculate(Duration());
}

// Takes the progress from the curve's table when it is filled, holding frames outside it at the
// first or last entry. Otherwise the timing function gets the share of the frames done, for
// example 0.25 for frame 5 of 20, or 1 when there are no frames.
double TNumberAnimation::CurveFrameValue(int32_t Frame) const
{
  if (HasCurve() && !FCurve->ICurve.empty()) {
    const auto N = static_cast<int32_t>(FCurve->ICurve.size());
    return FCurve->ICurve[static_cast<size_t>(std::clamp(Frame, 0, N - 1))];
  }
  const int32_t Frames = DurationFrames();
  return TimingFunction(Frames > 0 ? static_cast<float>(Frame) / static_cast<float>(Frames) : 1.0f);
}

void TNumberAnimation::SetDuration(int32_t Value)
{
  TRangePropertyAnimation::SetDuration(Value);
  // The table has one entry per unit of duration, so a new duration needs a new table.
  if (FCurve)
    FCurve->Calculate(Duration());
}

// A link is read anew on each call, so NextFrame follows a linked property that changes while the
// animation runs.
double TNumberAnimation::GetStartValue() const
{
  return HasLink(FStartLink.get()) ? VariantToReal(FStartLink->PropertyValue()) : FStartValue;
}

double TNumberAnimation::GetEndValue() const
{
  return HasLink(FEndLink.get()) ? VariantToReal(FEndLink->PropertyValue()) : FEndValue;
}

double TNumberAnimation::GetValue() const { return HasProperty() ? VariantToReal(ReadProperty()) : FValue; }

// With a property, the property itself holds the value, and neither FValue nor OnSetValue is used.
// Without one, the value is kept here and reported to the handler.
void TNumberAnimation::SetValue(double Value)
{
  if (HasProperty()) {
    WriteProperty(QVariant(Value));
    return;
  }
  FValue = Value;
  if (OnSetValue)
    OnSetValue(this, Value);
}

bool TNumberAnimation::IsEnabled() const
{
  // A handler can take the values without any property, so the base test, which demands one, is
  // skipped.
  if (OnSetValue)
    return true;
  return TRangePropertyAnimation::IsEnabled();
}

void TNumberAnimation::NextFrame(float Fraction)
{
  const double S = GetStartValue();
  const double E = GetEndValue();
  // From 10 to 30, a fraction of 0.25 gives 15.
  SetValue(S + (E - S) * Fraction);
}

void TNumberAnimation::StoreValue()
{
  TRangePropertyAnimation::StoreValue();
  // Must come before the start value is written below, or EndAnimation would put back the start
  // and not the original value.
  OldValue = GetValue();
  if (UseStartValue() && InitStart())
    SetValue(GetStartValue());
}

void TNumberAnimation::Play()
{
  // Without a property the animation's own value is the current one.
  if (!UseStartValue())
    FStartValue = GetValue();
  if (!UseEndValue())
    FEndValue = GetValue();
  TRangePropertyAnimation::Play();
}

bool TNumberAnimation::EndAnimation()
{
  // While the animation is being destroyed nothing is written to the target.
  if (!(ComponentState() & csDestroying))
    SetValue(KeepEndValue() ? GetEndValue() : OldValue);
  return TRangePropertyAnimation::EndAnimation();
}

// Fills in the current value of the property for a start or end that is still 0, since 0 counts as
// not given. It does nothing during loading, so values read from a file are not replaced.
void TNumberAnimation::NewNode()
{
  TZuzAnimate* A = AnimateIfAny();
  if (!A || (A->ComponentState() & csLoading) || !Instance() || PropertyName().isEmpty() || !HasProperty())
    return;
  if (FStartValue == 0)
    FStartValue = GetValue();
  if (FEndValue == 0)
    FEndValue = GetValue();
}

void TNumberAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TNumberAnimation*>(Source)) {
    // A link that exists but is empty is passed as nullptr, the same as no link.
    SetEndLink(S->HasLink(S->FEndLink.get()) ? S->FEndLink.get() : nullptr);
    FEndValue = S->FEndValue;
    FInitStart = S->FInitStart;
    SetStartLink(S->HasLink(S->FStartLink.get()) ? S->FStartLink.get() : nullptr);
    FStartValue = S->FStartValue;
    SetCurve(S->FCurve.get());
  }
  TRangePropertyAnimation::Assign(Source);
}

void TNumberAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
  // The links subscribe this animation and not themselves, so removals have to be handed on to
  // both. The base then does the same for Instance.
  if (Operation == opRemove) {
    if (FStartLink)
      FStartLink->InstanceRemoved(AComponent);
    if (FEndLink)
      FEndLink->InstanceRemoved(AComponent);
  }
  TRangePropertyAnimation::Notification(AComponent, Operation);
}

// ---------------------------------------------------------------- colours

String TColorsAnimation::ClassName() const { return QStringLiteral("TColorsAnimation"); }

int32_t TColorsAnimation::GetStart() const { return static_cast<int32_t>(Round(GetStartValue())); }
int32_t TColorsAnimation::GetEnd() const { return static_cast<int32_t>(Round(GetEndValue())); }

void TColorsAnimation::NextFrame(float F)
{
  const auto S = static_cast<uint32_t>(GetStart());
  const auto E = static_cast<uint32_t>(GetEnd());
  if (FMethod == cmRGB) {
    uint32_t C = 0;
    // Mixes the three colour bytes one by one, so that no channel carries into the next. From
    // 0x0000C8 to 0x640000 at 0.5, the low byte goes from 200 to 100 and the high one from 0 to
    // 50, giving 0x320064. Bits above the third byte are dropped.
    for (int Shift = 0; Shift <= 16; Shift += 8) {
      const int32_t Sc = static_cast<int32_t>((S >> Shift) & 0xFF);
      const int32_t Ec = static_cast<int32_t>((E >> Shift) & 0xFF);
      const auto V = static_cast<uint32_t>((Sc + Round((Ec - Sc) * static_cast<double>(F))) & 255);
      C |= V << Shift;
    }
    SetValue(C);
    return;
  }
  uint16_t H1, L1, S1, H2, L2, S2;
  ColorToHLS(static_cast<TColor>(S), H1, L1, S1);
  ColorToHLS(static_cast<TColor>(E), H2, L2, S2);
  // Each part is mixed as a plain number, the hue too: from 10 to 230 it passes 120 at the halfway
  // point and does not go round the colour circle the other way.
  auto Mix = [F](uint16_t A, uint16_t B) {
    return static_cast<uint16_t>(A + Round((static_cast<int32_t>(B) - A) * static_cast<double>(F)));
  };
  SetValue(static_cast<uint32_t>(HLSToColor(Mix(H1, H2), Mix(L1, L2), Mix(S1, S2))));
}

void TColorsAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TColorsAnimation*>(Source))
    FMethod = S->FMethod;
  TNumberAnimation::Assign(Source);
}

// ---------------------------------------------------------------- sine and toggle

String TSinusAnimation::ClassName() const { return QStringLiteral("TSinusAnimation"); }

// Swings around the start by the distance to the end and returns to where it began. From 10 to 30
// the value is 10, 30, 10, -10 and 10 at the fractions 0, 0.25, 0.5, 0.75 and 1.
void TSinusAnimation::NextFrame(float F)
{
  const double S = GetStartValue();
  const double E = GetEndValue();
  SetValue(S + std::sin(2 * std::numbers::pi * F) * (E - S));
}

TToggleAnimation::TToggleAnimation(TComponent* AOwner) : TPropertyAnimation(AOwner) {}

String TToggleAnimation::ClassName() const { return QStringLiteral("TToggleAnimation"); }

bool TToggleAnimation::GetValue() const { return HasProperty() && ReadProperty().toBool(); }

void TToggleAnimation::SetValue(bool Value)
{
  if (HasProperty())
    WriteProperty(QVariant(Value));
}

void TToggleAnimation::NextFrame(float Fraction)
{
  (void)Fraction;
  const int32_t Frame = AnimateIfAny() ? AnimateIfAny()->CurrentFrame() : 0;
  // Counts from the animation's own start: with Every 5 and a start at frame 10 it switches at 10,
  // 15 and 20. Every 0 switches on each frame, and testing it first avoids a division by zero. The
  // property's present value is what gets reversed, so a change made elsewhere is respected.
  if (FEvery == 0 || (Frame - GetStartFrame()) % FEvery == 0)
    SetValue(!GetValue());
}

void TToggleAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TToggleAnimation*>(Source))
    FEvery = S->FEvery;
  TPropertyAnimation::Assign(Source);
}

// ---------------------------------------------------------------- sound

String TPlaySoundAnimation::ClassName() const { return QStringLiteral("TPlaySoundAnimation"); }

bool TPlaySoundAnimation::IsEnabled() const { return TZuzAnimation::IsEnabled() && !FFileName.isEmpty(); }

void TPlaySoundAnimation::Play()
{
  if (!FFileName.isEmpty())
    Play(CheckSoundLibrary(FFileName), FSynchronous);
  TZuzAnimation::Play();
}

void TPlaySoundAnimation::Play(const String& AFileName, bool ASynchronous)
{
  if (!AFileName.isEmpty())
    PlayWaveFile(AFileName, ASynchronous);
}

// Turns a stored name into one that can be played. With the global path "C:\Sounds",
// "$(SONORIUM)\ding.wav" becomes "C:\Sounds\ding.wav"; the macro is matched in any case. A name
// that is no URL and does not exist as given is then looked for under IParentSource, and it is
// returned unchanged if it is not there either.
String TPlaySoundAnimation::CheckSoundLibrary(const String& AFileName) const
{
  const String Macro = QStringLiteral("$(SONORIUM)\\");
  String Name = AFileName.trimmed();
  if (Name.left(Macro.size()).toUpper() == Macro)
    Name = SoundGlobalPath() + QLatin1Char('\\') + Name.mid(Macro.size());
  if (!ZuzIsURL(Name) && !IParentSource.isEmpty()) {
    // Slashes are converted for the existence tests only; the returned name keeps its backslashes.
    auto Native = [](String S) { return S.replace(QLatin1Char('\\'), QLatin1Char('/')); };
    const String Beside = IParentSource + QLatin1Char('\\') + Name;
    if (!FileExists(Native(Name)) && FileExists(Native(Beside)))
      Name = Beside;
  }
  return Name;
}

void TPlaySoundAnimation::SetGlobalPath(const String& Value) { SoundGlobalPath() = Value; }

String TPlaySoundAnimation::GlobalPath() { return SoundGlobalPath(); }

void TPlaySoundAnimation::ChangeVolume(int32_t Value)
{
  // Value is a percentage of the full 16-bit range: 20 gives 13107. Limiting comes before the
  // narrowing, so 150 gives 65535 and a negative value 0 instead of wrapping round.
  const auto V = static_cast<uint16_t>(std::clamp<int64_t>(Round(Value * 65535 * 0.01), 0, 65535));
  SetVolume(V, V);
}

void TPlaySoundAnimation::SetVolume(uint16_t Left, uint16_t Right) { SetWaveVolume(Left, Right); }

void TPlaySoundAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPlaySoundAnimation*>(Source))
    FFileName = S->FFileName;
  TZuzAnimation::Assign(Source);
}
