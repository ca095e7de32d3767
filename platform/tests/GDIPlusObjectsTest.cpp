// The object layer over the anti-aliased graphics: the status convention,
// the colour helpers, the text helpers on framework fonts, text laid out in
// a rectangle, pictures and their attributes.
#include "platform/tests/ExternalTool.h"
#include "platform/tests/QtTestApp.h"

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/GDIPlusGraphics.h"
#include "platform/GDIPlusObjects.h"
#include "platform/Graphics.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A white W x H image with a graphics on it.
struct TSurface {
  // Members are destroyed in reverse order, so the graphics goes before the canvas it draws on,
  // and the canvas before the image it is bound to. Keep this order when adding fields.
  QImage Image;
  TCanvas Canvas;
  std::unique_ptr<TGPGraphics> G;
  TSurface(int W, int H) : Image(W, H, QImage::Format_ARGB32_Premultiplied)
  {
    // Many tests make a surface without setting up the application themselves, so it is done here,
    // before any canvas or font work.
    EnsureQtApplication();
    // A new QImage has undefined contents. Filling it white gives CountNonWhite its baseline:
    // whatever is not white afterwards was drawn.
    Image.fill(Qt::white);
    Canvas.BindImage(&Image);
    G = std::make_unique<TGPGraphics>(&Canvas);
  }
  // Ends the drawing and hands out the picture. The graphics is dropped first, while its canvas is
  // still bound, and only then does the canvas let go of the image. G is null afterwards, so a
  // surface can be drawn on only before this call, and tests make a new one for each picture.
  QImage Done()
  {
    G.reset();
    Canvas.Release();
    return Image;
  }
};

// Alpha is masked off, so only red, green and blue decide. QRect's right() and bottom() are the
// last column and row inside it, hence the <=: QRect(0, 0, 1, 30) visits x = 0 and y = 0 to 29.
// The area must lie within the image, as QImage::pixel has no defined result outside it.
int CountNonWhite(const QImage& I, const QRect& Area)
{
  int N = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x)
      if ((I.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
        ++N;
  return N;
}

// Encodes through a buffer in memory, so picture tests need no file on disk. The returned array
// shares or copies the buffer's data and outlives it.
QByteArray PngBytes(int W, int H, QColor Fill)
{
  QImage I(W, H, QImage::Format_ARGB32);
  I.fill(Fill);
  QBuffer B;
  B.open(QIODevice::WriteOnly);
  I.save(&B, "PNG");
  return B.data();
}

} // namespace

TEST(GDIPlusObjects, ColourHelpers)
{
  // Without an alpha argument the colour is opaque: the top byte becomes 0xFF.
  EXPECT_EQ(MakeColor(1, 2, 3), 0xFF010203u);
  EXPECT_EQ(MakeColor(0x80, 1, 2, 3), 0x80010203u);
  // Each byte of the sample differs, so a getter that shifts by the wrong amount cannot return the
  // expected value by chance.
  EXPECT_EQ(GetRed(0x12345678u), 0x34);
  EXPECT_EQ(GetGreen(0x12345678u), 0x56);
  EXPECT_EQ(GetBlue(0x12345678u), 0x78);
  // Framework colours are 0x00BBGGRR; system colours resolve first.
  EXPECT_EQ(ColorToARGB(clRed), 0xFFFF0000u);
  // What a system colour resolves to depends on the setup, so the expected value is built from the
  // resolved one, taking red from the low byte. A face of 0x00C8D0D4, for example, gives red 0xD4,
  // green 0xD0, blue 0xC8 and so 0xFFD4D0C8.
  const TColor Face = ColorToRGB(clBtnFace);
  EXPECT_EQ(ColorToARGB(clBtnFace), MakeColor(uint8_t(Face), uint8_t(Face >> 8), uint8_t(Face >> 16)));
}

