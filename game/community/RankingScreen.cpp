// Sections: helpers | row templates | the ranking panel
#include "community/RankingScreen.h"

#include "community/GuildManager.h"
#include "community/GuildRankItem.h"
#include "community/GuildRanking.h"
#include "community/RankingManager.h"
#include "community/StageRankItem.h"
#include "community/StageRanking.h"
#include "community/WorldBossRankItem.h"
#include "community/WorldBossRanking.h"
#include "core/ObjectPoolManager.h"
#include "core/UiKit.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;

// --- Helpers ----------------------------------------------------------------------------------

namespace {

using uikit::Btn;
using uikit::Label;

// Indexed by the number that ends a template name. StageRanking::AddRow asks for the template of
// index % 2, so neighbouring rows alternate between these two shades.
const Color kRowColors[2] = {uikit::kCell, Color{0.2f, 0.21f, 0.3f, 0.95f}};
// Background of the player's own row above a list, set apart from both list shades.
const Color kOwnRow{0.32f, 0.26f, 0.12f, 0.95f};
const Color kGold{1.0f, 0.85f, 0.3f, 1};
constexpr Vector2 kRowSize{680, 130};

// The position in the list is the tier, so StageRankItem::UpdateUI can index it directly with the
// result of GetRankTier: entry 0 is tier_0 and entry 14 is tier_14.
std::vector<std::string> TierSprites() {
    std::vector<std::string> out;
    for (int tier = 0; tier < RankingManager::kTierCount; ++tier) out.push_back("UI/Ranking/tier_" + std::to_string(tier));
    return out;
}

// A row with a player's rank, portrait, nickname and level on its left.
template <class Row>
Row& PlayerRow(const std::string& name, GameObject& parent, Color color, Vector2 pos, Vector2 size) {
    auto& root = UI::NewImage(name, parent, pos, size, {}, color);
    GameObject& o = root.gameObject();
    // Row must have RankText, SkinImage, NicknameText and LevelText. The labels start empty, since
    // the row's UpdateUI fills them. The offsets count from the row's centre, so the caller places
    // its own columns to the right of these.
    auto& row = o.AddComponent<Row>();
    row.RankText = &Label("RankText", o, {-295, 0}, {90, 50}, "", 26, kGold);
    row.SkinImage = &UI::NewImage("SkinImage", o, {-205, 0}, {90, 90});
    row.NicknameText = &Label("NicknameText", o, {-50, 32}, {200, 40}, "", 24);
    row.LevelText = &Label("LevelText", o, {-50, -4}, {200, 34}, "", 20);
    return row;
}

// Builds the pooled list rows and also the own row above the list, so a change of layout here
// reaches both. The pool templates leave `pos` at its default, and Build passes a position for the
// own row.
StageRankItem& StageRow(const std::string& name, GameObject& parent, Color color, Vector2 pos = {}) {
    auto& row = PlayerRow<StageRankItem>(name, parent, color, pos, kRowSize);
    GameObject& o = row.gameObject();
    row.StageInfoText = &Label("StageInfoText", o, {150, 32}, {200, 36}, "", 20);
    row.StageText = &Label("StageText", o, {150, -4}, {200, 34}, "", 20);
    row.TierImage = &UI::NewImage("TierImage", o, {290, 10}, {64, 64});
    row.TierRewardText = &Label("TierRewardText", o, {60, -42}, {420, 30}, "", 19, kGold);
    // Each row carries its own copy of the sprite names. Without it UpdateUI would still show the
    // tier picture's object but would have no sprite to put in it.
    row.RankImages = TierSprites();
    return row;
}

// Shares the player columns with the stage row but is 110 high instead of 130, as it has no bonus
// line at the bottom.
WorldBossRankItem& WorldBossRow(const std::string& name, GameObject& parent, Color color, Vector2 pos = {}) {
    auto& row = PlayerRow<WorldBossRankItem>(name, parent, color, pos, {680, 110});
    GameObject& o = row.gameObject();
    row.TotalScoreText = &Label("TotalScoreText", o, {135, 0}, {170, 40}, "", 22);
    row.RewardCountText = &Label("RewardCountText", o, {275, 0}, {130, 40}, "", 20, kGold);
    return row;
}

// Does not go through PlayerRow, because a guild row has no nickname: the guild's name takes that
// place and the level moves below the picture, which is smaller and raised by 8 to make room.
GuildRankItem& GuildRow(const std::string& name, GameObject& parent, Color color, Vector2 pos = {}) {
    auto& root = UI::NewImage(name, parent, pos, {680, 110}, {}, color);
    GameObject& o = root.gameObject();
    auto& row = o.AddComponent<GuildRankItem>();
    row.RankText = &Label("RankText", o, {-295, 0}, {90, 50}, "", 26, kGold);
    row.SkinImage = &UI::NewImage("SkinImage", o, {-205, 8}, {76, 76});
    row.LevelText = &Label("LevelText", o, {-205, -42}, {100, 26}, "", 18);
    row.GuildName = &Label("GuildName", o, {-40, 0}, {200, 44}, "", 26);
    row.TotalScoreText = &Label("TotalScoreText", o, {130, 0}, {150, 40}, "", 22);
    row.RewardCountText = &Label("RewardCountText", o, {270, 0}, {140, 40}, "", 20, kGold);
    return row;
}

// A vertical list in a scroll view under `parent`, its rows under the board's `Contents`; a
// pull past its end asks the board for more.
void AddList(RankingBoard& board, GameObject& parent, Vector2 pos, Vector2 size) {
    auto& view = UI::NewScrollView("RankListScrollRect", parent, pos, size);
    GameObject& content = view.content->gameObject();
    auto& layout = content.AddComponent<engine::LayoutGroup>();
    layout.spacing = 6;
    layout.fitContent = true;   // the list's end is where the last row ends
    // The board gets both pointers here: the view to scroll, and the object its list rows go
    // under. The own row is not under `Contents`, so it stays in place while the list scrolls.
    board.RankListScrollRect = &view;
    board.Contents = &content;
    // The listener keeps a reference to the board, so the board has to live as long as the view.
    // Both callers pass the board's own object as `parent`, which keeps the two in one hierarchy.
    view.onValueChanged.AddListener([&board](Vector2 p) { board.OnScrollValueChanged(p); });
}

// A board window over its whole parent, hidden: title, closer, the own row on top, the list.
template <class Board, class Row>
Board& BoardWindow(const std::string& name, GameObject& parent, const std::string& title,
                   Row& (*makeRow)(const std::string&, GameObject&, Color, Vector2)) {
    auto& back = UI::NewImage(name, parent, {}, {}, "UI/Panel/full", Color{0.09f, 0.10f, 0.14f, 1});
    // Stretched over the parent, so the fixed positions below count from the parent's centre.
    back.rectTransform().Stretch();
    GameObject& window = back.gameObject();
    Label("Title", window, {0, 560}, {600, 70}, title, 44).bold = true;
    auto& board = window.AddComponent<Board>();
    Btn("CloseButton", window, {310, 570}, {64, 64}, "X", [&board] { board.CloseButton(); });
    // Default arguments do not carry over to a call through a function pointer, so the position
    // must be given even though the row functions have a default for it. Row itself is deduced
    // from the function passed in, and only Board is named by the caller.
    board.myRankItem = &makeRow("MyRankItem", window, kOwnRow, {0, 430});
    AddList(board, window, {0, -110}, {700, 920});
    window.SetActive(false);
    return board;
}

}  // namespace

