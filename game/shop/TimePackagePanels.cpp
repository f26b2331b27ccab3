// The time store's two panels: showing a tier, stepping between tiers, buying, and the list of
// offers held.
#include "shop/TimePackageManager.h"

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "shop/PurchaseLog.h"
#include "shop/PurchaseManager.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Panel elements are pointers that start out null, so these two helpers skip a missing one and the
// callers need no checks.
void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Builds a reward entry of type Gem. The code, such as "ruby", picks the currency, so one reward
// list can mix several currencies.
RewardItemData Currency(const std::string& code, double count) {
    RewardItemData entry;
    entry.itemType = EnumManager::RewardItem::Gem;
    entry.gemType = code;
    entry.count = count;
    return entry;
}

// Turns a position into an offer, or null for -1 and for a position past the end. The pointer goes
// into the live list, so an erase or insert there makes it unusable.
OwnTimePackage* SelectedOffer(int position) {
    auto& list = DataController::timePackageData().datas;
    return position >= 0 && position < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(position)] : nullptr;
}

}  // namespace

// The store counts as locked while "timestore" is in the game's menu locks. Without a game
// controller it counts as open.
bool TimePackageManager::StoreLocked() const {
    const GameController* game = GameController::Instance();
    return game && std::find(game->menuLock.begin(), game->menuLock.end(), "timestore") != game->menuLock.end();
}

// ---- showing a tier --------------------------------------------------------------------------

void TimePackageManager::SetOnePackagePanel(const std::string& type, int level) {
    if (StoreLocked()) return;
    Show(one.Panel, true);
    ShowTier(one, type, level);
}

// Unlike the one-offer panel, which is left as it was under a lock, the store panel is closed
// here, because OpenTimePackagePanel shows it before the lock is tested.
void TimePackageManager::SetPackagePanel(const std::string& type, int level) {
    if (StoreLocked()) {
        Show(store.Panel, false);
        return;
    }
    ShowTier(store, type, level);
}

// Fills one panel from the sheet row of a tier and remembers type, position and row, which Step
// and Buy work from afterwards. A level of -1 asks for a default tier. SelectedTimePackageData
// must be set beforehand, since the free tier's toggle depends on the selected offer.
void TimePackageManager::ShowTier(TierView& view, const std::string& type, int level) {
    nowType = type;
    const TimePackageInfo* track = RecordOf(type);
    const auto* rows = RowsOf(type);
    if (!track || !rows) return;
    const int a = track->activateLevel, p = track->purchaseLevel;
    // With 3 tiers open and 1 bought, this gives position 1, the second tier. With 3 open and 3
    // bought it stays on position 2, the last open one. With none open and none bought it gives
    // -1, which the clamp lifts to 0.
    if (level == -1) level = a == p ? p - 1 : p;   // the tier after the last one bought
    level = std::clamp(level, 0, kFreeTier);
    selectIndex = level;
    const TimePackageObj& row = *(*rows)[static_cast<std::size_t>(level)];
    SelectedTimePackageInfo = &row;

    Show(view.SaleTag, !row.sale.empty());
    if (!row.sale.empty()) SetLabel(view.SaleText, row.sale);
    // Every toggle is hidden first, because the panel may still show those of a track with more
    // open tiers.
    for (int j = 0; j < kTiers; ++j) {
        Show(view.OffToggles[static_cast<std::size_t>(j)], false);
        Show(view.OnToggles[static_cast<std::size_t>(j)], false);
    }
    // Only opened paid tiers get a toggle, the "on" object for the tier shown and the "off" object
    // for the others. The cap at 9 leaves the last position to the free tier below.
    for (int j = 0; j < std::min(a, kFreeTier); ++j) {
        Show(view.OnToggles[static_cast<std::size_t>(j)], j == level);
        Show(view.OffToggles[static_cast<std::size_t>(j)], j != level);
    }
    const OwnTimePackage* offer = SelectedOffer(SelectedTimePackageData);
    // Once the offer's free ruby has been collected, the free tier keeps both toggles hidden.
    if (!offer || !offer->isGetFreeRuby) {
        Show(view.OnToggles[kFreeTier], level == kFreeTier);
        Show(view.OffToggles[kFreeTier], level != kFreeTier);
    }
    if (view.PackageImage) view.PackageImage->SetSprite("UI/Shop/" + row.ico_path);
    SetLabel(view.TitleText, level < kFreeTier ? row.name + " " + std::to_string(row.level) : row.name);
    SetLabel(view.PriceText, GemsViewer::FormatN0(row.price));

    // Cells of the previous tier are handed back before the list is cleared, as these pointers are
    // what the panel uses to reach them.
    for (ShopListItem* cell : view.ItemInfos)
        if (cell) cell->PushItem();
    view.ItemInfos.clear();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // Types and counts are parallel lists, so the loop ends at the shorter one. Without a pool
    // manager the tier shows no item cells.
    for (std::size_t i = 0; pools && i < row.itemType.size() && i < row.itemCount.size(); ++i) {
        engine::GameObject* object = pools->Spawn("ShopListItem", view.ItemListTransform);
        ShopListItem* cell = object ? object->GetComponent<ShopListItem>() : nullptr;
        if (!cell) continue;
        object->transform().SetAsLastSibling();
        view.ItemInfos.push_back(cell);
        cell->SetItemInfo(row.itemType[i], row.itemCount[i]);
    }
}

