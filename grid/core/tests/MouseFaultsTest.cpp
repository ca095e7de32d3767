// The mouse on a shown grid where a gesture must not do more than it is:
// a release that ends a sizing or a carry is no header click, a selection
// is dragged out of an editing grid whole, and the picture of dragged cells
// follows the mouse as the grid's reading order says.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/ZogDragDrop.h"
#include "grid/core/GridSettings.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QTest>

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Eight columns of 70 pixels and twelve rows of 26, one fixed row and
// column; cell (c, r) reads "c:r", except column 4, whose rows below the
// first descend, so that a sort on it turns the rows round.
class MouseFaults : public ::testing::Test {
public:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 620, 360);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 600, 340);
    G->SetColCount(8);
    G->SetRowCount(12);
    G->SetDefaultColWidth(70);
    G->SetDefaultRowHeight(26);
    Fill();
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    G->FocusCell(1, 1);
    PumpInput();
  }
  void TearDown() override
  {
    zogdd::SetDoDragDrop(nullptr);
    Screen->SetCursor(crDefault);
  }
  void Fill()
  {
    for (int32_t R = 0; R < G->RowCount(); ++R)
      for (int32_t C = 0; C < G->ColCount(); ++C)
        G->SetCells(C, R, QString::number(C) + ':' + QString::number(R));
    for (int32_t R = 1; R < G->RowCount(); ++R)
      G->SetCells(4, R, QString(QChar(u'z' - R)));
  }
  // Whether the rows were turned round by a sort.
  bool Sorted() const { return S(G->Cells(1, 2)) != "1:2"; }
  QWidget* View() const { return qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport(); }
  void Move(const TPoint& P)
  {
    QTest::mouseMove(View(), QPoint(P.X, P.Y));
    PumpInput();
  }
  void Press(const TPoint& P)
  {
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, QPoint(P.X, P.Y));
    PumpInput();
  }
  void Release(const TPoint& P)
  {
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, QPoint(P.X, P.Y));
    PumpInput();
  }
  void Gesture(const std::vector<TPoint>& Path)
  {
    // The first move after a release does not reach the grid's border
    // detection: the mouse comes from elsewhere, as a user's would.
    Move(Mid(3, 4));
    Move(Path.front());
    Press(Path.front());
    for (size_t I = 1; I < Path.size(); ++I)
      Move(Path[I]);
    Release(Path.back());
  }
  TPoint Mid(int32_t ACol, int32_t ARow) const
  {
    const TRect R = G->CellRect(ACol, ARow);
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  std::string Header() const
  {
    std::string T;
    for (int32_t C = 0; C < G->ColCount(); ++C)
      T += (C ? " " : "") + S(G->Cells(C, 0));
    return T;
  }

  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

TEST_F(MouseFaults, AReleaseThatEndsASizingOrACarryIsNoHeaderClick)
{
  G->SetFixedRows(2);
  G->SortSettings()->SetShow(true);
  G->SortSettings()->SetRow(1);
  G->MouseActions()->SetSizeFixedRow(true);
  G->MouseActions()->SetSizeFixedCol(true);
  const std::string Plain = "0:0 1:0 2:0 3:0 4:0 5:0 6:0 7:0";
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Set;
    std::function<std::vector<TPoint>(MouseFaults&)> Path;
    bool Sorts;
    std::string HeaderAfter;
    std::vector<int32_t> Sizes; // after the release: the heights of the header rows, the fixed column's width
  };
  const std::vector<TCase> Cases = {
      {"a click on the descending column's sort row",
       nullptr,
       [](MouseFaults& F) { return std::vector<TPoint>{F.Mid(4, 1)}; },
       true,
       Plain,
       {26, 26, 70}},
      // The first header row shrunk under the press point: the release, on
      // the sort row's new top, is over the row the press point now lies in.
      {"the header row above the sort row shrunk by its border",
       nullptr,
       [](MouseFaults& F) {
         const int32_t X = F.Mid(4, 0).X;
         return std::vector<TPoint>{{X, 25}, {X, 18}, {X, 12}};
       },
       false,
       Plain,
       {12, 26, 70}},
      {"the sort row grown by its border",
       nullptr,
       [](MouseFaults& F) {
         const int32_t X = F.Mid(4, 0).X;
         return std::vector<TPoint>{{X, 52}, {X, 60}, {X, 66}};
       },
       false,
       Plain,
       {26, 40, 70}},
      {"the fixed column sized by its border on the sort row",
       nullptr,
       [](MouseFaults& F) {
         const int32_t Y = F.Mid(4, 1).Y;
         return std::vector<TPoint>{{69, Y}, {80, Y}, {95, Y}};
       },
       false,
       Plain,
       {26, 26, 95}},
      // Carried onto column 2, the descending column would be sorted by a
      // click there.
      {"a column carried by the base grid",
       [](TZurEvoderOzod& G) {
         G.SetEnhRowColMove(false);
         G.SetOptions(G.Options() | GridOptionBit(goColMoving));
       },
       [](MouseFaults& F) {
         return std::vector<TPoint>{F.Mid(4, 1), F.Mid(3, 1), F.Mid(2, 1)};
       },
       false,
       "0:0 1:0 4:0 2:0 3:0 5:0 6:0 7:0",
       {26, 26, 70}},
      {"a column carried by the grid",
       [](TZurEvoderOzod& G) { G.SetOptions(G.Options() | GridOptionBit(goColMoving)); },
       [](MouseFaults& F) {
         return std::vector<TPoint>{F.Mid(4, 1), F.Mid(3, 1), F.Mid(2, 1)};
       },
       false,
       "0:0 1:0 4:0 2:0 3:0 5:0 6:0 7:0",
       {26, 26, 70}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->SetEnhRowColMove(true);
    G->SetOptions(G->Options() & ~GridOptionBit(goColMoving));
    G->SortSettings()->SetColumn(-1);
    G->SetRowHeights(0, 26);
    G->SetRowHeights(1, 26);
    G->SetColWidths(0, 70);
    Fill();
    if (C.Set)
      C.Set(*G);
    Gesture(C.Path(*this));
    EXPECT_EQ(Sorted(), C.Sorts);
    EXPECT_EQ(Header(), C.HeaderAfter);
    EXPECT_EQ((std::vector<int32_t>{G->RowHeights(0), G->RowHeights(1), G->ColWidths(0)}), C.Sizes);
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }
}

TEST_F(MouseFaults, ASelectionIsDraggedWholeOutOfAnEditingGrid)
{
  G->SetOptions(G->Options() | GridOptionBit(goEditing));
  G->DragDropSettings()->SetOleDropSource(true);
  G->DragDropSettings()->SetShowCells(false);
  struct TSeen {
    std::string Text;
    TGridRect Selection;
  };
  std::vector<TSeen> Drags;
  zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject* Data, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
    Drags.push_back({Data->text().toStdString(), G->Selection()});
    Effect = zogdd::DROPEFFECT_COPY;
    Src->GiveFeedback(Effect);
    return Src->QueryContinueDrag(false, 0);
  });
  const TGridRect Block{2, 2, 3, 3};

  // Pressed in the middle of the block and moved away, the whole block goes.
  G->SetSelection(Block);
  Gesture({Mid(3, 3), {Mid(3, 3).X + 6, Mid(3, 3).Y}});
  ASSERT_EQ(Drags.size(), 1u);
  EXPECT_EQ(Drags[0].Text, "2:2\t3:2\r\n2:3\t3:3");
  EXPECT_EQ(Drags[0].Selection, Block);
  EXPECT_FALSE(G->EditorMode());

  // A click in the block without a drag makes the clicked cell current,
  // and a second click on it opens the editor.
  G->SetSelection(Block);
  Gesture({Mid(2, 3)});
  EXPECT_EQ(Drags.size(), 1u);
  EXPECT_EQ(G->Selection(), (TGridRect{2, 3, 2, 3}));
  EXPECT_FALSE(G->EditorMode());
  Gesture({Mid(2, 3)});
  EXPECT_TRUE(G->EditorMode());
}

