// The widget tree's costs: drawing one frame of a 200-widget panel offscreen, and building and
// laying out a 200-row recycling list.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecycledRow.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace engine;

namespace {

WorldConfig Config() {
    WorldConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "uibench";
    return c;
}

// 100 images and 100 Korean labels on one panel.
void BuildPanel() {
    auto& canvas = UI::NewCanvas("Canvas");
    auto& panel = UI::NewImage("Panel", canvas.gameObject(), {}, {700, 1260}, "UI/Panel", {0.2f, 0.25f, 0.4f, 1});
    for (int i = 0; i < 100; ++i) {
        float x = static_cast<float>(i % 5) * 130 - 260, y = 580 - static_cast<float>(i / 5) * 60;
        UI::NewImage("Icon", panel.gameObject(), {x - 40, y}, {40, 40}, "UI/SkillIcon/" + std::to_string(i % 12));
        UI::NewText("Label", panel.gameObject(), {x + 20, y}, {80, 40}, "<color=#FFBD49>레벨</color> " + std::to_string(i), 20);
    }
}

void BM_RenderFrameOf200WidgetsOffscreen(benchmark::State& state) {
    World world(Config());
    Renderer& screen = Renderer::Attach(world, {RenderOptions::Mode::Offscreen});
    BuildPanel();
    world.Frame();
    for (auto _ : state) screen.RenderFrame(world);
    state.SetLabel(screen.mode() == RenderOptions::Mode::Offscreen ? "offscreen" : "no renderer");
}
BENCHMARK(BM_RenderFrameOf200WidgetsOffscreen)->Unit(benchmark::kMillisecond);

void BM_BuildAndLayOutA200RowRecyclingList(benchmark::State& state) {
    World world(Config());
    world.RegisterTemplate("Row", [](GameObject* parent) -> GameObject& {
        auto& r = UI::NewRect("Row", *parent, {}, {600, 90});
        r.gameObject().AddComponent<Image>();
        UI::NewText("Label", r.gameObject(), {}, {560, 80}, {});
        return r.gameObject();
    });
    auto& canvas = UI::NewCanvas("Canvas");
    for (auto _ : state) {
        RecyclingList& list = UI::NewListView("List", canvas.gameObject(), {}, {600, 1000});
        list.Init(200, [](RecyclingList& l, int i) {
            GameObject* row = l.NewRow("Row");
            row->transform().Find("Label")->gameObject().GetComponent<Text>()->text = std::to_string(i);
            return row;
        });
        auto* scroll = list.gameObject().GetComponent<ScrollRect>();
        for (int step = 0; step <= 10; ++step) {
            scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(step) / 10);
            list.Layout();
        }
        benchmark::DoNotOptimize(list.rowObjectCount());
        GameObject::Destroy(&list.gameObject());
        world.Frame();
    }
}
BENCHMARK(BM_BuildAndLayOutA200RowRecyclingList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
