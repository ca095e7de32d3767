#include "grid/base/ZogHTMLE.h"

#include "grid/base/PictureContainer.h"
#include "grid/base/RurStyleIF.h"
#include "grid/base/rurutil.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

#include <QFileIconProvider>
#include <QHash>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMimeDatabase>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zoghtmle {
namespace {

TColor HighlightBack = clHighlight;
TColor HighlightText = clHighlightText;

struct TColorName {
  const char* Name;
  TColor Value;
};
// Sorted by name (ordinal), looked up by binary search.
constexpr std::array<TColorName, 40> ColorNames = {{
    {"3ddkshadow", TColor(0xFF000015)},
    {"3dlight", TColor(0xFF000016)},
    {"activeborder", TColor(0xFF00000A)},
    {"activecaption", TColor(0xFF000002)},
    {"appworkspace", TColor(0xFF00000C)},
    {"aqua", 0xFFFF00},
    {"background", TColor(0xFF000001)},
    {"black", 0x000000},
    {"blue", 0xFF0000},
    {"btnface", TColor(0xFF00000F)},
    {"btnhighlight", TColor(0xFF000014)},
    {"btnshadow", TColor(0xFF000010)},
    {"btntext", TColor(0xFF000012)},
    {"captiontext", TColor(0xFF000009)},
    {"fuchsia", 0xFF00FF},
    {"gray", 0x808080},
    {"graytext", TColor(0xFF000011)},
    {"green", 0x008000},
    {"highlight", TColor(0xFF00000D)},
    {"highlighttext", TColor(0xFF00000E)},
    {"inactiveborder", TColor(0xFF00000B)},
    {"inactivecaption", TColor(0xFF000003)},
    {"inactivecaptiontext", TColor(0xFF000013)},
    {"infobk", TColor(0xFF000018)},
    {"infotext", TColor(0xFF000017)},
    {"lime", 0x00FF00},
    {"maroon", 0x000080},
    {"menu", TColor(0xFF000004)},
    {"menutext", TColor(0xFF000007)},
    {"navy", 0x800000},
    {"olive", 0x008080},
    {"purple", 0x800080},
    {"red", 0x0000FF},
    {"silver", 0xC0C0C0},
    {"teal", 0x808000},
    {"white", 0xFFFFFF},
    {"window", TColor(0xFF000005)},
    {"windowframe", TColor(0xFF000006)},
    {"windowtext", TColor(0xFF000008)},
    {"yellow", 0x00FFFF},
}};

// Numbers the markup gives for sizes and positions are cut to these
// bounds where they are read: far beyond any cell, and small enough that
// no sum of them along a line or down the lines overflows.
constexpr int32_t MaxMarkupPixels = 10000;
constexpr int32_t MaxMarkupFontSize = 1000; // points
// A line, and the lines together, stop taking more once this far out.
constexpr int32_t MaxMarkupExtent = 1 << 24;

int32_t MarkupPixels(double Value)
{
  return int32_t(std::lround(std::clamp(Value, double(-MaxMarkupPixels), double(MaxMarkupPixels))));
}

int32_t MarkupFontSize(int32_t Points) { return std::clamp(Points, -MaxMarkupFontSize, MaxMarkupFontSize); }

int HexDigit(QChar C)
{
  const char16_t U = C.toUpper().unicode();
  if (U >= u'0' && U <= u'9')
    return U - u'0';
  if (U >= u'A' && U <= u'F')
    return U - u'A' + 10;
  return -1;
}

// The value of Attr (upper case, as it stands in the tag) in the upper-cased
// tag text: between the first two double quotes after the attribute's
// name. Found is false when the name is not there.
String AttrValue(const String& Tag, const String& Attr, bool* Found = nullptr)
{
  const qsizetype At = Tag.indexOf(Attr, 0, Qt::CaseInsensitive);
  if (Found)
    *Found = At >= 0;
  if (At < 0)
    return String();
  const qsizetype Q1 = Tag.indexOf(u'"', At + Attr.size());
  if (Q1 < 0)
    return String();
  const qsizetype Q2 = Tag.indexOf(u'"', Q1 + 1);
  if (Q2 < 0)
    return String();
  return Tag.mid(Q1 + 1, Q2 - Q1 - 1);
}

bool HasAttr(const String& Tag, const String& Attr) { return IPos(Attr, Tag) > 0; }

// A colour attribute: "#RRGGBB" or a "cl" colour name.
TColor AttrColor(const String& Value)
{
  if (Value.startsWith(u'#'))
    return Hex2Color(Value);
  return Text2Color(Value);
}

// Entities of a text run: the markup's own and the named ones, "&amp;"
// last so that an escaped entity shows as written.
String DecodeRun(const String& Run)
{
  if (!Run.contains(u'&'))
    return Run;
  String R = Run;
  R.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
  return UnFixMarkup(R, true);
}

// Numeric references "&#" and 1 to 4 decimal digits and ";" become the
// character; anything else stays as written.
String DecodeNumericRefs(const String& Text)
{
  if (!Text.contains(QStringLiteral("&#")))
    return Text;
  String R;
  R.reserve(Text.size());
  qsizetype I = 0;
  while (I < Text.size()) {
    if (Text[I] == u'&' && I + 1 < Text.size() && Text[I + 1] == u'#') {
      // The ";" is looked for only where it may stand: a far one would
      // make every unended reference read the rest of the text.
      const qsizetype Near = QStringView(Text).mid(I + 2, 5).indexOf(u';');
      const qsizetype Semi = Near < 0 ? -1 : I + 2 + Near;
      if (Semi > I + 2) {
        const String Digits = Text.mid(I + 2, Semi - I - 2);
        bool Ok = std::all_of(Digits.begin(), Digits.end(), [](QChar C) { return C >= u'0' && C <= u'9'; });
        if (Ok) {
          R += QChar(char16_t(Digits.toInt() % 65536));
          I = Semi + 1;
          continue;
        }
      }
    }
    R += Text[I++];
  }
  return R;
}

// Markers "<#name>" show as "#name": each "<#" loses its "<" and the
// first ">" after it that no earlier marker took. One pass: a marker
// whose ">" is still to come is counted, not searched for.
String RemoveMarkerBrackets(const String& Text)
{
  if (!Text.contains(QStringLiteral("<#")))
    return Text;
  String R;
  R.reserve(Text.size());
  qsizetype Waiting = 0;
  for (const QChar C : Text) {
    if (C == u'>' && Waiting > 0) {
      --Waiting;
      continue;
    }
    // Also a "<" that a taken ">" brought next to a "#".
    if (C == u'#' && R.endsWith(u'<')) {
      R.chop(1);
      ++Waiting;
    }
    R += C;
  }
  return R;
}

// Laying out one text costs more than in proportion to its length, and a
// cell may hold a run of many thousand characters without a blank: such a
// run is measured, and drawn, a piece at a time. The pieces are long
// enough that what joining them would change (a kerning pair at each cut)
// lies far beyond any cell's width.
constexpr qsizetype LongRunPiece = 256;

// Where a piece of Text from At ends: LongRunPiece on, not inside a
// surrogate pair.
qsizetype PieceEnd(const String& Text, qsizetype At)
{
  qsizetype End = std::min(Text.size(), At + LongRunPiece);
  if (End < Text.size() && Text[End - 1].isHighSurrogate())
    ++End;
  return End;
}

int32_t LongTextWidth(TCanvas* C, const String& Text)
{
  if (Text.size() <= 2 * LongRunPiece)
    return C->TextWidth(Text);
  int64_t W = 0;
  for (qsizetype At = 0; At < Text.size() && W <= MaxMarkupExtent;) {
    const qsizetype End = PieceEnd(Text, At);
    W += C->TextWidth(Text.mid(At, End - At));
    At = End;
  }
  return int32_t(std::min<int64_t>(W, MaxMarkupExtent + 1));
}

// The first part of a long run that reaches past Width pixels (the whole
// run when it is short): what can show of it when it is drawn from the
// left of a box that wide.
String ShownPart(TCanvas* C, const String& Text, int32_t Width)
{
  if (Text.size() <= 2 * LongRunPiece)
    return Text;
  int64_t W = 0;
  qsizetype At = 0;
  while (At < Text.size() && W <= Width) {
    const qsizetype End = PieceEnd(Text, At);
    W += C->TextWidth(Text.mid(At, End - At));
    At = End;
  }
  // One piece more, so that a cut ends in the ellipsis where one is asked
  // for, as the whole run would.
  return Text.left(At < Text.size() ? PieceEnd(Text, At) : At);
}

// The width of a run in the canvas font. Cells repeat the same few runs in
// the same few fonts on every paint, and laying a text out costs far more
// than looking its width up; GUI thread only.
int32_t RunWidth(TCanvas* C, const String& Text)
{
  struct TFontWidths {
    String Name;
    int32_t Size = 0;
    TFontStyles Style = 0;
    double Dpi = 0;
    QHash<QString, int32_t> Widths;
  };
  // The fonts measured lately, the last one first.
  static std::vector<TFontWidths> Fonts;
  const TFont& F = *C->Font();
  const double Dpi = C->Image() && !C->Image()->isNull() ? C->Image()->logicalDpiY() : 96.0;
  auto Known = std::find_if(Fonts.begin(), Fonts.end(), [&](const TFontWidths& E) {
    return E.Size == F.Size() && E.Style == F.Style() && E.Dpi == Dpi && E.Name == F.Name();
  });
  if (Known == Fonts.end()) {
    if (Fonts.size() >= 16)
      Fonts.pop_back();
    Fonts.insert(Fonts.begin(), TFontWidths{F.Name(), F.Size(), F.Style(), Dpi, {}});
    Known = Fonts.begin();
  } else if (Known != Fonts.begin()) {
    std::rotate(Fonts.begin(), Known, Known + 1);
    Known = Fonts.begin();
  }
  QHash<QString, int32_t>& Widths = Known->Widths;
  const auto It = Widths.constFind(Text);
  if (It != Widths.constEnd())
    return *It;
  if (Widths.size() >= 4096)
    Widths.clear();
  const int32_t W = LongTextWidth(C, Text);
  Widths.insert(Text, W);
  return W;
}

// The font of the canvas, as one pass carries it from line to line.
struct TFontState {
  String Name;
  int32_t Size = 8;
  TColor Color = clBlack;
  TFontStyles Style = 0;
  int32_t Orientation = 0;

