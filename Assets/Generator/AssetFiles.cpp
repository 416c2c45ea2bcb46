/*
 * Reads and writes whole files for the generator and turns SVG text into raster images. Drawing
 * ends in writeAsset, so the folders and the checks for failure are handled in one place.
 */
#include "Generator/AssetFiles.h"

#include "BVSystem/Files/FileSystem.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace bv {

QByteArray readAsset(const QString& path)
{
    return QByteArray::fromStdString(FileSystem::readFile(path.toStdString()));
}

void writeAsset(const QString& path, const QByteArray& content)
{
    std::filesystem::create_directories(QFileInfo(path).path().toStdString());
    QFile file(path);
    // QFile buffers its output, so a full disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void renderAsset(const QString& path, const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw std::runtime_error("the drawing for " + path.toStdString() + " is not valid SVG");

    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary pixels, so it is cleared before the drawing goes over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    QBuffer encoded;
    // The suffix picks the encoder: "a/b.ico" gives "ico".
    if (!image.save(&encoded, qPrintable(QFileInfo(path).suffix())))
        throw std::runtime_error("cannot encode " + path.toStdString());
    writeAsset(path, encoded.data());
}

} // namespace bv
