/*
 * Writes and reads the settings that dialogs share as JSON; both directions run over the one table
 * of keys and members below, so a field added there is both written and read.
 */
#include "BVGui/Dialogs/DialogCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<DialogCfg> {
    // The flags travel as their plain number: CenterOnF11 with FitOnScreen is 0x04 | 0x10, written
    // as 20.
    static constexpr std::tuple fields{Field{"Name", &DialogCfg::m_name},
                                       Field{"Title", &DialogCfg::m_title},
                                       ConvertedField{"Flags", &DialogCfg::m_flags,
                                                      [](const auto& flags) { return flags.toUnderlying(); },
                                                      [](const auto& form) { return DialogCfg::DialogFlags(form); }},
                                       Field{"IniSize", &DialogCfg::m_initialSize},
                                       Field{"MinSize", &DialogCfg::m_minSize},
                                       Field{"MaxSize", &DialogCfg::m_maxSize}};
};

void DialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void DialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
