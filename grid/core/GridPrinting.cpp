// Printing, print preview and page layout of a grid. One layout routine
// serves the printer, a preview canvas, a drawing into any canvas and the
// counting runs that find the number of pages before anything is drawn.
// The layout counts in tenths of a millimetre with y negative down the
// page; the canvas's metric mode counts y downward, so every drawing call
// negates y (Dev below).
#include "grid/core/GridPrinting.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/ControlLook.h"
#include "grid/core/PrintSettings.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/MapMode.h"
#include "platform/Printer.h"
#include "platform/QtConvert.h"
#include "rtl/DateTime.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>
#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The page total of a print that was not counted: no total is printed and
// no page limit applies.
constexpr int32_t PrintUncountedPages = INT32_MAX;

// ppNone is neither a top nor a bottom position, so an item placed there gets no text and makes
// ComputeZones reserve no zone for it.
bool PrintPosIsTop(TPrintPosition P) { return P == ppTopLeft || P == ppTopRight || P == ppTopCenter; }
bool PrintPosIsBottom(TPrintPosition P) { return P == ppBottomLeft || P == ppBottomRight || P == ppBottomCenter; }
// BuildHeader's Join reads this to put a new item before the text already there; at the other
// positions the new item goes after it.
bool PrintPosIsLeft(TPrintPosition P) { return P == ppTopLeft || P == ppBottomLeft; }

// The blank goes in only between two non-empty parts, so a title printed alone gets no stray blank
// that would shift its measured width.
String PrintAppendWithSpace(const String& A, const String& B)
{
  if (A.isEmpty())
    return B;
  if (B.isEmpty())
    return A;
  return A + u' ' + B;
}

// The lines of a cell's text: all of them when lines break, otherwise the
// text before the first line break.
std::vector<String> PrintTextLines(const String& Text, bool MultiLine)
{
  std::vector<String> Lines;
  String Rest = Text;
  const int32_t N = LinesInText(Text, MultiLine);
  // An empty text still gives one line. Lines.front() in BuildColumnsRow and resize(1) in
  // PrintTurnedText rely on that.
  for (int32_t I = 0; I < std::max(N, 1); ++I)
    Lines.push_back(GetNextLine(Rest, MultiLine));
  return Lines;
}

// A line as it prints: a hyperlink shown short loses its protocol, as on
// the screen.
String PrintShownLine(const TZurEvoderOzod& G, String Line)
{
  if (G.URLShow() && !G.URLFull() && IsURL(Line))
    StripURLProtocol(Line);
  return Line;
}

// A cell's rich text laid out Width screen pixels wide in Font.
void PrintRichLayout(QTextDocument& Doc, const String& Rtf, TFont* Font, int32_t Width)
{
  // The default font and the margin are set before the text is converted. Qt's own document margin
  // would otherwise move the text in from the cell's edge. The width is kept at 1 or more because
  // Qt takes a negative text width as "do not wrap".
  Doc.setDefaultFont(ToQFont(*Font));
  Doc.setDocumentMargin(0);
  RtfToRichText(Rtf, Doc);
  Doc.setTextWidth(std::max(Width, 1));
}

} // namespace

// The state of one BuildPages run, shared by its steps.
class TGridPrintLayout {
public:
  // Measure is a canvas on a tiny image and exists only to measure text. It also stands in as C
  // when no canvas is passed, as in PrintRect's counting run, so the layout code need not test C
  // for null.
  TGridPrintLayout(TGridPrinting& AJob, TCanvas* ACanvas, TPrintMethod AMethod, int32_t APages, bool ASelected)
      : G(AJob.Grid), Job(AJob), PS(*AJob.Grid.PrintSettings()), Method(AMethod), Pages(APages), Selected(ASelected)
  {
    MeasureImage = QImage(8, 8, QImage::Format_RGB32);
    Measure.BindImage(&MeasureImage);
    C = ACanvas ? ACanvas : &Measure;
  }
  // The body of the destructor runs before the members are destroyed, so Measure is released while
  // MeasureImage still exists.
  ~TGridPrintLayout() { Measure.Release(); }
  int32_t Run();

private:
  // The two counting methods pass through the same layout steps, but each output step asks this
  // first and leaves.
  bool Drawing() const { return Method == prPreview || Method == prPrint; }
  // Pages are numbered from 1 here while M counts from 0, so callers pass M + 1 for the current
  // page and M + 2 for the coming one.
  bool PageInRange(int32_t Page) const { return Page >= Job.FPrintPageFrom && Page <= Job.FPrintPageTo; }
  // A layout position 250 units down the page is -250 and becomes 250 on the canvas.
  static int32_t Dev(int32_t Y) { return -Y; }
  TRect DevRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const
  {
    return TRect{Left, Dev(Top), Right, Dev(Bottom)};
  }
  bool IsSelRow(int32_t ARow) const;
  bool IsSelCol(int32_t ACol) const;
  // How a cell prints: its font and brush, gradient end, alignments and
  // word wrap.
  struct TCellLook {
    // GetTextSize and BuildColumnsRow unpack this struct with a structured binding, which goes by
    // the order of declaration. A field added, removed or moved here must be changed in both
    // bindings as well.
    TFont Font;
    TBrush Brush;
    TColor ColorTo = clNone;
    TAlignment HAlign = taLeftJustify;
    TVAlignment VAlign = vtaTop;
    bool WordWrap = false;
  };
  void CellLook(int32_t ACol, int32_t ARow, TCellLook& Look);
  void MapInto(TCanvas* ACanvas, TFont* AFont);
  // The text a cell prints; Kind says whether it is mini-HTML (ttHTML),
  // rich text (ttRTF) or plain (ttText).
  String CellText(int32_t ACol, int32_t ARow, TTextType& Kind);
  // The mini-HTML engine's arguments for printing: the grid's pictures at
  // the print scale.
  THTMLDrawArgs HTMLArgs(bool MeasureOnly) const;
  // The rich text laid out at the column's printed width (screen pixels),
  // and painted with its top-left at (X, Y) (layout units), clipped to
  // Bottom.
  TPoint RichTextSize(int32_t ACol, const String& Rtf, TFont* Font);
  void PrintRichText(int32_t ACol, const String& Rtf, TFont* Font, int32_t X, int32_t Y, int32_t Right, int32_t Bottom);
  // The title lines as one mini-HTML block, empty when the title is plain
  // text (or given by TitleText).
  String HTMLTitle() const;
  int32_t HTMLTitleHeight();
  TPoint GetTextSize(int32_t ACol, int32_t ARow);
  // A cell graphic's screen size in tenths of a millimetre.
  TPoint PrintGraphicSize(int32_t RCol, int32_t ARow);
  void CalculateWidths();
  int32_t GetRowHeight(int32_t ARow);
  int32_t SumWidths(bool OnlySelected) const;
  int32_t BuildColumnsRow(int32_t Y, int32_t FromCol, int32_t ToCol, int32_t ARow);
  int32_t PrintRow(int32_t Y, int32_t ARow);
  // A turned cell's text placed in Area (page units, y down) by its widest
  // line and the print line height Lh.
  void PrintTurnedText(const String& Text, int32_t Angle, TAlignment HA, TVAlignment VA, bool MultiLine, int32_t Lh,
                       const TRect& Area);
  void CustomCellDraw(int32_t RCol, int32_t ARow, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                      int32_t FontSize);
  String PagNumStr();
  void BuildHeader();
  void DrawBorderAround(int32_t FromCol, int32_t ToCol, int32_t Y);
  void StartNewPage();
  void ComputeZones();
  bool OutIsPrinter() const;
  // The printer driver's landscape turn: 90, 270 or 0.
  static int32_t GetPrinterOrientation() { return Printer()->LandscapeRotation(); }

  TZurEvoderOzod& G;
  TGridPrinting& Job;
  TPrintSettings& PS;
  TPrintMethod Method;
  // The total handed in by the caller, used only for the page number text. It is -1 in a counting
  // run, where no header is built.
  int32_t Pages;
  bool Selected;
  // Declared before Measure, so it is destroyed after the canvas that is bound to it.
  QImage MeasureImage;
  TCanvas Measure;
  // Not owned. On the printer it is fetched again after each NewPage.
  TCanvas* C = nullptr;
  TGridRect R{};
  // Layout units per screen pixel: at 96 pixels per inch 254 / 96 is about 2.65, so a column of
  // 100 pixels becomes about 265 units, or 26.5 mm.
  double K = 254.0 / ScreenPixelsPerInch;
  // The fit-to-page factor, 1 when nothing is scaled. It must be settled before a row height is
  // measured, because GetRowHeight measures the fonts with it.
  double F = 1.0;
  double S2P = 1.0;
  // W is the page width and H the page height as a negative number, the position of the lower
  // edge. Th and Tf are the line heights of the header and footer fonts, Cs the space added to
  // each column, and S the gap kept above a cell's text.
  int32_t S = 0, Gh = 0, Th = 0, Tf = 0, W = 0, H = 0, Cs = 0;
  // The zones are positive distances from the top and the bottom edge that the rows stay out of;
  // Hs and Fs are the header and footer margins contained in them.
  int32_t TopZone = 0, BottomZone = 0, Hs = 0, Fs = 0;
  // M is the page index from 0 over the whole run, ColPage the strip of columns from 1, RowPage
  // the page within that strip from 0. KCol to LCol are the columns of the current strip.
  int32_t M = 0, ColPage = 0, RowPage = 0, KCol = 0, LCol = 0;
  bool SeveralColPages = false, RepeatCols = false;
  // The last row measured and its height; -1 matches no row. Run asks for the next row's height to
  // see whether it fits, and printing that row then asks again, so during a count the row is
  // mostly measured once.
  int32_t LastRowAsked = -1, LastHeight = 0;
};

