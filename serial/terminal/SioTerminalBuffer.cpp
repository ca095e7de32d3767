/*
 * Keeps a terminal's screen and scroll-back in five parallel matrices (character, character set,
 * attribute, two colours) and applies writing, cursor, scrolling and erasing operations to them.
 * TSioTerminalBuffer works in zero-based buffer rows with the screen at the bottom, and turns
 * one-based caller coordinates into them. Each matrix is a TadTerminalArray, a ring of rows, so
 * scrolling the whole buffer moves no text. Changed areas go into a linked list whose records come
 * from a locked pool shared by the buffers; a painter drains it through GetInvalidRect. Sizes,
 * region bounds and display area depend on each other, so SetDisplayArea must run after any of
 * them changes.
 */
#include "serial/terminal/SioTerminalBuffer.h"

#include "rtl/Exceptions.h"
#include "rtl/Strings.h"

#include <algorithm>
#include <cstring>
#include <mutex>

// ------------------------------------------------------------ bit sets

void SioTSetBit(std::vector<uint8_t>& aBitset, int32_t aBit)
{
  // Bit n lives in byte n / 8 under mask 1 << (n % 8), so bit 10 is mask 4 of byte 1. A negative
  // bit or one past the last byte is ignored, which lets callers pass a cursor position unchecked.
  if (aBit >= 0 && static_cast<size_t>(aBit / 8) < aBitset.size())
    aBitset[static_cast<size_t>(aBit / 8)] |= uint8_t(1u << (aBit % 8));
}

void SioTClearBit(std::vector<uint8_t>& aBitset, int32_t aBit)
{
  if (aBit >= 0 && static_cast<size_t>(aBit / 8) < aBitset.size())
    aBitset[static_cast<size_t>(aBit / 8)] &= uint8_t(~(1u << (aBit % 8)));
}

bool SioTIsBitSet(const std::vector<uint8_t>& aBitset, int32_t aBit)
{
  // A bit outside the set reads as clear, so a tab search may probe past the end without a check
  // of its own.
  return aBit >= 0 && static_cast<size_t>(aBit / 8) < aBitset.size() &&
         (aBitset[static_cast<size_t>(aBit / 8)] & (1u << (aBit % 8))) != 0;
}

void SioTClearAllBits(std::vector<uint8_t>& aBitset) { std::fill(aBitset.begin(), aBitset.end(), uint8_t(0)); }

// Keeps the bits already set and adds new bytes as zero, so stops survive a change of width.
void SioTReallocBitset(std::vector<uint8_t>& aBitset, int32_t aBitCount)
{
  if (aBitCount <= 0) {
    aBitset.clear();
    aBitset.shrink_to_fit();
    return;
  }
  // Rounds up to whole bytes: 80 bits take 10 bytes, 81 take 11.
  aBitset.resize(static_cast<size_t>((aBitCount + 7) / 8), 0);
}

// ------------------------------------------------------------ changed rectangles

namespace {

// Also the length at which tbInvalidateRect merges a buffer's list, so one buffer's pending list
// stays within about a page.
constexpr int32_t InvRectsPerPage = 200;

// A page: the link to the page allocated before it, then its records.
struct TInvRectPage {
  TInvRectPage* Next;
  TInvRect Records[InvRectsPerPage];
};

// The pool every buffer takes its records from. It lives as long as the
// process: a buffer may go after the program's static objects (a form freed
// late at exit), and its records must still have somewhere to go back to.
struct TInvRectPool {
  // Guards both lists below. It is not recursive, so the functions named Locked expect the caller
  // to hold it and do not take it themselves.
  std::mutex Lock;
  // Records not in use, chained through irNext; the same field links a record into a buffer's list
  // while it is handed out.
  TInvRect* FreeList = nullptr;
  // The newest page first. Pages own the memory; the free list only points into them.
  TInvRectPage* Pages = nullptr;
  // Deletes the pages whether or not their records are in use, so no buffer may still hold a list
  // when this runs. The free list must be emptied as well, since it points into the deleted pages.
  void FreePagesLocked()
  {
    while (Pages) {
      TInvRectPage* Page = Pages;
      // The link is read before the page that holds it is deleted.
      Pages = Page->Next;
      delete Page;
    }
    FreeList = nullptr;
  }
};

TInvRectPool& InvRectPool()
{
  // A pointer that is not deleted, so no static destructor can take the pool away from a late
  // buffer. Initialising a local static is thread-safe in C++.
  static TInvRectPool* const Pool = new TInvRectPool;
  return *Pool;
}

void AddPageLocked(TInvRectPool& Pool)
{
  auto* Page = new TInvRectPage;
  Page->Next = Pool.Pages;
  Pool.Pages = Page;
  // Pushes each record on the free list, so the page's last record is the first to be handed out.
  for (TInvRect& R : Page->Records) {
    R.irNext = Pool.FreeList;
    Pool.FreeList = &R;
  }
}

} // namespace

void SioTAllocInvRectPage()
{
  TInvRectPool& Pool = InvRectPool();
  std::lock_guard<std::mutex> G(Pool.Lock);
  AddPageLocked(Pool);
}

void SioTFreeInvRectPages()
{
  TInvRectPool& Pool = InvRectPool();
  std::lock_guard<std::mutex> G(Pool.Lock);
  Pool.FreePagesLocked();
}

// Takes the head of the free list, adding a page first when the list is empty. The record comes
// back unlinked, but its rectangle still holds whatever was there before.
TInvRect* SioTAllocInvRect()
{
  TInvRectPool& Pool = InvRectPool();
  std::lock_guard<std::mutex> G(Pool.Lock);
  if (!Pool.FreeList)
    AddPageLocked(Pool);
  TInvRect* R = Pool.FreeList;
  Pool.FreeList = R->irNext;
  R->irNext = nullptr;
  return R;
}

// Puts the record at the head of the free list; null is ignored. The record must already be out of
// its buffer's list, because irNext is overwritten here.
void SioTFreeInvRect(TInvRect* aInvRect)
{
  if (!aInvRect)
    return;
  TInvRectPool& Pool = InvRectPool();
  std::lock_guard<std::mutex> G(Pool.Lock);
  aInvRect->irNext = Pool.FreeList;
  Pool.FreeList = aInvRect;
}

// Adds at the head, so SioTRemoveInvalidRect and SioTPeekInvalidRect see the latest rectangle
// first.
void SioTAddInvalidRect(TInvRect*& aInvRectList, const TRect& aRect)
{
  TInvRect* R = SioTAllocInvRect();
  R->irRect = aRect;
  R->irNext = aInvRectList;
  aInvRectList = R;
}

// Pops the head into aRect and returns its record to the pool. An empty list gives false and
// leaves aRect as it was.
bool SioTRemoveInvalidRect(TInvRect*& aInvRectList, TRect& aRect)
{
  TInvRect* R = aInvRectList;
  if (!R)
    return false;
  aRect = R->irRect;
  aInvRectList = R->irNext;
  SioTFreeInvRect(R);
  return true;
}