  static TFontState Of(const TFont& F) { return {F.Name(), F.Size(), F.Color(), F.Style(), F.Orientation()}; }
  void ApplyTo(TFont& F) const
  {
    F.SetName(Name);
    F.SetSize(Size);
    F.SetColor(Color);
    F.SetStyle(Style);
    F.SetOrientation(Orientation);
  }
};

void SetStyleBit(TFont& F, TFontStyle S, bool On)
{
  const TFontStyles Bit = FontStyleBit(S);
  F.SetStyle(On ? TFontStyles(F.Style() | Bit) : TFontStyles(F.Style() & ~Bit));
}

// The renderer's state for one call (see the header for the arguments).
struct TRender {
  TRender(TCanvas* ACanvas, const THTMLDrawArgs& AArgs, THTMLDrawResult& AOut, const TRect& AWork)
      : C(ACanvas), A(AArgs), Out(AOut), Work(AWork)
  {
  }

  TCanvas* C;
  const THTMLDrawArgs& A;
  THTMLDrawResult& Out;
  TRect Work; // the working rectangle (left already moved in by 1)
  uint32_t Flags = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
  double PixelScale = 1;
  double ScaleFactor = 1;
  bool Themed = false;

  TFontState StartFont;
  TColor StartBrush = clNone;
  TColor StartPenColor = clBlack;
  int32_t StartPenWidth = 1;

  // Shared by both passes.
  TColor Brush = clNone;
  bool InAnchor = false;
  String AnchorRef, AnchorTitle;
  int32_t AnchorCount = 0;
  int32_t Align = 0; // 0 left, 1 right, 2 centre
  int32_t ParaIndent = 0;
  bool ParaBackground = false;
  TColor SavedParaBrush = clNone;
  TColor SavedFontBrush = clNone;
  TColor SavedAnchorBrush = clNone, SavedAnchorFont = clNone;
  TColor SavedHiFont = clNone, SavedHiBrush = clNone;
  int32_t ListLevel = 0;
  bool Ordered = false;
  int32_t ItemCounter = 1;
  bool Sup = false, Sub = false;
  bool Shadow = false, Hidden = false, ErrorMark = false, Highlight = false;
  int32_t FloatLeft = 0, FloatRight = 0, FloatBottom = 0;
  bool FloatingPara = false;
  TPoint FloatPos{};
  int32_t ImageCounter = 0;
  int32_t HoverImage = -1;
  bool AnchorUnderPoint = false;
  TPoint AnchorStart{};
  int32_t AnchorStartLineTop = 0;
  // The focus rectangle of the focus anchor while it is open.
  bool FocusOpen = false;
  TPoint FocusStart{};
  int32_t SavedOrientation = 0;
  // Inline control sizes carried from one control to the next.
  int32_t ButtonHeight = 25, BoxWidth = 0, BoxHeight = 0;

  // The height of a line of text in the current font (what "gh" measures).
  int32_t GhHeight() { return C->TextMetrics().Height; }
  // The height a run of text is measured at: with the font's external
  // leading, as the runs' text flags ask.
  int32_t RunHeight()
  {
    const TTextMetric M = C->TextMetrics();
    return M.Height + std::max(M.ExternalLeading, 0);
  }

  // The brush colour as runs are drawn: clNone transparent.
  void SetBrush(TColor Color)
  {
    Brush = Color;
    if (Color == clNone) {
      C->Brush()->SetStyle(bsClear);
    } else {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(Color);
    }
  }

  void DrawRun(const String& Run, TRect R)
  {
    C->SetTextColor(C->Font()->Color());
    if (Brush != clNone) {
      C->SetBkMode(OPAQUE);
      C->SetBkColor(Brush);
    } else {
      C->SetBkMode(TRANSPARENT);
    }
    if (C->Font()->Orientation() != 0) {
      // Formatted text is laid out level only: a turned run starts where
      // the level one would (at its top left) and runs in its direction.
      const TPoint Size = C->TextExtent(Run);
      const int32_t X = Flags & DT_RIGHT    ? R.Right - Size.X
                        : Flags & DT_CENTER ? R.Left + (R.Right - R.Left - Size.X) / 2
                                            : R.Left;
      C->TextOut(X, R.Bottom - Size.Y, Run);
      return;
    }
    // Drawn from the left, a long run shows no more than its first part.
    const bool FromLeft = !(Flags & (DT_RIGHT | DT_CENTER));
    C->DrawText(FromLeft ? ShownPart(C, Run, R.Right - R.Left) : Run, R, Flags);
  }

  bool RtlReading() const { return Flags & DT_RTLREADING; }
};

// The values of one line, in and out of HTMLDrawLine.
struct TLine {
  TRect R; // the line rectangle; left moves as runs are drawn
  int32_t LineLeft = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t SubExtent = 0, SupExtent = 0;
  int32_t ImageTextOffset = 0;
  bool FloatingStarted = false;
  bool AnchorHit = false;
  bool ImageHit = false;
  String Consumed;
};

// --- images and system icons -------------------------------------------------------------

// The system's icon of a path: of the file or folder when it exists,
// else of the kind of file its name says (a bare "x.pdf" gives the PDF
// icon). A path that is a number would be an index into the system's image
// list, which this platform does not have: it takes the plain file icon.
QIcon SystemIcon(const String& Path)
{
  static QFileIconProvider Provider;
  const bool IsIndex =
      !Path.isEmpty() && std::all_of(Path.begin(), Path.end(), [](QChar Ch) { return Ch >= u'0' && Ch <= u'9'; });
  if (IsIndex)
    return Provider.icon(QFileIconProvider::File);
  if (DirExists(Path) || QFileInfo(Path).isFile())
    return Provider.icon(QFileInfo(Path));
  const QMimeType Kind = QMimeDatabase().mimeTypeForFile(Path, QMimeDatabase::MatchExtension);
  QIcon Icon = QIcon::fromTheme(Kind.iconName());
  if (Icon.isNull())
    Icon = QIcon::fromTheme(Kind.genericIconName());
  return Icon.isNull() ? Provider.icon(QFileIconProvider::File) : Icon;
}

// The picture an image source names: a plain name in the container, an
// address in the cache, where it is added and loaded the first time it is
// named. Nullptr for any other source, or without the container or cache.
THTMLPicture* NamedPicture(const THTMLDrawArgs& A, const String& Src)
{
  if (!Src.contains(u':'))
    return A.Pictures ? A.Pictures->FindPicture(Src) : nullptr;
  if (!Src.contains(QStringLiteral("://")) || !A.PictureCache)
    return nullptr;
  THTMLPicture* P = A.PictureCache->FindPicture(Src);
  if (!P) {
    P = A.PictureCache->AddPicture();
    P->SetID(Src);
    P->SetAsynch(false);
    P->LoadFromURL(Src);
  }
  return P;
}

// --- one line ------------------------------------------------------------------------------

class TLineDrawer {
public:
  TLineDrawer(TRender& Render, TLine& Line, bool Measure, bool FirstPass)
      : S(Render), L(Line), Measure(Measure), First(FirstPass)
  {
  }
  // Consumes markup of Text from At on, moving At past what it took.
  // Text is never shortened from the front: that would move the rest of
  // it for every tag and make a long cell text cost its square.
  void Run(const String& Text, qsizetype& At);

private:
  void Tag(const String& Text, qsizetype& At, bool& Keep);
  void OpenTag(const String& Tag, const String& Upper);
  void CloseTag(const String& Tag, const String& Upper);
  void Image(const String& Tag, const String& Upper);
  void Control(const String& Tag);
  void ListItem();
  bool Painting() const { return !Measure; }

