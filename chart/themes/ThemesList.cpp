/*
 * Copies the look of one chart onto another, and holds the registry of themes and colour schemes.
 * Charts loaded from a file or a built-in resource all end in the chart-to-chart Apply, which
 * formats the parts of the destination and leaves it a cloned theme chart for its series.
 * ApplyFont, ApplyFontSizeDelta and ApplyColors change a whole chart directly, through the ForEach
 * helpers. InitializeChartThemes fills the two globals and installs the sub-chart hook, and
 * FinalizeChartThemes undoes that. The flag both of them test makes repeated calls harmless.
 */
#include "rtl/Streams.h"
#include "chart/themes/ThemesList.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/io/ChartFile.h"
#include "chart/core/ThemedSeries.h"
#include "chart/themes/ChartThemes.h"
#include "chart/series/BarSeries.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/ClassRegistry.h"
#include "rtl/Exceptions.h"

#include <QDir>
#include <QtCore/qscopeguard.h>

#include <algorithm>
#include <functional>

// Null before InitializeChartThemes or a first RegisterChartThemes, and again after
// FinalizeChartThemes.
std::unique_ptr<TThemesList> ChartThemes;
// Filled by AddScheme in the order of SchemeRows, so a row's position is its scheme index.
std::vector<TColorArray> ZuzColorSchemes;

namespace {

// Every axis of the chart, with the sub-axes of each (recursively).
void ForEachAxis(TCustomChart* Chart, const std::function<void(TChartAxis*)>& Do)
{
  const std::function<void(TChartAxis*)> Visit = [&](TChartAxis* A) {
    Do(A);
    // Null when the axis has no sub-axes, which ends the recursion.
    if (TChartCustomAxes* Sub = A->SubAxesIfAny())
      for (int32_t I = 0; I < Sub->Count(); ++I)
        Visit(Sub->Get(I));
  };
  for (int32_t I = 0; I < Chart->Axes().Count(); ++I)
    Visit(Chart->Axes().Get(I));
}

void ForEachSeries(TCustomChart* Chart, const std::function<void(TChartSeries*)>& Do)
{
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    Do(Chart->GetSeries(I));
}

void ForEachAnnotation(TCustomChart* Chart, const std::function<void(TAnnotationTool*)>& Do)
{
  // Loops over a copy of the tool list, so a callback that adds or removes tools cannot invalidate
  // the iteration.
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(Chart->Tools().Items()))
    if (auto* A = dynamic_cast<TAnnotationTool*>(T))
      Do(A);
}

// The legend, the four titles, each axis' labels and title, each series'
// marks and each annotation's text: the fonts the whole-chart font
// operations change.
void ForEachFont(TCustomChart* Chart, const std::function<void(TZuzFont*)>& Do)
{
  Do(Chart->Legend()->Font());
  for (TChartTitle* T : {Chart->Title(), Chart->SubTitle(), Chart->Foot(), Chart->SubFoot()})
    Do(T->Font());
  ForEachAxis(Chart, [&](TChartAxis* A) {
    Do(A->LabelsFont());
    Do(A->Title()->Font());
  });
  ForEachSeries(Chart, [&](TChartSeries* S) { Do(S->Marks()->Font()); });
  ForEachAnnotation(Chart, [&](TAnnotationTool* A) { Do(A->Shape()->Font()); });
}

void FontFrom(TZuzFont* D, TZuzFont* O)
{
  D->Assign(O);
  // Set after Assign so that the name passed through ThemeFontName is the one that stays.
  D->SetName(ThemeFontName(O->Name()));
}

// The box formatting of O onto D; its visibility only with WithVisible.
void ApplyFormat(TZuzCustomShape* D, TZuzCustomShape* O, bool WithVisible)
{
  D->SetBevel(O->Bevel());
  D->SetBevelWidth(O->BevelWidth());
  D->SetBrush(O->Brush());
  D->SetColor(O->Color());
  D->SetEmboss(O->EmbossIfAny());
  FontFrom(D->Font(), O->Font());
  D->SetShadow(O->ShadowIfAny());
  D->SetPicture(O->PictureIfAny());
  D->SetRoundSize(O->RoundSize());
  D->SetTransparent(O->Transparent());
  D->SetShapeStyle(O->ShapeStyle());
  D->SetPen(O->Pen());
  // Only the legend is copied without its visibility, so a theme does not show a legend that the
  // chart's user has hidden, or hide a shown one.
  if (WithVisible)
    D->SetVisible(O->Visible());
  D->SetTransparency(O->Transparency());
}

