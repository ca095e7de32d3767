// A graph window's chart worked with real mouse drags on a real X display
// under a window manager (XSession.h): a dragged rectangle zooms, a drag
// back undoes, a drag no larger than the minimum does nothing, and a
// middle drag scrolls and ends even when the button comes up outside the
// window; a click on a legend row switches its series.
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzPanning.h"
#include "chart/series/FastLineSeries.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Shown(TCustomForm& Form)
{
  QWidget* W = Form.WidgetOrNull();
  return W && W->isVisible() && W->windowHandle() && W->windowHandle()->isExposed();
}

// A flat chart filling a form of that caption.
TChart* ChartOnForm(TForm& Form, const QString& Caption)
{
  Form.SetCaption(Caption);
  Form.SetBounds(60, 60, 520, 380);
  auto* Chart = new TChart(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(0, 0, 500, 360);
  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Chart->SetView3D(false);
  return Chart;
}

} // namespace

TEST(ChartMouseUnderX, DragsZoomUndoAndScrollAsTheUserMakesThem)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  TChart* Chart = ChartOnForm(Form, QStringLiteral("Chart mouse"));
  Chart->Legend()->SetVisible(false);
  Chart->SetScrollMouseButton(mbMiddle);
  auto* Line = new TFastLineSeries(&Form);
  Chart->AddSeries(Line);
  for (int I = 0; I <= 100; ++I)
    Line->AddXY(I, I % 17);
  int Zooms = 0, Undos = 0, Scrolls = 0;
  Chart->OnZoom = [&](TObject*) { ++Zooms; };
  Chart->OnUndoZoom = [&](TObject*) { ++Undos; };
  Chart->OnScroll = [&](TObject*) { ++Scrolls; };
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Shown(Form) && Chart->ChartRect.Width() > 100; }, "the chart drawn"))
      return;
    const TRect R = User.OnMain([&] { return Chart->ChartRect; });
    const QPoint From = User.OnMain([&] { return ToQPoint(Chart->ClientToScreen(TPoint{R.Left + 40, R.Top + 30})); });
    const QPoint To = From + QPoint(200, 150);
    const QPoint Client(R.Left + 40, R.Top + 30);
    // The values the pixels stand for before any zoom.
    const double XMin = User.OnMain([&] { return Chart->BottomAxis()->CalcPosPoint(Client.x()); });
    const double XMax = User.OnMain([&] { return Chart->BottomAxis()->CalcPosPoint(Client.x() + 200); });
    const double YMax = User.OnMain([&] { return Chart->LeftAxis()->CalcPosPoint(Client.y()); });
    const double YMin = User.OnMain([&] { return Chart->LeftAxis()->CalcPosPoint(Client.y() + 150); });

    User.Drag(From, {From + QPoint(50, 40), To - QPoint(10, 10)}, To);
    User.WaitFor([&] { return Zooms == 1; }, "the zoom");
    User.OnMain([&] {
      EXPECT_DOUBLE_EQ(Chart->BottomAxis()->Minimum(), XMin);
      EXPECT_DOUBLE_EQ(Chart->BottomAxis()->Maximum(), XMax);
      EXPECT_DOUBLE_EQ(Chart->LeftAxis()->Minimum(), YMin);
      EXPECT_DOUBLE_EQ(Chart->LeftAxis()->Maximum(), YMax);
      EXPECT_FALSE(Chart->Zoom()->Active());
    });

    // Up and to the left: back to the automatic scales.
    User.Drag(To, {To - QPoint(50, 40), From + QPoint(10, 10)}, From);
    User.WaitFor([&] { return Undos == 1; }, "the undo");
    EXPECT_TRUE(User.OnMain([&] { return Chart->BottomAxis()->Automatic() && !Chart->Zoomed(); }));

    // 16 pixels each way is not more than the minimum; 17 is.
    User.Drag(From, {From + QPoint(8, 8)}, From + QPoint(16, 16));
    User.Drag(From, {From + QPoint(8, 8)}, From + QPoint(17, 17));
    User.WaitFor([&] { return Zooms == 2; }, "the small zoom");
    EXPECT_EQ(User.OnMain([&] { return Undos; }), 1) << "the 16-pixel drag undid";
    User.OnMain([&] { Chart->UndoZoom(); });

    // A middle drag scrolls; its button comes up right of the window.
    const double Min = User.OnMain([&] { return Chart->BottomAxis()->Minimum(); });
    const QPoint Mid = From + QPoint(150, 100);
    User.Drag(Mid, {Mid - QPoint(20, 0), Mid - QPoint(40, 0)}, Mid + QPoint(500, 0), 2);
    User.WaitFor([&] { return Scrolls > 0 && !Chart->Panning()->Active(); }, "the scroll over");
    User.OnMain([&] {
      EXPECT_NE(Chart->BottomAxis()->Minimum(), Min);
      EXPECT_FALSE(Chart->MouseCapture()) << "the chart still keeps the mouse";
    });
  });
}

