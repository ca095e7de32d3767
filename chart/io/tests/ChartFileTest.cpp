// The native chart file: round trips of the logger's charts through every
// form, the header and form tests, the conversions, the save and load
// rules (names, data flags, what a load replaces, the error policy), and
// damaged files and failed saves, which must leave the chart and the old
// file as they were.
#include "chart/io/tests/ChartFileTestSupport.h"

#include "chart/core/tests/CoreTestSupport.h"

#include "chart/canvas/ZuzShadow.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/io/ChartChart.h"
#include "chart/io/ChartFile.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/ObjectText.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/tests/FileFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

enum class TFileForm { Binary, Text, XmlWithDeclaration, XmlWithoutDeclaration };

struct TFormRow {
  const char* Name;
  TFileForm Form;
};

const TFormRow FormRows[] = {
    {"binary", TFileForm::Binary},
    {"text", TFileForm::Text},
    {"XML with declaration", TFileForm::XmlWithDeclaration},
    {"XML without declaration", TFileForm::XmlWithoutDeclaration},
};

struct TKindRow {
  const char* Name;
  TWindowChart Kind;
};

const TKindRow KindRows[] = {
    {"graph", TWindowChart::Graph},
    {"scale", TWindowChart::Scale},
    {"depth profile", TWindowChart::Profile},
};

QByteArray Saved(TCustomChart* Chart, TFileForm Form, bool IncludeData)
{
  TBytesStream S;
  switch (Form) {
  case TFileForm::Binary:
    SaveChartToStream(Chart, S, IncludeData, false);
    break;
  case TFileForm::Text:
    SaveChartToStream(Chart, S, IncludeData, true);
    break;
  case TFileForm::XmlWithDeclaration:
    SaveChartToXMLStream(Chart, S, IncludeData, true);
    break;
  case TFileForm::XmlWithoutDeclaration:
    SaveChartToXMLStream(Chart, S, IncludeData, false);
    break;
  }
  return S.Bytes();
}

void Load(TCustomChart* Chart, const QByteArray& Bytes, const TProcZuzCheckError& Check = {})
{
  TBytesStream S(Bytes);
  LoadChartFromStreamCheck(Chart, S, Check, false);
}

// The message of the exception Load raises; empty when it loads.
String LoadError(TCustomChart* Chart, const QByteArray& Bytes, const TProcZuzCheckError& Check = {})
{
  try {
    Load(Chart, Bytes, Check);
  } catch (const Exception& E) {
    return E.Message().isEmpty() ? QStringLiteral("(no message)") : E.Message();
  }
  return String();
}

// The XML text of a file written in UTF-16 (with the declaration) or in
// 8-bit text.
String XmlText(const QByteArray& File)
{
  if (!File.startsWith("\xFF\xFE"))
    return QString::fromLatin1(File);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(File.constData() + 2), (File.size() - 2) / 2);
}

// Parses an XML file with xmllint; its complaints, empty when well formed.
String XmlComplaints(const QByteArray& Xml)
{
  QTemporaryDir Dir;
  const String Name = Dir.path() + QStringLiteral("/chart.xml");
  QFile F(Name);
  F.open(QIODevice::WriteOnly);
  F.write(Xml);
  F.close();
  QProcess P;
  P.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Name});
  if (!P.waitForFinished(60000))
    return QStringLiteral("xmllint did not run");
  return P.exitCode() == 0 ? String() : QString::fromUtf8(P.readAllStandardError());
}

class ChartFile : public ::testing::Test {
protected:
  void SetUp() override { PrepareChartFiles(); }
};

} // namespace

// ---------------------------------------------------------------------------
// Round trips

