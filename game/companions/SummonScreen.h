#pragma once
// Lays out the aura and pet summons on their shop page: the tabs 오라 소환 / 펫 소환 over one page
// per kind, each with its summon level and bar, the item-track and ticket-track reward cells
// with their captions and pointers, the five draw buttons and its summon window (32 reveal
// cells, the level bar again, count and price, skip and repeat switches, the end panel).
//
// Names a player (and the scripted player) finds, with <P> "Aura" or "Pet": "SummonTab0" (오라),
// "SummonTab1" (펫), "<P>GatchaPage", "<P>Gatcha10Button" .. "<P>Gatcha30000Button",
// "<P>GatchaRewardItem", "<P>GatchaRewardItem2", "<P>GatchaPanel", "<P>GatchaEndPanel",
// "<P>GatchaAgainButton", "<P>GatchaCloseButton", "<P>GatchaSkipToggle", "<P>GatchaRepeatToggle".

namespace engine {
class GameObject;
}

class SummonScreen {
public:
    static void Build(engine::GameObject& page);
};
