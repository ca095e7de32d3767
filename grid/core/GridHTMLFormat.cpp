// The grid as an HTML table (or an XHTML 1.0 Strict document): one element
// per base cell with its look as a generated CSS class, links, and cell
// images written beside the document as JPEG files.
#include "grid/core/GridHTMLFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/CellKindHandlers.h"
#include "grid/core/CellKinds.h"

#include "grid/base/GDIPicture.h"
#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/PrintSettings.h"
#include "grid/core/GridFileRead.h"
#include "platform/Canvas.h"
#include "platform/Bitmap.h"
#include "platform/Graphics.h"
#include "platform/GraphicsTypes.h"
#include "platform/ImgList.h"
#include "platform/ShellOpen.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace gridhtml {

// Stands for no colour set: CSS() writes no colour for it, and Cell() puts it in the brush first,
// so that a background that stays unset is left out.
constexpr TColor NoColor = 0x7FFFFFFF;
const QString CrLf = QStringLiteral("\r\n");

String Quoted(const String& S) { return u'"' + S + u'"'; }

// A TColor holds red in its lowest byte while CSS wants red first, so the bytes are written from
// the low end up: 0x00FF8000 gives 0080FF. ColorToRGB comes first because system colours hold an
// index, not channels.
String HexRGB(TColor C)
{
  const uint32_t RGB = static_cast<uint32_t>(ColorToRGB(C));
  return QStringLiteral("%1%2%3")
      .arg(RGB & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((RGB >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((RGB >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

void AppendStr(String& S, const String& Item)
{
  if (!S.isEmpty())
    S += u';';
  S += Item;
}

// The string is also the key under which Cell() finds a class again, so equal looks must give
// equal text: the declarations keep a fixed order, and left alignment, the default, adds nothing.
// Without SaveColor both colours drop out, and cells that differ only in colour share a class.
String CSS(const THTMLSettings& H, const TFont& Font, TColor Colour, TAlignment HAlign, TVAlignment VAlign)
{
  String S;
  if (Colour != NoColor && H.SaveColor())
    AppendStr(S, QStringLiteral("background-color: #") + HexRGB(Colour));
  if (Font.Color() != NoColor && H.SaveColor())
    AppendStr(S, QStringLiteral("color: #") + HexRGB(Font.Color()));
  AppendStr(S, QStringLiteral("font-size:") + IntToStr(Font.Size()) + QStringLiteral("pt"));
  if (Font.Style() & TFontStyles(fsItalic))
    AppendStr(S, QStringLiteral("font-style: italic"));
  if (Font.Style() & TFontStyles(fsBold))
    AppendStr(S, QStringLiteral("font-weight: bold"));
  AppendStr(S, QStringLiteral("font-family: ") + Font.Name());
  if (HAlign == taRightJustify)
    AppendStr(S, QStringLiteral("text-align: right"));
  else if (HAlign == taCenter)
    AppendStr(S, QStringLiteral("text-align: center"));
  switch (VAlign) {
  case vtaTop:
    AppendStr(S, QStringLiteral("vertical-align: top"));
    break;
  case vtaCenter:
    AppendStr(S, QStringLiteral("vertical-align: middle"));
    break;
  case vtaBottom:
    AppendStr(S, QStringLiteral("vertical-align: bottom"));
    break;
  }
  return S;
}

// The href value goes without quotes, but XML has no attribute without
// them.
String Link(const String& Address, const String& Shown, bool XHTML)
{
  return QStringLiteral("<a href=") + (XHTML ? Quoted(Address) : Address) + u'>' + Shown + QStringLiteral("</a>");
}

// Takes the text after its conversion in Cell(). A closing tag means markup is there already, and
// the text stays as it is. The mailto test runs last and so replaces a result of the first.
// Without URLFull the scheme is cut from the shown text: with http the "://" is found at 4, and
// the text shown starts at 4 + 3 = 7 and is at most 255 characters long.
String MakeHREF(const String& Text, bool URLShow, bool URLFull, bool XHTML)
{
  if (!URLShow || Text.contains(QStringLiteral("</")))
    return Text;
  String Result = Text;
  const qsizetype Scheme = Text.indexOf(QStringLiteral("://"));
  if (Scheme >= 0)
    Result = Link(Text, URLFull ? Text : Text.mid(Scheme + 3, 255), XHTML);
  const qsizetype Mail = Text.indexOf(QStringLiteral("mailto:"));
  if (Mail >= 0)
    Result = Link(Text, URLFull ? Text : Text.mid(Mail + 7, 255), XHTML);
  return Result;
}

// Characters outside 7-bit ASCII as character references: the document
// then says the same in the 7-bit file as in a Unicode one.
String AsciiReferences(const String& S)
{
  String Out;
  Out.reserve(S.size());
  // Going through UCS-4 turns a surrogate pair into one code and so into one reference: U+1F600
  // gives the single number 128512, not two halves, which no reference may name.
  const QList<uint> Codes = S.toUcs4();
  for (const uint C : Codes) {
    if (C < 0x80)
      Out += QChar(static_cast<char16_t>(C));
    else
      Out += QStringLiteral("&#%1;").arg(C);
  }
  return Out;
}

// Image Index of List on white.
QImage ListImage(const TCustomImageList& List, int32_t Index)
{
  TBitmap B;
  B.SetSize(List.Width(), List.Height());
  // The white fill comes before the drawing, so it stays where the list image is transparent. The
  // returned QImage shares its pixels by reference count and outlives B; with nothing drawn it is
  // a null image.
  B.Canvas()->Brush()->SetColor(clWhite);
  B.Canvas()->FillRect(TRect{0, 0, List.Width(), List.Height()});
  List.Draw(B.Canvas(), 0, 0, Index);
  const QImage* I = B.DrawnImage();
  return I ? *I : QImage();
}

} // namespace gridhtml

using namespace gridhtml;

namespace {

// The document being built: styles, the image counter and the folder the
// images go to.
struct THtmlExport {
  TZurEvoderOzod& Grid;
  THTMLSettings& H;
  String Dir;
  bool XHTML;
  // The position in this list is the class number: entry 0 is class c0. Entries are only appended,
  // since cells already written refer to them.
  QStringList Styles;
  int32_t ImageCounter = 1;

  String Br() const { return XHTML ? QStringLiteral("<br />") : QStringLiteral("<br>"); }
  String Nbsp() const { return XHTML ? QStringLiteral("&#160;") : QStringLiteral("&nbsp;"); }

  // The file image Index goes to, its folder made when missing.
  String ImageFileName(int32_t Index) const
  {
    const String Folder = Dir + H.ImageFolder();
    if (!QDir().mkpath(Folder.isEmpty() ? QStringLiteral(".") : Folder))
      throw Exception(QStringLiteral("Cannot create ") + Dir + QStringLiteral("images"));
    return Folder + u'/' + H.ImageBaseName() + IntToStr(Index) + QStringLiteral(".jpg");
  }

  // Saves one image as JPEG in the image folder; its file name.
  String HTMLAddImage(const QImage& Image, int32_t Index)
  {
    const String Name = ImageFileName(Index);
    // JPEG has no transparency: what shows through is white.
    QImage Flat(Image.size(), QImage::Format_RGB32);
    Flat.fill(Qt::white);
    {
      // The block ends the painting before save() reads the image.
      QPainter P(&Flat);
      P.drawImage(0, 0, Image);
    }
    if (!Flat.save(Name, "JPG"))
      throw EInOutError(QStringLiteral("Cannot write ") + Name, 29);
    return Name;
  }

  // A picture that is a JPEG file already goes out as it is, byte for
  // byte: no second encoding loses detail.
  String HTMLAddJpeg(const QByteArray& Jpeg, int32_t Index)
  {
    const String Name = ImageFileName(Index);
    WriteFileReplacing(Name, Jpeg);
    return Name;
  }

  // Both kinds of image draw on one counter, so no two images of an export share a file name. The
  // number is used up before the file is written.
  String Img(const QImage& Image) { return ImgElement(HTMLAddImage(Image, ImageCounter++)); }
  String JpegImg(const QByteArray& Jpeg) { return ImgElement(HTMLAddJpeg(Jpeg, ImageCounter++)); }

  String ImgElement(const String& Name) const
  {
    const String Src = QStringLiteral("file://") + Name;
    return QStringLiteral("<img src= ") + Quoted(FixMarkup(Src)) +
           (XHTML ? QStringLiteral(" alt=\"\" />") : QStringLiteral(">"));
  }

  // The content and end of a cell element by its graphic.
  String Content(int32_t Real, int32_t Row, const String& Text)
  {
    const String End = QStringLiteral("</td>");
    // With image export off the graphic is not even asked for, and the cell goes out as text. The
    // same holds for a cell without a graphic and for a kind without an HTML function.
    const TCellGraphic* G = H.ExportImages() ? Grid.GetCellGraphic(Real, Row) : nullptr;
    const auto HTML = G ? CellKindOf(G->CellType()).HTML : nullptr;
    if (!HTML)
      return Text + End;
    // HTML is a member function of TCellHTMLOut, called on this object: it sets Out and may change
    // End, which is why the two are joined only afterwards. The two lambdas let it write images
    // under this export's counter.
    TCellHTMLOut Out{Grid,
                     G,
                     Real,
                     Row,
                     Text,
                     Grid.GridImages(),
                     [this](const QImage& I) { return Img(I); },
                     [this](const QByteArray& J) { return JpegImg(J); },
                     XHTML,
                     End};
    (Out.*HTML)();
    return Out.Out + Out.End;
  }

  // C is the display column and Real its real one; text, span and graphic are looked up by Real,
  // the look by C. The result is empty for a cell covered by a merged one, whose colspan and
  // rowspan already take up its place.
  String Cell(int32_t C, int32_t R, bool Header, bool WidthAttr, int32_t WidthIndex, bool FixedBack)
  {
    if (!Grid.IsBaseCell(Grid.RealColIndex(C), R))
      return String();
    const int32_t Real = Grid.RealColIndex(C);
    String Attrs;
    // The span counts the cells beyond the first: X = 2 covers three columns and gives colspan 3.
    const TPoint Span = Grid.CellSpan(Real, R);
    if (Span.X > 0)
      Attrs += QStringLiteral(" colspan=") + Quoted(IntToStr(Span.X + 1));
    if (Span.Y > 0)
      Attrs += QStringLiteral(" rowspan=") + Quoted(IntToStr(Span.Y + 1));

    // Escaping has to come before the steps that follow it: they put in markup of their own, which
    // would otherwise be escaped along with the text.
    String Text = Grid.SaveCell(Real, R);
    // ConvertSpecialChars turns every text into entities, markup and all.
    // Otherwise mini-HTML keeps its markup, and plain text is still text,
    // not markup: a "<" in it would start a tag and take text with it.
    if (H.ConvertSpecialChars())
      Text = FixMarkup(Text, true);
    else if (TextType(Text, Grid.EnableHTML()) != ttHTML)
      Text = FixMarkup(Text);
    if (H.NonBreakingText())
      Text.replace(u' ', Nbsp());
    // A line ends at CR (its LF, if any, stays as white space); a lone LF
    // is white space too, so words on either side stay apart.
    Text.replace(u'\r', Br());
    Text = MakeHREF(Text, Grid.URLShow(), Grid.URLFull(), XHTML);
    if (Header ? Text.isEmpty() : Text.trimmed().isEmpty())
      Text = Nbsp();

    TBrush Brush;
    Brush.SetColor(NoColor);
    TFont Font;
    TGridDrawState State = 0;
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HAlign = taLeftJustify;
    TVAlignment VAlign = vtaTop;
    bool WordWrap = false;
    TCellGradientDirection GD{};
    Grid.GetVisualProperties(C, R, State, false, false, true, &Brush, ColorTo, Mirror, MirrorTo, &Font, HAlign, VAlign,
                             WordWrap, GD);
    TColor Back = Brush.Color();
    // Header cells always take the fixed colour. In the body it goes to fixed columns and to fixed
    // rows after row 0: with FixedRows = 2, row 1 comes here with Header false and is caught by R
    // < FixedRows.
    if (FixedBack || (!Header && (C < Grid.FixedCols() || R < Grid.FixedRows())))
      Back = Grid.FixedColor();
    if (!WordWrap)
      Attrs += QStringLiteral(" nowrap=") + Quoted(QStringLiteral("nowrap"));
    if (WidthAttr && WidthIndex >= 0 && WidthIndex < H.ColWidths()->Count()) {
      // XML has no attribute without quotes.
      const String Width = IntToStr(H.ColWidths()->GetInteger(WidthIndex)) + QStringLiteral("px");
      Attrs += QStringLiteral(" width=") + (XHTML ? Quoted(Width) : Width);
    }

    // Equal looks share one class: a known style gives its old number, a new one is appended and
    // takes the last index.
    const String Style = CSS(H, Font, Back, HAlign, VAlign);
    qsizetype Index = Styles.indexOf(Style);
    if (Index < 0) {
      Styles.append(Style);
      Index = Styles.size() - 1;
    }
    return QStringLiteral("<td class=") + Quoted(u'c' + IntToStr(Index)) + Attrs + u'>' + Content(Real, R, Text);
  }
};

} // namespace

// Works in three parts: the preamble, the table lines, and the style block, which stands before
// the table but can only be made after it, because Cell() collects the styles. Exported images are
// on disk by the time the string is returned.
String TGridHTMLFormat::SaveToHTMLString(const String& Dir)
{
  THTMLSettings& H = *Grid.HTMLSettings();
  THtmlExport X{Grid, H, Dir, H.XHTML(), {}};
  const int32_t ColOffset = Grid.SaveFixedCells() || Grid.SaveFixedCols() ? 0 : Grid.FixedCols();
  const int32_t RowOffset = Grid.SaveFixedCells() || Grid.SaveFixedRows() ? 0 : Grid.FixedRows();
  QStringList Lines;

  String Preamble;
  if (X.XHTML) {
    Preamble += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + CrLf;
    Preamble += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"") + CrLf;
    Preamble += QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">") + CrLf;
    Preamble += QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">") + CrLf;
  }
  Preamble += H.HeaderText() + H.PrefixTag();

  String Table = QStringLiteral("<table border=") + Quoted(IntToStr(H.BorderSize())) + QStringLiteral(" cellspacing=") +
                 Quoted(IntToStr(H.CellSpacing())) + QStringLiteral(" cellpadding=") +
                 Quoted(IntToStr(H.CellPadding())) + u' ';
  // A quote in the summary would end the attribute and break the tag.
  if (!H.Summary().isEmpty())
    Table += QStringLiteral("summary=") + Quoted(FixMarkup(H.Summary())) + u' ';
  if (!H.TableStyle().isEmpty())
    Table += u' ' + H.TableStyle() + u' ';
  Table += QStringLiteral(" width=") + Quoted(IntToStr(H.Width()) + u'%') + u'>';
  Lines.append(Table);

  // Only row 0 is written as a header row. Further fixed rows follow as body rows from row 1.
  // Without a header row the body starts at RowOffset, past the fixed rows, or at 0 when there are
  // none.
  int32_t FirstBody = RowOffset;
  const bool HeaderRow = Grid.FixedRows() > 0 && (Grid.SaveFixedCells() || Grid.SaveFixedRows());
  if (HeaderRow) {
    String Row = QStringLiteral("<tr>");
    for (int32_t C = ColOffset; C < Grid.ColCount(); ++C)
      Row += X.Cell(C, 0, true, true, C, true);
    Lines.append(Row + QStringLiteral("</tr>"));
    FirstBody = 1;
  }
  Grid.ExportNotification(esExportStart, FirstBody);
  for (int32_t R = FirstBody; R < Grid.RowCount(); ++R) {
    Grid.ExportNotification(esExportNextRow, R);
    String Row = QStringLiteral("<tr>");
    // Widths go on the header row if there is one, else on each body row.
    for (int32_t C = ColOffset; C < Grid.ColCount(); ++C)
      Row += X.Cell(C, R, false, !HeaderRow, C - ColOffset, false);
    Lines.append(Row + QStringLiteral("</tr>"));
  }
  Grid.ExportNotification(esExportDone, -1);
  Lines.append(QStringLiteral("</table>"));
  if (!H.SuffixTag().isEmpty())
    Lines.append(H.SuffixTag());
  if (!H.FooterText().isEmpty())
    Lines.append(H.FooterText());
  if (X.XHTML)
    Lines.append(QStringLiteral("</html>"));

  String Style = QStringLiteral("<style>") + CrLf;
  for (qsizetype I = 0; I < X.Styles.size(); ++I)
    Style += QStringLiteral(".c") + IntToStr(I) + QStringLiteral(" {") + X.Styles[I] + u'}' + CrLf;
  Style += QStringLiteral("</style>") + CrLf;

  String Result = Preamble + Style;
  for (const QString& L : Lines)
    Result += L + CrLf;
  return Result;
}

void TGridHTMLFormat::SaveToHTML(const String& FileName, bool Show, bool Unicode)
{
  OutputToHTML(FileName, false, Show, Unicode);
}

void TGridHTMLFormat::AppendToHTML(const String& FileName, bool Show, bool Unicode)
{
  OutputToHTML(FileName, true, Show, Unicode);
}

// Collects the file in order: old lines when appending, header file, table document, footer file.
// FileName is written only when all parts are there. A header or footer file that fails to load
// raises out of here, unlike the file appended to.
void TGridHTMLFormat::OutputToHTML(const String& FileName, bool Append, bool Show, bool Unicode)
{
  THTMLSettings& H = *Grid.HTMLSettings();
  TStringList Lines;
  if (Append && FileExists(FileName)) {
    try {
      LoadGridFileLines(Lines, FileName, TTextEncoding::Ansi);
    } catch (const Exception&) {
      // An unreadable file to append to starts empty: the export itself
      // still goes out.
      Lines.Clear();
    }
  }
  if (!H.HeaderFile().isEmpty()) {
    TStringList Header;
    LoadGridFileLines(Header, H.HeaderFile(), TTextEncoding::Ansi);
    for (int32_t I = 0; I < Header.Count(); ++I)
      Lines.Add(Header[I]);
  }
  // A name without a folder gives "." here and so "./" below. Image names are built by putting the
  // image folder right behind Dir, which therefore needs the final slash.
  String Dir = QFileInfo(FileName).path();
  Dir.replace(u'\\', u'/');
  if (!Dir.endsWith(u'/'))
    Dir += u'/';
  TStringList Doc;
  Doc.SetText(SaveToHTMLString(Dir));
  for (int32_t I = 0; I < Doc.Count(); ++I)
    Lines.Add(Doc[I]);
  if (!H.FooterFile().isEmpty()) {
    TStringList Footer;
    LoadGridFileLines(Footer, H.FooterFile(), TTextEncoding::Ansi);
    for (int32_t I = 0; I < Footer.Count(); ++I)
      Lines.Add(Footer[I]);
  }
  if (Unicode) {
    // An XHTML document declares UTF-8.
    Lines.SaveToFile(FileName, H.XHTML() ? TTextEncoding::UTF8 : Grid.Encoding());
  } else {
    // All lines are converted, also those from the appended, header and footer files, so what is
    // written is pure ASCII and no character depends on the code page.
    TStringList Ascii;
    for (int32_t I = 0; I < Lines.Count(); ++I)
      Ascii.Add(AsciiReferences(Lines[I]));
    Ascii.SaveToFile(FileName, TTextEncoding::Ansi);
  }
  if (Show || H.AutoPreview())
    ShellOpen(FileName);
}

// ---------------------------------------------------------------- the cell kinds' content

bool TCellHTMLOut::ValidIndex(int32_t I) const { return List && I >= 0 && I < List->Count(); }

void TCellHTMLOut::Bitmap()
{
  Out = Text;
  if (const auto* B = dynamic_cast<const TBitmap*>(G->CellBitmap()); B && B->DrawnImage() && !B->Empty())
    Out += Img(*B->DrawnImage());
}

void TCellHTMLOut::ImageList()
{
  if (ValidIndex(G->CellIndex())) {
    Out = Img(ListImage(*List, G->CellIndex())) + Text;
    return;
  }
  Out = Text;
  // XML tags are case-sensitive: there the end tag stays as it was opened.
  if (!XHTML)
    End = QStringLiteral("</TD>");
}

void TCellHTMLOut::DataImage()
{
  // The cell's text is the image index here, so it is not written beside the image.
  const int32_t I = MStrToInt(Grid.GetGridCell(Real, Row));
  if (ValidIndex(I))
    Out = Img(ListImage(*List, I));
}

// The sign is the same for open and closed nodes; the state is not looked at.
void TCellHTMLOut::Node() { Out = u'+' + Text; }

void TCellHTMLOut::Images()
{
  if (List && G->Images()) {
    // Entries that are not in the list are skipped one by one, the others keep their order, and
    // the text follows once at the end.
    for (int32_t K = 0; K < G->Images()->Count(); ++K) {
      if (ValidIndex(G->Images()->GetInteger(K)))
        Out += Img(ListImage(*List, G->Images()->GetInteger(K)));
    }
  }
  Out += Text;
}

void TCellHTMLOut::Picture()
{
  Out = Text;
  const auto* P = dynamic_cast<const TPicture*>(G->CellBitmap());
  if (!P || !P->Graphic())
    return;
  // The JPEG test comes first, because such a picture may have a drawn image too and would then be
  // encoded again.
  if (const auto* File = dynamic_cast<const TGDIPPicture*>(P->Graphic()); File && File->GetPictureFormat() == pfJPG)
    Out += JpegImg(File->Data());
  else if (P->Graphic()->DrawnImage())
    Out += Img(*P->Graphic()->DrawnImage());
}

void TCellHTMLOut::Interface()
{
  Out = Text;
  if (auto* Source = dynamic_cast<ICellGraphicSource*>(G->CellBitmap());
      Source && Source->Width() > 0 && Source->Height() > 0) {
    // The source draws itself into a bitmap of its own size, painted white first as in ListImage.
    // A width or height of 0 is ruled out above, so there is always an area to draw on.
    TBitmap B;
    B.SetSize(Source->Width(), Source->Height());
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(TRect{0, 0, Source->Width(), Source->Height()});
    Source->Draw(B.Canvas(), TRect{0, 0, Source->Width(), Source->Height()}, &Grid, false, Row, Real);
    if (const QImage* I = B.DrawnImage())
      Out += Img(*I);
  }
}
