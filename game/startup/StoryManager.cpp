/*
 * Plays the opening story and then the companion's first talk, with the start of the stage hidden
 * between them. SetStoryPanel starts a coroutine that types each line and waits for a tap; its end
 * and the skip button both lead to StartGame. From there a chain of fades covers the screen, swaps
 * the story for the battle, uncovers it and brings in the companion, whose coroutine finally sets
 * finished_. The fading_ flag lets only one such chain run at a time.
 */
#include "startup/StoryManager.h"

#include "battle/MapController.h"
#include "data/DataController.h"

#include "data/Utf8.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

const std::array<std::string, 6> StoryManager::storyStrings = {
    "그녀의 각성 능력은 바로 [소환술]",
    "하지만 그 힘은 300년 전 수 많은 모험가의 목숨을 잃게한\n[마왕]의 힘이 아니던가?",
    "소녀는 두려움에 빠진 마을 사람들에 의해 마을에서 추방되었고,\n원치 않은 악마의 힘을 얻게 된 것을 원망한다.",
    "전설에 의하면,\n한 번 각성한 능력은 힘의 원천이 사라지기 전 까지는 사라지지 않는다.",
    "결국, 소녀는 저주받은 힘을 없애고 평범한 삶으로 돌아가기 위해\n이 저주같은 힘의 원천인 마왕을 쓰러뜨리기로 결심한다.",
    "그녀의 모험은 그렇게 시작된다.",
};

// NpcChatAll refers to these by fixed positions 0 to 2, and the second one goes with the mission
// frame. A change in order or number has to be made there too, unlike the story lines above, which
// are looped over by size.
const std::array<std::string, 3> StoryManager::startLines = {
    "어이, 그렇게 슬퍼하지 말라고.\n이 몸은 아주 강해서 너 하나쯤은 지켜줄 수 있으니까!",
    "저기 왼쪽 상단에 ‘가이드 미션’ 보이지?\n나만 잘 따라오면 전 세계에서 가장 강한 로바너로 만들어줄게!",
    "자 이제 모험을 시작해볼까?",
};

StoryManager& StoryManager::Build() {
    using engine::UI;
    auto& canvas = UI::NewCanvas("StoryCanvas", 50);
    auto& root = canvas.gameObject();
    auto& story = root.AddComponent<StoryManager>();

    auto& panel = UI::NewImage("StoryPanel", root, {0, 0}, {720, 1280}, "UI/StoryBackground", engine::Color::black());
    story.StoryPanel = &panel.gameObject();
    auto& text = UI::NewText("IntroStoryText", panel.gameObject(), {0, 80}, {640, 400}, "", 30);
    text.color = engine::Color::white();
    story.IntroStoryText = &text;
    auto& skip = UI::NewButton("SkipButton", panel.gameObject(), {270, 570}, {140, 64}, "SKIP");
    skip.onClick.AddListener([&story] { story.SkipButton(); });
    story.SkipButtonObject = &skip.gameObject();
    panel.gameObject().SetActive(false);

    auto& npc = UI::NewRect("NpcPanel", root, {0, 0}, {720, 1280});
    auto& npcGroup = npc.gameObject().AddComponent<engine::CanvasGroup>();
    // The group starts transparent and lets presses through; StartGame fades it in and only then
    // makes it catch them.
    npcGroup.alpha = 0;
    npcGroup.blocksRaycasts = false;
    story.NpcCanvas = &npcGroup;
    story.NpcPanel = &npc.gameObject();
    auto& bubble = UI::NewImage("ChatBubble", npc.gameObject(), {0, -380}, {660, 260}, "UI/ChatBubble",
                                engine::Color{0.1f, 0.1f, 0.15f, 0.92f});
    UI::NewImage("Companion", npc.gameObject(), {-230, -180}, {180, 180}, "Character/Companion");
    auto& chat = UI::NewText("SummonChatText", bubble.gameObject(), {0, 10}, {620, 200}, "", 26);
    chat.color = engine::Color::white();
    story.SummonChatText = &chat;
    story.Finger = &UI::NewImage("Finger", bubble.gameObject(), {270, -100}, {60, 60}, "UI/Finger").gameObject();
    story.MissionFrame =
        &UI::NewImage("MissionFrame", npc.gameObject(), {-250, 560}, {200, 110}, "UI/MissionFrame",
                      engine::Color{1, 0.85f, 0.2f, 0.8f})
             .gameObject();
    story.MissionFrame->SetActive(false);
    npc.gameObject().SetActive(false);

    // Created after both panels so that it lies over them when it fades in. At alpha 0 it still
    // spans the whole screen, so it must not block raycasts while idle or it would swallow the
    // taps meant for the skip button.
    auto& fade = UI::NewImage("Fade_img", root, {0, 0}, {720, 1280}, {}, engine::Color::black());
    auto& fadeGroup = fade.gameObject().AddComponent<engine::CanvasGroup>();
    fadeGroup.alpha = 0;
    fadeGroup.blocksRaycasts = false;
    story.Fade_img = &fadeGroup;
    return story;
}

