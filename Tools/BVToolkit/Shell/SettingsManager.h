#pragma once

#include <QObject>
#include <QString>

class QWidget;

/// The toolkit's general settings: its colour style, and the folders of the tool libraries of release and of debug
/// builds. The folders take effect at the next start.
class SettingsManager : public QObject {
    Q_OBJECT

public:
    explicit SettingsManager(QWidget* window);

    /// Applies the stored colour style, or "Bright", and reads the folders.
    void updateGeneralSettings();

    /// True when the user accepted the dialog.
    bool showDialog();

    /// Stores and applies one setting, by its path such as "Appearance/Color Style".
    void generalSettingsChanged(const QString& path, const QString& value);

    const QString& getExternalToolsPath() const { return m_libraryPath; }
    const QString& getExternalToolsDebugPath() const { return m_libraryDebugPath; }

    /// The folder of the running build's kind.
    const QString& getCurrentExternalToolsPath() const;

    const QString& getColorStyle() const { return m_colorStyle; }

private:
    QWidget* m_window;
    QString m_colorStyle;
    QString m_libraryPath;
    QString m_libraryDebugPath;
};
