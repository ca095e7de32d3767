// The "Marks" tab of the series page: each control writes the edited
// series' marks as a user writes it, multi-line follows the style, "all
// series" reaches every series, child marks are added and removed, typed
// numbers stay within their boxes' ranges, the arrow, tail, symbol and
// margins editors come on their pages (and leave with a freed series), the gallery
// of designs, a pie's custom tail point, and a golden picture of the
// gallery.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/CustomChart.h"
#include "chart/series/PointSeries.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct TMarksRow {
  const char* Name;
  std::function<void(TFormZuzSeries&)> Input;
  std::function<bool(TSeriesMarks&)> Holds;
  bool Paints;
};

} // namespace

class MarksPageTest : public SeriesPageTest {
protected:
  // The bar series opened on the Marks tab, its marks shown.
  void OpenMarks(const char* SeriesClass = "TBarSeries")
  {
    Open(Kind(SeriesClass));
    OpenTab(Page->TabMarks);
  }
  void OpenMarksPage(TTabSheet* Tab) { Page->PageControlMarks->ClickTab(Tab->TabIndex()); }
  TSeriesMarks* Marks(const char* SeriesClass = "TBarSeries") { return Kind(SeriesClass)->Marks(); }
};

TEST_F(MarksPageTest, EachControlWritesTheMarks)
{
  const TMarksRow Rows[] = {
      {"hidden", [](TFormZuzSeries& P) { ToggleCheck(P.CBMarksVisible); }, [](TSeriesMarks& M) { return !M.Visible(); },
       true},
      {"style Value", [](TFormZuzSeries& P) { ChooseItem(P.RGMarkStyle, smsValue); },
       [](TSeriesMarks& M) { return M.Style() == smsValue; }, true},
      {"angle 90", [](TFormZuzSeries& P) { P.TBAngle->SetPosition(90); },
       [](TSeriesMarks& M) { return M.Angle() == 90; }, true},
      {"transparent", [](TFormZuzSeries& P) { ToggleCheck(P.CBTransparent); },
       [](TSeriesMarks& M) { return M.Transparent(); }, true},
      {"draw every 2", [](TFormZuzSeries& P) { P.EMarksEvery->SetText(QStringLiteral("2")); },
       [](TSeriesMarks& M) { return M.DrawEvery() == 2; }, true},
      {"font series colour", [](TFormZuzSeries& P) { ToggleCheck(P.CBFontSeriesColor); },
       [](TSeriesMarks& M) { return M.FontSeriesColor(); }, true},
      {"clipped", [](TFormZuzSeries& P) { ToggleCheck(P.CBMarkClip); }, [](TSeriesMarks& M) { return M.Clip(); },
       false},
      {"not on top", [](TFormZuzSeries& P) { ToggleCheck(P.CBOnTop); }, [](TSeriesMarks& M) { return !M.OnTop(); },
       false},
      {"soft clip", [](TFormZuzSeries& P) { ToggleCheck(P.CBSoftClip); }, [](TSeriesMarks& M) { return M.SoftClip(); },
       false},
      {"no auto position", [](TFormZuzSeries& P) { ToggleCheck(P.CBAutoPos); },
       [](TSeriesMarks& M) { return !M.AutoPosition(); }, false},
      {"series transparency off", [](TFormZuzSeries& P) { ToggleCheck(P.CBSeriesTransp); },
       [](TSeriesMarks& M) { return !M.UseSeriesTransparency(); }, false},
      {"text align left", [](TFormZuzSeries& P) { ChooseItem(P.CBTextAlign, 0); },
       [](TSeriesMarks& M) { return M.TextAlign() == taLeftJustify; }, false},
      {"arrow head solid", [](TFormZuzSeries& P) { ChooseItem(P.CBHead, 2); },
       [](TSeriesMarks& M) { return M.Callout()->ArrowHead() == ahSolid; }, false},
      {"arrow head size", [](TFormZuzSeries& P) { P.Edit1->SetText(QStringLiteral("14")); },
       [](TSeriesMarks& M) { return M.Callout()->ArrowHeadSize() == 14; }, false},
      {"arrow length 30", [](TFormZuzSeries& P) { P.SEArrowLength->SetText(QStringLiteral("30")); },
       [](TSeriesMarks& M) { return M.Callout()->Length() == 30; }, true},
      {"arrow distance", [](TFormZuzSeries& P) { P.EArrowDist->SetText(QStringLiteral("6")); },
       [](TSeriesMarks& M) { return M.Callout()->Distance() == 6; }, true},
      {"tail visible", [](TFormZuzSeries& P) { ToggleCheck(P.CBTailVisible); },
       [](TSeriesMarks& M) { return M.Tail()->Visible(); }, true},
      {"tail width", [](TFormZuzSeries& P) { P.ETailWidth->SetText(QStringLiteral("20")); },
       [](TSeriesMarks& M) { return M.Tail()->Width() == 20; }, false},
      {"tail height", [](TFormZuzSeries& P) { P.ETailHeight->SetText(QStringLiteral("15")); },
       [](TSeriesMarks& M) { return M.Tail()->Height() == 15; }, false},
      {"tail margin", [](TFormZuzSeries& P) { P.ETailMargin->SetText(QStringLiteral("-5")); },
       [](TSeriesMarks& M) { return M.Tail()->Margin() == -5; }, false},
      {"tail edge top", [](TFormZuzSeries& P) { ChooseItem(P.CBTailEdge, tteTop); },
       [](TSeriesMarks& M) { return M.Tail()->Edge() == tteTop; }, false},
      {"tail align far", [](TFormZuzSeries& P) { ChooseItem(P.CBTailAlign, ttaFar); },
       [](TSeriesMarks& M) { return M.Tail()->Align() == ttaFar; }, false},
  };
  for (const TMarksRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TearDown();
    SetUp();
    // Shown marks (as bars start), with the bar's defaults: on top,
    // centred, label or value.
    Marks()->SetVisible(true);
    ASSERT_TRUE(Marks()->OnTop());
    OpenMarks();
    const QImage Before = Render();
    Row.Input(*Page);
    EXPECT_TRUE(Row.Holds(*Marks()));
    if (Row.Paints) {
      EXPECT_NE(Render(), Before);
    }
  }
}

