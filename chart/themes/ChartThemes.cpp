/*
 * Applies the looks of the chart themes to a chart. A typical theme hands a resource name to
 * TThemesList, which loads a formatted chart and copies its look, and then adjusts series marks,
 * axes or tools in code. Those adjustments come after the copy because the copy writes many of the
 * same properties. Themes built on the default one split the work: LoadResources queues charts in
 * a TThemeCharts and ApplyLoaded takes them out, so both must follow the same order. The system
 * theme loads no resource and colours the chart from a style or the application's palette.
 */
#include "chart/canvas/ZuzBlend.h"
#include "chart/themes/ChartThemes.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzStrings.h"
#include "chart/themes/ThemesList.h"
#include "chart/tools/GridBandTool.h"
#include "platform/QtConvert.h"
#include "rtl/StringList.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

#include <functional>
#include <memory>
#include <vector>

// The theme charts of one application, read whole before the first of
// them changes the destination: a resource that fails to read then leaves
// the chart as it was instead of half themed.
class TThemeCharts {
public:
  // LoadResource throws when the resource is absent. The exception then leaves Apply before
  // ApplyLoaded has begun.
  void Load(const String& ResourceName) { FCharts.push_back(TThemesList::LoadResource(ResourceName)); }
  // The next loaded chart, in loading order.
  TCustomChart* Next() { return FCharts.at(FNext++).get(); }

private:
  // Owns the loaded charts until the Apply that made this object returns. Next lends out plain
  // pointers, which must not be kept longer than that.
  std::vector<std::unique_ptr<TCustomChart>> FCharts;
  // Only moves forward, so a chart is handed out once. If ApplyLoaded asks for more charts than
  // LoadResources queued, at() throws std::out_of_range.
  size_t FNext = 0;
};

namespace {

void EachSeries(TCustomChart* Chart, const std::function<void(TChartSeries*)>& Do)
{
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    Do(Chart->GetSeries(I));
}

// Turns the gradient on as well as colouring it, because ChangeSeries hides it. Callers therefore
// run this after ChangeSeries, never before.
void MarksGradient(TChartSeries* S, TColor Start)
{
  S->Marks()->Gradient()->SetVisible(true);
  S->Marks()->Gradient()->SetStartColor(Start);
}

// Views without 3D and without the canvas' smoothing.
void FlatAliased(TCustomChart* Chart)
{
  Chart->SetView3D(false);
  // The canvas may be absent. In that case only the 3D setting changes.
  if (TCanvas3D* C = Chart->InternalCanvas())
    C->SetAntiAlias(false);
}

// The colour with the alpha byte of From.
TColor WithAlphaOf(TColor C, TColor From) { return static_cast<TColor>((C & 0x00FFFFFF) | (From & 0xFF000000)); }

} // namespace

// ---------------------------------------------------------------------------
// TDefaultTheme and the themes that start from it

String TDefaultTheme::ClassName() const { return QStringLiteral("TDefaultTheme"); }
String TDefaultTheme::Description() { return QStringLiteral("VizUdozu default"); }

// The fixed frame for this theme and those derived from it, which override the two steps and not
// Apply. For TWindowsXPTheme the first step queues three charts (default, business, windows) and
// the second applies them in that order.
void TDefaultTheme::Apply()
{
  TThemeCharts Charts;
  LoadResources(Charts);
  ApplyLoaded(Charts);
}

void TDefaultTheme::LoadResources(TThemeCharts& Charts) { Charts.Load(QStringLiteral("ZUZDEFAULTTHEME")); }

void TDefaultTheme::ApplyLoaded(TThemeCharts& Charts)
{
  // Takes the first chart of the queue, which is the default one because derived themes call this
  // class's LoadResources before loading their own.
  TThemesList::Apply(Chart, Charts.Next());
  EachSeries(Chart, ChangeSeries);
}

