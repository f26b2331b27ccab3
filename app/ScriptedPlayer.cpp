/*
 * Plays the game through its own user interface: it finds widgets by name, reads what they show
 * and queues pointer presses at their centres. Act drives it: it first ends a press still held,
 * then handles screens that block play, then continues the visit under way, and last starts the
 * visit that has been due longest. A visit is a small state machine kept in member fields (its
 * step, a try counter, the time of its next round), so it advances over many calls and has to
 * return to idle before others get their turn. Game time schedules visits and holds; real time
 * paces the actions and the waits for replies.
 */
#include "ScriptedPlayer.h"

#include "Widgets.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "shop/StoreController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <string>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace {
// Compared with the clock's realtime in Act, unlike the other constants here, which count game
// time.
constexpr double kPause = 0.25;    // seconds between two actions, as a quick player would
constexpr double kGrowthEvery = 10;  // game time between two visits to the growth screen
// Game time a held press lasts; HoldAt adds it to the clock to get the moment of release.
constexpr double kHoldSeconds = 1.0;
constexpr double kSummaryEvery = 60;   // game time between two looks at the stat summary
constexpr double kSummaryLook = 2;     // game time the summary stays open
constexpr const char* kGoldPanels[] = {"AttackAbility", "HpAbility",    "DefAbility",   "PenetAbility", "HealAbility",
                                       "CriticalPer1",  "CriticalPer2", "CriticalPer3", "CriticalPer4", "CriticalDam1",
                                       "CriticalDam2",  "CriticalDam3", "CriticalDam4"};
}

ScriptedPlayer::ScriptedPlayer(engine::World& world, Options options) : world_(world), options_(std::move(options)) {}

// Active in the hierarchy is all this asks. A widget covered by another panel still counts as
// visible, which is why Act tests the covering screens before it taps what lies beneath. An object
// that does not exist is not visible.
bool ScriptedPlayer::Visible(const char* objectName) const {
    engine::GameObject* object = world_.Find(objectName);
    return object && object->activeInHierarchy();
}

// Queues the press alone. pointerDown_ makes a following Act call queue the release, and until
// that has happened Act does nothing else, so two presses cannot overlap.
void ScriptedPlayer::TapAt(float x, float y) {
    auto& input = engine::Input::Of(world_);
    input.QueuePointer(engine::Input::PointerAction::Down, {x, y});
    pointerDown_ = true;
}

// A tap at the centre of the widget; whatever lies on top of it takes the tap, as on a phone.
bool ScriptedPlayer::Tap(const char* objectName) { return TapObject(world_.Find(objectName)); }

// The close button of an open panel.
bool ScriptedPlayer::Close(const char* panelName) {
    // The button is looked up inside this panel because several panels name theirs "CloseButton";
    // a search of the whole world could return another panel's.
    engine::GameObject* panel = world_.Find(panelName);
    if (!panel || !panel->activeInHierarchy()) return false;
    return TapObject(app::FindUnder(panel->transform(), "CloseButton"));
}

// True means a press was queued, not that the widget reacted to it. The visits therefore look at
// the screen again on a later call to see whether their step came about. A null or hidden object
// and a disabled button give false, so results of FindUnder can be passed in unchecked; an object
// without a Button is still tapped.
bool ScriptedPlayer::TapObject(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    auto* rect = object->GetComponent<engine::RectTransform>();
    auto* button = object->GetComponent<engine::Button>();
    if (!rect || (button && !button->IsInteractable())) return false;
    engine::Vector2 centre = rect->CanvasRect().center();
    TapAt(centre.x, centre.y);
    return true;
}

// True just for a toggle that can be switched right now: shown, interactable and off. A missing or
// disabled one gives false, so Act goes on to its later branches instead of tapping it in vain.
bool ScriptedPlayer::AutoBossOff() const {
    engine::GameObject* object = world_.Find("AutoBossToggle");
    if (!object || !object->activeInHierarchy()) return false;
    auto* toggle = object->GetComponent<engine::Toggle>();
    return toggle && toggle->IsInteractable() && !toggle->isOn();
}

bool ScriptedPlayer::BossButtonReady() const {
    engine::GameObject* object = world_.Find("MonsterCountButton");
    if (!object || !object->activeInHierarchy()) return false;
    auto* label = object->GetComponentInChildren<engine::Text>();
    // "BOSS" calls the stage boss; "최대 스테이지" leads back to the best stage after a fall.
    return label && (label->text == "BOSS" || label->text == "최대 스테이지");
}

// Only the parent's visibility is tested here; the child counts as soon as FindUnder returns it.
// CellShows is the stricter check, which also wants the child active.
bool ScriptedPlayer::VisibleUnder(const char* objectName, const char* childName) const {
    engine::GameObject* object = world_.Find(objectName);
    return object && object->activeInHierarchy() && app::FindUnder(object->transform(), childName);
}

// equipKind_ is the state of the round: negative between rounds, 0 to 7 for the kind in hand, 8
// once all are done. equipPhase_ leads through one kind with one tap per call: group tab, kind
// tab, auto wear, option tab, reinforce all. False during a round means it is waiting, and Act
// then keeps its other taps back.
bool ScriptedPlayer::VisitEquipment() {
    const double gameTime = world_.ClockState().time;
    if (equipKind_ < 0) {
        // Only from the plain stage screen, with nothing else open over it.
        if (gameTime < nextEquipAt_ || growth_ != GrowthStep::Idle || summary_ != SummaryStep::Idle || !AbilityVisitsIdle() ||
            dungeon_ != DungeonStep::Idle || trial_ != TrialStep::Idle || store_ != StoreStep::Idle || inapp_ != InappStep::Idle ||
            skill_ != SkillStep::Idle || companion_ != CompanionStep::Idle || pass_ != PassStep::Idle || summonKind_ >= 0 || summons_ != SummonsStep::Idle ||
            ranking_ != RankingStep::Idle || !Visible("MenuBar") ||
            Visible("RewardPopup") || Visible("StageClearPanel"))
            return false;
        // Set before the tap, so a button that cannot be tapped costs one interval instead of
        // being tried on every call.
        nextEquipAt_ = gameTime + kEquipEvery;
        if (!Tap("Equip")) return false;
        equipKind_ = 0;
        equipPhase_ = 0;
        equipWaits_ = 0;
        return true;
    }
    auto finish = [this] {
        equipKind_ = -1;
        return Close("EquipPanel");
    };
    // equipWaits_ is not reset during a round: the ninth call that finds the panel missing ends
    // it, even if the panel was open in between.
    if (!Visible("EquipPanel")) {
        // The menu did not open (a lock): give up this round.
        if (++equipWaits_ > 8) equipKind_ = -1;
        return false;
    }
    // Answers the confirmation raised by the previous kind's reinforce tap before anything else,
    // since it would take the next tap. It has to come before the end check too: after kind 7
    // equipKind_ is already 8 while this panel still waits.
    if (Visible("ReinforceAllPanel")) return Tap("ReinforceAllPanelConfirm");
    if (equipKind_ > 7) return finish();
    // Kinds 0 and 1 belong to group 0, kinds 2 to 4 to group 1 and kinds 5 to 7 to group 2. Kind 3
    // thus taps EquipLeftTab1 and then EquipTypeTab3.
    const int group = equipKind_ <= 1 ? 0 : equipKind_ <= 4 ? 1 : 2;
    const std::string kindTab = "EquipTypeTab" + std::to_string(equipKind_);
    switch (equipPhase_) {
    case 0:
        equipPhase_ = 1;
        return Tap(("EquipLeftTab" + std::to_string(group)).c_str());
    case 1:
        // A locked kind is skipped; a locked group skips all its kinds.
        if (group == 2 && VisibleUnder("EquipLeftTab2", "Lock")) {
            // 8 lies past the last kind, so the next call takes the finish path and closes the
            // panel.
            equipKind_ = 8;
            return false;
        }
        if (VisibleUnder(kindTab.c_str(), "Lock")) {
            ++equipKind_;
            equipPhase_ = 0;
            return false;
        }
        equipPhase_ = 2;
        return Tap(kindTab.c_str());
    case 2:
        equipPhase_ = 3;
        return Tap("AutoWearButton");
    case 3:
        equipPhase_ = 4;
        return Tap("EquipOptionTab0");
    default:
        // Moves on before the tap, so a kind gets one reinforce press per round whether or not a
        // confirmation follows.
        ++equipKind_;
        equipPhase_ = 0;
        return Tap("ReinforceAllButton");
    }
}

