// ModelState: the project's preview image and description.

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Documents/DocumentManager.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <algorithm>

/// The members of the "Model" document that refer to an attachment, and the names under which it is reported.
struct ModelState::AttachmentKind {
    static const AttachmentKind previewImage;
    static const AttachmentKind description;

    const char* idKey;
    const char* versionKey;
    const char* formatKey;
    const char* notFound;
    const char* addFunction;
    const char* removeFunction;
    const char* readFunction;

    std::string describeLackOf(const std::string& what) const
    {
        return std::string("Inconsistent model entity: ") + idKey + " without " + what;
    }

    /// False when the ID is there but the other members are not.
    bool read(bv::bson::View model, Attachment& attachment, std::string& format) const
    {
        // Having no attachment is not an error: the result is true, and the attachment and format
        // keep the values they came with.
        if (!model.contains(idKey))
            return true;
        if (!model.contains(versionKey) || !model.contains(formatKey))
            return false;
        attachment = {model[idKey].getUInt64(), model[versionKey].getUInt64()};
        format = model[formatKey].getString();
        return true;
    }
};

// The strings fill the members in the order of their declaration. All are const char*, so two
// swapped strings still compile.
const ModelState::AttachmentKind ModelState::AttachmentKind::previewImage{"PreviewImageUID",
                                                                          "PreviewImageVersion",
                                                                          "PreviewImageType",
                                                                          "Preview image entity not found",
                                                                          "ModelState::addPreviewImage",
                                                                          "ModelState::removePreviewImage",
                                                                          "ModelState::readProjectPreviewImage"};
const ModelState::AttachmentKind ModelState::AttachmentKind::description{"DescriptionUID",
                                                                         "DescriptionVersion",
                                                                         "DescriptionSyntax",
                                                                         "Description entity not found",
                                                                         "ModelState::addProjectDescription",
                                                                         "ModelState::removeProjectDescription",
                                                                         "ModelState::readProjectDescription"};

namespace {

// The function name is passed in so that the log names the public method that was called, not this
// shared helper.
std::optional<bv::bson::Document> findModelOrReport(const char* function, const bv::mongo::Collection& project)
{
    auto model = stateDocuments::findModelDocument(project);
    if (!model)
        BV_LOG_AS(function, bv::ERROR_LOG, "No model entity found");
    return model;
}

// An empty result stands for a read-only state as well as for a missing model. Both are logged by
// then, so callers just leave.
std::optional<bv::bson::Document> findModelToChange(const char* function, bool readOnly)
{
    if (!readOnly)
        return findModelOrReport(function, DataBase::instance().getCollection());
    BV_LOG_AS(function, bv::ERROR_LOG, "Attempting to modify read-only model state");
    return std::nullopt;
}

} // namespace

bool ModelState::addPreviewImage(std::vector<char>&& image, bv::ImageFileFormat format)
{
    // The format is taken over only after success, so that it stays in step with m_previewImage.
    if (!addAttachment(AttachmentKind::previewImage, std::move(image), bv::toString(format), m_previewImage))
        return false;
    m_previewImageFormat = format;
    return true;
}

bool ModelState::addProjectDescription(const std::string& text, bv::DocumentSyntax syntax)
{
    // The range includes the terminating zero, at which readProjectDescription stops: "abc" is
    // stored as four bytes, and an empty text as one.
    std::vector<char> terminated(text.c_str(), text.c_str() + text.size() + 1);
    if (!addAttachment(AttachmentKind::description, std::move(terminated), bv::toString(syntax), m_description))
        return false;
    m_descriptionSyntax = syntax;
    return true;
}

bool ModelState::addAttachment(const AttachmentKind& kind, std::vector<char> bytes, const std::string& format,
                               Attachment& attachment)
{
    // This copy is read before the update below, so it still names the former attachment when that
    // is deleted at the end.
    const std::optional<bv::bson::Document> model = findModelToChange(kind.addFunction, m_readOnly);
    if (!model)
        return false;

    // The former one goes only when the new one is stored and referred to.
    EntityBinaryData entity(createEntityUID());
    entity.setData(std::move(bytes));
    entity.storeToDataBase();
    // The queue is emptied first, so that the "Model" document is not pointed at an entity that is
    // still waiting to be written.
    DataBase::instance().flushWritingQueue();
    const Attachment added{entity.getEntityID(), entity.getEntityStorageVersion()};
    updateModelDocument(
        bv::bson::document(kind.idKey, added.id, kind.versionKey, added.version, kind.formatKey, format));
    // Through setRecord this also marks the table as modified, although the entity and the
    // reference to it have already been written.
    addNewEntity(added.id, 0, added.version, ModelStateEntity::DATA);
    attachment = added;

    // deleteAttachmentEntity reads both members, so a former attachment without a version is not
    // deleted here.
    if (model->contains(kind.idKey) && model->contains(kind.versionKey))
        deleteAttachmentEntity(kind, *model);
    return true;
}

void ModelState::removePreviewImage()
{
    removeAttachment(AttachmentKind::previewImage, m_previewImage);
}

void ModelState::removeProjectDescription()
{
    removeAttachment(AttachmentKind::description, m_description);
}

