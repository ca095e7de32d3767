// The organisation chart and tree map pages on the series page over a
// real chart: the node tree follows the series, nodes are added, deleted
// and edited, and the page listens to the one chart it edits.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/OrgSeriesEditor.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/special/TreeMapSeries.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/TreeView.h"
#include "platform/WaitWatch.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

#include <vector>

namespace {

// The tree's texts, depth first, each indented by two spaces per level.
QStringList TreeOutline(const TTreeView* Tree)
{
  QStringList Lines;
  std::function<void(const TTreeNode*, int)> Walk = [&](const TTreeNode* N, int Depth) {
    Lines << QString(Depth * 2, QLatin1Char(' ')) + N->Text();
    for (int32_t I = 0; I < N->Count(); ++I)
      Walk(N->Item(I), Depth + 1);
  };
  for (int32_t I = 0; I < Tree->TopCount(); ++I)
    Walk(Tree->TopItem(I), 0);
  return Lines;
}

int32_t SelectedIndex(const TOrgSeriesEditor* E) { return E->TreeNodes->Selected() ? E->CurrentIndex() : -1; }

// A staff of five under two roots, and a point whose superior is no point.
void FillStaff(TCustomOrgSeries* S)
{
  S->Clear();
  S->Add(QStringLiteral("Solo"), -1);
  S->Add(QStringLiteral("Boss\rChief officer"), -1);
  S->Add(QStringLiteral("Ann"), 1);
  S->Add(QStringLiteral("Bob"), 1);
  S->Add(QStringLiteral("Cy"), 2);
  S->Add(QStringLiteral("Lost"), 9);
}

class OrgSeriesEditorTest : public SeriesPageTest {
protected:
  void SetUp() override
  {
    SeriesPageTest::SetUp();
    Org = new TOrgSeries(Chart.get());
    Org->SetName(QStringLiteral("Staff"));
    Chart->AddSeries(Org);
    FillStaff(Org);
    Offer(Org);
    E = OpenPage<TOrgSeriesEditor>(Org);
    ASSERT_NE(E, nullptr);
  }
  void SelectPoint(int32_t Index)
  {
    for (int32_t I = 0; I < E->TreeNodes->TopCount(); ++I)
      if (TTreeNode* N = Find(E->TreeNodes->TopItem(I), Index)) {
        E->TreeNodes->SetSelected(N);
        return;
      }
    ADD_FAILURE() << "no tree node for point " << Index;
  }
  static TTreeNode* Find(TTreeNode* N, int32_t Index)
  {
    if (reinterpret_cast<intptr_t>(N->Data()) == Index)
      return N;
    for (int32_t I = 0; I < N->Count(); ++I)
      if (TTreeNode* F = Find(N->Item(I), Index))
        return F;
    return nullptr;
  }
  TOrgSeries* Org = nullptr;
  TOrgSeriesEditor* E = nullptr;
};

TEST_F(OrgSeriesEditorTest, TreeMirrorsTheSuperiorsAndSelectsTheFirstPoint)
{
  // First lines only; the point without a valid superior is left out.
  EXPECT_EQ(TreeOutline(E->TreeNodes), QStringList({"Solo", "Boss", "  Ann", "    Cy", "  Bob"}));
  EXPECT_EQ(SelectedIndex(E), 0);
  EXPECT_TRUE(E->SBDelete->Enabled());
  EXPECT_EQ(E->Memo1->Text(), QStringLiteral("Solo"));
  EXPECT_TRUE(E->CBDefaultFormat->Checked());
  EXPECT_FALSE(E->TabMargins->TabVisible());
  EXPECT_EQ(E->CBLineStyle->Items()->Count(), 2);
  EXPECT_EQ(E->ScrollBar1->Position(), Org->Spacing()->Horizontal());
  SelectPoint(1);
  EXPECT_EQ(E->Memo1->Lines()->Count(), 2);
}

TEST_F(OrgSeriesEditorTest, AddAndDeleteNodes)
{
  // Nothing selected: a root named after the point count before adding.
  E->TreeNodes->SetSelected(nullptr);
  Org->ManualData = false;
  E->SBAdd->Click();
  ASSERT_EQ(Org->Count(), 7);
  EXPECT_EQ(Org->XLabel(6), QStringLiteral("#6"));
  EXPECT_EQ(Org->SuperiorOf(6), -1);
  EXPECT_EQ(SelectedIndex(E), 6);
  EXPECT_TRUE(Org->ManualData);

  // With a node selected the new node is its child.
  SelectPoint(3);
  E->SBAdd->Click();
  EXPECT_EQ(Org->SuperiorOf(7), 3);
  EXPECT_EQ(SelectedIndex(E), 7);
  EXPECT_TRUE(TreeOutline(E->TreeNodes).contains(QStringLiteral("    #7")));

  // Deleting selects the previous point; deleting the first selects none.
  SelectPoint(7);
  E->SBDelete->Click();
  EXPECT_EQ(Org->Count(), 7);
  EXPECT_EQ(SelectedIndex(E), 6);
  SelectPoint(0);
  E->SBDelete->Click();
  EXPECT_EQ(Org->Count(), 6);
  EXPECT_EQ(E->TreeNodes->Selected(), nullptr);
  // The node controls then write nothing.
  const String Label = Org->XLabel(0);
  E->Memo1->SetText(QStringLiteral("nobody"));
  EXPECT_EQ(Org->XLabel(0), Label);
}

TEST_F(OrgSeriesEditorTest, DataChangedElsewhereRebuildsTheTree)
{
  SelectPoint(3);
  Org->BeginUpdate();
  Org->Add(QStringLiteral("Dee"), 0);
  Org->EndUpdate();
  EXPECT_EQ(TreeOutline(E->TreeNodes), QStringList({"Solo", "  Dee", "Boss", "  Ann", "    Cy", "  Bob"}));
  EXPECT_EQ(SelectedIndex(E), 0);
}

// The program deletes a node (no data-changed event): the rows after it
// name the nodes that moved up into their indices. An edit of the selected
// row must reach no other node; the tree is then rebuilt as after a data
// change. A deletion with "-" keeps its own choice of row.
TEST_F(OrgSeriesEditorTest, ANodeTheProgramDeletesIsNotEditedThroughAnotherRow)
{
  SelectPoint(3);
  ASSERT_EQ(E->Memo1->Text(), QStringLiteral("Bob"));
  Org->Delete(2); // Ann and Cy under her: Bob moves up to 2, Lost to 3
  ASSERT_EQ(Org->XLabel(3), QStringLiteral("Lost"));
  E->Memo1->SetText(QStringLiteral("Robert"));
  E->UDWidth->SetPosition(321);
  EXPECT_EQ(Org->XLabel(3), QStringLiteral("Lost"));
  EXPECT_EQ(Org->XLabel(2), QStringLiteral("Bob"));
  EXPECT_NE(Org->Item(3)->Width(), 321);
  QApplication::processEvents();
  EXPECT_EQ(TreeOutline(E->TreeNodes), QStringList({"Solo", "Boss", "  Bob"}));
  EXPECT_EQ(SelectedIndex(E), 0);
  EXPECT_EQ(E->Memo1->Text(), QStringLiteral("Solo"));

  FillStaff(Org);
  E->Hide();
  E->Show();
  SelectPoint(3);
  E->SBDelete->Click();
  QApplication::processEvents();
  EXPECT_EQ(SelectedIndex(E), 2);
  E->Memo1->SetText(QStringLiteral("Annie"));
  EXPECT_EQ(Org->XLabel(2), QStringLiteral("Annie"));
}

TEST_F(OrgSeriesEditorTest, NodeControlsWriteTheSelectedNode)
{
  SelectPoint(2);
  TOrgItem* Item = Org->Item(2);
  Org->ManualData = false;
  E->Memo1->SetText(QStringLiteral("Annie"));
  EXPECT_EQ(Org->XLabel(2), QStringLiteral("Annie"));
  EXPECT_TRUE(Org->ManualData);
  EXPECT_FALSE(Item->HasFormat());
  // The tree shows the text's first line at once, as a rebuild would.
  E->Memo1->SetText(QStringLiteral("Ann Lee\r\nSurveyor"));
  EXPECT_EQ(Org->XLabel(2), QStringLiteral("Ann Lee\rSurveyor"));
  EXPECT_EQ(TreeOutline(E->TreeNodes), QStringList({"Solo", "Boss", "  Ann Lee", "    Cy", "  Bob"}));

  // A format edit gives the node a format of its own.
  const TEditorRow<TOrgSeriesEditor, TOrgItem> Rows[] = {
      {"alignment", [](TOrgSeriesEditor& P) { ChooseItem(P.ComboAlign, 1); },
       [](TOrgItem& I) { return I.HasFormat() && I.ActiveFormat()->TextAlignment() == taRightJustify; }},
      {"visible", [](TOrgSeriesEditor& P) { ToggleCheck(P.CBVisible); },
       [](TOrgItem& I) { return I.HasFormat() && !I.ActiveFormat()->Visible(); }},
      {"clip", [](TOrgSeriesEditor& P) { P.CBClip->SetChecked(!P.CBClip->Checked()); },
       [](TOrgItem& I) { return I.HasFormat() && I.ActiveFormat()->ClipText() != I.Series()->Format()->ClipText(); }},
      {"automatic", [](TOrgSeriesEditor& P) { P.CBAutoSize->SetChecked(!P.CBAutoSize->Checked()); },
       [](TOrgItem& I) { return I.HasFormat() && I.ActiveFormat()->AutoSize() != I.Series()->Format()->AutoSize(); }},
      {"cursor",
       [](TOrgSeriesEditor& P) { ChooseItem(P.CBCursor, P.CBCursor->Items()->IndexOf(QStringLiteral("Cross"))); },
       [](TOrgItem& I) { return I.HasFormat() && I.ActiveFormat()->Cursor() == crCross; }},
      {"width", [](TOrgSeriesEditor& P) { TypeText(P.ECustWidth, QStringLiteral("120")); },
       [](TOrgItem& I) { return I.Width() == 120 && !I.ActiveFormat()->AutoSize(); }},
      {"height", [](TOrgSeriesEditor& P) { TypeText(P.ECustHeight, QStringLiteral("44")); },
       [](TOrgItem& I) { return I.Height() == 44; }},
  };
  for (const auto& Row : Rows) {
    Item->RemoveFormat();
    SelectPoint(0);
    SelectPoint(2);
    ASSERT_TRUE(E->CBDefaultFormat->Checked()) << Row.Name;
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*Item)) << Row.Name;
    if (Row.Holds(*Item) && Item->HasFormat()) {
      EXPECT_FALSE(E->CBDefaultFormat->Checked()) << Row.Name;
      EXPECT_TRUE(E->TabMargins->TabVisible()) << Row.Name;
    }
  }
  // Other nodes keep the default format.
  EXPECT_FALSE(Org->Item(3)->HasFormat());
}

