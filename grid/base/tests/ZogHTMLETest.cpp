// The mini-HTML renderer: what it measures, reports and hit-tests, how it
// looks, and the string functions on markup and inline controls.
#include "grid/base/PictureContainer.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Resources.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/LeastTime.h"
#include "platform/tests/DrawingPage.h"
#include "platform/tests/QtTestApp.h"

#include "PictureBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A white canvas of W x H with the grid's default font.
using TPage = TDrawingPage;

THTMLDrawResult Measure(const String& Text, int W = 400, bool Wrap = true)
{
  TPage P(W + 20, 200);
  THTMLDrawArgs A;
  A.MeasureOnly = true;
  A.WrapWords = Wrap;
  THTMLDrawResult R;
  HTMLDrawEx(&P.Canvas, Text, TRect{0, 0, W, 100}, A, R);
  return R;
}

int32_t GhHeight()
{
  TPage P(10, 10);
  return P.Canvas.TextHeight(QStringLiteral("gh"));
}

} // namespace

TEST(ZogHTMLE, MeasuresAndCollectsThePlainText)
{
  const int32_t Gh = GhHeight();
  const struct {
    const char* Name;
    const char* Text;
    const char* Plain;
    int Lines;
    int Anchors;
  } Cases[] = {
      {"empty", "", "", 1, 0},
      {"bold word between plain ones", "a <B>bold</B> b", "a bold b", 1, 0},
      {"line break tag", "one<BR>two", "one\rtwo", 2, 0},
      {"CR LF pairs break once", "one\r\ntwo\r\nthree", "one\rtwo\rthree", 3, 0},
      {"escaped tag stays text", "&lt;b&gt;word", "<b>word", 1, 0},
      {"escaped ampersand decoded once", "Tom &amp; Jerry &amp;lt;", "Tom & Jerry &lt;", 1, 0},
      {"named entity", "caf&eacute;", "caf\u00E9", 1, 0},
      {"numeric reference", "&#65;&#x41;&#123456;", "A&#x41;&#123456;", 1, 0},
      {"marker", "<#name>", "#name", 1, 0},
      {"anchors counted, with and without HREF", "<a href=\"x\">x</a> <a>y</a>", "x y", 1, 2},
      {"hidden text is in the plain text", "a<Z>b</Z>c", "abc", 1, 0},
      {"two list items on one line", "<UL><LI>one<LI>two</UL>", "onetwo", 2, 0},
      {"unknown tags consumed, lone tag dropped", "<XYZ>a<", "a", 1, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const THTMLDrawResult R = Measure(QString::fromUtf8(C.Text));
    EXPECT_EQ(R.PlainText, QString::fromUtf8(C.Plain));
    EXPECT_EQ(R.AnchorCount, C.Anchors);
    EXPECT_EQ(R.HitAnchorIndex, -1);
    EXPECT_GE(R.ExtentY, C.Lines * Gh);
    EXPECT_LT(R.ExtentY, (C.Lines + 1) * Gh);
  }
  EXPECT_EQ(Measure(QString()).ExtentX, 0);
  EXPECT_GT(Measure(QStringLiteral("a <B>bold</B> b")).ExtentX, Measure(QStringLiteral("a bold b")).ExtentX)
      << "the bold word is wider";
}

TEST(ZogHTMLE, WrapsAtSpacesOrEndsInAnEllipsis)
{
  const int32_t Gh = GhHeight();
  // A word wider than the rectangle stays whole on its line.
  const THTMLDrawResult Long = Measure(QStringLiteral("Wideword Wideword"), 30);
  EXPECT_GE(Long.ExtentY, 2 * Gh);
  EXPECT_GT(Long.ExtentX, 30);
  // Without wrapping one line holds everything that fits; the rest goes.
  const THTMLDrawResult One = Measure(QStringLiteral("one two three four five six"), 40, false);
  EXPECT_LT(One.ExtentY, 2 * Gh);

  TPage P(100, 40);
  THTMLDrawArgs A;
  A.WrapWords = false;
  THTMLDrawResult R;
  HTMLDrawEx(&P.Canvas, QStringLiteral("Sound velocity profile"), TRect{0, 0, 60, 20}, A, R);
  const QImage I = P.Done();
  EXPECT_EQ(CountColor(I, clBlack, TRect{61, 0, 100, 40}), 0);
  EXPECT_GT(CountColor(I, clBlack, TRect{0, 0, 60, 20}), 0);
  // Painting stops at the first line that would cross the bottom, while
  // measuring takes the whole text.
  const THTMLDrawResult Tall = Measure(QStringLiteral("a<BR>b<BR>c<BR>d<BR>e<BR>f<BR>g<BR>h"));
  EXPECT_GE(Tall.ExtentY, 8 * Gh);
}

TEST(ZogHTMLE, HitTestsAnchorsAndControls)
{
  TPage P(300, 60);
  const String Text = QStringLiteral("go <a href=\"first\" title=\"T1\">here</a> or <a href=\"second\">there</a>");
  THTMLDrawArgs A;
  A.HitTestOnly = true;
  const int32_t GoWidth = P.Canvas.TextWidth(QStringLiteral("go "));
  const int32_t HereWidth = P.Canvas.TextWidth(QStringLiteral("here"));
  const struct {
    int X, Y;
    bool Hit;
    const char* Anchor;
    int Index;
  } Cases[] = {
      {GoWidth + HereWidth / 2, 8, true, "first", 1},
      {2, 8, false, "", -1},
      {GoWidth + HereWidth + P.Canvas.TextWidth(QStringLiteral(" or ")) + 6, 8, true, "second", 2},
      {GoWidth + HereWidth / 2, 40, false, "", -1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.X);
    A.PointX = C.X;
    A.PointY = C.Y;
    THTMLDrawResult R;
    EXPECT_EQ(HTMLDrawEx(&P.Canvas, Text, TRect{0, 0, 300, 60}, A, R), C.Hit);
    EXPECT_EQ(R.AnchorCount, 2);
    if (C.Hit) {
      EXPECT_EQ(R.HitAnchor, QString::fromLatin1(C.Anchor));
      EXPECT_EQ(R.HitAnchorIndex, C.Index);
      EXPECT_LE(R.HitAnchorRect.Left, C.X);
      EXPECT_GE(R.HitAnchorRect.Right, C.X);
    }
  }
  // An anchor without a reference is counted but never hit.
  A.PointX = 5;
  A.PointY = 8;
  THTMLDrawResult NoRef;
  EXPECT_FALSE(HTMLDrawEx(&P.Canvas, QStringLiteral("<a>here</a>"), TRect{0, 0, 300, 60}, A, NoRef));
  EXPECT_EQ(NoRef.AnchorCount, 1);

  // Controls: under the point, or named by ID wherever the point is.
  const String Form = QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"abc\" WIDTH=\"60\"> "
                                     "<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"TRUE\">");
  A.PointX = 10;
  A.PointY = 10;
  THTMLDrawResult OnEdit;
  EXPECT_TRUE(HTMLDrawEx(&P.Canvas, Form, TRect{0, 0, 300, 60}, A, OnEdit));
  EXPECT_EQ(OnEdit.HitAnchor, QStringLiteral("ctrl"));
  EXPECT_EQ(OnEdit.HitControlID, QStringLiteral("e1"));
  EXPECT_EQ(OnEdit.HitControlType, QStringLiteral("EDIT"));
  EXPECT_EQ(OnEdit.HitControlValue, QStringLiteral("abc"));
  EXPECT_EQ(OnEdit.HitControlRect.Right - OnEdit.HitControlRect.Left, 60);
  A.PointX = 290;
  A.PointY = 50;
  THTMLDrawResult ByID;
  ByID.HitControlID = QStringLiteral("c1");
  EXPECT_TRUE(HTMLDrawEx(&P.Canvas, Form, TRect{0, 0, 300, 60}, A, ByID));
  EXPECT_EQ(ByID.HitControlType, QStringLiteral("CHECK"));
  EXPECT_EQ(ByID.HitControlValue, QStringLiteral("TRUE"));
  EXPECT_EQ(ByID.HitControlRect.Right - ByID.HitControlRect.Left, 16);
  THTMLDrawResult Nothing;
  EXPECT_FALSE(HTMLDrawEx(&P.Canvas, Form, TRect{0, 0, 300, 60}, A, Nothing));
  EXPECT_TRUE(Nothing.HitControlID.isEmpty());
}

