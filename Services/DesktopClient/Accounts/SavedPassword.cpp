/*
 * Keeps one password with its address as a small JSON object in a file beside the client's
 * settings. Reading and writing both ask filePath for the place, so they meet at the same file. An
 * empty password counts as none in both directions: read gives nothing for it, and write removes
 * the file.
 */
#include "DesktopClient/Accounts/SavedPassword.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

std::string SavedPassword::filePath()
{
    // The settings object serves only for its file name: a DesktopClient.conf gives
    // DesktopClient.login in the same folder.
    const QSettings settings("Bravine", "DesktopClient");
    return (QFileInfo(settings.fileName()).absolutePath() + "/DesktopClient.login").toStdString();
}

std::optional<SavedPassword> SavedPassword::read()
{
    QFile file(QString::fromStdString(filePath()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bv::JsonDocument document;
    if (!document.fromJson(file.readAll().toStdString()) || !document.IsObject())
        return std::nullopt;
    SavedPassword saved{bv::json::getString(document.getConstObject(), "Address", std::string()),
                        bv::json::getString(document.getConstObject(), "Password", std::string())};
    if (saved.password.empty())
        return std::nullopt;
    return saved;
}

bool SavedPassword::write(const SavedPassword& saved)
{
    const QString path = QString::fromStdString(filePath());
    // Having no file to remove is a success too.
    if (saved.password.empty())
        return !QFile::exists(path) || QFile::remove(path);

    QDir().mkpath(QFileInfo(path).absolutePath());
    bv::JsonDocument document;
    document.add("Address", saved.address).add("Password", saved.password);

    // Written beside the old file with the owner's rights only, and renamed over it when complete.
    QSaveFile file(path);
    // The rights are narrowed before the first byte is written.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        BV_LOG_ERROR("The saved password cannot be written to " << path.toStdString());
        return false;
    }
    const std::string text = document.toJson();
    // The result is not checked here: QSaveFile remembers a write error, and commit then returns
    // false and leaves the old file as it was.
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        BV_LOG_ERROR("The saved password cannot be written to " << path.toStdString());
        return false;
    }
    return true;
}
