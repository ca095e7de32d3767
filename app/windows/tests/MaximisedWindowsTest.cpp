// The display windows maximised and restored by the operator with the
// buttons of their title bars, on a real X display: each goes on showing
// every sample, on the screen too, while maximised and after.
#include "CastFixture.h"

#include "app/windows/ChartWindow.h"
#include "app/windows/MDIDepthScroll.h"
#include "app/windows/MDIScale.h"
#include "app/windows/TableWindow.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/tests/XSession.h"
#include "rtl/Numbers.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

// Item 1 is the conductivity (slot 0), item 2 the pressure (slot 1, in
// dBar); the depth (slot 6) is fitted, so the depth tables fill.
const std::set<int> Fitted = {0, 1, 2, 3, 4, 5, 6, 7, 10};
constexpr int ConductivitySlot = 0;

String Number(double V) { return QString::number(V, 'g', 17); }

// A list as a failure message shows it.
std::string Text(const QStringList& L) { return L.join(QStringLiteral(" | ")).toStdString(); }

// The screen centre of a button of Sub's title bar, where its style puts it.
QPoint TitleBarButton(QMdiSubWindow* Sub, QStyle::SubControl Button)
{
  QStyleOptionTitleBar Opt;
  Opt.initFrom(Sub);
  Opt.subControls = QStyle::SC_All;
  Opt.titleBarFlags = Sub->windowFlags();
  Opt.titleBarState = Sub->windowState() | QStyle::State_Active;
  Opt.state |= QStyle::State_Active;
  Opt.rect = QRect(0, 0, Sub->width(), Sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &Opt, Sub));
  return Sub->mapToGlobal(Sub->style()->subControlRect(QStyle::CC_TitleBar, &Opt, Button, Sub).center());
}

// Part of a widget: what the user looks at for the newest samples.
struct TSeen {
  QWidget* Widget = nullptr;
  QRect Part;
};