// The locale for one test, put back after it.
struct TLocaleFor {
  QLocale Was;
  explicit TLocaleFor(QLocale::Language L) { QLocale::setDefault(QLocale(L)); }
  ~TLocaleFor() { QLocale::setDefault(Was); }
};

TEST(ZogHTMLE, BidirectionalModesChangeTheFlagsOnlyUnderARightToLeftLocale)
{
  const uint32_t Base = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS;
  struct Case {
    QLocale::Language Locale;
    uint32_t Flags;
    int32_t Mode;
    uint32_t Expected;
  };
  const Case Cases[] = {
      {QLocale::English, Base, 1, Base},
      {QLocale::English, Base, 3, Base},
      {QLocale::Arabic, Base, 0, Base},
      {QLocale::Arabic, Base, 1, Base | DT_RIGHT | DT_RTLREADING},
      {QLocale::Arabic, Base | DT_RIGHT, 1, Base | DT_RTLREADING},
      {QLocale::Arabic, Base | DT_CENTER, 1, Base | DT_CENTER | DT_RTLREADING},
      {QLocale::Hebrew, Base, 2, Base | DT_RTLREADING},
      {QLocale::Hebrew, Base | DT_RIGHT, 3, Base | DT_RIGHT | DT_RTLREADING},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Locale) + " mode " + std::to_string(C.Mode));
    const TLocaleFor L(C.Locale);
    EXPECT_EQ(DrawTextBidimodeFlags(C.Flags, C.Mode), C.Expected);
  }
}

// Read right to left, the first run of a line stands at its right edge, and
// an anchor there is hit there.
TEST(ZogHTMLE, RightToLeftReadingLaysRunsFromTheRight)
{
  const String Text = QStringLiteral("<a href=\"x\">ab</a> cd");
  for (const bool Rtl : {false, true}) {
    SCOPED_TRACE(Rtl ? "right to left" : "left to right");
    const TLocaleFor L(Rtl ? QLocale::Arabic : QLocale::English);
    TPage P(220, 30);
    const int32_t AbWidth = P.Canvas.TextWidth(QStringLiteral("ab"));
    THTMLDrawArgs A;
    A.BiDi = 3;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, Text, TRect{0, 0, 200, 20}, A, R);
    const QImage I = P.Done();
    // The anchor's colour marks where "ab" went.
    const int32_t NearRight = CountColor(I, clBlue, TRect{200 - AbWidth - 2, 0, 200, 20});
    const int32_t NearLeft = CountColor(I, clBlue, TRect{0, 0, AbWidth + 3, 20});
    EXPECT_EQ(NearRight > 0, Rtl);
    EXPECT_EQ(NearLeft > 0, !Rtl);

    THTMLDrawArgs H;
    H.BiDi = 3;
    H.HitTestOnly = true;
    H.PointX = 200 - AbWidth / 2;
    H.PointY = 8;
    THTMLDrawResult Hit;
    EXPECT_EQ(HTMLDrawEx(&P.Canvas, Text, TRect{0, 0, 200, 20}, H, Hit), Rtl);
    EXPECT_EQ(Hit.HitAnchor == QStringLiteral("x"), Rtl);
  }
}

