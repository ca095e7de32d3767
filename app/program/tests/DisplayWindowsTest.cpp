// The display windows in the real main window: its Display Type menu,
// user layouts saved and reopened through it, a sample from a port reaching
// a window, the About box from the Help menu, and the main window's walks
// over its children. The windows' own behaviour is tested over their own
// host, beside them.
#include "MainFormFixture.h"

#include "app/windows/AboutBox.h"
#include "app/windows/DisplayNameDlg.h"
#include "app/windows/DisplayWindow.h"
#include "app/windows/DisplayWindows.h"
#include "app/windows/MDIFont.h"
#include "app/windows/MDIGraph.h"
#include "app/windows/tests/DisplayTestSupport.h"
#include "chart/core/CustomChart.h"
#include "platform/ActnList.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"
#include "serial/SioDataPacket.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScopeGuard>
#include <QTimer>

namespace {

class DisplayWindowsTest : public TMainFormTest {
protected:
  TMainForm& StartWith(const QByteArray& Settings)
  {
    WriteSettings(Settings);
    TMainForm& F = MakeForm();
    F.PortProbe = [](int32_t N) { return N == 1; };
    // The scale kind as a frame only that offers the pressure items.
    F.DisplayWindows().Register(TMdiChildKind::Scale, [](IDisplayHost& H) -> TDisplayWindow* {
      return new TFrameOnly(H, TMdiChildKind::Scale, "MDIScale", true);
    });
    F.UpdateDisplayTypeItems();
    return Start();
  }

  // The display window at MDI position Index (0 the newest), or nullptr.
  template <class T = TDisplayWindow>
  T* Window(int32_t Index) const
  {
    return ChildOf<T>(*Form, Index);
  }

  template <class T = TDisplayWindow>
  T* OpenFromMenu(TMdiChildKind Kind)
  {
    Form->DisplayTypeClick(Kind);
    return Window<T>(0);
  }

  // Names the layout in the display-name dialog as the operator would.
  void SaveLayout(int32_t N, const char* Name, bool Ok)
  {
    QTimer::singleShot(0, [this, Name, Ok] {
      TDisplayNameDlg* D = Form->DisplayNameDialog();
      D->Edit1->SetText(QString::fromLatin1(Name));
      if (Ok)
        D->OKBtn->Click();
      else
        D->CancelBtn->Click();
    });
    Form->SaveActions[static_cast<size_t>(N - 1)]->Execute();
  }
};

} // namespace

