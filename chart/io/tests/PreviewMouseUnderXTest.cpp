// The print preview used with a real mouse on a real X display under a
// window manager (XSession.h): the pointer shows what a press would drag,
// and dragging a margin line, a corner or the picture writes whole-percent
// print margins into the previewed chart.
#include "chart/canvas/ZuzCursor.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/io/ZuzPreviewPanel.h"

#include "platform/Cursors.h"
#include "platform/Forms.h"
#include "platform/Printer.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A form filled by the preview of one chart, on the PDF-file printer's
// page.
class TPreviewForm {
public:
  TPreviewForm()
  {
    Old = SetPrinter(std::make_unique<TPrinter>());
    Printer()->Printers() = {TPrinter::PDFPrinterName};
    Printer()->SetPrinterIndex(0);
    Printer()->SetOrientation(poLandscape);
    Chart.SetBounds(0, 0, 400, 250);
    Chart.SetPrintProportional(false);
    Chart.PrintMargins = TRect{10, 20, 30, 40};
    Form.SetCaption(QStringLiteral("Preview mouse"));
    Form.SetBounds(60, 60, 480, 360);
    Preview = new TZuzPreviewPanel(&Form);
    Preview->SetParent(&Form);
    Preview->SetAlign(alClient);
    Preview->SetPanel(&Chart);
  }
  ~TPreviewForm() { SetPrinter(std::move(Old)); }

  QPoint OnScreen(int32_t X, int32_t Y) const { return ToQPoint(Preview->ClientToScreen(TPoint{X, Y})); }
  // The picture's rectangle the chart's margins give on the paper.
  TRect Expected(const TRect& M) const
  {
    const TRect& P = Preview->PaperRect;
    const int32_t W = P.Right - P.Left, H = P.Bottom - P.Top;
    return TRect{P.Left + M.Left * W / 100, P.Top + M.Top * H / 100, P.Right - M.Right * W / 100,
                 P.Bottom - M.Bottom * H / 100};
  }
  // The margins a picture rectangle stands for, in whole percent.
  TRect MarginsOf(const TRect& R) const
  {
    const TRect& P = Preview->PaperRect;
    const int32_t W = P.Right - P.Left, H = P.Bottom - P.Top;
    return TRect{(R.Left - P.Left) * 100 / W, (R.Top - P.Top) * 100 / H, (P.Right - R.Right) * 100 / W,
                 (P.Bottom - R.Bottom) * 100 / H};
  }

  std::unique_ptr<TPrinter> Old;
  TImageTChart Chart;
  TForm Form{nullptr};
  TZuzPreviewPanel* Preview = nullptr;
};

bool OnTheScreen(TForm& Form)
{
  QWidget* W = Form.WidgetOrNull();
  return W && W->isVisible() && W->windowHandle() && W->windowHandle()->isExposed();
}

} // namespace

TEST(PreviewMouseUnderX, ThePointerShowsWhatAPressWouldDrag)
{
  FATHOMIX_UNDER_X();
  TPreviewForm F;
  F.Form.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnTheScreen(F.Form) && F.Preview->ImageRect.Right > 0; }, "the preview painted"))
      return;
    const TRect I = User.OnMain([&] { return F.Preview->ImageRect; });
    const int32_t MidX = (I.Left + I.Right) / 2, MidY = (I.Top + I.Bottom) / 2;
    const struct {
      const char* Where;
      int32_t X, Y;
      TCursor Cursor;
    } Cases[] = {
        // Each differs from the one before, so that each move is seen.
        {"the picture", MidX, MidY, crZuzHand},
        {"the left line", I.Left + 2, MidY, crHSplit},
        {"the top line", MidX, I.Top, crVSplit},
        {"the right line", I.Right - 3, MidY, crHSplit},
        {"the bottom line", MidX, I.Bottom + 4, crVSplit},
        {"the top left corner", I.Left, I.Top, crSizeNWSE},
        {"the top right corner", I.Right, I.Top, crSizeNESW},
        {"the bottom right corner", I.Right, I.Bottom, crSizeNWSE},
        {"the bottom left corner", I.Left, I.Bottom, crSizeNESW},
        {"the paper beside the picture", I.Left - 8, MidY, crDefault},
    };
    for (const auto& K : Cases) {
      SCOPED_TRACE(K.Where);
      User.Move(User.OnMain([&] { return F.OnScreen(K.X, K.Y); }));
      User.WaitFor([&] { return F.Preview->Cursor() == K.Cursor; }, "the zone's cursor");
    }
    // The hand is the library's own picture, not one of the platform's
    // shapes.
    User.Move(User.OnMain([&] { return F.OnScreen(MidX, MidY); }));
    User.WaitFor([&] { return F.Preview->Cursor() == crZuzHand; }, "the hand");
    User.OnMain([&] {
      EXPECT_TRUE(IsAddedCursor(crZuzHand));
      EXPECT_EQ(F.Preview->WidgetOrNull()->cursor().shape(), Qt::BitmapCursor);
    });

    // Without resizing the lines are no zone; the picture still moves.
    User.OnMain([&] { F.Preview->SetAllowResize(false); });
    User.Move(User.OnMain([&] { return F.OnScreen(I.Left + 1, MidY); }));
    User.WaitFor([&] { return F.Preview->Cursor() == crDefault; }, "no cursor on a line");
    User.Drag(User.OnMain([&] { return F.OnScreen(I.Left + 1, MidY); }), {},
              User.OnMain([&] { return F.OnScreen(I.Left + 41, MidY); }));
    // Seen once a later move is: the events come in order.
    User.Move(User.OnMain([&] { return F.OnScreen(MidX, MidY); }));
    User.WaitFor([&] { return F.Preview->Cursor() == crZuzHand; }, "the hand after the press");
    User.OnMain([&] { EXPECT_EQ(F.Chart.PrintMargins, (TRect{10, 20, 30, 40})) << "a press on a line drags nothing"; });
  });
}

