/*
 * Builds the type filter and the lookups for version documents; where several match, the last in
 * storage order wins.
 */
#include "BVModelEntities/State/StateDocuments.h"

namespace stateDocuments {

bv::bson::Document ofTypes(std::initializer_list<std::string_view> types)
{
    return bv::bson::document(SchemaType, bv::bson::document("$in", types));
}

std::optional<bv::bson::Document> findLatest(const bv::mongo::Collection& project, bv::bson::View filter)
{
    // Descending $natural walks the collection backwards, so the first hit is enough.
    return project.findOne(filter, {.sort = bv::bson::document("$natural", -1)});
}

std::optional<bv::bson::Document> findModelDocument(const bv::mongo::Collection& project)
{
    return findLatest(project, bv::bson::document(SchemaType, ModelType));
}

} // namespace stateDocuments
