// The contour series page on the series page over a real chart, driven as
// a user drives it.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SmoothPoints.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include "rtl/StringList.h"

namespace {

class ContourPageTest : public SeriesPageTest {
protected:
  void SetUp() override
  {
    SeriesPageTest::SetUp();
    Contour = new TContourSeries(Chart.get());
    Contour->SetName(QStringLiteral("Depths"));
    Chart->AddSeries(Contour);
    Contour->FillSampleValues(8);
    Page->CBSeries->AddObject(Contour->Name(), Contour);
  }
  TContourSeriesEditor* OpenContour()
  {
    Open(Contour);
    return FormatEditor<TContourSeriesEditor>();
  }
  TContourSeries* Contour = nullptr;
};

TEST_F(ContourPageTest, OptionsAndMarksWriteTheSeries)
{
  Contour->ContourMarks()->SetAtSegments(false);
  Contour->Smoothing()->SetInterpolate(false);
  auto* E = OpenContour();
  ASSERT_NE(E, nullptr);
  const std::vector<TEditorRow<TContourSeriesEditor, TContourSeries>> Rows = {
      {"smooth", [](auto& P) { ToggleCheck(P.CBSmooth); }, [](auto& S) { return S.Smoothing()->Active(); }},
      {"interpolate", [](auto& P) { ToggleCheck(P.CBInterpolate); },
       [](auto& S) { return S.Smoothing()->Interpolate(); }},
      {"filled", [](auto& P) { ToggleCheck(P.CBFill); }, [](auto& S) { return S.Filled(); }},
      {"transparency", [](auto& P) { P.TBTransp->SetPosition(35); }, [](auto& S) { return S.Transparency() == 35; }},
      {"at segments", [](auto& P) { ToggleCheck(P.CBMarksSegments); },
       [](auto& S) { return S.ContourMarks()->AtSegments(); }},
      {"density", [](auto& P) { TypeText(P.Edit1, QStringLiteral("7")); },
       [](auto& S) { return S.ContourMarks()->Density() == 7; }},
      {"margin", [](auto& P) { TypeText(P.Edit2, QStringLiteral("-20")); },
       [](auto& S) { return S.ContourMarks()->Margin() == -20; }},
      {"levels position", [](auto& P) { ToggleCheck(P.CBYPosLevel); }, [](auto& S) { return S.YPositionLevel(); }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Input(*E);
    EXPECT_TRUE(R.Holds(*Contour));
  }
  EXPECT_TRUE(E->CBInterpolate->Enabled());
  EXPECT_FALSE(E->SEYPos->Enabled());
  const bool WasColorLevel = Contour->ContourMarks()->ColorLevel();
  ToggleCheck(E->CBMarksColor);
  EXPECT_NE(Contour->ContourMarks()->ColorLevel(), WasColorLevel);
  EXPECT_EQ(E->BMarksColor->Enabled(), !Contour->ContourMarks()->ColorLevel());
}

TEST_F(ContourPageTest, AutomaticLevelsGateNumberAndColourEach)
{
  auto* E = OpenContour();
  ASSERT_TRUE(Contour->AutomaticLevels());
  EXPECT_TRUE(E->SENum->Enabled());
  ToggleCheck(E->CBAutoLevels);
  EXPECT_FALSE(Contour->AutomaticLevels());
  EXPECT_FALSE(E->SENum->Enabled());
  EXPECT_FALSE(E->CBColorEach->Enabled());
  ToggleCheck(E->CBAutoLevels);
  EXPECT_TRUE(E->SENum->Enabled());
}

TEST_F(ContourPageTest, RaisingTheNumberRecreatesTheLevels)
{
  auto* E = OpenContour();
  ASSERT_EQ(Contour->NumLevels(), 10);
  TypeText(E->SENum, QStringLiteral("12"));
  EXPECT_EQ(Contour->NumLevels(), 12);
  EXPECT_EQ(Contour->Levels()->Count(), 12);
  EXPECT_EQ(E->UDLevel->Max(), 11);
  TypeText(E->ELevel, QStringLiteral("11"));
  EXPECT_EQ(E->Level(), Contour->Levels()->Get(11));
  EXPECT_EQ(E->EValue->Text(), FormatFloat(QStringLiteral("0.###"), Contour->Levels()->Get(11)->UpToValue()));
  E->SBAdd->Click();
  EXPECT_EQ(Contour->NumLevels(), 13);
}

TEST_F(ContourPageTest, EmptyLevelColour)
{
  auto* E = OpenContour();
  TypeText(E->ELevel, QStringLiteral("2"));
  TContourLevel* L = Contour->Levels()->Get(2);
  ToggleCheck(E->CBEmpty);
  EXPECT_EQ(L->Color(), clNone);
  EXPECT_EQ(E->SHColor->Color(), clNone);
  ToggleCheck(E->CBEmpty);
  EXPECT_EQ(L->Color(), clDefault);
  EXPECT_EQ(E->SHColor->Color(), Chart->GetDefaultColor(2));
}

// What the swatch shows on the screen, not only its Color: the level's
// colour, then nothing of it once the level is empty (the group's own
// background shows through), then the chart's colour for the index again.
TEST_F(ContourPageTest, TheSwatchOfAnEmptyLevelShowsNoColour)
{
  auto* E = OpenContour();
  OpenTab(E->TabLevels);
  TypeText(E->ELevel, QStringLiteral("2"));
  const auto Middle = [&] {
    QWidget* W = E->SHColor->Handle();
    return W->grab().toImage().pixelColor(W->width() / 2, W->height() / 2);
  };
  const QColor Background = E->GroupLevel->Handle()->palette().color(QPalette::Window);
  const QColor Level = ToQColor(Chart->GetDefaultColor(2));
  ASSERT_NE(Background, Level);
  EXPECT_EQ(Level, Middle());
  ToggleCheck(E->CBEmpty);
  ASSERT_EQ(clNone, E->SHColor->Color());
  EXPECT_EQ(Background, Middle());
  ToggleCheck(E->CBEmpty);
  EXPECT_EQ(Level, Middle());
}

TEST_F(ContourPageTest, LevelColourFollowsIntoItsOwnPen)
{
  auto* E = OpenContour();
  TContourLevel* L = E->Level();
  ASSERT_NE(L, nullptr);
  ToggleCheck(E->cbDefaultPen);
  EXPECT_FALSE(L->DefaultPen());
  EXPECT_TRUE(E->BLevelPen->Enabled());
  {
    TColorDialogAnswer Answer(0x00AA00);
    E->LevelColorClick();
  }
  EXPECT_EQ(L->Color(), TColor(0x00AA00));
  EXPECT_EQ(L->Pen()->Color(), TColor(0x00AA00));
  EXPECT_EQ(E->SHColor->Color(), TColor(0x00AA00));
  ToggleCheck(E->cbDefaultPen);
  EXPECT_TRUE(L->DefaultPen());
  EXPECT_FALSE(E->BLevelPen->Enabled());
}

// The level's value follows its edit at each change; a text that is no
// number is reported through the application's handler and the level keeps
// its value.
TEST_F(ContourPageTest, UpToValueFollowsItsEdit)
{
  auto* E = OpenContour();
  TContourLevel* L = E->Level();
  const double Old = L->UpToValue();
  ExpectEditFollowsItsText(
      E->EValue, {{"-", Old, true}, {"42.5", 42.5, false}, {"deep", 42.5, true}, {"", 42.5, true}, {"-3", -3, false}},
      [&] { return L->UpToValue(); });
  // A level edited by hand turns automatic levels off, and the box shows it.
  EXPECT_EQ(E->CBAutoLevels->Checked(), Contour->AutomaticLevels());
}

// Ticking "Empty" on a level drawn with the series' pen gives the level a
// pen of its own in no colour, so that its line is not drawn in the
// series' colour.
TEST_F(ContourPageTest, EmptyLevelPenTakesTheLevelsColour)
{
  auto* E = OpenContour();
  TContourLevel* L = E->Level();
  ASSERT_TRUE(L->DefaultPen());
  ToggleCheck(E->CBEmpty);
  EXPECT_EQ(L->Color(), clNone);
  EXPECT_FALSE(L->DefaultPen());
  EXPECT_EQ(L->Pen()->Color(), clNone);
  ToggleCheck(E->CBEmpty);
  EXPECT_EQ(L->Pen()->Color(), clDefault);
}

// The pen "Empty" gives the level and the automatic levels its colour
// switched off show on the page at once: "Default" no longer ticked, the
// pen button on the new pen, "Automatic" off with the count it gates.
TEST_F(ContourPageTest, EmptyShowsTheLevelsOwnPenAndAutomaticOff)
{
  auto* E = OpenContour();
  TContourLevel* L = E->Level();
  ASSERT_TRUE(L->DefaultPen());
  ASSERT_TRUE(E->cbDefaultPen->Checked());
  ASSERT_TRUE(E->CBAutoLevels->Checked());
  ToggleCheck(E->CBEmpty);
  ASSERT_FALSE(L->DefaultPen());
  EXPECT_FALSE(Contour->AutomaticLevels());
  EXPECT_FALSE(E->cbDefaultPen->Checked());
  EXPECT_TRUE(E->BLevelPen->Enabled());
  EXPECT_EQ(L->Pen(), E->BLevelPen->GetPen());
  EXPECT_FALSE(E->CBAutoLevels->Checked());
  EXPECT_FALSE(E->SENum->Enabled());
  EXPECT_FALSE(E->CBColorEach->Enabled());
}

// A value typed key by key is written whole and the edit keeps what was
// typed.
TEST_F(ContourPageTest, UpToValueTypedKeyByKey)
{
  auto* E = OpenContour();
  TypeText(E->ELevel, QStringLiteral("3"));
  TContourLevel* L = E->Level();
  ASSERT_TRUE(Contour->AutomaticLevels());
  TypeIntoEdit(E->EValue, QStringLiteral("12.3456"));
  EXPECT_EQ(L->UpToValue(), 12.3456);
  EXPECT_EQ(E->EValue->Text(), QStringLiteral("12.3456"));
  EXPECT_FALSE(Contour->AutomaticLevels());
  EXPECT_FALSE(E->CBAutoLevels->Checked());
  EXPECT_FALSE(E->SENum->Enabled());
  EXPECT_FALSE(E->CBColorEach->Enabled());
}

// The level's pen confirmed with OK gives the level the pen's colour; a
// cancelled pen editor changes nothing.
TEST_F(ContourPageTest, LevelPenColourBecomesTheLevelsColour)
{
  auto* E = OpenContour();
  TContourLevel* L = E->Level();
  ToggleCheck(E->cbDefaultPen);
  ASSERT_TRUE(E->BLevelPen->Enabled());
  const auto Old = ZuzShowModalDialog;
  TModalResult Answer = mrCancel;
  ZuzShowModalDialog = [&](TForm*) {
    L->Pen()->SetColor(0x0000C0);
    return Answer;
  };
  const TColor Before = L->Color();
  E->BLevelPen->Click();
  EXPECT_EQ(Before, L->Color());
  Answer = mrOk;
  E->BLevelPen->Click();
  ZuzShowModalDialog = Old;
  EXPECT_EQ(TColor(0x0000C0), L->Color());
  EXPECT_EQ(TColor(0x0000C0), E->SHColor->Color());
  EXPECT_FALSE(E->cbDefaultPen->Checked());
}

// The level's pen confirmed with a colour of its own: what the level's
// colour changed shows at once. The level is no longer empty, and the
// series, whose levels are no longer all its own making, no longer
// automatic: "Automatic" unticked, the number and "Color Each" disabled.
TEST_F(ContourPageTest, LevelPenColourShowsInEmptyAndAutomatic)
{
  struct TCase {
    const char* Name;
    // Gives the level a pen of its own, as the user does.
    std::function<void(TContourSeriesEditor&)> OwnPen;
  };
  const TCase Cases[] = {
      {"pen of its own", [](TContourSeriesEditor& P) { ToggleCheck(P.cbDefaultPen); }},
      {"empty level", [](TContourSeriesEditor& P) { ToggleCheck(P.CBEmpty); }},
  };
  const auto Old = ZuzShowModalDialog;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* E = OpenContour();
    // Automatic again after the case before, as the user makes it.
    E->CBAutoLevels->SetChecked(false);
    E->CBAutoLevels->SetChecked(true);
    ASSERT_TRUE(Contour->AutomaticLevels());
    TContourLevel* L = E->Level();
    C.OwnPen(*E);
    ASSERT_TRUE(E->BLevelPen->Enabled());
    ZuzShowModalDialog = [&](TForm*) {
      L->Pen()->SetColor(0x0000C0);
      return mrOk;
    };
    E->BLevelPen->Click();
    ZuzShowModalDialog = Old;
    EXPECT_EQ(TColor(0x0000C0), L->Color());
    EXPECT_FALSE(E->CBEmpty->Checked());
    EXPECT_EQ(E->CBAutoLevels->Checked(), Contour->AutomaticLevels());
    EXPECT_FALSE(E->CBAutoLevels->Checked());
    EXPECT_FALSE(E->SENum->Enabled());
    EXPECT_FALSE(E->CBColorEach->Enabled());
  }
}

// The program frees the level whose own pen the level pen button shows
// (recreating the automatic levels, deleting the level): the button is
// unlinked and addresses no level, on repaint or click; a level that
// stays keeps its button.
TEST_F(ContourPageTest, TheLevelPenButtonLetsGoOfALevelTheProgramFrees)
{
  struct TCase {
    const char* Name;
    std::function<void(TContourSeries*)> Change;
    bool Stays; // the shown level is not freed
  };
  const TCase Cases[] = {
      {"the number of levels set", [](TContourSeries* C) { C->SetNumLevels(5); }, false},
      {"automatic levels switched on again",
       [](TContourSeries* C) {
         C->SetAutomaticLevels(false);
         C->SetAutomaticLevels(true);
       },
       false},
      {"the shown level deleted", [](TContourSeries* C) { C->Levels()->Delete(0); }, false},
      {"another level deleted", [](TContourSeries* C) { C->Levels()->Delete(3); }, true},
  };
  auto* E = OpenContour();
  const auto Old = ZuzShowModalDialog;
  int32_t Opened = 0;
  ZuzShowModalDialog = [&](TForm*) {
    ++Opened;
    return mrCancel;
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Contour->SetNumLevels(10);
    Contour->CreateAutoLevels();
    E->Hide();
    E->Show();
    ASSERT_GT(Contour->Levels()->Count(), 3);
    ToggleCheck(E->cbDefaultPen);
    TContourLevel* Shown = E->Level();
    ASSERT_NE(Shown, nullptr);
    TZuzPen* Pen = Shown->Pen();
    ASSERT_EQ(E->BLevelPen->GetPen(), Pen);
    C.Change(Contour);
    if (C.Stays) {
      EXPECT_EQ(E->BLevelPen->GetPen(), Pen);
      EXPECT_TRUE(E->BLevelPen->Enabled());
      continue;
    }
    EXPECT_EQ(E->BLevelPen->GetPen(), nullptr);
    EXPECT_FALSE(E->BLevelPen->Enabled());
    (void)E->Handle()->grab();
    Opened = 0;
    E->BLevelPen->Click();
    EXPECT_EQ(Opened, 0) << "no pen editor on a freed level's pen";
  }
  ZuzShowModalDialog = Old;
}

// Digits typed at the end of a level's value are kept in the edit, also
// when the first change that alters the value turns automatic levels off.
TEST_F(ContourPageTest, DigitsAddedToAValueAreKept)
{
  auto* E = OpenContour();
  TypeText(E->ELevel, QStringLiteral("2"));
  TContourLevel* L = E->Level();
  ASSERT_TRUE(Contour->AutomaticLevels());
  const QString Shown = E->EValue->Text();
  ASSERT_TRUE(Shown.contains(FormatSettings.DecimalSeparator)) << Shown.toStdString();
  QWidget* W = E->EValue->Handle();
  W->setFocus();
  QTest::keyClick(W, Qt::Key_End);
  QTest::keyClicks(W, QStringLiteral("00001"));
  EXPECT_EQ(E->EValue->Text(), Shown + QStringLiteral("00001"));
  EXPECT_EQ(L->UpToValue(), StrToFloat(Shown + QStringLiteral("00001")));
  EXPECT_FALSE(Contour->AutomaticLevels());
  EXPECT_FALSE(E->CBAutoLevels->Checked());
  EXPECT_FALSE(E->SENum->Enabled());
  EXPECT_FALSE(E->CBColorEach->Enabled());
}

// Counts typed past either end of their range write the bound; "+" stops
// at the top; the scroll bar moves the level shown.
TEST_F(ContourPageTest, TypedCountsStayInTheirRanges)
{
  auto* E = OpenContour();
  ExpectTypedCounts({
      {"number below", E->SENum, "0", [this] { return Contour->NumLevels(); }, 1},
      {"number above", E->SENum, "200", [this] { return Contour->NumLevels(); }, 150},
      {"number no number", E->SENum, "lots", [this] { return Contour->NumLevels(); }, 150},
      {"density below", E->Edit1, "0", [this] { return Contour->ContourMarks()->Density(); }, 1},
      {"density above", E->Edit1, "1001", [this] { return Contour->ContourMarks()->Density(); }, 1000},
      {"margin below", E->Edit2, "-101", [this] { return Contour->ContourMarks()->Margin(); }, -100},
      {"margin above", E->Edit2, "10001", [this] { return Contour->ContourMarks()->Margin(); }, 10000},
  });
  E->SBAdd->Click();
  EXPECT_EQ(150, Contour->NumLevels());
  EXPECT_EQ(149, E->UDLevel->Max());
  E->SBLevel->SetPosition(140);
  EXPECT_EQ(140, E->UDLevel->Position());
  EXPECT_EQ(E->Level(), Contour->Levels()->Get(140));
  TypeIntoEdit(E->ELevel, QStringLiteral("500"));
  EXPECT_EQ(149, E->UDLevel->Position());
  EXPECT_EQ(149, E->SBLevel->Position());
}

// The series freed while its page is open on its own: the page forgets it.
TEST_F(ContourPageTest, AFreedSeriesIsForgotten)
{
  auto* E = new TContourSeriesEditor(Host->Form());
  AddFormTo(E, Host->AddClientPage(), Contour);
  delete Contour;
  Contour = nullptr;
  EXPECT_EQ(nullptr, E->Contour);
  EXPECT_EQ(nullptr, E->BMarksColor->Instance);
  EXPECT_EQ(0, E->TabPointer->ControlCount());
  ToggleCheck(E->CBColorEach);
  ToggleCheck(E->CBAutoLevels);
  TypeIntoEdit(E->SENum, QStringLiteral("4"));
  E->SBAdd->Click();
  ToggleCheck(E->CBEmpty);
  TypeIntoEdit(E->EValue, QStringLiteral("4"));
  TypeIntoEdit(E->EText, QStringLiteral("x"));
  ToggleCheck(E->cbDefaultPen);
  ToggleCheck(E->CBFill);
  TypeIntoEdit(E->SEYPos, QStringLiteral("4"));
  ToggleCheck(E->CBBottom);
  E->LevelColorClick();
  for (int32_t I = 0; I < E->PageControl1->PageCount(); ++I)
    E->PageControl1->ClickTab(I);
  EXPECT_EQ(nullptr, E->Contour);
}

// Shown with no series after a smoothed one, "Interpolate" is offered as
// designed (disabled), not as that series' smoothing had it.
TEST_F(ContourPageTest, ShownWithNoSeriesInterpolateIsOfferedAsDesigned)
{
  Contour->Smoothing()->SetActive(true);
  auto* E = new TContourSeriesEditor(Host->Form());
  AddFormTo(E, Host->AddClientPage(), Contour);
  ASSERT_TRUE(E->CBInterpolate->Enabled());
  ShowPageAgainFor(E, nullptr);
  EXPECT_FALSE(E->CBInterpolate->Enabled());
}

// Shown again for another series, every tab edits that series: the pointer
// and pen pages of the earlier one go, also when it is freed afterwards.
TEST_F(ContourPageTest, ShownForAnotherSeriesEditsThatOne)
{
  auto* E = new TContourSeriesEditor(Host->Form());
  AddFormTo(E, Host->AddClientPage(), Contour);
  for (TTabSheet* Tab : {E->TabBorder, E->TabFrame, E->TabCellsBorder})
    E->PageControl1->ClickTab(Tab->PageIndex());
  auto* Other = new TContourSeries(Chart.get());
  Chart->AddSeries(Other);
  Other->FillSampleValues(5);
  E->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Other)));
  E->FormShow();
  delete Contour;
  Contour = nullptr;
  EXPECT_EQ(Other, E->Contour);
  auto* Colours = dynamic_cast<TGrid3DSeriesEditor*>(E->Grid3DForm);
  ASSERT_NE(nullptr, Colours);
  EXPECT_EQ(Other, Colours->Grid3D);
  ASSERT_EQ(1, E->TabPointer->ControlCount());
  auto* PointerPage = dynamic_cast<TSeriesPointerEditor*>(E->TabPointer->Controls(0));
  ASSERT_NE(nullptr, PointerPage);
  EXPECT_EQ(Other->Pointer(), PointerPage->ThePointer);
  const std::pair<TTabSheet*, TPen*> Pens[] = {
      {E->TabBorder, Other->Pen()}, {E->TabFrame, Other->Frame()}, {E->TabCellsBorder, Other->CellPen()}};
  for (const auto& [Tab, Pen] : Pens) {
    SCOPED_TRACE(Tab->Caption().toStdString());
    E->PageControl1->ClickTab(0);
    E->PageControl1->ClickTab(Tab->PageIndex());
    ASSERT_EQ(1, Tab->ControlCount());
    auto* PenPage = dynamic_cast<TPenDialog*>(Tab->Controls(0));
    ASSERT_NE(nullptr, PenPage);
    EXPECT_EQ(Pen, PenPage->ThePen);
  }
}

