// The series list box on a real chart: where its sections are, what the
// check, colour, icon and title sections do with the mouse, the commands
// (delete, rename, move, change kind) and how it follows the chart.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesList.h"
#include "chart/editor/ChartListBox.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/ObjectText.h"
#include "platform/StdCtrls.h"
#include "platform/TypInfo.h"
#include "platform/VirtualKeys.h"
#include "platform/GraphicsTypes.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "platform/QtConvert.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <QCursor>
#include <QTest>
#include <QWidget>

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ChartListBoxTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TEditorChart>();
    Point = new TPointSeries(Chart.get());
    Point->SetName(QStringLiteral("Series3"));
    Point->SetTitle(QStringLiteral("Soundings"));
    Chart->AddSeries(Point);
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 360, 220);
    List = new TChartListBox(Form.get());
    List->SetParent(Form.get());
    List->SetBounds(0, 0, 340, 200);
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
    List->SetChart(Chart.get());
  }
  void TearDown() override
  {
    Form.reset();
    Chart.reset();
  }
  // The middle of a section of a row, in the list's client coordinates.
  TPoint At(int32_t Row, int32_t Section) const
  {
    const TRect R = List->ItemRect(Row);
    const int32_t Left = List->SectionLeft(Section);
    return TPoint{Left + (Section == 3 ? 20 : List->Sections()[Section].Width / 2), (R.Top + R.Bottom) / 2};
  }
  void PutMouse(const TPoint& P) { QCursor::setPos(List->ClientToScreen(P).X, List->ClientToScreen(P).Y); }
  std::unique_ptr<TEditorChart> Chart;
  TPointSeries* Point = nullptr;
  std::unique_ptr<TForm> Form;
  TChartListBox* List = nullptr;
};

TEST_F(ChartListBoxTest, RowsFollowTheChart)
{
  ASSERT_EQ(List->Count(), 3);
  EXPECT_EQ(List->Series(0), Chart->Line);
  EXPECT_EQ(List->Items()->Strings(2), QStringLiteral("Soundings"));
  EXPECT_EQ(List->Series(3), nullptr);
  EXPECT_EQ(List->Series(-1), nullptr);
  EXPECT_EQ(List->SelectedSeries(), Chart->Line);
  // Changes made elsewhere show at once, also in the mirror.
  TStringList Mirror;
  List->OtherItems = &Mirror;
  List->UpdateSeries();
  Point->SetTitle(QStringLiteral("two\rlines"));
  EXPECT_EQ(List->Items()->Strings(2), QStringLiteral("two lines"));
  EXPECT_EQ(Mirror.Strings(2), QStringLiteral("two lines"));
  auto* Added = new TLineSeries(Chart.get());
  Added->SetName(QStringLiteral("Series4"));
  Chart->AddSeries(Added);
  ASSERT_EQ(List->Count(), 4);
  EXPECT_EQ(Mirror.Count(), 4);
  int Removed = 0;
  List->OnRemovedSeries = [&](TChartListBox*, TCustomChartSeries*) { ++Removed; };
  delete Chart->Bar;
  Chart->Bar = nullptr;
  EXPECT_EQ(Removed, 1);
  ASSERT_EQ(List->Count(), 3);
  ASSERT_EQ(Mirror.Count(), 3);
  EXPECT_EQ(Mirror.Strings(1), QStringLiteral("two lines"));
  EXPECT_EQ(List->Items()->Strings(2), QStringLiteral("Series4"));
  List->OtherItems = nullptr;
  // Names instead of titles.
  List->SetShowSeriesNames(true);
  EXPECT_EQ(List->Items()->Strings(1), QStringLiteral("Series3"));
}

// The mirror belongs to another control (the series page's combo): when
// that control is freed first, the list lets go of its items instead of
// writing into them at the next change of the chart.
TEST_F(ChartListBoxTest, AFreedMirrorControlIsLetGo)
{
  // Owned elsewhere, as the series page owns its combo.
  TComponent PageOwner(nullptr);
  auto* Combo = new TComboBox(&PageOwner);
  Combo->SetParent(Form.get());
  List->OtherItems = Combo->Items();
  List->SetOtherItemsControl(Combo);
  List->UpdateSeries();
  ASSERT_EQ(Combo->Items()->Count(), 3);
  delete Combo;
  EXPECT_EQ(List->OtherItemsControl(), nullptr);
  EXPECT_EQ(List->OtherItems, nullptr);
  auto* Added = new TLineSeries(Chart.get());
  Chart->AddSeries(Added);
  EXPECT_EQ(List->Count(), 4);
  delete Added;
  EXPECT_EQ(List->Count(), 3);
}

// An unselected row in the list's colour: the check box from two pixels
// into its section (13 pixels high, centred in the 24-pixel row), the title
// in the series' colour from one pixel into its section; and the legend
// symbol's shadow, shrunk for the row, gets its sizes back afterwards
// without the chart repainting itself meanwhile.
TEST_F(ChartListBoxTest, ARowIsDrawnSectionBySection)
{
  auto* Line = new TLineSeries(Chart.get());
  Line->SetTitle(QStringLiteral("WWWW"));
  Chart->AddSeries(Line);
  Line->SetSeriesColor(0x0000FF);
  List->SetFontSeriesColor(true);
  TZuzShadow* Shadow = Chart->Legend()->Symbol()->Shadow();
  Shadow->SetVisible(true);
  Shadow->SetHorizSize(5);
  Shadow->SetVertSize(7);
  List->SetSelectedSeries(Point);
  int32_t Row = 0;
  while (Row < List->Count() && List->Series(Row) != Line)
    ++Row;
  ASSERT_LT(Row, List->Count());
  ASSERT_FALSE(List->Selected(Row));
  // The list's client area, inside its frame.
  const QPoint Client = ToQPoint(List->ClientToScreen(TPoint{0, 0})) - List->Handle()->mapToGlobal(QPoint(0, 0));
  const QImage Shot = List->Handle()
                          ->grab(QRect(Client, QSize(List->ClientWidth(), List->ClientHeight())))
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Shadow->HorizSize(), 5);
  EXPECT_EQ(Shadow->VertSize(), 7);
  EXPECT_TRUE(Chart->AutoRepaint());
  const TRect R = List->ItemRect(Row);
  const TColor Back = ColorToRGB(List->Color()) & 0xFFFFFF;
  EXPECT_EQ(PixelOf(Shot, List->ClientWidth() - 4, R.Top + 2), Back);
  // The title: in the series' colour, nothing of it before x 69.
  EXPECT_GT(CountColor(Shot, 0x0000FF, TRect{69, R.Top, List->ClientWidth(), R.Bottom}), 0);
  EXPECT_EQ(CountColor(Shot, 0x0000FF, TRect{63, R.Top, 69, R.Bottom}), 0);
  // The check box: x 28 to 40, y from 5 into the row.
  const TRect Box{28, R.Top + 5, 41, R.Top + 18};
  const int32_t BoxArea = (Box.Right - Box.Left) * (Box.Bottom - Box.Top);
  EXPECT_LT(CountColor(Shot, Back, Box), BoxArea);
  for (const TRect& Beside : {TRect{27, Box.Top, 28, Box.Bottom}, TRect{41, Box.Top, 42, Box.Bottom},
                              TRect{28, R.Top, 41, Box.Top - 1}, TRect{28, Box.Bottom + 1, 41, R.Bottom}})
    EXPECT_EQ(CountColor(Shot, Back, Beside), (Beside.Right - Beside.Left) * (Beside.Bottom - Beside.Top))
        << Beside.Left << "," << Beside.Top;
}

