#pragma once

#include "BVCore/Processing/ValueProcessor.h"

#include <vector>

namespace bv {

/// A chain of numeric steps, such as the conversion from one unit into another. An empty chain changes nothing.
class BV_CORE_EXPORT ValueProcessing : public Serializable {
public:
    ValueProcessing() = default;
    explicit ValueProcessing(const ConstJsonObject& object) { ValueProcessing::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// Throws as ValueProcessor::fromJson does, and then holds the steps before the failing one.
    void setFromJsonObject(const ConstJsonObject& object) override;

    void addBack(std::unique_ptr<ValueProcessor> processor) { m_processors.push_back(std::move(processor)); }
    void addFront(std::unique_ptr<ValueProcessor> processor)
    {
        m_processors.insert(m_processors.begin(), std::move(processor));
    }
    void clear() { m_processors.clear(); }
    bool isEmpty() const { return m_processors.empty(); }

    Variable execute(const Variable& value) const;

    /// The chain that undoes this one.
    ValueProcessing inverse() const;

private:
    friend struct json::FieldTable<ValueProcessing>;

    /// A step never changes once it is in a chain, so copies of the chain can share it.
    std::vector<std::shared_ptr<const ValueProcessor>> m_processors;
};

} // namespace bv
