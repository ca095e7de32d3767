// The shared platform services: the string stack, files by mask, form
// placement kept with the editor options, switching and freeing controls,
// and the rubber-band pen.
#include "CoreTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzServices.h"
#include "chart/core/ZuzStrings.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/Resources.h"
#include "platform/StdCtrls.h"
#include "rtl/IniFile.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ZuzServices, StringStack)
{
  TStringsStack S;
  EXPECT_EQ(S.Pop(), QString());
  EXPECT_EQ(S.Push(QStringLiteral("a")), 0);
  EXPECT_EQ(S.Push(QStringLiteral("b")), 1);
  EXPECT_EQ(S.Pop(), QStringLiteral("b"));
  EXPECT_EQ(S.Pop(), QStringLiteral("a"));
  EXPECT_EQ(S.Count(), 0);
}

// Frame times are differences of two readings: a reading must be the
// clock's count to the millisecond also after days of uptime.
TEST(ZuzServices, TickCountKeepsEveryMillisecond)
{
  const uint32_t Counts[] = {0u, 1000u, 16777217u, 100000001u, 2592000001u, 0xFFFFFFFFu};
  for (const uint32_t Count : Counts) {
    SetTimeSourceForTests([Count] { return Count; });
    EXPECT_EQ(ZuzTickCount(), static_cast<double>(Count)) << Count;
  }
  SetTimeSourceForTests({});
}

TEST(ZuzServices, FilesByMask)
{
  QTemporaryDir Dir;
  for (const char* Name : {"b.png", "a.png", "c.txt"}) {
    QFile F(Dir.filePath(QString::fromLatin1(Name)));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("d.png"))); // a folder: left out
  const auto Found = ZuzGetFilesFromDir(Dir.filePath(QStringLiteral("*.png")));
  ASSERT_EQ(Found->Count(), 2);
  EXPECT_EQ(Found->Strings(0), QStringLiteral("a.png"));
  EXPECT_EQ(Found->Strings(1), QStringLiteral("b.png"));
}

TEST(ZuzServices, FormPlacementKeptWithTheEditorOptions)
{
  const String Key = QStringLiteral("ChartEditorForm");
  {
    TForm F(nullptr);
    F.SetBounds(40, 30, 420, 350);
    ZuzSaveFormPosition(&F, Key, true, true);
  }
  TForm G(nullptr);
  G.SetBounds(0, 0, 50, 50);
  ZuzLoadFormPosition(&G, Key, true, true);
  EXPECT_EQ(G.Left(), 40);
  EXPECT_EQ(G.Top(), 30);
  EXPECT_EQ(G.Width(), 420);
  EXPECT_EQ(G.Height(), 350);
  // Nothing stored yet under another key: the form stays where it is.
  TForm H(nullptr);
  H.SetBounds(5, 6, 300, 200);
  ZuzLoadFormPosition(&H, QStringLiteral("Unknown"), true, false);
  EXPECT_EQ(H.Left(), 5);
  // Only the stored values change the size: a small form without stored
  // sizes keeps its size and state.
  TForm Small(nullptr);
  Small.SetBounds(5, 6, 80, 60);
  ZuzLoadFormPosition(&Small, QStringLiteral("Unknown"), true, true);
  EXPECT_EQ(Small.Width(), 80);
  EXPECT_EQ(Small.Height(), 60);
  EXPECT_EQ(Small.WindowState(), wsNormal);
  // A stored size below 100 comes back as 100.
  TIniFile(ZuzEditorOptionsFile()).WriteInteger(QStringLiteral("Tiny"), QStringLiteral("Width"), 30);
  ZuzLoadFormPosition(&Small, QStringLiteral("Tiny"), false, true);
  EXPECT_EQ(Small.Width(), 100);
  EXPECT_EQ(Small.Height(), 60);
  // A form stored beyond this screen comes back onto it.
  TIniFile(ZuzEditorOptionsFile()).WriteInteger(Key, QStringLiteral("Left"), 100000);
  ZuzLoadFormPosition(&G, Key, true, false);
  EXPECT_EQ(G.Left(), Screen->Width() - G.Width());
}

