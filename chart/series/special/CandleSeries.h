#pragma once
// Price bars drawn as Japanese candlesticks (csCandleStick: a body from
// open to close with wicks to the high and low), as OHLC bars with open and
// close ticks (csCandleBar), as bodies without wicks (csOpenClose) or as a
// line through the closes (csLine); in 2D, or in a 3D chart as flat bodies
// or boxes (the pointer's Draw3D).
//
// Up or down: a candle is up when its close is above its open, down when
// below; an equal open and close (and every candle but the first with
// ColorStyle cssRelativeToClose) compares the close with the previous
// close, and equal closes take the previous candle's answer; the first
// candle is up. Up candles take UpCloseGradient's start colour, down ones
// DownCloseGradient's; a point with a colour of its own keeps it.
//
// The body outline, 3D box and depth are the series pointer's (its pen,
// Draw3D, Dark3D, Depth). The body is always CandleWidth pixels wide;
// AutoSize (or CandleWidth 0) only measures the spacing of the first
// eleven candles for the axis margins. A single candle has no spacing: its
// margin is CandleWidth.
//
// Published besides the series' (default): AutoSize (True), BorderColor
// (cbUseColor), CandleDepth, CandleStyle (csCandleStick), CandleWidth (4),
// CloseTickColor (clNone), ColorStyle (cssRelativeToOpen), Dark3D (True),
// DownCloseColor (clRed), DownCloseGradient, Draw3D (True), HighLowColor
// (cbUseColor), HighLowPen, OpenTickColor (clNone), RemoveGaps (False),
// ShowCloseTick (True), ShowOpenTick (True), UpCloseColor (clWhite),
// UpCloseGradient, Pen (the pointer's). Main thread only.
#include "chart/series/special/OHLCSeries.h"

#include <memory>

class TZuzGradient;
class TZuzPen;

enum TCandleStyle : uint8_t { csCandleStick, csCandleBar, csOpenClose, csLine };
enum TCandleBorderColor : uint8_t { cbUseColor, cbSameAsCandle };
enum TCandleColorStyle : uint8_t { cssRelativeToOpen, cssRelativeToClose };

// The pixels of one candle: its centre, the vertical pixels of its prices
// and the body's half widths left and right of the centre.
struct TCandleItem {
  int32_t X = 0;
  int32_t yOpen = 0, yClose = 0, yHigh = 0, yLow = 0;
  int32_t LeftWidth = 0, RightWidth = 0;
};

class TCandleSeries : public TOHLCSeries {
public:
  explicit TCandleSeries(TComponent* AOwner);
  ~TCandleSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  int32_t AddCandle(TDateTime ADate, double AOpen, double AHigh, double ALow, double AClose,
                    const String& ALabel = String(), TColor AColor = clDefault)
  {
    return AddOHLC(ADate, AOpen, AHigh, ALow, AClose, ALabel, AColor);
  }
  // The bar at X = the point count, labelled with its date (in the
  // default date-time format for a day).
  int32_t Add(TDateTime ADate, double AOpen, double AHigh, double ALow, double AClose);
  using TOHLCSeries::Add;

  // The up or down gradient of the candle.
  TZuzGradient* CalculateGradient(int32_t ValueIndex) const;
  // The colour the candle is drawn in.
  TColor CalculateColor(int32_t ValueIndex) const;
  TCandleItem CalcItem(int32_t ValueIndex) const;
  // With RemoveGaps the pixel of the index, else of the date.
  int32_t CalcXPos(int32_t ValueIndex) const override;
  // The candle at (X, Y), or -1; ClickedCandle tests one candle.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TOHLCSeries::Clicked;
  bool ClickedCandle(int32_t ValueIndex, const TPoint& P);

  void DrawValue(int32_t ValueIndex) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  TColor LegendItemColor(int32_t LegendIndex) const override { return CalculateColor(LegendIndex); }
  bool IsPointInChartRect(int32_t ValueIndex) const override;
  bool HasPointLabels() const override { return FRemoveGaps; }
  // Placed by index, bars that carry labels (the dates Add gives them)
  // show those under them; bars without labels show their dates.
  TAxisLabelStyle AxisLabelStyle(const TChartAxis* Axis) const override;
  double MaxXValue() const override;
  double MinXValue() const override;
  // csLine: the closes only; otherwise all four prices.
  double MaxYValue() const override;
  double MinYValue() const override;
  void DoBeforeDrawChart() override;
  void RecalcAxisMargins(TChartAxis* Axis, TRect& Rect) override;
  // The margin the last layout gave the candles (pixels).
  int32_t AxisMarginSize() const { return ISize; }