// Blinking text in its hidden phase takes the canvas's brush colour, the
// brush being clear or not.
TEST(ZogHTMLE, HiddenBlinkingTextTakesTheStartingBrushColour)
{
  TPage P(100, 20);
  P.Canvas.Brush()->SetColor(clRed);
  P.Canvas.Brush()->SetStyle(bsClear);
  THTMLDrawArgs A;
  A.BlinkVisible = false;
  THTMLDrawResult R;
  HTMLDrawEx(&P.Canvas, QStringLiteral("<BLINK>WWW</BLINK>"), TRect{0, 0, 100, 20}, A, R);
  const QImage I = P.Done();
  EXPECT_GT(CountColor(I, clRed), 0);
  EXPECT_EQ(CountColor(I, clBlack), 0);
}

// System icons: their size, where they are drawn, and printed at the
// print scale on white.
TEST(ZogHTMLE, SystemIconsAreSizedDrawnAndPrinted)
{
  EnsureQtApplication();
  const String Dir = QDir::tempPath();
  struct Case {
    const char* What;
    bool Large, Draw, Print;
    double Factor;
    int32_t Size, DrawnTo; // the size reported, how far the drawing reaches
  };
  const Case Cases[] = {
      {"small", false, true, false, 1, 16, 16},
      {"large", true, true, false, 1, 32, 32},
      {"measured only", true, false, false, 1, 32, 0},
      {"printed twice the size", false, true, true, 2, 16, 32},
      {"a factor below 1 counts as 1", false, true, true, 0.5, 16, 16},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TPage P(80, 80);
    const TPoint Size = SysImage(&P.Canvas, 4, 4, Dir, C.Large, C.Draw, C.Print, C.Factor);
    EXPECT_EQ(Size, (TPoint{C.Size, C.Size}));
    const QImage I = P.Done();
    const int32_t D = C.DrawnTo;
    const int32_t Marked = 80 * 80 - CountColor(I, clWhite, TRect{0, 0, 80, 80});
    const int32_t MarkedInPlace = D > 0 ? D * D - CountColor(I, clWhite, TRect{4, 4, 4 + D, 4 + D}) : 0;
    EXPECT_EQ(Marked, MarkedInPlace) << "nothing drawn outside the icon's place";
    EXPECT_EQ(MarkedInPlace > 0, D > 0);
    if (D > 16) {
      // The right half of its place is drawn too, not only the first 16.
      EXPECT_LT(CountColor(I, clWhite, TRect{4 + D / 2, 4, 4 + D, 4 + D}), D * D / 2);
    }
  }
  // A bare name of a kind of file that does not exist still has an icon.
  TPage P(40, 40);
  SysImage(&P.Canvas, 0, 0, QStringLiteral("no-such-report.pdf"), false, true, false, 1);
  const QImage I = P.Done();
  EXPECT_LT(CountColor(I, clWhite, TRect{0, 0, 16, 16}), 16 * 16);
  // In markup the icon's box is its size and the 2-pixel gap.
  EXPECT_EQ(Measure(QStringLiteral("<img src=\"LSYS:") + Dir + QStringLiteral("\">")).ExtentX, 34);
}

TEST(ZogHTMLE, ImagesTakeTheirSizes)
{
  EnsureQtApplication();
  TPictureContainer Pictures;
  TPictureItem* Item = Pictures.AddItem();
  Item->SetName(QStringLiteral("Logo"));
  Item->Picture()->LoadFromBytes(SolidPng(64, 48, Qt::red));
  TPictureItem* Broken = Pictures.AddItem();
  Broken->SetName(QStringLiteral("broken"));
  Broken->Picture()->LoadFromBytes(QByteArray("not a picture"));
  TCustomImageList Images(nullptr);
  Images.SetSize(16, 16);
  for (int i = 0; i < 3; ++i) {
    TBitmap B;
    B.SetSize(16, 16);
    Images.Add(&B);
  }
  const struct {
    const char* Text;
    int Width; // of the line: the picture's box and the 2-pixel gap
    int MinHeight;
  } Cases[] = {
      {"<img src=\"logo\">", 66, 48},
      {"<img src=\"LOGO\" width=\"32\">", 34, 24},
      {"<img src=\"logo\" height=\"24\">", 34, 24},
      {"<img src=\"logo\" width=\"10\" height=\"10\">", 12, 10},
      {"<img src=\"broken\" width=\"32\">", 2, 0},
      {"<img src=\"broken\" height=\"32\">", 2, 0},
      {"<img src=\"nothing\">", 2, 0},
      {"<img src=\"idx:2\">", 18, 16},
      {"<img src=\"idx:3\">", 2, 0},
      {"<img src=\"http://example.invalid/x.png\">", 2, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    TPage P(200, 100);
    THTMLDrawArgs A;
    A.MeasureOnly = true;
    A.Pictures = &Pictures;
    A.Images = &Images;
    THTMLPictureCache Cache;
    A.PictureCache = &Cache;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, QString::fromUtf8(C.Text), TRect{0, 0, 200, 100}, A, R);
    EXPECT_EQ(R.ExtentX, C.Width);
    EXPECT_GE(R.ExtentY, C.MinHeight);
  }

  // Printed, every kind of picture grows by the print scale alike, so that
  // pictures keep their size next to the text on paper.
  const struct {
    const char* Text;
    int Width;
    int MinHeight;
  } Printed[] = {
      {"<img src=\"logo\">", 162, 120},
      {"<img src=\"logo\" width=\"32\">", 82, 60},
      {"<img src=\"idx:2\">", 42, 40},
  };
  for (const auto& C : Printed) {
    SCOPED_TRACE(C.Text);
    TPage P(600, 300);
    THTMLDrawArgs A;
    A.MeasureOnly = true;
    A.Printing = true;
    A.ScaleFactor = 2.5;
    A.Pictures = &Pictures;
    A.Images = &Images;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, QString::fromUtf8(C.Text), TRect{0, 0, 600, 300}, A, R);
    EXPECT_EQ(R.ExtentX, C.Width);
    EXPECT_GE(R.ExtentY, C.MinHeight);
  }
}

