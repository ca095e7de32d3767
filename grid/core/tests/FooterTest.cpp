// The floating footer: its calculations, the row a preview style adds,
// the template, the painted strip, clicks, hints and balloon texts.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/core/FooterPanel.h"
#include "grid/core/GridSettings.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/TypInfo.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Text(const String& S) { return S.toStdString(); }

// Column 1 of rows 1.. holds Values, one fixed row, then the footer row;
// the footer shows.
std::unique_ptr<TZurEvoderOzod> FooterGrid(std::initializer_list<const char*> Values)
{
  EnsureQtApplication();
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(4);
  G->SetRowCount(static_cast<int32_t>(Values.size()) + 2);
  int32_t R = 1;
  for (const char* V : Values)
    G->SetCells(1, R++, QString::fromUtf8(V));
  G->FloatingFooter()->SetVisible(true);
  return G;
}

} // namespace

TEST(Footer, CalculationsOverAColumnThatHoldsAText)
{
  struct Case {
    TColumnCalcType Calc;
    const char* Expected;
  };
  // The average divides by all four rows; the deviation cannot read the
  // text and leaves the cell without a value.
  for (const Case& C :
       {Case{acSUM, "7.00"}, Case{acAVG, "1.75"}, Case{acMIN, "1.00"}, Case{acMAX, "4.00"}, Case{acSTDDEV, ""},
        Case{acDISTINCT, "4.00"}, Case{acCOUNT, "4"}, Case{acNONE, "old"}, Case{acSPREAD, "old"}}) {
    SCOPED_TRACE(static_cast<int>(C.Calc));
    auto G = FooterGrid({"1", "2", "Unknown", "4"});
    const int32_t Last = G->RowCount() - 1;
    G->SetCells(1, Last, QStringLiteral("old"));
    EXPECT_NO_THROW(G->FloatingFooter()->SetColumnCalc(1, C.Calc));
    EXPECT_EQ(G->FloatingFooter()->ColumnCalc(1), C.Calc);
    EXPECT_EQ(Text(G->Cells(1, Last)), C.Expected);
    // A changed cell above recalculates through the cell update.
    G->SetCells(1, 3, QStringLiteral("3"));
    G->UpdateCell(1, 3);
    if (C.Calc == acSUM) {
      EXPECT_EQ(Text(G->Cells(1, Last)), "10.00");
    }
    // With every cell a number, the deviation has its value again: 1, 2,
    // 3, 4 around 2.5.
    if (C.Calc == acSTDDEV) {
      EXPECT_EQ(Text(G->Cells(1, Last)), "1.12");
    }
  }
}

// Told that cells changed, the grid recalculates every footer column, not
// only the one of the change.
TEST(Footer, ChangedCellsRecalculateTheWholeFooter)
{
  auto G = FooterGrid({"1", "2", "3"});
  const int32_t Last = G->RowCount() - 1;
  G->FloatingFooter()->SetColumnCalc(1, acSUM);
  G->FloatingFooter()->SetColumnCalc(2, acSUM);
  G->SetCells(1, 2, QStringLiteral("5"));
  G->SetCells(2, 1, QStringLiteral("8"));
  int32_t Told = 0;
  G->OnCellsChanged = [&](TObject*, const TRect&) { ++Told; };
  G->CellsChanged(TRect{1, 2, 1, 2});
  EXPECT_EQ(Told, 1);
  EXPECT_EQ(Text(G->Cells(1, Last)), "9.00");
  EXPECT_EQ(Text(G->Cells(2, Last)), "8.00");
}