TEST(GDIPlusObjects, StatusKeepsTheFirstFailureUntilRead)
{
  EnsureQtApplication();
  TSurface S(10, 10);
  // The cast selects the overload that takes a pen by pointer, which a bare nullptr would leave
  // open.
  EXPECT_EQ(S.G->DrawLine(static_cast<const TGPPen*>(nullptr), 0, 0, 5, 5), InvalidParameter);
  const TGPPen Pen(0xFF000000);
  // The call returns its own result, Ok, while the earlier failure stays stored; the next two
  // lines show that reading the stored status hands it out once and resets it.
  EXPECT_EQ(S.G->DrawLine(&Pen, 0, 0, 5, 5), Ok);
  EXPECT_EQ(S.G->GetLastStatus(), InvalidParameter) << "a success after a failure leaves the failure stored";
  EXPECT_EQ(S.G->GetLastStatus(), Ok);

  // All elements zero make the determinant 0 * 0 - 0 * 0 = 0. The matrix is valid as an object but
  // has no inverse, so Invert fails and stores its failure.
  TGPMatrix M(0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(M.IsInvertible());
  EXPECT_EQ(M.Invert(), InvalidParameter);
  ASSERT_EQ(M.Clone(), nullptr) << "a matrix holding a failure clones to nothing";
  // This read is a needed step as well as a check: it clears the stored failure, and only then
  // does the Clone below succeed.
  EXPECT_EQ(M.GetLastStatus(), InvalidParameter);
  EXPECT_NE(M.Clone(), nullptr);

  const TGPFontFamily Missing(QStringLiteral("No Such Family 123"));
  // The copy is asked instead of the original, which shows that a stored failure travels with a
  // copy.
  TGPFontFamily Copy = Missing;
  EXPECT_EQ(Copy.GetLastStatus(), FontFamilyNotFound);
  // Unlike the family, a font with an unknown name stays usable: it reports the failure and still
  // carries a family.
  TGPFont F(QStringLiteral("No Such Family 123"), 10);
  EXPECT_EQ(F.GetLastStatus(), FontFamilyNotFound);
  EXPECT_EQ(F.FamilyName(), TGPFontFamily::GenericSansSerif()->FamilyName()) << "falls back on sans serif";
}

TEST(GDIPlusObjects, FamiliesAreLookedUpInTheirCollection)
{
  EnsureQtApplication();
  // The test relies on this file being present, and on the Liberation families being installed for
  // the lookups by name.
  const QString MonoFile = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf");
  const TGPFontCollection Installed;
  EXPECT_FALSE(Installed.IsPrivate());
  EXPECT_GT(Installed.GetFamilyCount(), 1);

  // The argument true makes a private collection, which starts empty and knows just the fonts
  // added to it. The default one stands for the installed fonts.
  TGPFontCollection FromFile(true);
  EXPECT_EQ(FromFile.GetFamilyCount(), 0);
  ASSERT_EQ(FromFile.AddFontFile(MonoFile), Ok);
  TGPFontCollection FromMemory(true);
  QFile F(MonoFile);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Bytes = F.readAll();
  ASSERT_EQ(FromMemory.AddMemoryFont(Bytes.constData(), int32_t(Bytes.size())), Ok);

  // One lookup by name: a null Collection means the installed fonts, and Status is expected from
  // the family and from a font made by the same name.
  struct TCase {
    const char* Name;
    const TGPFontCollection* Collection;
    const char* Family;
    TGPStatus Status;
  };
  // FromFile and FromMemory hold the same font, one read from its path and the other from bytes.
  // The last two cases ask FromFile for names that do succeed among the installed fonts, so a
  // lookup that fell through to those, or to their name mapping, would return Ok and fail here.
  for (const TCase& C : {
           TCase{"installed, by the null collection", nullptr, "Liberation Sans", Ok},
           TCase{"installed", &Installed, "Liberation Sans", Ok},
           TCase{"a mapped name among the installed fonts", &Installed, "Courier New", Ok},
           TCase{"the file's family", &FromFile, "Liberation Mono", Ok},
           TCase{"in any case", &FromFile, "liberation mono", Ok},
           TCase{"the data's family", &FromMemory, "Liberation Mono", Ok},
           TCase{"an installed family is not in a private collection", &FromFile, "Liberation Sans",
                 FontFamilyNotFound},
           TCase{"nor a mapped name", &FromFile, "Courier New", FontFamilyNotFound},
       }) {
    SCOPED_TRACE(C.Name);
    TGPFontFamily Family(QString::fromLatin1(C.Family), C.Collection);
    EXPECT_EQ(Family.GetLastStatus(), C.Status);
    EXPECT_EQ(Family.IsAvailable(), C.Status == Ok);
    // The font constructor takes the collection too and must come to the same answer as the direct
    // family lookup.
    TGPFont Font(QString::fromLatin1(C.Family), 10, FontStyleRegular, UnitPoint, C.Collection);
    EXPECT_EQ(Font.GetLastStatus(), C.Status);
  }

  const char Garbage[] = "not a font at all";
  // sizeof counts the terminating zero, so 18 bytes are passed. The content is refused as no font,
  // a different status from the missing file below.
  EXPECT_EQ(FromFile.AddMemoryFont(Garbage, int32_t(sizeof Garbage)), UnknownImageFormat);
  EXPECT_EQ(FromFile.AddFontFile(QStringLiteral("/nonexistent/font.ttf")), FileNotFound);
  // Both failed additions leave the collection as it was, with the one family from MonoFile.
  EXPECT_EQ(FromFile.GetFamilyCount(), 1);
  TGPFontCollection System;
  EXPECT_EQ(System.AddFontFile(MonoFile), InvalidParameter) << "the installed fonts take none";
}

TEST(GDIPlusObjects, MatrixStepsInTheirOrder)
{
  TGPMatrix M;
  // The point (20, 10) lies 10 to the right of the centre (10, 10). With y pointing down, a
  // quarter turn puts it 10 below the centre, at (10, 20). The comparison allows a small error
  // because the cosine of 90 degrees need not come out as exactly zero.
  M.RotateAt(90, TGPPointF{10, 10}, MatrixOrderAppend);
  TGPPointF P[] = {{20, 10}};
  M.TransformPoints(P, 1);
  EXPECT_NEAR(P[0].X, 10, 1e-4);
  EXPECT_NEAR(P[0].Y, 20, 1e-4);

  TGPMatrix T;
  T.Translate(5, 0);
  // (1, 1) becomes (2, 2) and then (7, 2). Appending the scale would move first and give (12, 2),
  // so X is the coordinate that tells the two orders apart.
  T.Scale(2, 2, MatrixOrderPrepend); // scaled first, then moved
  TGPPointF Q[] = {{1, 1}};
  T.TransformPoints(Q, 1);
  EXPECT_FLOAT_EQ(Q[0].X, 7);
  EXPECT_FLOAT_EQ(Q[0].Y, 2);
  TGPPointF V[] = {{1, 1}};
  T.TransformVectors(V, 1);
  EXPECT_FLOAT_EQ(V[0].X, 2) << "vectors ignore the offset";
  float E[6];
  // The elements come as the four of the linear part and then the two offsets, so E[4] is the x
  // offset. A prepended scale leaves it at 5; an appended one would have doubled it to 10.
  T.GetElements(E);
  EXPECT_FLOAT_EQ(E[4], 5);
  EXPECT_FLOAT_EQ(T.OffsetX(), 5);
  T.Reset();
  EXPECT_TRUE(T.IsIdentity());
}

TEST(GDIPlusObjects, UnknownFontMeasuresAsArial)
{
  TSurface S(10, 10);
  TFont Known, Unknown;
  Known.SetName(QStringLiteral("Arial"));
  Unknown.SetName(QStringLiteral("No Such Family 123"));
  // Size and style are set alike on both fonts, leaving the name as the sole difference between
  // the two measurements.
  for (TFont* F : {&Known, &Unknown}) {
    F->SetSize(11);
    F->SetStyle(FontStyleBit(fsBold));
  }
  const String Text = QStringLiteral("Sound velocity 1500.25");
  // This lower bound gives the equalities below their meaning: two widths of zero would be equal
  // as well.
  EXPECT_GT(S.G->TextWidth(Text, Known), 100);
  EXPECT_EQ(S.G->TextWidth(Text, Unknown), S.G->TextWidth(Text, Known));
  EXPECT_EQ(S.G->TextHeight(Text, Unknown), S.G->TextHeight(Text, Known));
  // The font made for the unknown name must keep the requested style, size and unit; the fallback
  // replaces the family alone.
  const std::unique_ptr<TGPFont> Made = S.G->MakeFont(Unknown);
  EXPECT_EQ(Made->GetStyle(), FontStyleBold);
  EXPECT_FLOAT_EQ(Made->GetSize(), 11);
  EXPECT_EQ(Made->GetUnit(), UnitPoint);
}

TEST(GDIPlusObjects, DrawTextCalculatesOrDraws)
{
  TSurface S(200, 40);
  TFont Font;
  Font.SetName(QStringLiteral("Arial"));
  Font.SetSize(10);
  Font.SetColor(clBlack);
  // The rectangle starts only 10 wide and 3 high, too small for the text, so that an enlarged
  // right edge is evidence of measuring.
  TRect R{10, 5, 20, 8};
  // With 1024 in the flags the call calculates: it keeps the top left corner, moves the right and
  // bottom edges to fit the text, and returns the height. The length -1 stands for the whole
  // string and clNone for no background.
  const int32_t H = S.G->DrawText(QStringLiteral("Depth"), -1, clNone, 1024, Font, R);
  EXPECT_EQ(R.Left, 10);
  EXPECT_EQ(R.Top, 5);
  EXPECT_GT(R.Right, 30);
  EXPECT_EQ(H, R.Bottom - R.Top);
  TRect Blank{10, 5, 20, 8};
  S.G->DrawText(QStringLiteral("Depth "), -1, clNone, 1024, Font, Blank);
  EXPECT_GT(Blank.Right, R.Right) << "a trailing blank is measured";
  // Done ends the use of S.G, so this check has to follow both calculations. It covers the two of
  // them at once.
  EXPECT_EQ(CountNonWhite(S.Done(), QRect(0, 0, 200, 40)), 0) << "calculating draws nothing";

  TSurface D(200, 40);
  TRect At{10, 5, 20, 8};
  // The same call with flags 0 draws, this time with a background colour.
  D.G->DrawText(QStringLiteral("Depth"), -1, clYellow, 0, Font, At);
  const QImage I = D.Done();
  EXPECT_EQ(I.pixel(At.Left + 2, At.Top + 1) & 0xFFFFFF, 0xFFFF00u) << "background under the text";
  // Yellow counts as non-white, so background and glyphs both add to this number. The next check
  // lets neither spread more than four pixels past the right edge.
  EXPECT_GT(CountNonWhite(I, QRect(At.Left, At.Top, At.Right - At.Left, At.Bottom - At.Top)), 20);
  EXPECT_EQ(CountNonWhite(I, QRect(At.Right + 4, 0, 200 - At.Right - 4, 40)), 0);
}

TEST(GDIPlusObjects, StringsLaidOutInARectangle)
{
  const TGPFont Font(QStringLiteral("Arial"), 10);
  const TGPSolidBrush Ink(MakeColor(0, 0, 0));
  // The bounds are for the first inked column in a layout 200 wide. A text 30 wide would start at
  // 0, (200 - 30) / 2 = 85 and 200 - 30 = 170; the ranges are broad because the exact width
  // depends on the font in use.
  struct {
    TGPStringAlignment Align;
    int InkLeftMin, InkLeftMax;
  } Cases[] = {{StringAlignmentNear, 0, 30}, {StringAlignmentCenter, 60, 110}, {StringAlignmentFar, 140, 200}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(int(C.Align));
    TSurface S(200, 30);
    TGPStringFormat Format;
    Format.SetAlignment(C.Align);
    EXPECT_EQ(S.G->DrawString(QStringLiteral("1234"), -1, &Font, TGPRectF{0, 0, 200, 30}, &Format, &Ink), Ok);
    const QImage I = S.Done();
    // Scans the columns from the left and stops at the first with ink. If nothing was drawn, Left
    // stays -1 and fails the lower bound, which is never below 0.
    int Left = -1;
    for (int x = 0; x < 200 && Left < 0; ++x)
      if (CountNonWhite(I, QRect(x, 0, 1, 30)))
        Left = x;
    EXPECT_GE(Left, C.InkLeftMin);
    EXPECT_LE(Left, C.InkLeftMax);
  }
  // Wrapped at blanks to the width, and clipped to the rectangle.
  TSurface S(200, 60);
  TGPRectF Box;
  int32_t Lines = 0;
  // Measures in a layout 50 wide and 60 high. The four words do not fit on one line at that width,
  // and the line count shows how often the text was broken.
  S.G->MeasureString(QStringLiteral("one two three four"), -1, &Font, TGPRectF{0, 0, 50, 60}, nullptr, Box, nullptr,
                     &Lines);
  EXPECT_GE(Lines, 3);
  // The same text gets a height of only 20 here, so lines that had room in the 60 of the
  // measurement now reach past the bottom edge and must be cut off.
  S.G->DrawString(QStringLiteral("one two three four"), -1, &Font, TGPRectF{0, 0, 50, 20}, nullptr, &Ink);
  const QImage I = S.Done();
  // Proves that something was drawn at all; without it the two emptiness checks below would pass
  // on a blank image.
  EXPECT_GT(CountNonWhite(I, QRect(0, 0, 50, 20)), 0);
  EXPECT_EQ(CountNonWhite(I, QRect(0, 20, 200, 40)), 0) << "clipped to the layout";
  EXPECT_EQ(CountNonWhite(I, QRect(50, 0, 150, 60)), 0);

  // The hotkey mark is not drawn, the letter after it is underlined.
  TGPStringFormat Show;
  Show.SetHotkeyPrefix(HotkeyPrefixShow);
  TSurface A(100, 30), B(100, 30);
  // Both surfaces carry the same two letters in the same font. The one drawn with the hotkey
  // format must have more ink, the underline being the extra.
  A.G->DrawString(QStringLiteral("&Xy"), -1, &Font, TGPRectF{0, 0, 100, 30}, &Show, &Ink);
  B.G->DrawString(QStringLiteral("Xy"), -1, &Font, TGPRectF{0, 0, 100, 30}, nullptr, &Ink);
  EXPECT_GT(CountNonWhite(A.Done(), QRect(0, 0, 100, 30)), CountNonWhite(B.Done(), QRect(0, 0, 100, 30)));

  // The whole text is drawn whatever length is given.
  TSurface Whole(100, 30), Short(100, 30);
  // These calls take a point instead of a rectangle and no format. The two results are compared
  // pixel for pixel.
  Whole.G->DrawString(QStringLiteral("Depth"), -1, &Font, TGPPointF{0, 0}, &Ink);
  Short.G->DrawString(QStringLiteral("Depth"), 2, &Font, TGPPointF{0, 0}, &Ink);
  EXPECT_TRUE(Whole.Done() == Short.Done());
}

TEST(GDIPlusObjects, ImagesLoadMeasureAndDraw)
{
  EnsureQtApplication();
  TMemoryStream Png;
  const QByteArray Bytes = PngBytes(6, 4, Qt::red);
  Png.WriteBuffer(Bytes.constData(), int32_t(Bytes.size()));
  // Writing leaves the stream positioned at its end, so it is rewound for the image to read from
  // the first byte.
  Png.SetPosition(0);
  TGPImage Image(&Png);
  EXPECT_EQ(Image.GetLastStatus(), Ok);
  EXPECT_EQ(Image.GetFormat(), ifPNG);
  EXPECT_EQ(Image.GetWidth(), 6u);
  EXPECT_EQ(Image.GetHeight(), 4u);

  // Three ways for loading to fail. A PNG has an 8-byte signature and then a header chunk of 25
  // bytes, so cutting after 30 bytes ends inside the header: the data is recognisable as PNG but
  // incomplete.
  struct {
    const char* Name;
    QByteArray Data;
  } Bad[] = {{"garbage", QByteArray("not a picture at all, just some text")},
             {"truncated PNG", Bytes.left(30)},
             {"empty", QByteArray()}};
  for (const auto& B : Bad) {
    SCOPED_TRACE(B.Name);
    TMemoryStream M;
    // For the empty case nothing is written, and the image is given a stream of size zero.
    if (!B.Data.isEmpty())
      M.WriteBuffer(B.Data.constData(), int32_t(B.Data.size()));
    M.SetPosition(0);
    TGPImage Failed(&M);
    EXPECT_EQ(Failed.GetFormat(), ifUndefined);
    EXPECT_EQ(Failed.GetWidth(), 0u);
    EXPECT_NE(Failed.GetLastStatus(), Ok);
    TSurface S(10, 10);
    // Drawing a picture that failed to load counts as a success and paints nothing. The failure
    // stays with the image and does not become one of the graphics.
    EXPECT_EQ(S.G->DrawImage(&Failed, 0, 0), Ok);
    EXPECT_EQ(CountNonWhite(S.Done(), QRect(0, 0, 10, 10)), 0);
  }

  TSurface S(20, 20);
  // Without a size the picture is drawn at its own 6 x 4, covering x 2 to 7 and y 3 to 6. That is
  // why (7, 6) is expected to be red below and (8, 6) still white.
  EXPECT_EQ(S.G->DrawImage(&Image, 2, 3), Ok);
  TGPImageAttributes Key;
  // The key is a range for each channel: red 250 to 255, green and blue 0 to 10. Pure red (255, 0,
  // 0) lies inside all three, so the whole picture drops out.
  Key.SetColorKey(MakeColor(250, 0, 0), MakeColor(255, 10, 10));
  // Source and destination have the same size, so no scaling blends the edge colours before they
  // are compared.
  S.G->DrawImage(&Image, TGPRectF{10, 10, 6, 4}, 0, 0, 6, 4, UnitPixel, &Key);
  const QImage I = S.Done();
  EXPECT_EQ(I.pixel(2, 3) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(I.pixel(7, 6) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(I.pixel(8, 6) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(CountNonWhite(I, QRect(10, 10, 6, 4)), 0) << "the keyed colour is transparent";

  TGPBitmap Bitmap(3, 2);
  EXPECT_EQ(Bitmap.SetPixel(1, 1, 0xFF00FF00u), Ok);
  TGPColor C = 0;
  EXPECT_EQ(Bitmap.GetPixel(1, 1, C), Ok);
  EXPECT_EQ(C, 0xFF00FF00u);
  // Columns of a bitmap 3 wide run from 0 to 2, so 3 is the first one outside.
  EXPECT_EQ(Bitmap.GetPixel(3, 0, C), InvalidParameter);
  TGPGraphics OnBitmap(Bitmap);
  const TGPSolidBrush Blue(0xFF0000FFu);
  OnBitmap.FillRectangle(&Blue, 0, 0, 1, 1);
  // The graphics is still alive when the pixel is read, so its drawing is flushed to the bitmap
  // first.
  OnBitmap.Flush();
  EXPECT_EQ(Bitmap.GetPixel(0, 0, C), Ok);
  EXPECT_EQ(C, 0xFF0000FFu) << "a graphics on a bitmap paints its pixels";
}

TEST(GDIPlusObjects, SourceRectanglesInEveryUnit)
{
  EnsureQtApplication();
  // 96 x 48 pixels, the left half red and the right half blue.
  const auto HalfAndHalf = [](double Dpi) {
    QImage I(96, 48, QImage::Format_ARGB32);
    I.fill(Qt::red);
    for (int y = 0; y < 48; ++y)
      for (int x = 48; x < 96; ++x)
        I.setPixel(x, y, qRgb(0, 0, 255));
    // QImage stores its resolution as whole dots per metre, so the dots per inch are divided by
    // 0.0254 and rounded: 96 becomes 3780 and 192 becomes 7559.
    I.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
    I.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
    return std::make_unique<TGPBitmap>(I);
  };
  struct TCase {
    const char* Name;
    double Dpi;
    TGPUnit Unit;
    TGPRectF Src;
    TGPStatus Status;
    QRgb Shown; // 0: nothing drawn
  };
  // qRgb sets alpha to 255, so no colour made by it equals the 0 that marks a case where nothing
  // is drawn.
  const QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255);
  // Each valid source is a square of 48 pixels. At 96 per inch that is 0.5 inch, 36 points of 1/72
  // inch, 150 documents of 1/300 inch, or 12.7 millimetres; at 192 per inch it is 0.25 inch. A
  // case that ignored the resolution of the image would pick other pixels at 192.
  for (const TCase& C : {
           TCase{"pixels", 96, UnitPixel, {48, 0, 48, 48}, Ok, Blue},
           TCase{"display units are pixels", 96, UnitDisplay, {0, 0, 48, 48}, Ok, Red},
           TCase{"inches at 96 per inch", 96, UnitInch, {0.5f, 0, 0.5f, 0.5f}, Ok, Blue},
           TCase{"inches at 192 per inch", 192, UnitInch, {0.25f, 0, 0.25f, 0.25f}, Ok, Blue},
           TCase{"the left quarter inch at 192", 192, UnitInch, {0, 0, 0.25f, 0.25f}, Ok, Red},
           TCase{"points", 96, UnitPoint, {36, 0, 36, 36}, Ok, Blue},
           TCase{"documents", 96, UnitDocument, {150, 0, 150, 150}, Ok, Blue},
           TCase{"millimetres", 96, UnitMillimeter, {12.7f, 0, 12.7f, 12.7f}, Ok, Blue},
           TCase{"world units are no source unit", 96, UnitWorld, {48, 0, 48, 48}, InvalidParameter, 0},
       }) {
    SCOPED_TRACE(C.Name);
    auto Image = HalfAndHalf(C.Dpi);
    TSurface S(10, 10);
    EXPECT_EQ(S.G->DrawImage(Image.get(), TGPRectF{0, 0, 10, 10}, C.Src.X, C.Src.Y, C.Src.Width, C.Src.Height, C.Unit,
                             nullptr),
              C.Status);
    const QImage I = S.Done();
    // The whole destination in one colour: the source was one half exactly.
    for (const QPoint P : {QPoint(1, 5), QPoint(8, 5), QPoint(5, 1), QPoint(5, 8)})
      EXPECT_EQ(I.pixel(P) & 0xFFFFFF, (C.Shown ? C.Shown : qRgb(255, 255, 255)) & 0xFFFFFF) << P.x() << "," << P.y();
  }
}

TEST(GDIPlusObjects, ColourMatricesOutputChannelsAndAdjustedPalettes)
{
  const TGPColor Red = 0xFFFF0000u, Black = 0xFF000000u, Gray = 0xFF808080u, White = 0xFFFFFFFFu;
  // The negative: 1 - each of red, green and blue.
  TGPColorMatrix Negative;
  // The row is the input channel and the column the output, with row 4 added as a constant. Each
  // channel becomes -1 * value + 1, so red (1, 0, 0) turns into cyan (0, 1, 1), and 0x80 = 128
  // into 255 - 128 = 127 = 0x7F. M[3][3] = 1 carries alpha over.
  for (int i = 0; i < 3; ++i) {
    Negative.M[i][i] = -1;
    Negative.M[4][i] = 1;
  }
  Negative.M[3][3] = 1;
  TGPColorMatrix Halve;
  // Halves each colour channel: 0x80 becomes 0x40, and 0xFF becomes 127.5, which is expected to
  // round up to 0x80.
  for (int i = 0; i < 3; ++i)
    Halve.M[i][i] = 0.5f;
  Halve.M[3][3] = 1;
  using TSetUp = std::function<TGPStatus(TGPImageAttributes&)>;
  // SetUp applies the adjustment to fresh attributes and returns the status to check, so a case
  // may make several calls and report the last.
  struct TCase {
    const char* Name;
    TSetUp SetUp;
    TGPStatus Status;
    std::vector<TGPColor> Adjusted; // of red, black, gray, white
  };
  const std::vector<TGPColor> Unchanged = {Red, Black, Gray, White};
  // Gray means equal red, green and blue, so black and white count as grays too. For the inks, a
  // channel shows as 255 minus its amount, and the part common to cyan, magenta and yellow goes to
  // black ink. Red has no cyan and full magenta and yellow, giving white, black, black. Black has
  // only black ink, so it is white in the other three. Gray needs 127 of black ink and shows as
  // 255 - 127 = 0x80.
  const std::vector<TCase> Cases = {
      {"a matrix changes every pixel",
       [&](TGPImageAttributes& A) { return A.SetColorMatrix(Negative); },
       Ok,
       {0xFF00FFFFu, White, 0xFF7F7F7Fu, Black}},
      {"or all but the grays",
       [&](TGPImageAttributes& A) { return A.SetColorMatrix(Negative, ColorMatrixFlagsSkipGrays); },
       Ok,
       {0xFF00FFFFu, Black, Gray, White}},
      {"the grays take the gray matrix",
       [&](TGPImageAttributes& A) { return A.SetColorMatrices(Negative, &Halve, ColorMatrixFlagsAltGray); },
       Ok,
       {0xFF00FFFFu, Black, 0xFF404040u, 0xFF808080u}},
      {"without a gray matrix there is none to take",
       [&](TGPImageAttributes& A) { return A.SetColorMatrix(Negative, ColorMatrixFlagsAltGray); }, InvalidParameter,
       Unchanged},
      {"nor with a null one",
       [&](TGPImageAttributes& A) { return A.SetColorMatrices(Negative, nullptr, ColorMatrixFlagsAltGray); },
       InvalidParameter, Unchanged},
      {"cleared matrices",
       [&](TGPImageAttributes& A) {
         // Sets both matrices first so that there is something to clear. Were one left behind, the
         // palette would come out changed.
         A.SetColorMatrices(Negative, &Halve, ColorMatrixFlagsAltGray);
         return A.ClearColorMatrices();
       },
       Ok, Unchanged},
      {"cyan ink",
       [](TGPImageAttributes& A) { return A.SetOutputChannel(ColorChannelFlagsC); },
       Ok,
       {White, White, White, White}},
      {"magenta ink",
       [](TGPImageAttributes& A) { return A.SetOutputChannel(ColorChannelFlagsM); },
       Ok,
       {Black, White, White, White}},
      {"yellow ink",
       [](TGPImageAttributes& A) { return A.SetOutputChannel(ColorChannelFlagsY); },
       Ok,
       {Black, White, White, White}},
      {"black ink",
       [](TGPImageAttributes& A) { return A.SetOutputChannel(ColorChannelFlagsK); },
       Ok,
       {White, Black, 0xFF808080u, White}},
      {"no such ink", [](TGPImageAttributes& A) { return A.SetOutputChannel(ColorChannelFlagsLast); }, InvalidParameter,
       Unchanged},
      {"cleared channel",
       [](TGPImageAttributes& A) {
         // As with the matrices, a channel is chosen and then cleared, and the status of the
         // clearing is what the case reports.
         A.SetOutputChannel(ColorChannelFlagsM);
         return A.ClearOutputChannel();
       },
       Ok, Unchanged},
      {"a profile changes nothing",
       [](TGPImageAttributes& A) {
         return A.SetOutputChannelColorProfile(QStringLiteral("sRGB Color Space Profile.icm"));
       },
       Ok, Unchanged},
      {"a profile needs a name", [](TGPImageAttributes& A) { return A.SetOutputChannelColorProfile(String()); },
       InvalidParameter, Unchanged},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TGPImageAttributes A;
    // Where the status is a failure the palette is still adjusted below and expected unchanged: a
    // refused setting must leave no partial effect in the attributes.
    EXPECT_EQ(C.SetUp(A), C.Status);
    TGPColorPalette P;
    // The order has to match the one in which the Adjusted lists are written. The palette is
    // changed in place.
    P.Entries = {Red, Black, Gray, White};
    ASSERT_EQ(A.GetAdjustedPalette(P, ColorAdjustTypeBitmap), Ok);
    EXPECT_EQ(P.Entries, C.Adjusted);
  }

  // A category without adjustments of its own takes the default ones.
  TGPImageAttributes A;
  // The matrix is set for brushes alone. The pen call leaves the entry red, so the brush call
  // after it still starts from red and turns it into cyan.
  A.SetColorMatrix(Negative, ColorMatrixFlagsDefault, ColorAdjustTypeBrush);
  TGPColorPalette P;
  P.Entries = {Red};
  EXPECT_EQ(A.GetAdjustedPalette(P, ColorAdjustTypePen), Ok);
  EXPECT_EQ(P.Entries, std::vector<TGPColor>{Red});
  EXPECT_EQ(A.GetAdjustedPalette(P, ColorAdjustTypeBrush), Ok);
  EXPECT_EQ(P.Entries, std::vector<TGPColor>{0xFF00FFFFu});
  TGPColorPalette Empty;
  EXPECT_EQ(A.GetAdjustedPalette(Empty, ColorAdjustTypeBrush), InvalidParameter);

  // Drawing a picture goes through the same adjustments.
  EnsureQtApplication();
  // One coloured and one gray pixel, drawn at their own size so that they do not blend. With
  // SkipGrays the first is negated and the second keeps its value.
  QImage Pixels(2, 1, QImage::Format_ARGB32);
  Pixels.setPixel(0, 0, Red);
  Pixels.setPixel(1, 0, Gray);
  TGPBitmap Picture(Pixels);
  TGPImageAttributes Skip;
  Skip.SetColorMatrix(Negative, ColorMatrixFlagsSkipGrays);
  TSurface S(2, 1);
  S.G->DrawImage(&Picture, TGPRectF{0, 0, 2, 1}, 0, 0, 2, 1, UnitPixel, &Skip);
  const QImage I = S.Done();
  EXPECT_EQ(I.pixel(0, 0), 0xFF00FFFFu);
  EXPECT_EQ(I.pixel(1, 0), Gray);
}

TEST(GDIPlusObjects, PathsAndGradients)
{
  TGPGraphicsPath Path;
  Path.AddLine(0, 0, 10, 0);
  // Starts where the previous line ended, so the two lines form one figure instead of two.
  Path.AddLine(10, 0, 10, 10); // continues the figure
  Path.CloseFigure();
  Path.AddEllipse(20, 20, 10, 10);
  TGPRectF B;
  Path.GetBounds(B);
  EXPECT_FLOAT_EQ(B.X, 0);
  // The lines span x 0 to 10 and the ellipse 20 to 30, so the bounds of both figures together are
  // 30 wide.
  EXPECT_FLOAT_EQ(B.Width, 30);
  const TGPPen Wide(0xFF000000, 4);
  // With a pen the bounds grow by half its width on each side: 4 / 2 = 2, which moves the left
  // edge from 0 to -2.
  Path.GetBounds(B, nullptr, &Wide);
  EXPECT_FLOAT_EQ(B.X, -2);

  TGPPathGradientBrush Brush(&Path);
  EXPECT_EQ(Brush.GetLastStatus(), Ok);
  // A single colour is accepted for a path of many points.
  TGPColor One[] = {0xFF0000FFu};
  int32_t Count = 1;
  EXPECT_EQ(Brush.SetSurroundColors(One, Count), Ok);
  EXPECT_EQ(Count, 1);
  // The limit is one colour for each point of the path. The array has just one element, so the
  // count must be refused before any colours are read.
  int32_t TooMany = Brush.GetPointCount() + 1;
  EXPECT_EQ(Brush.SetSurroundColors(One, TooMany), InvalidParameter);
  EXPECT_EQ(Brush.SetSurroundColors(nullptr, Count), InvalidParameter);
  TGPColor Out[1];
  int32_t Room = 0;
  // No room for the one colour that was set, so the caller is told that the buffer is too small;
  // with room for one the call succeeds.
  EXPECT_EQ(Brush.GetSurroundColors(Out, Room), InsufficientBuffer);
  Room = 1;
  EXPECT_EQ(Brush.GetSurroundColors(Out, Room), Ok);
  EXPECT_EQ(Out[0], 0xFF0000FFu);
  Brush.SetCenterColor(0xFFFFFFFFu);

  TGPLinearGradientBrush Linear(TGPRectF{0, 0, 100, 10}, 0xFF000000u, 0xFFFFFFFFu, LinearGradientModeHorizontal);
  EXPECT_EQ(Linear.SetInterpolationColors(nullptr, nullptr, 0), InvalidParameter);
  TSurface S(100, 10);
  S.G->FillRectangle(&Linear, 0, 0, 100, 10);
  const QImage I = S.Done();
  // Along 100 pixels from black to white, column 2 should be at about 255 * 2.5 / 100 = 6 and
  // column 97 at about 249. The limits 30 and 225 leave slack for how the shading is computed.
  EXPECT_LT(qRed(I.pixel(2, 5)), 30);
  EXPECT_GT(qRed(I.pixel(97, 5)), 225);

  // A pen made from a brush takes its type from it and hands a brush of the same kind back.
  const TGPPen ByBrush(&Linear, 2);
  EXPECT_EQ(ByBrush.GetPenType(), 4);
  EXPECT_EQ(ByBrush.GetBrush()->Kind(), gbkLinearGradient);
}

// A path's points and types as the library publishes them (start 0, line
// 1, Bezier 3, 0x80 closing the figure at its last point; a closed figure
// does not repeat its start), and a path made back from them.
TEST(GDIPlusObjects, PathPointsAndTypes)
{
  TGPGraphicsPath Path;
  Path.AddRectangle(TGPRectF{1, 2, 10, 5});
  Path.AddLine(0, 0, 10, 0);
  // The point shared by the two lines is stored once, so this triangle has 3 points and not 4.
  Path.AddLine(10, 0, 10, 10);
  Path.CloseFigure();
  Path.AddEllipse(20, 20, 10, 10);
  const int32_t N = Path.GetPointCount();
  // 4 for the rectangle, 3 for the triangle, and 13 for the ellipse: its start and four Bezier
  // curves of 3 points each, 20 in all. The vectors below are sized by this count.
  ASSERT_EQ(N, 4 + 3 + 13);
  std::vector<TGPPointF> Points(static_cast<size_t>(N));
  std::vector<uint8_t> Types(static_cast<size_t>(N));
  ASSERT_EQ(Path.GetPathPoints(Points.data(), N), Ok);
  ASSERT_EQ(Path.GetPathTypes(Types.data(), N), Ok);
  const std::vector<uint8_t> Head(Types.begin(), Types.begin() + 8);
  // The rectangle gives 0, 1, 1 and 1 + 0x80, the triangle 0, 1 and 1 + 0x80, and the eighth entry
  // is the start of the ellipse. The ellipse ends on a Bezier point that closes it: 3 + 0x80 =
  // 0x83.
  EXPECT_EQ(Head, (std::vector<uint8_t>{0, 1, 1, 0x81, 0, 1, 0x81, 0}));
  EXPECT_EQ(Types.back(), 0x83);
  const float Rect[4][2] = {{1, 2}, {11, 2}, {11, 7}, {1, 7}};
  for (int I = 0; I < 4; ++I) {
    EXPECT_FLOAT_EQ(Points[I].X, Rect[I][0]) << I;
    EXPECT_FLOAT_EQ(Points[I].Y, Rect[I][1]) << I;
  }
  // A count below the number of points is refused outright; the caller does not get a shortened
  // list.
  EXPECT_EQ(Path.GetPathPoints(Points.data(), N - 1), InvalidParameter);
  EXPECT_EQ(Path.GetPathTypes(nullptr, N), InvalidParameter);

  TGPGraphicsPath Again(Points.data(), Types.data(), N);
  EXPECT_EQ(Again.GetLastStatus(), Ok);
  ASSERT_EQ(Again.GetPointCount(), N);
  std::vector<TGPPointF> Points2(static_cast<size_t>(N));
  std::vector<uint8_t> Types2(static_cast<size_t>(N));
  Again.GetPathPoints(Points2.data(), N);
  Again.GetPathTypes(Types2.data(), N);
  EXPECT_EQ(Types2, Types);
  // Compared exactly, without a tolerance: the points are expected to pass through the new path
  // without any recalculation.
  for (int I = 0; I < N; ++I)
    EXPECT_TRUE(Points2[I].X == Points[I].X && Points2[I].Y == Points[I].Y) << I;
  // A line with no figure to continue, a Bezier short of its points.
  const uint8_t Bad[2][3] = {{1, 1, 1}, {0, 3, 3}};
  for (const auto& T : Bad) {
    TGPGraphicsPath Broken(Points.data(), T, 3);
    EXPECT_EQ(Broken.GetLastStatus(), InvalidParameter);
    // Rejected input leaves an empty path, not the part that could be understood before the error.
    EXPECT_EQ(Broken.GetPointCount(), 0);
  }
}

// A pen's brush comes back in the wrapper class of its kind; a path
// gradient as a plain brush.
TEST(GDIPlusObjects, APensBrushComesBackInTheClassOfItsKind)
{
  const TGPPen Plain(0xFF102030u, 1);
  // The caller owns the returned brush. The casts in this test look at its real class, while Kind
  // tells what sort of brush it is without a cast.
  const std::unique_ptr<TGPBrush> A = Plain.GetBrush();
  auto* Solid = dynamic_cast<TGPSolidBrush*>(A.get());
  ASSERT_NE(Solid, nullptr);
  TGPColor C = 0;
  Solid->GetColor(C);
  EXPECT_EQ(C, 0xFF102030u);
  const TGPHatchBrush Hatch(3, 0xFF000000u, 0xFFFFFFFFu);
  // The pen is a temporary and is gone at the end of the statement, so the brush it returned has
  // to stand on its own when it is examined below.
  const std::unique_ptr<TGPBrush> H = TGPPen(&Hatch, 1).GetBrush();
  ASSERT_NE(dynamic_cast<TGPHatchBrush*>(H.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TGPHatchBrush*>(H.get())->GetHatchStyle(), 3);
  const TGPLinearGradientBrush Linear(TGPRectF{0, 0, 10, 10}, 0xFF000000u, 0xFFFFFFFFu, LinearGradientModeVertical);
  const std::unique_ptr<TGPBrush> L = TGPPen(&Linear, 1).GetBrush();
  EXPECT_NE(dynamic_cast<TGPLinearGradientBrush*>(L.get()), nullptr);
  TGPGraphicsPath Round;
  Round.AddEllipse(0, 0, 10, 10);
  const TGPPathGradientBrush Path(&Round);
  const std::unique_ptr<TGPBrush> P = TGPPen(&Path, 1).GetBrush();
  ASSERT_NE(P, nullptr);
  // The cast finds no path gradient class here although Kind says gbkPathGradient. Code that must
  // recognise such a brush on a pen has to go by Kind.
  EXPECT_EQ(dynamic_cast<TGPPathGradientBrush*>(P.get()), nullptr);
  EXPECT_EQ(P->Kind(), gbkPathGradient);

  // The end cap alone changes.
  TGPPen Capped(0xFF000000u, 3);
  // Start and end get different caps, and the end then a third one, so a setter that touched the
  // wrong side would show in either of the checks.
  Capped.SetLineCap(LineCapRound, LineCapFlat, DashCapFlat);
  EXPECT_EQ(Capped.SetEndCap(LineCapSquare), Ok);
  EXPECT_EQ(Capped.StartCap(), LineCapRound);
  EXPECT_EQ(Capped.EndCap(), LineCapSquare);
  Capped.SetDashStyle(DashStyleDot);
  EXPECT_EQ(Capped.GetDashStyle(), DashStyleDot);

  // The device behind a graphics, for the canvas's own calls.
  TSurface S(4, 4);
  // The graphics hands out the very canvas it was made on, and takes back that one and no other:
  // the unrelated canvas below is refused.
  EXPECT_EQ(S.G->GetHDC(), &S.Canvas);
  EXPECT_EQ(S.G->ReleaseHDC(&S.Canvas), Ok);
  TCanvas Other;
  EXPECT_EQ(S.G->ReleaseHDC(&Other), InvalidParameter);
}

TEST(GDIPlusObjects, APathGradientDrawnAgainShadesAsAFreshOne)
{
  // One after another on this thread, each fill against the same fill on a
  // thread of its own, which has shaded nothing before: a shading kept
  // from an earlier fill must show only where it is the same shading.
  struct TFill {
    const char* What;
    bool Ellipse;
    QRectF Box;
    // Tested with isNull in Draw, so a centre at the origin itself cannot be requested through
    // this field.
    QPointF Centre; // (0, 0): the brush's own
    TGPColor Inner, Outer;
    QPointF Moved;
    double Turn = 0; // degrees about the box's centre
  };
  // The order is part of the test, since each fill meets whatever the earlier ones left on this
  // thread. Most entries differ from the plain shadow in one or two respects, and the repeats come
  // both directly after their model and after others. Turned half round, the box covers the same
  // area about its centre (40, 23), but the shading centre (30, 20) lands on (50, 26), so
  // comparing the box alone would not tell them apart.
  const TFill Fills[] = {
      {"shadow", false, {10, 8, 60, 30}, {}, 0xFF202020u, 0x00FFFFFFu, {}},
      {"shadow again", false, {10, 8, 60, 30}, {}, 0xFF202020u, 0x00FFFFFFu, {}},
      {"another centre colour", false, {10, 8, 60, 30}, {}, 0xFF402020u, 0x00FFFFFFu, {}},
      {"another rim colour", false, {10, 8, 60, 30}, {}, 0xFF402020u, 0x40FFFFFFu, {}},
      {"wider", false, {10, 8, 61, 30}, {}, 0xFF202020u, 0x00FFFFFFu, {}},
      {"moved centre", false, {10, 8, 60, 30}, {30, 20}, 0xFF202020u, 0x00FFFFFFu, {}},
      {"moved by the transform", false, {10, 8, 60, 30}, {}, 0xFF202020u, 0x00FFFFFFu, {3, 2}},
      {"moved half a pixel", false, {10, 8, 60, 30}, {}, 0xFF202020u, 0x00FFFFFFu, {3.5, 2}},
      {"off centre", false, {10, 8, 60, 30}, {30, 20}, 0xFF202020u, 0x00FFFFFFu, {}},
      {"off centre, turned half round", false, {10, 8, 60, 30}, {30, 20}, 0xFF202020u, 0x00FFFFFFu, {}, 180},
      {"ellipse", true, {10, 8, 60, 30}, {}, 0xFF202020u, 0x00FFFFFFu, {}},
      {"ellipse again", true, {10, 8, 60, 30}, {}, 0xFF202020u, 0x00FFFFFFu, {}},
      {"shadow once more", false, {10, 8, 60, 30}, {}, 0xFF202020u, 0x00FFFFFFu, {}},
  };
  // Builds path, brush and surface anew on each call, so nothing in the test itself carries over
  // from one fill to the next.
  const auto Draw = [](const TFill& F) {
    QPainterPath Path;
    if (F.Ellipse)
      Path.addEllipse(F.Box);
    else
      Path.addRoundedRect(F.Box, 6, 6);
    std::unique_ptr<TGPBrush> Brush = F.Ellipse ? TGPBrush::EllipseGradient(F.Box) : TGPBrush::PathGradient(Path);
    if (!F.Centre.isNull())
      Brush->SetCenterPoint(F.Centre);
    // Position 0 is the rim and position 1 the centre, hence the outer colour first.
    const TGPColor Colours[] = {F.Outer, F.Inner};
    const float Positions[] = {0, 1};
    Brush->SetInterpolationColors(Colours, Positions);
    TSurface S(90, 50);
    S.G->TranslateTransform(F.Moved.x(), F.Moved.y());
    if (F.Turn != 0) {
      // Together these three steps turn about the centre of the box: the last one acts on the
      // points first and brings the centre to the origin, then comes the turn, and this one moves
      // it back.
      S.G->TranslateTransform(F.Box.center().x(), F.Box.center().y());
      S.G->RotateTransform(F.Turn);
      S.G->TranslateTransform(-F.Box.center().x(), -F.Box.center().y());
    }
    S.G->FillPath(*Brush, Path);
    return S.Done();
  };
  for (const TFill& F : Fills) {
    SCOPED_TRACE(F.What);
    const QImage Here = Draw(F);
    QImage Fresh;
    // The thread is joined in the same statement, so Fresh is complete before it is compared and
    // the captured references are still alive while the thread runs.
    std::thread([&] { Fresh = Draw(F); }).join();
    // Two blank images would be equal too, so at least one pixel must have been painted.
    EXPECT_GT(CountNonWhite(Here, Here.rect()), 0);
    EXPECT_TRUE(Here == Fresh);
  }
}

namespace {

// What Python's imaging library reads from a picture file: its format, and
// per frame the size and the RGBA values of the listed pixels.
struct TPilFrame {
  int Width = 0, Height = 0;
  std::vector<QRgb> Pixels;
};
struct TPilPicture {
  QString Format;
  std::vector<TPilFrame> Frames;
};

// Checks saved files with a reader independent of the code that wrote them. The script prints the
// format on the first line and then a line for each frame, such as "6 4 255,0,0,255 0,128,0,255":
// width, height and one colour for each point of At, in that order.
TPilPicture ReadWithPil(const QString& File, const std::vector<QPoint>& At)
{
  // The points become the inside of a Python list; the trailing comma is allowed there.
  QString Points;
  for (const QPoint& P : At)
    Points += QStringLiteral("(%1,%2),").arg(P.x()).arg(P.y());
  // Only %1 is a place marker for arg, so the %d of the Python text is left as it stands. The file
  // name is passed as an argument and not pasted into the script, so it needs no quoting.
  const QString Script = QStringLiteral("import sys\n"
                                        "from PIL import Image, ImageSequence\n"
                                        "im = Image.open(sys.argv[1])\n"
                                        "print(im.format)\n"
                                        "for f in ImageSequence.Iterator(im):\n"
                                        "    g = f.convert('RGBA')\n"
                                        "    vals = [g.getpixel(p) for p in [%1]]\n"
                                        "    print(g.size[0], g.size[1], ' '.join('%d,%d,%d,%d' % v for v in vals))\n")
                             .arg(Points);
  const QString Out = RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), Script, File});
  TPilPicture R;
  const QStringList Lines = Out.split(u'\n', Qt::SkipEmptyParts);
  // With no output the result has an empty format and no frames, which the format or frame count
  // checks of the callers then report.
  if (Lines.isEmpty())
    return R;
  R.Format = Lines[0].trimmed();
  for (qsizetype i = 1; i < Lines.size(); ++i) {
    const QStringList Parts = Lines[i].split(u' ', Qt::SkipEmptyParts);
    TPilFrame F;
    // value() gives an empty string where a part is missing, and that reads as 0, so a malformed
    // line ends in a failed comparison and not in an access out of range.
    F.Width = Parts.value(0).toInt();
    F.Height = Parts.value(1).toInt();
    for (qsizetype k = 2; k < Parts.size(); ++k) {
      const QStringList C = Parts[k].split(u',');
      F.Pixels.push_back(qRgba(C.value(0).toInt(), C.value(1).toInt(), C.value(2).toInt(), C.value(3).toInt()));
    }
    R.Frames.push_back(F);
  }
  return R;
}

// The save flag steers writing of several frames: one value begins a file, others add a frame, and
// others close it. This wraps a single value in the parameter list that Save and SaveAdd take.
TGPEncoderParameters SaveFlag(TGPEncoderValue Value)
{
  TGPEncoderParameters P;
  P.Parameter.push_back(TGPEncoderParameter{EncoderSaveFlag, Value});
  return P;
}

// A W x H frame in Fill whose top-left pixel is Corner.
std::unique_ptr<TGPBitmap> Frame(int W, int H, QRgb Fill, QRgb Corner)
{
  // A format with alpha, so that Corner can be fully transparent.
  QImage I(W, H, QImage::Format_ARGB32);
  I.fill(QColor::fromRgba(Fill));
  I.setPixel(0, 0, Corner);
  return std::make_unique<TGPBitmap>(I);
}

} // namespace

TEST(GDIPlusObjects, SaveAddWritesTiffPagesAndGifFrames)
{
  EnsureQtApplication();
  const QRgb Red = qRgba(255, 0, 0, 255), Green = qRgba(0, 128, 0, 255), Blue = qRgba(0, 0, 255, 255);
  const QRgb White = qRgba(255, 255, 255, 255), Clear = qRgba(0, 0, 0, 0);
  struct TCase {
    const char* Name;
    TGPImageFormat Format;
    TGPEncoderValue Dimension;
    bool ToStream;
    const char* PilFormat;
  };
  for (const TCase& C : {TCase{"TIFF pages to a file", ifTIFF, EncoderValueFrameDimensionPage, false, "TIFF"},
                         TCase{"TIFF pages to a stream", ifTIFF, EncoderValueFrameDimensionPage, true, "TIFF"},
                         TCase{"GIF frames to a file", ifGIF, EncoderValueFrameDimensionTime, false, "GIF"}}) {
    SCOPED_TRACE(C.Name);
    QTemporaryDir Dir;
    // The name has no extension, so the format can come only from the argument to Save.
    const QString File = Dir.filePath(QStringLiteral("frames"));
    // The transparent pixel is in the first frame: the imaging library
    // shows a GIF's later frames composed over the ones before.
    auto First = Frame(6, 4, Red, Clear);
    auto Second = Frame(6, 4, Green, White);
    auto Third = Frame(6, 4, Blue, Red);
    TMemoryStream Stream;
    // The sequence on one image: Save with this flag begins the file with First as its first
    // frame, SaveAdd with Next appends another image, and SaveAdd with a flush closes it. The
    // state belongs to First, so all the calls go to that object.
    const TGPEncoderParameters Begin = SaveFlag(EncoderValueMultiFrame);
    const TGPEncoderParameters Next = SaveFlag(C.Dimension);
    ASSERT_EQ(C.ToStream ? First->Save(&Stream, C.Format, &Begin) : First->Save(File, C.Format, &Begin), Ok);
    EXPECT_EQ(Stream.Size(), 0) << "nothing is written before the flush";
    EXPECT_EQ(First->SaveAdd(Second.get(), &Next), Ok);
    EXPECT_EQ(First->SaveAdd(Third.get(), &Next), Ok);
    const TGPEncoderParameters Flush = SaveFlag(EncoderValueFlush);
    EXPECT_EQ(First->SaveAdd(&Flush), Ok);
    // After the flush the sequence is over, and adding needs a new Save first. The failure is both
    // returned and stored, as the next line shows.
    EXPECT_EQ(First->SaveAdd(Second.get(), &Next), WrongState) << "the file is closed";
    EXPECT_EQ(First->GetLastStatus(), WrongState);
    // The bytes from the stream go to the same file name, so one reader checks both kinds of
    // target.
    if (C.ToStream) {
      QFile Out(File);
      ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
      Out.write(reinterpret_cast<const char*>(Stream.Memory()), Stream.Size());
    }
    // The first point is the corner pixel and the second lies in the plain fill. Each row of
    // Expected below lists them in this order.
    const TPilPicture P = ReadWithPil(File, {QPoint(0, 0), QPoint(3, 2)});
    EXPECT_EQ(P.Format.toStdString(), C.PilFormat);
    ASSERT_EQ(P.Frames.size(), 3u);
    const std::vector<std::vector<QRgb>> Expected = {{Clear, Red}, {White, Green}, {Red, Blue}};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(P.Frames[i].Width, 6);
      EXPECT_EQ(P.Frames[i].Height, 4);
      ASSERT_EQ(P.Frames[i].Pixels.size(), 2u);
      for (size_t k = 0; k < 2; ++k) {
        const QRgb Want = Expected[i][k], Got = P.Frames[i].Pixels[k];
        // A transparent pixel's colour means nothing.
        if (qAlpha(Want) == 0)
          EXPECT_EQ(qAlpha(Got), 0) << "frame " << i;
        else
          EXPECT_EQ(Got, Want) << "frame " << i << " pixel " << k << ": " << std::hex << Got;
      }
    }
  }
}

