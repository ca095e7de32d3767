// The numeric, linear, circular and knob gauges' pages on the series page
// over a real chart, driven as a user drives them.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzShape.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FramedBorderEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/series/CircularGaugeEditor.h"
#include "chart/editor/series/GaugeSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/ClockGauge.h"
#include "chart/gauges/GaugeSeries.h"
#include "chart/gauges/KnobGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Filer.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class GaugePagesTest : public SeriesPageTest {
protected:
  static QStringList Items(TListBox* List)
  {
    QStringList L;
    for (int32_t I = 0; I < List->Count(); ++I)
      L << List->Items()->Strings(I);
    return L;
  }
  static void Select(TListBox* List, int32_t Index)
  {
    List->SetItemIndex(Index);
    List->OnClick(List);
  }
  static void SetRanges(TCustomGaugeMinMax* G, int32_t Count)
  {
    while (G->Ranges()->Count() > 0)
      G->Ranges()->Delete(0);
    for (int32_t I = 0; I < Count; ++I)
      G->Ranges()->Add(I * 10, I * 10 + 5, clRed);
  }
  // The page of a circular gauge with Ranges ranges and two hands.
  TCircularGaugeEditor* OpenDialPage(int32_t Ranges)
  {
    auto* G = AddEmptyKind<TCircularGauge>("Dial");
    SetRanges(G, Ranges);
    while (G->Hands()->Count() < 2)
      G->Hands()->Add(0);
    return OpenPage<TCircularGaugeEditor>(G);
  }
  static void ExpectBorderTabBuilt(TSeriesPointerEditor* Editor)
  {
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(Editor->PageControl1->ActivePage(), Editor->TabBorder);
    EXPECT_GT(Editor->TabBorder->ControlCount(), 0);
  }
};

TEST_F(GaugePagesTest, NumericValueAndPalettes)
{
  auto* G = AddEmptyKind<TNumericGauge>("Depth");
  G->SetValue(12.5);
  auto* E = OpenPage<TNumericGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->EValue->Text(), QStringLiteral("12.5"));
  EXPECT_EQ(E->CBPalette->ItemIndex(), -1);
  ASSERT_GE(E->CBPalette->Items()->Count(), 3);
  EXPECT_EQ(E->CBPalette->Items()->Strings(0), QStringLiteral("LCD"));
  EXPECT_EQ(E->CBPalette->Items()->Strings(1), QStringLiteral("LED"));

  struct Case {
    const char* Text;
    double Value;
  };
  // Text that is no number keeps the value.
  for (const Case& C : {Case{"20", 20}, Case{"-", 20}, Case{"abc", 20}, Case{"-3.25", -3.25}}) {
    SCOPED_TRACE(C.Text);
    TypeText(E->EValue, QString::fromLatin1(C.Text));
    EXPECT_EQ(G->Value(), C.Value);
  }
  E->SpeedButton1->Click();
  E->SpeedButton1->Click();
  EXPECT_EQ(G->Value(), -1.25);
  EXPECT_EQ(E->EValue->Text(), QStringLiteral("-1.25"));
  E->SpeedButton2->Click();
  EXPECT_EQ(G->Value(), -2.25);

  ChooseItem(E->CBPalette, 0);
  EXPECT_EQ(G->GetPaletteColor(3), static_cast<TColor>(0x82AAAA));
  EXPECT_EQ(G->GetPaletteColor(20), static_cast<TColor>(0x282828));
  ChooseItem(E->CBPalette, 1);
  EXPECT_EQ(G->GetPaletteColor(0), static_cast<TColor>(0x7D3705));
  EXPECT_EQ(G->GetPaletteColor(20), static_cast<TColor>(0x1E1EFF));
  if (E->CBPalette->Items()->Count() > 5) {
    ChooseItem(E->CBPalette, 5);
    TColorArray Registered;
    ColorPalettes().GetPalette(3, Registered);
    ASSERT_FALSE(Registered.empty());
    EXPECT_EQ(G->GetPaletteColor(0), Registered[0]);
  }

  E->RGFont->SetItemIndex(1);
  E->RGFont->OnClick(E->RGFont);
  EXPECT_EQ(G->DigitalFont(), dfDot);
}

TEST_F(GaugePagesTest, NumericMarkersAddAndClone)
{
  auto* G = AddEmptyKind<TNumericGauge>("Depth");
  auto* E = OpenPage<TNumericGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->TabMarkers->TabVisible());
  E->PageControl1->ClickTab(E->TabMarkers->TabIndex());
  ASSERT_NE(E->Tools, nullptr);
  TMarkersEditor* Tools = E->Tools;
  E->PageControl1->ClickTab(E->TabOptions->TabIndex());
  E->PageControl1->ClickTab(E->TabMarkers->TabIndex());
  EXPECT_EQ(E->Tools, Tools);
  const int32_t Before = G->Markers()->Count();
  TZuzCustomTool* Added = Tools->GetNewTool();
  ASSERT_NE(Added, nullptr);
  EXPECT_EQ(G->Markers()->Count(), Before + 1);
  auto* M = dynamic_cast<TNumericMarker*>(Added);
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->Text(), QStringLiteral("Marker"));
  EXPECT_EQ(M->Gauge(), G);
  M->SetText(QStringLiteral("m"));
  auto* Copy = dynamic_cast<TNumericMarker*>(Tools->CloneTool(M));
  ASSERT_NE(Copy, nullptr);
  EXPECT_NE(Copy, M);
  EXPECT_EQ(Copy->Gauge(), G);
  EXPECT_EQ(Copy->Text(), QStringLiteral("m"));
  EXPECT_EQ(Copy->Name(), QStringLiteral("ChartTool1"));
  EXPECT_EQ(G->Markers()->Count(), Before + 2);
}

// The markers tab is the tool list over the gauge's markers: each one a
// row, and "&Add..." appends a "Marker" that becomes the selected row.
TEST_F(GaugePagesTest, NumericMarkersAreListedAndAnAddedOneIsSelected)
{
  auto* G = AddEmptyKind<TNumericGauge>("Depth");
  ASSERT_EQ(G->Markers()->Count(), 3);
  auto* E = OpenPage<TNumericGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  E->PageControl1->ClickTab(E->TabMarkers->TabIndex());
  ASSERT_NE(E->Tools, nullptr);
  TMarkersEditor* Tools = E->Tools;
  const auto ListedTools = [Tools] {
    std::vector<TObject*> Rows;
    for (int32_t I = 0; I < Tools->LBTools->Count(); ++I)
      Rows.push_back(Tools->LBTools->Items()->Objects(I));
    return Rows;
  };
  const std::vector<TObject*> Three{G->Markers()->Get(0), G->Markers()->Get(1), G->Markers()->Get(2)};
  EXPECT_EQ(ListedTools(), Three);
  EXPECT_EQ(Tools->LBTools->ItemIndex(), 0);
  EXPECT_EQ(Tools->CurrentTool(), G->ValueMarker());
  EXPECT_TRUE(Tools->BDelete->Enabled());

  QTest::mouseClick(Tools->BAdd->Handle(), Qt::LeftButton);
  ASSERT_EQ(G->Markers()->Count(), 4);
  TNumericMarker* Added = G->Markers()->Get(3);
  EXPECT_EQ(Added->Text(), QStringLiteral("Marker"));
  std::vector<TObject*> Four = Three;
  Four.push_back(Added);
  EXPECT_EQ(ListedTools(), Four);
  EXPECT_EQ(Tools->LBTools->ItemIndex(), 3);
  EXPECT_EQ(Tools->CurrentTool(), Added);
  EXPECT_EQ(Tools->IEditorTool, Added);
}

