/*
 * Implements four controls in two ways. The radio button and the bitmap button wrap a Qt widget:
 * the object's own fields hold the state, and the widget receives it when created and again on
 * later changes. The speed button and the splitter have no widget here and draw themselves on
 * their canvas, so their setters and mouse handlers change fields and the next Paint or
 * realignment shows the result. Radio and speed buttons keep their groups by walking the parent's
 * controls, so a button without a parent affects no other.
 */
#include "platform/Buttons.h"
#include "platform/ButtonWidgets.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ConnectGuarded.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"
#include "platform/WaitWatch.h"
#include "rtl/Strings.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

// A glyph with the colour of its bottom-left pixel made transparent: the
// background that the glyph's picture was drawn on.
QImage GlyphWithoutBackground(const QImage& Glyph)
{
  // Glyph must not be empty, since the key pixel is read from its last row. The conversion gives
  // four bytes per pixel, which the QRgb access to the scan lines below relies on.
  QImage Image = Glyph.convertToFormat(QImage::Format_ARGB32);
  const QRgb Key = Image.pixel(0, Image.height() - 1);
  for (int32_t Y = 0; Y < Image.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    // The match is exact and covers the whole picture, so areas of the key colour inside the shape
    // become transparent too.
    for (int32_t I = 0; I < Image.width(); ++I)
      if (Line[I] == Key)
        Line[I] = 0;
  }
  return Image;
}

// A glyph with no disabled image of its own, as a disabled button shows
// it: its shape, flat, in the shadow colour over the highlight colour one
// pixel down and right, so the button no longer looks as if it would act.
QImage DisabledLook(const QImage& Glyph)
{
  QImage Image(Glyph.width() + 1, Glyph.height() + 1, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; whatever the two passes below do not touch must be
  // transparent.
  Image.fill(0);
  const QRgb Light = ToQColor(clBtnHighlight).rgb(), Dark = ToQColor(clBtnShadow).rgb();
  // The light pass comes first, so the dark shape covers it where they overlap and light shows
  // only along the lower right edges. The offset of 1 is why Image is one pixel larger each way.
  for (const auto& [Offset, Ink] : {std::pair{1, Light}, std::pair{0, Dark}})
    for (int32_t Y = 0; Y < Glyph.height(); ++Y)
      for (int32_t X = 0; X < Glyph.width(); ++X)
        if (qAlpha(Glyph.pixel(X, Y)))
          Image.setPixel(X + Offset, Y + Offset, Ink);
  return Image;
}

} // namespace

// ---------------------------------------------------------------------------
// TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csSetCaption | csDoubleClicks);
  SetTabStop(true);
  SetBounds(0, 0, 113, 17);
}

TRadioButton::~TRadioButton() = default;

String TRadioButton::ClassName() const { return QStringLiteral("TRadioButton"); }

void TRadioButton::SetChecked(bool Value)
{
  // Besides saving work, this keeps a repeated SetChecked(true) from reaching Click again.
  if (FChecked == Value)
    return;
  FChecked = Value;
  if (auto* B = qobject_cast<QRadioButton*>(WidgetOrNull())) {
    const QSignalBlocker Quiet(B);
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the property has to
    // be off while the state is set.
    B->setAutoExclusive(false);
    B->setChecked(Value);
    B->setAutoExclusive(true);
  }
  if (!Value)
    return;
  // FChecked is already set here. Each sibling gets SetChecked(false), which returns before this
  // loop, so unchecking neither recurses further nor clicks.
  if (TWinControl* P = Parent())
    for (int32_t I = 0; I < P->ControlCount(); ++I)
      if (auto* Other = dynamic_cast<TRadioButton*>(P->Controls(I)); Other && Other != this)
        Other->SetChecked(false);
  // Comes last, so that a click handler already finds the other buttons unchecked.
  Click();
}

