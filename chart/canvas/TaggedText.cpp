/*
 * Splits HTML-like chart text into tags and text runs, and draws or merely measures them on a
 * canvas in one walk. A layout object holds the position, line height and stacks of fonts and
 * styles; tokens come off the front of the text, a known tag changes that state, and the rest is
 * drawn as text. Right and centre alignment need a measuring pass before the drawing pass, so a
 * tag has to move the position alike in both. Pictures come through two replaceable hooks, one
 * choosing a graphic by file extension, the other filling a stream. InitializeTaggedText connects
 * all this to the canvases and supplies default hooks.
 */
#include "chart/canvas/TaggedText.h"
#include "platform/Bitmap.h"
#include "platform/CanvasMath.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"

#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <QFileInfo>
#include <QImageReader>

#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

// Both hooks are plain pointers read without a lock while painting, so set them before drawing
// starts. While either is null, an IMG tag with a source gets the placeholder box.
TGraphicFileExtension GraphicFileExtension = nullptr;
TGraphicDownload GraphicDownload = nullptr;

namespace {

// Logs a message once per distinct text (bounded), so that a chart text
// with a fault does not flood the log on every paint.
void LogOnce(const String& Message)
{
  // Charts are drawn on more than one thread.
  static std::mutex Lock;
  // Static, so it outlives the single text and is shared by all layouts in the process; Lock
  // guards it.
  static std::set<String> Seen;
  const std::lock_guard Guard(Lock);
  // The size test comes first: after 256 distinct messages the set stops growing and new messages
  // are dropped as well. Below that, insert reports false for a text already seen.
  if (Seen.size() >= 256 || !Seen.insert(Message).second)
    return;
  std::fprintf(stderr, "tagged text: %s\n", qPrintable(Message));
}

// Sizes a tag may set, in points: enough for any heading, small enough that
// a stray value cannot ask the font engine for a giant font.
constexpr float MinTagSize = 1;
constexpr float MaxTagSize = 1000;
// Largest picture size an IMG tag may ask for.
constexpr int32_t MaxImageSide = 10000;

// A copy by value of the font properties that tags change, so later changes to the canvas font do
// not reach it. The size is kept as a float, so a fractional size survives being saved and put
// back.
struct TFontSnapshot {
  String Name;
  float Size = 0;
  TColor Color = 0;
  TFontStyles Style = 0;
};

// Colours hold red in the lowest byte, then green, then blue: clMaroon, a dark red, is 0x000080
// and clNavy, a dark blue, is 0x800000.
struct TColorName {
  const char* Name;
  TColor Color;
};

// Names here are in mixed case while HtmlToColor looks them up with a capitalised value, so the
// comparison has to ignore case.
const TColorName ColorIdents[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
};

// Searched before the identifiers and compared exactly with a capitalised value, so a name added
// here must be written in capitals.
const TColorName ColorNames[] = {{"BLACK", 0x000000}, {"RED", 0x0000FF},   {"BLUE", 0xFF0000}, {"YELLOW", 0x00FFFF},
                                 {"WHITE", 0xFFFFFF}, {"GREEN", 0x008000}, {"LIME", 0x00FF00}};

// The four entities, replaced in this order from left to right; what a
// replacement yields is not scanned again, so "&amp;lt;" stays "&lt;".
void DoStringReplace(String& Piece)
{
  Piece.replace(QLatin1String("&lt;"), QLatin1String("<"));
  Piece.replace(QLatin1String("&gt;"), QLatin1String(">"));
  Piece.replace(QLatin1String("&amp;"), QLatin1String("&"));
  Piece.replace(QLatin1String("&quot;"), QLatin1String("\""));
}

// An image source: trimmed, a leading and then a trailing double quote
// removed.
String RemoveQuotes(const String& Source)
{
  // Takes off double quotes alone, at most one at each end; StripQuotes also accepts single ones.
  String S = Trim(Source);
  if (S.startsWith(QLatin1Char('"')))
    S.remove(0, 1);
  if (S.endsWith(QLatin1Char('"')))
    S.chop(1);
  return S;
}

// The layout state of one text: position, line, centring, the tag stacks,
// and the font the text started with, to be given back at the end.
class TLayout {
public:
  TLayout(TZuzCanvas* C, int32_t X0, int32_t Y0, bool Draw) : Canvas(C), X(X0), Y(Y0), StartX(X0), DoDraw(Draw)
  {
    // Taken before any tag is applied, since the destructor gives back exactly this state. It is
    // kept apart from FontStack because tags left open leave entries there.
    Saved = Snapshot();
    LineHeight = Canvas->FontHeight();
  }

