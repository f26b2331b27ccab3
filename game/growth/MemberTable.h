#pragma once
// The stat panels that share one behaviour keep what differs by stat in a member table; each
// member names its panel class, which is also the panel widget's name.

#include <string_view>

template <class Members>
auto FindMemberByPanel(const Members& members, std::string_view panel) -> const typename Members::value_type* {
    for (const auto& m : members)
        if (panel == m.panel) return &m;
    return nullptr;
}
