// Spreadsheet number formats. The texts of well-formed formats come from
// LibreOffice's TEXT() in data/xlsformat_expected.tsv, made by
// data/make_xlsformat_expected.py (run it there to regenerate the table);
// colours, date and time flags, the 1904 system, texts and failures are
// checked by hand below.
#include "grid/base/zogxlsfmt.h"

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QVariant>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(XlsFormat, AgreesWithLibreOfficeText)
{
  const char* Dir = std::getenv("FATHOMIX_TEST_DATA");
  ASSERT_NE(Dir, nullptr) << "FATHOMIX_TEST_DATA is not set";
  QFile F(QString::fromLocal8Bit(Dir) + "/xlsformat_expected.tsv");
  ASSERT_TRUE(F.open(QIODevice::ReadOnly | QIODevice::Text));
  int Cases = 0;
  while (!F.atEnd()) {
    const QStringList Row = QString::fromUtf8(F.readLine()).chopped(1).split(u'\t');
    ASSERT_EQ(Row.size(), 4) << Row.join(u'|').toStdString();
    const QVariant Value = Row[0] == "n" ? QVariant(Row[1].toDouble()) : QVariant(Row[1]);
    EXPECT_EQ(XlsFormat(Value, Row[2]).toStdString(), Row[3].toStdString())
        << Row[1].toStdString() << " with " << Row[2].toStdString();
    ++Cases;
  }
  EXPECT_GT(Cases, 0);
}

struct TXlsFlagsCase {
  QVariant Value;
  const char* Format;
  const char* Text;
  TColor Color; // clNone: left alone
  bool HasDate, HasTime;
};

TEST(XlsFormat, ColoursAndDateTimeFlags)
{
  const TXlsFlagsCase Cases[] = {
      {-1234.5, "#,##0.00;[Red]-#,##0.00", "-1,234.50", 0x0000FF, false, false},
      {1234.5, "#,##0.00;[Red]-#,##0.00", "1,234.50", clNone, false, false},
      {3.0, "[Blue]0", "3", 0xFF0000, false, false},
      {3.0, "[Purple]0", "3", clNone, false, false}, // no colour name: a skipped bracket
      {QString("x"), "[Blue]General", "x", 0xFF0000, false, false},
      {QString("x"), "[Green]", "x", 0x008000, false, false},
      {QString("x"), "[Green]0.00", "x", clNone, false, false},
      {45000.0, "dd/mm/yyyy", "15/03/2023", clNone, true, false},
      {45000.5625, "hh:mm AM/PM", "01:30 PM", clNone, true, true},
      {0.5625, "hh:mm", "13:30", clNone, false, true},
      {0.75, "h AM/PM", "6 PM", clNone, false, true},
      // LibreOffice writes the letters of "A/P" in lower case ("6 p"); the
      // grid keeps the letter case of the format, as the date-time
      // formatter does.
      {0.75, "h A/P", "6 P", clNone, false, true},
      {0.0, "h a/p", "12 a", clNone, false, true},
      {0.75, "h:mm A/P", "6:00 P", clNone, false, true},
      {1.5, "[h]:mm", "36:00", clNone, false, true},
      {QDate(2023, 3, 15), "dd/mm/yyyy", "15/03/2023", clNone, true, false},
  };
  for (const TXlsFlagsCase& C : Cases) {
    TColor Color = clNone;
    bool HasDate = true, HasTime = true;
    EXPECT_EQ(XlsFormatValueEx(C.Value, C.Format, false, Color, HasDate, HasTime), C.Text) << C.Format;
    EXPECT_EQ(Color, C.Color) << C.Format;
    EXPECT_EQ(HasDate, C.HasDate) << C.Format;
    EXPECT_EQ(HasTime, C.HasTime) << C.Format;
  }
}