  ~TLayout()
  {
    // The font goes back as the caller left it, also after a failure: a
    // measuring pass must not change the font the drawing pass starts from.
    try {
      // A text that touched no font property skips the restore, so every path that changes the
      // canvas font has to set FontChanged first.
      if (FontChanged)
        Apply(Saved);
    } catch (const Exception& E) {
      // An exception leaving a destructor during unwinding would end the program, so a failed
      // restore is logged here instead.
      LogOnce(QStringLiteral("canvas font not restored: ") + E.Message());
    }
  }

  void Run(String Text)
  {
    // Ends because GetToken takes at least one character off a text that is not empty.
    while (!Text.isEmpty())
      DoToken(GetToken(Text));
  }

  TPoint Extent;

private:
  static String GetToken(String& Text)
  {
    // Cuts the next piece off the front of Text: "a<B>b" gives "a", then "<B>", then "b". A piece
    // is either a run without "<" or everything from "<" through the next ">".
    String Token;
    const qsizetype Lt = Text.indexOf(QLatin1Char('<'));
    if (Lt < 0) {
      Token = Text;
      Text.clear();
    } else if (Lt == 0) {
      const qsizetype Gt = Text.indexOf(QLatin1Char('>'), 1);
      if (Gt >= 0) {
        Token = Text.left(Gt + 1);
        Text.remove(0, Gt + 1);
      } else {
        // A "<" with no ">" after it opens no tag. It is dropped and the remainder becomes one
        // text piece: "<5 items" yields "5 items".
        Token = Text.mid(1);
        Text.clear();
      }
    } else {
      Token = Text.left(Lt);
      Text.remove(0, Lt);
    }
    return Token;
  }

  TFontSnapshot Snapshot() const
  {
    TZuzFont* F = Canvas->Font();
    return TFontSnapshot{F->Name(), F->SizeFloat(), F->Color(), F->Style()};
  }

  void Apply(const TFontSnapshot& S)
  {
    TZuzFont* F = Canvas->Font();
    F->SetName(S.Name);
    F->SetSizeFloat(S.Size);
    F->SetColor(S.Color);
    F->SetStyle(S.Style);
  }

  void PushCurrentFont()
  {
    // Must run before the font is changed, as the entry is what SetBackFont returns to. FontPushed
    // tells DoToken that this tag opened a font.
    FontStack.push_back(Snapshot());
    FontPushed = true;
  }

  void SetBackFont()
  {
    // A closing tag with no open font leaves the font as it is.
    if (FontStack.empty())
      return;
    const TFontSnapshot S = FontStack.back();
    FontStack.pop_back();
    FontChanged = true;
    Apply(S);
    // Closing the font of a superscript or subscript ends it: the text goes
    // on where the line was before it.
    if (!Scripts.empty() && Scripts.back().Depth > FontStack.size()) {
      // Depth is the stack size with the script's own font counted. SUB on an empty stack records
      // 1; a FONT opened inside makes it 2, and closing that returns to 1, which does not end the
      // script. Closing the script itself gives 0, below 1, and the line position comes back.
      Y = Scripts.back().Y;
      Scripts.pop_back();
    }
  }

  // A superscript (Up) or subscript: half the size, moved off the line
  // until its font is closed.
  void BeginScript(bool Up)
  {
    // Y is read before the shift, and the stack size below is read after NewSize has pushed the
    // font; SetBackFont relies on both. FontHeight is then the height of the halved font, so a
    // superscript rises by half of the small height.
    const int32_t LineY = Y;
    NewSize(Size() / 2);
    Scripts.push_back(TScript{LineY, FontStack.size()});
    if (Up)
      Y -= FontHeight() / 2;
    else
      Y += FontHeight();
  }

  void NewSize(int32_t S)
  {
    // The push precedes the change so that closing the tag finds the old size. The clamp keeps
    // small results usable: SMALL at size 2 asks for 0 and gets 1.
    PushCurrentFont();
    FontChanged = true;
    Canvas->Font()->SetSizeFloat(std::clamp(float(S), MinTagSize, MaxTagSize));
  }

