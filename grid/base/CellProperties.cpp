/*
 * Publishes the properties of a cell's record and implements the members that do more than store a
 * value. The setters for the brush colours, vertical alignment and word wrap store first and then
 * have the owner grid repaint the cell at the record's own column and row. Assign and SetDefaults
 * write the fields directly, so filling a record asks for no repaint. CopyWholeCellProperties
 * builds on Assign and adds the gradient attributes through their setters.
 */
#include "grid/base/CellProperties.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/RurTypeInfo.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Published.h"

namespace {

// The order is the grid cell stream's (binary grid files and clipboard).
using P = TCellProperties;
// The owner column and row are published but marked as not stored, so a record's position does not
// travel with its attributes. CellSpanY is read through its getter, which gives 0 for a collapsed
// merge whatever span is stored.
[[maybe_unused]] const TClassInfo& CellPropertiesClass = PublishClass<P>(
    "TCellProperties", "TPersistent",
    {
        PropInt("OwnerCol", &P::OwnerCol, &P::SetOwnerCol).Stored(false),
        PropInt("OwnerRow", &P::OwnerRow, &P::SetOwnerRow).Stored(false),
        PropBool("IsBaseCell", &P::IsBaseCell, &P::SetIsBaseCell),
        PropInt("CellSpanX", &P::CellSpanX, &P::SetCellSpanX),
        PropInt("CellSpanY", &P::CellSpanY, &P::SetCellSpanY),
        PropEnum("Alignment", &P::Alignment, &P::SetAlignment, AlignmentInfo),
        PropColor("BorderColor", &P::BorderColor, &P::SetBorderColor),
        PropInt("BorderWidth", &P::BorderWidth, &P::SetBorderWidth),
        PropColor("BrushColor", &P::BrushColor, &P::SetBrushColor),
        PropColor("BrushColorTo", &P::BrushColorTo, &P::SetBrushColorTo),
        PropEnum("BrushStyle", &P::BrushStyle, &P::SetBrushStyle, BrushStyleInfo),
        PropInt("CellObject", &P::CellObject, &P::SetCellObject),
        PropColor("FontColor", &P::FontColor, &P::SetFontColor),
        PropStr("FontName", &P::FontName, &P::SetFontName),
        PropInt("FontSize", &P::FontSize, &P::SetFontSize),
        PropSet("FontStyle", &P::FontStyle, &P::SetFontStyle, FontStyleInfo),
        PropEnum("Editor", &P::Editor, &P::SetEditor, EditorTypeInfo),
        PropEnum("GradientDirection", &P::GradientDirection, &P::SetGradientDirection, CellGradientDirectionInfo),
        PropBool("ReadOnly", &P::ReadOnly, &P::SetReadOnly),
        PropEnum("VAlignment", &P::VAlignment, &P::SetVAlignment, VAlignmentInfo),
        PropBool("WordWrap", &P::WordWrap, &P::SetWordWrap),
        PropInt("NodeLevel", &P::NodeLevel, &P::SetNodeLevel),
        PropObj("Control", &P::Control, &P::SetControl),
    });

} // namespace

TCellProperties::TCellProperties(TBaseGrid* AOwner, int32_t ACol, int32_t ARow)
    : FOwnerGrid(AOwner), FOwnerCol(ACol), FOwnerRow(ARow)
{
  // Without a grid the record keeps the field default for word wrap, and Repaint does nothing.
  if (FOwnerGrid) {
    FWordWrap = FOwnerGrid->DefaultWordWrap();
    FOwnerGrid->FHasCellProps = true;
  }
}

TCellProperties::~TCellProperties() = default;

String TCellProperties::ClassName() const { return QStringLiteral("TCellProperties"); }

void TCellProperties::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TCellProperties*>(Source);
  if (!S)
    return;
  FIsBaseCell = S->FIsBaseCell;
  FCellSpanX = S->FCellSpanX;
  // Read through the getter, unlike the fields around it: a collapsed source with a stored span of
  // 3 gives 0 here.
  FCellSpanY = S->CellSpanY();
  // The position comes along but the owner grid stays, so a later Repaint goes to this record's
  // grid at the source's cell until SetOwnerCol and SetOwnerRow are called.
  FOwnerRow = S->FOwnerRow;
  FOwnerCol = S->FOwnerCol;
  FObject = S->FObject;
  FAlignment = S->FAlignment;
  FBorderColor = S->FBorderColor;
  FBorderWidth = S->FBorderWidth;
  FBrushColor = S->FBrushColor;
  FBrushStyle = S->FBrushStyle;
  FFontColor = S->FFontColor;
  FFontStyle = S->FFontStyle;
  FFontName = S->FFontName;
  FFontHeight = S->FFontHeight;
  FReadOnly = S->FReadOnly;
  FEditor = S->FEditor;
  FVAlignment = S->FVAlignment;
  FWordWrap = S->FWordWrap;
  FNodeLevel = S->FNodeLevel;
  FControl = S->FControl;
  FMergeCollaps = S->FMergeCollaps;
}

void TCellProperties::SetDefaults(TAlignment HAlign, TVAlignment VAlign, bool AWordWrap, const TFont& AFont,
                                  TColor ABrushColor, TColor ABrushColorTo, TCellGradientDirection Direction)
{
  FCalcType = acNONE;
  FAlignment = HAlign;
  FVAlignment = VAlign;
  FWordWrap = AWordWrap;
  FFontName = AFont.Name();
  // The height goes in unconverted, in the same units that FontSize returns.
  FFontHeight = AFont.Height();
  FFontStyle = AFont.Style();
  FFontColor = AFont.Color();
  FBrushColor = ABrushColor;
  FBrushColorTo = ABrushColorTo;
  FGradientDirection = Direction;
}

void TCellProperties::Repaint()
{
  if (FOwnerGrid)
    FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::SetBrushColor(TColor Value)
{
  FBrushColor = Value;
  Repaint();
}

void TCellProperties::SetBrushColorTo(TColor Value)
{
  FBrushColorTo = Value;
  Repaint();
}

void TCellProperties::SetVAlignment(TVAlignment Value)
{
  FVAlignment = Value;
  Repaint();
}

void TCellProperties::SetWordWrap(bool Value)
{
  FWordWrap = Value;
  Repaint();
}

void CopyWholeCellProperties(TCellProperties& To, TCellProperties& From)
{
  To.Assign(&From);
  // This setter repaints, at the owner cell that Assign has just taken from From; the gradient
  // direction is stored after that without a repaint of its own.
  To.SetBrushColorTo(From.BrushColorTo());
  To.SetGradientDirection(From.GradientDirection());
}
