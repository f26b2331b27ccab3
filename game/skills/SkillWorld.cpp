// Sections: data reading · templates · the controller and its widgets

#include "skills/SkillWorld.h"

#include "battle/CharacterControllData.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "skills/RangeSkill.h"
#include "skills/SkillController.h"
#include "skills/TeleportCollider.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

using nlohmann::json;

namespace {

// ---- data reading -----------------------------------------------------------------------------

std::optional<json> ReadData() {
    std::optional<std::string> text = engine::World::Current().Assets().LoadText(SkillWorld::kData);
    if (!text) {
        engine::Debug::LogError(std::string("skill data missing: ") + SkillWorld::kData);
        return std::nullopt;
    }
    json data = json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Debug::LogError(std::string("skill data unreadable: ") + SkillWorld::kData);
        return std::nullopt;
    }
    return data;
}

engine::Vector2 Vec2(const json& j, engine::Vector2 fallback = {}) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

template <class T>
T Number(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}

// One clip with its events as a skeleton of its own; none (logged) when the clip does not read.
std::shared_ptr<const engine::SkeletonData> Clip(const std::string& owner, const std::string& clip, const json& spec) {
    json data = {{"animations", {{clip, spec}}}, {"skins", {{"default", json::object()}}}};
    std::string error;
    std::optional<engine::SkeletonData> skeleton = engine::SkeletonData::FromJson(data, &error);
    if (!skeleton) {
        engine::Debug::LogError("skill data: " + owner + ": " + error);
        return nullptr;
    }
    skeleton->name = owner;
    return std::make_shared<const engine::SkeletonData>(std::move(*skeleton));
}

// ---- templates --------------------------------------------------------------------------------

struct StrikeTemplate {
    int grade = 0;
    engine::Vector2 box{1, 1};
    float hitPositionY = 0;
    bool forward = true;
    int maxMonsters = 1;
    int maxHits = 1;
    float delayTextTime = 0.1f;
    bool isEffect = false;
    float lifeTime = 1;
    engine::Vector2 effectPosition;
    std::string clip;
    std::shared_ptr<const engine::SkeletonData> skeleton;
    bool animationShown = true;    // the higher grades show their animation only once they strike
};

engine::GameObject& BuildStrike(const StrikeTemplate& t, engine::GameObject* parent) {
    // Built inactive: the pool shows it, and the components wake with their fields in place.
    const std::string name = RangeSkill::TemplateName(t.grade);
    engine::GameObject& root = engine::GameObject::Create(name, parent, false);
    auto& timer = root.AddComponent<ObjectPoolTimer>();
    timer.lifeTime = t.lifeTime;
    timer.isSkill = true;   // a stop of the character takes back strikes still under way
    auto& strike = root.AddComponent<RangeSkill>();
    strike.Attack_X = t.box.x;
    strike.Attack_Y = t.box.y;
    strike.HitPosition_Y = t.hitPositionY;
    strike.IsForwardSkill = t.forward;
    strike.MaxMonsterCount = t.maxMonsters;
    strike.MaxHitCount = t.maxHits;
    strike.delayTextTime = t.delayTextTime;
    strike.isEffect = t.isEffect;
    strike.AttackPosition = &engine::GameObject::Create("AttackPosition", &root).transform();
    engine::GameObject& effect = engine::GameObject::Create("EffectTransform", &root);
    effect.transform().localPosition = {t.effectPosition.x, t.effectPosition.y, 0};
    strike.EffectTransform = &effect.transform();
    if (t.skeleton) {
        engine::GameObject& anim = engine::GameObject::Create("Animation", &root, t.animationShown);
        anim.AddComponent<engine::SpriteRenderer>().SetSprite("Effect/" + name);
        strike.animation = &anim.AddComponent<engine::SkeletonAnimation>(t.skeleton);
    }
    return root;
}

engine::GameObject& BuildEffect(const std::string& name, float lifeTime,
                                const std::shared_ptr<const engine::SkeletonData>& skeleton, engine::GameObject* parent) {
    engine::GameObject& o = engine::GameObject::Create(name, parent, false);
    o.AddComponent<engine::SpriteRenderer>().SetSprite("Effect/" + name);
    if (skeleton) o.AddComponent<engine::SkeletonAnimation>(skeleton);
    o.AddComponent<ObjectPoolTimer>().lifeTime = lifeTime;
    return o;
}

ObjectPoolManager& Pools() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) return *pools;
    return engine::GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
}

// ---- the controller and its widgets -----------------------------------------------------------

void BuildButtons(SkillController& skills, engine::GameObject& canvas) {
    engine::GameObject& panel = engine::UI::NewRect("SkillPanel", canvas, {180, -430}, {360, 200}).gameObject();
    for (int i = 0; i < SkillController::kButtons; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const engine::Vector2 at{-135.0f + 90.0f * static_cast<float>(i), -30};
        engine::GameObject& button =
            engine::UI::NewImage("SkillButton" + std::to_string(i), panel, at, {80, 80}, "UI/SkillFrame").gameObject();
        skills.SkillImages[slot] = &engine::UI::NewImage("SkillImage", button, {0, 0}, {70, 70});
        skills.SkillCooltimeImages[slot] =
            &engine::UI::NewImage("SkillCooltimeImage", button, {0, 0}, {70, 70}, {}, {0, 0, 0, 0.6f});
        skills.SkillCooltimeImages[slot]->SetFillAmount(0);
        skills.BetweenCooltimeImages[slot] =
            &engine::UI::NewImage("BetweenCooltimeImage", button, {0, 0}, {70, 70}, {}, {0, 0, 0, 0.3f});
        skills.BetweenCooltimeImages[slot]->SetFillAmount(0);
        skills.SkillCooltimeTexts[slot] = &engine::UI::NewText("SkillCooltimeText", button, {0, 0}, {70, 40}, "", 26);
    }
    for (int p = 0; p < 3; ++p) {
        engine::Button& preset = engine::UI::NewButton("SkillPresetButton" + std::to_string(p), panel,
                                                       {-100.0f + 100.0f * static_cast<float>(p), 55}, {90, 40},
                                                       std::to_string(p + 1), "UI/Preset/Normal");
        SkillController* owner = &skills;
        preset.onClick.AddListener([owner, p] { owner->SelectPreset(p); });
        engine::GameObject& highlight =
            engine::UI::NewImage("SelectPresetPanel", preset.gameObject(), {0, 0}, {90, 40}, "UI/Preset/Select")
                .gameObject();
        highlight.SetActive(false);
        skills.SelectPresetPanels.push_back(&highlight);
    }
}