TEST_F(ChartFile, EveryWindowChartComesBackTheSameInEveryReadableForm)
{
  for (const TKindRow& K : KindRows)
    for (const TFormRow& F : FormRows)
      for (const bool IncludeData : {true, false}) {
        SCOPED_TRACE(QStringLiteral("%1 chart, %2 form, %3")
                         .arg(QLatin1String(K.Name), QLatin1String(F.Name),
                              IncludeData ? QStringLiteral("with points") : QStringLiteral("without points"))
                         .toStdString());
        TChartHolder Original(K.Kind);
        // What the file must give back: without points, the same chart
        // built without them.
        TChartHolder Reference(K.Kind, IncludeData);
        const QByteArray File = Saved(Original.Chart, F.Form, IncludeData);
        // Into a chart that held something else.
        TChartHolder Back(K.Kind == TWindowChart::Scale ? TWindowChart::Graph : TWindowChart::Scale);
        const String Before = TextOf(Back.Chart);
        if (F.Form == TFileForm::XmlWithDeclaration || F.Form == TFileForm::XmlWithoutDeclaration) {
          // The XML form is written for other programs and not read back.
          EXPECT_EQ(XmlComplaints(File), String());
          const String Xml = XmlText(File);
          EXPECT_EQ(Xml.startsWith(QStringLiteral("<?xml")), F.Form == TFileForm::XmlWithDeclaration);
          EXPECT_TRUE(Xml.contains(QStringLiteral("<TChart>"))) << "the chart is written without its name";
          EXPECT_EQ(Xml.contains(QStringLiteral("<Data>")), IncludeData);
          EXPECT_EQ(LoadError(Back.Chart, File), ZuzMsg_WrongZuzFileFormat);
          EXPECT_EQ(TextOf(Back.Chart), Before);
          continue;
        }
        ASSERT_EQ(LoadError(Back.Chart, File), String());
        EXPECT_EQ(Back.Chart->Name(), QStringLiteral("Chart1"));
        EXPECT_EQ(Back.Chart->SeriesCount(), Original.Chart->SeriesCount());
        EXPECT_EQ(TextOf(Back.Chart), TextOf(Reference.Chart));
        EXPECT_TRUE(PictureOf(Back.Chart) == PictureOf(Reference.Chart));
        EXPECT_TRUE(Back.Chart->AutoRepaint());
      }
}

TEST_F(ChartFile, SeriesToolsFunctionsAndAxesComeBackBoundToTheChartTheyAreReadInto)
{
  TImageTChart C;
  TChartAxis* Custom = C.CustomAxes()->Add();
  auto* A = new TFastLineSeries(&C);
  A->SetName(QStringLiteral("Source"));
  C.AddSeries(A);
  A->AddArray({1, 4, 2, 8});
  A->SetCustomVertAxis(Custom);
  auto* Sum = new TFastLineSeries(&C);
  Sum->SetName(QStringLiteral("Sum"));
  C.AddSeries(Sum);
  Sum->SetFunction(new TAddZuzFunction(&C));
  Sum->SetDataSource(A);
  auto* Tool = new TFileTestAxisTool(&C);
  Tool->SetName(QStringLiteral("AxisTool1"));
  Tool->SetParentChart(&C);
  Tool->SetAxis(Custom);
  auto* Animation = new TFileTestAnimation(&C);
  Animation->SetParentChart(&C);
  // An event bound by name in the file is read and left unassigned.
  const QByteArray Text = TextOf(&C).toLatin1().replace("object Sum: TFastLineSeries\r\n",
                                                        "object Sum: TFastLineSeries\r\n    OnClick = SumClick\r\n");
  ASSERT_TRUE(Text.contains("OnClick = SumClick"));
  for (const bool Binary : {true, false}) {
    SCOPED_TRACE(Binary ? "binary" : "text");
    QByteArray File = Text;
    if (Binary) {
      TBytesStream In(Text), Out;
      ConvertZuzToBinary(In, Out);
      File = Out.Bytes();
    }
    TImageTChart Back;
    ASSERT_EQ(LoadError(&Back, File), String());
    ASSERT_EQ(Back.SeriesCount(), 2);
    ASSERT_EQ(Back.CustomAxes()->Count(), 1);
    TChartSeries* BackSum = Back.SeriesList().Find(QStringLiteral("Sum"));
    ASSERT_NE(BackSum, nullptr);
    EXPECT_EQ(BackSum->DataSource(), Back.SeriesList().Find(QStringLiteral("Source")));
    ASSERT_NE(BackSum->FunctionType(), nullptr);
    EXPECT_EQ(BackSum->FunctionType()->ClassName(), QStringLiteral("TAddZuzFunction"));
    EXPECT_EQ(Ys(*BackSum), Ys(*Sum));
    EXPECT_EQ(Back.GetSeries(0)->CustomVertAxis(), Back.CustomAxes()->Get(0));
    ASSERT_EQ(Back.Tools().Count(), 1);
    auto* BackTool = dynamic_cast<TFileTestAxisTool*>(Back.Tools().Items()[0]);
    ASSERT_NE(BackTool, nullptr);
    EXPECT_EQ(BackTool->Axis(), Back.CustomAxes()->Get(0));
    EXPECT_EQ(Back.Animations().Count(), 1);
    EXPECT_EQ(TextOf(&Back), TextOf(&C));
  }
}

