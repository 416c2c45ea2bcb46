/*
 * Gives a document bytes of its own, held in a shared vector that its copies keep alive.
 */
#include "BVDataStorage/Bson/Document.h"

namespace bv::bson {

Document::Document(View view) : Document(std::vector<uint8_t>(view.getBytes().begin(), view.getBytes().end()))
{}

Document::Document(std::vector<uint8_t> bytes)
{
    // The vector must be in its final place before a view points into it.
    const auto owner = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    *this = Document(View(*owner), owner);
}

} // namespace bv::bson
