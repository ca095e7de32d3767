#pragma once
// The floating footer's strip: a panel the grid keeps along its bottom
// edge that paints the footer row, one column of the current row, a
// filled-in template, or leaves the painting to OnFooterPaint; a click on
// it is a click on the grid's last row, and its cells give hints. Its
// settings are the grid's FloatingFooter. Main thread only.
#include "platform/ExtCtrls.h"

class TZurEvoderOzod;

class TFooterPanel : public TCustomPanel {
public:
  // Height 0, no bevels or border; the owner must be the grid.
  explicit TFooterPanel(TZurEvoderOzod* AGrid);
  ~TFooterPanel() override;
  String ClassName() const override;

  TZurEvoderOzod* Grid() const { return FGrid; }
  // The cell under a client point: the grid's last row and the column
  // reached by walking the fixed columns, then those from LeftCol.
  void MouseToCell(int32_t X, int32_t Y, int32_t& C, int32_t& R) const;
  // The widths of the fixed columns and of the columns from LeftCol on:
  // the painted part of the strip.
  int32_t GridColWidths() const;
  // The template with every "<#n>" replaced by column n's text in the
  // grid's current row; a tag whose number does not convert goes.
  String HTMLColReplace(const String& Text) const;
  // The hint for a point of the strip, as the hint machinery asks for it:
  // OnGridHint of the grid for the column there; false when none shows.
  bool HintAt(int32_t X, String& HintStr);
  int32_t LastHintX() const { return FLastHintX; }
  // The balloon text and title of the cell under a point, as the balloon
  // asks for it (Balloon.Enable): the cell's text, cut to 2045 characters
  // and "..." past 2048, then the cell's own balloon and OnCellBalloon.
  void BalloonTextAt(int32_t X, int32_t Y, String& Title, String& Text, int32_t& Icon);

protected:
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseLeave() override;
  void CreateWnd() override;
  bool WidgetEvent(QObject* Watched, QEvent* Event) override;

private:
  int32_t PaintLastRow();
  int32_t PaintColumnPreview();
  int32_t PaintCustomPreview();
  void PaintSunkenFrame(int32_t W);
  // The column index reached at X (-1 past the last column).
  int32_t ColumnAt(int32_t X) const;
  // A grid laid out right to left has its strip painted at the panel's
  // right end, its first column rightmost: a rectangle or a point of the
  // left-to-right layout where it is painted.
  bool Mirrored() const;
  TRect RTLCoord(const TRect& R) const;
  int32_t RTLCoord(int32_t X) const;
  void FillArea(const TRect& R, TColor Color);
  void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  TZurEvoderOzod* FGrid;
  int32_t FLastHintX = -1;
  int32_t FLastBalloonCol = -1;
  int32_t FLastBalloonRow = -1;
};
