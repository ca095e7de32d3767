// The string grid's cell paint pipeline: after the base grid's pass has
// painted a cell's background and lines, DrawGridCell adds the fixed-cell
// looks, the buttons shown always, the text, the borders, the cell graphic,
// the user's drawing events and the focus rectangle.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"

#include "grid/core/CellNode.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/core/BackGround.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/GridEditBtn.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ControlPicture.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/MapMode.h"
#include "platform/ScrollBar.h"
#include "rtl/Numbers.h"

#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- right to left

void TZurEvoderOzod::SetBiDiMode(TBiDiMode Value)
{
  // The field has to be set first, because UseRightToLeftAlignment reads it to decide about the
  // layout.
  FBiDiMode = Value;
  SetMirroredLayout(UseRightToLeftAlignment());
}

bool TZurEvoderOzod::UseRightToLeftAlignment() const
{
  // As the system does it: a locale written right to left, elsewhere every
  // mode lays out left to right.
  return FBiDiMode == bdRightToLeft && QLocale().textDirection() == Qt::RightToLeft;
}

// Runs Draw with the canvas mirroring switched off and gives it the rectangle that covers the same
// place on the device. On a canvas 200 wide a rectangle from 10 to 50 becomes one from 150 to 190:
// the old right edge gives the new left one.
void TZurEvoderOzod::DrawUnmirrored(TCanvas* Canvas, const TRect& R, const std::function<void(const TRect&)>& Draw)
{
  if (!CanvasMirrored(Canvas)) {
    Draw(R);
    return;
  }
  const int32_t W = Canvas->DeviceWidth();
  SetCanvasMirrored(Canvas, false);
  // The guard switches mirroring back on even when Draw throws. Otherwise the rest of the paint
  // would come out unmirrored.
  const auto Back = qScopeGuard([Canvas] { SetCanvasMirrored(Canvas, true); });
  Draw(TRect{W - R.Right, R.Top, W - R.Left, R.Bottom});
}

// The button that opens the column's filter list, in the rightmost 16
// pixels of its header cell, where a release opens the list.
void TZurEvoderOzod::DrawFilterButton(TCanvas* Canvas, int32_t RCol, const TRect& R)
{
  // A column that is already filtered gets the active glyph, so the header shows the filter's
  // state.
  const TBitmap* Glyph = FFilter->HasFilter(RCol) ? FFilterDropDown->GlyphActive() : FFilterDropDown->Glyph();
  const TRect Box{R.Right - 16, R.Top, R.Right, R.Top + 16};
  if (Glyph->Empty()) {
    DrawBitmapResourceTransp(Canvas, FixedColor(), Box, QStringLiteral("ZOGFILT"), 1.0);
    return;
  }
  // Transparency is set on a copy, because the glyph belongs to the drop-down settings and must
  // stay as it was given.
  TBitmap Copy;
  Copy.Assign(const_cast<TBitmap*>(Glyph));
  Copy.SetTransparent(true);
  Canvas->Draw(Box.Left, Box.Top, &Copy);
}

void TZurEvoderOzod::Paint()
{
  // The proportional thumbs follow what the bars and the cells have become
  // since the last paint.
  if (FPaintCount == 0 && FScrollProportional && FScrollType != ssMetro && !(ComponentState() & csDesigning)) {
    UpdateVScroller();
    UpdateHScroller();
  }
  // Earlier drawing may have left other styles on the canvas, and the base pass needs a solid pen
  // and brush.
  Canvas()->Pen()->SetStyle(psSolid);
  Canvas()->Brush()->SetStyle(bsSolid);
  TBaseGrid::Paint();
  // The frame round the cell being edited comes after the base pass, or the painting of the cells
  // would cover it. The clear brush draws the outline alone and leaves the inside as it is.
  if (FEditing) {
    const bool Lines = GridLineWidth() > 0 && (Options() & (GridOptionBit(goVertLine) | GridOptionBit(goHorzLine)));
    const TRect R = CellRect(Col(), Row());
    // Without grid lines the frame takes the grid's own colour and so does not stand out.
    Canvas()->Pen()->SetColor(Lines ? GridLineColor() : Color());
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Rectangle(R.Left - 1, R.Top - 1, R.Right, R.Bottom);
    Canvas()->Brush()->SetStyle(bsSolid);
  }
  Canvas()->Pen()->SetColor(clBlack);
  PaintBackground();
  PaintDesigner();
  if (FMouse->Panning())
    FMouse->DrawIntelliFocusPoint(Canvas());
  if (OnPainted)
    OnPainted(this);
  // Happens once, for a grid without a tab stop. The counter is raised before the update, so a
  // paint that the update causes does not come here again. It also ends the updates of both bars
  // at the start of Paint.
  if (!TabStop() && FPaintCount == 0) {
    FPaintCount = 1;
    UpdateVScroller();
  }
}