// prPrint is also the method of PrintDrawRect, which draws into a canvas of the caller's, so the
// method alone does not tell. The canvas has to be the printer's and a document must be open.
bool TGridPrintLayout::OutIsPrinter() const
{
  TPrinter* P = Printer();
  return Method == prPrint && P->Printing() && P->Canvas() == C;
}

bool TGridPrintLayout::IsSelRow(int32_t ARow) const
{
  if (!Selected)
    return true;
  // Fixed rows are let through before the selection is looked at, so headings print with a
  // selection that does not contain them.
  if (ARow < G.FixedRows() && PS.FixedCellsAlways())
    return true;
  const TMouseActions* MA = G.MouseActions();
  if (MA->DisjunctRowSelect())
    return G.RowSelect(MA->RowSelectPersistent() ? G.RemapRowInv(ARow) : ARow);
  const TGridRect Sel = G.Selection();
  return ARow >= Sel.Top && ARow <= Sel.Bottom;
}

// A column that is not selected keeps its index but gets no width: CalculateWidths leaves it 0 and
// Run gives the next column the same indent.
bool TGridPrintLayout::IsSelCol(int32_t ACol) const
{
  if (!Selected)
    return true;
  const TMouseActions* MA = G.MouseActions();
  // A disjunct row selection consists of whole rows, so it excludes no column. This test stands
  // before the column tests for that reason.
  if (MA->DisjunctRowSelect())
    return true;
  if (ACol < G.FixedCols() && PS.FixedCellsAlways())
    return true;
  if (MA->DisjunctColSelect())
    return G.ColSelect(ACol);
  const TGridRect Sel = G.Selection();
  return ACol >= Sel.Left && ACol <= Sel.Right;
}

void TGridPrintLayout::MapInto(TCanvas* ACanvas, TFont* AFont)
{
  // Assign copies the height too, so the mapped height has to be set after it. The height follows
  // Job.FFontscalefactor, which callers set before they measure or draw.
  ACanvas->Font()->Assign(AFont);
  ACanvas->Font()->SetHeight(Job.MapFontHeight(AFont->Size()));
}

// Measuring and drawing both take a cell's look from here, so a cell is drawn with the font,
// alignment and wrapping it was measured with.
void TGridPrintLayout::CellLook(int32_t ACol, int32_t ARow, TCellLook& Look)
{
  const bool Fixed = ACol < G.FixedCols() || ARow < G.FixedRows();
  TGridDrawState State = Fixed ? GridDrawBit(gdFixed) : 0;
  // GetVisualProperties needs places for the mirror colours and the gradient direction, but
  // printing does not use them: BuildColumnsRow runs each gradient from top to bottom.
  TColor Mirror = clNone, MirrorTo = clNone;
  TCellGradientDirection GD{};
  // The print fonts, where the settings ask for them, come with the look.
  G.GetVisualProperties(ACol, ARow, State, true, false, true, &Look.Brush, Look.ColorTo, Mirror, MirrorTo, &Look.Font,
                        Look.HAlign, Look.VAlign, Look.WordWrap, GD);
  G.GetCellWordWrap(G.RemapCol(ACol), ARow, Look.WordWrap);
}

String TGridPrintLayout::CellText(int32_t ACol, int32_t ARow, TTextType& Kind)
{
  const int32_t RCol = G.RemapCol(ACol);
  Kind = ttText;
  // A cell that HasDataCell reports prints no text of its own.
  if (G.HasDataCell(RCol, ARow))
    return String();
  const String Formatted = G.GetFormattedCell(RCol, ARow);
  const TTextType T = TextType(Formatted, true);
  // With mini-HTML switched off, tagged text is not ttHTML here and goes on to the plain path at
  // the end, tags included.
  if (G.EnableHTML() && T == ttHTML) {
    Kind = ttHTML;
    return Formatted;
  }
  // Rich text of a password cell is not returned as it is. It falls through to ShownCellText and
  // prints as plain text.
  bool Password = false;
  G.GetCellPassword(RCol, ARow, Password);
  if (T == ttRTF && !Password) {
    Kind = ttRTF;
    return Formatted;
  }
  return G.ShownCellText(RCol, ARow, Formatted);
}

THTMLDrawArgs TGridPrintLayout::HTMLArgs(bool MeasureOnly) const
{
  THTMLDrawArgs Args;
  Args.MeasureOnly = MeasureOnly;
  Args.Printing = true;
  Args.ScaleFactor = K;
  Args.Images = G.GridImages();
  Args.Pictures = G.PictureContainer();
  Args.PictureCache = G.PictureCache();
  Args.LinkColor = G.URLColor();
  return Args;
}

TPoint TGridPrintLayout::RichTextSize(int32_t ACol, const String& Rtf, TFont* Font)
{
  QTextDocument Doc;
  // PrintRichText lays the text out with the same width, the column's pixels plus 4, so the lines
  // break where they were measured to break.
  PrintRichLayout(Doc, Rtf, Font, G.ColWidths(ACol) + 4);
  const QSizeF Size = Doc.documentLayout()->documentSize();
  // idealWidth is the width the lines really use; the document's own width would be no less than
  // the width it was laid out in. Four pixels are added to the height before it is turned into
  // layout units.
  return TPoint{RoundInt32(Doc.idealWidth() * K), RoundInt32((Size.height() + 4) * K)};
}

void TGridPrintLayout::PrintRichText(int32_t ACol, const String& Rtf, TFont* Font, int32_t X, int32_t Y, int32_t Right,
                                     int32_t Bottom)
{
  QTextDocument Doc;
  PrintRichLayout(Doc, Rtf, Font, G.ColWidths(ACol) + 4);
  bool Fresh = false;
  QPainter* P = C->SharedPainter(this, Fresh);
  if (!P)
    return;
  // The layout is in screen pixels; the page counts tenths of a millimetre,
  // so the document is scaled by the screen factor and stays vector text.
  P->save();
  // The move comes before the scaling so that X and Y count in layout units. In the other order
  // they would be multiplied by K as well.
  P->translate(X, Dev(Y));
  P->scale(K, K);
  // The clip is given in the document's own pixels, so the layout distances are divided by K. With
  // Y = -100 and Bottom = -365 the height is 265 units, about 100 pixels at K = 2.65. A negative
  // size becomes 0.
  const QRectF Clip(0, 0, std::max(Right - X, 0) / K, std::max(Y - Bottom, 0) / K);
  Doc.drawContents(P, Clip);
  P->restore();
}

// TitleText takes precedence over the title lines. The lines are joined without a separator, so a
// tag may start in one line and end in a later one.
String TGridPrintLayout::HTMLTitle() const
{
  if (!PS.TitleText().isEmpty() || PS.TitleLines()->Count() == 0)
    return String();
  String Joined;
  for (int32_t I = 0; I < PS.TitleLines()->Count(); ++I)
    Joined += PS.TitleLines()->Strings(I);
  return TextType(Joined, true) == ttHTML ? Joined : String();
}

int32_t TGridPrintLayout::HTMLTitleHeight()
{
  const String Title = HTMLTitle();
  if (Title.isEmpty())
    return 0;
  TFont* Font = PrintPosIsTop(PS.Title()) ? PS.HeaderFont() : PS.FooterFont();
  Measure.Font()->Assign(Font);
  Measure.Font()->SetHeight(RoundInt32(Job.MapFontHeight(Font->Size()) * F));
  THTMLDrawResult Out;
  // The width equals the one BuildHeader draws the title in, from LeftSize to W - RightSize - 20,
  // so the height found here holds for the drawn block. W and F must be set before this is called.
  HTMLDrawEx(&Measure, Title, TRect{0, 0, std::max(W - PS.LeftSize() - PS.RightSize() - 20, 1), 65535}, HTMLArgs(true),
             Out);
  return Out.ExtentY;
}