bool SioTPeekInvalidRect(const TInvRect* aInvRectList, TRect& aRect)
{
  if (!aInvRectList)
    return false;
  aRect = aInvRectList->irRect;
  return true;
}

// Grows the head's rectangle to the union of the list and frees the other records. The head record
// stays, so the caller's list pointer remains valid: (1,1,1,1) and (5,3,80,3), as left, top,
// right, bottom, become (1,1,80,3).
void SioTMergeInvalidRects(TInvRect* aInvRectList)
{
  if (!aInvRectList)
    return;
  TRect& U = aInvRectList->irRect;
  TInvRect* R = aInvRectList->irNext;
  while (R) {
    U.Left = std::min(U.Left, R->irRect.Left);
    U.Top = std::min(U.Top, R->irRect.Top);
    U.Right = std::max(U.Right, R->irRect.Right);
    U.Bottom = std::max(U.Bottom, R->irRect.Bottom);
    // The link must be saved first: freeing the record reuses irNext for the free list.
    TInvRect* Next = R->irNext;
    SioTFreeInvRect(R);
    R = Next;
  }
  aInvRectList->irNext = nullptr;
}

// ------------------------------------------------------------ TadTerminalArray

TadTerminalArray::TadTerminalArray(int32_t aItemSize) : FItemSize(aItemSize == 2 || aItemSize == 4 ? aItemSize : 1) {}

TadTerminalArray::~TadTerminalArray() = default;

String TadTerminalArray::ClassName() const { return QStringLiteral("TadTerminalArray"); }

// Passes -1 so that taGrowArray works out the stored row width again. The count is stored here as
// well because taGrowArray returns early when there are no rows yet or the block already fits.
void TadTerminalArray::taSetColCount(int32_t Value)
{
  if (Value == FColCount || Value < 0)
    return;
  taGrowArray(FRowCount, Value, -1);
  FColCount = Value;
}

void TadTerminalArray::taSetRowCount(int32_t Value)
{
  if (Value == FRowCount || Value < 0)
    return;
  // The stored width is passed on unchanged, since a new row count does not affect it.
  taGrowArray(Value, FColCount, FActColCount);
  FRowCount = Value;
}

// Copies the value, so the caller's variable may go away afterwards. Cells already filled keep
// their contents; only later fills use the new item.
void TadTerminalArray::SetDefaultItem(const void* aDefaultItem)
{
  switch (FItemSize) {
  case 1:
    FDefaultItem = *static_cast<const uint8_t*>(aDefaultItem);
    break;
  case 2: {
    uint16_t V;
    std::memcpy(&V, aDefaultItem, 2);
    FDefaultItem = V;
    break;
  }
  default:
    std::memcpy(&FDefaultItem, aDefaultItem, 4);
  }
}

// Allocates a block for the new size, fills it with the default item and copies over what still
// fits. FColCount is the visible width and FActColCount the stored width, which may include
// padding. A negative aActColCount asks for the stored width to be computed.
void TadTerminalArray::taGrowArray(int32_t aRowCount, int32_t aColCount, int32_t aActColCount)
{
  if (aActColCount < 0) {
    // Whole 4-byte words per row.
    switch (FItemSize) {
    case 1:
      // 81 one-byte columns are stored as 84, and 81 two-byte columns as 82. This makes the
      // division by 4 in the allocation below exact.
      aActColCount = (aColCount + 3) & ~3;
      break;
    case 2:
      aActColCount = (aColCount + 1) & ~1;
      break;
    default:
      aActColCount = aColCount;
    }
  }
  if (aRowCount <= 0 || aActColCount <= 0)
    return;
  // Going from 79 to 80 one-byte columns stays within the same stored width of 80, so the block is
  // kept and the setter just stores the new count.
  if (FItems && aRowCount == FRowCount && aActColCount == FActColCount)
    return;
  const int32_t NewRowBytes = aActColCount * FItemSize;
  auto NewItems = std::make_unique<uint32_t[]>(static_cast<size_t>(aRowCount) * NewRowBytes / 4);
  uint8_t* Base = reinterpret_cast<uint8_t*>(NewItems.get());
  FillItems(Base, aRowCount * aActColCount);
  if (FItems) {
    // The newest rows survive: the old block's last rows go to the bottom.
    const int32_t Rows = std::min(FRowCount, aRowCount);
    // Growing from 3 rows to 5 puts old rows 0-2 into 2-4; shrinking from 5 to 3 puts old rows 2-4
    // into 0-2. RowPtr reads the old counts and ring start, so the members must not change until
    // the copy is done.
    const int32_t Bytes = std::min(FColCount, aColCount) * FItemSize;
    for (int32_t I = 0; I < Rows; ++I)
      std::memcpy(Base + static_cast<size_t>(aRowCount - Rows + I) * NewRowBytes, RowPtr(FRowCount - Rows + I),
                  static_cast<size_t>(Bytes));
  }
  FItems = std::move(NewItems);
  FActColCount = aActColCount;
  // The copy wrote the rows in logical order, so the ring starts again at the first stored row.
  FFirstRow = 0;
  // Both counts take their new values here: the setters store theirs too.
  FRowCount = aRowCount;
  FColCount = aColCount;
}

// Turns a logical row into its place in the ring: with 24 rows and FFirstRow at 20, row 10 is
// stored row 30 - 24 = 6. One subtraction is enough as long as aRow is within 0 to FRowCount - 1,
// which callers must ensure.
uint8_t* TadTerminalArray::RowPtr(int32_t aRow) const
{
  int32_t P = FFirstRow + aRow;
  if (P >= FRowCount)
    P -= FRowCount;
  return reinterpret_cast<uint8_t*>(FItems.get()) + static_cast<size_t>(P) * RowBytes();
}

// Count is in items, not bytes, and the run must not cross the end of a stored row unless the
// whole block is being filled, because neighbouring stored rows need not be logical neighbours.
void TadTerminalArray::FillItems(uint8_t* P, int32_t Count) const
{
  if (Count <= 0)
    return;
  switch (FItemSize) {
  case 1:
    std::memset(P, static_cast<int>(FDefaultItem & 0xFF), static_cast<size_t>(Count));
    break;
  case 2: {
    const uint16_t V = static_cast<uint16_t>(FDefaultItem);
    for (int32_t I = 0; I < Count; ++I)
      std::memcpy(P + 2 * I, &V, 2);
    break;
  }
  default:
    for (int32_t I = 0; I < Count; ++I)
      std::memcpy(P + 4 * I, &FDefaultItem, 4);
  }
}

void TadTerminalArray::Clear()
{
  // The whole block is filled, padding included, so the position of the ring's start does not
  // matter.
  if (FItems)
    FillItems(reinterpret_cast<uint8_t*>(FItems.get()), FRowCount * FActColCount);
}

// Both columns are inclusive and are clamped to the visible width; a range that ends up empty does
// nothing.
void TadTerminalArray::ClearItems(int32_t aRow, int32_t aFromCol, int32_t aToCol)
{
  if (!FItems || aRow < 0 || aRow >= FRowCount)
    return;
  aFromCol = std::max(aFromCol, 0);
  aToCol = std::min(aToCol, FColCount - 1);
  if (aToCol < aFromCol)
    return;
  FillItems(RowPtr(aRow) + aFromCol * FItemSize, aToCol - aFromCol + 1);
}

