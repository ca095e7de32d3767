// The colours, font and alignment of each cell, for painting and measuring.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/CellKinds.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "grid/core/PrintSettings.h"
#include "platform/Graphics.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/Strings.h"

#include <algorithm>
#include <cmath>

// With FAutoHideSelection on, the selection is shown only while the grid has the focus; with it
// off, FShowSelection alone decides. The cast lets this const method call Focused().
bool TZurEvoderOzod::CanShowSelection() const
{
  return FShowSelection && (!FAutoHideSelection || const_cast<TZurEvoderOzod*>(this)->Focused());
}

// Perc is the share of Col1: 100 or more returns Col1 as it is, even clNone, and 0 or less returns
// Col2. Between those limits clNone is never mixed; the other colour comes back unchanged.
TColor TZurEvoderOzod::BlendColor(TColor Col1, TColor Col2, int32_t Perc)
{
  if (Perc >= 100)
    return Col1;
  if (Perc <= 0 || Col1 == clNone)
    return Col2;
  if (Col2 == clNone)
    return Col1;
  // A TColor can name a system colour instead of holding channels, so both are resolved before
  // they are split into red, green and blue.
  const TColor A = ColorToRGB(Col1), B = ColorToRGB(Col2);
  const double P = Perc / 100.0;
  // Each channel is weighted on its own: with Perc 70, channels 200 and 100 give 0.7 * 200 + 0.3 *
  // 100 = 170.
  auto Mix = [P](int32_t X, int32_t Y) {
    return static_cast<uint32_t>(std::min(255.0, RoundFloat(P * X + (1 - P) * Y)));
  };
  return RGBColor(Mix(GetRValue(A), GetRValue(B)), Mix(GetGValue(A), GetGValue(B)), Mix(GetBValue(A), GetBValue(B)));
}

TColor TZurEvoderOzod::ColorMixer(TColor Col1, TColor Col2, bool Mix, int32_t Perc)
{
  return Mix ? BlendColor(Col1, Col2, Perc) : Col1;
}

// Text that is not of a number type returns false before Value is written, so a caller sets Value
// beforehand if it reads it regardless.
bool TZurEvoderOzod::CellFloat(int32_t ACol, int32_t ARow, double& Value)
{
  const String Text = Trim(GetCellEx(ACol, ARow));
  const TAutoType T = IsType(Text);
  if (T != atNumeric && T != atFloat && T != atScientific)
    return false;
  // TryStrToFloat expects the separator of FormatSettings. Where that is a comma, 1.5 is handed
  // over as 1,5.
  return TryStrToFloat(ToFixedDecSep(Text).replace(u'.', FormatSettings.DecimalSeparator), Value);
}

