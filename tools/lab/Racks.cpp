// Times the word finder's walk over the racks on standard input.
#include "Command.h"
#include "core/Assets.h"
#include "rules/words/Rack.h"

#include <fmt/core.h>

#include <chrono>
#include <iostream>
#include <iterator>

namespace glyph {
namespace {

using Stopwatch = std::chrono::steady_clock;

double GetMicrosecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::micro>(Stopwatch::now() - start).count();
}

void TimeRacks(const Arguments& arguments) {
    const auto loadStart = Stopwatch::now();
    const WordTree tree(Assets::Read(std::filesystem::absolute(arguments.GetOperand(0))));
    // Taken before the racks are read, so the load time covers reading the list and building the
    // tree, but no waiting for input.
    const double loadTime = GetMicrosecondsSince(loadStart);

    // Racks are separated by any white space, and are all read before the second clock starts.
    const std::vector<std::string> racks(std::istream_iterator<std::string>(std::cin), {});
    int64_t words = 0;
    const auto walkStart = Stopwatch::now();
    for (const std::string& letters : racks) {
        // GO_ON for every word keeps the walk from stopping early, so the time is that of a full
        // search. The count runs over all racks together.
        Rack(letters).ForEachWord(tree, [&](std::string_view) {
            ++words;
            return RackStep::GO_ON;
        });
    }
    // With no racks the mean is given as 0 instead of dividing by zero. Both times are in
    // microseconds, so the load time is divided by 1000 for printing: 12500 becomes 12.5 ms.
    const double rackTime = racks.empty() ? 0 : GetMicrosecondsSince(walkStart) / static_cast<double>(racks.size());
    fmt::print("load_ms={:.1f} us_per_rack={:.2f} words={}\n", loadTime / 1000, rackTime, words);
}

const Command RACKS("racks", "WORD_LIST < RACKS", TimeRacks);

} // namespace
} // namespace glyph