TEST_F(ChartListBoxTest, SectionHitTests)
{
  struct Case {
    const char* Name;
    bool ShowIcon;
    int32_t X;
    int32_t Section; // -1: none
  };
  const Case Cases[] = {
      {"icon", true, 10, 0},
      {"26 is in no section", true, 26, -1},
      {"check", true, 27, 1},
      {"check's last pixel", true, 41, 1},
      {"colour", true, 50, 2},
      {"title start", true, 69, 3},
      {"title at the far right", true, 339, 3},
      {"no icon: check moves left", false, 10, 1},
      {"no icon: title from 43", false, 43, 3},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    List->SetShowSeriesIcon(C.ShowIcon);
    int32_t Found = -1;
    for (int32_t S = 0; S < 4; ++S)
      if (List->PointInSection(TPoint{C.X, 5}, S)) {
        EXPECT_EQ(Found, -1) << "two sections at once";
        Found = S;
      }
    EXPECT_EQ(Found, C.Section);
  }
  List->SetShowSeriesIcon(true);
  EXPECT_EQ(List->SectionLeft(1), 26);
  EXPECT_EQ(List->SectionLeft(3), 68);
}

TEST_F(ChartListBoxTest, ChecksHideSeriesAndRadioKeepsOneActive)
{
  int Changes = 0;
  List->OnChangeActive = [&](TChartListBox*, TCustomChartSeries*) { ++Changes; };
  List->MouseDown(mbLeft, 0, At(1, 1).X, At(1, 1).Y);
  EXPECT_FALSE(Chart->Bar->Active());
  List->MouseDown(mbLeft, 0, At(1, 1).X, At(1, 1).Y);
  EXPECT_TRUE(Chart->Bar->Active());
  EXPECT_EQ(Changes, 2);
  // Radio style: only the first active series stays active.
  List->SetCheckStyle(cbsRadio);
  EXPECT_TRUE(Chart->Line->Active());
  EXPECT_FALSE(Chart->Bar->Active());
  EXPECT_FALSE(Point->Active());
  // Clicking an inactive one makes it the only active series; clicking
  // the active one keeps it so.
  List->MouseDown(mbLeft, 0, At(2, 1).X, At(2, 1).Y);
  EXPECT_FALSE(Chart->Line->Active());
  EXPECT_TRUE(Point->Active());
  List->MouseDown(mbLeft, 0, At(2, 1).X, At(2, 1).Y);
  EXPECT_TRUE(Point->Active());
  EXPECT_FALSE(Chart->Bar->Active());
  // A legend without check boxes leaves the list the style it was given,
  // through those activity changes and a refill.
  List->UpdateSeries();
  EXPECT_EQ(List->CheckStyle(), cbsRadio);
  // A legend with radio boxes gives the list its style.
  List->SetCheckStyle(cbsCheck);
  Chart->Legend()->SetCheckBoxes(true);
  Chart->Legend()->SetCheckBoxesStyle(cbsRadio);
  // at once, through the chart's legend event, not only at the next refill
  EXPECT_EQ(List->CheckStyle(), cbsRadio);
  List->UpdateSeries();
  EXPECT_EQ(List->CheckStyle(), cbsRadio);
}

TEST_F(ChartListBoxTest, DeletingTwoAdjacentSelectedSeriesAsksOnce)
{
  std::vector<String> Asked;
  const auto Old = YesNoDialogExecute;
  YesNoDialogExecute = [&](const String& M, int32_t, int32_t) {
    Asked.push_back(M);
    return Asked.size() > 1;
  };
  List->ClearSelection();
  List->SetSelected(0, true);
  List->SetSelected(1, true);
  EXPECT_FALSE(List->DeleteSeries()); // No
  EXPECT_EQ(Chart->SeriesCount(), 3);
  EXPECT_TRUE(List->DeleteSeries()); // Yes
  YesNoDialogExecute = Old;
  ASSERT_EQ(Asked.size(), 2u);
  EXPECT_EQ(Asked[0], QStringLiteral("Delete (Selected Series) ?"));
  ASSERT_EQ(Chart->SeriesCount(), 1);
  EXPECT_EQ(Chart->GetSeries(0), Point);
  ASSERT_EQ(List->Count(), 1);
  EXPECT_EQ(List->ItemIndex(), 0);
  Chart->Line = nullptr;
  Chart->Bar = nullptr;
  // One selected series is named in the question.
  List->SetAskDelete(true);
  YesNoDialogExecute = [&](const String& M, int32_t, int32_t) {
    Asked.push_back(M);
    return false;
  };
  List->DeleteSeries();
  YesNoDialogExecute = Old;
  EXPECT_EQ(Asked.back(), QStringLiteral("Delete Soundings ?"));
}

// Rows 0 and 2 selected around a current row the user left unselected
// (Ctrl+click twice): only the two selected series go.
TEST_F(ChartListBoxTest, DeletingSelectedRowsKeepsTheUnselectedCurrentRow)
{
  const auto Old = YesNoDialogExecute;
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  TChartSeries* Middle = Chart->GetSeries(1);
  List->ClearSelection();
  List->SetSelected(0, true);
  List->SetSelected(2, true);
  List->SetItemIndex(1);
  List->SetSelected(1, false);
  ASSERT_EQ(List->SelCount(), 2);
  EXPECT_TRUE(List->DeleteSeries());
  YesNoDialogExecute = Old;
  ASSERT_EQ(Chart->SeriesCount(), 1);
  EXPECT_EQ(Chart->GetSeries(0), Middle);
  Chart->Line = nullptr;
  Point = nullptr;
}

