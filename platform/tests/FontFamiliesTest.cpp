// The families the windows and charts name come out the same on every
// machine.
#include "platform/FontFamilies.h"

#include "QtTestApp.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

struct TFamilyCase {
  const char* Name;
  const char* Family;
};

const TFamilyCase FamilyCases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"ARIAL", "Liberation Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"Roboto Th", "Roboto Thin"},
};

} // namespace

TEST(FontFamilies, NamedFamiliesResolveToTheirMetricCompatibleFamilies)
{
  EnsureQtApplication();
  EXPECT_TRUE(InstallFontFamilies().isEmpty()) << "the font packages are installed by the README's commands";
  for (const TFamilyCase& C : FamilyCases) {
    SCOPED_TRACE(C.Name);
    const String Name = QString::fromLatin1(C.Name);
    EXPECT_EQ(FontFamilyFor(Name).toStdString(), C.Family);
    // A widget naming the family, and the fonts the canvases make.
    EXPECT_EQ(QFontInfo(QFont(Name)).family().toStdString(), C.Family);
    TFont F;
    F.SetName(Name);
    F.SetSize(12);
    EXPECT_EQ(QFontInfo(ToQFont(F)).family().toStdString(), C.Family);
  }
  // Other names are the system's to resolve.
  EXPECT_EQ(FontFamilyFor(QStringLiteral("Georgia")).toStdString(), "Georgia");
  EXPECT_EQ(FontFamilyFor(QStringLiteral("Elektra")).toStdString(), "Elektra");
}

TEST(FontFamilies, TextTakesTheWidthsOfTheNamedFont)
{
  // The advance widths of Arial, in 2048ths of the em; at a size of 2048
  // pixels the compatible family gives them to the pixel.
  EnsureQtApplication();
  InstallFontFamilies();
  struct TCase {
    const char* Name;
    char16_t Glyph;
    int Advance;
  };
  const TCase Cases[] = {
      {"Arial", u'W', 1933},       {"Arial", u'i', 455},        {"Times New Roman", u'W', 1933},
      {"Courier New", u'W', 1229}, {"Courier New", u'i', 1229},
  };
  for (const TCase& C : Cases) {
    QFont F(FontFamilyFor(QString::fromLatin1(C.Name)));
    F.setPixelSize(2048);
    F.setHintingPreference(QFont::PreferNoHinting);
    EXPECT_EQ(QFontMetrics(F).horizontalAdvance(QChar(C.Glyph)), C.Advance) << C.Name << " " << char(C.Glyph);
  }
}

TEST(PrivateFonts, AddedFromMemoryAndRemovedByTheirHandle)
{
  EnsureQtApplication();
  QFile F(QStringLiteral("/usr/share/fonts/truetype/dseg/DSEG7Modern-Regular.ttf"));
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Data = F.readAll();

  uint32_t Count = 5;
  const char Junk[] = "no font at all";
  EXPECT_EQ(AddFontMemResourceEx(Junk, sizeof Junk, nullptr, &Count), 0);
  EXPECT_EQ(Count, 0u);
  EXPECT_EQ(AddFontMemResourceEx(Data.constData(), 0, nullptr, &Count), 0);

  const int32_t Handle = AddFontMemResourceEx(Data.constData(), uint32_t(Data.size()), nullptr, &Count);
  ASSERT_NE(Handle, 0);
  EXPECT_EQ(Count, 1u);
  // The family fc-scan reads from the file.
  EXPECT_EQ(FontMemResourceFamilies(Handle), QStringList{QStringLiteral("DSEG7 Modern")});
  EXPECT_TRUE(RemoveFontMemResourceEx(Handle));
  EXPECT_FALSE(RemoveFontMemResourceEx(Handle));
  EXPECT_FALSE(RemoveFontMemResourceEx(0));
  EXPECT_TRUE(FontMemResourceFamilies(0).isEmpty());
}
