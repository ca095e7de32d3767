// The grid painted into an image and compared with golden images: fixed
// row and column, merged cells, per-cell colours and fonts, alignments,
// word wrap, progress bars and each selection style. Also the order in
// which a cell's colour and font are decided.
#include "grid/core/ZurEvoderOzod.h"

#include "PaintedGrid.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "grid/core/PrintSettings.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// A grid without a window, painted into an image of its own size.

// The colours a cell gets on screen, as the cell pass asks for them.
struct TVisual {
  TColor Brush;
  TColor Font;
  TGridDrawState State;
};

TVisual VisualOf(TZurEvoderOzod& G, int32_t ACol, int32_t ARow, bool Printing = false)
{
  TBrush Brush;
  TFont Font;
  TColor To = clNone, Mirror = clNone, MirrorTo = clNone;
  TAlignment H = taLeftJustify;
  TVAlignment V = vtaTop;
  bool Wrap = true;
  TCellGradientDirection GD = GradientVertical;
  TGridDrawState State = 0;
  // The cell pass selects and remaps; a print does neither.
  G.GetVisualProperties(ACol, ARow, State, Printing, !Printing, !Printing, &Brush, To, Mirror, MirrorTo, &Font, H, V,
                        Wrap, GD);
  return TVisual{Brush.Color(), Font.Color(), State};
}

} // namespace

TEST(GridPaint, FixedAreaMergedCellsColoursFontsAlignmentsWrapAndProgress)
{
  TPaintedGrid G(420, 200);
  G.SetColCount(5);
  G.SetRowCount(7);
  G.SetDefaultColWidth(80);
  G.SetDefaultRowHeight(24);
  G.SetLook(glStandard);
  G.ControlLook()->SetControlStyle(csClassic);
  G.SetHideFocusRect(true);
  G.SetRowHeights(4, 40);
  const char* Headers[] = {"", "Left", "Centre", "Right", "Bar"};
  for (int32_t C = 0; C < 5; ++C)
    G.SetCells(C, 0, QString::fromLatin1(Headers[C]));
  for (int32_t R = 1; R < 7; ++R)
    G.SetCells(0, R, QString::number(R));
  // Alignments, one per column.
  for (int32_t R = 1; R < 4; ++R) {
    G.SetCells(1, R, QStringLiteral("ab"));
    G.SetCells(2, R, QStringLiteral("cd"));
    G.SetCells(3, R, QStringLiteral("12.5"));
  }
  G.OnGetAlignment = [](TObject*, int32_t, int32_t ACol, TAlignment& H, TVAlignment& V) {
    if (ACol == 2)
      H = taCenter;
    if (ACol == 3) {
      H = taRightJustify;
      V = vtaBottom;
    }
  };
  // Colours and fonts of single cells.
  TCellProperties* P = G.GetCellProperties(1, 2);
  P->SetBrushColor(clYellow);
  P->SetFontColor(clRed);
  P->SetFontStyle(FontStyleBit(fsBold));
  G.GetCellProperties(2, 3)->SetFontName(QStringLiteral("Courier New"));
  G.GetCellProperties(2, 3)->SetFontSize(-16);
  // A merged range and a wrapped text.
  G.MergeCells(1, 5, 2, 2);
  G.SetCellEx(1, 5, QStringLiteral("merged over two columns and two rows"));
  G.SetCells(3, 4, QStringLiteral("a text that wraps onto lines"));
  // Progress bars: plain and multi-level.
  G.SetCells(4, 1, QStringLiteral("40"));
  TCellGraphic* Bar = G.CreateCellGraphic(4, 1);
  Bar->SetCellType(ctProgress);
  Bar->SetCellBitmapColor(0x00C08000);
  Bar->SetCellIconColor(clWhite);
  G.SetCells(4, 2, QStringLiteral("75"));
  TCellGraphic* Gauge = G.CreateCellGraphic(4, 2);
  Gauge->SetCellType(ctXPProgress);
  Gauge->SetCellErrFrom(0);
  Gauge->SetCellErrLen(100);
  G.SetRow(6);
  G.SetCol(4);
  EXPECT_GOLDEN(G.Painted(), QStringLiteral("grid_cells"), 16, 40);
}

TEST(GridPaint, EverySelectionStyle)
{
  struct Case {
    TGridSelectionStyle Style;
    const char* Name;
  };
  for (const Case& C : {Case{ssDefault, "grid_selection_default"}, Case{ssVista, "grid_selection_vista"},
                        Case{ssWin7, "grid_selection_win7"}, Case{ssOffice2007, "grid_selection_office2007"}}) {
    SCOPED_TRACE(C.Name);
    TPaintedGrid G(260, 100);
    G.SetColCount(4);
    G.SetRowCount(4);
    G.SetHideFocusRect(true);
    // Drawn as in a focused grid.
    G.SetOptions(G.Options() | GridOptionBit(goDrawFocusSelected) | GridOptionBit(goRangeSelect));
    G.SetSelectionStyle(C.Style);
    for (int32_t R = 1; R < 4; ++R)
      for (int32_t Cl = 1; Cl < 4; ++Cl)
        G.SetCells(Cl, R, QStringLiteral("x%1").arg(Cl * 10 + R));
    G.SetSelection(TGridRect{1, 1, 3, 2});
    EXPECT_GOLDEN(G.Painted(), QString::fromLatin1(C.Name), 16, 40);
  }
}

