#pragma once
// The ranked world boss's fight, on its map's root: 60 s of damage against a dragon that cannot
// die. Every 2 s the dragon breathes on the character and the fight moves two rows down
// worldBossInfo, so its defence and breath grow. The damage dealt is the score; one above the
// stored best becomes the best and goes to the ranking before the result opens.
//
// Sections: set-up · breath · clock and end · damage · the new best

#include "core/Singleton.h"
#include "dungeons/DragonFight.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
}

class WorldBossManager : public Singleton<WorldBossManager, DragonFight> {
public:
    static constexpr float kTimeLimit = 60;

    void SetWorlBossInfo();
    void SetTime();
    void StartAttack();
    void SetAttack();
    void Attack();
    void GetDamaged(BigValue damage, int damageCount);
    void CharacterDie();
    void ExitButton();
    void EndGame();
    void UpdateBossRank();
    void UpdateBossRankCallback(const std::string& result);

    // The worldBossInfo row of a fight level: the last row past the sheet's end, -1 for an empty
    // sheet.
    static int InfoRow(int level);
    // Posts the stored best to "dragon_rank_up.php": `sent` runs on success, `finished` whatever
    // the outcome, after it.
    static void PostBest(std::function<void()> sent, std::function<void()> finished);
    // A best the ranking has not received yet in this run; the lobby sends it again.
    static inline bool bestUnsent = false;

    int level = 0;                // the row of the dragon's defence and breath
    engine::Animator* MapAnimator = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateBossRankCor();
    void OpenResult();

    bool resultOpened_ = false;
};
