/*
 * Supplies a scroll bar that either leaves painting to Qt or draws its own flat trough, arrow
 * boxes and thumb. SetScrollBarLook passes look, trough colour and width to the bar, which fixes
 * its thickness, has the enclosing scroll area lay out again and repaints. Painting takes the part
 * rectangles from the current style, so what is drawn stays in line with where Qt places the
 * parts.
 */
#include "platform/FlatScrollBar.h"

#include "platform/Colors.h"
#include "platform/QtConvert.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

class TLookScrollBar : public QScrollBar {
public:
  // Mouse tracking delivers move events with no button held, which the highlight under the pointer
  // depends on.
  TLookScrollBar(Qt::Orientation O, QWidget* Parent) : QScrollBar(O, Parent) { setMouseTracking(true); }

  void SetLook(TScrollBarLook Look, TColor Back, int32_t Width)
  {
    FLook = Look;
    FBack = Back;
    FWidth = Width;
    // The scroll area lays its bars out by their limits: the width goes
    // there, and the area is told to lay them out again.
    const bool Own = Look != sblStandard && Width > 0;
    // Only the thickness is fixed, never the length. The standard look, or a width of 0 or less,
    // restores the open limits so that an earlier width does not stick.
    if (orientation() == Qt::Vertical) {
      setMinimumWidth(Own ? Width : 0);
      setMaximumWidth(Own ? Width : QWIDGETSIZE_MAX);
    } else {
      setMinimumHeight(Own ? Width : 0);
      setMaximumHeight(Own ? Width : QWIDGETSIZE_MAX);
    }
    updateGeometry();
    // Looks for the nearest enclosing scroll area, since the bar may sit inside an intermediate
    // container. The event is sent, not posted, so it is handled before the local object goes out
    // of scope.
    for (QWidget* W = parentWidget(); W; W = W->parentWidget())
      if (auto* Area = qobject_cast<QAbstractScrollArea*>(W)) {
        QEvent Relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(Area, &Relayout);
        break;
      }
    update();
  }

  QSize sizeHint() const override
  {
    QSize S = QScrollBar::sizeHint();
    if (FLook != sblStandard && FWidth > 0)
      (orientation() == Qt::Vertical ? S.rwidth() : S.rheight()) = FWidth;
    return S;
  }

protected:
  bool event(QEvent* E) override
  {
    switch (E->type()) {
    case QEvent::HoverMove:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::HoverLeave:
      // Which part is highlighted is worked out only while painting, so pointer movement has to
      // trigger a repaint. The event still goes on to the base class.
      if (FLook == sblEncarta)
        update();
      break;
    default:
      break;
    }
    return QScrollBar::event(E);
  }

