#include "DesktopClient/Accounts/InstallerDownload.h"

#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProgressDialog>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr char origin[] = "downloadFrontendInstaller";
constexpr size_t fallbackSize = 140'000'000;
constexpr char errorPrefix[] = "ERROR: ";

bool fail(std::string& error, const std::string& text)
{
    BV_LOG_AS(origin, bv::ERROR_LOG, text);
    error = text;
    return false;
}

std::string request(const char* action)
{
    bv::JsonDocument document;
    document.add("action", std::string(action));
    return document.toJson();
}

} // namespace

bool downloadFrontendInstaller(const std::string& hubSessionServiceUrl, const std::string& fileName,
                               std::string& folder, std::string& error, int timeout)
{
    std::string sizeReply;
    if (!bv::msg::send({}, hubSessionServiceUrl, bv::MessageType::ExecuteOneWayTls,
                       request(bv::actions::hub::PrepareFrontendInstaller), sizeReply, timeout, bv::msg::LogRequest))
        return fail(error, "Unable to get frontend installer size.");
    size_t expectedSize = 0;
    if (sizeReply.starts_with(errorPrefix))
        expectedSize = fallbackSize;
    else
        std::from_chars(sizeReply.data(), sizeReply.data() + sizeReply.size(), expectedSize);
    if (expectedSize == 0)
        return fail(error, "The frontend installer package could not be found on the server.");

    std::string installer;
    installer.reserve(expectedSize);
    std::atomic<int> status = -1;
    BV_LOG_AS(origin, bv::OUTGOING_MESSAGE_LOG, "Downloading frontend installer from " << hubSessionServiceUrl);

    // The messaging layer fills the reply while it arrives, so its length cannot be read meanwhile: the dialog
    // shows that the transfer runs, not how far it is.
    QProgressDialog progress("Download update package...", QString(), 0, 0);
    progress.setWindowTitle("Updating Frontend");
    progress.setMinimumWidth(300);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.show();
    std::thread worker([&installer, &status, hubSessionServiceUrl, timeout] {
        const bool sent =
            bv::msg::send({}, hubSessionServiceUrl, bv::MessageType::ExecuteOneWayTls,
                          request(bv::actions::hub::GetFrontendInstaller), installer, timeout, bv::msg::LogRequest);
        status = sent ? 1 : 0;
    });
    while (status == -1) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    worker.join();
    if (status == 0)
        return fail(error, "Unable to download frontend installer.");
    if (installer.starts_with(errorPrefix))
        return fail(error, "Unable to download frontend installer: " + installer.substr(sizeof(errorPrefix) - 1));

    const auto decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(installer), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return fail(error, "The frontend installer package cannot be decoded.");

    std::error_code code;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(code);
    if (code)
        return fail(error, "Unable to obtain temporary directory name.");
    std::string pattern = (temporary / "TMPXXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return fail(error, "Error when creating the temporary directory: " + pattern);
    folder = pattern;

    const std::filesystem::path target = std::filesystem::path(folder) / fileName;
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(decoded.decoded.constData(), decoded.decoded.size());
    file.close();
    if (!file)
        return fail(error, "Unable to write the frontend installer to " + target.string());
    return true;
}
