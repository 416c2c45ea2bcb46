#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Project/ProjectFilterData.h"
#include "BVCore/Project/ProjectInformation.h"
#include "DesktopClient/Accounts/LoginData.h"

#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <vector>

class QObject;

namespace bv::bson {
class Document;
}
namespace bv::mongo {
class Collection;
}

/// Projects as stored objects. The catalog belongs to the credential service, so creating, finding, describing,
/// renaming and removing are requests to it; the data lies in the database "Projects", which this class reaches
/// directly for export, import and copy.
///
/// Make one for a task and drop it. One thread uses an instance at a time.
class ProjectManagement {
public:
    /// A worker thread passes `failuresAsErrors`: an unreachable credential service then gives an error text
    /// instead of ending the process from that thread.
    explicit ProjectManagement(const LoginData& login, bool failuresAsErrors = false);

    bool InitializeConnection();
    /// Whether the login's database user may read the collection; relies on a connection made before.
    bool canAccessProject(const std::string& collectionName);

    /// False for an empty name, a name that is taken, or when the database cannot be reached.
    bool createProject(const std::string& projectName, const std::string& projectType,
                       const std::string& defaultTemplateName);
    bool deleteProject(const std::string& projectName);
    bool findProjects(const std::string& nameFilter, int limit, std::list<bv::ProjectInformation>& projects,
                      bool& limitReached);
    bool findProjects(const bv::ProjectFilterData& filter, const std::string& nameFilter, int limit,
                      std::list<bv::ProjectInformation>& projects, bool& limitReached);
    /// Empty when the service refuses.
    std::string getProjectCollection(const std::string& projectName);
    std::string getProjectType(const std::string& projectName);
    bv::ProjectFilterData getProjectFilterData();
    /// From the last find or read; an empty record for a name that they did not return.
    bv::ProjectInformation getProjectInformation(const std::string& projectName) const;
    /// `isOwner` tells whether the logged-in user created it.
    bool projectExists(const std::string& projectName, bool& isOwner);
    void notifyProjectOpened(const std::string& projectName);
    /// Replaces the names by those that the service knows, in its order; the others leave the recent projects.
    bool readProjectsInfo(std::list<std::string>& projectNames);
    bool renameProject(const std::string& oldName, const std::string& newName);
    bool updateAdditionalInformation(const bv::Serializable& projectRecord);

    /// Why the credential service refused the last request, in its own words; empty when it took it or gave no reason.
    const std::string& getRefusal() const { return m_refusal; }
    /// `notDone`, and after an empty line the reason of the last refusal when there is one.
    std::string describeRefusal(const std::string& notDone) const
    {
        return m_refusal.empty() ? notDone : notDone + "\n\n" + m_refusal;
    }

    /// Both give an error text, empty on success. Progress goes as whole percentages to the receiver's slot
    /// "slotSetProgressBarValue(int)", by queued calls.
    std::string exportProject(const std::string& projectName, const std::string& filePath, QObject* progress);
    std::string importProject(const std::string& projectName, const std::string& filePath, QObject* progress);

    bool copyProject(const std::string& sourceName, const std::string& newName);
    /// Server-side; a missing source is nothing to copy.
    bool copyCollection(const std::string& sourceName, const std::string& targetName);

    /// Inserts the batch in one ordered call and empties it.
    static void flushBatch(std::vector<bv::bson::Document>& batch, const bv::mongo::Collection& collection);

    static constexpr char projectsDatabase[] = "Projects";
    static constexpr char catalogCollection[] = "Catalog";
    static constexpr char largeDataDatabase[] = "ProjectsLargeData";
    /// The file version that the export writes, and the highest that the import reads.
    static constexpr uint64_t fileVersion = 3;
    static constexpr size_t batchSize = 100;

private:
    std::string sendRequest(const std::string& origin, bv::JsonDocument request);
    bool storeDefaultTemplate(const std::string& collectionName, const std::string& templateName);
    bool sendFindProjects(const bv::ProjectFilterData* filter, const std::string& nameFilter, int limit,
                          std::list<bv::ProjectInformation>& projects, bool& limitReached);
    std::string writeExportFile(const std::string& projectName, const std::string& collectionName,
                                const std::string& filePath, QObject* progress);
    std::string readImportFile(std::istream& file, uint64_t version, const std::string& projectName, QObject* progress);

    bool m_connected = false;
    LoginData m_login;
    bool m_failuresAsErrors;
    std::string m_refusal;
    std::map<std::string, bv::ProjectInformation> m_projectInformation;
};
