// The axis page on a real chart: the axis list with custom axes and
// sub-axes, the Scales and Position tabs writing the axis (and the chart
// painting differently after), the axis' refusals reaching the caller,
// and a golden picture of the page.
#include "EditorTestSupport.h"

#include "chart/core/AxisItems.h"
#include "chart/core/AxisLabels.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzUnits.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/series/LineSeries.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>

namespace {

class AxisEditor : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(640, 360);
    Open(Chart->LeftAxis());
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  void Open(TChartAxis* Axis)
  {
    TPanel* Parent = Host->AddClientPage();
    Page = new TFormZuzAxis(Parent, Axis);
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent);
    Page->PageAxisChange();
  }
  QStringList AxisTexts() const
  {
    QStringList Texts;
    for (int32_t I = 0; I < Page->LBAxes->Count(); ++I)
      Texts << Page->LBAxes->Items()->Strings(I);
    return Texts;
  }
  void ShowPosition() { Page->PageAxis->ClickTab(Page->TabPositions->TabIndex()); }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzAxis* Page = nullptr;
};

TEST_F(AxisEditor, AxisNamesOfAChart)
{
  TChartAxis::Create(Chart.get());
  TChartAxis::Create(Chart.get());
  ASSERT_EQ(Chart->Axes().Count(), 8);
  struct Case {
    const char* Name;
    bool WithDepth, WithAll;
    QStringList Texts;
  };
  const QStringList Sides = {QStringLiteral("Left Axis"), QStringLiteral("Right Axis"), QStringLiteral("Top Axis"),
                             QStringLiteral("Bottom Axis")};
  const QStringList Depth = {QStringLiteral("Depth Right"), QStringLiteral("Depth Top")};
  const QStringList Custom = {QStringLiteral("Custom 0"), QStringLiteral("Custom 1")};
  const Case Cases[] = {
      {"with depth", true, false, Sides + Depth + Custom},
      {"without depth", false, false, Sides + Custom},
      {"with all", true, true, QStringList{ZuzMsg_All} + Sides + Depth + Custom},
  };
  for (const Case& C : Cases) {
    TStringList List;
    List.Add(QStringLiteral("left over"));
    ZuzAddAxes(Chart.get(), &List, C.WithDepth, C.WithAll);
    QStringList Texts;
    for (int32_t I = 0; I < List.Count(); ++I)
      Texts << List.Strings(I);
    EXPECT_EQ(Texts, C.Texts) << C.Name;
  }
}

TEST_F(AxisEditor, ShowsTheEditedAxis)
{
  EXPECT_EQ(Page->LBAxes->Count(), 6);
  EXPECT_EQ(Page->LBAxes->ItemIndex(), 0);
  EXPECT_FALSE(Page->BDelete->Enabled());
  EXPECT_EQ(Page->PageAxis->ActivePage(), Page->TabScales);
  EXPECT_TRUE(Page->CBAutomatic->Checked());
  EXPECT_TRUE(Page->CBAutoInc->Checked());
  EXPECT_FALSE(Page->CBAutoInc->Enabled());
  EXPECT_EQ(Page->EAxisMax->Text(), FloatToStr(Chart->LeftAxis()->Maximum()));
  EXPECT_FALSE(Page->CreatingForm);

  // Choosing another axis in the list edits it.
  Page->LBAxes->ClickItem(3);
  EXPECT_EQ(Page->TheAxis, Chart->BottomAxis());
  Page->LBAxes->ClickItem(5);
  EXPECT_EQ(Page->TheAxis, Chart->DepthTopAxis());
  EXPECT_FALSE(Page->CBLogarithmic->Enabled());
}