TEST_F(MouseFaults, ThePictureOfDraggedCellsFollowsTheReadingOrder)
{
  G->SetOptions(G->Options() & ~GridOptionBit(goEditing));
  G->DragDropSettings()->SetOleDropSource(true);
  G->DragDropSettings()->SetShowCells(true);
  G->SetColWidths(0, 40);
  struct TCase {
    TBiDiMode Mode;
    bool Mirrored;
  };
  const TCase Cases[] = {{bdLeftToRight, false}, {bdRightToLeft, true}, {bdRightToLeftNoAlign, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Mode));
    G->SetBiDiMode(C.Mode);
    TPoint AtStart{}, WhileMoving{};
    int32_t PictureWidth = 0;
    zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject*, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
      TNoActiveForm* Picture = G->MoveForm();
      if (Picture) {
        PictureWidth = Picture->Width();
        AtStart = TPoint{Picture->Left(), Picture->Top()};
      }
      Src->QueryContinueDrag(false, zogdd::MK_LBUTTON); // the mouse moves on
      if (Picture)
        WhileMoving = TPoint{Picture->Left(), Picture->Top()};
      Effect = zogdd::DROPEFFECT_COPY;
      Src->GiveFeedback(Effect);
      return Src->QueryContinueDrag(false, 0);
    });
    G->SetSelection(TGridRect{2, 2, 4, 3});
    const TPoint P = Mid(2, 2);
    Gesture({P, {P.X + 6, P.Y}});
    // Three columns of 70: wider than the first column, so that a mirrored
    // picture stands well left of the point.
    ASSERT_GE(PictureWidth, 3 * 70);
    const int32_t Shift = C.Mirrored ? G->ColWidths(0) - PictureWidth : 0;
    const TPoint Pressed = G->ClientToScreen(P);
    EXPECT_EQ(AtStart, (TPoint{Pressed.X + Shift, Pressed.Y}));
    const TPoint Cursor = MouseCursorPos();
    EXPECT_EQ(WhileMoving, (TPoint{Cursor.X + 4 + Shift, Cursor.Y + 4}));
  }
}
