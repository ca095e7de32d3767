/*
 * Holds the registry of named colour palettes and puts a chosen one on a chart. ColorPalettes()
 * fills the registry from a built-in table on first use, and further palettes can be registered by
 * name. Applying one by index copies its colours out, stores them in the chart, tells the chart
 * the index if it keeps one, and then repaints. A palette's position is its identity for charts,
 * so the order of the list matters. The theme base class at the end does nothing by itself.
 */
#include "chart/core/ColorPalettes.h"

#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <memory>

namespace {

// Empty until ColorPalettes() is first called and again after FreeColorPalettes.
std::unique_ptr<TColorPalettes> Palettes;

// Points to the message text instead of copying it, so the name is read when the registry is
// built, not when this table is.
struct TBuiltIn {
  const String* Name;
  std::vector<uint32_t> BGR;
};

// Colours as written BBGGRR: the TColor value itself.
const std::vector<TBuiltIn>& BuiltInPalettes()
{
  // The order here fixes the palette indexes. ColorPalettes() puts the library's own palette at 0,
  // so the first entry gets 1 and the second 2. Add new ones at the end: inserting one shifts all
  // that follow, and a chart that remembers an index would get other colours.
  static const std::vector<TBuiltIn> List = {
      {&ZuzMsg_ThemeExcel,
       {0xFF9999, 0x663399, 0xCCFFFF, 0xFFFFCC, 0x660066, 0x8080FF, 0xCC6600, 0xFFCCCC, 0x800000, 0xFF00FF, 0x00FFFF,
        0xFFFF00, 0x800080, 0x000080, 0x808000, 0xFF0000, 0xFFCC00, 0xFFFFCC, 0xCCFFCC, 0x00FFFF, 0xFFCC99, 0xCC99FF}},
      {&ZuzMsg_ThemeVictorian,
       {0xA1A55D, 0x3153C4, 0x0996E7, 0x4AE8F6, 0xA7A2B1, 0x84A7C9, 0x51798C, 0xB7CDD8, 0x536508, 0x7BD8F7, 0x846401}},
      {&ZuzMsg_ThemePastels,
       {0xFFFFCC, 0xCCFFFF, 0xFFCCCC, 0xCCCC00, 0xCCCCCC, 0x999900, 0x999999, 0xCCCCFF, 0x66CCFF, 0xFFCCCC, 0x9999FF,
        0x99FFFF, 0xFFCC99, 0xCCFFCC}},
      {&ZuzMsg_ThemeSolid, {0xFF0000, 0x0000FF, 0x00FF00, 0x00CCFF, 0x404040, 0x00FFFF, 0xC000FF, 0xFFFFFF}},
      {&ZuzMsg_ThemeClassic,
       {0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
        0x008080}},
      {&ZuzMsg_ThemeWeb, {0x00A5FF, 0xCE0000, 0x00CE00, 0x40FFFF, 0xFFFF40, 0xFF40FF, 0x0040FF, 0xA58080, 0x408080}},
      {&ZuzMsg_ThemeModern,
       {0x6699FF, 0x6666FF, 0xFFCC99, 0x669966, 0x99CCCC, 0xCC6699, 0x6666CC, 0x99CCFF, 0xFF6699, 0xCCCCCC, 0xCCFF66,
        0xFF9966, 0x996699, 0xFFCCCC}},
      {&ZuzMsg_ThemeRainbow, {0x000099, 0x0000C3, 0x0000EE, 0x001AFF, 0x0046FF, 0x0073FF, 0x009FFF, 0x00CBFF, 0x00F7FF,
                              0x08F4E3, 0x11E7C3, 0x1BDAA3, 0x25CD83, 0x2EC063, 0x38B342, 0x42A622, 0x4B9A02, 0x6A870C,
                              0x8A751A, 0xAA6328, 0xCB5036, 0xEB3E44, 0xFF2A61, 0xFF1596, 0xFF00CC}},
      {&ZuzMsg_ThemeWinXP,
       {0xFE9B82, 0x24D1FC, 0x0DBC7C, 0x2F85FD, 0xFCFEFD, 0x214EE2, 0xD63829, 0x0094B7, 0x00865A, 0x0046D2, 0xFAE5D3,
        0xD8D8D8, 0x7B715F}},
      {&ZuzMsg_ThemeMacOS,
       {0xFFFFFF, 0x05F3FC, 0x0264FF, 0x0608DD, 0x8408F2, 0xA50046, 0xD40000, 0xEAAB02, 0x14B71F, 0x116400, 0x052C56,
        0x3A7190, 0xC0C0C0, 0x808080, 0x404040, 0x000000}},
      {&ZuzMsg_ThemeWinVista,
       {0xD21F00, 0x0102E0, 0x02661E, 0x7ECDE8, 0xACABAF, 0xD9D0A4, 0x3C3B3D, 0x31DD95, 0x01009E, 0x74F7DC, 0xFDFD45,
        0x748ED1, 0x91D8A0, 0x657AD5, 0xD99596}},
      {&ZuzMsg_ThemeGrayScale,
       {0xF0F0F0, 0xE0E0E0, 0xD0D0D0, 0xC0C0C0, 0xB0B0B0, 0xA0A0A0, 0x909090, 0x808080, 0x707070, 0x606060, 0x505050,
        0x404040, 0x303030, 0x202020, 0x101010}},
      {&ZuzMsg_ThemeOpera,
       {0xA36644, 0x359CF3, 0x144CF1, 0xA8974E, 0x6B402B, 0x637B1D, 0x0E08B3, 0x5DC0F2, 0x9EB75D, 0x707070, 0x8DEAF3,
        0xB4B4B4}},
      {&ZuzMsg_ThemeWarm, {0x8DEAF3, 0x5DC0F2, 0x359CF3, 0x1C81F5, 0x156BF3, 0x144CF1, 0x0A18E6, 0x0E08B3}},
      {&ZuzMsg_ThemeCool, {0x6B402B, 0x8C543B, 0xA36644, 0xA8974E, 0x9EB75D, 0x8AA041, 0x7D922B, 0x637B1D}},
      {&ZuzMsg_ThemeBlack, {0x5AE6C8, 0xDC965A, 0x285AE6, 0x0FA0E6}},
      {&ZuzMsg_Metro,
       {0xFF00A2, 0x9700FF, 0xA9AB00, 0x26BF8C, 0x0050A0, 0xB871E6, 0x0996F0, 0xE2A11B, 0x0014E5, 0x339933}},
      {&ZuzMsg_iOSPalette,
       {0xFDCC48, 0x4DCD86, 0x9A9A9A, 0x84D2F7, 0x985F46, 0x415FA6, 0x487B9C, 0xD2618C, 0xAC8E75, 0x0489FF, 0x3E39E2,
        0x97D1B5}},
      {&ZuzMsg_AndroidPalette,
       {0xE5B533, 0xCC66AA, 0x00CC99, 0x33BBFF, 0x4444FF, 0xCC9900, 0xCC3399, 0x009966, 0x0088FF, 0x0000CC, 0xE5C488,
        0xDEB1CF, 0x00FFCC, 0x91ECFF, 0xBBBBFF}},
      {&ZuzMsg_RazuvezPalette,
       {0xD69977, 0x68CFFF, 0x477FFF, 0xDBCA81, 0x9E735E, 0x96AE50, 0x413BE6, 0x90F3FF, 0xD1EA90, 0xA3A3A3, 0xC0FFFF,
        0xE7E7E7}},
      {&ZuzMsg_SeawashPalette,
       {0x055CDC, 0x00ACFF, 0xB8C56E, 0xA9D0E8, 0x7D8B97, 0xA7BAC7, 0xD6DAC1, 0x9FC9FF, 0xE9D1AC, 0x9B926D, 0x97E3D3,
        0xC3F5FF}},
      {&ZuzMsg_ActivityPalette,
       {0x07D9F8, 0x070DF5, 0x8F03F7, 0x4010D2, 0x078DF6, 0xFF00FB, 0x08FFF9, 0x0749F5, 0x8303C0, 0x19E4D6}},
  };
  return List;
}

// Only characters below 128 are folded, so the result does not depend on the language: "Web"
// equals "WEB", but "Ä" and "ä" differ.
bool SameAsciiText(const String& A, const String& B)
{
  if (A.size() != B.size())
    return false;
  for (qsizetype I = 0; I < A.size(); ++I) {
    QChar X = A[I], Y = B[I];
    if (X.unicode() < 128)
      X = X.toLower();
    if (Y.unicode() < 128)
      Y = Y.toLower();
    if (X != Y)
      return false;
  }
  return true;
}

} // namespace

