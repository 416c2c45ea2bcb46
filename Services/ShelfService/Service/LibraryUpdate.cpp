/*
 * Compares the element files shipped beside the program with the stored library and stores what is
 * new or changed. For each kind, the metadata files are read and hashed, the elements that are
 * already stored unchanged are dropped from a shared list, the content of the rest is loaded, and
 * they are stored as first or next versions. The steps must run in this order, as each works on
 * the list that the one before has left. The comparing and storing steps also take user elements,
 * whose owner is stored with them. Helpers for hashes, new element IDs and free names stand beside
 * them.
 */
#include "BVCore/Logging/Log.h"
#include "BVSystem/Directories/AdvancedDirectoryIterator.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "ShelfService/Service/Application.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace bv::shelf {

namespace fs = std::filesystem;

namespace {

// The largest unsigned 64-bit value as decimal text; it is compared as a string, so no conversion
// can fail.
constexpr char noDependency[] = "18446744073709551615";

// A dependency can be looked up only with both its ID and its collection, so an element that lacks
// either counts as having none.
bool hasDependency(const LibraryElement& element)
{
    const std::string id = element.getAdditionalInfoValue("DependencyID");
    return !id.empty() && id != noDependency && !element.getAdditionalInfoValue("DependencyCollection").empty();
}

/// The file may not leave the folder of its kind.
fs::path contentPath(const fs::path& folder, const LibraryElement& element)
{
    return FileSystem::resolveInside(folder, element.getFileName());
}

/// The bytes of a content file as they are, without line-end conversion; nothing when it cannot be read, which is
/// logged.
std::optional<std::string> readContent(const fs::path& path)
{
    // An empty file gives an empty string, which is content like any other; callers must test the
    // optional and not the length of the text.
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            BV_LOG_ERROR("Cannot open content file: " << path.string());
            return std::nullopt;
        }
        file.exceptions(std::ios::badbit);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception& failure) {
        BV_LOG_ERROR("Error reading content file '" << path.string() << "': " << failure.what());
        return std::nullopt;
    }
}

} // namespace

// Each byte gives two digits, the high half first: 0x3f becomes "3" from 0x3f >> 4 and "f" from
// 0x3f & 15. The 16 bytes of an MD5 digest so make 32 characters.
std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (!EVP_Q_digest(nullptr, "MD5", nullptr, bytes.data(), bytes.size(), digest, &length))
        throw std::runtime_error("MD5 is not available");
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += {digits[digest[i] >> 4], digits[digest[i] & 15]};
    return text;
}

// The caller chooses the source: a folder for elements whose content still lies in a file, an
// empty path for those that carry their data. When the file is missing or cannot be read, the hash
// stays as it was.
void Application::fillLibraryElementWithHash(LibraryElement& element, const fs::path& folder)
{
    if (folder.empty()) {
        element.setHash(md5Hex(element.getData()));
        return;
    }
    const fs::path path = contentPath(folder, element);
    std::error_code error;
    if (!fs::exists(path, error))
        return;
    if (const std::optional<std::string> content = readContent(path))
        element.setHash(md5Hex(*content));
}

// Reads metadata and hashes but keeps no content, so that a large library is not held in memory
// just to find out that nothing has changed. A folder that does not exist gives an empty list
// without an error.
std::list<LibraryElement> Application::getLocalModels(const fs::path& kindFolder, const std::string& kind)
{
    std::list<LibraryElement> elements;
    try {
        if (!fs::is_directory(kindFolder))
            return elements;
        // The first rule leaves out everything and the second lets the metadata files back in, so
        // content files are not parsed as elements.
        IgnoreRules onlyMetadata;
        onlyMetadata.addRule("*");
        onlyMetadata.addRule("!*.bvmeta.json");
        const AdvancedDirectoryIterator scan(kindFolder, DirectoryIterator::Files, std::move(onlyMetadata));
        const DirectoryIterator::Paths listed = scan.getFilePaths();
        std::vector<fs::path> files(listed.begin(), listed.end());
        // The system gives no order; a sorted one makes new IDs and the log the same on every machine.
        std::ranges::sort(files);
        for (const fs::path& file : files) {
            try {
                LibraryElement element = LibraryElement::fromJson(FileSystem::readFile(file));
                // The folder decides the collection, whatever the metadata says, because look-ups
                // and storing go by this field. The content file's name is likewise resolved from
                // the kind folder, not from where the metadata file lies.
                element.setCollectionName(kind);
                // Without its content file the element cannot be compared, let alone stored.
                if (const fs::path content = contentPath(kindFolder, element); !fs::exists(content))
                    throw std::runtime_error("Content file does not exist: " + content.string());
                fillLibraryElementWithHash(element, kindFolder);
                elements.push_back(std::move(element));
            } catch (const std::exception& failure) {
                BV_LOG_ERROR("Error processing .bvmeta.json file '" << file.string() << "': " << failure.what());
            }
        }
    } catch (const std::exception& failure) {
        BV_LOG_ERROR("Error while reading local models: " << failure.what());
        // A scan that breaks off gives no elements rather than an arbitrary part of them.
        elements.clear();
    }
    return elements;
}

