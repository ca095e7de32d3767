#pragma once
// TCellNode: how the grid's tree nodes look and behave (the grid's
// CellNode property). The node records themselves live in the cells of
// NodeColumn; see the node block of ZurEvoderOzod.h.
#include "platform/Colors.h"
#include "platform/Component.h"

#include <memory>

class TBitmap;
class TZurEvoderOzod;

enum TNodeType : uint8_t { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

class TCellNode : public TPersistent {
public:
  explicit TCellNode(TZurEvoderOzod* AOwner);
  ~TCellNode() override;
  String ClassName() const override;
  // Every property, the glyphs copied; any other source is ignored.
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  // Expanding a node first contracts every other expanded one.
  bool ExpandOne() const { return FExpandOne; }
  void SetExpandOne(bool Value) { FExpandOne = Value; }
  TNodeType NodeType() const { return FNodeType; }
  void SetNodeType(TNodeType Value);
  TColor NodeColor() const { return FNodeColor; }
  void SetNodeColor(TColor Value) { FNodeColor = Value; }
  // Raises Exception "Cannot change node column when grid has nodes" for a
  // new column while the grid has nodes (the old column stays).
  int32_t NodeColumn() const { return FNodeColumn; }
  void SetNodeColumn(int32_t Value);
  // Pixels of indent per node level.
  int32_t NodeIndent() const { return FNodeIndent; }
  void SetNodeIndent(int32_t Value);
  TBitmap* ExpandGlyph() const { return FExpandGlyph.get(); }
  void SetExpandGlyph(TBitmap* Value);
  TBitmap* ContractGlyph() const { return FContractGlyph.get(); }
  void SetContractGlyph(TBitmap* Value);
  bool ShowTree() const { return FShowTree; }
  void SetShowTree(bool Value);
  bool ShowTreeFull() const { return FShowTreeFull; }
  void SetShowTreeFull(bool Value);
  TColor TreeColor() const { return FTreeColor; }
  void SetTreeColor(TColor Value);

private:
  void Repaint();

  TColor FColor = 0x00C0C0C0;
  TNodeType FNodeType = cnXP;
  TColor FNodeColor = 0x00000000;
  std::unique_ptr<TBitmap> FExpandGlyph;
  bool FExpandOne = false;
  std::unique_ptr<TBitmap> FContractGlyph;
  TZurEvoderOzod* FOwner;
  bool FShowTree = true;
  bool FShowTreeFull = true;
  int32_t FNodeIndent = 12;
  TColor FTreeColor = 0x00808080;
  int32_t FNodeColumn = 0;
};