void ModelState::removeAttachment(const AttachmentKind& kind, Attachment& attachment)
{
    const std::optional<bv::bson::Document> model = findModelToChange(kind.removeFunction, m_readOnly);
    if (!model || !model->contains(kind.idKey))
        return;
    if (!model->contains(kind.versionKey)) {
        BV_LOG_AS(kind.removeFunction, bv::ERROR_LOG, kind.describeLackOf(kind.versionKey));
        return;
    }
    // The ID is overwritten with invalidUID, not dropped, so a later reader has to compare the
    // value and not just look for the key. The reference goes before the entity: if the deletion
    // then fails, the "Model" document does not name an entity that is gone.
    updateModelDocument(bv::bson::document(kind.idKey, bv::invalidUID, kind.versionKey, bv::invalidUID));
    attachment = {};
    deleteAttachmentEntity(kind, *model);
}

void ModelState::deleteAttachmentEntity(const AttachmentKind& kind, bv::bson::View modelDocument)
{
    const bv::UID id = modelDocument[kind.idKey].getUInt64();
    // An earlier removeAttachment leaves this value, so there is no entity to delete.
    if (id == bv::invalidUID)
        return;
    // The stored document is deleted at once, without waiting for a save. The table follows; if it
    // does not hold the ID, removeEntity changes nothing.
    DataBase::instance().deleteDocuments({{id, modelDocument[kind.versionKey].getUInt64()}});
    removeEntity(id, true);
}

bool ModelState::readProjectPreviewImage(const std::string& collectionName, std::vector<char>& image,
                                         bv::ImageFileFormat)
{
    std::string format;
    return readAttachment(AttachmentKind::previewImage, collectionName, image, format);
}

bool ModelState::readProjectDescription(const std::string& collectionName, std::string& text,
                                        bv::DocumentSyntax& syntax)
{
    std::vector<char> bytes;
    std::string format;
    // Reading into locals first leaves the caller's text and syntax untouched on failure.
    if (!readAttachment(AttachmentKind::description, collectionName, bytes, format))
        return false;
    // Without a zero among the bytes, find returns the end and all of them are taken.
    text.assign(bytes.begin(), std::ranges::find(bytes, '\0'));
    syntax = bv::stringToDocumentSyntax(format);
    return true;
}

bool ModelState::readAttachment(const AttachmentKind& kind, const std::string& collectionName, std::vector<char>& bytes,
                                std::string& format)
{
    using namespace DataStorageAPI;
    // The whole lookup is inside the try, so that a std::exception from the database or from a
    // damaged document ends as a log entry and false.
    try {
        // A project that was never opened has no model yet, and so nothing to show: no error for the start page
        // that asks for it.
        const auto model = stateDocuments::findModelDocument(
            ConnectionAPI::getInstance().getCollection(c_projectsDatabase, collectionName));
        // Treats a model that never had the attachment like one whose attachment was removed,
        // which holds invalidUID. Neither is logged.
        if (!model || (*model)[kind.idKey].getOr(bv::invalidUID) == bv::invalidUID)
            return false;

        Attachment attachment;
        // The ID is known to be there, so false means that the version or the format is missing.
        // With PreviewImageUID and PreviewImageVersion but no type, the message is "Inconsistent
        // model entity: PreviewImageUID without PreviewImageType".
        if (!kind.read(*model, attachment, format))
            throw std::runtime_error(
                kind.describeLackOf(model->contains(kind.versionKey) ? kind.formatKey : kind.versionKey));
        // The lookup below needs both numbers, so a valid ID with an invalid version counts as
        // damage and not as a missing attachment.
        if (attachment.version == bv::invalidUID)
            throw std::runtime_error(kind.describeLackOf(std::string("valid ") + kind.versionKey));

        const std::optional<bv::bson::Document> document =
            DocumentManager::GetDocument(collectionName,
                                         {{c_entityIdKey, attachment.id}, {c_versionKey, attachment.version}})
                .getBsonResult();
        if (!document)
            throw std::runtime_error(kind.notFound);
        // The caller's bytes are replaced only here, after every check, so they are unchanged when
        // the result is false. The format may already have been overwritten by then.
        bytes = EntityBinaryData::readData(*document, collectionName);
        return true;
    } catch (const std::exception& error) {
        BV_LOG_AS(kind.readFunction, bv::ERROR_LOG, error.what());
        return false;
    }
}

bool ModelState::readAdditionalProjectInformation(bv::bson::View modelDocument)
{
    // Cleared first because read() writes nothing for an attachment that the document lacks, and
    // the values of a project opened before would remain.
    m_previewImage = m_description = {};
    // Both strings start from the current values. read() replaces them only for a complete
    // attachment; otherwise the current values are converted back below.
    std::string format = bv::toString(m_previewImageFormat);
    std::string syntax = bv::toString(m_descriptionSyntax);

    // Both are read in any case: the clean-up spares only the attachments that are known.
    const bool isImageComplete = AttachmentKind::previewImage.read(modelDocument, m_previewImage, format);
    if (!isImageComplete)
        BV_LOG_ERROR("Corrupted model entity: Incomplete preview image information");
    const bool isDescriptionComplete = AttachmentKind::description.read(modelDocument, m_description, syntax);
    if (!isDescriptionComplete)
        BV_LOG_ERROR("Corrupted model entity: Incomplete description information");

    m_previewImageFormat = bv::stringToImageFileFormat(format);
    m_descriptionSyntax = bv::stringToDocumentSyntax(syntax);
    // One incomplete attachment is enough for false, but the other has been taken over all the
    // same. The incomplete one stays at invalidUID.
    return isImageComplete && isDescriptionComplete;
}
