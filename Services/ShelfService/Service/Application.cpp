/*
 * Brings the shelf service up and guards its requests. The constructor makes a random key and
 * connects the actions; initialize then asks the hub for the database URL and the build
 * information, connects the storage, updates the library if the build differs, and registers at
 * the hub last. The require functions throw when a request may not go on, and loggedInUser builds
 * on requireLogin. Look-ups of library elements try the shared collection before the one for
 * users.
 */
#include "ShelfService/Service/Application.h"

#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Actions/Relay.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Credentials/UserCredentials.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/AppExitCode.h"

#include <openssl/rand.h>

#include <charconv>
#include <thread>

namespace bv::shelf {

namespace {

constexpr int attempts = 30;
// With 30 attempts, the pauses of one fully failed series add up to 15 seconds.
constexpr auto pause = std::chrono::milliseconds(500);
constexpr char ownUser[] = "admin";
/// The shelf serves every site of the installation from one library.
constexpr char siteID[] = "1";

/// The reply to a one-way request, or nothing after every attempt failed.
std::optional<std::string> askHub(const std::string& ownUrl, const std::string& hubUrl, const char* action,
                                  const char* asked, MessageType type)
{
    const std::string message = JsonDocument().add("action", action).toJson();
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        std::string reply;
        // Only a failed transfer is tried again here. A reply that reports an error is still a
        // reply, and the caller has to judge its status.
        if (msg::send(ownUrl, hubUrl, type, message, reply))
            return reply;
        BV_LOG_ERROR("Failed to get " << asked << " from HSS [Attempt " << attempt << " / " << attempts << "]");
        std::this_thread::sleep_for(pause);
    }
    return std::nullopt;
}

} // namespace

Application& Application::instance()
{
    // If the constructor throws, the object does not count as made, and the next call tries again.
    static Application application;
    return application;
}

Application::Application()
{
    unsigned char key[32];
    // RAND_bytes returns 1 only on success; with any other result the buffer must not be used as a
    // key.
    if (RAND_bytes(key, sizeof key) != 1)
        throw std::runtime_error("No random numbers for the dialog key");
    // The length is given because the key is raw bytes: a zero among them would end a C string
    // early.
    m_contextKey.assign(reinterpret_cast<const char*>(key), sizeof key);

    // The handlers are bound to this object, which is why it has to stay at one address for as
    // long as actions can arrive.
    m_actions.connectAction("SFS.Document.Get", this, &Application::handleGetCompleteSelectedDocument,
                            SecureMessageTypes);
    m_actions.connectAction("SFS.Config.Create", this, &Application::handleCreateConfig, SecureMessageTypes);
    m_actions.connectAction("UI.ModelDialog.Confirmed", this, &Application::handleModelDialogConfirmed,
                            SecureMessageTypes);
    m_actions.connectAction("UI.ModelDialog.Canceled", this, &Application::handleModelDialogCanceled,
                            SecureMessageTypes);
    m_actions.connectAction("SFS.Element.Request", this, &Application::handleLibraryElementRequest, SecureMessageTypes);
    m_actions.connectAction("SFS.UserElement.AddNew", this, &Application::handleAddNewUserElement, SecureMessageTypes);
    m_actions.connectAction("SFS.Prompt.OverwriteUserElement", this,
                            &Application::handleLibraryElementOverwritePromptResponse, SecureMessageTypes);
}