// Opening the tab shows each property of the marks as it was set, also a
// switch turned the other way from its default.
TEST_F(MarksPageTest, TheTabShowsWhatTheMarksHold)
{
  using TSet = std::function<int32_t(TSeriesMarks*)>;
  using TShown = std::function<int32_t(TFormZuzSeries&)>;
  const auto Flip = [](bool (TSeriesMarks::*Get)() const, void (TSeriesMarks::*Set)(bool)) {
    return [=](TSeriesMarks* M) {
      const bool Value = !(M->*Get)();
      (M->*Set)(Value);
      return static_cast<int32_t>(Value);
    };
  };
  const auto Check = [](TCheckBox* TFormZuzSeries::*Box) {
    return [=](TFormZuzSeries& P) { return static_cast<int32_t>((P.*Box)->Checked()); };
  };
  const auto Up = [](TUpDown* TFormZuzSeries::*UD) { return [=](TFormZuzSeries& P) { return (P.*UD)->Position(); }; };
  const auto Combo = [](TComboFlat* TFormZuzSeries::*C) {
    return [=](TFormZuzSeries& P) { return (P.*C)->ItemIndex(); };
  };
  const auto Tail = [](TSeriesMarks* M) { return M->Tail(); };
  struct TRow {
    const char* Name;
    TSet Set;
    TShown Shown;
  };
  const std::vector<TRow> Rows = {
      {"style",
       [](TSeriesMarks* M) {
         M->SetStyle(smsLabelValue);
         return 4;
       },
       Combo(&TFormZuzSeries::RGMarkStyle)},
      {"arrow length",
       [](TSeriesMarks* M) {
         M->Callout()->SetLength(17);
         return 17;
       },
       Up(&TFormZuzSeries::UDArrowsLength)},
      {"arrow distance",
       [](TSeriesMarks* M) {
         M->Callout()->SetDistance(9);
         return 9;
       },
       Up(&TFormZuzSeries::UDArrowDist)},
      {"angle",
       [](TSeriesMarks* M) {
         M->SetAngle(40);
         return 40;
       },
       [](TFormZuzSeries& P) { return P.TBAngle->Position(); }},
      {"angle label", [](TSeriesMarks*) { return 40; }, [](TFormZuzSeries& P) { return P.LAngle->Caption().toInt(); }},
      {"clipped", Flip(&TSeriesMarks::Clip, &TSeriesMarks::SetClip), Check(&TFormZuzSeries::CBMarkClip)},
      {"on top", Flip(&TSeriesMarks::OnTop, &TSeriesMarks::SetOnTop), Check(&TFormZuzSeries::CBOnTop)},
      {"soft clip", Flip(&TSeriesMarks::SoftClip, &TSeriesMarks::SetSoftClip), Check(&TFormZuzSeries::CBSoftClip)},
      {"transparent", Flip(&TSeriesMarks::Transparent, &TSeriesMarks::SetTransparent),
       Check(&TFormZuzSeries::CBTransparent)},
      {"auto position", Flip(&TSeriesMarks::AutoPosition, &TSeriesMarks::SetAutoPosition),
       Check(&TFormZuzSeries::CBAutoPos)},
      {"draw every",
       [](TSeriesMarks* M) {
         M->SetDrawEvery(3);
         return 3;
       },
       Up(&TFormZuzSeries::UDEvery)},
      {"multi line", Flip(&TSeriesMarks::MultiLine, &TSeriesMarks::SetMultiLine), Check(&TFormZuzSeries::CBMultiLine)},
      {"visible", Flip(&TSeriesMarks::Visible, &TSeriesMarks::SetVisible), Check(&TFormZuzSeries::CBMarksVisible)},
      {"arrow head",
       [](TSeriesMarks* M) {
         M->Callout()->SetArrowHead(ahSolid);
         return 2;
       },
       Combo(&TFormZuzSeries::CBHead)},
      {"arrow head size",
       [](TSeriesMarks* M) {
         M->Callout()->SetArrowHeadSize(12);
         return 12;
       },
       Up(&TFormZuzSeries::UDHeadSize)},
      {"series transparency", Flip(&TSeriesMarks::UseSeriesTransparency, &TSeriesMarks::SetUseSeriesTransparency),
       Check(&TFormZuzSeries::CBSeriesTransp)},
      {"font series colour", Flip(&TSeriesMarks::FontSeriesColor, &TSeriesMarks::SetFontSeriesColor),
       Check(&TFormZuzSeries::CBFontSeriesColor)},
      {"tail visible",
       [Tail](TSeriesMarks* M) {
         const bool V = !Tail(M)->Visible();
         Tail(M)->SetVisible(V);
         return static_cast<int32_t>(V);
       },
       Check(&TFormZuzSeries::CBTailVisible)},
      {"tail height",
       [Tail](TSeriesMarks* M) {
         Tail(M)->SetHeight(33);
         return 33;
       },
       Up(&TFormZuzSeries::UDTailHeight)},
      {"tail width",
       [Tail](TSeriesMarks* M) {
         Tail(M)->SetWidth(21);
         return 21;
       },
       Up(&TFormZuzSeries::UDTailWidth)},
      {"tail margin",
       [Tail](TSeriesMarks* M) {
         Tail(M)->SetMargin(-40);
         return -40;
       },
       Up(&TFormZuzSeries::UDTailMargin)},
      {"tail automatic",
       [Tail](TSeriesMarks* M) {
         const bool V = !Tail(M)->AutoAlign();
         Tail(M)->SetAutoAlign(V);
         return static_cast<int32_t>(V);
       },
       Check(&TFormZuzSeries::CBAlign)},
      {"tail edge",
       [Tail](TSeriesMarks* M) {
         Tail(M)->SetEdge(tteBottom);
         return 3;
       },
       Combo(&TFormZuzSeries::CBTailEdge)},
      {"tail align",
       [Tail](TSeriesMarks* M) {
         Tail(M)->SetAlign(ttaFar);
         return 2;
       },
       Combo(&TFormZuzSeries::CBTailAlign)},
  };
  std::vector<int32_t> Expected;
  for (const TRow& R : Rows)
    Expected.push_back(R.Set(Marks()));
  OpenMarks();
  for (size_t I = 0; I < Rows.size(); ++I) {
    SCOPED_TRACE(Rows[I].Name);
    EXPECT_EQ(Rows[I].Shown(*Page), Expected[I]);
  }
}

TEST_F(MarksPageTest, MultiLineOnlyForStylesOfTwoTexts)
{
  OpenMarks();
  for (int32_t Style = smsValue; Style <= smsLabelOrValue; ++Style) {
    SCOPED_TRACE(Style);
    ChooseItem(Page->RGMarkStyle, Style);
    const bool Two = Style == smsLabelPercent || Style == smsLabelValue || Style == smsPercentTotal ||
                     Style == smsLabelPercentTotal || Style == smsXY;
    EXPECT_EQ(Page->CBMultiLine->Enabled(), Two);
  }
  ChooseItem(Page->RGMarkStyle, smsLabelValue);
  ToggleCheck(Page->CBMultiLine);
  EXPECT_TRUE(Marks()->MultiLine());
}

TEST_F(MarksPageTest, FillMarksStyleGivesTheFifteenStyles)
{
  TStringList Items;
  TFormZuzSeries::FillMarksStyle(&Items);
  ASSERT_EQ(Items.Count(), 15);
  EXPECT_EQ(Items.Strings(0), QStringLiteral("Value"));
  EXPECT_EQ(Items.Strings(smsXY), QStringLiteral("X and Y values"));
  EXPECT_EQ(Items.Strings(smsLabelOrValue), QStringLiteral("Label Or Value"));
}

TEST_F(MarksPageTest, AllSeriesVisibleReachesEverySeriesAndOpeningMakesNoMarks)
{
  // Showing the tab asks about the other series' marks without making them.
  std::vector<bool> HadMarks;
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    HadMarks.push_back(Chart->GetSeries(I)->MarksIfAny() != nullptr);
  ASSERT_FALSE(HadMarks[0]);
  OpenMarks();
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    if (Chart->GetSeries(I) != Kind("TBarSeries")) {
      EXPECT_EQ(Chart->GetSeries(I)->MarksIfAny() != nullptr, HadMarks[I]) << I;
    }
  EXPECT_FALSE(Page->CBAllVisible->Checked());
  ToggleCheck(Page->CBAllVisible);
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    EXPECT_TRUE(Chart->GetSeries(I)->Marks()->Visible());
  EXPECT_TRUE(Page->CBMarksVisible->Checked());
  ToggleCheck(Page->CBAllVisible);
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    EXPECT_FALSE(Chart->GetSeries(I)->Marks()->Visible());
  EXPECT_FALSE(Page->CBMarksVisible->Checked());
  // One series' marks shown again: "all" is no longer true.
  ToggleCheck(Page->CBMarksVisible);
  EXPECT_FALSE(Page->CBAllVisible->Checked());
}

