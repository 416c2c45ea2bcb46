/*
 * Gives tests of the client's shell two doubles in memory, for accounts and for the session, and a
 * fixture that installs them. A test sets public fields such as `cancelLogin`, `importError` or
 * `saveSucceeds` to choose an outcome, drives the shell, and then reads the lists and counters
 * that the overridden methods filled. Importing and deleting projects change the same set that
 * existence checks and name searches read. In the session, the reply functions decide whether a
 * request counts as delivered. The fixture reaches both objects through plain pointers that it
 * does not own.
 */
#pragma once

#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QLabel>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <vector>

/// Accounts whose login always succeeds as "alice" and whose settings live in memory: the client's shell can be
/// tested without the back end. The login dialog is a plain dialog that is accepted at once.
class MemoryAccounts : public AccountsInterface {
public:
    std::map<std::string, std::string> settings;
    // When set, the dialog is rejected instead of accepted and `runLogInDialog` returns no login
    // data.
    bool cancelLogin = false;
    /// The credential service that the login names; none by default, so that no session refresh starts.
    std::string authorizationUrl;
    /// Where the login was made.
    LogInHSSEntry hubSessionService;
    // Raised before the dialog runs, so cancelled logins count too.
    int loginDialogs = 0;

    std::optional<LoginData> runLogInDialog(const std::function<void(QWidget& dialog)>& shown) override;
    std::string getUserSettingsCollection(const LoginData&) override { return "alice_settings"; }
    void clearSettingsCollectionCache() override {}
    // Reading an unknown name returns an empty text and also adds that name to `settings`, because
    // `operator[]` inserts what it does not find.
    std::string restoreSetting(const LoginData&, const std::string& name) override { return settings[name]; }
    bool storeSetting(const LoginData&, const std::string& name, const std::string& text) override
    {
        settings[name] = text;
        return true;
    }
    bool addRecentProject(const LoginData&, const std::string& name) override
    {
        // The newest name comes first and duplicates stay: adding A, B and A again gives A, B, A.
        recentProjects.push_front(name);
        return true;
    }
    bool removeRecentProject(const LoginData&, const std::string& name) override
    {
        // Takes out every equal entry, so removing A from A, B, A leaves B; an unknown name
        // changes nothing and still gives true.
        recentProjects.remove(name);
        return true;
    }
    QWidget* createStartPage(tt::Page& ribbonPage, const LoginData& login, const StartPageCommands& commands) override;
    void refreshStartPage() override { ++startPageRefreshes; }
    void saveStartPageSettings(const LoginData&) override {}
    // A fixed list in unsorted order, independent of `existingProjects`; `getStartPageProjectAt`
    // takes its rows from it.
    QStringList getStartPageProjectNames() const override { return {"Beta", "Alpha"}; }
    QStringList selectedProjects;
    QStringList getStartPageSelectedProjects() const override { return selectedProjects; }
    QString getStartPageProjectAt(int row) const override
    {
        const QStringList names = getStartPageProjectNames();
        // Row 0 gives "Beta" and row 1 "Alpha"; -1 or 2 gives a null string instead of an access
        // out of range.
        return row >= 0 && row < names.size() ? names[row] : QString();
    }
    QString filterText;
    QString getStartPageFilterText() const override { return filterText; }
    int getStartPageViewMode() const override { return 1; }
    // Null until `createStartPage` has run.
    QWidget* getStartPageLockableWidget() const override { return startPage; }
    std::string exportProject(const LoginData&, const std::string&, const std::string&, QObject*) override
    {
        return {};
    }
    std::string importProject(const LoginData&, const std::string& name, const std::string&, const std::string&,
                              QObject*) override
    {
        // An import counts as successful when `importError` is empty, and only then does the
        // project exist afterwards. Otherwise the set stays as it was and the caller gets the
        // error text.
        if (importError.empty())
            existingProjects.insert(name);
        return importError;
    }
    bool projectExists(const LoginData&, const std::string& name, bool& failed) override
    {
        // The query itself cannot fail here, so the flag is cleared whatever the caller left in
        // it.
        failed = false;
        return existingProjects.contains(name);
    }
    bool deleteProject(const LoginData&, const std::string& name, std::string& refusal) override
    {
        refusal.clear();
        // The name is recorded even if no such project exists, and the deletion reports success in
        // that case as well.
        deletedProjects.push_back(name);
        existingProjects.erase(name);
        return true;
    }
    /// How often the project names were asked for.
    std::atomic<int> projectNameQueries = 0;
    /// While held, the names keep a request waiting, 5 s at most, as a busy credential service would.
    void holdProjectNames(bool held)
    {
        {
            // The lock ends with the inner block, before the notification, so that a woken request
            // can take the mutex at once.
            const std::lock_guard lock(m_namesMutex);
            m_namesHeld = held;
        }
        m_namesReleased.notify_all();
    }
    std::optional<std::list<std::string>> findProjectNames(const LoginData&, int limit) override
    {
        {
            std::unique_lock lock(m_namesMutex);
            // Passes straight through while nothing is held. After 5 s the request goes on even if
            // the names are still held, so a test that forgets to release them is delayed but does
            // not hang.
            m_namesReleased.wait_for(lock, std::chrono::seconds(5), [this] { return !m_namesHeld; });
        }
        // Counted after the wait: a request that is still held does not show in the counter yet.
        ++projectNameQueries;
        std::list<std::string> names(existingProjects.begin(), existingProjects.end());
        // The set yields the names in sorted order, so the cut keeps the first ones: "a", "b", "c"
        // with a limit of 2 gives "a", "b".
        if (static_cast<int>(names.size()) > limit)
            names.resize(limit);
        return names;
    }
    bool downloadFrontendInstaller(const std::string&, const std::string&, std::string&, std::string& error, QWidget*,
                                   int) override
    {
        // The download fails on each call, with this text as the reason handed to the caller.
        error = "Unable to get frontend installer size.";
        return false;
    }
    void showManageGroupsDialog(const LoginData&, QWidget*) override {}
    void showAccessTokenDialog(const LoginData&, QWidget*) override {}
    // Project names in the order in which the dialogs were asked for; no dialog is opened, so the
    // calls return at once.
    std::vector<std::string> ownerDialogs;
    std::vector<std::string> accessDialogs;
    void showManageAccessDialog(const LoginData&, const std::string& projectName, QWidget*) override
    {
        accessDialogs.push_back(projectName);
    }
    void showManageOwnerDialog(const LoginData&, const std::string& projectName, QWidget*) override
    {
        ownerDialogs.push_back(projectName);
    }
    /// Projects that the user gave away.
    std::set<std::string> inaccessibleProjects;
    bool canAccessProject(const LoginData&, const std::string& projectName) override
    {
        // Access is the default: a name is refused only if the test put it into the set, whether
        // or not the project exists.
        return !inaccessibleProjects.contains(projectName);
    }

