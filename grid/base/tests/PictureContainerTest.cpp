// The pictures of mini-HTML image tags: animated GIF bookkeeping, loading
// by address, the cache and the container; and the GDI+ picture's drawing.
#include "grid/base/GDIPicture.h"
#include "grid/base/PictureContainer.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/FrameEncoder.h"
#include "platform/Metafile.h"
#include "platform/Resources.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/tests/FileFixture.h"

#include "PictureBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

// The codes packed as a GIF image's data, 3 bits each from the low bit.
QByteArray PackCodes(const std::vector<int>& Codes)
{
  QByteArray Out;
  uint32_t Acc = 0;
  int Bits = 0;
  for (int C : Codes) {
    Acc |= uint32_t(C) << Bits;
    Bits += 3;
    while (Bits >= 8) {
      Out += char(Acc & 0xFF);
      Acc >>= 8;
      Bits -= 8;
    }
  }
  if (Bits > 0)
    Out += char(Acc & 0xFF);
  return Out;
}

// A 2 x 2 GIF with one frame per delay (hundredths of a second), frame n
// all of colour n % 2 (black, white). The image data clears the code
// table every two pixels, so every code stays 3 bits wide.
QByteArray MakeGif(const std::vector<int>& Delays)
{
  QByteArray G("GIF89a");
  G += QByteArray::fromHex("0200"
                           "0200"
                           "80"
                           "00"
                           "00");
  G += QByteArray::fromHex("000000"
                           "FFFFFF");
  for (size_t n = 0; n < Delays.size(); ++n) {
    G += QByteArray::fromHex("21F904");
    G += char(n == 1 ? 0x09 : 0x00); // frame 2: transparent, disposal 1
    G += char(Delays[n] & 0xFF);
    G += char(Delays[n] >> 8);
    G += QByteArray::fromHex("0000");
    G += QByteArray::fromHex("2C"
                             "0000"
                             "0000"
                             "0200"
                             "0200"
                             "00");
    const int P = int(n % 2);
    const QByteArray Data = PackCodes({4, P, P, 4, P, P, 5});
    G += char(2);
    G += char(Data.size());
    G += Data;
    G += char(0);
  }
  G += char(0x3B);
  return G;
}

// Picture drawn into Rect of a white 20 x 20 image.
QImage DrawnOnWhite(const TGraphic& Picture, const TRect& Rect)
{
  QImage Out(20, 20, QImage::Format_ARGB32_Premultiplied);
  Out.fill(Qt::white);
  TCanvas Canvas;
  Canvas.BindImage(&Out);
  Picture.Draw(Canvas, Rect);
  Canvas.Release();
  return Out;
}

} // namespace

TEST(HTMLPicture, CountsAndStepsGifFrames)
{
  EnsureQtApplication();
  THTMLPicture P;
  P.LoadFromBytes(MakeGif({10, 20, 30}));
  ASSERT_FALSE(P.Empty());
  EXPECT_TRUE(P.IsGIFFile());
  EXPECT_EQ(P.GetFrameCount(), 3);
  EXPECT_EQ(P.Width(), 2);
  EXPECT_EQ(P.Height(), 2);
  EXPECT_EQ(P.AnimMaxX(), 2);
  EXPECT_EQ(P.GetFrameTime(1), 10);
  EXPECT_EQ(P.GetFrameTime(2), 20);
  EXPECT_TRUE(P.FrameTransp());
  EXPECT_EQ(P.FrameDisposal(), 1);
  EXPECT_EQ(P.GetFrameTime(3), 30);
  EXPECT_EQ(P.GetFrameTime(4), -1);
  EXPECT_EQ(P.FrameXSize(), 2);

  int Changes = 0;
  P.OnFrameChange = [&](TObject*) { ++Changes; };
  P.SetFrame(3);
  P.FrameNext();
  EXPECT_EQ(P.Frame(), 1);
  P.FramePrev();
  EXPECT_EQ(P.Frame(), 3);
  EXPECT_EQ(Changes, 3);
  P.SetFrame(1);

  // Ticks of 10 hundredths, counted from -1 (unset) on the first call:
  // the frame changes when the count times 10 reaches 10 (the third call)
  // and then 30 (the fifth).
  std::vector<int> ChangedAt;
  for (int Call = 1; Call <= 6; ++Call)
    if (P.Step())
      ChangedAt.push_back(Call);
  EXPECT_EQ(ChangedAt, (std::vector<int>{3, 5}));
  EXPECT_EQ(P.Frame(), 3);

  THTMLPicture Still;
  Still.LoadFromBytes(SolidPng(4, 4, Qt::red));
  EXPECT_EQ(Still.GetFrameCount(), -1);
  EXPECT_FALSE(Still.Step());
}

