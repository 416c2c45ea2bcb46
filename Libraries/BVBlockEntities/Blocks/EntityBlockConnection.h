#pragma once

#include "BVBlockEntities/Blocks/DiagramEntity.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"

namespace bv {

/// A line between two connectors. Its look lies in properties, so call `createProperties` on a new one first.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockConnection : public DiagramEntity {
public:
    BV_ENTITY_CLASS(EntityBlockConnection);
    explicit EntityBlockConnection(UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                   ModelState* modelState = nullptr);

    void createProperties();

    /// The description's UID is the entity's ID. An end that is not attached has invalidUID.
    GraphicsConnectionCfg getConnectionCfg() const;
    /// Takes the ends and the look, but not the UID.
    void setConnectionCfg(const GraphicsConnectionCfg& connection);

    GraphicsConnectionCfg::ConnectionShape getLineShape() const;
    void setLineShape(GraphicsConnectionCfg::ConnectionShape shape);

    /// Draws the line in its editor or, while it is hidden, removes it there.
    void createConnectionItem() const;

    void addVisualizationNodes() override;
    bool updateFromProperties() override;

protected:
    void describeFields(StoredFields& fields) override;
    void readSpecificDataFromDataBase(bson::View document, EntityMap& entityMap) override;

private:
    struct End {
        UID block = invalidUID;
        std::string connector;
        double x = 0.0;
        double y = 0.0;
    };

    JsonDocument createGraphicsShowRequest() const;
    JsonDocument createGraphicsHideRequest() const;

    End m_origin;
    End m_destination;
};

} // namespace bv
