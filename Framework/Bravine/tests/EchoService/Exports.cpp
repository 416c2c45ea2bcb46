// `init` takes the service URL and, second, the number to return. A message is echoed, unless it is one of the JSON
// strings that `answer` knows.

#include "BVSystem/Processes/ServiceExports.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Owns the text that getServiceURL points to, so that pointer holds only until the next init.
std::string url;
std::string initArguments;
std::atomic<int> queuedCalls;
std::atomic<int> unfreedReplies;
// Never lowered: it counts the calls that have begun to block, including those since released.
std::atomic<int> blockedCalls;
std::atomic<bool> isReleased;

char* toReply(std::string_view text)
{
    ++unfreedReplies;
    // A view need not end in a null character, hence the explicit length. The copy comes from
    // malloc, which matches the free in deallocateData.
    return strndup(text.data(), text.size());
}

char* answer(std::string_view message, const std::string& function, const char* sender)
{
    if (message == R"("call")")
        return toReply(function + ' ' + sender);
    if (message == R"("arguments")")
        return toReply(initArguments);
    if (message == R"("queued")")
        return toReply(std::to_string(queuedCalls));
    // The text is made before toReply counts the new reply, so with nothing outstanding the answer
    // is "0".
    if (message == R"("unfreed")")
        return toReply(std::to_string(unfreedReplies));
    if (message == R"("blocked")")
        return toReply(std::to_string(blockedCalls));
    if (message == R"("garble")")
        return toReply("\xff\xfe");
    // An int is not a std::exception, so only a catch-all handler or one for int catches it.
    if (message == R"("throw")")
        throw 42;
    if (message == R"("block")") {
        ++blockedCalls;
        // Returns at once if the release has already happened, since nothing sets the flag back.
        isReleased.wait(false);
    } else if (message == R"("release")") {
        // Set before notifying, because a woken waiter checks the value again and would otherwise
        // sleep on.
        isReleased = true;
        isReleased.notify_all();
    }
    return toReply(message);
}

} // namespace

int init(const char* first, const char* second, const char* third, const char* fourth)
{
    url = first;
    // For "u", "7", "c" and "d" this is "u|7|c|d", and the result is 7. A second argument that is
    // no number gives 0.
    initArguments = url + '|' + second + '|' + third + '|' + fourth;
    return std::atoi(second);
}

const char* getServiceURL()
{
    return url.c_str();
}

char* performAction(const char* message, const char* sender)
{
    return answer(message, "performAction", sender);
}

char* performActionOneWayTLS(const char* message, const char* sender)
{
    return answer(message, "performActionOneWayTLS", sender);
}

char* queueAction(const char*, const char*)
{
    // The count is the visible trace of a queued call; "queued" asks for it.
    ++queuedCalls;
    return toReply("ERROR: nobody reads this");
}

void deallocateData(char* reply)
{
    --unfreedReplies;
    std::free(reply);
}