TEST(ZuzServices, ControlsSwitchedAndFreed)
{
  TForm F(nullptr);
  auto* A = new TButton(&F);
  auto* B = new TButton(&F);
  A->SetParent(&F);
  B->SetParent(&F);
  TControl* const Controls[] = {A, nullptr, B};
  EnableControls(false, Controls);
  EXPECT_FALSE(A->Enabled());
  EXPECT_FALSE(B->Enabled());
  RemoveControls(&F);
  EXPECT_EQ(F.ControlCount(), 0);
}

// A form is handed to the program's control translation when one is
// installed, with the controls to leave out; without it, a text
// translation alone reaches the captions but not the data; without either
// nothing changes.
TEST(ZuzServices, FormsPassThroughTheInstalledTranslation)
{
  enum TInstalled { None, ControlHook, StringHookOnly };
  const struct {
    const char* Name;
    TInstalled Installed;
    const char* Title;
    const char* Kept;
    const char* Data;
    int32_t Handed;
  } Cases[] = {{"no translation", None, "Title", "Kept", "Data", 0},
               {"control translation", ControlHook, "Title", "Kept", "Data", 1},
               {"text translation only", StringHookOnly, "[Title]", "Kept", "Data", 0}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm F(nullptr);
    auto* Title = new TLabel(&F);
    Title->SetParent(&F);
    Title->SetCaption(QStringLiteral("Title"));
    auto* Kept = new TLabel(&F);
    Kept->SetParent(&F);
    Kept->SetCaption(QStringLiteral("Kept"));
    auto* Data = new TEdit(&F);
    Data->SetParent(&F);
    Data->SetText(QStringLiteral("Data"));
    int32_t Handed = 0;
    if (C.Installed == ControlHook)
      ZuzTranslateControlHook = [&](TControl* AControl, std::span<const TControl* const> Except) {
        ++Handed;
        EXPECT_EQ(AControl, &F);
        EXPECT_EQ(std::vector<const TControl*>(Except.begin(), Except.end()), std::vector<const TControl*>{Kept});
      };
    if (C.Installed != None)
      ZuzTranslateStringHook = [](const String& S) { return QLatin1Char('[') + S + QLatin1Char(']'); };
    ZuzTranslateControl(&F, {Kept});
    ZuzTranslateControlHook = nullptr;
    ZuzTranslateStringHook = nullptr;
    EXPECT_EQ(Handed, C.Handed);
    EXPECT_EQ(Title->Caption(), QString::fromLatin1(C.Title));
    EXPECT_EQ(Kept->Caption(), QString::fromLatin1(C.Kept));
    EXPECT_EQ(Data->Text(), QString::fromLatin1(C.Data));
  }
}

TEST(ZuzServices, RubberBandPen)
{
  TImageChart Chart;
  auto C = std::make_unique<TRecordingCanvas>();
  TRecordingCanvas* Canvas = C.get();
  Chart.SetInternalCanvas(std::move(C));
  Chart.SetColor(clNavy); // 0x800000
  TZuzPen Pen;
  Pen.SetColor(clRed);
  ZuzPrepareXorPen(&Chart, &Pen);
  // Drawn twice in XOR the band leaves the picture as it was.
  EXPECT_EQ(Canvas->Pen()->Color(), TColor(0x7FFFFF ^ 0x0000FF));
  EXPECT_EQ(Canvas->Pen()->Mode(), pmNotXor);
}

