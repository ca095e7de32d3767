// Rich text cells: the hidden rich edit that converts their text (the
// inplace rich editor of edRichEdit cells is one of the cell editors).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Canvas.h"
#include "platform/MapMode.h"
#include "platform/QtConvert.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include <QWidget>

void TZurEvoderOzod::SetTranspWindow(TWinControl* Window)
{
  if (QWidget* W = Window ? Window->Handle() : nullptr)
    W->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TRurRichEdit* TZurEvoderOzod::GetRichEdit()
{
  if (!FRichEdit) {
    FRichEdit = new TRurRichEdit(this, nullptr);
    FRichEdit->SetParent(this);
    FRichEdit->SetVisible(false);
    FRichEdit->SetBounds(0, 0, 0, 0);
    // The converter never takes the mouse from the cells.
    SetTranspWindow(FRichEdit);
  }
  return FRichEdit;
}

void TZurEvoderOzod::CellToRich(int32_t ACol, int32_t ARow, TRurRichEdit* Rich)
{
  Rich->SetRichText(GetCellEx(ACol, ARow));
}

String TZurEvoderOzod::RichToString(TRurRichEdit* Rich)
{
  return ComponentState() & csDestroying ? String() : Rich->RichText();
}

void TZurEvoderOzod::RichToCell(int32_t ACol, int32_t ARow, TRurRichEdit* Rich)
{
  SetCellEx(ACol, ARow, RichToString(Rich));
}

void TZurEvoderOzod::RTFPaint(int32_t ACol, int32_t ARow, TCanvas* Canvas, const TRect& ARect)
{
  if (ComponentState() & csDesigning)
    return;
  QPainter* P = Canvas->Painter();
  if (!P)
    return;
  QTextDocument Doc;
  Doc.setDefaultFont(ToQFont(*Canvas->Font()));
  Doc.setDocumentMargin(0);
  RtfToRichText(GetCellEx(ACol, ARow), Doc);
  // A selected cell (not the focused current one) shows its text in the
  // selection's text colour, unless the text keeps its own colours; only
  // on a canvas in pixels: a page laid out in other units is a print.
  const int32_t DC = DisplColIndex(ACol);
  const TMouseActions* MA = MouseActions();
  const bool Selected =
      MA->DisjunctRowSelect() || MA->DisjunctColSelect()
          ? (MA->DisjunctRowSelect() && RowSelected(ARow)) || (MA->DisjunctColSelect() && ColSelected(DC))
          : IsSelected(DC, ARow) && !(DC == Col() && ARow == Row() && Focused());
  if (Selected && !FSelectionRTFKeep && GetMapMode(Canvas) == MM_TEXT && FSelectionTextColor != clNone) {
    QTextCursor All(&Doc);
    All.select(QTextCursor::Document);
    QTextCharFormat Colour;
    Colour.setForeground(ToQColor(FSelectionTextColor));
    All.mergeCharFormat(Colour);
  }
  // The text is laid out on the device itself: the cell's corners in the
  // device's pixels, the margin grown with the device's resolution, the
  // fonts at its resolution.
  const QRectF Device = P->combinedTransform().mapRect(QRectF(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()));
  const double OffX = FXYRTFOffset.X * CanvasDpiX(Canvas) / 96.0;
  const double OffY = FXYRTFOffset.Y * CanvasDpiY(Canvas) / 96.0;
  const QRectF Target(Device.left() + OffX, Device.top() + OffY, std::max(0.0, Device.width() - 2 * OffX),
                      std::max(0.0, Device.height() - 2 * OffY));
  Doc.documentLayout()->setPaintDevice(P->device());
  Doc.setTextWidth(std::max<qreal>(1, Target.width()));
  QAbstractTextDocumentLayout::PaintContext Context;
  // Text without a colour of its own is in the grid's text colour, as the
  // rich edit shows it.
  Context.palette.setColor(QPalette::Text, ToQColor(Font()->Color()));
  Context.clip = QRectF(0, 0, Target.width(), Target.height());
  P->save();
  P->resetTransform();
  P->setViewTransformEnabled(false);
  P->setClipRect(Target, Qt::IntersectClip);
  P->translate(Target.topLeft());
  Doc.documentLayout()->draw(P, Context);
  P->restore();
}

void TZurEvoderOzod::RichTextFont(int32_t ACol, int32_t ARow, TFont* AFont)
{
  QTextDocument Doc;
  const QFont Grid = ToQFont(*Font());
  Doc.setDefaultFont(Grid);
  RtfToRichText(GetCellEx(ACol, ARow), Doc);
  // Where the caret stands after loading: before the first character.
  const QFont F = QTextCursor(&Doc).charFormat().font();
  if (F.family() != Grid.family())
    AFont->SetName(F.family());
  if (F.pointSizeF() > 0)
    AFont->SetSize(static_cast<int32_t>(std::lround(F.pointSizeF())));
  AFont->SetStyle(FontStylesOf(F));
}

TPoint TZurEvoderOzod::RichTextExtent(int32_t ACol, int32_t ARow, int32_t Width)
{
  QTextDocument Doc;
  Doc.setDefaultFont(ToQFont(*Font()));
  Doc.setDocumentMargin(0);
  RtfToRichText(GetCellEx(ACol, ARow), Doc);
  if (FWordWrap)
    Doc.setTextWidth(std::max(1, Width));
  const QSizeF Size = Doc.documentLayout()->documentSize();
  return TPoint{static_cast<int32_t>(std::ceil(Doc.idealWidth())), static_cast<int32_t>(std::ceil(Size.height()))};
}
