/*
 * Plays both ends of a tool link for a test: it hands actions to the connector through the
 * dispatch function and answers the requests that come back through sendExecuteAPI. A test starts
 * a chain with act or get; answerRequest replies at once and, where the chain goes on, queues the
 * next action, which runs only when events are processed. Commits gather in m_files and are copied
 * into versions, from which downloads are served. Prompts and the lock count are recorded on the
 * way, and waitForEnd tells from them when the chain is over.
 */
#include "Support/ToolLinks/LinkServiceStandIn.h"

#include "BVCore/Json/Json.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVWidgets/Dialogs/MessageBoxManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace bv::test {

namespace {

constexpr char serviceUrl[] = "link-service";

} // namespace

LinkServiceStandIn::LinkServiceStandIn(std::string prefix, Dispatch dispatch)
    : m_prefix(std::move(prefix)), m_dispatch(std::move(dispatch))
{
    // From here on showPrompt answers the message boxes, so no dialog waits for a user.
    MessageBoxManager::instance().setHandler(this);
}

LinkServiceStandIn::~LinkServiceStandIn()
{
    MessageBoxManager::instance().setHandler(nullptr);
}

void LinkServiceStandIn::act(const std::string& name, std::function<void(JsonDocument&)> members)
{
    // Each action of the chain sets this mark anew, so a prompt shown before the last action, such
    // as a question ahead of the upload, does not count as the end for waitForEnd.
    m_promptsAtStart = prompts.size();
    JsonDocument message;
    message.add("action", m_prefix + name).add("Service.URL", serviceUrl);
    if (members)
        members(message);
    m_dispatch(m_prefix + name, message);
}

void LinkServiceStandIn::get(const std::string& version)
{
    // Set before the action goes out, because the reply to DownloadNeeded is made from
    // currentVersion and not from the request.
    currentVersion = version;
    act("Get", [&](JsonDocument& message) { message.add("Model.Version", version); });
}

bool LinkServiceStandIn::waitForEnd()
{
    const QDeadlineTimer deadline(60'000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Both conditions are needed: the lock count is also 0 before the chain has taken its
        // lock, and a prompt can appear while the lock is still held.
        if (lockCount == 0 && prompts.size() > m_promptsAtStart)
            return true;
    }
    return false;
}

void LinkServiceStandIn::lockUIAPI(bool flag)
{
    // Locks nest, so they are counted; an unlock without its lock takes the count to -1 and fails
    // the test.
    lockCount += flag ? 1 : -1;
    EXPECT_GE(lockCount, 0);
}

void LinkServiceStandIn::showInfoPromptAPI(const std::string& title, const std::string& message, const std::string&)
{
    prompts.push_back("info " + title + "|" + message);
}

void LinkServiceStandIn::showWarningPromptAPI(const std::string& title, const std::string& message, const std::string&)
{
    prompts.push_back("warning " + title + "|" + message);
}

void LinkServiceStandIn::showErrorPromptAPI(const std::string& title, const std::string& message, const std::string&)
{
    prompts.push_back("error " + title + "|" + message);
}

MessageDialogCfg::BasicButton LinkServiceStandIn::showPrompt(const MessageDialogCfg& config, QWidget*)
{
    const char* kind = config.getIcon() == MessageDialogCfg::Critical  ? "error "
                       : config.getIcon() == MessageDialogCfg::Warning ? "warning "
                                                                       : "info ";
    prompts.push_back(kind + config.getTitle() + "|" + config.getText());
    // Queued answers are used up first, then `answer` serves the rest: with No queued and Yes as
    // `answer`, three prompts get No, Yes, Yes.
    if (answers.empty())
        return answer;
    const MessageDialogCfg::BasicButton next = answers.front();
    answers.pop_front();
    return next;
}

bool LinkServiceStandIn::sendQueueAPI(const std::string&, const std::string& message)
{
    requests.push_back(message);
    return true;
}

bool LinkServiceStandIn::sendExecuteAPI(const std::string& url, const std::string& message, std::string& response)
{
    EXPECT_EQ(url, serviceUrl);
    requests.push_back(message);
    JsonDocument request;
    EXPECT_TRUE(request.fromJson(message)) << message;
    const std::string action = json::getString(request.getConstObject(), "action");
    EXPECT_TRUE(action.starts_with(m_prefix)) << action;
    const std::string name = action.substr(m_prefix.size());
    if (name == failingAction) {
        // A refusal is still a delivered message, so the call returns true and only the text of
        // the response tells of the failure.
        response = "ERROR: The service refused " + name;
        return true;
    }
    response = answerRequest(name, request);
    return true;
}

