// Buttons, pictures and the other cell objects: each kind is a cell
// graphic record whose general fields keep the kind's values (the record's
// own documentation says which). Add operations keep a reference to the
// caller's object, Create operations make one that the record frees; both
// replace whatever record the cell had.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/CellKinds.h"

#include "grid/base/CellProperties.h"
#include "grid/base/FilePicture.h"
#include "grid/base/IntList.h"
#include "platform/Bitmap.h"
#include "grid/core/HeaderDragButton.h"
#include "platform/ScrollBar.h"
#include "platform/ImgList.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <cmath>

namespace {

// A null record matches no kind, so callers hand over the result of a lookup directly and use G
// only once this has returned true.
bool Is(const TCellGraphic* G, TCellType T) { return G && G->CellType() == T; }

// Unlike Is, this dereferences G at once, so callers rule out null first. The table of cell kinds
// decides whether a record can carry a balloon besides its own content.
bool IsBalloonCarrier(const TCellGraphic* G) { return CellKindOf(G->CellType()).BalloonCarrier; }

} // namespace

// Records are kept by the real column. The Add operations pass ACol on as it is and convert it
// with DisplColIndex for the repaint, while methods that take a displayed column, such as
// GetButtonText, convert it with RealColIndex before they look up the record.
TCellGraphic* TZurEvoderOzod::MakeGraphic(int32_t ACol, int32_t ARow) { return CreateCellGraphic(ACol, ARow); }

// ---------------------------------------------------------------- bitmaps, icons, pictures

