/*
 * Paints the grid's footer strip and turns mouse positions on it back into grid columns. Paint
 * runs the painter for the footer style, then draws the top border over the result. The painters
 * and ColumnAt go through the same columns, the fixed ones and then those from LeftCol, so a click
 * lands on what is drawn there. Layout is worked out left to right, and RTLCoord moves it to its
 * painted place in a right-to-left grid. The last hint column and balloon cell are kept between
 * calls so that MouseMove can cancel a tip that no longer fits.
 */
#include "grid/core/FooterPanel.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridSettings.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

#include <QEvent>
#include <QHelpEvent>
#include <QScopeGuard>

#include <algorithm>

namespace {

constexpr TColor FooterShadowColor = 0x00808080;

bool FooterLooksSoft(TZurEvoderOzod* G)
{
  const TGridLook L = G->Look();
  return (L == glSoft || L == glZID || L == glXP || L == glVista) && !G->Flat();
}

// The columns the strip shows, in order: the fixed ones, then those from
// LeftCol that have a width.
template <typename Visit>
void ForFooterColumns(TZurEvoderOzod* G, Visit V)
{
  // Fixed columns are passed on even at width 0, while scrolling ones of width 0 are skipped. With
  // 1 fixed column, LeftCol 4 and 6 columns, V gets 0, 4 and 5.
  for (int32_t C = 0; C < G->FixedCols() && C < G->ColCount(); ++C)
    V(C, true);
  for (int32_t C = G->LeftCol(); C < G->ColCount(); ++C)
    if (G->ColWidths(C) > 0)
      V(C, false);
}

} // namespace

TFooterPanel::TFooterPanel(TZurEvoderOzod* AGrid) : TCustomPanel(AGrid), FGrid(AGrid)
{
  SetBevelOuter(bvNone);
  SetBorderWidth(0);
  SetCaption(String());
  SetHeight(0);
}

TFooterPanel::~TFooterPanel() = default;

String TFooterPanel::ClassName() const { return QStringLiteral("TFooterPanel"); }

void TFooterPanel::CreateWnd()
{
  TCustomPanel::CreateWnd();
  TFloatingFooter* F = FGrid->FloatingFooter();
  // The constructor leaves the height at 0; the settings take effect here. A hidden footer keeps
  // its window at height 0. The event comes last, so its handler finds the height already set.
  SetHeight(F->Visible() ? F->Height() : 0);
  if (FGrid->OnCreatedFloatingFooter)
    FGrid->OnCreatedFloatingFooter(FGrid);
}

int32_t TFooterPanel::GridColWidths() const
{
  int32_t W = 0;
  for (int32_t C = 0; C < FGrid->FixedCols() && C < FGrid->ColCount(); ++C)
    W += FGrid->ColWidths(C);
  for (int32_t C = FGrid->LeftCol(); C < FGrid->ColCount(); ++C)
    W += FGrid->ColWidths(C);
  return W;
}

bool TFooterPanel::Mirrored() const { return FGrid->BiDiMode() == bdRightToLeft; }

// A rectangle's right edge is exclusive, so its edges swap without the 1 that a point needs: in a
// panel 200 wide, 10..50 goes to 150..190, while the point 10 goes to 189, the last pixel inside
// it.
TRect TFooterPanel::RTLCoord(const TRect& R) const
{
  if (!Mirrored())
    return R;
  return TRect{ClientWidth() - R.Right, R.Top, ClientWidth() - R.Left, R.Bottom};
}

int32_t TFooterPanel::RTLCoord(int32_t X) const { return Mirrored() ? ClientWidth() - 1 - X : X; }

void TFooterPanel::FillArea(const TRect& R, TColor Color)
{
  TCanvas* Cv = Canvas();
  Cv->Brush()->SetStyle(bsSolid);
  Cv->Brush()->SetColor(Color);
  Cv->FillRect(RTLCoord(R));
}

void TFooterPanel::Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
  Canvas()->MoveTo(RTLCoord(X1), Y1);
  Canvas()->LineTo(RTLCoord(X2), Y2);
}

// W is the right edge of the columns walked and C is one past the last of them, hence C - 1. With
// a fixed column of 20, LeftCol 3 and widths 50 and 60, X = 20 leaves the fixed loop at W = 20,
// column 3 takes W to 70, and 3 is returned. Columns of width 0 are stepped over. A negative X
// also gives -1.
int32_t TFooterPanel::ColumnAt(int32_t X) const
{
  // Clicks and hints find the column painted under them.
  X = RTLCoord(X);
  int32_t W = 0, C = 0;
  while (C < FGrid->FixedCols() && W <= X)
    W += FGrid->ColWidths(C++);
  if (W <= X) {
    C = FGrid->LeftCol();
    while (C < FGrid->ColCount() && W <= X)
      W += FGrid->ColWidths(C++);
    if (W <= X)
      return -1;
  }
  return C - 1;
}

