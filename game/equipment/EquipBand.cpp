/*
 * Turns a ladder index into its grade name and its picture path.
 */
#include "equipment/EquipBand.h"

#include <array>
#include <utility>

std::string EquipBand::Grade(int index) {
    if (index < 0) return {};
    static const std::array<std::pair<int, const char*>, 9> kBands{
        {{8, "일반"}, {16, "고급"}, {20, "희귀"}, {24, "영웅"}, {28, "전설"}, {32, "신화"}, {36, "초월"}, {40, "영혼"}, {44, "지옥"}}};
    // Bounds are exclusive: index 23 stops at 24, while index 24 moves on to 28.
    for (const auto& [below, name] : kBands)
        if (index < below) return name;
    return {};
}

std::string EquipBand::IconPath(const std::string& equipType, int index) {
    return "UI/Equip/" + equipType + "/" + std::to_string(Icon(index));
}