void TZurEvoderOzod::AddBitmap(int32_t ACol, int32_t ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                               TCellVAlign val)
{
  // The record is complete before the repaint is asked for. RepaintCell takes a displayed column,
  // hence the conversion.
  MakeGraphic(ACol, ARow)->SetBitmap(ABmp, Transparent, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

// Returns an empty bitmap for the caller to fill. Unlike AddBitmap it asks for no repaint itself,
// as there is nothing to show yet.
TBitmap* TZurEvoderOzod::CreateBitmap(int32_t ACol, int32_t ARow, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
  auto* B = new TBitmap();
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetBitmap(B, Transparent, hal, val);
  // Marks the bitmap as the record's own. Without the mark the record would treat it like one
  // passed to AddBitmap and leave the freeing to the caller.
  G->SetCellCreated(true);
  return B;
}

// Gives null for a cell without a record, for a record of another kind and for an object that is
// not a TBitmap. Is has to come first because it also guards the use of G.
TBitmap* TZurEvoderOzod::GetBitmap(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  return Is(G, ctBitmap) ? dynamic_cast<TBitmap*>(G->CellBitmap()) : nullptr;
}

bool TZurEvoderOzod::RemoveBitmap(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctBitmap); }

void TZurEvoderOzod::AddIcon(int32_t ACol, int32_t ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val)
{
  MakeGraphic(ACol, ARow)->SetIcon(AIcon, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

// Works as CreateBitmap does: the new icon goes into the record, CellCreated makes the record its
// owner, and the caller gets the pointer to fill it.
TIcon* TZurEvoderOzod::CreateIcon(int32_t ACol, int32_t ARow, TCellHAlign hal, TCellVAlign val)
{
  auto* I = new TIcon();
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetIcon(I, hal, val);
  G->SetCellCreated(true);
  return I;
}

bool TZurEvoderOzod::RemoveIcon(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctIcon); }

void TZurEvoderOzod::AddPicture(int32_t ACol, int32_t ARow, TPicture* APicture, bool Transparent,
                                TStretchMode StretchMode, int32_t Padding, TCellHAlign hal, TCellVAlign val)
{
  MakeGraphic(ACol, ARow)->SetPicture(APicture, Transparent, StretchMode, Padding, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

TPicture* TZurEvoderOzod::CreatePicture(int32_t ACol, int32_t ARow, bool Transparent, TStretchMode StretchMode,
                                        int32_t Padding, TCellHAlign hal, TCellVAlign val)
{
  auto* P = new TPicture();
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetPicture(P, Transparent, StretchMode, Padding, hal, val);
  G->SetCellCreated(true);
  return P;
}

// Pictures, file pictures and bitmaps share the CellBitmap field, so the kind is tested before the
// cast. A file picture cell gives null here and has to be read with GetFilePicture.
TPicture* TZurEvoderOzod::GetPicture(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  return Is(G, ctPicture) ? dynamic_cast<TPicture*>(G->CellBitmap()) : nullptr;
}

bool TZurEvoderOzod::RemovePicture(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctPicture); }

void TZurEvoderOzod::AddFilePicture(int32_t ACol, int32_t ARow, TFilePicture* AFilePicture, bool Transparent,
                                    TStretchMode StretchMode, int32_t Padding, TCellHAlign hal, TCellVAlign val)
{
  MakeGraphic(ACol, ARow)->SetFilePicture(AFilePicture, Transparent, StretchMode, Padding, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

// The record owns the new file picture through CellCreated, so the caller fills it but must not
// delete it. The pointer is good only until the cell's record is replaced or removed.
TFilePicture* TZurEvoderOzod::CreateFilePicture(int32_t ACol, int32_t ARow, bool Transparent, TStretchMode StretchMode,
                                                int32_t Padding, TCellHAlign hal, TCellVAlign val)
{
  auto* P = new TFilePicture();
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetFilePicture(P, Transparent, StretchMode, Padding, hal, val);
  G->SetCellCreated(true);
  return P;
}

TFilePicture* TZurEvoderOzod::GetFilePicture(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  return Is(G, ctFilePicture) ? dynamic_cast<TFilePicture*>(G->CellBitmap()) : nullptr;
}

bool TZurEvoderOzod::RemoveFilePicture(int32_t ACol, int32_t ARow)
{
  return RemoveCellGraphic(ACol, ARow, ctFilePicture);
}

// ---------------------------------------------------------------- images of the image list

void TZurEvoderOzod::SetGridImages(TCustomImageList* Value)
{
  // The old list's notification is withdrawn before the field is overwritten, since afterwards the
  // grid no longer has the pointer. Null is accepted: the grid then has no list, and AddImageIdx,
  // AddDataImage and AddMultiImage do nothing.
  if (FGridImages)
    FGridImages->RemoveFreeNotification(this);
  FGridImages = Value;
  if (Value)
    Value->FreeNotification(this);
}

// The cell arguments are unused: the answer is the grid's one list whatever the cell, and null
// when no list is set.
TCustomImageList* TZurEvoderOzod::GetCellImageList(int32_t, int32_t) { return FGridImages; }

void TZurEvoderOzod::AddImageIdx(int32_t ACol, int32_t ARow, int32_t Aidx, TCellHAlign hal, TCellVAlign val)
{
  // Without a list an index has nothing to refer to. Returning before MakeGraphic also leaves the
  // record the cell already has in place.
  if (!FGridImages)
    return;
  MakeGraphic(ACol, ARow)->SetImageIdx(Aidx, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

// Idx is written only when the result is true, so the caller's value survives a failure. The
// result is also false when the record is there but the grid has lost its image list.
bool TZurEvoderOzod::GetImageIdx(int32_t ACol, int32_t ARow, int32_t& Idx)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!FGridImages || !Is(G, ctImageList))
    return false;
  Idx = G->CellIndex();
  return true;
}

// Changes the index of an existing image cell and makes no record for other cells. Unlike
// AddImageIdx it requests no repaint, so a caller that wants the new image shown at once has to
// ask for one.
bool TZurEvoderOzod::SetImageIdx(int32_t ACol, int32_t ARow, int32_t Idx)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!FGridImages || !Is(G, ctImageList))
    return false;
  G->SetCellIndex(Idx);
  return true;
}

bool TZurEvoderOzod::RemoveImageIdx(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctImageList); }

void TZurEvoderOzod::AddDataImage(int32_t ACol, int32_t ARow, int32_t Aidx, TCellHAlign hal, TCellVAlign val)
{
  if (!FGridImages)
    return;
  // Aidx serves as the cell's value only when the cell is empty. With Aidx 7 an empty cell gets
  // the value 7, while a cell that holds "3" keeps its text.
  MakeGraphic(ACol, ARow)->SetDataImage(Aidx, hal, val);
  if (GetCellEx(ACol, ARow).isEmpty())
    SetInts(ACol, ARow, Aidx);
  RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZurEvoderOzod::HasDataImage(int32_t ACol, int32_t ARow)
{
  return IsCellGraphic(ACol, ARow, CellTypeBit(ctDataImage));
}

void TZurEvoderOzod::RemoveDataImage(int32_t ACol, int32_t ARow)
{
  // The text goes together with the image, as it carried the index. The clearing does not depend
  // on what RemoveCellGraphic returns, so a cell with ordinary text is emptied as well.
  RemoveCellGraphic(ACol, ARow, ctDataImage);
  SetCellEx(ACol, ARow, String());
}

void TZurEvoderOzod::AddMultiImage(int32_t ACol, int32_t ARow, int32_t Dir, TCellHAlign hal, TCellVAlign val)
{
  if (!FGridImages)
    return;
  // The record gets a callback with which it reports changes to its images, and MultiImageChanged
  // turns that into a repaint of the cell. The callback captures the grid by pointer, so the
  // record must not outlive the grid.
  MakeGraphic(ACol, ARow)->SetMultiImage(ACol, ARow, Dir, hal, val, [this](TObject* S, int32_t C, int32_t R) {
    MultiImageChanged(S, C, R);
  });
  RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZurEvoderOzod::RemoveMultiImage(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctImages); }

void TZurEvoderOzod::MultiImageChanged(TObject*, int32_t ACol, int32_t ARow) { RepaintCell(DisplColIndex(ACol), ARow); }

// The cell text names the picture; an empty cell takes the name given.
void TZurEvoderOzod::AddDataPicture(int32_t ACol, int32_t ARow, const String& AName, TCellHAlign hal, TCellVAlign val)
{
  // With no container there is nowhere to look a name up, so the cell keeps both its record and
  // its text.
  if (!FPictureContainer)
    return;
  MakeGraphic(ACol, ARow)->SetDataPicture(hal, val);
  if (GetCellEx(ACol, ARow).isEmpty())
    SetCellEx(ACol, ARow, AName);
  RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZurEvoderOzod::HasDataPicture(int32_t ACol, int32_t ARow)
{
  return IsCellGraphic(ACol, ARow, CellTypeBit(ctDataPicture));
}

void TZurEvoderOzod::RemoveDataPicture(int32_t ACol, int32_t ARow)
{
  // As with data images, the name in the cell text is cleared whether or not a data picture was
  // found.
  RemoveCellGraphic(ACol, ARow, ctDataPicture);
  SetCellEx(ACol, ARow, String());
}

// ---------------------------------------------------------------- buttons

void TZurEvoderOzod::AddButton(int32_t ACol, int32_t ARow, int32_t bw, int32_t bh, const String& Caption,
                               TCellHAlign hal, TCellVAlign val)
{
  MakeGraphic(ACol, ARow)->SetButton(bw, bh, Caption, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::AddBitButton(int32_t ACol, int32_t ARow, int32_t bw, int32_t bh, const String& Caption,
                                  TBitmap* Glyph, TCellHAlign hal, TCellVAlign val)
{
  MakeGraphic(ACol, ARow)->SetBitButton(bw, bh, Caption, Glyph, hal, val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

TBitmap* TZurEvoderOzod::CreateBitButton(int32_t ACol, int32_t ARow, int32_t bw, int32_t bh, const String& Caption,
                                         TCellHAlign hal, TCellVAlign val)
{
  auto* Glyph = new TBitmap();
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetBitButton(bw, bh, Caption, Glyph, hal, val);
  // The glyph made here belongs to the record. The button and its caption can be drawn while the
  // glyph is still empty, so this Create operation does ask for a repaint.
  G->SetCellCreated(true);
  RepaintCell(DisplColIndex(ACol), ARow);
  return Glyph;
}

// Takes a displayed column, unlike the Add operations. The kind is not tested: the CellText of
// whatever record the cell has is returned, and a cell without a record gives an empty string.
String TZurEvoderOzod::GetButtonText(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(RealColIndex(ACol), ARow);
  return G ? G->CellText() : String();
}

void TZurEvoderOzod::SetButtonText(int32_t ACol, int32_t ARow, const String& Caption)
{
  // Only an existing record is changed. ACol is already the displayed column, so it goes to
  // RepaintCell without conversion.
  if (TCellGraphic* G = GetCellGraphic(RealColIndex(ACol), ARow)) {
    G->SetCellText(Caption);
    RepaintCell(ACol, ARow);
  }
}

void TZurEvoderOzod::PushButton(int32_t ACol, int32_t ARow, bool Push)
{
  TCellGraphic* G = GetCellGraphic(RealColIndex(ACol), ARow);
  // CellBoolean is a general field that each kind uses in its own way, and a node's must not be
  // overwritten by a press. Other kinds are not filtered out, so the caller has to know that the
  // cell holds a button.
  if (!G || G->CellType() == ctNode)
    return;
  G->SetCellBoolean(Push);
  RepaintCell(ACol, ARow);
}

// Gives the button's place in the grid's coordinates from the cell's corner, the offset in
// CellValue and the size in CellIndex. The offset comes from the painter, so the result describes
// the last drawing of the cell. A cell without a record gives an empty rectangle.
TRect TZurEvoderOzod::ButtonRect(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(RealColIndex(ACol), ARow);
  if (!G)
    return TRect{};
  const TRect Cell = CellRect(ACol, ARow);
  // The painter stored where it drew the button: top in the high word,
  // left in the low word.
  const auto Offset = static_cast<uint32_t>(static_cast<int64_t>(RoundFloat(G->CellValue())));
  // The size is packed in the same way, height in the high word and width in the low one: 60 by 20
  // is 20 * 65536 + 60 = 1310780. Unsigned values keep the right shift from spreading a sign bit.
  const auto Size = static_cast<uint32_t>(G->CellIndex());
  TRect R;
  // With an offset of 262150 (4 * 65536 + 6), a size of 60 by 20 and a cell that starts at 100,
  // 50, the button runs from 106, 54 to 166, 74.
  R.Left = Cell.Left + static_cast<int32_t>(Offset & 0xFFFF);
  R.Top = Cell.Top + static_cast<int32_t>(Offset >> 16);
  R.Right = R.Left + static_cast<int32_t>(Size & 0xFFFF);
  R.Bottom = R.Top + static_cast<int32_t>(Size >> 16);
  // Full alignment replaces the stored width or height with the cell's own. The stored offset
  // still counts, so the rectangle starts where the painter began.
  if (G->CellHAlign() == haFull)
    R.Right = R.Left + Cell.Width();
  if (G->CellVAlign() == vaFull)
    R.Bottom = R.Top + Cell.Height();
  return R;
}

// The set of kinds comes from the kind table and not from a list here, so a kind that the table
// gives a button hit is found without a change to this method.
bool TZurEvoderOzod::HasButton(int32_t ACol, int32_t ARow)
{
  return IsCellGraphic(ACol, ARow, CellKindsThatHit(khButton));
}

void TZurEvoderOzod::ButtonFormMouseLeave()
{
  if (FButtonForm)
    FButtonForm->Hide();
}

bool TZurEvoderOzod::RemoveButton(int32_t ACol, int32_t ARow)
{
  // A cell has one record, so at most one of the two kinds can match. The second call is made only
  // when the first reports that it removed nothing.
  return RemoveCellGraphic(ACol, ARow, ctButton) || RemoveCellGraphic(ACol, ARow, ctBitButton);
}

bool TZurEvoderOzod::RemoveBitButton(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctBitButton); }

void TZurEvoderOzod::RemoveAllButtons()
{
  // C is used as a real column for both calls, which is why the loop runs to AllColCount.
  for (int32_t C = 0; C < AllColCount(); ++C)
    for (int32_t R = 0; R < RowCount(); ++R)
      if (HasButton(C, R))
        RemoveButton(C, R);
}

// ---------------------------------------------------------------- progress, pies, ranges, shapes, ratings

void TZurEvoderOzod::AddProgressFormatted(int32_t ACol, int32_t ARow, TColor FGColor, TColor FGTextColor,
                                          TColor BKColor, TColor BKTextColor, const String& Fmt, int32_t Min,
                                          int32_t Max, double Scale)
{
  // The general fields get meanings of their own here: CellBitmapColor and CellIconColor hold the
  // bar's two colours, CellIndex and CellAngle the two text colours, CellErrFrom and CellErrLen
  // the limits. Code that reads them has to test for ctProgress first.
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetCellType(ctProgress);
  G->SetCellBitmapColor(FGColor);
  G->SetCellIconColor(BKColor);
  G->SetCellIndex(static_cast<int32_t>(FGTextColor));
  G->SetCellAngle(static_cast<int32_t>(BKTextColor));
  // True says that the text colours stored above are to be used. AddProgress sets it to false to
  // get inverse colours instead.
  G->SetCellBoolean(true);
  G->SetCellErrFrom(Min);
  G->SetCellErrLen(Max);
  G->SetCellText(Fmt);
  G->SetCellValue(Scale);
  G->SetCellHAlign(haLeft);
  G->SetCellVAlign(vaTop);
  if (FAutoNumAlign)
    SetAlignments(ACol, ARow, taRightJustify);
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::AddProgressEx(int32_t ACol, int32_t ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                   TColor BKTextColor)
{
  AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, String(), 0, 100, 0);
}

void TZurEvoderOzod::AddProgress(int32_t ACol, int32_t ARow, TColor FGColor, TColor BKColor)
{
  // The text on each part takes the part's inverse colour.
  AddProgressEx(ACol, ARow, FGColor, 0, BKColor, 0);
  // The call above has just made the record, so it is there to be fetched. These lines must come
  // after it, because AddProgressFormatted sets CellBoolean to true and would undo the choice of
  // inverse colours.
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  G->SetCellIndex(0);
  G->SetCellAngle(0);
  G->SetCellBoolean(false);
}

bool TZurEvoderOzod::HasProgress(int32_t ACol, int32_t ARow)
{
  return IsCellGraphic(ACol, ARow, CellTypeBit(ctProgress));
}

bool TZurEvoderOzod::RemoveProgress(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctProgress); }

void TZurEvoderOzod::AddRurProgress(int32_t ACol, int32_t ARow, int32_t Min, int32_t Max)
{
  // Unlike AddProgressFormatted this stores no colours. The limits sit in the same two fields as
  // there, CellErrFrom and CellErrLen.
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetCellType(ctXPProgress);
  G->SetCellErrFrom(Min);
  G->SetCellErrLen(Max);
  G->SetCellText(String());
  G->SetCellBoolean(false);
  G->SetCellHAlign(haLeft);
  G->SetCellVAlign(vaTop);
  RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZurEvoderOzod::RemoveRurProgress(int32_t ACol, int32_t ARow)
{
  return RemoveCellGraphic(ACol, ARow, ctXPProgress);
}

void TZurEvoderOzod::AddProgressPie(int32_t ACol, int32_t ARow, TColor Color, int32_t Value)
{
  // The value is kept in CellAngle and the colour in CellErrFrom, so SetProgressPie can change the
  // value and leave the colour alone.
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetCellType(ctProgressPie);
  G->SetCellAngle(Value);
  G->SetCellErrFrom(static_cast<int32_t>(Color));
  G->SetCellHAlign(haBeforeText);
  G->SetCellVAlign(vaTop);
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::SetProgressPie(int32_t ACol, int32_t ARow, int32_t Value)
{
  // Only a cell that already has a pie is changed. In another kind CellAngle means something else,
  // for example the page size of a scroll bar, and writing it would damage that cell.
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!Is(G, ctProgressPie))
    return;
  G->SetCellAngle(Value);
  RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZurEvoderOzod::RemoveProgressPie(int32_t ACol, int32_t ARow)
{
  return RemoveCellGraphic(ACol, ARow, ctProgressPie);
}

void TZurEvoderOzod::AddRangeIndicator(int32_t ACol, int32_t ARow, int32_t Range, TColor NegColor, TColor PosColor,
                                       bool ShowValue)
{
  // CellBitmapColor holds the colour for negative values and CellIconColor the one for positive
  // values. The range goes into CellIndex.
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetCellType(ctRangeIndicator);
  G->SetCellBitmapColor(NegColor);
  G->SetCellIconColor(PosColor);
  G->SetCellIndex(Range);
  G->SetCellBoolean(ShowValue);
  RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZurEvoderOzod::RemoveRangeIndicator(int32_t ACol, int32_t ARow)
{
  return RemoveCellGraphic(ACol, ARow, ctRangeIndicator);
}

void TZurEvoderOzod::AddShape(int32_t ACol, int32_t ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                              TCellHAlign hal, TCellVAlign val)
{
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetCellType(ctShape);
  // The line colour takes the bitmap colour field, while the fill colour is cast into CellIndex.
  // SetShapeColor and GetShapeColor rely on that place, so the three methods have to change
  // together.
  G->SetCellBitmapColor(LineColor);
  G->SetCellIndex(static_cast<int32_t>(FillColor));
  G->SetCellAngle(Shape);
  G->SetCellHAlign(hal);
  G->SetCellVAlign(val);
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::SetShapeColor(int32_t ACol, int32_t ARow, TColor FillColor)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!Is(G, ctShape))
    return;
  G->SetCellIndex(static_cast<int32_t>(FillColor));
  RepaintCell(DisplColIndex(ACol), ARow);
}

// A cell without a shape gives clNone. A shape filled with clNone gives the same answer, so
// HasShape is needed to tell the two apart.
TColor TZurEvoderOzod::GetShapeColor(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  return Is(G, ctShape) ? static_cast<TColor>(G->CellIndex()) : clNone;
}

bool TZurEvoderOzod::HasShape(int32_t ACol, int32_t ARow) { return IsCellGraphic(ACol, ARow, CellTypeBit(ctShape)); }
bool TZurEvoderOzod::RemoveShape(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctShape); }

void TZurEvoderOzod::AddRating(int32_t ACol, int32_t ARow, int32_t Scale, TColor FillColor, TColor EmptyColor)
{
  // Laid out like a shape: the fill colour is cast into CellIndex, and CellAngle holds the scale.
  // CellBitmapColor takes the colour of the empty part.
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetCellType(ctRating);
  G->SetCellBitmapColor(EmptyColor);
  G->SetCellIndex(static_cast<int32_t>(FillColor));
  G->SetCellAngle(Scale);
  G->SetCellHAlign(haFull);
  RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZurEvoderOzod::HasRating(int32_t ACol, int32_t ARow) { return IsCellGraphic(ACol, ARow, CellTypeBit(ctRating)); }
bool TZurEvoderOzod::RemoveRating(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctRating); }

// Asks the handler whether a new rating may be taken. Allow starts as true, so without a handler
// the change is accepted. NewRate is a reference so that a correction can reach the caller, who
// should read it again after the call.
bool TZurEvoderOzod::DoRatingChange(int32_t ACol, int32_t ARow, double& NewRate)
{
  bool Allow = true;
  if (OnRatingChange)
    OnRatingChange(this, ACol, ARow, NewRate, Allow);
  return Allow;
}

// The event names the current cell, not one passed in, so this has to be called while the cell
// that was edited is still the current one. The same holds for DoImageSelect.
void TZurEvoderOzod::DoColorSelect(TColor Color, const String& Value)
{
  if (OnColorSelect)
    OnColorSelect(this, Col(), Row(), Color, Value);
}

void TZurEvoderOzod::DoImageSelect(int32_t Index)
{
  if (OnImageSelect)
    OnImageSelect(this, Col(), Row(), Index);
}

// ---------------------------------------------------------------- scroll bars

void TZurEvoderOzod::AddScrollBar(int32_t ACol, int32_t ARow, bool AutoRange)
{
  TCellGraphic* G = MakeGraphic(ACol, ARow);
  G->SetCellType(ctScrollbar);
  // CellIndex is the position, CellAngle the page size and CellErrFrom the range. A new bar starts
  // at position 0 with page size 0 and range 100, which SetScrollProp can change.
  G->SetCellIndex(0);
  G->SetCellAngle(0);
  G->SetCellErrFrom(100);
  G->SetCellBoolean(AutoRange);
  // This comes after the other fields are set, so that the code it runs finds a finished record on
  // which HasAutoRangeScrollBar is already true.
  if (AutoRange)
    CellTextChange(ACol, ARow);
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::SetScrollPosition(int32_t ACol, int32_t ARow, int32_t Pos)
{
  TCellGraphic* G = CheckedGraphic(ACol, ARow);
  if (!Is(G, ctScrollbar))
    return;
  // The position is stored as given and is not held to the range here.
  G->SetCellIndex(Pos);
  RepaintCell(DisplColIndex(ACol), ARow);
}

// A cell without a scroll bar gives -1. SetScrollPosition accepts negative numbers too, so
// HasScrollBar is the sure test for a bar.
int32_t TZurEvoderOzod::GetScrollPosition(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = CheckedGraphic(ACol, ARow);
  return Is(G, ctScrollbar) ? G->CellIndex() : -1;
}

void TZurEvoderOzod::SetScrollProp(int32_t ACol, int32_t ARow, TScrollProp Prop)
{
  TCellGraphic* G = CheckedGraphic(ACol, ARow);
  if (!Is(G, ctScrollbar))
    return;
  // The two values decide whether a bar is painted at all: PaintCellScrollBar leaves it out when
  // the page size reaches the range, as with 100 and 100. No repaint is requested here, unlike in
  // SetScrollPosition.
  G->SetCellAngle(Prop.PageSize);
  G->SetCellErrFrom(Prop.Range);
}

TScrollProp TZurEvoderOzod::GetScrollProp(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = CheckedGraphic(ACol, ARow);
  if (!Is(G, ctScrollbar))
    return TScrollProp{-1, -1};
  return TScrollProp{G->CellAngle(), G->CellErrFrom()};
}

bool TZurEvoderOzod::HasScrollBar(int32_t ACol, int32_t ARow)
{
  return IsCellGraphic(ACol, ARow, CellTypeBit(ctScrollbar));
}

bool TZurEvoderOzod::HasAutoRangeScrollBar(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = CheckedGraphic(ACol, ARow);
  return Is(G, ctScrollbar) && G->CellBoolean();
}

bool TZurEvoderOzod::RemoveScrollBar(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctScrollbar); }

void TZurEvoderOzod::ScrollbarMouseLeave()
{
  if (TScrollBar* Bar = CellScrollBar())
    Bar->Hide();
}

// ---------------------------------------------------------------- rotated text, interfaced cells

void TZurEvoderOzod::AddRotated(int32_t ACol, int32_t ARow, int16_t AAngle, const String& s)
{
  // The record keeps only the angle, and the text itself goes into the cell. SetCellEx is called
  // second, so the angle is in place when the text changes.
  MakeGraphic(ACol, ARow)->SetAngle(AAngle);
  SetCellEx(ACol, ARow, s);
}

void TZurEvoderOzod::SetRotated(int32_t ACol, int32_t ARow, int16_t AAngle)
{
  // A record that is already there is reused, whatever its kind, and only a bare cell gets a new
  // one. The cell's text is not touched, which is the difference from AddRotated.
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  (G ? G : MakeGraphic(ACol, ARow))->SetAngle(AAngle);
  RepaintCell(DisplColIndex(ACol), ARow);
}

// The angle is written only when the result is true, so the caller's variable keeps its value for
// cells that are not rotated.
bool TZurEvoderOzod::IsRotated(int32_t ACol, int32_t ARow, int32_t& aAngle)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!Is(G, ctRotated))
    return false;
  aAngle = G->CellAngle();
  return true;
}

bool TZurEvoderOzod::RemoveRotated(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctRotated); }

void TZurEvoderOzod::AddInterfacedCell(int32_t ACol, int32_t ARow, TObject* AObject)
{
  // The object sits in the CellBitmap field that pictures use. DrawGridCell looks there for an
  // ICellGraphicSource to learn whether to draw before the text. An object without that interface
  // counts as one that is drawn after it.
  MakeGraphic(ACol, ARow)->SetInterfacedCell(AObject);
  RepaintCell(DisplColIndex(ACol), ARow);
}

TObject* TZurEvoderOzod::GetInterfacedCell(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  return Is(G, ctInterface) ? G->CellBitmap() : nullptr;
}

bool TZurEvoderOzod::RemoveInterfacedCell(int32_t ACol, int32_t ARow)
{
  return RemoveCellGraphic(ACol, ARow, ctInterface);
}

// ---------------------------------------------------------------- balloons

void TZurEvoderOzod::AddBalloon(int32_t ACol, int32_t ARow, const String& Title, const String& Text, TBalloonIcon Icon)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  // A balloon needs the record's CellBitmap, CellIndex and CellAngle. It can be attached only to
  // kinds that the table allows, and for another kind the call does nothing.
  if (G && !IsBalloonCarrier(G))
    return;
  // The list holds the title at index 0 and the text at index 1, the order in which IsBalloon
  // reads them. The unique_ptr owns it until the last line releases it to the record, so an
  // exception on the way does not leak it.
  auto List = std::make_unique<TStringList>();
  List->Add(Title);
  List->Add(Text);
  if (G) {
    // A list attached before goes with the new one.
    if (G->CellAngle() == 1)
      delete dynamic_cast<TStringList*>(G->CellBitmap());
    // CellAngle 1 marks a balloon attached to a graphic of another kind, while 0 goes with a
    // record that exists for the balloon alone. IsBalloon and RemoveBalloon depend on this mark.
    G->SetCellAngle(1);
  } else {
    G = MakeGraphic(ACol, ARow);
    G->SetCellType(ctBalloon);
    G->SetCellAngle(0);
  }
  G->SetCellIndex(Icon);
  G->SetCellBitmap(List.release());
}

bool TZurEvoderOzod::IsBalloon(int32_t ACol, int32_t ARow, String& Title, String& Text, TBalloonIcon& Icon)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G || !(G->CellType() == ctBalloon || (IsBalloonCarrier(G) && G->CellAngle() == 1)))
    return false;
  // The outputs are filled only when the list is there with both strings, while the result is true
  // either way. Callers should therefore give Title, Text and Icon a value beforehand.
  if (const auto* List = dynamic_cast<const TStringList*>(G->CellBitmap()); List && List->Count() >= 2) {
    Title = List->Strings(0);
    Text = List->Strings(1);
    Icon = static_cast<TBalloonIcon>(G->CellIndex());
  }
  return true;
}

// True only for a record that is a balloon itself. One attached to another graphic is found by
// IsBalloon.
bool TZurEvoderOzod::HasBalloon(int32_t ACol, int32_t ARow) { return Is(GetCellGraphic(ACol, ARow), ctBalloon); }

void TZurEvoderOzod::RemoveBalloon(int32_t ACol, int32_t ARow)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return;
  // An attached balloon is taken off and the graphic that carries it stays in the cell. A record
  // of kind ctBalloon is removed whole by the last line.
  if (IsBalloonCarrier(G) && G->CellAngle() == 1) {
    G->SetCellAngle(0);
    // A radio button's group shares the field: the list is the record's
    // only when it is one.
    delete dynamic_cast<TStringList*>(G->CellBitmap());
    // The field is emptied after the delete, or later readers of CellBitmap would reach a freed
    // list.
    G->SetCellBitmap(nullptr);
    return;
  }
  RemoveCellGraphic(ACol, ARow, ctBalloon);
}

