#include "BVToolkit/Logging/LogModeSetter.h"
#include "Support/Host/HostedService.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Widgets/WidgetTest.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using testing::HasSubstr;

class LogModeSetterTest : public bv::test::WidgetTest {};

TEST_F(LogModeSetterTest, TheCheckedBoxesMakeTheFlagsOfTheRequest)
{
    LogModeSetter setter;
    EXPECT_EQ(setter.getUrlField()->text(), "127.0.0.1:8091");
    EXPECT_EQ(LogModeSetter::createRequest(setter.getFlags()),
              R"({"action":"Logger.SetGlobal","Flags":["Information","Detailed","Warning","Error"]})");
    for (int i = 0; i < 7; ++i) {
        setter.getTypeBox(i)->setChecked(i == 4);
    }
    EXPECT_EQ(LogModeSetter::createRequest(setter.getFlags()),
              R"({"action":"Logger.SetGlobal","Flags":["InboundMessage","QueuedMessage","OneWayTLSMessage"]})");
    setter.getTypeBox(4)->setChecked(false);
    EXPECT_EQ(LogModeSetter::createRequest(setter.getFlags()), R"({"action":"Logger.SetGlobal","Flags":[]})");
}

/// The logger service applies "Logger.SetGlobal" as the hub session service does.
TEST_F(LogModeSetterTest, SendReachesARunningServiceAndAFailureReenablesThePanel)
{
    bv::test::HostedService logger(bv::test::binFolder() / "LoggerService.so", {.arguments = {"{url}", "127.0.0.1:1"}});
    auto setter = std::make_unique<LogModeSetter>();
    QSignalSpy done(setter.get(), &LogModeSetter::requestDone);
    setter->getUrlField()->setText(QString::fromStdString(logger.getUrl()));
    setter->slotApply();
    EXPECT_FALSE(setter->getRootWidget()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_TRUE(done.takeFirst().first().toBool());
    EXPECT_TRUE(setter->getRootWidget()->isEnabled());

    bv::test::LogCapture log;
    setter->getUrlField()->setText("127.0.0.1:1");
    setter->slotApply();
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_FALSE(done.takeFirst().first().toBool());
    EXPECT_TRUE(setter->getRootWidget()->isEnabled());
    EXPECT_TRUE(log.contains("Failed to send request"));

    // A panel that ends while its request is open waits for it, and nothing is delivered to it afterwards.
    setter->slotApply();
    setter.reset();
    QCoreApplication::processEvents();
}

} // namespace