TEST_F(ChartFile, ConvertingBetweenTheFormsKeepsTheChart)
{
  TChartHolder Original(TWindowChart::Graph);
  const QByteArray Binary = Saved(Original.Chart, TFileForm::Binary, true);
  const QByteArray Text = Saved(Original.Chart, TFileForm::Text, true);
  TBytesStream BinaryIn(Binary), AsText;
  ConvertZuzToText(BinaryIn, AsText);
  EXPECT_EQ(AsText.Bytes(), Text);
  TBytesStream TextIn(Text), AsBinary;
  ConvertZuzToBinary(TextIn, AsBinary);
  EXPECT_EQ(AsBinary.Bytes(), Binary);
  // Each form copies itself unchanged.
  TBytesStream B2(Binary), BinaryCopy, T2(Text), TextCopy;
  ConvertZuzToBinary(B2, BinaryCopy);
  ConvertZuzToText(T2, TextCopy);
  EXPECT_EQ(BinaryCopy.Bytes(), Binary);
  EXPECT_EQ(TextCopy.Bytes(), Text);
  TBytesStream Xml(Saved(Original.Chart, TFileForm::XmlWithoutDeclaration, true)), Out;
  try {
    ConvertZuzToBinary(Xml, Out);
    ADD_FAILURE() << "converted XML";
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), ZuzMsg_WrongZuzFileFormat);
  }
}

// ---------------------------------------------------------------------------
// Header, form tests and the rules of saving and loading

TEST_F(ChartFile, TheHeaderAndTheFormTests)
{
  TImageTChart C;
  const QByteArray Binary = Saved(&C, TFileForm::Binary, true);
  EXPECT_EQ(Binary.left(8), QByteArray("\x60\x30\x57\x01TPF0", 8));
  struct TPeekRow {
    QByteArray Bytes;
    bool Valid;
    bool IsBinary;
  };
  const TPeekRow Rows[] = {
      {Binary, true, true},         {"object X: TChart", true, false},
      {"OBJECT", true, false},      {"o", true, false},
      {"<?xml", false, false},      {QByteArray("\x60", 1), false, false},
      {QByteArray(), false, false}, {"inherited X: TChart", false, false},
  };
  for (const TPeekRow& R : Rows) {
    SCOPED_TRACE(R.Bytes.left(12).toHex().toStdString());
    TBytesStream S(R.Bytes);
    EXPECT_EQ(ZuzFileIsValid(S), R.Valid);
    EXPECT_EQ(ZuzFileIsBinary(S), R.IsBinary);
    EXPECT_EQ(S.Position(), 0) << "the tests only peek";
  }
  TBytesStream H(Binary);
  TZuzFileHeader Header;
  ReadHeader(H, Header);
  EXPECT_EQ(Header.Signature, 0x3060);
  EXPECT_EQ(Header.Version, 0x0157);
  EXPECT_EQ(H.Position(), 4);
}

TEST_F(ChartFile, LoadingAcceptsAnyVersionAndAnyCaseOfTheTextKeyword)
{
  TChartHolder Original(TWindowChart::Scale);
  QByteArray Binary = Saved(Original.Chart, TFileForm::Binary, true);
  Binary[2] = '\x99';
  Binary[3] = '\x02';
  const QByteArray Text = Saved(Original.Chart, TFileForm::Text, true);
  ASSERT_TRUE(Text.startsWith("object "));
  for (const QByteArray& File :
       {Binary, Text, QByteArray("OBJECT ") + Text.mid(7), QByteArray("Object ") + Text.mid(7)}) {
    SCOPED_TRACE(File.left(8).toHex().toStdString());
    TImageTChart Back;
    ASSERT_EQ(LoadError(&Back, File), String());
    EXPECT_EQ(TextOf(&Back), TextOf(Original.Chart));
  }
}

TEST_F(ChartFile, TheChartIsWrittenWithoutItsNameAndKeepsItsOwnWhenRead)
{
  TChartHolder Original(TWindowChart::Graph);
  const QByteArray Text = Saved(Original.Chart, TFileForm::Text, false);
  EXPECT_TRUE(Text.startsWith("object TChart\r\n")) << Text.left(40).toStdString();
  EXPECT_EQ(Original.Chart->Name(), QStringLiteral("Chart1"));
  TImageTChart Named;
  Named.SetName(QStringLiteral("Chart2"));
  Load(&Named, Text);
  EXPECT_EQ(Named.Name(), QStringLiteral("Chart2"));
  // A chart without a name takes the one the file gives.
  TImageTChart Unnamed;
  Load(&Unnamed, QByteArray("object Depths: TChart\r\nend\r\n"));
  EXPECT_EQ(Unnamed.Name(), QStringLiteral("Depths"));
  // Streams naming the older chart classes read, into a chart or as a new one.
  for (const char* Class : {"TChartChart", "TODBCChart"}) {
    SCOPED_TRACE(Class);
    const QByteArray Old = QByteArray("object ") + Class + "\r\n  View3D = False\r\nend\r\n";
    TImageTChart Into;
    Load(&Into, Old);
    EXPECT_FALSE(Into.View3D());
    TBytesStream In(Old), Bin;
    ObjectTextToBinary(In, Bin);
    Bin.SetPosition(0);
    std::unique_ptr<TComponent> Made(ReadComponentFromStream(Bin, nullptr));
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->ClassName(), QString::fromLatin1(Class));
  }
}