QImage OnScreen(const TSeen& S)
{
  const QPoint At = S.Widget->mapToGlobal(S.Part.topLeft());
  return S.Widget->screen()
      ->grabWindow(0, At.x(), At.y(), S.Part.width(), S.Part.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// What the widget paints there of what it holds now.
QImage Painted(const TSeen& S) { return S.Widget->grab(S.Part).toImage().convertToFormat(QImage::Format_RGB32); }

TZurEvoderOzod& GridOf(TDisplayWindow& W) { return *static_cast<TTableWindow&>(W).ZurEvoderOzod1; }
String Cell(TDisplayWindow& W, int32_t Col, int32_t Row) { return GridOf(W).Cells(Col, Row); }

// The cells from (Col1, Row1) to (Col2, Row2) in the grid's view.
TSeen Cells(TDisplayWindow& W, int32_t Col1, int32_t Row1, int32_t Col2, int32_t Row2)
{
  TZurEvoderOzod& G = GridOf(W);
  const TRect A = G.CellRect(Col1, Row1), B = G.CellRect(Col2, Row2);
  QWidget* View = static_cast<QAbstractScrollArea*>(G.Handle())->viewport();
  return {View, QRect(QPoint(A.Left, A.Top), QPoint(B.Right - 1, B.Bottom - 1)) & View->rect()};
}

TSeen WholeChart(TChart* Chart) { return {Chart->Handle(), Chart->Handle()->rect()}; }

// The bins in the depth window's view.
std::pair<int32_t, int32_t> BinsInView(TDisplayWindow& W)
{
  const TZurEvoderOzod& G = GridOf(W);
  return {G.TopRow(), G.TopRow() + G.VisibleRowCount() - 1};
}

class MaximisedWindowsTest : public TCastTest {
protected:
  // A window kind, the items chosen in it, what it shows of the newest
  // samples, what the core says it should show, and where on the screen.
  struct TCase {
    const char* What;
    TMdiChildKind Kind;
    int Item;
    std::function<QStringList(TDisplayWindow&)> Shows;
    std::function<QStringList(TDisplayWindow&)> Want;
    std::function<TSeen(TDisplayWindow&)> Seen;
  };

  // Item 1's date, time and reading.
  QStringList LatestOfItem1()
  {
    const TCoreData& C = Core();
    return {DateText(C.DataDateArray[1]), TimeText(C.DataTimeArray[1]), C.DataArray[1]};
  }

  std::vector<TCase> Cases()
  {
    const auto Line = [](TDisplayWindow& W) -> const TChartSeries& {
      return *static_cast<TChartWindow&>(W).Chart1->GetSeries(0);
    };
    const auto Chart = [](TDisplayWindow& W) { return WholeChart(static_cast<TChartWindow&>(W).Chart1); };
    return {
        // First, while the cast's new bins are still in the window's view:
        // the bins in view, the conductivity's depth table in its mask.
        {"depth scroll", TMdiChildKind::DepthScroll, 1,
         [](TDisplayWindow& W) {
           QStringList L;
           const auto [From, To] = BinsInView(W);
           for (int32_t Bin = From; Bin <= To; ++Bin)
             L << Cell(W, 0, Bin) + QLatin1Char(' ') + Cell(W, 1, Bin);
           return L;
         },
         [this](TDisplayWindow& W) {
           QStringList L;
           const auto [From, To] = BinsInView(W);
           for (int32_t Bin = From; Bin <= To; ++Bin)
             L << IntToStr(Core().Bins.TableDepthArray(Bin)) + QLatin1Char(' ') +
                      FormatFloat(QString::fromLatin1(SlotSettings[ConductivitySlot].Mask),
                                  Core().DepthTables.Value(ConductivitySlot, Bin));
           return L;
         },
         [](TDisplayWindow& W) {
           const auto [From, To] = BinsInView(W);
           return Cells(W, 0, From, 1, To);
         }},
        {"latest values", TMdiChildKind::LastData, 1,
         [](TDisplayWindow& W) {
           return QStringList{Cell(W, 1, 1), Cell(W, 2, 1), Cell(W, 3, 1)};
         },
         [this](TDisplayWindow&) { return LatestOfItem1(); }, [](TDisplayWindow& W) { return Cells(W, 1, 1, 3, 1); }},
        {"time scroll", TMdiChildKind::Scroll, 1,
         [](TDisplayWindow& W) {
           return QStringList{Cell(W, 0, 1), Cell(W, 1, 1), Cell(W, 2, 1)};
         },
         [this](TDisplayWindow&) { return LatestOfItem1(); }, [](TDisplayWindow& W) { return Cells(W, 0, 1, 2, 1); }},
        // The newest point of the line.
        {"time-series graph", TMdiChildKind::Graph, 1,
         [Line](TDisplayWindow& W) {
           const TChartSeries& S = Line(W);
           const int32_t Last = S.Count() - 1;
           return Last < 0 ? QStringList() : QStringList{Number((*S.XValues())[Last]), Number((*S.YValues())[Last])};
         },
         [this](TDisplayWindow&) {
           const TCoreData& C = Core();
           return QStringList{Number(TChartWindow::PointTime(C.DataDateArray[1], C.DataTimeArray[1])),
                              Number(StrToFloat(C.DataArray[1]))};
         },
         Chart},
        // The conductivity's profile: its depth table against the depths.
        {"depth profile", TMdiChildKind::BathyGraph, 1,
         [Line](TDisplayWindow& W) {
           const TChartSeries& S = Line(W);
           QStringList L;
           for (int32_t I = 0; I < S.Count(); ++I)
             L << Number((*S.XValues())[I]) + QLatin1Char(' ') + Number((*S.YValues())[I]);
           return L;
         },
         [this](TDisplayWindow&) {
           const TCoreData& C = Core();
           QStringList L;
           for (int32_t Bin = 1; Bin <= 6000; ++Bin)
             if (const double V = C.DepthTables.Value(ConductivitySlot, Bin); V > 0)
               L << Number(V) + QLatin1Char(' ') + Number(C.DepthTables.Value(slBathyDepth, Bin));
           return L;
         },
         Chart},
        // The pressure's bar.
        {"scale", TMdiChildKind::Scale, 2,
         [](TDisplayWindow& W) {
           const TChartSeries* S = static_cast<TMDIScale&>(W).Series1;
           return S->Count() < 1 ? QStringList() : QStringList{Number((*S->YValues())[0])};
         },
         [this](TDisplayWindow&) { return QStringList{Number(StrToFloat(Core().DataArray[3]))}; },
         [](TDisplayWindow& W) { return WholeChart(static_cast<TMDIScale&>(W).Chart1); }},
    };
  }
};

} // namespace

TEST_F(MaximisedWindowsTest, AWindowMaximisedAndRestoredByItsTitleBarGoesOnShowingEachSample)
{
  FATHOMIX_UNDER_X();
  StartWith(Fitted);
  const std::vector<TCase> Kinds = Cases();
  std::vector<TDisplayWindow*> Opened;
  for (size_t K = 0; K < Kinds.size(); ++K) {
    TDisplayWindow* W = Host->OpenFromMenu(Kinds[K].Kind);
    ASSERT_NE(W, nullptr) << Kinds[K].What;
    // Side by side, none covering another.
    W->SetBounds(static_cast<int32_t>(K % 3) * 330, static_cast<int32_t>(K / 3) * 330, 320, 320);
    W->Action(Kinds[K].Item)->Execute();
    Opened.push_back(W);
  }
  Cast(1);
  RunUserSteps([&](TXUser& User) {
    for (size_t K = 0; K < Kinds.size(); ++K) {
      const TCase& C = Kinds[K];
      TDisplayWindow& W = *Opened[K];
      SCOPED_TRACE(C.What);
      auto* Sub = User.OnMain([&] { return qobject_cast<QMdiSubWindow*>(W.Handle()->parentWidget()); });
      ASSERT_NE(Sub, nullptr);
      if (!User.WaitFor([&] { return XFramed(W.Handle()); }, "the window on the screen"))
        return;
      const struct {
        const char* Step;
        QStyle::SubControl Button;
        bool Maximised;
      } Steps[] = {{"maximised", QStyle::SC_TitleBarMaxButton, true},
                   {"restored", QStyle::SC_TitleBarNormalButton, false}};
      for (const auto& S : Steps) {
        SCOPED_TRACE(S.Step);
        User.Click(User.OnMain([&] { return TitleBarButton(Sub, S.Button); }));
        if (!User.WaitFor([&] { return Sub->isMaximized() == S.Maximised; }, S.Step))
          return;
        const std::string Before = User.OnMain([&] { return Text(C.Want(W)); });
        User.OnMain([&] { Cast(4); });
        const std::string Want = User.OnMain([&] { return Text(C.Want(W)); });
        // The samples changed what the window is to show.
        ASSERT_NE(Want, Before);
        EXPECT_EQ(User.OnMain([&] { return Text(C.Shows(W)); }), Want);
        // And the screen shows what the window holds.
        User.WaitFor(
            [&] {
              const TSeen Seen = C.Seen(W);
              return OnScreen(Seen) == Painted(Seen);
            },
            "the screen showing the window's content");
      }
    }
  });
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}
