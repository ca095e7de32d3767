#include "grid/base/GridWindows.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Region.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

namespace {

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
  W->setWindowFlags((Tool ? Qt::Tool : Qt::ToolTip) | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                    (Tool ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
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

void TGridFocusWindow::CreateWnd()
{
  TCustomControl::CreateWnd();
  ApplyMask();
}

void TGridFocusWindow::SetAlphaPicture(const QImage& Picture, uint8_t Opacity)
{
  QImage I = Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (Opacity != 255) {
    // Premultiplied: every channel takes the constant alpha.
    for (int32_t Y = 0; Y < I.height(); ++Y) {
      auto* Line = reinterpret_cast<QRgb*>(I.scanLine(Y));
      for (int32_t X = 0; X < I.width(); ++X) {
        const QRgb C = Line[X];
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
