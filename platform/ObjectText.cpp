/*
 * Converts an object tree between its binary stream form and an editable text form. Towards text,
 * TBinaryToText pulls tagged values from a TReader and appends lines to a TTextOut, whose bytes
 * reach the output stream only once the whole tree is done. Towards binary, TParser cuts the text
 * into tokens, one held at a time, and TTextToBinary writes each construct to a TWriter as it is
 * recognised. Both converters recurse through objects, lists and collections under the same depth
 * limit. The grammar is spelled out in both halves, so a change to one needs its counterpart in
 * the other.
 */
#include "platform/ObjectText.h"

#include "platform/Filer.h"
#include "platform/FilerInternal.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// ---------------------------------------------------------------- shared

bool IsIdentStart(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'_'; }
bool IsIdentChar(char16_t C) { return IsIdentStart(C) || (C >= u'0' && C <= u'9'); }

// Uses the same character rules as the tokenizer's symbols, so a name that passes here is read
// back as one token. Empty text fails.
bool IsIdent(const String& S)
{
  if (S.isEmpty() || !IsIdentStart(S.at(0).unicode()))
    return false;
  for (const QChar C : S)
    if (!IsIdentChar(C.unicode()))
      return false;
  return true;
}

bool IsDottedIdent(const String& S)
{
  if (S.isEmpty())
    return false;
  // The split keeps empty parts, so "A..B" and "A." fail because IsIdent refuses an empty part.
  for (const String& Part : S.split(QLatin1Char('.')))
    if (!IsIdent(Part))
      return false;
  return true;
}

// The words that end the property loop in TTextToBinary::ConvertObject, compared without regard to
// case as IsSymbol does. "item" is not among them, since it is only looked for where a collection
// item must start.
bool IsKeyword(const String& S)
{
  return SameText(S, QStringLiteral("object")) || SameText(S, QStringLiteral("inherited")) ||
         SameText(S, QStringLiteral("inline")) || SameText(S, QStringLiteral("end"));
}

// A property whose first name part is a keyword would end the object in
// the text form.
bool IsPropertyName(const String& S) { return IsDottedIdent(S) && !IsKeyword(S.section(QLatin1Char('.'), 0, 0)); }

// The first length refused: a name of 239 characters passes, one of 240 does not.
constexpr qsizetype MaxClassNameLength = 0xF0;

// Infinities and NaN carry a sign even when positive, because the parser takes INF and NAN for
// numbers only after a sign; bare, they would be read as identifiers.
String FloatText(double V, bool Single)
{
  if (std::isnan(V))
    return QStringLiteral("+NAN");
  if (std::isinf(V))
    return V > 0 ? QStringLiteral("+INF") : QStringLiteral("-INF");
  char Buf[64];
  // A single is formatted as a float, so 0.1f gives "0.1" and not the long digits of its value
  // widened to double.
  const std::to_chars_result R =
      Single ? std::to_chars(Buf, Buf + sizeof(Buf), static_cast<float>(V)) : std::to_chars(Buf, Buf + sizeof(Buf), V);
  String S = QString::fromLatin1(Buf, static_cast<qsizetype>(R.ptr - Buf));
  // Shortest text that reads back as the same value; a point keeps it a
  // float when read.
  if (!S.contains(QLatin1Char('.')) && !S.contains(QLatin1Char('e')))
    S += QStringLiteral(".0");
  return S;
}

// Formats a count of ten-thousandths with integer arithmetic, so no digit is lost: 12345600 gives
// "1234.56c", 50 gives "0.005c" and -10000 gives "-1c".
String CurrencyText(int64_t Scaled)
{
  const bool Negative = Scaled < 0;
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude has no
  // positive signed counterpart.
  const uint64_t Abs = Negative ? uint64_t(0) - static_cast<uint64_t>(Scaled) : static_cast<uint64_t>(Scaled);
  String S = (Negative ? QStringLiteral("-") : String()) + UIntToStr(Abs / 10000);
  uint64_t Frac = Abs % 10000;
  if (Frac != 0) {
    // Padding to four digits keeps the leading zeros that give the fraction its place: 50 becomes
    // "0050" before the trailing zero is cut.
    String F = QStringLiteral("%1").arg(Frac, 4, 10, QLatin1Char('0'));
    while (F.endsWith(QLatin1Char('0')))
      F.chop(1);
    S += QLatin1Char('.') + F;
  }
  return S + QLatin1Char('c');
}

// ---------------------------------------------------------------- binary to text