// ---------------------------------------------------------------- fixed cells

bool TZurEvoderOzod::ShowsFixedHover(int32_t ACol, int32_t ARow) const
{
  return FHoverFixedCells == hfAll || (FHoverFixedCells == hfFixedRows && ARow < TBaseGrid::FixedRows()) ||
         (FHoverFixedCells == hfFixedColumns && ACol < TBaseGrid::FixedCols());
}

// The first case that applies paints the cell: hover or press, the header of the current cell, the
// header of the sorted column, then the plain gradient. ARect is changed for the caller, who goes
// on with what is left. With a drop-down button that is 16 pixels less at the right.
void TZurEvoderOzod::DrawFixedLook(TCanvas* Canvas, int32_t ACol, int32_t RCol, int32_t ARow, TRect& ARect,
                                   TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo)
{
  // The other looks keep the background that the cell already has and get their edges later.
  if (FLook != glZID && FLook != glXP && FLook != glVista && FLook != glWin7 && FLook != glOffice2007)
    return;
  const bool HoverAllowed = ShowsFixedHover(ACol, ARow);
  const bool Moving = FMoveCell >= 0;
  // While FMoveCell is set, the highlight goes to that column's fixed cells and no longer to the
  // cell under the mouse.
  const bool Hovered = (ACol == FHoverFixedX && ARow == FHoverFixedY && !Moving) || (Moving && ACol == FMoveCell);
  if (HoverAllowed && Hovered && !(ComponentState() & csDesigning)) {
    ++ARect.Bottom;
    auto Hover = [&](const TRect& R) {
      DrawVistaGradient(Canvas, R, FZURGrad[fgHoverFrom], FZURGrad[fgHoverTo], FZURGrad[fgHoverMirrorFrom],
                        FZURGrad[fgHoverMirrorTo], true, FZURGrad[fgHoverBorder], false, true);
    };
    auto Down = [&](const TRect& R) {
      DrawVistaGradient(Canvas, R, FZURGrad[fgDownFrom], FZURGrad[fgDownTo], FZURGrad[fgDownMirrorFrom],
                        FZURGrad[fgDownMirrorTo], true, FZURGrad[fgDownBorder], false, true);
    };
    // The header's own drop-down button: its 16 pixels at the right look
    // pressed apart from the rest of the cell.
    const bool DropButton = FControlLook->FixedDropDownButton() && CanShowFixedDropDown(RCol);
    const TRect Button{ARect.Right - 16, ARect.Top, ARect.Right, ARect.Bottom};
    const TRect Rest{ARect.Left, ARect.Top, ARect.Right - 16, ARect.Bottom};
    // The whole cell looks hovered until the mouse goes down or a move begins. After that
    // FDropDownDown tells which part of a cell with a button is pressed, and the other part keeps
    // its hover look.
    if (!FMouseDownMove && !Moving) {
      Hover(ARect);
    } else if (DropButton) {
      Down(FDropDownDown ? Button : Rest);
      Hover(FDropDownDown ? Rest : Button);
    } else {
      Down(ARect);
    }
    if (DropButton) {
      Canvas->Pen()->SetColor(FMouseDownMove ? FZURGrad[fgDownBorder] : FZURGrad[fgHoverBorder]);
      Canvas->MoveTo(ARect.Right - 16, ARect.Top);
      Canvas->LineTo(ARect.Right - 16, ARect.Bottom);
      DrawTriangle(Canvas, ARect.Right - 8, ARect.Top + 8, clBlack);
      // Text and graphics drawn later have to stay clear of the button.
      ARect.Right -= 16;
    }
    return;
  }
  const bool ActiveHeader = FActiveCellShow && ((ACol < TBaseGrid::FixedCols() && ARow == Row()) ||
                                                (ARow < TBaseGrid::FixedRows() && ACol == Col()));
  if (ActiveHeader) {
    DrawVistaGradient(Canvas, ARect, FActiveCellColor, FActiveCellColorTo, clNone, clNone, true, clNone, false, true);
    return;
  }
  const TColor Border = FLook == glVista ? clWhite : clNone;
  if (FLook != glSoft && FLook != glXP) {
    --ARect.Right;
    --ARect.Bottom;
  }
  const TSortSettings* S = FSortSettings.get();
  // Column -1 means that nothing is sorted. The sorted column is compared with the real column
  // RCol, but the fixed limits with the displayed column ACol. A fixed column counts only when the
  // sort settings include fixed columns.
  const bool SortHeader = S->Column() != -1 && S->Column() == RCol && S->HeaderColor() != clNone &&
                          ARow < TBaseGrid::FixedRows() && (ACol >= TBaseGrid::FixedCols() || S->FixedCols());
  // In a flat grid only the sorted column's header gets a gradient here, and the other headers
  // keep their background.
  if (SortHeader)
    DrawVistaGradient(Canvas, ARect, S->HeaderColor(), S->HeaderColorTo(), S->HeaderMirrorColor(),
                      S->HeaderMirrorColorTo(), true, Border, true, true);
  else if (!FFlat)
    DrawVistaGradient(Canvas, ARect, Canvas->Brush()->Color(), ColorTo, MirrorColor, MirrorColorTo, true, Border, true,
                      true);
}

