/*
 * Reads the processor's identification leaves and derives from them the vector width for the
 * solver's loops. identify copies the leaves first and then picks names and feature words out of
 * the copies; instance keeps the one result, and the tests below combine its feature bits with
 * what the system allows.
 */
#include "TimeDomainService/Grid/CpuInfo.h"

#include <cpuid.h>
#include <cstring>

namespace bv::fittd {

namespace {

CpuInfo::Registers query(uint32_t leaf)
{
    CpuInfo::Registers r;
    __get_cpuid_count(leaf, 0, &r.eax, &r.ebx, &r.ecx, &r.edx);
    return r;
}

CpuInfo identify()
{
    CpuInfo info;
    const CpuInfo::Registers zero = query(0);
    info.highestLeaf = static_cast<int32_t>(zero.eax);
    for (uint32_t leaf = 0; leaf <= zero.eax; ++leaf)
        info.standardLeaves.push_back(query(leaf));
    // The text is spread over ebx, edx and ecx in that order. It has no terminating zero, hence
    // the explicit length of 12.
    char vendor[12];
    std::memcpy(vendor, &zero.ebx, 4);
    std::memcpy(vendor + 4, &zero.edx, 4);
    std::memcpy(vendor + 8, &zero.ecx, 4);
    info.vendor.assign(vendor, 12);
    info.isIntel = info.vendor == "GenuineIntel";
    info.isAmd = info.vendor == "AuthenticAMD";
    // A leaf may be indexed only if the processor reports it; otherwise its words stay 0 and the
    // features read as absent.
    if (info.highestLeaf > 0) {
        info.leaf1Ecx = info.standardLeaves[1].ecx;
        info.leaf1Edx = info.standardLeaves[1].edx;
    }
    if (info.highestLeaf > 6) {
        info.leaf7Ebx = info.standardLeaves[7].ebx;
        info.leaf7Ecx = info.standardLeaves[7].ecx;
    }
    const CpuInfo::Registers extended = query(0x80000000u);
    info.highestExtendedLeaf = static_cast<int32_t>(extended.eax);
    if (extended.eax >= 0x80000000u) {
        // The cap of 256 bounds the loop should the reported end be implausibly high.
        for (uint32_t leaf = 0x80000000u; leaf <= extended.eax && leaf - 0x80000000u < 256; ++leaf)
            info.extendedLeaves.push_back(query(leaf));
    }
    if (extended.eax > 0x80000000u) {
        info.extLeaf1Ecx = info.extendedLeaves[1].ecx;
        info.extLeaf1Edx = info.extendedLeaves[1].edx;
    }
    // The brand text fills extended leaves 2 to 4, 16 bytes each; the 49th byte ends the string.
    if (extended.eax > 0x80000003u) {
        char brand[49] = {};
        for (int i = 0; i < 3; ++i)
            std::memcpy(brand + 16 * i, &info.extendedLeaves[2 + i], 16);
        info.brand = brand;
    }
    info.filled = true;
    return info;
}

} // namespace

const CpuInfo& CpuInfo::instance()
{
    static const CpuInfo info = identify();
    return info;
}

bool CpuInfo::canRunAvx2() const
{
    // The built-in test also asks whether the operating system saves the wide registers.
    return reportsAvx2() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool CpuInfo::canRunAvx512() const
{
    return reportsAvx512F() && __builtin_cpu_supports("avx512f");
}

// Tested from the widest down, so a processor with both kinds gets 512.
int32_t CpuInfo::getVectorWidth() const
{
    if (canRunAvx512())
        return 512;
    if (canRunAvx2())
        return 256;
    return 64;
}

} // namespace bv::fittd