  void AssignFormatting(TChartSeries* Source) override;
  // "Normal", "Bar", "No Open", "No Close", "No Border", "Line".
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  // The chart's default colours 2 and 5 become the down and up colours.
  void GalleryChanged3D(bool Is3D) override;
  void PrepareForGallery() override;

  // ---- Settings ----
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { SetBooleanProperty(FAutoSize, Value); }
  TCandleBorderColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TCandleBorderColor Value);
  TCandleStyle CandleStyle() const { return FCandleStyle; }
  void SetCandleStyle(TCandleStyle Value);
  int32_t CandleWidth() const { return FCandleWidth; }
  void SetCandleWidth(int32_t Value) { SetIntegerProperty(FCandleWidth, Value); }
  int32_t CandleDepth() const;
  void SetCandleDepth(int32_t Value);
  TCandleColorStyle ColorStyle() const { return FColorStyle; }
  void SetColorStyle(TCandleColorStyle Value);
  TZuzGradient* DownCloseGradient() const { return FDownClose.get(); }
  void SetDownCloseGradient(TZuzGradient* Value);
  TZuzGradient* UpCloseGradient() const { return FUpClose.get(); }
  void SetUpCloseGradient(TZuzGradient* Value);
  TColor DownCloseColor() const;
  void SetDownCloseColor(TColor Value);
  TColor UpCloseColor() const;
  void SetUpCloseColor(TColor Value);
  TColor GetUpColor() const { return UpCloseColor(); }
  TColor GetDownColor() const { return DownCloseColor(); }
  void SetUpColor(TColor Value) { SetUpCloseColor(Value); }
  void SetDownColor(TColor Value) { SetDownCloseColor(Value); }
  bool Draw3D() const;
  void SetDraw3D(bool Value);
  bool CandleDark3D() const;
  void SetCandleDark3D(bool Value);
  TCandleBorderColor HighLowColor() const { return FHighLowColor; }
  void SetHighLowColor(TCandleBorderColor Value);
  TZuzPen* HighLowPen() const { return FHighLowPen.get(); }
  void SetHighLowPen(TZuzPen* Value);
  // The outline of the bodies: the pointer's pen.
  TZuzPen* CandlePen() const;
  void SetCandlePen(TZuzPen* Value);
  TZuzPen* GetPen() const { return CandlePen(); }
  bool RemoveGaps() const { return FRemoveGaps; }
  void SetRemoveGaps(bool Value);
  bool ShowCloseTick() const { return FShowCloseTick; }
  void SetShowCloseTick(bool Value) { SetBooleanProperty(FShowCloseTick, Value); }
  bool ShowOpenTick() const { return FShowOpenTick; }
  void SetShowOpenTick(bool Value) { SetBooleanProperty(FShowOpenTick, Value); }
  TColor OpenTickColor() const { return FOpenTickColor; }
  void SetOpenTickColor(TColor Value) { SetColorProperty(FOpenTickColor, Value); }
  TColor CloseTickColor() const { return FCloseTickColor; }
  void SetCloseTickColor(TColor Value) { SetColorProperty(FCloseTickColor, Value); }

protected:
  // The pen of the wicks in the candle colour C (unless hovered).
  void PrepareWickPen(TColor C, bool Hover);
  void DrawBodyGradient(int32_t ValueIndex, TRect R);

private:
  void DrawStickOrBody(int32_t ValueIndex, const TCandleItem& I, TColor C, bool Hover);
  void DrawBar(const TCandleItem& I, TColor C, bool Hover);
  void DrawLinePoint(int32_t ValueIndex, const TCandleItem& I, TColor C, bool Hover);
  bool Up(int32_t ValueIndex) const;

  bool FAutoSize = true;
  TCandleBorderColor FBorderColor = cbUseColor;
  TCandleStyle FCandleStyle = csCandleStick;
  int32_t FCandleWidth = 4;
  TCandleColorStyle FColorStyle = cssRelativeToOpen;
  std::unique_ptr<TZuzGradient> FDownClose;
  TCandleBorderColor FHighLowColor = cbUseColor;
  std::unique_ptr<TZuzPen> FHighLowPen;
  bool FRemoveGaps = false;
  bool FShowCloseTick = true;
  bool FShowOpenTick = true;
  std::unique_ptr<TZuzGradient> FUpClose;
  TColor FOpenTickColor = clNone;
  TColor FCloseTickColor = clNone;
  int32_t ISize = 4;
  TPoint OldP;
};

// The candle, volume and Darvas series in the gallery (on Financial), and
// the gallery's financial preview classes; registering again adds
// nothing. UnRegister takes the kinds out again.
void RegisterCandleSeriesKinds();
void UnRegisterCandleSeriesKinds();
