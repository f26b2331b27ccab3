/*
 * Keeps a boss's hit points and draws them as a stack of equal bars. SetHp must come first, since
 * it sets the size of one bar that the rest divides by. TakeDamage then lowers the hit points and
 * sets the target of the trailing bar, and Refresh turns the current state into scales, sprites
 * and the count.
 */
#include "dungeons/StackedHpBar.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

void StackedHpBar::SetHp(BigValue total, int count) {
    maxHp = curHp = total;
    // A count below 1 is treated as one bar, which avoids a division by zero.
    singleHp = total / BigValue(std::max(count, 1));
    lastHpIndex = 0;
    nowHpRatio = followHpRatio = 1;
}

// With 1000 hit points in 10 bars, a hit of 30 leaves 9.7 bars: the ratio becomes 0.7, the whole
// part 9 differs from the stored 0, and the trailing bar restarts at 1.
void StackedHpBar::TakeDamage(BigValue damage) {
    curHp -= damage;
    if (singleHp.IsZero()) return;
    const double a = (curHp / singleHp).ToDouble();
    nowHpRatio = (GetRemainder(curHp, singleHp) / singleHp).ToFloat();
    const int whole = static_cast<int>(a);
    if (whole != lastHpIndex) {
        lastHpIndex = whole;
        followHpRatio = 1;   // a new bar starts with a full trailing bar
    }
}

double StackedHpBar::Bars(BigValue targetHp, bool& boundary) const {
    const double x = singleHp.IsZero() ? 0.0 : (targetHp / singleHp).ToDouble();
    boundary = std::fabs(x - std::floor(x)) < epsilon;
    return x;
}

void StackedHpBar::Refresh() {
    if (curHpBar) curHpBar->transform().localScale = {GetHpRationInSingleBar(curHp), 1, 1};
    const float shown = FollowGage();
    if (followHpBar) followHpBar->transform().localScale = {shown, 1, 1};
    FollowGage();   // a second step, shown on the next refresh
    if (curHpBar) curHpBar->SetSprite(GetColorByLayer(curHp));
    if (nextHpBar) nextHpBar->SetSprite(GetColorByLayer(curHp - singleHp));
    SetHpCount(curHp);
}

// A whole number of bars has remainder 0 but must look full: 300 left in bars of 100 returns 1,
// while 250 returns 0.5.
float StackedHpBar::GetHpRationInSingleBar(BigValue targetHp) const {
    if (targetHp <= BigValue(0)) return 0;
    bool boundary = false;
    Bars(targetHp, boundary);
    if (boundary) return 1;
    return (GetRemainder(targetHp, singleHp) / singleHp).ToFloat();
}

const std::string& StackedHpBar::GetColorByLayer(BigValue targetHp) const {
    if (targetHp <= BigValue(0) || HpColors.empty()) return DefaultColor;
    bool boundary = false;
    const double x = Bars(targetHp, boundary);
    // On a boundary the finished layer above is not counted: 300 in bars of 100 gives index 2, the
    // same as 250. The remainder by the list size then repeats the colours when there are more
    // bars than sprites.
    const auto n = static_cast<long long>(HpColors.size());
    // Hit points above 0 but within a hair of 0 would index below the list: they show the last bar.
    const long long k = std::max(0LL, static_cast<long long>(std::floor(x)) - (boundary ? 1 : 0));
    return HpColors[static_cast<std::size_t>(k % n)];
}

void StackedHpBar::SetHpCount(BigValue targetHp) {
    if (!HpCountText) return;
    if (!(targetHp > BigValue(0))) {
        HpCountText->SetText("X 0");
        return;
    }
    bool boundary = false;
    const double x = Bars(targetHp, boundary);
    HpCountText->SetText("X " + std::to_string(static_cast<long long>(std::floor(x)) + 1 - (boundary ? 1 : 0)));
}

// Sinks by 0.02 a call, so 0.04 a refresh, and jumps straight to the target once it has reached or
// passed it, which also covers a rise.
float StackedHpBar::FollowGage() {
    if (nowHpRatio < followHpRatio)
        followHpRatio -= 0.02f;
    else
        followHpRatio = nowHpRatio;
    if (followHpRatio <= 0) followHpRatio = 0;
    return followHpRatio;
}

BigValue StackedHpBar::GetRemainder(BigValue dividend, BigValue divisor) {
    if (divisor.IsZero()) {
        engine::Debug::LogError("Divisor cannot be zero.");
        return BigValue(0);
    }
    const auto q = static_cast<float>((dividend / divisor).Truncate().ToDouble());
    return dividend - BigValue(q) * divisor;
}
