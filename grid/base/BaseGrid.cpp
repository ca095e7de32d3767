// The base grid's cell store, merged cells, geometry and navigation. The
// painting pass lives in BaseGridPaint.cpp.
#include "grid/base/BaseGrid.h"

#include "grid/base/CellProperties.h"
#include "grid/base/RurGridUndoRedo.h"
#include "grid/base/RurTypeInfo.h"
#include "grid/base/rurutil.h"
#include "platform/Graphics.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

using BaseGrid = TBaseGrid;
// Registration happens as a side effect of initialising this reference, which nothing here reads
// by name. The last argument of the value properties is the declared default, so it has to stay in
// step with the value a new grid starts with; HoverRowCells shows what happens when the two
// differ.
[[maybe_unused]] const TClassInfo& BaseGridClass = PublishClass<BaseGrid>(
    "TBaseGrid", "TObjStringGrid",
    {
        PropBool("ActiveRowShow", &BaseGrid::ActiveRowShow, &BaseGrid::SetActiveRowShow, false),
        PropColor("ActiveRowColor", &BaseGrid::ActiveRowColor, &BaseGrid::SetActiveRowColor, clInfoBk),
        PropBool("DefaultDrawing", &BaseGrid::DefaultDrawing, &BaseGrid::SetDefaultDrawing, false),
        PropInt("GridLineWidth", &BaseGrid::GridLineWidth, &BaseGrid::SetGridLineWidth, 1),
        PropColor("GridLineColor", &BaseGrid::GridLineColor, &BaseGrid::SetGridLineColor, clSilver),
        PropColor("GridFixedLineColor", &BaseGrid::GridFixedLineColor, &BaseGrid::SetGridFixedLineColor, clGray),
        PropBool("HoverRow", &BaseGrid::HoverRow, &BaseGrid::SetHoverRow, false),
        PropColor("HoverRowColor", &BaseGrid::HoverRowColor, &BaseGrid::SetHoverRowColor, clInfoBk),
        PropColor("HoverRowColorTo", &BaseGrid::HoverRowColorTo, &BaseGrid::SetHoverRowColorTo, clNone),
        // Declared with the empty set as default, though a grid starts with
        // [hcNormal, hcSelected]: a form holding the empty set loads back as
        // [hcNormal, hcSelected].
        PropSet("HoverRowCells", &BaseGrid::HoverRowCells, &BaseGrid::SetHoverRowCells, HoverRowCellInfo, 0),
        PropEvent("OnGetDisplText", &BaseGrid::OnGetDisplText),
        PropEvent("OnGetDisplWideText", &BaseGrid::OnGetDisplWideText),
        PropObj("UndoRedo", &BaseGrid::UndoRedo, &BaseGrid::SetUndoRedo),
    });

} // namespace

TBaseGrid::TBaseGrid(TComponent* AOwner)
    : TObjStringGrid(AOwner), FHoverRowCells(SetBit(hcNormal) | SetBit(hcSelected)),
      FDefFont(std::make_unique<TFont>()), FDefBrush(std::make_unique<TBrush>())
{
  // The qualified calls reach the inherited settings, not this class's setters of the same names.
  // The inherited grid keeps zero line width and no default drawing, while FGridLineWidth and
  // FDefaultDrawing hold what users of this class see.
  TCustomGrid::SetGridLineWidth(0);
  TCustomGrid::SetDefaultDrawing(false);
}

TBaseGrid::~TBaseGrid()
{
  FDefFont.reset();
  FDefBrush.reset();
  // Records hang in the cells' object slots as raw pointers, so the grid has to delete them
  // itself. This must happen in the destructor body, while the inherited cell store still exists.
  ClearProps();
}

String TBaseGrid::ClassName() const { return QStringLiteral("TBaseGrid"); }

void TBaseGrid::SetUndoRedo(TRurGridUndoRedo* Value)
{
  // The back link is set just when SetReference returns true and the new value is not null;
  // clearing the property leaves the old component's link alone here.
  if (SetReference(FUndoRedo, Value) && FUndoRedo)
    FUndoRedo->SetGrid(this);
}

void TBaseGrid::Notification(TComponent* AComponent, TOperation Operation)
{
  // Dropping the pointer when the component is removed keeps later uses of FUndoRedo from reaching
  // a freed object.
  if (Operation == opRemove && AComponent == FUndoRedo)
    FUndoRedo = nullptr;
  TObjStringGrid::Notification(AComponent, Operation);
}

// ---------------------------------------------------------------- raw cells

String TBaseGrid::GetGridCell(int32_t ACol, int32_t ARow) const { return Cells(ACol, ARow); }
void TBaseGrid::SetGridCell(int32_t ACol, int32_t ARow, const String& Value) { SetCells(ACol, ARow, Value); }
TObject* TBaseGrid::GetGridObject(int32_t ACol, int32_t ARow) const { return Objects(ACol, ARow); }
void TBaseGrid::SetGridObject(int32_t ACol, int32_t ARow, TObject* Value) { SetObjects(ACol, ARow, Value); }

// ---------------------------------------------------------------- records

