#include "DesktopClient/Projects/ProjectFile.h"

#include "BVDataStorage/Bson/View.h"

#include <QMetaObject>
#include <QObject>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace {

/// Reading every member finds damage anywhere inside, which the view alone only finds when it gets there.
void walkDocument(const bv::bson::View& document, int depth)
{
    if (depth > 100)
        throw std::runtime_error("A document of the import file nests too deeply");
    for (const bv::bson::Element& member : document) {
        if (member.is(bv::bson::Type::Document))
            walkDocument(member.getDocument(), depth + 1);
        else if (member.is(bv::bson::Type::Array))
            walkDocument(member.getArray().asDocument(), depth + 1);
        else
            member.getRawValue();
    }
}

} // namespace

namespace ProjectFile {

void writeInteger(std::ostream& file, uint64_t value)
{
    char bytes[8];
    for (int index = 0; index < 8; index++)
        bytes[index] = static_cast<char>((value >> (8 * index)) & 0xFF);
    file.write(bytes, sizeof(bytes));
}

void writeBytes(std::ostream& file, const uint8_t* data, size_t length)
{
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
}

uint64_t readInteger(std::istream& file)
{
    unsigned char bytes[8];
    if (!file.read(reinterpret_cast<char*>(bytes), sizeof(bytes)))
        throw std::runtime_error("The import file ends inside a record (file corrupted?)");
    uint64_t value = 0;
    for (int index = 7; index >= 0; index--)
        value = (value << 8) | bytes[index];
    return value;
}

uint64_t remainingBytes(std::istream& file)
{
    const std::streampos here = file.tellg();
    file.seekg(0, std::ios::end);
    const std::streampos end = file.tellg();
    file.seekg(here);
    return here < 0 || end < here ? 0 : static_cast<uint64_t>(end - here);
}

std::vector<uint8_t> readBytes(std::istream& file, uint64_t length)
{
    if (length > remainingBytes(file))
        throw std::runtime_error("A record of the import file is longer than the rest of the file (file corrupted?)");
    std::vector<uint8_t> bytes(length);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length)))
        throw std::runtime_error("The import file ends inside a record (file corrupted?)");
    return bytes;
}

std::vector<uint8_t> readDocument(std::istream& file)
{
    std::vector<uint8_t> bytes = readBytes(file, readInteger(file));
    const uint32_t framed = bytes.size() < 5 ? 0 : bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    if (framed != bytes.size())
        throw std::runtime_error("A record of the import file holds no document of its length (file corrupted?)");
    walkDocument(bv::bson::View(bv::bson::Binary(bytes)), 0);
    return bytes;
}

void Progress::step()
{
    m_done++;
    if (m_total == 0 || !m_receiver)
        return;
    const int percentage = std::min(100, static_cast<int>(static_cast<double>(m_done) * 100.0 / m_total));
    if (percentage <= m_last)
        return;
    m_last = percentage;
    QMetaObject::invokeMethod(m_receiver, "slotSetProgressBarValue", Qt::QueuedConnection, Q_ARG(int, percentage));
}

} // namespace ProjectFile
