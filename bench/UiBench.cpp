// The widget tree's costs: drawing one frame of a 200-widget panel offscreen, building and
// laying out a 200-row recycling list, and finding what a tap lands on.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecycledRow.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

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

// A screen shaped like the game's: eight canvases, each with a few open panels of rows
// (image, label, button) and closed panels with their own rows; the objects of all canvases
// made in turn, so neighbours in a tree lie apart in memory as they do after a session of play.
// Between two taps the caches are flushed, as a frame's other work does between a player's taps.
void BM_HitTestAfterOtherWork(benchmark::State& state) {
    World world(Config());
    std::vector<GameObject*> panels;
    for (int c = 0; c < 8; ++c) panels.push_back(&UI::NewCanvas("Canvas" + std::to_string(c), c).gameObject());
    for (int p = 0; p < 6; ++p)
        for (int c = 0; c < 8; ++c) {
            const bool open = p < 2;
            auto& panel = UI::NewImage("Panel", *panels[static_cast<std::size_t>(c)], {0, 400.f - 160 * p}, {600, 150});
            for (int row = 0; row < 4; ++row) {
                float x = -220 + 140.f * row;
                UI::NewImage("Icon", panel.gameObject(), {x, 30}, {50, 50});
                UI::NewLabel("Label", panel.gameObject(), {x, -30}, {120, 40}, "레벨", 20, Color::white());
                UI::NewButton("Button", panel.gameObject(), {x + 60, 0}, {40, 40}, "+");
            }
            panel.gameObject().SetActive(open);
        }
    world.Frame();
    std::vector<unsigned char> other(8u << 20);   // past the core's own caches
    const Vector2 taps[] = {{140, 1070}, {360, 880}, {700, 100}, {200, 1040}};   // an icon, a panel, nothing, a button
    std::size_t at = 0, hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<unsigned char>(other[i] + 1);
        state.ResumeTiming();
        hits += Canvas::HitAt(world, taps[at++ % 4]) != nullptr;
    }
    benchmark::DoNotOptimize(other.data());
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTestAfterOtherWork)->Unit(benchmark::kMicrosecond)->Iterations(2000);   // the flushes take most of the time

}  // namespace

BENCHMARK_MAIN();
