#pragma once
// The reply of the server's draw scripts: the drawn ladder indexes, one per draw, the new summon
// experience and the new summon level. The equipment, aura and pet summons read it (their ladders
// and top levels differ).

#include "data/ReadResult.h"

#include <string_view>
#include <vector>

struct GatchaData {
    std::vector<int> draw;
    int draw_exp = 0;
    int level = 0;

    // A JSON object whose `draw` holds exactly `count` integers, each in 0 .. ladder - 1,
    // `draw_exp` an integer >= 0 and `level` an integer in 0 .. topLevel. Anything else fails
    // with the reason; nothing of a failed reply may be used.
    static ReadResult<GatchaData> Read(std::string_view body, int count, int ladder, int topLevel);
};
