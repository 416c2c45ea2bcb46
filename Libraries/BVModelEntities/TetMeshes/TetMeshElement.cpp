/*
 * Converts mesh elements between memory and their stored layouts. Writing gives a flat array of
 * numbers in which counts precede the data. Reading takes that array, or one column of nodes per
 * corner from a document or a binary file, which toElements then turns into elements. Stored
 * counts are checked against the data actually present, and a mismatch throws.
 */
#include "BVModelEntities/TetMeshes/TetMeshElement.h"

#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"

#include <bit>
#include <cstring>

namespace tetMeshLayout {

bv::bson::Array writeElements(const std::vector<TetMeshElement>& elements)
{
    // The triangles 4, 5, 6 and 7, 8, 9 become 2, 3, 4, 5, 6, 3, 7, 8, 9.
    bv::bson::ArrayBuilder numbers;
    numbers.append(elements.size());
    for (const TetMeshElement& element : elements) {
        numbers.append(element.getNumberOfNodes());
        for (const bv::UID node : element.getNodes())
            numbers.append(node);
    }
    return numbers.extract();
}

std::vector<TetMeshElement> readElements(bv::bson::ArrayView numbers)
{
    auto entry = numbers.begin();
    // Takes one number and advances. The end is tested first, so even an empty array throws
    // instead of being read.
    const auto next = [&] {
        if (entry == numbers.end())
            throw bv::bson::Exception("The stored mesh elements are fewer than their count");
        const uint64_t number = entry->getUInt64();
        ++entry;
        return number;
    };

    // Nothing is sized by a stored count before the entries have been seen.
    std::vector<TetMeshElement> elements;
    std::vector<bv::UID> nodes;
    for (uint64_t elementsLeft = next(); elementsLeft > 0; --elementsLeft) {
        // The buffer is reused and copied into each element, so it must be emptied here.
        nodes.clear();
        for (uint64_t nodesLeft = next(); nodesLeft > 0; --nodesLeft)
            nodes.push_back(next());
        elements.emplace_back(nodes);
    }
    if (entry != numbers.end())
        throw bv::bson::Exception("The stored mesh elements are more than their count");
    return elements;
}

Columns readColumns(bv::bson::View document, size_t corners)
{
    Columns columns;
    for (size_t corner = 1; corner <= corners; ++corner) {
        columns.push_back(document["Node" + std::to_string(corner)].get<std::vector<bv::UID>>());
        if (columns.back().size() != columns.front().size())
            throw bv::bson::Exception("The stored mesh elements have node arrays of different lengths");
    }
    return columns;
}

Columns readColumnsOrFile(bv::bson::View document, size_t corners, std::string_view countKey)
{
    const bv::bson::Element fileID = document[DataStorageAPI::c_fileIdKey];
    if (!fileID.is(bv::bson::Type::ObjectId))
        return readColumns(document, corners);

    const uint64_t count = document[countKey].getUInt64();
    const std::vector<uint8_t> bytes = DataStorageAPI::DocumentAPI::GetDocumentUsingGridFs(fileID.getObjectId());
    // Dividing avoids the overflow that multiplying a huge stored count could cause. With 4
    // corners, 8-byte UIDs and 95 bytes, 95 / 8 / 4 gives 2, so a count of 3, which needs 96
    // bytes, is refused.
    if (count > bytes.size() / sizeof(bv::UID) / corners)
        throw bv::bson::Exception("The file of the stored mesh elements is shorter than their count");

    static_assert(std::endian::native == std::endian::little);
    Columns columns(corners, std::vector<bv::UID>(count));
    // Whole columns follow one another: with a count of 3, the second starts at byte 24.
    const size_t columnBytes = count * sizeof(bv::UID);
    for (size_t corner = 0; corner < corners && count > 0; ++corner)
        std::memcpy(columns[corner].data(), bytes.data() + corner * columnBytes, columnBytes);
    return columns;
}

std::vector<TetMeshElement> toElements(const Columns& columns)
{
    std::vector<TetMeshElement> elements;
    // Needs at least one column, and equal lengths. Columns [1, 4], [2, 5] and [3, 6] give the
    // elements 1, 2, 3 and 4, 5, 6.
    for (size_t index = 0; index < columns.front().size(); ++index) {
        std::vector<bv::UID> nodes;
        for (const std::vector<bv::UID>& column : columns)
            nodes.push_back(column[index]);
        elements.emplace_back(std::move(nodes));
    }
    return elements;
}

} // namespace tetMeshLayout
