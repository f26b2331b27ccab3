#pragma once
// The world-boss board: the own rank asked first (which is also how a new ranking period shows),
// then the period's list, at most once per server-time reading. A failure of either toasts.

#include "community/RankingBoard.h"
#include "data/BigValue.h"

#include <string_view>

class WorldBossRankItem;

class WorldBossRanking : public RankingBoard {
public:
    static constexpr const char* kScript = "get_dragon_rank.php";
    static constexpr const char* kFailedText = "인터넷이 불안정합니다. 잠시후에 다시 시도해주세요.";

    // The own rank, then on its success the list.
    engine::Routine GetMyRank();
    engine::Routine GetRanking();
    // The own row from the record.
    void SetMyRankItem();
    void CloseButton();
    // A row's score from its mantissa and exponent texts; none when either is no number.
    static std::optional<BigValue> ParseScore(std::string_view mantissa, std::string_view exponent);

    WorldBossRankItem* myRankItem = nullptr;
    // Rows the board showed when its last opening had settled, for the status line; kept across
    // scene loads, which make a new board.
    static inline int shownRows = 0;

    void OnEnable() override;

protected:
    engine::GameObject* AddRow(int index) override;
};