// The commands of one series act on the selected row, never on the current
// row the user left unselected (row 0 selected, then row 2 Ctrl+clicked on
// and off again, which leaves the caret there): each case names what the
// selected series (row 0) and the caret's series (row 2) look like after it.
TEST_F(ChartListBoxTest, OneSeriesCommandsActOnTheSelectedRowNotTheCaret)
{
  struct TCase {
    const char* Name;
    std::function<void()> Command;
    // Whether the command reached Series (true) and left the other alone.
    std::function<bool(TChartSeries*)> Reached;
  };
  String Typed = QStringLiteral("Renamed");
  const auto OldInput = InputQueryExecute;
  InputQueryExecute = [&](const String&, const String&, String& Value) {
    Value = Typed;
    return true;
  };
  const auto Restore = qScopeGuard([&] { InputQueryExecute = OldInput; });
  // Each case on a fresh chart and list.
  TearDown();
  const TCase Cases[] = {
      {"the selected series", [] {}, [this](TChartSeries* S) { return List->SelectedSeries() == S; }},
      {"rename", [this] { List->RenameSeries(); },
       [](TChartSeries* S) { return S->Title() == QStringLiteral("Renamed"); }},
      {"move down", [this] { List->MoveCurrentDown(); },
       [this](TChartSeries* S) { return Chart->SeriesList().IndexOf(S) != (S == Chart->Line ? 0 : 2); }},
      {"clone", [this] { List->CloneSeries(); },
       [this](TChartSeries* S) {
         for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
           if (Chart->GetSeries(I) != S && Chart->GetSeries(I)->Title() == S->Title() &&
               Chart->GetSeries(I)->ClassName() == S->ClassName())
             return true;
         return false;
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetUp();
    TChartSeries* Selected = Chart->GetSeries(0);
    TChartSeries* Caret = Chart->GetSeries(2);
    Selected->SetTitle(QStringLiteral("Selected"));
    List->ClickItem(0);
    List->ClickItem(2, ssCtrl);
    List->ClickItem(2, ssCtrl);
    ASSERT_EQ(List->ItemIndex(), 2);
    ASSERT_FALSE(List->Selected(2));
    ASSERT_EQ(List->SelCount(), 1);
    C.Command();
    EXPECT_TRUE(C.Reached(Selected));
    EXPECT_FALSE(C.Reached(Caret));
    TearDown();
  }
}

// One row selected while the current row is another the user left
// unselected: the question names the selected series (by its title, also
// while the rows show names), and only that series goes.
TEST_F(ChartListBoxTest, DeletingOneSelectedRowAsksAboutThatRow)
{
  List->SetShowSeriesNames(true);
  ASSERT_TRUE(List->Selected(0)); // the row a refill selects
  TChartSeries* First = Chart->GetSeries(0);
  std::vector<String> Asked;
  const auto Old = YesNoDialogExecute;
  YesNoDialogExecute = [&](const String& M, int32_t, int32_t) {
    Asked.push_back(M);
    return true;
  };
  List->ClearSelection();
  List->SetSelected(2, true);
  List->SetItemIndex(0);
  EXPECT_EQ(List->SelCount(), 1);
  EXPECT_TRUE(List->DeleteSeries());
  YesNoDialogExecute = Old;
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0], QStringLiteral("Delete Soundings ?"));
  ASSERT_EQ(Chart->SeriesCount(), 2);
  EXPECT_EQ(Chart->GetSeries(0), First);
  Point = nullptr;
  // Row 0 is selected afterwards.
  EXPECT_EQ(List->ItemIndex(), 0);
  EXPECT_TRUE(List->Selected(0));
}

// A group freed by other code while the list shows it: the list lets go of
// it and lists every series at its next refill; a group of another chart is
// not taken.
TEST_F(ChartListBoxTest, AGroupFreedWhileShownIsLetGo)
{
  TSeriesGroup* Group = Chart->SeriesGroups().Add(QStringLiteral("Casts"));
  Group->Add(Point);
  List->SetSeriesGroup(Group);
  ASSERT_EQ(List->SeriesGroup(), Group);
  ASSERT_EQ(List->Count(), 1);
  delete Group;
  EXPECT_EQ(List->SeriesGroup(), nullptr);
  auto* Added = new TLineSeries(Chart.get());
  Chart->AddSeries(Added);
  EXPECT_EQ(List->Count(), 4);
  TEditorChart Other;
  List->SetSeriesGroup(Other.SeriesGroups().Add(QStringLiteral("Elsewhere")));
  EXPECT_EQ(List->SeriesGroup(), nullptr);
  EXPECT_EQ(List->Count(), 4);
}

// Given another chart, the list lets go of the title being typed and of the
// group shown: both belong to the chart before, whose series may go.
TEST_F(ChartListBoxTest, AnotherChartEndsTheTitleEditAndTheGroup)
{
  TSeriesGroup* Group = Chart->SeriesGroups().Add(QStringLiteral("Casts"));
  List->SetSelectedSeries(Point);
  uint16_t Key = VK_F2;
  List->KeyUp(Key, 0);
  ASSERT_NE(List->Editor(), nullptr);
  ASSERT_TRUE(List->Editor()->Visible());
  List->SetSeriesGroup(Group);
  TEditorChart Other;
  List->SetChart(&Other);
  EXPECT_FALSE(List->Editor()->Visible());
  EXPECT_EQ(List->SeriesGroup(), nullptr);
  List->Editor()->SetText(QStringLiteral("Cast 7"));
  QTest::keyClick(List->Editor()->Handle(), Qt::Key_Return);
  EXPECT_EQ(Point->Title(), QStringLiteral("Soundings"));
  List->SetChart(nullptr);
}

TEST_F(ChartListBoxTest, RenameThroughTheInputBoxAndInPlace)
{
  const auto Old = InputQueryExecute;
  String Typed;
  InputQueryExecute = [&](const String& Caption, const String& Prompt, String& Value) {
    EXPECT_EQ(Caption, QStringLiteral("Change Series Title"));
    EXPECT_EQ(Prompt, QStringLiteral("New Series Title:"));
    Value = Typed;
    return true;
  };
  List->SetSelectedSeries(Point);
  Typed = QStringLiteral("Depths");
  EXPECT_TRUE(List->RenameSeries());
  EXPECT_EQ(Point->Title(), QStringLiteral("Depths"));
  // The component name clears the title, so the name shows.
  Typed = QStringLiteral("Series3");
  EXPECT_TRUE(List->RenameSeries());
  EXPECT_EQ(Point->Title(), QString());
  EXPECT_EQ(List->Items()->Strings(2), QStringLiteral("Series3"));
  InputQueryExecute = Old;

  // F2: the editor over the title section; Enter writes the title.
  uint16_t Key = VK_F2;
  List->KeyUp(Key, 0);
  ASSERT_NE(List->Editor(), nullptr);
  EXPECT_TRUE(List->Editor()->Visible());
  EXPECT_EQ(List->Editor()->Left(), List->SectionLeft(3) - 2);
  List->Editor()->SetText(QStringLiteral("Cast 7"));
  QTest::keyClick(List->Editor()->Handle(), Qt::Key_Return);
  EXPECT_FALSE(List->Editor()->Visible());
  EXPECT_EQ(Point->Title(), QStringLiteral("Cast 7"));
  // Esc leaves the title alone.
  List->KeyUp(Key, 0);
  List->Editor()->SetText(QStringLiteral("dropped"));
  QTest::keyClick(List->Editor()->Handle(), Qt::Key_Escape);
  EXPECT_EQ(Point->Title(), QStringLiteral("Cast 7"));
}

