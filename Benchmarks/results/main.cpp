// Stores the gain of a low pass, reads it back as a plot does, and queries it in polar form, which converts every
// point. The goals: 1,000,000 points take at most 12 times as long as 100,000, in at most 1 GB.

#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVResultDataAccess/Queries/DataLakeAccessor.h"
#include "Support/Database/TestDatabase.h"
#include "Support/Project/TestProject.h"
#include "Support/Results/SampleResults.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace {

using namespace bv;

template <class Work>
double measureSeconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Of this process and the database server together. Other work on the machine disturbs it less than the elapsed time.
double getProcessorSeconds()
{
    clockid_t server{};
    timespec time{};
    if (clock_getcpuclockid(test::TestDatabase::shared().getProcessId(), &server) || clock_gettime(server, &time))
        throw std::runtime_error("The processor time of the database server is not known");
    return time.tv_sec + time.tv_nsec / 1e9 + static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double getPeakMegabytes(const std::string& process)
{
    std::ifstream status("/proc/" + process + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(line.find(':') + 1)) * 1024 / 1e6;
    }
    throw std::runtime_error("The memory of the process " + process + " is not known");
}

DataLakeAccessor selectGain(const test::LocalResults& results, ComplexNumberFormat format)
{
    const std::string phaseUnit = format == ComplexNumberFormat::Polar ? "rad" : "";
    DataLakeAccessor accessor;
    accessor.accessPartition(&results);
    accessor.createQueryDescriptionsSeries({}, "Dataset/RC");
    accessor.createQueryDescriptionQuantity(
        {"Gain", "", "", TupleDescriptionComplex().createInstance(format, {"", phaseUnit}, {"double", "double"})});
    return accessor;
}

void checkCount(const JsonDocument& result, size_t pointCount)
{
    if (result["Data"].Size() != pointCount)
        throw std::runtime_error("The query did not find all points");
}

double storeAndQuery(size_t pointCount)
{
    const test::TestProject project;
    DataLakeHelper::createDefaultIndexesOnce(project.collectionName);
    test::LocalResults results(project.collectionName);
    DatasetDescription dataset = test::createLowPass(pointCount);

    const double processorAtStart = getProcessorSeconds();
    const double storing = measureSeconds([&] { results.store(std::move(dataset), "Dataset/RC"); });
    const double plotting = measureSeconds([&] {
        std::string inconsistencies;
        const DataLakeAccessCfg config = selectGain(results, ComplexNumberFormat::Cartesian).createConfig();
        checkCount(DataLakeHelper::executeQuery(config, {}, inconsistencies), pointCount);
    });
    const double converting =
        measureSeconds([&] { checkCount(selectGain(results, ComplexNumberFormat::Polar).executeQuery(), pointCount); });

    std::printf("%7zu points: store %.2f s, query %.2f s, convert and query %.2f s; processor time %.2f s\n",
                pointCount, storing, plotting, converting, getProcessorSeconds() - processorAtStart);
    return storing + plotting + converting;
}

} // namespace

int main()
{
    std::printf("warming up: ");
    storeAndQuery(100'000);

    // The short run is taken before and after the long one, so that a change of the machine's load weighs less.
    const double before = storeAndQuery(100'000);
    const double large = storeAndQuery(1'000'000);
    const double after = storeAndQuery(100'000);

    std::printf("peak memory: %.0f MB in this process, %.0f MB in the database server\n", getPeakMegabytes("self"),
                getPeakMegabytes(std::to_string(test::TestDatabase::shared().getProcessId())));
    std::printf("time for 1,000,000 points / time for 100,000: %.2f\n", 2 * large / (before + after));
}
