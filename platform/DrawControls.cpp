/*
 * Draws classic control parts as brush fills and painter shapes on a TCanvas, and themed parts by
 * handing style options to the current Qt style. DrawFrameControl paints a face and has DrawEdge
 * frame it, or passes check boxes and radio buttons to CheckOrRadio; edges come down to one-pixel
 * fills through Ring. The canvas brush is shared state: the small helpers recolour it freely, and
 * the two classic entry points put its colour back. On the themed path, the handle from
 * OpenThemeData selects the branch in DrawThemeBackground, and a zero handle draws nothing.
 */
#include "platform/DrawControls.h"

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace {

// Fills one pixel row from X1 up to but not including X2. Only the brush colour is set, and it
// stays changed, so the caller makes the brush solid first and restores the colour afterwards.
void HLine(TCanvas* C, int32_t X1, int32_t X2, int32_t Y, TColor Color)
{
  C->Brush()->SetColor(Color);
  C->FillRect(TRect{X1, Y, X2, Y + 1});
}

void VLine(TCanvas* C, int32_t X, int32_t Y1, int32_t Y2, TColor Color)
{
  C->Brush()->SetColor(Color);
  C->FillRect(TRect{X, Y1, X + 1, Y2});
}

// One ring of an edge: light at the top and left, dark at the bottom and
// right.
void Ring(TCanvas* C, const TRect& R, TColor Light, TColor Dark, uint32_t Flags)
{
  // The light lines stop one pixel short, leaving the top right and bottom left corners to the
  // dark ones: in a ring from 0 to 10 the top covers x 0 to 8 and the right side takes x 9.
  if (Flags & BF_TOP)
    HLine(C, R.Left, R.Right - 1, R.Top, Light);
  if (Flags & BF_LEFT)
    VLine(C, R.Left, R.Top, R.Bottom - 1, Light);
  if (Flags & BF_BOTTOM)
    HLine(C, R.Left, R.Right, R.Bottom - 1, Dark);
  if (Flags & BF_RIGHT)
    VLine(C, R.Right - 1, R.Top, R.Bottom, Dark);
}

// A small filled triangle centred in R, pointing the way a scroll part's
// low state bits name (DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT,
// DFCS_SCROLLRIGHT; the combo box's arrow points down).
void Arrow(TCanvas* C, const TRect& R, uint32_t Way, TColor Color)
{
  const int32_t CX = R.Left + (R.Right - R.Left) / 2;
  const int32_t CY = R.Top + (R.Bottom - R.Top) / 2;
  // Four lines of 1, 3, 5 and 7 pixels, starting at the tip. With CY at 8, the up arrow runs from
  // y 6 to 9 and the down arrow from 9 back to 6, so both fill the same rows.
  for (int32_t I = 0; I < 4; ++I) {
    switch (Way) {
    case DFCS_SCROLLUP:
      HLine(C, CX - I, CX + I + 1, CY - 2 + I, Color);
      break;
    case DFCS_SCROLLLEFT:
      VLine(C, CX - 2 + I, CY - I, CY + I + 1, Color);
      break;
    case DFCS_SCROLLRIGHT:
      VLine(C, CX + 1 - I, CY - I, CY + I + 1, Color);
      break;
    default:
      HLine(C, CX - I, CX + I + 1, CY + 1 - I, Color);
      break;
    }
  }
}

// Null without an application object, and also under a plain QCoreApplication, which has no widget
// style.
QStyle* Style() { return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr; }

// The values serve directly as HTHEME handles, so tcNone must stay 0, the handle for a class that
// is not themed.
enum TThemeClass : uintptr_t { tcNone, tcButton, tcCombo, tcSpin, tcHeader, tcProgress };

// A classic check box or radio button: a sunken white square (a circle for
// the radio button) with its tick or dot.
void CheckOrRadio(TCanvas* C, const TRect& R, uint32_t State)
{
  // The low five bits hold the button kind; the state flags start at 0x0100 and are masked off.
  const uint32_t Kind = State & 0x1F;
  const bool Inactive = State & DFCS_INACTIVE;
  const bool Checked = State & DFCS_CHECKED;
  const TColor Face = Inactive || (State & DFCS_PUSHED) ? clBtnFace : clWindow;
  const TColor Mark = Inactive || Kind == DFCS_BUTTON3STATE ? clGrayText : clWindowText;
  QPainter* P = C->Painter();
  if (!P)
    return;
  const int32_t Side = std::min(R.Right - R.Left, R.Bottom - R.Top);
  // The largest square that fits, centred in R: a 20 by 13 rectangle gives Side 13, starting 3
  // pixels from the left.
  const QRect Box(R.Left + (R.Right - R.Left - Side) / 2, R.Top + (R.Bottom - R.Top - Side) / 2, Side, Side);
  P->save();
  P->setRenderHint(QPainter::Antialiasing, Kind == DFCS_BUTTONRADIO);
  if (Kind == DFCS_BUTTONRADIO) {
    // Half a pixel in on each side, so that the one-pixel outline stays within Box.
    const QRectF Round = QRectF(Box).adjusted(0.5, 0.5, -0.5, -0.5);
    P->setPen(QPen(ToQColor(clBtnShadow), 1));
    P->setBrush(ToQColor(Face));
    P->drawEllipse(Round);
    if (!(State & DFCS_FLAT)) {
      // Angles count in sixteenths of a degree, counterclockwise from three o'clock: from 45
      // degrees over 180, the upper left half, which gives the sunken look.
      P->setPen(QPen(ToQColor(cl3DDkShadow), 1));
      P->drawArc(Round.adjusted(1, 1, -1, -1), 45 * 16, 180 * 16);
    }
    if (Checked) {
      const qreal D = Side / 3.0;
      P->setPen(Qt::NoPen);
      P->setBrush(ToQColor(Mark));
      P->drawEllipse(QRectF(Box).center() + QPointF(0.5, 0.5), D / 2, D / 2);
    }
  } else {
    // Built from left plus Side because QRect::right() is the last pixel inside, while a TRect
    // ends one past it.
    const TRect Square{Box.left(), Box.top(), Box.left() + Side, Box.top() + Side};
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Face);
    C->FillRect(Square);
    if (State & DFCS_FLAT)
      DrawEdge(C, Square, 0, BF_RECT | BF_FLAT);
    else
      DrawEdge(C, Square, EDGE_SUNKEN, BF_RECT);
    if (Checked) {
      // The tick: three pixels thick, from the left middle down and up to
      // the right.
      const int32_t X0 = Square.Left + Side / 4, Y0 = Square.Top + Side / 2 - 1;
      // With Side 13 the tick starts 3 across and 5 down, goes down 2 and up 4: the column tops
      // are at 5, 6, 7, 6, 5, 4, 3.
      const int32_t Down = std::max(2, Side / 5), Up = std::max(3, Side / 3);
      C->Brush()->SetColor(Mark);
      for (int32_t I = 0; I <= Down + Up; ++I) {
        const int32_t Y = I <= Down ? Y0 + I : Y0 + Down - (I - Down);
        C->FillRect(TRect{X0 + I, Y, X0 + I + 1, Y + 3});
      }
    }
  }
  P->restore();
}

} // namespace

