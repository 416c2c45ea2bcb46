/*
 * Runs one of the factories from the command line, so that another process can compare its
 * results. The family name selects the factory once for the whole run, while standard input
 * supplies one JSON object per line and standard output gets one answer per line. A factory's
 * exception becomes part of the answer and does not end the run.
 */
#include "BVGui/Controls/WidgetBaseCfgFactory.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVGui/Menus/MenuEntryCfgFactory.h"
#include "BVGui/Menus/MenuRequestData.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVGui/Properties/PropertyFactory.h"
#include "BVGui/SequenceDiagrams/SequenceDiaCallCfgFactory.h"
#include "BVGui/Tables/TableRangeFactory.h"
#include "Support/Logging/LogCapture.h"

#include <iostream>

using namespace bv;

namespace {

std::unique_ptr<Serializable> create(const std::string& family, const ConstJsonObject& object)
{
    if (family == "item")
        return GraphicsItemCfgFactory::create(object);
    if (family == "painter")
        return Painter2DFactory::create(object);
    if (family == "menu entry")
        return MenuEntryCfgFactory::create(object);
    if (family == "control")
        return WidgetBaseCfgFactory::create(object);
    if (family == "range")
        return TableRangeFactory::create(object);
    if (family == "call")
        return SequenceDiaCallCfgFactory::create(object);
    if (family == "property")
        return PropertyFactory::createProperty(object);
    // Any family name not matched above ends up here, including a misspelled one.
    return MenuRequestData::fromJson(object);
}

} // namespace

/// Answers each line, an object of the family that the argument names, with what was written or thrown, and logged.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;

    test::LogCapture log;
    for (std::string line; std::getline(std::cin, line);) {
        JsonDocument request;
        // A line that does not parse ends the run with code 1; a wrong argument count gives 2.
        if (!request.fromJson(line))
            return 1;

        JsonDocument answer;
        // Stays null if the factory throws, so "written" is added to the answer in either case.
        std::unique_ptr<Serializable> description;
        try {
            description = create(argv[1], request.getConstObject());
        } catch (const std::exception& error) {
            answer.add("thrown", error.what());
        }
        // std::cin is tied to std::cout, so the next read flushes this answer and a waiting caller
        // receives it.
        std::cout << answer.add("written", description).add("log", log.takeTexts()).toJson() << '\n';
    }
    return 0;
}
