#pragma once
// Spreadsheet-style number formats ("#,##0.00;[Red]-#,##0.00", "[h]:mm",
// "dd/mm/yyyy", "[>100]0;0.0"): the format splits into up to four
// sections (positive; negative; zero; text), one is chosen by the value's
// sign or by bracketed conditions, and its pieces go to the run-time
// float and date-time formatters. A pragmatic subset: a character no
// piece reader knows makes the result the plain value; nothing is raised.
//
// Values: numbers (integer and floating kinds), dates (QDate, QTime,
// QDateTime: days since 1899-12-30 as everywhere else), texts, Booleans;
// anything else is converted to text. Main thread (the default locale
// settings are made lazily without a lock).
#include "platform/Colors.h"
#include "rtl/Types.h"

class QVariant;
struct TFormatSettings;

// The text the grid shows for a cell of the spreadsheet format type.
String XlsFormat(const QVariant& Value, const String& Format);
// Color receives a section's colour when it names one and is left alone
// otherwise. Settings nullptr: the user's default locale settings.
String XlsFormatValue1904(const QVariant& Value, const String& Format, bool Is1904, TColor& Color,
                          const TFormatSettings* Settings = nullptr);
// HasDate and HasTime: whether date or time parts were formatted.
String XlsFormatValueEx(const QVariant& Value, const String& Format, bool Is1904, TColor& Color, bool& HasDate,
                        bool& HasTime, const TFormatSettings* Settings = nullptr);
