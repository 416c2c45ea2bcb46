/*
 * Keeps lists of search folders in one uniform spelling and finds files below them, with earlier
 * folders taking precedence.
 */
#include "BVWidgets/Style/SearchPaths.h"

#include "BVCore/Logging/Log.h"

#include <QFileInfo>

namespace bv {

bool appendSearchPath(QStringList& folders, QString path, const SearchPathTexts& texts)
{
    if (path.isEmpty()) {
        BV_LOG_AS(texts.origin, WARNING_LOG, "Empty search path provided. Ignoring");
        return false;
    }
    // Spelled uniformly before the duplicate test: "C:\Icons" becomes "C:/Icons/". The closing "/"
    // lets findInSearchPaths simply join the two parts.
    path.replace('\\', '/');
    if (!path.endsWith('/'))
        path += '/';
    if (folders.contains(path))
        return true;

    const bool exists = QFileInfo::exists(path);
    if (exists)
        folders.append(path);
    BV_LOG_AS(texts.origin, DETAILED_LOG, (exists ? texts.added : texts.missing) + '"' + path.toStdString() + '"');
    return exists;
}

QString findInSearchPaths(const QStringList& folders, const QString& subPath)
{
    // Whole parts are compared, so "../a.png" finds nothing while "a..b.png" is looked up.
    if (subPath.split('/').contains(".."))
        return {};
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + subPath))
            return folder + subPath;
    }
    return {};
}

} // namespace bv