// Levels of the series' own, shown one by one: each control loads the
// level as it is; with no level at all the level controls are off and the
// pen button addresses none.
TEST_F(ContourPageTest, OwnLevelsLoadIntoTheLevelControls)
{
  Contour->SetAutomaticLevels(false);
  Contour->Levels()->Clear();
  Contour->Levels()->AddLevel(1.23456, clNone);
  TContourLevel* Red = Contour->Levels()->AddLevel(-2.5, clRed);
  Red->SetText(QStringLiteral("deep"));
  Red->Pen()->SetColor(clBlue);
  auto* E = OpenContour();
  EXPECT_FALSE(E->SENum->Enabled());
  EXPECT_FALSE(E->CBColorEach->Enabled());
  EXPECT_EQ(1, E->UDLevel->Max());
  EXPECT_EQ(1, E->SBLevel->Max());
  const QString Sep = FormatSettings.DecimalSeparator;
  struct TRow {
    const char* Index;
    TColor Shape;
    bool Empty;
    QString Value;
    QString Text;
    bool DefaultPen;
  };
  const TRow Rows[] = {
      {"0", clNone, true, QStringLiteral("1") + Sep + QStringLiteral("235"), QString(), true},
      {"1", clRed, false, QStringLiteral("-2") + Sep + QStringLiteral("5"), QStringLiteral("deep"), false},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Index);
    TypeText(E->ELevel, QString::fromLatin1(R.Index));
    TContourLevel* L = E->Level();
    ASSERT_NE(nullptr, L);
    EXPECT_EQ(R.Shape, E->SHColor->Color());
    EXPECT_EQ(R.Empty, E->CBEmpty->Checked());
    EXPECT_EQ(R.Value, E->EValue->Text());
    EXPECT_EQ(R.Text, E->EText->Text());
    EXPECT_EQ(R.DefaultPen, E->cbDefaultPen->Checked());
    EXPECT_EQ(!R.DefaultPen, E->BLevelPen->Enabled());
    EXPECT_EQ(R.DefaultPen ? nullptr : L->Pen(), E->BLevelPen->GetPen());
    EXPECT_EQ(L->Index(), E->SBLevel->Position());
    // Loading wrote nothing back.
    EXPECT_EQ(R.DefaultPen, L->DefaultPen());
    EXPECT_FALSE(Contour->AutomaticLevels());
  }
  EXPECT_EQ(clBlue, Red->Pen()->Color());
  Contour->Levels()->Clear();
  E->FormShow();
  EXPECT_EQ(nullptr, E->Level());
  for (TControl* C : std::initializer_list<TControl*>{E->ELevel, E->UDLevel, E->EValue, E->BLevelPen, E->cbDefaultPen,
                                                      E->SHColor, E->SBLevel, E->EText})
    EXPECT_FALSE(C->Enabled()) << C->Name().toStdString();
  EXPECT_EQ(nullptr, E->BLevelPen->GetPen());
}