void DrawEdge(TCanvas* Canvas, const TRect& R, uint32_t Edge, uint32_t Flags)
{
  if (!Canvas || R.Right <= R.Left || R.Bottom <= R.Top)
    return;
  const TColor SavedBrush = Canvas->Brush()->Color();
  const TBrushStyle SavedStyle = Canvas->Brush()->Style();
  Canvas->Brush()->SetStyle(bsSolid);
  if (Flags & BF_MIDDLE) {
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(R);
  }
  // A flat frame ignores Edge, which is why callers pass 0 with BF_FLAT.
  if (Flags & BF_FLAT) {
    Ring(Canvas, R, clBtnShadow, clBtnShadow, Flags);
  } else {
    if (Edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
      const bool Raised = Edge & BDR_RAISEDOUTER;
      Ring(Canvas, R, Raised ? cl3DLight : clBtnShadow, Raised ? cl3DDkShadow : clBtnHighlight, Flags);
    }
    if (Edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
      const bool Raised = Edge & BDR_RAISEDINNER;
      const bool Outer = Edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
      // The inner ring moves in only on sides where the outer ring was drawn; with just BF_LEFT
      // and BF_TOP, a 0 to 10 square gives 1 to 10. Without an outer ring it lies on R itself.
      const TRect Inner = Outer ? TRect{R.Left + (Flags & BF_LEFT ? 1 : 0), R.Top + (Flags & BF_TOP ? 1 : 0),
                                        R.Right - (Flags & BF_RIGHT ? 1 : 0), R.Bottom - (Flags & BF_BOTTOM ? 1 : 0)}
                                : R;
      Ring(Canvas, Inner, Raised ? clBtnHighlight : cl3DDkShadow, Raised ? clBtnShadow : cl3DLight, Flags);
    }
  }
  Canvas->Brush()->SetColor(SavedBrush);
  Canvas->Brush()->SetStyle(SavedStyle);
}

