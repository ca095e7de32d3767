// The small persistent objects of the grid foundations: the file string
// list, the file picture, the hint information and its picture, the cell
// checker base.
#include "grid/base/ControlList.h"
#include "grid/base/FilePicture.h"
#include "grid/base/FileStringList.h"
#include "grid/base/GDIPicture.h"
#include "grid/base/RurHintInfo.h"
#include "grid/base/ZurEvoderOzodCheck.h"

#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/tests/QtTestApp.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/FrameEncoder.h"
#include "platform/Metafile.h"
#include "platform/Resources.h"
#include "platform/TypInfo.h"
#include "rtl/StringList.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Encodes a real, opaque red picture in memory, so that tests can check both the kept bytes and
// the size decoded from them.
QByteArray PngBytes(int W, int H)
{
  QImage Img(W, H, QImage::Format_ARGB32);
  Img.fill(Qt::red);
  QByteArray Bytes;
  QBuffer Buf(&Bytes);
  Buf.open(QIODevice::WriteOnly);
  Img.save(&Buf, "PNG");
  return Bytes;
}

TPictureFormat FormatOf(const QByteArray& B)
{
  return FindPictureFormat(reinterpret_cast<const uint8_t*>(B.constData()), B.size());
}

// Builds a file start padded with zeros to Total bytes. The listed bytes must not outnumber Total,
// as they are written by index without a check.
QByteArray Head(std::initializer_list<int> Bytes, int Total = 48)
{
  QByteArray B(Total, '\0');
  int I = 0;
  for (int V : Bytes)
    B[I++] = static_cast<char>(V);
  return B;
}

} // namespace

// Write adds to the line still open and WriteLn adds and then closes it, so four calls give the
// two lines "abc" and "d".
TEST(FileStringList, WritesAndReadsLineByLine)
{
  TFileStringList L;
  L.Write(QStringLiteral("a"));
  L.Write(QStringLiteral("b"));
  L.WriteLn(QStringLiteral("c"));
  L.WriteLn(QStringLiteral("d"));
  ASSERT_EQ(L.Count(), 2);
  EXPECT_EQ(L[0].toStdString(), "abc");
  // Moves reading back to the first line; the loop then runs until Eof.
  L.Reset();
  String S;
  std::vector<std::string> Read;
  while (!L.Eof()) {
    L.ReadLn(S);
    Read.push_back(S.toStdString());
  }
  EXPECT_EQ(Read, (std::vector<std::string>{"abc", "d"}));
  // Reading past the end does not throw. It empties S, which still held "d" from the last line.
  L.ReadLn(S);
  EXPECT_TRUE(S.isEmpty());
}

