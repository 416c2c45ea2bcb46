/*
 * Turns on authorization and required TLS in a configuration file: the settings are changed in
 * memory and then written back to the same path. Any failure prints its message and gives exit
 * code 1.
 */
#include "BVDbSetup/Configuration/ConfigurationLines.h"

#include <iostream>

using namespace bv::dbsetup;

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cout << "Usage: DbSetupSecured <config file path> <tls key path>\n";
        return 1;
    }
    try {
        const std::string keyFile = argv[2];
        // Both checks come before the file is read, so a bad key path leaves it untouched.
        ConfigurationLines::requireSingleLine("The TLS key path", keyFile);
        if (keyFile.empty())
            throw std::invalid_argument("The TLS key path must not be empty");
        ConfigurationLines configuration = ConfigurationLines::read(argv[1]);
        // Settings that are already right stay as they are, so a second run changes nothing.
        configuration.set({"security", "authorization"}, "enabled");
        configuration.set({"net", "tls", "mode"}, "requireTLS");
        configuration.set({"net", "tls", "certificateKeyFile"}, keyFile);
        configuration.write(argv[1]);
    } catch (const std::exception& error) {
        std::cout << error.what() << "\n";
        return 1;
    }
    return 0;
}
