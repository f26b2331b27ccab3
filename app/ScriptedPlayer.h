#pragma once
// A player for headless runs: it looks at the widgets on screen each frame and presses what a
// player presses on the main road: the sign-in button, the nickname, the start button, taps
// through the story; on the stage, the boss button when it reads "BOSS" or leads back to the best
// stage, the auto-boss switch whenever it is off, the defeat panel's close button, and every 60 s
// of game time the next skill preset that holds a skill when more than one does. Every few
// minutes it visits the equipment screen, the aura and pet summons (ten-draws, reward claims), and the 오라 menu (auto-wear when it owns an aura and
// wears none; owned pets into empty battle slots, the highest first); without a guild, every
// 30 s of game time it opens the guild panel to found the guild it was given or join a free one
// it qualifies for; every 300 s on the normal stage it opens the mailbox and claims all its mail,
// and the mission panel to claim what each tab offers; the attendance board when its dot shows;
// every minute it rerolls a random ability (holding the reroll from 500 dice), and every 300 s it
// switches to the next combined preset; every 90 s it enters the first open dungeon lobby that lets
// it in; every 120 s on the normal stage it tries the promotion trial of a circle it has not tried
// yet. Early on, and every 300 s, it wears its highest normal costume and upgrades it; once a run
// it buys the first premium-currency product on the local store's pay panel, then claims its
// purchase mail on the mail panel's purchase tab; every 300 s it greets on the chat's full channel
// and watches for another player's message. While world-boss entries are left, every 300 s it
// fights the world boss once from the challenge tab and waits for the result. In a guild, every
// 300 s it claims all guild missions that are done, and every 600 s it plays a guild siege.
// It only taps the screen and types into fields, as a player would.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class ScriptedPlayer {
public:
    struct Options {
        std::string login;      // "guest" or "google"; empty: leave the sign-in screen alone
        std::string nickname;   // empty: leave the nickname panel open
        bool growth = true;     // false: leave the growth screens alone
        std::string guildName;  // founds this guild when it can; empty: joins a free one
    };
    ScriptedPlayer(engine::World& world, Options options);

    // Called once a frame, before the world's frame.
    void Act();

    // A number as the game writes it with Korean four-digit units ("1억 2345만", "5만 ", "950");
    // none for another text.
    static std::optional<double> ReadKoreanNumber(std::string_view text);

