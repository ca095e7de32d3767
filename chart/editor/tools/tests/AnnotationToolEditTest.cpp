// The annotation tool's page: each control writes its property (and
// repaints the chart) at once, filling the page writes nothing, and the
// position, size and units rules between the controls.
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/tools/MagnifyToolEditor.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/editor/series/NumericGaugeEditor.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// An editor chart that counts the repaints its elements ask for.
class TAnnotationCountedChart : public TEditorChart {
public:
  void Invalidate() override
  {
    ++Repaints;
    TEditorChart::Invalidate();
  }
  int Repaints = 0;
};

class AnnotationToolEditTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TAnnotationCountedChart>();
    Tool = new TAnnotationTool(Chart.get());
    Tool->SetParentChart(Chart.get());
    Tool->SetText(QStringLiteral("Depth"));
    Host = std::make_unique<TEditorHost>(360, 280);
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  TAnnotationToolEdit* Open()
  {
    auto* Page = new TAnnotationToolEdit(Host->Form());
    AddFormTo(Page, Host->AddClientPage(), Tool);
    return Page;
  }
  // Lets the page's one-shot timer run through the event loop.
  static void RunTimer(TAnnotationToolEdit* Page)
  {
    while (Page->Timer1->Enabled())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  std::unique_ptr<TAnnotationCountedChart> Chart;
  TAnnotationTool* Tool = nullptr;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(AnnotationToolEditTest, OpeningTheVariedToolWritesNothing)
{
  Tool->Shape()->SetCustomPosition(true);
  Tool->SetPositionUnits(muPercent);
  Tool->SetLeft(250);
  Tool->SetAutoSize(false);
  Tool->SetWidth(33001);
  Tool->SetZ(-20000);
  Tool->Callout()->SetDistance(40000);
  const QByteArray Before = Chart->Stream();
  auto* Page = Open();
  RunTimer(Page);
  EXPECT_EQ(Before, Chart->Stream());
  EXPECT_EQ(250, Tool->Left());
  EXPECT_EQ(33001, Tool->Width());
  EXPECT_TRUE(Page->CBCustPos->Checked());
  EXPECT_EQ(0, Page->CBUnits->ItemIndex());
}

TEST_F(AnnotationToolEditTest, EachControlWritesItsProperty)
{
  using Row = TEditorRow<TAnnotationToolEdit, TAnnotationTool>;
  const Row Rows[] = {
      {"corner", [](auto& P) { ChooseItem(P.CBPos, 3); }, [](auto& T) { return T.Position() == ppRightBottom; }},
      {"custom", [](auto& P) { ToggleCheck(P.CBCustPos); }, [](auto& T) { return T.Shape()->CustomPosition(); }},
      {"left",
       [](auto& P) {
         ToggleCheck(P.CBCustPos);
         TypeIntoEdit(P.ECustLeft, QStringLiteral("40"));
       },
       [](auto& T) { return T.Left() == 40; }},
      {"top",
       [](auto& P) {
         ToggleCheck(P.CBCustPos);
         TypeIntoEdit(P.ECustTop, QStringLiteral("35"));
       },
       [](auto& T) { return T.Top() == 35; }},
      {"units", [](auto& P) { ChooseItem(P.CBUnits, 0); }, [](auto& T) { return T.PositionUnits() == muPercent; }},
      {"3D", [](auto& P) { ToggleCheck(P.CBDraw3D); }, [](auto& T) { return T.Draw3D(); }},
      {"Z", [](auto& P) { P.EPosZ->SetText(QStringLiteral("-7")); }, [](auto& T) { return T.Z() == -7; }},
      {"size",
       [](auto& P) {
         ToggleCheck(P.CBAutoSize);
         TypeIntoEdit(P.ECustWidth, QStringLiteral("120"));
         TypeIntoEdit(P.ECustHeight, QStringLiteral("44"));
       },
       [](auto& T) { return !T.AutoSize() && T.Width() == 120 && T.Height() == 44; }},
      {"callout X", [](auto& P) { TypeIntoEdit(P.EX, QStringLiteral("15")); },
       [](auto& T) { return T.Callout()->XPosition() == 15; }},
      {"callout Y", [](auto& P) { TypeIntoEdit(P.EY, QStringLiteral("16")); },
       [](auto& T) { return T.Callout()->YPosition() == 16; }},
      {"callout Z", [](auto& P) { TypeIntoEdit(P.EZ, QStringLiteral("17")); },
       [](auto& T) { return T.Callout()->ZPosition() == 17; }},
      {"head", [](auto& P) { ChooseItem(P.CBHead, 2); }, [](auto& T) { return T.Callout()->ArrowHead() == ahSolid; }},
      {"head size", [](auto& P) { TypeIntoEdit(P.Edit1, QStringLiteral("9")); },
       [](auto& T) { return T.Callout()->ArrowHeadSize() == 9; }},
      {"distance", [](auto& P) { TypeIntoEdit(P.EArrowDist, QStringLiteral("12")); },
       [](auto& T) { return T.Callout()->Distance() == 12; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Tool = new TAnnotationTool(Chart.get());
    Tool->SetParentChart(Chart.get());
    auto* Page = Open();
    Chart->Repaints = 0;
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*Tool));
    EXPECT_GT(Chart->Repaints, 0);
    delete Page;
  }
}

// Text that is no number: the callout's edits keep their value quietly; the
// Z edit follows every change strictly, so a text on its way to a negative
// Z is reported through the application's handler and Z stays.
// The page shown again after the user's change, its filling ticking the
// boxes whose clicks enable the position and size edits: it shows what the
// user applied and the tool keeps it.
TEST_F(AnnotationToolEditTest, ShownAgainAfterAUsersChangeThePageShowsAndKeepsIt)
{
  struct TRow {
    const char* Name;
    std::function<void(TAnnotationToolEdit&)> Change;
    std::function<void(TAnnotationToolEdit&, TAnnotationTool&)> Expect;
  };
  const TRow Rows[] = {
      {"custom position",
       [](TAnnotationToolEdit& P) {
         ToggleCheck(P.CBCustPos);
         TypeIntoEdit(P.ECustLeft, QStringLiteral("40"));
       },
       [](TAnnotationToolEdit& P, TAnnotationTool& T) {
         EXPECT_TRUE(P.CBCustPos->Checked());
         EXPECT_EQ(P.ECustLeft->Text(), QStringLiteral("40"));
         EXPECT_TRUE(T.Shape()->CustomPosition());
         EXPECT_EQ(T.Left(), 40);
       }},
      {"size",
       [](TAnnotationToolEdit& P) {
         ToggleCheck(P.CBAutoSize);
         TypeIntoEdit(P.ECustWidth, QStringLiteral("120"));
       },
       [](TAnnotationToolEdit& P, TAnnotationTool& T) {
         EXPECT_FALSE(P.CBAutoSize->Checked());
         EXPECT_EQ(P.ECustWidth->Text(), QStringLiteral("120"));
         EXPECT_FALSE(T.AutoSize());
         EXPECT_EQ(T.Width(), 120);
       }},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    Tool = new TAnnotationTool(Chart.get());
    Tool->SetParentChart(Chart.get());
    TAnnotationToolEdit* P = Open();
    R.Change(*P);
    P->Hide();
    P->Show();
    R.Expect(*P, *Tool);
    delete P;
  }
}

TEST_F(AnnotationToolEditTest, TextThatIsNoNumber)
{
  auto* Page = Open();
  THandledExceptions Handled;
  Tool->Callout()->SetX(5);
  TypeIntoEdit(Page->EX, QStringLiteral("x"));
  EXPECT_EQ(5, Tool->Callout()->XPosition());
  EXPECT_TRUE(Handled.TookNone());
  Tool->SetZ(3);
  Page->EPosZ->SetText(QStringLiteral("-"));
  EXPECT_TRUE(Handled.TookOne(typeid(EConvertError), QStringLiteral("'-' is not a valid integer value")));
  EXPECT_EQ(3, Tool->Z());
  Page->EPosZ->SetText(QStringLiteral("-12"));
  EXPECT_TRUE(Handled.TookNone());
  EXPECT_EQ(-12, Tool->Z());
  // The up-down steps the text, and Z with it.
  Page->UDZPos->ClickButton(btNext);
  EXPECT_EQ(-11, Tool->Z());
}

// Width and height show their digits ungrouped; the other up-downs group
// them with the thousand separator, and each edit reads a grouped number
// back as the number, the strict Z edit included.
TEST_F(AnnotationToolEditTest, OnlyWidthAndHeightShowNoThousandSeparator)
{
  Tool->Shape()->SetCustomPosition(true);
  Tool->SetPositionUnits(muPixels);
  Tool->SetLeft(1500);
  Tool->SetAutoSize(false);
  Tool->SetWidth(32000);
  Tool->SetHeight(1000);
  Tool->SetZ(-1500);
  Tool->Callout()->SetDistance(32000);
  auto* Page = Open();
  THandledExceptions Handled;
  EXPECT_EQ(Page->ECustWidth->Text(), QStringLiteral("32000"));
  EXPECT_EQ(Page->ECustHeight->Text(), QStringLiteral("1000"));
  EXPECT_EQ(Page->ECustLeft->Text(), QStringLiteral("1,500"));
  EXPECT_EQ(Page->EPosZ->Text(), QStringLiteral("-1,500"));
  EXPECT_EQ(Page->EArrowDist->Text(), QStringLiteral("32,000"));

  Page->EPosZ->SetText(QStringLiteral("2,500"));
  EXPECT_EQ(Tool->Z(), 2500);
  Page->UDZPos->ClickButton(btNext);
  EXPECT_EQ(Tool->Z(), 2501);
  EXPECT_EQ(Page->EPosZ->Text(), QStringLiteral("2,501"));
  TypeIntoEdit(Page->ECustLeft, QStringLiteral("2,500"));
  EXPECT_EQ(Tool->Left(), 2500);
  TypeIntoEdit(Page->EArrowDist, QStringLiteral("-1,250"));
  EXPECT_EQ(Tool->Callout()->Distance(), -1250);
  Page->UDWidth->ClickButton(btPrev);
  EXPECT_EQ(Page->ECustWidth->Text(), QStringLiteral("31999"));
  EXPECT_EQ(Tool->Width(), 31999);
  TypeIntoEdit(Page->ECustHeight, QStringLiteral("2,000"));
  EXPECT_EQ(Tool->Height(), 2000);
  EXPECT_TRUE(Handled.TookNone());
}

TEST_F(AnnotationToolEditTest, AnAutomaticPositionShowsItsBoundsGrouped)
{
  // Left and top are filled also while the position is not custom; their
  // up-downs group digits as always.
  Tool->SetPositionUnits(muPixels);
  Tool->Shape()->SetCustomPosition(true);
  Tool->SetLeft(1500);
  Tool->SetTop(2250);
  Tool->Shape()->SetCustomPosition(false);
  auto* Page = Open();
  EXPECT_EQ(QStringLiteral("1,500"), Page->ECustLeft->Text());
  EXPECT_EQ(QStringLiteral("2,250"), Page->ECustTop->Text());
  EXPECT_EQ(1500, Page->UDLeft->Position());
}

TEST_F(AnnotationToolEditTest, PercentUnitsClampTheCustomPosition)
{
  Tool->Shape()->SetCustomPosition(true);
  Tool->SetLeft(250);
  Tool->SetTop(60);
  auto* Page = Open();
  ChooseItem(Page->CBUnits, 0);
  EXPECT_EQ(muPercent, Tool->PositionUnits());
  EXPECT_EQ(100, Tool->Left());
  EXPECT_EQ(60, Tool->Top());
  EXPECT_EQ(100, Page->UDLeft->Position());
}

TEST_F(AnnotationToolEditTest, ACornerClearsTheCustomPosition)
{
  Tool->Shape()->SetCustomPosition(true);
  auto* Page = Open();
  EXPECT_TRUE(Page->ECustLeft->Enabled());
  ChooseItem(Page->CBPos, 4);
  EXPECT_EQ(ppCenter, Tool->Position());
  EXPECT_FALSE(Tool->Shape()->CustomPosition());
  EXPECT_FALSE(Page->CBCustPos->Checked());
  for (TWinControl* C : {static_cast<TWinControl*>(Page->ECustLeft), static_cast<TWinControl*>(Page->ECustTop),
                         static_cast<TWinControl*>(Page->CBUnits)}) {
    EXPECT_FALSE(C->Enabled());
  }
}

TEST_F(AnnotationToolEditTest, AutomaticSizeLocksWidthAndHeight)
{
  auto* Page = Open();
  ASSERT_TRUE(Tool->AutoSize());
  EXPECT_FALSE(Page->ECustWidth->Enabled());
  const int32_t Width = Tool->Width();
  Page->ECustWidth->SetText(QStringLiteral("300"));
  EXPECT_EQ(Width, Tool->Width());
  EXPECT_TRUE(Tool->AutoSize());
}

TEST_F(AnnotationToolEditTest, FirstTickBuildsTheTextPageAndSheetsOnce)
{
  auto* Page = Open();
  EXPECT_EQ(nullptr, Page->IShapeEditor);
  RunTimer(Page);
  ASSERT_NE(nullptr, Page->IShapeEditor);
  EXPECT_EQ(Page->TabShape, Page->PageControl1->ActivePage());
  TTextShapeEditor* First = Page->IShapeEditor;
  Page->PageControl1->ClickTab(1);
  EXPECT_EQ(First, Page->IShapeEditor);
  Page->PageControl3->ClickTab(1);
  EXPECT_EQ(1, Page->TabBorder->ControlCount());
  Page->PageControl3->ClickTab(0);
  Page->PageControl3->ClickTab(1);
  EXPECT_EQ(1, Page->TabBorder->ControlCount());
  // The pointer page edits the callout and belongs to the page.
  for (int Round = 0; Round < 2; ++Round) {
    Page->PageControl3->ClickTab(2);
    Page->PageControl3->ClickTab(0);
  }
  ASSERT_EQ(1, Page->TabPointer->ControlCount());
  auto* Pointer = dynamic_cast<TSeriesPointerEditor*>(Page->TabPointer->Controls(0));
  ASSERT_NE(nullptr, Pointer);
  EXPECT_EQ(static_cast<TSeriesPointer*>(Tool->Callout()), Pointer->ThePointer);
  EXPECT_EQ(static_cast<TComponent*>(Page), Pointer->Owner());
}

TEST_F(AnnotationToolEditTest, InsertFormCanHideThePositionTab)
{
  TPanel* Parent = Host->AddClientPage();
  auto* Hidden = TAnnotationToolEdit::InsertForm(Tool, Parent, false);
  EXPECT_FALSE(Hidden->TabPosition->TabVisible());
  EXPECT_EQ(Tool, Hidden->Tool);
  auto* Shown = TAnnotationToolEdit::InsertForm(Tool, Host->AddClientPage(), true);
  EXPECT_TRUE(Shown->TabPosition->TabVisible());
}

TEST_F(AnnotationToolEditTest, RefreshControlsFillsAPageNeverShown)
{
  Tool->SetPosition(ppRightTop);
  Tool->SetAutoSize(false);
  Tool->SetWidth(90);
  const QByteArray Before = Chart->Stream();
  TAnnotationToolEdit Page(nullptr);
  Page.RefreshControls(Tool);
  EXPECT_EQ(Before, Chart->Stream());
  EXPECT_EQ(2, Page.CBPos->ItemIndex());
  EXPECT_EQ(90, Page.UDWidth->Position());
  EXPECT_TRUE(Page.ECustWidth->Enabled());
  TypeIntoEdit(Page.ECustWidth, QStringLiteral("95"));
  EXPECT_EQ(95, Tool->Width());
}

TEST_F(AnnotationToolEditTest, AThrowWhileFillingLeavesThePageWriting)
{
  // A control that raises while the page fills, as a setter refusing a
  // value does, must not leave the page ignoring the user afterwards.
  Tool->SetDraw3D(true);
  TAnnotationToolEdit Page(nullptr);
  const TNotifyEvent Handler = Page.CBDraw3D->OnClick;
  Page.CBDraw3D->OnClick = [](TObject*) { throw Exception(QStringLiteral("refused")); };
  EXPECT_THROW(Page.RefreshControls(Tool), Exception);
  Page.CBDraw3D->OnClick = Handler;
  ToggleCheck(Page.CBDraw3D);
  EXPECT_FALSE(Tool->Draw3D());
}

// An annotation freed while its page lives (an annotation page shown for
// the annotation of another tool, or a tool deleted behind the page's
// host) is forgotten with the pages built on its parts; every control then
// writes nothing.
TEST_F(AnnotationToolEditTest, AToolFreedWhileThePageLivesIsForgotten)
{
  auto* Page = Open();
  RunTimer(Page);
  Page->PageControl1->ClickTab(3);
  Page->PageControl3->ClickTab(1);
  Page->PageControl3->ClickTab(2);
  ASSERT_NE(nullptr, Page->IShapeEditor);
  ASSERT_EQ(1, Page->TabBorder->ControlCount());
  ASSERT_EQ(1, Page->TabPointer->ControlCount());
  auto* Inserted = TAnnotationToolEdit::InsertForm(Tool, Host->AddClientPage(), true);
  delete Tool;
  for (TAnnotationToolEdit* P : {Page, Inserted}) {
    EXPECT_EQ(nullptr, P->Tool);
    EXPECT_EQ(0, P->Tag());
    EXPECT_EQ(nullptr, P->IShapeEditor);
    EXPECT_EQ(0, P->TabBorder->ControlCount());
    EXPECT_EQ(0, P->TabPointer->ControlCount());
    ChooseItem(P->CBPos, 1);
    ToggleCheck(P->CBCustPos);
    ToggleCheck(P->CBAutoSize);
    ToggleCheck(P->CBDraw3D);
    for (TEdit* E : {P->ECustLeft, P->ECustTop, P->EPosZ, P->ECustWidth, P->ECustHeight, P->EX, P->EY, P->EZ, P->Edit1,
                     P->EArrowDist})
      TypeIntoEdit(E, QStringLiteral("7"));
    ChooseItem(P->CBUnits, 0);
    ChooseItem(P->CBHead, 1);
    P->PageControl1->ClickTab(0);
    P->PageControl3->ClickTab(1);
    P->PageControl3->ClickTab(2);
    EXPECT_EQ(nullptr, P->IShapeEditor);
    EXPECT_EQ(0, P->TabBorder->ControlCount());
  }
}

// A page that let go of its tool (shown again with none, or the tool
// freed) offers the position and size controls as the page opened without
// a tool does: left, top, width and height off, the units on. Left as the
// tool had them, they invited typing that writes nowhere, or kept the
// units off.
TEST_F(AnnotationToolEditTest, LetGoOfItsToolThePlacingIsAsDesigned)
{
  auto* Fresh = new TAnnotationToolEdit(Host->Form());
  AddFormTo(Fresh, Host->AddClientPage(), nullptr);
  const auto EnabledOf = [](TAnnotationToolEdit* P) {
    std::vector<bool> Enabled;
    for (TWinControl* C :
         std::initializer_list<TWinControl*>{P->ECustLeft, P->UDLeft, P->ECustTop, P->UDTop, P->CBUnits, P->ECustWidth,
                                             P->UDWidth, P->ECustHeight, P->UDHeight})
      Enabled.push_back(C->Enabled());
    return Enabled;
  };
  const std::vector<bool> Designed = {false, false, false, false, true, false, false, false, false};
  ASSERT_EQ(Designed, EnabledOf(Fresh));
  enum class TWay { ShownWithNone, Freed };
  for (const TWay Way : {TWay::ShownWithNone, TWay::Freed})
    for (const bool Custom : {true, false}) {
      SCOPED_TRACE(std::string(Way == TWay::Freed ? "freed" : "shown with none") +
                   (Custom ? ", custom placing" : ", automatic placing"));
      Tool = new TAnnotationTool(Chart.get());
      Tool->SetParentChart(Chart.get());
      Tool->Shape()->SetCustomPosition(Custom);
      Tool->SetAutoSize(!Custom);
      auto* Page = Open();
      RunTimer(Page);
      ASSERT_EQ(std::vector<bool>(9, Custom), EnabledOf(Page));
      if (Way == TWay::Freed)
        delete Tool;
      else
        ShowPageAgainFor(Page, nullptr);
      EXPECT_EQ(Designed, EnabledOf(Page));
    }
}

// A numeric gauge's markers are annotations: the markers list shows this
// page for the marker it selects, the one "&Add..." appended too.
TEST_F(AnnotationToolEditTest, TheGaugesMarkersListShowsThisPageForItsMarker)
{
  auto* Gauge = new TNumericGauge(Chart.get());
  Gauge->SetParentChart(Chart.get());
  auto* List = new TMarkersEditor(Host->Form());
  AddFormTo(List, Host->AddClientPage(), Gauge->Markers());
  Host->Form()->Show();
  ASSERT_EQ(3, List->LBTools->Count());
  const auto Shown = [List] { return dynamic_cast<TAnnotationToolEdit*>(List->IEditor); };
  ASSERT_NE(nullptr, Shown());
  EXPECT_EQ(Gauge->ValueMarker(), Shown()->Tool);

  QTest::mouseClick(List->BAdd->Handle(), Qt::LeftButton);
  ASSERT_EQ(4, Gauge->Markers()->Count());
  ASSERT_NE(nullptr, Shown());
  EXPECT_EQ(Gauge->Markers()->Get(3), Shown()->Tool);
  EXPECT_EQ(QStringLiteral("Marker"), Gauge->Markers()->Get(3)->Text());
}

} // namespace

