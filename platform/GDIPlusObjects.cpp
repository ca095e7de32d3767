/*
 * Puts GDI+ style brushes, fonts, paths, regions, matrices, images and image attributes on top of
 * Qt's painting and image types. A constructor cannot return a status, so it leaves its failure in
 * the object, where GetLastStatus hands it out once and resets it to Ok. Const methods that fail
 * return their status without storing it. Paths keep a record of open and closed figures beside
 * the Qt path, since Qt has no close mark of its own. Pictures are decoded from a complete block
 * of bytes, and are saved either at once or as a run of frames that Save begins, SaveAdd extends
 * and FlushFrames writes.
 */
#include "platform/GDIPlusObjects.h"
#include "platform/Bitmap.h"
#include "platform/FontFamilies.h"
#include "platform/FrameEncoder.h"
#include "platform/GraphicsTypes.h"
#include "platform/PictureDecoder.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Records a failure and returns S unchanged, so a method can store and return in one statement. Ok
// never overwrites Last: an earlier failure stays until TakeStatus fetches it, even when later
// calls succeed.
template <class T>
TGPStatus KeepFailure(T& Last, TGPStatus S)
{
  if (S != Ok)
    Last = S;
  return S;
}

// Reading the status also clears it, so a second call in a row gives Ok. A caller that needs the
// value twice must keep it.
template <class T>
TGPStatus TakeStatus(T& Last)
{
  const TGPStatus S = Last;
  Last = Ok;
  return S;
}

QPointF GPObjPoint(const TGPPointF& P) { return QPointF(P.X, P.Y); }

} // namespace

TGPColor ColorToARGB(TColor Color)
{
  // ColorToRGB comes first so that the shifts work on plain channel values, with red in the lowest
  // byte. For 0x00336699 they give red 0x99, green 0x66 and blue 0x33, and the alpha is always
  // 255.
  const TColor C = ColorToRGB(Color);
  return MakeColor(255, uint8_t(C), uint8_t(C >> 8), uint8_t(C >> 16));
}

// --- brush kinds ----------------------------------------------------------------------

TGPSolidBrush::TGPSolidBrush(TGPColor Color) { Adopt(TGPBrush::Solid(Color)); }

TGPStatus TGPSolidBrush::GetColor(TGPColor& Out) const
{
  Out = Color();
  return Ok;
}

TGPStatus TGPSolidBrush::SetColor(TGPColor Value)
{
  // A colour change replaces the underlying brush as a whole instead of editing it in place.
  Adopt(TGPBrush::Solid(Value));
  return Ok;
}

TGPHatchBrush::TGPHatchBrush(int32_t Style, TGPColor Fore, TGPColor Back)
{
  // The brush is adopted before the style is checked, so an object with an unknown style still
  // holds a brush and carries InvalidParameter.
  Adopt(TGPBrush::Hatch(Style, Fore, Back));
  if (!GPHatchPattern(Style))
    lastResult = InvalidParameter;
}

int32_t TGPHatchBrush::GetHatchStyle() const { return HatchStyle(); }

TGPStatus TGPHatchBrush::GetForegroundColor(TGPColor& Out) const
{
  Out = Color();
  return Ok;
}

TGPStatus TGPHatchBrush::GetBackgroundColor(TGPColor& Out) const
{
  Out = BackColor();
  return Ok;
}

TGPTextureBrush::TGPTextureBrush(const TGPImage* Image, TGPWrapMode Mode) : FWrap(Mode)
{
  if (!Image || Image->Pixels().isNull()) {
    // A texture brush over a null image keeps the object usable by later calls; the failure is
    // told only through the status.
    Adopt(TGPBrush::Texture(QImage(), 255));
    lastResult = InvalidParameter;
    return;
  }
  Adopt(TGPBrush::Texture(Image->Pixels(), 255));
}

TGPTextureBrush::TGPTextureBrush(const TGPImage* Image, TGPWrapMode Mode, const TGPRectF& Rect) : FWrap(Mode)
{
  // Rounds outwards to whole pixels, so that partly covered ones are included: x 0.5 with width 2
  // spans 0.5 to 2.5 and becomes pixels 0 to 2, a width of 3. The containment test below uses this
  // grown rectangle, so a fractional part at the very edge of the image can be refused.
  const QRect Part = QRectF(Rect.X, Rect.Y, Rect.Width, Rect.Height).toAlignedRect();
  if (!Image || Image->Pixels().isNull() || !Image->Pixels().rect().contains(Part) || Part.isEmpty()) {
    Adopt(TGPBrush::Texture(QImage(), 255));
    lastResult = InvalidParameter;
    return;
  }
  Adopt(TGPBrush::Texture(Image->Pixels().copy(Part), 255));
}

TGPStatus TGPTextureBrush::SetWrapMode(TGPWrapMode Value)
{
  FWrap = Value;
  return Ok;
}

std::unique_ptr<TGPImage> TGPTextureBrush::GetImage() const
{
  const QImage* I = TextureImage();
  // The result is a new bitmap owned by the caller. Without a texture it is built from a null
  // image and so already holds InvalidParameter, which SetStatus does not clear when lastResult is
  // Ok.
  auto Out = std::make_unique<TGPBitmap>(I ? *I : QImage());
  Out->SetStatus(lastResult);
  return Out;
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& P1, const TGPPointF& P2, TGPColor Color1,
                                               TGPColor Color2)
{
  // Along the line from P1 to P2: the rectangle they span, at the line's
  // angle.
  const QRectF R = QRectF(GPObjPoint(P1), GPObjPoint(P2)).normalized();
  // Takes the direction from the original points, because normalized() above has lost which end
  // was first. From (0,0) to (10,10) the angle is 45 degrees, and from (10,10) to (0,0) it is -135
  // over the same rectangle.
  const double Angle = std::atan2(P2.Y - P1.Y, P2.X - P1.X) * 180.0 / M_PI;
  // A horizontal or vertical line spans a rectangle without area, so the missing side is widened
  // to 1: (0,0) to (10,0) gives 10 by 1. Two equal points give 1 by 1, and the check below still
  // marks the brush as failed.
  Adopt(TGPBrush::Linear(R.isEmpty() ? R.adjusted(0, 0, R.width() > 0 ? 0 : 1, R.height() > 0 ? 0 : 1) : R, Color1,
                         Color2, float(Angle)));
  if (P1.X == P2.X && P1.Y == P2.Y)
    lastResult = OutOfMemory;
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& Rect, TGPColor Color1, TGPColor Color2,
                                               TGPLinearGradientMode Mode)
{
  Adopt(TGPBrush::Linear(QRectF(Rect.X, Rect.Y, Rect.Width, Rect.Height), Color1, Color2, Mode));
  // The brush is adopted even for a rectangle without area, and the status alone tells the caller.
  // Negative sizes are refused like zero ones; they are not normalized here.
  if (Rect.Width <= 0 || Rect.Height <= 0)
    lastResult = OutOfMemory;
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& Rect, TGPColor Color1, TGPColor Color2, float Angle)
{
  Adopt(TGPBrush::Linear(QRectF(Rect.X, Rect.Y, Rect.Width, Rect.Height), Color1, Color2, Angle));
  if (Rect.Width <= 0 || Rect.Height <= 0)
    lastResult = OutOfMemory;
}

TGPStatus TGPLinearGradientBrush::SetGammaCorrection(bool Value)
{
  FGamma = Value;
  return Ok;
}

TGPStatus TGPLinearGradientBrush::SetInterpolationColors(const TGPColor* Colors, const float* Positions, int32_t Count)
{
  // Both arrays must hold Count entries, since the spans below are built from the bare pointers
  // without any other length to check against.
  if (!Colors || !Positions || Count <= 0)
    return SetStatus(InvalidParameter);
  TGPBrush::SetInterpolationColors(std::span<const TGPColor>(Colors, size_t(Count)),
                                   std::span<const float>(Positions, size_t(Count)));
  return Ok;
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath* Path)
{
  const QPainterPath P = Path ? Path->PainterPath() : QPainterPath();
  // A null path becomes an empty one, so the base brush is set up in either case before Rebuild
  // adds the colours to it.
  Adopt(TGPBrush::PathGradient(P));
  // The point count is taken once and is later the upper limit for SetSurroundColors; changes to
  // the path after this do not reach the brush.
  FPointCount = Path ? Path->GetPointCount() : 0;
  if (!Path || FPointCount == 0)
    lastResult = InvalidParameter;
  Rebuild();
}

