/*
 * Gives the values of a 3D series their colours, either blended between two or three colours
 * across the value range or looked up in a list of ascending thresholds; the blend wins when both
 * are on. Changed values mark the palette dirty, and the next draw rebuilds it unless
 * ICustomPalette says the user supplied it. The channel fields must be recomputed after a change
 * of colours and the inverse value range after a change of values, since the blend reads both. The
 * same palette feeds the legend, the chart file and a text file of colours and thresholds.
 */
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Pal = TCustom3DPaletteSeries;
// Published here once for every palette kind (the 3D point kinds keep the
// defaults, which are not written).
[[maybe_unused]] const TClassInfo& Custom3DPaletteSeriesClass = PublishClass<Pal>(
    "TCustom3DPaletteSeries", "TCustom3DSeries",
    {
        PropColor("EndColor", &Pal::EndColor, &Pal::SetEndColor).Stored(&Pal::IsEndColorStored),
        PropInt("LegendEvery", &Pal::LegendEvery, &Pal::SetLegendEvery, 1),
        PropColor("MidColor", &Pal::MidColor, &Pal::SetMidColor, clNone),
        PropFloat("PaletteMin", &Pal::PaletteMin, &Pal::SetPaletteMin),
        PropFloat("PaletteStep", &Pal::PaletteStep, &Pal::SetPaletteStep),
        PropInt("PaletteSteps", &Pal::PaletteSteps, &Pal::SetPaletteSteps, 32),
        PropEnum("PaletteStyle", &Pal::PaletteStyle, &Pal::SetPaletteStyle, ZuzPaletteStyleInfo(), psPale),
        PropColor("StartColor", &Pal::StartColor, &Pal::SetStartColor, 0x800000),
        PropBool("UseColorRange", &Pal::UseColorRange, &Pal::SetUseColorRange, true),
        PropBool("UsePalette", &Pal::UsePalette, &Pal::SetUsePalette, false),
        PropBool("UsePaletteMin", &Pal::UsePaletteMin, &Pal::SetUsePaletteMin, false),
        PropEvent("OnGetColor", &Pal::OnGetColor),
    });

// Red is the lowest byte, then green, blue and alpha: 0x800000 gives 0x80 at shift 16, a blue.
uint8_t ColorByte(TColor C, int Shift) { return static_cast<uint8_t>((C >> Shift) & 0xFF); }

// Thresholds written without group separators, so that the reader (which
// takes a plain number) reads back what was written. An empty format stays
// empty: it writes the general number format, every digit of the value.
String PaletteFileFormat(const String& ValueFormat)
{
  String F = ValueFormat;
  F.remove(QLatin1Char(','));
  return F;
}

// One channel of a blend: the fraction, held in single precision, times the
// channel's range, rounded from the exact product (a single-precision
// product would round a second time and move a half).
int32_t BlendChannel(float U, int32_t Range) { return RoundInt32(static_cast<double>(U) * Range); }

// Eight bytes of threshold and four of colour. ReadPalette and WritePalette must keep to this
// layout.
constexpr int32_t PaletteRecordBytes = 12;

// Where an entry of threshold AValue goes in a sorted palette: after every
// entry whose threshold is not above it. A binary search, so that a palette
// of many steps or a long palette file builds in n log n, not n squared.
TCustom3DPalette::iterator PaletteInsertPosition(TCustom3DPalette& Palette, double AValue)
{
  return std::upper_bound(Palette.begin(), Palette.end(), AValue,
                          [](double V, const TGridPalette& P) { return V < P.UpToValue; });
}
} // namespace

const TEnumInfo& ZuzPaletteStyleInfo()
{
  static const TEnumInfo Info("TZuzPaletteStyle",
                              {"psPale", "psStrong", "psGrayScale", "psInvGray", "psRainbow", "psCustom"});
  return Info;
}

std::span<const TColor> SurfaceRainbowPalette()
{
  static TColorArray Colors;
  // Looked up on first use and then kept. While the theme is not found the array stays empty, and
  // each later call tries again. The returned span points into this static array.
  if (Colors.empty()) {
    const int32_t I = ColorPalettes().IndexOf(ZuzMsg_ThemeRainbow);
    if (I >= 0)
      ColorPalettes().GetPalette(I, Colors);
  }
  return Colors;
}

