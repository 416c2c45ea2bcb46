/*
 * Writes a function with its calls to JSON and reads it back, with one field table for both
 * directions. Reading a call goes through a factory, because the list holds different kinds of
 * call behind pointers to their common base.
 */
#include "BVGui/SequenceDiagrams/SequenceDiaFunctionCfg.h"

#include "BVGui/SequenceDiagrams/SequenceDiaCallCfgFactory.h"

namespace bv {

template <>
struct json::FieldTable<SequenceDiaFunctionCfg> {
    static constexpr std::tuple fields{
        Field{"LifeLine", &SequenceDiaFunctionCfg::m_lifeLine}, Field{"Name", &SequenceDiaFunctionCfg::m_name},
        Field{"DefaultText", &SequenceDiaFunctionCfg::m_defaultText},
        Field{"FilePath", &SequenceDiaFunctionCfg::m_filePath}, Field{"LineNr", &SequenceDiaFunctionCfg::m_lineNr},
        Field{"ReturnValue", &SequenceDiaFunctionCfg::m_returnValue},
        // Each call is made by the factory of its kind; one of no known kind is left out.
        CustomField{"Calls", &SequenceDiaFunctionCfg::m_calls,
                    [](Writer& writer, const char* key, const auto& calls) { writer.add(key, calls); },
                    [](const ConstJsonObject& object, const char* key, auto& calls) {
                        // Reading replaces the calls of an object that was already in use instead
                        // of adding to them. The order of the stored list is kept, which is the
                        // order in which the calls are made.
                        calls.clear();
                        for (const ConstJsonObject& source : getObjectList(object, key)) {
                            if (auto call = SequenceDiaCallCfgFactory::create(source))
                                calls.push_back(std::move(call));
                        }
                    }}};
};

void SequenceDiaFunctionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SequenceDiaFunctionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
