#pragma once

#include <cstdint>
#include <list>
#include <string>

namespace bv {
class Property;
}

namespace bv::viewer {

class SceneNodeBase;

/// An operation in the 3D view whose result goes to a service. It ends by being performed or cancelled.
class ManipulatorBase {
public:
    /// Who gets the result, and what goes back with it.
    struct Request {
        uint16_t serviceID = 0;
        std::string selectionAction;
        std::list<std::string> optionNames;
        std::list<std::string> optionValues;
    };

    explicit ManipulatorBase(Request request) : m_request(std::move(request)) {}
    virtual ~ManipulatorBase() = default;

    virtual void cancelOperation() = 0;
    virtual void performOperation() = 0;

    /// Returns whether any of the values was the manipulator's.
    virtual bool propertyGridValueChanged(const std::list<const Property*>&) { return false; }

    /// The node is about to be deleted.
    virtual void forgetNode(const SceneNodeBase* node) = 0;

protected:
    const Request& getRequest() const { return m_request; }

private:
    Request m_request;
};

} // namespace bv::viewer