// Formatting only: the title's text is not copied and stays the destination's own.
void ApplyTitle(TChartTitle* D, TChartTitle* O)
{
  ApplyFormat(D, O, true);
  D->SetAdjustFrame(O->AdjustFrame());
  D->SetAlignment(O->Alignment());
  D->SetVertMargin(O->VertMargin());
}

void ApplyWall(TCustomChartWall* D, TCustomChartWall* O)
{
  ApplyFormat(D, O, true);
  D->SetAutoHide(O->AutoHide());
  D->SetDark3D(O->Dark3D());
  D->SetEnd(O->EndPosition());
  D->SetSize(O->Size());
  D->SetStart(O->StartPosition());
}

// Copies lines, ticks, grid, labels and the title's look. Scale limits, the title's text and the
// axis' own visibility are not touched.
void ApplyAxis(TChartAxis* D, TChartAxis* O)
{
  D->SetTicks(O->Ticks());
  D->SetTickInnerLength(O->TickInnerLength());
  D->SetTickLength(O->TickLength());
  D->SetTicksInner(O->TicksInner());
  D->SetAxis(O->Axis());
  D->SetGrid(O->Grid());
  D->SetGridCentered(O->GridCentered());
  D->SetLabelsAlign(O->LabelsAlign());
  D->SetLabelsAlternate(O->LabelsAlternate());
  D->SetLabelsAngle(O->LabelsAngle());
  FontFrom(D->LabelsFont(), O->LabelsFont());
  D->SetLabelsOnAxis(O->LabelsOnAxis());
  D->SetLabelsBehind(O->LabelsBehind());
  D->SetMinorGrid(O->MinorGrid());
  D->SetMinorTickCount(O->MinorTickCount());
  D->SetMinorTickLength(O->MinorTickLength());
  D->SetMinorTicks(O->MinorTicks());
  D->SetZPosition(O->ZPosition());
  ApplyFormat(D->Title(), O->Title(), true);
  D->Title()->SetAngle(O->Title()->Angle());
}

void NoGradient(TZuzCustomShape* S) { S->Gradient()->SetVisible(false); }

} // namespace

// ---------------------------------------------------------------------------
// TThemesList

TChartThemeClass TThemesList::GetTheme(int32_t Index) const
{
  // The test for negative values must come before the cast, since -1 as size_t would be a huge
  // index.
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

int32_t TThemesList::IndexOf(TChartThemeClass Theme) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), Theme);
  // The distance from the start is the index: the first theme gives 0, one that is not listed
  // gives -1.
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

// Formats D after O without changing O. Repainting is held back for the whole copy, and the series
// come last because they need the new theme chart.
void TThemesList::Apply(TCustomChart* D, TCustomChart* O)
{
  const bool OldRepaint = D->AutoRepaint();
  D->SetAutoRepaint(false);
  // Runs on each way out, exceptions included, so the chart does not stay with repainting off. The
  // flag is restored first, then one Invalidate covers all the changes.
  const auto Restore = qScopeGuard([&] {
    D->SetAutoRepaint(OldRepaint);
    D->Invalidate();
  });

  D->SetColorPaletteIndex(O->ColorPaletteIndex());
  // Assigned after the index, so the origin's own colours are what remains whatever the index
  // setter does to the array.
  D->ColorPalette = O->ColorPalette;

  D->SetBackImage(O->BackImageIfAny());
  D->SetGradient(O->GradientIfAny());
  D->SetBorder(O->Border());
  D->SetBevelInner(O->BevelInner());
  D->SetBevelOuter(O->BevelOuter());
  D->SetBevelWidth(O->BevelWidth());
  D->SetColor(O->Color());

  ApplyFormat(D->Legend(), O->Legend(), false);
  D->Legend()->Symbol()->Assign(O->Legend()->Symbol());
  ApplyFormat(D->Legend()->Title(), O->Legend()->Title(), true);
  D->Legend()->Title()->SetTextAlignment(O->Legend()->Title()->TextAlignment());

  // The theme covers the main title and the foot. SubTitle and SubFoot are not formatted here.
  ApplyTitle(D->Title(), O->Title());
  ApplyTitle(D->Foot(), O->Foot());

  ApplyWall(D->LeftWall(), O->LeftWall());
  ApplyWall(D->RightWall(), O->RightWall());
  ApplyWall(D->BackWall(), O->BackWall());
  ApplyWall(D->BottomWall(), O->BottomWall());

  // The theme formats the six standard axes; a custom axis is the chart
  // owner's own (a display window's axis in its line's colour, without a
  // grid) and keeps its look.
  D->SetAxisBehind(O->AxisBehind());
  for (int32_t I = 0; I < D->Axes().Count(); ++I) {
    TChartAxis* A = D->Axes().Get(I);
    if (A->IsCustom())
      continue;
    // An axis beyond the origin's count takes the look of the origin's axis 0. With six origin
    // axes, index 5 uses axis 5 and index 6 uses axis 0.
    const int32_t From = I < O->Axes().Count() ? I : 0;
    ApplyAxis(A, O->Axes().Get(From));
  }

  D->SetView3DOptions(O->View3DOptions());
  D->SetView3DWalls(O->View3DWalls());

  // The theme chart keeps the origin's series as templates for the
  // destination's present and later series.
  D->SetTheme(nullptr);
  auto Theme = std::make_unique<TChart>(nullptr);
  // A clone is needed because O belongs to the caller: the file and resource versions destroy
  // theirs as soon as this function returns.
  CloneChart(Theme.get(), O, Theme.get(), true);
  D->SetTheme(std::move(Theme));
  // Must follow SetTheme, since the series take their look from the theme chart just handed over.
  ForEachSeries(D, [&](TChartSeries* S) { D->ApplyThemeSeries(S); });
}