// A node's width shows its digits ungrouped, its height with the
// thousand separator; both read typed grouped numbers as the number.
TEST_F(OrgSeriesEditorTest, NodeWidthShowsNoThousandSeparatorHeightDoes)
{
  Org->Item(2)->SetWidth(32000);
  Org->Item(2)->SetHeight(1000);
  SelectPoint(0);
  SelectPoint(2);
  EXPECT_EQ(E->ECustWidth->Text(), QStringLiteral("32000"));
  EXPECT_EQ(E->ECustHeight->Text(), QStringLiteral("1,000"));
  TypeText(E->ECustHeight, QStringLiteral("2,500"));
  EXPECT_EQ(Org->Item(2)->Height(), 2500);
  TypeText(E->ECustWidth, QStringLiteral("1,234"));
  EXPECT_EQ(Org->Item(2)->Width(), 1234);
  E->UDWidth->ClickButton(btNext);
  EXPECT_EQ(E->ECustWidth->Text(), QStringLiteral("1235"));
  EXPECT_EQ(Org->Item(2)->Width(), 1235);
}

TEST_F(OrgSeriesEditorTest, DefaultFormatBoxMakesAndRemovesTheNodesFormat)
{
  SelectPoint(3);
  TOrgItem* Item = Org->Item(3);
  ToggleCheck(E->CBDefaultFormat);
  ASSERT_TRUE(Item->HasFormat());
  EXPECT_TRUE(E->TabMargins->TabVisible());
  ASSERT_NE(E->NodeEditor, nullptr);
  EXPECT_EQ(E->NodeEditor->TheShape, Item->ActiveFormat());
  ASSERT_NE(E->MarginsForm, nullptr);
  EXPECT_EQ(E->MarginsForm->Margins, Item->ActiveFormat()->Margins());
  const int32_t Shown = E->PageNode->PageCount();
  EXPECT_GT(Shown, 3);
  ToggleCheck(E->CBDefaultFormat);
  EXPECT_FALSE(Item->HasFormat());
  for (int32_t I = 2; I < E->PageNode->PageCount(); ++I) {
    EXPECT_FALSE(E->PageNode->Pages(I)->TabVisible()) << I;
  }
  EXPECT_TRUE(E->TabText->TabVisible());
  EXPECT_TRUE(E->TabSize->TabVisible());
  // Once made, the shape editor's sheets are not moved in again.
  ToggleCheck(E->CBDefaultFormat);
  EXPECT_EQ(E->PageNode->PageCount(), Shown);
}

