#pragma once

#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Factories/ClonePtr.h"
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

    /// The form of a painter member in a description's table: the painter as it writes itself; on reading, a member
    /// that describes no known painter leaves the painter before in place.
    static void writeMember(json::Writer& writer, const char* key, const ClonePtr<Painter2D>& painter);
    static void readMember(const ConstJsonObject& object, const char* key, ClonePtr<Painter2D>& painter);

    /// The same for a member that may hold no painter, written as null: one that is no object, or describes no known
    /// painter, leaves none.
    static void readOptionalMember(const ConstJsonObject& object, const char* key, ClonePtr<Painter2D>& painter);

private:
    Painter2DFactory() : FactoryTemplate("Painter2D") {}
};

template <typename T>
using Painter2DFactoryRegistrar = FactoryRegistrarTemplate<Painter2DFactory, T>;

} // namespace bv
