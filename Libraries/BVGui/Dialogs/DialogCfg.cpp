#include "BVGui/Dialogs/DialogCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void DialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Name", m_name)
        .add("Title", m_title)
        .add("Flags", m_flags.toUnderlying())
        .add("IniSize", m_initialSize)
        .add("MinSize", m_minSize)
        .add("MaxSize", m_maxSize);
}

void DialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Name", m_name).read("Title", m_title);
    m_flags = DialogFlags(json::getUInt64(object, "Flags"));
    json::Reader(object).read("IniSize", m_initialSize).read("MinSize", m_minSize).read("MaxSize", m_maxSize);
}

} // namespace bv
