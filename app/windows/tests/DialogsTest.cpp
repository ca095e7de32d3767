// The chart-scale, display-name and About dialogs as the operator uses
// them, over the test host.
#include "DisplayTestHost.h"

#include "app/windows/AboutBox.h"
#include "app/windows/ChartScaleDlg.h"
#include "app/windows/DisplayHost.h"
#include "app/windows/DisplayNameDlg.h"
#include "app/windows/QvNumEdit.h"

#include "app/core/CoreData.h"
#include "app/core/tests/PortTestSupport.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "platform/Bitmap.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives each test a running application, an initialised chart core and a temporary folder of its
// own, which goes when the fixture is destroyed.
class DialogsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureApplication();
    InitializeChartCore();
    // A fatal failure in SetUp keeps the test body from running, so no test starts without its
    // folder.
    ASSERT_TRUE(FDir.isValid());
  }

  // Runs Step from the message loop of the modal dialog that is about to
  // be shown.
  static void WhenShown(std::function<void()> Step) { QTimer::singleShot(0, std::move(Step)); }

  // Shared by the display hosts and the About box's icon file, so what a test writes here is what
  // its host finds.
  String Folder() const { return FDir.path(); }

  QTemporaryDir FDir;
};

} // namespace

TEST_F(DialogsTest, TheChartScaleDialogSetsTheRangeOrAutomaticScaleOfTheClickedAxis)
{
  // Ok and Auto click their buttons; Escape is sent as a key to the first edit, so it also covers
  // the way from the edit to the dialog.
  enum TPress { Ok, Auto, Escape };
  struct TCase {
    const char* Name;
    const char* Min;
    const char* Max;
    TPress Press;
    int32_t WantMin, WantMax, WantAuto;
    bool Automatic;
    double AxisMin, AxisMax;
  };
  // One dialog and one axis serve all rows, so their order matters. The third row leaves 40 and 10
  // in the dialog while the axis gets them sorted as 10 to 40. The last two rows type 3 and 7 but
  // still expect 40 and 10, which shows that Auto and Escape don't read the edits.
  const TCase Cases[] = {
      {"a range", "0", "25", Ok, 0, 25, 0, false, 0, 25},
      {"negative limits", "-40", "-10", Ok, -40, -10, 0, false, -40, -10},
      {"limits the wrong way round", "40", "10", Ok, 40, 10, 0, false, 10, 40},
      {"Auto keeps the limits", "3", "7", Auto, 40, 10, 1, true, 10, 40},
      {"Escape is Auto", "3", "7", Escape, 40, 10, 1, true, 10, 40},
  };
  TChartScaleDlg Dialog(nullptr);
  TChartAxis Axis(nullptr, false, false);
  for (const TCase& C : Cases) {
    // Queued before the click below, because that call comes back only once the dialog has closed;
    // a step queued after it would never get to run.
    WhenShown([&] {
      Dialog.QvNumEdit1->SetText(QString::fromLatin1(C.Min));
      Dialog.QvNumEdit2->SetText(QString::fromLatin1(C.Max));
      if (C.Press == Ok)
        Dialog.OKBtn->Click();
      else if (C.Press == Auto)
        Dialog.CancelBtn->Click();
      else
        QTest::keyClick(Dialog.QvNumEdit1->Handle(), Qt::Key_Escape);
    });
    ChartScaleAxisClick(Dialog, Axis);
    EXPECT_FALSE(Dialog.Visible()) << C.Name;
    EXPECT_EQ(Dialog.ChartScaleMin, C.WantMin) << C.Name;
    EXPECT_EQ(Dialog.ChartScaleMax, C.WantMax) << C.Name;
    EXPECT_EQ(Dialog.ChartScaleAuto, C.WantAuto) << C.Name;
    EXPECT_EQ(Axis.Automatic(), C.Automatic) << C.Name;
    // An automatic axis is not held to fixed limits, so the 10 and 40 in the automatic rows are
    // not compared.
    if (!C.Automatic) {
      EXPECT_EQ(Axis.Minimum(), C.AxisMin) << C.Name;
      EXPECT_EQ(Axis.Maximum(), C.AxisMax) << C.Name;
    }
  }
}