// Fills the channel fields from the default colours, so that a blend asked for before any setter
// runs has valid ranges.
TCustom3DPaletteSeries::TCustom3DPaletteSeries(TComponent* AOwner) : TCustom3DSeries(AOwner) { CalcColorRange(); }

TCustom3DPaletteSeries::~TCustom3DPaletteSeries() = default;

String TCustom3DPaletteSeries::ClassName() const { return QStringLiteral("TCustom3DPaletteSeries"); }

String TCustom3DPaletteSeries::GetEditorClass() const { return QStringLiteral("TGrid3DSeriesEditor"); }

// ---------------------------------------------------------------------------
// Chart file

void TCustom3DPaletteSeries::DefineProperties(TFiler* Filer)
{
  TCustom3DSeries::DefineProperties(Filer);
  // The last argument limits writing to the custom style; palettes of the other styles can be
  // computed again from the properties and the values.
  Filer->DefineBinaryProperty(
      QStringLiteral("CustomPalette"), [this](TStream& S) { ReadPalette(S); }, [this](TStream& S) { WritePalette(S); },
      FPaletteStyle == psCustom);
}

// The data is a count followed by the entries, so 3 entries take 4 + 3 * 12 = 40 bytes. Everything
// is read into a local first: a read that fails midway leaves FPalette untouched.
void TCustom3DPaletteSeries::ReadPalette(TStream& Stream)
{
  int32_t N = 0;
  Stream.ReadBuffer(&N, 4);
  // A count the stream cannot hold is refused before anything changes.
  if (N < 0 || static_cast<int64_t>(N) * PaletteRecordBytes > Stream.Size() - Stream.Position())
    throw EReadError(QStringLiteral("Stream read error"));
  TCustom3DPalette Read(static_cast<size_t>(N));
  for (TGridPalette& P : Read) {
    Stream.ReadBuffer(&P.UpToValue, 8);
    int32_t C = 0;
    Stream.ReadBuffer(&C, 4);
    P.Color = static_cast<TColor>(C);
  }
  FPalette = std::move(Read);
  // A palette from a chart file is the user's: data read with it must not
  // rebuild it.
  ICustomPalette = true;
  IDirtyPalette = false;
}

// Writes thresholds and colours only; the Text of an entry is not kept in the chart file.
void TCustom3DPaletteSeries::WritePalette(TStream& Stream)
{
  const int32_t N = static_cast<int32_t>(FPalette.size());
  Stream.WriteBuffer(&N, 4);
  for (const TGridPalette& P : FPalette) {
    Stream.WriteBuffer(&P.UpToValue, 8);
    const int32_t C = static_cast<int32_t>(P.Color);
    Stream.WriteBuffer(&C, 4);
  }
}

// ---------------------------------------------------------------------------
// Copies and life cycle

void TCustom3DPaletteSeries::Assign(TPersistent* Source)
{
  TCustom3DSeries::Assign(Source);
  // After the inherited copy: its copy of the values clears a palette that
  // is not of the custom style. A palette the user gave stays the user's in
  // the copy, or the copy's first drawing would build a default one.
  if (auto* S = dynamic_cast<TCustom3DPaletteSeries*>(Source)) {
    FPalette = S->FPalette;
    FUsePaletteMin = S->FUsePaletteMin;
    FPaletteStep = S->FPaletteStep;
    FPaletteMin = S->FPaletteMin;
    ICustomPalette = S->ICustomPalette;
  }
}

void TCustom3DPaletteSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustom3DPaletteSeries*>(Source)) {
    // Copies into the fields, since several setters would rebuild the palette and repaint one by
    // one. The palette entries, step and minimum are not formatting and are copied by Assign.
    FUsePalette = S->FUsePalette;
    FUseColorRange = S->FUseColorRange;
    FStartColor = S->FStartColor;
    FEndColor = S->FEndColor;
    FMidColor = S->FMidColor;
    FLegendEvery = S->FLegendEvery;
    FPaletteSteps = S->FPaletteSteps;
    FPaletteStyle = S->FPaletteStyle;
    CalcColorRange();
  }
  TCustom3DSeries::AssignFormatting(Source);
}

