#include "BVCore/Processing/ValueProcessing.h"

#include "BVCore/Json/Json.h"

namespace bv {

void ValueProcessing::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Processors", m_processors);
}

void ValueProcessing::setFromJsonObject(const ConstJsonObject& object)
{
    clear();
    for (const ConstJsonObject& processor : json::getObjectList(object, "Processors"))
        addBack(ValueProcessor::fromJson(processor));
}

Variable ValueProcessing::execute(const Variable& value) const
{
    Variable result = value;
    for (const auto& processor : m_processors)
        result = processor->execute(result);
    return result;
}

ValueProcessing ValueProcessing::inverse() const
{
    ValueProcessing chain;
    for (const auto& processor : m_processors)
        chain.addFront(processor->inverse());
    return chain;
}

} // namespace bv