TEST_F(ChartFile, StartUpRegistersTheOlderChartClassesAndThePictureKind)
{
  const auto Registered = [] {
    return GetClass(QStringLiteral("TChartChart")) && GetClass(QStringLiteral("TODBCChart")) &&
           TPicture::FileFormatDescription(QStringLiteral("zuz")) == QStringLiteral("VizUdozu");
  };
  EXPECT_TRUE(Registered());
  FinalizeChartFiles();
  EXPECT_EQ(GetClass(QStringLiteral("TChartChart")), nullptr);
  EXPECT_EQ(GetClass(QStringLiteral("TODBCChart")), nullptr);
  EXPECT_EQ(TPicture::FileFormatDescription(QStringLiteral("zuz")), String());
  InitializeChartFiles();
  EXPECT_TRUE(Registered());
}

TEST_F(ChartFile, PointsAreStoredOnlyWhenAskedForAndTheSeriesFlagsEndCleared)
{
  TImageTChart C;
  auto* Manual = new TFastLineSeries(&C);
  C.AddSeries(Manual);
  Manual->AddArray({3, 1, 4});
  Manual->ManualData = true;
  auto* Forced = new TFastLineSeries(&C);
  C.AddSeries(Forced);
  Forced->AddArray({1, 5});
  Forced->ForceSaveData = true;
  for (const bool IncludeData : {false, true}) {
    SCOPED_TRACE(IncludeData ? "with data" : "without data");
    Manual->DontSaveData = !IncludeData;
    const QByteArray File = Saved(&C, TFileForm::Binary, IncludeData);
    EXPECT_FALSE(Manual->ForceSaveData || Manual->DontSaveData || Forced->ForceSaveData || Forced->DontSaveData);
    TImageTChart Back;
    Load(&Back, File);
    ASSERT_EQ(Back.SeriesCount(), 2);
    EXPECT_EQ(Back.GetSeries(0)->Count(), IncludeData ? 3 : 0);
    EXPECT_EQ(Back.GetSeries(1)->Count(), IncludeData ? 2 : 0);
  }
}

TEST_F(ChartFile, ALoadReplacesEverythingTheChartHad)
{
  TChartHolder Target(TWindowChart::Graph);
  auto* Tool = new TFileTestAxisTool(Target.Chart);
  Tool->SetParentChart(Target.Chart);
  auto* Animation = new TFileTestAnimation(Target.Chart);
  Animation->SetParentChart(Target.Chart);
  TChartHolder Scale(TWindowChart::Scale);
  Load(Target.Chart, Saved(Scale.Chart, TFileForm::Binary, true));
  EXPECT_EQ(Target.Chart->SeriesCount(), 1);
  EXPECT_EQ(Target.Chart->CustomAxes()->Count(), 0);
  EXPECT_EQ(Target.Chart->Tools().Count(), 0);
  EXPECT_EQ(Target.Chart->Animations().Count(), 0);
  EXPECT_EQ(TextOf(Target.Chart), TextOf(Scale.Chart));
}

TEST_F(ChartFile, APropertyThatFailsIsSkippedUnlessTheCheckRefusesIt)
{
  TChartHolder Original(TWindowChart::Scale);
  QByteArray Text = Saved(Original.Chart, TFileForm::Text, true);
  const QByteArray Unknown("  NoSuchProperty = 12\r\n");
  Text.insert(Text.indexOf("\r\n") + 2, Unknown);
  TChartHolder Target(TWindowChart::Graph);
  const String Before = TextOf(Target.Chart);
  QStringList Asked;
  const auto Refuse = [&Asked](const String& Message) {
    Asked << Message;
    return false;
  };
  EXPECT_TRUE(LoadError(Target.Chart, Text, Refuse).contains(QStringLiteral("NoSuchProperty")));
  EXPECT_EQ(Asked.size(), 1);
  EXPECT_EQ(TextOf(Target.Chart), Before) << "a refused file changes nothing";
  EXPECT_TRUE(Target.Chart->AutoRepaint());
  const auto Accept = [&Asked](const String& Message) {
    Asked << Message;
    return true;
  };
  EXPECT_EQ(LoadError(Target.Chart, Text, Accept), String());
  EXPECT_EQ(Asked.size(), 2) << "each failing property is asked about once";
  EXPECT_EQ(TextOf(Target.Chart), TextOf(Original.Chart));
  // Without a check every failing property is skipped.
  EXPECT_EQ(LoadError(Target.Chart, Text), String());
}

