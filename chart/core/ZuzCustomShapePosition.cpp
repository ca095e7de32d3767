/*
 * Publishes two chart text box classes and implements moving and copying a position the user has
 * fixed. Setting the left or top edge first switches the custom position flag on, then shifts the
 * box with its size kept. The same flag decides whether Left and Top are stored, so a box still
 * laid out by the chart writes neither.
 */
#include "chart/core/ZuzCustomShapePosition.h"

#include "platform/CanvasTypeInfo.h"
#include "platform/Published.h"

namespace {
// Has to stand above the registrations: objects at namespace scope in one file are initialised
// from top to bottom, and TextShapeClass uses this one.
const TEnumInfo VertTextAlignInfo("TVertTextAlign", {"vtaCenter", "vtaTop", "vtaBottom"});

using ZuzCustomShapePosition = TZuzCustomShapePosition;
[[maybe_unused]] const TClassInfo& PositionClass = PublishClass<ZuzCustomShapePosition>(
    "TZuzCustomShapePosition", "TCustomTextShape",
    {
        PropBool("CustomPosition", &ZuzCustomShapePosition::CustomPosition, &ZuzCustomShapePosition::SetCustomPosition)
            .Stored(&ZuzCustomShapePosition::IsCustomPositionStored),
        PropInt("Left", &ZuzCustomShapePosition::GetLeft, &ZuzCustomShapePosition::SetLeft)
            .Stored(&ZuzCustomShapePosition::IsPositionStored),
        PropInt("Top", &ZuzCustomShapePosition::GetTop, &ZuzCustomShapePosition::SetTop)
            .Stored(&ZuzCustomShapePosition::IsPositionStored),
    });

using TextShape = TTextShape;
[[maybe_unused]] const TClassInfo& TextShapeClass = PublishClass<TextShape>(
    "TTextShape", "TZuzCustomShapePosition",
    {
        PropEnum("Alignment", &TextShape::Alignment, &TextShape::SetAlignment, AlignmentInfo, taLeftJustify),
        PropBool("AutoSize", &TextShape::AutoSize, &TextShape::SetAutoSize, true),
        PropBool("ClipText", &TextShape::ClipText, &TextShape::SetClipText, true),
        PropInt("Cursor", &TextShape::Cursor, &TextShape::SetCursor, 0),
        // Read from older files only: the brush carries the gradient now.
        PropObj("Gradient", &TextShape::Gradient, &TextShape::SetGradient).Stored(false),
        PropStr("Text", &TextShape::Text, &TextShape::SetText),
        PropEnum("VertTextAlign", &TextShape::VertTextAlign, &TextShape::SetVertTextAlign, VertTextAlignInfo,
                 TVertTextAlign::vtaCenter),
    });
} // namespace

TZuzCustomShapePosition::TZuzCustomShapePosition(TCustomZuzPanel* AOwner) : TCustomTextShape(AOwner) {}

String TZuzCustomShapePosition::ClassName() const { return QStringLiteral("TZuzCustomShapePosition"); }

void TZuzCustomShapePosition::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TZuzCustomShapePosition*>(Source)) {
    // Copied straight into the field, without the Change call that SetCustomPosition makes.
    FCustomPosition = S->FCustomPosition;
    if (FCustomPosition) {
      // Only the place is taken from the source; this box keeps its own size. Right goes first
      // because Width() still needs the old Left: a box from 10 to 60 given a source Left of 100
      // gets Right 150, then Left 100.
      ShapeBounds.Right = S->ShapeBounds.Left + ShapeBounds.Width();
      ShapeBounds.Left = S->ShapeBounds.Left;
      ShapeBounds.Bottom = S->ShapeBounds.Top + ShapeBounds.Height();
      ShapeBounds.Top = S->ShapeBounds.Top;
    }
  }
  TCustomTextShape::Assign(Source);
}

void TZuzCustomShapePosition::SetCustomPosition(bool Value) { Change(FCustomPosition, Value); }

void TZuzCustomShapePosition::SetLeft(int32_t Value)
{
  SetCustomPosition(true);
  // Taken before Left moves, since the width depends on it. With Left 10, Right 60 and Value 25, W
  // is 50 and Right ends at 75.
  const int32_t W = ShapeBounds.Width();
  if (FParent)
    FParent->SetIntegerProperty(ShapeBounds.Left, Value);
  else
    ShapeBounds.Left = Value;
  ShapeBounds.Right = ShapeBounds.Left + W;
}

void TZuzCustomShapePosition::SetTop(int32_t Value)
{
  SetCustomPosition(true);
  const int32_t H = ShapeBounds.Height();
  if (FParent)
    FParent->SetIntegerProperty(ShapeBounds.Top, Value);
  else
    ShapeBounds.Top = Value;
  ShapeBounds.Bottom = ShapeBounds.Top + H;
}

TTextShape::TTextShape(TCustomZuzPanel* AOwner) : TZuzCustomShapePosition(AOwner) {}

String TTextShape::ClassName() const { return QStringLiteral("TTextShape"); }
