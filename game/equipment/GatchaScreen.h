#pragma once
// Lays out the equipment summon on the shop's first page: the group and kind tabs, the summon
// level with its bar, one page of five draw buttons per kind, and the summon window (44 result
// cells, count and price, skip and repeat switches, the end panel with "again" and close).
//
// Names a player (and the scripted player) finds: "GatchaSubtab0".."2", "GatchaTab0".."7",
// "Gatcha10Button" .. "Gatcha30000Button" (on the shown kind's page), "GatchaPanel",
// "GatchaEndPanel", "GatchaAgainButton", "GatchaCloseButton", "GatchaSkipToggle",
// "GatchaRepeatToggle".

namespace engine {
class GameObject;
}
class GatchaManager;

class GatchaScreen {
public:
    // `loading` is the shared loading overlay shown while a 30,000-draw batch is out.
    static GatchaManager& Build(engine::GameObject& page, engine::GameObject* loading);
};