TCellProperties* TBaseGrid::Record(int32_t ACol, int32_t ARow) const
{
  // Columns are checked against TotalColCount, not ColCount, because records are kept by real
  // column and a derived grid may have more of those than it displays. Rows have no upper check
  // here.
  if (ACol < 0 || ACol >= TotalColCount() || ARow < 0)
    return nullptr;
  // The slot can hold an object of another class. The cast then gives null, and the cell counts as
  // having no record.
  return dynamic_cast<TCellProperties*>(Objects(ACol, ARow));
}

bool TBaseGrid::HasCellProperties(int32_t ACol, int32_t ARow) const { return Record(ACol, ARow) != nullptr; }

// Asking through this method creates a record when there is none. Code that just wants to look
// should use Record or HasCellProperties, which leave the cell as it is.
TCellProperties* TBaseGrid::GetCellProperties(int32_t ACol, int32_t ARow)
{
  if (TCellProperties* CP = Record(ACol, ARow))
    return CP;
  return CreateCellProperties(ACol, ARow);
}

TCellProperties* TBaseGrid::CreateCellProperties(int32_t ACol, int32_t ARow)
{
  // The record belongs to the grid once it is in the slot; ClearPropRect, ClearPropCell and
  // SetCellProperties are where it is deleted.
  auto* CP = new TCellProperties(this, ACol, ARow);
  CP->SetAlignment(GetDefaultAlignment());
  TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
  TAlignment HAlign = taLeftJustify;
  TVAlignment VAlign = vtaTop;
  bool WordWrap = FWordWrap;
  TCellGradientDirection Direction = GradientVertical;
  // FDefFont and FDefBrush serve as scratch objects shared by all calls, so their contents last
  // only until the next record is made. The mirror colours are asked for because the signature
  // needs them and are then dropped.
  GetDefaultProps(ACol, ARow, FDefFont.get(), FDefBrush.get(), ColorTo, MirrorColor, MirrorColorTo, HAlign, VAlign,
                  WordWrap, Direction);
  CP->SetDefaults(HAlign, VAlign, WordWrap, *FDefFont, FDefBrush->Color(), ColorTo, Direction);
  // Stored once it holds the defaults: working them out asks about the
  // cell, which must not answer from a half-made record.
  SetGridObject(ACol, ARow, CP);
  return CP;
}

void TBaseGrid::SetCellProperties(int32_t ACol, int32_t ARow, TCellProperties* Value)
{
  // The old record is deleted before the new one is stored, so Value must not be the record the
  // cell already holds. Null removes the record. An object of another class is overwritten without
  // being deleted.
  delete Record(ACol, ARow);
  SetGridObject(ACol, ARow, Value);
}

// ---------------------------------------------------------------- merge-aware cells

String TBaseGrid::GetCellEx(int32_t ACol, int32_t ARow)
{
  TPoint Source{ACol, ARow};
  // Any cell of a merged range shows the text of its base cell. With a range of 3 by 2 cells based
  // at (2,4), asking for (3,5) finds offsets 1 and 1 and reads (2,4).
  if (HasCellProperties(ACol, ARow))
    Source = BaseCell(ACol, ARow);
  String Value = Cells(Source.X, Source.Y);
  // Rows from FNormalRowCount on return their stored text without passing through the display
  // hooks.
  if (Source.Y < FNormalRowCount) {
    GetDisplText(Source.X, Source.Y, Value);
    // The text is decoded and encoded again only when a wide handler is assigned. An override of
    // GetDisplWideText is therefore not called from here without one.
    if (OnGetDisplWideText) {
      String Wide = DecodeWideStr(Value);
      GetDisplWideText(Source.X, Source.Y, Wide);
      Value = EncodeWideStr(Wide);
    }
  }
  return Value;
}

void TBaseGrid::SetCellEx(int32_t ACol, int32_t ARow, const String& Value)
{
  // Having a record is enough to take this branch, merged or not; for an unmerged cell BaseCell
  // gives the cell itself. Text written to any cell of a range lands in the base cell, where
  // GetCellEx looks for it.
  if (HasCellProperties(ACol, ARow)) {
    const TPoint Base = BaseCell(ACol, ARow);
    SetCells(Base.X, Base.Y, Value);
    CellTextChange(Base.X, Base.Y);
    if (Parent())
      RepaintCell(ACol, ARow);
  } else {
    // The flag is up just while SetCells runs for a cell without a record. The guard lowers it
    // even when SetCells throws.
    FEditCellSet = true;
    const auto Reset = qScopeGuard([this] { FEditCellSet = false; });
    SetCells(ACol, ARow, Value);
  }
  // The hidden last row acts as the footer: with 10 rows, a write to row 9 calls the footer hook.
  // ARow is compared as passed in, not the base row.
  if (FHideLastRow && ARow == RowCount() - 1)
    FloatFooterUpdate();
}

