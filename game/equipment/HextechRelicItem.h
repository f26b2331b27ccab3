#pragma once
// One hextech relic row: the advanced row's design with the hextech member table.

#include "equipment/AdvRelicItem.h"
#include "equipment/RelicKind.h"

class HextechRelicItem final : public AdvRelicItem {
public:
    HextechRelicItem() : AdvRelicItem(RelicKind::Hextech()) {}
};
