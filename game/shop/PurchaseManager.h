#pragma once
// The cash buy panel: the one confirmation through which packages, ruby packs, ad removal and the
// passes are bought. A caller names the product by its sheet code; the buy button checks and
// charges, sets the pass or ad-removal flags, grants through the reward popup, reports the
// purchase and tells the shop rows to redraw. It also receives the shop's ad rewards, once per
// reward, for the row that asked.

#include "core/Singleton.h"

#include <string>
#include <vector>

struct PurchaseInfoObj;
struct ShopDataItem;
class ShopListItem;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PurchaseManager : public Singleton<PurchaseManager> {
public:
    void SetBuyPanel(const std::string& itemCode);
    void PurchaseButton();
    void SendLog();
    void CloseButton();
    void GoDiaShop();
    void GoEventShop();
    void ShopAdReward(int index);

    std::string itemCode;
    const PurchaseInfoObj* info = nullptr;
    ShopDataItem* data = nullptr;

    engine::GameObject *OnePanel = nullptr, *SaleTag = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Text *SaleText = nullptr, *NameText = nullptr, *PriceText = nullptr;
    engine::GameObject *PackagePanel = nullptr, *PackageSaleTag = nullptr;
    engine::Image* PackageItemImage = nullptr;
    engine::Text *PackageSaleText = nullptr, *PackageNameText = nullptr, *PackagePriceText = nullptr;
    engine::GameObject* ItemListTransform = nullptr;
    std::vector<ShopListItem*> ItemInfos;
    engine::GameObject* EventPanel = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Special { None, StagePass, LevelPass, NewbiePass, RubyPack, AdFree };
    static Special SpecialOf(const std::string& code);
    void FillHead(engine::GameObject* tag, engine::Text* saleText, engine::Image* icon, engine::Text* name,
                  engine::Text* price) const;
};

// One line of a package's contents: icon, name and count. From the pool "ShopListItem".
class ShopListItem : public engine::Component {
public:
    void SetItemInfo(const std::string& itemType, double itemCount);
    void PushItem();
    // Returns `cells` to the pool and fills them again, one per item of `row`, under `parent`.
    static void Refill(std::vector<ShopListItem*>& cells, engine::GameObject* parent, const PurchaseInfoObj& row);

    engine::Image* ItemImage = nullptr;
    engine::Text* ItemInfoText = nullptr;
};
