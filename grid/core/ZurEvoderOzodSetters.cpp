// The writing side of the per-cell attributes: array properties over the
// cells' records, whole rows and rectangles, the header lists, search
// highlights and error marks in the text, cell checking, test fills,
// swapping cells, repainting and hyperlinks. Cell-store coordinates unless
// said otherwise.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/ControlList.h"
#include "grid/base/ZurEvoderOzodCheck.h"
#include "grid/base/rurutil.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Framework MulDiv: rounded, halves away from zero.
int32_t MulDivRound(int32_t A, int32_t B, int32_t C)
{
  // The product is taken in double, so two large factors cannot overflow int32_t before the
  // division. 13 * 72 / 96 is 9.75 and gives 10. C must not be zero.
  return static_cast<int32_t>(std::lround(static_cast<double>(A) * B / C));
}

} // namespace

// ---------------------------------------------------------------- array properties

#define FX_RECORD_READ(Type, Name, Field, Default)                                                                     \
  Type TZurEvoderOzod::Name(int32_t ACol, int32_t ARow) const                                                          \
  {                                                                                                                    \
    return HasCellProperties(ACol, ARow) ? const_cast<TZurEvoderOzod*>(this)->GetCellProperties(ACol, ARow)->Field()   \
                                         : Default;                                                                    \
  }
// Each read asks HasCellProperties first, because GetCellProperties makes a record where there is
// none. Asking about an untouched cell therefore costs no memory and answers with the default
// given here.
FX_RECORD_READ(TColor, Colors, BrushColor, clNone)
FX_RECORD_READ(TColor, ColorsTo, BrushColorTo, clNone)
FX_RECORD_READ(TCellGradientDirection, Gradients, GradientDirection, GradientVertical)
FX_RECORD_READ(TColor, FontColors, FontColor, clNone)
FX_RECORD_READ(TFontStyles, FontStyles, FontStyle, 0)
FX_RECORD_READ(TAlignment, Alignments, Alignment, taLeftJustify)
FX_RECORD_READ(bool, ReadOnly, ReadOnly, false)
FX_RECORD_READ(TControl*, CellControls, Control, nullptr)
#undef FX_RECORD_READ

String TZurEvoderOzod::FontNames(int32_t ACol, int32_t ARow) const
{
  // A cell without a record shows the grid's own font, so the fallback is the current font name
  // and not a constant.
  return HasCellProperties(ACol, ARow) ? const_cast<TZurEvoderOzod*>(this)->GetCellProperties(ACol, ARow)->FontName()
                                       : const_cast<TZurEvoderOzod*>(this)->Font()->Name();
}

// A write repaints the cell unless updates are held (BeginUpdate).
#define FX_RECORD_WRITE(Type, Name, Setter, UpdateAware)                                                               \
  void TZurEvoderOzod::Name(int32_t ACol, int32_t ARow, Type Value)                                                    \
  {                                                                                                                    \
    GetCellProperties(ACol, ARow)->Setter(Value);                                                                      \
    if (!(UpdateAware) || FUpdateCount == 0)                                                                           \
      RepaintCell(DisplColIndex(ACol), ARow);                                                                          \
  }
// The last argument picks the repaint rule: true stays quiet while FUpdateCount is above zero,
// false repaints at once even then. ACol is a cell-store column, which is why it is turned into a
// displayed one for RepaintCell. Writing makes the record if the cell has none.
FX_RECORD_WRITE(TColor, SetColors, SetBrushColor, true)
FX_RECORD_WRITE(TColor, SetColorsTo, SetBrushColorTo, false)
FX_RECORD_WRITE(TCellGradientDirection, SetGradients, SetGradientDirection, false)
FX_RECORD_WRITE(TColor, SetFontColors, SetFontColor, true)
FX_RECORD_WRITE(TFontStyles, SetFontStyles, SetFontStyle, true)
FX_RECORD_WRITE(const String&, SetFontNames, SetFontName, true)
FX_RECORD_WRITE(TAlignment, SetAlignments, SetAlignment, true)
FX_RECORD_WRITE(bool, SetReadOnly, SetReadOnly, true)
FX_RECORD_WRITE(bool, SetWordWraps, SetWordWrap, true)
#undef FX_RECORD_WRITE

