#pragma once
// What claiming a set of mails adds up to: one total per claimable mail item code, and the three
// reset flags. Whole totals saturate instead of wrapping.

struct PostTotals {
    double allItemCount_gold = 0;
    int allItemCount_dia = 0, allItemCount_ruby = 0;
    double allItemCount_stone = 0;
    int allItemCount_soulStone = 0, allItemCount_dice = 0, allItemCount_dragonExtract = 0,
        allItemCount_summonStone = 0, allItemCount_stoneKey = 0, allItemCount_summonKey = 0,
        allItemCount_skillKey = 0, allItemCount_bossKey = 0, allItemCount_staffTicket = 0,
        allItemCount_bookTicket = 0, allItemCount_hatTicket = 0, allItemCount_gloveTicket = 0,
        allItemCount_robeTicket = 0, allItemCount_ringTicket = 0, allItemCount_necklaceTicket = 0,
        allItemCount_earringTicket = 0, allItemCount_goldKey = 0, allItemCount_costumeCoin = 0,
        allItemCount_auraKey = 0;
    double allItemCount_auraStone = 0;
    int allItemCount_auraTicket = 0, allItemCount_hextechKey = 0, allItemCount_hextechPotion = 0,
        allItemCount_petStone = 0, allItemCount_petTicket = 0;
    bool reset_day = false, reset_week = false, reset_month = false;
};
