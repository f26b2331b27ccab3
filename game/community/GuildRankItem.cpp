/*
 * Fills one row of the guild board and returns it to the object pool when it is no longer needed.
 * UpdateUI derives the level and badge from the guild's experience, and turns the rank text into a
 * reward band that selects the reward count from RankingManager. Clear blanks the same widgets.
 */
#include "community/GuildRankItem.h"

#include "community/GuildManager.h"
#include "community/RankingManager.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"
#include "startup/GemsViewer.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

void Set(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

// Ranks 1 to 3 have bands 0 to 2 of their own, and later ranks share one: 4 and 5 give 3, 12 gives
// 6, and anything past 50 gives 10. Zero or a negative rank falls into band 3.
int GuildRankItem::RewardBand(long long rank) {
    if (rank <= 0) return 3;
    if (rank <= 3) return static_cast<int>(rank - 1);
    if (rank <= 5) return 3;
    if (rank <= 7) return 4;
    if (rank <= 10) return 5;
    if (rank <= 15) return 6;
    if (rank <= 30) return 7;
    if (rank <= 40) return 8;
    if (rank <= 50) return 9;
    return 10;
}

void GuildRankItem::UpdateUI(const std::string& rank, const std::string& guildName, std::int64_t exp, double score,
                             int) {
    Set(RankText, engine::RichText::Escape(rank) + "위");
    const int level = GuildManager::GetGuildLevel(exp).level;
    if (SkinImage) {
        // Clear hides the badge, so a row filled again has to switch it back on.
        SkinImage->gameObject().SetActive(true);
        SkinImage->SetSprite(GuildManager::BadgePath(level, false));
    }
    Set(LevelText, "Lv." + std::to_string(level));
    Set(GuildName, engine::RichText::Escape(guildName));
    Set(TotalScoreText, DataController::FormatNumberTwo(score, true));
    std::optional<long long> place = RankingManager::ParseRank(rank);
    const RankingManager* ranking = RankingManager::Instance();
    // A rank that does not parse as a number has no band, so the reward shows "-".
    if (!place || !ranking) {
        Set(RewardCountText, "-");
        return;
    }
    Set(RewardCountText, "X  " + GemsViewer::FormatN0(ranking->GetGuildRankRewardCount(RewardBand(*place))));
}

void GuildRankItem::Clear() {
    for (engine::Text* label : {RankText, LevelText, GuildName, TotalScoreText, RewardCountText}) Set(label, "");
    if (SkinImage) SkinImage->gameObject().SetActive(false);
}

void GuildRankItem::PushItem() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}
