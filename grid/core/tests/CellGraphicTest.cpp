// The cell graphic record on its own: what its setters store, what it
// frees with itself, and what a copy takes.
#include "grid/core/CellGraphic.h"

#include "Tracked.h"

#include "grid/base/IntList.h"

#include <gtest/gtest.h>

#include <memory>

// Checks single records without a grid, first for ownership, then for what the setters store, then
// for copying. One object slot serves several kinds, so the kind, the created flag and sometimes
// the angle together decide whether the destructor frees what is in it. Copying leaves that slot
// behind, which keeps two records from owning one object.
TEST(CellGraphic, FreesWhatItOwnsAndNothingElse)
{
  struct Case {
    const char* What;
    TCellType Type;
    bool Created;
    int32_t Angle;
    bool InIconSlot;
    bool Freed;
  };
  // For bitmaps, radio choices, pictures, glyphs and icons the created flag decides. Image lists
  // and balloons go even with the flag off, and an interface object stays even with it on. Check
  // boxes and radio buttons use the angle instead: 1 means the slot holds a balloon to free, 0
  // means it does not.
  const Case Cases[] = {
      {"bitmap made by the record", ctBitmap, true, 0, false, true},
      {"bitmap handed in", ctBitmap, false, 0, false, false},
      {"radio choices made", ctRadio, true, 0, false, true},
      {"picture handed in", ctPicture, false, 0, false, false},
      {"bit button glyph made", ctBitButton, true, 0, false, true},
      {"icon made", ctIcon, true, 0, true, true},
      {"icon handed in", ctIcon, false, 0, true, false},
      {"image list always", ctImages, false, 0, false, true},
      {"balloon always", ctBalloon, false, 0, false, true},
      {"balloon on a check box", ctCheckBox, false, 1, false, true},
      {"no balloon on a check box", ctCheckBox, false, 0, false, false},
      {"balloon on a radio button", ctRadioButton, false, 1, false, true},
      {"interface object", ctInterface, true, 0, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    bool Freed = false;
    auto* Obj = new TTracked(&Freed);
    {
      // The inner scope destroys the record before Freed is read.
      TCellGraphic G;
      G.SetCellType(C.Type);
      G.SetCellCreated(C.Created);
      G.SetCellAngle(C.Angle);
      if (C.InIconSlot)
        G.SetCellIcon(Obj);
      else
        G.SetCellBitmap(Obj);
    }
    EXPECT_EQ(Freed, C.Freed);
    if (!Freed)
      delete Obj;
  }
}

TEST(CellGraphic, SettersStoreTheirKind)
{
  TCellGraphic G;
  EXPECT_EQ(G.CellType(), ctNone);
  G.SetButton(80, 20, QStringLiteral("Run"), haCenter, vaCenter);
  EXPECT_EQ(G.CellType(), ctButton);
  // Height sits above the low 16 bits and width within them: 20 * 65536 + 80 = 1310800.
  EXPECT_EQ(G.CellIndex(), (20 << 16) | 80);
  EXPECT_EQ(G.CellText().toStdString(), "Run");
  G.SetCheckBox(true, true, false, haLeft, vaTop);
  EXPECT_EQ(G.CellType(), ctDataCheckBox);
  EXPECT_TRUE(G.CellBoolean());
  // This overload takes a state instead of a boolean, and grayed counts as not checked, so the
  // true left by the previous call must be cleared.
  G.SetCheckBox(cbGrayed, true, haLeft, vaTop);
  EXPECT_EQ(G.CellType(), ctTriStateCheckBox);
  EXPECT_EQ(G.CellCheckBoxState(), cbGrayed);
  EXPECT_FALSE(G.CellBoolean());
  G.SetRadioButton(true, false, haLeft, vaTop, rgCol);
  EXPECT_EQ(G.CellAngle(), rgCol);

  int32_t Changes = 0;
  // The handler gets the column and row given here, so one Add yields 3 * 10 + 4 = 34; a second
  // notification would make it 68.
  G.SetMultiImage(3, 4, 0, haLeft, vaTop, [&](TObject*, int32_t C, int32_t R) { Changes += C * 10 + R; });
  ASSERT_NE(G.Images(), nullptr);
  EXPECT_TRUE(G.CellBoolean());
  EXPECT_TRUE(G.CellCreated());
  G.Images()->Add(7);
  EXPECT_EQ(Changes, 34);

  struct Angle {
    int16_t In;
    int32_t Stored;
  };
  // Negative angles wrap upwards, -90 becoming 270. Two positive full turns are stored as 360
  // while -720 becomes 0, so 360 and 0 remain distinct stored values.
  for (const Angle& A : {Angle{-90, 270}, Angle{720, 360}, Angle{360, 360}, Angle{0, 0}, Angle{-720, 0}}) {
    SCOPED_TRACE(A.In);
    TCellGraphic R;
    R.SetAngle(A.In);
    EXPECT_EQ(R.CellType(), ctRotated);
    EXPECT_EQ(R.CellAngle(), A.Stored);
  }
}

TEST(CellGraphic, AssignCopiesTheFieldsNotTheSlots)
{
  bool Freed = false;
  TCellGraphic Source;
  Source.SetBitButton(10, 12, QStringLiteral("Go"), nullptr, haRight, vaBottom);
  // Source owns this object once the created flag is set. Freed is declared before Source and so
  // outlives it, which the write at destruction relies on.
  Source.SetCellBitmap(new TTracked(&Freed));
  Source.SetCellCreated(true);
  Source.SetCellValue(2.5);
  Source.SetCellErrFrom(3);
  Source.SetCellCheckBoxState(cbChecked);
  Source.SetCellComment(QStringLiteral("note"));
  Source.SetCommentColor(clRed);
  Source.SetCellVar(int32_t(4));

  TCellGraphic Copy;
  Copy.Assign(&Source);
  EXPECT_EQ(Copy.CellType(), ctBitButton);
  EXPECT_EQ(Copy.CellHAlign(), haRight);
  EXPECT_EQ(Copy.CellText().toStdString(), "Go");
  EXPECT_DOUBLE_EQ(Copy.CellValue(), 2.5);
  EXPECT_EQ(Copy.CellErrFrom(), 3);
  EXPECT_EQ(Copy.CellBitmap(), nullptr);
  EXPECT_EQ(Copy.CellCheckBoxState(), cbUnchecked);
  // A cell graphic's comment and its colour come along; a base record has
  // no comment, so the one there stays.
  EXPECT_EQ(Copy.CellComment().toStdString(), "note");
  EXPECT_EQ(Copy.CommentColor(), clRed);
  TCellGraphic FromBase;
  FromBase.SetCellComment(QStringLiteral("kept"));
  TBaseCellGraphic Base;
  FromBase.Assign(&Base);
  EXPECT_EQ(FromBase.CellComment().toStdString(), "kept");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Copy.CellVar()));
  // The copy claims it made an object it does not hold; freeing it frees
  // nothing.
  Copy.SetCellCreated(false);

  // A null source changes nothing, so the kind copied earlier remains.
  Copy.Assign(nullptr);
  EXPECT_EQ(Copy.CellType(), ctBitButton);
}
