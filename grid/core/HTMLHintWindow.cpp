/*
 * Shows a hint as a borderless popup: ActivateHint measures the text, adds margins, moves the box
 * back from the monitor's right and bottom edges and shows it, and Paint later draws from the
 * stored text and sizes. Measuring and painting both ask IsWide which of two ways to go, decoded
 * text on one line or the HTML renderer, so the two must be changed together. The image list and
 * picture container are borrowed from a grid and have to be set before measuring, as pictures
 * count in the size.
 */
#include "grid/core/HTMLHintWindow.h"

#include "grid/base/GridWindows.h"
#include "grid/base/PictureContainer.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/ImgList.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/PopupWatch.h"

#include <QWidget>

namespace {

constexpr int32_t HintWindowMarginX = 16;
constexpr int32_t HintWindowMarginY = 4;
constexpr int32_t HintWindowMeasureWidth = 1024 - HintWindowMarginX;

} // namespace

String HintFontName;

THTMLHintWindow::THTMLHintWindow(TComponent* AOwner) : TCustomControl(AOwner)
{
  SetVisible(false);
  SetColor(clInfoBk);
  SetBounds(0, 0, 0, 0);
}

THTMLHintWindow::~THTMLHintWindow() = default;

String THTMLHintWindow::ClassName() const { return QStringLiteral("THTMLHintWindow"); }

QWidget* THTMLHintWindow::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TCustomControl::CreateWidget(ParentWidget);
  MakePopupWindow(W, false);
  // Mouse events pass through the hint, so it does not take them from what lies under it.
  W->setAttribute(Qt::WA_TransparentForMouseEvents);
  return W;
}

bool THTMLHintWindow::IsWide(const String& AHint) { return TextType(AHint, false) == ttUnicode; }

void THTMLHintWindow::UseWideFont(TCanvas* C)
{
  // With no name set, the control's own font stays in use.
  if (!HintFontName.isEmpty())
    C->Font()->SetName(HintFontName);
}

void THTMLHintWindow::Notification(TComponent* AComponent, TOperation Operation)
{
  // Both objects belong to others; dropping the pointer here keeps a later measure or paint from
  // using a removed component.
  if (Operation == opRemove) {
    if (AComponent == FImages)
      FImages = nullptr;
    if (AComponent == FPictureContainer)
      FPictureContainer = nullptr;
  }
  TCustomControl::Notification(AComponent, Operation);
}

void THTMLHintWindow::ActivateHintData(const TRect& Rect, const String& AHint, TObject* AData)
{
  // Data that is not a grid, null included, leaves the references of an earlier call in place.
  if (auto* Grid = dynamic_cast<TZurEvoderOzod*>(AData)) {
    SetReference(FImages, Grid->GridImages());
    SetReference(FPictureContainer, Grid->PictureContainer());
  }
  ActivateHint(Rect, AHint);
}

TRect THTMLHintWindow::CalcHintRect(int32_t MaxWidth, const String& AHint)
{
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  if (IsWide(AHint)) {
    UseWideFont(C);
    const String Text = DecodeWideStr(AHint);
    return TRect{0, 0, C->TextWidth(Text), C->TextHeight(Text)};
  }
  THTMLDrawArgs Args;
  Args.MeasureOnly = true;
  Args.Images = FImages;
  Args.Pictures = FPictureContainer;
  THTMLDrawResult Out;
  // The height of 10000 is just room for the layout; the size returned comes from the extents the
  // renderer reports. A MaxWidth of zero or less gives 1008.
  HTMLDrawEx(C, AHint, TRect{0, 0, MaxWidth > 0 ? MaxWidth : HintWindowMeasureWidth, 10000}, Args, Out);
  return TRect{0, 0, Out.ExtentX, Out.ExtentY};
}

void THTMLHintWindow::ActivateHint(const TRect& Rect, const String& AHint)
{
  FText = AHint;
  const bool Wide = IsWide(AHint);
  FWideCaption = Wide ? DecodeWideStr(AHint) : String();
  const TRect T = CalcHintRect(HintWindowMeasureWidth, AHint);
  FTextWidth = T.Width();
  FTextHeight = T.Height();
  // Wide text gets 8 pixels across instead of 16, which matches the 4 pixel left inset in Paint.
  const int32_t MarginX = Wide ? HintWindowMarginX / 2 : HintWindowMarginX;
  TRect R{Rect.Left, Rect.Top, Rect.Left + FTextWidth + MarginX, Rect.Top + FTextHeight + HintWindowMarginY};
  // On the monitor nearest to the window's top left corner.
  if (TRect M; MonitorAt(TPoint{R.Left, R.Top}, M)) {
    if (R.Right > M.Right) {
      // With a monitor ending at 1920, a box from 1900 to 2016 moves left by 98 and spans 1802 to
      // 1918; the width is unchanged.
      const int32_t D = R.Right - (M.Right - 2);
      R.Left -= D;
      R.Right -= D;
    }
    if (R.Bottom > M.Bottom) {
      const int32_t D = R.Bottom - (M.Bottom - 2);
      R.Top -= D;
      R.Bottom -= D;
    }
  }
  SetBounds(R.Left, R.Top, R.Width(), R.Height());
  SetVisible(true);
  Invalidate();
}

// Hides the window and nothing more; the text and its measured size stay.
void THTMLHintWindow::ReleaseHandle() { SetVisible(false); }

void THTMLHintWindow::Paint()
{
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  C->Pen()->SetColor(cl3DLight);
  C->MoveTo(R.Left, R.Bottom - 2);
  C->LineTo(R.Left, R.Top);
  C->LineTo(R.Right - 1, R.Top);
  C->Pen()->SetColor(cl3DDkShadow);
  C->MoveTo(R.Left, R.Bottom - 1);
  C->LineTo(R.Right - 1, R.Bottom - 1);
  C->LineTo(R.Right - 1, R.Top - 1);
  C->Font()->Assign(Font());
  C->Brush()->SetStyle(bsClear);
  const int32_t Y = R.Top + (R.Height() - FTextHeight) / 2;
  if (IsWide(FText)) {
    UseWideFont(C);
    C->TextOut(R.Left + 4, Y, FWideCaption);
    return;
  }
  THTMLDrawArgs Args;
  Args.Images = FImages;
  Args.Pictures = FPictureContainer;
  Args.LinkColor = clBlue;
  THTMLDrawResult Out;
  // The width here is the measured text width plus 8 (16 of margin less two insets of 4), so lines
  // should not wrap earlier than they did when measured.
  HTMLDrawEx(C, FText, TRect{R.Left + 4, Y, R.Right - 4, Y + FTextHeight + 8}, Args, Out);
}