// Runs after the comparison, so that only elements about to be stored have their content loaded.
// The loop advances by hand because erase already returns the next position.
bool Application::addDataToLibraryElements(ElementList& elements, const fs::path& kindFolder)
{
    bool complete = true;
    for (auto element = elements.begin(); element != elements.end();) {
        const fs::path path = contentPath(kindFolder, **element);
        std::optional<std::string> content;
        if (std::error_code error; !fs::exists(path, error))
            BV_LOG_ERROR("Content file does not exist: " << path.string());
        else
            content = readContent(path);
        // The optional is tested, not the text: an empty file is kept, with empty data.
        if (content) {
            (*element)->setData(std::move(*content));
            ++element;
        } else {
            // Stored without its content, the element would lose what the stored version holds.
            element = elements.erase(element);
            complete = false;
        }
    }
    return complete;
}

// Filters the list in place: what remains is for addLibraryElement to store. The status describes
// a single element, the last one compared, while elementsLeftOut gathers over the whole list and
// stays true once it is set.
ElementCheckResult Application::updateOrCreateLibraryElement(ElementList& elements, bool checkDependency) const
{
    ElementCheckResult result;
    for (auto entry = elements.begin(); entry != elements.end();) {
        const LibraryElement& element = **entry;
        // Both names are references into the element, which may be destroyed when its entry is
        // erased, so the messages below are written before the erase.
        const std::string& name = element.getName();
        const std::string& collection = element.getCollectionName();
        // This comes before the look-up of the element itself, so an element whose dependency is
        // missing is dropped even when it is stored unchanged. The status then stays that of an
        // earlier element.
        if (checkDependency && hasDependency(element)) {
            const std::string dependencyID = element.getAdditionalInfoValue("DependencyID");
            const std::string dependencyCollection = element.getAdditionalInfoValue("DependencyCollection");
            const auto dependency = m_storage.getDocument(dependencyCollection, dependencyID);
            if (!dependency.isFound()) {
                if (dependency.outcome == MongoWrapper::Outcome::Failed)
                    BV_LOG_ERROR("Failed to fetch dependency document for element '"
                                 << name << "' with dependency ID '" << dependencyID << "' in collection '"
                                 << dependencyCollection << "'. Skipping this element.");
                else
                    BV_LOG_ERROR("No dependency document found for element '"
                                 << name << "' with dependency ID '" << dependencyID << "' in collection '"
                                 << dependencyCollection << "'. Skipping this element.");
                entry = elements.erase(entry);
                result.elementsLeftOut = true;
                continue;
            }
        }
        const auto stored = m_storage.getNewestDocument(collection, name);
        if (stored.outcome == MongoWrapper::Outcome::Failed) {
            BV_LOG_ERROR("Failed to fetch existing document for element '" << name << "' in collection '" << collection
                                                                           << "'. Skipping this element.");
            // A failed look-up is not the same as "not found": kept in the list, the element would
            // be taken for a new one.
            result = {ElementCheckStatus::CheckFailed, nullptr, true};
            entry = elements.erase(entry);
            continue;
        }
        if (!stored.isFound()) {
            // The right side is built before it is assigned, so the flag from earlier elements is
            // carried over into the new result. The same holds for the results below.
            result = {ElementCheckStatus::NotFound, nullptr, result.elementsLeftOut};
            ++entry;
            continue;
        }
        try {
            auto existing = std::make_shared<LibraryElement>(LibraryElement::fromJson(stored.document));
            // Content is compared first, so an element that differs in both content and dependency
            // is reported as ContentChanged. The IDs are compared as plain text even when
            // checkDependency is false; an empty ID and the text of noDependency differ and give
            // DependencyChanged.
            if (!element.isSameContent(*existing)) {
                result = {ElementCheckStatus::ContentChanged, existing, result.elementsLeftOut};
                ++entry;
            } else if (element.getAdditionalInfoValue("DependencyID") !=
                       existing->getAdditionalInfoValue("DependencyID")) {
                result = {ElementCheckStatus::DependencyChanged, existing, result.elementsLeftOut};
                ++entry;
            } else {
                result = {ElementCheckStatus::Identical, existing, result.elementsLeftOut};
                entry = elements.erase(entry);
            }
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Error comparing existing document for element '" << name << "' in collection '" << collection
                                                                           << "': " << error.what());
            ++entry;
        }
    }
    return result;
}

