// Drawing of a laid-out legend: the box, the title, each item's texts,
// symbol and check box and the dividing lines; the item under the mouse
// and what a press on it does.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzSelected.h"
#include "platform/CanvasMath.h"
#include "platform/Controls.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

// Column K of the text style is drawn right-aligned.
bool RightAligned(TLegendStyle Style, TLegendTextStyle Text, int K)
{
  // A series title is plain text, so all three columns stay left-aligned; the other styles line up
  // figures by their right edge, depending on the text style.
  if (Style == lsSeries)
    return false;
  if (K == 0)
    return Text == ltsLeftValue || Text == ltsLeftPercent || Text == ltsXValue || Text == ltsValue ||
           Text == ltsPercent || Text == ltsXAndValue || Text == ltsXAndPercent;
  if (K == 1)
    return Text == ltsRightValue || Text == ltsRightPercent || Text == ltsXAndValue || Text == ltsXAndPercent;
  // The third column is left-aligned in every text style.
  return false;
}

} // namespace

// ---------------------------------------------------------------------------
// The symbol box

void TLegendSymbol::Draw(TColor Color, const TRect& R)
{
  TCustomZuzPanel* P = Panel();
  if (!P)
    return;
  TCanvas3D* C = P->InternalCanvas();
  // Shadow and emboss draw through the same canvas brush, so its colour, style and bitmap are kept
  // aside and put back; otherwise the box below would be filled with what they left there.
  if ((FShadow->ShouldDraw() || FEmboss->ShouldDraw())) {
    const TColor OldColor = C->Brush()->Color();
    const TBrushStyle OldStyle = C->Brush()->Style();
    TBitmap* OldBitmap = C->Brush()->Bitmap();
    if (C->SupportsFullRotation())
      FShadow->ZPosition = 0.5;
    if (FShadow->ShouldDraw())
      FShadow->Draw(C, R, 0, 0);
    if (FEmboss->ShouldDraw())
      FEmboss->Draw(C, R, 0, 0);
    C->Brush()->SetColor(OldColor);
    C->Brush()->SetStyle(OldStyle);
    C->Brush()->SetBitmap(OldBitmap);
  }
  // With DefaultPen the pen the caller has set on the canvas stays in force.
  if (!FDefaultPen)
    C->AssignVisiblePen(FPen.get());
  // The canvas gradient, not the symbol's own, decides here. The symbol's gradient then takes the
  // item's colour as its end colour and keeps it until the next symbol is drawn.
  if (C->IsGradientVisible()) {
    FGradient->SetEndColor(Color);
    C->Gradient()->Assign(FGradient.get());
  } else {
    C->Gradient()->SetVisible(false);
    C->Brush()->SetColor(Color);
  }
  // Without a border nothing covers the right and bottom edge, so the fill is made one pixel
  // larger there. With a clear brush as well there is nothing to draw.
  if (!C->Pen()->Visible() || C->Pen()->Style() == psClear) {
    if (C->Brush()->Style() != bsClear)
      C->Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
    return;
  }
  // A black symbol on a black legend background would vanish, so its default border turns white. A
  // pen of the user's own is left as it is.
  auto* Chart = dynamic_cast<TCustomChart*>(P);
  if (FDefaultPen && Chart && C->Brush()->Color() == Chart->LegendColor && C->Brush()->Color() == clBlack)
    C->Pen()->SetColor(clWhite);
  // The box shrinks by half the pen width so that a thick border stays about within R: a pen of 3
  // moves each edge in by 1.
  const int32_t W = C->Pen()->Width() / 2;
  C->Rectangle(R.Left + W, R.Top + W, R.Right - W, R.Bottom - W);
}

void TCustomChartLegend::PrepareSymbolPen()
{
  // The symbol still owns the pen the chart is pointed at here.
  if (TCustomChart* C = Chart())
    C->LegendPen = FSymbol->DefaultPen() ? nullptr : FSymbol->Pen();
}

TCursor TCustomChartLegend::CalcCursor() const
{
  // FSelected is read directly because Selected() would create the selection just for asking about
  // a cursor.
  if (FSelected && FSelected->Visible())
    return crHandPoint;
  return Cursor();
}

// ---------------------------------------------------------------------------
// Drawing