// Each source of a cell's colour overrides the earlier ones, the
// application's event last.
TEST(GridPaint, ColourAndFontResolutionOrder)
{
  EnsureQtApplication();
  struct Case {
    const char* What;
    std::function<void(TZurEvoderOzod&)> Setup;
    TColor Brush;
    TColor FontColor;
  };
  const Case Cases[] = {
      {"grid colour", [](TZurEvoderOzod& G) { G.SetColor(clAqua); }, clAqua, clWindowText},
      {"record over grid",
       [](TZurEvoderOzod& G) {
         G.SetColor(clAqua);
         G.GetCellProperties(2, 2)->SetBrushColor(clYellow);
         G.GetCellProperties(2, 2)->SetFontColor(clRed);
       },
       clYellow, clRed},
      {"bands under a plain cell",
       [](TZurEvoderOzod& G) {
         G.Bands()->SetActive(true);
         G.Bands()->SetPrimaryColor(clLime);
       },
       clSilver /* row 2 is the second band */, clWindowText},
      {"record over bands",
       [](TZurEvoderOzod& G) {
         G.Bands()->SetActive(true);
         G.GetCellProperties(2, 2)->SetBrushColor(clYellow);
       },
       clYellow, clWindowText},
      {"automatic colour of a negative number",
       [](TZurEvoderOzod& G) {
         G.SetCells(2, 2, QStringLiteral("-1.5"));
         G.AutoColor()->NegativeNumber()->SetTextColor(clRed);
         G.AutoColor()->NegativeNumber()->SetBkgColor(clMaroon);
       },
       clMaroon, clRed},
      {"automatic colour leaves a number in scientific notation alone",
       [](TZurEvoderOzod& G) {
         G.SetCells(2, 2, QStringLiteral("-1.5E3"));
         G.AutoColor()->NegativeNumber()->SetTextColor(clRed);
         G.AutoColor()->NegativeNumber()->SetBkgColor(clMaroon);
       },
       clWindow, clWindowText},
      {"a fixed progress cell's record colour gives way to the fixed colour",
       [](TZurEvoderOzod& G) {
         G.SetLook(glStandard);
         G.SetFixedCols(3);
         G.AddProgress(2, 2, clBlue, clWhite);
         G.GetCellProperties(2, 2)->SetBrushColor(clRed);
       },
       clBtnFace, clWindowText},
      {"a fixed plain cell keeps its record colour",
       [](TZurEvoderOzod& G) {
         G.SetLook(glStandard);
         G.SetFixedCols(3);
         G.GetCellProperties(2, 2)->SetBrushColor(clRed);
       },
       clRed, clWindowText},
      {"automatic colour leaves text alone",
       [](TZurEvoderOzod& G) {
         G.SetCells(2, 2, QStringLiteral("abc"));
         G.AutoColor()->NegativeNumber()->SetTextColor(clRed);
       },
       clWindow, clWindowText},
      {"event over record and automatic colour",
       [](TZurEvoderOzod& G) {
         G.SetCells(2, 2, QStringLiteral("-1"));
         G.AutoColor()->NegativeNumber()->SetBkgColor(clMaroon);
         G.GetCellProperties(2, 2)->SetFontColor(clRed);
         G.OnGetCellColor = [](TObject*, int32_t, int32_t, TGridDrawState, TBrush* B, TFont* F) {
           B->SetColor(clNavy);
           F->SetColor(clWhite);
         };
       },
       clNavy, clWhite},
      {"selection over the event",
       [](TZurEvoderOzod& G) {
         G.OnGetCellColor = [](TObject*, int32_t, int32_t, TGridDrawState, TBrush* B, TFont*) { B->SetColor(clNavy); };
         G.SetSelectionColorMixer(true);
         G.SetSelectionColorMixerFactor(100);
         G.SetSelection(TGridRect{2, 2, 2, 2});
       },
       0x00EACAB6, 0x00000000},
      {"gradient event sets the brush",
       [](TZurEvoderOzod& G) {
         G.OnGetCellGradient = [](TObject*, int32_t, int32_t, TColor& C, TColor& To, TColor&, TColor&,
                                  TCellGradientDirection&) {
           C = clOlive;
           To = clWhite;
         };
       },
       clOlive, clWindowText},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TZurEvoderOzod G(nullptr);
    G.SetRowCount(5);
    G.SetCol(4);
    G.SetRow(4);
    G.Bands()->SetSecondaryColor(clSilver);
    C.Setup(G);
    const TVisual Got = VisualOf(G, 2, 2);
    EXPECT_EQ(Got.Brush, C.Brush);
    EXPECT_EQ(Got.Font, C.FontColor);
  }
}

