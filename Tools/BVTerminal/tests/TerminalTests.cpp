/*
 * Drives the terminal tool through its widgets and public slots and checks what a user would see:
 * the address and message fields, the response, the output text and the collection tree. Sending
 * is tested against a hosted logger service and a separate Python TLS server, the collection
 * against restarts, imports and exports. The fixture holds the current terminal, which start() or
 * restart() must set before the helpers are used. Tree contents are compared as one string made by
 * outline().
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVTerminal/Terminal.h"
#include "BVTerminal/TerminalCollectionItem.h"
#include "BVToolkitWidgets/JSONEditor.h"
#include "Support/Certificates/Certificates.h"
#include "Support/Host/HostedService.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"
#include "Support/Toolkit/ToolTest.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>

namespace {

using testing::HasSubstr;
using testing::Not;

/// The terminal as the toolkit starts it, with settings of its own.
class TerminalTest : public bv::test::ToolTest {
protected:
    Terminal& start()
    {
        terminal = &ToolTest::start<Terminal>();
        return *terminal;
    }

    /// The toolkit's next start, which reads the collection that this one stored.
    Terminal& restart()
    {
        // The tests fetch the root filter and its items anew after this, since earlier pointers
        // belong to the former terminal's tree.
        terminal = &ToolTest::restart<Terminal>(nullptr);
        return *terminal;
    }

    /// The names below the item, each folder's content after its name in brackets.
    static std::string outline(QTreeWidgetItem* item)
    {
        // Brackets are written for an empty folder too, which tells the folder "F[]" from the
        // request "F". A request "Ping" in a folder "Folder" below the root gives
        // "Requests[Folder[Ping]]".
        std::string text = item->text(0).toStdString();
        if (dynamic_cast<TerminalCollectionFilter*>(item)) {
            text += "[";
            for (int i = 0; i < item->childCount(); ++i) {
                text += (i ? "," : "") + outline(item->child(i));
            }
            text += "]";
        }
        return text;
    }

    // Relies on addFilter making the new item the current one. The name is set with setText, as an
    // edit in the tree would do, and not with setName, so the terminal's name check takes part.
    TerminalCollectionFilter* addFilterNamed(TerminalCollectionFilter* parent, const QString& name)
    {
        terminal->addFilter(parent);
        auto* filter = dynamic_cast<TerminalCollectionFilter*>(terminal->getTree()->currentItem());
        filter->setText(0, name);
        return filter;
    }

    // The new request also takes the address, endpoint and message that the input fields hold at
    // this moment, so tests that care about them fill the fields first.
    TerminalRequest* addRequestNamed(TerminalCollectionFilter* parent, const QString& name)
    {
        terminal->addRequest(parent);
        auto* request = dynamic_cast<TerminalRequest*>(terminal->getTree()->currentItem());
        request->setText(0, name);
        return request;
    }

    // Null until start() has run.
    Terminal* terminal = nullptr;
};

// Choosing a service locks the address field and fills it; returning to manual entry unlocks the
// field and leaves the last address in it as a starting point.
TEST_F(TerminalTest, ReceiversFillTheAddressAndManualEntryKeepsItEditable)
{
    start();
    QComboBox* receivers = terminal->getReceiverCombo();
    ASSERT_EQ(receivers->count(), 8);
    EXPECT_EQ(receivers->itemText(0), "Log    Logger Service");
    EXPECT_EQ(receivers->itemText(1), "Auth   Authorization Service");
    EXPECT_EQ(receivers->itemText(5), "SDR    Site Directory Service");
    EXPECT_EQ(receivers->currentText(), "<Manual>");
    EXPECT_EQ(terminal->getUrlEdit()->text(), "127.0.0.1:XXXX");
    EXPECT_EQ(terminal->getMessageEditor()->toPlainText(), "{\n\t\"action\": \"Ping\"\n}");

    receivers->setCurrentIndex(1);
    EXPECT_FALSE(terminal->getUrlEdit()->isEnabled());
    EXPECT_EQ(terminal->getUrlEdit()->text(), "127.0.0.1:8092");
    receivers->setCurrentText("<Manual>");
    EXPECT_TRUE(terminal->getUrlEdit()->isEnabled());
    EXPECT_EQ(terminal->getUrlEdit()->text(), "127.0.0.1:8092");
    // "<Edit>" does not stay selected: the box falls back to "<Manual>", here coming from a
    // service entry with a locked address.
    receivers->setCurrentIndex(3);
    receivers->setCurrentText("<Edit>");
    EXPECT_EQ(receivers->currentText(), "<Manual>");
    EXPECT_TRUE(terminal->getUrlEdit()->isEnabled());
}

// The payload may lose only its white space. 18446744073709551615 is the largest unsigned 64-bit
// number and would be rounded if it passed through a double; the second case would lose its key
// order, the repeated "a" or the ".0" in a parser that rebuilds the object.
TEST_F(TerminalTest, PayloadIsCompactAndKeepsEveryValueAsWritten)
{
    const std::pair<const char*, const char*> sent[] = {
        {"{\n\t\"action\": \"Ping\",\n\t\"UID\": 18446744073709551615\n}",
         R"({"action":"Ping","UID":18446744073709551615})"},
        {R"({"b": 1, "a": 2, "a": 3, "x": 1.0})", R"({"b":1,"a":2,"a":3,"x":1.0})"},
        {"[1, 2]", "[1,2]"}};
    for (const auto& [message, expected] : sent) {
        std::string payload;
        // An empty result means success; otherwise createPayload returns the error text, as the
        // unfinished "{" below shows.
        EXPECT_EQ(Terminal::createPayload(message, payload), "") << message;
        EXPECT_EQ(payload, expected);
    }
    std::string payload;
    EXPECT_THAT(Terminal::createPayload("{", payload).toStdString(), Not(""));
}

// Runs one terminal through success, a JSON reply, an unreachable address, a malformed message and
// an empty address. The steps build on each other, since the fields keep their contents from one
// to the next.
TEST_F(TerminalTest, SendShowsARunningServicesAnswerAndReportsWhatFails)
{
    bv::test::HostedService logger(bv::test::binFolder() / "LoggerService.so", {.arguments = {"{url}", "127.0.0.1:1"}});
    start();

    terminal->getUrlEdit()->setText(QString::fromStdString(logger.getUrl()));
    terminal->getMessageEditor()->setPlainText("{ \"action\" : \"Ping\" }");
    terminal->slotSendMessage();
    // The view is locked before slotSendMessage returns and unlocked once the reply or the failure
    // has been handled, so the wait below is needed before the response can be read.
    EXPECT_FALSE(terminal->getViewWidget()->isEnabled());
    // A second request cannot start while one is in flight.
    terminal->slotSendMessage();
    ASSERT_TRUE(waitUntil([&] { return !terminal->isSending(); }));
    EXPECT_TRUE(terminal->getViewWidget()->isEnabled());
    EXPECT_EQ(terminal->getResponseEditor()->toPlainText(), "Ping");
    // The length is that of the reply, four characters for "Ping".
    EXPECT_EQ(terminal->getLengthLabel()->text(), "Response legnth: 4");

    // A reply in JSON is indented.
    terminal->getMessageEditor()->setPlainText(R"({"action":"Service.Register"})");
    terminal->slotSendMessage();
    ASSERT_TRUE(waitUntil([&] { return !terminal->isSending(); }));
    // The line break and four blanks before the member come from the indentation.
    EXPECT_THAT(terminal->getResponseEditor()->toPlainText().toStdString(), HasSubstr("\n    \"What\""));

    // Needs an address where nothing listens. The failure must unlock the send button and clear
    // the response of the previous step.
    terminal->getUrlEdit()->setText("127.0.0.1:1");
    terminal->slotSendMessage();
    ASSERT_TRUE(waitUntil([&] { return !terminal->isSending(); }));
    EXPECT_TRUE(terminal->getSendButton()->isEnabled());
    EXPECT_EQ(terminal->getResponseEditor()->toPlainText(), "");
    EXPECT_THAT(output(), HasSubstr("Failed to send message to \"127.0.0.1:1\""));

    terminal->getMessageEditor()->setPlainText("{");
    terminal->slotSendMessage();
    // No wait is needed here, because the malformed message is refused before a request starts.
    EXPECT_FALSE(terminal->isSending());
    EXPECT_THAT(output(), HasSubstr("Invalid message format (expected JSON Object): "));
    // The editor still holds "{", so this also shows that an empty address is reported even when
    // the message is malformed.
    terminal->getUrlEdit()->clear();
    terminal->slotSendMessage();
    EXPECT_THAT(output(), HasSubstr("Input error: No receiver URL provided"));
}

// The server reports what it received as one line of JSON for each request, so route, client
// certificate and body are judged outside the terminal's own code.
TEST_F(TerminalTest, EachEndpointReachesItsRouteOfAnIndependentServerWithTheValuesAsWritten)
{
    const bv::test::Certificates certificates = bv::test::Certificates::trusted();
    certificates.setVariables();
    const uint16_t port = bv::test::reservePort();
    // The server gets the same authority, certificate and key files that were set up for the
    // terminal above, so that both ends can verify each other.
    bv::ChildProcess server = bv::ChildProcess::start(
        {.program = "/usr/bin/python3",
         .arguments = {(bv::test::sourceFolder() / "Tools/BVTerminal/tests/tls_recorder.py").string(),
                       std::to_string(port), certificates.ca.string(), certificates.certificate.string(),
                       certificates.key.string()},
         .output = bv::ProcessOptions::Output::Capture,
         .detached = true});
    // The first request must wait for this line, otherwise it could be sent before the port is
    // open.
    ASSERT_EQ(server.readLine(), "listening");

    start();
    terminal->getUrlEdit()->setText("127.0.0.1:" + QString::number(port));
    terminal->getMessageEditor()->setPlainText("{\n  \"action\": \"Ping\",\n  \"UID\": 18446744073709551615\n}");
    // The flag tells whether the server should see a client certificate. With one-way TLS only the
    // server proves who it is, so none is expected.
    const std::tuple<const char*, const char*, bool> endpoints[] = {
        {"Execute", "/execute", true},
        {"Queue", "/queue", true},
        {"Execute One Way TLS", "/execute-one-way-tls", false}};
    for (const auto& [endpoint, route, withCertificate] : endpoints) {
        terminal->getEndpointCombo()->setCurrentText(endpoint);
        terminal->slotSendMessage();
        ASSERT_TRUE(waitUntil([&] { return !terminal->isSending(); })) << endpoint;
        const std::optional<std::string> line = server.readLine();
        ASSERT_TRUE(line) << endpoint;
        bv::JsonDocument request;
        ASSERT_TRUE(request.fromJson(*line)) << *line;
        EXPECT_EQ(request["route"].GetString(), std::string(route));
        EXPECT_EQ(request["client_certificate"].GetBool(), withCertificate) << endpoint;
        EXPECT_EQ(request["body"].GetString(), std::string(R"({"action":"Ping","UID":18446744073709551615})"));
        // A reply that is no JSON is shown as it came.
        EXPECT_EQ(terminal->getResponseEditor()->toPlainText(), "OK");
        EXPECT_EQ(terminal->getLengthLabel()->text(), "Response legnth: 2");
    }
    server.kill();
}

// Closes the view right after sending, without waiting for the reply. The test passes if the late
// reply does not touch the deleted widgets.
TEST_F(TerminalTest, AReplyAfterTheWindowClosedIsDropped)
{
    bv::test::HostedService logger(bv::test::binFolder() / "LoggerService.so", {.arguments = {"{url}", "127.0.0.1:1"}});
    start();
    terminal->getUrlEdit()->setText(QString::fromStdString(logger.getUrl()));
    terminal->slotSendMessage();
    // Closing the window saves the tool's settings and removes its views.
    terminal->prepareToolShutdown(*settings());
    delete terminal->getViewWidget();
    // After the deletion the getter returns null and not a dangling pointer.
    EXPECT_FALSE(terminal->getViewWidget());
    // The typed address is what gets stored as the receiver, although it is no entry of the list.
    EXPECT_EQ(settings()->value("Terminal.Receiver").toString().toStdString(), logger.getUrl());
    // The reply is dropped, without widgets, once it arrives.
    for (int i = 0; i < 20; ++i) {
        // Gives the event loop up to 20 times 50 ms, one second in all, to deliver the reply.
        QTest::qWait(50);
    }
}

// A name counts as taken when it occurs anywhere below the target folder. "New Filter" inside
// Outer therefore makes the root's new folder "New Filter 1", and Outer gets a "New Filter 1" of
// its own because the root's folder is not below it. The second request in the root becomes "New
// Request 2", while Outer, which holds no request, starts with "New Request".
TEST_F(TerminalTest, NewItemsGetNamesThatTheSubtreeDoesNotHold)
{
    start();
    TerminalCollectionFilter* root = terminal->getRootFilter();
    TerminalCollectionFilter* outer = addFilterNamed(root, "Outer");
    addFilterNamed(outer, "New Filter");
    terminal->addFilter(root);
    terminal->addFilter(outer);
    terminal->addRequest(root);
    terminal->addRequest(root);
    terminal->addRequest(outer);
    EXPECT_EQ(outline(root), "Requests[New Filter 1[],New Request,New Request 2,Outer[New Filter[],New Filter 1[],New "
                             "Request]]");
}

// Unlike the names given to new items, a rename is compared only with the items of the same
// folder.
TEST_F(TerminalTest, RenamesAreCheckedAgainstSiblingsOnly)
{
    start();
    TerminalCollectionFilter* root = terminal->getRootFilter();
    TerminalRequest* first = addRequestNamed(root, "Ping");
    TerminalRequest* second = addRequestNamed(root, "Register");
    TerminalCollectionFilter* folder = addFilterNamed(root, "Folder");
    TerminalRequest* nested = addRequestNamed(folder, "Inner");

    // The refused text is put back to the item's last accepted name.
    second->setText(0, "Ping");
    EXPECT_EQ(second->getText(), "Register");
    EXPECT_THAT(output(), HasSubstr("Can not rename item: Duplicate name"));
    // "Ping" exists in the root but not in Folder, so the rename is accepted and getName() follows
    // the text.
    nested->setText(0, "Ping");
    EXPECT_EQ(nested->getName(), "Ping");
    EXPECT_EQ(first->getName(), "Ping");
    EXPECT_FALSE(root->flags().testFlag(Qt::ItemIsEditable));

    terminal->removeFilter(root);
    EXPECT_THAT(output(), HasSubstr("Cannot remove root filter. Skipping."));
    // The answer must be arranged before removeFilter, which does not return while its question is
    // open. Alt+N chooses No, so the folder stays.
    whenModal([](QWidget& box) { QTest::keyClick(&box, Qt::Key_N, Qt::AltModifier); });
    terminal->removeFilter(folder);
    EXPECT_EQ(outline(root), "Requests[Folder[Ping],Ping,Register]");
    terminal->removeRequest(nested);
    // The folder is empty now and goes without a question; no answer is arranged for this call.
    terminal->removeFilter(folder);
    EXPECT_EQ(outline(root), "Requests[Ping,Register]");
}

// Covers three starts: a good collection, one with broken elements and one with an unknown
// version. For both bad ones the stored bytes must survive under the backup key.
TEST_F(TerminalTest, TheCollectionSurvivesARestartAndABrokenOneIsKeptAside)
{
    start();
    TerminalCollectionFilter* folder = addFilterNamed(terminal->getRootFilter(), "Session");
    terminal->getUrlEdit()->setText("127.0.0.1:8091");
    terminal->getEndpointCombo()->setCurrentText("Execute One Way TLS");
    terminal->getMessageEditor()->setPlainText("{\"action\": \"Ping\"}");
    addRequestNamed(folder, "Ping hub");

    restart();
    EXPECT_EQ(outline(terminal->getRootFilter()), "Requests[Session[Ping hub]]");
    auto* request = dynamic_cast<TerminalRequest*>(terminal->getRootFilter()->child(0)->child(0));
    ASSERT_NE(request, nullptr);
    // Emptied so that the message expected below can only come from selecting the request.
    terminal->getMessageEditor()->clear();
    request->setSelected(true);
    EXPECT_EQ(terminal->getUrlEdit()->text(), "127.0.0.1:8091");
    EXPECT_EQ(terminal->getEndpointCombo()->currentText(), "Execute One Way TLS");
    EXPECT_EQ(terminal->getMessageEditor()->toPlainText(), "{\"action\": \"Ping\"}");

    // A loads, the unknown "Gadget" is reported and skipped, and the number 7 ends the load before
    // B is read. What was read until then remains in the tree.
    const QByteArray broken = R"({"Version":"1.0","Data":{"ItemType":"Filter","ItemName":"Requests","Childs":[)"
                              R"({"ItemType":"Request","ItemName":"A","URL":"u","Message":"m","Endpoint":"Queue"},)"
                              R"({"ItemType":"Gadget"},7,{"ItemType":"Request","ItemName":"B"}]}})";
    settings()->setValue("Terminal.RequestCollection", broken);
    restart();
    EXPECT_EQ(outline(terminal->getRootFilter()), "Requests[A]");
    EXPECT_THAT(output(), HasSubstr("Terminal request collection load failed (Check previous messages)."));
    // The changed collection must not replace the backup, which has to equal the broken bytes and
    // not a tree holding A and C.
    addRequestNamed(terminal->getRootFilter(), "C");
    EXPECT_EQ(settings()->value(Terminal::collectionBackupKey).toByteArray(), broken);

    // A version other than "1.0" is refused, and its text takes the place of the former backup.
    settings()->setValue("Terminal.RequestCollection", R"({"Version":"1.1","Data":{}})");
    restart();
    EXPECT_THAT(output(), HasSubstr("Terminal request collection load failed: Invalid version"));
    EXPECT_EQ(settings()->value(Terminal::collectionBackupKey).toByteArray(), R"({"Version":"1.1","Data":{}})");
}

// Exports folder A, then imports the file into A itself, into its parent and into an unrelated
// folder, and last tries files that must be refused.
TEST_F(TerminalTest, ImportMergesByNameAndExportWritesTheFilterInTreeOrder)
{
    start();
    TerminalCollectionFilter* root = terminal->getRootFilter();
    TerminalCollectionFilter* a = addFilterNamed(root, "A");
    // All requests created below, and so those in the exported file, carry this address.
    terminal->getUrlEdit()->setText("old");
    addRequestNamed(a, "Zeta");
    addRequestNamed(a, "Alpha");
    TerminalCollectionFilter* nested = addFilterNamed(a, "Nested");
    addRequestNamed(nested, "Deep");
    const QString file = path("a.bvterm.json");
    ASSERT_TRUE(terminal->exportCollectionToFile(a, file));

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(written.readAll()).object();
    EXPECT_EQ(document.value("Version").toString(), "1.0");
    const QJsonArray children = document.value("Data").toObject().value("Childs").toArray();
    ASSERT_EQ(children.size(), 3);
    // Added as Zeta, Alpha, Nested, the children are written as Alpha, Nested, Zeta, in the sorted
    // order of the tree.
    EXPECT_EQ(children[0].toObject().value("ItemName").toString(), "Alpha");
    EXPECT_EQ(children[0].toObject().value("Endpoint").toString(), "Execute");
    EXPECT_EQ(children[1].toObject().value("ItemType").toString(), "Filter");

    // Into a filter of the same name the children merge, and a request that exists stays as it is.
    a->removeChild(nested);
    // removeChild hands the item over to the caller, so it has to be deleted here; its child Deep
    // goes with it.
    delete nested;
    // With Nested gone the children are Alpha and Zeta, so Zeta has index 1.
    auto* zeta = dynamic_cast<TerminalRequest*>(a->child(1));
    // The file holds "old" for this request, so an import that overwrote existing requests would
    // show in the address.
    zeta->setUrl("kept");
    ASSERT_TRUE(terminal->importCollectionFromFile(a, file));
    EXPECT_EQ(outline(root), "Requests[A[Alpha,Nested[Deep],Zeta]]");
    EXPECT_EQ(zeta->getUrl(), "kept");

    // Into its parent, through the child of that name; into any other filter, as a new child.
    ASSERT_TRUE(terminal->importCollectionFromFile(root, file));
    EXPECT_EQ(outline(root), "Requests[A[Alpha,Nested[Deep],Zeta]]");
    TerminalCollectionFilter* other = addFilterNamed(root, "Other");
    ASSERT_TRUE(terminal->importCollectionFromFile(other, file));
    EXPECT_EQ(outline(other), "Other[A[Alpha,Nested[Deep],Zeta]]");
    EXPECT_EQ(settings()->value("Terminal.LastCollection").toString(), file);

    // Each text gets one check further than the one before: parsing, being an object, having both
    // members, their types, and the version. The number 1.0 fails as a type, because the version
    // must be a string.
    const std::pair<const char*, const char*> refused[] = {
        {"{", "Failed to parse terminal collection (json): "},
        {"[]", "Terminal collection file is broke: Document is not an object"},
        {R"({"Data":{}})", "Terminal collection broken: Missing member(s)"},
        {R"({"Version":1.0,"Data":{}})", "Terminal collection broken: Invalid member type"},
        {R"({"Version":"2.0","Data":{}})", "Terminal collection import failed: Invalid collection version"}};
    for (const auto& [text, message] : refused) {
        QFile bad(path("bad.bvterm.json"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(text);
        // Closing flushes the text to disk before the import opens the file by name.
        bad.close();
        EXPECT_FALSE(terminal->importCollectionFromFile(other, bad.fileName())) << text;
        EXPECT_THAT(output(), HasSubstr(message));
    }
    // None of the refused files may have changed the tree.
    EXPECT_EQ(outline(other), "Other[A[Alpha,Nested[Deep],Zeta]]");
    // The folder "missing" does not exist and the export does not create it, so opening the file
    // fails.
    EXPECT_FALSE(terminal->exportCollectionToFile(a, path("missing/a.bvterm.json")));
    EXPECT_THAT(output(), HasSubstr("Failed to open file for writing. File:\n"));
}

} // namespace
