/*
 * A visitor that a record's field walk calls once per field: operator() ignores the name and lets
 * overload resolution pick a Fill, and a type without an overload of its own recurses through its
 * static Fields. One counter, n, runs through the whole walk, so a value depends on the fields
 * before it. Vectors keep the size they came with.
 */
#pragma once
// Fills every field of a record, nested ones included, with distinct values that are not the
// defaults, so a round trip that drops or swaps a field shows.

#include "data/BigValue.h"
#include "data/DB_GemData.h"
#include "data/GemData.h"

#include <string>
#include <type_traits>
#include <vector>

class RecordFill {
public:
    int n = 1;

    template <class T> void operator()(const char*, T& field) { Fill(field); }

    void Fill(bool& v) { v = (n++ % 3) != 0; }
    void Fill(int& v) { v = n++ * 7 - 3; }
    void Fill(double& v) { v = n++ * 1.25 + 0.1; }
    void Fill(float& v) { v = static_cast<float>(n++) * 0.5f + 0.1f; }
    void Fill(std::string& v) {
        // The quote, backslash and newline must be escaped in JSON.
        v = std::string(n % 2 ? "값 \"" : "line\\\n") + std::to_string(n);
        ++n;
    }
    // The mantissa stays between 1 and 10: n % 9 is at most 8, which gives about 8.90.
    void Fill(BigValue& v) { v = BigValue::FromParts(1.0 + (n % 9) * 0.987654321, n * 13 - 40); ++n; }
    // vector<bool> hands out proxies, not bool&, so the template below cannot fill it.
    void Fill(std::vector<bool>& v) {
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = ((i + static_cast<std::size_t>(n)) % 3) == 0;
        ++n;
    }
    template <class T> void Fill(std::vector<T>& v) {
        for (auto& x : v) Fill(x);
    }
    void Fill(GemData& g) {
        g.gold = BigValue::FromParts(1.23456789012345, 40);
        g.dia = n++, g.ruby = n++ + 0.5, g.soulStone = n++, g.levelStone = n++, g.reinforceStone = n++ + 0.25;
        g.dragonExtract = n++, g.dice = n++, g.summonStone = n++, g.auraStone = n++ + 0.75, g.hextechPotion = n++;
        g.petStone = n++, g.staffGatchaTicket = n++, g.bookGatchaTicket = n++, g.HatGatchaTicket = n++;
        g.GloveGatchaTicket = n++, g.RobeGatchaTicket = n++, g.RingGatchaTicket = n++, g.NecklaceGatchaTicket = n++;
        g.EarringGatchaTicket = n++, g.AuraGatchaTicket = n++, g.PetGatchaTicket = n++, g.mileage = n++;
        g.stoneKey = n++, g.summonKey = n++, g.skillKey = n++, g.bossKey = n++, g.goldKey = n++, g.auraKey = n++;
        g.hextechKey = n++, g.guild_coin = n++, g.costume_coin = n++, g.ether = 42.5;
    }
    template <class T> void Fill(T& record) { T::Fields(record, *this); }
};