// Points through the canvas' pixels per inch (96 without a window).
int32_t TZurEvoderOzod::FontSizes(int32_t ACol, int32_t ARow)
{
  // What the record calls a font size is a font height, negative for a character height in pixels.
  // It is negated before the conversion: -16 at 96 pixels per inch gives 16 * 72 / 96 = 12 points.
  const int32_t Height = HasCellProperties(ACol, ARow) ? GetCellProperties(ACol, ARow)->FontSize() : Font()->Height();
  // A scale of 1.25 makes this 120. Reading and writing must use the same figure, or a size would
  // not come back as it was set.
  const int32_t PPI = HandleAllocated() ? static_cast<int32_t>(std::lround(96 * FDPIScale)) : 96;
  return MulDivRound(-Height, 72, PPI);
}

void TZurEvoderOzod::SetFontSizes(int32_t ACol, int32_t ARow, int32_t Value)
{
  const int32_t PPI = HandleAllocated() ? static_cast<int32_t>(std::lround(96 * FDPIScale)) : 96;
  // The reverse of FontSizes: 12 points at 120 pixels per inch become 12 * 120 / 72 = 20, stored
  // as -20, and reading it back gives 20 * 72 / 120 = 12.
  GetCellProperties(ACol, ARow)->SetFontSize(-MulDivRound(Value, PPI, 72));
  if (FUpdateCount == 0)
    RepaintCell(DisplColIndex(ACol), ARow);
}

// The only read that makes a record.
bool TZurEvoderOzod::WordWraps(int32_t ACol, int32_t ARow) { return GetCellProperties(ACol, ARow)->WordWrap(); }

