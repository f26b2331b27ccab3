#pragma once
// The per-player shop counters, kept in the player record as JSON text (shopDataJson).

#include <string>
#include <vector>

struct ShopDataItem {
    int index = 0;                // row of the purchase sheet
    std::string itemCode;
    int buy_count = 0;            // purchases left

    template <class S, class V> static void Fields(S& s, V& v) {
        v("index", s.index);
        v("itemCode", s.itemCode);
        v("buy_count", s.buy_count);
    }
};

struct ShopData {
    std::vector<ShopDataItem> shopDatas;

    template <class S, class V> static void Fields(S& s, V& v) { v("shopDatas", s.shopDatas); }
};
