#pragma once
// Points with error bars to their left, right, top and bottom, each as
// long as its error amount on the axis and ending in a cap; an error
// whose bar would lie inside the marker draws no bar. The amounts are
// extra value lists of the series ("LeftErrors", "RightErrors",
// "TopErrors", "BottomErrors"), stored as absolute values, kept with
// their points and streamed with the data.
//
// Caps (Errors.Size, Errors.SizeUnits): Size 0 takes the pointer's half
// sizes, ewuPixels Size pixels to each side, ewuPercent Size per cent of
// the pointer's half sizes.
//
// In a rotated 3D view the bars and the marker are drawn back to front:
// which side comes first follows the rotation and elevation (taken into
// 0..359 first, negative ones too).
//
// The 3D kind does the same for a 3D point and adds bars toward the front
// and the back along the depth axis ("FrontErrors", "BackErrors"); its
// line pen starts hidden.
//
// Published besides the point series': Errors (Format with the Left,
// Right, Top and Bottom pens, and Front and Back in 3D; Left, Right, Top,
// Bottom lists, and Front and Back in 3D; SeriesColor (False), Size (100),
// SizeUnits (ewuPercent)). Main thread only.
#include "chart/series/PointSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "chart/series/surface/Point3DSeries.h"

#include <memory>

class TChartValueList;

// The pens of the four bars; a change repaints the series.
class TErrorsFormat : public TPersistent {
public:
  explicit TErrorsFormat(TChartSeries* ASeries);
  ~TErrorsFormat() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  TZuzPen* Left() const { return FLeft.get(); }
  void SetLeft(TZuzPen* Value);
  TZuzPen* Right() const { return FRight.get(); }
  void SetRight(TZuzPen* Value);
  TZuzPen* Top() const { return FTop.get(); }
  void SetTop(TZuzPen* Value);
  TZuzPen* Bottom() const { return FBottom.get(); }
  void SetBottom(TZuzPen* Value);

private:
  std::unique_ptr<TZuzPen> FLeft, FRight, FTop, FBottom;
};

// The pens of the 3D kind: also toward the front and the back.
class TErrors3DFormat : public TErrorsFormat {
public:
  explicit TErrors3DFormat(TChartSeries* ASeries);
  ~TErrors3DFormat() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  TZuzPen* Front() const { return FFront.get(); }
  void SetFront(TZuzPen* Value);
  TZuzPen* Back() const { return FBack.get(); }
  void SetBack(TZuzPen* Value);

private:
  std::unique_ptr<TZuzPen> FFront, FBack;
};

// The amounts, the cap size and the drawing of one bar.
class TErrorsBase : public TPersistent {
public:
  explicit TErrorsBase(TChartSeries* ASeries);
  String ClassName() const override;
  // The lists' settings, SeriesColor, Size and SizeUnits.
  void Assign(TPersistent* Source) override;

  // The canvas pen for a bar of point ValueIndex (a hidden pen: clear).
  void PreparePen(int32_t ValueIndex, TZuzPen* Pen);
  // One bar from (X, Y) to the tip at X - Length (Horizontal) or
  // Y - Length, a cap Cap pixels to each side across the tip; at depth Z
  // in a 3D chart.
  void DrawError(int32_t X, int32_t Y, int32_t Length, int32_t Cap, int32_t Z, bool Horizontal);
  // The points whose error ends reach furthest: lowest X - left (Y -
  // bottom) and highest X + right (Y + top); ties keep the earlier point.
  void CalcMinMaxIndex(int32_t& MinIndex, int32_t& MaxIndex, bool Horizontal) const;
  // Random amounts for point Index from the series' ranges.
  void AddSample(int32_t Index, double XRange, double YRange);

  TChartValueList* Left() const { return FLeft; }
  void SetLeft(TChartValueList* Value);
  TChartValueList* Right() const { return FRight; }
  void SetRight(TChartValueList* Value);
  TChartValueList* Top() const { return FTop; }
  void SetTop(TChartValueList* Value);
  TChartValueList* Bottom() const { return FBottom; }
  void SetBottom(TChartValueList* Value);
  bool SeriesColor() const { return FSeriesColor; }
  void SetSeriesColor(bool Value);
  int32_t Size() const { return FSize; }
  void SetSize(int32_t Value);
  TErrorWidthUnits SizeUnits() const { return FSizeUnits; }
  void SetSizeUnits(TErrorWidthUnits Value);

protected:
  TChartSeries* ISeries;

private:
  TChartValueList* FLeft;
  TChartValueList* FRight;
  TChartValueList* FTop;
  TChartValueList* FBottom;
  bool FSeriesColor = false;
  int32_t FSize = 100;
  TErrorWidthUnits FSizeUnits = ewuPercent;
};