// Works in layers, each overriding the one before: base font, the cell's record, grid colours,
// fixed cells, filter row, number colours, the application's handlers, selection, disabled font.
// Moving a layer changes which one wins. WordWrap and GD must be set by the caller, because a cell
// without a record does not fill them in here.
void TZurEvoderOzod::GetVisualProperties(int32_t ACol, int32_t ARow, TGridDrawState& AState, bool Printing, bool Select,
                                         bool Remap, TBrush* ABrush, TColor& ColorTo, TColor& MirrorColor,
                                         TColor& MirrorColorTo, TFont* AFont, TAlignment& HAlign, TVAlignment& VAlign,
                                         bool& WordWrap, TCellGradientDirection& GD)
{
  const int32_t FC = TBaseGrid::FixedCols(), FR = TBaseGrid::FixedRows();
  const bool InFixedArea = ACol < FC || ARow < FR;
  const bool PrintFonts = Printing && !FPrintSettings->UseDisplayFont();
  if (PrintFonts)
    AFont->Assign(InFixedArea ? FPrintSettings->FixedFont() : FPrintSettings->Font());
  else
    AFont->Assign(InFixedArea ? FFixedFont.get() : Font());
  // R is the real column, used for the cell's data and handlers. ACol stays the displayed column,
  // which the fixed area, the bands and the selection are tested against.
  const int32_t R = Remap ? RemapCol(ACol) : ACol;
  ABrush->SetColor(clNone);
  ColorTo = MirrorColor = MirrorColorTo = clNone;

  // The cell's own record.
  bool OwnColor = false, ControlCell = false, ControlOwnColor = false;
  if (HasCellProperties(R, ARow)) {
    const TCellProperties* CP = GetCellProperties(R, ARow);
    const TCellType Type = GetCellType(R, ARow);
    ControlCell = CellKindOf(Type).ControlCell;
    // Only these types set OwnColor, which later keeps the fixed colour and the look's gradient
    // off a fixed cell. Other types take the record's brush even when it is clNone.
    if (Type == ctNone || Type == ctRotated || Type == ctEmpty) {
      if (CP->BrushColor() != clNone) {
        ABrush->SetColor(CP->BrushColor());
        OwnColor = true;
      }
    } else {
      ABrush->SetColor(CP->BrushColor());
      ControlOwnColor = ControlCell && CP->BrushColor() != clNone;
    }
    // clNone, style 0 and an empty name mean "not set" in the record, so the base font shows
    // through.
    if (CP->FontColor() != clNone)
      AFont->SetColor(CP->FontColor());
    if (CP->FontStyle() != 0)
      AFont->SetStyle(CP->FontStyle());
    // The size and face of the cell's own font are the display's: a print
    // in its own fonts leaves them (on screen the cell colour query gives
    // them anyway).
    if (FPrintSettings->UseDisplayFont()) {
      if (CP->FontSize() != 0)
        AFont->SetHeight(CP->FontSize());
      if (!CP->FontName().isEmpty())
        AFont->SetName(CP->FontName());
    }
    WordWrap = CP->WordWrap();
    ColorTo = CP->BrushColorTo();
    GD = CP->GradientDirection();
  } else {
    ControlCell = CellKindOf(GetCellType(R, ARow)).ControlCell;
  }
  if (AState & GridDrawBit(gdSelected))
    GD = GradientVertical;

  // Grid colours: window colour, bands, fixed areas.
  if ((ABrush->Color() == clNone || ControlCell) && !ControlOwnColor) {
    if (ABrush->Color() == clNone)
      ABrush->SetColor(Color());
    const bool BandArea = ACol >= FC && ACol < ColCount() + FNumHidden - FFixedRightCols && ARow >= FR &&
                          ARow < RowCount() - FFixedFooters;
    if (FBands->Active() && (!Printing || FBands->Print()) && BandArea) {
      // The length test also keeps the modulo from dividing by zero. With one fixed row, a primary
      // length of 2 and a total of 3, rows 1 and 2 are primary, row 3 is secondary and row 4 is
      // primary again.
      if (FBands->TotalLength() > 0)
        ABrush->SetColor((ARow - FR) % FBands->TotalLength() < FBands->PrimaryLength() ? FBands->PrimaryColor()
                                                                                       : FBands->SecondaryColor());
    }
    // Set after the bands, so fixed columns on either side, header rows and footers win over a
    // band colour.
    if (InFixedArea || DisplColIndex(R) >= ColCount() - NumFixedRightVis() || ARow >= RowCount() - FFixedFooters)
      ABrush->SetColor(FixedColor());
  }

  // Fixed cells: their colour, font and the look's gradient.
  const bool Fixed = IsFixed(DisplColIndex(R), ARow) || InFixedArea;
  // On screen the fixed font replaces what the record put into AFont, so a font for a single fixed
  // cell has to come from a later layer such as GetCellColor. A print keeps the font chosen above.
  if (Fixed && !OwnColor) {
    if (!Printing) {
      ABrush->SetColor(FixedColor());
      AFont->Assign(FFixedFont.get());
      AState |= GridDrawBit(gdFixed);
    }
    if (FLook > glClassic && FLook != glListView) {
      ABrush->SetColor(FZURGrad[fgFrom]);
      ColorTo = FZURGrad[fgTo];
      MirrorColor = FZURGrad[fgMirrorFrom];
      MirrorColorTo = FZURGrad[fgMirrorTo];
    }
  }

  // All four colours are made equal, so a gradient drawn from them is flat and covers the look's
  // gradient.
  if (ARow == FFilterEdit->Row() && HasFilterEdit(R, ARow)) {
    ABrush->SetColor(FFilterEdit->Color());
    ColorTo = MirrorColor = MirrorColorTo = FFilterEdit->Color();
  }

  // Numbers in their automatic colours.
  if (FAutoColor->ColorsDefined()) {
    double V = 0;
    const TAutoType T = IsType(Trim(GetCellEx(R, ARow)));
    // CellFloat would also accept scientific notation, but such cells are left uncoloured here.
    // Zero takes the positive colours, as only V < 0 is negative.
    if ((T == atNumeric || T == atFloat) && CellFloat(R, ARow, V)) {
      const TColorSetting* S = V < 0 ? FAutoColor->NegativeNumber() : FAutoColor->PositiveNumber();
      if (S->TextColor() != clNone)
        AFont->SetColor(S->TextColor());
      if (S->BkgColor() != clNone)
        ABrush->SetColor(S->BkgColor());
    }
  }

  if (Printing)
    GetCellPrintColor(R, ARow, AState, ABrush, AFont);
  else
    GetCellColor(R, ARow, AState, ABrush, AFont);

  if (OnGetCellGradient) {
    // The handler changes the colour by reference, so it works on a copy that is then written back
    // to the brush.
    TColor C = ABrush->Color();
    OnGetCellGradient(this, ARow, R, C, ColorTo, MirrorColor, MirrorColorTo, GD);
    ABrush->SetColor(C);
  }

  // The selection: disjunct rows, columns and cells, or the rectangle.
  const TColor UnselBrush = ABrush->Color(), UnselFont = AFont->Color();
  const bool CanShow = CanShowSelection();
  auto SelectionColours = [&] {
    ColorTo = FSelectionColorTo;
    MirrorColor = FSelectionMirrorColor;
    MirrorColorTo = FSelectionMirrorColorTo;
    if (FSelectionTextColor != clNone)
      AFont->SetColor(FSelectionTextColor);
  };
  // A cell in the grid's plain colour gets the pure selection colour. Any other brush is mixed in
  // when FSelectionColorMixer is on, so bands and own colours still show through.
  auto SelectionBrush = [&] {
    ABrush->SetColor(ABrush->Color() == Color() ? FSelectionColor
                                                : ColorMixer(FSelectionColor, ABrush->Color(), FSelectionColorMixer,
                                                             FSelectionColorMixerFactor));
  };
  const TMouseActions* MA = FMouseActions.get();
  const int32_t SelRow =
      (MA->DisjunctRowSelect() && MA->RowSelectPersistent()) || FUseEnabledRows ? RemapRowInv(ARow) : ARow;
  const bool Selectable = !Fixed && Select && !Printing && CanShow;
  if (Selectable && MA->DisjunctRowSelect()) {
    const bool RowOn = RowSelected(SelRow);
    // While the button is down, the current row is drawn the opposite way to its entry in the
    // list: a listed row loses the selection, an unlisted one shows it if gdSelected is set.
    if (((!FMouseDown || ARow != Row()) && RowOn) || (FMouseDown && !RowOn && (AState & GridDrawBit(gdSelected)))) {
      // Assigned, not added: other state bits such as gdFocused are dropped.
      AState = GridDrawBit(gdSelected);
      SelectionBrush();
      SelectionColours();
    } else {
      AState &= ~GridDrawBit(gdSelected);
    }
  }
  if (Selectable && MA->DisjunctColSelect()) {
    const bool ColOn = ColSelected(ACol);
    if (((!FMouseDown || ACol != Col()) && ColOn) || (FMouseDown && !ColOn && (AState & GridDrawBit(gdSelected)))) {
      AState = GridDrawBit(gdSelected);
      ABrush->SetColor(FSelectionColor);
      SelectionColours();
    }
  }
  // With disjunct rows or columns the rectangle is not asked, since the lists above have already
  // decided.
  const bool Disjunct = MA->DisjunctRowSelect() || MA->DisjunctColSelect();
  if ((Selectable && IsSelected(ACol, ARow) && !Disjunct) ||
      ((AState & GridDrawBit(gdSelected)) && FMouseDown && CanShow)) {
    SelectionBrush();
    SelectionColours();
    AState |= GridDrawBit(gdSelected);
  }
  // Paper shows no selection, however the cells were picked.
  if (MA->DisjunctCellSelect() && CanShow && !Printing) {
    if (SelectedCellIndex(ACol, ARow) >= 0) {
      ABrush->SetColor(FSelectionColor);
      SelectionColours();
      AState |= GridDrawBit(gdSelected);
    } else if (ACol == Col() && ARow == Row()) {
      AState &= ~GridDrawBit(gdSelected);
      ABrush->SetColor(UnselBrush);
      AFont->SetColor(UnselFont);
    }
  }

  // Comes after the selection, so a disabled row's text keeps the disabled colour even when
  // selected.
  if (FUseDisabledFont && ((FUseEnabledRows && !RowEnabled(SelRow)) || !Enabled()))
    AFont->SetColor(FDisabledFontColor);
  if (!Printing && CanShow && MA->DisjunctRowSelect() && ARow != Row() && IsSelected(ACol, ARow) &&
      FSelectionColorTo == clNone && FShowFocusedSelectionColor)
    ABrush->SetColor(ChangeColorPerc(ABrush->Color(), -10));

  // Asked last, so the answer overrides the record's word wrap.
  GetCellWordWrap(R, ARow, WordWrap);
  const auto Align = GetCellAlignment(R, ARow);
  HAlign = Align.first;
  VAlign = Align.second;
}

