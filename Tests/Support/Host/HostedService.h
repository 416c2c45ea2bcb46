#pragma once

#include "BVCommunication/MessageType.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bv::test {

/// A service library in the real host, on a free port, in a private working folder and with the trusted certificates.
/// This process gets those certificates too, so that msg::send reaches the service.
///
///     HostedService service(binFolder() / "ShelfService.so", {.arguments = {"", "{url}", databaseUrl}});
///     EXPECT_EQ(service.execute(R"({"action":"Ping"})"), "Ping");
///
/// The host ends with this object, or with the thread that created it, so a test that crashes leaves nothing running.
class HostedService {
public:
    struct Options {
        /// Those for the library's `init`. "{url}" stands for the service's address.
        std::vector<std::string> arguments{"{url}"};
        std::map<std::string, std::string> environment{};
        /// From reservePort, where others must know the address beforehand. 0 reserves one.
        uint16_t port = 0;
    };

    /// Returns once the host listens. Throws std::runtime_error, with its output, when it ends instead.
    HostedService(const std::filesystem::path& library, Options options);
    explicit HostedService(const std::filesystem::path& library);
    ~HostedService();

    /// "127.0.0.1:<port>".
    const std::string& getUrl() const { return m_url; }
    const std::filesystem::path& getFolder() const { return m_folder.getPath(); }
    const ChildProcess& getProcess() const { return m_process; }

    /// The reply to a request. Throws std::runtime_error, with the host's output, when there is none.
    std::string execute(const std::string& request, MessageType type = MessageType::Execute) const;

    /// What the host has written to both of its streams so far.
    std::string getOutput() const;

    /// False when the fragment has not been written within a minute, or by the host's end.
    bool waitForOutput(std::string_view fragment) const;

private:
    struct Output;

    void stop();

    ScratchFolder m_folder{"bravine-host"};
    std::string m_url;
    ChildProcess m_process;
    std::shared_ptr<Output> m_output;
};

} // namespace bv::test
