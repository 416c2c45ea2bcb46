#pragma once

#include "ModelService/Core/Model.h"

#include <list>

class EntityFileText;

namespace bv {
class LibraryElement;
}

namespace bv::modelService {

/// Passes the entities' requests on to the shelf service, and makes entities of the elements that come from it.
class Shelf : public Topic {
public:
    explicit Shelf(Model& model);

    /// The shelf shows the dialog in the client. The choice arrives later, as a request of its own.
    void offerElements(const LibraryElementSelectionCfg& selection);
    /// The shelf's reply. It is awaited under the lock, which is safe because the shelf never waits for the model.
    std::string fetchElement(const LibraryElementRequest& request) const;

    /// The library collection of users for a file: scripts, Python environments or circuit models.
    static std::string userCollectionFor(const std::string& fileName, const std::string& text);

private:
    /// Offers the selected text file to the shelf as an element of the user's own.
    void addToLibrary();
    EntityFileText* selectedTextFile() const;

    /// What the model has asked the user to choose, so that an answer changes nothing else.
    struct OpenDialog {
        UID requestingEntityID;
        std::string propertyName;
        std::string collectionName;
        std::string entityType;
        std::string newEntityFolder;

        bool operator==(const OpenDialog&) const = default;
    };
    /// Ends the dialog that the answer belongs to. Throws Refusal when the model has opened none such.
    void closeDialog(const LibraryElement& answer);

    JsonDocument createShelfRequest(const char* action, const Serializable& config) const;
    void takeChoice(const Request& request);
    void dropChoice(const Request& request);

    std::list<OpenDialog> m_openDialogs;
    /// Sets the requester's property to the element's entity. Returns the elements that this one needs.
    std::list<LibraryElement> assign(const LibraryElement& element, EntityBase& requester);
    /// An entity of the element's name and content is used again. One that the user has changed is left alone.
    EntityBase& findOrCreateEntity(const LibraryElement& element);
};

} // namespace bv::modelService
