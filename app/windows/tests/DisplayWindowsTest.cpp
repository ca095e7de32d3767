// The display windows' Open actions over the test host: the window of each
// kind made, placed and numbered, its item actions and their record, the
// icon of the set-up folder, and the windows that close.
#include "DisplayTestHost.h"
#include "DisplayTestSupport.h"

#include "app/core/tests/PortTestSupport.h"
#include "app/windows/DisplayWindow.h"
#include "app/windows/DisplayWindows.h"
#include "app/windows/MDIFont.h"
#include "app/windows/MDIGraph.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "platform/ActnList.h"
#include "platform/Application.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

class DisplayWindowsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureApplication();
    // As the program does before its first chart window.
    InitializeChartCore();
    ASSERT_TRUE(FDir.isValid());
    Application->OnException = [this](TObject*, const std::exception& E) { Errors.append(ExceptionMessage(E)); };
  }

  void TearDown() override
  {
    Host.reset();
    Application->OnException = nullptr;
  }

  String Folder() const { return FDir.path(); }

  // A host whose core has the sensors of Settings; the scale kind is a
  // frame only that offers the pressure items.
  TDisplayTestHost& StartWith(const QByteArray& Settings)
  {
    Host = std::make_unique<TDisplayTestHost>(Folder());
    Host->OnUpdateError = [this](const IMdiChild& Child, const String& E) {
      Errors.append(Child.Name() + QStringLiteral(": ") + E);
    };
    Host->LoadSettings(Settings);
    Host->DisplayWindows().Register(TMdiChildKind::Scale, [](IDisplayHost& H) -> TDisplayWindow* {
      return new TFrameOnly(H, TMdiChildKind::Scale, "MDIScale", true);
    });
    return *Host;
  }

  TCoreData& Core() { return Host->Core(); }

  // The display window at MDI position Index (0 the newest), or nullptr.
  template <class T = TDisplayWindow>
  T* Window(int32_t Index) const
  {
    return ChildOf<T>(*Host, Index);
  }

  template <class T = TDisplayWindow>
  T* OpenFromMenu(TMdiChildKind Kind)
  {
    Host->OpenFromMenu(Kind);
    return Window<T>(0);
  }

  std::unique_ptr<TDisplayTestHost> Host;
  QStringList Errors;

private:
  QTemporaryDir FDir;
};

} // namespace