void TZurEvoderOzod::GetFontProperties(int32_t ACol, int32_t RCol, int32_t ARow, TGridDrawState& AState, TFont* AFont,
                                       TBrush* ABrush, bool)
{
  const bool Fixed = IsFixed(ACol, ARow) || ACol < TBaseGrid::FixedCols() || ARow < TBaseGrid::FixedRows();
  AFont->Assign(Fixed ? FFixedFont.get() : Font());
  if (HasCellProperties(RCol, ARow))
    ApplyRecordFont(GetCellProperties(RCol, ARow), AFont);
  GetCellColor(RCol, ARow, AState, ABrush, AFont);
}

// Automatic number alignment and the record exclude each other: with FAutoNumAlign on, the
// record's alignment is ignored. GetCellAlign has the last word in both cases.
std::pair<TAlignment, TVAlignment> TZurEvoderOzod::GetCellAlignment(int32_t ACol, int32_t ARow)
{
  TAlignment HAlign = FDefaultAlignment;
  TVAlignment VAlign = FVAlignment;
  if (FAutoNumAlign) {
    // A formula is aligned by the value it shows, not by its own text.
    String Text = GetCellEx(ACol, ARow);
    // The second form has the equals sign at index 3, as in |\x=1+2; the size test protects that
    // index.
    if (Text.startsWith(u'=') || (Text.size() > 3 && Text.startsWith(QStringLiteral("|\\")) && Text[3] == u'='))
      Text = CalcCell(ACol, ARow);
    Text = Trim(Text);
    const TAutoType T = IsType(Text);
    if (T == atNumeric || T == atFloat || T == atScientific)
      HAlign = taRightJustify;
  } else if (HasCellProperties(ACol, ARow)) {
    const TCellProperties* CP = GetCellProperties(ACol, ARow);
    HAlign = CP->Alignment();
    VAlign = CP->VAlignment();
  }
  GetCellAlign(ACol, ARow, HAlign, VAlign);
  return {HAlign, VAlign};
}