// ---------------------------------------------------------------- comments and markers

void TZurEvoderOzod::AddColorComment(int32_t ACol, int32_t ARow, const String& Comment, TColor Color)
{
  // A comment lies beside whatever the cell shows, so an existing record is kept. Calling
  // MakeGraphic for every cell would replace the cell's graphic with a bare record.
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    G = MakeGraphic(ACol, ARow);
  G->SetCellComment(Comment);
  G->SetCommentColor(Color);
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::AddComment(int32_t ACol, int32_t ARow, const String& Comment)
{
  AddColorComment(ACol, ARow, Comment, FControlLook->CommentColor());
}

void TZurEvoderOzod::SetComment(int32_t ACol, int32_t ARow, const String& Value)
{
  // Changes the text and keeps the colour the comment has, whereas AddComment would put back the
  // default colour of the control look. Only a cell without a record takes that way.
  if (TCellGraphic* G = GetCellGraphic(ACol, ARow)) {
    G->SetCellComment(Value);
    RepaintCell(DisplColIndex(ACol), ARow);
  } else {
    AddComment(ACol, ARow, Value);
  }
}

bool TZurEvoderOzod::IsComment(int32_t ACol, int32_t ARow, String& Comment)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return false;
  // For a picture a non-empty CellText counts as the comment and goes before CellComment.
  // RemoveComment empties only CellComment, so such a picture still reports its text.
  if (G->CellType() == ctPicture && !G->CellText().isEmpty()) {
    Comment = G->CellText();
    return true;
  }
  if (G->CellComment().isEmpty())
    return false;
  Comment = G->CellComment();
  return true;
}

