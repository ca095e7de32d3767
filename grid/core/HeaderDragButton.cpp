/*
 * Draws the picture of a dragged column header and keeps a form's window styled as a popup that
 * takes no focus. The header picture is made by one routine that serves both the window's Paint
 * and the off-screen Rendered, so the two look alike. The form keeps its enabled state and opacity
 * in fields and applies them again whenever either changes or the window is created.
 */
#include "grid/core/HeaderDragButton.h"

#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"

#include <QImage>
#include <QWidget>

namespace {

void MakeNoFocusPopup(QWidget* W, bool Bordered)
{
  Qt::WindowFlags F = Qt::ToolTip | Qt::WindowDoesNotAcceptFocus;
  if (!Bordered)
    F |= Qt::FramelessWindowHint;
  W->setWindowFlags(F);
  // Showing the window must not activate it; together with the flags and the focus policy this
  // leaves the keyboard focus where it was.
  W->setAttribute(Qt::WA_ShowWithoutActivating);
  W->setFocusPolicy(Qt::NoFocus);
}

} // namespace

// ---------------------------------------------------------------- THeaderDragButton

THeaderDragButton::THeaderDragButton(TComponent* AOwner)
    : TCustomControl(AOwner), FGrid(dynamic_cast<TZurEvoderOzod*>(AOwner))
{
  SetVisible(false);
  SetColor(clBtnFace);
}

THeaderDragButton::~THeaderDragButton() = default;

String THeaderDragButton::ClassName() const { return QStringLiteral("THeaderDragButton"); }

void THeaderDragButton::SetDragCaption(const String& Value)
{
  FCaption = Value;
  Invalidate();
}

QWidget* THeaderDragButton::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TCustomControl::CreateWidget(ParentWidget);
  // A one-pixel border around the header picture.
  MakeNoFocusPopup(W, false);
  return W;
}

void THeaderDragButton::PaintTo(TCanvas* C)
{
  const TRect R{0, 0, Width(), Height()};
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  // FGrid is null when the owner is not a grid; the plain colour filled above is then the ground,
  // and the canvas keeps its font.
  if (FGrid) {
    // The grid's fixed cell (0, 0) is the ground: painted into an image of
    // the button's size by the grid's own cell painting.
    QImage Ground(Width(), Height(), QImage::Format_RGB32);
    Ground.fill(Qt::white);
    TCanvas* GC = FGrid->Canvas();
    // The grid's own canvas is borrowed for this one cell, so it has to be released and unbound
    // before Ground goes out of scope.
    GC->BindImage(&Ground);
    FGrid->DrawCell(0, 0, R, GridDrawBit(gdFixed));
    GC->Release();
    GC->BindImage(nullptr);
    C->StretchDrawImage(R, &Ground);
    C->Font()->Assign(FGrid->FixedFont());
  }
  const int32_t Old = C->SetBkMode(TRANSPARENT);
  TRect T{2, 0, Width() - 2, Height()};
  // A closing tag marks the caption as markup: "<b>Name</b>" goes to the HTML renderer, while "a <
  // b" is drawn as plain centred text, cut with an ellipsis if too long.
  if (FCaption.contains(QStringLiteral("</"))) {
    THTMLDrawArgs Args;
    Args.Images = FGrid ? FGrid->GridImages() : nullptr;
    THTMLDrawResult Out;
    HTMLDrawEx(C, FCaption, T, Args, Out);
  } else {
    C->DrawText(FCaption, T, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
  }
  C->SetBkMode(Old);
  // With a clear brush the rectangle draws just its outline; a solid one would cover the picture.
  C->Brush()->SetStyle(bsClear);
  C->Pen()->SetColor(clBlack);
  C->Rectangle(0, 0, Width(), Height());
  C->Brush()->SetStyle(bsSolid);
}

void THeaderDragButton::Paint() { PaintTo(Canvas()); }

QImage THeaderDragButton::Rendered()
{
  QImage I(Width(), Height(), QImage::Format_RGB32);
  TCanvas C;
  C.BindImage(&I);
  PaintTo(&C);
  C.Release();
  // The canvas lets go of the image before it is returned, so no binding to it is left.
  C.BindImage(nullptr);
  return I;
}

// ---------------------------------------------------------------- TNoActiveForm

TNoActiveForm::TNoActiveForm(TComponent* AOwner) : TForm(AOwner) { SetBorderStyle(bsNone); }

TNoActiveForm::~TNoActiveForm() = default;

String TNoActiveForm::ClassName() const { return QStringLiteral("TNoActiveForm"); }

void TNoActiveForm::SetWindowEnabled(bool Value)
{
  FEnabled = Value;
  SetEnabled(Value);
  ApplyPopupStyle();
}

void TNoActiveForm::SetAlphaBlendValue(uint8_t Value)
{
  FAlphaBlendValue = Value;
  ApplyPopupStyle();
}

// Values set before the window existed were kept in the fields alone; they take effect here.
void TNoActiveForm::CreateWnd()
{
  TForm::CreateWnd();
  ApplyPopupStyle();
}

void TNoActiveForm::ApplyPopupStyle()
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  // Qt hides a widget when its window flags change, so the visibility is read first and the window
  // shown again afterwards.
  const bool WasVisible = W->isVisible();
  MakeNoFocusPopup(W, !FEnabled);
  // Qt wants opacity from 0.0 to 1.0: 255 gives 1.0 and 51 gives 0.2.
  W->setWindowOpacity(FAlphaBlendValue / 255.0);
  if (WasVisible)
    W->show();
}