// Static, so the capture-free lambdas of derived themes can call it again after their own chart
// has been copied.
void TDefaultTheme::ChangeSeries(TChartSeries* Series)
{
  TSeriesMarks* M = Series->Marks();
  M->SetTransparent(false);
  M->Gradient()->SetVisible(false);
  M->Font()->SetName(ThemeFontName(ZuzFontDefaultName));
  M->Font()->SetSize(ZuzFontDefaultSize);
  M->Arrow()->SetColor(clWhite);
}

String TBusinessTheme::ClassName() const { return QStringLiteral("TBusinessTheme"); }
String TBusinessTheme::Description() { return ZuzMsg_WizardTab; }

void TBusinessTheme::LoadResources(TThemeCharts& Charts)
{
  // The base call comes first so that the queue holds the default chart before this one, the order
  // in which ApplyLoaded takes them.
  TDefaultTheme::LoadResources(Charts);
  Charts.Load(QStringLiteral("ZUZBUSINESSTHEME"));
}

void TBusinessTheme::ApplyLoaded(TThemeCharts& Charts)
{
  TDefaultTheme::ApplyLoaded(Charts);
  TThemesList::Apply(Chart, Charts.Next());
  // The second copy has just run ApplyThemeSeries on the series again, so the default marks are
  // set anew before the grey gradient goes on top.
  EachSeries(Chart, [](TChartSeries* S) {
    ChangeSeries(S);
    MarksGradient(S, 0xC0C0C0);
  });
}

String TWebTheme::ClassName() const { return QStringLiteral("TWebTheme"); }
String TWebTheme::Description() { return QStringLiteral("Web"); }

void TWebTheme::LoadResources(TThemeCharts& Charts)
{
  TDefaultTheme::LoadResources(Charts);
  Charts.Load(QStringLiteral("ZUZWEBTHEME"));
}

void TWebTheme::ApplyLoaded(TThemeCharts& Charts)
{
  TDefaultTheme::ApplyLoaded(Charts);
  TThemesList::Apply(Chart, Charts.Next());
  EachSeries(Chart, [](TChartSeries* S) {
    ChangeSeries(S);
    // Must follow ChangeSeries, which sets the library's default font name and would otherwise
    // replace this one.
    S->Marks()->Font()->SetName(ThemeFontName(QStringLiteral("Lucida Console")));
    MarksGradient(S, 0xC0C0C0);
  });
}

String TWindowsXPTheme::ClassName() const { return QStringLiteral("TWindowsXPTheme"); }
String TWindowsXPTheme::Description() { return QStringLiteral("Windows"); }

void TWindowsXPTheme::LoadResources(TThemeCharts& Charts)
{
  TBusinessTheme::LoadResources(Charts);
  Charts.Load(QStringLiteral("ZUZWINDOWSTHEME"));
}

void TWindowsXPTheme::ApplyLoaded(TThemeCharts& Charts)
{
  // Uses up the first two queued charts, so the Next below returns the windows one. No marks step
  // follows that last copy, unlike in the business and web themes.
  TBusinessTheme::ApplyLoaded(Charts);
  TThemesList::Apply(Chart, Charts.Next());
}

// ---------------------------------------------------------------------------
// The themes of one resource