// The room a cell's content needs in layout units. CalculateWidths uses X and GetRowHeight uses Y.
// The content decides the path: mini-HTML, rich text, or plain text that may be wrapped, split
// into lines or turned.
TPoint TGridPrintLayout::GetTextSize(int32_t ACol, int32_t ARow)
{
  const int32_t RCol = G.RemapCol(ACol);
  TCellLook Look;
  CellLook(ACol, ARow, Look);
  auto& [Font, Brush, ColorTo, HA, VA, Wrap] = Look;
  MapInto(&Measure, &Font);
  TTextType Kind = ttText;
  const String Text = CellText(ACol, ARow, Kind);
  TPoint Size{};
  if (Kind == ttHTML) {
    THTMLDrawResult Out;
    // With widths taken from the grid the block wraps at the column's width. Otherwise 65535
    // stands for "no limit" and the column grows to the text.
    const int32_t Width = PS.NoAutoSize() ? RoundInt32((G.ColWidths(ACol) + 4) * K) : 65535;
    HTMLDrawEx(&Measure, Text, TRect{0, 0, Width, 65535}, HTMLArgs(true), Out);
    // The block prints with its top at the cell's top, not s below it as
    // other texts do, so the gap the row adds above it is taken off here.
    Size = TPoint{Out.ExtentX, Out.ExtentY - RoundInt32(S * K)};
  } else if (Kind == ttRTF) {
    Size = RichTextSize(ACol, Text, &Font);
  } else {
    TPoint Graphic{};
    if (PS.PrintGraphics() && G.GetCellGraphic(RCol, ARow))
      Graphic = PrintGraphicSize(RCol, ARow);
    int32_t Angle = 0;
    const bool Rotated = G.IsRotated(RCol, ARow, Angle);
    // An empty cell is measured as if it held "gh", so an empty row still gets the height of a
    // line.
    const String Shown = Text.isEmpty() ? QStringLiteral("gh") : Text;
    const int32_t LineH = Measure.TextHeight(QStringLiteral("gh"));
    if (Wrap && PS.NoAutoSize() && !Rotated) {
      // Here the width is already known: with NoAutoSize, CalculateWidths sets the widths without
      // measuring, and only GetRowHeight comes this way afterwards. The text of a cell covered by
      // a merge to its left is not wrapped.
      const int32_t MaxW = G.CellSpan(ACol, ARow).X > 0 ? 65535 : Job.FMaxWidths[ACol];
      TRect Calc{0, 0, std::max(MaxW, 1), 0};
      Measure.DrawText(Shown, Calc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      Size = TPoint{Calc.Width(), Calc.Height()};
    } else {
      const std::vector<String> Lines = PrintTextLines(Shown, G.Multilinecells() || Wrap);
      int32_t Widest = 0;
      for (const String& L : Lines)
        Widest = std::max(Widest, Measure.TextWidth(PrintShownLine(G, L)));
      Size = TPoint{Widest + Graphic.X, LineH * int32_t(Lines.size())};
      if (Rotated) {
        // The size of the upright box around the turned text. A text of 300 by 50 units turned by
        // 45 degrees needs 300 * 0.707 + 50 * 0.707, cut to 247, in both directions; turned by 90
        // degrees it needs 50 by 300.
        const double A = Angle * M_PI / 180.0;
        const int32_t TextH = Size.Y;
        Size.X = int32_t(std::abs(std::cos(A) * Size.X) + std::abs(std::sin(A) * TextH));
        // Size.X already holds the turned width at this point, so the height is worked out from
        // Widest and the saved TextH.
        Size.Y = int32_t(std::abs(std::sin(A) * Widest) + std::abs(std::cos(A) * TextH));
      }
    }
    // A graphic that is larger than the text sets the size of the cell.
    Size.Y = std::max(Size.Y, Graphic.Y);
    Size.X = std::max(Size.X, Graphic.X);
  }
  // The event comes last and gets the finished size, whichever kind of text was measured.
  if (G.OnCustomCellSize)
    G.OnCustomCellSize(&G, &Measure, ACol, ARow, Size, true);
  return Size;
}

TPoint TGridPrintLayout::PrintGraphicSize(int32_t RCol, int32_t ARow)
{
  // The size is first asked for at scale 1 in screen pixels and multiplied by K only at the end,
  // since the result has to be in layout units.
  const TPoint Screen = G.GetCellGraphicSizeEx(&Measure, RCol, ARow, 0, 1.0);
  const TPoint P = G.GetPrintGraphicSize(RCol, ARow, Screen.X, Screen.Y, K);
  return TPoint{RoundInt32(P.X * K), RoundInt32(P.Y * K)};
}

void TGridPrintLayout::CalculateWidths()
{
  for (int32_t Col = R.Left; Col <= R.Right; ++Col)
    Job.FMaxWidths[Col] = 0;
  // Widths come from the grid: 64 pixels plus 4, times 254 / 96, give 180 units. No cell is
  // measured, and columns that are not selected stay at 0.
  if (PS.NoAutoSize()) {
    for (int32_t Col = R.Left; Col <= R.Right; ++Col)
      if (IsSelCol(Col))
        Job.FMaxWidths[Col] = RoundInt32((G.ColWidths(Col) + 4) * K);
    return;
  }
  // Repeated fixed rows above the range print on its pages too, so they take part in the widths.
  // Stopping at R.Top keeps a row from being listed twice when the range itself starts among the
  // fixed rows.
  std::vector<int32_t> Rows;
  if (PS.RepeatFixedRows())
    for (int32_t Row = 0; Row < std::min(G.FixedRows(), R.Top); ++Row)
      Rows.push_back(Row);
  for (int32_t Row = R.Top; Row <= R.Bottom; ++Row)
    Rows.push_back(Row);
  auto Measured = [&](int32_t Col) {
    int32_t Widest = 0;
    for (int32_t Row : Rows) {
      // A cell covered by a merge to its left has no text of its own to fit. The whole width of
      // the merged text counts for the first column of the merge.
      if (G.CellSpan(Col, Row).X > 0)
        continue;
      Widest = std::max(Widest, PS.UseFixedWidth() ? PS.FixedWidth() : GetTextSize(Col, Row).X);
    }
    return Widest;
  };
  for (int32_t Col = R.Left; Col <= R.Right; ++Col)
    if (IsSelCol(Col))
      Job.FMaxWidths[Col] = Measured(Col);
  // Repeated fixed columns print left of every column page, also when the
  // range starts beyond them.
  if (PS.RepeatFixedCols())
    for (int32_t Col = 0; Col < std::min(G.FixedCols(), R.Left); ++Col)
      Job.FMaxWidths[Col] = Measured(Col);
}

// The height of a row's content without the gaps BuildColumnsRow adds. It is sought in the heights
// kept from the counting run, then in the last answer, and only then worked out.
int32_t TGridPrintLayout::GetRowHeight(int32_t ARow)
{
  // The stored heights are read only after a counting run has filled them, so the rows break on
  // the printed pages where they broke in the count. A stored 0 means the row was not measured.
  if (Job.FUseCacheRowHeights && ARow < int32_t(Job.FCacheRowHeights.size()) && Job.FCacheRowHeights[ARow] > 0)
    return Job.FCacheRowHeights[ARow];
  if (ARow == LastRowAsked)
    return LastHeight;
  // A height of 20 pixels at 96 per inch gives 53 + 4 = 57 units. This result is neither stored
  // nor passed to OnPrintSetRowHeight.
  if (PS.NoAutoSizeRow())
    return RoundInt32(G.RowHeights(ARow) * K) + 4;
  int32_t Height = 0;
  if (PS.UseFixedHeight()) {
    Height = PS.FixedHeight();
  } else {
    // Run also calls this with the factor at 1, so F is put in for the measuring and the caller's
    // factor comes back afterwards.
    const double Old = Job.FFontscalefactor;
    Job.FFontscalefactor = F;
    int32_t Last = 0;
    // Every column of the range is measured, not only those of the current page. A row is
    // therefore equally high on each strip of columns and the strips fit together.
    for (int32_t Col = R.Left; Col <= R.Right; ++Col) {
      if (G.CellSpan(Col, ARow).Y > 0)
        continue;
      Last = GetTextSize(Col, ARow).Y;
      Height = std::max(Height, Last);
    }
    Job.FFontscalefactor = Old;
    if (Height == 0)
      Height = Last;
    // An eighth is added as space between lines: a height of 48 becomes 54.
    Height += Height / 8;
  }
  // The event runs before the height is stored, so a height set by the application is the one
  // later calls return.
  if (G.OnPrintSetRowHeight)
    G.OnPrintSetRowHeight(&G, ARow, Height);
  LastRowAsked = ARow;
  LastHeight = Height;
  if (ARow >= int32_t(Job.FCacheRowHeights.size()))
    Job.FCacheRowHeights.resize(ARow + 1, 0);
  Job.FCacheRowHeights[ARow] = Height;
  return Height;
}

// Each column counts with its spacing Cs. With OnlySelected false, columns that are not selected
// still add their Cs.
int32_t TGridPrintLayout::SumWidths(bool OnlySelected) const
{
  int32_t T = 0;
  for (int32_t Col = R.Left; Col <= R.Right; ++Col)
    if (!OnlySelected || IsSelCol(Col))
      T += Job.FMaxWidths[Col] + Cs;
  return T;
}

// Draws the cells of one row from FromCol to ToCol with the top at Y, and returns how far down the
// next row starts. The height is returned also when nothing is drawn, which is how counting runs
// and pages outside the range keep their place.
int32_t TGridPrintLayout::BuildColumnsRow(int32_t Y, int32_t FromCol, int32_t ToCol, int32_t ARow)
{
  // When the row heights come from the grid, the row's fonts are not scaled to the page. The
  // factor is shared through Job, so every way out of this method sets it back to 1.
  Job.FFontscalefactor = PS.NoAutoSizeRow() ? 1.0 : F;
  const int32_t Rh = GetRowHeight(ARow);
  const int32_t Result = 2 * S + Rh + PS.RowSpacing();
  // Drawing is tested first because the page range means nothing yet in a counting run.
  if (!Drawing() || !PageInRange(M + 1)) {
    Job.FFontscalefactor = 1.0;
    return Result;
  }
  const int32_t PageRight = Job.FIndents[LCol + 1];
  TFont SavedFont;
  SavedFont.Assign(C->Font());
  for (int32_t Col = FromCol; Col <= ToCol; ++Col) {
    if (!IsSelCol(Col))
      continue;
    const int32_t RCol = G.RemapCol(Col);
    // The point size of the cell's print font, for the drawing event.
    int32_t PrintFontSize = SavedFont.Size();
    // Ext holds how many further columns and rows the cell covers, 0 for a plain cell, hence the
    // inclusive loop and the Ext.Y + 1 below. The size test stops a merge at the end of the width
    // list.
    const TPoint Ext = G.CellExt(Col, ARow);
    int32_t J = 0;
    for (int32_t I = 0; I <= Ext.X && Col + I < int32_t(Job.FMaxWidths.size()); ++I)
      J += Job.FMaxWidths[Col + I] + Cs;
    // A merged cell counts each of its rows as high as the first: with Result = 60 and one further
    // row, L is 120.
    const int32_t L = PS.NoAutoSizeRow() && Ext.Y > 0
                          ? (Ext.Y + 1) * (RoundInt32(G.RowHeights(ARow) * K) + 2 * S + PS.RowSpacing() - 4)
                          : Result * (Ext.Y + 1);
    const int32_t Left = Job.FIndents[Col], Right = Left + J, Top = Y, Bottom = Y - L;

    // The cell draws only these sides. pbAround ends in the default branch with none, because its
    // frame comes from DrawBorderAround.
    TCellBorders Borders = 0;
    switch (PS.Borders()) {
    case pbSingle:
    case pbDouble:
      Borders = 0x0F;
      break;
    case pbHorizontal:
    case pbAroundHorizontal:
      Borders = (1u << cbTop) | (1u << cbBottom);
      break;
    case pbVertical:
    case pbAroundVertical:
      Borders = (1u << cbLeft) | (1u << cbRight);
      break;
    default:
      break;
    }
    // The pen is built anew for each cell from the print settings, so whatever GetCellPrintBorder
    // changes through the pointer ends with that cell.
    TPen BorderPen;
    BorderPen.SetWidth(1);
    BorderPen.SetColor(PS.BorderColor());
    BorderPen.SetStyle(PS.BorderStyle());
    G.GetCellPrintBorder(RCol, ARow, &BorderPen, Borders);
    // Only the base cell of a merge prints content and borders. The cells it covers still reach
    // OnCustomCellDraw.
    const bool Base = G.IsBaseCell(Col, ARow);

    if (Base) {
      TCellLook Look;
      CellLook(Col, ARow, Look);
      auto& [Font, Brush, ColorTo, HA, VA, Wrap] = Look;
      MapInto(C, &Font);
      PrintFontSize = Font.Size();
      C->SetTextColor(Font.Color());
      TTextType Kind = ttText;
      const String Text = CellText(Col, ARow, Kind);

      // Background, kept clear of the borders the cell lacks.
      const int32_t PenW = BorderPen.Width();
      const TRect Back = DevRect(Left + ((Borders & (1u << cbLeft)) ? 0 : 2 * PenW),
                                 Top - ((Borders & (1u << cbTop)) ? 0 : 2 * PenW), Right, Bottom);
      const bool Shaded = Brush.Color() != clNone && Brush.Style() != bsClear;
      if (Shaded) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Brush.Color());
        // A gradient runs top to bottom from the brush colour, as on screen.
        if (ColorTo != clNone)
          DrawGradient(C, Brush.Color(), ColorTo, 64, Back, false);
        else
          C->FillRect(Back);
      }

      // The line height with an eighth added: a text height of 40 and a row spacing of 8 give 48 +
      // 6 = 54.
      int32_t Lh = C->TextHeight(QStringLiteral("gh")) + PS.RowSpacing();
      Lh += Lh / 8;
      // Half the width of a "g" is the margin kept between the text and the sides of the cell.
      const int32_t Gw = C->TextWidth(QStringLiteral("g")) / 2;
      int32_t TextLeft = Left, TextRight = Right;
      // The text's top and bottom edges: a graphic above or under the text
      // takes its height from them.
      int32_t TextTop = Top, TextBottom = Bottom;
      TCellGraphic* Graphic = G.GetCellGraphic(RCol, ARow);
      int32_t Angle = 0;
      const bool Rotated = G.IsRotated(RCol, ARow, Angle);
      bool ShowText = true;
      TPoint GraphicSize{};
      // A rotated cell's record prints its comment marker here; its text
      // is the text step's.
      const bool PrintsGraphic = PS.PrintGraphics() && Graphic && (Graphic->CellType() != ctNone || PS.PrintComments());
      if (PrintsGraphic) {
        GraphicSize = PrintGraphicSize(RCol, ARow);
        // A graphic beside the text narrows the text's space from its own side. On the left, one
        // screen pixel, RoundInt32(K), stays free between the two. Other horizontal placements
        // leave the space as it is.
        const TCellHAlign GA = Graphic->CellHAlign();
        if (GA == haLeft || GA == haBeforeText)
          TextLeft += GraphicSize.X + RoundInt32(K);
        else if (GA == haRight || GA == haAfterText)
          TextRight -= GraphicSize.X;
        // Since y falls down the page, room for a graphic above is taken by lowering TextTop, and
        // room for one below by raising TextBottom.
        if (Graphic->CellVAlign() == vaAboveText)
          TextTop -= GraphicSize.Y;
        else if (Graphic->CellVAlign() == vaUnderText)
          TextBottom += GraphicSize.Y;
        ShowText = Graphic->CellType() != ctRadio;
      }

      // A line's rectangle ends a row and its spacing below the top, for
      // each row of a merged cell.
      int32_t OneLineBottom = Top - (Ext.Y + 1) * (Result + PS.RowSpacing());
      // The larger y is the higher position, so the maximum keeps a single or turned line above a
      // graphic that stands under the text.
      if (TextBottom != Bottom)
        OneLineBottom = std::max(OneLineBottom, TextBottom);
      // Without the transparent mode and the clear brush the text would paint its own background
      // over the shading or gradient just drawn.
      C->SetBkMode(TRANSPARENT);
      C->Brush()->SetStyle(bsClear);
      if (ShowText && !Text.isEmpty()) {
        const uint32_t HFlag = HA == taRightJustify ? DT_RIGHT : HA == taCenter ? DT_CENTER : DT_LEFT;
        if (Kind == ttHTML) {
          THTMLDrawResult Out;
          HTMLDrawEx(C, Text,
                     DevRect(TextLeft, TextTop, TextRight - Gw - RoundInt32(2 * K), TextBottom + RoundInt32(S * K)),
                     HTMLArgs(false), Out);
        } else if (Kind == ttRTF) {
          PrintRichText(Col, Text, &Font, TextLeft + 4, TextTop - S, TextRight, TextBottom);
        } else if (Rotated) {
          // Over the cell's rows and its merged rows, half a "g" more above
          // and below.
          PrintTurnedText(Text, Angle, HA, VA, G.Multilinecells() || Wrap, Lh,
                          DevRect(TextLeft, TextTop + Gw, TextRight, OneLineBottom - Gw));
        } else if (Wrap && PS.NoAutoSize()) {
          // The text wraps at the page's last column even when a merged cell reaches past it. The
          // Gw margin is left out only on the side opposite to the alignment.
          TRect Area = DevRect(TextLeft + 2 + (HA == taRightJustify ? 0 : Gw), TextTop - S,
                               std::min(TextRight, PageRight) - (HA == taLeftJustify ? 0 : Gw), TextBottom);
          C->DrawText(Text, Area, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL | HFlag);
        } else {
          const std::vector<String> Lines = PrintTextLines(Text, G.Multilinecells() || Wrap);
          if (Lines.size() <= 1) {
            const uint32_t VFlag = VA == vtaBottom ? DT_BOTTOM : VA == vtaCenter ? DT_VCENTER : DT_TOP;
            // A single line is aligned by DrawText itself in both directions, so no width or
            // offset is computed for it.
            TRect Area = DevRect(TextLeft + Gw, TextTop - S, TextRight - Gw, OneLineBottom);
            const uint32_t Ellipsis = G.EnhTextSize() && PS.NoAutoSize() ? DT_END_ELLIPSIS : 0;
            // A line that may end in an ellipsis keeps the cell's text
            // offset, as on screen.
            if (Ellipsis)
              Area = TRect{Area.Left + G.XYOffset().X, Area.Top + G.XYOffset().Y, Area.Right + G.XYOffset().X,
                           Area.Bottom + G.XYOffset().Y};
            C->DrawText(PrintShownLine(G, Lines.front()), Area, DT_SINGLELINE | DT_NOPREFIX | HFlag | VFlag | Ellipsis);
          } else {
            const int32_t Step = Lh - PS.RowSpacing();
            const int32_t Block = Step * int32_t(Lines.size());
            // The block is placed by hand because its lines are drawn one at a time. With Result =
            // 120 and Block = 80 a centred block starts 20 units down and a bottom one 40. In a
            // cell merged over rows it starts at the top.
            const int32_t V = Ext.Y > 0         ? 0
                              : VA == vtaCenter ? (Result - Block) / 2
                              : VA == vtaBottom ? Result - Block
                                                : 0;
            // A block higher than the row gives a negative V; it then starts at the top and does
            // not rise into the row above.
            int32_t LineTop = TextTop - std::max(V, 0) - S;
            for (const String& Line : Lines) {
              const int32_t LW = C->TextWidth(Line);
              // The offset for right and centred lines is computed from the line's width, which is
              // why the line is then drawn with DT_LEFT.
              const int32_t X = G.XYOffset().X + (HA == taRightJustify ? TextRight - Gw - LW
                                                  : HA == taCenter     ? TextLeft + (TextRight - TextLeft - LW) / 2
                                                                       : TextLeft + Gw);
              TRect Area = DevRect(X, LineTop, TextRight, LineTop - Step);
              C->DrawText(Line, Area, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
              LineTop -= Step;
            }
          }
        }
      }

      if (PrintsGraphic) {
        C->Brush()->SetStyle(bsSolid);
        // The controls' pixel measures become tenths of a millimetre.
        const double OldScale = G.FDPIScale;
        G.FDPIScale = K;
        G.FPrintingGraphics = true;
        G.FPrintShadeFrom = Shaded ? Brush.Color() : clWhite;
        // The two shade colours tell the graphic what it stands on: white without shading, the
        // same colour twice for a plain fill, different ones for a gradient.
        G.FPrintShadeTo = !Shaded ? clWhite : ColorTo != clNone ? ColorTo : Brush.Color();
        const auto Back = qScopeGuard([&] {
          G.FDPIScale = OldScale;
          G.FPrintingGraphics = false;
        });
        // The text width is taken here with the cell's font still in C, so the saved font must not
        // come back before this call.
        G.DrawCellGraphic(C, Graphic, Col, RCol, ARow, DevRect(Left, Top - S, Right, Bottom), C->TextWidth(Text), VA, 0,
                          GraphicSize.X, GraphicSize.Y);
      }
      C->Font()->Assign(&SavedFont);
      C->Brush()->SetStyle(bsClear);
    }

    // The event comes after the content and before the borders, so borders stay visible over what
    // the application draws. The rectangle is one row high also for a cell merged over rows.
    if (G.OnCustomCellDraw)
      CustomCellDraw(RCol, ARow, Left, Top, Right, Top - Result, PrintFontSize);

    if (!Base)
      continue;
    int32_t BBottom = Y - L, BRight = Left + J;
    TCellBorders Drawn = Borders;
    // A merged cell that would reach below the page ends after this row and loses its bottom line.
    // With H = -2970, Fs = 0, Y = -2900, L = 120 and Result = 60 the sides stop at -2960, not at
    // -3020.
    if (BBottom < H + Fs) {
      BBottom = Y - Result;
      Drawn &= ~(1u << cbBottom);
    }
    // Beyond the page the border ends at the page's last column.
    if (BRight > W)
      BRight = PageRight;
    C->Pen()->SetWidth(BorderPen.Width());
    C->Pen()->SetColor(BorderPen.Color());
    C->Pen()->SetStyle(BorderPen.Style());
    const int32_t PW = BorderPen.Width();
    if (Drawn & (1u << cbLeft)) {
      // The left line stands one pen width outside the cell, except in the first column, where it
      // stays on the starting indent.
      const int32_t X = Col == FromCol ? Left : Left - PW;
      C->MoveTo(X, Dev(Y));
      C->LineTo(X, Dev(BBottom));
    }
    if (Drawn & (1u << cbRight)) {
      C->MoveTo(BRight, Dev(Y));
      C->LineTo(BRight, Dev(BBottom));
    }
    if (Drawn & (1u << cbTop)) {
      C->MoveTo(Left, Dev(Y));
      C->LineTo(BRight, Dev(Y));
    }
    if (Drawn & (1u << cbBottom)) {
      C->MoveTo(Left, Dev(BBottom));
      C->LineTo(BRight, Dev(BBottom));
    }
  }
  Job.FFontscalefactor = 1.0;
  return Result;
}

