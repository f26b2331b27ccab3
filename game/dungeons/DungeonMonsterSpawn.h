#pragma once
// A spawn point of the dungeons, the towers and the guild siege (AuraMonsterSpawn ...
// GuildMonsterSpawn: one design, the member row says the template and the event): on its event
// it takes one monster of its template from the pool, puts it on its own place when there is
// ground below and prepares it for the current map. It listens only while it is active.

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Monster;

class DungeonMonsterSpawn : public engine::Component {
public:
    enum class Template { Fixed, Tower, Summon, Guild };
    struct Member {
        const char* spawn;        // the class name, also the point's object name
        const char* name;         // the template (Fixed; the prefix otherwise)
        Template kind;
        bool bossEvent;           // waits for InitDungeonBossMonster instead of InitDungeonMonster
    };
    static const std::vector<Member>& Members();
    static const Member* Named(const std::string& spawn);

    explicit DungeonMonsterSpawn(const Member& m) : member(m) {}

    void SetMonster();
    std::string TemplateName() const;

    const Member& member;
    bool isBoss = false;          // guild siege boss points
    engine::GameObject* MonsterObject = nullptr;
    Monster* monster = nullptr;
    engine::Vector3 SpawnPosition{};

    void OnEnable() override;
    void OnDisable() override;
};