// A node given back to the default format is drawn with the default: the
// format controls show the default's settings then, not those of the
// format just removed.
TEST_F(OrgSeriesEditorTest, ANodeBackOnTheDefaultFormatShowsTheDefault)
{
  TOrgShape* Default = Org->Format();
  TOrgShape* Own = Org->Item(3)->GetFormat();
  Own->SetVisible(!Default->Visible());
  Own->SetAutoSize(!Default->AutoSize());
  Own->SetClipText(!Default->ClipText());
  Own->SetTextAlignment(Default->TextAlignment() == taRightJustify ? taLeftJustify : taRightJustify);
  Own->SetCursor(Default->Cursor() == crCross ? crHandPoint : crCross);
  const TCursor OwnCursor = Own->Cursor();
  SelectPoint(0);
  SelectPoint(3);
  ASSERT_FALSE(E->CBDefaultFormat->Checked());
  ASSERT_EQ(E->CBVisible->Checked(), Own->Visible());
  ToggleCheck(E->CBDefaultFormat);
  ASSERT_FALSE(Org->Item(3)->HasFormat());
  EXPECT_EQ(E->CBVisible->Checked(), Default->Visible());
  EXPECT_EQ(E->CBAutoSize->Checked(), Default->AutoSize());
  EXPECT_EQ(E->CBClip->Checked(), Default->ClipText());
  EXPECT_EQ(E->ComboAlign->ItemIndex(), Default->TextAlignment() == taLeftJustify    ? 0
                                        : Default->TextAlignment() == taRightJustify ? 1
                                                                                     : 2);
  // The name shown leads to the default's cursor (to the removed format's
  // when no name is shown).
  EXPECT_EQ(ZuzSetCursor(OwnCursor, E->CBCursor->CurrentItem()), Default->Cursor());
  // Showing them wrote nothing: the node keeps the default.
  EXPECT_FALSE(Org->Item(3)->HasFormat());
  EXPECT_TRUE(E->CBDefaultFormat->Checked());
}

