/*
 * Holds the chart font's settings, reads the library's default name and size, and adds the carried
 * display fonts to the application. A new font makes sure the defaults are read, builds its brush
 * and takes its starting values before it accepts the owner's change handler. Outline, shadow and
 * emboss exist only once asked for or assigned. The published table decides what a stream writes,
 * by comparing values with the owner's declared defaults or the library's. The display fonts go
 * through AddCustomFonts and RemoveCustomFonts, which share one array of handles.
 */
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/CanvasMessages.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"

#include "chart/canvas/ZuzFilter.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/FontFamilies.h"

#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <cstdio>
#include <vector>

String ZuzFontDefaultName;
// 0 here together with an empty name means that the defaults have not been read yet.
int32_t ZuzFontDefaultSize = 0;
void (*ZuzCustomFontNames)(TStringList*) = nullptr;

namespace {
// Only Japanese and English are told apart; other languages give 0, which ZuzDefaultFont treats
// like English.
uint16_t SystemPrimaryLanguage()
{
  switch (QLocale::system().language()) {
  case QLocale::Japanese:
    return 0x11;
  case QLocale::English:
    return 0x09;
  default:
    return 0;
  }
}

// The library default font, read from the messages the first time a chart
// font needs it when start-up has not read it yet.
void EnsureDefaultFont()
{
  // Both must be unset, so a name or size put in place beforehand is not overwritten by the
  // messages.
  if (ZuzFontDefaultSize == 0 && ZuzFontDefaultName.isEmpty())
    ZuzDefaultFont();
}
} // namespace

uint16_t (*ZuzSystemPrimaryLanguage)() = SystemPrimaryLanguage;

// Reads both messages afresh on each call, replacing whatever name and size were set before.
void ZuzDefaultFont()
{
  ZuzFontDefaultName = ZuzMsg_DefaultFontName;
  ZuzFontDefaultSize = StrToInt(ZuzMsg_DefaultFontSize);
  // Size and face are adjusted independently: "Arial" at 10 takes the other face but stays at 10,
  // while another face at 8 keeps its name and becomes 9.
  if (ZuzSystemPrimaryLanguage() == 0x11) {
    if (ZuzFontDefaultSize == 8)
      ZuzFontDefaultSize = 9;
    if (ZuzFontDefaultName == QStringLiteral("Arial")) {
      static const char16_t Japanese[] = {0x201A, 0x006C, 0x201A, 0x0072, 0x0020, 0x201A, 0x006F, 0x0192,
                                          0x0053, 0x0192, 0x0056, 0x0192, 0x0062, 0x0192, 0x004E};
      // The array has no terminating zero, so its length of 15 code units is passed and must
      // follow any edit of it.
      ZuzFontDefaultName = String::fromUtf16(Japanese, 15);
    }
  }
}

// --- the two display fonts --------------------------------------------------------

namespace {
// The two fonts the library carries, in the order they are added: the
// resource each is read from and the family the charts name it by.
struct TCustomFont {
  const char* Resource;
  const char* Family;
};
// The position here is also the index into CustomFontHandles. The family names are spelled out
// again in ZuzGaugeAddFontNames and must agree with it.
constexpr TCustomFont CustomFonts[] = {{"ZUZLCDFONT", "Elektra"}, {"ZUZLEDFONT", "DS-Digital"}};

// Handles of the added fonts, 0 where none was added.
int32_t CustomFontHandles[std::size(CustomFonts)] = {};
} // namespace

bool LoadGDI32() { return QGuiApplication::instance() != nullptr; }

void ZuzGaugeAddFontNames(TStringList* List)
{
  List->Add(QStringLiteral("Elektra"));
  List->Add(QStringLiteral("DS-Digital"));
}

