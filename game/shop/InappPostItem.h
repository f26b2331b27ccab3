#pragma once
// One purchase mail: a pooled cell ("InappItem") showing what its product holds, and its claim
// button. Also the goods of the six products' purchase mail.

#include "engine/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Image;
class Text;
}  // namespace engine

class InappPostItem : public engine::Component {
public:
    struct Goods {
        const char* productId;   // in the store's product order: the position is the product index
        int dia;                 // cash
        int mileage;
        const char* title;
        const char* text;
    };
    static constexpr std::size_t kProductCount = 6;
    static const std::array<Goods, kProductCount>& Products();
    // The product's goods; none for an id outside the six.
    static const Goods* GoodsOf(std::string_view productId);
    static const std::array<std::string, kProductCount>& PostIconSprite();
    // Adds cash and mileage to the player record; no event, no save (the caller's).
    static void Grant(int dia, int mileage);

    // A product outside the six keeps the template's title, text and icon.
    void SetItemInfo(const std::string& productId, const std::string& uniqueId);
    void GetButton();
    // Grants the product's cash and mileage; nothing for a product outside the six. The claim
    // grants the product taken at the press, whatever the cell shows when the reply comes.
    static void GetReward(std::string_view productId);
    void PushItem();

    engine::Text *TitleText = nullptr, *ItemInfoText = nullptr;
    engine::Image* PostIcon = nullptr;
    std::string product_id, unique_id;
};
