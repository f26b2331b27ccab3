#pragma once
// The upload form of the currency block. Gold travels as text (gold_str); the real gold is read
// only from records saved before gold had a text form, and written as 0.

#include "data/BigValue.h"

#include <string>

struct DB_GemData {
    double gold = 0;
    std::string gold_str;
    int dia = 0;
    double ruby = 0;
    double soulStone = 0;
    int levelStone = 0;
    double reinforceStone = 0;
    double dragonExtract = 0;
    double dice = 0;
    double summonStone = 0;
    double auraStone = 0;
    double hextechPotion = 0;
    double petStone = 0;
    int staffGatchaTicket = 0;
    int bookGatchaTicket = 0;
    int HatGatchaTicket = 0;
    int GloveGatchaTicket = 0;
    int RobeGatchaTicket = 0;
    int RingGatchaTicket = 0;
    int NecklaceGatchaTicket = 0;
    int EarringGatchaTicket = 0;
    int AuraGatchaTicket = 0;
    int PetGatchaTicket = 0;
    int mileage = 0;
    int stoneKey = 0;
    int summonKey = 0;
    int skillKey = 0;
    int bossKey = 0;
    int goldKey = 0;
    int auraKey = 0;
    int hextechKey = 0;
    int guild_coin = 0;
    int costume_coin = 0;
    double ether = 0;

    BigValue goldBD;              // gold while converting; never written or read as a field

    // Called by the writer just before, and by the reader just after, the fields.
    void OnBeforeSerialize();
    // Fails (with "Invalid argument: " + text) when gold_str is none of the accepted forms.
    bool OnAfterDeserialize(std::string* error);

    template <class S, class V> static void Fields(S& s, V& v) {
        v("gold", s.gold);
        v("gold_str", s.gold_str);
        v("dia", s.dia);
        v("ruby", s.ruby);
        v("soulStone", s.soulStone);
        v("levelStone", s.levelStone);
        v("reinforceStone", s.reinforceStone);
        v("dragonExtract", s.dragonExtract);
        v("dice", s.dice);
        v("summonStone", s.summonStone);
        v("auraStone", s.auraStone);
        v("hextechPotion", s.hextechPotion);
        v("petStone", s.petStone);
        v("staffGatchaTicket", s.staffGatchaTicket);
        v("bookGatchaTicket", s.bookGatchaTicket);
        v("HatGatchaTicket", s.HatGatchaTicket);
        v("GloveGatchaTicket", s.GloveGatchaTicket);
        v("RobeGatchaTicket", s.RobeGatchaTicket);
        v("RingGatchaTicket", s.RingGatchaTicket);
        v("NecklaceGatchaTicket", s.NecklaceGatchaTicket);
        v("EarringGatchaTicket", s.EarringGatchaTicket);
        v("AuraGatchaTicket", s.AuraGatchaTicket);
        v("PetGatchaTicket", s.PetGatchaTicket);
        v("mileage", s.mileage);
        v("stoneKey", s.stoneKey);
        v("summonKey", s.summonKey);
        v("skillKey", s.skillKey);
        v("bossKey", s.bossKey);
        v("goldKey", s.goldKey);
        v("auraKey", s.auraKey);
        v("hextechKey", s.hextechKey);
        v("guild_coin", s.guild_coin);
        v("costume_coin", s.costume_coin);
        v("ether", s.ether);
    }
};