  TRender& S;
  TLine& L;
  bool Measure;
  bool First;
  bool LineEnd = false;
  bool LineFull = false;
  bool ListItemSeen = false;
  int32_t TrailingSpace = 0;
  String LineText;
};

void TLineDrawer::Run(const String& Text, qsizetype& At)
{
  TCanvas* C = S.C;
  L.R.Bottom -= L.SubExtent;
  L.Width = 0;
  if (S.ParaBackground && Painting()) {
    C->Pen()->SetColor(S.Brush);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(S.Brush);
    C->FillRect(TRect{S.Work.Left, L.R.Top, S.Work.Right, L.R.Top + L.Height});
  }
  const int32_t LineRectWidth = L.R.Right - L.R.Left;
  const qsizetype Size = Text.size();
  qsizetype Lt = -1; // the next "<" at or after At, kept while runs of words go
  while (At < Size && !LineEnd && !LineFull && L.Width <= MaxMarkupExtent) {
    // The run: up to the next tag, or with word wrapping to and with the
    // first space before it.
    if (Lt < At) {
      Lt = Text.indexOf(u'<', At);
      if (Lt < 0)
        Lt = Size;
    }
    qsizetype End = Lt;
    if (S.A.WrapWords) {
      const qsizetype Sp = QStringView(Text).mid(At, Lt - At).indexOf(u' ');
      if (Sp >= 0)
        End = At + Sp + 1;
    }
    if (End > At) {
      const String Source = Text.mid(At, End - At);
      const String Run = DecodeRun(Source);
      const int32_t H = S.RunHeight(), RW = RunWidth(C, Run);
      if (S.Sub)
        L.SubExtent = std::max(L.SubExtent, H / 4);
      if (S.Sup)
        L.SupExtent = std::max(L.SupExtent, H / 4);
      L.Height = std::max(L.Height, H);
      if (First)
        S.Out.PlainText += Run;
      if (S.Hidden) {
        At = End;
        continue;
      }
      const int32_t RunLeft = L.R.Left;
      if (Measure) {
        L.Width += RW;
        if (S.InAnchor && !S.AnchorRef.isEmpty()) {
          const int32_t Off = S.RtlReading() ? L.R.Right - S.A.PointX : S.A.PointX - L.LineLeft;
          if (Off >= L.Width - RW && Off <= L.Width) {
            L.AnchorHit = true;
            if (L.R.Top < S.A.PointY) {
              S.Out.HitAnchor = S.AnchorRef;
              S.Out.HitAnchorTitle = S.AnchorTitle;
              S.AnchorUnderPoint = true;
            }
          }
        }
      } else {
        TRect R = L.R;
        // Read right to left, runs follow one another from the right edge.
        if (S.RtlReading())
          R.Left = std::max(R.Left, R.Right - RW);
        if (S.Sup)
          R.Bottom -= L.SupExtent;
        if (S.Sub)
          R.Bottom += L.SubExtent;
        R.Bottom -= L.ImageTextOffset;
        if (S.Shadow) {
          const TColor Keep = C->Font()->Color();
          C->Font()->SetColor(S.A.ShadowColor);
          TRect SR{R.Left + S.A.ShadowDepth, R.Top + S.A.ShadowDepth, R.Right + S.A.ShadowDepth,
                   R.Bottom + S.A.ShadowDepth};
          S.DrawRun(Run, SR);
          C->Font()->SetColor(Keep);
        }
        S.DrawRun(Run, R);
        L.Width += RW;
        if (S.FocusOpen && S.AnchorCount == S.A.FocusAnchorIndex + 1)
          S.Out.FocusedAnchor = S.AnchorRef;
        if (S.ErrorMark) {
          // A red zig-zag under the run, a segment every 2 pixels.
          C->Pen()->SetColor(0x0000FF);
          C->Pen()->SetWidth(1);
          int32_t X = R.Left & ~1;
          const int32_t Base = L.R.Bottom;
          C->MoveTo(X, X % 4 == 0 ? Base + 1 : Base - 1);
          while (X < R.Left + RW) {
            X += 2;
            C->LineTo(X, X % 4 == 0 ? Base + 1 : Base - 1);
          }
          C->Pen()->SetColor(S.StartPenColor);
        }
        if (S.RtlReading())
          L.R.Right -= RW;
        else
          L.R.Left = RunLeft + RW;
      }
      if (Measure && First) {
        // A word wider than the whole line stays, alone on its line; a
        // run glued to the text before it (no blank to break at) too.
        const bool Fits = L.Width < LineRectWidth || (RW >= LineRectWidth && LineText.isEmpty()) ||
                          (!LineText.isEmpty() && !LineText.endsWith(u' '));
        if (Fits || !S.A.WrapWords) {
          if (!Fits && !S.A.WrapWords && LineText.isEmpty()) {
            // One line only: what does not fit ends in the ellipsis and
            // the rest of the text goes.
            L.Consumed += QStringView(Text).mid(At);
            At = Size;
            LineText += Run;
            break;
          }
          L.Consumed += Source;
          At = End;
          LineText += Run;
          L.R.Left = L.LineLeft + L.Width;
          TrailingSpace = Run.endsWith(u' ') ? RunWidth(C, QStringLiteral(" ")) : 0;
        } else {
          L.Width -= RW;
          LineEnd = true;
          break;
        }
      } else {
        L.Consumed += Source;
        At = End;
        LineText += Run;
        if (Measure)
          L.R.Left = L.LineLeft + L.Width;
        TrailingSpace = Run.endsWith(u' ') ? RunWidth(C, QStringLiteral(" ")) : 0;
      }
    }
    if (At < Size && Text[At] == u'<') {
      if (Size - At <= 2) {
        At = Size;
        break;
      }
      if (LineEnd)
        break;
      bool Keep = false;
      Tag(Text, At, Keep);
      if (Keep)
        break;
    }
  }
  L.Width -= TrailingSpace;
}

void TLineDrawer::Tag(const String& Text, qsizetype& At, bool& Keep)
{
  const qsizetype Close = Text.indexOf(u'>', At);
  const String TagText = Text.mid(At, Close < 0 ? -1 : Close + 1 - At);
  const String Upper = TagText.toUpper();
  if (Upper.size() > 3 && Upper[1] == u'/')
    CloseTag(TagText, Upper);
  else
    OpenTag(TagText, Upper);
  if (LineFull) {
    Keep = true;
    return;
  }
  if (Close < 0) {
    At = Text.size();
    return;
  }
  L.Consumed += QStringView(Text).mid(At, Close + 1 - At);
  At = Close + 1;
}

void TLineDrawer::ListItem()
{
  TCanvas* C = S.C;
  L.Width += 12 * S.ListLevel;
  if (ListItemSeen) {
    LineFull = true;
    L.Width -= 12 * S.ListLevel;
    return;
  }
  ListItemSeen = true;
  L.R.Left += 12 * S.ListLevel - 12;
  if (Painting() && !S.Hidden) {
    const String Name = C->Font()->Name();
    C->Font()->SetName(QStringLiteral("Symbol"));
    TRect R = L.R;
    R.Bottom -= L.ImageTextOffset;
    if (S.Ordered) {
      const String Number = QString::number(S.ItemCounter++) + QStringLiteral(". ");
      S.DrawRun(Number, R);
      L.R.Left += C->TextWidth(Number) - 12;
    } else {
      // The bullet Symbol shows at 0xB7, at its own code point in the
      // family Symbol is drawn with.
      S.DrawRun(S.ListLevel % 2 == 1 ? QStringLiteral("\u2022") : QStringLiteral("o"), R);
    }
    C->Font()->SetName(Name);
  }
  L.R.Left += 12;
}

void TLineDrawer::OpenTag(const String& Tag, const String& Upper)
{
  TCanvas* C = S.C;
  TFont& F = *C->Font();
  const QChar K1 = Upper.size() > 1 ? Upper[1] : QChar();
  const QChar K2 = Upper.size() > 2 ? Upper[2] : QChar();
  switch (K1.unicode()) {
  case u'A': {
    if (S.AnchorCount == S.A.FocusAnchorIndex && Painting()) {
      S.FocusOpen = true;
      S.FocusStart = TPoint{L.R.Left, L.R.Top};
    }
    ++S.AnchorCount;
    const bool Styled = !S.A.UnderlineOnHover || S.A.HoverAnchorIndex == S.AnchorCount;
    if (Styled && Painting()) {
      SetStyleBit(F, fsUnderline, true);
      if (S.A.LinkHoverColor != clNone) {
        S.SavedAnchorBrush = S.Brush;
        S.SetBrush(S.A.LinkHoverColor);
      }
      if (S.A.LinkHoverFontColor != clNone) {
        S.SavedAnchorFont = F.Color();
        F.SetColor(S.A.LinkHoverFontColor);
      }
    }
    if (!S.A.KeepColors &&
        (S.A.LinkHoverFontColor == clNone || S.A.HoverAnchorIndex != S.AnchorCount || !S.A.UnderlineOnHover))
      F.SetColor(S.A.LinkColor);
    bool HasRef = false;
    const String Ref = AttrValue(Tag, QStringLiteral("HREF"), &HasRef);
    if (HasRef) {
      S.AnchorRef = Ref;
      S.InAnchor = true;
    }
    S.AnchorTitle = AttrValue(Tag, QStringLiteral("TITLE"));
    S.AnchorStart = TPoint{L.LineLeft + L.Width, L.R.Top};
    S.AnchorStartLineTop = L.R.Top;
    return;
  }
  case u'B':
    if (Upper.startsWith(QStringLiteral("<B>"))) {
      SetStyleBit(F, fsBold, true);
    } else if (K2 == u'R') {
      LineEnd = true;
      if (First)
        S.Out.PlainText += u'\r';
    } else if (K2 == u'L') {
      if (!S.A.BlinkVisible)
        F.SetColor(S.StartBrush);
    } else if (K2 == u'O') {
      const String Body = Upper.mid(5);
      bool Has = false;
      const String Family = AttrValue(Body, QStringLiteral("FONT-FAMILY"), &Has);
      if (Has && !Family.isEmpty())
        F.SetName(AttrValue(Tag.mid(5), QStringLiteral("FONT-FAMILY")));
      auto Cut = [&](const String& Name) {
        const qsizetype At = Body.indexOf(Name);
        if (At < 0)
          return String();
        // From the second character after the name: past its colon.
        String V = Body.mid(At + Name.size() + 1);
        const qsizetype Stop = V.indexOf(QRegularExpression(QStringLiteral("[;'\"]")));
        return Stop < 0 ? V : V.left(Stop);
      };
      String Size = Cut(QStringLiteral("FONT-SIZE")).trimmed();
      if (Size.endsWith(QStringLiteral("PT")))
        Size.chop(2);
      bool Ok = false;
      const int32_t N = Size.trimmed().toInt(&Ok);
      if (Ok) {
        F.SetSize(MarkupFontSize(N));
        L.Height = std::max(L.Height, S.GhHeight());
      }
      const String Style = Cut(QStringLiteral("FONT-STYLE"));
      if (Style == QStringLiteral("BOLD"))
        F.SetStyle(FontStyleBit(fsBold));
      else if (Style == QStringLiteral("ITALIC"))
        F.SetStyle(FontStyleBit(fsItalic));
      if (Painting()) {
        if (HasAttr(Body, QStringLiteral("BACKGROUND"))) {
          THTMLPicture* P = NamedPicture(S.A, AttrValue(Tag.mid(5), QStringLiteral("BACKGROUND")));
          const QImage* I = P ? P->DrawnImage() : nullptr;
          if (I && I->width() > 0 && I->height() > 0) {
            for (int32_t y = S.Work.Top; y < S.Work.Bottom; y += I->height())
              for (int32_t x = S.Work.Left; x < S.Work.Right; x += I->width()) {
                const int32_t W = std::min(I->width(), S.Work.Right - x);
                const int32_t H = std::min(I->height(), S.Work.Bottom - y);
                const QImage Part = I->copy(0, 0, W, H);
                C->StretchDrawImage(TRect{x, y, x + W, y + H}, &Part);
              }
          }
        }
        bool HasBg = false;
        const String Bg = AttrValue(Body, QStringLiteral("BGCOLOR"), &HasBg);
        if (HasBg && (Bg.contains(QStringLiteral("CL")) || Bg.contains(u'#'))) {
          const TColor Col = Bg.contains(u'#') ? Hex2Color(Bg.mid(Bg.indexOf(u'#'))) : Text2Color(Bg.toLower());
          S.SetBrush(Col);
          S.SavedFontBrush = Col;
          C->FillRect(S.Work);
          C->Pen()->SetColor(S.StartPenColor);
        }
      }
    }
    return;
  case u'C':
    Control(Tag);
    return;
  case u'E':
    if (Painting())
      S.ErrorMark = true;
    return;
  case u'F': {
    if (!Tag.contains(u'>'))
      return;
    const String Attrs = Upper.mid(5);
    bool Has = false;
    const String Face = AttrValue(Attrs, QStringLiteral("FACE"), &Has);
    if (Has)
      F.SetName(Face);
    if (!S.A.KeepColors) {
      const String Col = AttrValue(Attrs, QStringLiteral(" COLOR"), &Has);
      if (Has && !Col.isEmpty())
        F.SetColor(AttrColor(Col));
    }
    if (Painting() && !S.A.KeepColors) {
      const String Bg = AttrValue(Attrs, QStringLiteral("BGCOLOR"), &Has);
      if (Has) {
        S.SavedFontBrush = S.Brush;
        if (!Bg.isEmpty())
          S.SetBrush(AttrColor(Bg));
      }
    }
    const qsizetype StyleAt = Attrs.indexOf(QStringLiteral("STYLE"));
    if (StyleAt >= 0) {
      String V = AttrValue(Attrs, QStringLiteral("STYLE"));
      if (V.contains(QStringLiteral("FONT-SIZE:"))) {
        V = V.mid(10);
        const qsizetype Pt = V.indexOf(QStringLiteral("PT"));
        if (Pt >= 0)
          F.SetSize(MarkupFontSize(IStrToInt(V.left(Pt).trimmed())));
      }
    } else if (HasAttr(Attrs, QStringLiteral("SIZE"))) {
      const int32_t N = IStrToInt(AttrValue(Attrs, QStringLiteral("SIZE")));
      static constexpr int32_t Sizes[] = {8, 10, 12, 14, 16};
      F.SetSize(N >= 1 && N <= 5 ? Sizes[N - 1] : MarkupFontSize(N));
    }
    return;
  }
  case u'H':
    if (K2 == u'I') {
      if (Painting()) {
        S.Highlight = true;
        S.SavedHiFont = F.Color();
        S.SavedHiBrush = S.Brush;
        S.SetBrush(HighlightBack);
        F.SetColor(HighlightText);
      }
    } else if (K2 == u'R') {
      LineEnd = true;
      if (Painting()) {
        C->Pen()->SetColor(clBlack);
        C->MoveTo(L.LineLeft, L.R.Bottom + 1);
        C->LineTo(L.R.Right, L.R.Bottom + 1);
        C->Pen()->SetColor(S.StartPenColor);
      }
    }
    return;
  case u'I':
    if (Upper.startsWith(QStringLiteral("<I>"))) {
      SetStyleBit(F, fsItalic, true);
    } else if (K2 == u'N') {
      const qsizetype X = Upper.indexOf(u'X');
      if (X >= 0) {
        bool Ok = false;
        const int32_t N = MarkupPixels(AttrValue(Upper.mid(X), QString()).toInt(&Ok));
        if (Ok && L.Width < N) {
          L.Width = N;
          L.R.Left = S.Work.Left + N;
        }
      }
    } else if (K2 == u'M') {
      Image(Tag, Upper);
    }
    return;
  case u'L':
    ListItem();
    return;
  case u'O':
    if (K2 == u'L') {
      if (Painting())
        ++S.ListLevel;
      if (L.Width > 0)
        LineEnd = true;
      S.Ordered = true;
      S.ItemCounter = 1;
    }
    return;
  case u'P': {
    if (!Tag.contains(u'>'))
      return;
    const String Attrs = Upper.mid(2);
    if (HasAttr(Attrs, QStringLiteral("ALIGN"))) {
      const String V = AttrValue(Attrs, QStringLiteral("ALIGN"));
      if (V.contains(QStringLiteral("RIGHT")))
        S.Align = 1;
      if (V.contains(QStringLiteral("LEFT")))
        S.Align = 0;
      if (V.contains(QStringLiteral("CENTER")))
        S.Align = 2;
    }
    if (HasAttr(Attrs, QStringLiteral("INDENT")))
      S.ParaIndent = MarkupPixels(IStrToInt(AttrValue(Attrs, QStringLiteral("INDENT"))));
    if (HasAttr(Attrs, QStringLiteral("FLOAT"))) {
      const String V = AttrValue(Attrs, QStringLiteral("FLOAT"));
      if (V.contains(QStringLiteral("LEFT")) || V.contains(QStringLiteral("RIGHT"))) {
        S.FloatingPara = true;
        L.FloatingStarted = true;
        S.FloatPos = TPoint{L.LineLeft, L.R.Top};
      }
    }
    bool Has = false;
    const String Bg = AttrValue(Attrs, QStringLiteral("BGCOLOR"), &Has);
    if (Has) {
      const TColor Col = Bg.isEmpty() ? clNone : AttrColor(Bg);
      if (Painting()) {
        S.ParaBackground = true;
        S.SavedParaBrush = S.Brush;
        S.SetBrush(Col);
        if (Col != clNone) {
          C->Pen()->SetColor(Col);
          C->FillRect(TRect{S.Work.Left, L.R.Top, S.Work.Right, L.R.Bottom});
        }
      }
    }
    return;
  }
  case u'R': {
    const qsizetype At = Upper.indexOf(u'A');
    if (At >= 0) {
      S.SavedOrientation = F.Orientation();
      // A whole turn more draws the same: the angle is kept below one.
      F.SetOrientation(IStrToInt(AttrValue(Upper.mid(At), QString())) % 360 * 10);
    }
    return;
  }
  case u'S':
    if (Upper.startsWith(QStringLiteral("<S>")) || K2 == u'T')
      SetStyleBit(F, fsStrikeOut, true);
    else if (Upper.startsWith(QStringLiteral("<SUB>")))
      S.Sub = true;
    else if (Upper.startsWith(QStringLiteral("<SUP>")))
      S.Sup = true;
    else if (K2 == u'H')
      S.Shadow = true;
    else if (K2 == u'P' && Tag.contains(u'>')) {
      String V = AttrValue(Upper, QStringLiteral("STYLE"));
      if (V.contains(QStringLiteral("BACKGROUND-COLOR:"))) {
        V = V.mid(17);
        if (V.startsWith(u'#')) {
          S.SavedFontBrush = S.Brush;
          S.SetBrush(Hex2Color(V));
        }
      }
    }
    return;
  case u'U':
    if (Upper.startsWith(QStringLiteral("<U>"))) {
      SetStyleBit(F, fsUnderline, true);
    } else {
      if (Painting()) {
        ++S.ListLevel;
        S.Ordered = false;
      }
      if (L.Width > 0)
        LineEnd = true;
    }
    return;
  case u'Z':
    S.Hidden = true;
    return;
  default:
    return;
  }
}

void TLineDrawer::CloseTag(const String& /*Tag*/, const String& Upper)
{
  TCanvas* C = S.C;
  TFont& F = *C->Font();
  const QChar K = Upper[2];
  const QChar K2 = Upper.size() > 3 ? Upper[3] : QChar();
  switch (K.unicode()) {
  case u'A': {
    const bool Styled = !S.A.UnderlineOnHover || S.A.HoverAnchorIndex == S.AnchorCount;
    if (Styled && Painting()) {
      SetStyleBit(F, fsUnderline, false);
      if (S.A.LinkHoverColor != clNone)
        S.SetBrush(S.SavedAnchorBrush);
      if (S.A.LinkHoverFontColor != clNone)
        F.SetColor(S.SavedAnchorFont);
    }
    if (!S.A.KeepColors)
      F.SetColor(S.StartFont.Color);
    S.InAnchor = false;
    if (S.AnchorUnderPoint) {
      if (S.AnchorStartLineTop != L.R.Top)
        S.AnchorStart = TPoint{L.LineLeft, L.R.Top};
      S.Out.HitAnchorRect = TRect{S.AnchorStart.X, S.AnchorStart.Y, L.LineLeft + L.Width, L.R.Bottom};
      S.Out.HitAnchorIndex = S.AnchorCount;
      S.AnchorUnderPoint = false;
    }
    // The focus rectangle is the painting pass's own: the measuring pass
    // of the line must leave it open.
    if (S.FocusOpen && S.AnchorCount == S.A.FocusAnchorIndex + 1 && Painting()) {
      const int32_t Bottom = L.R.Bottom - L.ImageTextOffset;
      C->DrawFocusRect(TRect{S.FocusStart.X - 1, Bottom - S.GhHeight(), L.R.Left + 1, Bottom});
      S.FocusOpen = false;
    }
    return;
  }
  case u'B':
    if (Upper.startsWith(QStringLiteral("</B>")))
      SetStyleBit(F, fsBold, false);
    else
      F.SetColor(S.StartFont.Color);
    return;
  case u'E':
    if (Painting())
      S.ErrorMark = false;
    return;
  case u'F':
    F.SetName(S.StartFont.Name);
    F.SetSize(S.StartFont.Size);
    if (Painting() && !S.A.KeepColors) {
      F.SetColor(S.StartFont.Color);
      S.SetBrush(S.SavedFontBrush);
    }
    return;
  case u'H':
    if (Painting() && S.Highlight) {
      F.SetColor(S.SavedHiFont);
      S.SetBrush(S.SavedHiBrush);
      S.Highlight = false;
    }
    return;
  case u'I':
    SetStyleBit(F, fsItalic, false);
    return;
  case u'L':
    LineEnd = true;
    return;
  case u'O':
    if (!Upper.startsWith(QStringLiteral("</O>")) && S.ListLevel > 0) {
      --S.ListLevel;
      if (Painting())
        S.Ordered = false;
    }
    return;
  case u'P':
    LineEnd = true;
    S.ParaBackground = false;
    if (Painting()) {
      S.Align = 0;
      S.SetBrush(S.SavedParaBrush);
    }
    return;
  case u'R':
    F.SetOrientation(S.SavedOrientation);
    return;
  case u'S':
    switch (K2.unicode()) {
    case u'U':
      S.Sub = S.Sup = false;
      break;
    case u'P':
      S.SetBrush(clNone);
      S.SavedFontBrush = clNone;
      break;
    case u'H':
      S.Shadow = false;
      break;
    default:
      SetStyleBit(F, fsStrikeOut, false);
      break;
    }
    return;
  case u'U':
    if (Upper.startsWith(QStringLiteral("</U>")))
      SetStyleBit(F, fsUnderline, false);
    else if (S.ListLevel > 0)
      --S.ListLevel;
    else
      SetStyleBit(F, fsUnderline, false);
    return;
  case u'Z':
    S.Hidden = false;
    return;
  default:
    return;
  }
}

void TLineDrawer::Image(const String& Tag, const String& Upper)
{
  TCanvas* C = S.C;
  ++S.ImageCounter;
  const String Attrs = Upper.mid(4);
  String Src = AttrValue(Tag.mid(4), QStringLiteral("SRC"));
  if (HasAttr(Attrs, QStringLiteral("ALT")) && S.HoverImage == S.ImageCounter)
    Src = AttrValue(Tag.mid(4), QStringLiteral("ALT"));
  const bool HasW = HasAttr(Attrs, QStringLiteral("WIDTH")), HasH = HasAttr(Attrs, QStringLiteral("HEIGHT"));
  const int32_t GW = HasW ? MarkupPixels(IStrToInt(AttrValue(Attrs, QStringLiteral("WIDTH"))) * S.PixelScale) : 0;
  const int32_t GH = HasH ? MarkupPixels(IStrToInt(AttrValue(Attrs, QStringLiteral("HEIGHT"))) * S.PixelScale) : 0;
  const String USrc = Src.toUpper();
  int32_t BoxW = 0, BoxH = 0;
  const int32_t Left = L.R.Left, Top = L.R.Top;
  if (USrc.startsWith(QStringLiteral("IDX:"))) {
    const int32_t N = IStrToInt(Src.mid(4));
    if (S.A.Images && N < S.A.Images->Count()) {
      // Printed, the picture is stretched by the print scale, and its box
      // with it, so that the text after it does not run over it.
      const int32_t IW = S.A.Images->Width(), IH = S.A.Images->Height();
      BoxW = S.A.Printing ? MarkupPixels(IW * S.ScaleFactor) : IW;
      BoxH = S.A.Printing ? MarkupPixels(IH * S.ScaleFactor) : IH;
      if (Painting()) {
        if (!S.A.Printing) {
          S.A.Images->Draw(C, Left, Top, N);
        } else {
          TBitmap B;
          B.SetSize(IW, IH);
          B.Canvas()->Brush()->SetColor(clWhite);
          B.Canvas()->FillRect(TRect{0, 0, IW, IH});
          S.A.Images->Draw(B.Canvas(), 0, 0, N);
          PrintBitmap(C, TRect{Left, Top, Left + BoxW, Top + BoxH}, &B);
        }
      }
    }
  } else if (USrc.startsWith(QStringLiteral("SSYS:")) || USrc.startsWith(QStringLiteral("LSYS:"))) {
    const TPoint Size =
        SysImage(C, Left, Top, Src.mid(5), USrc.startsWith(u'L'), Painting(), S.A.Printing, S.ScaleFactor);
    // Printed, the box takes the print scale with the icon, as image-list
    // pictures do, so that the text after it does not run over it.
    const double F = S.A.Printing ? S.ScaleFactor : 1.0;
    BoxW = MarkupPixels(Size.X * F);
    BoxH = MarkupPixels(Size.Y * F);
  } else {
    THTMLPicture* P = NamedPicture(S.A, Src);
    // Undecodable bytes leave a picture of no size: nothing to scale.
    if (P && !P->Empty() && P->Width() > 0 && P->Height() > 0) {
      int32_t W = GW, H = GH;
      if (HasW && !HasH)
        H = MarkupPixels(double(P->Height()) * GW / P->Width());
      else if (HasH && !HasW)
        W = MarkupPixels(double(P->Width()) * GH / P->Height());
      else if (!HasW && !HasH) {
        W = MarkupPixels(P->Width() * S.PixelScale);
        H = MarkupPixels(P->Height() * S.PixelScale);
      }
      if (Painting()) {
        if (HasW || HasH)
          P->SetStretch(true);
        if (P->GetFrameCount() > 1) {
          C->Brush()->SetStyle(bsSolid);
          C->Brush()->SetColor(S.StartBrush);
          C->FillRect(TRect{Left, Top, Left + P->Width(), Top + P->Height()});
          S.SetBrush(S.Brush);
        }
        P->Draw(*C, TRect{Left, Top, Left + W, Top + H});
      }
      BoxW = W;
      BoxH = H;
    }
  }
  // Hit inside an anchor.
  if (S.InAnchor && L.Width < S.A.PointX - L.LineLeft && S.A.PointX - L.LineLeft < L.Width + BoxW && Top < S.A.PointY &&
      S.A.PointY < Top + BoxH) {
    L.ImageHit = true;
    S.Out.HitAnchor = S.AnchorRef;
    S.Out.HitAnchorTitle = S.AnchorTitle;
    S.HoverImage = S.ImageCounter;
  }
  const int32_t LineRectWidth = L.R.Right - L.LineLeft;
  if (L.Width + BoxW > LineRectWidth && BoxW < LineRectWidth && L.Width > 0) {
    LineFull = true;
    return;
  }
  L.Width += BoxW + 2;
  L.R.Left += BoxW + 2;
  L.Height = std::max(L.Height, BoxH);
  const int32_t Th = S.GhHeight();
  if (Upper.contains(QStringLiteral("\"TOP")))
    L.ImageTextOffset = std::max(L.Height - Th, 0);
  else if (Upper.contains(QStringLiteral("\"MIDDLE")))
    L.ImageTextOffset = L.Height - Th > 0 ? (L.Height - Th) / 2 : 0;
  if (Upper.contains(QStringLiteral("WRAP"))) {
    L.Height = Th;
    L.ImageTextOffset = 0;
  }
  if (HasAttr(Attrs, QStringLiteral("FLOAT"))) {
    const String V = AttrValue(Attrs, QStringLiteral("FLOAT"));
    if (V.contains(QStringLiteral("LEFT")) || V.contains(QStringLiteral("RIGHT"))) {
      L.ImageTextOffset = std::max(L.Height - Th, 0);
      (V.contains(QStringLiteral("LEFT")) ? S.FloatLeft : S.FloatRight) = BoxW + 2;
      S.FloatBottom = BoxH;
      if (Painting())
        L.Height = Th;
      if (V.contains(QStringLiteral("RIGHT"))) {
        L.Width = S.Work.Right - L.LineLeft;
        LineEnd = true;
      }
    }
  }
}

void TLineDrawer::Control(const String& Tag)
{
  TCanvas* C = S.C;
  String Type, ID, MaxLen, Prop, HeightV, WidthV, Value;
  ParseControl(Tag.mid(8), Type, ID, MaxLen, Prop, HeightV, WidthV, Value);
  bool Ok = false;
  const int32_t BH = MarkupPixels(HeightV.toInt(&Ok));
  S.ButtonHeight = Ok ? BH : 25;
  const int32_t BW = MarkupPixels(WidthV.toInt(&Ok));
  if (Ok) {
    S.BoxWidth = BW;
    S.BoxHeight = S.GhHeight() + 10;
  }
  const bool Box = Type == QStringLiteral("CHECK") || Type == QStringLiteral("RADIO");
  int32_t LineH = Box ? 16 : 23;
  if (S.ButtonHeight > 25)
    LineH = S.ButtonHeight - 2;
  L.Height = std::max(L.Height, LineH);
  const int32_t Left = L.R.Left, Bottom = L.R.Bottom;
  if (Painting()) {
    const TColor Frame = S.Themed ? 0xB99D7F : 0x808080;
    const bool Hot = S.A.PointX > Left - 2 && S.A.PointX < Left + S.BoxWidth - 2 &&
                     S.A.PointY > Bottom - S.BoxHeight - 2 && S.A.PointY < Bottom - 2;
    const bool Pressed = S.A.ControlPressed && S.A.PressedControlID == ID;
    auto EditBox = [&] {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(clWhite);
      C->Pen()->SetColor(Frame);
      C->Rectangle(Left, Bottom - LineH + 4, Left + S.BoxWidth, Bottom + 2);
    };
    auto CentredText = [&](const String& Text, TRect R, uint32_t Extra) {
      C->SetTextColor(C->Font()->Color());
      C->SetBkMode(TRANSPARENT);
      C->DrawText(Text, R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | Extra);
    };
    auto Themed = [&](const char* Class, int32_t Part, int32_t State, const TRect& R) {
      const HTHEME T = OpenThemeData(QString::fromLatin1(Class));
      DrawThemeBackground(T, C, Part, State, R);
      CloseThemeData(T);
    };
    const bool Checked = Value.toUpper() == QStringLiteral("TRUE");
    if (Type == QStringLiteral("EDIT") || Type == QStringLiteral("PASSWORD") || Type == QStringLiteral("MASK")) {
      EditBox();
      CentredText(Type == QStringLiteral("PASSWORD") ? ConvertToPassword(Value) : Value,
                  TRect{Left + 2, Bottom - LineH + 4, Left + S.BoxWidth, Bottom}, 0);
    } else if (Type == QStringLiteral("COMBO")) {
      EditBox();
      CentredText(Value, TRect{Left + 4, Bottom - LineH + 4, Left + S.BoxWidth - 18, Bottom}, 0);
      const TRect B{Left + S.BoxWidth - 18, Bottom - LineH + 5, Left + S.BoxWidth - 1, Bottom + 1};
      if (S.Themed)
        Themed("combobox", 1, Hot ? 2 : 1, B);
      else
        DrawFrameControl(C, B, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    } else if (Type == QStringLiteral("CHECK")) {
      const int32_t Sz = int32_t(std::lround(16 * S.ScaleFactor));
      S.BoxWidth = Sz;
      const TRect R{Left + 2, Bottom - Sz + 1, Left + Sz - 1, Bottom};
      if (S.Themed)
        Themed("button", 3, Checked ? 5 : 1, R);
      else
        DrawFrameControl(C, R, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (Checked ? DFCS_CHECKED : 0));
    } else if (Type == QStringLiteral("RADIO")) {
      const TRect R{Left + 2, Bottom - 14, Left + 14, Bottom};
      if (S.Themed)
        Themed("button", 2, Checked ? 5 : 1, R);
      else
        DrawFrameControl(C, R, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT | (Checked ? DFCS_CHECKED : 0));
    } else if (Type == QStringLiteral("BUTTON")) {
      S.BoxHeight = 24;
      const TRect R{Left + 2, Bottom - S.ButtonHeight, Left + S.BoxWidth - 2, Bottom};
      if (S.Themed)
        Themed("button", 1, Pressed ? 3 : Hot ? 2 : 1, R);
      else
        DrawFrameControl(C, R, DFC_BUTTON, DFCS_BUTTONPUSH | (Hot && Pressed ? DFCS_PUSHED : 0));
      CentredText(Value, TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2}, DT_CENTER);
    }
    S.SetBrush(S.Brush);
    C->Pen()->SetColor(S.StartPenColor);
  }
  if (Type == QStringLiteral("BUTTON") || Type == QStringLiteral("COMBO"))
    S.BoxHeight = 25;
  if (Box) {
    S.BoxWidth = int32_t(std::lround(16 * S.ScaleFactor));
    S.BoxHeight = 16;
  }
  const int32_t Off = S.A.PointX - L.LineLeft;
  const int32_t Top = L.R.Top;
  if ((L.Width < Off && Off < L.Width + S.BoxWidth && Top < S.A.PointY && S.A.PointY < Top + S.BoxHeight) ||
      (S.A.HitTestOnly && !S.Out.HitControlID.isEmpty() && S.Out.HitControlID == ID)) {
    L.ImageHit = true;
    S.Out.HitAnchor = QStringLiteral("ctrl");
    S.Out.HitControlRect = TRect{L.LineLeft + L.Width, Top, L.LineLeft + L.Width + S.BoxWidth, Top + S.BoxHeight};
    S.Out.HitControlValue = Value;
    S.Out.HitControlID = ID;
    S.Out.HitControlType = Type;
  }
  const int32_t LineRectWidth = L.R.Right - L.LineLeft;
  if (L.Width + S.BoxWidth > LineRectWidth && S.BoxWidth < LineRectWidth && L.Width > 0) {
    LineFull = true;
    return;
  }
  L.Width += S.BoxWidth;
  L.R.Left += S.BoxWidth;
  L.Height = std::max(L.Height, S.BoxHeight);
}

} // namespace
} // namespace zoghtmle