TEST(ZuzServices, ComponentTextAsXML)
{
  const QByteArray Text = "object Chart1: TChart\n"
                          "  Title.Text.Strings = (\n"
                          "    'Depth')\n"
                          "  Title.Font.Color = clRed\n"
                          "  Title.Font.Size = 9\n"
                          "  Legend.Visible = False\n"
                          "  View3D = False\n"
                          "  CustomAxes = <\n"
                          "    item\n"
                          "      Horizontal = False\n"
                          "    end>\n"
                          "  object Series1: TFastLineSeries\n"
                          "  end\n"
                          "end\n";
  TMemoryStream S;
  S.WriteBuffer(Text.constData(), int32_t(Text.size()));
  ConvertTextToXML(S, false);
  S.SetPosition(0);
  TStringList Out;
  Out.LoadFromStream(S);
  const QStringList Want = {
      QStringLiteral("<TChart Name=\"Chart1\">"),
      QStringLiteral("  <Title>"),
      QStringLiteral("    <Text>"),
      QStringLiteral("      <Strings>"),
      QStringLiteral("        <String value=\"'Depth'\"/>"),
      QStringLiteral("      </Strings>"),
      QStringLiteral("    </Text>"),
      QStringLiteral("    <Font>"),
      QStringLiteral("      <Color value=\"clRed\"/>"),
      QStringLiteral("      <Size value=\"9\"/>"),
      QStringLiteral("    </Font>"),
      QStringLiteral("  </Title>"),
      QStringLiteral("  <Legend>"),
      QStringLiteral("    <Visible value=\"False\"/>"),
      QStringLiteral("  </Legend>"),
      QStringLiteral("  <View3D value=\"False\"/>"),
      QStringLiteral("  <CustomAxes>"),
      QStringLiteral("    <item>"),
      QStringLiteral("      <Horizontal value=\"False\"/>"),
      QStringLiteral("    </item>"),
      QStringLiteral("  </CustomAxes>"),
      QStringLiteral("  <TFastLineSeries Name=\"Series1\"/>"),
      QStringLiteral("</TChart>"),
  };
  QStringList Got;
  for (int32_t I = 0; I < Out.Count(); ++I)
    Got << Out.Strings(I);
  EXPECT_EQ(Got, Want);

  // With the declaration the bytes are in the encoding it names.
  TMemoryStream D;
  D.WriteBuffer(Text.constData(), int32_t(Text.size()));
  ConvertTextToXML(D, true);
  const QByteArray Bytes(reinterpret_cast<const char*>(D.Memory()), qsizetype(D.Size()));
  ASSERT_TRUE(Bytes.startsWith("\xFF\xFE"));
  const String Decoded =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(Bytes.constData() + 2), (Bytes.size() - 2) / 2);
  EXPECT_TRUE(Decoded.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<TChart")))
      << Decoded.left(60).toStdString();

  // A line of no known form stops the conversion and leaves the text.
  const QByteArray Bad = "object A: TChart\n  something odd\nend\n";
  TMemoryStream B;
  B.WriteBuffer(Bad.constData(), int32_t(Bad.size()));
  try {
    ConvertTextToXML(B, true);
    FAIL() << "a wrong line was converted";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Wrong DFM format: something odd"));
  }
  EXPECT_EQ(B.Size(), Bad.size());
}

TEST(ZuzServices, BitmapResourcesByNameWithAFallBack)
{
  // Pictures present only for this test: a BMP file of W x 4 pixels.
  const auto BmpOf = [](int W) {
    QByteArray Bytes;
    QBuffer B(&Bytes);
    B.open(QIODevice::WriteOnly);
    QImage Img(W, 4, QImage::Format_RGB32);
    Img.fill(Qt::red);
    Img.save(&B, "BMP");
    return Bytes;
  };
  const String First = QStringLiteral("FathomCoreTestFirst"), Second = QStringLiteral("FathomCoreTestSecond"),
               Missing = QStringLiteral("FathomCoreTestMissing"), Absent = QStringLiteral("FathomCoreTestAbsent");
  RegisterResource(RT_BITMAP, First, BmpOf(5));
  RegisterResource(RT_BITMAP, Second, BmpOf(7));
  const auto Unregister = qScopeGuard([&] {
    UnregisterResource(RT_BITMAP, First);
    UnregisterResource(RT_BITMAP, Second);
  });
  const struct {
    String Name1, Name2;
    bool Loaded;
    int Width; // 1: the bitmap as it was
  } Cases[] = {
      {First, Second, true, 5},
      // The second name is tried when the first fails.
      {Missing, Second, true, 7},
      // A missing resource leaves the bitmap unchanged.
      {Missing, Absent, false, 1},
  };
  for (const auto& C : Cases) {
    TBitmap B;
    B.SetSize(1, 1);
    EXPECT_EQ(ZuzLoadBitmap(&B, C.Name1, C.Name2), C.Loaded) << C.Name1.toStdString();
    EXPECT_EQ(B.Width(), C.Width) << C.Name1.toStdString();
  }
  TBitmap One;
  One.SetSize(1, 1);
  EXPECT_FALSE(ZuzLoadBitmap(&One, Missing));
  EXPECT_EQ(One.Width(), 1);
  EXPECT_TRUE(ZuzLoadBitmap(&One, Second));
  EXPECT_EQ(One.Width(), 7);
}