TEST(HTMLPicture, TruncatedAndGarbageBytesDrawNothing)
{
  EnsureQtApplication();
  const QByteArray Gif = MakeGif({10, 20});
  // Cut inside the second frame's image descriptor: its boundary is still
  // found, its position words are not all there.
  const qsizetype Second = Gif.indexOf(QByteArray::fromHex("21F904"), 20);
  ASSERT_GT(Second, 0);
  // Cut inside the first frame's image data.
  const qsizetype FirstData = Gif.indexOf(char(0x2C)) + 10;
  const struct {
    const char* Name;
    QByteArray Bytes;
    int32_t Frame;
  } Cases[] = {{"GIF cut in its first frame", Gif.left(FirstData + 2), 1},
               {"GIF cut in the second frame's descriptor", Gif.left(Second + 12), 2},
               {"garbage", QByteArray("GIF8 but nothing else of a picture"), 1},
               {"truncated PNG", SolidPng(8, 8, Qt::blue).left(40), 1}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    THTMLPicture P;
    P.LoadFromBytes(C.Bytes);
    P.SetFrame(C.Frame);
    EXPECT_EQ(CountColor(DrawnOnWhite(P, TRect{0, 0, 20, 20}), clWhite), 400);
    if (C.Frame == 2) {
      EXPECT_EQ(P.FrameXSize(), 0) << "the frame's size is not read past the end";
    }
  }
}

// Still pictures of every format the picture layer reads are measured and
// drawn: a TIFF page and metafiles of both forms.
TEST(HTMLPicture, TiffAndMetafilesAreMeasuredAndDrawn)
{
  EnsureQtApplication();
  QImage Page(12, 9, QImage::Format_ARGB32);
  Page.fill(Qt::red);
  QByteArray Tiff;
  ASSERT_TRUE(EncodeFrames(ffTIFF, {Page}, Tiff));
  TMetafile M;
  M.SetSize(12, 9);
  {
    TMetafileCanvas C(&M);
    C.Brush()->SetColor(clRed);
    C.FillRect(TRect{0, 0, 12, 9});
  }
  const QByteArray Emf = M.Bytes();
  M.SetEnhanced(false);
  const QByteArray Wmf = M.Bytes();
  for (const auto& [Name, Bytes] : {std::pair{"TIFF", Tiff}, std::pair{"enhanced", Emf}, std::pair{"Windows", Wmf}}) {
    SCOPED_TRACE(Name);
    THTMLPicture P;
    P.LoadFromBytes(Bytes);
    EXPECT_EQ(P.Width(), 12);
    EXPECT_EQ(P.Height(), 9);
    EXPECT_EQ(CountColor(DrawnOnWhite(P, TRect{0, 0, 12, 9}), clRed), 12 * 9);
  }
}

