// The grid's printing names hand their calls to its printing part
// (GridPrinting.h); the text placement helpers the painting and the print
// layout share are the grid's own.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridPrinting.h"
#include "platform/Canvas.h"

#include <cmath>

// Passes the grid's print, preview and print-draw calls, and the printing settings, to FPrinting,
// and works out where turned text must start inside a cell. Whole-grid calls build their range
// from the counts at the moment of the call, with inclusive ends, so 5 columns and 10 rows give 0,
// 0, 4, 9. For text, CalcTextPos measures and insets the cell, PositionTurnedText splits the text
// size by the angle, and PositionText moves the rectangle's Left and Top to the start point while
// Right and Bottom keep their values.
void TZurEvoderOzod::Print() { FPrinting->PrintRect(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, false); }
void TZurEvoderOzod::PrintRect(const TGridRect& Gridrect) { FPrinting->PrintRect(Gridrect, false); }
void TZurEvoderOzod::PrintSelection() { FPrinting->PrintRect(Selection(), false); }
void TZurEvoderOzod::PrintSelectedRows()
{
  FPrinting->PrintRect(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true);
}
void TZurEvoderOzod::PrintSelectedCols()
{
  FPrinting->PrintRect(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true);
}

void TZurEvoderOzod::PrintPreview(TCanvas* Canvas, const TRect& Displayrect)
{
  FPrinting->PrintPreviewRect(Canvas, Displayrect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, false);
}
void TZurEvoderOzod::PrintPreviewRect(TCanvas* Canvas, const TRect& Displayrect, const TGridRect& Gridrect)
{
  FPrinting->PrintPreviewRect(Canvas, Displayrect, Gridrect, false);
}
void TZurEvoderOzod::PrintPreviewSelection(TCanvas* Canvas, const TRect& Displayrect)
{
  FPrinting->PrintPreviewRect(Canvas, Displayrect, Selection(), false);
}
void TZurEvoderOzod::PrintPreviewSelectedRows(TCanvas* Canvas, const TRect& Displayrect)
{
  FPrinting->PrintPreviewRect(Canvas, Displayrect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true);
}
void TZurEvoderOzod::PrintPreviewSelectedCols(TCanvas* Canvas, const TRect& Displayrect)
{
  FPrinting->PrintPreviewRect(Canvas, Displayrect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true);
}

