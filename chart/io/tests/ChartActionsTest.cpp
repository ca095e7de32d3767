// The chart actions: the targets they take, forgetting a freed chart, and
// the save dialog writing the native file (read back the same), a Windows
// or enhanced metafile, or a bitmap (read by Pillow) by filter index.
#include "chart/io/tests/ChartFileTestSupport.h"

#include "platform/tests/ExternalTool.h"

#include "chart/io/ChartActions.h"
#include "chart/io/ChartFile.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/Filer.h"
#include "platform/TypInfo.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Streams.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ChartActionsTest : public ::testing::Test {
protected:
  void SetUp() override { PrepareChartFiles(); }
  void TearDown() override { FilterFileDialogExecute = DefaultFilterFileDialog; }

  // The dialog answers Name with filter entry Index and remembers what it
  // was asked.
  void Answer(const QString& Name, int32_t Index)
  {
    FilterFileDialogExecute = [this, Name, Index](const TFileDialogRequest& R) {
      Asked = R;
      ++Shown;
      return TFileDialogAnswer{Name, Index};
    };
  }

  QTemporaryDir Dir;
  TFileDialogRequest Asked;
  int Shown = 0;
};

QByteArray SavedFileHead(const QString& File, int Bytes)
{
  QFile F(File);
  return F.open(QIODevice::ReadOnly) ? F.read(Bytes) : QByteArray();
}

TEST_F(ChartActionsTest, TheDialogOffersTheNativeFileFirstThenEveryPictureFormat)
{
  TChartHolder H(TWindowChart::Graph);
  Answer(QString(), 0);
  EXPECT_EQ(SaveChartDialog(H.Chart), QString());
  EXPECT_EQ(Shown, 1);
  EXPECT_TRUE(Asked.Save);
  EXPECT_TRUE(Asked.OverwritePrompt);
  EXPECT_EQ(Asked.DefaultExt, QStringLiteral("zuz"));
  const QStringList Entries = Asked.Filter.split(u'|');
  ASSERT_EQ(Entries.size(), 8) << Asked.Filter.toStdString();
  EXPECT_EQ(Entries[1], QStringLiteral("*.zuz"));
  EXPECT_TRUE(Entries[0].endsWith(QStringLiteral("(*.zuz)")));
  EXPECT_EQ(Entries[3], QStringLiteral("*.emf"));
  EXPECT_EQ(Entries[5], QStringLiteral("*.wmf"));
  EXPECT_EQ(Entries[7], QStringLiteral("*.bmp"));
  // Cancelled: nothing written.
  EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ChartActionsTest, EachFilterIndexWritesItsKindOfFile)
{
  struct TCase {
    const char* Name;
    int32_t Index;
    const char* Written; // the file the dialog's answer leads to
    QByteArray Magic;
    int MagicAt; // -1: the native file, read back instead
  };
  const TCase Cases[] = {
      {"native.zuz", 1, "native.zuz", QByteArray(), -1},
      // A name without extension: the native file's rule adds it.
      {"bare", 1, "bare.zuz", QByteArray(), -1},
      {"picture.emf", 2, "picture.emf", QByteArray(" EMF"), 40},
      // The Windows metafile even under an ".emf" name: the placeable
      // header's key.
      {"windows.emf", 3, "windows.emf", QByteArray::fromHex("d7cdc69a"), 0},
      {"picture.bmp", 4, "picture.bmp", QByteArray("BM"), 0},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TChartHolder H(TWindowChart::Graph);
    H.Chart->SetBounds(0, 0, 400, 300);
    Answer(Dir.filePath(QString::fromLatin1(K.Name)), K.Index);
    TChartActionSave Save(nullptr);
    Save.SetChart(H.Chart);
    ASSERT_TRUE(Save.HandlesTarget(H.Chart));
    Save.ExecuteTarget(H.Chart);
    const QString File = Dir.filePath(QString::fromLatin1(K.Written));
    ASSERT_TRUE(QFile::exists(File));
    if (K.MagicAt >= 0) {
      EXPECT_EQ(SavedFileHead(File, K.MagicAt + K.Magic.size()).mid(K.MagicAt), K.Magic);
    } else {
      // The native file with its points loads back the same.
      TChartHolder Back(TWindowChart::Graph, false);
      LoadChartFromFile(Back.Chart, File);
      EXPECT_EQ(TextOf(Back.Chart), TextOf(H.Chart));
    }
  }
  // Pillow reads the bitmap at the chart's size.
  const QString Out = RunTool(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"),
                               QStringLiteral("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]); "
                                              "im.load()\nprint(im.size[0], im.size[1])\n"),
                               Dir.filePath(QStringLiteral("picture.bmp"))});
  EXPECT_EQ(Out.trimmed(), QStringLiteral("400 300"));
}