TEST(GDIPlusObjects, SaveAddStatusesAndSingleFramePictures)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  auto Image = Frame(3, 3, qRgba(0, 0, 255, 255), qRgba(0, 0, 255, 255));
  auto Other = Frame(3, 3, qRgba(0, 255, 0, 255), qRgba(0, 255, 0, 255));
  const TGPEncoderParameters Page = SaveFlag(EncoderValueFrameDimensionPage);
  EXPECT_EQ(Image->SaveAdd(Other.get(), &Page), WrongState) << "no file begun";
  // The null image is refused as a bad parameter although no file has been begun either, so the
  // argument is checked before the state.
  EXPECT_EQ(Image->SaveAdd(static_cast<const TGPImage*>(nullptr), &Page), InvalidParameter);
  const TGPEncoderParameters Begin = SaveFlag(EncoderValueMultiFrame);
  // The missing directory is reported by Save itself and not put off until the flush. It also
  // leaves no file begun that would stand in the way of the next Save on this image.
  EXPECT_EQ(Image->Save(QStringLiteral("/nonexistent/dir/x.tif"), ifTIFF, &Begin), Win32Error);
  const QString Tif = Dir.filePath(QStringLiteral("two.tif"));
  ASSERT_EQ(Image->Save(Tif, ifTIFF, &Begin), Ok);
  EXPECT_EQ(Image->SaveAdd(&Page), InvalidParameter) << "only a flush goes without an image";
  // The last frame closes the file.
  const TGPEncoderParameters Last = SaveFlag(EncoderValueLastFrame);
  // Adds its image and closes in one call, giving two frames with the first from Save. It also
  // shows that the refused call above did not end the sequence.
  EXPECT_EQ(Image->SaveAdd(Other.get(), &Last), Ok);
  EXPECT_EQ(ReadWithPil(Tif, {QPoint(1, 1)}).Frames.size(), 2u);

  // Freeing the image writes a file never flushed.
  const QString Unflushed = Dir.filePath(QStringLiteral("unflushed.gif"));
  {
    // Lives only in this block, so that its destructor runs, and writes the file, before the file
    // is read. Other stays alive outside.
    auto Dropped = Frame(3, 3, qRgba(255, 0, 0, 255), qRgba(255, 0, 0, 255));
    ASSERT_EQ(Dropped->Save(Unflushed, ifGIF, &Begin), Ok);
    // The page dimension is accepted for a GIF as well, though the frames of the other test use
    // the time dimension.
    EXPECT_EQ(Dropped->SaveAdd(Other.get(), &Page), Ok);
  }
  EXPECT_EQ(ReadWithPil(Unflushed, {QPoint(1, 1)}).Frames.size(), 2u);

  // Without the multi-frame flag each format writes its own single picture.
  for (const auto& [Format, Name] : {std::pair{ifGIF, "GIF"}, std::pair{ifTIFF, "TIFF"}, std::pair{ifPNG, "PNG"}}) {
    // Name serves both as the extension and as the format name expected from the reader.
    const QString F = Dir.filePath(QStringLiteral("single.") + QString::fromLatin1(Name));
    ASSERT_EQ(Image->Save(F, Format), Ok) << Name;
    const TPilPicture P = ReadWithPil(F, {QPoint(1, 1)});
    EXPECT_EQ(P.Format.toStdString(), Name);
    ASSERT_EQ(P.Frames.size(), 1u) << Name;
    EXPECT_EQ(P.Frames[0].Pixels, std::vector<QRgb>{qRgba(0, 0, 255, 255)}) << Name;
  }
}