// Upright text prints every line, each one text height further right; at
// any other angle the first line prints. A printer whose driver turns
// landscape pages by 90 degrees itself gets the text turned the other way,
// when the grid asks to follow the driver.
void TGridPrintLayout::PrintTurnedText(const String& Text, int32_t Angle, TAlignment HA, TVAlignment VA, bool MultiLine,
                                       int32_t Lh, const TRect& Area)
{
  std::vector<String> Lines = PrintTextLines(Text, MultiLine);
  int32_t Widest = 0;
  for (const String& Line : Lines)
    Widest = std::max(Widest, C->TextWidth(Line));
  if (std::abs(Angle) != 90)
    Lines.resize(1);
  TRect At = Area;
  TZurEvoderOzod::PositionTurnedText(At, HA, VA, TPoint{Widest, Lh}, Angle);
  // The lines after the first would stand beyond a right-aligned or
  // centred cell and be cut off: the block moves left as a whole.
  const int32_t Th = C->TextHeight(QStringLiteral("gh"));
  // Three lines with a text height of 40 give More = 80: a right-aligned block moves left by 80, a
  // centred one by 40. A single line gives 0 and stays.
  const int32_t More = Th * (int32_t(Lines.size()) - 1);
  At.Left -= HA == taRightJustify ? More : HA == taCenter ? More / 2 : 0;
  const bool DriverTurn = Method == prPrint && G.PrinterDriverFix() && GetPrinterOrientation() != 270;
  const int32_t SavedOrientation = C->Font()->Orientation();
  // Orientation counts in tenths of a degree, so 90 degrees becomes 900.
  C->Font()->SetOrientation((DriverTurn ? -Angle : Angle) * 10);
  const int32_t Align = C->SetTextAlign(TA_LEFT | TA_TOP);
  // The cell's area is intersected with the clip already set, so turned text leaves neither of
  // them. The old clip is put back afterwards, or the clip is removed when there was none.
  TRegion Old;
  const bool HadClip = C->GetClipRgn(Old);
  const TRegion Clip = TRegion::FromRect(Area);
  C->ExtSelectClipRgn(&Clip, RGN_AND);
  for (size_t I = 0; I < Lines.size(); ++I)
    C->TextOut(At.Left + Th * int32_t(I), At.Top, PrintShownLine(G, Lines[I]));
  C->SelectClipRgn(HadClip ? &Old : nullptr);
  C->SetTextAlign(Align);
  C->Font()->SetOrientation(SavedOrientation);
}

