#pragma once
// What every server-drawn summon shares: the start checks, the result window (count, price, skip
// and repeat switches, the end panel with its summon-again button), the batch routine (a GET of
// the draw script with the stored experience; the reply read and checked, then paid, then
// granted and saved; the reveal on game time; the repeat with the same price and payment kind)
// and the helpers of the summon levels and their reward tracks. Each summon fills in its record,
// prices, cells and what follows a grant.
//
// Sections (GatchaFlow.cpp): start · batch routine · levels and tracks

#include "equipment/GatchaData.h"

#include "engine/Component.h"
#include "engine/Routine.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine
struct RewardItemData;

class GatchaFlow : public engine::Component {
public:
    // The five batches of every summon and their ticket prices (one ticket per ten draws).
    static constexpr std::array<int, 5> kDraws{10, 30, 300, 3000, 30000};
    static constexpr std::array<int, 5> kTickets{1, 3, 30, 300, 3000};
    void OnClickSkipToggle();
    bool drawing() const { return drawing_; }      // a batch is out or being revealed
    static constexpr double kDrawTimeout = 10.0;   // seconds, real time; then as an empty reply
    // The drawn indexes counted per item, highest count first, first appearance among ties.
    static std::vector<std::pair<int, int>> GroupDraws(const std::vector<int>& draw);

    // ---- levels and tracks
    // The first position whose running sum of `levelExps` exceeds `exp`; the table's length once
    // the whole sum is reached.
    static int DrawLevel(const std::vector<int>& levelExps, int exp);
    // The level of `exp` on every level label and the way to the next level on every bar and bar
    // text; full bars and "MAX" from `maxLevel` on.
    static void ShowLevel(const std::vector<engine::Text*>& levels, const std::vector<engine::Slider*>& bars,
                          const std::vector<engine::Text*>& barTexts, const std::vector<int>& levelExps, int maxLevel, int exp);
    // The next claim of a track, or nothing once it is paid out (or the counter is corrupt).
    static std::optional<std::size_t> NextClaim(const int* claimed, std::size_t length);
    // A level reward through the shared reward popup, which saves with `saveTag`.
    static void ShowReward(const RewardItemData& reward, const char* saveTag);
    // A reward cell's marks: the lock while locked, else the red dot and the pointing finger.
    static void ShowLock(engine::GameObject* lock, engine::GameObject* redDot, engine::GameObject* finger, bool isLock);

    // ---- the result window (the screen builder sets them; any may be absent)
    engine::GameObject* GatchaPanel = nullptr;
    engine::GameObject* EndPanel = nullptr;
    engine::Button* AgainButton = nullptr;
    engine::Text* CountText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Image* PriceIcon = nullptr;
    engine::Toggle* SkipToggle = nullptr;
    engine::Toggle* RepeatToggle = nullptr;
    std::vector<engine::GameObject*> TicketViewers;   // by kind; one for a single-kind summon
    engine::GameObject* LoadingPanel = nullptr;       // while a 30,000-draw batch is out

    void OnDisable() override;

protected:
    struct Batch {
        int kind = 0;   // the summon's own kind index; 0 for a single-kind summon
        int count = 0;
        int price = 0;
        bool isTicket = false;
    };

    // Disconnected, a batch out, the lock key listed, the price not held: false, after the toast
    // where the player is told. Sets the skip switch from the record.
    bool MayStart(const Batch& batch, const char* lockKey);
    // Opens the window for the batch, binds summon-again to `again` and starts the routine.
    void Open(const Batch& batch, std::function<void()> again);

    // ---- what each summon fills in
    virtual bool CanPay(const Batch& batch) const = 0;
    virtual bool Pay(const Batch& batch) = 0;
    virtual std::string TicketSprite(int kind) const = 0;
    virtual int StoredExp(int kind) const = 0;       // -1 blocks the kind
    virtual std::string DrawScript() const = 0;      // "api/draw_proc.php" and the like
    virtual int Ladder(int kind) const = 0;          // items a reply may name
    virtual int TopLevel() const = 0;                // highest level a reply may name
    virtual void Paid(const Batch&) {}
    virtual void Grant(int kind, int item, int copies) = 0;
    // After the grant: record, refreshes, save. `first` once per started summon.
    virtual void Granted(const Batch& batch, const GatchaData& reply, bool first) = 0;
    virtual std::size_t CellCount() const = 0;
    virtual void HideCells() = 0;
    virtual void ShowCell(std::size_t cell, int kind, int item, int count) = 0;

    // The batch and its repeats; `grouped`: one cell per distinct item, else one per draw.
    engine::Routine DrawRoutine(Batch batch, bool grouped);

    // Blocked experience: the end panel too, so the player can leave the window.
    bool endPanelWhenBlocked = false;

public:
    GatchaData data;   // the last reply read

private:
    void RepeatOff();
    bool drawing_ = false;
};