TEST_F(AxisEditor, ScalesInputsWriteTheAxisAndRepaint)
{
  TChartAxis* Left = Chart->LeftAxis();
  using Row = TEditorRow<TFormZuzAxis, TChartAxis>;
  const Row Rows[] = {
      {"typed maximum", [](TFormZuzAxis& P) { P.EAxisMax->SetText(QStringLiteral("10")); },
       [](TChartAxis& A) { return A.Maximum() == 10 && !A.AutomaticMaximum(); }},
      {"typed minimum", [](TFormZuzAxis& P) { P.EAxisMin->SetText(QStringLiteral("-2")); },
       [](TChartAxis& A) { return A.Minimum() == -2 && !A.AutomaticMinimum(); }},
      {"automatic off", [](TFormZuzAxis& P) { ToggleCheck(P.CBAutomatic); },
       [](TChartAxis& A) { return !A.Automatic() && !A.AutomaticMaximum() && !A.AutomaticMinimum(); }},
      {"inverted", [](TFormZuzAxis& P) { ToggleCheck(P.CBInverted); }, [](TChartAxis& A) { return A.Inverted(); }},
      {"logarithmic", [](TFormZuzAxis& P) { ToggleCheck(P.CBLogarithmic); },
       [](TChartAxis& A) { return A.Logarithmic(); }},
      {"hidden", [](TFormZuzAxis& P) { ToggleCheck(P.CBVisible); }, [](TChartAxis& A) { return !A.Visible(); }},
      {"maximum offset", [](TFormZuzAxis& P) { P.EMaxOff->SetText(QStringLiteral("40")); },
       [](TChartAxis& A) { return A.MaximumOffset() == 40; }},
      {"minimum offset", [](TFormZuzAxis& P) { P.UDMinOff->SetPosition(30); },
       [](TChartAxis& A) { return A.MinimumOffset() == 30; }},
      {"increment", [](TFormZuzAxis& P) { P.EIncrement->SetText(QStringLiteral("5")); },
       [](TChartAxis& A) { return A.Increment() == 5; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Chart = std::make_unique<TEditorChart>();
    Left = Chart->LeftAxis();
    Page->TheAxis = Left;
    Page->LBAxes->SetItemIndex(0);
    Page->CreatingForm = true;
    Page->PageAxisChange();
    const QImage Before = Chart->Render();
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*Left));
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(AxisEditor, IncrementAndShowAllLabels)
{
  TChartAxis* Left = Chart->LeftAxis();
  Page->EIncrement->SetText(QStringLiteral("5"));
  EXPECT_FALSE(Page->CBAutoInc->Checked());
  EXPECT_TRUE(Page->CBAutoInc->Enabled());
  ToggleCheck(Page->CBAutoInc);
  EXPECT_EQ(Left->Increment(), 0);
  EXPECT_FALSE(Page->CBAutoInc->Enabled());
  EXPECT_EQ(Page->EIncrement->Text(), QStringLiteral("0"));

  // Text that is no number keeps the increment. A negative one is refused
  // with the axis's error, which goes to the application's handler: the
  // change comes from the edit's window.
  THandledExceptions Handled;
  Left->SetIncrement(2);
  Page->EIncrement->SetText(QStringLiteral("two"));
  EXPECT_EQ(Left->Increment(), 2);
  EXPECT_TRUE(Handled.TookNone());
  Page->EIncrement->SetText(QStringLiteral("-1"));
  EXPECT_TRUE(Handled.TookOne(typeid(AxisException), ZuzMsg_AxisIncrementNeg));
  EXPECT_EQ(Left->Increment(), 2);

  Left->SetLabelsSeparation(25);
  ToggleCheck(Page->CBShowAll);
  EXPECT_EQ(Left->LabelsSeparation(), 0);
  ToggleCheck(Page->CBShowAll);
  EXPECT_EQ(Left->LabelsSeparation(), 10);
}

TEST_F(AxisEditor, RefusedMinimumKeepsTheMaximum)
{
  TChartAxis* Left = Chart->LeftAxis();
  Page->EAxisMax->SetText(QStringLiteral("10"));
  ASSERT_EQ(Left->Maximum(), 10);
  // The axis's error goes to the application's handler.
  THandledExceptions Handled;
  Page->EAxisMin->SetText(QStringLiteral("20"));
  EXPECT_TRUE(Handled.TookOne(typeid(AxisException), QStringLiteral("Axis Minimum Value must be <= Maximum")));
  EXPECT_EQ(Left->Maximum(), 10);
  EXPECT_LT(Left->Minimum(), 10);
  EXPECT_FALSE(Left->AutomaticMinimum());
  EXPECT_FALSE(Page->IChangingAuto);
  // The box keeps what the user typed.
  EXPECT_EQ(Page->EAxisMin->Text(), QStringLiteral("20"));
}

// A limit typed on the Minimum or Maximum page turns the whole axis off
// automatic, also when the axis refuses the value: the "&Automatic" box of
// the Options page shows that at once, and ticking it makes the axis
// automatic again.
TEST_F(AxisEditor, ATypedLimitLeavesTheAutomaticBoxUnticked)
{
  const struct {
    const char* Name;
    TEdit* TFormZuzAxis::*Edit;
    const char* Text;
  } Rows[] = {{"minimum", &TFormZuzAxis::EAxisMin, "-3"},
              {"maximum", &TFormZuzAxis::EAxisMax, "250"},
              {"refused minimum", &TFormZuzAxis::EAxisMin, "1e9"}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TChartAxis* Left = Chart->LeftAxis();
    ToggleCheck(Page->CBAutomatic);
    if (!Left->Automatic())
      ToggleCheck(Page->CBAutomatic);
    ASSERT_TRUE(Left->Automatic());
    ASSERT_TRUE(Page->CBAutomatic->Checked());
    {
      THandledExceptions Handled;
      (Page->*R.Edit)->SetText(QString::fromLatin1(R.Text));
    }
    EXPECT_FALSE(Left->Automatic());
    EXPECT_FALSE(Page->CBAutomatic->Checked());
    Page->PageScales->ClickTab(Page->TabOptions->TabIndex());
    ToggleCheck(Page->CBAutomatic);
    EXPECT_TRUE(Left->Automatic());
  }
}

TEST_F(AxisEditor, AutomaticLimitBoxes)
{
  TChartAxis* Left = Chart->LeftAxis();
  Page->EAxisMax->SetText(QStringLiteral("100"));
  EXPECT_FALSE(Page->CBAutoMax->Checked());
  EXPECT_FALSE(Page->CBMaxRound->Enabled());
  ToggleCheck(Page->CBAutoMax);
  EXPECT_TRUE(Left->AutomaticMaximum());
  EXPECT_TRUE(Page->CBMaxRound->Enabled());
  EXPECT_LT(Left->Maximum(), 100);
  EXPECT_EQ(Page->EAxisMax->Text(), FloatToStr(Left->Maximum()));
}

TEST_F(AxisEditor, LogarithmicBaseInputs)
{
  TChartAxis* Left = Chart->LeftAxis();
  ToggleCheck(Page->CBLogarithmic);
  ASSERT_TRUE(Page->ELogBase->Enabled());
  ASSERT_TRUE(Page->LogE->Enabled());
  struct Case {
    const char* Typed;
    double Base;
  };
  const Case Cases[] = {
      {"2", 2}, {"1", 2}, {"0", 2}, {"not a number", 2}, {"16", 16}, {"0.5", 0.5},
  };
  THandledExceptions Handled;
  for (const Case& C : Cases) {
    Page->ELogBase->SetText(QString::fromLatin1(C.Typed));
    EXPECT_EQ(Left->LogarithmicBase(), C.Base) << C.Typed;
    EXPECT_TRUE(Handled.TookNone()) << C.Typed;
  }
  // The axis's error goes to the application's handler.
  Page->ELogBase->SetText(QStringLiteral("-3"));
  EXPECT_TRUE(Handled.TookOne(typeid(AxisException), ZuzMsg_AxisLogBase));
  EXPECT_EQ(Left->LogarithmicBase(), 0.5);

  ToggleCheck(Page->LogE);
  EXPECT_EQ(Left->LogarithmicBase(), std::exp(1.0));
  EXPECT_TRUE(Page->LogE->Checked());
  EXPECT_FALSE(Page->LogE->Enabled());

  // Switched off, the base controls are not offered.
  ToggleCheck(Page->CBLogarithmic);
  EXPECT_FALSE(Page->ELogBase->Enabled());
  EXPECT_FALSE(Page->LogE->Enabled());
}

// The box shows e checked (and offered) when the page opens on a base of
// e; clicking it then still writes e and takes the box away.
TEST_F(AxisEditor, ClickingEWhenTheBaseIsAlreadyE)
{
  TChartAxis* Left = Chart->LeftAxis();
  Left->SetLogarithmic(true);
  Left->SetLogarithmicBase(std::exp(1.0));
  Page->CreatingForm = true;
  Page->PageAxisChange();
  ASSERT_TRUE(Page->LogE->Checked());
  ASSERT_TRUE(Page->LogE->Enabled());
  Left->SetLogarithmicBase(std::exp(1.0));
  ToggleCheck(Page->LogE);
  EXPECT_EQ(Left->LogarithmicBase(), std::exp(1.0));
  EXPECT_TRUE(Page->LogE->Checked());
  EXPECT_FALSE(Page->LogE->Enabled());
}

// Showing an increment the text cannot hold exactly leaves it as it was.
TEST_F(AxisEditor, ShowingTheScalesKeepsTheIncrement)
{
  TChartAxis* Left = Chart->LeftAxis();
  for (const double Increment : {1.0 / 3.0, 2.0 / 3.0, 0.1, 1e-7 / 3.0, 12345.678901234567}) {
    SCOPED_TRACE(Increment);
    Left->SetIncrement(Increment);
    Page->CreatingForm = true;
    Page->PageAxisChange();
    EXPECT_EQ(Left->Increment(), Increment);
    Page->PageAxis->ClickTab(Page->TabTitle->TabIndex());
    Page->PageAxis->ClickTab(Page->TabScales->TabIndex());
    Page->LBAxes->ClickItem(0);
    EXPECT_EQ(Left->Increment(), Increment);
  }
  // Typed, the text is the increment.
  TypeIntoEdit(Page->EIncrement, QStringLiteral("0.25"));
  EXPECT_EQ(Left->Increment(), 0.25);
}

// Emptying a number edit with Backspace writes nothing the user had already
// replaced: the axis keeps the last number typed.
TEST_F(AxisEditor, NumberEditEmptiedByBackspace)
{
  struct Case {
    const char* Name;
    TTabSheet* TFormZuzAxis::*Tab;
    TEdit* TFormZuzAxis::*Edit;
    std::function<double(TChartAxis&)> Value;
  };
  const Case Cases[] = {
      {"position", &TFormZuzAxis::TabPositions, &TFormZuzAxis::EPos, [](TChartAxis& A) { return A.PositionPercent(); }},
      {"minimum offset", &TFormZuzAxis::TabScales, &TFormZuzAxis::EMinOff,
       [](TChartAxis& A) { return A.MinimumOffset(); }},
      {"title size", &TFormZuzAxis::TabTitle, &TFormZuzAxis::SETitleSize, [](TChartAxis& A) { return A.TitleSize(); }},
      {"minor tick count", &TFormZuzAxis::TabTicks, &TFormZuzAxis::Edit3,
       [](TChartAxis& A) { return A.MinorTickCount(); }},
      {"tick length", &TFormZuzAxis::TabTicks, &TFormZuzAxis::SEAxisTickLength,
       [](TChartAxis& A) { return A.TickLength(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Page->PageAxis->ClickTab((Page->*C.Tab)->TabIndex());
    TEdit* Edit = Page->*C.Edit;
    TypeIntoEdit(Edit, QStringLiteral("47"));
    ASSERT_EQ(C.Value(*Chart->LeftAxis()), 47);
    QTest::keyClick(Edit->Handle(), Qt::Key_Backspace);
    EXPECT_EQ(C.Value(*Chart->LeftAxis()), 4);
    QTest::keyClick(Edit->Handle(), Qt::Key_Backspace);
    EXPECT_EQ(Edit->Text(), QString());
    EXPECT_EQ(C.Value(*Chart->LeftAxis()), 4);
    // "-" alone is no number either.
    QTest::keyClicks(Edit->Handle(), QStringLiteral("-"));
    EXPECT_EQ(C.Value(*Chart->LeftAxis()), 4);
  }
}

// Every embedded editor that edited a deleted axis edits the axis shown
// next: none is left with the freed axis's objects when its tab shows again.
TEST_F(AxisEditor, EditorsOfADeletedAxisEditTheNextAxis)
{
  struct Case {
    const char* Name;
    TTabSheet* TFormZuzAxis::*Tab;
    TTabSheet* TFormZuzAxis::*Inner;
    std::function<bool(TFormZuzAxis&, TChartAxis&)> EditsAxis;
  };
  const Case Cases[] = {
      {"labels format", &TFormZuzAxis::TabLabels, &TFormZuzAxis::TabLabelsFormat,
       [](TFormZuzAxis& P, TChartAxis& A) { return P.ILabelsFormat->TheShape == A.LabelsFormat(); }},
      {"labels margins", &TFormZuzAxis::TabLabels, &TFormZuzAxis::TabMargins,
       [](TFormZuzAxis& P, TChartAxis& A) { return P.ILabelsMargins->Margins == A.LabelsFormat()->Margins(); }},
      {"labels back", &TFormZuzAxis::TabLabels, &TFormZuzAxis::TabBack,
       [](TFormZuzAxis& P, TChartAxis& A) { return P.IBack->TheShape == A.Shape(); }},
      {"title format", &TFormZuzAxis::TabTitle, &TFormZuzAxis::TabTitleFormat,
       [](TFormZuzAxis& P, TChartAxis& A) { return P.ITitleEditor->TheShape == A.Title(); }},
      {"axis pen", &TFormZuzAxis::TabAxisBorder, nullptr,
       [](TFormZuzAxis& P, TChartAxis& A) { return P.IAxisEditor->ThePen == A.Axis(); }},
      {"ticks", &TFormZuzAxis::TabTicks, &TFormZuzAxis::TabInner,
       [](TFormZuzAxis& P, TChartAxis& A) {
         return P.IOuterEditor->ThePen == A.Ticks() && P.IInnerEditor->ThePen == A.TicksInner();
       }},
      {"grid", &TFormZuzAxis::TabGrids, nullptr,
       [](TFormZuzAxis& P, TChartAxis& A) {
         return P.IGridEditor->ThePen == A.Grid() && P.IMinorGridEditor->ThePen == A.MinorGrid();
       }},
      {"items", &TFormZuzAxis::TabItems, nullptr,
       [](TFormZuzAxis& P, TChartAxis& A) { return P.ListItems->Count() == A.Items()->Count(); }},
  };
  for (const bool Sub : {false, true}) {
    for (const Case& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (Sub ? " of a sub-axis" : " of a custom axis"));
      TearDown();
      SetUp();
      if (Sub)
        Page->BAddSub->Click();
      else
        Page->BAdd->Click();
      Page->PageAxis->ClickTab((Page->*C.Tab)->TabIndex());
      if (C.Tab == &TFormZuzAxis::TabItems)
        Page->SBAddItem->Click();
      if (C.Inner) {
        TTabSheet* Inner = Page->*C.Inner;
        Inner->PageControl()->ClickTab(0);
        Inner->PageControl()->ClickTab(Inner->TabIndex());
      }
      Page->PageAxis->ClickTab(Page->TabScales->TabIndex());
      (Sub ? Page->BDeleteSub : Page->BDelete)->Click();
      TChartAxis* Next = Sub ? Chart->LeftAxis() : Chart->DepthTopAxis();
      ASSERT_EQ(Page->TheAxis, Next);
      // The tab shows its inner page as it was left.
      Page->PageAxis->ClickTab((Page->*C.Tab)->TabIndex());
      QApplication::processEvents();
      EXPECT_TRUE(C.EditsAxis(*Page, *Next));
      Chart->Render();
    }
  }
}

TEST_F(AxisEditor, LogarithmicRefusedForNegativeValues)
{
  Chart->Line->Add(-5);
  Chart->LeftAxis()->AdjustMaxMin();
  try {
    ToggleCheck(Page->CBLogarithmic);
    ADD_FAILURE() << "a negative axis turned logarithmic";
  } catch (const AxisException& E) {
    EXPECT_EQ(E.Message(), ZuzMsg_AxisLogNotPositive);
  }
  EXPECT_FALSE(Chart->LeftAxis()->Logarithmic());
  EXPECT_FALSE(Page->CBLogarithmic->Checked());
  EXPECT_FALSE(Page->ELogBase->Enabled());
}

TEST_F(AxisEditor, DateTimeAxisShowsDatesAndTakesNoTypedLimits)
{
  Chart->Line->XValues()->SetDateTime(true);
  Chart->BottomAxis()->SetMinMax(46000.5, 3000000.25);
  Page->LBAxes->ClickItem(3);
  ASSERT_EQ(Page->TheAxis, Chart->BottomAxis());
  EXPECT_FALSE(Page->EAxisMin->Enabled());
  EXPECT_FALSE(Page->EAxisMax->Enabled());
  EXPECT_FALSE(Page->EIncrement->Enabled());
  EXPECT_EQ(Page->EAxisMin->Text(), DateTimeToStr(46000.5));
  // Beyond the calendar only the time of day is shown.
  EXPECT_EQ(Page->EAxisMax->Text(), TimeToStr(3000000.25));
}

TEST_F(AxisEditor, PositionInputsWriteTheAxisAndRepaint)
{
  ShowPosition();
  ASSERT_EQ(Page->PageAxis->ActivePage(), Page->TabPositions);
  EXPECT_FALSE(Page->CBOtherSide->Enabled());
  EXPECT_FALSE(Page->CBHorizAxis->Enabled());
  using Row = TEditorRow<TFormZuzAxis, TChartAxis>;
  const Row Rows[] = {
      {"position", [](TFormZuzAxis& P) { P.EPos->SetText(QStringLiteral("20")); },
       [](TChartAxis& A) { return A.PositionPercent() == 20; }},
      {"start", [](TFormZuzAxis& P) { P.UDStart->SetPosition(30); },
       [](TChartAxis& A) { return A.StartPosition() == 30; }},
      {"end", [](TFormZuzAxis& P) { P.EEnd->SetText(QStringLiteral("60")); },
       [](TChartAxis& A) { return A.EndPosition() == 60; }},
      {"pixels",
       [](TFormZuzAxis& P) {
         P.EPos->SetText(QStringLiteral("30"));
         ChooseItem(P.CBPosUnits, 1);
       },
       [](TChartAxis& A) { return A.PositionUnits() == muPixels; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    const QImage Before = Chart->Render();
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*Chart->LeftAxis()));
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(AxisEditor, StartAndEndNeverCross)
{
  TChartAxis* Left = Chart->LeftAxis();
  Left->SetStartPosition(20);
  Left->SetEndPosition(80);
  ShowPosition();
  ASSERT_EQ(Page->EStart->Text(), QStringLiteral("20"));
  struct Case {
    const char* Name;
    bool Start;
    int32_t Moved;
    double StartHolds, EndHolds;
    int32_t Shown;
  };
  const Case Cases[] = {
      {"start onto the end", true, 80, 20, 80, 20},       {"start beyond the end", true, 95, 20, 80, 20},
      {"end onto the start", false, 20, 20, 80, 80},      {"end below the start", false, 5, 20, 80, 80},
      {"start just below the end", true, 79, 79, 80, 79}, {"end just above the start", false, 80, 79, 80, 80},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TUpDown* U = C.Start ? Page->UDStart : Page->UDEnd;
    U->SetPosition(C.Moved);
    EXPECT_EQ(Left->StartPosition(), C.StartHolds);
    EXPECT_EQ(Left->EndPosition(), C.EndHolds);
    EXPECT_EQ(U->Position(), C.Shown);
    EXPECT_EQ((C.Start ? Page->EStart : Page->EEnd)->Text(), IntToStr(C.Shown));
  }
}

TEST_F(AxisEditor, CustomAxesAreAddedAndDeleted)
{
  Page->BAdd->Click();
  Page->BAdd->Click();
  ASSERT_EQ(Chart->Axes().Count(), 8);
  EXPECT_EQ(AxisTexts().mid(6), (QStringList{QStringLiteral("Custom 0"), QStringLiteral("Custom 1")}));
  EXPECT_EQ(Page->LBAxes->ItemIndex(), 7);
  EXPECT_EQ(Page->TheAxis, Chart->Axes().Get(7));
  EXPECT_TRUE(Page->BDelete->Enabled());

  // A custom axis may turn and change side; the page tells its host.
  TObject* Told = nullptr;
  Page->NotifyCustom = [&Told](TObject* Sender) { Told = Sender; };
  ShowPosition();
  ASSERT_TRUE(Page->CBHorizAxis->Enabled());
  ToggleCheck(Page->CBHorizAxis);
  EXPECT_TRUE(Chart->Axes().Get(7)->Horizontal());
  EXPECT_EQ(Told, Chart->Axes().Get(7));

  Page->BDelete->Click();
  EXPECT_EQ(Chart->Axes().Count(), 7);
  EXPECT_EQ(Page->LBAxes->ItemIndex(), 6);
  EXPECT_EQ(Page->TheAxis, Chart->Axes().Get(6));
  Page->BDelete->Click();
  // Deleting the only custom axis edits the depth top axis.
  EXPECT_EQ(Chart->Axes().Count(), 6);
  EXPECT_EQ(Page->LBAxes->Count(), 6);
  EXPECT_EQ(Page->LBAxes->ItemIndex(), 5);
  EXPECT_EQ(Page->TheAxis, Chart->DepthTopAxis());
  EXPECT_FALSE(Page->BDelete->Enabled());
  EXPECT_EQ(Chart->CustomAxes()->Count(), 0);
}

TEST_F(AxisEditor, SubAxesAreAddedEditedAndDeleted)
{
  TChartAxis* Left = Chart->LeftAxis();
  Page->BAddSub->Click();
  Page->BAddSub->Click();
  ASSERT_EQ(Left->SubAxes()->Count(), 2);
  EXPECT_EQ(Page->LBSubAxis->Count(), 2);
  EXPECT_EQ(Page->LBSubAxis->ItemIndex(), 1);
  EXPECT_EQ(Page->TheAxis, Left->SubAxes()->Get(1));
  EXPECT_TRUE(Page->BDeleteSub->Enabled());
  EXPECT_EQ(Page->LBAxes->ItemIndex(), 0);

  Page->EAxisMax->SetText(QStringLiteral("50"));
  EXPECT_EQ(Left->SubAxes()->Get(1)->Maximum(), 50);
  EXPECT_NE(Left->Maximum(), 50);

  Page->BDeleteSub->Click();
  EXPECT_EQ(Left->SubAxes()->Count(), 1);
  EXPECT_EQ(Page->TheAxis, Left->SubAxes()->Get(0));
  Page->BDeleteSub->Click();
  // The first sub-axis gone, the main axis is edited again.
  EXPECT_EQ(Left->SubAxes()->Count(), 0);
  EXPECT_EQ(Page->TheAxis, Left);
  EXPECT_FALSE(Page->BDeleteSub->Enabled());
}

TEST_F(AxisEditor, SubAxisOfACustomAxis)
{
  Page->BAdd->Click();
  TChartAxis* Custom = Chart->Axes().Get(6);
  Page->BAddSub->Click();
  ASSERT_EQ(Custom->SubAxes()->Count(), 1);
  TChartAxis* Sub = Custom->SubAxes()->Get(0);
  ASSERT_EQ(Page->TheAxis, Sub);

  // Horizontal does nothing for a sub-axis, even though it is offered.
  ShowPosition();
  ASSERT_TRUE(Page->CBHorizAxis->Enabled());
  const bool WasHorizontal = Sub->Horizontal();
  ToggleCheck(Page->CBHorizAxis);
  EXPECT_EQ(Sub->Horizontal(), WasHorizontal);

  // "-" under the axis list frees the custom axis chosen there (with its
  // sub-axis), not the sub-axis being edited.
  Page->BDelete->Click();
  EXPECT_EQ(Chart->Axes().Count(), 6);
  EXPECT_EQ(Chart->CustomAxes()->Count(), 0);
  EXPECT_EQ(Page->LBAxes->Count(), 6);
  EXPECT_EQ(Page->TheAxis, Chart->DepthTopAxis());
  EXPECT_EQ(Page->LBSubAxis->Count(), 0);
  Chart->Render();
}

TEST_F(AxisEditor, AxesFreedByTheProgramAreLetGo)
{
  // Every pen and shape editor is built first: each would otherwise go on
  // editing the freed axis.
  const auto VisitEveryTab = [this] {
    for (TTabSheet* Tab : {Page->TabLabels, Page->TabTitle, Page->TabAxisBorder, Page->TabTicks, Page->TabGrids,
                           Page->TabItems, Page->TabScales}) {
      Page->PageAxis->ClickTab(Tab->TabIndex());
      QApplication::processEvents();
    }
  };
  const auto EditorsEdit = [this](TChartAxis* A) {
    return Page->IAxisEditor && Page->IAxisEditor->ThePen == A->Axis() && Page->IGridEditor->ThePen == A->Grid() &&
           Page->IOuterEditor->ThePen == A->Ticks();
  };

  // The custom axis shown goes: the entry before it is shown, as "-" does.
  Page->BAdd->Click();
  VisitEveryTab();
  delete Chart->Axes().Get(6);
  EXPECT_EQ(Page->TheAxis, Chart->DepthTopAxis());
  EXPECT_EQ(Page->LBAxes->Count(), 6);
  EXPECT_EQ(Page->LBAxes->ItemIndex(), 5);
  EXPECT_TRUE(EditorsEdit(Chart->DepthTopAxis()));
  VisitEveryTab();
  Chart->Render();

  // A custom axis left for another one, then freed: every editor made on
  // it, not only the active tab's, edits the axis shown.
  Page->BAdd->Click();
  TChartAxis* Left = Chart->LeftAxis();
  ClickEveryTab(Page, [](const String&) {});
  Page->PageAxis->ClickTab(Page->TabAxisBorder->TabIndex());
  Page->LBAxes->SetItemIndex(0);
  Page->LBAxes->OnClick(Page->LBAxes);
  ASSERT_EQ(Page->TheAxis, Left);
  delete Chart->Axes().Get(6);
  EXPECT_TRUE(EditorsEdit(Left));
  ASSERT_TRUE(Page->ITitleEditor && Page->ILabelsFormat && Page->IBack && Page->IInnerEditor);
  EXPECT_EQ(Page->ITitleEditor->TheShape, Left->Title());
  EXPECT_EQ(Page->ILabelsFormat->TheShape, Left->LabelsFormat());
  EXPECT_EQ(Page->IBack->TheShape, Left->Shape());
  EXPECT_EQ(Page->IInnerEditor->ThePen, Left->TicksInner());
  VisitEveryTab();
  Chart->Render();

  // Another custom axis goes: the ones after it are numbered anew and the
  // shown one stays chosen.
  Page->BAdd->Click();
  Page->BAdd->Click();
  TChartAxis* Second = Chart->Axes().Get(7);
  ASSERT_EQ(Page->TheAxis, Second);
  delete Chart->Axes().Get(6);
  EXPECT_EQ(Page->TheAxis, Second);
  ASSERT_EQ(AxisTexts().size(), 7);
  EXPECT_EQ(AxisTexts().last(), "Custom 0");
  EXPECT_EQ(Page->LBAxes->ItemIndex(), 6);

  // A sub-axis shown goes: its master is shown, the others keep their
  // places and are numbered anew.
  Page->BAddSub->Click();
  Page->BAddSub->Click();
  TChartAxis* FirstSub = Second->SubAxes()->Get(0);
  TChartAxis* SecondSub = Second->SubAxes()->Get(1);
  ASSERT_EQ(Page->TheAxis, SecondSub);
  VisitEveryTab();
  delete FirstSub;
  EXPECT_EQ(Page->TheAxis, SecondSub);
  ASSERT_EQ(Page->LBSubAxis->Count(), 1);
  EXPECT_EQ(Page->LBSubAxis->Items()->Strings(0), "0");
  EXPECT_EQ(Page->LBSubAxis->ItemIndex(), 0);
  delete SecondSub;
  EXPECT_EQ(Page->TheAxis, Second);
  EXPECT_EQ(Page->LBSubAxis->Count(), 0);
  EXPECT_TRUE(EditorsEdit(Second));
  VisitEveryTab();

  // The master of the sub-axis shown goes, taking it along.
  Page->BAddSub->Click();
  ASSERT_EQ(Page->TheAxis, Second->SubAxes()->Get(0));
  delete Second;
  EXPECT_EQ(Page->TheAxis, Chart->DepthTopAxis());
  EXPECT_EQ(Page->LBSubAxis->Count(), 0);
  EXPECT_EQ(Page->LBAxes->Count(), 6);
  EXPECT_TRUE(EditorsEdit(Chart->DepthTopAxis()));
  VisitEveryTab();
  Chart->Render();

  // The chart goes with every axis: the page edits nothing and its tabs
  // show without touching them.
  Chart.reset();
  EXPECT_EQ(Page->TheAxis, nullptr);
  EXPECT_EQ(Page->LBAxes->Count(), 0);
  VisitEveryTab();
}

// A sub-axis edited and freed by program code while the Items tab shows
// (whose automatic labels need a drawing of the chart): chosen in the
// sub-axis list, or edited without a row of its own there (the page opened
// on it, a host pointed the page at it). Its master's row is shown, with
// the sub-axes left beside it, and every editor made so far edits the axis
// shown.
TEST(AxisEditorShownSubAxis, FreedByTheProgramItsMasterIsShown)
{
  EnsureQtApplication();
  struct TCase {
    const char* Name;
    // Makes the sub-axes and opens the page as a host does; answers the
    // axis program code frees.
    std::function<TChartAxis*(TEditorChart&, TFormZuzAxis*&, const std::function<TFormZuzAxis*(TChartAxis*)>&)> Setup;
    std::function<TChartAxis*(TEditorChart&)> Shown;
    int32_t Row;
    QStringList SubRows;
  };
  const TCase Cases[] = {
      {"chosen in the sub-axis list of the left axis",
       [](TEditorChart& C, TFormZuzAxis*& Page, const auto& Open) {
         Page = Open(C.LeftAxis());
         Page->BAddSub->Click();
         return C.LeftAxis()->SubAxes()->Get(0);
       },
       [](TEditorChart& C) { return C.LeftAxis(); },
       0,
       {}},
      {"opened on the only sub-axis of the left axis",
       [](TEditorChart& C, TFormZuzAxis*& Page, const auto& Open) {
         TChartAxis* Sub = C.LeftAxis()->SubAxes()->Add();
         Page = Open(Sub);
         return Sub;
       },
       [](TEditorChart& C) { return C.LeftAxis(); },
       0,
       {}},
      {"opened on the second of three sub-axes of the bottom axis",
       [](TEditorChart& C, TFormZuzAxis*& Page, const auto& Open) {
         C.BottomAxis()->SubAxes()->Add();
         TChartAxis* Sub = C.BottomAxis()->SubAxes()->Add();
         C.BottomAxis()->SubAxes()->Add();
         Page = Open(Sub);
         return Sub;
       },
       [](TEditorChart& C) { return C.BottomAxis(); },
       3,
       {"0", "1"}},
      {"pointed by its host at a sub-axis added after it was shown",
       [](TEditorChart& C, TFormZuzAxis*& Page, const auto& Open) {
         Page = Open(C.RightAxis());
         TChartAxis* Sub = C.RightAxis()->SubAxes()->Add();
         Page->TheAxis = Sub;
         Page->PageAxisChange();
         return Sub;
       },
       [](TEditorChart& C) { return C.RightAxis(); },
       1,
       {}},
      {"opened on a sub-axis of a custom axis, the custom axis freed",
       [](TEditorChart& C, TFormZuzAxis*& Page, const auto& Open) {
         TChartAxis* Custom = TChartAxis::Create(&C);
         Page = Open(Custom->SubAxes()->Add());
         return Custom;
       },
       [](TEditorChart& C) { return C.DepthTopAxis(); },
       5,
       {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    TEditorHost Host(640, 360);
    const auto Open = [&Host](TChartAxis* Axis) {
      TPanel* Parent = Host.AddClientPage();
      auto* Page = new TFormZuzAxis(Parent, Axis);
      Page->SetAlign(alClient);
      AddFormTo(Page, Parent);
      Page->PageAxisChange();
      return Page;
    };
    TFormZuzAxis* Page = nullptr;
    TChartAxis* Freed = C.Setup(Chart, Page, Open);
    ASSERT_NE(Page, nullptr);
    // Every editor is made first: each would go on editing the freed axis.
    ClickEveryTab(Page, [](const String&) {});
    Page->PageAxis->ClickTab(Page->TabItems->TabIndex());
    ASSERT_TRUE(Page->CBItemsAuto->Checked());
    delete Freed;
    TChartAxis* Shown = C.Shown(Chart);
    ASSERT_EQ(Page->TheAxis, Shown);
    EXPECT_EQ(Page->LBAxes->ItemIndex(), C.Row);
    QStringList SubRows;
    for (int32_t I = 0; I < Page->LBSubAxis->Count(); ++I)
      SubRows << Page->LBSubAxis->Items()->Strings(I);
    EXPECT_EQ(SubRows, C.SubRows);
    EXPECT_EQ(Page->LBSubAxis->ItemIndex(), -1);
    EXPECT_FALSE(Page->BDeleteSub->Enabled());
    ASSERT_TRUE(Page->IAxisEditor && Page->IGridEditor && Page->ITitleEditor && Page->ILabelsMargins);
    EXPECT_EQ(Page->IAxisEditor->ThePen, Shown->Axis());
    EXPECT_EQ(Page->IGridEditor->ThePen, Shown->Grid());
    EXPECT_EQ(Page->ITitleEditor->TheShape, Shown->Title());
    EXPECT_EQ(Page->ILabelsMargins->Margins, Shown->LabelsFormat()->Margins());
    ClickEveryTab(Page, [](const String&) {});
    Page->EStart->SetText(QStringLiteral("12"));
    EXPECT_EQ(Shown->StartPosition(), 12);
    Chart.Render();
  }
}

// A host points the page at an axis of another chart: the lists name the
// axes of that chart, and the first chart may free its own (its sub-axes,
// the chart itself) with no row left to hand one to a click.
TEST_F(AxisEditor, AnAxisOfAnotherChartListsThatChartsAxes)
{
  TChartAxis* FirstSub = Chart->LeftAxis()->SubAxes()->Add();
  Chart->Axes().SetBehind(false);
  Page->LBAxes->ClickItem(3);
  Page->LBAxes->ClickItem(0);
  ASSERT_EQ(Page->LBSubAxis->Count(), 1);
  TEditorChart Other;
  Other.CustomAxes()->Add();
  TChartAxis* OtherSub = Other.LeftAxis()->SubAxes()->Add();
  Other.Axes().SetBehind(true);
  Page->TheAxis = Other.LeftAxis();
  Page->PageAxisChange();
  EXPECT_EQ(AxisTexts().size(), 7);
  EXPECT_EQ(Page->LBAxes->ItemIndex(), 0);
  ASSERT_EQ(Page->LBSubAxis->Count(), 1);
  EXPECT_EQ(Page->LBSubAxis->Items()->Objects(0), OtherSub);
  EXPECT_TRUE(Page->CBAxisBeh->Checked());
  EXPECT_FALSE(Chart->Axes().Behind());
  delete FirstSub;
  Chart.reset();
  Page->LBSubAxis->ClickItem(0);
  EXPECT_EQ(Page->TheAxis, OtherSub);
  Page->LBAxes->ClickItem(6);
  EXPECT_EQ(Page->TheAxis, Other.Axes().Get(6));
  ClickEveryTab(Page, [](const String&) {});
  Host.reset();
}

TEST_F(AxisEditor, ChartWideBoxes)
{
  ToggleCheck(Page->CBShow);
  EXPECT_FALSE(Chart->Axes().Visible());
  const bool Behind = Chart->Axes().Behind();
  ToggleCheck(Page->CBAxisBeh);
  EXPECT_NE(Chart->Axes().Behind(), Behind);
}

TEST_F(AxisEditor, LookInputsWriteTheAxisAndRepaint)
{
  // (tab, input, what the left axis then holds); each row on a new chart.
  struct Row {
    const char* Name;
    std::function<TTabSheet*(TFormZuzAxis&)> Tab;
    std::function<void(TFormZuzAxis&)> Input;
    std::function<bool(TChartAxis&)> Holds;
  };
  auto TitleTab = [](TFormZuzAxis& P) { return P.TabTitle; };
  auto LabelsTab = [](TFormZuzAxis& P) { return P.TabLabels; };
  auto TicksTab = [](TFormZuzAxis& P) { return P.TabTicks; };
  auto GridTab = [](TFormZuzAxis& P) { return P.TabGrids; };
  const Row Rows[] = {
      {"title text", TitleTab, [](TFormZuzAxis& P) { P.ETitle->SetText(QStringLiteral("Range m")); },
       [](TChartAxis& A) { return A.Title()->Text() == QStringLiteral("Range m"); }},
      {"title angle", TitleTab, [](TFormZuzAxis& P) { P.UDTitleAngle->ClickButton(btPrev); },
       [](TChartAxis& A) { return A.Title()->Angle() == 0; }},
      {"title hidden", TitleTab, [](TFormZuzAxis& P) { ToggleCheck(P.CBTitleVisible); },
       [](TChartAxis& A) { return !A.Title()->Visible(); }},
      {"title at the start", TitleTab,
       [](TFormZuzAxis& P) {
         P.RGTitlePos->SetItemIndex(0);
         P.RGTitlePos->OnClick(P.RGTitlePos);
       },
       [](TChartAxis& A) { return A.Title()->Position() == tpStart; }},
      {"title size", TitleTab, [](TFormZuzAxis& P) { P.SETitleSize->SetText(QStringLiteral("80")); },
       [](TChartAxis& A) { return A.TitleSize() == 80; }},
      {"labels hidden", LabelsTab, [](TFormZuzAxis& P) { ToggleCheck(P.CBLabels); },
       [](TChartAxis& A) { return !A.Labels(); }},
      {"labels angle", LabelsTab, [](TFormZuzAxis& P) { P.UDLabelsAngle->ClickButton(btNext); },
       [](TChartAxis& A) { return A.LabelsAngle() == 15; }},
      {"labels size", LabelsTab, [](TFormZuzAxis& P) { P.SELabelsSize->SetText(QStringLiteral("90")); },
       [](TChartAxis& A) { return A.LabelsSize() == 90; }},
      {"labels style none", LabelsTab, [](TFormZuzAxis& P) { ChooseItem(P.CBLabelStyle, 1); },
       [](TChartAxis& A) { return A.LabelStyle() == talNone; }},
      {"values format", LabelsTab,
       [](TFormZuzAxis& P) {
         P.PageLabels->ClickTab(P.TabLabFormat->TabIndex());
         P.CBFormat->SetText(QStringLiteral("0.00"));
         if (P.CBFormat->OnChange)
           P.CBFormat->OnChange(P.CBFormat);
       },
       [](TChartAxis& A) { return A.AxisValuesFormat() == QStringLiteral("0.00"); }},
      {"outer ticks", TicksTab, [](TFormZuzAxis& P) { P.SEAxisTickLength->SetText(QStringLiteral("20")); },
       [](TChartAxis& A) { return A.TickLength() == 20; }},
      {"inner ticks", TicksTab, [](TFormZuzAxis& P) { P.Edit4->SetText(QStringLiteral("12")); },
       [](TChartAxis& A) { return A.TickInnerLength() == 12; }},
      {"grid every second", GridTab, [](TFormZuzAxis& P) { P.EMarksEvery->SetText(QStringLiteral("2")); },
       [](TChartAxis& A) { return A.Grid()->DrawEvery() == 2; }},
      {"grid centred", GridTab, [](TFormZuzAxis& P) { ToggleCheck(P.CBGridCentered); },
       [](TChartAxis& A) { return A.Grid()->Centered(); }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Chart = std::make_unique<TEditorChart>();
    TChartAxis* Left = Chart->LeftAxis();
    Left->Title()->SetText(QStringLiteral("Depth m"));
    Page->TheAxis = Left;
    Page->LBAxes->SetItemIndex(0);
    Page->PageAxis->ClickTab(R.Tab(*Page)->TabIndex());
    const QImage Before = Chart->Render();
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*Left));
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(AxisEditor, TitleShowsItsFirstLine)
{
  TChartAxis* Left = Chart->LeftAxis();
  const String TwoLines = QStringLiteral("Depth") + QChar(13) + QStringLiteral("metres");
  Left->Title()->SetText(TwoLines);
  Page->PageAxis->ClickTab(Page->TabTitle->TabIndex());
  EXPECT_EQ(Page->ETitle->Text(), QStringLiteral("Depth"));
  EXPECT_EQ(Left->Title()->Text(), TwoLines);
  Page->ETitle->SetText(QStringLiteral("Range"));
  EXPECT_EQ(Left->Title()->Text(), QStringLiteral("Range"));

  // The format page takes the shape editor's pages once.
  EXPECT_EQ(Page->PageTitleFormat->PageCount(), 0);
  Page->PageTitle->ClickTab(Page->TabTitleFormat->TabIndex());
  ASSERT_NE(Page->ITitleEditor, nullptr);
  const int32_t Pages = Page->PageTitleFormat->PageCount();
  EXPECT_GT(Pages, 0);
  Page->PageTitle->ClickTab(Page->TabTitleStyle->TabIndex());
  Page->PageTitle->ClickTab(Page->TabTitleFormat->TabIndex());
  EXPECT_EQ(Page->PageTitleFormat->PageCount(), Pages);
}

TEST_F(AxisEditor, LabelsFormatByAxisKind)
{
  Page->PageAxis->ClickTab(Page->TabLabels->TabIndex());
  EXPECT_EQ(Page->CBFormat->Text(), QStringLiteral("#,##0.###"));
  EXPECT_EQ(Page->LabelAxisFormat->Caption(), ZuzMsg_ValuesFormat);
  EXPECT_TRUE(Chart->LeftAxis()->AxisValuesFormat().isEmpty() ||
              Chart->LeftAxis()->AxisValuesFormat() == ZuzMsg_DefValueFormat);

  struct Case {
    const char* Name;
    double Min, Max;
    QString Offered;
  };
  const Case Cases[] = {
      {"half a day offers times", 46000.25, 46000.75, QStringLiteral("hh:nn:ss")},
      {"a week offers dates", 46000, 46007, QStringLiteral("yyyy-mm-dd")},
  };
  Chart->Line->XValues()->SetDateTime(true);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart->BottomAxis()->SetMinMax(C.Min, C.Max);
    Page->LBAxes->ClickItem(3);
    EXPECT_EQ(Page->LabelAxisFormat->Caption(), ZuzMsg_DateTimeFormat);
    EXPECT_GE(Page->CBFormat->Items()->IndexOf(C.Offered), 0);
    EXPECT_TRUE(Chart->BottomAxis()->DateTimeFormat().isEmpty());
  }
  Page->CBFormat->SetText(QStringLiteral("dd-mm-yyyy"));
  Page->CBFormat->OnChange(Page->CBFormat);
  EXPECT_EQ(Chart->BottomAxis()->DateTimeFormat(), QStringLiteral("dd-mm-yyyy"));
}

TEST_F(AxisEditor, LabelsFormatInALocaleWithCommaDecimals)
{
  const TFormatSettings Saved = FormatSettings;
  const auto Restore = qScopeGuard([&Saved] { FormatSettings = Saved; });
  FormatSettings.ThousandSeparator = QLatin1Char('.');
  FormatSettings.DecimalSeparator = QLatin1Char(',');
  Page->PageAxis->ClickTab(Page->TabLabels->TabIndex());
  EXPECT_EQ(Page->CBFormat->Text(), QStringLiteral("#.##0,###"));
  Page->CBFormat->OnChange(Page->CBFormat);
  EXPECT_EQ(Chart->LeftAxis()->AxisValuesFormat(), QStringLiteral("#,##0.###"));
}

TEST_F(AxisEditor, DefaultAlignmentOnlyForVerticalAxes)
{
  struct Case {
    const char* Name;
    int32_t Entry;
    TAxisLabelAlign Align;
    bool Enabled, Checked;
  };
  const Case Cases[] = {
      {"left", 0, alDefault, true, true},          {"right, opposite", 1, alOpposite, true, false},
      {"left, centred", 0, alCenter, true, false}, {"bottom", 3, alDefault, false, true},
      {"depth", 4, alDefault, false, true},        {"depth top", 5, alDefault, false, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Page->LBAxes->SetItemIndex(C.Entry);
    Page->SelectedMainAxis()->SetLabelsAlign(C.Align);
    Page->LBAxes->ClickItem(C.Entry);
    EXPECT_EQ(Page->CBLabelAlign->Enabled(), C.Enabled);
    EXPECT_EQ(Page->CBLabelAlign->Checked(), C.Checked);
  }
  Page->LBAxes->ClickItem(1);
  ToggleCheck(Page->CBLabelAlign);
  EXPECT_EQ(Chart->RightAxis()->LabelsAlign(), alDefault);
  ToggleCheck(Page->CBLabelAlign);
  EXPECT_EQ(Chart->RightAxis()->LabelsAlign(), alOpposite);
}

TEST_F(AxisEditor, SeparationFollowsShowAllLabels)
{
  Page->PageAxis->ClickTab(Page->TabLabels->TabIndex());
  Page->SESepar->SetText(QStringLiteral("0"));
  EXPECT_EQ(Chart->LeftAxis()->LabelsSeparation(), 0);
  EXPECT_TRUE(Page->CBShowAll->Checked());
  Page->SESepar->SetText(QStringLiteral("30"));
  EXPECT_FALSE(Page->CBShowAll->Checked());
}

TEST_F(AxisEditor, PenEditorsAreMadeOnTheirFirstVisit)
{
  Page->PageAxis->ClickTab(Page->TabTicks->TabIndex());
  EXPECT_NE(Page->IOuterEditor, nullptr);
  EXPECT_EQ(Page->IMinorEditor, nullptr);
  Page->PageTicks->ClickTab(Page->TabMinor->TabIndex());
  ASSERT_NE(Page->IMinorEditor, nullptr);
  EXPECT_EQ(Page->IInnerEditor, nullptr);
  TPenDialog* Minor = Page->IMinorEditor;

  Page->PageAxis->ClickTab(Page->TabGrids->TabIndex());
  EXPECT_NE(Page->IGridEditor, nullptr);
  EXPECT_NE(Page->IMinorGridEditor, nullptr);
  Page->PageAxis->ClickTab(Page->TabAxisBorder->TabIndex());
  EXPECT_NE(Page->IAxisEditor, nullptr);

  // Another axis reuses the editors.
  Page->LBAxes->ClickItem(3);
  Page->PageAxis->ClickTab(Page->TabTicks->TabIndex());
  EXPECT_EQ(Page->IMinorEditor, Minor);
  EXPECT_EQ(Page->IMinorEditor->ThePen, Chart->BottomAxis()->MinorTicks());

  // The minor count is one value on two tabs.
  Page->Edit3->SetText(QStringLiteral("4"));
  Page->PageAxis->ClickTab(Page->TabGrids->TabIndex());
  EXPECT_EQ(Page->SEMinorCount->Text(), QStringLiteral("4"));
}

// A host that lets go of the axis (TheAxis nil) leaves nothing on the page
// writing into it: not the pen and shape editors made for it either. Given
// another axis, every editor edits that one.
TEST_F(AxisEditor, NoAxisThenAnotherLeavesTheFirstAlone)
{
  Page->PageAxis->ClickTab(Page->TabAxisBorder->TabIndex());
  Page->PageAxis->ClickTab(Page->TabLabels->TabIndex());
  Page->PageLabels->ClickTab(Page->TabBack->TabIndex());
  Page->PageAxis->ClickTab(Page->TabAxisBorder->TabIndex());
  ASSERT_NE(Page->IAxisEditor, nullptr);
  ASSERT_NE(Page->IBack, nullptr);
  TChartAxis* First = Chart->LeftAxis();
  const bool LineShown = First->Axis()->Visible();

  Page->TheAxis = nullptr;
  Page->PageAxisChange();
  EXPECT_EQ(Page->IAxisEditor->ThePen, nullptr);
  ToggleCheck(Page->IAxisEditor->CBVisible);
  EXPECT_EQ(First->Axis()->Visible(), LineShown);

  Page->TheAxis = Chart->BottomAxis();
  Page->PageAxisChange();
  EXPECT_EQ(Page->IAxisEditor->ThePen, Chart->BottomAxis()->Axis());
  ToggleCheck(Page->IAxisEditor->CBVisible);
  EXPECT_NE(Chart->BottomAxis()->Axis()->Visible(), LineShown);
  EXPECT_EQ(First->Axis()->Visible(), LineShown);
}

TEST_F(AxisEditor, CustomLabelItems)
{
  TChartAxis* Left = Chart->LeftAxis();
  Page->PageAxis->ClickTab(Page->TabItems->TabIndex());
  EXPECT_TRUE(Page->CBItemsAuto->Checked());
  EXPECT_FALSE(Page->PanelItems->Enabled());
  // Automatic: the list holds the labels the axis computed while drawing.
  EXPECT_GT(Page->ListItems->Count(), 0);
  EXPECT_EQ(Page->ListItems->Count(), Left->Items()->Count());
  // Automatic items are made anew at every drawing: no format editor may
  // hold one, or the next paint leaves it editing a freed item.
  Page->ListItems->SetItemIndex(0);
  ASSERT_TRUE(Page->ListItems->OnClick);
  Page->ListItems->OnClick(Page->ListItems);
  EXPECT_EQ(Page->IItemsFormat, nullptr);

  ToggleCheck(Page->CBItemsAuto);
  EXPECT_FALSE(Left->Items()->Automatic());
  EXPECT_TRUE(Page->PanelItems->Enabled());
  Left->Items()->Clear();
  Page->CreatingForm = true;
  Page->PageAxisChange();
  EXPECT_EQ(Page->ListItems->Count(), 0);

  Page->SBAddItem->Click();
  ASSERT_EQ(Left->Items()->Count(), 1);
  EXPECT_EQ(Page->ListItems->Items()->Strings(0), QStringLiteral("0"));
  EXPECT_TRUE(Page->SBDeleteItem->Enabled());
  ASSERT_NE(Page->IItemsFormat, nullptr);

  struct Case {
    const char* Typed;
    bool Invalid;
    double Value;
  };
  const Case Cases[] = {{"4.5", false, 4.5}, {"four", true, 4.5}, {"7", false, 7}};
  for (const Case& C : Cases) {
    Page->EItemValue->SetText(QString::fromLatin1(C.Typed));
    EXPECT_EQ(Page->LInvalidValue->Visible(), C.Invalid) << C.Typed;
    EXPECT_EQ(Left->Items()->Get(0)->Value(), C.Value) << C.Typed;
  }
  Page->AxisItemText->SetText(QStringLiteral("Seabed"));
  EXPECT_EQ(Left->Items()->Get(0)->Text(), QStringLiteral("Seabed"));
  const QImage Before = Chart->Render();
  Page->SBAddItem->Click();
  Page->EItemValue->SetText(QStringLiteral("3"));
  EXPECT_NE(Chart->Render(), Before);
  ASSERT_EQ(Left->Items()->Count(), 2);

  // Several selected go together; the last one leaves an empty list.
  Page->ListItems->SetSelected(0, true);
  Page->ListItems->SetSelected(1, true);
  Page->SBDeleteItem->Click();
  EXPECT_EQ(Left->Items()->Count(), 0);
  EXPECT_EQ(Page->ListItems->Count(), 0);
  EXPECT_EQ(Page->IItemsFormat, nullptr);
  EXPECT_FALSE(Page->SBDeleteItem->Enabled());
}

TEST_F(AxisEditor, ItemsFreedByTheProgramAreLetGo)
{
  // The format editor beside the list shows the selected item's format:
  // the program may free the item, or (drawing automatic labels) its
  // format, while the page lives. Once it is done the list shows what the
  // axis holds.
  TChartAxis* Left = Chart->LeftAxis();
  struct Way {
    const char* Name;
    std::function<void()> Free;
    QStringList Listed;
    bool Automatic;
  };
  const Way Ways[] = {
      {"cleared", [Left] { Left->Items()->Clear(); }, {}, false},
      {"the other deleted", [Left] { Left->Items()->Delete(0); }, {"Surface"}, false},
      {"the shown freed", [Left] { delete Left->Items()->Get(1); }, {"Seabed"}, false},
      {"made automatic and drawn",
       [this, Left] {
         Left->Items()->SetAutomatic(true);
         Chart->Render();
       },
       {},
       true},
  };
  Page->PageAxis->ClickTab(Page->TabItems->TabIndex());
  for (const Way& W : Ways) {
    SCOPED_TRACE(W.Name);
    Left->Items()->Clear();
    Left->Items()->Add(QStringLiteral("Seabed"), 10);
    Left->Items()->Add(QStringLiteral("Surface"), 0);
    Page->CreatingForm = true;
    Page->PageAxisChange();
    Page->ListItems->ClickItem(1);
    ASSERT_NE(Page->IItemsFormat, nullptr);
    W.Free();
    QApplication::processEvents();
    EXPECT_EQ(Page->CBItemsAuto->Checked(), W.Automatic);
    EXPECT_EQ(Page->PanelItems->Enabled(), !W.Automatic);
    ASSERT_EQ(Page->ListItems->Count(), Left->Items()->Count());
    if (W.Automatic) {
      EXPECT_GT(Page->ListItems->Count(), 0);
      EXPECT_EQ(Page->IItemsFormat, nullptr);
    } else {
      QStringList Listed;
      for (int32_t I = 0; I < Page->ListItems->Count(); ++I)
        Listed << Page->ListItems->Items()->Strings(I);
      EXPECT_EQ(Listed, W.Listed);
      const bool Any = Left->Items()->Count() > 0;
      // The value, text and "-" are enabled only while an entry is
      // selected, the first one of those left.
      EXPECT_EQ(Page->EItemValue->Enabled(), Any);
      EXPECT_EQ(Page->AxisItemText->Enabled(), Any);
      EXPECT_EQ(Page->SBDeleteItem->Enabled(), Any);
      ASSERT_EQ(Page->IItemsFormat != nullptr, Any);
      if (Any) {
        EXPECT_EQ(Page->IItemsFormat->TheShape, Left->Items()->Get(0)->Format());
      }
    }
    // The user goes on with the tab.
    Page->PageAxis->ClickTab(Page->TabTitle->TabIndex());
    Page->PageAxis->ClickTab(Page->TabItems->TabIndex());
    UseEveryControl(Page->IItemsFormat ? static_cast<TWinControl*>(Page->IItemsFormat) : Page->PanelItems);
    Chart->Render();
  }

  // The page's own "-" keeps the entry it chose once the leaving is heard.
  Left->Items()->Clear();
  for (const char* T : {"Seabed", "Thermocline", "Surface"})
    Left->Items()->Add(QString::fromLatin1(T), 1);
  Page->CreatingForm = true;
  Page->PageAxisChange();
  Page->ListItems->ClickItem(2);
  Page->SBDeleteItem->Click();
  QApplication::processEvents();
  EXPECT_EQ(Page->ListItems->SelCount(), 1);
  EXPECT_TRUE(Page->ListItems->Selected(1));
  EXPECT_EQ(Page->AxisItemText->Text(), QStringLiteral("Thermocline"));
}

TEST_F(AxisEditor, ItemsShownAndDeletedAreTheSelectedOnesNotTheCaret)
{
  TChartAxis* Left = Chart->LeftAxis();
  Page->PageAxis->ClickTab(Page->TabItems->TabIndex());
  if (Page->CBItemsAuto->Checked())
    ToggleCheck(Page->CBItemsAuto);
  Left->Items()->Clear();
  for (const char* T : {"Seabed", "Thermocline", "Surface"})
    Left->Items()->Add(QString::fromLatin1(T), 1);
  Page->PageAxisChange();
  TListBox* L = Page->ListItems;
  ASSERT_EQ(L->Count(), 3);

  // Nothing selected, the caret on an entry: nothing is shown or written.
  L->ClickItem(1);
  L->ClickItem(1, TShiftState(ssCtrl));
  ASSERT_EQ(L->SelCount(), 0);
  EXPECT_FALSE(Page->EItemValue->Enabled());
  EXPECT_FALSE(Page->AxisItemText->Enabled());
  EXPECT_EQ(Page->IItemsFormat, nullptr);
  Page->EItemValue->SetText(QStringLiteral("5"));
  Page->AxisItemText->SetText(QStringLiteral("Gone"));
  EXPECT_EQ(Left->Items()->Get(1)->Value(), 1);
  EXPECT_EQ(Left->Items()->Get(1)->Text(), QStringLiteral("Thermocline"));

  // One entry selected, the caret left on another the user unselected: the
  // selected one is shown, edited and deleted.
  L->ClickItem(0);
  L->ClickItem(1, TShiftState(ssCtrl));
  L->ClickItem(1, TShiftState(ssCtrl));
  ASSERT_EQ(L->SelCount(), 1);
  ASSERT_EQ(L->ItemIndex(), 1);
  EXPECT_EQ(Page->AxisItemText->Text(), QStringLiteral("Seabed"));
  Page->EItemValue->SetText(QStringLiteral("7"));
  EXPECT_EQ(Left->Items()->Get(0)->Value(), 7);
  EXPECT_EQ(Left->Items()->Get(1)->Value(), 1);
  Page->SBDeleteItem->Click();
  ASSERT_EQ(Left->Items()->Count(), 2);
  EXPECT_EQ(Left->Items()->Get(0)->Text(), QStringLiteral("Thermocline"));
  EXPECT_EQ(Left->Items()->Get(1)->Text(), QStringLiteral("Surface"));
}

TEST_F(AxisEditor, DeletingItemsTakesOnlySelectedEntries)
{
  TChartAxis* Left = Chart->LeftAxis();
  Page->PageAxis->ClickTab(Page->TabItems->TabIndex());
  ToggleCheck(Page->CBItemsAuto);
  Left->Items()->Clear();
  Page->CreatingForm = true;
  Page->PageAxisChange();
  for (int I = 0; I < 3; ++I)
    Page->SBAddItem->Click();
  ASSERT_EQ(Left->Items()->Count(), 3);
  // The entry added last is the one selected.
  EXPECT_TRUE(Page->ListItems->Selected(2));
  EXPECT_EQ(Page->ListItems->SelCount(), 1);
  struct Case {
    const char* Name;
    std::function<void(TListBox*)> Choose;
    int32_t Left, Selected, SelectedAfter;
  };
  const Case Cases[] = {
      // Ctrl+click on the only selected entry unselects it; the caret stays
      // and "-" is disabled.
      {"none selected",
       [](TListBox* L) {
         L->ClickItem(1);
         L->ClickItem(1, TShiftState(ssCtrl));
       },
       3, 1, 0},
      {"one selected", [](TListBox* L) { L->ClickItem(2); }, 2, 1, 1},
      {"two selected",
       [](TListBox* L) {
         L->ClickItem(0);
         L->ClickItem(1, TShiftState(ssCtrl));
       },
       0, -1, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Choose(Page->ListItems);
    Page->SBDeleteItem->Click();
    EXPECT_EQ(Left->Items()->Count(), C.Left);
    EXPECT_EQ(Page->ListItems->Count(), C.Left);
    EXPECT_EQ(Page->ListItems->ItemIndex(), C.Selected);
    EXPECT_EQ(Page->SBDeleteItem->Enabled(), C.SelectedAfter > 0);
    // The remembered entry is selected again.
    EXPECT_EQ(Page->ListItems->SelCount(), C.SelectedAfter);
    if (C.SelectedAfter > 0) {
      EXPECT_TRUE(Page->ListItems->Selected(C.Selected));
    }
  }
}

TEST_F(AxisEditor, GoldenPicture)
{
  TGoldenLook Look;
  Host.reset();
  Host = std::make_unique<TEditorHost>(640, 320);
  Chart->Render();
  Open(Chart->LeftAxis());
  Page->PageScales->ClickTab(Page->TabMax->TabIndex());
  auto Shot = [this] { return Host->Form()->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  EXPECT_GOLDEN(Shot(), QStringLiteral("axis_scales"), 24, 150);
  Page->PageAxis->ClickTab(Page->TabLabels->TabIndex());
  EXPECT_GOLDEN(Shot(), QStringLiteral("axis_labels"), 24, 150);
}

// Every sheet of the page as a user opens it (the embedded pen and shape
// editors left to their own tests): no control lies over another, no
// caption or list item is cut short, the title position's items stay
// inside their group.
TEST_F(AxisEditor, EverySheetShowsItsControlsWhole)
{
  QStringList Found;
  for (const auto& Find : {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups})
    Found += FoundOnEverySheet(Page, Find);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AxisEditor, TabsShownInAHostPanelGoWithThePage)
{
  // A host (the editor's tree mode) shows the tabs in a panel of its own.
  // The page takes them back when it goes, and a panel the host freed first
  // took them along without the page reaching for them afterwards.
  for (const bool PanelFirst : {false, true}) {
    SCOPED_TRACE(PanelFirst ? "panel freed first" : "page freed first");
    TPanel* Panel = Host->AddClientPage();
    Page->PageAxis->SetParent(Panel);
    ASSERT_EQ(Panel->ControlCount(), 1);
    if (PanelFirst) {
      delete Panel;
      delete Page;
    } else {
      delete Page;
      EXPECT_EQ(Panel->ControlCount(), 0);
      delete Panel;
    }
    Page = nullptr;
    Open(Chart->LeftAxis());
  }
}

} // namespace

// The page freed by program code (the editor closing) while the labels'
// format dialog of its "..." button waits, the chart living on: the axis
// takes no format (run under valgrind: a page that goes on after the
// dialog reads its freed self).
TEST_F(AxisEditor, ThePageFreedWhileTheLabelsFormatWaitsTakesNoAnswer)
{
  Page->PageAxis->ClickTab(Page->TabLabels->TabIndex());
  const QByteArray Before = Chart->Stream();
  EXPECT_EQ(DialogsShownWhile([&] { Page->Button1->Click(); },
                              [&] {
                                delete Page;
                                Page = nullptr;
                              }),
            1);
  EXPECT_EQ(Chart->Stream(), Before);
}

// The page in the chart editor's room, on every sheet and for each kind of
// axis (whose controls enable and show differently): no control lies over
// another, no caption or list item is cut short, no control leaves its
// group.
TEST(AxisEditorLayout, EverySheetShowsItsControlsWhole)
{
  auto Chart = std::make_unique<TEditorChart>();
  Chart->Line->XValues()->SetDateTime(true);
  TChartAxis::Create(Chart.get());
  struct Case {
    const char* Name;
    TChartAxis* Axis;
  };
  const Case Cases[] = {
      {"left", Chart->LeftAxis()},
      {"date-time bottom", Chart->BottomAxis()},
      {"depth", Chart->DepthAxis()},
      {"custom", Chart->Axes().Get(6)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorHost Host(560, 380);
    TPanel* Parent = Host.AddClientPage();
    auto* Page = new TFormZuzAxis(Parent, C.Axis);
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent);
    Page->PageAxisChange();
    for (const auto& Find :
         {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups}) {
      const QStringList Found = FoundOnEverySheet(Page, Find);
      EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    }
    delete Page;
  }
}

// What the user sets on the Scales and Position tabs, on the left axis, a
// custom axis and a sub-axis, comes back from the chart's file as set,
// also where it is a zero or a false.
TEST_F(AxisEditor, ValuesSetOnThePageSurviveTheChartFile)
{
  struct Row {
    const char* Name;
    bool OnPosition;
    std::function<void(TFormZuzAxis&)> Input;
    std::function<double(TChartAxis&)> Read;
    bool CustomOnly = false;
  };
  const auto TypeIn = [](TEdit* TFormZuzAxis::*Edit, const char* Text) {
    return [Edit, Text](TFormZuzAxis& P) { (P.*Edit)->SetText(QString::fromLatin1(Text)); };
  };
  const auto Toggle = [](TCheckBox* TFormZuzAxis::*Box) { return [Box](TFormZuzAxis& P) { ToggleCheck(P.*Box); }; };
  const Row Rows[] = {
      {"typed maximum 0", false, TypeIn(&TFormZuzAxis::EAxisMax, "0"), [](TChartAxis& A) { return A.Maximum(); }},
      {"typed minimum, automatic minimum off", false, TypeIn(&TFormZuzAxis::EAxisMin, "-3"),
       [](TChartAxis& A) { return A.Minimum() * 10 + A.AutomaticMinimum(); }},
      {"automatic off", false, Toggle(&TFormZuzAxis::CBAutomatic), [](TChartAxis& A) { return double(A.Automatic()); }},
      {"inverted", false, Toggle(&TFormZuzAxis::CBInverted), [](TChartAxis& A) { return double(A.Inverted()); }},
      {"hidden", false, Toggle(&TFormZuzAxis::CBVisible), [](TChartAxis& A) { return double(A.Visible()); }},
      {"maximum offset", false, TypeIn(&TFormZuzAxis::EMaxOff, "-12"), [](TChartAxis& A) { return A.MaximumOffset(); }},
      {"minimum round", false, Toggle(&TFormZuzAxis::CBMinRound),
       [](TChartAxis& A) { return double(A.MinimumRound()); }},
      {"increment", false, TypeIn(&TFormZuzAxis::EIncrement, "2.5"), [](TChartAxis& A) { return A.Increment(); }},
      {"all labels", false, Toggle(&TFormZuzAxis::CBShowAll),
       [](TChartAxis& A) { return double(A.LabelsSeparation()); }},
      {"logarithmic base 2", false,
       [](TFormZuzAxis& P) {
         ToggleCheck(P.CBLogarithmic);
         P.ELogBase->SetText(QStringLiteral("2"));
       },
       [](TChartAxis& A) { return A.LogarithmicBase() * 10 + A.Logarithmic(); }},
      {"position 0", true, TypeIn(&TFormZuzAxis::EPos, "0"), [](TChartAxis& A) { return A.PositionPercent(); }},
      {"start 0", true, TypeIn(&TFormZuzAxis::EStart, "0"), [](TChartAxis& A) { return A.StartPosition(); }},
      {"end", true, TypeIn(&TFormZuzAxis::EEnd, "55"), [](TChartAxis& A) { return A.EndPosition(); }},
      {"pixels", true, [](TFormZuzAxis& P) { ChooseItem(P.CBPosUnits, 1); },
       [](TChartAxis& A) { return double(A.PositionUnits()); }},
      {"other side", true, Toggle(&TFormZuzAxis::CBOtherSide), [](TChartAxis& A) { return double(A.OtherSide()); },
       true},
  };
  enum TWhere { OnLeft, OnCustom, OnSub };
  for (const TWhere Where : {OnLeft, OnCustom, OnSub})
    for (const Row& R : Rows) {
      if (R.CustomOnly && Where == OnLeft)
        continue;
      SCOPED_TRACE(R.Name);
      SCOPED_TRACE(Where == OnLeft ? "left" : Where == OnCustom ? "custom" : "sub-axis");
      Chart = std::make_unique<TEditorChart>();
      Page->TheAxis = Chart->LeftAxis();
      Page->Hide();
      Page->Show();
      if (Where != OnLeft)
        Page->BAdd->Click();
      if (Where == OnSub)
        Page->BAddSub->Click();
      TChartAxis* Edited = Page->TheAxis;
      // Positions away from their defaults, so that 0 is a change.
      Edited->SetStartPosition(10);
      Edited->SetPositionPercent(20);
      Page->PageAxis->ClickTab((R.OnPosition ? Page->TabPositions : Page->TabScales)->TabIndex());
      R.Input(*Page);
      const double Set = R.Read(*Edited);
      std::unique_ptr<TEditorChart> Back = Chart->ReadBack();
      TChartAxis* Read = Where == OnLeft     ? Back->LeftAxis()
                         : Where == OnCustom ? Back->Axes().Get(6)
                                             : Back->Axes().Get(6)->SubAxes()->Get(0);
      EXPECT_EQ(R.Read(*Read), Set);
    }
}

// The ranges of the Scales and Position tabs' up-downs.
TEST_F(AxisEditor, UpDownsTakeTheirRanges)
{
  ExpectControlRanges({
      {"minimum offset", Page->UDMinOff, -10000, 10000, 1},
      {"maximum offset", Page->UDMaxOff, -10000, 10000, 1},
      {"position", Page->UDPos, -1000, 1000, 1},
      {"start", Page->UDStart, 0, 100, 1},
      {"end", Page->UDEnd, 0, 100, 1},
      {"z", Page->UDZ, 0, 100, 1},
  });
}

// The left panel from top to bottom: the "+"/"-" row, the caption row, the
// axis list, a splitter, the sub-axis list and its "+"/"-" row, each
// below the one before; a splitter between the panel and the tabs.
TEST_F(AxisEditor, TheListsLieInTheirOrderWithSplittersBetween)
{
  const TControl* const Order[] = {Page->BAdd->Parent(), Page->CBShow->Parent(), Page->LBAxes,
                                   Page->SplitterSub,    Page->LBSubAxis,        Page->BAddSub->Parent()};
  for (std::size_t I = 0; I < std::size(Order); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Order[I]->Parent(), Page->PanelAxes);
    EXPECT_GT(Order[I]->Height(), 0);
    if (I > 0) {
      EXPECT_LE(Order[I - 1]->Top() + Order[I - 1]->Height(), Order[I]->Top());
    }
  }
  EXPECT_EQ(Page->BAddSub->Parent()->Top() + Page->BAddSub->Parent()->Height(), Page->PanelAxes->Height());
  EXPECT_LE(Page->PanelAxes->Left() + Page->PanelAxes->Width(), Page->SplitterAxes->Left());
  EXPECT_LE(Page->SplitterAxes->Left() + Page->SplitterAxes->Width(), Page->MainPanel->Left());
  EXPECT_GT(Page->SplitterAxes->Width(), 0);
}

namespace {

// A page with no axis shows the form's own state: the automatic limit boxes
// unticked (so their Round boxes are off), "&Logarithmic" unticked (so the
// base and "&e" are off), no axis chosen in the list (so no custom axis to
// delete, turn or put on the other side), no sub-axis chosen.
TEST_F(AxisEditor, WithoutAnAxisTheFormsOwnStateStays)
{
  TPanel* Parent = Host->AddClientPage();
  auto* Empty = new TFormZuzAxis(Parent, nullptr);
  Empty->SetAlign(alClient);
  AddFormTo(Empty, Parent);
  Empty->PageAxisChange();
  ASSERT_FALSE(Empty->CBAutoMin->Checked());
  ASSERT_FALSE(Empty->CBAutoMax->Checked());
  ASSERT_FALSE(Empty->CBLogarithmic->Checked());
  ASSERT_EQ(Empty->LBAxes->ItemIndex(), -1);
  const struct {
    TTabSheet* Tab;
    TTabSheet* Inner;
    std::vector<TControl*> Disabled;
  } Tabs[] = {
      {Empty->TabScales, Empty->TabOptions, {Empty->ELogBase, Empty->LogE, Empty->BDelete, Empty->BDeleteSub}},
      {Empty->TabScales, Empty->TabMin, {Empty->EAxisMin, Empty->CBMinRound}},
      {Empty->TabScales, Empty->TabMax, {Empty->EAxisMax, Empty->CBMaxRound}},
      {Empty->TabPositions, nullptr, {Empty->CBOtherSide, Empty->CBHorizAxis}},
  };
  for (const auto& T : Tabs) {
    Empty->PageAxis->ClickTab(T.Tab->TabIndex());
    if (T.Inner)
      Empty->PageScales->ClickTab(T.Inner->TabIndex());
    for (TControl* C : T.Disabled)
      EXPECT_FALSE(C->Enabled()) << qPrintable(T.Tab->Caption()) << ": " << qPrintable(C->ClassName()) << " '"
                                 << qPrintable(C->Caption()) << "'";
  }
  EXPECT_EQ(Chart->LeftAxis()->Visible(), true);
}

} // namespace