using namespace zoghtmle;

void SetHighLightColors(TColor Background, TColor Text)
{
  HighlightBack = Background;
  HighlightText = Text;
}

uint8_t Str2hexbyte(const String& Text, int32_t Pos)
{
  if (Pos < 1 || Pos + 1 > Text.size())
    return 0;
  const int H = HexDigit(Text[Pos - 1]), L = HexDigit(Text[Pos]);
  if (H < 0 || L < 0)
    return 0;
  return uint8_t(H * 16 + L);
}

TColor Hex2Color(const String& Text)
{
  const String U = Text.toUpper();
  return TColor(Str2hexbyte(U, 2)) | TColor(Str2hexbyte(U, 4)) << 8 | TColor(Str2hexbyte(U, 6)) << 16;
}

TColor Text2Color(const String& Name)
{
  if (Name.startsWith(u'#'))
    return Hex2Color(Name);
  const String L = Name.toLower();
  if (!L.startsWith(QStringLiteral("cl")))
    return 0;
  const QByteArray Key = L.mid(2).toLatin1();
  const auto It = std::lower_bound(ColorNames.begin(), ColorNames.end(), Key,
                                   [](const TColorName& E, const QByteArray& K) { return std::strcmp(E.Name, K) < 0; });
  return It != ColorNames.end() && Key == It->Name ? It->Value : 0;
}