// Switching the filter recalculates the footer whether or not the switch
// changes: a caller may switch it only to bring the footer up to date.
TEST(Footer, SwitchingTheFilterRecalculatesEvenWhenItStaysAsItWas)
{
  auto G = FooterGrid({"1", "2", "4"});
  const int32_t Last = G->RowCount() - 1;
  G->FloatingFooter()->SetColumnCalc(1, acSUM);
  ASSERT_EQ(Text(G->Cells(1, Last)), "7.00");
  G->SetCells(1, 2, QStringLiteral("5"));
  ASSERT_EQ(Text(G->Cells(1, Last)), "7.00");
  G->SetFilterActive(false);
  EXPECT_EQ(Text(G->Cells(1, Last)), "10.00");
}

TEST(Footer, CountWithAndWithoutHiddenRows)
{
  auto G = FooterGrid({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"});
  ASSERT_EQ(G->RowCount(), 13);
  G->HideRows(3, 5);
  ASSERT_EQ(G->RowCount(), 10);
  G->FloatingFooter()->SetColumnCalc(2, acCOUNT);
  G->CalcFooter(-1);
  EXPECT_EQ(Text(G->Cells(2, 9)), "11");
  G->FloatingFooter()->SetCalculateHiddenRows(false);
  G->CalcFooter(-1);
  EXPECT_EQ(Text(G->Cells(2, 9)), "8");
  // Nothing without the footer, in another style or with calculation off.
  G->SetCells(2, 9, QStringLiteral("kept"));
  G->FloatingFooter()->SetEnableCalculation(false);
  G->CalcFooter(-1);
  EXPECT_EQ(Text(G->Cells(2, 9)), "kept");
}

TEST(Footer, CustomCalculation)
{
  struct Case {
    bool GridHandler;
    bool FooterHandler;
    const char* Expected;
  };
  for (const Case& C : {Case{true, true, "grid 1 4"}, Case{false, true, "footer 1 4"}, Case{false, false, ""}}) {
    SCOPED_TRACE(C.Expected);
    auto G = FooterGrid({"1", "2", "3"});
    G->SetCells(1, 4, QStringLiteral("old"));
    if (C.GridHandler)
      G->OnFooterCalc = [](TObject*, int32_t ACol, int32_t ARow, String& V) {
        V = QStringLiteral("grid %1 %2").arg(ACol).arg(ARow);
      };
    if (C.FooterHandler)
      G->FloatingFooter()->OnCalcFooter = [](TObject*, int32_t ACol, int32_t ARow, String& V) {
        V = QStringLiteral("footer %1 %2").arg(ACol).arg(ARow);
      };
    G->FloatingFooter()->SetColumnCalc(1, acCUSTOM);
    EXPECT_EQ(Text(G->Cells(1, 4)), C.Expected);
  }
}

// More rows come in above the footer row, which stays the last row with
// its texts and calculations; the rows a sort works in below the grid and
// the rows a preview style adds do not move it.
TEST(Footer, TheFooterRowStaysLastWhenRowsAreAdded)
{
  auto G = FooterGrid({"3", "1", "2"});
  G->SetCells(2, 4, QStringLiteral("total"));
  G->FloatingFooter()->SetColumnCalc(1, acSUM);
  ASSERT_EQ(Text(G->Cells(1, 4)), "6.00");

  G->SetRowCount(7);
  ASSERT_EQ(G->RowCount(), 7);
  EXPECT_EQ(Text(G->Cells(2, 6)), "total");
  EXPECT_EQ(G->FloatingFooter()->ColumnCalc(1), acSUM);
  EXPECT_EQ(Text(G->Cells(1, 6)), "6.00");
  for (int32_t R = 4; R <= 5; ++R) {
    EXPECT_EQ(Text(G->Cells(1, R)), "") << R;
    EXPECT_EQ(Text(G->Cells(2, R)), "") << R;
  }
  EXPECT_EQ(Text(G->Cells(1, 3)), "2");
  G->SetCells(1, 5, QStringLiteral("4"));
  G->UpdateCell(1, 5);
  EXPECT_EQ(Text(G->Cells(1, 6)), "10.00");

  // A sort by an index works in rows below the footer row.
  G->SortIndexes()->AddIndex(1, true);
  G->QSortIndexed();
  EXPECT_EQ(G->RowCount(), 7);
  EXPECT_EQ(Text(G->Cells(2, 6)), "total");
  EXPECT_EQ(Text(G->Cells(1, 6)), "10.00");

  // Without the footer rows are added at the end.
  G->FloatingFooter()->SetVisible(false);
  G->SetRowCount(8);
  EXPECT_EQ(Text(G->Cells(2, 6)), "total");
  EXPECT_EQ(Text(G->Cells(2, 7)), "");
}

// Fewer rows under a footer that shows the last row: the footer row takes
// the new last row's place; a preview style's extra row comes and goes at
// the very end.
TEST(Footer, TheFooterRowStaysLastWhenRowsGo)
{
  auto G = FooterGrid({"3", "1", "2", "5"});
  G->SetCells(2, 5, QStringLiteral("total"));
  G->SetColors(2, 5, 0x00123456);
  G->FloatingFooter()->SetColumnCalc(1, acSUM);
  ASSERT_EQ(Text(G->Cells(1, 5)), "11.00");

  G->SetRowCount(4);
  EXPECT_EQ(Text(G->Cells(2, 3)), "total");
  EXPECT_EQ(G->Colors(2, 3), 0x00123456);
  EXPECT_EQ(Text(G->Cells(1, 3)), "4.00");
  EXPECT_EQ(Text(G->Cells(1, 2)), "1");

  G->FloatingFooter()->SetFooterStyle(fsColumnPreview);
  ASSERT_EQ(G->RowCount(), 5);
  EXPECT_EQ(Text(G->Cells(2, 3)), "total");
  G->FloatingFooter()->SetFooterStyle(fsFixedLastRow);
  ASSERT_EQ(G->RowCount(), 4);
  EXPECT_EQ(Text(G->Cells(2, 3)), "total");
  EXPECT_EQ(Text(G->Cells(1, 2)), "1");
}

TEST(Footer, StylesAddAndRemoveOneRowOnce)
{
  auto G = FooterGrid({"1", "2", "3"});
  TFloatingFooter* F = G->FloatingFooter();
  ASSERT_EQ(G->RowCount(), 5);
  EXPECT_EQ(G->FixedFooters(), 1);
  struct Step {
    TFooterStyle Style;
    bool Visible;
    int32_t Rows;
    int32_t FixedFooters;
  };
  for (const Step& S :
       {Step{fsColumnPreview, true, 6, 0}, Step{fsCustomPreview, true, 6, 0}, Step{fsCustomPaint, true, 6, 0},
        Step{fsCustomPaint, false, 5, 0}, Step{fsCustomPaint, true, 6, 0}, Step{fsFixedLastRow, true, 5, 0},
        Step{fsFixedLastRow, false, 5, 0}, Step{fsFixedLastRow, true, 5, 1}}) {
    SCOPED_TRACE(static_cast<int>(S.Style) * 10 + S.Visible);
    F->SetFooterStyle(S.Style);
    F->SetVisible(S.Visible);
    EXPECT_EQ(G->RowCount(), S.Rows);
    EXPECT_EQ(F->DidInc(), S.Rows == 6);
    if (S.Visible == F->Visible() && S.Style == fsFixedLastRow && S.FixedFooters == 1) {
      EXPECT_EQ(G->FixedFooters(), 1);
    }
  }
  // While designing no row count changes.
  G->IncludeState(csDesigning);
  F->SetFooterStyle(fsColumnPreview);
  EXPECT_EQ(G->RowCount(), 5);
}

TEST(Footer, TemplateExpansion)
{
  auto G = FooterGrid({"1", "2", "3"});
  G->SetCells(2, 2, QStringLiteral("5"));
  G->SetCells(0, 2, QStringLiteral("zero"));
  G->SetRow(2);
  TFooterPanel* P = G->FooterPanel();
  struct Case {
    const char* Template;
    const char* Expected;
  };
  for (const Case& C : {Case{"<#2> items <#x> left", "5 items  left"}, Case{"<b><#0></b>:<#2>", "<b>zero</b>:5"},
                        Case{"no tags", "no tags"}, Case{"<#99>|<#2", "|5"}, Case{"", ""}}) {
    SCOPED_TRACE(C.Template);
    EXPECT_EQ(Text(P->HTMLColReplace(QString::fromUtf8(C.Template))), C.Expected);
  }
}

TEST(Footer, ClicksHintsAndBalloonTexts)
{
  auto G = FooterGrid({"1", "2", "3"});
  G->SetDefaultColWidth(50);
  TFooterPanel* P = G->FooterPanel();
  int32_t R = 0, C = 0;
  P->MouseToCell(120, 5, C, R);
  EXPECT_EQ(R, 4);
  EXPECT_EQ(C, 2);
  P->MouseToCell(230, 5, C, R);
  EXPECT_EQ(C, -1);

  // Hints name the column under the point; only while the strip shows them.
  std::vector<std::pair<int32_t, int32_t>> Asked;
  G->OnGridHint = [&](TObject*, int32_t ARow, int32_t ACol, String& H) {
    Asked.emplace_back(ARow, ACol);
    H = QStringLiteral("footer hint");
  };
  String Hint;
  EXPECT_FALSE(P->HintAt(60, Hint));
  EXPECT_EQ(P->LastHintX(), -1);
  G->FloatingFooter()->SetShowHint(true);
  EXPECT_TRUE(P->HintAt(60, Hint));
  EXPECT_EQ(Text(Hint), "footer hint");
  EXPECT_EQ(P->LastHintX(), 1);
  EXPECT_EQ(Asked, (std::vector<std::pair<int32_t, int32_t>>{{4, 1}, {4, 1}}));

  // Balloons: the cell's text, cut past 2048 characters; then the events.
  G->SetCells(1, 4, QString(3000, QLatin1Char('w')));
  String Title, Body;
  int32_t Icon = 0;
  P->BalloonTextAt(60, 5, Title, Body, Icon);
  EXPECT_EQ(Body.size(), 2048);
  EXPECT_EQ(Body.left(2045), QString(2045, QLatin1Char('w')));
  EXPECT_EQ(Text(Body.right(3)), "...");
  EXPECT_EQ(Icon, 1);
  EXPECT_EQ(Text(Title), " ");
  G->SetCells(2, 4, QStringLiteral("\r\n\tfirst\tsecond"));
  P->BalloonTextAt(110, 5, Title, Body, Icon);
  // Tabs become spaces before the leading breaks go.
  EXPECT_EQ(Text(Body), " first second");
  G->OnCellBalloon = [&](TObject* Sender, int32_t ACol, int32_t ARow, String& T, String& B, int32_t& I) {
    EXPECT_EQ(Sender, P);
    EXPECT_EQ(ACol, 2);
    EXPECT_EQ(ARow, 4);
    T = QString(120, QLatin1Char('t'));
    B = B + QStringLiteral("!");
    I = 3;
  };
  P->BalloonTextAt(110, 5, Title, Body, Icon);
  EXPECT_EQ(Text(Body), " first second!");
  EXPECT_EQ(Title, QString(97, QLatin1Char('t')) + QStringLiteral("..."));
  EXPECT_EQ(Icon, 3);
  G->OnCellBalloon = nullptr;
  G->Balloon()->SetShowCell(false);
  P->BalloonTextAt(110, 5, Title, Body, Icon);
  EXPECT_TRUE(Body.isEmpty());
  EXPECT_TRUE(Title.isEmpty());
}

// The strip in a shown grid: the footer row with a sum, a count and a
// custom text, clicked as the grid's last row.
TEST(Footer, GoldenStripAndClicks)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetBounds(10, 10, 360, 240);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 340, 200);
  G->SetColCount(4);
  G->SetRowCount(8);
  G->SetDefaultColWidth(70);
  G->SetDefaultRowHeight(22);
  for (auto* F : {G->Font(), G->FixedFont()})
    F->SetName(QStringLiteral("Arial"));
  for (int32_t R = 1; R < 7; ++R) {
    G->SetCells(1, R, QString::number(R * 1.5));
    G->SetCells(2, R, QString::number(R));
  }
  G->SetCells(0, 7, QStringLiteral("Total"));
  G->FloatingFooter()->SetBorderColor(0x00FF0000);
  G->FloatingFooter()->SetVisible(true);
  G->FloatingFooter()->SetColumnCalc(1, acSUM);
  G->FloatingFooter()->SetColumnCalc(2, acCOUNT);
  G->OnFooterCalc = [](TObject*, int32_t, int32_t, String& V) { V = QStringLiteral("custom"); };
  G->FloatingFooter()->SetColumnCalc(3, acCUSTOM);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  TFooterPanel* P = G->FooterPanel();
  ASSERT_TRUE(P->Visible());
  EXPECT_EQ(P->Height(), 22);
  EXPECT_EQ(Text(G->Cells(1, 7)), "31.50");
  const QImage Shot = P->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("grid_floating_footer"), 24, 40);

  std::vector<std::pair<int32_t, int32_t>> Clicked;
  int32_t Clicks = 0;
  G->OnClick = [&](TObject*) { ++Clicks; };
  G->OnClickCell = [&](TObject*, int32_t ARow, int32_t ACol) { Clicked.emplace_back(ARow, ACol); };
  QTest::mouseClick(P->Handle(), Qt::LeftButton, {}, QPoint(150, 8));
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Clicked, (std::vector<std::pair<int32_t, int32_t>>{{7, 2}}));
}