TEST_F(DialogsTest, TheChartScaleDialogStartsAtZeroAndKeepsTheMaximum)
{
  TChartScaleDlg Dialog(nullptr);
  EXPECT_EQ(Dialog.Caption(), QStringLiteral("Chart Scale"));
  // These are the values of a dialog never shown: 0 to 25 with automatic scale on.
  EXPECT_EQ(Dialog.ChartScaleMin, 0);
  EXPECT_EQ(Dialog.ChartScaleMax, 25);
  EXPECT_EQ(Dialog.ChartScaleAuto, 1);
  // Both edits take whole numbers from -9999 to 9999, negative limits included.
  for (TQvNumEdit* E : {Dialog.QvNumEdit1, Dialog.QvNumEdit2}) {
    EXPECT_EQ(E->MinValue(), -9999);
    EXPECT_EQ(E->MaxValue(), 9999);
    EXPECT_EQ(E->Decimals(), 0);
  }
  // Filled during the second showing, since the point is what the operator sees on opening and not
  // what is left after closing.
  String ShownMin;
  WhenShown([&] {
    Dialog.QvNumEdit1->SetText(QStringLiteral("5"));
    Dialog.QvNumEdit2->SetText(QStringLiteral("60"));
    Dialog.OKBtn->Click();
  });
  // The first showing accepts 5 and 60, so both edits differ from the starting limits before the
  // dialog opens again.
  Dialog.ShowModal();
  WhenShown([&] {
    ShownMin = Dialog.QvNumEdit1->Text();
    Dialog.CancelBtn->Click();
  });
  Dialog.ShowModal();
  // The 5 accepted before is gone and the minimum edit opens at 0, while the maximum edit still
  // holds the 60.
  EXPECT_EQ(ShownMin, QStringLiteral("0"));
  EXPECT_EQ(Dialog.QvNumEdit2->Text(), QStringLiteral("60"));
}

// The limits are read in turn, the minimum first: the one that is no whole
// number stops the reading, a minimum read before it keeps its new value,
// ChartScaleAuto stays as it was and the dialog stays open for the operator
// to put the text right.
TEST_F(DialogsTest, ALimitThatIsNoWholeNumberStopsTheReadingThereAndKeepsTheDialogOpen)
{
  // MinAfter and MaxAfter are the fields after the failed OK, starting from 2 and 30. An empty
  // minimum leaves both alone; a minimum of 7 followed by a maximum of "-" has already stored the
  // 7 and leaves the 30.
  const struct {
    const char* Name;
    const char* Min;
    const char* Max;
    const char* Error;
    int32_t MinAfter, MaxAfter;
  } Cases[] = {
      {"the minimum", "", "40", "'' is not a valid integer value", 2, 30},
      {"the maximum", "7", "-", "'-' is not a valid integer value", 7, 30},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TChartScaleDlg Dialog(nullptr);
    // These differ from every limit typed below, so a field that was not touched can be told from
    // one that was read.
    Dialog.ChartScaleMin = 2;
    Dialog.ChartScaleMax = 30;
    Dialog.ChartScaleAuto = 1;
    QStringList Errors;
    // The handler holds a reference to the local Errors, so it must be taken off again before this
    // round of the loop ends.
    Application->OnException = [&](TObject*, const std::exception& E) { Errors.append(ExceptionMessage(E)); };
    bool OpenAfterOk = false;
    int32_t MinAfterOk = 0, MaxAfterOk = 0, AutoAfterOk = 0;
    // One step makes two attempts in the same showing: first the wrong text, with the outcome
    // noted, then good limits that let the dialog close.
    WhenShown([&] {
      Dialog.QvNumEdit1->SetText(QString::fromLatin1(Case.Min));
      Dialog.QvNumEdit2->SetText(QString::fromLatin1(Case.Max));
      // As the operator presses it: the handler's error goes to the
      // application's handler.
      QTest::mouseClick(Dialog.OKBtn->Handle(), Qt::LeftButton);
      // Lets messages still waiting after the press be handled before the state is noted.
      Application->ProcessMessages();
      // Copied now because the second OK overwrites the fields with 5, 70 and 0.
      OpenAfterOk = Dialog.Visible();
      MinAfterOk = Dialog.ChartScaleMin;
      MaxAfterOk = Dialog.ChartScaleMax;
      AutoAfterOk = Dialog.ChartScaleAuto;
      // Good limits are needed to leave: with the wrong text still in place OK would keep the
      // dialog open and ShowModal would not return.
      Dialog.QvNumEdit1->SetText(QStringLiteral("5"));
      Dialog.QvNumEdit2->SetText(QStringLiteral("70"));
      Dialog.OKBtn->Click();
    });
    EXPECT_EQ(Dialog.ShowModal(), mrOk);
    Application->OnException = nullptr;
    EXPECT_TRUE(OpenAfterOk);
    EXPECT_EQ(MinAfterOk, Case.MinAfter);
    EXPECT_EQ(MaxAfterOk, Case.MaxAfter);
    EXPECT_EQ(AutoAfterOk, 1);
    // Comparing the whole list shows that there was exactly one error: the maximum was not tried
    // after a bad minimum, and the second OK raised nothing.
    EXPECT_EQ(Errors, QStringList{QString::fromLatin1(Case.Error)});
    EXPECT_EQ(Dialog.ChartScaleMin, 5);
    EXPECT_EQ(Dialog.ChartScaleMax, 70);
    EXPECT_EQ(Dialog.ChartScaleAuto, 0);
  }
}