// An element's editor icon is the bitmap of its class, else of its parent
// class; without either the stand-in a library above sets may draw one.
TEST(ZuzServices, EditorIconsByClassThenParentClass)
{
  const auto BmpOf = [](int W, Qt::GlobalColor Colour) {
    QByteArray Bytes;
    QBuffer B(&Bytes);
    B.open(QIODevice::WriteOnly);
    QImage Img(W, 4, QImage::Format_RGB32);
    Img.fill(Colour);
    Img.save(&B, "BMP");
    return Bytes;
  };
  TChartSeries Element(nullptr);
  const String Own = Element.ClassName(), Parent = ClassInfoOf(&Element)->ClassParent()->ClassName();
  ASSERT_FALSE(FindResourceData(RT_BITMAP, Own));
  ASSERT_FALSE(FindResourceData(RT_BITMAP, Parent));
  const auto StandIn = ZuzBitmapEditorStandIn;
  const auto Restore = qScopeGuard([&] {
    UnregisterResource(RT_BITMAP, Own);
    UnregisterResource(RT_BITMAP, Parent);
    ZuzBitmapEditorStandIn = StandIn;
  });
  ZuzBitmapEditorStandIn = nullptr;
  // The colours of row 13 of a white 30 x 20 picture after drawing at (10, 12).
  const auto DrawnRow = [&Element] {
    TBitmap Target(30, 20);
    Target.Canvas()->Brush()->SetColor(clWhite);
    Target.Canvas()->FillRect(TRect{0, 0, 30, 20});
    ZuzDrawBitmapEditor(Target.Canvas(), &Element, 10, 12);
    std::vector<TColor> Row;
    for (int32_t X = 0; X < 30; ++X)
      Row.push_back(Target.Canvas()->Pixel(X, 13));
    return Row;
  };
  const auto Run = [](int From, int Count, TColor C) {
    std::vector<TColor> Row(30, clWhite);
    std::fill_n(Row.begin() + From, Count, C);
    return Row;
  };
  TBitmap B;
  B.SetSize(1, 1);
  EXPECT_FALSE(ZuzGetBitmapEditor(&Element, &B));
  EXPECT_EQ(B.Width(), 1);
  EXPECT_EQ(DrawnRow(), Run(0, 0, clWhite)) << "nothing to draw";

  RegisterResource(RT_BITMAP, Parent, BmpOf(6, Qt::red));
  EXPECT_TRUE(ZuzGetBitmapEditor(&Element, &B));
  EXPECT_EQ(B.Width(), 6);
  RegisterResource(RT_BITMAP, Own, BmpOf(9, Qt::blue));
  EXPECT_TRUE(ZuzGetBitmapEditor(&Element, &B));
  EXPECT_EQ(B.Width(), 9);
  EXPECT_EQ(DrawnRow(), Run(10, 9, clBlue));

  // The stand-in is asked only for an element without a bitmap.
  int Asked = 0;
  ZuzBitmapEditorStandIn = [&Asked](const TPersistent*, TBitmap* Icon) {
    ++Asked;
    Icon->SetSize(3, 3);
    Icon->Canvas()->Brush()->SetColor(clLime);
    Icon->Canvas()->FillRect(TRect{0, 0, 3, 3});
    return true;
  };
  EXPECT_EQ(DrawnRow(), Run(10, 9, clBlue));
  EXPECT_EQ(Asked, 0);
  UnregisterResource(RT_BITMAP, Own);
  UnregisterResource(RT_BITMAP, Parent);
  EXPECT_EQ(DrawnRow(), Run(10, 3, clLime));
  EXPECT_EQ(Asked, 1);
}