QWidget* TRadioButton::CreateWidget(QWidget* ParentWidget)
{
  auto* B = new TWholeAreaButton<QRadioButton>(ParentWidget);
  // The group is kept here, across the parent's radio buttons only.
  B->setAutoExclusive(false);
  B->setChecked(FChecked);
  // Qt has changed the widget's state before clicked arrives. A widget now unchecked was therefore
  // the checked one and is set back without a click; otherwise SetChecked brings FChecked and the
  // siblings into line.
  ConnectGuarded(B, &QRadioButton::clicked, B, [this, B] {
    if (!B->isChecked()) {
      // A checked radio button stays checked when clicked again.
      const QSignalBlocker Quiet(B);
      B->setChecked(true);
      return;
    }
    SetChecked(true);
  });
  return B;
}

void TRadioButton::StoreText(const String& Value)
{
  TWinControl::StoreText(Value);
  if (auto* B = qobject_cast<QRadioButton*>(WidgetOrNull()))
    B->setText(Value);
}

// ---------------------------------------------------------------------------
// TSpeedButton

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>())
{
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(0, 0, 23, 22);
}

// Defined here because the header only forward-declares TBitmap and QObject, and the unique_ptr
// members need the complete types to delete them.
TSpeedButton::~TSpeedButton() = default;

String TSpeedButton::ClassName() const { return QStringLiteral("TSpeedButton"); }

void TSpeedButton::SetFlat(bool Value)
{
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool Value)
{
  // csOpaque is kept as the opposite of FTransparent; the constructor starts with the same
  // pairing.
  FTransparent = Value;
  if (Value)
    SetControlStyle(ControlStyle() & ~csOpaque);
  else
    SetControlStyle(ControlStyle() | csOpaque);
  Invalidate();
}

void TSpeedButton::SetDown(bool Value)
{
  if (FDown == Value)
    return;
  // In a group without AllowAllUp a button cannot be raised by request; it comes up only when
  // another one goes down.
  if (!Value && FGroupIndex > 0 && !FAllowAllUp)
    return;
  FDown = Value;
  if (Value && FGroupIndex > 0)
    if (TWinControl* P = Parent())
      for (int32_t I = 0; I < P->ControlCount(); ++I)
        if (auto* B = dynamic_cast<TSpeedButton*>(P->Controls(I));
            B && B != this && B->FGroupIndex == FGroupIndex && B->FDown) {
          // Written directly, because SetDown(false) would be refused for a group without
          // AllowAllUp.
          B->FDown = false;
          B->Invalidate();
        }
  Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap* Value)
{
  FGlyph->Assign(const_cast<TBitmap*>(Value));
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int32_t Value)
{
  // Paint divides the glyph's width by this number, so it must never be 0.
  FNumGlyphs = std::max(1, Value);
  Invalidate();
}

void TSpeedButton::Click()
{
  if (!Enabled())
    return;
  // Only a down button with AllowAllUp comes up; in the other cases the button goes or stays down.
  // This runs before the inherited Click, so a handler sees the new Down.
  if (FGroupIndex > 0)
    SetDown(FDown && FAllowAllUp ? false : true);
  TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  if (Button == mbLeft && Enabled()) {
    FState = bsDown;
    Invalidate();
  }
  // The inherited call may run a handler that frees this button, so no member may be touched after
  // it until Freed has been asked.
  const TWaitWatch Self(this);
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Self.Freed() || FState != bsDown)
    return;
  // The handler dropped a menu: the release goes to the menu, never here,
  // and the button would stay pressed after the menu is gone.
  if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    // A fresh context object replaces the one from an earlier menu, which ends that connection;
    // destroying the button ends this one, so the lambda cannot run on a freed button.
    FDroppedMenu = std::make_unique<QObject>();
    ConnectGuarded(Menu, &QMenu::aboutToHide, FDroppedMenu.get(), [this] {
      FState = FDown ? bsExclusive : bsUp;
      Invalidate();
    });
  }
}

void TSpeedButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  // While the mouse is captured, dragging off the button releases its look and dragging back
  // presses it again. The right and lower bounds are exclusive: at width 23, X = 22 is inside and
  // 23 is outside.
  if ((Shift & ssLeft) && Enabled() && MouseCapture()) {
    const bool Inside = X >= 0 && X < Width() && Y >= 0 && Y < Height();
    const TButtonState New = Inside ? bsDown : FDown ? bsExclusive : bsUp;
    if (New != FState) {
      FState = New;
      Invalidate();
    }
  }
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // After a release outside, MouseMove has already left bsDown and nothing is left to do. The
  // state is settled before the inherited call, so handlers see the button released.
  if (Button == mbLeft && FState == bsDown) {
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::MouseEnter()
{
  TGraphicControl::MouseEnter();
  FHot = true;
  Invalidate();
}

void TSpeedButton::MouseLeave()
{
  TGraphicControl::MouseLeave();
  FHot = false;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value)
{
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::Paint()
{
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  const bool Pressed = FState == bsDown;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FDown ? clBtnHighlight : clBtnFace);
  if (!FTransparent || FDown || Pressed)
    C->FillRect(R);
  if (!FFlat || FHot || FDown || Pressed) {
    const bool Sunken = FDown || Pressed;
    Frame3D(C, R, Sunken ? clBtnShadow : clBtnHighlight, Sunken ? clBtnHighlight : clBtnShadow, 1);
  }
  // X is where a caption beside the glyph starts. With a 16 pixel glyph on the left it moves from
  // 4 to 24; with the glyph on the right it stays 4.
  int32_t X = 4;
  const int32_t Shift = Pressed ? 1 : 0;
  const int32_t GlyphW = FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
  const String T = WithoutAccelerator(Caption());
  // Copied anew at each paint, so the grey set below for a disabled caption changes only the
  // canvas font and does not last.
  C->Font()->Assign(Font());
  const bool Stacked = (FLayout == blGlyphTop || FLayout == blGlyphBottom) && GlyphW > 0 && !T.isEmpty();
  // Glyph and caption one above the other, 4 pixels apart, centred.
  const int32_t StackTop = Stacked ? (Height() - FGlyph->Height() - 4 - C->TextHeight(T)) / 2 : 0;
  if (GlyphW > 0) {
    // Disabled wins over pressed, and pressed over down. With two images, a disabled button shows
    // the second, while a pressed one asks for index 2 and falls back to the first.
    int32_t Index = 0;
    if (!Enabled())
      Index = 1;
    else if (Pressed)
      Index = 2;
    else if (FDown)
      Index = 3;
    // Must be worked out before Index falls back to 0, which would hide that the disabled image
    // was wanted.
    const bool Greyed = Index == 1 && FNumGlyphs < 2;
    if (Index >= FNumGlyphs)
      Index = 0;
    // The state's image is cut out first, so the transparent colour comes from that image's own
    // bottom-left pixel.
    QImage Image = GlyphWithoutBackground(FGlyph->ImageData()->copy(Index * GlyphW, 0, GlyphW, FGlyph->Height()));
    if (Greyed)
      Image = DisabledLook(Image);
    const bool Right = FLayout == blGlyphRight && !T.isEmpty();
    const int32_t GX = T.isEmpty() || Stacked ? (Width() - GlyphW) / 2 : Right ? Width() - 4 - GlyphW : X;
    const int32_t GY = !Stacked                ? (Height() - FGlyph->Height()) / 2
                       : FLayout == blGlyphTop ? StackTop
                                               : StackTop + C->TextHeight(T) + 4;
    if (QPainter* P = C->Painter())
      P->drawImage(GX + Shift, GY + Shift, Image);
    if (!Right && !Stacked)
      X += GlyphW + 4;
  }
  if (!T.isEmpty()) {
    C->Brush()->SetStyle(bsClear);
    if (!Enabled())
      C->Font()->SetColor(clGrayText);
    const int32_t TX = FGlyph->Empty() || Stacked ? (Width() - C->TextWidth(T)) / 2 : X;
    const int32_t TY = !Stacked                ? (Height() - C->TextHeight(T)) / 2
                       : FLayout == blGlyphTop ? StackTop + FGlyph->Height() + 4
                                               : StackTop;
    C->TextOut(TX, TY, T);
  }
  TGraphicControl::Paint();
}

// ---------------------------------------------------------------------------
// TSplitter

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner)
{
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
}

TSplitter::~TSplitter() = default;