// The footer's height goes to its strip one pixel less, shown or hidden; a
// height of 0 or less leaves the strip as it was.
TEST(Footer, TheStripTakesItsHeightShownOrHidden)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  TFloatingFooter* F = G.FloatingFooter();
  TFooterPanel* P = G.FooterPanel();
  ASSERT_FALSE(F->Visible());
  F->SetHeight(30);
  EXPECT_EQ(P->Height(), 29);
  F->SetHeight(0);
  EXPECT_EQ(P->Height(), 29);
  F->SetHeight(30);
  F->SetVisible(true);
  EXPECT_EQ(P->Height(), 29);
  F->SetHeight(25);
  EXPECT_EQ(P->Height(), 24);
  F->SetVisible(false);
  EXPECT_EQ(P->Height(), 0);
}

// The footer's own calculation event is one of its published properties: a
// form keeps the handler it names.
TEST(Footer, TheCalculationEventIsPublished)
{
  auto G = FooterGrid({"1", "2"});
  TFloatingFooter* F = G->FloatingFooter();
  const TPropInfo* P = GetPropInfo(F, QStringLiteral("OnCalcFooter"));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Kind, tkMethod);
  SetMethodProp(F, P,
                std::function<void(TObject*, int32_t, int32_t, String&)>(
                    [](TObject*, int32_t ACol, int32_t, String& V) { V = QStringLiteral("col %1").arg(ACol); }));
  F->SetColumnCalc(2, acCUSTOM);
  EXPECT_EQ(Text(G->Cells(2, G->RowCount() - 1)), "col 2");
}