// With no level to show (the levels cleared by the program while the page
// shows them or before it is shown again, the page shown for a series
// without levels or for none), the level group shows what it
// shows opened on a series without levels: no colour, value, text or
// segment count of a level that is gone or of the series let go of.
TEST_F(ContourPageTest, NoLevelLeftShowsNoneOfTheLevelGone)
{
  const auto LevelGroup = [](TContourSeriesEditor* E) {
    return QStringList{QString::number(E->SHColor->Color()), QString::number(E->CBEmpty->Checked()), E->EValue->Text(),
                       E->EText->Text(), E->LSegmentCount->Caption()};
  };
  TEditorChart OtherChart;
  auto* Bare = new TContourSeries(&OtherChart);
  OtherChart.AddSeries(Bare);
  Bare->SetAutomaticLevels(false);
  QStringList Expected;
  {
    auto* Fresh = new TContourSeriesEditor(Host->Form());
    AddFormTo(Fresh, Host->AddClientPage(), Bare);
    ASSERT_EQ(nullptr, Fresh->Level());
    Expected = LevelGroup(Fresh);
    delete Fresh;
  }
  enum class TWay { LevelsClearedWhileShown, LevelsCleared, ShownWithNone, ShownForOneWithout };
  for (const TWay Way :
       {TWay::LevelsClearedWhileShown, TWay::LevelsCleared, TWay::ShownWithNone, TWay::ShownForOneWithout}) {
    SCOPED_TRACE(static_cast<int>(Way));
    auto* Own = new TContourSeries(Chart.get());
    Chart->AddSeries(Own);
    Own->FillSampleValues(8);
    Own->SetAutomaticLevels(false);
    Own->Levels()->Clear();
    TContourLevel* Deep = Own->Levels()->AddLevel(-2.5, clRed);
    Deep->SetText(QStringLiteral("deep"));
    auto* E = new TContourSeriesEditor(Host->Form());
    AddFormTo(E, Host->AddClientPage(), Own);
    ASSERT_EQ(Deep, E->Level());
    ASSERT_NE(Expected, LevelGroup(E));
    switch (Way) {
    case TWay::LevelsClearedWhileShown:
      Own->Levels()->Clear();
      QTest::qWait(5);
      break;
    case TWay::LevelsCleared:
      Own->Levels()->Clear();
      ShowPageAgainFor(E, Own);
      break;
    case TWay::ShownWithNone:
      ShowPageAgainFor(E, nullptr);
      break;
    case TWay::ShownForOneWithout:
      ShowPageAgainFor(E, Bare);
      break;
    }
    EXPECT_EQ(nullptr, E->Level());
    EXPECT_EQ(Expected, LevelGroup(E));
    delete E;
    delete Own;
  }
}