TObject* TBaseGrid::GetObjectEx(int32_t ACol, int32_t ARow) const
{
  const TCellProperties* CP = Record(ACol, ARow);
  // The cell's own object slot is taken by the record, so an object attached by the user is kept
  // inside the record as an integer and cast back here. The grid does not delete it.
  return CP ? reinterpret_cast<TObject*>(CP->Object()) : nullptr;
}

void TBaseGrid::SetObjectEx(int32_t ACol, int32_t ARow, TObject* Value)
{
  // The text goes through a blank so that the cell has storage while its
  // record is made.
  const bool Empty = GetGridCell(ACol, ARow).isEmpty();
  if (Empty)
    SetGridCell(ACol, ARow, QStringLiteral(" "));
  GetCellProperties(ACol, ARow)->SetObject(reinterpret_cast<uintptr_t>(Value));
  if (Empty)
    SetGridCell(ACol, ARow, String());
}

TObject* TBaseGrid::GetGraphicObjectEx(int32_t ACol, int32_t ARow) const
{
  const TCellProperties* CP = Record(ACol, ARow);
  return CP ? CP->GraphicObject() : nullptr;
}

void TBaseGrid::SetGraphicObjectEx(int32_t ACol, int32_t ARow, TObject* Value)
{
  // During destruction no record is created and no text is touched. Clearing an existing graphic
  // object is still honoured, so a record does not keep a pointer to an object that is going away;
  // setting a new one is ignored.
  if (ComponentState() & csDestroying) {
    if (!Value)
      if (TCellProperties* CP = Record(ACol, ARow))
        CP->SetGraphicObject(nullptr);
    return;
  }
  // The blank stands in for empty text while the record is made, and is taken out again at the
  // end. Text that was already there is never replaced.
  const bool Empty = GetGridCell(ACol, ARow).isEmpty();
  if (Empty)
    SetCellEx(ACol, ARow, QStringLiteral(" "));
  TCellProperties* CP = Record(ACol, ARow);
  if (!CP) {
    // As a new record, but through the setters, which repaint.
    CP = new TCellProperties(this, ACol, ARow);
    SetGridObject(ACol, ARow, CP);
    TFont Font;
    TBrush Brush;
    TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
    TAlignment HAlign = GetDefaultAlignment();
    TVAlignment VAlign = vtaTop;
    bool WordWrap = FWordWrap;
    TCellGradientDirection Direction = GradientVertical;
    GetDefaultProps(ACol, ARow, &Font, &Brush, ColorTo, MirrorColor, MirrorColorTo, HAlign, VAlign, WordWrap,
                    Direction);
    CP->SetDefaults(HAlign, VAlign, WordWrap, Font, Brush.Color(), ColorTo, Direction);
    CP->SetAlignment(HAlign);
    CP->SetVAlignment(VAlign);
    CP->SetWordWrap(WordWrap);
    CP->SetBrushColor(Brush.Color());
    CP->SetBrushColorTo(ColorTo);
  }
  CP->SetGraphicObject(Value);
  if (Empty)
    SetCellEx(ACol, ARow, String());
}

TObject* TBaseGrid::GetCPGraphicObject(const TCellProperties* CP) { return CP ? CP->GraphicObject() : nullptr; }

void TBaseGrid::NilCol(int32_t ACol)
{
  for (int32_t R = 0; R < RowCount(); ++R) {
    // The slot is emptied first, so SetCellEx finds no record and clears this cell's own text
    // instead of that of a merged base cell. The record is let go, not deleted: the caller must
    // already have dealt with it.
    SetGridObject(ACol, R, nullptr);
    SetCellEx(ACol, R, String());
  }
}

void TBaseGrid::NilRow(int32_t ARow)
{
  for (int32_t C = 0; C < ColCount(); ++C) {
    // Same order and same ownership rule as in NilCol.
    SetGridObject(C, ARow, nullptr);
    SetCellEx(C, ARow, String());
  }
}

void TBaseGrid::NilCell(int32_t ACol, int32_t ARow)
{
  // Here the text goes first, while the record is still in place, so for a merged cell it is the
  // base cell's text that is cleared. The record is again let go without being deleted.
  SetCellEx(ACol, ARow, String());
  SetGridObject(ACol, ARow, nullptr);
}

void TBaseGrid::ClearPropRect(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2)
{
  // Both corners are inclusive. The flag spares a walk over the whole range in a grid that holds
  // no records.
  if (!FHasCellProps)
    return;
  for (int32_t C = ACol1; C <= ACol2; ++C)
    for (int32_t R = ARow1; R <= ARow2; ++R) {
      // Null covers an empty slot as well as an object of another class, and the latter stays
      // where it is.
      TCellProperties* CP = Record(C, R);
      if (!CP)
        continue;
      // Graphic objects of other classes belong to whoever attached them.
      if (TObject* G = CP->GraphicObject(); G && G->ClassName() == QStringLiteral("TCellGraphic"))
        delete G;
      // The graphic object is reached through the record, so it has to be deleted before the
      // record is.
      delete CP;
      SetGridObject(C, R, nullptr);
    }
}

void TBaseGrid::ClearPropCell(int32_t ACol, int32_t ARow)
{
  if (TCellProperties* CP = Record(ACol, ARow)) {
    delete CP;
    SetGridObject(ACol, ARow, nullptr);
  }
}