void TCustom3DPaletteSeries::AddValues(TChartSeries* Source)
{
  TCustom3DSeries::AddValues(Source);
  // Rebuilds at once for the new value range. This also drops the mark of a user palette: under
  // psCustom the colours survive, but the thresholds are spaced anew.
  CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::Clear()
{
  TCustom3DSeries::Clear();
  // The thresholds came from the values just removed, so they go too, and CheckPaletteEmpty builds
  // new ones once there are points. A custom palette stays, because its colours could not be
  // computed again.
  if (FUsePalette && FPaletteStyle != psCustom)
    FPalette.clear();
}

void TCustom3DPaletteSeries::DoBeforeDrawChart()
{
  TCustom3DSeries::DoBeforeDrawChart();
  CheckPaletteEmpty();
  // NotifyValue does not update the inverse range, so it is computed anew before each draw.
  CalcValueRange();
}

void TCustom3DPaletteSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  TCustom3DSeries::NotifyValue(ValueEvent, ValueIndex);
  // A refresh alone does not count as changed values, unless the series has linked series.
  if (ValueEvent != veRefresh || !LinkedSeries().empty())
    IDirtyPalette = true;
}

void TCustom3DPaletteSeries::NotifyColorChange(int32_t ValueIndex)
{
  TCustom3DSeries::NotifyColorChange(ValueIndex);
  ChangedColors();
}

// ---------------------------------------------------------------------------
// Colours of values

TColor TCustom3DPaletteSeries::GetValueColor(int32_t ValueIndex) const
{
  // A colour set for the point itself comes before the blend and the palette; clDefault means it
  // has none. OnGetColor is called last, with the colour chosen so far, for both kinds of point.
  TColor Result = InternalColor(ValueIndex);
  if (Result == clDefault)
    Result = (FUseColorRange || FUsePalette) ? GetValueColorValue(PaletteValues()->GetValue(ValueIndex))
                                             : TCustom3DSeries::GetValueColor(ValueIndex);
  if (OnGetColor)
    OnGetColor(const_cast<TCustom3DPaletteSeries*>(this), ValueIndex, Result);
  return Result;
}

TColor TCustom3DPaletteSeries::GetValueColorValue(double AValue) const
{
  if (FUseColorRange) {
    // IValueRangeInv is 0 when the values are all equal or there are none; there is nothing to
    // blend over.
    if (IValueRangeInv == 0)
      return FEndColor;
    // EndColor belongs to the smallest value and StartColor to the largest; values outside the
    // range take the nearer of the two.
    const double Min = PaletteValues()->MinValue();
    if (AValue < Min)
      return FEndColor;
    if (AValue > PaletteValues()->MaxValue())
      return FStartColor;
    // For values from 10 to 30 the inverse is 0.05, so 25 gives 15 * 0.05 = 0.75. The cap at 1
    // catches a product that rounds slightly above it.
    return RangePercent(std::min(1.0, (AValue - Min) * IValueRangeInv));
  }
  if (FUsePalette && !FPalette.empty())
    return GetSurfacePaletteColor(AValue);
  return SeriesColor();
}

// Finds the first entry whose threshold is not below Y, so the thresholds must be ascending. With
// 0, 10 and 20, a Y of 10 takes the second entry. Hi starts at the last entry, so a Y of 25, above
// every threshold, takes the last colour.
TColor TCustom3DPaletteSeries::GetSurfacePaletteColor(double Y) const
{
  if (FPalette.empty())
    return SeriesColor();
  size_t Lo = 0, Hi = FPalette.size() - 1;
  while (Lo < Hi) {
    const size_t Mid = (Lo + Hi) / 2;
    if (Y <= FPalette[Mid].UpToValue)
      Hi = Mid;
    else
      Lo = Mid + 1;
  }
  return FPalette[Lo].Color;
}

TColor TCustom3DPaletteSeries::RangePercent(double Percent) const
{
  // Channels are packed as they come, without masking.
  if (FMidColor == clNone)
    return RGBA(RoundInt32(Percent * IRangeRed) + IEndRed, RoundInt32(Percent * IRangeGreen) + IEndGreen,
                RoundInt32(Percent * IRangeBlue) + IEndBlue, RoundInt32(Percent * IRangeAlpha) + IEndAlpha);
  // The middle colour splits the blend in two, each half stretched to 0..1: 0.75 becomes 0.5
  // between middle and start, 0.25 becomes 0.5 between end and middle.
  if (Percent >= 0.5) {
    const auto U = static_cast<float>((Percent - 0.5) * 2);
    return RGBA(BlendChannel(U, IRangeMidRed) + IMidRed, BlendChannel(U, IRangeMidGreen) + IMidGreen,
                BlendChannel(U, IRangeMidBlue) + IMidBlue, BlendChannel(U, IRangeMidAlpha) + IMidAlpha);
  }
  const auto U = static_cast<float>(Percent * 2);
  return RGBA(BlendChannel(U, IRangeRed) + IEndRed, BlendChannel(U, IRangeGreen) + IEndGreen,
              BlendChannel(U, IRangeBlue) + IEndBlue, BlendChannel(U, IRangeAlpha) + IEndAlpha);
}