// summonKind_ runs from 0 to 4 over the GatchaTab buttons; 5 means closing the shop and a negative
// value means no round. For one kind summonPhase_ selects the tab, presses Gatcha10Button and then
// waits for the batch. summonWaits_ starts again from zero between these stages, so a slow batch
// does not use up the patience left for the next one.
bool ScriptedPlayer::VisitSummon() {
    const double gameTime = world_.ClockState().time;
    if (summonKind_ < 0) {
        // Act calls this ahead of the visits' own branches. Without these idle checks a due round
        // would open the shop over the screen of a visit listed here.
        if (gameTime < nextSummonAt_ || growth_ != GrowthStep::Idle || guild_ != GuildStep::Idle || !AbilityVisitsIdle() ||
            dungeon_ != DungeonStep::Idle || trial_ != TrialStep::Idle || store_ != StoreStep::Idle || inapp_ != InappStep::Idle ||
            relic_ != VisitStep::Idle || collection_ != VisitStep::Idle || shop_ != ShopStep::Idle || pass_ != PassStep::Idle || skill_ != SkillStep::Idle ||
            summons_ != SummonsStep::Idle || ranking_ != RankingStep::Idle || equipKind_ >= 0 || !Visible("MenuBar") ||
            Visible("RewardPopup") || Visible("StageClearPanel"))
            return false;
        nextSummonAt_ = gameTime + kSummonEvery;
        if (!Tap("Shop")) return false;
        summonKind_ = 0;
        summonPhase_ = 0;
        summonWaits_ = 0;
        return true;
    }
    // A popup over the shop takes the taps meant for it: the stage clear goes by itself.
    if (Visible("StageClearPanel")) return false;
    if (Visible("DiePanel")) return Close("DiePanel");
    if (summonKind_ > 4) {
        // Over once the shop is closed; then wear and reinforce what came.
        if (Visible("ShopPanel") && ++summonWaits_ <= 30) return Close("ShopPanel");
        summonKind_ = -1;
        // Makes the equipment round due at once. Act evaluates VisitEquipment right after a false
        // result from here, so that round can start within the same call.
        nextEquipAt_ = gameTime;
        return false;
    }
    if (!Visible("ShopPanel")) {
        if (++summonWaits_ > 8) summonKind_ = -1;
        return false;
    }
    switch (summonPhase_) {
    case 0:
        if (!Visible("GatchaTab0")) {   // the shop opens on its last tab
            if (++summonWaits_ > 8) {
                summonKind_ = 5;
                // Closing counts its attempts on the same counter, up to 30, so it has to begin at
                // zero.
                summonWaits_ = 0;
            }
            return Tap("ShopTab0");
        }
        summonPhase_ = 1;
        return Tap(("GatchaTab" + std::to_string(summonKind_)).c_str());
    case 1:
        summonPhase_ = 2;
        summonWaits_ = 0;
        return Tap("Gatcha10Button");
    // While the batch runs this returns false, which keeps Act waiting without a tap. After 200
    // such calls the kind is given up and counted as done.
    default:
        // The batch ends on its end panel; a refused price opens no window.
        if (Visible("GatchaEndPanel") || !Visible("GatchaPanel") || ++summonWaits_ > 200) {
            ++summonKind_;
            summonPhase_ = 0;
            summonWaits_ = 0;
            // After a refused price there is no window to close: this gives false, and the next
            // call starts the next kind.
            return Visible("GatchaPanel") && Tap("GatchaCloseButton");
        }
        return false;
    }
}

