#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bv::fittd {

/// What the processor says of itself through its identification instruction, read once per process.
struct CpuInfo {
    struct Registers {
        uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
    };

    /// Filled on the first call, once even when several threads call at the same time.
    static const CpuInfo& instance();

    int32_t highestLeaf = 0;
    int32_t highestExtendedLeaf = 0;
    std::string vendor;
    std::string brand;
    bool isIntel = false;
    bool isAmd = false;
    uint32_t leaf1Ecx = 0, leaf1Edx = 0;
    uint32_t leaf7Ebx = 0, leaf7Ecx = 0;
    uint32_t extLeaf1Ecx = 0, extLeaf1Edx = 0;
    std::vector<Registers> standardLeaves;
    std::vector<Registers> extendedLeaves;
    bool filled = false;

    /// The feature bits alone; the operating system must also keep the wide registers, which the usable variants ask.
    bool reportsAvx2() const { return (leaf7Ebx >> 5) & 1u; }
    bool reportsAvx512F() const { return (leaf7Ebx >> 16) & 1u; }
    /// The vector loops run only where these hold.
    bool canRunAvx2() const;
    bool canRunAvx512() const;

    /// 512, 256 or 64: the widest vector in bits that the solver's loops can use here.
    int32_t getVectorWidth() const;
};

} // namespace bv::fittd