// R is adjusted to the look, and the changes go back to DrawGridCell, whose later steps work with
// the new rectangle.
void TZurEvoderOzod::DrawFixedEdges(TCanvas* Canvas, TRect& R)
{
  const bool HorzLine = Options() & GridOptionBit(goFixedHorzLine);
  const bool VertLine = Options() & GridOptionBit(goFixedVertLine);
  auto Line = [Canvas](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
  };
  Canvas->Pen()->SetWidth(1);
  switch (FLook) {
  case glClassic:
    ++R.Left;
    ++R.Top;
    ++R.Bottom;
    DrawEdge(Canvas, R, BDR_RAISEDINNER, BF_LEFT);
    DrawEdge(Canvas, R, BDR_RAISEDINNER, BF_TOP);
    DrawEdge(Canvas, R, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
    Canvas->Pen()->SetColor(clBlack);
    Line(R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
    // Goes on from the point where Line ended, so the right and bottom edges form one bent line.
    // Nothing may move the pen between the two calls.
    Canvas->LineTo(R.Left - 1, R.Bottom - 1);
    break;
  case glZID:
  case glXP:
    ++R.Bottom;
    if (HorzLine) {
      // A dark line at the bottom with white ones at the top and left makes the cell look raised.
      // The dark tone is derived from FixedColor and follows it when it changes.
      Canvas->Pen()->SetColor(DarkenColor(FixedColor()));
      Line(R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
      Canvas->Pen()->SetColor(clWhite);
      Line(R.Right - 2, R.Top + 1, R.Left + 1, R.Top + 1);
      Canvas->LineTo(R.Left + 1, R.Bottom - 1);
    }
    break;
  case glSoft:
    ++R.Right;
    ++R.Bottom;
    if (HorzLine) {
      Canvas->Pen()->SetColor(DarkenColor(FixedColor()));
      Line(R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
      Canvas->Pen()->SetColor(clWhite);
      Line(R.Right, R.Top + 1, R.Left + 1, R.Top + 1);
      Canvas->LineTo(R.Left + 1, R.Bottom - 1);
    }
    if (VertLine) {
      Canvas->Pen()->SetColor(DarkenColor(FixedColor()));
      Line(R.Right - 2, R.Top, R.Right - 2, R.Bottom);
      Canvas->Pen()->SetColor(clWhite);
      Line(R.Right - 1, R.Top, R.Right - 1, R.Bottom);
    }
    break;
  default:
    break;
  }
}

// ---------------------------------------------------------------- buttons and borders

void TZurEvoderOzod::DrawAlwaysShownButtons(TCanvas* Canvas, int32_t RCol, int32_t ARow, TRect& R)
{
  const TControlLook* L = FControlLook.get();
  TControlDrawStyle Style = L->FlatButton() ? cdsFlat : DoThemeDrawing() ? cdsXPTheme : cdsClassic;
  // In a flat grid with a background tone the metro style wins over whatever the control look
  // chose.
  if (FFlat && FTones.Background.BrushColor != clNone)
    Style = cdsMetro;
  // CanEdit and Editor start with defaults, and the calls may change them through their
  // references. A cell that cannot be edited shows its buttons disabled.
  bool CanEdit = true;
  GetCellReadOnly(RCol, ARow, CanEdit);
  const TControlState State = CanEdit ? csNormal : csDisabled;
  TEditorType Editor = FDefaultEditor;
  GetCellEditor(RCol, ARow, Editor);
  if (L->DropDownAlwaysVisible()) {
    if (HasCombo(RCol, ARow, Editor)) {
      DrawComboButton(Canvas, TRect{R.Left - 2, R.Top - 1, R.Right + 1, R.Bottom}, Style, State, FTones, FDPIScale);
      // R shrinks with each button drawn, so the text ends to its left. The width is scaled and
      // rounded: 17 at a scale of 1.5 is 25.5 and takes 26 pixels.
      R.Right -= static_cast<int32_t>(std::lround(L->DropDownButtonWidth() * FDPIScale));
    }
    if (HasEditBtn(RCol, ARow, Editor)) {
      DrawButton(Canvas, TRect{R.Right - L->DropDownButtonWidth() - 3, R.Top - 1, R.Right - 1, R.Bottom - 1}, Style,
                 State, FTones, L->ButtonPrefix(), EditBtn() ? EditBtn()->ButtonCaption() : QStringLiteral("..."));
      R.Right -= L->DropDownButtonWidth();
    }
  }
  if (L->SpinButtonsAlwaysVisible() && HasSpinEdit(RCol, ARow, Editor)) {
    DrawSpinButtons(Canvas, R, Style, State, FTones);
    R.Right -= 16;
  }
}

void TZurEvoderOzod::DrawBorders(TCanvas* Canvas, int32_t RCol, int32_t ARow, TRect R, bool Fixed)
{
  TCellBorders Borders = 0;
  // GetCellBorder works directly on the canvas pen, so the pen is saved first and put back on both
  // ways out.
  TPen Saved;
  Saved.Assign(Canvas->Pen());
  GetCellBorder(RCol, ARow, Canvas->Pen(), Borders);
  if (Borders == 0 && !OnGetCellBorderProp) {
    Canvas->Pen()->Assign(&Saved);
    return;
  }
  // The four sides start with the common pen, so a handler has to change only those that differ.
  TPen LeftPen, TopPen, RightPen, BottomPen;
  for (TPen* P : {&LeftPen, &TopPen, &RightPen, &BottomPen})
    P->Assign(Canvas->Pen());
  // The row comes before the column in this event, unlike in OnDrawCell.
  if (OnGetCellBorderProp)
    OnGetCellBorderProp(this, ARow, RCol, &LeftPen, &TopPen, &RightPen, &BottomPen);
  // Half the pen width, rounded up, moves the lines inside the cell: 1 for a pen of 1 pixel, 2 for
  // one of 3. It applies only in the directions in which the grid has lines.
  const int32_t H = (Canvas->Pen()->Width() + 1) / 2;
  const int32_t E = Options() & GridOptionBit(goVertLine) ? H : 0;
  const int32_t D = Options() & GridOptionBit(goHorzLine) ? H : 0;
  R.Left += E - (Fixed ? 0 : 1);
  R.Bottom -= D;
  R.Right -= E;
  auto Line = [Canvas](const TPen& P, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Canvas->Pen()->Assign(const_cast<TPen*>(&P));
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
  };
  // A side is drawn only when its bit is in Borders, even if the event gave it a pen. The left
  // line is held at 0 so that it stays on the canvas.
  if (InSet(Borders, cbLeft))
    Line(LeftPen, std::max(0, R.Left), R.Top, std::max(0, R.Left), R.Bottom);
  if (InSet(Borders, cbRight))
    Line(RightPen, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
  if (InSet(Borders, cbTop)) {
    const int32_t Y = GridLineWidth() != 0 ? std::max(0, R.Top + D - GridLineWidth()) : R.Top + D + 2;
    Line(TopPen, R.Left, Y, R.Right, Y);
  }
  if (InSet(Borders, cbBottom))
    Line(BottomPen, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
  Canvas->Pen()->Assign(&Saved);
}

// ---------------------------------------------------------------- the cell

int32_t TZurEvoderOzod::PaintCellScrollBar(TCanvas* Canvas, int32_t RCol, int32_t ARow, TRect& R)
{
  // The result is how far the text is scrolled. It is 0 both without a bar and with the bar at its
  // start, so the caller sees a painted bar only by the narrower R.
  if (!HasScrollBar(RCol, ARow))
    return 0;
  const TScrollProp Prop = GetScrollProp(RCol, ARow);
  // When one page holds the whole range there is nothing to scroll, and the text keeps the full
  // width.
  if (Prop.PageSize >= Prop.Range)
    return 0;
  // One hidden bar, made when first needed, is set up for each cell in turn and painted as a
  // picture. It is made invisible before it gets its parent, so it does not appear as a control of
  // its own.
  if (!FPaintScrollBar) {
    FPaintScrollBar = new TScrollBar(this);
    FPaintScrollBar->SetKind(sbVertical);
    FPaintScrollBar->SetVisible(false);
    FPaintScrollBar->SetParent(this);
  }
  const int32_t Pos = GetScrollPosition(RCol, ARow);
  // A new cell scroll bar has page size 0, which is raised to 1 here.
  FPaintScrollBar->SetLargeChange(std::max(1, Prop.PageSize));
  FPaintScrollBar->SetParams(Pos, 0, Prop.Range);
  const int32_t W = FPaintScrollBar->Width();
  FPaintScrollBar->SetBounds(R.Right - W, R.Top, W, R.Height());
  PaintControlTo(FPaintScrollBar, Canvas, R.Right - W, R.Top);
  R.Right -= W;
  return std::max(0, Pos);
}

// ARect is a copy that narrows and widens on the way, and the brush and font colours on the canvas
// pass from step to step. Each step depends on what those before it left, so their order cannot be
// changed freely.
void TZurEvoderOzod::DrawGridCell(TCanvas* Canvas, int32_t ACol, int32_t ARow, TRect ARect, TGridDrawState AState)
{
  // RCol addresses the cell's data and events, while ACol answers questions of position, such as
  // whether the cell is fixed.
  const int32_t RCol = RemapCol(ACol);
  const bool FilterButton = ARow == FilterDropDownRow() && ARow < TBaseGrid::FixedRows() && GetFilter(RCol);
  const int32_t ScrollPos = PaintCellScrollBar(Canvas, RCol, ARow, ARect);

  bool WordWrap = FWordWrapEx;
  TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
  TAlignment HAlign = FDefaultAlignment;
  TVAlignment VAlign = FVAlignment;
  TCellGradientDirection GD = GradientVertical;
  // The brush and font of the canvas are filled in directly, so the steps below read the cell's
  // colours from the canvas.
  GetVisualProperties(ACol, ARow, AState, false, false, true, Canvas->Brush(), ColorTo, MirrorColor, MirrorColorTo,
                      Canvas->Font(), HAlign, VAlign, WordWrap, GD);

  int32_t GW = 0, GH = 0;
  bool ShowText = true;
  TCellHAlign GHAlign = haLeft;
  TCellVAlign GVAlign = vaTop;
  TCellGraphic* Graphic = GetGraphicDetails(RCol, ARow, GW, GH, ShowText, GHAlign, GVAlign);

  const bool Focus = Focused();
  // A selected cell in a grid without the focus takes the system highlight when no selection
  // colour is set.
  if ((AState & GridDrawBit(gdSelected)) && !Focus && FSelectionColor == clNone)
    Canvas->Brush()->SetColor(clHighlight);
  if (FZoomFactor != 0) {
    // A sum of 0 is taken as 1: size 8 with a zoom factor of -8 draws at size 1.
    const int32_t Size = Canvas->Font()->Size() + FZoomFactor;
    Canvas->Font()->SetSize(Size == 0 ? 1 : Size);
  }
  // Taken after the highlight and the zoom. DrawCellText gets these colours, and they are put back
  // afterwards for the borders and the graphic.
  const TColor UnselBrush = Canvas->Brush()->Color(), UnselFont = Canvas->Font()->Color();

  bool Fixed = IsFixed(ACol, ARow) || ACol < TBaseGrid::FixedCols() || ARow < TBaseGrid::FixedRows();
  // In the hovered row a fixed cell may take part in the row's hover look. It then counts as an
  // ordinary cell for the rest of the method and gets no fixed background or edges.
  if (Fixed && ARow == FHoverRowIdx && InSet(HoverRowCells(), hcFixed))
    Fixed = false;

  if (Fixed)
    DrawFixedLook(Canvas, ACol, RCol, ARow, ARect, ColorTo, MirrorColor, MirrorColorTo);

  // The row indicator in column 0 of the current row.
  int32_t IndicatorWidth = 0;
  if (RCol == 0 && ARow == Row() && TBaseGrid::FixedCols() > 0 && !FRowIndicator->Empty() &&
      !(FFixedRowAlways && TBaseGrid::FixedRows() == RowCount())) {
    const int32_t BH = FRowIndicator->Height();
    // A centred indicator 12 pixels high in a cell of 20 starts 4 pixels below the top.
    const int32_t Y = FVAlignment == vtaTop      ? ARect.Top
                      : FVAlignment == vtaCenter ? ARect.Top + (ARect.Height() - BH) / 2
                                                 : ARect.Bottom - BH;
    TBitmap Indicator;
    Indicator.Assign(FRowIndicator.get());
    Indicator.SetTransparent(true);
    Canvas->Draw(ARect.Left + 2, Y, &Indicator);
    IndicatorWidth = FRowIndicator->Width() + 2;
    // What follows starts to the right of the indicator, with its 2 pixels of margin included.
    ARect.Left += IndicatorWidth;
  }

  if (FLook == glListView && Fixed && !FFlat) {
    // Without a theme for headers the cell gets a plain face instead. Only a handle that was
    // really opened is closed.
    if (const HTHEME H = OpenThemeData(QStringLiteral("header"))) {
      const bool Inside = ACol == FHoverFixedX && ARow == FHoverFixedY;
      DrawThemeBackground(H, Canvas, Inside ? 1 : 3, Inside ? (FMouseDownMove ? 3 : 2) : 1,
                          TRect{ARect.Left, ARect.Top, ARect.Right, ARect.Bottom + 1});
      CloseThemeData(H);
      Canvas->Pen()->SetColor(clWhite);
      Canvas->MoveTo(ARect.Left, ARect.Top);
      Canvas->LineTo(ARect.Right, ARect.Top);
    } else {
      Canvas->Brush()->SetColor(clBtnFace);
      Canvas->Pen()->SetColor(clWhite);
      Canvas->Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    }
  }

  // Modified rows: a bar at the right of column 0.
  if (FShowModified->Enabled() && ACol == 0 && RowModified(RealRowIndex(ARow))) {
    // The brush colour is put back because the drawing event and the text that follow expect the
    // cell's own colour.
    const TColor Saved = Canvas->Brush()->Color();
    Canvas->Brush()->SetColor(FShowModified->Color());
    Canvas->FillRect(TRect{ARect.Right - 4, ARect.Top, ARect.Right, ARect.Bottom});
    Canvas->Brush()->SetColor(Saved);
  }

  // The event runs before the buttons and the text, so what it paints lies under them.
  if (OnCustomCellBkgDraw)
    OnCustomCellBkgDraw(this, Canvas, RCol, ARow, AState, ARect, false);

  // The buttons narrow the cell only for the text. The filter button, the borders and the graphic
  // need the full width again.
  const int32_t SavedRight = ARect.Right;
  if (!Fixed && (FControlLook->DropDownAlwaysVisible() || FControlLook->SpinButtonsAlwaysVisible()))
    DrawAlwaysShownButtons(Canvas, RCol, ARow, ARect);

  // A self-drawing graphic may go under the text.
  auto* Source = Graphic && Graphic->CellType() == ctInterface
                     ? dynamic_cast<ICellGraphicSource*>(Graphic->CellBitmap())
                     : nullptr;
  const bool GraphicFirst = Source && Source->IsBefore();
  // Such a graphic gets the rectangle one pixel larger on each side, as ARect itself becomes
  // further down. The text is not measured yet, so its width is given as 0.
  if (GraphicFirst)
    DrawCellGraphic(Canvas, Graphic, ACol, RCol, ARow,
                    TRect{ARect.Left - 1, ARect.Top - 1, ARect.Right + 1, ARect.Bottom + 1}, 0, VAlign, AState, GW, GH);

  int32_t TextWidth = 0;
  // The text is left out when a graphic is to stand alone, or when default drawing is off and a
  // handler draws the cell. TextWidth then stays 0.
  if (!(FNoImageAndText && Graphic) && !((OnDrawCell || OnCustomCellDraw) && FNoDefaultDraw))
    TextWidth = DrawCellText(Canvas, ACol, RCol, ARow, ARect, AState, UnselBrush, UnselFont, Graphic, GW, GH, ShowText,
                             GHAlign, GVAlign, HAlign, VAlign, WordWrap, FilterButton, ScrollPos);
  ARect.Right = SavedRight;
  // Drawn after the text, so that a long caption does not cover the button.
  if (FilterButton)
    DrawFilterButton(Canvas, RCol, ARect);

  Canvas->Brush()->SetColor(UnselBrush);
  Canvas->Font()->SetColor(UnselFont);
  ARect = TRect{ARect.Left - 1, ARect.Top - 1, ARect.Right + 1, ARect.Bottom + 1};
  DrawBorders(Canvas, RCol, ARow, ARect, Fixed);
  if (IndicatorWidth > 0)
    ARect.Left -= FRowIndicator->Width();

  if (Fixed && !FFlat && !HasFilterEdit(RCol, ARow))
    DrawFixedEdges(Canvas, ARect);

  // The right fixed columns get their outline only when the grid draws
  // flat: a 3D grid has its fixed-cell edges.
  if (FFixedRightCols > 0 && ACol >= ColCount() - FFixedRightCols && FLook != glClassic && FFlat) {
    Canvas->Pen()->SetColor(FFlat ? 0x00808080 : clBlack);
    Canvas->Pen()->SetWidth(1);
    if (Options() & GridOptionBit(goFixedHorzLine)) {
      Canvas->MoveTo(ARect.Left, ARect.Top - 1);
      Canvas->LineTo(ARect.Right, ARect.Top - 1);
      Canvas->MoveTo(ARect.Left, ARect.Bottom);
      Canvas->LineTo(ARect.Right, ARect.Bottom);
    }
    if (Options() & GridOptionBit(goFixedVertLine)) {
      Canvas->MoveTo(ARect.Left - 1, ARect.Top);
      Canvas->LineTo(ARect.Left - 1, ARect.Bottom);
      Canvas->MoveTo(ARect.Right, ARect.Top);
      Canvas->LineTo(ARect.Right, ARect.Bottom);
    }
  }

  // The lines come before the graphic, so that a node drawn in the cell lies on top of them.
  if (RCol == FCellNode->NodeColumn() && ARow >= FixedRows() && FCellNode->ShowTree() && HasNodes())
    DrawTreeLines(Canvas, ARow, ARect);

  // What follows (the drawing events, the focus frame) works in the part
  // of the cell the graphic was placed in.
  if (Graphic && !GraphicFirst) {
    TRect G = ARect;
    if (Fixed)
      ++G.Top;
    DrawCellGraphic(Canvas, Graphic, ACol, RCol, ARow, G, TextWidth, VAlign, AState, GW, GH);
    ARect = GraphicCellRect(Graphic, G);
  }

  // This handler gets the rectangle without the grid lines at the right and bottom, while
  // OnCustomCellDraw gets all of ARect.
  if (OnDrawCell)
    OnDrawCell(this, RCol, ARow,
               TRect{ARect.Left, ARect.Top, ARect.Right - GridLineWidth(), ARect.Bottom - GridLineWidth()}, AState);
  if (OnCustomCellDraw)
    OnCustomCellDraw(this, Canvas, RCol, ARow, AState, ARect, false);

  // Column numbers for the designer.
  if ((ComponentState() & csDesigning) && FShowColNrs && ARow == 0) {
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetSize(8);
    Canvas->Font()->SetStyle(0);
    Canvas->Font()->SetColor(0x00808080);
    TRect N{ARect.Left, ARect.Top, ARect.Right - 2, ARect.Bottom};
    Canvas->DrawText(IntToStr(RCol), N, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    // The clear brush was only for the number. The next cells need a solid one.
    Canvas->Brush()->SetStyle(bsSolid);
  }

  // The focus rectangle on the current cell (every covered cell of a merged
  // current cell).
  const TPoint Base = BaseCell(RCol, ARow);
  // Base.X is a real column and has to be converted before it is compared with Col.
  if (!FHideFocusRect && DisplColIndex(Base.X) == Col() && Base.Y == Row() && Focus && !Fixed) {
    // For lines of 1 pixel W is 0 and the frame ends one pixel inside the right and bottom edges.
    // For lines of 3 pixels it reaches 2 pixels out on the left and 1 on the right.
    const int32_t W = GridLineWidth() - 1;
    Canvas->DrawFocusRect(TRect{ARect.Left - W, ARect.Top - W, ARect.Right + W - 1, ARect.Bottom + W - 1});
  }
}

// The tree beside a row: a branch into the row at its level, the trunk of
// its own level down to the middle (the last row of a branch) or on to the
// next row, and the trunks of the levels above it, each ending with a stub
// where the next row climbs back to that level.
void TZurEvoderOzod::DrawTreeLines(TCanvas* Canvas, int32_t ARow, const TRect& Cell)
{
  const int32_t Indent = FCellNode->NodeIndent();
  const int32_t Level = RowNodeLevel(ARow);
  const int32_t X0 = Cell.Left + NodeIndent(ARow);
  // The middle of the row's own level. With a cell at 0, an indent of 20 and a node indent of 40,
  // X0 is 40 and X is 40 + 10 - 20 + 2 = 32.
  const int32_t X = X0 + Indent / 2 - Indent + 2;
  const int32_t Y = Cell.Top + (Cell.Bottom - Cell.Top) / 2;
  Canvas->Pen()->SetColor(FCellNode->TreeColor());
  Canvas->Pen()->SetWidth(1);
  auto Line = [Canvas](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
  };
  // The branch runs through the whole cell when the full tree is shown, and otherwise ends 4
  // pixels past the row's indent. Rows of level 0 have none.
  if (Level > 0)
    Line(X, Y, FCellNode->ShowTreeFull() ? Cell.Right : X0 + 4, Y);
  if (Indent > 0) {
    // Type 1 ends the trunk at the middle of the row. Type 2 takes it 4 pixels below the cell, so
    // that no gap shows before the next row.
    const int32_t SpanType = GetNodeSpanType(ARow);
    if (SpanType == 1)
      Line(X, Cell.Top, X, Y);
    else if (SpanType == 2)
      Line(X, Cell.Top, X, Cell.Bottom + 4);
  }
  const bool HasNext = ARow + 1 < RowCount();
  // After the last row the next level counts as 0.
  const int32_t NextLevel = HasNext ? RowNodeLevel(ARow + 1) : 0;
  for (int32_t U = 1; U <= Level; ++U) {
    // Each step goes one level outwards. With X at 32 and an indent of 20 the first trunk is at 12
    // and the second at -8, which is skipped in a cell that starts at 0.
    const int32_t XU = X - U * Indent;
    if (XU <= Cell.Left)
      continue;
    Line(XU, Cell.Top, XU, Y);
    // If a row of level 3 is followed by one of level 1, the trunk for U = 1 ends in a stub,
    // because 1 is less than 3 - 1. The trunks for U = 2 and 3 go on. After the last row the
    // outermost trunk gets no stub.
    if (!HasNext) {
      if (U < Level)
        Line(XU, Y, XU + Indent, Y);
    } else if (NextLevel < Level - U) {
      if (U < Level)
        Line(XU, Y, XU + Indent, Y);
    } else {
      Line(XU, Y, XU, Cell.Bottom + 4);
    }
  }
  Canvas->Pen()->SetStyle(psSolid);
}