// The node tab the user works on stays in front while nodes are chosen and
// edited; only a tab that the default format hides gives way to "Text".
TEST_F(OrgSeriesEditorTest, TheNodeTabInFrontStaysWhileItIsShown)
{
  struct TCase {
    const char* Name;
    int32_t Node;   // chosen first, on its default format
    bool OwnFormat; // given a format of its own before the tab is chosen
    TTabSheet* TOrgSeriesEditor::*Tab;
    std::function<void(TOrgSeriesEditor&)> Act;
    TTabSheet* TOrgSeriesEditor::*Expected;
  };
  const TCase Cases[] = {
      {"size edit making a format", 2, false, &TOrgSeriesEditor::TabSize,
       [](TOrgSeriesEditor& P) { ToggleCheck(P.CBClip); }, &TOrgSeriesEditor::TabSize},
      {"another node chosen", 2, false, &TOrgSeriesEditor::TabSize, [this](TOrgSeriesEditor&) { SelectPoint(3); },
       &TOrgSeriesEditor::TabSize},
      {"node with a format chosen", 2, true, &TOrgSeriesEditor::TabSize, [this](TOrgSeriesEditor&) { SelectPoint(3); },
       &TOrgSeriesEditor::TabSize},
      {"margins hidden by the default format", 2, true, &TOrgSeriesEditor::TabMargins,
       [](TOrgSeriesEditor& P) { ToggleCheck(P.CBDefaultFormat); }, &TOrgSeriesEditor::TabText},
  };
  // The shape editor's sheets are moved in once, which puts the first
  // node tab in front; from then on the tabs are only shown and hidden.
  SelectPoint(4);
  ToggleCheck(E->CBDefaultFormat);
  ASSERT_NE(E->NodeEditor, nullptr);
  for (const auto& C : Cases) {
    SelectPoint(0);
    SelectPoint(C.Node);
    if (E->CBDefaultFormat->Checked() == C.OwnFormat)
      ToggleCheck(E->CBDefaultFormat);
    ASSERT_EQ(E->CBDefaultFormat->Checked(), !C.OwnFormat) << C.Name;
    E->PageNode->ClickTab((E->*C.Tab)->TabIndex());
    ASSERT_EQ(E->PageNode->ActivePage(), E->*C.Tab) << C.Name;
    C.Act(*E);
    EXPECT_EQ(E->PageNode->ActivePage(), E->*C.Expected) << C.Name;
    EXPECT_TRUE(E->PageNode->ActivePage()->TabVisible()) << C.Name;
  }
}

// A node's format given up and made again is a new format: the margins
// tab shows and edits the margins of the one the node has now.
TEST_F(OrgSeriesEditorTest, TheMarginsTabEditsTheFormatTheNodeHasNow)
{
  SelectPoint(2);
  TOrgItem* Item = Org->Item(2);
  ToggleCheck(E->CBDefaultFormat);
  ASSERT_TRUE(Item->HasFormat());
  ToggleCheck(E->CBDefaultFormat);
  ASSERT_FALSE(Item->HasFormat());
  ToggleCheck(E->CBDefaultFormat);
  ASSERT_TRUE(Item->HasFormat());
  E->PageNode->ClickTab(E->TabMargins->TabIndex());
  ASSERT_NE(E->MarginsForm, nullptr);
  EXPECT_EQ(E->MarginsForm->Margins, Item->ActiveFormat()->Margins());
  E->MarginsForm->TBLeft->SetPosition(E->MarginsForm->TBLeft->Position() + 7);
  EXPECT_EQ(Item->ActiveFormat()->Margins()->Left(), E->MarginsForm->TBLeft->Position());
}

// Deleting a node that has a format of its own leaves no format tab on
// that format: with no node chosen afterwards, the format tabs are hidden.
TEST_F(OrgSeriesEditorTest, DeletingANodeWithItsOwnFormatLeavesNoTabOnIt)
{
  SelectPoint(0);
  ToggleCheck(E->CBDefaultFormat);
  ASSERT_TRUE(Org->Item(0)->HasFormat());
  ASSERT_TRUE(E->TabMargins->TabVisible());
  E->SBDelete->Click();
  ASSERT_EQ(E->TreeNodes->Selected(), nullptr);
  for (int32_t I = 2; I < E->PageNode->PageCount(); ++I) {
    EXPECT_FALSE(E->PageNode->Pages(I)->TabVisible()) << I;
  }
  EXPECT_TRUE(E->PageNode->ActivePage()->TabVisible());
  // The next node given a format of its own shows it.
  SelectPoint(2);
  ToggleCheck(E->CBDefaultFormat);
  E->PageNode->ClickTab(E->TabMargins->TabIndex());
  EXPECT_EQ(E->MarginsForm->Margins, Org->Item(2)->ActiveFormat()->Margins());
  EXPECT_EQ(E->NodeEditor->TheShape, Org->Item(2)->ActiveFormat());
}