    // The label made last by `createStartPage`. It is created without a parent and not deleted
    // here, so whoever receives it has to take it over.
    QLabel* startPage = nullptr;
    int startPageRefreshes = 0;
    // Filled by the test or by `importProject` and reduced by `deleteProject`; `projectExists` and
    // `findProjectNames` answer from it.
    std::set<std::string> existingProjects;
    std::vector<std::string> deletedProjects;
    std::list<std::string> recentProjects;
    // Returned by `importProject` as its result; leave it empty to let imports succeed.
    std::string importError;

private:
    // Guards `m_namesHeld`, which one thread may change while a request waits in another.
    std::mutex m_namesMutex;
    std::condition_variable m_namesReleased;
    bool m_namesHeld = false;
};

/// A session that records what the shell asks of it, and answers as the test says.
class RecordingSession : public SessionInterface {
public:
    struct Registration {
        bv::BasicServiceInformation owner;
        // Kept as a bare address for comparison only. It may come from different types, so it must
        // not be cast back without knowing which overload stored it.
        const void* element;
        bv::LockTypes types;
    };
    // Locks and unlocks in one sequence, with true for a lock and false for an unlock. Locking and
    // then unlocking types T gives {true, T}, {false, T}; the owner is not kept.
    std::vector<std::pair<bool, bv::LockTypes>> locks;
    std::vector<Registration> registrations;
    // Addresses passed to `removeLockable`, in order. A removal does not take the entry out of
    // `registrations`.
    std::vector<const void*> removals;
    // One text per recorded call, in order of arrival. Locks, registrations, removals, selection
    // reports and requests to URLs or services go to lists of their own, so their order relative
    // to these texts is not kept.
    std::vector<std::string> calls;
    // What `isModelModified` answers; a successful `saveProject` clears it.
    bool modified = false;
    bool saveSucceeds = true;

    // The session that the factory made last, without ownership; the caller of the factory owns
    // it.
    static RecordingSession* current;