// The character's own anchor of that name when it has one, else a new one.
engine::Transform& Anchor(const char* name, engine::GameObject& character, engine::Vector2 at) {
    engine::Transform* found = character.transform().Find(name);
    engine::GameObject& o = found ? found->gameObject() : engine::GameObject::Create(name, &character);
    if (!found) o.transform().localPosition = {at.x, at.y, 0};
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    body.gravityScale = 0;
    auto& sensor = o.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.5f, 0.5f});
    sensor.isTrigger = true;
    o.AddComponent<TeleportCollider>();
    return o.transform();
}

}  // namespace

bool SkillWorld::RegisterTemplates() {
    std::optional<json> data = ReadData();
    if (!data) return false;
    engine::World& world = engine::World::Current();
    ObjectPoolManager& pools = Pools();

    const json strikes = data->value("nomalSkills", json::array());
    for (const json& s : strikes) {
        if (!s.is_object()) continue;
        StrikeTemplate t;
        t.grade = Number(s, "grade", -1);
        if (t.grade < 0 || t.grade >= SkillController::kSkills) {
            engine::Debug::LogWarning("skill data: a basic attack of no grade skipped");
            continue;
        }
        t.box = Vec2(s.value("box", json()), {1, 1});
        t.hitPositionY = Number(s, "hitPositionY", 0.0f);
        t.forward = s.value("forward", true);
        t.maxMonsters = Number(s, "maxMonsters", 1);
        t.maxHits = Number(s, "maxHits", 1);
        t.delayTextTime = Number(s, "delayTextTime", 0.1f);
        t.isEffect = s.value("isEffect", false);
        t.lifeTime = Number(s, "lifeTime", 1.0f);
        t.effectPosition = Vec2(s.value("effectPosition", json()));
        t.animationShown = t.grade < 6;
        const std::string clip = s.value("clip", std::string());
        if (!clip.empty()) t.skeleton = Clip(RangeSkill::TemplateName(t.grade), clip, s.value("animation", json::object()));
        const std::string name = RangeSkill::TemplateName(t.grade);
        world.RegisterTemplate(name, [t](engine::GameObject* parent) -> engine::GameObject& {
            return BuildStrike(t, parent);
        });
        pools.AddPool({.name = name});   // made on first use: one grade strikes at a time
    }

    const json effects = data->value("hitEffects", json::object());
    for (auto& [name, spec] : effects.items()) {
        if (!spec.is_object()) continue;
        const float life = Number(spec, "lifeTime", 0.5f);
        auto skeleton = Clip(name, "animation", spec.value("animation", json{{"duration", life}}));
        const std::string key = name;
        world.RegisterTemplate(key, [key, life, skeleton](engine::GameObject* parent) -> engine::GameObject& {
            return BuildEffect(key, life, skeleton, parent);
        });
        pools.AddPool({.name = key});
    }

    return true;
}

SkillController& SkillWorld::Build(engine::GameObject* character, engine::GameObject* canvas) {
    RegisterTemplates();
    engine::GameObject& object = engine::GameObject::Create("SkillController", nullptr, false);
    auto& skills = object.AddComponent<SkillController>();

    engine::GameObject& thunder = engine::GameObject::Create("ThunderBall", &object);
    skills.ThunderBallAni = &thunder.AddComponent<engine::Animator>("animation/animators/thunder_ball");
    engine::GameObject& background = engine::GameObject::Create("SkillBackground");
    background.transform().localPosition = {0, 0, 5};
    auto& tint = background.AddComponent<engine::SpriteRenderer>();
    tint.size = {80, 40};
    tint.color = engine::Color::clear();
    skills.SkillBackground = &tint;

    if (character) {
        const CharacterControllData* controll = character->GetComponent<CharacterControllData>();
        skills.CharacterAnimationObject =
            controll && controll->CharacterAnimation ? &controll->CharacterAnimation->gameObject() : character;
        skills.LeftTeleportPosition = &Anchor("LeftTeleportPosition", *character, {-3, 1});
        skills.RightTeleportPosition = &Anchor("RightTeleportPosition", *character, {3, 1});
        skills.LeftBlackholeTransform = &engine::GameObject::Create("LeftBlackholeTransform", character).transform();
        skills.RightBlackholeTransform = &engine::GameObject::Create("RightBlackholeTransform", character).transform();
        skills.LeftBlackholeTransform->localPosition = {-4, 2, 0};
        skills.RightBlackholeTransform->localPosition = {4, 2, 0};
    }
    engine::GameObject* parent = canvas;
    if (!parent) parent = &engine::UI::NewCanvas("SkillCanvas", 2).gameObject();
    BuildButtons(skills, *parent);
    object.SetActive(true);
    return skills;
}