// Each element is looked up and stored on its own, so a failure is logged and the rest still get
// their turn. Version and ID are set on the elements in the caller's list, where they can be read
// afterwards.
std::string Application::addLibraryElement(ElementList& elements, bool updateInPlace) const
{
    std::string firstFailure;
    for (const std::shared_ptr<LibraryElement>& element : elements) {
        const std::string& name = element->getName();
        const std::string& collection = element->getCollectionName();
        try {
            const auto stored = m_storage.getNewestDocument(collection, name);
            // Inserting as version 1 after a failed look-up could give the element two first versions.
            if (stored.outcome == MongoWrapper::Outcome::Failed)
                throw mongo::Exception("Could not verify existing version for '" + name + "'");
            if (stored.isFound()) {
                const LibraryElement existing = LibraryElement::fromJson(stored.document);
                // A stored version 3 makes this one 4. A stored version below zero is raised to 0
                // first, so the count starts again at 1.
                element->setVersion(std::max<int64_t>(existing.getVersion(), 0) + 1);
                if (existing.getLibraryElementID() != invalidUID)
                    element->setLibraryElementID(existing.getLibraryElementID());
            } else {
                element->setVersion(1);
                // An element new to the library keeps an ID that it brings along; one is generated
                // only when it has none.
                if (element->getLibraryElementID() == invalidUID)
                    element->setLibraryElementID(MongoWrapper::newElementID());
            }
            // Even with updateInPlace an element without a stored document is inserted. Without
            // updateInPlace, the next version becomes a document of its own and the older one
            // stays.
            if (updateInPlace && stored.isFound()) {
                m_storage.updateGridFSAndMetadata(collection, *element, element->getVersion());
                BV_LOG_INFO("Updated existing library element '" << name << "' in collection '" << collection
                                                                 << "' to version " << element->getVersion());
            } else {
                // The list holds base pointers, so the cast tells user elements from shipped ones,
                // which are stored with empty owner fields. A user element without an owner name
                // is reported but stored all the same.
                const auto* user = dynamic_cast<const UserLibraryElement*>(element.get());
                if (user && user->getOwner().empty())
                    BV_LOG_WARNING("UserLibraryElement owner is empty for document '" << name << "'");
                m_storage.addNewDocument(collection, *element, user ? user->getOwner() : std::string(),
                                         user ? user->getOwnerID() : std::string());
            }
        } catch (const std::exception& error) {
            if (updateInPlace)
                BV_LOG_ERROR("Failed to update existing library element '" << name << "' in collection '" << collection
                                                                           << "': " << error.what());
            else
                BV_LOG_ERROR("Error adding new document: " << error.what());
            // Later failures are in the log; the caller gets the first, and tells success by the
            // empty text.
            if (firstFailure.empty())
                firstFailure = error.what();
        }
    }
    return firstFailure;
}

// The ID does not depend on the collection, so it is assigned even when the collection could not
// be made ready; that failure is only logged.
void Application::ensureUniqueLibraryElementId(LibraryElement& element, const std::string& collection) const
{
    if (!m_storage.ensureDatabaseAndCollection(collection))
        BV_LOG_ERROR("Failed to ensure database and collection '" << collection << "'");
    else
        BV_LOG_INFO("Database and collection '" << collection << "' are ready");
    // The system's generator gives IDs that no element has had, on any server, without a search.
    element.setLibraryElementID(MongoWrapper::newElementID());
    BV_LOG_INFO("Assigned unique Library Element ID: " << element.getLibraryElementID());
}

