#pragma once
// The battle scene's shop screens on the stand-in: tester01 plays, its saves and purchase reports
// reach the server, and the toasts it is shown are read off the screen.

#include "shop/ShopData.h"
#include "shop/ShopItem.h"
#include "startup/NavManager.h"

#include "support/BattleWorldFixture.h"
#include "support/ToastWatch.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

class ShopFixture : public ::testing::Test {
protected:
    BattleWorldFixture f{BattleOptions{.server = true}};
    ToastWatch toasts;

    virtual void BeforeEnter() {}   // the record as the scene should find it
    void SetUp() override {
        BeforeEnter();
        f.Enter();
        f.Settle();
        toasts.seen.clear();
    }

    PlayerData& record() { return f.record(); }
    ShopDataItem& counter(int index) { return *ShopItem::FindCounter(index); }
    // The screen's own cell of a sheet row (one of each), of the row kind T.
    template <class T = ShopItem> T& Cell(int index) {
        for (T* cell : f.tw.world().FindObjectsOfType<T>(true))
            if (cell->index == index) return *cell;
        throw std::runtime_error("no cell for row " + std::to_string(index));
    }
    void Open(const std::string& path) {
        NavManager::Instance()->OpenPanel(path);
        f.Step();
    }
    std::vector<std::string> Toasts() { return toasts.Take(); }
    static std::string Text(const engine::Text* text) { return text ? text->text : std::string(); }
};
