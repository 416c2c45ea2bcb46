#include "CredentialService/Database/GeneratedName.h"

#include "BVCore/Text/String.h"
#include "BVSystem/Random/RandomNumberProvider.h"
#include "BVSystem/Time/DateTime.h"

#include <cstdio>

namespace bv::credentials {

std::string generateName(const std::string& prefix, const std::function<bool(const std::string&)>& isTaken)
{
    // Fixed widths, so that no two moments give one text, and random digits enough that two names generated in one
    // second, by one service or by two, do not meet. Names stored in the older form stay as they are.
    const DateTime now = DateTime::current(true);
    char moment[32];
    std::snprintf(moment, sizeof moment, "%04d%02d%02d-%02d%02d%02d", now.getYear(), now.getMonth(), now.getDay(),
                  now.getHour(), now.getMinute(), now.getSecond());
    std::string name;
    do {
        name = prefix + "-" + moment + "-" + generateRandomHex(8);
    } while (isTaken(name));
    return name;
}

std::string generateRandomHex(size_t byteCount)
{
    return String::toHexString(RandomNumberProvider::createRandomBytes(byteCount));
}

} // namespace bv::credentials