// The order of the branches is the priority. A branch that matches ends the search even if it taps
// nothing: a nickname panel with no nickname configured, for instance, holds back all the branches
// after it. At most one visit is advanced per call.
void ScriptedPlayer::Act() {
    auto& input = engine::Input::Of(world_);
    if (pointerDown_) {
        // Release where the press went down, one frame later or when the hold is over.
        if (releaseAt_ >= 0 && world_.ClockState().time < releaseAt_) return;
        input.QueuePointer(engine::Input::PointerAction::Up, input.pointerPosition());
        pointerDown_ = false;
        // A negative time marks an ordinary tap. Left set, an old hold would still be compared
        // with the clock at the next release.
        releaseAt_ = -1;
        return;
    }
    double now = world_.ClockState().realtime;
    // The payment step is asked before the check for loading and ad screens, so it gets its turn
    // even while one of them is up.
    if (now >= nextActionAt_ && StorePay()) {
        nextActionAt_ = now + kPause;
        return;
    }
    // An ad plays to its end: its close button would forfeit the reward. A stage clear's panel
    // covers the screen for two seconds and goes by itself: a tap meanwhile would land on it.
    if (now < nextActionAt_ || Visible("LoadingPanel") || Visible("AdScreen") || Visible("StageClearPanel")) return;

    // Stays false when nothing was tapped. The pause is then not renewed, and the next call looks
    // at the screen again at once.
    bool acted = false;
    if (Visible("StoryPanel") || Visible("NpcPanel")) {
        // The lines wait for a tap anywhere; taps while a line types are ignored by the game.
        TapAt(360, 300);
        acted = true;
    } else if (Visible("SetNicknamePanel")) {
        // The try counter keeps a name the game refuses from being submitted without end. The text
        // is put straight into the field, so the confirm tap is the one press needed.
        if (!options_.nickname.empty() && nicknameTries_ < 3) {
            if (auto* field = world_.Find("NicknameInput")) {
                if (auto* input_field = field->GetComponent<engine::InputField>()) input_field->SetText(options_.nickname);
            }
            ++nicknameTries_;
            acted = Tap("NicknameConfirmButton");
        }
    } else if (Visible("ChangeDevicePanel")) {
        acted = Tap("ChangeDeviceButton");
    } else if (Visible("UpdatePanel")) {
        acted = Tap("LaterButton");
    } else if (Visible("GameStartButton")) {
        acted = Tap("GameStartButton");
    } else if (Visible("LoginPanel") && !options_.login.empty()) {
        // A login other than "guest" presses the Google button. An empty one leaves the login
        // panel alone, because the branch does not match then.
        acted = Tap(options_.login == "guest" ? "GuestLoginButton" : "GoogleLoginButton");
    } else if (Visible("OfflinePanel")) {
        // The offline reward's popup covers the screen; its button lists the reward once more.
        acted = Tap("GetItemButton");
    } else if (VisitSummon() || VisitEquipment()) {
        acted = true;
    } else if (summonKind_ >= 0 || equipKind_ >= 0) {
        // A round is waiting on its screen: a tap meant for the stage would land on it.
    } else if (Visible("DiePanel")) {
        // Reached only between summon and equipment rounds; during a summon round VisitSummon
        // closes this panel itself.
        acted = Close("DiePanel");
    } else if (Visible("RewardPopup")) {
        acted = Tap("ConfirmButton");
    } else if (Visible("OneTimePackagePanel")) {
        acted = TimeOffer();
    } else if (offerSteps_ || offerBought_) {
        offerSteps_ = 0;   // the panel closed: the next one starts afresh
        offerBought_ = false;
    } else if (summons_ != SummonsStep::Idle) {
        // From here on the first visit that is not idle gets the call. StartDueVisit is reached
        // only if none of them matches, which keeps two visits from opening their screens over
        // each other; a chat in its Watch step is let through on purpose.
        acted = Summons();
    } else if (costume_ != CostumeStep::Idle) {
        acted = Costumes();
    } else if (worldBoss_ != WorldBossStep::Idle) {
        acted = WorldBoss();
    } else if (dungeon_ != DungeonStep::Idle) {
        acted = Dungeon();
    } else if (trial_ != TrialStep::Idle) {
        acted = Trial();
    } else if (guild_ != GuildStep::Idle) {
        acted = Guild();
    } else if (summary_ != SummaryStep::Idle) {
        acted = Summary();
    } else if (shop_ != ShopStep::Idle) {
        acted = Shop();
    } else if (relic_ != VisitStep::Idle) {
        acted = Relics();
    } else if (collection_ != VisitStep::Idle) {
        acted = Collection();
    } else if (mail_ != MailStep::Idle) {
        acted = Mail();
    } else if (chat_ != ChatStep::Idle && (chat_ != ChatStep::Watch || ChatWatchOver())) {
        // While the chat waits for another player's line, the other routines go on.
        acted = Chat();
    } else if (pass_ != PassStep::Idle) {
        acted = Passes();
    } else if (ability_ != AbilityStep::Idle) {
        acted = Abilities();
    } else if (preset_ != PresetStep::Idle) {
        acted = Presets();
    } else if (store_ != StoreStep::Idle) {
        acted = Store();
    } else if (inapp_ != InappStep::Idle) {
        acted = InappMail();
    } else if (attend_ != AttendStep::Idle) {
        acted = Attend();
    } else if (mission_ != MissionStep::Idle) {
        acted = Missions();
    } else if (ranking_ != RankingStep::Idle) {
        acted = Ranking();
    } else if (roulette_ != RouletteStep::Idle) {
        acted = Spins();
    } else if (growth_ != GrowthStep::Idle) {
        // Nothing else while the growth screen is the player's business: a tap meant for the
        // stage would land on the screen.
        acted = Growth();
    } else if (skill_ != SkillStep::Idle) {
        acted = Skills();
    } else if (companion_ != CompanionStep::Idle) {
        acted = Companions();
    } else if (Visible("CompletePanel")) {
        acted = Tap("CompletePanel");
    } else if (AutoBossOff()) {
        // A death, a time-out or a guide step switches it off; the player switches it on again.
        acted = Tap("AutoBossToggle");
    } else if (BossButtonReady()) {
        acted = Tap("MonsterCountButton");
    } else if (world_.ClockState().time >= nextPresetAt_ && Visible("SkillPanel") && equipKind_ < 0 &&
               !Visible("StageClearPanel")) {
        // Set before the switch is tried, so a player with fewer than two usable presets is asked
        // once per interval and the visits below still get their calls in between.
        nextPresetAt_ = world_.ClockState().time + kPresetEvery;
        acted = NextPreset();
    } else {
        acted = StartDueVisit();
    }
    if (acted) nextActionAt_ = now + kPause;
}

// ---- starting the visits -------------------------------------------------------------------

template <class Step>
bool ScriptedPlayer::Begin(Step& step, Step open, int& tries, bool (ScriptedPlayer::*visit)()) {
    // Sets the state first and then runs the visit's first step in the same call, so its result
    // tells Act whether something was tapped. Zeroing the counter gives the visit its full number
    // of tries, whatever the last one left behind.
    step = open;
    tries = 0;
    return (this->*visit)();
}