  int32_t Size() const { return Canvas->Font()->Size(); }
  int32_t FontHeight() { return Canvas->FontHeight(); }

  void AddStyle(TFontStyle S, const String& Tag)
  {
    // Styles do not push a font. The bit is added to the current style and the tag text is
    // remembered so that "</>" can build the matching closing tag.
    FontChanged = true;
    Canvas->Font()->SetStyle(Canvas->Font()->Style() | FontStyleBit(S));
    StateStack.push_back(Tag);
  }

  void RemoveStyle(TFontStyle S)
  {
    FontChanged = true;
    Canvas->Font()->SetStyle(Canvas->Font()->Style() & ~FontStyleBit(S));
  }

  void LineBreak()
  {
    // A LineHeight of 0 marks a new line, so the next text takes its own font's height instead of
    // being placed against the previous line. With a font and text height of 16, "A<BR>B" measures
    // 16, then 16 + 18 = 34, and B leaves it at 34.
    X = StartX;
    LineHeight = 0;
    const int32_t H = FontHeight();
    Y += H;
    Extent.Y += H + 2;
  }

  void DoToken(String Token)
  {
    // Cleared for each token so that, after DoTag, it speaks of this tag alone. Text returns early
    // below and leaves LastTagPushedFont untouched, which lets "</>" after "<FONT SIZE=20>Sales"
    // still close the font.
    FontPushed = false;
    if (Token.startsWith(QLatin1String("\r\n"))) {
      Y += FontHeight();
      X = StartX;
      LineHeight = 0;
      Token.remove(0, 2);
      if (Token.isEmpty())
        return;
    }
    // Tags are matched on the capitalised copy; the token as written is kept for drawing and for
    // picture names, where letter case can matter.
    const String U = UpperCase(Token);
    if (!DoTag(Token, U)) {
      OutputText(Token);
      return;
    }
    LastTagPushedFont = FontPushed;
  }

  // Returns false for a token that is no known tag, and DoToken then draws it as written, angle
  // brackets included.
  bool DoTag(const String& Token, const String& U)
  {
    static const char* const Headers[] = {"<H1>", "<H2>", "<H3>", "<H4>", "<H5>", "<H6>"};
    static const int32_t HeaderSizes[] = {48, 36, 24, 18, 12, 8};
    auto Is = [&](const char* T) { return U == QLatin1String(T); };
    if (Is("<BR>") || Is("<P>")) {
      LineBreak();
    } else if (Is("<BIG>")) {
      NewSize(Size() + 2);
      Y -= 4;
    } else if (Is("<SMALL>")) {
      NewSize(Size() - 2);
      Y -= 1;
    } else if (Is("</BIG>")) {
      SetBackFont();
      Y += 2;
    } else if (Is("</SMALL>")) {
      SetBackFont();
      Y -= 2;
    } else if (Is("</SUB>") || Is("</SUPER>") || Is("</SUP>")) {
      // No change of Y is needed here: SetBackFont puts the line position back when it closes the
      // script's font.
      SetBackFont();
    } else if (Is("<SUB>")) {
      BeginScript(false);
    } else if (Is("<SUPER>") || Is("<SUP>")) {
      BeginScript(true);
    } else if (Is("<PRE>")) {
      PushCurrentFont();
      // ProcessFont expects a whole FONT tag. The space in the name does no harm, because the last
      // attribute's value runs to the end of the list.
      ProcessFont(QStringLiteral("<FONT NAME=\"COURIER NEW\">"));
    } else if (Is("<CENTER>")) {
      Centred = true;
    } else if (Is("<B>") || Is("<BOLD>") || Is("<STRONG>")) {
      AddStyle(fsBold, U);
    } else if (Is("<I>")) {
      AddStyle(fsItalic, U);
    } else if (Is("<U>")) {
      AddStyle(fsUnderline, U);
    } else if (Is("<STRIKE>")) {
      AddStyle(fsStrikeOut, U);
    } else if (U.startsWith(QLatin1String("<IMG "))) {
      // Gets the token with its letter case kept, unlike FONT, since the source may be a path on a
      // case-sensitive file system.
      DoImage(Token);
    } else if (Is("</B>") || Is("</BOLD>") || Is("</STRONG>")) {
      RemoveStyle(fsBold);
    } else if (Is("</I>")) {
      RemoveStyle(fsItalic);
    } else if (Is("</U>")) {
      RemoveStyle(fsUnderline);
    } else if (Is("</STRIKE>")) {
      RemoveStyle(fsStrikeOut);
    } else if (IsHeaderEndTag(U) || U.startsWith(QLatin1String("</FONT")) || Is("</PRE>")) {
      SetBackFont();
    } else if (Is("</CENTER>")) {
      Centred = false;
    } else if (U.startsWith(QLatin1String("<FONT "))) {
      // The tag is applied as written in capitals, its values too: font
      // names are matched without regard to case, the display fonts of the
      // anti-aliased canvas only by their exact names.
      PushCurrentFont();
      ProcessFont(U);
    } else if (Is("</>")) {
      // A font is closed here when the tag just before opened one; otherwise the latest remembered
      // style goes.
      if (LastTagPushedFont) {
        SetBackFont();
      } else if (!StateStack.empty()) {
        const String S = StateStack.back();
        StateStack.pop_back();
        // Builds the closing tag from the stored opening one and runs it as a token: "<B>" loses
        // its "<" and becomes "</B>". The entry is popped first, so it is used once.
        DoToken(QStringLiteral("</") + S.mid(1));
        return true;
      }
      // A "</>" with nothing open closes nothing and draws nothing.
    } else if (Is("<HR>")) {
      // The rule starts at the left edge and is 100 units long. The moves of X and Y stay outside
      // the DoDraw test so that both passes place the following text alike.
      X = StartX;
      if (DoDraw) {
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetWidth(1);
        Canvas->Pen()->SetColor(0x808080);
        Canvas->DoHorizLine(X, X + 100, Y);
      }
      Y += FontHeight();
    } else {
      // Headers and HeaderSizes are parallel: "<H3>" is at index 2 and sets size 24. Entries must
      // be changed in pairs, together with the loop's bound.
      for (int i = 0; i < 6; ++i)
        if (Is(Headers[i])) {
          NewSize(HeaderSizes[i]);
          return true;
        }
      return false;
    }
    return true;
  }

