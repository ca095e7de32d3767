#pragma once
// A rectangle tool whose content is a string grid the application fills
// freely (TCustomLegendTool): the grid, kept out of sight, is painted into
// the rectangle inside its margins, in the box's colour and font.
//
// Published: the rectangle tool's. The grid is not streamed. Main thread
// only.
#include "chart/tools/RectangleTool.h"

class TStringGrid;

class TCustomLegendTool : public TRectangleTool {
public:
  explicit TCustomLegendTool(TComponent* AOwner);
  // Frees the grid only when it is the tool's own.
  ~TCustomLegendTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // The rectangle's settings; the grid is not copied.
  void Assign(TPersistent* Source) override;
  void DoDrawText(TCustomAxisPanel* AChart) override;

  TStringGrid* Grid() const { return FGrid; }
  // Another component's grid is watched: when it is freed the tool has no
  // grid (and draws just the rectangle).
  void SetGrid(TStringGrid* Value);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool GridIsEmpty() const;
  TStringGrid* FGrid = nullptr;
};