void TFooterPanel::MouseToCell(int32_t X, int32_t, int32_t& C, int32_t& R) const
{
  R = FGrid->RowCount() - 1;
  C = ColumnAt(X);
}

// Cell text goes to Result and is not searched again, so a tag inside a cell stays as text. In
// "A<#2>B" At is 1 and Close is 4, which leaves "2" as the number. An unclosed tag takes all the
// remaining text as its number. The range is AllColCount, not ColCount, and a number outside it
// drops the tag.
String TFooterPanel::HTMLColReplace(const String& Text) const
{
  String Rest = Text, Result;
  const String Open = QStringLiteral("<#");
  for (qsizetype At = Rest.indexOf(Open); At >= 0; At = Rest.indexOf(Open)) {
    Result += Rest.left(At);
    const qsizetype Close = Rest.indexOf(QLatin1Char('>'), At);
    const String Number = Close < 0 ? Rest.mid(At + 2) : Rest.mid(At + 2, Close - At - 2);
    Rest = Close < 0 ? String() : Rest.mid(Close + 1);
    bool Ok = false;
    const int32_t Column = Number.trimmed().toInt(&Ok);
    if (Ok && Column >= 0 && Column < FGrid->AllColCount())
      Result += FGrid->GetCellEx(Column, FGrid->Row());
  }
  return Result + Rest;
}

// ---------------------------------------------------------------- painting

void TFooterPanel::Paint()
{
  TCanvas* C = Canvas();
  C->Font()->Assign(FGrid->Font());
  // X is how far the top border runs: the painters return the width of their columns, and custom
  // painting keeps the full panel.
  int32_t X = ClientWidth();
  switch (FGrid->FloatingFooter()->FooterStyle()) {
  case fsFixedLastRow:
    X = PaintLastRow();
    break;
  case fsColumnPreview:
    X = PaintColumnPreview();
    break;
  case fsCustomPreview:
    X = PaintCustomPreview();
    break;
  case fsCustomPaint:
    if (FGrid->OnFooterPaint)
      FGrid->OnFooterPaint(this, FGrid->FloatingFooter()->Column(), C, ClientRect());
    break;
  }
  // Mirrored, the painted part ends at the panel's right edge.
  if (Mirrored())
    X = ClientWidth();
  // Drawn last, as the styles fill from y = 0 and would cover it.
  const TColor Border = FGrid->FloatingFooter()->BorderColor();
  if (Border != clNone) {
    C->Pen()->SetColor(Border);
    C->Pen()->SetWidth(1);
    C->MoveTo(0, 0);
    C->LineTo(X, 0);
  }
}