// The mirror (the series page's selector) keeps the rows' texts: a title
// changed anywhere (by code, the input box, the title editor) and a name
// given in names mode show there at once, in the row of that series.
TEST_F(ChartListBoxTest, RenamedSeriesShowTheirNewTextInTheMirror)
{
  auto* Combo = new TComboBox(Form.get());
  Combo->SetParent(Form.get());
  Combo->SetVisible(false);
  List->OtherItems = Combo->Items();
  List->SetOtherItemsControl(Combo);
  List->UpdateSeries();
  ASSERT_EQ(Combo->Items()->Count(), 3);
  const auto Old = InputQueryExecute;
  const auto Back = qScopeGuard([&] { InputQueryExecute = Old; });
  String Typed;
  InputQueryExecute = [&](const String&, const String&, String& Value) {
    Value = Typed;
    return true;
  };
  struct TCase {
    const char* What;
    bool Names;
    std::function<void()> Rename;
    const char* Shown;
  };
  const TCase Cases[] = {
      {"title set by code", false, [&] { Point->SetTitle(QStringLiteral("Casts")); }, "Casts"},
      {"title from the input box", false,
       [&] {
         Typed = QStringLiteral("Depths");
         List->RenameSeries();
       },
       "Depths"},
      {"title from the title editor", false,
       [&] {
         uint16_t Key = VK_F2;
         List->KeyUp(Key, 0);
         List->Editor()->SetText(QStringLiteral("Cast 7"));
         QTest::keyClick(List->Editor()->Handle(), Qt::Key_Return);
       },
       "Cast 7"},
      {"name from the input box", true,
       [&] {
         Typed = QStringLiteral("Sounding");
         List->RenameSeries();
       },
       "Sounding"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    List->SetShowSeriesNames(C.Names);
    List->SetSelectedSeries(Point);
    Combo->SetItemIndex(2);
    C.Rename();
    EXPECT_EQ(List->Items()->Strings(2), QString::fromLatin1(C.Shown));
    EXPECT_EQ(Combo->Text(), QString::fromLatin1(C.Shown));
    ASSERT_EQ(Combo->Items()->Count(), 3);
    EXPECT_EQ(Combo->Items()->Strings(2), QString::fromLatin1(C.Shown));
    EXPECT_EQ(Combo->Items()->Objects(2), Point);
  }
}

// A dialog's Close button is often both its default and its cancel button,
// as the chart editor's is: Return and Escape typed in the title editor end
// the title edit only, and never reach that button. On the list itself
// (no edit open) Return still presses it.
TEST_F(ChartListBoxTest, TheTitleEditorKeepsReturnAndEscapeFromTheDialogsButton)
{
  auto* Close = new TButton(Form.get());
  Close->SetParent(Form.get());
  Close->SetBounds(250, 190, 75, 25);
  Close->SetDefault(true);
  Close->SetCancel(true);
  int Clicks = 0;
  Close->OnClick = [&](TObject*) { ++Clicks; };
  List->SetSelectedSeries(Point);
  const struct {
    const char* Typed;
    Qt::Key Ending;
    const char* Title;
  } Edits[] = {{"Cast 7", Qt::Key_Return, "Cast 7"}, {"dropped", Qt::Key_Escape, "Cast 7"}};
  for (const auto& E : Edits) {
    SCOPED_TRACE(E.Typed);
    uint16_t Key = VK_F2;
    List->KeyUp(Key, 0);
    ASSERT_NE(List->Editor(), nullptr);
    ASSERT_TRUE(List->Editor()->Visible());
    List->Editor()->SetText(QString::fromLatin1(E.Typed));
    QTest::keyClick(List->Editor()->Handle(), E.Ending);
    EXPECT_EQ(Clicks, 0) << "the key reached the Close button";
    EXPECT_FALSE(List->Editor()->Visible());
    EXPECT_EQ(Point->Title(), QString::fromLatin1(E.Title));
  }
  QTest::keyClick(List->Handle(), Qt::Key_Return);
  EXPECT_EQ(Clicks, 1);
}

// The keys as a user types them on the list and in its title editor: F2
// opens the editor on the selected row; Up and Down end it writing the
// title, Escape without; Return writes; Delete asks about
// the row's series (a No keeps it); Insert without the gallery does nothing.
TEST_F(ChartListBoxTest, KeysOfTheListAndItsTitleEditorUnderX)
{
  FATHOMIX_UNDER_X();
  std::vector<String> Asked;
  const auto OldAsk = YesNoDialogExecute;
  const auto OldAdd = ZuzAddGalleryHook;
  YesNoDialogExecute = [&](const String& M, int32_t, int32_t) {
    Asked.push_back(M);
    return false;
  };
  ZuzAddGalleryHook = nullptr;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the list on the screen"))
      return;
    const QPoint Title = User.OnMain([&] { return ToQPoint(List->ClientToScreen(At(2, 3))); });
    User.Click(Title);
    if (!User.WaitFor([&] { return List->ItemIndex() == 2 && List->Focused(); }, "row 3 chosen"))
      return;
    // Each editing: the keys before typing, the text typed, the key that
    // ends it and the title after.
    struct TEditing {
      std::vector<const char*> Before;
      const char* Typed;
      const char* End;
      const char* Title;
    };
    const TEditing Editings[] = {{{"ctrl+a"}, "Cast 9", "Up", "Cast 9"},
                                 {{"ctrl+a"}, "dropped", "Escape", "Cast 9"},
                                 {{"End", "BackSpace"}, "8", "Down", "Cast 8"},
                                 {{"End", "BackSpace"}, "0", "Return", "Cast 0"}};
    String Shown = QStringLiteral("Soundings");
    for (const TEditing& E : Editings) {
      SCOPED_TRACE(E.End);
      if (!User.WaitFor([&] { return List->Focused(); }, "the list has the keys"))
        return;
      User.Key(QStringLiteral("F2"));
      if (!User.WaitFor([&] { return List->Editor() && List->Editor()->Visible() && List->Editor()->Focused(); },
                        "the title editor"))
        return;
      EXPECT_EQ(User.OnMain([&] { return List->Editor()->Text(); }), Shown);
      for (const char* Key : E.Before)
        User.Key(QString::fromLatin1(Key));
      User.Type(QString::fromLatin1(E.Typed));
      User.Key(QString::fromLatin1(E.End));
      if (!User.WaitFor([&] { return !List->Editor()->Visible(); }, "the editing ended"))
        return;
      Shown = QString::fromLatin1(E.Title);
      User.OnMain([&] {
        EXPECT_EQ(Point->Title(), Shown);
        EXPECT_EQ(List->Items()->Strings(2), Shown);
      });
    }
    User.WaitFor([&] { return List->Focused(); }, "the list has the keys again");
    User.Key(QStringLiteral("Delete"));
    if (!User.WaitFor([&] { return !Asked.empty(); }, "Delete asks"))
      return;
    User.Key(QStringLiteral("Insert"));
    User.OnMain([&] {
      ASSERT_EQ(Asked.size(), 1u);
      EXPECT_TRUE(Asked[0].contains(QStringLiteral("Cast 0"))) << Asked[0].toStdString();
      EXPECT_EQ(Chart->SeriesCount(), 3) << "a No keeps the series, Insert adds none without the gallery";
      EXPECT_EQ(List->Count(), 3);
    });
  });
  YesNoDialogExecute = OldAsk;
  ZuzAddGalleryHook = OldAdd;
}

