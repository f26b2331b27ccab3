// Sections: data reading · templates · skill effects and summons · the controller and its widgets
#include "engine/physics/Collider2D.h"

#include "skills/SkillWorld.h"

#include "battle/CharacterControllData.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "battle/TransformBasedMovementFix.h"
#include "skills/BallExplosion.h"
#include "skills/BallShooter.h"
#include "skills/Blackhole.h"
#include "skills/CurveProjectle.h"
#include "skills/DevilTonado.h"
#include "skills/DimensionShooter.h"
#include "skills/DragonBeam.h"
#include "skills/DragonBlast.h"
#include "skills/DragonRoar.h"
#include "skills/LightningSkill.h"
#include "skills/MateorGround.h"
#include "skills/MateorObject.h"
#include "skills/MissileProjectle.h"
#include "skills/RangeSkill.h"
#include "skills/RangeSkill2.h"
#include "skills/RangeSkill3.h"
#include "skills/ScrollLaser.h"
#include "skills/ShadowAssault.h"
#include "skills/SkillController.h"
#include "skills/SummonController.h"
#include "skills/SummonSkill.h"
#include "skills/TeleportCollider.h"
#include "skills/ThunderBall.h"
#include "skills/WolfClaw.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/path/PathAgent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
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
    // RegisterTemplates and Build each call this, so the file is loaded and parsed once for each
    // of them and a missing file is logged both times.
    std::optional<std::string> text = engine::World::Current().Assets().LoadText(SkillWorld::kData);
    if (!text) {
        engine::Debug::LogError(std::string("skill data missing: ") + SkillWorld::kData);
        return std::nullopt;
    }
    // The third argument turns parse exceptions off, so broken text comes back as a discarded
    // value that the next line tests. Requiring an object here is what lets the callers use
    // value() on the result, since that call throws on any other kind of JSON.
    json data = json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Debug::LogError(std::string("skill data unreadable: ") + SkillWorld::kData);
        return std::nullopt;
    }
    return data;
}

// Takes the first two numbers of an array and ignores further ones. A missing key reaches this as
// a null JSON value, which is no array, so the caller's fallback applies as a whole; one bad
// element never mixes with a good one.
engine::Vector2 Vec2(const json& j, engine::Vector2 fallback = {}) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

// The type of the fallback decides the type read: Number(s, "maxHits", 1) reads an int, so 2.7 in
// the data becomes 2, while 1.0f reads a float. A value of the wrong kind, such as a string,
// counts as missing and yields the fallback.
template <class T>
T Number(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}

// One clip with its events as a skeleton of its own; none (logged) when the clip does not read.
std::shared_ptr<const engine::SkeletonData> Clip(const std::string& owner, const std::string& clip, const json& spec) {
    // FromJson reads a whole skeleton document, so the single clip is wrapped in one with an empty
    // "default" skin. The clip's name is the key the skeleton knows it by.
    json data = {{"animations", {{clip, spec}}}, {"skins", {{"default", json::object()}}}};
    std::string error;
    std::optional<engine::SkeletonData> skeleton = engine::SkeletonData::FromJson(data, &error);
    if (!skeleton) {
        engine::Debug::LogError("skill data: " + owner + ": " + error);
        return nullptr;
    }
    // The owner's name identifies the skeleton. The result is shared and const because each pooled
    // copy built from the same template points at this one skeleton.
    skeleton->name = owner;
    return std::make_shared<const engine::SkeletonData>(std::move(*skeleton));
}

// ---- templates --------------------------------------------------------------------------------

struct StrikeTemplate {
    // Doubles as the number in the template's name. RegisterTemplates lets only 0 to kSkills - 1
    // through, so a builder never sees the starting value of a skipped entry.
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
    // This point stays at the root's origin, while the effect point below takes its offset from
    // the data. Both are children, so they follow the strike when the pool places it.
    strike.AttackPosition = &engine::GameObject::Create("AttackPosition", &root).transform();
    engine::GameObject& effect = engine::GameObject::Create("EffectTransform", &root);
    effect.transform().localPosition = {t.effectPosition.x, t.effectPosition.y, 0};
    strike.EffectTransform = &effect.transform();
    // Without a skeleton, because the data name no clip or the clip did not read, there is no
    // "Animation" child and strike.animation keeps its own default. Grades that hide their
    // animation get the child inactive, so RangeSkill has to switch it on.
    if (t.skeleton) {
        engine::GameObject& anim = engine::GameObject::Create("Animation", &root, t.animationShown);
        anim.AddComponent<engine::SpriteRenderer>().SetSprite("Effect/" + name);
        strike.animation = &anim.AddComponent<engine::SkeletonAnimation>(t.skeleton);
    }
    return root;
}

// Builds one hit effect, inactive like the strikes, so its timer has its lifetime before it wakes.
// The skeleton may be null, which leaves a plain sprite that the timer still ends.
engine::GameObject& BuildEffect(const std::string& name, float lifeTime,
                                const std::shared_ptr<const engine::SkeletonData>& skeleton, engine::GameObject* parent) {
    engine::GameObject& o = engine::GameObject::Create(name, parent, false);
    o.AddComponent<engine::SpriteRenderer>().SetSprite("Effect/" + name);
    if (skeleton) o.AddComponent<engine::SkeletonAnimation>(skeleton);
    o.AddComponent<ObjectPoolTimer>().lifeTime = lifeTime;
    return o;
}

