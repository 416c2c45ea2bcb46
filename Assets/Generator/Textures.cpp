/*
 * Computes square textures pixel by pixel and writes each as a JPEG. A table pairs each name with
 * a brightness function and a tint; writeTextures samples the function over the picture and scales
 * the tint by the result. The functions depend on their coordinates alone, so each run yields the
 * same pixels.
 */
#include "Generator/Textures.h"

#include "Generator/AssetFiles.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bv {
namespace {

constexpr int c_textureSize = 256;

/// Smooth noise from 0 to 1 that repeats with the picture, with that many cells across and down.
double noise(double x, double y, int columns, int rows)
{
    // Hashes a corner of a cell, so all cells that meet there get the same value and join without
    // a seam. The modulo makes the picture repeat: with 8 columns, corner 8 reads as corner 0.
    const auto random = [&](int column, int row) {
        uint32_t bits =
            static_cast<uint32_t>(column % columns) * 0x9E3779B1u ^ static_cast<uint32_t>(row % rows) * 0x85EBCA77u;
        bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
        // The upper 16 bits remain, 0 to 65535, so the result includes both 0 and 1.
        return ((bits ^ bits >> 13) * 0x297A2D39u >> 16) / 65535.0;
    };
    // The slope is 0 at both ends, which avoids creases along the cell borders.
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    // With x = 0.3 and 8 columns the product is 2.4: column 2, and the remaining 0.4 eases to
    // 0.352.
    const int column = static_cast<int>(x * columns);
    const int row = static_cast<int>(y * rows);
    const double across = ease(x * columns - column);
    return std::lerp(std::lerp(random(column, row), random(column + 1, row), across),
                     std::lerp(random(column, row + 1), random(column + 1, row + 1), across), ease(y * rows - row));
}

double hatching(double x, double y)
{
    // Eight is a whole number, so the stripes meet at opposite edges.
    const double wave = std::cos(2 * std::numbers::pi * 8 * (x + y));
    // Below a wave of 0.7 the surface keeps brightness 1; from 0.9 on it is darkest, at 0.45.
    return 1 - 0.55 * std::clamp((wave - 0.7) * 5, 0.0, 1.0);
}

double grain(double x, double y)
{
    return 0.62 + 0.14 * noise(x, y, 8, 8) + 0.12 * noise(x, y, 32, 32) + 0.12 * noise(x, y, 96, 96);
}

double hammered(double x, double y)
{
    return 0.76 + 0.16 * noise(x, y, 10, 10) + 0.08 * noise(x, y, 40, 40);
}

double brushed(double x, double y)
{
    // Few columns and many rows stretch the cells into horizontal streaks.
    return 0.76 + 0.16 * noise(x, y, 3, 128) + 0.08 * noise(x, y, 2, 16);
}

/// A sphere map of a room with a bright ceiling, a dark horizon and two lamps.
double room(double x, double y)
{
    // The fourth power gives a flat core and a steep rim: 0.94 at half the radius, 0.37 at the
    // radius.
    const auto lamp = [&](double centreX, double centreY, double radius) {
        return std::exp(-std::pow(std::hypot(x - centreX, y - centreY) / radius, 4));
    };
    const double horizon = 0.55 + 0.03 * std::sin(9 * x);
    // Row 0 is the top, so brightness falls from 0.75 to about 0.42 at the horizon, drops to 0.05
    // there and rises again below.
    const double walls = y < horizon ? 0.75 - 0.6 * y : 0.05 + 0.7 * (y - horizon);
    return walls + 0.6 * lamp(0.32, 0.27, 0.11) + 0.4 * lamp(0.74, 0.38, 0.07);
}

struct Texture {
    const char* name;
    /// For coordinates from 0 to 1.
    double (*brightness)(double x, double y);
    // Only red, green and blue are read, so the alpha may stay 0.
    QRgb tint;
};

/// The viewer multiplies all but the last with the body's colour, so they are light.
constexpr Texture c_textures[] = {
    {"Stripes", hatching, 0xFFFFFF},  {"Rough", grain, 0xFFFFFF},     {"Gold", hammered, 0xFFD966},
    {"Aluminium", brushed, 0xF4F7FA}, {"Reflective", room, 0xFFFFFF},
};

} // namespace

void writeTextures(const QDir& folder)
{
    for (const auto& [name, brightness, tint] : c_textures) {
        QImage image(c_textureSize, c_textureSize, QImage::Format_RGB32);
        for (int row = 0; row < c_textureSize; ++row) {
            for (int column = 0; column < c_textureSize; ++column) {
                // The lamps push room above 1, about 1.19 at the centre of the first, which would
                // overflow a colour channel without the cap.
                const double light = std::min(1.0, brightness(1.0 * column / c_textureSize, 1.0 * row / c_textureSize));
                image.setPixel(
                    column, row,
                    qRgb(qRound(light * qRed(tint)), qRound(light * qGreen(tint)), qRound(light * qBlue(tint))));
            }
        }
        QBuffer encoded;
        if (!image.save(&encoded, "jpg", 92))
            throw std::runtime_error(std::string("cannot encode the texture ") + name);
        writeAsset(folder.filePath(QString(name) + ".jpg"), encoded.data());
    }
}

} // namespace bv