// The table is built anew on each call because it copies the due times of that moment. An infinite
// due time takes a row out of play, as for a visit that is done for this run. The chosen row's
// start goes through Begin, so the visit takes its first step right here.
bool ScriptedPlayer::StartDueVisit() {
    // Only called while no round or visit runs. Of the visits that are due and can start here,
    // the one due longest goes first: a visit that comes round often cannot crowd out the others.
    using P = ScriptedPlayer;
    // Plain function pointers are enough because the lambdas capture nothing; the player is handed
    // in as the argument.
    struct Candidate {
        double dueAt;
        bool (*ready)(const P&);   // asked only of due visits: it looks at the screen
        bool (*start)(P&);
    };
    static constexpr auto menu = [](const P& p) { return p.Visible("MenuBar"); };
    // Stricter than menu: the game controller has to exist and the current map has to be the
    // normal stage, so rows using this do not start from another map even if the menu bar shows
    // there.
    static constexpr auto onStage = [](const P& p) {
        return p.Visible("MenuBar") && GameController::Instance() &&
               GameController::Instance()->nowMap == EnumManager::Maps::NomalStage;
    };
    // Rows using this never start when the growth option is off, however long they have been due.
    static constexpr auto growth = [](const P& p) { return p.options_.growth && p.Visible("MenuBar"); };
    // Ties go to the earlier row.
    const Candidate visits[] = {
        {nextSummonsAt_, [](const P& p) { return onStage(p) && p.Visible("Shop"); },
         [](P& p) {
             p.summonsKind_ = 0;
             p.summonsBatches_ = 0;
             return p.Begin(p.summons_, SummonsStep::Open, p.summonsTries_, &P::Summons);
         }},
        {nextCostumeAt_, onStage, [](P& p) { return p.Begin(p.costume_, CostumeStep::Open, p.costumeTries_, &P::Costumes); }},
        {nextCompanionsAt_, menu,
         [](P& p) { return p.Begin(p.companion_, CompanionStep::Open, p.companionTries_, &P::Companions); }},
        {nextGuildAt_, [](const P& p) { return p.Visible("MenuBar") && (p.Visible("Guild") || p.Visible("MenuButton")); },
         [](P& p) { return p.Begin(p.guild_, GuildStep::Open, p.guildTries_, &P::Guild); }},
        {nextSummaryAt_, menu, [](P& p) { return p.Begin(p.summary_, SummaryStep::Open, p.summaryTries_, &P::Summary); }},
        {nextShopAt_, [](const P& p) { return p.Visible("MenuBar") && p.Visible("Shop"); },
         [](P& p) { return p.Begin(p.shop_, ShopStep::Open, p.shopTries_, &P::Shop); }},
        {nextRelicAt_, menu, [](P& p) { return p.Begin(p.relic_, VisitStep::Open, p.relicTries_, &P::Relics); }},
        {nextCollectionAt_, menu,
         [](P& p) { return p.Begin(p.collection_, VisitStep::Open, p.collectionTries_, &P::Collection); }},
        {worldBossDone_ ? std::numeric_limits<double>::infinity() : nextWorldBossAt_, onStage,
         [](P& p) { return p.Begin(p.worldBoss_, WorldBossStep::Open, p.worldBossTries_, &P::WorldBoss); }},
        {nextDungeonAt_, [](const P& p) { return p.Visible("MenuBar") && !p.Visible("StageClearPanel"); },
         [](P& p) { return p.Begin(p.dungeon_, DungeonStep::Open, p.dungeonTries_, &P::Dungeon); }},
        {nextTrialAt_, onStage, [](P& p) { return p.Begin(p.trial_, TrialStep::Open, p.trialTries_, &P::Trial); }},
        {nextMailAt_, [](const P& p) { return onStage(p) && p.Visible("Post"); },
         [](P& p) { return p.Begin(p.mail_, MailStep::Open, p.mailTries_, &P::Mail); }},
        {nextChatAt_, [](const P& p) { return p.ChatReady(); },
         [](P& p) { return p.Begin(p.chat_, ChatStep::Open, p.chatTries_, &P::Chat); }},
        {storeDone_ ? std::numeric_limits<double>::infinity() : nextStoreAt_,
         [](const P& p) { return p.Visible("MenuBar") && p.Visible("Shop"); },
         [](P& p) { return p.Begin(p.store_, StoreStep::Open, p.storeTries_, &P::Store); }},
        {StoreController::purchasesAccepted > inappSettled_ ? nextInappAt_ : std::numeric_limits<double>::infinity(),
         [](const P& p) { return p.Visible("MenuBar") && p.Visible("Post"); },
         [](P& p) { return p.Begin(p.inapp_, InappStep::Open, p.inappTries_, &P::InappMail); }},
        {nextPassAt_, menu, [](P& p) { return p.Begin(p.pass_, PassStep::Open, p.passTries_, &P::Passes); }},
        {nextAttendAt_, [](const P& p) { return p.Visible("MenuBar") && p.VisibleUnder("Attendance", "Noti"); },
         [](P& p) { return p.Begin(p.attend_, AttendStep::Open, p.attendTries_, &P::Attend); }},
        {nextMissionAt_, [](const P& p) { return p.Visible("MenuBar") && (p.Visible("Mission") || p.Visible("MenuButton")); },
         [](P& p) { return p.Begin(p.mission_, MissionStep::Open, p.missionTries_, &P::Missions); }},
        {nextRouletteAt_, [](const P& p) { return p.Visible("MenuBar") && p.Visible("Roulette"); },
         [](P& p) { return p.Begin(p.roulette_, RouletteStep::Open, p.rouletteTries_, &P::Spins); }},
        {nextCombinedAt_,
         [](const P& p) { return p.options_.growth && p.Visible("CombinePresetButton") && !p.Visible("StageClearPanel"); },
         [](P& p) { return p.Begin(p.preset_, PresetStep::Open, p.presetTries_, &P::Presets); }},
        {nextAbilityAt_, growth, [](P& p) { return p.Begin(p.ability_, AbilityStep::Open, p.abilityTries_, &P::Abilities); }},
        {nextGrowthAt_, growth, [](P& p) { return p.Begin(p.growth_, GrowthStep::Open, p.growthTries_, &P::Growth); }},
        {nextSkillAt_, growth, [](P& p) { return p.Begin(p.skill_, SkillStep::Open, p.skillTries_, &P::Skills); }},
        {nextRankingAt_, onStage, [](P& p) { return p.Begin(p.ranking_, RankingStep::Open, p.rankingTries_, &P::Ranking); }},
    };
    const double now = world_.ClockState().time;
    const Candidate* next = nullptr;
    for (const Candidate& visit : visits) {
        // The cheap comparisons come first, so ready is asked only of a due row that would beat
        // the best one so far. At time 100, with rows due at 90 and then 70, the second replaces
        // the first if it is ready; if it is not, the row due at 90 stays. The strict comparison
        // lets the earlier row win a tie.
        if (now >= visit.dueAt && (!next || visit.dueAt < next->dueAt) && visit.ready(*this)) next = &visit;
    }
    return next && next->start(*this);
}

// ---- the skill presets -----------------------------------------------------------------------

bool ScriptedPlayer::NextPreset() {
    const PlayerData& record = DataController::playerData();
    // A slot value of zero or more counts as a skill and a negative one as empty; a single filled
    // slot makes the preset usable.
    auto holdsSkill = [&record](int p) {
        const std::vector<int>& slots = p == 0 ? record.skillPreset_1 : p == 1 ? record.skillPreset_2 : record.skillPreset_3;
        return std::any_of(slots.begin(), slots.end(), [](int s) { return s >= 0; });
    };
    int held = 0, current = 0;
    for (int p = 0; p < 3; ++p) {
        held += holdsSkill(p) ? 1 : 0;
        // The highlighted button is the preset in use.
        engine::GameObject* button = world_.Find(("SkillPresetButton" + std::to_string(p)).c_str());
        engine::GameObject* mark = button ? app::FindUnder(button->transform(), "SelectPresetPanel") : nullptr;
        // If no button shows the mark, current stays 0 and the search below starts from the first
        // preset.
        if (mark && mark->activeInHierarchy()) current = p;
    }
    if (held < 2) return false;
    // Looks at the other two presets in circular order. With preset 1 in use it tries (1 + 1) % 3
    // = 2 first and then (1 + 2) % 3 = 0, so repeated calls go round the usable ones and the
    // current preset is not tapped again.
    for (int step = 1; step < 3; ++step) {
        const int p = (current + step) % 3;
        if (holdsSkill(p)) return Tap(("SkillPresetButton" + std::to_string(p)).c_str());
    }
    return false;
}