// The pointer moved by the user over a row, with no button held: the icon
// shows the hand while the kind may be changed, the colour while the colour
// may be; the check, the title and the empty space below the rows show the
// normal cursor.
TEST_F(ChartListBoxTest, TheHandShowsOverTheIconAndColourThatAnswerUnderX)
{
  FATHOMIX_UNDER_X();
  struct Case {
    const char* Name;
    bool ChangeType, ChangeColor;
    int32_t Section; // -1: below the rows
    TCursor Want;
  };
  const Case Cases[] = {
      {"icon, kind changes", true, true, 0, crHandPoint},     {"check", true, true, 1, crDefault},
      {"colour, colour changes", true, true, 2, crHandPoint}, {"title", true, true, 3, crDefault},
      {"below the rows", true, true, -1, crDefault},          {"icon, kind fixed", false, true, 0, crDefault},
      {"colour, colour fixed", true, false, 2, crDefault},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the list on the screen"))
      return;
    for (const Case& C : Cases) {
      SCOPED_TRACE(C.Name);
      const QPoint Where = User.OnMain([&] {
        List->SetEnableChangeType(C.ChangeType);
        List->SetEnableChangeColor(C.ChangeColor);
        const TPoint P = C.Section >= 0 ? At(1, C.Section) : TPoint{List->SectionLeft(2) + 10, List->Height() - 8};
        return ToQPoint(List->ClientToScreen(P));
      });
      // From a place the cursor differs, so that the move must change it.
      const QPoint Away = User.OnMain([&] {
        const bool Hand = C.Want == crHandPoint;
        return ToQPoint(List->ClientToScreen(Hand ? At(0, 3) : At(0, 0)));
      });
      User.OnMain([&] {
        List->SetEnableChangeType(true);
        List->SetEnableChangeColor(true);
      });
      User.Move(Away);
      User.WaitFor([&] { return List->Cursor() == (C.Want == crHandPoint ? crDefault : crHandPoint); }, "away");
      User.OnMain([&] {
        List->SetEnableChangeType(C.ChangeType);
        List->SetEnableChangeColor(C.ChangeColor);
      });
      User.Move(Where);
      User.WaitFor([&] { return List->Cursor() == C.Want; }, "the cursor over the place");
    }
  });
}

// The sections of row 1 (the bar series) as the user clicks and
// double-clicks them: a click on the check hides the series; a double-click
// on the colour asks a colour and takes it as the series colour, on the
// icon asks the kind, on the title hands the row to the host; and a title
// pressed right after a double-click on it starts no drag until the next
// press.
TEST_F(ChartListBoxTest, ClicksAndDoubleClicksOnEachSectionUnderX)
{
  FATHOMIX_UNDER_X();
  Chart->Bar->SetColorEachPoint(true);
  int32_t Actives = 0, Edited = -1, KindsAsked = 0, Orders = 0;
  List->OnChangeActive = [&](TChartListBox*, TCustomChartSeries*) { ++Actives; };
  List->OnDblClickSeries = [&](TChartListBox*, int32_t Row) { Edited = Row; };
  List->OnChangeOrder = [&](TChartListBox*, TCustomChartSeries*, TCustomChartSeries*) { ++Orders; };
  const auto OldKind = ZuzChangeGalleryHook;
  const auto RestoreKind = qScopeGuard([&] { ZuzChangeGalleryHook = OldKind; });
  ZuzChangeGalleryHook = [&](TComponent*, TChartSeries*& S) {
    ++KindsAsked;
    return FindClassInfo(S->ClassName());
  };
  TColorDialogAnswer Answer(0x336699);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the list on the screen"))
      return;
    const auto Point = [&](int32_t Section) {
      return User.OnMain([&] { return ToQPoint(List->ClientToScreen(At(1, Section))); });
    };
    User.Click(Point(3));
    if (!User.WaitFor([&] { return List->ItemIndex() == 1; }, "row 1 chosen"))
      return;
    User.Click(Point(1));
    if (!User.WaitFor([&] { return !Chart->Bar->Active(); }, "the bar hidden by its check"))
      return;
    User.OnMain([&] { EXPECT_EQ(Actives, 1); });
    User.DoubleClick(Point(2));
    if (!User.WaitFor([&] { return Chart->Bar->SeriesColor() == 0x336699; }, "the colour asked and taken"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Answer.Calls, 1);
      EXPECT_FALSE(Chart->Bar->ColorEachPoint());
      EXPECT_EQ(Actives, 1) << "the colour's clicks touch no check";
    });
    User.DoubleClick(Point(0));
    if (!User.WaitFor([&] { return KindsAsked == 1; }, "the kind asked"))
      return;
    // A double-click on the title whose second press is held and dragged
    // onto row 2: the row goes to the host, and that press drags nothing.
    // The click and the press are two calls of the X tool: a busy machine
    // may take longer between them than the usual double-click time.
    const QPoint Title = Point(3);
    const QPoint Below = User.OnMain([&] { return ToQPoint(List->ClientToScreen(At(2, 3))); });
    const int Interval = User.OnMain([] { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); });
    User.OnMain([] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(5000); });
    const auto RestoreInterval = qScopeGuard(
        [&] { User.OnMain([Interval] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(Interval); }); });
    User.Click(Title);
    User.Press(Title);
    User.Move(Title + QPoint(0, 12));
    User.Move(Below);
    User.Release();
    if (!User.WaitFor([&] { return Edited == 1; }, "the row handed to the host"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Orders, 0);
      EXPECT_EQ(Chart->GetSeries(1), Chart->Bar);
    });
    // The next press on a title drags again: row 2's onto row 1.
    User.Drag(Below, {Below + QPoint(0, -12), Title + QPoint(0, 4)}, Title);
    User.WaitFor([&] { return Orders == 1; }, "the title dragged onto the row above");
  });
}

// Rows 0 to 2 selected, row 0 the current one (row 2 clicked, row 0
// shift-clicked); the user then drags row 2's title onto row 1: the row
// pressed is the one that moves, whatever else stays selected.
TEST_F(ChartListBoxTest, ARowDraggedOutOfASelectionOfSeveralIsTheOneMovedUnderX)
{
  FATHOMIX_UNDER_X();
  TChartSeries* const Line = Chart->Line;
  TChartSeries* const Bar = Chart->Bar;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the list on the screen"))
      return;
    const auto Title = [&](int32_t Row) {
      return User.OnMain([&] { return ToQPoint(List->ClientToScreen(At(Row, 3))); });
    };
    User.Click(Title(2));
    User.ClickHolding(Title(0) + QPoint(40, 0), QStringLiteral("shift"));
    if (!User.WaitFor([&] { return List->SelCount() == 3 && List->ItemIndex() == 0; }, "rows 0 to 2 selected"))
      return;
    const QPoint From = Title(2);
    const QPoint To = Title(1);
    User.Drag(From, {From + QPoint(0, -12), To + QPoint(0, 4)}, To);
    if (!User.WaitFor([&] { return Chart->GetSeries(1) != Bar; }, "the order changed"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Chart->GetSeries(0), Line);
      EXPECT_EQ(Chart->GetSeries(1), Point);
      EXPECT_EQ(Chart->GetSeries(2), Bar);
      EXPECT_EQ(List->SelectedSeries(), Point) << "the dropped row is selected";
    });
  });
}

TEST_F(ChartListBoxTest, MovesAndDragReorderTheChart)
{
  int Orders = 0;
  List->OnChangeOrder = [&](TChartListBox*, TCustomChartSeries*, TCustomChartSeries*) { ++Orders; };
  List->SetSelectedSeries(Chart->Line);
  List->MoveCurrentDown();
  EXPECT_EQ(Chart->GetSeries(1), Chart->Line);
  EXPECT_EQ(List->SelectedSeries(), Chart->Line);
  List->MoveCurrentUp();
  EXPECT_EQ(Chart->GetSeries(0), Chart->Line);
  List->MoveCurrentUp(); // already first
  EXPECT_EQ(Chart->GetSeries(0), Chart->Line);
  EXPECT_EQ(Orders, 2);
  // Dragging the title of row 0 onto row 2.
  List->SetSelectedSeries(Chart->Line);
  const TPoint From = At(0, 3), To = At(2, 3);
  QWidget* View = List->Handle()->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
  ASSERT_NE(View, nullptr);
  QTest::mousePress(View, Qt::LeftButton, {}, QPoint(From.X, From.Y));
  QTest::mouseMove(View, QPoint(From.X, From.Y + 12));
  QTest::mouseMove(View, QPoint(To.X, To.Y));
  PutMouse(To);
  QTest::mouseRelease(View, Qt::LeftButton, {}, QPoint(To.X, To.Y));
  EXPECT_EQ(Chart->GetSeries(2), Chart->Line);
  EXPECT_EQ(Chart->GetSeries(0), Point);
}

