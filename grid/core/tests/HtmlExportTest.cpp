// HTML and XHTML export: the table, classes, spans, line breaks, links,
// escaping, character references, JPEG images beside the document and the
// shell's open, with Python's html.parser, xml.etree and xmllint reading
// the files back.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GDIPicture.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/PrintSettings.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/ShellOpen.h"
#include "rtl/Exceptions.h"

#include "grid/core/tests/GridFileTestSupport.h"
#include "grid/core/tests/GridTestSupport.h"
#include "platform/tests/ExternalTool.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class HtmlExport : public TGridFileTest {};

TEST_F(HtmlExport, TableRowsClassesAndSpans)
{
  auto G = GridOfRows({{"h1", "h2", "h3"}, {"a", "b", "c"}, {"two\r\nlines", "x", "y"}}, 0, 1);
  G->MergeCells(1, 1, 2, 1);
  const std::string Doc = S(G->SaveToHTMLString(Tmp.path() + u'/'));
  // The header row from the fixed row, its first cell the first class.
  EXPECT_NE(Doc.find("<tr><td class=\"c0\" nowrap=\"nowrap\">h1</td>"), std::string::npos) << Doc;
  EXPECT_EQ(Doc.find("<style>\r\n.c0 {"), 0u) << Doc;
  // The merged cell spans two columns and the covered one has no element.
  EXPECT_NE(Doc.find(" colspan=\"2\""), std::string::npos) << Doc;
  EXPECT_EQ(Doc.find(">c</td>"), std::string::npos) << Doc;
  EXPECT_NE(Doc.find(">two<br>\nlines</td>"), std::string::npos) << Doc;
  // Body cells of one look share their class.
  EXPECT_NE(Doc.find("<tr><td class=\"c1\" nowrap=\"nowrap\">two"), std::string::npos) << Doc;
  EXPECT_NE(Doc.find("<td class=\"c1\" nowrap=\"nowrap\">y</td></tr>"), std::string::npos) << Doc;
  EXPECT_NE(Doc.find("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\"  width=\"100%\">"), std::string::npos)
      << Doc;

  // Widths go on the header cells only, as bare pixel values in HTML and
  // quoted in XHTML.
  for (const int W : {40, 50, 60})
    G->HTMLSettings()->ColWidths()->Add(W);
  const std::string Sized = S(G->SaveToHTMLString(Tmp.path() + u'/'));
  EXPECT_NE(Sized.find("<tr><td class=\"c0\" nowrap=\"nowrap\" width=40px>h1</td>"), std::string::npos) << Sized;
  EXPECT_NE(Sized.find(" nowrap=\"nowrap\" width=60px>h3</td></tr>"), std::string::npos) << Sized;
  EXPECT_NE(Sized.find(" nowrap=\"nowrap\">a</td>"), std::string::npos) << Sized;
  G->HTMLSettings()->SetXHTML(true);
  const std::string Strict = S(G->SaveToHTMLString(Tmp.path() + u'/'));
  EXPECT_NE(Strict.find(" width=\"40px\">h1</td>"), std::string::npos) << Strict;
}

TEST_F(HtmlExport, CellTexts)
{
  struct TCase {
    const char* Name;
    bool URLShow, URLFull;
    const char* Cell;
    const char* Element;
    bool Convert = false; // ConvertSpecialChars
  };
  const TCase Cases[] = {
      {"plain text is escaped", false, false, "a < b & \"c\"", ">a &lt; b &amp; &quot;c&quot;</td>"},
      {"mini-HTML keeps its markup", false, false, "<b>bold</b>", "><b>bold</b></td>"},
      {"special characters converted, markup too", false, false, "<b>caf\xc3\xa9</b>",
       ">&lt;b&gt;caf&eacute;&lt;/b&gt;</td>", true},
      {"address shown without its scheme", true, false, "http://example.com/a?b=1&c=2",
       "><a href=http://example.com/a?b=1&amp;c=2>example.com/a?b=1&amp;c=2</a></td>"},
      {"full address", true, true, "https://example.com", "><a href=https://example.com>https://example.com</a></td>"},
      {"mail address", true, false, "mailto:a@b.org", "><a href=mailto:a@b.org>a@b.org</a></td>"},
      {"addresses left as text", false, false, "http://x.org", ">http://x.org</td>"},
      {"blank body cell", false, false, "  ", ">&nbsp;</td>"},
      {"a line ends at CR, its LF kept", false, false, "c\r\nd", ">c<br>\nd</td>"},
      {"a lone CR", false, false, "e\rf", ">e<br>f</td>"},
      {"a lone LF stays", false, false, "a\nb", ">a\nb</td>"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"h"}, {C.Cell}}, 0, 1);
    G->SetURLShow(C.URLShow);
    G->SetURLFull(C.URLFull);
    G->HTMLSettings()->SetConvertSpecialChars(C.Convert);
    const std::string Doc = S(G->SaveToHTMLString(String()));
    EXPECT_NE(Doc.find(C.Element), std::string::npos) << Doc;
  }
}