// Returns 0 once the hub has accepted the registration, and otherwise a code for the step that
// failed. The steps build on each other: the storage needs the URL from the hub, and the update
// needs the connected storage.
int Application::initialize(const std::string& ownUrl, const std::string& hubUrl, const std::string& scrambledPassword)
{
    BV_LOG_INFO("Shelf Service initialization");
    if (ownUrl.empty())
        return 1102;
    if (hubUrl.empty())
        return 1121;
    try {
        // Read before any contact with the hub, so a bad setting ends the start at once with its
        // reason in the log.
        m_accountStorageBytes = readAccountStorageBound();
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        return AppExitCode::EnvironmentError;
    }
    m_serviceUrl = ownUrl;
    m_storage.setSiteID(siteID);
    // Without a password from the host, the one in the environment is used as it is; only the
    // host's password is decrypted.
    const std::string password = scrambledPassword.empty()
                                     ? OperatingSystem::getEnvironmentVariableString(PasswordSetting)
                                     : UserCredentials::decryptString(scrambledPassword);

    // The hub may not know the database yet; it answers with another status then.
    std::string databaseUrl;
    // Two kinds of failure are counted apart: askHub repeats failed transfers itself, while this
    // loop repeats the question when the hub answers with a status other than ok.
    for (int attempt = 1;; ++attempt) {
        const std::optional<std::string> reply =
            askHub(ownUrl, hubUrl, actions::hub::GetGlobalServicesUrl, "database URL", MessageType::ExecuteOneWayTls);
        if (!reply) {
            BV_LOG_ERROR("Failed to get database URL from HSS after " << attempts << " attempts. Exiting...");
            return 7700;
        }
        // The answer is declared in the condition so that the else branch below can still report
        // its text.
        if (const ReturnMessage answer = ReturnMessage::fromJson(*reply); answer.isOk()) {
            JsonDocument services;
            if (services.fromJson(answer.getWhat()))
                databaseUrl = json::getString(services, keys::hub::ServiceDbUrl);
            break;
        } else if (attempt == attempts) {
            BV_LOG_ERROR("Failed to get database URL from HSS: " << answer.getWhat());
            return 7700;
        }
    }
    const std::optional<std::string> buildInformation =
        askHub(ownUrl, hubUrl, actions::hub::GetBuildInformation, "build information", MessageType::ExecuteOneWayTls);
    if (!buildInformation) {
        BV_LOG_ERROR("Failed to get build information from HSS after " << attempts << " attempts. Exiting...");
        return 7700;
    }
    // This does not end the start, but an empty text never counts as up to date below, so the
    // library is compared again.
    if (buildInformation->empty())
        BV_LOG_ERROR("Received empty build information from HSS");

    try {
        m_storage.connect(databaseUrl, ownUser, password);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to initialize database connection: " << error.what());
        return 7700;
    }
    // The second condition matters when both texts are empty: they would be equal, and the update
    // would be skipped although nothing is known about the build.
    if (m_storage.getBuildInformation() == *buildInformation && !buildInformation->empty()) {
        BV_LOG_INFO("Build information is up to date. No update needed.");
    } else {
        BV_LOG_INFO("Build information has changed. Updating database...");
        // Stored only after a complete update, so that a failed one is tried again at the next start.
        if (!launchModelLibraryUpdate(ownUrl, scrambledPassword))
            BV_LOG_ERROR("Model library update failed. Please check the logs for more details.");
        else if (!m_storage.setBuildInformation(*buildInformation))
            BV_LOG_ERROR("Failed to update build information in the database.");
        else
            BV_LOG_INFO("Model library update completed successfully.");
    }

    // The hub hears of the shelf only now, when the database is connected and the update has been
    // tried. A failed update is logged but does not keep the service from registering.
    JsonDocument registration;
    registration.add("action", actions::hub::NewShelfService).add(keys::hub::ShelfUrl, ownUrl);
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        std::string text;
        if (!msg::send(ownUrl, hubUrl, MessageType::Execute, registration.toJson(), text)) {
            BV_LOG_ERROR("Register at Hub Session Service failed [Attempt " << attempt << " / " << attempts << "]");
        } else if (const ReturnMessage reply = ReturnMessage::fromJson(text); reply.isOk()) {
            // A transfer error or a status that is neither ok nor failed leads to another attempt.
            // A failed status is final and ends the loop.
            return 0;
        } else if (reply.isFailed()) {
            BV_LOG_ERROR("Hub Session Service rejected the registration: " << reply.getWhat());
            break;
        } else {
            BV_LOG_WARNING("Hub Session Service rejected the registration (retrying): " << reply.getWhat());
        }
        // Reached only when another attempt may help; success and a final refusal have left the
        // loop by then.
        std::this_thread::sleep_for(pause);
    }
    BV_LOG_ERROR("Registration at Hub Session service failed after " << attempts << " attempts. Exiting...");
    return 1202;
}

// Turns the setting from MiB into bytes: 5 becomes 5 << 20, which is 5242880. An unset or empty
// setting gives the default.
int64_t Application::readAccountStorageBound()
{
    const std::string text = OperatingSystem::getEnvironmentVariableString(AccountStorageSetting);
    if (text.empty())
        return DefaultAccountStorageMib << 20;
    int64_t mib = 0;
    const auto [stop, failure] = std::from_chars(text.data(), text.data() + text.size(), mib);
    // from_chars stops at the first character that is no digit, so "12 MiB" is caught by the check
    // for the end of the text and a number too large for the type by the error code. The upper
    // limit of 2^30 MiB keeps the shift below at 2^50 bytes, well inside int64_t.
    if (failure != std::errc() || stop != text.data() + text.size() || mib < 1 || mib > (int64_t(1) << 30))
        throw std::runtime_error(std::string(AccountStorageSetting) + " must be a whole number of MiB from 1 to " +
                                 std::to_string(int64_t(1) << 30) + ", not \"" + text + "\"");
    return mib << 20;
}

void Application::requireLogin(const JsonDocument& request) const
{
    // The database itself judges the name and password, so the service compares no passwords here.
    if (!m_storage.acceptsLogin(json::getString(request, "DB.Username"), json::getString(request, "DB.Password")))
        throw std::runtime_error("The database refuses this login");
}

MongoWrapper::Account Application::loggedInUser(const JsonDocument& request) const
{
    // The login has to be checked first, because the look-up of the account uses the name alone
    // and would answer for any name in the request.
    requireLogin(request);
    const std::optional<MongoWrapper::Account> account =
        m_storage.accountOfLogin(json::getString(request, "DB.Username"));
    if (!account)
        throw std::runtime_error("The login belongs to no account");
    return *account;
}

void Application::requireBackEnd(const JsonDocument& request)
{
    // The presence of the field is what counts, whatever its value: it marks a request that came
    // from a client.
    if (json::exists(request, keys::relay::Client))
        throw std::runtime_error("Only a service of the session asks for this, never its client");
}

void Application::requireClient(const JsonDocument& request, const std::string& shownIn)
{
    // A request without the field passes, since it comes from a service. With the field, a dialog
    // shown in client "A" cannot be answered from client "B".
    if (json::exists(request, keys::relay::Client) && json::getString(request, keys::relay::Client) != shownIn)
        throw std::runtime_error("This was not shown in the client that answers it");
}

// Looks in the collection itself and then in its "_User" partner, for example "CircuitData" and
// "CircuitData_User". A version above 0 asks for exactly that one, and 0 or less for the newest.
MongoWrapper::Lookup Application::findInCollectionPair(const std::string& collection, const std::string& identifier,
                                                       int64_t version) const
{
    for (const std::string& name : {collection, collection + "_User"}) {
        const MongoWrapper::Lookup found = version > 0
                                               ? m_storage.getCompleteDocumentWithVersion(name, identifier, version)
                                               : m_storage.getNewestCompleteDocument(name, identifier);
        // A failed look-up ends the search as well. Going on would let a database error pass for a
        // missing element, or return the user's element in place of a shared one that could not be
        // read.
        if (found.outcome != MongoWrapper::Outcome::NotFound)
            return found;
    }
    return {};
}

} // namespace bv::shelf
