// The table of the cell kinds: one row per TCellType, in the order of the
// enumeration. A column a row leaves out is empty: the kind has nothing to
// do in that aspect.
#include "grid/core/CellKinds.h"

#include "grid/core/CellKindHandlers.h"

#include <array>

namespace cellkinds {

using D = TCellDrawing;
using P = TCellPlacing;
using M = TCellMeasuring;
using S = TCellStreaming;
using H = TCellHTMLOut;
using C = TCellChecking;

// A check box holding its state in the record.
constexpr TCellCheck BooleanCheck{.GetState = &C::BooleanState,
                                  .GetChecked = &C::BooleanValue,
                                  .SetChecked = &C::SetBoolean,
                                  .Toggle = &C::ToggleBoolean,
                                  .WasChecked = &C::BooleanWasChecked,
                                  .Flip = &C::FlipBoolean};
// A check box showing its cell's text as checked or not (the check texts).
constexpr TCellCheck DataCheck{.GetState = &C::DataState,
                               .GetChecked = &C::DataValue,
                               .SetChecked = &C::SetData,
                               .Toggle = &C::ToggleData,
                               .WasChecked = &C::DataWasChecked,
                               .Flip = &C::FlipData};
// The same for a cell whose text the application supplies.
constexpr TCellCheck VirtualCheck{.GetState = &C::DataState,
                                  .GetChecked = &C::DataValue,
                                  .SetChecked = &C::SetData,
                                  .Toggle = &C::ToggleData,
                                  .WasChecked = &C::DataWasChecked,
                                  .Flip = &C::FlipData};
// Checked, unchecked or mixed, in the record.
constexpr TCellCheck TriStateCheck{.GetState = &C::TriStateState,
                                   .GetChecked = &C::TriStateValue,
                                   .SetChecked = &C::SetTriState,
                                   .Toggle = &C::ToggleTriState,
                                   .WasChecked = &C::TriStateWasChecked,
                                   .Flip = &C::FlipTriState};
// The row's selection, in the first column.
constexpr TCellCheck RowCheck{.GetState = &C::RowState,
                              .GetChecked = &C::RowValue,
                              .SetChecked = &C::SetRow,
                              .Toggle = &C::ToggleRow,
                              .WasChecked = &C::RowWasChecked,
                              .Flip = &C::FlipRow};

// The highest kind, ctVirtButton, has the value 34, so the table has 35 rows, numbered 0 to 34. A
// kind added to TCellType after it must take its place in this expression. Otherwise the array
// keeps 35 rows and CellKindOf answers the new kind with the row of ctNone.
constexpr size_t KindCount = size_t(ctVirtButton) + 1;

// The fields in a row must be named in the order TCellKind declares them, or the row does not
// compile. Some columns belong together: a row with WriteData also names the matching ReadData,
// since what one puts in the stream the other must take out, and a row with Hit = khCheckBox also
// has a Check. Handlers may serve several kinds, so changing one can reach further than its name
// tells: D::Button draws ctButton, ctBitButton, ctExpand and ctVirtButton, and S::WriteBitmap
// writes for ctBitmap and ctBitButton.
constexpr std::array<TCellKind, KindCount> Kinds{{
    {.Type = ctBitmap,
     .Draw = &D::Bitmap,
     .Place = &P::Bitmap,
     .Measure = &M::Bitmap,
     .PrintSize = &M::PrintBitmap,
     .WriteData = &S::WriteBitmap,
     .ReadData = &S::ReadBitmap,
     .HTML = &H::Bitmap,
     .ImageIdx = CellBitmapHandle,
     .Owns = koObjectIfCreated},
    {.Type = ctIcon,
     .Draw = &D::Icon,
     .RecordBrush = true,
     .Place = &P::Icon,
     .Measure = &M::Icon,
     .PrintSize = &M::PrintIcon,
     .WriteData = &S::WriteIcon,
     .ReadData = &S::ReadIcon,
     .ImageIdx = CellIconHandle,
     .Owns = koIconIfCreated,
     .BalloonCarrier = true},
    {.Type = ctNone, .RecordBrush = true},
    {.Type = ctImageList,
     .Draw = &D::ImageList,
     .RecordBrush = true,
     .Place = &P::ImageList,
     .Measure = &M::ImageList,
     .PrintSize = &M::PrintImageList,
     .HTML = &H::ImageList,
     .ImageIdx = CellImageListIndex},
    {.Type = ctCheckBox,
     .Draw = &D::CheckBox,
     .FollowsTextVAlign = true,
     .ControlCell = true,
     .RecordBrush = true,
     .Place = &P::CheckBox,
     .Measure = &M::CheckBox,
     .PrintSize = &M::PrintAsMeasured,
     .Hit = khCheckBox,
     .Check = &BooleanCheck,
     .BalloonCarrier = true},
    {.Type = ctDataCheckBox,
     .Draw = &D::DataCheckBox,
     .FollowsTextVAlign = true,
     .ControlCell = true,
     .Place = &P::DataCheckBox,
     .Measure = &M::CheckBox,
     .PrintSize = &M::PrintAsMeasured,
     .Hit = khCheckBox,
     .Check = &DataCheck,
     .DataCheckBox = true,
     .BalloonCarrier = true},
    {.Type = ctRotated, .Draw = &D::Rotated, .Place = &P::HidesText},
    {.Type = ctDataImage,
     .Draw = &D::DataImage,
     .Place = &P::DataImage,
     .Measure = &M::ImageList,
     .PrintSize = &M::PrintImageList,
     .HTML = &H::DataImage},
    {.Type = ctNode,
     .Draw = &D::Node,
     .FillsCell = true,
     .NoCommentMarker = true,
     .Place = &P::Node,
     .PrintSize = &M::PrintSmallSquare,
     .HTML = &H::Node},
    {.Type = ctRadio,
     .Draw = &D::RadioGroup,
     .ControlCell = true,
     .Place = &P::HidesText,
     .Measure = &M::Radio,
     .PrintSize = &M::PrintRadio,
     .WriteData = &S::WriteRadio,
     .ReadData = &S::ReadRadio,
     .Owns = koObjectIfCreated},
    {.Type = ctEmpty, .RecordBrush = true},
    {.Type = ctImages,
     .Draw = &D::Images,
     .RecordBrush = true,
     .Place = &P::Images,
     .Measure = &M::Images,
     .PrintSize = &M::PrintAsMeasured,
     .WriteData = &S::WriteImages,
     .ReadData = &S::ReadImages,
     .HTML = &H::Images,
     .Owns = koObject},
    {.Type = ctPicture,
     .Draw = &D::Picture,
     .Place = &P::Picture,
     .Measure = &M::Picture,
     .PrintSize = &M::PrintPicture,
     .WriteData = &S::WritePicture,
     .ReadData = &S::ReadPicture,
     .HTML = &H::Picture,
     .Owns = koObjectIfCreated},
    {.Type = ctFilePicture,
     .Draw = &D::FilePicture,
     .Place = &P::Picture,
     .Measure = &M::Picture,
     .PrintSize = &M::PrintPicture,
     .WriteData = &S::WriteFilePicture,
     .ReadData = &S::ReadFilePicture,
     .Owns = koObjectIfCreated},
    {.Type = ctValue},
    {.Type = ctProgress,
     .Draw = &D::Progress,
     .FillsCell = true,
     .Place = &P::HidesText,
     .PrintSize = &M::PrintProgress},
    {.Type = ctComment, .RecordBrush = true},
    {.Type = ctButton,
     .Draw = &D::Button,
     .ControlCell = true,
     .Place = &P::Button,
     .Measure = &M::Button,
     .PrintSize = &M::PrintButton,
     .Hit = khButton},
    {.Type = ctBitButton,
     .Draw = &D::Button,
     .ControlCell = true,
     .Place = &P::Button,
     .Measure = &M::Button,
     .PrintSize = &M::PrintButton,
     .Hit = khButton,
     .WriteData = &S::WriteBitmap,
     .ReadData = &S::ReadBitmap,
     .Owns = koObjectIfCreated},
    {.Type = ctVirtCheckBox,
     .Draw = &D::DataCheckBox,
     .FollowsTextVAlign = true,
     .Place = &P::DataCheckBox,
     .Measure = &M::CheckBox,
     .PrintSize = &M::PrintAsMeasured,
     .Hit = khCheckBox,
     .Check = &VirtualCheck,
     .DataCheckBox = true},
    {.Type = ctRowCheckBox,
     .Draw = &D::CheckBox,
     .FollowsTextVAlign = true,
     .Place = &P::DataCheckBox,
     .Measure = &M::CheckBox,
     .PrintSize = &M::PrintAsMeasured,
     .Hit = khCheckBox,
     .Check = &RowCheck,
     .DataCheckBox = true},
    {.Type = ctProgressPie,
     .Draw = &D::ProgressPie,
     .Place = &P::ProgressPie,
     .Measure = &M::ProgressPie,
     .PrintSize = &M::PrintSmallSquare},
    {.Type = ctSummary},
    {.Type = ctRangeIndicator, .Draw = &D::RangeIndicator, .FillsCell = true, .Place = &P::HidesText},
    {.Type = ctXPProgress,
     .Draw = &D::XPProgress,
     .FillsCell = true,
     .Place = &P::HidesText,
     .PrintSize = &M::PrintProgress},
    {.Type = ctInterface,
     .Draw = &D::Interface,
     .Place = &P::Interface,
     .Measure = &M::Interface,
     .PrintSize = &M::PrintInterface,
     .HTML = &H::Interface},
    {.Type = ctScrollbar},
    {.Type = ctRadioButton,
     .Draw = &D::RadioButton,
     .FollowsTextVAlign = true,
     .ControlCell = true,
     .RecordBrush = true,
     .Place = &P::RadioButton,
     .Measure = &M::RadioButton,
     .PrintSize = &M::PrintRadioButton,
     .Hit = khRadioButton,
     .BalloonCarrier = true},
    {.Type = ctBalloon, .Owns = koObject},
    {.Type = ctShape, .Draw = &D::Shape, .Place = &P::Shape, .Measure = &M::Shape, .PrintSize = &M::PrintShape},
    {.Type = ctRating, .Draw = &D::Rating, .Place = &P::Rating, .Measure = &M::Rating},
    {.Type = ctTriStateCheckBox,
     .Draw = &D::TriStateCheckBox,
     .FollowsTextVAlign = true,
     .Place = &P::CheckBox,
     .Measure = &M::CheckBox,
     .PrintSize = &M::PrintAsMeasured,
     .Hit = khCheckBox,
     .Check = &TriStateCheck},
    {.Type = ctExpand, .Draw = &D::Button},
    {.Type = ctDataPicture,
     .Draw = &D::DataPicture,
     .Place = &P::DataPicture,
     .Measure = &M::DataPicture,
     .PrintSize = &M::PrintPicture},
    {.Type = ctVirtButton,
     .Draw = &D::Button,
     .ControlCell = true,
     .Place = &P::Button,
     .Measure = &M::Button,
     .PrintSize = &M::PrintButton,
     .Hit = khButton},
}};

// A row out of place would give a kind another kind's behaviour.
constexpr bool InEnumOrder()
{
  // The row's position is compared with the kind it names. If the rows of ctIcon and ctNone
  // changed places, position 1 would hold the value 2 and the result would be false.
  for (size_t I = 0; I < Kinds.size(); ++I)
    if (Kinds[I].Type != I)
      return false;
  return true;
}
// The check costs nothing at run time, as a wrong order stops the build. It finds a forgotten row
// too: the array then fills up at its end with default rows, whose Type is ctNone, and that value
// matches position 2 alone.
static_assert(InEnumOrder(), "the cell kinds' rows must follow TCellType");

} // namespace cellkinds