void TBaseGrid::ClearProps() { ClearPropRect(0, 0, ColCount() - 1, RowCount() - 1); }

// ---------------------------------------------------------------- merged cells

TPoint TBaseGrid::BaseCell(int32_t ACol, int32_t ARow) const
{
  const TCellProperties* CP = Record(ACol, ARow);
  // A cell without a record, a base cell and an unmerged cell (span -1) are each their own base.
  // For the others the spans are offsets back to the base, as MergeCells stores them.
  if (!CP || CP->IsBaseCell() || CP->CellSpanX() == -1 || CP->CellSpanY() < 0)
    return TPoint{ACol, ARow};
  return TPoint{ACol - CP->CellSpanX(), ARow - CP->CellSpanY()};
}

bool TBaseGrid::IsBaseCell(int32_t ACol, int32_t ARow) const
{
  const TCellProperties* CP = Record(ACol, ARow);
  return !CP || CP->IsBaseCell();
}

bool TBaseGrid::IsBaseCellEx(int32_t ACol, int32_t ARow, int32_t& BCol, int32_t& BRow) const
{
  // The outputs are filled in before the test, so they hold a usable cell whichever way the method
  // returns.
  BCol = ACol;
  BRow = ARow;
  if (IsBaseCell(ACol, ARow))
    return true;
  const TPoint Base = BaseCell(ACol, ARow);
  BCol = Base.X;
  BRow = Base.Y;
  return false;
}

TPoint TBaseGrid::CellSpan(int32_t ACol, int32_t ARow) const
{
  const TCellProperties* CP = Record(ACol, ARow);
  if (!CP || (CP->CellSpanX() == -1 && CP->CellSpanY() <= 0))
    return TPoint{0, 0};
  // The size of a range is stored in its base cell alone, so every cell of the range is answered
  // from there. The result counts the columns and rows beyond the first: a range of 3 by 2 gives
  // (2,1), and a single cell gives (0,0).
  const TPoint Base = BaseCell(ACol, ARow);
  const TCellProperties* BCP = Record(Base.X, Base.Y);
  if (!BCP)
    return TPoint{0, 0};
  return TPoint{std::max(0, BCP->CellSpanX()), std::max(0, BCP->CellSpanY())};
}

TPoint TBaseGrid::CellExt(int32_t ACol, int32_t ARow) const
{
  const TCellProperties* CP = Record(ACol, ARow);
  if (!CP || CP->CellSpanX() == -1 || CP->CellSpanY() == -1)
    return TPoint{0, 0};
  const TPoint Base = BaseCell(ACol, ARow);
  const TPoint Span = CellSpan(ACol, ARow);
  // This is how many cells of the range lie to the right of and below this one. In a 3 by 2 range
  // based at (2,4), the cell (3,4) gives 2+2-3 = 1 and 4+1-4 = 1.
  return TPoint{Base.X + Span.X - ACol, Base.Y + Span.Y - ARow};
}

TRect TBaseGrid::FullCell(int32_t ACol, int32_t ARow) const
{
  const TPoint Base = BaseCell(ACol, ARow);
  const TPoint Span = CellSpan(ACol, ARow);
  // Right and Bottom name the last column and row of the range, not the ones after it: a 3 by 2
  // range at (2,4) gives (2,4,4,5). Loops over it need <=.
  return TRect{Base.X, Base.Y, Base.X + Span.X, Base.Y + Span.Y};
}

bool TBaseGrid::IsMergedCell(int32_t ACol, int32_t ARow) const
{
  const TCellProperties* CP = Record(ACol, ARow);
  // One test serves base and other cells alike: a base has a positive extent in some direction,
  // and any other cell has a positive offset in at least one. A range of one cell holds 0 and 0
  // and does not count as merged.
  return CP && (CP->CellSpanX() > 0 || CP->CellSpanY() > 0);
}

bool TBaseGrid::IsMergedNonBaseCell(int32_t ACol, int32_t ARow) const
{
  // The record cannot be null on the right-hand side, because IsMergedCell has already found it.
  return IsMergedCell(ACol, ARow) && !Record(ACol, ARow)->IsBaseCell();
}

bool TBaseGrid::IsXMergedCell(int32_t ACol, int32_t ARow) const
{
  // CellSpan is used rather than the cell's own number, since a cell right below the base has a
  // column offset of 0 and still belongs to a range several columns wide.
  return HasCellProperties(ACol, ARow) && CellSpan(ACol, ARow).X > 0;
}

bool TBaseGrid::IsYMergedCell(int32_t ACol, int32_t ARow) const
{
  return HasCellProperties(ACol, ARow) && CellSpan(ACol, ARow).Y > 0;
}

int32_t TBaseGrid::MinRowSpan(int32_t ARow) const
{
  // The row count doubles as the answer for "no vertical merge in this row", so callers must not
  // take it for a real span. Like CellSpan, the result counts the rows beyond the first.
  int32_t Min = RowCount();
  if (ARow >= RowCount())
    return Min;
  for (int32_t C = 0; C < TotalColCount(); ++C) {
    const int32_t S = CellSpan(C, ARow).Y;
    if (S > 0 && S < Min)
      Min = S;
  }
  return Min;
}

