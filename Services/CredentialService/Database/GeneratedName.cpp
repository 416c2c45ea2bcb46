#include "CredentialService/Database/GeneratedName.h"

#include "BVCore/Text/String.h"
#include "BVSystem/Random/RandomNumberProvider.h"
#include "BVSystem/Time/DateTime.h"

namespace bv::credentials {

std::string generateName(const std::string& prefix, const std::function<bool(const std::string&)>& isTaken)
{
    using std::to_string;
    const DateTime now = DateTime::current(true);
    std::string name = prefix + "-" + to_string(now.getYear()) + to_string(now.getMonth()) + to_string(now.getDay()) +
                       "-" + to_string(now.getHour()) + to_string(now.getMinute()) + to_string(now.getSecond()) + "-";
    do {
        name += to_string(RandomNumberProvider::createPositiveRandomInt64(99));
    } while (isTaken(name));
    return name;
}

std::string generateRandomHex(size_t byteCount)
{
    return String::toHexString(RandomNumberProvider::createRandomBytes(byteCount));
}

} // namespace bv::credentials
