/*
 * Fills, copies, measures and frees the record that describes a cell's graphic. Each maker method
 * sets the cell type and then reuses general slots for that kind, so a slot can be read only
 * together with the type. For example, the angle slot holds a stretch mode for pictures and
 * degrees for rotated text. GetPictureSize reads back what the picture makers stored. The
 * destructor looks up the final type in the cell kind table to decide which slot to delete, so
 * type, created flag and slots have to agree by then.
 */
#include "grid/core/CellGraphic.h"

#include "grid/core/CellKinds.h"

#include "grid/base/FilePicture.h"
#include "grid/base/IntList.h"
#include "platform/Bitmap.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {

// The names follow the declaration order of TCellType, whose ordinals are stored in grid files. A
// new kind has to take the same position in both lists.
const TEnumInfo CellTypeInfo("TCellType", {"ctBitmap",      "ctIcon",         "ctNone",      "ctImageList",
                                           "ctCheckBox",    "ctDataCheckBox", "ctRotated",   "ctDataImage",
                                           "ctNode",        "ctRadio",        "ctEmpty",     "ctImages",
                                           "ctPicture",     "ctFilePicture",  "ctValue",     "ctProgress",
                                           "ctComment",     "ctButton",       "ctBitButton", "ctVirtCheckBox",
                                           "ctRowCheckBox", "ctProgressPie",  "ctSummary",   "ctRangeIndicator",
                                           "ctXPProgress",  "ctInterface",    "ctScrollbar", "ctRadioButton",
                                           "ctBalloon",     "ctShape",        "ctRating",    "ctTriStateCheckBox",
                                           "ctExpand",      "ctDataPicture",  "ctVirtButton"});
const TEnumInfo CellHAlignInfo("TCellHAlign",
                               {"haLeft", "haRight", "haCenter", "haBeforeText", "haAfterText", "haFull"});
const TEnumInfo CellVAlignInfo("TCellVAlign",
                               {"vaTop", "vaBottom", "vaCenter", "vaUnderText", "vaAboveText", "vaFull"});
const TEnumInfo CheckBoxStateInfo("TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"});

using BaseCellGraphic = TBaseCellGraphic;
// The constant is there for its initialiser, which does the registration at start-up; hence
// maybe_unused. The object and icon slots, their colours and the variant are not published.
[[maybe_unused]] const TClassInfo& BaseCellGraphicClass = PublishClass<BaseCellGraphic>(
    "TBaseCellGraphic", "TPersistent",
    {
        PropEnum("CellType", &BaseCellGraphic::CellType, &BaseCellGraphic::SetCellType, CellTypeInfo),
        PropEnum("CellVAlign", &BaseCellGraphic::CellVAlign, &BaseCellGraphic::SetCellVAlign, CellVAlignInfo),
        PropEnum("CellHAlign", &BaseCellGraphic::CellHAlign, &BaseCellGraphic::SetCellHAlign, CellHAlignInfo),
        PropInt("CellIndex", &BaseCellGraphic::CellIndex, &BaseCellGraphic::SetCellIndex),
        PropBool("CellTransparent", &BaseCellGraphic::CellTransparent, &BaseCellGraphic::SetCellTransparent),
        PropBool("CellCreated", &BaseCellGraphic::CellCreated, &BaseCellGraphic::SetCellCreated),
        PropBool("CellBoolean", &BaseCellGraphic::CellBoolean, &BaseCellGraphic::SetCellBoolean),
        PropEnum("CellCheckBoxState", &BaseCellGraphic::CellCheckBoxState, &BaseCellGraphic::SetCellCheckBoxState,
                 CheckBoxStateInfo),
        PropInt("CellAngle", &BaseCellGraphic::CellAngle, &BaseCellGraphic::SetCellAngle),
        PropFloat("CellValue", &BaseCellGraphic::CellValue, &BaseCellGraphic::SetCellValue, 0),
        PropInt("CellErrFrom", &BaseCellGraphic::CellErrFrom, &BaseCellGraphic::SetCellErrFrom),
        PropInt("CellErrLen", &BaseCellGraphic::CellErrLen, &BaseCellGraphic::SetCellErrLen),
        PropStr("CellText", &BaseCellGraphic::CellText, &BaseCellGraphic::SetCellText),
    });

using CellGraphic = TCellGraphic;
[[maybe_unused]] const TClassInfo& CellGraphicClass =
    PublishClass<CellGraphic>("TCellGraphic", "TBaseCellGraphic",
                              {
                                  PropStr("CellComment", &CellGraphic::CellComment, &CellGraphic::SetCellComment),
                                  PropColor("CommentColor", &CellGraphic::CommentColor, &CellGraphic::SetCommentColor),
                              });

} // namespace

TBaseCellGraphic::TBaseCellGraphic() = default;

