/*
 * Keeps the known colour styles by name and switches the application between them. Style files
 * found below the search paths are parsed, stored as copies, and have their relative paths
 * resolved against the folder named after the style. A switch announces itself, changes the name,
 * restyles the application, drops the SVG data made for the old style and then reports completion.
 * Storing a style under the current name goes through the same switch.
 */
#include "BVWidgets/Style/GlobalColorStyle.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Style/ApplicationLook.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Style/SearchPaths.h"

#include <QApplication>
#include <QDirIterator>

namespace bv {

GlobalColorStyle::GlobalColorStyle()
{
    // The current name starts empty, and addStyle refuses empty names, so getCurrentStyle finds
    // nothing at first and returns this style.
    m_fallback.setColorStyleName("<Invalid>");
}

GlobalColorStyle& GlobalColorStyle::instance()
{
    static GlobalColorStyle styles;
    return styles;
}

bool GlobalColorStyle::addStyleRootSearchPath(const QString& path)
{
    return appendSearchPath(m_searchPaths, path,
                            {.origin = BV_FUNCTION_NAME,
                             .added = "Added style image search path: ",
                             .missing = "Style iamge search path does not exist. Ignoring. Path: "});
}

void GlobalColorStyle::scanForStyleFiles()
{
    for (const QString& root : std::as_const(m_searchPaths)) {
        for (QDirIterator files(root, {"*.bvcsf"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            QFile file(files.next());
            // Replacing lets a repeated scan pick up edited files; if the current style is among
            // them, it is applied again at once.
            if (file.open(QIODevice::ReadOnly))
                addStyle(file.readAll(), true);
            else
                BV_LOG_WARNING("Failed to open file for reading \"" + file.fileName().toStdString() +
                               "\". Skipping file");
        }
    }
}

void GlobalColorStyle::addStyle(const ColorStyle& style, bool replace)
{
    const std::string name = style.colorStyleName();
    if (!replace && hasStyle(name)) {
        BV_LOG_ERROR("Color style already exists (Name: \"" + name + "\")");
        return;
    }
    if (name.empty()) {
        BV_LOG_ERROR("Color style name may not be empty");
        return;
    }

    // The style must come with its paths unresolved. One taken from this class already has its
    // folder in front, and adding it again would prepend the folder twice.
    ColorStyle& stored = m_styles[name] = style;
    evaluateColorStyleFiles(stored);
    evaluateStyleSheetMacros(stored);
    // Forced, because the name has not changed and setCurrentStyle would otherwise return early.
    if (name == m_currentName)
        setCurrentStyle(name, true);
}

void GlobalColorStyle::addStyle(const QByteArray& fileData, bool replace, bool apply)
{
    ColorStyle style;
    // A style that broke off before its sheet is dropped whole, although setupFromFile keeps what
    // it had read.
    if (!style.setupFromFile(fileData))
        return;
    addStyle(style, replace);
    // Also runs when the style was refused as a duplicate; the one already stored under that name
    // is then chosen.
    if (apply)
        setCurrentStyle(style.colorStyleName());
}

const ColorStyle& GlobalColorStyle::getStyle(const std::string& name, const ColorStyle& fallback) const
{
    const auto found = m_styles.find(name);
    return found == m_styles.end() ? fallback : found->second;
}

std::list<std::string> GlobalColorStyle::getAvailableStyleNames() const
{
    std::list<std::string> names;
    for (const auto& [name, style] : m_styles)
        names.push_back(name);
    return names;
}

const ColorStyle& GlobalColorStyle::getCurrentStyle() const
{
    return getStyle(m_currentName);
}

bool GlobalColorStyle::setCurrentStyle(const std::string& name, bool force)
{
    if (name == m_currentName && !force)
        return true;
    if (!hasStyle(name)) {
        BV_LOG_ERROR("Color style does not exist (Name: \"" + name + "\")");
        return false;
    }

    // Sent while the old name is still current. After a replacement, that name already leads to
    // the new content.
    Q_EMIT currentStyleAboutToChange();
    m_currentName = name;
    if (m_application)
        applyLook(*m_application, getCurrentStyle());
    // Must come before the last signal, or listeners that redraw would get SVG data with the old
    // colours.
    IconManager::clearParsedSvgDataCache();
    BV_LOG_DETAILED("Current color style changed \"" + name + "\"");
    Q_EMIT currentStyleChanged();
    return true;
}

void GlobalColorStyle::setApplication(QApplication* application)
{
    m_application = application;
}

QString GlobalColorStyle::styleRootPath(const std::string& name) const
{
    // The search folders end in "/" and the name does not: "Styles/" and "Dark" give
    // "Styles/Dark".
    const QString folder = findInSearchPaths(m_searchPaths, QString::fromStdString(name));
    if (folder.isEmpty())
        BV_LOG_WARNING("Root path for style \"" + name + "\" not found");
    return folder;
}

void GlobalColorStyle::evaluateColorStyleFiles(ColorStyle& style) const
{
    const QString root = styleRootPath(style.colorStyleName());
    ColorStyle::Files files = style.getFiles();
    // No separator is put in, so a path in the style file has to begin with "/": "/Check.png"
    // becomes "Styles/Dark/Check.png". If no folder was found, the paths stay as written.
    for (auto& [entry, path] : files)
        path.prepend(root);
    style.setFiles(std::move(files));
}

void GlobalColorStyle::evaluateStyleSheetMacros(ColorStyle& style) const
{
    const QString macro = QString::fromStdString(toString(ColorStyleFileMacro::Root));
    // replace works in place, hence the copy. Without a folder the macro is replaced by nothing.
    style.setStyleSheet(QString(style.styleSheet()).replace(macro, styleRootPath(style.colorStyleName())));
}

} // namespace bv
