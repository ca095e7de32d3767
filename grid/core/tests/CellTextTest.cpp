// Cell text as the grid draws it: number formats, the kinds of text, the
// search hit, links, the sort indicator, multi-line cells, buttons shown
// always and the drawing events.
#include "grid/core/ZurEvoderOzod.h"

#include "PaintedGrid.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/BackGround.h"
#include "grid/core/GridSettings.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/MapMode.h"
#include "platform/Bitmap.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <string>
#include <vector>

TEST(CellText, NumbersFormattedAsTheEventAsks)
{
  struct Case {
    const char* Text;
    const char* Format;
    bool IsFloat;
    const char* Shown;
  };
  const Case Cases[] = {
      {"2", "%.3f", true, "2.000"}, {"12", "%d items", true, "12 items"},
      {"7.6", "%d", true, "7.6"},   {"7.6", "%.2e", true, "7.6E+000"},
      {"abc", "%.3f", true, "abc"}, {"2", "%.3f", false, "2"},
      {"2", "", true, "2"},         {"2.5", "%s", true, "2.5"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Text) + " " + C.Format);
    TZurEvoderOzod G(nullptr);
    G.SetCells(1, 1, QString::fromLatin1(C.Text));
    G.OnGetFloatFormat = [&C](TObject*, int32_t, int32_t, bool& IsFloat, String& F) {
      IsFloat = C.IsFloat;
      F = QString::fromLatin1(C.Format);
    };
    EXPECT_EQ(G.GetFormattedCell(1, 1).toStdString(), C.Shown);
  }
  TZurEvoderOzod Plain(nullptr);
  Plain.SetCells(1, 1, QStringLiteral("2"));
  EXPECT_EQ(Plain.GetFormattedCell(1, 1).toStdString(), "2"); // no event: the text as it is
}

// A descendant that exports its cells as other texts shows them so: the
// display text starts from the export text.
TEST(CellText, TheShownTextStartsFromTheExportText)
{
  class TExporting : public TZurEvoderOzod {
  public:
    using TZurEvoderOzod::TZurEvoderOzod;
    String ExportCell(int32_t ACol, int32_t ARow) override
    {
      return QStringLiteral("1") + TZurEvoderOzod::ExportCell(ACol, ARow);
    }
  };
  TExporting G(nullptr);
  G.SetCells(1, 1, QStringLiteral("2"));
  EXPECT_EQ(G.GetFormattedCell(1, 1).toStdString(), "12");
}

