#pragma once
// Lays out the equipment summon on the shop's first page: the group and kind tabs, the summon
// level with its bar, one page of five draw buttons per kind, and the summon window (44 result
// cells, count and price, skip and repeat switches, the end panel with "again" and close).
//
// Names a player (and the scripted player) finds: "GatchaSubtab0".."2", "GatchaTab0".."7",
// "Gatcha10Button" .. "Gatcha30000Button" (on the shown kind's page), "GatchaPanel",
// "GatchaEndPanel", "GatchaAgainButton", "GatchaCloseButton", "GatchaSkipToggle",
// "GatchaRepeatToggle".

#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class GatchaFlow;
class GatchaManager;

class GatchaScreen {
public:
    // `loading` is the shared loading overlay shown while a 30,000-draw batch is out.
    static GatchaManager& Build(engine::GameObject& page, engine::GameObject* loading);

    // What the other summon screens share: the summon window over `page` ("<prefix>GatchaPanel",
    // its count, price, skip and repeat switches and "<prefix>GatchaEndPanel" with
    // "<prefix>GatchaAgainButton" and "<prefix>GatchaCloseButton"), hidden; answers its frame,
    // where the caller lays its cells.
    static engine::GameObject& Window(engine::GameObject& page, GatchaFlow& flow, const std::string& prefix);
    // Result cell i of a grid of eight columns on the window's frame, hidden, with `stars` stars.
    struct CellParts {
        engine::GameObject* object;
        engine::Image *grade, *frame, *icon;
        engine::Text *gradeText, *count;
        std::vector<engine::GameObject*> stars;
    };
    static CellParts ResultCell(engine::GameObject& frame, const std::string& name, int i, int stars);
    // The same with its cell component wired to the parts.
    template <class Cell>
    static Cell& AddResultCell(engine::GameObject& frame, const std::string& name, int i, int stars) {
        CellParts parts = ResultCell(frame, name, i, stars);
        auto& cell = parts.object->template AddComponent<Cell>();
        cell.GradeImage = parts.grade;
        cell.GradeFrame = parts.frame;
        cell.IconImage = parts.icon;
        cell.GradeText = parts.gradeText;
        cell.CountText = parts.count;
        cell.Stars = parts.stars;
        return cell;
    }
    // A reward cell's lock, red dot and pointing finger over a cell of `size`.
    template <class Cell>
    static void Marks(engine::GameObject& cell, Cell& c, float size) {
        Marks(cell, c.LockPanel, c.RedDot, c.Finger, size);
    }
    static void Marks(engine::GameObject& cell, engine::GameObject*& lock, engine::GameObject*& redDot,
                      engine::GameObject*& finger, float size);
};
