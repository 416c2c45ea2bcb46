#pragma once

#include "BVCADEntities/Export.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVDataStorage/Bson/Builder.h"

#include <array>

namespace bv {

/// A text that the 3D view draws beside a shape. An empty text is no label.
struct BV_CAD_ENTITIES_EXPORT ShapeLabel {
    using Vector = std::array<double, 3>;

    std::string text;
    Vector position{};
    /// Of the plane in which the text lies.
    Vector normal{};
    /// In which the text is read.
    Vector direction{};

    /// A document without a text has no label; one with a text must have the three vectors too.
    static ShapeLabel read(bson::View document);
    void write(bson::Builder& storage) const;
    void addToMessage(JsonDocument& message) const;

    bool operator==(const ShapeLabel&) const = default;
};

} // namespace bv