// ---- the aura and pet round --------------------------------------------------------------------

bool ScriptedPlayer::CellShows(const std::string& cell, const char* overlay) const {
    // A missing cell, a missing overlay and a hidden overlay all give false. Callers asking for
    // "not locked" therefore test Visible as well, or a cell that does not exist would pass as
    // unlocked.
    engine::GameObject* object = world_.Find(cell);
    engine::GameObject* part = object ? app::FindUnder(object->transform(), overlay) : nullptr;
    return part && part->activeInHierarchy();
}

// One round opens the panel, wears an aura if none is worn, fills the pet slots and closes. The
// steps do not reset companionTries_, so its limit of 40 covers the round as a whole; the
// exemption for the Close step lets the round still end properly once the limit is passed.
bool ScriptedPlayer::Companions() {
    constexpr double kCompanionsEvery = 120;
    constexpr int kCells = 32;
    // Taps the close button now and leaves the rest to the Close step, which sets the next due
    // time on the following call and taps once more if the panel is still there.
    auto finish = [this] {
        companion_ = CompanionStep::Close;
        return Close("AuraPanel");
    };
    // A step that does not come about (a lock, a tap that lands elsewhere) gives the round up.
    if (++companionTries_ > 40 && companion_ != CompanionStep::Close) return finish();
    switch (companion_) {
    case CompanionStep::Idle: return false;
    case CompanionStep::Open:
        if (Visible("AuraPanel")) {
            companion_ = CompanionStep::Aura;
            return false;
        }
        // Opening can take two taps, MenuButton to unfold the side menu and then Aura, so the
        // limit leaves room for both and for the panel to appear.
        if (companionTries_ > 4) {   // the menu is locked
            companion_ = CompanionStep::Idle;
            nextCompanionsAt_ = world_.ClockState().time + kCompanionsEvery;
            return false;
        }
        // The menu's button sits in the folded side menu.
        return Visible("Aura") ? Tap("Aura") : Tap("MenuButton");
    case CompanionStep::Aura: {
        if (!Visible("AuraScreen")) return Tap("AuraTab0");
        bool owned = false, worn = false;
        for (int i = 0; i < kCells; ++i) {
            const std::string cell = "AuraItem" + std::to_string(i);
            owned = owned || (Visible(cell.c_str()) && !CellShows(cell, "LockPanel"));
            worn = worn || CellShows(cell, "UseMark");
        }
        // The step changes before the tap, so auto wear is pressed at most once per round. It is
        // needed only if some aura is unlocked and none carries the UseMark.
        companion_ = CompanionStep::Pets;
        return owned && !worn ? Tap("AuraAutoWearButton") : false;
    }
    case CompanionStep::Pets: {
        if (Visible("EquipPetPanel")) return Tap("EquipPetPanelConfirm");   // the preselected slot
        if (!Visible("PetScreen")) return Tap("AuraTab1");
        // A pet stands in one slot at most: the worn marks count the filled slots.
        int slotted = 0, pick = -1;
        // Counts the worn pets and remembers the last free one, as later cells overwrite pick. If
        // pets 3, 5 and 7 are unlocked and 3 is worn, slotted is 1 and pick is 7.
        for (int i = 0; i < kCells; ++i) {
            const std::string cell = "PetItem" + std::to_string(i);
            const bool inSlot = CellShows(cell, "UseMark");
            slotted += inSlot ? 1 : 0;
            if (!inSlot && Visible(cell.c_str()) && !CellShows(cell, "LockPanel")) pick = i;
        }
        if (slotted >= 4 || pick < 0) return finish();
        const std::string cell = "PetItem" + std::to_string(pick);
        // Wearing a pet takes several calls: the first selects the cell, the next finds its
        // SelectMark and presses the wear button, and the slot question is confirmed above. The
        // step stays on Pets until four slots are filled or no free pet is left.
        return CellShows(cell, "SelectMark") ? Tap("PetWearPanelButton") : Tap(cell.c_str());
    }
    case CompanionStep::Close:
        companion_ = CompanionStep::Idle;
        nextCompanionsAt_ = world_.ClockState().time + kCompanionsEvery;
        return Close("AuraPanel");
    }
    return false;
}

// ---- the growth routine ----------------------------------------------------------------------

std::optional<double> ScriptedPlayer::ReadKoreanNumber(std::string_view text) {
    // Adds up groups separated by spaces, each made of digits and a unit. The unit's index in the
    // array is the power of ten thousand: "3" with the unit at index 2 adds 3 * 10^(4*2), or 300
    // million. A group without leading digits or with a unit not in the array makes the whole text
    // unreadable, so a partly understood price is never returned.
    const auto& units = DataController::goldUnitArray();
    double total = 0;
    bool any = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        double digits = 0;
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits = digits * 10 + (text[i++] - '0');
        if (i == start) return std::nullopt;
        std::size_t end = text.find(' ', i);
        // The unit is all that stands between the digits and the next space. A bare number is
        // looked up with an empty unit, so it counts only if the array has such an entry.
        std::string_view unit = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        i = end == std::string_view::npos ? text.size() : end;
        int power = -1;
        for (std::size_t u = 0; u < units.size(); ++u)
            if (units[u] == unit) {
                power = static_cast<int>(u);
                break;
            }
        if (power < 0) return std::nullopt;
        total += digits * std::pow(10.0, 4.0 * power);
        any = true;
    }
    // A blank text gives no value instead of 0; otherwise a label not yet filled in would win as
    // the cheapest price.
    if (!any) return std::nullopt;
    return total;
}

// Goes by the price printed on the button. Panels that are hidden, locked, not purple or without a
// readable price drop out, and the result is null if none is left; Growth then moves on to the
// level stats. Of equal prices the panel listed first in kGoldPanels wins, because the comparison
// is strict.
engine::GameObject* ScriptedPlayer::CheapestPurpleButton() const {
    engine::GameObject* best = nullptr;
    double bestPrice = std::numeric_limits<double>::infinity();
    for (const char* name : kGoldPanels) {
        engine::GameObject* panel = world_.Find(name);
        if (!panel || !panel->activeInHierarchy()) continue;
        engine::GameObject* lock = app::FindUnder(panel->transform(), "LockPanel");
        if (lock) continue;   // the overlay covers the button
        engine::GameObject* button = app::FindUnder(panel->transform(), "ReinforceButton");
        engine::GameObject* price = button ? app::FindUnder(button->transform(), "PriceText") : nullptr;
        auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
        auto* label = price ? price->GetComponent<engine::Text>() : nullptr;
        if (!image || !label || image->sprite != "UI/Buttons/Btn_Purple") continue;
        std::optional<double> value = ReadKoreanNumber(label->text);
        if (value && *value < bestPrice) {
            bestPrice = *value;
            best = button;
        }
    }
    return best;
}