// The application draws a printed cell as it draws one on screen: in device
// pixels, with the cell's print font at its point size; the page's metric
// mode comes back afterwards.
void TGridPrintLayout::CustomCellDraw(int32_t RCol, int32_t ARow, int32_t Left, int32_t Top, int32_t Right,
                                      int32_t Bottom, int32_t FontSize)
{
  // On a preview or a caller's canvas the metric mode starts at the corner of FPrevRect, which has
  // to be added in device pixels. On the printer the origin is 0.
  const bool Offset = !OutIsPrinter() && (Method == prPrint || Method == prPreview);
  const int32_t OrgX = Offset ? Job.FPrevRect.Left : 0, OrgY = Offset ? Job.FPrevRect.Top : 0;
  // Device pixels per layout unit: at 300 dots per inch 300 / 254 is about 1.18, so a Left of 508
  // becomes 600.
  const double FX = CanvasDpiX(C) / 254.0, FY = CanvasDpiY(C) / 254.0;
  const TRect Device{OrgX + RoundInt32(Left * FX), OrgY + RoundInt32(Dev(Top) * FY), OrgX + RoundInt32(Right * FX),
                     OrgY + RoundInt32(Dev(Bottom) * FY)};
  TFont Saved;
  Saved.Assign(C->Font());
  SetMapMode(C, MM_TEXT);
  // The metric mode and the font return also when the application's handler throws. Without that
  // the rest of the page would be laid out in device pixels.
  const auto Back = qScopeGuard([&] {
    SetMetricMapMode(C, OrgX, OrgY);
    C->Font()->Assign(&Saved);
  });
  C->Font()->SetSize(FontSize);
  G.OnCustomCellDraw(&G, C, RCol, ARow, 0, Device, true);
}

// A row: the repeated fixed columns first, then the columns of the page.
int32_t TGridPrintLayout::PrintRow(int32_t Y, int32_t ARow)
{
  int32_t Height = 0;
  if (RepeatCols)
    Height = BuildColumnsRow(Y, 0, G.FixedCols() - 1, ARow);
  // Both parts are the same row and stand side by side, so the row takes the larger of the two
  // heights, not their sum.
  return std::max(Height, BuildColumnsRow(Y, KCol, LCol, ARow));
}

String TGridPrintLayout::PagNumStr()
{
  String Page;
  // With several strips the number reads row page, then strip: the second page down in the third
  // strip is "2-3".
  if (SeveralColPages) {
    Page = IntToStr(RowPage + 1) + u'-' + IntToStr(ColPage);
  } else {
    Page = IntToStr(M + 1 + PS.PageNumberOffset());
    // With a separator of "/" and five pages the first page shows "1/5", offsets being 0. The
    // total is left out for a single page and when the pages were not counted.
    if (!PS.PageNumSep().isEmpty() && Pages > 1 && Pages != PrintUncountedPages)
      Page += PS.PageNumSep() + IntToStr(Pages + PS.MaxPagesOffset());
  }
  G.DoGetPrintPageNum(M + 1, ColPage, Page);
  return Page;
}