int32_t IPos(const String& Sub, const String& Text) { return FIPos(AnsiUpperCase(Sub), Text); }

int32_t VarIPos(const String& Pattern, const String& Text, int32_t& P)
{
  P = FIPos(Pattern, Text);
  return P;
}

bool TagReplaceString(const String& Old, const String& New, String& Text)
{
  if (Old.isEmpty())
    return false;
  const auto Fold = [](QChar C) { return C >= u'a' && C <= u'z' ? QChar(C.unicode() - 32) : C; };
  for (qsizetype At = 0; At + Old.size() <= Text.size(); ++At) {
    qsizetype I = 0;
    while (I < Old.size() && Fold(Text[At + I]) == Fold(Old[I]))
      ++I;
    if (I == Old.size()) {
      Text.replace(At, Old.size(), New);
      return true;
    }
  }
  return false;
}

int32_t FirstChar(const String& Chars, const String& Text)
{
  for (qsizetype I = 0; I < Text.size(); ++I)
    if (Chars.contains(Text[I]))
      return int32_t(I + 1);
  return -1;
}

TLogFont StartRotated(TCanvas* Canvas, int32_t Angle)
{
  const TLogFont Previous = Canvas->CurrentLogFont();
  TLogFont Turned = Previous;
  Turned.Escapement = Turned.Orientation = Angle * 10;
  Canvas->SelectLogFont(Turned);
  return Previous;
}