TEST(PreviewMouseUnderX, DraggingWritesWholePercentMarginsIntoTheChart)
{
  FATHOMIX_UNDER_X();
  TPreviewForm F;
  int Told = 0;
  bool Disabled = false;
  F.Preview->OnChangeMargins = [&](TObject*, bool DisableProportional, const TRect&) {
    ++Told;
    Disabled = DisableProportional;
  };
  F.Form.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return OnTheScreen(F.Form) && F.Preview->ImageRect.Right > 0; }, "the preview painted"))
      return;
    const TRect Paper = User.OnMain([&] { return F.Preview->PaperRect; });
    struct TCase {
      const char* What;
      int32_t FromX, FromY; // from the picture's left and top; -1: its bottom
      int32_t DX, DY;
      // The picture after the drag, from the one before and the pointer's
      // actual move.
      TRect (*After)(const TRect& R, int32_t DX, int32_t DY, const TRect& Paper);
    };
    const TCase Cases[] = {
        {"the left line to the right", 0, 40, 30, 0,
         [](const TRect& R, int32_t DX, int32_t, const TRect&) {
           return TRect{R.Left + DX, R.Top, R.Right, R.Bottom};
         }},
        {"the bottom line down", 50, -1, 0, 12,
         [](const TRect& R, int32_t, int32_t DY, const TRect&) {
           return TRect{R.Left, R.Top, R.Right, R.Bottom + DY};
         }},
        {"the top left corner up and left", 0, 0, -15, -10,
         [](const TRect& R, int32_t DX, int32_t DY, const TRect&) {
           return TRect{R.Left + DX, R.Top + DY, R.Right, R.Bottom};
         }},
        {"the picture to the right and down", 40, 30, 20, 6,
         [](const TRect& R, int32_t DX, int32_t DY, const TRect&) {
           return TRect{R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
         }},
        // The pointer stops at the paper's last column: the picture's right
        // side stays at the edge while its left follows the pointer.
        {"the picture pushed against the right paper edge narrows", 40, 30, 1000, 0,
         [](const TRect& R, int32_t DX, int32_t, const TRect& P) {
           return TRect{R.Left + DX, R.Top, P.Right, R.Bottom};
         }},
    };
    for (const TCase& K : Cases) {
      SCOPED_TRACE(K.What);
      const TRect Before = User.OnMain([&] {
        Told = 0;
        Disabled = false;
        return F.Preview->ImageRect;
      });
      const int32_t X0 = Before.Left + K.FromX;
      const int32_t Y0 = K.FromY < 0 ? Before.Bottom : Before.Top + K.FromY;
      const int32_t DX = std::min(K.DX, Paper.Right - 1 - X0);
      const TRect Want = K.After(Before, DX, K.DY, Paper);
      const QPoint From = User.OnMain([&] { return F.OnScreen(X0, Y0); });
      const QPoint To = User.OnMain([&] { return F.OnScreen(X0 + DX, Y0 + K.DY); });
      User.Drag(From, {From + (To - From) / 2}, To);
      User.WaitFor([&] { return F.Preview->IDragged == zuzPrev_None && Told > 0; }, "the drag over");
      User.OnMain([&] {
        EXPECT_EQ(F.Chart.PrintMargins, F.MarginsOf(Want));
        EXPECT_TRUE(Disabled) << "told to turn proportional margins off";
      });
      // The released picture is painted again from the chart's margins.
      User.WaitFor([&] { return F.Preview->ImageRect == F.Expected(F.Chart.PrintMargins); }, "the repaint");
    }
  });
}
