#include "startup/MoveMap.h"

#include "startup/InterfaceLinks.h"

void MoveMap::Move() { InterfaceLinks::MoveScene(MapInfo); }
