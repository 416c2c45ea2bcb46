#include "SpiceExecutor/Runner/NGSpice.h"

#include "BVCore/Logging/Log.h"
#include "SpiceExecutor/Link/ConnectionManager.h"
#include "SpiceExecutor/Runner/SimulationResults.h"

#include <ngspice/sharedspice.h>

#include <QMetaObject>

#include <atomic>
#include <cmath>
#include <thread>

namespace bv::spice {

namespace {

constexpr char noResults[] = "No results produced by simulation - check circuit and solver configuration";

// ngspice would otherwise read "!" in a command, as in the echo that ends every netlist, as a history reference.
constexpr char firstCommand[] = "set no_histsubst";

std::atomic<bool> isRunning = false;

void report(const std::string& type, const std::string& text)
{
    emit SimulationResults::getInstance().callback(QString::fromStdString(type), QString::fromStdString(text));
}

int sendChar(char* output, int, void*)
{
    const std::string line = output ? output : "";
    const auto [type, text] = NGSpice::classifyOutput(line);
    if (!type.empty())
        report(type, text);
    BV_LOG_AS("NGSpice::MySendCharFunction", DETAILED_LOG, line);
    return 0;
}

int sendStat(char* status, int, void*)
{
    const std::string text = status ? status : "";
    // ngspice reports its progress at every time step; the service hears of each whole percent once.
    static std::string lastShown;
    const std::string shown = NGSpice::wholePercentOf(text);
    if (shown != lastShown) {
        lastShown = shown;
        report("Message", text);
    }
    BV_LOG_AS("NGSpice::MySendStat", DETAILED_LOG, text);
    return 0;
}

int controlledExit(int status, NG_BOOL immediate, NG_BOOL quit, int, void*)
{
    const auto [type, text] = NGSpice::describeExit(status, immediate, quit);
    report(type, text);
    BV_LOG_AS("NGSpice::MyControlledExit", ERROR_LOG, (immediate ? 1 : 0));
    BV_LOG_AS("NGSpice::MyControlledExit", ERROR_LOG, (quit ? 1 : 0));
    BV_LOG_AS("NGSpice::MyControlledExit", ERROR_LOG, status);
    SimulationResults::getInstance().getTable().clear();
    return 0;
}

int sendData(pvecvaluesall point, int, int, void*)
{
    if (!point)
        return 0;
    std::vector<double> values;
    values.reserve(static_cast<size_t>(std::max(point->veccount, 0)));
    for (int index = 0; index < point->veccount; ++index) {
        const vecvalues* value = point->vecsa[index];
        values.push_back(value->is_complex ? std::hypot(value->creal, value->cimag) : value->creal);
    }
    SimulationResults::getInstance().getTable().append(values);
    return 0;
}

int sendInitData(pvecinfoall vectors, int, void*)
{
    if (!vectors)
        return 0;
    std::vector<std::string> names;
    for (int index = 0; index < vectors->veccount; ++index)
        names.emplace_back(vectors->vecs[index]->vecname ? vectors->vecs[index]->vecname : "");
    SimulationResults::getInstance().getTable().announce(names);
    return 0;
}

void command(const std::string& line)
{
    // The library may write into the text that it is given.
    std::vector<char> copy(line.begin(), line.end());
    copy.push_back('\0');
    ngSpice_Command(copy.data());
}

} // namespace

void NGSpice::start(std::vector<std::string> commands)
{
    if (isRunning.exchange(true)) {
        report("Error", "A netlist is already being simulated; the second one is ignored");
        return;
    }
    std::thread([commands = std::move(commands)] {
        init(commands);
        isRunning = false;
    }).detach();
}

void NGSpice::init(const std::vector<std::string>& commands)
{
    intializeNGSpice();
    command(firstCommand);
    for (const std::string& line : commands)
        command(line);

    ResultTable& table = SimulationResults::getInstance().getTable();
    if (table.empty()) {
        BV_LOG_ERROR("No results after simulation, skipping sendBackResults");
        report("Error", noResults);
    }
    // Queued behind every message of the run, so that the results leave last.
    QMetaObject::invokeMethod(
        &ConnectionManager::instance(),
        [] { ConnectionManager::instance().sendBackResults(SimulationResults::getInstance().getTable().copy()); },
        Qt::QueuedConnection);
}

void NGSpice::intializeNGSpice()
{
    const int result = ngSpice_Init(sendChar, sendStat, controlledExit, sendData, sendInitData, nullptr, nullptr);
    if (result == 0)
        BV_LOG_DETAILED("Worked");
    else if (result == 1)
        BV_LOG_ERROR("Something went wrong");
}

std::pair<std::string, std::string> NGSpice::describeExit(int status, bool immediate, bool quit)
{
    constexpr char fatal[] = "NGSpice fatal error, check Circuit and try again";
    constexpr char unexpected[] = "Unexpected exit condition, restarting ngspice";
    if (immediate)
        return {"UnrecoverableError", fatal};
    if (status <= 0)
        return {"UnrecoverableError", unexpected};
    if (!quit)
        return {"UnrecoverableError", fatal};
    if (status >= 2)
        return {"UnrecoverableError", unexpected};
    return {"Message", "Simulation ended normally without error"};
}

std::string NGSpice::wholePercentOf(const std::string& status)
{
    const size_t percent = status.rfind('%');
    if (percent == std::string::npos)
        return status;
    const size_t point = status.find_last_of('.', percent);
    const size_t digits = status.find_last_not_of("0123456789", percent - 1);
    if (point == std::string::npos || point != digits)
        return status;
    return status.substr(0, point) + status.substr(percent);
}

std::pair<std::string, std::string> NGSpice::classifyOutput(const std::string& line)
{
    if (line.starts_with("stdout"))
        return {"Message", line.substr(6)};
    if (line.starts_with("stderr"))
        return {"Error", line.substr(6)};
    return {};
}

} // namespace bv::spice
