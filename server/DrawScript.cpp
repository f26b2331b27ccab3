/*
 * Draw checks the two query strings, asks the DrawTable for weights at the level of the experience
 * sent, and draws that many item indexes into a JSON reply. The table is not changed after
 * construction, so the mutex guards only the random generator, which Reseed also touches.
 * Equipment and Fixed build the two kinds of table.
 */
#include "server/DrawScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace gameserver {

namespace {

// Ten digits at most, so the sum cannot overflow; signs and blanks are refused, leading zeros
// pass.
std::optional<long long> Decimal(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

const std::vector<int>& DrawScript::LevelExps() {
    static const std::vector<int> table = [] {
        std::vector<int> t{30, 200, 500, 1000, 2000, 2500, 5000, 8000, 10000, 15000, 20000};
        t.insert(t.end(), 6, 25000);
        t.insert(t.end(), 8, 50000);
        t.insert(t.end(), 5, 50000);
        t.insert(t.end(), 10, 120000);
        t.insert(t.end(), 10, 240000);
        return t;
    }();
    return table;
}

// Walks the running total of the steps: 29 is level 0, 30 is level 1 and 230 (30 + 200) is level
// 2. Past the last step the level is the table's size.
int DrawScript::LevelOf(const std::vector<int>& table, long long exp) {
    long long sum = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        sum += table[i];
        if (exp < sum) return static_cast<int>(i);
    }
    return static_cast<int>(table.size());
}

DrawTable DrawTable::Equipment() {
    return {DrawScript::LevelExps(), [](int level) {
                const double r = 0.75 + 0.2 * std::min(level, 50) / 50.0;
                std::vector<double> weights(DrawScript::kItems);
                for (int i = 0; i < DrawScript::kItems; ++i) weights[static_cast<std::size_t>(i)] = std::pow(r, i);
                return weights;
            }};
}

DrawTable DrawTable::Fixed(std::vector<int> levelExps, std::vector<double> weights) {
    return {std::move(levelExps), [weights = std::move(weights)](int) { return weights; }};
}

void DrawScript::Reseed(std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    rng_.seed(seed);
}

std::string DrawScript::Draw(const std::optional<std::string>& drawText, const std::optional<std::string>& countText) {
    if (!drawText || !countText) return {};
    const auto exp = Decimal(*drawText);
    const auto count = Decimal(*countText);
    static constexpr std::array<long long, 5> kCounts{10, 30, 300, 3000, 30000};
    if (!exp || !count || std::find(kCounts.begin(), kCounts.end(), *count) == kCounts.end()) return {};
    if (*exp + *count > std::numeric_limits<int>::max()) return {};

    // The odds use the level before the draw, the reply the level after: 25 with 10 draws uses
    // level 0 and reports 35 and level 1.
    const std::vector<double> weights = table_.weights(Level(*exp));
    std::discrete_distribution<int> pick(weights.begin(), weights.end());

    std::vector<int> draws(static_cast<std::size_t>(*count));
    {
        std::lock_guard lock(mutex_);
        for (int& d : draws) d = pick(rng_);
    }
    nlohmann::json reply{{"draw", draws}, {"draw_exp", *exp + *count}, {"level", Level(*exp + *count)}};
    return reply.dump();
}

}  // namespace gameserver
