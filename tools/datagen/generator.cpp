/*
 * Checks the requested names, starts the chosen generators side by side on one shared COutput,
 * then waits for them and gathers their errors in the order of the generators.
 */
#include "tools/datagen/generator.h"

#include <algorithm>
#include <future>

namespace datagen {

std::vector<std::string> RunGenerators(std::span<const Generator> generators, std::span<const std::string_view> names,
                                       COutput& output) {
    std::vector<std::string> failures;
    for (const std::string_view name : names) {
        // The loop goes on after an unknown name, so one run reports them all.
        if (std::ranges::find(generators, name, &Generator::name) == generators.end()) {
            failures.push_back(std::string(name) + ": there is no such generator");
        }
    }
    if (!failures.empty()) return failures;

    std::vector<std::pair<std::string_view, std::future<void>>> jobs;
    // Going through the generators and not the names runs a generator once even if its name is
    // given twice.
    for (const Generator& generator : generators) {
        if (!names.empty() && std::ranges::find(names, generator.name) == names.end()) continue;
        jobs.emplace_back(generator.name, std::async(std::launch::async, generator.run, std::ref(output)));
    }
    for (auto& [name, job] : jobs) {
        try {
            // get() waits and rethrows what the job threw. Catching it here lets the loop go on to
            // the other jobs.
            job.get();
        } catch (const std::exception& error) {
            failures.push_back(std::string(name) + ": " + error.what());
        }
    }
    return failures;
}

}  // namespace datagen