void TCustomChartLegend::DrawLegend()
{
  TCustomChart* C = Chart();
  if (!C)
    return;
  TCanvas3D* Cv = C->InternalCanvas();
  {
    const TEntityScope Entity(Cv, QStringLiteral("Legend"), Transform.get());
    // Without laid-out items nothing is drawn, not even the box or the title.
    if (ITotalItems > 0 && ILastValue >= FFirstValue && NumRows > 0) {
      // The direction is settled once per drawing and DrawItems reads it from the member; Clicked
      // works it out again for itself.
      IInverted = CalcInverted();
      // Declared before the box is drawn, so the scope spans box, title and items and they are
      // blended as one picture.
      TZuzBlendScope Blend;
      if (FGlobalTransp > 0)
        Blend.Begin(Cv, ShapeBounds, FGlobalTransp);
      Draw(C, ShapeBounds);
      DrawLegendTitle();
      const TEntityScope Items(Cv, QStringLiteral("Items"));
      DrawItems();
    }
  }
  // This stands outside the test above, so the parent offset is taken off even when there were no
  // items to draw.
  if (CustomPosition() && FPosUnits == muPercent)
    OffsetParent(-1);
}

void TCustomChartLegend::DrawLegendTitle()
{
  if (!IDrawTitle || !FTitle)
    return;
  TCustomChart* C = Chart();
  // Two pixels from the left edge unless aligned otherwise. For a box from 100 to 200 and a title
  // 40 wide, left gives 102, centred 130 and right 158.
  int32_t X = ShapeBounds.Left + 2;
  if (FTitle->Alignment() == taCenter)
    X = (ShapeBounds.Left + ShapeBounds.Right - TitleWidth()) / 2;
  else if (FTitle->Alignment() == taRightJustify)
    X = ShapeBounds.Right - FTitle->Width() - 2;
  FTitle->MoveTo(X, ShapeBounds.Top + 2);
  FTitle->Draw(C, FTitle->ShapeBounds);
  C->InternalCanvas()->AssignFont(Font());
}

void TCustomChartLegend::DrawItems()
{
  // Computed items live for one drawing: the list is emptied here and refilled by DrawLegendItem,
  // so a TLegendItem pointer must not be kept across a repaint. Custom items belong to the user
  // and stay.
  if (!FItems->Custom())
    FItems->ClearItems();
  ICustomFont = false;
  Chart()->InternalCanvas()->AssignFont(Font());
  int32_t Slot = 0;
  // Slot is the place on screen and counts up in both directions, while V is the item's index.
  // With items 0 to 4 inverted, item 4 goes to slot 0 and item 0 to slot 4.
  if (IInverted)
    for (int32_t V = ILastValue; V >= FFirstValue; --V)
      DrawLegendItem(V, Slot++);
  else
    for (int32_t V = FFirstValue; V <= ILastValue; ++V)
      DrawLegendItem(V, Slot++);
}