TEST_F(DisplayWindowsTest, TheBigNumberWindowOpensAtItsDefaultPlaceWithItsItemsNamed)
{
  TDisplayTestHost& F = StartWith(Sensors({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17}));
  ASSERT_EQ(Core().SensorName.size(), 12u);
  // The kinds the main window's Display Type menu offers.
  for (TMdiChildKind Kind : {TMdiChildKind::SingleValue, TMdiChildKind::Scroll, TMdiChildKind::BathyGraph})
    EXPECT_TRUE(F.DisplayWindows().CanOpen(Kind)) << int(Kind);
  const int32_t Before = F.CreateNumber;
  const size_t Entries = F.ActionArray.size();

  auto* W = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->Name(), QStringLiteral("MDIFont"));
  EXPECT_EQ(W->BoundsRect(), (TRect{0, 0, 320, 120}));
  EXPECT_EQ(W->ScreenNumber(), Before + 1);
  EXPECT_EQ(F.CreateNumber, Before + 1);
  EXPECT_EQ(F.ActionArray.size(), Entries + 1);
  // No item yet: the label's design text.
  EXPECT_EQ(W->Label1->Caption(), QStringLiteral("-0000.000"));
  EXPECT_TRUE(W->SensorList11->Visible());
  EXPECT_TRUE(W->SensorList21->Visible());
  EXPECT_FALSE(W->SensorList31->Visible());
  for (int32_t N = 1; N <= 30; ++N) {
    TAction* A = W->Action(N);
    const bool Named = N <= 12;
    // Action21 keeps its design state, out of sight in the hidden list.
    EXPECT_EQ(A->Visible(), Named || N == 21) << N;
    EXPECT_EQ(A->Enabled(), Named || N == 21) << N;
    if (Named) {
      EXPECT_EQ(A->Caption(), Core().SensorName[static_cast<size_t>(N - 1)]) << N;
    }
    EXPECT_EQ(A->Category(), QStringLiteral("Sensor List %1").arg((N - 1) / 10 + 1)) << N;
  }
  EXPECT_EQ(W->SensorList21->Items(1)->Caption(), Core().SensorName[11]);

  // Samples change nothing before an item is chosen, also those of
  // unfitted items, which all write the table's entry 0.
  Core().StoreValue(0, 5.73323397, 0, 0);
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(W->Label1->Caption(), QStringLiteral("-0000.000"));
  auto* Later = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
  ASSERT_NE(Later, nullptr);
  EXPECT_EQ(Later->Label1->Caption(), QStringLiteral("-0000.000"));
  Later->Close();

  // A second item replaces the first; the value shows at once, as the core
  // formatted it, without waiting for the next sample.
  Core().DataArray[3] = QStringLiteral("7.5");
  Core().DataArray[9] = QStringLiteral("0012.250");
  W->Action(2)->Execute();
  EXPECT_EQ(W->Label1->Caption(), QStringLiteral("7.5"));
  W->Action(5)->Execute();
  EXPECT_EQ(W->Caption(), Core().SensorName[4]);
  EXPECT_EQ(W->DataNumber, 9);
  EXPECT_EQ(W->ItemMask(), 16);
  EXPECT_FALSE(W->Action(5)->Checked());
  EXPECT_EQ(W->Label1->Caption(), QStringLiteral("0012.250"));
  // A zero, also a negative one, shows without a sign in the item's format.
  Core().DataFormatArray[9] = QStringLiteral("0000.000");
  for (const double Zero : {0.0, -0.0, -0.0001}) {
    Core().StoreValue(9, Zero, 0, 0);
    Core().Hooks.UpdateWindows();
    EXPECT_EQ(W->Label1->Caption(), QStringLiteral("0000.000")) << Zero;
  }
  Core().DataArray[9] = QStringLiteral("12.345");
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(W->Label1->Caption(), QStringLiteral("12.345"));
  // A value table shorter than the item (rebuilt under the window).
  Core().DataArray.resize(4);
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(W->Label1->Caption(), QStringLiteral("9.999"));
}

TEST_F(DisplayWindowsTest, ItemActionsToggleTheRecordAndRebuildTheWindow)
{
  TDisplayTestHost& F = StartWith(Sensors({1, 2, 3}));
  auto* W = OpenFromMenu<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->BoundsRect(), (TRect{0, 0, 320, 240}));
  EXPECT_FALSE(W->SensorList21->Visible());
  EXPECT_EQ(W->DataUpdateFlag, 0);

  W->Action(1)->Execute();
  W->Action(3)->Execute();
  EXPECT_EQ(W->ItemMask(), 5);
  EXPECT_EQ(F.ActionArray[static_cast<size_t>(W->ScreenNumber() - 1)], 5);
  EXPECT_EQ(W->DataNumberArray[0], 1);
  EXPECT_EQ(W->DataNumberArray[1], 0);
  EXPECT_EQ(W->DataNumberArray[2], 5);
  EXPECT_TRUE(W->Action(3)->Checked());
  // Each toggle rebuilt the lines: one per item.
  EXPECT_EQ(W->Chart1->SeriesCount(), 2);
  EXPECT_EQ(W->DataUpdateFlag, 1);
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(W->Chart1->GetSeries(1)->Count(), 1);

  // Twice is back where it was; all off is nothing to show.
  W->Action(3)->Execute();
  EXPECT_EQ(W->ItemMask(), 1);
  EXPECT_FALSE(W->Action(3)->Checked());
  EXPECT_EQ(W->DataNumberArray[2], 0);
  W->Action(1)->Execute();
  EXPECT_EQ(W->ItemMask(), 0);
  EXPECT_EQ(W->DataUpdateFlag, 0);
  EXPECT_EQ(W->Chart1->SeriesCount(), 0);
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(W->Chart1->SeriesCount(), 0);
}

