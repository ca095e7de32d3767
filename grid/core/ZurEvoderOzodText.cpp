// The text of a cell: its formatted display text, the search highlight,
// room for the graphic and the sort indicator, alignment, word wrap,
// multi-line cells, links and the sort indicator itself.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/zogxlsfmt.h"

#include <QVariant>

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/BackGround.h"
#include "grid/core/CellKinds.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ImgList.h"
#include "platform/Graphics.h"
#include "platform/MapMode.h"
#include "platform/Region.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"
#include "grid/edit/RurRichEdit.h"
#include <QTextDocument>

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor SortLight = clWhite;
constexpr TColor SortShade = 0x00808080;

// Markup is shown as its plain text until the mini-HTML renderer draws it:
// the tags go, the character entities the grid writes become characters.
String PlainOfHTML(const String& S)
{
  String R;
  R.reserve(S.length());
  bool InTag = false;
  for (qsizetype I = 0; I < S.length(); ++I) {
    const QChar C = S[I];
    if (InTag) {
      InTag = C != u'>';
      continue;
    }
    if (C == u'<') {
      // A line break tag keeps its line.
      if (S.mid(I, 4).compare(QStringLiteral("<br>"), Qt::CaseInsensitive) == 0)
        R += QStringLiteral("\r\n");
      InTag = true;
      continue;
    }
    R += C;
  }
  R.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  R.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  R.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
  R.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return R;
}

// Rich text as its plain text: a rich-text document is read by the rich
// editor's reader, which knows the header groups (fonts, colours) from the
// formatted ones whose words are the text; other text in braces keeps the
// words of its outer group.
String PlainOfRTF(const String& S)
{
  if (S.startsWith(QStringLiteral("{\\rtf"))) {
    QTextDocument Doc;
    RtfToRichText(S, Doc);
    String Plain = Doc.toPlainText();
    Plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Plain.trimmed();
  }
  String R;
  int32_t Depth = 0;
  for (qsizetype I = 0; I < S.length(); ++I) {
    const QChar C = S[I];
    if (C == u'{') {
      ++Depth;
    } else if (C == u'}') {
      --Depth;
    } else if (C == u'\\') {
      qsizetype J = I + 1;
      if (J < S.length() && (S[J] == u'\\' || S[J] == u'{' || S[J] == u'}')) {
        R += S[J];
        I = J;
        continue;
      }
      String Word;
      while (J < S.length() && S[J].isLetter())
        Word += S[J++];
      while (J < S.length() && (S[J].isDigit() || S[J] == u'-'))
        ++J;
      if (J < S.length() && S[J] == u' ')
        ++J;
      if (Word == u"par" || Word == u"line")
        R += QStringLiteral("\r\n");
      I = J - 1;
    } else if (Depth <= 1 && C != u'\r' && C != u'\n') {
      R += C;
    }
  }
  return R.trimmed();
}

// The text as the cell shows it, whatever its kind.
String ShownText(const String& Text, bool EnableHTML)
{
  switch (TextType(Text, EnableHTML)) {
  case ttHTML:
    return PlainOfHTML(Text);
  case ttRTF:
    return PlainOfRTF(Text);
  case ttUnicode:
    return DecodeWideStr(Text);
  default:
    return Text;
  }
}

} // namespace

// ---------------------------------------------------------------- display text

String TZurEvoderOzod::ShownCellText(int32_t ACol, int32_t ARow, const String& Formatted)
{
  String Text = ShownText(Formatted, FEnableHTML);
  bool IsPassword = false;
  GetCellPassword(ACol, ARow, IsPassword);
  if (IsPassword)
    StringToPassword(Text, FPasswordChar);
  return Text;
}

String TZurEvoderOzod::PlainRichText(const String& Text) { return PlainOfRTF(Text); }

String TZurEvoderOzod::GetStrippedCell(int32_t ACol, int32_t ARow)
{
  const String Text = GetCellEx(ACol, ARow);
  return Text.contains(QStringLiteral("{\\")) ? PlainOfRTF(Text) : HTMLStrip(Text);
}

String TZurEvoderOzod::ShownCellText(int32_t ACol, int32_t ARow)
{
  return ShownCellText(ACol, ARow, GetFormattedCell(ACol, ARow));
}