// html5lib, as a browser builds the document: per tr, per td, the text a
// reader gets (a break element as CR) and the first link's address.
const char* const Html5Reader = R"(
import json, sys
import html5lib
doc = html5lib.parse(open(sys.argv[1], 'rb'), treebuilder='etree', namespaceHTMLElements=False)
def text(e):
    s = e.text or ''
    for c in e:
        s += ('\r' if c.tag == 'br' else text(c)) + (c.tail or '')
    return s
rows = []
for tr in doc.iter('tr'):
    row = []
    for td in tr.findall('td'):
        a = td.find('.//a')
        row.append(text(td))
        row.append(a.get('href') if a is not None else '')
    rows.append(row)
print(json.dumps(rows))
)";

// Line breaks, links and converted characters as a browser reads them:
// words around a lone LF stay apart, a link's address comes whole.
TEST_F(HtmlExport, TextsAsABrowserReadsThem)
{
  struct TCase {
    const char* Name;
    const char* Cell;
    bool Convert;
    const char* Seen; // the cell's text
    const char* Href; // the link's address, empty without one
  };
  const TCase Cases[] = {
      {"lone LF", "one\ntwo", false, "one\ntwo", ""},
      {"CR LF", "one\r\ntwo", false, "one\r\ntwo", ""},
      {"lone CR", "one\rtwo", false, "one\rtwo", ""},
      {"address with query", "http://example.com/a?b=1&c=2", false, "example.com/a?b=1&c=2",
       "http://example.com/a?b=1&c=2"},
      {"mini-HTML", "<b>bold</b> x", false, "bold x", ""},
      {"mini-HTML converted", "<b>bold</b> caf\xc3\xa9", true, "<b>bold</b> caf\xc3\xa9", ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"h"}, {C.Cell}}, 0, 1);
    G->SetURLShow(true);
    G->HTMLSettings()->SetConvertSpecialChars(C.Convert);
    G->SaveToHTML(Path("b.html"));
    const TCellRows Seen = RowsFromJson(RunTool(
        QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(Html5Reader), Path("b.html")}));
    EXPECT_EQ(Seen, (TCellRows{{"h", ""}, {C.Seen, C.Href}}));
  }
}

// Python's html.parser: the texts of the td elements of each tr, as JSON.
const char* const HtmlPythonReader = R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell = [], None
    def handle_starttag(self, tag, attrs):
        if tag == 'tr': self.rows.append([])
        if tag == 'td': self.cell = ''
        if tag == 'br' and self.cell is not None: self.cell += '\r'
    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
    def handle_endtag(self, tag):
        if tag == 'td':
            self.rows[-1].append(self.cell); self.cell = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
p = P()
p.feed(open(sys.argv[1], encoding=sys.argv[2]).read())
print(json.dumps(p.rows))
)";

// xml.etree on the XHTML document: the same.
const char* const XhtmlPythonReader = R"(
import json, sys
import xml.etree.ElementTree as ET
ns = '{http://www.w3.org/1999/xhtml}'
root = ET.parse(sys.argv[1]).getroot()
rows = []
for tr in root.iter(ns + 'tr'):
    row = []
    for td in tr.findall(ns + 'td'):
        t = td.text or ''
        for br in td:
            t += '\r' + (br.tail or '')
        row.append(t)
    rows.append(row)
print(json.dumps(rows))
)";