// Works out the item's row and column from Slot, draws the texts from left to right with TX as the
// running edge, then the symbol, check box and dividing line. Texts and widths are looked up by
// Slot; items, hover and selection go by ValueIndex.
void TCustomChartLegend::DrawLegendItem(int32_t ValueIndex, int32_t Slot)
{
  if (Slot >= ITotalItems || Slot >= static_cast<int32_t>(IItems.size()))
    return;
  TCustomChart* C = Chart();
  TCanvas3D* Cv = C->InternalCanvas();
  const bool Ids = Cv->SupportsID;
  if (Ids)
    Cv->BeginEntity(QString::number(ValueIndex), nullptr, nullptr);
  // Closes the entity on whichever way the function is left, so begin and end stay paired.
  const auto EndId = qScopeGuard([&] {
    if (Ids)
      Cv->EndEntity();
  });
  Cv->Brush()->SetColor(C->LegendColor);
  Cv->Brush()->SetStyle(bsClear);
  Cv->SetBackMode(cbmTransparent);
  PrepareSymbolPen();
  const int32_t F = FrameWidth();
  const bool Boxes = HasCheckBoxes();
  int32_t X = XLegendText;
  int32_t Y = FirstItemTop() + 1 + ItemsTopMargin;
  // The check box takes 11 pixels plus the gap: with Left 100 and a frame of 2 the symbol starts
  // at 107, or at 120 with boxes and the default gap of 2.
  int32_t SymbolX = ShapeBounds.Left + F / 2 + 6 + (Boxes ? FTextSymbolGap + 11 : 0);
  int32_t Row = Slot, Col = 0, ColOffset = 0;
  // A strip fills row by row: with 3 columns, slot 5 is row 1, column 2. SymbolX starts from the
  // box edge and needs the offset in both modes; X needs it only when justified, because otherwise
  // XLegendText itself has been moved on by the items before.
  if (!Vertical() && NumCols > 0) {
    Row = Slot / NumCols;
    Col = Slot % NumCols;
    for (int32_t K = 0; K < Col; ++K)
      ColOffset += ColumnWidth(K);
    SymbolX += ColOffset;
    if (IJustify)
      X += ColOffset;
  }
  const std::array<String, 3>& Texts = IItems[static_cast<size_t>(Slot)];
  // Every row of a column puts its symbol after the column's widest texts,
  // so that symbols line up and clear right-aligned texts.
  if (FSymbol->Position() == spRight)
    SymbolX += ColumnTextWidth(Col, 0) + ColumnTextWidth(Col, 1) + ColumnTextWidth(Col, 2) + FTextSymbolGap + 2;
  Y += ItemHeight * Row + FVertSpacing / 2;
  // Called before anything of the item is placed, so positions changed by a handler carry through
  // to texts, symbol and, for Y, the check box and the horizontal dividing line.
  if (C->OnGetLegendPos)
    C->OnGetLegendPos(C, ValueIndex, X, Y, SymbolX);
  // An item of a series takes that series' colour; any other item (a value,
  // a group) the legend series' colour of the value the item stands for, as
  // its symbol does (a palette's items run from the highest entry down).
  const bool OfASeries = InternalLegendStyle == lsSeries || InternalLegendStyle == lsLastValues;
  TChartSeries* Series = OfASeries ? ItemSeries(ValueIndex) : GetLegendSeries();
  const auto SeriesFontColor = [&] {
    if (!FFontSeriesColor || !Series)
      return;
    Cv->Font()->SetColor(OfASeries ? Series->SeriesColor()
                                   : Series->LegendItemColor(Series->CalcLegendIndex(ValueIndex)));
  };
  SeriesFontColor();
  // Stays null for an index the user gave no item, and the computed texts are used there.
  TLegendItem* Custom = FItems->Custom() ? FItems->ItemIfAny(ValueIndex) : nullptr;
  const bool Hovered =
      C->Hover()->Visible() && FSelected && FSelected->Hover()->Visible() && FSelected->HoverIndex() == ValueIndex;
  int32_t TX = X - 2;
  for (int K = 0; K < 3; ++K) {
    const String& Text = Custom ? (K == 0   ? Custom->Text()
                                   : K == 1 ? Custom->Text2()
                                            : Custom->Text3())
                                : Texts[static_cast<size_t>(K)];
    const bool Right = RightAligned(InternalLegendStyle, FTextStyle, K);
    const int32_t Stored = ColumnTextWidth(Col, K);
    int32_t At = TX;
    if (Right) {
      int32_t Lines = 0;
      // At is the right edge the text ends at. Where columns line up it is fixed by the stored
      // width: TX 50 and width 40 give 86. In an unjustified strip the text's own width sets it,
      // so no blank is left before a short text.
      At = (Vertical() || IJustify) ? TX + Stored - 4 : TX + C->MultiLineTextWidth(Text, Lines, TextFormat());
    }
    // The item records where it is drawn even with an empty first text,
    // so that a user can find every item.
    int32_t Align = Right ? TA_RIGHT : TA_LEFT;
    int32_t DrawX = At, DrawY = Y + (Boxes ? 1 : 0);
    // Place and font belong to the item as a whole, so they are dealt with once, at the first
    // column.
    if (K == 0) {
      if (FItems->Custom() && Custom) {
        if (FItems->CustomPosition()) {
          DrawX = Custom->Left();
          DrawY = Custom->Top();
          Align = Custom->Align();
        } else {
          // Its own text, but the layout's place: the user can read it.
          Custom->FLeft = DrawX;
          Custom->FTop = DrawY;
          Custom->FAlign = Align;
        }
        if (Custom->HasFont()) {
          Cv->AssignFont(Custom->Font());
          ICustomFont = true;
        } else if (ICustomFont) {
          // The item before had its own font and it is still on the canvas. The legend's font
          // comes back, and with it the series colour has to be applied again.
          Cv->AssignFont(Font());
          ICustomFont = false;
          SeriesFontColor();
        }
      } else if (!FItems->Custom()) {
        // GetItem fills the slot at ValueIndex, so with FirstValue 5 the slots 0 to 4 stay empty.
        // The fields are written directly, since this merely records what was drawn.
        TLegendItem* Item = FItems->GetItem(ValueIndex);
        Item->FLeft = DrawX;
        Item->FTop = DrawY;
        Item->FAlign = Align;
        Item->FText = Texts[0];
        Item->FText2 = Texts[1];
        Item->FText3 = Texts[2];
      }
    }
    if (!Text.isEmpty()) {
      // Putting the legend's font back also removes a hover colour left by an earlier text. It is
      // skipped where it would wipe out the series colour or the item's own font.
      if (!FFontSeriesColor && !ICustomFont)
        Cv->AssignFont(Font());
      // Set last, so the hover colour wins over the series colour and a custom font's colour.
      if (Hovered)
        Cv->Font()->SetColor(FSelected->Hover()->Font()->Color());
      Cv->SetTextAlign(Align);
      Cv->TextOut(DrawX, DrawY, Text, TextFormat() == ttfHtml);
    }
    // A right-aligned column ends at the edge it was drawn against: the
    // next one starts a blank after that edge.
    TX = (Right ? At : TX + Stored) + ISpaceWidth;
  }
  // The symbol and the check box.
  TRect SR{SymbolX, Y, SymbolX + IColorWidths[static_cast<size_t>(Slot)], Y};
  if (FSymbol->HeightUnits() == lcsPixels)
    SR.Bottom = Y + FSymbol->Height();
  else {
    // With ItemHeight 16, Y 100 and no spacing the symbol runs from 102 to 114; Height 50 then
    // ends it at 108. Continuous symbols drop the inner margins, so neighbours meet and only the
    // first top and last bottom are trimmed.
    SR.Bottom = Y + ItemHeight + 1;
    // First and last go by slot, not by index, so they also hold for an inverted legend.
    const bool First = Slot == 0, Last = Slot == std::min(ITotalItems, ILastValue - FFirstValue + 1) - 1;
    if (!FSymbol->Continuous() || First)
      SR.Top += 2;
    if (!FSymbol->Continuous() || Last)
      SR.Bottom -= FVertSpacing + 3;
    // Percentages above 100 count as 100.
    if (FSymbol->Height() <= 100)
      SR.Bottom = SR.Top + PixelRound((SR.Bottom - SR.Top) * FSymbol->Height() / 100.0);
  }
  // With custom positions the symbol rectangle is read from the item; otherwise it is written to
  // the item.
  if (FItems->Custom() && FItems->CustomPosition()) {
    if (TLegendItem* It = FItems->ItemIfAny(ValueIndex))
      SR = It->Symbol;
  } else if (TLegendItem* It = FItems->ItemIfAny(ValueIndex))
    It->Symbol = SR;
  // As with the texts, XLegendBox has already been moved on in an unjustified strip, so the offset
  // is added only when justified.
  const int32_t BoxX = XLegendBox + (!Vertical() && IJustify ? ColOffset : 0);
  DrawItemSymbol(ValueIndex, Slot, SR, BoxX, Y - FVertSpacing / 2);
  // Dividing lines between items.
  if (FDividingLines->Visible() && Slot > 0) {
    // Half the frame width, rounded up, keeps the lines off the frame: 3 gives 2.
    const int32_t Cut = Frame()->Visible() ? (Frame()->Width() + 1) / 2 : 0;
    Cv->AssignVisiblePen(FDividingLines.get());
    if (Vertical()) {
      const int32_t LineY = Y - FVertSpacing / 2;
      Cv->DoHorizLine(ShapeBounds.Left + Cut, ShapeBounds.Right - Cut, LineY);
    } else if (Row == 0)
      Cv->DoVertLine(ShapeBounds.Left + ColOffset + 1, ShapeBounds.Top + Cut, ShapeBounds.Bottom - Cut);
  }
  // An unjustified strip is a single row whose positions travel along in these members. Items must
  // therefore be drawn in slot order, starting from freshly laid-out positions.
  if (!Vertical() && !IJustify) {
    const int32_t W = ColumnWidth(Col);
    XLegendText += W;
    XLegendColor += W;
    XLegendBox += W;
  }
}

