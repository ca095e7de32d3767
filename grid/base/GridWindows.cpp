/*
 * Builds the grid's popup windows on Qt widgets and carries out the layered-window calls with Qt
 * masks, opacity and images. Both window classes pass their new widget through MakePopupWindow
 * while it is being created. The arrow's shape is fixed, so its mask is set once; the focus window
 * keeps a picture and a region that may be set before its widget exists.
 * DynaLink_UpdateLayeredWindow turns a bitmap into a premultiplied picture and hands it to the
 * focus window, while DynaLink_SetLayeredWindowAttributes works directly on the widget of any
 * top-level control.
 */
#include "grid/base/GridWindows.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Region.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

namespace {

// Coordinates run from 0 to 10, so each shape fits the 11 x 11 bounds set in the TArrowWindow
// constructor; change both together.
std::array<TPoint, 7> ArrowPoints(TArrowDirection Dir)
{
  switch (Dir) {
  case arrUp:
    return {TPoint{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}};
  case arrDown:
    return {TPoint{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}};
  case arrLeft:
    return {TPoint{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}};
  case arrRight:
    break;
  }
  return {TPoint{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}};
}

} // namespace

void MakePopupWindow(QWidget* W, bool Tool)
{
  // Qt hides a widget whose window flags change, so this belongs in CreateWidget, before the
  // window is shown.
  W->setWindowFlags((Tool ? Qt::Tool : Qt::ToolTip) | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                    (Tool ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
  // The window flag refuses focus from the window system, this attribute stops show() from
  // activating the window, and the policy below keeps Qt's own focus handling away.
  W->setAttribute(Qt::WA_ShowWithoutActivating);
  W->setFocusPolicy(Qt::NoFocus);
}

// ---------------------------------------------------------------- TArrowWindow

TArrowWindow::TArrowWindow(TWinControl* AOwner, TArrowDirection Direction)
    : TPanel(AOwner), FDir(Direction), FArrow(ArrowPoints(Direction))
{
  SetVisible(false);
  SetBevelOuter(bvNone);
  SetColor(0x0000FF00);
  SetCaption(String());
  SetBounds(0, 0, 11, 11);
  SetParent(AOwner);
}

TArrowWindow::~TArrowWindow() = default;

String TArrowWindow::ClassName() const { return QStringLiteral("TArrowWindow"); }

QWidget* TArrowWindow::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TPanel::CreateWidget(ParentWidget);
  MakePopupWindow(W, false);
  QPolygon P;
  for (const TPoint& Pt : FArrow)
    P << QPoint(Pt.X, Pt.Y);
  // The mask cuts the widget down to the arrow, which lets Paint simply fill the whole client
  // rectangle.
  W->setMask(QRegion(P, Qt::WindingFill));
  return W;
}

void TArrowWindow::Paint()
{
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

// ---------------------------------------------------------------- TGridFocusWindow

TGridFocusWindow::TGridFocusWindow(TComponent* AOwner)
    : TCustomControl(AOwner), FPicture(std::make_unique<QImage>()), FRegion(std::make_unique<TRegion>())
{
  SetVisible(false);
  SetColor(0x000000FF);
  SetBounds(0, 0, 0, 0);
  SetControlStyle(ControlStyle() | csOpaque);
}

TGridFocusWindow::~TGridFocusWindow() = default;

String TGridFocusWindow::ClassName() const { return QStringLiteral("TGridFocusWindow"); }

QWidget* TGridFocusWindow::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TCustomControl::CreateWidget(ParentWidget);
  MakePopupWindow(W, true);
  W->setAttribute(Qt::WA_TranslucentBackground);
  W->setAttribute(Qt::WA_TransparentForMouseEvents);
  return W;
}

// A region set before the widget existed could not be applied then, so it is applied here.
void TGridFocusWindow::CreateWnd()
{
  TCustomControl::CreateWnd();
  ApplyMask();
}

void TGridFocusWindow::SetAlphaPicture(const QImage& Picture, uint8_t Opacity)
{
  // Premultiplied form lets one factor fade colour and alpha alike. If Picture already has this
  // format the data is shared, and the non-const scanLine below detaches it, leaving the caller's
  // image unchanged.
  QImage I = Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (Opacity != 255) {
    // Premultiplied: every channel takes the constant alpha.
    for (int32_t Y = 0; Y < I.height(); ++Y) {
      auto* Line = reinterpret_cast<QRgb*>(I.scanLine(Y));
      for (int32_t X = 0; X < I.width(); ++X) {
        const QRgb C = Line[X];
        // Adding 127 rounds to the nearest value: 200 at Opacity 128 gives (25600 + 127) / 255 =
        // 100.
        const auto Scale = [Opacity](int32_t V) { return (V * Opacity + 127) / 255; };
        Line[X] = qRgba(Scale(qRed(C)), Scale(qGreen(C)), Scale(qBlue(C)), Scale(qAlpha(C)));
      }
    }
  }
  *FPicture = I;
  Invalidate();
}

const QImage& TGridFocusWindow::AlphaPicture() const { return *FPicture; }

void TGridFocusWindow::SetRegion(const TRegion& Region)
{
  *FRegion = Region;
  ApplyMask();
}

// Does nothing without a widget; FRegion keeps the shape until CreateWnd calls this again.
void TGridFocusWindow::ApplyMask()
{
  if (QWidget* W = WidgetOrNull()) {
    if (FRegion->IsEmpty())
      W->clearMask();
    else
      W->setMask(FRegion->AsQRegion());
  }
}

QImage TGridFocusWindow::Rendered() const
{
  QImage Out(Width(), Height(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it must be cleared before the picture is blended
  // onto it.
  Out.fill(Qt::transparent);
  QPainter P(&Out);
  if (!FRegion->IsEmpty())
    P.setClipRegion(FRegion->AsQRegion());
  P.drawImage(0, 0, *FPicture);
  return Out;
}

void TGridFocusWindow::Paint()
{
  // The window's ground is transparent: the picture's alpha shows the
  // cells below.
  if (!FPicture->isNull())
    Canvas()->StretchDrawImage(TRect{0, 0, FPicture->width(), FPicture->height()}, FPicture.get());
}

// ---------------------------------------------------------------- layered windows

namespace {

// The pixels of Key (an RGB colour) as a region to leave out of Image.
QRegion KeyedOut(const QImage& Image, TColor Key)
{
  // K.rgb() has alpha 255 and whole pixels are compared, so Image must be in RGB32 format, where
  // every pixel's alpha is 255 too.
  const QColor K(GetRValue(Key), GetGValue(Key), GetBValue(Key));
  return QRegion(QBitmap::fromImage(Image.createMaskFromColor(K.rgb(), Qt::MaskOutColor)));
}

} // namespace

bool DynaLink_SetLayeredWindowAttributes(TWinControl* Window, TColor Key, uint8_t Alpha, uint32_t Flags)
{
  QWidget* W = Window ? Window->WidgetOrNull() : nullptr;
  // Opacity and mask are meant for a window of its own, so a child widget is turned down before
  // anything changes.
  if (!W || !W->isWindow())
    return false;
  if (Flags & LWA_ALPHA)
    W->setWindowOpacity(Alpha / 255.0);
  if (Flags & LWA_COLORKEY) {
    // The mask comes from a snapshot, so the call has to be repeated after the key-coloured area
    // changes.
    const QImage Drawn = W->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRegion Shown = QRegion(Drawn.rect()).subtracted(KeyedOut(Drawn, ColorToRGB(Key)));
    // An empty mask would show the whole window: one wholly in the key
    // colour shows nothing.
    W->setMask(Shown.isEmpty() ? QRegion(-1, -1, 1, 1) : Shown);
  }
  return true;
}

bool DynaLink_UpdateLayeredWindow(TWinControl* Window, const TPoint* Dest, const TPoint* Size, const TBitmap* Source,
                                  const TPoint* SrcPos, TColor Key, uint8_t ConstantAlpha, uint32_t Flags)
{
  // The cast also yields null for a null Window, so the one test below covers every unusable
  // argument before anything is changed.
  auto* Layered = dynamic_cast<TGridFocusWindow*>(Window);
  const QImage* Drawn = Source ? Source->DrawnImage() : nullptr;
  if (!Layered || !Drawn || Drawn->isNull())
    return false;
  const TPoint From = SrcPos ? *SrcPos : TPoint{0, 0};
  // Without Size the rest of the source is taken: a 100 x 40 bitmap read from (10, 5) gives 90 x
  // 35.
  const TPoint Extent = Size ? *Size : TPoint{Drawn->width() - From.X, Drawn->height() - From.Y};
  QImage Part = Drawn->copy(From.X, From.Y, Extent.X, Extent.Y).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Without per-pixel alpha (or with ULW_OPAQUE) every pixel is opaque.
  if ((Flags & ULW_OPAQUE) || !(Flags & ULW_ALPHA))
    Part = Part.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (Flags & ULW_COLORKEY) {
    const QRegion Out = KeyedOut(Part.convertToFormat(QImage::Format_RGB32), ColorToRGB(Key));
    QPainter P(&Part);
    // Clear mode erases the pixels to full transparency; painting transparent in the default mode
    // would leave them as they are. The painter ends with this block, before Part is handed on.
    P.setCompositionMode(QPainter::CompositionMode_Clear);
    P.setClipRegion(Out);
    P.fillRect(Part.rect(), Qt::transparent);
  }
  // Without Dest the window stays where it is and only its size follows the picture.
  const TPoint At = Dest ? *Dest : TPoint{Layered->Left(), Layered->Top()};
  Layered->SetBounds(At.X, At.Y, Extent.X, Extent.Y);
  Layered->SetAlphaPicture(Part, (Flags & ULW_ALPHA) ? ConstantAlpha : 255);
  return true;
}