void TCustom3DPaletteSeries::CalcColorRange()
{
  IEndRed = ColorByte(FEndColor, 0);
  IEndGreen = ColorByte(FEndColor, 8);
  IEndBlue = ColorByte(FEndColor, 16);
  IEndAlpha = ColorByte(FEndColor, 24);
  const int32_t SR = ColorByte(FStartColor, 0), SG = ColorByte(FStartColor, 8), SB = ColorByte(FStartColor, 16),
                SA = ColorByte(FStartColor, 24);
  // The IRange fields have two meanings: without a middle colour they run from end to start, with
  // one only from end to middle, while the IRangeMid fields run from middle to start. RangePercent
  // tests FMidColor in the same way. Differences are signed, as a channel may fall.
  if (FMidColor == clNone) {
    IRangeRed = SR - IEndRed;
    IRangeGreen = SG - IEndGreen;
    IRangeBlue = SB - IEndBlue;
    IRangeAlpha = SA - IEndAlpha;
  } else {
    IMidRed = ColorByte(FMidColor, 0);
    IMidGreen = ColorByte(FMidColor, 8);
    IMidBlue = ColorByte(FMidColor, 16);
    IMidAlpha = ColorByte(FMidColor, 24);
    IRangeMidRed = SR - IMidRed;
    IRangeMidGreen = SG - IMidGreen;
    IRangeMidBlue = SB - IMidBlue;
    IRangeMidAlpha = SA - IMidAlpha;
    IRangeRed = IMidRed - IEndRed;
    IRangeGreen = IMidGreen - IEndGreen;
    IRangeBlue = IMidBlue - IEndBlue;
    IRangeAlpha = IMidAlpha - IEndAlpha;
  }
  CalcValueRange();
}

void TCustom3DPaletteSeries::CalcValueRange()
{
  const double Range = Count() > 0 ? PaletteValues()->MaxValue() - PaletteValues()->MinValue() : 0;
  // 0 marks a range that cannot be divided by; GetValueColorValue tests for it.
  IValueRangeInv = Range == 0 ? 0 : 1.0 / Range;
}

// Field must be one of the colours CalcColorRange reads. The channels are recomputed before the
// repaint, so nothing is drawn from the old ones.
void TCustom3DPaletteSeries::SetRangeColor(TColor& Field, TColor Value)
{
  if (Field == Value)
    return;
  Field = Value;
  CalcColorRange();
  ChangedColors();
  Repaint();
}

// ---------------------------------------------------------------------------
// Building palettes

int32_t TCustom3DPaletteSeries::StepCount(int32_t NumSteps) const
{
  // A palette of fewer than one step would have a negative length and
  // divide the range by zero.
  return std::max(1, NumSteps == 0 ? FPaletteSteps : NumSteps);
}

void TCustom3DPaletteSeries::GetPaletteBounds(double& Min, double& Range) const
{
  Min = Count() > 0 ? PaletteValues()->MinValue() : 0;
  Range = Count() > 0 ? PaletteValues()->MaxValue() - Min : 0;
}

