#pragma once

#include "BVWidgets/Export.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <list>
#include <string>

namespace bv {

/// A private folder with copies of the files of entities, for other applications to open. It ends with this object.
class BV_WIDGETS_EXPORT TemporaryDir {
public:
    struct FileEntry {
        std::string entityName;
        QString fileName;
        QString filePath;
        QDateTime lastModified;
    };

    /// Creates the folder below the base path.
    explicit TemporaryDir(const QString& basePath = getUserBasePath());

    /// A base path that no other user can own, as one in the shared temporary folder could be.
    static QString getUserBasePath();

    /// The cleaned path with a closing "/". A missing folder is created, for its owner alone.
    static QString cleanDir(const QString& path);

    bool isValid() const { return m_folder.isValid(); }

    /// The file name may come from outside: one that names a folder is refused.
    bool addFile(const std::string& entityName, const QString& fileName, const QByteArray& data, bool replace = false);

    /// The entity's first entry. Without one they warn, and give an empty entry or null.
    FileEntry getFileEntry(const std::string& entityName) const;
    FileEntry* getFileEntryRef(const std::string& entityName);

    const std::list<FileEntry>& getAllFiles() const { return m_files; }

    /// The files that others have changed or deleted.
    std::list<FileEntry> getModifiedFiles() const;

    /// With `refresh`, the file no longer counts as modified.
    QByteArray readFileData(const std::string& entityName, bool refresh = false);

    /// Deletes the entity's files. True when there was one.
    bool removeFile(const std::string& entityName);

private:
    QTemporaryDir m_folder;
    std::list<FileEntry> m_files;
};

} // namespace bv