TEST_F(MarksPageTest, ChildMarksAreAddedEditedAndRemoved)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksText);
  ASSERT_EQ(Page->LBChildren->Items()->Count(), 1);
  EXPECT_EQ(Page->LBChildren->Items()->Strings(0), QStringLiteral("Default"));
  EXPECT_FALSE(Page->BDelete->Enabled());
  Page->BAdd->Click();
  ASSERT_EQ(Page->LBChildren->Items()->Count(), 2);
  EXPECT_EQ(Page->LBChildren->Items()->Strings(1), QStringLiteral("Item 0"));
  EXPECT_EQ(Page->LBChildren->ItemIndex(), 1);
  EXPECT_TRUE(Page->BDelete->Enabled());
  EXPECT_TRUE(Page->CBMarkChildVisible->Enabled());
  ASSERT_EQ(Marks()->Children()->Count(), 1);
  // A child is a mark shape: its own style, written by the style list,
  // while the marks keep theirs.
  auto* Child = dynamic_cast<TSeriesMarkShape*>(Marks()->Children()->Get(0)->Shape());
  ASSERT_NE(Child, nullptr);
  const TSeriesMarksStyle Own = Marks()->Style();
  ChooseItem(Page->RGMarkStyle, smsPointIndex);
  EXPECT_EQ(Child->Style(), smsPointIndex);
  EXPECT_EQ(Marks()->Style(), Own);
  ChooseItem(Page->CBTextAlign, 1);
  EXPECT_EQ(Child->TextAlignment(), taRightJustify);
  // Its Format page edits the child, without a Text tab.
  Page->PageMarksItems->ClickTab(Page->TabMarksItemsFormat->TabIndex());
  auto* Text = dynamic_cast<TTextShapeEditor*>(Page->IMarksObject);
  ASSERT_NE(Text, nullptr);
  EXPECT_FALSE(Text->TabText->TabVisible());
  // The "Default" entry edits the marks themselves.
  Page->LBChildren->SetItemIndex(0);
  Page->LBChildrenClick();
  EXPECT_EQ(Page->RGMarkStyle->ItemIndex(), Own);
  EXPECT_NE(dynamic_cast<TFormZuzShape*>(Page->IMarksObject), nullptr);
  // Removing asks first; a refusal changes nothing.
  Page->LBChildren->SetItemIndex(1);
  Page->LBChildrenClick();
  const auto Platform = YesNoDialogExecute;
  String Asked;
  bool Answer = false;
  YesNoDialogExecute = [&](const String& Message, int32_t, int32_t) {
    Asked = Message;
    return Answer;
  };
  Page->BDeleteClick();
  EXPECT_EQ(Asked, QStringLiteral("Delete Item 0 ?"));
  EXPECT_EQ(Marks()->Children()->Count(), 1);
  Answer = true;
  Page->BDeleteClick();
  YesNoDialogExecute = Platform;
  EXPECT_EQ(Marks()->Children()->Count(), 0);
  EXPECT_EQ(Page->LBChildren->Items()->Count(), 1);
  EXPECT_EQ(Page->LBChildren->ItemIndex(), 0);
}

// The "Default" entry's format editor is the shape editor of the marks
// themselves, without its "Children" tab (the list beside it edits them); a
// child whose editor class is not registered gets that plain shape editor
// for the child.
TEST_F(MarksPageTest, TheFormatPageEditsTheEntryChosen)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksText);
  Page->PageMarksItems->ClickTab(Page->TabMarksItemsFormat->TabIndex());
  auto* Own = dynamic_cast<TFormZuzShape*>(Page->IMarksObject);
  ASSERT_NE(Own, nullptr);
  EXPECT_EQ(Own->TheShape, Marks());
  EXPECT_FALSE(Own->TabChildren->TabVisible());
  EXPECT_EQ(Own->Parent(), Page->TabMarksItemsFormat);

  const TClassInfo* TextEditor = ClassInfoFor<TTextShapeEditor>();
  ASSERT_NE(TextEditor, nullptr);
  UnRegisterClass(TextEditor);
  const auto Again = qScopeGuard([TextEditor] { RegisterClass(TextEditor); });
  Page->BAdd->Click();
  Page->PageMarksItems->ClickTab(Page->TabMarksItemsOptions->TabIndex());
  Page->PageMarksItems->ClickTab(Page->TabMarksItemsFormat->TabIndex());
  auto* Plain = dynamic_cast<TFormZuzShape*>(Page->IMarksObject);
  ASSERT_NE(Plain, nullptr);
  EXPECT_EQ(dynamic_cast<TTextShapeEditor*>(Page->IMarksObject), nullptr);
  EXPECT_EQ(Plain->TheShape, Marks()->Children()->Get(0)->Shape());
}

// The layout list shows the children's layout when the Text page fills its
// list, and writes it back as chosen.
TEST_F(MarksPageTest, TheLayoutListShowsAndWritesTheChildrensLayout)
{
  Marks()->SetChildLayout(slLeftRight);
  OpenMarks();
  OpenMarksPage(Page->TabMarksText);
  EXPECT_EQ(Page->CBLayout->ItemIndex(), 1);
  EXPECT_EQ(Page->CBLayout->Items()->Strings(0), QStringLiteral("Top Bottom"));
  ChooseItem(Page->CBLayout, 0);
  EXPECT_EQ(Marks()->ChildLayout(), slTopBottom);
  ChooseItem(Page->CBLayout, 1);
  EXPECT_EQ(Marks()->ChildLayout(), slLeftRight);
}

// Deleting a child that is not the last keeps the same entry chosen, now
// the next child; deleting the last chooses the new last entry.
TEST_F(MarksPageTest, DeletingAChildChoosesTheEntryThatTakesItsPlace)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksText);
  for (int32_t I = 0; I < 3; ++I)
    Page->BAdd->Click();
  ASSERT_EQ(Marks()->Children()->Count(), 3);
  const auto* Second = Marks()->Children()->Get(1)->Shape();
  const auto* Third = Marks()->Children()->Get(2)->Shape();
  dynamic_cast<TSeriesMarkShape*>(Marks()->Children()->Get(2)->Shape())->SetStyle(smsXY);
  const auto Platform = YesNoDialogExecute;
  const auto Restore = qScopeGuard([Platform] { YesNoDialogExecute = Platform; });
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  Page->LBChildren->SetItemIndex(1);
  Page->LBChildrenClick();
  Page->BDeleteClick();
  ASSERT_EQ(Marks()->Children()->Count(), 2);
  EXPECT_EQ(Marks()->Children()->Get(0)->Shape(), Second);
  EXPECT_EQ(Page->LBChildren->Items()->Count(), 3);
  EXPECT_EQ(Page->LBChildren->ItemIndex(), 1);
  EXPECT_TRUE(Page->BDelete->Enabled());
  Page->LBChildren->SetItemIndex(2);
  Page->LBChildrenClick();
  EXPECT_EQ(Page->RGMarkStyle->ItemIndex(), smsXY);
  Page->BDeleteClick();
  ASSERT_EQ(Marks()->Children()->Count(), 1);
  EXPECT_EQ(Page->LBChildren->Items()->Count(), 2);
  EXPECT_EQ(Page->LBChildren->ItemIndex(), 1);
  EXPECT_NE(Marks()->Children()->Get(0)->Shape(), Third);
}

