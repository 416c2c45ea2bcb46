/*
 * Converts an entry to and from JSON through one table of fields, and to BSON through a builder.
 * Both forms share the key names and the helpers that turn the type into a code and the
 * identifiers into pairs, so a change to one of these changes both forms. Only the BSON form has a
 * date, which is taken when toBSON runs and is not kept in the entry.
 */
#include "BVServiceFoundation/Transactions/TransactionEntry.h"

#include "BVCore/Json/Json.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVSystem/Time/DateTime.h"

#include <array>
#include <vector>

namespace bv {

namespace {

constexpr char UserNameKey[] = "userName";
constexpr char DateKey[] = "Date";
constexpr char TypeKey[] = "transactionType";
constexpr char SettingsKey[] = "transactionSettings";

// None has to stay the last enumerator: its value, 5, serves as the upper bound of the types that
// can be stored.
constexpr int32_t TypeCount = static_cast<int32_t>(TransactionType::None);

/// Stored, "none" is 0 and the types count from 1.
int32_t toStoredCode(TransactionType type)
{
    const auto value = static_cast<int32_t>(type);
    if (type == TransactionType::None)
        return 0;
    // Refinement, 4, is stored as 5. A value outside the enumeration, such as 7, gives -1, which
    // fromStoredCode reads as None.
    return value >= 0 && value < TypeCount ? value + 1 : -1;
}

// Undoes the shift by one: 5 gives Refinement, while 0, -1 and 6 all give None.
TransactionType fromStoredCode(int32_t code)
{
    return code >= 1 && code <= TypeCount ? static_cast<TransactionType>(code - 1) : TransactionType::None;
}

/// Signed, as the database holds UIDs.
std::vector<std::array<int64_t, 2>> toPairs(const TransactionEntry::Identifiers& identifiers)
{
    std::vector<std::array<int64_t, 2>> pairs;
    for (const auto& [id, version] : identifiers)
        pairs.push_back({static_cast<int64_t>(id), static_cast<int64_t>(version)});
    return pairs;
}

TransactionEntry::Identifiers readPairs(const ConstJsonObject& object, const char* key)
{
    TransactionEntry::Identifiers identifiers;
    for (const ConstJsonArray& pair : json::getArrayList(object, key))
        identifiers.push_back({static_cast<UID>(json::getInt64(pair, 0)), static_cast<UID>(json::getInt64(pair, 1))});
    return identifiers;
}

constexpr auto writePairs = [](json::Writer& writer, const char* key,
                               const TransactionEntry::Identifiers& identifiers) {
    writer.add(key, toPairs(identifiers));
};

// Replaces the list instead of appending to it, so that reading into an entry already in use
// leaves no old pairs behind.
constexpr auto readPairsInto = [](const ConstJsonObject& object, const char* key,
                                  TransactionEntry::Identifiers& identifiers) { identifiers = readPairs(object, key); };

} // namespace

// The entry befriends this specialization because the member pointers name private fields. Reading
// and writing go through the same table, which keeps their keys alike.
template <>
struct json::FieldTable<TransactionEntry> {
    static constexpr std::tuple fields{
        Field{UserNameKey, &TransactionEntry::m_userName},
        ConvertedField{TypeKey, &TransactionEntry::m_type, toStoredCode, fromStoredCode},
        Field{SettingsKey, &TransactionEntry::m_settings},
        CustomField{TransactionEntry::fromKey, &TransactionEntry::m_from, writePairs, readPairsInto},
        CustomField{TransactionEntry::toKey, &TransactionEntry::m_to, writePairs, readPairsInto}};
};

TransactionEntry::TransactionEntry(std::string userName, TransactionType type, std::string settings, Identifiers from,
                                   Identifiers to)
    : m_userName(std::move(userName)), m_type(type), m_settings(std::move(settings)), m_from(std::move(from)),
      m_to(std::move(to))
{}

void TransactionEntry::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void TransactionEntry::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bson::Document TransactionEntry::toBSON() const
{
    return bson::Builder()
        .append(UserNameKey, m_userName)
        .append(DateKey, bson::Date{DateTime::msSinceEpoch()})
        .append(TypeKey, toStoredCode(m_type))
        .append(SettingsKey, m_settings)
        .append(fromKey, toPairs(m_from))
        .append(toKey, toPairs(m_to))
        .extract();
}

} // namespace bv