void TGridPrintLayout::BuildHeader()
{
  if (!Drawing() || !PageInRange(M + 1))
    return;
  // Indexed by TPrintPosition, so items that share a position end up in one text.
  String Texts[7];
  auto Join = [&](TPrintPosition P, const String& Item, bool WithBlank) {
    if (P == ppNone)
      return;
    // At a left position each new item goes in front, elsewhere behind. Time, date, page number
    // and title thus read in this order at the right or centre, and in reverse at the left, where
    // the title stands outermost.
    String& T = Texts[P];
    if (!WithBlank)
      T = PrintPosIsLeft(P) ? PrintAppendWithSpace(Item, T) : PrintAppendWithSpace(T, Item);
    else
      T = PrintPosIsLeft(P) ? Item + u' ' + T : T + u' ' + Item;
  };
  Join(PS.Time(), FormatDateTime(QStringLiteral("hh:nn"), Now()), true);
  Join(PS.Date(), FormatDateTime(PS.DateFormat(), Now()), true);
  Join(PS.PageNr(), PS.PagePrefix() + u' ' + PagNumStr() + u' ' + PS.PageSuffix(), true);
  const TStringList* TL = PS.TitleLines();
  const String HTitle = HTMLTitle();
  // Only the first title line joins the shared text. The further lines are drawn below it once
  // that text is placed.
  const String Title = !PS.TitleText().isEmpty() ? PS.TitleText() : TL->Count() > 0 ? TL->Strings(0) : String();
  if (HTitle.isEmpty())
    Join(PS.Title(), Title, false);

  // The width is measured with the font now in C, so the header or footer font must be set before
  // a text is placed. Texts at the right stay 20 units, or 2 mm, off the right margin.
  auto Place = [&](TPrintPosition P, const String& T) {
    const int32_t TW = C->TextWidth(T);
    if (P == ppTopLeft || P == ppBottomLeft)
      return PS.LeftSize();
    if (P == ppTopRight || P == ppBottomRight)
      return W - TW - PS.RightSize() - 20;
    return (W - TW) / 2;
  };
  C->SetBkMode(TRANSPARENT);
  C->Brush()->SetStyle(bsClear);
  for (int Top = 0; Top < 2; ++Top) {
    TFont* Font = Top == 0 ? PS.HeaderFont() : PS.FooterFont();
    C->Font()->Assign(Font);
    C->Font()->SetHeight(RoundInt32(Job.MapFontHeight(Font->Size()) * F));
    C->SetTextColor(Font->Color());
    const int32_t LineH = Top == 0 ? Th : Tf;
    // The top text starts at the header margin. The bottom text starts above the lower edge: with
    // H = -2970, Tf = 40, S = 5 and Fs = 0 it is at -2925, inside the bottom zone.
    const int32_t Y = Top == 0 ? -Hs : H + Tf + S + Fs;
    for (int P = ppTopLeft; P <= ppBottomCenter; ++P) {
      const auto Pos = TPrintPosition(P);
      // Joined texts can consist of blanks alone, so the trimmed text decides whether there is
      // anything to draw.
      if ((Top == 0) != PrintPosIsTop(Pos) || Texts[P].trimmed().isEmpty())
        continue;
      C->TextOut(Place(Pos, Texts[P]), Dev(Y), Texts[P]);
      if (Pos == PS.Title() && PS.TitleText().isEmpty() && HTitle.isEmpty())
        for (int32_t I = 1; I < TL->Count(); ++I)
          C->TextOut(Place(Pos, TL->Strings(I)), Dev(Y - I * LineH), TL->Strings(I));
    }
    if (!HTitle.isEmpty() && (Top == 0) == PrintPosIsTop(PS.Title())) {
      const int32_t Right = W - PS.RightSize() - 20;
      THTMLDrawResult Out;
      if (Top == 0)
        HTMLDrawEx(C, HTitle, DevRect(PS.LeftSize(), -Hs, Right, -Hs - HTMLTitleHeight()), HTMLArgs(false), Out);
      else
        HTMLDrawEx(C, HTitle, DevRect(PS.LeftSize(), H + Fs, Right, H), HTMLArgs(false), Out);
    }
  }
}

void TGridPrintLayout::DrawBorderAround(int32_t FromCol, int32_t ToCol, int32_t Y)
{
  if (!Drawing() || !PageInRange(M + 1))
    return;
  // With repeated fixed columns the frame starts at the first of them, not at the page's own first
  // column.
  const int32_t X1 = RepeatCols ? Job.FIndents[0] : Job.FIndents[FromCol];
  const int32_t X2 = Job.FIndents[ToCol + 1];
  const int32_t Top = -TopZone - RoundInt32(PS.TitleSpacing() * F);
  const int32_t Bottom = Y + S / 2;
  const TPrintBorders B = PS.Borders();
  // BorderColor is the cells' own; the frame is the page's black pen.
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetStyle(PS.BorderStyle());
  C->Pen()->SetWidth(B == pbDouble ? 10 : 2);
  C->Brush()->SetStyle(bsClear);
  if (B == pbAround || B == pbAroundVertical || B == pbAroundHorizontal)
    C->Rectangle(X1, Dev(Top), X2, Dev(Bottom));
  if (B == pbDouble || B == pbHorizontal || B == pbAroundHorizontal) {
    C->MoveTo(X1, Dev(Bottom));
    C->LineTo(X2, Dev(Bottom));
  }
  // The repeated fixed columns get vertical lines over the full height of the table, from the
  // header zone down to its lower edge.
  if ((B == pbDouble || B == pbVertical || B == pbAroundVertical) && RepeatCols)
    for (int32_t Col = 0; Col < G.FixedCols(); ++Col) {
      C->MoveTo(Job.FIndents[Col], Dev(Top));
      C->LineTo(Job.FIndents[Col], Dev(Bottom));
    }
}

void TGridPrintLayout::StartNewPage()
{
  // Called before M is raised, so M + 2 is the number of the page about to start. A page outside
  // the range gets no sheet.
  if (!PageInRange(M + 2))
    return;
  // BeginDoc already supplies the first sheet. When pages 3 to 5 are printed, going from page 2 to
  // 3 calls no NewPage, so page 3 lands on that first sheet.
  if (OutIsPrinter() && M + 1 >= Job.FPrintPageFrom) {
    Printer()->NewPage();
    C = Printer()->Canvas();
  }
  // Each page sets the metric mode again, since the drawing of the coming page counts on it.
  if (Method == prPrint || Method == prPreview)
    SetMetricMapMode(C, Method == prPreview ? Job.FPrevRect.Left : 0, Method == prPreview ? Job.FPrevRect.Top : 0);
  if (Drawing() && G.OnPrintPage)
    G.OnPrintPage(&G, C, M + 2, W, H);
}

void TGridPrintLayout::ComputeZones()
{
  const bool AnyTop =
      PrintPosIsTop(PS.Time()) || PrintPosIsTop(PS.Date()) || PrintPosIsTop(PS.PageNr()) || PrintPosIsTop(PS.Title());
  const bool AnyBottom = PrintPosIsBottom(PS.Time()) || PrintPosIsBottom(PS.Date()) || PrintPosIsBottom(PS.PageNr()) ||
                         PrintPosIsBottom(PS.Title());
  // A mini-HTML title is one block of its own height, below the top line;
  // every page and the counting run reserve it alike, so that the pages
  // counted are the pages printed.
  const int32_t HTMLTitleH = HTMLTitleHeight();
  const int32_t ExtraLines =
      PS.TitleText().isEmpty() && HTMLTitleH == 0 ? std::max(PS.TitleLines()->Count() - 1, 0) : 0;
  const int32_t TitleTop = PrintPosIsTop(PS.Title()) ? (HTMLTitleH > 0 ? HTMLTitleH + Hs : ExtraLines * Th) : 0;
  // With S = 5, Th = 40, Hs = 50 and a plain title of three lines the zone is 5 + 40 + 50 + 2 * 40
  // = 175. With nothing at the top only the header margin is kept.
  TopZone = AnyTop ? S + Th + Hs + TitleTop : Hs;
  // The two line heights and gaps here match the place BuildHeader gives the bottom text, so rows
  // end above it. Room for a footer line stays free even with nothing to print there.
  BottomZone = AnyBottom ? 2 * (S + Tf) + Fs + (PrintPosIsBottom(PS.Title()) ? ExtraLines * Tf : 0) : S + Tf + Fs;
}

