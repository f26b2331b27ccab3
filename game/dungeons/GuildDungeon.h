#pragma once
// The guild siege, on its map's root: a score race for the level's time limit. Waves of monsters
// and bosses come from the map's spawn points; each kill adds points that grow by half with every
// siege level, a wave ends with its 24th kill and the next comes 1 s later. At the end the score
// goes to the guild server, the end panel shows it with the server's answer and the game returns
// to the normal stage after 3 s. Nothing is won or spent; the siege counts toward guild mission 8.
//
// Sections: set-up · kills · clock and end · score upload · leaving

#include "core/Singleton.h"
#include "data/BigValue.h"

#include "engine/Routine.h"

#include <string>

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

class GuildDungeon : public Singleton<GuildDungeon> {
public:
    static constexpr int kWaveKills = 24;      // a boss counts one
    static constexpr int kMissionIndex = 8;    // the guild mission of siege runs
    static constexpr float kCountdown = 3;     // seconds on the end panel

    void SetDungeonInfo();
    void initMonster();
    void SetTime();
    void MonsterDie();
    void BossMonsterDie();
    void CharacterDie();
    void EndGame();
    void UpdateDungeonScore();
    void UpdateDungeonScoreCallback(const std::string& result);
    engine::Routine RewardPanelTime();
    void GoStageMap();
    void ExitButton();

    // 50 x 1.5^level: the points of one ordinary kill.
    static BigValue MonsterScore(int level);
    // The score as the guild server takes it: plain decimal digits, never an exponent.
    static std::string ScoreDigits(BigValue score);

    int dungeonInfo = 0;          // the sheet row played
    int limitTime = 0;            // seconds
    BigValue monsterScore, score;
    int dieMonsterCount = 0;      // kills of the current wave
    float time = 0;               // seconds left, single precision as the clock counts
    bool isEndGame = false;
    bool duaringMoveScene = false;

    engine::Text* ScoreText = nullptr;
    engine::Text* TimeText = nullptr;
    engine::Slider* TimeSlider = nullptr;
    engine::GameObject* EndPanel = nullptr;
    engine::Text* TotalScoreText = nullptr;
    engine::Text* TimeCountText = nullptr;

    // Sieges ended in this run, for the status line.
    static inline int ended = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Kill(BigValue points);
    void ShowScore();
    bool ended_ = false;          // EndGame has run
};
