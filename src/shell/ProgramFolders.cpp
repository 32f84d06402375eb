/*
 * Lists the help and sample files read from the data folder, and decides where that folder is. It
 * is the installed share folder when the application's help file is found there; otherwise it is
 * the program's own folder.
 */
#include "shell/ProgramFolders.h"

#include "shell/HelpViewer.h"

#include <QDir>
#include <QFileInfo>

// The build passes the data folder's place relative to the program's folder
// as it installs them.
#ifndef FISCALIA_DATA_FROM_PROGRAM
#define FISCALIA_DATA_FROM_PROGRAM "../share/fiscalia"
#endif

namespace fiscalia {

QStringList helpFileNames()
{
    return {QString::fromLatin1(ApplicationHelpFile), QString::fromLatin1(GetRichHelpFile)};
}

QStringList sampleFileNames()
{
    return {QStringLiteral("DtaSampl.KVS"), QStringLiteral("NetSampl.KVW"), QStringLiteral("MortSampl.umd"),
            QStringLiteral("LoanSampl.uld")};
}

QString installedDataPath()
{
    return QStringLiteral(FISCALIA_DATA_FROM_PROGRAM);
}

ProgramFolders locateProgramFolders(const QString& programDir)
{
    const QString shared = QDir::cleanPath(QDir(programDir).filePath(installedDataPath()));
    // With the default relative path, a program in /usr/bin looks in /usr/share/fiscalia after
    // cleanPath. Only the application's help file is checked, so a share folder without it falls
    // back to programDir with installed false.
    if (QFileInfo(QDir(shared).filePath(QString::fromLatin1(ApplicationHelpFile))).isFile())
        return {shared, true};
    return {programDir, false};
}

} // namespace fiscalia