// The program takes away the node whose own format the format tabs show
// (no data-changed event tells the page): the tabs give that format up, so
// that neither showing them nor editing reads it, and the next node given a
// format of its own is shown as before.
TEST_F(OrgSeriesEditorTest, ANodeTheProgramDeletesLeavesNoFormatTabOnIt)
{
  struct TCase {
    const char* Name;
    int32_t Shown;  // the node whose format the tabs get
    bool DropFirst; // its format given up ("Use default format") before
    std::function<void(TOrgSeries*)> TakeAway;
  };
  const TCase Cases[] = {
      {"the node deleted", 2, false, [](TOrgSeries* S) { S->Delete(2); }},
      {"deleted under its superior", 4, false, [](TOrgSeries* S) { S->Delete(2); }},
      {"its format dropped, then deleted", 2, true, [](TOrgSeries* S) { S->Delete(2); }},
      {"every node cleared", 3, false, [](TOrgSeries* S) { S->Clear(); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    FillStaff(Org);
    E->Hide();
    E->Show();
    SelectPoint(C.Shown);
    ToggleCheck(E->CBDefaultFormat);
    ASSERT_TRUE(Org->Item(C.Shown)->HasFormat());
    const void* Format = Org->Item(C.Shown)->ActiveFormat();
    const void* Margins = Org->Item(C.Shown)->ActiveFormat()->Margins();
    ASSERT_EQ(E->NodeEditor->TheShape, Format);
    ASSERT_EQ(E->MarginsForm->Margins, Margins);
    if (C.DropFirst) {
      ToggleCheck(E->CBDefaultFormat);
      ASSERT_FALSE(Org->Item(C.Shown)->HasFormat());
    }
    C.TakeAway(Org);
    EXPECT_NE(E->NodeEditor->TheShape, Format);
    EXPECT_NE(E->MarginsForm->Margins, Margins);
    EXPECT_NE(E->MarginsForm->Tag(), reinterpret_cast<intptr_t>(Margins));
    for (int32_t I = 2; I < E->PageNode->PageCount(); ++I) {
      EXPECT_FALSE(E->PageNode->Pages(I)->TabVisible()) << I;
    }
    // Every node tab shown and painted once more.
    for (int32_t I = 0; I < E->PageNode->PageCount(); ++I) {
      E->PageNode->SetActivePage(E->PageNode->Pages(I));
      (void)E->Handle()->grab();
    }
    if (Org->Count() == 0)
      continue;
    // The tree rebuilt once the deleting code has finished, before the
    // user can choose a row.
    QApplication::processEvents();
    SelectPoint(0);
    ToggleCheck(E->CBDefaultFormat);
    EXPECT_EQ(E->NodeEditor->TheShape, Org->Item(0)->ActiveFormat());
    EXPECT_EQ(E->MarginsForm->Margins, Org->Item(0)->ActiveFormat()->Margins());
    EXPECT_TRUE(E->TabMargins->TabVisible());
  }
}

TEST_F(OrgSeriesEditorTest, OptionsFormatAndLinesTabs)
{
  E->ScrollBar1->SetPosition(30);
  EXPECT_EQ(Org->Spacing()->Horizontal(), 30);
  E->ScrollBar2->SetPosition(45);
  EXPECT_EQ(Org->Spacing()->Vertical(), 45);
  ChooseItem(E->CBLineStyle, 1);
  EXPECT_EQ(Org->LineStyle(), lsDiagonal);
  E->PageControl1->ClickTab(E->TabFormat->TabIndex());
  ASSERT_NE(E->IFormatEditor, nullptr);
  EXPECT_EQ(E->IFormatEditor->TheShape, Org->Format());
  E->PageControl1->ClickTab(E->TabLines->TabIndex());
  ASSERT_NE(E->LinesEditor, nullptr);
  EXPECT_EQ(E->LinesEditor->ThePen, Org->Pen());
}

// Kept by a host, shown with no series and then for the same one again, the
// page shows the default format on "Format" (the tab open) and the pen on
// "Lines" as when it first showed them, not blank tabs.
TEST_F(OrgSeriesEditorTest, ShownAgainAfterNoSeriesTheFormatAndLinesTabsShowTheirPages)
{
  E->PageControl1->ClickTab(E->TabLines->TabIndex());
  E->PageControl1->ClickTab(E->TabFormat->TabIndex());
  ShowPageAgainFor(E, nullptr);
  ShowPageAgainFor(E, Org);
  ASSERT_NE(E->IFormatEditor, nullptr);
  EXPECT_TRUE(E->IFormatEditor->Visible() && E->IFormatEditor->Enabled());
  EXPECT_EQ(E->IFormatEditor->TheShape, Org->Format());
  E->PageControl1->ClickTab(E->TabLines->TabIndex());
  ASSERT_NE(E->LinesEditor, nullptr);
  EXPECT_TRUE(E->LinesEditor->Visible() && E->LinesEditor->Enabled());
  EXPECT_EQ(E->LinesEditor->ThePen, Org->Pen());
}

// Changing the main tab rebuilds the tree, selecting the first point, only
// when the tree does not hold every point ("Lost" has no valid superior).
TEST_F(OrgSeriesEditorTest, ATabChangeRebuildsATreeThatLeavesPointsOut)
{
  SelectPoint(3);
  E->PageControl1->ClickTab(E->TabOptions->TabIndex());
  E->PageControl1->ClickTab(E->TabNodes->TabIndex());
  EXPECT_EQ(SelectedIndex(E), 0);
  EXPECT_EQ(E->Memo1->Text(), QStringLiteral("Solo"));

  // The page rebuilds its tree once the deletion is over.
  Org->Delete(5);
  QApplication::processEvents();
  ASSERT_EQ(E->TreeNodes->NodeCount(), Org->Count());
  SelectPoint(3);
  E->PageControl1->ClickTab(E->TabOptions->TabIndex());
  E->PageControl1->ClickTab(E->TabNodes->TabIndex());
  EXPECT_EQ(SelectedIndex(E), 3);
  EXPECT_EQ(E->Memo1->Text(), QStringLiteral("Bob"));
}

// Spacing runs 0..100 and a node's size 0..32000, whatever is given.
TEST_F(OrgSeriesEditorTest, SpacingAndSizeKeepTheirRanges)
{
  SelectPoint(2);
  TOrgItem* Item = Org->Item(2);
  const TEditorRow<TOrgSeriesEditor, TOrgSeries> Rows[] = {
      {"horizontal spacing", [](TOrgSeriesEditor& P) { P.ScrollBar1->SetPosition(150); },
       [](TOrgSeries& S) { return S.Spacing()->Horizontal() == 100; }},
      {"vertical spacing", [](TOrgSeriesEditor& P) { P.ScrollBar2->SetPosition(-5); },
       [](TOrgSeries& S) { return S.Spacing()->Vertical() == 0; }},
      {"width", [](TOrgSeriesEditor& P) { TypeText(P.ECustWidth, QStringLiteral("40000")); },
       [Item](TOrgSeries&) { return Item->Width() == 32000; }},
      {"height", [](TOrgSeriesEditor& P) { TypeText(P.ECustHeight, QStringLiteral("32001")); },
       [Item](TOrgSeries&) { return Item->Height() == 32000; }},
  };
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*Org)) << Row.Name;
  }
}

