/*
 * Estimates the machine's total speed as one clock reading times the number of hardware threads.
 */
#include "platform/Processor.h"

#include "core/Strings.h"

#include <fstream>
#include <thread>

namespace glyph {
namespace {

constexpr double FAST_TOTAL_MEGAHERTZ = 18'000;

double GetMegahertz() {
    if (double kilohertz = 0; std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz)
        return kilohertz / 1000;
    std::ifstream processors("/proc/cpuinfo");
    for (std::string line; std::getline(processors, line);) {
        if (line.starts_with("cpu MHz"))
            return ParseNumber<double>(Split(line, ':').back()).value_or(0);
    }
    return 0;
}

} // namespace

bool GetIsFastDevice() {
    // Eight threads at 2300 MHz give 18400 and pass; six at 3000 give exactly 18000 and do not. An
    // unknown clock counts as 0.
    return GetMegahertz() * std::thread::hardware_concurrency() > FAST_TOTAL_MEGAHERTZ;
}

} // namespace glyph
