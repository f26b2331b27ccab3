/*
 * Gives a summon group tab one of three looks, normal, selected or locked, reading the lock anew
 * on each click.
 */
#include "startup/GatchaSubtab.h"

#include "data/DataController.h"
#include "startup/Tab.h"

bool GatchaSubtab::Locked() const {
    if (index != 2) return false;
    std::optional<int> max = Tab::GoldStatMax("criRate_1");
    // With no maximum to compare, the tab counts as open.
    return max && DataController::playerData().goldCriPerLv_1 < *max;
}

void GatchaSubtab::Start() {
    // Tabs other than the third keep their scene look until a click.
    if (index != 2) return;
    const bool locked = Locked();
    Tab::Show(Select, false);
    Tab::Show(Lock, locked);
    Tab::Show(Nomal, !locked);
}

void GatchaSubtab::OnClickTab(int selectIndex) {
    if (Locked()) {
        Tab::Show(Nomal, false);
        Tab::Show(Select, false);
        Tab::Show(Lock, true);
        return;
    }
    Tab::Show(Lock, false);
    Tab::Show(Select, selectIndex == index);
    Tab::Show(Nomal, selectIndex != index);
}