namespace {

// A shown grid of four 70-pixel columns (one fixed) with its strip; the
// strip's painted part in a colour of its own.
struct TStripForm {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;

  TStripForm()
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(10, 10, 380, 240);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 360, 200);
    G->SetColCount(4);
    G->SetRowCount(6);
    G->SetDefaultColWidth(70);
    G->SetDefaultRowHeight(22);
    G->SetScrollBars(ssNone);
    G->SetColor(clWhite);
    G->FloatingFooter()->SetColor(0x0000FF00);
    G->FloatingFooter()->SetVisible(true);
  }
  QImage Strip()
  {
    TFooterPanel* P = G->FooterPanel();
    P->Invalidate();
    return P->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

bool Green(QRgb C) { return qGreen(C) > 200 && qRed(C) < 60 && qBlue(C) < 60; }
bool Red(QRgb C) { return qRed(C) > 200 && qGreen(C) < 60 && qBlue(C) < 60; }

} // namespace

// A grid laid out right to left gets its strip at the panel's right end,
// its first column rightmost, and clicks find the column painted there.
TEST(Footer, ARightToLeftGridHasItsStripMirrored)
{
  for (const bool RTL : {false, true}) {
    SCOPED_TRACE(RTL);
    TStripForm S;
    S.G->FloatingFooter()->SetFooterStyle(fsCustomPreview);
    S.G->SetBiDiMode(RTL ? bdRightToLeft : bdLeftToRight);
    S.Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(S.Form->Handle()));
    TFooterPanel* P = S.G->FooterPanel();
    const int32_t W = P->GridColWidths();
    ASSERT_EQ(W, 280);
    ASSERT_GT(P->ClientWidth(), W + 20);
    const QImage I = S.Strip();
    const int Y = I.height() / 2;
    // Inside the painted part (clear of its frame) and beyond it.
    const int Near = RTL ? I.width() - 10 : 10, Far = RTL ? 10 : I.width() - 10;
    EXPECT_TRUE(Green(I.pixel(Near, Y)));
    EXPECT_FALSE(Green(I.pixel(Far, Y)));
    EXPECT_TRUE(Green(I.pixel(RTL ? I.width() - W + 5 : W - 5, Y)));
    int32_t C = -1, R = -1;
    P->MouseToCell(RTL ? P->ClientWidth() - 20 : 20, 5, C, R);
    EXPECT_EQ(C, 0);
    P->MouseToCell(RTL ? P->ClientWidth() - 100 : 100, 5, C, R);
    EXPECT_EQ(C, 1);
  }
}

