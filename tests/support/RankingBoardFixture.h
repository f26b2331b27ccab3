#pragma once
// The battle scene against the loopback server for the ranking boards, which fetch once per
// server-time reading: the server clock starts at a fixed reading that a test moves on by hand.

#include "support/BattleWorldFixture.h"

#include "community/RankingBoard.h"

#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>

class RankingBoardFixture : public ::testing::Test {
protected:
    BattleWorldFixture f{BattleOptions{.server = true}};

    void SetUp() override {
        f.Enter();
        f.Settle();
        f.clock->currentTime = DateTime::Parse("2026-12-21 10:00:00");
    }
    // The next time check's answer: a board asks again.
    void NextReading() { f.clock->currentTime = f.clock->currentTime->AddSeconds(60); }
    // Pulls a board's list past its end, as a drag beyond the last row does.
    void Pull(RankingBoard& board) {
        board.RankListScrollRect->SetVerticalNormalizedPosition(-0.05f);
        f.Step();
    }
    void Answer(const std::string& script, const std::string& body, int status = 200) {
        f.server().SetFault(script, gameserver::Fault{.status = status, .body = body});
    }
    int Requests(const std::string& script) { return f.server().RequestCount(script); }
};