void TZurEvoderOzod::SetFonts(int32_t ACol, int32_t ARow, TFont* Value)
{
  // Null leaves the cell's font as it is; it does not reset it.
  if (!Value)
    return;
  TCellProperties* CP = GetCellProperties(ACol, ARow);
  CP->SetFontName(Value->Name());
  // The height goes in unconverted, since the record keeps heights and not points. SetFontSizes
  // would be wrong here, as it expects points.
  CP->SetFontSize(Value->Height());
  CP->SetFontStyle(Value->Style());
  CP->SetFontColor(Value->Color());
  // Writing to the record directly and repainting here costs one repaint for the four attributes,
  // where the single setters would cost four.
  if (FUpdateCount == 0)
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::SetCellControls(int32_t ACol, int32_t ARow, TControl* Value)
{
  // The control list is searched by real row, while the record is reached by ARow. Both places
  // have to name the same control, so a change to one needs the matching change to the other.
  const int32_t Listed = FControlList->ControlIndex(ACol, RealRowIndex(ARow));
  if (!Value) {
    if (HasCellProperties(ACol, ARow) && GetCellProperties(ACol, ARow)->Control()) {
      if (Listed >= 0)
        FControlList->RemoveControl(Listed);
      GetCellProperties(ACol, ARow)->SetControl(nullptr);
    }
    return;
  }
  // A control already listed for this cell leaves the list before the new one is added, so
  // replacing it does not leave two entries.
  if (Listed >= 0)
    FControlList->RemoveControl(Listed);
  TCellProperties* CP = GetCellProperties(ACol, ARow);
  // Only a cell that held no control raises the count; replacing one leaves it alone. The test has
  // to come before SetControl below, which would make it false every time.
  if (!CP->Control())
    ++FNumCellControls;
  FControlList->AddControl(ACol, RealRowIndex(ARow), Value);
  CP->SetControl(Value);
  Value->SetParent(this);
  const TRect R = CellRect(DisplColIndex(ACol), ARow);
  // One pixel less each way leaves the cell's right and bottom pixels uncovered: a cell of 80 by
  // 22 gets a control of 79 by 21.
  Value->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
}

int32_t TZurEvoderOzod::LinesInCell(int32_t ACol, int32_t ARow)
{
  return LinesInText(GetCellEx(ACol, ARow), FMultilinecells);
}

// ---------------------------------------------------------------- rows and rectangles

void TZurEvoderOzod::SetRowColor(int32_t ARow, TColor Value)
{
  // The records are written directly and not through SetColors, so that the row is repainted once
  // at the end and not cell by cell. The fixed columns on the left keep their color.
  for (int32_t C = FixedCols(); C < AllColCount(); ++C) {
    if (Value != clNone) {
      GetCellProperties(C, ARow)->SetBrushColor(Value);
    } else if (HasCellProperties(C, ARow)) {
      // Records that still hold something keep it; the others go.
      if (!GetGridCell(C, ARow).isEmpty() || GetObjectEx(C, ARow) || IsMergedCell(C, ARow))
        GetCellProperties(C, ARow)->SetBrushColor(clNone);
      else
        ClearPropCell(C, ARow);
    }
  }
  RepaintRow(ARow);
}

void TZurEvoderOzod::SetRowColorTo(int32_t ARow, TColor Value)
{
  // Taking the color away touches only cells that already have a record; clNone never makes one.
  for (int32_t C = FixedCols(); C < AllColCount(); ++C) {
    if (Value != clNone)
      GetCellProperties(C, ARow)->SetBrushColorTo(Value);
    else if (HasCellProperties(C, ARow))
      ClearPropCell(C, ARow);
  }
  RepaintRow(ARow);
}

void TZurEvoderOzod::SetRowFontColor(int32_t ARow, TColor Value)
{
  for (int32_t C = FixedCols(); C < AllColCount(); ++C) {
    if (Value != clNone)
      GetCellProperties(C, ARow)->SetFontColor(Value);
    else if (HasCellProperties(C, ARow) && Colors(C, ARow) == clNone)
      ClearPropCell(C, ARow);
  }
  RepaintRow(ARow);
}

namespace {

// Columns outer, rows inner; a visit answering false stops the walk.
template <typename F>
bool VisitRect(const TGridRect& R, F Visit)
{
  // A rectangle whose left is beyond its right, or top beyond its bottom, is never visited and
  // answers true. IsFontStyle and IsAlignment therefore say true for an empty rectangle.
  for (int32_t C = R.Left; C <= R.Right; ++C)
    for (int32_t Row = R.Top; Row <= R.Bottom; ++Row)
      if (!Visit(C, Row))
        return false;
  return true;
}

} // namespace

void TZurEvoderOzod::SetCellColor(const TGridRect& GridRect, TColor AColor)
{
  // The comma expression calls the setter and then yields true, so the walk covers the whole
  // rectangle. Each cell repaints itself; holding updates with BeginUpdate saves that for a large
  // rectangle. The setters below work the same way.
  VisitRect(GridRect, [&](int32_t C, int32_t R) { return SetColors(C, R, AColor), true; });
}

void TZurEvoderOzod::SetCellTextColor(const TGridRect& GridRect, TColor AColor)
{
  VisitRect(GridRect, [&](int32_t C, int32_t R) { return SetFontColors(C, R, AColor), true; });
}

void TZurEvoderOzod::SetCellFontName(const TGridRect& GridRect, const String& AFontName)
{
  VisitRect(GridRect, [&](int32_t C, int32_t R) { return SetFontNames(C, R, AFontName), true; });
}

void TZurEvoderOzod::SetCellFontSize(const TGridRect& GridRect, int32_t AFontSize)
{
  VisitRect(GridRect, [&](int32_t C, int32_t R) { return SetFontSizes(C, R, AFontSize), true; });
}

void TZurEvoderOzod::SetAlignment(const TGridRect& GridRect, TAlignment AAlignment)
{
  VisitRect(GridRect, [&](int32_t C, int32_t R) { return SetAlignments(C, R, AAlignment), true; });
}

void TZurEvoderOzod::SetFontStyle(const TGridRect& GridRect, TFontStyle AStyle, bool DoSet)
{
  VisitRect(GridRect, [&](int32_t C, int32_t R) {
    // The styles are read and written back cell by cell, so the others survive: taking bold from a
    // bold italic cell leaves it italic, and cells that differ in other styles go on differing.
    const TFontStyles S = FontStyles(C, R);
    SetFontStyles(C, R, DoSet ? S | FontStyleBit(AStyle) : S & ~FontStyleBit(AStyle));
    return true;
  });
}

bool TZurEvoderOzod::IsFontStyle(const TGridRect& GridRect, TFontStyle AStyle)
{
  // True only if every cell has the style; the walk ends at the first one without it. A cell that
  // has no record counts as having no styles.
  return VisitRect(GridRect, [&](int32_t C, int32_t R) { return (FontStyles(C, R) & FontStyleBit(AStyle)) != 0; });
}

bool TZurEvoderOzod::IsAlignment(const TGridRect& GridRect, TAlignment AAlignment)
{
  // Cells without a record read as taLeftJustify, so an untouched rectangle is reported as left
  // aligned.
  return VisitRect(GridRect, [&](int32_t C, int32_t R) { return Alignments(C, R) == AAlignment; });
}

// ---------------------------------------------------------------- headers

void TZurEvoderOzod::ShowColumnHeaders()
{
  if (FixedRows() <= 0)
    return;
  // The shorter of the list and the columns sets the end. Columns past the end of the list keep
  // their text, which is why SetColumnHeaders clears first.
  for (int32_t K = 0; K < FColumnHeaders->Count() && K < TotalColCount(); ++K)
    SetCellEx(K, 0, CLFToLF(FColumnHeaders->Strings(K)));
}

void TZurEvoderOzod::ShowRowHeaders()
{
  if (FixedCols() <= 0)
    return;
  for (int32_t K = 0; K < FRowHeaders->Count() && K < RowCount(); ++K)
    SetCellEx(0, K, FRowHeaders->Strings(K));
}

void TZurEvoderOzod::SetColumnHeaders(TStringList* Value)
{
  if (!Value)
    return;
  // Without this, going from five headers to three would leave the old texts in columns 3 and 4,
  // since ShowColumnHeaders writes only as many cells as the list has entries.
  if (FixedRows() > 0)
    ClearColumnHeaders();
  // The strings are copied into the grid's own list; the caller keeps Value.
  FColumnHeaders->Assign(*Value);
  ShowColumnHeaders();
}

void TZurEvoderOzod::SetRowHeaders(TStringList* Value)
{
  if (!Value)
    return;
  // Old row headers are wiped only while designing. In a running program, rows past the end of the
  // new list keep whatever column 0 holds.
  if ((ComponentState() & csDesigning) && FixedCols() > 0)
    ClearRowHeaders();
  FRowHeaders->Assign(*Value);
  ShowRowHeaders();
}

void TZurEvoderOzod::ClearColumnHeaders()
{
  // Only row 0 is emptied, over all its columns and whatever the length of the header list;
  // further fixed rows stay as they are.
  for (int32_t C = 0; C < TotalColCount(); ++C)
    SetCellEx(C, 0, String());
}

void TZurEvoderOzod::ClearRowHeaders()
{
  for (int32_t R = 0; R < RowCount(); ++R)
    SetCellEx(0, R, String());
}

// ---------------------------------------------------------------- highlights and marks

namespace {

const String HiTag = QStringLiteral("hi");
// Highlights and error marks use different tags so that one can be removed while the other stays.
// CheckCell spells this tag out for itself, so the two must be changed together.
const String MarkTag = QStringLiteral("e");

} // namespace

String TZurEvoderOzod::HilightText(bool DoCase, const String& S, const String& Text)
{
  // S is the text that is searched and Text is what is looked for. No cell is touched; the result
  // is the tagged copy. The search text is used as given here, whereas MarkCells passes it through
  // FixMarkup first.
  return HiLight(S, Text, HiTag, DoCase, false);
}

String TZurEvoderOzod::MarkText(bool DoCase, const String& S, const String& Text)
{
  return HiLight(S, Text, MarkTag, DoCase, false);
}

String TZurEvoderOzod::UnHilightText(const String& S) { return UnHiLight(S, HiTag); }
String TZurEvoderOzod::UnMarkText(const String& S) { return UnHiLight(S, MarkTag); }

// Base cells only, rows outer; the text as the application shows it when
// it has a display-text handler.
void TZurEvoderOzod::MarkCells(int32_t C1, int32_t R1, int32_t C2, int32_t R2, const String& Search, const String& Tag,
                               bool DoCase, bool FullText)
{
  // Done once ahead of the loops, since the search text is the same for every cell.
  const String Find = FixMarkup(Search);
  for (int32_t R = R1; R <= R2; ++R)
    for (int32_t C = C1; C <= C2; ++C) {
      if (IsMergedNonBaseCell(C, R))
        continue;
      const String Text = OnGetDisplText ? GetCellEx(C, R) : GetGridCell(C, R);
      const String Marked = HiLight(Text, Find, Tag, DoCase, FullText);
      // Cells without a match come back unchanged and are not written, which spares them whatever
      // a cell write sets off.
      if (Marked != Text)
        SetCellEx(C, R, Marked);
    }
}

void TZurEvoderOzod::UnMarkCells(int32_t C1, int32_t R1, int32_t C2, int32_t R2, const String& Tag)
{
  for (int32_t R = R1; R <= R2; ++R)
    for (int32_t C = C1; C <= C2; ++C) {
      if (IsMergedNonBaseCell(C, R))
        continue;
      const String Text = OnGetDisplText ? GetCellEx(C, R) : GetGridCell(C, R);
      SetCellEx(C, R, UnHiLight(UnFixMarkup(Text), Tag));
    }
}

void TZurEvoderOzod::HilightInCell(bool DoCase, int32_t Col, int32_t Row, const String& HiText, bool FullText)
{
  // A single cell is a rectangle whose corners coincide. All the highlight and mark methods below
  // differ only in the rectangle, the tag and the flags they hand to MarkCells or UnMarkCells.
  MarkCells(Col, Row, Col, Row, HiText, HiTag, DoCase, FullText);
}

void TZurEvoderOzod::HilightInCol(bool DoFixed, bool DoCase, int32_t Col, const String& HiText, bool FullText)
{
  // Without DoFixed both the header rows and the fixed footers stay out: 20 rows with 1 fixed row
  // and 1 footer give rows 1 to 18.
  MarkCells(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - FFixedFooters - 1, HiText,
            HiTag, DoCase, FullText);
}

void TZurEvoderOzod::HilightInRow(bool DoFixed, bool DoCase, int32_t Row, const String& HiText, bool FullText)
{
  // The same idea sideways: 10 columns with 1 fixed on the left and 2 on the right give columns 1
  // to 7.
  MarkCells(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : ColCount() - FFixedRightCols - 1, Row, HiText,
            HiTag, DoCase, FullText);
}

void TZurEvoderOzod::HilightInGrid(bool DoFixed, bool DoCase, const String& HiText, bool FullText)
{
  if (DoFixed)
    MarkCells(0, 0, ColCount() - 1, RowCount() - 1, HiText, HiTag, DoCase, FullText);
  else
    MarkCells(FixedCols(), FixedRows(), ColCount() - FFixedRightCols - 1 + FNumHidden, RowCount() - FFixedFooters - 1,
              HiText, HiTag, DoCase, FullText);
}

void TZurEvoderOzod::MarkInCell(bool DoCase, int32_t Col, int32_t Row, const String& HiText)
{
  // Error marks are set with FullText off throughout; only the highlight methods let the caller
  // choose it.
  MarkCells(Col, Row, Col, Row, HiText, MarkTag, DoCase, false);
}

void TZurEvoderOzod::MarkInCol(bool DoFixed, bool DoCase, int32_t Col, const String& HiText)
{
  MarkCells(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - FFixedFooters - 1, HiText,
            MarkTag, DoCase, false);
}

void TZurEvoderOzod::MarkInRow(bool DoFixed, bool DoCase, int32_t Row, const String& HiText)
{
  MarkCells(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : ColCount() - FFixedRightCols - 1, Row, HiText,
            MarkTag, DoCase, false);
}

void TZurEvoderOzod::MarkInGrid(bool DoFixed, bool DoCase, const String& HiText)
{
  if (DoFixed)
    MarkCells(0, 0, ColCount() - 1, RowCount() - 1, HiText, MarkTag, DoCase, false);
  else
    MarkCells(FixedCols(), FixedRows(), ColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1, HiText,
              MarkTag, DoCase, false);
}

void TZurEvoderOzod::UnHilightInCell(int32_t Col, int32_t Row) { UnMarkCells(Col, Row, Col, Row, HiTag); }
void TZurEvoderOzod::UnMarkInCell(int32_t Col, int32_t Row) { UnMarkCells(Col, Row, Col, Row, MarkTag); }

void TZurEvoderOzod::UnHilightInCol(bool DoFixed, int32_t Col)
{
  // These are the same rows as in HilightInCol for the same DoFixed. Removing with false after
  // highlighting with true leaves the highlights in the header and footer rows.
  UnMarkCells(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - FFixedFooters - 1, HiTag);
}

void TZurEvoderOzod::UnMarkInCol(bool DoFixed, int32_t Col)
{
  UnMarkCells(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : RowCount() - FFixedFooters - 1, MarkTag);
}

void TZurEvoderOzod::UnHilightInRow(bool DoFixed, int32_t Row)
{
  // The right end is counted from AllColCount: 12 columns in all with 1 fixed left and 2 fixed
  // right give columns 1 to 9.
  UnMarkCells(DoFixed ? 0 : FixedCols(), Row, DoFixed ? AllColCount() - 1 : AllColCount() - FFixedRightCols - 1, Row,
              HiTag);
}

void TZurEvoderOzod::UnMarkInRow(bool DoFixed, int32_t Row)
{
  UnMarkCells(DoFixed ? 0 : FixedCols(), Row, DoFixed ? AllColCount() - 1 : AllColCount() - FFixedRightCols - 1, Row,
              MarkTag);
}

void TZurEvoderOzod::UnHilightInGrid(bool DoFixed)
{
  if (DoFixed)
    UnMarkCells(0, 0, AllColCount() - 1, RowCount() - 1, HiTag);
  else
    UnMarkCells(FixedCols(), FixedRows(), AllColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1, HiTag);
}

void TZurEvoderOzod::UnMarkInGrid(bool DoFixed)
{
  if (DoFixed)
    UnMarkCells(0, 0, AllColCount() - 1, RowCount() - 1, MarkTag);
  else
    UnMarkCells(FixedCols(), FixedRows(), AllColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1, MarkTag);
}

// ---------------------------------------------------------------- checking and filling

bool TZurEvoderOzod::CheckCell(int32_t ACol, int32_t ARow)
{
  // Without a checker there is nothing to object to, so the cell passes and its text is not
  // touched.
  if (!FCellChecker)
    return true;
  // Marks left by an earlier check come off first. Otherwise they would pile up, and the checker
  // would be shown tagged text in place of the plain words.
  const String Unmarked = UnHiLight(GetCellEx(ACol, ARow), QStringLiteral("e"));
  // The cell becomes current before the checker works on it. FocusCell wants a displayed column,
  // hence the conversion.
  if (FCellChecker->GotoCell())
    TBaseGrid::FocusCell(DisplColIndex(ACol), ARow, true);
  String Value = Unmarked;
  if (FCellChecker->UseCorrect()) {
    String Corrected = Value;
    FCellChecker->Correct(ACol, ARow, Corrected, Unmarked);
    Value = Corrected;
  }
  // Both steps are shown the text as it was before the check.
  if (FCellChecker->UseMarkError()) {
    // The marking step starts from the corrected text if there was a correction, so both results
    // end up in the cell.
    String Marked = Value;
    FCellChecker->MarkError(ACol, ARow, Marked, Unmarked);
    Value = Marked;
  }
  // Written even if the checker changed nothing: this is what removes an old mark from a cell that
  // is now in order.
  SetCellEx(ACol, ARow, Value);
  // A corrected cell counts as failed too: if the checker turns "teh" into "the", the cell holds
  // "the" and the answer is false.
  return Value == Unmarked;
}

bool TZurEvoderOzod::CheckCells(int32_t FromCol, int32_t FromRow, int32_t ToCol, int32_t ToRow)
{
  if (!FCellChecker)
    return true;
  FCellChecker->StartCheck();
  // The current cell is noted before the walk, as CheckCell may move it for every cell it visits.
  const int32_t OldCol = Col(), OldRow = Row();
  bool All = true;
  bool Going = true;
  for (int32_t R = FromRow; R <= ToRow && Going; ++R)
    for (int32_t C = FromCol; C <= ToCol && Going; ++C) {
      // CheckCell has to stand to the left of &&. The other way round, the first failure would
      // keep the remaining cells from being checked at all.
      All = CheckCell(C, R) && All;
      // Any result other than 1 ends both loops. Cells not reached by then do not count, so the
      // answer covers only those that were checked.
      Going = FCellChecker->LastResult() == 1;
    }
  FCellChecker->StopCheck();
  // Col() already gave a displayed column, so unlike in CheckCell nothing is converted on the way
  // back.
  if (FCellChecker->GotoCell())
    TBaseGrid::FocusCell(OldCol, OldRow, true);
  return All;
}

bool TZurEvoderOzod::CheckCol(bool DoFixed, int32_t ACol)
{
  // DoFixed takes in the header rows and the footers; otherwise the check runs from the first
  // normal row to the last one above the footers.
  return DoFixed ? CheckCells(ACol, 0, ACol, RowCount() - 1)
                 : CheckCells(ACol, FixedRows(), ACol, RowCount() - FFixedFooters - 1);
}

bool TZurEvoderOzod::CheckRow(bool DoFixed, int32_t ARow)
{
  return DoFixed ? CheckCells(0, ARow, ColCount() - 1, ARow)
                 : CheckCells(FixedCols(), ARow, ColCount() - FFixedRightCols - 1, ARow);
}

bool TZurEvoderOzod::CheckGrid(bool DoFixed)
{
  return DoFixed
             ? CheckCells(0, 0, ColCount() - 1, RowCount() - 1)
             : CheckCells(FixedCols(), FixedRows(), ColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1);
}

namespace {

// Text is called for its effect and writes the cell itself; this helper only picks the range and
// walks it row by row. CellsLoaded follows once, after the last cell, and also when the range was
// empty.
template <typename F>
void Fill(TZurEvoderOzod& G, bool DoFixed, F Text)
{
  const int32_t C1 = DoFixed ? 0 : G.FixedCols(), R1 = DoFixed ? 0 : G.FixedRows();
  const int32_t C2 = DoFixed ? G.ColCount() - 1 : G.ColCount() - G.FixedRightCols() - 1;
  const int32_t R2 = DoFixed ? G.RowCount() - 1 : G.RowCount() - G.FixedFooters() - 1;
  for (int32_t R = R1; R <= R2; ++R)
    for (int32_t C = C1; C <= C2; ++C)
      Text(C, R);
  G.CellsLoaded();
}

} // namespace

void TZurEvoderOzod::TextFill(bool DoFixed, const String& Txt)
{
  Fill(*this, DoFixed, [&](int32_t C, int32_t R) { SetCellEx(C, R, Txt); });
}

void TZurEvoderOzod::FormatFill(bool DoFixed, const String& Fmt)
{
  // The column is passed first and the row second: for column 2, row 5 the format receives 2 and
  // then 5.
  Fill(*this, DoFixed, [&](int32_t C, int32_t R) { SetCellEx(C, R, Format(Fmt, {C, R})); });
}

void TZurEvoderOzod::RandomFill(bool DoFixed, int32_t Rnd)
{
  Fill(*this, DoFixed, [&](int32_t C, int32_t R) {
    // The upper bound is not included, so 100 gives 0 to 99. Zero or a negative bound leaves no
    // range to draw from, so every cell gets 0.
    SetInts(C, R, Rnd > 0 ? static_cast<int32_t>(QRandomGenerator::global()->bounded(Rnd)) : 0);
  });
}

void TZurEvoderOzod::LinearFill(bool DoFixed)
{
  // Column first, then row: the cell in column 3, row 7 reads "3:7".
  Fill(*this, DoFixed, [&](int32_t C, int32_t R) { SetCellEx(C, R, IntToStr(C) + u':' + IntToStr(R)); });
}

// ---------------------------------------------------------------- swapping and repainting

void TZurEvoderOzod::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
  // The first text is saved before it is overwritten. Texts and objects are exchanged separately,
  // and a cell's record sits in its object slot, so colors, fonts and the like move along with the
  // objects.
  const String FromText = GetGridCell(FromCell.X, FromCell.Y);
  SetGridCell(FromCell.X, FromCell.Y, GetGridCell(ToCell.X, ToCell.Y));
  SetGridCell(ToCell.X, ToCell.Y, FromText);
  TObject* FromObject = GetGridObject(FromCell.X, FromCell.Y);
  // Both objects are fetched before either slot is written; otherwise the second read could return
  // the one just stored.
  TObject* ToObject = GetGridObject(ToCell.X, ToCell.Y);
  SetGridObject(FromCell.X, FromCell.Y, ToObject);
  SetGridObject(ToCell.X, ToCell.Y, FromObject);
  // A record knows its cell.
  if (auto* CP = dynamic_cast<TCellProperties*>(FromObject)) {
    // Each record is told its new place. Without this it would go on naming the cell it came from.
    // Objects of other kinds, and empty slots, only change places.
    CP->SetOwnerCol(ToCell.X);
    CP->SetOwnerRow(ToCell.Y);
  }
  if (auto* CP = dynamic_cast<TCellProperties*>(ToObject)) {
    CP->SetOwnerCol(FromCell.X);
    CP->SetOwnerRow(FromCell.Y);
  }
}