const TCellRows HtmlAwkward = {
    {"name", "note"},
    {"caf\xc3\xa9 \xce\xa9", "a < b & c"},
    {"two\r\nlines", "say \"hi\""},
};

// The cells as a reader of the document sees them: a line break is a
// break element followed by the line feed.
TCellRows HtmlSeen(TCellRows Rows)
{
  for (auto& Row : Rows) {
    for (auto& Cell : Row) {
      const auto P = Cell.find("\r\n");
      if (P != std::string::npos)
        Cell.replace(P, 2, "\r\n");
    }
  }
  return Rows;
}

TEST_F(HtmlExport, ReadersGetTheCellsBack)
{
  struct TCase {
    const char* Name;
    bool XHTML, Unicode;
  };
  const TCase Cases[] = {{"HTML, 7-bit", false, false},
                         {"HTML, UTF-8", false, true},
                         {"XHTML, 7-bit", true, false},
                         {"XHTML, UTF-8", true, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows(HtmlAwkward, 0, 1);
    G->HTMLSettings()->SetXHTML(C.XHTML);
    G->SaveToHTML(Path("t.html"), false, C.Unicode);
    const QByteArray Raw = Read("t.html");
    if (!C.Unicode) {
      // Every byte 7-bit: the letters outside ASCII go as references.
      EXPECT_TRUE(std::all_of(Raw.begin(), Raw.end(), [](char B) { return static_cast<unsigned char>(B) < 0x80; }));
      EXPECT_TRUE(Raw.contains("caf&#233; &#937;"));
    }
    const QString Enc = C.Unicode ? QStringLiteral("utf-8-sig") : QStringLiteral("ascii");
    EXPECT_EQ(RowsFromJson(RunTool(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral("-c"), QString::fromUtf8(HtmlPythonReader), Path("t.html"), Enc})),
              HtmlSeen(HtmlAwkward));
    if (C.XHTML) {
      RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path("t.html")});
      EXPECT_EQ(RowsFromJson(RunTool(QStringLiteral("/usr/bin/python3"),
                                     {QStringLiteral("-c"), QString::fromUtf8(XhtmlPythonReader), Path("t.html")})),
                HtmlSeen(HtmlAwkward));
    }
  }
}

TEST_F(HtmlExport, BitmapsBecomeJpegFilesBesideTheDocument)
{
  // The grid refers to the caller's bitmaps: they outlive it.
  std::vector<std::unique_ptr<TBitmap>> Pictures;
  auto G = GridOfRows({{"h", "h"}, {"one", "two"}}, 0, 1);
  for (const TColor Colour : {clRed, clBlue}) {
    auto B = std::make_unique<TBitmap>();
    B->SetSize(8, 6);
    B->Canvas()->Brush()->SetColor(Colour);
    B->Canvas()->FillRect(TRect{0, 0, 8, 6});
    G->AddBitmap(static_cast<int32_t>(Pictures.size()), 1, B.get(), false, haLeft, vaTop);
    Pictures.push_back(std::move(B));
  }
  G->HTMLSettings()->SetXHTML(true);
  G->SaveToHTML(Path("p.html"));
  for (const char* Name : {"images/img1.jpg", "images/img2.jpg"}) {
    SCOPED_TRACE(Name);
    QImage I(Path(Name));
    ASSERT_FALSE(I.isNull());
    EXPECT_EQ(I.size(), QSize(8, 6));
  }
  EXPECT_EQ(QImage(Path("images/img1.jpg")).pixelColor(4, 3).red() > 200, true);
  EXPECT_EQ(QImage(Path("images/img2.jpg")).pixelColor(4, 3).blue() > 200, true);
  const QByteArray Doc = Read("p.html");
  EXPECT_TRUE(Doc.contains("one<img src= \"file://" + Path("images/img1.jpg").toUtf8() + "\" alt=\"\" /></td>"))
      << Doc.toStdString();
  RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path("p.html")});

  // No folder for the images: nothing is written.
  QFile Blocker(Path("blocked"));
  ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
  Blocker.close();
  G->HTMLSettings()->SetImageFolder(QStringLiteral("blocked"));
  EXPECT_THROW(G->SaveToHTML(Path("q.html")), Exception);
  EXPECT_FALSE(QFileInfo::exists(Path("q.html")));
}

