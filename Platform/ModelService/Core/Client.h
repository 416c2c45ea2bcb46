#pragma once

#include "BVCore/Json/Json.h"
#include "BVModelEntities/Entity/EntityVersions.h"

#include <set>
#include <vector>

namespace bv {
class ApplicationBase;
}

namespace bv::modelService {

class EntityTree;

/// The desktop client, as far as it shows the model. What one request sends reaches it as one compound request.
class Client {
public:
    Client(ApplicationBase& application, const EntityTree& tree) : m_application(application), m_tree(tree) {}

    /// The ID of the client's own model of the project. 0 until it has made one: nothing is sent before that.
    UID getModelID() const { return m_modelID; }
    void setModelID(UID id);

    /// Adds the model's ID. The list names the documents that the client is going to read for it.
    void send(JsonDocument& message, const EntityVersions& prefetch = {});
    void send(JsonDocument&& message) { send(message); }
    /// A request whose answer comes back to this service under the callback action.
    JsonDocument createDialogRequest(const char* action, const char* callbackAction) const;

    /// Appends a line to the output window.
    void print(const std::string& line);

    /// While it is set, what entities send is dropped.
    bool isMuted = false;

    // The tree. These take note, and `updateTree` sends what has come together.
    void redraw(UID id);
    void remove(UID id);
    void makeVisible(UID id);
    void select(UID id);
    void updateTree();

private:
    void removeNodes(const std::vector<UID>& ids);
    void recordTreeState(bool isRecording);

    ApplicationBase& m_application;
    const EntityTree& m_tree;
    UID m_modelID = 0;
    std::vector<UID> m_toDraw;
    std::vector<UID> m_toRemove;
    std::vector<UID> m_toMakeVisible;
    std::vector<UID> m_toSelect;
};

} // namespace bv::modelService