class TTextOut {
public:
  // Latin-1 loses nothing here: names are checked to be ASCII, and WriteQuoted turns characters
  // outside 32 to 126 into number codes.
  void Write(const String& S) { FOut += S.toLatin1(); }
  void NewLine(int32_t Indent)
  {
    FOut += "\r\n";
    FOut += QByteArray(Indent * 2, ' ');
  }
  void Line(int32_t Indent, const String& S)
  {
    // The line break goes before a line instead of after it, so that a value can continue on the
    // line its property name opened. Finish adds the last break.
    if (!FOut.isEmpty())
      FOut += "\r\n";
    FOut += QByteArray(Indent * 2, ' ');
    Write(S);
  }
  QByteArray Finish() { return FOut + "\r\n"; }

private:
  QByteArray FOut;
};

// Walks the binary stream by recursion, in step with the reader: each method leaves FR just behind
// what it converted. Names are checked before they are written, since one with a blank or a quote
// in it would change the meaning of the text.
class TBinaryToText {
public:
  TBinaryToText(TReader& R, TTextOut& O) : FR(R), FO(O) {}

  // The binary order is prefix, class name, object name, properties, list end, child objects, list
  // end. The text puts the name before the class, as in "object Button1: TButton [2]", and leaves
  // the name and its colon out when it is empty.
  void ConvertObject(int32_t Indent)
  {
    TDepth D(*this);
    uint8_t Flags = 0;
    int32_t ChildPos = 0;
    FR.ReadPrefix(Flags, ChildPos);
    const String ClassName = FR.ReadStr();
    const String Name = FR.ReadStr();
    if (!IsIdent(ClassName) || (!Name.isEmpty() && !IsIdent(Name)))
      RaiseInvalidStreamFormat();
    String Head = (Flags & ffInherited) ? QStringLiteral("inherited ")
                  : (Flags & ffInline)  ? QStringLiteral("inline ")
                                        : QStringLiteral("object ");
    if (!Name.isEmpty())
      Head += Name + QStringLiteral(": ");
    Head += ClassName;
    if (Flags & ffChildPos)
      Head += QStringLiteral(" [%1]").arg(ChildPos);
    FO.Line(Indent, Head);
    while (!FR.EndOfList())
      ConvertProperty(Indent + 1);
    FR.ReadListEnd();
    while (!FR.EndOfList())
      ConvertObject(Indent + 1);
    FR.ReadListEnd();
    FO.Line(Indent, QStringLiteral("end"));
  }

private:
  // Counts one level of nesting for as long as it lives, so every way out of a block, exceptions
  // included, gives the level back. Objects, lists and collections count together.
  class TDepth {
  public:
    explicit TDepth(TBinaryToText& C) : FC(C)
    {
      if (++FC.FDepth > MaxObjectTextDepth) {
        // The destructor does not run for an object whose constructor throws, so the count is
        // taken back by hand.
        --FC.FDepth;
        throw EReadError(QStringLiteral("Objects nested too deeply"));
      }
    }
    ~TDepth() { --FC.FDepth; }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

  private:
    TBinaryToText& FC;
  };

  void ConvertProperty(int32_t Indent)
  {
    const String Name = FR.ReadStr();
    if (!IsPropertyName(Name))
      RaiseInvalidStreamFormat();
    FO.Line(Indent, Name + QStringLiteral(" = "));
    ConvertValue(Indent);
  }

  // Printable ASCII goes inside quotes with each quote doubled, and other characters as decimal
  // codes outside them: It's followed by a line feed becomes 'It''s'#10. The empty string needs
  // its own case, since the loop would write nothing for it.
  void WriteQuoted(const String& S, int32_t Indent)
  {
    if (S.isEmpty()) {
      FO.Write(QStringLiteral("''"));
      return;
    }
    // Long texts go in pieces joined by " +" on the following lines.
    constexpr qsizetype Piece = 64;
    // Pieces are cut by UTF-16 unit. A cut inside a surrogate pair does no harm, because each half
    // is written as its own code and the reader joins the halves again.
    for (qsizetype Start = 0; Start < S.size(); Start += Piece) {
      if (Start > 0) {
        FO.Write(QStringLiteral(" +"));
        FO.NewLine(Indent + 1);
      }
      String Out;
      bool Quoted = false;
      for (qsizetype I = Start; I < S.size() && I < Start + Piece; ++I) {
        const char16_t C = S.at(I).unicode();
        if (C >= 32 && C <= 126) {
          if (!Quoted) {
            Out += QLatin1Char('\'');
            Quoted = true;
          }
          Out += C == u'\'' ? QStringLiteral("''") : String(QChar(C));
        } else {
          if (Quoted) {
            Out += QLatin1Char('\'');
            Quoted = false;
          }
          Out += QLatin1Char('#') + QString::number(C);
        }
      }
      if (Quoted)
        Out += QLatin1Char('\'');
      FO.Write(Out);
    }
  }