String TExcelTheme::ClassName() const { return QStringLiteral("TExcelTheme"); }
String TExcelTheme::Description() { return QStringLiteral("Microsoft® Excel"); }
void TExcelTheme::Apply() { TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZEXCELTHEME")); }

String TClassicTheme::ClassName() const { return QStringLiteral("TClassicTheme"); }
String TClassicTheme::Description() { return QStringLiteral("Classic"); }

void TClassicTheme::Apply()
{
  TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZCLASSICTHEME"));
  // Runs after the copy, so these mark settings win over whatever the resource's series templates
  // gave.
  EachSeries(Chart, [](TChartSeries* S) {
    TSeriesMarks* M = S->Marks();
    M->Gradient()->SetVisible(false);
    M->SetTransparent(true);
    M->Font()->SetName(ThemeFontName(QStringLiteral("Times New Roman")));
    M->Font()->SetSize(10);
    M->Arrow()->SetColor(clBlack);
  });
}

String TBlueSkyTheme::ClassName() const { return QStringLiteral("TBlueSkyTheme"); }
String TBlueSkyTheme::Description() { return QStringLiteral("Blues"); }
void TBlueSkyTheme::Apply() { TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZBLUESKYTHEME")); }

String TFlatTheme::ClassName() const { return QStringLiteral("TFlatTheme"); }
String TFlatTheme::Description() { return ZuzMsg_Flat; }
void TFlatTheme::Apply() { TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZFLATTHEME")); }

String TOperaTheme::ClassName() const { return QStringLiteral("TOperaTheme"); }
String TOperaTheme::Description() { return ZuzMsg_ThemeOpera; }

void TOperaTheme::Apply()
{
  TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZOPERATHEME"));
  EachSeries(Chart, [](TChartSeries* S) { S->Marks()->Font()->SetName(ThemeFontName(QStringLiteral("Verdana"))); });
}

String TBlackIsBackTheme::ClassName() const { return QStringLiteral("TBlackIsBackTheme"); }
String TBlackIsBackTheme::Description() { return ZuzMsg_ThemeBlack; }

void TBlackIsBackTheme::Apply()
{
  // The resource name is a lookup key and is spelled differently from the class name. A name that
  // is not found makes LoadResource throw, so the two cannot be aligned on one side alone.
  TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZBLACKISBLACKTHEME"));
  EachSeries(Chart, [](TChartSeries* S) {
    S->Marks()->SetTransparent(true);
    S->Marks()->Font()->SetColor(clWhite);
  });
}

String TGrayscaleTheme::ClassName() const { return QStringLiteral("TGrayscaleTheme"); }
String TGrayscaleTheme::Description() { return ZuzMsg_ThemeGrayScale; }

void TGrayscaleTheme::Apply()
{
  TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZGRAYSCALETHEME"));
  EachSeries(Chart, [](TChartSeries* S) {
    TSeriesMarks* M = S->Marks();
    M->SetTransparent(true);
    M->Font()->SetSize(10);
    M->Font()->SetColor(clBlack);
    M->Arrow()->SetColor(clBlack);
  });
}

String TSpeedTheme::ClassName() const { return QStringLiteral("TSpeedTheme"); }
String TSpeedTheme::Description() { return ZuzMsg_ThemeSpeed; }

void TSpeedTheme::Apply()
{
  TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZSPEEDTHEME"));
  // Set on the chart's axes collection as a whole, not axis by axis.
  Chart->Axes().SetFastCalc(true);
  EachSeries(Chart, [](TChartSeries* S) { S->Marks()->SetVisible(false); });
}

String TRazuvezTheme::ClassName() const { return QStringLiteral("TRazuvezTheme"); }
String TRazuvezTheme::Description() { return ZuzMsg_Razuvez; }

void TRazuvezTheme::Apply()
{
  TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZRAZUVEZTHEME"));
  // The code part of the theme is a separate public method, so it can also be run without copying
  // the resource again.
  SetDefaultValues();
}

void TRazuvezTheme::SetDefaultValues()
{
  FlatAliased(Chart);
  EachSeries(Chart, [](TChartSeries* S) {
    TSeriesMarks* M = S->Marks();
    M->SetArrowLength(8);
    M->SetRoundSize(0);
    M->Font()->SetName(ThemeFontName(QStringLiteral("Verdana")));
    // Each mark takes the colour of its own series, so marks differ from one series to the next.
    M->SetColor(S->SeriesColor());
    M->Shadow()->SetVisible(false);
  });
}

String TVivuvaTheme::ClassName() const { return QStringLiteral("TVivuvaTheme"); }
String TVivuvaTheme::Description() { return ZuzMsg_Vivuva; }

void TVivuvaTheme::Apply()
{
  TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZVIVUVATHEME"));
  SetDefaultValues();
}

// Works on the chart as it stands. Apply calls it after the resource copy so that the white,
// transparent marks are the final state.
void TVivuvaTheme::SetDefaultValues()
{
  FlatAliased(Chart);
  EachSeries(Chart, [](TChartSeries* S) {
    TSeriesMarks* M = S->Marks();
    M->Arrow()->SetVisible(false);
    M->SetTransparent(true);
    M->Font()->SetColor(clWhite);
    M->Font()->SetName(ThemeFontName(QStringLiteral("Verdana")));
  });
}

// ---------------------------------------------------------------------------
// TFactsTheme

String TFactsTheme::ClassName() const { return QStringLiteral("TFactsTheme"); }
String TFactsTheme::Description() { return ZuzMsg_ThemeFacts; }

void TFactsTheme::Apply()
{
  TThemesList::ApplyFromResource(Chart, QStringLiteral("ZUZFACTSTHEME"));
  const bool In3D = Chart->View3D();
  EachSeries(Chart, [&](TChartSeries* S) {
    // The outline stays only where the series calls for it: IMandatoryPen counts in both views,
    // IMandatoryPen2D only when 3D is off. A series with just the second flag shows its pen in 2D
    // and loses it in 3D.
    S->Pen()->SetVisible(S->IMandatoryPen || (!In3D && S->IMandatoryPen2D));
    S->Marks()->Pen()->SetColor(0x808080);
    TZuzShadow* Shadow = S->Marks()->Shadow();
    Shadow->SetHorizSize(2);
    Shadow->SetVertSize(2);
    Shadow->SetColor(0xCCCCCC);
  });
  // Null for a chart without series. The bands and the horizontal settings then fall back to the
  // left and bottom axes.
  TChartSeries* First = Chart->SeriesCount() > 0 ? Chart->GetSeries(0) : nullptr;
  FBands = GetBands();
  // Set on each Apply, also for a reused tool, so the bands move to the vertical axis of whatever
  // series is first now.
  FBands->SetAxis(First ? First->GetVertAxis() : Chart->LeftAxis());
  FBands->Band1()->SetColor(0xE9E9E9);
  FBands->Band2()->SetColor(0xFFFFFF);
  TChartAxis* Horiz = First ? First->GetHorizAxis() : Chart->BottomAxis();
  Horiz->Axis()->SetColor(0x404040);
  Horiz->Grid()->SetColor(0xCCCCCC);
  // The vertical grid lines are hidden, yet their colour is set above, so they appear in light
  // grey if someone shows them later.
  Horiz->Grid()->SetVisible(false);
}

TGridBandTool* TFactsTheme::GetBands()
{
  // Both the type and the tag must match. A grid band tool without this tag is left alone and does
  // not stop a new one from being made.
  for (TZuzCustomTool* T : Chart->Tools().Items())
    if (auto* B = dynamic_cast<TGridBandTool*>(T); B && B->Tag() == BandsTag)
      return B;
  TComponent* Owner = Chart->Owner() ? Chart->Owner() : Chart;
  auto* B = new TGridBandTool(Owner);
  // mid(1) drops the first letter of the class name, so TGridBandTool gives GridBandTool as the
  // base of the unique name.
  B->SetName(ZuzGetUniqueName(Owner, B->ClassName().mid(1)));
  // Without the tag the next Apply would not recognise this tool and would add a second one.
  B->SetTag(BandsTag);
  return B;
}

// ---------------------------------------------------------------------------
// TSystemTheme

String TSystemTheme::ClassName() const { return QStringLiteral("TSystemTheme"); }
String TSystemTheme::Description() { return QStringLiteral("System"); }
void TSystemTheme::Apply() { ApplyStyle(Chart, nullptr); }

bool TSystemTheme::ActiveStyle(TSystemStyle& Style)
{
  if (!QGuiApplication::instance())
    return false;
  const QPalette P = QGuiApplication::palette();
  // The Active group is named explicitly, so the colours do not follow the palette's disabled or
  // inactive variants.
  Style.ButtonText = FromQColor(P.color(QPalette::Active, QPalette::ButtonText));
  Style.Panel = FromQColor(P.color(QPalette::Active, QPalette::Window));
  Style.Button = FromQColor(P.color(QPalette::Active, QPalette::Button));
  return true;
}

void TSystemTheme::ApplyStyle(TCustomChart* Chart, const TSystemStyle* Style)
{
  // Declared at function level because Style may point to it until the end of the function.
  TSystemStyle Active;
  if (!Style) {
    // Leaves before the first change, so a chart without a style to follow keeps its look.
    if (!ActiveStyle(Active))
      return;
    Style = &Active;
  }
  const TColor Text = Style->ButtonText;
  for (TChartTitle* T : {Chart->Title(), Chart->SubTitle(), Chart->Foot(), Chart->SubFoot()})
    T->Font()->SetColor(Text);
  Chart->Legend()->Font()->SetColor(Text);
  Chart->Legend()->Title()->Font()->SetColor(Text);
  // Custom axes are recoloured here too, whereas TThemesList::Apply skips them. Sub-axes are not
  // visited.
  for (int32_t I = 0; I < Chart->Axes().Count(); ++I) {
    TChartAxis* A = Chart->Axes().Get(I);
    A->LabelsFont()->SetColor(Text);
    A->Title()->Font()->SetColor(Text);
  }
  EachSeries(Chart, [&](TChartSeries* S) { S->Marks()->Font()->SetColor(Text); });

  const TColor Back = Style->Panel;
  Chart->SetColor(Back);
  // The gradient is switched off so that the plain panel colour set above is what fills the chart.
  // The back wall gets the same treatment below.
  Chart->Gradient()->SetVisible(false);
  Chart->Legend()->SetColor(Back);
  TZuzShadow* LegendShadow = Chart->Legend()->Shadow();
  // Keeps the shadow's own colour and takes only the top byte from the panel. A shadow of
  // 0x00808080 with a panel of 0xFF000000 becomes 0xFF808080.
  LegendShadow->SetColor(WithAlphaOf(LegendShadow->Color(), Back));
  Chart->BackWall()->SetColor(Back);
  Chart->BackWall()->Gradient()->SetVisible(false);
  Chart->LeftWall()->SetColor(Back);
  Chart->RightWall()->SetColor(Back);
  Chart->BottomWall()->SetColor(Back);
  EachSeries(Chart, [&](TChartSeries* S) {
    S->Marks()->SetColor(Back);
    TZuzShadow* Shadow = S->Marks()->Shadow();
    Shadow->SetColor(WithAlphaOf(Shadow->Color(), Back));
  });

  // Both bevels go, and the border pen in the button colour frames the chart in their place.
  Chart->SetBevelInner(bvNone);
  Chart->SetBevelOuter(bvNone);
  Chart->Border()->SetVisible(true);
  Chart->Border()->SetColor(Style->Button);
}

String TSystemTheme::StyleExtension() { return QStringLiteral(".vsf"); }

bool IsValidStyleFile(const String&)
{
  // The platform has no style engine to ask, so nothing is opened: a name
  // that is a FIFO would keep the open waiting for a writer.
  return false;
}

std::unique_ptr<TStringList> TSystemTheme::SystemStyles(const String& Folder)
{
  auto Result = std::make_unique<TStringList>();
  const QDir Root(Folder);
  // A std::function and not a plain lambda, because the walk calls itself for sub-folders.
  const std::function<void(const QDir&)> Visit = [&](const QDir& D) {
    const String Pattern = QLatin1Char('*') + StyleExtension();
    for (const QFileInfo& F : D.entryInfoList({Pattern}, QDir::Files, QDir::Name))
      if (IsValidStyleFile(F.filePath())) {
        const String Relative = Root.relativeFilePath(F.filePath());
        // Strips the extension by length, which works because the pattern above admits only names
        // that end in it. Dark/Night.vsf has 14 characters and loses 4, giving Dark/Night.
        Result->Add(Relative.left(Relative.size() - StyleExtension().size()));
      }
    // Without NoDotAndDotDot the walk would enter the same folder and its parent again and not
    // end.
    for (const QFileInfo& Sub : D.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
      Visit(QDir(Sub.filePath()));
  };
  // An empty path makes QDir mean the current directory, so it is ruled out here. The caller then
  // gets an empty list, not null.
  if (!Folder.isEmpty() && Root.exists())
    Visit(Root);
  return Result;
}

String TSystemTheme::StylesPath() { return String(); }
