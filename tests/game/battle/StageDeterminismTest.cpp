/*
 * Plays the battle loop for thousands of frames from a seed and folds the end state into one
 * 64-bit number, so that two runs can be compared with a single equality. Play steps the world,
 * lands a hit at fixed frames and then feeds the record, the active monsters and one random draw
 * to Hash. The second test uses the same rhythm of hits to check that stages are cleared and
 * saved.
 */
#include "support/BattleWorldFixture.h"

#include "battle/CharacterControllData.h"

#include "engine/Random.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>
#include <cstring>

namespace {

// The result depends on the order of the values as well as on the values, so both runs must feed
// them in the same sequence.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;   // FNV-1a
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        // Unsigned multiplication wraps modulo 2^64, which the hash relies on.
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Int(long long v) { Bytes(&v, sizeof v); }
    // Rounds to thousandths before hashing: 1.2341 and 1.2344 both become 1234 and count as equal.
    void Real(double v) { Int(static_cast<long long>(std::llround(v * 1000))); }
};

// A scripted player: every half second the first living monster (the boss first) takes a basic
// hit; auto-boss is on, so the stage goes round its whole loop by itself.
std::uint64_t Play(std::uint64_t seed, int frames) {
    BattleWorldFixture f(seed);
    f.record().isAutoBoss = true;
    f.Enter();
    f.dc->atk = BigValue(900);
    f.dc->penetration = BigValue(40);
    f.dc->atk_vol = 0.7f;
    f.dc->criPer_1 = 25;
    f.dc->criDmg_1 = 2;
    Hash h;
    for (int i = 0; i < frames; ++i) {
        f.Step();
        if (i % 30 == 0) {
            std::vector<Monster*> targets = f.Living(true);
            if (targets.empty()) targets = f.Living();
            // The field can be empty, as on the first frames after Enter, and the hit is then left
            // out.
            if (!targets.empty())
                targets.front()->MonsterHit(1.2f, 3, 0.1f, true, 0, 0,
                                            CharacterControllData::Instance()->CharacterTransform->position().x);
        }
    }
    const PlayerData& pd = f.record();
    h.Int(pd.nomalStageIndex);
    h.Int(pd.maxStageIndex);
    h.Int(f.game->stageDieMonsterCount);
    h.Int(f.game->isBossMonsterSpawn);
    h.Int(pd.monsterCollections[0]);
    for (Monster* m : f.AllMonsters()) {
        // Inactive monsters are left out, so values they still hold do not affect the result.
        if (!m->gameObject().activeInHierarchy()) continue;
        h.Real(m->transform().position().x);
        h.Real(m->transform().position().y);
        h.Int(m->motion);
        h.Real(m->nowHp.ToDouble());
    }
    // The next draw reveals whether both runs used the generator equally, even when the visible
    // state agrees.
    h.Int(static_cast<long long>(engine::World::Current().Rng().Next()));
    return h.h;
}

}  // namespace

TEST(StageDeterminism, TheSameSeedAndHitsGiveTheSameStateAfterTenThousandFrames) {
    const std::uint64_t a = Play(42, 10000);
    const std::uint64_t b = Play(42, 10000);
    EXPECT_EQ(a, b);
    // Another seed has to change the result; otherwise the equality above would also pass for a
    // hash that ignores the battle.
    EXPECT_NE(a, Play(43, 10000));
}

TEST(StageDeterminism, TheScriptedPlayerClearsStagesOnItsOwn) {
    BattleWorldFixture f({.seed = 42, .server = true});
    f.record().isAutoBoss = true;
    f.Enter();
    f.dc->atk = BigValue(900);
    f.dc->penetration = BigValue(40);
    for (int i = 0; i < 10000; ++i) {
        f.Step();
        if (i % 30 == 0) {
            std::vector<Monster*> targets = f.Living(true);
            if (targets.empty()) targets = f.Living();
            if (!targets.empty()) targets.front()->MonsterHit(1.2f, 3, 0.1f, true, 0, 0, 0);
        }
    }
    // Each frontier clear advances one stage and saves once.
    EXPECT_GE(f.record().maxStageIndex, 5);
    // The two agree because each clear here moves the frontier by one; a clear with the x10 switch
    // would move it by ten for a single upload.
    EXPECT_EQ(f.Uploads("stage_clear"), f.record().maxStageIndex);
}