String TZurEvoderOzod::GetComment(int32_t ACol, int32_t ARow)
{
  String Comment;
  return IsComment(ACol, ARow, Comment) ? Comment : String();
}

void TZurEvoderOzod::RemoveComment(int32_t ACol, int32_t ARow)
{
  // The record stays even when it was made just for the comment. IsComment takes the empty string
  // to mean that there is none.
  if (TCellGraphic* G = GetCellGraphic(ACol, ARow)) {
    G->SetCellComment(String());
    RepaintCell(DisplColIndex(ACol), ARow);
  }
}

void TZurEvoderOzod::RemoveAllComments()
{
  // The comments are cleared directly and not through RemoveComment, so the grid is invalidated
  // once at the end instead of once for each cell.
  for (int32_t C = 0; C < ColCount(); ++C)
    for (int32_t R = 0; R < RowCount(); ++R)
      if (TCellGraphic* G = GetCellGraphic(C, R))
        G->SetCellComment(String());
  Invalidate();
}

void TZurEvoderOzod::AddMarker(int32_t ACol, int32_t ARow, int32_t ErrPos, int32_t ErrLen)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G) {
    G = MakeGraphic(ACol, ARow);
    // The kind ctEmpty says that the record exists only for its marker, which is how RemoveMarker
    // knows that it may free it. A record that was already there keeps its kind.
    G->SetCellType(ctEmpty);
  }
  G->SetCellErrFrom(ErrPos);
  G->SetCellErrLen(ErrLen);
  RepaintCell(DisplColIndex(ACol), ARow);
}

// Both outputs are written in every case, and 0 and 0 stand for a cell without a record.
void TZurEvoderOzod::GetMarker(int32_t ACol, int32_t ARow, int32_t& ErrPos, int32_t& ErrLen)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  ErrPos = G ? G->CellErrFrom() : 0;
  ErrLen = G ? G->CellErrLen() : 0;
}

void TZurEvoderOzod::RemoveMarker(int32_t ACol, int32_t ARow)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return;
  // A record made for the marker alone is freed, together with any comment that was added to it
  // since. For other kinds only the two marker fields go back to 0 and the graphic stays.
  if (G->CellType() == ctEmpty) {
    FreeCellGraphic(ACol, ARow);
    return;
  }
  G->SetCellErrFrom(0);
  G->SetCellErrLen(0);
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::RemoveAllMarkers()
{
  for (int32_t C = 0; C < ColCount(); ++C)
    for (int32_t R = 0; R < RowCount(); ++R)
      RemoveMarker(C, R);
}