TEST_F(ChartListBoxTest, DoubleClicksChangeColourOrKindOnSelectedRowsOnly)
{
  List->ClearSelection();
  List->SetSelected(1, false);
  {
    TColorDialogAnswer Answer(0x336699);
    PutMouse(At(1, 2));
    List->DblClick(); // row 1 is not selected
    EXPECT_EQ(Answer.Calls, 0);
    List->SetSelectedSeries(Chart->Bar);
    List->DblClick();
    EXPECT_EQ(Answer.Calls, 1);
  }
  EXPECT_EQ(Chart->Bar->SeriesColor(), 0x336699);
  // The icon changes the kind through the gallery's hook.
  const auto Old = ZuzChangeGalleryHook;
  int Asked = 0;
  ZuzChangeGalleryHook = [&](TComponent*, TChartSeries*& S) {
    ++Asked;
    ChangeSeriesType(S, FindClassInfo(QStringLiteral("TLineSeries")));
    return FindClassInfo(S->ClassName());
  };
  PutMouse(At(1, 0));
  List->DblClick();
  ZuzChangeGalleryHook = Old;
  EXPECT_EQ(Asked, 1);
  ASSERT_EQ(Chart->SeriesCount(), 3);
  EXPECT_EQ(Chart->GetSeries(1)->ClassName(), QStringLiteral("TLineSeries"));
  EXPECT_EQ(List->Series(1), Chart->GetSeries(1));
  Chart->Bar = nullptr;
  // The title section hands the row to the host.
  int Edited = -1;
  List->OnDblClickSeries = [&](TChartListBox*, int32_t Row) { Edited = Row; };
  PutMouse(At(1, 3));
  List->DblClick();
  EXPECT_EQ(Edited, 1);
}

// The series a dialog asks about (the colour dialog of a double-click on
// its colour, the title box) freed by the program while the dialog waits:
// nothing is written into it. Another series freed meanwhile moves the
// asked one's row up, and the answer still goes to the series asked about.
TEST_F(ChartListBoxTest, ASeriesFreedWhileADialogAsksIsLeftAlone)
{
  enum TAsk { Colour, Title };
  struct Case {
    const char* Name;
    TAsk Ask;
    bool AskedFreed; // else the bar series goes
  };
  const Case Cases[] = {{"colour, the series asked about freed", Colour, true},
                        {"colour, another series freed", Colour, false},
                        {"title, the series asked about freed", Title, true},
                        {"title, another series freed", Title, false}};
  const TColor Answer = 0x336699;
  const auto OldColor = ZuzColorDialog;
  const auto OldInput = InputQueryExecute;
  const auto Restore = qScopeGuard([&] {
    ZuzColorDialog = OldColor;
    InputQueryExecute = OldInput;
  });
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    const auto FreeOne = [&] {
      if (C.AskedFreed) {
        delete Point;
        Point = nullptr;
      } else {
        delete Chart->Bar;
        Chart->Bar = nullptr;
      }
    };
    ZuzColorDialog = [&](TComponent*, TColor& Value, TColorDialogOptions, std::vector<TColor>&) {
      FreeOne();
      Value = Answer;
      return true;
    };
    InputQueryExecute = [&](const String&, const String&, String& Value) {
      FreeOne();
      Value = QStringLiteral("Renamed");
      return true;
    };
    const TColor LineColour = Chart->Line->SeriesColor();
    const TColor BarColour = Chart->Bar->SeriesColor();
    const String LineTitle = Chart->Line->Title();
    const String BarTitle = Chart->Bar->Title();
    List->ClearSelection();
    List->SetSelectedSeries(Point);
    if (C.Ask == Colour) {
      PutMouse(At(2, 2));
      List->DblClick();
    } else {
      EXPECT_EQ(List->RenameSeries(), !C.AskedFreed);
    }
    ASSERT_EQ(Chart->SeriesCount(), 2);
    ASSERT_EQ(List->Count(), 2);
    EXPECT_EQ(Chart->Line->SeriesColor(), LineColour);
    EXPECT_EQ(Chart->Line->Title(), LineTitle);
    if (Chart->Bar) {
      EXPECT_EQ(Chart->Bar->SeriesColor(), BarColour);
      EXPECT_EQ(Chart->Bar->Title(), BarTitle);
    }
    if (Point) {
      EXPECT_EQ(Point->SeriesColor() == Answer, C.Ask == Colour);
      EXPECT_EQ(Point->Title(), C.Ask == Title ? QStringLiteral("Renamed") : QStringLiteral("Soundings"));
      EXPECT_EQ(List->SelectedSeries(), Point);
      EXPECT_EQ(List->Items()->Strings(1), Point->Title());
    }
  }
}

// Delete asks about the selected series; the program frees it, or another
// series, while the question waits: the answer frees the series asked
// about while it lives, and never the one that took its row.
TEST_F(ChartListBoxTest, ASeriesFreedWhileDeleteAsksLeavesTheOthers)
{
  struct Case {
    const char* Name;
    bool MultiSelect;
    bool AskedFreed; // else the line series goes
    bool Answer;     // DeleteSeries' answer
  };
  const Case Cases[] = {{"one row, the series asked about freed", false, true, false},
                        {"one row, another series freed", false, false, true},
                        {"several rows allowed, the series asked about freed", true, true, false},
                        {"several rows allowed, another series freed", true, false, true}};
  const auto Old = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoDialogExecute = Old; });
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    List->SetMultiSelect(C.MultiSelect);
    List->ClearSelection();
    List->SetSelectedSeries(Chart->Bar);
    TChartSeries* Line = Chart->Line;
    YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
      if (C.AskedFreed) {
        delete Chart->Bar;
        Chart->Bar = nullptr;
      } else {
        delete Chart->Line;
        Chart->Line = nullptr;
        Line = nullptr;
      }
      QApplication::processEvents();
      return true;
    };
    EXPECT_EQ(List->DeleteSeries(), C.Answer);
    Chart->Bar = nullptr;
    // Left: the point series, and the line unless the program freed it.
    ASSERT_EQ(Chart->SeriesCount(), Line ? 2 : 1);
    EXPECT_EQ(Chart->GetSeries(Chart->SeriesCount() - 1), Point);
    if (Line) {
      EXPECT_EQ(Chart->GetSeries(0), Line);
    }
    EXPECT_EQ(List->Count(), Chart->SeriesCount());
  }
}