// Makes N entries with thresholds First + I * Step, coloured by the palette style. It runs from
// draws and from the property setters, and also without points, when the value range counts as 0.
void TCustom3DPaletteSeries::CreateDefaultPalette(int32_t NumSteps)
{
  // From here on changed data may rebuild the palette again; a caller that wants to keep it must
  // set the flag afterwards, as AddPalette does.
  ICustomPalette = false;
  const int32_t N = StepCount(NumSteps);
  double Min = 0, Range = 0;
  GetPaletteBounds(Min, Range);
  double Step;
  // A step set by the user comes first, then PaletteRange, then the data. The data range is
  // divided by N - 1 so that the last threshold meets the maximum: 5 steps over 0 to 100 give 0,
  // 25, 50, 75, 100. A PaletteRange of 100 gives 0, 20, 40, 60, 80 instead.
  if (FPaletteStep != 0)
    Step = FPaletteStep;
  else if (PaletteRange != 0)
    Step = PaletteRange / N;
  else
    Step = Range / (N >= 2 ? N - 1 : 1);
  const double First = FUsePaletteMin ? FPaletteMin : Min;

  if (FPaletteStyle == psCustom) {
    // The custom style keeps the colours already there and only respaces the thresholds. When it
    // grows, the old colours repeat: from 3 entries to 5, the fourth takes the first colour and
    // the fifth the second.
    const size_t K = FPalette.size();
    FPalette.resize(static_cast<size_t>(N));
    for (size_t I = 0; I < FPalette.size(); ++I) {
      FPalette[I].UpToValue = static_cast<double>(I) * Step + First;
      if (K > 0 && I >= K)
        FPalette[I].Color = FPalette[I % K].Color;
    }
  } else {
    FPalette.clear();
    if (FPaletteStyle == psRainbow) {
      // Without a parent chart or without the theme the palette stays empty, and CheckPaletteEmpty
      // tries again at a later draw.
      const std::span<const TColor> Rainbow = SurfaceRainbowPalette();
      if (FParent && !Rainbow.empty())
        for (int32_t I = 0; I < N; ++I)
          DoAddPalette(I * Step + First, Rainbow[static_cast<size_t>(I) % Rainbow.size()]);
    } else {
      // D is the advance per entry: half a turn of the sine waves over the palette for pale, a
      // full turn for strong, and a grey level for the others. With 32 steps the greys advance by
      // about 7.97 and end at 247.
      double D;
      if (FPaletteStyle == psPale)
        D = std::numbers::pi / N;
      else if (FPaletteStyle == psStrong)
        D = 2 * std::numbers::pi / N;
      else
        D = 255.0 / N;
      for (int32_t I = 0; I < N; ++I) {
        const double X = I * D;
        TColor C;
        if (FPaletteStyle == psGrayScale || FPaletteStyle == psInvGray) {
          int32_t G = RoundInt32(X);
          if (FPaletteStyle == psInvGray)
            G = 255 - G;
          // The multiplication copies the grey byte into red, green and blue: 0x80 becomes
          // 0x808080.
          C = static_cast<TColor>(static_cast<uint8_t>(G)) * 0x010101u;
        } else {
          // Maps a sine or cosine from -1..1 to 0..254. At X = 0 red and green are 127 and blue,
          // which uses the cosine, is 254.
          const auto Channel = [X](double Factor, bool Cosine) {
            return static_cast<TColor>(
                static_cast<int32_t>(((Cosine ? std::cos(X / Factor) : std::sin(X / Factor)) + 1) * 127));
          };
          C = Channel(RedFactor, false) | (Channel(GreenFactor, false) << 8) | (Channel(BlueFactor, true) << 16);
        }
        // DoAddPalette and not AddPalette, which would mark the generated palette as the user's.
        // The sorted insert also keeps the order ascending when the step is negative.
        DoAddPalette(I * Step + First, C);
      }
    }
  }
  ChangedColors();
  // Needed besides the reset in DoAddPalette, because the custom branch adds no entry that way.
  IDirtyPalette = false;
  Repaint();
}

// Returns the position the entry took. Entries behind it move up by one, so positions returned
// earlier may no longer hold.
int32_t TCustom3DPaletteSeries::DoAddPalette(double AValue, TColor AColor)
{
  IDirtyPalette = false;
  const auto It = FPalette.insert(PaletteInsertPosition(FPalette, AValue), TGridPalette{AValue, AColor, String()});
  return static_cast<int32_t>(It - FPalette.begin());
}

int32_t TCustom3DPaletteSeries::AddPalette(double AValue, TColor AColor)
{
  // Marks the palette as the user's, so later changes of data do not replace it.
  ICustomPalette = true;
  return DoAddPalette(AValue, AColor);
}

void TCustom3DPaletteSeries::AddPalette(std::span<const TColor> Colors)
{
  if (Colors.empty())
    return;
  // Builds the thresholds first, then overwrites their colours, repeating Colors when it is
  // shorter. ICustomPalette has to be set after this call, which resets it.
  CreateDefaultPalette(0);
  for (size_t I = 0; I < FPalette.size(); ++I)
    FPalette[I].Color = Colors[I % Colors.size()];
  ICustomPalette = true;
  Repaint();
}

