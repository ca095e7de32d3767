// The gallery panel on a real display: the user clicks a mini chart, walks
// the grid with the arrow keys (never onto the disabled chart), chooses with
// Return and with a double click, asks for the sub-gallery with Alt+Down
// and with a click on the selected chart's arrow (once for a double click
// on it); the pointer over a chart gives it the hover frame.
#include "EditorTestSupport.h"

#include "chart/editor/ChartGalleryPanel.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Long enough for two clicks on one place not to make a double click.
void PauseBetweenClicks() { std::this_thread::sleep_for(std::chrono::milliseconds(800)); }

} // namespace

TEST(ChartGalleryPanelUnderX, KeysAndClicksMoveTheSelectionOverTheGrid)
{
  FATHOMIX_UNDER_X();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Gallery"));
  Form->SetBounds(100, 100, 500, 500);
  auto* Gallery = new TChartGalleryPanel(Form.get());
  Gallery->SetParent(Form.get());
  Gallery->SetBorderStyle(bsNone);
  Gallery->SetBounds(0, 0, 400, 300);
  // Two rows of four; the chart below the third one (6) cannot be chosen.
  for (int32_t I = 0; I < 8; ++I) {
    auto* C = new TGalleryChart(Gallery);
    Gallery->Charts().push_back(C);
    Gallery->FinishAdd(C, I == 6);
  }
  Gallery->ResizeCharts();
  int Chosen = 0;
  int Sub = 0;
  Gallery->OnSelectedChart = [&](TObject*) { ++Chosen; };
  Gallery->OnShowSubGallery = [&](TObject*) { ++Sub; };
  Form->Show();
  const auto Selected = [&] { return Gallery->IndexOfChart(Gallery->SelectedChart()); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the gallery on the screen"))
      return;
    const auto Centre = [&](int32_t I) {
      return User.OnMain([&] {
        TGalleryChart* C = Gallery->Chart(I);
        return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
      });
    };
    User.Click(Centre(1));
    if (!User.WaitFor([&] { return Selected() == 1; }, "chart 1 selected by a click"))
      return;
    struct TStep {
      const char* Key;
      int32_t Then;
    };
    // From chart 1 (column 1, row 0).
    const TStep Steps[] = {
        {"Right", 2},
        {"Down", 2} /* chart 6 is disabled */,
        {"Right", 3},
        {"Right", 3} /* last column */,
        {"Down", 7},
        {"Down", 7} /* last row */,
        {"Left", 7} /* chart 6 */,
        {"Up", 3},
    };
    for (const TStep& S : Steps) {
      SCOPED_TRACE(S.Key);
      User.Key(QString::fromLatin1(S.Key));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_TRUE(User.WaitFor([&] { return Selected() == S.Then; }, "the selection after the key"));
    }
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return Chosen == 1; }, "Return chooses the selected chart");
    User.Key(QStringLiteral("alt+Down"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    User.OnMain([&] { EXPECT_EQ(Sub, 0) << "no sub-gallery without DisplaySub"; });
    User.OnMain([&] { Gallery->SetDisplaySub(true); });
    User.Key(QStringLiteral("alt+Down"));
    User.WaitFor([&] { return Sub == 1; }, "Alt+Down asks for the sub-gallery");
    User.OnMain([&] { EXPECT_EQ(Selected(), 3); });

    User.Click(Centre(6));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    User.OnMain([&] { EXPECT_EQ(Selected(), 3) << "the disabled chart took the selection"; });
    PauseBetweenClicks();
    User.DoubleClick(Centre(0));
    User.WaitFor([&] { return Selected() == 0 && Chosen == 2; }, "a double click chooses chart 0");

    // The selected chart's arrow asks for the sub-gallery; the rest of it
    // does not.
    const QPoint Arrow = User.OnMain([&] {
      TGalleryChart* C = Gallery->Chart(0);
      const TRect R = C->ArrowRect();
      return ToQPoint(C->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    });
    PauseBetweenClicks();
    User.Click(Arrow);
    User.WaitFor([&] { return Sub == 2; }, "a click on the arrow asks for the sub-gallery");
    PauseBetweenClicks();
    User.Click(Centre(0));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    User.OnMain([&] { EXPECT_EQ(Sub, 2) << "a click beside the arrow asked for the sub-gallery"; });
    // A double click on the arrow: its first click asks for the sub-gallery,
    // the double click only chooses.
    PauseBetweenClicks();
    User.DoubleClick(Arrow);
    User.WaitFor([&] { return Chosen == 3; }, "a double click on the arrow chooses chart 0");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    User.OnMain([&] { EXPECT_EQ(Sub, 3) << "one double click on the arrow asked for the sub-gallery twice"; });

    User.Move(Centre(5));
    User.WaitFor([&] { return Gallery->Chart(5)->IMouseInside && !Gallery->Chart(0)->IMouseInside; },
                 "the pointer over chart 5 only");
  });
}

// A wheel notch turned over a mini chart, as a user turns it, scrolls the
// panel by a fifth of the notch's delta (120): the chart under the pointer
// neither keeps the wheel nor adds a scroll of its own.
TEST(ChartGalleryPanelUnderX, AWheelNotchOverAChartScrollsTheRowsAFifthOfItsDelta)
{
  FATHOMIX_UNDER_X();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Gallery wheel"));
  Form->SetBounds(100, 100, 400, 300);
  auto* Gallery = new TChartGalleryPanel(Form.get());
  Gallery->SetParent(Form.get());
  Gallery->SetBorderStyle(bsNone);
  Gallery->SetBounds(0, 0, 300, 150);
  for (int32_t I = 0; I < 24; ++I) {
    auto* C = new TGalleryChart(Gallery);
    Gallery->Charts().push_back(C);
    Gallery->FinishAdd(C, false);
  }
  Gallery->ResizeCharts();
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the gallery on the screen"))
      return;
    const auto Position = [&] { return User.OnMain([&] { return Gallery->VertScrollBar()->Position(); }); };
    const QPoint OverChart = User.OnMain([&] {
      TGalleryChart* C = Gallery->Chart(1);
      return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
    });
    User.Move(OverChart);
    const int32_t Before = Position();
    // Buttons 5 and 4 are the wheel turned down and up one notch.
    User.Click(OverChart, 5);
    EXPECT_TRUE(User.WaitFor([&] { return Position() == Before + 24; }, "one notch down: 24 pixels"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Position(), Before + 24);
    User.Click(OverChart, 4);
    EXPECT_TRUE(User.WaitFor([&] { return Position() == Before; }, "one notch up: back"));
  });
}
