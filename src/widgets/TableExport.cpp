/*
 * Copies a table to the clipboard as tab-separated text, or exports it as comma-separated text to
 * a file picked in the save dialog. The file is written through saveAtomically, and the path is
 * remembered in the caller's lastPath so the next export offers it.
 */
#include "widgets/TableExport.h"

#include "core/file_requests.h"
#include "widgets/AtomicSave.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDirectory.h"
#include "widgets/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>

namespace fiscalia {

void copyTable(const TextTable& rows)
{
    QApplication::clipboard()->setText(qs(tabSeparated(rows)));
}

bool exportTable(const ExportTarget& target, const TextTable& rows)
{
    // An empty lastPath means nothing has been exported yet, so the default name is offered
    // instead.
    const QString offered = target.lastPath.empty() ? target.defaultName : qs(target.lastPath);
    const QString path = chooseFileToSave(target.dialogs, exportRequest(), offered);
    if (path.isEmpty())
        return false;
    const std::string text = commaSeparated(rows);
    const Result<void> saved = saveAtomically(path, QByteArray::fromStdString(text));
    if (!saved) {
        target.dialogs.notice(QStringLiteral("The table could not be saved in %1: %2. Nothing was changed there.")
                                  .arg(QDir::toNativeSeparators(path), qs(saved.reason())));
        return false;
    }
    // Updated only after a successful write, so a cancelled or failed export keeps offering the
    // earlier path.
    target.lastPath = ss(path);
    return true;
}

} // namespace fiscalia
