/*
 * Tests how export data reaches a stream, a file and the clipboard. The small descendants each
 * override one step: AsString supplies text for the inherited stream form, and SaveToStream
 * replaces that form. SaveToFile must use whichever form the descendant has and leave an existing
 * file untouched when writing fails.
 */
#include "chart/core/ZuzExportData.h"

#include "chart/core/tests/CoreTestSupport.h"
#include "platform/Clipbrd.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class TTextExport : public TZuzExportData {
public:
  String AsString() override { return Text; }
  String Text;
};

// A descendant with a form of its own.
class TBinaryExport : public TZuzExportData {
public:
  void SaveToStream(TStream& S) override { S.WriteBuffer("BIN", 3); }
};

// An export that fails half-way through writing.
class TFailingExport : public TZuzExportData {
public:
  void SaveToStream(TStream& S) override
  {
    // Some bytes go out before the throw, so a target overwritten in place would show them.
    S.WriteBuffer("partial", 7);
    throw EWriteError(QStringLiteral("source went away"));
  }
};

QByteArray FileBytes(const String& Name)
{
  // A file that cannot be opened reads as empty, which fails the comparison.
  QFile F(Name);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

QByteArray StreamBytes(TZuzExportData& E)
{
  TMemoryStream S;
  S.WriteBuffer("xy", 2); // written at the stream's position
  E.SaveToStream(S);
  return QByteArray(reinterpret_cast<const char*>(S.Memory()), qsizetype(S.Size()));
}
} // namespace

TEST(ZuzExportData, StreamsAreUtf16LittleEndianAfterTheMark)
{
  TTextExport E;
  EXPECT_EQ(StreamBytes(E), QByteArray("xy\xFF\xFE", 4)) << "an empty text still has its mark";
  E.Text = QStringLiteral("A\u00e9\u20ac");
  // Two bytes "xy", two of mark and three characters of two bytes each make 10. The length is
  // explicit because the text holds zero bytes, and the literal is split because "\xFE" followed
  // by 'A' would be read as one hex number.
  EXPECT_EQ(StreamBytes(E), QByteArray("xy\xFF\xFE"
                                       "A\0\xE9\0\xAC\x20",
                                       10));
  EXPECT_FALSE(E.FileEncoding.has_value());
  TZuzExportData Base;
  EXPECT_TRUE(Base.AsString().isEmpty());
}

TEST(ZuzExportData, FilesUseTheDescendantsFormAndReplaceOnlyWhenWhole)
{
  QTemporaryDir Dir;
  const String Name = Dir.filePath(QStringLiteral("data.txt"));
  TTextExport Text;
  Text.Text = QStringLiteral("t");
  Text.SaveToFile(Name);
  EXPECT_EQ(FileBytes(Name), QByteArray("\xFF\xFEt\0", 4));

  TBinaryExport Binary;
  Binary.SaveToFile(Name);
  EXPECT_EQ(FileBytes(Name), QByteArray("BIN"));

  TFailingExport Failing;
  EXPECT_THROW(Failing.SaveToFile(Name), EWriteError);
  EXPECT_EQ(FileBytes(Name), QByteArray("BIN")) << "the old file stands";
  // Hidden files are listed too, so a leftover temporary file would be found.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("data.txt")})
      << "nothing left beside it";

  EXPECT_THROW(Text.SaveToFile(Dir.filePath(QStringLiteral("missing/data.txt"))), EFCreateError);
}

TEST(ZuzExportData, TheClipboardGetsTheText)
{
  TImageChart Needed; // the chart library and the GUI application
  TTextExport E;
  E.Text = QStringLiteral("Depth\tTemperature");
  E.CopyToClipboard();
  EXPECT_EQ(ClipboardAsText(), E.Text);
}