  // NextValue only looks at the type tag. The typed reads, such as ReadInt64 or ReadString, take
  // the tag themselves; the list, currency and collection cases take it with ReadValue before they
  // go on to the contents.
  void ConvertValue(int32_t Indent)
  {
    switch (FR.NextValue()) {
    case vaList: {
      TDepth D(*this);
      FR.ReadValue();
      FO.Write(QStringLiteral("("));
      while (!FR.EndOfList()) {
        FO.NewLine(Indent + 1);
        ConvertValue(Indent + 1);
      }
      FR.ReadListEnd();
      FO.Write(QStringLiteral(")"));
      return;
    }
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      FO.Write(IntToStr(FR.ReadInt64()));
      return;
    case vaExtended:
    case vaDouble:
      // vaExtended and vaDouble share one text without a suffix, so the text does not keep which
      // of them it was; going back, both pass through WriteFloat.
      FO.Write(FloatText(FR.ReadFloat(), false));
      return;
    case vaSingle:
      FO.Write(FloatText(FR.ReadFloat(), true) + QLatin1Char('s'));
      return;
    case vaDate:
      FO.Write(FloatText(FR.ReadFloat(), false) + QLatin1Char('d'));
      return;
    case vaCurrency: {
      FR.ReadValue();
      uint8_t B[8];
      // The scaled integer is taken from its raw bytes, lowest first, because ReadFloat would pass
      // it through a double, which cannot hold every 64-bit value.
      FR.Read(B, 8);
      uint64_t V = 0;
      for (int I = 0; I < 8; ++I)
        V |= uint64_t(B[I]) << (8 * I);
      FO.Write(CurrencyText(static_cast<int64_t>(V)));
      return;
    }
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
      // The different string tags all end as the same quoted text; on the way back WriteString
      // alone decides the stored form.
      WriteQuoted(FR.ReadString(), Indent);
      return;
    case vaIdent:
    case vaFalse:
    case vaTrue:
    case vaNil: {
      const String Ident = FR.ReadIdent();
      // Unlike a property name, a value may be a keyword: the parser takes whatever symbol stands
      // at a value's place.
      if (!IsDottedIdent(Ident))
        RaiseInvalidStreamFormat();
      FO.Write(Ident);
      return;
    }
    case vaBinary: {
      const QByteArray Data = FR.ReadBinary();
      FO.Write(QStringLiteral("{"));
      constexpr qsizetype BytesPerLine = 32;
      for (qsizetype I = 0; I < Data.size(); I += BytesPerLine) {
        FO.NewLine(Indent + 1);
        FO.Write(QString::fromLatin1(Data.mid(I, BytesPerLine).toHex().toUpper()));
      }
      FO.Write(QStringLiteral("}"));
      return;
    }
    case vaSet: {
      const std::vector<String> Names = FR.ReadSetNames();
      QStringList Parts;
      for (const String& N : Names) {
        if (!IsIdent(N))
          RaiseInvalidStreamFormat();
        Parts << N;
      }
      FO.Write(QLatin1Char('[') + Parts.join(QStringLiteral(", ")) + QLatin1Char(']'));
      return;
    }
    case vaCollection: {
      TDepth D(*this);
      FR.ReadValue();
      FO.Write(QStringLiteral("<"));
      while (!FR.EndOfList()) {
        FO.NewLine(Indent + 1);
        FO.Write(QStringLiteral("item"));
        const TValueType T = FR.NextValue();
        // An item may carry an integer before its property list. It has to be read here, since
        // ReadListBegin expects the list itself next.
        if (T == vaInt8 || T == vaInt16 || T == vaInt32)
          FO.Write(QStringLiteral(" [%1]").arg(FR.ReadInteger()));
        FR.ReadListBegin();
        while (!FR.EndOfList())
          ConvertProperty(Indent + 2);
        FR.ReadListEnd();
        FO.NewLine(Indent + 1);
        FO.Write(QStringLiteral("end"));
      }
      FR.ReadListEnd();
      FO.Write(QStringLiteral(">"));
      return;
    }
    default:
      RaiseInvalidStreamFormat();
    }
  }

  TReader& FR;
  TTextOut& FO;
  int32_t FDepth = 0;
};

// ---------------------------------------------------------------- text to binary

enum class TTok : uint8_t { Eof, Symbol, String, Integer, Float, Char };

