/*
 * Grows a destination tree by copies of a source tree: members are matched by name through a map
 * of positions, arrays are appended whole. mergeObjects recurses into nested objects and hands
 * nested arrays to mergeArrays, so array entries are not matched with each other. What goes in is
 * copied into the given allocator, which must therefore live as long as the destination.
 */
#include "BVCore/Json/JsonMerge.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonWriter.h"

#include <algorithm>
#include <unordered_map>

namespace bv::json {

namespace {

std::string nameOf(const JsonValue::Member& member)
{
    return {member.name.GetString(), member.name.GetStringLength()};
}

} // namespace

void mergeObjects(JsonValue& destination, const JsonValue& source, JsonAllocator& allocator, bool throwOnTypeConflict)
{
    if (!source.IsObject())
        return;

    // Positions, since the members move when the object grows.
    std::unordered_map<std::string, rapidjson::SizeType> positions;
    for (rapidjson::SizeType position = 0; position < destination.MemberCount(); ++position)
        positions.try_emplace(nameOf(destination.MemberBegin()[position]), position);

    for (const auto& member : source.GetObject()) {
        // Taken before the member is added, the count is the index it will get. A name repeated in
        // the source then meets its own first copy: {"a":[1],"a":[2]} merged into {} gives
        // {"a":[1,2]}.
        const auto [entry, isNew] = positions.try_emplace(nameOf(member), destination.MemberCount());
        if (isNew) {
            addMember(destination, entry->first, copy(member.value, allocator), allocator);
            continue;
        }

        JsonValue& existing = destination.MemberBegin()[entry->second].value;
        // True against false is no conflict, nor is 1 against 2.5, but null against a number is
        // one.
        if (getNormaliseType(existing) != getNormaliseType(member.value)) {
            if (throwOnTypeConflict)
                throw std::runtime_error("Type conflict in the field: " + entry->first);
        } else if (existing.IsObject()) {
            mergeObjects(existing, member.value, allocator, throwOnTypeConflict);
        } else if (existing.IsArray()) {
            mergeArrays(existing, member.value, allocator, throwOnTypeConflict);
        } else {
            existing = copy(member.value, allocator);
        }
    }
}

void mergeArrays(JsonValue& destination, const JsonValue& source, JsonAllocator& allocator, bool throwOnFailure)
{
    if (!destination.IsArray() || !source.IsArray()) {
        if (throwOnFailure)
            throw std::runtime_error("Failed array merge");
        return;
    }

    // The pool never frees an outgrown array, so grow once, and geometrically for those who merge again and again.
    const rapidjson::SizeType count = source.Size();
    // A full array of 16 that takes one more entry grows to max(17, 24) = 24.
    if (destination.Size() + count > destination.Capacity())
        destination.Reserve(std::max(destination.Size() + count, destination.Capacity() / 2 * 3), allocator);
    for (rapidjson::SizeType index = 0; index < count; ++index)
        destination.PushBack(copy(source[index], allocator), allocator);
}

} // namespace bv::json
