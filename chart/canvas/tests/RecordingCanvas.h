/*
 * Provides canvases and a path whose output is a list of strings that a test can compare. Shape
 * helpers inherited from TCanvas3D end in the overrides here, so the log shows the basic calls
 * that a larger operation breaks down into. Simple settings are stored and read back, while
 * queries about the device give fixed answers. TLineDepthCanvas and TBlendStepsCanvas build on the
 * recording canvas to expose line depths and blending passes.
 */
#pragma once
// A 3D canvas that draws nothing and records every drawing call as text,
// for tests where the order of the operations is what matters. The
// projection is the identity (z is ignored).
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPath.h"

#include <QStringList>

// An override hides the base class's other overloads of the same name, and the using declarations
// bring them back. Without them a call such as RoundRect with a TRect and depths, or StretchDraw
// with a depth and a plane, would not compile on this type.
class TRecordingCanvas : public TCanvas3D {
public:
  TRecordingCanvas();
  ~TRecordingCanvas() override;

  using TCanvas3D::Arc;
  using TCanvas3D::Arrow;
  using TCanvas3D::Calculate3DPosition;
  using TCanvas3D::ClipRectangle;
  using TCanvas3D::CreatePath;
  using TCanvas3D::Cube;
  using TCanvas3D::Ellipse;
  using TCanvas3D::EllipseWithZ;
  using TCanvas3D::GetArrowPoints;
  using TCanvas3D::LineTo;
  using TCanvas3D::MoveTo;
  using TCanvas3D::Pie;
  using TCanvas3D::PlaneWithZ;
  using TCanvas3D::Polyline;
  using TCanvas3D::Rectangle;
  using TCanvas3D::RoundRect;
  using TCanvas3D::StretchDraw;
  using TCanvas3D::TextOut;
  using TCanvas3D::TextOut3D;

  // Entries are only ever appended by this class, so a test that wants just the later calls must
  // clear the list itself.
  QStringList Log;
  // Records the call and returns nothing else.
  void Rec(const char* Name, std::initializer_list<double> Args = {});
  // Log entries starting with Prefix.
  QStringList Calls(const QString& Prefix) const;

  // Background colour, background mode, monochrome and text alignment can be read back after being
  // set, but changing them leaves no entry in Log.
  TColor GetBackColor() override { return FBackColor; }
  TCanvasBackMode GetBackMode() override { return FBackMode; }
  // There is no device behind this canvas, so callers must cope with a null handle.
  TCanvas* GetHandle() override { return nullptr; }
  bool GetIsNoBMPGrid() override { return false; }
  bool GetMonochrome() override { return FMono; }
  // Pixels are not stored: reading gives clNone even after SetPixel at the same place.
  TColor GetPixel(int32_t, int32_t) override { return clNone; }
  bool GetSupportsFullRotation() override { return false; }
  bool GetSupportsXORMode() override { return false; }
  int32_t GetTextAlign() override { return FAlign; }
  bool GetUseBuffer() override { return false; }
  void SetBackColor(TColor C) override { FBackColor = C; }
  void SetBackMode(TCanvasBackMode M) override { FBackMode = M; }
  void SetFastLine(bool) override {}
  void SetMonochrome(bool V) override { FMono = V; }
  // The position is recorded but the colour is dropped.
  void SetPixel(int32_t X, int32_t Y, TColor) override { Rec("SetPixel", {double(X), double(Y)}); }
  void SetTextAlign(int32_t A) override { FAlign = A; }
  void SetUseBuffer(bool) override {}
  void Arc(int32_t L, int32_t T, int32_t R, int32_t B, int32_t SX, int32_t SY, int32_t EX, int32_t EY) override;
  void Donut(int32_t, int32_t, int32_t, int32_t, double, double, double) override { Rec("Donut"); }
  void Draw(int32_t X, int32_t Y, const TGraphic*) override { Rec("Draw", {double(X), double(Y)}); }
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void FillRect(const TRect& R) override;
  void LineTo(int32_t X, int32_t Y) override { Rec("LineTo", {double(X), double(Y)}); }
  void MoveTo(int32_t X, int32_t Y) override { Rec("MoveTo", {double(X), double(Y)}); }
  // Logged under a name of its own, so the overload taking angles can be told from the one taking
  // eight coordinates.
  void Pie(const TRect&, double, double) override { Rec("PieAngles"); }
  void Pie(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { Rec("Pie"); }
  void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override;
  void RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3) override;
  void StretchDraw(const TRect&, const TGraphic*) override { Rec("StretchDraw"); }
  void TextOut(int32_t X, int32_t Y, const String& Text) override;
  void ClipRectangle(const TRect& R) override;
  void EraseBackground(const TRect&) override { Rec("EraseBackground"); }
  // Default arguments are chosen by the static type of the object, so these should agree with
  // those of the base class; otherwise the same call would log different numbers through a base
  // pointer.
  void GradientFill(const TRect& R, TColor S, TColor E, TGradientDirection D, int32_t Balance = 50, int32_t RX = 0,
                    int32_t RY = 0) override;
  void Invalidate() override {}
  void Polyline(std::span<const TPoint> P) override;
  void PolylineFloat(std::span<const TPointFloat> P) override;
  void Polygon(std::span<const TPoint> P) override;
  void PolygonFloat(std::span<const TPointFloat> P) override;
  // Logs position and angle but not the label's text.
  void RotateLabel(int32_t x, int32_t y, const String&, double Deg, bool = false) override
  {
    Rec("RotateLabel", {double(x), double(y), Deg});
  }
  void UnClipRectangle() override { Rec("UnClipRectangle"); }
  std::unique_ptr<TZuzBasePath> CreatePath(const TPointFloatArray&, const TPathPointTypes&) override;