// A frame file is written beside the old one and put in its place only
// once it is whole: the old content stays through Save and through an
// encoding that fails (GIF counts pixels in 16 bits), and nothing is left
// beside it.
TEST(GDIPlusObjects, AFrameFileThatFailsKeepsTheOldFileWhole)
{
  EnsureQtApplication();
  // A file that cannot be opened yields a text different from Old, so one that has vanished fails
  // the comparison just as an altered one does.
  const auto Content = [](const QString& Name) {
    QFile F(Name);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("(missing)");
  };
  // Not a picture at all, so even a partial write of a real one would show.
  const QByteArray Old("the picture saved before");
  const TGPEncoderParameters Begin = SaveFlag(EncoderValueMultiFrame);
  const TGPEncoderParameters Last = SaveFlag(EncoderValueLastFrame);
  for (const auto& [Format, Name] : {std::pair{ifGIF, "old.gif"}, std::pair{ifTIFF, "old.tif"}}) {
    SCOPED_TRACE(Name);
    // A new directory for each format, so that the listing at the end should hold one name only.
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QString::fromLatin1(Name));
    {
      // The inner block closes this file, and so gets its content to disk, before Save is given
      // the same name.
      QFile F(File);
      ASSERT_TRUE(F.open(QIODevice::WriteOnly));
      F.write(Old);
    }
    auto First = Frame(3, 3, qRgba(0, 0, 255, 255), qRgba(0, 0, 255, 255));
    ASSERT_EQ(First->Save(File, Format, &Begin), Ok);
    EXPECT_EQ(Content(File), Old) << "Save writes nothing yet";
    if (Format == ifGIF) {
      auto Wide = Frame(65536, 1, qRgba(0, 255, 0, 255), qRgba(0, 255, 0, 255));
      // 65536 is one more than 16 bits can hold. The frames are encoded when the last one is
      // added, so the error surfaces in this call.
      EXPECT_EQ(First->SaveAdd(Wide.get(), &Last), GenericError);
      EXPECT_EQ(Content(File), Old);
    } else {
      // A good file replaces the old one whole.
      auto Second = Frame(3, 3, qRgba(0, 255, 0, 255), qRgba(0, 255, 0, 255));
      EXPECT_EQ(First->SaveAdd(Second.get(), &Last), Ok);
      EXPECT_EQ(ReadWithPil(File, {QPoint(1, 1)}).Frames.size(), 2u);
    }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be found.
    // First is still alive here, so the tidying must have happened in SaveAdd and cannot wait for
    // the destructor.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(Name)});
  }
}
