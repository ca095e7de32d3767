// Text encoded piece by piece into reused blocks gives the bytes of the
// whole text encoded at once, wherever the pieces are cut: inside a
// surrogate pair, at a lone half, across a block's end.
#include "rtl/EncodedText.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(TEncodedText& Text)
{
  TMemoryStream S;
  Text.WriteTo(S);
  return QByteArray(reinterpret_cast<const char*>(S.Memory()), static_cast<qsizetype>(S.Size()));
}

// The whole text encoded at once: UTF-8 by Qt, UTF-16 as the string's own
// code units, ANSI as the string conversion makes it.
QByteArray AtOnce(const QString& Text, TTextEncoding Encoding)
{
  switch (Encoding) {
  case TTextEncoding::UTF8:
    return QByteArray("\xEF\xBB\xBF") + Text.toUtf8();
  case TTextEncoding::UTF16:
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
  default:
    return ToAnsi(Text);
  }
}

const TTextEncoding Encodings[] = {TTextEncoding::UTF8, TTextEncoding::UTF16, TTextEncoding::Ansi};

} // namespace

TEST(EncodedText, PiecesCutAnywhereGiveTheWholeTextsBytes)
{
  const QString Texts[] = {
      QString(),
      QStringLiteral("plain, ascii\r\n"),
      QStringLiteral("Temp (\u00b0C) \u20ac \u0416 \u4e2d"),
      QString::fromUtf16(u"wave \U0001F30A and \U00010437!"), // pairs
      QString::fromUtf16(u"lone \xD800 high, lone \xDC00 low, end \xD83C"),
  };
  for (const QString& Text : Texts) {
    for (const TTextEncoding E : Encodings) {
      SCOPED_TRACE(Text.toStdString() + " encoding " + std::to_string(int(E)));
      for (qsizetype Cut = 0; Cut <= Text.size(); ++Cut) {
        TEncodedText Out(E);
        Out.Add(QStringView(Text).left(Cut));
        Out.Add(QStringView(Text).mid(Cut));
        EXPECT_EQ(Bytes(Out), AtOnce(Text, E)) << "cut at " << Cut;
      }
      // One character at a time.
      TEncodedText Out(E);
      for (const QChar Ch : Text)
        Out.Add(Ch);
      EXPECT_EQ(Bytes(Out), AtOnce(Text, E));
    }
  }
}

TEST(EncodedText, ATextLongerThanABlockComesOutWholeAndSized)
{
  // Three-byte characters and pairs lying across the blocks' ends.
  QString Text;
  for (int I = 0; Text.size() < 3 * TEncodedText::BlockSize / 2; ++I)
    Text += I % 7 == 0 ? QString::fromUtf16(u"\U0001F30A") : I % 3 ? QStringLiteral("\u4e2d") : QStringLiteral("a,");
  for (const TTextEncoding E : Encodings) {
    SCOPED_TRACE(int(E));
    const QByteArray Expected = AtOnce(Text, E);
    for (int Round = 0; Round < 2; ++Round) { // the second takes the first's blocks
      TEncodedText Out(E);
      for (qsizetype I = 0; I < Text.size(); I += 1000)
        Out.Add(QStringView(Text).mid(I, 1000));
      const QByteArray Got = Bytes(Out);
      EXPECT_EQ(Got.size(), Expected.size());
      EXPECT_TRUE(Got == Expected);
      EXPECT_EQ(Out.Size(), Expected.size());
    }
  }
}