// Runs after each change of the centre or surround colours and replaces the whole colour ramp. A
// ramp given earlier through SetInterpolationColors is therefore lost when SetCenterColor or
// SetSurroundColors is called.
void TGPPathGradientBrush::Rebuild()
{
  // Surround colours blend towards the centre colour; several surround
  // colours meet at the boundary as their mean.
  TGPColor Edge = 0xFFFFFFFF;
  // Averages the four bytes of the colours separately, alpha included, with the fraction dropped.
  // 0xFFFF0000 and 0xFF0000FF give 0xFF7F007F, as 255 / 2 is 127. With no surround colours the
  // edge stays opaque white.
  if (!FSurround.empty()) {
    uint32_t Sum[4] = {};
    for (TGPColor C : FSurround)
      for (int k = 0; k < 4; ++k)
        Sum[k] += (C >> (8 * k)) & 0xFF;
    Edge = 0;
    for (int k = 0; k < 4; ++k)
      Edge |= (Sum[k] / FSurround.size()) << (8 * k);
  }
  const TGPColor Colors[2] = {Edge, FCenter};
  // Position 0 is the boundary and position 1 the centre, so the order of Colors must match.
  const float Positions[2] = {0.0f, 1.0f};
  TGPBrush::SetInterpolationColors(Colors, Positions);
}

TGPStatus TGPPathGradientBrush::SetCenterColor(TGPColor Value)
{
  FCenter = Value;
  Rebuild();
  return Ok;
}

TGPStatus TGPPathGradientBrush::GetCenterColor(TGPColor& Out) const
{
  Out = FCenter;
  return Ok;
}

TGPStatus TGPPathGradientBrush::SetCenterPoint(const TGPPointF& Value)
{
  TGPBrush::SetCenterPoint(GPObjPoint(Value));
  return Ok;
}

TGPStatus TGPPathGradientBrush::SetCenterPoint(const TGPPoint& Value)
{
  TGPBrush::SetCenterPoint(QPointF(Value.X, Value.Y));
  return Ok;
}

TGPStatus TGPPathGradientBrush::GetCenterPoint(TGPPointF& Out) const
{
  const QPointF C = CenterPoint();
  Out = TGPPointF{float(C.x()), float(C.y())};
  return Ok;
}

int32_t TGPPathGradientBrush::GetPointCount() const { return FPointCount; }

TGPStatus TGPPathGradientBrush::SetWrapMode(TGPWrapMode) { return Ok; }
TGPStatus TGPPathGradientBrush::SetGammaCorrection(bool) { return Ok; }

TGPStatus TGPPathGradientBrush::SetInterpolationColors(const TGPColor* Colors, const float* Positions, int32_t Count)
{
  if (!Colors || !Positions || Count <= 0)
    return SetStatus(InvalidParameter);
  TGPBrush::SetInterpolationColors(std::span<const TGPColor>(Colors, size_t(Count)),
                                   std::span<const float>(Positions, size_t(Count)));
  return Ok;
}

// Count is the room in Colors on entry and the number of colours written on success. When the room
// is too small nothing is written and Count keeps its value.
TGPStatus TGPPathGradientBrush::GetSurroundColors(TGPColor* Colors, int32_t& Count) const
{
  if (!Colors)
    return InvalidParameter;
  // Before any surround colour is set the brush reports one entry, the white that Rebuild uses as
  // its default edge.
  const int32_t Have = FSurround.empty() ? 1 : int32_t(FSurround.size());
  if (Have <= 0 || Have > Count)
    return InsufficientBuffer;
  if (FSurround.empty())
    Colors[0] = 0xFFFFFFFF;
  else
    std::copy(FSurround.begin(), FSurround.end(), Colors);
  Count = Have;
  return Ok;
}

TGPStatus TGPPathGradientBrush::SetSurroundColors(const TGPColor* Colors, int32_t& Count)
{
  // There can be at most as many surround colours as the path had points. The brush keeps its
  // former colours when the call is refused.
  if (!Colors || FPointCount <= 0 || FPointCount < Count || Count <= 0)
    return SetStatus(InvalidParameter);
  FSurround.assign(Colors, Colors + Count);
  Rebuild();
  return Ok;
}

// --- text ---------------------------------------------------------------------------------

TGPFontFamily::TGPFontFamily() = default;

TGPFontCollection::TGPFontCollection(bool Private) : FPrivate(Private) {}

TGPFontCollection::~TGPFontCollection() = default;

// Only a private collection accepts fonts. Any Exception raised while reading, whatever its cause,
// is reported as FileNotFound.
TGPStatus TGPFontCollection::AddFontFile(const String& FileName)
{
  if (!FPrivate)
    return SetStatus(InvalidParameter);
  QByteArray Data;
  try {
    Data = ReadRegularFile(FileName, MaxFontFileSize);
  } catch (const Exception&) {
    return SetStatus(FileNotFound);
  }
  return AddFontData(Data);
}

TGPStatus TGPFontCollection::AddMemoryFont(const void* Memory, int32_t Length)
{
  if (!FPrivate || !Memory || Length <= 0)
    return SetStatus(InvalidParameter);
  // This QByteArray constructor copies the bytes, so the caller's memory need not outlive the
  // call.
  return AddFontData(QByteArray(static_cast<const char*>(Memory), Length));
}

TGPStatus TGPFontCollection::AddFontData(const QByteArray& Data)
{
  // Qt registers the font for the whole application, not for this object. What makes the
  // collection private is FFamilies, the list that FamilyOf and GetFamilyCount consult.
  const int Id = QFontDatabase::addApplicationFontFromData(Data);
  if (Id < 0)
    return SetStatus(UnknownImageFormat);
  // One font file can bring several families, and several files can share one. A family already
  // listed in any letter case is skipped, so that adding regular and bold files of the same family
  // counts it once.
  for (const QString& Family : QFontDatabase::applicationFontFamilies(Id))
    if (FamilyOf(Family).isEmpty())
      FFamilies.push_back(Family);
  return Ok;
}

int32_t TGPFontCollection::GetFamilyCount() const
{
  return FPrivate ? int32_t(FFamilies.size()) : int32_t(QFontDatabase::families().size());
}

// Returns the family name to use, or an empty string when there is none. An installed collection
// maps the name through FontFamilyFor and then asks Qt whether the result exists; a private one
// compares only with its own list and returns the spelling stored there.
String TGPFontCollection::FamilyOf(const String& Name) const
{
  if (!FPrivate) {
    const String Family = FontFamilyFor(Name);
    return !Family.isEmpty() && QFontDatabase::hasFamily(Family) ? Family : String();
  }
  for (const String& F : FFamilies)
    if (F.compare(Name, Qt::CaseInsensitive) == 0)
      return F;
  return String();
}

TGPStatus TGPFontCollection::SetStatus(TGPStatus S) { return KeepFailure(lastResult, S); }
TGPStatus TGPFontCollection::GetLastStatus() { return TakeStatus(lastResult); }

TGPFontFamily::TGPFontFamily(const String& Name, const TGPFontCollection* Collection)
{
  // Stands in for the collection when the caller gives none, so both cases take the same lookup.
  // On failure FName is left unset and FStatus says why.
  const TGPFontCollection Installed;
  const String Family = (Collection ? Collection : &Installed)->FamilyOf(Name);
  if (Family.isEmpty()) {
    FStatus = FontFamilyNotFound;
    return;
  }
  FName = Family;
}

const TGPFontFamily* TGPFontFamily::GenericSansSerif()
{
  // Built at the first call and kept until the program ends. The caller gets a pointer to a shared
  // object and must not delete it.
  static const TGPFontFamily F(QStringLiteral("Arial"));
  return &F;
}

const TGPFontFamily* TGPFontFamily::GenericSerif()
{
  static const TGPFontFamily F(QStringLiteral("Times New Roman"));
  return &F;
}

const TGPFontFamily* TGPFontFamily::GenericMonospace()
{
  static const TGPFontFamily F(QStringLiteral("Courier New"));
  return &F;
}

TGPStatus TGPFontFamily::SetStatus(TGPStatus S) { return KeepFailure(FStatus, S); }
TGPStatus TGPFontFamily::GetLastStatus() { return TakeStatus(FStatus); }

TGPFont::TGPFont(const TGPFontFamily* Family, float EmSize, int32_t Style, TGPUnit Unit)
{
  // Make runs before the checks so that FFont exists even for a failed font; QtFont dereferences
  // it without a test.
  Make(Family, EmSize, Style, Unit);
  if (!Family || !Family->IsAvailable())
    lastResult = Family ? FontFamilyNotFound : InvalidParameter;
  else if (EmSize <= 0)
    lastResult = InvalidParameter;
}

TGPFont::TGPFont(const String& FamilyName, float EmSize, int32_t Style, TGPUnit Unit,
                 const TGPFontCollection* Collection)
{
  const TGPFontFamily Family(FamilyName, Collection);
  if (Family.IsAvailable()) {
    Make(&Family, EmSize, Style, Unit);
    lastResult = EmSize > 0 ? Ok : InvalidParameter;
  } else {
    // An unknown name still gives a font that can draw, in the generic sans serif family, while
    // the status reports FontFamilyNotFound. The caller can tell the substitute only by that
    // status.
    Make(TGPFontFamily::GenericSansSerif(), EmSize, Style, Unit);
    lastResult = FontFamilyNotFound;
  }
}