// Closes the gap within one row and fills the right end with the default item. With 10 columns,
// deleting 2 at column 3 moves columns 5-9 to 3-7 and blanks 8 and 9.
void TadTerminalArray::DeleteItems(int32_t aCount, int32_t aRow, int32_t aCol)
{
  if (!FItems || aRow < 0 || aRow >= FRowCount || aCol < 0 || aCol >= FColCount)
    return;
  const int32_t N = std::min(aCount, FColCount - aCol);
  if (N <= 0)
    return;
  uint8_t* P = RowPtr(aRow);
  // Source and destination overlap, hence memmove.
  std::memmove(P + aCol * FItemSize, P + (aCol + N) * FItemSize, static_cast<size_t>(FColCount - aCol - N) * FItemSize);
  FillItems(P + (FColCount - N) * FItemSize, N);
}

// Opens a gap within one row; what passes the right edge is lost. With 10 columns, inserting 2 at
// column 3 moves columns 3-7 to 5-9, drops the old 8 and 9, and blanks 3 and 4.
void TadTerminalArray::InsertItems(int32_t aCount, int32_t aRow, int32_t aCol)
{
  if (!FItems || aRow < 0 || aRow >= FRowCount || aCol < 0 || aCol >= FColCount)
    return;
  const int32_t N = std::min(aCount, FColCount - aCol);
  if (N <= 0)
    return;
  uint8_t* P = RowPtr(aRow);
  std::memmove(P + (aCol + N) * FItemSize, P + aCol * FItemSize, static_cast<size_t>(FColCount - aCol - N) * FItemSize);
  FillItems(P + aCol * FItemSize, N);
}

// Returns null for a position outside the block, and accepts padding columns because it checks the
// stored width. The pointer runs on through its own row only, as the next logical row may be
// elsewhere, and a reallocation makes it invalid.
void* TadTerminalArray::GetItemPtr(int32_t aRow, int32_t aCol) const
{
  if (FItemSize != 1 && FItemSize != 2 && FItemSize != 4)
    throw Exception(QStringLiteral("TadTerminalArray.GetItemPtr: invalid item size"));
  if (!FItems || aRow < 0 || aRow >= FRowCount || aCol < 0 || aCol >= FActColCount)
    return nullptr;
  return RowPtr(aRow) + aCol * FItemSize;
}

// Compares raw bytes, so both pointers must supply a full item. Rows are taken in stored order,
// since the ring does not matter when each one is visited.
void TadTerminalArray::ReplaceItems(const void* aOldItem, const void* aNewItem)
{
  if (!FItems)
    return;
  uint8_t* Base = reinterpret_cast<uint8_t*>(FItems.get());
  for (int32_t R = 0; R < FRowCount; ++R) {
    uint8_t* P = Base + static_cast<size_t>(R) * RowBytes();
    for (int32_t C = 0; C < FColCount; ++C, P += FItemSize)
      if (std::memcmp(P, aOldItem, static_cast<size_t>(FItemSize)) == 0)
        std::memcpy(P, aNewItem, static_cast<size_t>(FItemSize));
  }
}

// A positive count moves the text up and blanks rows at the bottom of the range; a negative one
// moves it down and blanks rows at the top. Both row bounds are inclusive.
void TadTerminalArray::ScrollRows(int32_t aCount, int32_t aStartRow, int32_t aEndRow)
{
  if (aStartRow > aEndRow)
    std::swap(aStartRow, aEndRow);
  aStartRow = std::max(aStartRow, 0);
  aEndRow = std::min(aEndRow, FRowCount - 1);
  if (aCount == 0 || !FItems || aStartRow > aEndRow)
    return;
  const int32_t Span = aEndRow - aStartRow;
  // With a shift larger than the distance between the first and last row nothing survives, so the
  // range is just blanked. For rows 5-7 that means a count of 3 or more either way.
  if (aCount > Span || -aCount > Span) {
    for (int32_t R = aStartRow; R <= aEndRow; ++R)
      FillItems(RowPtr(R), FActColCount);
    return;
  }
  if (aStartRow == 0 && aEndRow == FRowCount - 1) {
    // The whole array: turn the ring instead of moving rows.
    FFirstRow = ((FFirstRow + aCount) % FRowCount + FRowCount) % FRowCount;
    // With 24 rows and the ring at 0, a count of 1 moves the start to 1: logical row 23 is now
    // stored row 0, the old top row, and must be blanked. A count of -1 moves the start to 23 and
    // blanks logical row 0.
    const int32_t First = aCount > 0 ? FRowCount - aCount : 0;
    for (int32_t R = First; R < First + std::abs(aCount); ++R)
      FillItems(RowPtr(R), FActColCount);
    return;
  }
  const size_t Bytes = static_cast<size_t>(FColCount) * FItemSize;
  if (aCount > 0) {
    // Goes downwards so that each source row is read before it is overwritten; the branch for
    // negative counts goes upwards for the same reason.
    for (int32_t R = aStartRow; R + aCount <= aEndRow; ++R)
      std::memcpy(RowPtr(R), RowPtr(R + aCount), Bytes);
    for (int32_t R = aEndRow - aCount + 1; R <= aEndRow; ++R)
      FillItems(RowPtr(R), FActColCount);
  } else {
    const int32_t N = -aCount;
    for (int32_t R = aEndRow; R - N >= aStartRow; --R)
      std::memcpy(RowPtr(R), RowPtr(R - N), Bytes);
    for (int32_t R = aStartRow; R < aStartRow + N; ++R)
      FillItems(RowPtr(R), FActColCount);
  }
}

// Repeats one item along a row. Items past the visible width are dropped, not wrapped onto the
// next row; WriteItems cuts its input the same way.
void TadTerminalArray::WriteDupItems(const void* aItem, int32_t aCount, int32_t aCol, int32_t aRow)
{
  if (!FItems || aRow < 0 || aRow >= FRowCount || aCol < 0 || aCol >= FColCount)
    return;
  const int32_t N = std::min(aCount, FColCount - aCol);
  uint8_t* P = RowPtr(aRow) + aCol * FItemSize;
  for (int32_t I = 0; I < N; ++I, P += FItemSize)
    std::memcpy(P, aItem, static_cast<size_t>(FItemSize));
}

void TadTerminalArray::WriteItems(const void* aItems, int32_t aCount, int32_t aCol, int32_t aRow)
{
  if (!FItems || aRow < 0 || aRow >= FRowCount || aCol < 0 || aCol >= FColCount)
    return;
  const int32_t N = std::min(aCount, FColCount - aCol);
  if (N > 0)
    std::memcpy(RowPtr(aRow) + aCol * FItemSize, aItems, static_cast<size_t>(N) * FItemSize);
}

// ------------------------------------------------------------ TSioTerminalBuffer