// Holds one current token and the position just behind it. The value fields are overwritten as
// tokens are read, so a caller copies what it needs before calling Next. The text is kept by
// reference and must outlive the parser.
class TParser {
public:
  explicit TParser(const String& Text) : FText(Text) { Next(); }

  TTok Token() const { return FToken; }
  const String& TokenText() const { return FTokenText; }
  const String& StringValue() const { return FString; }
  int64_t IntValue() const { return FInt; }
  double FloatValue() const { return FFloat; }
  char16_t FloatSuffix() const { return FSuffix; }
  int64_t CurrencyValue() const { return FCurrency; }
  // FChar keeps its old value while other kinds of token are current, so the token kind has to be
  // checked too.
  bool IsChar(char16_t C) const { return FToken == TTok::Char && FChar == C; }
  bool IsSymbol(const char* S) const { return FToken == TTok::Symbol && SameText(FTokenText, QString::fromLatin1(S)); }

  // Reports the line on which the current token starts, not where scanning stopped; an error deep
  // in a binary value therefore names the line of its opening brace.
  [[noreturn]] void Error(const String& Msg) const
  {
    throw EParserError(QStringLiteral("%1 on line %2").arg(Msg).arg(FTokenLine));
  }

  void CheckChar(char16_t C)
  {
    if (!IsChar(C))
      Error(QStringLiteral("'%1' expected").arg(QChar(C)));
    Next();
  }

  String Symbol()
  {
    if (FToken != TTok::Symbol)
      Error(QStringLiteral("Identifier expected"));
    String S = FTokenText;
    Next();
    return S;
  }

  // An identifier with optional ".Part"s.
  String DottedSymbol()
  {
    String S = Symbol();
    while (IsChar(u'.')) {
      Next();
      S += QLatin1Char('.') + Symbol();
    }
    return S;
  }

  int64_t Integer()
  {
    if (FToken != TTok::Integer)
      Error(QStringLiteral("Integer expected"));
    const int64_t V = FInt;
    Next();
    return V;
  }