// Ownership depends on the type held now, not on the type under which an object was stored. With
// koObject the object slot is deleted whatever the created flag says; the two IfCreated modes need
// the flag as well.
TBaseCellGraphic::~TBaseCellGraphic()
{
  const TCellKind& Kind = CellKindOf(FCellType);
  if ((Kind.Owns == koObjectIfCreated && FCellCreated) || Kind.Owns == koObject)
    delete FCellBitmap;
  else if (Kind.Owns == koIconIfCreated && FCellCreated)
    delete FCellIcon;
  // A balloon attached to a carrier is a list the record made.
  if (Kind.BalloonCarrier && FCellAngle == 1)
    delete FCellBitmap;
}

String TBaseCellGraphic::ClassName() const { return QStringLiteral("TBaseCellGraphic"); }

void TBaseCellGraphic::Assign(TPersistent* Source)
{
  // A null Source fails the cast too and leaves the record unchanged.
  const auto* S = dynamic_cast<const TBaseCellGraphic*>(Source);
  if (!S)
    return;
  FCellType = S->FCellType;
  FCellVAlign = S->FCellVAlign;
  FCellHAlign = S->FCellHAlign;
  FCellIndex = S->FCellIndex;
  FCellTransparent = S->FCellTransparent;
  FCellValue = S->FCellValue;
  FCellAngle = S->FCellAngle;
  FCellBoolean = S->FCellBoolean;
  FCellErrFrom = S->FCellErrFrom;
  FCellErrLen = S->FCellErrLen;
  FCellText = S->FCellText;
  FCellCreated = S->FCellCreated;
}

// Only the pointer is replaced and nothing is freed, so whoever replaces an object the record
// owned has to deal with the old one first. The same holds for the three setters that follow.
void TBaseCellGraphic::SetCellBitmap(TObject* Value)
{
  FCellBitmap = Value;
  FCellBitmapColor = 0;
}

void TBaseCellGraphic::SetCellBitmapColor(TColor Value)
{
  FCellBitmap = nullptr;
  FCellBitmapColor = Value;
}

void TBaseCellGraphic::SetCellIcon(TObject* Value)
{
  FCellIcon = Value;
  FCellIconColor = 0;
}

void TBaseCellGraphic::SetCellIconColor(TColor Value)
{
  FCellIcon = nullptr;
  FCellIconColor = Value;
}

// The type is checked first because other kinds keep different objects in the same slot. The cast
// also gives nullptr when the slot is empty.
TIntList* TBaseCellGraphic::Images() const
{
  return FCellType == ctImages ? dynamic_cast<TIntList*>(FCellBitmap) : nullptr;
}

// Takes the natural size first, then subtracts the padding from the available area, then applies
// the stretch mode. A picture kind whose slot is empty or holds another class starts from 0 x 0,
// and AGraphic is not used in its place.
TPoint TBaseCellGraphic::GetPictureSize(int32_t AWidth, int32_t AHeight, bool, const TGraphic* AGraphic) const
{
  int32_t W = 0, H = 0;
  if (FCellType == ctPicture) {
    if (const auto* P = dynamic_cast<const TPicture*>(FCellBitmap)) {
      W = P->Width();
      H = P->Height();
    }
  } else if (FCellType == ctFilePicture) {
    if (const auto* P = dynamic_cast<const TFilePicture*>(FCellBitmap)) {
      W = P->Width();
      H = P->Height();
    }
  } else if (AGraphic) {
    W = AGraphic->Width();
    H = AGraphic->Height();
  }
  // The padding comes off once per dimension, not once per side: a width of 100 with padding 4
  // leaves 96.
  AWidth -= FCellIndex;
  AHeight -= FCellIndex;
  // Fitting by the smaller ratio keeps the shape.
  auto Aspect = [&](bool Limit) {
    double RX = W <= 0 ? 1 : double(AWidth) / W, RY = H <= 0 ? 1 : double(AHeight) / H;
    if (Limit) {
      RX = std::min(RX, 1.0);
      RY = std::min(RY, 1.0);
    }
    if (RX < RY) {
      W = AWidth;
      H = RoundInt32(H * RX);
    } else {
      H = AHeight;
      W = RoundInt32(W * RY);
    }
  };
  // An exact fit does not count as too big, so the shrink modes leave it alone.
  const bool TooBig = W > AWidth || H > AHeight;
  switch (FCellAngle) {
  case Stretch:
    W = AWidth;
    H = AHeight;
    break;
  case StretchWithAspectRatio:
    // May enlarge: 50 x 20 in 100 x 100 has ratios 2 and 5 and becomes 100 x 40.
    Aspect(false);
    break;
  case Shrink:
    if (TooBig) {
      W = AWidth;
      H = AHeight;
    }
    break;
  case ShrinkWithAspectRatio:
    if (TooBig)
      Aspect(true);
    break;
  // noStretch, and a value outside the enumeration, keep the natural size even if it exceeds the
  // area.
  default:
    break;
  }
  return TPoint{W, H};
}