void TCustomChartLegend::DrawBox(bool Checked, int32_t X, int32_t RowY)
{
  TCustomChart* C = Chart();
  // Centres the 11 pixel box in the row less its spacing, then lifts it by one: a row of 19
  // without spacing puts it 3 below RowY.
  const int32_t Y = RowY + (ItemHeight - FVertSpacing - 11) / 2 - 1;
  C->InternalCanvas()->DrawCheckBox(X, Y, Checked, C->LegendColor, FCheckBoxesStyle == cbsCheck);
}

// Takes three different numbers: ValueIndex is the series' point (-1 for the series as a whole),
// Item the legend index that selection uses, and Slot the place whose width was laid out.
void TCustomChartLegend::DrawSymbol(TChartSeries* S, int32_t ValueIndex, int32_t Item, int32_t Slot, const TRect& R)
{
  // A handler replaces everything below, the selection frame included, and is called even for a
  // symbol of width 0.
  if (FSymbol->OnDraw) {
    FSymbol->OnDraw(FSymbol.get(), S, ValueIndex, R);
    return;
  }
  if (IColorWidths.empty() || IColorWidths[static_cast<size_t>(Slot)] < 1)
    return;
  if (S)
    S->DrawLegend(ValueIndex, R);
  else
    FSymbol->Draw(clWhite, R);
  // The selection holds the item index a click gave (Clicked), not the
  // drawing slot nor the series' own point index.
  if (FSelected && FSelected->Visible() && FSelected->ItemIndex() == Item) {
    TCanvas3D* Cv = Chart()->InternalCanvas();
    Cv->AssignVisiblePen(FSelected->Pen());
    // A clear brush, so that the frame does not paint over the symbol just drawn.
    Cv->Brush()->SetStyle(bsClear);
    Cv->Rectangle(R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom + 2);
  }
}

