#pragma once

#include "BVGui/Types/ImageFileFormat.h"
#include "BVModelEntities/Export.h"

#include <vector>

namespace bv {

/// An entity that the client shows as a picture. Callers find it with a dynamic cast.
class BV_MODEL_ENTITIES_EXPORT IVisualisationImage {
public:
    virtual ~IVisualisationImage() = default;

    /// The bytes of the image file.
    virtual const std::vector<char>& getImage() = 0;
    virtual ImageFileFormat getImageFormat() const = 0;
    virtual bool visualiseImage() { return true; }
};

} // namespace bv
