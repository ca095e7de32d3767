#pragma once
// Restyling a whole chart without touching its data: the list of theme
// classes (ChartThemes), applying one (ApplyChartTheme), the formatting
// copy from another chart, a chart file or a theme resource onto a chart
// (TThemesList::Apply, on which most themes rest), whole-chart font and
// colour changes, and the ten colour schemes (ZuzColorSchemes).
//
// A formatting copy changes the destination's palette, panel, legend (not
// its visibility), title and foot, the four walls, every axis (an axis the
// origin lacks takes the formatting of the origin's first axis), the 3D
// options (not View3D itself) and every series' formatting; the
// destination then keeps a private copy of the origin as its theme chart,
// so series added later take the theme's series formatting.
//
// Theme resources are native chart files built into the program (Qt
// resources under ":/<name>"). Loading one reads it whole into a chart of
// its own first: a resource that is missing or fails to read raises and
// leaves the destination as it was.
//
// InitializeChartThemes fills the list and the schemes and registers the
// classes the theme files hold (bar series, the themed series, the grid
// band tool) for reading; Finalize empties the list and the schemes; both
// may be called more than once. Main thread only.
#include "chart/core/ColorPalettes.h"
#include "rtl/Types.h"

#include <memory>
#include <vector>

class TChartTheme;
class TCustomChart;

// A theme class: its virtual constructor (a theme object for the chart).
using TChartThemeClass = std::unique_ptr<TChartTheme> (*)(TCustomChart* AChart);

template <class T>
std::unique_ptr<TChartTheme> NewChartTheme(TCustomChart* AChart)
{
  return std::make_unique<T>(AChart);
}
// The class reference of theme T.
template <class T>
TChartThemeClass ChartThemeClass()
{
  return &NewChartTheme<T>;
}

class TThemesList {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Raises EListError outside the list.
  TChartThemeClass GetTheme(int32_t Index) const;
  int32_t IndexOf(TChartThemeClass Theme) const;
  void Add(TChartThemeClass Theme) { FItems.push_back(Theme); }
  void Clear() { FItems.clear(); }

  // The formatting copy of Origin onto Destination (above).
  static void Apply(TCustomChart* Destination, TCustomChart* Origin);
  // The same from a native chart file (binary or text), read whole first.
  static void Apply(TCustomChart* Destination, const String& FileName);
  // The same from the program's theme resource of that name; ChartException
  // when there is none.
  static void ApplyFromResource(TCustomChart* Destination, const String& ResourceName);
  // The chart of a theme resource, read whole as a chart file is read (a
  // setting it names wrongly is passed over); ChartException when there is
  // none, the chart file's errors when it fails to read.
  static std::unique_ptr<TCustomChart> LoadResource(const String& ResourceName);

  // The font name of the legend, the four titles, every axis' labels and
  // title (sub-axes too), every series' marks and every annotation tool.
  static void ApplyFont(TCustomChart* Chart, const String& FontName);
  // The same fonts grow by Delta points (fractional), never below 0.1.
  static void ApplyFontSizeDelta(TCustomChart* Chart, float Delta /* points */);
  // Colours in turn from Colors[Start] (0 when beyond the array), wrapping:
  // brushes, then pens, fonts, the back wall and the other walls. Nothing
  // for an empty array.
  static void ApplyColors(TCustomChart* Chart, const TColorArray& Colors, int32_t Start);
  // The editor option "VCLThemesPath" when that folder exists, else empty.
  static String ThemesPath();

private:
  std::vector<TChartThemeClass> FItems;
};

// The list of the sixteen theme classes in their order, null before
// InitializeChartThemes.
extern std::unique_ptr<TThemesList> ChartThemes;
// The colour schemes (TColor values), empty before InitializeChartThemes.
extern std::vector<TColorArray> ZuzColorSchemes;

// Creates the theme for AChart through Theme, applies it and frees it (also
// when it raises); then, unless PaletteIndex is -1, selects that palette.
void ApplyChartTheme(TChartThemeClass Theme, TCustomChart* AChart, int32_t PaletteIndex = -1);
// Appends each class in order, without looking for duplicates.
void RegisterChartThemes(std::initializer_list<TChartThemeClass> Themes);
// Red and blue bytes swapped (0xRRGGBB <-> 0xBBGGRR).
TColor InvertColor(TColor C);
// Appends one scheme of the first LastIndex + 1 colours, each inverted
// when Convert.
void AddScheme(const TColor* Colors, int32_t LastIndex, bool Convert);
// The font name a theme names in code; unchanged.
String ThemeFontName(const String& Name);

void InitializeChartThemes();
void FinalizeChartThemes();