TEST(ZogHTMLE, CellsLookRight)
{
  EnsureQtApplication();
  TPictureContainer Pictures;
  TPictureItem* Item = Pictures.AddItem();
  Item->SetName(QStringLiteral("dot"));
  Item->Picture()->LoadFromBytes(SolidPng(12, 12, QColor(0, 128, 0)));
  TPictureItem* Hover = Pictures.AddItem();
  Hover->SetName(QStringLiteral("hover"));
  Hover->Picture()->LoadFromBytes(SolidPng(12, 12, QColor(255, 0, 0)));
  RegisterResource(RT_RCDATA, QStringLiteral("HTMLGOLDENDOT"), SolidPng(10, 10, QColor(255, 160, 0)));
  THTMLPictureCache Cache;
  TCustomImageList Images(nullptr);
  Images.SetSize(16, 16);
  TBitmap Glyph;
  Glyph.SetSize(16, 16);
  Glyph.Canvas()->Brush()->SetColor(clBlue);
  Glyph.Canvas()->FillRect(TRect{0, 0, 16, 16});
  Images.Add(&Glyph);

  const struct {
    const char* Text;
    int FocusAnchor, HoverAnchor;
    bool Wrap;
    int PointX = -1, PointY = -1;
  } Cells[] = {
      {"<b>12.345</b> <font color=\"clRed\">dbar</font> <i>italic</i> <u>under</u> <s>strike</s>", -1, -1, true},
      {"<font face=\"Courier New\" size=\"4\">big</font> H<sub>2</sub>O x<sup>2</sup> <shad>shadow</shad>", -1, -1,
       true},
      {"<p align=\"center\">centred</p><p align=\"right\" bgcolor=\"clYellow\">right</p>", -1, -1, true},
      {"<hi>highlight</hi> <e>errror</e> <span style=\"background-color:#00FFFF\">span</span>", -1, -1, true},
      {"<ul><li>one<ul><li>two</ul><li>three</ul>", -1, -1, true},
      {"<ol><li>first<li>second</ol>", -1, -1, true},
      {"<a href=\"a\">focus</a> <a href=\"b\">hover</a>", 0, 2, true},
      {"words wrapped over several lines of this cell", -1, -1, true},
      {"one line cut with an ellipsis at its end", -1, -1, false},
      {"<img src=\"dot\"> <img src=\"idx:0\"> <img src=\"dot\" width=\"24\"> <img src=\"res://HtmlGoldenDot\">", -1, -1,
       true},
      {"<a href=\"h\"><img src=\"dot\" alt=\"hover\"></a> under the point, <img src=\"dot\" alt=\"hover\"> not", -1, -1,
       true, 8, 8},
      {"<control type=\"EDIT\" id=\"a\" value=\"text\" width=\"50\"> <control type=\"PASSWORD\" id=\"b\" value=\"abc\" "
       "width=\"40\">",
       -1, -1, true},
      {"<control type=\"COMBO\" id=\"c\" value=\"item\" width=\"70\"> <control type=\"CHECK\" id=\"d\" value=\"true\"> "
       "<control type=\"RADIO\" id=\"e\" value=\"FALSE\">",
       -1, -1, true},
      {"<control type=\"BUTTON\" id=\"f\" value=\"Push\" width=\"60\"> <hr>after rule", -1, -1, true},
  };
  const int W = 180, H = 46;
  QImage Sheet(W, H * int(std::size(Cells)), QImage::Format_ARGB32_Premultiplied);
  Sheet.fill(Qt::white);
  for (size_t i = 0; i < std::size(Cells); ++i) {
    TPage P(W, H);
    THTMLDrawArgs A;
    A.FocusAnchorIndex = Cells[i].FocusAnchor;
    A.HoverAnchorIndex = Cells[i].HoverAnchor;
    A.UnderlineOnHover = Cells[i].HoverAnchor > 0;
    A.LinkHoverFontColor = Cells[i].HoverAnchor > 0 ? clPurple : clNone;
    A.WrapWords = Cells[i].Wrap;
    A.Pictures = &Pictures;
    A.Images = &Images;
    A.PictureCache = &Cache;
    A.PointX = Cells[i].PointX;
    A.PointY = Cells[i].PointY;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, QString::fromUtf8(Cells[i].Text), TRect{2, 2, W - 2, H - 2}, A, R);
    QPainter Q(&Sheet);
    Q.drawImage(0, int(i) * H, P.Done());
    Q.setPen(Qt::lightGray);
    Q.drawLine(0, int(i + 1) * H - 1, W, int(i + 1) * H - 1);
  }
  UnregisterResource(RT_RCDATA, QStringLiteral("HTMLGOLDENDOT"));
  EXPECT_GOLDEN(Sheet, QStringLiteral("html_cells"), 40, 40);
}

TEST(ZogHTMLE, RestoresTheCanvas)
{
  TPage P(100, 40);
  P.Canvas.Brush()->SetColor(clAqua);
  P.Canvas.Pen()->SetColor(clMaroon);
  THTMLDrawArgs A;
  THTMLDrawResult R;
  HTMLDrawEx(&P.Canvas, QStringLiteral("<font face=\"Courier New\" size=\"5\" color=\"clRed\"><b>x</b>"),
             TRect{0, 0, 100, 40}, A, R);
  EXPECT_EQ(P.Canvas.Font()->Name(), QStringLiteral("Arial"));
  EXPECT_EQ(P.Canvas.Font()->Size(), 10);
  EXPECT_EQ(P.Canvas.Font()->Color(), clBlack);
  EXPECT_EQ(P.Canvas.Font()->Style(), 0);
  EXPECT_EQ(P.Canvas.Brush()->Color(), clAqua);
  EXPECT_EQ(P.Canvas.Pen()->Color(), clMaroon);
}