TEST(CellText, SpreadsheetFormatsForTheSpreadsheetFormatType)
{
  struct Case {
    const char* Text;
    const char* Format;
    const char* Shown;
  };
  const Case Cases[] = {
      {"-1234.5", "#,##0.00;[Red]-#,##0.00", "-1,234.50"},
      {"0.25", "0%", "25%"},
      {"1.5", "[h]:mm", "36:00"},
      {"abc", "0.00", "abc"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    TZurEvoderOzod G(nullptr);
    G.SetFormatType(ftExcel);
    G.SetCells(1, 1, QString::fromLatin1(C.Text));
    G.OnGetFloatFormat = [&C](TObject*, int32_t, int32_t, bool&, String& F) { F = QString::fromLatin1(C.Format); };
    EXPECT_EQ(G.GetFormattedCell(1, 1).toStdString(), C.Shown);
  }
}

TEST(CellText, KindsLinksSearchSortMultiLineAndButtons)
{
  TPaintedGrid G(460, 160);
  G.SetColCount(5);
  G.SetRowCount(5);
  G.SetDefaultColWidth(90);
  G.SetColWidths(0, 20);
  G.SetDefaultRowHeight(24);
  G.SetLook(glStandard);
  G.SetHideFocusRect(true);
  G.SetRowHeights(3, 60);
  G.SetCells(1, 0, QStringLiteral("Name"));
  G.SetCells(2, 0, QStringLiteral("Sorted"));
  G.SortSettings()->SetShow(true);
  G.SortSettings()->SetColumn(2);
  G.SortSettings()->SetDirection(sdDescending);
  G.SetURLShow(true);
  G.SetCells(1, 1, QStringLiteral("http://example.org"));
  G.SetCells(2, 1, QStringLiteral("<b>bold</b> &amp; plain"));
  G.SetCells(3, 1, QStringLiteral("secret"));
  G.OnIsPasswordCell = [](TObject*, int32_t ARow, int32_t ACol, bool& P) { P = ARow == 1 && ACol == 3; };
  // The search hit in a cell.
  G.SearchFooter()->SetVisible(true);
  G.SetSearchPanelState(QStringLiteral("ell"), true, false);
  G.SetCells(1, 2, QStringLiteral("yellow"));
  G.SetCells(2, 2, QStringLiteral("Helloworld"));
  // A long single line cut with an ellipsis.
  G.SetEnhTextSize(true);
  G.SetWordWrap(false);
  G.SetCells(3, 2, QStringLiteral("a text much too long for its cell"));
  // Three lines at the bottom of a tall cell.
  G.SetMultilinecells(true);
  G.SetCells(1, 3, QStringLiteral("one\r\ntwo\r\nthree"));
  G.OnGetAlignment = [](TObject*, int32_t ARow, int32_t ACol, TAlignment&, TVAlignment& V) {
    if (ARow == 3 && ACol == 1)
      V = vtaBottom;
  };
  // A border asked for by the application.
  G.OnGetCellBorder = [](TObject*, int32_t ARow, int32_t ACol, TPen* P, TCellBorders& B) {
    if (ARow == 3 && ACol == 2) {
      B = SetBit(cbLeft) | SetBit(cbBottom);
      P->SetColor(clRed);
      P->SetWidth(2);
    }
  };
  // Combo buttons shown always in column 4.
  G.ControlLook()->SetControlStyle(csClassic);
  G.ControlLook()->SetDropDownAlwaysVisible(true);
  G.OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& E) {
    if (ACol == 4)
      E = edComboList;
  };
  G.SetCells(4, 1, QStringLiteral("pick"));
  G.SetCol(2);
  G.SetRow(4);
  EXPECT_GOLDEN(G.Painted(), QStringLiteral("grid_text"), 16, 40);
}

TEST(CellText, GradientBackgroundUnderTheCells)
{
  TPaintedGrid G(200, 90);
  G.SetColCount(3);
  G.SetRowCount(4);
  G.SetLook(glStandard);
  G.SetHideFocusRect(true);
  G.SetShowSelection(false);
  G.BackGround()->SetDisplay(bdGradientHorz);
  G.BackGround()->SetColor(clWhite);
  G.BackGround()->SetColorTo(clNavy);
  const QImage I = G.Painted();
  // Normal cells follow the grid-wide gradient, darker to the right.
  const TColor Left = PixelOf(I, 70, 40), Right = PixelOf(I, 180, 40);
  EXPECT_GT(GetRValue(Left), GetRValue(Right));
  EXPECT_GT(GetRValue(Left), 150);
}

