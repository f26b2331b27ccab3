#pragma once
// What the ranking boards share: rows added ten at a time under `Contents` as the player pulls
// the list past its end; and for the stage and world-boss boards, which ask the server
// themselves, the list reply (its list time and rows), the one fetch per server-time reading and
// the loading panel held at least 0.5 s of game time.
//
// List reply: "skip" (unchanged since the list time sent), or the list time, '*', then rows each
// ended by '%', fields joined by '@'. Only the first two pieces of the '*' split count.

#include "core/DateTime.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

// What the stage and world-boss rows share: a player's rank, portrait, level and nickname.
class PlayerRankRow : public engine::Component {
public:
    engine::Text *RankText = nullptr, *LevelText = nullptr, *NicknameText = nullptr;
    engine::Image* SkinImage = nullptr;

protected:
    // Every text may come from another player or the server: none is trusted as rich text.
    void FillPlayer(const std::string& rank, const std::string& nickname, const std::string& level,
                    const std::string& skin_index);
};

class RankingBoard : public engine::Component {
public:
    static constexpr double kRequestTimeout = 10.0;   // seconds

    struct ListReply {
        std::string time;
        std::vector<std::string> rows;   // the '%' split, its last (empty) piece included
    };
    // None for "skip", and for a text without the list time's '*' (no list: nothing changes).
    static std::optional<ListReply> ParseListReply(std::string_view reply);
    static std::vector<std::string_view> Fields(std::string_view row);   // the '@' split
    // The own row's level: a guild member's carries " | " and the guild's name ("Lv." comes first).
    static std::string OwnLevelText();

    void LoadRankList();
    void OnScrollValueChanged(engine::Vector2 position);

    engine::ScrollRect* RankListScrollRect = nullptr;
    engine::GameObject* Contents = nullptr;
    std::vector<engine::GameObject*> RankItems;
    std::vector<std::string> datas;
    int currentIndex = 0;
    int itemsPerBatch = 10;
    bool isLoading = false;
    std::string time;                       // list time of the last accepted list
    // Server time of the last fetch; no reading equals the first value, so the first opening fetches.
    std::optional<DateTime> myTime = DateTime{-1};
    float minimumLoadingTime = 0.5f;
    double startTime = 0;                   // game time

protected:
    // Rows the list holds, and the most it shows.
    virtual int RowCount() const { return static_cast<int>(datas.size()) - 1; }
    virtual int MaxRows() const { return -1; }   // no limit
    // Spawns row `index` from the template `templateName` and fills it; null when the row cannot
    // be shown.
    virtual engine::GameObject* AddRow(int index) = 0;
    engine::GameObject* SpawnRow(const std::string& templateName);
    // Returns every shown row to its pool.
    void ClearRows();

    // True when the board fetched at this server-time reading already.
    bool SameReading() const;
    // Notes this reading as fetched, shows the loading panel and starts its minimum.
    void BeginFetch();
    // Takes a list reply; a new list time replaces the rows.
    void ApplyList(std::string_view reply);
    // Holds the loading panel for the rest of its minimum, then hides it.
    engine::Routine FinishFetch();
    void EndFetch();
    std::string BoardUrl(const std::string& script) const;   // the script with `date` = time

    void OnDisable() override;

private:
    bool fetching_ = false;
};
