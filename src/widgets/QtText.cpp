#include "widgets/QtText.h"

#include "core/date.h"

#include <QLocale>
#include <QStringList>

namespace fiscalia {

NumberSymbols localeNumberSymbols()
{
    const QLocale locale;
    NumberSymbols symbols;
    symbols.decimal = ss(locale.decimalPoint());
    symbols.group = ss(locale.groupSeparator());
    return symbols;
}

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString toShortDate(const QDate& date)
{
    return QLocale().toString(date, shortDateFormat());
}

QString toShortDate(const Date& date)
{
    return toShortDate(toQDate(date));
}

namespace {

bool isTypableSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(' ');
}

// The short date form cut down to what can be typed: the day, month and year
// fields and the separators a date box takes. Quoted text (the Bulgarian
// "'г.'") and other characters (the right-to-left marks of Arabic forms) are
// dropped, blanks are folded and the ends trimmed. Empty when a field is a
// name (MMM, ddd), which no box of digits can hold, or a field is missing.
QString typableDateFormat()
{
    const QString format = shortDateFormat();
    QString out;
    bool quoted = false;
    bool afterWord = false; // a word was dropped: its abbreviation point goes too
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            afterWord = true;
            continue;
        }
        if (quoted)
            continue;
        if (afterWord && isTypableSeparator(c) && c != QLatin1Char(' '))
            continue;
        afterWord = false;
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            qsizetype run = 1;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            if ((c != QLatin1Char('y') && run > 2) || (c == QLatin1Char('y') && run != 2 && run != 4))
                return {};
            out += QString(run, c);
            i += run - 1;
        } else if (isTypableSeparator(c) || c.isSpace()) {
            out += c.isSpace() ? QLatin1Char(' ') : c;
        } else if (c.isLetter()) {
            afterWord = true;
        }
    }
    out = out.simplified();
    if (!out.contains(QLatin1Char('d')) || !out.contains(QLatin1Char('M')) || !out.contains(QLatin1Char('y')))
        return {};
    return out;
}

} // namespace

QString typableDate(const QDate& date)
{
    const QString iso = date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString format = typableDateFormat();
    if (format.isEmpty())
        return iso;
    // The C locale writes ASCII digits whatever the user's locale.
    const QString text = QLocale::c().toString(date, format);
    const std::optional<QDate> back = parseUserDate(text);
    return back && *back == date ? text : iso;
}

QString typableDateForm()
{
    QString form = typableDateFormat();
    if (form.isEmpty())
        form = QStringLiteral("yyyy-MM-dd");
    form.replace(QLatin1Char('d'), QLatin1Char('D'));
    form.replace(QLatin1Char('y'), QLatin1Char('Y'));
    return form;
}

std::optional<QDate> parseUserDate(const QString& typed)
{
    const QString text = typed.simplified();
    if (text.isEmpty())
        return std::nullopt;
    const QLocale locale;
    QStringList formats{shortDateFormat(), locale.dateFormat(QLocale::ShortFormat)};
    if (const QString typable = typableDateFormat(); !typable.isEmpty())
        formats << typable;
    formats << QStringList{locale.dateFormat(QLocale::LongFormat), QStringLiteral("yyyy-MM-dd"),
                           QStringLiteral("d MMMM yyyy"), QStringLiteral("d MMM yyyy"),
                           QStringLiteral("MMMM d yyyy"), QStringLiteral("MMM d yyyy"),
                           QStringLiteral("MMMM d, yyyy"), QStringLiteral("MMM d, yyyy")};
    // A year typed with two digits is taken as 2000..2069 or 1970..1999.
    auto widen = [](QDate date) {
        if (date.year() >= 0 && date.year() < 100)
            date = date.addYears(date.year() < 70 ? 2000 : 1900);
        return date;
    };
    for (const QString& format : formats) {
        for (const QLocale& reader : {locale, QLocale::c()}) {
            QDate date = reader.toDate(text, format);
            if (!date.isValid())
                continue;
            if (format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"))
                && date.year() < 1970)
                date = date.addYears(100); // "yy" reads 00..69 as 1900..1969
            date = widen(date);
            if (date.year() >= 1 && date.year() <= 9999)
                return date;
        }
    }
    return std::nullopt;
}

QDate toQDate(const Date& date)
{
    return QDate(date.year(), date.month(), date.day());
}

Date fromQDate(const QDate& date)
{
    const auto day = Date::fromYmd(date.year(), date.month(), date.day());
    return day ? *day : Date();
}

} // namespace fiscalia