TEST(GDIPicture, FindsTheFormatByMagicNumbers)
{
  struct Case {
    const char* What;
    QByteArray Bytes;
    TPictureFormat Expected;
  };
  const QByteArray Png = Head({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  QByteArray Emf = Head({1, 0, 0, 0});
  // An enhanced metafile carries its signature at offset 40, so bytes 40 to 43 must be present to
  // recognise it.
  Emf.replace(40, 4, " EMF");
  // Several cases are near misses: a PNG start cut to 43 bytes is not recognised, "II" needs the
  // two TIFF bytes after it, and a cursor differs from an icon only in its third byte.
  const Case Cases[] = {
      {"png", Png, pfPNG},
      {"png, 43 bytes", Png.left(43), pfNone},
      {"tiff II", Head({'I', 'I', 0x2A, 0}), pfTiff},
      {"II not tiff", Head({'I', 'I', 0, 0, 'G', 'I', 'F'}), pfNone},
      {"tiff MM", Head({'M', 'M', 0, 0x2A}), pfTiff},
      {"bmp", Head({'B', 'M'}), pfBMP},
      {"jpeg", Head({0xFF, 0xD8, 0xFF}), pfJPG},
      {"placeable metafile", Head({0xD7, 0xCD, 0xC6, 0x9A}), pfMetaFile},
      {"enhanced metafile", Emf, pfMetaFile},
      {"gif", Head({'G', 'I', 'F', '8'}), pfGIF},
      {"icon", Head({0, 0, 1, 0}), pfICO},
      {"cursor", Head({0, 0, 2, 0}), pfNone},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(FormatOf(C.Bytes), C.Expected);
  }
}

TEST(GDIPicture, KeepsBytesAndTravelsThroughForms)
{
  const QByteArray Bytes = PngBytes(7, 5);
  TGDIPPicture P;
  EXPECT_TRUE(P.Empty());
  TMemoryStream In;
  In.WriteBuffer(Bytes.constData(), static_cast<int32_t>(Bytes.size()));
  // Writing leaves the position at the end, so it has to go back to the start before loading.
  In.SetPosition(0);
  P.LoadFromStream(&In);
  EXPECT_FALSE(P.Empty());
  // The picture keeps the file bytes as they came instead of encoding them again, so the original
  // format is not lost.
  EXPECT_EQ(P.Data(), Bytes);
  EXPECT_EQ(P.Width(), 7);
  EXPECT_EQ(P.Height(), 5);
  EXPECT_EQ(P.GetPictureFormat(), pfPNG);

  TGDIPPicture Copy;
  Copy.Assign(&P);
  EXPECT_EQ(Copy.Data(), Bytes);
  EXPECT_EQ(Copy.Width(), 7);

  int32_t Clears = 0;
  Copy.OnClear = [&](TObject*) { ++Clears; };
  // Assigning null is allowed: it empties the picture and calls OnClear once.
  Copy.Assign(nullptr);
  EXPECT_TRUE(Copy.Empty());
  EXPECT_EQ(Clears, 1);

  TBitmap Bmp(3, 2);
  // A bitmap has no file bytes of its own to pass on, so the picture holds it in BMP form and
  // reports that format.
  Copy.Assign(&Bmp);
  EXPECT_EQ(Copy.GetPictureFormat(), pfBMP);
  EXPECT_EQ(Copy.Width(), 3);
}

// The stream forms as any graphic is asked for them, the form's binary
// value, and resources by number.
TEST(GDIPicture, LoadsAsAGraphicFromFormsAndResources)
{
  EnsureQtApplication();
  const QByteArray Bytes = PngBytes(6, 3);
  TGDIPPicture P;
  int32_t Changes = 0;
  P.OnChange = [&](TObject*) { ++Changes; };
  TBytesStream In(Bytes);
  // Going through the base class reference selects the overload that takes a stream by reference;
  // the picture also has one that takes a pointer.
  TGraphic& AsGraphic = P;
  AsGraphic.LoadFromStream(In);
  EXPECT_EQ(P.Data(), Bytes);
  EXPECT_EQ(P.Width(), 6);
  EXPECT_EQ(Changes, 1);

  // Read from a form: the bytes, not empty, not measured, no change event.
  TGDIPPicture F;
  F.OnChange = [&](TObject*) { ++Changes; };
  TBytesStream FormData(Bytes);
  F.ReadData(FormData);
  EXPECT_FALSE(F.Empty());
  EXPECT_EQ(F.Data(), Bytes);
  EXPECT_EQ(F.Width(), 0);
  // Both pictures share this counter, so 1 means that ReadData on F added nothing.
  EXPECT_EQ(Changes, 1);
  // Measures on request, and the width goes from 0 to 6.
  EXPECT_TRUE(F.GetImageSizes());
  EXPECT_EQ(F.Width(), 6);
  TMemoryStream Out;
  F.WriteData(Out);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Out.Memory()), static_cast<int>(Out.Size())), Bytes);

  // A numbered resource is registered under "#" and its number, which is how
  // LoadFromResourceID(815) finds it.
  RegisterResource(RT_RCDATA, QStringLiteral("#815"), Bytes);
  TGDIPPicture R;
  R.LoadFromResourceID(815);
  EXPECT_EQ(R.Width(), 6);
  EXPECT_THROW(R.LoadFromResourceID(816), EResNotFound);
  // The failed load left the earlier picture as it was.
  EXPECT_EQ(R.Data(), Bytes);
  // The registration is not tied to this test's objects, so it is taken back here to keep it from
  // later tests.
  UnregisterResource(RT_RCDATA, QStringLiteral("#815"));
}

