/*
 * Compares the element files on disk with the stored library and stores what is new or changed.
 * For each kind, updateKind gathers the local elements with their hashes, check decides whether
 * anything differs, and store writes the next version. A failure of one element is logged and the
 * others go on, while a false result travels up through updateKind to run. Content is read once
 * for the hash and again only for elements that are stored.
 */
#include "ShelfService/Library/LibraryUpdater.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Files/FileSystem.h"

#include <openssl/evp.h>

#include <algorithm>

namespace bv::shelf {

namespace fs = std::filesystem;

namespace {

// The largest unsigned 64-bit number as text. It is compared as a string and means the same as an
// empty ID.
constexpr char noDependency[] = "18446744073709551615";

// Both the ID and the collection are needed for a look-up, so an element that names only one of
// them is treated as having no dependency.
bool hasDependency(const LibraryElement& element)
{
    const std::string id = element.getAdditionalInfoValue("DependencyID");
    return !id.empty() && id != noDependency && !element.getAdditionalInfoValue("DependencyCollection").empty();
}

/// The file may not leave its kind folder.
fs::path contentPath(const fs::path& kindFolder, const LibraryElement& element)
{
    return FileSystem::resolveInside(kindFolder, element.getFileName());
}

} // namespace

std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t length = 0;
    // The call returns 0 if the active OpenSSL provider does not offer MD5. An empty digest must
    // not pass for a hash, since hashes decide what is stored.
    if (!EVP_Q_digest(nullptr, "MD5", nullptr, bytes.data(), bytes.size(), digest, &length))
        throw std::runtime_error("MD5 is not available");
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    // The high half of a byte comes first and zeros are kept: 0x0F gives "0f" and 0xA3 gives "a3".
    for (size_t i = 0; i < length; ++i)
        text += {digits[digest[i] >> 4], digits[digest[i] & 15]};
    return text;
}

std::list<LibraryElement> LibraryUpdater::getLocalModels(const fs::path& kindFolder, const std::string& kind)
{
    std::list<LibraryElement> elements;
    std::error_code error;
    // A kind without a folder is no error; it simply has no elements.
    if (!fs::is_directory(kindFolder, error))
        return elements;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(kindFolder, error))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(".bvmeta.json"))
            files.push_back(entry.path());
    // The system gives no order; a sorted one makes new IDs and the log the same on every machine.
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        // The try block lies inside the loop, so an unreadable description or a missing content
        // file costs only its own element.
        try {
            LibraryElement element = LibraryElement::fromJson(FileSystem::readFile(file));
            // The folder decides the collection, whatever the description says.
            element.setCollectionName(kind);
            // The content is hashed and dropped here, so the list stays small even when the files
            // are large.
            element.setHash(md5Hex(FileSystem::readFile(contentPath(kindFolder, element))));
            elements.push_back(std::move(element));
        } catch (const std::exception& failure) {
            BV_LOG_ERROR("Error processing .bvmeta.json file '" << file.string() << "': " << failure.what());
        }
    }
    return elements;
}

ElementCheckStatus LibraryUpdater::check(const LibraryElement& element, bool checkDependency) const
{
    const std::string& collection = element.getCollectionName();
    // The dependency comes first: an element whose dependency is not stored is not compared at all
    // and ends as CheckFailed, like a failed look-up.
    if (checkDependency && hasDependency(element)) {
        const auto dependency = m_storage.getDocument(element.getAdditionalInfoValue("DependencyCollection"),
                                                      element.getAdditionalInfoValue("DependencyID"));
        if (dependency.outcome == MongoWrapper::Outcome::Failed)
            return ElementCheckStatus::CheckFailed;
        if (!dependency.isFound()) {
            BV_LOG_ERROR("No dependency document found for element '"
                         << element.getName() << "' with dependency ID '"
                         << element.getAdditionalInfoValue("DependencyID") << "' in collection '"
                         << element.getAdditionalInfoValue("DependencyCollection") << "'. Skipping this element.");
            return ElementCheckStatus::CheckFailed;
        }
    }
    const auto stored = m_storage.getNewestDocument(collection, element.getName());
    // Failed is kept apart from not found. Taken for NotFound, a database error would make
    // updateKind store an element that may be there already.
    if (stored.outcome == MongoWrapper::Outcome::Failed) {
        BV_LOG_ERROR("Failed to fetch existing document for element '" << element.getName() << "' in collection '"
                                                                         << collection << "'. Skipping this element.");
        return ElementCheckStatus::CheckFailed;
    }
    if (!stored.isFound())
        return ElementCheckStatus::NotFound;
    const LibraryElement existing = LibraryElement::fromJson(stored.document);
    // Content is compared before the dependency, so an element that differs in both is reported as
    // ContentChanged.
    if (!element.isSameContent(existing))
        return ElementCheckStatus::ContentChanged;
    return element.getAdditionalInfoValue("DependencyID") == existing.getAdditionalInfoValue("DependencyID")
               ? ElementCheckStatus::Identical
               : ElementCheckStatus::DependencyChanged;
}

