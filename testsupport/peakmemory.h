#pragma once
// The process's own memory as the kernel counts it (/proc/self): resident now and at its peak, for
// measuring what one piece of work takes at most. Header only.
#include <fstream>
#include <malloc.h>
#include <string>

namespace testsupport {

namespace peakdetail {
inline long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}
} // namespace peakdetail

// In KiB; -1 where the kernel does not tell.
inline long ResidentKb() {
    return peakdetail::StatusKb("VmRSS:");
}
inline long PeakResidentKb() {
    return peakdetail::StatusKb("VmHWM:");
}

// Gives memory freed before back to the system, so the work measured cannot reuse it unseen, and
// starts the peak again from what is resident now. False where the peak cannot be reset.
inline bool StartMeasuringPeak() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush()) && ResidentKb() >= 0;
}

// What the work left resident, once memory it freed has gone back to the system.
inline long HeldKb() {
    malloc_trim(0);
    return ResidentKb();
}

} // namespace testsupport