// --- Row templates ----------------------------------------------------------------------------

void RankingScreen::RegisterTemplates(engine::World& world) {
    // The names made here must match the pool list in AddPools and the name StageRanking::AddRow
    // puts together. Renaming a template in one place only would leave its rows without a source.
    for (int i = 0; i < 2; ++i) {
        const std::string stage = "RankingItem_" + std::to_string(i);
        // Name and number are captured by value because the function is kept by the world and runs
        // after this loop has ended. References to the loop's locals would dangle by then.
        world.RegisterTemplate(stage, [stage, i](GameObject* parent) -> GameObject& {
            return StageRow(stage, *parent, kRowColors[i]).gameObject();
        });
        const std::string boss = "WorldBossRankItem_" + std::to_string(i);
        world.RegisterTemplate(boss, [boss, i](GameObject* parent) -> GameObject& {
            return WorldBossRow(boss, *parent, kRowColors[i]).gameObject();
        });
        const std::string guild = "GuildRankItem_" + std::to_string(i);
        world.RegisterTemplate(guild, [guild, i](GameObject* parent) -> GameObject& {
            return GuildRow(guild, *parent, kRowColors[i]).gameObject();
        });
    }
}

// Both Build and BuildGuildBoard call this, so either can come first. All six templates are
// registered together, which is why finding RankingItem_0 is enough to skip the registration.
// Templates come before the pools that name them.
void RankingScreen::AddPools() {
    if (engine::World& world = engine::World::Current(); !world.HasTemplate("RankingItem_0")) RegisterTemplates(world);
    // Without a pool manager the boards are still built, but no pools are added for their rows. A
    // start size of 0 makes no rows until a board asks for them.
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        for (const char* name : {"RankingItem_0", "RankingItem_1", "WorldBossRankItem_0", "WorldBossRankItem_1",
                                 "GuildRankItem_0", "GuildRankItem_1"})
            pools->AddPool({.name = name, .startSize = 0, .isUI = true});
}