TEST(XlsFormat, SectionsConditionsAndFailures)
{
  const struct {
    QVariant Value;
    const char* Format;
    const char* Text;
  } Cases[] = {
      {50.0, "[>100]0", "###################"},
      {-5.0, "[>=0]0", "###################"},
      // Only a value of the date kind below 0 fails; a number is formatted.
      {-5.0, "dd/mm/yyyy", "25/12/1899"},
      {QDate(1899, 12, 1), "dd/mm/yyyy", "###################"},
      {150.0, "[>100]0;0.0", "150"},
      {50.0, "[>100]0;0.0", "50.0"},
      {5.0, "[=5]\"five\";0", "five"},
      {-5.0, "[<=0]0;0", "5"},
      {2.5, "@", "2.5"},
      {2.5, "0.0 \"kg\"", "2.5 kg"},
      {2.5, "0.0 kg", "2.5"}, // "k" is no piece: the plain value
      {2.5, "", "2.5"},
      {true, "0.00", "TRUE"},
      {false, "", "FALSE"},
      {QVariant(), "0.00", ""},
      {QString(), "0.00", ""},
      {QString("abc"), "", "abc"},
      {QString("abc"), "0.00", "abc"},
      {QString("abc"), "0;0;0;[Red]\"<\"@\">\"", "<abc>"},
      {QString("abc"), "\"Name: \"@", "Name: abc"},
      {QString("abc"), "General", "abc"},
      {1234.5, "[$EUR-409] #,##0.00", "EUR 1,234.50"},
      {0.5, "[ss]", "43200"},
      {0.001, "[hh]:mm", "00:01"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(XlsFormat(C.Value, C.Format), C.Text) << C.Format << " on " << C.Value.toString().toStdString();
}

// Values without a count of hours: a date-time piece that cannot be
// formatted is "##", numbers beyond the plain masks fall back to the
// general format ("1E308", "INF", "NAN").
TEST(XlsFormat, HugeAndInfiniteValues)
{
  const double Inf = std::numeric_limits<double>::infinity();
  const struct {
    double Value;
    const char* Format;
    const char* Text;
  } Cases[] = {
      {1e308, "[h]", "##"},
      {-1e308, "[h]", "##"},
      {Inf, "[ss]", "##"},
      {-Inf, "[mm]", "##"},
      {std::nan(""), "[h]", "##"},
      {1e308, "[h]:mm", "####"},
      {-Inf, "dd/mm/yyyy", "##"},
      {1e308, "0.00", "1E308"},
      {-Inf, "#,##0", "-INF"},
      {1e308, "0%", "INF"},
      // The largest counts that fit are still written.
      {1e15, "[h]", "24000000000000000"},
      {-1e15, "[h]", "-24000000000000000"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(XlsFormat(C.Value, C.Format).toStdString(), C.Text) << C.Format << " on " << C.Value;
}

// Date and time runs speak the locale's language: its month names, and
// its separators in place of "/" and ":" (German: glibc's de_DE gives
// "%d.%m.%Y" and "M\u00E4rz"). Numbers keep the program's own settings. The
// user's default locale is the one taken when no settings are given.
TEST(XlsFormat, DateRunsTakeTheLocalesNamesAndSeparators)
{
  const TFormatSettings De = FormatSettingsOfLocale(QLocale(QStringLiteral("de_DE")));
  const struct {
    QVariant Value;
    const char* Format;
    const char* Text;
  } Cases[] = {
      {45000.0, "dd/mm/yyyy", "15.03.2023"},
      {45000.0, "d mmmm yyyy", "15 M\u00E4rz 2023"},
      {45000.5625, "hh:mm", "13:30"},
      {1234.5, "#,##0.00", "1,234.50"},
  };
  for (const auto& C : Cases) {
    TColor Color = clNone;
    EXPECT_EQ(XlsFormatValue1904(C.Value, C.Format, false, Color, &De), QString::fromUtf8(C.Text)) << C.Format;
  }
}

TEST(XlsFormat, The1904SystemShiftsDates)
{
  TColor Color = clNone;
  EXPECT_EQ(XlsFormatValue1904(45000.0 - 1462, "dd/mm/yyyy", true, Color), "15/03/2023");
  EXPECT_EQ(XlsFormatValue1904(45000.0, "dd/mm/yyyy", false, Color), "15/03/2023");
  // Numbers are no dates: the system does not touch them.
  EXPECT_EQ(XlsFormatValue1904(2.5, "0.0", true, Color), "2.5");
}

} // namespace
