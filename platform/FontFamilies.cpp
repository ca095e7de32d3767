#include "platform/FontFamilies.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <limits>
#include <set>

namespace {

struct TFamilyMap {
  const char* Name;
  const char* Family;
  // Where the Debian package puts the family's files, and their names.
  const char* Folders[2];
  const char* Files;
};

// The Liberation fonts are metrically compatible with the first three;
// the chart themes' families take open families of close widths: DejaVu
// Sans was drawn to Verdana's proportions and is what the windows' Tahoma
// (the default font of every control) has always been drawn with here,
// DejaVu Sans Mono has Lucida Console's cell, and "Roboto Th" is Roboto's
// thin cut. Symbol (list bullets, Greek letters) takes DejaVu Sans, which
// holds those glyphs at their own code points.
constexpr std::array<TFamilyMap, 8> Families = {{
    {"Arial",
     "Liberation Sans",
     {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"},
     "Liberation*.ttf"},
    {"Times New Roman",
     "Liberation Serif",
     {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"},
     "Liberation*.ttf"},
    {"Courier New",
     "Liberation Mono",
     {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"},
     "Liberation*.ttf"},
    {"Verdana", "DejaVu Sans", {"/usr/share/fonts/truetype/dejavu", nullptr}, "DejaVuSans*.ttf"},
    {"Tahoma", "DejaVu Sans", {"/usr/share/fonts/truetype/dejavu", nullptr}, "DejaVuSans*.ttf"},
    {"Lucida Console", "DejaVu Sans Mono", {"/usr/share/fonts/truetype/dejavu", nullptr}, "DejaVuSansMono*.ttf"},
    {"Roboto Th", "Roboto Thin", {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF", nullptr}, "Roboto-Thin*.ttf"},
    {"Symbol", "DejaVu Sans", {"/usr/share/fonts/truetype/dejavu", nullptr}, "DejaVuSans*.ttf"},
}};

// The mapped family of each name, empty until installed.
std::array<String, Families.size()> Installed;

void LoadFontFiles(const TFamilyMap& M)
{
  for (const char* Folder : M.Folders) {
    if (!Folder)
      continue;
    const QDir D(QString::fromLatin1(Folder));
    for (const String& File : D.entryList({QString::fromLatin1(M.Files)}, QDir::Files))
      QFontDatabase::addApplicationFont(D.filePath(File));
  }
}

} // namespace

QStringList InstallFontFamilies()
{
  QStringList Missing;
  if (!QGuiApplication::instance()) {
    for (const TFamilyMap& M : Families)
      Missing.append(QLatin1String(M.Name));
    std::fprintf(stderr, "fonts: no GUI application yet; %s left to the system\n",
                 qPrintable(Missing.join(QStringLiteral(", "))));
    return Missing;
  }
  for (size_t I = 0; I < Families.size(); ++I) {
    const String Name = QLatin1String(Families[I].Name);
    const String Family = QLatin1String(Families[I].Family);
    if (!QFontDatabase::hasFamily(Family))
      LoadFontFiles(Families[I]);
    QFont::removeSubstitutions(Name);
    if (!QFontDatabase::hasFamily(Family)) {
      Installed[I].clear();
      Missing.append(Name);
      std::fprintf(stderr, "fonts: %s is not installed; text in %s may look different on this machine\n",
                   qPrintable(Family), qPrintable(Name));
      continue;
    }
    QFont::insertSubstitution(Name, Family);
    Installed[I] = Family;
  }
  return Missing;
}

String FontFamilyFor(const String& Name)
{
  for (size_t I = 0; I < Families.size(); ++I)
    if (!Installed[I].isEmpty() && Name.compare(QLatin1String(Families[I].Name), Qt::CaseInsensitive) == 0)
      return Installed[I];
  return Name;
}

namespace {
// The handles added and not yet removed (the font database takes a removal
// of an id it has removed already as done).
std::set<int32_t>& LiveFontHandles()
{
  static std::set<int32_t> Handles;
  return Handles;
}
} // namespace

// A handle is the font database's id plus one, so that 0 stays "none".
int32_t AddFontMemResourceEx(const void* Data, uint32_t Size, void* /*Reserved*/, uint32_t* NumFonts)
{
  if (NumFonts)
    *NumFonts = 0;
  if (!QGuiApplication::instance() || !Data || Size == 0 || Size > uint32_t(std::numeric_limits<int>::max()))
    return 0;
  const int Id = QFontDatabase::addApplicationFontFromData(QByteArray(static_cast<const char*>(Data), int(Size)));
  if (Id < 0)
    return 0;
  if (NumFonts)
    *NumFonts = uint32_t(QFontDatabase::applicationFontFamilies(Id).size());
  LiveFontHandles().insert(Id + 1);
  return Id + 1;
}

bool RemoveFontMemResourceEx(int32_t Handle)
{
  if (!QGuiApplication::instance() || LiveFontHandles().erase(Handle) == 0)
    return false;
  return QFontDatabase::removeApplicationFont(Handle - 1);
}

QStringList FontMemResourceFamilies(int32_t Handle)
{
  if (!QGuiApplication::instance() || !LiveFontHandles().contains(Handle))
    return {};
  return QFontDatabase::applicationFontFamilies(Handle - 1);
}