TEST_F(GaugePagesTest, RangesAddedAndDeleted)
{
  auto* G = AddEmptyKind<TLinearGauge>("Level");
  SetRanges(G, 3);
  auto* E = OpenPage<TLinearGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(Items(E->LBRanges), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(E->LBRanges->ItemIndex(), 0);
  EXPECT_NE(E->IRangeEditor, nullptr);
  EXPECT_FALSE(E->BDeleteRange->Enabled());

  struct Case {
    int32_t Index;
    bool Deletable;
  };
  for (const Case& C : {Case{1, false}, Case{2, true}, Case{0, false}}) {
    SCOPED_TRACE(C.Index);
    Select(E->LBRanges, C.Index);
    EXPECT_EQ(E->BDeleteRange->Enabled(), C.Deletable);
    EXPECT_EQ(E->IRangeEditor->ThePointer, G->Ranges()->Get(C.Index)->Format());
    EXPECT_EQ(E->EStartRange->Text(), QString::number(C.Index * 10));
  }
  Select(E->LBRanges, 2);
  E->BDeleteRange->Click();
  EXPECT_EQ(G->Ranges()->Count(), 2);
  EXPECT_EQ(E->LBRanges->ItemIndex(), 1);
  EXPECT_FALSE(E->BDeleteRange->Enabled());

  // The items left after a deletion keep the numbers they were listed
  // with; an added range is numbered by its place in the list.
  E->SBAddRange->Click();
  E->SBAddRange->Click();
  EXPECT_EQ(Items(E->LBRanges), (QStringList{"0", "1", "2", "3"}));
  EXPECT_EQ(G->Ranges()->Get(3)->Format()->Color(), static_cast<TColor>(0x0000FFFF));
  TGaugeRange* Last = G->Ranges()->Get(3);
  Select(E->LBRanges, 2);
  E->BDeleteRange->Click();
  EXPECT_EQ(Items(E->LBRanges), (QStringList{"0", "1", "3"}));
  EXPECT_EQ(E->LBRanges->ItemIndex(), 2);
  EXPECT_EQ(E->IRangeEditor->ThePointer, Last->Format());
  E->SBAddRange->Click();
  EXPECT_EQ(Items(E->LBRanges), (QStringList{"0", "1", "3", "3"}));
  EXPECT_EQ(G->Ranges()->Count(), 4);
  EXPECT_EQ(E->LBRanges->ItemIndex(), 3);

  TypeText(E->EStartRange, QStringLiteral("-15"));
  TypeText(E->EEndRange, QStringLiteral("70"));
  TypeText(E->EEndRange, QStringLiteral("x"));
  EXPECT_EQ(G->Ranges()->Get(3)->StartValue(), -15);
  EXPECT_EQ(G->Ranges()->Get(3)->EndValue(), 70);
  TypeText(E->ERangePos, QStringLiteral("40"));
  EXPECT_EQ(G->Ranges()->Get(3)->Format()->Position(), 40);
}

// The program frees ranges and hands while the page shows them (the gauge
// loaded anew, a range deleted by code): the page lets go of a freed one.
// Its list loses the entry, and the pointer editor that edited it goes,
// leaving the value controls disabled until another is chosen; an editor
// showing another one stays on it.
TEST_F(GaugePagesTest, RangesAndHandsFreedByTheProgramLeaveThePage)
{
  struct TItemsView {
    TGaugeItems* Items;
    TListBox* List;
    std::function<TSeriesPointerEditor*()> Editor;
    TSpeedButton* Delete;
    TControl* Values;
  };
  struct Row {
    const char* Name;
    int32_t Shown;
    // Frees items of the collection; answers the list left and the index
    // of the item (counted after the freeing) the editor must still show,
    // -1 for none.
    std::function<std::pair<QStringList, int32_t>(TGaugeItems*)> Free;
  };
  const Row Rows[] = {
      {"the shown one deleted", 2,
       [](TGaugeItems* C) {
         C->Delete(2);
         return std::pair{QStringList{"0", "1"}, -1};
       }},
      {"another one deleted", 2,
       [](TGaugeItems* C) {
         C->Delete(0);
         return std::pair{QStringList{"1", "2"}, 1};
       }},
      {"all cleared", 1,
       [](TGaugeItems* C) {
         C->Clear();
         return std::pair{QStringList{}, -1};
       }},
      {"the shown one moved out", 1,
       [](TGaugeItems* C) {
         std::unique_ptr<TCollectionItem> Out(C->Items(1));
         Out->SetCollection(nullptr);
         return std::pair{QStringList{"0", "2"}, -1};
       }},
  };
  int32_t Made = 0;
  for (const Row& R : Rows) {
    for (const bool Hands : {false, true}) {
      SCOPED_TRACE(std::string(R.Name) + (Hands ? " (hands)" : " (ranges)"));
      const std::string Name = "Freed" + std::to_string(Made++);
      TItemsView V{};
      if (Hands) {
        auto* G = AddEmptyKind<TCircularGauge>(Name.c_str());
        while (G->Hands()->Count() < 3)
          G->Hands()->Add(G->Hands()->Count());
        auto* E = OpenPage<TCircularGaugeEditor>(G);
        ASSERT_NE(E, nullptr);
        V = {G->Hands(), E->LBHands, [E] { return E->IHandEditor; }, E->BDeleteHand, E->PanelHand};
      } else {
        auto* G = AddEmptyKind<TLinearGauge>(Name.c_str());
        SetRanges(G, 3);
        auto* E = OpenPage<TLinearGaugeEditor>(G);
        ASSERT_NE(E, nullptr);
        V = {G->Ranges(), E->LBRanges, [E] { return E->IRangeEditor; }, E->BDeleteRange, E->PanelRangeValues};
      }
      ASSERT_EQ(3, V.Items->Count());
      Select(V.List, R.Shown);
      ASSERT_NE(nullptr, V.Editor());
      const auto [Left, StillShown] = R.Free(V.Items);
      EXPECT_EQ(Left, Items(V.List));
      if (StillShown < 0) {
        EXPECT_EQ(nullptr, V.Editor());
        EXPECT_EQ(-1, V.List->ItemIndex());
        EXPECT_FALSE(V.Delete->Enabled());
        EXPECT_FALSE(V.Values->Enabled());
      } else {
        ASSERT_NE(nullptr, V.Editor());
        const auto* Item = V.Items->Items(StillShown);
        const TSeriesPointer* Format =
            Hands ? static_cast<const TSeriesPointer*>(static_cast<const TGaugeHandItem*>(Item)->Format())
                  : static_cast<const TGaugeRange*>(Item)->Format();
        EXPECT_EQ(Format, V.Editor()->ThePointer);
        EXPECT_EQ(StillShown, V.List->ItemIndex());
      }
      // What is left is chosen and edited as before.
      if (V.Items->Count() > 0) {
        Select(V.List, 0);
        ASSERT_NE(nullptr, V.Editor());
        EXPECT_TRUE(V.Values->Enabled());
      }
    }
  }
}

// A gauge whose program left it without ranges (hands): the page opens
// with nothing chosen, so "Delete" and the value controls are disabled
// from the start, as after the last one left; the first one added enables
// the value controls.
TEST_F(GaugePagesTest, APageOnAGaugeWithoutRangesOrHandsOffersNothingToDeleteOrEdit)
{
  struct TView {
    const char* Name;
    TListBox* List;
    TSpeedButton* Delete;
    TControl* Values;
    TSpeedButton* Add;
  };
  auto* G = AddEmptyKind<TCircularGauge>("Bare");
  G->Ranges()->Clear();
  G->Hands()->Clear();
  auto* E = OpenPage<TCircularGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  for (const TView& V : {TView{"ranges", E->LBRanges, E->BDeleteRange, E->PanelRangeValues, E->SBAddRange},
                         TView{"hands", E->LBHands, E->BDeleteHand, E->PanelHand, E->BAddHand}}) {
    SCOPED_TRACE(V.Name);
    EXPECT_EQ(V.List->Count(), 0);
    EXPECT_FALSE(V.Delete->Enabled());
    EXPECT_FALSE(V.Values->Enabled());
    V.Add->Click();
    EXPECT_EQ(V.List->ItemIndex(), 0);
    EXPECT_TRUE(V.Values->Enabled());
  }
}

// A gauge freed while a page of its own shows it (outside the series page,
// which would close the page): the page lets go of the ranges and hands
// as they go, and is closed afterwards without touching them.
TEST_F(GaugePagesTest, APageOutlivesItsFreedGauge)
{
  auto* G = NewKind<TCircularGauge>("ShortLived");
  while (G->Hands()->Count() < 2)
    G->Hands()->Add(0);
  TEditorHost Alone(420, 320);
  auto* E = new TCircularGaugeEditor(Alone.Form());
  AddFormTo(E, Alone.AddClientPage(), G);
  ASSERT_TRUE(E->Showing());
  Select(E->LBHands, 1);
  ASSERT_NE(nullptr, E->IHandEditor);
  ASSERT_NE(nullptr, E->IRangeEditor);
  delete G;
  EXPECT_EQ(nullptr, E->IHandEditor);
  EXPECT_EQ(nullptr, E->IRangeEditor);
  EXPECT_EQ(0, E->LBHands->Count());
  EXPECT_EQ(0, E->LBRanges->Count());
  delete E;
}

// The range values show their digits ungrouped; a grouped number typed
// into them still reads as the number.
TEST_F(GaugePagesTest, RangeValuesShowNoThousandSeparator)
{
  auto* G = AddEmptyKind<TLinearGauge>("Level");
  SetRanges(G, 1);
  G->Ranges()->Get(0)->SetStartValue(-1500);
  G->Ranges()->Get(0)->SetEndValue(32000);
  auto* E = OpenPage<TLinearGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->EStartRange->Text(), QStringLiteral("-1500"));
  EXPECT_EQ(E->EEndRange->Text(), QStringLiteral("32000"));
  E->UDEndRange->ClickButton(btPrev);
  EXPECT_EQ(E->EEndRange->Text(), QStringLiteral("31999"));
  EXPECT_EQ(G->Ranges()->Get(0)->EndValue(), 31999);
}

TEST_F(GaugePagesTest, LinearScaleAndAxis)
{
  auto* G = AddEmptyKind<TLinearGauge>("Level");
  auto* E = OpenPage<TLinearGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->CBUseColorPalette->Visible());
  EXPECT_TRUE(E->TabArea->TabVisible());
  EXPECT_TRUE(E->EAxisTitle->Visible());
  TFormZuzAxis* AxisEditor = E->IAxisEditor;
  ASSERT_NE(AxisEditor, nullptr);
  EXPECT_EQ(AxisEditor->PageTitle->Parent(), E->TabTitle);
  E->Hide();
  E->Show();
  EXPECT_EQ(E->IAxisEditor, AxisEditor);

  TypeText(E->EMax, QStringLiteral("250"));
  TypeText(E->EMax, QStringLiteral("x2"));
  EXPECT_EQ(G->Maximum(), 250);
  TypeText(E->EMin, QStringLiteral("-50"));
  EXPECT_EQ(G->Minimum(), -50);
  TypeText(E->EIncr, QStringLiteral("25"));
  EXPECT_EQ(G->Axis()->Increment(), 25);
  TypeText(E->EFormat, QStringLiteral("0.0"));
  EXPECT_EQ(G->ValueFormat(), QStringLiteral("0.0"));
  TypeText(E->EMinor, QStringLiteral("4"));
  EXPECT_EQ(G->Axis()->MinorTickCount(), 4);
  TypeText(E->ETicks, QStringLiteral("7"));
  EXPECT_EQ(G->Ticks()->VertSize(), 7);
  ToggleCheck(E->CBUseColorPalette);
  EXPECT_EQ(G->UseValueColorPalette(), E->CBUseColorPalette->Checked());
  TypeText(E->EAxisTitle, QStringLiteral("Metres"));
  EXPECT_EQ(G->GetHorizAxis()->Title()->Caption(), QStringLiteral("Metres"));
}

TEST_F(GaugePagesTest, LinearPageHidesWhatACircularGaugeLacks)
{
  auto* G = AddEmptyKind<TCircularGauge>("Dial");
  Open(G);
  auto* E = new TLinearGaugeEditor(Host->Form());
  E->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(G)));
  E->Show();
  EXPECT_FALSE(E->TabArea->TabVisible());
  EXPECT_FALSE(E->TabMaxIndicator->TabVisible());
  EXPECT_FALSE(E->CBUseColorPalette->Visible());
  EXPECT_FALSE(E->TabMarkers->TabVisible());
  // The axis title is a linear gauge's: typed here it would go nowhere.
  EXPECT_FALSE(E->EAxisTitle->Visible());
  EXPECT_FALSE(E->LAxisTitle->Visible());
  delete E;
}

