#pragma once

#include "BVGui/Factories/FactoryTemplate.h"
#include "BVGui/Painters/Painter2D.h"

namespace bv {

/// Rebuilds painters from their JSON.
class BV_GUI_EXPORT Painter2DFactory : public FactoryTemplate<Painter2D> {
public:
    static constexpr const char* typeKeyMember = "P2Type";

    static Painter2DFactory& instance();

    /// Null when the object names no known painter. Throws for a gradient with an unknown spread.
    static std::unique_ptr<Painter2D> create(const ConstJsonObject& object);

private:
    Painter2DFactory() : FactoryTemplate("Painter2D") {}
};

template <typename T>
using Painter2DFactoryRegistrar = FactoryRegistrarTemplate<Painter2DFactory, T>;

} // namespace bv
