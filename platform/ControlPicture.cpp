/*
 * Renders a control's widget and its children into a transparent picture, then draws that picture
 * on the caller's canvas.
 */
#include "platform/ControlPicture.h"

#include "platform/Canvas.h"
#include "platform/Controls.h"

#include <QImage>
#include <QWidget>

void PaintControlTo(TWinControl* Control, TCanvas* Canvas, int32_t X, int32_t Y)
{
  if (!Control || !Canvas || Control->Width() <= 0 || Control->Height() <= 0)
    return;
  QWidget* W = Control->Handle();
  // The picture takes the widget's size, so that must match the control's first.
  W->resize(Control->Width(), Control->Height());
  QImage Picture(W->size(), QImage::Format_ARGB32_Premultiplied);
  Picture.fill(Qt::transparent);
  W->render(&Picture, QPoint(), QRegion(), QWidget::DrawChildren);
  Canvas->StretchDrawImage(TRect{X, Y, X + Picture.width(), Y + Picture.height()}, &Picture);
}
