#pragma once

#include "BVBlockEntities/Blocks/SerializeWithBSON.h"

namespace bv {

enum class ConnectorType : int32_t {
    Unknown = -1,
    In = 0,
    Out = 1,
    InOptional = 2,
    /// A terminal without direction, such as the pole of a circuit element.
    Bidirectional = 3,
    Circuit = Bidirectional,
};

/// A point of a block at which connections end. They refer to it by its name; users see its title.
class BV_BLOCK_ENTITIES_EXPORT Connector : public SerializeWithBSON {
public:
    Connector() = default;
    Connector(ConnectorType type, std::string name, std::string title)
        : m_type(type), m_name(std::move(name)), m_title(std::move(title))
    {}
    /// The name is also the title.
    Connector(ConnectorType type, const std::string& name) : Connector(type, name, name) {}

    ConnectorType getConnectorType() const { return m_type; }
    const std::string& getConnectorName() const { return m_name; }
    const std::string& getConnectorTitle() const { return m_title; }

    /// Only the names count.
    bool operator==(const Connector& other) const { return m_name == other.m_name; }

    bson::Builder SerializeBSON() const override;
    using SerializeWithBSON::DeserializeBSON;
    void DeserializeBSON(bson::View document) override;

private:
    ConnectorType m_type = ConnectorType::Unknown;
    std::string m_name;
    std::string m_title;
};

} // namespace bv