void StoryManager::SetStoryPanel() {
    if (StoryPanel) StoryPanel->SetActive(true);
    DataController::playerData().isFirstStart = true;   // stored with the next save
    StartCoroutine(IntroChatAll());
}

void StoryManager::SkipButton() {
    // The typing coroutine has to be stopped first; left running, it would go on through the lines
    // and call StartGame a second time.
    StopAllCoroutines();
    StartGame();
}

// Appends one character at a time; a tap while typing changes nothing.
engine::Routine StoryManager::Type(engine::Ref<engine::Text> label, std::string line) {
    if (label) label->SetText("");
    std::size_t shown = 0;
    while (shown < line.size()) {
        // Advances by whole UTF-8 characters, since cutting inside one would show a broken glyph.
        // A Hangul syllable takes three bytes, so "[소" is shown up to byte 1 and then up to byte
        // 4. A reported length of 0 still moves one byte, which guarantees that the loop ends.
        std::size_t len = Utf8::SequenceLength(std::string_view(line).substr(shown));
        shown += len == 0 ? 1 : len;
        // Checked on every pass, because the label may be destroyed during the wait below.
        if (label) label->SetText(line.substr(0, shown));
        co_await engine::Seconds(0.01f);
    }
}

// Ends in the first frame in which the pointer goes down; a held press is one tap.
engine::Routine StoryManager::WaitForTap() {
    while (true) {
        // Waits before looking, so a press from the frame in which this starts is not taken for
        // the answer.
        co_await engine::NextFrame();
        if (engine::Input::GetMouseButtonDown(0)) co_return;
    }
}

// Typing finishes before the wait begins, so a tap made during the typing does not skip ahead. The
// index must lie within storyStrings; it is not checked.
engine::Routine StoryManager::IntroChat(int index) {
    co_await Type(IntroStoryText, storyStrings[static_cast<std::size_t>(index)]);
    co_await WaitForTap();
}

engine::Routine StoryManager::IntroChatAll() {
    // The first line cannot be skipped: the button appears only after it has been typed and tapped
    // away.
    if (SkipButtonObject) SkipButtonObject->SetActive(false);
    co_await IntroChat(0);
    if (SkipButtonObject) SkipButtonObject->SetActive(true);
    for (int i = 1; i < static_cast<int>(storyStrings.size()); ++i) co_await IntroChat(i);
    co_await engine::NextFrame();
    StartGame();
}

engine::Routine StoryManager::NpcChat(int index) {
    // The finger is the sign that a tap is expected, so it stays hidden while the line is still
    // being typed.
    if (Finger) Finger->SetActive(false);
    co_await Type(SummonChatText, startLines[static_cast<std::size_t>(index)]);
    if (Finger) Finger->SetActive(true);
    co_await WaitForTap();
}

engine::Routine StoryManager::NpcChatAll() {
    if (MissionFrame) MissionFrame->SetActive(false);
    co_await NpcChat(0);
    // The frame sits at the upper left and is lit just for the second line, which points the
    // player to the guide mission there.
    if (MissionFrame) MissionFrame->SetActive(true);
    co_await NpcChat(1);
    if (MissionFrame) MissionFrame->SetActive(false);
    co_await NpcChat(2);
    co_await engine::NextFrame();
    if (NpcCanvas) NpcCanvas->blocksRaycasts = false;
    if (NpcPanel) NpcPanel->SetActive(false);
    // Set only once the whole talk is over and its panel is gone.
    finished_ = true;
}

void StoryManager::StartGame() {
    // The cover swallows presses while it fades; this also stops a second sequence from code.
    if (fading_ || !Fade_img) return;
    fading_ = true;
    // The fades outlast this call, and the component may be destroyed meanwhile, so the callbacks
    // hold a checked reference instead of a bare this.
    engine::Ref<StoryManager> self(this);
    engine::Tweens::Fade(*Fade_img, 1, fadeDuration)
        .OnStart([self] {
            if (self) self->Fade_img->blocksRaycasts = true;
        })
        .OnComplete([self] {
            if (!self) return;
            engine::Tweens::Fade(*self->Fade_img, 0, self->fadeDuration)
                .OnStart([self] {
                    // The cover is fully opaque at this moment, so the player sees neither the
                    // story panel vanish nor the stage being set up.
                    if (!self) return;
                    if (self->StoryPanel) self->StoryPanel->SetActive(false);
                    if (auto* map = MapController::Instance()) map->StartGame();
                })
                .OnComplete([self] {
                    if (!self) return;
                    self->Fade_img->blocksRaycasts = false;
                    // Activated while its group is still at alpha 0, so the companion does not pop
                    // in before the fade.
                    if (self->NpcPanel) self->NpcPanel->SetActive(true);
                    if (!self->NpcCanvas) return;
                    engine::Tweens::Fade(*self->NpcCanvas, 1, self->fadeDuration)
                        .OnStart([self] {
                            if (self) self->NpcCanvas->blocksRaycasts = true;
                        })
                        .OnComplete([self] {
                            if (!self) return;
                            // Held through all three fades, which take three times fadeDuration,
                            // and released just before the talk begins.
                            self->fading_ = false;
                            self->StartCoroutine(self->NpcChatAll());
                        });
                });
        });
}