  static bool IsHeaderEndTag(const String& U)
  {
    // The digit is not compared with the header that was opened; any of the six end tags closes
    // the latest font.
    return U.size() == 5 && U.startsWith(QLatin1String("</H")) && U[3] >= QLatin1Char('1') &&
           U[3] <= QLatin1Char('6') && U[4] == QLatin1Char('>');
  }

  // FONT attributes: each applied on its own; one that cannot be applied is
  // skipped (and logged once) so that the text still paints.
  void ProcessFont(const String& Tag)
  {
    // Drops "<FONT " (6 characters) and the final ">". "<FONT SIZE=12>" has 14 characters, so 14 -
    // 7 = 7 are kept: "SIZE=12".
    const String List = Tag.mid(6, Tag.size() - 7);
    const int32_t N = HtmlNumFields(List);
    FontChanged = true;
    for (int32_t i = 1; i <= N; ++i) {
      String Name, Value;
      HtmlField(List, i, Name, Value);
      // The handler sits inside the loop, so a bad COLOR does not stop a SIZE after it from being
      // applied.
      try {
        ApplyFontField(UpperCase(Name), Value);
      } catch (const Exception& E) {
        LogOnce(E.Message() + QStringLiteral(" (attribute skipped)"));
      }
    }
  }

  void ApplyFontField(const String& Name, const String& Value)
  {
    TZuzFont* F = Canvas->Font();
    if (Name == QLatin1String("NAME") || Name == QLatin1String("FAMILY")) {
      F->SetName(StripQuotes(Value));
    } else if (Name == QLatin1String("SIZE")) {
      // Only a sign written first makes the size relative; a quoted value
      // is a size of its own.
      const double D = HTMLStrToFloat(Value);
      // D already carries its sign, so adding it serves both directions: at size 10, "+2" gives 12
      // and "-2" gives 8. Without a sign the value replaces the size.
      const double S =
          Value.startsWith(QLatin1Char('+')) || Value.startsWith(QLatin1Char('-')) ? F->SizeFloat() + D : D;
      F->SetSizeFloat(std::clamp(float(S), MinTagSize, MaxTagSize));
    } else if (Name == QLatin1String("COLOR")) {
      F->SetColor(HtmlToColor(Value));
    } else if (Name == QLatin1String("WEIGHT")) {
      // Starts from no style, so WEIGHT replaces the current styles rather than adding to them,
      // and NORMAL alone clears them.
      TFontStyles S = 0;
      // Words as the font stack writes them, without quotes.
      const String UV = UpperCase(Value);
      for (const String& W : UV.split(QLatin1Char(','))) {
        const String Word = Trim(W);
        if (Word == QLatin1String("BOLD"))
          S |= FontStyleBit(fsBold);
        else if (Word == QLatin1String("ITALIC"))
          S |= FontStyleBit(fsItalic);
        else if (Word == QLatin1String("UNDERLINE"))
          S |= FontStyleBit(fsUnderline);
        else if (Word == QLatin1String("STRIKE"))
          S |= FontStyleBit(fsStrikeOut);
        else if (Word != QLatin1String("NORMAL"))
          throw EConvertError(QStringLiteral("Unknown field in FONT WEIGHT=") + UV);
      }
      // Reached after every word has been recognised; an unknown word throws earlier and leaves
      // the font's style as it was.
      F->SetStyle(S);
    } else {
      throw EConvertError(QStringLiteral("Unknown field in FONT: ") + Name);
    }
  }

