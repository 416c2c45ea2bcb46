#pragma once

#include "BVWidgets/Controls/PushButton.h"

#include <QLineEdit>
#include <QSettings>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

/// Keeps the client's settings in `folder` and makes the back end's hub, on `port`, its one and chosen login server.
inline void chooseHubInSettings(const std::filesystem::path& folder, const std::string& port, bool singleSignOn)
{
    const QString path = QString::fromStdString(folder.string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    QSettings settings("Bravine", "DesktopClient");
    const std::string connection = singleSignOn ? "Single Sign-on" : "Username/Password";
    settings.setValue("SessionServiceJSON",
                      QByteArray::fromStdString(R"([{"Name":"Local","IP":"127.0.0.1","Port":")" + port +
                                                R"(","ConType":")" + connection + R"("}])"));
    settings.setValue("SessionServiceURL", "Local");
}

/// The visible line edits of a dialog, from top to bottom.
inline std::vector<QLineEdit*> visibleLineEdits(QWidget& dialog)
{
    std::vector<QLineEdit*> visible;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->isVisible())
            visible.push_back(edit);
    return visible;
}

/// The visible button of a dialog with this text, or null.
inline bv::PushButton* visibleButton(QWidget& dialog, const QString& text)
{
    for (bv::PushButton* candidate : dialog.findChildren<bv::PushButton*>())
        if (candidate->text() == text && candidate->isVisible())
            return candidate;
    return nullptr;
}
