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

QString FileDialogFolder::proposed(const QString& fileName)
{
    return QDir(get()).filePath(fileName);
}

void FileDialogFolder::chosen(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo chosenPath(path);
    lastFolder() = chosenPath.isDir() ? chosenPath.absoluteFilePath() : chosenPath.absolutePath();
}

} // namespace bv