int32_t TBaseGrid::MaxRowSpan(int32_t ARow) const
{
  int32_t Max = 0;
  for (int32_t C = 0; C < TotalColCount(); ++C)
    Max = std::max(Max, CellSpan(C, ARow).Y);
  return Max;
}

bool TBaseGrid::RowSpanIdentical(int32_t ARow1, int32_t ARow2) const
{
  bool Found = false;
  for (int32_t C = 0; C < TotalColCount(); ++C) {
    // Only columns merged vertically in both rows are compared; one merged in a single row does
    // not make the answer false.
    if (CellSpan(C, ARow1).Y <= 0 || CellSpan(C, ARow2).Y <= 0)
      continue;
    // Equal base rows mean both cells lie in the same range. Rows 4 and 5 of a range starting at 4
    // agree; if another range starts at row 6, rows 5 and 6 give 4 and 6 and the method returns
    // false.
    if (BaseCell(C, ARow1).Y != BaseCell(C, ARow2).Y)
      return false;
    Found = true;
  }
  // Without a single shared vertical merge the answer is false, even though no difference was
  // found.
  return Found;
}

bool TBaseGrid::ColSpanIdentical(int32_t ACol1, int32_t ACol2) const
{
  bool Found = false;
  for (int32_t R = 0; R < RowCount(); ++R) {
    if (CellSpan(ACol1, R).X <= 0 || CellSpan(ACol2, R).X <= 0)
      continue;
    // The same comparison as in RowSpanIdentical turned sideways: the base columns must agree in
    // each row where both columns are merged horizontally.
    if (BaseCell(ACol1, R).X != BaseCell(ACol2, R).X)
      return false;
    Found = true;
  }
  return Found;
}

void TBaseGrid::MergeCells(int32_t ACol, int32_t ARow, int32_t SpanX, int32_t SpanY)
{
  ++FMergeCount;
  for (int32_t I = ACol; I < ACol + SpanX; ++I)
    for (int32_t J = ARow; J < ARow + SpanY; ++J) {
      TCellProperties* CP = GetCellProperties(I, J);
      const bool Base = I == ACol && J == ARow;
      CP->SetIsBaseCell(Base);
      // A base cell stores its extent less one, the others their distance from the base.
      // MergeCells(2, 4, 3, 2) gives the base (2,4) the numbers 2 and 1, and the far corner (4,5)
      // also 2 and 1, so only the IsBaseCell mark tells the two meanings apart.
      CP->SetCellSpanX(Base ? SpanX - 1 : I - ACol);
      CP->SetCellSpanY(Base ? SpanY - 1 : J - ARow);
    }
  // Repainting waits until all records are written, because the rectangle of a merged cell is
  // worked out from the base's record as well as its own.
  for (int32_t I = ACol; I < ACol + SpanX; ++I)
    for (int32_t J = ARow; J < ARow + SpanY; ++J)
      RepaintCell(DisplColIndex(I), J);
}

void TBaseGrid::SplitCells(int32_t ACol, int32_t ARow)
{
  GetCellProperties(ACol, ARow);
  const TPoint Base = BaseCell(ACol, ARow);
  const TCellProperties* BCP = GetCellProperties(Base.X, Base.Y);
  // The extent is copied out before the loop, whose first step resets this very record to -1.
  // Reading it from BCP inside the loop would end the loop after one cell.
  const int32_t W = BCP->CellSpanX(), H = BCP->CellSpanY();
  // The extent counts cells beyond the base, hence <=: base column 2 with extent 2 covers columns
  // 2 to 4.
  for (int32_t I = Base.X; I <= Base.X + W; ++I)
    for (int32_t J = Base.Y; J <= Base.Y + H; ++J) {
      TCellProperties* CP = GetCellProperties(I, J);
      CP->SetIsBaseCell(true);
      CP->SetCellSpanX(-1);
      CP->SetCellSpanY(-1);
    }
  for (int32_t I = Base.X; I <= Base.X + W; ++I)
    for (int32_t J = Base.Y; J <= Base.Y + H; ++J)
      RepaintCell(DisplColIndex(I), J);
  --FMergeCount;
}

// ---------------------------------------------------------------- geometry