String TZurEvoderOzod::GetFormattedCell(int32_t ACol, int32_t ARow)
{
  const String Text = ExportCell(ACol, ARow);
  if (!OnGetFloatFormat)
    return Text;
  const TAutoType T = IsType(Trim(Text));
  if (T != atNumeric && T != atFloat && T != atScientific)
    return Text;
  bool IsFloat = true;
  String Fmt = FFloatFormat;
  OnGetFloatFormat(this, ACol, ARow, IsFloat, Fmt);
  if (!IsFloat || Fmt.isEmpty())
    return Text;
  double V = 0;
  if (!CellFloat(ACol, ARow, V))
    return Text;
  if (FormatType() == ftExcel)
    return XlsFormat(V, Fmt);
  // An integer format takes only an integer, and a format that does not
  // fit its value leaves the text as it is.
  try {
    if (!Fmt.contains(u'd') && !Fmt.contains(u'x'))
      return Format(Fmt, {V});
    int64_t I = 0;
    if (!TryStrToInt64(Trim(Text), I))
      return Text;
    return Format(Fmt, {I});
  } catch (const std::exception&) {
    return Text;
  }
}

// ---------------------------------------------------------------- sort indicator

void TZurEvoderOzod::DrawSortIndicator(TCanvas* Canvas, int32_t RCol, int32_t X, int32_t Y)
{
  const TSortSettings* S = FSortSettings.get();
  // Laid out right to left the indicator is drawn the right way round, at
  // the other side of the turned place, past its glyph when it has one.
  if (CanvasMirrored(Canvas)) {
    const bool IndexGlyphs = !S->IndexUpGlyph()->Empty() && !S->IndexDownGlyph()->Empty();
    const bool DirectionGlyphs = !S->UpGlyph()->Empty() && !S->DownGlyph()->Empty();
    const TBitmap* Glyph =
        S->IndexShow() ? (IndexGlyphs ? S->IndexUpGlyph() : nullptr) : (DirectionGlyphs ? S->UpGlyph() : nullptr);
    const int32_t Turned = Canvas->DeviceWidth() - X - 4 - (Glyph ? Glyph->Width() + 7 : 7);
    SetCanvasMirrored(Canvas, false);
    const auto Back = qScopeGuard([Canvas] { SetCanvasMirrored(Canvas, true); });
    DrawSortIndicator(Canvas, RCol, Turned, Y);
    return;
  }
  auto Line = [Canvas](TColor C, int32_t X2, int32_t Y2) {
    Canvas->Pen()->SetColor(C);
    Canvas->LineTo(X2, Y2);
  };
  Canvas->Pen()->SetWidth(1);
  if (S->IndexShow()) {
    const int32_t I = FSortIndexes->FindIndex(RCol);
    if (I < 0)
      return;
    Canvas->Brush()->SetColor(S->IndexColor());
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetColor(S->IndexColor());
    const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
    Canvas->Font()->SetColor(clBlack);
    Canvas->Font()->SetSize(6);
    const bool Descending = !FSortIndexes->SortDirections(I);
    const bool Glyphs = !S->IndexUpGlyph()->Empty() && !S->IndexDownGlyph()->Empty();
    // The index glyphs show the header through, as the direction glyphs do.
    TBitmap Glyph;
    if (Glyphs) {
      Glyph.Assign(Descending ? S->IndexUpGlyph() : S->IndexDownGlyph());
      Glyph.SetTransparent(true);
    }
    if (Descending) {
      if (Glyphs)
        Canvas->Draw(X - 7, Y - 7, &Glyph);
      else
        Canvas->Polygon(std::array<TPoint, 3>{TPoint{X - 7, Y - 5}, TPoint{X + 7, Y - 5}, TPoint{X, Y + 8}});
      Canvas->TextOut(X - 2, Y - 4, IntToStr(I + 1));
    } else {
      if (Glyphs)
        Canvas->Draw(X - 7, Y - 7, &Glyph);
      else
        Canvas->Polygon(std::array<TPoint, 3>{TPoint{X - 6, Y + 8}, TPoint{X + 6, Y + 8}, TPoint{X, Y - 4}});
      Canvas->TextOut(X - 2, Y - 2, IntToStr(I + 1));
    }
    Canvas->SetBkMode(Mode);
    return;
  }
  if (S->UpGlyph()->Empty() || S->DownGlyph()->Empty()) {
    if (S->Direction() == sdDescending) {
      Canvas->MoveTo(X + 4, Y - 4);
      Line(SortLight, X, Y + 4);
      Line(SortShade, X - 4, Y - 4);
      Line(SortShade, X + 4, Y - 4);
    } else {
      Canvas->MoveTo(X - 4, Y + 4);
      Line(SortLight, X + 4, Y + 4);
      Line(SortLight, X, Y - 4);
      Line(SortShade, X - 4, Y + 4);
    }
    Canvas->Pen()->SetColor(clBlack);
    return;
  }
  TBitmap Glyph;
  Glyph.Assign(S->Direction() == sdDescending ? S->DownGlyph() : S->UpGlyph());
  Glyph.SetTransparent(true);
  Canvas->Draw(X - 4, Y - 4, &Glyph);
  Canvas->SetBkColor(FixedColor());
}