// A print in its own fonts takes them for the cells' look, with what the
// cell's record and the colour event add to them; a print in the display's
// fonts takes the cell's own size and face too.
TEST(GridPaint, PrintLooksAreInThePrintFonts)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  G.SetRowCount(5);
  G.PrintSettings()->Font()->SetName(QStringLiteral("Courier New"));
  G.PrintSettings()->FixedFont()->SetName(QStringLiteral("Times New Roman"));
  G.GetCellProperties(2, 2)->SetFontStyle(FontStyleBit(fsItalic));
  G.GetCellProperties(2, 2)->SetFontName(QStringLiteral("Verdana"));
  G.OnGetCellPrintColor = [](TObject*, int32_t, int32_t ACol, TGridDrawState, TBrush*, TFont* F) {
    if (ACol == 2)
      F->SetStyle(F->Style() | FontStyleBit(fsBold));
  };
  struct Printed {
    String Name;
    TFontStyles Style;
  };
  auto Print = [&](int32_t ACol, int32_t ARow) {
    TBrush Brush;
    TFont Font;
    TColor To = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment H = taLeftJustify;
    TVAlignment V = vtaTop;
    bool Wrap = true;
    TCellGradientDirection GD = GradientVertical;
    TGridDrawState State = 0;
    G.GetVisualProperties(ACol, ARow, State, true, false, false, &Brush, To, Mirror, MirrorTo, &Font, H, V, Wrap, GD);
    return Printed{Font.Name(), Font.Style()};
  };
  G.PrintSettings()->SetUseDisplayFont(false);
  EXPECT_EQ(S(Print(3, 3).Name), "Courier New");
  EXPECT_EQ(S(Print(0, 3).Name), "Times New Roman");
  const Printed Own = Print(2, 2);
  EXPECT_EQ(S(Own.Name), "Courier New");
  EXPECT_EQ(Own.Style, FontStyleBit(fsItalic) | FontStyleBit(fsBold));
  G.PrintSettings()->SetUseDisplayFont(true);
  EXPECT_EQ(S(Print(2, 2).Name), "Verdana");
  EXPECT_EQ(S(Print(3, 3).Name), S(G.Font()->Name()));
}

// With automatic number alignment a formula is aligned by the value its
// calculation gives, a plain text by itself.
TEST(GridPaint, AutoNumAlignAlignsFormulasByTheirValue)
{
  EnsureQtApplication();
  // A descendant's calculation: each formula stands for a fixed value.
  struct TCalcGrid : TZurEvoderOzod {
    using TZurEvoderOzod::TZurEvoderOzod;
    String CalcCell(int32_t ACol, int32_t ARow) override
    {
      const String F = GetCellEx(ACol, ARow);
      if (F == QStringLiteral("=SUM(A1:A3)") || F == QStringLiteral("|\\x=A1"))
        return QStringLiteral(" 42 ");
      if (F == QStringLiteral("=NAME()"))
        return QStringLiteral("Smith");
      return QStringLiteral("7"); // a text that is no formula must not come here
    }
  };
  struct Case {
    const char* Text;
    TAlignment Expected;
  };
  const Case Cases[] = {
      {"=SUM(A1:A3)", taRightJustify}, {"|\\x=A1", taRightJustify}, {"=NAME()", taLeftJustify}, {"12", taRightJustify},
      {"-1.5", taRightJustify},        {"12a", taLeftJustify},      {"|\\=", taLeftJustify},    {"abc", taLeftJustify},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    TCalcGrid G(nullptr);
    G.SetAutoNumAlign(true);
    G.SetCells(1, 1, QString::fromUtf8(C.Text));
    EXPECT_EQ(G.GetCellAlignment(1, 1).first, C.Expected);
  }
}

TEST(GridPaint, SelectionMixesWithTheCellsOwnColour)
{
  EnsureQtApplication();
  struct Case {
    int32_t Factor;
    bool Mixer;
    TColor Own;
    TColor Expected;
  };
  const Case Cases[] = {
      {100, true, clRed, 0x00EACAB6},
      {0, true, clRed, clRed},
      {150, true, clRed, 0x00EACAB6},
      {50, false, clRed, 0x00EACAB6},
      {50, true, clRed, TZurEvoderOzod::BlendColor(0x00EACAB6, clRed, 50)},
      {0, true, clWindow, 0x00EACAB6}, // a cell in the grid colour always takes the selection colour
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Factor);
    TZurEvoderOzod G(nullptr);
    G.SetSelectionColorMixer(C.Mixer);
    G.SetSelectionColorMixerFactor(C.Factor);
    if (C.Own != clWindow)
      G.GetCellProperties(1, 1)->SetBrushColor(C.Own);
    G.SetSelection(TGridRect{1, 1, 1, 1});
    const TVisual Got = VisualOf(G, 1, 1);
    EXPECT_EQ(Got.Brush, C.Expected);
    EXPECT_TRUE(Got.State & GridDrawBit(gdSelected));
  }
  EXPECT_EQ(TZurEvoderOzod::BlendColor(clWhite, clBlack, 50), RGBColor(128, 128, 128));
}