// --- The ranking panel --------------------------------------------------------------------------

GameObject& RankingScreen::Build(GameObject& panel, GameObject& main, GameObject& statPanel) {
    panel.SetActive(false);   // built hidden: an activation is what fetches
    AddPools();

    // Lives on an object of its own instead of the panel, so hiding the panel does not disable it.
    // The rows reach it through RankingManager::Instance() for their bonus and reward figures.
    auto& ranking = GameObject::Create("RankingManager").AddComponent<RankingManager>();
    auto& mine = Label("MyRankingText", main, {-40, 470}, {220, 36}, "", 24, kGold);
    // The label lies over the main screen and must not catch taps meant for what is under it.
    mine.raycastTarget = false;
    ranking.MyRankingText = &mine;
    ranking.StatRankingText = &Label("StatRankingText", statPanel, {0, 490}, {400, 36}, "", 24, kGold);

    // This object stays active itself. Only the panel above it is hidden, so opening the panel
    // enables the board and runs its OnEnable.
    GameObject& stage = UI::NewRect("StageRanking", panel, {}, {720, 1280}).gameObject();
    auto& board = stage.AddComponent<StageRanking>();
    board.myRankItem = &StageRow("MyRankItem", stage, kOwnRow, {0, 400});
    AddList(board, stage, {0, -150}, {700, 880});

    // A child of the panel, not of the stage board, so it can cover that board completely.
    // BoardWindow leaves it hidden, and the caller gets it back to close it separately.
    GameObject& window = BoardWindow<WorldBossRanking>("WorldBossRankingPanel", panel, "월드보스 랭킹", &WorldBossRow)
                             .gameObject();
    Btn("WorldBossRankingButton", stage, {-230, 505}, {220, 56}, "월드보스 랭킹", [&window] { window.SetActive(true); });
    return window;
}

// --- The guild board --------------------------------------------------------------------------

void RankingScreen::BuildGuildBoard(GameObject& guildPanel) {
    AddPools();
    // The guild manager must exist before this call. Without one neither the window nor its button
    // is made.
    GuildManager* guild = GuildManager::Instance();
    if (!guild) return;
    GameObject& window = BoardWindow<GuildRanking>("GuildRankingPanel", guildPanel, "길드 랭킹", &GuildRow).gameObject();
    guild->GuildRankingPanel = &window;
    // Opening goes through the manager, unlike the world-boss button, which activates its window
    // directly. The manager therefore needs GuildRankingPanel set before a press can come.
    Btn("GuildRankingButton", guildPanel, {-250, 560}, {180, 60}, "길드 랭킹", [guild] { guild->OpenGuildRanking(); });
}