// The searches the series page's own layout test leaves out, over every
// sheet of the Marks tab as a user opens them.
TEST_F(MarksPageTest, TheMarksSheetsShowTheirListsWholeAndLeadEachCaptionIntoItsControl)
{
  OpenMarks();
  const auto Find = [](TWinControl* P, const QString& Path) {
    return CutShortListItems(P, Path) + ControlsOutOfTheirGroups(P, Path) + AcceleratorsLeadingNowhere(P, Path);
  };
  QStringList Found = FoundOnEverySheet(Page->TabMarks, Find);
  Found.removeDuplicates();
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// "-" asks about one child mark; the program frees that child, or the one
// before it, while the question waits, and the list is filled again
// meanwhile (the question's event loop runs it): the answer deletes the
// child asked about while it lives, and never another.
TEST_F(MarksPageTest, AChildFreedWhileDeleteAsksLeavesTheOthers)
{
  struct Case {
    const char* Name;
    int32_t Freed;                  // index of the child the program frees
    std::vector<int32_t> LeftAdded; // the children left, by the index they were added at
  };
  const Case Cases[] = {{"the child asked about freed", 1, {0, 2}}, {"the child before it freed", 0, {2}}};
  const auto Platform = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoDialogExecute = Platform; });
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    OpenMarks();
    OpenMarksPage(Page->TabMarksText);
    for (int I = 0; I < 3; ++I)
      Page->BAdd->Click();
    TZuzShapes* Children = Marks()->Children();
    ASSERT_EQ(Children->Count(), 3);
    std::vector<TCollectionItem*> Added;
    for (int32_t I = 0; I < 3; ++I)
      Added.push_back(Children->Get(I));
    // The entry of the second child (entry 0 is "Default").
    Page->LBChildren->SetItemIndex(2);
    Page->LBChildrenClick();
    YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
      Children->Delete(C.Freed);
      QApplication::processEvents();
      return true;
    };
    Page->BDeleteClick();
    std::vector<int32_t> Left;
    for (int32_t I = 0; I < Children->Count(); ++I)
      Left.push_back(static_cast<int32_t>(std::find(Added.begin(), Added.end(), Children->Get(I)) - Added.begin()));
    EXPECT_EQ(Left, C.LeftAdded);
    EXPECT_EQ(Page->LBChildren->Items()->Count(), static_cast<int32_t>(C.LeftAdded.size()) + 1);
  }
}

// "-" asks about a child mark; the program frees the series page (as the
// editor goes) while the question waits: the answer goes nowhere, and
// nothing of the freed page is read (run under valgrind).
TEST_F(MarksPageTest, ThePageFreedWhileDeleteAsksTakesNoAnswer)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksText);
  Page->BAdd->Click();
  Page->BAdd->Click();
  ASSERT_TRUE(Page->BDelete->Enabled());
  const auto Platform = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoDialogExecute = Platform; });
  YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
    Host.reset();
    Page = nullptr;
    return true;
  };
  Page->BDelete->Click();
  EXPECT_EQ(Page, nullptr) << "the question did not wait";
  EXPECT_EQ(Marks()->Children()->Count(), 2);
}

// "-" asks about a child mark of one series; the program selects another
// series while the question waits, and the list is filled with that
// series' children, numbered as the first one's are: the answer deletes
// nothing of the series now shown, nor of the one asked about behind the
// user's back.
TEST_F(MarksPageTest, AnotherSeriesSelectedWhileDeleteAsksKeepsBothSeriesChildren)
{
  Marks("TLineSeries")->Children()->Add();
  Marks("TLineSeries")->Children()->Add();
  OpenMarks();
  OpenMarksPage(Page->TabMarksText);
  Page->BAdd->Click();
  ASSERT_EQ(Page->LBChildren->ItemIndex(), 1);
  const auto Platform = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoDialogExecute = Platform; });
  YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
    Open(Kind("TLineSeries"));
    return true;
  };
  Page->BDelete->Click();
  EXPECT_EQ(Marks("TLineSeries")->Children()->Count(), 2);
  EXPECT_EQ(Marks()->Children()->Count(), 1);
  EXPECT_EQ(Page->LBChildren->Items()->Count(), 3);
}

TEST_F(MarksPageTest, TheChildrenListFollowsTheSelectedSeries)
{
  Marks("TLineSeries")->Children()->Add();
  Marks("TLineSeries")->Children()->Add();
  OpenMarks();
  OpenMarksPage(Page->TabMarksText);
  Page->BAdd->Click();
  EXPECT_EQ(Page->LBChildren->Items()->Count(), 2);
  Open(Kind("TLineSeries"));
  EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TabMarks);
  EXPECT_EQ(Page->LBChildren->Items()->Count(), 3);
  EXPECT_EQ(Page->IMarksObject, nullptr);
}

TEST_F(MarksPageTest, ArrowTailSymbolAndMarginEditorsComeOnTheirPages)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksArrows);
  Page->PageArrows->ClickTab(Page->TabArrowBorder->TabIndex());
  ASSERT_NE(Page->IArrowBorder, nullptr);
  EXPECT_EQ(Page->IArrowBorder->ThePen, Marks()->Callout()->Arrow());
  Page->PageArrows->ClickTab(Page->TabArrowPointer->TabIndex());
  ASSERT_NE(Page->IArrowPointer, nullptr);
  EXPECT_EQ(Page->IArrowPointer->ThePointer, Marks()->Callout());
  OpenMarksPage(Page->TabMarksSymbol);
  ASSERT_NE(Page->IMarksSymbol, nullptr);
  EXPECT_FALSE(Page->IMarksSymbol->BBackColor->Visible());
  EXPECT_FALSE(Page->IMarksSymbol->TabText->TabVisible());
  OpenMarksPage(Page->TabMarksMargins);
  ASSERT_NE(Page->IMarksMargins, nullptr);
  EXPECT_EQ(Page->IMarksMargins->Margins, Marks()->Margins());
  // Another series: the arrow editors are rebuilt for its callout, the
  // symbol and margin editors point at its marks.
  Open(Kind("TLineSeries"));
  EXPECT_EQ(Page->IMarksSymbol->TheShape, Marks("TLineSeries")->Symbol());
  EXPECT_EQ(Page->IMarksMargins->Margins, Marks("TLineSeries")->Margins());
  EXPECT_EQ(Page->IArrowPointer, nullptr);
  EXPECT_EQ(Page->IArrowBorder, nullptr);
  EXPECT_EQ(Page->TabArrowBorder->ControlCount(), 0);
  OpenMarksPage(Page->TabMarksArrows);
  Page->PageArrows->ClickTab(Page->TabArrowOptions->TabIndex());
  Page->PageArrows->ClickTab(Page->TabArrowPointer->TabIndex());
  ASSERT_NE(Page->IArrowPointer, nullptr);
  EXPECT_EQ(Page->IArrowPointer->ThePointer, Marks("TLineSeries")->Callout());
  Page->PageArrows->ClickTab(Page->TabArrowBorder->TabIndex());
  ASSERT_NE(Page->IArrowBorder, nullptr);
  EXPECT_EQ(Page->IArrowBorder->ThePen, Marks("TLineSeries")->Callout()->Arrow());
  // A second visit keeps the one editor rather than stacking another.
  Page->PageArrows->ClickTab(Page->TabArrowOptions->TabIndex());
  Page->PageArrows->ClickTab(Page->TabArrowBorder->TabIndex());
  EXPECT_EQ(Page->TabArrowBorder->ControlCount(), 1);
}