// The template is mini-HTML: its markup draws (a red ground here), filled
// from the current row.
TEST(Footer, TheCustomTemplateDrawsAsMarkup)
{
  TStripForm S;
  S.G->SetCells(2, 2, QStringLiteral("42"));
  S.G->SetRow(2);
  S.G->FloatingFooter()->SetFooterStyle(fsCustomPreview);
  S.G->FloatingFooter()->SetCustomTemplate(QStringLiteral("<font bgcolor=\"clRed\">value <#2></font>"));
  S.Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(S.Form->Handle()));
  const QImage I = S.Strip();
  int RedPixels = 0;
  for (int Y = 0; Y < I.height(); ++Y)
    for (int X = 0; X < I.width(); ++X)
      RedPixels += Red(I.pixel(X, Y)) ? 1 : 0;
  EXPECT_GT(RedPixels, 50);
}

// With a column hidden before it, a footer cell shows the colour given to
// its own (real) column, not that of the column hidden or shown beside it.
TEST(Footer, AFooterCellTakesItsOwnColumnsColourPastAHiddenColumn)
{
  TStripForm S;
  S.G->SetColCount(5);
  S.G->HideColumn(1); // display columns 0 1 2 3 show real columns 0 2 3 4
  const int32_t Last = S.G->RowCount() - 1;
  S.G->SetColors(3, Last, clRed);
  S.Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(S.Form->Handle()));
  const QImage I = S.Strip();
  const int Y = I.height() / 2;
  // Display column 2 spans 140 .. 210; its neighbours lie either side.
  EXPECT_TRUE(Red(I.pixel(150, Y)));
  EXPECT_FALSE(Red(I.pixel(80, Y)));
  EXPECT_FALSE(Red(I.pixel(220, Y)));
}
