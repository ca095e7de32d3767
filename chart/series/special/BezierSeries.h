#pragma once
// Points joined by one smooth Bezier curve: consecutive points are the
// control points of quadratic or cubic pieces, each drawn as a polyline of
// NumBezierPoints steps. BezierStyle chooses the pieces:
//   - bsWindows: a quadratic piece ending at point 2, then cubic pieces
//     ending at points 5, 8, 11 ...;
//   - bsBezier3: quadratic pieces ending at points 2, 4, 6 ...;
//   - bsBezier4: cubic pieces ending at points 3, 6, 9 ...
// Points after the last whole piece lie beyond the curve's end; their
// pointers are still drawn. All points take part, null ones too (only
// their pointers are left out when TreatNulls is tnDontPaint).
//
// Published besides the custom series' (default): BezierStyle
// (bsWindows), NumBezierPoints (32), ColorEachLine (True), LinePen,
// Pointer. Main thread only.
#include "chart/series/CustomSeries.h"

enum TBezierStyle : uint8_t { bsWindows, bsBezier3, bsBezier4 };

class TBezierSeries : public TCustomSeries {
public:
  explicit TBezierSeries(TComponent* AOwner);
  String ClassName() const override;
  // The style and step count of a Bezier source, then the series'.
  void Assign(TPersistent* Source) override;
  void DrawAllValues() override;
  // The series colour, and the curve takes it.
  void SetSeriesColor(TColor AColor) override;
  // Three points, a pointer in each point's colour, quadratic pieces.
  void PrepareForGallery() override;

  TBezierStyle BezierStyle() const { return FBezierStyle; }
  void SetBezierStyle(TBezierStyle Value);
  int32_t NumBezierPoints() const { return FNumBezierPoints; }
  // Below 2 throws ChartException and keeps the old count.
  void SetBezierPoints(int32_t Value);
  TZuzPen* LinePen() const { return Pen(); }
  void SetLinePen(TZuzPen* Value) { SetPen(Value); }

  // The end indexes of the curve's pieces for Count points and their
  // degree (2 quadratic, 3 cubic), in drawing order.
  struct TBezierPiece {
    int32_t Degree;
    int32_t EndIndex;
  };
  static std::vector<TBezierPiece> Pieces(TBezierStyle Style, int32_t Count);

private:
  TBezierStyle FBezierStyle = bsWindows;
  int32_t FNumBezierPoints = 32;
};

// The Bezier series in the gallery ("Bezier" on Extended); registering
// again adds nothing.
void RegisterBezierSeries();
void UnRegisterBezierSeries();
