// What one mailbox refresh costs the game: a list reply of 1,000 mails parsed, then the rebuild
// (30 cells from the pool, the claim-all totals over all 1,000, AllButtonCode). The request itself
// is not timed.

#include "core/ObjectPoolManager.h"
#include "shop/PostManager.h"
#include "shop/PostScreen.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

std::string Reply(int mails) {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < mails; ++i)
        data.push_back({{"title", "보상 우편<br/>" + std::to_string(i)},
                        {"item", std::to_string(i % 32)},
                        {"item_count", std::to_string(100 + i)},
                        {"idx", std::to_string(1000 + i)},
                        {"remaining_time", "29일 23시간"}});
    return nlohmann::json{{"status", "SUCCESS"}, {"msg", ""}, {"data", data}}.dump();
}

void BM_PostListOf1000ParsedAndRebuilt(benchmark::State& state) {
    engine::WorldConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "post-list-bench";
    engine::World world(config);
    engine::GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    auto& canvas = engine::UI::NewCanvas("Canvas");
    // The panel stays closed, so the mailbox sends nothing of its own.
    auto& panel = engine::UI::NewRect("PostPanel", canvas.gameObject()).gameObject();
    panel.SetActive(false);
    PostScreen::Build(panel, panel);
    auto* mailbox = panel.GetComponent<PostManager>();
    const std::string text = Reply(1000);
    for (auto _ : state) {
        auto list = PostManager::ParseList(text);
        PostManager::post_list = std::move(*list);
        mailbox->Refresh();
        if (mailbox->PostItems.size() != 30 || mailbox->list_count != 1000) state.SkipWithError("wrong rebuild");
        benchmark::DoNotOptimize(mailbox->AllButtonCode.data());
    }
    state.counters["cells"] = static_cast<double>(mailbox->PostItems.size());
}
BENCHMARK(BM_PostListOf1000ParsedAndRebuilt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