// Only empties the list; the next draw of a series with points fills it with a default palette.
void TCustom3DPaletteSeries::ClearPalette() { FPalette.clear(); }

void TCustom3DPaletteSeries::CreateRangePalette()
{
  double Min = 0, Range = 0;
  GetPaletteBounds(Min, Range);
  FPalette.clear();
  const int32_t N = StepCount(0);
  const double Step = Range / N;
  for (int32_t I = 1; I <= N; ++I)
    if (Range <= 0)
      DoAddPalette(Min, FEndColor & 0x00FFFFFFu);
    else
      DoAddPalette(Min + I * Step, RangePercent(I * Step / Range));
}

// Recolours the entries in place by the current mode. With UseColorRange on this stores the blend
// in the palette; with neither mode on, the entries take the series colour.
void TCustom3DPaletteSeries::GeneratePalette()
{
  for (TGridPalette& P : FPalette)
    P.Color = GetValueColorValue(P.UpToValue);
}

// Swaps colours only, as the lookup needs the thresholds to stay ascending. With an odd length the
// middle entry keeps its colour.
void TCustom3DPaletteSeries::InvertPalette()
{
  const size_t L = FPalette.size();
  for (size_t I = 0; I < L / 2; ++I)
    std::swap(FPalette[I].Color, FPalette[L - 1 - I].Color);
  Repaint();
}

// Takes the entries as given, without sorting; the caller must supply ascending thresholds.
void TCustom3DPaletteSeries::SetPalette(std::span<const TGridPalette> Value)
{
  FPalette.assign(Value.begin(), Value.end());
}

void TCustom3DPaletteSeries::CheckPaletteEmpty()
{
  // Without points there is no range to build from. An empty palette is filled even if it was the
  // user's; a dirty one is rebuilt only if it was not.
  if (Count() > 0 && (FPalette.empty() || (IDirtyPalette && !ICustomPalette)))
    CreateDefaultPalette(0);
}

// ---------------------------------------------------------------------------
// Palette file

void TCustom3DPaletteSeries::SavePaletteToFile(const String& FileName) const
{
  TStringList Lines;
  // Starts with the comment sign, so LoadPaletteFromFile skips this heading.
  Lines.Add(QStringLiteral("// ") + ZuzMsg_Color + QLatin1Char(' ') + ZuzMsg_UpToValue);
  const String Format = PaletteFileFormat(ValueFormat());
  // The colour is written as a signed number, so one with the top alpha bit set appears negative:
  // 0xFFFFFFFF is written as -1.
  for (const TGridPalette& P : FPalette)
    Lines.Add(QString::number(static_cast<int32_t>(P.Color)) + QLatin1Char(' ') + FormatFloat(Format, P.UpToValue));
  Lines.SaveToFile(FileName, TTextEncoding::Ansi);
}

void TCustom3DPaletteSeries::LoadPaletteFromFile(const String& FileName)
{
  TStringList Lines;
  Lines.LoadFromFile(FileName);
  // The whole file is read first: a bad line leaves the palette as it was
  // instead of half replaced, and the message names the line.
  TCustom3DPalette Read;
  for (int32_t I = 0; I < Lines.Count(); ++I) {
    const String Line = Lines.Strings(I).trimmed();
    if (Line.startsWith(QStringLiteral("//")))
      continue;
    // The first blank separates colour and threshold: "255 10.5" is colour 255 up to 10.5. Lines
    // without a blank, empty ones included, are passed over.
    const qsizetype Space = Line.indexOf(QLatin1Char(' '));
    if (Space < 0)
      continue;
    int32_t C = 0;
    double V = 0;
    if (!TryStrToInt(Line.left(Space).trimmed(), C) || !TryStrToFloat(Line.mid(Space + 1).trimmed(), V))
      throw EConvertError(
          QStringLiteral("%1, line %2: '%3' is not a colour and a value").arg(FileName).arg(I + 1).arg(Line));
    // Inserted in order, so the lines of the file may come in any order.
    Read.insert(PaletteInsertPosition(Read, V), TGridPalette{V, static_cast<TColor>(C), String()});
  }
  FPalette = std::move(Read);
  ICustomPalette = true;
  IDirtyPalette = false;
}