// A window restored from a layout switches on the items of the saved mask
// through their actions, from the lowest bit up: a multi-item window shows
// them all, the big-number window the highest, whose single bit becomes its
// record. The saved mask is cleared and a spare entry follows.
TEST_F(DisplayWindowsTest, ARestoredLayoutFiresTheActionsOfItsBitsFromTheLowestUp)
{
  struct TCase {
    TMdiChildKind Kind;
    int32_t Saved;
    int32_t Record;
    std::vector<int32_t> Checked;
    int32_t DataNumber;
  };
  const TCase Cases[] = {
      {TMdiChildKind::Graph, 5, 5, {1, 3}, 0},
      {TMdiChildKind::Graph, 1, 1, {1}, 0},
      {TMdiChildKind::SingleValue, 6, 4, {}, 5},
      {TMdiChildKind::SingleValue, 16 | 2, 16, {}, 9},
  };
  TDisplayTestHost& F = StartWith(Sensors({1, 2, 3, 4, 5}));
  // The spare entry a settings load adds before it restores its layout.
  F.ActionArray.assign(static_cast<size_t>(F.CreateNumber) + 1, 0);
  for (const TCase& C : Cases) {
    F.LayoutValues = TLayoutWindow{};
    F.LayoutValues.Action_Flag = C.Saved;
    F.LayoutValues.Form_Left = 10;
    F.LayoutValues.Form_Top = 20;
    const size_t Entries = F.ActionArray.size();
    TDisplayWindow* W = F.DisplayWindows().Open(C.Kind);
    ASSERT_NE(W, nullptr) << C.Saved;
    EXPECT_EQ(W->BoundsRect().Left, 10) << C.Saved;
    EXPECT_EQ(W->ItemMask(), C.Record) << C.Saved;
    EXPECT_EQ(F.ActionArray[static_cast<size_t>(W->ScreenNumber() - 1)], C.Record) << C.Saved;
    EXPECT_EQ(F.LayoutValues.Action_Flag, 0) << C.Saved;
    EXPECT_EQ(F.ActionArray.size(), Entries + 1) << C.Saved;
    for (int32_t N = 1; N <= 5; ++N) {
      const bool Wanted = std::find(C.Checked.begin(), C.Checked.end(), N) != C.Checked.end();
      EXPECT_EQ(W->Action(N)->Checked(), Wanted) << C.Saved << " item " << N;
    }
    if (auto* Big = dynamic_cast<TMDIFont*>(W)) {
      EXPECT_EQ(Big->DataNumber, C.DataNumber) << C.Saved;
      EXPECT_EQ(Big->Caption(), Core().SensorName[static_cast<size_t>((C.DataNumber + 1) / 2 - 1)]) << C.Saved;
    } else {
      EXPECT_EQ(static_cast<size_t>(dynamic_cast<TMDIGraph&>(*W).Chart1->SeriesCount()), C.Checked.size()) << C.Saved;
    }
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisplayWindowsTest, WithoutAFittedSensorTheFirstActionChoosesNothing)
{
  TDisplayTestHost& F = StartWith("[Serial 0]\r\nFitted=0\r\n");
  ASSERT_TRUE(Core().SensorName.empty());
  auto* Big = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
  auto* Graph = OpenFromMenu<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_TRUE(Big && Graph);
  for (TDisplayWindow* W : {static_cast<TDisplayWindow*>(Big), static_cast<TDisplayWindow*>(Graph)}) {
    // The first action of each list keeps its design state.
    EXPECT_TRUE(W->Action(1)->Visible());
    EXPECT_EQ(W->Action(1)->Caption(), QStringLiteral("Action1"));
    W->Action(1)->Execute();
    EXPECT_EQ(W->ItemMask(), 0);
    EXPECT_EQ(W->DataUpdateFlag, 0);
  }
  EXPECT_EQ(Big->DataNumber, 0);
  EXPECT_FALSE(Graph->Action(1)->Checked());
  EXPECT_EQ(Graph->Chart1->SeriesCount(), 0);
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(Big->Label1->Caption(), QStringLiteral("-0000.000"));
  EXPECT_TRUE(Errors.isEmpty());
  (void)F;
}

TEST_F(DisplayWindowsTest, APressureOnlyWindowOffersTheOtherItemsDisabled)
{
  StartWith(Sensors({1, 2, 16}));
  auto* W = OpenFromMenu<TFrameOnly>(TMdiChildKind::Scale);
  ASSERT_NE(W, nullptr);
  EXPECT_TRUE(W->Action(1)->Enabled());
  EXPECT_TRUE(W->Action(2)->Visible());
  EXPECT_FALSE(W->Action(2)->Enabled());
  EXPECT_TRUE(W->Action(3)->Enabled());
  W->Action(2)->Execute();
  EXPECT_EQ(W->ItemMask(), 0);
}

TEST_F(DisplayWindowsTest, WhateverLiesUnderTheIconsNameTheWindowOpens)
{
  TDisplayTestHost& F = StartWith(Sensors({1}));
  const String Icon = Folder() + QStringLiteral("/Icon.ico");
  struct TCase {
    const char* Name;
    std::function<void()> Make;
    bool WithIcon;
  };
  const TCase Cases[] = {
      {"a picture",
       [&] {
         QImage Picture(16, 16, QImage::Format_ARGB32);
         Picture.fill(Qt::blue);
         ASSERT_TRUE(Picture.save(Icon, "ICO"));
       },
       true},
      {"no file", [&] { QFile::remove(Icon); }, false},
      {"no picture",
       [&] {
         QFile File(Icon);
         ASSERT_TRUE(File.open(QIODevice::WriteOnly));
         File.write(QByteArray(5000, '\x7f'));
       },
       false},
      {"a folder",
       [&] {
         QFile::remove(Icon);
         ASSERT_TRUE(QDir().mkdir(Icon));
       },
       false},
  };
  for (const TCase& C : Cases) {
    C.Make();
    const int32_t Count = F.MDIChildCount();
    auto* W = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
    ASSERT_NE(W, nullptr) << C.Name;
    EXPECT_EQ(F.MDIChildCount(), Count + 1) << C.Name;
    EXPECT_EQ(W->ScreenNumber(), F.CreateNumber) << C.Name;
    EXPECT_EQ(!W->Handle()->windowIcon().isNull(), C.WithIcon) << C.Name;
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisplayWindowsTest, ClosedWindowsKeepTheirRecordAndNumbersOnlyGrow)
{
  TDisplayTestHost& F = StartWith(Sensors({1, 2}));
  auto* First = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
  First->Action(2)->Execute();
  const int32_t FirstNumber = First->ScreenNumber();
  const int32_t Components = F.ComponentCount();
  First->Close();
  EXPECT_EQ(F.MDIChildCount(), 0);
  // Freed from the message loop.
  EXPECT_TRUE(PumpUntil([&] { return F.ComponentCount() == Components - 1; }));
  auto* Second = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
  EXPECT_EQ(Second->ScreenNumber(), FirstNumber + 1);
  EXPECT_EQ(F.ActionArray[static_cast<size_t>(FirstNumber - 1)], 2);
}

// Windows opened from the Display Type menu one after another each stand
// at the area's corner with the default size, whatever stands there
// already; a window moved away leaves the corner as it was.
TEST_F(DisplayWindowsTest, WindowsOpenedFromTheMenuStandAtTheAreasCorner)
{
  StartWith(Sensors({1, 2, 3}));
  const TMdiChildKind Kinds[] = {TMdiChildKind::LastData, TMdiChildKind::SingleValue, TMdiChildKind::Graph,
                                 TMdiChildKind::Scroll};
  std::vector<TDisplayWindow*> Opened;
  for (const TMdiChildKind Kind : Kinds) {
    SCOPED_TRACE(int(Kind));
    TDisplayWindow* W = OpenFromMenu(Kind);
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->BoundsRect(), (TRect{0, 0, 320, Kind == TMdiChildKind::SingleValue ? 120 : 240}));
    Opened.push_back(W);
  }
  Opened[0]->SetBounds(400, 30, 320, 240);
  TDisplayWindow* Fifth = OpenFromMenu(TMdiChildKind::LastData);
  ASSERT_NE(Fifth, nullptr);
  EXPECT_EQ(Fifth->BoundsRect(), (TRect{0, 0, 320, 240}));
  EXPECT_EQ(Opened[0]->BoundsRect(), (TRect{400, 30, 720, 270}));
}
