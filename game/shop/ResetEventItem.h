#pragma once
// Reset packages: shop rows whose purchase gives event packages back instead of goods. After the
// confirmation the row's price is paid and the counters of a set of event packages are restored.
// `ResetEventItem` and `ResetEventItem2` restore every "event_pack" row to its sheet count and
// restart the single event chain (they differ in their confirmation only); `ResetEventItemAll`
// sets the four special packages to five purchases each. A reset grants nothing and does not
// save: the next save of the record carries it.

#include "shop/ShopItem.h"

namespace engine {
class GameObject;
}

class ResetEventRow : public ShopItem {
public:
    ResetEventRow() { dayItemCountOnly_ = true; }
    void PurchaseButton() override;   // opens the confirmation
    void ResetEventPack();            // the confirmation's accept
    void CloseResetPanel();

    engine::GameObject* ResetPanel = nullptr;

protected:
    virtual void Restore() = 0;       // the counters (and the chain) the row gives back
    virtual void Announce() = 0;      // the event that redraws what was restored, and the toast
};

// Restores every counter whose sheet row's code contains "event_pack" and restarts the single chain.
class ResetEventItem : public ResetEventRow {
protected:
    void Restore() override;
    void Announce() override;
};

class ResetEventItem2 : public ResetEventItem {
protected:
    void Announce() override;
};

class ResetEventItemAll : public ResetEventRow {
public:
    static constexpr int kRows[] = {5128, 5129, 5130, 5131};
    static constexpr int kCount = 5;

protected:
    void Restore() override;
    void Announce() override;
};