// Two selected series asked about as "(Selected Series)"; while the question
// waits the program adds a series, and the list, filled anew, keeps only
// one row selected. The answer frees both series asked about, and not the
// one added.
TEST_F(ChartListBoxTest, TheSeriesAskedAboutGoEvenWhenTheListIsFilledAnewMeanwhile)
{
  const auto Old = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoDialogExecute = Old; });
  List->ClearSelection();
  List->SetSelected(0, true);
  List->SetSelected(1, true);
  const TChartSeries* First = List->Series(0);
  const TChartSeries* Second = List->Series(1);
  TChartSeries* Added = nullptr;
  YesNoDialogExecute = [&](const String& Message, int32_t, int32_t) {
    EXPECT_EQ(Message, QStringLiteral("Delete (Selected Series) ?"));
    Added = new TLineSeries(Chart.get());
    Chart->AddSeries(Added);
    return true;
  };
  EXPECT_TRUE(List->DeleteSeries());
  ASSERT_NE(Added, nullptr);
  EXPECT_EQ(Chart->SeriesList().IndexOf(const_cast<TChartSeries*>(First)), -1);
  EXPECT_EQ(Chart->SeriesList().IndexOf(const_cast<TChartSeries*>(Second)), -1);
  ASSERT_EQ(Chart->SeriesCount(), 2);
  EXPECT_EQ(Chart->GetSeries(0), Point);
  EXPECT_EQ(Chart->GetSeries(1), Added);
  EXPECT_EQ(List->Count(), 2);
  Chart->Line = nullptr;
  Chart->Bar = nullptr;
}

// Several series changed to the kind the gallery answers: one freed by the
// program while the gallery waits is neither changed nor selected after.
TEST_F(ChartListBoxTest, ASeriesFreedWhileTheKindGalleryWaitsIsNotChanged)
{
  const struct {
    const char* Name;
    bool FreeBar; // else the point series, the last one selected
  } Cases[] = {{"a series between", true}, {"the last series", false}};
  const auto Old = ZuzChangeGalleryHook;
  const auto Restore = qScopeGuard([&] { ZuzChangeGalleryHook = Old; });
  const TClassInfo* BarClass = FindClassInfo(QStringLiteral("TBarSeries"));
  ASSERT_NE(BarClass, nullptr);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    List->SelectAll();
    ZuzChangeGalleryHook = [&](TComponent*, TChartSeries*& S) {
      if (C.FreeBar)
        delete Chart->Bar;
      else
        delete Point;
      ChangeSeriesType(S, BarClass);
      return BarClass;
    };
    List->ChangeTypeSeries(List);
    Chart->Line = nullptr;
    Chart->Bar = nullptr;
    Point = nullptr;
    ASSERT_EQ(Chart->SeriesCount(), 2);
    ASSERT_EQ(List->Count(), 2);
    for (int32_t I = 0; I < 2; ++I) {
      EXPECT_EQ(Chart->GetSeries(I)->ClassName(), QStringLiteral("TBarSeries")) << I;
      EXPECT_EQ(List->Series(I), Chart->GetSeries(I)) << I;
      EXPECT_TRUE(List->Selected(I)) << I;
    }
  }
}

// The list, with the form that holds it, freed by the program while one of
// its dialogs waits: the colour of a double-click on a colour, the kind
// gallery of a double-click on an icon (it changes the first selected
// series itself), the title box, the delete question and the gallery of
// Insert. Each dialog answers as a user who goes on; the answer goes
// nowhere, and nothing of the freed list is read (run under valgrind).
TEST_F(ChartListBoxTest, TheListFreedWhileItsDialogWaitsTakesNoAnswer)
{
  const TClassInfo* BarClass = FindClassInfo(QStringLiteral("TBarSeries"));
  ASSERT_NE(BarClass, nullptr);
  const struct {
    const char* Name;
    std::function<void()> Act;
    int32_t SeriesLeft; // the gallery of Insert adds one
  } Cases[] = {
      {"colour",
       [this] {
         List->SetSelectedSeries(Point);
         PutMouse(At(2, 2));
         List->DblClick();
       },
       3},
      {"kind",
       [this] {
         List->SelectAll();
         PutMouse(At(0, 0));
         List->DblClick();
       },
       3},
      {"title",
       [this] {
         List->SetSelectedSeries(Point);
         List->RenameSeries();
       },
       3},
      {"delete",
       [this] {
         List->SetSelectedSeries(Point);
         uint16_t Key = VK_DELETE;
         List->KeyUp(Key, 0);
       },
       3},
      {"add",
       [this] {
         uint16_t Key = VK_INSERT;
         List->KeyUp(Key, 0);
       },
       4},
  };
  const auto OldColor = ZuzColorDialog;
  const auto OldInput = InputQueryExecute;
  const auto OldYesNo = YesNoDialogExecute;
  const auto OldKind = ZuzChangeGalleryHook;
  const auto OldAdd = ZuzAddGalleryHook;
  const auto Restore = qScopeGuard([&] {
    ZuzColorDialog = OldColor;
    InputQueryExecute = OldInput;
    YesNoDialogExecute = OldYesNo;
    ZuzChangeGalleryHook = OldKind;
    ZuzAddGalleryHook = OldAdd;
  });
  const auto FreeTheList = [this] {
    Form.reset();
    List = nullptr;
  };
  ZuzColorDialog = [&](TComponent*, TColor& Value, TColorDialogOptions, std::vector<TColor>&) {
    FreeTheList();
    Value = 0x336699;
    return true;
  };
  InputQueryExecute = [&](const String&, const String&, String& Value) {
    FreeTheList();
    Value = QStringLiteral("Renamed");
    return true;
  };
  YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
    FreeTheList();
    return true;
  };
  ZuzChangeGalleryHook = [&](TComponent*, TChartSeries*& S) {
    FreeTheList();
    ChangeSeriesType(S, BarClass);
    Chart->Line = nullptr;
    return BarClass;
  };
  ZuzAddGalleryHook = [&](TComponent*, TCustomChart* C, TChartSeries*) {
    FreeTheList();
    return CreateNewSeries(C, C, BarClass);
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    const TColor Colour = Point->SeriesColor();
    C.Act();
    EXPECT_EQ(List, nullptr) << "the dialog did not wait";
    ASSERT_EQ(Chart->SeriesCount(), C.SeriesLeft);
    // Only the first selected series (the line) is the gallery's own to
    // change; the list changes no other.
    EXPECT_EQ(Chart->GetSeries(1), Chart->Bar);
    EXPECT_EQ(Chart->GetSeries(2), Point);
    EXPECT_EQ(Point->ClassName(), QStringLiteral("TPointSeries"));
    EXPECT_EQ(Point->SeriesColor(), Colour);
    EXPECT_EQ(Point->Title(), QStringLiteral("Soundings"));
  }
}

TEST_F(ChartListBoxTest, InsertAddsThroughTheGallery)
{
  const auto Old = ZuzAddGalleryHook;
  ZuzAddGalleryHook = nullptr;
  uint16_t Key = VK_INSERT;
  List->KeyUp(Key, 0); // no gallery: nothing
  EXPECT_EQ(Chart->SeriesCount(), 3);
  ZuzAddGalleryHook = [](TComponent*, TCustomChart* C, TChartSeries* Current) {
    EXPECT_NE(Current, nullptr);
    return CreateNewSeries(C, C, FindClassInfo(QStringLiteral("TBarSeries")));
  };
  List->KeyUp(Key, 0);
  ZuzAddGalleryHook = Old;
  ASSERT_EQ(Chart->SeriesCount(), 4);
  EXPECT_EQ(List->SelectedSeries(), Chart->GetSeries(3));
  EXPECT_EQ(List->SelCount(), 1);
}

} // namespace