TGPFont::~TGPFont() = default;

// Fills in all the font's fields and creates the QFont. The requested size and unit are stored as
// given; only the QFont receives the size converted to points.
void TGPFont::Make(const TGPFontFamily* Family, float EmSize, int32_t Style, TGPUnit Unit)
{
  FFamily = Family ? Family->FamilyName() : String();
  FSize = EmSize;
  FStyle = Style;
  FUnit = Unit;
  FFont = std::make_unique<QFont>(FFamily);
  // Sized for 96 dots per inch, the resolution of the devices drawn on.
  double Points = EmSize;
  // There are 72 points to the inch, so each unit is first expressed in inches. Half an inch gives
  // 36 points, 25.4 millimetres give 72, and 300 document units give 72. The remaining units count
  // as pixels at 96 to the inch, so 16 gives 12 points.
  switch (Unit) {
  case UnitPoint:
    break;
  case UnitInch:
    Points = EmSize * 72.0;
    break;
  case UnitMillimeter:
    Points = EmSize * 72.0 / 25.4;
    break;
  case UnitDocument:
    Points = EmSize * 72.0 / 300.0;
    break;
  default:
    Points = EmSize * 72.0 / 96.0;
    break;
  }
  // Qt ignores a point size that is not above zero, which would leave its default size in place;
  // such sizes become 1 point instead.
  FFont->setPointSizeF(Points > 0 ? Points : 1);
  FFont->setBold(Style & FontStyleBold);
  FFont->setItalic(Style & FontStyleItalic);
  FFont->setUnderline(Style & FontStyleUnderline);
  FFont->setStrikeOut(Style & FontStyleStrikeout);
}

const QFont& TGPFont::QtFont() const { return *FFont; }
TGPStatus TGPFont::SetStatus(TGPStatus S) { return KeepFailure(lastResult, S); }
TGPStatus TGPFont::GetLastStatus() { return TakeStatus(lastResult); }

TGPStringFormat::TGPStringFormat(int32_t FormatFlags, uint16_t /*Language*/) : FFlags(FormatFlags) {}

// Copies the settings together with the source's status, so a copy of a failed format is failed
// too. The source's own status is read directly and not cleared.
TGPStringFormat::TGPStringFormat(const TGPStringFormat* Format)
{
  if (!Format) {
    lastError = InvalidParameter;
    return;
  }
  FFlags = Format->FFlags;
  FAlign = Format->FAlign;
  FLineAlign = Format->FLineAlign;
  FTrimming = Format->FTrimming;
  FHotkey = Format->FHotkey;
  lastError = Format->lastError;
}

TGPStatus TGPStringFormat::SetFormatFlags(int32_t Value)
{
  FFlags = Value;
  return Ok;
}

TGPStatus TGPStringFormat::SetAlignment(TGPStringAlignment Value)
{
  // Values past the last known alignment are refused and the current one stays. The setters for
  // line alignment, trimming and hotkey prefix follow the same rule.
  if (Value > StringAlignmentFar)
    return SetStatus(InvalidParameter);
  FAlign = Value;
  return Ok;
}

TGPStatus TGPStringFormat::SetLineAlignment(TGPStringAlignment Value)
{
  if (Value > StringAlignmentFar)
    return SetStatus(InvalidParameter);
  FLineAlign = Value;
  return Ok;
}

TGPStatus TGPStringFormat::SetTrimming(TGPStringTrimming Value)
{
  if (Value > StringTrimmingEllipsisPath)
    return SetStatus(InvalidParameter);
  FTrimming = Value;
  return Ok;
}

TGPStatus TGPStringFormat::SetHotkeyPrefix(TGPHotkeyPrefix Value)
{
  if (Value > HotkeyPrefixHide)
    return SetStatus(InvalidParameter);
  FHotkey = Value;
  return Ok;
}

TGPStatus TGPStringFormat::SetStatus(TGPStatus S) { return KeepFailure(lastError, S); }
TGPStatus TGPStringFormat::GetLastStatus() { return TakeStatus(lastError); }

// --- geometry ---------------------------------------------------------------------------

TGPGraphicsPath::TGPGraphicsPath(TGPFillMode Mode) : FPath(std::make_unique<QPainterPath>()), FMode(Mode) {}

TGPGraphicsPath::TGPGraphicsPath(const TGPPointF* Points, const uint8_t* Types, int32_t Count, TGPFillMode Mode)
    : TGPGraphicsPath(Mode)
{
  // The low three bits of a type byte give the kind of point: 0 starts a figure, 1 ends a line, 3
  // belongs to a curve. The top bit closes the figure at that point.
  constexpr uint8_t Kind = 0x07, Close = 0x80;
  // Bad data empties the path completely, so that a caller never sees the figures read before the
  // error. FClosedEnds and FOpen must be cleared along with the path, since they describe its
  // elements.
  const auto Fail = [this] {
    *FPath = QPainterPath();
    FClosedEnds.clear();
    FOpen = false;
    lastResult = InvalidParameter;
  };
  if (!Points || !Types || Count < 0) {
    Fail();
    return;
  }
  for (int32_t I = 0; I < Count; ++I) {
    const QPointF P = GPObjPoint(Points[I]);
    switch (Types[I] & Kind) {
    case 0:
      FPath->moveTo(P);
      break;
    case 1:
      // A line needs a point to begin from, so it cannot come first; the curve case below tests
      // the same.
      if (I == 0) {
        Fail();
        return;
      }
      FPath->lineTo(P);
      break;
    case 3:
      // The first of three: the segment ends at the third.
      if (I == 0 || I + 2 >= Count || (Types[I + 1] & Kind) != 3 || (Types[I + 2] & Kind) != 3 || (Types[I] & Close) ||
          (Types[I + 1] & Close)) {
        Fail();
        return;
      }
      FPath->cubicTo(P, GPObjPoint(Points[I + 1]), GPObjPoint(Points[I + 2]));
      // Steps to the third point of the curve; the loop adds the last step. Types[I] in the close
      // test below then means the end of the curve, the only one of the three where a close mark
      // is accepted.
      I += 2;
      break;
    default: {
      Fail();
      return;
    }
    }
    FOpen = true;
    if (Types[I] & Close) {
      FPath->closeSubpath();
      EndClosedFigure();
    }
  }
}

TGPGraphicsPath::~TGPGraphicsPath() = default;

// Call this right after the Qt path has closed a figure. It stores the index of the last element,
// which is how Flatten later knows where to put the close mark, and clears FOpen so that the next
// line or curve starts a new figure.
void TGPGraphicsPath::EndClosedFigure()
{
  FOpen = false;
  if (FPath->elementCount() > 0)
    FClosedEnds.push_back(int32_t(FPath->elementCount()) - 1);
}

// Turns the Qt elements into GDI+ points and type bytes; either output may be null. A rectangle is
// five elements in Qt, the last a line back to the start, and comes out as four points with the
// types 0, 1, 1 and 0x81. Both outputs skip the same elements, so their counts agree.
void TGPGraphicsPath::Flatten(std::vector<TGPPointF>* Points, std::vector<uint8_t>* Types) const
{
  const int32_t N = int32_t(FPath->elementCount());
  int32_t Start = 0;
  for (int32_t I = 0; I < N; ++I) {
    const QPainterPath::Element E = FPath->elementAt(I);
    if (E.isMoveTo())
      Start = I;
    // FClosedEnds holds element indices, so the elements before a recorded end must never be
    // removed or reordered.
    const bool ClosedHere = std::find(FClosedEnds.begin(), FClosedEnds.end(), I) != FClosedEnds.end();
    // A closed figure's line back to its start is the close mark, not a
    // point of its own.
    if (ClosedHere && E.isLineTo() && I > Start && QPointF(E) == QPointF(FPath->elementAt(Start))) {
      // The mark moves to the point before, since the returning line is dropped.
      if (Types && !Types->empty())
        Types->back() |= 0x80;
      continue;
    }
    if (Points)
      Points->push_back(TGPPointF{float(E.x), float(E.y)});
    // Every element of a curve, control point or end, becomes kind 3. An ellipse ends in a curve
    // element, not a line, so that point is kept and carries the mark itself as 0x83.
    if (Types)
      Types->push_back(uint8_t((E.isMoveTo() ? 0 : E.isLineTo() ? 1 : 3) | (ClosedHere ? 0x80 : 0)));
  }
}

// Counts by flattening, as the Qt element count would include the closing lines. This is the
// number GetPathPoints and GetPathTypes demand as Count.
int32_t TGPGraphicsPath::GetPointCount() const
{
  std::vector<uint8_t> Types;
  Flatten(nullptr, &Types);
  return int32_t(Types.size());
}

TGPStatus TGPGraphicsPath::GetPathPoints(TGPPointF* Points, int32_t Count) const
{
  std::vector<TGPPointF> All;
  Flatten(&All, nullptr);
  // Count must match exactly; a larger buffer is refused as well as a smaller one. Nothing is
  // written on failure.
  if (!Points || Count != int32_t(All.size()))
    return InvalidParameter;
  std::copy(All.begin(), All.end(), Points);
  return Ok;
}