// The bytes are freed on return, so AddFunction must not keep the pointer it is given.
int32_t AddFontFromResource(const String& ResourceName, TZuzAddFontMem AddFunction)
{
  const std::unique_ptr<TStream> Stream = ZuzResourceStream(ResourceName);
  if (!Stream || !AddFunction)
    return 0;
  const int64_t Size = Stream->Size();
  // ReadBuffer takes a 32-bit signed count, so a resource over 2147483647 bytes is refused rather
  // than cut short.
  if (Size <= 0 || Size > std::numeric_limits<int32_t>::max())
    return 0;
  std::vector<char> Data(static_cast<size_t>(Size));
  Stream->SetPosition(0);
  Stream->ReadBuffer(Data.data(), static_cast<int32_t>(Size));
  // The count is passed in and out, but only the handle is used afterwards.
  uint32_t Count = 1;
  return AddFunction(Data.data(), static_cast<uint32_t>(Size), nullptr, &Count);
}

void AddCustomFonts()
{
  // Cleared before the check, so that without a GUI application no display font names are offered.
  ZuzCustomFontNames = nullptr;
  if (!LoadGDI32())
    return;
  for (size_t i = 0; i < std::size(CustomFonts); ++i) {
    const int32_t Handle = AddFontFromResource(QLatin1String(CustomFonts[i].Resource), AddFontMemResourceEx);
    // The slot is overwritten even with 0, so RemoveCustomFonts has to run before the fonts are
    // added again.
    CustomFontHandles[i] = Handle;
    // The fonts carried here are stand-ins of other family names: the
    // charts' names are mapped onto them.
    const QStringList Families = FontMemResourceFamilies(Handle);
    // Only the first family of the added data is mapped. Without one the chart's name gets no
    // substitution.
    if (!Families.isEmpty())
      QFont::insertSubstitution(QLatin1String(CustomFonts[i].Family), Families.first());
  }
  // Set after the loop whichever fonts were added, so both names are listed even if one resource
  // was missing.
  ZuzCustomFontNames = ZuzGaugeAddFontNames;
}

void RemoveCustomFonts()
{
  ZuzCustomFontNames = nullptr;
  for (size_t i = 0; i < std::size(CustomFonts); ++i) {
    // Only fonts that were added lose their substitution. Zeroing the handle makes a second call
    // skip them.
    if (CustomFontHandles[i] != 0) {
      RemoveFontMemResourceEx(CustomFontHandles[i]);
      CustomFontHandles[i] = 0;
      QFont::removeSubstitutions(QLatin1String(CustomFonts[i].Family));
    }
  }
}

// --- the chart font -----------------------------------------------------------------

namespace {
const TEnumInfo FontQualityInfo("TFontQuality", {"fqBest", "fqNormal", "fqDefault", "fqClearType"});

// Declared under the graphics object rather than the platform font: the
// chart font redeclares Charset, Color, Height, Name, Style and Quality with
// its own stored rules. Emboss, outline and shadow are always stored: each
// writes only what differs from its own defaults, and reading them for the
// stream creates them.
[[maybe_unused]] const TClassInfo& ZuzFontClass = PublishClass<TZuzFont>(
    "TZuzFont", "TGraphicsObject",
    {
        PropBool("DefaultFont", &TZuzFont::DefaultFont, &TZuzFont::SetDefaultFont, false),
        PropInt("Charset", &TZuzFont::Charset, &TZuzFont::SetCharset, DEFAULT_CHARSET),
        PropInt("Height", &TZuzFont::Height, &TZuzFont::SetHeight).Stored(&TZuzFont::IsHeightStored),
        PropColor("Color", &TZuzFont::Color, &TZuzFont::SetColor).Stored(&TZuzFont::IsColorStored),
        PropStr("Name", &TZuzFont::Name, &TZuzFont::SetName).Stored(&TZuzFont::IsNameStored),
        PropFloat("SizeFloat", &TZuzFont::SizeFloat, &TZuzFont::SetSizeFloat).Stored(&TZuzFont::IsSizeFloatStored),
        PropObj("Brush", &TZuzFont::Brush, &TZuzFont::SetBrush),
        PropFloat("Depth", &TZuzFont::Depth, &TZuzFont::SetDepth).Stored(&TZuzFont::IsDepthStored),
        PropObj("Emboss", &TZuzFont::Emboss, &TZuzFont::SetEmboss),
        PropObj("Gradient", &TZuzFont::Gradient, &TZuzFont::SetGradient).Stored(false),
        PropInt("InterCharSize", &TZuzFont::InterCharSize, &TZuzFont::SetInterCharSize, 0),
        PropObj("OutLine", &TZuzFont::OutLine, &TZuzFont::SetOutLine),
        PropObj("Picture", &TZuzFont::Picture, &TZuzFont::SetPicture).Stored(false),
        PropEnum("Quality", &TZuzFont::Quality, &TZuzFont::SetQuality, FontQualityInfo, fqDefault),
        PropObj("Shadow", &TZuzFont::Shadow, &TZuzFont::SetShadow),
        PropSet("Style", &TZuzFont::Style, &TZuzFont::SetStyle, FontStyleInfo).Stored(&TZuzFont::IsStyleStored),
        PropInt("Orientation", &TZuzFont::Orientation, &TZuzFont::SetOrientation, 0),
        PropEnum("Pitch", &TZuzFont::Pitch, &TZuzFont::SetPitch, FontPitchInfo, fpDefault),
        PropInt("Size", &TZuzFont::Size, &TZuzFont::SetSize).Stored(false),
    });
} // namespace

