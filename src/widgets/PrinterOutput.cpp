/*
 * Turns reports and images into printed pages. print() is the one path every printout takes: it
 * clears the last error, sets the margins, and either writes straight into the PDF named by
 * FISCALIA_PRINT_TO or hands a painting callback to the print dialog of Dialogs. A PDF bound for a
 * file is first drawn into a temporary file, checked for a complete trailer, and only then saved
 * to its target. printReport and printImage supply the callbacks, fittedFont shrinks the font
 * until a report line fits, and the free functions wrap the header prompt and failure notice
 * around a report printout.
 */
#include "widgets/PrinterOutput.h"

#include "core/app_state.h"
#include "core/personal_settings.h"
#include "core/report.h"
#include "core/safe_read.h"
#include "widgets/AtomicSave.h"
#include "widgets/Dialogs.h"
#include "widgets/QtText.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <string_view>

namespace fiscalia {

namespace {

const QString StandIn = QStringLiteral("Liberation Mono");

// Asked afresh at each call, so a font installed while the program runs is found.
bool standInAvailable()
{
    return QFontDatabase::families().contains(StandIn);
}

// A printout with many graphs may be large, but never this large.
constexpr std::size_t PdfLimit = 512u * 1024 * 1024;

// Whether a PDF was written to its end: the cross-reference table the
// trailer points at is where the trailer says, and the end mark follows.
// Bytes lost on the way (a full disk) move the table or cut the end off.
bool completePdf(const std::string& pdf)
{
    const std::string_view text(pdf);
    // Trailing line breaks and blanks after the end mark are allowed.
    const std::size_t end = text.find_last_not_of("\r\n ");
    if (end == std::string_view::npos || !text.substr(0, end + 1).ends_with("%%EOF"))
        return false;
    const std::size_t start = text.rfind("startxref");
    if (start == std::string_view::npos)
        return false;
    // Nine is the length of "startxref"; the blanks and line breaks after it are skipped before
    // the number.
    std::size_t at = start + 9;
    while (at < text.size() && (text[at] == '\r' || text[at] == '\n' || text[at] == ' '))
        ++at;
    std::size_t offset = 0;
    bool digits = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        offset = offset * 10 + static_cast<std::size_t>(text[at] - '0');
        digits = true;
        // Parsing stops as soon as the offset passes the text's length, so the number cannot wrap
        // around, and the substr below never starts beyond the end.
        if (offset > text.size())
            return false;
    }
    // For a text ending "startxref\n1234\n%%EOF", the four bytes at offset 1234 must read "xref".
    return digits && text.substr(offset, 4) == "xref";
}

} // namespace