TEST(ZogHTMLE, ColoursAndNumbers)
{
  const struct {
    const char* Text;
    TColor Color;
  } Colors[] = {
      {"clRed", 0x0000FF}, {"CLBTNFACE", TColor(0xFF00000F)}, {"red", 0}, {"#FF0000", 0x0000FF}, {"#00ff80", 0x80FF00},
      {"clNoSuch", 0}};
  for (const auto& C : Colors)
    EXPECT_EQ(Text2Color(QString::fromLatin1(C.Text)), C.Color) << C.Text;
  EXPECT_EQ(Str2hexbyte(QStringLiteral("#A"), 2), 0);
  EXPECT_EQ(Str2hexbyte(QStringLiteral("#aF"), 2), 0xAF);
  EXPECT_EQ(IStrToInt(QStringLiteral("12px")), 12);
  EXPECT_EQ(IStrToInt(QStringLiteral("px")), 0);
}

// The small search and replace routines the markup code leans on.
TEST(ZogHTMLE, SearchAndReplaceHelpers)
{
  const struct {
    const char* Sub;
    const char* Text;
    int32_t Pos;
  } IPosCases[] = {{"bc", "ABCD", 2}, {"BC", "abcd", 2}, {"x", "abc", 0}, {"", "abc", 0}};
  for (const auto& C : IPosCases)
    EXPECT_EQ(IPos(QString::fromUtf8(C.Sub), QString::fromUtf8(C.Text)), C.Pos) << C.Sub << " in " << C.Text;

  // Only the searched text is upper-cased: the pattern comes in upper case.
  int32_t P = -7;
  EXPECT_EQ(VarIPos(QStringLiteral("SRC="), QStringLiteral("<img src=\"a\">"), P), 6);
  EXPECT_EQ(P, 6);
  EXPECT_EQ(VarIPos(QStringLiteral("src="), QStringLiteral("<img src=\"a\">"), P), 0);
  EXPECT_EQ(P, 0);

  const struct {
    const char* Old;
    const char* Text;
    bool Found;
    const char* After;
  } Replace[] = {
      // The first occurrence in either case is the one replaced.
      {"&eacute;", "x&Eacute;y&eacute;", true, "x\u00E9y&eacute;"},
      {"<HI>", "a<hi>b<HI>", true, "a\u00E9b<HI>"},
      {"<HI>", "plain", false, "plain"},
      // Only ASCII letters fold.
      {"\u00E9", "\u00C9", false, "\u00C9"},
  };
  for (const auto& C : Replace) {
    String Text = QString::fromUtf8(C.Text);
    EXPECT_EQ(TagReplaceString(QString::fromUtf8(C.Old), QStringLiteral("\u00E9"), Text), C.Found) << C.Text;
    EXPECT_EQ(Text, QString::fromUtf8(C.After)) << C.Text;
  }

  EXPECT_EQ(FirstChar(QStringLiteral("<>"), QStringLiteral("ab>c<")), 3);
  EXPECT_EQ(FirstChar(QStringLiteral("<>"), QStringLiteral("<ab")), 1);
  EXPECT_EQ(FirstChar(QStringLiteral("xyz"), QStringLiteral("abc")), -1);
  EXPECT_EQ(FirstChar(QStringLiteral("xyz"), QString()), -1);
}

// The rotation tag turns its text; StartRotated selects the turned font
// and EndRotated the one it replaced.
TEST(ZogHTMLE, RotatedTextRunsInItsDirection)
{
  const auto Ink = [](const String& Text) {
    TPage P(200, 200);
    THTMLDrawArgs A;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, Text, TRect{60, 60, 200, 200}, A, R);
    const QImage I = P.Done();
    QRect Box;
    for (int y = 0; y < I.height(); ++y)
      for (int x = 0; x < I.width(); ++x)
        if (qRed(I.pixel(x, y)) < 128)
          Box |= QRect(x, y, 1, 1);
    return Box;
  };
  const QRect Level = Ink(QStringLiteral("Hello"));
  ASSERT_GT(Level.width(), Level.height());
  const QRect Turned = Ink(QStringLiteral("<R A=\"90\">Hello</R>"));
  EXPECT_GT(Turned.height(), Turned.width());
  EXPECT_GT(Turned.height(), Level.width() * 3 / 4);
  // Turned counter-clockwise about its start, it rises from there.
  EXPECT_LE(Turned.bottom(), Level.bottom() + 1);
  // Each run stands upright where the level one would start; one in bold
  // inside the tag stays turned.
  const QRect Runs = Ink(QStringLiteral("<r a=\"90\">He<b>llo</b></r>"));
  EXPECT_GT(Runs.height(), Level.height() * 3 / 2);
  EXPECT_LE(Runs.bottom(), Level.bottom() + 1);

  TPage P(20, 20);
  const TLogFont Level0 = P.Canvas.CurrentLogFont();
  const TLogFont Was = StartRotated(&P.Canvas, 45);
  EXPECT_EQ(Was, Level0);
  EXPECT_EQ(P.Canvas.CurrentLogFont().Escapement, 450);
  EXPECT_EQ(P.Canvas.CurrentLogFont().Orientation, 450);
  EXPECT_EQ(P.Canvas.CurrentLogFont().FaceName, Level0.FaceName);
  EndRotated(&P.Canvas, Was);
  EXPECT_EQ(P.Canvas.CurrentLogFont(), Level0);
}

