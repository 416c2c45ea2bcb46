/*
 * Collects steps in order and turns them into the JSON description, numbering them from 1 as they
 * are written.
 */
#include "BVRubberband/Builder/RubberbandConfiguration.h"

#include "BVCore/Json/Json.h"
#include "BVRubberband/DescriptionKeys.h"

namespace rbeCore {

RubberbandConfiguration& RubberbandConfiguration::operator<<(cfgStep step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

std::string RubberbandConfiguration::toJson() const
{
    return bv::JsonDocument::of(*this).toJson();
}

void RubberbandConfiguration::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    // Steps do not know their numbers. The writer's callback advances this shared counter, so it
    // has to run once for each step, in list order; cfgHistoryConnection(1) then refers to the
    // first.
    int number = 0;
    bv::json::Writer(object, allocator)
        .addObjects(keys::Steps, m_steps, [&](bv::json::Writer& entry, const cfgStep& step) {
            step.addToJsonObject(entry.getObject(), allocator, ++number);
        });
}

} // namespace rbeCore