// A legend with check boxes as the graph windows show it: a click on a
// series' row, on its text or on its symbol alike, switches that series,
// inactive ones included, and the chart is drawn again.
TEST(ChartMouseUnderX, AClickOnALegendRowSwitchesItsSeries)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  TChart* Chart = ChartOnForm(Form, QStringLiteral("Legend clicks"));
  TChartLegend* L = Chart->Legend();
  L->SetLegendStyle(lsSeries);
  L->SetTextStyle(ltsPlain);
  L->SetAlignment(laTop);
  L->SetCheckBoxes(true);
  L->SetFontSeriesColor(true);
  L->SetTopPos(0);
  std::vector<TFastLineSeries*> Lines;
  for (const char* Title : {"Temperature", "Salinity", "Pressure"}) {
    auto* Line = new TFastLineSeries(&Form);
    Chart->AddSeries(Line);
    Line->SetTitle(QString::fromLatin1(Title));
    for (int I = 0; I <= 20; ++I)
      Line->AddXY(I, (I * (Lines.size() + 3)) % 11);
    Lines.push_back(Line);
  }
  Lines[1]->SetActive(false);
  int Draws = 0;
  Chart->OnAfterDraw = [&](TObject*) { ++Draws; };
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Shown(Form) && L->ITotalItems == 3 && L->Items().Count() == 3; },
                      "the legend drawn"))
      return;
    // Screen points of an item's text and of its symbol.
    const auto OnText = [&](int32_t Item) {
      return User.OnMain([&] {
        const TLegendItem* It = L->Items().ItemIfAny(Item);
        return ToQPoint(Chart->ClientToScreen(TPoint{It->Left() + 4, It->Top() + 4}));
      });
    };
    const auto OnSymbol = [&](int32_t Item) {
      return User.OnMain([&] {
        const TRect S = L->Items().ItemIfAny(Item)->Symbol;
        return ToQPoint(Chart->ClientToScreen(TPoint{(S.Left + S.Right) / 2, (S.Top + S.Bottom) / 2}));
      });
    };
    const auto Actives = [&] {
      return User.OnMain([&] {
        std::vector<bool> A;
        for (TFastLineSeries* S : Lines)
          A.push_back(S->Active());
        return A;
      });
    };
    // The inactive series keeps its row; a click on its text turns it on.
    int Before = User.OnMain([&] { return Draws; });
    User.Click(OnText(1));
    User.WaitFor([&] { return Lines[1]->Active(); }, "Salinity on");
    User.WaitFor([&] { return Draws > Before; }, "the chart drawn again");
    EXPECT_EQ(Actives(), (std::vector<bool>{true, true, true}));
    // A click on the first series' symbol turns that one off.
    Before = User.OnMain([&] { return Draws; });
    User.Click(OnSymbol(0));
    User.WaitFor([&] { return !Lines[0]->Active(); }, "Temperature off");
    User.WaitFor([&] { return Draws > Before; }, "the chart drawn again");
    EXPECT_EQ(Actives(), (std::vector<bool>{false, true, true}));
  });
}
