// Usage: SignOnPeer client|server
// Answers each line, the other end's token, with a line of tab-separated fields: its own token, its status, the user,
// and for the server the package and the groups. An exception gives an empty token and its text as the status.

#include "BVSystem/SignOn/SingleSignOn_Client.h"
#include "BVSystem/SignOn/SingleSignOn_Server.h"
#include "BVSystem/Text/WideText.h"

#include <iostream>

namespace {

std::string step(bv::SingleSignOn_Client& client, const std::string& token)
{
    const std::string reply = client.generateToken(token);
    return reply + "\t" + client.getStateString() + "\t" + bv::WideText::toUtf8(client.getActiveUserName());
}

std::string step(bv::SingleSignOn_Server& server, const std::string& token)
{
    std::string line = server.processToken(token);
    line += "\t" + server.getStateString();
    try {
        const bv::LogInInfos infos = server.processLoggedInUserInfo();
        line += "\t" + infos.userName + "\t" + infos.packageName;
        for (const bv::LogInGroupInfo& group : infos.groups)
            line += "\t" + group.name;
    } catch (const std::runtime_error&) {
        // The server does not know its client.
    }
    return line;
}

template <typename End>
void converse()
{
    std::optional<End> end;
    for (std::string token; std::getline(std::cin, token);) {
        try {
            std::cout << step(end ? *end : end.emplace(), token) << std::endl;
        } catch (const std::exception& error) {
            std::cout << "\t" << error.what() << std::endl;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "server")
        converse<bv::SingleSignOn_Server>();
    else
        converse<bv::SingleSignOn_Client>();
}