// Walls once took every setting of a text box; a file that changed one
// of those a wall does not have (a side wall's shadow, a wall's font or
// angle) still loads, with the wall settings it holds beside them.
TEST_F(ChartFile, AFileNamingSettingsWallsNoLongerHaveStillLoads)
{
  const QByteArray File("object TChart\r\n"
                        "  LeftWall.Angle = 10\r\n"
                        "  LeftWall.Color = clRed\r\n"
                        "  LeftWall.Shadow.Visible = True\r\n"
                        "  BottomWall.Font.Color = clBlue\r\n"
                        "  BottomWall.Size = 6\r\n"
                        "  BackWall.ShapeCallout.Side = csLeft\r\n"
                        "  BackWall.Shadow.Visible = True\r\n"
                        "end\r\n");
  TImageTChart Back;
  ASSERT_EQ(LoadError(&Back, File), String());
  EXPECT_EQ(Back.LeftWall()->Color(), clRed);
  EXPECT_EQ(Back.BottomWall()->Size(), 6);
  EXPECT_TRUE(Back.BackWall()->Shadow()->Visible());
  const String Written = TextOf(&Back);
  for (const char* Gone : {"LeftWall.Angle", "LeftWall.Shadow", "BottomWall.Font", "BackWall.ShapeCallout"})
    EXPECT_FALSE(Written.contains(QLatin1String(Gone))) << Gone;
}

TEST_F(ChartFile, OnlyTheClassesAChartIsMadeOfAreCreated)
{
  struct TClassRow {
    const char* Child;
    bool Loads;
  };
  const TClassRow Rows[] = {
      {"object S: TFastLineSeries\r\n  end\r\n", true},
      {"object T: TFileTestAxisTool\r\n  end\r\n", true},
      {"object A: TFileTestAnimation\r\n  end\r\n", true},
      {"object F: TAddZuzFunction\r\n  end\r\n", true},
      // Registered, but no part of a chart.
      {"object Inner: TChart\r\n  end\r\n", false},
      {"object C: TChartChart\r\n  end\r\n", false},
      {"object P: TZuzPictureComponent\r\n  end\r\n", false},
      {"object X: TNoSuchClass\r\n  end\r\n", false},
  };
  for (const TClassRow& R : Rows) {
    SCOPED_TRACE(R.Child);
    TChartHolder Target(TWindowChart::Scale);
    const String Before = TextOf(Target.Chart);
    const QByteArray File = QByteArray("object TChart\r\n  ") + R.Child + "end\r\n";
    const String Error = LoadError(Target.Chart, File);
    EXPECT_EQ(Error.isEmpty(), R.Loads) << Error.toStdString();
    if (!R.Loads) {
      EXPECT_EQ(TextOf(Target.Chart), Before);
    }
  }
}

TEST_F(ChartFile, EmptyAndForeignStreamsAreRefusedAndChangeNothing)
{
  struct TRefusedRow {
    QByteArray Bytes;
    bool AtEnd; // read from the stream's end: nothing left, yet not empty
    const String* Message;
  };
  TChartHolder Scale(TWindowChart::Scale);
  const TRefusedRow Rows[] = {
      {QByteArray(), false, &ZuzMsg_EmptyZuzFile},
      {"PK\x03\x04", false, &ZuzMsg_WrongZuzFileFormat},
      {"<TChart/>", false, &ZuzMsg_WrongZuzFileFormat},
      // Only a stream of no bytes is an empty file; one read past its
      // chart holds no chart where it is read.
      {Saved(Scale.Chart, TFileForm::Binary, true), true, &ZuzMsg_WrongZuzFileFormat},
  };
  for (const TRefusedRow& R : Rows) {
    SCOPED_TRACE(R.Bytes.left(8).toHex().toStdString());
    TChartHolder Target(TWindowChart::Graph);
    const String Before = TextOf(Target.Chart);
    TBytesStream S(R.Bytes);
    if (R.AtEnd)
      S.SetPosition(S.Size());
    String Message;
    try {
      LoadChartFromStream(Target.Chart, S);
    } catch (const ChartException& E) {
      Message = E.Message();
    }
    EXPECT_EQ(Message, *R.Message);
    EXPECT_EQ(TextOf(Target.Chart), Before);
  }
}

TEST_F(ChartFile, OldTrailingSeriesDataIsReadOnlyWhenAskedFor)
{
  TChartHolder Original(TWindowChart::Profile);
  TBytesStream File;
  SaveChartToStream(Original.Chart, File, false, false);
  for (int32_t I = 0; I < Original.Chart->SeriesCount(); ++I)
    Original.Chart->GetSeries(I)->WriteData(File);
  for (const bool TryReadData : {false, true}) {
    SCOPED_TRACE(TryReadData ? "asked for" : "not asked for");
    TImageTChart Back;
    File.SetPosition(0);
    LoadChartFromStreamCheck(&Back, File, {}, TryReadData);
    ASSERT_EQ(Back.SeriesCount(), Original.Chart->SeriesCount());
    for (int32_t I = 0; I < Back.SeriesCount(); ++I)
      EXPECT_EQ(PointsOf(Back.GetSeries(I)), TryReadData ? PointsOf(Original.Chart->GetSeries(I)) : TPoints());
    if (TryReadData) {
      EXPECT_EQ(File.Position(), File.Size());
    }
  }
}