// Metafiles of either form and TIFF files are pictures too: measured and
// drawn from their bytes, and a metafile graphic is taken as the bytes it
// saves, directly or through a picture.
TEST(GDIPicture, MeasuresMetafilesAndTiffAndTakesAMetafile)
{
  EnsureQtApplication();
  TMetafile M;
  M.SetSize(120, 80);
  {
    // The canvas has its own scope because a metafile receives its recorded drawing when the
    // canvas is destroyed; M must not be used before that.
    TMetafileCanvas C(&M);
    C.Brush()->SetColor(clRed);
    C.FillRect(TRect{0, 0, 120, 80});
  }
  for (const bool Enhanced : {true, false}) {
    SCOPED_TRACE(Enhanced ? "enhanced" : "Windows");
    M.SetEnhanced(Enhanced);
    TGDIPPicture P;
    P.Assign(&M);
    EXPECT_FALSE(P.Empty());
    EXPECT_EQ(P.Data(), M.Bytes());
    EXPECT_EQ(P.GetPictureFormat(), pfMetaFile);
    EXPECT_EQ(P.Width(), 120);
    EXPECT_EQ(P.Height(), 80);
    const QImage* I = P.DrawnImage();
    ASSERT_NE(I, nullptr);
    // The mask drops the alpha byte, leaving plain red at the middle of the 120 x 80 picture.
    EXPECT_EQ(I->pixel(60, 40) & 0xFFFFFFu, 0xFF0000u);
    TPicture Holder;
    // The same metafile again, this time wrapped in a TPicture, which the assignment has to
    // unwrap.
    Holder.Assign(&M);
    TGDIPPicture Q;
    Q.Assign(&Holder);
    EXPECT_EQ(Q.Data(), M.Bytes());
    EXPECT_EQ(Q.Width(), 120);
  }
  QImage Page(9, 4, QImage::Format_ARGB32);
  Page.fill(qRgb(0, 0, 255));
  QByteArray Tiff;
  ASSERT_TRUE(EncodeFrames(ffTIFF, {Page}, Tiff));
  TMemoryStream In;
  In.WriteBuffer(Tiff.constData(), static_cast<int32_t>(Tiff.size()));
  In.SetPosition(0);
  TGDIPPicture T;
  T.LoadFromStream(&In);
  EXPECT_EQ(T.GetPictureFormat(), pfTiff);
  EXPECT_EQ(T.Width(), 9);
  EXPECT_EQ(T.Height(), 4);
  ASSERT_NE(T.DrawnImage(), nullptr);
  EXPECT_EQ(T.DrawnImage()->pixel(4, 2), qRgb(0, 0, 255));
}

// A picture read from a form has no size until it is measured or drawn:
// drawing it measures it, except for a bitmap drawn through the
// transparent bitmap, which leaves the size as it was.
TEST(GDIPicture, DrawingMeasuresAPictureReadFromAForm)
{
  EnsureQtApplication();
  TBitmap Target(40, 30);
  struct Case {
    const char* What;
    QByteArray Bytes;
    bool TransparentBitmap;
    int32_t Width, Height;
  };
  TBitmap Bmp(5, 4);
  TMemoryStream BmpFile;
  Bmp.SaveToStream(BmpFile);
  const QByteArray BmpBytes(reinterpret_cast<const char*>(BmpFile.Memory()), static_cast<int>(BmpFile.Size()));
  // The two bitmap cases use the same bytes, so the flag alone decides between 0 x 0 and 5 x 4.
  // The PNG is measured although the flag is set.
  const Case Cases[] = {
      {"png", PngBytes(7, 5), true, 7, 5},
      {"bitmap, transparent", BmpBytes, true, 0, 0},
      {"bitmap, opaque", BmpBytes, false, 5, 4},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TGDIPPicture P;
    P.SetTransparentBitmap(C.TransparentBitmap);
    TBytesStream FormData(C.Bytes);
    P.ReadData(FormData);
    EXPECT_EQ(P.Width(), 0);
    // The target of 20 x 20 matches none of the picture sizes, so a measured size cannot have come
    // from the rectangle.
    P.Draw(*Target.Canvas(), TRect{0, 0, 20, 20});
    EXPECT_EQ(P.Width(), C.Width);
    EXPECT_EQ(P.Height(), C.Height);
  }
}

TEST(RurHintInfo, AssignCopiesOnlyFromHintInfo)
{
  TRurHintInfo A;
  A.SetTitle(QStringLiteral("Title"));
  A.Notes()->Add(QStringLiteral("line"));
  A.SetShowHelp(true);
  A.SetWideTitle(QStringLiteral("w"));
  const QByteArray Bytes = PngBytes(2, 2);
  TMemoryStream In;
  In.WriteBuffer(Bytes.constData(), static_cast<int32_t>(Bytes.size()));
  In.SetPosition(0);
  A.Picture()->LoadFromStream(&In);

  TRurHintInfo B;
  B.Assign(&A);
  EXPECT_EQ(B.Title().toStdString(), "Title");
  EXPECT_EQ(B.Notes()->Count(), 1);
  EXPECT_TRUE(B.ShowHelp());
  EXPECT_EQ(B.WideTitle().toStdString(), "w");
  // The picture's bytes are copied along with the texts and the flag.
  EXPECT_EQ(B.Picture()->Data(), Bytes);

  TFont Other;
  // A source of another class is ignored: no exception is raised and the title stays.
  B.Assign(&Other);
  EXPECT_EQ(B.Title().toStdString(), "Title");

  TRurHintInfo C;
  EXPECT_TRUE(C.IsEmpty());
  C.Notes()->Add(QStringLiteral("note"));
  EXPECT_FALSE(C.IsEmpty());
  // The notes are cleared first, so that the picture is the only thing left when IsEmpty is asked
  // again.
  C.Notes()->Clear();
  C.Picture()->Assign(A.Picture());
  EXPECT_TRUE(C.IsEmpty()); // the picture does not count
}

