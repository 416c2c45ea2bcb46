/*
 * Looks up images below the search folders and keeps each loaded one in a cache until the
 * application ends. Every access to the caches goes through a LockedAssets object, which holds one
 * mutex for as long as it lives and creates the caches when first needed. SVG data passes through
 * two stages: the raw file content, which stays, and the version filled in with the style's
 * colours, which is cleared at each style switch.
 */
#include "BVWidgets/Style/IconManager.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Style/BVSVGDataParser.h"
#include "BVWidgets/Style/SearchPaths.h"

#include <QApplication>
#include <QFile>
#include <QMovie>

#include <map>
#include <mutex>

namespace bv {

// Objects are held by shared_ptr, so that two keys can lead to the same one and a movie can be
// handed out. Map entries do not move when others are added, which keeps returned references
// valid.
struct IconManager::Assets {
    /// Each cache keeps the empty object that stands for missing files under the empty path.
    template <typename T>
    using Cache = std::map<QString, std::shared_ptr<T>>;

    template <typename T>
    static const std::shared_ptr<T>& getEmpty(Cache<T>& cache)
    {
        std::shared_ptr<T>& empty = cache[QString()];
        if (!empty)
            empty = std::make_shared<T>();
        return empty;
    }

    template <typename T>
    static const std::shared_ptr<T>& getOrCreate(Cache<T>& cache, const QString& subPath)
    {
        if (const auto found = cache.find(subPath); found != cache.end() && !subPath.isEmpty())
            return found->second;
        if (const QString path = findFullPath(subPath); !path.isEmpty())
            return cache[subPath] = std::make_shared<T>(path);
        // The failed path is not cached, so each further request searches and logs again, and a
        // file that appears later is found.
        BV_LOG_AS("bv::IconManager::getOrCreate", ERROR_LOG,
                  "Asset not found { \"SubPath\": \"" + subPath.toStdString() + "\" }");
        return getEmpty(cache);
    }

    Cache<QIcon> icons;
    Cache<QPixmap> pixmaps;
    Cache<QMovie> movies;
    Cache<QByteArray> svgData;
    std::map<QString, QByteArray> parsedSvgData;
    QIcon applicationIcon;
    QIcon defaultProjectIcon;
};

/// Exclusive access to the assets. They are created on demand and end with the application, as pixmaps must.
class IconManager::LockedAssets {
public:
    Assets* operator->()
    {
        std::unique_ptr<Assets>& assets = instance().m_assets;
        if (!assets) {
            assets = std::make_unique<Assets>();
            // Runs when the application object is destroyed. The lock alone creates nothing, as
            // only operator-> does that. Assets created afterwards register a new routine.
            qAddPostRoutine([] {
                const LockedAssets lock;
                instance().m_assets.reset();
            });
        }
        return assets.get();
    }

private:
    // Recursive, because whoever shows a logged error may ask for an icon.
    static inline std::recursive_mutex s_mutex;
    // Held until the object ends. A temporary LockedAssets() lasts to the end of the full
    // expression, so the lock covers the whole call it appears in.
    std::scoped_lock<std::recursive_mutex> m_lock{s_mutex};
};

IconManager::IconManager() = default;
// Defined here because destroying the unique_ptr needs the complete Assets type, which the header
// only declares.
IconManager::~IconManager() = default;

IconManager& IconManager::instance()
{
    static IconManager manager;
    return manager;
}

bool IconManager::addSearchPath(const QString& path)
{
    // Takes no lock, so the folders must be added before other threads ask for images.
    return appendSearchPath(instance().m_searchPaths, path,
                            {.origin = BV_FUNCTION_NAME,
                             .added = "Added icon search path: ",
                             .missing = "Icon search path does not exist. Ignoring. Path: "});
}

const QStringList& IconManager::searchPaths()
{
    return instance().m_searchPaths;
}

QString IconManager::findFullPath(const QString& subPath)
{
    // An empty path would otherwise match the first search folder itself, which exists but is no
    // image.
    return subPath.isEmpty() ? QString() : findInSearchPaths(searchPaths(), subPath);
}

bool IconManager::fileExists(const QString& subPath)
{
    return !findFullPath(subPath).isEmpty();
}

const QIcon& IconManager::getIcon(const QString& subPath)
{
    LockedAssets assets;
    // A full stop anywhere counts as a given extension. A short path that was resolved before also
    // ends here.
    if (subPath.contains('.') || (!subPath.isEmpty() && assets->icons.contains(subPath)))
        return *Assets::getOrCreate(assets->icons, subPath);

    for (const char* extension : {".svg", ".png", ".jpg", ".jpeg"}) {
        // With only "Button/Remove.png" on disk, "Button/Remove" fails for ".svg" and matches
        // ".png". The icon is then cached under both names, so the next request needs no search.
        if (fileExists(subPath + extension))
            return *(assets->icons[subPath] = Assets::getOrCreate(assets->icons, subPath + extension));
    }
    BV_LOG_ERROR("Icon not found { \"SubPath\": \"" + subPath.toStdString() + "\" }");
    return *Assets::getEmpty(assets->icons);
}

const QPixmap& IconManager::getPixmap(const QString& subPath)
{
    return *Assets::getOrCreate(LockedAssets()->pixmaps, subPath);
}

std::shared_ptr<QMovie> IconManager::getMovie(const QString& subPath)
{
    return Assets::getOrCreate(LockedAssets()->movies, subPath);
}

const QByteArray& IconManager::getSvgData(const QString& subPath)
{
    LockedAssets assets;
    if (const auto found = assets->svgData.find(subPath); found != assets->svgData.end() && !subPath.isEmpty())
        return *found->second;

    // Reads the content itself, because a QByteArray made from a path, as getOrCreate would do,
    // would hold the path. An empty file name means that nothing was found. Failures are not
    // cached.
    QFile file(findFullPath(subPath));
    if (file.fileName().isEmpty())
        BV_LOG_ERROR("Icon \"" + subPath.toStdString() + "\" not found");
    else if (!file.open(QIODevice::ReadOnly))
        BV_LOG_ERROR("Failed to open file for reading: \"" + file.fileName().toStdString() + "\"");
    else
        return *(assets->svgData[subPath] = std::make_shared<QByteArray>(file.readAll()));
    return *Assets::getEmpty(assets->svgData);
}

const QByteArray& IconManager::getParsedSvgData(const QString& subPath)
{
    LockedAssets assets;
    // getSvgData locks again on this thread, which the recursive mutex allows. The result for a
    // missing file is cached too, so its error is not repeated until the cache is cleared.
    if (!assets->parsedSvgData.contains(subPath))
        assets->parsedSvgData.emplace(subPath, BVSVGDataParser::parse(getSvgData(subPath)));
    return assets->parsedSvgData.at(subPath);
}

void IconManager::clearParsedSvgDataCache()
{
    LockedAssets()->parsedSvgData.clear();
}

void IconManager::setApplicationIcon(const QIcon& icon)
{
    // Stored even if there is no QApplication to show it, so getApplicationIcon returns it in
    // either case.
    LockedAssets()->applicationIcon = icon;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setWindowIcon(icon);
    else
        BV_LOG_ERROR("Failed to set application icon. QApplication instance is null.");
}

const QIcon& IconManager::getApplicationIcon()
{
    return LockedAssets()->applicationIcon;
}

void IconManager::setDefaultProjectIcon(const QIcon& icon)
{
    LockedAssets()->defaultProjectIcon = icon;
}

const QIcon& IconManager::getDefaultProjectIcon()
{
    return LockedAssets()->defaultProjectIcon;
}

} // namespace bv
