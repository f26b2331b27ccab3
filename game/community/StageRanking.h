#pragma once
// The stage board: the player's own row on top and the server's list below, fetched at most once
// per server-time reading. Its close button is the full-screen panel's, which turns the battle
// cameras back on.

#include "community/RankingBoard.h"

class StageRankItem;

class StageRanking : public RankingBoard {
public:
    static constexpr const char* kScript = "get_stage_rank.php";

    engine::Routine GetRanking();
    // The own row from the record.
    void SetMyRankItem();

    StageRankItem* myRankItem = nullptr;
    // Rows the board showed when its last opening had settled, for the status line; kept across
    // scene loads, which make a new board.
    static inline int shownRows = 0;

    void OnEnable() override;

protected:
    engine::GameObject* AddRow(int index) override;
};