// A picture held as a JPEG file goes out byte for byte; one of another
// kind is drawn and encoded as JPEG.
TEST_F(HtmlExport, JpegPicturesAreSavedUnchanged)
{
  struct TCase {
    const char* Name;
    const char* Format;
    const char* SourceFile;
    bool Unchanged;
  };
  const TCase Cases[] = {{"JPEG", "JPG", "source.jpg", true}, {"PNG", "PNG", "source.png", false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QImage Source(12, 9, QImage::Format_RGB32);
    for (int Y = 0; Y < 9; ++Y)
      for (int X = 0; X < 12; ++X)
        Source.setPixelColor(X, Y, QColor(X * 20, Y * 25, 90));
    const QString SourceName = Path(C.SourceFile);
    ASSERT_TRUE(Source.save(SourceName, C.Format, 70));
    QFile SourceFile(SourceName);
    ASSERT_TRUE(SourceFile.open(QIODevice::ReadOnly));
    const QByteArray Bytes = SourceFile.readAll();
    TGDIPPicture File;
    File.LoadFromFile(SourceName);
    TPicture Picture;
    Picture.SetGraphic(&File);
    auto G = GridOfRows({{"h"}, {"pic"}}, 0, 1);
    G->AddPicture(0, 1, &Picture, false, noStretch, 0, haLeft, vaTop);
    G->SaveToHTML(Path("j.html"));
    const QByteArray Saved = Read("images/img1.jpg");
    EXPECT_TRUE(Saved.startsWith("\xFF\xD8\xFF")); // a JPEG file
    EXPECT_EQ(Saved == Bytes, C.Unchanged);
    EXPECT_EQ(QImage(Path("images/img1.jpg")).size(), QSize(12, 9));
    EXPECT_TRUE(Read("j.html").contains("pic<img src= \"file://" + Path("images/img1.jpg").toUtf8() + "\">"));
  }
}

// An image index outside the grid's images leaves the text, closed by
// "</TD>" in HTML; XML keeps the end tag as it was opened.
TEST_F(HtmlExport, ImageIndexOutsideTheImages)
{
  TImageList Images(nullptr);
  Images.SetSize(4, 4);
  TBitmap B;
  B.SetSize(4, 4);
  Images.Add(&B);
  for (const bool XHTML : {false, true}) {
    SCOPED_TRACE(XHTML ? "XHTML" : "HTML");
    auto G = GridOfRows({{"h"}, {"one"}}, 0, 1);
    G->SetGridImages(&Images);
    G->AddImageIdx(0, 1, 5, haLeft, vaTop);
    G->HTMLSettings()->SetXHTML(XHTML);
    G->SaveToHTML(Path("i.html"));
    const QByteArray Doc = Read("i.html");
    EXPECT_TRUE(Doc.contains(XHTML ? ">one</td></tr>" : ">one</TD></tr>")) << Doc.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("images/img1.jpg")));
    const TCellRows Seen = RowsFromJson(RunTool(
        QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(Html5Reader), Path("i.html")}));
    EXPECT_EQ(Seen, (TCellRows{{"h", ""}, {"one", ""}}));
    if (XHTML)
      RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path("i.html")});
  }
}

TEST_F(HtmlExport, ShowOpensTheFileThroughTheShell)
{
  std::vector<std::string> Opened;
  SetShellOpenHandler([&](const String& Target) {
    Opened.push_back(S(Target));
    return true;
  });
  const auto Restore = qScopeGuard([] { SetShellOpenHandler(nullptr); });
  auto G = GridOfRows({{"h"}, {"a"}}, 0, 1);
  G->SaveToHTML(Path("s.html"));
  EXPECT_TRUE(Opened.empty());
  G->SaveToHTML(Path("s.html"), true);
  G->HTMLSettings()->SetAutoPreview(true);
  G->AppendToHTML(Path("s.html"));
  EXPECT_EQ(Opened, (std::vector<std::string>{S(Path("s.html")), S(Path("s.html"))}));
  // Appended: the table twice.
  EXPECT_EQ(Read("s.html").count("<table"), 2);
}

} // namespace
