#pragma once
// The guild siege lobby on the guild panel's siege tab: two step buttons that repeat while held
// choose the siege level among the sheet's rows, the labels show it with the recommended stage,
// and the enter button starts the siege outside the twenty minutes around the server's midnight.
// The chosen level is written into the player record; the next save carries it.

#include "core/sheets/DungeonSheets.h"

#include "engine/Component.h"

namespace engine {
class Text;
}

class GuildDungeonPanel : public engine::Component {
public:
    void SetDungeonInfo();
    void EnterButton();
    // One step down or up; false at either end (the repeat stops there).
    bool PrevButton();
    bool NextButton();

    GuildDungeonInfoObj dungeonInfo;
    engine::Text *TitleLevelText = nullptr, *SelectLevelText = nullptr, *MonsterStatInfoText = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