TSioTerminalBuffer::TSioTerminalBuffer(bool aUseWideChars)
    : FBackColor(clBlack), FForeColor(clSilver), FUseWideChars(aUseWideChars),
      FCharMatrix(std::make_unique<TadTerminalArray>(aUseWideChars ? 2 : 1)),
      FCharSetMatrix(std::make_unique<TadTerminalArray>(1)), FAttrMatrix(std::make_unique<TadTerminalArray>(1)),
      FForeColorMatrix(std::make_unique<TadTerminalArray>(4)), FBackColorMatrix(std::make_unique<TadTerminalArray>(4))
{
  // Must come before the sizes are set: allocating a matrix fills it with its default item.
  SetMatrixDefaults();
  for (int32_t I = 0; I < 5; ++I) {
    Matrix(I)->taSetColCount(FColCount);
    Matrix(I)->taSetRowCount(FSVRowCount);
  }
  SioTReallocBitset(FHorzTabStops, FColCount);
  SioTReallocBitset(FVertTabStops, FRowCount);
  SetDefaultTabStops();
  FSRStartRow = ScreenTop();
  FSREndRow = FSVRowCount - 1;
  SetDisplayArea();
  // The flags are forced on after the move, because MoveCursorTo leaves them alone when the cursor
  // is already at the target. The first paint thus sees a moved cursor in either case.
  FMovedNow = false;
  MoveCursorTo(ScreenTop(), 0);
  FCursorMoved = FMovedNow = true;
  tbInvalidateRect(ScreenTop(), 0, FSVRowCount - 1, FColCount - 1);
  FireCursorMoved();
}

TSioTerminalBuffer::~TSioTerminalBuffer()
{
  // Returns the pending records to the shared pool, which outlives the buffer.
  TRect R;
  while (SioTRemoveInvalidRect(FInvRectList, R)) {
  }
}

String TSioTerminalBuffer::ClassName() const { return QStringLiteral("TSioTerminalBuffer"); }

// Lets an operation loop over 0 to 4 and treat the five matrices alike. They must stay the same
// size and scroll together, because a cell is described by the same row and column in each.
TadTerminalArray* TSioTerminalBuffer::Matrix(int32_t I) const
{
  switch (I) {
  case 0:
    return FCharMatrix.get();
  case 1:
    return FCharSetMatrix.get();
  case 2:
    return FAttrMatrix.get();
  case 3:
    return FForeColorMatrix.get();
  default:
    return FBackColorMatrix.get();
  }
}

// Blank cells take the default character but the current character set, attribute and colours, so
// text erased or scrolled in later shows the colours now in force.
void TSioTerminalBuffer::SetMatrixDefaults()
{
  if (FUseWideChars)
    FCharMatrix->SetDefaultItem(&FDefWideChar);
  else
    FCharMatrix->SetDefaultItem(&FDefAnsiChar);
  FCharSetMatrix->SetDefaultItem(&FCharSet);
  FAttrMatrix->SetDefaultItem(&FAttr);
  FForeColorMatrix->SetDefaultItem(&FForeColor);
  FBackColorMatrix->SetDefaultItem(&FBackColor);
}

void TSioTerminalBuffer::SetDefaultTabStops()
{
  SioTClearAllBits(FHorzTabStops);
  SioTClearAllBits(FVertTabStops);
  // Stops at columns 0, 8, 16 and so on. No vertical stops are set.
  for (int32_t C = 0; C < FColCount; C += 8)
    SioTSetBit(FHorzTabStops, C);
}

// Derives the area that cursor moves and relative addresses use: the scroll region when one is on,
// otherwise the whole screen.
void TSioTerminalBuffer::SetDisplayArea()
{
  FDisplayOriginCol = 0;
  FDisplayColCount = FColCount;
  if (FUseScrollRegion) {
    FDisplayOriginRow = FSRStartRow;
    FDisplayRowCount = FSREndRow - FSRStartRow + 1;
  } else {
    FDisplayOriginRow = ScreenTop();
    FDisplayRowCount = FRowCount;
  }
}

// Turns a one-based row into a buffer row, counted from the screen top or from the display area
// depending on FUseAbsAddress. With ScreenTop() at 176, absolute row 1 becomes 176. The sum is
// 64-bit so that extreme input cannot overflow before the clamp, which is to the whole buffer
// rather than the screen.
int32_t TSioTerminalBuffer::ToInternalRow(int32_t aRow) const
{
  const int64_t R = FUseAbsAddress ? int64_t(ScreenTop()) + aRow - 1 : int64_t(aRow) + FDisplayOriginRow - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(R, 0, FSVRowCount - 1));
}

int32_t TSioTerminalBuffer::ToInternalCol(int32_t aCol) const
{
  const int64_t C = FUseAbsAddress ? int64_t(aCol) - 1 : int64_t(aCol) + FDisplayOriginCol - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(C, 0, FColCount - 1));
}

// Takes zero-based buffer coordinates and does not check them. FCursorMoved stays set until
// HasCursorMoved reads it; FMovedNow only tells FireCursorMoved whether the current operation
// moved the cursor.
void TSioTerminalBuffer::MoveCursorTo(int32_t aRow, int32_t aCol)
{
  if (aRow == FCursorRow && aCol == FCursorCol)
    return;
  FCursorRow = aRow;
  FCursorCol = aCol;
  FCursorMoved = true;
  FMovedNow = true;
}

// Calls the handler at most once per operation. Operations clear FMovedNow at their start, so a
// move left unreported by WriteChar is not announced by a later one that moves nothing.
void TSioTerminalBuffer::FireCursorMoved()
{
  if (!FMovedNow)
    return;
  // Cleared before the call, so a handler that moves the cursor again starts from a clean flag.
  FMovedNow = false;
  if (OnCursorMoved)
    OnCursorMoved(this, Row(), Col());
}

// Takes zero-based inclusive bounds in the order top, left, bottom, right, and stores one-based
// ones in TRect's order: columns 0 to 79 become 1 to 80.
void TSioTerminalBuffer::tbInvalidateRect(int32_t aTop, int32_t aLeft, int32_t aBottom, int32_t aRight)
{
  // A terminal that does not paint (a hidden one has no heartbeat) would
  // let the list grow with every character it is sent: a full page is
  // merged into one record first, which is what painting would take.
  if (FInvRectCount >= InvRectsPerPage) {
    SioTMergeInvalidRects(FInvRectList);
    FInvRectCount = 1;
  }
  SioTAddInvalidRect(FInvRectList, TRect{aLeft + 1, ToExternalRow(aTop), aRight + 1, ToExternalRow(aBottom)});
  ++FInvRectCount;
  // The message is posted, not sent, so writing does not wait for the paint. Without a window
  // handle the rectangles just collect.
  if (FTerminalHandle != 0)
    PostMessage(FTerminalHandle, ApwTermNeedsUpdate, 0, 0);
}

