#pragma once
// Text in the chart's 3D space: the (multi-line) text's glyph outlines are
// turned into polygons, drawn through the chart's 3D canvas at a depth,
// optionally under an extra rotation of the view, with the font's shadow,
// fill and outline. Every hole of a glyph ("O", "B", "8") stays open. The
// editor form, "TText3DEditor", is found by class name. Main thread only.
#include "chart/canvas/CanvasTypes.h"
#include "chart/core/ZuzCustomTool.h"

#include <memory>
#include <vector>

class TFloatXYZ;
class TZuzFont;

// Published: Active, Angle (0), Brush (white), Font (24 points, white
// outline shown), Pen, Position (50, 50, 0), Rotation (0, 0, 0), Text.
class TText3DTool : public TZuzCustomTool {
public:
  explicit TText3DTool(TComponent* AOwner);
  ~TText3DTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Angle, Font, Position, Rotation and Text from another 3D text tool,
  // then the element's.
  void Assign(TPersistent* Source) override;
  // The text after the chart is drawn.
  void ChartEvent(TChartToolEvent AEvent) override;

  double Angle() const { return FAngle; }
  void SetAngle(double Value);
  TZuzFont* Font() const { return FFont.get(); }
  void SetFont(TZuzFont* Value);
  // X, Y: the text's origin in canvas pixels; Z: its depth.
  TFloatXYZ* Position() const { return FPosition.get(); }
  void SetPosition(TFloatXYZ* Value);
  // Added to the view's rotation, elevation and tilt for the text only.
  TFloatXYZ* Rotation() const { return FRotation.get(); }
  void SetRotation(TFloatXYZ* Value);
  const String& Text() const { return FText; }
  // Lines are separated by CR.
  void SetText(const String& Value);

  // The outlines built for the last drawing: canvas pixels, one polygon
  // per closed outline, and whether each lies inside another (a hole).
  const std::vector<std::vector<TPoint>>& Polygons() const { return FPolygons; }
  const std::vector<bool>& Interior() const { return FInterior; }
  // For each polygon, the holes cut out of its fill.
  const std::vector<std::vector<int32_t>>& Clipped() const { return FClipped; }

private:
  void FontChanged(TObject* Sender);
  void DestroyPolygons();
  void CreatePolygons();
  void GuessInteriors();
  void DrawPolygons();
  // The outlines moved by (DX, DY) before they are projected.
  void DoDrawPolygons(int32_t DX, int32_t DY);

  double FAngle = 0;
  std::unique_ptr<TZuzFont> FFont;
  std::unique_ptr<TFloatXYZ> FPosition;
  std::unique_ptr<TFloatXYZ> FRotation;
  String FText;
  bool IDirty = true;
  std::vector<std::vector<TPoint>> FPolygons;
  std::vector<bool> FInterior;
  std::vector<std::vector<int32_t>> FClipped;
};