TEST(HTMLPicture, LoadsByAddress)
{
  EnsureQtApplication();
  RegisterResource(RT_RCDATA, QStringLiteral("HTMLPICTURETEST"), SolidPng(3, 5, Qt::green));
  THTMLPicture Res;
  Res.LoadFromURL(QStringLiteral("res://HtmlPictureTest"));
  EXPECT_FALSE(Res.Empty());
  EXPECT_EQ(Res.Width(), 3);
  EXPECT_EQ(Res.ID(), QStringLiteral("res://HtmlPictureTest"));

  QTemporaryDir Dir;
  const String Path = Dir.filePath(QStringLiteral("p.png"));
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(SolidPng(7, 2, Qt::red));
  F.close();
  THTMLPicture File;
  File.LoadFromURL(QStringLiteral("FILE://") + Path);
  EXPECT_EQ(File.Width(), 7);

  THTMLPicture Net;
  Net.SetAsynch(false);
  Net.LoadFromURL(QStringLiteral("http://example.invalid/p.png"));
  EXPECT_TRUE(Net.Empty());
  EXPECT_EQ(Net.ID(), QStringLiteral("http://example.invalid/p.png"));
  THTMLPicture Busy;
  Busy.LoadFromURL(QStringLiteral("https://example.invalid/p.png"));
  EXPECT_TRUE(Busy.Empty());
  EXPECT_TRUE(Busy.Busy());

  TGDIPPicture G;
  G.LoadFromURL(QStringLiteral("Res://HTMLPICTURETEST"));
  EXPECT_EQ(G.Width(), 3);
  TGDIPPicture None;
  None.LoadFromURL(QStringLiteral("http://example.invalid/p.png"));
  EXPECT_TRUE(None.Empty());
  UnregisterResource(RT_RCDATA, QStringLiteral("HTMLPICTURETEST"));
}

// A FIFO would keep the load waiting for a writer and a device might never
// end: they, and a file past the picture limit, are refused at once and
// leave the picture empty.
TEST(HTMLPicture, AFileThatIsNoRegularFileOrTooLargeLeavesThePictureEmptyAtOnce)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  const String Good = Dir.filePath(QStringLiteral("p.png"));
  {
    QFile F(Good);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(SolidPng(7, 2, Qt::red));
  }
  const String Fifo = Dir.filePath(QStringLiteral("fifo.png"));
  const TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  const String Huge = Dir.filePath(QStringLiteral("huge.png"));
  MakeSparseFile(Huge, MaxGraphicFileSize + 1);
  for (const String& Name : {Fifo, QStringLiteral("/dev/zero"), Huge}) {
    SCOPED_TRACE(Name.toStdString());
    const auto Start = std::chrono::steady_clock::now();
    THTMLPicture Html;
    Html.LoadFromFile(Good);
    ASSERT_EQ(Html.Width(), 7);
    Html.LoadFromFile(Name);
    EXPECT_TRUE(Html.Empty());
    TGDIPPicture Gdip;
    Gdip.LoadFromFile(Good);
    ASSERT_EQ(Gdip.Width(), 7);
    Gdip.LoadFromFile(Name);
    EXPECT_TRUE(Gdip.Empty());
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

TEST(HTMLPicture, CacheAndContainerFindPictures)
{
  EnsureQtApplication();
  THTMLPictureCache Cache;
  THTMLPicture* A = Cache.AddPicture();
  A->SetID(QStringLiteral("http://a/x.png"));
  EXPECT_EQ(Cache.FindPicture(QStringLiteral("http://a/x.png")), A);
  EXPECT_EQ(Cache.FindPicture(QStringLiteral("HTTP://A/X.PNG")), nullptr) << "the cache compares exactly";
  A->LoadFromBytes(MakeGif({10, 10}));
  EXPECT_FALSE(Cache.Animate());
  EXPECT_FALSE(Cache.Animate());
  EXPECT_TRUE(Cache.Animate());
  // An item put in place of another frees the one it replaces.
  Cache.SetItems(0, new THTMLPicture());
  EXPECT_EQ(Cache.Count(), 1);
  EXPECT_EQ(Cache.FindPicture(QStringLiteral("http://a/x.png")), nullptr);
  Cache.ClearPictures();
  EXPECT_EQ(Cache.Count(), 0);

  TPictureContainer Box;
  TPictureItem* Item = Box.AddItem();
  Item->SetName(QStringLiteral("Logo"));
  Item->Picture()->LoadFromBytes(SolidPng(2, 2, Qt::red));
  EXPECT_EQ(Box.FindPicture(QStringLiteral("LOGO")), Item->Picture());
  EXPECT_EQ(Box.FindPicture(QStringLiteral("other")), nullptr);
  TPicture* Copy = Box.FindBitmap(QStringLiteral("logo"));
  ASSERT_NE(Copy, nullptr);
  ASSERT_NE(Copy->Graphic(), nullptr);
  EXPECT_EQ(Copy->Graphic()->Width(), 2);
  EXPECT_EQ(Box.Version(), QStringLiteral("2.1.0.0"));

  Item->Picture()->Assign(nullptr);
  EXPECT_TRUE(Item->Picture()->Empty());
  EXPECT_TRUE(Item->Picture()->Data().isEmpty());
}

// The container as a form holds it: its items with their names, tags and
// picture bytes, and its version; and what a change of it reaches.
TEST(HTMLPicture, ContainerItemsTravelInFormsAndAnnounceChanges)
{
  EnsureQtApplication();
  TPictureContainer Box;
  int Changes = 0;
  Box.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &Box);
    ++Changes;
  };
  TPictureItem* Item = Box.Items()->Add();
  EXPECT_GT(Changes, 0) << "a new item";
  Changes = 0;
  Item->SetName(QStringLiteral("Logo"));
  Item->SetTag(42);
  EXPECT_GT(Changes, 0) << "a new name";
  Changes = 0;
  const QByteArray Png = SolidPng(3, 2, Qt::red);
  Item->Picture()->LoadFromBytes(Png);
  EXPECT_GT(Changes, 0) << "a new picture";
  Box.Items()->Add()->SetName(QStringLiteral("Empty"));

  TMemoryStream S;
  WriteComponentToStream(S, &Box);
  S.SetPosition(0);
  TPictureContainer Read;
  Changes = 0;
  ReadComponentFromStream(S, &Read);
  ASSERT_EQ(Read.Items()->Count(), 2);
  const TPictureItem* R = Read.Items()->Items(0);
  EXPECT_EQ(R->Name(), QStringLiteral("Logo"));
  EXPECT_EQ(R->Tag(), 42);
  THTMLPicture* P = Read.FindPicture(QStringLiteral("logo"));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Data(), Png) << "the bytes exactly as loaded";
  EXPECT_FALSE(P->Empty());
  EXPECT_EQ(P->Width(), 3);
  EXPECT_TRUE(Read.FindPicture(QStringLiteral("Empty"))->Empty());
  EXPECT_EQ(Read.Version(), QStringLiteral("2.1.0.0"));
}

