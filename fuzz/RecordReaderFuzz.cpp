// The record reader on outside input: Base64 -> UTF-8 -> JSON -> record -> the old-record rules
// and the bounds. Whatever the bytes, it returns a record or an error and never crashes. A record
// it accepts must also write out and read back, and one frame of play on it (the stats, then the
// battle scene entering its stage) must run clean under the sanitizers. An input starting with
// '{' is Base64-encoded first, so the mutations reach the JSON and record layers too.

#include "battle/BattleWorld.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameScenes.h"
#include "data/Base64.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// One world for the whole run: the sheets load once, each input then plays on its own record.
class Play {
public:
    Play() {
        std::string pattern = (std::filesystem::temp_directory_path() / "recordfuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        engine::WorldConfig config;
        config.dataDir = dir_;
        world_ = std::make_unique<engine::World>(config);
        engine::GameObject::Create("GameData").AddComponent<GameData>();
        engine::GameObject::Create("GameController").AddComponent<GameController>();
        dc_ = &engine::GameObject::Create("DataController").AddComponent<DataController>();
        dc_->gameObject().DontDestroyOnLoad();
        if (dc_->BuildLookupTables(GameData::tables())) std::abort();
        world_->Scenes().Register(GameScenes::Battle, "battle", [] { BattleWorld::Build(); });
    }
    ~Play() {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void OneFrame(const PlayerData& record) {
        DataController::playerData() = record;
        dc_->SetAbilityIntro();
        world_->Scenes().LoadScene(GameScenes::Battle);
        world_->Frame();   // the scene is built at the end of this frame
        world_->Frame();   // and plays its first frame here
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
    DataController* dc_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Play play;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text.front() == '{') text = Base64::Encode(text);
    auto record = DataController::ReadUploadText(text);
    if (record) {
        auto again = DataController::ReadUploadText(DataController::UploadText(*record));
        if (!again) std::abort();
        play.OneFrame(*record);
    }
    return 0;
}