TEST_F(ChartActionsTest, ActionsTakeTheirOwnChartOrAnyAndForgetAFreedOne)
{
  TChartHolder A(TWindowChart::Graph);
  TChartHolder B(TWindowChart::Scale);
  TComponent NoChart(nullptr);
  TChartActionCopy Copy(nullptr);
  TChartActionSave Save(nullptr);
  EXPECT_EQ(Copy.Caption(), QStringLiteral("&Copy"));
  EXPECT_EQ(Copy.Hint(), QStringLiteral("Copy to Clipboard"));
  EXPECT_EQ(Save.Caption(), QStringLiteral("&Save..."));
  EXPECT_EQ(Save.Hint(), QStringLiteral("Save Chart"));
  for (TCustomChartAction* Action :
       {static_cast<TCustomChartAction*>(&Copy), static_cast<TCustomChartAction*>(&Save)}) {
    EXPECT_TRUE(Action->HandlesTarget(A.Chart));
    EXPECT_TRUE(Action->HandlesTarget(B.Chart));
    EXPECT_FALSE(Action->HandlesTarget(&NoChart));
    Action->SetChart(A.Chart);
    EXPECT_TRUE(Action->HandlesTarget(A.Chart));
    EXPECT_FALSE(Action->HandlesTarget(B.Chart));
    EXPECT_THROW(Action->ExecuteTarget(&NoChart), EInvalidCast);
  }
  {
    TChart Gone(nullptr);
    Copy.SetChart(&Gone);
    Save.SetChart(&Gone);
  }
  EXPECT_EQ(Copy.Chart(), nullptr);
  EXPECT_EQ(Save.Chart(), nullptr);
  EXPECT_TRUE(Copy.HandlesTarget(B.Chart));
}

TEST_F(ChartActionsTest, ExecutingFindsTheOwnersChartAndCopiesIt)
{
  TChartHolder H(TWindowChart::Graph);
  H.Chart->SetBounds(0, 0, 320, 200);
  auto* Copy = new TChartActionCopy(&H);
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(Copy->Execute());
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(320, 200));
  // The save action through the same search: the dialog is asked.
  auto* Save = new TChartActionSave(&H);
  Answer(QString(), 0);
  ASSERT_TRUE(Save->Execute());
  EXPECT_EQ(Shown, 1);
  // Without a chart anywhere the action has no target.
  TComponent Empty(nullptr);
  auto* Lost = new TChartActionCopy(&Empty);
  EXPECT_FALSE(Lost->Execute());
}

} // namespace