// Scrolls the five matrices together and tells the handler. It records no changed rectangle, so
// callers add one for the part of the screen affected.
void TSioTerminalBuffer::tbScrollRows(int32_t aCount, int32_t aStartRow, int32_t aEndRow)
{
  // The matrices order the rows themselves; the swap here is for the handler, which gets them with
  // the smaller first.
  if (aStartRow > aEndRow)
    std::swap(aStartRow, aEndRow);
  for (int32_t I = 0; I < 5; ++I)
    Matrix(I)->ScrollRows(aCount, aStartRow, aEndRow);
  if (OnScrollRows)
    OnScrollRows(this, aCount, ToExternalRow(aStartRow), ToExternalRow(aEndRow));
}

void TSioTerminalBuffer::ClearCells(int32_t aRow, int32_t aFromCol, int32_t aToCol)
{
  for (int32_t I = 0; I < 5; ++I)
    Matrix(I)->ClearItems(aRow, aFromCol, aToCol);
  tbInvalidateRect(aRow, aFromCol, aRow, aToCol);
}

// ------------------------------------------------------------ writing

void TSioTerminalBuffer::WriteChar(char aCh)
{
  // Carries out a wrap held back by the previous character. With 80 columns, the 80th character
  // lands in column 79 and the cursor stays; the 81st first goes to column 0 of the next row. With
  // auto-wrap off the cursor does not move and the last column is overwritten.
  if (FBeyondMargin)
    tbMoveCursorLeftRight(1, FUseAutoWrap, true);
  FBeyondMargin = false;
  // Read after the pending wrap, which may have changed both.
  const int32_t R = FCursorRow;
  const int32_t C = FCursorCol;
  if (FUseInsertMode)
    for (int32_t I = 0; I < 5; ++I)
      Matrix(I)->InsertItems(1, R, C);
  if (FUseWideChars) {
    // The cast to uint8_t avoids sign extension: character code E9 hex becomes 00E9, not FFE9,
    // where char is signed.
    const uint16_t W = static_cast<uint8_t>(aCh);
    std::memcpy(FCharMatrix->GetItemPtr(R, C), &W, 2);
  } else {
    *static_cast<char*>(FCharMatrix->GetItemPtr(R, C)) = aCh;
  }
  *static_cast<uint8_t*>(FCharSetMatrix->GetItemPtr(R, C)) = FCharSet;
  *static_cast<uint8_t*>(FAttrMatrix->GetItemPtr(R, C)) = FAttr;
  std::memcpy(FForeColorMatrix->GetItemPtr(R, C), &FForeColor, 4);
  std::memcpy(FBackColorMatrix->GetItemPtr(R, C), &FBackColor, 4);
  // An inserted character moves the rest of the row, which must be painted
  // again too.
  tbInvalidateRect(R, C, R, FUseInsertMode ? AreaRight() : C);
  // Holds the wrap back at the right edge, so filling the last cell of the bottom row does not
  // scroll until another character follows.
  if (FUseAutoWrapDelay && C == AreaRight())
    FBeyondMargin = true;
  else
    tbMoveCursorLeftRight(1, FUseAutoWrap, true);
}

void TSioTerminalBuffer::WriteString(const AnsiString& S)
{
  for (char Ch : S)
    WriteChar(Ch);
}

// The text goes through the 8-bit conversion even when the buffer stores wide characters.
void TSioTerminalBuffer::WriteString(const String& S) { WriteString(ToAnsi(S)); }

// ------------------------------------------------------------ cursor

void TSioTerminalBuffer::tbMoveCursorLeftRight(int32_t aDirection, bool aWrap, bool aScroll)
{
  // Any cursor move drops a held-back wrap; otherwise the next character would jump to a new row
  // from the wrong place.
  FBeyondMargin = false;
  const int32_t R = FCursorRow;
  const int32_t C = FCursorCol;
  if (aDirection > 0) {
    // Only the sign of aDirection counts and the cursor moves one cell; zero is treated as left.
    if (C < AreaRight()) {
      MoveCursorTo(R, C + 1);
    } else if (!aWrap) {
    } else if (R != AreaBottom()) {
      // A cursor below the scroll region is not on the area's bottom row, so it moves on without
      // scrolling and has to be stopped at the end of the buffer.
      if (R < FSVRowCount - 1)
        MoveCursorTo(R + 1, AreaLeft());
    } else if (aScroll) {
      // Without a region the top screen row goes into the scroll-back.
      tbScrollRows(1, FUseScrollRegion ? AreaTop() : 0, AreaBottom());
      // The scroll may include the scroll-back, but only the display area needs painting.
      tbInvalidateRect(AreaTop(), 0, AreaBottom(), FColCount - 1);
      MoveCursorTo(R, AreaLeft());
    }
    return;
  }
  if (C > AreaLeft()) {
    MoveCursorTo(R, C - 1);
  } else if (!aWrap) {
  } else if (R != AreaTop()) {
    if (R > 0)
      MoveCursorTo(R - 1, AreaRight());
  } else if (aScroll) {
    // Scrolling down starts at the area's top, so nothing returns from the scroll-back and the
    // area's bottom row is lost.
    tbScrollRows(-1, AreaTop(), AreaBottom());
    tbInvalidateRect(AreaTop(), 0, AreaBottom(), FColCount - 1);
    MoveCursorTo(R, AreaRight());
  }
}

// Moves one row and keeps the column. Scrolling happens only when the cursor is exactly on the
// edge row of the area; without aScroll it stays there.
void TSioTerminalBuffer::tbMoveCursorUpDown(int32_t aDirection, bool aScroll)
{
  FBeyondMargin = false;
  const int32_t R = FCursorRow;
  if (aDirection > 0) {
    if (R == AreaBottom()) {
      if (aScroll) {
        tbScrollRows(1, FUseScrollRegion ? AreaTop() : 0, AreaBottom());
        tbInvalidateRect(AreaTop(), 0, AreaBottom(), FColCount - 1);
      }
    } else if (R < FSVRowCount - 1) {
      MoveCursorTo(R + 1, FCursorCol);
    }
    return;
  }
  if (R == AreaTop()) {
    if (aScroll) {
      tbScrollRows(-1, AreaTop(), AreaBottom());
      tbInvalidateRect(AreaTop(), 0, AreaBottom(), FColCount - 1);
    }
  } else if (R > 0) {
    MoveCursorTo(R - 1, FCursorCol);
  }
}

// Moves left only: it erases nothing and does not wrap to the row above.
void TSioTerminalBuffer::DoBackspace()
{
  FMovedNow = false;
  FBeyondMargin = false;
  if (FCursorCol > AreaLeft())
    MoveCursorTo(FCursorRow, FCursorCol - 1);
  FireCursorMoved();
}

void TSioTerminalBuffer::DoCarriageReturn()
{
  FMovedNow = false;
  FBeyondMargin = false;
  MoveCursorTo(FCursorRow, AreaLeft());
  FireCursorMoved();
}

void TSioTerminalBuffer::DoLineFeed()
{
  FMovedNow = false;
  FBeyondMargin = false;
  // In new-line mode a line feed also returns the carriage. Both moves fall under one
  // FireCursorMoved, so the handler hears just the final position.
  if (FUseNewLineMode)
    MoveCursorTo(FCursorRow, AreaLeft());
  tbMoveCursorUpDown(1, true);
  FireCursorMoved();
}