  void paintEvent(QPaintEvent* E) override
  {
    if (FLook == sblStandard) {
      QScrollBar::paintEvent(E);
      return;
    }
    QStyleOptionSlider O;
    initStyleOption(&O);
    QPainter P(this);
    P.fillRect(rect(), ToQColor(FBack == clNone ? clScrollBar : FBack));
    const QPoint Mouse = mapFromGlobal(QCursor::pos());
    // The position alone is not enough: the pointer can be within the bar's rectangle while
    // another widget covers it.
    const bool Inside = underMouse();
    const auto Part = [&](QStyle::SubControl Sub) {
      const QRect R = style()->subControlRect(QStyle::CC_ScrollBar, &O, Sub, this);
      if (R.isEmpty())
        return R;
      const bool Down = (O.activeSubControls & Sub) && isSliderDown() == (Sub == QStyle::SC_ScrollBarSlider);
      const bool Hot = FLook == sblEncarta && Inside && R.contains(Mouse);
      DrawBox(P, R, Hot, Down && FLook == sblEncarta);
      return R;
    };
    // A bar with nothing to scroll counts as disabled: its arrows turn grey and it gets no thumb.
    const bool Enabled = isEnabled() && maximum() > minimum();
    const QColor Glyph = ToQColor(Enabled ? clBtnText : clGrayText);
    const bool Vertical = orientation() == Qt::Vertical;
    // Part runs first, as an argument, so the box is filled before the arrow goes on top. An empty
    // rectangle comes back undrawn and DrawArrow then ignores it.
    DrawArrow(P, Part(QStyle::SC_ScrollBarSubLine), Vertical ? 0 : 2, Glyph);
    DrawArrow(P, Part(QStyle::SC_ScrollBarAddLine), Vertical ? 1 : 3, Glyph);
    if (Enabled)
      Part(QStyle::SC_ScrollBarSlider);
  }

private:
  static void DrawBox(QPainter& P, const QRect& R, bool Raised, bool Sunk)
  {
    P.fillRect(R, ToQColor(clBtnFace));
    P.setBrush(Qt::NoBrush);
    if (!Raised && !Sunk) {
      P.setPen(ToQColor(clBtnShadow));
      // A one-pixel outline extends one pixel past the rectangle's width and height, hence the
      // reduction.
      P.drawRect(R.adjusted(0, 0, -1, -1));
      return;
    }
    const QColor Light = ToQColor(clBtnHighlight), Dark = ToQColor(clBtnShadow);
    P.setPen(Sunk ? Dark : Light);
    P.drawLine(R.topLeft(), R.topRight());
    P.drawLine(R.topLeft(), R.bottomLeft());
    // Drawn after the top and left edges, so the two shared corners take this second colour.
    P.setPen(Sunk ? Light : Dark);
    P.drawLine(R.bottomLeft(), R.bottomRight());
    P.drawLine(R.topRight(), R.bottomRight());
  }

  // Dir: 0 up, 1 down, 2 left, 3 right.
  static void DrawArrow(QPainter& P, const QRect& R, int Dir, const QColor& C)
  {
    if (R.width() < 5 || R.height() < 5)
      return;
    // H is half the arrow's base. A 17 x 17 box has its centre at 8,8 and H 4, so the up arrow's
    // base runs from x 4 to 12 at y 10, with its tip at y 5. The minimum of 2 keeps an arrow
    // visible in the smallest box accepted.
    const int H = std::max(2, std::min(R.width(), R.height()) / 4);
    const QPoint M = R.center();
    QPolygon T;
    switch (Dir) {
    case 0:
      T << QPoint(M.x() - H, M.y() + H / 2) << QPoint(M.x() + H, M.y() + H / 2) << QPoint(M.x(), M.y() - H / 2 - 1);
      break;
    case 1:
      T << QPoint(M.x() - H, M.y() - H / 2) << QPoint(M.x() + H, M.y() - H / 2) << QPoint(M.x(), M.y() + H / 2 + 1);
      break;
    case 2:
      T << QPoint(M.x() + H / 2, M.y() - H) << QPoint(M.x() + H / 2, M.y() + H) << QPoint(M.x() - H / 2 - 1, M.y());
      break;
    default:
      T << QPoint(M.x() - H / 2, M.y() - H) << QPoint(M.x() - H / 2, M.y() + H) << QPoint(M.x() + H / 2 + 1, M.y());
      break;
    }
    P.setPen(Qt::NoPen);
    P.setBrush(C);
    P.drawPolygon(T);
  }

  TScrollBarLook FLook = sblStandard;
  TColor FBack = clNone;
  int32_t FWidth = 0;
};

} // namespace

// The bar starts with the standard look and behaves as a plain QScrollBar until SetScrollBarLook
// is called on it.
QScrollBar* NewLookScrollBar(bool Vertical, QWidget* Parent)
{
  return new TLookScrollBar(Vertical ? Qt::Vertical : Qt::Horizontal, Parent);
}

void SetScrollBarLook(QScrollBar* Bar, TScrollBarLook Look, TColor Back, int32_t Width)
{
  // A null pointer or a scroll bar of another class fails the cast and is left unchanged.
  if (auto* L = dynamic_cast<TLookScrollBar*>(Bar))
    L->SetLook(Look, Back, Width);
}