void DrawFrameControl(TCanvas* Canvas, const TRect& R, uint32_t Type, uint32_t State)
{
  if (!Canvas || R.Right <= R.Left || R.Bottom <= R.Top)
    return;
  const TColor SavedBrush = Canvas->Brush()->Color();
  // Check boxes and radio buttons leave before the face fill below, so the area of R around their
  // square keeps what was there.
  if (Type == DFC_BUTTON && (State & 0x1F) != DFCS_BUTTONPUSH) {
    CheckOrRadio(Canvas, R, State);
    Canvas->Brush()->SetColor(SavedBrush);
    return;
  }
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->FillRect(R);
  if (State & DFCS_FLAT)
    DrawEdge(Canvas, R, 0, BF_RECT | BF_FLAT);
  else
    DrawEdge(Canvas, R, State & DFCS_PUSHED ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (Type == DFC_SCROLL) {
    TRect Glyph = R;
    if (State & DFCS_PUSHED) {
      ++Glyph.Left;
      ++Glyph.Top;
    }
    // The low byte carries the direction alone; the combo box value matches no case in Arrow and
    // takes its default, the down arrow.
    Arrow(Canvas, Glyph, State & 0xFF, State & DFCS_INACTIVE ? clGrayText : clBtnText);
  }
  Canvas->Brush()->SetColor(SavedBrush);
}

bool IsThemeActive() { return Style() != nullptr; }

HTHEME OpenThemeData(const String& ClassList)
{
  if (!IsThemeActive())
    return tcNone;
  // The whole name is compared, ignoring case, so a list of several class names matches none and
  // yields tcNone.
  const String C = ClassList.toLower();
  if (C == QStringLiteral("button"))
    return tcButton;
  if (C == QStringLiteral("combobox"))
    return tcCombo;
  if (C == QStringLiteral("spin"))
    return tcSpin;
  if (C == QStringLiteral("header"))
    return tcHeader;
  if (C == QStringLiteral("progress"))
    return tcProgress;
  return tcNone;
}

// Handles are plain constants that own nothing, so there is nothing to release.
void CloseThemeData(HTHEME) {}

void DrawThemeBackground(HTHEME Theme, TCanvas* Canvas, int32_t Part, int32_t State, const TRect& R)
{
  QStyle* S = Style();
  if (!S || !Canvas || Theme == tcNone || R.Right <= R.Left || R.Bottom <= R.Top)
    return;
  QPainter* P = Canvas->Painter();
  if (!P)
    return;
  const QRect Box(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  QStyle::State St = QStyle::State_None;
  // This mapping suits parts with four states; radio buttons and check boxes number up to 12 and
  // build their own state below.
  if (State != 4)
    St |= QStyle::State_Enabled;
  if (State == 2)
    St |= QStyle::State_MouseOver;
  St |= State == 3 ? QStyle::State_Sunken : QStyle::State_Raised;
  // Each case leaves the switch by break, never by return, so that the restore at the end always
  // matches this save.
  P->save();
  switch (Theme) {
  case tcButton:
    if (Part == 2 || Part == 3) {
      // States 1-4 unchecked, 5-8 checked, 9-12 mixed; each normal, hot,
      // pressed, disabled.
      const int32_t Within = (State - 1) % 4 + 1, Mark = (State - 1) / 4;
      QStyleOptionButton O;
      O.rect = Box;
      O.state = QStyle::State_None;
      if (Within != 4)
        O.state |= QStyle::State_Enabled;
      if (Within == 2)
        O.state |= QStyle::State_MouseOver;
      if (Within == 3)
        O.state |= QStyle::State_Sunken;
      O.state |= Mark == 1 ? QStyle::State_On : Mark == 2 ? QStyle::State_NoChange : QStyle::State_Off;
      O.palette = QApplication::palette();
      S->drawPrimitive(Part == 2 ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &O, P);
      break;
    }
    {
      QStyleOptionButton O;
      O.rect = Box;
      O.state = St;
      O.palette = QApplication::palette();
      S->drawControl(QStyle::CE_PushButtonBevel, &O, P);
    }
    break;
  case tcProgress: {
    // The bar is the groove, the chunk the filled part.
    QStyleOptionProgressBar O;
    O.rect = Box;
    O.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    O.palette = QApplication::palette();
    O.minimum = 0;
    O.maximum = 100;
    // The chunk is drawn as a full bar because R is already just the filled part; the caller sizes
    // R to show the progress.
    O.progress = Part == 3 ? 100 : 0;
    S->drawControl(Part == 3 ? QStyle::CE_ProgressBarContents : QStyle::CE_ProgressBarGroove, &O, P);
    break;
  }
  case tcCombo: {
    // The style's own drop-down arrow of a combo box, in the asked state:
    // hot and pressed make the arrow the active part.
    QStyleOptionComboBox O;
    O.rect = Box;
    O.state = St;
    if (State == 3)
      O.state |= QStyle::State_On;
    O.palette = QApplication::palette();
    // Asks the style for the arrow alone, leaving out the combo box's frame and edit field.
    O.subControls = QStyle::SC_ComboBoxArrow;
    O.activeSubControls = State == 2 || State == 3 ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
    O.editable = false;
    O.frame = true;
    S->drawComplexControl(QStyle::CC_ComboBox, &O, P);
    break;
  }
  case tcSpin: {
    QStyleOptionButton O;
    O.rect = Box;
    O.state = St;
    O.palette = QApplication::palette();
    S->drawPrimitive(QStyle::PE_PanelButtonCommand, &O, P);
    QStyleOption A;
    // The arrow sits two pixels inside the button panel drawn just before it, so the panel must
    // come first.
    A.rect = Box.adjusted(2, 2, -2, -2);
    A.state = St;
    A.palette = O.palette;
    QStyle::PrimitiveElement Way = QStyle::PE_IndicatorArrowDown;
    if (Part == 1)
      Way = QStyle::PE_IndicatorArrowUp;
    else if (Part == 3)
      Way = QStyle::PE_IndicatorArrowRight;
    else if (Part == 4)
      Way = QStyle::PE_IndicatorArrowLeft;
    S->drawPrimitive(Way, &A, P);
    break;
  }
  case tcHeader: {
    QStyleOptionHeader O;
    O.rect = Box;
    O.state = St;
    O.palette = QApplication::palette();
    O.position = Part == 3 ? QStyleOptionHeader::End : QStyleOptionHeader::Middle;
    // CE_HeaderSection paints the section's background without its label, so the text is left to
    // the caller.
    S->drawControl(QStyle::CE_HeaderSection, &O, P);
    break;
  }
  default:
    break;
  }
  P->restore();
}