// ---- previous and next -----------------------------------------------------------------------

void TimePackageManager::Step(bool next, bool onePanel) {
    const TimePackageInfo* track = RecordOf(nowType);
    if (!track) return;
    int target;
    if (!next) {
        if (selectIndex <= 0) return;
        target = selectIndex == kFreeTier ? track->activateLevel - 1 : selectIndex - 1;
    } else {
        if (selectIndex > 8) return;
        target = selectIndex + 1;
        if (target >= track->activateLevel) {
            const OwnTimePackage* offer = SelectedOffer(SelectedTimePackageData);
            // With the free ruby already collected, the last open paid tier is the end of the row.
            if (offer && offer->isGetFreeRuby) return;
            target = kFreeTier;
        }
    }
    if (onePanel) SetOnePackagePanel(nowType, target);
    else SetPackagePanel(nowType, target);
}

void TimePackageManager::PrevOnePack() { Step(false, true); }
void TimePackageManager::NextOnePack() { Step(true, true); }
void TimePackageManager::PrevPack() { Step(false, false); }
void TimePackageManager::NextPack() { Step(true, false); }

// ---- buying ----------------------------------------------------------------------------------

bool TimePackageManager::Buy() {
    const TimePackageObj* row = SelectedTimePackageInfo;
    OwnTimePackage* offer = SelectedOffer(SelectedTimePackageData);
    if (!row || !offer) return false;
    const GameController* game = GameController::Instance();
    // Single products can be locked by their sheet index, separately from the lock on the whole
    // store.
    if (game && std::find(game->storeLock.begin(), game->storeLock.end(), std::to_string(row->index)) !=
                    game->storeLock.end()) {
        NotificationManager::Toast(game->lockMessages.size() > 1 ? game->lockMessages[1] : std::string());
        return false;
    }
    PlayerData& record = DataController::playerData();
    // Levels count from 1 and positions from 0, so the free tier at position 9 has level 10.
    const bool free = row->level == kTiers;
    // The free tier costs nothing, so the cash is not asked for it.
    if (!free && record.gemData.dia < row->price) {
        NotificationManager::Toast("캐시가 부족합니다.");
        return false;
    }
    RewardManager* rewards = RewardManager::Instance();
    const std::string tag = "buy_timepack_code : " + std::to_string(row->index);
    if (!free) {
        record.gemData.dia -= row->price;
        std::vector<RewardItemData> list;
        for (std::size_t i = 0; i < row->itemType.size() && i < row->itemCount.size(); ++i)
            list.push_back(Currency(row->itemType[i], row->itemCount[i]));
        // The offer disappears with a paid purchase, so free ruby not yet collected is added to
        // the same reward.
        if (!offer->isGetFreeRuby) list.push_back(Currency("ruby", kFreeRuby));
        if (rewards) {
            rewards->RewardItemDatas = std::move(list);
            rewards->SetRewardItem(tag, true);
        }
        SendLog();
        auto& offers = DataController::timePackageData().datas;
        // From here on `offer` must not be used, and later offers have moved down one place. The
        // selection is therefore cleared instead of pointing at a neighbour.
        offers.erase(offers.begin() + SelectedTimePackageData);
        SelectedTimePackageData = -1;
        DataController::SaveTimePackageData();
    } else if (offer->isGetFreeRuby) {
        NotificationManager::Toast("이미 수령한 상품입니다.");
    } else {
        if (rewards) {
            rewards->RewardItemDatas = {Currency("ruby", kFreeRuby)};
            rewards->SetRewardItem(tag, true);
        }
        // The report says what the free tier granted.
        PurchaseLog::SendOffer(row->index, {"ruby"}, {static_cast<int>(kFreeRuby)});
        offer->isGetFreeRuby = true;
        DataController::SaveTimePackageData();
        if (GameController* controller = GameController::Instance()) ++controller->timeFreeTaken;
    }
    // The free tier, level 10, leaves the track's purchase record alone.
    if (row->level <= 9)
        if (TimePackageInfo* track = RecordOf(nowType)) {
            // Buying level 3 stores 3, which is also the position of the next tier, so the default
            // choice moves on by itself. The cap of 8 keeps that choice on the last paid tier
            // after level 9, and the maximum stops a cheaper purchase from lowering it.
            track->purchaseLevel = std::max(track->purchaseLevel, std::min(row->level, 8));
            track->purchasePrice += row->price;
        }
    return true;
}