void TZurEvoderOzod::PrintDraw(TCanvas* Canvas, const TRect& DrawRect)
{
  FPrinting->PrintDrawRect(Canvas, DrawRect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}
void TZurEvoderOzod::PrintDrawRect(TCanvas* Canvas, const TRect& DrawRect, const TGridRect& Gridrect)
{
  FPrinting->PrintDrawRect(Canvas, DrawRect, Gridrect);
}

void TZurEvoderOzod::SetPreviewPage(int32_t Value) { FPrinting->SetPreviewPage(Value); }
int32_t TZurEvoderOzod::MapFontHeight(int32_t PointSize) const { return FPrinting->MapFontHeight(PointSize); }
// The result is cut toward zero, not rounded: a Height of 100 gives 28.35 and so 28, and -100
// gives -28.
int32_t TZurEvoderOzod::MapFontSize(int32_t Height) { return int32_t(Height * 72.0 / 254.0); }
int32_t TZurEvoderOzod::PrintPageWidth() const { return FPrinting->PrintPageWidth(); }
TRect TZurEvoderOzod::PrintPageRect() const { return FPrinting->PrintPageRect(); }
int32_t TZurEvoderOzod::PrintColStart() const { return FPrinting->PrintColStart(); }
int32_t TZurEvoderOzod::PrintColEnd() const { return FPrinting->PrintColEnd(); }
bool TZurEvoderOzod::FastPrint() const { return FPrinting->FastPrint(); }
void TZurEvoderOzod::SetFastPrint(bool Value) { FPrinting->SetFastPrint(Value); }
bool TZurEvoderOzod::IsPrintPreview() const { return FPrinting->IsPrintPreview(); }
void TZurEvoderOzod::SetIsPrintPreview(bool Value) { FPrinting->SetIsPrintPreview(Value); }

// On return Left and Top are the point where the top left corner of the unturned text goes, for an
// anticlockwise turn. E1 + E2 is the height of the box round the turned text and E3 + E4 its
// width; each case adds the parts of that box which lie above and left of the start point.
void TZurEvoderOzod::PositionText(TRect& ARect, TAlignment HAlign, TVAlignment VAlign, int32_t E1, int32_t E2,
                                  int32_t E3, int32_t E4, int32_t Angle)
{
  TRect& Rc = ARect;
  const int32_t Wd = Rc.Right - Rc.Left;
  // Half of what the text box exceeds the cell by, so it is negative when the text fits. Upright
  // text 10 high in a cell from 0 to 20 gives -5, and subtracting it moves the start down to 5. It
  // must be taken before Rc.Top is overwritten.
  const int32_t Fit = (E2 + Rc.Top + E1 - Rc.Bottom) / 2;
  // Angles are expected from 0 to 360. The limits 90, 180 and 270 belong to the lower case, but
  // both neighbours give the same point there because one pair of parts is 0.
  int Quadrant = Angle <= 90 ? 0 : Angle <= 180 ? 1 : Angle <= 270 ? 2 : 3;
  switch (Quadrant) {
  case 0:
    // Wd was saved beforehand because Rc is the caller's rectangle and this changes its Left.
    Rc.Left = HAlign == taLeftJustify    ? Rc.Left
              : HAlign == taRightJustify ? Rc.Right - E4 - E3
                                         : Rc.Left + (Wd - E3 - E4) / 2;
    Rc.Top = VAlign == vtaTop ? Rc.Top + E2 : VAlign == vtaBottom ? Rc.Bottom - E1 : Rc.Top + E2 - Fit;
    break;
  case 1:
    Rc.Left = HAlign == taLeftJustify    ? Rc.Left + E4
              : HAlign == taRightJustify ? Rc.Right - E3
                                         : Rc.Right - (E3 + Wd - E4) / 2;
    Rc.Top = VAlign == vtaTop ? Rc.Top + E1 + E2 : VAlign == vtaBottom ? Rc.Bottom : Rc.Top + E1 + E2 - Fit;
    break;
  // The text now runs left and down, so its start lies at the right side of its box and E1 below
  // the top.
  case 2:
    Rc.Left = HAlign == taLeftJustify    ? Rc.Left + E3 + E4
              : HAlign == taRightJustify ? Rc.Right
                                         : Rc.Right - (Wd - E3 - E4) / 2;
    Rc.Top = VAlign == vtaTop ? Rc.Top + E1 : VAlign == vtaBottom ? Rc.Bottom - E2 : Rc.Top + E1 - Fit;
    break;
  default:
    Rc.Left = HAlign == taLeftJustify    ? Rc.Left + E3
              : HAlign == taRightJustify ? Rc.Right - E4
                                         : Rc.Left + (E3 + Wd - E4) / 2;
    Rc.Top = VAlign == vtaTop ? Rc.Top : VAlign == vtaBottom ? Rc.Bottom - E1 - E2 : Rc.Top - Fit;
    break;
  }
}

void TZurEvoderOzod::PositionTurnedText(TRect& ARect, TAlignment HAlign, TVAlignment VAlign, TPoint Size, int32_t Angle)
{
  const double A = Angle * M_PI / 180.0;
  // The four parts are lengths, so the sign is dropped and the quadrant alone carries the
  // direction. Text 40 wide and 10 high at 90 degrees gives E1 0, E2 40, E3 10 and E4 0.
  const int32_t E1 = std::abs(int32_t(std::cos(A) * Size.Y));
  const int32_t E2 = std::abs(int32_t(std::sin(A) * Size.X));
  const int32_t E3 = std::abs(int32_t(std::sin(A) * Size.Y));
  const int32_t E4 = std::abs(int32_t(std::cos(A) * Size.X));
  PositionText(ARect, HAlign, VAlign, E1, E2, E3, E4, Angle);
}

void TZurEvoderOzod::CalcTextPos(TRect& ARect, TPoint& ASize, int32_t Angle, const String& AText, TAlignment HAlign,
                                 TVAlignment VAlign)
{
  // ASize returns the size of the unturned text, measured on the grid's own canvas, so that canvas
  // must have the right font beforehand.
  ASize = Canvas()->TextExtent(AText);
  // The margin of 2 has to come off before placing, since the alignment works from these sides.
  // Passing the same rectangle in twice would take the margin off twice.
  ARect = TRect{ARect.Left + 2, ARect.Top + 2, ARect.Right - 2, ARect.Bottom - 2};
  PositionTurnedText(ARect, HAlign, VAlign, ASize, Angle);
}

// The offset counts for both sides unless it applies to the top left only: an X of 3 gives 6, or 3
// with FXYOffsetTopLeftOnly.
int32_t TZurEvoderOzod::XOffsetSize() const { return FXYOffsetTopLeftOnly ? FXYOffset.X : 2 * FXYOffset.X; }
int32_t TZurEvoderOzod::YOffsetSize() { return FXYOffsetTopLeftOnly ? FXYOffset.Y : 2 * FXYOffset.Y; }