namespace {
// A chart panel with one line whose x values are dates.
struct TDateAxisChart {
  TDateAxisChart()
  {
    InitializeChartCore();
    Chart.AddSeries(Line);
    Line->XValues()->SetDateTime(true);
    // A fixed range lets the test see whether a click has turned the axis automatic.
    Chart.BottomAxis()->SetMinMax(1, 2);
  }
  TChartAxis& BottomAxis() { return *Chart.BottomAxis(); }
  TChartAxis& LeftAxis() { return *Chart.LeftAxis(); }
  void SetLineActive(bool Active) { Line->SetActive(Active); }
  // Must stay declared before Line, whose initialiser passes this panel's address; members are
  // built in the order of declaration.
  TCustomAxisPanel Chart{nullptr};
  TChartSeries* Line = new TChartSeries(&Chart);
};
} // namespace

TEST_F(DialogsTest, AnAxisShowingDatesOpensNoDialog)
{
  TChartScaleDlg Dialog(nullptr);
  TDateAxisChart Chart;
  int Shown = 0;
  // Counts each showing, runs FormShow itself and queues Cancel, so that a dialog that does open
  // closes again without a step queued for each click.
  Dialog.OnShow = [&](TObject*) {
    ++Shown;
    Dialog.FormShow();
    QTimer::singleShot(0, [&] { Dialog.CancelBtn->Click(); });
  };
  ChartScaleAxisClick(Dialog, Chart.BottomAxis());
  EXPECT_EQ(Shown, 0);
  // The fixed range set by the chart is still in force, so the click changed nothing.
  EXPECT_FALSE(Chart.BottomAxis().Automatic());
  // The value axis beside it is scaled as any other.
  ChartScaleAxisClick(Dialog, Chart.LeftAxis());
  EXPECT_EQ(Shown, 1);
  // Without an active line the bottom axis shows no dates either.
  Chart.SetLineActive(false);
  ChartScaleAxisClick(Dialog, Chart.BottomAxis());
  EXPECT_EQ(Shown, 2);
  // Cancel means automatic scale, so the lost fixed range shows that this click did reach the
  // axis.
  EXPECT_TRUE(Chart.BottomAxis().Automatic());
}

TEST_F(DialogsTest, TheDisplayNameDialogNamesTheUserDisplayBeingSaved)
{
  struct TCase {
    const char* Name;
    int32_t Index;
    bool Ok;
    bool Renamed;
    int32_t Flag;
  };
  // The flag follows the button and the caption follows the index: OK with index 7 still sets the
  // flag to 1, yet renames nothing.
  const TCase Cases[] = {
      {"OK names display 3", 3, true, true, 1},
      {"Cancel changes nothing", 3, false, false, 0},
      {"an index outside 1..6 names none", 7, true, false, 1},
  };
  for (const TCase& C : Cases) {
    // A new host for each row starts with no captions and no flag left over from the row before.
    TDisplayTestHost Host(Folder());
    TDisplayNameDlg Dialog(nullptr, Host);
    Host.Core().UserDisplayIndex = C.Index;
    Dialog.Edit1->SetText(QStringLiteral("Bridge"));
    // Shown without a modal loop, so the click can simply follow and needs no queued step.
    Dialog.Show();
    (C.Ok ? Dialog.OKBtn : Dialog.CancelBtn)->Click();
    EXPECT_FALSE(Dialog.Visible()) << C.Name;
    EXPECT_EQ(Host.Captions.size(), C.Renamed ? 1u : 0u) << C.Name;
    // The guard matters because operator[] on a map would add an empty caption for a missing
    // index.
    if (C.Renamed) {
      EXPECT_EQ(Host.Captions[C.Index], QStringLiteral("Bridge")) << C.Name;
    }
    EXPECT_EQ(Host.SaveDisplayFlag, C.Flag) << C.Name;
  }
}