TEST_F(GaugePagesTest, HandsAddedAndDeleted)
{
  auto* G = AddEmptyKind<TCircularGauge>("Dial");
  while (G->Hands()->Count() < 2)
    G->Hands()->Add(0);
  auto* E = OpenPage<TCircularGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->LBHands->Count(), G->Hands()->Count());
  EXPECT_EQ(E->LBHands->ItemIndex(), 0);
  EXPECT_FALSE(E->BDeleteHand->Enabled());
  EXPECT_FALSE(E->IHandEditor->TabStyle->TabVisible());

  // Hand 0 is the gauge's value; the others are not.
  TypeText(E->EHandValue, QStringLiteral("42"));
  EXPECT_EQ(G->Hands()->Get(0)->Value(), 42);
  EXPECT_EQ(G->Value(), 42);
  Select(E->LBHands, 1);
  EXPECT_TRUE(E->BDeleteHand->Enabled());
  TypeText(E->EHandValue, QStringLiteral("17"));
  EXPECT_EQ(G->Hands()->Get(1)->Value(), 17);
  EXPECT_EQ(G->Value(), 42);
  TypeText(E->EHandDistance, QStringLiteral("-12"));
  EXPECT_EQ(G->Hands()->Get(1)->Format()->Distance(), -12);
  TypeText(E->EHandOffset, QStringLiteral("55"));
  EXPECT_EQ(G->Hands()->Get(1)->Format()->Offset(), 55);

  struct StyleCase {
    int32_t Item;
    TSeriesPointerStyle Style;
  };
  for (const StyleCase& C : {StyleCase{1, psTriangle}, StyleCase{2, psArrow}, StyleCase{0, psRectangle}}) {
    ChooseItem(E->CBHandStyle, C.Item);
    EXPECT_EQ(G->Hands()->Get(1)->Format()->Style(), C.Style);
  }
  G->Hands()->Get(1)->Format()->SetStyle(psCircle);
  Select(E->LBHands, 1);
  EXPECT_EQ(E->CBHandStyle->Text(), QStringLiteral("Arrow"));

  const int32_t Count = G->Hands()->Count();
  E->BAddHand->Click();
  E->BAddHand->Click();
  ASSERT_EQ(G->Hands()->Count(), Count + 2);
  Select(E->LBHands, 1);
  E->BDeleteHand->Click();
  EXPECT_EQ(G->Hands()->Count(), Count + 1);
  QStringList Expected;
  for (int32_t I = 0; I < Count + 2; ++I)
    if (I != 1)
      Expected << QString::number(I);
  EXPECT_EQ(Items(E->LBHands), Expected);
  EXPECT_EQ(E->LBHands->ItemIndex(), 1);
}

// Hand 0 and the "Value" field show one number, the gauge's value: a
// change made through either (or "+" and "-") shows in the other; with
// another hand chosen the hand's field keeps that hand's value.
TEST_F(GaugePagesTest, HandZeroAndTheValueFieldShowTheSameValue)
{
  auto* G = AddEmptyKind<TCircularGauge>("Dial");
  G->Hands()->Add(5);
  auto* E = OpenPage<TCircularGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->LBHands->ItemIndex(), 0);
  TypeText(E->EHandValue, QStringLiteral("12.5"));
  EXPECT_EQ(G->Value(), 12.5);
  EXPECT_EQ(E->EValue->Text(), QStringLiteral("12.5"));
  TypeText(E->EValue, QStringLiteral("30"));
  EXPECT_EQ(E->EHandValue->Text(), QStringLiteral("30"));
  E->SpeedButton1->Click();
  EXPECT_EQ(E->EHandValue->Text(), QStringLiteral("31"));
  Select(E->LBHands, 1);
  ASSERT_EQ(E->EHandValue->Text(), QStringLiteral("5"));
  TypeText(E->EValue, QStringLiteral("40"));
  E->SpeedButton2->Click();
  EXPECT_EQ(E->EHandValue->Text(), QStringLiteral("5"));
  EXPECT_EQ(G->Hands()->Get(1)->Value(), 5);
  // Hand 0 chosen again shows the value the gauge has now.
  Select(E->LBHands, 0);
  EXPECT_EQ(E->EHandValue->Text(), QStringLiteral("39"));
  // A minimum typed above the value lifts the value: both fields show it.
  TypeText(E->EMin, QStringLiteral("45"));
  EXPECT_EQ(G->Value(), 45);
  EXPECT_EQ(E->EValue->Text(), QStringLiteral("45"));
  EXPECT_EQ(E->EHandValue->Text(), QStringLiteral("45"));
}

// The tab the user had open on a range's (hand's) pointer editor is the
// one opened on the editor of the range (hand) chosen next, and is built.
TEST_F(GaugePagesTest, TheOpenPointerTabFollowsToTheNextRangeAndHand)
{
  auto* E = OpenDialPage(2);
  ASSERT_NE(E, nullptr);
  struct Case {
    const char* Name;
    TListBox* List;
    std::function<TSeriesPointerEditor*()> Editor;
  };
  const Case Cases[] = {{"range", E->LBRanges, [E] { return E->IRangeEditor; }},
                        {"hand", E->LBHands, [E] { return E->IHandEditor; }}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Select(C.List, 0);
    ASSERT_NE(C.Editor(), nullptr);
    EXPECT_EQ(C.Editor()->PageControl1->ActivePageIndex(), 0);
    C.Editor()->PageControl1->ClickTab(C.Editor()->TabBorder->TabIndex());
    Select(C.List, 1);
    ExpectBorderTabBuilt(C.Editor());
  }
}

// The range (hand) chosen after "Delete" opens its pointer editor on the
// tab the user had open on the one deleted, as any other choice does.
TEST_F(GaugePagesTest, TheOpenPointerTabFollowsPastADeletion)
{
  auto* E = OpenDialPage(3);
  ASSERT_NE(E, nullptr);
  struct Case {
    const char* Name;
    TListBox* List;
    TSpeedButton* Delete;
    int32_t Deleted;
    std::function<TSeriesPointerEditor*()> Editor;
  };
  const Case Cases[] = {{"range", E->LBRanges, E->BDeleteRange, 2, [E] { return E->IRangeEditor; }},
                        {"hand", E->LBHands, E->BDeleteHand, 1, [E] { return E->IHandEditor; }}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Select(C.List, C.Deleted);
    ASSERT_NE(C.Editor(), nullptr);
    C.Editor()->PageControl1->ClickTab(C.Editor()->TabBorder->TabIndex());
    ASSERT_TRUE(C.Delete->Enabled());
    C.Delete->Click();
    EXPECT_EQ(C.List->ItemIndex(), C.Deleted - 1);
    ExpectBorderTabBuilt(C.Editor());
  }
}

TEST_F(GaugePagesTest, CircularAnglesAndFrame)
{
  auto* G = AddEmptyKind<TCircularGauge>("Dial");
  auto* E = OpenPage<TCircularGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->PanelClock->Visible());
  TypeText(E->ETotalAngle, QStringLiteral("270"));
  EXPECT_EQ(G->TotalAngle(), 270);
  TypeText(E->Edit4, QStringLiteral("45"));
  EXPECT_EQ(G->RotationAngle(), 45);
  TypeText(E->EDisplayTotalAngle, QStringLiteral("180"));
  EXPECT_EQ(G->GetDisplayTotalAngle(), 180);
  TypeText(E->EDisplayRotationAngle, QStringLiteral("-90"));
  EXPECT_EQ(G->GetDisplayRotationAngle(), -90);
  for (TCheckBox* B : {E->CBCircled, E->CBRotateLabels, E->CBLabelsInside})
    ToggleCheck(B);
  EXPECT_EQ(G->Circled(), E->CBCircled->Checked());
  EXPECT_EQ(G->RotateLabels(), E->CBRotateLabels->Checked());
  EXPECT_EQ(G->LabelsInside(), E->CBLabelsInside->Checked());
  for (TTabSheet* Tab : {E->TabCenter, E->TabFace, E->TabEndPoint}) {
    E->PageOptions->ClickTab(Tab->TabIndex());
    EXPECT_EQ(Tab->ControlCount(), 1) << Tab->Caption().toStdString();
  }
}

TEST_F(GaugePagesTest, ClockAndKnobGauges)
{
  auto* C = AddEmptyKind<TClockGauge>("Clock");
  auto* E = OpenPage<TCircularGaugeEditor>(C);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->PanelGaugeValue->Visible());
  // The value panel goes; the three label boxes stay and write the clock.
  for (TCheckBox* B : {E->CBCircled, E->CBRotateLabels, E->CBLabelsInside}) {
    for (TControl* C = B; C && C != E; C = C->Parent())
      EXPECT_TRUE(C->Visible()) << B->Caption().toStdString() << " under " << C->ClassName().toStdString();
    ToggleCheck(B);
  }
  EXPECT_EQ(C->Circled(), E->CBCircled->Checked());
  EXPECT_EQ(C->RotateLabels(), E->CBRotateLabels->Checked());
  EXPECT_EQ(C->LabelsInside(), E->CBLabelsInside->Checked());
  ChooseItem(E->ComboClock, 1);
  EXPECT_EQ(C->Style(), cgsRoman);
  ToggleCheck(E->CBSnap);
  EXPECT_EQ(C->SnapToSeconds(), E->CBSnap->Checked());

  auto* K = AddEmptyKind<TKnobGauge>("Knob");
  auto* KE = OpenPage<TKnobGaugeEditor>(K);
  ASSERT_NE(KE, nullptr);
  EXPECT_FALSE(KE->CBCircled->Visible());
  EXPECT_EQ(KE->PageControl1->ActivePage(), KE->TabOptions);
  const bool Inside = K->AxisInside(), Active = K->ActiveCenter();
  ToggleCheck(KE->CBAxisInside);
  ToggleCheck(KE->CBActiveCenter);
  EXPECT_NE(K->AxisInside(), Inside);
  EXPECT_NE(K->ActiveCenter(), Active);
  KE->PageControl1->ClickTab(KE->TabKnob->TabIndex());
  KE->PageKnob->ClickTab(KE->TabHighlight->TabIndex());
  EXPECT_EQ(KE->TabHighlight->ControlCount(), 1);
}