void EndRotated(TCanvas* Canvas, const TLogFont& Previous) { Canvas->SelectLogFont(Previous); }

int32_t IStrToInt(const String& Text)
{
  int64_t N = 0;
  for (const QChar C : Text) {
    if (C < u'0' || C > u'9')
      break;
    N = std::min<int64_t>(N * 10 + (C.unicode() - u'0'), INT32_MAX);
  }
  return int32_t(N);
}

TPoint SysImage(TCanvas* Canvas, int32_t X, int32_t Y, const String& Path, bool Large, bool Draw, bool Print,
                double Factor)
{
  const int32_t Size = Large ? 32 : 16;
  if (!Draw || !Canvas)
    return TPoint{Size, Size};
  const QImage Icon = SystemIcon(Path).pixmap(Size, Size).toImage().convertToFormat(QImage::Format_ARGB32);
  if (Icon.isNull())
    return TPoint{Size, Size};
  if (!Print) {
    Canvas->StretchDrawImage(TRect{X, Y, X + Size, Y + Size}, &Icon);
  } else {
    // On white, as the icon would stand on the page.
    TBitmap B(Size, Size);
    B.Canvas()->StretchDrawImage(TRect{0, 0, Size, Size}, &Icon);
    const int32_t Printed = zoghtmle::MarkupPixels(Size * std::max(Factor, 1.0));
    PrintBitmap(Canvas, TRect{X, Y, X + Printed, Y + Printed}, &B);
  }
  return TPoint{Size, Size};
}