class TErrors : public TErrorsBase {
public:
  explicit TErrors(TChartSeries* ASeries);
  ~TErrors() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  TErrorsFormat* Format() const { return FFormat.get(); }
  void SetFormat(TErrorsFormat* Value) { FFormat->Assign(Value); }

private:
  std::unique_ptr<TErrorsFormat> FFormat;
};

// The amounts of the 3D kind: also toward the front and the back.
class TErrors3D : public TErrorsBase {
public:
  explicit TErrors3D(TChartSeries* ASeries);
  ~TErrors3D() override;
  String ClassName() const override;
  // The format and depth lists of another 3D errors, then the base's.
  void Assign(TPersistent* Source) override;
  // A depth bar from (X, Y, Z) to depth Z - Length, with a vertical cap
  // Cap pixels to each side at its tip.
  void DrawZError(int32_t X, int32_t Y, int32_t Cap, int32_t Length, int32_t Z);
  // Random amounts for point Index, the depth ones from ZRange.
  void AddSample(int32_t Index, double XRange, double YRange, double ZRange);

  TErrors3DFormat* Format() const { return FFormat.get(); }
  void SetFormat(TErrors3DFormat* Value) { FFormat->Assign(Value); }
  TChartValueList* Front() const { return FFront; }
  void SetFront(TChartValueList* Value);
  TChartValueList* Back() const { return FBack; }
  void SetBack(TChartValueList* Value);

private:
  std::unique_ptr<TErrors3DFormat> FFormat;
  TChartValueList* FFront;
  TChartValueList* FBack;
};

class TCustomErrorPointSeries : public TPointSeries {
public:
  explicit TCustomErrorPointSeries(TComponent* AOwner);
  ~TCustomErrorPointSeries() override;
  String ClassName() const override;
  // The errors of a source of this family, then the point series'.
  void Assign(TPersistent* Source) override;
  String GetEditorClass() const override;
  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  void DrawValue(int32_t ValueIndex) override;
  // A pointer, else a bar or cap within the pen's width.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TPointSeries::Clicked;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;

  // Stores the absolute errors with the point; answers its index.
  int32_t Add(double X, double Y, double LeftError, double RightError, double TopError, double BottomError,
              const String& ALabel = String(), TColor AColor = clDefault);
  using TPointSeries::Add;

  TErrors* Errors() const { return FErrors.get(); }
  void SetErrors(TErrors* Value) { FErrors->Assign(Value); }
  // The cap half sizes in pixels across the horizontal (H) and vertical
  // (W) bars.
  void CalcErrorSize(int32_t& W, int32_t& H) const;

  // Which bars come first in a view: the left one (else the right one)
  // and the top one (else the bottom one).
  struct TDrawOrder {
    bool LeftFirst;
    bool TopFirst;
  };
  static TDrawOrder DrawOrder(bool Rotated, int32_t Rotation /* degrees */, int32_t Elevation /* degrees */);

private:
  std::unique_ptr<TErrors> FErrors;
};

class TErrorPointSeries : public TCustomErrorPointSeries {
public:
  using TCustomErrorPointSeries::TCustomErrorPointSeries;
  String ClassName() const override;
};

class TCustomErrorPoint3DSeries : public TPoint3DSeries {
public:
  explicit TCustomErrorPoint3DSeries(TComponent* AOwner);
  ~TCustomErrorPoint3DSeries() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  String GetEditorClass() const override;
  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  void DrawValue(int32_t ValueIndex) override;
  // A pointer, else a bar or cap within the pen's width, depth bars too.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TPoint3DSeries::Clicked;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;

  // Stores the six absolute errors with the point; answers its index.
  int32_t Add(double X, double Y, double Z, double LeftError, double RightError, double TopError, double BottomError,
              double FrontError, double BackError, const String& ALabel = String(), TColor AColor = clDefault);

  TErrors3D* Errors() const { return FErrors.get(); }
  void SetErrors(TErrors3D* Value) { FErrors->Assign(Value); }
  void CalcErrorSize(int32_t& W, int32_t& H) const;

  // Which bars come first in a view: left (else right), top (else
  // bottom), front (else back).
  struct TDrawOrder3D {
    bool LeftFirst;
    bool TopFirst;
    bool FrontFirst;
  };
  static TDrawOrder3D DrawOrder(bool Rotated, int32_t Rotation /* degrees */, int32_t Elevation /* degrees */);

private:
  // The pixel length of point I's depth error List on the depth axis.
  int32_t DepthErrorPixels(int32_t I, TChartValueList* List, int32_t Sign) const;

  std::unique_ptr<TErrors3D> FErrors;
};

class TErrorPoint3DSeries : public TCustomErrorPoint3DSeries {
public:
  using TCustomErrorPoint3DSeries::TCustomErrorPoint3DSeries;
  String ClassName() const override;
};

// The error point series in the gallery ("Error Point" and "Error
// Point3D" on Stats); registering again adds nothing.
void RegisterErrorPointSeries();
void UnRegisterErrorPointSeries();