void TZurEvoderOzod::RepaintRow(int32_t ARow)
{
  // Without a window there is nothing on screen to refresh, so the call does nothing.
  if (HandleAllocated())
    InvalidateRow(ARow);
}

void TZurEvoderOzod::RepaintCol(int32_t ACol)
{
  if (HandleAllocated())
    InvalidateCol(ACol);
}

void TZurEvoderOzod::RepaintRect(const TRect& R)
{
  // R holds columns and rows, not pixels, and its right and bottom cells are included. A negative
  // index is ignored quietly.
  if (R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0 || !HandleAllocated())
    return;
  const TRect A = CellRect(R.Left, R.Top);
  // The right column is held to what fits in the window: with 8 visible and 1 fixed column, a
  // right end of 40 becomes 9.
  const TRect B = CellRect(std::min(VisibleColCount() + FixedCols(), R.Right), R.Bottom);
  // A corner that is out of view has an empty rectangle and cannot bound the area, so the whole
  // grid is repainted instead.
  if (A.IsEmpty() || B.IsEmpty()) {
    Invalidate();
    return;
  }
  // Taking the outer edges of both corner cells works whichever of them lies further left or
  // higher.
  InvalidateRect(TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                       std::max(A.Bottom, B.Bottom)});
}

// ---------------------------------------------------------------- hyperlinks

