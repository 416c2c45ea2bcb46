/*
 * Turns a record into text by letting its own addToJsonObject fill a fresh document.
 */
#include "BVCore/Json/Serializable.h"

#include "BVCore/Json/JsonDocument.h"

namespace bv {

Serializable::~Serializable() = default;

std::string Serializable::toJson() const
{
    JsonDocument document;
    addToJsonObject(document, document.GetAllocator());
    return document.toJson();
}

} // namespace bv