// Lays out the range and returns the number of pages. The steps depend on each other: page size,
// column widths, fit factor, then strips of columns, and within each strip its rows. Pages
// therefore run down first, then across.
int32_t TGridPrintLayout::Run()
{
  R = Job.FPrintRect;
  R.Left = std::max(R.Left, 0);
  R.Top = std::max(R.Top, 0);
  R.Right = std::min(R.Right, G.ColCount() - 1);
  R.Bottom = std::min(R.Bottom, G.RowCount() - 1);
  // One entry more than there are columns, because FIndents[Col + 1] is the right edge of column
  // Col and must exist for the last one too.
  const size_t NCols = size_t(std::max(G.ColCount(), 0)) + 1;
  Job.FIndents.assign(NCols, 0);
  Job.FMaxWidths.assign(NCols, 0);
  // An empty range gives 0 pages but still reports OnPrintDone.
  if (R.Right < R.Left || R.Bottom < R.Top) {
    if (G.OnPrintDone)
      G.OnPrintDone(&G);
    return 0;
  }
  const int32_t DpiX = CanvasDpiX(C), DpiY = CanvasDpiY(C);
  S2P = double(DpiX) / ScreenPixelsPerInch;
  Job.FFontscalefactor = 1.0;

  // The measures of the texts around the table.
  auto HeightOf = [&](TFont* Font) {
    Measure.Font()->Assign(Font);
    Measure.Font()->SetHeight(Job.MapFontHeight(Font->Size()));
    return Measure.TextHeight(QStringLiteral("gh"));
  };
  Th = HeightOf(PS.HeaderFont());
  Tf = HeightOf(PS.FooterFont());
  Gh = HeightOf(G.Font());
  Measure.Font()->Assign(G.Font());
  S = Measure.TextHeight(QStringLiteral("gh")) / 8;

  switch (Method) {
  case prPrint:
    if (OutIsPrinter()) {
      // 2480 device pixels at 300 per inch become 2100 units, the 210 mm of an A4 page. H is made
      // negative to match y running downward.
      W = RoundInt32(C->DeviceWidth() * 254.0 / DpiX);
      H = -RoundInt32(C->DeviceHeight() * 254.0 / DpiY);
    } else {
      W = RoundInt32(Job.FPrevRect.Width() * 254.0 / DpiX);
      H = -RoundInt32(Job.FPrevRect.Height() * 254.0 / DpiY);
    }
    break;
  case prCalcPrint:
    // PrintRect has already set FPrevRect in tenths of a millimetre for the count, so no
    // resolution enters here.
    W = Job.FPrevRect.Width();
    H = -Job.FPrevRect.Bottom - Job.FPrevRect.Top;
    break;
  default:
    W = RoundInt32(Job.FPrevRect.Width() * 254.0 / DpiX);
    H = -RoundInt32(Job.FPrevRect.Height() * 254.0 / DpiY);
    break;
  }
  Job.FPrintPageRect = TRect{0, 0, W, H};
  Cs = PS.UseFixedWidth() ? 0 : PS.ColumnSpacing() + 20;
  F = 1.0;

  CalculateWidths();
  int32_t T = SumWidths(true);

  if (PS.FitToPage() != fpNever) {
    const int32_t N = R.Right - R.Left + 1;
    // If all widths are 0, T consists of spacing alone and the division below would be by zero.
    if (T != N * Cs) {
      // The spacing is not scaled, so it is taken off both sides. With W = 2100, margins of 100
      // each, five columns, Cs = 20 and T = 2500 the factor is 1800 / 2400 = 0.75.
      F = double(W - PS.RightSize() - PS.LeftSize() - N * Cs) / double(T - N * Cs);
      if (PS.FitToPage() == fpShrink && F > 1)
        F = 1;
      if (PS.FitToPage() == fpGrow && F < 1)
        F = 1;
      // The application sees the factor before it is used and can refuse it through Allow, which
      // leaves the size at 1.
      if (PS.FitToPage() == fpCustom && F != 1 && G.OnFitToPage) {
        bool Allow = true;
        G.OnFitToPage(&G, F, Allow);
        if (!Allow)
          F = 1;
      }
      if (F != 1) {
        // All columns are scaled, also repeated fixed ones outside the range. Cutting to whole
        // units keeps the sum from passing the room that was computed.
        for (int32_t Col = 0; Col < int32_t(Job.FMaxWidths.size()); ++Col)
          Job.FMaxWidths[Col] = int32_t(Job.FMaxWidths[Col] * F);
        T = SumWidths(false);
        Th = RoundInt32(Th * F);
      }
    }
  }
  // Asked after the fitting, so widths set by the application are not scaled again. If they make
  // the table too wide, the columns go on to a further strip.
  if (G.OnPrintSetColumnWidth) {
    for (int32_t Col = R.Left; Col <= R.Right; ++Col)
      G.OnPrintSetColumnWidth(&G, Col, Job.FMaxWidths[Col]);
    T = SumWidths(true);
  }
  (void)T;

  KCol = LCol = R.Left;
  M = 0;
  ColPage = 0;
  int32_t LastBreakRow = -1;
  bool Stop = false;
  const TGridExportState State =
      R.Top != G.FixedRows() || R.Bottom != G.RowCount() - G.FixedFooters() - 1 ? esExportSelRow : esExportNewRow;
  Hs = PS.ScaleHeader() ? RoundInt32(PS.HeaderSize() * F) : PS.HeaderSize();
  Fs = PS.ScaleFooter() ? RoundInt32(PS.FooterSize() * F) : PS.FooterSize();
  const int32_t Limit = W - PS.RightSize();

  while (LCol <= R.Right && !Stop) {
    ++ColPage;
    RowPage = 0;
    // In the first strip the fixed columns are repeated only when the range starts beyond them;
    // otherwise they would print twice side by side.
    RepeatCols = G.FixedCols() > 0 && PS.RepeatFixedCols() && (ColPage > 1 || R.Left > G.FixedCols() - 1);
    int32_t Fixed = 0;
    if (RepeatCols)
      for (int32_t Col = 0; Col < G.FixedCols(); ++Col)
        Fixed += Job.FMaxWidths[Col] + Cs;

    int32_t Width = Fixed;
    bool Overflow = false;
    // Takes columns while they fit. With a limit of 2000 and columns of 820 the widths run 820,
    // 1640, 2460; the third overflows, so the strip steps back to two columns and a width of 1640.
    while (Width <= Limit && LCol <= R.Right) {
      Width += IsSelCol(LCol) ? Job.FMaxWidths[LCol] + Cs : 0;
      if (Width <= Limit)
        ++LCol;
      else
        Overflow = true;
    }
    if (Overflow) {
      Width -= Job.FMaxWidths[LCol] + Cs;
      --LCol;
    }
    // A page carries at least its first column, even one wider than the
    // page, so that the layout always moves on.
    if (LCol < KCol) {
      LCol = KCol;
      Width = Fixed + Job.FMaxWidths[KCol] + Cs;
    }
    LCol = std::min(LCol, R.Right);
    // Set before the strip's first header is built, so its page numbers use the two-part form from
    // the first page on.
    if (LCol < R.Right)
      SeveralColPages = true;
    Job.FPrintPageWidth = Width;

    const int32_t Start = PS.Centered() ? 0 : PS.LeftSize();
    // Both indents get the start: entry 0 is the first repeated fixed column, entry KCol the
    // strip's own first column, which is moved right by the repeated columns further down.
    Job.FIndents[KCol] = Start;
    Job.FIndents[0] = Start;
    for (int32_t Col = KCol; Col <= LCol; ++Col)
      Job.FIndents[Col + 1] = Job.FIndents[Col] + (IsSelCol(Col) ? Job.FMaxWidths[Col] + Cs : 0);
    Job.FPrintColStart = KCol;
    Job.FPrintColEnd = LCol;
    if (RepeatCols)
      for (int32_t I = 1; I < G.FixedCols(); ++I)
        Job.FIndents[I] = Job.FIndents[I - 1] + Job.FMaxWidths[I - 1] + Cs;
    if (PS.Centered() && Width < W) {
      const int32_t Offset = (W - Width) / 2;
      for (int32_t I = KCol; I <= LCol + 1; ++I)
        Job.FIndents[I] += Offset;
      // The loop ends before KCol because the strip's own columns have already been moved by the
      // loop above.
      if (RepeatCols)
        for (int32_t I = 0; I < std::min(G.FixedCols(), KCol); ++I)
          Job.FIndents[I] += Offset;
    }
    // Makes room for the repeated columns: with a start of 100 and Fixed = 170 the strip's first
    // column begins at 270. Without repeated columns Fixed is 0.
    for (int32_t I = KCol; I <= LCol + 1; ++I)
      Job.FIndents[I] += Fixed;

    Th = HeightOf(PS.HeaderFont());
    if (F != 1)
      Th = RoundInt32(Th * F);
    ComputeZones();

    // Y is a grid row here, while U is the position on the page and falls as rows are placed.
    // RowsOnPage at 0 marks a page that still needs its header.
    int32_t Y = R.Top, RowsOnPage = 0, U = 0;
    if (Drawing() && G.OnPrintPage)
      G.OnPrintPage(&G, C, M + 1, W, H);
    while (Y <= R.Bottom && !Stop) {
      G.ExportNotification(State, Y);
      if (RowsOnPage == 0) {
        U = -TopZone;
        BuildHeader();
        U -= RoundInt32(PS.TitleSpacing() * F);
      }
      // Fixed rows that belong to the range print in their turn on the first page. The test Y > 0
      // keeps a later strip that starts at row 0 from printing them twice.
      if (RowsOnPage == 0 && Y > 0 && (M > 0 || R.Top >= G.FixedRows()) && PS.RepeatFixedRows() && G.FixedRows() > 0) {
        for (int32_t FR = 0; FR < G.FixedRows(); ++FR)
          U -= PrintRow(U, FR);
        ++RowsOnPage;
      }
      if (IsSelRow(Y))
        U -= PrintRow(U, Y);
      ++Y;
      // Y has already moved on, so this is the height of the next row; after the grid's last row
      // it is 0.
      const int32_t Z = Y < G.RowCount() ? GetRowHeight(Y) : 0;
      ++RowsOnPage;
      bool NewPage = false;
      if (G.OnPrintNewPage)
        G.OnPrintNewPage(&G, Y, NewPage);
      // With H = -2970 and BottomZone = 90 the limit is -2880. A next row of 60 fits when U is
      // -2800, giving -2860, but not when U is -2830, giving -2890.
      const bool NoRoom = U - Z < H + BottomZone;
      // The events come before the frame and the page change, while C still draws on the finished
      // page.
      if (Drawing() && (Y > R.Bottom || NoRoom || NewPage)) {
        if (G.OnPrintPageDone)
          G.OnPrintPageDone(&G, C, Y, U, M + 1, W, H);
        if (G.OnPrintCancel)
          G.OnPrintCancel(&G, M + 1, Stop);
      }
      // A forced break after the last row would only leave an empty page.
      if (Y <= R.Bottom && (NoRoom || NewPage)) {
        // The frame and StartNewPage both work out their page number from M, so M is raised only
        // after them.
        DrawBorderAround(KCol, LCol, U);
        RowsOnPage = 0;
        LastBreakRow = Y;
        StartNewPage();
        ++M;
        ++RowPage;
        // Without a page count the layout stops once the pages asked for
        // are laid out.
        if (Job.FFastPrint && M + 1 > Job.FPrintPageTo)
          Stop = true;
        ComputeZones();
      }
    }
    // Closes the strip's last page. The two are equal only when the layout stopped right at a
    // break, and then the frame is already drawn.
    if (LastBreakRow != Y)
      DrawBorderAround(KCol, LCol, U);
    KCol = LCol = LCol + 1;
    // The next strip begins on a new page. Again this comes before M is raised.
    if (LCol <= R.Right && !Stop)
      StartNewPage();
    ++M;
    if (Job.FFastPrint && M + 1 > Job.FPrintPageTo)
      Stop = true;
  }
  Job.FFontscalefactor = 1.0;
  // Fires at the end of each run, so a print that is counted first reports it twice.
  if (G.OnPrintDone)
    G.OnPrintDone(&G);
  return M;
}