namespace {

// The loupe's page fills an annotation page it never shows and lends its
// "Position" and "Size" sheets. Shown again for another loupe, those
// sheets show that loupe and write into it, as they would on a page
// opened for it; the loupe shown before keeps what it had.
TEST_F(AnnotationToolEditTest, TheLoupesLentSheetsFollowTheLoupeItsPageShows)
{
  const auto MakeLoupe = [this](int32_t Width) {
    auto* Loupe = new TMagnifyTool(Chart.get());
    Loupe->SetParentChart(Chart.get());
    Loupe->SetAutoSize(false);
    Loupe->SetWidth(Width);
    return Loupe;
  };
  TMagnifyTool* First = MakeLoupe(60);
  TMagnifyTool* Second = MakeLoupe(140);
  auto* Page = new TMagnifyToolEditor(Host->Form());
  AddFormTo(Page, Host->AddClientPage(), First);
  ASSERT_NE(nullptr, Page->IAnnEditor);
  EXPECT_EQ(60, Page->IAnnEditor->UDWidth->Position());
  ShowPageAgainFor(Page, Second);
  TAnnotationToolEdit* Lent = Page->IAnnEditor;
  EXPECT_EQ(Lent->TabSize->PageControl(), Page->PageControl1);
  EXPECT_EQ(140, Lent->UDWidth->Position());
  TypeIntoEdit(Lent->ECustWidth, QStringLiteral("150"));
  // A loupe stands where it is placed: its position is custom.
  ASSERT_TRUE(Lent->ECustTop->Enabled());
  TypeIntoEdit(Lent->ECustTop, QStringLiteral("35"));
  ChooseItem(Lent->CBPos, 3);
  EXPECT_EQ(150, Second->Width());
  EXPECT_EQ(35, Second->Top());
  EXPECT_EQ(ppRightBottom, Second->Position());
  EXPECT_EQ(60, First->Width());
  EXPECT_NE(35, First->Top());
  EXPECT_TRUE(First->Shape()->CustomPosition());
}

} // namespace
