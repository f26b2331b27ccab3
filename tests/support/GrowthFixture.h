#pragma once
// The battle interface (with its growth screen and power display) in a headless world on small
// stat sheets whose prices and values are easy to work out by hand:
//   gold stats: whole-number stats price(l) = 100 * l^2, value 10 + 4L (hp 100 + 40L), maxlv 20;
//   crit rates price(l) = 10 * l, value 0.125 L %, maxlv 100;
//   crit damages price(l) = 10 * l, value (2^L + 0.5 L - 1) * 100 %, maxlv 20;
//   advanced stats: multiplier 1.5 per level, tier k (1..8) Pk = 1000 * 10^(k-1), R1 = 2,
//   Rk = 1 + k / 10 (k = 2..20), fix 3, caps Ck = 20 k;
//   level stats: value 10 + L % (gold ratio 10 + 0.12 L %), price 1 (hp 2, gold ratio 3), maxlv 20.
// Every other sheet is the shipped one.
//
//   GrowthFixture f;   f.Gold(500);   f.Hold("AttackAbility");   f.w.Run(0.6);

#include "support/TestWorld.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Noti.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "growth/AdvAbility.h"
#include "growth/GoldAbility.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "server/Server.h"
#include "startup/BattleInterface.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

namespace GrowthSheets {

inline std::vector<StatInfoObj> Stats() {
    std::vector<StatInfoObj> rows;
    auto add = [&rows](const char* key, const char* name, int start, float growth, float growth2, int price, float rate,
                       int max) {
        StatInfoObj r;
        r.id = static_cast<int>(rows.size());
        r.statType = key;
        r.statName = name;
        r.startValue = start;
        r.growthValueRate = growth;
        r.growthValueRate2 = growth2;
        r.startPrice = price;
        r.growrhPriceRate = rate;
        r.maxlv = max;
        rows.push_back(r);
    };
    add("atk", "공격력", 10, 4, 0, 100, 2, 20);
    add("hp", "체력", 100, 40, 0, 100, 2, 20);
    add("hpRegen", "체력 회복", 10, 4, 0, 100, 2, 20);
    add("def", "방어력", 10, 4, 0, 100, 2, 20);
    add("penet", "관통력", 10, 4, 0, 100, 2, 20);
    add("atk_vol", "최소 데미지", 0, 0.001f, 0, 1000, 1.5f, 100);
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k);
        add(("criRate_" + n).c_str(), (n + "단 치명타 확률").c_str(), 0, 0.125f, 0, 10, 1, 100);
    }
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k);
        add(("criDmg_" + n).c_str(), (n + "단 치명타 피해").c_str(), 0, 0.5f, 2, 10, 1, 20);
    }
    return rows;
}

inline std::vector<AdvStatInfoObj> AdvStats() {
    std::vector<AdvStatInfoObj> rows;
    const char* keys[] = {"adv_atk", "adv_hp", "adv_def", "adv_penet", "adv_heal"};
    const char* names[] = {"고급 공격력", "고급 체력", "고급 방어력", "고급 관통력", "고급 체력 회복"};
    for (int s = 0; s < 5; ++s) {
        AdvStatInfoObj r;
        r.index = s;
        r.statType = keys[s];
        r.statName = names[s];
        r.growthValueRate = 1.5f;
        double* prices[] = {&r.startPrice,  &r.startPrice2, &r.startPrice3, &r.startPrice4,  &r.startPrice5,
                            &r.startPrice6, &r.startPrice7, &r.startPrice8, &r.startPrice9,  &r.startPrice10,
                            &r.startPrice11};
        float* rates[] = {&r.growthPriceRate,   &r.growthPriceRate2,  &r.growthPriceRate3,  &r.growthPriceRate4,
                          &r.growthPriceRate5,  &r.growthPriceRate6,  &r.growthPriceRate7,  &r.growthPriceRate8,
                          &r.growthPriceRate9,  &r.growthPriceRate10, &r.growthPriceRate11, &r.growthPriceRate12,
                          &r.growthPriceRate13, &r.growthPriceRate14, &r.growthPriceRate15, &r.growthPriceRate16,
                          &r.growthPriceRate17, &r.growthPriceRate18, &r.growthPriceRate19, &r.growthPriceRate20};
        int* caps[] = {&r.maxlv,   &r.maxlv2,  &r.maxlv3,  &r.maxlv4,  &r.maxlv5,  &r.maxlv6,  &r.maxlv7,  &r.maxlv8,
                       &r.maxlv9,  &r.maxlv10, &r.maxlv11, &r.maxlv12, &r.maxlv13, &r.maxlv14, &r.maxlv15, &r.maxlv16,
                       &r.maxlv17, &r.maxlv18, &r.maxlv19, &r.maxlv20, &r.maxlv21, &r.maxlv22, &r.maxlv23, &r.maxlv24,
                       &r.maxlv25, &r.maxlv26, &r.maxlv27, &r.maxlv28, &r.maxlv29, &r.maxlv30, &r.maxlv31, &r.maxlv32,
                       &r.maxlv33, &r.maxlv34, &r.maxlv35, &r.maxlv36, &r.maxlv37, &r.maxlv38, &r.maxlv39, &r.maxlv40};
        double p = 1000;
        for (double* price : prices) *price = p, p *= 10;   // tiers 9..11 of the sheet are ignored
        for (int k = 1; k <= 20; ++k) *rates[k - 1] = k == 1 ? 2.0f : 1.0f + static_cast<float>(k) / 10.0f;
        r.fixGrowthPriceRate = 3;
        for (int k = 1; k <= 40; ++k) *caps[k - 1] = 20 * k;
        rows.push_back(r);
    }
    return rows;
}