TEST_F(ChartListBoxTest, PublishedSettingsAndEvents)
{
  // What a form resource may set on the list, with the defaults it need
  // not write.
  const struct {
    const char* Prop;
    int64_t Default;
  } Cases[] = {{"AllowAddSeries", 1},   {"AllowDeleteSeries", 1}, {"AskDelete", 1},         {"EnableChangeColor", 1},
               {"EnableDragSeries", 1}, {"EnableChangeType", 1},  {"CheckStyle", cbsCheck}, {"FontSeriesColor", 0},
               {"ShowSeriesIcon", 1},   {"ShowActiveCheck", 1},   {"ShowSeriesColor", 1},   {"ShowSeriesTitle", 1},
               {"ShowSeriesNames", 0}};
  for (const auto& C : Cases) {
    const TPropInfo* P = GetPropInfo(List, QString::fromLatin1(C.Prop));
    ASSERT_NE(P, nullptr) << C.Prop;
    EXPECT_TRUE(P->HasDefault) << C.Prop;
    EXPECT_EQ(P->OrdDefault, C.Default) << C.Prop;
    EXPECT_EQ(GetOrdProp(List, P), C.Default) << C.Prop;
  }
  for (const char* Event : {"OnOtherItemsChange", "OnRefresh", "OnChangeActive", "OnChangeColor", "OnChangeOrder",
                            "OnDblClickSeries", "OnRemovedSeries"}) {
    const TPropInfo* P = GetPropInfo(List, QString::fromLatin1(Event));
    ASSERT_NE(P, nullptr) << Event;
    EXPECT_EQ(P->Kind, tkMethod) << Event;
  }
}

TEST_F(ChartListBoxTest, AFormFileNamesTheListedChart)
{
  // The host may bind the list to its chart in its form file.
  const TPropInfo* P = GetPropInfo(List, QStringLiteral("Chart"));
  ASSERT_NE(P, nullptr);
  EXPECT_TRUE(IsStoredProp(List, P) && !IsDefaultPropValue(List, P));
  auto* Other = new TChartListBox(Form.get());
  EXPECT_FALSE(IsStoredProp(Other, P) && !IsDefaultPropValue(Other, P)) << "no chart, nothing written";
  SetObjectProp(Other, P, Chart.get());
  EXPECT_EQ(Other->Chart(), Chart.get());
  EXPECT_EQ(Other->Count(), List->Count()) << "set from a file, the rows follow the chart";
}

// The looks a form file may give the list, each away from its default,
// come back when the form is read, and stay once the list is bound to its
// chart: a radio style too, whose chart's legend shows no check boxes.
TEST_F(ChartListBoxTest, FormFileKeepsTheLooksOnceBoundToTheChart)
{
  ASSERT_FALSE(Chart->Legend()->CheckBoxes());
  const struct {
    const char* Prop;
    int64_t Value;
  } Cases[] = {{"CheckStyle", cbsRadio}, {"FontSeriesColor", 1}, {"ShowSeriesIcon", 0}, {"ShowActiveCheck", 0},
               {"ShowSeriesColor", 0},   {"ShowSeriesTitle", 0}, {"ShowSeriesNames", 1}};
  auto* Written = new TChartListBox(Form.get());
  Written->SetParent(Form.get());
  for (const auto& C : Cases)
    SetOrdProp(Written, GetPropInfo(Written, QString::fromLatin1(C.Prop)), C.Value);
  TMemoryStream Binary;
  WriteComponentToStream(Binary, Written);
  Binary.SetPosition(0);
  auto* Read = new TChartListBox(Form.get());
  Read->SetParent(Form.get());
  ReadComponentFromStream(Binary, Read);
  Read->SetChart(Chart.get());
  Read->UpdateSeries();
  for (const auto& C : Cases)
    EXPECT_EQ(GetOrdProp(Read, GetPropInfo(Read, QString::fromLatin1(C.Prop))), C.Value) << C.Prop;
  EXPECT_EQ(Read->Items()->Strings(2), QStringLiteral("Series3")) << "names shown";
}

TEST_F(ChartListBoxTest, FormFileKeepsTheCommandSwitches)
{
  // A host that turns the commands off in its form file gets them off again
  // when the form is read; switches left on are not written at all.
  const char* Switches[] = {"AllowAddSeries",    "AllowDeleteSeries", "AskDelete",
                            "EnableChangeColor", "EnableDragSeries",  "EnableChangeType"};
  const auto Text = [](TComponent* C) {
    TMemoryStream Binary;
    WriteComponentToStream(Binary, C);
    Binary.SetPosition(0);
    TMemoryStream Out;
    ObjectBinaryToText(Binary, Out);
    return QString::fromUtf8(reinterpret_cast<const char*>(Out.Memory()), static_cast<int>(Out.Size()));
  };
  const String Plain = Text(List);
  for (const char* Name : Switches)
    EXPECT_FALSE(Plain.contains(QString::fromLatin1(Name))) << Name << "\n" << Plain.toStdString();

  for (const char* Name : Switches)
    SetOrdProp(List, GetPropInfo(List, QString::fromLatin1(Name)), 0);
  const String Off = Text(List);
  for (const char* Name : Switches)
    EXPECT_TRUE(Off.contains(QString::fromLatin1(Name) + QStringLiteral(" = False"))) << Name << "\n"
                                                                                      << Off.toStdString();

  TMemoryStream Binary;
  WriteComponentToStream(Binary, List);
  Binary.SetPosition(0);
  auto* Read = new TChartListBox(Form.get());
  ReadComponentFromStream(Binary, Read);
  EXPECT_FALSE(Read->AllowAddSeries());
  EXPECT_FALSE(Read->AllowDeleteSeries());
  EXPECT_FALSE(Read->AskDelete());
  EXPECT_FALSE(Read->EnableChangeColor());
  EXPECT_FALSE(Read->EnableDragSeries());
  EXPECT_FALSE(Read->EnableChangeType());
}

// The in-place editor closes, writing nothing, when the series it edits
// goes (freed by other code, or with its chart) while it is open: Enter or
// the next press on the list would otherwise write into a freed series.
TEST_F(ChartListBoxTest, TheTitleEditorLetsGoOfASeriesThatGoes)
{
  const std::function<void()> Removals[] = {
      [this] { delete Point; },
      [this] { Chart.reset(); },
  };
  for (const auto& Remove : Removals) {
    if (!Point) {
      Point = new TPointSeries(Chart.get());
      Chart->AddSeries(Point);
    }
    List->SetSelectedSeries(Point);
    uint16_t Key = VK_F2;
    List->KeyUp(Key, 0);
    ASSERT_TRUE(List->Editor()->Visible());
    List->Editor()->SetText(QStringLiteral("never written"));
    Remove();
    EXPECT_FALSE(List->Editor()->Visible());
    QTest::keyClick(List->Editor()->Handle(), Qt::Key_Return);
    QTest::mouseClick(List->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
    Point = nullptr;
  }
}