bool DirExists(const String& Path) { return DirectoryExists(Path); }

void PrintBitmap(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap)
{
  if (!Canvas || !Bitmap || Bitmap->Empty())
    return;
  // Every pixel as it is, none of them taken for a transparent one.
  const bool Was = Bitmap->Transparent();
  Bitmap->SetTransparent(false);
  Canvas->StretchDraw(R, Bitmap);
  Bitmap->SetTransparent(Was);
}

uint32_t DrawTextBidimodeFlags(uint32_t Flags, int32_t BiDiMode)
{
  // A locale written right to left is what the system calls a Middle-East
  // one; elsewhere every mode reads and aligns left to right.
  if (QLocale().textDirection() != Qt::RightToLeft)
    return Flags;
  if (BiDiMode == 1) {
    if (Flags & DT_RIGHT)
      Flags &= ~DT_RIGHT;
    else if (!(Flags & DT_CENTER))
      Flags |= DT_RIGHT;
  }
  if (BiDiMode != 0)
    Flags |= DT_RTLREADING;
  return Flags;
}

String FixNonBreaking(const String& Text)
{
  String R = Text;
  R.replace(u' ', QStringLiteral("&nbsp;"));
  return R;
}

String ConvertToPassword(const String& Text) { return String(Text.size(), u'*'); }

