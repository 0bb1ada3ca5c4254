/*
 * Joins the stages' data behind two lookups: a tool table is searched for by name on each call,
 * while the rules are copied once into a sorted list.
 */
#include "workshop/stages/Stages.hpp"

#include <algorithm>
#include <vector>

namespace {

constexpr std::span<const ToolTable> (*k_tools[])() = {preparationTools, cuttingTools, sewingTools, dressupTools};
constexpr std::span<const DropRule> (*k_rules[])() = {preparationRules, cuttingRules, sewingRules, dressupRules};

}  // namespace

const ToolTable* findToolTable(std::string_view name) {
    for (auto tools : k_tools)
        for (const ToolTable& t : tools())
            if (t.name == name) return &t;
    return nullptr;
}

std::span<const DropRule> dropRules() {
    // Joined once, on the first contact of the run.
    static const std::vector<DropRule> joined = [] {
        std::vector<DropRule> all;
        for (auto rules : k_rules) all.insert(all.end(), rules().begin(), rules().end());
        // The sort is stable, so rules with equal numbers keep the order of k_rules, then that of
        // their stage's list.
        std::stable_sort(all.begin(), all.end(),
                         [](const DropRule& a, const DropRule& b) { return a.number < b.number; });
        return all;
    }();
    return joined;
}
