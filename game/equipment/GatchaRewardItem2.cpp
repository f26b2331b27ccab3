/*
 * Turns the kind into the word that names its ticket sprite and prints the bonus count through
 * GemsViewer's number format.
 */
#include "equipment/GatchaRewardItem2.h"

#include "equipment/EquipBand.h"
#include "equipment/EquipWidgets.h"
#include "equipment/GatchaFlow.h"
#include "startup/GemsViewer.h"

using namespace EquipWidgets;

void GatchaRewardItem2::SetItemInfo(int typeIndex, int count, bool isLock) {
    GatchaFlow::ShowLock(LockPanel, RedDot, Finger, isLock);
    typeString = EquipBand::TypeWord(typeIndex);
    SetSprite(IconImage, "Gems/ticket/" + typeString);
    SetText(CountText, GemsViewer::FormatN0(count));
}