TRect TBaseGrid::GetCellRect(int32_t ACol, int32_t ARow) const
{
  // Scrolling cells are measured from the first one in view, which stands
  // right after the fixed ones; only the cells between that one and the
  // cell are summed, so a far row of a long grid costs no more than a near
  // one.
  auto Offset = [](int32_t I, int32_t Fixed, int32_t First, int32_t FixedExtent, auto Size) {
    int32_t P = 0;
    // Fixed cells do not scroll, so their place is simply the sum of the sizes before them.
    if (I < Fixed) {
      for (int32_t J = 0; J < I; ++J)
        P += Size(J);
      return P;
    }
    // At most one of the two loops runs. With cell 10 first in view, cell 12 stands at the fixed
    // extent plus sizes 10 and 11, and cell 8 at the fixed extent less sizes 8 and 9. Cells
    // scrolled away can thus get negative positions.
    P = FixedExtent;
    for (int32_t J = First; J < I; ++J)
      P += Size(J);
    for (int32_t J = I; J < First; ++J)
      P -= Size(J);
    return P;
  };
  const int32_t X = Offset(ACol, FixedCols(), LeftCol(), FixedWidth(), [this](int32_t C) { return ColWidths(C); });
  const int32_t Y = Offset(ARow, FixedRows(), TopRow(), FixedHeight(), [this](int32_t R) { return RowHeights(R); });
  return TRect{X, Y, X + ColWidths(ACol), Y + RowHeights(ARow)};
}

TRect TBaseGrid::CellRect(int32_t ACol, int32_t ARow) const
{
  // The column passed in is a display column, while records and merges are kept by real column.
  // Lookups use Col, and the base is turned back into a display column before it is measured.
  const int32_t Col = RealColIndex(ACol);
  const TCellProperties* CP = Record(Col, ARow);
  if (CP && (CP->CellSpanX() != -1 || CP->CellSpanY() > 0)) {
    const TPoint Base = BaseCell(Col, ARow);
    const TPoint Span = CellSpan(Col, ARow);
    const int32_t BX = DisplColIndex(Base.X);
    TRect R1 = GetCellRect(BX, Base.Y);
    // When both end columns have zero width and stand at 50, this and the matching step on R2 make
    // the union run from 49 to 51 instead of being empty.
    if (R1.Width() == 0)
      ++R1.Right;
    TRect R2 = GetCellRect(BX + Span.X, Base.Y + Span.Y);
    if (R2.Width() == 0)
      --R2.Left;
    // The corners are taken by minimum and maximum because the end cell is not always right of and
    // below the base: with the base in a fixed column and the end scrolled away, the end lies to
    // the left.
    return TRect{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
                 std::max(R1.Bottom, R2.Bottom)};
  }
  // A cell carrying a control gets its computed place even when it is out of view.
  if (CP && CP->Control())
    return GetCellRect(ACol, ARow);
  TRect R = TCustomGrid::CellRect(ACol, ARow);
  // Right and bottom are set from the full column width and row height, so a cell cut off by the
  // window's edge still reports its whole size. A cell out of view no longer looks empty after
  // this, which is why RepaintCell asks the inherited CellRect instead.
  R.Right = R.Left + ColWidths(ACol);
  R.Bottom = R.Top + RowHeights(ARow);
  return R;
}

TPoint TBaseGrid::CellSize(int32_t ACol, int32_t ARow) const
{
  TRect R = GetCellRect(ACol, ARow);
  if (IsMergedCell(ACol, ARow)) {
    const TPoint Base = BaseCell(ACol, ARow);
    const TPoint Span = CellSpan(ACol, ARow);
    const TRect R1 = GetCellRect(Base.X, Base.Y);
    const TRect R2 = GetCellRect(Base.X + Span.X, Base.Y + Span.Y);
    // For a merged cell the answer is the size of the whole range, whichever of its cells was
    // asked about.
    R = TRect{std::min(R1.Left, R2.Left), std::min(R1.Top, R2.Top), std::max(R1.Right, R2.Right),
              std::max(R1.Bottom, R2.Bottom)};
  }
  return TPoint{R.Width(), R.Height()};
}

int32_t TBaseGrid::FixedColsWidth() const
{
  int32_t W = 0;
  for (int32_t C = 0; C < FixedCols(); ++C)
    W += ColWidths(C);
  return W;
}

int32_t TBaseGrid::FixedRowsHeight() const
{
  int32_t H = 0;
  for (int32_t R = 0; R < FixedRows(); ++R)
    H += RowHeights(R);
  return H;
}

void TBaseGrid::RepaintCell(int32_t ACol, int32_t ARow)
{
  // Without a window handle there is nothing to invalidate.
  if (!HandleAllocated())
    return;
  // A plain cell out of view has nothing to repaint; a merged range may
  // reach into view from a cell that is not.
  if (!IsMergedCell(RealColIndex(ACol), ARow) && TCustomGrid::CellRect(ACol, ARow).IsEmpty())
    return;
  // CellRect returns the whole range for a merged cell, so repainting any one cell of it repaints
  // all of it.
  InvalidateRect(CellRect(ACol, ARow));
}

void TBaseGrid::RepaintFixedMergedCols()
{
  if (FixedRows() <= 0)
    return;
  // The bound goes one past the count of visible columns to take in one cut off at the edge: with
  // LeftCol 5 and 4 visible, columns 5 to 9 are checked.
  for (int32_t C = LeftCol(); C <= LeftCol() + VisibleColCount(); ++C)
    for (int32_t R = 0; R < FixedRows(); ++R)
      if (IsMergedCell(C, R))
        RepaintCell(C, R);
}