TEST_F(MarksPageTest, TheArrowEditorsLeaveWithAFreedSeries)
{
  // The arrow's sub-page left on show when the edited series is freed.
  struct TCase {
    const char* Name;
    TTabSheet* TFormZuzSeries::*LeftOn;
  };
  const TCase Cases[] = {
      {"pointer", &TFormZuzSeries::TabArrowPointer},
      {"border", &TFormZuzSeries::TabArrowBorder},
      {"options", &TFormZuzSeries::TabArrowOptions},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TearDown();
    SetUp();
    OpenMarks();
    OpenMarksPage(Page->TabMarksArrows);
    Page->PageArrows->ClickTab(Page->TabArrowBorder->TabIndex());
    Page->PageArrows->ClickTab(Page->TabArrowPointer->TabIndex());
    ASSERT_NE(Page->IArrowBorder, nullptr);
    ASSERT_NE(Page->IArrowPointer, nullptr);
    TTabSheet* LeftOn = Page->*Case.LeftOn;
    Page->PageArrows->ClickTab(LeftOn->TabIndex());
    delete Kind("TBarSeries");
    EXPECT_EQ(Page->IArrowBorder, nullptr);
    EXPECT_EQ(Page->IArrowPointer, nullptr);
    // Another series opens on the same sub-page, whose editor now edits that
    // series' callout, and so do the others when clicked.
    Open(Kind("TLineSeries"));
    ASSERT_EQ(Page->PageSeries->ActivePage(), Page->TabMarks);
    ASSERT_EQ(Page->PageArrows->ActivePage(), LeftOn);
    TMarksCallout* Callout = Marks("TLineSeries")->Callout();
    if (LeftOn == Page->TabArrowPointer) {
      ASSERT_NE(Page->IArrowPointer, nullptr);
      EXPECT_EQ(Page->IArrowPointer->ThePointer, Callout);
    }
    Page->PageArrows->ClickTab(Page->TabArrowBorder->TabIndex());
    ASSERT_NE(Page->IArrowBorder, nullptr);
    EXPECT_EQ(Page->IArrowBorder->ThePen, Callout->Arrow());
    EXPECT_EQ(Page->TabArrowBorder->ControlCount(), 1);
    Page->PageArrows->ClickTab(Page->TabArrowPointer->TabIndex());
    ASSERT_NE(Page->IArrowPointer, nullptr);
    EXPECT_EQ(Page->IArrowPointer->ThePointer, Callout);
    EXPECT_EQ(Page->TabArrowPointer->ControlCount(), 1);
  }
}

TEST_F(MarksPageTest, TheMarksEditorsLeaveAFreedSeriesMarks)
{
  // The marks page left on show when the edited series is freed; the line
  // series then opens on it.
  struct TCase {
    const char* Name;
    TTabSheet* TFormZuzSeries::*LeftOn;
    bool ChildFormat;
  };
  const TCase Cases[] = {
      {"symbol", &TFormZuzSeries::TabMarksSymbol, false},
      {"margins", &TFormZuzSeries::TabMarksMargins, false},
      {"format of the marks", &TFormZuzSeries::TabMarksText, false},
      {"format of a child", &TFormZuzSeries::TabMarksText, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TearDown();
    SetUp();
    OpenMarks();
    OpenMarksPage(Page->TabMarksSymbol);
    OpenMarksPage(Page->TabMarksMargins);
    OpenMarksPage(Page->TabMarksText);
    if (Case.ChildFormat)
      Page->BAdd->Click();
    Page->PageMarksItems->ClickTab(Page->TabMarksItemsFormat->TabIndex());
    ASSERT_NE(Page->IMarksObject, nullptr);
    OpenMarksPage(Page->*Case.LeftOn);
    delete Kind("TBarSeries");
    Open(Kind("TLineSeries"));
    ASSERT_EQ(Page->PageControlMarks->ActivePage(), Page->*Case.LeftOn);
    TSeriesMarks* M = Marks("TLineSeries");
    EXPECT_EQ(Page->IMarksSymbol->TheShape, M->Symbol());
    EXPECT_EQ(Page->IMarksMargins->Margins, M->Margins());
    ASSERT_EQ(Page->LBChildren->Items()->Count(), 1);
    if (Case.LeftOn == &TFormZuzSeries::TabMarksText) {
      auto* Format = dynamic_cast<TFormZuzShape*>(Page->IMarksObject);
      ASSERT_NE(Format, nullptr);
      EXPECT_EQ(Format->TheShape, M);
    } else {
      EXPECT_EQ(Page->IMarksObject, nullptr);
    }
    // Shown again, each still edits the line's marks.
    OpenMarksPage(Page->TabMarksStyle);
    OpenMarksPage(Page->TabMarksSymbol);
    EXPECT_EQ(Page->IMarksSymbol->TheShape, M->Symbol());
    OpenMarksPage(Page->TabMarksMargins);
    EXPECT_EQ(Page->IMarksMargins->Margins, M->Margins());
  }
}

TEST_F(MarksPageTest, AnotherSeriesFindsTheArrowEditorsOfItsOwnCallout)
{
  // Chosen while the "Style" page shows, the line series then visits the
  // arrows left on their "Border" page.
  OpenMarks();
  OpenMarksPage(Page->TabMarksArrows);
  Page->PageArrows->ClickTab(Page->TabArrowPointer->TabIndex());
  Page->PageArrows->ClickTab(Page->TabArrowBorder->TabIndex());
  OpenMarksPage(Page->TabMarksStyle);
  Open(Kind("TLineSeries"));
  OpenMarksPage(Page->TabMarksArrows);
  ASSERT_EQ(Page->PageArrows->ActivePage(), Page->TabArrowBorder);
  ASSERT_NE(Page->IArrowBorder, nullptr);
  EXPECT_EQ(Page->IArrowBorder->ThePen, Marks("TLineSeries")->Callout()->Arrow());
  EXPECT_EQ(Page->TabArrowBorder->ControlCount(), 1);
  EXPECT_EQ(Page->IArrowPointer, nullptr);
}

TEST_F(MarksPageTest, TypedNumbersStayInTheirBoxesRanges)
{
  struct TCase {
    const char* Name;
    TEdit* TFormZuzSeries::*Edit;
    const char* Text;
    std::function<int32_t(TSeriesMarks&)> Value;
    int32_t Expected;
  };
  const auto Every = [](TSeriesMarks& M) { return M.DrawEvery(); };
  const auto HeadSize = [](TSeriesMarks& M) { return M.Callout()->ArrowHeadSize(); };
  const auto Length = [](TSeriesMarks& M) { return M.Callout()->Length(); };
  const auto Distance = [](TSeriesMarks& M) { return M.Callout()->Distance(); };
  const auto Height = [](TSeriesMarks& M) { return M.Tail()->Height(); };
  const auto Width = [](TSeriesMarks& M) { return M.Tail()->Width(); };
  const auto Margin = [](TSeriesMarks& M) { return M.Tail()->Margin(); };
  const TCase Cases[] = {
      {"draw every above", &TFormZuzSeries::EMarksEvery, "9000", Every, 5000},
      {"draw every zero", &TFormZuzSeries::EMarksEvery, "0", Every, 1},
      {"draw every below", &TFormZuzSeries::EMarksEvery, "-7", Every, 1},
      {"head size above", &TFormZuzSeries::Edit1, "5000", HeadSize, 1000},
      {"head size below", &TFormZuzSeries::Edit1, "-1001", HeadSize, -1000},
      {"length above", &TFormZuzSeries::SEArrowLength, "1001", Length, 1000},
      {"length below", &TFormZuzSeries::SEArrowLength, "-4000", Length, -1000},
      {"distance above", &TFormZuzSeries::EArrowDist, "2500", Distance, 1000},
      {"distance below", &TFormZuzSeries::EArrowDist, "-1500", Distance, -1000},
      {"tail height above", &TFormZuzSeries::ETailHeight, "500", Height, 100},
      {"tail height below", &TFormZuzSeries::ETailHeight, "-3", Height, 0},
      {"tail width above", &TFormZuzSeries::ETailWidth, "101", Width, 100},
      {"tail width below", &TFormZuzSeries::ETailWidth, "-20", Width, 0},
      {"tail margin below", &TFormZuzSeries::ETailMargin, "-900", Margin, -500},
      {"tail margin above", &TFormZuzSeries::ETailMargin, "501", Margin, 500},
  };
  OpenMarks();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    (Page->*Case.Edit)->SetText(QString::fromLatin1(Case.Text));
    EXPECT_EQ(Case.Value(*Marks()), Case.Expected);
  }
}

