/*
 * Builds TFormatSettings records either from fixed English values or from what a QLocale reports.
 * GetLocaleFormatSettings passes the user's default id on to FormatSettingsOfLocale, which hands
 * the C locale back as LOCALE_EN_GB; that id takes the fixed path, so the two functions cannot
 * call each other in a loop. For other locales the helpers translate Qt's patterns and currency
 * texts into the run-time's letters and layout numbers. The process-wide FormatSettings is filled
 * from the fixed values at program start and so does not depend on the environment.
 */
#include "rtl/FormatSettings.h"

#include <QLocale>

#include <algorithm>

namespace {

// Short names are the first three letters of the long ones: "September" gives "Sep", "Thursday"
// gives "Thu".
void SetEnglishNames(TFormatSettings& FS)
{
  static const char* const Long[12] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  static const char* const Days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int I = 0; I < 12; ++I) {
    FS.LongMonthNames[I] = QString::fromLatin1(Long[I]);
    FS.ShortMonthNames[I] = FS.LongMonthNames[I].left(3);
  }
  for (int I = 0; I < 7; ++I) {
    FS.LongDayNames[I] = QString::fromLatin1(Days[I]);
    FS.ShortDayNames[I] = FS.LongDayNames[I].left(3);
  }
}

// A date or time format of the locale in the run-time's letters: months
// "m", minutes "n", the 12-hour marker "AMPM"; quoted text stays quoted,
// and the time zone, which the run-time cannot format, goes.
String RuntimeFormat(const QString& Qt)
{
  // For example "HH:mm:ss t" becomes "hh:nn:ss": the zone letter is dropped and the space it
  // leaves at the end is trimmed.
  String R;
  for (qsizetype I = 0; I < Qt.size();) {
    const QChar C = Qt[I];
    qsizetype N = 1;
    while (I + N < Qt.size() && Qt[I + N] == C)
      ++N;
    if (C == u'\'') {
      const qsizetype Close = Qt.indexOf(u'\'', I + 1);
      const qsizetype End = Close < 0 ? Qt.size() : Close;
      R += u'"' + Qt.mid(I + 1, End - I - 1) + u'"';
      I = End + 1;
      continue;
    }
    // The marker is "AP", "ap" or a single letter, so this steps over one or two characters, not
    // over the run of N equal ones.
    if (C == u'a' || C == u'A') {
      R += QStringLiteral("AMPM");
      I += (I + 1 < Qt.size() && (Qt[I + 1] == u'p' || Qt[I + 1] == u'P')) ? 2 : 1;
      continue;
    }
    if (C == u't') {
      I += N;
      continue;
    }
    // Both changes are made in one pass over the source. Replacing M by m first and m by n
    // afterwards would turn the months into minutes.
    const QChar To = C == u'M' ? u'm' : C == u'm' ? u'n' : C == u'H' ? u'h' : C;
    R += String(N, To);
    I += N;
  }
  return R.trimmed();
}

// The first character of a locale format that is neither a letter nor
// inside quotes: its separator.
QChar SeparatorOf(const QString& Qt, QChar Otherwise)
{
  // A space counts as a separator too: "dd.MM.yyyy" gives '.', "d MMM yyyy" gives ' '.
  bool Quoted = false;
  for (const QChar C : Qt) {
    if (C == u'\'')
      Quoted = !Quoted;
    else if (!Quoted && !C.isLetter())
      return C;
  }
  return Otherwise;
}

// The run-time's number of a currency layout: the locale's text of 1 and
// of -1, with the symbol as "$", looked up among the layouts it numbers.
uint8_t CurrencyLayout(const QLocale& L, double Value, std::initializer_list<const char*> Layouts, uint8_t Otherwise)
{
  String Text = L.toCurrencyString(Value, QStringLiteral("$"), 0);
  // The layouts are plain ASCII, while a locale may use a no-break space, a narrow no-break space
  // or the true minus sign; unreplaced, those texts would match nothing.
  Text.replace(QChar(0x00A0), u' ');
  Text.replace(QChar(0x202F), u' ');
  Text.replace(QChar(0x2212), u'-');
  // The position in the list is the result, so the order of the layouts must not change: "-1 $" is
  // entry 8 of the negative list below.
  uint8_t Index = 0;
  for (const char* Layout : Layouts) {
    if (Text == QString::fromLatin1(Layout))
      return Index;
    ++Index;
  }
  return Otherwise;
}

} // namespace

