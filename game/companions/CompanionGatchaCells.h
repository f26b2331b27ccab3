#pragma once
// The cells of the aura and pet summons: a reveal cell of the result window, the item-track
// cell (the next level reward's aura or pet, locked until the summon level reaches it) and the
// ticket-track cell. The aura and pet cells are twins that differ in pictures and stars.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct GatchaSpec;

class CompanionGatchaItem : public engine::Component {
public:
    explicit CompanionGatchaItem(const GatchaSpec& gatcha) : spec(gatcha) {}
    void SetItemInfo(const std::string& grade, int itemIndex, int itemCount);

    const GatchaSpec& spec;
    engine::Animator* Ani = nullptr;
    engine::Image* GradeImage = nullptr;
    engine::Image* GradeFrame = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* GradeText = nullptr;
    engine::Text* CountText = nullptr;
    std::vector<engine::GameObject*> Stars;   // pets only
};

class CompanionGatchaRewardItem : public engine::Component {
public:
    explicit CompanionGatchaRewardItem(const GatchaSpec& gatcha) : spec(gatcha) {}
    void SetItemInfo(int equipIndex, bool isLock);

    const GatchaSpec& spec;
    engine::Image* GradeImage = nullptr;
    engine::Image* GradeFrame = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* GradeText = nullptr;
    std::vector<engine::GameObject*> Stars;   // pets only
    engine::GameObject* LockPanel = nullptr;
    engine::GameObject* RedDot = nullptr;
    engine::GameObject* Finger = nullptr;
};

class CompanionGatchaRewardItem2 : public engine::Component {
public:
    explicit CompanionGatchaRewardItem2(const GatchaSpec& gatcha) : spec(gatcha) {}
    void SetItemInfo(int count, bool isLock);

    const GatchaSpec& spec;
    engine::Image* IconImage = nullptr;
    engine::Text* CountText = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::GameObject* RedDot = nullptr;
    engine::GameObject* Finger = nullptr;
};

class AuraGatchaItem : public CompanionGatchaItem {
public:
    AuraGatchaItem();
};
class PetGatchaItem : public CompanionGatchaItem {
public:
    PetGatchaItem();
};
class AuraGatchaRewardItem : public CompanionGatchaRewardItem {
public:
    AuraGatchaRewardItem();
};
class PetGatchaRewardItem : public CompanionGatchaRewardItem {
public:
    PetGatchaRewardItem();
};
class AuraGatchaRewardItem2 : public CompanionGatchaRewardItem2 {
public:
    AuraGatchaRewardItem2();
};
class PetGatchaRewardItem2 : public CompanionGatchaRewardItem2 {
public:
    PetGatchaRewardItem2();
};
