#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Style/ColorStyle.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <list>

class QApplication;

namespace bv {

/// The colour styles of this process, and the one that is current. For the GUI thread only.
///
/// A program adds its "ColorStyles" folder, scans it, hands over its application and chooses a style.
class BV_WIDGETS_EXPORT GlobalColorStyle : public QObject {
    Q_OBJECT

public:
    static GlobalColorStyle& instance();

    /// Adds a folder that holds one folder per style, named after it. False when it does not exist.
    bool addStyleRootSearchPath(const QString& path);

    /// Adds every style file below those folders, replacing styles of the same name.
    void scanForStyleFiles();

    /// Stores a copy with its paths resolved. Replacing the current style applies it.
    void addStyle(const ColorStyle& style, bool replace = false);

    /// The same for the content of a style file, which `apply` makes the current style.
    void addStyle(const QByteArray& fileData, bool replace = false, bool apply = false);

    bool hasStyle(const std::string& name) const { return m_styles.contains(name); }
    const ColorStyle& getStyle(const std::string& name) const { return getStyle(name, m_fallback); }
    const ColorStyle& getStyle(const std::string& name, const ColorStyle& fallback) const;
    std::list<std::string> getAvailableStyleNames() const;

    /// An empty style named "<Invalid>" until one is chosen.
    const ColorStyle& getCurrentStyle() const;
    const std::string& getCurrentStyleName() const { return m_currentName; }

    /// False for an unknown name. Choosing the current style does nothing, unless forced.
    bool setCurrentStyle(const std::string& name, bool force = false);

    /// The application that follows the style from the next switch on.
    void setApplication(QApplication* application);

    /// The style's folder without a closing "/", or empty.
    QString styleRootPath(const std::string& name) const;

    /// Put the style's folder in front of its file paths, and in the place of "%root%" in its sheet.
    void evaluateColorStyleFiles(ColorStyle& style) const;
    void evaluateStyleSheetMacros(ColorStyle& style) const;

Q_SIGNALS:
    void currentStyleAboutToChange();
    void currentStyleChanged();

private:
    GlobalColorStyle();

    std::string m_currentName;
    ColorStyle m_fallback;
    std::map<std::string, ColorStyle> m_styles;
    QStringList m_searchPaths;
    QPointer<QApplication> m_application;
};

} // namespace bv