// releaseAt_ is set only after the press was really queued. Set after a refused tap, it would turn
// the next ordinary tap into a long press.
void ScriptedPlayer::HoldAt(engine::GameObject& object, double seconds) {
    if (!TapObject(&object)) return;
    releaseAt_ = world_.ClockState().time + seconds;
}

// Leads from the gold page (choose the rate, hold the cheapest button) to the level stats (choose
// the rate, hold the attack row) and closes. A step whose goal is already met calls Growth again,
// so one call passes through finished steps until something is tapped or the visit ends. The
// recursion ends because such a call comes after a move to a later step.
bool ScriptedPlayer::Growth() {
    auto finish = [this] {
        growth_ = GrowthStep::Idle;
        nextGrowthAt_ = world_.ClockState().time + kGrowthEvery;
        return false;
    };
    // A step that does not come about after a few tries (a lock, a toast) gives the visit up.
    if (++growthTries_ > 8) {
        // next zeroes the counter, so the limit applies to a single step. With the panel still
        // open the visit goes to Close with fresh tries and comes back here if they run out, so
        // closing is repeated until the panel is gone.
        if (Visible("AbilityPanel")) {
            growth_ = GrowthStep::Close;
            growthTries_ = 0;
        } else {
            return finish();
        }
    }
    auto next = [this](GrowthStep step) {
        growth_ = step;
        growthTries_ = 0;
    };
    switch (growth_) {
    case GrowthStep::Idle: return false;
    case GrowthStep::Open:
        if (Visible("AbilityPanel")) {
            next(GrowthStep::Tab);
            return Growth();
        }
        return Tap("Ability");
    case GrowthStep::Tab:
        if (Visible("GoldAbilityPage")) {
            // Once the rate has been chosen, later visits skip that step and go straight to the
            // hold.
            next(stepChosen_ ? GrowthStep::Hold : GrowthStep::Step);
            return Growth();
        }
        return Tap("AbilityTab0");
    case GrowthStep::Step:
        next(GrowthStep::Hold);
        stepChosen_ = Tap("AbilityRate1");
        // If the rate button could not be tapped, the visit still goes on to the hold in this
        // call, and the next visit tries the rate again.
        return stepChosen_ || Growth();
    case GrowthStep::Hold: {
        // Moves on before looking for a button, which limits a visit to one hold on this page.
        next(GrowthStep::LevelTab);
        engine::GameObject* button = CheapestPurpleButton();
        if (!button) return Growth();
        HoldAt(*button, kHoldSeconds);
        return true;
    }
    case GrowthStep::LevelTab:
        // The level-stat tab once it is open (guide mission 16), and only with points to spend.
        if (VisibleUnder("AbilityTab1", "Lock")) {
            next(GrowthStep::Close);
            return Growth();
        }
        if (Visible("LevelStatPage")) {
            next(GrowthStep::LevelStep);
            return Growth();
        }
        return Tap("AbilityTab1");
    case GrowthStep::LevelStep: {
        // A label that is missing or unreadable counts as no points, and the visit closes instead
        // of pressing in vain.
        const double points = Number("LevelStoneText").value_or(0);
        if (points <= 0) {
            next(GrowthStep::Close);
            return Growth();
        }
        next(GrowthStep::LevelHold);
        // With 10 points or more the larger rate button is pressed: 10 takes LevelStatRate1, 9
        // takes LevelStatRate0. If that tap is refused, the hold follows in this call with
        // whatever rate is set.
        return Tap(points >= 10 ? "LevelStatRate1" : "LevelStatRate0") || Growth();
    }
    case GrowthStep::LevelHold: {
        next(GrowthStep::Close);
        engine::GameObject* row = world_.Find("Atk_LevelStat");
        engine::GameObject* button = row ? app::FindUnder(row->transform(), "ReinforceButton") : nullptr;
        if (!button) return Growth();
        HoldAt(*button, kHoldSeconds);
        return true;
    }
    case GrowthStep::Close:
        // The visit ends, and its interval starts, only when the panel is seen closed; a close tap
        // that went elsewhere is repeated.
        if (!Visible("AbilityPanel")) return finish();
        return Close("AbilityPanel");
    }
    return false;
}

// ---- the stat summary -----------------------------------------------------------------------

std::optional<double> ScriptedPlayer::Number(const char* objectName) const {
    engine::GameObject* object = world_.Find(objectName);
    auto* label = object && object->activeInHierarchy() ? object->GetComponent<engine::Text>() : nullptr;
    if (!label) return std::nullopt;
    // Commas are removed first because ReadKoreanNumber would take "1,250" as the digit 1 with the
    // unknown unit ",250" and return nothing.
    std::string digits;
    for (char c : label->text)
        if (c != ',') digits += c;
    return ReadKoreanNumber(digits);
}

// Gives the object back only while it is shown with the purple sprite, so the caller goes by what
// the button looks like, as CheapestPurpleButton does.
engine::GameObject* ScriptedPlayer::PurpleButton(const char* objectName) const {
    engine::GameObject* object = world_.Find(objectName);
    if (!object || !object->activeInHierarchy()) return nullptr;
    auto* image = object->GetComponent<engine::Image>();
    return image && image->sprite == "UI/Buttons/Btn_Purple" ? object : nullptr;
}

// Opens the ability panel, then the stat panel on top of it, keeps that open for a while and
// closes both in reverse order. A step already reached calls Summary again, so no call is spent on
// merely noticing that a panel has opened.
bool ScriptedPlayer::Summary() {
    const double gameTime = world_.ClockState().time;
    auto finish = [this, gameTime] {
        summary_ = SummaryStep::Idle;
        nextSummaryAt_ = gameTime + kSummaryEvery;
        return false;
    };
    // The counter is left above the limit, so the following calls return here and close one panel
    // each, the upper one first, until both are gone and finish sets the next visit.
    if (++summaryTries_ > 8) {
        // A menu that does not open (a lock): close what is open and try again next time.
        if (Visible("StatPanel")) return Close("StatPanel");
        if (Visible("AbilityPanel")) return Close("AbilityPanel");
        return finish();
    }
    switch (summary_) {
    case SummaryStep::Idle: return false;
    case SummaryStep::Open:
        if (Visible("AbilityPanel")) {
            summary_ = SummaryStep::Stat;
            summaryTries_ = 0;
            return Summary();
        }
        return Tap("Ability");
    case SummaryStep::Stat:
        if (Visible("StatPanel")) {
            summary_ = SummaryStep::Look;
            summaryTries_ = 0;
            // Fixed once, on entering the Look step: entered at game time 120, the summary stays
            // until 122.
            summaryUntil_ = gameTime + kSummaryLook;
            return Summary();
        }
        return Tap("StatButton");
    case SummaryStep::Look:
        // Looking is no failed try. Without the reset, the limit above could close the panel
        // before its time is over.
        summaryTries_ = 0;
        // Asked before the time check, so the summary stays open past summaryUntil_ for as long as
        // this button is purple. With the growth option off the button is not looked for.
        if (engine::GameObject* soul = options_.growth ? PurpleButton("SoulLevelUpButton") : nullptr) {
            HoldAt(*soul, kHoldSeconds);
            return true;
        }
        if (gameTime < summaryUntil_) return false;
        summary_ = SummaryStep::Close;
        return Summary();
    case SummaryStep::Close:
        summaryTries_ = 0;
        if (Visible("StatPanel")) return Close("StatPanel");
        if (Visible("AbilityPanel")) return Close("AbilityPanel");
        return finish();
    }
    return false;
}

