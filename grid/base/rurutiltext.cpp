// The CSV and line-break codecs, lines, wide text and HTML pieces of the
// grid's text utilities.
#include "grid/base/rurutil.h"

#include "platform/Canvas.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

#include <QRegularExpression>

#include <vector>

namespace {

// VT stands in for a CRLF pair inside a quoted CSV field, so that a record with several lines of
// text stays on one line; LineFeedsToCSV and CSVToLineFeeds must agree on it.
constexpr char16_t CR = 13;
constexpr char16_t LF = 10;
constexpr char16_t VT = 11;

const String CRLF = QStringLiteral("\r\n");

// Characters that may belong to a web or mail address.
bool IsLinkChar(QChar C)
{
  if ((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9'))
    return true;
  // A character outside this set, such as a space or a comma, ends the link that MakeHTMLHyperlink
  // is collecting.
  return String(QStringLiteral("!%&()-./:=?@\\_{}")).contains(C);
}

// The zero padding keeps the header of MakeFragment at a fixed length, which holds for offsets up
// to 99999999.
String EightDigits(int64_t V) { return Format(QStringLiteral("%.8d"), {V}); }

} // namespace

// ---------------------------------------------------------------- CSV and line breaks

String CSVQuotes(const String& S)
{
  // Only doubles the inner quotes. Where LineFeedsToCSV is used as well it has to run afterwards,
  // or the enclosing quotes it adds would be doubled too.
  String Result = S;
  Result.replace(u'"', QStringLiteral("\"\""));
  return Result;
}

String DoubleToSingleChar(QChar C, const String& S)
{
  String Result;
  Result.reserve(S.length());
  for (qsizetype I = 0; I < S.length(); ++I) {
    Result += S[I];
    // Pairs are taken from the left: the second of a pair is skipped and cannot start another, so
    // a run of three leaves two and a run of four also leaves two.
    if (S[I] == C && I + 1 < S.length() && S[I + 1] == C)
      ++I;
  }
  return Result;
}

String GetUnquotedStr(const String& S)
{
  // A bare pair of quotes (length 2) is returned as it stands, and doubled quotes inside the text
  // are not reduced here.
  if (S.length() > 2 && S.startsWith(u'"') && S.endsWith(u'"'))
    return S.mid(1, S.length() - 2);
  return S;
}

void LineFeedsToCSV(String& S)
{
  // Only whole CRLF pairs are replaced; a lone CR or LF stays in the field.
  S.replace(CRLF, QString(QChar(VT)));
  S = u'"' + S + u'"';
}

// Without enclosing quotes the break becomes a plain LF, which CSVToLineFeeds does not turn back,
// since it looks for VT only.
void LineFeedsToCSVNQ(String& S) { S.replace(CRLF, QString(QChar(LF))); }

void CSVToLineFeeds(String& S) { S.replace(QChar(VT), CRLF); }

void LineFeedsToJava(String& S)
{
  // The CR carries the line break and the LF is dropped, so "a", CRLF, "b" becomes "a~b".
  S.replace(QChar(CR), QChar(u'~'));
  S.remove(QChar(LF));
}

void JavaToLineFeeds(String& S)
{
  S.replace(QChar(u'~'), CRLF);
  // A text of just "^" stands for the empty text.
  if (S == u"^")
    S.clear();
}

String LineFeedsToXLS(const String& S)
{
  String Result = S;
  Result.remove(QChar(CR));
  return Result;
}

String CRToLF(const String& S)
{
  // Each CR is replaced by itself, so a CRLF pair ends up as two LFs.
  String Result = S;
  Result.replace(QChar(CR), QChar(LF));
  return Result;
}

String CLFToLF(const String& S)
{
  String Result = S;
  // The search text is the two characters backslash and "n", and the break it yields is a lone CR,
  // the character LFToCLF looks for on the way back.
  Result.replace(QStringLiteral("\\n"), QString(QChar(CR)));
  return Result;
}

String LFToCLF(const String& S)
{
  String Result;
  for (const QChar C : S) {
    if (C == QChar(CR))
      Result += QStringLiteral("\\n");
    else if (C != QChar(LF))
      Result += C;
  }
  return Result;
}

String LfToFile(const String& S)
{
  // Without a CR nothing is encoded, so lone LF and NUL characters pass through unchanged.
  if (!S.contains(QChar(CR)))
    return S;
  String Result = S;
  for (QChar& C : Result) {
    if (C == QChar(CR))
      C = QChar(9);
    else if (C == QChar(LF))
      C = QChar(8);
    else if (C == QChar(0))
      C = QChar(1);
  }
  return Result;
}

String FileToLf(const String& S, bool MultiLine)
{
  String Result = S;
  // Character 8, written by LfToFile for an LF, marks the text as encoded. A text without it keeps
  // its tabs as tabs.
  if (Result.contains(QChar(8))) {
    for (QChar& C : Result) {
      if (C == QChar(9))
        C = QChar(CR);
      else if (C == QChar(8))
        C = QChar(LF);
      else if (C == QChar(1))
        C = QChar(0);
    }
  }
  // GetNextLine empties the local copy, which is no longer needed; only the first line is handed
  // back.
  if (!MultiLine)
    return GetNextLine(Result, false);
  return Result;
}

int32_t SinglePos(QChar C, const String& S, int32_t& P)
{
  P = 0;
  const qsizetype N = S.length();
  qsizetype I = 0;
  while (I < N) {
    if (S[I] != C) {
      ++I;
      continue;
    }
    qsizetype End = I;
    while (End + 1 < N && S[End + 1] == C)
      ++End;
    const qsizetype Run = End - I + 1;
    // An even run is taken as escaped pairs and skipped, unless it ends the text. The result is
    // the 1-based position of the run's last character: with a quote as C, a""b"c gives 5, and
    // ab"" gives 4. No such run gives 0.
    if (Run % 2 == 1 || End == N - 1) {
      P = static_cast<int32_t>(End + 1);
      return P;
    }
    I = End + 1;
  }
  return P;
}

int32_t NumDelim(QChar C, const String& S)
{
  // Delimiters within quotes are counted apart because only the end of the text shows whether the
  // last quote was closed. With ";" as C, "a;b";c gives 1, but a;"b;c gives 2.
  int32_t Outside = 0, Inside = 0;
  QChar Quote;
  bool Quoted = false;
  for (const QChar Ch : S) {
    if (Quoted) {
      // Only the kind of quote that opened the part closes it; the other kind inside is ordinary
      // text.
      if (Ch == Quote)
        Quoted = false;
      else if (Ch == C)
        ++Inside;
    } else if (Ch == u'"' || Ch == u'\'') {
      Quoted = true;
      Quote = Ch;
    } else if (Ch == C)
      ++Outside;
  }
  // An unclosed quote cannot be trusted to hide delimiters.
  return Quoted ? Outside + Inside : Outside;
}

int32_t MStrToInt(const String& S)
{
  int32_t V = 0;
  // Text that is no number gives 0 and cannot be told from a real "0".
  return TryStrToInt(S, V) ? V : 0;
}

int32_t NumChar(QChar C, const String& S) { return static_cast<int32_t>(S.count(C)); }
int32_t NumCharDel(QChar C, const String& S) { return NumChar(C, S); }
int32_t CharPos(QChar C, const String& S) { return Pos(C, S); }

int32_t VarCharPos(QChar C, const String& S, int32_t& P)
{
  P = Pos(C, S);
  return P;
}

int32_t VarPos(const String& Sub, const String& S, int32_t& P)
{
  P = Pos(Sub, S);
  return P;
}

// ---------------------------------------------------------------- lines

String GetNextLine(String& S, bool MultiLine)
{
  // A line ends at a CR, with or without an LF after it; a lone LF does not end one.
  const qsizetype P = S.indexOf(QChar(CR));
  if (P < 0) {
    const String Line = S;
    S.clear();
    return Line;
  }
  const String Line = S.left(P);
  qsizetype Next = P + 1;
  if (Next < S.length() && S[Next] == QChar(LF))
    ++Next;
  // S is consumed, so callers can loop until it is empty. With MultiLine, "a", CRLF, "b" returns
  // "a" and leaves "b"; without it, everything after the first line is discarded.
  if (MultiLine)
    S.remove(0, Next);
  else
    S.clear();
  return Line;
}

int32_t LinesInText(const String& S, bool MultiLine)
{
  if (!MultiLine)
    return 1;
  int32_t N = 1;
  for (qsizetype I = 0; I + 1 < S.length(); ++I)
    if (S[I] == QChar(CR)) {
      ++N;
      // Steps over the LF of the pair. The loop stops before the last character, so a CR standing
      // there adds no line, while a closing CRLF does; an empty text counts as one line.
      ++I;
    }
  return N;
}

String GetLongestLine(TCanvas* Canvas, const String& S)
{
  // GetNextLine eats the text it reads, hence the copy.
  String Rest = S;
  String Longest;
  int32_t Widest = -1;
  while (!Rest.isEmpty()) {
    const String Line = GetNextLine(Rest, true);
    if (Line.isEmpty())
      break;
    const int32_t W = Canvas->TextWidth(Line);
    // Width is what the canvas measures, not the number of characters; of equally wide lines the
    // first is kept.
    if (W > Widest) {
      Widest = W;
      Longest = Line;
    }
  }
  return Longest;
}

// ---------------------------------------------------------------- wide text

String EncodeWideStr(const String& S)
{
  // The two characters "|\" mark the text as encoded for DecodeWideStr. Each UTF-16 unit follows
  // as two characters, high byte first: U+20AC becomes characters 0x20 and 0xAC.
  String Result = QStringLiteral("|\\");
  Result.reserve(2 + 2 * S.length());
  for (const QChar C : S) {
    Result += QChar(static_cast<char16_t>(C.unicode() >> 8));
    Result += QChar(static_cast<char16_t>(C.unicode() & 0xFF));
  }
  return Result;
}

String DecodeWideStr(const String& S)
{
  if (!S.startsWith(u"|\\"))
    return S;
  String Result;
  Result.reserve((S.length() - 2) / 2);
  // Starts behind the marker and reads whole pairs only, so an odd character left at the end is
  // dropped.
  for (qsizetype I = 2; I + 1 < S.length(); I += 2)
    Result += QChar(static_cast<char16_t>(((S[I].unicode() & 0xFF) << 8) | (S[I + 1].unicode() & 0xFF)));
  return Result;
}

int32_t StrPosWide(const String& Sub, const String& S) { return Pos(Sub, S); }

// ---------------------------------------------------------------- HTML

String HTMLStripAll(const String& S)
{
  String R;
  qsizetype From = 0;
  for (;;) {
    const qsizetype Open = S.indexOf(u'<', From), Close = S.indexOf(u'>', From);
    // Both searches start at From, so a ">" standing before the next "<" ends the stripping and
    // the rest is copied with its tags. HTMLStrip looks for ">" only after the "<".
    if (Open < 0 || Close < 0 || Close < Open) {
      R += S.mid(From);
      return R;
    }
    R += S.mid(From, Open - From);
    From = Close + 1;
  }
}

namespace {

// The named character entities the markup knows, in the order they are
// replaced.
struct TNamedEntity {
  char16_t Char;
  const char* Name;
};
// FixMarkup and UnFixMarkup both walk this table, so a new entry works in both directions.
// Matching is case-sensitive, which is why capital letters have entries of their own.
constexpr TNamedEntity NamedEntities[] = {
    {u'\u00E9', "&eacute;"}, {u'\u00E8', "&egrave;"}, {u'\u00EB', "&euml;"},   {u'\u00EA', "&ecirc;"},
    {u'\u00F3', "&oacute;"}, {u'\u00F2', "&ograve;"}, {u'\u00F6', "&ouml;"},   {u'\u00F4', "&ocirc;"},
    {u'\u00ED', "&iacute;"}, {u'\u00EC', "&igrave;"}, {u'\u00EF', "&iuml;"},   {u'\u00EE', "&icirc;"},
    {u'\u00FA', "&uacute;"}, {u'\u00F9', "&ugrave;"}, {u'\u00FC', "&uuml;"},   {u'\u00FB', "&ucirc;"},
    {u'\u00E1', "&aacute;"}, {u'\u00E0', "&agrave;"}, {u'\u00E4', "&auml;"},   {u'\u00E2', "&acirc;"},
    {u'\u00C9', "&Eacute;"}, {u'\u00C8', "&Egrave;"}, {u'\u00CB', "&Euml;"},   {u'\u00CA', "&Ecirc;"},
    {u'\u00D3', "&Oacute;"}, {u'\u00D2', "&Ograve;"}, {u'\u00D6', "&Ouml;"},   {u'\u00D4', "&Ocirc;"},
    {u'\u00CD', "&Iacute;"}, {u'\u00CC', "&Igrave;"}, {u'\u00CF', "&Iuml;"},   {u'\u00CE', "&Icirc;"},
    {u'\u00DA', "&Uacute;"}, {u'\u00D9', "&Ugrave;"}, {u'\u00DC', "&Uuml;"},   {u'\u00DB', "&Ucirc;"},
    {u'\u00C1', "&Aacute;"}, {u'\u00C0', "&Agrave;"}, {u'\u00C4', "&Auml;"},   {u'\u00C2', "&Acirc;"},
    {u'\u00E7', "&ccedil;"}, {u'\u00C7', "&Ccedil;"}, {u'\u00F8', "&oslash;"}, {u'\u00D8', "&Oslash;"},
    {u'\u00E5', "&aring;"},  {u'\u00C5', "&Aring;"},  {u'\u00A9', "&copy;"},   {u'\u00AE', "&reg;"},
    {u'\u20AC', "&euro;"},   {u'\u00AB', "&laquo;"},  {u'\u00BB', "&raquo;"},  {u'\u00E3', "&atilde;"},
    {u'\u00C3', "&Atilde;"}, {u'\u00F5', "&otilde;"}, {u'\u00D5', "&Otilde;"}, {u'\u00DF', "&szlig;"},
};

} // namespace

String FixMarkup(const String& S, bool Named)
{
  // "&" first, so that the entities made after it stay whole.
  String R = S;
  R.replace(u'&', QStringLiteral("&amp;"));
  R.replace(u'"', QStringLiteral("&quot;"));
  R.replace(u'<', QStringLiteral("&lt;"));
  R.replace(u'>', QStringLiteral("&gt;"));
  if (Named)
    for (const TNamedEntity& E : NamedEntities)
      R.replace(QChar(E.Char), QLatin1String(E.Name));
  return R;
}

String UnFixMarkup(const String& S, bool Named)
{
  // The exact inverse of FixMarkup: "&amp;" last, so that an escaped
  // entity ("&amp;lt;") comes back as the entity's text, not its character.
  if (!S.contains(u'&'))
    return S;
  String R = S;
  R.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  R.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  R.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  if (Named)
    for (const TNamedEntity& E : NamedEntities)
      R.replace(QLatin1String(E.Name), QString(QChar(E.Char)));
  R.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return R;
}

namespace {

String WithoutTag(const String& S, const String& Tag)
{
  String R = S;
  // Only the bare tag is removed, in either case; one with attributes stays.
  R.remove(u'<' + Tag + u'>', Qt::CaseInsensitive);
  R.remove(QStringLiteral("</") + Tag + u'>', Qt::CaseInsensitive);
  return R;
}

} // namespace

String HiLight(const String& S, const String& Search, const String& Tag, bool DoCase, bool WholeText)
{
  const String T = Tag.toUpper();
  const String Open = u'<' + T + u'>', Close = QStringLiteral("</") + T + u'>';
  // Earlier highlighting with the same tag goes first, so repeated calls do not nest it.
  const String Text = WithoutTag(S, T);
  const String Find = DoCase ? Search : Search.toUpper();
  // A text that held the pair is already escaped: highlighting it again
  // must not escape it twice.
  const bool Marked = S.contains(QStringLiteral("</"));
  // Tags are stripped before entities are decoded; the other way round, an escaped "&lt;" would
  // turn into a "<" and be taken for a tag.
  String Plain = Marked ? UnFixMarkup(HTMLStripAll(Text), true) : Text;
  // Any other entity stands for one character, which no search matches.
  if (Marked)
    Plain.replace(QRegularExpression(QStringLiteral("&[^;]*;")), QString(QChar(0xFFFC)));
  if (!DoCase)
    Plain = Plain.toUpper();
  if (WholeText)
    return Plain == Find ? Open + (Marked ? Text : FixMarkup(Text, true)) + Close : Text;
  // An empty search would hit at the same place again and again, and the loops below would not
  // end.
  if (Find.isEmpty())
    return Text;
  if (!Marked) {
    String R;
    qsizetype From = 0, Hit = Plain.indexOf(Find, 0);
    if (Hit < 0)
      return Text;
    while (Hit >= 0) {
      // The pieces are escaped one by one because the hits are offsets into the unescaped text.
      // Searching "b" in "a<b" with tag U gives "a&lt;<U>b</U>". Without a hit the text is
      // returned unescaped.
      R += FixMarkup(Text.mid(From, Hit - From)) + Open + FixMarkup(Text.mid(Hit, Find.length())) + Close;
      From = Hit + Find.length();
      Hit = Plain.indexOf(Find, From);
    }
    return R + FixMarkup(Text.mid(From));
  }
  // Marked-up text: the hits are found in the plain text and mapped back
  // onto the text, whose tags and entities are copied as they stand (an
  // entity counts as one character).
  std::vector<qsizetype> Starts;
  // Hits do not overlap and are stored in ascending order, which lets the copy loop walk them with
  // a single index.
  for (qsizetype Hit = Plain.indexOf(Find); Hit >= 0; Hit = Plain.indexOf(Find, Hit + Find.length()))
    Starts.push_back(Hit);
  if (Starts.empty())
    return Text;
  String R;
  qsizetype PlainPos = 0;
  size_t Next = 0;
  qsizetype HitEnd = -1;
  for (qsizetype I = 0; I < Text.length();) {
    if (Text[I] == u'<') {
      const qsizetype E = Text.indexOf(u'>', I);
      const qsizetype End = E < 0 ? Text.length() : E + 1;
      const String Piece = Text.mid(I, End - I);
      R += Piece;
      if (HitEnd > PlainPos && Piece.left(6).compare(QStringLiteral("</FONT"), Qt::CaseInsensitive) == 0)
        R += Close + Open;
      I = End;
      continue;
    }
    // Tags have been copied before this test, so the opening tag lands right before the hit's
    // first character: "a" in "<I>ab</I>" with tag B gives "<I><B>a</B>b</I>".
    if (Next < Starts.size() && PlainPos == Starts[Next]) {
      R += Open;
      HitEnd = PlainPos + Find.length();
      ++Next;
    }
    qsizetype End = I + 1;
    if (Text[I] == u'&') {
      const qsizetype Semi = Text.indexOf(u';', I);
      End = Semi < 0 ? Text.length() : Semi + 1;
    }
    R += Text.mid(I, End - I);
    I = End;
    ++PlainPos;
    // Closing right after the last character keeps the tag ahead of any markup that follows, and
    // also closes a hit that ends the text.
    if (PlainPos == HitEnd) {
      R += Close;
      HitEnd = -1;
    }
  }
  return R;
}

String UnHiLight(const String& S, const String& Tag)
{
  const bool Marked = S.contains(QStringLiteral("</"));
  String R = WithoutTag(S, Tag);
  // If no closing tag is left, the highlight was the only markup and HiLight had escaped a plain
  // text, so that is undone: "a&lt;<U>b</U>" becomes "a<b". Otherwise the entities belong to the
  // remaining markup and stay.
  if (Marked && !R.contains(QStringLiteral("</")))
    R = UnFixMarkup(R);
  return R;
}

String HTMLStrip(const String& S)
{
  String T = S;
  // Has to come before the tags are removed, or the line breaks would vanish with them. Only the
  // bare forms count; "<br/>" is dropped like any other tag.
  T.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
  T.replace(QStringLiteral("<HR>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
  String R;
  R.reserve(T.length());
  qsizetype From = 0;
  for (;;) {
    const qsizetype Open = T.indexOf(u'<', From);
    if (Open < 0) {
      R += T.mid(From);
      return R;
    }
    const qsizetype Close = T.indexOf(u'>', Open);
    // A "<" that is never closed is text, and the rest is kept from there. Entities are not
    // decoded.
    if (Close < 0) {
      R += T.mid(From);
      return R;
    }
    R += T.mid(From, Open - From);
    From = Close + 1;
  }
}

String HTMLLineBreaks(const String& S)
{
  if (!S.contains(QChar(CR)))
    return S;
  String Result = S;
  // The LF of a CRLF pair stays behind the "<br>".
  Result.replace(QChar(CR), QStringLiteral("<br>"));
  return Result;
}

// Gives RRGGBB without a leading "#", so pure red is "FF0000".
String HTMLColor(TColor C) { return IntToHex(GetRValue(C), 2) + IntToHex(GetGValue(C), 2) + IntToHex(GetBValue(C), 2); }

bool MakeHTMLHyperlink(const String& S, const String& Prefix, String& Result)
{
  // Prefix must be given in upper case, since it is compared with the upper-cased text. On false,
  // Result is left untouched.
  if (!S.toUpper().contains(Prefix))
    return false;
  String Escaped = S;
  Escaped.replace(u'<', QStringLiteral("&lt;"));
  Escaped.replace(u'>', QStringLiteral("&gt;"));
  // Searched again because escaping shifts the positions. Only the first occurrence becomes a
  // link.
  const qsizetype Start = Escaped.toUpper().indexOf(Prefix);
  qsizetype End = Start;
  while (End < Escaped.length() && IsLinkChar(Escaped[End]))
    ++End;
  const String Link = Escaped.mid(Start, End - Start);
  Result = Escaped.left(Start) + QStringLiteral("<a href=\"") + Link + QStringLiteral("\">") + Link +
           QStringLiteral("</a>") + Escaped.mid(End);
  return true;
}

void MakeFragment(String& HTML)
{
  // The header has a fixed length (97 bytes), the document's start
  // (DOCTYPE, 62 bytes, and the opening tags, 115 bytes) too.
  constexpr int64_t StartHTML = 97;
  // Comes to 274. The sums rest on the literals below, so a change to their text needs a change
  // here.
  constexpr int64_t StartFragment = StartHTML + 62 + 115;
  // Offsets count bytes, not characters: an "é" as the whole fragment takes two bytes in UTF-8 and
  // puts the end at 276.
  const int64_t EndFragment = StartFragment + HTML.toUtf8().size();
  // 32 is the length of the tail: 18 for the end comment and 7 each for the closing body and html
  // tags.
  const int64_t EndHTML = EndFragment + 32;
  HTML = QStringLiteral("Version:1.0") + CRLF + QStringLiteral("StartHTML:") + EightDigits(StartHTML) + CRLF +
         QStringLiteral("EndHTML:") + EightDigits(EndHTML) + CRLF + QStringLiteral("StartFragment:") +
         EightDigits(StartFragment) + CRLF + QStringLiteral("EndFragment:") + EightDigits(EndFragment) + CRLF +
         QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") +
         QStringLiteral("<html><head><META http-equiv=Content-Type content=\"text/html; "
                        "charset=iso-8859-1\"></head><body><!--StartFragment-->") +
         HTML + QStringLiteral("<!--EndFragment--></body></html>");
}