// Uses the scene's pool manager when there is one and makes it otherwise, so templates can be
// registered before anything else has set up the pools.
ObjectPoolManager& Pools() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) return *pools;
    return engine::GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
}

// ---- skill effects and summons ----------------------------------------------------------------

// Skill projectiles and summoned creatures: their triggers meet living monsters and bosses only,
// so a projectile whose enemy died flies its curve out and bursts there without striking.
constexpr int kProjectileLayer = 12, kSummonLayer = 14;

// All elements must be numbers and there must be at least four; a colour given as three numbers,
// such as [1, 0, 0], is not completed with an alpha but replaced by the fallback.
engine::Color ColorOf(const json& j, engine::Color fallback) {
    if (!j.is_array() || j.size() < 4) return fallback;
    for (const json& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// The common base of projectiles, bursts, explosions, the black hole and the area effects. It
// returns the object inactive so that the caller can add its components and fill their fields
// before they wake. The spec must be a JSON object, as value() throws on anything else; the
// callers see to that.
engine::GameObject& Visual(const std::string& name, const json& spec, engine::GameObject* parent, bool skill) {
    engine::GameObject& o = engine::GameObject::Create(name, parent, false);
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("Effect/" + name);
    sprite.sortingOrder = 13;
    sprite.size = Vec2(spec.value("size", json()), {1, 1});
    sprite.color = ColorOf(spec.value("color", json()), engine::Color::white());
    auto& timer = o.AddComponent<ObjectPoolTimer>();
    timer.lifeTime = Number(spec, "lifeTime", 1.0f);
    // Passing skill as true marks the object as part of a skill whatever the data say. The bursts
    // pass false and leave the choice to their own "isSkill" entry.
    timer.isSkill = skill || spec.value("isSkill", false);
    return o;
}

// T is the flight component and must have the fields spd, posA and posB. The collider is a
// trigger, so the projectile reports what it touches without being pushed by it, and its layer
// decides what it can touch at all.
template <class T>
engine::GameObject& BuildProjectile(const std::string& name, const json& spec, engine::GameObject* parent) {
    engine::GameObject& o = Visual(name, spec, parent, true);
    o.layer = kProjectileLayer;
    o.AddComponent<engine::CircleCollider2D>(Number(spec, "radius", 0.35f)).isTrigger = true;
    auto& flight = o.AddComponent<T>();
    flight.spd = Number(spec, "spd", 1.5f);
    flight.posA = Number(spec, "posA", 10.0f);
    flight.posB = Number(spec, "posB", 5.0f);
    return o;
}

// The skeleton comes ready made from RegisterEffects, so building another copy parses nothing.
// When it is null the explosion keeps its sprite and its radius but gets no animation component.
engine::GameObject& BuildExplosion(const std::string& name, const json& spec,
                                   const std::shared_ptr<const engine::SkeletonData>& skeleton, engine::GameObject* parent) {
    engine::GameObject& o = Visual(name, spec, parent, true);
    if (skeleton) o.AddComponent<engine::SkeletonAnimation>(skeleton);
    auto& explosion = o.AddComponent<BallExplosion>();
    explosion.radius = Number(spec, "radius", 3.0f);
    explosion.AttackPosition = &engine::GameObject::Create("AttackPosition", &o).transform();
    return o;
}

engine::GameObject& BuildBlackhole(const std::string& name, const json& spec, engine::GameObject* parent) {
    engine::GameObject& o = Visual(name, spec, parent, true);
    auto& hole = o.AddComponent<Blackhole>();
    hole.Radius = Number(spec, "radius", 5.0f);
    hole.MaxHitCount = Number(spec, "maxHits", 2);
    hole.delayTextTime = Number(spec, "delayTextTime", 0.06f);
    hole.castFXDuration = Number(spec, "castFXDuration", 1.1f);
    hole.delayBetweenAttack = Number(spec, "delayBetweenAttack", 0.2f);
    hole.AttackPosition = &engine::GameObject::Create("AttackPosition", &o).transform();
    // Falls back to 4 by 4, whereas Visual falls back to 1 by 1 for the root's own sprite. With no
    // "size" in the data the three parts are therefore larger than the root; with one, all four
    // sprites share it.
    const engine::Vector2 size = Vec2(spec.value("size", json()), {4, 4});
    // Each part starts inactive and is handed to the component, which decides when it shows. The
    // part's name is also the last piece of its sprite path, so renaming a part changes the
    // picture it asks for.
    auto part = [&](const char* partName, engine::Color color) {
        engine::GameObject& p = engine::GameObject::Create(partName, &o, false);
        auto& sprite = p.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite("Effect/" + name + "/" + partName);
        sprite.size = size;
        sprite.color = color;
        return &p;
    };
    hole.castParticle = part("castParticle", {0.4f, 0.1f, 0.6f, 0.5f});
    hole.loopingParticle = part("loopingParticle", {0.15f, 0.0f, 0.3f, 0.8f});
    hole.endParticle = part("endParticle", {0.5f, 0.2f, 0.7f, 0.4f});
    return o;
}

// The clips of an effect's own skeleton, "animation" lasting its pool time unless the data give it.
std::shared_ptr<const engine::SkeletonData> EffectSkeleton(const std::string& name, const json& spec) {
    json clips = spec.value("animations", json::object());
    // Something other than an object under "animations" is dropped, because the next line adds a
    // key and needs an object to add it to.
    if (!clips.is_object()) clips = json::object();
    // An effect with a lifeTime of 2 and no clip of its own gets an "animation" of duration 2, so
    // clip and pool timer end together. If the data do give the clip, its duration is taken as it
    // stands and has to be matched to lifeTime there.
    if (!clips.contains("animation")) clips["animation"] = {{"duration", Number(spec, "lifeTime", 1.0f)}};
    std::string error;
    std::optional<engine::SkeletonData> skeleton =
        engine::SkeletonData::FromJson({{"animations", clips}, {"skins", {{"default", json::object()}}}}, &error);
    if (!skeleton) {
        engine::Debug::LogError("skill data: " + name + ": " + error);
        return nullptr;
    }
    skeleton->name = name;
    return std::make_shared<const engine::SkeletonData>(std::move(*skeleton));
}

// The paths that carry an effect's attack point (or the thunder ball); none when the data have none.
std::shared_ptr<const engine::AnimatorController> PathAnimator(const std::string& name, const json& spec) {
    // An effect without "paths" arrives here as null JSON and returns quietly; only paths that are
    // present but do not read are logged. The caller gets null either way.
    if (!spec.is_object()) return nullptr;
    std::string error;
    std::optional<engine::AnimatorController> controller = engine::AnimatorController::FromJson(spec, &error);
    if (!controller) {
        engine::Debug::LogError("skill data: " + name + " paths: " + error);
        return nullptr;
    }
    return std::make_shared<const engine::AnimatorController>(std::move(*controller));
}

// What an area effect needs parsed only once. The builder holds a copy of this struct, but the
// copy shares the same skeleton and paths, so every pooled instance runs on the same read-only
// data.
struct AreaData {
    std::shared_ptr<const engine::SkeletonData> skeleton;
    std::shared_ptr<const engine::AnimatorController> paths;
};

// The offset is local to the parent, so the point moves and turns with the effect. A missing entry
// leaves it at Vec2's default.
engine::Transform* Point(const char* name, engine::GameObject& parent, const json& at) {
    engine::Transform& t = engine::GameObject::Create(name, &parent).transform();
    const engine::Vector2 p = Vec2(at);
    t.localPosition = {p.x, p.y, 0};
    return &t;
}

// The effects of the casts: their boxes, counts, paths, events and timers.
engine::GameObject& BuildAreaEffect(const std::string& name, const json& spec, const AreaData& d, engine::GameObject* parent) {
    // The effect's name selects the component that runs it, so an effect in the data works only if
    // its name matches a branch below. The shared numbers are read up front, with one set of
    // defaults for all branches, and each branch passes on just those its component has fields
    // for.
    engine::GameObject& o = Visual(name, spec, parent, true);
    const engine::Vector2 box = Vec2(spec.value("box", json()), {3, 3});
    const int hits = Number(spec, "maxHits", 3);
    const int most = Number(spec, "maxMonsters", 3);
    const float delay = Number(spec, "delayTime", 0.1f);
    const float text = Number(spec, "delayTextTime", 0.1f);
    const float raise = Number(spec, "hitPositionY", 0.0f);
    engine::Transform* at = Point("AttackPosition", o, spec.value("attackPosition", json()));
    auto* anim = &o.AddComponent<engine::SkeletonAnimation>(d.skeleton);
    // The animator is added only when the data have paths, so PositionAni of the two components
    // that take it is null for an effect whose attack point stands still.
    engine::Animator* path = d.paths ? &o.AddComponent<engine::Animator>(d.paths) : nullptr;
    if (name == "WolfClaw" || name == "WolfClaw2") {
        auto& c = o.AddComponent<WolfClaw>();
        c.AttackPosition = at;
        c.AttackPosition2 = Point("AttackPosition2", o, spec.value("attackPosition2", json()));
        c.animation = anim;
        c.Attack_X = box.x, c.Attack_Y = box.y, c.MaxHitCount = hits, c.delayTextTime = text;
        c.angle = Number(spec, "angle", 0);
    } else if (name == "LightningSkill") {
        auto& c = o.AddComponent<LightningSkill>();
        c.AttackPosition = at, c.Attack_X = box.x, c.Attack_Y = box.y, c.delayTime = delay, c.delayTextTime = text;
        c.HitPosition_Y = raise;
    } else if (name == "ScrollLaserSkill") {
        auto& c = o.AddComponent<ScrollLaser>();
        c.AttackPosition = at, c.Attack_X = box.x, c.Attack_Y = box.y, c.delayTime = delay, c.delayTextTime = text;
        c.HitPosition_Y = raise;
    } else if (name == "BigLightningSkill") {
        auto& c = o.AddComponent<RangeSkill2>();
        c.AttackPosition = at, c.Attack_X = box.x, c.Attack_Y = box.y, c.MaxMonsterCount = most, c.MaxHitCount = hits;
        c.delayTime = delay, c.delayTextTime = text, c.HitPosition_Y = raise;
        c.IsForwardSkill = spec.value("forward", false);
    } else if (name == "ShadowAssault") {
        o.AddComponent<ShadowAssault>().delayTextTime = text;
    } else if (name == "DragonBlast") {
        auto& c = o.AddComponent<DragonBlast>();
        c.AttackPosition = at, c.animation = anim, c.PositionAni = path;
        c.Attack_X = box.x, c.Attack_Y = box.y, c.MaxHitCount = hits, c.delayTextTime = text;
    } else if (name == "DevilRoar") {
        auto& c = o.AddComponent<DragonRoar>();
        c.MaxHitCount = hits, c.delayTextTime = text;
        // Each entry becomes a child with its own DragonBeam, and DragonBeams keeps the order of
        // the data. No entries means an empty list.
        const json points = spec.value("beamPoints", json::array());
        for (const json& p : points)
            c.DragonBeams.push_back(&Point("DragonBeam", o, p)->gameObject().AddComponent<DragonBeam>());
    } else if (name == "TonadoSkill") {
        auto& c = o.AddComponent<DevilTonado>();
        c.AttackPosition = at, c.animation = anim, c.PositionAni = path;
        c.Attack_X = box.x, c.Attack_Y = box.y, c.MaxHitCount = hits, c.delayTextTime = text;
    } else if (name == "Mateor") {
        auto& c = o.AddComponent<MateorObject>();
        c.MateorAni = anim;
        c.AttackPosition = at, c.Attack_X = box.x, c.Attack_Y = box.y, c.MaxMonsterCount = most, c.MaxHitCount = hits;
        c.delayTextTime = text, c.HitPosition_Y = raise;
    } else if (name == "DevilJudgment") {
        auto& c = o.AddComponent<RangeSkill3>();
        c.AttackPosition = at, c.Attack_X = box.x, c.Attack_Y = box.y, c.MaxHitCount = hits, c.delayTextTime = text;
        c.HitPosition_Y = raise;
    } else {
        // The object is returned all the same, with its sprite, skeleton and timer but no
        // component that strikes. The warning comes when a copy is built, not when the data are
        // read, so it may appear more than once.
        engine::Debug::LogWarning("skill data: no effect named " + name);
    }
    return o;
}

// The values of one summon, filled by RegisterEffects and copied into its builder. The reader sets
// each plain value with a fallback of its own, so to change a default, change it there; the
// initialisers here are overwritten.
struct SummonTemplate {
    int grade = 0;
    engine::Vector2 box{3, 2}, trigger{4, 2.5f}, size{0.7f, 0.9f};
    float hitPositionX = 0, hitPositionY = 0, delayTextTime = 0.1f, speed = 4;
    bool forward = true, isEffect = false;
    int maxMonsters = 2, maxHits = 1;
    std::string effectName = "attack";
    std::shared_ptr<const engine::SkeletonData> body, appearance;
};

// Builds one summoned creature, inactive: the root carries trigger, path agent, mover and
// controller, and the children carry the looks and the strike points. SummonController is given
// pointers to those children, so they are made within the same object and live as long as it does.
engine::GameObject& BuildSummon(const SummonTemplate& t, engine::GameObject* parent) {
    engine::GameObject& root = engine::GameObject::Create(SummonSkill::TemplateName(t.grade), parent, false);
    root.layer = kSummonLayer;
    auto& area = root.AddComponent<engine::BoxCollider2D>(t.trigger);
    // Half the height lifts the trigger so that its lower edge is at the root: a height of 2.5
    // gives an offset of 1.25 and covers 0 to 2.5 above the creature's feet.
    area.offset = {0, t.trigger.y / 2};
    area.isTrigger = true;
    root.AddComponent<engine::PathAgent>();
    auto& mover = root.AddComponent<TransformBasedMovementFix>();
    mover.isSummon = true;
    mover.movementSpeed = t.speed;
    engine::GameObject& body = engine::GameObject::Create("Body", &root);
    auto& look = body.AddComponent<engine::SpriteRenderer>();
    look.SetSprite("Summon/" + std::to_string(t.grade));
    look.size = t.size;
    // The red part grows with the grade, 0.2 for grade 0 and 0.4 for grade 4, so that grades can
    // be told apart by tint. It stays below 1 up to grade 15.
    look.color = {0.2f + 0.05f * static_cast<float>(t.grade), 0.85f, 0.45f, 1};
    look.sortingOrder = 12;
    auto* bodyAnim = t.body ? &body.AddComponent<engine::SkeletonAnimation>(t.body) : nullptr;
    if (bodyAnim) bodyAnim->loop = true;
    // Hidden until the controller shows it. Its animation is not set to loop, unlike the body's,
    // and EffectAnimation is null if the clip did not read.
    engine::GameObject& appear = engine::GameObject::Create("Appearance", &root, false);
    appear.AddComponent<engine::SpriteRenderer>().SetSprite("Effect/SummonAppear");
    auto* appearAnim = t.appearance ? &appear.AddComponent<engine::SkeletonAnimation>(t.appearance) : nullptr;
    auto& c = root.AddComponent<SummonController>();
    c.CharacterAnimation = bodyAnim;
    c.EffectAnimation = appearAnim;
    c.skillIndex = t.grade;
    // Must be the name under which RegisterEffects put the attack clip into the body's skeleton;
    // both come from the same field of the template, which keeps them in step.
    c.effectName = t.effectName;
    c.AttackPosition = &engine::GameObject::Create("AttackPosition", &root).transform();
    engine::GameObject& effectAt = engine::GameObject::Create("EffectTransform", &root);
    // The effect sits at half the attack box in both directions, so a box of 3 by 2 puts it at
    // (1.5, 1) from the root.
    effectAt.transform().localPosition = {t.box.x / 2, t.box.y / 2, 0};
    c.EffectTransform = &effectAt.transform();
    c.isEffect = t.isEffect;
    c.IsForwardSkill = t.forward;
    c.delayTextTime = t.delayTextTime;
    c.Attack_X = t.box.x, c.Attack_Y = t.box.y;
    c.MaxMonsterCount = t.maxMonsters, c.MaxHitCount = t.maxHits;
    c.HitPosition_X = t.hitPositionX, c.HitPosition_Y = t.hitPositionY;
    return root;
}

void RegisterEffects(const json& data, engine::World& world, ObjectPoolManager& pools) {
    // Registers the builder and the pool under one name, since the pool has nothing but that name
    // to find its template by. Going through this helper keeps the two from drifting apart.
    auto add = [&](const std::string& name, engine::World::Builder build) {
        world.RegisterTemplate(name, std::move(build));
        pools.AddPool({.name = name});
    };
    // Kept in a named variable on purpose: items() only refers to the JSON it is called on, so
    // calling it directly on the temporary from value() would leave the loop reading a destroyed
    // object.
    const json projectiles = data.value("projectiles", json::object());
    for (auto& [name, spec] : projectiles.items()) {
        if (!spec.is_object()) continue;
        // The builder runs later, whenever the pool needs a copy, and by then the parsed data are
        // gone. It therefore captures its own copies of name and spec; capturing references to the
        // loop's variables would leave them dangling.
        const std::string key = name;
        const json s = spec;
        // Only these two names have a flight component, and an entry under any other name is
        // passed over without a message. A new kind of projectile needs a branch here as well as
        // its data.
        if (key == CurveProjectle::kTemplate)
            add(key, [key, s](engine::GameObject* p) -> engine::GameObject& { return BuildProjectile<CurveProjectle>(key, s, p); });
        else if (key == MissileProjectle::kTemplate)
            add(key, [key, s](engine::GameObject* p) -> engine::GameObject& { return BuildProjectile<MissileProjectle>(key, s, p); });
    }
    const json bursts = data.value("bursts", json::object());
    for (auto& [name, spec] : bursts.items()) {
        const std::string key = name;
        // A burst whose entry is not an object is still registered, with Visual's defaults: size 1
        // by 1, white, lifeTime 1. This differs from the projectiles above, where such an entry is
        // skipped.
        const json s = spec.is_object() ? spec : json::object();
        add(key, [key, s](engine::GameObject* p) -> engine::GameObject& { return Visual(key, s, p, false); });
    }
    if (const json e = data.value("explosion", json::object()); e.is_object() && e.contains("name")) {
        const std::string key = e.value("name", std::string(MissileProjectle::kBurst));
        // The clip is always called "animation2", whatever the explosion's name, and lasts 0.6
        // when the data give no "animation". It is read once here and shared by all copies.
        auto skeleton = Clip(key, "animation2", e.value("animation", json{{"duration", 0.6}}));
        add(key, [key, e, skeleton](engine::GameObject* p) -> engine::GameObject& { return BuildExplosion(key, e, skeleton, p); });
    }
    if (const json b = data.value("blackhole", json::object()); b.is_object() && b.contains("name")) {
        const std::string key = b.value("name", std::string("BlackHole"));
        add(key, [key, b](engine::GameObject* p) -> engine::GameObject& { return BuildBlackhole(key, b, p); });
    }
    const json areaEffects = data.value("areaEffects", json::object());
    for (auto& [name, spec] : areaEffects.items()) {
        const std::string key = name;
        const json s = spec.is_object() ? spec : json::object();
        // Skeleton and paths are parsed at registration, so errors in them are logged once at the
        // start and not each time the effect is cast.
        const AreaData d{EffectSkeleton(key, s), PathAnimator(key, s.value("paths", json()))};
        add(key, [key, s, d](engine::GameObject* p) -> engine::GameObject& { return BuildAreaEffect(key, s, d, p); });
    }
    const json summons = data.value("summons", json::array());
    for (const json& s : summons) {
        if (!s.is_object()) continue;
        SummonTemplate t;
        // The fallback of -1 makes a summon without a grade fail the range check below, so it is
        // skipped with a warning and does not pass for grade 0.
        t.grade = Number(s, "grade", -1);
        if (t.grade < 0 || t.grade >= SkillController::kSkills) {
            engine::Debug::LogWarning("skill data: a summon of no grade skipped");
            continue;
        }
        t.box = Vec2(s.value("box", json()), {3, 2});
        t.trigger = Vec2(s.value("trigger", json()), {4, 2.5f});
        t.size = Vec2(s.value("size", json()), {0.7f, 0.9f});
        t.hitPositionX = Number(s, "hitPositionX", 0.0f);
        t.hitPositionY = Number(s, "hitPositionY", 0.0f);
        t.delayTextTime = Number(s, "delayTextTime", 0.1f);
        t.speed = Number(s, "speed", 4.0f);
        t.forward = s.value("forward", true);
        t.isEffect = s.value("isEffect", false);
        t.maxMonsters = Number(s, "maxMonsters", 2);
        t.maxHits = Number(s, "maxHits", 1);
        t.effectName = s.value("effectName", std::string("attack"));
        const std::string name = SummonSkill::TemplateName(t.grade);
        // The body knows three clips: "idle" and "walk", which loop and are fixed here, and the
        // attack under effectName. That name must differ from the first two, because a JSON object
        // holds each key once and one of the clips would be lost.
        json clips = {{"idle", {{"duration", 1.0}, {"loop", true}}}, {"walk", {{"duration", 0.8}, {"loop", true}}},
                      {t.effectName, s.value("animation", json{{"duration", 0.8}})}};
        std::string error;
        if (auto body = engine::SkeletonData::FromJson({{"animations", clips}, {"skins", {{"default", json::object()}}}}, &error)) {
            body->name = name;
            t.body = std::make_shared<const engine::SkeletonData>(std::move(*body));
        } else {
            // The summon is registered even so. Its body stays null, and BuildSummon then leaves
            // out the body's animation and passes null as CharacterAnimation.
            engine::Debug::LogError("skill data: " + name + ": " + error);
        }
        t.appearance = Clip(name + "/appear", "animation2", json{{"duration", 1.0}});
        add(name, [t](engine::GameObject* p) -> engine::GameObject& { return BuildSummon(t, p); });
    }
    // Layers 8 and 13, the monsters and bosses, are left out so that contacts with them remain.
    // Having 12 and 14 in the list makes projectiles and summons ignore each other and their own
    // kind. A layer that is not listed keeps the setting it had, so a new one that skills should
    // pass through must be added here.
    for (int other : {7, 9, 10, 11, kProjectileLayer, kSummonLayer, 15}) {
        engine::Physics2D::IgnoreLayerCollision(kProjectileLayer, other);
        engine::Physics2D::IgnoreLayerCollision(kSummonLayer, other);
    }
}

// The launchers, meteor points and summon spawners ride with the character.
void BuildSceneParts(SkillController& skills, engine::GameObject& character, const json& data) {
    // These objects are children of the character, so their local offsets hold wherever it goes.
    // The BallShooter's glow starts hidden, and the shooter is given the pointer to switch it.
    engine::GameObject& orbs = engine::GameObject::Create("BallShooter", &character);
    auto& ball = orbs.AddComponent<BallShooter>();
    engine::GameObject& particle = engine::GameObject::Create("DemonParticle", &orbs, false);
    auto& glow = particle.AddComponent<engine::SpriteRenderer>();
    glow.SetSprite("Effect/DemonParticle");
    glow.size = {1.0f, 1.0f};
    glow.color = {0.55f, 0.2f, 0.85f, 0.35f};
    ball.DemonParticle = &particle;
    engine::GameObject::Create("DimensionShooter", &character).AddComponent<DimensionShooter>();

    const json meteorPoints = data.value("meteorPoints", json::array());
    for (const json& point : meteorPoints) {
        engine::GameObject& o = engine::GameObject::Create("MateorPoint", &character);
        const engine::Vector2 at = Vec2(point);
        o.transform().localPosition = {at.x, at.y, 0};
        o.AddComponent<MateorGround>();
        // MateorTransforms follows the order of the points in the data, so an index into it means
        // the same point as in the file.
        skills.MateorTransforms.push_back(&o.transform());
    }
    int slot = 0;
    const json summonSpawners = data.value("summonSpawners", json::array());
    for (const json& point : summonSpawners) {
        // The letter follows the slot: the first spawner is "SummonSkillA" with index 0, the
        // second "SummonSkillB" with index 1. It is created inactive and switched on only after
        // its index is set, so the component does not wake with the wrong slot.
        engine::GameObject& o = engine::GameObject::Create("SummonSkill" + std::string(1, static_cast<char>('A' + slot)), &character, false);
        const engine::Vector2 at = Vec2(point);
        o.transform().localPosition = {at.x, at.y, 0};
        o.AddComponent<SummonSkill>().index = slot++;
        o.SetActive(true);
    }
}

// ---- the controller and its widgets -----------------------------------------------------------

// The ball's animator on the controller's object; its states carry the child "Ball".
void BuildThunderBall(SkillController& skills, engine::GameObject& owner, const json& spec) {
    engine::GameObject& thunder = engine::GameObject::Create("ThunderBall", &owner);
    auto controller = PathAnimator("ThunderBall", spec.value("paths", json()));
    // With no readable paths a controller with the single state "Default" takes their place, so
    // ThunderBallAni always points at a working animator and the ball simply stays where it is.
    if (!controller) {
        engine::AnimatorController still;
        still.AddState("Default", 0);
        controller = std::make_shared<const engine::AnimatorController>(std::move(still));
    }
    auto& animator = thunder.AddComponent<engine::Animator>(controller);
    skills.ThunderBallAni = &animator;
    // The paths address this child by name, so "Ball" must match the data. Collider, sprite and
    // ThunderBall sit on the child, while the animator that moves it sits on the parent;
    // ThunderBall gets a pointer back to it.
    engine::GameObject& ball = engine::GameObject::Create("Ball", &thunder);
    ball.layer = kProjectileLayer;
    ball.AddComponent<engine::CircleCollider2D>(Number(spec, "radius", 0.6f)).isTrigger = true;
    auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("Effect/ThunderBall");
    sprite.size = Vec2(spec.value("size", json()), {1.2f, 1.2f});
    sprite.color = ColorOf(spec.value("color", json()), {0.6f, 0.8f, 1, 0.9f});
    sprite.sortingOrder = 13;
    auto& c = ball.AddComponent<ThunderBall>();
    c.animator = &animator;
    c.MaxHitCount = Number(spec, "maxHits", 3);
    c.delayTextTime = Number(spec, "delayTextTime", 0.1f);
}

void BuildButtons(SkillController& skills, engine::GameObject& canvas) {
    engine::GameObject& panel = engine::UI::NewRect("SkillPanel", canvas, {180, -430}, {360, 200}).gameObject();
    for (int i = 0; i < SkillController::kButtons; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Buttons are 80 wide and 90 apart, so button 0 is at -135, button 1 at -45 and button 3
        // at 135. Four of them are centred on the panel; another count would need a new starting
        // value.
        const engine::Vector2 at{-135.0f + 90.0f * static_cast<float>(i), -30};
        engine::GameObject& button =
            engine::UI::NewImage("SkillButton" + std::to_string(i), panel, at, {80, 80}, "UI/SkillFrame").gameObject();
        skills.SkillImages[slot] = &engine::UI::NewImage("SkillImage", button, {0, 0}, {70, 70});
        skills.SkillCooltimeImages[slot] =
            &engine::UI::NewImage("SkillCooltimeImage", button, {0, 0}, {70, 70}, {}, {0, 0, 0, 0.6f});
        // Zero fill hides the overlay, so a skill shows no cooldown until the controller sets one.
        // The same goes for the shorter wait between casts below, which has its own, fainter
        // overlay.
        skills.SkillCooltimeImages[slot]->SetFillAmount(0);
        skills.BetweenCooltimeImages[slot] =
            &engine::UI::NewImage("BetweenCooltimeImage", button, {0, 0}, {70, 70}, {}, {0, 0, 0, 0.3f});
        skills.BetweenCooltimeImages[slot]->SetFillAmount(0);
        skills.SkillCooltimeTexts[slot] = &engine::UI::NewText("SkillCooltimeText", button, {0, 0}, {70, 40}, "", 26);
    }
    for (int p = 0; p < 3; ++p) {
        // Presets stand at -100, 0 and 100 and are labelled 1 to 3, while SelectPreset receives 0
        // to 2.
        engine::Button& preset = engine::UI::NewButton("SkillPresetButton" + std::to_string(p), panel,
                                                       {-100.0f + 100.0f * static_cast<float>(p), 55}, {90, 40},
                                                       std::to_string(p + 1), "UI/Preset/Normal");
        SkillController* owner = &skills;
        // The listener holds a plain pointer to the controller, so the controller must live as
        // long as the buttons can be pressed. The preset number is captured by value, as the loop
        // variable is gone by the time of a click.
        preset.onClick.AddListener([owner, p] { owner->SelectPreset(p); });
        engine::GameObject& highlight =
            engine::UI::NewImage("SelectPresetPanel", preset.gameObject(), {0, 0}, {90, 40}, "UI/Preset/Select")
                .gameObject();
        highlight.SetActive(false);
        // Pushed in step with the loop, so SelectPresetPanels[p] belongs to preset p. All three
        // begin hidden, and none is marked until the controller selects one.
        skills.SelectPresetPanels.push_back(&highlight);
    }
}

// The character's own anchor of that name when it has one, else a new one.
engine::Transform& Anchor(const char* name, engine::GameObject& character, engine::Vector2 at) {
    engine::Transform* found = character.transform().Find(name);
    engine::GameObject& o = found ? found->gameObject() : engine::GameObject::Create(name, &character);
    // The given position applies only to a new anchor; one that the character already has keeps
    // its place. The components below are added in both cases.
    if (!found) o.transform().localPosition = {at.x, at.y, 0};
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    // Kinematic and without gravity, the body is not moved by the simulation and keeps riding with
    // the character, while its trigger can still report contacts.
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    body.gravityScale = 0;
    auto& sensor = o.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.5f, 0.5f});
    sensor.isTrigger = true;
    o.AddComponent<TeleportCollider>();
    return o.transform();
}

}  // namespace

