/*
 * Converts a typed sheet table into the ladder's common rows and looks up record entries by index.
 */
#pragma once
// A collection sheet as the ladder reads it.

#include "companions/CollectionLadder.h"

#include <vector>

// `stones` points to the sheet's own stone column, so the column's name may differ from table to
// table.
template <class Info>
std::vector<LadderRow> LadderRows(const std::vector<Info>& table, double Info::*stones) {
    std::vector<LadderRow> rows;
    rows.reserve(table.size());
    for (const Info& r : table)
        rows.push_back({r.equipGrade, r.equipName, r.ownStat, r.ownStatInfo, r.ownStat2, r.ownStatInfo2, r.ownAddValue,
                        r.ownAddValue2, r.useStat, r.useStatInfo, r.useValue, r.useAddValue, r.limitLv, r.upgradeCost,
                        r.materialCount, r.*stones, r.advUpLevel});
    return rows;
}

// Null outside the vector; the pointer is lost when the vector reallocates.
template <class Data>
LadderEntry* EntryOf(std::vector<Data>& datas, int index) {
    return index >= 0 && index < static_cast<int>(datas.size()) ? &datas[static_cast<std::size_t>(index)] : nullptr;
}