void TThemesList::Apply(TCustomChart* Destination, const String& FileName)
{
  auto Origin = std::make_unique<TChart>(nullptr);
  // Loading finishes before the destination is touched, so an exception here leaves it unchanged.
  LoadChartFromFile(Origin.get(), FileName);
  Apply(Destination, Origin.get());
}

std::unique_ptr<TCustomChart> TThemesList::LoadResource(const String& ResourceName)
{
  std::unique_ptr<TStream> Stream = ZuzResourceStream(ResourceName);
  // A missing resource is reported by name and not skipped. The themes rely on this exception to
  // stop before they change their chart.
  if (!Stream)
    throw ChartException(QStringLiteral("Chart theme \"%1\" is not part of this program").arg(ResourceName));
  auto Origin = std::make_unique<TChart>(nullptr);
  LoadChartFromStream(Origin.get(), *Stream);
  return Origin;
}

void TThemesList::ApplyFromResource(TCustomChart* Destination, const String& ResourceName)
{
  const std::unique_ptr<TCustomChart> Origin = LoadResource(ResourceName);
  Apply(Destination, Origin.get());
}

void TThemesList::ApplyFont(TCustomChart* Chart, const String& FontName)
{
  ForEachFont(Chart, [&](TZuzFont* F) { F->SetName(FontName); });
}

void TThemesList::ApplyFontSizeDelta(TCustomChart* Chart, float Delta)
{
  // The floor of 0.1 keeps the size positive: 8 with a delta of -10 gives 0.1, not -2. Sizes cut
  // off this way do not return with the opposite delta.
  ForEachFont(Chart, [&](TZuzFont* F) { F->SetSizeFloat(std::max(F->SizeFloat() + Delta, 0.1f)); });
}

