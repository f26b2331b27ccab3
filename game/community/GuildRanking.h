#pragma once
// The guild board: the own guild pinned above the list GuildManager holds, at most 100 rows, ten
// at a time as the player pulls the list past its end. Rebuilt each time it becomes active.

#include "community/RankingBoard.h"

class GuildRankItem;

class GuildRanking : public RankingBoard {
public:
    static constexpr int kMaxRows = 100;

    void CloseButton();

    GuildRankItem* myRankItem = nullptr;

    void OnEnable() override;

protected:
    int RowCount() const override;
    int MaxRows() const override { return kMaxRows; }
    engine::GameObject* AddRow(int index) override;
};
