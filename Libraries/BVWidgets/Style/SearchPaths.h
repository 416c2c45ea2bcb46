#pragma once

#include <QStringList>

#include <string>

namespace bv {

/// What is logged, each followed by the path, and under which function's name.
struct SearchPathTexts {
    std::string origin;
    std::string added;
    std::string missing;
};

/// Appends a folder, with forward slashes and a closing one, unless it is listed. False when it does not exist.
bool appendSearchPath(QStringList& folders, QString path, const SearchPathTexts& texts);

/// The path in the first folder that has it, or empty. Names come from services, so ".." finds nothing.
QString findInSearchPaths(const QStringList& folders, const QString& subPath);

} // namespace bv
