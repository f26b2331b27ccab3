#include "ScriptedPlayer.h"
// The scripted player's ranking visit: the stage board, pulled past its end once, the world-boss
// board, then for a guild member the guild board behind the guild panel's button.

#include "Widgets.h"

#include "community/GuildManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/ScrollRect.h"

namespace {
constexpr double kRankingEvery = 600;   // game seconds between two ranking visits
constexpr int kRankingTries = 300;      // frames a step may take (the boards wait on replies)
}  // namespace

// Pulls the open board's list past its end, as a drag beyond the last row does.
bool ScriptedPlayer::PullList(const char* boardName) {
    engine::GameObject* board = world_.Find(boardName);
    engine::GameObject* list = board ? app::FindUnder(board->transform(), "RankListScrollRect") : nullptr;
    auto* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
    if (!scroll) return false;
    scroll->SetVerticalNormalizedPosition(-0.05f);
    return true;
}

bool ScriptedPlayer::Ranking() {
    auto finish = [this] {
        ranking_ = RankingStep::Idle;
        nextRankingAt_ = world_.ClockState().time + kRankingEvery;
        return false;
    };
    auto next = [this](RankingStep step) {
        ranking_ = step;
        rankingTries_ = 0;
    };
    // A step that does not come about (a lock, a lost reply) gives the visit up; a guild step
    // given up does not lead back to the guild board.
    if (++rankingTries_ > kRankingTries) {
        if (ranking_ == RankingStep::Close || ranking_ == RankingStep::GuildClose) return finish();
        next(ranking_ >= RankingStep::Guild || Visible("GuildPanel") ? RankingStep::GuildClose : RankingStep::Close);
    }
    const bool loading = Visible("LoadingPanel");
    switch (ranking_) {
    case RankingStep::Idle: return false;
    case RankingStep::Open:
        if (OpenSideMenu("Ranking", "RankingPanel")) return true;
        next(RankingStep::Pull);
        return false;
    case RankingStep::Pull:
        if (loading || !Visible("StageRanking")) return false;
        next(Visible("WorldBossRankingButton") ? RankingStep::WorldBoss : RankingStep::Close);
        return PullList("StageRanking");
    case RankingStep::WorldBoss:
        if (Visible("WorldBossRankingPanel")) {
            next(RankingStep::WorldBossClose);
            return false;
        }
        return Tap("WorldBossRankingButton");
    case RankingStep::WorldBossClose:
        if (loading) return false;
        if (Visible("WorldBossRankingPanel")) return Close("WorldBossRankingPanel");
        next(RankingStep::Close);
        return false;
    case RankingStep::Close:
        if (Visible("RankingPanel")) return Close("RankingPanel");
        if (const GuildManager* guild = GuildManager::Instance(); guild && guild->isGuildMember) {
            next(RankingStep::Guild);
            return false;
        }
        return finish();
    case RankingStep::Guild:
        if (Visible("GuildRankingPanel")) {
            next(RankingStep::GuildClose);
            return false;
        }
        if (loading) return false;
        if (OpenSideMenu("Guild", "GuildPanel")) return true;
        return Tap("GuildRankingButton");
    case RankingStep::GuildClose:
        if (Visible("GuildRankingPanel")) return Close("GuildRankingPanel");
        if (Visible("GuildPanel")) return Close("GuildPanel");
        return finish();
    }
    return false;
}
