/*
 * Reaches the stat's level in the player record through levelField_ and settles prices in BigValue
 * gold; Pay checks nothing, so Affordable must come first.
 */
#include "growth/GoldStatPanel.h"

#include "data/DataController.h"

int GoldStatPanel::RecordLevel() const { return DataController::playerData().*levelField_; }

bool GoldStatPanel::Affordable(double price) const { return BigValue(price) <= DataController::playerData().gemData.gold; }

void GoldStatPanel::Pay(double price) { DataController::playerData().gemData.gold -= BigValue(price); }

void GoldStatPanel::AddLevels(int count) { DataController::playerData().*levelField_ += count; }
