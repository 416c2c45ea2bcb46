#pragma once

#include "BVBlockEntities/Export.h"
#include "BVModelEntities/Entity/EntityBase.h"

namespace bv {

/// What blocks and connections share: each is an item of the project tree and an element of one graphics editor.
class BV_BLOCK_ENTITIES_EXPORT DiagramEntity : public TopologyEntity {
public:
    using TopologyEntity::TopologyEntity;

    /// Selects the items that the client offers beside the editor.
    const std::string& getGraphicsPickerKey() const { return m_graphicsPickerKey; }
    void setGraphicsPickerKey(const std::string& key) { changeField(m_graphicsPickerKey, key); }

    /// Takes effect when the element is next sent to the editor.
    bool getHidden() const { return m_hidden; }
    void setHidden(bool hidden) { changeField(m_hidden, hidden); }

    /// The folder of the scene in which the entity lies; empty when it lies in the scene itself.
    void setGraphicsScenePackageChildName(std::string name) { m_packageChildName = std::move(name); }
    std::string getGraphicsSceneName() const;

protected:
    virtual void createNavigationTreeEntry();

    /// While a project opens, only the tree is filled: an editor asks for its elements when it is opened.
    bool isModelRunning() const;
    /// Shows the text in the client's output window.
    void displayMessage(const std::string& text) const;

    static JsonDocument createAddRequest(std::string_view action, const Serializable& package);
    JsonDocument createRemoveRequest(std::string_view action, std::string_view idKey) const;

    void describeFields(StoredFields& fields) override;
    /// For documents without a picker key. The class name and the kind word the warning when no service owns the
    /// entity.
    void restorePickerKeyIfMissing(bson::View document, const std::string& className, std::string_view kind);

private:
    std::string m_graphicsPickerKey;
    std::string m_packageChildName;
    bool m_hidden = false;
};

} // namespace bv
