#include "DocumentServer/Bson/Builder.h"

#include "DocumentServer/Runtime/Error.h"

#include <atomic>
#include <ctime>
#include <random>
#include <utility>

namespace bv::docserver {

Builder& Builder::add(std::string_view name, const Value& value)
{
    addHeader(value.type, name);
    // A large value would fill the buffer exactly, and be copied once more for the few bytes that close the reply.
    if (const size_t needed = m_bytes.size() + value.bytes.size(); needed > m_bytes.capacity())
        m_bytes.reserve(needed + needed / 16);
    m_bytes += value.bytes;
    return *this;
}

Builder& Builder::addAll(Document document)
{
    for (const auto& [name, value] : document)
        add(name, value);
    return *this;
}

Builder& Builder::addString(std::string_view name, std::string_view text)
{
    addPlain(Type::String, name, static_cast<int32_t>(text.size() + 1));
    m_bytes.append(text).push_back('\0');
    return *this;
}

Builder& Builder::addBinary(std::string_view name, std::string_view bytes)
{
    addPlain(Type::Binary, name, static_cast<int32_t>(bytes.size()));
    m_bytes.append(1, '\0').append(bytes);
    return *this;
}

Builder& Builder::addInteger(std::string_view name, int64_t value)
{
    return std::in_range<int32_t>(value) ? addPlain(Type::Int32, name, static_cast<int32_t>(value))
                                         : addInt64(name, value);
}

Builder& Builder::addNewObjectId(std::string_view name)
{
    // Four bytes of time, five that identify this process and three of a counter, each with its highest byte first.
    static const uint64_t process = uint64_t{std::random_device()()} << 32 | std::random_device()();
    static std::atomic<uint32_t> counter;
    const std::pair<uint64_t, int> parts[] = {{std::time(nullptr), 4}, {process, 5}, {++counter, 3}};

    addHeader(Type::ObjectId, name);
    for (const auto& [value, size] : parts)
        for (int byte = size - 1; byte >= 0; --byte)
            m_bytes += static_cast<char>(value >> 8 * byte);
    return *this;
}

Builder& Builder::open(std::string_view name, Type type)
{
    addHeader(type, name);
    begin(type == Type::Array);
    return *this;
}

Builder& Builder::close()
{
    m_bytes += '\0';
    const size_t start = m_levels.back().start;
    const auto size = static_cast<int32_t>(m_bytes.size() - start);
    std::memcpy(m_bytes.data() + start, &size, sizeof size);
    m_levels.pop_back();
    return *this;
}

std::string Builder::finish()
{
    while (!m_levels.empty())
        close();
    return std::move(m_bytes);
}

void Builder::begin(bool isArray)
{
    m_levels.push_back({m_bytes.size(), isArray, 0});
    store(m_bytes, int32_t{0});
}

void Builder::addHeader(Type type, std::string_view name)
{
    // No valid result is this large, but a small request can ask for one thing again and again.
    if (m_bytes.size() > 3 * maxDocumentSize)
        throw Error(codes::BSONObjectTooLarge, "The result is too large");
    m_bytes += static_cast<char>(type);
    if (Level& level = m_levels.back(); level.isArray)
        m_bytes += std::to_string(level.count++);
    else
        m_bytes += name;
    m_bytes += '\0';
}

} // namespace bv::docserver