// Candidates are tried from 1 upwards with one query each. If "Motor_1" and "Motor_3" are taken,
// the result is "Motor_2"; the plain "Motor" is not tried, so a number is part of every result.
std::optional<std::string> Application::generateUniqueElementName(const std::string& baseName,
                                                                  const std::string& collection) const
{
    if (!m_storage.ensureDatabaseAndCollection(collection))
        BV_LOG_ERROR("Failed to ensure database and collection '" << collection << "'");
    else
        BV_LOG_INFO("Database and collection '" << collection << "' are ready");
    for (int number = 1;; ++number) {
        std::string candidate = baseName + "_" + std::to_string(number);
        const std::optional<bool> taken = m_storage.hasName(collection, candidate);
        // An unanswered query ends the search, since the name can be called neither free nor
        // taken, and going on could loop for as long as the database is away.
        if (!taken)
            return std::nullopt;
        if (!*taken)
            return candidate;
    }
}

// Storing goes through m_storage, which must be ready for use before this call. A kind that fails
// makes the result false but does not keep the following kinds from being handled.
bool Application::launchModelLibraryUpdate(const std::string& serviceUrl, const std::string& scrambledPassword)
{
    BV_LOG_INFO("Launching Model Library Updater");
    const std::string programFolder = OperatingSystem::getCurrentExecutableDirectory();
    const fs::path libraryFolder = fs::path(programFolder) / "LibraryData";
    BV_LOG_DETAILED("Determined library data path: " << libraryFolder.string());
    BV_LOG_DETAILED("Using SFS URL: " << serviceUrl);
    // The log tells where the password comes from, not what it is.
    if (!scrambledPassword.empty())
        BV_LOG_DETAILED("Database password provided via command line argument.");
    else if (OperatingSystem::getEnvironmentVariableString(PasswordSetting).empty())
        BV_LOG_WARNING("No database password provided. Attempting to use empty password for database operations.");
    else
        BV_LOG_DETAILED("Database password taken from the deployment setting.");
    // Checked before any file is read: with an empty program folder the path would be the relative
    // "LibraryData", and files from the current working directory would be taken for the shipped
    // ones.
    if (programFolder.empty()) {
        BV_LOG_ERROR("Failed to determine library data path. Aborting Model Library Updater launch.");
        return false;
    }
    if (serviceUrl.empty()) {
        BV_LOG_ERROR("Service URL is empty. Aborting Model Library Updater launch.");
        return false;
    }

    // The kinds are stored in this order, so that an element's dependency is there before it.
    bool complete = true;
    // Each name serves both as the folder under "LibraryData" and as the collection in the
    // database, so the two must be renamed together.
    for (const char* kind : {"PythonEnvironments", "PythonScripts", "CircuitData"}) {
        const fs::path kindFolder = libraryFolder / kind;
        ElementList pending;
        for (LibraryElement& element : getLocalModels(kindFolder, kind))
            pending.push_back(std::make_shared<LibraryElement>(std::move(element)));
        if (pending.empty()) {
            BV_LOG_DETAILED("No local models found in the specified folder: " << kindFolder.string());
            BV_LOG_DETAILED("Skipping SFS update and creation process for " << kind);
            continue;
        }
        if (!m_storage.ensureDatabaseAndCollection(kind)) {
            BV_LOG_ERROR("Failed to ensure database and collection '" << kind << "'");
            complete = false;
            continue;
        }
        BV_LOG_INFO("Database and collection '" << kind << "' are ready");
        // The dependency check needs the earlier kinds to be stored already; an element whose
        // dependency failed to be stored before is left out here and makes the result false.
        const ElementCheckResult result = updateOrCreateLibraryElement(pending, true);
        complete = complete && !result.elementsLeftOut;
        if (pending.empty()) {
            BV_LOG_INFO("No models needed to be updated or created for collection: " << kind);
            BV_LOG_DETAILED("Last element status: " << static_cast<int>(result.status));
            continue;
        }
        // Only what is stored is read whole.
        complete = addDataToLibraryElements(pending, kindFolder) && complete;
        // The calls stand to the left of && so that they run even when complete is already false.
        // The other way round, one earlier failure would keep every later element from being
        // stored. An empty list stores nothing and counts as success.
        complete = addLibraryElement(pending, true).empty() && complete;
        BV_LOG_DETAILED("Completed add/update for collection: " << kind);
    }
    return complete;
}

} // namespace bv::shelf