bool TZurEvoderOzod::HasHyperlink(int32_t ACol, int32_t ARow) { return IsURL(GetCellEx(ACol, ARow)); }

void TZurEvoderOzod::GetHyperlinkDetails(int32_t ACol, int32_t ARow, String& URL, String& Text)
{
  // Both results start empty, so a cell with no known scheme answers with two empty strings, and
  // an address outside an anchor leaves Text empty.
  URL.clear();
  Text.clear();
  const String Cell = GetCellEx(ACol, ARow);
  const String Lower = Cell.toLower();
  // The list's order decides, not the position in the text: a cell holding a mail address followed
  // by a web address yields the web address. Only one link is taken from a cell.
  for (const char* Scheme : {"file://", "http://", "https://", "ftp://", "ftps://", "nntp://", "mailto:"}) {
    const qsizetype At = Lower.indexOf(QString::fromLatin1(Scheme));
    if (At < 0)
      continue;
    URL = Lower.mid(At);
    // The address runs to the closing double quote, or failing that to a single quote; with
    // neither it takes everything to the end of the cell.
    const qsizetype Quote = URL.indexOf(u'"');
    if (Quote >= 0) {
      URL.truncate(Quote);
      // The anchor's own text, in its own letter case.
      const qsizetype Gt = Cell.indexOf(u'>', At + Quote);
      // Quote counts from the start of the address, so At is added to search in the cell: with At
      // 9 and Quote 12 the search for the closing bracket starts at 21. Text stays empty if either
      // bracket is missing.
      const qsizetype Lt = Gt < 0 ? -1 : Cell.indexOf(u'<', Gt);
      if (Gt >= 0 && Lt >= 0)
        Text = Cell.mid(Gt + 1, Lt - Gt - 1);
    } else if (const qsizetype Single = URL.indexOf(u'\''); Single >= 0) {
      URL.truncate(Single);
    }
    return;
  }
}

String TZurEvoderOzod::GetHyperlink(int32_t ACol, int32_t ARow)
{
  String URL, Text;
  // The anchor text is worked out as well and dropped; the result is empty when the cell holds no
  // link.
  GetHyperlinkDetails(ACol, ARow, URL, Text);
  return URL;
}