QFont printerFont(int printFontChoice)
{
    if (printFontChoice >= 1 && printFontChoice <= 3 && standInAvailable()) {
        QFont font(StandIn);
        font.setPointSizeF(9.0 + printFontChoice); // 10, 11 or 12 point
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        return font;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10.0);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

int setupPrinterFont(AppState& state)
{
    int choice = state.PrintFontChoice;
    // The choice in state is only read; the page length is derived from the choice that can be
    // honoured, so PageLines matches the font actually printed.
    if (choice >= 1 && choice <= 3 && !standInAvailable())
        choice = 0;
    state.PageLines = pageLinesFor(choice);
    return choice;
}

PrinterOutput::PrinterOutput(Dialogs& dialogs) : dialogs_(dialogs) {}

void PrinterOutput::preparePage(QPrinter& printer)
{
    // Shared by print and characterWidthPoints, so measured widths match the printed page.
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

PrinterOutput::Result PrinterOutput::print(QPrinter& printer, const QString& documentName, const PagePainter& paint)
{
    // Cleared first so that error() describes only this call.
    error_.clear();
    printer.setDocName(documentName);
    preparePage(printer);
    // A file chosen in the print dialog is written like every other file:
    // whole or not at all. A preview draws on its own engine and is left be.
    const PagePainter guarded = [this, &paint](QPrinter& device) {
        const QPaintEngine* engine = device.paintEngine();
        // Only a PDF written to a named file by the PDF engine goes through the temporary file;
        // anything else is painted directly.
        if (device.outputFormat() == QPrinter::PdfFormat && !device.outputFileName().isEmpty() && engine
            && engine->type() == QPaintEngine::Pdf)
            return paintToPdf(device, paint);
        return paint(device);
    };
    // With this variable set no dialog appears and the printer is switched to PDF output into the
    // named file.
    const QString target = qEnvironmentVariable("FISCALIA_PRINT_TO");
    PrintOutcome outcome = PrintOutcome::Failed;
    if (!target.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        outcome = guarded(printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
    } else {
        outcome = dialogs_.print(printer, guarded);
    }
    switch (outcome) {
    case PrintOutcome::Printed: return Result::Printed;
    case PrintOutcome::Cancelled: return Result::Cancelled;
    case PrintOutcome::Failed: break;
    }
    // A failure whose painter left no reason gets this generic one.
    if (error_.isEmpty())
        error_ = QStringLiteral("The document could not be printed.");
    return Result::Failed;
}

bool PrinterOutput::paintToPdf(QPrinter& printer, const PagePainter& paint)
{
    const QString target = printer.outputFileName();
    QTemporaryFile draft(QDir::temp().filePath(QStringLiteral("fiscalia-printout-XXXXXX.pdf")));
    if (!draft.open()) {
        error_ = QStringLiteral("The printout could not be prepared in %1: %2.")
                     .arg(QDir::toNativeSeparators(QDir::tempPath()), draft.errorString());
        return false;
    }
    // Closed so that the printer can write to the path; QTemporaryFile removes the file when draft
    // is destroyed.
    draft.close(); // the file stays until `draft` goes
    printer.setOutputFileName(draft.fileName());
    const bool drawn = paint(printer);
    // The chosen name is put back even when drawing failed, so the printer still names the user's
    // file afterwards.
    printer.setOutputFileName(target);
    if (!drawn)
        return false;
    // An unreadable draft or one without a complete trailer leaves the chosen file untouched.
    const fiscalia::Result<std::string> pdf = readFileSafely(ss(draft.fileName()), PdfLimit);
    if (!pdf || !completePdf(*pdf)) {
        error_ = QStringLiteral("The printout could not be written completely (is the disk full?); %1 was not "
                                "touched.")
                     .arg(QDir::toNativeSeparators(target));
        return false;
    }
    const fiscalia::Result<void> saved = saveAtomically(target, QByteArray::fromStdString(*pdf));
    if (!saved) {
        error_ = QStringLiteral("The printout could not be saved in %1: %2. A file already there is unchanged.")
                     .arg(QDir::toNativeSeparators(target), qs(saved.reason()));
        return false;
    }
    return true;
}

QFont PrinterOutput::fittedFont(const Report& report, const QPrinter& printer)
{
    QFont font = printerFont(report.printFontChoice);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The font shrinks until a report's line (ReportColumns characters, the
    // width its long texts are wrapped to) fits the paper's width.
    QPrinter& device = const_cast<QPrinter&>(printer);
    const QFontMetricsF metrics(font, &device);
    // An 'M' of 60 pixels times ReportColumns of 80 needs 4800 pixels; on a 4500-pixel width a
    // 10-point font becomes 10 × 4500 / 4800 × 0.995, about 9.33 point, the last factor keeping a
    // little room for rounding.
    const qreal needed = metrics.horizontalAdvance(QLatin1Char('M')) * ReportColumns;
    if (needed > area.width())
        font.setPointSizeF(font.pointSizeF() * area.width() / needed * 0.995);
    return font;
}

double PrinterOutput::characterWidthPoints(const Report& report)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePage(printer);
    const QFont font = fittedFont(report, printer);
    // Pixels to points: 100 pixels at 1200 dots per inch are 100 × 72 / 1200 = 6 points.
    return QFontMetricsF(font, &printer).horizontalAdvance(QLatin1Char('M')) * 72.0 / printer.resolution();
}

bool PrinterOutput::renderReport(const Report& report, QPrinter& printer, QPainter& painter)
{
    const QFont font = fittedFont(report, printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QFontMetricsF metrics(font, &printer);
    // Starting at 1 keeps the division below away from zero when the report or its pages are
    // empty.
    std::size_t longest = 1;
    for (const auto& page : report.pages)
        longest = std::max(longest, page.size());
    // The lines come closer together when the longest page would not fit.
    const qreal pitch = std::min(metrics.lineSpacing(), area.height() / static_cast<qreal>(longest));

    painter.setFont(font);
    painter.setPen(Qt::black);
    bool first = true;
    for (const auto& page : report.pages) {
        // Every page after the first starts a new sheet; a sheet the printer refuses ends the
        // drawing with false.
        if (!first && !printer.newPage())
            return false;
        first = false;
        // The first baseline sits one ascent down, so the first line's tops touch the top of the
        // printable area.
        qreal baseline = metrics.ascent();
        for (const auto& line : page) {
            // Empty lines are not drawn but still take their place on the page.
            if (!line.empty())
                painter.drawText(QPointF(0, baseline), qs(line));
            baseline += pitch;
        }
    }
    return true;
}

PrinterOutput::Result PrinterOutput::printReport(const Report& report, const QString& documentName)
{
    QPrinter printer(QPrinter::HighResolution);
    return print(printer, documentName, [this, &report](QPrinter& device) {
        QPainter painter;
        if (!painter.begin(&device)) {
            error_ = QStringLiteral("The printer could not be opened.");
            return false;
        }
        const bool drawn = renderReport(report, device, painter);
        // end() comes first in the condition, so the painter is always closed, even when drawing
        // failed.
        if (!painter.end() || !drawn || device.printerState() == QPrinter::Error) {
            error_ = QStringLiteral("The report could not be printed.");
            return false;
        }
        return true;
    });
}

PrinterOutput::Result PrinterOutput::printImage(const QImage& image, const QString& documentName, bool color)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setColorMode(color ? QPrinter::Color : QPrinter::GrayScale);
    // A wider than tall image prints landscape.
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return print(printer, documentName, [this, &image, color](QPrinter& device) {
        QPainter painter;
        if (!painter.begin(&device)) {
            error_ = QStringLiteral("The printer could not be opened.");
            return false;
        }
        const QRectF area = device.pageLayout().paintRectPixels(device.resolution());
        // The image fills as much of the printable area as its proportions allow, drawn from the
        // top-left corner.
        const QSizeF size = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(0, 0), size),
                          color ? image : image.convertToFormat(QImage::Format_Grayscale8));
        if (!painter.end() || device.printerState() == QPrinter::Error) {
            error_ = QStringLiteral("The graph could not be printed.");
            return false;
        }
        return true;
    });
}

bool beginPrintout(AppState& state, Dialogs& dialogs)
{
    // With no results the user is told so and no header is asked.
    if (state.ResultsReady == 0) {
        dialogs.message(Message::NothingToPrint);
        return false;
    }
    return askPrintHeader(state, dialogs);
}

bool askPrintHeader(AppState& state, Dialogs& dialogs)
{
    const auto header = dialogs.lineInput(QStringLiteral(" Type in one line header information."),
                                          QStringLiteral("Continue &Printout"));
    // A cancelled header window still stores "1" in PrintHeader.
    state.PrintHeader = header ? ss(*header) : std::string("1");
    return header.has_value();
}

bool finishPrintout(const Report& report, Dialogs& dialogs, const QString& documentName)
{
    PrinterOutput output(dialogs);
    const auto result = [&] {
        // The wait cursor lasts only while printing, so it is gone before any failure notice
        // appears.
        const WaitCursor wait;
        return output.printReport(report, documentName);
    }();
    // A cancelled printout brings no notice; only a failure does.
    if (result == PrinterOutput::Result::Failed)
        dialogs.notice(output.error() + QStringLiteral(" Check the printer or the file name and try again."));
    return result == PrinterOutput::Result::Printed;
}

} // namespace fiscalia
