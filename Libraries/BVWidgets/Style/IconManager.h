#pragma once

#include "BVWidgets/Export.h"

#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include <memory>

class QMovie;

namespace bv {

/// Finds images by their path below the icon folders, such as "Button/Remove.png", and loads each once.
///
/// What is missing is logged and answered with an empty object. The references stay valid as long as the application.
/// Once the folders are added, any thread may ask; only the parsed SVG data belongs to the GUI thread.
class BV_WIDGETS_EXPORT IconManager {
public:
    static IconManager& instance();
    virtual ~IconManager();

    /// False when the folder does not exist.
    static bool addSearchPath(const QString& path);
    static const QStringList& searchPaths();

    static bool fileExists(const QString& subPath);

    /// A path without a full stop is tried with ".svg", ".png", ".jpg" and ".jpeg".
    static const QIcon& getIcon(const QString& subPath);

    static const QPixmap& getPixmap(const QString& subPath);

    /// All callers share one movie.
    static std::shared_ptr<QMovie> getMovie(const QString& subPath);

    static const QByteArray& getSvgData(const QString& subPath);

    /// With the placeholders filled in from the current colour style, and valid until that changes.
    static const QByteArray& getParsedSvgData(const QString& subPath);
    static void clearParsedSvgDataCache();

    /// Also becomes the icon of the application's windows.
    static void setApplicationIcon(const QIcon& icon);
    static const QIcon& getApplicationIcon();

    static void setDefaultProjectIcon(const QIcon& icon);
    static const QIcon& getDefaultProjectIcon();

private:
    struct Assets;
    class LockedAssets;

    IconManager();

    static QString findFullPath(const QString& subPath);

    QStringList m_searchPaths;
    std::unique_ptr<Assets> m_assets;
};

} // namespace bv