  TColor GetPixel3D(int32_t, int32_t, int32_t) override { return clNone; }
  bool GetSupports3DText() override { return false; }
  void SetPixel3D(int32_t, int32_t, int32_t, TColor) override { Rec("SetPixel3D"); }
  // Leaving the references untouched is the exact inverse of the identity projection below, at any
  // depth.
  void Calculate2DPosition(int32_t&, int32_t&, int32_t) override {}
  // Because depth is dropped, a 3D helper logs the same coordinates as its 2D counterpart:
  // LineWithZ(1, 2, 3, 4, 5) gives "MoveTo(1,2)" and "LineTo(3,4)".
  TPoint Calculate3DPosition(int32_t x, int32_t y, int32_t) override { return TPoint{x, y}; }
  void Calculate3DPosition(TPointFloat&, float) override {}
  // Only the options pointer and the bounds are kept, for the inherited code that reads them. The
  // rectangle is returned unchanged, and the options are not copied, so they must outlive their
  // use through this canvas.
  TRect InitWindow(TCanvas*, TView3DOptions* O, TColor, bool, const TRect& R) override
  {
    F3DOptions = O;
    FBounds = R;
    return R;
  }
  void Projection(int32_t, const TRect&, const TRect&) override {}
  void ShowImage(TCanvas*, TCanvas*, const TRect&) override {}
  bool ReDrawBitmap() override { return false; }
  // The entry is named "Arrow3D", not after the method, so a search for "Arrow(" does not find it.
  void Arrow(bool, const TPoint&, const TPoint&, int32_t, int32_t, int32_t, int32_t, double) override
  {
    Rec("Arrow3D");
  }
  void ClipCube(const TRect&, int32_t, int32_t) override { Rec("ClipCube"); }
  // All nine arguments are logged, with the flags as 1 or 0: an upright cone starts "Cone(1,".
  void Cone(bool Vertical, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t Z0, int32_t Z1,
            bool Dark3D, int32_t ConePercent) override
  {
    Rec("Cone", {double(Vertical), double(Left), double(Top), double(Right), double(Bottom), double(Z0), double(Z1),
                 double(Dark3D), double(ConePercent)});
  }
  // Both Cube overloads leave the same "Cube()" entry, so the log cannot tell which one was
  // called.
  void Cube(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool, int32_t = 0) override { Rec("Cube"); }
  void Cube(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool, int32_t) override { Rec("Cube"); }
  void Cylinder(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) override { Rec("Cylinder"); }
  void EllipseWithZ(int32_t, int32_t, int32_t, int32_t, int32_t) override { Rec("EllipseWithZ"); }
  void Pie3D(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, double, double, bool, bool, int32_t,
             TCustomZuzGradient*, int32_t, TEdgeStyle, TZuzTransparency, int32_t, bool, bool) override
  {
    Rec("Pie3D");
  }
  void Plane3D(const TPoint&, const TPoint&, int32_t, int32_t) override { Rec("Plane3D"); }
  void PlaneWithZ(const TPoint&, const TPoint&, const TPoint&, const TPoint&, int32_t) override { Rec("PlaneWithZ"); }
  void PlaneFour3D(TFourPoints&, int32_t, int32_t) override { Rec("PlaneFour3D"); }
  void Polygon3D(std::span<const TPoint3D>) override { Rec("Polygon3D"); }
  void Pyramid(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) override { Rec("Pyramid"); }
  // The depth comes last, after left, top, right and bottom.
  void RectangleWithZ(const TRect& R, int32_t Z) override
  {
    Rec("RectangleWithZ", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom), double(Z)});
  }
  void RectangleY(int32_t, int32_t, int32_t, int32_t, int32_t) override { Rec("RectangleY"); }
  void RectangleZ(int32_t, int32_t, int32_t, int32_t, int32_t) override { Rec("RectangleZ"); }
  void RotateLabel3D(int32_t, int32_t, int32_t, const String&, double, bool = false) override { Rec("RotateLabel3D"); }
  void Sphere(int32_t, int32_t, int32_t, double) override { Rec("Sphere"); }
  // Neither the source of the points nor the cache is touched, so a test's point callback is not
  // run and its cache pointer keeps its value.
  void Surface3D(TZuzCanvasSurfaceStyle, bool, bool, bool, int32_t, int32_t, const TCanvasSurfacePoints&,
                 std::unique_ptr<TZuzCachedObject>&) override
  {
    Rec("Surface3D");
  }
  void TextOut3D(int32_t, int32_t, int32_t, const String&, bool) override { Rec("TextOut3D"); }
  // Only the first corner's colour is logged, as a plain number: a red first corner gives
  // "Triangle3D(255)". The corner points are left out.
  void Triangle3D(const TTrianglePoints3D&, const TTriangleColors3D& C) override { Rec("Triangle3D", {double(C[0])}); }
  void TriangleWithZ(const TPoint&, const TPoint&, const TPoint&, int32_t) override { Rec("TriangleWithZ"); }