int32_t TFooterPanel::PaintLastRow()
{
  TCanvas* Cv = Canvas();
  const int32_t W = GridColWidths();
  const int32_t H = ClientHeight();
  const int32_t R = FGrid->RowCount() - 1;
  FillArea(TRect{0, 0, W, H}, FGrid->FloatingFooter()->Color());
  FillArea(TRect{W, 0, ClientWidth(), H}, FGrid->Color());
  if (R < 0)
    return W;
  const TGridOptions O = FGrid->Options();
  const bool VertLine = O & GridOptionBit(goFixedVertLine);
  const bool HorzLine = O & GridOptionBit(goFixedHorzLine);
  const bool Soft = FooterLooksSoft(FGrid);

  // The lines first, as the fixed cells of the grid have them.
  int32_t X = 0;
  ForFooterColumns(FGrid, [&](int32_t C, bool Fixed) {
    const int32_t CW = FGrid->ColWidths(C);
    if (VertLine && Soft) {
      Cv->Pen()->SetColor(clWhite);
      Line(X, 0, X, H);
    }
    if (HorzLine) {
      Cv->Pen()->SetColor(FGrid->GridLineColor());
      Line(X, 0, X + CW, 0);
    }
    if (VertLine) {
      Cv->Pen()->SetColor(Fixed || FGrid->Look() == glVista ? FGrid->GridLineColor() : FooterShadowColor);
      Line(X + CW - 1, 0, X + CW - 1, H);
    }
    X += CW;
  });

  // Then the cells of the last row, each drawn the right way round in its
  // (mirrored) place.
  X = 0;
  // With a horizontal line the cells start at 1, which keeps their fills off the line just drawn
  // at y = 0.
  const int32_t Top = HorzLine ? 1 : 0;
  ForFooterColumns(FGrid, [&](int32_t C, bool Fixed) {
    const int32_t CW = FGrid->ColWidths(C);
    TRect Rect{X, Top, X + CW, H};
    // X moves on before the merge test: a covered cell draws nothing but still takes up its width.
    X += CW;
    if (FGrid->IsMergedNonBaseCell(C, R))
      return;
    // Span.X counts the columns beyond C: 2 widens the rectangle by columns C + 1 and C + 2.
    const TPoint Span = FGrid->CellSpan(C, R);
    for (int32_t I = C + 1; I <= C + Span.X && I < FGrid->ColCount(); ++I)
      Rect.Right += FGrid->ColWidths(I);
    if (HorzLine && Soft)
      ++Rect.Left;
    if (!Fixed) {
      if (FGrid->OnGetCellColor) {
        // clNone going in shows whether the handler chose a colour; an untouched brush fills
        // nothing.
        TBrush Brush;
        Brush.SetColor(clNone);
        TFont Font;
        Font.Assign(FGrid->Font());
        FGrid->OnGetCellColor(FGrid, R, FGrid->RealColIndex(C), GridDrawBit(gdFixed), &Brush, &Font);
        if (Brush.Color() != clNone)
          FillArea(Rect, Brush.Color());
      }
      // Filled second, so a cell's own colour wins over the handler's.
      const TColor Own = FGrid->Colors(C, R);
      if (Own != clNone)
        FillArea(Rect, Own);
    }
    const TRect Placed = RTLCoord(Rect);
    // A handler replaces the grid's drawing of the scrolling cells; the fixed ones are still drawn
    // by the grid.
    if (!Fixed && FGrid->OnFooterPaint)
      FGrid->OnFooterPaint(this, C, Cv, Placed);
    else
      FGrid->DrawGridCell(Cv, C, R, Placed, GridDrawBit(gdFixed));
  });
  return W;
}

void TFooterPanel::PaintSunkenFrame(int32_t W)
{
  TCanvas* Cv = Canvas();
  const int32_t H = ClientHeight();
  FillArea(TRect{0, 0, W, H}, FGrid->FloatingFooter()->Color());
  // Lit from the top left whichever way the strip runs.
  const TRect F = RTLCoord(TRect{0, 0, W, H});
  // F is already in painted coordinates, so the canvas is used directly; Line would mirror it a
  // second time.
  Cv->Pen()->SetColor(FooterShadowColor);
  Cv->MoveTo(F.Left, H - 1);
  Cv->LineTo(F.Right - 1, H - 1);
  Cv->LineTo(F.Right - 1, 0);
  Cv->Pen()->SetColor(clWhite);
  Cv->MoveTo(F.Right - 1, 0);
  Cv->LineTo(F.Left, 0);
  Cv->LineTo(F.Left, H - 1);
}

int32_t TFooterPanel::PaintColumnPreview()
{
  TCanvas* Cv = Canvas();
  const int32_t W = GridColWidths();
  PaintSunkenFrame(W);
  const int32_t Column = FGrid->FloatingFooter()->Column();
  const TRect Rect = RTLCoord(TRect{1, 1, W - 1, ClientHeight() - 1});
  // The current row's cell in plain colours, not the selection's.
  const TColor Saved = FGrid->SelectionTextColor();
  FGrid->SetSelectionTextColor(clBlack);
  // Puts the colour back on leaving the method, also when a handler or the drawing throws.
  const auto Restore = qScopeGuard([&] { FGrid->SetSelectionTextColor(Saved); });
  if (FGrid->OnFooterPaint)
    FGrid->OnFooterPaint(this, Column, Cv, Rect);
  else if (Column >= 0 && Column < FGrid->ColCount() && FGrid->Row() < FGrid->RowCount())
    FGrid->DrawGridCell(Cv, Column, FGrid->Row(), Rect, 0);
  FillArea(TRect{W, 0, ClientWidth(), ClientHeight()}, FGrid->Color());
  return W;
}