TGPStatus TGPGraphicsPath::GetPathTypes(uint8_t* Types, int32_t Count) const
{
  std::vector<uint8_t> All;
  Flatten(nullptr, &All);
  if (!Types || Count != int32_t(All.size()))
    return InvalidParameter;
  std::copy(All.begin(), All.end(), Types);
  return Ok;
}

TGPStatus TGPGraphicsPath::AddLine(float X1, float Y1, float X2, float Y2)
{
  // A line continues the open figure, joined to its end.
  if (!FOpen)
    FPath->moveTo(X1, Y1);
  else if (FPath->currentPosition() != QPointF(X1, Y1))
    FPath->lineTo(X1, Y1);
  // When the new start differs from the current end, the line above has already bridged the gap.
  // Lines from (0,0) to (5,0) and then (5,5) to (0,5) therefore give one figure of four points.
  FPath->lineTo(X2, Y2);
  FOpen = true;
  return Ok;
}

TGPStatus TGPGraphicsPath::AddLines(const TGPPoint* Points, int32_t Count)
{
  if (!Points || Count < 2)
    return SetStatus(InvalidParameter);
  // Every line after the first starts where the last one ended, so AddLine adds no second copy of
  // the shared points. If a figure is open, the first line joins it.
  for (int32_t i = 1; i < Count; ++i)
    AddLine(float(Points[i - 1].X), float(Points[i - 1].Y), float(Points[i].X), float(Points[i].Y));
  return Ok;
}

TGPStatus TGPGraphicsPath::AddRectangle(const TGPRectF& Rect)
{
  FPath->addRect(QRectF(Rect.X, Rect.Y, Rect.Width, Rect.Height));
  // A rectangle is a closed figure of its own. The call records its end and makes sure a following
  // AddLine does not attach to it.
  EndClosedFigure();
  return Ok;
}

TGPStatus TGPGraphicsPath::AddRectangle(const TGPRect& Rect)
{
  FPath->addRect(QRectF(Rect.X, Rect.Y, Rect.Width, Rect.Height));
  EndClosedFigure();
  return Ok;
}

TGPStatus TGPGraphicsPath::AddArc(float X, float Y, float Width, float Height, float StartAngle, float SweepAngle)
{
  // FOpen is handed over as it was before the arc, to tell whether there is a figure to continue,
  // and is set only afterwards. AddCurve keeps the same order.
  GPAddArc(*FPath, QRectF(X, Y, Width, Height), StartAngle, SweepAngle, FOpen);
  FOpen = true;
  return Ok;
}

TGPStatus TGPGraphicsPath::AddEllipse(float X, float Y, float Width, float Height)
{
  FPath->addEllipse(QRectF(X, Y, Width, Height));
  EndClosedFigure();
  return Ok;
}

TGPStatus TGPGraphicsPath::AddPie(float X, float Y, float Width, float Height, float StartAngle, float SweepAngle)
{
  GPAddPie(*FPath, QRectF(X, Y, Width, Height), StartAngle, SweepAngle);
  EndClosedFigure();
  return Ok;
}

TGPStatus TGPGraphicsPath::AddPolygon(const TGPPointF* Points, int32_t Count)
{
  if (!Points || Count < 3)
    return SetStatus(InvalidParameter);
  QPolygonF Poly;
  for (int32_t i = 0; i < Count; ++i)
    Poly << GPObjPoint(Points[i]);
  FPath->addPolygon(Poly);
  // addPolygon draws only from point to point; closeSubpath adds the line back to the first one
  // when the points do not already end there. The end is recorded after that, so that the index
  // covers the added line.
  FPath->closeSubpath();
  EndClosedFigure();
  return Ok;
}

TGPStatus TGPGraphicsPath::AddPolygon(const TGPPoint* Points, int32_t Count)
{
  if (!Points || Count < 3)
    return SetStatus(InvalidParameter);
  // Converts to floating point and leaves the rest to the other overload, so both polygons are
  // closed and recorded in the same way.
  std::vector<TGPPointF> F(static_cast<size_t>(Count));
  for (int32_t i = 0; i < Count; ++i)
    F[i] = TGPPointF{float(Points[i].X), float(Points[i].Y)};
  return AddPolygon(F.data(), Count);
}

TGPStatus TGPGraphicsPath::AddCurve(const TGPPointF* Points, int32_t Count)
{
  if (!Points || Count < 2)
    return SetStatus(InvalidParameter);
  std::vector<QPointF> P;
  for (int32_t i = 0; i < Count; ++i)
    P.push_back(GPObjPoint(Points[i]));
  GPAddCurve(*FPath, P, 0.5f, false, FOpen);
  FOpen = true;
  return Ok;
}

TGPStatus TGPGraphicsPath::AddCurve(const TGPPoint* Points, int32_t Count, float Tension)
{
  if (!Points || Count < 2)
    return SetStatus(InvalidParameter);
  std::vector<QPointF> P;
  for (int32_t i = 0; i < Count; ++i)
    P.push_back(QPointF(Points[i].X, Points[i].Y));
  GPAddCurve(*FPath, P, Tension, false, FOpen);
  FOpen = true;
  return Ok;
}

TGPStatus TGPGraphicsPath::AddBezier(const TGPPointF& P1, const TGPPointF& P2, const TGPPointF& P3, const TGPPointF& P4)
{
  // Same joining rule as AddLine: start a figure when none is open, otherwise bridge to P1 if the
  // path is not there yet.
  if (!FOpen)
    FPath->moveTo(GPObjPoint(P1));
  else if (FPath->currentPosition() != GPObjPoint(P1))
    FPath->lineTo(GPObjPoint(P1));
  FPath->cubicTo(GPObjPoint(P2), GPObjPoint(P3), GPObjPoint(P4));
  FOpen = true;
  return Ok;
}

// Adds the outlines of the text at the upper left corner of Layout; its width and height are not
// used, so nothing is wrapped or clipped to it. EmSize counts in pixels, and a negative Length
// takes the whole text.
TGPStatus TGPGraphicsPath::AddString(const String& Text, int32_t Length, const TGPFontFamily* Family, int32_t Style,
                                     float EmSize, const TGPRectF& Layout, const TGPStringFormat* /*Format*/)
{
  if (!Family || !Family->IsAvailable())
    return SetStatus(InvalidParameter);
  const TGPFont Font(Family, EmSize, Style, UnitPixel);
  const int32_t From = int32_t(FPath->elementCount());
  TGPGraphics::AddString(*FPath, Length < 0 ? Text : Text.left(Length), Font.QtFont(), QPointF(Layout.X, Layout.Y));
  // Every outline of a glyph is a closed figure.
  const int32_t To = int32_t(FPath->elementCount());
  // An outline ends just before the next move or at the end of the path. With From 0, To 9 and a
  // second move at element 5, the ends recorded are 4 and 8. Text that adds no elements leaves the
  // loop without a turn.
  for (int32_t I = From + 1; I <= To; ++I)
    if (I == To || FPath->elementAt(I).isMoveTo())
      FClosedEnds.push_back(I - 1);
  FOpen = false;
  return Ok;
}

TGPStatus TGPGraphicsPath::CloseFigure()
{
  // A figure already closed (or none) stays as it is.
  if (!FOpen)
    return Ok;
  FPath->closeSubpath();
  EndClosedFigure();
  return Ok;
}

TGPStatus TGPGraphicsPath::Reset()
{
  *FPath = QPainterPath();
  FClosedEnds.clear();
  FOpen = false;
  return Ok;
}

// The matrix is applied to the outline first and the pen width added after, so the pen is not
// scaled by the matrix. Half the width goes to each side: a 10 by 10 square at the origin with a
// pen of 4 gives (-2,-2) and a size of 14 by 14.
TGPStatus TGPGraphicsPath::GetBounds(TGPRectF& Bounds, const TGPMatrix* Matrix, const TGPPen* Pen) const
{
  QPainterPath P = Matrix ? Matrix->Transform().map(*FPath) : *FPath;
  QRectF R = P.boundingRect();
  if (Pen && Pen->Width() > 0)
    R.adjust(-Pen->Width() / 2, -Pen->Width() / 2, Pen->Width() / 2, Pen->Width() / 2);
  Bounds = TGPRectF{float(R.x()), float(R.y()), float(R.width()), float(R.height())};
  return Ok;
}