TEST_F(MarksPageTest, TailAlignmentControlsFollowAutomatic)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksTail);
  EXPECT_TRUE(Page->CBAlign->Checked());
  EXPECT_FALSE(Page->CBTailEdge->Enabled());
  ToggleCheck(Page->CBAlign);
  EXPECT_FALSE(Marks()->Tail()->AutoAlign());
  EXPECT_TRUE(Page->CBTailEdge->Enabled());
  EXPECT_TRUE(Page->CBTailAlign->Enabled());
}

// A pie's custom tail point is set to its automatic alignment when the page
// shows the tail; the height box then shows the callout's length, and
// edits it while the point stays custom.
TEST_F(MarksPageTest, APiesCustomTailPointFollowsAutomaticAlignment)
{
  TSeriesMarks* M = Marks("TPieSeries");
  M->Tail()->SetAutoAlign(true);
  M->Tail()->SetCustomPoint(true);
  M->Callout()->SetLength(17);
  M->Tail()->SetHeight(5);
  OpenMarks("TPieSeries");
  OpenMarksPage(Page->TabMarksTail);
  EXPECT_TRUE(M->Tail()->CustomPoint());
  // The height box shows and edits the callout's length.
  EXPECT_EQ(Page->ETailHeight->Text(), QStringLiteral("17"));
  Page->ETailHeight->SetText(QStringLiteral("24"));
  EXPECT_EQ(M->Callout()->Length(), 24);
  EXPECT_EQ(M->Tail()->Height(), 5);
  // Within the height box's own range.
  Page->ETailHeight->SetText(QStringLiteral("300"));
  EXPECT_EQ(M->Callout()->Length(), 100);
  EXPECT_EQ(M->Tail()->Height(), 5);

  // Without automatic alignment the point is no longer custom.
  M->Tail()->SetAutoAlign(false);
  M->Tail()->SetCustomPoint(true);
  M->Callout()->SetLength(31);
  Page->SetTabSeriesMarks();
  EXPECT_FALSE(M->Tail()->CustomPoint());
  EXPECT_FALSE(M->Tail()->AutoAlign());
  EXPECT_EQ(Page->ETailHeight->Text(), QStringLiteral("31"));
}

TEST_F(MarksPageTest, TheGalleryOffersTheDesignsAndKeepsHiddenMarksHidden)
{
  Marks()->SetVisible(false);
  OpenMarks();
  OpenMarksPage(Page->TabMarksGallery);
  ASSERT_EQ(Page->MarksGallery->ChartCount(), 7);
  QStringList Names;
  for (int32_t I = 0; I < Page->MarksGallery->ChartCount(); ++I)
    Names << Page->MarksGallery->Chart(I)->Hint();
  EXPECT_EQ(Names, (QStringList{"Default", "Business", "Cream", "Ocean", "Dark", "Hot", "Wine"}));
  // Building the gallery chose nothing.
  EXPECT_EQ(Page->MarksGallery->SelectedChart(), Page->MarksGallery->Chart(0));
  EXPECT_FALSE(Marks()->Visible());
  // The bar's first point is previewed.
  TChartSeries* Preview = Page->MarksGallery->Chart(0)->GetSeries(0);
  EXPECT_EQ(Preview->YValue(0), Kind("TBarSeries")->YValue(0));
  EXPECT_EQ(Preview->XLabel(0), QStringLiteral("Oban"));
  Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(3)); // Ocean
  EXPECT_FALSE(Marks()->Visible());
  EXPECT_EQ(Marks()->Color(), clNavy);
  EXPECT_EQ(Marks()->Font()->Color(), clWhite);
  EXPECT_EQ(Marks()->Frame()->Width(), 2);
  Marks()->SetVisible(true);
  Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(2)); // Cream
  EXPECT_TRUE(Marks()->Visible());
  EXPECT_FALSE(Marks()->Frame()->Visible());
  Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(5)); // Hot
  EXPECT_EQ(Marks()->Font()->Name(), QStringLiteral("Tahoma"));
  EXPECT_EQ(Marks()->Font()->Style(), FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  EXPECT_EQ(Marks()->Font()->Color(), TColor(0x00009F));
  EXPECT_EQ(Marks()->RoundSize(), 14);
}

// Each preview is a flat chart without axes or walls, titled and hinted by
// its design's name, drawing only the mark of one grey point of an internal
// point series; the hidden designs chart holds nine internal bar series,
// the last three inactive and untitled.
TEST_F(MarksPageTest, EachPreviewDrawsOnlyItsMark)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksGallery);
  EXPECT_FALSE(Page->MarksGallery->View3D());
  ASSERT_EQ(Page->MarksGallery->ChartCount(), 7);
  for (int32_t I = 0; I < Page->MarksGallery->ChartCount(); ++I) {
    TGalleryChart* C = Page->MarksGallery->Chart(I);
    SCOPED_TRACE(C->Hint().toStdString());
    EXPECT_EQ(C->Owner(), Page);
    EXPECT_FALSE(C->View3D());
    EXPECT_FALSE(C->Axes().Visible());
    EXPECT_FALSE(C->Walls()->Visible());
    EXPECT_EQ(C->Title()->Caption(), C->Hint());
    EXPECT_TRUE(C->ShowHint());
    ASSERT_EQ(C->SeriesCount(), 1);
    auto* S = dynamic_cast<TPointSeries*>(C->GetSeries(0));
    ASSERT_NE(S, nullptr);
    EXPECT_TRUE(S->IInternalUse);
    EXPECT_EQ(S->SeriesColor(), TColor(0xC0C0C0));
    EXPECT_EQ(S->Pointer()->Style(), psNothing);
    EXPECT_TRUE(S->Marks()->Visible());
    EXPECT_EQ(S->Count(), 1);
  }
  ASSERT_EQ(Page->ChartMarks->SeriesCount(), 9);
  for (int32_t I = 0; I < 9; ++I) {
    TChartSeries* S = Page->ChartMarks->GetSeries(I);
    SCOPED_TRACE(I);
    EXPECT_NE(dynamic_cast<TBarSeries*>(S), nullptr);
    EXPECT_TRUE(S->IInternalUse);
    EXPECT_EQ(S->Active(), I < 6);
    EXPECT_EQ(S->Title().isEmpty(), I >= 6);
  }
}

