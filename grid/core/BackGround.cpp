/*
 * Registers the background's properties for publishing and implements its copying and its change
 * notice. Property setters store one value and then call Changed, which passes the object to
 * OnChange. Assign writes the fields directly instead, so a whole copy runs without a notice. The
 * object owns one bitmap from construction to destruction, and other bitmaps are only copied into
 * it.
 */
#include "grid/core/BackGround.h"

#include "platform/Bitmap.h"
#include "platform/Published.h"

namespace {

const TEnumInfo DisplayInfo("TBackGroundDisplay", {"bdTile", "bdFixed", "bdGradientHorz", "bdGradientVert"});
const TEnumInfo CellsInfo("TBackGroundCells", {"bcNormal", "bcFixed", "bcAll"});

using BackGround = TBackGround;
// The last arguments match the field initialisers in the class; change both together.
[[maybe_unused]] const TClassInfo& BackGroundClass = PublishClass<BackGround>(
    "TBackGround", "TPersistent",
    {
        PropInt("Top", &BackGround::Top, &BackGround::SetTop, 0),
        PropInt("Left", &BackGround::Left, &BackGround::SetLeft, 0),
        PropEnum("Display", &BackGround::Display, &BackGround::SetDisplay, DisplayInfo, bdTile),
        PropObj("Bitmap", &BackGround::Bitmap, &BackGround::SetBitmap),
        PropEnum("Cells", &BackGround::Cells, &BackGround::SetCells, CellsInfo, bcNormal),
        PropColor("Color", &BackGround::Color, &BackGround::SetColor, clWindow),
        PropColor("ColorTo", &BackGround::ColorTo, &BackGround::SetColorTo, clBtnFace),
    });

} // namespace

TBackGround::TBackGround() : FBitmap(std::make_unique<TBitmap>()) {}
TBackGround::~TBackGround() = default;
String TBackGround::ClassName() const { return QStringLiteral("TBackGround"); }

void TBackGround::Changed()
{
  if (OnChange)
    OnChange(this);
}

// A source of another class, or null, goes to the base class. OnChange is not copied, so the
// target keeps its own handler.
void TBackGround::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TBackGround*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FTop = S->FTop;
  FLeft = S->FLeft;
  FDisplay = S->FDisplay;
  FBitmap->Assign(S->FBitmap.get());
  FCells = S->FCells;
  FColor = S->FColor;
  FColorTo = S->FColorTo;
}

void TBackGround::SetTop(int32_t Value)
{
  FTop = Value;
  Changed();
}

void TBackGround::SetLeft(int32_t Value)
{
  FLeft = Value;
  Changed();
}

void TBackGround::SetDisplay(TBackGroundDisplay Value)
{
  FDisplay = Value;
  Changed();
}

// Copies into the owned bitmap, so pointers obtained from Bitmap() stay valid.
void TBackGround::SetBitmap(TBitmap* Value)
{
  FBitmap->Assign(Value);
  Changed();
}

void TBackGround::SetCells(TBackGroundCells Value)
{
  FCells = Value;
  Changed();
}

void TBackGround::SetColor(TColor Value)
{
  FColor = Value;
  Changed();
}

void TBackGround::SetColorTo(TColor Value)
{
  FColorTo = Value;
  Changed();
}