TZuzFont::TZuzFont(TNotifyEvent ChangedEvent)
{
  // Must come first: the size and name set below are taken from the library defaults.
  EnsureDefaultFont();
  FQuality = fqDefault;
  // InitColor passes its colour on to the brush, so the brush has to exist before it.
  FBrush = std::make_unique<TZuzBrush>();
  InitColor(clBlack);
  if (Charset() != DEFAULT_CHARSET)
    SetCharset(DEFAULT_CHARSET);
  if (Size() != ZuzFontDefaultSize && ZuzFontDefaultSize > 0)
    SetSize(ZuzFontDefaultSize);
  SetName(ZuzFontDefaultName);
  FBrush->OnChange = ForwardNotify(OnChange);
  // Installed last, so the owner is not told of the changes made while the font is being set up.
  OnChange = std::move(ChangedEvent);
}

// Defined here, where the part types are complete; the header only declares them, and unique_ptr
// needs the full type to delete one.
TZuzFont::~TZuzFont() = default;

String TZuzFont::ClassName() const { return QStringLiteral("TZuzFont"); }

// The fields are written directly, without Changed. The platform copy runs last, so a handler it
// calls finds the chart settings already in place. A source that is no chart font gets the
// platform copy alone.
void TZuzFont::Assign(TPersistent* Source)
{
  if (auto* F = dynamic_cast<TZuzFont*>(Source)) {
    if (F == this)
      return;
    FBrush->Assign(F->FBrush.get());
    FDefault = F->FDefault;
    FDepth = F->FDepth;
    // The source's pointer is passed rather than its Emboss(), which would create the part there.
    // A part the source lacks is therefore freed here too; outline and shadow work the same way.
    SetEmboss(F->FEmboss.get());
    FInterCharSize = F->FInterCharSize;
    SetOutLine(F->FOutLine.get());
    FQuality = F->FQuality;
    SetShadow(F->FShadow.get());
    FSizeDecimals = F->FSizeDecimals;
  }
  TFont::Assign(Source);
}

// Copies into the font's own brush, which is never replaced, so a pointer from Brush() stays valid
// as long as the font.
void TZuzFont::SetBrush(TZuzBrush* Value) { FBrush->Assign(Value); }

// An unchanged value returns without notice, sparing the owner a needless change event; the depth,
// spacing and quality setters follow the same rule.
void TZuzFont::SetDefaultFont(bool Value)
{
  if (FDefault == Value)
    return;
  FDefault = Value;
  Changed();
}

void TZuzFont::SetDepth(double Value)
{
  if (FDepth == Value)
    return;
  FDepth = Value;
  Changed();
}

void TZuzFont::SetInterCharSize(int32_t Value)
{
  if (FInterCharSize == Value)
    return;
  FInterCharSize = Value;
  Changed();
}

void TZuzFont::SetQuality(TFontQuality Value)
{
  if (FQuality == Value)
    return;
  FQuality = Value;
  Changed();
}

float TZuzFont::SizeFloat() const { return static_cast<float>(Size()) + FSizeDecimals; }