// ---------------------------------------------------------------- selection rectangle

void TZurEvoderOzod::DrawSelectionRectangle(TCanvas* Canvas, int32_t ACol, int32_t RCol, int32_t ARow, const TRect& R)
{
  const TGridRect S = Selection();
  const int32_t SL = std::min(S.Left, S.Right), SR = std::max(S.Left, S.Right);
  const int32_t ST = std::min(S.Top, S.Bottom), SB = std::max(S.Top, S.Bottom);
  // A merged cell stands where its base cell stands, as wide as its span.
  int32_t C = ACol, Rw = ARow;
  TPoint Span{0, 0};
  if (IsMergedCell(RCol, ARow)) {
    const TPoint Base = BaseCell(RCol, ARow);
    C = DisplColIndex(Base.X);
    Rw = Base.Y;
    Span = CellSpan(Base.X, Base.Y);
  }
  if (C < SL || C > SR || Rw < ST || Rw > SB)
    return;
  const bool AtLeft = C == SL, AtRight = C + Span.X >= SR, AtTop = Rw == ST, AtBottom = Rw + Span.Y >= SB;
  const bool Lines = Options() & (GridOptionBit(goHorzLine) | GridOptionBit(goVertLine));
  const int32_t W = Lines ? 1 : 0, LW = GridLineWidth();
  TPen* P = Canvas->Pen();
  P->SetColor(FSelectionRectangleColor);
  P->SetWidth(Lines ? 2 : 1);
  auto Line = [Canvas](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
  };
  const int32_t From = R.Left - LW - (AtLeft ? 0 : 1), To = AtRight ? R.Right - 1 : R.Right;
  if (AtLeft)
    Line(R.Left + W - LW, R.Bottom, R.Left + W - LW, R.Top - LW);
  if (AtRight)
    Line(R.Right - 1, R.Bottom, R.Right - 1, R.Top - LW);
  if (AtTop)
    Line(From, R.Top + W - LW, To, R.Top + W - LW);
  if (AtBottom)
    Line(From, R.Bottom + W - 1, To, R.Bottom + W - 1);
  if (FSelectionResizer && AtRight && AtBottom) {
    const auto Side = static_cast<int32_t>(std::lround(4 * FDPIScale));
    const TColor Saved = Canvas->Brush()->Color();
    Canvas->Brush()->SetColor(FSelectionRectangleColor);
    Canvas->FillRect(TRect{R.Right - Side, R.Bottom - Side, R.Right, R.Bottom});
    Canvas->Brush()->SetColor(Saved);
  }
  P->SetWidth(1);
}

// ---------------------------------------------------------------- the text

void TZurEvoderOzod::SetSearchPanelState(const String& Text, bool HighlightDown, bool MatchCase)
{
  FSearchText = Text;
  FSearchHighlightDown = HighlightDown;
  FSearchMatchCase = MatchCase;
  Invalidate();
}