String TColorPalettes::ClassName() const { return QStringLiteral("TColorPalettes"); }

// An existing palette keeps its position and its spelling of the name, so indexes held by charts
// stay valid; only its colours change.
void TColorPalettes::RegisterPalette(const String& AName, const TColorArray& APalette)
{
  const int32_t I = IndexOf(AName);
  if (I >= 0)
    CopyPalette(I, APalette);
  else
    Add(AName, APalette);
}

// Allows a second palette of the same name, but IndexOf then finds only the first, so the later
// one can be reached by index alone.
void TColorPalettes::Add(const String& AName, const TColorArray& APalette) { IPalettes.push_back({AName, APalette}); }

// An index outside the list is ignored silently, whereas Name and SetName raise an error.
void TColorPalettes::CopyPalette(int32_t Index, const TColorArray& APalette)
{
  if (Index >= 0 && Index < Count())
    IPalettes[static_cast<size_t>(Index)].Colors = APalette;
}

int32_t TColorPalettes::IndexOf(const String& AName) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (SameAsciiText(IPalettes[static_cast<size_t>(I)].Name, AName))
      return I;
  return -1;
}

String TColorPalettes::Name(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return IPalettes[static_cast<size_t>(Index)].Name;
}

// Does not look for another palette that already has this name.
void TColorPalettes::SetName(int32_t Index, const String& Value)
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  IPalettes[static_cast<size_t>(Index)].Name = Value;
}

