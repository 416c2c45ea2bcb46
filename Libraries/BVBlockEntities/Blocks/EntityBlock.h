#pragma once

#include "BVBlockEntities/Blocks/Connector.h"
#include "BVBlockEntities/Blocks/DiagramEntity.h"
#include "BVCore/Text/EntityName.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/General/EntityCoordinates2D.h"

namespace bv {

/// A block of a diagram, with named connectors. Its position is an entity of its own, so that moving the block stores
/// only that. A service stores the position, then names the new block, calls `createProperties` and stores the block.
class BV_BLOCK_ENTITIES_EXPORT EntityBlock : public DiagramEntity {
public:
    using Connectors = std::map<std::string, Connector>;
    using ConnectionShape = GraphicsConnectionCfg::ConnectionShape;

    explicit EntityBlock(UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                         ModelState* modelState = nullptr);

    /// The block's look, without its ID and position. Null when none can be made.
    virtual std::unique_ptr<GraphicsItemCfg> createBlockCfg() = 0;
    virtual void createProperties() {}

    // How services name and connect new blocks.
    virtual ConnectionShape getDefaultConnectionShape() const { return ConnectionShape::DirectLine; }
    virtual EntityName::NamingBehavior getNamingBehavior() const { return {}; }
    virtual std::string getBlockFolderName() const { return "Blocks"; }

    /// Draws the block in its editor or, while it is hidden, removes it there. Does nothing without an observer.
    /// Throws GeneralException when the position cannot be read or no item can be made.
    virtual void createBlockItem();
    virtual void connectionsHaveChanged() {}

    const std::string& getBlockTitle() const { return m_blockTitle; }
    /// The last level of the name, or else the title.
    std::string createBlockHeadline() const;

    UID getCoordinateEntityID() const { return m_coordinates.getID(); }
    void setCoordinateEntityID(UID id);
    void setCoordinateEntity(const EntityCoordinates2D& coordinates)
    {
        setCoordinateEntityID(coordinates.getEntityID());
    }
    /// Null except for a pasted block, which owns its new position and stores it with itself.
    EntityCoordinates2D* getCoordinateEntity() const { return m_coordinates.getLoaded(); }

    const Connectors& getAllConnectorsByName() const { return m_connectors; }
    const Connectors& getAllConnectors() const { return m_connectors; }
    size_t getConnectorCount() const { return m_connectors.size(); }
    bool hasConnector(const std::string& name) const { return m_connectors.contains(name); }

    void addVisualizationNodes() override;
    /// Throws GeneralException when the position cannot be read.
    std::string serialiseAsJSON() override;
    /// Enters the block and its position into the map, which owns neither.
    bool deserialiseFromJSON(const ConstJsonObject& object, const CopyInformation& copyInformation,
                             EntityMap& entityMap) override;

protected:
    /// For constructors. It leaves the block unmodified, and does not involve the observer.
    void setBlockDefaults(std::string title, const std::string& icon, const std::vector<Connector>& connectors = {});
    void setBlockTitle(std::string title);

    /// The first connector of a name stays.
    void addConnector(const Connector& connector);
    void removeConnector(const Connector& connector);
    void clearConnectors();
    /// An unknown name is logged and gives a default connector.
    Connector getConnectorByName(const std::string& name) const;

    /// The block's connectors and their connections, as the model knows them.
    GraphicsItemMap::Connectors getCurrentConnectorInformation() const;
    bool getConnectorHasCurrentlyConnection(const std::string& name) const;

    /// Tells the observer that the connectors have changed.
    void reportChangedConnectors();

    void describeFields(StoredFields& fields) override;
    void addStorageData(bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bson::View document, EntityMap& entityMap) override;

private:
    std::unique_ptr<EntityCoordinates2D> readCoordinates() const;
    JsonDocument createGraphicsShowRequest(const Point2DD& position);
    JsonDocument createGraphicsHideRequest() const;

    std::string m_blockTitle;
    DataEntityReference<EntityCoordinates2D> m_coordinates{0};
    Connectors m_connectors;
};

} // namespace bv