// Reads the data and registers a template and a pool for each strike, hit effect, projectile,
// burst, area effect and summon. False means the data as a whole could not be read and nothing was
// registered; true may still mean that single entries were skipped with a log line.
bool SkillWorld::RegisterTemplates() {
    std::optional<json> data = ReadData();
    if (!data) return false;
    engine::World& world = engine::World::Current();
    ObjectPoolManager& pools = Pools();

    const json strikes = data->value("nomalSkills", json::array());
    for (const json& s : strikes) {
        // The check comes first because value() below throws on anything that is not an object.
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
        // Grades 0 to 5 show their animation at once; from grade 6 on it is built hidden.
        t.animationShown = t.grade < 6;
        const std::string clip = s.value("clip", std::string());
        // An entry without a clip name leaves the skeleton null on purpose, and nothing is logged;
        // BuildStrike then makes no animation child.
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
        // Used twice: as the time after which the pool takes the effect back and as the length of
        // its default clip. With neither given, both are 0.5.
        const float life = Number(spec, "lifeTime", 0.5f);
        auto skeleton = Clip(name, "animation", spec.value("animation", json{{"duration", life}}));
        const std::string key = name;
        world.RegisterTemplate(key, [key, life, skeleton](engine::GameObject* parent) -> engine::GameObject& {
            return BuildEffect(key, life, skeleton, parent);
        });
        pools.AddPool({.name = key});
    }

    RegisterEffects(*data, world, pools);
    return true;
}