void TCustomChartLegend::DrawItemSymbol(int32_t ValueIndex, int32_t Slot, const TRect& SymbolRect, int32_t BoxX,
                                        int32_t RowY)
{
  TCustomChart* C = Chart();
  switch (InternalLegendStyle) {
  case lsSeries:
  case lsLastValues: {
    TChartSeries* S = ItemSeries(ValueIndex);
    if (!S)
      return;
    if (HasCheckBoxes())
      DrawBox(S->Active(), BoxX, RowY);
    DrawSymbol(S, -1, ValueIndex, Slot, SymbolRect);
    break;
  }
  case lsValues: {
    TChartSeries* S = GetLegendSeries();
    // The legend index is translated into the series' own index for drawing, while the
    // untranslated one goes along for the selection test.
    DrawSymbol(S, S ? S->CalcLegendIndex(ValueIndex) : ValueIndex, ValueIndex, Slot, SymbolRect);
    break;
  }
  case lsSeriesGroups:
    // Groups get a check box but no symbol. Any state other than gaNo shows as checked.
    if (HasCheckBoxes() && ValueIndex < C->SeriesGroups().Count())
      DrawBox(C->SeriesGroups().Items(ValueIndex)->Active() != gaNo, BoxX, RowY);
    break;
  case lsAuto:
    break;
  }
}

// ---------------------------------------------------------------------------
// The mouse