// The text typed for a level is that level's, key by key; the level next
// to it keeps its own.
TEST_F(ContourPageTest, TextFollowsItsEdit)
{
  auto* E = OpenContour();
  TypeText(E->ELevel, QStringLiteral("3"));
  const String Before = Contour->Levels()->Get(4)->Text();
  TypeIntoEdit(E->EText, QStringLiteral("shelf"));
  EXPECT_EQ(QStringLiteral("shelf"), Contour->Levels()->Get(3)->Text());
  EXPECT_EQ(Before, Contour->Levels()->Get(4)->Text());
}

TEST_F(ContourPageTest, AtBottom)
{
  auto* E = OpenContour();
  OpenTab(E->TabPosition);
  TypeText(E->SEYPos, QStringLiteral("1000"));
  EXPECT_FALSE(E->CBBottom->Checked());
  ASSERT_TRUE(E->CBBottom->Enabled());
  ToggleCheck(E->CBBottom);
  EXPECT_EQ(Contour->YPosition(), Contour->MinYValue());
  EXPECT_TRUE(E->CBBottom->Checked());
  EXPECT_FALSE(E->CBBottom->Enabled());
  TypeText(E->SEYPos, QStringLiteral("1000"));
  EXPECT_EQ(Contour->YPosition(), 1000);
  EXPECT_FALSE(E->CBBottom->Checked());
  EXPECT_TRUE(E->CBBottom->Enabled());
  TypeText(E->SEYPos, QStringLiteral("x"));
  EXPECT_EQ(Contour->YPosition(), 1000);
}

