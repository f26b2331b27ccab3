/*
 * Returns its object to the pool when the close event fires, listening only from OnEnable until
 * OnDisable.
 */
#include "core/UI_PoolItem.h"

#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"

void UI_PoolItem::PushItem() {
    if (auto* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}

void UI_PoolItem::OnEnable() { EventManager::CloseUIEvent.Add(this, &UI_PoolItem::PushItem); }

void UI_PoolItem::OnDisable() { EventManager::CloseUIEvent.Remove(this, &UI_PoolItem::PushItem); }