    void lock(const bv::BasicServiceInformation&, bv::LockTypes types) override { locks.emplace_back(true, types); }
    void unlock(const bv::BasicServiceInformation&, bv::LockTypes types) override { locks.emplace_back(false, types); }
    void registerLockable(const bv::BasicServiceInformation& owner, QWidget* widget, bv::LockTypes types) override
    {
        registrations.push_back({owner, widget, types});
    }
    void registerLockable(const bv::BasicServiceInformation& owner, bv::GraphicsView* graphics,
                          bv::LockTypes types) override
    {
        // Converted to `QWidget*` before it becomes `const void*`, because the address of a base
        // class part can differ from that of the whole object. `removeLockable` for widgets stores
        // the address of the same part, so the two can be compared.
        registrations.push_back({owner, static_cast<QWidget*>(graphics), types});
    }
    void registerLockable(const bv::BasicServiceInformation& owner, bv::TextEditor* text, bv::LockTypes types) override
    {
        registrations.push_back({owner, static_cast<QWidget*>(text), types});
    }
    void registerLockable(const bv::BasicServiceInformation& owner, wsk::aTreeWidget* tree,
                          bv::LockTypes types) override
    {
        registrations.push_back({owner, tree, types});
    }
    void registerLockable(const bv::BasicServiceInformation& owner, bv::PropertyGrid* grid,
                          bv::LockTypes types) override
    {
        registrations.push_back({owner, grid, types});
    }
    void registerLockable(const bv::BasicServiceInformation& owner, bv::WidgetView* view, bv::LockTypes types) override
    {
        // Stored as the address of the view itself, which is also what the `removeLockable`
        // overload for views records.
        registrations.push_back({owner, view, types});
    }
    void removeLockable(const QWidget* widget) override { removals.push_back(widget); }
    void removeLockable(const bv::WidgetView* view) override { removals.push_back(view); }
    void controlCreated(const bv::BasicServiceInformation&, bv::UID, bv::LockTypes) override {}
    void activateVersion(const std::string& version) override { calls.push_back("activate " + version); }
    void versionSelected(const std::string& version) override { calls.push_back("select " + version); }
    void versionDeselected() override { calls.push_back("deselect"); }
    void openProject(const std::string& name, const std::string& version) override
    {
        calls.push_back("open " + name + " " + version);
    }
    bool isModelModified() override { return modified; }
    bool saveProject() override
    {
        calls.push_back("save");
        // The model stays modified only if it was so before and the save fails. With `modified`
        // true, a failing save leaves it true and a successful one makes it false.
        modified = modified && !saveSucceeds;
        return saveSucceeds;
    }
    // Only records the wish to save, as "close saving" or "close"; `modified` keeps its value and
    // no "save" entry is added.
    void closeProject(bool saveChanges) override { calls.push_back(saveChanges ? "close saving" : "close"); }
    /// Projects that some user has open, by name.
    std::map<std::string, std::string> openedBy;
    bool projectIsOpened(const std::string& name, std::string& user) override
    {
        const auto found = openedBy.find(name);
        // For a project that nobody has open, `user` is left as the caller passed it.
        if (found == openedBy.end())
            return false;
        user = found->second;
        return true;
    }
    // Returns at once, even for a project listed in `openedBy`.
    void waitUntilReleased(const std::string&) override {}
    /// Service name to URL.
    std::map<std::string, std::string> serviceUrls;
    std::string getServiceUrl(const std::string& name) const override
    {
        const auto found = serviceUrls.find(name);
        // An unknown service gives an empty URL, not an error.
        return found == serviceUrls.end() ? std::string() : found->second;
    }
    std::list<bv::ProjectTemplateInformation> getListOfProjectTemplates() override { return {}; }
    void shutdown() override {}
    /// Requests by URL, answered by `urlReply`; without one nothing is delivered.
    std::vector<std::pair<std::string, std::string>> urlRequests;
    std::function<std::string(const std::string& message)> urlReply;
    bool sendExecute(const std::string& url, const std::string& message, std::string& response) override
    {
        // Recorded before the check for a reply, so requests that fail to be delivered are listed
        // as well. In that case `response` stays untouched.
        urlRequests.emplace_back(url, message);
        if (!urlReply)
            return false;
        response = urlReply(message);
        return true;
    }
    bool sendQueue(const std::string& url, const std::string& message) override
    {
        urlRequests.emplace_back(url, message);
        // A queued message has no answer, so `urlReply` is not called; whether it is set merely
        // decides if the message counts as delivered.
        return static_cast<bool>(urlReply);
    }
    /// Requests to services by name and type, answered by `serviceReply`; without one nothing is delivered.
    std::vector<std::pair<std::string, std::string>> serviceRequests;
    std::function<std::string(const std::string& message)> serviceReply;
    bool sendExecute(const bv::BasicServiceInformation& service, const std::string& message,
                     std::string& response) override
    {
        // Only the name of the service is kept, so two services that share a name cannot be told
        // apart in the list.
        serviceRequests.emplace_back(service.serviceName(), message);
        if (!serviceReply)
            return false;
        response = serviceReply(message);
        return true;
    }
    // Queued messages to services are refused and leave no record, unlike those sent to a URL.
    bool sendQueue(const bv::BasicServiceInformation&, const std::string&) override { return false; }
    wsk::aNotifier* getControlsNotifier() override { return nullptr; }
    void keySequenceActivated(KeyboardCommandHandler&) override {}
    void getDebugInformation(bv::JsonValue&, bv::JsonAllocator&) const override {}

