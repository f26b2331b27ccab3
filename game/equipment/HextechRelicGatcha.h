#pragma once
// The hextech-relic page: the advanced page's design with the hextech member table.

#include "equipment/AdvRelicGatcha.h"
#include "equipment/RelicKind.h"

class HextechRelicGatcha final : public AdvRelicGatcha {
public:
    HextechRelicGatcha() : AdvRelicGatcha(RelicKind::Hextech()) {}
};