  void OutputText(String Piece)
  {
    // Done before measuring, so the width belongs to the characters that are drawn: "&lt;" counts
    // as one "<".
    DoStringReplace(Piece);
    const bool EndsWithBreak = Piece.endsWith(QLatin1String("\r\n"));
    if (EndsWithBreak)
      Piece.chop(2);
    if (!Piece.isEmpty()) {
      const TPointFloat S = Canvas->TextSize(Piece);
      // Whole units are used for the position, so rounding happens once per piece and both passes
      // add up the same widths.
      const int32_t W = PixelRound(S.x), H = PixelRound(S.y);
      if (Centred)
        X = (Canvas->Bounds().Left + Canvas->Bounds().Right) / 2 - W / 2;
      // First text on a new line: it sets the line's height and is not shifted.
      if (LineHeight == 0)
        LineHeight = FontHeight();
      else if (LineHeight > S.y && Scripts.empty())
        Y += LineHeight - H - 1;
      if (DoDraw)
        Canvas->TextOut(X, Y, Piece);
      X += W;
      // X is a canvas position, so this is a width only for a pass started at 0 without centring;
      // the measuring calls pass 0 for that reason.
      Extent.X = std::max(Extent.X, X);
      if (LineHeight < S.y)
        LineHeight = H - 1;
      Extent.Y = std::max(Extent.Y, LineHeight);
    }
    if (EndsWithBreak) {
      LineHeight = 0;
      X = StartX;
    }
  }

  void ImageNotFound(int32_t W, int32_t H)
  {
    if (!DoDraw)
      return;
    // 0 means that the tag gave no usable size. Each side falls back by itself: WIDTH=100 without
    // a height gives a box of 100 by 40.
    if (W == 0)
      W = 40;
    if (H == 0)
      H = 40;
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(clRed);
    Canvas->Pen()->SetWidth(1);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clWhite);
    Canvas->Rectangle(X, Y, X + W, Y + H);
    // The two diagonals cross out the frame, the usual sign of a missing picture.
    Canvas->Line(X, Y, X + W - 1, Y + H - 1);
    Canvas->Line(X, Y + H - 1, X + W - 1, Y);
  }