// The display-name dialog as the save actions show it, not modal, with the
// operator's keys: the name typed, Return is "OK" (the menu item renamed,
// the layout asked for), Escape is "Cancel" (nothing changed); either way
// the dialog goes.
TEST_F(DialogsTest, ReturnNamesTheUserDisplayAndEscapeLeavesItInTheDisplayNameDialog)
{
  FATHOMIX_UNDER_X();
  const struct {
    const char* Name;
    const char* Key;
    bool Renamed;
  } Cases[] = {
      {"Return", "Return", true},
      {"Escape", "Escape", false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TDisplayTestHost Host(Folder());
    TDisplayNameDlg Dialog(nullptr, Host);
    Host.Core().UserDisplayIndex = 4;
    Dialog.Edit1->SetText(QStringLiteral("User Display 4"));
    Dialog.Show();
    RunUserSteps([&](TXUser& User) {
      // Input sent before the window is framed could miss it. If it never appears the steps end
      // here and the checks after them report the dialog still open.
      if (!User.WaitFor([&] { return XFramed(Dialog.Handle()); }, "the display-name dialog", 20000))
        return;
      // The centre is worked out through OnMain because Qt widgets belong to the main thread.
      User.Click(
          User.OnMain([&] { return Dialog.Edit1->Handle()->mapToGlobal(Dialog.Edit1->Handle()->rect().center()); }));
      // Keys go to whatever has the focus, so typing waits for the edit to have it.
      User.WaitFor([&] { return Dialog.Edit1->Focused(); }, "the name's focus");
      // End and then shift+Home select the whole line, so that "Winch" replaces "User Display 4"
      // instead of being inserted into it.
      User.Key(QStringLiteral("End"));
      User.Key(QStringLiteral("shift+Home"));
      User.Type(QStringLiteral("Winch"));
      // The closing key waits until the text has arrived; otherwise Return could accept half a
      // name.
      User.WaitFor([&] { return Dialog.Edit1->Text() == QLatin1String("Winch"); }, "the name typed");
      User.Key(QString::fromLatin1(Case.Key));
      User.WaitFor([&] { return !Dialog.Visible(); }, "the dialog gone");
    });
    EXPECT_FALSE(Dialog.Visible());
    if (Case.Renamed) {
      // The whole map is compared, so a second renamed display would fail as well as a wrong name
      // for display 4.
      EXPECT_EQ(Host.Captions, (std::map<int32_t, String>{{4, QStringLiteral("Winch")}}));
    } else {
      EXPECT_TRUE(Host.Captions.empty());
    }
    EXPECT_EQ(Host.SaveDisplayFlag, Case.Renamed ? 1 : 0);
  }
}

TEST_F(DialogsTest, TheAboutBoxShowsTheProgramAndItsIconWhenThereIsOne)
{
  const String Icon = Folder() + QStringLiteral("/Icon.ico");
  QImage Picture(32, 32, QImage::Format_ARGB32);
  Picture.fill(Qt::red);
  struct TCase {
    const char* Name;
    // A failed ASSERT inside one of these leaves only the lambda; the loop still goes on to show
    // the box.
    std::function<void()> Make;
    bool Shown;
  };
  // The rows build on each other in one folder: the picture saved first is removed by the second,
  // and the file written by the third must go before a folder can take its name.
  const TCase Cases[] = {
      {"a picture", [&] { ASSERT_TRUE(Picture.save(Icon, "ICO")); }, true},
      {"no icon file", [&] { QFile::remove(Icon); }, false},
      {"bytes that are no picture",
       [&] {
         // The file closes when F goes out of scope, so its bytes are written out before the box
         // is shown.
         QFile F(Icon);
         ASSERT_TRUE(F.open(QIODevice::WriteOnly));
         F.write("not an icon");
       },
       false},
      {"a folder of that name",
       [&] {
         QFile::remove(Icon);
         ASSERT_TRUE(QDir().mkdir(Icon));
       },
       false},
  };
  TDisplayTestHost Host(Folder());
  // The same box is shown for every row, so a picture loaded in the first must be gone again in
  // the second.
  TAboutBox Box(nullptr, Host);
  EXPECT_EQ(Box.Caption(), QStringLiteral("About"));
  for (const TCase& C : Cases) {
    C.Make();
    WhenShown([&] { Box.OKButton->Click(); });
    EXPECT_EQ(Box.ShowModal(), mrOk) << C.Name;
    // The texts are checked in every row, so a missing or unreadable icon must not cost the box
    // its captions.
    EXPECT_EQ(Box.ProductName->Caption(), QStringLiteral("Product Name: Fathomix")) << C.Name;
    EXPECT_EQ(Box.Version->Caption(), QStringLiteral("Version: 2.1")) << C.Name;
    EXPECT_EQ(Box.Comments->Caption(), QStringLiteral("Tested")) << C.Name;
    EXPECT_EQ(Box.SerialNo->Caption(), QStringLiteral("4711")) << C.Name;
    EXPECT_EQ(!Box.Picture().Empty(), C.Shown) << C.Name;
  }
}

// Whatever the texts, each stands whole in its own place: no label runs
// into another or out of the panel, and the panel and the button stay
// inside the box. The space a text needs is Qt's measure of it in the
// label's font, wrapped at the label's width where the label wraps.
TEST_F(DialogsTest, TheAboutBoxTextsStandWholeAndApart)
{
  const String Long = QStringLiteral("Changes to the 2 Grevon_Proc formats; the modular instrument's sample "
                                     "interval follows the set-up screen; output telegrams carry the bathymetric "
                                     "system code; the depth tables hold 6000 bins");
  struct TCase {
    const char* Name;
    TProgramInfo Info;
  };
  const TCase Cases[] = {
      {"the program's own texts",
       {QStringLiteral("Product Name: Fathomix"), QStringLiteral("Version: FX-2101 Issue 1 13/04/2023"),
        QStringLiteral("Changes to the 2 Grevon_Proc formats"), QStringLiteral("0")}},
      {"long texts everywhere",
       {QStringLiteral("Product Name: Fathomix hydrographic survey data logger for profiling instruments"),
        QStringLiteral("Version: FX-2101 Issue 1 13/04/2023 built for the survey vessel's bridge station"), Long,
        QStringLiteral("FX2101-0042 of the second production series, refitted 2024")}},
      {"short texts", {QStringLiteral("P"), QStringLiteral("V"), QStringLiteral("C"), QStringLiteral("S")}},
  };
  TDisplayTestHost Host(Folder());
  TAboutBox Box(nullptr, Host);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Changed between showings of one box, so the captions must be taken afresh each time it
    // opens.
    Host.Info = C.Info;
    // Measured while the box is open, when its layout is the one the operator sees.
    WhenShown([&] {
      QWidget* Panel = Box.Panel1->Handle();
      const QRect Inside = Panel->contentsRect();
      std::vector<std::pair<std::string, QRect>> Places;
      for (TLabel* L : {Box.ProductName, Box.Version, Box.SerialNo, Box.CommentsCaption, Box.Comments, Box.Copyright}) {
        auto* Q = qobject_cast<QLabel*>(L->Handle());
        ASSERT_NE(Q, nullptr);
        const std::string Name = L->Name().toStdString();
        const int Flags = Q->wordWrap() ? int(Qt::TextWordWrap) : 0;
        // The height of 100000 leaves room for any wrapping, so the result is the height the text
        // really needs. Without wrapping the measure can be wider than the label: a text needing
        // 260 in a label of 200 gives 260 and fails the width check.
        const QRect Needed = Q->fontMetrics().boundingRect(QRect(0, 0, Q->width(), 100000), Flags, Q->text());
        EXPECT_LE(Needed.width(), Q->width()) << Name;
        EXPECT_LE(Needed.height(), Q->height()) << Name;
        EXPECT_TRUE(Inside.contains(Q->geometry())) << Name;
        Places.emplace_back(Name, Q->geometry());
      }
      // The icon has no label to measure, so it joins only the check for overlaps.
      const TRect Icon = Box.PictureBounds();
      Places.emplace_back("ProgramIcon", QRect(Icon.Left, Icon.Top, Icon.Width(), Icon.Height()));
      // J starts after I, so each pair is compared once and no place with itself: six labels and
      // the icon make 21 pairs.
      for (size_t I = 0; I < Places.size(); ++I)
        for (size_t J = I + 1; J < Places.size(); ++J)
          EXPECT_FALSE(Places[I].second.intersects(Places[J].second))
              << Places[I].first << " runs into " << Places[J].first;
      // The labels were held against the inside of the panel; the panel and the button are held
      // against the box's own area.
      const QRect Client = Box.Handle()->rect();
      const QRect PanelPlace = Panel->geometry();
      const QRect Button = Box.OKButton->Handle()->geometry();
      EXPECT_TRUE(Client.contains(PanelPlace));
      EXPECT_TRUE(Client.contains(Button));
      EXPECT_GE(Button.top(), PanelPlace.bottom());
      // Comes last because it ends the showing that the measurements depend on.
      Box.OKButton->Click();
    });
    EXPECT_EQ(Box.ShowModal(), mrOk);
    // The caption is still the full text, so a long comment was not made to fit by cutting it.
    EXPECT_EQ(Box.Comments->Caption(), C.Info.Comments);
  }
}