  // Reads the hexadecimal digits of a binary value; the '{' is the current
  // token.
  QByteArray Binary()
  {
    // Reads characters straight from FPos, which Next left just behind the brace. Going through
    // tokens would fail, as digits such as "00FF" are not a valid number. Blanks and line breaks
    // may stand anywhere, and line feeds are counted here because SkipBlanks does not see them.
    QByteArray Hex;
    for (;;) {
      if (FPos >= FText.size())
        Error(QStringLiteral("Invalid binary value"));
      const char16_t C = FText.at(FPos).unicode();
      ++FPos;
      if (C == u'}')
        break;
      if (C == u'\n')
        ++FLine;
      if (C == u' ' || C == u'\t' || C == u'\r' || C == u'\n')
        continue;
      const bool HexDigit = (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f');
      if (!HexDigit)
        Error(QStringLiteral("Invalid binary value"));
      Hex += static_cast<char>(C);
    }
    if (Hex.size() % 2 != 0)
      Error(QStringLiteral("Invalid binary value"));
    Next();
    return QByteArray::fromHex(Hex);
  }

  // The first character decides the kind of token. A sign starts a number only when NumberFollows
  // agrees; otherwise it is a plain character, which is what lets "+" join string pieces.
  void Next()
  {
    SkipBlanks();
    FTokenLine = FLine;
    FTokenText.clear();
    if (FPos >= FText.size()) {
      FToken = TTok::Eof;
      return;
    }
    const char16_t C = FText.at(FPos).unicode();
    if (IsIdentStart(C)) {
      const qsizetype Start = FPos;
      while (FPos < FText.size() && IsIdentChar(FText.at(FPos).unicode()))
        ++FPos;
      FTokenText = FText.mid(Start, FPos - Start);
      FToken = TTok::Symbol;
      return;
    }
    if (C == u'\'' || C == u'#') {
      ReadString();
      return;
    }
    if ((C >= u'0' && C <= u'9') || C == u'$' || ((C == u'-' || C == u'+') && NumberFollows())) {
      ReadNumber();
      return;
    }
    FToken = TTok::Char;
    FChar = C;
    FTokenText = QString(QChar(C));
    ++FPos;
  }

private:
  void SkipBlanks()
  {
    while (FPos < FText.size()) {
      const char16_t C = FText.at(FPos).unicode();
      if (C == u'\n')
        ++FLine;
      // Every character up to the blank counts as white space, control characters included. Only
      // line feeds raise the line count, so a CR LF pair counts once.
      if (C > 32)
        break;
      ++FPos;
    }
  }

  bool NumberFollows() const
  {
    if (FPos + 1 >= FText.size())
      return false;
    const char16_t N = FText.at(FPos + 1).unicode();
    if ((N >= u'0' && N <= u'9') || N == u'$')
      return true;
    const String Word = FText.mid(FPos + 1, 3).toUpper();
    return Word == QLatin1String("INF") || Word == QLatin1String("NAN");
  }

  // Quoted parts and # codes that touch form one token, so 'a'#13'b' is three characters. A blank
  // ends the token, and further pieces then need a "+", which TTextToBinary::ConvertValue handles.
  void ReadString()
  {
    FString.clear();
    for (;;) {
      if (FPos >= FText.size())
        break;
      const char16_t C = FText.at(FPos).unicode();
      if (C == u'\'') {
        ++FPos;
        for (;;) {
          if (FPos >= FText.size() || FText.at(FPos).unicode() == u'\n' || FText.at(FPos).unicode() == u'\r')
            Error(QStringLiteral("Invalid string constant"));
          const char16_t D = FText.at(FPos).unicode();
          ++FPos;
          if (D == u'\'') {
            if (FPos < FText.size() && FText.at(FPos).unicode() == u'\'') {
              FString += QLatin1Char('\'');
              ++FPos;
              continue;
            }
            break;
          }
          FString += QChar(D);
        }
      } else if (C == u'#') {
        ++FPos;
        const qsizetype Start = FPos;
        bool Hex = false;
        if (FPos < FText.size() && FText.at(FPos).unicode() == u'$') {
          Hex = true;
          ++FPos;
        }
        const qsizetype DigitsStart = FPos;
        // Eight digits at most keep the number within 32 bits in either base, so the range check
        // below sees the true value.
        while (FPos < FText.size() && FPos - DigitsStart < 8) {
          const char16_t D = FText.at(FPos).unicode();
          const bool Ok = (D >= u'0' && D <= u'9') || (Hex && ((D >= u'A' && D <= u'F') || (D >= u'a' && D <= u'f')));
          if (!Ok)
            break;
          ++FPos;
        }
        bool Ok = false;
        const uint32_t Code = FText.mid(DigitsStart, FPos - DigitsStart).toUInt(&Ok, Hex ? 16 : 10);
        if (!Ok || FPos == DigitsStart || Code > 0x10FFFF || (FPos - Start) == 0)
          Error(QStringLiteral("Invalid string constant"));
        // A code above 0xFFFF becomes a surrogate pair; smaller ones are stored as they are, lone
        // surrogate halves included, which WriteQuoted relies on.
        if (Code > 0xFFFF) {
          const char32_t Cp = Code;
          FString += QString::fromUcs4(&Cp, 1);
        } else {
          FString += QChar(static_cast<char16_t>(Code));
        }
      } else {
        break;
      }
    }
    FToken = TTok::String;
  }

  void ReadNumber()
  {
    const qsizetype Start = FPos;
    if (FText.at(FPos).unicode() == u'-' || FText.at(FPos).unicode() == u'+')
      ++FPos;
    bool IsFloat = false;
    const String Word = FText.mid(FPos, 3).toUpper();
    if (Word == QLatin1String("INF") || Word == QLatin1String("NAN")) {
      FPos += 3;
      IsFloat = true;
    } else if (FPos < FText.size() && FText.at(FPos).unicode() == u'$') {
      ++FPos;
      // Takes letters and digits alike and leaves judging them to TryStrToInt64. Letters such as c
      // and d are digits here, which is why a hexadecimal number never has a type suffix.
      while (FPos < FText.size() && IsIdentChar(FText.at(FPos).unicode()))
        ++FPos;
    } else {
      auto Digits = [this] {
        while (FPos < FText.size() && FText.at(FPos).unicode() >= u'0' && FText.at(FPos).unicode() <= u'9')
          ++FPos;
      };
      Digits();
      // A point belongs to the number only when a digit follows it.
      if (FPos < FText.size() && FText.at(FPos).unicode() == u'.' && FPos + 1 < FText.size() &&
          FText.at(FPos + 1).unicode() >= u'0' && FText.at(FPos + 1).unicode() <= u'9') {
        IsFloat = true;
        ++FPos;
        Digits();
      }
      if (FPos < FText.size() && (FText.at(FPos).unicode() == u'e' || FText.at(FPos).unicode() == u'E')) {
        IsFloat = true;
        ++FPos;
        if (FPos < FText.size() && (FText.at(FPos).unicode() == u'+' || FText.at(FPos).unicode() == u'-'))
          ++FPos;
        Digits();
      }
    }
    String Number = FText.mid(Start, FPos - Start);
    FSuffix = 0;
    if (FPos < FText.size()) {
      // Setting bit 0x20 folds the letter to lower case. It is a suffix only if the word ends
      // there: "12d" is a date, while "12days" falls through to the error below. A suffix makes a
      // float even of plain digits, as CurrencyText writes whole amounts without a point.
      const char16_t S = FText.at(FPos).unicode() | 0x20;
      const bool SuffixFollows = (S == u's' || S == u'c' || S == u'd') &&
                                 !(FPos + 1 < FText.size() && IsIdentChar(FText.at(FPos + 1).unicode())) &&
                                 !Number.contains(QLatin1Char('$'));
      if (SuffixFollows) {
        FSuffix = S;
        IsFloat = true;
        ++FPos;
      }
    }
    if (FPos < FText.size() && IsIdentChar(FText.at(FPos).unicode()) && !Number.contains(QLatin1Char('$')))
      Error(QStringLiteral("Invalid numeric value"));
    FTokenText = Number;
    if (!IsFloat) {
      if (!TryStrToInt64(Number, FInt))
        Error(QStringLiteral("Invalid numeric value"));
      FToken = TTok::Integer;
      return;
    }
    if (FSuffix == u'c') {
      ParseCurrency(Number);
    } else {
      ParseFloat(Number, FSuffix == u's');
    }
    FToken = TTok::Float;
  }

  // The sign is taken off first because from_chars accepts no leading plus, and put back last so
  // that "-0.0" and "-INF" keep it.
  void ParseFloat(const String& Number, bool Single)
  {
    String N = Number;
    bool Negative = false;
    if (N.startsWith(QLatin1Char('+')) || N.startsWith(QLatin1Char('-'))) {
      Negative = N.startsWith(QLatin1Char('-'));
      N.remove(0, 1);
    }
    const String Upper = N.toUpper();
    if (Upper == QLatin1String("INF")) {
      FFloat = std::numeric_limits<double>::infinity();
    } else if (Upper == QLatin1String("NAN")) {
      FFloat = std::numeric_limits<double>::quiet_NaN();
    } else {
      const QByteArray A = N.toLatin1();
      std::from_chars_result R{};
      if (Single) {
        float F = 0;
        // Parsing directly as float rounds once; going through double could round twice and miss
        // the value that was written.
        R = std::from_chars(A.constData(), A.constData() + A.size(), F);
        FFloat = F;
      } else {
        R = std::from_chars(A.constData(), A.constData() + A.size(), FFloat);
      }
      // Out of range values are errors, and so is a rest that was not consumed: for "1e"
      // from_chars stops before the "e".
      if (R.ec != std::errc() || R.ptr != A.constData() + A.size())
        Error(QStringLiteral("Invalid numeric value"));
    }
    if (Negative)
      FFloat = -FFloat;
  }

  // Exactly, without a detour through binary floating point.
  void ParseCurrency(const String& Number)
  {
    String N = Number;
    bool Negative = false;
    if (N.startsWith(QLatin1Char('+')) || N.startsWith(QLatin1Char('-'))) {
      Negative = N.startsWith(QLatin1Char('-'));
      N.remove(0, 1);
    }
    if (N.contains(QLatin1Char('e'), Qt::CaseInsensitive) || N.contains(QLatin1Char('$')) ||
        N.compare(QLatin1String("INF"), Qt::CaseInsensitive) == 0 ||
        N.compare(QLatin1String("NAN"), Qt::CaseInsensitive) == 0)
      Error(QStringLiteral("Invalid numeric value"));
    const qsizetype Dot = N.indexOf(QLatin1Char('.'));
    String Int = Dot < 0 ? N : N.left(Dot);
    String Frac = Dot < 0 ? String() : N.mid(Dot + 1);
    // The fifth decimal decides the rounding, away from zero for both signs since the sign is
    // applied last: "0.00005" gives 1 and "-0.00005" gives -1.
    const bool RoundUp = Frac.size() > 4 && Frac.at(4).unicode() >= u'5';
    Frac = Frac.left(4).leftJustified(4, QLatin1Char('0'));
    bool Ok = false;
    // Joining whole part and four decimals scales by 10000 without multiplying: "1234.56" becomes
    // "1234" and "5600", so 12345600.
    const uint64_t Magnitude = (Int + Frac).toULongLong(&Ok);
    // A negative amount may reach one further than a positive one, as int64_t does.
    const uint64_t Limit = Negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    // With at most 15 whole digits and 4 decimals the number stays below 10 to the 19th, so adding
    // the rounding step cannot wrap the unsigned sum. Leading zeros count towards the 15.
    if (!Ok || Magnitude + (RoundUp ? 1 : 0) > Limit || Int.size() > 15)
      Error(QStringLiteral("Invalid numeric value"));
    const uint64_t M = Magnitude + (RoundUp ? 1 : 0);
    FCurrency = Negative ? static_cast<int64_t>(uint64_t(0) - M) : static_cast<int64_t>(M);
  }

  const String& FText;
  qsizetype FPos = 0;
  int32_t FLine = 1;
  int32_t FTokenLine = 1;
  TTok FToken = TTok::Eof;
  char16_t FChar = 0;
  String FTokenText;
  String FString;
  int64_t FInt = 0;
  double FFloat = 0;
  char16_t FSuffix = 0;
  int64_t FCurrency = 0;
};

// Recursive descent over the parser's tokens: each method starts on the first token of its
// construct and leaves the parser on the first one after it.
class TTextToBinary {
public:
  TTextToBinary(TParser& P, TWriter& W) : FP(P), FW(W) {}