  void DoImage(String Tag)
  {
    int32_t Width = 0, Height = 0;
    String Source;
    // Removes "<IMG ", five characters; the closing ">" goes further down, leaving the bare
    // attribute list. Tag is a copy, so the caller's token stays whole.
    Tag.remove(0, 5);
    if (Tag.startsWith(QLatin1String("\r\n")))
      Tag.remove(0, 2);
    if (Tag.endsWith(QLatin1Char('>')))
      Tag.chop(1);
    const int32_t N = HtmlNumFields(Tag);
    for (int32_t i = 1; i <= N; ++i) {
      String Name, Value;
      HtmlField(Tag, i, Name, Value);
      Name = UpperCase(Name);
      // Text that is no integer, such as "50%", gives 0, and negative numbers are clamped to 0;
      // both then mean the picture's own size.
      if (Name == QLatin1String("WIDTH"))
        Width = std::clamp(HTMLStrToInt(Value, 0), 0, MaxImageSide);
      else if (Name == QLatin1String("HEIGHT"))
        Height = std::clamp(HTMLStrToInt(Value, 0), 0, MaxImageSide);
      else if (Name == QLatin1String("SRC"))
        Source = Value;
    }
    // Without a source there is nothing to stand in for, so not even the placeholder is drawn.
    if (Source.isEmpty())
      return;
    Source = RemoveQuotes(Source);
    // The extension is passed in capitals with its dot, as the hook's contract asks. This graphic
    // is owned here and freed on return, also after a failure.
    std::unique_ptr<TGraphic> G =
        GraphicFileExtension ? GraphicFileExtension(UpperCase(ExtractFileExt(Source))) : nullptr;
    TGraphic* B = G.get();
    if (!B) {
      ImageNotFound(Width, Height);
      return;
    }
    TMemoryStream Stream;
    // Tested from left to right: a missing hook is not called, and a reported success with no
    // bytes still counts as not found.
    if (!GraphicDownload || GraphicDownload(Source, Stream) != 0 || Stream.Size() == 0) {
      ImageNotFound(Width, Height);
      return;
    }
    try {
      // The download left the position behind the bytes it wrote; loading has to start at the
      // first one.
      Stream.SetPosition(0);
      B->LoadFromStream(Stream);
      // The picture is loaded in the measuring pass too, because its own size may be needed. Each
      // side is filled in separately, without keeping proportions: a 200 by 100 picture with
      // WIDTH=50 becomes 50 by 100.
      if (Width == 0)
        Width = std::min(B->Width(), MaxImageSide);
      if (Height == 0)
        Height = std::min(B->Height(), MaxImageSide);
      if (DoDraw) {
        if (Width == B->Width() && Height == B->Height())
          Canvas->Draw(X, Y, B);
        else if (X > 0 && Y > 0)
          Canvas->StretchDraw(
              Centred ? TRect{X - Width / 2, Y, X + Width / 2, Y + Height} : TRect{X, Y, X + Width, Y + Height}, B);
      }
    } catch (const Exception& E) {
      // Covers a picture that cannot be decoded as well as one that fails while being drawn; the
      // rest of the text goes on.
      LogOnce(QStringLiteral("image \"") + Source + QStringLiteral("\" not shown: ") + E.Message());
      ImageNotFound(Width, Height);
      return;
    }
    X += Width;
    Y += Height - 10;
    LineHeight = Height;
    Extent.X = std::max(Extent.X, Width);
    Extent.Y = std::max(Extent.Y, Height);
  }

  // Not owned. It must outlive the layout, whose destructor still uses it.
  TZuzCanvas* Canvas;
  int32_t X, Y, StartX;
  // Height of the current line; 0 means that nothing has been placed on it yet.
  int32_t LineHeight = 0;
  bool DoDraw;
  bool Centred = false;
  // FontPushed belongs to the tag being handled, LastTagPushedFont to the one before it.
  bool FontPushed = false;
  bool LastTagPushedFont = false;
  bool FontChanged = false;
  std::vector<TFontSnapshot> FontStack;
  struct TScript {
    int32_t Y;    // the line's position before the script
    size_t Depth; // font stack size with the script's font saved
  };
  std::vector<TScript> Scripts;
  // Opening style tags in capitals, latest last; "</>" reads them.
  std::vector<String> StateStack;
  TFontSnapshot Saved;
};

} // namespace

// --- entry points -----------------------------------------------------------------------------

TPoint InternalHtmlText(TZuzCanvas* ACanvas, int32_t x, int32_t y, const String& Text, bool DoDraw)
{
  if (!ACanvas)
    return TPoint{};
  TLayout L(ACanvas, x, y, DoDraw);
  L.Run(Text);
  // The extent is copied out before L is destroyed, and the destructor then puts the font back.
  return L.Extent;
}

TPoint HtmlTextExtent(TZuzCanvas* ACanvas, const String& Text) { return InternalHtmlText(ACanvas, 0, 0, Text, false); }