// Puts the controller together from its data, its scene parts and its widgets, and wakes it last.
// Templates come first so that the pools know every name before a skill can ask for one. Both
// arguments may be null: without a character there are no anchors or launchers, and without a
// canvas one is made.
SkillController& SkillWorld::Build(engine::GameObject* character, engine::GameObject* canvas) {
    RegisterTemplates();
    // Kept inactive while the pointers, casts and widgets are filled in below. An active object
    // would wake the controller with its fields still empty.
    engine::GameObject& object = engine::GameObject::Create("SkillController", nullptr, false);
    auto& skills = object.AddComponent<SkillController>();

    std::optional<json> data = ReadData();
    // Without data the thunder ball is still built, from an empty object and therefore entirely
    // from defaults, whereas the launchers, meteor points and spawners further down are left out.
    BuildThunderBall(skills, object, data ? data->value("thunderBall", json::object()) : json::object());
    engine::GameObject& background = engine::GameObject::Create("SkillBackground");
    background.transform().localPosition = {0, 0, 5};
    auto& tint = background.AddComponent<engine::SpriteRenderer>();
    tint.size = {80, 40};
    // Starts fully transparent, so the 80 by 40 sheet is present but unseen until the controller,
    // which holds the pointer, gives it a colour.
    tint.color = engine::Color::clear();
    skills.SkillBackground = &tint;

    if (character) {
        // Prefers the object that carries the character's animation and falls back to the
        // character itself when there is no such component or its animation is not set.
        const CharacterControllData* controll = character->GetComponent<CharacterControllData>();
        skills.CharacterAnimationObject =
            controll && controll->CharacterAnimation ? &controll->CharacterAnimation->gameObject() : character;
        skills.LeftTeleportPosition = &Anchor("LeftTeleportPosition", *character, {-3, 1});
        skills.RightTeleportPosition = &Anchor("RightTeleportPosition", *character, {3, 1});
        // Unlike the teleport anchors, these two are always made new and are bare points without
        // body or trigger, 4 to either side and 2 up.
        skills.LeftBlackholeTransform = &engine::GameObject::Create("LeftBlackholeTransform", character).transform();
        skills.RightBlackholeTransform = &engine::GameObject::Create("RightBlackholeTransform", character).transform();
        skills.LeftBlackholeTransform->localPosition = {-4, 2, 0};
        skills.RightBlackholeTransform->localPosition = {4, 2, 0};
        if (data) BuildSceneParts(skills, *character, *data);
    }
    // The skills whose effects are complete join the cycle.
    for (int skill : {2, 11, 13}) {
        // CastOf yields a pointer to a member function, which needs an object to be called on, so
        // the lambda binds it to this controller. Both pointers are captured by value because the
        // loop's variables end with each pass.
        SkillController* owner = &skills;
        const SkillController::CastFn cast = SkillController::CastOf(skill);
        skills.SetCast(skill, [owner, cast] { (owner->*cast)(); });
    }
    engine::GameObject* parent = canvas;
    if (!parent) parent = &engine::UI::NewCanvas("SkillCanvas", 2).gameObject();
    BuildButtons(skills, *parent);
    // Must stay the last step: whatever is set after it would come too late for the controller's
    // wake-up.
    object.SetActive(true);
    return skills;
}