// Splits the size into a whole part and a fraction from 0 up to 1: 10.75 gives 10 and 0.75, and
// -8.25 gives -9 and 0.75, which SizeFloat adds up again. The fraction is set before SetSize, so a
// handler called from there reads the full new size.
void TZuzFont::SetSizeFloat(float Value)
{
  if (Value == SizeFloat())
    return;
  const float Whole = std::floor(Value);
  FSizeDecimals = Value - Whole;
  const int32_t NewSize = static_cast<int32_t>(Whole);
  // A change of the fraction alone is a change too.
  if (NewSize != Size())
    SetSize(NewSize);
  else
    Changed();
}

// Reading creates the pen, after which HasOutLine is true. Code that only wants to look should use
// OutLineIfAny; Shadow and Emboss behave alike.
TZuzHiddenPen* TZuzFont::OutLine()
{
  if (!FOutLine)
    FOutLine = std::make_unique<TZuzHiddenPen>(ForwardNotify(OnChange));
  return FOutLine.get();
}

// The maker given here wires a new pen to the font's change event just as OutLine() does, so the
// two must stay alike.
void TZuzFont::SetOutLine(TZuzHiddenPen* Value)
{
  AssignMadePart(FOutLine, Value, [this] { return std::make_unique<TZuzHiddenPen>(ForwardNotify(OnChange)); });
}

TZuzShadow* TZuzFont::Shadow()
{
  if (!FShadow)
    FShadow = std::make_unique<TZuzShadow>(ForwardNotify(OnChange));
  return FShadow.get();
}

void TZuzFont::SetShadow(TZuzShadow* Value)
{
  AssignMadePart(FShadow, Value, [this] { return std::make_unique<TZuzShadow>(ForwardNotify(OnChange)); });
}

TZuzEmboss* TZuzFont::Emboss()
{
  if (!FEmboss)
    FEmboss = std::make_unique<TZuzEmboss>(ForwardNotify(OnChange));
  return FEmboss.get();
}

void TZuzFont::SetEmboss(TZuzEmboss* Value)
{
  AssignMadePart(FEmboss, Value, [this] { return std::make_unique<TZuzEmboss>(ForwardNotify(OnChange)); });
}

// The font keeps no picture or gradient of its own; these four work on the brush's.
TZuzPicture* TZuzFont::Picture() { return FBrush->Image(); }
void TZuzFont::SetPicture(TZuzPicture* Value) { FBrush->SetImage(Value); }
TZuzGradient* TZuzFont::Gradient() { return FBrush->Gradient(); }
void TZuzFont::SetGradient(TZuzGradient* Value) { FBrush->SetGradient(Value); }

namespace {

// Set runs with the font's change event held back: an owner declaring its
// defaults is not told of them.
template <class F>
void WithoutNotice(TNotifyEvent& OnChange, F Set)
{
  // A moved-from handler has no defined content, hence the explicit nullptr before Set runs.
  TNotifyEvent Saved = std::move(OnChange);
  OnChange = nullptr;
  Set();
  OnChange = std::move(Saved);
}

} // namespace

// Value and declared default are set together, so IsColorStored is false until the colour differs
// from this one.
void TZuzFont::InitColor(TColor Value)
{
  FBrush->InitColor(Value);
  WithoutNotice(OnChange, [&] {
    SetColor(Value);
    IDefColor = Value;
  });
}

void TZuzFont::InitStyle(TFontStyles Value)
{
  WithoutNotice(OnChange, [&] {
    SetStyle(Value);
    IDefStyle = Value;
  });
}

// A later Assign may change the size but leaves IDefSize, so the copy is still measured against
// this owner's default.
void TZuzFont::InitSize(int32_t Value)
{
  WithoutNotice(OnChange, [&] {
    SetSize(Value);
    IDefSize = Value;
  });
}

// With a library default of 8 and no InitSize, size 8 is not written; after InitSize(10), 8 is
// written and 10 is not.
bool TZuzFont::IsHeightStored() const { return Size() != (IDefSize != 0 ? IDefSize : ZuzFontDefaultSize); }
// The name has no default per owner, so it is compared with the library's current one.
bool TZuzFont::IsNameStored() const { return Name() != ZuzFontDefaultName; }