using cellkinds::Kinds;

// Indexing by the kind's value works only because the rows stand in enumeration order. The value
// 34 gets the last row, while 35 fails the range test and gets the row of ctNone, which has no
// handlers. Callers must test a handler column for nullptr before calling through it, for that row
// and for real kinds with empty columns. The reference is to the constant table, so it stays
// valid.
const TCellKind& CellKindOf(TCellType T) { return size_t(T) < Kinds.size() ? Kinds[T] : Kinds[ctNone]; }

// The answer is a set of kinds with one bit for each. khButton gives ctButton, ctBitButton and
// ctVirtButton, but not ctExpand, which is drawn as a button yet leaves its Hit column empty.
// khRadioButton gives ctRadioButton alone, without ctRadio. Asking for khNone does not give an
// empty set but the kinds without a hit of their own, such as ctBitmap.
TCellTypes CellKindsThatHit(TCellHit Hit)
{
  // The sets are worked out once, by the compiler, so a call is only a lookup. Everything used
  // inside the lambda must therefore remain usable in constant expressions.
  static constexpr auto Sets = [] {
    // There is one set for each hit value from khNone to khButton, and the braces start them all
    // empty, as the loop only adds bits. A hit value added after khButton needs a larger array; a
    // row using it before then would index past the end, which the compiler rejects here.
    std::array<TCellTypes, size_t(khButton) + 1> S{};
    // A row has a single Hit, so each kind lands in exactly one set and no two sets overlap.
    // ctRowCheckBox, for example, adds its bit to Sets[khCheckBox] only.
    for (const TCellKind& K : Kinds)
      S[K.Hit] |= CellTypeBit(K.Type);
    return S;
  }();
  // A value past khButton, such as 4, gets the empty set instead of a read beyond the array.
  return Hit < Sets.size() ? Sets[Hit] : 0;
}

// Column is a pointer to a Boolean member and must not be null. With &TCellKind::BalloonCarrier
// the result holds ctIcon, ctCheckBox, ctDataCheckBox and ctRadioButton; with
// &TCellKind::NoCommentMarker it holds ctNode alone. Columns of other types, such as Check or Hit,
// cannot be asked for this way.
TCellTypes CellKindsWith(bool TCellKind::*Column)
{
  TCellTypes Set = 0;
  // Unlike the hit sets, this one is built anew on each call, by a pass over all 35 rows, because
  // the column is known only from the argument. The table is constant, so the same column gives
  // the same set again and a caller may keep it.
  for (const TCellKind& K : Kinds)
    if (K.*Column)
      Set |= CellTypeBit(K.Type);
  return Set;
}