// ---------------------------------------------------------------------------
// Files

TEST_F(ChartFile, FileNamesWithoutExtensionGetTheChartFileExtension)
{
  const struct {
    const char* Given;
    const char* Used;
  } Names[] = {
      {"chart", "chart.zuz"},
      {"chart.png", "chart.png"},
      {"run.1/chart", "run.1/chart.zuz"},
      {"chart.", "chart."},
  };
  for (const auto& N : Names)
    EXPECT_EQ(ZuzCheckExtension(QString::fromLatin1(N.Given)), QString::fromLatin1(N.Used)) << N.Given;

  QTemporaryDir Dir;
  TChartHolder Original(TWindowChart::Scale);
  SaveChartToFile(Original.Chart, Dir.filePath(QStringLiteral("chart")));
  SaveChartToFile(Original.Chart, Dir.filePath(QStringLiteral("chart.png")), true, true);
  SaveChartToXMLFile(Original.Chart, Dir.filePath(QStringLiteral("export")));
  EXPECT_TRUE(FileExists(Dir.filePath(QStringLiteral("chart.zuz"))));
  EXPECT_TRUE(FileExists(Dir.filePath(QStringLiteral("export.zuz"))));
  for (const char* Name : {"chart", "chart.png"}) {
    TImageTChart Back;
    LoadChartFromFile(&Back, Dir.filePath(QString::fromLatin1(Name)));
    EXPECT_EQ(TextOf(&Back), TextOf(Original.Chart)) << Name;
  }
  TImageTChart Xml;
  try {
    LoadChartFromFile(&Xml, Dir.filePath(QStringLiteral("export")));
    ADD_FAILURE() << "read an XML chart file";
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), ZuzMsg_WrongZuzFileFormat);
  }
  EXPECT_THROW(LoadChartFromFile(&Xml, Dir.filePath(QStringLiteral("missing"))), EFOpenError);
}

TEST_F(ChartFile, ANameThatIsNoRegularFileOrTooLargeIsRefusedAtOnce)
{
  QTemporaryDir Dir;
  const String Fifo = Dir.filePath(QStringLiteral("fifo.zuz"));
  const TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  const String Huge = Dir.filePath(QStringLiteral("huge.zuz"));
  MakeSparseFile(Huge, MaxChartFileSize + 1);
  // Devices by names that carry the chart file extension.
  const String Zero = Dir.filePath(QStringLiteral("zero.zuz"));
  const String Random = Dir.filePath(QStringLiteral("random.zuz"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Zero));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), Random));
  const struct {
    String Name;
    const char* Reason;
  } Rows[] = {
      {Fifo, "Not a regular file"},
      {Zero, "Not a regular file"},
      {Random, "Not a regular file"},
      {Huge, "File too large"},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name.toStdString());
    TChartHolder Target(TWindowChart::Graph);
    const String Before = TextOf(Target.Chart);
    try {
      LoadChartFromFile(Target.Chart, R.Name);
      ADD_FAILURE() << "loaded";
    } catch (const EFOpenError& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Cannot open file \"%1\". %2").arg(R.Name, QLatin1String(R.Reason)));
    }
    EXPECT_EQ(TextOf(Target.Chart), Before);
    // The chart as a picture kind.
    TPicture Picture;
    EXPECT_THROW(Picture.LoadFromFile(R.Name), EFOpenError);
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

TEST_F(ChartFile, AFailedSaveKeepsTheOldFileWhole)
{
  QTemporaryDir Dir;
  const String Name = Dir.filePath(QStringLiteral("graph.zuz"));
  TChartHolder Old(TWindowChart::Scale);
  SaveChartToFile(Old.Chart, Name);
  QFile F(Name);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray OldBytes = F.readAll();
  F.close();
  TChartHolder New(TWindowChart::Graph);
  ASSERT_GT(Saved(New.Chart, TFileForm::Binary, true).size(), OldBytes.size() + 1024);

  // The disk fills up while the new file is written: the process may write
  // files only up to a size a little above the old file's.
  {
    rlimit Saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Saved), 0);
    void (*const OldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Saved;
    Small.rlim_cur = static_cast<rlim_t>(OldBytes.size() + 512);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Small), 0);
    bool Raised = false;
    try {
      SaveChartToFile(New.Chart, Name);
    } catch (const EFCreateError& E) {
      Raised = true;
      EXPECT_TRUE(E.Message().contains(Name)) << E.Message().toStdString();
    }
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);
    EXPECT_TRUE(Raised);
  }
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(F.readAll(), OldBytes);
  F.close();
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("graph.zuz")});
  EXPECT_EQ(New.Chart->Name(), QStringLiteral("Chart1"));

  // A name that leads to a full device: the error reaches the caller.
  const String Full = Dir.filePath(QStringLiteral("full.zuz"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Full));
  EXPECT_THROW(SaveChartToFile(New.Chart, Full), EStreamError);
}