private:
    bool Tap(const char* objectName);
    bool TapObject(engine::GameObject* object);
    bool Close(const char* panelName);
    void TapAt(float x, float y);
    // Turns the wheel over a list until the item's centre lies in its view: true when it turned,
    // false once the item shows (a tap outside the view would land on whatever lies there).
    bool ScrollIntoView(const char* listName, const std::string& itemName);
    bool Visible(const char* objectName) const;
    bool AutoBossOff() const;
    bool BossButtonReady() const;
    bool VisitEquipment();     // one tap of the equipment round, or false when there is none to make
    bool VisitSummon();        // the same for the summon round
    bool VisibleUnder(const char* objectName, const char* childName) const;
    bool Growth();                         // one action of the growth routine; false when idle
    engine::GameObject* CheapestPurpleButton() const;
    bool Guild();                          // one action of the guild routine; false when idle
    bool Summary();                        // one action of the stat-summary visit; false when idle
    std::optional<double> Number(const char* objectName) const;   // a label's number, commas allowed
    engine::GameObject* PurpleButton(const char* objectName) const;
    bool NextPreset();                     // taps the next skill preset that holds a skill
    bool Skills();                         // one action of the skill routine; false when idle
    engine::GameObject* AcquirableCard() const;
    engine::GameObject* InGuildPanel(const char* name) const;
    bool Companions();                     // one action of the aura and pet round; false when idle
    bool CellShows(const std::string& cell, const char* overlay) const;
    bool Shop();                           // one action of the shop routine; false when idle
    bool TimeOffer();                      // one action on the one-offer panel of the time store
    engine::GameObject* AdRowButton() const;
    bool Mail();                           // one action of the mail routine; false when idle
    bool Passes();                         // one action of the pass visit; false when idle
    bool MailCellsShown(const char* contentName) const;   // a cell of that tab's list shows
    void HoldAt(engine::GameObject& object, double seconds);
    // The one purchase of a run (ScriptedPlayerStore.cpp): one action each; false when idle.
    bool Store();
    bool StorePay();                       // answers the store's pay panel, over the loading cover
    // The purchase-tab visit after a purchase (ScriptedPlayerInapp.cpp): one action; false when idle.
    bool InappMail();
    // The relic and collection visits (ScriptedPlayerRelics.cpp): one action each; false when idle.
    bool Relics();
    bool Collection();
    bool OpenSideMenu(const char* button, const char* panel);
    // The chat visit (ScriptedPlayerChat.cpp): one action; false when idle or watching.
    bool Chat();
    bool ChatReady() const;
    bool ChatWatchOver() const;    // the watch saw another player's message, or its time is up
    bool OtherPlayerShown() const;
    // The aura and pet summons (ScriptedPlayerSummons.cpp): one action; false when idle.
    bool Summons();
    bool Costumes();   // the costume visit (ScriptedPlayerCostumes.cpp): one action; false when idle
    // The dungeon visit (ScriptedPlayerDungeon.cpp): one action; false when idle.
    bool Dungeon();
    engine::GameObject* DungeonExit() const;
    // The promotion trial (ScriptedPlayerPromotion.cpp): one action; false when idle.
    bool Trial();
    // The world-boss visit (ScriptedPlayerWorldBoss.cpp): one action; false when idle.
    bool WorldBoss();
    // The random-ability visit and the combined-preset switch (ScriptedPlayerAbilities.cpp).
    bool Abilities();
    bool Presets();
    bool AbilityVisitsIdle() const;
    // The attendance and mission visits (ScriptedPlayerMissions.cpp): one action each; false when idle.
    bool Attend();
    bool Missions();
    // The guild mission and siege visits (ScriptedPlayerGuildSiege.cpp): one action each; false when idle.
    bool GuildMissions();
    bool Siege();
    engine::GameObject* ShownInGuildPanel(const char* name) const;
    enum class GuildVisitStep;
    bool GuildVisitOpen(GuildVisitStep& step, int& tries);
    bool GuildVisitClose(GuildVisitStep& step, int tries, double& nextAt, double every);
    // The ranking visit (ScriptedPlayerRanking.cpp): one action; false when idle.
    bool Ranking();
    bool PullList(const char* boardName);
    bool Spins();   // the roulette and draw-event visit (ScriptedPlayerEvents.cpp)
    // Starts the visit due longest among those that can start on this screen; false when none.
    bool StartDueVisit();
    template <class Step>
    bool Begin(Step& step, Step open, int& tries, bool (ScriptedPlayer::*visit)());
    engine::GameObject* OpenAbilitySlot(bool withoutStat, double dice) const;

    engine::World& world_;
    Options options_;
    double nextActionAt_ = 0;      // real time
    bool pointerDown_ = false;
    int nicknameTries_ = 0;

    // The equipment round: `equipKind_` 0-7 is the kind being visited, `equipPhase_` the next
    // tap on it; -1 while no round runs.
    static constexpr double kEquipEvery = 180;   // game seconds between rounds
    double nextEquipAt_ = 60;                     // game time
    int equipKind_ = -1;
    int equipPhase_ = 0;
    int equipWaits_ = 0;
    // The summon round: kinds 0-4 in turn, `summonPhase_` the next tap on the kind.
    static constexpr double kSummonEvery = 240;
    double nextSummonAt_ = 30;
    int summonKind_ = -1;
    int summonPhase_ = 0;
    int summonWaits_ = 0;
    double releaseAt_ = -1;        // game time a held press ends; < 0 a tap
    enum class GrowthStep { Idle, Open, Tab, Step, Hold, LevelTab, LevelStep, LevelHold, Close };
    GrowthStep growth_ = GrowthStep::Idle;
    double nextGrowthAt_ = 10;     // game time
    int growthTries_ = 0;          // actions spent on the current step
    bool stepChosen_ = false;      // ×10 is set once a run
    // The stat summary: opened every 60 s of game time for 2 s; a purple soul button is held.
    enum class SummaryStep { Idle, Open, Stat, Look, Close };
    SummaryStep summary_ = SummaryStep::Idle;
    double nextSummaryAt_ = 60;    // game time
    double summaryUntil_ = 0;      // game time the summary closes
    int summaryTries_ = 0;
    // The skill routine: open the skill menu, acquire each skill its card offers, equip it
    // through the loadout editor, then close the menu.
    enum class SkillStep { Idle, Open, Tab, Acquire, Equip, Complete, Close };
    SkillStep skill_ = SkillStep::Idle;
    double nextSkillAt_ = 15;      // game time
    int skillTries_ = 0;
    std::string skillCard_;        // the card being acquired and equipped
    enum class GuildStep { Idle, Open, Look, Create, Confirm, Pick, Join, Close };
    GuildStep guild_ = GuildStep::Idle;
    double nextGuildAt_ = 30;      // game time
    double guildWaitUntil_ = 0;    // real time: the refresh reply has come by then
    int guildTries_ = 0;
    std::size_t guildRow_ = 0;     // the finder row being looked at
    bool guildFound_ = false;      // the guild panel showed the own guild
    static constexpr double kPresetEvery = 60;   // game seconds between two preset changes
    double nextPresetAt_ = kPresetEvery;         // game time
    // The aura and pet round: wear an owned aura when none is worn, then fill empty battle slots
    // with owned pets, the highest first.
    enum class CompanionStep { Idle, Open, Aura, Pets, Close };
    CompanionStep companion_ = CompanionStep::Idle;
    double nextCompanionsAt_ = 20;   // game time
    int companionTries_ = 0;
    // The shop visit: every 600 s of game time, one ad row of the general page.
    static constexpr const char* kAdTab = "ShopTab3";
    static constexpr const char* kAdPage = "ShopPage3";
    enum class ShopStep { Idle, Open, Page, Buy, Reward, Close };
    ShopStep shop_ = ShopStep::Idle;
    double nextShopAt_ = 120;      // game time
    int shopTries_ = 0;
    int offerSteps_ = 0;           // next presses on the one-offer panel
    bool offerBought_ = false;     // the free tier was pressed on this panel
    // Every few game minutes: a normal-relic ten-draw when the rubies allow it, and a visit to the
    // monster collection that collects every ready kind.
    enum class VisitStep { Idle, Open, Act, Close };
    VisitStep relic_ = VisitStep::Idle;
    double nextRelicAt_ = 90;        // game time
    int relicTries_ = 0;
    VisitStep collection_ = VisitStep::Idle;
    double nextCollectionAt_ = 150;  // game time
    int collectionTries_ = 0;
    // From early in the run (before any dungeon) and every few game minutes: on the shop's summon
    // page the aura and then the pet ten-draw while a ticket or the rubies pay it, then the claims
    // of every unlocked reward cell.
    enum class SummonsStep { Idle, Open, Kind, Draw, Reveal, Claim, Close };
    SummonsStep summons_ = SummonsStep::Idle;
    double nextSummonsAt_ = 25;      // game time
    int summonsKind_ = 0;            // 0 aura, 1 pet
    int summonsTries_ = 0;
    int summonsBatches_ = 0;         // pressed on the current kind
    enum class MailStep { Idle, Open, Look, Close };
    MailStep mail_ = MailStep::Idle;
    double nextMailAt_ = 20;       // game time
    double mailWaitUntil_ = 0;     // real time: the list reply has come by then
    int mailTries_ = 0;
    enum class ChatStep { Idle, Open, Type, Send, Watch, Close };
    ChatStep chat_ = ChatStep::Idle;
    double nextChatAt_ = 20;       // game time
    double chatUntil_ = 0;         // game time the panel closes at the latest
    int chatTries_ = 0;
    // The pass visit: claim-all on each of the three passes.
    enum class PassStep { Idle, Open, Claim, Close };
    PassStep pass_ = PassStep::Idle;
    double nextPassAt_ = 240;      // game time
    int passTries_ = 0;
    int passKind_ = 0;             // the pass whose claim-all comes next
    // The costume visit: wear the highest owned normal costume, then upgrade it while the coins
    // allow; early on, before any other visit, then every few game minutes.
    enum class CostumeStep { Idle, Open, Wear, Upgrade, Close };
    CostumeStep costume_ = CostumeStep::Idle;
    double nextCostumeAt_ = 8;     // game time
    int costumeTries_ = 0;
    // The dungeon visit: the lobbies in turn, the run, the way back.
    enum class DungeonStep { Idle, Open, Lobby, Tower, Enter, InRun, Leave, Close };
    DungeonStep dungeon_ = DungeonStep::Idle;
    double nextDungeonAt_ = 45;    // game time
    double dungeonSince_ = 0;      // game time the current step began
    int dungeonTries_ = 0;
    int dungeonLobby_ = 0;         // the lobby being tried; 7 the infinity tower
    int dungeonTowerTries_ = 0;
    int dungeonRuns_ = 0;          // runs begun in this visit
    std::array<std::string, 7> failedLevels_;   // by lobby: the level its last run failed at
    // The world boss, one fight a visit, from the challenge tab's lobby; no more visits once the
    // lobby shows no entries left.
    enum class WorldBossStep { Idle, Open, Tab, Lobby, Enter, InFight, Leave, Close };
    WorldBossStep worldBoss_ = WorldBossStep::Idle;
    double nextWorldBossAt_ = 40;  // game time
    double worldBossSince_ = 0;    // game time the current step began
    int worldBossTries_ = 0;
    bool worldBossDone_ = false;   // no entries left
    // The promotion trial, once per circle, from the trial button of the growth screen's
    // promotion tab; on its result panel it leaves.
    enum class TrialStep { Idle, Open, Tab, Enter, InTrial, Leave, Close };
    TrialStep trial_ = TrialStep::Idle;
    double nextTrialAt_ = 60;      // game time
    double trialSince_ = 0;        // game time the current step began
    int trialTries_ = 0;
    std::string triedCircle_;      // the circle title of the last trial entered
    // Every minute of game time on the random-ability tab: one reroll of the first open slot
    // without a stat, or from 500 dice a held reroll that spends them.
    enum class AbilityStep { Idle, Open, Tab, Reroll, Close };
    AbilityStep ability_ = AbilityStep::Idle;
    double nextAbilityAt_ = 45;     // game time
    int abilityTries_ = 0;
    // Every 300 s of game time the next combined preset, up to the fifth.
    enum class PresetStep { Idle, Open, Switch, Close };
    PresetStep preset_ = PresetStep::Idle;
    double nextCombinedAt_ = 300;   // game time
    int presetTries_ = 0;
    enum class StoreStep { Idle, Open, Page, Buy, Wait, Close };
    StoreStep store_ = StoreStep::Idle;
    double nextStoreAt_ = 200;     // game time
    double storeWaitUntil_ = 0;    // real time: the check has answered by then
    int storeTries_ = 0;
    bool storeDone_ = false;       // once a run
    // After a purchase, at most once per 300 s of game time: the mail panel's purchase tab,
    // claim-all when cells show.
    enum class InappStep { Idle, Open, Tab, Look, Close };
    InappStep inapp_ = InappStep::Idle;
    double nextInappAt_ = 0;        // game time
    double inappWaitUntil_ = 0;     // real time: the list or claim reply has come by then
    int inappTries_ = 0;
    int inappSettled_ = 0;          // purchases whose mail a visit has seen claimed
    // While the attendance button shows its dot (today's cell unclaimed): open the board and tap
    // the focused cell; the claim closes the board.
    enum class AttendStep { Idle, Open, Claim, Close };
    AttendStep attend_ = AttendStep::Idle;
    double nextAttendAt_ = 25;     // game time
    int attendTries_ = 0;
    // Every 300 s of game time on the mission panel: claim-all on each tab, then a ready free
    // total on the daily and weekly tabs (never a bought one).
    enum class MissionStep { Idle, Open, Tab, Claim, Close };
    MissionStep mission_ = MissionStep::Idle;
    double nextMissionAt_ = 300;   // game time
    int missionTries_ = 0;
    int missionTab_ = 0;
    // In a guild: every 300 s of game time the guild missions tab's claim-all when it is active;
    // every 600 s the siege at the level its lobby shows, until the countdown brings it back.
    enum class GuildVisitStep { Idle, Open, Tab, Act, Wait, Close };
    GuildVisitStep guildMissions_ = GuildVisitStep::Idle;
    double nextGuildMissionsAt_ = 120;   // game time
    int guildMissionsTries_ = 0;
    GuildVisitStep siege_ = GuildVisitStep::Idle;
    double nextSiegeAt_ = 150;           // game time
    double siegeSince_ = 0;              // game time the current step began
    double siegeStarted_ = 0;            // game time the map switch began
    int siegeTries_ = 0;
    // Every 600 s of game time: the ranking menu's stage board, pulled past its end once, its
    // world-boss board, then for a guild member the guild board.
    enum class RankingStep { Idle, Open, Pull, WorldBoss, WorldBossClose, Close, Guild, GuildClose };
    RankingStep ranking_ = RankingStep::Idle;
    double nextRankingAt_ = 400;   // game time
    int rankingTries_ = 0;
    // Every 300 s of game time on the roulette: the free spin and at most one ad-paid spin; then
    // one draw on each ready draw tab of the event screen. The steps run in this order.
    enum class RouletteStep { Idle, Open, Spin, Close, Events, DrawTab, DrawLook, DrawWait, EventsClose };
    RouletteStep roulette_ = RouletteStep::Idle;
    double nextRouletteAt_ = 60;   // game time
    int rouletteTries_ = 0;
    std::string rouletteLeft_;     // the spins label when the count last moved
    int drawTab_ = 0;              // the event tab being drawn on
    std::string drawLabel_;        // its count label before the draw
    double drawUntil_ = 0;         // game time the draw is waited for
};