// Every property each design is described by reaches the edited marks when
// the design is chosen: the marks' copy must carry the gradient stops, the
// font's own gradient, the emboss, shadow and symbol along with the rest.
TEST_F(MarksPageTest, EveryDesignGivesTheMarksItsWholeLook)
{
  using TStops = std::vector<std::pair<double, TColor>>;
  const auto Stops = [](TZuzGradient* G) {
    TStops Got;
    for (int32_t I = 0; I < G->Colors()->Count(); ++I)
      Got.emplace_back(G->Colors()->Items(I)->Offset(), G->Colors()->Items(I)->Color());
    return Got;
  };
  struct TDesign {
    int32_t Chart;
    const char* Name;
    std::function<void(TSeriesMarks*)> Check;
  };
  const std::vector<TDesign> Designs = {
      {1, "Business",
       [](TSeriesMarks* M) {
         EXPECT_TRUE(M->Gradient()->Visible());
         EXPECT_EQ(M->Font()->Height(), -20);
       }},
      {2, "Cream", [](TSeriesMarks* M) { EXPECT_FALSE(M->Frame()->Visible()); }},
      {3, "Ocean",
       [](TSeriesMarks* M) {
         EXPECT_EQ(M->Color(), clNavy);
         EXPECT_EQ(M->BackColor(), clNavy);
         EXPECT_EQ(M->Font()->Color(), clWhite);
         EXPECT_EQ(M->Font()->Height(), -13);
         EXPECT_EQ(M->Frame()->Color(), clWhite);
         EXPECT_EQ(M->Frame()->Width(), 2);
       }},
      {4, "Dark",
       [](TSeriesMarks* M) {
         EXPECT_EQ(M->Color(), clBlack);
         EXPECT_EQ(M->BackColor(), clBlack);
         EXPECT_EQ(M->Font()->Color(), clSilver);
         EXPECT_EQ(M->Emboss()->Color(), TColor(0x818181));
         EXPECT_EQ(M->Shadow()->Color(), TColor(0x818181));
         EXPECT_TRUE(M->Symbol()->Visible());
       }},
      {5, "Hot",
       [&](TSeriesMarks* M) {
         EXPECT_TRUE(M->Gradient()->Visible());
         EXPECT_EQ(M->Gradient()->Direction(), gdTopBottom);
         EXPECT_EQ(Stops(M->Gradient()), (TStops{{0, clRed}, {0.0679, 0x0C80F3}, {1, clYellow}}));
         EXPECT_EQ(M->Frame()->Color(), TColor(0x0080FF));
       }},
      {6, "Wine",
       [&](TSeriesMarks* M) {
         EXPECT_TRUE(M->Gradient()->Visible());
         EXPECT_EQ(Stops(M->Gradient()), (TStops{{0, clSilver}, {0.1916, 0x826471}, {0.8234, 0x44136C}, {1, clWhite}}));
         EXPECT_EQ(M->Font()->Height(), -25);
         TZuzGradient* FontFill = M->Font()->Brush()->Gradient();
         EXPECT_TRUE(FontFill->Visible());
         EXPECT_EQ(FontFill->StartColor(), clSilver);
         EXPECT_EQ(FontFill->MidColor(), clWhite);
         EXPECT_EQ(FontFill->EndColor(), clGray);
         EXPECT_EQ(M->RoundSize(), 23);
       }},
  };
  OpenMarks();
  OpenMarksPage(Page->TabMarksGallery);
  for (const TDesign& D : Designs) {
    SCOPED_TRACE(D.Name);
    // Each design is chosen over the plain marks, so that nothing is left
    // over from the one before.
    Marks()->Assign(std::make_unique<TSeriesMarks>(nullptr).get());
    ASSERT_EQ(Page->MarksGallery->Chart(D.Chart)->Hint(), QString::fromLatin1(D.Name));
    Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(D.Chart));
    D.Check(Marks());
  }
}

// A design replaces the marks' children: the Text tab's list then shows the
// children there are, and no format editor is left on a child that went.
TEST_F(MarksPageTest, AGalleryDesignLetsGoOfTheChildrenItReplaces)
{
  Marks()->Children()->Add();
  Marks()->Children()->Add();
  OpenMarks();
  OpenMarksPage(Page->TabMarksText);
  ASSERT_EQ(Page->LBChildren->Items()->Count(), 3);
  Page->LBChildren->SetItemIndex(2);
  Page->LBChildrenClick();
  Page->PageMarksItems->ClickTab(Page->TabMarksItemsFormat->TabIndex());
  ASSERT_NE(dynamic_cast<TTextShapeEditor*>(Page->IMarksObject), nullptr);
  OpenMarksPage(Page->TabMarksGallery);
  Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(3)); // Ocean
  ASSERT_EQ(Marks()->Children()->Count(), 0);
  EXPECT_EQ(dynamic_cast<TTextShapeEditor*>(Page->IMarksObject), nullptr);
  OpenMarksPage(Page->TabMarksText);
  ASSERT_EQ(Page->LBChildren->Items()->Count(), 1);
  EXPECT_EQ(Page->LBChildren->Items()->Strings(0), QStringLiteral("Default"));
  EXPECT_EQ(Page->LBChildren->ItemIndex(), 0);
  EXPECT_FALSE(Page->BDelete->Enabled());
  EXPECT_EQ(dynamic_cast<TTextShapeEditor*>(Page->IMarksObject), nullptr);
  // The list goes on working on the new children.
  Page->BAdd->Click();
  ASSERT_EQ(Marks()->Children()->Count(), 1);
  EXPECT_EQ(Page->LBChildren->Items()->Count(), 2);
  EXPECT_EQ(Page->LBChildren->Items()->Strings(1), QStringLiteral("Item 0"));
}

// Program code takes the marks' children away, or puts others in their
// place, while the Text tab lists them and a child's Format editor shows:
// the editor lets go of a child that leaves at once, a style chosen for the
// entry still selected goes to that child or nowhere (never to the marks
// themselves), and once the program is done the list describes the
// children there are, the child shown before still shown when it stayed.
TEST_F(MarksPageTest, ChildrenTakenAwayByTheProgramLeaveTheListAndItsEditor)
{
  struct Case {
    const char* Name;
    std::function<void(TSeriesMarks& Marks, TSeriesMarks& Other)> Program;
    QStringList Listed;
    // The index among the children that stay of the child shown before;
    // -1 when it left.
    int32_t ShownAfter;
  };
  const Case Cases[] = {
      {"cleared", [](TSeriesMarks& M, TSeriesMarks&) { M.Children()->Clear(); }, {"Default"}, -1},
      {"the shown child deleted",
       [](TSeriesMarks& M, TSeriesMarks&) { M.Children()->Delete(1); },
       {"Default", "Item 0", "Item 1"},
       -1},
      {"another child deleted",
       [](TSeriesMarks& M, TSeriesMarks&) { M.Children()->Delete(0); },
       {"Default", "Item 0", "Item 1"},
       0},
      {"other marks assigned",
       [](TSeriesMarks& M, TSeriesMarks& Other) { M.Assign(&Other); },
       {"Default", "Item 0"},
       -1},
  };
  bool First = true;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (!First) {
      TearDown();
      SetUp();
    }
    First = false;
    TSeriesMarks* M = Marks();
    for (int I = 0; I < 3; ++I)
      M->Children()->Add();
    Marks("TLineSeries")->Children()->Add();
    OpenMarks();
    OpenMarksPage(Page->TabMarksText);
    Page->LBChildren->SetItemIndex(2); // "Item 1"
    Page->LBChildrenClick();
    Page->PageMarksItems->ClickTab(Page->TabMarksItemsFormat->TabIndex());
    ASSERT_EQ(EditedObject(Page->IMarksObject), static_cast<TObject*>(M->Children()->Get(1)->Shape()));
    const TSeriesMarksStyle Own = M->Style();
    ASSERT_NE(Own, smsPointIndex);

    C.Program(*M, *Marks("TLineSeries"));
    const auto ChildShape = [M](int32_t Index) {
      return dynamic_cast<TSeriesMarkShape*>(M->Children()->Get(Index)->Shape());
    };
    // Still inside the program's event: no editor on a child that left.
    if (Page->IMarksObject) {
      ASSERT_GE(C.ShownAfter, 0);
      EXPECT_EQ(EditedObject(Page->IMarksObject), static_cast<TObject*>(ChildShape(C.ShownAfter)));
    }
    ChooseItem(Page->RGMarkStyle, smsPointIndex);
    EXPECT_EQ(M->Style(), Own);
    if (C.ShownAfter >= 0) {
      EXPECT_EQ(ChildShape(C.ShownAfter)->Style(), smsPointIndex);
    }

    QApplication::processEvents();
    QStringList Listed;
    for (int32_t I = 0; I < Page->LBChildren->Items()->Count(); ++I)
      Listed << Page->LBChildren->Items()->Strings(I);
    EXPECT_EQ(Listed, C.Listed);
    EXPECT_EQ(Page->LBChildren->ItemIndex(), C.ShownAfter + 1);
    EXPECT_EQ(Page->BDelete->Enabled(), C.ShownAfter >= 0);
    if (C.ShownAfter < 0) {
      auto* Default = dynamic_cast<TFormZuzShape*>(Page->IMarksObject);
      ASSERT_NE(Default, nullptr);
      EXPECT_EQ(Default->TheShape, static_cast<TZuzCustomShape*>(M));
      continue;
    }
    // The user ticks the shown child's box: it is the child that stayed.
    auto* Text = dynamic_cast<TTextShapeEditor*>(Page->IMarksObject);
    ASSERT_NE(Text, nullptr);
    ASSERT_EQ(Text->Shape, static_cast<TCustomTextShape*>(ChildShape(C.ShownAfter)));
    const bool Was = ChildShape(C.ShownAfter)->Visible();
    ToggleCheck(Text->CBVisible);
    EXPECT_NE(ChildShape(C.ShownAfter)->Visible(), Was);
  }
}