    // What the viewer and the shell's views report, as text.
    void controlRegistered(const bv::BasicServiceInformation& owner, bv::UID control, bool hasEvents) override
    {
        // Control 7 of a service named "Viewer" is noted as "control Viewer 7 events", or without
        // the last word if it has no events.
        calls.push_back("control " + owner.serviceName() + " " + std::to_string(control) +
                        (hasEvents ? " events" : ""));
    }
    void controlsDestroyed(const std::list<bv::UID>& controls) override
    {
        // Each control gets an entry of its own, so an empty list leaves no trace.
        for (bv::UID control : controls)
            calls.push_back("destroyed " + std::to_string(control));
    }
    void enableControl(const bv::BasicServiceInformation&, bv::UID control, bool reset) override
    {
        calls.push_back("enable " + std::to_string(control) + (reset ? " reset" : ""));
    }
    void disableControl(const bv::BasicServiceInformation&, bv::UID control) override
    {
        calls.push_back("disable " + std::to_string(control));
    }
    void entitiesSelected(bv::UID model, std::uint16_t replyTo, const std::string& action, const std::string& info,
                          const std::list<std::string>&, const std::list<std::string>&) override
    {
        // The model comes first, then the reply address, the action and the info; the two lists of
        // entity names are dropped.
        calls.push_back("entities selected " + std::to_string(model) + " " + std::to_string(replyTo) + " " + action +
                        " " + info);
    }
    void rubberbandFinished(std::uint16_t creator, const std::string& note, const std::string&,
                            const std::vector<double>&) override
    {
        calls.push_back("rubberband " + std::to_string(creator) + " " + note);
    }
    void requestUpdateVisualisationEntity(bv::UID entity) override
    {
        calls.push_back("update entity " + std::to_string(entity));
    }
    // Answers messages to the model service. Without it `sendToModelService` returns false, though
    // the message is already in `calls`.
    std::function<std::string(const std::string& message)> modelReply;
    bool sendToModelService(const std::string& message, std::string& response) override
    {
        calls.push_back("model " + message);
        if (!modelReply)
            return false;
        response = modelReply(message);
        return true;
    }
    /// Each report of the selection, with the data model and the selected entities.
    std::vector<std::pair<bv::UID, std::list<bv::UID>>> selectionReports;
    void modelSelectionChanged(bv::UID model, const std::list<bv::UID>& selected, const std::list<bv::UID>&) override
    {
        // Keeps the first list of entities and drops the second; nothing is added to `calls`.
        selectionReports.emplace_back(model, selected);
    }
    void itemRenamed(bv::UID entity, const std::string& name) override
    {
        calls.push_back("renamed " + std::to_string(entity) + " " + name);
    }
    // Handed out unchanged for each broadcast, whatever the request says, and not used up by it.
    std::list<std::string> broadcastReplies;
    std::list<std::string> broadcastToViewNotifiers(const std::string& request) override
    {
        calls.push_back("broadcast " + request);
        return broadcastReplies;
    }
    void propertiesChanged(const std::list<const bv::Property*>& properties) override
    {
        // Only the number of properties is noted, since the pointers are not kept beyond the call.
        calls.push_back("properties changed " + std::to_string(properties.size()));
    }
    void propertyChangedTemporarily(const bv::Property&) override { calls.push_back("property temporary"); }
    void temporaryPropertyChangesCleared() override { calls.push_back("temporary cleared"); }
    void propertyDeleteRequested(const bv::Property&) override { calls.push_back("property delete"); }
    bool serviceSettingChanged(const std::string& service, const bv::Property&) override
    {
        calls.push_back("setting of " + service);
        return true;
    }

    int registrationsOf(const void* element) const
    {
        // Compares addresses and ignores removals: an element registered twice and removed once
        // still gives 2. Pass a pointer of the type under which the element was stored, such as
        // `QWidget*` for a graphics view or a text editor.
        return static_cast<int>(std::ranges::count(registrations, element, &Registration::element));
    }
};

/// Starts the client's application object as its program does, without the event loop.
class ClientTest : public bv::test::WidgetTest {
protected:
    ClientTest();
    ~ClientTest() override;

    /// Logs in through the memory accounts; the main window is then up.
    void logIn();

    // Not owned: the object was handed to `AccountsInterface::install`, and this pointer only lets
    // tests set and read its fields.
    MemoryAccounts* m_accounts;
    // Dereferences `current` without a check, so it may be called only after the factory has made
    // a session.
    RecordingSession& session() { return *RecordingSession::current; }
};