TEST(CellText, DrawingEventsSeeTheRealColumnAndPaintsAreReported)
{
  TPaintedGrid G(300, 100);
  G.SetColCount(4);
  G.SetRowCount(3);
  G.HideColumn(1);
  std::vector<int32_t> BackgroundCols, ContentCols;
  int32_t Painted = 0;
  G.OnCustomCellBkgDraw = [&](TObject*, TCanvas*, int32_t ACol, int32_t ARow, TGridDrawState, const TRect&, bool P) {
    EXPECT_FALSE(P);
    if (ARow == 1)
      BackgroundCols.push_back(ACol);
  };
  G.OnCustomCellDraw = [&](TObject*, TCanvas*, int32_t ACol, int32_t ARow, TGridDrawState, const TRect&, bool) {
    if (ARow == 1)
      ContentCols.push_back(ACol);
  };
  G.OnPainted = [&](TObject*) { ++Painted; };
  G.Painted();
  EXPECT_EQ(BackgroundCols, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(ContentCols, BackgroundCols);
  EXPECT_EQ(Painted, 1);
}

TEST(CellText, MeasuredInTheCellsFont)
{
  TPaintedGrid G(300, 200);
  G.SetColCount(3);
  G.SetRowCount(4);
  G.SetCells(1, 1, QStringLiteral("WWWW"));
  G.SetCells(2, 1, QStringLiteral("iiii"));
  const TPoint Wide = G.GetCellTextSize(1, 1, false, false), Narrow = G.GetCellTextSize(2, 1, false, false);
  EXPECT_GT(Wide.X, Narrow.X);
  EXPECT_EQ(Wide.Y, Narrow.Y);
  // A bigger font in the record measures bigger.
  G.GetCellProperties(2, 1)->SetFontSize(-30);
  EXPECT_GT(G.GetCellTextSize(2, 1, false, false).Y, 2 * Wide.Y);
  // Lines: one per line of a multi-line cell, one otherwise.
  G.SetCells(1, 2, QStringLiteral("a\r\nb\r\nc"));
  EXPECT_EQ(G.GetCellTextSize(1, 2, false, false).Y, Wide.Y);
  G.SetMultilinecells(true);
  EXPECT_EQ(G.GetCellTextSize(1, 2, false, false).Y, 3 * Wide.Y);
  // Wrapped in the cell's width, a long text takes several lines.
  G.SetCells(1, 3, QStringLiteral("several words that cannot stand on one line"));
  EXPECT_GT(G.GetCellTextSize(1, 3, false, true).Y, 2 * Wide.Y);
  EXPECT_EQ(G.GetCellTextSize(2, 3, false, true), (TPoint{0, 0}));
}

// A cell is measured as it is drawn: numbers in their format, passwords as
// their characters. The measure of a cell holding the kind of text equals
// that of a cell holding what it shows. Markup is measured by the renderer
// that draws it.
TEST(CellText, MeasuredAsItIsShown)
{
  struct Case {
    const char* Stored;
    const char* Shown;
    bool Password;
  };
  const Case Cases[] = {
      {"2", "2.0000", false},
      {"secret", "******", true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Stored);
    TPaintedGrid G(300, 100);
    G.SetColCount(3);
    G.SetRowCount(2);
    G.SetCells(1, 1, QString::fromLatin1(C.Stored));
    G.SetCells(2, 1, QString::fromLatin1(C.Shown));
    G.OnGetFloatFormat = [](TObject*, int32_t ACol, int32_t, bool& IsFloat, String& F) {
      IsFloat = ACol == 1;
      F = QStringLiteral("%.4f");
    };
    G.OnIsPasswordCell = [&C](TObject*, int32_t, int32_t ACol, bool& IsPassword) {
      IsPassword = C.Password && ACol == 1;
    };
    EXPECT_EQ(G.ShownCellText(1, 1).toStdString(), C.Shown);
    EXPECT_EQ(G.GetCellTextSize(1, 1, false, false), G.GetCellTextSize(2, 1, false, false));
    // Sized to its content, the column holds the shown text exactly.
    G.AutoSizeCol(1, 0);
    G.AutoSizeCol(2, 0);
    EXPECT_EQ(G.ColWidths(1), G.ColWidths(2));
  }
}

// Markup is measured as the renderer lays it out: bold words are wider,
// line break tags add lines, and the extent carries a 2-pixel margin.
TEST(CellText, MarkupMeasuredByTheRenderer)
{
  TPaintedGrid G(400, 100);
  G.SetColCount(3);
  G.SetRowCount(2);
  G.SetDefaultColWidth(180);
  G.SetCells(1, 1, QStringLiteral("<b>Depth</b> in <i>metres</i>"));
  G.SetCells(2, 1, QStringLiteral("Depth in metres"));
  const TPoint Plain = G.GetCellTextSize(2, 1, false, false);
  const TPoint Marked = G.GetCellTextSize(1, 1, false, false);
  EXPECT_GT(Marked.X, Plain.X + 2);
  EXPECT_EQ(Marked.Y, Plain.Y + 2);
  G.SetCells(1, 1, QStringLiteral("one<br>two"));
  EXPECT_EQ(G.GetCellTextSize(1, 1, false, false).Y, 2 * Plain.Y + 2);
}

// The grid's highlight colours are those of the highlight tag in HTML cells.
TEST(CellText, HighlightTagTakesTheGridsColours)
{
  TPaintedGrid G(200, 60);
  G.SetColCount(2);
  G.SetRowCount(2);
  G.SetDefaultColWidth(90);
  G.SetCells(1, 1, QStringLiteral("<hi>marked</hi>"));
  G.SetHighlightColor(clLime);
  EXPECT_GT(CountColor(G.Painted(), clLime), 50);
  G.SetHighlightColor(clHighlight);
}

// A descendant decides whether the selection shows: the cells of the
// selection are then painted as cells outside it.
TEST(CellText, ADescendantCanHideTheSelection)
{
  class TQuietGrid : public TPaintedGrid {
  public:
    using TPaintedGrid::TPaintedGrid;
    bool Hide = false;
    bool CanShowSelection() const override { return !Hide && TPaintedGrid::CanShowSelection(); }
  };
  TQuietGrid G(260, 90);
  G.SetColCount(4);
  G.SetRowCount(3);
  G.SetLook(glStandard);
  G.SetHideFocusRect(true);
  G.SetShowSelection(true);
  G.SetAutoHideSelection(false);
  G.SetSelection(TGridRect{1, 1, 2, 1});
  // Cell (2, 1) is selected but not current; (3, 1) lies outside.
  const int32_t Y = G.DefaultRowHeight() + G.DefaultRowHeight() / 2;
  const int32_t XSel = 2 * G.DefaultColWidth() + G.DefaultColWidth() / 2;
  const int32_t XOut = 3 * G.DefaultColWidth() + G.DefaultColWidth() / 2;
  const QImage Shown = G.Painted();
  EXPECT_NE(PixelOf(Shown, XSel, Y), PixelOf(Shown, XOut, Y));
  G.Hide = true;
  const QImage Hidden = G.Painted();
  EXPECT_EQ(PixelOf(Hidden, XSel, Y), PixelOf(Hidden, XOut, Y));
}

// Which cells show a search hit, marked in the highlight colour.
TEST(CellText, SearchHitsAreMarkedWhereTheyAreShown)
{
  struct Case {
    const char* Name;
    const char* Text;
    bool WholeCell, Password, Markup;
    bool Marked;
  };
  const Case Cases[] = {
      {"a hit in a plain text", "anthill", false, false, true, true},
      {"no hit", "beehive", false, false, true, false},
      {"a hit in markup", "<b>ant</b>hill", false, false, true, true},
      {"whole-cell mode: the text is the search text", "ANT", true, false, true, true},
      {"whole-cell mode: the text holds more", "anthill", true, false, true, false},
      {"a password cell keeps its secret", "anthill", false, true, true, false},
      {"markup off: nothing to mark with", "anthill", false, false, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPaintedGrid G(200, 60);
    G.SetColCount(2);
    G.SetRowCount(2);
    G.SetDefaultColWidth(90);
    G.SetHideFocusRect(true);
    // The renderer's highlight colour is one for all grids.
    G.SetHighlightColor(clLime);
    const auto Restore = qScopeGuard([&G] { G.SetHighlightColor(clHighlight); });
    G.SetEnableHTML(C.Markup);
    G.SetCells(1, 1, QString::fromLatin1(C.Text));
    G.SearchFooter()->SetVisible(true);
    G.SearchFooter()->SetHighLight(C.WholeCell ? hFullCell : hMatchingText);
    G.SetSearchPanelState(QStringLiteral("ant"), true, false);
    G.OnIsPasswordCell = [&C](TObject*, int32_t, int32_t, bool& P) { P = C.Password; };
    G.SetCol(0);
    G.SetRow(0);
    const int32_t Lime = CountColor(G.Painted(), clLime);
    if (C.Marked)
      EXPECT_GT(Lime, 20);
    else
      EXPECT_EQ(Lime, 0);
  }
}

// Rich text is drawn with its own character formats; a selected cell's
// text takes the selection text colour unless SelectionRTFKeep.
TEST(CellText, RichTextIsDrawnRich)
{
  auto Cell = [](const char* Rtf, bool Selected, bool Keep) {
    TPaintedGrid G(200, 100);
    G.SetColCount(2);
    G.SetRowCount(3);
    G.SetDefaultColWidth(90);
    G.SetHideFocusRect(true);
    G.SetCells(1, 1, QString::fromLatin1(Rtf));
    G.SetSelectionTextColor(clRed);
    G.SetSelectionRTFKeep(Keep);
    G.SetCol(1);
    G.SetRow(Selected ? 1 : 2);
    G.SetSelection(Selected ? TGridRect{1, 1, 1, 1} : TGridRect{1, 2, 1, 2});
    const TRect R = G.CellRect(1, 1);
    return G.Painted().copy(R.Left, R.Top, R.Width(), R.Height());
  };
  auto Dark = [](const QImage& I) {
    int32_t N = 0;
    for (int32_t Y = 0; Y < I.height(); ++Y)
      for (int32_t X = 0; X < I.width(); ++X)
        N += qGray(I.pixel(X, Y)) < 96;
    return N;
  };
  const QImage Bold = Cell("{\\rtf1\\ansi {\\b bold} text}", false, false);
  const QImage Plain = Cell("{\\rtf1\\ansi bold text}", false, false);
  EXPECT_GT(Dark(Bold), Dark(Plain) + 5); // the bold run is heavier
  EXPECT_EQ(CountColor(Bold, clRed), 0);
  EXPECT_GT(CountColor(Cell("{\\rtf1\\ansi {\\b bold} text}", true, false), clRed), 10);
  EXPECT_EQ(CountColor(Cell("{\\rtf1\\ansi {\\b bold} text}", true, true), clRed), 0);
}

// On a canvas laid out in tenths of millimetres (a page) the rich text
// stands in the cell's place on the device at the device's own size, and a
// selected cell keeps its text's colours: the selection is the screen's.
TEST(CellText, RichTextOnAPageIsLaidOutOnTheDevice)
{
  EnsureQtApplication();
  TPaintedGrid G(200, 100);
  G.SetColCount(2);
  G.SetRowCount(3);
  G.SetCells(1, 1, QStringLiteral("{\\rtf1\\ansi {\\b bold} text}"));
  G.SetSelectionTextColor(clRed);
  G.SetCol(1);
  G.SetRow(2);
  G.SetSelection(TGridRect{1, 1, 1, 1});
  (void)G.Painted();

  TBitmap Page(400, 200);
  TCanvas* C = Page.Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(TRect{0, 0, 400, 200});
  C->Font()->Assign(G.Font());
  SetMetricMapMode(C);
  // Pixels 20..220 across and 20..80 down at 96 dots per inch.
  G.RTFPaint(1, 1, C, TRect{53, 53, 582, 212});
  C->Release();
  const QImage& I = *Page.ImageData();
  EXPECT_EQ(CountColor(I, clRed), 0);
  int32_t Top = I.height(), Bottom = -1, Left = I.width(), Right = -1;
  for (int32_t Y = 0; Y < I.height(); ++Y)
    for (int32_t X = 0; X < I.width(); ++X)
      if (qGray(I.pixel(X, Y)) < 96) {
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
        Left = std::min(Left, X);
        Right = std::max(Right, X);
      }
  ASSERT_GE(Bottom, 0);
  EXPECT_GE(Left, 20);
  EXPECT_GE(Top, 20);
  EXPECT_LE(Right, 220);
  EXPECT_LE(Bottom, 80);
  // The glyphs as high as on the screen, not shrunk into the page's units.
  const int32_t Line = G.Canvas()->TextHeight(QStringLiteral("bold"));
  EXPECT_GE(Bottom - Top + 1, Line / 2);
}

// What a cell's measure holds besides its text: a formula's value, a link
// without its protocol, the buttons shown always, the text being typed, a
// turned text's box and rich text's own layout.
TEST(CellText, MeasuredWithWhatTheCellShows)
{
  class TCalculating : public TPaintedGrid {
  public:
    using TPaintedGrid::TPaintedGrid;
    String CalcCell(int32_t ACol, int32_t ARow) override
    {
      return GetCellEx(ACol, ARow) == QStringLiteral("=1+2") ? QStringLiteral("3") : GetCellEx(ACol, ARow);
    }
  };
  TCalculating G(400, 200);
  G.SetColCount(3);
  G.SetRowCount(5);
  G.SetColWidths(1, 120);
  G.SetColWidths(2, 120);
  G.Canvas()->Font()->Assign(G.Font());
  const int32_t Line = G.Canvas()->TextHeight(QStringLiteral("gh"));
  auto Width = [&](const char* T) { return G.Canvas()->TextWidth(QString::fromLatin1(T)); };

  G.SetCells(1, 1, QStringLiteral("=1+2"));
  EXPECT_EQ(G.GetCellTextSize(1, 1, false, false), (TPoint{Width("3"), Line}));

  G.SetURLShow(true);
  G.SetCells(1, 2, QStringLiteral("http://example.org"));
  EXPECT_EQ(G.GetCellTextSize(1, 2, false, false).X, Width("example.org"));
  G.SetURLFull(true);
  EXPECT_EQ(G.GetCellTextSize(1, 2, false, false).X, Width("http://example.org"));

  // Wrapped in the room the cell leaves: less the always shown combo
  // button's 17 pixels, so that one more word goes to the next line.
  G.SetCells(2, 1, QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg"));
  const int32_t Lines = G.GetCellTextSize(2, 1, false, true).Y / Line;
  G.ControlLook()->SetDropDownAlwaysVisible(true);
  G.OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& E) {
    if (ACol == 2)
      E = edComboList;
  };
  const int32_t Room = 120 - 2 * (G.XYOffset().X + 1) - 17;
  int32_t Expected = 1, Used = 0;
  for (const char* W : {"aaaa", "bbbb", "cccc", "dddd", "eeee", "ffff", "gggg"}) {
    const int32_t Next = Used == 0 ? Width(W) : Used + Width(" ") + Width(W);
    if (Used > 0 && Next > Room) {
      ++Expected;
      Used = Width(W);
    } else {
      Used = Next;
    }
  }
  EXPECT_EQ(G.GetCellTextSize(2, 1, false, true).Y, Expected * Line);
  EXPECT_GE(Expected, Lines);

  // A text turned by 90 degrees: its height and 12 wide, its width and 12
  // high.
  G.AddRotated(1, 3, 90, QStringLiteral("turned"));
  EXPECT_EQ(G.GetCellTextSize(1, 3, false, false), (TPoint{Line + 12, Width("turned") + 12}));

  // Rich text: at least what its own layout asks for, four pixels more in
  // height; two paragraphs are two lines at least.
  G.SetCells(2, 4, QStringLiteral("{\\rtf1\\ansi one\\par two}"));
  const TPoint Rich = G.GetCellTextSize(2, 4, false, false);
  EXPECT_GE(Rich.Y, 2 * Line + 4);
  EXPECT_GE(Rich.X, Width("two"));
}

// With the active cell's headers shown in a bold font, every header is
// measured bold, the current cell's or not, so that a column sized to its
// header keeps its text when the cell beneath becomes current; a plain
// active font, or a cell that is no header, measures in its own font.
TEST(CellText, HeadersMeasureInTheActiveCellsBoldFont)
{
  EnsureQtApplication();
  TPaintedGrid G(400, 200);
  G.SetColCount(4);
  G.SetRowCount(4);
  G.SetCells(1, 0, QStringLiteral("Header text"));
  G.SetCells(1, 2, QStringLiteral("Header text"));
  G.SetCells(0, 2, QStringLiteral("Row header"));
  G.SetCol(3);
  G.SetRow(3);
  G.SetActiveCellShow(true);
  G.FixedFont()->SetStyle(0); // bold by default
  auto WidthIn = [&](const String& Text, bool Bold) {
    TFont F;
    F.Assign(G.FixedFont());
    F.SetStyle(0);
    if (Bold)
      F.SetStyle(F.Style() | FontStyleBit(fsBold));
    G.Canvas()->Font()->Assign(&F);
    return G.Canvas()->TextWidth(Text);
  };
  const int32_t Plain = WidthIn(QStringLiteral("Header text"), false);
  const int32_t Bold = WidthIn(QStringLiteral("Header text"), true);
  ASSERT_NE(Plain, Bold);

  G.ActiveCellFont()->SetStyle(FontStyleBit(fsBold));
  EXPECT_EQ(G.GetCellTextSize(1, 0, false, false).X, Bold);
  EXPECT_EQ(G.GetCellTextSize(0, 2, false, false).X, WidthIn(QStringLiteral("Row header"), true));
  G.Canvas()->Font()->Assign(G.Font());
  EXPECT_EQ(G.GetCellTextSize(1, 2, false, false).X, G.Canvas()->TextWidth(QStringLiteral("Header text"))); // no header

  G.ActiveCellFont()->SetStyle(0);
  EXPECT_EQ(G.GetCellTextSize(1, 0, false, false).X, Plain);
  G.ActiveCellFont()->SetStyle(FontStyleBit(fsBold));
  G.SetActiveCellShow(false);
  EXPECT_EQ(G.GetCellTextSize(1, 0, false, false).X, Plain);
}

// The words of a rich text are measured in the font the text starts in
// (its style: rich texts here carry no font names or sizes): a text that
// starts bold takes the width of all its words in bold, more than its
// laid-out text, whose later words are not bold.
TEST(CellText, RichTextWordsAreMeasuredInTheFontTheyStartIn)
{
  EnsureQtApplication();
  TPaintedGrid G(600, 200);
  G.SetColCount(3);
  G.SetRowCount(3);
  const String Words = QStringLiteral("several words in one line");
  auto WidthIn = [&](TFontStyles Style) {
    G.Canvas()->Font()->Assign(G.Font());
    G.Canvas()->Font()->SetStyle(Style);
    return G.Canvas()->TextWidth(Words);
  };
  ASSERT_GT(WidthIn(FontStyleBit(fsBold)), WidthIn(0));
  G.SetCells(1, 1, QStringLiteral("{\\rtf1\\ansi {\\b several} words in one line}"));
  EXPECT_EQ(G.GetCellTextSize(1, 1, false, false).X, WidthIn(FontStyleBit(fsBold)));
  G.SetCells(1, 2, QStringLiteral("{\\rtf1\\ansi several {\\b words} in one line}"));
  EXPECT_LT(G.GetCellTextSize(1, 2, false, false).X, WidthIn(FontStyleBit(fsBold)));
}