// Points that no root leads to leave the tree and the node tabs disabled;
// without points the node tabs are hidden and "-" is off. A node to select
// (a root, or the first node added) brings them back.
TEST_F(OrgSeriesEditorTest, NodeTabsFollowWhetherThereAreNodes)
{
  struct Case {
    const char* Name;
    std::vector<int32_t> Superiors;
    bool TabsShown;
    bool Enabled;
    bool DeleteOn;
  };
  const Case Cases[] = {
      {"no point under a root", {4, 7}, true, false, true},
      {"no points", {}, false, false, false},
      {"a root", {-1}, true, true, true},
  };
  for (const Case& C : Cases) {
    Org->BeginUpdate();
    Org->Clear();
    for (int32_t Superior : C.Superiors)
      Org->Add(QStringLiteral("N"), Superior);
    Org->EndUpdate();
    E->Hide();
    E->Show();
    EXPECT_EQ(E->PageNode->Visible(), C.TabsShown) << C.Name;
    EXPECT_EQ(E->PageNode->Enabled(), C.Enabled) << C.Name;
    EXPECT_EQ(E->TreeNodes->Enabled(), C.Enabled) << C.Name;
    EXPECT_EQ(E->SBDelete->Enabled(), C.DeleteOn) << C.Name;
  }

  Org->BeginUpdate();
  Org->Clear();
  Org->EndUpdate();
  E->SBAdd->Click();
  ASSERT_EQ(Org->Count(), 1);
  EXPECT_EQ(Org->XLabel(0), QStringLiteral("#0"));
  EXPECT_TRUE(E->PageNode->Visible());
  EXPECT_TRUE(E->PageNode->Enabled());
  EXPECT_TRUE(E->SBDelete->Enabled());
  EXPECT_EQ(E->Memo1->Text(), QStringLiteral("#0"));
  E->SBDelete->Click();
  EXPECT_EQ(Org->Count(), 0);
  EXPECT_FALSE(E->PageNode->Visible());
  EXPECT_FALSE(E->SBDelete->Enabled());
}

TEST_F(OrgSeriesEditorTest, TheOrganisationPageLooksAsDesigned)
{
  TGoldenLook Look;
  // The page re-read with the pinned look.
  E->Hide();
  E->Show();
  SelectPoint(2);
  QApplication::processEvents();
  const QImage Shot = E->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("series_org_page"), 24, 400);
}

TEST(OrgSeriesEditorListenerTest, ListensToTheOneChartItEdits)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  auto First = std::make_unique<TImageTChart>(300, 200);
  auto Second = std::make_unique<TImageTChart>(300, 200);
  auto* A = new TOrgSeries(First.get());
  First->AddSeries(A);
  FillStaff(A);
  auto* B = new TOrgSeries(Second.get());
  Second->AddSeries(B);
  FillStaff(B);
  const int32_t FirstBefore = First->ListenerCount();
  const int32_t SecondBefore = Second->ListenerCount();
  TEditorHost Host(480, 360);
  auto* Page = new TOrgSeriesEditor(Host.Form());
  AddFormTo(Page, Host.AddClientPage(), A);
  EXPECT_EQ(First->ListenerCount(), FirstBefore + 1);
  // Shown again with a series of another chart: off the first one's list.
  Page->Hide();
  Page->SetTag(reinterpret_cast<intptr_t>(B));
  Page->Show();
  EXPECT_EQ(First->ListenerCount(), FirstBefore);
  EXPECT_EQ(Second->ListenerCount(), SecondBefore + 1);
  // A data change in the chart it left reaches it no more.
  Page->TreeNodes->SetSelected(nullptr);
  A->BeginUpdate();
  A->Add(QStringLiteral("Eve"), -1);
  A->EndUpdate();
  EXPECT_EQ(Page->TreeNodes->Selected(), nullptr);
  delete Page;
  EXPECT_EQ(Second->ListenerCount(), SecondBefore);
}

TEST(OrgSeriesEditorListenerTest, AChartFreedFirstIsForgotten)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  auto Chart = std::make_unique<TImageTChart>(300, 200);
  auto* S = new TOrgSeries(Chart.get());
  Chart->AddSeries(S);
  FillStaff(S);
  TImageTChart Other(300, 200);
  auto* B = new TOrgSeries(&Other);
  Other.AddSeries(B);
  FillStaff(B);
  const int32_t OtherBefore = Other.ListenerCount();
  TEditorHost Host(480, 360);
  auto* Page = new TOrgSeriesEditor(Host.Form());
  AddFormTo(Page, Host.AddClientPage(), S);
  Page->Hide();
  Chart.reset();
  // Moving to another chart, and the page's end, leave the freed one alone.
  Page->SetTag(reinterpret_cast<intptr_t>(B));
  Page->Show();
  EXPECT_EQ(Other.ListenerCount(), OtherBefore + 1);
  delete Page;
  EXPECT_EQ(Other.ListenerCount(), OtherBefore);
}