TEST_F(MarksPageTest, TheDefaultDesignFollowsTheMarksOnEveryVisit)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksGallery);
  ASSERT_EQ(Page->MarksGallery->ChartCount(), 7);
  // Edited elsewhere after the gallery was built: the next visit shows the
  // marks as they now are, and the gallery is not built a second time.
  const TSeriesMarksStyle Style = Marks()->Style();
  ASSERT_NE(Style, smsXY);
  Marks()->SetColor(clLime);
  Marks()->Font()->SetSize(19);
  OpenMarksPage(Page->TabMarksStyle);
  OpenMarksPage(Page->TabMarksGallery);
  ASSERT_EQ(Page->MarksGallery->ChartCount(), 7);
  TSeriesMarks* Shown = Page->MarksGallery->Chart(0)->GetSeries(0)->Marks();
  EXPECT_EQ(Shown->Color(), clLime);
  EXPECT_EQ(Shown->Font()->Size(), 19);
  // Choosing a design and then "Default" again brings back the marks of the
  // last visit, the style tab showing them.
  Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(3)); // Ocean
  EXPECT_EQ(Marks()->Color(), clNavy);
  Marks()->SetStyle(smsXY);
  Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(0));
  EXPECT_EQ(Marks()->Color(), clLime);
  EXPECT_EQ(Marks()->Font()->Size(), 19);
  EXPECT_EQ(Marks()->Style(), Style);
  EXPECT_EQ(Page->RGMarkStyle->ItemIndex(), static_cast<int32_t>(Style));
}

// Another series chosen while the gallery shows: its "Default" entry is
// that series' own marks, so that a design tried and "Default" chosen again
// gives the series its own marks back, never the ones of the series shown
// before.
TEST_F(MarksPageTest, TheDefaultDesignFollowsAnotherSeriesChosenOnTheGallery)
{
  Marks("TLineSeries")->SetStyle(smsXY);
  Marks("TLineSeries")->SetColor(clLime);
  ASSERT_NE(Marks()->Style(), smsXY);
  OpenMarks();
  OpenMarksPage(Page->TabMarksGallery);
  ASSERT_EQ(Page->MarksGallery->ChartCount(), 7);
  Open(Kind("TLineSeries"));
  ASSERT_EQ(Page->PageControlMarks->ActivePage(), Page->TabMarksGallery);
  EXPECT_EQ(Page->MarksGallery->Chart(0)->GetSeries(0)->Marks()->Style(), smsXY);
  Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(3)); // Ocean
  EXPECT_EQ(Marks("TLineSeries")->Color(), clNavy);
  Page->MarksGallery->SelectChart(Page->MarksGallery->Chart(0));
  EXPECT_EQ(Marks("TLineSeries")->Style(), smsXY);
  EXPECT_EQ(Marks("TLineSeries")->Color(), clLime);
}

// A design chosen for one series, another series then edited: the gallery
// shows its "Default" entry chosen (the marks as they are), and the design
// chosen before is taken by this series too.
TEST_F(MarksPageTest, ADesignChosenForOneSeriesIsTakenByTheNext)
{
  for (const bool OnTheGallery : {true, false}) {
    SCOPED_TRACE(OnTheGallery ? "chosen while the gallery shows" : "chosen on the next visit");
    Marks("TLineSeries")->SetColor(clLime);
    OpenMarks();
    OpenMarksPage(Page->TabMarksGallery);
    ASSERT_EQ(Page->MarksGallery->ChartCount(), 7);
    TGalleryChart* Ocean = Page->MarksGallery->Chart(3);
    Ocean->OnClick(Ocean);
    ASSERT_EQ(Marks()->Color(), clNavy);
    if (!OnTheGallery)
      OpenMarksPage(Page->TabMarksStyle);
    Open(Kind("TLineSeries"));
    if (!OnTheGallery)
      OpenMarksPage(Page->TabMarksGallery);
    EXPECT_EQ(Page->MarksGallery->SelectedChart(), Page->MarksGallery->Chart(0));
    Ocean->OnClick(Ocean);
    EXPECT_EQ(Marks("TLineSeries")->Color(), clNavy);
    Marks()->SetColor(clWhite);
  }
}

TEST_F(MarksPageTest, ASeriesWithoutPointsPreviewsOneTextPoint)
{
  Kind("TBarSeries")->Clear();
  OpenMarks();
  OpenMarksPage(Page->TabMarksGallery);
  ASSERT_GT(Page->MarksGallery->ChartCount(), 0);
  TChartSeries* Preview = Page->MarksGallery->Chart(1)->GetSeries(0);
  ASSERT_EQ(Preview->Count(), 1);
  EXPECT_EQ(Preview->YValue(0), 123);
  EXPECT_EQ(Preview->XLabel(0), QStringLiteral("Text"));
  EXPECT_TRUE(Preview->Marks()->Visible());
}

class MarksPageGolden : public MarksPageTest {
protected:
  void SetUp() override
  {
    Look = std::make_unique<TGoldenLook>();
    MarksPageTest::SetUp();
  }
  void TearDown() override
  {
    MarksPageTest::TearDown();
    Look.reset();
  }
  std::unique_ptr<TGoldenLook> Look;
};

TEST_F(MarksPageGolden, MarksGallery)
{
  OpenMarks();
  OpenMarksPage(Page->TabMarksGallery);
  QApplication::processEvents();
  const QImage Shot = Page->TabMarksGallery->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("series_marks_gallery"), 24, 400);
}