TEST(ZogHTMLE, EscapingRoundTrips)
{
  const char* Texts[] = {"A&B",        "Tom & Jerry", "<b>not bold</b>",  "say \"hi\"",       "&amp; already",
                         "*amp; star", "&lt;",        "caf\u00E9 \u20AC", "&eacute; written", ""};
  for (const char* T : Texts) {
    const String S = QString::fromUtf8(T);
    EXPECT_EQ(UnFixMarkup(FixMarkup(S)), S) << T;
    EXPECT_EQ(UnFixMarkup(FixMarkup(S, true), true), S) << T;
  }
  EXPECT_EQ(FixMarkup(QStringLiteral("caf\u00E9"), true), QStringLiteral("caf&eacute;"));
  EXPECT_EQ(UnFixMarkup(QStringLiteral("&Uuml;ber &uuml;"), true), QStringLiteral("\u00DCber \u00FC"));
  EXPECT_EQ(FixNonBreaking(QStringLiteral("a b")), QStringLiteral("a&nbsp;b"));

  const char* Plain[] = {"Tom & Jerry", "a < b > c", "quote \" here", "jerry"};
  for (const char* T : Plain) {
    const String S = QString::fromUtf8(T);
    const String Marked = HiLight(S, QStringLiteral("jerry"), QStringLiteral("hi"), false, false);
    EXPECT_EQ(UnHiLight(Marked, QStringLiteral("hi")), S) << T;
    EXPECT_EQ(HiLight(Marked, QStringLiteral("jerry"), QStringLiteral("hi"), false, false), Marked) << "again: " << T;
  }
  EXPECT_EQ(HiLight(QStringLiteral("Tom & Jerry"), QStringLiteral("jerry"), QStringLiteral("HI"), false, false),
            QStringLiteral("Tom &amp; <HI>Jerry</HI>"));
}

TEST(ZogHTMLE, InlineControls)
{
  const String Text = QStringLiteral("<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"40\">"
                                     "<control type=\"check\" id=\"c\" value=\"FALSE\" width=\"16\" height=\"16\" "
                                     "prop=\"x&amp;y\" maxlen=\"3\"> and "
                                     "<CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"A&amp;B\" WIDTH=\"50\" MAXLEN=\"12\">"
                                     "<CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\">"
                                     "<CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"TRUE\">");
  EXPECT_TRUE(HasHTMLControl(Text));
  EXPECT_FALSE(HasHTMLControl(QStringLiteral("<b>x</b>")));
  String V = QStringLiteral("untouched");
  EXPECT_FALSE(GetControlValue(Text, QStringLiteral("E"), V)) << "IDs compare exactly";
  EXPECT_EQ(V, QStringLiteral("untouched"));
  ASSERT_TRUE(GetControlValue(Text, QStringLiteral("e"), V));
  EXPECT_EQ(V, QStringLiteral("A&B"));
  EXPECT_EQ(GetControlProp(Text, QStringLiteral("c")), QStringLiteral("x&y"));
  EXPECT_EQ(GetControlMaxLen(Text, QStringLiteral("e")), 12);
  EXPECT_EQ(GetControlMaxLen(Text, QStringLiteral("zz")), 0);

  // A value set and read back is the value, however often it is edited.
  String Edited = Text;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(SetControlValue(Edited, QStringLiteral("e"), QStringLiteral("A&B <\"q\">")));
    ASSERT_TRUE(GetControlValue(Edited, QStringLiteral("e"), V));
    EXPECT_EQ(V, QStringLiteral("A&B <\"q\">"));
  }
  String Checked = Text;
  ASSERT_TRUE(SetControlValue(Checked, QStringLiteral("c"), QStringLiteral("TRUE")));
  EXPECT_TRUE(Checked.contains(QStringLiteral("<CONTROL ID=\"c\" VALUE=\"TRUE\" WIDTH=\"16\" TYPE=\"CHECK\" "
                                              "HEIGHT=\"16\" PROP=\"x&amp;y\" MAXLEN=\"3\">")))
      << Checked.toStdString();
  EXPECT_TRUE(Checked.startsWith(QStringLiteral("<CONTROL TYPE=\"BUTTON\"")));
  EXPECT_TRUE(Checked.contains(QStringLiteral("> and <CONTROL TYPE=\"EDIT\"")));
  String Same = Text;
  EXPECT_FALSE(SetControlValue(Same, QStringLiteral("none"), QStringLiteral("x")));
  EXPECT_EQ(Same, Text);

  const String Cleared = ClearRadioControls(Text);
  String R1, R2;
  GetControlValue(Cleared, QStringLiteral("r1"), R1);
  GetControlValue(Cleared, QStringLiteral("r2"), R2);
  EXPECT_EQ(R1, QStringLiteral("FALSE"));
  EXPECT_EQ(R2, QStringLiteral("FALSE"));
  EXPECT_TRUE(Cleared.startsWith(Text.left(Text.indexOf(QStringLiteral("<CONTROL TYPE=\"RADIO\"")))));

  EXPECT_EQ(GetNextControlID(Text, String()), QStringLiteral("e"));
  EXPECT_EQ(GetNextControlID(Text, QStringLiteral("b")), QStringLiteral("e"));
  EXPECT_EQ(GetNextControlID(Text, QStringLiteral("e")), String());
  EXPECT_EQ(ConvertToPassword(QStringLiteral("abc")), QStringLiteral("***"));
}

TEST(ZogHTMLE, FontTagSizesAndPaintingStopsAtTheBottom)
{
  // Sizes 1 to 5 are 8 to 16 points; other numbers are points.
  const struct {
    const char* Size;
    int Points;
  } Sizes[] = {{"1", 8}, {"3", 12}, {"5", 16}, {"20", 20}, {"9", 9}};
  for (const auto& C : Sizes) {
    SCOPED_TRACE(C.Size);
    TPage P(100, 100);
    // A line is at least as high as the starting font's; a run is
    // measured with its font's external leading.
    const int32_t Start = P.Canvas.TextHeight(QStringLiteral("gh"));
    P.Canvas.Font()->SetSize(C.Points);
    const TTextMetric M = P.Canvas.TextMetrics();
    const int32_t Want = std::max(Start, M.Height + std::max(M.ExternalLeading, 0));
    P.Canvas.Font()->SetSize(10);
    THTMLDrawArgs A;
    A.MeasureOnly = true;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, QStringLiteral("<font size=\"%1\">Xg</font>").arg(QLatin1String(C.Size)),
               TRect{0, 0, 100, 100}, A, R);
    EXPECT_EQ(R.ExtentY, Want);
  }

  TPage P(100, 120);
  THTMLDrawArgs A;
  THTMLDrawResult R;
  HTMLDrawEx(&P.Canvas, QStringLiteral("a<BR>b<BR>c<BR>d<BR>e<BR>f<BR>g<BR>h"), TRect{0, 0, 100, 40}, A, R);
  const QImage I = P.Done();
  EXPECT_GT(CountColor(I, clBlack, TRect{0, 0, 100, 40}), 0);
  EXPECT_EQ(CountColor(I, clBlack, TRect{0, 40, 100, 120}), 0) << "no line crosses the bottom";
  EXPECT_EQ(R.PlainText.count(u'\r'), 2) << "the lines below were not laid out";
}