void TimePackageManager::OneBuyButton() {
    if (!Buy()) return;
    CheckTimePackageIcon();
    Show(one.Panel, false);
}

// The list is rebuilt first, which selects its first cell again after a paid purchase has cleared
// the selection.
void TimePackageManager::BuyButton() {
    if (!Buy()) return;
    RefreshTimePackageList();
    CheckTimePackageIcon();
}

void TimePackageManager::SendLog() {
    const TimePackageObj* row = SelectedTimePackageInfo;
    if (row) PurchaseLog::SendOffer(row->index, row->itemType, row->itemCount);
}

// ---- the list of offers ----------------------------------------------------------------------

void TimePackageManager::OpenTimePackagePanel() {
    Show(store.Panel, true);
    RefreshTimePackageList();
}

// Rebuilds the list with one cell per track, dropping expired offers on the way, and selects the
// first cell. Offers of dice, dice and potion give two cells, the first with a count of 2. The
// panel closes when no cell is left.
void TimePackageManager::RefreshTimePackageList() {
    for (TimePackListItem* cell : TimePackageList)
        if (cell) cell->PushItem();
    TimePackageList.clear();
    auto& offers = DataController::timePackageData().datas;
    if (offers.empty()) {
        Show(store.Panel, false);
        return;
    }
    // Read in place: a copied optional trips GCC's -O3 maybe-uninitialized check.
    auto* clock = TimeManager::Instance();
    const DateTime* now = clock && clock->currentTime ? &*clock->currentTime : nullptr;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    for (std::size_t i = 0; i < offers.size();) {
        auto end = DateTime::Parse(offers[i].limitTime);
        // An offer whose end time can't be parsed counts as expired. While the server time is
        // unknown, nothing is dropped.
        if (now && (!end || *end < *now)) {
            offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(i));
            DataController::SaveTimePackageData();
            // The erase moved the next offer into place i, so i stays as it is.
            continue;
        }
        auto same = std::find_if(TimePackageList.begin(), TimePackageList.end(),
                                 [&](const TimePackListItem* cell) { return cell->timeData.type == offers[i].type; });
        if (same != TimePackageList.end()) {
            ++(*same)->count;
            (*same)->UpdateUI();
        } else if (engine::GameObject* object = pools ? pools->Spawn("TimePackListItem", LeftListTransform) : nullptr) {
            if (auto* cell = object->GetComponent<TimePackListItem>()) {
                object->transform().SetAsLastSibling();
                TimePackageList.push_back(cell);
                cell->SetItemInfo(offers[i]);
            }
        }
        ++i;
    }
    if (TimePackageList.empty()) {
        Show(store.Panel, false);
        return;
    }
    selectItemIndex = 0;
    TimePackageList.front()->Select();
}

// ---- list cells ------------------------------------------------------------------------------

void TimePackListItem::OnEnable() {
    EventManager::SelectTimePackageListItemEvent.Add(this, &TimePackListItem::UpdateUI);
}

void TimePackListItem::OnDisable() {
    EventManager::SelectTimePackageListItemEvent.Remove(this, &TimePackListItem::UpdateUI);
}

// Keeps its own copy of the offer, so the cell stays valid when the list is changed. The count
// goes back to 1 because a pooled cell may carry an old one.
void TimePackListItem::SetItemInfo(const OwnTimePackage& data) {
    timeData = data;
    count = 1;
    index = data.index;
    UpdateUI();
}

void TimePackListItem::UpdateUI() {
    SetLabel(TitleText, count != 1 ? timeData.name + "(" + std::to_string(count) + ")" : timeData.name);
    SetLabel(TimeText, TimePackageManager::TimeLeftText(timeData.limitTime));
    const TimePackageManager* manager = TimePackageManager::Instance();
    const bool selected = manager && manager->selectItemIndex == index;
    if (SelectImage)
        SelectImage->color = engine::ColorUtility::ParseHtmlString(selected ? "#6957CA" : "#392E73").value_or(engine::Color::white());
}

// Finds the offer by its number, since positions shift with every removal. Position and number are
// stored before the panel is filled and the event is sent, because ShowTier reads the first and
// UpdateUI compares the second.
void TimePackListItem::Select() {
    TimePackageManager* manager = TimePackageManager::Instance();
    if (!manager) return;
    auto& offers = DataController::timePackageData().datas;
    auto it = std::find_if(offers.begin(), offers.end(), [this](const OwnTimePackage& o) { return o.index == index; });
    manager->SelectedTimePackageData = it == offers.end() ? -1 : static_cast<int>(it - offers.begin());
    manager->selectItemIndex = index;
    manager->SetPackagePanel(timeData.type, -1);
    EventManager::Instance().SelectTimePackageListItem();
}

void TimePackListItem::PushItem() {
    if (auto* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}