// The series freed by the program while its page lives: its nodes leave
// the tree, as on a page opened with no series, and the page, once
// listening to the chart, hears another series' data change and reads
// nothing of the freed one.
TEST(OrgSeriesEditorListenerTest, TheEditedSeriesFreedFirstIsForgotten)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  for (const bool TreeMap : {false, true}) {
    SCOPED_TRACE(TreeMap ? "tree map page" : "organisation page");
    auto Chart = std::make_unique<TImageTChart>(300, 200);
    auto* Other = new TOrgSeries(Chart.get());
    Chart->AddSeries(Other);
    TCustomOrgSeries* S =
        TreeMap ? static_cast<TCustomOrgSeries*>(new TTreeMapSeries(Chart.get())) : new TOrgSeries(Chart.get());
    Chart->AddSeries(S);
    FillStaff(S);
    TEditorHost Host(480, 360);
    TOrgSeriesEditor* Page = TreeMap ? new TTreeMapSeriesEditor(Host.Form()) : new TOrgSeriesEditor(Host.Form());
    AddFormTo(Page, Host.AddClientPage(), S);
    ASSERT_EQ(Page->Series, S);
    delete S;
    EXPECT_EQ(Page->Series, nullptr);
    EXPECT_EQ(Page->Tag(), 0);
    EXPECT_EQ(Page->TreeNodes->NodeCount(), 0) << "the freed series' nodes are still listed";
    EXPECT_FALSE(Page->SBDelete->Enabled());
    Other->BeginUpdate();
    Other->Add(QStringLiteral("Eve"), -1);
    Other->EndUpdate();
    EXPECT_EQ(Page->TreeNodes->NodeCount(), 0);
    delete Page;
  }
}

// Inside the series editor the page goes with its series: program code
// freeing the series while the page's text editor or cursor chooser waits
// takes the page along, and the page's handler, back from the wait, reads
// and writes nothing of the freed page (run under valgrind: a handler that
// goes on with the page reads freed memory here).
// A page kept by a host and shown again for another organisation or tree
// map series edits that series: its default format on "Format", its pen
// on "Lines", the node formats of its nodes (the shape sheets lent to the
// node tabs and the margins page usable again), and, on a tree map, its
// palette.
TEST(OrgPagesShownAgain, EveryTabEditsTheOtherSeries)
{
  struct TCase {
    const char* Name;
    std::function<TCustomOrgSeries*(TCustomChart*)> New;
    std::function<TOrgSeriesEditor*(TComponent*)> NewPage;
  };
  const TCase Cases[] = {
      {"organisation", [](TCustomChart* C) -> TCustomOrgSeries* { return new TOrgSeries(C); },
       [](TComponent* O) { return new TOrgSeriesEditor(O); }},
      {"tree map", [](TCustomChart* C) -> TCustomOrgSeries* { return new TTreeMapSeries(C); },
       [](TComponent* O) -> TOrgSeriesEditor* { return new TTreeMapSeriesEditor(O); }},
  };
  EnsureQtApplication();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart Chart;
    TCustomOrgSeries* Series[2] = {};
    for (TCustomOrgSeries*& S : Series) {
      S = Case.New(&Chart);
      Chart.AddSeries(S);
      FillStaff(S);
    }
    TEditorHost Host(640, 480);
    std::unique_ptr<TOrgSeriesEditor> E(Case.NewPage(Host.Form()));
    AddFormTo(E.get(), Host.AddClientPage(), Series[0]);
    // Every part page built for the first series, a node format among them.
    for (TTabSheet* Tab : {E->TabFormat, E->TabLines, E->TabNodes})
      E->PageControl1->ClickTab(Tab->TabIndex());
    ToggleCheck(E->CBDefaultFormat);
    ASSERT_NE(E->NodeEditor, nullptr);
    const int32_t NodeTabs = E->PageNode->PageCount();
    if (auto* M = dynamic_cast<TTreeMapSeriesEditor*>(E.get()))
      E->PageControl1->ClickTab(M->TabPalette->TabIndex());

    TCustomOrgSeries* Other = Series[1];
    ShowPageAgainFor(E.get(), Other);
    E->PageControl1->ClickTab(E->TabFormat->TabIndex());
    ASSERT_NE(E->IFormatEditor, nullptr);
    EXPECT_EQ(E->IFormatEditor->TheShape, Other->Format());
    EXPECT_TRUE(E->IFormatEditor->Visible());
    E->PageControl1->ClickTab(E->TabLines->TabIndex());
    ASSERT_NE(E->LinesEditor, nullptr);
    EXPECT_EQ(E->LinesEditor->ThePen, Other->Pen());
    EXPECT_TRUE(E->LinesEditor->Visible());
    E->PageControl1->ClickTab(E->TabNodes->TabIndex());
    ASSERT_EQ(E->CurrentItem(), Other->Item(0));
    ToggleCheck(E->CBDefaultFormat);
    ASSERT_TRUE(Other->Item(0)->HasFormat());
    ASSERT_NE(E->NodeEditor, nullptr);
    EXPECT_EQ(E->NodeEditor->TheShape, Other->Item(0)->ActiveFormat());
    ASSERT_NE(E->MarginsForm, nullptr);
    EXPECT_EQ(E->MarginsForm->Margins, Other->Item(0)->ActiveFormat()->Margins());
    EXPECT_TRUE(E->MarginsForm->Visible());
    EXPECT_EQ(E->PageNode->PageCount(), NodeTabs);
    for (int32_t I = 0; I < E->PageNode->PageCount(); ++I) {
      TTabSheet* Sheet = E->PageNode->Pages(I);
      EXPECT_TRUE(Sheet->Enabled()) << Sheet->Caption().toStdString();
      if (I >= 2) {
        EXPECT_TRUE(Sheet->TabVisible()) << Sheet->Caption().toStdString();
      }
    }
    if (auto* M = dynamic_cast<TTreeMapSeriesEditor*>(E.get())) {
      ASSERT_NE(M->I3DEditor, nullptr);
      EXPECT_EQ(M->I3DEditor->Grid3D, static_cast<TTreeMapSeries*>(Other)->Palette()->Series.get());
      EXPECT_TRUE(M->I3DEditor->Visible());
      EXPECT_TRUE(M->I3DEditor->Enabled());
    }
  }
}

class OrgPageInTheSeriesEditor : public SeriesPageTest {};