// Gives five groups one colour each, in turn: brushes, pens, fonts, back wall, other walls. With
// five colours and Start 3 they get colours 3, 4, 0, 1 and 2. An empty array changes nothing.
void TThemesList::ApplyColors(TCustomChart* Chart, const TColorArray& Colors, int32_t Start)
{
  if (Colors.empty())
    return;
  const int32_t N = static_cast<int32_t>(Colors.size());
  // A start outside the array falls back to the first colour; it is not wrapped.
  int32_t P = Start >= N || Start < 0 ? 0 : Start;
  // Steps first and then reads, so the colour at the start position is used directly for the
  // brushes and Next gives the one after it. The remainder wraps past the end.
  const auto Next = [&] {
    P = (P + 1) % N;
    return Colors[static_cast<size_t>(P)];
  };
  std::vector<TCustomChartWall*> Walls = {Chart->LeftWall(), Chart->RightWall(), Chart->BackWall(),
                                          Chart->BottomWall()};
  std::vector<TChartTitle*> Titles = {Chart->Title(), Chart->Foot(), Chart->SubTitle(), Chart->SubFoot()};

  // Brushes.
  TColor C = Colors[static_cast<size_t>(P)];
  Chart->SetColor(C);
  Chart->Gradient()->SetVisible(false);
  // C is captured by reference, so Fill uses the colour current at the time of the call. The walls
  // at the end depend on this.
  const auto Fill = [&](TZuzCustomShape* S) {
    S->SetColor(C);
    NoGradient(S);
  };
  Fill(Chart->Legend());
  for (TChartTitle* T : Titles)
    Fill(T);
  ForEachAxis(Chart, [&](TChartAxis* A) { Fill(A->Shape()); });
  ForEachSeries(Chart, [&](TChartSeries* S) { Fill(S->Marks()); });
  ForEachAnnotation(Chart, [&](TAnnotationTool* A) { Fill(A->Shape()); });

  // Pens.
  C = Next();
  Chart->Border()->SetColor(C);
  Chart->Legend()->Pen()->SetColor(C);
  for (TChartTitle* T : Titles)
    T->Pen()->SetColor(C);
  for (TCustomChartWall* W : Walls)
    W->Pen()->SetColor(C);
  ForEachAxis(Chart, [&](TChartAxis* A) {
    for (TZuzPen* Pen : std::initializer_list<TZuzPen*>{A->Axis(), A->Grid(), A->MinorGrid(), A->Ticks(),
                                                        A->MinorTicks(), A->TicksInner(), A->Title()->Pen()})
      Pen->SetColor(C);
  });
  ForEachSeries(Chart, [&](TChartSeries* S) {
    S->Pen()->SetColor(C);
    S->Marks()->Pen()->SetColor(C);
  });
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(Chart->Tools().Items()))
    T->Pen()->SetColor(C);

  // Fonts.
  C = Next();
  ForEachFont(Chart, [&](TZuzFont* F) { F->SetColor(C); });

  // Walls.
  C = Next();
  // The back wall has a colour to itself, so it stands apart from the three other walls when
  // neighbouring colours differ.
  Fill(Chart->BackWall());
  C = Next();
  for (TCustomChartWall* W :
       std::initializer_list<TCustomChartWall*>{Chart->LeftWall(), Chart->RightWall(), Chart->BottomWall()})
    Fill(W);
}

String TThemesList::ThemesPath()
{
  const String Path = ZuzReadStringOption(QStringLiteral("VCLThemesPath"), String());
  // A stored folder that no longer exists counts as none, so callers get either an existing path
  // or an empty string.
  return !Path.isEmpty() && QDir(Path).exists() ? Path : String();
}

// ---------------------------------------------------------------------------
// Unit services

void ApplyChartTheme(TChartThemeClass Theme, TCustomChart* AChart, int32_t PaletteIndex)
{
  {
    // The inner block destroys the theme object before the palette is set.
    const std::unique_ptr<TChartTheme> T = Theme(AChart);
    T->Apply();
  }
  // -1 keeps the palette the theme brought. Another index must be set after Apply, because a theme
  // copy sets the palette index itself.
  if (PaletteIndex != -1)
    AChart->SetColorPaletteIndex(PaletteIndex);
}

void RegisterChartThemes(std::initializer_list<TChartThemeClass> Themes)
{
  // Lets a theme be registered before InitializeChartThemes has run.
  if (!ChartThemes)
    ChartThemes = std::make_unique<TThemesList>();
  for (TChartThemeClass T : Themes)
    ChartThemes->Add(T);
}

