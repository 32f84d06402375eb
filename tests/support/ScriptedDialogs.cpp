/*
 * Answers the program's dialog requests from test scripts and records each request in public lists
 * that tests compare. Questions, confirmations, line inputs and file choices take their answers
 * from queues filled beforehand; an empty queue gives false, no answer or an empty name. Modal
 * dialogs run the script stored under their object name and are otherwise rejected unseen.
 * Printing can build a preview to count pages and writes to a PDF unless the answer cancels. clear
 * resets only part of this state.
 */
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrinter>
#include <QPrintPreviewWidget>

#include "core/file_requests.h"

namespace fiscalia::test {

void ScriptedDialogs::message(Message message)
{
    // Messages are kept as numbers from messageNumber, which is why tests compare them with lists
    // such as {4, 7}.
    messages.push_back(messageNumber(message));
}

void ScriptedDialogs::messageWithCause(Message message, const QString& cause)
{
    messages.push_back(messageNumber(message));
    causes << cause;
}

void ScriptedDialogs::notice(const QString& text)
{
    notices << text;
}

bool ScriptedDialogs::question(int number)
{
    questions.push_back(number);
    // A question with no queued reply is answered false.
    if (replies.empty())
        return false;
    const bool reply = replies.front();
    replies.pop_front();
    return reply;
}

bool ScriptedDialogs::confirm(const QString& text)
{
    confirmations << text;
    if (confirmReplies.empty())
        return false;
    const bool reply = confirmReplies.front();
    confirmReplies.pop_front();
    return reply;
}

void ScriptedDialogs::beep()
{
    ++beeps;
}

int ScriptedDialogs::runModal(QDialog& dialog, DialogPlace place)
{
    modalPlaces.push_back(place);
    const auto script = scripts.find(dialog.objectName());
    // With no script for the dialog's object name, the dialog is rejected without being shown.
    if (script == scripts.end()) {
        dialog.reject();
        return dialog.result();
    }
    // The dialog is shown and made active before its script runs, so the script works on a
    // visible, active window.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    script->second(dialog);
    // A script that leaves the dialog open has it rejected, so runModal always returns a settled
    // result.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

std::optional<QString> ScriptedDialogs::lineInput(const QString& prompt, const QString&)
{
    linePrompts << prompt;
    std::optional<QString> answer;
    if (!lineAnswers.empty()) {
        // swap moves the queued answer out, so a queued empty optional comes back as no answer.
        answer.swap(lineAnswers.front());
        lineAnswers.pop_front();
    }
    return answer;
}

QString ScriptedDialogs::chooseFile(const FileRequest& request, const QString& defaultName)
{
    fileCodes.push_back(request.code);
    fileDefaults << defaultName;
    // The whileChoosingFile hook lets a test act while the choice is still pending, before the
    // answer is taken.
    if (whileChoosingFile)
        whileChoosingFile();
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

PrintOutcome ScriptedDialogs::print(QPrinter& printer, const PagePainter& paint)
{
    ++printDialogs;
    if (preview) {
        // The preview the print dialog offers, drawn by the same painter.
        QPrintPreviewWidget widget(&printer);
        QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, &widget,
                         [&paint](QPrinter* target) { paint(*target); });
        widget.updatePreview();
        previewPages = widget.pageCount();
    }
    // With printerAnswer false the painter is never run for the printer, and the outcome is
    // Cancelled.
    if (!printerAnswer)
        return PrintOutcome::Cancelled;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Output goes to printedTo if set, or else to a temporary PDF named with the process id.
    printer.setOutputFileName(!printedTo.isEmpty() ? printedTo
                                                   : QDir::temp().filePath(QStringLiteral("fiscalia-scripted-%1.pdf")
                                                                               .arg(QCoreApplication::applicationPid())));
    // A painter that returns false gives Failed rather than Printed.
    return paint(printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

// clear keeps the file and line queues and their records, the modal scripts, and the print
// settings and counters.
void ScriptedDialogs::clear()
{
    messages.clear();
    causes.clear();
    notices.clear();
    confirmations.clear();
    confirmReplies.clear();
    questions.clear();
    replies.clear();
    beeps = 0;
    modalPlaces.clear();
}

} // namespace fiscalia::test