// ---------------------------------------------------------------------------
// Damaged files

TEST_F(ChartFile, CutAndDamagedFilesFailOrSkipAndAFailureChangesNothing)
{
  TChartHolder Original(TWindowChart::Graph, false);
  for (int32_t K = 0; K < Original.Chart->SeriesCount(); ++K)
    Original.Chart->GetSeries(K)->AddArray({4, 7, 5});
  auto* Tool = new TFileTestAxisTool(Original.Chart);
  Tool->SetParentChart(Original.Chart);
  Tool->SetAxis(Original.Chart->CustomAxes()->Get(1));
  auto Target = std::make_unique<TChartHolder>(TWindowChart::Scale);
  const String Before = TextOf(Target->Chart);
  const QImage BeforePicture = PictureOf(Target->Chart);
  int Failed = 0;
  int Loaded = 0;
  // Loads File; on failure the chart must be as it was and repaint. A file
  // that still loads (a skipped property, a changed value) replaced the
  // chart, which is then made anew.
  const auto Try = [&](const QByteArray& File) {
    if (LoadError(Target->Chart, File).isEmpty()) {
      ++Loaded;
      Target = std::make_unique<TChartHolder>(TWindowChart::Scale);
      return;
    }
    ++Failed;
    EXPECT_TRUE(Target->Chart->AutoRepaint());
    EXPECT_EQ(TextOf(Target->Chart), Before);
  };
  for (const TFileForm Form : {TFileForm::Binary, TFileForm::Text}) {
    const QByteArray File = Saved(Original.Chart, Form, true);
    for (qsizetype Cut = 0; Cut < File.size(); Cut += 7)
      Try(File.left(Cut));
    for (qsizetype At = 0; At < File.size(); At += 5) {
      QByteArray Flipped = File;
      Flipped[At] = static_cast<char>(Flipped[At] ^ 0xA5);
      Try(Flipped);
    }
  }
  EXPECT_GT(Failed, 0);
  EXPECT_GT(Loaded, 0);
  // After all of that, the chart still draws what it drew.
  EXPECT_TRUE(PictureOf(Target->Chart) == BeforePicture);
}

// A file whose series take their data from each other is refused in
// either readable form: with the setter's own error where a series' list
// of sources meets the loop, or as a failing reference that the check is
// asked about (and that is skipped without one). The chart keeps what it
// had and goes on drawing.
TEST_F(ChartFile, AFileWhoseSeriesFeedEachOtherIsRefusedAndChangesNothing)
{
  for (const TFeedingEachOther& F : SeriesFeedingEachOther(QStringLiteral("TFastLineSeries")))
    for (const bool Binary : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(F.Name), Binary ? "binary" : "text").toStdString());
      QByteArray File = QStringLiteral("object TChart\r\n%1end\r\n").arg(F.Body).toLatin1();
      if (Binary) {
        TBytesStream In(File), Out;
        ConvertZuzToBinary(In, Out);
        File = Out.Bytes();
      }
      TChartHolder Target(TWindowChart::Graph);
      const String Before = TextOf(Target.Chart);
      // A chart's first drawing differs from its later ones in two corner
      // pixels.
      (void)PictureOf(Target.Chart);
      const QImage BeforePicture = PictureOf(Target.Chart);
      QStringList Asked;
      const auto Refuse = [&Asked](const String& Message) {
        Asked << Message;
        return false;
      };
      if (F.InLoaded) {
        EXPECT_THROW(Load(Target.Chart, File, Refuse), ChartException);
        EXPECT_EQ(LoadError(Target.Chart, File, Refuse), ZuzMsg_CircularSeries);
        EXPECT_TRUE(Asked.isEmpty());
        EXPECT_EQ(LoadError(Target.Chart, File), ZuzMsg_CircularSeries) << "refused also without a check";
      } else {
        EXPECT_FALSE(LoadError(Target.Chart, File, Refuse).isEmpty());
        EXPECT_EQ(Asked, QStringList{QStringLiteral("Error reading S2.DataSource: ") + ZuzMsg_CircularSeries});
      }
      EXPECT_EQ(TextOf(Target.Chart), Before);
      EXPECT_TRUE(Target.Chart->AutoRepaint());
      EXPECT_TRUE(PictureOf(Target.Chart) == BeforePicture);
      if (F.InLoaded)
        continue;
      // Without a check the reference that closes the loop is left out.
      ASSERT_EQ(LoadError(Target.Chart, File), String());
      const TChartSeries* S1 = Target.Chart->SeriesList().Find(QStringLiteral("S1"));
      const TChartSeries* S2 = Target.Chart->SeriesList().Find(QStringLiteral("S2"));
      ASSERT_TRUE(S1 && S2);
      EXPECT_EQ(S1->DataSource(), S2);
      EXPECT_EQ(S2->DataSource(), nullptr);
    }
}