int32_t TZurEvoderOzod::DrawCellText(TCanvas* Canvas, int32_t ACol, int32_t RCol, int32_t ARow, TRect R,
                                     TGridDrawState AState, TColor UnselBrush, TColor UnselFont, TCellGraphic* Graphic,
                                     int32_t GraphicWidth, int32_t GraphicHeight, bool ShowText, TCellHAlign GHAlign,
                                     TCellVAlign GVAlign, TAlignment HAlign, TVAlignment VAlign, bool WordWrap,
                                     bool FilterButton, int32_t ScrollPos)
{
  const int32_t FC = TBaseGrid::FixedCols(), FR = TBaseGrid::FixedRows();
  const bool Fixed = ACol < FC || ARow < FR;
  const bool CanShow = CanShowSelection();
  const TMouseActions* MA = FMouseActions.get();

  // Selected cells in the selection's colours; with row selection the
  // row's selection decides (under disjunct row selection its own mark).
  TColor LinkColor = FURLColor;
  const int32_t SelRow = MA->DisjunctRowSelect() && MA->RowSelectPersistent() ? RemapRowInv(ARow) : ARow;
  const bool InSelectedRow = (Options() & GridOptionBit(goRowSelect)) && ACol >= FC &&
                             ACol < ColCount() - FFixedRightCols && RowSelect(SelRow);
  const bool Selected = (AState & GridDrawBit(gdSelected)) || InSelectedRow;
  if (Selected && !Fixed) {
    if (CanShow) {
      if (FSelectionColor != clNone)
        Canvas->Brush()->SetColor(FSelectionColor);
      if (FSelectionTextColor != clNone && Enabled() && FUseSelectionTextColor) {
        Canvas->Font()->SetColor(FSelectionTextColor);
        LinkColor = FSelectionTextColor;
      }
    } else if (!Focused() || HasCheckBox(RCol, ARow)) {
      Canvas->Brush()->SetColor(UnselBrush);
      Canvas->Font()->SetColor(UnselFont);
    }
  }

  String Text = GetFormattedCell(RCol, ARow);
  bool Password = false;
  GetCellPassword(RCol, ARow, Password);
  // Search hits: the renderer marks them through its highlight tag, which
  // makes any text markup (so without the renderer there is nothing to
  // mark them with). A password is not shown, so neither are its hits.
  const bool Highlight = FEnableHTML && FSearchFooter->Visible() &&
                         (FSearchHighlightDown || FSearchFooter->AlwaysHighLight()) && !FSearchText.isEmpty();
  const bool SearchedColumn = FSearchFooter->SearchColumn() == -1
                                  ? RCol >= FC && RCol < ColCount() + FNumHidden - FFixedRightCols
                                  : RCol == FSearchFooter->SearchColumn();
  if (Highlight && SearchedColumn && ARow >= FR && ARow < RowCount() - FFixedFooters && !Password)
    Text = HiLight(Text, FSearchText, QStringLiteral("hi"), FSearchMatchCase, FSearchFooter->HighLight() == hFullCell);
  // A formula shows what it calculates.
  if (TextType(Text, FEnableHTML) == ttFormula)
    Text = CalcCell(RCol, ARow);
  const bool IsHTML = TextType(Text, FEnableHTML) == ttHTML;
  // Rich text is drawn as such, unless the cell hides it as a password.
  const bool IsRTF = TextType(Text, FEnableHTML) == ttRTF && !Password;
  const String Markup = Text;
  Text = ShownCellText(RCol, ARow, Text);

  if (Fixed) {
    R.Left += GridLineWidth();
    R.Top += GridLineWidth();
  }
  // A cell with its own scroll bar shows its text from the scroll position
  // on, kept inside the cell.
  const TRect Cell = R;
  TRegion OldClip;
  const bool HadClip = ScrollPos > 0 && Canvas->GetClipRgn(OldClip);
  if (ScrollPos > 0) {
    const TRegion Clip = TRegion::FromRect(Cell);
    Canvas->ExtSelectClipRgn(&Clip, RGN_AND);
    R.Top -= ScrollPos;
  }
  const auto Unclip = qScopeGuard([&] {
    if (ScrollPos > 0)
      Canvas->SelectClipRgn(HadClip ? &OldClip : nullptr);
  });

  // Cells of rows or columns outside a disjunct selection lose the
  // selection's colours the framework's selection gave them.
  if (!Fixed && !FMouseDown &&
      ((MA->DisjunctRowSelect() && !RowSelected(SelRow)) || (MA->DisjunctColSelect() && !ColSelected(ACol)))) {
    LinkColor = FURLColor;
    Canvas->Brush()->SetColor(Color());
    Canvas->Font()->SetColor(Font()->Color());
    if (FZoomFactor != 0)
      Canvas->Font()->SetSize(Canvas->Font()->Size() - FZoomFactor);
    GetCellColor(RCol, ARow, AState, Canvas->Brush(), Canvas->Font());
    if (FZoomFactor != 0) {
      const int32_t Size = Canvas->Font()->Size() + FZoomFactor;
      Canvas->Font()->SetSize(Size == 0 ? 1 : Size);
    }
  }

  // The grid-wide gradient background: the part of it that lies under the
  // cell.
  const TBackGroundDisplay Display = FBackGround->Display();
  const TBackGroundCells Cells = FBackGround->Cells();
  const bool BackCell = Fixed ? Cells == bcFixed || Cells == bcAll : Cells == bcNormal || Cells == bcAll;
  const bool OwnColour = HasCellProperties(RCol, ARow) && GetCellProperties(RCol, ARow)->BrushColor() != clNone;
  const bool ControlCell = Graphic && CellKindOf(Graphic->CellType()).ControlCell;
  const bool SelectedLook =
      CanShow && ((AState & GridDrawBit(gdSelected)) ||
                  ((AState & GridDrawBit(gdFocused)) && (Options() & GridOptionBit(goDrawFocusSelected))));

  // Wallpaper in the cells the background reaches, under the text.
  const TBitmap* Wallpaper = FBackGround->Bitmap();
  if (Wallpaper && !Wallpaper->Empty() && Colors(RCol, ARow) == clNone && BackCell && !(Selected && CanShow) &&
      (Display == bdFixed || Display == bdTile)) {
    const TRect A{Cell.Left - GridLineWidth() + 1, Cell.Top - GridLineWidth() + 1, Cell.Right, Cell.Bottom};
    if (Display == bdFixed) {
      DrawWallPaperFixed(A);
    } else {
      // The tiles run on from the first cell the background covers.
      TPoint Phase{0, 0};
      for (int32_t C = Cells == bcNormal ? FC : 0; C < ACol; ++C)
        Phase.X += ColWidths(C);
      for (int32_t Rw = Cells == bcNormal ? FR : 0; Rw < ARow; ++Rw)
        Phase.Y += RowHeights(Rw);
      DrawWallPaperTile(A, Phase);
    }
  }
  if ((Display == bdGradientHorz || Display == bdGradientVert) && (!OwnColour || ControlCell) && BackCell &&
      !SelectedLook) {
    const bool Horz = Display == bdGradientHorz;
    TRect A{R.Left - 1, R.Top - GridLineWidth(), R.Right, R.Bottom + GridLineWidth() - 1};
    const int32_t Extent = Horz ? Width() : Height();
    const TColor From = GradientAt(FBackGround->Color(), FBackGround->ColorTo(), 0, Extent, Horz ? A.Left : A.Top);
    const TColor To = GradientAt(FBackGround->Color(), FBackGround->ColorTo(), 0, Extent, Horz ? A.Right : A.Bottom);
    Canvas->Brush()->SetColor(To);
    Canvas->Pen()->SetColor(To);
    if (!(Options() & GridOptionBit(goHorzLine)))
      ++A.Bottom;
    RurDropDown::DrawGradient(Canvas, From, To, 128, A, Horz);
  }

  if (FSelectionRectangle && !Fixed)
    DrawSelectionRectangle(Canvas, ACol, RCol, ARow, Cell);

  // Room for the sort indicator in a merged header.
  const TSortSettings* S = FSortSettings.get();
  // A column of the sort index list keeps the indicator's room; only the
  // first of the list, or each with IndexShow, shows an indicator there.
  const int32_t SortIndex = FSortIndexes->FindIndex(RCol);
  const bool SortHere =
      ShouldDrawSortIndicator(ACol, ARow) && (S->Column() == RCol || SortIndex >= 0) && (ACol >= FC || S->FixedCols());
  const bool SortShown = SortHere && (SortIndex < 1 || S->IndexShow());
  if (S->Show() && S->Column() == RCol && IsMergedCell(RCol, ARow) &&
      (ARow == S->Row() || (ARow <= S->Row() && S->Row() <= ARow + CellSpan(RCol, ARow).Y)))
    R.Right -= 12;

  if (!ShowText)
    return 0;

  // Margins and room for the graphic.
  R.Left += FXYOffset.X;
  R.Top += FXYOffset.Y;
  if (!FXYOffsetTopLeftOnly)
    R.Right -= FXYOffset.X;
  int32_t Reserved = 0;
  if (Graphic) {
    if (GHAlign == haLeft)
      Reserved = GraphicWidth;
    if (GHAlign == haBeforeText) {
      R.Left += GraphicWidth;
      if (HAlign == taLeftJustify)
        Reserved = GraphicWidth;
    }
    if (GHAlign == haAfterText)
      R.Right -= GraphicWidth;
    if (GVAlign == vaAboveText)
      R.Top += GraphicHeight;
    if (GVAlign == vaUnderText)
      R.Bottom -= GraphicHeight;
  }
  if (RCol == 0 && HasNodes() && !IsNode(ARow))
    R.Left += NodeIndent(ARow);

  // A cell of the filter row names its filter type while it is empty.
  String Placeholder;
  if (HasFilterEdit(RCol, ARow)) {
    const int32_t Type = FFilter->HasFilterType(RCol);
    FFltrList->Draw(Canvas, R.Left, R.Top, Type);
    R.Left += 18;
    Reserved += 18;
    if (Type < FFilterEdit->TypeNames()->Count())
      Placeholder = FFilterEdit->TypeNames()->Strings(Type);
  }

  // Centred text of a sorted header stands beside its indicator.
  if (SortHere && HAlign == taCenter && S->Row() == ARow && S->Show())
    R.Left += 10;

  // Where the sort indicator stands in the height of the cell.
  auto SortY = [VAlign](const TRect& C) {
    return VAlign == vtaTop ? C.Top + 8 : VAlign == vtaCenter ? C.Top + C.Height() / 2 : C.Bottom - 8;
  };
  if (IsHTML) {
    TRect H = R;
    if (FilterButton)
      H.Right -= 18;
    H.Left -= 1;
    if (SortHere)
      H.Right -= 10;
    THTMLDrawArgs A;
    A.Images = GetCellImageList(RCol, ARow);
    A.PointX = H.Left;
    A.PointY = H.Top;
    // The link under the mouse, where URLUnderlineOnHover underlines it.
    const TPoint Hovered = HoverLinkCell();
    A.HoverAnchorIndex = Hovered.X == ACol && Hovered.Y == ARow ? HoverLink() : -1;
    A.BlinkVisible = FGridBlink;
    A.UnderlineOnHover = FURLUnderlineOnHover;
    A.WrapWords = !FEnhTextSize;
    A.ScaleFactor = 0;
    A.LinkColor = LinkColor;
    A.PictureCache = FPictureCache.get();
    A.Pictures = FPictureContainer;
    // An inline button held down by the mouse is drawn pressed.
    A.ControlPressed = FCtrlDown && FCtrlXY.X == RCol && FCtrlXY.Y == ARow;
    A.PressedControlID = FCtrlDownId;
    A.BiDi = FBiDiMode;
    THTMLDrawResult Drawn;
    DrawUnmirrored(Canvas, H, [&](const TRect& Shown) {
      A.PointX = Shown.Left;
      HTMLDrawEx(Canvas, Markup, Shown, A, Drawn);
    });
    if (SortShown)
      DrawSortIndicator(Canvas, RCol, H.Right + 2, SortY(H));
    return Drawn.ExtentX + 2;
  }

  if (IsRTF) {
    const TColor Font = Canvas->Font()->Color();
    Canvas->Pen()->SetColor(Canvas->Brush()->Color());
    if (!((AState & GridDrawBit(gdSelected)) && !Focused() && FSelectionColor == clNone))
      Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    Canvas->Brush()->SetStyle(bsClear);
    DrawUnmirrored(Canvas, R, [&](const TRect& Shown) { RTFPaint(RCol, ARow, Canvas, Shown); });
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Font()->SetColor(Font);
    return 0;
  }

  const bool URL = FURLShow && IsURL(Text);
  if (URL) {
    if (!FURLFull)
      StripURLProtocol(Text);
    Canvas->Font()->SetStyle(Canvas->Font()->Style() | FontStyleBit(fsUnderline));
    Canvas->Font()->SetColor(LinkColor);
  }

  uint32_t Flags = DT_EDITCONTROL;
  const int32_t Lines = LinesInText(Text, FMultilinecells);
  if (Lines == 1 && !WordWrap) {
    String Rest = Text;
    Text = GetNextLine(Rest, false);
    Flags = FEnhTextSize ? DT_SINGLELINE | DT_END_ELLIPSIS : DT_SINGLELINE;
  }
  if (WordWrap && !FMultilinecells && FEnhTextSize)
    Flags |= DT_END_ELLIPSIS;
  const uint32_t HFlag = HAlign == taRightJustify ? DT_RIGHT : HAlign == taCenter ? DT_CENTER : DT_LEFT;
  const uint32_t VFlag = VAlign == vtaCenter ? DT_VCENTER : VAlign == vtaBottom ? DT_BOTTOM : DT_TOP;
  FVAlign = VFlag;
  Flags |= DT_EXPANDTABS | DT_NOPREFIX | HFlag | VFlag;
  Flags |= WordWrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;
  Flags = DrawTextBidimodeFlags(Flags, FBiDiMode);

  const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
  if (FilterButton)
    R.Right -= 16;
  const auto Restore = qScopeGuard([&] {
    Canvas->SetBkMode(Mode);
    if (URL)
      Canvas->Font()->SetStyle(Canvas->Font()->Style() & ~FontStyleBit(fsUnderline));
  });

  int32_t TextWidth = 0;
  if (Graphic && !Text.isEmpty()) {
    TRect M = R;
    Canvas->DrawText(Text, M, Flags | DT_CALCRECT);
    TextWidth = M.Width() + 2;
  }

  // Texts keep their own orientation in a grid laid out right to left.
  DrawUnmirrored(Canvas, R, [&](TRect Box) {
    if (FMultilinecells && Lines > 1) {
      TRect Probe = Box;
      const int32_t LineH = Canvas->DrawText(QStringLiteral("gh"), Probe, DT_CALCRECT | DT_SINGLELINE);
      TRect L = Box;
      if (VAlign == vtaCenter)
        L.Top += (Box.Height() - LineH * Lines) / 2;
      else if (VAlign == vtaBottom)
        L.Top = Box.Bottom - LineH * Lines;
      String Rest = Text;
      const uint32_t LineFlags = Flags & ~(DT_VCENTER | DT_BOTTOM);
      for (int32_t I = 0; I < Lines; ++I) {
        const String Line = GetNextLine(Rest, true);
        L.Top += Canvas->DrawText(Line, L, LineFlags);
      }
    } else {
      String Shown = Text.left(WordWrap ? Text.length() : 4096);
      if ((Canvas->Font()->Style() & FontStyleBit(fsItalic)) && HAlign == taRightJustify)
        Shown += u' ';
      if ((Flags & DT_END_ELLIPSIS) && HAlign == taLeftJustify && !Shown.trimmed().isEmpty() &&
          Canvas->TextWidth(Shown) > Box.Width())
        Shown += QStringLiteral("     ");
      if (!Placeholder.isEmpty() && Shown.isEmpty()) {
        const TFontStyles Style = Canvas->Font()->Style();
        const TColor Colour = Canvas->Font()->Color();
        Canvas->Font()->SetStyle(FontStyleBit(fsItalic));
        Canvas->Font()->SetColor(0x00808080);
        Canvas->DrawText(Placeholder, Box, Flags);
        Canvas->Font()->SetStyle(Style);
        Canvas->Font()->SetColor(Colour);
      } else {
        if (!Placeholder.isEmpty())
          Canvas->Font()->SetStyle(0);
        Canvas->DrawText(Shown, Box, Flags);
      }
    }

    // A marked stretch of the text, underlined as erroneous.
    if (Graphic && (Graphic->CellType() == ctEmpty || Graphic->CellType() == ctValue) && Graphic->CellErrLen() > 0)
      DrawErrorLines(this, Canvas, Text, Box, Canvas->TextHeight(QStringLiteral("gh")), Graphic->CellErrFrom(),
                     Graphic->CellErrLen());
  });

  // The sort indicator beside the text.
  if (SortShown) {
    TRect C = Cell;
    if (FilterButton)
      C.Right -= 16;
    const int32_t T = std::max(0, std::min(C.Width() - Reserved - 16, Canvas->TextWidth(Text)));
    const int32_t X = HAlign == taLeftJustify    ? C.Left + T + Reserved + 10
                      : HAlign == taRightJustify ? C.Right - T - 10
                                                 : C.Left + 8;
    DrawSortIndicator(Canvas, RCol, X, SortY(C));
  }
  return TextWidth;
}
