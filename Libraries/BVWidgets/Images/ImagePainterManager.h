#pragma once

#include "BVGui/Types/ImageFileFormat.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Images/ImagePainter.h"

#include <QByteArray>

#include <map>
#include <string>
#include <vector>

namespace bv {

/// The image painters of this process by name, until the application ends. For the GUI thread only.
class BV_WIDGETS_EXPORT ImagePainterManager {
public:
    static ImagePainterManager& instance();

    ImagePainterManager(const ImagePainterManager&) = delete;
    ImagePainterManager& operator=(const ImagePainterManager&) = delete;

    /// Null, with an error in the log, when the bytes are no such image.
    static std::unique_ptr<ImagePainter> createFromRawData(const QByteArray& data, ImageFileFormat format);

    template <typename Byte>
    requires(sizeof(Byte) == 1) static std::unique_ptr<ImagePainter> createFromRawData(const std::vector<Byte>& data,
                                                                                       ImageFileFormat format)
    {
        return createFromRawData(QByteArray(reinterpret_cast<const char*>(data.data()), std::ssize(data)), format);
    }

    /// When the key is taken, it warns and leaves the painter with the caller.
    void addImagePainter(const std::string& key, std::unique_ptr<ImagePainter>&& painter);

    /// The painter, unless it is deleted or the key is unknown.
    std::unique_ptr<ImagePainter> removeImagePainter(const std::string& key, bool deletePainter = true);

    bool contains(const std::string& key) const { return m_painters.contains(key); }

    /// Null, with an error in the log, for an unknown key.
    const ImagePainter* getPainter(const std::string& key) const;

    void clear() { m_painters.clear(); }

    /// Registers a file below the icon folders under its path. Without an extension, ".png" and ".svg" are tried.
    void importFromFile(const std::string& path);

private:
    ImagePainterManager() = default;

    static std::unique_ptr<ImagePainter> importPng(const QString& path);
    static std::unique_ptr<ImagePainter> importSvg(const QString& path);

    std::map<std::string, std::unique_ptr<ImagePainter>> m_painters;
};

} // namespace bv