String TSplitter::ClassName() const { return QStringLiteral("TSplitter"); }

TControl* TSplitter::ResizeControl() const
{
  TWinControl* P = Parent();
  if (!P || Align() == alNone || Align() == alClient)
    return nullptr;
  // The nearest control of the same alignment lying against the splitter's
  // inner edge.
  TControl* Best = nullptr;
  // Edges must meet exactly: a left splitter at 100 needs a visible left-aligned control whose
  // right edge is 100. The loop does not stop at a match, so the last one in the parent's order is
  // returned.
  for (int32_t I = 0; I < P->ControlCount(); ++I) {
    TControl* C = P->Controls(I);
    if (C == this || !C->Visible() || C->Align() != Align())
      continue;
    bool Against = false;
    switch (Align()) {
    case alLeft:
      Against = C->Left() + C->Width() == Left();
      break;
    case alRight:
      Against = C->Left() == Left() + Width();
      break;
    case alTop:
      Against = C->Top() + C->Height() == Top();
      break;
    case alBottom:
      Against = C->Top() == Top() + Height();
      break;
    default:
      break;
    }
    if (Against)
      Best = C;
  }
  return Best;
}

void TSplitter::MoveBy(int32_t Delta)
{
  TControl* C = ResizeControl();
  if (!C || Delta == 0)
    return;
  // Right and bottom subtract, because there the control lies beyond the splitter: moving right by
  // 10 takes a width of 100 to 90. The result is held at FMinSize, so with 30, a width of 40 and
  // Delta -20 give 30.
  switch (Align()) {
  case alLeft:
    C->SetWidth(std::max(FMinSize, C->Width() + Delta));
    break;
  case alRight:
    C->SetWidth(std::max(FMinSize, C->Width() - Delta));
    break;
  case alTop:
    C->SetHeight(std::max(FMinSize, C->Height() + Delta));
    break;
  case alBottom:
    C->SetHeight(std::max(FMinSize, C->Height() - Delta));
    break;
  default:
    return;
  }
  // Realigning puts the splitter against the control's new edge, before OnMoved tells the handler.
  if (TWinControl* P = Parent())
    P->Realign();
  FireNotify(OnMoved, this);
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  FDragging = true;
  FDownPos = Align() == alLeft || Align() == alRight ? X : Y;
}

void TSplitter::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging)
    return;
  const int32_t Pos = Align() == alLeft || Align() == alRight ? X : Y;
  // FDownPos is not updated, because the splitter follows the mouse. Pressed at 1 and moved to 6,
  // it shifts by 5, and the same mouse position then reads 1 again.
  MoveBy(Pos - FDownPos);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  FDragging = false;
}

void TSplitter::Paint()
{
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
  TGraphicControl::Paint();
}

// ---------------------------------------------------------------------------
// TBitBtn

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

String TBitBtn::ClassName() const { return QStringLiteral("TBitBtn"); }

void TBitBtn::SetGlyph(const TBitmap* Value)
{
  FGlyph->Assign(const_cast<TBitmap*>(Value));
  ShowGlyph();
}

QWidget* TBitBtn::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TButton::CreateWidget(ParentWidget);
  // Uses the new widget directly, as WidgetOrNull may not return it before this method has. It
  // also shows a glyph that was set while no widget existed.
  ShowGlyphOn(qobject_cast<QPushButton*>(W));
  return W;
}

void TBitBtn::ShowGlyph() { ShowGlyphOn(qobject_cast<QPushButton*>(WidgetOrNull())); }

void TBitBtn::ShowGlyphOn(QPushButton* B) const
{
  if (!B)
    return;
  // Clears the icon, so that emptying the glyph also removes one shown earlier.
  if (FGlyph->Empty() || !FGlyph->ImageData()) {
    B->setIcon(QIcon());
    return;
  }
  const QImage Image = GlyphWithoutBackground(*FGlyph->ImageData());
  B->setIcon(QIcon(QPixmap::fromImage(Image)));
  // Without this Qt would shrink a glyph larger than the style's default icon size.
  B->setIconSize(Image.size());
}