private:
  // These are the values a new canvas reports before anything is set.
  TColor FBackColor = clWhite;
  TCanvasBackMode FBackMode = cbmTransparent;
  bool FMono = false;
  int32_t FAlign = 0;
};

// A path that records its operations into a canvas's log.
class TRecordingPath : public TZuzBasePath {
public:
  // The canvas is borrowed, not owned, and must live as long as the path is in use.
  explicit TRecordingPath(TRecordingCanvas* C) : FC(C) {}
  void ArcTo(float X, float Y, float W, float H, float S, float Sweep) override
  {
    // The floats are widened to double and written with ten digits, so 0.5 reads "0.5" but 0.1
    // reads "0.1000000015". Expected entries are simplest with values a float holds exactly.
    FC->Rec("Path.ArcTo", {X, Y, W, H, S, Sweep});
  }
  void Close() override { FC->Rec("Path.Close"); }
  void Curve(std::span<const TPoint>, float, bool) override { FC->Rec("Path.Curve"); }
  // Drawing leaves this single entry; the path's segments are not replayed on the canvas.
  void Draw(TZuzCanvas*) override { FC->Rec("Path.Draw"); }
  // The three output arguments keep whatever the caller put in them, so they need to be
  // initialised beforehand.
  void GetPoints(TPathPointTypes&, TPointFloatArray&, TRectF&) override {}
  void LineTo(float X, float Y) override { FC->Rec("Path.LineTo", {X, Y}); }
  void MoveTo(float X, float Y) override { FC->Rec("Path.MoveTo", {X, Y}); }
  void TextOut(float, float, const String&) override { FC->Rec("Path.TextOut"); }
  using TZuzBasePath::LineTo;
  using TZuzBasePath::MoveTo;

private:
  TRecordingCanvas* FC;
};

// Records the depth of every 3D line call as "MoveTo3D(x,y,z)" and
// "LineTo3D(x,y,z)", in place of the 2D calls they would make.
class TLineDepthCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::LineTo3D;
  using TRecordingCanvas::MoveTo3D;
  // The base class works out no 2D position here; the chart coordinates are logged as given, depth
  // included.
  void MoveTo3D(int32_t X, int32_t Y, int32_t Z) override { Rec("MoveTo3D", {double(X), double(Y), double(Z)}); }
  void LineTo3D(int32_t X, int32_t Y, int32_t Z) override { Rec("LineTo3D", {double(X), double(Y), double(Z)}); }
};

// Lists in Steps where each blending pass begins ("begin l,t,r,b
// transparency") and ends ("end"); a test adds its own steps between.
class TBlendStepsCanvas : public TRecordingCanvas {
public:
  // Kept apart from Log, so the order of blending against drawing shows only if a test adds its
  // own entries here.
  QStringList Steps;
  // Adds its step and returns the base class's blend, which the caller owns until it hands it to
  // EndBlending.
  std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override;
  void EndBlending(std::unique_ptr<TZuzBlend> Blend) override;
};