inline std::vector<LevelStatInfoObj> LevelStats() {
    std::vector<LevelStatInfoObj> rows;
    const char* keys[] = {"atk", "hp", "def", "penet", "hpRegen", "extraDmg", "bossDmg", "goldRatio"};
    const char* names[] = {"공격력", "체력", "방어력", "관통력", "체력 회복", "일반 피해", "보스 피해", "골드 획득량"};
    for (int s = 0; s < 8; ++s) {
        LevelStatInfoObj r;
        r.id = s;
        r.statType = keys[s];
        r.statName = names[s];
        r.startValue = 10;
        r.growthValue = s == 7 ? 0.0012f : 0.01f;
        r.price = s == 1 ? 2 : s == 7 ? 3 : 1;
        r.maxlv = 20;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace GrowthSheets

class GrowthFixture : public ::testing::Test {
protected:
    GrowthFixture() {
        w.Add<GameData>("GameData");
        sheets = GameData::tables();
        sheets.statInfo = GrowthSheets::Stats();
        sheets.advStatInfo = GrowthSheets::AdvStats();
        sheets.levelStatInfo = GrowthSheets::LevelStats();
        game = &w.Add<GameController>("GameController");
        dc = &w.Add<DataController>("DataController");
        if (auto failure = dc->BuildLookupTables(sheets)) ADD_FAILURE() << *failure;
        record().tutorialLevel = 1;   // the guide mission that counts attack purchases
    }

    // The loopback server with an account bound to this device, and the save clock that
    // uploads to it. Before Build.
    void Serve() {
        server.Start();
        server.SetTime("2026-12-21 10:00:00");
        server.PutAccount("tester01", "테스터", "device01");
        GameController::server_url = server.baseUrl();
        DataController::set_user_id("tester01");
        DataController::set_inside_id("device01");
        record().nickname = "테스터";
        record().lastYoil = 1;                       // past its first time check
        record().lastResetDate = "2026-12-21";
        w.Add<WebRequestManager>("WebRequestManager");
        clock = &w.Add<TimeManager>("TimeManager");
    }
    // Frames at real pace until `done`, so the server's answers come in.
    template <class Pred>
    bool RunUntil(Pred done, double realSeconds = 5) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < limit) {
            w.Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // How many uploads the server received with `tag`.
    std::size_t Uploads(const std::string& tag) {
        std::size_t n = 0;
        for (const std::string& t : server.UploadTags()) n += t == tag;
        return n;
    }

    // The interface, after anything a test adds first (the clock, a server).
    void Build() {
        BattleInterface::Build();
        w.Step();
    }

    PlayerData& record() { return DataController::playerData(); }
    void Gold(double amount) { record().gemData.gold = BigValue(amount); }
    double GoldLeft() { return record().gemData.gold.ToDouble(); }

    engine::GameObject& Get(const std::string& name) {
        engine::GameObject* o = Find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    engine::GameObject* Find(const std::string& name) {
        engine::GameObject* canvas = w.world().Find("BattleCanvas");
        return canvas ? Below(*canvas, name) : nullptr;
    }
    static engine::GameObject* Below(engine::GameObject& at, const std::string& name) {
        for (auto* child : at.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (auto* found = Below(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    std::string Text(const std::string& panel, const std::string& label) {
        engine::GameObject* o = Below(Get(panel), label);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    bool Shown(const std::string& name) { return Get(name).activeInHierarchy(); }
    engine::Button& BuyButton(const std::string& panel) {
        return *Below(Get(panel), "ReinforceButton")->GetComponent<engine::Button>();
    }
    std::string ButtonSprite(const std::string& panel) {
        return Below(Get(panel), "ReinforceButton")->GetComponent<engine::Image>()->sprite;
    }
    GoldAbility& GoldPanel(const std::string& panel) { return *Get(panel).GetComponent<GoldAbility>(); }
    AdvAbility& AdvPanel(const std::string& panel) { return *Get(panel).GetComponent<AdvAbility>(); }
    bool Press(const std::string& name) { return Get(name).GetComponent<engine::Button>()->Press(); }
    // The growth screen on the gold tab (or another).
    void OpenGrowth(int tab = 0) {
        ASSERT_TRUE(Press("Ability"));
        w.Step();
        ASSERT_TRUE(Press("AbilityTab" + std::to_string(tab)));
        w.Step();
    }
    void CloseGrowth() {
        ASSERT_TRUE(Below(Get("AbilityPanel"), "CloseButton")->GetComponent<engine::Button>()->Press());
        w.Step();
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        auto* toasts = NotificationManager::Instance();
        if (!toasts || !toasts->Content) return out;
        for (auto* child : toasts->Content->transform().children())
            if (child->gameObject().activeSelf()) out.push_back(child->gameObject().GetComponent<Noti>()->text->text);
        return out;
    }

    GameData::Tables sheets;   // before the world: the lookup tables read it to the end
    gameserver::Server server; // outlives the world and its requests; started by Serve()
    TestWorld w;
    TimeManager* clock = nullptr;
    GameController* game = nullptr;
    DataController* dc = nullptr;
};