// Counts and lengths in a file are the file's word only: a count far
// beyond what the file's bytes can hold is refused before anything is
// made for it, and so are nesting deeper and more series than any chart
// has.
TEST_F(ChartFile, HugeCountsAndDeepNestingAreRefusedBeforeAnythingIsMadeForThem)
{
  // A series whose points claim 2^31 - 1 entries in five bytes.
  const QByteArray HugePoints = "object TChart\r\n"
                                "  object S: TLineSeries\r\n"
                                "    Data = {00FFFFFF7F}\r\n"
                                "  end\r\n"
                                "end\r\n";
  // A chart title whose text claims 2^31 - 16 bytes.
  TChartHolder Titled(TWindowChart::Graph, false);
  const String Long(300, QLatin1Char('x'));
  Titled.Chart->Title()->GetText()->SetText(Long);
  QByteArray HugeText = Saved(Titled.Chart, TFileForm::Binary, false);
  const qsizetype At = HugeText.indexOf(Long.toLatin1());
  ASSERT_GT(At, 4);
  HugeText.replace(At - 4, 4, QByteArray::fromHex("f0ffff7f"));
  // Objects in objects, far deeper than the reader goes.
  QByteArray Deep;
  for (int I = 0; I < 100000; ++I)
    Deep += "object S: TLineSeries\r\n";
  Deep.prepend("object TChart\r\n");
  // More series than any chart holds, each a few bytes.
  QByteArray Many = "object TChart\r\n";
  for (int I = 0; I <= MaxChartFileComponents; ++I)
    Many += "object S" + QByteArray::number(I) + ": TLineSeries\r\nend\r\n";
  Many += "end\r\n";
  const struct {
    const char* Name;
    QByteArray File;
    const char* Refusal; // in the message when the check callback refuses
  } Rows[] = {
      {"point count", HugePoints, "2147483647 points declared"},
      {"text length", HugeText, ""},
      {"nesting", Deep, "nested too deeply"},
      {"series", Many, "Too many components"},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TChartHolder Target(TWindowChart::Scale);
    const String Before = TextOf(Target.Chart);
    String Asked;
    const String Error = LoadError(Target.Chart, R.File, [&Asked](const String& Message) {
      Asked += Message;
      return false;
    });
    ASSERT_FALSE(Error.isEmpty());
    EXPECT_TRUE((Asked + Error).contains(QLatin1String(R.Refusal))) << (Asked + Error).toStdString();
    EXPECT_EQ(TextOf(Target.Chart), Before);
  }
  // Points that do not read are never skipped, callback or not: a chart
  // without its points would pass for the file's chart.
  TChartHolder Target(TWindowChart::Scale);
  const String Before = TextOf(Target.Chart);
  EXPECT_TRUE(LoadError(Target.Chart, HugePoints).contains(QLatin1String("2147483647 points declared")));
  EXPECT_EQ(TextOf(Target.Chart), Before);
}

// A pipe that no process reads: the save fails at once with the reason,
// instead of waiting for a reader that never comes. (A reader that turns
// up after some seconds frees a save that waits, so that the test ends.)
TEST_F(ChartFile, SavingIntoAPipeThatNobodyReadsFailsAtOnce)
{
  QTemporaryDir Dir;
  const String Pipe = Dir.filePath(QStringLiteral("pipe.zuz"));
  const QByteArray Native = QFile::encodeName(Pipe);
  ASSERT_EQ(::mkfifo(Native.constData(), 0600), 0);
  std::atomic<bool> Waited{false};
  std::atomic<bool> Done{false};
  std::thread Release([&] {
    for (int I = 0; I < 100 && !Done; ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (Done)
      return;
    Waited = true;
    // Opening for reading lets a waiting writer on; reading drains it.
    const int Fd = ::open(Native.constData(), O_RDONLY | O_NONBLOCK);
    char Buffer[4096];
    while (Fd >= 0 && !Done) {
      if (::read(Fd, Buffer, sizeof Buffer) <= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Fd >= 0)
      ::close(Fd);
  });
  TChartHolder Original(TWindowChart::Scale);
  String Error;
  try {
    SaveChartToFile(Original.Chart, Pipe);
  } catch (const Exception& E) {
    Error = E.Message();
  }
  Done = true;
  Release.join();
  EXPECT_FALSE(Waited) << "the save waited for a reader";
  EXPECT_TRUE(Error.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(Pipe))) << Error.toStdString();
}