void LibraryUpdater::store(LibraryElement& element, bool updateInPlace, const std::string& owner) const
{
    const std::string& collection = element.getCollectionName();
    const auto stored = m_storage.getNewestDocument(collection, element.getName());
    // Going on here would treat the element as new and start again at version 1 beside the
    // versions that could not be read.
    if (stored.outcome == MongoWrapper::Outcome::Failed)
        throw mongo::Exception("Could not read the stored versions of '" + element.getName() + "'");
    if (stored.isFound()) {
        const LibraryElement existing = LibraryElement::fromJson(stored.document);
        // A stored version 4 gives 5. A negative stored version counts as 0, so the result is
        // never below 1.
        element.setVersion(std::max<int64_t>(existing.getVersion(), 0) + 1);
        // Others may refer to the element by its ID, so the stored ID wins over the one in the
        // local file.
        if (existing.getLibraryElementID() != invalidUID)
            element.setLibraryElementID(existing.getLibraryElementID());
    } else {
        element.setVersion(1);
        if (element.getLibraryElementID() == invalidUID)
            element.setLibraryElementID(MongoWrapper::newElementID());
    }
    // An update in place needs something to replace, so a new element is added as a document even
    // if updateInPlace is set.
    if (updateInPlace && stored.isFound())
        m_storage.updateGridFSAndMetadata(collection, element, element.getVersion());
    else
        m_storage.addNewDocument(collection, element, owner);
    BV_LOG_INFO("Stored library element '" << element.getName() << "' in collection '" << collection
                                           << "' as version " << element.getVersion());
}

bool LibraryUpdater::updateKind(const std::string& kind) const
{
    const fs::path folder = m_libraryFolder / kind;
    std::list<LibraryElement> elements = getLocalModels(folder, kind);
    // Returns before the database is touched, so an empty kind creates no collection and counts as
    // complete.
    if (elements.empty()) {
        BV_LOG_DETAILED("No local models found in the specified folder: " << folder.string());
        return true;
    }
    if (!m_storage.ensureDatabaseAndCollection(kind)) {
        BV_LOG_ERROR("Failed to ensure database and collection '" << kind << "'");
        return false;
    }
    bool complete = true;
    for (LibraryElement& element : elements) {
        try {
            // Inside this switch, continue goes on with the next element, while break only leaves
            // the switch and leads to the storing below.
            switch (check(element, true)) {
            case ElementCheckStatus::Identical:
                continue;
            case ElementCheckStatus::CheckFailed:
                complete = false;
                continue;
            case ElementCheckStatus::NotFound:
            case ElementCheckStatus::DependencyChanged:
            case ElementCheckStatus::ContentChanged:
                break;
            }
            // Only what is stored is read whole.
            element.setData(FileSystem::readFile(contentPath(folder, element)));
            store(element, true);
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Failed to store library element '" << element.getName() << "' in collection '" << kind
                                                              << "': " << error.what());
            complete = false;
        }
    }
    return complete;
}

bool LibraryUpdater::run() const
{
    BV_LOG_INFO("Launching Model Library Updater");
    BV_LOG_DETAILED("Determined library data path: " << m_libraryFolder.string());
    bool complete = true;
    // updateKind stands to the left of the && so that it runs for each kind, even after an earlier
    // one failed. The other way round, the first failure would skip the remaining kinds.
    for (const char* kind : Kinds)
        complete = updateKind(kind) && complete;
    return complete;
}

} // namespace bv::shelf