  void ConvertObject()
  {
    TDepth D(*this);
    uint8_t Flags = 0;
    if (FP.IsSymbol("inherited"))
      Flags = ffInherited;
    else if (FP.IsSymbol("inline"))
      Flags = ffInline;
    else if (!FP.IsSymbol("object"))
      FP.Error(QStringLiteral("'object' expected"));
    FP.Next();
    String Name;
    // The first symbol is the class unless a colon follows, in which case it was the object's
    // name.
    String ClassName = FP.Symbol();
    if (FP.IsChar(u':')) {
      FP.Next();
      Name = ClassName;
      ClassName = FP.Symbol();
    }
    // The class name's length byte must stay below the prefix bytes
    // (0xF0 and up).
    if (ClassName.size() >= MaxClassNameLength)
      FP.Error(QStringLiteral("Class name too long"));
    int32_t ChildPos = 0;
    if (FP.IsChar(u'[')) {
      FP.Next();
      const int64_t V = FP.Integer();
      if (V < std::numeric_limits<int32_t>::min() || V > std::numeric_limits<int32_t>::max())
        FP.Error(QStringLiteral("Invalid numeric value"));
      ChildPos = static_cast<int32_t>(V);
      Flags |= ffChildPos;
      FP.CheckChar(u']');
    }
    FW.WritePrefix(Flags, ChildPos);
    FW.WriteStr(ClassName);
    FW.WriteStr(Name);
    // Properties come before child objects; after the first child, anything but another object or
    // "end" is an error. At the end of the text both loops stop through the errors raised in
    // Symbol and ConvertObject.
    while (!FP.IsSymbol("object") && !FP.IsSymbol("inherited") && !FP.IsSymbol("inline") && !FP.IsSymbol("end"))
      ConvertProperty();
    FW.WriteListEnd();
    while (!FP.IsSymbol("end"))
      ConvertObject();
    FW.WriteListEnd();
    FP.Next();
  }

private:
  class TDepth {
  public:
    explicit TDepth(TTextToBinary& C) : FC(C)
    {
      if (++FC.FDepth > MaxObjectTextDepth) {
        --FC.FDepth;
        FC.FP.Error(QStringLiteral("Objects nested too deeply"));
      }
    }
    ~TDepth() { --FC.FDepth; }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