// ---------------------------------------------------------------------------
// Legend

bool TCustom3DPaletteSeries::PaletteLegend() const
{
  // Decides between a legend of palette entries and the inherited one; a series without points
  // keeps the inherited legend.
  return Count() > 0 && !DefaultLegend && (FUseColorRange || FUsePalette);
}

int32_t TCustom3DPaletteSeries::CountLegendItems() const
{
  if (!PaletteLegend())
    return TCustom3DSeries::CountLegendItems();
  const int32_t L = static_cast<int32_t>(FPalette.size());
  if (L == 0)
    return 0;
  // The extra item covers the remainder: 33 entries with every 4th shown need 9 items. With 32 the
  // ninth falls on index -1, for which LegendString returns an empty text.
  return FLegendEvery == 1 ? L : L / FLegendEvery + 1;
}

int32_t TCustom3DPaletteSeries::CalcLegendIndex(int32_t LegendIndex) const
{
  // A kind that keeps the legend of points keeps its point indexes too:
  // palette positions would name points it does not have.
  if (DefaultLegend || (!FUseColorRange && !FUsePalette))
    return TCustom3DSeries::CalcLegendIndex(LegendIndex);
  // Counts from the end, so the largest threshold comes first: with 32 entries and every 4th
  // shown, item 0 is entry 31 and item 1 is entry 27.
  return static_cast<int32_t>(FPalette.size()) - LegendIndex * FLegendEvery - 1;
}

String TCustom3DPaletteSeries::LegendString(int32_t LegendIndex, TLegendTextStyle Style)
{
  if (!PaletteLegend())
    return TCustom3DSeries::LegendString(LegendIndex, Style);
  if (LegendIndex >= CountLegendItems())
    return String();
  const int32_t E = CalcLegendIndex(LegendIndex);
  // Catches the surplus last item that CountLegendItems yields when the entries divide evenly.
  if (E < 0 || E >= static_cast<int32_t>(FPalette.size()))
    return String();
  return CalcLegendString(Style, FPalette[static_cast<size_t>(E)].Text, FPalette[static_cast<size_t>(E)].UpToValue, E);
}

String TCustom3DPaletteSeries::CalcLegendString(TLegendTextStyle Style, const String& Text, double Value,
                                                int32_t Index) const
{
  // The threshold stands in for the value and also for the percentage, as a palette entry has no
  // share of a total.
  const String V = FormatFloat(ValueFormat(), Value);
  const String I = QString::number(Index);
  const QChar S = ZuzLegendColumnSeparator;
  switch (Style) {
  case ltsPlain:
    return Text;
  case ltsLeftValue:
  case ltsLeftPercent:
    return V + S + Text;
  case ltsRightValue:
  case ltsRightPercent:
    return Text + S + V;
  case ltsXValue:
    return I;
  case ltsXAndValue:
  case ltsXAndPercent:
    return I + S + V;
  case ltsXAndText:
    return I + S + Text;
  case ltsValue:
  case ltsPercent:
  case ltsXAndValueAndText:
    return V;
  }
  // Reached only with a Style outside the cases above.
  return V;
}

TColor TCustom3DPaletteSeries::LegendItemColor(int32_t LegendIndex) const
{
  // LegendIndex is used directly as a position in the palette, not converted by CalcLegendIndex.
  // One outside the palette gets the inherited colour.
  const bool InPalette = LegendIndex >= 0 && LegendIndex < static_cast<int32_t>(FPalette.size());
  if (!DefaultLegend && InPalette) {
    if (FUseColorRange)
      return GetValueColorValue(FPalette[static_cast<size_t>(LegendIndex)].UpToValue);
    if (FUsePalette)
      return FPalette[static_cast<size_t>(LegendIndex)].Color;
  }
  return TCustom3DSeries::LegendItemColor(LegendIndex);
}

void TCustom3DPaletteSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  // The gradient is for the symbol of the whole series, index -1; single items and a series
  // without a chart use the inherited shape.
  if (ValueIndex != -1 || !FUseColorRange || !FParent) {
    TCustom3DSeries::DrawLegendShape(ValueIndex, Rect);
    return;
  }
  TCanvas3D* C = FParent->InternalCanvas();
  C->Brush()->SetStyle(bsClear);
  C->Rectangle(Rect);
  // The canvas fills a gradient only under a brush that is not clear.
  C->Brush()->SetStyle(bsSolid);
  TCustomZuzGradient G;
  G.SetVisible(true);
  // The ends are exchanged because FEndColor belongs to the smallest value, so the gradient starts
  // with the low end of the range.
  G.SetStartColor(FEndColor);
  G.SetMidColor(FMidColor);
  G.SetEndColor(FStartColor);
  // One pixel smaller on each side, which leaves the outline drawn above visible.
  G.Draw(C, TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1});
}

