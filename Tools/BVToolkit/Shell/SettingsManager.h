#pragma once

#include "BVGui/Properties/Property.h"

#include <QObject>
#include <QString>

#include <list>
#include <string>

/// The toolkit's general settings: its colour style, and the folders of the tool libraries of release and of debug
/// builds. They are shown under "General" in the application's settings dialog; the folders take effect at the next
/// start.
class SettingsManager : public QObject {
    Q_OBJECT

public:
    explicit SettingsManager(QObject* parent = nullptr);

    /// Applies the stored colour style, or "Bright", reads the folders and hands the settings to the dialog.
    void updateGeneralSettings();

    /// True when the user accepted the dialog.
    bool showDialog();

    /// Stores and applies one changed setting, by its path such as "Appearance/Color Style".
    void generalSettingsChanged(const std::string& propertyPath, const bv::Property* property);

    const QString& getExternalToolsPath() const { return m_libraryPath; }
    const QString& getExternalToolsDebugPath() const { return m_libraryDebugPath; }

    /// The folder of the running build's kind.
    const QString& getCurrentExternalToolsPath() const;

public Q_SLOTS:
    void slotPropertiesChanged(const std::string& owner, const std::list<const bv::Property*>& properties);
    void slotPropertyDeleteRequested(const std::string& owner, const bv::Property* property);

private:
    QString m_colorStyle;
    QString m_libraryPath;
    QString m_libraryDebugPath;
};