void TSioTerminalBuffer::DoHorzTab()
{
  FMovedNow = false;
  FBeyondMargin = false;
  // Starts one column on, so a cursor already on a stop goes to the next one. With default stops
  // and 80 columns, column 8 goes to 16, and column 75 finds no stop and ends at 79.
  int32_t C = FCursorCol + 1;
  while (C < AreaRight() && !SioTIsBitSet(FHorzTabStops, C))
    ++C;
  MoveCursorTo(FCursorRow, std::min(C, AreaRight()));
  FireCursorMoved();
}

void TSioTerminalBuffer::DoBackHorzTab()
{
  FMovedNow = false;
  FBeyondMargin = false;
  // Starts one column back: with default stops column 10 goes to 8, and column 8 goes to 0.
  int32_t C = FCursorCol - 1;
  while (C > AreaLeft() && !SioTIsBitSet(FHorzTabStops, C))
    --C;
  MoveCursorTo(FCursorRow, std::max(C, AreaLeft()));
  FireCursorMoved();
}

void TSioTerminalBuffer::DoVertTab()
{
  FMovedNow = false;
  FBeyondMargin = false;
  int32_t R = FCursorRow + 1;
  // Vertical stops are numbered from the top of the screen, so the buffer row is converted first.
  // With no stops set the cursor goes to the bottom row of the area.
  while (R < AreaBottom() && !SioTIsBitSet(FVertTabStops, R - ScreenTop()))
    ++R;
  MoveCursorTo(std::min(R, AreaBottom()), FCursorCol);
  FireCursorMoved();
}

void TSioTerminalBuffer::DoBackVertTab()
{
  FMovedNow = false;
  FBeyondMargin = false;
  int32_t R = FCursorRow - 1;
  while (R > AreaTop() && !SioTIsBitSet(FVertTabStops, R - ScreenTop()))
    --R;
  MoveCursorTo(std::max(R, AreaTop()), FCursorCol);
  FireCursorMoved();
}

void TSioTerminalBuffer::MoveCursorDown(bool aScroll)
{
  FMovedNow = false;
  tbMoveCursorUpDown(1, aScroll);
  FireCursorMoved();
}

void TSioTerminalBuffer::MoveCursorUp(bool aScroll)
{
  FMovedNow = false;
  tbMoveCursorUpDown(-1, aScroll);
  FireCursorMoved();
}

void TSioTerminalBuffer::MoveCursorLeft(bool aWrap, bool aScroll)
{
  FMovedNow = false;
  tbMoveCursorLeftRight(-1, aWrap, aScroll);
  FireCursorMoved();
}

void TSioTerminalBuffer::MoveCursorRight(bool aWrap, bool aScroll)
{
  FMovedNow = false;
  tbMoveCursorLeftRight(1, aWrap, aScroll);
  FireCursorMoved();
}

void TSioTerminalBuffer::SetCursorPosition(int32_t aRow, int32_t aCol)
{
  // The row, then the column: a handler of the cursor's moves hears of each.
  tbSetRow(aRow);
  tbSetCol(aCol);
}

// The inverse of ToInternalRow, using the same choice between absolute and area-relative rows.
int32_t TSioTerminalBuffer::Row() const
{
  return FUseAbsAddress ? ToExternalRow(FCursorRow) : FCursorRow - FDisplayOriginRow + 1;
}

void TSioTerminalBuffer::tbSetRow(int32_t Value)
{
  FMovedNow = false;
  FBeyondMargin = false;
  MoveCursorTo(ToInternalRow(Value), FCursorCol);
  FireCursorMoved();
}

int32_t TSioTerminalBuffer::Col() const { return FUseAbsAddress ? FCursorCol + 1 : FCursorCol - FDisplayOriginCol + 1; }

void TSioTerminalBuffer::tbSetCol(int32_t Value)
{
  FMovedNow = false;
  FBeyondMargin = false;
  MoveCursorTo(FCursorRow, ToInternalCol(Value));
  FireCursorMoved();
}

int32_t TSioTerminalBuffer::OriginRow() const { return ToExternalRow(FDisplayOriginRow); }

int32_t TSioTerminalBuffer::OriginCol() const { return FDisplayOriginCol + 1; }

// Reading clears the flag, so two callers polling the same buffer would each miss moves the other
// has seen.
bool TSioTerminalBuffer::HasCursorMoved()
{
  const bool Result = FCursorMoved;
  FCursorMoved = false;
  return Result;
}

// ------------------------------------------------------------ editing

void TSioTerminalBuffer::DeleteChars(int32_t aCount)
{
  FBeyondMargin = false;
  // No more than the rest of the row: at column 70 with the right edge at 79, at most 10. Zero and
  // negative counts do nothing.
  const int32_t N = std::min(aCount, AreaRight() - FCursorCol + 1);
  if (N < 1)
    return;
  for (int32_t I = 0; I < 5; ++I)
    Matrix(I)->DeleteItems(N, FCursorRow, FCursorCol);
  tbInvalidateRect(FCursorRow, FCursorCol, FCursorRow, AreaRight());
}

void TSioTerminalBuffer::InsertChars(int32_t aCount)
{
  FBeyondMargin = false;
  const int32_t N = std::min(aCount, AreaRight() - FCursorCol + 1);
  if (N < 1)
    return;
  for (int32_t I = 0; I < 5; ++I)
    Matrix(I)->InsertItems(N, FCursorRow, FCursorCol);
  tbInvalidateRect(FCursorRow, FCursorCol, FCursorRow, AreaRight());
}

void TSioTerminalBuffer::DeleteLines(int32_t aCount)
{
  FBeyondMargin = false;
  // A cursor outside the display area leaves the text alone, since the rows to scroll are those
  // from the cursor to the area's bottom.
  if (aCount < 1 || FCursorRow < AreaTop() || FCursorRow > AreaBottom())
    return;
  // Rows below the cursor move up and blank ones come in at the bottom. A count larger than the
  // rows available blanks them all.
  tbScrollRows(aCount, FCursorRow, AreaBottom());
  tbInvalidateRect(FCursorRow, AreaLeft(), AreaBottom(), AreaRight());
}

void TSioTerminalBuffer::InsertLines(int32_t aCount)
{
  FBeyondMargin = false;
  if (aCount < 1 || FCursorRow < AreaTop() || FCursorRow > AreaBottom())
    return;
  tbScrollRows(-aCount, FCursorRow, AreaBottom());
  tbInvalidateRect(FCursorRow, AreaLeft(), AreaBottom(), AreaRight());
}

// Blanks cells without shifting the rest and goes on to following rows. From column 75 with the
// right edge at 79, erasing 10 clears 5 cells there and 5 from the left edge of the next row. The
// cursor stays where it is.
void TSioTerminalBuffer::EraseChars(int32_t aCount)
{
  FBeyondMargin = false;
  int32_t Left = aCount;
  int32_t R = FCursorRow;
  int32_t C = FCursorCol;
  while (Left > 0) {
    const int32_t N = std::min(Left, AreaRight() - C + 1);
    ClearCells(R, C, C + N - 1);
    Left -= N;
    ++R;
    C = AreaLeft();
    // Stops at the end of the display area even if some of the count remains.
    if (R > AreaBottom() || R >= FSVRowCount)
      break;
  }
}

