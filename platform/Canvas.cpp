/*
 * Draws lines, shapes, text, pictures, paths and clip regions with the behaviour of a classic
 * device context on top of a QPainter. The setters mostly record state and mark what depends on it
 * as stale; the next drawing call fetches the painter through P, and Shape (pen, brush, raster
 * operation) or Other (plain source-over) brings it up to date. While a path is open, line and
 * shape calls and DeviceTextOut add to the path instead, and the path calls use it up after
 * EndPath. Impl remembers what the painter already holds, so code that alters the painter on its
 * own must call PainterReset afterwards or later primitives draw with the wrong settings.
 */
#include "platform/Canvas.h"
#include "platform/Bitmap.h"
#include "platform/QtConvert.h"
#include "rtl/ScopeGuard.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QHash>
#include <QRegion>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>

namespace {

// R as Qt takes it. A rectangle reaching far past any device is pulled in
// first, which changes nothing on the device: its width and the right
// edge Qt works out must stay within int.
QRect PulledIn(const TRect& R)
{
  // With both edges held within 2^28 of zero, the difference is at most 2^29 and fits in an int. A
  // rectangle from INT32_MIN to INT32_MAX becomes one from -268435456 to 268435456, 536870912
  // wide. The edges are clamped before the subtraction, since the raw difference could overflow.
  constexpr int32_t Far = 1 << 28;
  const int32_t Left = std::clamp(R.Left, -Far, Far), Top = std::clamp(R.Top, -Far, Far);
  return QRect(Left, Top, std::clamp(R.Right, -Far, Far) - Left, std::clamp(R.Bottom, -Far, Far) - Top);
}

// The device's raster operations as the painter's composition modes.
QPainter::CompositionMode CompositionOf(TPenMode M)
{
  // pmNop falls through to the same mode as pmCopy, because "draw nothing" has no composition
  // mode. Callers therefore have to test Nop before they draw.
  switch (M) {
  case pmBlack:
    return QPainter::RasterOp_ClearDestination;
  case pmWhite:
    return QPainter::RasterOp_SetDestination;
  case pmNot:
    return QPainter::RasterOp_NotDestination;
  case pmNotCopy:
    return QPainter::RasterOp_NotSource;
  case pmMergePenNot:
    return QPainter::RasterOp_SourceOrNotDestination;
  case pmMaskPenNot:
    return QPainter::RasterOp_SourceAndNotDestination;
  case pmMergeNotPen:
    return QPainter::RasterOp_NotSourceOrDestination;
  case pmMaskNotPen:
    return QPainter::RasterOp_NotSourceAndDestination;
  case pmMerge:
    return QPainter::RasterOp_SourceOrDestination;
  case pmNotMerge:
    return QPainter::RasterOp_NotSourceAndNotDestination;
  case pmMask:
    return QPainter::RasterOp_SourceAndDestination;
  case pmNotMask:
    return QPainter::RasterOp_NotSourceOrNotDestination;
  case pmXor:
    return QPainter::RasterOp_SourceXorDestination;
  case pmNotXor:
    return QPainter::RasterOp_NotSourceXorDestination;
  case pmNop:
  case pmCopy:
    break;
  }
  return QPainter::CompositionMode_SourceOver;
}

// Dash patterns of the device's cosmetic (one pixel) pens, in pixels.
QList<qreal> CosmeticDashes(TPenStyle S)
{
  // Entries alternate between dash and gap, so psDashDot is 9 on, 6 off, 3 on, 6 off and repeats
  // after 24 pixels. An empty list means the style is drawn solid, which RealizePen relies on.
  switch (S) {
  case psDash:
    return {18, 6};
  case psDot:
    return {3, 3};
  case psDashDot:
    return {9, 6, 3, 6};
  case psDashDotDot:
    return {9, 3, 3, 3, 3, 3};
  case psAlternate:
    return {1, 1};
  default:
    return {};
  }
}

// 8 x 8 hatch patterns, one byte per row, bit 7 = leftmost pixel.
const uint8_t* HatchRows(TBrushStyle S)
{
  static const uint8_t Horizontal[8] = {0, 0, 0, 0, 0, 0, 0, 0xFF};
  static const uint8_t Vertical[8] = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
  static const uint8_t FDiagonal[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
  static const uint8_t BDiagonal[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
  static const uint8_t Cross[8] = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
  static const uint8_t DiagCross[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
  switch (S) {
  case bsHorizontal:
    return Horizontal;
  case bsVertical:
    return Vertical;
  case bsFDiagonal:
    return FDiagonal;
  case bsBDiagonal:
    return BDiagonal;
  case bsCross:
    return Cross;
  case bsDiagCross:
    return DiagCross;
  default:
    return nullptr;
  }
}

// The parametric angle (what the painter takes) of the point where the
// radial at Radial degrees meets an ellipse with half axes Rx, Ry.
double ParametricAngle(double Radial, double Rx, double Ry)
{
  // A point on the ellipse is (Rx cos t, Ry sin t), so the tangent of t is Rx sin T over Ry cos T.
  // With Rx 20, Ry 10 and a radial of 45 degrees this is atan2(2, 1), about 63.4 degrees. Using
  // atan2 keeps the quadrant and copes with a vertical radial; on a circle the direction comes
  // back unchanged.
  const double T = Radial * std::numbers::pi / 180.0;
  return std::atan2(Rx * std::sin(T), Ry * std::cos(T)) * 180.0 / std::numbers::pi;
}

// Rectangle and Ellipse call this for a missing or thin pen, where FigureBox yields whole numbers,
// so the rounding there loses nothing and just selects Qt's integer overloads.
QRect IntBox(const QRectF& B)
{
  return QRect(static_cast<int>(std::lround(B.x())), static_cast<int>(std::lround(B.y())),
               static_cast<int>(std::lround(B.width())), static_cast<int>(std::lround(B.height())));
}

// fmod keeps the sign of A, so a negative remainder is moved up by one turn: -450 leaves -90 and
// ends as 270. Multiples of 360 give 0, which ArcOf takes to mean a full turn.
double NormalizeDegrees(double A)
{
  A = std::fmod(A, 360.0);
  if (A < 0)
    A += 360.0;
  return A;
}

// The result of ArcOf, in the form Qt's arc calls want. Sweep is signed, negative for clockwise,
// and is never 0, since equal directions are turned into 360 or -360. The two points are in device
// coordinates with y growing downwards, and ArcTo uses them to join the arc to the current
// position.
struct TArcGeometry {
  QRectF Box;
  double Start = 0; // parametric degrees, counter-clockwise
  double Sweep = 0;
  QPointF StartPoint;
  QPointF EndPoint;
};

// One entry of the SaveDC stack. It holds settings, not the canvas's pen, brush and font objects:
// a change made to those objects after SaveDC is still there after RestoreDC.
struct TSavedDC {
  QRegion Clip;
  bool HasClip = false;
  bool PainterClipped = false;
  QPainterPath Path;
  bool PathOpen = false;
  bool PathValid = false;
  bool FigureOpen = false;
  TPoint PenPos;
  TColor BkColor = 0;
  int32_t BkMode = 0;
  TColor TextColor = 0;
  int32_t TextAlign = 0;
  int32_t CharExtra = 0;
  int32_t ArcDirection = 0;
  int32_t GraphicsMode = 0;
  // Empty when no pen had been realised and no raster operation set at the time of saving;
  // RestoreDC puts the empty value back and it then reads as pmCopy.
  std::optional<TPenMode> Rop;
  std::optional<TLogFont> Font;
  bool DCBrushSelected = false;
  bool DCPenSelected = false;
  TColor DCBrushColor = 0;
  TColor DCPenColor = 0;
};

// A text laid out once in a font, kept for drawing it again: cells repeat
// their texts from paint to paint.
struct TLaidOutText {
  // Advance is the plain width in the font's own proportions, without character spacing and before
  // TextStretch, so it can be compared directly with the box DrawText has already narrowed or
  // widened.
  QStaticText Static;
  int32_t Advance = 0;
};
using TLaidOutTexts = QHash<QString, TLaidOutText>;

// A font as the device realised it, with its metrics and its laid-out
// texts; the last few are kept, as painters switch between a handful.
struct TRealizedFont {
  // Metrics and Texts are shared pointers because Impl works on the same objects while the font is
  // current. Texts laid out in that time are thus found again when the font comes back, without
  // copying the table.
  TLogFont Log;
  QFont Font;
  std::shared_ptr<QFontMetrics> Metrics;
  int32_t Ascent = 0, Descent = 0;
  std::shared_ptr<TLaidOutTexts> Texts;
};
// The list is kept in order of use, so a ninth font pushes out the one unused for longest,
// together with its laid-out texts.
constexpr size_t RealizedFontsKept = 8;
// The limit is per font. When it is reached Shaped empties the whole table rather than choosing
// entries to drop.
constexpr qsizetype ShapedTextsKept = 4096;

} // namespace

// State lives here in three stages: what the canvas wants (its own fields, Clip, Rop, LogFont),
// the Qt objects made from that (the Valid flags), and what the painter was last given (the
// OnPainter flags, ClipValid, CompOnPainter). A setter has to clear the flag of the earliest stage
// it affects. Image and External are borrowed from the caller, whereas Own belongs to the canvas.
struct TCanvas::Impl {
  TCanvas* Self = nullptr;
  QImage* Image = nullptr;
  QPainter* External = nullptr;
  int32_t ExtW = 0, ExtH = 0;
  std::unique_ptr<QPainter> Own;

  // Realised pen and brush. Invalid after a change of the canvas objects.
  bool PenValid = false;
  bool PenSelectPending = true; // the canvas pen changed: selecting it sets the raster operation
  bool BrushValid = false;
  QPen QtPen;
  QPen GapPen;         // background colour under dash gaps (opaque mode)
  bool PenNull = true; // nothing is stroked
  bool PenDashed = false;
  int32_t PenWidth = 1;
  bool PenInsideFrame = false;
  QBrush QtBrush;
  bool BrushNull = true;
  bool BrushIsHatch = false;
  std::optional<TPenMode> Rop; // set explicitly or by the last pen selection

  // What the painter holds at the moment.
  // What the painter holds at the moment, so that only changes are sent.
  bool PenOnPainter = false;
  bool BrushOnPainter = false;
  // -1 equals no composition mode, so the next SetComposition is certain to send one.
  int CompOnPainter = -1;
  bool ClipValid = false;

  // Fonts. FontValid: the canvas font was selected since it last changed.
  bool FontValid = false;
  TLogFont LogFont;
  bool HasLogFont = false;
  bool QtFontValid = false;
  QFont QtFont;    // measured with
  QFont DrawnFont; // drawn with: QtFont plus the character spacing
  int32_t DrawnExtra = 0;
  // The painter holds the font drawn for PainterLog and PainterExtra
  // (PainterFontSet): a grid's cells switch between two fonts and back, and
  // setting the painter's font costs more than drawing a short text.
  bool PainterFontSet = false;
  TLogFont PainterLog;
  int32_t PainterExtra = 0;
  std::shared_ptr<QFontMetrics> Metrics;
  int32_t Ascent = 0, Descent = 0;
  std::shared_ptr<TLaidOutTexts> Texts; // of QtFont
  std::vector<TRealizedFont> Realized;  // most recent first

  // HasClip decides how Clip is read. Without it the whole device is drawable; with it, an empty
  // Clip means that nothing is.
  QRegion Clip;
  bool HasClip = false;
  // Set once the painter has had clipping switched on. ApplyClip then has to express "no clip" as
  // a region.
  bool PainterClipped = false;

  QPainterPath Path;
  bool PathValid = false;
  bool FigureOpen = false;

  std::vector<TSavedDC> Saves;
  std::vector<QPoint> Scratch;

  // The drawing layer that last took the painter through SharedPainter;
  // nullptr once the device itself has drawn.
  const void* PainterUser = nullptr;

  // Last hatch texture.
  QImage HatchImage;
  TBrushStyle HatchStyle = bsSolid;
  QRgb HatchFore = 0, HatchBack = 0;
  bool HatchOpaque = false;

  // The way to the painter for the drawing calls. OnChange fires first, before it is known whether
  // anything will show, and so also for a null pen or without a device. The result is nullptr when
  // neither a painter is attached nor a usable image is bound, and callers must test for that.
  QPainter* P()
  {
    if (Self->OnChange)
      Self->OnChange(Self);
    if (PainterUser)
      TakeBackPainter();
    if (External)
      return External;
    // The painter on a bound image is opened at the first drawing and stays open until Release. A
    // new painter has Qt's default state, so everything recorded about the previous one is
    // forgotten here.
    if (!Own && Image && !Image->isNull()) {
      Own = std::make_unique<QPainter>(Image);
      Own->setRenderHint(QPainter::Antialiasing, false);
      Own->setRenderHint(QPainter::TextAntialiasing, true);
      Own->setRenderHint(QPainter::SmoothPixmapTransform, false);
      PainterClipped = false;
      PainterReset();
    }
    return Own.get();
  }

  // A drawing layer (SharedPainter) drew last: back to the device's own
  // painter settings before the device draws.
  void TakeBackPainter()
  {
    PainterUser = nullptr;
    if (QPainter* Q = External ? External : Own.get()) {
      Q->setRenderHint(QPainter::Antialiasing, false);
      Q->setRenderHint(QPainter::TextAntialiasing, true);
      Q->setRenderHint(QPainter::SmoothPixmapTransform, false);
      // The world transform only: window and viewport are the device's
      // mapping mode (a printer page's), which a drawing layer keeps.
      Q->setWorldTransform(QTransform());
      Q->setOpacity(1.0);
      Q->setBrushOrigin(0, 0);
      // The layer may have switched clipping on or off in the meantime, and ApplyClip needs to
      // know which.
      PainterClipped = Q->hasClipping();
    }
    PainterReset();
  }

  // Forgets what the painter holds, not what the canvas wants: the realised pen, brush and font
  // stay valid and are merely sent again. It is also needed after a save and restore pair, because
  // the restore undoes settings that were recorded as sent in between.
  void PainterReset()
  {
    PainterUser = nullptr;
    PenOnPainter = false;
    BrushOnPainter = false;
    CompOnPainter = -1;
    ClipValid = false;
    PainterFontSet = false;
  }

  int32_t Width() const { return External ? ExtW : (Image ? Image->width() : 0); }
  int32_t Height() const { return External ? ExtH : (Image ? Image->height() : 0); }

  // Realising the pen comes first because a newly selected pen replaces the raster operation.
  // pmCopy stands in when RestoreDC has put back a state saved before any operation was set.
  TPenMode CurrentRop()
  {
    RealizePen();
    return Rop.value_or(pmCopy);
  }

  void RealizePen()
  {
    // Builds QtPen from the first source that applies: the selected DC pen, then the pen's handle,
    // then its plain style, width and colour. The outcome also sets PenNull, PenDashed, PenWidth
    // and PenInsideFrame, which the drawing calls read, so those are meaningful only after this
    // has run.
    if (PenValid)
      return;
    PenValid = true;
    PenOnPainter = false;
    const TPen& Pen = *Self->FPen;
    // Selecting the canvas pen sets the raster operation from its mode.
    if (PenSelectPending) {
      // Only a change of the canvas pen itself leaves this pending. When the pen is rebuilt for
      // another reason, such as a new background colour, an operation chosen with SetRop2
      // survives.
      PenSelectPending = false;
      Rop = Pen.Mode();
    }
    TPenStyle Style;
    int32_t Width;
    TColor Color;
    bool Geometric = false;
    uint8_t Cap = 0, Join = 0;
    std::vector<uint32_t> User;
    if (Self->FDCPenSelected) {
      Style = psSolid;
      Width = 1;
      Color = Self->FDCPenColor;
    } else if (const TPenHandle* H = Pen.Handle()) {
      Style = H->Style;
      Width = H->Width;
      Color = H->Color;
      Geometric = H->Geometric;
      Cap = H->EndCap;
      Join = H->Join;
      User = H->UserStyle;
    } else {
      Style = Pen.Style();
      Width = Pen.Width();
      Color = Pen.Color();
    }
    // Width 0 also counts as one pixel. The value is used as a divisor for dash patterns below, so
    // it must not drop under 1.
    PenWidth = std::max<int32_t>(1, Width);
    PenInsideFrame = Style == psInsideFrame && PenWidth > 1;
    PenNull = Style == psClear || Color == clNone;
    PenDashed = false;
    if (PenNull) {
      QtPen = QPen(Qt::NoPen);
      return;
    }
    QPen Q(ToQColor(Color));
    if (Geometric) {
      Q.setWidth(PenWidth);
      Q.setCapStyle(Cap == 2 ? Qt::FlatCap : Cap == 1 ? Qt::SquareCap : Qt::RoundCap);
      Q.setJoinStyle(Join == 2 ? Qt::MiterJoin : Join == 1 ? Qt::BevelJoin : Qt::RoundJoin);
      if (Style == psUserStyle && !User.empty()) {
        // Dash entries of zero length are dots of one pixel.
        QList<qreal> Pattern;
        // Qt measures dashes in pen widths, hence the division. The pixel given to a zero dash is
        // taken from the gap after it to keep the period: entries 0, 4 become 1, 3, and with a pen
        // 2 wide the pattern is 0.5, 1.5. User is a local copy, so the pen's handle keeps its
        // entries.
        for (size_t i = 0; i < User.size(); ++i) {
          double V = User[i];
          if (i % 2 == 0 && V == 0) {
            V = 1;
            if (i + 1 < User.size() && User[i + 1] > 1)
              User[i + 1] -= 1;
          }
          Pattern.append(V / PenWidth);
        }
        // Qt expects dash and gap in pairs. An odd list has its last entry repeated, so 4, 2, 1
        // becomes 4, 2, 1, 1.
        if (Pattern.size() % 2)
          Pattern.append(Pattern.back());
        Q.setDashPattern(Pattern);
        // The loop shortens only gaps, so the first entry still has its original value here.
        // Square or round ends would lengthen a one pixel dot, so such a pattern gets flat ones.
        if (User[0] == 0)
          Q.setCapStyle(Qt::FlatCap);
        PenDashed = true;
      } else if (Style == psDash || Style == psDot || Style == psDashDot || Style == psDashDotDot) {
        Q.setStyle(Style == psDash      ? Qt::DashLine
                   : Style == psDot     ? Qt::DotLine
                   : Style == psDashDot ? Qt::DashDotLine
                                        : Qt::DashDotDotLine);
        PenDashed = true;
      } else if (Style == psAlternate) {
        // Width 0 makes the pen cosmetic, so the on and off pixels alternate one by one whatever
        // the pen's width or the painter's scale.
        Q.setWidth(0);
        Q.setCapStyle(Qt::FlatCap);
        Q.setDashPattern({1, 1});
        PenDashed = true;
      }
    } else if (PenWidth <= 1 || Style == psAlternate) {
      // A cosmetic pen leaves out the last pixel of a line (and draws
      // nothing for a line of no length).
      Q.setWidth(0);
      Q.setCapStyle(Qt::FlatCap);
      Q.setJoinStyle(Qt::MiterJoin);
      const QList<qreal> Dashes = CosmeticDashes(Style);
      if (!Dashes.isEmpty()) {
        Q.setDashPattern(Dashes);
        PenDashed = true;
      }
    } else {
      // A wide plain pen is solid whatever its style, with round ends.
      Q.setWidth(PenWidth);
      Q.setCapStyle(Qt::RoundCap);
      Q.setJoinStyle(Qt::RoundJoin);
    }
    QtPen = Q;
    // In opaque mode Stroke and Figure draw this solid twin first, so the gaps show the background
    // colour. Because the colour is fixed here, SetBkColor has to invalidate a dashed pen; the
    // mode is tested at drawing time instead.
    if (PenDashed) {
      GapPen = Q;
      GapPen.setStyle(Qt::SolidLine);
      GapPen.setColor(ToQColor(Self->FBkColor));
    }
  }

  const QImage& HatchTexture(TBrushStyle S, QRgb Fore, QRgb Back, bool Opaque)
  {
    // One texture is kept and rebuilt when the style, either colour or the opacity differs. In
    // transparent mode the pixels between the hatch lines are 0, fully see-through. S must be a
    // style HatchRows has rows for, as they are read without a further test.
    if (HatchImage.isNull() || HatchStyle != S || HatchFore != Fore || HatchBack != Back || HatchOpaque != Opaque) {
      HatchImage = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
      const uint8_t* Rows = HatchRows(S);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          HatchImage.setPixel(x, y, (Rows[y] & (0x80 >> x)) ? Fore : (Opaque ? Back : 0));
      HatchStyle = S;
      HatchFore = Fore;
      HatchBack = Back;
      HatchOpaque = Opaque;
    }
    return HatchImage;
  }

  // A bitmap wins over style and colour, then come "nothing", a solid colour and finally a hatch.
  // IsHatch tells the caller that the result depends on the background colour and mode and goes
  // stale with them. RealizeBrush keeps the result; FillRect makes one for a single call.
  QBrush BrushOf(const TBrush& B, bool& Null, bool& IsHatch)
  {
    IsHatch = false;
    Null = false;
    if (B.Bitmap() && B.Bitmap()->ImageData()) {
      return QBrush(*B.Bitmap()->ImageData());
    }
    if (B.Style() == bsClear || B.Color() == clNone) {
      Null = true;
      return QBrush(Qt::NoBrush);
    }
    if (B.Style() == bsSolid)
      return QBrush(ToQColor(B.Color()));
    IsHatch = true;
    const bool Opaque = Self->FBkMode == OPAQUE && Self->FBkColor != clNone;
    return QBrush(HatchTexture(B.Style(), ToQColor(B.Color()).rgba(), ToQColor(Self->FBkColor).rgba(), Opaque));
  }

  void RealizeBrush()
  {
    if (BrushValid)
      return;
    BrushValid = true;
    BrushOnPainter = false;
    // A selected DC brush hides the canvas brush completely, bitmap included.
    if (Self->FDCBrushSelected) {
      BrushNull = Self->FDCBrushColor == clNone;
      BrushIsHatch = false;
      QtBrush = BrushNull ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Self->FDCBrushColor));
      return;
    }
    QtBrush = BrushOf(*Self->FBrush, BrushNull, BrushIsHatch);
  }

  void ApplyClip(QPainter* Q)
  {
    // Nothing is sent while the clip is unchanged, nor when no clip is wanted on a painter that
    // has never clipped.
    if (ClipValid)
      return;
    ClipValid = true;
    // Once a painter has clipped, switching its clipping off makes it ignore
    // every later clip region; "no clip" is the whole device instead.
    if (HasClip) {
      Q->setClipRegion(Clip);
      PainterClipped = true;
    } else if (PainterClipped) {
      Q->setClipRegion(QRegion(0, 0, Width(), Height()));
    }
  }

  // Readies the painter for a line or shape; false when nothing would show.
  QPainter* Shape()
  {
    // The result is nullptr just when there is no painter. A null pen, a null brush or pmNop still
    // gives a painter, so callers test for those. The realising steps must come before the
    // OnPainter tests because they clear those flags, and before the composition because
    // RealizePen may change Rop.
    QPainter* Q = P();
    if (!Q)
      return nullptr;
    RealizePen();
    RealizeBrush();
    ApplyClip(Q);
    if (!PenOnPainter) {
      Q->setPen(QtPen);
      PenOnPainter = true;
    }
    if (!BrushOnPainter) {
      Q->setBrush(QtBrush);
      // Patterns are laid from the device's origin.
      if (QtBrush.style() == Qt::TexturePattern && Q->brushOrigin() != QPointF(0, 0))
        Q->setBrushOrigin(0, 0);
      BrushOnPainter = true;
    }
    SetComposition(Q, CompositionOf(Rop.value_or(pmCopy)));
    return Q;
  }

  // Readies the painter for fills, text and pictures (no raster operation).
  QPainter* Other()
  {
    // The painter's pen and brush are left as they are. A caller that sets a pen of its own must
    // clear PenOnPainter, or the next line would be drawn with that pen.
    QPainter* Q = P();
    if (!Q)
      return nullptr;
    ApplyClip(Q);
    SetComposition(Q, QPainter::CompositionMode_SourceOver);
    return Q;
  }

  void SetComposition(QPainter* Q, QPainter::CompositionMode M)
  {
    if (CompOnPainter != int(M)) {
      Q->setCompositionMode(M);
      CompOnPainter = int(M);
    }
  }

  bool Nop() { return CurrentRop() == pmNop; }

  // A thin solid line along a row or a column as the fill of the pixels
  // the painter's cosmetic pen would set: from the lower end up to, not
  // including, the higher one, whichever way it is drawn. Grids draw two
  // such lines per cell, and the painter's stroke of each costs more than
  // the cell's text. False (nothing drawn) where the fill would not set the
  // same pixels to the same colour: another pen or raster operation, a
  // colour seen through, a painter that smooths or scales.
  bool FillAxisLine(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
  {
    // Exactly one coordinate must agree: if both do it is a point, if neither it is a slanted
    // line.
    if ((X0 == X1) == (Y0 == Y1))
      return false;
    // What Shape readies for a stroke, but the pen and brush on the
    // painter: a fill takes its colour from the call.
    QPainter* Q = P();
    // True tells LineTo that the line is dealt with. Without a device, with a null pen or with
    // pmNop there is nothing to draw, and stroking must not be tried either.
    if (!Q)
      return true;
    RealizePen();
    if (PenNull || Nop())
      return true;
    // Only in pixels: a recording (a metafile, a printer's page) keeps the
    // line as a line.
    if (!Q->paintEngine() || Q->paintEngine()->type() != QPaintEngine::Raster)
      return false;
    // The fill replaces the stroke only for an opaque, solid pen of width 0 in copy mode. A
    // geometric pen is not cosmetic here even when it is one pixel wide, so it goes the long way.
    if (PenDashed || !QtPen.isCosmetic() || QtPen.widthF() != 0 || QtPen.style() != Qt::SolidLine ||
        QtPen.color().alpha() != 255 || CurrentRop() != pmCopy || Q->testRenderHint(QPainter::Antialiasing))
      return false;
    ApplyClip(Q);
    SetComposition(Q, QPainter::CompositionMode_SourceOver);
    // The world and the window's mapping both: a page drawn to scale maps
    // its coordinates by the window alone.
    const QTransform T = Q->combinedTransform();
    // A whole-pixel shift moves the fill and the line alike. Scaling, rotation or a fractional
    // offset could round them to different pixels.
    if (T.type() > QTransform::TxTranslate || T.dx() != std::floor(T.dx()) || T.dy() != std::floor(T.dy()))
      return false;
    // In 64 bits: the ends may lie anywhere in the integer range.
    const int64_t Low = X0 == X1 ? std::min(Y0, Y1) : std::min(X0, X1);
    const int64_t High = X0 == X1 ? std::max(Y0, Y1) : std::max(X0, X1);
    const int64_t Across = X0 == X1 ? X0 : Y0;
    // Half the integer range, 1073741823, on either side of zero keeps the largest length at
    // 2147483646, which still fits in an int when High - Low is narrowed below.
    const int64_t Limit = std::numeric_limits<int32_t>::max() / 2;
    if (Low < -Limit || High > Limit || Across < -Limit || Across > Limit)
      return false;
    const int L = static_cast<int>(Low), Len = static_cast<int>(High - Low), A = static_cast<int>(Across);
    // A line from (5, 10) to (5, 2) has Low 2 and High 10 and fills column 5 from row 2, 8 pixels
    // high: rows 2 to 9. Row 10 is left out although the line starts there.
    Q->fillRect(X0 == X1 ? QRect(A, L, 1, Len) : QRect(L, A, Len, 1), QtPen.color());
    return true;
  }

  // Strokes a line figure, gaps of dashed pens first in opaque mode.
  template <class F>
  void Stroke(F&& DrawIt)
  {
    QPainter* Q = Shape();
    if (!Q || PenNull || Nop())
      return;
    // The dashes are drawn over the solid background pen, so the order matters. QtPen goes back on
    // the painter first, which also keeps PenOnPainter true to the facts.
    if (PenDashed && Self->FBkMode == OPAQUE && Self->FBkColor != clNone) {
      Q->setPen(GapPen);
      DrawIt(Q);
      Q->setPen(QtPen);
    }
    DrawIt(Q);
  }

  // Fills and outlines a closed figure.
  template <class F>
  void Figure(F&& DrawIt)
  {
    QPainter* Q = Shape();
    if (!Q || Nop() || (PenNull && BrushNull))
      return;
    // The first pass fills the figure and lays the background outline; the second adds the dashes
    // with no brush. Filling again would show: with an exclusive-or operation it would undo the
    // first fill. The brush is put back at the end because BrushOnPainter still says it is there.
    if (PenDashed && !PenNull && Self->FBkMode == OPAQUE && Self->FBkColor != clNone) {
      Q->setPen(GapPen);
      DrawIt(Q);
      Q->setPen(QtPen);
      Q->setBrush(Qt::NoBrush);
      DrawIt(Q);
      Q->setBrush(QtBrush);
      return;
    }
    DrawIt(Q);
  }

  // The box a closed figure of the device covers: right and bottom exclusive,
  // one pixel less without a pen, inside the box for inside-frame pens.
  QRectF FigureBox(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
  {
    // The corners may come in any order. For 10 to 20 and a thin pen the box is 10 with width 9,
    // and Qt's outline of it covers pixels 10 to 19. An inside-frame pen 4 wide gives 11.5 with
    // width 6, so its stroke reaches from 9.5 to 19.5, ten units like the box. A pen wider than
    // the box yields a negative size, which the shape calls test for.
    RealizePen();
    const int32_t L = std::min(X1, X2), T = std::min(Y1, Y2), R = std::max(X1, X2), B = std::max(Y1, Y2);
    if (PenNull)
      return QRectF(L, T, R - L - 1, B - T - 1);
    if (PenInsideFrame) {
      const double H = PenWidth / 2.0;
      return QRectF(L + H - 0.5, T + H - 0.5, R - L - PenWidth, B - T - PenWidth);
    }
    return QRectF(L, T, R - L - 1, B - T - 1);
  }

  // Turns the device's arc, given by a box and two points on radials, into a start angle and a
  // sweep. For the box 0, 0, 21, 11 the centre is (10, 5); the points (20, 5) and (10, 0) lie at 0
  // and 90 degrees. Counter-clockwise that sweeps 90, clockwise -270. The pen plays no part in the
  // box.
  TArcGeometry ArcOf(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4)
  {
    TArcGeometry G;
    const int32_t L = std::min(X1, X2), T = std::min(Y1, Y2), R = std::max(X1, X2), B = std::max(Y1, Y2);
    G.Box = QRectF(L, T, R - L - 1, B - T - 1);
    const double CX = G.Box.center().x(), CY = G.Box.center().y();
    const double Rx = G.Box.width() / 2.0, Ry = G.Box.height() / 2.0;
    // The y difference is taken upside down because angles count counter-clockwise while device
    // rows grow downwards.
    const double A1 = std::atan2(CY - Y3, X3 - CX) * 180.0 / std::numbers::pi;
    const double A2 = std::atan2(CY - Y4, X4 - CX) * 180.0 / std::numbers::pi;
    const double P1 = NormalizeDegrees(ParametricAngle(A1, Rx, Ry));
    const double P2 = NormalizeDegrees(ParametricAngle(A2, Rx, Ry));
    // Two points on the same radial mean the whole ellipse, not an empty arc, so a sweep of 0
    // becomes a full turn in the current direction.
    double Sweep;
    if (Self->FArcDirection == AD_CLOCKWISE) {
      Sweep = -NormalizeDegrees(P1 - P2);
      if (Sweep == 0)
        Sweep = -360;
    } else {
      Sweep = NormalizeDegrees(P2 - P1);
      if (Sweep == 0)
        Sweep = 360;
    }
    G.Start = P1;
    G.Sweep = Sweep;
    auto At = [&](double Deg) {
      const double R0 = Deg * std::numbers::pi / 180.0;
      return QPointF(CX + Rx * std::cos(R0), CY - Ry * std::sin(R0));
    };
    G.StartPoint = At(P1);
    G.EndPoint = At(P1 + Sweep);
    return G;
  }

  void StartFigureAt(const TPoint& P)
  {
    // FigureOpen is false after BeginPath, after a closed shape and after CloseFigure. The next
    // line must then begin at the canvas's pen position, not wherever Qt's path happens to have
    // ended.
    if (!FigureOpen) {
      Path.moveTo(P.X, P.Y);
      FigureOpen = true;
    }
  }

  // --- fonts -----------------------------------------------------------------

  void SelectFont(const TLogFont& F)
  {
    // Escapement and Orientation are not compared: DeviceTextOut turns the text itself, so a
    // change of angle alone leaves the realised font in use.
    const bool SameFace = HasLogFont && F.FaceName == LogFont.FaceName && F.Height == LogFont.Height &&
                          F.Weight == LogFont.Weight && F.Italic == LogFont.Italic &&
                          F.Underline == LogFont.Underline && F.StrikeOut == LogFont.StrikeOut &&
                          F.Quality == LogFont.Quality && F.PitchAndFamily == LogFont.PitchAndFamily;
    LogFont = F;
    HasLogFont = true;
    if (!SameFace)
      QtFontValid = false;
  }

  void EnsureCanvasFont()
  {
    // Runs before the canvas's own text calls, which thus pick up a changed canvas font and its
    // colour. A colour from SetTextColor therefore lasts until the canvas font changes.
    // DeviceTextOut and DeviceTextExtent do not call it and use whichever font was selected last.
    if (FontValid)
      return;
    FontValid = true;
    SelectFont(TLogFont::FromFont(*Self->FFont));
    Self->FTextColor = Self->FFont->Color();
  }

  const QFont& RealizedFont()
  {
    if (!HasLogFont)
      SelectFont(TLogFont::FromFont(*Self->FFont));
    // Finds the font among the recent ones or makes it, and moves it to the front. Metrics,
    // Ascent, Descent and Texts are replaced together with QtFont, so they always describe the
    // same font; read them only after this has run.
    if (!QtFontValid) {
      QtFontValid = true;
      const auto Known =
          std::find_if(Realized.begin(), Realized.end(), [this](const TRealizedFont& R) { return R.Log == LogFont; });
      if (Known != Realized.end()) {
        // Brings the found entry to the front and shifts those before it back by one: with A, B, C
        // and C wanted, the order becomes C, A, B.
        std::rotate(Realized.begin(), Known, Known + 1);
      } else {
        TRealizedFont R;
        R.Log = LogFont;
        R.Font = ToQFont(LogFont);
        R.Metrics = std::make_shared<QFontMetrics>(R.Font);
        R.Ascent = R.Metrics->ascent();
        R.Descent = R.Metrics->descent();
        R.Texts = std::make_shared<TLaidOutTexts>();
        Realized.insert(Realized.begin(), std::move(R));
        if (Realized.size() > RealizedFontsKept)
          Realized.pop_back();
      }
      const TRealizedFont& R = Realized.front();
      QtFont = R.Font;
      Metrics = R.Metrics;
      Ascent = R.Ascent;
      Descent = R.Descent;
      Texts = R.Texts;
      // The drawn font starts again without spacing, and DrawnExtra says so; FontToDraw then adds
      // the spacing if any is set.
      DrawnFont = QtFont;
      DrawnExtra = 0;
    }
    return QtFont;
  }

  const QFont& FontToDraw()
  {
    // Must come first, since a newly realised font resets DrawnExtra. Comparing the spacing here
    // lets SetTextCharacterExtra store its value without invalidating anything.
    RealizedFont();
    if (DrawnExtra != Self->FCharExtra) {
      DrawnFont = QtFont;
      if (Self->FCharExtra != 0)
        DrawnFont.setLetterSpacing(QFont::AbsoluteSpacing, Self->FCharExtra);
      DrawnExtra = Self->FCharExtra;
    }
    return DrawnFont;
  }

  QFontMetrics& FontMetrics()
  {
    RealizedFont();
    return *Metrics;
  }

  // The font to draw on the painter, unless it holds it already.
  void SetPainterFont(QPainter* Q)
  {
    // FontToDraw has to run before the test because it brings DrawnExtra up to date, which the
    // test compares.
    const QFont& Drawn = FontToDraw();
    if (PainterFontSet && PainterLog == LogFont && PainterExtra == DrawnExtra)
      return;
    Q->setFont(Drawn);
    PainterFontSet = true;
    PainterLog = LogFont;
    PainterExtra = DrawnExtra;
  }

  // The text laid out in the font drawn with (no character spacing).
  const TLaidOutText& Shaped(const String& Text)
  {
    // Makes sure Texts, Metrics and DrawnFont belong to the selected font. DrawnFont must have no
    // spacing at this point, which DrawText ensures before calling. The reference returned points
    // into the table, so use it before another text is laid out.
    FontToDraw();
    auto It = Texts->find(Text);
    if (It != Texts->end())
      return *It;
    if (Texts->size() >= ShapedTextsKept)
      Texts->clear();
    TLaidOutText T;
    T.Static.setText(Text);
    T.Static.setTextFormat(Qt::PlainText);
    T.Static.setPerformanceHint(QStaticText::ModerateCaching);
    T.Static.prepare(QTransform(), DrawnFont);
    T.Advance = Metrics->horizontalAdvance(Text);
    return *Texts->insert(Text, std::move(T));
  }

  // The width of a text as the font lays it out, before the mapping's
  // stretch (TextStretch).
  int32_t NaturalWidthOf(const String& Text)
  {
    // The spacing counts after each character, the last included: five characters with an extra of
    // 2 add 10. Characters are the string's UTF-16 units.
    return FontMetrics().horizontalAdvance(Text) + Self->FCharExtra * static_cast<int32_t>(Text.size());
  }

  // A width across the text, as the font lays it out, in logical units.
  int32_t Stretched(int32_t Natural) const
  {
    const double Stretch = Self->TextStretch();
    return Stretch == 1 ? Natural : static_cast<int32_t>(std::lround(Natural * Stretch));
  }

  int32_t TextWidthOf(const String& Text) { return Stretched(NaturalWidthOf(Text)); }
};

// ---------------------------------------------------------------------------

TLogFont TLogFont::FromFont(const TFont& Font)
{
  // Both angles come from the font's one orientation, so text in a canvas font is turned as a
  // whole; turning single characters needs a font from SelectLogFont.
  TLogFont F;
  F.FaceName = Font.Name();
  F.Height = Font.Height();
  F.Escapement = Font.Orientation();
  F.Orientation = Font.Orientation();
  F.Weight = (Font.Style() & FontStyleBit(fsBold)) ? 700 : 400;
  F.Italic = Font.Style() & FontStyleBit(fsItalic);
  F.Underline = Font.Style() & FontStyleBit(fsUnderline);
  F.StrikeOut = Font.Style() & FontStyleBit(fsStrikeOut);
  F.CharSet = Font.Charset();
  F.Quality = Font.Quality();
  F.PitchAndFamily = static_cast<uint8_t>(Font.Pitch());
  return F;
}

TCanvas::TCanvas()
    : D(std::make_unique<Impl>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>())
{
  // The pen, brush and font report their changes to the canvas, which merely clears flags; the Qt
  // objects are rebuilt at the next use. Several changes in a row therefore cost one rebuild.
  D->Self = this;
  FPen->OnChange = [this](TObject* S) { PenChanged(S); };
  FBrush->OnChange = [this](TObject* S) { BrushChanged(S); };
  FFont->OnChange = [this](TObject* S) { FontChanged(S); };
}

TCanvas::~TCanvas() { Release(); }

String TCanvas::ClassName() const { return QStringLiteral("TCanvas"); }

void TCanvas::PenChanged(TObject*)
{
  // Changing the canvas pen selects it again: it takes over from the DC pen, and its mode replaces
  // any raster operation set before.
  FDCPenSelected = false;
  D->PenValid = false;
  D->PenSelectPending = true;
}

void TCanvas::BrushChanged(TObject*)
{
  FDCBrushSelected = false;
  D->BrushValid = false;
}

void TCanvas::FontChanged(TObject*) { D->FontValid = false; }

// The canvas keeps the bare pointer and does not own the image. Release comes first because the
// open painter still draws on the previous image. Unbind or rebind before the image goes away.
void TCanvas::BindImage(QImage* Image)
{
  Release();
  D->External = nullptr;
  D->Image = Image;
}

// The painter stays the caller's and is never ended here. W and H are what the canvas reports as
// the device size and what an unclipped state covers. Clipping already on the painter is noted so
// that ApplyClip can widen it later.
void TCanvas::AttachPainter(QPainter* Painter, int32_t W, int32_t H)
{
  Release();
  D->Image = nullptr;
  D->External = Painter;
  D->ExtW = W;
  D->ExtH = H;
  D->PainterClipped = Painter && Painter->hasClipping();
  D->PainterReset();
}

void TCanvas::Release()
{
  // Ends only the canvas's own painter, which frees the image for others; the next drawing call
  // opens a new one. An attached painter stays attached, and the recorded canvas state is kept.
  if (D->Own) {
    D->Own->end();
    D->Own.reset();
  }
  D->PainterReset();
}

bool TCanvas::HandleAllocated() const { return D->External || (D->Image && !D->Image->isNull()); }
int32_t TCanvas::DeviceWidth() const { return D->Width(); }
int32_t TCanvas::DeviceHeight() const { return D->Height(); }
QImage* TCanvas::Image() const { return D->Image; }

QPainter* TCanvas::Painter()
{
  QPainter* Q = D->P();
  // The caller may change anything: set everything again before the next
  // primitive.
  D->PainterReset();
  return Q;
}

// Fresh tells a layer whether its settings on the painter are gone. Two calls in a row by the same
// user give true, then false; if the device draws in between, P clears PainterUser and the next
// call gives true again. The user is recorded last because PainterReset clears it.
QPainter* TCanvas::SharedPainter(const void* User, bool& Fresh)
{
  const void* Last = D->PainterUser;
  D->PainterUser = nullptr; // the layer sets its own state: no need to restore the device's
  QPainter* Q = D->P();
  D->PainterReset();
  Fresh = Last != User || !Q;
  if (Q)
    D->PainterUser = User;
  return Q;
}

// --- device state ----------------------------------------------------------

TColor TCanvas::SetBkColor(TColor Value)
{
  // The background colour is built into a dashed pen's GapPen and into hatch textures, so only
  // those are marked for rebuilding.
  const TColor Old = FBkColor;
  if (Value != Old) {
    FBkColor = Value;
    D->PenValid = D->PenValid && !D->PenDashed;
    if (D->BrushIsHatch)
      D->BrushValid = false;
  }
  return Old;
}

int32_t TCanvas::SetBkMode(int32_t Value)
{
  const int32_t Old = FBkMode;
  if (Value != Old) {
    // Dashed pens need no rebuild here, since Stroke and Figure look at the mode when they draw. A
    // hatch does, as its texture is either opaque or see-through.
    FBkMode = Value;
    if (D->BrushIsHatch)
      D->BrushValid = false;
  }
  return Old;
}

TColor TCanvas::SetTextColor(TColor Value)
{
  const TColor Old = FTextColor;
  FTextColor = Value;
  return Old;
}

int32_t TCanvas::SetTextAlign(int32_t Value)
{
  const int32_t Old = FTextAlign;
  FTextAlign = Value;
  return Old;
}

int32_t TCanvas::SetTextCharacterExtra(int32_t Value)
{
  const int32_t Old = FCharExtra;
  FCharExtra = Value;
  return Old;
}

int32_t TCanvas::SetArcDirection(int32_t Value)
{
  // Other values are ignored and the old direction is still returned; ArcOf can thus treat
  // everything but AD_CLOCKWISE as counter-clockwise.
  const int32_t Old = FArcDirection;
  if (Value == AD_CLOCKWISE || Value == AD_COUNTERCLOCKWISE)
    FArcDirection = Value;
  return Old;
}

int32_t TCanvas::SetGraphicsMode(int32_t Value)
{
  const int32_t Old = FGraphicsMode;
  if (Value == GM_COMPATIBLE || Value == GM_ADVANCED)
    FGraphicsMode = Value;
  return Old;
}

TPenMode TCanvas::Rop2() const { return D->Rop.value_or(FPen->Mode()); }

TPenMode TCanvas::SetRop2(TPenMode Value)
{
  // A pending pen selection must be carried out first, or it would overwrite Value at the next
  // drawing call. The pen need not be rebuilt, as Shape works out the composition mode each time.
  D->RealizePen();
  const TPenMode Old = D->Rop.value_or(pmCopy);
  if (Old != Value) {
    D->Rop = Value;
  }
  return Old;
}

void TCanvas::SelectDCBrush(bool Selected)
{
  if (FDCBrushSelected == Selected)
    return;
  // Affects shapes, path fills and PatBlt, which use the realised brush. FillRect reads the canvas
  // brush directly and does not follow this.
  FDCBrushSelected = Selected;
  D->BrushValid = false;
}

TColor TCanvas::SetDCBrushColor(TColor Value)
{
  const TColor Old = FDCBrushColor;
  if (Value != Old) {
    FDCBrushColor = Value;
    if (FDCBrushSelected)
      D->BrushValid = false;
  }
  return Old;
}

void TCanvas::SelectDCPen(bool Selected)
{
  if (FDCPenSelected == Selected)
    return;
  FDCPenSelected = Selected;
  D->PenValid = false;
}

TColor TCanvas::SetDCPenColor(TColor Value)
{
  const TColor Old = FDCPenColor;
  if (Value != Old) {
    FDCPenColor = Value;
    if (FDCPenSelected)
      D->PenValid = false;
  }
  return Old;
}

TLogFont TCanvas::SelectLogFont(const TLogFont& Font)
{
  // Selecting the canvas font first gives the caller a real font to put back later. It also marks
  // that font as handled; otherwise the next TextOut would select it over the one chosen here.
  D->EnsureCanvasFont();
  const TLogFont Old = D->LogFont;
  D->SelectFont(Font);
  return Old;
}

const TLogFont& TCanvas::CurrentLogFont()
{
  D->EnsureCanvasFont();
  return D->LogFont;
}

TTextMetric TCanvas::TextMetrics()
{
  // Heights are returned as the font gives them and only widths are stretched, matching the way
  // text is drawn: TextStretch works across the text alone.
  D->EnsureCanvasFont();
  QFontMetrics& M = D->FontMetrics();
  TTextMetric T;
  T.Ascent = M.ascent();
  T.Descent = M.descent();
  T.Height = T.Ascent + T.Descent;
  T.ExternalLeading = M.leading();
  T.AveCharWidth = D->Stretched(M.averageCharWidth());
  T.MaxCharWidth = D->Stretched(M.maxWidth());
  return T;
}

// --- lines and shapes ------------------------------------------------------

void TCanvas::MoveTo(int32_t X, int32_t Y)
{
  FPenPos = TPoint{X, Y};
  if (FPathOpen) {
    D->Path.moveTo(X, Y);
    D->FigureOpen = true;
  }
}

void TCanvas::LineTo(int32_t X, int32_t Y)
{
  // The position moves even when nothing is drawn. An open path takes a line of no length as well;
  // outside a path it is handled separately below.
  const TPoint From = FPenPos;
  FPenPos = TPoint{X, Y};
  if (FPathOpen) {
    D->StartFigureAt(From);
    D->Path.lineTo(X, Y);
    return;
  }
  if (From == FPenPos) {
    // A line of no length: nothing with a thin pen, a dot of a wide one.
    D->RealizePen();
    if (D->PenWidth > 1)
      D->Stroke([&](QPainter* Q) { Q->drawPoint(X, Y); });
    return;
  }
  // The fast fill is tried first, and false means that it drew nothing, so the stroke cannot
  // double the line.
  if (D->FillAxisLine(From.X, From.Y, X, Y))
    return;
  D->Stroke([&](QPainter* Q) { Q->drawLine(From.X, From.Y, X, Y); });
}

void TCanvas::Polyline(std::span<const TPoint> Points)
{
  if (Points.size() < 2)
    return;
  if (FPathOpen) {
    // Starts a figure of its own, and the pen position is neither used nor moved. That is the
    // difference from PolylineTo, which continues from it.
    D->Path.moveTo(Points[0].X, Points[0].Y);
    for (size_t i = 1; i < Points.size(); ++i)
      D->Path.lineTo(Points[i].X, Points[i].Y);
    D->FigureOpen = true;
    return;
  }
  // The converted points go into a shared buffer that keeps its memory from call to call, so
  // frequent polylines do not allocate each time.
  auto& S = D->Scratch;
  S.resize(Points.size());
  for (size_t i = 0; i < Points.size(); ++i)
    S[i] = QPoint(Points[i].X, Points[i].Y);
  D->Stroke([&](QPainter* Q) { Q->drawPolyline(S.data(), static_cast<int>(S.size())); });
}

void TCanvas::PolylineTo(std::span<const TPoint> Points)
{
  if (Points.empty())
    return;
  if (FPathOpen) {
    D->StartFigureAt(FPenPos);
    for (const TPoint& P : Points)
      D->Path.lineTo(P.X, P.Y);
    FPenPos = Points.back();
    return;
  }
  auto& S = D->Scratch;
  S.resize(Points.size() + 1);
  // The current position becomes the first point, so one point in Points is enough for a line. The
  // position is moved on only after it has been copied here.
  S[0] = QPoint(FPenPos.X, FPenPos.Y);
  for (size_t i = 0; i < Points.size(); ++i)
    S[i + 1] = QPoint(Points[i].X, Points[i].Y);
  FPenPos = Points.back();
  D->Stroke([&](QPainter* Q) { Q->drawPolyline(S.data(), static_cast<int>(S.size())); });
}

void TCanvas::Polygon(std::span<const TPoint> Points)
{
  if (Points.size() < 2)
    return;
  if (FPathOpen) {
    D->Path.moveTo(Points[0].X, Points[0].Y);
    for (size_t i = 1; i < Points.size(); ++i)
      D->Path.lineTo(Points[i].X, Points[i].Y);
    // Closing draws the edge back to the first point. With FigureOpen cleared, a LineTo that
    // follows begins at the pen position again.
    D->Path.closeSubpath();
    D->FigureOpen = false;
    return;
  }
  auto& S = D->Scratch;
  S.resize(Points.size());
  for (size_t i = 0; i < Points.size(); ++i)
    S[i] = QPoint(Points[i].X, Points[i].Y);
  D->Figure([&](QPainter* Q) { Q->drawPolygon(S.data(), static_cast<int>(S.size()), Qt::OddEvenFill); });
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
  if (X1 == X2 || Y1 == Y2)
    return;
  const QRectF Box = D->FigureBox(X1, Y1, X2, Y2);
  if (FPathOpen) {
    D->Path.addRect(Box);
    D->FigureOpen = false;
    return;
  }
  // Comes about with an inside-frame pen wider than the shape: 10 on a box 6 wide leaves -4, and
  // nothing is drawn.
  if (Box.width() < 0 || Box.height() < 0)
    return;
  D->Figure([&](QPainter* Q) {
    // Three ways for three pens: without one the brush alone fills the box, a thin one takes whole
    // pixels, and a wide one keeps the fractions that FigureBox uses to hold an inside-frame pen
    // within the box.
    if (D->PenNull)
      Q->fillRect(IntBox(Box), Q->brush());
    else if (D->PenWidth <= 1)
      Q->drawRect(IntBox(Box));
    else
      Q->drawRect(Box);
  });
}

void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
  if (X1 == X2 || Y1 == Y2)
    return;
  const QRectF Box = D->FigureBox(X1, Y1, X2, Y2);
  if (FPathOpen) {
    D->Path.addEllipse(Box);
    D->FigureOpen = false;
    return;
  }
  if (Box.width() < 0 || Box.height() < 0)
    return;
  D->Figure([&](QPainter* Q) {
    if (D->PenWidth <= 1 || D->PenNull)
      Q->drawEllipse(IntBox(Box));
    else
      Q->drawEllipse(Box);
  });
}

void TCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3)
{
  if (X1 == X2 || Y1 == Y2)
    return;
  const QRectF Box = D->FigureBox(X1, Y1, X2, Y2);
  // X3 and Y3 are the full width and height of the corner ellipse, so half of each is the radius,
  // at most half the box. With a box 19 wide and X3 of 40 the radius is 9.5, not 20.
  const double Rx = std::min(std::abs(X3) / 2.0, Box.width() / 2.0);
  const double Ry = std::min(std::abs(Y3) / 2.0, Box.height() / 2.0);
  if (FPathOpen) {
    D->Path.addRoundedRect(Box, Rx, Ry);
    D->FigureOpen = false;
    return;
  }
  if (Box.width() < 0 || Box.height() < 0)
    return;
  D->Figure([&](QPainter* Q) { Q->drawRoundedRect(Box, Rx, Ry); });
}

void TCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4)
{
  if (X1 == X2 || Y1 == Y2)
    return;
  const TArcGeometry G = D->ArcOf(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  if (FPathOpen) {
    D->Path.arcMoveTo(G.Box, G.Start);
    D->Path.arcTo(G.Box, G.Start, G.Sweep);
    D->FigureOpen = true;
    return;
  }
  D->Stroke([&](QPainter* Q) {
    // Qt counts arc angles in sixteenths of a degree, so 90 degrees is passed as 1440 and a full
    // turn as 5760.
    Q->drawArc(G.Box, static_cast<int>(std::lround(G.Start * 16)), static_cast<int>(std::lround(G.Sweep * 16)));
  });
}

void TCanvas::ArcTo(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4)
{
  if (X1 == X2 || Y1 == Y2)
    return;
  const TArcGeometry G = D->ArcOf(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  // The old position is kept for the connecting line, since the canvas position moves to the arc's
  // end, rounded to whole pixels, before anything is drawn.
  const TPoint From = FPenPos;
  FPenPos =
      TPoint{static_cast<int32_t>(std::lround(G.EndPoint.x())), static_cast<int32_t>(std::lround(G.EndPoint.y()))};
  if (FPathOpen) {
    D->StartFigureAt(From);
    D->Path.lineTo(G.StartPoint);
    D->Path.arcTo(G.Box, G.Start, G.Sweep);
    return;
  }
  D->Stroke([&](QPainter* Q) {
    QPainterPath P;
    P.moveTo(From.X, From.Y);
    P.lineTo(G.StartPoint);
    P.arcTo(G.Box, G.Start, G.Sweep);
    Q->drawPath(P);
  });
}

void TCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4)
{
  if (X1 == X2 || Y1 == Y2)
    return;
  const TArcGeometry G = D->ArcOf(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  if (FPathOpen) {
    // Starting at the centre makes arcTo add the first straight side, and closing the figure adds
    // the second.
    D->Path.moveTo(G.Box.center());
    D->Path.arcTo(G.Box, G.Start, G.Sweep);
    D->Path.closeSubpath();
    D->FigureOpen = false;
    return;
  }
  D->Figure([&](QPainter* Q) {
    Q->drawPie(G.Box, static_cast<int>(std::lround(G.Start * 16)), static_cast<int>(std::lround(G.Sweep * 16)));
  });
}

void TCanvas::SetPixel(int32_t X, int32_t Y, TColor Color)
{
  if (Color == clNone)
    return;
  QPainter* Q = D->Other();
  if (!Q)
    return;
  Q->fillRect(X, Y, 1, 1, ToQColor(Color));
}

TColor TCanvas::Pixel(int32_t X, int32_t Y) const
{
  // Pixels can be read only from a bound image; with an attached painter the answer is
  // CLR_INVALID. Points outside the clip give the same, even though the image has a colour there.
  if (!D->Image || X < 0 || Y < 0 || X >= D->Image->width() || Y >= D->Image->height())
    return CLR_INVALID;
  if (D->HasClip && !D->Clip.contains(QPoint(X, Y)))
    return CLR_INVALID;
  const QRgb C = D->Image->pixel(X, Y);
  return RGBColor(qRed(C), qGreen(C), qBlue(C));
}

// --- fills -------------------------------------------------------------------

void TCanvas::FillRect(const TRect& R)
{
  // Uses the canvas brush whatever DC brush is selected, and ignores the raster operation. An
  // empty or reversed rectangle fills nothing, though OnChange has fired by then.
  QPainter* Q = D->Other();
  if (!Q || R.Right <= R.Left || R.Bottom <= R.Top)
    return;
  // A plain colour fills without a brush made for it: cells fill their
  // backgrounds one by one.
  if (!FBrush->Bitmap() && FBrush->Style() == bsSolid && FBrush->Color() != clNone && Q->paintEngine() &&
      Q->paintEngine()->type() == QPaintEngine::Raster) {
    Q->fillRect(PulledIn(R), ToQColor(FBrush->Color()));
    return;
  }
  bool Null = false, Hatch = false;
  const QBrush B = D->BrushOf(*FBrush, Null, Hatch);
  if (Null)
    return;
  // Patterns are anchored at the device's origin, not at R, so the hatches of neighbouring fills
  // meet without a seam.
  Q->setBrushOrigin(0, 0);
  Q->fillRect(PulledIn(R), B);
}

void TCanvas::PatBlt(const TRect& R)
{
  QPainter* Q = D->Other();
  if (!Q || R.Right <= R.Left || R.Bottom <= R.Top)
    return;
  // Unlike FillRect this goes through the realised brush, so a selected DC brush counts.
  D->RealizeBrush();
  if (D->BrushNull)
    return;
  Q->setBrushOrigin(0, 0);
  Q->fillRect(PulledIn(R), D->QtBrush);
}

// --- text ----------------------------------------------------------------------

double TCanvas::TextStretch() const
{
  // Works out how much wider text must be in logical units so that it keeps its shape on the
  // device. A window of 200 x 100 shown on a viewport of 400 x 400 scales by 2 across and 4 down,
  // giving 2: a 10 x 10 glyph becomes 20 x 10 logical and 40 x 40 on the device. It looks at the
  // painter without opening one, and gives 1 where there is no mapping.
  const QPainter* Q = D->External ? D->External : D->Own.get();
  if (!Q || !Q->isActive() || !Q->viewTransformEnabled())
    return 1;
  const QRect W = Q->window(), V = Q->viewport();
  if (W.width() == 0 || W.height() == 0 || V.width() == 0 || V.height() == 0)
    return 1;
  const double Across = std::abs(double(V.width()) / W.width());
  const double Down = std::abs(double(V.height()) / W.height());
  return Down / Across;
}

void TCanvas::TextOut(int32_t X, int32_t Y, const String& Text)
{
  D->EnsureCanvasFont();
  DeviceTextOut(X, Y, Text);
  // With TA_UPDATECP, DeviceTextOut has already moved the position itself; doing it here too would
  // count the text twice.
  if (!(FTextAlign & TA_UPDATECP))
    FPenPos = TPoint{X + D->TextWidthOf(Text), Y};
}

TPoint TCanvas::TextExtent(const String& Text)
{
  D->EnsureCanvasFont();
  return DeviceTextExtent(Text);
}

int32_t TCanvas::TextWidth(const String& Text) { return TextExtent(Text).X; }
int32_t TCanvas::TextHeight(const String& Text) { return TextExtent(Text).Y; }

TPoint TCanvas::DeviceTextExtent(const String& Text)
{
  D->RealizedFont();
  return TPoint{D->TextWidthOf(Text), D->Ascent + D->Descent};
}

void TCanvas::DeviceTextOut(int32_t X, int32_t Y, const String& Text)
{
  // Also refreshes Metrics, Ascent and Descent, so it must stay ahead of the lines that read them.
  const QFont& Drawn = D->FontToDraw();
  QFontMetrics& M = *D->Metrics;
  const bool UpdateCP = FTextAlign & TA_UPDATECP;
  if (UpdateCP) {
    X = FPenPos.X;
    Y = FPenPos.Y;
  }
  // The horizontal and vertical alignments are fields of two bits each, so they are masked and
  // compared as a whole instead of being tested bit by bit.
  const int32_t HAlign = FTextAlign & 6;
  const bool Opaque = FBkMode == OPAQUE && FBkColor != clNone;
  // The text is laid out in the font's own proportions about its origin,
  // then narrowed or widened as a whole to keep them under the mapping.
  const double Stretch = TextStretch();
  // Measuring costs a text layout of its own: only when it is needed.
  const int32_t W = (HAlign != TA_LEFT || UpdateCP || Opaque) ? D->NaturalWidthOf(Text) : 0;
  const int32_t VAlign = FTextAlign & 24;
  // Dx and Dy lead from the reference point to the start of the baseline, which is where Qt draws
  // from. Top alignment goes down by the ascent, bottom alignment up by the descent, and a centred
  // text 51 wide starts 25 to the left.
  const int32_t Dx = HAlign == TA_RIGHT ? -W : HAlign == TA_CENTER ? -(W / 2) : 0;
  const int32_t Dy = VAlign == TA_BASELINE ? 0 : VAlign == TA_BOTTOM ? -D->Descent : D->Ascent;
  if (UpdateCP) {
    // The position moves in logical units, hence the stretch. Right-aligned text moves it left and
    // centred text leaves it. This happens before the exits below, so it also holds when no device
    // is there to draw on.
    const int32_t Logical = D->Stretched(W);
    FPenPos.X += HAlign == TA_RIGHT ? -Logical : HAlign == TA_CENTER ? 0 : Logical;
  }
  if (Text.isEmpty())
    return;

  // The angle is in tenths of a degree, counter-clockwise: 900 is text running upwards. Qt's
  // rotate turns clockwise on the device, hence the minus signs below.
  const double Angle = D->LogFont.Escapement / 10.0;
  const bool PerChar = FGraphicsMode == GM_ADVANCED && D->LogFont.Orientation != D->LogFont.Escapement;
  if (FPathOpen) {
    QPainterPath T;
    T.addText(QPointF(Dx, Dy), Drawn, Text);
    // Qt applies the steps from last to first: the text is turned about its reference point,
    // stretched, then moved to X, Y. The drawing branch below repeats the same order, so a path
    // and drawn text agree.
    QTransform Tr;
    Tr.translate(X, Y);
    Tr.scale(Stretch, 1);
    Tr.rotate(-Angle);
    D->Path.addPath(Tr.map(T));
    D->FigureOpen = false;
    return;
  }

  QPainter* Q = D->Other();
  if (!Q)
    return;
  const bool Transformed = Angle != 0 || PerChar || Stretch != 1;
  if (Transformed) {
    Q->save();
    Q->translate(X, Y);
    Q->scale(Stretch, 1);
    Q->rotate(-Angle);
  }
  // Once the painter has been moved to X, Y the text is placed about zero; adding the position
  // again would shift it twice.
  const int32_t OX = Transformed ? 0 : X, OY = Transformed ? 0 : Y;
  if (Opaque)
    Q->fillRect(QRect(OX + Dx, OY + Dy - D->Ascent, W, D->Ascent + D->Descent), ToQColor(FBkColor));
  if (FTextColor != clNone) {
    D->SetPainterFont(Q);
    Q->setPen(ToQColor(FTextColor));
    if (PerChar) {
      // Each character turned by the orientation about its own origin,
      // advancing along the escapement.
      const double Turn = (D->LogFont.Orientation - D->LogFont.Escapement) / 10.0;
      // The painter is already turned by the escapement, so each character adds only the
      // difference. With escapement 0 and orientation 900 the characters lie on their backs while
      // the line runs level.
      double Pos = Dx;
      for (const QChar C : Text) {
        Q->save();
        Q->translate(Pos, Dy);
        Q->rotate(-Turn);
        Q->drawText(QPointF(0, 0), QString(C));
        Q->restore();
        Pos += M.horizontalAdvance(C) + FCharExtra;
      }
    } else {
      Q->drawText(QPoint(OX + Dx, OY + Dy), Text);
    }
    D->PenOnPainter = false;
  }
  // The restore takes back the font and pen set since the save, so what SetPainterFont recorded no
  // longer holds and must be forgotten.
  if (Transformed) {
    Q->restore();
    D->PainterReset();
  }
}

int32_t TCanvas::DrawText(const String& Text, TRect& R, uint32_t Format)
{
  // Lays text out in R as the DT_ flags say and returns the height of the text. A single line that
  // fits is drawn from the cached layout; everything else goes through Qt's own text layout. With
  // DT_CALCRECT it only measures and changes R.
  D->EnsureCanvasFont();
  D->FontToDraw();
  QFontMetrics& M = *D->Metrics;
  const bool Single = Format & DT_SINGLELINE;
  String Shown = Text;
  // DT_RIGHT wins when DT_CENTER is given as well. The vertical flags below count for a single
  // line only, and there DT_BOTTOM wins over DT_VCENTER.
  int Flags = Format & DT_RIGHT ? Qt::AlignRight : Format & DT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
  if (Single) {
    Flags |= Qt::TextSingleLine;
    Flags |= Format & DT_BOTTOM ? Qt::AlignBottom : Format & DT_VCENTER ? Qt::AlignVCenter : Qt::AlignTop;
  } else {
    Flags |= Qt::AlignTop;
    if (Format & DT_WORDBREAK)
      Flags |= Qt::TextWordWrap;
  }
  if (Format & DT_EXPANDTABS)
    Flags |= Qt::TextExpandTabs;
  if (!(Format & DT_NOPREFIX))
    Flags |= Qt::TextShowMnemonic;
  // The platform breaks lines at CR, LF or CR LF alike.
  if (!Single && Shown.contains(u'\r')) {
    // The pair has to go first; replacing single CRs first would turn each CR LF into two line
    // breaks.
    Shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Shown.replace(u'\r', u'\n');
  }
  const QRect Pulled = PulledIn(R);
  // Laid out in the font's own proportions in a box narrowed or widened to
  // match them, and drawn stretched back onto R (TextStretch).
  const double Stretch = TextStretch();
  // Takes a logical width back to the font's proportions: with a stretch of 2, an R from 0 to 100
  // gives a box 50 wide, which the painter's scale spreads over 100 again. Heights stay as they
  // are.
  const auto Local = [Stretch](int32_t X) { return Stretch == 1 ? X : static_cast<int32_t>(std::lround(X / Stretch)); };
  const QRect Box(Local(Pulled.left()), Pulled.top(), std::max(0, Local(Pulled.width())), std::max(0, Pulled.height()));
  if ((Format & DT_END_ELLIPSIS) && Single)
    Shown = M.elidedText(Shown, Qt::ElideRight, Box.width(), Flags);

  if (Format & DT_CALCRECT) {
    if (Shown.isEmpty()) {
      R.Bottom = R.Top;
      R.Right = R.Left;
      return 0;
    }
    // Without word wrap the width is practically unbounded, so only the text's own breaks end a
    // line. Alignment is removed since just the size is wanted.
    const QRect Need = M.boundingRect(
        QRect(Box.left(), Box.top(), Single || !(Format & DT_WORDBREAK) ? 1 << 20 : Box.width(), 1 << 20),
        Flags & ~(Qt::AlignRight | Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter), Shown);
    // R keeps its top left corner and gets the size measured. The sum is taken in 64 bits and
    // capped, so an R near the end of the integer range does not wrap round.
    R.Right = static_cast<int32_t>(std::min<int64_t>(int64_t(R.Left) + D->Stretched(Need.width()), INT32_MAX));
    R.Bottom = static_cast<int32_t>(std::min<int64_t>(int64_t(R.Top) + Need.height(), INT32_MAX));
    return Need.height();
  }
  if (Shown.isEmpty())
    return 0;
  QPainter* Q = D->Other();
  if (!Q)
    return 0;
  if (Stretch != 1) {
    Q->save();
    Q->scale(Stretch, 1);
  }
  // Runs at each return below, so no exit leaves the painter scaled. The font is set inside this
  // save, which is why the restore must be followed by a reset.
  const auto Unstretch = ScopeExit([&] {
    if (Stretch != 1) {
      Q->restore();
      D->PainterReset();
    }
  });
  D->SetPainterFont(Q);
  const int32_t LineHeight = D->Ascent + D->Descent;
  // Right-to-left reading: runs are ordered from the right, the alignment
  // flags staying where they say.
  const bool RightToLeft = Format & DT_RTLREADING;
  // One line that fits needs no layout and no clip: the common cell, drawn
  // from its laid-out text.
  const bool Plain =
      !RightToLeft && FCharExtra == 0 && !Shown.contains(u'\n') && !Shown.contains(u'\t') && !Shown.contains(u'&');
  const TLaidOutText* Shaped = Plain ? &D->Shaped(Shown) : nullptr;
  const int32_t W = Shaped ? Shaped->Advance : -1;
  // Text that fits on one line needs no wrapping even under DT_WORDBREAK. For multi-line formats
  // the height must fit too, unless clipping is off; a single line that is too tall is clipped
  // below.
  if (Plain && W <= Box.width() && (Single || LineHeight <= Box.height() || (Format & DT_NOCLIP))) {
    const int32_t X = Flags & Qt::AlignRight     ? Box.left() + Box.width() - W
                      : Flags & Qt::AlignHCenter ? Box.left() + (Box.width() - W) / 2
                                                 : Box.left();
    int32_t Y = Box.top();
    if (Single && (Flags & Qt::AlignBottom))
      Y = Box.top() + Box.height() - LineHeight;
    else if (Single && (Flags & Qt::AlignVCenter))
      Y = Box.top() + (Box.height() - LineHeight) / 2;
    // The width is known to fit, so only the height can call for a clip. In a box 10 high a
    // centred line of 14 starts 2 above it and reaches 2 below.
    const bool Clip = Single && (Y < Box.top() || Y + LineHeight > Box.top() + Box.height()) && !(Format & DT_NOCLIP);
    if (Clip) {
      Q->save();
      Q->setClipRect(Box, Qt::IntersectClip);
    }
    if (FBkMode == OPAQUE && FBkColor != clNone)
      Q->fillRect(QRect(X, Y, W, LineHeight), ToQColor(FBkColor));
    if (FTextColor != clNone) {
      Q->setPen(ToQColor(FTextColor));
      Q->drawStaticText(QPoint(X, Y), Shaped->Static);
      D->PenOnPainter = false;
    }
    // The restore drops the box clip and brings back the earlier pen, so the painter's recorded
    // state is discarded.
    if (Clip) {
      Q->restore();
      D->PainterReset();
    }
    return LineHeight;
  }
  const QRect Need = M.boundingRect(Box, Flags, Shown);
  // The background covers the text's area, not the whole box, and is cut to the box unless
  // DT_NOCLIP lets the text run over it.
  if (FBkMode == OPAQUE && FBkColor != clNone)
    Q->fillRect(Need.intersected(Format & DT_NOCLIP ? Need : Box), ToQColor(FBkColor));
  if (FTextColor != clNone) {
    Q->setPen(ToQColor(FTextColor));
    // Only the flag decides, not the direction of the window painted on.
    const Qt::LayoutDirection Direction = Q->layoutDirection();
    Q->setLayoutDirection(RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    Q->drawText(Box, Flags | Qt::AlignAbsolute | (Format & DT_NOCLIP ? Qt::TextDontClip : 0), Shown);
    Q->setLayoutDirection(Direction);
    D->PenOnPainter = false;
  }
  return Need.height();
}

void TCanvas::DrawFocusRect(const TRect& R)
{
  QPainter* Q = D->Other();
  if (!Q || R.Right <= R.Left || R.Bottom <= R.Top)
    return;
  // Every other pixel of the outline, inverted.
  Q->save();
  // Exclusive-or with white inverts, so drawing the same rectangle a second time removes it again.
  Q->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  Q->setPen(QPen(Qt::white, 1));
  for (int32_t X = R.Left; X < R.Right; X += 2) {
    Q->drawPoint(X, R.Top);
    // In a rectangle one pixel high the top and bottom rows are the same; drawing the row twice
    // would invert it back and leave nothing. The test in the second loop guards the columns in
    // the same way.
    if (R.Bottom - 1 > R.Top)
      Q->drawPoint(X, R.Bottom - 1);
  }
  // Starts two rows down and stops before the bottom row because the first loop has done both
  // ends; a pixel hit twice would vanish.
  for (int32_t Y = R.Top + 2; Y < R.Bottom - 1; Y += 2) {
    Q->drawPoint(R.Left, Y);
    if (R.Right - 1 > R.Left)
      Q->drawPoint(R.Right - 1, Y);
  }
  Q->restore();
  D->PainterReset();
}

// --- pictures ----------------------------------------------------------------

void TCanvas::Draw(int32_t X, int32_t Y, const TGraphic* Graphic)
{
  if (!Graphic || Graphic->Empty())
    return;
  QPainter* Q = D->Other();
  if (!Q)
    return;
  // A graphic that gives no image is skipped. The picture is drawn at its own size here, while
  // StretchDraw leaves the drawing to the graphic.
  const QImage* Img = Graphic->DrawnImage();
  if (Img)
    Q->drawImage(QPoint(X, Y), *Img);
}

void TCanvas::StretchDraw(const TRect& R, const TGraphic* Graphic)
{
  if (!Graphic || Graphic->Empty())
    return;
  Graphic->Draw(*this, R);
}

void TCanvas::StretchDrawImage(const TRect& R, const QImage* Img)
{
  if (!Img)
    return;
  QPainter* Q = D->Other();
  if (!Q)
    return;
  // Qt gets an ordinary rectangle and the direction is kept apart: Left 30 and Right 10 become x
  // 10, width 20, and a picture mirrored left to right.
  QRect Dest(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::abs(R.Right - R.Left),
             std::abs(R.Bottom - R.Top));
  // A reversed rectangle mirrors the picture, as the device's stretch does.
  const bool MirrorX = R.Right < R.Left, MirrorY = R.Bottom < R.Top;
  if (MirrorX || MirrorY)
    Q->drawImage(Dest, Img->mirrored(MirrorX, MirrorY));
  else
    Q->drawImage(Dest, *Img);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect)
{
  if (!Source || !Source->D->Image)
    return;
  QPainter* Q = D->Other();
  if (!Q)
    return;
  const QRect S(SourceRect.Left, SourceRect.Top, SourceRect.Width(), SourceRect.Height());
  const QRect T(Dest.Left, Dest.Top, Dest.Width(), Dest.Height());
  // Source mode replaces the target's pixels, transparency included, instead of blending. It is
  // set past SetComposition, so it must be put back to source-over, which CompOnPainter still
  // records.
  Q->setCompositionMode(QPainter::CompositionMode_Source);
  // When a canvas copies onto itself the source area is taken out first, because the two areas may
  // overlap, as in scrolling.
  if (Source == this)
    Q->drawImage(T, Source->D->Image->copy(S));
  else
    Q->drawImage(T, *Source->D->Image, S);
  Q->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool TCanvas::BitBlt(int32_t X, int32_t Y, int32_t W, int32_t H, TCanvas* Source, int32_t SX, int32_t SY)
{
  // The source must have a bound image, as an attached painter cannot be read from. True means
  // that both ends exist, not that any pixel changed: the clip may hide them all.
  if (!Source || !Source->D->Image || !HandleAllocated())
    return false;
  CopyRect(TRect{X, Y, X + W, Y + H}, Source, TRect{SX, SY, SX + W, SY + H});
  return true;
}

// --- paths -----------------------------------------------------------------------

bool TCanvas::BeginPath()
{
  // Throws away any earlier path, finished or not. From here until EndPath or AbortPath the line
  // and shape calls collect into Path and leave the device alone.
  D->Path = QPainterPath();
  D->Path.setFillRule(Qt::OddEvenFill);
  D->PathValid = false;
  D->FigureOpen = false;
  FPathOpen = true;
  return true;
}

bool TCanvas::EndPath()
{
  if (!FPathOpen)
    return false;
  FPathOpen = false;
  // The path calls below demand this flag, so a path still open cannot be drawn or turned into a
  // region.
  D->PathValid = true;
  D->FigureOpen = false;
  return true;
}

void TCanvas::AbortPath()
{
  FPathOpen = false;
  D->PathValid = false;
  D->FigureOpen = false;
  D->Path = QPainterPath();
}

void TCanvas::CloseFigure()
{
  // Without an open figure there is nothing to close. The pen position is not moved, so a
  // following LineTo starts from there and not from the closed figure's first point.
  if (FPathOpen && D->FigureOpen) {
    D->Path.closeSubpath();
    D->FigureOpen = false;
  }
}

bool TCanvas::StrokePath()
{
  if (!D->PathValid)
    return false;
  // The path is taken out and cleared before drawing, so it is used up even if the pen is null.
  // True therefore means that there was a path, not that something showed.
  const QPainterPath P = D->Path;
  AbortPath();
  D->Stroke([&](QPainter* Q) { Q->strokePath(P, Q->pen()); });
  return true;
}

bool TCanvas::FillPath()
{
  if (!D->PathValid)
    return false;
  const QPainterPath P = D->Path;
  AbortPath();
  QPainter* Q = D->Shape();
  if (Q && !D->BrushNull && !D->Nop())
    Q->fillPath(P, D->QtBrush);
  return true;
}

bool TCanvas::StrokeAndFillPath()
{
  if (!D->PathValid)
    return false;
  const QPainterPath P = D->Path;
  AbortPath();
  QPainter* Q = D->Shape();
  if (!Q || D->Nop())
    return true;
  // The fill goes first so that the outline lies on top of it. Pen and brush are tested apart, as
  // either may be missing.
  if (!D->BrushNull)
    Q->fillPath(P, D->QtBrush);
  if (!D->PenNull)
    D->Stroke([&](QPainter* S) { S->strokePath(P, S->pen()); });
  return true;
}

bool TCanvas::WidenPath()
{
  if (!D->PathValid)
    return false;
  D->RealizePen();
  QPainterPathStroker S;
  S.setWidth(std::max(1, D->PenWidth));
  S.setCapStyle(D->PenNull ? Qt::FlatCap : D->QtPen.capStyle());
  S.setJoinStyle(D->PenNull ? Qt::MiterJoin : D->QtPen.joinStyle());
  // The path becomes the outline of its own stroke and stays valid, so filling it or clipping to
  // it afterwards covers what the pen would have drawn. Unlike the drawing calls this does not use
  // the path up.
  D->Path = S.createStroke(D->Path);
  return true;
}

TRegion TCanvas::PathToRegion()
{
  if (!D->PathValid)
    return TRegion();
  const QPainterPath P = D->Path;
  AbortPath();
  QRegion R;
  // BeginPath sets the even-odd rule, but a path from WidenPath comes from Qt's stroker with that
  // path's own rule, so the rule is asked for here. Under even-odd, a rectangle inside another
  // leaves a hole.
  if (P.fillRule() == Qt::OddEvenFill) {
    // Even-odd filling: every sub-figure toggles the pixels it covers.
    for (const QPolygonF& Poly : P.toSubpathPolygons())
      R = R.xored(QRegion(Poly.toPolygon(), Qt::OddEvenFill));
  } else {
    for (const QPolygonF& Poly : P.toFillPolygons())
      R = R.united(QRegion(Poly.toPolygon(), Qt::WindingFill));
  }
  return TRegion(R);
}

bool TCanvas::SelectClipPath(TRegionMode Mode)
{
  if (!D->PathValid)
    return false;
  // Uses the path up and combines it with the present clip as Mode says.
  const TRegion R = PathToRegion();
  ExtSelectClipRgn(&R, Mode);
  return true;
}

// --- clipping ---------------------------------------------------------------------

bool TCanvas::GetClipRgn(TRegion& Region) const
{
  // False means no clip is set, and Region is then left as the caller had it.
  if (!D->HasClip)
    return false;
  Region = TRegion(D->Clip);
  return true;
}

void TCanvas::SelectClipRgn(const TRegion* Region)
{
  // The region is copied, so the caller's may go away. The painter learns of the new clip at the
  // next drawing call, through ApplyClip.
  if (Region) {
    D->Clip = Region->AsQRegion();
    D->HasClip = true;
  } else {
    D->Clip = QRegion();
    D->HasClip = false;
  }
  D->ClipValid = false;
}

void TCanvas::ExtSelectClipRgn(const TRegion* Region, TRegionMode Mode)
{
  if (!Region) {
    if (Mode == RGN_COPY)
      SelectClipRgn(nullptr);
    return;
  }
  // With no clip set, the other modes start from the whole device. On a device of 100 x 50,
  // RGN_DIFF with all of it leaves an empty clip, and since HasClip is then true nothing can be
  // drawn.
  const QRegion Current = D->HasClip ? D->Clip : QRegion(0, 0, D->Width(), D->Height());
  const QRegion& R = Region->AsQRegion();
  QRegion Result;
  switch (Mode) {
  case RGN_AND:
    // Without a clip every point is drawable: the region itself, whatever
    // the mapping (a metric page's units reach far beyond the device's
    // pixel size, and would otherwise be cut to it).
    Result = D->HasClip ? Current.intersected(R) : R;
    break;
  case RGN_OR:
    Result = Current.united(R);
    break;
  case RGN_XOR:
    Result = Current.xored(R);
    break;
  case RGN_DIFF:
    Result = Current.subtracted(R);
    break;
  case RGN_COPY:
    Result = R;
    break;
  }
  D->Clip = Result;
  D->HasClip = true;
  D->ClipValid = false;
}

bool TCanvas::PtVisible(int32_t X, int32_t Y) const
{
  if (X < 0 || Y < 0 || X >= D->Width() || Y >= D->Height())
    return false;
  return !D->HasClip || D->Clip.contains(QPoint(X, Y));
}

TRect TCanvas::ClipBox() const
{
  if (!D->HasClip)
    return TRect{0, 0, D->Width(), D->Height()};
  const QRect B = D->Clip.boundingRect();
  // The right and bottom edges are exclusive, so they come from the width and height; QRect's own
  // right and bottom name the last pixel. Columns 10 to 19 give a Right of 20.
  return TRect{B.left(), B.top(), B.left() + B.width(), B.top() + B.height()};
}

// --- saved states -----------------------------------------------------------------

int32_t TCanvas::SaveDC()
{
  TSavedDC S;
  S.Clip = D->Clip;
  S.HasClip = D->HasClip;
  S.Path = D->Path;
  S.PathOpen = FPathOpen;
  S.PathValid = D->PathValid;
  S.FigureOpen = D->FigureOpen;
  S.PenPos = FPenPos;
  S.BkColor = FBkColor;
  S.BkMode = FBkMode;
  S.TextColor = FTextColor;
  S.TextAlign = FTextAlign;
  S.CharExtra = FCharExtra;
  S.ArcDirection = FArcDirection;
  S.GraphicsMode = FGraphicsMode;
  S.Rop = D->Rop;
  // Left empty when no font was ever selected; RestoreDC then keeps whatever font is current.
  if (D->HasLogFont)
    S.Font = D->LogFont;
  S.DCBrushSelected = FDCBrushSelected;
  S.DCPenSelected = FDCPenSelected;
  S.DCBrushColor = FDCBrushColor;
  S.DCPenColor = FDCPenColor;
  D->Saves.push_back(std::move(S));
  // The number returned is the entry's position counted from 1, which RestoreDC accepts.
  return static_cast<int32_t>(D->Saves.size());
}

bool TCanvas::RestoreDC(int32_t Index)
{
  const int32_t N = static_cast<int32_t>(D->Saves.size());
  // Positive numbers name an entry, negative ones count back from the latest: with three saved, -1
  // is the third and -3 the first. Zero and anything beyond the stack fail and change nothing.
  const int32_t Target = Index < 0 ? N + Index + 1 : Index;
  if (Target < 1 || Target > N)
    return false;
  // The entry is moved out before the stack is cut, as the cut removes it along with all later
  // ones: restoring 2 of 3 leaves just the first.
  TSavedDC S = std::move(D->Saves[Target - 1]);
  D->Saves.resize(Target - 1);
  D->Clip = S.Clip;
  D->HasClip = S.HasClip;
  D->ClipValid = false;
  D->Path = S.Path;
  FPathOpen = S.PathOpen;
  D->PathValid = S.PathValid;
  D->FigureOpen = S.FigureOpen;
  FPenPos = S.PenPos;
  SetBkColor(S.BkColor);
  SetBkMode(S.BkMode);
  FTextColor = S.TextColor;
  FTextAlign = S.TextAlign;
  FCharExtra = S.CharExtra;
  FArcDirection = S.ArcDirection;
  FGraphicsMode = S.GraphicsMode;
  if (S.Font)
    D->SelectFont(*S.Font);
  FDCBrushSelected = S.DCBrushSelected;
  FDCPenSelected = S.DCPenSelected;
  FDCBrushColor = S.DCBrushColor;
  FDCPenColor = S.DCPenColor;
  D->PenValid = false;
  D->BrushValid = false;
  // The saved raster operation is put back on the next line. A selection still pending would
  // replace it with the pen's mode as soon as the pen is realised.
  D->PenSelectPending = false;
  D->Rop = S.Rop;
  return true;
}