std::string LinkServiceStandIn::answerRequest(const std::string& name, const JsonDocument& request)
{
    const ConstJsonObject members = request.getConstObject();
    // The next step of a chain comes later, as a queued action does.
    const auto then = [this](std::string next, std::function<void(JsonDocument&)> fill) {
        // The step runs after this function has returned, so the lambdas handed to it capture by
        // value; the request may be gone by then.
        QTimer::singleShot(0, qApp, [this, next = std::move(next), fill = std::move(fill)] { act(next, fill); });
    };
    if (name == "GetLocalFileName")
        return localFileName;
    if (name == "SetLocalFileName") {
        localFileName = json::getString(members, "File.Name");
        return "";
    }
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned;
    // "/work/a.asc" gives "a.asc".
    if (name == "GetSimpleFileName")
        return localFileName.substr(localFileName.rfind('/') + 1);
    if (name == "UploadNeeded") {
        localFileName = json::getString(members, "File.Name");
        std::vector<uint64_t> ids, versions;
        for (uint64_t index = 0; index < json::getUInt64(members, "Count"); ++index) {
            ids.push_back(EntityBase::createEntityUID());
            versions.push_back(EntityBase::createEntityUID());
        }
        // The pair stays 0 and 0 when no information is set; otherwise it is read after the store,
        // so that it names the stored entity.
        std::pair<uint64_t, uint64_t> information{0, 0};
        if (!uploadInformation.empty()) {
            EntityBinaryData data(EntityBase::createEntityUID(), nullptr, nullptr, nullptr);
            data.setData(uploadInformation.data(), uploadInformation.size());
            data.storeToDataBase();
            information = {data.getEntityID(), data.getEntityStorageVersion()};
        }
        then("Upload", [ids, versions, information](JsonDocument& message) {
            message.add("Model.Entities.IDList", ids)
                .add("Model.Entities.VersionList", versions)
                .add("Model.Entity.ID", information.first)
                .add("Model.Entity.Version", information.second);
        });
        return "";
    }
    if (name == "FilesUploaded") {
        const auto ids = json::getUInt64Vector(members, "Model.Entity.ID");
        const auto fileVersions = json::getUInt64Vector(members, "Model.Entity.Version");
        // A name already in m_files gets its entry replaced, and files that a commit does not
        // mention carry over from the one before.
        for (size_t index = 0; index < ids.size(); ++index) {
            const auto file = DataBase::instance().getEntityFromEntityIDandVersion(ids[index], fileVersions[index]);
            EXPECT_TRUE(file) << ids[index];
            if (file)
                m_files[file->getName()] = {ids[index], fileVersions[index]};
        }
        for (const std::string& deleted : json::getStringList(members, "Model.Entities.Delete"))
            std::erase_if(m_files, [&](const auto& file) {
                // The added slash confines the match to the folder's content: deleting "Files/a"
                // drops "Files/a/b" but keeps "Files/ab".
                return file.first == deleted || file.first.starts_with(deleted + "/");
            });
        // Numbers follow the size of the map: with none stored the first is "1", with two the next
        // is "3". Each version is a copy, so later commits leave it as it is.
        currentVersion = std::to_string(versions.size() + 1);
        versions[currentVersion] = m_files;
        then("Copy", [version = currentVersion](JsonDocument& message) { message.add("Model.Version", version); });
        return "";
    }
    if (name == "DownloadNeeded") {
        std::vector<uint64_t> ids, fileVersions;
        for (const auto& [fileName, file] : versions[currentVersion]) {
            ids.push_back(file.first);
            fileVersions.push_back(file.second);
        }
        for (const auto& [id, version] : extraDownloads) {
            ids.push_back(id);
            fileVersions.push_back(version);
        }
        then("Download", [ids, fileVersions, version = currentVersion](JsonDocument& message) {
            message.add("Model.Entities.IDList", ids)
                .add("Model.Entities.VersionList", fileVersions)
                .add("Model.Version", version);
        });
        return "";
    }
    return "";
}

// The data entity is stored before the file entity that refers to it. The file joins neither
// m_files nor a version; the pair returned fits extraDownloads.
std::pair<uint64_t, uint64_t> LinkServiceStandIn::storeFile(const std::string& path, const std::string& content)
{
    EntityBinaryData data(EntityBase::createEntityUID(), nullptr, nullptr, nullptr);
    data.setData(content.data(), content.size());
    data.storeToDataBase();
    EntityFile file(EntityBase::createEntityUID(), nullptr, nullptr, nullptr);
    file.setName("Files/" + path);
    file.setFileProperties(path, "x", "Absolute");
    file.setDataEntity(data);
    file.storeToDataBase();
    return {file.getEntityID(), file.getEntityStorageVersion()};
}

} // namespace bv::test