  private:
    TTextToBinary& FC;
  };

  void ConvertProperty()
  {
    const String Name = FP.DottedSymbol();
    FP.CheckChar(u'=');
    FW.WriteStr(Name);
    ConvertValue();
  }

  void ConvertValue()
  {
    switch (FP.Token()) {
    case TTok::Integer:
      FW.WriteInteger(FP.IntValue());
      FP.Next();
      return;
    case TTok::Float:
      switch (FP.FloatSuffix()) {
      case u's':
        FW.WriteSingle(static_cast<float>(FP.FloatValue()));
        break;
      case u'c': {
        // The exact scaled value: write the bytes rather than a double.
        FW.WriteValue(vaCurrency);
        uint8_t B[8];
        // Lowest byte first, the order in which TBinaryToText puts the value together again.
        const uint64_t V = static_cast<uint64_t>(FP.CurrencyValue());
        for (int I = 0; I < 8; ++I)
          B[I] = static_cast<uint8_t>(V >> (8 * I));
        FW.Write(B, 8);
        break;
      }
      case u'd':
        FW.WriteDate(FP.FloatValue());
        break;
      default:
        FW.WriteFloat(FP.FloatValue());
        break;
      }
      FP.Next();
      return;
    case TTok::String: {
      // Copied before Next, because the following piece overwrites the parser's string.
      String S = FP.StringValue();
      FP.Next();
      while (FP.IsChar(u'+')) {
        FP.Next();
        if (FP.Token() != TTok::String)
          FP.Error(QStringLiteral("String expected"));
        S += FP.StringValue();
        FP.Next();
      }
      FW.WriteString(S);
      return;
    }
    case TTok::Symbol:
      FW.WriteIdent(FP.DottedSymbol());
      return;
    case TTok::Char:
      break;
    case TTok::Eof:
      FP.Error(QStringLiteral("Unexpected end of file"));
    }
    if (FP.IsChar(u'[')) {
      FP.Next();
      std::vector<String> Names;
      if (!FP.IsChar(u']')) {
        for (;;) {
          Names.push_back(FP.Symbol());
          if (FP.IsChar(u']'))
            break;
          FP.CheckChar(u',');
        }
      }
      FP.Next();
      FW.WriteSet(Names);
    } else if (FP.IsChar(u'(')) {
      TDepth D(*this);
      FP.Next();
      FW.WriteListBegin();
      // List elements have no separator: two strings side by side are two elements, and only a "+"
      // makes them one.
      while (!FP.IsChar(u')')) {
        if (FP.Token() == TTok::Eof)
          FP.Error(QStringLiteral("')' expected"));
        ConvertValue();
      }
      FP.Next();
      FW.WriteListEnd();
    } else if (FP.IsChar(u'{')) {
      FW.WriteBinaryData(FP.Binary());
    } else if (FP.IsChar(u'<')) {
      TDepth D(*this);
      FP.Next();
      FW.WriteValue(vaCollection);
      while (!FP.IsChar(u'>')) {
        if (!FP.IsSymbol("item"))
          FP.Error(QStringLiteral("'item' expected"));
        FP.Next();
        if (FP.IsChar(u'[')) {
          FP.Next();
          const int64_t V = FP.Integer();
          // Kept to 32 bits because TBinaryToText recognises an item's number only by the tags
          // vaInt8, vaInt16 and vaInt32.
          if (V < std::numeric_limits<int32_t>::min() || V > std::numeric_limits<int32_t>::max())
            FP.Error(QStringLiteral("Invalid numeric value"));
          FW.WriteInteger(V);
          FP.CheckChar(u']');
        }
        FW.WriteListBegin();
        while (!FP.IsSymbol("end")) {
          if (FP.Token() == TTok::Eof)
            FP.Error(QStringLiteral("'end' expected"));
          ConvertProperty();
        }
        FP.Next();
        FW.WriteListEnd();
      }
      FP.Next();
      FW.WriteListEnd();
    } else {
      FP.Error(QStringLiteral("Invalid property value"));
    }
  }

