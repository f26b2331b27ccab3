/*
 * Lets the player step through the siege levels and enter the siege map. The chosen row index
 * lives in the player record, where GuildDungeon reads it when its map starts, so nothing is
 * handed over on entry. Both step buttons change that index and then redraw the labels, and a
 * guild refresh event redraws them too.
 */
#include "dungeons/GuildDungeonPanel.h"

#include "battle/MapController.h"
#include "community/GuildManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "dungeons/KeyDungeons.h"

#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

void GuildDungeonPanel::Start() { SetDungeonInfo(); }

void GuildDungeonPanel::OnEnable() {
    if (GuildManager* guild = GuildManager::Instance()) {
        // The next guild reply reloads the member rows, and with them the score rows.
        guild->isResetGuildMemberList = false;
        guild->CheckGuild();
    }
    EventManager::RefrestGuildInfoEvent.Add(this, &GuildDungeonPanel::SetDungeonInfo);
}

void GuildDungeonPanel::OnDisable() { EventManager::RefrestGuildInfoEvent.Remove(this, &GuildDungeonPanel::SetDungeonInfo); }

void GuildDungeonPanel::SetDungeonInfo() {
    const GuildDungeonInfoObj* row =
        KeyDungeons::RowOf(GameData::guildDungeonInfo(), DataController::playerData().guildDungeonIndex2);
    // An index without a sheet row shows a default-constructed row instead of keeping the previous
    // level's values.
    dungeonInfo = row ? *row : GuildDungeonInfoObj{};
    const std::string level = std::to_string(dungeonInfo.level);
    if (TitleLevelText) TitleLevelText->SetText("공성전 레벨 : " + level);
    if (MonsterStatInfoText) MonsterStatInfoText->SetText("권장 돌파 스테이지 : " + std::to_string(dungeonInfo.abilityIndex));
    if (SelectLevelText) SelectLevelText->SetText(level);
}

bool GuildDungeonPanel::PrevButton() {
    int& index = DataController::playerData().guildDungeonIndex2;
    if (index <= 0) return false;
    --index;
    SetDungeonInfo();
    return true;
}

bool GuildDungeonPanel::NextButton() {
    int& index = DataController::playerData().guildDungeonIndex2;
    // With 5 rows the last step goes from 3 to 4. The cast to int comes before the subtraction, so
    // an empty sheet gives -1 and the step is refused instead of the unsigned size wrapping round.
    if (index >= static_cast<int>(GameData::guildDungeonInfo().size()) - 1) return false;
    ++index;
    SetDungeonInfo();
    return true;
}

void GuildDungeonPanel::EnterButton() {
    const GameController* game = GameController::Instance();
    // The menu lock is tested before the midnight window, so a locked menu shows its own message
    // at any hour.
    if (game && std::find(game->menuLock.begin(), game->menuLock.end(), "guild_dungeon") != game->menuLock.end()) {
        NotificationManager::Toast(game->lockMessages.empty() ? std::string() : game->lockMessages.front());
        return;
    }
    if (GuildManager::InMidnightWindow()) {
        NotificationManager::Toast(GuildManager::kMidnightText);
        return;
    }
    if (MapController* map = MapController::Instance()) map->MoveScene(EnumManager::Maps::GuildDungeon);
}