namespace {

// What a form's designer lists for a chart action, with the declared
// defaults, and the chart it acts on set by name.
TEST_F(ChartActionsTest, TheActionPropertiesArePublishedWithTheirDefaults)
{
  struct TPublished {
    const char* Name;
    bool HasDefault;
    int64_t Default;
  };
  const TPublished Expected[] = {
      {"Name", false, 0},       {"Tag", true, 0},       {"Chart", false, 0},      {"Caption", false, 0},
      {"Checked", true, 0},     {"Enabled", true, 1},   {"HelpContext", true, 0}, {"Hint", false, 0},
      {"ImageIndex", true, -1}, {"ShortCut", true, 0},  {"Visible", true, 1},     {"OnExecute", false, 0},
      {"OnHint", false, 0},     {"OnUpdate", false, 0},
  };
  for (const char* Class : {"TChartActionCopy", "TChartActionSave"}) {
    SCOPED_TRACE(Class);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(Class));
    ASSERT_NE(Info, nullptr);
    QStringList Names;
    for (const TPropInfo* P : Info->AllProps())
      Names << P->Name;
    Names.sort();
    QStringList Wanted;
    for (const TPublished& E : Expected)
      Wanted << QString::fromLatin1(E.Name);
    Wanted.sort();
    EXPECT_EQ(Names, Wanted);
    for (const TPublished& E : Expected) {
      const TPropInfo* P = Info->FindProp(QString::fromLatin1(E.Name));
      ASSERT_NE(P, nullptr) << E.Name;
      EXPECT_EQ(P->HasDefault, E.HasDefault) << E.Name;
      if (E.HasDefault) {
        EXPECT_EQ(P->OrdDefault, E.Default) << E.Name;
      }
    }
  }
  TChartHolder H(TWindowChart::Graph);
  TChartActionSave Save(nullptr);
  EXPECT_EQ(ClassInfoOf(&Save), FindClassInfo(QStringLiteral("TChartActionSave")));
  const TClassInfo* Info = ClassInfoOf(&Save);
  SetObjectProp(&Save, Info->FindProp(QStringLiteral("Chart")), H.Chart);
  EXPECT_EQ(Save.Chart(), H.Chart);
  EXPECT_EQ(GetPropText(&Save, QStringLiteral("Caption")), QStringLiteral("&Save..."));
}

// A chart action written to a stream and read back keeps its help topic,
// its picture index and its hint handler (by the handler's name); the
// defaults are not written.
TEST_F(ChartActionsTest, HelpContextImageIndexAndOnHintTravelInTheStream)
{
  const auto Written = [](TChartActionCopy& A) {
    A.SetName(QStringLiteral("ChartActionCopy1"));
    TBytesStream S;
    TWriter Writer(S);
    Writer.OnFindMethodName = [](TWriter*, TPersistent*, const TPropInfo* P, String& Name) {
      if (P->Name == QStringLiteral("OnHint"))
        Name = QStringLiteral("ChartActionCopy1Hint");
    };
    Writer.WriteRootComponent(&A);
    Writer.FlushBuffer();
    return S.Bytes();
  };
  TChartActionCopy Plain(nullptr);
  const QByteArray Defaults = Written(Plain);
  for (const char* Name : {"HelpContext", "ImageIndex", "OnHint"})
    EXPECT_FALSE(Defaults.contains(Name)) << Name;

  TChartActionCopy Set(nullptr);
  Set.SetHelpContext(726);
  Set.SetImageIndex(3);
  Set.OnHint = [](String&, bool&) {};
  const QByteArray Bytes = Written(Set);
  TChartActionCopy Back(nullptr);
  int Hints = 0;
  {
    TBytesStream In(Bytes);
    TReader Reader(In);
    Reader.OnFindMethod = [&Hints](TReader*, const String& Name, std::any& Handler, bool& Error) {
      if (Name == QStringLiteral("ChartActionCopy1Hint")) {
        Handler = THintEvent([&Hints](String& H, bool&) {
          ++Hints;
          H = QStringLiteral("changed");
        });
        Error = false;
      }
    };
    Reader.ReadRootComponent(&Back);
  }
  EXPECT_EQ(Back.HelpContext(), 726);
  EXPECT_EQ(Back.ImageIndex(), 3);
  String Hint = Back.Hint();
  EXPECT_TRUE(Back.DoHint(Hint));
  EXPECT_EQ(Hints, 1);
  EXPECT_EQ(Hint, QStringLiteral("changed"));
}

} // namespace