TEST(ZurEvoderOzodCheck, BaseLeavesTextAndForgetsAFreedGrid)
{
  TZurEvoderOzodCheck Check(nullptr);
  EXPECT_EQ(Check.LastResult(), mrOk);
  String Result;
  // Puts in a value other than mrOk, so that the reset done by Correct can be seen; the same is
  // done again before MarkError.
  Check.SetLastResult(2);
  // The base class corrects nothing: the misspelt text goes into Result unchanged.
  Check.Correct(1, 1, Result, QStringLiteral("teh"));
  EXPECT_EQ(Result.toStdString(), "teh");
  EXPECT_EQ(Check.LastResult(), mrOk);
  Check.SetLastResult(2);
  Check.MarkError(1, 1, Result, QStringLiteral("x"));
  EXPECT_EQ(Result.toStdString(), "x");
  EXPECT_EQ(Check.LastResult(), mrOk);

  auto* Grid = new TComponent(nullptr);
  Check.SetGrid(Grid);
  EXPECT_EQ(Check.Grid(), Grid);
  // The checker does not own the grid. It must drop its pointer when the grid goes, or Grid()
  // would return a deleted object.
  delete Grid;
  EXPECT_EQ(Check.Grid(), nullptr);
}

TEST(FilePicture, TakesTheSizeOfAnExistingFile)
{
  QTemporaryDir Dir;
  const String Name = Dir.filePath(QStringLiteral("p.png"));
  QImage(6, 4, QImage::Format_RGB32).save(Name);
  TFilePicture P;
  // A width no file supplied, which shows that naming a missing file leaves the size alone.
  P.SetWidth(1);
  P.SetFilename(Dir.filePath(QStringLiteral("missing.png")));
  EXPECT_EQ(P.Width(), 1);
  P.SetFilename(Name);
  EXPECT_EQ(P.Width(), 6);
  EXPECT_EQ(P.Height(), 4);

  TFilePicture Q;
  Q.Assign(&P);
  EXPECT_EQ(Q.Filename(), Name);
  EXPECT_EQ(Q.Height(), 4);

  // Its size is published to be stored and read back, also for a picture
  // whose file is not there when it is read.
  TFilePicture Read;
  for (const char* Name : {"Width", "Height"}) {
    SCOPED_TRACE(Name);
    // Goes through the property information, as form streaming does, so the test fails if Width or
    // Height is no longer published.
    const TPropInfo* Prop = GetPropInfo(&Read, QString::fromLatin1(Name));
    ASSERT_NE(Prop, nullptr);
    SetOrdProp(&Read, Prop, 12);
    EXPECT_EQ(GetOrdProp(&Read, Prop), 12);
  }
  EXPECT_EQ(Read.Width(), 12);
  EXPECT_EQ(Read.Height(), 12);

  TBitmap Target(10, 10);
  Target.Canvas()->Brush()->SetColor(clWhite);
  P.DrawPicture(Target.Canvas(), TRect{0, 0, 10, 10});
  EXPECT_NE(Target.ImageData()->pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ControlList, ItemsByCellWithoutOwningTheControls)
{
  EnsureQtApplication();
  TControlList L;
  TWinControl A(nullptr), B(nullptr);
  L.AddControl(1, 2, &A);
  L.AddControl(3, 4, &B);
  // Repeats both a cell and a control already in the list. The entry is added all the same, giving
  // three entries.
  L.AddControl(1, 2, &B);
  // Entries 0 and 2 both stand at (1, 2), and the search returns the first.
  EXPECT_EQ(L.ControlIndex(1, 2), 0);
  EXPECT_EQ(L.ControlIndex(3, 4), 1);
  EXPECT_EQ(L.ControlIndex(5, 5), -1);
  EXPECT_EQ(L.GetControl(1)->FObject, &B);
  // Three entries have the indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_THROW(L.GetControl(3), EListError);
  EXPECT_TRUE(L.HasHandle(B.Handle()));
  TWinControl Unplaced(nullptr);
  EXPECT_FALSE(L.HasHandle(Unplaced.Handle()));
  // Removes by index, not by control, so only the entry at (3, 4) goes and the other entry for B
  // remains.
  L.RemoveControl(1);
  EXPECT_EQ(L.ControlIndex(3, 4), -1);
  EXPECT_TRUE(L.HasHandle(B.Handle())); // still placed at (1, 2)
  EXPECT_TRUE(B.Visible());             // the control itself stays
  L.ClearControls();
  EXPECT_EQ(L.Count(), 0);
}
