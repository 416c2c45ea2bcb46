#pragma once

#include "BVCore/Types/UID.h"
#include "CircuitSolverService/Circuit/Connection.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bv {
class EntityBlock;
}

namespace bv::circuits {

/// One simulated block of a circuit: its values, its netlist name and, per connector, the wire that reaches it.
///
/// Elements are made by the class name of their block, through a table that the library fills while it loads.
class CircuitElement {
public:
    using Factory = std::function<std::unique_ptr<CircuitElement>()>;

    /// Registers a factory for the block class of its argument while the library loads.
    template <class Element>
    struct Registrar {
        explicit Registrar(const std::string& className)
        {
            registerClass(className, [] { return std::make_unique<Element>(); });
        }
    };

    virtual ~CircuitElement() = default;

    /// A name already registered keeps its first factory.
    static void registerClass(const std::string& className, Factory factory);
    /// Null for a block class that makes no element, such as ground, labels and terminals.
    static std::unique_ptr<CircuitElement> createFromClassName(const std::string& className);

    virtual std::string getTypeName() const = 0;
    /// The letter with which its netlist line begins.
    virtual std::string getNetlistPrefix() const = 0;
    /// What follows the nodes in its netlist line, before the units are converted.
    virtual std::string getValue() const = 0;
    virtual bool isMeter() const { return false; }
    virtual std::vector<std::string> getPositivePoles() const;
    virtual std::vector<std::string> getNegativePoles() const;
    /// The connectors in the order of the nodes of its netlist line.
    virtual std::vector<std::string> getAllPoles() const;
    /// Whether two connectors on one net each list it.
    virtual bool keepsRepeatedNodes() const { return false; }
    /// Copies the values of a block of its own class; does nothing for another.
    virtual void setupFromEntity(const std::shared_ptr<EntityBlock>& block) = 0;

    const std::string& getNetlistName() const { return m_netlistName; }
    void setNetlistName(const std::string& name) { m_netlistName = name; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getModelName() const { return m_modelName; }
    void setModelName(const std::string& name) { m_modelName = name; }
    const std::string& getFolderName() const { return m_folderName; }
    void setFolderName(const std::string& name) { m_folderName = name; }

    /// By connector name.
    std::map<std::string, Connection>& getConnections() { return m_connections; }
    const std::map<std::string, Connection>& getConnections() const { return m_connections; }
    /// Replaces a connection stored for that connector.
    void addConnection(const std::string& connector, const Connection& connection)
    {
        m_connections[connector] = connection;
    }

private:
    std::string m_netlistName;
    std::string m_name;
    std::map<std::string, Connection> m_connections;
    std::string m_modelName;
    std::string m_folderName;
};

} // namespace bv::circuits
