#include "BVWidgets/Base/TemporaryDir.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Files/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace bv {

namespace {

template <typename Entries>
auto* findFileEntry(Entries& entries, const std::string& entityName, const char* caller)
{
    const auto found = std::ranges::find(entries, entityName, &TemporaryDir::FileEntry::entityName);
    if (found == entries.end()) {
        BV_LOG_AS(caller, WARNING_LOG,
                  "File entry not found in temporary directory { \"EntityName\": \"" + entityName + "\" }");
    }
    return found == entries.end() ? nullptr : &*found;
}

std::string quotedPath(const QString& path)
{
    return '"' + path.toStdString() + '"';
}

} // namespace

TemporaryDir::TemporaryDir(const QString& basePath) : m_folder(cleanDir(basePath) + "XXXXXX")
{}

QString TemporaryDir::getUserBasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/bravine/files";
}

QString TemporaryDir::cleanDir(const QString& path)
{
    const QString folder = QDir::cleanPath(QString(path).replace('\\', '/'));
    if (!QDir(folder).exists()) {
        if (QDir().mkpath(folder))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        else
            BV_LOG_ERROR("Failed to create temporary directory path: " + quotedPath(folder));
    }
    return folder.endsWith('/') ? folder : folder + '/';
}

bool TemporaryDir::addFile(const std::string& entityName, const QString& fileName, const QByteArray& data, bool replace)
{
    if (!FileSystem::isPlainName(fileName.toStdString())) {
        BV_LOG_ERROR("Not a plain file name: " + quotedPath(fileName));
        return false;
    }

    // Empty, and so no file, when the folder could not be created.
    const QString path = isValid() ? m_folder.filePath(fileName) : QString();
    QFile file(path);
    if (file.exists()) {
        if (!replace)
            return false;
        if (!file.remove()) {
            BV_LOG_ERROR("Failed to remove file at temporary path. Maybe the fill is still open by another "
                         "application. File: " +
                         quotedPath(path));
            return false;
        }
    }
    m_files.remove_if([&](const FileEntry& entry) { return entry.filePath == path; });

    if (!file.open(QIODevice::WriteOnly)) {
        BV_LOG_ERROR("Failed to open file for writing. File: " + quotedPath(path));
        return false;
    }
    if (file.write(data) != data.size() || !file.flush()) {
        BV_LOG_ERROR("Failed to write all data to file. File: " + quotedPath(path));
        file.remove();
        return false;
    }
    file.close();
    m_files.push_back({entityName, fileName, path, QFileInfo(path).lastModified()});
    return true;
}

TemporaryDir::FileEntry TemporaryDir::getFileEntry(const std::string& entityName) const
{
    const FileEntry* entry = findFileEntry(m_files, entityName, "bv::TemporaryDir::getFileEntry");
    return entry ? *entry : FileEntry();
}

TemporaryDir::FileEntry* TemporaryDir::getFileEntryRef(const std::string& entityName)
{
    return findFileEntry(m_files, entityName, "bv::TemporaryDir::getFileEntryRef");
}

std::list<TemporaryDir::FileEntry> TemporaryDir::getModifiedFiles() const
{
    std::list<FileEntry> modified;
    std::ranges::copy_if(m_files, std::back_inserter(modified), [](const FileEntry& entry) {
        return QFileInfo(entry.filePath).lastModified() != entry.lastModified;
    });
    return modified;
}

QByteArray TemporaryDir::readFileData(const std::string& entityName, bool refresh)
{
    FileEntry* entry = getFileEntryRef(entityName);
    if (!entry)
        return {};
    QFile file(entry->filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        BV_LOG_ERROR("Failed to open file for reading. File: " + quotedPath(entry->filePath));
        return {};
    }
    if (refresh)
        entry->lastModified = QFileInfo(entry->filePath).lastModified();
    return file.readAll();
}

bool TemporaryDir::removeFile(const std::string& entityName)
{
    return 0 < m_files.remove_if([&](const FileEntry& entry) {
        if (entry.entityName != entityName)
            return false;
        if (QFile::remove(entry.filePath))
            return true;
        BV_LOG_WARNING("Failed to remove file from temporary directory { \"EntityName\": \"" + entityName +
                       "\", \"FilePath\": " + quotedPath(entry.filePath) + " }");
        return false;
    });
}

} // namespace bv