// Whole-number controls show a gauge's fractional values rounded as the
// library rounds: halves to the even neighbour.
TEST_F(GaugePagesTest, WholeNumberControlsRoundHalvesToEven)
{
  struct Case {
    double Value;
    int32_t Shown;
    const char* Suffix;
  };
  for (const Case& C : {Case{2.5, 2, "1"}, Case{3.5, 4, "2"}, Case{-2.5, -2, "3"}, Case{2.4, 2, "4"}}) {
    SCOPED_TRACE(C.Value);
    const auto Named = [&C](const char* Name) { return std::string(Name) + C.Suffix; };
    auto* Linear = AddEmptyKind<TLinearGauge>(Named("Level").c_str());
    SetRanges(Linear, 1);
    Linear->Ranges()->Get(0)->SetStartValue(C.Value);
    Linear->Ranges()->Get(0)->SetEndValue(C.Value + 10);
    auto* LE = OpenPage<TLinearGaugeEditor>(Linear);
    ASSERT_NE(LE, nullptr);
    EXPECT_EQ(LE->UDStartRange->Position(), C.Shown);
    EXPECT_EQ(LE->UDEndRange->Position(), C.Shown + 10);

    auto* Circular = AddEmptyKind<TCircularGauge>(Named("Dial").c_str());
    Circular->SetTotalAngle(270 + C.Value);
    Circular->SetRotAngle(90 + C.Value);
    auto* CE = OpenPage<TCircularGaugeEditor>(Circular);
    ASSERT_NE(CE, nullptr);
    EXPECT_EQ(CE->UDTotalAngle->Position(), 270 + C.Shown);
    EXPECT_EQ(CE->UDRotAngle->Position(), 90 + C.Shown);

    auto* Classic = AddEmptyKind<TGaugeSeries>(Named("Meter").c_str());
    Classic->SetMin(C.Value);
    Classic->SetMax(100 + C.Value);
    Classic->SetValue(50 + C.Value);
    auto* GE = OpenPage<TGaugeSeriesEditor>(Classic);
    ASSERT_NE(GE, nullptr);
    EXPECT_EQ(GE->UDMin->Position(), C.Shown);
    EXPECT_EQ(GE->UDMax->Position(), 100 + C.Shown);
    EXPECT_EQ(GE->UDValue->Position(), 50 + C.Shown);
  }
}

TEST_F(GaugePagesTest, ClassicGaugeOptions)
{
  auto* G = AddEmptyKind<TGaugeSeries>("Meter");
  G->SetStyle(hsTriangle);
  G->SetFullRepaint(true);
  G->SetMinorDistance(7);
  auto* E = OpenPage<TGaugeSeriesEditor>(G);
  ASSERT_NE(E, nullptr);
  // The page shows the hand style, repainting and minor tick distance the
  // gauge has.
  EXPECT_EQ(E->CBHandStyle->Text(), QStringLiteral("Triangle"));
  EXPECT_TRUE(E->CheckBox4->Checked());
  EXPECT_EQ(E->UpDown2->Position(), 7);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryCircled), 1);
  E->Hide();
  E->Show();
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryCircled), 1);

  ChooseItem(E->CBHandStyle, 0);
  EXPECT_EQ(G->HandStyle(), hsLine);
  ChooseItem(E->CBHandStyle, 1);
  EXPECT_EQ(G->HandStyle(), hsTriangle);
  ToggleCheck(E->CheckBox4);
  EXPECT_FALSE(G->FullRepaint());

  TypeText(E->Edit9, QStringLiteral("10"));
  EXPECT_EQ(G->Minimum(), 10);
  EXPECT_EQ(E->UDMax->Min(), 10);
  TypeText(E->Edit10, QStringLiteral("80"));
  EXPECT_EQ(G->Maximum(), 80);
  EXPECT_EQ(E->UDMin->Max(), 80);
  // Each bound's edit keeps what was typed into it when the other moves.
  TypeText(E->Edit9, QStringLiteral("20"));
  EXPECT_EQ(E->Edit10->Text(), QStringLiteral("80"));
  EXPECT_EQ(E->Edit9->Text(), QStringLiteral("20"));
  EXPECT_EQ(G->Minimum(), 20);
  EXPECT_EQ(G->Maximum(), 80);
  EXPECT_EQ(E->UDMax->Min(), 20);
  TypeText(E->Edit8, QStringLiteral("35"));
  EXPECT_EQ(G->Value(), 35);
  E->TBRot->SetPosition(200);
  EXPECT_EQ(G->RotationAngle(), 200);
  EXPECT_EQ(E->LRot->Caption(), QStringLiteral("200"));
  E->TBTotal->SetPosition(270);
  EXPECT_EQ(G->TotalAngle(), 270);
  TypeText(E->Edit7, QStringLiteral("-20"));
  EXPECT_EQ(G->HandDistance(), -20);
  TypeText(E->Edit1, QStringLiteral("0.00"));
  EXPECT_EQ(G->ValueFormat(), QStringLiteral("0.00"));
  E->RGShape->SetItemIndex(2);
  E->RGShape->OnClick(E->RGShape);
  EXPECT_EQ(G->ShapeStyle(), gsPolygon);

  ASSERT_NE(G->Axis(), nullptr);
  TypeText(E->Edit11, QStringLiteral("15"));
  EXPECT_EQ(G->Axis()->Increment(), 15);
  TypeText(E->Edit4, QStringLiteral("9"));
  EXPECT_EQ(G->Axis()->TickLength(), 9);
  TypeText(E->Edit2, QStringLiteral("5"));
  EXPECT_EQ(G->Axis()->MinorTickCount(), 5);
  TypeText(E->Edit5, QStringLiteral("6"));
  EXPECT_EQ(G->Axis()->MinorTickLength(), 6);
  ToggleCheck(E->CheckBox1);
  EXPECT_EQ(G->Axis()->Labels(), E->CheckBox1->Checked());
  for (TTabSheet* Tab : {E->TabHand, E->TabEndPoint, E->TabCenter, E->TabAxis}) {
    E->PageControl1->ClickTab(Tab->TabIndex());
    EXPECT_GT(Tab->ControlCount(), 0) << Tab->Caption().toStdString();
  }
}

// The value, minimum and maximum up-downs hold -32767..32767 whatever the
// gauge's own bounds: a gauge made wider in code does not widen what the
// user can type in.
TEST_F(GaugePagesTest, ClassicGaugeBoundsStayInsideTheirUpDownRange)
{
  auto* G = AddEmptyKind<TGaugeSeries>("WideMeter");
  G->SetMin(-100000);
  G->SetMax(100000);
  G->SetValue(0);
  auto* E = OpenPage<TGaugeSeriesEditor>(G);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->UDMin->Min(), -32767);
  EXPECT_EQ(E->UDMin->Max(), 32767);
  EXPECT_EQ(E->UDMax->Min(), -32767);
  EXPECT_EQ(E->UDMax->Max(), 32767);
  TypeText(E->Edit9, QStringLiteral("50000"));
  EXPECT_EQ(G->Minimum(), 32767);
  EXPECT_EQ(E->UDMax->Min(), 32767);
  TypeText(E->Edit9, QStringLiteral("-100"));
  TypeText(E->Edit10, QStringLiteral("-50000"));
  EXPECT_EQ(G->Maximum(), -100);
  EXPECT_EQ(E->UDMin->Max(), -100);
}

// A bound moved past the gauge's value takes the value along (the gauge
// keeps it within its bounds): "Value:" shows the value the gauge has now,
// so that its arrows step on from there and not from outside the bounds.
TEST_F(GaugePagesTest, ClassicGaugeValueFollowsABoundMovedPastIt)
{
  struct TCase {
    const char* Name;
    TEdit* TGaugeSeriesEditor::*Bound;
    const char* Pasted;
    double Value;
    // An arrow that keeps the value within the new bounds.
    TUDBtnType Step;
    double Stepped;
  };
  const TCase Cases[] = {
      {"minimum above the value", &TGaugeSeriesEditor::Edit9, "70", 70, btNext, 71},
      {"maximum below the value", &TGaugeSeriesEditor::Edit10, "30", 30, btPrev, 29},
      {"minimum below the value", &TGaugeSeriesEditor::Edit9, "10", 50, btNext, 51},
  };
  int32_t Made = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* G = AddEmptyKind<TGaugeSeries>(("Dial" + std::to_string(++Made)).c_str());
    G->SetMin(0);
    G->SetMax(100);
    G->SetValue(50);
    auto* E = OpenPage<TGaugeSeriesEditor>(G);
    ASSERT_NE(E, nullptr);
    ASSERT_EQ(E->Edit8->Text(), QStringLiteral("50"));
    // Pasted whole: typed digit by digit, "30" passes through "3".
    (E->*C.Bound)->SetText(QString::fromLatin1(C.Pasted));
    EXPECT_EQ(G->Value(), C.Value);
    EXPECT_EQ(E->Edit8->Text(), QString::number(C.Value));
    EXPECT_EQ(E->UDValue->Position(), C.Value);
    // One step from what is shown reaches the gauge.
    E->UDValue->ClickButton(C.Step);
    EXPECT_EQ(G->Value(), C.Stepped);
    EXPECT_EQ(E->*C.Bound == E->Edit9 ? G->Minimum() : G->Maximum(), std::atof(C.Pasted));
  }
}

