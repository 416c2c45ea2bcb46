/*
 * Finds item descriptions in the listed folders and keeps the parsed results by name. A name that
 * is not cached goes through the folders, the JSON parser and the configuration factory in turn. A
 * failure at any of these steps leaves nothing in the cache, so the next request tries again.
 */
#include "BVWidgets/Graphics/GraphicsItemLoader.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVWidgets/Style/SearchPaths.h"

#include <QDir>
#include <QFile>

namespace bv {

GraphicsItemLoader& GraphicsItemLoader::instance()
{
    static GraphicsItemLoader loader;
    return loader;
}

bool GraphicsItemLoader::addSearchPath(const QString& path)
{
    // Both "items\parts" and "items/parts/" become "items/parts/", so the duplicate check sees one
    // folder.
    QString folder = QString(path).replace('\\', '/');
    if (!folder.endsWith('/'))
        folder += '/';

    if (m_searchPaths.contains(folder)) {
        BV_LOG_WARNING("Search path already set. Ignoring...");
        return false;
    }
    // An empty path has become "/" by now, which can exist, so it is ruled out separately.
    if (path.isEmpty() || !QDir(folder).exists()) {
        BV_LOG_WARNING("Search directory does not exist: \"" + path.toStdString() + '"');
        return false;
    }
    m_searchPaths.append(folder);
    return true;
}

const GraphicsItemCfg* GraphicsItemLoader::createConfiguration(const QString& name)
{
    // A cached description is returned without a look at the disk, so later edits to the file go
    // unseen.
    if (const auto cached = m_cache.find(name); cached != m_cache.end())
        return cached->second.get();

    const QString path = findInSearchPaths(m_searchPaths, name);
    const auto fail = [](const std::string& text, const QString& subject) {
        BV_LOG_ERROR(text + '"' + subject.toStdString() + '"');
        return nullptr;
    };
    if (path.isEmpty())
        return fail("Configuration file not found ", name);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail("Failed to open file for reading: ", path);
    const std::string text = file.readAll().toStdString();
    if (text.empty())
        return fail("Configuration file is broken: ", path);
    JsonDocument document;
    if (!document.fromJson(text) || !document.IsObject())
        return fail("Configuration file is broke: Failed to parse: ", path);

    try {
        std::unique_ptr<GraphicsItemCfg> config = GraphicsItemCfgFactory::create(document.getConstObject());
        // The cache owns the description, and map entries do not move, so the pointer outlasts
        // later insertions.
        return config ? (m_cache[name] = std::move(config)).get() : nullptr;
    } catch (const std::exception&) {
        return fail("Configuration file is broken: ", path);
    }
}

} // namespace bv
