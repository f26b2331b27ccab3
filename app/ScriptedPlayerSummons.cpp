#include "ScriptedPlayer.h"
// The scripted player's aura and pet summons: on the shop's summon page, for the aura and then
// the pet, the ten-draw while a ticket (or the rubies) pays it, the end panel closed after each
// batch, then every unlocked reward cell claimed.

#include "Widgets.h"

#include "companions/AuraGatchaManager.h"
#include "companions/PetGatchaManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <string>

namespace {
constexpr double kSummonsEvery = 300;   // game seconds between two visits
constexpr int kBatchesPerKind = 6;      // so a rich account leaves rubies for the other rounds
}  // namespace

bool ScriptedPlayer::Summons() {
    const std::string kind = summonsKind_ == 0 ? "Aura" : "Pet";
    auto name = [&kind](const char* part) { return kind + part; };
    auto finish = [this] {
        summons_ = SummonsStep::Idle;
        nextSummonsAt_ = world_.ClockState().time + kSummonsEvery;
        return false;
    };
    auto nextKind = [this] {
        summonsBatches_ = 0;
        summonsTries_ = 0;
        summons_ = ++summonsKind_ > 1 ? SummonsStep::Close : SummonsStep::Kind;
        return false;
    };
    // The stage clear goes by itself; its panel would take the taps meant for the shop.
    if (Visible("StageClearPanel") || Visible("RewardPopup")) return false;
    if (++summonsTries_ > 600 && summons_ != SummonsStep::Close) {   // a step that never comes about
        summons_ = SummonsStep::Close;
        summonsTries_ = 0;
    }
    switch (summons_) {
    case SummonsStep::Idle: return false;
    case SummonsStep::Open:
        if (!Visible("ShopPanel")) return summonsTries_ > 8 ? finish() : Tap("Shop");
        if (!Visible("SummonTab0")) return Tap("ShopTab1");
        summons_ = SummonsStep::Kind;
        summonsTries_ = 0;
        return false;
    case SummonsStep::Kind:
        if (!Visible(name("GatchaPage").c_str())) return Tap(("SummonTab" + std::to_string(summonsKind_)).c_str());
        summons_ = SummonsStep::Draw;
        return false;
    case SummonsStep::Draw: {
        const GatchaSpec& spec = summonsKind_ == 0 ? AuraGatchaManager::kSpec : PetGatchaManager::kSpec;
        const GemData& gems = DataController::playerData().gemData;
        const bool pays = gems.*spec.tickets >= 1 || gems.ruby >= 10.0 * spec.rubiesPerDraw;
        if (!pays || summonsBatches_ >= kBatchesPerKind) {
            summons_ = SummonsStep::Claim;
            return false;
        }
        ++summonsBatches_;
        summons_ = SummonsStep::Reveal;
        summonsTries_ = 0;
        return Tap(name("Gatcha10Button").c_str());
    }
    case SummonsStep::Reveal:
        // The batch ends on its end panel; a refused press opens no window.
        if (Visible(name("GatchaEndPanel").c_str()) || (!Visible(name("GatchaPanel").c_str()) && summonsTries_ > 8)) {
            summons_ = SummonsStep::Draw;
            return Visible(name("GatchaPanel").c_str()) && Tap(name("GatchaCloseButton").c_str());
        }
        return false;
    case SummonsStep::Claim:
        // An unlocked cell shows no lock; a claim opens the reward popup, which the main loop confirms.
        for (const char* cell : {"GatchaRewardItem", "GatchaRewardItem2"})
            if (Visible(name(cell).c_str()) && !VisibleUnder(name(cell).c_str(), "LockPanel") && summonsTries_ < 60)
                return Tap(name(cell).c_str());
        return nextKind();
    case SummonsStep::Close:
        // A shop that does not close (its button covered) is left to the other rounds.
        if (!Visible("ShopPanel") || summonsTries_ > 60) return finish();
        return Close("ShopPanel");
    }
    return false;
}
