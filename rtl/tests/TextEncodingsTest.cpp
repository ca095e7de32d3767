// The bytes of a text in each file encoding; UTF-7 as Python's codec reads
// it back.
#include "rtl/TextEncodings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Python's utf-7 decoding of each byte string, as UTF-16BE hex, one a line.
QStringList PythonUtf7(const std::vector<QByteArray>& Encoded)
{
  // The directory and the file in it go away when Dir is destroyed, after Python has finished
  // reading.
  QTemporaryDir Dir;
  QFile F(Dir.filePath(QStringLiteral("utf7.txt")));
  EXPECT_TRUE(F.open(QIODevice::WriteOnly));
  // Hex keeps one case to one line even where the encoded bytes hold a line break themselves.
  for (const QByteArray& B : Encoded)
    F.write(B.toHex() + '\n');
  F.close();
  QProcess P;
  P.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"),
                                               QStringLiteral("import sys\n"
                                                              "for line in open(sys.argv[1]):\n"
                                                              "    text = bytes.fromhex(line.strip()).decode('utf-7')\n"
                                                              "    print(text.encode('utf-16-be').hex())\n"),
                                               F.fileName()});
  // The checks here are EXPECT rather than ASSERT, since a function that returns a value cannot
  // use ASSERT. The exit code and the output are read only once the process has ended.
  EXPECT_TRUE(P.waitForFinished(60000));
  EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
  QStringList Lines = QString::fromLatin1(P.readAllStandardOutput()).split(u'\n');
  // print ends the last line too, so splitting "0061\n" gives "0061" and an empty piece, and only
  // that one piece is dropped.
  if (!Lines.isEmpty() && Lines.last().isEmpty())
    Lines.removeLast();
  return Lines;
}

// Goes by UTF-16 code units, so a character beyond the 16-bit range gives both its surrogates, as
// Python's utf-16-be does: U+1F30A becomes d83cdf0a.
QString Utf16BEHex(const QString& S)
{
  QByteArray B;
  for (QChar C : S) {
    B.append(char(C.unicode() >> 8));
    B.append(char(C.unicode() & 0xFF));
  }
  return QString::fromLatin1(B.toHex());
}

} // namespace

TEST(TextEncodings, Utf7IsWhatPythonReadsBack)
{
  // The cases include the plus sign, which itself opens an encoded run, and runs followed by "-"
  // or by Base64 letters such as "Abc", which a reader could take for part of the run.
  const QString Cases[] = {
      QStringLiteral("Depth 12.5 m"),
      QStringLiteral("a+b=c"),
      QStringLiteral("+"),
      QStringLiteral("\u00e9t\u00e9"),
      QStringLiteral("\u00e9-after"),
      QStringLiteral("\u00e9Abc"),
      QStringLiteral("\u65e5\u672c\u8a9e"),
      QStringLiteral("~\\!\"#$%&*;<=>@[]^_`{|}"),
      QString::fromUtf8("wave \xF0\x9F\x8C\x8A end"),
      QStringLiteral("tab\tcr\rlf\n"),
      QString(QChar(0)) + QStringLiteral("x"),
      QString(40, QChar(0x2603)),
  };
  std::vector<QByteArray> Encoded;
  for (const QString& S : Cases) {
    Encoded.push_back(EncodeUtf7(S));
    // The cast matters: where char is signed, a byte above 0x7F would be negative and pass the
    // comparison.
    for (char C : Encoded.back())
      ASSERT_LT(uint8_t(C), 0x80) << S.toStdString() << ": UTF-7 is 7-bit";
  }
  const QStringList Decoded = PythonUtf7(Encoded);
  // The loop below indexes Decoded by case, so a short answer from Python has to stop the test
  // here.
  ASSERT_EQ(Decoded.size(), qsizetype(std::size(Cases)));
  for (size_t I = 0; I < std::size(Cases); ++I)
    EXPECT_EQ(Decoded[qsizetype(I)], Utf16BEHex(Cases[I])) << Encoded[I].toStdString();
  // The characters of the direct set stay readable as themselves.
  EXPECT_EQ(EncodeUtf7(QStringLiteral("Depth 12.5 m")), QByteArray("Depth 12.5 m"));
  EXPECT_TRUE(EncodeUtf7(QString()).isEmpty());
}

TEST(TextEncodings, EachEncodingStartsWithItsMark)
{
  const struct {
    QString Text;
    TFileEncoding Encoding;
    // Lengths are given because a literal without one ends at its first zero byte, which UTF-16
    // has. In UTF-7, 00E9 splits into the six-bit groups 0, 14 and 36, hence "AOk".
    QByteArray Bytes;
  } Cases[] = {
      {QStringLiteral("\u00e9"), TFileEncoding::Ansi, QByteArray("\xe9", 1)},
      {QStringLiteral("\u00e9"), TFileEncoding::Ascii, QByteArray("\xe9", 1)},
      {QStringLiteral("\u00e9"), TFileEncoding::UTF16BE, QByteArray("\xfe\xff\x00\xe9", 4)},
      {QStringLiteral("\u00e9"), TFileEncoding::UTF16LE, QByteArray("\xff\xfe\xe9\x00", 4)},
      {QStringLiteral("\u00e9"), TFileEncoding::UTF8, QByteArray("\xef\xbb\xbf\xc3\xa9", 5)},
      {QStringLiteral("\u00e9"), TFileEncoding::UTF7, QByteArray("+AOk-")},
      // An empty text is its mark alone.
      {QString(), TFileEncoding::Ansi, QByteArray()},
      {QString(), TFileEncoding::Ascii, QByteArray()},
      {QString(), TFileEncoding::UTF16BE, QByteArray("\xfe\xff", 2)},
      {QString(), TFileEncoding::UTF16LE, QByteArray("\xff\xfe", 2)},
      {QString(), TFileEncoding::UTF8, QByteArray("\xef\xbb\xbf", 3)},
      {QString(), TFileEncoding::UTF7, QByteArray()},
  };
  for (const auto& K : Cases)
    EXPECT_EQ(EncodeFileText(K.Text, K.Encoding), K.Bytes) << int(K.Encoding) << " " << K.Text.size() << " characters";
}