// Items is added to, not cleared. With AddDefault in an empty list, each palette stands one place
// lower than its index: palette 0 is item 1.
void TColorPalettes::AddTo(TStringList* Items, bool AddDefault) const
{
  if (AddDefault)
    Items->Add(ZuzMsg_Default);
  for (const TPalette& P : IPalettes)
    Items->Add(P.Name);
}

// Clears the result for an index outside the list, so a reused array cannot keep the colours of an
// earlier call.
void TColorPalettes::GetPalette(int32_t Index, TColorArray& Palette) const
{
  if (Index < 0 || Index >= Count())
    Palette.clear();
  else
    Palette = IPalettes[static_cast<size_t>(Index)].Colors;
}

// An empty palette, or an index outside the list, gives High -1 and so empties the chart's own
// palette. PaletteApplied receives Index as passed, without a range check, and comes after the
// colours are in place.
void TColorPalettes::ApplyPalette(TCustomAxisPanel* Chart, int32_t Index)
{
  TColorArray Colors;
  GetPalette(Index, Colors);
  ApplyPalette(Chart, Colors, static_cast<int32_t>(Colors.size()) - 1);
  if (auto* C = dynamic_cast<IPaletteIndexOwner*>(Chart))
    C->PaletteApplied(Index);
  Chart->Invalidate();
}

// High is the last index to take, not a count: with 12 colours, High 3 copies 4 and High 20 is cut
// to all 12. Palette must not be the chart's own ColorPalette, because a vector cannot be assigned
// from its own elements. There is no Invalidate here; the overload above adds it.
void TColorPalettes::ApplyPalette(TCustomAxisPanel* Chart, const TColorArray& Palette, int32_t High)
{
  if (High < 0)
    Chart->ColorPalette.clear();
  else
    Chart->ColorPalette.assign(Palette.begin(),
                               Palette.begin() + std::min<std::ptrdiff_t>(High + 1, std::ssize(Palette)));
  Chart->ColorPaletteChanged();
}

TColorPalettes& ColorPalettes()
{
  if (!Palettes) {
    Palettes = std::make_unique<TColorPalettes>();
    // Has to come first, since index 0 stands for the palette without colours of its own.
    Palettes->Add(ZuzMsg_ThemeFathomix, {});
    for (const TBuiltIn& B : BuiltInPalettes())
      Palettes->Add(*B.Name, TColorArray(B.BGR.begin(), B.BGR.end()));
  }
  return *Palettes;
}

// References obtained from ColorPalettes() are invalid afterwards. A later call builds a new
// registry with only the built-in palettes; registered ones and changed names are gone.
void FreeColorPalettes() { Palettes.reset(); }

// Keeps the bare pointer without owning the chart, which must outlive any use the theme makes of
// it.
TChartTheme::TChartTheme(TCustomChart* AChart) : Chart(AChart) {}

String TChartTheme::ClassName() const { return QStringLiteral("TChartTheme"); }

void TChartTheme::Apply() {}

String TChartTheme::Description() { return ZuzMsg_ThemeDefault; }

void TChartTheme::SetDefaultValues() {}