// Form streaming gives a picture its bytes without announcing a change;
// resources are found by name or by number.
TEST(HTMLPicture, ReadDataAndResourcesByNumber)
{
  EnsureQtApplication();
  RegisterResource(RT_RCDATA, QStringLiteral("#4711"), SolidPng(5, 4, Qt::blue));
  THTMLPicture P;
  int Changes = 0;
  P.OnChange = [&](TObject*) { ++Changes; };
  P.LoadFromResourceID(4711);
  EXPECT_EQ(P.Width(), 5);
  EXPECT_EQ(Changes, 1);
  EXPECT_THROW(P.LoadFromResourceID(4712), EResNotFound);
  EXPECT_EQ(P.Width(), 5) << "a missing resource leaves the picture";
  UnregisterResource(RT_RCDATA, QStringLiteral("#4711"));

  const QByteArray Png = SolidPng(6, 7, Qt::green);
  TBytesStream S(Png);
  P.ReadData(S);
  EXPECT_EQ(Changes, 1) << "no change event";
  EXPECT_EQ(P.Data(), Png);
  EXPECT_EQ(P.Width(), 6);
  TMemoryStream Out;
  P.WriteData(Out);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Out.Memory()), int(Out.Size())), Png);
}

// A BMP is drawn with automatic transparency: the colour of its
// bottom-left pixel shows what lies beneath.
TEST(HTMLPicture, BitmapsAreDrawnWithTheirCornerColourTransparent)
{
  EnsureQtApplication();
  QImage I(4, 4, QImage::Format_RGB32);
  I.fill(Qt::blue);
  for (int X = 0; X < 4; ++X)
    I.setPixelColor(X, 3, Qt::red);
  QBuffer B;
  B.open(QIODevice::WriteOnly);
  ASSERT_TRUE(I.save(&B, "BMP"));
  THTMLPicture P;
  P.LoadFromBytes(B.data());
  ASSERT_EQ(P.Width(), 4);
  const QImage Out = DrawnOnWhite(P, TRect{0, 0, 4, 4});
  EXPECT_EQ(CountColor(Out, clBlue), 12);
  EXPECT_EQ(CountColor(Out, clRed), 0);
  EXPECT_EQ(PixelOf(Out, 1, 3), clWhite);
}

