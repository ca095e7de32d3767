// Format settings read from a locale. The expected values are glibc's for
// the same locales (`LC_ALL=de_DE.utf8 locale decimal_point thousands_sep
// d_fmt t_fmt mon day first_weekday`, and the currency layout from
// p_cs_precedes, p_sep_by_space and n_sign_posn), which agree with the
// locale data these settings come from on everything compared here (for
// English (United Kingdom) they differ on negative amounts of money, which
// are left out).
#include "rtl/FormatSettings.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct TLocaleCase {
  const char* Name;
  QChar Decimal, Thousand, DateSep, TimeSep;
  const char* January;
  const char* March;
  const char* Sunday;
  const char* Monday;
  uint8_t FirstDay; // 0 Monday
  const char* Currency;
  uint8_t CurrencyFormat;
  int NegCurrFormat; // -1: not compared
};

TEST(FormatSettings, ReadFromALocale)
{
  const TLocaleCase Cases[] = {
      {"de_DE", u',', u'.', u'.', u':', "Januar", "M\u00E4rz", "Sonntag", "Montag", 0, "\u20AC", 3, 8},
      {"en_GB", u'.', u',', u'/', u':', "January", "March", "Sunday", "Monday", 0, "\u00A3", 0, -1},
  };
  for (const TLocaleCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TFormatSettings FS = FormatSettingsOfLocale(QLocale(QString::fromLatin1(C.Name)));
    EXPECT_EQ(FS.DecimalSeparator, C.Decimal);
    EXPECT_EQ(FS.ThousandSeparator, C.Thousand);
    EXPECT_EQ(FS.DateSeparator, C.DateSep);
    EXPECT_EQ(FS.TimeSeparator, C.TimeSep);
    EXPECT_EQ(FS.LongMonthNames[0], QString::fromUtf8(C.January));
    EXPECT_EQ(FS.LongMonthNames[2], QString::fromUtf8(C.March));
    EXPECT_EQ(FS.LongDayNames[0], QString::fromUtf8(C.Sunday));
    EXPECT_EQ(FS.LongDayNames[1], QString::fromUtf8(C.Monday));
    EXPECT_EQ(FS.FirstDayOfWeek, C.FirstDay);
    EXPECT_EQ(FS.CurrencyString, QString::fromUtf8(C.Currency));
    EXPECT_EQ(FS.CurrencyFormat, C.CurrencyFormat);
    if (C.NegCurrFormat >= 0) {
      EXPECT_EQ(FS.NegCurrFormat, C.NegCurrFormat);
    }
  }
}

// The locale's formats in the run-time's letters: months "m", minutes "n".
TEST(FormatSettings, LocaleFormatsUseTheRuntimeLetters)
{
  const TFormatSettings De = FormatSettingsOfLocale(QLocale(QStringLiteral("de_DE")));
  EXPECT_EQ(De.ShortDateFormat.toLower().count(u'm'), 2);
  EXPECT_TRUE(De.ShortTimeFormat.contains(QStringLiteral("nn"))) << De.ShortTimeFormat.toStdString();
  EXPECT_FALSE(De.ShortTimeFormat.contains(u'm')) << De.ShortTimeFormat.toStdString();
  const TFormatSettings Us = FormatSettingsOfLocale(QLocale(QStringLiteral("en_US")));
  EXPECT_TRUE(Us.ShortTimeFormat.contains(QStringLiteral("AMPM"))) << Us.ShortTimeFormat.toStdString();
  EXPECT_EQ(Us.FirstDayOfWeek, 6); // Sunday
}

// A locale that names nothing of its own (C, POSIX) keeps the program's
// English (United Kingdom) settings.
TEST(FormatSettings, TheCLocaleGivesTheUnitedKingdomSettings)
{
  const TFormatSettings C = FormatSettingsOfLocale(QLocale::c());
  const TFormatSettings Uk = GetLocaleFormatSettings(LOCALE_EN_GB);
  EXPECT_EQ(C.ShortDateFormat, Uk.ShortDateFormat);
  EXPECT_EQ(C.DateSeparator, Uk.DateSeparator);
  EXPECT_EQ(C.LongMonthNames, Uk.LongMonthNames);
}

} // namespace

namespace {

// Run by the test below in a process of its own, whose environment names
// German as the user's locale.
TEST(FormatSettingsChild, UserDefaultInAGermanEnvironment)
{
  if (qEnvironmentVariableIsEmpty("FATHOMIX_LOCALE_CHILD"))
    GTEST_SKIP() << "run by FormatSettings.TheUsersDefaultFollowsTheEnvironment";
  const TFormatSettings FS = GetLocaleFormatSettings(LOCALE_USER_DEFAULT);
  EXPECT_EQ(FS.DecimalSeparator, u',');
  EXPECT_EQ(FS.DateSeparator, u'.');
  EXPECT_EQ(FS.LongMonthNames[2], QStringLiteral("M\u00E4rz"));
}

// The user's default locale is the one the environment names, read when
// the program asks for it.
TEST(FormatSettings, TheUsersDefaultFollowsTheEnvironment)
{
  QProcess Child;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
  Env.insert(QStringLiteral("FATHOMIX_LOCALE_CHILD"), QStringLiteral("1"));
  Child.setProcessEnvironment(Env);
  Child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
              {QStringLiteral("--gtest_filter=FormatSettingsChild.*")});
  ASSERT_TRUE(Child.waitForFinished(30000));
  const QByteArray Out = Child.readAllStandardOutput();
  EXPECT_EQ(Child.exitCode(), 0) << Out.toStdString();
  EXPECT_TRUE(Out.contains("[  PASSED  ] 1 test")) << Out.toStdString();
}

} // namespace