void TBaseGrid::RepaintFixedMergedRows()
{
  if (FixedCols() <= 0)
    return;
  for (int32_t R = TopRow(); R <= TopRow() + VisibleRowCount(); ++R)
    for (int32_t C = 0; C < FixedCols(); ++C)
      if (IsMergedCell(C, R))
        RepaintCell(C, R);
}

// ---------------------------------------------------------------- settings

void TBaseGrid::SetActiveRowShow(bool Value)
{
  // Setting the value it already has does not cause a repaint; the other active-row setters and
  // SetSelectionStyle follow the same rule.
  if (Value == FActiveRowShow)
    return;
  FActiveRowShow = Value;
  Invalidate();
}

void TBaseGrid::SetActiveRowColor(TColor Value)
{
  if (Value == FActiveRowColor)
    return;
  FActiveRowColor = Value;
  Invalidate();
}

void TBaseGrid::SetActiveRowColorTo(TColor Value)
{
  if (Value == FActiveRowColorTo)
    return;
  FActiveRowColorTo = Value;
  Invalidate();
}

void TBaseGrid::SetActiveRowMirrorColor(TColor Value)
{
  if (Value == FActiveRowMirrorColor)
    return;
  FActiveRowMirrorColor = Value;
  Invalidate();
}

void TBaseGrid::SetActiveRowMirrorColorTo(TColor Value)
{
  if (Value == FActiveRowMirrorColorTo)
    return;
  FActiveRowMirrorColorTo = Value;
  Invalidate();
}

void TBaseGrid::SetDefaultDrawing(bool Value)
{
  // The inherited drawing stays off whatever is asked for, and the value is just remembered for
  // DefaultDrawing to return.
  TCustomGrid::SetDefaultDrawing(false);
  FDefaultDrawing = Value;
}

void TBaseGrid::SetGridLineWidth(int32_t Value)
{
  FGridLineWidth = Value;
  // The inherited width is forced back to zero as in the constructor, so that cells are laid out
  // without gaps between them.
  TCustomGrid::SetGridLineWidth(0);
  Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor Value)
{
  FGridLineColor = Value;
  Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor Value)
{
  FGridFixedLineColor = Value;
  Invalidate();
}

void TBaseGrid::SetSelectionStyle(TGridSelectionStyle Value)
{
  if (Value == FSelectionStyle)
    return;
  FSelectionStyle = Value;
  Invalidate();
}

// ---------------------------------------------------------------- virtual operations

bool TBaseGrid::IsFixed(int32_t, int32_t) { return false; }
int32_t TBaseGrid::NodeIndent(int32_t) { return 0; }
bool TBaseGrid::HasNodes() { return false; }
void TBaseGrid::FloatFooterUpdate() {}