// Swaps the red and blue bytes and clears the top byte; it does not form the complement. 0x1D2F3E
// becomes 0x3E2F1D, and a second call swaps it back.
TColor InvertColor(TColor C) { return static_cast<TColor>(((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF)); }

// LastIndex is inclusive, so five colours are passed with 4. With -1 the loop does not run and an
// empty scheme is added.
void AddScheme(const TColor* Colors, int32_t LastIndex, bool Convert)
{
  TColorArray Scheme;
  for (int32_t I = 0; I <= LastIndex; ++I)
    Scheme.push_back(Convert ? InvertColor(Colors[I]) : Colors[I]);
  ZuzColorSchemes.push_back(std::move(Scheme));
}

// The one place where font names used by themes can be mapped. Names currently pass through
// unchanged.
String ThemeFontName(const String& Name) { return Name; }

namespace {

struct TSchemeRow {
  // An initializer_list refers to its values without holding them. That works here because the
  // rows, and the arrays behind them, live as long as the program.
  std::initializer_list<TColor> Colors;
  // True sends the colours through InvertColor, which turns red-green-blue values into the stored
  // byte order.
  bool Convert;
};

// Schemes 0 to 3 are kept as stored colours, the later ones as red-green-
// blue values.
const TSchemeRow SchemeRows[] = {
    {{0xC9E5EF, 0x576574, 0x020256, 0x000124, 0x00000C}, false},
    {{0x000000, 0x483226, 0xA28A7E, 0xFFFFFF, 0x0098FF}, false},
    {{0x74243D, 0xA83068, 0xA45895, 0xCC98D9, 0xC9D6F3}, false},
    {{0x373BCC, 0x998839, 0xE8FCFF, 0x7F85FF, 0xA3C1CC}, false},
    {{0xFFFFFF, 0x1D2F3E, 0x152737, 0x0F9FB4, 0x0FB493, 0xC9E1C1}, true},
    {{0xEFEFEF, 0xCCCCCC, 0xF79B2E, 0xE1358D, 0xF87AB8}, true},
    {{0xFFFFFF, 0xDDDAD6, 0xF9F1B5, 0xA6D8DE, 0xAE9C96}, true},
    {{0xEDDAB6, 0xE8D1A4, 0xDDA185, 0xAB3334, 0x331919}, true},
    {{0x9BCE7D, 0x72AC93, 0x699E87, 0xBD0102, 0x98002F}, true},
    {{0xFFFFFF, 0x393939, 0xFF5A09, 0xF3843E, 0xFF9900, 0x6E6E6E}, true},
};

// Guards both functions below. It is a plain flag without a lock, so they belong on one thread.
bool ChartThemesInitialized = false;

} // namespace

void InitializeChartThemes()
{
  if (ChartThemesInitialized)
    return;
  // Set before the work starts, so a nested call returns at once.
  ChartThemesInitialized = true;
  // The classes the theme files are made of.
  for (const TClassInfo* C : {ClassInfoFor<TBarSeries>(), ClassInfoFor<TThemedSeries>(), ClassInfoFor<TGridBandTool>()})
    if (!GetClass(C->ClassName()))
      RegisterClass(C);
  // Starts from a fresh list, so the indices of the built-in themes begin at 0.
  ChartThemes = std::make_unique<TThemesList>();
  // Gives sub-charts the same chart-to-chart copy through a function hook, which is cleared again
  // in FinalizeChartThemes.
  ZuzSubChartThemeApply = [](TCustomChart* Destination, TCustomChart* Origin) {
    TThemesList::Apply(Destination, Origin);
  };
  // The order here is the order of the indices in GetTheme and IndexOf: TDefaultTheme is 0 and
  // TVivuvaTheme 15. Inserting a theme in the middle shifts those after it.
  RegisterChartThemes(
      {ChartThemeClass<TDefaultTheme>(), ChartThemeClass<TExcelTheme>(), ChartThemeClass<TClassicTheme>(),
       ChartThemeClass<TBusinessTheme>(), ChartThemeClass<TWebTheme>(), ChartThemeClass<TWindowsXPTheme>(),
       ChartThemeClass<TBlueSkyTheme>(), ChartThemeClass<TFactsTheme>(), ChartThemeClass<TFlatTheme>(),
       ChartThemeClass<TOperaTheme>(), ChartThemeClass<TBlackIsBackTheme>(), ChartThemeClass<TGrayscaleTheme>(),
       ChartThemeClass<TSpeedTheme>(), ChartThemeClass<TSystemTheme>(), ChartThemeClass<TRazuvezTheme>(),
       ChartThemeClass<TVivuvaTheme>()});
  // Emptied first so that scheme numbers match the rows and a repeated initialisation does not
  // append them twice.
  ZuzColorSchemes.clear();
  for (const TSchemeRow& R : SchemeRows)
    AddScheme(std::data(R.Colors), static_cast<int32_t>(R.Colors.size()) - 1, R.Convert);
}

// Leaves the classes registered. A later InitializeChartThemes copes with that, as it registers
// only those GetClass does not find.
void FinalizeChartThemes()
{
  if (!ChartThemesInitialized)
    return;
  ChartThemesInitialized = false;
  ZuzSubChartThemeApply = nullptr;
  ChartThemes.reset();
  ZuzColorSchemes.clear();
}
