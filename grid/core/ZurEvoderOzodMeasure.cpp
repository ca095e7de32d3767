// The size of a cell's content in the grid's canvas, as automatic sizing
// needs it: the text (line by line, or word-wrapped in the cell's width as
// the system's word-breaking text drawing lays it out) and the cell graphic
// of the kinds whose size does not depend on a picture.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/ZogHTMLE.h"

#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/TypInfo.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Breaks Text into the lines the word-breaking text drawing makes in Width
// pixels: at line breaks, then between words; a word wider than the width
// stands on a line of its own, which is then wider than Width.
std::vector<String> WrapLines(TCanvas* C, const String& Text, int32_t Width)
{
  std::vector<String> Lines;
  String Paragraphs = Text;
  Paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Paragraphs.replace(u'\r', u'\n');
  for (const QString& Paragraph : Paragraphs.split(u'\n')) {
    String Line;
    for (const QString& Word : Paragraph.split(u' ')) {
      const String Longer = Line.isEmpty() ? Word : Line + u' ' + Word;
      if (Line.isEmpty() || C->TextWidth(Longer) <= Width) {
        Line = Longer;
      } else {
        Lines.push_back(Line);
        Line = Word;
      }
    }
    Lines.push_back(Line);
  }
  return Lines;
}

} // namespace

int32_t TZurEvoderOzod::SettingOr(const char* Path, int32_t Default)
{
  TPersistent* Owner = this;
  const TPropInfo* P = FindPropPath(Owner, QString::fromLatin1(Path));
  return P ? static_cast<int32_t>(GetOrdProp(Owner, P)) : Default;
}

// The canvas font a cell is measured in: the fixed font in fixed cells,
// the grid's font elsewhere, then the cell's own attributes and the
// application's colour event, and the zoom.
void TZurEvoderOzod::PrepareMeasureFont(TCanvas* ACanvas, int32_t ACol, int32_t ARow, bool Fixed)
{
  ACanvas->Font()->Assign(Fixed ? FFixedFont.get() : Font());
  GetCellColor(ACol, ARow, TGridDrawState{}, ACanvas->Brush(), ACanvas->Font());
  if (FZoomFactor != 0) {
    const int32_t Size = ACanvas->Font()->Size() + FZoomFactor;
    ACanvas->Font()->SetSize(Size == 0 ? 1 : Size);
  }
}

int32_t TZurEvoderOzod::CellTextHeight(TCanvas* ACanvas, const String& Text) { return ACanvas->TextHeight(Text); }

TPoint TZurEvoderOzod::GetCellTextSize(int32_t ACol, int32_t ARow, bool ReserveButton, bool WordWrapMeasure)
{
  return GetCellTextSizeInt(DisplColIndex(ACol), ACol, ARow, ReserveButton, WordWrapMeasure, false);
}

