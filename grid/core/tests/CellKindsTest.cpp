// The table of cell kinds: every kind has its row, in its place, and each
// row has the parts its kind is described with (the kinds' table of the
// cell graphic record, the painting and sizing rules, the binary stream's
// data records and what the record frees).
#include "grid/core/CellKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr int KindCount = int(ctVirtButton) + 1;

using TKinds = std::set<TCellType>;

// What the descriptions say each kind has.
struct TExpected {
  const char* What;
  TKinds Kinds;
  bool (*Has)(const TCellKind& K);
};

const TKinds CheckBoxes{ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox};
const TKinds Buttons{ctButton, ctBitButton, ctVirtButton};
const TKinds DataRecords{ctBitmap, ctBitButton, ctIcon, ctRadio, ctImages, ctPicture, ctFilePicture};
// The kinds the painting, the cell colours and HasDataCheckBox used to
// list for themselves, as they listed them: the table must answer the same.
const TKinds ControlKinds{ctCheckBox, ctDataCheckBox, ctRadio, ctButton, ctBitButton, ctRadioButton, ctVirtButton};
const TKinds RecordBrushKinds{ctIcon, ctNone, ctImageList, ctCheckBox, ctEmpty, ctImages, ctComment, ctRadioButton};
const TKinds DataCheckBoxKinds{ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox};

TEST(CellKinds, EveryKindHasItsOwnRowWithWhatItsDescriptionNeeds)
{
  const TExpected Table[] = {
      // The painting rules name a drawing for these.
      {"a drawer",
       {ctBitmap,         ctIcon,        ctImageList,        ctDataImage,   ctCheckBox, ctDataCheckBox,
        ctVirtCheckBox,   ctRowCheckBox, ctTriStateCheckBox, ctRadioButton, ctRotated,  ctNode,
        ctRadio,          ctImages,      ctPicture,          ctFilePicture, ctProgress, ctProgressPie,
        ctRangeIndicator, ctXPProgress,  ctButton,           ctBitButton,   ctExpand,   ctVirtButton,
        ctInterface,      ctShape,       ctRating,           ctDataPicture},
       [](const TCellKind& K) { return K.Draw != nullptr; }},
      // Filled from the whole cell, not the room inside the text inset.
      {"the whole cell",
       {ctNode, ctProgress, ctRangeIndicator, ctXPProgress},
       [](const TCellKind& K) { return K.FillsCell; }},
      {"the text's vertical alignment",
       {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox, ctRadioButton},
       [](const TCellKind& K) { return K.FollowsTextVAlign; }},
      {"no comment marker", {ctNode}, [](const TCellKind& K) { return K.NoCommentMarker; }},
      {"check handling", CheckBoxes,
       [](const TCellKind& K) {
         const TCellCheck* C = K.Check;
         return C && C->GetState && C->GetChecked && C->SetChecked && C->Toggle && C->WasChecked && C->Flip;
       }},
      {"a check box to click", CheckBoxes, [](const TCellKind& K) { return K.Hit == khCheckBox; }},
      {"a button to click", Buttons, [](const TCellKind& K) { return K.Hit == khButton; }},
      {"a radio button to click", {ctRadioButton}, [](const TCellKind& K) { return K.Hit == khRadioButton; }},
      {"a data record written", DataRecords, [](const TCellKind& K) { return K.WriteData != nullptr; }},
      {"a data record read", DataRecords, [](const TCellKind& K) { return K.ReadData != nullptr; }},
      {"its created object freed",
       {ctBitmap, ctRadio, ctPicture, ctFilePicture, ctBitButton},
       [](const TCellKind& K) { return K.Owns == koObjectIfCreated; }},
      {"its created icon freed", {ctIcon}, [](const TCellKind& K) { return K.Owns == koIconIfCreated; }},
      {"its object always freed", {ctImages, ctBalloon}, [](const TCellKind& K) { return K.Owns == koObject; }},
      {"a balloon",
       {ctIcon, ctCheckBox, ctDataCheckBox, ctRadioButton},
       [](const TCellKind& K) { return K.BalloonCarrier; }},
      {"an image index", {ctImageList, ctBitmap, ctIcon}, [](const TCellKind& K) { return K.ImageIdx != nullptr; }},
      // Controls painted over a background that keeps the grid's colours.
      {"a control over the grid's colours", ControlKinds, [](const TCellKind& K) { return K.ControlCell; }},
      {"the record's brush as background", RecordBrushKinds, [](const TCellKind& K) { return K.RecordBrush; }},
      {"a check box showing a text", DataCheckBoxKinds, [](const TCellKind& K) { return K.DataCheckBox; }},
  };
  for (int I = 0; I < KindCount; ++I) {
    const auto T = static_cast<TCellType>(I);
    const TCellKind& K = CellKindOf(T);
    ASSERT_EQ(K.Type, T) << "the row of kind " << I;
    for (const TExpected& E : Table)
      EXPECT_EQ(E.Has(K), E.Kinds.count(T) == 1) << "kind " << I << ": " << E.What;
  }
}

// A kind named by the sizing rules has a size or hides the text; one
// listed with the sizes on paper has a size there.
TEST(CellKinds, TheSizedKindsHaveTheirSizes)
{
  const TKinds Placed{ctBitmap,         ctIcon,         ctImageList,   ctDataImage, ctCheckBox,    ctTriStateCheckBox,
                      ctDataCheckBox,   ctVirtCheckBox, ctRowCheckBox, ctRotated,   ctRadio,       ctProgress,
                      ctRangeIndicator, ctXPProgress,   ctImages,      ctPicture,   ctFilePicture, ctButton,
                      ctBitButton,      ctVirtButton,   ctProgressPie, ctInterface, ctRadioButton, ctShape,
                      ctRating,         ctDataPicture};
  for (const TCellType T : Placed)
    EXPECT_NE(CellKindOf(T).Place, nullptr) << "kind " << int(T);
  for (const TCellType T : {ctEmpty, ctValue, ctComment, ctSummary, ctBalloon})
    EXPECT_EQ(CellKindOf(T).Place, nullptr) << "kind " << int(T);
}

// The set form of a column holds the same kinds as the rows.
TEST(CellKinds, TheKindsWithAColumnAreTheRowsThatHaveIt)
{
  const std::pair<bool TCellKind::*, const TKinds*> Columns[] = {
      {&TCellKind::ControlCell, &ControlKinds},
      {&TCellKind::RecordBrush, &RecordBrushKinds},
      {&TCellKind::DataCheckBox, &DataCheckBoxKinds},
  };
  for (const auto& [Column, Kinds] : Columns) {
    TCellTypes Expected = 0;
    for (const TCellType T : *Kinds)
      Expected |= CellTypeBit(T);
    EXPECT_EQ(CellKindsWith(Column), Expected) << "a column with " << Kinds->size() << " kinds";
  }
}

// A kind number from a damaged stream reads as a kind with nothing to do.
TEST(CellKinds, AKindOutsideTheEnumerationIsTheEmptyKind)
{
  for (const int Bad : {KindCount, 200, 255}) {
    const TCellKind& K = CellKindOf(static_cast<TCellType>(Bad));
    EXPECT_EQ(K.Type, ctNone);
    EXPECT_EQ(K.Draw, nullptr);
    EXPECT_EQ(K.Check, nullptr);
    EXPECT_EQ(K.ReadData, nullptr);
    EXPECT_EQ(K.Owns, koNothing);
  }
  EXPECT_EQ(CellKindsThatHit(static_cast<TCellHit>(9)), 0u);
}

} // namespace
