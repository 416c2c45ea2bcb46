#pragma once

#include "DocumentServer/Bson/Document.h"

#include <vector>

namespace bv::docserver {

template <typename Number>
void store(std::string& bytes, Number number)
{
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

/// Writes a BSON document from front to back. Inside an array the given names are replaced by the positions.
class Builder {
public:
    Builder() { begin(false); }

    Builder& add(std::string_view name, const Value& value);
    Builder& addAll(Document document);
    Builder& addString(std::string_view name, std::string_view text);
    Builder& addBinary(std::string_view name, std::string_view bytes);
    Builder& addBool(std::string_view name, bool value) { return addPlain(Type::Boolean, name, value); }
    Builder& addDouble(std::string_view name, double value) { return addPlain(Type::Double, name, value); }
    Builder& addInt64(std::string_view name, int64_t value) { return addPlain(Type::Int64, name, value); }
    Builder& addDate(std::string_view name, int64_t milliseconds) { return addPlain(Type::Date, name, milliseconds); }
    /// As 32 bits where the value fits.
    Builder& addInteger(std::string_view name, int64_t value);
    Builder& addNewObjectId(std::string_view name);

    /// What follows goes into a nested document or array, until `close`.
    Builder& open(std::string_view name, Type type = Type::Document);
    Builder& openArray(std::string_view name) { return open(name, Type::Array); }
    Builder& close();

    size_t getSize() const { return m_bytes.size(); }

    /// Closes whatever is open and hands out the document. The builder cannot be used afterwards.
    std::string finish();

private:
    struct Level {
        size_t start;
        bool isArray;
        size_t count;
    };

    template <typename Number>
    Builder& addPlain(Type type, std::string_view name, Number value)
    {
        addHeader(type, name);
        store(m_bytes, value);
        return *this;
    }

    void begin(bool isArray);
    void addHeader(Type type, std::string_view name);

    std::string m_bytes;
    std::vector<Level> m_levels;
};

} // namespace bv::docserver
