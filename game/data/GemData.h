#pragma once
// The player's currencies. Features change them directly and announce it with RefreshGem; grants
// by item code go through GameController::GetItem.

#include "data/BigValue.h"

struct DB_GemData;

struct GemData {
    BigValue gold;
    int dia = 0;                  // premium currency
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
    double ether = 0;             // carried along; nothing reads it, and a load drops it

    // The upload form: gold goes to goldBD (its text is written by OnBeforeSerialize).
    DB_GemData Decrypt() const;
    // Back from the upload form: gold from goldBD, every currency but ether.
    static GemData FromUploadForm(const DB_GemData& form);
};