// ---- the skill routine -----------------------------------------------------------------------

// The first skill card that offers its acquire: "획득하기" on a purple button, no lock over it.
engine::GameObject* ScriptedPlayer::AcquirableCard() const {
    // Returns the card, not its button, because Skills keeps the card's name to find the
    // EquipButton on it later. Cards are tried in index order and null means that none can be
    // acquired now.
    for (int i = 0; i < 14; ++i) {
        engine::GameObject* card = world_.Find(("ActiveSkillCard" + std::to_string(i)).c_str());
        if (!card || !card->activeInHierarchy() || app::FindUnder(card->transform(), "UnlockPanel")) continue;
        engine::GameObject* button = app::FindUnder(card->transform(), "ReinforceButton");
        engine::GameObject* label = button ? app::FindUnder(button->transform(), "ReinforceButtonText") : nullptr;
        auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (image && text && image->sprite == "UI/Buttons/Btn_Purple" && text->text == "획득하기") return card;
    }
    return nullptr;
}

// Goes round Acquire, Equip and Complete for one card after another until AcquirableCard finds
// none, then closes. As in Growth, a step already met calls the function again, so one call can
// pass through several steps.
bool ScriptedPlayer::Skills() {
    constexpr double kSkillsEvery = 20;   // game time between two visits to the skill menu
    auto finish = [this] {
        skill_ = SkillStep::Idle;
        nextSkillAt_ = world_.ClockState().time + kSkillsEvery;
        return false;
    };
    auto next = [this](SkillStep step) {
        skill_ = step;
        skillTries_ = 0;
    };
    auto inPanel = [this](const char* panel, const char* name) -> engine::GameObject* {
        engine::GameObject* root = world_.Find(panel);
        return root && root->activeInHierarchy() ? app::FindUnder(root->transform(), name) : nullptr;
    };
    // The skill menu is the panel over its tabs ("SkillPanel" also names the battle's skill bar).
    engine::GameObject* tabs = world_.Find("SkillTabs");
    // Null while the tabs are hidden; the Open and Close steps read that as the menu being closed.
    engine::GameObject* menu = tabs && tabs->activeInHierarchy() && tabs->transform().parent()
                                   ? &tabs->transform().parent()->gameObject()
                                   : nullptr;
    // A step that does not come about (a lock, a refusal) gives the visit up.
    if (++skillTries_ > 8) {
        // With no menu open, or when closing itself keeps failing, the visit simply ends.
        // Otherwise it turns to Close, which already runs in this call.
        if (!menu || skill_ == SkillStep::Close) return finish();
        next(SkillStep::Close);
    }
    switch (skill_) {
    case SkillStep::Idle: return false;
    case SkillStep::Open:
        if (menu) {
            next(SkillStep::Tab);
            return Skills();
        }
        if (skillTries_ > 2) return finish();   // the menu is locked
        return Tap("Skill");
    case SkillStep::Tab:
        if (Visible("ActiveSkillCards")) {
            next(SkillStep::Acquire);
            return Skills();
        }
        // Two levels lie above the cards: SkillTab0 brings up SkillPage, and SkillCardsButton on
        // it brings up the cards. The step repeats until they show.
        return Visible("SkillPage") ? Tap("SkillCardsButton") : Tap("SkillTab0");
    case SkillStep::Acquire: {
        engine::GameObject* card = AcquirableCard();
        if (!card) {
            next(SkillStep::Close);
            return Skills();
        }
        // The name is kept, not the object: the Equip step runs on later calls and looks the card
        // up afresh.
        skillCard_ = card->name();
        next(SkillStep::Equip);
        return TapObject(app::FindUnder(card->transform(), "ReinforceButton"));
    }
    case SkillStep::Equip:
        // The reward popup of the acquire is confirmed first, by the main loop.
        if (Visible("SkillPresetPanel")) {
            next(SkillStep::Complete);
            return Skills();
        }
        return TapObject(inPanel(skillCard_.c_str(), "EquipButton"));
    case SkillStep::Complete:
        // The editor has put the skill into the first free slot of the shown preset.
        if (!Visible("SkillPresetPanel")) {
            next(SkillStep::Acquire);
            return Skills();
        }
        return TapObject(inPanel("SkillPresetPanel", "CompleteButton"));
    case SkillStep::Close:
        if (!menu) return finish();
        // Goes through the menu found above instead of Close("SkillPanel"), since that name also
        // fits the battle's skill bar.
        return TapObject(app::FindUnder(menu->transform(), "CloseButton"));
    }
    return false;
}

// ---- the guild routine -----------------------------------------------------------------------

engine::GameObject* ScriptedPlayer::InGuildPanel(const char* name) const {
    // Null while the guild panel is closed. TapObject accepts null, so the steps below can nest
    // the two calls without a check in between.
    engine::GameObject* panel = world_.Find("GuildPanel");
    return panel && panel->activeInHierarchy() ? app::FindUnder(panel->transform(), name) : nullptr;
}