void TBaseGrid::GetDisplText(int32_t ACol, int32_t ARow, String& Value)
{
  // Without a handler Value stays as it came in, which from GetCellEx is the stored text.
  if (OnGetDisplText)
    OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(int32_t ACol, int32_t ARow, String& Value)
{
  if (OnGetDisplWideText)
    OnGetDisplWideText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDefaultProps(int32_t, int32_t, TFont* AFont, TBrush* ABrush, TColor& ColorTo, TColor& MirrorColor,
                                TColor& MirrorColorTo, TAlignment& HAlign, TVAlignment& VAlign, bool& WordWrap,
                                TCellGradientDirection& GradientDirection)
{
  // Each output is written, so the starting values callers give their variables do not survive
  // this version. Font and brush must not be null.
  AFont->Assign(Font());
  ABrush->SetColor(Color());
  ColorTo = MirrorColor = MirrorColorTo = clNone;
  HAlign = GetDefaultAlignment();
  VAlign = vtaTop;
  WordWrap = FWordWrap;
  GradientDirection = GradientVertical;
}

TAlignment TBaseGrid::GetDefaultAlignment() { return taLeftJustify; }
void TBaseGrid::CellTextChange(int32_t, int32_t) {}
bool TBaseGrid::HasCustomCellBorder() { return false; }
bool TBaseGrid::UseVCLStyles() { return false; }

void TBaseGrid::GetVisualProperties(int32_t, int32_t, TGridDrawState&, bool, bool, bool, TBrush*, TColor&, TColor&,
                                    TColor&, TFont*, TAlignment&, TVAlignment&, bool&, TCellGradientDirection&)
{
}

void TBaseGrid::GetEditorLook(int32_t ACol, int32_t ARow, TBrush& ABrush, TFont& AFont, TAlignment& HAlign)
{
  // GetVisualProperties does nothing at this level, so the colour, font and alignment are given
  // usable values first and a derived grid changes what it needs. The gradient colours, vertical
  // alignment and wrapping it returns are dropped.
  ABrush.SetColor(Color());
  AFont.Assign(Font());
  TGridDrawState State = 0;
  TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
  HAlign = taLeftJustify;
  TVAlignment VAlign = vtaTop;
  bool Wrap = false;
  TCellGradientDirection Direction = GradientVertical;
  GetVisualProperties(ACol, ARow, State, false, false, true, &ABrush, ColorTo, Mirror, MirrorTo, &AFont, HAlign, VAlign,
                      Wrap, Direction);
}

// At this level display and real columns are the same. A derived grid that hides columns has to
// override these three together: with real column 1 hidden, display column 1 is real column 2 and
// back again, and TotalColCount counts the hidden one too.
int32_t TBaseGrid::RealColIndex(int32_t ACol) const { return ACol; }
int32_t TBaseGrid::DisplColIndex(int32_t ACol) const { return ACol; }
int32_t TBaseGrid::TotalColCount() const { return ColCount(); }

// ---------------------------------------------------------------- navigation

bool TBaseGrid::UseRightToLeftAlignment() const { return false; }

bool TBaseGrid::SelectCell(int32_t ACol, int32_t ARow)
{
  // Laid out right to left, the two cells' places are not where their
  // rectangles say: the whole grid is painted again.
  if (UseRightToLeftAlignment()) {
    const bool Result = TObjStringGrid::SelectCell(ACol, ARow);
    Invalidate();
    return Result;
  }
  // The cell being left is repainted before the inherited call, while Col() and Row() still name
  // it.
  RepaintCell(Col(), Row());
  const bool Result = TObjStringGrid::SelectCell(ACol, ARow);
  RepaintCell(ACol, ARow);
  return Result;
}

void TBaseGrid::SelectBaseCell()
{
  // Merges are kept by real column; the current cell is a display one.
  const int32_t RCol = RealColIndex(Col());
  if (!HasCellProperties(RCol, Row()))
    return;
  const TPoint Base = BaseCell(RCol, Row());
  // The base was worked out before either move, so changing the column first cannot affect the row
  // that is set next.
  SetCol(DisplColIndex(Base.X));
  SetRow(Base.Y);
}

void TBaseGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // The range's first and last display columns (merges are kept by real
  // column; hidden columns before the range shift the display ones).
  const int32_t RCol = RealColIndex(Col());
  // For a cell without a record the range is the cell itself, and the arrow keys below leave the
  // step to the framework.
  int32_t First = Col(), Last = Col();
  TPoint Base{RCol, Row()};
  TPoint Span{0, 0};
  const bool InRecord = HasCellProperties(RCol, Row());
  if (InRecord) {
    Base = BaseCell(RCol, Row());
    Span = CellSpan(RCol, Row());
    First = DisplColIndex(Base.X);
    Last = DisplColIndex(Base.X + Span.X);
  }
  switch (Key) {
  case VK_NEXT:
    // When the page in view already reaches the last row and that row is hidden, the current row
    // is put on the one above it: row 18 of 20. The check for more than one row keeps the result
    // from going negative.
    if (VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1 && FHideLastRow && RowCount() > 1)
      SetRow(RowCount() - 2);
    break;
  case VK_RIGHT:
    // In a range over columns 2 to 4 the current cell is column 2. Moving to 4 first lets the
    // framework's step reach 5; without it the step would land on 3 and SelectBaseCell would bring
    // it back to 2, so the key could never leave the range.
    if (InRecord && Col() <= Last && Col() < ColCount() - 1 && First < ColCount() - 1 && Last < ColCount())
      SetCol(Last);
    break;
  // Leaving a range to the left, up or down: stand on its first column (top
  // row, bottom row), so that the framework's one step lands on the cell
  // next to the range, as Right does.
  case VK_LEFT:
    // A range starting at the first scrolling column has no cell to its left to move to, so the
    // column is left alone.
    if (InRecord && First < Col() && First > FixedCols())
      SetCol(First);
    break;
  case VK_UP:
    if (InRecord && Base.Y < Row() && Base.Y > FixedRows())
      SetRow(Base.Y);
    break;
  case VK_DOWN:
    // The jump is made only if a row follows the range. From row 4 of a range over rows 4 and 5,
    // the current row becomes 5 and the framework's step reaches 6.
    if (InRecord && Row() < Base.Y + Span.Y && Base.Y + Span.Y < RowCount() - 1)
      SetRow(Base.Y + Span.Y);
    break;
  default:
    break;
  }
  TObjStringGrid::KeyDown(Key, Shift);
  // The step may have landed inside another range, and the current cell must be that range's base.
  SelectBaseCell();
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
  const bool Result = TObjStringGrid::DoMouseWheelDown(Shift, MousePos);
  // With the last row hidden, the view is moved one row further if the current row has fallen
  // below it: with TopRow 5, 10 visible rows and current row 16, 10 < 11 and TopRow becomes 6.
  if (VisibleRowCount() < Row() - TopRow() && Row() < RowCount() - 1 && FHideLastRow)
    SetTopRow(TopRow() + 1);
  SelectBaseCell();
  return Result;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos)
{
  const bool Result = TObjStringGrid::DoMouseWheelUp(Shift, MousePos);
  SelectBaseCell();
  return Result;
}

void TBaseGrid::TopLeftChanged()
{
  TObjStringGrid::TopLeftChanged();
  // Merged fixed cells straddle the scroll boundary and must be redrawn
  // whole.
  RepaintFixedMergedRows();
  RepaintFixedMergedCols();
}
