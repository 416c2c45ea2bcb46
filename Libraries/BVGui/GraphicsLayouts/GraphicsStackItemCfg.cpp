/*
 * Keeps a list of items ordered from bottom to top, each with a master and a slave flag, and
 * stores it as JSON. The front of the list is the bottom of the stack and the back is the top.
 * Reading replaces the list and makes each child through the factory.
 */
#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsStackItemCfg> stackRegistrar(GraphicsStackItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsStackItemCfg> {
    using Entries = std::list<GraphicsStackItemCfg::GraphicsStackItemCfgEntry>;
    // An entry whose item cannot be made is passed over, and reported as the stack's own reading.
    static constexpr auto writeEntries = [](Writer& writer, const char* key, const Entries& entries) {
        writer.addObjects(key, entries, [](Writer& entry, const auto& source) {
            entry.add("Item", source.item).add("IsMaster", source.isMaster).add("IsSlave", source.isSlave);
        });
    };
    static constexpr auto readEntries = [](const ConstJsonObject& object, const char* key, Entries& entries) {
        // Without this, reading into a stack that already has items would append to them.
        entries.clear();
        for (const ConstJsonObject& entry : getObjectList(object, key)) {
            // The try block encloses a single entry, so a child that throws costs only itself and
            // the loop goes on with the next.
            try {
                // A null item, from an unknown kind, is skipped without a log entry here. The
                // flags are read before push_back() runs, so an exception from them adds no
                // incomplete entry.
                if (auto item = GraphicsItemCfgFactory::create(getObject(entry, "Item")))
                    entries.push_back({std::move(item), getBool(entry, "IsMaster"), getBool(entry, "IsSlave")});
            } catch (const std::exception& error) {
                BV_LOG_AS("bv::GraphicsStackItemCfg::setFromJsonObject", ERROR_LOG,
                          "Failed to create child item from factory: " << error.what());
            }
        }
    };
    static constexpr std::tuple fields{BaseFields<GraphicsItemCfg>{},
                                       CustomField{"Items", &GraphicsStackItemCfg::m_items, writeEntries, readEntries}};
};

void GraphicsStackItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsStackItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void GraphicsStackItemCfg::addItemTop(std::unique_ptr<GraphicsItemCfg> item, bool isMaster, bool isSlave)
{
    if (item)
        m_items.push_back({std::move(item), isMaster, isSlave});
}

// Adding A and B on top and then C at the bottom gives the order C, A, B.
void GraphicsStackItemCfg::addItemBottom(std::unique_ptr<GraphicsItemCfg> item, bool isMaster, bool isSlave)
{
    if (item)
        m_items.push_front({std::move(item), isMaster, isSlave});
}

} // namespace bv
