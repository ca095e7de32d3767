#pragma once
// The encodings text files are written in, as an export lets the user
// choose them, and the bytes of a text in each.
#include "rtl/Types.h"

#include <QByteArray>
#include <QStringView>

enum class TFileEncoding : uint8_t {
  Ansi,    // the system's 8-bit code page, no mark
  Ascii,   // one byte a character (Latin-1), no mark
  UTF16BE, // after FE FF
  UTF16LE, // after FF FE
  UTF7,    // no mark
  UTF8,    // after EF BB BF
};

// Text in Encoding, after its byte-order mark when it has one.
QByteArray EncodeFileText(const String& Text, TFileEncoding Encoding);

// UTF-7 (RFC 2152): letters, digits, the characters ' ( ) , - . / : ? and
// space, tab, CR and LF stand for themselves; "+" is "+-"; every other run
// of characters is its UTF-16 code units in modified base64 (no padding)
// between "+" and "-".
QByteArray EncodeUtf7(QStringView Text);