TEST(ZogHTMLE, FocusRectangleOnEveryLineOfTheAnchor)
{
  TPage P(70, 60);
  THTMLDrawArgs A;
  A.FocusAnchorIndex = 0;
  THTMLDrawResult R;
  HTMLDrawEx(&P.Canvas, QStringLiteral("<a href=\"x\">first second</a>"), TRect{0, 0, 60, 60}, A, R);
  EXPECT_EQ(R.FocusedAnchor, QStringLiteral("x"));
  const QImage I = P.Done();
  // The dotted frame's top and bottom rows stand out from the text: count
  // the rows holding a long run of alternating dots.
  int FramedRows = 0;
  for (int y = 0; y < 60; ++y) {
    int Dots = 0;
    for (int x = 0; x + 2 < 60; ++x)
      if (PixelOf(I, x, y) != clWhite && PixelOf(I, x + 1, y) == clWhite && PixelOf(I, x + 2, y) != clWhite)
        ++Dots;
    if (Dots >= 8)
      ++FramedRows;
  }
  EXPECT_GE(FramedRows, 4) << "top and bottom of a rectangle on each of the two lines";
}

namespace {

String Repeated(const char* Piece, int Count)
{
  const String P = QString::fromLatin1(Piece);
  String R;
  R.reserve(P.size() * Count);
  for (int I = 0; I < Count; ++I)
    R += P;
  return R;
}

// One draw (or hit-test) of Text in a cell; Plain receives the plain text.
void DrawOnce(const String& Text, bool HitTest, String& Plain)
{
  TPage P(220, 60);
  THTMLDrawArgs A;
  A.HitTestOnly = HitTest;
  A.PointX = 4;
  A.PointY = 10;
  THTMLDrawResult R;
  HTMLDrawEx(&P.Canvas, Text, TRect{0, 0, 200, 40}, A, R);
  Plain = R.PlainText;
}

} // namespace

// Hostile cell texts of N and 10 N tags: drawing and hit-testing them takes
// time in proportion. A renderer that moves the rest of the text for each
// tag it reads takes a hundred times as long for the larger one.
TEST(ZogHTMLE, LongMarkupTakesTimeInProportionToItsLength)
{
  const struct {
    const char* Name;
    String (*Make)(int N);
  } Shapes[] = {
      {"nested SUP and SUB", [](int N) { return Repeated("<SUP><SUB>", N) + "x" + Repeated("</SUB></SUP>", N); }},
      {"tags never closed", [](int N) { return Repeated("<SUP><SUB><B>", N) + "x"; }},
      {"anchors never closed", [](int N) { return Repeated("<A HREF=\"h\"><U>", N) + "x"; }},
      {"markers", [](int N) { return Repeated("<#m>", N) + "x"; }},
      {"numeric references never ended", [](int N) { return Repeated("&#65", N) + "x"; }},
  };
  const int N = 10000;
  for (const auto& Shape : Shapes)
    for (const bool HitTest : {false, true}) {
      SCOPED_TRACE(std::string(Shape.Name) + (HitTest ? ", hit-tested" : ", drawn"));
      String Plain;
      const String Small = Shape.Make(N), Large = Shape.Make(10 * N);
      const TLeastTimes Took =
          LeastCpuTimes([&] { DrawOnce(Small, HitTest, Plain); }, [&] { DrawOnce(Large, HitTest, Plain); });
      // The whole text was read: its one word came out at the end.
      EXPECT_TRUE(Plain.endsWith(u'x'));
      // Ten times the text; times below a millisecond count as one, so
      // that the clock's grain cannot fail it.
      EXPECT_LT(Took.Large, 30 * std::max(Took.Small, 0.001))
          << Took.Small << " s for " << N << ", " << Took.Large << " s for " << 10 * N;
    }
}

