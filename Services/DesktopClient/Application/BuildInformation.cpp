#include "DesktopClient/Application/BuildInformation.h"

const std::string& getBuildInformationText()
{
    static const std::string text = "Bravine - Build " __DATE__ " - " __TIME__ "\n\n";
    return text;
}
