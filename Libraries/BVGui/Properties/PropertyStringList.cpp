#include "BVGui/Properties/PropertyStringList.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"

namespace bv {

void PropertyStringList::getPropertyData(JsonValue& object, JsonAllocator& allocator) const
{
    const auto writeOption = [](json::Writer& writer, const Option& option) {
        writer.add("V", option.first).add("T", toString(option.second));
    };
    json::Writer(object, allocator).addObjects("Options", m_options, writeOption).add("Current", m_current);
}

void PropertyStringList::setPropertyData(const ConstJsonObject& object)
{
    if (json::exists(object, "Options")) {
        m_options.clear();
        for (const ConstJsonObject& option : json::getObjectVector(object, "Options"))
            addOption(json::getString(option, "V"), stringToValueHandlingType(json::getString(option, "T")));
    } else {
        // The older form, from before options could be actions.
        for (std::string& text : json::getStringVector(object, "List"))
            addOption(std::move(text));
    }
    // What is missing stays as it is; what is there is read whole.
    if (json::exists(object, "Current"))
        m_current = json::readWholeText(object, "Current", getPropertyName());
}

} // namespace bv