// Numbers in the markup as large or as small as a 32-bit integer holds,
// and pictures repeated beyond any cell: every one is drawn, hit-tested and
// measured to a finite extent (not one wrapped round past the integer
// range) with its text still read.
TEST(ZogHTMLE, HostileNumbersStayWithinRange)
{
  EnsureQtApplication();
  TPictureContainer Pictures;
  TPictureItem* Item = Pictures.AddItem();
  Item->SetName(QStringLiteral("Logo"));
  Item->Picture()->LoadFromBytes(SolidPng(64, 48, Qt::red));
  const String Huge = QStringLiteral("2147483647"), Least = QStringLiteral("-2147483648");
  const auto Control = [](const char* Type, const String& Size) {
    return QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"c\" VALUE=\"v\" WIDTH=\"%2\" HEIGHT=\"%2\">x")
        .arg(QString::fromLatin1(Type), Size);
  };
  const String Texts[] = {
      "a<IND x=\"" + Huge + "\">x",
      "a<IND x=\"" + Least + "\">x",
      "<A HREF=\"h\">a<IND x=\"" + Huge + "\">x</A>",
      "<UL><LI>a<IND x=\"" + Huge + "\">x</UL>",
      "<P INDENT=\"" + Huge + "\">a b x</P>",
      "<P ALIGN=\"CENTER\" INDENT=\"" + Huge + "\">a b x</P>",
      "<IMG src=\"logo\" WIDTH=\"" + Huge + "\">x",
      "<IMG src=\"logo\" HEIGHT=\"" + Huge + "\">x",
      "<IMG src=\"logo\" WIDTH=\"" + Huge + "\" HEIGHT=\"" + Huge + "\" FLOAT=\"LEFT\">x y z",
      "<IMG src=\"idx:" + Huge + "\">x",
      Control("EDIT", Huge),
      Control("BUTTON", Huge),
      Control("COMBO", Least),
      Control("CHECK", Least),
      "<FONT SIZE=\"" + Huge + "\">x</FONT>",
      "<FONT style=\"font-size:" + Huge + "pt\">x</FONT>",
      "<BODY style=\"font-size:" + Least + "pt\">x",
      "<ROTATE ANGLE=\"" + Huge + "\">x</ROTATE>",
      // More picture width on one line, and more picture height down the
      // lines, than a 32-bit integer counts.
      Repeated("<IMG src=\"logo\" WIDTH=\"10000\" HEIGHT=\"10\">", 250000) + "x",
      Repeated("<IMG src=\"logo\" WIDTH=\"10\" HEIGHT=\"10000\"><BR>", 250000) + "x",
  };
  for (const String& Text : Texts)
    for (const int Mode : {0, 1, 2}) {
      SCOPED_TRACE(Text.left(80).toStdString() + (Mode == 0 ? " drawn" : Mode == 1 ? " hit-tested" : " measured"));
      TPage P(220, 60);
      THTMLDrawArgs A;
      A.HitTestOnly = Mode == 1;
      A.MeasureOnly = Mode == 2;
      A.PointX = 4;
      A.PointY = 10;
      A.Pictures = &Pictures;
      THTMLDrawResult R;
      HTMLDrawEx(&P.Canvas, Text, TRect{0, 0, 200, 40}, A, R);
      EXPECT_GE(R.ExtentX, 0);
      EXPECT_LT(R.ExtentX, 1 << 26);
      EXPECT_GT(R.ExtentY, 0);
      EXPECT_LT(R.ExtentY, 1 << 26);
      // The word after the number is read; the cell shows only the first
      // lines of the repeated pictures.
      if (Text.size() < 1000) {
        EXPECT_TRUE(R.PlainText.contains(u'x')) << R.PlainText.toStdString();
      }
    }
}

TEST(ZogHTMLE, BodyStyleSetsTheFontFromRightAfterTheColon)
{
  // The value starts right after the name and its colon and runs to the
  // first semicolon or quote; a size may end in "pt".
  const struct {
    const char* Body;
    int Points;
    TFontStyles Style;
  } Cases[] = {
      {"font-size:20pt", 20, 0},
      {"font-size:14", 14, 0},
      {"font-size:16pt;font-style:bold", 16, FontStyleBit(fsBold)},
      {"font-style:italic", 10, FontStyleBit(fsItalic)},
      {"font-size:big", 10, 0},
  };
  const String Sample = QStringLiteral("WWgW");
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Body);
    TPage P(400, 200);
    P.Canvas.Font()->SetSize(C.Points);
    P.Canvas.Font()->SetStyle(C.Style);
    const int32_t WantW = P.Canvas.TextWidth(Sample);
    const TTextMetric M = P.Canvas.TextMetrics();
    const int32_t WantH = M.Height + std::max(M.ExternalLeading, 0);
    P.Canvas.Font()->SetSize(10);
    P.Canvas.Font()->SetStyle(0);
    THTMLDrawArgs A;
    A.MeasureOnly = true;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, QStringLiteral("<BODY style=\"%1\">").arg(QLatin1String(C.Body)) + Sample,
               TRect{0, 0, 400, 200}, A, R);
    EXPECT_EQ(R.ExtentX, WantW);
    EXPECT_EQ(R.ExtentY, WantH);
  }
}

TEST(ZogHTMLE, SpanBackgroundWantsTheColourRightAfterTheColon)
{
  // The colour must stand first after "background-color:"; anything else
  // there leaves the run without a background.
  const struct {
    const char* Style;
    bool Cyan;
  } Cases[] = {
      {"background-color:#00FFFF", true},
      {"background-color: #00FFFF", false},
      {"background-color:clAqua", false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Style);
    TPage P(120, 30);
    THTMLDrawArgs A;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, QStringLiteral("<span style=\"%1\">WWWW</span>").arg(QLatin1String(C.Style)),
               TRect{0, 0, 120, 30}, A, R);
    // #00FFFF is red 0, green FF, blue FF: cyan, $FFFF00 as a colour.
    EXPECT_EQ(CountColor(P.Done(), TColor(0xFFFF00)) > 0, C.Cyan);
  }
}

// The body's background picture is looked up as an image's source is: by
// plain name in the container, by address in the picture cache, where it
// is loaded the first time it is named; it is tiled over the rectangle.
TEST(ZogHTMLE, BodyBackgroundIsFoundAsAnImagesSource)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString File = Dir.filePath(QStringLiteral("tile.png"));
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(SolidPng(4, 4, Qt::blue));
  }
  TPictureContainer Pictures;
  TPictureItem* Item = Pictures.AddItem();
  Item->SetName(QStringLiteral("Ground"));
  Item->Picture()->LoadFromBytes(SolidPng(4, 4, Qt::blue));
  const struct {
    const char* Name;
    QString Source;
  } Cases[] = {
      {"a name in the container", QStringLiteral("ground")},
      {"a file address, new to the cache", QStringLiteral("file://") + File},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPage P(40, 40);
    THTMLDrawArgs A;
    A.Pictures = &Pictures;
    THTMLPictureCache Cache;
    A.PictureCache = &Cache;
    THTMLDrawResult R;
    HTMLDrawEx(&P.Canvas, QStringLiteral("<BODY background=\"%1\">").arg(C.Source), TRect{0, 0, 30, 30}, A, R);
    const QImage I = P.Done();
    // Tiled over the working rectangle (its left moved in by one pixel),
    // and not beyond it.
    EXPECT_EQ(CountColor(I, clBlue, TRect{1, 0, 30, 30}), 29 * 30);
    EXPECT_EQ(CountColor(I, clBlue, TRect{30, 0, 40, 40}), 0);
  }
}
