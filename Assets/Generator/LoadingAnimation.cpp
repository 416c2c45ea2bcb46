#include "Generator/LoadingAnimation.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace bv {

namespace {

constexpr int c_size = 64;
constexpr int c_dots = 8;
constexpr int c_frameHundredths = 9;

/// Index 0 is transparent; the dots fade from the accent to the outline colour of the icons.
std::vector<QColor> palette()
{
    const QColor accent("#2F8FE6");
    const QColor outline("#C3CAD2");
    std::vector<QColor> colours{QColor(0, 0, 0)};
    for (int step = 0; step < c_dots; ++step) {
        const double share = double(step) / (c_dots - 1);
        colours.emplace_back(int(std::lround(accent.red() + share * (outline.red() - accent.red()))),
                             int(std::lround(accent.green() + share * (outline.green() - accent.green()))),
                             int(std::lround(accent.blue() + share * (outline.blue() - accent.blue()))));
    }
    while (colours.size() < 16)
        colours.emplace_back(0, 0, 0);
    return colours;
}

/// The palette index of every pixel of one frame; the brightest dot stands at `lead`.
std::vector<uint8_t> frame(int lead)
{
    QImage image(c_size, c_size, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const QColor& colour : palette())
        table.push_back(colour.rgb());
    image.setColorTable(table);
    image.fill(0);
    for (int dot = 0; dot < c_dots; ++dot) {
        const int age = (lead - dot + c_dots) % c_dots;
        const double angle = 2 * std::numbers::pi * dot / c_dots - std::numbers::pi / 2;
        const double radius = 5.5 - 0.25 * age;
        const double centreX = c_size / 2.0 + 22 * std::cos(angle);
        const double centreY = c_size / 2.0 + 22 * std::sin(angle);
        for (int y = 0; y < c_size; ++y)
            for (int x = 0; x < c_size; ++x)
                if (std::hypot(x + 0.5 - centreX, y + 0.5 - centreY) <= radius)
                    image.setPixel(x, y, 1 + age);
    }
    std::vector<uint8_t> pixels;
    pixels.reserve(c_size * c_size);
    for (int y = 0; y < c_size; ++y)
        for (int x = 0; x < c_size; ++x)
            pixels.push_back(uint8_t(image.pixelIndex(x, y)));
    return pixels;
}

/// Collects variable-width codes least significant bit first, as GIF packs them.
class BitWriter {
public:
    void write(unsigned code, int width)
    {
        m_buffer |= code << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.push_back(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.push_back(char(m_buffer & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    unsigned m_buffer = 0;
    int m_count = 0;
};

/// LZW data that never grows the code table: a clear code before every few pixels keeps all codes five bits wide,
/// which every decoder reads. Small pictures like this one need no better compression.
QByteArray encodePixels(const std::vector<uint8_t>& pixels)
{
    constexpr int minimumCodeSize = 4;
    constexpr unsigned clear = 1u << minimumCodeSize;
    constexpr unsigned end = clear + 1;
    constexpr int width = minimumCodeSize + 1;
    constexpr std::size_t run = 12;
    BitWriter bits;
    for (std::size_t start = 0; start < pixels.size(); start += run) {
        bits.write(clear, width);
        for (std::size_t index = start; index < std::min(pixels.size(), start + run); ++index)
            bits.write(pixels[index], width);
    }
    bits.write(end, width);
    const QByteArray data = bits.finish();

    QByteArray blocks;
    blocks.push_back(char(minimumCodeSize));
    for (qsizetype offset = 0; offset < data.size(); offset += 255) {
        const QByteArray chunk = data.mid(offset, 255);
        blocks.push_back(char(chunk.size()));
        blocks.append(chunk);
    }
    blocks.push_back('\0');
    return blocks;
}

void appendWord(QByteArray& bytes, int value)
{
    bytes.push_back(char(value & 0xFF));
    bytes.push_back(char((value >> 8) & 0xFF));
}

} // namespace

void writeLoadingAnimation(const QString& path)
{
    QByteArray gif("GIF89a");
    appendWord(gif, c_size);
    appendWord(gif, c_size);
    gif.push_back(char(0xF3)); // a global table of 16 colours
    gif.push_back('\0');
    gif.push_back('\0');
    for (const QColor& colour : palette()) {
        gif.push_back(char(colour.red()));
        gif.push_back(char(colour.green()));
        gif.push_back(char(colour.blue()));
    }
    // Loops for ever.
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

    for (int lead = 0; lead < c_dots; ++lead) {
        // Each frame replaces the former one, over a transparent background.
        gif.append("\x21\xF9\x04\x09", 4);
        appendWord(gif, c_frameHundredths);
        gif.append("\x00\x00", 2);
        gif.push_back(',');
        appendWord(gif, 0);
        appendWord(gif, 0);
        appendWord(gif, c_size);
        appendWord(gif, c_size);
        gif.push_back('\0');
        gif.append(encodePixels(frame(lead)));
    }
    gif.push_back(';');

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace bv
