/*
 * Provides the fixture for tests of blocks in a diagram: it makes blocks that are placed like
 * those of a running project, edits their properties and unpacks what they send. An edit empties
 * the recorded messages, changes one property and runs the entity's update, so a test afterwards
 * sees the effect of that edit alone.
 */
#pragma once

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

namespace bv::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Names = std::vector<std::string>;

inline constexpr char c_addItem[] = "UI.GraphicsEditor.Item.Add";

class DiagramTest : public testing::Test, public TestProject {
protected:
    /// Does what a service does with a new block.
    void place(EntityBlock& block)
    {
        auto position = create<EntityCoordinates2D>();
        position->setCoordinates({30, -40});
        // The local object ends with this method, so the position is stored for the block to find
        // it later by its ID.
        position->storeToDataBase();
        block.setCoordinateEntity(*position);
        block.setGraphicsPickerKey("Picker");
        block.createProperties();
        // Creating the properties must not count as a change, or the first edit of a test would
        // also handle all the others.
        block.getProperties().forceResetUpdateForAllProperties();
    }

    template <class Block>
    std::unique_ptr<Block> createBlock(const std::string& name)
    {
        auto block = create<Block>(name);
        place(*block);
        return block;
    }

    // The bytes are already stored when this returns, so a caller that needs only the ID may drop
    // the result.
    std::unique_ptr<EntityBinaryData> storeBytes(std::string_view bytes)
    {
        auto data = create<EntityBinaryData>();
        data->setData(bytes.data(), bytes.size());
        data->storeToDataBase();
        return data;
    }

    /// Sets a property and lets the entity react, as the model service does. Only what that sends is recorded.
    template <class Setter, class Value>
    bool edit(EntityBase& entity, const Setter& set, const char* name, const Value& value)
    {
        // Only these two recordings are emptied. A test that looks at the removed entities has to
        // clear that list itself.
        observer.messages.clear();
        observer.connectionsChanged.clear();
        set(value, &entity, name);
        return entity.updateFromProperties();
    }

    bool editText(EntityBase& entity, const char* name, const std::string& text)
    {
        return edit(entity, PropertyHelper::setStringPropertyValue, name, text);
    }

    bool choose(EntityBase& entity, const char* name, const std::string& option)
    {
        const auto select = [](const std::string& text, EntityBase* host, const char* property) {
            PropertyHelper::setSelectionPropertyValue(text, host, property);
        };
        return edit(entity, select, name, option);
    }

    // The index counts all recorded messages, not just packages; at() throws if fewer were sent.
    GraphicsScenePackage getSentPackage(size_t index) const
    {
        GraphicsScenePackage package;
        package.setFromJsonObject(json::getObject(observer.messages.at(index).content, "GraphicsEditor.Package"));
        return package;
    }

    // Gives the names in the order in which the block's map is walked, which the tests rely on
    // when they compare with a fixed list.
    static Names getConnectorNames(const EntityBlock& block)
    {
        Names names;
        for (const auto& [name, connector] : block.getAllConnectorsByName())
            names.push_back(name);
        return names;
    }
};

} // namespace bv::test
