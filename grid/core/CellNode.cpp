/*
 * Keeps a grid's node settings and publishes them as named properties. Most setters here take one
 * path: an equal value returns at once, a new one is stored, and Repaint invalidates the owning
 * grid. The node column differs in that it cannot change while the grid has nodes, and the glyphs
 * differ in that their setters hand the work to the bitmaps. Assign goes through these setters for
 * most settings, so their checks hold there too.
 */
#include "grid/core/CellNode.h"

#include "grid/core/ZurEvoderOzod.h"
#include "platform/Bitmap.h"
#include "platform/Graphics.h"
#include "platform/Published.h"

namespace {

const TEnumInfo NodeTypeInfo("TNodeType", {"cnFlat", "cn3D", "cnGlyph", "cnLeaf", "cnXP"});

using CN = TCellNode;
[[maybe_unused]] const TClassInfo& CellNodeClass =
    PublishClass<CN>("TCellNode", "TPersistent",
                     {
                         PropColor("Color", &CN::Color, &CN::SetColor, 0x00C0C0C0),
                         PropBool("ExpandOne", &CN::ExpandOne, &CN::SetExpandOne, false),
                         PropEnum("NodeType", &CN::NodeType, &CN::SetNodeType, NodeTypeInfo, cnXP),
                         PropColor("NodeColor", &CN::NodeColor, &CN::SetNodeColor, 0x00000000),
                         PropInt("NodeColumn", &CN::NodeColumn, &CN::SetNodeColumn, 0),
                         PropInt("NodeIndent", &CN::NodeIndent, &CN::SetNodeIndent, 12),
                         PropObj("ExpandGlyph", &CN::ExpandGlyph, &CN::SetExpandGlyph),
                         PropObj("ContractGlyph", &CN::ContractGlyph, &CN::SetContractGlyph),
                         PropBool("ShowTree", &CN::ShowTree, &CN::SetShowTree, true),
                         PropBool("ShowTreeFull", &CN::ShowTreeFull, &CN::SetShowTreeFull, true),
                         PropColor("TreeColor", &CN::TreeColor, &CN::SetTreeColor, 0x00808080),
                     });

} // namespace

TCellNode::TCellNode(TZurEvoderOzod* AOwner)
    : FExpandGlyph(std::make_unique<TBitmap>()), FContractGlyph(std::make_unique<TBitmap>()), FOwner(AOwner)
{
}

TCellNode::~TCellNode() = default;

String TCellNode::ClassName() const { return QStringLiteral("TCellNode"); }

// A null Source or one of another class changes nothing and raises no error. The exception of
// SetNodeColumn can pass through here, when the columns differ and this grid has nodes; the
// settings after it are then not copied.
void TCellNode::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TCellNode*>(Source);
  if (!S)
    return;
  FColor = S->FColor;
  FExpandOne = S->FExpandOne;
  FNodeColor = S->FNodeColor;
  SetNodeType(S->FNodeType);
  SetNodeColumn(S->FNodeColumn);
  SetNodeIndent(S->FNodeIndent);
  SetExpandGlyph(S->FExpandGlyph.get());
  SetContractGlyph(S->FContractGlyph.get());
  SetShowTree(S->FShowTree);
  SetShowTreeFull(S->FShowTreeFull);
  SetTreeColor(S->FTreeColor);
}

// A node without an owner is allowed, and its settings then change without any redrawing.
void TCellNode::Repaint()
{
  if (FOwner)
    FOwner->Invalidate();
}

void TCellNode::SetNodeType(TNodeType Value)
{
  if (FNodeType == Value)
    return;
  FNodeType = Value;
  Repaint();
}

// The test for an equal value comes first, so setting the present column again is accepted even
// when the grid has nodes.
void TCellNode::SetNodeColumn(int32_t Value)
{
  if (FNodeColumn == Value)
    return;
  if (FOwner && FOwner->HasNodes())
    throw Exception(QStringLiteral("Cannot change node column when grid has nodes"));
  FNodeColumn = Value;
}

void TCellNode::SetNodeIndent(int32_t Value)
{
  if (FNodeIndent == Value)
    return;
  FNodeIndent = Value;
  Repaint();
}

// The bitmap made in the constructor stays in place and Value's pointer is not stored here.
void TCellNode::SetExpandGlyph(TBitmap* Value) { FExpandGlyph->Assign(Value); }

void TCellNode::SetContractGlyph(TBitmap* Value) { FContractGlyph->Assign(Value); }

void TCellNode::SetShowTree(bool Value)
{
  if (FShowTree == Value)
    return;
  FShowTree = Value;
  Repaint();
}

void TCellNode::SetShowTreeFull(bool Value)
{
  if (FShowTreeFull == Value)
    return;
  FShowTreeFull = Value;
  Repaint();
}

void TCellNode::SetTreeColor(TColor Value)
{
  if (FTreeColor == Value)
    return;
  FTreeColor = Value;
  Repaint();
}