void TSioTerminalBuffer::EraseToEOL()
{
  FBeyondMargin = false;
  ClearCells(FCursorRow, FCursorCol, AreaRight());
}

void TSioTerminalBuffer::EraseFromBOL()
{
  FBeyondMargin = false;
  ClearCells(FCursorRow, AreaLeft(), FCursorCol);
}

void TSioTerminalBuffer::EraseLine()
{
  FBeyondMargin = false;
  ClearCells(FCursorRow, AreaLeft(), AreaRight());
}

// Runs to the end of the buffer and across the full width, regardless of a scroll region.
void TSioTerminalBuffer::EraseToEOW()
{
  FBeyondMargin = false;
  ClearCells(FCursorRow, FCursorCol, FColCount - 1);
  for (int32_t R = FCursorRow + 1; R < FSVRowCount; ++R)
    ClearCells(R, 0, FColCount - 1);
}

void TSioTerminalBuffer::EraseFromBOW()
{
  FBeyondMargin = false;
  ClearCells(FCursorRow, 0, FCursorCol);
  // Starts at the screen top, so the scroll-back is kept.
  for (int32_t R = ScreenTop(); R < FCursorRow; ++R)
    ClearCells(R, 0, FColCount - 1);
}

void TSioTerminalBuffer::EraseScreen()
{
  FBeyondMargin = false;
  // Scrolls by a screenful instead of blanking, so the old text moves into the scroll-back and its
  // oldest rows are lost. If the buffer is no taller than the screen, ScrollRows blanks it all.
  // The cursor does not move.
  tbScrollRows(FRowCount, 0, FSVRowCount - 1);
  tbInvalidateRect(ScreenTop(), 0, FSVRowCount - 1, FColCount - 1);
}

// Unlike EraseScreen this blanks the scroll-back too, and it puts the cursor at the top left of
// the screen.
void TSioTerminalBuffer::EraseAll()
{
  FBeyondMargin = false;
  for (int32_t I = 0; I < 5; ++I)
    Matrix(I)->Clear();
  tbInvalidateRect(0, 0, FSVRowCount - 1, FColCount - 1);
  // Not a cursor operation: the move is left for the next paint to see.
  MoveCursorTo(ScreenTop(), 0);
}

// ------------------------------------------------------------ tab stops

void TSioTerminalBuffer::SetHorzTabStop() { SioTSetBit(FHorzTabStops, FCursorCol); }

void TSioTerminalBuffer::ClearHorzTabStop() { SioTClearBit(FHorzTabStops, FCursorCol); }

void TSioTerminalBuffer::ClearAllHorzTabStops() { SioTClearAllBits(FHorzTabStops); }

// Stored relative to the screen, so stops keep their place when the buffer's depth changes. A
// cursor in the scroll-back gives a negative number, which the bit functions ignore.
void TSioTerminalBuffer::SetVertTabStop() { SioTSetBit(FVertTabStops, FCursorRow - ScreenTop()); }

void TSioTerminalBuffer::ClearVertTabStop() { SioTClearBit(FVertTabStops, FCursorRow - ScreenTop()); }

void TSioTerminalBuffer::ClearAllVertTabStops() { SioTClearAllBits(FVertTabStops); }

// ------------------------------------------------------------ scroll region

void TSioTerminalBuffer::SetScrollRegion(int32_t aTopRow, int32_t aBottomRow)
{
  // The rows are one-based from the top of the screen, inclusive, and may come in either order.
  if (aTopRow > aBottomRow)
    std::swap(aTopRow, aBottomRow);
  // A region needs at least two rows; anything smaller leaves the present one in force. The
  // difference is taken in 64 bits so that extreme values cannot overflow.
  if (int64_t(aBottomRow) - aTopRow < 1)
    return;
  aTopRow = std::clamp(aTopRow, 1, FRowCount);
  aBottomRow = std::clamp(aBottomRow, 1, FRowCount);
  // Clamping can squeeze a region below the screen into one row.
  if (aBottomRow - aTopRow < 1)
    return;
  // Converts to buffer rows: with ScreenTop() at 176, rows 5 to 20 become 180 to 195.
  FSRStartRow = ScreenTop() + aTopRow - 1;
  FSREndRow = ScreenTop() + aBottomRow - 1;
  // tbSetUseScrollRegion returns at once when the value is unchanged, so an active region is
  // switched off first. Switching it on again then computes the display area from the new bounds.
  if (FUseScrollRegion)
    tbSetUseScrollRegion(false);
  // A region covering the full screen is the same as having none, so it stays off.
  if (aTopRow != 1 || aBottomRow != FRowCount)
    tbSetUseScrollRegion(true);
}

void TSioTerminalBuffer::tbSetUseScrollRegion(bool Value)
{
  if (Value == FUseScrollRegion)
    return;
  FUseScrollRegion = Value;
  SetDisplayArea();
  FBeyondMargin = false;
  MoveCursorTo(AreaTop(), AreaLeft());
  // The handler is told even if the cursor was already there, because its relative position may
  // have changed with the area.
  FMovedNow = true;
  FireCursorMoved();
}

// ------------------------------------------------------------ attributes and colours

void TSioTerminalBuffer::SetCharAttrs(TSioTerminalCharAttrs Value)
{
  // The matrix default follows the current value, so blanks made from now on carry it;
  // SetForeColor, SetBackColor and SetCharSet do the same.
  FAttr = Value;
  FAttrMatrix->SetDefaultItem(&FAttr);
}

void TSioTerminalBuffer::SetForeColor(TColor Value)
{
  FForeColor = Value;
  FForeColorMatrix->SetDefaultItem(&FForeColor);
}

void TSioTerminalBuffer::SetBackColor(TColor Value)
{
  FBackColor = Value;
  FBackColorMatrix->SetDefaultItem(&FBackColor);
}

void TSioTerminalBuffer::SetCharSet(uint8_t Value)
{
  FCharSet = Value;
  FCharSetMatrix->SetDefaultItem(&FCharSet);
}

void TSioTerminalBuffer::SetDefForeColor(TColor Value)
{
  // Cells are recoloured by comparing with the old default, so this must run before FDefForeColor
  // changes. A cell given that same colour explicitly is changed as well. The current writing
  // colour stays until Reset.
  FForeColorMatrix->ReplaceItems(&FDefForeColor, &Value);
  FDefForeColor = Value;
}

void TSioTerminalBuffer::SetDefBackColor(TColor Value)
{
  FBackColorMatrix->ReplaceItems(&FDefBackColor, &Value);
  FDefBackColor = Value;
}

void TSioTerminalBuffer::SetDefAnsiChar(char Value)
{
  FDefAnsiChar = Value;
  if (FUseWideChars) {
    const uint16_t W = static_cast<uint8_t>(Value);
    // SetDefaultItem copies the value, so passing a local is enough.
    FCharMatrix->SetDefaultItem(&W);
  } else {
    FCharMatrix->SetDefaultItem(&FDefAnsiChar);
  }
}