TEST_F(OrgPageInTheSeriesEditor, TheSeriesFreedWhileADialogWaitsTakesThePageAlong)
{
  struct TCase {
    const char* Name;
    std::function<void(TOrgSeriesEditor&)> Click;
  };
  const TCase Cases[] = {
      {"node text", [](TOrgSeriesEditor& P) { P.Button1->Click(); }},
      {"node cursor", [](TOrgSeriesEditor& P) { P.SpeedButton3->Click(); }},
  };
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = Old; });
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Org = AddEmptyKind<TOrgSeries>("Staff");
    FillStaff(Org);
    auto* E = OpenPage<TOrgSeriesEditor>(Org);
    ASSERT_NE(E, nullptr);
    ASSERT_NE(E->CurrentItem(), nullptr);
    int Asked = 0;
    ZuzShowModalDialog = [&](TForm* Dialog) {
      ++Asked;
      // The text editor belongs to the page and goes with it.
      const TWaitWatch DialogLives(Dialog);
      delete Org;
      QApplication::processEvents();
      if (DialogLives.Freed())
        return mrOk;
      if (auto* T = dynamic_cast<TStringsEditor*>(Dialog))
        T->Memo1->SetText(QStringLiteral("Typed"));
      else if (auto* M = dynamic_cast<TMouseCursorEdit*>(Dialog))
        M->TheCursor = crCross;
      return mrOk;
    };
    C.Click(*E);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(FormatEditor<TOrgSeriesEditor>(), nullptr);
  }
}

class TreeMapPageTest : public SeriesPageTest {
protected:
  void SetUp() override
  {
    SeriesPageTest::SetUp();
    Map = new TTreeMapSeries(Chart.get());
    Map->SetName(QStringLiteral("Areas"));
    Chart->AddSeries(Map);
    Map->Add(100, QStringLiteral("All"), -1);
    Map->Add(60, QStringLiteral("North"), 0);
    Map->Add(40, QStringLiteral("South"), 0);
    Map->SetValueFormat(QStringLiteral("0.0"));
    Offer(Map);
    E = OpenPage<TTreeMapSeriesEditor>(Map);
    ASSERT_NE(E, nullptr);
  }
  TTreeMapSeries* Map = nullptr;
  TTreeMapSeriesEditor* E = nullptr;
};

// The default text alignment chosen on "Options" is the alignment of every
// node on the default format: back on "Nodes", the selected node's
// alignment shows it, and showing it gives the node no format of its own.
TEST_F(TreeMapPageTest, TheDefaultAlignmentShowsOnANodeThatUsesTheDefault)
{
  ASSERT_FALSE(Map->Item(0)->HasFormat());
  ASSERT_EQ(E->CurrentIndex(), 0);
  for (const int32_t Chosen : {1, 2, 0}) {
    E->PageControl1->ClickTab(E->TabTreeOptions->TabIndex());
    ChooseItem(E->ComboFlat2, Chosen);
    E->PageControl1->ClickTab(E->TabNodes->TabIndex());
    EXPECT_EQ(E->ComboAlign->ItemIndex(), Chosen);
    EXPECT_FALSE(Map->Item(0)->HasFormat()) << Chosen;
    EXPECT_TRUE(E->CBDefaultFormat->Checked()) << Chosen;
  }
}

TEST_F(TreeMapPageTest, ValueOptionsAndOnePalettePage)
{
  EXPECT_EQ(E->TabOptions->Caption(), QStringLiteral("Spacing"));
  EXPECT_FALSE(E->CBLineStyle->Visible());
  EXPECT_EQ(E->EValue->Text(), QStringLiteral("100.0"));
  // Each keystroke that leaves a number writes it; foreign text or an
  // empty box keeps the last one.
  struct Case {
    const char* Typed;
    double Value;
  };
  for (const Case& C : {Case{"75.5", 75.5}, Case{"7x", 7}, Case{"", 7}, Case{"-3", -3}}) {
    TypeText(E->EValue, QString::fromLatin1(C.Typed));
    EXPECT_DOUBLE_EQ(Map->Item(0)->Value(), C.Value) << C.Typed;
  }

  const TEditorRow<TTreeMapSeriesEditor, TTreeMapSeries> Rows[] = {
      {"tiling", [](TTreeMapSeriesEditor& P) { ChooseItem(P.CBTilingStyle, 1); },
       [](TTreeMapSeries& T) { return T.MapStyle() == tmStrip; }},
      {"alignment", [](TTreeMapSeriesEditor& P) { ChooseItem(P.ComboFlat2, 2); },
       [](TTreeMapSeries& T) { return T.Format()->TextAlignment() == taCenter; }},
      {"colour style", [](TTreeMapSeriesEditor& P) { ChooseItem(P.CBColorStyle, 1); },
       [](TTreeMapSeries& T) { return T.ColorStyle() == csByValue; }},
      {"colour each", [](TTreeMapSeriesEditor& P) { P.CBoxColorEach->SetChecked(!P.CBoxColorEach->Checked()); },
       [](TTreeMapSeries& T) { return T.ColorEachPoint(); }},
  };
  ASSERT_FALSE(Map->ColorEachPoint()) << "the colour-each row expects the default";
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*Map)) << Row.Name;
  }

  ASSERT_NE(E->I3DEditor, nullptr);
  TGrid3DSeriesEditor* Palette = E->I3DEditor;
  E->Hide();
  E->Show();
  EXPECT_EQ(E->I3DEditor, Palette);
  EXPECT_EQ(E->TabPalette->ControlCount(), 1);
  EXPECT_EQ(E->CBTilingStyle->ItemIndex(), 1);
}

} // namespace
