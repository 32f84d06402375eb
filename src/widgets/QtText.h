#pragma once
#include "core/number_format.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>


namespace fiscalia {

class Date;

// Conversions between the engine's UTF-8 texts and Qt's.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline std::string ss(const QString& text) { return text.toStdString(); }

// The separators of the current locale (QLocale(), which tests may pin).
NumberSymbols localeNumberSymbols();

// The system's short date form with a two-digit year widened to four digits.
QString shortDateFormat();
QString toShortDate(const QDate& date);
QString toShortDate(const Date& date);
// Reads a date typed by the user: the short date form first, then the
// short form as typableDate() writes it, the locale's long and ISO forms and
// a few common spellings with month names.
std::optional<QDate> parseUserDate(const QString& text);

// A date as the user can type it into a date box: the short date form
// written with the digits 0 to 9 and no characters but "/", ".", "-" and
// blanks (a locale's own digits become ASCII ones; its letters, marks and
// quoted words are left out). When that text would not read back as the same
// date through parseUserDate() (a short form with a month's name, say), the
// date in ISO form, yyyy-MM-dd.
QString typableDate(const QDate& date);

// The form typableDate() writes, for a reader: "MM/DD/YYYY", "DD.MM.YYYY",
// or "YYYY-MM-DD" where the short form cannot be typed. Only digits and the
// separators stand in it where the box takes them.
QString typableDateForm();

QDate toQDate(const Date& date);
Date fromQDate(const QDate& date);

} // namespace fiscalia