TEST_F(ContourPageTest, OneGrid3DTabAlsoWhenShownAgain)
{
  OpenContour();
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
  Open(Kind("TLineSeries"));
  OpenContour();
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
}

TEST_F(ContourPageTest, PenTabsBuiltOnFirstVisit)
{
  auto* E = OpenContour();
  for (TTabSheet* Tab : {E->TabBorder, E->TabFrame, E->TabCellsBorder}) {
    E->PageControl1->ClickTab(Tab->TabIndex());
    EXPECT_GT(Tab->ControlCount(), 0) << Tab->Caption().toStdString();
  }
}

class ContourPageGolden : public ContourPageTest {
protected:
  void SetUp() override
  {
    Look = std::make_unique<TGoldenLook>();
    ContourPageTest::SetUp();
  }
  void TearDown() override
  {
    ContourPageTest::TearDown();
    Look.reset();
  }
  std::unique_ptr<TGoldenLook> Look;
};

TEST_F(ContourPageGolden, LevelsTab)
{
  auto* E = OpenContour();
  E->PageControl1->ClickTab(E->TabLevels->TabIndex());
  TypeText(E->ELevel, QStringLiteral("3"));
  QApplication::processEvents();
  const QImage Shot = E->TabLevels->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("contour_page_levels"), 24, 400);
}

} // namespace