void HtmlTextOut(TZuzCanvas* ACanvas, int32_t x, int32_t y, const String& Text)
{
  if (!ACanvas)
    return;
  const int32_t Align = ACanvas->TextAlign();
  // Values other than centre and right are drawn from x without a measuring pass.
  if (Align != TA_CENTER && Align != TA_RIGHT) {
    InternalHtmlText(ACanvas, x, y, Text, true);
    return;
  }
  // Measured from 0 so that X comes back as the width. With x = 300 and a width of 120, right
  // alignment starts at 180 and centre alignment, after halving, at 240.
  int32_t W = InternalHtmlText(ACanvas, 0, 0, Text, false).X;
  if (Align == TA_CENTER)
    W /= 2;
  // The canvas must draw from the left now: the whole text has been shifted already, and its own
  // alignment would move each piece again.
  ACanvas->SetTextAlign(TA_LEFT);
  // A destructor restores the alignment, so the canvas gets it back even when drawing throws.
  struct TRestore {
    TZuzCanvas* C;
    int32_t A;
    ~TRestore() { C->SetTextAlign(A); }
  } Restore{ACanvas, Align};
  InternalHtmlText(ACanvas, x - W, y, Text, true);
}

// --- attribute helpers ---------------------------------------------------------------------------

int32_t HtmlNumFields(const String& Text) { return static_cast<int32_t>(Text.count(QLatin1Char('='))); }

void HtmlField(const String& Text, int32_t Index, String& Name, String& Value)
{
  Name.clear();
  Value.clear();
  // In "name=Arial Black size=12" the "=" signs are at 4 and 21. The last space before 21 is at
  // 16, so the second name is "size" and the first value is "Arial Black".
  std::vector<qsizetype> Eq;
  for (qsizetype i = 0; i < Text.size(); ++i)
    if (Text[i] == QLatin1Char('='))
      Eq.push_back(i);
  // An index outside 1 to the number of "=" leaves Name and Value empty, as cleared above.
  if (Index < 1 || Index > static_cast<int32_t>(Eq.size()))
    return;
  // Where the name of attribute k starts: after the last space before its
  // "=" (and after the previous "=").
  auto NameStart = [&](size_t k) -> qsizetype {
    if (k == 0)
      return 0;
    // The search for a space runs backwards over the whole text, so a hit before the previous "="
    // belongs to an earlier attribute and is rejected.
    const qsizetype Prev = Eq[k - 1] + 1;
    const qsizetype Space = Text.lastIndexOf(QLatin1Char(' '), Eq[k] - 1);
    return Space >= Prev ? Space : Prev;
  };
  const size_t K = static_cast<size_t>(Index - 1);
  const qsizetype Start = NameStart(K);
  Name = Trim(Text.mid(Start, Eq[K] - Start));
  const qsizetype End = K + 1 < Eq.size() ? NameStart(K + 1) : Text.size();
  Value = Trim(Text.mid(Eq[K] + 1, End - Eq[K] - 1));
}

String StripQuotes(const String& Text)
{
  String S = Trim(Text);
  if (S.isEmpty())
    return S;
  // The two ends are tested separately and need not match. A text of one quote becomes empty at
  // the first step, and the second then finds nothing.
  if (S.startsWith(QLatin1Char('"')) || S.startsWith(QLatin1Char('\'')))
    S.remove(0, 1);
  if (S.endsWith(QLatin1Char('"')) || S.endsWith(QLatin1Char('\'')))
    S.chop(1);
  return S;
}

int32_t HTMLStrToInt(const String& Text, int32_t Default)
{
  int32_t V = 0;
  return TryStrToInt(StripQuotes(Text), V) ? V : Default;
}

double HTMLStrToFloat(const String& Text) { return StrToFloat(StripQuotes(Text)); }

String ZuzStr(int32_t Num) { return IntToStr(Num); }

TColor HexToColor(const String& Value)
{
  const String V = Trim(Value);
  if (!V.startsWith(QLatin1Char('#')))
    return clDefault;
  // A pair cut short is refused, so "#FFF" throws at its second pair. The "$" prefix makes
  // StrToInt read hexadecimal.
  auto Pair = [&](int Pos) -> uint32_t {
    const String P = V.mid(Pos, 2);
    if (P.size() != 2)
      throw EConvertError(QStringLiteral("'") + V + QStringLiteral("' is not a valid integer value"));
    return static_cast<uint32_t>(StrToInt(QStringLiteral("$") + P)) & 0xFF;
  };
  const uint32_t R = Pair(1), G = Pair(3), B = Pair(5);
  // "#FF8000" gives 255 + 128 * 256 + 0 = 33023, which is 0x0080FF with red in the low byte.
  return R + G * 256 + B * 65536;
}

