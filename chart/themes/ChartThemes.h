#pragma once
// The sixteen chart themes. Each restyles its Chart when applied: most
// copy the formatting of a theme chart built into the program (a native
// chart file resource, read whole before anything changes) and then touch
// the series in code; the System theme takes the application's palette.
// A theme object lives for one ApplyChartTheme. Main thread only.
#include "chart/core/ColorPalettes.h"
#include "rtl/Types.h"

class TChartSeries;
class TGridBandTool;
class TStringList;
class TThemeCharts;

// The library's own look: marks opaque, without gradient, in the library
// default font, with white arrows.
class TDefaultTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
  static void ChangeSeries(TChartSeries* Series);

protected:
  // The theme resources this theme applies, in order, read before any
  // is applied; then applied with the code steps between them.
  virtual void LoadResources(TThemeCharts& Charts);
  virtual void ApplyLoaded(TThemeCharts& Charts);
};

class TExcelTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
};

class TClassicTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
};

// The default theme, then its own file; marks with a grey gradient.
class TBusinessTheme : public TDefaultTheme {
public:
  using TDefaultTheme::TDefaultTheme;
  String ClassName() const override;
  String Description() override;

protected:
  void LoadResources(TThemeCharts& Charts) override;
  void ApplyLoaded(TThemeCharts& Charts) override;
};

class TWebTheme : public TDefaultTheme {
public:
  using TDefaultTheme::TDefaultTheme;
  String ClassName() const override;
  String Description() override;

protected:
  void LoadResources(TThemeCharts& Charts) override;
  void ApplyLoaded(TThemeCharts& Charts) override;
};

// The business theme, then its own file.
class TWindowsXPTheme : public TBusinessTheme {
public:
  using TBusinessTheme::TBusinessTheme;
  String ClassName() const override;
  String Description() override;

protected:
  void LoadResources(TThemeCharts& Charts) override;
  void ApplyLoaded(TThemeCharts& Charts) override;
};

class TBlueSkyTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
};

// Its file, framed grey marks with a light shadow, and a grid band tool on
// the first series' vertical axis (the left axis without series), found
// again by its Tag when the theme is applied once more.
class TFactsTheme : public TChartTheme {
public:
  static constexpr intptr_t BandsTag = 0x998877;
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
  // The chart's first grid band tool tagged BandsTag, else a new one owned
  // by the chart's owner (the chart without one), named uniquely.
  TGridBandTool* GetBands();

private:
  TGridBandTool* FBands = nullptr;
};

class TFlatTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
};

class TOperaTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
};

class TBlackIsBackTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
};

class TGrayscaleTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
};

// Its file; the axes map values the fast way and the marks are hidden.
class TSpeedTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
};

// The colours a style gives: text of a normal button, the panel, a
// normal button (the border).
struct TSystemStyle {
  TColor ButtonText = clBlack;
  TColor Panel = clWhite;
  TColor Button = clSilver;
};

// The chart in the application's colours. There are no style files on
// this platform: the active style is the application's palette, the style
// list is empty and no file is a valid style.
class TSystemTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
  // Style, or the active style when nullptr; nothing without either (no
  // application object).
  static void ApplyStyle(TCustomChart* Chart, const TSystemStyle* Style);
  // The application's palette as a style; false without an application.
  static bool ActiveStyle(TSystemStyle& Style);
  static String StyleExtension();
  // A new list (the caller frees it) of the valid style files under
  // Folder and its sub-folders, as paths relative to Folder without the
  // extension, a folder's files before its sub-folders.
  static std::unique_ptr<TStringList> SystemStyles(const String& Folder);
  // No styles folder exists here: empty.
  static String StylesPath();
};

// No file is a valid style here (there is no style engine to ask); the
// file is not opened.
bool IsValidStyleFile(const String& FileName);

class TRazuvezTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
  void SetDefaultValues() override;
};

class TVivuvaTheme : public TChartTheme {
public:
  using TChartTheme::TChartTheme;
  String ClassName() const override;
  void Apply() override;
  String Description() override;
  void SetDefaultValues() override;
};
