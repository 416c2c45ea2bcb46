#include "BVGui/Painters/Painter2DFactory.h"

namespace bv {

Painter2DFactory& Painter2DFactory::instance()
{
    static Painter2DFactory factory;
    return factory;
}

std::unique_ptr<Painter2D> Painter2DFactory::create(const ConstJsonObject& object)
{
    return instance().createFromJSON(object, typeKeyMember);
}

} // namespace bv
