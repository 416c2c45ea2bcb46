#pragma once

#include "BVModelEntities/Library/LibraryElementDestination.h"

namespace bv {

/// Asks the shelf for one element that the entity already knows.
class BV_MODEL_ENTITIES_EXPORT LibraryElementRequest : public LibraryElementDestination {
public:
    /// The action with which the observer passes the request on.
    const std::string& getCallBackAction() const { return m_callBackAction; }
    void setCallBackAction(std::string value) { m_callBackAction = std::move(value); }

    /// The element's name, or its ID as text.
    const std::string& getValue() const { return m_value; }
    void setValue(std::string value) { m_value = std::move(value); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<LibraryElementRequest>;

    std::string m_callBackAction;
    std::string m_value;
};

} // namespace bv