// The created flag is left as it was. Code that hands the bitmap over to the record has to set the
// flag itself; otherwise the caller keeps ownership.
void TBaseCellGraphic::SetBitmap(TBitmap* ABitmap, bool Transparent, TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = ctBitmap;
  SetCellBitmap(ABitmap);
  FCellTransparent = Transparent;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetIcon(TObject* AIcon, TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = ctIcon;
  SetCellIcon(AIcon);
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetImageIdx(int32_t Idx, TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = ctImageList;
  FCellIndex = Idx;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetDataImage(int32_t Idx, TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = ctDataImage;
  FCellIndex = Idx;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetDataPicture(TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = ctDataPicture;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetMultiImage(int32_t Col, int32_t Row, int32_t Dir, TCellHAlign HAlign, TCellVAlign VAlign,
                                     const TImageChangeEvent& Notifier)
{
  FCellType = ctImages;
  FCellBoolean = Dir == 0;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
  // The record owns this list. The notifier is attached after construction, so it hears only later
  // changes.
  auto* List = new TIntList(Col, Row);
  List->OnChange = Notifier;
  SetCellBitmap(List);
  FCellCreated = true;
}

void TBaseCellGraphic::SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode, int32_t Padding,
                                  TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = ctPicture;
  SetCellBitmap(APicture);
  FCellTransparent = Transparent;
  // GetPictureSize reads the stretch mode from the angle slot and the padding from the index slot.
  FCellAngle = StretchMode;
  FCellIndex = Padding;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetFilePicture(TFilePicture* APicture, bool Transparent, TStretchMode StretchMode,
                                      int32_t Padding, TCellHAlign HAlign, TCellVAlign VAlign)
{
  // SetPicture fills the shared slots but also sets ctPicture and an empty object slot, so the
  // type and the object must be written after it.
  SetPicture(nullptr, Transparent, StretchMode, Padding, HAlign, VAlign);
  FCellType = ctFilePicture;
  SetCellBitmap(APicture);
}

void TBaseCellGraphic::SetButton(int32_t BW, int32_t BH, const String& Caption, TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = ctButton;
  // A button 80 wide and 24 high gives 24 * 65536 + 80 = 1572944. The mask keeps a width beyond 16
  // bits, or a negative one, from spilling into the height, and the unsigned casts keep the shift
  // well defined.
  FCellIndex = static_cast<int32_t>((static_cast<uint32_t>(BH) << 16) | (static_cast<uint32_t>(BW) & 0xFFFF));
  FCellBoolean = false;
  FCellText = Caption;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetBitButton(int32_t BW, int32_t BH, const String& Caption, TBitmap* Glyph, TCellHAlign HAlign,
                                    TCellVAlign VAlign)
{
  SetButton(BW, BH, Caption, HAlign, VAlign);
  // Has to follow SetButton, which sets ctButton.
  FCellType = ctBitButton;
  SetCellBitmap(Glyph);
}

void TBaseCellGraphic::SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = Data ? ctDataCheckBox : ctCheckBox;
  // Angle 1 marks an attached balloon on a check box. Clearing it keeps a value left by an earlier
  // kind, such as a rotation of 1 degree, from making the destructor delete the object slot.
  FCellAngle = 0;
  FCellBoolean = Value;
  FCellTransparent = Flat;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

// The three-way state has its own field; the Boolean is cleared so that no earlier check value
// remains.
void TBaseCellGraphic::SetCheckBox(TCheckBoxState State, bool Flat, TCellHAlign HAlign, TCellVAlign VAlign)
{
  FCellType = ctTriStateCheckBox;
  FCellCheckBoxState = State;
  FCellBoolean = false;
  FCellTransparent = Flat;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetRadioButton(bool Value, bool Flat, TCellHAlign HAlign, TCellVAlign VAlign,
                                      TRadioButtonGroup Group)
{
  FCellType = ctRadioButton;
  FCellAngle = Group;
  FCellBoolean = Value;
  FCellTransparent = Flat;
  FCellHAlign = HAlign;
  FCellVAlign = VAlign;
}

void TBaseCellGraphic::SetAngle(int16_t AAngle)
{
  // Widened to 32 bits before the loops. -90 becomes 270, 450 becomes 90, and 720 stops at 360
  // because the second loop runs only above 360.
  int32_t A = AAngle;
  while (A < 0)
    A += 360;
  while (A > 360)
    A -= 360;
  FCellType = ctRotated;
  FCellAngle = A;
}

void TBaseCellGraphic::SetInterfacedCell(TObject* AObject)
{
  FCellType = ctInterface;
  SetCellBitmap(AObject);
}

TCellGraphic::TCellGraphic() = default;
TCellGraphic::~TCellGraphic() = default;

String TCellGraphic::ClassName() const { return QStringLiteral("TCellGraphic"); }

// The base call copies the shared fields from either class of record; the second cast then decides
// whether there is a comment to copy.
void TCellGraphic::Assign(TPersistent* Source)
{
  TBaseCellGraphic::Assign(Source);
  if (const auto* S = dynamic_cast<const TCellGraphic*>(Source)) {
    FCellComment = S->FCellComment;
    FCommentColor = S->FCommentColor;
  }
}