// Looks at the panel first and then either founds a guild (Create, Confirm) or searches the list
// (Pick, Join) before it closes. Whether that worked is not checked at the time: guildFound_ is
// set when a later visit sees MyGuildView.
bool ScriptedPlayer::Guild() {
    constexpr double kGuildEvery = 30;
    constexpr double kReplyWait = 1.5;   // real seconds for the guild refresh to answer
    auto finish = [this] {
        guild_ = GuildStep::Idle;
        // In a guild, the routine has nothing more to do this run.
        nextGuildAt_ = guildFound_ ? std::numeric_limits<double>::infinity() : world_.ClockState().time + kGuildEvery;
        return false;
    };
    // Arms the wait at each change of step, so the new step reads the screen after the reply has
    // had time to arrive and not as it was before the tap.
    auto next = [this](GuildStep step) {
        guild_ = step;
        guildTries_ = 0;
        guildWaitUntil_ = world_.ClockState().realtime + kReplyWait;
    };
    auto label = [this](const char* name) -> std::string {
        engine::GameObject* object = InGuildPanel(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    };
    // The refresh answers in real time; waiting for it is no try.
    if (world_.ClockState().realtime < guildWaitUntil_) return false;
    // A step that does not come about (a lock, a refusal) gives the visit up.
    if (++guildTries_ > 12 && guild_ != GuildStep::Close) next(GuildStep::Close);
    const PlayerData& record = DataController::playerData();
    switch (guild_) {
    case GuildStep::Idle: return false;
    case GuildStep::Open:
        if (Visible("GuildPanel")) {
            next(GuildStep::Look);
            return false;
        }
        if (guildTries_ > 4) return finish();   // the menu is locked
        // The guild button sits in the folded side menu.
        return Visible("Guild") ? Tap("Guild") : Tap("MenuButton");
    case GuildStep::Look:
        if (InGuildPanel("MyGuildView")) guildFound_ = true;
        if (guildFound_ || !InGuildPanel("GuildFinder")) {
            next(GuildStep::Close);
            return false;
        }
        guildRow_ = 0;
        // Founding needs a configured name and at least 100000 ruby. With 99999, or without a
        // name, the routine looks for a guild to join.
        next(!options_.guildName.empty() && record.gemData.ruby >= 100000 ? GuildStep::Create : GuildStep::Pick);
        return false;
    case GuildStep::Create:
        if (!InGuildPanel("CreateGuildPanel")) return TapObject(InGuildPanel("CreateGuildTab"));
        // Filling the fields queues no pointer press, so all four are set in one call and the
        // toggle below is the call's single tap.
        for (auto [field, text] : {std::pair{"GuildNameInput", options_.guildName}, std::pair{"GuildLimitStageInput", std::string("0")},
                                   std::pair{"GuildNoticeInput", std::string("환영합니다")},
                                   std::pair{"GuildInfoInput", std::string("함께해요")}})
            if (engine::GameObject* input = InGuildPanel(field))
                if (auto* box = input->GetComponent<engine::InputField>()) box->SetText(text);
        next(GuildStep::Confirm);
        return TapObject(InGuildPanel("IsOpenGuildToggle"));
    case GuildStep::Confirm:
        next(GuildStep::Close);
        return TapObject(InGuildPanel("CreateButton"));
    case GuildStep::Pick: {
        // The finder's rows in order; a free-join one is opened to read its condition.
        engine::GameObject* list = InGuildPanel("GuildList");
        // One row is found by name, and the rest of the list is gathered through its parent.
        // Inactive rows are left out, so guildRow_ counts only what the list shows.
        std::vector<engine::GameObject*> rows;
        if (engine::GameObject* content = list ? app::FindUnder(list->transform(), "GuildListItem") : nullptr)
            for (engine::Transform* row : content->transform().parent()->children())
                if (row->gameObject().activeInHierarchy()) rows.push_back(&row->gameObject());
        // guildRow_ moves past a row before the row is examined. When Join turns a guild down and
        // returns to Pick, the search goes on behind it instead of opening the same row again.
        while (guildRow_ < rows.size()) {
            engine::GameObject* row = rows[guildRow_++];
            engine::GameObject* type = app::FindUnder(row->transform(), "GuildTypeText");
            auto* text = type ? type->GetComponent<engine::Text>() : nullptr;
            if (!text || text->text != "자유가입") continue;
            next(GuildStep::Join);
            // Cancels the wait that next has just armed, so the details opened by this tap are
            // read on the next turn instead of 1.5 seconds later.
            guildWaitUntil_ = 0;
            return TapObject(app::FindUnder(row->transform(), "InfoButton"));
        }
        next(GuildStep::Close);
        return false;
    }
    case GuildStep::Join: {
        std::string term = label("SelectGuildTermText");
        // atoi reads the leading digits and ignores the text behind them; a label with no leading
        // number gives 0, which any stage index of 0 or more meets.
        int condition = std::atoi(term.c_str());
        // The guild is joined only if its details still say free joining and the record reaches
        // the condition: with a condition of 50, a maxStageIndex of 49 is turned down and 50 is
        // enough.
        if (label("SelectGuildTypeText") != "자유가입" || condition > record.maxStageIndex) {
            // Set directly, because next would add the 1.5 second wait before each further row.
            guild_ = GuildStep::Pick;
            return false;
        }
        next(GuildStep::Close);
        return TapObject(InGuildPanel("JoinButton"));
    }
    case GuildStep::Close:
        // A guild visit is over only when the panel is seen closed, so finish cannot leave it open
        // over the stage.
        if (!Visible("GuildPanel")) return finish();
        return Close("GuildPanel");
    }
    return false;
}

// ---- the mail routine ------------------------------------------------------------------------

bool ScriptedPlayer::MailCellsShown(const char* contentName) const {
    engine::GameObject* panel = world_.Find("PostPanel");
    engine::GameObject* content = panel && panel->activeInHierarchy() ? app::FindUnder(panel->transform(), contentName) : nullptr;
    // The other tab's list is hidden.
    if (!content || !content->activeInHierarchy()) return false;
    // One active row is enough. activeSelf will do here because the list itself was just found
    // active in the hierarchy.
    for (engine::Transform* row : content->transform().children())
        if (row->gameObject().activeSelf()) return true;
    return false;
}

// Opens the mail panel, brings its first tab forward, presses AllButton if that tab lists
// anything, and closes. A change of step arms the real-time wait, and the calls made during it
// return before the try counter, so a slow reply does not use up tries.
bool ScriptedPlayer::Mail() {
    constexpr double kMailEvery = 300;
    constexpr double kReplyWait = 1.5;   // real seconds for the list to answer
    auto next = [this](MailStep step) {
        mail_ = step;
        mailTries_ = 0;
        mailWaitUntil_ = world_.ClockState().realtime + kReplyWait;
    };
    if (world_.ClockState().realtime < mailWaitUntil_) return false;
    // Close is exempt from the limit: its tap is repeated until the panel is gone.
    if (++mailTries_ > 8 && mail_ != MailStep::Close) next(MailStep::Close);
    switch (mail_) {
    case MailStep::Idle: return false;
    case MailStep::Open:
        if (Visible("PostPanel")) {
            next(MailStep::Look);
            return false;
        }
        if (mailTries_ > 4) {
            // The menu is locked: try again next time.
            mail_ = MailStep::Idle;
            nextMailAt_ = world_.ClockState().time + kMailEvery;
            return false;
        }
        return Tap("Post");
    case MailStep::Look: {
        // The panel opens on the tab shown last.
        if (!Visible("PostTabPanel0")) return Tap("PostTab0");
        // Read before AllButton is tapped: an empty list gets no tap, and the visit goes straight
        // to closing.
        bool cells = MailCellsShown("PostContents");
        engine::GameObject* panel = world_.Find("PostPanel");
        // The step changes before the tap, so AllButton is pressed at most once per visit, and the
        // wait armed here gives the claim time before the panel is closed.
        next(MailStep::Close);
        return cells && panel && TapObject(app::FindUnder(panel->transform(), "AllButton"));
    }
    case MailStep::Close:
        if (!Visible("PostPanel")) {
            mail_ = MailStep::Idle;
            // The interval counts from the moment the panel is seen closed, not from the start of
            // the visit.
            nextMailAt_ = world_.ClockState().time + kMailEvery;
            return false;
        }
        return Close("PostPanel");
    }
    return false;
}
