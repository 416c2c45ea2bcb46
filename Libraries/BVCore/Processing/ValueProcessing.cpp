/*
 * Runs a value through a list of steps, and stores and inverts that list. JSON holds the steps as
 * an array in the order of execution, and ValueProcessor::fromJson turns each element back into a
 * step.
 */
#include "BVCore/Processing/ValueProcessing.h"

#include "BVCore/Json/Json.h"

namespace bv {

// Each processor is made by the factory that its class name calls for.
template <>
struct json::FieldTable<ValueProcessing> {
    using Processors = std::vector<std::shared_ptr<const ValueProcessor>>;
    static constexpr std::tuple fields{
        CustomField{"Processors", &ValueProcessing::m_processors,
                    [](Writer& writer, const char* key, const Processors& processors) { writer.add(key, processors); },
                    [](const ConstJsonObject& object, const char* key, Processors& processors) {
                        // Reading replaces the old chain instead of extending it.
                        processors.clear();
                        for (const ConstJsonObject& processor : getObjectList(object, key))
                            processors.push_back(ValueProcessor::fromJson(processor));
                    }}};
};

void ValueProcessing::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ValueProcessing::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

Variable ValueProcessing::execute(const Variable& value) const
{
    Variable result = value;
    // Each step works on the result of the one before: add 1, then multiply by 2, turns 3 into 4
    // and then 8.
    for (const auto& processor : m_processors)
        result = processor->execute(result);
    return result;
}

ValueProcessing ValueProcessing::inverse() const
{
    ValueProcessing chain;
    // Adding each inverse at the front reverses the order, as undoing needs: the chain above
    // becomes multiply by 0.5, then add -1, and takes 8 back to 4 and then 3.
    for (const auto& processor : m_processors)
        chain.addFront(processor->inverse());
    return chain;
}

} // namespace bv
