#include "rtl/TextEncodings.h"

#include "rtl/Strings.h"

#include <QStringEncoder>

namespace {

bool Utf7Direct(char16_t C)
{
  if ((C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || (C >= u'0' && C <= u'9'))
    return true;
  switch (C) {
  case u'\'':
  case u'(':
  case u')':
  case u',':
  case u'-':
  case u'.':
  case u'/':
  case u':':
  case u'?':
  case u' ':
  case u'\t':
  case u'\r':
  case u'\n':
    return true;
  default:
    return false;
  }
}

} // namespace

QByteArray EncodeUtf7(QStringView Text)
{
  static constexpr char Base64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  QByteArray Out;
  Out.reserve(Text.size());
  qsizetype I = 0;
  while (I < Text.size()) {
    const char16_t C = Text[I].unicode();
    if (Utf7Direct(C)) {
      Out.append(char(C));
      ++I;
      continue;
    }
    if (C == u'+') {
      Out.append("+-");
      ++I;
      continue;
    }
    // A run of characters that stand for nothing directly, 16 bits each,
    // cut into 6-bit digits; the last digit is filled up with zero bits.
    Out.append('+');
    uint32_t Bits = 0;
    int Count = 0;
    for (; I < Text.size() && !Utf7Direct(Text[I].unicode()) && Text[I] != u'+'; ++I) {
      Bits = (Bits << 16) | Text[I].unicode();
      Count += 16;
      while (Count >= 6) {
        Count -= 6;
        Out.append(Base64[(Bits >> Count) & 0x3F]);
      }
      Bits &= (1u << Count) - 1;
    }
    if (Count > 0)
      Out.append(Base64[(Bits << (6 - Count)) & 0x3F]);
    // Always closed, so a following "-" or base64 digit is read as itself.
    Out.append('-');
  }
  return Out;
}

QByteArray EncodeFileText(const String& Text, TFileEncoding Encoding)
{
  switch (Encoding) {
  case TFileEncoding::Ansi:
    return ToAnsi(Text);
  case TFileEncoding::Ascii:
    return QStringEncoder(QStringConverter::Latin1).encode(Text);
  // The marks are written here, not by the encoders: the UTF-8 encoder
  // leaves its mark out of an empty text.
  case TFileEncoding::UTF16BE:
    return QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringConverter::Utf16BE).encode(Text);
  case TFileEncoding::UTF16LE:
    return QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringConverter::Utf16LE).encode(Text);
  case TFileEncoding::UTF7:
    return EncodeUtf7(Text);
  case TFileEncoding::UTF8:
    return QByteArray("\xEF\xBB\xBF", 3) + Text.toUtf8();
  }
  return ToAnsi(Text);
}