// The fill mode is put on a copy, so callers such as TGPRegion and the path gradient brush get a
// path that already knows how it is filled.
QPainterPath TGPGraphicsPath::PainterPath() const
{
  QPainterPath P = *FPath;
  P.setFillRule(FMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  return P;
}

TGPStatus TGPGraphicsPath::SetStatus(TGPStatus S) { return KeepFailure(lastResult, S); }
TGPStatus TGPGraphicsPath::GetLastStatus() { return TakeStatus(lastResult); }

TGPRegion::TGPRegion(const TGPRectF& Rect) : FArea(std::make_unique<QPainterPath>())
{
  FArea->addRect(QRectF(Rect.X, Rect.Y, Rect.Width, Rect.Height));
}

TGPRegion::TGPRegion(const TGPGraphicsPath* Path) : FArea(std::make_unique<QPainterPath>())
{
  if (Path)
    *FArea = Path->PainterPath();
  else
    lastResult = InvalidParameter;
}

TGPRegion::~TGPRegion() = default;

// The region is held as one path, and the area to remove is cut out of it by Qt's path
// subtraction, which respects the fill rule set by PainterPath.
TGPStatus TGPRegion::Exclude(const TGPGraphicsPath* Path)
{
  if (!Path)
    return SetStatus(InvalidParameter);
  *FArea = FArea->subtracted(Path->PainterPath());
  return Ok;
}

TGPStatus TGPRegion::Union(const TGPRegion* Region)
{
  if (!Region)
    return SetStatus(InvalidParameter);
  *FArea = FArea->united(Region->PainterPath());
  return Ok;
}

TGPStatus TGPRegion::SetStatus(TGPStatus S) { return KeepFailure(lastResult, S); }
TGPStatus TGPRegion::GetLastStatus() { return TakeStatus(lastResult); }

TGPMatrix::TGPMatrix() : FMatrix(std::make_unique<QTransform>()) {}

TGPMatrix::TGPMatrix(float M11, float M12, float M21, float M22, float DX, float DY)
    : FMatrix(std::make_unique<QTransform>(M11, M12, M21, M22, DX, DY))
{
}

// Finds the transform that carries Rect onto a parallelogram. Points must hold three entries: the
// images of the upper left, upper right and lower left corners.
TGPMatrix::TGPMatrix(const TGPRectF& Rect, const TGPPointF* Points) : FMatrix(std::make_unique<QTransform>())
{
  // A rectangle without width or height cannot be stretched onto anything; the matrix then stays
  // the identity.
  if (!Points || Rect.Width == 0 || Rect.Height == 0) {
    lastResult = InvalidParameter;
    return;
  }
  const QPolygonF From({QPointF(Rect.X, Rect.Y), QPointF(Rect.X + Rect.Width, Rect.Y),
                        QPointF(Rect.X + Rect.Width, Rect.Y + Rect.Height), QPointF(Rect.X, Rect.Y + Rect.Height)});
  const QPointF P0 = GPObjPoint(Points[0]), P1 = GPObjPoint(Points[1]), P2 = GPObjPoint(Points[2]);
  // The fourth corner follows from the other three. For (0,0), (20,0) and (0,30) it is (20,30), so
  // a 10 by 10 rectangle at the origin is scaled by 2 and 3. The corners must be listed in the
  // same order as in From.
  const QPolygonF To({P0, P1, P1 + (P2 - P0), P2});
  if (!QTransform::quadToQuad(From, To, *FMatrix))
    lastResult = InvalidParameter;
}

TGPMatrix::~TGPMatrix() = default;

// Returns null instead of a copy while a failure is pending, so the caller must test the result.
// The status is only looked at here, not cleared.
std::unique_ptr<TGPMatrix> TGPMatrix::Clone()
{
  if (lastResult != Ok)
    return nullptr;
  auto M = std::make_unique<TGPMatrix>();
  *M->FMatrix = *FMatrix;
  return M;
}

TGPStatus TGPMatrix::GetElements(float* Elements) const
{
  if (!Elements)
    return InvalidParameter;
  const QTransform& T = *FMatrix;
  // The order is the one SetElements takes, so an array from here can be passed back entry by
  // entry.
  const float E[6] = {float(T.m11()), float(T.m12()), float(T.m21()), float(T.m22()), float(T.dx()), float(T.dy())};
  std::copy(E, E + 6, Elements);
  return Ok;
}

TGPStatus TGPMatrix::SetElements(float M11, float M12, float M21, float M22, float DX, float DY)
{
  *FMatrix = QTransform(M11, M12, M21, M22, DX, DY);
  return Ok;
}

TGPStatus TGPMatrix::Reset() { return SetElements(1, 0, 0, 1, 0, 0); }
float TGPMatrix::OffsetX() const { return float(FMatrix->dx()); }
float TGPMatrix::OffsetY() const { return float(FMatrix->dy()); }

// Qt multiplies points from the left, so the left factor acts first. Prepend puts the step before
// what the matrix already does, any other order after it. On a matrix that scales by 2, a
// translation of 5 takes x 1 to 12 when prepended and to 7 when appended.
void TGPMatrix::Apply(const QTransform& Step, TGPMatrixOrder Order)
{
  *FMatrix = Order == MatrixOrderPrepend ? Step * *FMatrix : *FMatrix * Step;
}

TGPStatus TGPMatrix::Multiply(const TGPMatrix* Matrix, TGPMatrixOrder Order)
{
  if (!Matrix)
    return SetStatus(InvalidParameter);
  Apply(Matrix->Transform(), Order);
  return Ok;
}

TGPStatus TGPMatrix::Translate(float DX, float DY, TGPMatrixOrder Order)
{
  Apply(QTransform::fromTranslate(DX, DY), Order);
  return Ok;
}

TGPStatus TGPMatrix::Scale(float SX, float SY, TGPMatrixOrder Order)
{
  Apply(QTransform::fromScale(SX, SY), Order);
  return Ok;
}

TGPStatus TGPMatrix::Rotate(float Angle, TGPMatrixOrder Order)
{
  QTransform R;
  R.rotate(Angle);
  Apply(R, Order);
  return Ok;
}

// Moves the centre to the origin, rotates and moves it back. Appended steps act in the order they
// are called, while prepended ones act in reverse, which is why the two branches call the
// translations the other way round.
TGPStatus TGPMatrix::RotateAt(float Angle, const TGPPointF& Center, TGPMatrixOrder Order)
{
  if (Order == MatrixOrderAppend) {
    Translate(-Center.X, -Center.Y, Order);
    Rotate(Angle, Order);
    Translate(Center.X, Center.Y, Order);
  } else {
    Translate(Center.X, Center.Y, Order);
    Rotate(Angle, Order);
    Translate(-Center.X, -Center.Y, Order);
  }
  return Ok;
}

TGPStatus TGPMatrix::Shear(float SX, float SY, TGPMatrixOrder Order)
{
  // With these places in the matrix x becomes x + SX * y and y becomes y + SY * x.
  Apply(QTransform(1, SY, SX, 1, 0, 0), Order);
  return Ok;
}

TGPStatus TGPMatrix::Invert()
{
  bool Invertible = false;
  const QTransform I = FMatrix->inverted(&Invertible);
  // A matrix that cannot be inverted is left as it was, and the failure is recorded.
  if (!Invertible)
    return SetStatus(InvalidParameter);
  *FMatrix = I;
  return Ok;
}

TGPStatus TGPMatrix::TransformPoints(TGPPointF* Points, int32_t Count) const
{
  if (!Points || Count <= 0)
    return InvalidParameter;
  for (int32_t i = 0; i < Count; ++i) {
    const QPointF P = FMatrix->map(GPObjPoint(Points[i]));
    Points[i] = TGPPointF{float(P.x()), float(P.y())};
  }
  return Ok;
}

TGPStatus TGPMatrix::TransformVectors(TGPPointF* Points, int32_t Count) const
{
  if (!Points || Count <= 0)
    return InvalidParameter;
  // Vectors have a direction and a length but no place, so the translation is left out. Under a
  // pure shift by 5 the vector (1,0) stays (1,0), where TransformPoints would give (6,0).
  const QTransform Linear(FMatrix->m11(), FMatrix->m12(), FMatrix->m21(), FMatrix->m22(), 0, 0);
  for (int32_t i = 0; i < Count; ++i) {
    const QPointF P = Linear.map(GPObjPoint(Points[i]));
    Points[i] = TGPPointF{float(P.x()), float(P.y())};
  }
  return Ok;
}

bool TGPMatrix::IsInvertible() const { return FMatrix->isInvertible(); }
bool TGPMatrix::IsIdentity() const { return FMatrix->isIdentity(); }
TGPStatus TGPMatrix::SetStatus(TGPStatus S) { return KeepFailure(lastResult, S); }
TGPStatus TGPMatrix::GetLastStatus() { return TakeStatus(lastResult); }

// --- pictures ---------------------------------------------------------------------------

namespace {

// Maps the name reported by the decoder to a format, with both common spellings for JPEG and TIFF.
// The comparison is exact, so names must be lower case; LoadBytes treats ifUndefined as a failed
// load.
TGPImageFormat GPFormatOf(const QByteArray& ReaderFormat)
{
  static const struct {
    const char* Name;
    TGPImageFormat Format;
  } Formats[] = {{"png", ifPNG},  {"jpeg", ifJPEG}, {"jpg", ifJPEG}, {"gif", ifGIF}, {"bmp", ifBMP}, {"tiff", ifTIFF},
                 {"tif", ifTIFF}, {"ico", ifIcon},  {"cur", ifIcon}, {"emf", ifEMF}, {"wmf", ifWMF}};
  for (const auto& F : Formats)
    if (ReaderFormat == F.Name)
      return F.Format;
  return ifUndefined;
}

int32_t GPPixelFormatOf(const QImage& I)
{
  if (I.isNull())
    return 0;
  // The order of the tests matters. An indexed image can report an alpha channel because of its
  // palette, and a premultiplied one always does, so both must be caught before the general alpha
  // test.
  if (I.format() == QImage::Format_Indexed8)
    return PixelFormat8bppIndexed;
  if (I.format() == QImage::Format_Mono || I.format() == QImage::Format_MonoLSB)
    return PixelFormat1bppIndexed;
  if (I.format() == QImage::Format_ARGB32_Premultiplied)
    return PixelFormat32bppPARGB;
  if (I.hasAlphaChannel())
    return PixelFormat32bppARGB;
  if (I.depth() == 24)
    return PixelFormat24bppRGB;
  return PixelFormat32bppRGB;
}

// Null means that GPEncode has no Qt writer for this format and must refuse it.
const char* GPWriterFormat(TGPImageFormat Format)
{
  switch (Format) {
  case ifBMP:
  case ifMemoryBMP:
    return "bmp";
  case ifJPEG:
    return "jpeg";
  case ifPNG:
    return "png";
  default:
    return nullptr;
  }
}

bool GPFrameFormat(TGPImageFormat Format, TFrameFormat& Out)
{
  // Out is set only when the result is true, so callers may read it only then.
  if (Format != ifTIFF && Format != ifGIF)
    return false;
  Out = Format == ifTIFF ? ffTIFF : ffGIF;
  return true;
}

// Looks through all parameters, as the flag may stand anywhere in the list. No list counts as no
// flag.
bool GPHasSaveFlag(const TGPEncoderParameters* Params, TGPEncoderValue Value)
{
  if (!Params)
    return false;
  for (const TGPEncoderParameter& P : Params->Parameter)
    if (P.Guid == EncoderSaveFlag && P.Value == Value)
      return true;
  return false;
}

// Image in Format: the frame encoder for the formats of several frames,
// Qt's writers for the others.
TGPStatus GPEncode(const QImage& Image, TGPImageFormat Format, QByteArray& Out)
{
  if (Image.isNull())
    return InvalidParameter;
  TFrameFormat Frames;
  // A single picture in one of these formats goes through the same encoder as a list of one frame.
  if (GPFrameFormat(Format, Frames))
    return EncodeFrames(Frames, {Image}, Out) ? Ok : GenericError;
  const char* W = GPWriterFormat(Format);
  if (!W)
    return InvalidParameter;
  QBuffer Buf;
  Buf.open(QIODevice::WriteOnly);
  QImageWriter Writer(&Buf, W);
  if (!Writer.write(Image))
    return GenericError;
  // Copied only after the writer has succeeded, so a failed write leaves Out as it was.
  Out = Buf.data();
  return Ok;
}

// Written beside the file and put in its place once whole: a failed write
// leaves the old picture as it was.
TGPStatus GPWriteFile(const String& FileName, const QByteArray& Bytes)
{
  return ReplaceFileContent(FileName, Bytes) ? Ok : Win32Error;
}

TGPStatus GPWriteStream(TStream* Stream, const QByteArray& Bytes)
{
  // A short write counts as a failure, although the bytes already written remain in the stream.
  return Stream->Write(Bytes.constData(), int32_t(Bytes.size())) == Bytes.size() ? Ok : Win32Error;
}

} // namespace

// The file of several frames that Save began: where it goes and the frames
// so far.
struct TGPImage::TFrameFile {
  TFrameFormat Format;
  String FileName;
  // Not owned. Null means that FileName is the target; otherwise the stream has to live until the
  // frames are flushed, which can be as late as the image's destructor.
  TStream* Stream = nullptr;
  // All frames stay in memory until the flush, because the encoder takes them together.
  std::vector<QImage> Frames;
};

TGPImage::TGPImage() : FImage(std::make_unique<QImage>()) {}

// Delegates to the default constructor first, so FImage is a valid null picture even when reading
// fails; the other methods rely on FImage being there.
TGPImage::TGPImage(const String& FileName, bool) : TGPImage()
{
  QByteArray Data;
  try {
    Data = ReadRegularFile(FileName, MaxGraphicFileSize);
  } catch (const Exception&) {
    lastResult = FileNotFound;
    return;
  }
  LoadBytes(Data);
}

TGPImage::TGPImage(TStream* Stream, bool) : TGPImage()
{
  if (!Stream) {
    lastResult = InvalidParameter;
    return;
  }
  // Reads from the current position to the end, not from the start of the stream. An empty rest or
  // one above the limit is refused before any memory is taken for it.
  const int64_t Left = Stream->Size() - Stream->Position();
  if (Left <= 0 || Left > MaxMemoryStreamSize) {
    lastResult = UnknownImageFormat;
    return;
  }
  QByteArray Bytes(qsizetype(Left), '\0');
  const int32_t Got = Stream->Read(Bytes.data(), int32_t(Left));
  // A read can deliver less than asked. Only the bytes received are decoded, and a negative result
  // counts as none, so the zero filling never reaches the decoder.
  Bytes.truncate(std::max(Got, 0));
  LoadBytes(Bytes);
}

TGPImage::~TGPImage()
{
  // A file begun and never flushed is written with what it has: the
  // caller can no longer be told, and a partial file beats an empty one.
  if (FFrames)
    FlushFrames();
}

// Shared by the file and stream constructors. The picture and its formats are set only when the
// bytes decode and their format is known; otherwise the image stays null with UnknownImageFormat.
void TGPImage::LoadBytes(const QByteArray& Bytes)
{
  QImage I;
  QByteArray Kind;
  String Why;
  const bool Decoded = DecodePicture(Bytes, I, Kind, Why);
  const TGPImageFormat Format = GPFormatOf(Kind);
  if (!Decoded || Format == ifUndefined) {
    lastResult = UnknownImageFormat;
    return;
  }
  FFormat = Format;
  FPixelFormat = GPPixelFormatOf(I);
  *FImage = std::move(I);
}

uint32_t TGPImage::GetWidth() const { return uint32_t(std::max(FImage->width(), 0)); }
uint32_t TGPImage::GetHeight() const { return uint32_t(std::max(FImage->height(), 0)); }
int32_t TGPImage::GetPixelFormat() const { return FImage->isNull() ? 0 : FPixelFormat; }

std::unique_ptr<TGPImage> TGPImage::GetThumbnailImage(uint32_t Width, uint32_t Height)
{
  // Zero keeps the picture's own size on that side, independently of the other: a 200 by 100
  // picture with Width 50 and Height 0 gives 50 by 100. The proportions are not preserved, and
  // each requested side is capped at 65535.
  const int W = Width ? int(std::min<uint32_t>(Width, 65535)) : FImage->width();
  const int H = Height ? int(std::min<uint32_t>(Height, 65535)) : FImage->height();
  auto Out = std::make_unique<TGPBitmap>(
      FImage->isNull() ? QImage() : FImage->scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  // Passes on a pending failure of the source. The InvalidParameter that a null picture causes in
  // the new bitmap survives an Ok here.
  Out->SetStatus(lastResult);
  return Out;
}

TGPStatus TGPImage::RotateFlip(TGPRotateFlipType Type)
{
  if (FImage->isNull())
    return SetStatus(InvalidParameter);
  const int Quarter = Type & 3;
  if (Type >= RotateNoneFlipX)
    *FImage = FImage->mirrored(true, false);
  if (Quarter) {
    QTransform R;
    R.rotate(90.0 * Quarter);
    *FImage = FImage->transformed(R);
  }
  return Ok;
}

TGPStatus TGPImage::Save(const String& FileName, TGPImageFormat Format, const TGPEncoderParameters* Params)
{
  return SaveTo(FileName, nullptr, Format, Params);
}

TGPStatus TGPImage::Save(TStream* Stream, TGPImageFormat Format, const TGPEncoderParameters* Params)
{
  if (!Stream)
    return SetStatus(InvalidParameter);
  return SaveTo(String(), Stream, Format, Params);
}

// Common to both Save methods; Stream decides the target and FileName counts only when it is null.
// A single picture is encoded fully in memory before anything is written, so an encoding error
// leaves the target untouched.
TGPStatus TGPImage::SaveTo(const String& FileName, TStream* Stream, TGPImageFormat Format,
                           const TGPEncoderParameters* Params)
{
  // A new Save ends the file still being collected, so its frames are written before the new one
  // begins. A failure of that flush is kept in lastResult but does not stop this save.
  if (FFrames)
    FlushFrames();
  TFrameFormat Frames;
  // Needs both the flag and a format that can hold several frames. With the flag but another
  // format, such as PNG, the picture is saved at once like any other.
  if (GPHasSaveFlag(Params, EncoderValueMultiFrame) && GPFrameFormat(Format, Frames)) {
    if (FImage->isNull())
      return SetStatus(InvalidParameter);
    // A place that cannot take the file is told by Save, as when the
    // encoder opens it; the file itself is written only when complete.
    if (!Stream && !CanReplaceFile(FileName))
      return SetStatus(Win32Error);
    // Nothing is written yet: the current picture becomes the first frame, and SaveAdd or the next
    // Save or the destructor writes the file.
    FFrames = std::make_unique<TFrameFile>(TFrameFile{Frames, FileName, Stream, {*FImage}});
    return Ok;
  }
  QByteArray Bytes;
  const TGPStatus S = GPEncode(*FImage, Format, Bytes);
  if (S != Ok)
    return SetStatus(S);
  return SetStatus(Stream ? GPWriteStream(Stream, Bytes) : GPWriteFile(FileName, Bytes));
}

TGPStatus TGPImage::SaveAdd(const TGPImage* Image, const TGPEncoderParameters* Params)
{
  if (!Image || Image->Pixels().isNull())
    return SetStatus(InvalidParameter);
  // Frames can be added only between a Save with the multi-frame flag and the flush that ends it.
  if (!FFrames)
    return SetStatus(WrongState);
  FFrames->Frames.push_back(Image->Pixels());
  // Either flag writes the file with this frame included; without one the frame just waits with
  // the others.
  if (GPHasSaveFlag(Params, EncoderValueLastFrame) || GPHasSaveFlag(Params, EncoderValueFlush))
    return FlushFrames();
  return Ok;
}

TGPStatus TGPImage::SaveAdd(const TGPEncoderParameters* Params)
{
  // This overload adds no picture and only ends the file, so any call without the flush flag is
  // refused.
  if (!GPHasSaveFlag(Params, EncoderValueFlush))
    return SetStatus(InvalidParameter);
  if (!FFrames)
    return SetStatus(WrongState);
  return FlushFrames();
}

// FFrames must not be null; the callers test it. Taking it out first ends the sequence whatever
// happens next, so after a failed write a further SaveAdd gives WrongState and the destructor does
// not try again.
TGPStatus TGPImage::FlushFrames()
{
  const std::unique_ptr<TFrameFile> F = std::move(FFrames);
  QByteArray Bytes;
  if (!EncodeFrames(F->Format, F->Frames, Bytes))
    return SetStatus(GenericError);
  return SetStatus(F->Stream ? GPWriteStream(F->Stream, Bytes) : GPWriteFile(F->FileName, Bytes));
}

TGPStatus TGPImage::SetStatus(TGPStatus S) { return KeepFailure(lastResult, S); }
TGPStatus TGPImage::GetLastStatus() { return TakeStatus(lastResult); }

TGPBitmap::TGPBitmap(TStream* Stream, bool UseEmbeddedColorManagement) : TGPImage(Stream, UseEmbeddedColorManagement) {}

std::unique_ptr<TGPBitmap> TGPBitmap::FromStream(TStream* Stream, bool UseEmbeddedColorManagement)
{
  return std::make_unique<TGPBitmap>(Stream, UseEmbeddedColorManagement);
}

// The pixels are stored as 32 bit ARGB whatever Format says; Format is only remembered for
// GetPixelFormat. The fill is needed because a new QImage of a given size starts with undefined
// contents.
TGPBitmap::TGPBitmap(int32_t Width, int32_t Height, int32_t Format)
{
  if (Width <= 0 || Height <= 0 || Width > 32767 || Height > 32767) {
    lastResult = InvalidParameter;
    return;
  }
  *FImage = QImage(Width, Height, QImage::Format_ARGB32);
  FImage->fill(Qt::transparent);
  FFormat = ifMemoryBMP;
  FPixelFormat = Format;
}

TGPBitmap::TGPBitmap(const QImage& Image)
{
  *FImage = Image.convertToFormat(QImage::Format_ARGB32);
  FFormat = Image.isNull() ? ifUndefined : ifMemoryBMP;
  // Taken from the converted image, so every bitmap made from a valid QImage reports 32 bit ARGB,
  // even if the source was indexed.
  FPixelFormat = GPPixelFormatOf(*FImage);
  if (Image.isNull())
    lastResult = InvalidParameter;
}

TGPStatus TGPBitmap::GetHBITMAP(TGPColor Background, QImage& Out) const
{
  if (FImage->isNull())
    return InvalidParameter;
  Out = QImage(FImage->size(), QImage::Format_RGB32);
  // The alpha of Background is ignored: 0x00FFFFFF gives opaque white. The picture is then drawn
  // over it, so transparent pixels show the background and half transparent ones a blend.
  Out.fill(QColor::fromRgba(Background | 0xFF000000u));
  QPainter P(&Out);
  P.drawImage(0, 0, *FImage);
  return Ok;
}

TGPStatus TGPBitmap::GetPixel(int32_t X, int32_t Y, TGPColor& Color) const
{
  // No position is valid in a null image, so this test covers that case as well.
  if (!FImage->valid(X, Y))
    return InvalidParameter;
  Color = FImage->pixelColor(X, Y).rgba();
  return Ok;
}

TGPStatus TGPBitmap::SetPixel(int32_t X, int32_t Y, TGPColor Color)
{
  if (!FImage->valid(X, Y))
    return SetStatus(InvalidParameter);
  FImage->setPixelColor(X, Y, QColor::fromRgba(Color));
  return Ok;
}

// --- image attributes ---------------------------------------------------------------------

TGPImageAttributes::TGPImageAttributes() = default;

std::unique_ptr<TGPImageAttributes> TGPImageAttributes::Clone() const
{
  return std::make_unique<TGPImageAttributes>(*this);
}

TGPImageAttributes::TAdjust& TGPImageAttributes::Of(TGPColorAdjustType Type)
{
  // A type beyond the last slot is limited to it and so shares its settings, which keeps the index
  // inside FAdjust.
  return FAdjust[std::min<int>(Type, ColorAdjustTypeCount - 1)];
}

// Switches off matrix, threshold, gamma and channel and empties the remap table. The colour key
// and the no-op mark stay; Reset is the call that restores everything in the slot.
TGPStatus TGPImageAttributes::SetToIdentity(TGPColorAdjustType Type)
{
  TAdjust& A = Of(Type);
  A.HasMatrix = A.HasThreshold = A.HasGamma = A.HasChannel = false;
  A.Remap.clear();
  return Ok;
}

TGPStatus TGPImageAttributes::Reset(TGPColorAdjustType Type)
{
  Of(Type) = TAdjust();
  return Ok;
}

TGPStatus TGPImageAttributes::SetColorMatrix(const TGPColorMatrix& Matrix, TGPColorMatrixFlags Flags,
                                             TGPColorAdjustType Type)
{
  return SetColorMatrices(Matrix, nullptr, Flags, Type);
}

TGPStatus TGPImageAttributes::ClearColorMatrix(TGPColorAdjustType Type)
{
  Of(Type).HasMatrix = false;
  return Ok;
}

TGPStatus TGPImageAttributes::SetColorMatrices(const TGPColorMatrix& Color, const TGPColorMatrix* Gray,
                                               TGPColorMatrixFlags Flags, TGPColorAdjustType Type)
{
  // The separate gray matrix is required only for the flag that uses it; with other flags a null
  // Gray is accepted and a default matrix stored.
  if (Flags > ColorMatrixFlagsAltGray || (Flags == ColorMatrixFlagsAltGray && !Gray))
    return SetStatus(InvalidParameter);
  TAdjust& A = Of(Type);
  A.HasMatrix = true;
  A.Matrix = Color;
  A.MatrixFlags = Flags;
  A.GrayMatrix = Gray ? *Gray : TGPColorMatrix();
  return Ok;
}

TGPStatus TGPImageAttributes::ClearColorMatrices(TGPColorAdjustType Type) { return ClearColorMatrix(Type); }

TGPStatus TGPImageAttributes::SetOutputChannel(TGPColorChannelFlags Channel, TGPColorAdjustType Type)
{
  if (Channel >= ColorChannelFlagsLast)
    return SetStatus(InvalidParameter);
  Of(Type).HasChannel = true;
  Of(Type).Channel = Channel;
  return Ok;
}

TGPStatus TGPImageAttributes::ClearOutputChannel(TGPColorAdjustType Type)
{
  Of(Type).HasChannel = false;
  return Ok;
}

TGPStatus TGPImageAttributes::SetOutputChannelColorProfile(const String& ProfileName, TGPColorAdjustType)
{
  return ProfileName.isEmpty() ? SetStatus(InvalidParameter) : Ok;
}

TGPStatus TGPImageAttributes::ClearOutputChannelColorProfile(TGPColorAdjustType) { return Ok; }

TGPStatus TGPImageAttributes::SetThreshold(float Threshold, TGPColorAdjustType Type)
{
  Of(Type).HasThreshold = true;
  Of(Type).Threshold = Threshold;
  return Ok;
}

TGPStatus TGPImageAttributes::ClearThreshold(TGPColorAdjustType Type)
{
  Of(Type).HasThreshold = false;
  return Ok;
}

TGPStatus TGPImageAttributes::SetGamma(float Gamma, TGPColorAdjustType Type)
{
  // Written as a negated comparison so that a NaN is refused too, which Gamma <= 0 would let
  // through.
  if (!(Gamma > 0))
    return SetStatus(InvalidParameter);
  Of(Type).HasGamma = true;
  Of(Type).Gamma = Gamma;
  return Ok;
}

TGPStatus TGPImageAttributes::ClearGamma(TGPColorAdjustType Type)
{
  Of(Type).HasGamma = false;
  return Ok;
}

TGPStatus TGPImageAttributes::SetNoOp(TGPColorAdjustType Type)
{
  // Only sets a mark: the other adjustments stay stored and take effect again after ClearNoOp.
  Of(Type).NoOp = true;
  return Ok;
}

TGPStatus TGPImageAttributes::ClearNoOp(TGPColorAdjustType Type)
{
  Of(Type).NoOp = false;
  return Ok;
}

TGPStatus TGPImageAttributes::SetColorKey(TGPColor Low, TGPColor High, TGPColorAdjustType Type)
{
  // The bounds are stored as given. AdjustColor compares each channel inclusively, so a low value
  // above the high one for any channel matches no colour.
  TAdjust& A = Of(Type);
  A.HasKey = true;
  A.KeyLow = Low;
  A.KeyHigh = High;
  return Ok;
}

TGPStatus TGPImageAttributes::ClearColorKey(TGPColorAdjustType Type)
{
  Of(Type).HasKey = false;
  return Ok;
}

TGPStatus TGPImageAttributes::SetRemapTable(const TGPColorMap* Map, int32_t Count, TGPColorAdjustType Type)
{
  if (!Map || Count <= 0)
    return SetStatus(InvalidParameter);
  Of(Type).Remap.assign(Map, Map + Count);
  return Ok;
}

TGPStatus TGPImageAttributes::ClearRemapTable(TGPColorAdjustType Type)
{
  Of(Type).Remap.clear();
  return Ok;
}

TGPStatus TGPImageAttributes::SetBrushRemapTable(const TGPColorMap* Map, int32_t Count)
{
  return SetRemapTable(Map, Count, ColorAdjustTypeBrush);
}

TGPStatus TGPImageAttributes::ClearBrushRemapTable() { return ClearRemapTable(ColorAdjustTypeBrush); }

TGPStatus TGPImageAttributes::SetWrapMode(TGPWrapMode Mode, TGPColor, bool)
{
  FWrap = Mode;
  return Ok;
}

// Picks one complete set of adjustments. A slot with anything set replaces the default slot
// entirely and is not merged with it: a bitmap gamma alone hides a default matrix, and a bitmap
// no-op switches the default adjustments off.
const TGPImageAttributes::TAdjust& TGPImageAttributes::InForce(TGPColorAdjustType Type) const
{
  const TAdjust& Own = FAdjust[std::min<int>(Type, ColorAdjustTypeCount - 1)];
  const bool OwnSet = Own.NoOp || Own.HasMatrix || Own.HasThreshold || Own.HasGamma || Own.HasKey ||
                      !Own.Remap.empty() || Own.HasChannel;
  return OwnSet ? Own : FAdjust[ColorAdjustTypeDefault];
}

// Applies the adjustments to one colour in a fixed order: remap, matrix, threshold, gamma, colour
// key, output channel. Each step works on the result of the one before, so the key, for example,
// is compared with the colour after gamma.
TGPColor TGPImageAttributes::AdjustColor(TGPColor P, const TAdjust& A)
{
  if (A.NoOp)
    return P;
  // The match is on the full value, alpha included. Stopping at the first match keeps a new colour
  // from being remapped again by a later entry.
  for (const TGPColorMap& M : A.Remap)
    if (P == M.OldColor) {
      P = M.NewColor;
      break;
    }
  // Tested after the remap, so it is the new colour that decides whether the gray rules apply.
  const bool Gray = qRed(P) == qGreen(P) && qGreen(P) == qBlue(P);
  const TGPColorMatrix* Matrix = nullptr;
  if (A.HasMatrix && !(Gray && A.MatrixFlags == ColorMatrixFlagsSkipGrays))
    Matrix = Gray && A.MatrixFlags == ColorMatrixFlagsAltGray ? &A.GrayMatrix : &A.Matrix;
  if (Matrix) {
    // The colour is a row vector with a constant 1 as fifth entry, so the matrix's last row adds a
    // fixed amount. With an identity matrix and 0.2 in that row for red, red 100 becomes 0.392 +
    // 0.2 = 0.592, which is 151. Results are limited to 0 to 1 before scaling back.
    const float In[5] = {qRed(P) / 255.f, qGreen(P) / 255.f, qBlue(P) / 255.f, qAlpha(P) / 255.f, 1.f};
    float Out[4];
    for (int c = 0; c < 4; ++c) {
      float V = 0;
      for (int r = 0; r < 5; ++r)
        V += In[r] * Matrix->M[r][c];
      Out[c] = std::clamp(V, 0.f, 1.f);
    }
    P = qRgba(int(std::lround(Out[0] * 255)), int(std::lround(Out[1] * 255)), int(std::lround(Out[2] * 255)),
              int(std::lround(Out[3] * 255)));
  }
  if (A.HasThreshold) {
    // The comparison is strict: a threshold of 0.5 gives 128, so 128 turns to 0 and 129 to 255.
    // Alpha is kept.
    const int T = int(std::lround(A.Threshold * 255));
    P = qRgba(qRed(P) > T ? 255 : 0, qGreen(P) > T ? 255 : 0, qBlue(P) > T ? 255 : 0, qAlpha(P));
  }
  if (A.HasGamma) {
    // Works on the channel scaled to 0 to 1, so 0 and 255 stay fixed. With a gamma of 2 the value
    // 64 becomes 16.
    auto G = [&](int V) { return int(std::lround(std::pow(V / 255.0, double(A.Gamma)) * 255)); };
    P = qRgba(G(qRed(P)), G(qGreen(P)), G(qBlue(P)), qAlpha(P));
  }
  if (A.HasKey) {
    auto Between = [](int V, int Lo, int Hi) { return V >= Lo && V <= Hi; };
    // All three channels must lie within their ranges; alpha plays no part. A match becomes fully
    // transparent.
    if (Between(qRed(P), GetRed(A.KeyLow), GetRed(A.KeyHigh)) &&
        Between(qGreen(P), GetGreen(A.KeyLow), GetGreen(A.KeyHigh)) &&
        Between(qBlue(P), GetBlue(A.KeyLow), GetBlue(A.KeyHigh)))
      P = 0;
  }
  if (A.HasChannel) {
    const int C = 255 - qRed(P), M = 255 - qGreen(P), Y = 255 - qBlue(P);
    // Black is the part shared by all three inks and is taken out of them. Pure red has C 0, M
    // 255, Y 255 and K 0, so the magenta channel gives V 0, black, and the cyan channel 255,
    // white.
    const int K = std::min({C, M, Y});
    const int Ink[] = {C - K, M - K, Y - K, K};
    const int V = 255 - Ink[A.Channel];
    P = qRgba(V, V, V, qAlpha(P));
  }
  return P;
}

TGPStatus TGPImageAttributes::GetAdjustedPalette(TGPColorPalette& Palette, TGPColorAdjustType Type) const
{
  if (Palette.Entries.empty() || Type >= ColorAdjustTypeCount)
    return InvalidParameter;
  const TAdjust& A = InForce(Type);
  // Changes the palette in place, with the same rule for falling back to the default slot as for
  // bitmaps.
  for (TGPColor& C : Palette.Entries)
    C = AdjustColor(C, A);
  return Ok;
}

QImage TGPImageAttributes::Adjusted(const QImage& Image) const
{
  // Bitmaps take their own adjustments when any is set, else the default
  // ones.
  const TAdjust& A = InForce(ColorAdjustTypeBitmap);
  // With nothing to do, the picture is returned in its own format; otherwise the result is ARGB32.
  if (A.NoOp || Image.isNull())
    return Image;
  QImage I = Image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < I.height(); ++y) {
    auto* Row = reinterpret_cast<QRgb*>(I.scanLine(y));
    for (int x = 0; x < I.width(); ++x)
      Row[x] = AdjustColor(Row[x], A);
  }
  return I;
}

TGPStatus TGPImageAttributes::SetStatus(TGPStatus S) { return KeepFailure(lastResult, S); }
TGPStatus TGPImageAttributes::GetLastStatus() { return TakeStatus(lastResult); }
