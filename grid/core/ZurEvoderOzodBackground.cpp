// The empty area's background, the border, the focus helper and the sizing
// lines of the grid.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridAlphaMask.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/base/rurutil.h"
#include "grid/core/BackGround.h"
#include "grid/core/GridSettings.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"
#include "platform/Region.h"
#include "platform/WindowPosWatch.h"

#include <QAbstractScrollArea>
#include <QScopeGuard>
#include <QPainter>
#include <QVariant>

#include <algorithm>

namespace {

// The colour as a style sheet names it.
QString CssColor(TColor C)
{
  const TColor RGB = ColorToRGB(C);
  return QStringLiteral("#%1%2%3")
      .arg(RGB & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((RGB >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((RGB >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

constexpr TColor FocusHelperColor = 0x00FDD397;
constexpr uint8_t FocusHelperOpacity = 230;

// The grid whose focus helper is shown. The helper is a window of its own
// on top of the screen: when the form, or anything between it and the
// grid, moves or changes size, the helper goes back around its cell.
TZurEvoderOzod* FocusHelperGrid = nullptr;

TWindowPosWatch& FocusHelperWatch()
{
  static TWindowPosWatch Watch([](QWidget* Moved) {
    if (FocusHelperGrid)
      FocusHelperGrid->FocusHelperWindowMoved(Moved);
  });
  return Watch;
}

} // namespace

// ---------------------------------------------------------------- background

void TZurEvoderOzod::PaintBackground()
{
  const TBackGroundDisplay Display = FBackGround->Display();
  const bool Gradient = Display == bdGradientHorz || Display == bdGradientVert;
  const int32_t LastCol = ColCount() - 1, LastRow = RowCount() - 1;
  const bool LastColShown = LastCol < LeftCol() + VisibleColCount();
  const bool LastRowShown = LastRow < TopRow() + VisibleRowCount();
  if (!LastColShown && !LastRowShown)
    return;
  if (Gradient && FBackGround->ColorTo() == clNone)
    return;
  const TRect Client = ClientRect();
  const int32_t Footer = FFloatingFooter->Visible() ? FFloatingFooter->Height() : 0;
  const int32_t Bottom = Client.Bottom - Footer;
  const int32_t LW = GridLineWidth();
  TRegion Area;
  bool Any = false;
  if (LastColShown) {
    const TRect R = CellRect(LastCol, TopRow());
    if (R.Right + LW < Client.Right) {
      Area = TRegion::FromRect(TRect{R.Right + LW, 0, Client.Right, Bottom});
      Any = true;
    }
  }
  if (LastRowShown) {
    const TRect R = CellRect(LeftCol(), LastRow);
    if (R.Bottom + LW < Bottom) {
      const TRegion Below = TRegion::FromRect(TRect{0, R.Bottom + LW, Client.Right, Bottom});
      Area = Any ? TRegion::Combine(Area, Below, RGN_OR) : Below;
      Any = true;
    }
  }
  if (!Any)
    return;
  TCanvas* C = Canvas();
  C->SelectClipRgn(&Area);
  const auto Unclip = [C] { C->SelectClipRgn(nullptr); };
  TBitmap* B = FBackGround->Bitmap();
  const bool HasBitmap = B && !B->Empty();
  if (!HasBitmap) {
    if (Gradient)
      RurDropDown::DrawGradient(C, FBackGround->Color(), FBackGround->ColorTo(), 128, Client,
                                Display == bdGradientHorz);
  } else if (Display != bdTile) {
    DrawWallPaperFixed(Client);
  } else {
    TRect R = Client;
    if (FBackGround->Cells() == bcNormal) {
      const TRect First = CellRect(FixedCols(), FixedRows());
      int32_t FixedW = 0, FixedH = 0;
      for (int32_t I = 0; I < FixedCols(); ++I)
        FixedW += ColWidths(I) + LW;
      for (int32_t I = 0; I < FixedRows(); ++I)
        FixedH += RowHeights(I) + LW;
      R.Left = First.IsEmpty() ? FixedW : First.Left;
      R.Top = First.IsEmpty() ? FixedH : First.Top;
    }
    R.Left += FXYOffset.X;
    R.Top += FXYOffset.Y;
    if (FBackGround->Cells() != bcFixed)
      DrawWallPaperTile(R);
  }
  Unclip();
}

void TZurEvoderOzod::DrawWallPaperFixed(const TRect& Area)
{
  TBitmap* B = FBackGround->Bitmap();
  const TRect Pic{FBackGround->Left(), FBackGround->Top(), FBackGround->Left() + B->Width(),
                  FBackGround->Top() + B->Height()};
  const TRect Dest{std::max(Area.Left, Pic.Left), std::max(Area.Top, Pic.Top), std::min(Area.Right, Pic.Right),
                   std::min(Area.Bottom, Pic.Bottom)};
  if (Dest.IsEmpty())
    return;
  const TRect Src{Dest.Left - Pic.Left, Dest.Top - Pic.Top, Dest.Right - Pic.Left, Dest.Bottom - Pic.Top};
  const int32_t Old = Canvas()->SetBkMode(TRANSPARENT);
  Canvas()->CopyRect(Dest, B->Canvas(), Src);
  Canvas()->SetBkMode(Old);
}

void TZurEvoderOzod::DrawWallPaperTile(const TRect& Area, TPoint Phase)
{
  TBitmap* B = FBackGround->Bitmap();
  const int32_t W = B->Width(), H = B->Height();
  if (W <= 0 || H <= 0)
    return;
  Phase.X = ((Phase.X % W) + W) % W;
  Phase.Y = ((Phase.Y % H) + H) % H;
  // The tiles start one pixel above and left of the area, the first one
  // cut by the phase.
  const int32_t Left = Area.Left - 1, Top = Area.Top - 1;
  for (int32_t Y = Top - Phase.Y; Y < Area.Bottom; Y += H)
    for (int32_t X = Left - Phase.X; X < Area.Right; X += W) {
      const TRect Dest{std::max(X, Left), std::max(Y, Top), std::min(X + W, Area.Right), std::min(Y + H, Area.Bottom)};
      if (!Dest.IsEmpty())
        Canvas()->CopyRect(Dest, B->Canvas(), TRect{Dest.Left - X, Dest.Top - Y, Dest.Right - X, Dest.Bottom - Y});
    }
}

// ---------------------------------------------------------------- border

bool TZurEvoderOzod::BorderDrawn() const
{
  if (FLook == glStandard || FLook == glClassic)
    return false;
  return BorderStyle() != bsNone && FBorderColor != clNone && (!FFlat || FLook == glCustom);
}

void TZurEvoderOzod::NCPaintProc()
{
  // While the look asks for a border the scroll area's frame is two pixels
  // wide (the cells fit inside it) and PaintBorder draws it; otherwise the
  // platform's frame stays.
  auto* Area = dynamic_cast<QAbstractScrollArea*>(WidgetOrNull());
  if (!Area || FUpdateCount > 0)
    return;
  const QString Sheet =
      BorderDrawn()
          ? QStringLiteral("*[fathomixGridBorder=\"true\"] { border: 2px solid %1; }").arg(CssColor(FBorderColor))
          : QString();
  if (Area->styleSheet() == Sheet)
    return;
  Area->setProperty("fathomixGridBorder", true);
  FSettingBorderSheet = true;
  const auto Done = qScopeGuard([this] { FSettingBorderSheet = false; });
  Area->setStyleSheet(Sheet);
}

void TZurEvoderOzod::PaintBorder(QWidget* Area) const
{
  QPainter P(Area);
  const int32_t W = Area->width(), H = Area->height();
  P.setBrush(Qt::NoBrush);
  // A one-pixel pen outlines from the first pixel to the last one given.
  P.setPen(ToQColor(FBorderColor));
  P.drawRect(1, 1, W - 3, H - 3);
  if (TWinControl* Owner = Parent()) {
    P.setPen(ToQColor(Owner->Color()));
    P.drawRect(0, 0, W - 1, H - 1);
  }
}

// ---------------------------------------------------------------- focus helper

void TZurEvoderOzod::ShowFocusHelper(const TRect& R)
{
  // A grid being freed closes its editor, which must not bring the frame
  // back.
  if (ComponentState() & csDestroying)
    return;
  if (!FFocusWindow) {
    FFocusWindow = new TGridFocusWindow(this);
    FFocusWindow->SetParent(this);
  }
  const int32_t W = R.Width() + 9, H = R.Height() + 9;
  FFocusWindow->Hide();
  TBitmap Mask;
  DrawRoundRect(&Mask, W, H, 3, 5, 4);
  TBitmap Picture(W, H);
  Picture.SetPixelFormat(pf24bit);
  Picture.Canvas()->Pen()->SetColor(FocusHelperColor);
  Picture.Canvas()->Brush()->SetColor(FocusHelperColor);
  Picture.Canvas()->FillRect(TRect{0, 0, W, H});
  TGridAlphaMask Alpha;
  Alpha.MergeMask(&Mask, &Picture, 0xFFFF);
  Alpha.SetOpacity(FocusHelperOpacity);
  UpdateAlphaWindow(FFocusWindow, Alpha);
  const TPoint Origin = FocusFrameOrigin(R);
  FFocusWindow->SetBounds(Origin.X, Origin.Y, W, H);
  // A 4-pixel frame: the cell itself stays clear for the editor.
  FFocusWindow->SetRegion(TRegion::Combine(TRegion::FromRect(TRect{0, 0, W, H}),
                                           TRegion::FromRect(TRect{4, 4, 4 + R.Width(), 4 + R.Height()}), RGN_XOR));
  FFocusWindow->Show();
  FocusHelperGrid = this;
  FocusHelperWatch().Arm();
}

TPoint TZurEvoderOzod::FocusFrameOrigin(const TRect& R)
{
  // The frame stands 4 pixels above and left of the cell as the screen
  // shows it: laid out right to left, left of its turned place.
  const int32_t Left = MirroredLayout() ? MirrorWidth() - R.Right : R.Left;
  return ClientToScreen(TPoint{MirrorX(Left - 4), R.Top - 4});
}

void TZurEvoderOzod::UpdateAlphaWindow(TGridFocusWindow* Window, const TGridAlphaMask& Mask)
{
  if (!Window || Mask.Height() == 0)
    return;
  Window->SetBounds(Window->Left(), Window->Top(), Mask.Width(), Mask.Height());
  Window->SetAlphaPicture(Mask.Pixels(), Mask.Opacity());
}

void TZurEvoderOzod::MoveFocusHelper()
{
  if (!FFocusWindow || !FFocusWindow->Visible())
    return;
  const bool InView = Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() && Row() >= TopRow() &&
                      Row() < TopRow() + VisibleRowCount();
  if (!InView) {
    HideFocusHelper();
    return;
  }
  const TRect R = CellRect(Col(), Row());
  const TPoint Origin = FocusFrameOrigin(R);
  FFocusWindow->SetBounds(Origin.X, Origin.Y, R.Width() + 9, R.Height() + 9);
}

void TZurEvoderOzod::HideFocusHelper()
{
  if (FocusHelperGrid == this) {
    FocusHelperGrid = nullptr;
    FocusHelperWatch().Disarm();
  }
  if (FFocusWindow)
    FFocusWindow->Hide();
}

void TZurEvoderOzod::FocusHelperWindowMoved(QWidget* Moved)
{
  // The helper's own moves are what following makes.
  if (FFocusWindow && Moved == FFocusWindow->WidgetOrNull())
    return;
  MoveFocusHelper();
}

void TZurEvoderOzod::FocusHelperFollowsScroll()
{
  if (!FFocusHelper->Enabled() || !FFocusWindow)
    return;
  // The helper comes back at the cell's new place when it scrolls back.
  const bool InView = Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() && Row() >= TopRow() &&
                      Row() < TopRow() + VisibleRowCount();
  if (InView && EditMode && !FFocusWindow->Visible())
    ShowFocusHelper(CellRect(Col(), Row()));
  else
    MoveFocusHelper();
}

// ---------------------------------------------------------------- sizing lines

namespace {

// A dotted black line drawn with exclusive-or, the canvas pen kept.
void XorDottedLine(TCanvas* C, const TPoint& From, const TPoint& To)
{
  TPen Saved;
  Saved.Assign(C->Pen());
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetStyle(psDot);
  C->Pen()->SetMode(pmXor);
  C->Pen()->SetWidth(1);
  C->MoveTo(From.X, From.Y);
  C->LineTo(To.X, To.Y);
  C->Pen()->Assign(&Saved);
}

} // namespace

void TZurEvoderOzod::DrawSizingLine(int32_t X)
{
  const TRect Last = CellRect(LeftCol(), RowCount() - 1);
  XorDottedLine(Canvas(), TPoint{X, 0}, TPoint{X, std::max(Height(), Last.Bottom)});
}

void TZurEvoderOzod::DrawSizingLineR(int32_t Y)
{
  const TRect Last = CellRect(ColCount() - 1, TopRow());
  XorDottedLine(Canvas(), TPoint{0, Y}, TPoint{std::max(Width(), Last.Right), Y});
}
