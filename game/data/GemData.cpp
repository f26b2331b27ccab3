/*
 * Converts the currency block between the live record and its upload form. Both directions share
 * one copy macro for the plain currencies, while gold is moved by hand because the form keeps it
 * under another name. Ether is written on the way out and left out on the way back, so a round
 * trip resets it to 0.
 */
#include "data/GemData.h"

#include "data/DB_GemData.h"

// Every currency but gold, in both directions; ether only on the way out.
#define GEM_COPY(to, from)                                   \
    to.dia = from.dia;                                       \
    to.ruby = from.ruby;                                     \
    to.soulStone = from.soulStone;                           \
    to.levelStone = from.levelStone;                         \
    to.reinforceStone = from.reinforceStone;                 \
    to.dragonExtract = from.dragonExtract;                   \
    to.dice = from.dice;                                     \
    to.summonStone = from.summonStone;                       \
    to.auraStone = from.auraStone;                           \
    to.hextechPotion = from.hextechPotion;                   \
    to.petStone = from.petStone;                             \
    to.staffGatchaTicket = from.staffGatchaTicket;           \
    to.bookGatchaTicket = from.bookGatchaTicket;             \
    to.HatGatchaTicket = from.HatGatchaTicket;               \
    to.GloveGatchaTicket = from.GloveGatchaTicket;           \
    to.RobeGatchaTicket = from.RobeGatchaTicket;             \
    to.RingGatchaTicket = from.RingGatchaTicket;             \
    to.NecklaceGatchaTicket = from.NecklaceGatchaTicket;     \
    to.EarringGatchaTicket = from.EarringGatchaTicket;       \
    to.AuraGatchaTicket = from.AuraGatchaTicket;             \
    to.PetGatchaTicket = from.PetGatchaTicket;               \
    to.mileage = from.mileage;                               \
    to.stoneKey = from.stoneKey;                             \
    to.summonKey = from.summonKey;                           \
    to.skillKey = from.skillKey;                             \
    to.bossKey = from.bossKey;                               \
    to.goldKey = from.goldKey;                               \
    to.auraKey = from.auraKey;                               \
    to.hextechKey = from.hextechKey;                         \
    to.guild_coin = from.guild_coin;                         \
    to.costume_coin = from.costume_coin;

DB_GemData GemData::Decrypt() const {
    DB_GemData form;
    form.goldBD = gold;
    // The parentheses matter: the macro pastes its argument before each dot, and *this.dia would
    // parse as *(this.dia). The macro ends in its own semicolon, so none follows here.
    GEM_COPY(form, (*this))
    form.ether = ether;
    return form;
}

GemData GemData::FromUploadForm(const DB_GemData& form) {
    GemData gems;
    gems.gold = form.goldBD;
    // A currency missing from the macro still compiles and just keeps its default of 0 after a
    // load, so a new one has to go there as well as into both structs.
    GEM_COPY(gems, form)
    return gems;
}
