/*
 * Shares one remembered folder among the file dialogs: chosen writes it, get and proposed read it.
 */
#include "BVWidgets/Dialogs/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace bv {
namespace {

QString& lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString FileDialogFolder::get()
{
    return lastFolder().isEmpty() ? QDir::homePath() : lastFolder();
}

QString FileDialogFolder::proposed(const QString& fileName, const QString& suffix)
{
    QString name = fileName;
    name.replace('/', '_').replace('\\', '_').replace(QChar(0), '_');
    if (name.isEmpty() || name == "." || name == "..")
        name.prepend('_');
    // With the suffix "txt", "v1.2" becomes "v1.2.txt", while "a.txt" stays.
    if (!suffix.isEmpty() && !name.endsWith('.' + suffix))
        name += '.' + suffix;
    return QDir(get()).filePath(name);
}

void FileDialogFolder::chosen(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo chosenPath(path);
    // A path that does not exist yet, such as a new file to save, counts as a file and gives its
    // parent folder.
    lastFolder() = chosenPath.isDir() ? chosenPath.absoluteFilePath() : chosenPath.absolutePath();
}

} // namespace bv