TFormatSettings FormatSettingsOfLocale(const QLocale& L)
{
  if (L.language() == QLocale::C)
    return GetLocaleFormatSettings(LOCALE_EN_GB);
  TFormatSettings FS;
  FS.DecimalSeparator = L.decimalPoint().isEmpty() ? QLatin1Char('.') : L.decimalPoint()[0];
  FS.ThousandSeparator = L.groupSeparator().isEmpty() ? QLatin1Char(',') : L.groupSeparator()[0];
  // With a decimal comma, a list separated by commas could not be told from its numbers.
  FS.ListSeparator = FS.DecimalSeparator == u',' ? QLatin1Char(';') : QLatin1Char(',');
  const QString ShortDate = L.dateFormat(QLocale::ShortFormat), ShortTime = L.timeFormat(QLocale::ShortFormat);
  // The separators are taken from Qt's own pattern, because SeparatorOf skips single quotes and
  // RuntimeFormat turns those into double ones.
  FS.DateSeparator = SeparatorOf(ShortDate, QLatin1Char('/'));
  FS.TimeSeparator = SeparatorOf(ShortTime, QLatin1Char(':'));
  FS.ShortDateFormat = RuntimeFormat(ShortDate);
  FS.LongDateFormat = RuntimeFormat(L.dateFormat(QLocale::LongFormat));
  FS.ShortTimeFormat = RuntimeFormat(ShortTime);
  FS.LongTimeFormat = RuntimeFormat(L.timeFormat(QLocale::LongFormat));
  FS.TimeAMString = L.amText();
  FS.TimePMString = L.pmText();
  FS.CurrencyString = L.currencySymbol();
  FS.CurrencyDecimals = 2;
  FS.CurrencyFormat = CurrencyLayout(L, 1, {"$1", "1$", "$ 1", "1 $"}, 0);
  FS.NegCurrFormat = CurrencyLayout(L, -1,
                                    {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-", "-1 $", "-$ 1", "1 $-",
                                     "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"},
                                    1);
  for (int I = 0; I < 12; ++I) {
    FS.LongMonthNames[I] = L.monthName(I + 1, QLocale::LongFormat);
    FS.ShortMonthNames[I] = L.monthName(I + 1, QLocale::ShortFormat);
  }
  // Sunday first here; the locale counts Monday as 1 and Sunday as 7.
  for (int I = 0; I < 7; ++I) {
    FS.LongDayNames[I] = L.dayName(I == 0 ? 7 : I, QLocale::LongFormat);
    FS.ShortDayNames[I] = L.dayName(I == 0 ? 7 : I, QLocale::ShortFormat);
  }
  // Qt counts Monday as 1 and Sunday as 7; here they are 0 and 6.
  FS.FirstDayOfWeek = uint8_t(std::clamp(int(L.firstDayOfWeek()) - 1, 0, 6));
  return FS;
}

TFormatSettings GetLocaleFormatSettings(int32_t Lcid)
{
  if (Lcid == LOCALE_USER_DEFAULT)
    return FormatSettingsOfLocale(QLocale::system());
  TFormatSettings FS;
  FS.DecimalSeparator = QLatin1Char('.');
  FS.ThousandSeparator = QLatin1Char(',');
  FS.ListSeparator = QLatin1Char(',');
  FS.TimeSeparator = QLatin1Char(':');
  FS.DateSeparator = QLatin1Char('/');
  FS.TimeAMString = QStringLiteral("AM");
  FS.TimePMString = QStringLiteral("PM");
  FS.CurrencyDecimals = 2;
  SetEnglishNames(FS);
  if (Lcid == LOCALE_EN_US) {
    FS.ShortDateFormat = QStringLiteral("M/d/yyyy");
    FS.LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    FS.ShortTimeFormat = QStringLiteral("h:nn AMPM");
    FS.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    FS.CurrencyString = QStringLiteral("$");
    FS.CurrencyFormat = 0;
    // Layout 0 is "($1)" and layout 1, used below, is "-$1", as numbered in
    // FormatSettingsOfLocale.
    FS.NegCurrFormat = 0;
    FS.FirstDayOfWeek = 6;
  } else {
    FS.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    FS.LongDateFormat = QStringLiteral("dd mmmm yyyy");
    FS.ShortTimeFormat = QStringLiteral("hh:nn");
    FS.LongTimeFormat = QStringLiteral("hh:nn:ss");
    FS.CurrencyString = QString(QChar(0x00A3));
    FS.CurrencyFormat = 0;
    FS.NegCurrFormat = 1;
  }
  return FS;
}

// Filled during dynamic initialization, whose order between source files is not fixed; the
// constructor of a global elsewhere must not rely on it.
TFormatSettings FormatSettings = GetLocaleFormatSettings(LOCALE_EN_GB);