bool HTMLDrawEx(TCanvas* Canvas, const String& Text, const TRect& Rect, const THTMLDrawArgs& Args, THTMLDrawResult& Out)
{
  TRender S{Canvas, Args, Out, Rect};
  TCanvas* C = Canvas;
  const double Dpi = C->Image() && !C->Image()->isNull() ? C->Image()->logicalDpiY() : 96.0;
  // Printed, a picture's pixels are the screen's: they take the print
  // scale, as image-list pictures do, and keep their size on paper at any
  // printer resolution.
  S.PixelScale = Args.Printing ? std::max(Args.ScaleFactor, 1.0) : Dpi / 96.0;
  S.StartFont = TFontState::Of(*C->Font());
  S.StartBrush = C->Brush()->Color();
  const TBrushStyle StartBrushStyle = C->Brush()->Style();
  const TColor StartBrushColor = C->Brush()->Color();
  S.StartPenColor = C->Pen()->Color();
  S.StartPenWidth = C->Pen()->Width();
  const int32_t StartBkMode = C->BkMode();
  const TColor StartTextColor = C->TextColor();
  const TColor StartBkColor = C->BkColor();
  S.Themed = IsWinXP() && IsThemeActive();
  S.SetBrush(clNone);

  Out.HitControlRect = TRect{0, 0, 0, 0};
  Out.HitControlValue.clear();
  Out.HitControlType.clear();
  if (!Args.HitTestOnly)
    Out.HitControlID.clear();
  bool Result = false;
  S.Work.Left += 1;
  Out.ExtentX = Out.ExtentY = Out.AnchorCount = 0;
  Out.PlainText.clear();
  Out.FocusedAnchor.clear();
  Out.HitAnchorTitle.clear();
  Out.HitAnchorIndex = -1;
  S.ScaleFactor = std::max(Args.ScaleFactor, 1.0);
  S.Flags = DrawTextBidimodeFlags(S.Flags, Args.BiDi);
  if (!Args.WrapWords)
    S.Flags |= DT_END_ELLIPSIS;

  // Markers "<#name>" show as "#name"; numeric references become their
  // characters; a carriage return is a line break. Named and markup
  // entities are decoded inside the runs only: decoding them here would
  // turn escaped text into markup.
  String Rest = DecodeNumericRefs(RemoveMarkerBrackets(Text));
  Rest.replace(QStringLiteral("\r"), QStringLiteral("<BR>"));
  Rest.remove(u'\n');

  const auto RestoreCanvas = [&] {
    S.StartFont.ApplyTo(*C->Font());
    C->Brush()->SetStyle(StartBrushStyle);
    C->Brush()->SetColor(StartBrushColor);
    C->Pen()->SetColor(S.StartPenColor);
    C->Pen()->SetWidth(S.StartPenWidth);
    C->SetBkMode(StartBkMode);
    C->SetTextColor(StartTextColor);
    C->SetBkColor(StartBkColor);
  };

  TFontState Pass1Font = S.StartFont, Pass2Font = S.StartFont;
  int32_t Left = S.Work.Left, Right = S.Work.Right, Top = S.Work.Top;
  qsizetype RestAt = 0;
  while (RestAt < Rest.size()) {
    Pass1Font.ApplyTo(*C->Font());
    const bool KeepInAnchor = S.InAnchor;
    const String KeepRef = S.AnchorRef, KeepTitle = S.AnchorTitle;
    S.Sub = S.Sup = false;
    const int32_t Gh = S.GhHeight();
    const int32_t KeepAnchors = S.AnchorCount, KeepLevel = S.ListLevel, KeepImages = S.ImageCounter;
    const bool KeepOrdered = S.Ordered;
    const int32_t KeepCounter = S.ItemCounter;

    TLine L1;
    L1.R = TRect{Left, Top, Right, S.Work.Bottom};
    L1.LineLeft = Left;
    L1.Height = Gh;
    TLineDrawer(S, L1, true, true).Run(Rest, RestAt);
    Pass1Font = TFontState::Of(*C->Font());
    S.InAnchor = KeepInAnchor;
    S.AnchorRef = KeepRef;
    S.AnchorTitle = KeepTitle;

    int32_t X = Left;
    if (S.Align == 1 && Right - L1.Width > Left)
      X = Right - L1.Width;
    else if (S.Align == 2 && Right - Left - L1.Width > 0)
      X = Left + (Right - Left - L1.Width) / 2;
    X += S.ParaIndent;
    const int32_t LineHeight = L1.Height + L1.SubExtent + L1.SupExtent;

    if (!Args.MeasureOnly) {
      S.AnchorCount = KeepAnchors;
      S.ListLevel = KeepLevel;
      S.ImageCounter = KeepImages;
      S.Ordered = KeepOrdered;
      S.ItemCounter = KeepCounter;
      S.Sub = S.Sup = false;
      Pass2Font.ApplyTo(*C->Font());
      TLine L2;
      L2.R = TRect{X, Top, Right, Top + LineHeight};
      L2.LineLeft = X;
      L2.Height = L1.Height;
      L2.SubExtent = L1.SubExtent;
      L2.SupExtent = L1.SupExtent;
      L2.ImageTextOffset = L1.ImageTextOffset;
      qsizetype ConsumedAt = 0;
      TLineDrawer(S, L2, Args.HitTestOnly, false).Run(L1.Consumed, ConsumedAt);
      Pass2Font = TFontState::Of(*C->Font());
      if (S.FocusOpen && !Args.HitTestOnly) {
        const int32_t Bottom = L2.R.Bottom - L2.ImageTextOffset;
        C->DrawFocusRect(TRect{S.FocusStart.X - 1, Bottom - Gh, L2.R.Left + 1, Bottom});
        S.FocusStart = TPoint{S.Work.Left + 1, Top + LineHeight};
      }
      const int32_t ImgOff = L2.ImageTextOffset;
      if ((L2.AnchorHit && Args.PointY > L2.R.Bottom - ImgOff - Gh && Args.PointY < L2.R.Bottom - ImgOff) ||
          L2.ImageHit)
        Result = true;
    } else {
      S.AnchorCount = std::max(S.AnchorCount, KeepAnchors);
    }
    Out.ExtentX = std::max(Out.ExtentX, L1.Width);
    Left = S.Work.Left + S.FloatLeft;
    Right = S.Work.Right - S.FloatRight;
    if (S.Work.Top + S.FloatBottom < Top) {
      S.FloatLeft = S.FloatRight = S.FloatBottom = 0;
      Left = S.Work.Left;
      Right = S.Work.Right;
    }
    if (L1.FloatingStarted && S.FloatingPara) {
      Left = S.FloatPos.X;
      Top = S.FloatPos.Y;
      S.FloatingPara = false;
    } else {
      Top += LineHeight;
      Out.ExtentY += LineHeight;
    }
    if ((!Args.MeasureOnly && Top + Gh > S.Work.Bottom) || Out.ExtentY > MaxMarkupExtent)
      RestAt = Rest.size();
  }
  Out.AnchorCount = S.AnchorCount;
  if (Out.ExtentY == 0)
    Out.ExtentY = S.GhHeight();
  RestoreCanvas();
  return Args.MeasureOnly ? false : Result;
}

// --- inline controls ----------------------------------------------------------------------

namespace zoghtmle {
namespace {

struct TControlTag {
  qsizetype Start = 0, End = 0; // the tag is Text.mid(Start, End - Start)
  String Type, ID, MaxLen, Prop, Height, Width, Value;
};

std::vector<TControlTag> ControlTags(const String& Text)
{
  std::vector<TControlTag> Tags;
  qsizetype From = 0;
  for (;;) {
    const qsizetype At = Text.indexOf(QStringLiteral("<CONTROL "), From, Qt::CaseInsensitive);
    if (At < 0)
      break;
    const qsizetype Gt = Text.indexOf(u'>', At);
    TControlTag T;
    T.Start = At;
    T.End = Gt < 0 ? Text.size() : Gt + 1;
    ParseControl(Text.mid(At + 8, T.End - At - 8), T.Type, T.ID, T.MaxLen, T.Prop, T.Height, T.Width, T.Value);
    Tags.push_back(T);
    From = T.End;
  }
  return Tags;
}

} // namespace
} // namespace zoghtmle

void ParseControl(const String& TagText, String& Type, String& ID, String& MaxLen, String& Prop, String& Height,
                  String& Width, String& Value)
{
  Type = AttrValue(TagText, QStringLiteral("TYPE=")).toUpper();
  Width = AttrValue(TagText, QStringLiteral("WIDTH="));
  Height = AttrValue(TagText, QStringLiteral("HEIGHT="));
  ID = AttrValue(TagText, QStringLiteral("ID="));
  Value = UnFixMarkup(AttrValue(TagText, QStringLiteral("VALUE=")), true);
  Prop = UnFixMarkup(AttrValue(TagText, QStringLiteral("PROP=")), true);
  MaxLen = AttrValue(TagText, QStringLiteral("MAXLEN="));
}

bool HasHTMLControl(const String& Text) { return Text.contains(QStringLiteral("<CONTROL"), Qt::CaseInsensitive); }

bool GetControlValue(const String& Text, const String& ID, String& Value)
{
  for (const TControlTag& T : ControlTags(Text))
    if (T.ID == ID) {
      Value = T.Value;
      return true;
    }
  return false;
}

String GetControlProp(const String& Text, const String& ID)
{
  for (const TControlTag& T : ControlTags(Text))
    if (T.ID == ID)
      return T.Prop;
  return String();
}

int32_t GetControlMaxLen(const String& Text, const String& ID)
{
  for (const TControlTag& T : ControlTags(Text))
    if (T.ID == ID)
      return IStrToInt(T.MaxLen);
  return 0;
}

bool SetControlValue(String& Text, const String& ID, const String& Value)
{
  for (const TControlTag& T : ControlTags(Text)) {
    if (T.ID != ID)
      continue;
    const String Tag = Text.mid(T.Start, T.End - T.Start);
    const QChar Q = u'"';
    String New = QStringLiteral("<CONTROL ID=") + Q + T.ID + Q + QStringLiteral(" VALUE=") + Q +
                 FixMarkup(Value, true) + Q + QStringLiteral(" WIDTH=") + Q + T.Width + Q + QStringLiteral(" TYPE=") +
                 Q + T.Type + Q;
    if (HasAttr(Tag, QStringLiteral("HEIGHT=")))
      New += QStringLiteral(" HEIGHT=") + Q + T.Height + Q;
    if (!T.Prop.isEmpty())
      New += QStringLiteral(" PROP=") + Q + FixMarkup(T.Prop, true) + Q;
    if (HasAttr(Tag, QStringLiteral("MAXLEN=")))
      New += QStringLiteral(" MAXLEN=") + Q + T.MaxLen + Q;
    New += u'>';
    Text = Text.left(T.Start) + New + Text.mid(T.End);
    return true;
  }
  return false;
}

String ClearRadioControls(const String& Text)
{
  String R = Text;
  for (const TControlTag& T : ControlTags(Text))
    if (T.Type == QStringLiteral("RADIO"))
      SetControlValue(R, T.ID, QStringLiteral("FALSE"));
  return R;
}

String GetNextControlID(const String& Text, const String& ID)
{
  bool Past = ID.isEmpty();
  for (const TControlTag& T : ControlTags(Text)) {
    if (!Past) {
      Past = T.ID == ID;
      continue;
    }
    if (T.Type != QStringLiteral("BUTTON") && T.Type != QStringLiteral("CHECK") && T.Type != QStringLiteral("RADIO"))
      return T.ID;
  }
  return String();
}
