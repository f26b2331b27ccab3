#pragma once
// The opening story of an account's first entry into the battle scene: six lines typed one
// character at a time, each waiting for a tap, a fade to black behind which the stage starts,
// then the companion's three guidance lines over the running game. Skip jumps to the fade.

#include "core/Singleton.h"

#include "engine/Object.h"
#include "engine/Routine.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Text;
class CanvasGroup;
class Button;
}  // namespace engine

class StoryManager : public Singleton<StoryManager> {
public:
    // Builds the story's canvas (above the battle interface) with its panels, hidden.
    static StoryManager& Build();

    void SetStoryPanel();        // the map controller, on the first entry
    void SkipButton();
    void StartGame();            // the fade sequence

    engine::Routine IntroChat(int index);
    engine::Routine IntroChatAll();
    engine::Routine NpcChat(int index);
    engine::Routine NpcChatAll();

    engine::Ref<engine::GameObject> StoryPanel;
    engine::Ref<engine::Text> IntroStoryText;
    engine::Ref<engine::GameObject> SkipButtonObject;
    engine::Ref<engine::CanvasGroup> Fade_img;
    engine::Ref<engine::GameObject> NpcPanel;
    engine::Ref<engine::CanvasGroup> NpcCanvas;
    engine::Ref<engine::Text> SummonChatText;
    engine::Ref<engine::GameObject> Finger, MissionFrame;
    float fadeDuration = 0.5f;

    static const std::array<std::string, 6> storyStrings;
    static const std::array<std::string, 3> startLines;

    bool fading() const { return fading_; }
    bool finished() const { return finished_; }   // the companion's last line was tapped away

private:
    engine::Routine Type(engine::Ref<engine::Text> label, std::string line);
    static engine::Routine WaitForTap();

    bool fading_ = false;
    bool finished_ = false;
};