TColor HtmlToColor(const String& Value)
{
  // In capitals before any comparison, since the first table is matched exactly.
  String V = UpperCase(Trim(Value));
  if (V.startsWith(QLatin1Char('"')))
    V.remove(0, 1);
  if (V.endsWith(QLatin1Char('"')))
    V.chop(1);
  for (const TColorName& N : ColorNames)
    if (V == QLatin1String(N.Name))
      return N.Color;
  // May throw for bad digits; for a FONT tag ProcessFont catches that and keeps the colour in
  // force.
  if (V.startsWith(QLatin1Char('#')))
    return HexToColor(V);
  for (const TColorName& N : ColorIdents)
    if (V.compare(QLatin1String(N.Name), Qt::CaseInsensitive) == 0)
      return N.Color;
  int32_t I = 0;
  if (TryStrToInt(V, I))
    return static_cast<TColor>(I);
  return 0;
}

// --- image hooks -------------------------------------------------------------------------------------

std::unique_ptr<TGraphic> TaggedTextBitmapForExtension(const String& Extension)
{
  // Needs the dot and at least one character after it, so a source without an extension gets no
  // graphic.
  if (!Extension.startsWith(QLatin1Char('.')) || Extension.size() < 2)
    return nullptr;
  // Qt lists its format names in lower case, while DoImage hands the extension over in capitals.
  const QByteArray Format = Extension.mid(1).toLower().toLatin1();
  if (!QImageReader::supportedImageFormats().contains(Format))
    return nullptr;
  return std::make_unique<TBitmap>();
}

int32_t TaggedTextLocalDownload(const String& Source, TMemoryStream& Stream)
{
  const String Name = Trim(Source);
  if (Name.isEmpty())
    return 1;
  // Painting never waits for the network.
  if (Name.startsWith(QLatin1String("http"), Qt::CaseInsensitive) || Name.contains(QLatin1String("://"))) {
    // The prefix test does not look for a colon, so a local file named "httpd.png" is refused as
    // well.
    LogOnce(QStringLiteral("image \"") + Name + QStringLiteral("\" not fetched: network addresses are not read"));
    return 1;
  }
  // Only regular files: a device or a pipe could block the paint or never
  // end.
  const QFileInfo Info(Name);
  if (!Info.exists() || !Info.isFile())
    return 1;
  // Checked before reading, so an oversized file costs no memory.
  if (Info.size() > MaxTaggedImageBytes) {
    LogOnce(QStringLiteral("image \"") + Name + QStringLiteral("\" not shown: larger than the picture limit"));
    return 2;
  }
  QByteArray Bytes;
  try {
    // Looked at again as it is opened: something else may have been put
    // at the name since.
    Bytes = ReadRegularFile(Name, MaxTaggedImageBytes);
  } catch (const Exception&) {
    return 3;
  }
  // An empty file reports the same code as a failed read.
  if (Bytes.isEmpty())
    return 3;
  // The narrowing fits: the limit passed to the read is 16777216 bytes, well inside int32_t.
  Stream.WriteBuffer(Bytes.constData(), static_cast<int32_t>(Bytes.size()));
  return 0;
}

void InitializeTaggedText()
{
  // The two renderer pointers are replaced whatever they held, but a picture hook is filled in
  // only when empty, so a program may install its own beforehand.
  ZuzHtmlTextOut = HtmlTextOut;
  ZuzHtmlTextExtent = HtmlTextExtent;
  if (!GraphicFileExtension)
    GraphicFileExtension = TaggedTextBitmapForExtension;
  if (!GraphicDownload)
    GraphicDownload = TaggedTextLocalDownload;
}

void FinalizeTaggedText()
{
  // Each pointer is cleared only while it still holds this code's function; one installed by
  // someone else stays in place.
  if (ZuzHtmlTextOut == HtmlTextOut)
    ZuzHtmlTextOut = nullptr;
  if (ZuzHtmlTextExtent == HtmlTextExtent)
    ZuzHtmlTextExtent = nullptr;
  if (GraphicFileExtension == TaggedTextBitmapForExtension)
    GraphicFileExtension = nullptr;
  if (GraphicDownload == TaggedTextLocalDownload)
    GraphicDownload = nullptr;
}