TEST_F(GaugePagesTest, ClassicGaugeWithoutAxisWritesNoAxis)
{
  TGaugeSeries Free(nullptr);
  ASSERT_EQ(Free.Axis(), nullptr);
  auto* E = new TGaugeSeriesEditor(Host->Form());
  E->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(&Free)));
  E->Show();
  // Nothing to write to, and nothing raised.
  TypeText(E->Edit11, QStringLiteral("15"));
  TypeText(E->Edit4, QStringLiteral("9"));
  ToggleCheck(E->CheckBox1);
  TypeText(E->Edit8, QStringLiteral("7"));
  EXPECT_EQ(Free.Value(), 7);
  delete E;
}

// The program frees the custom axis a gauge page shows: no pen button,
// font editor or pen page of the page stays on it; what the page shows of
// the axis is the axis the gauge answers then.
template <class TPage>
TPage* PageOn(TWinControl* Sheet)
{
  for (int32_t I = 0; I < Sheet->ControlCount(); ++I)
    if (auto* P = dynamic_cast<TPage*>(Sheet->Controls(I)))
      return P;
  return nullptr;
}

TEST_F(GaugePagesTest, ClassicGaugePageLetsGoOfAFreedCustomAxis)
{
  struct TCase {
    const char* Name;
    const char* Gauge;
    std::function<void(TGaugeSeriesEditor*)> Front; // the tab in front when the axis goes
  };
  const TCase Cases[] = {
      {"ticks in front", "DialA", [](TGaugeSeriesEditor* E) { E->PageControl1->ClickTab(E->TabTicks->TabIndex()); }},
      {"axis line in front", "DialB", [](TGaugeSeriesEditor* E) { E->PageControl1->ClickTab(E->TabAxis->TabIndex()); }},
      {"labels font in front", "DialC",
       [](TGaugeSeriesEditor* E) {
         E->PageControl1->ClickTab(E->TabLabels->TabIndex());
         E->PageLabels->ClickTab(E->TabLabelsFont->TabIndex());
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* G = AddEmptyKind<TGaugeSeries>(C.Gauge);
    TChartAxis* V = GiveCustomAxis(G, false);
    ASSERT_EQ(G->Axis(), V);
    auto* E = new TGaugeSeriesEditor(Host->Form());
    AddFormTo(E, Host->AddClientPage(), G);
    // Every axis part built on the custom axis first.
    E->PageControl1->ClickTab(E->TabAxis->TabIndex());
    E->PageControl1->ClickTab(E->TabLabels->TabIndex());
    E->PageLabels->ClickTab(E->TabLabelsFont->TabIndex());
    ASSERT_EQ(E->BTicks->GetPen(), V->Ticks());
    ASSERT_NE(PageOn<TPenDialog>(E->TabAxis), nullptr);
    ASSERT_NE(PageOn<TZuzFontEditor>(E->TabLabelsFont), nullptr);
    C.Front(E);
    const void* Ticks = V->Ticks();
    const void* Minor = V->MinorTicks();
    const void* Line = V->Axis();
    const void* Font = V->LabelsFont();
    delete V;
    TChartAxis* Now = G->Axis();
    ASSERT_NE(Now, nullptr);
    EXPECT_NE(E->BTicks->GetPen(), Ticks);
    EXPECT_NE(E->BMinor->GetPen(), Minor);
    EXPECT_EQ(E->BTicks->GetPen(), Now->Ticks());
    EXPECT_EQ(E->BMinor->GetPen(), Now->MinorTicks());
    if (TPenDialog* D = PageOn<TPenDialog>(E->TabAxis)) {
      EXPECT_NE(D->ThePen, Line);
      EXPECT_EQ(D->ThePen, Now->Axis());
    }
    if (TZuzFontEditor* F = PageOn<TZuzFontEditor>(E->TabLabelsFont)) {
      EXPECT_NE(F->TheFont, Font);
      EXPECT_EQ(F->TheFont, Now->LabelsFont());
    }
    // Every tab shown again reads only what is there.
    for (int32_t I = 0; I < E->PageControl1->PageCount(); ++I) {
      E->PageControl1->ClickTab(I);
      (void)E->Handle()->grab();
    }
    E->PageLabels->ClickTab(E->TabLabelsFont->TabIndex());
    EXPECT_EQ(PageOn<TZuzFontEditor>(E->TabLabelsFont)->TheFont, Now->LabelsFont());
    E->PageControl1->ClickTab(E->TabAxis->TabIndex());
    EXPECT_EQ(PageOn<TPenDialog>(E->TabAxis)->ThePen, Now->Axis());
    delete E;
  }
}

TEST_F(GaugePagesTest, LinearAndCircularPagesLetGoOfAFreedCustomAxis)
{
  struct TCase {
    const char* Name;
    std::function<TCustomGaugeMinMax*()> Add;
  };
  const TCase Cases[] = {
      {"linear", [this] { return static_cast<TCustomGaugeMinMax*>(AddEmptyKind<TLinearGauge>("LevelA")); }},
      {"circular", [this] { return static_cast<TCustomGaugeMinMax*>(AddEmptyKind<TCircularGauge>("DialA")); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TCustomGaugeMinMax* G = C.Add();
    // The custom axis takes the place of the axis the gauge draws.
    TChartAxis* V = GiveCustomAxis(G, G->Axis() == G->GetHorizAxis());
    ASSERT_EQ(G->Axis(), V);
    auto* E = new TLinearGaugeEditor(Host->Form());
    AddFormTo(E, Host->AddClientPage(), G);
    E->PageControl1->ClickTab(E->TabAxis->TabIndex());
    E->PageAxis->ClickTab(E->TabAxisLine->TabIndex());
    E->PageAxis->ClickTab(E->TabLabels->TabIndex());
    ASSERT_EQ(PageOn<TZuzFontEditor>(E->TabLabels)->TheFont, V->LabelsFont());
    ASSERT_EQ(PageOn<TPenDialog>(E->TabAxisLine)->ThePen, V->Axis());
    const void* Line = V->Axis();
    delete V;
    TChartAxis* Now = G->Axis();
    ASSERT_NE(Now, nullptr);
    // The labels tab, in front, edits the font of the axis there is now.
    ASSERT_NE(PageOn<TZuzFontEditor>(E->TabLabels), nullptr);
    EXPECT_EQ(PageOn<TZuzFontEditor>(E->TabLabels)->TheFont, Now->LabelsFont());
    if (TPenDialog* D = PageOn<TPenDialog>(E->TabAxisLine)) {
      EXPECT_NE(D->ThePen, Line);
    }
    EXPECT_NE(E->IAxisEditor->TheAxis, V);
    for (int32_t I = 0; I < E->PageAxis->PageCount(); ++I) {
      E->PageAxis->ClickTab(I);
      (void)E->Handle()->grab();
    }
    E->PageAxis->ClickTab(E->TabAxisLine->TabIndex());
    EXPECT_EQ(PageOn<TPenDialog>(E->TabAxisLine)->ThePen, Now->Axis());
    delete E;
  }
}

// Each part tab of the gauge pages, opened as a user opens it (an inner
// tab through its outer one), holds the part editor of the gauge's part
// its caption names.
TEST_F(GaugePagesTest, EachPartTabEditsItsOwnPartOfTheGauge)
{
  using TPath = std::vector<std::pair<TPageControl*, TTabSheet*>>;
  struct TCase {
    const char* Name;
    // Opens the page of a new gauge: the tabs to click and the part the
    // last one must edit.
    std::function<std::pair<TPath, const void*>()> Open;
  };
  const auto Linear = [this](const char* Name) {
    auto* G = AddEmptyKind<TLinearGauge>(Name);
    return std::make_pair(G, OpenPage<TLinearGaugeEditor>(G));
  };
  const auto Circular = [this](const char* Name) {
    auto* G = AddEmptyKind<TCircularGauge>(Name);
    return std::make_pair(G, OpenPage<TCircularGaugeEditor>(G));
  };
  const TCase Cases[] = {
      {"numeric frame",
       [this] {
         auto* G = AddEmptyKind<TNumericGauge>("N1");
         auto* E = OpenPage<TNumericGaugeEditor>(G);
         return std::make_pair(TPath{{E->PageControl1, E->TabFrame}}, static_cast<const void*>(G->Frame()));
       }},
      {"numeric back",
       [this] {
         auto* G = AddEmptyKind<TNumericGauge>("N2");
         auto* E = OpenPage<TNumericGaugeEditor>(G);
         return std::make_pair(TPath{{E->PageControl1, E->TabBack}},
                               static_cast<const void*>(static_cast<TZuzCustomShape*>(G->Face())));
       }},
      {"linear area",
       [&] {
         auto [G, E] = Linear("L1");
         return std::make_pair(TPath{{E->PageControl1, E->TabOptions}, {E->PageOptions, E->TabArea}},
                               static_cast<const void*>(static_cast<TZuzCustomShape*>(G->ValueArea())));
       }},
      {"linear maximum indicator",
       [&] {
         auto [G, E] = Linear("L2");
         return std::make_pair(TPath{{E->PageControl1, E->TabOptions}, {E->PageOptions, E->TabMaxIndicator}},
                               static_cast<const void*>(static_cast<TSeriesPointer*>(G->MaxValueIndicator())));
       }},
      {"linear hand",
       [&] {
         auto [G, E] = Linear("L3");
         return std::make_pair(TPath{{E->PageControl1, E->TabOptions}, {E->PageOptions, E->TabHand}},
                               static_cast<const void*>(static_cast<TSeriesPointer*>(G->Hand())));
       }},
      {"linear axis labels",
       [&] {
         auto [G, E] = Linear("L4");
         return std::make_pair(TPath{{E->PageControl1, E->TabAxis}, {E->PageAxis, E->TabLabels}},
                               static_cast<const void*>(G->Axis()->LabelsFont()));
       }},
      {"linear axis line",
       [&] {
         auto [G, E] = Linear("L5");
         return std::make_pair(TPath{{E->PageControl1, E->TabAxis}, {E->PageAxis, E->TabAxisLine}},
                               static_cast<const void*>(static_cast<TZuzPen*>(G->Axis()->Axis())));
       }},
      {"linear ticks",
       [&] {
         auto [G, E] = Linear("L6");
         return std::make_pair(TPath{{E->PageControl1, E->TabAxis}, {E->PageAxis, E->TabTicks}},
                               static_cast<const void*>(static_cast<TSeriesPointer*>(G->Ticks())));
       }},
      {"linear minor ticks",
       [&] {
         auto [G, E] = Linear("L7");
         return std::make_pair(TPath{{E->PageControl1, E->TabAxis}, {E->PageAxis, E->TabMinor}},
                               static_cast<const void*>(static_cast<TSeriesPointer*>(G->MinorTicks())));
       }},
      {"circular centre",
       [&] {
         auto [G, E] = Circular("C1");
         return std::make_pair(TPath{{E->PageControl1, E->TabOptions}, {E->PageOptions, E->TabCenter}},
                               static_cast<const void*>(static_cast<TSeriesPointer*>(G->CenterCap())));
       }},
      {"circular face",
       [&] {
         auto [G, E] = Circular("C2");
         return std::make_pair(TPath{{E->PageControl1, E->TabOptions}, {E->PageOptions, E->TabFace}},
                               static_cast<const void*>(G->Face()->Brush()));
       }},
      {"circular end point",
       [&] {
         auto [G, E] = Circular("C3");
         return std::make_pair(TPath{{E->PageControl1, E->TabOptions}, {E->PageOptions, E->TabEndPoint}},
                               static_cast<const void*>(G->EndPoint()));
       }},
      {"knob highlight",
       [this] {
         auto* G = AddEmptyKind<TKnobGauge>("K1");
         auto* E = OpenPage<TKnobGaugeEditor>(G);
         return std::make_pair(TPath{{E->PageControl1, E->TabKnob}, {E->PageKnob, E->TabHighlight}},
                               static_cast<const void*>(static_cast<TCustomZuzGradient*>(G->HighLight())));
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto [Path, Expected] = C.Open();
    ASSERT_NE(Expected, nullptr);
    for (const auto& [Pages, Tab] : Path)
      Pages->ClickTab(Tab->TabIndex());
    EXPECT_EQ(PartEditedOn(Path.back().second), Expected);
  }
  // The face's shape editor offers no "Children" tab.
  auto* N = AddEmptyKind<TNumericGauge>("N3");
  auto* E = OpenPage<TNumericGaugeEditor>(N);
  E->PageControl1->ClickTab(E->TabBack->TabIndex());
  auto* Shape = PageOn<TFormZuzShape>(E->TabBack);
  ASSERT_NE(Shape, nullptr);
  EXPECT_FALSE(Shape->TabChildren->TabVisible());
}

// A page kept by a host and shown again for another gauge (of its class,
// or of another class its level takes) edits that gauge: each part tab
// opened for the first one edits the other's part when opened again, the
// markers list and the axis title editor are the other's, and the controls
// the first one's class hid come back when the other has them (and go
// when it lacks them). Shown with no gauge between, and then for the
// first one again, it edits that one as before, the tab left open too.
TEST_F(GaugePagesTest, APageShownAgainForAnotherGaugeEditsThatGauge)
{
  using TPath = std::vector<std::pair<TPageControl*, TTabSheet*>>;
  struct TPart {
    TPath Path;
    const void* Part;
  };
  // The part tabs page E offers for gauge G, with the part each edits.
  const auto PartsOf = [](TNumericGaugeEditor* E, TCustomGauge* G) {
    std::vector<TPart> Parts = {
        {{{E->PageControl1, E->TabFrame}}, G->Frame()},
        {{{E->PageControl1, E->TabBack}}, static_cast<TZuzCustomShape*>(G->Face())},
    };
    auto* L = dynamic_cast<TLinearGaugeEditor*>(E);
    auto* M = dynamic_cast<TCustomGaugeMinMax*>(G);
    if (L && M) {
      const auto AxisTab = [L](TTabSheet* Tab) { return TPath{{L->PageControl1, L->TabAxis}, {L->PageAxis, Tab}}; };
      Parts.push_back({AxisTab(L->TabLabels), M->Axis()->LabelsFont()});
      Parts.push_back({AxisTab(L->TabAxisLine), static_cast<TZuzPen*>(M->Axis()->Axis())});
      Parts.push_back({AxisTab(L->TabTicks), static_cast<TSeriesPointer*>(M->Ticks())});
      Parts.push_back({AxisTab(L->TabMinor), static_cast<TSeriesPointer*>(M->MinorTicks())});
    }
    const auto OptionsTab = [E](TTabSheet* Tab) {
      return TPath{{E->PageControl1, E->TabOptions}, {E->PageOptions, Tab}};
    };
    if (auto* LG = dynamic_cast<TLinearGauge*>(G); L && LG) {
      Parts.push_back({OptionsTab(L->TabArea), static_cast<TZuzCustomShape*>(LG->ValueArea())});
      Parts.push_back({OptionsTab(L->TabMaxIndicator), static_cast<TSeriesPointer*>(LG->MaxValueIndicator())});
      Parts.push_back({OptionsTab(L->TabHand), static_cast<TSeriesPointer*>(LG->Hand())});
    }
    auto* C = dynamic_cast<TCircularGaugeEditor*>(E);
    if (auto* CG = dynamic_cast<TCircularGauge*>(G); C && CG) {
      Parts.push_back({OptionsTab(C->TabCenter), static_cast<TSeriesPointer*>(CG->CenterCap())});
      Parts.push_back({OptionsTab(C->TabFace), CG->Face()->Brush()});
      Parts.push_back({OptionsTab(C->TabEndPoint), static_cast<TSeriesPointer*>(CG->EndPoint())});
    }
    auto* K = dynamic_cast<TKnobGaugeEditor*>(E);
    if (auto* KG = dynamic_cast<TKnobGauge*>(G); K && KG)
      Parts.push_back({{{K->PageControl1, K->TabKnob}, {K->PageKnob, K->TabHighlight}},
                       static_cast<TCustomZuzGradient*>(KG->HighLight())});
    return Parts;
  };
  const auto OpenEach = [](const std::vector<TPart>& Parts) {
    for (const TPart& P : Parts)
      for (const auto& [Pages, Tab] : P.Path)
        Pages->ClickTab(Tab->TabIndex());
  };
  struct TCase {
    const char* Name;
    std::function<TNumericGaugeEditor*(TComponent*)> NewPage;
    std::function<TCustomGauge*()> First;
    // Nullptr: the page is shown with no gauge, then for First again.
    std::function<TCustomGauge*()> Other;
  };
  const auto None = [] { return static_cast<TCustomGauge*>(nullptr); };
  const auto Numeric = [](TComponent* O) { return new TNumericGaugeEditor(O); };
  const auto LinearPage = [](TComponent* O) -> TNumericGaugeEditor* { return new TLinearGaugeEditor(O); };
  const auto CircularPage = [](TComponent* O) -> TNumericGaugeEditor* { return new TCircularGaugeEditor(O); };
  const TCase Cases[] = {
      {"numeric after numeric", Numeric, [this] { return NewKind<TNumericGauge>("N1"); },
       [this] { return NewKind<TNumericGauge>("N2"); }},
      {"numeric after linear", Numeric, [this] { return NewKind<TLinearGauge>("L1"); },
       [this] { return NewKind<TNumericGauge>("N3"); }},
      {"linear after linear", LinearPage, [this] { return NewKind<TLinearGauge>("L2"); },
       [this] { return NewKind<TLinearGauge>("L3"); }},
      {"linear after circular", LinearPage, [this] { return NewKind<TCircularGauge>("C1"); },
       [this] { return NewKind<TLinearGauge>("L4"); }},
      {"linear after linear, then circular", LinearPage, [this] { return NewKind<TLinearGauge>("L5"); },
       [this] { return NewKind<TCircularGauge>("C2"); }},
      {"circular after clock", CircularPage, [this] { return NewKind<TClockGauge>("K1"); },
       [this] { return NewKind<TCircularGauge>("C3"); }},
      {"clock after circular", CircularPage, [this] { return NewKind<TCircularGauge>("C4"); },
       [this] { return NewKind<TClockGauge>("K2"); }},
      {"knob after knob", [](TComponent* O) -> TNumericGaugeEditor* { return new TKnobGaugeEditor(O); },
       [this] { return NewKind<TKnobGauge>("B1"); }, [this] { return NewKind<TKnobGauge>("B2"); }},
      {"numeric, none, the same", Numeric, [this] { return NewKind<TNumericGauge>("N4"); }, None},
      {"linear, none, the same", LinearPage, [this] { return NewKind<TLinearGauge>("L6"); }, None},
      {"knob, none, the same", [](TComponent* O) -> TNumericGaugeEditor* { return new TKnobGaugeEditor(O); },
       [this] { return NewKind<TKnobGauge>("B3"); }, None},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TCustomGauge* First = Case.First();
    TCustomGauge* Other = Case.Other();
    std::unique_ptr<TNumericGaugeEditor> E(Case.NewPage(Host->Form()));
    AddFormTo(E.get(), Host->AddClientPage(), First);
    OpenEach(PartsOf(E.get(), First));
    E->PageControl1->ClickTab(E->TabMarkers->TabIndex());
    if (!Other) {
      ShowPageAgainFor(E.get(), nullptr);
      Other = First;
    }
    ShowPageAgainFor(E.get(), Other);
    for (const TPart& P : PartsOf(E.get(), Other)) {
      OpenEach({P});
      EXPECT_EQ(PartEditedOn(P.Path.back().second), P.Part) << P.Path.back().second->Caption().toStdString();
    }
    // What a class has is offered for it alone.
    auto* N = dynamic_cast<TNumericGauge*>(Other);
    EXPECT_EQ(E->TabMarkers->TabVisible(), N != nullptr);
    EXPECT_EQ(E->PanelFont->Visible(), N != nullptr);
    if (N) {
      E->PageControl1->ClickTab(E->TabMarkers->TabIndex());
      ASSERT_NE(E->Tools, nullptr);
      EXPECT_EQ(E->Tools->Tools, N->Markers());
      EXPECT_TRUE(E->Tools->Visible());
    }
    if (auto* L = dynamic_cast<TLinearGaugeEditor*>(E.get())) {
      const bool Linear = dynamic_cast<TLinearGauge*>(Other) != nullptr;
      EXPECT_EQ(L->TabArea->TabVisible(), Linear);
      EXPECT_EQ(L->TabMaxIndicator->TabVisible(), Linear);
      EXPECT_EQ(L->CBUseColorPalette->Visible(), Linear);
      EXPECT_EQ(L->EAxisTitle->Visible(), Linear);
      ASSERT_NE(L->IAxisEditor, nullptr);
      EXPECT_EQ(L->IAxisEditor->TheAxis, static_cast<TCustomGaugeMinMax*>(Other)->Axis());
      EXPECT_TRUE(L->IAxisEditor->PageTitle->Enabled());
    }
    if (auto* C = dynamic_cast<TCircularGaugeEditor*>(E.get())) {
      const bool Clock = dynamic_cast<TClockGauge*>(Other) != nullptr;
      EXPECT_EQ(C->PanelClock->Visible(), Clock);
      EXPECT_EQ(C->PanelGaugeValue->Visible(), !Clock);
    }
  }
}

// The scale fields the linear page shows and writes at once, each with its
// own property of the gauge or its axis; a range's position and spiral.
TEST_F(GaugePagesTest, LinearTickAndLabelFieldsShowAndWriteTheirOwnProperty)
{
  auto* G = AddEmptyKind<TLinearGauge>("Scale");
  SetRanges(G, 2);
  G->Ticks()->SetVertSize(9);
  G->MinorTicks()->SetVertSize(4);
  G->SetMinorDist(6);
  G->Axis()->SetMinorTickCount(3);
  G->Ranges()->Get(0)->Format()->SetPosition(15);
  G->Ranges()->Get(0)->Format()->SetSpiralled(false);
  auto* E = OpenPage<TLinearGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  struct TCase {
    const char* Name;
    TEdit* Edit;
    int32_t Shown;
    std::function<int32_t()> Read;
  };
  const TCase Cases[] = {
      {"tick count", E->ETicks, 9, [G] { return G->Ticks()->VertSize(); }},
      {"tick length", E->ETicksDist, 6, [G] { return G->MinorTickDistance(); }},
      {"minor count", E->EMinor, 3, [G] { return G->Axis()->MinorTickCount(); }},
      {"minor length", E->EMinLength, 4, [G] { return G->MinorTicks()->VertSize(); }},
      {"range position", E->ERangePos, 15, [G] { return G->Ranges()->Get(0)->Format()->Position(); }},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(C.Edit->Text(), QString::number(C.Shown)) << C.Name;
  // Each typed value reaches its own property and no other.
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    SCOPED_TRACE(Cases[I].Name);
    const int32_t Typed = 20 + static_cast<int32_t>(I);
    TypeText(Cases[I].Edit, QString::number(Typed));
    for (std::size_t J = 0; J < std::size(Cases); ++J)
      EXPECT_EQ(Cases[J].Read(), J < I    ? 20 + static_cast<int32_t>(J)
                                 : J == I ? Typed
                                          : Cases[J].Shown)
          << Cases[J].Name;
  }
  EXPECT_FALSE(E->CBSpiralled->Checked());
  ToggleCheck(E->CBSpiralled);
  EXPECT_TRUE(G->Ranges()->Get(0)->Format()->Spiralled());
  const bool Labels = G->Axis()->Labels();
  EXPECT_EQ(E->CBLabels->Checked(), Labels);
  ToggleCheck(E->CBLabels);
  EXPECT_NE(G->Axis()->Labels(), Labels);
}

// The program takes a gauge off the chart its page was built on, or moves
// it to another chart, and then frees the chart it left with its axes:
// nothing of the page stays on that chart's axis. The gauge's axis is the
// one it answers then: none off any chart, else the other chart's, which
// each tab shown again edits.
struct TChartLeft {
  const char* Name;
  bool ToAnother;
};
const TChartLeft ChartsLeft[] = {{"taken off its chart", false}, {"moved to another chart", true}};

TEST_F(GaugePagesTest, ClassicGaugePageFollowsItsGaugeOffTheChartItLeaves)
{
  for (const TChartLeft& Case : ChartsLeft) {
    SCOPED_TRACE(Case.Name);
    auto Left = std::make_unique<TEditorChart>();
    TEditorChart Other;
    TGaugeSeries G(nullptr);
    Left->AddSeries(&G);
    auto* E = new TGaugeSeriesEditor(Host->Form());
    AddFormTo(E, Host->AddClientPage(), &G);
    E->PageControl1->ClickTab(E->TabAxis->TabIndex());
    E->PageControl1->ClickTab(E->TabLabels->TabIndex());
    E->PageLabels->ClickTab(E->TabLabelsFont->TabIndex());
    E->PageControl1->ClickTab(E->TabTicks->TabIndex());
    TChartAxis* Old = G.Axis();
    ASSERT_EQ(E->BTicks->GetPen(), Old->Ticks());
    const void* Ticks = Old->Ticks();
    const void* Minor = Old->MinorTicks();
    const void* Line = Old->Axis();
    const void* Font = Old->LabelsFont();
    if (Case.ToAnother) {
      Other.AddSeries(&G);
      G.Axis()->SetTickLength(Old->TickLength() + 3);
    } else
      G.SetParentChart(nullptr);
    const int32_t OldTickLength = Old->TickLength();
    Left.reset();
    EXPECT_NE(E->BTicks->GetPen(), Ticks);
    EXPECT_NE(E->BMinor->GetPen(), Minor);
    if (TPenDialog* D = PageOn<TPenDialog>(E->TabAxis)) {
      EXPECT_NE(D->ThePen, Line);
    }
    if (TZuzFontEditor* F = PageOn<TZuzFontEditor>(E->TabLabelsFont)) {
      EXPECT_NE(F->TheFont, Font);
    }
    // Every tab shown again reads only what is there.
    for (int32_t I = 0; I < E->PageControl1->PageCount(); ++I) {
      E->PageControl1->ClickTab(I);
      (void)E->Handle()->grab();
    }
    E->PageLabels->ClickTab(E->TabLabelsFont->TabIndex());
    (void)E->Handle()->grab();
    TChartAxis* Now = G.Axis();
    ASSERT_EQ(Now != nullptr, Case.ToAnother);
    E->PageControl1->ClickTab(E->TabTicks->TabIndex());
    if (!Now) {
      EXPECT_EQ(E->BTicks->GetPen(), nullptr);
      EXPECT_EQ(E->BMinor->GetPen(), nullptr);
      TypeText(E->Edit4, QStringLiteral("9"));
      EXPECT_EQ(PageOn<TPenDialog>(E->TabAxis), nullptr);
      delete E;
      continue;
    }
    EXPECT_EQ(E->BTicks->GetPen(), Now->Ticks());
    EXPECT_EQ(E->BMinor->GetPen(), Now->MinorTicks());
    // The axis edits show the other chart's axis, and write into it.
    EXPECT_EQ(E->Edit4->Text(), QString::number(OldTickLength + 3));
    TypeText(E->Edit4, QStringLiteral("9"));
    EXPECT_EQ(Now->TickLength(), 9);
    E->PageControl1->ClickTab(E->TabAxis->TabIndex());
    ASSERT_NE(PageOn<TPenDialog>(E->TabAxis), nullptr);
    EXPECT_EQ(PageOn<TPenDialog>(E->TabAxis)->ThePen, Now->Axis());
    E->PageControl1->ClickTab(E->TabLabels->TabIndex());
    ASSERT_NE(PageOn<TZuzFontEditor>(E->TabLabelsFont), nullptr);
    EXPECT_EQ(PageOn<TZuzFontEditor>(E->TabLabelsFont)->TheFont, Now->LabelsFont());
    delete E;
  }
}

TEST_F(GaugePagesTest, LinearPageFollowsItsGaugeOffTheChartItLeaves)
{
  for (const TChartLeft& Case : ChartsLeft) {
    SCOPED_TRACE(Case.Name);
    auto Left = std::make_unique<TEditorChart>();
    TEditorChart Other;
    TLinearGauge G(nullptr);
    Left->AddSeries(&G);
    auto* E = new TLinearGaugeEditor(Host->Form());
    AddFormTo(E, Host->AddClientPage(), &G);
    E->PageControl1->ClickTab(E->TabAxis->TabIndex());
    E->PageAxis->ClickTab(E->TabAxisLine->TabIndex());
    E->PageAxis->ClickTab(E->TabLabels->TabIndex());
    TChartAxis* Old = G.Axis();
    ASSERT_NE(Old, nullptr);
    ASSERT_EQ(PageOn<TZuzFontEditor>(E->TabLabels)->TheFont, Old->LabelsFont());
    ASSERT_EQ(PageOn<TPenDialog>(E->TabAxisLine)->ThePen, Old->Axis());
    const void* Line = Old->Axis();
    const void* Font = Old->LabelsFont();
    if (Case.ToAnother)
      Other.AddSeries(&G);
    else
      G.SetParentChart(nullptr);
    Left.reset();
    if (TPenDialog* D = PageOn<TPenDialog>(E->TabAxisLine)) {
      EXPECT_NE(D->ThePen, Line);
    }
    if (TZuzFontEditor* F = PageOn<TZuzFontEditor>(E->TabLabels)) {
      EXPECT_NE(F->TheFont, Font);
    }
    for (int32_t I = 0; I < E->PageAxis->PageCount(); ++I) {
      E->PageAxis->ClickTab(I);
      (void)E->Handle()->grab();
    }
    TChartAxis* Now = G.Axis();
    ASSERT_EQ(Now != nullptr, Case.ToAnother);
    E->PageAxis->ClickTab(E->TabAxisLine->TabIndex());
    TPenDialog* D = PageOn<TPenDialog>(E->TabAxisLine);
    E->PageAxis->ClickTab(E->TabLabels->TabIndex());
    TZuzFontEditor* F = PageOn<TZuzFontEditor>(E->TabLabels);
    if (!Now) {
      EXPECT_EQ(D, nullptr);
      EXPECT_EQ(F, nullptr);
    } else {
      ASSERT_NE(D, nullptr);
      EXPECT_EQ(D->ThePen, Now->Axis());
      ASSERT_NE(F, nullptr);
      EXPECT_EQ(F->TheFont, Now->LabelsFont());
    }
    delete E;
  }
}

// The pointer editor of the range (hand) shown on the circular page: while
// the colour dialog of its border waits, program code deletes that range
// (hand), and the page frees the editor with the button that asked.
// Answered OK or Cancel, nothing reads or writes what went (run under
// valgrind: a read of freed memory fails here), no other range or hand
// takes the colour, and the page then edits what is left.
TEST_F(GaugePagesTest, TheRangeOrHandShownDeletedWhileItsBorderColourWaits)
{
  struct TCase {
    const char* Name;
    bool Hand;
  };
  int32_t Made = 0;
  for (const TCase& C : {TCase{"range", false}, TCase{"hand", true}})
    for (const bool Ok : {true, false}) {
      SCOPED_TRACE(std::string(C.Name) + (Ok ? " OK" : " Cancel"));
      auto* G = AddEmptyKind<TCircularGauge>(("Dial" + std::to_string(++Made)).c_str());
      SetRanges(G, 3);
      while (G->Hands()->Count() < 3)
        G->Hands()->Add(10);
      auto* E = OpenPage<TCircularGaugeEditor>(G);
      ASSERT_NE(E, nullptr);
      TListBox* List = C.Hand ? E->LBHands : E->LBRanges;
      Select(List, 1);
      TSeriesPointerEditor* Shown = C.Hand ? E->IHandEditor : E->IRangeEditor;
      ASSERT_NE(Shown, nullptr);
      Shown->PageControl1->ClickTab(Shown->TabBorder->TabIndex());
      auto* Border = PageOn<TPenDialog>(Shown->TabBorder);
      ASSERT_NE(Border, nullptr);
      const auto Streamed = [this] {
        TBytesStream S;
        WriteComponentToStream(S, Chart.get());
        return S.Bytes();
      };
      QByteArray Left;
      const int32_t Dialogs = DialogsShownWhile([Border] { Border->BColor->Click(); },
                                                [&] {
                                                  if (C.Hand)
                                                    G->Hands()->Delete(1);
                                                  else
                                                    G->Ranges()->Delete(1);
                                                  Left = Streamed();
                                                },
                                                Ok);
      EXPECT_EQ(Dialogs, 1);
      EXPECT_EQ(C.Hand ? E->IHandEditor : E->IRangeEditor, nullptr);
      EXPECT_EQ(Streamed(), Left) << "the colour reached nothing left";
      // What is left is listed and edited again.
      EXPECT_EQ(Items(List), (QStringList{"0", "2"}));
      Select(List, 1);
      EXPECT_NE(C.Hand ? E->IHandEditor : E->IRangeEditor, nullptr);
    }
}

class GaugePageGolden : public GaugePagesTest {
protected:
  void SetUp() override
  {
    Look = std::make_unique<TGoldenLook>();
    GaugePagesTest::SetUp();
  }
  void TearDown() override
  {
    GaugePagesTest::TearDown();
    Look.reset();
  }
  std::unique_ptr<TGoldenLook> Look;
};

TEST_F(GaugePageGolden, CircularValueTab)
{
  auto* G = AddEmptyKind<TCircularGauge>("Dial");
  G->SetValue(40);
  auto* E = OpenPage<TCircularGaugeEditor>(G);
  ASSERT_NE(E, nullptr);
  QApplication::processEvents();
  const QImage Shot = E->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("circular_gauge_page_value"), 24, 400);
}

// The gauge pages' number fields with an up-down hold the ranges the Part
// gives them, stepping by 1; the two angles wrap, and the rotation and the
// range values show no thousands separator. The knob page holds every one.
TEST(GaugePageFields, EachNumberFieldHoldsItsDesignedRange)
{
  EnsureQtApplication();
  TKnobGaugeEditor P(nullptr);
  ExpectControlRanges({
      {"tick count", P.UDTicks, 0, 100, 1},
      {"tick length", P.UDTicksDist, 0, 100, 1},
      {"minor count", P.UDMinorCount, 0, 100, 1},
      {"minor length", P.UDMinorSize, 0, 100, 1},
      {"range start", P.UDStartRange, -32000, 32000, 1},
      {"range end", P.UDEndRange, -32000, 32000, 1},
      {"range position", P.UDRangePos, 0, 100, 1},
      {"rotation", P.UDRotAngle, 0, 360, 1},
      {"total angle", P.UDTotalAngle, 0, 360, 1},
      {"hand distance", P.UDHandDistance, -32000, 32000, 1},
      {"hand offset", P.UDHandOffset, -32000, 32000, 1},
      {"display rotation angle", P.UDDisplayRotationAngle, -360, 360, 1},
      {"display total angle", P.UDDisplayTotalAngle, -360, 360, 1},
  });
  EXPECT_TRUE(P.UDRotAngle->Wrap());
  EXPECT_TRUE(P.UDTotalAngle->Wrap());
  for (TUpDown* U : {P.UDRotAngle, P.UDStartRange, P.UDEndRange})
    EXPECT_FALSE(U->Thousands());
}

TEST(GaugePages, EveryKindFindsItsPage)
{
  ExpectEachKindFindsItsPage<TNumericGauge, TLinearGauge, TCircularGauge, TClockGauge, TKnobGauge, TGaugeSeries>();
}

// The classic gauge page shown again for another gauge (a program putting
// it in the page's Tag): each part tab built for the first gauge makes way
// for one on the other gauge's part, the tab in front at once, the others
// as they are opened; none goes on editing the first gauge. The second
// gauge stands on the right axis, so that its axis parts are its own too.
TEST_F(GaugePagesTest, ClassicGaugePageShownForAnotherGaugeEditsThatGaugesParts)
{
  using TPart = std::function<const void*(TGaugeSeries*)>;
  struct TCase {
    const char* Name;
    TPageControl* TGaugeSeriesEditor::*Pages;
    TTabSheet* TGaugeSeriesEditor::*Tab;
    TPart Part;
  };
  const TCase Cases[] = {
      {"hand pen", &TGaugeSeriesEditor::PageControl1, &TGaugeSeriesEditor::TabHand,
       [](TGaugeSeries* G) -> const void* { return G->Pen(); }},
      {"end point", &TGaugeSeriesEditor::PageControl1, &TGaugeSeriesEditor::TabEndPoint,
       [](TGaugeSeries* G) -> const void* { return G->EndPoint(); }},
      {"centre", &TGaugeSeriesEditor::PageControl1, &TGaugeSeriesEditor::TabCenter,
       [](TGaugeSeries* G) -> const void* { return G->Center(); }},
      {"axis line", &TGaugeSeriesEditor::PageControl1, &TGaugeSeriesEditor::TabAxis,
       [](TGaugeSeries* G) -> const void* { return G->Axis()->Axis(); }},
      {"labels font", &TGaugeSeriesEditor::PageLabels, &TGaugeSeriesEditor::TabLabelsFont,
       [](TGaugeSeries* G) -> const void* { return G->Axis()->LabelsFont(); }},
      {"back border", &TGaugeSeriesEditor::PageBack, &TGaugeSeriesEditor::TabBackBorder,
       [](TGaugeSeries* G) -> const void* { return G->CirclePen(); }},
      {"back brush", &TGaugeSeriesEditor::PageBack, &TGaugeSeriesEditor::TabBackBrush,
       [](TGaugeSeries* G) -> const void* { return G->CircleBrush(); }},
  };
  // The outer tab holding each inner page control.
  const auto Open = [](TGaugeSeriesEditor* E, const TCase& C) {
    if (E->*C.Pages == E->PageLabels)
      E->PageControl1->ClickTab(E->TabLabels->TabIndex());
    else if (E->*C.Pages == E->PageBack)
      E->PageControl1->ClickTab(E->TabBack->TabIndex());
    (E->*C.Pages)->ClickTab((E->*C.Tab)->TabIndex());
  };
  int32_t Made = 0;
  for (const TCase& InFront : Cases) {
    SCOPED_TRACE(InFront.Name);
    ++Made;
    auto* First = AddEmptyKind<TGaugeSeries>(("Dial" + std::to_string(Made)).c_str());
    auto* Other = AddEmptyKind<TGaugeSeries>(("OtherDial" + std::to_string(Made)).c_str());
    Other->SetVertAxis(aRightAxis);
    Other->SetRotationAngle(First->RotationAngle() + 40);
    ASSERT_NE(First->Axis(), Other->Axis());
    auto* E = OpenPage<TGaugeSeriesEditor>(First);
    ASSERT_NE(E, nullptr);
    for (const TCase& C : Cases) {
      Open(E, C);
      ASSERT_EQ(PartEditedOn(E->*C.Tab), C.Part(First)) << C.Name;
    }
    Open(E, InFront);
    ShowPageAgainFor(E, Other);
    EXPECT_EQ(PartEditedOn(E->*InFront.Tab), InFront.Part(Other)) << "the tab in front";
    for (const TCase& C : Cases) {
      Open(E, C);
      EXPECT_EQ(PartEditedOn(E->*C.Tab), C.Part(Other)) << C.Name;
    }
    // The "Circled" tab the page added to the series page follows too.
    auto* Circled = dynamic_cast<TCircledSeriesEditor*>(E->tmpCircled);
    ASSERT_NE(Circled, nullptr);
    auto* CircledTab = dynamic_cast<TTabSheet*>(Circled->Parent());
    ASSERT_NE(CircledTab, nullptr);
    OpenTab(CircledTab);
    EXPECT_EQ(Circled->Circled, Other);
    EXPECT_EQ(Circled->TBRotation->Position(), Other->RotationAngle());
    OpenTab(dynamic_cast<TTabSheet*>(E->Parent()));
  }
}

} // namespace