  TParser& FP;
  TWriter& FW;
  int32_t FDepth = 0;
};

} // namespace

// Converts the one object tree at the input's position. The text is built in memory first, so a
// damaged input throws before anything is written to Output.
void ObjectBinaryToText(TStream& Input, TStream& Output)
{
  TTextOut Out;
  {
    TReader Reader(Input, 4096);
    Reader.ReadSignature();
    TBinaryToText Converter(Reader, Out);
    Converter.ConvertObject(0);
  }
  const QByteArray Text = Out.Finish();
  Output.WriteBuffer(Text.constData(), static_cast<int32_t>(Text.size()));
}

// Converts the text from the input's position to its end. Writing goes along with parsing, so a
// syntax error can surface after earlier parts have already gone to the writer. What follows the
// outermost "end" is not converted.
void ObjectTextToBinary(TStream& Input, TStream& Output)
{
  const int64_t Size = Input.Size() - Input.Position();
  if (Size > std::numeric_limits<int32_t>::max())
    throw EReadError(QStringLiteral("Stream read error"));
  QByteArray Raw(Size > 0 ? Size : 0, Qt::Uninitialized);
  if (Size > 0)
    Input.ReadBuffer(Raw.data(), static_cast<int32_t>(Size));
  // A byte order mark is not white space to the tokenizer and would otherwise stand as the first
  // token, where "object" is expected.
  if (Raw.startsWith("\xEF\xBB\xBF"))
    Raw.remove(0, 3);
  const String Text = Utf8ToString(Raw.constData(), Raw.size());
  TParser Parser(Text);
  TWriter Writer(Output, 4096);
  Writer.WriteSignature();
  TTextToBinary Converter(Parser, Writer);
  Converter.ConvertObject();
  // Hands on what is still in the writer's buffer, and is reached only when the whole object was
  // converted.
  Writer.FlushBuffer();
}
