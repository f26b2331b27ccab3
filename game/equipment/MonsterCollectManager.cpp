/*
 * Numbers the book's rows, holds the ruby confirmation window and closes the panel. A row calls
 * OpenRubyCollectPanel, which stores its kind and level; OnClickRubyCollect later charges for that
 * stored pair, adds the step's experience to the record and has the row's LevelUp take the step.
 */
#include "equipment/MonsterCollectManager.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/MonsterCollectItem.h"
#include "equipment/RelicKind.h"
#include "shop/TimePackageManager.h"
#include "startup/ShowPanel.h"
#include "startup/SleepManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void MonsterCollectManager::Awake() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        // Must precede SetActive, since a row woken by it draws itself from the index assigned
        // here.
        items[i]->FirstSetting(static_cast<int>(i));
        items[i]->gameObject().SetActive(true);
    }
}

void MonsterCollectManager::OnEnable() {
    if (auto* clock = TimeManager::Instance()) clock->Save("SaveCollection", true);
}

void MonsterCollectManager::OpenRubyCollectPanel(int kind, int kindLevel) {
    const auto& steps = RelicSheets().collectionInfo;
    if (kindLevel < 0 || kindLevel >= static_cast<int>(steps.size())) return;
    index = kind;
    level = kindLevel;
    if (PriceText) PriceText->SetText(std::to_string(steps[static_cast<std::size_t>(kindLevel)].price));
    if (RubyCollectPanel) RubyCollectPanel->SetActive(true);
}

void MonsterCollectManager::OnClickRubyCollect() {
    if (ShowPanel::IsMenuLocked("collection")) return;
    const auto& steps = RelicSheets().collectionInfo;
    PlayerData& pd = DataController::playerData();
    // The stored pair is checked again before it indexes the steps, the record and the rows.
    if (level < 0 || level >= static_cast<int>(steps.size()) || index < 0 ||
        index >= static_cast<int>(pd.monsterCollections.size()) || index >= static_cast<int>(items.size()))
        return;
    const CollectionInfoObj& step = steps[static_cast<std::size_t>(level)];
    if (pd.gemData.ruby < step.price) return;   // the window stays open
    pd.gemData.ruby -= step.price;
    // The whole step is bought, so the progress already made carries over to the next one.
    pd.monsterCollections[static_cast<std::size_t>(index)] += step.exp;
    // Runs after the experience is added, because LevelUp redraws the row from the record. With 4
    // of 10 made, the purchase adds 10 and the step uses up 10, leaving 4 toward the next.
    if (MonsterCollectItem* item = items[static_cast<std::size_t>(index)]) item->LevelUp();
    EventManager::Instance().RefreshGem(EnumManager::Gems::Ruby);
    if (RubyCollectPanel) RubyCollectPanel->SetActive(false);
    // This level is still the one the window was opened for: buying the step from 3 to 4 saves a
    // name ending in 3, where the row's own button would end it in 4.
    if (auto* clock = TimeManager::Instance())
        clock->Save("RubyCollect_" + std::to_string(index) + "_" + std::to_string(level), true);
}

void MonsterCollectManager::ClosePanel() {
    if (auto* sleep = SleepManager::Instance()) sleep->EnableCamera();
    if (auto* offers = TimePackageManager::Instance()) offers->CheckAll();
    if (CollectionPanel) CollectionPanel->SetActive(false);
}