// ------------------------------------------------------------ sizes

void TSioTerminalBuffer::tbSetColCount(int32_t Value)
{
  if (Value < 2)
    throw Exception(QStringLiteral("TSioTerminalBuffer.tbSetColCount: new count too small"));
  if (Value == FColCount)
    return;
  // Existing stops are kept; columns added in new bytes start without any.
  SioTReallocBitset(FHorzTabStops, Value);
  for (int32_t I = 0; I < 5; ++I)
    Matrix(I)->taSetColCount(Value);
  FColCount = Value;
  FBeyondMargin = false;
  tbInvalidateRect(ScreenTop(), 0, FSVRowCount - 1, FColCount - 1);
  // Switching the region off recomputes the display area and homes the cursor. Without a region
  // both are done here, as the old column might lie beyond the new width.
  if (FUseScrollRegion) {
    tbSetUseScrollRegion(false);
  } else {
    MoveCursorTo(ScreenTop(), 0);
    FDisplayColCount = FColCount;
  }
}

void TSioTerminalBuffer::tbSetRowCount(int32_t Value)
{
  // A screen cannot be taller than its buffer, so such a request is ignored, whereas one below two
  // rows throws.
  if (Value == FRowCount || Value > FSVRowCount)
    return;
  if (Value < 2)
    throw Exception(QStringLiteral("TSioTerminalBuffer.tbSetRowCount: new count too small"));
  // Done while the old count still holds; the region's bounds belong to the old screen.
  if (FUseScrollRegion)
    tbSetUseScrollRegion(false);
  SioTReallocBitset(FVertTabStops, Value);
  // The matrices are not touched: the screen is a window on the bottom of the buffer. With 200
  // buffer rows, going from 24 to 30 shows six rows of scroll-back. ScreenTop() follows the count,
  // so the bounds below are set after it.
  FRowCount = Value;
  FSRStartRow = ScreenTop();
  FSREndRow = FSVRowCount - 1;
  SetDisplayArea();
  FBeyondMargin = false;
  // When the screen shrinks, its top moves down and could leave the cursor in the scroll-back.
  if (FCursorRow < FDisplayOriginRow)
    MoveCursorTo(FDisplayOriginRow, FCursorCol);
}

void TSioTerminalBuffer::tbSetSVRowCount(int32_t Value)
{
  if (Value < 2)
    throw Exception(QStringLiteral("TSioTerminalBuffer.tbSetSVRowCount: new count too small"));
  if (Value == FSVRowCount)
    return;
  const int32_t Diff = Value - FSVRowCount;
  // The screen must fit in the buffer, so it shrinks along with it.
  if (FRowCount > Value) {
    if (FUseScrollRegion)
      tbSetUseScrollRegion(false);
    FRowCount = Value;
    SioTReallocBitset(FVertTabStops, Value);
  }
  FSVRowCount = Value;
  for (int32_t I = 0; I < 5; ++I)
    Matrix(I)->taSetRowCount(Value);
  // The screen keeps its rows: everything moves with the bottom of the buffer.
  FBeyondMargin = false;
  // taGrowArray keeps the newest rows at the bottom, so the cursor shifts by the same amount: from
  // 200 to 300 rows, row 180 becomes 280. The clamp covers a shrink that drops the cursor's row.
  MoveCursorTo(std::clamp(FCursorRow + Diff, 0, Value - 1), FCursorCol);
  if (FUseScrollRegion) {
    FSRStartRow += Diff;
    FSREndRow += Diff;
  } else {
    FSRStartRow = ScreenTop();
    FSREndRow = FSVRowCount - 1;
  }
  SetDisplayArea();
  tbInvalidateRect(ScreenTop(), 0, FSVRowCount - 1, FColCount - 1);
}

// Restores the default attributes, modes and tab stops and blanks the scroll-back too. The sizes
// and the default values themselves are kept.
void TSioTerminalBuffer::Reset()
{
  FAttr = FDefAttr;
  FForeColor = FDefForeColor;
  FBackColor = FDefBackColor;
  FCharSet = FDefCharSet;
  // Must follow the restored values and precede Clear, which fills the cells from the matrix
  // defaults.
  SetMatrixDefaults();
  for (int32_t I = 0; I < 5; ++I)
    Matrix(I)->Clear();
  SetDefaultTabStops();
  FUseAbsAddress = true;
  FUseAutoWrap = true;
  FUseAutoWrapDelay = true;
  FUseInsertMode = false;
  FUseNewLineMode = false;
  // Set directly instead of through tbSetUseScrollRegion, so no handler runs halfway through the
  // reset; the bounds and display area are therefore set by hand.
  FUseScrollRegion = false;
  FSRStartRow = ScreenTop();
  FSREndRow = FSVRowCount - 1;
  SetDisplayArea();
  FBeyondMargin = false;
  MoveCursorTo(ScreenTop(), 0);
  // The cells are blank now: a view still showing the old text is wrong.
  tbInvalidateRect(0, 0, FSVRowCount - 1, FColCount - 1);
}

// ------------------------------------------------------------ rows and changes

void* TSioTerminalBuffer::GetLineCharPtr(int32_t aRow) const
{
  // aRow is one-based from the top of the screen whatever the addressing mode. It is not clamped,
  // so a row past the end gives null. The pointer is good for this row until the buffer scrolls or
  // is resized; the four functions below work alike.
  return FCharMatrix->GetItemPtr(ScreenTop() + aRow - 1, FDisplayOriginCol);
}

uint8_t* TSioTerminalBuffer::GetLineCharSetPtr(int32_t aRow) const
{
  return static_cast<uint8_t*>(FCharSetMatrix->GetItemPtr(ScreenTop() + aRow - 1, FDisplayOriginCol));
}

TSioTerminalCharAttrs* TSioTerminalBuffer::GetLineAttrPtr(int32_t aRow) const
{
  return static_cast<TSioTerminalCharAttrs*>(FAttrMatrix->GetItemPtr(ScreenTop() + aRow - 1, FDisplayOriginCol));
}

TColor* TSioTerminalBuffer::GetLineForeColorPtr(int32_t aRow) const
{
  return static_cast<TColor*>(FForeColorMatrix->GetItemPtr(ScreenTop() + aRow - 1, FDisplayOriginCol));
}

TColor* TSioTerminalBuffer::GetLineBackColorPtr(int32_t aRow) const
{
  return static_cast<TColor*>(FBackColorMatrix->GetItemPtr(ScreenTop() + aRow - 1, FDisplayOriginCol));
}

// Returns one rectangle covering the pending changes and leaves the list empty, so one call per
// paint is enough. With nothing pending it returns false and aRect is unchanged.
bool TSioTerminalBuffer::GetInvalidRect(TRect& aRect)
{
  SioTMergeInvalidRects(FInvRectList);
  FInvRectCount = 0;
  return SioTRemoveInvalidRect(FInvRectList, aRect);
}