TPoint TZurEvoderOzod::GetCellTextSizeInt(int32_t ACol, int32_t RCol, int32_t ARow, bool ReserveButton,
                                          bool WordWrapMeasure, bool Unbounded)
{
  TCanvas* C = Canvas();
  const bool FixedCell = ARow < FixedRows() || ACol < FixedCols();
  PrepareMeasureFont(C, RCol, ARow, FixedCell);
  // Any header may become a header of the current cell, drawn in the
  // active cell's font: a bold one is given room in every header.
  if (FixedCell && FActiveCellShow && (FActiveCellFont->Style() & FontStyleBit(fsBold)))
    C->Font()->SetStyle(C->Font()->Style() | FontStyleBit(fsBold));
  // The cell being typed into measures as typed, in whichever plain text
  // editor (they are all the inplace editor).
  TRurInplaceEdit* Editor = GetInplaceEditor();
  const bool Typing =
      EditMode && IsTextEditorKind(EditControl) && Editor && Editor->Visible() && ACol == Col() && ARow == Row();
  String Formatted = Typing ? Editor->Text() : GetFormattedCell(RCol, ARow);
  TTextType Kind = TextType(Formatted, FEnableHTML);
  if (Kind == ttFormula) {
    Formatted = CalcCell(RCol, ARow);
    Kind = TextType(Formatted, FEnableHTML);
  }
  // The room: the cell less the text offsets, less the buttons that take
  // their place in it.
  TRect R{0, 0, CellSize(ACol, ARow).X, CellSize(ACol, ARow).Y};
  R.Left += FXYOffset.X + 1;
  R.Top += FXYOffset.Y + 1;
  if (!FXYOffsetTopLeftOnly) {
    R.Right -= FXYOffset.X + 1;
    R.Bottom -= FXYOffset.Y;
  }
  if (ReserveButton)
    R.Right -= 17;
  TEditorType EditorKind = FDefaultEditor;
  GetCellEditor(RCol, ARow, EditorKind);
  const bool DropDownKind = EditorKind == edComboEdit || EditorKind == edComboList || EditorKind == edEditBtn ||
                            (EditorKind >= edTrackbarDropDown && EditorKind <= edRurGridDropDown);
  if (FControlLook->DropDownAlwaysVisible() && DropDownKind)
    R.Right -= 17;
  if (FControlLook->SpinButtonsAlwaysVisible() && (EditorKind == edSpinEdit || EditorKind == edFloatSpinEdit))
    R.Right -= 17;
  // Markup measures as the renderer lays it out, words wrapped unless
  // the cell cuts its text with an ellipsis.
  if (Kind == ttHTML) {
    R.Bottom = 65535;
    if (Unbounded)
      R.Right = 65535;
    THTMLDrawArgs A;
    A.PointX = A.PointY = 0;
    A.MeasureOnly = true;
    A.KeepColors = true;
    A.WrapWords = !FEnhTextSize;
    A.LinkColor = FURLColor;
    A.PictureCache = FPictureCache.get();
    A.Pictures = FPictureContainer;
    A.Images = GetCellImageList(RCol, ARow);
    THTMLDrawResult M;
    HTMLDrawEx(C, Formatted, R, A, M);
    return TPoint{M.ExtentX + 2, M.ExtentY + 2};
  }
  // Rich text's plain words are measured in the font it starts in.
  if (Kind == ttRTF && !(ComponentState() & csDesigning))
    RichTextFont(RCol, ARow, C->Font());
  // What the cell shows, as its drawing makes it.
  String Text = ShownCellText(RCol, ARow, Formatted);
  if (FURLShow && !FURLFull && IsURL(Text))
    StripURLProtocol(Text);
  int32_t Angle = 0;
  const bool Rotated = IsRotated(RCol, ARow, Angle);
  TPoint Size{0, 0};
  if (Text.isEmpty()) {
    Size = TPoint{0, 0};
  } else if (WordWrapMeasure) {
    // The editor's last empty line counts while it is typed into.
    if (Typing && Text.endsWith(u'\n'))
      Text += u'w';
    const int32_t LineHeight = CellTextHeight(C, QStringLiteral("gh"));
    const std::vector<String> Lines =
        Rotated ? std::vector<String>{Text} : WrapLines(C, Text, Unbounded ? 65535 : R.Width());
    int32_t Widest = 0;
    for (const String& L : Lines)
      Widest = std::max(Widest, C->TextWidth(L));
    Size = TPoint{Widest, static_cast<int32_t>(Lines.size()) * LineHeight};
  } else {
    const int32_t LineHeight = CellTextHeight(C, QStringLiteral("gh"));
    String Rest = Text;
    int32_t Widest = 0, Count = 0;
    do {
      String Line = GetNextLine(Rest, FMultilinecells);
      if (FURLShow && !FURLFull && IsURL(Line))
        StripURLProtocol(Line);
      Widest = std::max(Widest, C->TextWidth(Line));
      ++Count;
    } while (!Rest.isEmpty());
    Size = TPoint{Widest, Count * LineHeight};
  }
  if (Rotated && !Text.isEmpty()) {
    // The box the turned text needs, as wide and high as its corners reach.
    const double A = Angle * M_PI / 180;
    const auto Product = [](double X) { return std::abs(static_cast<int32_t>(X)); };
    const int32_t W = Size.X, H = Size.Y;
    Size = TPoint{std::abs(Product(H * std::sin(A)) - Product(W * std::cos(A))) + 12,
                  std::abs(Product(H * std::cos(A)) - Product(W * std::sin(A))) + 12};
  }
  if (Kind == ttRTF) {
    // Rich text needs at least what its own layout asks for.
    const TPoint Rich = RichTextExtent(RCol, ARow, R.Width());
    Size = TPoint{std::max(Size.X, Rich.X), std::max(Size.Y, Rich.Y + 4)};
  }
  return Size;
}