TEST_F(DisplayWindowsTest, EachDisplayTypeItemOpensItsKindAtTheDefaultPlace)
{
  TMainForm& F = MakeForm();
  F.PortProbe = [](int32_t N) { return N == 1; };
  WriteSettings(Sensors({1, 2}));
  Start();
  struct TCase {
    const char* Item;
    TMdiChildKind Kind;
    int32_t Height;
  };
  // In the menu's order.
  const TCase Cases[] = {
      {"Simple Display", TMdiChildKind::SingleValue, 120},
      {"Scroll Display", TMdiChildKind::Scroll, 240},
      {"Graph Display", TMdiChildKind::Graph, 240},
      {"Bathy Graph Display", TMdiChildKind::BathyGraph, 240},
      {"Position Graph Display", TMdiChildKind::PositionGraph, 240},
      {"Last Data Display", TMdiChildKind::LastData, 240},
      {"Scale Display", TMdiChildKind::Scale, 240},
      {"Depth Scroll Display", TMdiChildKind::DepthScroll, 240},
  };
  ASSERT_EQ(F.DisplayTypeItems.size(), std::size(Cases));
  for (size_t I = 0; I < std::size(Cases); ++I) {
    const TCase& C = Cases[I];
    SCOPED_TRACE(C.Item);
    TMenuItem* Item = F.DisplayTypeItems[I];
    EXPECT_EQ(Item->Caption(), QString::fromLatin1(C.Item));
    ASSERT_TRUE(Item->Enabled());
    const int32_t Count = F.MDIChildCount();
    Item->Click();
    ASSERT_EQ(F.MDIChildCount(), Count + 1);
    auto* W = Window(0);
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->Kind(), C.Kind);
    // At the area's corner, over the set-up screen and every window
    // opened before it.
    EXPECT_EQ(W->BoundsRect(), (TRect{0, 0, 320, C.Height}));
    EXPECT_EQ(W->ScreenNumber(), F.CreateNumber);
    EXPECT_EQ(F.Menu_Open_Flag, 0);
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The Open actions, by their names, open their kind where the layout being
// opened says (not from the menu), and a saved "Form Style" executes them.
TEST_F(DisplayWindowsTest, EachOpenActionOpensItsKindWhereTheLayoutSays)
{
  TMainForm& F = StartWith(Sensors({1, 2}));
  const struct {
    const char* Action;
    TMdiChildKind Kind;
    const char* FormStyle;
  } Cases[] = {
      {"OpenSimple1", TMdiChildKind::SingleValue, "MDIFont"},
      {"OpenScroll1", TMdiChildKind::Scroll, "MDIScroll"},
      {"OpenLastData1", TMdiChildKind::LastData, "MDILast"},
      {"OpenGraph1", TMdiChildKind::Graph, "MDIGraph"},
      {"OpenBathyGraph1", TMdiChildKind::BathyGraph, "MDIBathyGraph"},
      {"OpenScale1", TMdiChildKind::Scale, "MDIScale"},
      {"OpenDepthScroll1", TMdiChildKind::DepthScroll, "MDIDepthScroll"},
      {"OpenPosGraph1", TMdiChildKind::PositionGraph, "MDIPosGraph"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Action);
    auto* Action = dynamic_cast<TAction*>(F.FindComponent(QString::fromLatin1(C.Action)));
    ASSERT_NE(Action, nullptr);
    EXPECT_EQ(Action, F.OpenAction(C.Kind));
    ASSERT_TRUE(Action->Enabled());
    F.LayoutValues.Form_Left = 40;
    F.LayoutValues.Form_Top = 30;
    F.LayoutValues.Form_Width = 300;
    F.LayoutValues.Form_Height = 200;
    const int32_t Count = F.MDIChildCount();
    Action->Execute();
    ASSERT_EQ(F.MDIChildCount(), Count + 1);
    EXPECT_EQ(Window(0)->Kind(), C.Kind);
    EXPECT_EQ(Window(0)->BoundsRect(), (TRect{40, 30, 340, 230}));

    F.LayoutValues.Form_Left = 60;
    F.SetupForm(QString::fromLatin1(C.FormStyle) + QStringLiteral("3"));
    ASSERT_EQ(F.MDIChildCount(), Count + 2);
    EXPECT_EQ(Window(0)->Kind(), C.Kind);
    EXPECT_EQ(Window(0)->Left(), 60);
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// ActionSetup prepares an item action for the window being created, the
// newest: named after the sensor, shown, and in a scale window enabled only
// for a pressure item.
TEST_F(DisplayWindowsTest, ActionSetupNamesAnItemActionForTheNewestWindow)
{
  TMainForm& F = StartWith(Sensors({1, 2}));
  TAction Action(nullptr);
  Action.SetVisible(false);
  Action.SetEnabled(false);
  const struct {
    TMdiChildKind Kind;
    int32_t Index;
    const char* Caption;
    bool Enabled;
  } Cases[] = {
      {TMdiChildKind::Scale, 0, "S1, dBar", true},
      {TMdiChildKind::Scale, 1, "S2, u", false},
      {TMdiChildKind::Graph, 1, "S2, u", true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Index);
    ASSERT_NE(OpenFromMenu(C.Kind), nullptr);
    F.ActionSetup(Action, C.Index);
    EXPECT_EQ(Action.Caption(), QString::fromLatin1(C.Caption));
    EXPECT_TRUE(Action.Visible());
    EXPECT_EQ(Action.Enabled(), C.Enabled);
  }
}

TEST_F(DisplayWindowsTest, AUserDisplayReopensTheSameWindowsPlacesItemsColoursAndFonts)
{
  TMainForm& F = StartWith(Sensors({1, 2, 3, 4, 5, 16}));
  const auto RestoreDialogs = qScopeGuard([] {
    ColorDialogExecute = nullptr;
    FontDialogExecute = nullptr;
  });
  ColorDialogExecute = [](TColor& C) {
    C = 0x00336699;
    return true;
  };
  FontDialogExecute = [](TFont& Font) {
    Font.SetName(QStringLiteral("Courier New"));
    Font.SetSize(20);
    Font.SetColor(0x000000FF);
    Font.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
    return true;
  };
  auto* Big = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
  Big->Action(5)->Execute();
  Big->ColorSelect1->Execute();
  Big->FontEdit1->Execute();
  Big->SetBounds(30, 40, 300, 110);
  auto* Graph = OpenFromMenu<TMDIGraph>(TMdiChildKind::Graph);
  Graph->Action(1)->Execute();
  Graph->Action(3)->Execute();
  Graph->SetBounds(200, 10, 400, 250);

  SaveLayout(3, "Bridge", true);
  EXPECT_FALSE(F.DisplayNameDialog()->Visible());
  EXPECT_EQ(F.UserDisplayCaption(3), QStringLiteral("Bridge"));
  const QByteArray File = ReadSettings();
  EXPECT_TRUE(File.contains("[Display 3]\r\nForm Name=Bridge\r\nForm Screens=3\r\n")) << File.toStdString();

  // Other windows come and go before the layout is loaded again.
  F.DisplayTypeClick(TMdiChildKind::SingleValue);
  F.SetUserDisplayCaption(3, QStringLiteral("User Display 3"));
  F.Load3Execute();

  EXPECT_EQ(F.UserDisplayCaption(3), QStringLiteral("Bridge"));
  ASSERT_EQ(F.MDIChildCount(), 3); // the set-up screen and the two windows
  TMDIFont* Big2 = nullptr;
  TMDIGraph* Graph2 = nullptr;
  for (int32_t I = 0; I < F.MDIChildCount(); ++I) {
    if (auto* B = Window<TMDIFont>(I))
      Big2 = B;
    if (auto* G = Window<TMDIGraph>(I))
      Graph2 = G;
  }
  ASSERT_TRUE(Big2 && Graph2);
  EXPECT_NE(Big2, Big);
  EXPECT_EQ(Big2->BoundsRect(), (TRect{30, 40, 330, 150}));
  EXPECT_EQ(Big2->DataNumber, 9);
  EXPECT_EQ(Big2->ItemMask(), 16);
  EXPECT_EQ(Big2->Caption(), Core().SensorName[4]);
  EXPECT_EQ(Big2->Label1->Color(), 0x00336699);
  const TFont* Font = Big2->Label1->Font();
  EXPECT_EQ(Font->Name(), QStringLiteral("Courier New"));
  EXPECT_EQ(Font->Size(), 20);
  EXPECT_EQ(Font->Color(), 0x000000FF);
  EXPECT_EQ(Font->Style(), FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  EXPECT_EQ(Graph2->BoundsRect(), (TRect{200, 10, 600, 260}));
  EXPECT_EQ(Graph2->ItemMask(), 5);
  EXPECT_TRUE(Graph2->Action(1)->Checked());
  EXPECT_FALSE(Graph2->Action(2)->Checked());
  EXPECT_TRUE(Graph2->Action(3)->Checked());
  EXPECT_EQ(Graph2->DataUpdateFlag, 1);
  EXPECT_EQ(Graph2->Chart1->SeriesCount(), 2);
  // A spare entry follows the newest window's.
  EXPECT_GT(F.ActionArray.size(), static_cast<size_t>(F.CreateNumber));

  // Cancelling the name keeps the saved layout as it was, but the settings
  // are still written.
  Graph2->Close();
  Core().serial_no = QStringLiteral("4711");
  SaveLayout(3, "Deck", false);
  EXPECT_EQ(F.UserDisplayCaption(3), QStringLiteral("Bridge"));
  EXPECT_TRUE(ReadSettings().contains("Form Screens=3\r\n"));
  EXPECT_TRUE(ReadSettings().contains("Serial No=4711\r\n")) << ReadSettings().toStdString();
}

// A further window of a kind, while one lives, is named with the first free
// number after the form's name; the layout keeps the names as the windows'
// "Form Style", and the reopened windows are named alike.
TEST_F(DisplayWindowsTest, FurtherWindowsOfAKindTakeANumberAfterTheFormsName)
{
  TMainForm& F = StartWith(Sensors({1, 2}));
  auto* First = OpenFromMenu<TMDIGraph>(TMdiChildKind::Graph);
  auto* Second = OpenFromMenu<TMDIGraph>(TMdiChildKind::Graph);
  auto* Third = OpenFromMenu<TMDIGraph>(TMdiChildKind::Graph);
  auto* Big = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
  ASSERT_TRUE(First && Second && Third && Big);
  EXPECT_EQ(First->Name(), QStringLiteral("MDIGraph"));
  EXPECT_EQ(Second->Name(), QStringLiteral("MDIGraph2"));
  EXPECT_EQ(Third->Name(), QStringLiteral("MDIGraph3"));
  EXPECT_EQ(Big->Name(), QStringLiteral("MDIFont"));
  // The second's name is free again once it has gone.
  Second->Close();
  PumpUntil([&] { return F.MDIChildCount() == 4; });
  auto* Fourth = OpenFromMenu<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_NE(Fourth, nullptr);
  EXPECT_EQ(Fourth->Name(), QStringLiteral("MDIGraph2"));

  SaveLayout(2, "Graphs", true);
  const QByteArray File = ReadSettings();
  // The first saved is the child at the end of the list, the active one last.
  for (const char* Key : {"Form Style 1=MDISetup\r\n", "Form Style 2=MDIGraph\r\n", "Form Style 3=MDIGraph3\r\n",
                          "Form Style 4=MDIFont\r\n", "Form Style 5=MDIGraph2\r\n"})
    EXPECT_TRUE(File.contains(Key)) << Key;
  F.Load2Execute();
  QStringList Names;
  for (int32_t I = F.MDIChildCount() - 1; I >= 0; --I)
    Names << F.MDIChildren(I)->Name();
  EXPECT_EQ(Names, (QStringList{QStringLiteral("MDISetup"), QStringLiteral("MDIGraph"), QStringLiteral("MDIGraph2"),
                                QStringLiteral("MDIFont"), QStringLiteral("MDIGraph3")}));
}

TEST_F(DisplayWindowsTest, ALayoutSavedWithMoreSensorsOpensWithoutTheMissingItems)
{
  StartWith(Sensors({1, 2}) + "[Display 1]\r\nForm Screens=3\r\n"
                              "Form Style 1=MDIGraph\r\nAction Flag 1=17\r\n"
                              "Form Style 2=MDIFont\r\nAction Flag 2=16\r\n"
                              "Form Style 3=MDIScale\r\nAction Flag 3=3\r\n");
  TMDIGraph* Graph = nullptr;
  TFrameOnly* Scale = nullptr;
  TMDIFont* Big = nullptr;
  for (int32_t I = 0; I < Form->MDIChildCount(); ++I) {
    if (auto* W = Window<TMDIGraph>(I))
      Graph = W;
    if (auto* W = Window<TFrameOnly>(I))
      Scale = W;
    if (auto* B = Window<TMDIFont>(I))
      Big = B;
  }
  ASSERT_TRUE(Graph && Scale && Big);
  EXPECT_EQ(Graph->ItemMask(), 1);
  EXPECT_TRUE(Graph->Action(1)->Checked());
  EXPECT_FALSE(Graph->Action(5)->Checked());
  EXPECT_EQ(Big->DataNumber, 0);
  EXPECT_EQ(Big->ItemMask(), 0);
  // Item 2 ("S2, u") cannot be chosen in a pressure-only window.
  EXPECT_EQ(Scale->ItemMask(), 1);
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(DisplayWindowsTest, ALayoutsPlacesAndSizesAreBoundToWhatTheScreenShows)
{
  // Written by hand or on a larger screen: windows beyond the screen would
  // cost a picture buffer each of their full size and could not be reached.
  struct TCase {
    const char* Keys;
    TRect Want; // empty: within the screen, as large as it allows
  };
  const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
  const TCase Cases[] = {
      {"Form Top 1=0\r\nForm Left 1=0\r\nForm Height 1=100000\r\nForm Width 1=100000\r\n", {}},
      {"Form Top 1=-100000\r\nForm Left 1=-100000\r\nForm Height 1=90000\r\nForm Width 1=90000\r\n", {}},
      {"Form Top 1=100000\r\nForm Left 1=100000\r\nForm Height 1=200\r\nForm Width 1=300\r\n",
       {Screen.width() - 300, Screen.height() - 200, Screen.width(), Screen.height()}},
      {"Form Top 1=-50\r\nForm Left 1=-70\r\nForm Height 1=200\r\nForm Width 1=300\r\n", {0, 0, 300, 200}},
      // A place and size the screen shows stay as they were saved.
      {"Form Top 1=60\r\nForm Left 1=50\r\nForm Height 1=300\r\nForm Width 1=400\r\n", {50, 60, 450, 360}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Keys);
    StartWith(Sensors({1, 2}) + "[Display 1]\r\nForm Screens=1\r\nForm Style 1=MDIGraph\r\nAction Flag 1=1\r\n" +
              C.Keys);
    TMDIGraph* Graph = nullptr;
    for (int32_t I = 0; I < Form->MDIChildCount() && !Graph; ++I)
      Graph = Window<TMDIGraph>(I);
    ASSERT_NE(Graph, nullptr);
    const TRect R = Graph->BoundsRect();
    if (C.Want.Width() > 0) {
      EXPECT_EQ(R, C.Want);
    } else {
      EXPECT_EQ(R, (TRect{0, 0, Screen.width(), Screen.height()}));
    }
    EXPECT_LE(Graph->Chart1->Width(), Screen.width());
    EXPECT_LE(Graph->Chart1->Height(), Screen.height());
    Form->Close();
    Form.reset();
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisplayWindowsTest, ALoadChosenWhileAnotherOpensItsWindowsWaitsForIt)
{
  TMainForm& F = StartWith(Sensors({1, 2}) +
                           "[Display 1]\r\nForm Screens=3\r\n"
                           "Form Style 1=MDIGraph\r\nAction Flag 1=3\r\nForm Style 2=MDIGraph\r\nAction Flag 2=1\r\n"
                           "Form Style 3=MDIGraph\r\nAction Flag 3=2\r\n"
                           "[Display 2]\r\nForm Screens=2\r\n"
                           "Form Style 1=MDIFont\r\nAction Flag 1=2\r\nForm Style 2=MDIFont\r\nAction Flag 2=1\r\n");
  const auto Count = [this](TMdiChildKind Kind) {
    int N = 0;
    for (int32_t I = 0; I < Form->MDIChildCount(); ++I)
      N += Form->MDIChildren(I)->Kind() == Kind ? 1 : 0;
    return N;
  };
  ASSERT_EQ(Count(TMdiChildKind::Graph), 3);
  // The operator chooses user display 2 while display 1 is being opened
  // again: the choice is served by a pump inside the opening of the first
  // graph window, which a load run there at once would close and free.
  bool Chosen = false;
  F.DisplayWindows().Register(TMdiChildKind::Graph, [&](IDisplayHost& H) -> TDisplayWindow* {
    if (!Chosen) {
      Chosen = true;
      QTimer::singleShot(0, [&F] { F.LoadActions[1]->Execute(); });
    }
    return new TMDIGraph(H);
  });
  F.LoadActions[0]->Execute();
  ASSERT_TRUE(Chosen);
  ASSERT_TRUE(PumpUntil([&] { return Count(TMdiChildKind::Graph) == 0; }));
  // The later choice is what stands.
  EXPECT_EQ(Core().UserDisplayIndex, 2);
  EXPECT_EQ(Count(TMdiChildKind::SingleValue), 2);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisplayWindowsTest, ALiveSampleReachesTheBigNumberWindow)
{
  PtyPair& Instrument = Pty(2);
  WriteSettings("[Serial 0]\r\nFitted=1\r\nPort=2\r\nMode=RS232\r\nPacket=1\r\nBaud=9600\r\nLabel=C\r\nUnits=mS/cm\r\n"
                "[Serial 1]\r\nFitted=1\r\nPort=2\r\nMode=RS232\r\nPacket=1\r\nLabel=Pressure\r\nUnits=dBar\r\n");
  TMainForm& F = Start();
  ASSERT_TRUE(F.SioDataPacket(1)->Enabled());
  auto* W = OpenFromMenu<TMDIFont>(TMdiChildKind::SingleValue);
  W->Action(2)->Execute();
  EXPECT_EQ(W->Caption(), QStringLiteral("Pressure, dBar"));
  ASSERT_TRUE(Instrument.WriteMaster("\n1500.1\tx\t10.5\tx\t12.3\tx\t5.5\tx\t42.1\t\r"));
  EXPECT_TRUE(PumpUntil([&] { return W->Label1->Caption() == QLatin1String("10.500"); }))
      << W->Label1->Caption().toStdString();
}

TEST_F(DisplayWindowsTest, TheAboutBoxShowsTheProgramsNameAndVersion)
{
  TMainForm& F = Start();
  ASSERT_TRUE(F.HelpAbout1->Enabled());
  String Shown;
  QTimer::singleShot(0, [&] {
    TAboutBox* Box = F.AboutDialog();
    Shown = Box->ProductName->Caption() + QLatin1Char('|') + Box->Version->Caption();
    Box->OKButton->Click();
  });
  F.HelpAbout1->Execute();
  EXPECT_EQ(Shown, F.ProductName + QLatin1Char('|') + F.Version);
  EXPECT_TRUE(Shown.contains(QLatin1String("Fathomix")));
  EXPECT_FALSE(F.AboutDialog()->Visible());
}

namespace {

// A child as the walk sees it: its update logs, may fail, may close another.
class TWalked : public IMdiChild {
public:
  TWalked(TMainForm& Form, const char* Name, QStringList& Log, TMdiChildKind Kind = TMdiChildKind::Graph)
      : FForm(Form), FName(Name), FLog(Log), FKind(Kind)
  {
    Form.RegisterMdiChild(this);
  }
  ~TWalked() override { FForm.UnregisterMdiChild(this); }
  TMdiChildKind Kind() const override { return FKind; }
  String Name() const override { return QString::fromLatin1(FName); }
  int32_t ScreenNumber() const override { return 90; }
  void SetScreenNumber(int32_t) override {}
  int32_t Top() const override { return 0; }
  int32_t Left() const override { return 0; }
  int32_t Height() const override { return 0; }
  int32_t Width() const override { return 0; }
  void DataUpdate() override
  {
    FLog.append(QString::fromLatin1(FName));
    if (Fails)
      throw EConvertError(QStringLiteral("'-----' is not a valid floating point value"));
    if (Frees)
      Frees->reset();
  }
  void Close() override { FForm.UnregisterMdiChild(this); }

  bool Fails = false;
  std::unique_ptr<TWalked>* Frees = nullptr;

private:
  TMainForm& FForm;
  const char* FName;
  QStringList& FLog;
  TMdiChildKind FKind;
};

} // namespace

TEST_F(DisplayWindowsTest, TheSamplesWalkEndsAtAFailingWindowAndSkipsOneFreedOnTheWay)
{
  TMainForm& F = Start();
  F.SetupScreens().front()->Close();
  ASSERT_EQ(F.MDIChildCount(), 0);
  QStringList Log;
  // Registered newest first: the walk goes from the oldest, A, to D.
  auto A = std::make_unique<TWalked>(F, "A", Log);
  auto B = std::make_unique<TWalked>(F, "B", Log);
  auto C = std::make_unique<TWalked>(F, "C", Log);
  auto D = std::make_unique<TWalked>(F, "D", Log);
  B->Frees = &C;

  Core().Hooks.UpdateWindows();
  EXPECT_EQ(Log, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")}));

  // A window whose update fails ends the walk; its error reaches the caller.
  Log.clear();
  B->Fails = true;
  EXPECT_THROW(Core().Hooks.UpdateWindows(), EConvertError);
  EXPECT_EQ(Log, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(DisplayWindowsTest, ADataFileReplayUpdatesTheDepthWindowsAlone)
{
  TMainForm& F = Start();
  F.SetupScreens().front()->Close();
  ASSERT_EQ(F.MDIChildCount(), 0);
  QStringList Log;
  TWalked Kinds[] = {
      {F, "graph", Log, TMdiChildKind::Graph},     {F, "bathy", Log, TMdiChildKind::BathyGraph},
      {F, "scroll", Log, TMdiChildKind::Scroll},   {F, "depth", Log, TMdiChildKind::DepthScroll},
      {F, "big", Log, TMdiChildKind::SingleValue}, {F, "position", Log, TMdiChildKind::PositionGraph},
      {F, "last", Log, TMdiChildKind::LastData},   {F, "scale", Log, TMdiChildKind::Scale},
  };
  // The replay redraws what the depth tables hold; the other windows follow
  // the samples, which a replay does not send.
  F.UpdateDepthWindows();
  EXPECT_EQ(Log, (QStringList{QStringLiteral("bathy"), QStringLiteral("depth")}));
  Log.clear();
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(Log.size(), static_cast<qsizetype>(std::size(Kinds)));
  EXPECT_TRUE(Errors.isEmpty());
}
