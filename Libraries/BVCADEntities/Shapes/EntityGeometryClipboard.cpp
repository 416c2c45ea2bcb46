/*
 * Copies a body as JSON text and rebuilds one from such a text. The copy is the body's own
 * document with three more members: the stored document of the shape, that of the facets, and the
 * children as a list of texts. Pasting splits these off again, reads the rest as the body's
 * document, and then creates shape, facets and children, in that order. They share one map of
 * pasted entities, which reaches the caller only at the end.
 */
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVSystem/Exceptions/Exception.h"

namespace {

constexpr char c_copiedBrep[] = "SerialisationOfBrep";
constexpr char c_copiedFacets[] = "SerialisationOfFacets";
constexpr char c_copiedChildren[] = "Children";

/// Null for an empty copy.
template <class Data>
std::unique_ptr<Data> pasteDataEntity(const bv::ConstJsonObject& copy, const bv::CopyInformation& copyInformation,
                                      EntityMap& entityMap)
{
    if (copy.ObjectEmpty())
        return nullptr;
    auto data = std::make_unique<Data>();
    // Null already means an empty copy, so a copy that has content but cannot be read has to
    // throw.
    if (!data->deserialiseFromJSON(copy, copyInformation, entityMap))
        throw bv::DeserializationException("its " + Data::className() + " cannot be read");
    return data;
}

} // namespace

std::string EntityGeometry::serialiseAsJSON()
{
    // Each child is kept as a complete JSON text, not as a nested object, and pasteChild parses it
    // again.
    std::vector<std::string> children;
    for (EntityBase* child : getChildrenList())
        children.push_back(child->serialiseAsJSON());

    bv::JsonDocument copy;
    copy.parse(serialiseDocumentAsJSON());
    return copy.add(c_copiedBrep, copyStoredEntity(m_brep, EntityBrep::className()))
        .add(c_copiedFacets, copyStoredEntity(m_facets, EntityFacetData::className()))
        .add(c_copiedChildren, children)
        .toJson();
}

bv::JsonDocument EntityGeometry::copyStoredEntity(const DataEntityLink& link, const std::string& className) const
{
    // The stored document is the copy, so the shape need not be parsed and written again.
    const std::optional<bv::bson::Document> stored =
        DataBase::instance().getDocument(link.getID(), link.getVersion(*this));
    // An empty object stands for a document that is absent or of another class. pasteDataEntity
    // turns it into null.
    if (!stored || (*stored)[DataBase::schemaTypeKey].getOr(std::string()) != className)
        return {};
    bv::JsonDocument copy = bv::bson::toJsonDocument(*stored);
    // This ID belongs to the stored original, not to the copy.
    copy.EraseMember("_id");
    return copy;
}

bool EntityGeometry::deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                                         EntityMap& entityMap)
{
    // The bulk is left out of the body's own document, and so is converted only once.
    bv::JsonDocument body;
    for (const auto& member : object) {
        if (member.name != c_copiedBrep && member.name != c_copiedFacets && member.name != c_copiedChildren)
            body.add(member.name.GetString(), member.value);
    }

    return pasteDocument("EntityGeometry::deserialiseFromJSON", body.getConstObject(), entityMap, [&] {
        // A paste that fails leaves nothing in the caller's map.
        EntityMap pasted{{getEntityID(), this}};
        m_brep.clear();
        m_facets.clear();
        setBrepEntity(pasteDataEntity<EntityBrep>(bv::json::getObject(object, c_copiedBrep), copyInformation, pasted));
        setFacetEntity(
            pasteDataEntity<EntityFacetData>(bv::json::getObject(object, c_copiedFacets), copyInformation, pasted));
        for (const std::string& child : bv::json::getStringList(object, c_copiedChildren))
            pasteChild(child, copyInformation, pasted);
        // An exception above skips this step, and the caller's map stays as it was.
        entityMap.merge(pasted);
    });
}

void EntityGeometry::pasteChild(std::string_view text, const bv::CopyInformation& copyInformation, EntityMap& entityMap)
{
    // A child that takes no part in copy and paste has left an empty text.
    bv::JsonDocument copy;
    if (!copy.fromJson(text))
        return;
    std::unique_ptr<EntityBase> child =
        EntityFactory::instance().create(bv::json::getString(copy, DataBase::schemaTypeKey));
    // A child of unknown class or with unreadable content is left out and the paste goes on,
    // whereas an unreadable shape ends it.
    if (child && child->deserialiseFromJSON(copy.getConstObject(), copyInformation, entityMap))
        adoptChild(std::move(child));
}