TEST(GDIPicture, DrawsTurnedAboutItsOwnCentre)
{
  EnsureQtApplication();
  // A 20 x 10 picture, left half red, right half blue.
  QImage I(20, 10, QImage::Format_ARGB32);
  I.fill(Qt::red);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x)
      I.setPixelColor(x, y, Qt::blue);
  QBuffer B;
  B.open(QIODevice::WriteOnly);
  I.save(&B, "PNG");
  TMemoryStream S;
  S.WriteBuffer(B.data().constData(), int32_t(B.data().size()));
  S.SetPosition(0);
  TGDIPPicture P;
  P.LoadFromStream(&S);
  ASSERT_EQ(P.Width(), 20);

  QImage Out(60, 60, QImage::Format_ARGB32_Premultiplied);
  Out.fill(Qt::white);
  TCanvas Canvas;
  Canvas.BindImage(&Out);
  P.Draw(Canvas, TRect{20, 20, 40, 30});
  P.SetAngle(90);
  Canvas.Release();
  EXPECT_EQ(PixelOf(Out, 22, 25), clRed);
  EXPECT_EQ(PixelOf(Out, 38, 25), clBlue);

  QImage Turned(60, 60, QImage::Format_ARGB32_Premultiplied);
  Turned.fill(Qt::white);
  TCanvas TC;
  TC.BindImage(&Turned);
  // Turned a quarter clockwise about (30, 25): the red half goes up, the
  // blue half down, within x 25 .. 35.
  P.Draw(TC, TRect{20, 20, 40, 30});
  TC.Release();
  EXPECT_EQ(PixelOf(Turned, 30, 17), clRed);
  EXPECT_EQ(PixelOf(Turned, 30, 33), clBlue);
  EXPECT_EQ(PixelOf(Turned, 22, 25), clWhite);
}

// Both pictures take the whole stream they are given, from its start,
// wherever the stream stands: one just written, not rewound, gives its
// picture.
TEST(HTMLPicture, BothPicturesLoadTheWholeStreamWhereverItStands)
{
  EnsureQtApplication();
  const QByteArray Png = SolidPng(5, 3, Qt::green);
  const struct {
    const char* Name;
    int64_t Position; // where the stream stands when it is handed over
  } Cases[] = {{"rewound", 0}, {"in the middle", 10}, {"at its end", -1}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMemoryStream S;
    S.WriteBuffer(Png.constData(), int32_t(Png.size()));
    S.SetPosition(C.Position < 0 ? S.Size() : C.Position);
    THTMLPicture H;
    H.LoadFromStream(S);
    EXPECT_EQ(H.Data(), Png);
    EXPECT_EQ(H.Width(), 5);
    S.SetPosition(C.Position < 0 ? S.Size() : C.Position);
    TGDIPPicture G;
    G.LoadFromStream(&S);
    EXPECT_EQ(G.Data(), Png);
    EXPECT_EQ(G.Height(), 3);
  }
}

// A frame boundary is a graphic control extension whose image
// descriptor's separator stands 8 bytes on and is not the last byte.
TEST(HTMLPicture, AFrameBoundaryNeedsABytePastItsSeparator)
{
  EnsureQtApplication();
  // A GIF header, then one extension and separator ending the bytes, or
  // followed by one more byte.
  QByteArray Head("GIF89a");
  Head += QByteArray(7, '\0');
  const QByteArray Boundary = QByteArray::fromHex("21F904000A000000"
                                                  "2C");
  const struct {
    const char* Name;
    QByteArray Bytes;
    int32_t Frames;
  } Cases[] = {
      {"separator last", Head + Boundary, 0},
      {"one byte after it", Head + Boundary + QByteArray(1, '\0'), 1},
  };
  for (const auto& C : Cases) {
    THTMLPicture P;
    P.LoadFromBytes(C.Bytes);
    EXPECT_EQ(P.GetFrameCount(), C.Frames) << C.Name;
  }
}