// Rows, columns and cells selected one by one take the selection colours;
// disabled rows the disabled font colour.
TEST(GridPaint, DisjunctSelectionsAndDisabledRows)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  G.SetColCount(5);
  G.SetRowCount(8);
  const TColor Sel = G.SelectionColor();
  // Selected rows away from the current row are a shade darker.
  G.MouseActions()->SetDisjunctRowSelect(true);
  G.SetRowSelect(5, true);
  TVisual V = VisualOf(G, 2, 5);
  EXPECT_EQ(V.Brush, ChangeColorPerc(Sel, -10));
  EXPECT_EQ(V.State, GridDrawBit(gdSelected));
  EXPECT_EQ(VisualOf(G, 2, 4).Brush, G.Color());
  G.SetRow(5);
  EXPECT_EQ(VisualOf(G, 2, 5).Brush, Sel);
  // The rectangle does not colour anything while rows are selected apart.
  G.SetSelection(TGridRect{1, 2, 3, 2});
  EXPECT_EQ(VisualOf(G, 2, 2).Brush, G.Color());
  G.MouseActions()->SetDisjunctRowSelect(false);

  G.MouseActions()->SetDisjunctColSelect(true);
  G.SetColSelect(3, true);
  EXPECT_EQ(VisualOf(G, 3, 6).Brush, Sel);
  EXPECT_EQ(VisualOf(G, 4, 6).Brush, G.Color());
  G.MouseActions()->SetDisjunctColSelect(false);

  G.MouseActions()->SetDisjunctCellSelect(true);
  G.SelectCells(1, 6, 2, 6);
  EXPECT_EQ(VisualOf(G, 2, 6).Brush, Sel);
  EXPECT_EQ(VisualOf(G, 3, 6).Brush, G.Color());
  G.MouseActions()->SetDisjunctCellSelect(false);

  G.SetRowEnabled(7, false);
  EXPECT_EQ(VisualOf(G, 2, 7).Font, G.DisabledFontColor());
  EXPECT_NE(VisualOf(G, 2, 6).Font, G.DisabledFontColor());
}