// ---------------------------------------------------------------------------
// Gallery

void TCustom3DPaletteSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustom3DSeries::CreateSubGallery(AddSubChart);
  // SetSubGallery answers to this entry as Index 1, so its place in the list must not change.
  AddSubChart(ZuzMsg_ColorRange);
}

void TCustom3DPaletteSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TCustom3DPaletteSeries*>(ASeries);
  if (Index == 1 && S) {
    S->SetUseColorRange(true);
    S->SetUsePalette(false);
  } else
    TCustom3DSeries::SetSubGallery(ASeries, Index);
}

void TCustom3DPaletteSeries::PrepareForGallery()
{
  TCustom3DSeries::PrepareForGallery();
  // The colour range takes precedence over the palette, so it has to be off for the gallery
  // palette to show.
  SetUseColorRange(false);
  Pen()->SetColor(clBlack);
  SetUsePalette(true);
  SetGalleryPalette();
}

void TCustom3DPaletteSeries::SetGalleryPalette()
{
  if (FParent && !FParent->ColorPalette.empty()) {
    // With the custom style set first, AddPalette only spaces the thresholds before it fills in
    // the chart's colours, instead of generating another style's palette.
    SetPaletteStyle(psCustom);
    AddPalette(std::span<const TColor>(FParent->ColorPalette));
  } else
    SetPaletteStyle(psRainbow);
}

void TCustom3DPaletteSeries::GalleryChanged3D(bool Is3D)
{
  if (HasZValues && FParent) {
    // View3D stays on in both cases. The flat look is just another angle, rotation 0 and elevation
    // 270 without perspective.
    FParent->SetView3D(true);
    TView3DOptions* O = FParent->View3DOptions();
    O->SetZoom(60);
    O->SetVertOffset(-2);
    O->SetRotation(Is3D ? 335 : 0);
    O->SetElevation(Is3D ? 340 : 270);
    O->SetPerspective(Is3D ? 160 : 0);
  }
  SetGalleryPalette();
}

// ---------------------------------------------------------------------------
// Properties

void TCustom3DPaletteSeries::SetUseColorRange(bool Value)
{
  SetBooleanProperty(FUseColorRange, Value);
  ChangedColors();
}

void TCustom3DPaletteSeries::SetUsePalette(bool Value)
{
  if (FUsePalette != Value) {
    FUsePalette = Value;
    Repaint();
    // Builds missing entries at once, so the legend and colour lookups have them before the next
    // draw.
    if (Value)
      CheckPaletteEmpty();
  }
  ChangedColors();
}

void TCustom3DPaletteSeries::SetPaletteStyle(TZuzPaletteStyle Value)
{
  if (FPaletteStyle == Value)
    return;
  FPaletteStyle = Value;
  // The new style's entries are built at the next draw. Switching to psCustom keeps the present
  // ones as a starting point.
  if (Value != psCustom)
    FPalette.clear();
  ChangedColors();
  Repaint();
}

// The value is stored as given; StepCount raises anything below 1 when the palette is built.
// Rebuilding also ends the protection of a user palette, here and in the three setters below.
void TCustom3DPaletteSeries::SetPaletteSteps(int32_t Value)
{
  FPaletteSteps = Value;
  CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::SetPaletteMin(double Value)
{
  // Used as the first threshold only while UsePaletteMin is on; otherwise the palette starts at
  // the smallest value.
  FPaletteMin = Value;
  CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::SetPaletteStep(double Value)
{
  // 0 returns to a step computed from PaletteRange or the data.
  FPaletteStep = Value;
  CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::SetUsePaletteMin(bool Value)
{
  FUsePaletteMin = Value;
  CreateDefaultPalette(0);
}

// At least 1, because CountLegendItems divides by it.
void TCustom3DPaletteSeries::SetLegendEvery(int32_t Value) { SetIntegerProperty(FLegendEvery, std::max(1, Value)); }
