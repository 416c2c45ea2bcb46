/*
 * Creates painters from raw bytes or icon files and keeps the registered ones by key. An import
 * settles the file extension, loads the file as SVG or as a pixmap, and registers the painter
 * under the path exactly as it was given. Failures are logged and yield null or leave the map
 * unchanged, without throwing an exception of their own. The map owns its painters, so pointers
 * from getPainter last only until the entry is removed or cleared.
 */
#include "BVWidgets/Images/ImagePainterManager.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Images/PixmapImagePainter.h"
#include "BVWidgets/Images/SvgImagePainter.h"
#include "BVWidgets/Style/IconManager.h"

#include <QCoreApplication>

namespace bv {

namespace {

// Takes the caller's name so that the log entry points to the function that supplied the data.
std::unique_ptr<ImagePainter> createValidSvgPainter(const QByteArray& data, const std::string& caller)
{
    auto painter = std::make_unique<SvgImagePainter>(data);
    if (painter->isValid())
        return painter;
    BV_LOG_AS(caller, ERROR_LOG, "Invalid svg data");
    return nullptr;
}

} // namespace

ImagePainterManager& ImagePainterManager::instance()
{
    // Lives until the process exits, which is later than the application object. The painters
    // therefore have to be cleared separately by the routine that addImagePainter installs.
    static ImagePainterManager manager;
    return manager;
}

std::unique_ptr<ImagePainter> ImagePainterManager::createFromRawData(const QByteArray& data, ImageFileFormat format)
{
    if (format == ImageFileFormat::SVG)
        return createValidSvgPainter(data, BV_FUNCTION_NAME);
    if (format != ImageFileFormat::PNG && format != ImageFileFormat::JPEG) {
        BV_LOG_ERROR("Unsupported image file format (" << static_cast<int>(format) << ")");
        return nullptr;
    }

    const std::string formatName = toString(format);
    if (QPixmap pixmap; pixmap.loadFromData(data, formatName.c_str()))
        return std::make_unique<PixmapImagePainter>(pixmap);
    BV_LOG_ERROR("Failed to load " + formatName + " file data");
    return nullptr;
}

void ImagePainterManager::addImagePainter(const std::string& key, std::unique_ptr<ImagePainter>&& painter)
{
    // Pixmaps must not outlive the application.
    if (m_painters.empty())
        qAddPostRoutine([] { instance().clear(); });
    // try_emplace does not move from the painter when the key exists, so the caller still owns it.
    // If the map was emptied in between, the routine above is registered again, and a second
    // clear() has no effect.
    if (!m_painters.try_emplace(key, std::move(painter)).second)
        BV_LOG_WARNING("A painter for the key  \"" + key + "\" already exists. Ignoring..");
}

std::unique_ptr<ImagePainter> ImagePainterManager::removeImagePainter(const std::string& key, bool deletePainter)
{
    // Takes the entry out of the map together with its painter. Unless the painter is moved into
    // the result, it is destroyed with this node on return.
    auto removed = m_painters.extract(key);
    return removed && !deletePainter ? std::move(removed.mapped()) : nullptr;
}

const ImagePainter* ImagePainterManager::getPainter(const std::string& key) const
{
    if (const auto found = m_painters.find(key); found != m_painters.end())
        return found->second.get();
    BV_LOG_ERROR("ImagePainter \"" + key + "\" not found");
    return nullptr;
}

void ImagePainterManager::importFromFile(const std::string& path)
{
    if (path.empty()) {
        BV_LOG_ERROR("Empty file path");
        return;
    }
    // A path that is already registered is not loaded again. The key is the given text, so "arrow"
    // and "arrow.png" become separate entries even for the same file.
    if (contains(path))
        return;

    QString file = QString::fromStdString(path);
    // "arrow.png" gives two parts and "arrow" gives one. A path made only of dots gives none and
    // is rejected.
    const QStringList parts = file.split('.', Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        BV_LOG_ERROR("Invalid file path \"" + path + "\"");
        return;
    }

    QString extension = parts.last();
    if (parts.size() == 1) {
        // PNG wins when both files exist. SVG is only assumed here, and the test below confirms
        // it.
        extension = IconManager::fileExists(file + ".png") ? "png" : "svg";
        file += '.' + extension;
        if (!IconManager::fileExists(file)) {
            BV_LOG_ERROR("Failed to determine file extension. Ignoring import request for \"" + path + "\"");
            return;
        }
    }

    if (extension != "png" && extension != "svg")
        BV_LOG_WARNING("Unknown file type \"" + extension.toStdString() + "\". Defaulting to pixmap..");
    // An SVG that fails to load gives null and is not registered, so a later import of the same
    // path tries again.
    if (auto painter = extension == "svg" ? importSvg(file) : importPng(file))
        addImagePainter(path, std::move(painter));
}

std::unique_ptr<ImagePainter> ImagePainterManager::importPng(const QString& path)
{
    return std::make_unique<PixmapImagePainter>(IconManager::getPixmap(path));
}

std::unique_ptr<ImagePainter> ImagePainterManager::importSvg(const QString& path)
{
    const QByteArray& data = IconManager::getSvgData(path);
    if (!data.isEmpty())
        return createValidSvgPainter(data, BV_FUNCTION_NAME);
    BV_LOG_ERROR("Empty svg data");
    return nullptr;
}

} // namespace bv
