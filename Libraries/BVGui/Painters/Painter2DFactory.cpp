/*
 * Turns JSON objects into painters through one shared registry, and offers the functions that
 * field tables use for painter members.
 */
#include "BVGui/Painters/Painter2DFactory.h"

namespace bv {

Painter2DFactory& Painter2DFactory::instance()
{
    // Created on first use, so it is ready whatever the order in which static objects of other
    // source files are initialised.
    static Painter2DFactory factory;
    return factory;
}

std::unique_ptr<Painter2D> Painter2DFactory::create(const ConstJsonObject& object)
{
    return instance().createFromJSON(object, typeKeyMember);
}

void Painter2DFactory::writeMember(json::Writer& writer, const char* key, const ClonePtr<Painter2D>& painter)
{
    writer.add(key, painter);
}

void Painter2DFactory::readMember(const ConstJsonObject& object, const char* key, ClonePtr<Painter2D>& painter)
{
    if (auto created = create(json::getObject(object, key)))
        painter = std::move(created);
}

void Painter2DFactory::readOptionalMember(const ConstJsonObject& object, const char* key, ClonePtr<Painter2D>& painter)
{
    // Unlike readMember this always assigns, so an earlier painter is dropped.
    painter = json::isObject(object, key) ? create(json::getObject(object, key)) : nullptr;
}

} // namespace bv