int32_t TCustomChartLegend::Clicked(const TPoint& P)
{
  TCustomChart* C = Chart();
  if (!C)
    return -1;
  TRect Area = ShapeBounds;
  if (Vertical() && OnCalcSize) {
    int32_t Size = 0;
    OnCalcSize(this, Size);
    Area.Right -= Size;
  }
  if (P.X < Area.Left || P.X > Area.Right || P.Y < Area.Top || P.Y > Area.Bottom)
    return -1;
  // The canvas may still carry the font of whatever was drawn last, so the legend's is set before
  // the row height is asked for.
  C->InternalCanvas()->AssignFont(Font());
  const int32_t H = CalcItemHeight();
  const bool Reversed = CalcInverted();
  int32_t Row = -1;
  // Both edges count, and the search stops at the first match, so a pixel shared by two rows
  // belongs to the upper one. Reversed, the top one of 5 rows gives 4.
  for (int32_t R = 0, Top = FirstItemTop() + 1; R < NumRows; ++R, Top += H)
    if (P.Y >= Top && P.Y <= Top + H) {
      Row = Reversed ? NumRows - 1 - R : R;
      break;
    }
  if (Vertical())
    return Row < 0 ? -1 : FFirstValue + Row;
  if (IJustify) {
    int32_t Hit = -1;
    // The loop does not stop at a hit, so a pixel shared by two columns goes to the right one.
    for (int32_t Col = 0, X0 = ShapeBounds.Left; Col < NumCols; ++Col) {
      const int32_t W = ColumnWidth(Col);
      if (P.X >= X0 && P.X <= X0 + W)
        Hit = Col;
      X0 += W;
    }
    if (Hit < 0 || Row < 0)
      return -1;
    int32_t Item;
    if (!Reversed)
      Item = Hit + Row * NumCols;
    else {
      // Inverted, the incomplete row at the bottom holds the lowest items. With 7 items in 3
      // columns Rest is 1: the top row has Row 2 and gives 6, 5, 4, the next 3, 2, 1, and the
      // bottom one 0 followed by empty cells.
      const int32_t Rest = (ILastValue - FFirstValue + 1) % NumCols;
      Item = (Rest <= 0 ? NumCols + Row * NumCols : Row * NumCols + Rest) - Hit - 1;
    }
    // Empty cells of the last row come out below 0 or past the end and count as no item.
    return Item >= ITotalItems || Item < 0 ? -1 : Item + FFirstValue;
  }
  // An unjustified strip has one row, so the column alone decides. Inverted with 4 columns from
  // item 0, the leftmost gives 3.
  for (int32_t Col = 0, X0 = ShapeBounds.Left + 1; Col < NumCols; ++Col) {
    const int32_t W = ColumnWidth(Col);
    if (P.X >= X0 && P.X <= X0 + W)
      return Reversed ? NumCols + FFirstValue - Col - 1 : FFirstValue + Col;
    X0 += W;
  }
  return -1;
}

bool TCustomChartLegend::DoMouseDown(int32_t, int32_t, int32_t ItemIndex)
{
  // Done before any test, so an item is selected without check boxes too, and a press beside the
  // items stores -1.
  Selected()->SetItemIndex(ItemIndex);
  TCustomChart* C = Chart();
  if (ItemIndex == -1 || !HasCheckBoxes() || !C)
    return false;
  if (CalcLegendStyle() == lsSeriesGroups) {
    TSeriesGroups& G = C->SeriesGroups();
    // The press still counts as consumed although no group changes.
    if (ItemIndex >= G.Count())
      return true;
    if (FCheckBoxesStyle == cbsCheck) {
      TSeriesGroup* Group = G.Items(ItemIndex);
      // A group in any state but gaNo is switched off; only gaNo leads to gaYes.
      Group->SetActive(Group->Active() == gaNo ? gaYes : gaNo);
    } else
      for (int32_t I = 0; I < G.Count(); ++I)
        G.Items(I)->SetActive(I == ItemIndex ? gaYes : gaNo);
    return true;
  }
  TChartSeries* Clicked = C->SeriesLegend(ItemIndex, false);
  // Check style toggles the one series. Radio style walks a copy of the series list, so a change
  // to the list during SetActive does not upset the loop, and leaves series not shown in the
  // legend as they are.
  if (FCheckBoxesStyle == cbsCheck) {
    if (Clicked)
      Clicked->SetActive(!Clicked->Active());
  } else
    for (TChartSeries* S : std::vector<TChartSeries*>(C->SeriesList().Items()))
      if (S->ShowInLegend())
        S->SetActive(S == Clicked);
  return true;
}