// The template filled from the current row, drawn as mini-HTML (as its
// plain text while designing).
int32_t TFooterPanel::PaintCustomPreview()
{
  TCanvas* Cv = Canvas();
  const int32_t W = GridColWidths();
  PaintSunkenFrame(W);
  const TFloatingFooter* F = FGrid->FloatingFooter();
  // A clear brush keeps the text from painting over the frame's fill; FillArea sets it solid
  // again.
  Cv->Brush()->SetStyle(bsClear);
  const TRect T = RTLCoord(TRect{4, 2, W - 2, ClientHeight() - 1});
  if (ComponentState() & csDesigning) {
    TRect Plain = T;
    Cv->DrawText(F->CustomTemplate(), Plain, DT_LEFT | DT_NOPREFIX);
  } else {
    THTMLDrawArgs A;
    A.Images = FGrid->GridImages();
    A.Pictures = FGrid->PictureContainer();
    A.PictureCache = FGrid->PictureCache();
    A.LinkColor = FGrid->URLColor();
    A.WrapWords = !FGrid->EnhTextSize();
    THTMLDrawResult Drawn;
    HTMLDrawEx(Cv, HTMLColReplace(F->CustomTemplate()), T, A, Drawn);
  }
  FillArea(TRect{W, 0, ClientWidth(), ClientHeight()}, FGrid->Color());
  return W;
}

// ---------------------------------------------------------------- mouse, hints and balloons

void TFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomPanel::MouseUp(Button, Shift, X, Y);
  int32_t C = 0, R = 0;
  MouseToCell(X, Y, C, R);
  if (FGrid->OnClick)
    FGrid->OnClick(FGrid);
  FGrid->DoClickCell(R, C);
}

bool TFooterPanel::HintAt(int32_t X, String& HintStr)
{
  // The walk counts one past the column reached; -1 past the last.
  const int32_t At = ColumnAt(X);
  const int32_t Column = At < 0 ? -1 : At + 1;
  if (FGrid->OnGridHint && Column > 0)
    FGrid->OnGridHint(FGrid, FGrid->RowCount() - 1, Column - 1, HintStr);
  // FLastHintX holds a column, not a position, and MouseMove compares it with C.
  FLastHintX = ShowHint() && Column > 0 ? Column - 1 : -1;
  return ShowHint();
}

void TFooterPanel::BalloonTextAt(int32_t X, int32_t Y, String& Title, String& Text, int32_t& Icon)
{
  int32_t C = 0, R = 0;
  MouseToCell(X, Y, C, R);
  FGrid->CellBalloonText(this, C, R, Title, Text, Icon);
  // The base cell stands for a whole merged block, so moving within the block keeps its balloon.
  const TPoint B = C >= 0 && R >= 0 ? FGrid->BaseCell(C, R) : TPoint{-1, -1};
  FLastBalloonCol = B.X;
  FLastBalloonRow = B.Y;
}

void TFooterPanel::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomPanel::MouseMove(Shift, X, Y);
  int32_t C = 0, R = 0;
  MouseToCell(X, Y, C, R);
  // A balloon is cancelled once: the pair goes back to -1 until BalloonTextAt sets it again.
  if (FLastBalloonCol >= 0 && FGrid->Balloon()->Enable() && C >= 0) {
    const TPoint B = FGrid->BaseCell(C, R);
    if (B.X != FLastBalloonCol || B.Y != FLastBalloonRow) {
      if (Application)
        Application->CancelHint();
      FLastBalloonCol = FLastBalloonRow = -1;
    }
  }
  if (ShowHint() && C != FLastHintX) {
    if (Application)
      Application->CancelHint();
    FLastHintX = C;
  }
}

void TFooterPanel::MouseLeave()
{
  TCustomPanel::MouseLeave();
  // Coming back to the same column then counts as a change in MouseMove.
  FLastHintX = -1;
}

// The platform asks for the tip when the mouse rests: the balloon when the
// grid has balloons, else the hint.
bool TFooterPanel::WidgetEvent(QObject* Watched, QEvent* Event)
{
  if (Event->type() != QEvent::ToolTip)
    return TCustomPanel::WidgetEvent(Watched, Event);
  const QPoint P = static_cast<QHelpEvent*>(Event)->pos();
  if (FGrid->Balloon()->Enable()) {
    String Title, Text;
    int32_t Icon = 1;
    BalloonTextAt(P.x(), P.y(), Title, Text, Icon);
    ShowControlBalloonTip(this, TPoint{P.x(), P.y()}, Title, Text, Icon);
    return true;
  }
  // The panel's own hint is the starting text, which OnGridHint may replace. The tip opens 16
  // below the mouse: a point at y = 5 gives y = 21, which is then turned into screen coordinates.
  String Hint = GetShortHint(this->Hint());
  if (HintAt(P.x(), Hint) && !Hint.isEmpty() && Application)
    Application->ActivateHint(ClientToScreen(TPoint{P.x(), P.y() + 16}), Hint);
  return true;
}