// A print shows the cells, never the selection: whichever way cells are
// selected, on paper they keep the grid's colour and their own text colour.
TEST(GridPaint, APrintShowsNoSelection)
{
  EnsureQtApplication();
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Select;
  };
  const TCase Cases[] = {
      {"rectangle",
       [](TZurEvoderOzod& G) {
         G.SetSelection(TGridRect{1, 2, 3, 3});
       }},
      {"disjunct rows",
       [](TZurEvoderOzod& G) {
         G.MouseActions()->SetDisjunctRowSelect(true);
         G.SetRowSelect(2, true);
       }},
      {"disjunct columns",
       [](TZurEvoderOzod& G) {
         G.MouseActions()->SetDisjunctColSelect(true);
         G.SetColSelect(2, true);
       }},
      {"disjunct cells",
       [](TZurEvoderOzod& G) {
         G.MouseActions()->SetDisjunctCellSelect(true);
         G.SelectCells(1, 2, 3, 2);
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TZurEvoderOzod G(nullptr);
    G.SetColCount(5);
    G.SetRowCount(6);
    G.SetSelectionTextColor(clRed);
    C.Select(G);
    ASSERT_TRUE(VisualOf(G, 2, 2).State & GridDrawBit(gdSelected)); // selected on screen
    const TVisual Paper = VisualOf(G, 2, 2, true);
    EXPECT_EQ(Paper.Brush, G.Color());
    EXPECT_NE(Paper.Font, clRed);
    EXPECT_FALSE(Paper.State & GridDrawBit(gdSelected));
  }
}

// The sort settings name a cell-store column; with a hidden column to its
// left the indicator and the sort header colour stand over that column,
// not over the one at its store index.
TEST(GridPaint, SortIndicatorStandsOverTheSortedColumnPastAHiddenOne)
{
  TPaintedGrid G(330, 80);
  G.SetColCount(5);
  G.SetRowCount(4);
  G.SetDefaultColWidth(64);
  G.SetLook(glStandard);
  for (int32_t C = 0; C < 5; ++C)
    G.SetCells(C, 0, QStringLiteral("h%1").arg(C));
  G.SortSettings()->SetShow(true);
  G.HideColumn(1);
  auto Header = [&](int32_t DisplayCol) {
    const TRect R = G.CellRect(DisplayCol, 0);
    return G.Painted().copy(R.Left, R.Top, R.Width(), R.Height());
  };
  const QImage Plain1 = Header(1), Plain2 = Header(2);
  G.SortSettings()->SetColumn(2); // shown as display column 1
  EXPECT_NE(Header(1), Plain1);
  EXPECT_EQ(Header(2), Plain2);
  G.SortSettings()->SetColumn(-1);
  G.SortSettings()->SetIndexShow(true);
  G.SortIndexes()->AddIndex(3, true); // display column 2
  EXPECT_EQ(Header(1), Plain1);
  EXPECT_NE(Header(2), Plain2);
}

// A hidden column moves the columns after it one place left: the last
// scrollable column still paints as a normal cell in the grid's colour, the
// fixed column at the right edge as a fixed cell, as the fixed column at
// the left edge does.
TEST(GridPaint, FixedRightColumnStaysFixedPastAHiddenColumn)
{
  for (const bool Hidden : {false, true}) {
    SCOPED_TRACE(Hidden ? "column 2 hidden" : "nothing hidden");
    TPaintedGrid G(400, 120);
    G.SetColCount(6);
    G.SetRowCount(5);
    G.SetDefaultColWidth(60);
    G.SetColor(clWhite);
    G.SetFixedRightCols(1);
    if (Hidden)
      G.HideColumn(2);
    const QImage I = G.Painted();
    // A strip down the middle of a cell of row 2, inside its grid lines.
    auto Strip = [&](int32_t DisplayCol) {
      const TRect R = G.CellRect(DisplayCol, 2);
      std::vector<QRgb> Out;
      for (int32_t Y = R.Top + 1; Y < R.Bottom - 1; ++Y)
        Out.push_back(I.pixel(R.Left + R.Width() / 2, Y) & 0xFFFFFF);
      return Out;
    };
    const int32_t Last = G.ColCount() - 1;
    for (int32_t C = 1; C < Last; ++C)
      EXPECT_EQ(Strip(C), std::vector<QRgb>(Strip(C).size(), 0xFFFFFF)) << "display column " << C;
    EXPECT_EQ(Strip(Last), Strip(0));
    EXPECT_NE(Strip(Last), Strip(1));
  }
}

// A column further down the sort index list keeps the indicator's room
// beside its header text without showing an indicator, unless the list's
// indexes are shown: its centred text stands 10 pixels further right
// (half of that on its centre), as the first sort column's does.
TEST(GridPaint, LaterSortColumnsKeepTheIndicatorsRoom)
{
  EnsureQtApplication();
  TPaintedGrid G(330, 80);
  G.SetColCount(4);
  G.SetRowCount(4);
  G.SetDefaultColWidth(80);
  G.SetLook(glStandard);
  G.SetHideFocusRect(true);
  G.SetCells(2, 0, QStringLiteral("Depth"));
  G.OnGetAlignment = [](TObject*, int32_t ARow, int32_t, TAlignment& H, TVAlignment&) {
    if (ARow == 0)
      H = taCenter;
  };
  G.SortSettings()->SetShow(true);
  G.SortSettings()->SetColumn(1);
  // The span of the dark pixels of the header cell of column 2.
  auto TextSpan = [&] {
    const QImage I = G.Painted();
    const TRect R = G.CellRect(2, 0);
    int32_t First = -1, Last = -1;
    for (int32_t X = R.Left + 2; X < R.Right - 2; ++X)
      for (int32_t Y = R.Top + 2; Y < R.Bottom - 2; ++Y)
        if (qGray(I.pixel(X, Y)) < 96) {
          if (First < 0)
            First = X;
          Last = X;
        }
    return std::make_pair(First, Last);
  };
  const auto Plain = TextSpan();
  ASSERT_GE(Plain.first, 0);
  G.SortIndexes()->AddIndex(1, true);
  G.SortIndexes()->AddIndex(2, true);
  const auto Second = TextSpan();
  EXPECT_EQ(Second.first - Plain.first, 5);
  EXPECT_EQ(Second.second - Plain.second, 5); // and nothing drawn after it
}

// The glyphs of several sort columns show the header through their
// transparent colour (the bottom-left pixel), in either direction.
TEST(GridPaint, SortIndexGlyphsShowTheHeaderThrough)
{
  EnsureQtApplication();
  for (const bool Ascending : {false, true}) {
    SCOPED_TRACE(Ascending ? "ascending" : "descending");
    TZurEvoderOzod G(nullptr);
    G.SortSettings()->SetIndexShow(true);
    G.SortIndexes()->AddIndex(2, Ascending);
    // A 10 x 10 glyph in green with a red square at its middle.
    for (TBitmap* Glyph : {G.SortSettings()->IndexUpGlyph(), G.SortSettings()->IndexDownGlyph()}) {
      Glyph->SetSize(10, 10);
      Glyph->Canvas()->Brush()->SetColor(clLime);
      Glyph->Canvas()->FillRect(TRect{0, 0, 10, 10});
      Glyph->Canvas()->Brush()->SetColor(clRed);
      Glyph->Canvas()->FillRect(TRect{3, 3, 7, 7});
    }
    TBitmap Header(40, 40);
    Header.Canvas()->Brush()->SetColor(clBlue);
    Header.Canvas()->FillRect(TRect{0, 0, 40, 40});
    // The glyph's top-left corner lands at (X - 7, Y - 7) = (13, 13).
    G.DrawSortIndicator(Header.Canvas(), 2, 20, 20);
    EXPECT_EQ(Header.Canvas()->Pixel(14, 14), clBlue);
    EXPECT_EQ(Header.Canvas()->Pixel(17, 17), clRed);
  }
}

// With filter lists in the header, a column that offers values shows its
// filter button in the rightmost 16 pixels of its header cell, and nowhere
// else; an active filter shows the active glyph.
TEST(GridPaint, FilterButtonsStandAtTheRightOfTheHeaderCells)
{
  TPaintedGrid G(330, 120);
  G.SetColCount(3);
  G.SetRowCount(4);
  G.SetDefaultColWidth(90);
  G.SetLook(glStandard);
  for (int32_t R = 1; R < 4; ++R)
    G.SetCells(1, R, QStringLiteral("v%1").arg(R));
  const auto Part = [&](int32_t Col, bool Button) {
    const TRect R = G.CellRect(Col, 0);
    return Button ? G.Painted().copy(R.Right - 16, R.Top, 16, R.Height())
                  : G.Painted().copy(R.Left, R.Top, R.Width() - 16, R.Height());
  };
  const QImage PlainButton = Part(1, true), PlainText = Part(1, false), PlainBody = G.Painted().copy(0, 30, 330, 90);
  G.SetFilterDropDownAuto(true);
  EXPECT_NE(Part(1, true), PlainButton);
  EXPECT_EQ(Part(1, false), PlainText);
  EXPECT_EQ(G.Painted().copy(0, 30, 330, 90), PlainBody) << "only header cells show buttons";
  // The funnel: dark pixels in the button's square.
  const QImage Button = Part(1, true);
  int Dark = 0;
  for (int Y = 0; Y < Button.height(); ++Y)
    for (int X = 0; X < Button.width(); ++X)
      Dark += qGray(Button.pixel(X, Y)) < 0x80;
  EXPECT_GT(Dark, 10);

  // A glyph of the application's own, and its active one once the column
  // is filtered.
  // Each a square on a white ground, which the drawing takes as
  // transparent.
  TBitmap Green(16, 16), Red(16, 16);
  for (auto [B, C] : {std::pair(&Green, clGreen), std::pair(&Red, clRed)}) {
    B->Canvas()->Brush()->SetColor(clWhite);
    B->Canvas()->FillRect(TRect{0, 0, 16, 16});
    B->Canvas()->Brush()->SetColor(C);
    B->Canvas()->FillRect(TRect{4, 4, 12, 12});
  }
  G.FilterDropDown()->SetGlyph(&Green);
  G.FilterDropDown()->SetGlyphActive(&Red);
  EXPECT_GT(CountColor(Part(1, true), clGreen), 0);
  TFilterData* F = G.Filter()->Add();
  F->SetColumn(1);
  F->SetCondition(QStringLiteral("v1"));
  EXPECT_GT(CountColor(Part(1, true), clRed), 0);
  EXPECT_EQ(CountColor(Part(1, true), clGreen), 0);
}

namespace {

// The header cell of a column, as painted.
QImage HeaderOf(TPaintedGrid& G, int32_t Col)
{
  const TRect R = G.CellRect(Col, 0);
  return G.Painted().copy(R.Left, R.Top, R.Width(), R.Height());
}

// The darkest grey level in an image.
int DarkestOf(const QImage& I)
{
  int Darkest = 255;
  for (int Y = 0; Y < I.height(); ++Y)
    for (int X = 0; X < I.width(); ++X)
      Darkest = std::min(Darkest, qGray(I.pixel(X, Y)));
  return Darkest;
}

// The leftmost column in which two images of one size differ; -1 when
// they are the same.
int FirstDifferentColumn(const QImage& A, const QImage& B)
{
  for (int X = 0; X < A.width(); ++X)
    for (int Y = 0; Y < A.height(); ++Y)
      if (A.pixel(X, Y) != B.pixel(X, Y))
        return X;
  return -1;
}

} // namespace

// A header's text stops short of its filter button, whether plain or
// markup: the button's 16 pixels look the same whatever the header says.
TEST(GridPaint, HeaderTextLeavesRoomForTheFilterButton)
{
  for (const char* Long : {"WWWWWWWWWWWWWWWWWWWW", "<b>WWWWWWWWWWWWWWWWWWWW</b>"}) {
    SCOPED_TRACE(Long);
    TPaintedGrid G(330, 120);
    G.SetColCount(3);
    G.SetRowCount(4);
    G.SetDefaultColWidth(90);
    G.SetLook(glStandard);
    for (int32_t R = 1; R < 4; ++R)
      G.SetCells(1, R, QStringLiteral("v%1").arg(R));
    const auto Button = [&] { return HeaderOf(G, 1).copy(90 - 16, 0, 16, G.RowHeights(0)); };
    const QImage BareNoFilter = Button();
    // A glyph whose white ground is transparent: text beneath it would
    // show.
    TBitmap Glyph(16, 16);
    Glyph.Canvas()->Brush()->SetColor(clWhite);
    Glyph.Canvas()->FillRect(TRect{0, 0, 16, 16});
    Glyph.Canvas()->Brush()->SetColor(clGreen);
    Glyph.Canvas()->FillRect(TRect{6, 6, 10, 10});
    G.FilterDropDown()->SetGlyph(&Glyph);
    G.SetFilterDropDownAuto(true);
    const QImage Bare = Button();
    G.SetCells(1, 0, QString::fromLatin1(Long));
    EXPECT_EQ(Button(), Bare);
    // Without the button the same text does run through those pixels.
    G.SetFilterDropDownAuto(false);
    EXPECT_NE(Button(), BareNoFilter);
  }
}

// A markup header of the sorted column shows the sort indicator at its
// right edge, as a plain one does.
TEST(GridPaint, MarkupHeadersShowTheSortIndicator)
{
  TPaintedGrid G(330, 80);
  G.SetColCount(3);
  G.SetRowCount(3);
  G.SetDefaultColWidth(100);
  G.SetLook(glStandard);
  G.SetCells(1, 0, QStringLiteral("<b>site</b>"));
  G.SortSettings()->SetShow(true);
  const QImage Unsorted = HeaderOf(G, 1);
  G.SortSettings()->SetColumn(1);
  const int X = FirstDifferentColumn(Unsorted, HeaderOf(G, 1));
  // The indicator's triangle, 8 pixels wide, centred 2 pixels right of the
  // text's right edge, which stands 10 pixels in from the cell's edge.
  EXPECT_GE(X, 100 - 10 - 2 - 4 - 4);
}

// An empty cell of the filter row names the column's filter type in grey;
// a cell with text shows its text as ever.
TEST(GridPaint, AnEmptyFilterEditCellNamesItsFilterTypeInGrey)
{
  TPaintedGrid G(330, 100);
  G.SetColCount(3);
  G.SetRowCount(4);
  G.SetDefaultColWidth(100);
  G.SetLook(glStandard);
  // The text part: right of the filter type's picture (18 pixels past the
  // margin).
  const auto Cell = [&](int32_t C) {
    const TRect R = G.CellRect(C, 2);
    return G.Painted().copy(R.Left + 21, R.Top + 1, R.Width() - 23, R.Height() - 3);
  };
  const QImage Plain = Cell(1);
  EXPECT_EQ(DarkestOf(Plain), 255);
  G.FilterEdit()->SetEnabled(true);
  G.FilterEdit()->SetRow(2);
  EXPECT_NEAR(DarkestOf(Cell(1)), 0x80, 8);
  G.SetCells(1, 2, QStringLiteral("abc"));
  EXPECT_LT(DarkestOf(Cell(1)), 0x40);
  // No names, no placeholder.
  G.FilterEdit()->TypeNames()->Clear();
  EXPECT_EQ(DarkestOf(Cell(2)), 255);
}

// Beside its type name a filter-edit cell shows the picture of its filter
// type, the resource of that type's name, wherever the name shows and also
// beside a condition.
TEST(GridPaint, AFilterEditCellShowsThePictureOfItsFilterType)
{
  TPaintedGrid G(330, 100);
  G.SetColCount(3);
  G.SetRowCount(4);
  G.SetDefaultColWidth(100);
  G.SetLook(glStandard);
  G.FilterEdit()->SetEnabled(true);
  G.FilterEdit()->SetRow(2);
  const auto Picture = [](const char* Name) {
    QImage I;
    const std::optional<QByteArray> Data = FindResourceData("BITMAP", QString::fromLatin1(Name));
    EXPECT_TRUE(Data && I.loadFromData(*Data)) << Name;
    return I.convertToFormat(QImage::Format_RGB32);
  };
  // Whether the picture stands, pixel for pixel but its magenta ground,
  // near the top left of the cell.
  const auto Shows = [&](const QImage& Painted, const QImage& P) {
    const TRect R = G.CellRect(1, 2);
    for (int DY = 0; DY <= 5; ++DY)
      for (int DX = 0; DX <= 5; ++DX) {
        bool Same = true;
        for (int Y = 0; Same && Y < P.height(); ++Y)
          for (int X = 0; Same && X < P.width(); ++X)
            if ((P.pixel(X, Y) & 0xFFFFFF) != 0xFF00FF)
              Same = (Painted.pixel(R.Left + DX + X, R.Top + DY + Y) & 0xFFFFFF) == (P.pixel(X, Y) & 0xFFFFFF);
        if (Same)
          return true;
      }
    return false;
  };
  const QImage Contains = Picture("ZURGRDCONTAINS"), Larger = Picture("ZURGRDLARGER");
  ASSERT_EQ(Contains.size(), QSize(16, 16));
  ASSERT_NE(Contains, Larger);
  // A column without a filter of its own counts as "Contains".
  QImage Painted = G.Painted();
  EXPECT_TRUE(Shows(Painted, Contains));
  EXPECT_FALSE(Shows(Painted, Larger));
  G.Filter()->GetColFilter(1)->SetFilterType(ftLargerThan);
  G.SetCells(1, 2, QStringLiteral("12"));
  Painted = G.Painted();
  EXPECT_TRUE(Shows(Painted, Larger));
  EXPECT_FALSE(Shows(Painted, Contains));
  // A cell outside the filter row has no picture.
  G.FilterEdit()->SetRow(1);
  EXPECT_FALSE(Shows(G.Painted(), Larger));
}

// With the buttons shown always, a cell with both a combo and an edit
// button shows both.
TEST(GridPaint, ACellShowsBothItsComboAndItsEditButton)
{
  TPaintedGrid G(330, 80);
  G.SetColCount(3);
  G.SetRowCount(3);
  G.SetDefaultColWidth(100);
  G.SetLook(glStandard);
  G.ControlLook()->SetDropDownAlwaysVisible(true);
  bool Combo = true, Edit = false;
  G.OnHasComboBox = [&](TObject*, int32_t, int32_t, bool& Has) { Has = Combo; };
  G.OnHasEditBtn = [&](TObject*, int32_t, int32_t, bool& Has) { Has = Edit; };
  const auto Cell = [&] {
    const TRect R = G.CellRect(1, 1);
    return G.Painted().copy(R.Left, R.Top, R.Width(), R.Height());
  };
  const QImage ComboOnly = Cell();
  Edit = true;
  const QImage Both = Cell();
  Combo = false;
  const QImage EditOnly = Cell();
  EXPECT_NE(Both, ComboOnly);
  EXPECT_NE(Both, EditOnly);
  // The edit button stands left of the combo button, which keeps the
  // right edge.
  const int W = G.ControlLook()->DropDownButtonWidth();
  EXPECT_EQ(Both.copy(100 - W + 2, 0, W - 2, Both.height()), ComboOnly.copy(100 - W + 2, 0, W - 2, Both.height()));
  EXPECT_LT(FirstDifferentColumn(Both, ComboOnly), 100 - W);
}

// The right fixed columns get an outline of their own only on a flat grid
// (grey); a 3D grid leaves them to their fixed-cell look.
TEST(GridPaint, RightFixedColumnsAreOutlinedOnlyWhenFlat)
{
  TPaintedGrid G(330, 100);
  G.SetColCount(4);
  G.SetRowCount(3);
  G.SetDefaultColWidth(80);
  G.SetLook(glStandard);
  G.SetGridLineColor(clSilver);
  G.SetGridFixedLineColor(clSilver);
  G.SetFixedRightCols(1);
  const TRect R = G.CellRect(3, 1);
  const TRect LeftEdge{R.Left - 3, R.Top, R.Left + 2, R.Bottom};
  const TRect Around{R.Left - 3, 0, 330, 100};
  EXPECT_EQ(CountColor(G.Painted(), clBlack, Around), 0);
  EXPECT_EQ(CountColor(G.Painted(), 0x00808080, Around), 0);
  G.SetFlat(true);
  EXPECT_GE(CountColor(G.Painted(), 0x00808080, LeftEdge), R.Height() - 2);
}

// After a cell's graphic is drawn, the drawing events and the focus frame
// work in the rectangle the graphic left: moved in by the text offset less
// one on each side (a fixed cell's one pixel lower first); a graphic that
// fills its cell leaves the rectangle as it was.
TEST(GridPaint, TheDrawingEventsGetTheRectangleTheCellGraphicLeft)
{
  struct Case {
    const char* Name;
    int32_t Row;
    TPoint Offset;
    bool Progress;
    TRect Moved; // left, top, right, bottom moved in
  };
  const Case Cases[] = {
      {"check box", 2, {2, 2}, false, {1, 1, 1, 1}},
      {"check box, wider offset", 2, {4, 3}, false, {3, 2, 3, 2}},
      {"check box in a fixed row", 0, {2, 2}, false, {1, 2, 1, 1}},
      {"progress bar fills its cell", 2, {2, 2}, true, {0, 0, 0, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPaintedGrid G(300, 200);
    G.SetColCount(3);
    G.SetRowCount(4);
    G.SetXYOffset(C.Offset);
    TRect Custom{}, Drawn{};
    G.OnCustomCellDraw = [&](TObject*, TCanvas*, int32_t ACol, int32_t ARow, TGridDrawState, const TRect& R, bool) {
      if (ACol == 2 && ARow == C.Row)
        Custom = R;
    };
    G.OnDrawCell = [&](TObject*, int32_t ACol, int32_t ARow, const TRect& R, TGridDrawState) {
      if (ACol == 2 && ARow == C.Row)
        Drawn = R;
    };
    G.Painted();
    const TRect Plain = Custom, PlainDrawn = Drawn;
    if (C.Progress)
      G.AddProgress(2, C.Row, clGreen, clWhite);
    else
      G.AddCheckBox(2, C.Row, false, false);
    G.Painted();
    const TRect Expected{Plain.Left + C.Moved.Left, Plain.Top + C.Moved.Top, Plain.Right - C.Moved.Right,
                         Plain.Bottom - C.Moved.Bottom};
    EXPECT_EQ(Custom, Expected);
    EXPECT_EQ(Drawn, (TRect{PlainDrawn.Left + C.Moved.Left, PlainDrawn.Top + C.Moved.Top,
                            PlainDrawn.Right - C.Moved.Right, PlainDrawn.Bottom - C.Moved.Bottom}));
  }
}

// With NoDefaultDraw and a drawing event the application draws the text:
// the grid leaves it out but keeps the cell's background and its graphic.
// NoImageAndText leaves out the text of a cell that has a graphic.
TEST(GridPaint, NoDefaultDrawLeavesTheTextToTheApplication)
{
  struct Case {
    const char* Name;
    bool NoDefaultDraw, Handler, NoImageAndText;
    bool Text;        // the text of cell (1, 2) shows
    bool GraphicText; // the text beside the check box of cell (2, 2) shows
  };
  const Case Cases[] = {
      {"default", false, true, false, true, true},
      {"NoDefaultDraw without a handler", true, false, false, true, true},
      {"NoDefaultDraw with a handler", true, true, false, false, false},
      {"NoImageAndText", false, false, true, true, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPaintedGrid G(300, 120);
    G.SetColCount(3);
    G.SetRowCount(4);
    G.SetDefaultColWidth(90);
    G.SetGridLineColor(clSilver);
    G.Font()->SetColor(clBlack);
    G.SetCells(1, 2, QStringLiteral("WWWWW"));
    G.SetColors(1, 2, clYellow);
    G.SetCells(2, 2, QStringLiteral("WWWW"));
    G.AddCheckBox(2, 2, true, false);
    G.SetNoDefaultDraw(C.NoDefaultDraw);
    G.SetNoImageAndText(C.NoImageAndText);
    if (C.Handler)
      G.OnCustomCellDraw = [](TObject*, TCanvas*, int32_t, int32_t, TGridDrawState, const TRect&, bool) {};
    const QImage Image = G.Painted();
    TRect Text = G.CellRect(1, 2);
    Text = TRect{Text.Left + 2, Text.Top + 2, Text.Right - 2, Text.Bottom - 2};
    EXPECT_EQ(CountColor(Image, clBlack, Text) > 0, C.Text);
    EXPECT_GT(CountColor(Image, clYellow, Text), 0); // the background stays
    // Right of the check box (at most 20 pixels wide with its margin).
    TRect Beside = G.CellRect(2, 2);
    Beside = TRect{Beside.Left + 22, Beside.Top + 2, Beside.Right - 2, Beside.Bottom - 2};
    EXPECT_EQ(CountColor(Image, clBlack, Beside) > 0, C.GraphicText);
  }
}