namespace {

constexpr uint32_t PrintRopCopy = 0x00CC0020; // SRCCOPY

// The raster operations of a bitmap transfer, as the device's painter
// combines source and destination.
QPainter::CompositionMode PrintRopMode(uint32_t Rop)
{
  switch (Rop) {
  case 0x00EE0086: // SRCPAINT
    return QPainter::RasterOp_SourceOrDestination;
  case 0x008800C6: // SRCAND
    return QPainter::RasterOp_SourceAndDestination;
  case 0x00660046: // SRCINVERT
    return QPainter::RasterOp_SourceXorDestination;
  case 0x00330008: // NOTSRCCOPY
    return QPainter::RasterOp_NotSource;
  default:
    // SRCCOPY ends here too: the image is converted to an opaque format first, so drawing it over
    // the page is the same as copying it.
    return QPainter::CompositionMode_SourceOver;
  }
}

} // namespace

void ZogPrintBitmap(TCanvas* Canvas, const TRect& ARect, const TBitmap* Bitmap)
{
  PrintBitmapRop(Canvas, ARect, Bitmap, PrintRopCopy);
}

void PrintBitmapRop(TCanvas* Canvas, const TRect& ARect, const TBitmap* Bitmap, uint32_t Rop)
{
  if (!Canvas || !Bitmap || Bitmap->Empty() || !Bitmap->ImageData())
    return;
  bool Fresh = false;
  QPainter* P = Canvas->SharedPainter(Bitmap, Fresh);
  if (!P)
    return;
  P->save();
  const QPainter::CompositionMode Mode = PrintRopMode(Rop);
  // Paint engines without raster operations keep the painter's present mode, so the bitmap is
  // still drawn, though not combined with what lies below.
  if (Mode == QPainter::CompositionMode_SourceOver || P->paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
    P->setCompositionMode(Mode);
  // RGB32 carries no transparency, so the whole rectangle is covered by the picture.
  const QImage Image = Bitmap->ImageData()->convertToFormat(QImage::Format_RGB32);
  P->drawImage(QRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()), Image);
  P->restore();
}

int32_t TGridPrinting::BuildPages(TCanvas* Canvas, TPrintMethod Method, int32_t Pages, bool Selected)
{
  // The layout object lives for one run. What a counting run leaves for the drawing run stands in
  // this class: the stored row heights and the flag that lets them be read.
  TGridPrintLayout Layout(*this, Canvas, Method, Pages, Selected);
  return Layout.Run();
}

int32_t TGridPrinting::MapFontHeight(int32_t PointSize) const
{
  // Points to tenths of a millimetre: 10 points are 35.28 units, cut to -35, and -17 at a factor
  // of 0.5. A negative font height means the height of the characters without the line's inner
  // spacing.
  return -int32_t(PointSize * 254.0 / 72.0 * FFontscalefactor);
}

// Prints in two runs: a count on a measuring canvas, then the drawing on the printer with the row
// heights of the count. With FFastPrint the count is left out and the total stays unknown.
void TGridPrinting::PrintRect(const TGridRect& Gridrect, bool Selected)
{
  Grid.ExportNotification(esExportStart, -1);
  FPrintRect = Gridrect;
  TPrinter* P = Printer();
  const TPrintSettings* PS = Grid.PrintSettings();
  // The orientation is set before the page size is read below, and only while no document is open.
  if (!P->Printing() && !PS->UseDefaultOrientation())
    P->SetOrientation(PS->Orientation());
  FPrevRect = TRect{0, 0, RoundInt32(254.0 / P->PixelsPerInchX() * P->PageWidth()),
                    RoundInt32(254.0 / P->PixelsPerInchY() * P->PageHeight())};
  if (!P->Printing())
    P->SetTitle(PS->JobName());
  int32_t Pages = PrintUncountedPages;
  // Heights of an earlier print are dropped before the count, since the grid or its settings may
  // have changed. The flag goes up only when the count has filled the list.
  FUseCacheRowHeights = false;
  FCacheRowHeights.clear();
  if (!FFastPrint) {
    Pages = BuildPages(nullptr, prCalcPrint, -1, Selected);
    FUseCacheRowHeights = true;
  }
  FPrintPageFrom = 1;
  FPrintPageTo = Pages;
  FPrintPageNum = Pages;
  if (Grid.OnPrintStart)
    Grid.OnPrintStart(&Grid, Pages, FPrintPageFrom, FPrintPageTo);
  // A handler can call the print off by setting an empty range, and a count of 0 pages ends here
  // as well. No document has been started at this point.
  if (FPrintPageFrom <= 0 || FPrintPageTo <= 0 || FPrintPageTo < FPrintPageFrom) {
    FUseCacheRowHeights = false;
    Grid.ExportNotification(esExportDone, -1);
    return;
  }
  // A document the caller had already opened stays the caller's: only one begun here is ended or
  // aborted here, so several grids can go into one document.
  const bool Began = !P->Printing();
  if (Began)
    P->BeginDoc();
  try {
    const int32_t OldMode = SetMetricMapMode(P->Canvas());
    FPrintPageNum = FPrintPageTo;
    try {
      BuildPages(P->Canvas(), prPrint, Pages, Selected);
    } catch (...) {
      // The map mode is restored only while the document is still open, because it is the printer
      // canvas that is asked for.
      if (P->Printing())
        SetMapMode(P->Canvas(), OldMode);
      throw;
    }
    SetMapMode(P->Canvas(), OldMode);
  } catch (...) {
    // After an error the flag must fall too, or the next run could read heights that belong to
    // this one.
    FUseCacheRowHeights = false;
    if (Began)
      P->Abort();
    Grid.ExportNotification(esExportDone, -1);
    throw;
  }
  if (Began)
    P->EndDoc();
  FUseCacheRowHeights = false;
  Grid.ExportNotification(esExportDone, -1);
}

void TGridPrinting::PrintPreviewRect(TCanvas* Canvas, const TRect& Displayrect, const TGridRect& Gridrect,
                                     bool Selected)
{
  Grid.ExportNotification(esExportStart, -1);
  FPrintRect = Gridrect;
  const int32_t OldMode = SetMetricMapMode(Canvas, Displayrect.Left, Displayrect.Top);
  FPrevRect = Displayrect;
  try {
    FUseCacheRowHeights = false;
    FCacheRowHeights.clear();
    int32_t Pages = 1;
    if (!FFastPrint) {
      // The count uses the preview canvas itself, because the page size is worked out from
      // Displayrect and that canvas's resolution.
      Pages = BuildPages(Canvas, prCalcPreview, -1, Selected);
      FUseCacheRowHeights = true;
    }
    FPrintPageNum = Pages;
    FIsPrintPreview = true;
    // From and To only decide whether anything is drawn. The layout goes by FPrintPageFrom and
    // FPrintPageTo, which this method does not set, so the caller chooses the page to show through
    // them.
    int32_t From = 1, To = Pages;
    if (Grid.OnPrintStart)
      Grid.OnPrintStart(&Grid, Pages, From, To);
    if (From > 0 && To > 0 && To >= From) {
      FPrevRect = Displayrect;
      BuildPages(Canvas, prPreview, Pages, Selected);
    }
  } catch (...) {
    // The same steps as at the normal end, so after an error the canvas is back in its old mode
    // and the preview flag is down.
    SetMapMode(Canvas, OldMode);
    FUseCacheRowHeights = false;
    Grid.ExportNotification(esExportDone, -1);
    FIsPrintPreview = false;
    throw;
  }
  SetMapMode(Canvas, OldMode);
  FUseCacheRowHeights = false;
  Grid.ExportNotification(esExportDone, -1);
  FIsPrintPreview = false;
}

// Draws the first page of the range into a rectangle of a canvas. It uses the print method without
// a count and without a selection, and DrawRect serves as the page.
void TGridPrinting::PrintDrawRect(TCanvas* Canvas, const TRect& DrawRect, const TGridRect& Gridrect)
{
  FPrintRect = Gridrect;
  FPrevRect = DrawRect;
  // Limits the drawing to page 1, and with FFastPrint set the layout stops after it.
  FPrintPageFrom = FPrintPageTo = FPrintPageNum = 1;
  const int32_t OldMode = SetMetricMapMode(Canvas, DrawRect.Left, DrawRect.Top);
  // With the flag down, heights left from an earlier print are not read, so the list need not be
  // cleared.
  FUseCacheRowHeights = false;
  try {
    BuildPages(Canvas, prPrint, 1, false);
  } catch (...) {
    SetMapMode(Canvas, OldMode);
    throw;
  }
  SetMapMode(Canvas, OldMode);
}
